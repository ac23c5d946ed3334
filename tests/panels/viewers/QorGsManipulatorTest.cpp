// QorGsManipulatorTest.cpp - the viewer's camera arithmetic on two host views:
// fits, presets, zoom rectangles, drags and the view limits; the processor
// exception translator around host calls.
#include "QorGsManipulator.h"

#include <cfenv>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGsManager.h"
#include "QorHostView.h"
#include "QorOsException.h"

namespace {

// Puts two views on the same known camera, applies manipulator calls and compares the resulting
// camera with values worked out from these pixel sizes. Measurements are read from the twin view,
// and many tests then check that the main view agrees. Views keep their state within a test, so
// later steps build on earlier ones, while gtest makes a fresh fixture for the next test. One
// derived fixture opens a drawing and must close it again, because another test requires that
// there is no working database. The last test leaves the views and checks how floating-point
// faults become exceptions.
constexpr int kWidth = 200, kHeight = 100;

/// A main and a twin view of 200 by 100 pixels looking down on the origin,
/// 20 by 10 units: ten pixels a unit.
class QorGsManipulatorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The field of 20 by 10 has the same aspect of 2 as the 200 by 100 pixels, so one pixel is 0.1
    // unit both across and down. The tolerances of 0.11 further on allow just over one pixel.
    for (KyGsView* view : {&mMain, &mTwin}) {
      view->setViewport(0, 0, kWidth, kHeight);
      ASSERT_TRUE(view->setView({0, 0, 30}, {0, 0, 0}, {0, 1, 0}, 20, 10));
    }
  }
  // Uses mExtents as it stands at the call, so a test that wants another box sets the member first
  // and then calls make.
  QorGsManipulator make(bool respectLimits = false)
  {
    return QorGsManipulator(&mMain, &mTwin, kWidth, kHeight, mExtents, respectLimits);
  }
  /// Both views hold the same camera.
  void expectTwins() const
  {
    EXPECT_TRUE(mMain.position().isEqualTo(mTwin.position()));
    EXPECT_TRUE(mMain.target().isEqualTo(mTwin.target()));
    EXPECT_TRUE(mMain.upVector().isEqualTo(mTwin.upVector()));
    EXPECT_DOUBLE_EQ(mMain.fieldHeight(), mTwin.fieldHeight());
    EXPECT_DOUBLE_EQ(mMain.fieldWidth(), mTwin.fieldWidth());
  }
  // Measured on the twin view alone; a following expectTwins extends the result to the main view.
  double distance() const { return (mTwin.position() - mTwin.target()).length(); }
  KyGsView mMain, mTwin;
  // The sides are 10, 4 and 2, so the middle is (5, 2, 1), which the fits must look at.
  KyDbExtents mExtents{KyGePoint3d(0, 0, 0), KyGePoint3d(10, 4, 2)};
};

TEST_F(QorGsManipulatorTest, AParallelFitLooksFromTheDistanceOfAFiftyMillimetreLens)
{
  QorGsManipulator manipulator = make();
  // The two pixel rows are 99 apart, nearly the full height of the window. That distance is the 99
  // in the margin below.
  manipulator.fitExtents(kHeight - 1, 0);
  // Aspect 2: the box is 10 wide, 4 high, so the width decides, 5 of
  // height, grown by three pixels' worth each side.
  const double margin = 5.0 * 3 / 99;
  // The margin is 5 * 3 / 99 = 0.1515, so the width is 10.303 and the height half of that, 5.1515.
  const double height = (10 + 2 * margin) / 2;
  EXPECT_NEAR(mTwin.fieldHeight(), height, 1e-9);
  EXPECT_NEAR(mTwin.fieldWidth(), 2 * height, 1e-9);
  // With a width of twice the height, the field's diagonal is sqrt(5) * height = 11.519, and 50 /
  // 42 of it gives a distance of about 13.713.
  EXPECT_NEAR(distance(), std::sqrt(5.0) * height * 50 / 42, 1e-9);
  EXPECT_TRUE(mTwin.target().isEqualTo({5, 2, 1})) << "the middle of the box";
  EXPECT_TRUE((mTwin.position() - mTwin.target()).isCodirectionalTo({0, 0, 1}));
  expectTwins();
}

