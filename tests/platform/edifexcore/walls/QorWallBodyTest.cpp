// QorWallBodyTest.cpp - walls as solids: the volume of a joined grid, roof
// and floor lines, component heights, objects added to and cut from a wall,
// the plan profile at a cut height, and what moves, undo and files keep.
#include <algorithm>
#include <array>
#include <cmath>

#include <map>
#include <numbers>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyFaceMesh.h"
#include "KyDbTransactionManager.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbMassElem.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDict.h"
#include "QorDispCompArray.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorSpaces.h"
#include "QorStreamCollectBodies.h"
#include "QorWallBody.h"
#include "QorWallPlanCache.h"

namespace {

// addWall gives its walls this base height and the expected volumes are worked out from it. Some
// case tables write 2700 out, so a change here has to be carried there as well.
constexpr double kHeight = 2700.0;

// Helpers to put walls and cutting objects into the drawing's model space, tie them together by
// interference records, and measure the result as a volume or a plan section. They pass object ids
// and open an object just for the length of a step, so that a write is closed before the next
// helper opens the same object.
class QorWallBodyTest : public QorEdifexTestDrawing {
protected:
  /// A closed mesh box of six faces, 400 along and 1000 across the wall
  /// line, from 2800 to 3200 and from height 1000 to 2000.
  void addBoxMesh(KyDbObjectId& meshId)
  {
    ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbPolyFaceMesh>(), meshId, &mDb), Kymo::eOk);
    {
      KyDbOpenGuard<KyDbPolyFaceMesh> mesh(meshId, KyDbOpenMode::eForWrite);
      KyDbObjectId ignored;
      // The height is the outer loop, so vertices 1 to 4 are the lower corners and 5 to 8 the
      // upper ones, in the same order around.
      for (double z : {1000.0, 2000.0})
        for (const auto& [x, y] :
             {std::pair{2800.0, -500.0}, {3200.0, -500.0}, {3200.0, 500.0}, {2800.0, 500.0}})
          ASSERT_EQ(mesh->appendVertex(
                        ignored, std::make_unique<KyDbPolyFaceMeshVertex>(KyGePoint3d(x, y, z))),
                    Kymo::eOk);
      // Vertex numbers count from 1. Each face runs counterclockwise seen from outside, so the
      // normals point out: 1, 4, 3, 2 faces down and 5, 6, 7, 8 faces up. A change to the vertex
      // order above needs this table changed with it.
      const int faces[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                               {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
      for (const auto& f : faces)
        ASSERT_EQ(mesh->appendFaceRecord(ignored,
                                         std::make_unique<KyDbFaceRecord>(f[0], f[1], f[2], f[3])),
                  Kymo::eOk);
    }
  }
  /// A centred wall 200 wide and 2700 high.
  KyDbObjectId addWall(const KyGePoint3d& from, const KyGePoint3d& to, KyDbObjectId style = {})
  {
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setLine(from, to, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(kHeight), Kymo::eOk);
    // With a null id no style is set, and the wall stays as its constructor left it.
    if (!style.isNull()) {
      EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    }
    KyDbObjectId id;
    // Ownership goes to the drawing here, so the wall is reached through its id from now on.
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    return id;
  }
  /// A box of the sizes whose lower corner lies at the point.
  KyDbObjectId addBox(const KyGePoint3d& corner, double x, double y, double z)
  {
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    EXPECT_EQ(box->setWidth(x), Kymo::eOk);
    EXPECT_EQ(box->setDepth(y), Kymo::eOk);
    EXPECT_EQ(box->setHeight(z), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(box), id, &mDb), Kymo::eOk);
    // The box has to be in the drawing before it can be moved, since moveTo measures and opens it
    // by id.
    moveTo(id, corner);
    return id;
  }
  /// Moves the object so that its body's lower corner lies at the point.
  void moveTo(KyDbObjectId id, const KyGePoint3d& corner)
  {
    // The lower corner is measured from the body, so the helper needs no knowledge of where the
    // object has its insertion point and serves meshes as well as boxes. The measuring is done
    // before the object is opened for write.
    const Formix::Interval3d box = qorInterferenceBody(id).interval();
    ASSERT_FALSE(box.isNull());
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(entity);
    KyGeMatrix3d shift;
    // The shift is the wanted corner less the present one: a box whose lower corner is at height
    // 1000, sent to 2200, moves up by 1200.
    shift.setToTranslation(
        KyGeVector3d(corner.x - box.lower.x, corner.y - box.lower.y, corner.z - box.lower.z));
    ASSERT_EQ(entity->transformBy(shift), Kymo::eOk);
  }
  void addInterference(KyDbObjectId wallId, KyDbObjectId object, int kind)
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    // The pair is the object's id and the kind of its effect: added, subtracted or ignored.
    ASSERT_EQ(wall->addInterference({object, kind}), Kymo::eOk);
  }
  double volumeOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    // A wall that can't be opened gives -1, which no expected volume here matches, so the caller's
    // comparison fails instead of the test crashing.
    return wall ? qorWallBodies(*wall)->volume() : -1.0;
  }
  std::unique_ptr<QorGeProfile> sectionOf(KyDbObjectId id, double height)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    auto profile = std::make_unique<QorGeProfile>();
    // The height is measured from the wall's own baseline, not from the drawing's zero level.
    EXPECT_EQ(wall->getPlanProfile(height, *profile), Kymo::eOk);
    return profile;
  }
  void setRoofLine(KyDbObjectId id, const std::vector<QorWallCutLine::Point>& points,
                   int kind = QorWallCutLine::kRoof)
  {
    // The line is finished before the wall is opened, and is then handed over with its ownership.
    // Its points count along from the wall's start and up from its bottom; two points at the same
    // distance make a vertical step.
    auto line = std::make_unique<QorWallCutLine>(kind);
    for (const QorWallCutLine::Point& p : points)
      ASSERT_EQ(line->addVertex({p.along, QorWallCutLineVertex::kFromStart, p.height,
                                 QorWallCutLineVertex::kFromBottom}),
                Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    // The kind chosen for the line also decides which of the wall's two lines it replaces.
    ASSERT_EQ(kind == QorWallCutLine::kRoof ? wall->setRoofLine(std::move(line))
                                            : wall->setFloorLine(std::move(line)),
              Kymo::eOk);
  }
  /// Two bands 100 wide side by side across the centre: the left full
  /// height, the right up to 1500 below the base height.
  KyDbObjectId twoHeightStyle()
  {
    QorDictWallStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // The cast pointer only borrows the record, which stays owned by the unique pointer until
    // setAt takes it. The bands are therefore added before that call.
    auto* style = QorDbWallStyle::cast(record.get());
    for (int i : {0, 1}) {
      auto band = std::make_unique<QorWallStyleComp>();
      // Band ids count from 1. They decide the selection marker that the display tests look for:
      // 1000 for the first band, 2000 for the second.
      band->setId(std::uint16_t(i + 1));
      // The first band lies from 0 to 100 across the baseline and the second from -100 to 0, so
      // they meet on the centre line and together fill the 200 of a centred wall.
      EXPECT_EQ(band->setEdgeOffset(QorInstanceBasedValue::fixed(i == 0 ? 0.0 : -100.0)),
                Kymo::eOk);
      EXPECT_EQ(band->setWidth(QorInstanceBasedValue::fixed(100.0)), Kymo::eOk);
      if (i == 1) {
        // The top is tied to the base height less 1500. For a wall of addWall that is 2700 - 1500
        // = 1200, the step that later tests cut just below and just above.
        EXPECT_EQ(band->topElevation().setReference(QorWallModifierElevation::kBaseHeight),
                  Kymo::eOk);
        EXPECT_EQ(band->topElevation().setOffset(-1500.0), Kymo::eOk);
      }
      EXPECT_EQ(style->addComponent(std::move(band)), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("TwoHeights", std::move(record), &id), Kymo::eOk);
    return id;
  }
};

// Twelve walls meet in corners, T joints and a cross. The sum comes out right only if each shared
// piece of a joint belongs to one wall and is not counted twice.
TEST_F(QorWallBodyTest, TheGridOfTwoByTwoBaysHoldsItsJoinedVolume)
{
  std::vector<KyDbObjectId> walls;
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j < 2; ++j) {
      walls.push_back(addWall({j * 3000.0, i * 3000.0, 0}, {(j + 1) * 3000.0, i * 3000.0, 0}));
      walls.push_back(addWall({i * 3000.0, j * 3000.0, 0}, {i * 3000.0, (j + 1) * 3000.0, 0}));
    }
  // The volumes are read after the last wall is in, since a wall's ends depend on the walls that
  // it meets.
  double volume = 0.0;
  for (KyDbObjectId id : walls)
    volume += volumeOf(id);
  // The outer square 6200 wide less the four rooms of 2800, 2700 high.
  const double expected = (6200.0 * 6200.0 - 4 * 2800.0 * 2800.0) * kHeight;
  // Compared as a ratio, because the volume is near 2e10 and an absolute tolerance would be hard
  // to judge.
  EXPECT_NEAR(volume / expected, 1.0, 1e-9);
  // Ties the formula to its number: 38,440,000 - 31,360,000 = 7,080,000 in plan, times 2700.
  EXPECT_NEAR(expected, 19.116e9, 1.0);
}

