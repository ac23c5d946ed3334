// QorUiCmdBdgSectionLineTest.cpp - the section line, elevation line and
// building section command groups as a user runs them: lines added from
// points and polylines (in a turned UCS too), reversed with their labels,
// sectioned and updated, listed to cut live, their context menus by the
// live-section count, and the samples the groups prepare.
#include <algorithm>

#include "KyDbPolyline.h"
#include "KyEdSelection.h"
#include "KyGePlane.h"
#include "QorCoreServices.h"
#include "QorDb2dSection.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbMvBlockRef.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexSectionCommands.h"
#include "QorUiCmdBdgElevLine.h"
#include "QorUiCmdBdgSection.h"
#include "QorUiCmdBdgSectionLine.h"
#include "QorVerbixServices.h"

namespace {

// The world's XY plane, normal along +Z, for tests that make their lines straight through
// qorAddBdgSectionLine instead of running the add command.
const KyGePlane kGround(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);

// The shared fixture. Tests hold object ids, not pointers, and these helpers open the object anew
// for each look, closing it again at the end of the scope. A command run between two looks
// therefore meets no object left open by the test, and the second look reads what the command
// wrote.
class QorUiCmdBdgLineTest : public QorEdifexDocumentTest {
protected:
  /// The entities of the current space of the class, in drawing order.
  template <class Entity> KyDbObjectIdArray all() const
  {
    // Opening as Entity is the type filter: the guard is empty for an entity of another class.
    // Derived classes pass, so asking for QorDbBdgSectionLine also returns elevation lines. Tests
    // that index the result rely on the order of the block's iterator, older entities first.
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<Entity> entity(it.objectId(), KyDbOpenMode::eForRead); entity)
        found.push_back(it.objectId());
    return found;
  }
  // An id that does not open as a section line gives an empty path, so a comparison with the
  // expected points fails instead of dereferencing an empty guard. Works for elevation lines too,
  // as they derive from the section line.
  std::vector<KyGePoint3d> pathOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForRead);
    return line ? line->path() : std::vector<KyGePoint3d>{};
  }
  // Falls back to a default point when the id is no QorDbGeo; here it is used on the label block
  // references.
  static KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo ? geo->location() : KyGePoint3d();
  }
  // Lengths count as well: std::ranges::equal is false when one path has more points than the
  // other. Points are matched in order, so a reversed path is a different one.
  static bool samePath(const std::vector<KyGePoint3d>& a, const std::vector<KyGePoint3d>& b)
  {
    return std::ranges::equal(a, b, [](const auto& p, const auto& q) { return p.isEqualTo(q); });
  }
  // The bulge goes on vertex 0 alone, which curves just the first segment; in a polyline of two
  // points that is the whole of it.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed, double bulge = 0.0)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i], i == 0 ? bulge : 0.0);
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  /// A wall 200 wide across the path at x.
  KyDbObjectId addWallAcross(double x)
  {
    // Centred, so the 200 lie half on each side: a wall at x = 1000 covers 900 to 1100. It runs
    // from y = -1000 to 1000 and so crosses a section line laid along y = 0.
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setLine({x, -1000, 0}, {x, 1000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2700.0), Kymo::eOk);
    return add(std::move(wall));
  }
  static std::size_t count(const std::string& text, const std::string& what)
  {
    // The search resumes one character after each hit, not after its end, so overlapping hits
    // would count separately. The prompts and messages looked for here are long enough texts for
    // that not to matter.
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
  // The commands hand their objects to the palette through the current selection set, so that set
  // is what the tests read back.
  static std::vector<KyDbObjectId> onPalette()
  {
    std::vector<KyDbObjectId> ids;
    kyedGetCurrentSelectionSet(ids);
    return ids;
  }
};

