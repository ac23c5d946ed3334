// KyGiRendererTest.cpp - pictures checked by pixel probes and path counts,
// not bytes: cairo's output may change between versions.
#include "KyGiRenderer.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <sstream>

#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbHatch.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbRay.h"
#include "KyDbSolid.h"
#include "KyDbText.h"
#include "KyGiTestPicture.h"
#include "KyGiTestUtil.h"

namespace {

std::string readFile(const std::string& fileName)
{
  std::ifstream file(fileName, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class KyGiRendererTest : public ::testing::Test {
protected:
  KyDbObjectId line(const KyGePoint3d& a, const KyGePoint3d& b, std::uint16_t color = 7)
  {
    const auto id = addEntity(db, std::make_unique<KyDbLine>(a, b));
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    entity->setColorIndex(color);
    return id;
  }
  /// A square face of the given colour as a filled polygon at height z.
  void square(double x0, double y0, double size, double z, std::uint16_t color, KyGiFillType fill,
              std::vector<KyGiDisplayList>& lists)
  {
    KyGiPrimitive p;
    p.kind = KyGiPrimitiveKind::kShell;
    p.points = {{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}};
    p.faceList = {4, 0, 1, 2, 3};
    KyCmColor c;
    c.setColorIndex(color);
    p.traits.color = c.entityColor();
    p.traits.fill = fill;
    p.traits.layer = db.layerZero();
    lists.emplace_back().primitives.push_back(p);
  }
  /// A new block of the entities each function makes from the block's id;
  /// their ids through `ids`.
  KyDbObjectId
  addBlock(const std::string& name,
           const std::vector<std::function<std::unique_ptr<KyDbEntity>(KyDbObjectId)>>& makers,
           KyDbObjectIdArray* ids = nullptr)
  {
    KyDbObjectId blockId, id;
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName(name);
    EXPECT_EQ(blocks->add(std::move(record), blockId), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
    for (const auto& make : makers) {
      block->appendKyDbEntity(id, make(blockId));
      if (ids)
        ids->push_back(id);
    }
    return blockId;
  }
  Kymo::ErrorStatus render(const std::string& file, KyGiRenderOptions options = {})
  {
    return kygiRenderDatabase(&db, folder.path(file), options);
  }

  KyDbDatabase db;
  KyGiTempFolder folder{"render"};
};

TEST_F(KyGiRendererTest, PngShowsColoursWhereTheViewPutsThem)
{
  line({0, 0, 0}, {100, 50, 0}, 1);
  addEntity(db, std::make_unique<KyDbCircle>(KyGePoint3d(50, 25, 0), KyGeVector3d(0, 0, 1), 10));
  ASSERT_EQ(render("a.png"), Kymo::eOk);
  Picture picture(folder.path("a.png"));
  ASSERT_TRUE(picture.ok());
  ASSERT_EQ(picture.width(), 800);
  KyGiRecorder recorder(&db);
  const KyGiPictureFit fit(recorder.recordBlock(), KyGiRenderOptions{});
  EXPECT_TRUE(picture.hasColorNear(fit.toPixel({25, 12.5, 0}), 0xFF0000)); // the red line
  EXPECT_TRUE(picture.hasColorNear(fit.toPixel({50, 35, 0}), 0x000000));   // colour 7 is black
  EXPECT_EQ(picture.at(fit.toPixel({50, 30, 0})), 0xFFFFFFu);              // inside it: nothing
  // Fitted with a 5% margin: the line spans the width less 40 pixels a side.
  const auto box = picture.inkBox();
  EXPECT_NEAR(box[0], 40, 1);
  EXPECT_NEAR(box[2], 760, 1);
  EXPECT_NEAR(box[3] - box[1], 360, 2);
}

TEST_F(KyGiRendererTest, NamedViewsLookFromTheirSide)
{
  line({0, 0, 0}, {0, 0, 10});
  line({0, 0, 0}, {10, 0, 0});
  struct Case {
    const char* view;
    KyGePoint3d up, right;
  };
  const Case cases[] = {{"front", {0, 0, 10}, {10, 0, 0}},
                        {"back", {0, 0, 10}, {-10, 0, 0}},
                        {"left", {0, 0, 10}, {0, -10, 0}},
                        {"top", {0, 10, 0}, {10, 0, 0}},
                        {"bottom", {0, 10, 0}, {-10, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    const auto view = kygiParseView(c.view);
    ASSERT_TRUE(view);
    const KyGiViewParams params = kygiNamedViewParams(*view);
    const KyGeMatrix3d toEye = params.worldToEye();
    EXPECT_GT(KyGePoint3d(c.up).transformBy(toEye).y, KyGePoint3d(0, 0, 0).transformBy(toEye).y);
    EXPECT_GT(KyGePoint3d(c.right).transformBy(toEye).x, KyGePoint3d(0, 0, 0).transformBy(toEye).x);
  }
  KyGiRenderOptions options;
  options.view = KyGiNamedView::kFront;
  options.width = options.height = 200;
  ASSERT_EQ(render("front.png", options), Kymo::eOk);
  Picture picture(folder.path("front.png"));
  // From the front both lines show, as an L of equal arms.
  const auto box = picture.inkBox();
  EXPECT_NEAR(box[2] - box[0], box[3] - box[1], 2);
  EXPECT_NEAR(box[2] - box[0], 180, 2);
}

TEST_F(KyGiRendererTest, HiddenModeHidesWhatIsBehindAndShadedFillsFaces)
{
  std::vector<KyGiDisplayList> lists;
  square(0, 0, 10, 0, 1, kKyGiFillNever, lists); // red, below
  square(5, 5, 10, 1, 5, kKyGiFillNever, lists); // blue, above and in front
  struct Case {
    KyGiRenderMode mode;
    bool redUnderBlue; // where the red square's edge passes under the blue one
  };
  const Case cases[] = {{KyGiRenderMode::kWire, true}, {KyGiRenderMode::kHidden, false}};
  KyGiRenderOptions options;
  options.width = options.height = 300;
  const KyGiPictureFit fit(lists, options);
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    options.mode = c.mode;
    ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("m.png"), options), Kymo::eOk);
    Picture picture(folder.path("m.png"));
    EXPECT_EQ(picture.hasColorNear(fit.toPixel({10, 7.5, 0}), 0xFF0000), c.redUnderBlue);
    EXPECT_EQ(picture.at(fit.toPixel({12, 12, 1})), 0xFFFFFFu);
  }
  options.mode = KyGiRenderMode::kShaded;
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("s.png"), options), Kymo::eOk);
  Picture shaded(folder.path("s.png"));
  const std::uint32_t blue = shaded.at(fit.toPixel({12, 12, 1}));
  EXPECT_EQ(blue >> 8, 0u); // only blue
  EXPECT_GT(blue & 0xFF, 0x40u);
  EXPECT_EQ(shaded.at(fit.toPixel({2, 2, 0})) & 0xFFFF, 0u); // the red face, shaded
}

// A line lying on a sloping face of its own entity (a hatch on a solid's
// face) shows over the face in hidden and shaded pictures, though its middle
// lies deeper than the centres of the face's two triangles; a line of the
// same place in an entity of its own is left to the depths.
TEST_F(KyGiRendererTest, LinesOnTheFacesOfTheirEntityShowOverThem)
{
  KyGiPrimitive face;
  face.kind = KyGiPrimitiveKind::kShell;
  face.points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 10}, {0, 10, 10}};
  face.faceList = {3, 0, 1, 2, 3, 0, 2, 3};
  face.traits.layer = db.layerZero();
  KyGiPrimitive line;
  line.kind = KyGiPrimitiveKind::kPolyline;
  line.points = {{1, 2, 2}, {9, 2, 2}};
  KyCmColor red;
  red.setColorIndex(1);
  line.traits.color = red.entityColor();
  line.traits.layer = db.layerZero();
  struct Case {
    const char* name;
    bool ownEntity;
    KyGiRenderMode mode;
    bool shows;
  };
  const Case cases[] = {{"hidden", false, KyGiRenderMode::kHidden, true},
                        {"shaded", false, KyGiRenderMode::kShaded, true},
                        {"of another entity", true, KyGiRenderMode::kHidden, false}};
  KyGiRenderOptions options;
  options.width = options.height = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KyGiDisplayList> lists(1);
    lists[0].primitives = {face};
    (c.ownEntity ? lists.emplace_back() : lists[0]).primitives.push_back(line);
    const KyGiPictureFit fit(lists, options);
    options.mode = c.mode;
    ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("l.png"), options), Kymo::eOk);
    Picture picture(folder.path("l.png"));
    // Red over the white or shaded face, either side of the face's diagonal.
    auto redNear = [&](const KyGePoint2d& at) {
      for (int dy = -1; dy <= 1; ++dy) {
        const std::uint32_t rgb = picture.at(int(at.x), int(at.y) + dy);
        if (int(rgb >> 16 & 0xFF) - int(std::max(rgb >> 8 & 0xFF, rgb & 0xFF)) > 0x60)
          return true;
      }
      return false;
    };
    EXPECT_EQ(redNear(fit.toPixel({1.5, 2, 2})), c.shows);
    EXPECT_EQ(redNear(fit.toPixel({6, 2, 2})), c.shows);
  }
}

