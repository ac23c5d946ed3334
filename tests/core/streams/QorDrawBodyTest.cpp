// QorDrawBodyTest.cpp - the body sink fed piece by piece: the sides a face
// piece shows, what each colour mode pushes, and which edges it leaves out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "QorDispComp.h"
#include "QorDrawBody.h"
#include "QorStreamColorToPropsMap.h"
#include "QorStreamKymo.h"

namespace {

/// What reached the stream: each piece and line with the colour, marker and
/// component current as it came.
class QorBodyPieces : public QorStreamKymo {
public:
  // A snapshot taken by value, since the arrays handed to the stream belong to the caller. A line
  // leaves faces, sides and normals empty.
  struct Drawn {
    std::vector<KyGePoint3d> points;
    std::vector<std::int32_t> faces;
    std::vector<std::uint8_t> sides;
    std::vector<KyGeVector3d> normals;
    std::uint16_t color;
    std::intptr_t marker;
    const QorDispCompEnt* component;
  };
  // Reads one visibility and one normal for each vertex, which fits a piece made of a single face:
  // n corners, n sides. Edge data and vertex data are dereferenced unchecked, so a piece must come
  // with both.
  void shellPrimitive(std::uint32_t count, const KyGePoint3d* points, std::uint32_t faceListSize,
                      const std::int32_t* faceList, const KyGiEdgeData* edges,
                      const KyGiFaceData* faceData, const KyGiVertexData* vertexData) override
  {
    // An EXPECT rather than an ASSERT, so a failure is reported and the piece is still recorded
    // for the test's other checks.
    EXPECT_EQ(faceData, nullptr);
    Drawn piece = now({points, points + count});
    piece.faces.assign(faceList, faceList + faceListSize);
    piece.sides.assign(edges->visibility(), edges->visibility() + count);
    piece.normals.assign(vertexData->normals(), vertexData->normals() + count);
    shells.push_back(piece);
  }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.push_back(now({from, to}));
  }
  void pushComponentProperties(const QorDispCompEnt* component) override
  {
    // Kept on a stack of its own, not passed to the base class, so that now() can read the
    // innermost component and a test can see whether any was left behind.
    components.push_back(component);
  }
  // Popping an empty vector is undefined, so each pop must follow a push of a component.
  void popProperties() override { components.pop_back(); }

  std::vector<Drawn> shells, lines;
  std::vector<const QorDispCompEnt*> components;

private:
  // Reads the stream's state at the moment of the call, which is what ties a piece to the colour
  // pushed around it. The initialisers follow the member order of Drawn, so a new field there
  // needs its place here too.
  Drawn now(std::vector<KyGePoint3d> points) const
  {
    return {std::move(points),
            {},
            {},
            {},
            currentColorIndex(),
            currentSelectionMarker(),
            components.empty() ? nullptr : components.back()};
  }
};

KyGePoint3d ge(const Formix::Point3d& p)
{
  return KyGePoint3d(p.x, p.y, p.z);
}

/// The four edges of a box face's loop, in order.
std::vector<Formix::Edge*> loopOf(const Formix::Face* face)
{
  // Walks next() until it is back at the first edge. The test comes after the step because the
  // start is also the end: a plain while loop would stop before taking anything.
  std::vector<Formix::Edge*> edges;
  Formix::Edge* edge = face->edgeLoop();
  do {
    edges.push_back(edge);
    edge = edge->next();
  } while (edge != face->edgeLoop());
  return edges;
}

// The framework builds a new fixture for each test, so attributes and colours set on this box do
// not carry over. The members depend on their order: face points into box, and edges is gathered
// from face.
class QorDrawBodyTest : public ::testing::Test {
protected:
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 2, 3));
  Formix::Face* face = box.faceList();
  std::vector<Formix::Edge*> edges = loopOf(face);
  QorBodyPieces sink;
  QorDrawBody::Settings settings;
};

