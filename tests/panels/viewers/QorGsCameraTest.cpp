// QorGsCameraTest.cpp - the view maths: the camera's defaults, refusals,
// near and far planes and viewport mapping; matrices; the clipper's cases;
// rectangle intersection.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "QorGsCamera.h"

namespace {

/// The clip point divided by w.
KyGePoint3d project(const QorGsCamera& camera, const KyGePoint3d& p)
{
  // The clip point is homogeneous, so the tests compare after the division. In a perspective view
  // w falls to zero at the eye itself, so a probed point has to lie in front of the eye.
  const QorGsPoint4d c = QorGsMatrix::transformPoint(camera.matrix(), p);
  return {c.x / c.w, c.y / c.w, c.z / c.w};
}

// Compares within 1e-9, as the projected values come out of matrix products. A failure is reported
// at a line of this helper, so the calling test is told from the test name or a trace.
void expectNear(const KyGePoint3d& got, const KyGePoint3d& want)
{
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.z, want.z, 1e-9);
}

// These values are compared exactly because they are stored settings, not results of matrix
// arithmetic. Other tests build on them: a refused setter must leave the value listed here.
TEST(QorGsCamera, ADefaultCameraHasTheSettingsOfTheTable)
{
  const QorGsCamera camera;
  EXPECT_FALSE(camera.isPerspective());
  EXPECT_EQ(camera.target(), KyGePoint3d(0, 0, -1));
  EXPECT_EQ(camera.direction(), KyGeVector3d(0, 0, 1));
  EXPECT_EQ(camera.upVector(), KyGeVector3d(0, 1, 0));
  EXPECT_EQ(camera.center(), KyGePoint3d(0, 0, -1));
  EXPECT_EQ(camera.lensLength(), 1.0);
  EXPECT_EQ(camera.fieldWidth(), 2.0);
  EXPECT_EQ(camera.fieldHeight(), 2.0);
  EXPECT_EQ(camera.frontZ(), 0.0);
  EXPECT_EQ(camera.backZ(), 1.0);
  EXPECT_TRUE(camera.frontClipAtEye());
  EXPECT_FALSE(camera.isFrontClipping());
  EXPECT_FALSE(camera.isBackClipping());
  EXPECT_TRUE(camera.clippingEnabled());
  EXPECT_EQ(camera.nearRatio(), 0.0001);
  EXPECT_EQ(camera.pixelsPerUnitX(), 1.0);
  EXPECT_EQ(camera.pixelsPerUnitY(), 1.0);
  EXPECT_EQ(camera.viewport(), QorRectangle(0, 0, 32, 32));
  // Half of the 32 pixel side. A step of 1 in projected x is 16 pixels, so the range from -1 to 1
  // covers the 32 pixels.
  EXPECT_EQ(camera.viewportScale().x, 16.0);
  EXPECT_EQ(camera.viewportOffset().y, 16.0);
  // The constructor updated: the eye at the origin, the target on the far plane.
  expectNear(project(camera, KyGePoint3d(0, 0, 0)), {0, 0, 0});
  // The default field is 2 by 2 about the centre, so a point 1 to the right and 1 up is the
  // field's corner, here on the far plane.
  expectNear(project(camera, KyGePoint3d(1, 1, -1)), {1, 1, -1});
}

// One call of a setter on a default camera, the answer it must give and the value a getter must
// return afterwards. For a refused value, want is the default, so a setter that returns false but
// still writes is caught.
struct SetterCase {
  const char* name;
  // A plain function pointer, which a lambda converts to only while it captures nothing.
  bool (*set)(QorGsCamera&);
  bool stored;
  double (*read)(const QorGsCamera&);
  double want;
};