TEST_F(KyGiRendererTest, ShadedFacesShowTheirEdgesDarkerThanAnyFace)
{
  std::vector<KyGiDisplayList> lists;
  square(0, 0, 10, 0, 1, kKyGiFillNever, lists); // red
  struct Case {
    const char* name;
    KyGiRenderMode mode;
    const char* edgeStroke;
  };
  const Case cases[] = {{"wire edges take the colour itself", KyGiRenderMode::kWire, "#ff0000"},
                        {"shaded edges a quarter of it", KyGiRenderMode::kShaded, "#400000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyGiRenderOptions options;
    options.mode = c.mode;
    ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("e.svg"), options), Kymo::eOk);
    const std::string svg = readFile(folder.path("e.svg"));
    EXPECT_GT(occurrences(svg, std::string("stroke=\"") + c.edgeStroke + "\""), 0) << svg;
  }
}

// A face shaded shows lit, its edge darker; the default colour's (black ink
// on a white picture) too, lit from a light grey, never a black silhouette.
struct ShadedInkCase {
  const char* name;
  std::uint16_t colorIndex;
  KyGiFillType fill;
  std::uint32_t faceMask; // the channels the face's pixel shows
  const char* edgeStroke; // null: a fill has no edges drawn
};
const ShadedInkCase kShadedInkCases[] = {
    {"defaultColourFaceIsLitGrey", 7, kKyGiFillNever, 0xFFFFFF, "#000000"},
    {"byLayerOfLayerZeroIsLitGrey", 256, kKyGiFillNever, 0xFFFFFF, "#000000"},
    {"redFaceStaysRed", 1, kKyGiFillNever, 0xFF0000, "#400000"},
    {"solidFillOfTheInkStaysInk", 7, kKyGiFillAlways, 0x000000, nullptr},
};
class KyGiRendererShadedInk : public KyGiRendererTest,
                              public ::testing::WithParamInterface<ShadedInkCase> {};