TEST_F(QorDrawBodyTest, AQuadOfOneLoopShowsEverySideAndTheFaceNormal)
{
  // The later checks index four edges, so a wrong loop length has to end the test here.
  ASSERT_EQ(edges.size(), 4u);
  QorDrawBody(sink, settings).outputTriangle(edges.data(), 4);
  ASSERT_EQ(sink.shells.size(), 1u);
  const QorBodyPieces::Drawn& piece = sink.shells[0];
  ASSERT_EQ(piece.points.size(), 4u);
  const Formix::Vector3d& n = face->plane().normal;
  // Corner k of the piece is the start point of edge k, and a flat face gives all four corners its
  // plane's normal.
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(piece.points[k].isEqualTo(ge(edges[k]->point())));
    EXPECT_TRUE(piece.normals[k].isEqualTo(KyGeVector3d(n.x, n.y, n.z)));
  }
  // A face list holds the corner count first and then the vertex indices, so one quad is 4, 0, 1,
  // 2, 3.
  EXPECT_EQ(piece.faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
  EXPECT_EQ(piece.sides, (std::vector<std::uint8_t>{1, 1, 1, 1}));
}

// Which side of a triangle cut from the quad shows, and which the face
// across a side hides.
TEST_F(QorDrawBodyTest, ASideShowsOnlyAlongItsLoopAndBesideNoHiddenFaceTheMaskNames)
{
  // The neighbour is taken over the second edge, so the rows below can change only the second of
  // the three sides.
  Formix::Face* across = edges[1]->partner()->face();
  struct Case {
    const char* name;
    std::uintptr_t faceBits, acrossBits;
    std::uint16_t mask;
    std::vector<std::uint8_t> sides;
  };
  // The two rows with a hidden neighbour differ only in the mask. The drawn face carries bit 1:
  // mask 1 overlaps it and the second side falls from 1 to 0, while mask 2 does not and the side
  // stays 1. The last row shows that the neighbour's hidden bit is needed as well.
  const Case cases[] = {
      // The third side closes back over the quad's diagonal.
      {"a triangle of the quad", 0, 0, 0, {1, 1, 0}},
      {"across a hidden face the mask names", 1, QorDrawBody::kHiddenFace, 1, {1, 0, 0}},
      {"across a hidden face the mask does not name", 1, QorDrawBody::kHiddenFace, 2, {1, 1, 0}},
      {"across a face the mask names, not hidden", 1, 1, 1, {1, 1, 0}},
  };
  // Leaves out the fourth edge. The piece then closes from its third corner straight to its first,
  // whereas the loop goes on from edges[2] to edges[3].
  Formix::Edge* triangle[3] = {edges[0], edges[1], edges[2]};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both faces are set anew in each pass, so no bits remain from the row before.
    face->setAttrib(c.faceBits);
    across->setAttrib(c.acrossBits);
    settings.faceAttributeMask = c.mask;
    QorBodyPieces pieces;
    QorDrawBody(pieces, settings).outputTriangle(triangle, 3);
    ASSERT_EQ(pieces.shells.size(), 1u);
    EXPECT_EQ(pieces.shells[0].sides, c.sides);
    EXPECT_EQ(pieces.shells[0].faces, (std::vector<std::int32_t>{3, 0, 1, 2}));
  }
  // Here the drawn face is the hidden one, not its neighbour, and the whole piece is dropped
  // instead of a single side.
  face->setAttrib(QorDrawBody::kHiddenFace | 1);
  QorDrawBody(sink, settings).outputTriangle(edges.data(), 4);
  EXPECT_TRUE(sink.shells.empty()) << "a hidden face draws nothing";
}

