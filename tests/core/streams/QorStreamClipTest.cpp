// QorStreamClipTest.cpp - the clipping road: lines, arcs, faces and text in
// a mask's plane keep only what the masks on the stream let through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "KyGeCircArc3d.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpMaskProfile.h"
#include "QorStreamTestDrawing.h"

namespace {

/// A rectangular mask in the world xy plane (or the given plane).
std::unique_ptr<QorImpMaskProfile> rectangleMask(double x0, double y0, double x1, double y1,
                                                 bool keepInside, bool hideBoundary = false,
                                                 const KyGePlane& plane = KyGePlane())
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}));
  auto mask = std::make_unique<QorImpMaskProfile>();
  mask->setPlane(plane);
  mask->setKeepInside(keepInside);
  mask->setExcludeBoundary(hideBoundary);
  mask->setProfile(std::move(profile));
  return mask;
}

/// Also keeps the points and face lists of the shells that reach it.
class ShellRecorder : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override
  {
    shells.push_back({std::vector<KyGePoint3d>(points, points + vertexCount),
                      std::vector<std::int32_t>(faceList, faceList + faceListSize)});
    QorRecordingStream::shellPrimitive(vertexCount, points, faceListSize, faceList, edgeData,
                                       faceData, vertexData);
  }
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override
  {
    kinds.push_back(kind);
    QorRecordingStream::polylinePrimitive(points, count, closed, kind, normal);
  }
  std::vector<int> kinds; // of each point list
  struct Shell {
    std::vector<KyGePoint3d> points;
    std::vector<std::int32_t> faces;
  };
  std::vector<Shell> shells;
};