TEST_P(KyGiRendererShadedInk, FacesShowLitWithTheirEdges)
{
  const ShadedInkCase& c = GetParam();
  std::vector<KyGiDisplayList> lists;
  square(0, 0, 10, 0, c.colorIndex, c.fill, lists);
  KyGiRenderOptions options;
  options.width = options.height = 200;
  options.mode = KyGiRenderMode::kShaded;
  const KyGiPictureFit fit(lists, options);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("ink.png"), options), Kymo::eOk);
  const std::uint32_t face = Picture(folder.path("ink.png")).at(fit.toPixel({5, 5, 0}));
  EXPECT_EQ(face & ~c.faceMask, 0u) << std::hex << face;
  if (c.faceMask != 0) {
    // Lit: well off black in each channel it shows, yet no white hole.
    EXPECT_NE(face, 0xFFFFFFu);
    for (const std::uint32_t channel : {0xFF0000u, 0x00FF00u, 0x0000FFu})
      if (c.faceMask & channel) {
        EXPECT_GT(face & channel, 0x404040u & channel) << std::hex << face;
      }
  }
  if (!c.edgeStroke)
    return;
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("ink.svg"), options), Kymo::eOk);
  const std::string svg = readFile(folder.path("ink.svg"));
  EXPECT_GT(occurrences(svg, std::string("stroke=\"") + c.edgeStroke + "\""), 0) << svg;
}
INSTANTIATE_TEST_SUITE_P(Cases, KyGiRendererShadedInk, ::testing::ValuesIn(kShadedInkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two faces that pass through each other, an X seen from the side: seen
// from above, each shows on the side where it is the higher. Their middles
// lie at one depth, so no order of painting whole faces can show both.
TEST_F(KyGiRendererTest, FacesThatPassThroughEachOtherShowWhereTheyCross)
{
  auto slope = [&](double z0, double z1, std::uint16_t color) {
    KyGiPrimitive p;
    p.kind = KyGiPrimitiveKind::kShell;
    p.points = {{0, 0, z0}, {10, 0, z1}, {10, 10, z1}, {0, 10, z0}};
    p.faceList = {4, 0, 1, 2, 3};
    KyCmColor c;
    c.setColorIndex(color);
    p.traits.color = c.entityColor();
    p.traits.layer = db.layerZero();
    return p;
  };
  std::vector<KyGiDisplayList> lists(2);
  lists[0].primitives = {slope(0, 10, 1)}; // red, rising to the right
  lists[1].primitives = {slope(10, 0, 5)}; // blue, falling to the right
  struct Case {
    const char* name;
    KyGePoint3d at;
    std::uint32_t channel;
  };
  const Case cases[] = {{"blue left of the crossing", {2, 5, 0}, 0x0000FF},
                        {"red right of it", {8, 5, 0}, 0xFF0000}};
  KyGiRenderOptions options;
  options.width = options.height = 200;
  options.mode = KyGiRenderMode::kShaded;
  const KyGiPictureFit fit(lists, options);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("x.png"), options), Kymo::eOk);
  Picture picture(folder.path("x.png"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t rgb = picture.at(fit.toPixel(c.at));
    EXPECT_NE(rgb & c.channel, 0u) << std::hex << rgb;
    EXPECT_EQ(rgb & ~c.channel, 0u) << std::hex << rgb;
  }
}

// Hidden pictures paint no blend of colours: every pixel is the background
// or a colour drawn, so colour keys of tests and users are exact.
TEST_F(KyGiRendererTest, HiddenPicturesPaintExactColours)
{
  std::vector<KyGiDisplayList> lists;
  square(0, 0, 10, 0, 1, kKyGiFillNever, lists); // red edges
  square(3, 4, 10, 1, 5, kKyGiFillNever, lists); // blue edges, in front
  KyGiPrimitive slanted;
  slanted.kind = KyGiPrimitiveKind::kPolyline;
  slanted.points = {{-2, -1, 2}, {14, 13.3, 2}};
  slanted.traits.layer = db.layerZero();
  lists.emplace_back().primitives.push_back(slanted); // black, over both
  KyGiRenderOptions options;
  options.width = options.height = 120;
  options.mode = KyGiRenderMode::kHidden;
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("k.png"), options), Kymo::eOk);
  Picture picture(folder.path("k.png"));
  std::set<std::uint32_t> colors;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      colors.insert(picture.at(x, y));
  EXPECT_EQ(colors, (std::set<std::uint32_t>{0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF}));
}

