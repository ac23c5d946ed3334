// KyGsRasterTest.cpp - the depth-buffer pictures against a slow obvious
// reference: a ray through every pixel centre against every face, the
// nearest hit painting the pixel.
#include "KyGsRaster.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "KyGeMatrix3d.h"

namespace {

constexpr int kRasterSize = 64;
constexpr std::uint32_t kBackground = 0xFFFFFF;

struct RasterFace {
  std::vector<KyGePoint3d> points; ///< eye coordinates
  std::vector<std::size_t> ringStarts;
  std::uint32_t rgb;
  std::uint32_t owner;
};

struct RasterLine {
  KyGePoint3d from, to; ///< eye coordinates
  std::uint32_t rgb;
  std::uint32_t owner;
};

struct RasterScene {
  KyGsCamera camera;
  std::vector<RasterFace> faces;
  std::vector<RasterLine> lines;
};

/// The nearness the camera gives an eye point: larger nearer.
double nearnessOf(const KyGsCamera& camera, const KyGePoint3d& eye)
{
  return camera.isPerspective() ? 1.0 / -eye.z : eye.z;
}

/// Where the ray meets the face (even-odd over its rings), as a nearness;
/// nothing when it misses or meets it nearer than the near plane.
std::optional<double> hit(const RasterScene& scene, const RasterFace& face,
                          const KyGePoint3d& origin, const KyGeVector3d& direction)
{
  KyGeVector3d normal;
  const std::size_t outer = face.ringStarts.empty() ? face.points.size() : face.ringStarts[0];
  for (std::size_t i = 0; i < outer; ++i) {
    const KyGePoint3d& a = face.points[i];
    const KyGePoint3d& b = face.points[(i + 1) % outer];
    normal += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                           (a.x - b.x) * (a.y + b.y));
  }
  const double along = normal.dotProduct(direction);
  if (std::fabs(along) < 1e-12)
    return std::nullopt;
  const double t = normal.dotProduct(face.points[0] - origin) / along;
  const KyGePoint3d at = origin + direction * t;
  if (t <= 0 || !scene.camera.sees(at))
    return std::nullopt;
  // Even-odd in the plane seen along its largest normal axis.
  const int drop = std::fabs(normal.z) >= std::max(std::fabs(normal.x), std::fabs(normal.y)) ? 2
                   : std::fabs(normal.y) >= std::fabs(normal.x)                              ? 1
                                                                                             : 0;
  auto u = [&](const KyGePoint3d& p) { return drop == 0 ? p.y : p.x; };
  auto v = [&](const KyGePoint3d& p) { return drop == 2 ? p.y : p.z; };
  bool inside = false;
  for (std::size_t ring = 0; ring <= face.ringStarts.size(); ++ring) {
    const std::size_t begin = ring == 0 ? 0 : face.ringStarts[ring - 1];
    const std::size_t end =
        ring == face.ringStarts.size() ? face.points.size() : face.ringStarts[ring];
    for (std::size_t i = begin; i < end; ++i) {
      const KyGePoint3d& a = face.points[i];
      const KyGePoint3d& b = face.points[i + 1 < end ? i + 1 : begin];
      if ((v(a) > v(at)) != (v(b) > v(at)) &&
          u(at) < (u(b) - u(a)) * (v(at) - v(a)) / (v(b) - v(a)) + u(a))
        inside = !inside;
    }
  }
  if (!inside)
    return std::nullopt;
  return nearnessOf(scene.camera, at);
}

/// The reference picture, and per pixel which face shows (-1 none) and
/// whether a line's drawing there is in doubt (near its end or off centre).
struct RasterReference {
  std::vector<std::uint32_t> color;
  std::vector<int> face;
  std::vector<bool> doubtful;
};