TEST_F(QorGsManipulatorTest, AFitOfNoPixelsOrOfAnEmptyBoxChangesNothing)
{
  // Equal rows span no pixels, so there is no height to fit the box into.
  make().fitExtents(40, 40);
  EXPECT_TRUE(mTwin.position().isEqualTo({0, 0, 30}));
  EXPECT_DOUBLE_EQ(mTwin.fieldHeight(), 10);
  // A default-constructed box is empty. The manipulator must be made after this assignment to be
  // given it.
  mExtents = KyDbExtents();
  make().fitExtents(kHeight - 1, 0);
  EXPECT_DOUBLE_EQ(mTwin.fieldHeight(), 10) << "a field of 0 is refused by the host";
}

TEST_F(QorGsManipulatorTest, APerspectiveFitKeepsTheDistance)
{
  for (KyGsView* view : {&mMain, &mTwin})
    ASSERT_TRUE(view->setView({0, 0, 30}, {0, 0, 0}, {0, 1, 0}, 20, 10, true));
  make().fitExtents(kHeight - 1, 0);
  // The same fit in a parallel view would set a distance of about 13.71, so a result of 30 shows
  // that the projection decides.
  EXPECT_NEAR(distance(), 30, 1e-9) << "the eye moves with the target";
  EXPECT_TRUE(mTwin.isPerspective());
  expectTwins();
}

// The direction points from the target to the eye. The up vector gives just the side towards which
// the camera's up must lean, not its exact value.
struct PresetCase {
  const char* name;
  int index;
  KyGeVector3d direction, up;
};
// The slanted directions are not unit vectors: (1, 1, 1) has length sqrt(3). The test compares
// presetDirection with them unscaled, so a normalised result would fail.
const PresetCase kPresets[] = {
    {"top", 0, {0, 0, 1}, {0, 1, 0}},         {"bottom", 1, {0, 0, -1}, {0, 1, 0}},
    {"left", 2, {-1, 0, 0}, {0, 0, 1}},       {"right", 3, {1, 0, 0}, {0, 0, 1}},
    {"front", 4, {0, -1, 0}, {0, 0, 1}},      {"back", 5, {0, 1, 0}, {0, 0, 1}},
    {"southWest", 6, {-1, -1, 1}, {0, 0, 1}}, {"southEast", 7, {1, -1, 1}, {0, 0, 1}},
    {"northEast", 8, {1, 1, 1}, {0, 0, 1}},   {"northWest", 9, {-1, 1, 1}, {0, 0, 1}},
};

class QorGsManipulatorPreset : public QorGsManipulatorTest,
                               public ::testing::WithParamInterface<PresetCase> {};

TEST_P(QorGsManipulatorPreset, LooksAlongThePresetWithAnUpright)
{
  const PresetCase& c = GetParam();
  make().applyPreset(c.index);
  EXPECT_TRUE((mTwin.position() - mTwin.target()).isCodirectionalTo(c.direction));
  // The up vector is perpendicular to the sight and, but for plan views,
  // leans towards z.
  const KyGeVector3d up = mTwin.upVector();
  // For southWest, an up along (1, 1, 2) meets both checks: its product with (-1, -1, 1) is -1 - 1
  // + 2 = 0, and with z it is 2.
  EXPECT_NEAR(up.dotProduct(c.direction), 0, 1e-9);
  EXPECT_GT(up.dotProduct(c.up), 0);
  EXPECT_TRUE(QorGsManipulator::presetDirection(c.index).isEqualTo(c.direction));
  expectTwins();
}
// The names become part of the test names, so they must be unique and hold only characters that
// gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Presets, QorGsManipulatorPreset, ::testing::ValuesIn(kPresets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGsManipulatorTest, AZoomRectangleWithoutAreaChangesNothing)
{
  // The first rectangle has no height, the second no width; either one alone must be enough to
  // refuse the zoom.
  make().zoomWindow(RECT{50, 40, 90, 40});
  make().zoomWindow(RECT{50, 40, 50, 60});
  EXPECT_TRUE(mTwin.target().isEqualTo({0, 0, 0}));
  EXPECT_DOUBLE_EQ(mTwin.fieldHeight(), 10);
}

