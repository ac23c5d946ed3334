// QorWallOffsetAuditDimTest.cpp - walls dimensioned along the face on the
// side of the first point, straight and curved; interference objects added
// by kind, on a yes answer, after a cancelled question, and removed again.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "KyDbDimension.h"
#include "QorDbMassElem.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorWallTest.h"

namespace {

/// Walls of a style of one band 200 wide round the baseline: faces 100 to
/// either side of it.
class QorWallDimAuditTest : public QorWallTest {
protected:
  void SetUp() override
  {
    // The base fixture has to be set up first, because the style dictionary is opened on its
    // drawing.
    QorWallTest::SetUp();
    QorDictWallStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto band = std::make_unique<QorWallStyleComp>();
    band->setId(1);
    band->setName("Core");
    ASSERT_EQ(band->setWidth(QorInstanceBasedValue::fixed(200)), Kymo::eOk);
    // The band starts at -100 and is 200 wide, so it reaches from -100 to 100 across the baseline.
    ASSERT_EQ(band->setEdgeOffset(QorInstanceBasedValue::fixed(-100)), Kymo::eOk);
    ASSERT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(band)), Kymo::eOk);
    // The component is added before this call, since the record is moved away here. The call also
    // fills mStyle, which styled() needs.
    ASSERT_EQ(styles.setAt("Core", std::move(record), &mStyle), Kymo::eOk);
  }
  KyDbObjectId styled(KyDbObjectId id)
  {
    // The id is handed back, so a call can be wrapped round addWall() or add() where the wall is
    // made.
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(wall->setStyleId(mStyle), Kymo::eOk);
    return id;
  }
  /// A box of 1000 on each side placed by a move from the origin.
  KyDbObjectId addBox(const KyGeVector3d& by)
  {
    auto mass = std::make_unique<QorDbMassElem>();
    EXPECT_EQ(mass->setWidth(1000.0), Kymo::eOk);
    EXPECT_EQ(mass->setDepth(1000.0), Kymo::eOk);
    EXPECT_EQ(mass->setHeight(1000.0), Kymo::eOk);
    EXPECT_EQ(mass->transformBy(KyGeMatrix3d::translation(by)), Kymo::eOk);
    return add(std::move(mass));
  }
  /// The rotated dimensions of the drawing.
  std::vector<KyDbObjectId> dimensions() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Opening an entity as a rotated dimension fails for any other class, and that failure is the
    // filter: walls and boxes are passed over.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbRotatedDimension> dim(it.objectId(), KyDbOpenMode::eForRead); dim)
        ids.push_back(it.objectId());
    return ids;
  }
  std::vector<QorWallInterference> interferencesOf(KyDbObjectId wall) const
  {
    KyDbOpenGuard<QorDbWall> open(wall, KyDbOpenMode::eForRead);
    std::vector<QorWallInterference> records;
    // The records are copied, so they stay valid after the guard has closed the wall.
    for (int i = 0; i < open->interferences().count(); ++i)
      records.push_back(*open->interferences().at(i));
    return records;
  }
  static std::size_t occurrences(const std::string& text, const std::string& part)
  {
    std::size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++count;
    return count;
  }
  KyDbObjectId mStyle;
};

struct WallDimSideCase {
  const char* name;
  KyGePoint3d first;
  const char* second; // the answer to the second prompt
  double faceY;       // of every dimensioned point
  double rotation;    // of the dimension line, from X
};
// Two points give a dimension line at right angles to the line between them. From (1000, 1500) to
// (1000, 3000) that line is vertical, so the rotation is 0. From (1000, -1500) to (2000, -2500) it
// falls at 45 degrees, so the rotation is pi / 4. A second point equal to the first has no
// direction and counts as "Parallel".
const WallDimSideCase kWallDimSideCases[] = {
    {"ParallelFromBelowMeasuresTheLowerFace", {1000, -1500, 0}, "Parallel", -100, 0},
    {"ParallelFromAboveMeasuresTheUpperFace", {1000, 1500, 0}, "Parallel", 100, 0},
    {"TheSamePointTwiceIsParallel", {1000, -1500, 0}, "1000,-1500", -100, 0},
    {"TheSamePointTwiceFromAboveIsParallel", {1000, 1500, 0}, "1000,1500", 100, 0},
    {"TwoPointsAcrossTheWallGiveALineAlongIt", {1000, 1500, 0}, "1000,3000", 100, 0},
    {"TwoPointsOnASlantGiveALineAtRightAnglesToThem",
     {1000, -1500, 0},
     "2000,-2500",
     -100,
     std::numbers::pi / 4},
};