RasterReference reference(const RasterScene& scene)
{
  const std::size_t n = std::size_t(kRasterSize) * kRasterSize;
  RasterReference ref{std::vector<std::uint32_t>(n, kBackground), std::vector<int>(n, -1),
                      std::vector<bool>(n, false)};
  for (int y = 0; y < kRasterSize; ++y)
    for (int x = 0; x < kRasterSize; ++x) {
      const std::size_t i = std::size_t(y) * kRasterSize + std::size_t(x);
      KyGePoint3d origin;
      KyGeVector3d direction;
      scene.camera.rayThrough(x + 0.5, y + 0.5, origin, direction);
      double nearest = -std::numeric_limits<double>::infinity();
      for (std::size_t f = 0; f < scene.faces.size(); ++f)
        if (const auto q = hit(scene, scene.faces[f], origin, direction); q && *q > nearest) {
          nearest = *q;
          ref.face[i] = int(f);
          ref.color[i] = scene.faces[f].rgb;
        }
      for (const RasterLine& line : scene.lines) {
        const KyGsScreenPoint a = scene.camera.project(line.from);
        const KyGsScreenPoint b = scene.camera.project(line.to);
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t = ((x + 0.5 - a.x) * dx + (y + 0.5 - a.y) * dy) / length2;
        const double off = std::hypot(a.x + dx * t - x - 0.5, a.y + dy * t - y - 0.5);
        const bool nearEnd = std::hypot(x + 0.5 - a.x, y + 0.5 - a.y) < 1.5 ||
                             std::hypot(x + 0.5 - b.x, y + 0.5 - b.y) < 1.5;
        if (nearEnd) {
          ref.doubtful[i] = true;
          continue;
        }
        if (t < 0 || t > 1 || off >= 1.0)
          continue;
        if (off > 0.01) {
          ref.doubtful[i] = true;
          continue;
        }
        const double q = a.q + (b.q - a.q) * t;
        const bool own =
            ref.face[i] >= 0 && scene.faces[std::size_t(ref.face[i])].owner == line.owner;
        if (own ? q >= nearest - 1e-6 : q > nearest + 1e-6)
          ref.color[i] = line.rgb;
      }
    }
  return ref;
}

KyGsRaster paint(const RasterScene& scene)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(scene.camera);
  for (const RasterFace& face : scene.faces)
    raster.fillFace(face.points, face.ringStarts, face.rgb, face.owner);
  for (const RasterLine& line : scene.lines)
    raster.drawLine(line.from, line.to, line.rgb, line.owner);
  return raster;
}

/// A pixel on the edge of a face (a neighbour shows another face) may go
/// either way; everywhere else the pictures must agree.
bool onEdge(const RasterReference& ref, int x, int y)
{
  const int here = ref.face[std::size_t(y) * kRasterSize + std::size_t(x)];
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= kRasterSize || ny >= kRasterSize)
        continue;
      if (ref.face[std::size_t(ny) * kRasterSize + std::size_t(nx)] != here)
        return true;
    }
  return false;
}

KyGeMatrix3d turned(double aboutX, double aboutZ)
{
  return KyGeMatrix3d::rotation(aboutX, KyGeVector3d::kXAxis) *
         KyGeMatrix3d::rotation(aboutZ, KyGeVector3d::kZAxis);
}

/// The six faces of a box, each its own colour (`firstRgb` and 0x101010
/// more for each next face: bottom, top, front, back, left, right), brought
/// into eye coordinates.
void addBox(RasterScene& scene, const KyGePoint3d& low, const KyGePoint3d& high,
            std::uint32_t firstRgb, std::uint32_t owner, const KyGeMatrix3d& toEye)
{
  auto corner = [&](int i) {
    return KyGePoint3d(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z)
        .transformBy(toEye);
  };
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (int f = 0; f < 6; ++f) {
    RasterFace face{{}, {}, firstRgb + std::uint32_t(f) * 0x101010u, owner};
    for (int k : faces[f])
      face.points.push_back(corner(k));
    scene.faces.push_back(face);
  }
}

KyGsCamera parallelCamera()
{
  return KyGsCamera::parallel(4.0, kRasterSize / 2.0, kRasterSize / 2.0, 1e-9);
}

RasterScene crossingBoxes()
{
  RasterScene scene{parallelCamera(), {}, {}};
  const KyGeMatrix3d toEye = turned(-0.9, 0.6);
  addBox(scene, {-6, -2, -2}, {2, 2, 2}, 0x802000, 1, toEye);
  addBox(scene, {-1, -5, -3}, {3, 5, 1}, 0x002080, 2, toEye);
  return scene;
}

