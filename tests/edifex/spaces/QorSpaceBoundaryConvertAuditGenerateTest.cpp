// QorSpaceBoundaryConvertAuditGenerateTest.cpp - a boundary's manage flag
// asked at the menu, walls of mirrored boundaries and of edges whose
// extensions are empty, the copy question cancelled, spaces made in a raised
// boundary, and the boundary menu's merge and wall items.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "KyGeMatrix3d.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbOpenings.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdifexModuleTest.h"
#include "QorUiCmdSpaceBoundary.h"
#include "QorWallRecords.h"

namespace {

class QorSpaceBoundaryGenerateAuditTest : public QorEdifexDocumentTest {
protected:
  template <class T> KyDbObjectIdArray all() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<T> each(it.objectId(), KyDbOpenMode::eForRead); each)
        found.push_back(it.objectId());
    return found;
  }
  /// A square boundary of four edges 1000 long at x, in the coordinate
  /// system given.
  KyDbObjectId addSquare(double x, double justification, const KyGeMatrix3d& ecs = {},
                         bool manage = false)
  {
    auto boundary = std::make_unique<QorDbSpaceBoundary>();
    boundary->setDatabaseDefaults(drawing());
    EXPECT_EQ(boundary->setEcs(ecs), Kymo::eOk);
    const KyGePoint2d corners[] = {{x, 0}, {x + 1000, 0}, {x + 1000, 1000}, {x, 1000}};
    std::vector<QorBoundaryEdge> edges;
    for (int i = 0; i < 4; ++i) {
      QorBoundaryEdge edge;
      EXPECT_EQ(edge.setLine(corners[i], corners[(i + 1) % 4]), Kymo::eOk);
      edge.setWidth(100);
      edge.setHeight(2500);
      edge.setJustification(justification);
      edges.push_back(edge);
    }
    EXPECT_EQ(boundary->appendEdges(edges), Kymo::eOk);
    boundary->setManageContainedSpaces(manage);
    return add(std::move(boundary));
  }
  static bool manages(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForRead);
    return boundary && boundary->manageContainedSpaces();
  }
  /// The walls that running the command with the answers added.
  KyDbObjectIdArray wallsMadeBy(const char* command, std::deque<std::string> answers,
                                std::string& said)
  {
    const KyDbObjectIdArray before = all<QorDbWall>();
    said = runCommand(command, std::move(answers));
    KyDbObjectIdArray made;
    for (KyDbObjectId id : all<QorDbWall>())
      if (std::find(before.begin(), before.end(), id) == before.end())
        made.push_back(id);
    return made;
  }
  static std::string h(KyDbObjectId id) { return id.handle().text(); }
};

// The yes/no question starts from the boundary's own flag, and only an
// answer changes it.
TEST_F(QorSpaceBoundaryGenerateAuditTest, TheManageQuestionOffersTheFlagAndOnlyAnAnswerChangesIt)
{
  const struct {
    const char* name;
    bool before;
    std::vector<std::string> answers; // after the boundary is picked
    bool after;
  } cases[] = {
      {"enterKeepsAnOffFlag", false, {""}, false},
      {"enterKeepsAnOnFlag", true, {""}, true},
      {"yesTurnsItOn", false, {"Yes"}, true},
      {"noTurnsItOff", true, {"No"}, false},
      {"aCancelledQuestionKeepsAnOnFlag", true, {"^C"}, true},
      {"aCancelledQuestionKeepsAnOffFlag", false, {"^C"}, false},
  };
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId boundary = addSquare(x += 2000, 0.5, {}, c.before);
    std::deque<std::string> answers{"MAnage", h(boundary)};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    const std::string said = runCommand("QorSpaceBoundary", answers);
    EXPECT_EQ(manages(boundary), c.after) << said;
  }
  const KyDbObjectId boundary = addSquare(x += 2000, 0.5, {}, true);
  const std::string said = runCommand("QorSpaceBoundary", {"MAnage", "", "No", ""});
  EXPECT_TRUE(manages(boundary)) << "Enter at the pick ends the keyword: " << said;
}