TEST_F(QorUiCmdBdgLineTest, AddDropsRepeatedPointsAndTakesTheLengthForBothSidesKeptForNextTime)
{
  // The answers are used in order: four points, Enter to end them, then the length. The third
  // point repeats the first and not the one just before it, so a new point has to be compared with
  // every point taken so far; three of the four remain.
  const std::string said =
      runCommand("QorBldgSectionLineAdd", {"0,0", "4000,0", "0,0", "4000,2000", "", "3000"});
  const KyDbObjectIdArray lines = all<QorDbBdgSectionLine>();
  ASSERT_EQ(lines.size(), 1u) << said;
  // One message for the one dropped point. The text is matched from its second character on, as in
  // the other message checks here.
  EXPECT_EQ(count(said, qorEdifexText(3492).substr(1)), 1u) << said;
  EXPECT_TRUE(samePath(pathOf(lines[0]), {{0, 0, 0}, {4000, 0, 0}, {4000, 2000, 0}}));
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(lines[0], KyDbOpenMode::eForRead);
    EXPECT_EQ(line->length1(), 3000);
    EXPECT_EQ(line->length2(), 3000);
    EXPECT_EQ(line->height(), 5000) << "not the entered length";
  }
  EXPECT_EQ(all<QorDbMvBlockRef>().size(), 2u) << "a label at each end";
  // Two points, Enter to end them, and Enter again at the length prompt, which must now offer the
  // 3000 entered in the first run.
  const std::string next = runCommand("QorBldgSectionLineAdd", {"0,0", "0,100", "", ""});
  EXPECT_NE(next.find("Length<3000"), std::string::npos) << next;
  ASSERT_EQ(all<QorDbBdgSectionLine>().size(), 2u);
  // The newer line comes second in drawing order, hence index 1.
  KyDbOpenGuard<QorDbBdgSectionLine> second(all<QorDbBdgSectionLine>()[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(second->length1(), 3000) << "Enter takes the length offered";
}

TEST_F(QorUiCmdBdgLineTest, PointsThatAllRepeatOrACancelledLengthMakeNothing)
{
  // Apart only along the UCS's Z: the same point once flat in its plane.
  const std::string repeated =
      runCommand("QorBldgSectionLineAdd", {"10,10,0", "10,10,500", "", "3000"});
  // Two messages are due: the one for a dropped point, and 3493 because a single point is left,
  // too few for a line. The last answer, 3000, is never asked for.
  EXPECT_NE(repeated.find(qorEdifexText(3492).substr(1)), std::string::npos) << repeated;
  EXPECT_NE(repeated.find(qorEdifexText(3493).substr(1)), std::string::npos) << repeated;
  EXPECT_EQ(repeated.find("Length"), std::string::npos) << "no length asked: " << repeated;
  // Cancelling at the last prompt comes after good points were given, so it shows that neither the
  // line nor its labels are made before the length is known.
  const std::string cancelled = runCommand("QorBldgSectionLineAdd", {"0,0", "4000,0", "", "^C"});
  EXPECT_TRUE(all<QorDbBdgSectionLine>().empty()) << cancelled;
  EXPECT_TRUE(all<QorDbMvBlockRef>().empty());
}

TEST_F(QorUiCmdBdgLineTest, PointsInATurnedUcsAreTakenToTheWorldAndStayInItsPlane)
{
  // The UCS turned a quarter about Z and moved: its x runs along the world's y.
  ASSERT_EQ(
      drawing()->setUcs(KyGePoint3d(100, 200, 50), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis),
      Kymo::eOk);
  // Traced with origin (100, 200, 50), x along world +Y and y along world -X: the point 1000,0
  // becomes (100, 200 + 1000, 50), and 0,3000 in the next command becomes (100 - 3000, 200, 50). Z
  // stays 50 for both, the height of the UCS plane.
  runCommand("QorBldgSectionLineAdd", {"0,0", "1000,0", "", "2000"});
  runCommand("QorBldgElevationLineAdd", {"0,0", "0,3000"});
  ASSERT_EQ(all<QorDbBdgElevLine>().size(), 1u);
  const KyDbObjectId elevation = all<QorDbBdgElevLine>()[0];
  KyDbObjectId section;
  // The list of section lines holds the elevation line too, since its class derives from theirs,
  // so the section line is found as the one that is not the elevation line.
  for (KyDbObjectId id : all<QorDbBdgSectionLine>())
    if (id != elevation)
      section = id;
  EXPECT_TRUE(samePath(pathOf(section), {{100, 200, 50}, {100, 1200, 50}}));
  EXPECT_TRUE(samePath(pathOf(elevation), {{100, 200, 50}, {-2900, 200, 50}}));
  KyDbOpenGuard<QorDbBdgSectionLine> line(elevation, KyDbOpenMode::eForRead);
  // No length is asked for an elevation line. It is the distance between its two points, here 3000
  // along the UCS's y.
  EXPECT_EQ(line->length1(), 3000) << "both sides reach as far as the points lie apart";
  EXPECT_EQ(line->length2(), 3000);
}

TEST_F(QorUiCmdBdgLineTest, AnElevationLineBetweenEqualPointsIsNoneAndSaysNothing)
{
  const std::string said = runCommand("QorBldgElevationLineAdd", {"500,500", "500,500"});
  EXPECT_TRUE(all<QorDbBdgSectionLine>().empty());
  // Nothing may follow the second prompt, not even a line break. If that prompt were absent, find
  // would give npos, and adding 1 wraps to 0, so the whole output would be searched.
  EXPECT_EQ(said.find("\n", said.find("Second point") + 1), std::string::npos) << said;
  runCommand("QorBldgElevationLineAdd", {"0,0", "6000,0"});
  // The same command with points that differ does make a line, which shows that the silence above
  // comes from the equal points. A section line gets two labels, this one a single label.
  EXPECT_EQ(all<QorDbMvBlockRef>().size(), 1u) << "one label, at the middle";
}

// One row of the conversion test: the polyline to draw, the answers that follow picking it, and
// what must be in the drawing afterwards.
struct ConvertCase {
  const char* name;
  std::vector<KyGePoint2d> points;
  bool closed;
  double bulge;
  // First whether to erase the polyline, then the length. The pick itself is put in front by the
  // test, as the handle is known only once the polyline exists.
  std::deque<std::string> answers;
  // Kept apart because a line can be made with the polyline kept, when the answer is No. The
  // polyline goes only when a line was made and the answer was Yes.
  bool made, polylineKept;
};
// The row with the cancelled length answers Yes to erasing and still expects the polyline, so
// erasing must wait until the line stands. The rows with meeting ends differ in where they meet,
// at 0,0 and at 500,500, so the refusal can't depend on the origin.
const ConvertCase kConvertCases[] = {
    {"openErased", {{0, 0}, {3000, 0}, {3000, 1000}}, false, 0.0, {"Yes", "2500"}, true, false},
    {"openKept", {{0, 0}, {3000, 0}}, false, 0.0, {"No", "2500"}, true, true},
    {"lengthCancelledKeepsIt", {{0, 0}, {3000, 0}}, false, 0.0, {"Yes", "^C"}, false, true},
    {"closedRefused", {{0, 0}, {3000, 0}, {3000, 1000}}, true, 0.0, {"Yes", "2500"}, false, true},
    {"bulgeRefused", {{0, 0}, {3000, 0}}, false, 0.5, {"Yes", "2500"}, false, true},
    {"endsMeetRefused", {{0, 0}, {3000, 0}, {0, 0}}, false, 0.0, {"Yes", "2500"}, false, true},
    {"endsMeetAwayFromTheOriginRefused",
     {{500, 500}, {3000, 0}, {500, 500}},
     false,
     0.0,
     {"Yes", "2500"},
     false,
     true},
};
// Adds the row as a parameter to the shared fixture, so the helpers stay available and the test
// body runs once per row.
class QorBdgSectionLineConvert : public QorUiCmdBdgLineTest,
                                 public testing::WithParamInterface<ConvertCase> {};

TEST_P(QorBdgSectionLineConvert, AnOpenStraightPolylineBecomesALineAndGoesOnlyOnceItStands)
{
  const ConvertCase& c = GetParam();
  const KyDbObjectId polyline = addPolyline(c.points, c.closed, c.bulge);
  // A copy, because the parameter is const and shared, while the handle has to go in front of its
  // answers.
  std::deque<std::string> answers = c.answers;
  answers.push_front(polyline.handle().text());
  const std::string said = runCommand("QorBldgSectionLineConvert", answers);
  const KyDbObjectIdArray lines = all<QorDbBdgSectionLine>();
  ASSERT_EQ(lines.size(), c.made ? 1u : 0u) << said;
  EXPECT_EQ(all<KyDbPolyline>().size(), c.polylineKept ? 1u : 0u) << said;
  // Closed, curved or with meeting ends: these bring the refusal message. It is worked out apart
  // from c.made because a cancelled length also makes no line but must not report a refusal; the
  // next check holds in both directions.
  const bool refused = c.closed || c.bulge != 0.0 || c.points.front() == c.points.back();
  EXPECT_EQ(said.find(qorEdifexText(6408).substr(1)) != std::string::npos, refused) << said;
  if (!c.made)
    return;
  std::vector<KyGePoint3d> expected;
  // The polyline's points are flat, so the line is expected at z = 0.
  for (const KyGePoint2d& p : c.points)
    expected.emplace_back(p.x, p.y, 0);
  EXPECT_TRUE(samePath(pathOf(lines[0]), expected));
}
// The row's name becomes the end of the test's name. GoogleTest wants these unique and without
// spaces or punctuation, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, QorBdgSectionLineConvert, testing::ValuesIn(kConvertCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCmdBdgLineTest, ReverseRunsEachSelectedLineTheOtherWayAndItsLabelsFollow)
{
  runCommand("QorBldgSectionLineAdd", {"0,0", "4000,0", "", "3000"});
  const KyDbObjectId line = all<QorDbBdgSectionLine>()[0];
  const KyDbObjectIdArray labels = all<QorDbMvBlockRef>();
  ASSERT_EQ(labels.size(), 2u);
  // Both places are read before the reverse. The label ids stay the same afterwards and the two
  // labels swap places, which the later checks compare with these copies.
  const KyGePoint3d first = locationOf(labels[0]);
  const KyGePoint3d second = locationOf(labels[1]);
  EXPECT_LT(first.x, 0.0) << "outside the start";
  EXPECT_GT(second.x, 4000.0) << "outside the end";
  const std::string said = runCommand("QorBldgSectionLineReverse", {line.handle().text(), ""});
  EXPECT_TRUE(samePath(pathOf(line), {{4000, 0, 0}, {0, 0, 0}})) << said;
  EXPECT_TRUE(locationOf(labels[0]).isEqualTo(second)) << "node 1 is at the other end now";
  EXPECT_TRUE(locationOf(labels[1]).isEqualTo(first));
  // An elevation line's reverse takes elevation lines only.
  runCommand("QorBldgElevationLineAdd", {"0,-1000", "4000,-1000"});
  const KyDbObjectId elevation = all<QorDbBdgElevLine>()[0];
  // Here "all" picks the section line as well. That line already runs from 4000 to 0, so a second
  // reverse would put it back to 0 to 4000, and the check of its path below would fail.
  runCommand("QorBldgElevationLineReverse", {"all", ""});
  EXPECT_TRUE(samePath(pathOf(elevation), {{4000, -1000, 0}, {0, -1000, 0}}));
  EXPECT_TRUE(samePath(pathOf(line), {{4000, 0, 0}, {0, 0, 0}})) << "the section line kept";
}

TEST_F(QorUiCmdBdgLineTest, PropertiesHandTheLinesOfTheirOwnKindToThePalette)
{
  runCommand("QorBldgSectionLineAdd", {"0,0", "4000,0", "", "3000"});
  runCommand("QorBldgElevationLineAdd", {"0,-1000", "4000,-1000"});
  const KyDbObjectId elevation = all<QorDbBdgElevLine>()[0];
  // "all" also picks the labels of both lines. They are filtered out, leaving the section line and
  // the elevation line.
  const std::string said = runCommand("QorBldgSectionLineProps", {"all", ""});
  EXPECT_EQ(onPalette().size(), 2u) << "an elevation line is a section line too: " << said;
  EXPECT_NE(said.find(qorEdifexText(5948)), std::string::npos) << said;
  // The two the palette shows are the pick-first selection now.
  runCommand("QorBldgElevationLineProps", {});
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{elevation});
}