TEST_F(QorDrawBodyTest, SidesBetweenFacetsOfASmoothSurfaceShowOnlyAsSmoothEdges)
{
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1.0, 8);
  // The caps are flat and carry no surface, so the first face that has one is a facet of the round
  // wall. The walk has no check for the end of the list and relies on such a facet being there.
  const Formix::Face* facet = cylinder.faceList();
  while (!facet->surface())
    facet = facet->next();
  std::vector<Formix::Edge*> sides = loopOf(facet);
  ASSERT_EQ(sides.size(), 4u);
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth edges" : "no smooth edges");
    settings.smoothEdges = smooth;
    QorBodyPieces pieces;
    QorDrawBody(pieces, settings).outputTriangle(sides.data(), 4);
    ASSERT_EQ(pieces.shells.size(), 1u);
    // Counts the sides that took the smooth branch. Without the count, the loop would also pass on
    // a facet with no approximating side at all.
    int approximating = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      approximating += sides[k]->isApprox();
      // A sharp side is 1 in both passes. An approximating side is 0 when smooth edges are off and
      // 2 when they are on, so the value tells the two kinds of edge apart.
      EXPECT_EQ(pieces.shells[0].sides[k], sides[k]->isApprox() ? (smooth ? 2 : 0) : 1);
    }
    EXPECT_EQ(approximating, 2) << "the two upright sides";
  }
  // Asked for smooth edges only, an upright side is drawn.
  settings.approximatingOnly = true;
  // Upright and cap sides alternate round the facet, so if the first is not approximating the
  // second is. Its address then serves as an edge array of one entry.
  Formix::Edge* upright = sides[0]->isApprox() ? sides[0] : sides[1];
  const Formix::Point3d two[2] = {upright->point(), upright->next()->point()};
  QorDrawBody(sink, settings).outputPolyline(&upright, two, nullptr, 2, false, true);
  EXPECT_EQ(sink.lines.size(), 1u);
}

TEST_F(QorDrawBodyTest, TheTransformMovesPointsAndTurnsUnitNormalsOnlyWhenItsFlagIsSet)
{
  // The rightmost factor acts first: scale, quarter turn, then shift. The point (1, 0, 0) becomes
  // (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
  settings.transform = KyGeMatrix3d::translation({10, 0, 0}) *
                       KyGeMatrix3d::rotation(std::acos(-1.0) / 2, KyGeVector3d::kZAxis) *
                       KyGeMatrix3d::scaling(2.0);
  const Formix::Vector3d& n = face->plane().normal;
  // The matrix stays set in both passes, so the flag alone decides whether it is applied.
  for (const bool transformed : {false, true}) {
    SCOPED_TRACE(transformed ? "transformed" : "not transformed");
    settings.transformed = transformed;
    QorBodyPieces pieces;
    QorDrawBody body(pieces, settings);
    body.outputTriangle(edges.data(), 4);
    // One polyline goes through the same body, since faces and edges must both obey the flag.
    const Formix::Point3d two[2] = {edges[0]->point(), edges[1]->point()};
    body.outputPolyline(edges.data(), two, nullptr, 2, false, true);
    ASSERT_EQ(pieces.shells.size(), 1u);
    ASSERT_EQ(pieces.lines.size(), 1u);
    const KyGeMatrix3d moved = transformed ? settings.transform : KyGeMatrix3d::kIdentity;
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_TRUE(pieces.shells[0].points[k].isEqualTo(ge(edges[k]->point()).transformBy(moved)));
    // The scaling doubles the normal's length, hence the normalising. Turning the normal with the
    // point matrix is right here because the scale is uniform; an uneven scale would tilt it.
    const KyGeVector3d normal = KyGeVector3d(n.x, n.y, n.z).transformBy(moved).normal();
    EXPECT_TRUE(pieces.shells[0].normals[0].isEqualTo(normal));
    // Checked apart from the comparison above, and to a tight bound, because a missed normalising
    // would give a length of 2.
    EXPECT_NEAR(pieces.shells[0].normals[0].length(), 1.0, 1e-12);
    EXPECT_TRUE(pieces.lines[0].points[1].isEqualTo(ge(two[1]).transformBy(moved)));
  }
}