RasterScene boxInsideABox()
{
  RasterScene scene{parallelCamera(), {}, {}};
  const KyGeMatrix3d toEye = turned(-0.5, 0.3);
  addBox(scene, {-2, -2, -2}, {2, 2, 2}, 0x800000, 1, toEye);
  addBox(scene, {-5, -5, -5}, {5, 5, 5}, 0x008000, 2, toEye);
  return scene;
}

/// A face tilted away from the viewer, and lines along it at pixel centres.
RasterScene lineOnAFace(std::uint32_t lineOwner, double lift)
{
  RasterScene scene{parallelCamera(), {}, {}};
  // Rows of pixel centres lie at eye y = (32 - row - 0.5) / 4.
  scene.faces.push_back({{{-7, -7, -7}, {7, -7, -7}, {7, 7, 7}, {-7, 7, 7}}, {}, 0x00C000, 1});
  const double y = (32 - 20 - 0.5) / 4;
  scene.lines.push_back({{-6, y, y + lift}, {6, y, y + lift}, 0xFF0000, lineOwner});
  const double x = (40 + 0.5 - 32) / 4;
  scene.lines.push_back({{x, -6, -6 + lift}, {x, 6, 6 + lift}, 0x0000FF, lineOwner});
  return scene;
}

/// A box around the eye's axis reaching from before the near plane far
/// away, a wall behind it: the near plane cuts the box open, its inside
/// walls and far end show, and the wall around them.
RasterScene boxThroughTheNearPlane()
{
  RasterScene scene{
      KyGsCamera::perspective(40.0, kRasterSize / 2.0, kRasterSize / 2.0, 1.0), {}, {}};
  addBox(scene, {-0.5, -0.5, -6}, {0.5, 0.5, -0.4}, 0x402000, 1, KyGeMatrix3d::kIdentity);
  scene.faces.push_back({{{-8, -8, -8}, {8, -8, -8}, {8, 8, -8}, {-8, 8, -8}}, {}, 0x00A0A0, 2});
  return scene;
}

/// A square with a square hole over another face.
RasterScene faceWithAHole()
{
  RasterScene scene{parallelCamera(), {}, {}};
  scene.faces.push_back({{{-4, -4, -1}, {4, -4, -1}, {4, 4, -1}, {-4, 4, -1}}, {}, 0x0000C0, 1});
  scene.faces.push_back({{{-7, -7, 0},
                          {7, -7, 1},
                          {7, 7, 1},
                          {-7, 7, 0},
                          {-3, -3, 0.2},
                          {3, -3, 0.6},
                          {3, 3, 0.6},
                          {-3, 3, 0.2}},
                         {4},
                         0xC00000,
                         2});
  return scene;
}

struct RasterCase {
  const char* name;
  RasterScene (*scene)();
  /// Colours the picture must show off the edges (the scene's point).
  std::vector<std::uint32_t> shows;
  /// Colours it must not show anywhere.
  std::vector<std::uint32_t> hides;
};

const RasterCase kRasterCases[] = {
    {"crossingBoxes", crossingBoxes, {0x903010, 0xA04020, 0x103090, 0x2040A0}, {}},
    {"boxInsideABox", boxInsideABox, {0x109010}, {0x800000, 0x901010, 0xA02020, 0xB03030}},
    {"lineOnOwnFaceShows", [] { return lineOnAFace(1, 0.0); }, {0xFF0000, 0x0000FF}, {}},
    {"lineOfAnotherOnAFaceIsHidden",
     [] { return lineOnAFace(2, 0.0); },
     {0x00C000},
     {0xFF0000, 0x0000FF}},
    {"lineBehindItsOwnFaceIsHidden",
     [] { return lineOnAFace(1, -0.5); },
     {0x00C000},
     {0xFF0000, 0x0000FF}},
    {"lineJustBeforeAnotherFaceShows",
     [] { return lineOnAFace(2, 0.5); },
     {0xFF0000, 0x0000FF},
     {}},
    {"perspectiveThroughTheNearPlane",
     boxThroughTheNearPlane,
     {0x00A0A0, 0x402000, 0x604020},
     {0x503010}},
    {"faceWithAHole", faceWithAHole, {0xC00000, 0x0000C0}, {}},
};

