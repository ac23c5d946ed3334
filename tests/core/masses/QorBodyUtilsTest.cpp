// QorBodyUtilsTest.cpp - defect test, pieces, face copies, edge queries and
// the re-pairing of edges where two solids touch along an edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "QorBodyTestShapes.h"
#include "QorBodyUtils.h"
#include "QorBrepFacets.h"

namespace {

// The body helpers are run on boxes, cylinders and hand-made faces whose results can be worked out
// on paper. Faces in a body and edges in a loop are linked in rings, so faceFacing, edgesAlong and
// several tests walk them from a first item until it comes round again. Two tests set partner
// links and bridge flags themselves to reach states a plain box lacks, and the last one joins two
// facet records before it builds a body.
const Formix::Face* faceFacing(const Formix::Body& body, const Formix::Vector3d& normal)
{
  const Formix::Face* first = body.faceList();
  // The null test covers a body without faces; the break further down ends the walk, since the
  // ring has no null at its end.
  for (const Formix::Face* f = first; f;) {
    // The normals are compared without scaling, so the direction passed in must have unit length
    // for 0.999 to mean nearly parallel.
    if (f->plane().normal % normal > 0.999)
      return f;
    f = f->next();
    if (f == first)
      break;
  }
  return nullptr;
}

/// Edges of every face loop running between the two points, either way;
/// with unlink their partner links are dropped.
int edgesAlong(const Formix::Body& body, const Formix::Point3d& a, const Formix::Point3d& b,
               bool unlink = false)
{
  // Loop edges are counted, so an edge shared by two faces adds 2.
  int count = 0;
  const Formix::Face* first = body.faceList();
  for (const Formix::Face* f = first; f;) {
    const Formix::Edge* e0 = f->edgeLoop();
    for (const Formix::Edge* e = e0; e;) {
      // An edge stores its start only; its end is the start of the next edge in the loop.
      const Formix::Point3d s = e->point(), t = e->next()->point();
      // Partners run opposite ways along the same segment, so both orders of the end points must
      // match.
      if ((s.dist(a) < 1e-9 && t.dist(b) < 1e-9) || (s.dist(b) < 1e-9 && t.dist(a) < 1e-9)) {
        ++count;
        // Both edges of a pair match the segment, so the walk reaches each of them and neither
        // keeps a link to the other.
        if (unlink)
          const_cast<Formix::Edge*>(e)->setPartner(nullptr);
      }
      e = e->next();
      if (e == e0)
        break;
    }
    f = f->next();
    if (f == first)
      break;
  }
  return count;
}

TEST(QorBodyUtils, DefectTestAndInterval)
{
  // A body with no faces counts as defective, and further down its interval is null rather than a
  // point at the origin.
  EXPECT_TRUE(qorIsBodyDefective(Formix::Body()));
  const Formix::Body box = Formix::Body::box({1, 2, 3}, {1, 1, 1});
  EXPECT_FALSE(qorIsBodyDefective(box));
  const Formix::Interval3d interval = qorBodyInterval(box);
  EXPECT_DOUBLE_EQ(interval.lower.y, 2);
  // The box starts at z = 3 and is 1 high, so its upper z is 4.
  EXPECT_DOUBLE_EQ(interval.upper.z, 4);
  EXPECT_TRUE(qorBodyInterval(Formix::Body()).isNull());
  Formix::Point3d centre;
  qorBodyMassPoint(box, centre);
  EXPECT_NEAR(centre.x, 1.5, 1e-12);
}

// A square face with a square hole off-centre: the hole pulls the centroid away.
TEST(QorBodyUtils, FaceMassPointCountsHolesAgainstTheOuterLoop)
{
  Formix::Body body;
  // The outer loop, a bridge to the hole, the hole the other way round, back.
  const Formix::Point3d holed[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0},
                                   {1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 1, 0}};
  // The face is made inside the body and isn't deleted here. Its ten points form one closed loop
  // in which the bridge from (0,0) to (1,1) is walked out and back.
  auto* face = new Formix::Face(&body, holed, 10, 0, false);
  // Values no face here could give, so an untouched point is easy to tell after the call with a
  // null face.
  Formix::Point3d point{9, 9, 9};
  qorFaceMassPoint(body, nullptr, point);
  EXPECT_DOUBLE_EQ(point.x, 9);
  qorFaceMassPoint(body, face, point);
  // The square has area 16 with its centre at 2, the hole area 1 with its centre at 1.5. That
  // gives (16 * 2 - 1 * 1.5) / 15, about 2.033, pushed away from the hole.
  EXPECT_NEAR(point.x, (16 * 2 - 1.5) / 15, 1e-12);
  EXPECT_NEAR(point.y, (16 * 2 - 1.5) / 15, 1e-12);
  EXPECT_NEAR(point.z, 0, 1e-12);
  double area = 0;
  face->massProperties(area, point, true, false);
  EXPECT_NEAR(area, 15, 1e-12);