TEST_F(QorGsManipulatorTest, AZoomRectangleCentresAndFillsTheWindow)
{
  // Pixels 100..140 across, 20..40 down: 4 by 2 units about (2, 2).
  make().zoomWindow(RECT{100, 20, 140, 40});
  EXPECT_NEAR(mTwin.fieldWidth(), 4, 1e-9);
  EXPECT_NEAR(mTwin.fieldHeight(), 2, 1e-9);
  // The middle pixel is (120, 30). That is 20 pixels right of the window's middle and 20 above it,
  // as rows count downwards, hence (2, 2).
  EXPECT_NEAR(mTwin.target().x, 2, 0.11);
  EXPECT_NEAR(mTwin.target().y, 2, 0.11);
  expectTwins();
}

TEST_F(QorGsManipulatorTest, CentringOnThePixelOfTheTargetMovesNothing)
{
  make().centreAt({100, 50});
  EXPECT_NEAR(mTwin.target().x, 0, 1e-9);
  EXPECT_NEAR(mTwin.target().y, 0, 0.11) << "within a pixel";
  // The first call may have moved the target by up to a pixel in y but not in x, so x can still be
  // checked exactly here.
  make().centreAt({150, 50});
  EXPECT_NEAR(mTwin.target().x, 5, 1e-9) << "50 pixels right is 5 units";
  EXPECT_DOUBLE_EQ(mTwin.fieldHeight(), 10) << "a pure move";
}

TEST_F(QorGsManipulatorTest, DraggingZoomsByTheShareOfHalfTheHeight)
{
  // 25 pixels up is half of the 50 pixels of half height, so the factor is 1 + 0.5 and the field
  // shrinks from 10 to 6.667.
  make().zoomDrag({10, 50}, {10, 25});
  EXPECT_NEAR(mTwin.fieldHeight(), 10 / 1.5, 1e-9) << "up a quarter: 1.5 times larger";
  // Starts from the field of 6.667 left by the first drag. The way down multiplies by 1.5 instead
  // of halving the scale, so a drag and its reverse cancel out.
  make().zoomDrag({10, 25}, {10, 50});
  EXPECT_NEAR(mTwin.fieldHeight(), 10, 1e-9);
  make().zoomDrag({10, 50}, {90, 50});
  EXPECT_NEAR(mTwin.fieldHeight(), 10, 1e-9) << "across only: nothing";
}

TEST_F(QorGsManipulatorTest, PanningFollowsTheMouse)
{
  make().panDrag({100, 50}, {120, 40});
  // The picture follows the mouse 2 right and 1 up, so the camera goes the other way.
  EXPECT_NEAR(mTwin.target().x, -2, 1e-9);
  EXPECT_NEAR(mTwin.target().y, -1, 1e-9);
  EXPECT_DOUBLE_EQ(mTwin.fieldHeight(), 10);
  expectTwins();
}

TEST_F(QorGsManipulatorTest, DollyingMovesTheEyeAlongItsSight)
{
  for (KyGsView* view : {&mMain, &mTwin})
    ASSERT_TRUE(view->setView({0, 0, 30}, {0, 0, 0}, {0, 1, 0}, 20, 10, true));
  make().dollyDrag({10, 50}, {10, 25});
  // Distance and field height shrink by the same factor, to 20 and 6.667. Their ratio stays at one
  // third, so the viewing angle does not change.
  EXPECT_NEAR(distance(), 30 / 1.5, 1e-9);
  EXPECT_NEAR(mTwin.fieldHeight(), 10 / 1.5, 1e-9);
  expectTwins();
}

TEST_F(QorGsManipulatorTest, DollyingDownTakesTheEyeAwayAsFarAsUpBringsItNear)
{
  for (KyGsView* view : {&mMain, &mTwin})
    ASSERT_TRUE(view->setView({0, 0, 30}, {0, 0, 0}, {0, 1, 0}, 20, 10, true));
  make().dollyDrag({10, 25}, {10, 50});
  // The inverse of the drag up: the distance becomes 45 and the field height 15, while the target
  // stays put.
  EXPECT_NEAR(distance(), 30 * 1.5, 1e-9);
  EXPECT_NEAR(mTwin.fieldHeight(), 10 * 1.5, 1e-9);
  EXPECT_TRUE(mTwin.target().isEqualTo({0, 0, 0}));
  expectTwins();
}

