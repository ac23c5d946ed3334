// QorStreamBodyTest.cpp - solids through a stream: edges, faces and hidden
// lines by the body display and draw modes, faces a cut made, and host
// solids gathered into one body.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDb3dSolid.h"
#include "KyGePlane.h"
#include "QorDrawBody.h"
#include "QorStreamTestDrawing.h"

namespace {

/// A sink that shows bodies in a mode of the test's choosing, with a camera
/// when it has a viewport.
class QorBodySink : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  int bodyDisplayMode() const override { return mode; }
  bool collectsSolids() const override { return collects; }
  bool viewportCamera(KyGePoint3d& location, KyGePoint3d& target, KyGeVector3d& up) const override
  {
    location = KyGePoint3d(10, 10, 10);
    target = KyGePoint3d();
    up = KyGeVector3d::kZAxis;
    return hasViewport;
  }
  int mode = 1;
  bool collects = false;
  bool hasViewport = false;
};

Formix::Body unitBox()
{
  return Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
}

class QorStreamBodyTest : public ::testing::Test {
protected:
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorBodySink stream{&db};
};

// What reaches the primitives, one row a case: wireframe draws each edge
// once, shaded and mode 8 draw faces (whose four sides the recording sink
// passes on as lines), a hidden-line view draws faces and no smooth edges a
// box hasn't got, and falls back to edges without a viewport.
TEST_F(QorStreamBodyTest, BodiesDrawAsTheirModesSay)
{
  struct Case {
    const char* name;
    int mode, drawMode;
    bool viewport;
    std::size_t lines, shells;
  };
  const Case cases[] = {
      {"wireframe", 1, kQorDrawWireframe, false, 12, 0},
      {"shaded", 1, kQorDrawShaded, false, 24, 6},
      {"faces and smooth edges", 8, kQorDrawWireframe, false, 24, 6},
      {"hidden lines", 3, kQorDrawWireframe, true, 24, 6},
      {"hidden lines without a viewport", 2, kQorDrawWireframe, false, 12, 0},
      {"an unknown draw mode", 1, 5, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorBodySink sink(&db);
    sink.mode = c.mode;
    sink.hasViewport = c.viewport;
    sink.pushShadeMode(c.drawMode);
    sink.body(unitBox(), nullptr);
    EXPECT_EQ(sink.lines.size(), c.lines);
    EXPECT_EQ(sink.shellCount, c.shells);
  }
  stream.body(Formix::Body(), nullptr); // an empty body draws nothing
  EXPECT_TRUE(stream.lines.empty());
  // A stream that knows no camera shows a hidden-line view by its edges.
  class NoCamera : public QorRecordingStream {
  public:
    using QorRecordingStream::QorRecordingStream;
    int bodyDisplayMode() const override { return 3; }
  } plain(&db);
  plain.pushShadeMode(kQorDrawWireframe);
  plain.body(unitBox(), nullptr);
  EXPECT_EQ(plain.lines.size(), 12u);
  EXPECT_EQ(plain.shellCount, 0u);
}

// A body is drawn where the model transform puts it, however small the move:
// only the identity itself leaves it where it is. The caller's body stays.
TEST_F(QorStreamBodyTest, BodiesFollowTheModelTransform)
{
  struct Case {
    const char* name;
    double shift;
  };
  const Case cases[] = {{"moved", 10.0}, {"barely moved", 1e-12}, {"the identity", 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorBodySink sink(&db);
    ASSERT_EQ(sink.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(c.shift, 0, 0))),
              Kymo::eOk);
    const Formix::Body box = unitBox();
    sink.body(box, nullptr);
    sink.popModelTransform();
    ASSERT_EQ(sink.lines.size(), 12u);
    double lowest = 1e9;
    for (const auto& line : sink.lines)
      lowest = std::min({lowest, line.from.x, line.to.x});
    EXPECT_DOUBLE_EQ(lowest, c.shift);
    EXPECT_TRUE(box.interval().contains(Formix::Point3d(0.5, 0.5, 0.5)));
    EXPECT_FALSE(box.interval().contains(Formix::Point3d(1.0 + 1e-3, 0.5, 0.5)));
  }
}