// Infinite lines take their depth in hidden pictures like any line, while
// lines in display coordinates (grips, overlays) go over everything.
TEST_F(KyGiRendererTest, HiddenPicturesDepthTestInfiniteLinesAndDrawOverlaysOnTop)
{
  std::vector<KyGiDisplayList> lists;
  square(0, 0, 10, 0, 3, kKyGiFillNever, lists); // green edges, white face
  auto add = [&](KyGiPrimitiveKind kind, std::vector<KyGePoint3d> points, std::uint16_t color) {
    KyGiPrimitive p;
    p.kind = kind;
    p.points = std::move(points);
    KyCmColor c;
    c.setColorIndex(color);
    p.traits.color = c.entityColor();
    p.traits.layer = db.layerZero();
    lists.emplace_back().primitives.push_back(p);
  };
  add(KyGiPrimitiveKind::kXline, {{0, 3, -1}, {10, 3, -1}}, 1); // red, under the face
  add(KyGiPrimitiveKind::kXline, {{3, 0, 1}, {3, 10, 1}}, 5);   // blue, over it
  KyGiRenderOptions options;
  options.width = options.height = 100;
  options.mode = KyGiRenderMode::kHidden;
  const KyGiPictureFit fit(lists, options);
  const KyGePoint2d middle = fit.toPixel({7, 7, 0});
  add(KyGiPrimitiveKind::kPolylineDc,
      {{middle.x - 5, middle.y + 0.5, 0}, {middle.x + 5, middle.y + 0.5, 0}}, 6);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("o.png"), options), Kymo::eOk);
  Picture picture(folder.path("o.png"));
  struct Case {
    const char* name;
    KyGePoint2d at;
    std::uint32_t want;
  };
  const Case cases[] = {
      {"the line under the face is hidden on it", fit.toPixel({7, 3, 0}), 0xFFFFFF},
      {"and shows beside it", fit.toPixel({0, 3, 0}) + KyGeVector2d(-3, 0), 0xFF0000},
      {"the line over the face shows", fit.toPixel({3, 7, 0}), 0x0000FF},
      {"the overlay shows over the face", {middle.x, middle.y}, 0xFF00FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(picture.hasColorNear(c.at, c.want)) << std::hex << picture.at(c.at);
  }
}

// A clip boundary cuts what its primitives paint in a hidden picture too:
// a filled square half outside the boundary fills only the half inside.
TEST_F(KyGiRendererTest, HiddenPicturesKeepClippedPrimitivesInsideTheirBoundary)
{
  std::vector<KyGiDisplayList> lists;
  square(0, 0, 10, 0, 3, kKyGiFillAlways, lists); // green, filled
  KyGiClip clip;
  clip.boundary.points = {{-1, -1}, {5, -1}, {5, 11}, {-1, 11}};
  lists[0].clips.push_back(clip);
  lists[0].primitives[0].clips = {0};
  KyGiRenderOptions options;
  options.width = options.height = 100;
  options.mode = KyGiRenderMode::kHidden;
  const KyGiPictureFit fit(lists, options);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("c.png"), options), Kymo::eOk);
  Picture picture(folder.path("c.png"));
  EXPECT_EQ(picture.at(fit.toPixel({2.5, 5, 0})), 0x00FF00u);
  EXPECT_EQ(picture.at(fit.toPixel({7.5, 5, 0})), 0xFFFFFFu);
}

TEST_F(KyGiRendererTest, FacesOfOneShellFillAndShadeEachOnItsOwn)
{
  // Two squares of one shell with a gap between them, the second tilted.
  std::vector<KyGiDisplayList> lists;
  KyGiPrimitive p;
  p.kind = KyGiPrimitiveKind::kShell;
  p.points = {{0, 0, 0},  {10, 0, 0},  {10, 10, 0},  {0, 10, 0},
              {20, 0, 0}, {30, 0, 10}, {30, 10, 10}, {20, 10, 0}};
  p.faceList = {4, 0, 1, 2, 3, 4, 4, 5, 6, 7};
  KyCmColor c;
  c.setColorIndex(1);
  p.traits.color = c.entityColor();
  p.traits.layer = db.layerZero();
  lists.emplace_back().primitives.push_back(p);
  KyGiRenderOptions options;
  options.mode = KyGiRenderMode::kShaded;
  const KyGiPictureFit fit(lists, options);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("f.png"), options), Kymo::eOk);
  Picture shaded(folder.path("f.png"));
  EXPECT_EQ(shaded.at(fit.toPixel({15, 5, 0})), 0xFFFFFFu);
  const std::uint32_t flat = shaded.at(fit.toPixel({5, 5, 0}));
  const std::uint32_t tilted = shaded.at(fit.toPixel({25, 5, 5}));
  EXPECT_NE(tilted, 0xFFFFFFu);
  EXPECT_NE(tilted, flat);
}

