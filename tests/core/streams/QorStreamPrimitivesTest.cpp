// QorStreamPrimitivesTest.cpp - how the base stream's primitives reduce
// their geometry: edges by their flags, cells and faces in their corner
// order, arcs as samples, text placed by its style and the model transform,
// and lightweight polylines as bands, extrusions or plain pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <unistd.h>

#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "KyGiData.h"
#include "KyGiTestShapeFont.h"
#include "QorStreamTestDrawing.h"

namespace {

using Segment = std::pair<KyGePoint3d, KyGePoint3d>;

/// Also keeps the polygons, arcs and mesh points that reach it, and the fill
/// type in force at each point list.
class PrimitiveSink : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  struct Polygon {
    std::vector<KyGePoint3d> points;
    std::vector<std::uint8_t> flags;
  };
  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override
  {
    polygons.push_back({std::vector<KyGePoint3d>(points, points + count),
                        visibility ? std::vector<std::uint8_t>(visibility, visibility + count)
                                   : std::vector<std::uint8_t>()});
    QorRecordingStream::polygonPrimitive(points, visibility, count);
  }
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override
  {
    fills.push_back(currentFillType());
    if (!points) // nothing for the recorder to copy
      QorStreamKymo::polylinePrimitive(points, count, closed, kind, normal);
    else
      QorRecordingStream::polylinePrimitive(points, count, closed, kind, normal);
  }
  void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                     const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                     const KyGiVertexData* vertexData) override
  {
    meshPoints.assign(points, points + rows * columns);
    QorRecordingStream::meshPrimitive(rows, columns, points, edgeData, faceData, vertexData);
  }
  std::vector<Segment> segments() const
  {
    std::vector<Segment> out;
    for (const Line& line : lines)
      out.emplace_back(line.from, line.to);
    return out;
  }
  std::vector<Polygon> polygons;
  std::vector<int> fills;
  std::vector<KyGePoint3d> meshPoints;
};

bool between(double value, double low, double high)
{
  return value >= low - 1e-9 && value <= high + 1e-9;
}

bool samePoints(const std::vector<KyGePoint3d>& a, const std::vector<KyGePoint3d>& b)
{
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const KyGePoint3d& p, const KyGePoint3d& q) { return p.isEqualTo(q); });
}

std::string text(const std::vector<KyGePoint3d>& points)
{
  std::string out;
  for (const KyGePoint3d& p : points)
    out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
  return out;
}

class QorStreamPrimitivesTest : public ::testing::Test {
protected:
  QorStreamTestDrawing drawing;
  PrimitiveSink stream{&drawing.db};
};