class KyGsRasterReference : public ::testing::TestWithParam<RasterCase> {};

TEST_P(KyGsRasterReference, MatchesARayPerPixelOffTheEdges)
{
  const RasterCase& c = GetParam();
  const RasterScene scene = c.scene();
  const KyGsRaster raster = paint(scene);
  const RasterReference ref = reference(scene);
  int compared = 0, differing = 0;
  std::vector<std::uint32_t> seen;
  for (int y = 0; y < kRasterSize; ++y)
    for (int x = 0; x < kRasterSize; ++x) {
      const std::size_t i = std::size_t(y) * kRasterSize + std::size_t(x);
      if (onEdge(ref, x, y) || ref.doubtful[i])
        continue;
      ++compared;
      seen.push_back(raster.at(x, y));
      if (raster.at(x, y) != ref.color[i] && ++differing <= 5)
        ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << raster.at(x, y)
                      << " where a ray sees " << ref.color[i];
    }
  EXPECT_EQ(differing, 0);
  // Off the edges is most of the picture: the comparison has something to say.
  EXPECT_GT(compared, kRasterSize * kRasterSize / 2);
  std::ranges::sort(seen);
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  for (std::uint32_t rgb : c.shows)
    EXPECT_NE(std::ranges::find(seen, rgb), seen.end())
        << std::hex << rgb << " not among " << ::testing::PrintToString(seen);
  for (std::uint32_t rgb : c.hides)
    EXPECT_EQ(std::ranges::find(seen, rgb), seen.end()) << std::hex << rgb;
}

INSTANTIATE_TEST_SUITE_P(Scenes, KyGsRasterReference, ::testing::ValuesIn(kRasterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A smooth triangle against the colour its corners give each pixel centre
// (barycentric in the picture), to the rounding of a channel.
TEST(KyGsRaster, SmoothTrianglesBlendTheirCornersColours)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(parallelCamera());
  const KyGePoint3d corners[3] = {{-7, -7, 0}, {7, -6, 1}, {-1, 7, 2}};
  const std::uint32_t colors[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  raster.fillTriangle(corners, colors, 1);
  KyGsScreenPoint p[3];
  for (int k = 0; k < 3; ++k)
    p[k] = parallelCamera().project(corners[k]);
  const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  int inside = 0;
  for (int y = 0; y < kRasterSize; ++y)
    for (int x = 0; x < kRasterSize; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      auto weight = [&](int i, int j) {
        return ((p[j].x - p[i].x) * (cy - p[i].y) - (cx - p[i].x) * (p[j].y - p[i].y)) / area;
      };
      const double w[3] = {weight(1, 2), weight(2, 0), weight(0, 1)};
      if (std::min({w[0], w[1], w[2]}) < 0.05)
        continue; // outside, or too near an edge to say
      ++inside;
      const std::uint32_t got = raster.at(x, y);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(double(got >> (16 - 8 * k) & 0xFF), 255 * w[k], 1.0)
            << "channel " << k << " at " << x << "," << y;
    }
  EXPECT_GT(inside, 100);
}

// The rest of a dashed line's pattern carries on into its next segment, so
// a polyline's dashes don't restart at every vertex.
TEST(KyGsRaster, DashesRunOnAcrossSegments)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(parallelCamera());
  const double dashes[2] = {6.0, 4.0};
  const double row = (32 - 10 - 0.5) / 4;
  // Two segments of 3 units (12 pixels) each, then a solid line below.
  const double phase = raster.drawLine({-6, row, 0}, {-3, row, 0}, 0x000000, 1, 1, dashes);
  EXPECT_NEAR(phase, 12.0, 1e-9);
  raster.drawLine({-3, row, 0}, {0, row, 0}, 0x000000, 1, 1, dashes, phase);
  std::string ink;
  for (int x = 8; x < 32; ++x)
    ink += raster.at(x, 10) == 0 ? '#' : '.';
  EXPECT_EQ(ink, "######....######....####");
}

// A clip mask keeps a face to its inside; without it the face fills whole.
TEST(KyGsRaster, MasksKeepPaintInside)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(parallelCamera());
  const KyGsScreenPoint outline[4] = {{16, 16, 0}, {48, 16, 0}, {48, 48, 0}, {16, 48, 0}};
  const std::vector<std::uint8_t> mask = raster.maskOf(outline, {});
  raster.setMask(&mask);
  const std::vector<KyGePoint3d> face = {{-7, -7, 0}, {7, -7, 0}, {7, 7, 0}, {-7, 7, 0}};
  raster.fillFace(face, {}, 0x00FF00, 1);
  EXPECT_EQ(raster.at(20, 20), 0x00FF00u);
  EXPECT_EQ(raster.at(10, 20), kBackground);
  raster.setMask(nullptr);
  raster.fillFace(face, {}, 0x0000FF, 2);
  EXPECT_EQ(raster.at(10, 20), 0x0000FFu);
}