TEST_F(KyGiRendererTest, AShadedMeshFillsEveryCellOfItsGrid)
{
  // Three rows of three points, 10 apart: four cells, each filled alike.
  std::vector<KyGiDisplayList> lists;
  KyGiPrimitive p;
  p.kind = KyGiPrimitiveKind::kMesh;
  p.rows = 3;
  p.columns = 3;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      p.points.push_back({c * 10.0, r * 10.0, 0.0});
  KyCmColor c;
  c.setColorIndex(1);
  p.traits.color = c.entityColor();
  p.traits.layer = db.layerZero();
  lists.emplace_back().primitives.push_back(p);
  KyGiRenderOptions options;
  options.mode = KyGiRenderMode::kShaded;
  const KyGiPictureFit fit(lists, options);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("m.png"), options), Kymo::eOk);
  Picture shaded(folder.path("m.png"));
  const std::uint32_t first = shaded.at(fit.toPixel({5, 5, 0}));
  EXPECT_NE(first, 0xFFFFFFu);
  for (const KyGePoint3d& centre :
       {KyGePoint3d(15, 5, 0), KyGePoint3d(5, 15, 0), KyGePoint3d(15, 15, 0), KyGePoint3d(2, 8, 0)})
    EXPECT_EQ(shaded.at(fit.toPixel(centre)), first) << centre.x << "," << centre.y;
}

TEST_F(KyGiRendererTest, AWireMeshDrawsEachVisibleEdgeOfItsGridAndNoHiddenOne)
{
  // Three rows of three points, 10 apart; its edges run along the rows first
  // (two a row), then down the columns (two a column), the first of the
  // first column hidden.
  std::vector<KyGiDisplayList> lists;
  KyGiPrimitive p;
  p.kind = KyGiPrimitiveKind::kMesh;
  p.rows = 3;
  p.columns = 3;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      p.points.push_back({c * 10.0, r * 10.0, 0.0});
  p.edgeVisibility.assign(12, kKyGiVisible);
  p.edgeVisibility[6] = kKyGiInvisible;
  p.traits.layer = db.layerZero();
  lists.emplace_back().primitives.push_back(p);
  KyGiRenderOptions options;
  options.mode = KyGiRenderMode::kWire;
  const KyGiPictureFit fit(lists, options);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("w.png"), options), Kymo::eOk);
  Picture wire(folder.path("w.png"));
  for (const KyGePoint3d& middle :
       {KyGePoint3d(5, 0, 0), KyGePoint3d(15, 0, 0), KyGePoint3d(15, 20, 0), KyGePoint3d(0, 15, 0),
        KyGePoint3d(20, 5, 0), KyGePoint3d(20, 15, 0), KyGePoint3d(10, 5, 0)})
    EXPECT_TRUE(wire.hasColorNear(fit.toPixel(middle), 0x000000)) << middle.x << "," << middle.y;
  EXPECT_FALSE(wire.hasColorNear(fit.toPixel({0, 5, 0}), 0x000000));
}

TEST_F(KyGiRendererTest, ACircleStretchedAlongOneAxisIsDividedForItsLongestReach)
{
  // A unit circle drawn 1000 times taller, 270 pixels high: divided for a
  // radius of 1, under a pixel at the picture's scale, it would take a
  // handful of chords; for its reach of 1000 it takes the most a turn gets.
  std::vector<KyGiDisplayList> lists;
  KyGiPrimitive p;
  p.kind = KyGiPrimitiveKind::kCircle;
  p.radius = 1.0;
  p.transform(1, 1) = 1000.0;
  p.traits.layer = db.layerZero();
  lists.emplace_back().primitives.push_back(p);
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("e.svg"), {}), Kymo::eOk);
  const std::string svg = readFile(folder.path("e.svg"));
  const std::size_t path = svg.find("<path ");
  ASSERT_NE(path, std::string::npos);
  const std::string d = svg.substr(path, svg.find("/>", path) - path);
  EXPECT_GT(std::count(d.begin(), d.end(), 'L'), 100) << d.substr(0, 200);
}

TEST_F(KyGiRendererTest, FilledPolygonsFillInEveryMode)
{
  std::vector<KyGiDisplayList> lists;
  square(0, 0, 10, 0, 3, kKyGiFillAlways, lists);
  const KyGiPictureFit fit(lists, {});
  ASSERT_EQ(kygiRenderToFile(lists, &db, folder.path("f.png"), {}), Kymo::eOk);
  EXPECT_EQ(Picture(folder.path("f.png")).at(fit.toPixel({5, 5, 0})), 0x00FF00u);
}

// From straight above, a filled slab made after the floor above it stays
// under it.
TEST_F(KyGiRendererTest, APlanPaintsTheHigherOfTwoFilledAreasOverTheLower)
{
  auto filled = [&](double x0, double z, std::uint16_t color) {
    auto solid = std::make_unique<KyDbSolid>(KyGePoint3d(x0, 0, z), KyGePoint3d(x0 + 10, 0, z),
                                             KyGePoint3d(x0, 10, z), KyGePoint3d(x0 + 10, 10, z));
    KyDbOpenGuard<KyDbEntity> added(addEntity(db, std::move(solid)), KyDbOpenMode::eForWrite);
    added->setColorIndex(color);
  };
  filled(0, 0, 1);   // a red floor on top
  filled(5, -20, 3); // a green slab under it, made after it
  KyGiRecorder recorder(&db);
  KyGiRenderOptions top;
  recorder.setPlanCut(top.planCutHeight);
  const KyGiPictureFit fit(recorder.recordBlock(), top);
  ASSERT_EQ(render("plan.png", top), Kymo::eOk);
  EXPECT_EQ(Picture(folder.path("plan.png")).at(fit.toPixel({7.5, 5, 0})), 0xFF0000u);
}

