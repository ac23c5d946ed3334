// QorPolylineVerticesTest.cpp - widths of old-style 2d polylines, and the
// vertices of polyface and polygon meshes.
#include <gtest/gtest.h>

#include "KyDb2dPolyline.h"
#include "KyDbDatabase.h"
#include "KyDbPolyFaceMesh.h"
#include "KyDbPolygonMesh.h"
#include "KyDbSymbolTable.h"
#include "QorModelTestDrawing.h"
#include "QorPolylineVertices.h"

namespace {

// Builds small polylines and meshes in a fresh database for each test and checks what the vertex
// helpers read back from them. The builders write an entity through a guard and return its id, and
// most tests open that id again for reading. Closing is checked throughout by repetition: a closed
// polyline gives its first point twice, and a closed mesh repeats its first row or column.
// Expected sizes therefore count the repeated points too.
struct VertexSpec {
  double x, y, width;
  KyDbVertex::VertexType type;
};

// Gives every vertex a bulge of 0.5 whatever the spec says, which the bulge check of the closed
// polyline relies on.
KyDbObjectId polyline2d(KyDbDatabase& db, const std::vector<VertexSpec>& vertices, bool closed)
{
  const KyDbObjectId id = qorTestAppend(db, std::make_unique<KyDb2dPolyline>());
  KyDbOpenGuard<KyDb2dPolyline> poly(id, KyDbOpenMode::eForWrite);
  for (const VertexSpec& v : vertices) {
    auto vertex = std::make_unique<KyDb2dVertex>(KyGePoint3d(v.x, v.y, 0), 0.5, v.width, 0.0);
    vertex->setVertexType(v.type);
    KyDbObjectId vertexId;
    // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(poly->appendVertex(vertexId, std::move(vertex)), Kymo::eOk);
  }
  poly->setClosed(closed);
  return id;
}

VertexSpec vertex(double x, double y, double width = 0,
                  KyDbVertex::VertexType type = KyDbVertex::kSimple)
{
  return {x, y, width, type};
}

TEST(QorPolylineVerticesTest, WidthOnlyCountsOnVerticesThatShapeTheCurve)
{
  KyDbDatabase db;
  // The same width of 0.2 counts on a simple vertex but not on a spline control vertex, and a
  // polyline without vertices is not wide.
  struct Case {
    const char* name;
    std::vector<VertexSpec> vertices;
    bool wide;
  } cases[] = {
      {"thin", {vertex(0, 0), vertex(1, 0)}, false},
      {"lastWide", {vertex(0, 0), vertex(1, 0, 0.2)}, true},
      {"onlyFrameWide", {vertex(0, 0), vertex(1, 0, 0.2, KyDbVertex::kSplineControl)}, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<KyDb2dPolyline> poly(polyline2d(db, c.vertices, false), KyDbOpenMode::eForRead);
    EXPECT_EQ(qor2dPolylineHasWidth(*poly), c.wide);
  }
}

TEST(QorPolylineVerticesTest, ClosedTwoDimensionalPolylineRepeatsItsFirstPoint)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDb2dPolyline> poly(
      polyline2d(db, {vertex(0, 0), vertex(1, 0), vertex(0, 1)}, true), KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<double> bulges;
  qorGet2dPolylineVertices(*poly, points, bulges, true);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points.back(), points.front());
  // The three vertices keep their 0.5; the repeated point starts no segment, so its bulge is 0.
  EXPECT_EQ(bulges, (std::vector<double>{0.5, 0.5, 0.5, 0.0}));
}

TEST(QorPolylineVerticesTest, PolyFaceMeshSplitsFacesFromVertices)
{
  KyDbDatabase db;
  const KyDbObjectId id = qorTestAppend(db, std::make_unique<KyDbPolyFaceMesh>());
  KyDbOpenGuard<KyDbPolyFaceMesh> mesh(id, KyDbOpenMode::eForWrite);
  KyDbObjectId ignored, face;
  for (const KyGePoint3d& p : {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), KyGePoint3d(0, 1, 0)})
    ASSERT_EQ(mesh->appendVertex(ignored, std::make_unique<KyDbPolyFaceMeshVertex>(p)), Kymo::eOk);
  ASSERT_EQ(mesh->appendFaceRecord(face, std::make_unique<KyDbFaceRecord>(1, 2, 3)), Kymo::eOk);
  // The list starts with a null id, so the check below can tell appending from overwriting.
  KyDbObjectIdArray faces{KyDbObjectId()};
  std::vector<KyGePoint3d> points;
  qorGetPolyFaceMeshData(*mesh, faces, points);
  EXPECT_EQ(faces, (KyDbObjectIdArray{KyDbObjectId(), face})); // appended
  // The face record adds no point of its own: four appended records give three points and one
  // face.
  EXPECT_EQ(points, (std::vector<KyGePoint3d>{KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0),
                                              KyGePoint3d(0, 1, 0)}));
}

// A 3 x 4 grid whose point (m, n) sits at (n, m).
KyDbObjectId grid(KyDbDatabase& db, bool mClosed, bool nClosed)
{
  const KyDbObjectId id = qorTestAppend(
      db, std::make_unique<KyDbPolygonMesh>(KyDbPolygonMesh::kSimpleMesh, 3, 4, mClosed, nClosed));
  KyDbOpenGuard<KyDbPolygonMesh> mesh(id, KyDbOpenMode::eForWrite);
  // n runs fastest, so point (m, n) is appended at index m * 4 + n, the row order the test below
  // reads.
  for (int m = 0; m < 3; ++m)
    for (int n = 0; n < 4; ++n) {
      KyDbObjectId vertex;
      EXPECT_EQ(
          mesh->appendVertex(vertex, std::make_unique<KyDbPolygonMeshVertex>(KyGePoint3d(n, m, 0))),
          Kymo::eOk);
    }
  return id;
}

TEST(QorPolylineVerticesTest, PolygonMeshClosesRowsAndColumns)
{
  KyDbDatabase db;
  // Closing n adds one point to each row and closing m adds a whole row, so both together give 4 *
  // 5 = 20 points.
  struct Case {
    bool mClosed, nClosed;
    std::size_t points;
    int m, n;
  } cases[] = {{false, false, 12, 3, 4},
               {false, true, 15, 3, 5},
               {true, true, 20, 4, 5},
               {true, false, 16, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mClosed << c.nClosed);
    KyDbOpenGuard<KyDbPolygonMesh> mesh(grid(db, c.mClosed, c.nClosed), KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    int m = 0, n = 0;
    ASSERT_TRUE(qorGetPolygonMeshVertices(*mesh, points, m, n));
    EXPECT_EQ(points.size(), c.points);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(n, c.n);
    // Every row reads as one run of n points; a closed row ends where it began.
    for (int row = 0; row < m && std::size_t((row + 1) * n) <= points.size(); ++row) {
      const KyGePoint3d& start = points[row * n];
      // x is the column number, so a row that starts anywhere but at 0 means the rows are out of
      // step.
      EXPECT_EQ(start.x, 0);
      if (c.nClosed) {
        EXPECT_EQ(points[row * n + n - 1], start);
      }
      // With both directions closed, row 3 starts at index 15 and must equal point 0.
      if (c.mClosed && row == m - 1) {
        EXPECT_EQ(start, points[0]);
      }
    }
  }
}

} // namespace