struct PerspectivePickCase {
  const char* name;
  // Holding the call as a function lets one test body check both ways of picking a middle.
  std::function<void(QorGsManipulator&)> pick;
  double fieldHeight;
  double x, y; // where the new line of sight meets the plane of the old target
};
const PerspectivePickCase kPerspectivePicks[] = {
    // Pixels 100..140 across, 20..40 down: 4 by 2 units about (2, 2).
    {"zoomWindow",
     [](QorGsManipulator& m) {
       m.zoomWindow(RECT{100, 20, 140, 40});
     },
     2, 2, 2},
    {"centre",
     [](QorGsManipulator& m) {
       m.centreAt({150, 50});
     },
     10, 5, 0},
};

// gtest finds this overload through the argument's namespace, so it must stay beside the struct.
// Without it, a failure would show the parameter as raw bytes.
void PrintTo(const PerspectivePickCase& c, std::ostream* out)
{
  *out << c.name;
}

class QorGsManipulatorPerspectivePick : public QorGsManipulatorTest,
                                        public ::testing::WithParamInterface<PerspectivePickCase> {
};

// In perspective the eye stays where it is: it turns towards the picked
// middle, keeping its distance to the target, and narrows its field.
TEST_P(QorGsManipulatorPerspectivePick, TurnsTheEyeTowardsThePickedMiddle)
{
  const PerspectivePickCase& c = GetParam();
  for (KyGsView* view : {&mMain, &mTwin})
    ASSERT_TRUE(view->setView({0, 0, 30}, {0, 0, 0}, {0, 1, 0}, 20, 10, true));
  QorGsManipulator manipulator = make();
  c.pick(manipulator);
  EXPECT_TRUE(mTwin.position().isEqualTo({0, 0, 30}));
  EXPECT_NEAR(distance(), 30, 1e-9);
  EXPECT_NEAR(mTwin.fieldHeight(), c.fieldHeight, 1e-9);
  EXPECT_NEAR(mTwin.fieldWidth(), 2 * c.fieldHeight, 1e-9);
  EXPECT_TRUE(mTwin.isPerspective());
  const KyGeVector3d look = mTwin.target() - mTwin.position();
  // The next step divides by this component, and a negative value also ensures that the sight
  // meets the plane in front of the eye.
  ASSERT_LT(look.z, 0);
  // Stretches the sight from z = 30 down to z = 0. When centring on (5, 0), the new target lies 30
  // from the eye, at about (4.93, 0, 0.41), so it is off the plane and cannot be compared
  // directly.
  const KyGePoint3d met = mTwin.position() + look * (30 / -look.z);
  EXPECT_NEAR(met.x, c.x, 0.11) << "within a pixel";
  EXPECT_NEAR(met.y, c.y, 0.11);
  expectTwins();
}
INSTANTIATE_TEST_SUITE_P(Picks, QorGsManipulatorPerspectivePick,
                         ::testing::ValuesIn(kPerspectivePicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGsManipulatorTest, WithoutADrawingTheHostCameraChangesNothing)
{
  // A precondition: a drawing left open by another test would give the manipulator a host camera
  // to take.
  ASSERT_EQ(hostApplicationServices()->workingDatabase(), nullptr);
  make().takeHostCamera();
  EXPECT_TRUE(mTwin.position().isEqualTo({0, 0, 30}));
  EXPECT_DOUBLE_EQ(mTwin.fieldHeight(), 10);
  expectTwins();
}

/// The same views with a drawing open whose current view shows 300 units
/// over the host's 600 pixels of height (2 pixels a unit), turned a quarter.
class QorGsManipulatorHostCamera : public QorGsManipulatorTest {
protected:
  void SetUp() override
  {
    // Overriding SetUp hides the base version, so the two views get their starting camera through
    // this explicit call.
    QorGsManipulatorTest::SetUp();
    ASSERT_NE(kyDocManagerPtr()->newDocument("plan.qdf"), nullptr);
    mDb = hostApplicationServices()->workingDatabase();
    ASSERT_NE(mDb, nullptr);
    // Declared outside the block so that the id outlives the table's guard, which closes the table
    // before the record is opened for writing.
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbViewportTable> viewports(mDb->viewportTableId(), KyDbOpenMode::eForRead);
      ASSERT_EQ(viewports->getAt("*Active", id), Kymo::eOk);
    }
    mActive = id;
    KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(view->setViewDirection({0, 0, 1}), Kymo::eOk);
    ASSERT_EQ(view->setHeight(300), Kymo::eOk);
    ASSERT_EQ(view->setViewTwist(std::numbers::pi / 2), Kymo::eOk);
  }
  // gtest runs this even when an assertion in SetUp failed, so the drawing does not stay open for
  // later tests.
  void TearDown() override { kyDocManagerPtr()->closeAll(); }
  KyDbDatabase* mDb = nullptr;
  KyDbObjectId mActive;
};