  // Moved up and turned: the same square at z = 5 facing down.
  const Formix::Point3d turned[] = {{0, 0, 5}, {0, 4, 5}, {4, 4, 5}, {4, 0, 5}};
  // These corners run clockwise seen from above, so the normal points down. The area must still
  // come out as +16 and the centre must stay at z = 5.
  auto* down = new Formix::Face(&body, turned, 4, 0, false);
  qorFaceMassPoint(body, down, point);
  EXPECT_NEAR(point.x, 2, 1e-12);
  EXPECT_NEAR(point.z, 5, 1e-12);
  down->massProperties(area, point, true, false);
  EXPECT_NEAR(area, 16, 1e-12);
}

TEST(QorBodyUtils, DisjointSolidsSplitIntoPiecesSharingCopiedSurfaces)
{
  std::vector<std::unique_ptr<Formix::Body>> pieces;
  ASSERT_TRUE(qorSplitBodyIntoPieces(qorTestTwoBoxes(), pieces));
  ASSERT_EQ(pieces.size(), 2u);
  double total = 0.0;
  for (const auto& piece : pieces) {
    EXPECT_TRUE(piece->isValid());
    EXPECT_EQ(piece->faceCount(), 6);
    total += piece->volume();
  }
  // The unit box holds 1 and the box of side 2 holds 8.
  EXPECT_NEAR(total, 9.0, 1e-12);

  // One solid is one piece; its facets share one copied surface.
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1, 12);
  std::vector<std::shared_ptr<Formix::Body>> shared;
  ASSERT_TRUE(qorSplitBodyIntoSharedPieces(cylinder, shared));
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_NEAR(shared[0]->volume(), cylinder.volume(), 1e-12);
  // Equal counts show that the twelve facets didn't each bring a copy of the cylinder surface with
  // them.
  EXPECT_EQ(shared[0]->surfaceCount(), cylinder.surfaceCount());
  const Formix::Surface* copied = shared[0]->surfaceList();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->type(), Formix::Surface::kCylinder);
  int onIt = 0;
  const Formix::Face* face0 = shared[0]->faceList();
  for (const Formix::Face* f = face0; f;) {
    onIt += f->surface() == copied;
    f = f->next();
    if (f == face0)
      break;
  }
  // Only the twelve side facets lie on the cylinder surface; the two flat ends don't.
  EXPECT_EQ(onIt, 12);
}

TEST(QorBodyUtils, ARoundSurfaceCutAcrossItsAxisGivesTheCirclesRadius)
{
  const Formix::Line3d axis(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 1));
  const Formix::Vector3d x(1, 0, 0);
  // The cut lies at height 1, away from the start of the axis, so the cone and the sphere give
  // radii other than their own 2.
  const Formix::Plane atOne(Formix::Vector3d(0, 0, 1), Formix::Point3d(0, 0, 1));
  // At height 1 the cylinder keeps 2, the cone gives 2 - 0.5 * 1 = 1.5, and the sphere gives the
  // square root of 2 * 2 - 1 * 1, about 1.732.
  const std::pair<std::unique_ptr<Formix::Surface>, double> round[] = {
      {std::make_unique<Formix::CylinderSurface>(axis, x, 2, 12), 2},
      {std::make_unique<Formix::ConeSurface>(axis, x, 2, -0.5, 12), 1.5},
      {std::make_unique<Formix::SphereSurface>(axis, x, 2, 12), std::sqrt(3.0)}};
  for (const auto& [surface, want] : round) {
    double radius = -1;
    ASSERT_TRUE(qorCircleRadiusAtPlane(*surface, atOne, radius)) << surface->type();
    EXPECT_NEAR(radius, want, 1e-9) << surface->type();
  }
  double radius = -1;
  EXPECT_FALSE(qorCircleRadiusAtPlane(Formix::UnspecifiedSurface(), atOne, radius));
  EXPECT_EQ(radius, -1) << "a surface of no known shape leaves the radius";
}