// Left and right of an edge are seen the boundary's way round: a boundary
// whose axes turn the other way about its normal swaps the two sides.
TEST_F(QorSpaceBoundaryGenerateAuditTest, WallsAreJustifiedOnTheEdgesSideOfAPlainOrMirroredBoundary)
{
  KyGeMatrix3d mirrored;
  mirrored.setCoordSystem({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  const struct {
    const char* name;
    double justification;
    bool mirrored;
    int code;
  } cases[] = {
      {"oneOnAPlainBoundaryIsLeft", 1.0, false, QorDbWall::kLeft},
      {"oneOnAMirroredBoundaryIsRight", 1.0, true, QorDbWall::kRight},
      {"zeroOnAPlainBoundaryIsRight", 0.0, false, QorDbWall::kRight},
      {"zeroOnAMirroredBoundaryIsLeft", 0.0, true, QorDbWall::kLeft},
      {"halfOnAPlainBoundaryIsCentred", 0.5, false, QorDbWall::kCentre},
      {"halfOnAMirroredBoundaryIsCentred", 0.5, true, QorDbWall::kCentre},
      {"nearlyOneIsCentred", 0.999, false, QorDbWall::kCentre},
  };
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId boundary =
        addSquare(x += 3000, c.justification, c.mirrored ? mirrored : KyGeMatrix3d());
    {
      KyDbOpenGuard<QorDbSpaceBoundary> opened(boundary, KyDbOpenMode::eForRead);
      ASSERT_EQ(opened->xAxis().crossProduct(opened->yAxis()).isEqualTo(-opened->normal()),
                c.mirrored)
          << "the boundary is set up as the case says";
    }
    std::string said;
    const KyDbObjectIdArray walls =
        wallsMadeBy("QorSpaceBoundaryGenerateWalls", {h(boundary)}, said);
    ASSERT_EQ(walls.size(), 4u) << said;
    for (KyDbObjectId id : walls) {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
      EXPECT_EQ(wall->justification(), c.code) << said;
    }
  }
}

// An extension switched on but of no length draws no roof or floor line.
// Two ends within the point tolerance join though they round to two sides
// of a border of the cells the ends are sorted by.
TEST_F(QorSpaceBoundaryGenerateAuditTest, CollinearEdgesMeetingAcrossACellBorderGiveOneWall)
{
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  boundary->setDatabaseDefaults(drawing());
  const KyGePoint2d points[][2] = {{{0, 0}, {1000.00000000502, 0}},
                                   {{1000.00000000498, 0}, {2000, 0}}};
  std::vector<QorBoundaryEdge> edges;
  for (const auto& [from, to] : points) {
    QorBoundaryEdge edge;
    ASSERT_EQ(edge.setLine(from, to), Kymo::eOk);
    edge.setWidth(100);
    edge.setHeight(2500);
    edges.push_back(edge);
  }
  ASSERT_EQ(boundary->appendEdges(edges), Kymo::eOk);
  const KyDbObjectId id = add(std::move(boundary));
  std::string said;
  EXPECT_EQ(wallsMadeBy("QorSpaceBoundaryGenerateWalls", {h(id)}, said).size(), 1u) << said;
}

TEST_F(QorSpaceBoundaryGenerateAuditTest, AnExtensionOfNoLengthGivesNoRoofOrFloorLine)
{
  const KyDbObjectId boundary = addSquare(0, 0.5);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> opened(boundary, KyDbOpenMode::eForWrite);
    QorBoundaryEdge* first = opened->edgeAt(0);
    first->setFirstRuleMode(1);
    first->setFirstRuleDistance(0);
    first->setSecondRuleMode(1);
    first->setSecondRuleDistance(0);
    QorBoundaryEdge* second = opened->edgeAt(1);
    second->setFirstRuleMode(1);
    second->setFirstRuleDistance(-250);
    ASSERT_EQ(opened->refreshEdges(), Kymo::eOk);
  }
  std::string said;
  const KyDbObjectIdArray walls = wallsMadeBy("QorSpaceBoundaryGenerateWalls", {h(boundary)}, said);
  ASSERT_EQ(walls.size(), 4u) << said;
  KyDbOpenGuard<QorDbWall> first(walls[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(first->roofLine(), nullptr) << said;
  EXPECT_EQ(first->floorLine(), nullptr) << said;
  KyDbOpenGuard<QorDbWall> second(walls[1], KyDbOpenMode::eForRead);
  ASSERT_NE(second->roofLine(), nullptr) << "a negative extension is one: " << said;
  for (int v = 0; v < 2; ++v)
    EXPECT_EQ(second->roofLine()->vertexAt(v)->verticalOffset, -250);
}

// Cancelling whether to copy what stands on the edges makes no wall and
// leaves the door on its edge.
TEST_F(QorSpaceBoundaryGenerateAuditTest, CancellingTheCopyQuestionMakesNoWallAndTheDoorStays)
{
  const KyDbObjectId boundary = addSquare(0, 0.5);
  runCommand("-QorDoorAdd", {h(boundary), "WIdth", "600", "OFfset", "100", "500,300", ""});
  const KyDbObjectIdArray doors = all<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u);
  std::string said;
  EXPECT_TRUE(wallsMadeBy("QorSpaceBoundaryGenerateWalls", {h(boundary), "^C"}, said).empty())
      << said;
  EXPECT_NE(said.find("Yes"), std::string::npos) << "the question was asked: " << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(door->anchorId(),
                                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor) << said;
  EXPECT_EQ(anchor->boundaryId(), boundary);
}

// A door on an edge that gives no wall stays on the boundary when the others
// are moved to their walls.
TEST_F(QorSpaceBoundaryGenerateAuditTest, ADoorOnAnEdgeWithoutAWallStaysOnTheBoundary)
{
  const KyDbObjectId boundary = addSquare(0, 0.5);
  runCommand("-QorDoorAdd", {h(boundary), "WIdth", "600", "OFfset", "100", "500,300", ""});
  const KyDbObjectIdArray doors = all<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> opened(boundary, KyDbOpenMode::eForWrite);
    opened->edgeAt(0)->setWidth(0);
    ASSERT_EQ(opened->refreshEdges(), Kymo::eOk);
  }
  std::string said;
  EXPECT_EQ(wallsMadeBy("QorSpaceBoundaryGenerateWalls", {h(boundary), "No"}, said).size(), 3u)
      << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(door->anchorId(),
                                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor) << said;
  EXPECT_EQ(anchor->boundaryId(), boundary);
}