/// Keeps each face piece it is handed, with its sides' visibility and its
/// corners' normals; draws bodies in place when asked.
class QorPlacedBodySink : public QorBodySink {
public:
  using QorBodySink::QorBodySink;
  struct Piece {
    std::vector<KyGePoint3d> points;
    std::vector<std::uint8_t> sides;
    std::vector<KyGeVector3d> normals;
  };
  bool drawsBodiesInPlace() const override { return inPlace; }
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override
  {
    Piece piece{{points, points + vertexCount}, {}, {}};
    if (edgeData && edgeData->visibility())
      piece.sides.assign(edgeData->visibility(), edgeData->visibility() + vertexCount);
    if (vertexData && vertexData->normals())
      piece.normals.assign(vertexData->normals(), vertexData->normals() + vertexCount);
    pieces.push_back(piece);
    QorBodySink::shellPrimitive(vertexCount, points, faceListSize, faceList, edgeData, faceData,
                                vertexData);
  }
  bool inPlace = false;
  std::vector<Piece> pieces;
};

/// The same lines, each either way round, in any order: which side of an
/// edge draws it follows the order of the edges in memory.
bool sameSegments(const std::vector<QorRecordingStream::Line>& a,
                  const std::vector<QorRecordingStream::Line>& b)
{
  if (a.size() != b.size())
    return false;
  std::vector<bool> used(b.size(), false);
  for (const auto& line : a) {
    std::size_t k = 0;
    while (k < b.size() && (used[k] || !((line.from == b[k].from && line.to == b[k].to) ||
                                         (line.from == b[k].to && line.to == b[k].from))))
      ++k;
    if (k == b.size())
      return false;
    used[k] = true;
  }
  return true;
}

/// The visible sides of the pieces, each a line.
std::vector<QorRecordingStream::Line>
visibleSides(const std::vector<QorPlacedBodySink::Piece>& pieces)
{
  std::vector<QorRecordingStream::Line> sides;
  for (const auto& piece : pieces)
    for (std::size_t k = 0; k < piece.sides.size(); ++k)
      if (piece.sides[k] != kKyGiInvisible)
        sides.push_back({piece.points[k], piece.points[(k + 1) % piece.points.size()], false, 0});
  return sides;
}

/// The pieces' area, and their normals and centres weighted by their
/// areas: one surface however its faces are cut into pieces.
struct Surface {
  double area = 0.0;
  KyGeVector3d normals, centres;
};
Surface surfaceOf(const std::vector<QorPlacedBodySink::Piece>& pieces)
{
  Surface surface;
  for (const auto& piece : pieces) {
    const auto& p = piece.points;
    for (std::size_t k = 1; k + 1 < p.size(); ++k) {
      const double area = (p[k] - p[0]).crossProduct(p[k + 1] - p[0]).length() / 2;
      surface.area += area;
      if (!piece.normals.empty())
        surface.normals += piece.normals[0] * area;
      surface.centres += (p[0].asVector() + p[k].asVector() + p[k + 1].asVector()) * (area / 3);
    }
  }
  return surface;
}