// An empty roof or floor list leaves the wall's default line in place, so a case states just the
// line that it changes.
struct QorWallLineCase {
  const char* name;
  std::vector<QorWallCutLine::Point> roof;
  std::vector<QorWallCutLine::Point> floor;
  /// The area of the wall's elevation between its lines, 6000 long.
  double elevationArea;
};

class QorWallLineTest : public QorWallBodyTest,
                        public ::testing::WithParamInterface<QorWallLineCase> {};

TEST_P(QorWallLineTest, TheBodyFollowsTheRoofAndFloorLines)
{
  const QorWallLineCase& c = GetParam();
  const KyDbObjectId id = addWall({0, 0, 0}, {6000, 0, 0});
  if (!c.roof.empty()) {
    auto line = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    for (const auto& p : c.roof)
      ASSERT_EQ(line->addVertex({p.along, 0, p.height, QorWallCutLineVertex::kFromBottom}),
                Kymo::eOk);
    // The guard lives to the end of this block, so the wall is closed again before the floor line
    // or the volume opens it.
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setRoofLine(std::move(line)), Kymo::eOk);
  }
  if (!c.floor.empty()) {
    auto line = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    for (const auto& p : c.floor)
      ASSERT_EQ(line->addVertex({p.along, 0, p.height, QorWallCutLineVertex::kFromBottom}),
                Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setFloorLine(std::move(line)), Kymo::eOk);
  }
  // The free ends close square, so the body is the elevation times the width.
  EXPECT_NEAR(volumeOf(id), c.elevationArea * 200.0, 1e-6 * c.elevationArea * 200.0);
}

// Areas worked from the points: the stepped roof gives 3000 x 2700 + 3000 x 3500 = 3000 x 6200.
// The sloped roof stays at 2000 before its first point and at 3000 after its last, with a mean of
// 2500 between. The sloped floor takes a mean of 300 off 2700, leaving 2400.
INSTANTIATE_TEST_SUITE_P(
    Lines, QorWallLineTest,
    ::testing::Values(
        QorWallLineCase{"DefaultLines", {}, {}, 6000.0 * kHeight},
        QorWallLineCase{"SteppedRoof",
                        {{0, 2700}, {3000, 2700}, {3000, 3500}, {6000, 3500}},
                        {},
                        3000.0 * 6200},
        QorWallLineCase{"SlopedRoofHeldLevelPastItsPoints",
                        {{1000, 2000}, {5000, 3000}},
                        {},
                        1000.0 * 2000 + 4000.0 * 2500 + 1000.0 * 3000},
        QorWallLineCase{"RaisedFloor", {}, {{0, 500}, {6000, 500}}, 6000.0 * 2200},
        QorWallLineCase{"RoofBelowTheBaseHeight", {{0, 1000}, {6000, 1000}}, {}, 6000.0 * 1000},
        // The bands start from the floor line's lowest point, so
        // the slope cuts them everywhere but at the start.
        QorWallLineCase{"SlopedFloorFromItsLowestPoint", {}, {{0, 0}, {6000, 600}}, 6000.0 * 2400}),
    [](const auto& info) { return std::string(info.param.name); });