TEST_F(QorStreamPrimitivesTest, PointListsAndPolygonsDrawTheEdgesTheirFlagsShow)
{
  const KyGePoint3d p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::uint8_t alternate[4] = {1, 0, 1, 0}, closingOnly[4] = {0, 0, 0, 1};
  struct Case {
    const char* name;
    std::function<void(QorStreamKymo&)> draw;
    std::vector<std::pair<int, int>> edges; // indices into p
  };
  const Case cases[] = {
      {"open point list",
       [&](QorStreamKymo& s) { s.polylinePrimitive(p, 3, false, 0, nullptr); },
       {{0, 1}, {1, 2}}},
      {"closed point list",
       [&](QorStreamKymo& s) { s.polylinePrimitive(p, 3, true, 0, nullptr); },
       {{0, 1}, {1, 2}, {2, 0}}},
      {"no points",
       [&](QorStreamKymo& s) { s.polylinePrimitive(nullptr, 3, true, 0, nullptr); },
       {}},
      {"polygon with every other edge",
       [&](QorStreamKymo& s) { s.polygonPrimitive(p, alternate, 4); },
       {{0, 1}, {2, 3}}},
      {"polygon with its closing edge only",
       [&](QorStreamKymo& s) { s.polygonPrimitive(p, closingOnly, 4); },
       {{3, 0}}},
      {"polygon without flags",
       [&](QorStreamKymo& s) { s.polygonPrimitive(p, nullptr, 3); },
       {{0, 1}, {1, 2}, {2, 0}}},
      {"polygon of no points", [&](QorStreamKymo& s) { s.polygonPrimitive(p, alternate, 0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveSink sink(&drawing.db);
    c.draw(sink);
    std::vector<Segment> expected;
    for (const auto& [from, to] : c.edges)
      expected.emplace_back(p[from], p[to]);
    EXPECT_EQ(sink.segments(), expected);
  }
}

// Three rows of two: each cell runs (r, c), (r, c+1), (r+1, c+1), (r+1, c).
TEST_F(QorStreamPrimitivesTest, MeshCellsGoRoundTheirCornersRowByRow)
{
  const KyGePoint3d p[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}};
  stream.meshPrimitive(3, 2, p, nullptr, nullptr, nullptr);
  ASSERT_EQ(stream.polylines.size(), 2u);
  EXPECT_TRUE(samePoints(stream.polylines[0].points, {p[0], p[1], p[3], p[2]}));
  EXPECT_TRUE(samePoints(stream.polylines[1].points, {p[2], p[3], p[5], p[4]}));
  for (const auto& cell : stream.polylines) {
    EXPECT_TRUE(cell.closed);
    EXPECT_EQ(cell.kind, kQorPointsArea);
  }
  stream.polylines.clear();
  stream.meshPrimitive(3, 1, p, nullptr, nullptr, nullptr); // one column: no cell
  EXPECT_TRUE(stream.polylines.empty());
}

TEST_F(QorStreamPrimitivesTest, ArcsGoAsTheirSamplesOpenOrClosed)
{
  const KyGePoint3d o(1, 2, 0);
  const KyGeCircArc3d quarter(o, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10.0, 0.0,
                              std::numbers::pi / 2);
  const KyGeEllipArc3d ellipse(o, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 20.0, 10.0);
  const KyGeEllipArc3d halfEllipse(o, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 20.0, 10.0, 0.0,
                                   std::numbers::pi);
  struct Case {
    const char* name;
    std::function<void(QorStreamKymo&)> draw;
    int kind;
    bool closed;
    KyGePoint3d first, last;
  };
  const Case cases[] = {
      {"circular arc",
       [&](QorStreamKymo& s) { s.circArcPrimitive(quarter); },
       kQorPointsCircArc,
       false,
       {11, 2, 0},
       {1, 12, 0}},
      {"full ellipse",
       [&](QorStreamKymo& s) { s.ellipArcPrimitive(ellipse); },
       kQorPointsEllipArc,
       true,
       {21, 2, 0},
       {}},
      {"elliptical arc",
       [&](QorStreamKymo& s) { s.ellipArcPrimitive(halfEllipse); },
       kQorPointsEllipArc,
       false,
       {21, 2, 0},
       {-19, 2, 0}},
      {"elliptical arc through the entry point",
       [&](QorStreamKymo& s) { s.ellipArc3d(halfEllipse); },
       kQorPointsEllipArc,
       false,
       {21, 2, 0},
       {-19, 2, 0}},
      {"2d elliptical arc",
       [&](QorStreamKymo& s) {
         s.ellipArc2d(KyGeEllipArc2d(KyGePoint2d(1, 2), KyGeVector2d::kXAxis, KyGeVector2d::kYAxis,
                                     20.0, 10.0, 0.0, std::numbers::pi));
       },
       kQorPointsEllipArc,
       false,
       {21, 2, 0},
       {-19, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveSink sink(&drawing.db);
    c.draw(sink);
    ASSERT_EQ(sink.polylines.size(), 1u);
    const auto& samples = sink.polylines[0];
    EXPECT_EQ(samples.kind, c.kind);
    EXPECT_EQ(samples.closed, c.closed);
    ASSERT_GE(samples.points.size(), 3u);
    EXPECT_TRUE(samples.points.front().isEqualTo(c.first)) << text({samples.points.front()});
    if (c.closed)
      EXPECT_FALSE(samples.points.back().isEqualTo(samples.points.front()))
          << "the repeated first sample is dropped";
    else
      EXPECT_TRUE(samples.points.back().isEqualTo(c.last)) << text({samples.points.back()});
  }
}

// Faces of three or four corners are polygons with their own edge flags,
// counted across the faces before them; others are closed outlines; a hole
// is a face of its own.
TEST_F(QorStreamPrimitivesTest, ShellFacesTakeTheFlagsOfTheirOwnEdges)
{
  KyGePoint3d p[9];
  for (int i = 0; i < 9; ++i)
    p[i] = KyGePoint3d(i, i * i, 0);
  const std::int32_t faces[] = {3, 0, 1, 2, 5, 0, 1, 2, 3, 4, -4, 5, 6, 7, 8};
  const std::uint8_t flags[12] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0};
  KyGiEdgeData edges;
  edges.setVisibility(flags);
  stream.shellPrimitive(9, p, 15, faces, &edges, nullptr, nullptr);
  ASSERT_EQ(stream.polygons.size(), 2u);
  EXPECT_TRUE(samePoints(stream.polygons[0].points, {p[0], p[1], p[2]}));
  EXPECT_EQ(stream.polygons[0].flags, (std::vector<std::uint8_t>{1, 0, 1}));
  EXPECT_TRUE(samePoints(stream.polygons[1].points, {p[5], p[6], p[7], p[8]}));
  EXPECT_EQ(stream.polygons[1].flags, (std::vector<std::uint8_t>{0, 1, 1, 0}));
  ASSERT_EQ(stream.polylines.size(), 1u);
  EXPECT_TRUE(samePoints(stream.polylines[0].points, {p[0], p[1], p[2], p[3], p[4]}));
  EXPECT_TRUE(stream.polylines[0].closed);
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsArea);

  // Without edge data every edge shows.
  PrimitiveSink bare(&drawing.db);
  bare.shellPrimitive(9, p, 4, faces, nullptr, nullptr, nullptr);
  ASSERT_EQ(bare.polygons.size(), 1u);
  EXPECT_EQ(bare.polygons[0].flags, (std::vector<std::uint8_t>{1, 1, 1}));

  // Through the entry points the faces take the model transform.
  PrimitiveSink moved(&drawing.db);
  ASSERT_EQ(moved.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 5))), Kymo::eOk);
  moved.QorStreamKymo::shellFaces(9, p, 15, faces, &edges, false);
  ASSERT_EQ(moved.polygons.size(), 2u);
  EXPECT_TRUE(moved.polygons[1].points[0].isEqualTo(KyGePoint3d(5, 25, 5)));
  EXPECT_EQ(moved.polygons[1].flags, (std::vector<std::uint8_t>{0, 1, 1, 0}));
  ASSERT_EQ(moved.polylines.size(), 1u);
  EXPECT_TRUE(moved.polylines[0].points[4].isEqualTo(KyGePoint3d(4, 16, 5)));
}