// The pixel sizes are accepted or refused as a pair: (0, 2) must leave y at 1, and (3, -1) must
// leave x at 1. An up vector loses its part along the direction (0, 0, 1): (0, 0, -4) is accepted
// and leaves length 0, while a zero vector is refused. (0, 2, 3) becomes (0, 2, 0), which reads as
// 0 + 10 * 2 = 20; a vector cut to unit length would read 10.
const SetterCase kSetterCases[] = {
    {"lensPositive", [](QorGsCamera& c) { return c.setLensLength(3); }, true,
     [](const QorGsCamera& c) { return c.lensLength(); }, 3},
    {"lensZero", [](QorGsCamera& c) { return c.setLensLength(0); }, false,
     [](const QorGsCamera& c) { return c.lensLength(); }, 1},
    {"fieldWidthNegative", [](QorGsCamera& c) { return c.setFieldWidth(-2); }, false,
     [](const QorGsCamera& c) { return c.fieldWidth(); }, 2},
    {"fieldHeightPositive", [](QorGsCamera& c) { return c.setFieldHeight(5); }, true,
     [](const QorGsCamera& c) { return c.fieldHeight(); }, 5},
    {"nearRatioZero", [](QorGsCamera& c) { return c.setNearRatio(0); }, false,
     [](const QorGsCamera& c) { return c.nearRatio(); }, 0.0001},
    {"nearRatioPositive", [](QorGsCamera& c) { return c.setNearRatio(0.01); }, true,
     [](const QorGsCamera& c) { return c.nearRatio(); }, 0.01},
    {"pixelsZeroRefused", [](QorGsCamera& c) { return c.setPixelsPerUnit(0, 2); }, false,
     [](const QorGsCamera& c) { return c.pixelsPerUnitY(); }, 1},
    {"pixelsPositiveTaken", [](QorGsCamera& c) { return c.setPixelsPerUnit(3, 2); }, true,
     [](const QorGsCamera& c) { return c.pixelsPerUnitY(); }, 2},
    {"pixelsNegativeRefused", [](QorGsCamera& c) { return c.setPixelsPerUnit(3, -1); }, false,
     [](const QorGsCamera& c) { return c.pixelsPerUnitX(); }, 1},
    {"zeroDirection", [](QorGsCamera& c) { return c.setDirection(KyGeVector3d()); }, false,
     [](const QorGsCamera& c) { return c.direction().z; }, 1},
    {"zeroUp", [](QorGsCamera& c) { return c.setUpVector(KyGeVector3d()); }, false,
     [](const QorGsCamera& c) { return c.upVector().y; }, 1},
    {"upAlongDirectionStoredAsZero",
     [](QorGsCamera& c) { return c.setUpVector(KyGeVector3d(0, 0, -4)); }, true,
     [](const QorGsCamera& c) { return c.upVector().length(); }, 0},
    {"upMadeSquareToDirection", [](QorGsCamera& c) { return c.setUpVector(KyGeVector3d(0, 2, 3)); },
     true, [](const QorGsCamera& c) { return c.upVector().z + 10 * c.upVector().y; }, 20},
};

class QorGsCameraSetters : public ::testing::TestWithParam<SetterCase> {};