// The three points lie on a half circle of radius 3000 about the origin. The solid is compared
// with the plan profile, which keeps true arcs, times the height.
TEST_F(QorWallBodyTest, AnArcWallIsItsBandStandingAtItsHeight)
{
  auto wall = std::make_unique<QorDbWall>();
  ASSERT_EQ(wall->setArc({-3000, 0, 0}, {0, 3000, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(wall->setWidth(200.0), Kymo::eOk);
  ASSERT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbWall> open(id, KyDbOpenMode::eForRead);
  const std::unique_ptr<QorGeProfile> plan = qorWallPlanProfile(*open);
  ASSERT_NE(plan, nullptr);
  // The modeller facets the arcs inside their circles: a little less, never more.
  const double exact = plan->area() * open->baseHeight();
  const double volume = qorWallBodies(*open)->volume();
  // Both bounds matter: the upper one fails if facets reach outside the band, the lower one if the
  // faceting gets coarser than a thousandth of the volume.
  EXPECT_LT(volume, exact);
  EXPECT_GT(volume, exact * (1.0 - 1e-3));
}

// The roof's distances are measured along the arc, so the last point of a case lies at the arc's
// length and not at its chord of 6000.
struct QorWallArcLineCase {
  const char* name;
  std::vector<QorWallCutLine::Point> roof;
  /// The wall's mean height over its length.
  double meanHeight;
};

class QorWallArcLineTest : public QorWallBodyTest,
                           public ::testing::WithParamInterface<QorWallArcLineCase> {};

TEST_P(QorWallArcLineTest, AnArcWallFollowsItsRoofLine)
{
  auto wall = std::make_unique<QorDbWall>();
  ASSERT_EQ(wall->setArc({-3000, 0, 0}, {0, 3000, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(wall->setWidth(200.0), Kymo::eOk);
  ASSERT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
  // The roof line is set by id, with a guard of its own that closes again before the wall is
  // opened for read below.
  setRoofLine(id, GetParam().roof);
  KyDbOpenGuard<QorDbWall> open(id, KyDbOpenMode::eForRead);
  // The mean height can stand in for the roof line because the band has the same width all along:
  // the stepped case has 2500 and 3500 over equal halves, so 3000.
  const double exact = qorWallPlanProfile(*open)->area() * GetParam().meanHeight;
  // Faceted like the arc itself: within a thousandth.
  EXPECT_NEAR(qorWallBodies(*open)->volume() / exact, 1.0, 1e-3);
}

// The half circle of radius 3000 is 9424.78 long.
INSTANTIATE_TEST_SUITE_P(
    ArcLines, QorWallArcLineTest,
    ::testing::Values(
        QorWallArcLineCase{"SteppedHalfway",
                           {{0, 2500}, {4712.39, 2500}, {4712.39, 3500}, {9424.78, 3500}},
                           3000.0},
        QorWallArcLineCase{"SlopedAlongItsLength", {{0, 2000}, {9424.78, 3000}}, 2500.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected height is in the wall's own coordinates, counted from its baseline.
struct QorWallLevelCase {
  const char* name;
  int reference;
  double offset;
  double height;
};

// Needs no drawing: the levels are plain numbers and the elevation stands alone.
class QorWallLevelTest : public ::testing::TestWithParam<QorWallLevelCase> {};

TEST_P(QorWallLevelTest, AnElevationIsItsOffsetAboveTheLevelItNames)
{
  QorWallLevels levels;
  // The three levels differ from each other and from zero, so that measuring from the wrong one
  // can't give the right height by chance. In the case WallBottom, -200 + 300 = 100; from the
  // baseline it would have been 300.
  levels.baseHeight = 2500.0;
  levels.top = 3500.0;
  levels.bottom = -200.0;
  QorWallModifierElevation elevation;
  ASSERT_EQ(elevation.setReference(GetParam().reference), Kymo::eOk);
  ASSERT_EQ(elevation.setOffset(GetParam().offset), Kymo::eOk);
  EXPECT_DOUBLE_EQ(levels.at(elevation), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, QorWallLevelTest,
    ::testing::Values(
        QorWallLevelCase{"Baseline", QorWallModifierElevation::kBaseline, 100.0, 100.0},
        QorWallLevelCase{"BaseHeight", QorWallModifierElevation::kBaseHeight, -100.0, 2400.0},
        QorWallLevelCase{"WallTop", QorWallModifierElevation::kWallTop, -100.0, 3400.0},
        QorWallLevelCase{"WallBottom", QorWallModifierElevation::kWallBottom, 300.0, 100.0}),
    [](const auto& info) { return std::string(info.param.name); });

/// Which plan profile a cut gives: its rings and their area.
struct QorWallProfileCase {
  // Doubles as the name of the generated test, so it has to be unique within the table and made of
  // letters, digits and underscores.
  const char* name;
  bool twoHeights;
  /// The kind of the record of a box 400 along, through the wall from 1000
  /// to 2000 high, 2800 from the start; kNoBox for none.
  int boxKind;
  // Compared with the heights in play: the low band ends at 1200, a box runs from 1000 to 2000,
  // the wall ends at 2700.
  double cutHeight;
  // Zero means that the cut misses the wall; the area isn't looked at then.
  int rings;
  double area;
};

// boxKind carries either a real interference kind or one of these two markers, so neither may take
// the value of a real kind.
constexpr int kNoBox = -1;
/// Two boxes cut, the second 1000 along from the first.
constexpr int kTwoSubtractiveBoxes = -2;

class QorWallProfileTest : public QorWallBodyTest,
                           public ::testing::WithParamInterface<QorWallProfileCase> {};

TEST_P(QorWallProfileTest, TheCutAtAHeightGivesTheseRings)
{
  const QorWallProfileCase& c = GetParam();
  const KyDbObjectId id =
      addWall({0, 0, 0}, {6000, 0, 0}, c.twoHeights ? twoHeightStyle() : KyDbObjectId());
  // The marker for two boxes is turned into the real kind here, before it could reach a record.
  // kNoBox is passed through, as no record is made for it.
  const int kind =
      c.boxKind == kTwoSubtractiveBoxes ? QorWallInterference::kSubtractive : c.boxKind;
  if (c.boxKind != kNoBox)
    addInterference(id, addBox({2800, -500, 1000}, 400, 1000, 1000), kind);
  if (c.boxKind == kTwoSubtractiveBoxes)
    addInterference(id, addBox({3800, -500, 1000}, 400, 1000, 1000), kind);
  const std::unique_ptr<QorGeProfile> profile = sectionOf(id, c.cutHeight);
  // An empty result may be a null profile or one without rings. The return keeps the checks below
  // from reading rings that don't exist.
  if (c.rings == 0) {
    EXPECT_TRUE(!profile || profile->numRings() == 0);
    return;
  }
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->numRings(), c.rings);
  // The sign of an area depends on which way the rings run, so only its size is compared.
  EXPECT_NEAR(std::fabs(profile->area()), c.area, 1e-6 * c.area);
  // Every ring of a straight cut wall has points on both faces.
  for (int r = 0; r < profile->numRings(); ++r) {
    KyGePoint2d low, high;
    // Extents are taken of a whole profile, so each ring goes into a profile by itself. It's a
    // copy, because the profile goes on owning the ring that ringAt gives.
    QorGeProfile one;
    auto ring = std::make_unique<QorGeRing>();
    ring->copyFrom(profile->ringAt(r));
    ASSERT_EQ(one.addRing(std::move(ring)), Kymo::eOk);
    one.getExtents(low, high);
    // The highest point across the wall is its face at 100. An added box reaches out to 500, and
    // as it joins the wall's ring, that ring has the box's extent.
    EXPECT_NEAR(std::max(low.y, high.y), kind == QorWallInterference::kAdditive ? 500 : 100, 1e-6);
  }
}

// A box 400 long leaves 6000 - 400 = 5600 of the wall's length in two rings, two boxes leave 5200
// in three. The added box is 1000 across, of which 200 lie inside the wall, so it brings 400 x 800
// more. Above 1200 just the band 100 wide is left.
INSTANTIATE_TEST_SUITE_P(
    Profiles, QorWallProfileTest,
    ::testing::Values(
        QorWallProfileCase{"TwoHeightsBelowTheStep", true, kNoBox, 1000.0, 1, 6000.0 * 200},
        QorWallProfileCase{"TwoHeightsAboveTheStep", true, kNoBox, 1500.0, 1, 6000.0 * 100},
        QorWallProfileCase{"EmptyAboveTheTop", false, kNoBox, 3000.0, 0, 0.0},
        QorWallProfileCase{"SubtractiveBoxMakesTwoRings", false, QorWallInterference::kSubtractive,
                           1500.0, 2, 5600.0 * 200},
        QorWallProfileCase{"TwoSubtractiveBoxesMakeThreeRings", false, kTwoSubtractiveBoxes, 1500.0,
                           3, 5200.0 * 200},
        QorWallProfileCase{"SubtractiveBoxLeavesTheWallAboveIt", false,
                           QorWallInterference::kSubtractive, 2500.0, 1, 6000.0 * 200},
        QorWallProfileCase{"AdditiveBoxGrowsTheRing", false, QorWallInterference::kAdditive, 1500.0,
                           1, 6000.0 * 200 + 400.0 * 800},
        QorWallProfileCase{"IgnoredBoxChangesNothing", false, QorWallInterference::kIgnore, 1500.0,
                           1, 6000.0 * 200}),
    [](const auto& info) { return std::string(info.param.name); });

// The wall isn't touched after its record is made; it has to notice by itself that the box has
// moved, and again that undo has put it back.
TEST_F(QorWallBodyTest, MovingACutObjectRebuildsTheWallAndUndoRestoresIt)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId box = addBox({2800, -500, 1000}, 400, 1000, 1000);
  addInterference(wall, box, QorWallInterference::kSubtractive);
  const double whole = 6000.0 * 200 * kHeight;
  const double cut = whole - 400.0 * 200 * 1000;
  EXPECT_NEAR(volumeOf(wall), cut, 1e-6 * whole);
  KyDbUndoController* undo = mDb.undoController();
  // The move is grouped so that the one undo call below takes it back as a whole.
  undo->beginGroup();
  // Half of the box leaves the wall's top.
  moveTo(box, {2800, -500, 2200});
  undo->endGroup();
  // The box now runs from 2200 to 3200 and the wall ends at 2700, so 500 of its height still cuts.
  EXPECT_NEAR(volumeOf(wall), whole - 400.0 * 200 * 500, 1e-6 * whole);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  // The same value as before the move; a solid kept from the moved state would give 400 x 200 x
  // 500 too much.
  EXPECT_NEAR(volumeOf(wall), cut, 1e-6 * whole);
}

/// How the two switches of the plan profile show a wall's faces: the
/// visible segments of each ring, and whether they all lie on a face.
struct QorWallFaceProfileCase {
  const char* name;
  // kFarTurned stands far from the origin at an angle, where the way into drawing coordinates and
  // back leaves rounding behind. kTwoHeights and kCutOut are cut at 1500, above the low band's top
  // and through the box.
  enum Shape { kStraight, kFarTurned, kArc, kTwoHeights, kCutOut } shape;
  // The first switch: segments that don't lie along a face stay in their ring but are marked
  // invisible, so the ring remains closed.
  bool hideOffFaces;
  // The second switch: the points of the segments along a face are put onto the face itself, which
  // takes away the rounding of the cut.
  bool onFaces;
  // Hidden segments don't change this count, since hiding takes no ring apart.
  int rings;
  /// Visible segments in each ring.
  int visible;
  /// Where every visible segment's ends and middle lie: on a face within
  /// the global tolerance, as dimensions look for them, or exactly.
  enum Faces { kOffAFace, kOnFaces, kExactlyOnFaces } faces;
};

using Shape = QorWallFaceProfileCase;

class QorWallFaceProfileTest : public QorWallBodyTest,
                               public ::testing::WithParamInterface<QorWallFaceProfileCase> {
protected:
  KyDbObjectId addShape(QorWallFaceProfileCase::Shape shape)
  {
    // The end is 6000 from the start at 0.65 radians. Neither the start nor the direction falls on
    // round numbers, which brings out the rounding that the second switch has to remove.
    if (shape == QorWallFaceProfileCase::kFarTurned)
      return addWall({251234.567, 183456.789, 0}, {251234.567 + 6000.0 * std::cos(0.65),
                                                   183456.789 + 6000.0 * std::sin(0.65), 0});
    if (shape == QorWallFaceProfileCase::kTwoHeights)
      return addWall({0, 0, 0}, {6000, 0, 0}, twoHeightStyle());
    if (shape != QorWallFaceProfileCase::kArc) {
      const KyDbObjectId id = addWall({0, 0, 0}, {6000, 0, 0});
      if (shape == QorWallFaceProfileCase::kCutOut)
        addInterference(id, addBox({2800, -500, 1000}, 400, 1000, 1000),
                        QorWallInterference::kSubtractive);
      return id;
    }
    // The same half circle as in the arc tests: radius 3000, centred on the origin, with faces at
    // 2900 and 3100.
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setArc({-3000, 0, 0}, {0, 3000, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis),
              Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    return id;
  }
};

TEST_P(QorWallFaceProfileTest, TheSwitchesShowTheFacesSo)
{
  const QorWallFaceProfileCase& c = GetParam();
  const KyDbObjectId id = addShape(c.shape);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  QorGeProfile profile;
  // Cut at 1500 for all shapes, which is what the ring counts in the table rest on.
  ASSERT_EQ(wall->getPlanProfile(1500.0, c.hideOffFaces, c.onFaces, profile), Kymo::eOk);
  // In the wall's own coordinates the faces are the lines of their offsets,
  // along the arc the circles about its centre.
  KyGeMatrix3d inverse;
  // The profile is in the wall's coordinates while the baseline gives its centre in the drawing's,
  // so the centre is brought over before distances are taken from it.
  wall->getInverseEcs(inverse);
  KyGePoint3d centre = wall->baselineGeometry().centre();
  centre.transformBy(inverse);
  const bool arc = c.shape == QorWallFaceProfileCase::kArc;
  const auto onFace = [&](const KyGePoint2d& p) {
    // The signed distance from the baseline: on an arc the distance from the centre less the
    // radius, so 3100 gives 100 and 2900 gives -100. On a straight wall it is the y coordinate.
    const double across = arc ? (p - KyGePoint2d(centre.x, centre.y)).length() - 3000.0 : p.y;
    // Offset 0 counts as a face for the two-height style alone, where the upper band's inner side
    // lies on the centre line. For the other shapes a point there is inside the wall, and
    // accepting it would let the middle of an end edge pass as lying on a face.
    return std::ranges::any_of(std::array{-100.0, 0.0, 100.0}, [&](double offset) {
      return std::abs(std::abs(across) - std::abs(offset)) <= KyGeContext::gTol.equalPoint() &&
             (offset != 0.0 || c.shape == QorWallFaceProfileCase::kTwoHeights);
    });
  };
  ASSERT_EQ(profile.numRings(), c.rings);
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing& ring = *profile.ringAt(r);
    int visible = 0;
    // Both flags begin true and are cleared by the first visible point that fails; hidden segments
    // have no say.
    bool allOnFaces = true, allExactly = true;
    for (int s = 0; s < ring.numSegments(); ++s) {
      const QorGeSegment2d& segment = *ring.segmentAt(s);
      if (!segment.isVisible())
        continue;
      ++visible;
      // The middle is needed as well as the ends. An end edge runs from -100 to 100, so both its
      // ends lie on faces and only its middle, at 0, gives it away. On an arc it also tells a
      // chord from a true arc.
      for (const KyGePoint2d& p : {segment.startPoint(), segment.midPoint(), segment.endPoint()}) {
        allOnFaces = allOnFaces && onFace(p);
        // Compared without a tolerance on purpose: being exactly on the face is what the second
        // switch promises for straight walls.
        allExactly = allExactly && std::abs(p.y) == 100.0;
      }
    }
    EXPECT_EQ(visible, c.visible) << "ring " << r;
    EXPECT_EQ(allOnFaces, c.faces != Shape::kOffAFace) << "ring " << r;
    // Exactness is demanded only where the case claims it. A case of kOnFaces may turn out exact
    // without failing.
    EXPECT_TRUE(allExactly || c.faces != Shape::kExactlyOnFaces) << "ring " << r;
  }
}

// A plain section is a ring of two faces and two ends, so 4 segments show without the first switch
// and 2 with it. The cut-out has two such rings, with the sides of the cut as two of the ends.
INSTANTIATE_TEST_SUITE_P(
    Switches, QorWallFaceProfileTest,
    ::testing::Values(
        Shape{"StraightEverySegmentShows", Shape::kStraight, false, false, 1, 4, Shape::kOffAFace},
        Shape{"StraightOnlyItsFacesShow", Shape::kStraight, true, true, 1, 2,
              Shape::kExactlyOnFaces},
        Shape{"FarTurnedWallAsCut", Shape::kFarTurned, true, false, 1, 2, Shape::kOnFaces},
        Shape{"FarTurnedWallPutOnItsFaces", Shape::kFarTurned, true, true, 1, 2,
              Shape::kExactlyOnFaces},
        Shape{"CutOutHidesTheSidesOfTheCut", Shape::kCutOut, true, false, 2, 2, Shape::kOnFaces},
        Shape{"CutOutShowsThemWithoutTheFirstSwitch", Shape::kCutOut, false, true, 2, 4,
              Shape::kOffAFace},
        Shape{"TwoHeightsAboveTheStepShowTheUpperBandsFaces", Shape::kTwoHeights, true, true, 1, 2,
              Shape::kOnFaces},
        Shape{"ArcFacesAreArcsOfTheirCircles", Shape::kArc, true, false, 1, 2, Shape::kOnFaces},
        Shape{"ArcFacesPutOnTheirCircles", Shape::kArc, true, true, 1, 2, Shape::kOnFaces},
        Shape{"ArcWithEverySegmentShowing", Shape::kArc, false, true, 1, 4, Shape::kOffAFace}),
    [](const auto& info) { return std::string(info.param.name); });

// The height is refused before anything is cut, and the profile comes back without rings, so a
// caller that ignores the status has nothing wrong to draw.
TEST_F(QorWallBodyTest, AHeightThatIsNoNumberGivesNoProfile)
{
  const KyDbObjectId id = addWall({0, 0, 0}, {6000, 0, 0});
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  QorGeProfile profile;
  EXPECT_EQ(wall->getPlanProfile(kNaN, profile), Kymo::eInvalidInput);
  EXPECT_EQ(profile.numRings(), 0);
}

TEST_F(QorWallBodyTest, WallsNamingEachOtherLeaveEachOtherWhole)
{
  const KyDbObjectId first = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId second = addWall({3000, -1000, 0}, {3000, 1000, 0});
  // The records form a circle: each wall's solid would need the other's finished first. The
  // expected sum shows that neither record takes effect, although one subtracts and the other
  // adds.
  addInterference(first, second, QorWallInterference::kSubtractive);
  addInterference(second, first, QorWallInterference::kAdditive);
  // In plan 1,200,000 + 400,000 - 40,000 = 1,560,000; counting the crossing in both walls would
  // give 1,600,000.
  const double crossed = volumeOf(first) + volumeOf(second);
  // The walls cross as an X; their solids share the crossing once.
  EXPECT_NEAR(crossed, (6000.0 * 200 + 2000.0 * 200 - 200.0 * 200) * kHeight, 1e-3);
}

TEST_F(QorWallBodyTest, AHostMeshCutsTheWallByWhatItDraws)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  // A closed box of six faces, 400 along, through the wall from 1000 to 2000.
  KyDbObjectId meshId;
  // A fatal failure inside the helper returns from the helper alone. This wrapper stops the test
  // too, before a half-made mesh is used.
  ASSERT_NO_FATAL_FAILURE(addBoxMesh(meshId));
  addInterference(wall, meshId, QorWallInterference::kSubtractive);
  const double whole = 6000.0 * 200 * kHeight;
  // The mesh is 1000 across, but only the 200 within the wall count, so the result is the same as
  // for the solid box of these sizes.
  EXPECT_NEAR(volumeOf(wall), whole - 400.0 * 200 * 1000, 1e-6 * whole);
}

// The wall isn't in a drawing and the boxes are handed over as bodies, so this covers the cutting
// alone, without records or ids.
TEST_F(QorWallBodyTest, ManyBoxesCutOutLeaveOneFaceEachSideOfTheWall)
{
  QorDbWall wall;
  ASSERT_EQ(wall.setLine({0, 0, 0}, {4100, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  ASSERT_EQ(wall.setWidth(200.0), Kymo::eOk);
  ASSERT_EQ(wall.setJustification(QorDbWall::kCentre), Kymo::eOk);
  // Boxes 50 wide, 100 apart, through the wall from 1000 to 1500 high:
  // enough that the wall's faces are cut in pieces.
  QorWallInterferenceBodies objects;
  constexpr int kBoxes = 40;
  // The boxes take 50 to 100, 150 to 200 and so on up to 3950 to 4000, so wall is left at both
  // ends and between any two holes.
  for (int i = 0; i < kBoxes; ++i)
    objects.cut.push_back(Formix::Body::box(Formix::Point3d(100.0 * i + 50.0, -500, 1000),
                                            Formix::Vector3d(50.0, 1000.0, 500.0)));
  const auto bodies = qorMakeWallBodies(wall, nullptr, qorWallPlanCells(wall), objects);
  // The holes leave the wall in one connected piece, since there is material below 1000 and above
  // 1500. The face count below reads this piece.
  ASSERT_EQ(bodies->pieces.size(), 1u);
  const double whole = 4100.0 * 200 * wall.baseHeight();
  EXPECT_NEAR(bodies->volume(), whole - kBoxes * 50.0 * 200 * 500, 1e-9 * whole);
  // The wall's six faces, each face of a hole's four sides, and no more.
  EXPECT_EQ(bodies->pieces.front().body.faceCount(), 6 + 4 * kBoxes);
}

struct QorWallManyCutsCase {
  const char* name;
  // A start far from the origin tests the merging of faces with coordinates that carry more
  // rounding.
  KyGePoint3d start;
  /// The wall's direction in plan, in degrees from the X axis.
  double angle;
  // The step at 1000 lies within the row of boxes, so the wall's outline changes among the cuts.
  bool steppedRoof;
  /// The boxes' distance apart; at their width they leave no gap to part at.
  double pitch;
};

class QorWallManyCutsTest : public QorWallBodyTest,
                            public ::testing::WithParamInterface<QorWallManyCutsCase> {};

/// More boxes than the wall is cut by in one go: in parts between them,
/// glued again, wherever the wall stands and whatever its roof line.
TEST_P(QorWallManyCutsTest, TheWallKeepsItsVolumeAndItsFaces)
{
  const QorWallManyCutsCase& c = GetParam();
  constexpr int kBoxes = 70;
  // Long enough for all the boxes with some wall left past the last one: 7100 at a pitch of 100,
  // and 3600 at a pitch of 50.
  const double length = c.pitch * kBoxes + 100.0;
  const double a = c.angle * std::numbers::pi / 180.0;
  QorDbWall wall;
  ASSERT_EQ(wall.setLine(c.start, c.start + KyGeVector3d(std::cos(a), std::sin(a), 0) * length,
                         KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(wall.setWidth(200.0), Kymo::eOk);
  ASSERT_EQ(wall.setJustification(QorDbWall::kCentre), Kymo::eOk);
  double elevation = length * wall.baseHeight();
  if (c.steppedRoof) {
    auto line = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
    for (const auto& [along, height] : std::vector<std::pair<double, double>>{
             {0, 2700}, {1000, 2700}, {1000, 3500}, {length, 3500}})
      ASSERT_EQ(line->addVertex({along, 0, height, QorWallCutLineVertex::kFromBottom}), Kymo::eOk);
    ASSERT_EQ(wall.setRoofLine(std::move(line)), Kymo::eOk);
    // The area under the step replaces the plain rectangle: 1000 at 2700 and the rest at 3500.
    elevation = 1000.0 * 2700 + (length - 1000.0) * 3500;
  }
  // Boxes 50 wide through the wall from 1000 to 1500 high, made along the
  // wall in its own system.
  const KyGeMatrix3d ecs = wall.baselineGeometry().coordinateSystem();
  // The modeller has its own matrix type, so the wall's coordinate system is copied over element
  // by element, row for row.
  Formix::Transf3d::Matrix rows{};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k)
      rows[r][k] = ecs(r, k);
  QorWallInterferenceBodies objects;
  for (int i = 0; i < kBoxes; ++i) {
    // At a pitch of 50 the first box ends at 100 where the second begins, and together they make
    // one opening from 50 to 3550.
    objects.cut.push_back(Formix::Body::box(Formix::Point3d(c.pitch * i + 50.0, -500, 1000),
                                            Formix::Vector3d(50.0, 1000.0, 500.0)));
    // Made in the wall's coordinates, where the spacing is simple, then carried to where the wall
    // stands in the drawing. Without this the boxes would miss a wall that is turned or moved.
    objects.cut.back().transform(Formix::Transf3d(rows));
  }
  const auto bodies = qorMakeWallBodies(wall, nullptr, qorWallPlanCells(wall), objects);
  ASSERT_EQ(bodies->pieces.size(), 1u);
  const double whole = elevation * 200.0;
  const double holes = c.pitch > 50.0 ? kBoxes * 50.0 * 200 * 500 : 50.0 * kBoxes * 200 * 500;
  // A relative tolerance of 1e-9 is far smaller than one hole, so a box lost or cut twice at a
  // part boundary fails here.
  EXPECT_NEAR(bodies->volume(), whole - holes, 1e-9 * whole);
  // Bottom, ends, sides and top (three faces with the step), and each hole's
  // four sides; boxes side by side make one hole.
  const int outline = c.steppedRoof ? 8 : 6;
  // With gaps that is 6 + 280 = 286 or 8 + 280 = 288 faces, and without gaps 6 + 4 = 10. Faces
  // left over where the parts were glued would show as extra ones.
  EXPECT_EQ(bodies->pieces.front().body.faceCount(), outline + (c.pitch > 50.0 ? 4 * kBoxes : 4));
}

INSTANTIATE_TEST_SUITE_P(
    Walls, QorWallManyCutsTest,
    ::testing::Values(QorWallManyCutsCase{"AlongX", {0, 0, 0}, 0.0, false, 100.0},
                      QorWallManyCutsCase{"TurnedFarOut", {3e5, -2e5, 0}, 30.0, false, 100.0},
                      QorWallManyCutsCase{"SteppedRoof", {0, 0, 0}, 0.0, true, 100.0},
                      QorWallManyCutsCase{"NoGapBetweenTheBoxes", {0, 0, 0}, 0.0, false, 50.0}),
    [](const auto& info) { return std::string(info.param.name); });

/// Along a wall off the drawing's axes, a box's extent is measured from
/// every corner of its bounds: a part boundary never crosses a box, even one
/// much wider than the next.
TEST_F(QorWallBodyTest, BoxesOfTwoWidthsAlongATurnedWallAreCutWhole)
{
  constexpr int kBoxes = 70;
  const double a = -30.0 * std::numbers::pi / 180.0;
  const KyGeVector3d along(std::cos(a), std::sin(a), 0);
  // Alternately 400 and 50 wide, 50 apart, from 100 on.
  std::vector<std::pair<double, double>> spans;
  for (int i = 0; i < kBoxes; ++i) {
    // A box starts 50 after the end of the one before it: 100 to 500, 550 to 600, 650 to 1050, and
    // so on.
    const double from = spans.empty() ? 100.0 : spans.back().second + 50.0;
    spans.emplace_back(from, from + (i % 2 == 0 ? 400.0 : 50.0));
  }
  // Taken from the last box, so that 100 of wall stays behind it whatever the widths above are.
  const double length = spans.back().second + 100.0;
  QorDbWall wall;
  ASSERT_EQ(wall.setLine({0, 0, 0}, KyGePoint3d::kOrigin + along * length, KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(wall.setWidth(200.0), Kymo::eOk);
  ASSERT_EQ(wall.setJustification(QorDbWall::kCentre), Kymo::eOk);
  const KyGeMatrix3d ecs = wall.baselineGeometry().coordinateSystem();
  Formix::Transf3d::Matrix rows{};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k)
      rows[r][k] = ecs(r, k);
  QorWallInterferenceBodies objects;
  double cut = 0.0;
  for (const auto& [from, to] : spans) {
    objects.cut.push_back(Formix::Body::box(Formix::Point3d(from, -500, 1000),
                                            Formix::Vector3d(to - from, 1000.0, 500.0)));
    // Turned by -30 degrees, a box's bounds in the drawing's axes are larger than the box, and
    // their lower corner isn't its nearest point along the wall. This is what makes the extents
    // harder to find than in the straight case.
    objects.cut.back().transform(Formix::Transf3d(rows));
    // Summed box by box because the widths differ; the wall's 200 counts across, not the box's
    // 1000.
    cut += (to - from) * 200 * 500;
  }
  const auto bodies = qorMakeWallBodies(wall, nullptr, qorWallPlanCells(wall), objects);
  ASSERT_EQ(bodies->pieces.size(), 1u);
  const double whole = length * 200 * wall.baseHeight();
  EXPECT_NEAR(bodies->volume(), whole - cut, 1e-9 * whole);
  // The count is 286, as for seventy equal boxes, so a wide box that a boundary had divided would
  // show in it.
  EXPECT_EQ(bodies->pieces.front().body.faceCount(), 6 + 4 * kBoxes);
}

TEST_F(QorWallBodyTest, AWallOutsideADrawingGetsItsSolidMadeAfresh)
{
  // The wall is never filed, so it has no id under which a solid could be kept. Its width and
  // height are read back in the expected value, so the test doesn't depend on what they default
  // to.
  QorDbWall wall;
  ASSERT_EQ(wall.setLine({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  EXPECT_NEAR(qorWallBodies(wall)->volume(), 3000.0 * wall.width() * wall.baseHeight(), 1e-3);
}

// Run at height 0 and at 3000, with the same expected numbers: what the wall is made of may not
// depend on the level at which it stands.
class QorWallElevationTest : public QorWallBodyTest,
                             public ::testing::WithParamInterface<double> {};

TEST_P(QorWallElevationTest, TheSolidStandsAtTheWallsElevation)
{
  const double z = GetParam();
  const KyDbObjectId id = addWall({0, 0, z}, {6000, 0, z});
  setRoofLine(id, {{0, 2700}, {3000, 2700}, {3000, 3500}, {6000, 3500}});
  // The box is placed in the drawing's coordinates and so gets z added. The roof line above gets
  // none, since its heights count from the wall's bottom.
  addInterference(id, addBox({2800, -500, z + 1000}, 400, 1000, 1000),
                  QorWallInterference::kSubtractive);
  // 18,600,000 less 400,000 of elevation, times 200. If one part missed the elevation, at 3000 the
  // box would no longer meet the wall where it should.
  EXPECT_NEAR(volumeOf(id), (3000.0 * 6200 - 400.0 * 1000) * 200, 1e-3);
  // Heights of the cut are above the wall's own baseline.
  const std::unique_ptr<QorGeProfile> low = sectionOf(id, 1500.0);
  EXPECT_EQ(low->numRings(), 2);
  EXPECT_NEAR(std::fabs(low->area()), 5600.0 * 200, 1e-3);
  // At 3000 only the half under the higher roof is left, which is 3000 long.
  const std::unique_ptr<QorGeProfile> high = sectionOf(id, 3000.0);
  EXPECT_EQ(high->numRings(), 1);
  EXPECT_NEAR(std::fabs(high->area()), 3000.0 * 200, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Elevations, QorWallElevationTest, ::testing::Values(0.0, 3000.0),
                         [](const auto& info) {
                           // The names are written out because a test name may hold only letters,
                           // digits and underscores, which a printed number need not keep to.
                           return info.param == 0.0 ? std::string("OnTheGround")
                                                    : std::string("OnAnUpperFloor");
                         });

TEST_F(QorWallBodyTest, APlanProfileHoldsOnlyTheWallsRings)
{
  const KyDbObjectId id = addWall({0, 0, 0}, {6000, 0, 0});
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  // A profile that already holds a triangle far from the wall. If getPlanProfile added to it, the
  // ring count would be 2 and the area off by the triangle.
  const auto heldBefore = [] {
    auto profile = std::make_unique<QorGeProfile>();
    EXPECT_EQ(profile->addRing(std::make_unique<QorGeRing>(
                  std::vector<KyGePoint2d>{{-50000, -50000}, {-40000, -50000}, {-40000, -40000}})),
              Kymo::eOk);
    return profile;
  };
  // Both overloads are run, since each has to empty the profile that it is given.
  for (bool onFaces : {false, true}) {
    SCOPED_TRACE(onFaces ? "on the faces" : "as cut");
    auto through = heldBefore();
    ASSERT_EQ(onFaces ? wall->getPlanProfile(1500.0, true, true, *through)
                      : wall->getPlanProfile(1500.0, *through),
              Kymo::eOk);
    EXPECT_EQ(through->numRings(), 1);
    EXPECT_NEAR(std::fabs(through->area()), 6000.0 * 200, 1e-3);
    // A cut missing the wall leaves nothing of what was there.
    auto above = heldBefore();
    // The status is eOk although the cut passes above the wall: missing it isn't an error, and the
    // empty profile is the answer.
    ASSERT_EQ(onFaces ? wall->getPlanProfile(3000.0, true, true, *above)
                      : wall->getPlanProfile(3000.0, *above),
              Kymo::eOk);
    EXPECT_EQ(above->numRings(), 0);
  }
}

TEST_F(QorWallBodyTest, AnObjectAddedTwiceKeepsOneRecordOfItsLastKind)
{
  const KyDbObjectId wallId = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId box = addBox({2800, -500, 1000}, 400, 1000, 1000);
  const double whole = 6000.0 * 200 * kHeight;
  addInterference(wallId, box, QorWallInterference::kAdditive);
  addInterference(wallId, box, QorWallInterference::kSubtractive);
  // The repeat with the same kind makes sure that an identical record isn't added either.
  addInterference(wallId, box, QorWallInterference::kSubtractive);
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    // Fatal, because the next line reads the record at index 0.
    ASSERT_EQ(wall->interferences().count(), 1);
    EXPECT_EQ(wall->interferences().at(0)->kind, QorWallInterference::kSubtractive);
  }
  EXPECT_NEAR(volumeOf(wallId), whole - 400.0 * 200 * 1000, 1e-6 * whole);
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    // One call is enough to free the wall of the box, as there is a single record however often it
    // was added.
    ASSERT_EQ(wall->removeInterferenceWith(box), Kymo::eOk);
    EXPECT_EQ(wall->interferences().count(), 0);
  }
  EXPECT_NEAR(volumeOf(wallId), whole, 1e-6 * whole);
}

TEST_F(QorWallBodyTest, MovingAHostMeshRebuildsTheWallsItCuts)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  KyDbObjectId meshId;
  ASSERT_NO_FATAL_FAILURE(addBoxMesh(meshId));
  addInterference(wall, meshId, QorWallInterference::kSubtractive);
  const double whole = 6000.0 * 200 * kHeight;
  EXPECT_NEAR(volumeOf(wall), whole - 400.0 * 200 * 1000, 1e-6 * whole);
  // moveTo opens its object as a general entity, so it moves the mesh as it does a box. The upper
  // half then stands above the wall's 2700, and 500 of the cut is left.
  moveTo(meshId, {2800, -500, 2200});
  EXPECT_NEAR(volumeOf(wall), whole - 400.0 * 200 * 500, 1e-6 * whole);
}

TEST_F(QorWallBodyTest, RemovingTheRecordOfAnObjectByItsId)
{
  const KyDbObjectId wallId = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId box = addBox({2800, -500, 1000}, 400, 1000, 1000);
  addInterference(wallId, box, QorWallInterference::kSubtractive);
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  // The wall's own id was never recorded, so it stands for an object that has no record. The
  // refusal leaves the box's record in place for the next line to remove.
  EXPECT_EQ(wall->removeInterferenceWith(wallId), Kymo::eKeyNotFound);
  EXPECT_EQ(wall->removeInterferenceWith(box), Kymo::eOk);
  EXPECT_EQ(wall->interferences().count(), 0);
  // A second removal finds nothing and reports it, rather than passing as done.
  EXPECT_EQ(wall->removeInterferenceWith(box), Kymo::eKeyNotFound);
}

TEST_F(QorWallBodyTest, ABoxTouchingTheWallInterferesAndADistantOneDoesNot)
{
  const KyDbObjectId wallId = addWall({0, 0, 0}, {6000, 0, 0});
  // This box runs from -500 to 500 across the wall and so passes through it; the distant one
  // begins at 5000, far from the face at 100.
  const KyDbObjectId touching = addBox({2800, -500, 1000}, 400, 1000, 1000);
  const KyDbObjectId distant = addBox({2800, 5000, 1000}, 400, 1000, 1000);
  // The wall's body as the interference command gathers it: drawn by the model set.
  Formix::Body body;
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    // Collects the solids that are drawn into it, in place of asking the wall for its body
    // directly.
    QorStreamCollectBodies stream(&mDb);
    qorDrawByModelSet(stream, &mDb, [&] { stream.drawEntity(wall.get(), true); });
    stream.getBody(body, false);
  }
  // A null body would make the second check below pass for the wrong reason, so it stops the test
  // here.
  ASSERT_FALSE(body.isNull());
  EXPECT_NE(body.interfere(qorInterferenceBody(touching)), 0);
  EXPECT_EQ(body.interfere(qorInterferenceBody(distant)), 0);
}

TEST_F(QorWallBodyTest, RecordsAndBodiesAreTheSameAfterBothFormats)
{
  const KyDbObjectId wallId = addWall({0, 0, 0}, {6000, 0, 0});
  setRoofLine(wallId, {{0, 2700}, {3000, 2700}, {3000, 3500}, {6000, 3500}});
  addInterference(wallId, addBox({2800, -500, 1000}, 400, 1000, 1000),
                  QorWallInterference::kSubtractive);
  const double volume = volumeOf(wallId);
  QorWallRecords records;
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    // Copied out, so that it can be compared after the wall is closed and the drawing has been
    // written.
    records = wall->data().records();
  }
  const QorWallInterference written = *records.interferences.at(0);
  for (const char* name : {"QorWallBody.qdf", "QorWallBody.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    // The same drawing is written in both formats in turn, and each file is read into a fresh
    // database.
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // Object ids belong to one open drawing, while the handle is kept in the file. The wall is
    // therefore looked up again by its handle.
    ASSERT_EQ(read.getKyDbObjectId(readId, wallId.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall);
    // The record names the read drawing's box.
    const QorWallRecords& got = wall->data().records();
    ASSERT_EQ(got.interferences.count(), 1);
    // Compared by handle for the same reason: the id itself refers to another database after
    // reading.
    EXPECT_EQ(got.interferences.at(0)->objectId.handle(), written.objectId.handle());
    EXPECT_EQ(got.interferences.at(0)->kind, written.kind);
    EXPECT_EQ(got.roofLine, records.roofLine);
    // The solid is built again from what was read, so this also fails if the box comes back in a
    // different place or size.
    EXPECT_NEAR(qorWallBodies(*wall)->volume(), volume, 1e-9 * volume);
  }
}

/// The solids drawn under each selection marker, and the markers lines come under.
class QorWallBodyRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void body(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    // Added up, since one component may come as several solids under its marker. The colour below
    // isn't summed: the last one drawn stays.
    volumes[currentSelectionMarker()] += body.volume();
    colours[currentSelectionMarker()] = currentColorIndex();
  }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    ++lines[currentSelectionMarker()];
    // The middle identifies a line whichever way it runs, so the tests needn't know the order of
    // its ends.
    middles.push_back(from + (to - from) / 2.0);
  }
  void polylinePrimitive(const KyGePoint3d*, std::uint32_t, bool, int, const KyGeVector3d*) override
  {
    // A polyline counts as one line however many points it has, and leaves no middle.
    // drewLineAbout therefore knows of single lines only.
    ++lines[currentSelectionMarker()];
  }
  // Keyed by selection marker. Reading a key with brackets adds it to the map, so a test that
  // wants to show that nothing was drawn has to ask with count.
  std::map<std::intptr_t, double> volumes;
  std::map<std::intptr_t, int> colours;
  std::map<std::intptr_t, int> lines;
  std::vector<KyGePoint3d> middles;
  /// Whether a line drawn has its middle at the point.
  bool drewLineAbout(const KyGePoint3d& point) const
  {
    // The tolerance of 1 is small beside the wall's 200, so the middles of neighbouring edges
    // can't be mistaken for each other.
    return std::any_of(middles.begin(), middles.end(),
                       [&](const KyGePoint3d& m) { return m.distanceTo(point) < 1.0; });
  }
};

class QorWallDisplayTest : public QorWallBodyTest {
protected:
  template <class Rep> KyDbObjectId addRep(const char* key)
  {
    // The display representations are filed in a dictionary of the drawing, so that they have ids
    // and can be opened like other objects. The tests use different keys.
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    KyDbObjectId id;
    EXPECT_EQ(reps.setAt(key, std::make_unique<Rep>(), &id), Kymo::eOk);
    return id;
  }
  void draw(KyDbObjectId repId, KyDbObjectId wallId, QorStreamKymo& stream)
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall && rep);
    // The wall is made the stream's current object for the time of the drawing, which is how the
    // representation learns what to draw. The pop keeps the stream balanced.
    stream.pushObject(wall.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
  }
  KyDbObjectId propsOf(KyDbObjectId repId)
  {
    // The representation is closed again on return, and the caller opens the properties by their
    // id. A representation that can't be opened gives a null id.
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
};

TEST_F(QorWallDisplayTest, TheModelDrawsEachComponentsSolidWithItsOwnComponent)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallModel>("QorWallDisplayTestModel");
  {
    KyDbOpenGuard<QorDbDispPropsWallModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->setComponentCount(2), Kymo::eOk);
    // Entities count from 0 and components from 1, so index 1 is the second band, drawn under
    // marker 2000.
    props->entityAt(1)->setColorIndex(5);
    // A count of 65536 is refused. The two components set before have to survive that, as the
    // colour 5 is still looked for after drawing.
    EXPECT_EQ(props->setComponentCount(0x10000), Kymo::eInvalidInput);
  }
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0}, twoHeightStyle());
  QorWallBodyRecorder stream(&mDb);
  draw(repId, wall, stream);
  // 6000 x 100 x 2700 for the first band and 6000 x 100 x 1200 for the second: separate sums show
  // that each solid came under its own marker.
  EXPECT_NEAR(stream.volumes[1000], 6000.0 * 100 * kHeight, 1e-3);
  EXPECT_NEAR(stream.volumes[2000], 6000.0 * 100 * (kHeight - 1500), 1e-3);
  EXPECT_EQ(stream.colours[2000], 5);
}

TEST_F(QorWallDisplayTest, TheModelPropertiesKeepTheirComponentsThroughBothFormats)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallModel>("QorWallDisplayTestModelFiling");
  const KyDbObjectId propsId = propsOf(repId);
  {
    KyDbOpenGuard<QorDbDispPropsWallModel> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->setComponentCount(3), Kymo::eOk);
    // The last of three components is marked, so a reader that stops early or shifts the entries
    // loses the colour.
    props->entityAt(2)->setColorIndex(4);
    // Copied through the copy filer's group codes.
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(props->dxfOutFields(&out), Kymo::eOk);
    QorDbDispPropsWallModel copy;
    // Reads what the first filer collected in memory, so no file takes part in this half of the
    // test.
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.items());
    ASSERT_EQ(copy.dxfInFields(&in), Kymo::eOk);
    ASSERT_EQ(copy.componentCount(), 3);
    EXPECT_EQ(copy.entityAt(2)->colorIndex(), 4);
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    copy.getDispComponents(names, components);
    // The names shown count from 1, while entityAt counts from 0: Component 3 is entity 2, as the
    // next check confirms.
    EXPECT_EQ(names, (std::vector<std::string>{"Component 1", "Component 2", "Component 3"}));
    EXPECT_EQ(components[2], copy.entityAt(2));
  }
  const std::string file = path("QorWallModelProps.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  // The id in the read drawing is put together from that drawing's serial and the old handle,
  // which saving keeps.
  KyDbOpenGuard<QorDbDispPropsWallModel> props(KyDbObjectId(read.serial(), propsId.handle()),
                                               KyDbOpenMode::eForRead);
  ASSERT_TRUE(props);
  EXPECT_EQ(props->componentCount(), 3);
  EXPECT_EQ(props->entityAt(2)->colorIndex(), 4);
  // One past the last component gives null and not a new entry.
  EXPECT_EQ(props->entityAt(3), nullptr);
}

TEST_F(QorWallDisplayTest, AComponentTurnedOffInTheModelDrawsNoSolid)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallModel>("QorWallDisplayTestModelHidden");
  {
    KyDbOpenGuard<QorDbDispPropsWallModel> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->setComponentCount(2), Kymo::eOk);
    // Index 0 is the first band, so marker 1000 has to stay empty while the second band is drawn
    // as before.
    ASSERT_EQ(props->entityAt(0)->setVisible(false), Kymo::eOk);
  }
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0}, twoHeightStyle());
  QorWallBodyRecorder stream(&mDb);
  draw(repId, wall, stream);
  // Asked with count, because a lookup with brackets would create the entry and could not tell an
  // undrawn band from an empty one.
  EXPECT_EQ(stream.volumes.count(1000), 0u);
  EXPECT_NEAR(stream.volumes[2000], 6000.0 * 100 * (kHeight - 1500), 1e-3);
}

TEST_F(QorWallDisplayTest, ADamagedModelPropertiesRecordIsRefusedAndTheComponentsKept)
{
  QorDbDispPropsWallModel props;
  ASSERT_EQ(props.setComponentCount(3), Kymo::eOk);
  props.entityAt(2)->setColorIndex(4);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&out), Kymo::eOk);
  QorDbDispPropsWallModel copy;
  // The target begins with 1 component and the record holds 3. A count of 1 after a failed read
  // thus shows that nothing was taken over halfway.
  ASSERT_EQ(copy.setComponentCount(1), Kymo::eOk);
  // The mark that closes the component array is left out, so the reader comes to the end of the
  // data while still inside the array.
  KyDbDxfMemoryFiler unclosed(
      KyDb::kCopyFiler, &mDb,
      qorDroppedDxfControl(out.items(), std::string(kQorDispCompArrayName) + "}"));
  EXPECT_NE(copy.dxfInFields(&unclosed), Kymo::eOk);
  EXPECT_EQ(copy.componentCount(), 1);
  // Read whole, but with a plan's hatch among the components.
  QorDbDispPropsWallPlan plan;
  ASSERT_EQ(plan.setComponentCount(1), Kymo::eOk);
  KyDbDxfMemoryFiler planOut(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(plan.dxfOutFields(&planOut), Kymo::eOk);
  const std::string array = kQorDispCompArrayName;
  // The second member of a plan's array is its hatch entry, which is well formed but of a kind
  // that the model's array doesn't take.
  const auto hatch = qorDxfArrayMembers(planOut.items(), array).at(1);
  auto members = qorDxfArrayMembers(out.items(), array);
  ASSERT_EQ(members.size(), 3u);
  // Put together from the untouched members by the same helper as the damaged record below.
  // Reading it at the end shows that the refusal comes from the hatch and not from the way the
  // record was assembled.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb,
                            qorDxfWithArrayMembers(out.items(), array, members));
  // Replaces the middle one of three, so a good component is read before the bad one is met.
  members[1] = hatch;
  KyDbDxfMemoryFiler withHatch(KyDb::kCopyFiler, &mDb,
                               qorDxfWithArrayMembers(out.items(), array, members));
  EXPECT_EQ(copy.dxfInFields(&withHatch), Kymo::eInvalidInput);
  EXPECT_EQ(copy.componentCount(), 1);
  // Only a copy's groups are read: a drawing file's record is refused whole.
  KyDbDxfMemoryFiler fromFile(KyDb::kFileFiler, &mDb, out.items());
  // The groups are the same good ones; only the filer's type differs, and it alone causes the
  // refusal.
  EXPECT_EQ(copy.dxfInFields(&fromFile), Kymo::eDxfNotSupported);
  EXPECT_EQ(copy.componentCount(), 1);
  // Read last, into the object that has refused three records, which shows that those attempts
  // left it fit for use.
  ASSERT_EQ(copy.dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_EQ(copy.componentCount(), 3);
  EXPECT_EQ(copy.entityAt(2)->colorIndex(), 4);
}