/// The shape font "tall" on the support path while it lives: "I" a stroke
/// ten units up, "L" a stroke ten down and a foot five to the right, "O" a
/// circle of radius ten.
class TallFont {
public:
  TallFont()
      : mFolder(std::filesystem::temp_directory_path() /
                ("qor-stream-tall-font-" + std::to_string(::getpid())))
  {
    std::filesystem::create_directories(mFolder);
    const std::vector<std::uint8_t> bytes =
        kygiTestShapeFont({{'I', "I", {0x01, 0xA4, 0x02, 0x10, 0x00}},
                           {'L', "L", {0x02, 0xA4, 0x01, 0xAC, 0x50, 0x00}},
                           {'O', "O", {0x01, 0x0A, 0x0A, 0x00, 0x00}}},
                          "tall");
    std::ofstream out(mFolder / "tall.shx", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    setenv("QOR_SUPPORT_PATH", mFolder.c_str(), 1);
  }
  ~TallFont()
  {
    unsetenv("QOR_SUPPORT_PATH");
    std::filesystem::remove_all(mFolder);
  }
  TallFont(const TallFont&) = delete;
  TallFont& operator=(const TallFont&) = delete;

private:
  std::filesystem::path mFolder;
};

KyGiTextStyle tallStyle()
{
  KyGiTextStyle style;
  style.setFileName("tall");
  style.setTextSize(2.0); // "I" spans ten units: a scale of 0.2
  return style;
}

// "L" at (5, 5) running up the y axis: its stroke, two long, lies along the
// text's own y axis (to the left), its foot, one long, along the direction.
TEST_F(QorStreamPrimitivesTest, TextIsScaledMirroredAndPlacedByItsStyle)
{
  const TallFont font;
  struct Case {
    const char* name;
    std::function<void(KyGiTextStyle&)> style;
    const char* message;
    std::int32_t length;
    std::vector<Segment> strokes;
  };
  const KyGePoint3d at(5, 5, 0);
  const Case cases[] = {
      {"plain", [](KyGiTextStyle&) {}, "L", -1, {{{3, 5, 0}, at}, {at, {5, 6, 0}}}},
      {"backward",
       [](KyGiTextStyle& s) { s.setBackward(true); },
       "L",
       -1,
       {{{3, 5, 0}, at}, {at, {5, 4, 0}}}},
      {"upside down",
       [](KyGiTextStyle& s) { s.setUpsideDown(true); },
       "L",
       -1,
       {{{7, 5, 0}, at}, {at, {5, 6, 0}}}},
      {"three times as wide",
       [](KyGiTextStyle& s) { s.setXScale(3.0); },
       "L",
       -1,
       {{{3, 5, 0}, at}, {at, {5, 8, 0}}}},
      {"the first byte of two", [](KyGiTextStyle&) {}, "LI", 1, {{{3, 5, 0}, at}, {at, {5, 6, 0}}}},
      {"the big font before the font",
       [](KyGiTextStyle& s) {
         s.setFileName("missing");
         s.setBigFontFileName("tall");
       },
       "L",
       -1,
       {{{3, 5, 0}, at}, {at, {5, 6, 0}}}},
      {"a big font that cannot be read",
       [](KyGiTextStyle& s) { s.setBigFontFileName("missing"); },
       "L",
       -1,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveSink sink(&drawing.db);
    KyGiTextStyle style = tallStyle();
    c.style(style);
    sink.textPrimitive(at, KyGeVector3d::kZAxis, KyGeVector3d::kYAxis, c.message, c.length, false,
                       style);
    const std::vector<Segment> drawn = sink.segments();
    ASSERT_EQ(drawn.size(), c.strokes.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_TRUE(drawn[i].first.isEqualTo(c.strokes[i].first)) << i << text({drawn[i].first});
      EXPECT_TRUE(drawn[i].second.isEqualTo(c.strokes[i].second)) << i << text({drawn[i].second});
    }
  }
}

// The "O", a circle of radius ten about a centre ten units behind the pen,
// is at text size 2 a circle of radius 2 two units behind the position,
// through the primitive or, moved by the model transform, the entry point.
TEST_F(QorStreamPrimitivesTest, TextArcsAreScaledWithTheGlyphs)
{
  const TallFont font;
  for (const bool primitive : {true, false}) {
    SCOPED_TRACE(primitive);
    PrimitiveSink sink(&drawing.db);
    if (!primitive) {
      ASSERT_EQ(sink.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 7))),
                Kymo::eOk);
    }
    sink.explodeText(KyGePoint3d(5, 5, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "O", -1,
                     false, tallStyle(), primitive);
    ASSERT_EQ(sink.polylines.size(), 1u);
    EXPECT_EQ(sink.polylines[0].kind, kQorPointsCircArc);
    const KyGePoint3d centre(3, 5, primitive ? 0 : 7);
    for (const KyGePoint3d& p : sink.polylines[0].points)
      EXPECT_NEAR(p.distanceTo(centre), 2.0, 1e-9) << text({p});
  }
}