// Two drawables' faces in one slanted plane (a room's solid against its
// wall) paint the first one drawn all over, not stripes of both by rounding;
// a face of the same drawable, or one clearly nearer, still covers.
TEST(KyGsRaster, TheFirstOfTwoDrawablesFacesInOnePlaneStays)
{
  const auto slanted = [](double lift) {
    return std::vector<KyGePoint3d>{
        {-7, -7, -3 + lift}, {7, -7, 4 + lift}, {7, 7, 5 + lift}, {-7, 7, -2 + lift}};
  };
  struct Case {
    const char* name;
    std::uint32_t secondOwner;
    double lift;
    std::uint32_t want;
  };
  // A lift far below the depth tolerance stands for the rounding of a plane
  // found from other corners.
  const Case cases[] = {{"another's face in the plane", 2, 1e-11, 0x00C000},
                        {"its own face in the plane", 1, 1e-11, 0x0000FF},
                        {"another's face nearer", 2, 0.5, 0x0000FF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
    raster.setCamera(parallelCamera());
    raster.fillFace(slanted(0.0), {}, 0x00C000, 1);
    raster.fillFace(slanted(c.lift), {}, 0x0000FF, c.secondOwner);
    int others = 0;
    for (int y = 8; y < 56; ++y)
      for (int x = 8; x < 56; ++x)
        others += raster.at(x, y) != c.want;
    EXPECT_EQ(others, 0);
  }
}

// A face drawn after a line lying on it leaves the line showing: the line
// of its own drawable, and the silhouette of one body standing against
// another's face. A face in front hides the line, whoever's it is.
TEST(KyGsRaster, FacesDrawnAfterALineOnThemLeaveItShowing)
{
  const double row = (32 - 20 - 0.5) / 4;
  struct Case {
    const char* name;
    std::uint32_t faceOwner;
    double lift; // of the face towards the viewer
    std::uint32_t want;
  };
  const Case cases[] = {{"own face", 1, 0.0, 0xFF0000},
                        {"another's face", 2, 0.0, 0xFF0000},
                        {"own face in front", 1, 0.5, 0x00C000},
                        {"another's face in front", 2, 0.5, 0x00C000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double z = c.lift;
    const std::vector<KyGePoint3d> face = {
        {-7, -7, -7 + z}, {7, -7, -7 + z}, {7, 7, 7 + z}, {-7, 7, 7 + z}};
    KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
    raster.setCamera(parallelCamera());
    raster.drawLine({-6, row, row}, {6, row, row}, 0xFF0000, 1);
    raster.fillFace(face, {}, 0x00C000, c.faceOwner);
    EXPECT_EQ(raster.at(32, 20), c.want);
  }
}

} // namespace

namespace {

// A line reaching from behind the eye to far in front shows only beyond the
// near plane; an overlay line shows over a face whatever its depth.
TEST(KyGsRaster, LinesAreCutAtTheNearPlaneAndOverlaysGoOverAll)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(KyGsCamera::perspective(40.0, kRasterSize / 2.0, kRasterSize / 2.0, 1.0));
  // Along y = -1: at distance d it lands 40 / d pixels below the middle.
  raster.drawLine({0.25, -1, 3}, {0.25, -1, -10}, 0xFF0000, 1);
  EXPECT_EQ(raster.at(33, 32 + 4), 0xFF0000u); // d = 10
  // Behind the eye it would land above the middle, turned over.
  EXPECT_EQ(raster.at(29, 20), kBackground);
  // At the near plane it lands 40 below: off the picture; at d = 2, 20 below.
  EXPECT_EQ(raster.at(37, 32 + 20), 0xFF0000u);
  const KyGePoint3d face[3] = {{-5, -5, -2}, {5, -5, -2}, {0, 5, -2}};
  const std::uint32_t colors[3] = {0x00FF00, 0x00FF00, 0x00FF00};
  raster.fillTriangle(face, colors, 2);
  EXPECT_EQ(raster.at(32, 40), 0x00FF00u);
  raster.drawOverlayLine(0, 40.5, 64, 40.5, 0x0000FF);
  EXPECT_EQ(raster.at(32, 40), 0x0000FFu);
  EXPECT_EQ(raster.ownerAt(32, 40), 0u);
}

// A smooth triangle reaching behind the eye is cut at the near plane, and
// the cut takes the colour blended to it: here half way from the red far
// corners to the blue one behind the eye, so just short of the cut a pixel
// is nearly that mix, and near the far side nearly red.
TEST(KyGsRaster, ASmoothTriangleCutAtTheNearPlaneTakesTheColourAtTheCut)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(KyGsCamera::perspective(40.0, kRasterSize / 2.0, kRasterSize / 2.0, 1.0));
  // On y = -0.25: the far side (d = 4) on row 34.5, the cut (d = 1) on row 42.
  const KyGePoint3d corners[3] = {{-2, -0.25, -4}, {2, -0.25, -4}, {0, -0.25, 2}};
  const std::uint32_t colors[3] = {0xFF0000, 0xFF0000, 0x0000FF};
  raster.fillTriangle(corners, colors, 1);
  const std::uint32_t nearCut = raster.at(32, 41), farSide = raster.at(32, 35);
  EXPECT_NEAR(double(nearCut & 0xFF), 0.93 * 127.5, 4.0) << std::hex << nearCut;
  EXPECT_NEAR(double(nearCut >> 16), 0.93 * 127.5 + 0.07 * 255, 4.0) << std::hex << nearCut;
  EXPECT_LT(farSide & 0xFF, 30u) << std::hex << farSide;
  EXPECT_EQ(raster.at(32, 43), kBackground); // nearer than the near plane
}