class QorWallDimAuditSide : public QorWallDimAuditTest,
                            public ::testing::WithParamInterface<WallDimSideCase> {};

TEST_P(QorWallDimAuditSide, TheFaceOnTheFirstPointsSideIsDimensionedAlongTheLine)
{
  const WallDimSideCase& c = GetParam();
  styled(addWall({0, 0, 0}, {5000, 0, 0}));
  // The empty answer ends the selection of walls; the first point and the second answer follow.
  const std::string said =
      runCommand("QorWallDim", {at(2500, 0), "", at(c.first.x, c.first.y), c.second});
  const std::vector<KyDbObjectId> dims = dimensions();
  // Without a dimension the loop below would check nothing, so an empty list ends the test with
  // the command's output.
  ASSERT_FALSE(dims.empty()) << said;
  bool overall = false;
  for (KyDbObjectId id : dims) {
    KyDbOpenGuard<KyDbRotatedDimension> dim(id, KyDbOpenMode::eForRead);
    const KyGePoint3d a = dim->xLine1Point(), b = dim->xLine2Point();
    EXPECT_NEAR(a.y, c.faceY, 1e-6) << "on the face";
    EXPECT_NEAR(b.y, c.faceY, 1e-6) << "on the face";
    // A line is the same turned by half a turn.
    const double turned = std::remainder(dim->rotation() - c.rotation, std::numbers::pi);
    // The remainder lies between -pi/2 and pi/2, so a rotation of 5 pi / 4 against pi / 4 gives 0
    // and not pi.
    EXPECT_NEAR(turned, 0.0, 1e-9) << dim->rotation();
    // The distance is taken between the two measured points, not along the dimension line, so it
    // is 5000 for the slanted case too. One dimension of the set has to span the whole face; the
    // others may be shorter.
    overall = overall || (std::fabs(std::fabs(a.x - b.x) - 5000.0) < 1e-6);
  }
  EXPECT_TRUE(overall) << "the face's two ends are dimensioned";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallDimAuditSide, ::testing::ValuesIn(kWallDimSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallDimArcCase {
  const char* name;
  KyGePoint3d start, through, end;
  KyGePoint3d first; // its side of the line from the start to the end chooses the face
  double radius;     // of the face dimensioned, about the centre at the origin
};
// All rows describe the lower half circle of radius 2000, drawn in either direction, with faces at
// 2100 and 1900. The line between the ends is y 0. A first point at y -3000 is on the arc's side
// of it and picks the outer face; one at y 500 is across it and picks the inner face. Reversing
// the wall must not swap the two.
const WallDimArcCase kWallDimArcCases[] = {
    {"TurningLeftFromOutside", {-2000, 0, 0}, {0, -2000, 0}, {2000, 0, 0}, {0, -3000, 0}, 2100},
    {"TurningLeftFromAcrossItsEnds", {-2000, 0, 0}, {0, -2000, 0}, {2000, 0, 0}, {0, 500, 0}, 1900},
    {"TurningRightFromOutside", {2000, 0, 0}, {0, -2000, 0}, {-2000, 0, 0}, {0, -3000, 0}, 2100},
    {"TurningRightFromAcrossItsEnds",
     {2000, 0, 0},
     {0, -2000, 0},
     {-2000, 0, 0},
     {0, 500, 0},
     1900},
};

class QorWallDimAuditArc : public QorWallDimAuditTest,
                           public ::testing::WithParamInterface<WallDimArcCase> {};

TEST_P(QorWallDimAuditArc, ACurvedWallIsDimensionedAtTheEndsOfItsFaceOnThatSide)
{
  const WallDimArcCase& c = GetParam();
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setArc(c.start, c.through, c.end, KyGeVector3d::kZAxis), Kymo::eOk);
  // The width and the centred justification match the style's band, 100 to either side of the
  // baseline.
  ASSERT_EQ(made->setWidth(200.0), Kymo::eOk);
  ASSERT_EQ(made->setJustification(QorDbWall::kCentre), Kymo::eOk);
  styled(add(std::move(made)));
  const std::string said =
      runCommand("QorWallDim", {"all", "", at(c.first.x, c.first.y), "Parallel"});
  const std::vector<KyDbObjectId> dims = dimensions();
  ASSERT_FALSE(dims.empty()) << said;
  bool overall = false;
  for (KyDbObjectId id : dims) {
    KyDbOpenGuard<KyDbRotatedDimension> dim(id, KyDbOpenMode::eForRead);
    const KyGePoint3d a = dim->xLine1Point(), b = dim->xLine2Point();
    // The circle's centre is the origin, so the distance from there is the radius of the face the
    // point lies on.
    EXPECT_NEAR(a.distanceTo(KyGePoint3d::kOrigin), c.radius, 1e-6) << a.x << "," << a.y;
    EXPECT_NEAR(b.distanceTo(KyGePoint3d::kOrigin), c.radius, 1e-6) << b.x << "," << b.y;
    // The ends of a face lie on the X axis at plus and minus its radius, so their x values differ
    // by 4200 on the outer face and 3800 on the inner one.
    overall = overall || (std::fabs(std::fabs(a.x - b.x) - 2 * c.radius) < 1e-6);
  }
  EXPECT_TRUE(overall) << "the face's ends, a diameter apart";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallDimAuditArc, ::testing::ValuesIn(kWallDimArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct InterferenceKindCase {
  const char* name;
  const char* keyword;
  int kind;
};
const InterferenceKindCase kInterferenceKindCases[] = {
    {"AdditiveAddsToTheBody", "Additive", QorWallInterference::kAdditive},
    {"SubtractiveCutsTheBody", "Subtractive", QorWallInterference::kSubtractive},
    {"IgnoreLeavesTheBody", "Ignore", QorWallInterference::kIgnore},
};

class QorWallInterferenceAuditKind : public QorWallDimAuditTest,
                                     public ::testing::WithParamInterface<InterferenceKindCase> {};

// The kind stored in the wall's record is what gets compared; the shape of the body isn't looked
// at.
TEST_P(QorWallInterferenceAuditKind, ATouchingObjectIsAddedWithTheKindChosenAndNoQuestion)
{
  const InterferenceKindCase& c = GetParam();
  const KyDbObjectId wall = styled(addWall({0, 0, 0}, {5000, 0, 0}));
  const KyDbObjectId box = addBox({2000, -500, 0}); // across the wall
  // The two empty answers end the selection of walls and then that of objects. "all" is given for
  // the objects, yet only the box is recorded and the wall doesn't become an interference of
  // itself.
  const std::string said =
      runCommand("QorWallInterferenceAdd", {at(500, 0), "", "all", "", c.keyword});
  const std::vector<QorWallInterference> records = interferencesOf(wall);
  ASSERT_EQ(records.size(), 1u) << said;
  EXPECT_EQ(records[0].objectId, box);
  EXPECT_EQ(records[0].kind, c.kind);
  EXPECT_EQ(said.find("do not touch the wall"), std::string::npos) << "not asked: " << said;
  EXPECT_NE(said.find("1 interference(s) added"), std::string::npos) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallInterferenceAuditKind,
                         ::testing::ValuesIn(kInterferenceKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct InterferenceSkipCase {
  const char* name;
  int away;          // boxes that don't touch the wall
  const char* shown; // the report of those skipped, or nothing
};
const InterferenceSkipCase kInterferenceSkipCases[] = {
    {"OneAwayIsReported", 1, "1 object(s) that do not touch"},
    {"ThreeAwayAreReported", 3, "3 object(s) that do not touch"},
    {"NoneAwayReportsNothing", 0, nullptr},
};

class QorWallInterferenceAuditSkip : public QorWallDimAuditTest,
                                     public ::testing::WithParamInterface<InterferenceSkipCase> {};

TEST_P(QorWallInterferenceAuditSkip, ANoAnswerAddsTheTouchingObjectAndReportsTheSkipped)
{
  const InterferenceSkipCase& c = GetParam();
  const KyDbObjectId wall = styled(addWall({0, 0, 0}, {5000, 0, 0}));
  addBox({2000, -500, 0});
  // The boxes stand at y 3000, 6000 and 9000, well clear of the wall's faces at -100 and 100.
  for (int i = 0; i < c.away; ++i)
    addBox({0, 3000.0 * (i + 1), 0});
  // "No" is supplied in every case, also where no box is away and there is nothing to ask about.
  const std::string said =
      runCommand("QorWallInterferenceAdd", {at(500, 0), "", "all", "", "Additive", "No"});
  EXPECT_EQ(interferencesOf(wall).size(), 1u) << said;
  // A null text stands for the case without skipped objects, where the report must be absent
  // altogether.
  if (c.shown)
    EXPECT_NE(said.find(c.shown), std::string::npos) << said;
  else
    EXPECT_EQ(said.find("that do not touch the walls"), std::string::npos) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallInterferenceAuditSkip,
                         ::testing::ValuesIn(kInterferenceSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallDimAuditTest, AYesAnswerAddsEveryObjectThatDoesntTouchAskingOnce)
{
  const KyDbObjectId wall = styled(addWall({0, 0, 0}, {5000, 0, 0}));
  addBox({0, 3000, 0});
  addBox({0, 6000, 0});
  const std::string said =
      runCommand("QorWallInterferenceAdd", {at(500, 0), "", "all", "", "Subtractive", "Yes"});
  EXPECT_EQ(interferencesOf(wall).size(), 2u) << said;
  // The report of skipped objects speaks of "the walls" and would match this text as well, so a
  // count of one means a single question and no such report.
  EXPECT_EQ(occurrences(said, "do not touch the wall"), 1u) << said;
  EXPECT_NE(said.find("2 interference(s) added"), std::string::npos) << said;
  EXPECT_EQ(said.find("object(s) that do not touch"), std::string::npos)
      << "none skipped: " << said;
}

TEST_F(QorWallDimAuditTest, ACancelledQuestionKeepsWhatWasAddedAndEndsForEveryWall)
{
  const KyDbObjectId wall = styled(addWall({0, 0, 0}, {5000, 0, 0}));
  const KyDbObjectId later = styled(addWall({0, 10000, 0}, {5000, 10000, 0}));
  const KyDbObjectId touching = addBox({2000, -500, 0});
  // This box touches neither wall, so the first wall already raises the question and the second is
  // never reached.
  addBox({0, 3000, 0});
  // No answer to the question about the box away from the first wall.
  const std::string said =
      runCommand("QorWallInterferenceAdd", {at(500, 0), at(500, 10000), "", "all", "", "Additive"});
  // The touching box was recorded before the question came up, and cancelling doesn't take it
  // back. The closing count of added interferences isn't printed either.
  const std::vector<QorWallInterference> records = interferencesOf(wall);
  ASSERT_EQ(records.size(), 1u) << said;
  EXPECT_EQ(records[0].objectId, touching);
  EXPECT_TRUE(interferencesOf(later).empty()) << "the command ended: " << said;
  EXPECT_EQ(said.find("interference(s) added"), std::string::npos) << said;
}

TEST_F(QorWallDimAuditTest, AWallOnALockedLayerTakesNoInterferenceAndTheOthersDo)
{
  addLockedLayer();
  // The style is set while the wall is still on its original layer; only then does it move to the
  // locked one.
  const KyDbObjectId locked = styled(addWall({0, 0, 0}, {5000, 0, 0}));
  ASSERT_EQ(KyDbOpenGuard<QorDbWall>(locked, KyDbOpenMode::eForWrite)->setLayer("Locked"),
            Kymo::eOk);
  const KyDbObjectId open = styled(addWall({0, 10000, 0}, {5000, 10000, 0}));
  // One box lies across each wall. For the open wall the box at the locked one doesn't touch, and
  // the "Yes" adds it too, which makes two records there.
  addBox({2000, -500, 0});
  addBox({2000, 9500, 0});
  const std::string said = runCommand(
      "QorWallInterferenceAdd", {at(500, 0), at(500, 10000), "", "all", "", "Additive", "Yes"});
  EXPECT_TRUE(interferencesOf(locked).empty()) << said;
  EXPECT_EQ(interferencesOf(open).size(), 2u) << said;
}

TEST_F(QorWallDimAuditTest, AnObjectAddedThenRemovedLeavesTheWallWithoutAndPromptsAgain)
{
  const KyDbObjectId wall = styled(addWall({0, 0, 0}, {5000, 0, 0}));
  addBox({2000, -500, 0});
  // One run of the command takes both actions in turn: the answers up to "Additive" belong to
  // "Add", those up to the last "all" and its empty answer to "Remove", and the final empty answer
  // leaves the command.
  const std::string said =
      runCommand("QorWallInterference", {"Add", at(500, 0), "", "all", "", "Additive", "Remove",
                                         at(500, 0), "", "all", "", ""});
  EXPECT_TRUE(interferencesOf(wall).empty()) << said;
  EXPECT_NE(said.find("1 interference(s) added"), std::string::npos) << said;
  EXPECT_NE(said.find("1 interference(s) removed from wall"), std::string::npos) << said;
  // The prompt comes before "Add", before "Remove" and once more before the empty answer that ends
  // the command, which makes three.
  EXPECT_EQ(occurrences(said, "Interference [Add/Remove]"), 3u) << "asked after each: " << said;
}

} // namespace