// Under the model transform the text's size follows the y scale and its
// width the ratio of the x scale to it; a mirror turns the text upside down
// so that it reads as mirrored, its strokes still upright.
TEST_F(QorStreamPrimitivesTest, TextFollowsTheModelTransformsScaleAndHandedness)
{
  const TallFont font;
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  struct Case {
    const char* name;
    KyGeMatrix3d transform;
    Segment stroke, foot;
  };
  const Case cases[] = {
      {"moved",
       KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)),
       {{10, 2, 0}, {10, 0, 0}},
       {{10, 0, 0}, {11, 0, 0}}},
      {"twice the size",
       KyGeMatrix3d::scaling(2.0),
       {{0, 4, 0}, {0, 0, 0}},
       {{0, 0, 0}, {2, 0, 0}}},
      {"three times as wide",
       KyGeScale3d(3, 1, 1).matrix(),
       {{0, 2, 0}, {0, 0, 0}},
       {{0, 0, 0}, {3, 0, 0}}},
      {"twice as high",
       KyGeScale3d(1, 2, 1).matrix(),
       {{0, 4, 0}, {0, 0, 0}},
       {{0, 0, 0}, {1, 0, 0}}},
      {"mirrored", mirror, {{0, 2, 0}, {0, 0, 0}}, {{0, 0, 0}, {-1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveSink sink(&drawing.db);
    ASSERT_EQ(sink.pushModelTransform(c.transform), Kymo::eOk);
    const KyGiTextStyle style = tallStyle();
    sink.text3d(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "L", -1, false,
                style);
    const std::vector<Segment> drawn = sink.segments();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].first.isEqualTo(c.stroke.first)) << text({drawn[0].first});
    EXPECT_TRUE(drawn[0].second.isEqualTo(c.stroke.second)) << text({drawn[0].second});
    EXPECT_TRUE(drawn[1].first.isEqualTo(c.foot.first)) << text({drawn[1].first});
    EXPECT_TRUE(drawn[1].second.isEqualTo(c.foot.second)) << text({drawn[1].second});
    EXPECT_FALSE(style.isUpsideDown());
  }
}