TEST(QorBodyUtils, PointsOnEdgesAndLinesThroughFaces)
{
  const Formix::Body box = Formix::Body::box({0, 0, 0}, {4, 2, 1});
  const Formix::Face* top = faceFacing(box, {0, 0, 1});
  ASSERT_NE(top, nullptr);
  // The first edge's direction picks the axis; the start edge starts lowest on
  // it, the first of equals in loop order.
  const Formix::Edge* first = top->edgeLoop();
  // The same choice for this flat top as the helper is expected to make: x when the first edge has
  // any extent along it, otherwise y.
  const int axis = std::fabs(first->vector().x) > 1e-9 ? 0 : 1;
  auto coordinate = [axis](const Formix::Edge* e) {
    return axis == 0 ? e->point().x : e->point().y;
  };
  const Formix::Edge* lowest = first;
  // The strict comparison keeps the earlier of two edges that start equally low.
  for (const Formix::Edge* e = first->next(); e != first; e = e->next())
    if (coordinate(e) < coordinate(lowest))
      lowest = e;
  EXPECT_EQ(qorFaceStartEdge(*top), lowest);
  EXPECT_DOUBLE_EQ(coordinate(lowest), 0);
  const Formix::Edge& edge = *top->edgeLoop();
  const Formix::Point3d middle = edge.point() + edge.vector() * 0.5;
  // The middle and the start point both count as on the edge. A point on the same line but half a
  // length past the end doesn't, nor does one 0.01 to the side.
  EXPECT_TRUE(qorIsPointOnEdge(middle, edge));
  EXPECT_TRUE(qorIsPointOnEdge(edge.point(), edge));
  EXPECT_FALSE(qorIsPointOnEdge(edge.point() + edge.vector() * 1.5, edge));
  const Formix::Vector3d across = edge.vector().cross(Formix::Vector3d(0, 0, 1)).unit();
  EXPECT_FALSE(qorIsPointOnEdge(middle + across * 0.01, edge));

  std::vector<Formix::Point3d> points;
  // This line lies in the plane of the top at y = 10, outside the face's range of 0 to 2, so it
  // meets no edge and adds no points.
  EXPECT_FALSE(qorAddFaceLineIntersections(
      *top, Formix::Line3d(Formix::Point3d(0, 10, 1), Formix::Vector3d(1, 0, 0)), points));
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(qorAddFaceLineIntersections(
      *top, Formix::Line3d(Formix::Point3d(0, 1, 1), Formix::Vector3d(1, 0, 0)), points));
  // At y = 1 the line crosses the outline at x = 0 and at x = 4.
  EXPECT_EQ(points.size(), 2u);

  std::vector<Formix::Edge*> edges;
  // Three faces meet at the corner, and in each one loop edge starts there.
  EXPECT_EQ(qorCollectEdgesFromPoint(box, {0, 0, 0}, edges).size(), 3u);
  // Emptied so that the next count holds only what the second query finds.
  edges.clear();
  EXPECT_TRUE(qorCollectEdgesThroughPoint(box, {2, 0, 0}, edges));
  // (2,0,0) is the middle of one box edge, which appears once in each of the two faces it borders.
  EXPECT_EQ(edges.size(), 2u);
}

struct StartEdgeCase {
  const char* name;
  std::vector<Formix::Point3d> loop;
  /// The loop edge expected as the start.
  int start;
};

// The first edge's direction picks the axis; the edge starting lowest on it
// is the start, the first of equals in loop order.
class QorFaceStartEdges : public ::testing::TestWithParam<StartEdgeCase> {};

TEST_P(QorFaceStartEdges, StartLowestAlongTheFirstEdgesAxis)
{
  Formix::Body body;
  const std::vector<Formix::Point3d>& loop = GetParam().loop;
  auto* face = new Formix::Face(&body, loop.data(), int(loop.size()), 0, false);
  const std::vector<Formix::Edge*> edges = qorLoopEdges(*face);
  ASSERT_EQ(edges.size(), loop.size());
  // The expected start is an index into the loop as given, so it has meaning only if the face
  // keeps the first point first.
  ASSERT_TRUE(edges[0]->point().isEqual(loop[0]));
  EXPECT_EQ(qorFaceStartEdge(*face), edges[std::size_t(GetParam().start)]);
}

