// Lumo8EngineTest.cpp - the hidden-line engine against a slow reference that
// samples every segment finely and looks at every polygon for each sample.
#include "Lumo8Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace {

using Lumo8::Line;
using Lumo8::Polygon;
using Lumo8::Segment;
using Lumo8::WindowPoint;

double lengthOf(const WindowPoint& a, const WindowPoint& b)
{
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                   (b.z - a.z) * (b.z - a.z));
}

/// Depth of the polygon's plane at (x, y); the polygon is plane.
double planeDepth(const Polygon& poly, double x, double y)
{
  const WindowPoint& a = poly.points[0];
  const WindowPoint& b = poly.points[1];
  const WindowPoint& c = poly.points[2];
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  return a.z - (nx * (x - a.x) + ny * (y - a.y)) / nz;
}

/// Inside the outline or on it (within margin), by crossings and the distance
/// to each side: where two polygons meet, what lies behind is covered.
bool insideOrOn(const Polygon& poly, double x, double y, double margin)
{
  bool inside = false;
  const std::size_t n = poly.points.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const WindowPoint& p = poly.points[i];
    const WindowPoint& q = poly.points[j];
    if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
      inside = !inside;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double t = std::clamp(((x - p.x) * dx + (y - p.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    if (std::hypot(x - p.x - t * dx, y - p.y - t * dy) <= margin)
      return true;
  }
  return inside;
}

struct Lengths {
  double visible = 0.0, hidden = 0.0;
};

/// Visible and hidden length of a segment, sampled at the middles of
/// kSamples equal stretches.
Lengths referenceLengths(const Segment& s, const std::vector<Polygon>& polygons)
{
  constexpr int kSamples = 4000;
  const double step = lengthOf(s.a, s.b) / kSamples;
  Lengths out;
  for (int i = 0; i < kSamples; ++i) {
    const double t = (i + 0.5) / kSamples;
    const double x = s.a.x + (s.b.x - s.a.x) * t, y = s.a.y + (s.b.y - s.a.y) * t,
                 z = s.a.z + (s.b.z - s.a.z) * t;
    bool hidden = false;
    for (const Polygon& p : polygons)
      hidden = hidden || (insideOrOn(p, x, y, 1e-9) && planeDepth(p, x, y) < z - 1e-9);
    (hidden ? out.hidden : out.visible) += step;
  }
  return out;
}

std::map<std::uint32_t, Lengths> engineLengths(const std::vector<Line>& lines)
{
  std::map<std::uint32_t, Lengths> out;
  for (const Line& l : lines)
    (l.hidden ? out[l.index].hidden : out[l.index].visible) += lengthOf(l.a, l.b);
  return out;
}

Lumo8::EngineOptions keepingHidden()
{
  Lumo8::EngineOptions o;
  o.keepHidden = true;
  o.retainHiddenIndex = true;
  return o;
}

/// Each segment's visible and hidden lengths as the reference finds them.
void expectAgreesWithReference(const std::vector<Segment>& segments,
                               const std::vector<Polygon>& polygons)
{
  const auto got = engineLengths(Lumo8::removeHiddenLines(segments, polygons, keepingHidden()));
  for (const Segment& s : segments) {
    SCOPED_TRACE("segment " + std::to_string(s.index));
    const Lengths want = referenceLengths(s, polygons);
    const double tol = 1e-3 * lengthOf(s.a, s.b) + 1e-9;
    const auto it = got.find(s.index);
    const Lengths have = it == got.end() ? Lengths{} : it->second;
    EXPECT_NEAR(have.visible, want.visible, tol);
    EXPECT_NEAR(have.hidden, want.hidden, tol);
  }
}

Polygon square(double x0, double y0, double x1, double y1, double z, std::uint32_t index = 100)
{
  return {{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, index};
}

struct EngineCase {
  const char* name;
  Segment segment;
  std::vector<Polygon> polygons;
  double visible, hidden;
};

const EngineCase kEngineCases[] = {
    {"behindSquare", {{2, 5, 5}, {8, 5, 5}, 1}, {square(0, 0, 10, 10, 1)}, 0, 6},
    {"inFrontOfSquare", {{2, 5, 0}, {8, 5, 0}, 1}, {square(0, 0, 10, 10, 1)}, 6, 0},
    {"partlyBehind", {{-5, 5, 5}, {5, 5, 5}, 1}, {square(0, 0, 10, 10, 1)}, 5, 5},
    {"acrossBothSides", {{-2, 5, 5}, {12, 5, 5}, 1}, {square(0, 0, 10, 10, 1)}, 4, 10},
    {"piercing",
     {{2, 5, 0}, {8, 5, 2}, 1},
     {square(0, 0, 10, 10, 1)},
     std::hypot(3.0, 1.0),
     std::hypot(3.0, 1.0)},
    {"lyingOnIt", {{2, 5, 1}, {8, 5, 1}, 1}, {square(0, 0, 10, 10, 1)}, 6, 0},
    {"alongItsOwnOutline", {{0, 0, 1}, {10, 0, 1}, 1}, {square(0, 0, 10, 10, 1)}, 10, 0},
    {"behindTwoSquaresThatMeet",
     {{5, 5, 5}, {15, 5, 5}, 1},
     {square(0, 0, 10, 10, 1), square(10, 0, 20, 10, 1)},
     0,
     10},
    {"underTheEdgeTwoSquaresShare",
     {{10, 2, 5}, {10, 8, 5}, 1},
     {square(0, 0, 10, 10, 1), square(10, 0, 20, 10, 1)},
     0,
     6},
    {"throughTheNotchOfAnL",
     {{2, 8, 5}, {8, 8, 5}, 1},
     {{{{0, 0, 1}, {10, 0, 1}, {10, 5, 1}, {5, 5, 1}, {5, 10, 1}, {0, 10, 1}}, 100}},
     3,
     3},
    {"behindASlantedSquare",
     {{2, 5, 3}, {8, 5, 3}, 1},
     {{{{0, 0, 0}, {10, 0, 5}, {10, 10, 5}, {0, 10, 0}}, 100}},
     2,
     4},
    {"seenEndOn", {{5, 5, 5}, {5, 5, 6}, 1}, {square(0, 0, 10, 10, 1)}, 0, 1},
    {"squareSeenEdgeOn",
     {{2, 5, 5}, {8, 5, 5}, 1},
     {{{{0, 5, 0}, {10, 5, 0}, {10, 5, 3}, {0, 5, 3}}, 100}},
     6,
     0},
};

class Lumo8EngineCases : public ::testing::TestWithParam<EngineCase> {};

TEST_P(Lumo8EngineCases, LengthsMatchTheCaseAndTheReference)
{
  const EngineCase& c = GetParam();
  const auto got =
      engineLengths(Lumo8::removeHiddenLines({c.segment}, c.polygons, keepingHidden()));
  const Lengths have = got.count(1) ? got.at(1) : Lengths{};
  EXPECT_NEAR(have.visible, c.visible, 1e-4);
  EXPECT_NEAR(have.hidden, c.hidden, 1e-4);
  // No line from a polygon's own edges: polygons only hide.
  EXPECT_EQ(got.count(100), 0u);
  expectAgreesWithReference({c.segment}, c.polygons);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8EngineCases, ::testing::ValuesIn(kEngineCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A plane quadrilateral about a centre, turned and slanted at random.
Polygon randomQuad(std::mt19937& rng, std::uint32_t index)
{
  std::uniform_real_distribution<double> pos(0, 20), size(2, 8), slope(-0.5, 0.5), depth(0, 10);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  const double cx = pos(rng), cy = pos(rng), z0 = depth(rng), sx = slope(rng), sy = slope(rng);
  const double turn = angle(rng), w = size(rng), h = size(rng);
  Polygon p{{}, index};
  const double corners[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  for (const auto& c : corners) {
    const double x = cx + c[0] * std::cos(turn) - c[1] * std::sin(turn);
    const double y = cy + c[0] * std::sin(turn) + c[1] * std::cos(turn);
    p.points.push_back({x, y, z0 + sx * (x - cx) + sy * (y - cy)});
  }
  return p;
}

TEST(Lumo8Engine, RandomScenesAgreeWithTheReference)
{
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> pos(-2, 22), depth(-2, 12);
    std::vector<Polygon> polygons;
    for (std::uint32_t k = 0; k < 4; ++k)
      polygons.push_back(randomQuad(rng, 100 + k));
    std::vector<Segment> segments;
    for (std::uint32_t k = 0; k < 8; ++k)
      segments.push_back({{pos(rng), pos(rng), depth(rng)}, {pos(rng), pos(rng), depth(rng)}, k});
    expectAgreesWithReference(segments, polygons);
  }
}

/// The six faces of a box (near face at z0 first, then far z1, sides y0,
/// y1, x0, x1), counter-clockwise seen from outside, sheared so that it is
/// seen from a corner: the far face and the x0 and y0 sides are turned away.
/// Inside out, each face runs the other way.
std::vector<Polygon> shearedBox(const WindowPoint& lo, const WindowPoint& hi, bool insideOut,
                                std::uint32_t index)
{
  auto at = [&](int i, int j, int k) {
    const double z = k ? hi.z : lo.z;
    return WindowPoint{(i ? hi.x : lo.x) + 0.3 * z, (j ? hi.y : lo.y) + 0.2 * z, z};
  };
  const int faces[6][4][3] = {
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
  };
  std::vector<Polygon> box;
  for (const auto& face : faces) {
    Polygon p{{}, index++};
    for (const auto& c : face)
      p.points.push_back(at(c[0], c[1], c[2]));
    if (insideOut)
      std::reverse(p.points.begin(), p.points.end());
    box.push_back(std::move(p));
  }
  return box;
}

std::vector<Polygon> unitBox(bool insideOut = false)
{
  return shearedBox({0, 0, 2}, {10, 10, 6}, insideOut, 100);
}

std::vector<Polygon> joined(std::vector<Polygon> a, const std::vector<Polygon>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ShellCase {
  const char* name;
  std::vector<Polygon> polygons;
  std::vector<bool> away;
};

const std::vector<bool> kBoxAway = {false, true, true, false, true, false};

std::vector<Polygon> withoutFace(std::vector<Polygon> polygons, std::size_t face)
{
  polygons.erase(polygons.begin() + static_cast<std::ptrdiff_t>(face));
  return polygons;
}

std::vector<Polygon> withFaceReversed(std::vector<Polygon> polygons, std::size_t face)
{
  std::reverse(polygons[face].points.begin(), polygons[face].points.end());
  return polygons;
}

const ShellCase kShellCases[] = {
    {"closedBox", unitBox(), kBoxAway},
    {"insideOutBox", unitBox(true), kBoxAway},
    {"boxOpenTowardsTheViewer", withoutFace(unitBox(), 0), std::vector<bool>(5, false)},
    {"boxOpenAtTheBack", withoutFace(unitBox(), 1), std::vector<bool>(5, false)},
    {"boxWithOneFaceRunningTheWrongWay", withFaceReversed(unitBox(), 3),
     std::vector<bool>(6, false)},
    {"sheetSentOnceEachWay",
     {square(0, 0, 10, 10, 1), withFaceReversed({square(0, 0, 10, 10, 1)}, 0)[0]},
     {false, false}},
    {"twoBoxesAndALooseFace",
     joined(joined(unitBox(), shearedBox({20, 0, 2}, {24, 4, 3}, true, 200)),
            {withFaceReversed({square(0, 0, 10, 10, 9)}, 0)[0]}),
     [] {
       std::vector<bool> away = kBoxAway;
       away.insert(away.end(), kBoxAway.begin(), kBoxAway.end());
       away.push_back(false);
       return away;
     }()},
};

class Lumo8EngineShells : public ::testing::TestWithParam<ShellCase> {};

TEST_P(Lumo8EngineShells, OnlyFacesTurnedAwayOnClosedShellsAreMarked)
{
  EXPECT_EQ(Lumo8::turnedAwayOnClosedShells(GetParam().polygons), GetParam().away);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8EngineShells, ::testing::ValuesIn(kShellCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShellSceneCase {
  const char* name;
  std::vector<Polygon> polygons;
};

// Segments at depths 1 (before the box), 4 (inside it) and 8 (behind it),
// across it and beyond its sides.
const ShellSceneCase kShellSceneCases[] = {
    {"closedBox", unitBox()},
    {"insideOutBox", unitBox(true)},
    // Seen into through its open side, its far face is the first to hide
    // what lies behind it.
    {"boxOpenTowardsTheViewer", withoutFace(unitBox(), 0)},
    {"boxOpenAtTheBack", withoutFace(unitBox(), 1)},
    {"boxWithOneFaceRunningTheWrongWay", withFaceReversed(unitBox(), 3)},
};

class Lumo8EngineShellScenes : public ::testing::TestWithParam<ShellSceneCase> {};

TEST_P(Lumo8EngineShellScenes, AgreeWithTheReference)
{
  std::vector<Segment> segments;
  std::uint32_t index = 1;
  for (const double z : {1.0, 4.0, 8.0}) {
    segments.push_back({{-3, 5, z}, {16, 6, z}, index++});
    segments.push_back({{4, -3, z}, {5, 16, z}, index++});
    segments.push_back({{1, 1, z}, {12, 11, z}, index++});
  }
  expectAgreesWithReference(segments, GetParam().polygons);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8EngineShellScenes, ::testing::ValuesIn(kShellSceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lumo8Engine, LineBehindTheFarFaceOfABoxOpenTowardsTheViewerIsHidden)
{
  const auto got = engineLengths(Lumo8::removeHiddenLines(
      {{{2, 5, 8}, {8, 5, 8}, 1}}, withoutFace(unitBox(), 0), keepingHidden()));
  ASSERT_EQ(got.count(1), 1u);
  EXPECT_NEAR(got.at(1).hidden, 6.0, 1e-4);
}

TEST(Lumo8Engine, FacesTurnedAwayStillPierceWithIntersectionsAsked)
{
  // A square at depth 4 through the middle of the box: it pierces the four
  // sides, and the lines on the two turned away (x0, y0) are hidden.
  Lumo8::EngineOptions on = keepingHidden();
  on.intersections = true;
  const auto got = engineLengths(
      Lumo8::removeHiddenLines({}, joined(unitBox(), {square(-5, -5, 15, 15, 4, 90)}), on));
  ASSERT_EQ(got.count(Lumo8::kNoPrimitive), 1u);
  EXPECT_NEAR(got.at(Lumo8::kNoPrimitive).visible, 20.0, 1e-3);
  EXPECT_NEAR(got.at(Lumo8::kNoPrimitive).hidden, 20.0, 1e-3);
}

TEST(Lumo8Engine, RandomScenesWithBoxesAgreeWithTheReference)
{
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> pos(-2, 22), depth(-2, 12), size(2, 8);
    std::vector<Polygon> polygons;
    for (std::uint32_t k = 0; k < 3; ++k) {
      const WindowPoint lo{pos(rng), pos(rng), depth(rng)};
      std::vector<Polygon> box = shearedBox(
          lo, {lo.x + size(rng), lo.y + size(rng), lo.z + size(rng)}, k == 1, 100 + 10 * k);
      // The third box is open on a side picked at random.
      polygons = joined(std::move(polygons), k == 2 ? withoutFace(box, rng() % 6) : box);
    }
    std::vector<Segment> segments;
    for (std::uint32_t k = 0; k < 8; ++k)
      segments.push_back({{pos(rng), pos(rng), depth(rng)}, {pos(rng), pos(rng), depth(rng)}, k});
    expectAgreesWithReference(segments, polygons);
  }
}

struct EngineOptionCase {
  const char* name;
  Lumo8::EngineOptions options;
  bool hiddenComes;
  std::uint32_t hiddenIndex;
};

const EngineOptionCase kEngineOptionCases[] = {
    {"hiddenDropped", {false, false, false}, false, 0},
    {"hiddenKeptWithoutItsIndex", {true, false, false}, true, Lumo8::kNoPrimitive},
    {"hiddenKeptWithItsIndex", {true, true, false}, true, 7},
};

class Lumo8EngineHiddenOptions : public ::testing::TestWithParam<EngineOptionCase> {};

TEST_P(Lumo8EngineHiddenOptions, HiddenPiecesFollowTheOptions)
{
  const EngineOptionCase& c = GetParam();
  const auto lines =
      Lumo8::removeHiddenLines({{{-5, 5, 5}, {5, 5, 5}, 7}}, {square(0, 0, 10, 10, 1)}, c.options);
  int hidden = 0;
  for (const Line& l : lines) {
    if (!l.hidden) {
      EXPECT_EQ(l.index, 7u);
      continue;
    }
    ++hidden;
    EXPECT_EQ(l.index, c.hiddenIndex);
  }
  EXPECT_EQ(hidden, c.hiddenComes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8EngineHiddenOptions, ::testing::ValuesIn(kEngineOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A square at depth 1 and one slanted through it (depth x - 4): they pierce
/// each other along x = 5, from y 2 to 8.
std::vector<Polygon> piercingSquares()
{
  return {square(0, 0, 10, 10, 1), {{{2, 2, -2}, {8, 2, 4}, {8, 8, 4}, {2, 8, -2}}, 101}};
}

TEST(Lumo8Engine, PiercingPolygonsGiveTheirLineOnlyWhenAsked)
{
  Lumo8::EngineOptions off;
  EXPECT_TRUE(Lumo8::removeHiddenLines({}, piercingSquares(), off).empty());
  Lumo8::EngineOptions on;
  on.intersections = true;
  const auto lines = Lumo8::removeHiddenLines({}, piercingSquares(), on);
  double length = 0.0;
  for (const Line& l : lines) {
    EXPECT_EQ(l.index, Lumo8::kNoPrimitive);
    EXPECT_FALSE(l.hidden);
    EXPECT_NEAR(l.a.x, 5.0, 1e-6);
    EXPECT_NEAR(l.b.x, 5.0, 1e-6);
    EXPECT_NEAR(l.a.z, 1.0, 1e-6);
    length += lengthOf(l.a, l.b);
  }
  EXPECT_NEAR(length, 6.0, 1e-6);
}

TEST(Lumo8Engine, APiercingFromACornerOnThePlaneRunsFromThatCorner)
{
  // The triangle's first corner lies on the square's plane; the other two
  // lie on either side of it.
  const std::vector<Polygon> polygons = {square(0, 0, 10, 10, 1),
                                         {{{5, 2, 1}, {8, 8, 4}, {2, 8, -2}}, 101}};
  Lumo8::EngineOptions on;
  on.intersections = true;
  const auto lines = Lumo8::removeHiddenLines({}, polygons, on);
  double length = 0.0, lowest = 10.0;
  for (const Line& l : lines) {
    EXPECT_NEAR(l.a.x, 5.0, 1e-6);
    EXPECT_NEAR(l.b.x, 5.0, 1e-6);
    lowest = std::min({lowest, l.a.y, l.b.y});
    length += lengthOf(l.a, l.b);
  }
  EXPECT_NEAR(lowest, 2.0, 1e-6);
  EXPECT_NEAR(length, 6.0, 1e-6);
}

TEST(Lumo8Engine, APiercingLineBehindAnotherPolygonIsHidden)
{
  std::vector<Polygon> polygons = piercingSquares();
  polygons.push_back(square(4, 4, 6, 6, -5, 102));
  Lumo8::EngineOptions on = keepingHidden();
  on.intersections = true;
  const auto got = engineLengths(Lumo8::removeHiddenLines({}, polygons, on));
  ASSERT_EQ(got.count(Lumo8::kNoPrimitive), 1u);
  // The front square's outline draws in by the outline tolerance.
  EXPECT_NEAR(got.at(Lumo8::kNoPrimitive).visible, 4.0, 1e-4);
  EXPECT_NEAR(got.at(Lumo8::kNoPrimitive).hidden, 2.0, 1e-4);
}

TEST(Lumo8Engine, PolygonsThatOnlyMeetAlongAnEdgeMakeNoIntersection)
{
  // Two faces of a box, meeting at its edge x = 10.
  const std::vector<Polygon> polygons = {square(0, 0, 10, 10, 1),
                                         {{{10, 0, 1}, {10, 10, 1}, {12, 10, 5}, {12, 0, 5}}, 101}};
  Lumo8::EngineOptions on;
  on.intersections = true;
  EXPECT_TRUE(Lumo8::removeHiddenLines({}, polygons, on).empty());
}

} // namespace