TEST_F(QorWallDisplayTest, ThePlanShowsWhatReachesItsCutHeight)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorWallDisplayTestPlan");
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0}, twoHeightStyle());
  // Sets the cut height, draws into a fresh recorder and returns a copy of its line counts. The
  // properties are closed by the inner scope before the drawing begins, as the representation
  // reads them itself.
  const auto linesAt = [&](double height) {
    {
      KyDbOpenGuard<QorDbDispPropsWallPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
      EXPECT_EQ(props->setCutPlaneHeight(height), Kymo::eOk);
    }
    QorWallBodyRecorder stream(&mDb);
    draw(repId, wall, stream);
    return stream.lines;
  };
  EXPECT_GT(linesAt(1000.0)[2000], 0);
  // The second band ends at 1200.
  EXPECT_GT(linesAt(1500.0)[1000], 0);
  // count is used on the returned map, since a bracket lookup gives 0 for a missing marker and
  // adds it.
  EXPECT_EQ(linesAt(1500.0).count(2000), 0u);
  EXPECT_TRUE(linesAt(3000.0).empty());
  // A box cut out at the cut height splits the first band in two rings.
  addInterference(wall, addBox({2800, -500, 1000}, 400, 1000, 1000),
                  QorWallInterference::kSubtractive);
  // Two rectangles of four edges each, on either side of the box.
  EXPECT_EQ(linesAt(1500.0)[1000], 8);
  // At 2500 the cut passes above the box, which ends at 2000, so the band is one rectangle again.
  EXPECT_EQ(linesAt(2500.0)[1000], 4);
}