/// A polyline along x from (0, 0) with the given widths per segment, and a
/// bulge per segment (0 when not given).
std::unique_ptr<KyDbPolyline> polylineOf(const std::vector<KyGePoint2d>& points,
                                         const std::vector<double>& widths,
                                         const std::vector<double>& bulges = {})
{
  auto polyline = std::make_unique<KyDbPolyline>();
  for (unsigned i = 0; i < points.size(); ++i) {
    const double width = i < widths.size() ? widths[i] : 0.0;
    polyline->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0, width, width);
  }
  return polyline;
}

// A wide band is a quadrilateral of its two sides, filled while the viewer
// looks along the polyline's normal.
TEST_F(QorStreamPrimitivesTest, AWideSegmentIsAQuadrilateralFilledWhenItFacesTheViewer)
{
  const auto band = polylineOf({{0, 0}, {10, 0}}, {2});
  for (const double view : {1.0, -1.0}) {
    SCOPED_TRACE(view);
    PrimitiveSink sink(&drawing.db);
    sink.pushViewDirection(KyGeVector3d(0, 0, view));
    sink.pline(*band, 0, 0);
    ASSERT_EQ(sink.polylines.size(), 1u);
    EXPECT_TRUE(
        samePoints(sink.polylines[0].points, {{0, 1, 0}, {0, -1, 0}, {10, -1, 0}, {10, 1, 0}}))
        << text(sink.polylines[0].points);
    EXPECT_TRUE(sink.polylines[0].closed);
    EXPECT_EQ(sink.polylines[0].kind, kQorPointsArea);
    EXPECT_EQ(sink.fills, (std::vector<int>{view > 0 ? kKyGiFillAlways : kKyGiFillNever}));
    EXPECT_EQ(sink.currentFillType(), kKyGiFillNever) << "popped again";
  }
}

// With a thickness the band has a top and side walls, and walls close its
// open ends and stand at every joint, as wide as the wider band there.
TEST_F(QorStreamPrimitivesTest, AThickWideBandIsABoxWithWallsAtItsEndsAndJoints)
{
  const auto band = polylineOf({{0, 0}, {10, 0}, {10, 10}}, {2, 4});
  ASSERT_EQ(band->setThickness(3.0), Kymo::eOk);
  stream.pline(*band, 0, 0);
  // Two bands of four faces, the start wall, the joint and the end wall.
  ASSERT_EQ(stream.polylines.size(), 11u);
  auto hasWall = [&](const std::vector<KyGePoint3d>& wall) {
    return std::any_of(stream.polylines.begin(), stream.polylines.end(),
                       [&](const auto& p) { return samePoints(p.points, wall); });
  };
  EXPECT_TRUE(hasWall({{0, 1, 0}, {0, -1, 0}, {0, -1, 3}, {0, 1, 3}})) << "start";
  EXPECT_TRUE(hasWall({{8, 10, 0}, {12, 10, 0}, {12, 10, 3}, {8, 10, 3}})) << "end";
  // The sides meet mitred at (8, 1) and (12, -1).
  EXPECT_TRUE(hasWall({{8, 1, 0}, {12, -1, 0}, {12, -1, 3}, {8, 1, 3}})) << "joint";
  EXPECT_TRUE(hasWall({{0, 1, 3}, {0, -1, 3}, {12, -1, 3}, {8, 1, 3}})) << "the first band's top";
  EXPECT_TRUE(hasWall({{0, -1, 0}, {0, -1, 3}, {12, -1, 3}, {12, -1, 0}})) << "its right side";

  // A closed band has no ends to close.
  PrimitiveSink ring(&drawing.db);
  const auto square = polylineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {2, 2, 2, 2});
  square->setClosed(true);
  ASSERT_EQ(square->setThickness(3.0), Kymo::eOk);
  ring.pline(*square, 0, 0);
  // Four bands, and walls at the joints after the first band.
  EXPECT_EQ(ring.polylines.size(), 4u * 4u + 3u);
}