// Each colour mode, for faces and for edges: what is current while the
// piece or edge is drawn, and nothing left pushed afterwards.
TEST_F(QorDrawBodyTest, ColourModesPushTheModellerColourAsIndexMarkerOrComponent)
{
  QorStreamColorToPropsMap map;
  auto owned = std::make_unique<QorDispCompEnt>();
  // The raw pointer is taken first, because addProps is handed the unique_ptr itself and owned may
  // be empty afterwards.
  const QorDispCompEnt* component = owned.get();
  ASSERT_TRUE(map.addProps(5, owned));
  // The want fields describe the state while the piece is drawn. Colour 7 and marker 0 are what
  // the stream reports when nothing has been pushed.
  struct Case {
    const char* name;
    int mode;
    bool withMap;
    int color;
    std::uint16_t wantColor;
    std::intptr_t wantMarker;
    bool wantComponent;
  };
  // Each mode changes one thing: mode 1 the colour index, mode 2 the marker, mode 3 the component.
  // In mode 3 a colour without an entry, such as 6, or a missing map leaves all three as they
  // were.
  const Case cases[] = {
      {"none", 0, true, 5, 7, 0, false},
      {"colour index", 1, true, 5, 5, 0, false},
      {"selection marker", 2, true, 5, 7, 5, false},
      {"mapped component", 3, true, 5, 7, 0, true},
      {"colour the map has not", 3, true, 6, 7, 0, false},
      {"no map", 3, false, 5, 7, 0, false},
  };
  for (const Case& c : cases) {
    for (const bool faces : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (faces ? ", face" : ", edge"));
      // Face and edge get the same colour, so a mode applied to the wrong kind would show in the
      // piece that should have stayed plain.
      face->setColor(c.color);
      edges[0]->setColor(c.color);
      QorBodyPieces pieces;
      if (faces)
        pieces.pushFaceColorMode(c.mode);
      else
        pieces.pushEdgeColorMode(c.mode);
      settings.colors = c.withMap ? &map : nullptr;
      QorDrawBody body(pieces, settings);
      body.outputTriangle(edges.data(), 4);
      const Formix::Point3d two[2] = {edges[0]->point(), edges[1]->point()};
      body.outputPolyline(edges.data(), two, nullptr, 2, false, true);
      ASSERT_EQ(pieces.shells.size(), 1u);
      ASSERT_EQ(pieces.lines.size(), 1u);
      // The roles swap with the pass: the kind whose mode was pushed is checked against the row,
      // the other against the stream's defaults.
      const QorBodyPieces::Drawn& drawn = faces ? pieces.shells[0] : pieces.lines[0];
      const QorBodyPieces::Drawn& other = faces ? pieces.lines[0] : pieces.shells[0];
      EXPECT_EQ(drawn.color, c.wantColor);
      EXPECT_EQ(drawn.marker, c.wantMarker);
      EXPECT_EQ(drawn.component, c.wantComponent ? component : nullptr);
      EXPECT_EQ(other.color, 7) << "the other mode stays 0";
      EXPECT_EQ(other.marker, 0);
      // The body must pop what it pushed around each piece. The mode itself is still pushed here,
      // so these values come from balanced colour, marker and component calls.
      EXPECT_EQ(pieces.currentColorIndex(), 7);
      EXPECT_EQ(pieces.currentSelectionMarker(), 0);
      EXPECT_TRUE(pieces.components.empty());
    }
  }
}

// Two-point edges pass four filters; the same edge is drawn once each
// filter is satisfied.
TEST_F(QorDrawBodyTest, AnEdgeIsLeftOutByColourRangeSmoothnessAndHiddenFaces)
{
  // This edge borders both faces, so one edge can be left out through its own face or through the
  // one across it.
  Formix::Edge* edge = edges[0];
  Formix::Face* across = edge->partner()->face();
  struct Case {
    const char* name;
    int color;
    bool range;
    bool approximatingOnly;
    std::uintptr_t faceBits, acrossBits;
    std::uint16_t mask;
    bool drawn;
  };
  // The range 3 to 5 leaves colours out and counts both ends: 3, 4 and 5 vanish, 2 and 6 are
  // drawn. The plain row has colour 4 with the range switched off and is drawn, so the bounds
  // alone do nothing.
  const Case cases[] = {
      {"plain", 4, false, false, 0, 0, 0, true},
      {"at the low end of the range", 3, true, false, 0, 0, 0, false},
      {"inside the range", 4, true, false, 0, 0, 0, false},
      {"at the high end of the range", 5, true, false, 0, 0, 0, false},
      {"just below the range", 2, true, false, 0, 0, 0, true},
      {"just above the range", 6, true, false, 0, 0, 0, true},
      {"a sharp edge when only smooth ones are asked", 4, false, true, 0, 0, 0, false},
      {"on a hidden face", 4, false, false, QorDrawBody::kHiddenFace, 0, 0, false},
      {"beside a hidden face the mask names", 4, false, false, 1, QorDrawBody::kHiddenFace, 1,
       false},
      {"beside a hidden face the mask does not name", 4, false, false, 1, QorDrawBody::kHiddenFace,
       2, true},
  };
  const Formix::Point3d two[2] = {edge->point(), edge->next()->point()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edge->setColor(c.color);
    face->setAttrib(c.faceBits);
    across->setAttrib(c.acrossBits);
    settings.faceAttributeMask = c.mask;
    settings.approximatingOnly = c.approximatingOnly;
    QorBodyPieces pieces;
    // A new body for each row, built after the settings are filled in, so neither an old range nor
    // old settings reach the next row.
    QorDrawBody body(pieces, settings);
    body.setColorRange(c.range, 3, 5);
    body.outputPolyline(&edge, two, nullptr, 2, false, true);
    // An ASSERT, because the check below reads lines[0].
    ASSERT_EQ(pieces.lines.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_TRUE(pieces.lines[0].points[0].isEqualTo(ge(two[0])));
    }
  }
}