TEST_F(QorWallDisplayTest, ABandEndingAtTheCutHeightIsNotDrawn)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorWallDisplayTestTop");
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0}, twoHeightStyle());
  // The two heights lie just below the second band's top and exactly on it, which settles that the
  // top itself doesn't count as reached.
  for (const auto& [height, drawn] : {std::pair{1199.0, true}, {1200.0, false}}) {
    {
      KyDbOpenGuard<QorDbDispPropsWallPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
      ASSERT_EQ(props->setCutPlaneHeight(height), Kymo::eOk);
    }
    QorWallBodyRecorder stream(&mDb);
    draw(repId, wall, stream);
    // The second band ends at 1200; the first reaches on.
    EXPECT_GT(stream.lines[1000], 0) << height;
    EXPECT_EQ(stream.lines.count(2000) > 0, drawn) << height;
  }
}

TEST_F(QorWallDisplayTest, AShapedWallsSectionKeepsItsJoinsHidden)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorWallDisplayTestJoin");
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  // Meets the first wall at the origin and forms a corner with it, so that the first wall has one
  // joined end and one free end.
  addWall({0, 0, 0}, {0, 6000, 0});
  QorWallBodyRecorder plain(&mDb);
  draw(repId, wall, plain);
  // A level roof line at 2000 gives the wall a shape of its own while its plan at the cut stays
  // the same. The two drawings can thus be held to the same expectations.
  setRoofLine(wall, {{0, 2000}, {6000, 2000}});
  QorWallBodyRecorder shaped(&mDb);
  draw(repId, wall, shaped);
  // The mitre with the other wall runs through the corner and shows in neither.
  ASSERT_GT(plain.lines[1000], 0);
  // An end edge or a mitre would have its middle on the baseline at the origin, so a line about
  // that point means that the join is showing. The counts checked beside it make sure that
  // something was drawn at all.
  EXPECT_FALSE(plain.drewLineAbout({0, 0, 0}));
  ASSERT_GT(shaped.lines[1000], 0);
  EXPECT_FALSE(shaped.drewLineAbout({0, 0, 0}));
  // The free end at 6000 shows in both.
  EXPECT_TRUE(plain.drewLineAbout({6000, 0, 0}));
  EXPECT_TRUE(shaped.drewLineAbout({6000, 0, 0}));
}