// Beside a wide segment a segment without width has no second side: it goes
// as its centre line or arc, or, with a thickness, as a wall of them.
TEST_F(QorStreamPrimitivesTest, SegmentsWithoutWidthBesideWideOnesGoAsTheirCentres)
{
  struct Case {
    const char* name;
    double bulge, thickness;
    int kind; // of the last point list
    std::size_t meshes;
  };
  const Case cases[] = {
      {"a line", 0.0, 0.0, kQorPointsPlain, 0},
      {"an arc", 1.0, 0.0, kQorPointsCircArc, 0},
      {"a thick line", 0.0, 2.0, kQorPointsArea, 1},
      {"a thick arc", 1.0, 2.0, kQorPointsArea, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveSink sink(&drawing.db);
    const auto polyline = polylineOf({{0, 0}, {10, 0}, {20, 0}}, {2, 0}, {0, c.bulge});
    ASSERT_EQ(polyline->setThickness(c.thickness), Kymo::eOk);
    sink.pline(*polyline, 0, 0);
    ASSERT_EQ(sink.meshes.size(), c.meshes);
    if (c.meshes) {
      // The bottom row runs along the centre from (10, 0), the top row over it.
      const std::size_t n = sink.meshPoints.size() / 2;
      ASSERT_GE(n, 2u);
      EXPECT_TRUE(sink.meshPoints[0].isEqualTo(KyGePoint3d(10, 0, 0)));
      EXPECT_TRUE(sink.meshPoints[n - 1].isEqualTo(KyGePoint3d(20, 0, 0)));
      for (std::size_t k = 0; k < n; ++k)
        EXPECT_TRUE(sink.meshPoints[n + k].isEqualTo(sink.meshPoints[k] + KyGeVector3d(0, 0, 2)));
      EXPECT_EQ(sink.meshPoints.size() > 4, c.bulge != 0.0) << "an arc is sampled";
      continue;
    }
    ASSERT_FALSE(sink.polylines.empty());
    const auto& centre = sink.polylines.back();
    EXPECT_EQ(centre.kind, c.kind);
    EXPECT_FALSE(centre.closed);
    EXPECT_TRUE(centre.points.front().isEqualTo(KyGePoint3d(10, 0, 0)));
    EXPECT_TRUE(centre.points.back().isEqualTo(KyGePoint3d(20, 0, 0)));
  }
}

// A wide half circle from (0, 0) to (10, 0): both sides are sampled in as
// many steps, each step a quadrilateral within the band about (5, 0).
TEST_F(QorStreamPrimitivesTest, AWideArcIsAFanOfQuadrilateralsWithinItsBand)
{
  for (const double thickness : {0.0, 1.0}) {
    SCOPED_TRACE(thickness);
    PrimitiveSink sink(&drawing.db);
    const auto arc = polylineOf({{0, 0}, {10, 0}}, {2}, {1.0});
    ASSERT_EQ(arc->setThickness(thickness), Kymo::eOk);
    sink.pline(*arc, 0, 0);
    const std::size_t perStep = thickness > 0 ? 4 : 1, walls = thickness > 0 ? 2 : 0;
    ASSERT_GT(sink.polylines.size(), 2 * perStep + walls);
    EXPECT_EQ((sink.polylines.size() - walls) % perStep, 0u);
    double inner = 10, outer = 0;
    for (const auto& quad : sink.polylines) {
      ASSERT_EQ(quad.points.size(), 4u);
      for (const KyGePoint3d& p : quad.points) {
        const double r = std::hypot(p.x - 5, p.y);
        inner = std::min(inner, r);
        outer = std::max(outer, r);
      }
    }
    EXPECT_NEAR(inner, 4.0, 1e-9);
    EXPECT_NEAR(outer, 6.0, 1e-9);
    if (thickness == 0) {
      // Each step joins neighbouring samples of both sides: together they
      // cover the half ring, none crossing another.
      double area = 0;
      for (const auto& quad : sink.polylines)
        for (std::size_t i = 0; i < 4; ++i) {
          const KyGePoint3d& a = quad.points[i];
          const KyGePoint3d& b = quad.points[(i + 1) % 4];
          area += (a.x * b.y - b.x * a.y) / 2;
        }
      // n steps of the half turn: n trapezoids of the chords of both sides.
      const double n = double(sink.polylines.size());
      EXPECT_NEAR(std::abs(area), n / 2 * (36 - 16) * std::sin(std::numbers::pi / n), 1e-9);
    }
    // A wider arc drawn next by the same stream lies in its own band.
    const std::size_t first = sink.polylines.size();
    const auto wider = polylineOf({{0, 0}, {20, 0}}, {2}, {1.0});
    ASSERT_EQ(wider->setThickness(thickness), Kymo::eOk);
    sink.pline(*wider, 0, 0);
    ASSERT_GT(sink.polylines.size(), first);
    for (std::size_t i = first; i < sink.polylines.size(); ++i)
      for (const KyGePoint3d& p : sink.polylines[i].points)
        EXPECT_TRUE(between(std::hypot(p.x - 10, p.y), 9, 11)) << text({p});
  }
}

// Under a stretch a wide band goes through the entry points: its
// quadrilaterals are stretched and still closed.
TEST_F(QorStreamPrimitivesTest, AStretchedWideBandIsDrawnThroughTheEntryPoints)
{
  const auto band = polylineOf({{0, 0}, {10, 0}}, {2});
  ASSERT_EQ(stream.pushModelTransform(KyGeScale3d(2, 3, 1).matrix()), Kymo::eOk);
  stream.pline(*band, 0, 0);
  ASSERT_EQ(stream.polylines.size(), 1u);
  EXPECT_TRUE(
      samePoints(stream.polylines[0].points, {{0, 3, 0}, {0, -3, 0}, {20, -3, 0}, {20, 3, 0}}))
      << text(stream.polylines[0].points);
  EXPECT_TRUE(stream.polylines[0].closed);
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsArea);
}