// The camera keeps its sight, takes the host's scale at these pixels, its up
// and its projection, and looks at the middle of the extents (or, without
// extents, where it looked).
TEST_F(QorGsManipulatorHostCamera, TakesTheHostsScaleUpAndProjection)
{
  const struct {
    const char* name;
    KyDbExtents extents;
    bool perspective;
    KyGePoint3d lookedAt, target;
  } cases[] = {
      {"extents", mExtents, false, {0, 0, 0}, {5, 2, 1}},
      {"noExtents", KyDbExtents(), false, {3, -1, 0}, {3, -1, 0}},
      {"perspective", mExtents, true, {0, 0, 0}, {5, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case has moved the cameras, so both are put back, 30 above the looked-at point
    // and in parallel projection.
    for (KyGsView* view : {&mMain, &mTwin})
      ASSERT_TRUE(
          view->setView(c.lookedAt + KyGeVector3d(0, 0, 30), c.lookedAt, {0, 1, 0}, 20, 10));
    {
      // The inner block ends the write access before qorHostView reads the drawing.
      KyDbOpenGuard<KyDbViewportTableRecord> view(mActive, KyDbOpenMode::eForWrite);
      ASSERT_EQ(view->setViewMode(c.perspective ? KyDbAbstractViewTableRecord::kPerspective : 0),
                Kymo::eOk);
    }
    const std::optional<QorHostView> host = qorHostView(*mDb);
    ASSERT_TRUE(host);
    // Checks the premise of the expected sizes: 600 pixels over 300 units. At 2 pixels a unit, 200
    // by 100 pixels show 100 by 50 units.
    ASSERT_DOUBLE_EQ(host->pixelsPerUnit, 2);
    QorGsManipulator(&mMain, &mTwin, kWidth, kHeight, c.extents, false).takeHostCamera();
    EXPECT_TRUE(mTwin.target().isEqualTo(c.target));
    EXPECT_TRUE(mTwin.position().isEqualTo(c.target + KyGeVector3d(0, 0, 30)));
    EXPECT_NEAR(mTwin.fieldWidth(), kWidth / 2.0, 1e-9);
    EXPECT_NEAR(mTwin.fieldHeight(), kHeight / 2.0, 1e-9);
    EXPECT_TRUE(mTwin.upVector().isCodirectionalTo(host->upVector()));
    // The camera started with this up vector, so the comparison with the host's would prove
    // nothing if the twist had no effect.
    EXPECT_FALSE(mTwin.upVector().isCodirectionalTo({0, 1, 0})) << "turned by the twist";
    EXPECT_EQ(mTwin.isPerspective(), c.perspective);
    expectTwins();
  }
}

TEST_F(QorGsManipulatorTest, TheLeftHandleTurnsAboutTheVerticalOnly)
{
  // A drag of one arc-ball radius turns a quarter.
  make().orbitDrag({60, 50}, {20, 50}, 40, 4);
  // The 40 pixels to the left equal the radius of 40, so the eye swings from (0, 0, 30) to the
  // positive x axis. The up vector is the axis of this turn and stays as it was.
  EXPECT_TRUE((mTwin.position() - mTwin.target()).isCodirectionalTo({1, 0, 0}))
      << mTwin.position().x << "," << mTwin.position().y << "," << mTwin.position().z;
  EXPECT_TRUE(mTwin.upVector().isCodirectionalTo({0, 1, 0}));
  expectTwins();
}

TEST_F(QorGsManipulatorTest, TheTopHandleTurnsAboutTheHorizontalOnly)
{
  make().orbitDrag({100, 10}, {100, 50}, 40, 2);
  const KyGeVector3d sight = mTwin.position() - mTwin.target();
  EXPECT_NEAR(sight.x, 0, 1e-9);
  // 40 pixels down is again a quarter turn and brings the sight onto the y axis. The absolute
  // value leaves open which end the eye reaches.
  EXPECT_NEAR(std::abs(sight.y), 30, 1e-9);
  EXPECT_NEAR(sight.z, 0, 1e-9);
}

TEST_F(QorGsManipulatorTest, FreeOrbitsOfOnePointAndOrbitsOfKindOneTurnNothing)
{
  make().orbitDrag({120, 40}, {120, 40}, 40, 7);
  make().orbitDrag({120, 40}, {10, 90}, 40, 1);
  // Both orbits ran on the same views, so a turn by either would show here. The explicit tolerance
  // leaves room for rounding.
  EXPECT_TRUE(mTwin.position().isEqualTo({0, 0, 30}, KyGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(mTwin.upVector().isEqualTo({0, 1, 0}, KyGeTol(1e-9, 1e-9)));
}

TEST_F(QorGsManipulatorTest, AFreeOrbitAcrossTheBallTurnsTheCamera)
{
  // Row 49 is the ball's equator: the drag runs along it.
  make().orbitDrag({100, 49}, {140, 49}, 40, 7);
  const KyGeVector3d sight = mTwin.position() - mTwin.target();
  EXPECT_NEAR(sight.length(), 30, 1e-9) << "about the target";
  EXPECT_GT(std::abs(sight.x), 1.0);
  EXPECT_NEAR(sight.y, 0, 1e-9) << "a drag across turns about the vertical";
}

TEST_F(QorGsManipulatorTest, TheViewLimitsRefuseAViewTooSmallForTheDrawing)
{
  // The refused zoom comes first, while the field is still 10; the unlimited one after it changes
  // the views.
  make(true).zoomBy(1e10);
  EXPECT_DOUBLE_EQ(mTwin.fieldHeight(), 10);
  make(false).zoomBy(1e10);
  // 10 / 1e10 is 1e-9, so the tolerance has to be far smaller than that, or a field of 0 would
  // pass as well.
  EXPECT_NEAR(mTwin.fieldHeight(), 1e-9, 1e-20) << "without the limits the host takes it";
  EXPECT_FALSE(make(true).checkLimits({2e12, 0, 0}, 1));
  EXPECT_TRUE(make(true).checkLimits({2, 0, 0}, 1));
  EXPECT_TRUE(make(false).checkLimits({2e12, 0, 0}, 1));
}

TEST(QorOsException, AFloatingPointFaultInsideTheScopeIsThrownAndTheTranslatorRestored)
{
  ASSERT_EQ(QorOsExceptionHandler::translator(), nullptr);
  // Being volatile, the divisor is read at run time, so the division is really carried out and
  // raises the processor's flag instead of being folded away.
  volatile double zero = 0.0;
  bool caught = false;
  try {
    QorOsExceptionScope scope;
    EXPECT_EQ(QorOsExceptionHandler::translator(), &QorOsExceptionHandler::trans_func);
    volatile double quotient = 1.0 / zero;
    static_cast<void>(quotient);
    // The division itself just yields infinity and sets a flag; this call turns the flag into the
    // exception.
    scope.check();
  } catch (const QorOsExceptionFloatingPoint& fault) {
    caught = true;
    EXPECT_EQ(fault.code(), QorOsExceptionHandler::kFloatDivideByZero);
  }
  // Without this flag the test would pass even if nothing was thrown, because the check of the
  // code sits inside the handler.
  EXPECT_TRUE(caught);
  // The scope was left by the exception, so this shows that unwinding also puts the earlier
  // translator back.
  EXPECT_EQ(QorOsExceptionHandler::translator(), nullptr);
  // A second scope shows that the division fault already reported is not reported again.
  QorOsExceptionScope quiet;
  EXPECT_NO_THROW(quiet.check()) << "nothing raised since";
  EXPECT_THROW(QorOsExceptionHandler::trans_func(5), QorOsException);
}

} // namespace