TEST_F(QorWallDisplayTest, WhatAnObjectAddsShowsAtTheCutWithTheFirstBand)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorWallDisplayTestAdded");
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  // The box starts at 500 across while the wall's face lies at 100, so the two don't touch and the
  // addition forms a ring of its own.
  addInterference(wall, addBox({2800, 500, 1000}, 400, 1000, 1000), QorWallInterference::kAdditive);
  QorWallBodyRecorder stream(&mDb);
  draw(repId, wall, stream);
  // The band's four edges and the box's four beside it.
  EXPECT_EQ(stream.lines[1000], 8);
  // One marker in all: the added part is not drawn under a marker of its own.
  EXPECT_EQ(stream.lines.size(), 1u);
}

} // namespace

namespace {

struct QorWallBodyModifierCase {
  const char* name;
  int operation;
  // 1 is the full band and 2 the low one; 9 is a component that the style doesn't have, for which
  // the modifier has no effect.
  int componentId;
  /// The solid's lower corner and sizes, in the wall's coordinates.
  KyGePoint3d corner;
  // Measured from the corner along the wall's axes. In the additive cases the solid runs from 300
  // to 800 across and so stays clear of the face at 100: its whole volume is added, with no
  // overlap to take off.
  KyGeVector3d size;
  /// Moves the wall after the modifier is added.
  bool moved;
  // The volume of the whole wall, all its pieces together, not of the changed component alone.
  double expected;
};

// The two-height style's bands: 6000 x 100 x 2700 and 6000 x 100 x 1200.
constexpr double kFullBand = 6000.0 * 100.0 * 2700.0;
// 1200 is the base height of 2700 less the style's 1500, so a change to twoHeightStyle or addWall
// has to be followed here.
constexpr double kLowBand = 6000.0 * 100.0 * 1200.0;
// A box beside the wall, and one across the whole wall 500 high.
constexpr double kBeside = 1000.0 * 500.0 * 1000.0;
// The solid reaches through both bands, but a subtraction acts on its own component alone. So 100
// counts across and not 200, which makes 50,000,000.
constexpr double kAcross = 1000.0 * 100.0 * 500.0;

class QorWallBodyModifierTest : public QorWallBodyTest,
                                public testing::WithParamInterface<QorWallBodyModifierCase> {};

TEST_P(QorWallBodyModifierTest, ChangesItsComponentsSolidByItsOperation)
{
  const QorWallBodyModifierCase& c = GetParam();
  const KyDbObjectId id = addWall({0, 0, 0}, {6000, 0, 0}, twoHeightStyle());
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    QorWallBodyModifier modifier;
    modifier.componentId = c.componentId;
    modifier.operation = c.operation;
    // Given in the wall's coordinates. The wall starts at the origin along X, so at this moment
    // they agree with the drawing's.
    modifier.solid = QorWallSolid(
        Formix::Body::box({c.corner.x, c.corner.y, c.corner.z}, {c.size.x, c.size.y, c.size.z}));
    ASSERT_EQ(wall->addBodyModifier(modifier), Kymo::eOk);
    // The wall moves by 10000 across while the modifier isn't changed. If the solid were held in
    // drawing coordinates, it would now miss the wall and the cut would be gone.
    if (c.moved) {
      KyGeMatrix3d shift;
      shift.setToTranslation(KyGeVector3d(0, 10000, 0));
      ASSERT_EQ(wall->transformBy(shift), Kymo::eOk);
    }
  }
  // Compared as a ratio, since the volumes are in the thousands of millions; a single cut is about
  // 2 percent of the whole and far above the tolerance.
  EXPECT_NEAR(volumeOf(id) / c.expected, 1.0, 1e-6);
}