TEST_F(QorUiCmdBdgLineTest, GenerateCutsThePickedObjectsAndUpdateCutsThemAgainWhereTheResultIs)
{
  runCommand("QorBldgSectionLineAdd", {"0,0", "4000,0", "", "3000"});
  const KyDbObjectId line = all<QorDbBdgSectionLine>()[0];
  const KyDbObjectId wall = addWallAcross(1000);
  // The answers are the line, the objects to cut ended by Enter, the place for the result, and the
  // kind of result.
  const std::string made =
      runCommand("QorBldgSectionLineGenerate",
                 {line.handle().text(), wall.handle().text(), "", "0,-8000", "3d"});
  ASSERT_EQ(all<QorDbBdgSection>().size(), 1u) << made;
  const KyDbObjectId result = all<QorDbBdgSection>()[0];
  // Opens the result again at each call, so it measures the current state of the section. The left
  // edge is enough to follow the wall, which is moved along x only.
  const auto leftOf = [&] {
    KyDbOpenGuard<QorDbBdgSection> cut(result, KyDbOpenMode::eForRead);
    KyDbExtents extents;
    EXPECT_EQ(cut->getGeomExtents(extents), Kymo::eOk);
    return extents.minPoint().x;
  };
  const double before = leftOf();
  {
    // The inner scope closes the wall before the result is measured and updated, so the update
    // reads its new position.
    KyDbOpenGuard<QorDbWall> moved(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(moved->setLine({2000, -1000, 0}, {2000, 1000, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  }
  EXPECT_DOUBLE_EQ(leftOf(), before) << "the result stays as it was cut";
  // Nothing but the result is picked, so the line and the wall have to be remembered from the
  // first cut. The wall moved from x = 1000 to 2000, hence the left edge moves by 1000; had the
  // update placed the result anew, that difference would not hold.
  const std::string updated = runCommand("QorBldgSectionUpdate", {result.handle().text()});
  EXPECT_NEAR(leftOf(), before + 1000, 1e-6) << updated;
  // Here Update is given the line's handle instead of a result's. The prompt must appear twice,
  // once before and once after, so the keyword command goes on until Enter.
  const std::string again = runCommand("QorBldgSection", {"Update", line.handle().text(), ""});
  EXPECT_EQ(count(again, "Building section command"), 2u) << again;
}

TEST_F(QorUiCmdBdgLineTest, ElevationGenerateTakesAnElevationLineOnlyAndCutsThePickedObjects)
{
  runCommand("QorBldgSectionLineAdd", {"0,0", "4000,0", "", "3000"});
  const KyDbObjectId section = all<QorDbBdgSectionLine>()[0];
  runCommand("QorBldgElevationLineAdd", {"0,-2000", "4000,-2000"});
  const KyDbObjectId elevation = all<QorDbBdgElevLine>()[0];
  const KyDbObjectId wall = addWallAcross(1000);
  // The same wall, place and kind are given as in the second run below, so the line picked is the
  // one thing that can make the outcome differ.
  const std::string refused =
      runCommand("QorBldgElevationLineGenerate",
                 {section.handle().text(), wall.handle().text(), "", "0,-8000", "3d"});
  EXPECT_TRUE(all<QorDbBdgSection>().empty()) << "a section line is no elevation line: " << refused;
  const std::string made =
      runCommand("QorBldgElevationLineGenerate",
                 {elevation.handle().text(), wall.handle().text(), "", "0,-8000", "3d"});
  EXPECT_EQ(all<QorDbBdgSection>().size(), 1u) << made;
}

TEST_F(QorUiCmdBdgLineTest, TheKeywordCommandsRunTheirCommandsUntilEnter)
{
  // The keyword is followed by the answers of the command it starts, and the final Enter ends the
  // keyword loop. Two prompts are expected: the one answered with Add, and the one answered with
  // Enter.
  const std::string section =
      runCommand("QorBldgSectionLine", {"Add", "0,0", "4000,0", "", "3000", ""});
  EXPECT_EQ(all<QorDbBdgSectionLine>().size(), 1u) << section;
  EXPECT_EQ(count(section, "Section line command [Add/Convert/Properties/Reverse/Generate]"), 2u)
      << section;
  const std::string elevation =
      runCommand("QorBldgElevationLine", {"Add", "0,-1000", "4000,-1000", ""});
  EXPECT_EQ(all<QorDbBdgElevLine>().size(), 1u) << elevation;
  EXPECT_EQ(count(elevation, "Elevation line command [Add/Properties/Reverse/Generate]"), 2u)
      << elevation;
}

TEST_F(QorUiCmdBdgLineTest, ANewerDrawingIsRefusedByEveryCommand)
{
  markNewer();
  // Walks the command tables of the three groups, so a command added to one of them is checked
  // here without a change to the test.
  for (const auto& rows : {QorUiCmdBdgSectionLine::commands(), QorUiCmdBdgElevLine::commands(),
                           QorUiCmdBdgSection::commands()})
    for (const QorOpeningCommandRow& row : rows) {
      SCOPED_TRACE(row.globalName);
      // Answers are at hand, yet the output must show none being asked for: the refusal comes
      // before the first prompt. One list serves every command since it should stay unused.
      const std::string said = runCommand(row.globalName, {"Add", "0,0", "100,0", "", "", ""});
      EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
      EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
    }
  EXPECT_TRUE(all<QorDbBdgSectionLine>().empty());
}

TEST_F(QorUiCmdBdgLineTest, ALineOnALockedLayerIsLeftAndTheOthersStillReverse)
{
  addLockedLayer();
  const KyDbObjectId kept = qorAddBdgSectionLine({{0, 0, 0}, {4000, 0, 0}}, kGround, 3000);
  const KyDbObjectId turned = qorAddBdgSectionLine({{0, 1000, 0}, {4000, 1000, 0}}, kGround, 3000);
  // The guard is a temporary and ends with this statement, so the line is closed again before the
  // command tries to reverse it. The layer is set after the line is made, as the line has to exist
  // first.
  ASSERT_EQ(KyDbOpenGuard<QorDbBdgSectionLine>(kept, KyDbOpenMode::eForWrite)->setLayer("Locked"),
            Kymo::eOk);
  // The locked one first: the one after it turns all the same.
  const std::string said =
      runCommand("QorBldgSectionLineReverse", {kept.handle().text(), turned.handle().text(), ""});
  EXPECT_TRUE(samePath(pathOf(kept), {{0, 0, 0}, {4000, 0, 0}})) << said;
  EXPECT_TRUE(samePath(pathOf(turned), {{4000, 1000, 0}, {0, 1000, 0}})) << said;
}

/// The live-section lists and the context menus that read them, with a
/// configuration whose plan set is not cut and whose (1, 1, 1) set is.
class QorUiCmdBdgLiveSectionTest : public QorUiCmdBdgLineTest {
protected:
  // Leaves the current configuration with one view direction, +Z, showing the plan set; other
  // directions fall back to the default set, kept in side. A failed ASSERT here also keeps the
  // test body from running, so the tests can rely on both ids.
  void SetUp() override
  {
    QorUiCmdBdgLineTest::SetUp();
    ASSERT_TRUE(qorEnsureDefaultDispRepSets(drawing()));
    QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(drawing());
    ASSERT_NE(manager, nullptr);
    KyDbObjectId configId;
    ASSERT_EQ(manager->currentConfigurationId(configId), Kymo::eOk);
    plan = qorStandardDispRepSetIdOfKind(2, drawing());
    KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(config && !plan.isNull());
    ASSERT_EQ(config->setViewDependent(true), Kymo::eOk);
    side = config->defaultSetId();
    // Index 0 is removed until none is left, since the rest move up after each removal. A removal
    // that fails leaves the function through ASSERT, so the loop can't run on forever.
    while (config->directionCount() > 0)
      ASSERT_EQ(config->removeDirection(0), Kymo::eOk);
    ASSERT_EQ(config->appendDirection(KyGeVector3d::kZAxis, plan), Kymo::eOk);
  }
  // The lines a display set lists for cutting live, in list order. A set that does not open reads
  // as an empty list.
  KyDbObjectIdArray listed(KyDbObjectId setId) const
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    return set ? set->clipVolumeIds() : KyDbObjectIdArray{};
  }
  // Parallel lines, told apart by their y, made without the add command so that no prompt or kept
  // length plays a part.
  KyDbObjectId addLine(double y)
  {
    return qorAddBdgSectionLine({{0, y, 0}, {4000, y, 0}}, kGround, 3000);
  }
  /// The ids of the group's menu for the lines, in order.
  static std::vector<unsigned> menuItems(QorUiCmd& group, const KyDbObjectIdArray& lines,
                                         const KyRxClass* cls = QorDbBdgSectionLine::desc())
  {
    // The application is set before the menu is asked for. A group that gives no menu at all
    // yields an empty list here, so callers can test for that without handling null.
    group.setApplication(qorEdifexApp());
    const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(cls, lines);
    std::vector<unsigned> ids;
    for (const QorUiMenuItem& item : menu ? menu->items() : std::vector<QorUiMenuItem>{})
      ids.push_back(item.id);
    return ids;
  }
  static bool has(const std::vector<unsigned>& items, unsigned id)
  {
    return std::ranges::count(items, id) != 0;
  }
  KyDbObjectId plan, side;
};

TEST_F(QorUiCmdBdgLiveSectionTest, LinesGoIntoTheListsOfSetsNotLookingAlongZOnceEach)
{
  const KyDbObjectId first = addLine(0);
  const KyDbObjectId second = addLine(1000);
  runCommand("QorLiveSectionEnable", {first.handle().text(), ""});
  // The first line is enabled a second time along with the new one. It must not be listed twice,
  // so the list is first, second.
  runCommand("QorLiveSectionEnable", {first.handle().text(), second.handle().text(), ""});
  EXPECT_EQ(listed(side), (KyDbObjectIdArray{first, second}));
  EXPECT_TRUE(listed(plan).empty());
  runCommand("QorLiveSectionDisable", {first.handle().text(), ""});
  // Disabling a line that is no longer listed changes nothing, and the second line stays.
  runCommand("QorLiveSectionDisable", {first.handle().text(), ""});
  EXPECT_EQ(listed(side), KyDbObjectIdArray{second});
}

TEST_F(QorUiCmdBdgLiveSectionTest, TheMenuOffersOffOnlyWhileMoreThanHalfTheLinesCutLive)
{
  const KyDbObjectId first = addLine(0);
  const KyDbObjectId second = addLine(1000);
  // One line of the two cuts live from here on. The menus below see it as one of one, then as one
  // of two.
  ASSERT_EQ(qorSetLiveSections(drawing(), {first}, true), 1);
  QorUiCmdBdgSectionLine group;
  // A plan view looks at the (1, 1, 1) set, here the default one.
  const std::vector<unsigned> one = menuItems(group, {first});
  EXPECT_FALSE(has(one, 2507)) << "one of one is live";
  EXPECT_TRUE(has(one, 2503));
  const std::vector<unsigned> two = menuItems(group, {first, second});
  EXPECT_TRUE(has(two, 2507)) << "one of two is not more than half";
  EXPECT_FALSE(has(two, 2503));
  EXPECT_TRUE(has(two, 2520) && has(two, 1032) && has(two, 2602));
  EXPECT_TRUE(menuItems(group, {first}, QorDbClipVol::desc()).empty()) << "a base class: none";
  QorUiCmdBdgElevLine elevations;
  EXPECT_TRUE(menuItems(elevations, {first}).empty()) << "a section line is no elevation line";
  EXPECT_TRUE(has(menuItems(elevations, {first}, QorDbBdgElevLine::desc()), 2519));
}

TEST_F(QorUiCmdBdgLiveSectionTest, EachMenuItemSendsItsCommandAndOthersNone)
{
  QorUiCmdBdgSectionLine group;
  group.setApplication(qorEdifexApp());
  // Two ids can send the same command: 2520 and 1018 both generate.
  const std::pair<unsigned, const char*> kSent[] = {
      {2520, "QorBldgSectionLineGenerate"}, {1018, "QorBldgSectionLineGenerate"},
      {1002, "QorBldgSectionLineAdd"},      {1009, "QorBldgSectionLineConvert"},
      {1032, "QorBldgSectionLineProps"},    {2602, "QorBldgSectionLineReverse"},
      {2507, "QorLiveSectionEnable"},       {2503, "QorLiveSectionDisable"},
  };
  for (const auto& [item, sent] : kSent) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // Taking the text also empties the queue, so the next item is compared with its own command
    // alone. The line break at the end is what makes the queued command run.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  QorUiCmdBdgElevLine elevations;
  elevations.setApplication(qorEdifexApp());
  for (const auto& [item, sent] : {std::pair{2519u, "QorBldgElevationLineGenerate"},
                                   std::pair{1015u, "QorBldgElevationLineProps"},
                                   std::pair{2506u, "QorBldgElevationLineReverse"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(elevations.onContextMenuCommand(item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  EXPECT_FALSE(elevations.onContextMenuCommand(2520)) << "the section line's generate";
  QorUiCmdBdgSection sections;
  sections.setApplication(qorEdifexApp());
  ASSERT_TRUE(sections.onContextMenuCommand(1034));
  EXPECT_EQ(mDocument->takeQueuedText(), "QorBldgSectionUpdate\n");
  // Commands of groups not built yet, and items of no menu.
  for (unsigned item : {2502u, 7273u, 1001u, 0u})
    EXPECT_FALSE(group.onContextMenuCommand(item)) << item;
  // Covers the refused items above: returning false is not enough, they must not have queued a
  // command either.
  EXPECT_FALSE(mDocument->hasQueuedText());
}

TEST_F(QorUiCmdBdgLineTest, DoubleClickShowsOnlyTheGroupsOwnClass)
{
  runCommand("QorBldgElevationLineAdd", {"0,0", "4000,0"});
  const KyDbObjectId line = all<QorDbBdgElevLine>()[0];
  QorUiCmdBdgSectionLine sections;
  QorUiCmdBdgElevLine elevations;
  bool shown = false;
  // The elevation line is a section line by derivation, yet the section group turns it down:
  // double click goes by the exact class, unlike the properties command, which takes derived lines
  // too.
  EXPECT_FALSE(sections.handleSelectionRequest(QorDbBdgElevLine::desc(), {line}, 0, &shown));
  EXPECT_TRUE(elevations.handleSelectionRequest(QorDbBdgElevLine::desc(), {line}, 0, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{line});
  // The groups add to the vector without clearing it, so three calls in a row build one list in
  // call order.
  std::vector<const KyRxClass*> classes;
  sections.getApplicableClasses(classes);
  elevations.getApplicableClasses(classes);
  QorUiCmdBdgSection().getApplicableClasses(classes);
  EXPECT_EQ(classes,
            (std::vector<const KyRxClass*>{QorDbBdgSectionLine::desc(), QorDbBdgElevLine::desc(),
                                           QorDbBdgSection::desc()}));
}

TEST_F(QorUiCmdBdgLineTest, SampleLinesTakeTheirSizesAndPathOnlyForTheirOwnClass)
{
  QorDbBdgElevLine sample;
  // 3 is the answer for an object the group does not take, 0 for one it has prepared. Refusing
  // must leave the sample as it was, so its height is compared with that of a fresh line.
  EXPECT_EQ(QorUiCmdBdgSectionLine().approveObject(&sample), 3);
  EXPECT_EQ(sample.height(), QorDbBdgElevLine().height()) << "left alone";
  ASSERT_EQ(QorUiCmdBdgElevLine().approveObject(&sample), 0);
  EXPECT_EQ(sample.height(), 96.0);
  EXPECT_EQ(sample.length1(), 150.0);
  EXPECT_EQ(sample.length2(), 200.0);
  EXPECT_EQ(sample.angle1(), 0.0);
  EXPECT_EQ(sample.angle2(), 0.0);
  // The sample path has a jog: 150 along x, 50 up, then on to x = 200.
  EXPECT_TRUE(samePath(sample.path(), {{0, 0, 0}, {150, 0, 0}, {150, 50, 0}, {200, 50, 0}}));
  QorDbBdgSectionLine section;
  EXPECT_EQ(QorUiCmdBdgSectionLine().approveObject(&section), 0);
  EXPECT_EQ(section.length2(), 200.0);
  EXPECT_EQ(QorUiCmdBdgSectionLine().approveObject(nullptr), 3);
}

TEST_F(QorUiCmdBdgLineTest, ASampleSectionTakesTheFirstLineThatOpens)
{
  QorDbBdgSection sample;
  QorUiCmdBdgSection group;
  EXPECT_EQ(group.approveObject(&sample), 3) << "no line in the drawing";
  EXPECT_TRUE(sample.clipVolumeId().isNull());
  // The three lines end at x = 100, 200 and 300, and the first is erased below. The search must
  // pass over the erased one and stop at the second, not go on to the last.
  const KyDbObjectId erased = qorAddBdgSectionLine({{0, 0, 0}, {100, 0, 0}}, kGround, 50);
  const KyDbObjectId first = qorAddBdgSectionLine({{0, 0, 0}, {200, 0, 0}}, kGround, 50);
  qorAddBdgSectionLine({{0, 0, 0}, {300, 0, 0}}, kGround, 50);
  {
    KyDbOpenGuard<KyDbEntity> gone(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  ASSERT_EQ(group.approveObject(&sample), 0);
  EXPECT_EQ(sample.clipVolumeId(), first);
  QorDbBdgSectionLine notAResult;
  EXPECT_EQ(group.approveObject(&notAResult), 3);
}

TEST_F(QorUiCmdBdgLineTest, SectionPropertiesTakeTwoDimensionalSectionsAndTheMenuOnlyResults)
{
  // A two-dimensional section is added directly, without a line or a cut, to see which parts of
  // the group accept its class.
  const KyDbObjectId section = add(std::make_unique<QorDb2dSection>());
  const std::string said = runCommand("QorBldgSectionProps", {"all", ""});
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{section}) << said;
  QorUiCmdBdgSection group;
  group.setApplication(qorEdifexApp());
  EXPECT_EQ(group.getContextMenu(QorDbClipVolRes::desc(), {}), nullptr) << "only a base";
  // The list of objects is empty, so these two items depend on the class alone and not on what is
  // selected.
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbBdgSection::desc(), {});
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items().size(), 2u);
  EXPECT_EQ(menu->items()[0].id, 2603u);
  bool shown = false;
  // The properties command above took this same section, but double click does not, and shown must
  // stay false when the request is turned down.
  EXPECT_FALSE(group.handleSelectionRequest(QorDb2dSection::desc(), {section}, 0, &shown));
  EXPECT_FALSE(shown);
}

} // namespace
