// QorDrawShapeTest.cpp - what each procedural shape hands the stream, call by
// call: points, face lists, colours and the model transform around them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyDbPolyline.h"
#include "QorDrawShape.h"
#include "QorStreamKymo.h"

namespace {

/// One call the shape made, with the colour index current when it came.
struct QorShapeCall {
  // The call's name also carries a variant, such as "shell with data" or "polyline with normal",
  // so comparing the sequence checks those arguments too.
  std::string what;
  std::vector<KyGePoint3d> points;
  std::vector<std::int32_t> faces;
  // For a push this is the new colour, for a pop the one restored, as both are logged after the
  // base class has acted.
  std::uint16_t color = 0;
  bool closed = false;
  // A polyline's own marker. For polyline3d it packs two arguments: the kind, plus 100 if a normal
  // was given. Other calls leave it 0.
  std::intptr_t marker = 0;
  /// A drawn polyline's bulges and start widths, vertex by vertex.
  std::vector<double> bulges, widths;
};

/// Keeps the vocabulary calls the shapes use instead of reducing them.
class QorShapeCallLog : public QorStreamKymo {
public:
  // Bare lines are not logged, so the log shows what a shape asked for and not what a call might
  // be broken down into.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void line3d(const KyGePoint3d& from, const KyGePoint3d& to) override { log("line", {from, to}); }
  void polyline3d(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                  const KyGeVector3d* normal) override
  {
    QorShapeCall& call = log("points", {points, points + count});
    call.closed = closed;
    // Kind 0 without a normal gives 0 and with one gives 100, so a single comparison with 0 rules
    // out both another kind and a normal.
    call.marker = kind + (normal ? 100 : 0);
  }
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d* normal,
                std::intptr_t marker) override
  {
    log(normal ? "polyline with normal" : "polyline", {points, points + count}).marker = marker;
  }
  void shell(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t faceListSize,
             const std::int32_t* faceList, const KyGiEdgeData* edgeData,
             const KyGiFaceData* faceData, const KyGiVertexData* vertexData) override
  {
    // One name stands for all three pointers being null, so a test that expects "shell" also
    // demands that no edge, face or vertex data came along.
    const bool plain = !edgeData && !faceData && !vertexData;
    log(plain ? "shell" : "shell with data", {points, points + vertexCount})
        .faces.assign(faceList, faceList + faceListSize);
  }
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override
  {
    // The entity is unpacked during the call, so the log does not depend on it living on after the
    // shape returns. Anything but a polyline is logged by name alone.
    const auto* polyline = dynamic_cast<const KyDbPolyline*>(entity);
    QorShapeCall& call = log(pushProperties ? "entity with properties" : "entity", {});
    if (!polyline)
      return;
    call.closed = polyline->isClosed();
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      KyGePoint3d point;
      double bulge = 0, start = 0, end = 0;
      polyline->getPointAt(i, point);
      polyline->getBulgeAt(i, bulge);
      polyline->getWidthsAt(i, start, end);
      call.points.push_back(point);
      call.bulges.push_back(bulge);
      // The start width is enough to keep, because the next check holds the end width equal to it.
      call.widths.push_back(start);
      EXPECT_DOUBLE_EQ(start, end) << "a sign's strokes keep one width";
    }
  }
  void pushColorIndex(std::uint16_t index) override
  {
    // The base class goes first so that log() reads the colour just pushed. The other way round,
    // the entry would carry the old one.
    QorStreamKymo::pushColorIndex(index);
    log("push colour " + std::to_string(index), {});
  }
  void popColor() override
  {
    QorStreamKymo::popColor();
    log("pop colour", {});
  }
  Kymo::ErrorStatus pushModelTransform(const KyGeMatrix3d& matrix) override
  {
    // The matrix goes into a list of its own, since a logged call has no field for it. Entry i
    // belongs to the i-th "push transform".
    pushed.push_back(matrix);
    log("push transform", {});
    return QorStreamKymo::pushModelTransform(matrix);
  }
  void popModelTransform() override
  {
    QorStreamKymo::popModelTransform();
    log("pop transform", {});
  }
  // Lets a test pretend that a drag is going on by setting the flag below, which must happen
  // before the shape is drawn.
  bool isDragging() const override { return dragging; }

  /// The names of the calls, in order.
  std::vector<std::string> sequence() const
  {
    std::vector<std::string> names;
    for (const QorShapeCall& call : calls)
      names.push_back(call.what);
    return names;
  }
  /// The calls of one kind, in order.
  std::vector<QorShapeCall> only(const std::string& what) const
  {
    // Returns copies, so the result stays valid however the log changes later. Indices count
    // within the one kind, not within the whole log.
    std::vector<QorShapeCall> found;
    for (const QorShapeCall& call : calls)
      if (call.what == what)
        found.push_back(call);
    return found;
  }

  std::vector<QorShapeCall> calls;
  std::vector<KyGeMatrix3d> pushed;
  bool dragging = false;

