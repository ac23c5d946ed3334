// QorPvkManipulatorTest.cpp - the toolkit camera's up vector and twist, and
// the view presets, against a turn built by hand.
#include "QorPvkManipulator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyResBuf.h"

namespace {

constexpr double kPvkPi = std::numbers::pi;

/// The default up of the direction turned by -twist about it, as a view
/// twisted by `twist` has it.
PVK_Vector pvkTwistedUp(const PVK_Vector& direction, double twist)
{
  const PVK_Vector d = direction.unit();
  const PVK_Vector up = QorPvkManipulator::defaultUpVector(d);
  return up * std::cos(-twist) + d.cross(up) * std::sin(-twist);
}

// Twists all round the turn, for three directions: each comes back as it
// went in. "Negative" ones are those atan2 answers below 0; "opposite" is an
// up upside down.
struct PvkTwistCase {
  const char* name;
  double twist;
};
const PvkTwistCase kPvkTwistCases[] = {
    {"none", 0.0},           {"small", 0.5},         {"quarter", kPvkPi / 2},
    {"belowHalf", 3.0},      {"opposite", kPvkPi},   {"negativeJustPastHalf", 3.2},
    {"negativeAtFour", 4.0}, {"negativeLarge", 5.5}, {"negativeNearlyWhole", 2 * kPvkPi - 1e-3},
};
const PVK_Vector kPvkDirections[] = {{0, 0, 1}, {-1, -1, 1}, {1, 0, 0}, {0, 0.3, -2}};

class QorPvkTwist : public ::testing::TestWithParam<PvkTwistCase> {};

TEST_P(QorPvkTwist, ComesBackAsItWentIn)
{
  const PvkTwistCase& c = GetParam();
  for (const PVK_Vector& d : kPvkDirections) {
    SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
    // The length of the up or the direction doesn't matter.
    EXPECT_NEAR(QorPvkManipulator::twistAngle(pvkTwistedUp(d, c.twist) * 3.0, d * 2.0), c.twist,
                1e-9);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvkTwist, ::testing::ValuesIn(kPvkTwistCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorPvkUp, TheDefaultUpIsAcrossTheDirectionAndUpForATopView)
{
  const PVK_Vector top = QorPvkManipulator::defaultUpVector({0, 0, 5});
  EXPECT_NEAR(top.y, 1.0, 1e-12);
  for (const PVK_Vector& d : kPvkDirections) {
    const PVK_Vector up = QorPvkManipulator::defaultUpVector(d);
    EXPECT_NEAR(up.length(), 1.0, 1e-12);
    EXPECT_NEAR(up.dot(d), 0.0, 1e-12);
  }
}

/// A view on a small device with its camera centred at (1, 2, 3).
class QorPvkManipulatorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    view = PVK_View::create(&device);
    view->camera()->centre = {1, 2, 3};
  }
  void TearDown() override { view->release(); }
  PVK_Device device{8, 8};
  PVK_View* view = nullptr;
};

TEST_F(QorPvkManipulatorTest, APresetLooksAlongItsDirectionUntwistedAtTheSameCentre)
{
  QorPvkManipulator manipulator(view);
  manipulator.setViewSWIso();
  const PVK_Camera& camera = *view->camera();
  const PVK_Vector d = PVK_Vector{-1, -1, 1}.unit();
  EXPECT_NEAR((camera.direction - d).length(), 0.0, 1e-12);
  EXPECT_EQ(camera.centre, (PVK_Vector{1, 2, 3}));
  EXPECT_NEAR(QorPvkManipulator::twistAngle(camera.up, camera.direction), 0.0, 1e-12);
  EXPECT_NEAR(manipulator.viewDirection().z, d.z, 1e-12);
  manipulator.setViewDirection({0, 0, 0}); // no direction: nothing changes
  EXPECT_NEAR((camera.direction - d).length(), 0.0, 1e-12);
}

TEST_F(QorPvkManipulatorTest, WithoutACameraNothingHappens)
{
  QorPvkManipulator manipulator(view);
  manipulator.setPerspective(true);
  manipulator.setLensLength(80);
  EXPECT_TRUE(manipulator.isPerspective());
  EXPECT_EQ(manipulator.lensLength(), 80.0);
  view->detach();
  EXPECT_FALSE(manipulator.isPerspective());
  EXPECT_EQ(manipulator.lensLength(), 0.0);
  manipulator.setViewTop();
  EXPECT_TRUE(manipulator.viewDirection().isZeroLength());
}

constexpr PVK_Color kPvkSceneBlue{0x20, 0x40, 0xE0};
constexpr std::uint32_t kPvkSceneBackground = 0x102030;

/// A device of 64 by 64 whose view looks at the origin over a field of 8
/// (8 pixels a unit), with an empty part to put geometry into.
class QorPvkManipulatorScene : public ::testing::Test {
protected:
  void SetUp() override
  {
    device.setBackground({0x10, 0x20, 0x30});
    view = PVK_View::create(&device);
    view->camera()->fieldWidth = view->camera()->fieldHeight = 8;
    part = new PVK_Part;
    ASSERT_EQ(view->attach(part), 1);
  }
  void TearDown() override
  {
    part->release();
    view->release();
  }
  void add(PVK_Geometry_Entity* entity)
  {
    entity->setColor(kPvkSceneBlue);
    ASSERT_EQ(part->addChild(entity), 1);
    entity->release();
  }
  /// The first column of row 32 in the colour; -1 for none.
  int columnOf(std::uint32_t rgb) const
  {
    for (int x = 0; x < 64; ++x)
      if (device.at(x, 32) == rgb)
        return x;
    return -1;
  }
  PVK_Device device{64, 64};
  PVK_View* view = nullptr;
  PVK_Part* part = nullptr;
};

// A preset shows at the next update: a square of 6 on the ground fills the
// view from the top and is edge on from the front.
TEST_F(QorPvkManipulatorScene, APresetChangesThePicture)
{
  const PVK_Point square[] = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}};
  const std::int32_t faces[] = {4, 0, 1, 2, 3};
  add(new PVK_Shell(square, 4, faces, 5));
  QorPvkManipulator manipulator(view);
  manipulator.setViewTop();
  device.update();
  ASSERT_EQ(device.at(32, 16), kPvkSceneBlue.rgb());
  manipulator.setViewFront();
  device.update();
  EXPECT_EQ(device.at(32, 16), kPvkSceneBackground) << std::hex << device.at(32, 16);
}