// Worked through in millions: the bands hold 1620 and 720, together 2340. Joining the box beside
// the wall gives 2340 + 500 = 2840, a cut through one band gives 2340 - 50 = 2290, and replacing
// the low band gives 1620 + 500 = 2120. The unknown component leaves 2340.
const QorWallBodyModifierCase kBodyModifierCases[] = {
    {"JoinedToTheWall",
     QorWallBodyModifier::kAdditiveWall,
     1,
     {1000, 300, 0},
     {1000, 500, 1000},
     false,
     kFullBand + kLowBand + kBeside},
    {"JoinedToItsComponent",
     QorWallBodyModifier::kAdditive,
     1,
     {1000, 300, 0},
     {1000, 500, 1000},
     false,
     kFullBand + kLowBand + kBeside},
    {"CutFromTheFullBand",
     QorWallBodyModifier::kSubtractive,
     1,
     {1000, -500, 0},
     {1000, 1000, 500},
     false,
     kFullBand + kLowBand - kAcross},
    {"CutFromTheLowBand",
     QorWallBodyModifier::kSubtractive,
     2,
     {1000, -500, 0},
     {1000, 1000, 500},
     false,
     kFullBand + kLowBand - kAcross},
    {"CutAndCarriedWithTheWall",
     QorWallBodyModifier::kSubtractive,
     2,
     {1000, -500, 0},
     {1000, 1000, 500},
     true,
     kFullBand + kLowBand - kAcross},
    {"InThePlaceOfTheLowBand",
     QorWallBodyModifier::kReplace,
     2,
     {1000, 300, 0},
     {1000, 500, 1000},
     false,
     kFullBand + kBeside},
    {"OfAComponentTheStyleLacks",
     QorWallBodyModifier::kAdditive,
     9,
     {1000, 300, 0},
     {1000, 500, 1000},
     false,
     kFullBand + kLowBand},
};

INSTANTIATE_TEST_SUITE_P(Operations, QorWallBodyModifierTest, testing::ValuesIn(kBodyModifierCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