TEST_F(KyGiRendererTest, HatchHolesStayEmptyWidthsFillAndPointsShow)
{
  auto hatch = std::make_unique<KyDbHatch>();
  hatch->appendLoop(KyDbHatch::kPolyline, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  hatch->appendLoop(KyDbHatch::kPolyline, {{3, 3}, {7, 3}, {7, 7}, {3, 7}});
  const auto hatchId = addEntity(db, std::move(hatch));
  auto wide = std::make_unique<KyDbPolyline>();
  wide->addVertexAt(0, {12, 0}, 0, 2, 2);
  wide->addVertexAt(1, {12, 10});
  const auto wideId = addEntity(db, std::move(wide));
  const auto pointId = addEntity(db, std::make_unique<KyDbPoint>(KyGePoint3d(16, 5, 0)));
  for (auto [id, color] : {std::pair{hatchId, 3}, {wideId, 1}, {pointId, 5}})
    KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->setColorIndex(std::uint16_t(color));
  for (auto mode : {KyGiRenderMode::kWire, KyGiRenderMode::kHidden}) {
    SCOPED_TRACE(int(mode));
    KyGiRenderOptions options;
    options.mode = mode;
    ASSERT_EQ(render("h.png", options), Kymo::eOk);
    Picture picture(folder.path("h.png"));
    KyGiRecorder recorder(&db);
    const KyGiPictureFit fit(recorder.recordBlock(), options);
    EXPECT_EQ(picture.at(fit.toPixel({1.5, 5, 0})), 0x00FF00u);  // between the loops
    EXPECT_EQ(picture.at(fit.toPixel({5, 5, 0})), 0xFFFFFFu);    // in the hole
    EXPECT_EQ(picture.at(fit.toPixel({12.7, 5, 0})), 0xFF0000u); // inside the width
    EXPECT_TRUE(picture.hasColorNear(fit.toPixel({16, 5, 0}), 0x0000FF));
  }
}

TEST_F(KyGiRendererTest, LinetypesDrawAsDashesAndHiddenLayersNotAtAll)
{
  KyDbObjectId dashed;
  {
    KyDbOpenGuard<KyDbLinetypeTable> table(db.linetypeTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLinetypeTableRecord>();
    record->setName("DASHED");
    record->setDashes({5.0, -5.0});
    ASSERT_EQ(table->add(std::move(record), dashed), Kymo::eOk);
  }
  const auto id = line({0, 0, 0}, {100, 0, 0});
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    entity->setLinetype(dashed);
  }
  line({0, 10, 0}, {100, 10, 0}); // sets the extents' height
  ASSERT_EQ(render("d.png"), Kymo::eOk);
  Picture picture(folder.path("d.png"));
  KyGiRecorder recorder(&db);
  const KyGiPictureFit fit(recorder.recordBlock(), {});
  const int y = int(fit.toPixel({0, 0, 0}).y);
  int changes = 0;
  for (int x = 41; x < 759; ++x)
    changes += picture.isInk(x, y) != picture.isInk(x - 1, y);
  EXPECT_EQ(changes, 19); // ten dashes of 5 with nine gaps between

  KyDbObjectId layerId;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("OFF");
    layer->setIsOff(true);
    ASSERT_EQ(layers->add(std::move(layer), layerId), Kymo::eOk);
  }
  for (KyDbObjectIdArray ids{id}; auto each : ids) {
    KyDbOpenGuard<KyDbEntity> entity(each, KyDbOpenMode::eForWrite);
    entity->setLayer(layerId);
  }
  ASSERT_EQ(render("off.png"), Kymo::eOk);
  Picture off(folder.path("off.png"));
  for (int x = 41; x < 759; x += 7)
    ASSERT_FALSE(off.isInk(x, y)) << x;
}

TEST_F(KyGiRendererTest, TextDrawsWithTheStrokeFont)
{
  auto text = std::make_unique<KyDbText>();
  text->setHeight(10.0);
  text->setTextString("HI");
  addEntity(db, std::move(text));
  KyGiRenderOptions options;
  options.width = 220;
  options.height = 120;
  ASSERT_EQ(render("t.png", options), Kymo::eOk);
  const auto box = Picture(folder.path("t.png")).inkBox();
  // "H" starts at 0, "I" (one advance on) ends 3/6 of the height further: 15 x 10 of ink.
  const double width = box[2] - box[0], height = box[3] - box[1];
  EXPECT_NEAR(width / height, 1.5, 0.05);
}