// In perspective the eye stands the lens value from the target: a point x
// right of the axis at depth z lands at pixel 32 + 8 x L / (L - z). The
// points lie half way across their pixels.
struct PvkLensCase {
  const char* name;
  double lens, x, z;
  int column;
};
const PvkLensCase kPvkLensCases[] = {
    {"atTheTarget", 10, 1.0625, 0, 40},           // 40.5
    {"nearTheEye", 10, 0.78125, 5, 44},           // 44.5
    {"longLensNearTheEye", 50, 0.265625, 40, 42}, // 42.625
    {"behindTheTarget", 20, 1.0625, -20, 36},     // 36.25
};
class QorPvkLens : public QorPvkManipulatorScene,
                   public ::testing::WithParamInterface<PvkLensCase> {};

TEST_P(QorPvkLens, APointLandsByItsDepthAndTheLens)
{
  const PvkLensCase& c = GetParam();
  add(new PVK_Line({c.x, -0.25, c.z}, {c.x, 0.25, c.z}));
  QorPvkManipulator manipulator(view);
  manipulator.setPerspective(true);
  manipulator.setLensLength(c.lens);
  device.update();
  EXPECT_EQ(columnOf(kPvkSceneBlue.rgb()), c.column);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvkLens, ::testing::ValuesIn(kPvkLensCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A drawing whose current view looks along (1, 0, 0) at a field 20 high,
/// under a user coordinate system turned a quarter about z.
class QorPvkHostView : public ::testing::Test {
protected:
  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    KyDbObjectId active;
    {
      KyDbOpenGuard<KyDbViewportTable> viewports(mDb.viewportTableId(), KyDbOpenMode::eForRead);
      ASSERT_TRUE(viewports);
      ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->setHeight(20), Kymo::eOk);
    ASSERT_EQ(view->setViewDirection(KyGeVector3d(1, 0, 0)), Kymo::eOk);
    KyGeMatrix3d quarter;
    quarter.setCoordSystem({5, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    ASSERT_EQ(kyedSetCurrentUCS(quarter), kKyEdNormal);
  }
  void TearDown() override
  {
    kyedSetCurrentUCS(KyGeMatrix3d());
    hostApplicationServices()->setWorkingDatabase(nullptr);
  }
  KyDbDatabase mDb;
};

TEST_F(QorPvkHostView, TheHostsViewComesInWorldCoordinates)
{
  EXPECT_DOUBLE_EQ(QorPvkManipulator::hostViewSize(), 20.0);
  // The host's screen is 800 by 600.
  EXPECT_DOUBLE_EQ(QorPvkManipulator::hostViewWidth(), 20.0 * 800 / 600);
  const PVK_Vector direction = QorPvkManipulator::hostViewDirection();
  EXPECT_NEAR(direction.x, 1.0, 1e-12);
  EXPECT_NEAR(direction.y, 0.0, 1e-12);
  EXPECT_NEAR(direction.z, 0.0, 1e-12);
}

TEST_F(QorPvkHostView, PointsAndVectorsGoBetweenUserAndWorldAndBack)
{
  const PVK_Point user{1, 2, 3};
  const PVK_Point world = QorPvkManipulator::ucsToWorldPoint(user);
  EXPECT_NEAR(world.x, 3.0, 1e-12); // 5 - 2
  EXPECT_NEAR(world.y, 1.0, 1e-12);
  EXPECT_NEAR(world.z, 3.0, 1e-12);
  const PVK_Point back = QorPvkManipulator::worldToUcsPoint(world);
  EXPECT_NEAR((back - user).length(), 0.0, 1e-12);
  // A vector turns without the origin's shift.
  const PVK_Vector along = QorPvkManipulator::ucsToWorldVector({1, 0, 0});
  EXPECT_NEAR((along - PVK_Vector{0, 1, 0}).length(), 0.0, 1e-12);
  const PVK_Vector again = QorPvkManipulator::worldToUcsVector(along);
  EXPECT_NEAR((again - PVK_Vector{1, 0, 0}).length(), 0.0, 1e-12);
}

/// A host view: its description and the world centre it shows.
struct PvkHostViewCase {
  const char* name;
  int mode;
  double front, back;
  KyGePoint3d target;
  KyGeVector3d direction;
  double twist;
  KyGePoint2d centre; // in the view's display frame
  double height, lens;
  PVK_Point worldCentre;
};

const PvkHostViewCase kPvkHostViews[] = {
    {"ParallelPlan", 0, 0, 0, {1, 2, 0}, {0, 0, 1}, 0, {3, 4}, 10, 50, {4, 6, 0}},
    {"ParallelFromTheSouthWest", 0, 0, 0, {0, 0, 0}, {-1, -1, 1}, 0, {0, 0}, 20, 50, {0, 0, 0}},
    // Turned a quarter, a view from +x has +y up and -z across the screen.
    {"TwistedFromTheSide", 0, 0, 0, {0, 0, 0}, {1, 0, 0}, kPvkPi / 2, {3, 4}, 10, 50, {0, 4, -3}},
    {"FrontClipAtTheEye", 2, 3, 0, {0, 0, 0}, {0, 0, 1}, 0, {1, 0}, 6, 50, {1, 0, 0}},
    {"PerspectiveClipped",
     1 | 2 | 4 | 16,
     5,
     -5,
     {2, 2, 2},
     {0, -1, 0},
     0,
     {0, 0},
     8,
     35,
     {2, 2, 2}},
    {"PerspectiveTwisted", 1, 0, 0, {1, 0, 0}, {-1, -1, 1}, 5.5, {0, 0}, 12, 85, {1, 0, 0}},
};

void PrintTo(const PvkHostViewCase& c, std::ostream* os)
{
  *os << c.name;
}

KyResBufPtr pvkViewDescription(const PvkHostViewCase& c)
{
  const double target[3] = {c.target.x, c.target.y, c.target.z};
  const double direction[3] = {c.direction.x, c.direction.y, c.direction.z};
  const double centre[3] = {c.centre.x, c.centre.y, 0.0};
  return KyResBufPtr(kyutBuildList(RTDXF0, "VIEW", 71, c.mode, 43, c.front, 44, c.back, 12, target,
                                   11, direction, 50, c.twist, 10, centre, 40, c.height, 41, 0.0,
                                   42, c.lens, 0));
}

KyDbObjectId pvkActiveViewOf(const KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbViewportTable> viewports(db.viewportTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (viewports)
    viewports->getAt("*Active", id);
  return id;
}

void pvkExpectNear(const PVK_Vector& got, const PVK_Vector& want, const char* what)
{
  EXPECT_NEAR((got - want).length(), 0.0, 1e-9)
      << what << ": " << got.x << " " << got.y << " " << got.z;
}

/// A view on a device of the host's screen size (800 by 600), the working
/// drawing's current view set from a case.
class QorPvkHostViewSync : public ::testing::TestWithParam<PvkHostViewCase> {
protected:
  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    view = PVK_View::create(&device);
  }
  void TearDown() override
  {
    view->release();
    hostApplicationServices()->setWorkingDatabase(nullptr);
  }
  void expectCameraOf(const PvkHostViewCase& c)
  {
    const PVK_Camera& cam = *view->camera();
    EXPECT_EQ(cam.perspective, (c.mode & 1) != 0);
    EXPECT_EQ(cam.frontClipping, (c.mode & 2) != 0);
    EXPECT_EQ(cam.backClipping, (c.mode & 4) != 0);
    EXPECT_EQ(cam.frontClipAtEye, (c.mode & 16) == 0);
    EXPECT_EQ(cam.frontClip, c.front);
    EXPECT_EQ(cam.backClip, c.back);
    pvkExpectNear(cam.target, {c.target.x, c.target.y, c.target.z}, "target");
    const PVK_Vector d = PVK_Vector{c.direction.x, c.direction.y, c.direction.z}.unit();
    pvkExpectNear(cam.direction, d, "direction");
    EXPECT_NEAR(QorPvkManipulator::twistAngle(cam.up, cam.direction), c.twist, 1e-9);
    pvkExpectNear(cam.centre, c.worldCentre, "centre");
    // The host's field fills the window of its screen's shape, a unit as
    // many pixels as on the screen; the lens value is the lens length over
    // the 42 mm frame diagonal times the field's (5/3 of its height).
    EXPECT_NEAR(cam.fieldHeight, c.height, 1e-9);
    EXPECT_NEAR(cam.fieldWidth, c.height * 4 / 3, 1e-9);
    EXPECT_NEAR(cam.pixelScaleX, 600 / c.height, 1e-9);
    EXPECT_NEAR(cam.pixelScaleY, 600 / c.height, 1e-9);
    EXPECT_NEAR(cam.lens, c.lens * c.height * 5 / 3 / 42, 1e-9);
  }
  KyDbDatabase mDb;
  PVK_Device device{800, 600};
  PVK_View* view = nullptr;
};

// The working drawing's view comes from the host's view variables, with
// the host's scale kept or fitted (the same on a window of the screen's size).
TEST_P(QorPvkHostViewSync, TheCameraTakesTheWorkingDrawingsView)
{
  const PvkHostViewCase& c = GetParam();
  ASSERT_EQ(kyedSetCurrentView(pvkViewDescription(c).get()), kKyEdNormal);
  for (const bool keepScale : {true, false}) {
    SCOPED_TRACE(keepScale ? "keeping the host's scale" : "fitted");
    QorPvkManipulator(view).setFromHostView(&mDb, keepScale);
    expectCameraOf(c);
  }
}

// Another drawing's view comes from its viewport record; its height is
// what the host's screen shows, so the host's scale is kept as for the
// working drawing.
TEST_P(QorPvkHostViewSync, TheCameraTakesAnotherDrawingsViewFromItsRecord)
{
  const PvkHostViewCase& c = GetParam();
  KyDbDatabase other;
  {
    KyDbOpenGuard<KyDbViewportTableRecord> record(pvkActiveViewOf(other), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->setViewMode(c.mode), Kymo::eOk);
    ASSERT_EQ(record->setFrontClipDistance(c.front), Kymo::eOk);
    ASSERT_EQ(record->setBackClipDistance(c.back), Kymo::eOk);
    ASSERT_EQ(record->setTarget(c.target), Kymo::eOk);
    ASSERT_EQ(record->setViewDirection(c.direction), Kymo::eOk);
    ASSERT_EQ(record->setViewTwist(c.twist), Kymo::eOk);
    ASSERT_EQ(record->setCenterPoint(c.centre), Kymo::eOk);
    ASSERT_EQ(record->setHeight(c.height), Kymo::eOk);
    ASSERT_EQ(record->setWidth(c.height * 4 / 3), Kymo::eOk);
    ASSERT_EQ(record->setLensLength(c.lens), Kymo::eOk);
  }
  for (const bool keepScale : {true, false}) {
    SCOPED_TRACE(keepScale ? "keeping the host's scale" : "fitted");
    QorPvkManipulator(view).setFromHostView(&other, keepScale);
    expectCameraOf(c);
  }
}

// What the camera took goes back to the host unchanged, over a different
// view of the same size.
TEST_P(QorPvkHostViewSync, TheCameraGoesBackToTheHostAsItCame)
{
  const PvkHostViewCase& c = GetParam();
  ASSERT_EQ(kyedSetCurrentView(pvkViewDescription(c).get()), kKyEdNormal);
  QorPvkManipulator manipulator(view);
  manipulator.setFromHostView(&mDb, true);
  PvkHostViewCase elsewhere = kPvkHostViews[&c == &kPvkHostViews[0] ? 1 : 0];
  elsewhere.height = c.height;
  ASSERT_EQ(kyedSetCurrentView(pvkViewDescription(elsewhere).get()), kKyEdNormal);
  manipulator.applyToHostView();
  KyDbOpenGuard<KyDbViewportTableRecord> record(pvkActiveViewOf(mDb), KyDbOpenMode::eForRead);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->viewMode(), c.mode);
  EXPECT_EQ(record->frontClipDistance(), c.front);
  EXPECT_EQ(record->backClipDistance(), c.back);
  EXPECT_TRUE(record->target().isEqualTo(c.target));
  EXPECT_TRUE(record->viewDirection().normal().isEqualTo(c.direction.normal()));
  EXPECT_NEAR(record->viewTwist(), c.twist, 1e-9);
  EXPECT_NEAR(record->centerPoint().x, c.centre.x, 1e-9);
  EXPECT_NEAR(record->centerPoint().y, c.centre.y, 1e-9);
  EXPECT_NEAR(record->height(), c.height, 1e-9);
  EXPECT_NEAR(record->width(), c.height * 4 / 3, 1e-9);
  EXPECT_NEAR(record->lensLength(), c.lens, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Views, QorPvkHostViewSync, ::testing::ValuesIn(kPvkHostViews),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorPvkHostViewMissing, ADrawingWithoutACurrentViewLeavesTheCamera)
{
  PVK_Device device{80, 60};
  PVK_View* view = PVK_View::create(&device);
  view->camera()->centre = {1, 2, 3};
  const PVK_Camera before = *view->camera();
  KyDbDatabase bare(false);
  QorPvkManipulator(view).setFromHostView(&bare, false);
  QorPvkManipulator(view).setFromHostView(nullptr, false);
  EXPECT_EQ(*view->camera(), before);
  view->release();
}

// A view that has left its device has no camera to send: the host's view stays.
TEST(QorPvkHostViewMissing, AViewWithoutACameraLeavesTheHostsView)
{
  KyDbDatabase db;
  hostApplicationServices()->setWorkingDatabase(&db);
  ASSERT_EQ(kyedSetCurrentView(pvkViewDescription(kPvkHostViews[3]).get()), kKyEdNormal);
  PVK_Device device{80, 60};
  PVK_View* view = PVK_View::create(&device);
  view->detach();
  QorPvkManipulator(view).applyToHostView();
  {
    KyDbOpenGuard<KyDbViewportTableRecord> record(pvkActiveViewOf(db), KyDbOpenMode::eForRead);
    EXPECT_EQ(record->viewMode(), kPvkHostViews[3].mode);
    EXPECT_EQ(record->frontClipDistance(), kPvkHostViews[3].front);
    EXPECT_EQ(record->height(), kPvkHostViews[3].height);
  }
  view->release();
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

} // namespace