// A body under a turn and a move, drawn in place (its pieces and edges moved
// as they are handed out), comes out as its moved copy does: the same pieces
// and lines, at the same points, with the same sides and normals, in each
// mode the in-place drawing takes, and in those it leaves to the copy. A
// face may be cut into other pieces (a polygon's diagonals follow the
// rounding of its corners), a line may run the other way: the surface, its
// visible sides and the lines stay.
TEST_F(QorStreamBodyTest, BodiesDrawnInPlaceMatchTheirMovedCopies)
{
  const KyGeMatrix3d turned =
      KyGeMatrix3d::rotation(0.7, KyGeVector3d(1, 2, 3).normal(), KyGePoint3d(4, 5, 6)) *
      KyGeMatrix3d::translation(KyGeVector3d(10, -3, 2));
  KyGeMatrix3d mirror; // through the plane x = 0
  mirror(0, 0) = -1.0;
  const KyGeMatrix3d mirrored = mirror * turned;
  struct Case {
    const char* name;
    int mode, drawMode;
    bool silhouettes;
    KyGeMatrix3d transform;
  };
  const Case cases[] = {
      {"wireframe", 1, kQorDrawWireframe, false, turned},
      {"wireframe silhouettes", 1, kQorDrawWireframe, true, turned},
      {"shaded", 1, kQorDrawShaded, false, turned},
      {"shaded silhouettes", 1, kQorDrawShaded, true, turned},
      {"faces and smooth edges", 8, kQorDrawWireframe, false, turned},
      {"only moved", 1, kQorDrawShaded, false, KyGeMatrix3d::translation(KyGeVector3d(7, 8, 9))},
      {"hidden lines, left to the copy", 3, kQorDrawWireframe, false, turned},
      {"mirrored, left to the copy", 1, kQorDrawShaded, false, mirrored},
      {"scaled, left to the copy", 1, kQorDrawWireframe, false, KyGeMatrix3d::scaling(2.0)},
  };
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1.0, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorPlacedBodySink copied(&db), inPlace(&db);
    inPlace.inPlace = true;
    for (QorPlacedBodySink* sink : {&copied, &inPlace}) {
      sink->mode = c.mode;
      sink->hasViewport = true;
      sink->pushShadeMode(c.drawMode);
      sink->setSilhouetteMode(c.silhouettes);
      sink->pushViewDirection(KyGeVector3d(1, -2, 0.5));
      ASSERT_EQ(sink->pushModelTransform(c.transform), Kymo::eOk);
      sink->body(cylinder, nullptr);
      sink->popModelTransform();
    }
    ASSERT_FALSE(copied.lines.empty());
    EXPECT_TRUE(sameSegments(inPlace.lines, copied.lines));
    EXPECT_EQ(inPlace.pieces.size(), copied.pieces.size());
    EXPECT_TRUE(sameSegments(visibleSides(inPlace.pieces), visibleSides(copied.pieces)));
    const Surface mine = surfaceOf(inPlace.pieces), theirs = surfaceOf(copied.pieces);
    EXPECT_NEAR(mine.area, theirs.area, 1e-9);
    EXPECT_TRUE(mine.normals.isEqualTo(theirs.normals, KyGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(mine.centres.isEqualTo(theirs.centres, KyGeTol(1e-9, 1e-9)));
  }
}

// In silhouette mode a cylinder's side shows only where its facets turn
// from the viewer: two lines beside its sixteen cap edges.
TEST_F(QorStreamBodyTest, SmoothEdgesShowOnlyAsSilhouettes)
{
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1.0, 8);
  stream.pushViewDirection(KyGeVector3d::kXAxis);
  for (const bool silhouettes : {false, true}) {
    SCOPED_TRACE(silhouettes);
    stream.lines.clear();
    stream.setSilhouetteMode(silhouettes);
    stream.body(cylinder, nullptr);
    EXPECT_EQ(stream.lines.size(), silhouettes ? 18u : 24u);
  }
}

// A hidden-line view shows a cylinder's side by its two outlines whatever the
// silhouette mode: the faces bring the 16 cap edges (from the caps and from the
// side facets beside them, the facet edges between them invisible), the
// hidden-line pass the two outlines, not every facet edge turned to the eye.
TEST_F(QorStreamBodyTest, AHiddenLineViewShowsASmoothSideOnlyByItsOutline)
{
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1.0, 8);
  for (const bool silhouettes : {false, true}) {
    SCOPED_TRACE(silhouettes);
    QorBodySink sink(&db);
    sink.mode = 2;
    sink.hasViewport = true;
    sink.setSilhouetteMode(silhouettes);
    sink.body(cylinder, nullptr);
    EXPECT_EQ(sink.lines.size(), 2 * 16u + 2);
  }
}

// Edges between a face a cut made and a face the mask names are not drawn.
TEST_F(QorStreamBodyTest, EdgesOfCutFacesGoWhereTheMaskSays)
{
  Formix::Body box = unitBox();
  Formix::Face* face = box.faceList();
  face->setAttrib(QorDrawBody::kHiddenFace);
  for (Formix::Face* other = face->next(); other != face; other = other->next())
    other->setAttrib(1);
  stream.body(box, nullptr);
  EXPECT_EQ(stream.lines.size(), 12u);
  stream.lines.clear();
  stream.setFaceAttributeMask(1);
  stream.body(box, nullptr);
  EXPECT_EQ(stream.lines.size(), 8u);
  // A face piece of a cut face draws nothing.
  stream.pushShadeMode(kQorDrawShaded);
  stream.body(box, nullptr);
  EXPECT_EQ(stream.shellCount, 5u);
}