// Which segments decide whether a polyline is drawn wide: those asked for,
// all of them when none is asked for.
TEST_F(QorStreamPrimitivesTest, OnlyTheSegmentsAskedForDecideOnWidth)
{
  const auto polyline = polylineOf({{0, 0}, {10, 0}, {20, 0}}, {0, 2});
  struct Case {
    const char* name;
    std::uint32_t first, count;
    bool wide;
  };
  const Case cases[] = {
      {"all segments", 0, 0, true}, {"the first", 0, 1, false}, {"the second", 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveSink sink(&drawing.db);
    sink.drawLightweightPolyline(*polyline, c.first, c.count, true);
    const bool quads = std::any_of(sink.polylines.begin(), sink.polylines.end(),
                                   [](const auto& p) { return p.kind == kQorPointsArea; });
    EXPECT_EQ(quads, c.wide);
    if (!c.wide) {
      EXPECT_EQ(sink.lines.size(), 2u) << "exploded whole";
    }
  }
}

// A thick polyline without width is the mesh of its chain and the chain
// moved along its normal; arcs are sampled and joints not doubled.
TEST_F(QorStreamPrimitivesTest, AThickPolylineIsTheMeshOfItsChainAndItsRaisedCopy)
{
  for (const double normal : {1.0, -1.0}) {
    SCOPED_TRACE(normal);
    PrimitiveSink sink(&drawing.db);
    const auto polyline = polylineOf({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {}, {0, 1, 0});
    ASSERT_EQ(polyline->setNormal(KyGeVector3d(0, 0, normal)), Kymo::eOk);
    ASSERT_EQ(polyline->setThickness(2.0), Kymo::eOk);
    sink.pline(*polyline, 0, 0);
    ASSERT_EQ(sink.meshes.size(), 1u);
    EXPECT_EQ(sink.meshes[0].first, 2u);
    const std::size_t n = sink.meshes[0].second;
    ASSERT_EQ(sink.meshPoints.size(), 2 * n);
    ASSERT_GT(n, 5u) << "the arc is sampled";
    for (std::size_t k = 0; k + 1 < n; ++k)
      EXPECT_FALSE(sink.meshPoints[k].isEqualTo(sink.meshPoints[k + 1])) << "doubled at " << k;
    for (std::size_t k = 0; k < n; ++k)
      EXPECT_TRUE(
          sink.meshPoints[n + k].isEqualTo(sink.meshPoints[k] + KyGeVector3d(0, 0, 2 * normal)));
    KyGePoint3d first, last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(3, last);
    EXPECT_TRUE(sink.meshPoints[0].isEqualTo(first));
    EXPECT_TRUE(sink.meshPoints[n - 1].isEqualTo(last));
    // The mesh shows every edge: its cells are drawn whole.
    EXPECT_EQ(sink.lines.size(), 4 * (n - 1));
  }
}

// Sampled curves with a thickness become two-row meshes along their normal.
TEST_F(QorStreamPrimitivesTest, SampledCurvesWithAThicknessStandOnTheirNormal)
{
  const KyGeCircArc3d down(KyGePoint3d(0, 0, 0), -KyGeVector3d::kZAxis, 5.0);
  const KyGeEllipArc3d ellipse(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                               10.0, 5.0);
  const KyGeLineSeg3d line(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0));
  struct Case {
    const char* name;
    const KyGeCurve3d& curve;
    double thickness;
    int kind;
    double top; // z of the upper row
  };
  const Case cases[] = {
      {"circle facing down", down, 2.0, 0, -2.0},
      {"ellipse", ellipse, 2.0, 0, 2.0},
      {"line", line, 2.0, 0, 2.0},
      {"thin circle", down, 0.0, kQorPointsCircArc, 0.0},
      {"thin ellipse", ellipse, 0.0, kQorPointsEllipArc, 0.0},
      {"thin line", line, 0.0, kQorPointsSegments, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveSink sink(&drawing.db);
    sink.setThickness(c.thickness);
    sink.sampleCurve(c.curve);
    if (c.thickness == 0.0) {
      ASSERT_EQ(sink.polylines.size(), 1u);
      EXPECT_EQ(sink.polylines[0].kind, c.kind);
      EXPECT_FALSE(sink.polylines[0].closed);
      continue;
    }
    ASSERT_EQ(sink.meshes.size(), 1u);
    EXPECT_EQ(sink.meshes[0].first, 2u);
    const std::size_t n = sink.meshes[0].second;
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_NEAR(sink.meshPoints[k].z, 0.0, 1e-12);
      EXPECT_NEAR(sink.meshPoints[n + k].z, c.top, 1e-12);
    }
  }
}

// An arc with a thickness is extruded without caps, shaded or not.
TEST_F(QorStreamPrimitivesTest, AThickArcHasNoCaps)
{
  for (const int mode : {kQorDrawWireframe, kQorDrawShaded}) {
    SCOPED_TRACE(mode);
    PrimitiveSink sink(&drawing.db);
    sink.pushShadeMode(mode);
    sink.setThickness(2.0);
    sink.extrudeArc(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                                  10.0, 0.0, std::numbers::pi));
    ASSERT_EQ(sink.meshes.size(), 1u);
    EXPECT_EQ(sink.polylines.size(), sink.meshes[0].second - 1) << "only the mesh's cells";
  }
}