// Each case starts from a fresh camera, so no case depends on what an earlier one stored.
TEST_P(QorGsCameraSetters, StoreOnlyWhatTheyAccept)
{
  QorGsCamera camera;
  // The setter has to run before the getter in the next line, which reads the same camera.
  EXPECT_EQ(GetParam().set(camera), GetParam().stored);
  EXPECT_DOUBLE_EQ(GetParam().read(camera), GetParam().want);
}
// The name becomes part of the test's name, so it must be unique in the table and hold letters,
// digits or underscores alone.
INSTANTIATE_TEST_SUITE_P(Cases, QorGsCameraSetters, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A camera 10 units in front of the origin, looking down -z.
QorGsCamera cameraAtTen(bool perspective)
{
  // No update() is called here, so the matrix is still that of a default camera. Callers add their
  // own settings and then update before they project a point.
  QorGsCamera camera;
  camera.setTarget(KyGePoint3d(0, 0, 0));
  camera.setCenter(KyGePoint3d(0, 0, 0));
  // The vector runs from the target to the eye and its length counts: target (0, 0, 0) plus (0, 0,
  // 10) puts the eye at z = 10.
  camera.setDirection(KyGeVector3d(0, 0, 10));
  camera.setPerspective(perspective);
  return camera;
}

// Which clip planes are switched on and where the near and far planes must then lie.
struct PlaneCase {
  const char* name;
  bool perspective, front, back, enabled;
  // Measured along the view axis. A near distance of 0 means that the near plane is not probed in
  // this case.
  double nearDistance, farDistance; // from the eye
};

// With the eye at 10, a front plane at z = 2 is 10 - 2 = 8 away and a back plane at z = -3 is 10 +
// 3 = 13 away. With the front alone, far is 10 + (10 - 2) = 18.
const PlaneCase kPlaneCases[] = {
    // Without planes: near 0 (the near ratio stands in), far at the eye distance.
    {"parallelNoPlanes", false, false, false, true, 0, 10},
    {"perspectiveNoPlanes", true, false, false, true, 0, 10},
    // Front on, back off: far is L + (L - frontZ).
    {"parallelFrontOnly", false, true, false, true, 8, 18},
    {"perspectiveFrontOnly", true, true, false, true, 8, 18},
    {"parallelBoth", false, true, true, true, 8, 13},
    {"perspectiveBoth", true, true, true, true, 8, 13},
    // The master switch turns both planes off.
    {"clippingDisabled", false, true, true, false, 0, 10},
};

class QorGsCameraPlanes : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(QorGsCameraPlanes, NearLiesAtZeroAndFarAtMinusOne)
{
  const PlaneCase& c = GetParam();
  QorGsCamera camera = cameraAtTen(c.perspective);
  // Both positions are set in every case, even where the plane is off. A plane that is off must
  // have no effect: without planes, far stays at 10 and does not become 13.
  camera.setFrontZ(2);
  camera.setBackZ(-3);
  camera.setFrontClip(c.front);
  camera.setBackClip(c.back);
  camera.setClippingEnabled(c.enabled);
  camera.update();
  // A distance from the eye turns into a height on the z axis: far 13 is the point z = 10 - 13 =
  // -3, the back plane itself.
  EXPECT_NEAR(project(camera, KyGePoint3d(0, 0, 10 - c.farDistance)).z, -1.0, 1e-9);
  // At distance 0 the probe would be the eye, where the perspective division is by zero, so such
  // cases check the far plane alone.
  if (c.nearDistance > 0.0) {
    EXPECT_NEAR(project(camera, KyGePoint3d(0, 0, 10 - c.nearDistance)).z, 0.0, 1e-9);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGsCameraPlanes, ::testing::ValuesIn(kPlaneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGsCamera, PerspectiveWithoutPlanesPutsTheNearPlaneAtTheNearRatio)
{
  QorGsCamera camera = cameraAtTen(true);
  camera.update();
  // B = 0.0001 / 1.0001 of the far distance from the eye.
  const double b = 0.0001 / 1.0001;
  // The near plane is about 0.001 units from the eye, where depth changes steeply. Leaving out the
  // division by 1.0001 would move the probe by about 1e-7 units but z by about 1e-4, far more than
  // the tolerance.
  EXPECT_NEAR(project(camera, KyGePoint3d(0, 0, 10 - 10 * b)).z, 0.0, 1e-9);
}

TEST(QorGsCamera, TheFieldSpansMinusOneToOne)
{
  QorGsCamera parallel = cameraAtTen(false);
  parallel.setFieldWidth(8);
  parallel.setFieldHeight(4);
  parallel.update();
  // Half of the 8 by 4 field is 4 by 2, so (4, -2) is its lower right corner. Its depth is -1
  // because without planes the far plane passes through the target.
  expectNear(project(parallel, KyGePoint3d(4, -2, 0)), {1, -1, -1});
  // In perspective the lens length over the far distance gives the field
  // at the image plane: with lens 5 at distance 10, a field of 8 shows 16.
  QorGsCamera perspective = cameraAtTen(true);
  perspective.setLensLength(5);
  perspective.setFieldWidth(8);
  perspective.setFieldHeight(8);
  perspective.update();
  // Half of the 16 units shown is 8, so this point must land in the corner. A camera that ignored
  // the lens length would put it at 2.
  const KyGePoint3d p = project(perspective, KyGePoint3d(8, 8, 0));
  EXPECT_NEAR(p.x, 1.0, 1e-9);
  EXPECT_NEAR(p.y, 1.0, 1e-9);
}

TEST(QorGsCamera, TheCentreIsShownInTheMiddle)
{
  for (bool perspective : {false, true}) {
    SCOPED_TRACE(perspective);
    QorGsCamera camera = cameraAtTen(perspective);
    // The target stays at the origin, so the centre is moved off the line from the eye to the
    // target. The picture has to shift with it in both kinds of projection.
    camera.setCenter(KyGePoint3d(3, -2, 0));
    camera.update();
    const KyGePoint3d p = project(camera, KyGePoint3d(3, -2, 0));
    // Depth is left out, as it depends on the clip planes and not on the centre.
    EXPECT_NEAR(p.x, 0.0, 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-9);
  }
}

TEST(QorGsCamera, TheInverseViewingMatrixUndoesTheViewingMatrix)
{
  for (bool perspective : {false, true}) {
    SCOPED_TRACE(perspective);
    QorGsCamera camera;
    camera.setPerspective(perspective);
    camera.setTarget(KyGePoint3d(1, 2, 3));
    camera.setDirection(KyGeVector3d(-4, 5, 6));
    // Set after the direction, because the setter squares the vector to the direction in force.
    // (0, 0, 1) is not square to (-4, 5, 6), so the stored vector is tilted and the matrix gets no
    // simple axes.
    camera.setUpVector(KyGeVector3d(0, 0, 1));
    camera.setCenter(KyGePoint3d(2, 1, 3));
    // No update() comes before this, so the two matrices must fit each other straight after the
    // setters.
    const QorGsMatrix both =
        QorGsMatrix::multiply(camera.inverseViewingMatrix(), camera.viewingMatrix());
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(both(r, c), r == c ? 1.0 : 0.0, 1e-9) << r << "," << c;
  }
}

TEST(QorGsCamera, ViewportsChangeTheFieldInProportionToThePixelSize)
{
  QorGsCamera camera;
  // The viewport is the one the camera already has, so nothing changes and the answer is false.
  EXPECT_FALSE(camera.setViewport(QorRectangle(0, 0, 32, 32)));
  camera.setPixelsPerUnit(4, 2);
  // The field is the pixel count over the pixels per unit: 100 / 4 = 25 wide and 60 / 2 = 30 high.
  // The pixel size therefore has to be set before the viewport.
  EXPECT_TRUE(camera.setViewport(QorRectangle(0, 0, 100, 60)));
  EXPECT_EQ(camera.fieldWidth(), 25.0);
  EXPECT_EQ(camera.fieldHeight(), 30.0);
  // Not updated yet: the mapping is still the old viewport's.
  EXPECT_EQ(camera.viewportScale().x, 16.0);
  // After the update the scale is half the new width, 100 / 2 = 50, and the offset half the new
  // height, 60 / 2 = 30.
  camera.update();
  EXPECT_EQ(camera.viewportScale().x, 50.0);
  EXPECT_EQ(camera.viewportOffset().y, 30.0);
  // Storing a viewport leaves the field alone.
  camera.storeViewport(0, 0, 10, 10);
  // Had the 10 pixel viewport been used for the field, the width would now be 10 / 4 = 2.5.
  EXPECT_EQ(camera.fieldWidth(), 25.0);
}

// A pixel size of 0 would make the field endless and put every point in the
// middle of the picture: a new viewport keeps points apart.
TEST(QorGsCamera, AZeroPixelSizeLeavesPointsApart)
{
  QorGsCamera camera = cameraAtTen(false);
  // Refused, so the size stays at 1 pixel per unit and the new viewport makes the field 100 by 60.
  camera.setPixelsPerUnit(0, 0);
  camera.setViewport(QorRectangle(0, 0, 100, 60));
  camera.update();
  const KyGePoint3d left = project(camera, KyGePoint3d(-1, 0, 0));
  const KyGePoint3d right = project(camera, KyGePoint3d(1, 0, 0));
  // In a field 100 wide, -1 and 1 project to -0.02 and 0.02, so the points are 0.04 apart.
  EXPECT_GT(right.x - left.x, 0.01);
}

TEST(QorGsCamera, AssignedSettingsWaitForTheNextUpdate)
{
  QorGsCamera other = cameraAtTen(true);
  other.setFieldWidth(9);
  // A viewport unlike the default, so that copying it along with the settings would show.
  other.storeViewport(0, 0, 200, 100);
  QorGsCamera camera;
  camera.assignSettings(other);
  EXPECT_TRUE(camera.isPerspective());
  EXPECT_EQ(camera.fieldWidth(), 9.0);
  EXPECT_EQ(camera.viewport(), QorRectangle(0, 0, 32, 32));
  // The settings read back as the other camera's, but points still go through the default camera's
  // matrix until update() is called.
  expectNear(project(camera, KyGePoint3d(1, 1, -1)), {1, 1, -1});
}

// A new matrix is all zero and not the identity, so it has to be filled before it can transform
// anything.
TEST(QorGsMatrix, IsAllZeroWhenMadeAndTransformsColumnVectors)
{
  const QorGsMatrix zero;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(zero(r, c), 0.0);
  const QorGsMatrix t = QorGsMatrix::translation(1, 2, 3);
  EXPECT_EQ(t(0, 3), 1.0);
  EXPECT_EQ(QorGsMatrix::transposed(t)(3, 0), 1.0);
  // The right factor acts first: (1, 1, 1) is moved to (2, 3, 4) and then scaled to (4, 9, 16). In
  // the other order the result would be (3, 5, 7).
  EXPECT_EQ(QorGsMatrix::transformPoint(QorGsMatrix::multiply(QorGsMatrix::scaling(2, 3, 4), t),
                                        KyGePoint3d(1, 1, 1)),
            QorGsPoint4d(4, 9, 16, 1));
  // The four points are rows. Read as columns, the entry at row 0, column 3 would be 0.
  const QorGsMatrix rows(QorGsPoint4d(1, 2, 3, 4), QorGsPoint4d(), QorGsPoint4d(),
                         QorGsPoint4d(0, 0, 0, 1));
  EXPECT_EQ(rows(0, 3), 4.0);
}

// Seen from (1, 1, 0) the point lies at (1, 0, 5). A quarter turn takes that to (0, 1, 5), which
// is (1, 2, 5) in world terms. The axis has length 2, so its length must not scale the result.
TEST(QorGsMatrix, RotationTurnsAboutTheAxisThroughThePoint)
{
  const QorGsMatrix r =
      QorGsMatrix::rotation(std::numbers::pi / 2, KyGeVector3d(0, 0, 2), KyGePoint3d(1, 1, 0));
  const QorGsPoint4d p = QorGsMatrix::transformPoint(r, KyGePoint3d(2, 1, 5));
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 2.0, 1e-12);
  EXPECT_NEAR(p.z, 5.0, 1e-12);
}

TEST(QorGsMatrix, AFrameTakesWorldPointsIntoItsUnitAxes)
{
  // Less the origin, the point is (0, 5, 2), and its parts along the axes are 5, 0 and 2. An axis
  // of length 2 used as it stands would give 10 in place of 5.
  const QorGsMatrix m = QorGsMatrix::fromFrame(KyGePoint3d(1, 0, 0), KyGeVector3d(0, 2, 0),
                                               KyGeVector3d(-3, 0, 0), KyGeVector3d(0, 0, 1));
  EXPECT_EQ(QorGsMatrix::transformPoint(m, KyGePoint3d(1, 5, 2)), QorGsPoint4d(5, 0, 2, 1));
}

TEST(QorGsPoint4d, PointsAndVectorsCombineComponentwise)
{
  const QorGsPoint4d a(1, 2, 3, 1), b(0, 1, 1, 1);
  // Subtracting two points with w = 1 leaves w = 0, so adding a multiple of the vector to a point
  // keeps the point's w at 1.
  const QorGsVector4d v = a - b;
  EXPECT_EQ(v, QorGsVector4d(1, 1, 2, 0));
  EXPECT_EQ(b + 2.0 * v, QorGsPoint4d(2, 3, 5, 1));
  EXPECT_EQ(v * 3.0, QorGsVector4d(3, 3, 6, 0));
  EXPECT_NE(a, b);
  EXPECT_EQ(QorGsPoint4d(KyGePoint3d(1, 2, 3)), a);
}

// A segment in clip space, the planes in force and the result expected of both forms of the
// clipper.
struct ClipCase {
  const char* name;
  QorGsPoint4d p0, p1;
  bool nearOn, farOn;
  // 0 when a part of the segment is left, 1 when it is rejected.
  int want;
  QorGsPoint4d c0, c1; // after clipping
};

// With w = 1 the volume is x and y from -1 to 1 and z from -1 (far) to 0 (near). From x = -3 to 5
// the cuts are at 2/8 and 4/8 of the way. The corner case shares no outside plane between its
// ends, yet the line is at y = 2 where x reaches -1, so it misses the volume. Rejected segments
// keep their ends.
const ClipCase kClipCases[] = {
    {"wholyInsideUntouched",
     {-0.5, 0.2, -0.5, 1},
     {0.5, -0.2, -0.1, 1},
     true,
     true,
     0,
     {-0.5, 0.2, -0.5, 1},
     {0.5, -0.2, -0.1, 1}},
    // Both right of the view; their other bits (top, bottom) differ.
    {"outsideOnePlaneOtherBitsDiffer",
     {2, 3, -0.5, 1},
     {3, -3, -0.5, 1},
     true,
     true,
     1,
     {2, 3, -0.5, 1},
     {3, -3, -0.5, 1}},
    {"crossingLeftAndRight",
     {-3, 0, -0.5, 1},
     {1, 0, -0.5, 1},
     true,
     true,
     0,
     {-1, 0, -0.5, 1},
     {1, 0, -0.5, 1}},
    // Both ends outside, on either side: cut at both planes, each from the
    // unclipped segment.
    {"bothEndsOutsideCutAtBoth",
     {-3, 0, -0.5, 1},
     {5, 0, -0.5, 1},
     true,
     true,
     0,
     {-1, 0, -0.5, 1},
     {1, 0, -0.5, 1}},
    // An end on the right, top and far planes lies inside them.
    {"anEndOnThePlanesIsInside",
     {1, 1, -1, 1},
     {0.5, 0, -0.5, 1},
     true,
     true,
     0,
     {1, 1, -1, 1},
     {0.5, 0, -0.5, 1}},
    {"throughTheCornerRegionRejected",
     {-3, 0, -0.5, 1},
     {0, 3, -0.5, 1},
     true,
     true,
     1,
     {-3, 0, -0.5, 1},
     {0, 3, -0.5, 1}},
    {"beforeTheNearPlaneCut",
     {0, 0, 1, 1},
     {0, 0, -1, 1},
     true,
     false,
     0,
     {0, 0, 0, 1},
     {0, 0, -1, 1}},
    {"nearPlaneOff", {0, 0, 1, 1}, {0, 0, -1, 1}, false, false, 0, {0, 0, 1, 1}, {0, 0, -1, 1}},
    {"beyondTheFarPlaneCut",
     {0, 0, -0.5, 1},
     {0, 0, -3, 1},
     false,
     true,
     0,
     {0, 0, -0.5, 1},
     {0, 0, -1, 1}},
    {"wholyBeyondFarRejected",
     {0, 0, -2, 1},
     {0.5, 0, -3, 1},
     false,
     true,
     1,
     {0, 0, -2, 1},
     {0.5, 0, -3, 1}},
};

class QorGsClipSegments : public ::testing::TestWithParam<ClipCase> {};

TEST_P(QorGsClipSegments, KeepWhatLiesInTheVolume)
{
  const ClipCase& c = GetParam();
  // Copies, because this form of the clipper moves the ends in place and the table's values are
  // needed again below.
  QorGsPoint4d p0 = c.p0, p1 = c.p1;
  ASSERT_EQ(QorGsClip::clipSegment(p0, p1, c.nearOn, c.farOn), c.want);
  EXPECT_EQ(p0, c.c0);
  EXPECT_EQ(p1, c.c1);
  // The point form leaves the ends alone and gives the entry, else the exit.
  QorGsPoint4d out(9, 9, 9, 9);
  EXPECT_EQ(QorGsClip::clipSegmentPoint(c.p0, c.p1, c.nearOn, c.farOn, kQorClipAll, out), c.want);
  // Worked out from the table: an end that differs from its input was cut. When both were cut, the
  // entry is the one expected.
  const bool entered = c.c0 != c.p0, left = c.c1 != c.p1;
  // The nines stand for an output that was not written, as expected for segments that are rejected
  // or lie wholly inside.
  EXPECT_EQ(out, entered ? c.c0 : (left ? c.c1 : QorGsPoint4d(9, 9, 9, 9)));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGsClipSegments, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGsClip, TheMaskLeavesPlanesOut)
{
  QorGsPoint4d p0(-3, 0, -0.5, 1), p1(1, 0, -0.5, 1);
  // Without the left plane's bit the end at x = -3 is neither cut nor a reason to reject.
  EXPECT_EQ(QorGsClip::clipSegment(p0, p1, true, true, kQorClipAll & ~kQorClipLeft), 0);
  EXPECT_EQ(p0, QorGsPoint4d(-3, 0, -0.5, 1));
  // z = 1 lies before the near plane, but with that plane off it adds no bit.
  EXPECT_EQ(QorGsClip::outcode(QorGsPoint4d(2, -2, 1, 1), false, false),
            kQorClipRight | kQorClipBottom);
  EXPECT_EQ(QorGsClip::outcode(QorGsPoint4d(0, 0, 1, 1), true, false), kQorClipNear);
  EXPECT_EQ(QorGsClip::outcode(QorGsPoint4d(0, 0, -2, 1), false, true), kQorClipFar);
}

// The limits are 0 and 9 both ways and belong to the inside. A point below both low limits gets 1
// and 4, one beyond both high limits 2 and 8.
TEST(QorGsClip, PixelRegionCodes)
{
  EXPECT_EQ(QorGsClip::outcode2d(0, 9, 9, 0, 5, 5), 0);
  EXPECT_EQ(QorGsClip::outcode2d(0, 9, 9, 0, -1, -1), 1 | 4);
  EXPECT_EQ(QorGsClip::outcode2d(0, 9, 9, 0, 10, 10), 2 | 8);
  // Pixels on the rectangle's edges and corners lie inside it.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{9, 9}, std::pair{0, 9}, std::pair{9, 0}})
    EXPECT_EQ(QorGsClip::outcode2d(0, 9, 9, 0, x, y), 0) << x << ", " << y;
}

// Rectangles are given as left, top, width and height.
struct RectCase {
  const char* name;
  QorRectangle a, b, want;
};

// The last pixel is left + width - 1. In the overlapping case, columns 0 to 9 and 5 to 14 share 5
// to 9, and rows 0 to 9 and -5 to 4 share 0 to 4, so the result is 5 by 5. A disjoint pair gives
// width 0 but can keep a height, here 5.
const RectCase kRectCases[] = {
    {"bInsideA", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
    {"overlapping", {0, 0, 10, 10}, {5, -5, 10, 10}, {5, 0, 5, 5}},
    {"bCoversA", {2, 2, 3, 3}, {0, 0, 10, 10}, {2, 2, 3, 3}},
    {"disjoint", {0, 0, 10, 10}, {20, 0, 5, 5}, {0, 0, 0, 5}},
    {"touchingAtOnePixel", {0, 0, 10, 10}, {9, 9, 5, 5}, {9, 9, 1, 1}},
};

class QorRectangleIntersection : public ::testing::TestWithParam<RectCase> {};

TEST_P(QorRectangleIntersection, KeepsWhatBothShare)
{
  const QorRectangle got = QorRectangle::intersection(GetParam().a, GetParam().b);
  EXPECT_EQ(got, GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorRectangleIntersection, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorRectangle, EmptyAndContains)
{
  // A width of 0 is enough to be empty, although the height is still 5.
  EXPECT_TRUE(QorRectangle::intersection({0, 0, 10, 10}, {20, 0, 5, 5}).isEmpty());
  const QorRectangle r(2, 3, 4, 5);
  // The edges are inclusive: 2 + 4 - 1 = 5 and 3 + 5 - 1 = 7. So (5, 7) is the last pixel inside
  // and column 6 is outside.
  EXPECT_EQ(r.right(), 5);
  EXPECT_EQ(r.bottom(), 7);
  EXPECT_TRUE(r.contains(5, 7));
  EXPECT_FALSE(r.contains(6, 7));
  EXPECT_FALSE(r.contains(2, 2));
}

} // namespace