TEST_F(QorDrawBodyTest, AResetDropsTheColourRangeAndTakesTheNewSettings)
{
  edges[0]->setColor(4);
  const Formix::Point3d two[2] = {edges[0]->point(), edges[1]->point()};
  QorDrawBody body(sink, settings);
  // The range 0 to 10 holds the edge's colour 4, so the first call draws nothing. The single line
  // counted at the end can then only come from the call after the reset.
  body.setColorRange(true, 0, 10);
  body.outputPolyline(edges.data(), two, nullptr, 2, false, true);
  EXPECT_TRUE(sink.lines.empty());
  settings.transformed = true;
  settings.transform = KyGeMatrix3d::translation({0, 0, 5});
  body.reset(settings);
  body.outputPolyline(edges.data(), two, nullptr, 2, false, true);
  ASSERT_EQ(sink.lines.size(), 1u);
  // A shift of 5 along z shows that the new settings were taken, while the line's arrival shows
  // that the range is gone.
  EXPECT_TRUE(sink.lines[0].points[0].isEqualTo(ge(two[0]) + KyGeVector3d(0, 0, 5)));
}

// Runs of points other than two: a line between neighbours, and back to
// the first when closed; no filters apply to them.
TEST_F(QorDrawBodyTest, ARunOfPointsDrawsALineBetweenEachPair)
{
  const Formix::Point3d run[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  struct Case {
    const char* name;
    int count;
    bool closed;
    std::vector<std::pair<int, int>> lines;
  };
  // A closed run joins point i to point (i + 1) modulo the count. With one point that is 0 to 0, a
  // line of no length, and with no points there is nothing to join.
  const Case cases[] = {
      {"three open", 3, false, {{0, 1}, {1, 2}}},
      {"three closed", 3, true, {{0, 1}, {1, 2}, {2, 0}}},
      {"one open", 1, false, {}},
      {"one closed: a line to itself", 1, true, {{0, 0}}},
      {"none", 0, true, {}},
  };
  // A hidden face, a colour inside the range and a pushed colour mode are all in force for every
  // row. Each would drop or recolour a two-point edge, yet the runs arrive whole and in colour 7.
  face->setAttrib(QorDrawBody::kHiddenFace);
  edges[0]->setColor(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorBodyPieces pieces;
    pieces.pushEdgeColorMode(1);
    QorDrawBody body(pieces, settings);
    body.setColorRange(true, 0, 10);
    body.outputPolyline(edges.data(), run, nullptr, c.count, c.closed, true);
    ASSERT_EQ(pieces.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_TRUE(pieces.lines[i].points[0].isEqualTo(ge(run[c.lines[i].first])));
      EXPECT_TRUE(pieces.lines[i].points[1].isEqualTo(ge(run[c.lines[i].second])));
      EXPECT_EQ(pieces.lines[i].color, 7) << "no colour mode either";
    }
  }
}

TEST_F(QorDrawBodyTest, StripsAndArcsAreNotDrawn)
{
  // Both calls are accepted and leave the sink empty, so a caller that wants such pieces drawn
  // must send them as triangles or polylines.
  QorDrawBody body(sink, settings);
  body.outputTriStrip(edges.data(), 4);
  body.outputArc(edges[0], Formix::Circle3d(), edges[0]->point(), edges[1]->point(), true);
  EXPECT_TRUE(sink.shells.empty());
  EXPECT_TRUE(sink.lines.empty());
}

} // namespace