/// The area of one loop of a recorded shell, starting at `at` in its face list.
double loopArea(const ShellRecorder::Shell& shell, std::size_t at)
{
  const auto n = std::size_t(std::abs(shell.faces[at]));
  double twice = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const KyGePoint3d& a = shell.points[shell.faces[at + 1 + k]];
    const KyGePoint3d& b = shell.points[shell.faces[at + 1 + (k + 1) % n]];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

class QorStreamClipTest : public ::testing::Test {
protected:
  QorStreamTestDrawing drawing;
  ShellRecorder stream{&drawing.db};
};

TEST_F(QorStreamClipTest, LinesKeepOnlyTheRunsTheMasksLetThrough)
{
  struct Case {
    const char* name;
    bool keepInside;
    KyGePoint3d from, to;
    std::vector<std::pair<double, double>> runs; // x ranges along y = 1
    // A run cut off by a mask is a piece of the segment; one that reaches
    // the segment's end goes as a plain list.
    std::vector<int> kinds;
  };
  constexpr int kPiece = kQorPointsSegments, kToTheEnd = kQorPointsPlain;
  const Case cases[] = {
      {"crossing a keep-inside mask once", true, {5, 1, 0}, {15, 1, 0}, {{5, 10}}, {kPiece}},
      {"crossing a keep-inside mask twice", true, {-5, 1, 0}, {15, 1, 0}, {{0, 10}}, {kPiece}},
      {"crossing a hiding mask twice",
       false,
       {-5, 1, 0},
       {15, 1, 0},
       {{-5, 0}, {10, 15}},
       {kPiece, kToTheEnd}},
      {"wholly inside a hiding mask", false, {2, 1, 0}, {3, 1, 0}, {}, {}},
      {"crossing the mask's plane", true, {20, 1, -1}, {20, 1, 1}, {{20, 20}}, {kToTheEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellRecorder s(&drawing.db);
    s.pushClipProfile(rectangleMask(0, 0, 10, 10, c.keepInside));
    s.line3d(c.from, c.to);
    ASSERT_EQ(s.lines.size(), c.runs.size());
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_NEAR(std::min(s.lines[i].from.x, s.lines[i].to.x), c.runs[i].first, 1e-9);
      EXPECT_NEAR(std::max(s.lines[i].from.x, s.lines[i].to.x), c.runs[i].second, 1e-9);
    }
    EXPECT_EQ(s.kinds, c.kinds);
  }
}

TEST_F(QorStreamClipTest, ClosedPointListsKeepWhatTheMasksLetThroughWithTheirClosingEdge)
{
  stream.pushClipProfile(rectangleMask(0, 0, 10, 10, true));
  // Half outside the mask; the closing edge crosses its side x = 0 at y = 5.
  const KyGePoint3d outline[3] = {{5, 8, 0}, {5, 2, 0}, {-5, 2, 0}};
  stream.polyline3d(outline, 3, true, kQorPointsPlain, nullptr);
  double length = 0.0;
  for (const auto& line : stream.lines) {
    EXPECT_GE(std::min(line.from.x, line.to.x), -1e-9) << "a piece outside the mask";
    length += line.from.distanceTo(line.to);
  }
  EXPECT_NEAR(length, 6 + 5 + std::hypot(5.0, 3.0), 1e-9);
  stream.popClipProfile();
}

TEST_F(QorStreamClipTest, BoundaryPointsAndTwoMasksInOnePlane)
{
  stream.pushClipProfile(rectangleMask(0, 0, 10, 10, true));
  EXPECT_TRUE(stream.isPointVisible(KyGePoint3d(10, 5, 0)));
  stream.popClipProfile();
  stream.pushClipProfile(rectangleMask(0, 0, 10, 10, true, true));
  EXPECT_FALSE(stream.isPointVisible(KyGePoint3d(10, 5, 0)));
  EXPECT_TRUE(stream.isPointVisible(KyGePoint3d(10, 5, 1))); // on no mask's plane
  stream.popClipProfile();

  // A keep-inside mask and a hole punched by a second one: the segment is
  // split at both profiles, and drawn where neither removes its midpoint.
  stream.pushClipProfile(rectangleMask(0, 0, 10, 10, true));
  stream.pushClipProfile(rectangleMask(4, 0, 6, 10, false));
  stream.line3d(KyGePoint3d(-5, 1, 0), KyGePoint3d(15, 1, 0));
  ASSERT_EQ(stream.polylines.size(), 2u);
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsSegments); // a run ended by a hidden piece
  EXPECT_NEAR(stream.polylines[0].points.front().x, 0, 1e-9);
  EXPECT_NEAR(stream.polylines[0].points.back().x, 4, 1e-9);
  EXPECT_NEAR(stream.polylines[1].points.front().x, 6, 1e-9);
  EXPECT_NEAR(stream.polylines[1].points.back().x, 10, 1e-9);
  stream.popClipProfile();
  stream.popClipProfile();
  stream.popClipProfile(); // one too many: nothing happens
  EXPECT_FALSE(stream.isClipping());
}

TEST_F(QorStreamClipTest, MasksFollowTheModelTransformInForceWhenPushed)
{
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(100, 0, 0)));
  stream.pushClipProfile(rectangleMask(0, 0, 10, 10, true));
  stream.popModelTransform();
  EXPECT_TRUE(stream.isPointVisible(KyGePoint3d(105, 5, 0)));
  EXPECT_FALSE(stream.isPointVisible(KyGePoint3d(5, 5, 0)));
}

TEST_F(QorStreamClipTest, ArcsAreCutWhereTheyCrossAndCirclesGoAsHalves)
{
  // Wholly inside: the full circle comes as its two halves.
  stream.pushClipProfile(rectangleMask(-10, -10, 10, 10, true));
  stream.circArc3d(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0));
  EXPECT_EQ(std::count_if(stream.polylines.begin(), stream.polylines.end(),
                          [](const auto& p) { return p.kind == kQorPointsCircArc; }),
            2);
  stream.popClipProfile();

  // A keep-inside mask over the right half keeps only points with x >= 0.
  stream.polylines.clear();
  stream.lines.clear();
  stream.pushClipProfile(rectangleMask(0, -10, 10, 10, true));
  stream.circArc3d(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0));
  ASSERT_FALSE(stream.lines.empty());
  double lowest = 1e9, highest = -1e9;
  for (const auto& line : stream.lines)
    for (const KyGePoint3d& p : {line.from, line.to}) {
      EXPECT_GE(p.x, -1e-9);
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
  EXPECT_NEAR(lowest, -2, 1e-9);
  EXPECT_NEAR(highest, 2, 1e-9);
}