TEST_F(KyGiRendererTest, TheFitReachesGlyphsAndCirclesThatStickOutOfWhatCameBefore)
{
  // A text after a circle of radius 10 about the origin, sticking out of it
  // only by a descender, its last glyph or, turned a quarter, its capital's
  // top; or a circle of radius 1 after the text "HI" 10 high (to x 15).
  struct Case {
    const char* name;
    KyGePoint3d at;
    const char* text; // null: the circle after "HI"
    double height, rotation;
    KyGiEyeBox box;
  };
  const Case cases[] = {
      {"descender", {0, -9.5, 0}, "y", 3, 0.0, {-10, -10.5, 10, 10}},
      {"last glyph", {8.5, 0, 0}, "ab", 1, 0.0, {-10, -10, 8.5 + 1 + 4.0 / 6.0, 10}},
      {"turned", {-8, 0, 0}, "H", 3, std::numbers::pi / 2, {-11, -10, 10, 10}},
      {"circle left", {0.5, 5, 0}, nullptr, 0, 0.0, {-0.5, 0, 15, 10}},
      {"circle right", {14.5, 5, 0}, nullptr, 0, 0.0, {0, 0, 15.5, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase drawing;
    auto text = [&](const KyGePoint3d& at, const char* string, double height, double rotation) {
      auto entity = std::make_unique<KyDbText>();
      entity->setPosition(at);
      entity->setHeight(height);
      entity->setRotation(rotation);
      entity->setTextString(string);
      addEntity(drawing, std::move(entity));
    };
    auto circle = [&](const KyGePoint3d& at, double radius) {
      addEntity(drawing, std::make_unique<KyDbCircle>(at, KyGeVector3d(0, 0, 1), radius));
    };
    if (c.text) {
      circle({0, 0, 0}, 10);
      text(c.at, c.text, c.height, c.rotation);
    } else {
      text({0, 0, 0}, "HI", 10, 0.0);
      circle(c.at, 1);
    }
    KyGiRecorder recorder(&drawing);
    const KyGiPictureFit fit(recorder.recordBlock(), {}), expected(c.box, {});
    EXPECT_NEAR(fit.scale(), expected.scale(), 1e-9);
    const KyGePoint3d corner(c.box.minX, c.box.minY, 0);
    EXPECT_NEAR(fit.toPixel(corner).x, expected.toPixel(corner).x, 1e-6);
    EXPECT_NEAR(fit.toPixel(corner).y, expected.toPixel(corner).y, 1e-6);
  }
}

TEST_F(KyGiRendererTest, SvgHasOnePathPerStrokeAndPdfIsAPdf)
{
  line({0, 0, 0}, {1, 0, 0});
  line({0, 1, 0}, {1, 1, 0});
  addEntity(db, std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), 1));
  ASSERT_EQ(render("p.svg"), Kymo::eOk);
  EXPECT_EQ(occurrences(readFile(folder.path("p.svg")), "<path "), 3);
  ASSERT_EQ(render("p.PDF"), Kymo::eOk);
  EXPECT_EQ(readFile(folder.path("p.PDF")).substr(0, 5), "%PDF-");
}

TEST_F(KyGiRendererTest, ConstructionLinesCrossThePictureAndRaysGoOneWay)
{
  line({0, 0, 0}, {10, 10, 0});
  addEntity(db, std::make_unique<KyDbXline>(KyGePoint3d(5, 5, 0), KyGeVector3d(1, 0, 0)));
  addEntity(db, std::make_unique<KyDbRay>(KyGePoint3d(8, 3, 0), KyGeVector3d(0, -1, 0)));
  ASSERT_EQ(render("x.png"), Kymo::eOk);
  Picture picture(folder.path("x.png"));
  KyGiRecorder recorder(&db);
  const KyGiPictureFit fit(recorder.recordBlock(), {});
  const KyGePoint2d across = fit.toPixel({5, 5, 0}), base = fit.toPixel({8, 3, 0});
  EXPECT_TRUE(picture.isInk(0, int(across.y)));
  EXPECT_TRUE(picture.isInk(799, int(across.y)));
  EXPECT_TRUE(picture.isInk(int(base.x), 599));
  EXPECT_FALSE(picture.isInk(int(base.x), int(base.y) - 20));
  // Vector pictures hold the part in view only: no point far outside the page.
  ASSERT_EQ(render("x.svg"), Kymo::eOk);
  const std::string svg = readFile(folder.path("x.svg"));
  for (auto at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1)) {
    std::istringstream path(svg.substr(at + 4, svg.find('"', at + 4) - at - 4));
    for (std::string word; path >> word;)
      if (std::isdigit(static_cast<unsigned char>(word.back()))) {
        EXPECT_LT(std::fabs(std::stod(word)), 810.0) << word;
      }
  }
}

TEST_F(KyGiRendererTest, BlockInsideItselfRendersOnce)
{
  auto lineOf = [](double length) {
    return [length](KyDbObjectId) {
      return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(length, 0, 0));
    };
  };
  auto referenceAt = [](double y) {
    return [y](KyDbObjectId self) {
      return std::make_unique<KyDbBlockReference>(KyGePoint3d(0, y, 0), self);
    };
  };
  const auto blockId = addBlock("LOOP", {lineOf(4), referenceAt(2), referenceAt(-2)});
  addEntity(db, std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId));
  ASSERT_EQ(render("loop.png"), Kymo::eOk);
  EXPECT_TRUE(Picture(folder.path("loop.png")).ok());
}