// In the first case the first edge runs along x and the starts have x = 2, 0, 0, 2. Edges 1 and 2
// tie at 0, and edge 1 wins as the earlier. The other two work the same way with y = 3, 1, 1, 3
// and z = 1, 0, 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Loops, QorFaceStartEdges,
    ::testing::Values(
        StartEdgeCase{
            "AlongXTheFirstOfTwoAtTheLeast", {{2, 3, 0}, {0, 3, 0}, {0, 1, 0}, {2, 1, 0}}, 1},
        StartEdgeCase{"AlongYTheLeastY", {{0, 3, 0}, {0, 1, 0}, {2, 1, 0}, {2, 3, 0}}, 1},
        StartEdgeCase{"AlongZTheLeastZ", {{0, 2, 1}, {0, 2, 0}, {0, 0, 0}, {0, 0, 1}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A bridge edge is no start: the edge after its partner is.
TEST(QorBodyUtils, AStartEdgeOnABridgeMovesPastItsPartner)
{
  Formix::Body body;
  // Edge 0 runs from (0,0) to (1,1), edges 1 to 4 go round the hole, and edge 5 runs back to
  // (0,0). Edge 0 starts at the least x, so it would be the start if it weren't a bridge.
  const Formix::Point3d holed[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0},
                                   {1, 1, 0}, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
  auto* face = new Formix::Face(&body, holed, 10, 0, false);
  const std::vector<Formix::Edge*> edges = qorLoopEdges(*face);
  ASSERT_EQ(edges.size(), 10u);
  // The partner link is what leads from edge 0 to edge 5, and the edge after that is 6.
  edges[0]->setPartner(edges[5]);
  for (Formix::Edge* bridge : {edges[0], edges[5]})
    bridge->setFlag(Formix::Edge::kBridgeFlag);
  EXPECT_EQ(qorFaceStartEdge(*face), edges[6]);
}

TEST(QorBodyUtils, EdgesWhereTwoSolidsTouchArePairedOppositeWays)
{
  // Two cubes touching along the edge x = 1, y = 1, as an older mesh stitched them.
  QorBrepFacets facets(Formix::Body::box({0, 0, 0}, {1, 1, 1}));
  QorBrepFacets second(Formix::Body::box({1, 1, 0}, {1, 1, 1}));
  // Read before the second box's points are appended. Taken later, it would count those points too
  // and shift the indices too far.
  const int offset = static_cast<int>(facets.points().size());
  facets.points().insert(facets.points().end(), second.points().begin(), second.points().end());
  // The list holds a count and then that many point indices for each face. Counts are copied as
  // they are, and only the indices are shifted.
  for (std::size_t at = 0; at < second.faceList().size();) {
    const int count = second.faceList()[at];
    facets.faceList().push_back(count);
    for (int k = 1; k <= count; ++k)
      facets.faceList().push_back(second.faceList()[at + k] + offset);
    at += count + 1;
  }
  Formix::Body body;
  if (!facets.buildBody(body))
    GTEST_SKIP() << "the modeller keeps no body of solids touching along an edge";
  // Each cube has two faces meeting along the segment, so four loop edges lie on it. Dropping
  // their links leaves the pairing entirely to the call below.
  ASSERT_EQ(edgesAlong(body, {1, 1, 0}, {1, 1, 1}, true), 4);
  // The result is false here although the partners are in place afterwards, so it doesn't tell
  // whether edges were paired.
  EXPECT_FALSE(qorPairNonManifoldEdges(body, false));
  // Every edge along the segment now has a partner running the other way.
  const Formix::Face* first = body.faceList();
  for (const Formix::Face* f = first; f;) {
    const Formix::Edge* e0 = f->edgeLoop();
    for (const Formix::Edge* e = e0; e;) {
      // This picks edges by their start alone, so edges that leave the segment's ends in other
      // directions must have proper partners as well.
      if (e->point().dist({1, 1, 0}) < 1e-9 || e->point().dist({1, 1, 1}) < 1e-9) {
        ASSERT_NE(e->partner(), nullptr);
        // Unit vectors running opposite ways have a dot product of -1.
        EXPECT_NEAR(e->unitVector() % e->partner()->unitVector(), -1.0, 1e-12);
      }
      e = e->next();
      if (e == e0)
        break;
    }
    f = f->next();
    if (f == first)
      break;
  }
}

} // namespace