// A plain polyline is exploded: its arcs go as arcs, its lines as lines, to
// the primitives or, moved by the model transform, through the entry points.
TEST_F(QorStreamPrimitivesTest, APlainPolylineGoesAsItsArcsAndLines)
{
  const auto polyline = polylineOf({{0, 0}, {10, 0}, {20, 0}}, {}, {1.0, 0.0});
  for (const bool primitive : {true, false}) {
    SCOPED_TRACE(primitive);
    PrimitiveSink sink(&drawing.db);
    const double z = primitive ? 0.0 : 4.0;
    if (!primitive) {
      ASSERT_EQ(sink.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, z))),
                Kymo::eOk);
    }
    sink.drawLightweightPolyline(*polyline, 0, 0, primitive);
    ASSERT_EQ(sink.polylines.size(), 1u);
    EXPECT_EQ(sink.polylines[0].kind, kQorPointsCircArc);
    for (const KyGePoint3d& p : sink.polylines[0].points)
      EXPECT_NEAR(p.distanceTo(KyGePoint3d(5, 0, z)), 5.0, 1e-9);
    ASSERT_FALSE(sink.lines.empty());
    EXPECT_TRUE(sink.lines.back().from.isEqualTo(KyGePoint3d(10, 0, z)));
    EXPECT_TRUE(sink.lines.back().to.isEqualTo(KyGePoint3d(20, 0, z)));
  }
}

} // namespace