TEST_F(KyGiRendererTest, LineweightsDrawAtTheirWidthAndThinOnesAPixelWide)
{
  struct Case {
    KyDb::LineWeight weight;
    int pixels; // at 96 pixels an inch
  };
  const Case cases[] = {
      {KyDb::LineWeight(100), 4}, {KyDb::LineWeight(200), 8}, {KyDb::kLnWt000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.weight));
    KyDbDatabase drawing;
    const auto id = addEntity(
        drawing, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0)));
    ASSERT_EQ(KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->setLineWeight(c.weight),
              Kymo::eOk);
    addEntity(drawing, std::make_unique<KyDbLine>(KyGePoint3d(0, 50, 0), KyGePoint3d(0, 50, 0)));
    ASSERT_EQ(kygiRenderDatabase(&drawing, folder.path("w.png"), {}), Kymo::eOk);
    Picture picture(folder.path("w.png"));
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
      inked += Picture::shows(picture.at(400, y), 0x000000);
    EXPECT_NEAR(inked, c.pixels, 1);
  }
}

TEST_F(KyGiRendererTest, VectorPicturesStrokeAnEntitysLinesAlikeAsOnePath)
{
  auto lineAt = [](double y) {
    return [y](KyDbObjectId) {
      return std::make_unique<KyDbLine>(KyGePoint3d(0, y, 0), KyGePoint3d(3, y, 0));
    };
  };
  KyDbObjectIdArray ids;
  const auto blockId = addBlock("TRIO", {lineAt(0), lineAt(1), lineAt(2), lineAt(3)}, &ids);
  KyDbOpenGuard<KyDbEntity>(ids.back(), KyDbOpenMode::eForWrite)->setColorIndex(1);
  addEntity(db, std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), blockId));
  line({0, 5, 0}, {3, 5, 0});
  // The reference's three black lines, its red one, and the line of its own.
  ASSERT_EQ(render("trio.svg"), Kymo::eOk);
  EXPECT_EQ(occurrences(readFile(folder.path("trio.svg")), "<path "), 3);
  // A raster picture joins them alike, and still draws each in its colour.
  ASSERT_EQ(render("trio.png"), Kymo::eOk);
  KyGiRecorder recorder(&db);
  const KyGiPictureFit fit(recorder.recordBlock(), {});
  Picture picture(folder.path("trio.png"));
  for (double y : {0.0, 1.0, 2.0})
    EXPECT_TRUE(picture.hasColorNear(fit.toPixel({1.5, y, 0}), 0x000000));
  EXPECT_TRUE(picture.hasColorNear(fit.toPixel({1.5, 3, 0}), 0xFF0000));
}

TEST_F(KyGiRendererTest, BadFileNamesWriteNothing)
{
  line({0, 0, 0}, {1, 0, 0});
  struct Case {
    std::string name;
    Kymo::ErrorStatus status;
  };
  const Case cases[] = {
      {folder.path("picture.bmp"), Kymo::eInvalidInput},
      {folder.path("picture"), Kymo::eInvalidInput},
      {folder.path(".png"), Kymo::eInvalidInput},
      {folder.path("no-such-folder/picture.png"), Kymo::eCantOpenFile},
      {folder.path("folder.svg/"), Kymo::eInvalidInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kygiRenderDatabase(&db, c.name, {}), c.status);
    EXPECT_FALSE(std::filesystem::exists(c.name));
  }
  EXPECT_EQ(kygiRenderDatabase(nullptr, folder.path("x.png"), {}), Kymo::eNoDatabase);
}

TEST(KyGiRenderOptionsTest, ParsesViewsModesAndSizes)
{
  EXPECT_EQ(kygiParseView("SWIso"), KyGiNamedView::kSWIso);
  EXPECT_FALSE(kygiParseView("sideways"));
  EXPECT_EQ(kygiParseMode("Hidden"), KyGiRenderMode::kHidden);
  EXPECT_FALSE(kygiParseMode("solid"));
  int w = 0, h = 0;
  EXPECT_TRUE(kygiParseSize("640x480", w, h));
  EXPECT_EQ(w * 1000 + h, 640480);
  for (const char* bad : {"640", "x480", "640x", "0x10", "10x99999", "-5x5", "a1x2", ""})
    EXPECT_FALSE(kygiParseSize(bad, w, h)) << bad;
  EXPECT_EQ(w * 1000 + h, 640480); // unchanged by failures
  // A side of 8192 pixels is the largest taken.
  EXPECT_TRUE(kygiParseSize("8192x1", w, h));
  EXPECT_FALSE(kygiParseSize("8193x1", w, h));
  EXPECT_EQ(w * 10 + h, 81921);
}

} // namespace

namespace {

TEST(KyGiViewParamsTest, ADirectionStandsInForTheNamedView)
{
  const struct {
    const char* name;
    KyGeVector3d direction;
    KyGiNamedView same;
  } cases[] = {
      {"iso", {2, 2, 2}, KyGiNamedView::kNEIso},
      {"plan", {0, 0, 5}, KyGiNamedView::kTop},
      {"front", {0, -1, 0}, KyGiNamedView::kFront},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyGiRenderOptions options;
    options.direction = c.direction;
    EXPECT_TRUE(
        kygiViewParams(options).worldToEye().isEqualTo(kygiNamedViewParams(c.same).worldToEye()));
  }
  // A zero direction can't make a camera: the named view serves.
  KyGiRenderOptions zero;
  zero.view = KyGiNamedView::kSWIso;
  zero.direction = KyGeVector3d(0, 0, 0);
  EXPECT_TRUE(kygiViewParams(zero).worldToEye().isEqualTo(
      kygiNamedViewParams(KyGiNamedView::kSWIso).worldToEye()));
}

} // namespace
