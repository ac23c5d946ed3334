// KyGsManagerTest.cpp - views and devices of the graphics system: what an
// off-screen picture holds, what a clone takes, when a view redraws.
#include "KyGsManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "KyGiDrawable.h"
#include "KyGiGeometry.h"
#include "KyGsViews.h"
#include "KyRzImage.h"

namespace {

/// A box of 2 by 2 by 2 about the origin in one colour, counting its drawings.
class GsBoxDrawable : public KyGiDrawable {
public:
  explicit GsBoxDrawable(std::uint16_t color = 1) : mColor(color) {}
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(mColor);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    ++draws;
    KyGePoint3d corners[8];
    for (int i = 0; i < 8; ++i)
      corners[i] = KyGePoint3d(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const std::int32_t faces[] = {4, 0, 2, 3, 1, 4, 4, 5, 7, 6, 4, 0, 1, 5, 4,
                                  4, 2, 6, 7, 3, 4, 0, 4, 6, 2, 4, 1, 3, 7, 5};
    wd->geometry().shell(8, corners, std::uint32_t(std::size(faces)), faces);
    return true;
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  int draws = 0;

private:
  std::uint16_t mColor;
};

constexpr std::uint32_t kGsBackground = 0x203040;

/// An off-screen device of 64 by 64 with one view looking at the box from
/// above, the field 8 units wide.
class KyGsManagerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    KyGsManager* manager = kygsGetGsManager(this);
    ASSERT_NE(manager, nullptr);
    KyGsClassFactory* factory = manager->classFactory();
    device = factory->createOffScreenDevice();
    device->onSize(64, 64);
    device->setBackgroundColor(kGsBackground);
    view = factory->createView();
    view->setViewport(0, 0, 64, 64);
    ASSERT_TRUE(view->setView({0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 8, 8));
    ASSERT_TRUE(device->add(view.get()));
    ASSERT_TRUE(view->add(&box, manager->gsModel(nullptr)));
  }

  /// The colours of the device's pixels, outside and inside the box (8
  /// pixels a unit: the box covers pixels 24 to 39 each way).
  std::set<std::uint32_t> colorsOf(bool insideBox)
  {
    std::set<std::uint32_t> colors;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inside = x > 25 && x < 38 && y > 25 && y < 38;
        const bool outside = x < 22 || x > 41 || y < 22 || y > 41;
        if (insideBox ? inside : outside)
          colors.insert(device->at(x, y));
      }
    return colors;
  }

  GsBoxDrawable box;
  std::unique_ptr<KyGsDevice> device;
  std::unique_ptr<KyGsView> view;
};

TEST_F(KyGsManagerTest, AnOffScreenPictureKeepsTheExactBackgroundOutsideTheBox)
{
  view->setMode(kKyGsFlatShaded);
  device->update();
  EXPECT_EQ(colorsOf(false), std::set<std::uint32_t>{kGsBackground});
  const std::set<std::uint32_t> inside = colorsOf(true);
  ASSERT_EQ(inside.size(), 1u); // the top face, flat
  EXPECT_NE(*inside.begin(), kGsBackground);
  EXPECT_EQ(*inside.begin() & 0x00FFFF, 0u) << std::hex << *inside.begin(); // red, lit

  auto image = rzImgRepConstructor2(64, 64, 3, csRgb);
  ASSERT_TRUE(view->snapshot(*image, 0, 0));
  // Blue, green, red in the image's bytes.
  const std::uint8_t* corner = image->row(2);
  EXPECT_EQ(corner[0], 0x40);
  EXPECT_EQ(corner[1], 0x30);
  EXPECT_EQ(corner[2], 0x20);
  EXPECT_EQ(image->row(32)[4 * 32 + 2], *inside.begin() >> 16);
  EXPECT_FALSE(view->snapshot(*image, 64, 0));
  // From an offset the image runs past the picture: the rest is background.
  ASSERT_TRUE(view->snapshot(*image, 30, 0));
  EXPECT_EQ(image->row(32)[2], *inside.begin() >> 16); // pixel 30 of the view
  EXPECT_EQ(image->row(32)[4 * 40 + 2], 0x20);         // beyond its 64
}