private:
  // The reference points into the vector and may dangle after the next entry is added, so callers
  // fill in their extra fields at once.
  QorShapeCall& log(const std::string& what, std::vector<KyGePoint3d> points)
  {
    QorShapeCall call;
    call.what = what;
    call.points = std::move(points);
    call.color = currentColorIndex();
    calls.push_back(std::move(call));
    return calls.back();
  }
};

void expectPoints(const std::vector<KyGePoint3d>& got, const std::vector<KyGePoint3d>& want)
{
  // An ASSERT in a helper leaves only the helper, so the calling test runs on. It is needed here
  // because the loop indexes both lists by the size of one.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(want[i], KyGeTol(1e-9, 1e-9)))
        << "point " << i << ": (" << got[i].x << ", " << got[i].y << ", " << got[i].z << ")";
}

void expectLine(const QorShapeCall& call, const KyGePoint3d& from, const KyGePoint3d& to)
{
  EXPECT_EQ(call.what, "line");
  expectPoints(call.points, {from, to});
}

TEST(QorDrawShapeTest, AnArrowIsAShaftAndAnOpenHeadOfFourCornersJoinedToItsApex)
{
  struct Case {
    const char* name;
    KyGePoint3d base;
    KyGeVector3d direction;
    std::vector<KyGePoint3d> corners;
    KyGePoint3d apex;
  };
  // The head scales with the arrow's length: corners 0.025 of it to each side and an apex 0.1 of
  // it further on. For length 2 along x from (1, 2, 3), the shaft ends at (3, 2, 3), the corners
  // lie 0.05 off and the apex is at x = 3.2.
  const Case cases[] = {
      {"default: up from the origin",
       {0, 0, 0},
       {0, 0, 1},
       {{-0.025, -0.025, 1}, {0.025, -0.025, 1}, {0.025, 0.025, 1}, {-0.025, 0.025, 1}},
       {0, 0, 1.1}},
      // The head grows with the direction and sits square across it.
      {"twice as long along x from elsewhere",
       {1, 2, 3},
       {2, 0, 0},
       {{3, 1.95, 2.95}, {3, 2.05, 2.95}, {3, 2.05, 3.05}, {3, 1.95, 3.05}},
       {3.2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDrawShapeArrow arrow;
    arrow.basePoint = c.base;
    arrow.direction = c.direction;
    QorShapeCallLog sink;
    arrow.drawShape(&sink);
    // The order is fixed: shaft, the run of four corners, then a line from each corner. The
    // indices into calls below rest on it.
    ASSERT_EQ(sink.sequence(),
              (std::vector<std::string>{"line", "points", "line", "line", "line", "line"}));
    expectLine(sink.calls[0], c.base, c.base + c.direction);
    expectPoints(sink.calls[1].points, c.corners);
    // The corner run is left open, so the side from the fourth corner to the first is not part of
    // it.
    EXPECT_FALSE(sink.calls[1].closed);
    EXPECT_EQ(sink.calls[1].marker, 0) << "plain points, no normal";
    for (int i = 0; i < 4; ++i)
      expectLine(sink.calls[2 + i], c.corners[i], c.apex);
  }
  // Without a direction there is no head to turn across it: nothing at all.
  QorDrawShapeArrow still;
  // The shaft is dropped along with the head, although a line of no length could still have been
  // sent.
  still.direction = KyGeVector3d(0, 0, 0);
  QorShapeCallLog sink;
  still.drawShape(&sink);
  EXPECT_TRUE(sink.calls.empty());
}

/// Offsets of a head's base corners from its axis, in the order the head
/// lists them; h is a quarter of a ninth.
constexpr double kH = 1.0 / 36.0;

/// The head on an axis (0 x, 1 y, 2 z) with its base at `base`.
std::vector<KyGePoint3d> head(int axis, double base)
{
  // Corners are listed in another order on the x axis than on y and z. For x the pairs are (y, z),
  // for y they are (x, z), for z they are (x, y).
  const double xOrder[4][2] = {{-kH, -kH}, {-kH, kH}, {kH, kH}, {kH, -kH}};
  const double yzOrder[4][2] = {{-kH, -kH}, {kH, -kH}, {kH, kH}, {-kH, kH}};
  std::vector<KyGePoint3d> points;
  for (int i = 0; i < 4; ++i) {
    const double* o = axis == 0 ? xOrder[i] : yzOrder[i];
    switch (axis) {
    case 0:
      points.emplace_back(base, o[0], o[1]);
      break;
    case 1:
      points.emplace_back(o[0], base, o[1]);
      break;
    default:
      points.emplace_back(o[0], o[1], base);
      break;
    }
  }
  KyGePoint3d apex;
  (axis == 0 ? apex.x : axis == 1 ? apex.y : apex.z) = base + 1.0 / 9.0;
  // The apex comes fifth, which makes it index 4 in the face list below.
  points.push_back(apex);
  return points;
}

// Four triangles, each a count of 3 with two base corners and the apex, then the base quad. The
// number 4 is an apex index within the triangles and a count before the quad. The quad runs 0, 3,
// 2, 1, so it crosses each shared edge against the triangle's direction.
const std::vector<std::int32_t> kHeadFaces = {3, 0, 1, 4, 3, 1, 2, 4, 3, 2, 3,
                                              4, 3, 3, 0, 4, 4, 0, 3, 2, 1};

TEST(QorDrawShapeTest, TheFullCoordinateSymbolTellsItsAxesByTheirHeads)
{
  QorDrawShapeCoordinate symbol;
  symbol.simple = false;
  symbol.placement = KyGeMatrix3d::translation({5, 0, 0}) *
                     KyGeMatrix3d::rotation(0.5, KyGeVector3d::kZAxis, KyGePoint3d::kOrigin);
  QorShapeCallLog sink;
  symbol.drawShape(&sink);
  // The axis is told by its number of shells: one for x, two for y, three for z, each group
  // between its own colour's push and pop. One transform encloses the whole symbol.
  const std::vector<std::string> want = {
      "push transform", "push colour 1", "polyline", "shell",      "pop colour",    "push colour 2",
      "polyline",       "shell",         "shell",    "pop colour", "push colour 3", "polyline",
      "shell",          "shell",         "shell",    "pop colour", "pop transform"};
  ASSERT_EQ(sink.sequence(), want);
  ASSERT_EQ(sink.pushed.size(), 1u);
  EXPECT_TRUE(sink.pushed[0].isEqualTo(symbol.placement));

  // Shafts in the symbol's own axes: the placement is the stream's to apply.
  const auto shafts = sink.only("polyline");
  // A shaft stops where its first head begins. Heads are 1/9 long and stand one behind the other,
  // so 8/9 with one head, 7/9 with two and 6/9 with three all end at 1.
  expectPoints(shafts[0].points, {{0, 0, 0}, {8.0 / 9, 0, 0}});
  expectPoints(shafts[1].points, {{0, 0, 0}, {0, 7.0 / 9, 0}});
  expectPoints(shafts[2].points, {{0, 0, 0}, {0, 0, 6.0 / 9}});
  for (const QorShapeCall& shaft : shafts)
    EXPECT_EQ(shaft.marker, -1);

  const auto heads = sink.only("shell");
  const struct {
    int axis;
    double base;
    std::uint16_t color;
  } wantHeads[] = {{0, 8.0 / 9, 1}, {1, 7.0 / 9, 2}, {1, 8.0 / 9, 2},
                   {2, 6.0 / 9, 3}, {2, 7.0 / 9, 3}, {2, 8.0 / 9, 3}};
  // The sequence checked above holds six shells, so the index stays within wantHeads.
  for (std::size_t i = 0; i < heads.size(); ++i) {
    SCOPED_TRACE("head " + std::to_string(i));
    expectPoints(heads[i].points, head(wantHeads[i].axis, wantHeads[i].base));
    EXPECT_EQ(heads[i].faces, kHeadFaces);
    EXPECT_EQ(heads[i].color, wantHeads[i].color);
  }
}

TEST(QorDrawShapeTest, TheSimpleOrDraggedSymbolIsThreePlacedLinesInTheirColours)
{
  // The scale acts before the shift, so the unit point on x goes from (1, 0, 0) to (2, 0, 0) and
  // then to (3, 2, 3).
  const KyGeMatrix3d placement = KyGeMatrix3d::translation({1, 2, 3}) * KyGeMatrix3d::scaling(2.0);
  const std::vector<std::string> want = {"push colour 1", "polyline", "pop colour",
                                         "push colour 2", "polyline", "pop colour",
                                         "push colour 3", "polyline", "pop colour"};
  // The second row asks for the full symbol, yet a drag alone must bring it down to the same nine
  // calls as the simple one.
  struct Case {
    const char* name;
    bool simple, dragging;
  } cases[] = {{"simple", true, false}, {"full but dragged", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDrawShapeCoordinate symbol;
    symbol.placement = placement;
    symbol.simple = c.simple;
    QorShapeCallLog sink;
    sink.dragging = c.dragging;
    symbol.drawShape(&sink);
    ASSERT_EQ(sink.sequence(), want);
    EXPECT_TRUE(sink.pushed.empty()) << "the points are placed, not the stream";
    const auto lines = sink.only("polyline");
    expectPoints(lines[0].points, {{1, 2, 3}, {3, 2, 3}});
    expectPoints(lines[1].points, {{1, 2, 3}, {1, 4, 3}});
    expectPoints(lines[2].points, {{1, 2, 3}, {1, 2, 5}});
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The axes come in the order x, y, z with colours 1, 2, 3, hence the index plus one.
      EXPECT_EQ(lines[i].color, i + 1);
      EXPECT_EQ(lines[i].marker, -1);
    }
  }
  QorDrawShapeCoordinate byDefault;
  EXPECT_TRUE(byDefault.simple);
  EXPECT_TRUE(byDefault.placement.isEqualTo(KyGeMatrix3d::kIdentity));
}

/// Draws a cylinder of four segments: radius 1 about (1, 1, 0), two high.
void drawFourSidedCylinder(QorShapeCallLog& sink, bool solid)
{
  // Four segments give five samples of the circle, the last one on top of the first. The counts in
  // both cylinder tests follow from this.
  QorDrawShapeCylinder cylinder;
  cylinder.baseCenter = KyGePoint3d(1, 1, 0);
  cylinder.axis = KyGeVector3d(0, 0, 2);
  cylinder.radius = 1.0;
  cylinder.segments = 4;
  cylinder.solid = solid;
  cylinder.drawShape(&sink);
}

/// The base circle's samples as the wireframe's upright lines start them.
std::vector<KyGePoint3d> samples(const QorShapeCallLog& sink)
{
  // Takes the first point of every third call, because the wireframe sends upright, base line and
  // top line for each sample. It fits a wireframe log only; a solid one has no such triples.
  std::vector<KyGePoint3d> points;
  for (std::size_t i = 0; i < sink.calls.size(); i += 3)
    points.push_back(sink.calls[i].points[0]);
  return points;
}

TEST(QorDrawShapeTest, AWireCylinderDrawsAnUprightABaseAndATopLineASample)
{
  QorShapeCallLog sink;
  drawFourSidedCylinder(sink, false);
  // Five samples with three lines each. The check also guards the indexing below.
  ASSERT_EQ(sink.calls.size(), 15u);
  const std::vector<KyGePoint3d> p = samples(sink);
  const KyGeVector3d a(0, 0, 2);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    EXPECT_NEAR(p[i].distanceTo(KyGePoint3d(1, 1, 0)), 1.0, 1e-9);
    EXPECT_NEAR(p[i].z, 0.0, 1e-12);
    // The fifth sample wraps round to the first, which is the same point, so its base and top
    // lines have no length but are still sent.
    const KyGePoint3d& next = p[(i + 1) % 5];
    expectLine(sink.calls[3 * i], p[i], p[i] + a);
    expectLine(sink.calls[3 * i + 1], p[i], next);
    // The top line runs backwards, from the next sample to this one, opposite to the base line.
    expectLine(sink.calls[3 * i + 2], next + a, p[i] + a);
  }
  // Equal steps a quarter turn apart, the last sample back on the first.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(p[i].distanceTo(p[i + 1]), std::sqrt(2.0), 1e-9);
  EXPECT_TRUE(p[4].isEqualTo(p[0]));
}

TEST(QorDrawShapeTest, ASolidCylinderIsOneShellWhoseSidesShareNoVertices)
{
  // The samples come from a wire cylinder with the same measures, so this test need not assume
  // where on the circle the first one lies.
  QorShapeCallLog wire;
  drawFourSidedCylinder(wire, false);
  const std::vector<KyGePoint3d> p = samples(wire);
  QorShapeCallLog sink;
  drawFourSidedCylinder(sink, true);
  ASSERT_EQ(sink.sequence(), std::vector<std::string>{"shell"});
  const QorShapeCall& shell = sink.calls[0];
  const KyGeVector3d a(0, 0, 2);
  // Thirty vertices: five for the base, five for the top, then four for each of the five sides. A
  // side repeats its corners instead of pointing at those of the caps.
  std::vector<KyGePoint3d> vertices(p);
  for (const KyGePoint3d& sample : p)
    vertices.push_back(sample + a);
  for (int i = 0; i < 5; ++i)
    for (const KyGePoint3d& v : {p[i], p[(i + 1) % 5], p[(i + 1) % 5] + a, p[i] + a})
      vertices.push_back(v);
  expectPoints(shell.points, vertices);
  // The caps use indices 0 to 4 and 5 to 9. Side i starts at 10 + 4i, so side 1 is 14, 15, 16, 17
  // and the last, a side of no width, ends at 29.
  std::vector<std::int32_t> faces = {5, 0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9};
  for (int i = 0; i < 5; ++i)
    for (int v : {4, 10 + 4 * i, 11 + 4 * i, 12 + 4 * i, 13 + 4 * i})
      faces.push_back(v);
  EXPECT_EQ(shell.faces, faces);
}

TEST(QorDrawShapeTest, ADefectSignIsAWideRingOfTwoHalvesCrossedByABarFromLowerRight)
{
  QorDrawShapeDefectSign sign;
  sign.center = KyGePoint2d(2, 3);
  sign.radius = 2.0;
  QorShapeCallLog sink;
  sign.drawShape(&sink);
  ASSERT_EQ(sink.sequence(), (std::vector<std::string>{"entity", "entity"}));
  // The bar's ends lie at 45 degrees on the circle of radius 2, so k = 2 / sqrt(2), about 1.414,
  // along each axis. The stroke width is a quarter of that, about 0.354.
  const double k = std::sqrt(2.0), w = k / 4;
  const QorShapeCall& ring = sink.calls[0];
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. From (0, 3)
  // to (4, 3) and back makes the full ring about (2, 3). It closes by repeating the first point,
  // not by the closed flag.
  expectPoints(ring.points, {{0, 3, 0}, {4, 3, 0}, {0, 3, 0}});
  EXPECT_EQ(ring.bulges, (std::vector<double>{1, 1, 1}));
  EXPECT_FALSE(ring.closed);
  const QorShapeCall& bar = sink.calls[1];
  expectPoints(bar.points, {{2 + k, 3 - k, 0}, {2 - k, 3 + k, 0}});
  // The first bulge keeps the bar straight. The second belongs to the last vertex of an open
  // polyline, where no segment starts, so it bends nothing.
  EXPECT_EQ(bar.bulges, (std::vector<double>{0, 1}));
  EXPECT_FALSE(bar.closed);
  for (const QorShapeCall* stroke : {&ring, &bar})
    for (double width : stroke->widths)
      EXPECT_NEAR(width, w, 1e-12);

  // The smallest radius it draws at all.
  sign.radius = 0.0001;
  QorShapeCallLog smallest;
  sign.drawShape(&smallest);
  EXPECT_EQ(smallest.calls.size(), 2u);
}

TEST(QorDrawShapeTest, APyramidStandsOnTheCornersItsHalfAxesSpan)
{
  // The corners are the centre plus -U+V, +U+V, +U-V and -U-V, so the first is (1 - 2, 2 + 1, 1).
  // The apex is an offset from the centre as well: (1, 2, 1) plus (0, 0, 3) gives (1, 2, 4).
  const std::vector<KyGePoint3d> corners = {
      {-1, 3, 1}, {3, 3, 1}, {3, 1, 1}, {-1, 1, 1}, {1, 2, 4}};
  QorDrawShapePyramid pyramid;
  pyramid.baseCenter = KyGePoint3d(1, 2, 1);
  pyramid.apex = KyGeVector3d(0, 0, 3);
  pyramid.halfAxisU = KyGeVector3d(2, 0, 0);
  pyramid.halfAxisV = KyGeVector3d(0, 1, 0);
  QorShapeCallLog wire;
  pyramid.drawShape(&wire);
  ASSERT_EQ(wire.calls.size(), 8u);
  // The four base sides come first and the four edges to the apex after them, so the two groups
  // are read side by side at i and 4 + i.
  for (int i = 0; i < 4; ++i) {
    expectLine(wire.calls[i], corners[i], corners[(i + 1) % 4]);
    expectLine(wire.calls[4 + i], corners[i], corners[4]);
  }
  QorShapeCallLog solid;
  pyramid.solid = true;
  pyramid.drawShape(&solid);
  ASSERT_EQ(solid.sequence(), std::vector<std::string>{"shell"});
  expectPoints(solid.calls[0].points, corners);
  // The base quad leads and the four triangles follow, each with the apex as index 4. The vertices
  // are shared, five in all, unlike those of the solid cylinder's sides.
  EXPECT_EQ(solid.calls[0].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3, 3, 0, 1, 4, 3, 1,
                                                             2, 4, 3, 2, 3, 4, 3, 3, 0, 4}));
}

} // namespace