// A point behind the eye would land turned over on the picture; a point
// in front shows as a dot.
TEST(KyGsRaster, ADotShowsOnlyInFrontOfTheNearPlane)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(KyGsCamera::perspective(40.0, kRasterSize / 2.0, kRasterSize / 2.0, 1.0));
  raster.drawDot({-0.2, 0.2, 2}, 3.0, 0xFF0000, 1); // behind: would land at (36, 36)
  raster.drawDot({0.2, 0.2, -2}, 3.0, 0x00FF00, 2); // in front: at (36, 28)
  EXPECT_EQ(raster.at(36, 36), kBackground);
  EXPECT_EQ(raster.at(36, 28), 0x00FF00u);
}

// A line along the picture's rows far above it leaves every pixel alone
// and costs no walk along its length.
TEST(KyGsRaster, ALineFarOffThePictureDrawsNothing)
{
  KyGsRaster raster(kRasterSize, kRasterSize, kBackground);
  raster.setCamera(parallelCamera());
  raster.drawLine({-1e12, 1e9, 0}, {1e12, 1e9, 0}, 0xFF0000, 1);
  for (int y = 0; y < kRasterSize; ++y)
    for (int x = 0; x < kRasterSize; ++x)
      ASSERT_EQ(raster.at(x, y), kBackground) << x << "," << y;
}

} // namespace