// The menu's Generate Walls is the wall command.
TEST_F(QorSpaceBoundaryGenerateAuditTest, GenerateWallsAtTheMenuMakesTheWalls)
{
  const KyDbObjectId boundary = addSquare(0, 0.5);
  std::string said;
  EXPECT_EQ(
      wallsMadeBy("QorSpaceBoundary", {"Generate", "Walls", h(boundary), "", ""}, said).size(), 4u)
      << said;
}

// Spaces made in a boundary's areas lie in its plane, not the world's.
TEST_F(QorSpaceBoundaryGenerateAuditTest, GeneratedSpacesLieInTheRaisedBoundarysPlane)
{
  KyGeMatrix3d raised;
  raised.setToTranslation({0, 0, 3000});
  const KyDbObjectId boundary = addSquare(0, 0.5, raised);
  const std::string said =
      runCommand("QorSpaceBoundary", {"Generate", "Spaces", h(boundary), "", ""});
  const KyDbObjectIdArray spaces = all<QorDbSpace>();
  ASSERT_EQ(spaces.size(), 1u) << said;
  KyDbOpenGuard<QorDbSpace> space(spaces[0], KyDbOpenMode::eForRead);
  KyGeMatrix3d ecs;
  space->getEcs(ecs);
  EXPECT_NEAR(KyGePoint3d(0, 0, 0).transformBy(ecs).z, 3000, 1e-9) << said;
}

// Each merge and wall item of a boundary's context menu sends its own command.
TEST_F(QorSpaceBoundaryGenerateAuditTest, TheMergeAndWallItemsOfTheMenuSendTheirCommands)
{
  QorUiCmdSpaceBoundary group;
  group.setApplication(qorEdifexApp());
  for (const auto& [item, sent] : {std::pair{2627u, "QorSpaceBoundaryMerge"},
                                   {2628u, "QorSpaceBoundaryMergeSpace"},
                                   {2625u, "QorSpaceBoundaryGenerateWalls"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
}

// The merge and wall commands take the objects picked before them.
TEST_F(QorSpaceBoundaryGenerateAuditTest, MergeAndWallCommandsTakeThePickFirstSelection)
{
  const struct {
    const char* name;
    unsigned localName;
  } rows[] = {
      {"QorSpaceBoundaryMerge", 1770},
      {"QorSpaceBoundaryMergeSpace", 1771},
      {"QorSpaceBoundaryGenerateWalls", 1768},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto commands = QorUiCmdSpaceBoundary::commands();
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const auto& each) {
      return std::strcmp(each.globalName, row.name) == 0;
    });
    ASSERT_NE(found, commands.end());
    EXPECT_EQ(found->localNameId, row.localName);
    EXPECT_EQ(found->flags, KyEd::kUsePickSet);
    EXPECT_TRUE(found->refusesNewerDrawing);
  }
}

} // namespace