// The edge where two faces of the cut volume meet is never drawn; one
// between a cut face and a plain face only when the mask leaves it.
TEST_F(QorStreamBodyTest, EdgesBetweenTwoCutFacesAreNotDrawn)
{
  Formix::Body box = unitBox();
  const Formix::Face* first = box.faceList();
  Formix::Face* face = box.faceList();
  do {
    const Formix::Vector3d& n = face->plane().normal;
    if (n.z > 0.99 || n.x > 0.99) // the top and one side beside it
      face->setAttrib(QorDrawBody::kHiddenFace);
    face = face->next();
  } while (face != first);
  stream.body(box, nullptr);
  EXPECT_EQ(stream.lines.size(), 11u);
}

// Pieces of a mirrored body reach the stream turned back, their sides'
// visibility with them; colour mode 1 leaves the colour stack as it was.
TEST_F(QorStreamBodyTest, TheBodySinkTurnsMirroredFacesAndBalancesColours)
{
  Formix::Body box = unitBox();
  box.setColor(3);
  box.setAEFAndBEFFlags();
  struct Piece {
    std::vector<KyGePoint3d> points;
    std::vector<std::uint8_t> sides;
    std::uint16_t color;
  };
  class Pieces : public QorRecordingStream {
  public:
    using QorRecordingStream::QorRecordingStream;
    void shellPrimitive(std::uint32_t count, const KyGePoint3d* points, std::uint32_t,
                        const std::int32_t*, const KyGiEdgeData* edges, const KyGiFaceData*,
                        const KyGiVertexData*) override
    {
      pieces.push_back({std::vector<KyGePoint3d>(points, points + count),
                        std::vector<std::uint8_t>(edges->visibility(), edges->visibility() + count),
                        currentColorIndex()});
    }
    std::vector<Piece> pieces;
  };
  Pieces plain(&db), mirrored(&db);
  plain.pushFaceColorMode(1);
  QorDrawBody::Settings settings;
  QorDrawBody(plain, settings).outputTriangle(nullptr, 0); // nothing to draw
  box.triangulate(*std::make_unique<QorDrawBody>(plain, settings), 1);
  settings.transformed = true;
  settings.transform.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis));
  box.triangulate(*std::make_unique<QorDrawBody>(mirrored, settings), 1);
  ASSERT_EQ(plain.pieces.size(), 6u);
  ASSERT_EQ(mirrored.pieces.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const Piece& a = plain.pieces[i];
    const Piece& b = mirrored.pieces[i];
    ASSERT_EQ(a.points.size(), 4u);
    EXPECT_EQ(a.color, 3);
    for (std::size_t k = 0; k < 4; ++k) {
      const KyGePoint3d& p = a.points[k];
      EXPECT_TRUE(b.points[3 - k].isEqualTo(KyGePoint3d(p.x, p.y, -p.z)));
      EXPECT_EQ(b.sides[(6 - k) % 4], a.sides[k]);
    }
  }
  EXPECT_EQ(plain.currentColorIndex(), 7);
}

// A sink that collects solids draws a host solid as one body: the box's
// twelve edges, and none of the shell it drew itself.
TEST_F(QorStreamBodyTest, HostSolidsAreGatheredIntoOneBody)
{
  KyDb3dSolid solid;
  solid.setDatabaseDefaults(&db);
  KyDbExtents box;
  box.addPoint(KyGePoint3d(0, 0, 0));
  box.addPoint(KyGePoint3d(2, 1, 1));
  ASSERT_EQ(solid.setBody({1, 2, 3}, box), Kymo::eOk);
  for (const bool collects : {false, true}) {
    SCOPED_TRACE(collects);
    QorBodySink sink(&db);
    sink.collects = collects;
    sink.drawEntity(&solid, true);
    EXPECT_EQ(sink.lines.size(), collects ? 12u : 24u);
    EXPECT_EQ(sink.shellCount, collects ? 0u : 1u);
    sink.lines.clear();
    sink.shell(0, nullptr, 0, nullptr); // nothing is collected once the solid is drawn
    EXPECT_TRUE(sink.lines.empty());
  }
}

} // namespace