TEST_F(KyGsManagerTest, AViewOutlivesItsDevice)
{
  device.reset();
  EXPECT_EQ(view->device(), nullptr);
  view->invalidate();
  view->update(); // paints on its own background
  EXPECT_EQ(view->picture().at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(box.draws, 1);
}

// Each mode a view switches to paints otherwise: the background inside the
// edges for hidden line, lit faces for the shaded ones, dark edges with them
// only with edges.
struct GsModeCase {
  const char* name;
  KyGsRenderMode mode;
  bool faceIsBackground;
  bool edgeDarkerThanFace;
};
const GsModeCase kGsModeCases[] = {
    {"hiddenLine", kKyGsHiddenLine, true, false},
    {"flatShaded", kKyGsFlatShaded, false, false},
    {"smoothShaded", kKyGsGouraudShaded, false, false},
    {"flatShadedWithEdges", kKyGsFlatShadedWithEdges, false, true},
};
class KyGsManagerModes : public KyGsManagerTest,
                         public ::testing::WithParamInterface<GsModeCase> {};

TEST_P(KyGsManagerModes, ModesSwitchOnAView)
{
  const GsModeCase& c = GetParam();
  ASSERT_TRUE(view->setMode(c.mode));
  EXPECT_EQ(view->mode(), c.mode);
  device->update();
  const std::uint32_t face = device->at(32, 32);
  EXPECT_EQ(face == kGsBackground, c.faceIsBackground) << std::hex << face;
  // The top face's edge runs along row 24 (its first pixels inside).
  const std::uint32_t edge = device->at(32, 24);
  EXPECT_EQ(edge != face && (edge >> 16) < (face >> 16), c.edgeDarkerThanFace)
      << std::hex << edge << " " << face;
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerModes, ::testing::ValuesIn(kGsModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A green line along x through the middle, 5 units under the box.
class GsLineUnderBox : public KyGiDrawable {
public:
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(3);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    const KyGePoint3d points[] = {{-3, 0, -5}, {3, 0, -5}};
    return wd->geometry().polyline(2, points);
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
};

// The wireframes leave faces unfilled, so what lies behind them shows; the
// other modes hide it.
struct GsWireCase {
  const char* name;
  KyGsRenderMode mode;
  bool lineShows;
};
const GsWireCase kGsWireCases[] = {
    {"wireframe2d", kKyGs2DWireframe, true},
    {"wireframe3d", kKyGs3DWireframe, true},
    {"hiddenLine", kKyGsHiddenLine, false},
    {"flatShaded", kKyGsFlatShaded, false},
};
class KyGsManagerWire : public KyGsManagerTest, public ::testing::WithParamInterface<GsWireCase> {};

TEST_P(KyGsManagerWire, WireframesShowWhatFacesHide)
{
  const GsWireCase& c = GetParam();
  GsLineUnderBox line;
  ASSERT_TRUE(view->add(&line, nullptr));
  ASSERT_TRUE(view->setMode(c.mode));
  device->update();
  bool green = false;
  for (int y = 30; y < 34; ++y)
    green = green || device->at(32, y) == 0x00FF00;
  EXPECT_EQ(green, c.lineShows);
  // Beside the line inside the box: the background in both hidden and wire.
  EXPECT_EQ(device->at(28, 28) == kGsBackground, c.mode <= kKyGsHiddenLine)
      << std::hex << device->at(28, 28);
  EXPECT_NE(device->at(32, 24), kGsBackground); // the top's edge
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerWire, ::testing::ValuesIn(kGsWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A red ball of radius 3 about the origin: a mesh of 12 bands of 24 facets.
class GsBallDrawable : public KyGiDrawable {
public:
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(1);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    constexpr std::uint32_t kRows = 13, kColumns = 25;
    std::vector<KyGePoint3d> points;
    for (std::uint32_t r = 0; r < kRows; ++r)
      for (std::uint32_t c = 0; c < kColumns; ++c) {
        const double up = std::numbers::pi * r / (kRows - 1),
                     round = 2 * std::numbers::pi * c / (kColumns - 1);
        points.emplace_back(3 * std::sin(up) * std::cos(round), 3 * std::sin(up) * std::sin(round),
                            3 * std::cos(up));
      }
    return wd->geometry().mesh(kRows, kColumns, points.data());
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
};

/// The largest bend of red along the rows well inside the ball's outline
/// (20 pixels of its 24 about the middle): how much the step from one pixel
/// to the next changes at the one after. Where the light falls off fast the
/// steps are large, but only a facet's edge bends them.
int largestBendInsideBall(const KyGsDevice& device)
{
  int largest = 0;
  auto inside = [](int px, int py) { return std::hypot(px + 0.5 - 32, py + 0.5 - 32) < 20; };
  auto red = [&](int px, int py) { return int(device.at(px, py) >> 16); };
  for (int y = 12; y < 52; ++y)
    for (int x = 12; x < 50; ++x)
      if (inside(x, y) && inside(x + 2, y))
        largest = std::max(largest, std::abs(red(x, y) - 2 * red(x + 1, y) + red(x + 2, y)));
  return largest;
}

// Smooth shading blends the light across the facets of a ball, where flat
// shading steps from facet to facet.
TEST_F(KyGsManagerTest, SmoothShadingBlendsAcrossFacets)
{
  GsBallDrawable ball;
  view->eraseAll();
  ASSERT_TRUE(view->add(&ball, nullptr));
  view->setMode(kKyGsFlatShaded);
  device->update();
  const int flat = largestBendInsideBall(*device);
  view->setMode(kKyGsGouraudShaded);
  device->update();
  const int smooth = largestBendInsideBall(*device);
  EXPECT_GT(flat, 24);
  EXPECT_LE(smooth, 8) << "flat " << flat;
  EXPECT_EQ(device->at(2, 2), kGsBackground);
}

// Faces meeting at an edge as sharp as a box's keep it: the top is lit as one.
TEST_F(KyGsManagerTest, SmoothShadingKeepsABoxsEdges)
{
  view->setMode(kKyGsFlatShaded);
  device->update();
  const std::set<std::uint32_t> flat = colorsOf(true);
  view->setMode(kKyGsGouraudShaded);
  device->update();
  EXPECT_EQ(colorsOf(true), flat);
}

/// A flat square of 6 facing the viewer, as a shell or a mesh, whose vertex
/// normals lean left on its left side and right on its right; drawn under a
/// model transform when given.
class GsLeaningSquare : public KyGiDrawable {
public:
  explicit GsLeaningSquare(bool asMesh = false, const KyGeMatrix3d& transform = {})
      : mAsMesh(asMesh), mTransform(transform)
  {
  }
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(1);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    const KyGePoint3d corners[] = {{-3, -3, 0}, {3, -3, 0}, {-3, 3, 0}, {3, 3, 0}};
    const KyGeVector3d normals[] = {{-1, 0, 1}, {1, 0, 1}, {-1, 0, 1}, {1, 0, 1}};
    const std::int32_t faces[] = {4, 0, 1, 3, 2};
    KyGiVertexData vertices;
    vertices.setNormals(normals);
    wd->geometry().pushModelTransform(mTransform);
    if (mAsMesh)
      wd->geometry().mesh(2, 2, corners, nullptr, nullptr, &vertices);
    else
      wd->geometry().shell(4, corners, 5, faces, nullptr, nullptr, &vertices);
    wd->geometry().popModelTransform();
    return true;
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }

private:
  bool mAsMesh;
  KyGeMatrix3d mTransform;
};

// The normals a drawable gives at the vertices of a shell or a mesh light a
// smooth face, not the face's own plane; flat shading keeps to the plane.
struct GsNormalsCase {
  const char* name;
  KyGsRenderMode mode;
  bool asMesh;
  bool leftAndRightDiffer;
};
const GsNormalsCase kGsNormalsCases[] = {
    {"smoothUsesThem", kKyGsGouraudShaded, false, true},
    {"smoothUsesThoseOfAMesh", kKyGsGouraudShaded, true, true},
    {"smoothWithEdgesUsesThem", kKyGsGouraudShadedWithEdges, false, true},
    {"flatKeepsThePlane", kKyGsFlatShaded, false, false},
};
class KyGsManagerNormals : public KyGsManagerTest,
                           public ::testing::WithParamInterface<GsNormalsCase> {};

TEST_P(KyGsManagerNormals, GivenVertexNormalsLightSmoothFaces)
{
  const GsNormalsCase& c = GetParam();
  GsLeaningSquare square(c.asMesh);
  view->eraseAll();
  ASSERT_TRUE(view->add(&square, nullptr));
  view->setMode(c.mode);
  device->update();
  const std::uint32_t left = device->at(12, 32), right = device->at(51, 32);
  EXPECT_NE(left, kGsBackground);
  EXPECT_EQ(left != right, c.leftAndRightDiffer) << std::hex << left << " " << right;
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerNormals, ::testing::ValuesIn(kGsNormalsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Normals turn with the model transform: the square turned half round about
// its middle looks as it did (normals left behind would light it mirrored).
TEST_F(KyGsManagerTest, VertexNormalsTurnWithTheModelTransform)
{
  view->eraseAll();
  view->setMode(kKyGsGouraudShaded);
  GsLeaningSquare square;
  ASSERT_TRUE(view->add(&square, nullptr));
  device->update();
  const std::uint32_t left = device->at(12, 32), right = device->at(51, 32);
  GsLeaningSquare turned(false, KyGeMatrix3d::rotation(std::numbers::pi, {0, 0, 1}));
  view->eraseAll();
  ASSERT_TRUE(view->add(&turned, nullptr));
  device->update();
  ASSERT_NE(left, right);
  EXPECT_EQ(device->at(12, 32), left) << std::hex << left << " " << right;
  EXPECT_EQ(device->at(51, 32), right);
}

/// An L of 6 in one face, its notch at the upper right; the first corner at
/// the notch's lower end, from where triangles would cover the notch.
class GsLFace : public KyGiDrawable {
public:
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(1);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    const KyGePoint3d corners[] = {{3, 0, 0},  {0, 0, 0},   {0, 3, 0},
                                   {-3, 3, 0}, {-3, -3, 0}, {3, -3, 0}};
    const std::int32_t faces[] = {6, 0, 1, 2, 3, 4, 5};
    return wd->geometry().shell(6, corners, 7, faces);
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
};

// A face bent inwards shades smooth only where it is: its notch stays empty.
TEST_F(KyGsManagerTest, SmoothShadingKeepsAFaceBentInwardsToItsOutline)
{
  GsLFace face;
  view->eraseAll();
  ASSERT_TRUE(view->add(&face, nullptr));
  view->setMode(kKyGsGouraudShaded);
  device->update();
  EXPECT_EQ(device->at(40, 24), kGsBackground) << std::hex << device->at(40, 24); // (1, 1)
  EXPECT_NE(device->at(24, 40), kGsBackground);                                   // (-1, -1)
}

TEST_F(KyGsManagerTest, AModeOutsideTheHostsIsRefused)
{
  view->setMode(kKyGsFlatShaded);
  EXPECT_FALSE(view->setMode(KyGsRenderMode(9)));
  EXPECT_EQ(view->mode(), kKyGsFlatShaded);
}

TEST_F(KyGsManagerTest, ACloneHasTheCameraAndNotTheDrawables)
{
  view->setMode(kKyGsFlatShadedWithEdges);
  const auto twin = view->clone(true, false);
  EXPECT_EQ(twin->position(), view->position());
  EXPECT_EQ(twin->target(), view->target());
  EXPECT_EQ(twin->upVector(), view->upVector());
  EXPECT_EQ(twin->fieldWidth(), 8.0);
  EXPECT_EQ(twin->mode(), kKyGsFlatShadedWithEdges);
  EXPECT_EQ(twin->drawableCount(), 0u);
  EXPECT_EQ(twin->device(), nullptr);
  EXPECT_TRUE(twin->viewingMatrix().isEqualTo(view->viewingMatrix()));
}

TEST_F(KyGsManagerTest, InvalidateThenUpdateRedrawsOnce)
{
  view->update();
  ASSERT_EQ(box.draws, 1);
  view->update(); // nothing changed: nothing drawn
  EXPECT_EQ(box.draws, 1);
  view->invalidate();
  view->update();
  view->update();
  EXPECT_EQ(box.draws, 2);
  view->hide();
  view->invalidate();
  view->update(); // a hidden view waits until shown
  EXPECT_EQ(box.draws, 2);
  view->show();
  view->update();
  EXPECT_EQ(box.draws, 3);
}

// An overlay (a model of render type 2) shows over the scene though it
// lies behind it; erased, the scene shows again.
TEST_F(KyGsManagerTest, OverlaysShowOverTheSceneUntilErased)
{
  KyGsModel overlays(2);
  view->setMode(kKyGsFlatShaded);
  device->update();
  const std::uint32_t red = device->at(32, 32);
  // Pushed 5 units back and grown, the blue box lies wholly behind the red one.
  struct Behind : GsBoxDrawable {
    using GsBoxDrawable::GsBoxDrawable;
    bool worldDraw(KyGiWorldDraw* wd) override
    {
      KyGeMatrix3d shift = KyGeMatrix3d::translation({0, 0, -5}) * KyGeMatrix3d::scaling(1.5);
      wd->geometry().pushModelTransform(shift);
      GsBoxDrawable::worldDraw(wd);
      wd->geometry().popModelTransform();
      return true;
    }
  } farBox(5);
  ASSERT_TRUE(view->add(&farBox, &overlays));
  EXPECT_FALSE(view->add(&farBox, &overlays));
  device->update();
  EXPECT_NE(device->at(32, 32), red);
  EXPECT_EQ(device->at(32, 32) & 0xFFFF00, 0u) << std::hex << device->at(32, 32); // blue
  ASSERT_TRUE(view->erase(&farBox));
  EXPECT_FALSE(view->erase(&farBox));
  device->update();
  EXPECT_EQ(device->at(32, 32), red);
  view->eraseAll();
  device->update();
  EXPECT_EQ(device->at(32, 32), kGsBackground);
}

TEST_F(KyGsManagerTest, ACloneWithGeometryTakesTheDrawablesToo)
{
  const auto twin = view->clone(true, true);
  EXPECT_EQ(twin->drawableCount(), 1u);
  const auto bare = view->clone(false, false);
  EXPECT_EQ(bare->drawableCount(), 0u);
  EXPECT_EQ(bare->fieldWidth(), 1.0); // a new view's camera, not this one's
}

TEST_F(KyGsManagerTest, AHiddenViewLeavesItsPartOfTheDeviceToTheBackground)
{
  view->setMode(kKyGsFlatShaded);
  view->hide();
  device->update();
  EXPECT_EQ(device->at(32, 32), kGsBackground);
  EXPECT_EQ(device->paintCount(), 1);
}

TEST_F(KyGsManagerTest, ScreenDevicesNeedAWindow)
{
  KyGsManager* manager = kygsGetGsManager(this);
  EXPECT_EQ(manager->createKymoDevice(nullptr), nullptr);
  const auto screen = manager->createKymoDevice(this);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->isOffScreen());
  EXPECT_TRUE(device->isOffScreen());
  EXPECT_EQ(kygsGetGsManager(this), manager); // one manager a window
}

TEST(KyGsManagerRelease, AWindowGoneTakesItsManagerAlong)
{
  int window = 0;
  kygsGetGsManager(&window)->gsModel(nullptr)->setDrawPriority(7);
  EXPECT_EQ(kygsGetGsManager(&window)->gsModel(nullptr)->drawPriority(), 7);
  kygsReleaseGsManager(&window);
  // A window at the same address later starts afresh.
  EXPECT_EQ(kygsGetGsManager(&window)->gsModel(nullptr)->drawPriority(), 0);
  kygsReleaseGsManager(&window);
  kygsReleaseGsManager(nullptr);
}

TEST_F(KyGsManagerTest, ABadCameraIsRefusedAndTheOldKept)
{
  struct Case {
    const char* name;
    KyGePoint3d position;
    KyGeVector3d up;
    double width;
  };
  const Case cases[] = {{"position on the target", {0, 0, 0}, {0, 1, 0}, 8},
                        {"up along the sight", {0, 0, 10}, {0, 0, 1}, 8},
                        {"no field", {0, 0, 10}, {0, 1, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(view->setView(c.position, {0, 0, 0}, c.up, c.width, 8));
    EXPECT_EQ(view->position(), KyGePoint3d(0, 0, 10));
    EXPECT_EQ(view->fieldWidth(), 8.0);
  }
}

// The world-to-device matrix puts the target in the middle of the viewport
// and a point a unit right of it 8 pixels right (64 pixels for 8 units).
TEST_F(KyGsManagerTest, TheDeviceMatrixLandsWorldPointsOnPixels)
{
  view->setViewport(10, 20, 74, 84);
  const KyGePoint3d centre = KyGePoint3d(0, 0, 0).transformBy(view->worldToDeviceMatrix());
  EXPECT_NEAR(centre.x, 42, 1e-9);
  EXPECT_NEAR(centre.y, 52, 1e-9);
  const KyGePoint3d right = KyGePoint3d(1, 1, 0).transformBy(view->worldToDeviceMatrix());
  EXPECT_NEAR(right.x, 50, 1e-9);
  EXPECT_NEAR(right.y, 44, 1e-9);
}

// In perspective the last row divides: the target still lands in the
// middle, and a point nearer the eye lands further out than one at the target.
TEST_F(KyGsManagerTest, ThePerspectiveDeviceMatrixDividesByDistance)
{
  ASSERT_TRUE(view->setView({0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 8, 8, true));
  const KyGeMatrix3d m = view->worldToDeviceMatrix();
  auto pixel = [&](const KyGePoint3d& p) {
    auto row = [&](int r) { return m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3); };
    return KyGePoint2d(row(0) / row(3), row(1) / row(3));
  };
  EXPECT_NEAR(pixel({0, 0, 0}).x, 32, 1e-9);
  EXPECT_NEAR(pixel({0, 0, 0}).y, 32, 1e-9);
  EXPECT_NEAR(pixel({1, 0, 0}).x, 40, 1e-9);
  EXPECT_NEAR(pixel({1, 0, 5}).x, 48, 1e-9); // half the distance, twice as far out
  view->setMode(kKyGsFlatShaded);
  device->update();
  // The box's top, nearer than the target, covers more than its 16 pixels.
  EXPECT_NE(device->at(32, 23), kGsBackground);
  EXPECT_EQ(device->at(32, 2), kGsBackground);
}

TEST_F(KyGsManagerTest, ViewportViewsKeepTheirParametersAndMode)
{
  EXPECT_EQ(kygsGetGsView(41), nullptr);
  view->setMode(kKyGsGouraudShaded);
  ASSERT_TRUE(kygsSetViewParameters(41, view.get(), true, true));
  KyGsView* hosted = kygsGetGsView(41);
  ASSERT_NE(hosted, nullptr);
  EXPECT_EQ(hosted->position(), view->position());
  EXPECT_EQ(kygsViewRenderMode(41), kKyGsGouraudShaded);
  const auto other = kygsGetGsManager(this)->classFactory()->createView();
  ASSERT_TRUE(kygsGetViewParameters(41, other.get()));
  EXPECT_EQ(other->fieldHeight(), 8.0);
  EXPECT_FALSE(kygsGetViewParameters(42, other.get()));
  EXPECT_FALSE(kygsSetViewParameters(41, nullptr, false, false));
  kygsRemoveView(41);
  EXPECT_EQ(kygsGetGsView(41), nullptr);
  EXPECT_EQ(kygsGetGsManager(nullptr), nullptr);
}

// Where a 2d view may go: each limit on both sides.
struct GsLimitCase {
  const char* name;
  KyGePoint3d target;
  double height;
  bool allowed;
};
const double kGsInf = std::numeric_limits<double>::infinity();
const GsLimitCase kGsLimitCases[] = {
    {"typical", {10, 20, 0}, 50, true},
    {"smallestAtTheOrigin", {0, 0, 0}, 1.01e-7, true},
    {"belowSmallestAtTheOrigin", {0, 0, 0}, 0.99e-7, false},
    {"smallestFarOut", {1e6, 0, 0}, 0.11, true},
    {"belowSmallestFarOut", {1e6, 0, 0}, 0.09, false},
    {"largestField", {0, 0, 0}, 1e12, true},
    {"beyondLargestField", {0, 0, 0}, 1.1e12, false},
    {"targetBeyondLargest", {0, 1.1e12, 0}, 1e6, false},
    {"zeroHeight", {0, 0, 0}, 0, false},
    {"negativeHeight", {0, 0, 0}, -5, false},
    {"nanHeight", {0, 0, 0}, std::nan(""), false},
    {"infiniteTarget", {kGsInf, 0, 0}, 5, false},
};
class KyGsViewLimits : public ::testing::TestWithParam<GsLimitCase> {};

TEST_P(KyGsViewLimits, AViewPassesOnlyWithinTheLimits)
{
  const GsLimitCase& c = GetParam();
  KyGs2DViewLimitManager* limits = kygsCreate2DViewLimitManager(2);
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ(limits->viewportNumber(), 2);
  EXPECT_EQ(limits->testView(c.target, c.height), c.allowed);
  kygsDestroy2DViewLimitManager(limits);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsViewLimits, ::testing::ValuesIn(kGsLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A device answers only from the picture its last update painted: where it
// grew since, or before any update, it shows the background.
struct GsReadCase {
  const char* name;
  bool updated;
  int grownTo;
  int x, y;
  bool box;
};
const GsReadCase kGsReadCases[] = {
    {"beforeTheFirstUpdate", false, 64, 32, 32, false},
    {"grownSinceTheUpdate", true, 512, 511, 511, false},
    {"justPastThePaintedRow", true, 512, 64, 0, false},
    {"justPastThePaintedColumn", true, 512, 0, 64, false},
    {"leftOfTheDevice", true, 64, -1, 0, false},
    {"aboveTheDevice", true, 64, 0, -1, false},
    {"paintedBeforeItGrew", true, 512, 32, 32, true},
};
class KyGsManagerReads : public KyGsManagerTest,
                         public ::testing::WithParamInterface<GsReadCase> {};

TEST_P(KyGsManagerReads, AReadStaysWithinThePaintedPicture)
{
  const GsReadCase& c = GetParam();
  view->setMode(kKyGsFlatShaded);
  if (c.updated)
    device->update();
  device->onSize(c.grownTo, c.grownTo);
  EXPECT_EQ(device->at(c.x, c.y) != kGsBackground, c.box) << std::hex << device->at(c.x, c.y);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerReads, ::testing::ValuesIn(kGsReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera with a value that is not finite is refused whole: the view keeps
// the camera it had and goes on showing the box.
struct GsNonFiniteCase {
  const char* name;
  KyGePoint3d position, target;
  KyGeVector3d up;
  double height;
};
const double kGsNan = std::nan("");
const GsNonFiniteCase kGsNonFiniteCases[] = {
    {"nanPosition", {kGsNan, 0, 10}, {0, 0, 0}, {0, 1, 0}, 8},
    {"infinitePosition", {0, 0, kGsInf}, {0, 0, 0}, {0, 1, 0}, 8},
    {"nanTarget", {0, 0, 10}, {0, kGsNan, 0}, {0, 1, 0}, 8},
    {"nanUp", {0, 0, 10}, {0, 0, 0}, {kGsNan, 1, 0}, 8},
    {"zeroUp", {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, 8},
    {"infiniteHeight", {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, kGsInf},
};
class KyGsManagerNonFinite : public KyGsManagerTest,
                             public ::testing::WithParamInterface<GsNonFiniteCase> {};

TEST_P(KyGsManagerNonFinite, IsRefusedAndTheCameraKept)
{
  const GsNonFiniteCase& c = GetParam();
  view->setMode(kKyGsFlatShaded);
  EXPECT_FALSE(view->setView(c.position, c.target, c.up, 8, c.height));
  EXPECT_EQ(view->position(), KyGePoint3d(0, 0, 10));
  EXPECT_EQ(view->target(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(view->upVector(), KyGeVector3d(0, 1, 0));
  EXPECT_EQ(view->fieldHeight(), 8.0);
  device->update();
  EXPECT_NE(device->at(32, 32), kGsBackground);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerNonFinite, ::testing::ValuesIn(kGsNonFiniteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A hidden view is not repainted, so its picture may be stale: no snapshot.
TEST_F(KyGsManagerTest, AHiddenViewTakesNoSnapshot)
{
  device->update();
  view->hide();
  view->setMode(kKyGsFlatShaded);
  auto image = rzImgRepConstructor2(8, 8, 3, csRgb);
  EXPECT_FALSE(view->snapshot(*image, 0, 0));
  view->show();
  EXPECT_TRUE(view->snapshot(*image, 28, 28));
  EXPECT_NE(image->row(4)[4 * 4 + 2], 0x20); // the shaded top, not the background
}

TEST_F(KyGsManagerTest, APaletteOfNoColoursIsRefusedAndTheOldKept)
{
  const std::uint32_t colors[] = {0xFF0000, 0x00FF00};
  ASSERT_TRUE(device->setLogicalPalette(colors, 2));
  EXPECT_FALSE(device->setLogicalPalette(nullptr, 3));
  EXPECT_EQ(device->logicalPalette(), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00}));
  EXPECT_TRUE(device->setLogicalPalette(nullptr, 0));
  EXPECT_TRUE(device->logicalPalette().empty());
}

// Each view lands at its viewport's left and top: the box in the middle of
// the viewport (4 pixels a unit), the pixels just above and left of it the
// background.
struct GsViewportCase {
  const char* name;
  int left, top, right, bottom;
};
const GsViewportCase kGsViewportCases[] = {
    {"topLeft", 0, 0, 32, 32},
    {"bottomLeft", 0, 32, 32, 64},
    {"rightMiddle", 32, 16, 64, 48},
};
class KyGsManagerViewports : public KyGsManagerTest,
                             public ::testing::WithParamInterface<GsViewportCase> {};

TEST_P(KyGsManagerViewports, TheDevicePutsTheViewAtItsViewport)
{
  const GsViewportCase& c = GetParam();
  view->setViewport(c.left, c.top, c.right, c.bottom);
  view->setMode(kKyGsFlatShaded);
  device->update();
  const int cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
  const std::uint32_t face = device->at(cx, cy);
  EXPECT_NE(face, kGsBackground);
  EXPECT_EQ(device->at(cx, cy - 4), face); // the box's first row
  EXPECT_EQ(device->at(cx - 4, cy), face);
  EXPECT_EQ(device->at(cx, cy - 5), kGsBackground) << std::hex << device->at(cx, cy - 5);
  EXPECT_EQ(device->at(cx - 5, cy), kGsBackground) << std::hex << device->at(cx - 5, cy);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerViewports, ::testing::ValuesIn(kGsViewportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A clone's world-to-device matrix lands world points on the same pixels:
// it took the viewport as well as the camera.
TEST_F(KyGsManagerTest, ACloneKeepsTheViewport)
{
  view->setViewport(10, 20, 42, 84);
  const auto twin = view->clone(true, false);
  EXPECT_EQ(twin->viewportWidth(), 32);
  EXPECT_EQ(twin->viewportHeight(), 64);
  for (const KyGePoint3d& p : {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0), KyGePoint3d(-2, 3, 1)}) {
    const KyGePoint3d mine = KyGePoint3d(p).transformBy(view->worldToDeviceMatrix());
    const KyGePoint3d its = KyGePoint3d(p).transformBy(twin->worldToDeviceMatrix());
    EXPECT_NEAR(its.x, mine.x, 1e-9);
    EXPECT_NEAR(its.y, mine.y, 1e-9);
  }
}

/// A face tilted about the y axis, z = slope x, over x -1 to 1 and y -3 to
/// 3; with a green line lying on it along y when asked. The line runs 0.4
/// pixels left of the centres of the pixels it crosses, where the face
/// stands nearer than the line.
class GsTiltedFace : public KyGiDrawable {
public:
  GsTiltedFace(double slope, bool face, bool line) : mSlope(slope), mFace(face), mLine(line) {}
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(1);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    const KyGePoint3d corners[] = {
        {-1, -3, -mSlope}, {1, -3, mSlope}, {1, 3, mSlope}, {-1, 3, -mSlope}};
    const std::int32_t faces[] = {4, 0, 1, 2, 3};
    if (mFace)
      wd->geometry().shell(4, corners, 5, faces);
    const double x = kLineX;
    const KyGePoint3d line[] = {{x, -2.5, mSlope * x}, {x, 2.5, mSlope * x}};
    wd->subEntityTraits().setColor(3);
    if (mLine)
      wd->geometry().polyline(2, line);
    return true;
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  /// Pixel column 34.1: eight pixels a unit from 32.
  static constexpr double kLineX = 2.1 / 8;

private:
  double mSlope;
  bool mFace, mLine;
};

// A line on a face of its own drawable shows along its whole run, however
// steep the face and wherever the line crosses its pixels; on another's
// face the face hides it.
struct GsLineOnFaceCase {
  const char* name;
  double slope;
  bool ownFace;
  bool shows;
};
const GsLineOnFaceCase kGsLineOnFaceCases[] = {
    {"ownFaceSteep", 6.0, true, true},
    {"ownFaceShallow", 0.25, true, true},
    {"anothersFaceSteep", 6.0, false, false},
};
class KyGsManagerLineOnFace : public KyGsManagerTest,
                              public ::testing::WithParamInterface<GsLineOnFaceCase> {};

TEST_P(KyGsManagerLineOnFace, ShowsAlongItsRunOnlyOnItsOwnFace)
{
  const GsLineOnFaceCase& c = GetParam();
  GsTiltedFace face(c.slope, true, c.ownFace);
  GsTiltedFace line(c.slope, false, true);
  view->eraseAll();
  ASSERT_TRUE(view->add(&face, nullptr));
  if (!c.ownFace) {
    ASSERT_TRUE(view->add(&line, nullptr));
  }
  device->update();
  int green = 0;
  for (int y = 16; y < 48; ++y)
    green += device->at(33, y) == 0x00FF00 || device->at(34, y) == 0x00FF00 ||
             device->at(35, y) == 0x00FF00;
  EXPECT_EQ(green, c.shows ? 32 : 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerLineOnFace, ::testing::ValuesIn(kGsLineOnFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera operations of a view, from the fixture's camera: 10 above the
// origin, up along y, a field of 8. A refused one changes nothing and
// leaves the picture up to date.
struct GsCameraCase {
  const char* name;
  std::function<bool(KyGsView&)> operation;
  bool done;
  KyGePoint3d position, target;
  KyGeVector3d up;
  double field;
};
const double kGsQuarter = std::numbers::pi / 2;
const GsCameraCase kGsCameraCases[] = {
    {"dollyAcross",
     [](KyGsView& v) {
       return v.dolly({1, 2, 0});
     },
     true,
     {1, 2, 10},
     {1, 2, 0},
     {0, 1, 0},
     8},
    {"dollyTowardsTheTarget",
     [](KyGsView& v) {
       return v.dolly({0, 0, -4});
     },
     true,
     {0, 0, 6},
     {0, 0, -4},
     {0, 1, 0},
     8},
    {"rollAQuarter",
     [](KyGsView& v) { return v.roll(kGsQuarter); },
     true,
     {0, 0, 10},
     {0, 0, 0},
     {-1, 0, 0},
     8},
    {"orbitAcross",
     [](KyGsView& v) { return v.orbit(kGsQuarter, 0); },
     true,
     {10, 0, 0},
     {0, 0, 0},
     {0, 1, 0},
     8},
    {"orbitUpOrDown",
     [](KyGsView& v) { return v.orbit(0, kGsQuarter); },
     true,
     {0, -10, 0},
     {0, 0, 0},
     {0, 0, 1},
     8},
    {"zoomInTwice",
     [](KyGsView& v) { return v.zoom(2); },
     true,
     {0, 0, 10},
     {0, 0, 0},
     {0, 1, 0},
     4},
    {"zoomByZero",
     [](KyGsView& v) { return v.zoom(0); },
     false,
     {0, 0, 10},
     {0, 0, 0},
     {0, 1, 0},
     8},
    {"zoomByNan",
     [](KyGsView& v) { return v.zoom(kGsNan); },
     false,
     {0, 0, 10},
     {0, 0, 0},
     {0, 1, 0},
     8},
    {"dollyByNan",
     [](KyGsView& v) {
       return v.dolly({kGsNan, 0, 0});
     },
     false,
     {0, 0, 10},
     {0, 0, 0},
     {0, 1, 0},
     8},
    {"rollByInfinity",
     [](KyGsView& v) { return v.roll(kGsInf); },
     false,
     {0, 0, 10},
     {0, 0, 0},
     {0, 1, 0},
     8},
    {"orbitByNan",
     [](KyGsView& v) { return v.orbit(0, kGsNan); },
     false,
     {0, 0, 10},
     {0, 0, 0},
     {0, 1, 0},
     8},
};
class KyGsManagerCamera : public KyGsManagerTest,
                          public ::testing::WithParamInterface<GsCameraCase> {};

TEST_P(KyGsManagerCamera, AnOperationMovesTheCameraAndMarksThePicture)
{
  const GsCameraCase& c = GetParam();
  view->update();
  EXPECT_EQ(c.operation(*view), c.done);
  EXPECT_NEAR(view->position().distanceTo(c.position), 0.0, 1e-9) << view->position().x;
  EXPECT_NEAR(view->target().distanceTo(c.target), 0.0, 1e-9);
  EXPECT_NEAR((view->upVector().normal() - c.up).length(), 0.0, 1e-9)
      << view->upVector().x << " " << view->upVector().y << " " << view->upVector().z;
  EXPECT_EQ(view->fieldHeight(), c.field);
  EXPECT_EQ(view->fieldWidth(), c.field);
  EXPECT_EQ(view->isValid(), !c.done);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerCamera, ::testing::ValuesIn(kGsCameraCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A blue square of 1 by 1 at the height, across the middle of the box.
class GsSquareInBox : public KyGiDrawable {
public:
  explicit GsSquareInBox(double z) : mZ(z) {}
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(5);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    const KyGePoint3d corners[] = {
        {-0.5, -0.5, mZ}, {0.5, -0.5, mZ}, {0.5, 0.5, mZ}, {-0.5, 0.5, mZ}};
    return wd->geometry().polygon(4, corners);
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }

private:
  double mZ;
};

/// What a pixel shows: the red box, the blue square or the background.
enum class GsSeen { kRed, kBlue, kBackground };

GsSeen gsSeen(std::uint32_t rgb)
{
  if (rgb == kGsBackground)
    return GsSeen::kBackground;
  if ((rgb & 0x00FFFF) == 0 && rgb != 0)
    return GsSeen::kRed;
  EXPECT_EQ(rgb & 0xFFFF00, 0u) << std::hex << rgb;
  return GsSeen::kBlue;
}

// Looking down at the box (z from -1 to 1) with the blue square at z = 0
// inside it: the middle pixel shows the top, or the square or the bottom
// through a cut; a pixel inside the box beside the square shows the top or
// the bottom seen from inside (the sides are edge on).
struct GsClipCase {
  const char* name;
  bool perspective;
  bool front, back;
  double frontDistance, backDistance;
  GsSeen middle, beside;
};
const GsClipCase kGsClipCases[] = {
    {"noClipping", false, false, false, 0, 0, GsSeen::kRed, GsSeen::kRed},
    {"frontAboveTheBox", false, true, false, 2, 0, GsSeen::kRed, GsSeen::kRed},
    {"frontAboveTheSquare", false, true, false, 0.5, 0, GsSeen::kBlue, GsSeen::kRed},
    {"frontBelowTheSquare", false, true, false, -0.5, 0, GsSeen::kRed, GsSeen::kRed},
    {"frontBelowTheBox", false, true, false, -2, 0, GsSeen::kBackground, GsSeen::kBackground},
    {"backAboveTheSquare", false, false, true, 0, 0.5, GsSeen::kRed, GsSeen::kRed},
    {"backAboveTheBox", false, false, true, 0, 2, GsSeen::kBackground, GsSeen::kBackground},
    {"bothAboutTheSquare", false, true, true, 0.5, -0.5, GsSeen::kBlue, GsSeen::kBackground},
    {"distancesWithClippingOff", false, false, false, -2, 2, GsSeen::kRed, GsSeen::kRed},
    {"perspectiveFrontAboveTheSquare", true, true, false, 0.5, 0, GsSeen::kBlue, GsSeen::kRed},
    {"perspectiveFrontBehindTheEye", true, true, false, 20, 0, GsSeen::kRed, GsSeen::kRed},
    {"perspectiveBackBehindTheEye", true, false, true, 0, 20, GsSeen::kBackground,
     GsSeen::kBackground},
    {"perspectiveBothAboutTheSquare", true, true, true, 0.5, -0.5, GsSeen::kBlue,
     GsSeen::kBackground},
};
class KyGsManagerClip : public KyGsManagerTest, public ::testing::WithParamInterface<GsClipCase> {};

TEST_P(KyGsManagerClip, CutsWhatLiesOutsideThePlanes)
{
  const GsClipCase& c = GetParam();
  GsSquareInBox square(0.0);
  ASSERT_TRUE(view->add(&square, nullptr));
  ASSERT_TRUE(view->setView({0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 8, 8, c.perspective));
  view->setMode(kKyGsFlatShaded);
  view->setEnableFrontClip(c.front);
  view->setEnableBackClip(c.back);
  ASSERT_TRUE(view->setFrontClip(c.frontDistance));
  ASSERT_TRUE(view->setBackClip(c.backDistance));
  device->update();
  EXPECT_EQ(gsSeen(device->at(32, 32)), c.middle);
  EXPECT_EQ(gsSeen(device->at(26, 26)), c.beside);
  EXPECT_EQ(device->at(2, 2), kGsBackground);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerClip, ::testing::ValuesIn(kGsClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyGsManagerTest, ClippingIsAskedForAndTravelsWithTheCamera)
{
  EXPECT_FALSE(view->isFrontClipped());
  EXPECT_FALSE(view->isBackClipped());
  view->setEnableFrontClip(true);
  ASSERT_TRUE(view->setFrontClip(0.5));
  ASSERT_TRUE(view->setBackClip(-3));
  EXPECT_FALSE(view->setFrontClip(kGsNan));
  EXPECT_FALSE(view->setBackClip(std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(view->isFrontClipped());
  EXPECT_FALSE(view->isBackClipped());
  EXPECT_EQ(view->frontClip(), 0.5);
  EXPECT_EQ(view->backClip(), -3.0);

  const auto twin = view->clone(true, false);
  EXPECT_TRUE(twin->isFrontClipped());
  EXPECT_EQ(twin->frontClip(), 0.5);
  EXPECT_EQ(twin->backClip(), -3.0);
  ASSERT_TRUE(kygsSetViewParameters(41, view.get(), false, false));
  KyGsView back;
  ASSERT_TRUE(kygsGetViewParameters(41, &back));
  EXPECT_TRUE(back.isFrontClipped());
  EXPECT_FALSE(back.isBackClipped());
  EXPECT_EQ(back.frontClip(), 0.5);
  kygsRemoveView(41);

  // A change of clipping is a change of the picture.
  view->update();
  ASSERT_TRUE(view->isValid());
  view->setEnableBackClip(true);
  EXPECT_FALSE(view->isValid());
}

enum class GsDragStep { kBegin, kEnd, kPost, kHide };
struct GsDragCase {
  const char* name;
  std::vector<GsDragStep> steps;
  int draws, paints; // after the first picture
};
const GsDragCase kGsDragCases[] = {
    {"afterADrag", {GsDragStep::kBegin, GsDragStep::kEnd, GsDragStep::kPost}, 1, 1},
    {"duringADrag", {GsDragStep::kBegin, GsDragStep::kPost}, 0, 0},
    {"withoutADrag", {GsDragStep::kPost}, 0, 0},
    {"anEndWithoutABegin", {GsDragStep::kEnd, GsDragStep::kPost}, 0, 0},
    {"twiceAfterOneDrag",
     {GsDragStep::kBegin, GsDragStep::kEnd, GsDragStep::kPost, GsDragStep::kPost},
     1,
     1},
    {"twoDrags",
     {GsDragStep::kBegin, GsDragStep::kEnd, GsDragStep::kPost, GsDragStep::kBegin, GsDragStep::kEnd,
      GsDragStep::kPost},
     2,
     2},
    {"aHiddenView",
     {GsDragStep::kBegin, GsDragStep::kEnd, GsDragStep::kHide, GsDragStep::kPost},
     0,
     0},
};
class KyGsManagerDrag : public KyGsManagerTest, public ::testing::WithParamInterface<GsDragCase> {};

TEST_P(KyGsManagerDrag, TheCallAfterADragRedrawsOnceAndPaints)
{
  device->update();
  ASSERT_EQ(box.draws, 1);
  const int paints = device->paintCount();
  for (const GsDragStep step : GetParam().steps) {
    switch (step) {
    case GsDragStep::kBegin:
      view->beginInteractivity(0);
      break;
    case GsDragStep::kEnd:
      view->endInteractivity();
      break;
    case GsDragStep::kPost:
      view->postInteractivity();
      break;
    case GsDragStep::kHide:
      view->hide();
      break;
    }
  }
  EXPECT_EQ(box.draws - 1, GetParam().draws);
  EXPECT_EQ(device->paintCount() - paints, GetParam().paints);
  EXPECT_FALSE(view->isInteractive() && GetParam().paints > 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGsManagerDrag, ::testing::ValuesIn(kGsDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyGsManagerTest, AViewOutOfItsDeviceRedrawsAfterADragOnItsOwn)
{
  device->erase(view.get());
  view->update();
  view->beginInteractivity(0);
  view->endInteractivity();
  view->postInteractivity();
  EXPECT_EQ(box.draws, 2);
}

} // namespace
