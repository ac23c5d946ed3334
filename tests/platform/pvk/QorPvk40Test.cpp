// QorPvk40Test.cpp - the toolkit's scene graph on an off-screen device: what
// a part's line, closed polyline and shell with a hole paint, pixel by
// pixel; who holds a reference to what; the lists.
#include "QorPvk40.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t kPvkBackground = 0x102030;
constexpr PVK_Color kPvkRed{0xFF, 0, 0}, kPvkGreen{0, 0xC0, 0}, kPvkBlue{0x20, 0x40, 0xE0};

/// Pixel centres fall at halves: 8 pixels a unit, the target at pixel 32,
/// so a coordinate of 0.5625 lands on the centre of pixel 36 (27 for -0.5625).
constexpr double kPvkOnPixel = 0.5625;

/// A device of 64 by 64 whose view looks down at the origin, 8 units wide,
/// and a part holding a blue square shell of 6 with a hole of 2, a green
/// closed square of 1.125 standing in the hole and a red line over the top.
class QorPvk40Scene : public ::testing::Test {
protected:
  void SetUp() override
  {
    device.setBackground({0x10, 0x20, 0x30});
    view = PVK_View::create(&device);
    ASSERT_NE(view, nullptr);
    PVK_Camera* camera = view->camera();
    ASSERT_NE(camera, nullptr);
    camera->direction = {0, 0, 1};
    camera->up = {0, 1, 0};
    camera->fieldWidth = camera->fieldHeight = 8;
    part = new PVK_Part;
    ASSERT_EQ(view->attach(part), 1);
    const PVK_Point square[] = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0},
                                {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const std::int32_t faces[] = {4, 0, 1, 2, 3, -4, 7, 6, 5, 4};
    add(new PVK_Shell(square, 8, faces, 10), kPvkBlue);
    const double s = kPvkOnPixel;
    // Its closing side is the left one: only a closed polyline draws it.
    const PVK_Point ring[] = {{-s, -s, 1}, {s, -s, 1}, {s, s, 1}, {-s, s, 1}};
    add(new PVK_Polyline(ring, 4, true), kPvkGreen);
    add(new PVK_Line({-3, 3.6875, 1}, {3, 3.6875, 1}), kPvkRed);
    device.update();
  }
  void TearDown() override
  {
    part->release();
    if (view)
      view->release();
  }

  /// Adds the entity in the colour; the part holds it from then on.
  void add(PVK_Geometry_Entity* entity, const PVK_Color& color)
  {
    entity->setColor(color);
    ASSERT_EQ(part->addChild(entity), 1);
    entity->release();
  }

  PVK_Device device{64, 64};
  PVK_View* view = nullptr;
  PVK_Part* part = nullptr;
};

struct PvkPixelCase {
  const char* name;
  int x, y;
  std::uint32_t rgb;
};
const PvkPixelCase kPvkPixelCases[] = {
    {"outsideEverything", 2, 60, kPvkBackground},
    {"shellBody", 16, 32, kPvkBlue.rgb()},
    {"shellBodyAboveTheHole", 32, 20, kPvkBlue.rgb()},
    {"holeShowsTheBackground", 30, 30, kPvkBackground},
    {"insideTheUnfilledPolyline", 32, 32, kPvkBackground},
    {"polylineBottom", 32, 36, kPvkGreen.rgb()},
    {"polylineRight", 36, 32, kPvkGreen.rgb()},
    {"polylineClosingSide", 27, 32, kPvkGreen.rgb()},
    {"line", 32, 2, kPvkRed.rgb()},
    {"pastTheLinesEnd", 60, 2, kPvkBackground},
};
class QorPvk40Pixels : public QorPvk40Scene, public ::testing::WithParamInterface<PvkPixelCase> {};