TEST_F(QorStreamClipTest, FilledFacesLoseWhatTheMasksTakeAway)
{
  const KyGePoint3d square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  stream.pushShadeMode(kQorDrawShaded);

  // A hiding mask in the middle leaves the face with a hole.
  stream.pushClipProfile(rectangleMask(4, 4, 6, 6, false));
  stream.polygon(4, square);
  ASSERT_EQ(stream.shells.size(), 1u);
  const auto& holed = stream.shells[0];
  ASSERT_EQ(holed.faces.size(), 10u);
  EXPECT_EQ(holed.faces[0], 4);
  EXPECT_EQ(holed.faces[5], -4);
  EXPECT_NEAR(loopArea(holed, 0), 100, 1e-9);
  EXPECT_NEAR(loopArea(holed, 5), 4, 1e-9);
  stream.popClipProfile();

  // A keep-inside boundary keeps the part of the face inside it.
  stream.shells.clear();
  KyGiClipBoundary boundary;
  boundary.points = {{5, 0}, {0, 5}};
  stream.pushClipBoundary(&boundary);
  stream.polygon(4, square);
  ASSERT_EQ(stream.shells.size(), 1u);
  EXPECT_NEAR(loopArea(stream.shells[0], 0), 25, 1e-9);
  stream.popClipBoundary();

  // Two corners give the same boundary in either order.
  stream.shells.clear();
  boundary.points = {{0, 0}, {5, 5}};
  stream.pushClipBoundary(&boundary);
  stream.polygon(4, square);
  ASSERT_EQ(stream.shells.size(), 1u);
  EXPECT_NEAR(loopArea(stream.shells[0], 0), 25, 1e-9);
  stream.popClipBoundary();

  // A face's hidden edges stay hidden: only its first edge is drawn, then
  // the face itself (its outline, as the recorder keeps shells).
  stream.lines.clear();
  stream.shells.clear();
  stream.pushClipProfile(rectangleMask(-1, -1, 20, 20, true));
  const std::uint8_t firstOnly[4] = {1, 0, 0, 0};
  stream.polygonWithEdges(square, firstOnly, 4);
  ASSERT_EQ(stream.shells.size(), 1u);
  ASSERT_EQ(stream.lines.size(), 1u + 4u);
  EXPECT_EQ(stream.lines[0].from, square[0]);
  EXPECT_EQ(stream.lines[0].to, square[1]);
  stream.popClipProfile();

  // A face off the mask's plane is drawn as it is.
  stream.shells.clear();
  stream.pushClipProfile(rectangleMask(4, 4, 6, 6, false, false,
                                       KyGePlane(KyGePoint3d(0, 0, 1), KyGeVector3d::kZAxis)));
  stream.polygon(4, square);
  ASSERT_EQ(stream.shells.size(), 1u);
  EXPECT_EQ(stream.shells[0].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
}

TEST_F(QorStreamClipTest, ClipBoundaryOfTwoPointsIsTheirRectangle)
{
  KyGiClipBoundary boundary;
  boundary.points = {{3, 1}, {0, 4}};
  stream.pushClipBoundary(&boundary);
  EXPECT_TRUE(stream.isPointVisible(KyGePoint3d(1, 2, 0)));
  EXPECT_FALSE(stream.isPointVisible(KyGePoint3d(4, 2, 0)));
  EXPECT_FALSE(stream.isPointVisible(KyGePoint3d(1, 0.5, 0)));
  // Construction lines are cut to the boundary too.
  stream.xline(KyGePoint3d(0, 2, 0), KyGePoint3d(1, 2, 0));
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_NEAR(std::min(stream.lines[0].from.x, stream.lines[0].to.x), 0, 1e-9);
  EXPECT_NEAR(std::max(stream.lines[0].from.x, stream.lines[0].to.x), 3, 1e-9);
  stream.popClipBoundary();
  EXPECT_FALSE(stream.isClipping());
}

TEST_F(QorStreamClipTest, TextAndMeshesGoThroughTheLineRoad)
{
  const QorStreamTestFont font;
  stream.pushClipProfile(rectangleMask(-1, -1, 3, 100, true));
  KyGiTextStyle style;
  style.setFileName("txt");
  style.setTextSize(2.0);
  // Three strokes at x = 0, 2 and 4: the mask keeps the first two.
  stream.text(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "III", -1, false,
              style);
  ASSERT_EQ(stream.lines.size(), 2u);
  for (const auto& line : stream.lines)
    EXPECT_LE(std::max(line.from.x, line.to.x), 2 + 1e-9);
  stream.popClipProfile();
  stream.pushClipProfile(rectangleMask(0, 0, 1, 100, true));

  // A mesh's cells become shells whose edges are clipped as lines.
  stream.lines.clear();
  const KyGePoint3d grid[4] = {{-1, 0, 0}, {2, 0, 0}, {-1, 1, 0}, {2, 1, 0}};
  stream.mesh(2, 2, grid);
  ASSERT_FALSE(stream.lines.empty());
  for (const auto& line : stream.lines) {
    EXPECT_GE(std::min(line.from.x, line.to.x), -1e-9);
    EXPECT_LE(std::max(line.from.x, line.to.x), 1 + 1e-9);
  }
}

// Each cell of a mesh under a mask keeps the visibility of its own four
// edges: a 3 x 3 grid showing its middle row and column lines draws each of
// their pieces once for each of the two cells beside it, its right border
// once.
TEST_F(QorStreamClipTest, MeshCellsKeepTheVisibilityOfTheirOwnEdges)
{
  stream.pushClipProfile(rectangleMask(-1, -1, 3, 3, true));
  KyGePoint3d grid[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      grid[r * 3 + c] = KyGePoint3d(c, r, 0);
  // Row edges first (row by row), then column edges (column by column).
  std::uint8_t visible[12] = {};
  visible[1 * 2 + 0] = visible[1 * 2 + 1] = 1; // the row line y = 1
  visible[6 + 1 * 2 + 0] = visible[6 + 1 * 2 + 1] = 1; // the column line x = 1
  visible[6 + 2 * 2 + 0] = visible[6 + 2 * 2 + 1] = 1; // the right border x = 2
  KyGiEdgeData edges;
  edges.setVisibility(visible);
  stream.mesh(3, 3, grid, &edges);
  int onRow = 0, onColumn = 0, onBorder = 0;
  for (const auto& line : stream.lines) {
    if (line.from.y == 1 && line.to.y == 1)
      ++onRow;
    else if (line.from.x == 1 && line.to.x == 1)
      ++onColumn;
    else if (line.from.x == 2 && line.to.x == 2)
      ++onBorder;
    else
      ADD_FAILURE() << "a hidden edge drawn: " << line.from.x << "," << line.from.y << " to "
                    << line.to.x << "," << line.to.y;
  }
  EXPECT_EQ(onRow, 4);
  EXPECT_EQ(onColumn, 4);
  EXPECT_EQ(onBorder, 2);
}

// A boundary of more than two points is the ring through them, in the plane
// through its point, keeping what lies inside; drawn when it asks to be, moved
// into clip space while it is.
TEST_F(QorStreamClipTest, ClipBoundaryOfManyPointsIsTheRingThroughThemInItsPlane)
{
  KyGiClipBoundary boundary;
  boundary.points = {{0, 0}, {10, 0}, {0, 10}};
  boundary.point = KyGePoint3d(0, 0, 5);
  stream.pushClipBoundary(&boundary);
  EXPECT_TRUE(stream.lines.empty()) << "the boundary is not drawn unless asked";
  EXPECT_TRUE(stream.isPointVisible(KyGePoint3d(2, 2, 5)));
  EXPECT_FALSE(stream.isPointVisible(KyGePoint3d(8, 8, 5))) << "inside the box, outside the ring";
  EXPECT_FALSE(stream.isPointVisible(KyGePoint3d(-1, 2, 5)));
  EXPECT_TRUE(stream.isPointVisible(KyGePoint3d(8, 8, 0))) << "off the boundary's plane";
  stream.popClipBoundary();
  EXPECT_FALSE(stream.isClipping());

  boundary.drawBoundary = true;
  boundary.xToClipSpace = KyGeMatrix3d::translation(KyGeVector3d(100, 0, 0));
  stream.pushClipBoundary(&boundary);
  ASSERT_EQ(stream.lines.size(), 3u);
  for (const auto& line : stream.lines)
    EXPECT_GE(std::min(line.from.x, line.to.x), 100 - 1e-9) << "drawn in clip space";
  EXPECT_FALSE(stream.isTransformActive()) << "the clip-space transform is popped again";
  EXPECT_TRUE(stream.isClipping());
}

// A segment of no length is a point: kept where the masks let it through.
// A mask in another plane leaves an arc whole; one the arc crosses past its
// start angle's turn cuts it there.
TEST_F(QorStreamClipTest, PointsAndArcsAreJudgedWhereTheyLie)
{
  struct Case {
    const char* name;
    std::function<void(QorStreamKymo&)> draw;
    std::size_t lists; // point lists reaching the primitive
  };
  const Case cases[] = {
      {"a point inside",
       [](QorStreamKymo& s) {
         s.line3d({5, 5, 0}, {5, 5, 0});
       },
       1},
      {"a point outside",
       [](QorStreamKymo& s) {
         s.line3d({15, 5, 0}, {15, 5, 0});
       },
       0},
      {"an arc in another plane",
       [](QorStreamKymo& s) {
         s.circArc3d(KyGeCircArc3d(KyGePoint3d(20, 0, 0), KyGeVector3d::kXAxis,
                                   KyGeVector3d::kYAxis, 2.0, 0.0, 1.0));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellRecorder s(&drawing.db);
    s.pushClipProfile(rectangleMask(0, 0, 10, 10, true));
    c.draw(s);
    EXPECT_EQ(s.polylines.size(), c.lists);
  }

  // From the bottom up over the right side: the mask keeps y <= 0, so the
  // piece from 3/2 pi to the crossing at 2 pi.
  stream.pushClipProfile(rectangleMask(-10, -10, 10, 0, true));
  stream.circArc3d(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                                 2.0, 1.5 * std::numbers::pi, 2.5 * std::numbers::pi));
  ASSERT_EQ(stream.polylines.size(), 1u);
  const auto& piece = stream.polylines[0].points;
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsCircArc);
  for (const KyGePoint3d& p : piece)
    EXPECT_LE(p.y, 1e-9);
  EXPECT_TRUE(piece.front().isEqualTo(KyGePoint3d(0, -2, 0)));
  EXPECT_TRUE(piece.back().isEqualTo(KyGePoint3d(2, 0, 0)));
}

// A shell's faces under masks: with the family-geometry flag a negative count
// is a hole of the face before it, without it a face of its own; a face no
// mask holds is drawn alone with its edges hidden; a face the masks take
// wholly away draws nothing.
TEST_F(QorStreamClipTest, ShellFacesAreClippedEachWithItsHoles)
{
  const KyGePoint3d points[8] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                                 {4, 4, 0}, {6, 4, 0},  {6, 6, 0},   {4, 6, 0}};
  const std::int32_t holed[10] = {4, 0, 1, 2, 3, -4, 7, 6, 5, 4};
  struct Case {
    const char* name;
    bool family;
    std::unique_ptr<QorImpMaskProfile> (*mask)();
    std::vector<std::vector<std::int32_t>> faces; // of each shell drawn
    std::vector<double> areas;                    // of each shell's first loop
  };
  const Case cases[] = {
      {"a hole kept",
       true,
       [] { return rectangleMask(-1, -1, 20, 20, true); },
       {{4, 0, 1, 2, 3, -4, 4, 5, 6, 7}},
       {100}},
      {"a hole as a face",
       false,
       [] { return rectangleMask(-1, -1, 20, 20, true); },
       {{4, 0, 1, 2, 3}, {4, 0, 1, 2, 3}},
       {100, 4}},
      {"no mask holds it",
       true,
       [] {
         return rectangleMask(-1, -1, 20, 20, true, false,
                              KyGePlane(KyGePoint3d(0, 0, 1), KyGeVector3d::kZAxis));
       },
       {{4, 0, 1, 2, 3, -4, 7, 6, 5, 4}},
       {100}},
      {"taken wholly away", true, [] { return rectangleMask(-1, -1, 20, 20, false); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellRecorder s(&drawing.db);
    s.pushShadeMode(kQorDrawShaded);
    s.setFamilyGeometry(c.family);
    s.pushClipProfile(c.mask());
    s.shell(8, points, 10, holed);
    ASSERT_EQ(s.shells.size(), c.faces.size());
    for (std::size_t i = 0; i < s.shells.size(); ++i) {
      std::vector<std::int32_t> counts;
      for (std::size_t at = 0; at < s.shells[i].faces.size();
           at += std::size_t(std::abs(s.shells[i].faces[at])) + 1)
        counts.push_back(s.shells[i].faces[at]);
      std::vector<std::int32_t> expected;
      for (std::size_t at = 0; at < c.faces[i].size();
           at += std::size_t(std::abs(c.faces[i][at])) + 1)
        expected.push_back(c.faces[i][at]);
      EXPECT_EQ(counts, expected) << "shell " << i;
      EXPECT_NEAR(loopArea(s.shells[i], 0), c.areas[i], 1e-9) << "shell " << i;
    }
  }

  // Two triangles, one in the mask's plane: the other is drawn alone, its
  // points its own, its edges (already drawn as lines) hidden.
  const KyGePoint3d two[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 3}, {1, 0, 3}, {0, 1, 3}};
  const std::int32_t faces[8] = {3, 0, 1, 2, 3, 3, 4, 5};
  stream.pushShadeMode(kQorDrawShaded);
  stream.pushClipProfile(rectangleMask(-5, -5, 5, 5, true));
  stream.shell(6, two, 8, faces);
  ASSERT_EQ(stream.shells.size(), 2u);
  const auto& alone = stream.shells[1];
  EXPECT_EQ(alone.faces, (std::vector<std::int32_t>{3, 0, 1, 2}));
  EXPECT_TRUE(alone.points[0].isEqualTo(two[3]));
  EXPECT_TRUE(alone.points[2].isEqualTo(two[5]));
  EXPECT_EQ(stream.shellEdges, (std::vector<std::uint8_t>{0, 0, 0}));
}

// Which points of the mask's plane a mask removes: those outside a
// keep-inside mask, those inside a keep-outside one, and those on its
// boundary when it hides its boundary.
TEST_F(QorStreamClipTest, EachMaskRemovesThePointsItsRulesSay)
{
  const KyGePoint3d inside(5, 5, 0), outside(15, 5, 0), onEdge(10, 5, 0);
  struct Case {
    const char* name;
    bool keepInside, hideBoundary;
    bool insideVisible, outsideVisible, edgeVisible;
  };
  const Case cases[] = {
      {"keep inside", true, false, true, false, true},
      {"keep inside, boundary hidden", true, true, true, false, false},
      {"keep outside", false, false, false, true, true},
      {"keep outside, boundary hidden", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellRecorder s(&drawing.db);
    s.pushClipProfile(rectangleMask(0, 0, 10, 10, c.keepInside, c.hideBoundary));
    EXPECT_EQ(s.isPointVisible(inside), c.insideVisible);
    EXPECT_EQ(s.isPointVisible(outside), c.outsideVisible);
    EXPECT_EQ(s.isPointVisible(onEdge), c.edgeVisible);
  }
}

// A boundary that makes no mask (no points, one point, no normal, none at
// all) and a null mask are refused; their pops take back only the refusals,
// so the mask around them stays in force.
TEST_F(QorStreamClipTest, RefusedMasksPopWithoutTheMaskAroundThem)
{
  KyGiClipBoundary none, onePoint, noNormal;
  onePoint.points = {{1, 1}};
  noNormal.points = {{0, 0}, {1, 1}};
  noNormal.normal = KyGeVector3d();
  stream.pushClipProfile(rectangleMask(0, 0, 10, 10, true));
  const KyGiClipBoundary* const refusals[] = {&none, &onePoint, &noNormal, nullptr};
  for (const KyGiClipBoundary* refused : refusals) {
    stream.pushClipBoundary(refused);
    stream.popClipBoundary();
  }
  stream.pushClipProfile(nullptr);
  stream.popClipProfile();
  EXPECT_TRUE(stream.isClipping());
  EXPECT_FALSE(stream.isPointVisible(KyGePoint3d(15, 5, 0)));
  stream.popClipProfile();
  EXPECT_FALSE(stream.isClipping());
}

} // namespace