TEST_P(QorPvk40Pixels, APartPaintsItsGeometryInExactColours)
{
  const PvkPixelCase& c = GetParam();
  EXPECT_EQ(device.at(c.x, c.y), c.rgb) << std::hex << device.at(c.x, c.y);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvk40Pixels, ::testing::ValuesIn(kPvkPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPvk40Scene, ARemovedEntityLeavesThePicture)
{
  PVK_Entity* line = part->children().back();
  ASSERT_EQ(part->removeChild(line), 1); // the part gave up the last reference
  EXPECT_EQ(part->removeChild(line), 0);
  device.update();
  EXPECT_EQ(device.at(32, 2), kPvkBackground);
  EXPECT_EQ(device.at(16, 32), kPvkBlue.rgb());
}

TEST_F(QorPvk40Scene, ACameraChangeShowsAtTheNextUpdate)
{
  view->beginChange();
  // Looking from below, the right of the picture is the left of the world.
  view->setFrame({2, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  device.update();
  EXPECT_EQ(device.at(16, 32), kPvkBlue.rgb()); // not yet: the change is open
  view->endChange();
  device.update();
  EXPECT_EQ(device.at(16, 32), kPvkBackground) << std::hex << device.at(16, 32);
  EXPECT_EQ(device.at(4, 32), kPvkBackground);  // x 5.5, right of the shell
  EXPECT_EQ(device.at(60, 32), kPvkBlue.rgb()); // x -1.5, left of the hole
}

TEST_F(QorPvk40Scene, ACameraTheViewCantTakeKeepsThePicture)
{
  view->camera()->fieldHeight = 0;
  device.update();
  EXPECT_EQ(device.at(16, 32), kPvkBlue.rgb());
}

TEST_F(QorPvk40Scene, AnInactiveViewPaintsNothing)
{
  view->deactivate();
  device.update();
  EXPECT_EQ(device.at(16, 32), kPvkBackground);
  view->activate();
  device.update();
  EXPECT_EQ(device.at(16, 32), kPvkBlue.rgb());
}

TEST_F(QorPvk40Scene, ADetachedViewHasNoCameraAndShowsNothing)
{
  EXPECT_EQ(view->windowWidth(), 64u);
  EXPECT_EQ(view->attach(part), 0); // shown already
  view->detach();
  EXPECT_EQ(view->camera(), nullptr);
  EXPECT_EQ(view->attach(part), 0);
  device.update();
  EXPECT_EQ(device.at(16, 32), kPvkBackground);
}

/// Data standing for a red line across the bottom, drawn by the data itself.
class PvkLineData : public PVK_Data {
public:
  int render(PVK_Renderer& renderer) const override
  {
    const PVK_Point points[] = {{-3, -3.6875, 1}, {3, -3.6875, 1}};
    renderer.color(kPvkRed);
    return renderer.polyline(points, 2, false);
  }
};

/// An entity that hands its data to the renderer, as the host's objects do.
class PvkDataEntity : public PVK_Geometry_Entity {
public:
  int render(PVK_Renderer& renderer) override { return renderer.drawData(mData); }

private:
  PvkLineData mData;
};

// A group draws its members, and data draws itself through the renderer.
TEST_F(QorPvk40Scene, AGroupAndDataDrawThroughTheRenderer)
{
  auto* group = new PVK_Group;
  auto* entity = new PvkDataEntity;
  group->add(entity);
  entity->release();
  add(group, kPvkBlue);
  device.update();
  EXPECT_EQ(device.at(32, 61), kPvkRed.rgb()) << std::hex << device.at(32, 61);
  EXPECT_EQ(device.at(32, 2), kPvkRed.rgb()); // the line of the part itself
}

/// An entity that draws nothing and counts its drawings.
class PvkCountedDrawing : public PVK_Geometry_Entity {
public:
  int render(PVK_Renderer&) override { return ++drawings, 0; }
  int drawings = 0;
};

// An entity brought up to date shows at the next update, drawn once.
TEST_F(QorPvk40Scene, AnUpdatedEntityIsDrawnAgainOnce)
{
  auto* entity = new PvkCountedDrawing;
  add(entity, kPvkBlue);
  device.update();
  ASSERT_EQ(entity->drawings, 1);
  device.update();
  EXPECT_EQ(entity->drawings, 1);
  part->updateEntity(entity);
  EXPECT_EQ(entity->updateCount(), 1);
  device.update();
  device.update();
  EXPECT_EQ(entity->drawings, 2);
  part->setEntityFlag(entity, true);
  EXPECT_TRUE(entity->flag());
}

TEST_F(QorPvk40Scene, AViewportPaintsOnlyItsPartOfTheDevice)
{
  view->setViewport(32, 0, 64, 64);
  EXPECT_EQ(view->windowWidth(), 32u);
  EXPECT_EQ(view->windowHeight(), 64u);
  view->setBackground({0, 0, 0});
  device.update();
  // The view's 32 pixels hold the field of 8: 4 pixels a unit, the target at 48.
  EXPECT_EQ(device.at(16, 32), 0u);             // left of the viewport
  EXPECT_EQ(device.at(38, 32), kPvkBlue.rgb()); // x -2.5
  EXPECT_EQ(device.at(-1, 32), 0u);             // off the device
}

TEST(QorPvk40Devices, ADeviceThatGoesFirstLeavesItsViewsDetached)
{
  auto device = std::make_unique<PVK_Device>(16, 16);
  PVK_View* view = PVK_View::create(device.get());
  device.reset();
  EXPECT_EQ(view->camera(), nullptr);
  view->release();
  EXPECT_EQ(PVK_View::create(nullptr), nullptr);
}

/// An entity that counts its disposals into a counter it is given.
class PvkCountedEntity : public PVK_Geometry_Entity {
public:
  explicit PvkCountedEntity(int& disposals) : mDisposals(disposals) {}
  int render(PVK_Renderer&) override { return 0; }
  void dispose() override { ++mDisposals; }

private:
  int& mDisposals;
};

// What holds a reference keeps the object: the part and the group each hold
// one, and the last release disposes of it once.
TEST(QorPvk40References, TheLastReleaseDisposesOnce)
{
  int disposals = 0;
  auto* entity = new PvkCountedEntity(disposals);
  auto* part = new PVK_Part;
  auto* group = new PVK_Group;
  EXPECT_EQ(part->addChild(entity), 1);
  EXPECT_EQ(part->addChild(entity), 0);
  EXPECT_EQ(part->addChild(nullptr), 0);
  group->add(entity);
  entity->release();
  EXPECT_EQ(entity->references(), 2);
  part->release();
  EXPECT_EQ(disposals, 0);
  group->release();
  EXPECT_EQ(disposals, 1);
}

TEST(QorPvk40References, OnlyOneToolkitObjectAtATime)
{
  EXPECT_EQ(PVK_Toolkit::instance(), nullptr);
  {
    PVK_Toolkit toolkit;
    PVK_Toolkit second;
    EXPECT_EQ(PVK_Toolkit::instance(), &toolkit);
    PVK_Part part;
    toolkit.registerPart(&part);
    toolkit.registerPart(&part);
    EXPECT_EQ(toolkit.parts().size(), 1u);
    toolkit.unregisterPart(&part);
    EXPECT_TRUE(toolkit.parts().empty());
  }
  EXPECT_EQ(PVK_Toolkit::instance(), nullptr);
}

// A frame turned a quarter about z and moved: its points land where its
// axes say, its inverse takes them back, and a flat frame has none.
TEST(QorPvk40Matrices, AFrameMapsItsPointsAndItsInverseTakesThemBack)
{
  const PVK_Matrix frame = PVK_Matrix::frame({10, 20, 30}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 2});
  const PVK_Point moved = frame.transform({1, 2, 3});
  EXPECT_NEAR((moved - PVK_Point{8, 21, 36}).length(), 0.0, 1e-12);
  PVK_Matrix inverse;
  ASSERT_TRUE(frame.invert(inverse));
  EXPECT_NEAR((inverse.transform(moved) - PVK_Point{1, 2, 3}).length(), 0.0, 1e-12);
  const PVK_Matrix both = frame * PVK_Matrix::frame({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  EXPECT_NEAR((both.transform({0, 0, 0}) - PVK_Point{10, 21, 30}).length(), 0.0, 1e-12);
  const PVK_Matrix flat = PVK_Matrix::frame({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1});
  EXPECT_FALSE(flat.invert(inverse));
  EXPECT_NEAR((inverse.transform(moved) - PVK_Point{1, 2, 3}).length(), 0.0, 1e-12);
}

TEST(QorPvk40Lists, AppendUnlinkAndWalkBothWays)
{
  PVK_List<int> list;
  PVK_Item<int>* one = list.append(1);
  PVK_Item<int>* two = list.append(2);
  list.append(3);
  list.unlink(two);
  EXPECT_EQ(list.count(), 2u);
  PVK_Iterator<int> at(list.first());
  EXPECT_EQ(at.value(), 1);
  ASSERT_NE(at.next(), nullptr);
  EXPECT_EQ(at.value(), 3);
  EXPECT_EQ(at.current(), list.last());
  EXPECT_EQ(at.next(), nullptr);
  PVK_Iterator<int> back(list.last());
  EXPECT_EQ(back.previous(), one);
  list.unlink(list.first());
  list.unlink(list.first());
  EXPECT_EQ(list.first(), nullptr);
  EXPECT_EQ(list.last(), nullptr);
}

/// A device of 64 by 64 whose view looks down on a red square of 10 that
/// covers all of it.
class QorPvk40Covered : public ::testing::Test {
protected:
  void SetUp() override
  {
    device.setBackground({0x10, 0x20, 0x30});
    view = PVK_View::create(&device);
    ASSERT_NE(view, nullptr);
    view->camera()->fieldWidth = view->camera()->fieldHeight = 8;
    part = new PVK_Part;
    ASSERT_EQ(view->attach(part), 1);
    const PVK_Point square[] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    const std::int32_t faces[] = {4, 0, 1, 2, 3};
    auto* shell = new PVK_Shell(square, 4, faces, 5);
    shell->setColor(kPvkRed);
    ASSERT_EQ(part->addChild(shell), 1);
    shell->release();
  }
  void TearDown() override
  {
    part->release();
    view->release();
  }
  PVK_Device device{64, 64};
  PVK_View* view = nullptr;
  PVK_Part* part = nullptr;
};

TEST_F(QorPvk40Covered, BeforeTheFirstUpdateEveryPixelIsTheBackground)
{
  EXPECT_EQ(device.at(0, 0), kPvkBackground);
  EXPECT_EQ(device.at(63, 63), kPvkBackground);
}

// Just off each side the device answers the background, though every pixel
// on it is painted.
const PvkPixelCase kPvkEdgeCases[] = {
    {"leftOfTheFirstColumn", -1, 0, kPvkBackground},
    {"aboveTheFirstRow", 0, -1, kPvkBackground},
    {"rightOfTheLastColumn", 64, 0, kPvkBackground},
    {"belowTheLastRow", 0, 64, kPvkBackground},
    {"lastPixel", 63, 63, kPvkRed.rgb()},
    {"firstPixel", 0, 0, kPvkRed.rgb()},
};
class QorPvk40Edges : public QorPvk40Covered, public ::testing::WithParamInterface<PvkPixelCase> {};

TEST_P(QorPvk40Edges, OffTheDeviceIsTheBackground)
{
  const PvkPixelCase& c = GetParam();
  device.update();
  EXPECT_EQ(device.at(c.x, c.y), c.rgb) << std::hex << device.at(c.x, c.y);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvk40Edges, ::testing::ValuesIn(kPvkEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Data drawing a shell through the renderer and keeping its answer.
class PvkShellData : public PVK_Data {
public:
  explicit PvkShellData(std::vector<std::int32_t> faces) : mFaces(std::move(faces)) {}
  int render(PVK_Renderer& renderer) const override
  {
    const PVK_Point points[] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    answer = renderer.shell(points, 4, mFaces.data(), mFaces.size(), nullptr);
    return answer;
  }
  mutable int answer = -1;

private:
  std::vector<std::int32_t> mFaces;
};

class PvkShellDataEntity : public PVK_Geometry_Entity {
public:
  explicit PvkShellDataEntity(std::vector<std::int32_t> faces) : data(std::move(faces)) {}
  int render(PVK_Renderer& renderer) override { return renderer.drawData(data); }
  PvkShellData data;
};

// The renderer answers 0 for a face list that does not fit its points, as
// the graphics below it drew nothing.
struct PvkFaceListCase {
  const char* name;
  std::vector<std::int32_t> faces;
  int answer;
};
const PvkFaceListCase kPvkFaceListCases[] = {
    {"fits", {4, 0, 1, 2, 3}, 1},           {"indexPastThePoints", {4, 0, 1, 2, 4}, 0},
    {"negativeIndex", {4, 0, -1, 2, 3}, 0}, {"countRunsPastTheEnd", {5, 0, 1, 2, 3}, 0},
    {"zeroCount", {0, 0, 1, 2}, 0},
};
class QorPvk40FaceLists : public QorPvk40Covered,
                          public ::testing::WithParamInterface<PvkFaceListCase> {};

TEST_P(QorPvk40FaceLists, TheRendererAnswersWhetherTheShellDrew)
{
  const PvkFaceListCase& c = GetParam();
  auto* entity = new PvkShellDataEntity(c.faces);
  ASSERT_EQ(part->addChild(entity), 1);
  entity->release();
  device.update();
  EXPECT_EQ(entity->data.answer, c.answer);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvk40FaceLists, ::testing::ValuesIn(kPvkFaceListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A group never holds itself, at any depth: it would draw without end and
// keep itself alive.
TEST(QorPvk40Groups, AGroupRefusesItselfAndItsAncestors)
{
  auto* outer = new PVK_Group;
  auto* middle = new PVK_Group;
  auto* inner = new PVK_Group;
  EXPECT_FALSE(outer->add(outer));
  EXPECT_FALSE(outer->add(nullptr));
  ASSERT_TRUE(outer->add(middle));
  ASSERT_TRUE(middle->add(inner));
  EXPECT_FALSE(middle->add(outer));
  EXPECT_FALSE(inner->add(outer));
  EXPECT_FALSE(inner->add(middle));
  EXPECT_EQ(inner->size(), 0u);
  EXPECT_EQ(outer->references(), 1);
  auto* line = new PVK_Line({0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(inner->add(line)); // a leaf is welcome
  line->release();
  inner->release();
  middle->release();
  outer->release();
}

// The line (at height 1) over the shell (at 0): clip planes between them
// cut one or the other. Distances count from the target along the direction.
struct PvkClipCase {
  const char* name;
  bool frontClipping, frontClipAtEye, backClipping;
  double frontClip, backClip, targetHeight;
  bool lineShows, shellShows;
};
const PvkClipCase kPvkClipCases[] = {
    {"off", false, true, false, 0.5, 0.5, 0, true, true},
    {"frontAtTheEye", true, true, false, 0.5, 0, 0, true, true},
    {"frontBetween", true, false, false, 0.5, 0, 0, false, true},
    {"backBetween", false, true, true, 0, 0.5, 0, true, false},
    {"frontBetweenFromATargetAbove", true, false, false, -0.5, 0, 1, false, true},
    {"backBetweenFromATargetAbove", false, true, true, 0, -0.5, 1, true, false},
};
class QorPvk40Clip : public QorPvk40Scene, public ::testing::WithParamInterface<PvkClipCase> {};

TEST_P(QorPvk40Clip, TheCamerasPlanesCutThePicture)
{
  const PvkClipCase& c = GetParam();
  PVK_Camera* camera = view->camera();
  camera->frontClipping = c.frontClipping;
  camera->frontClipAtEye = c.frontClipAtEye;
  camera->backClipping = c.backClipping;
  camera->frontClip = c.frontClip;
  camera->backClip = c.backClip;
  camera->target = {0, 0, c.targetHeight};
  device.update();
  EXPECT_EQ(device.at(32, 2) == kPvkRed.rgb(), c.lineShows);
  EXPECT_EQ(device.at(16, 32) == kPvkBlue.rgb(), c.shellShows);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvk40Clip, ::testing::ValuesIn(kPvkClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
