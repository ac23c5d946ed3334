// QorBodyConversionsTest.cpp - face profiles, connected pieces, unspecified
// surfaces, coincident vertices and the walks over a body's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "QorBodyConversions.h"
#include "QorBodyTestShapes.h"
#include "QorBodyUtils.h"
#include "QorConsumerAliases.h"

namespace {

// Gives the first face whose normal is within about 2.6 degrees of the one asked for, or null if
// there is none. The direction must be a unit vector, as the product is compared with 0.999. The
// faces can be changed even though the body is const.
Formix::Face* editableFaceFacing(const Formix::Body& body, const Formix::Vector3d& normal)
{
  for (Formix::Face* f : qorFaceVector(body))
    if (f->plane().normal % normal > 0.999)
      return f;
  return nullptr;
}

TEST(FaceProfile, AFaceWithAHoleGivesAnOuterRingAndAHole)
{
  Formix::Body slab = Formix::Body::box({0, 0, 0}, {6, 6, 1});
  slab -= Formix::Body::box({2, 2, -1}, {2, 2, 3});
  const Formix::Face* top = editableFaceFacing(slab, {0, 0, 1});
  ASSERT_NE(top, nullptr);
  const std::unique_ptr<QorGeProfile> profile = qorFaceProfile(*top, KyGeMatrix3d::kIdentity);
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->numRings(), 2);
  // The top is 6 x 6 less the 2 x 2 hole: 36 - 4 = 32. The sign depends on the ring's direction
  // and is left out.
  EXPECT_NEAR(std::fabs(profile->area()), 32, 1e-9);
  ASSERT_EQ(qorFaceLoops(*top).size(), 2u);
  // The outline comes first, so the second loop is the hole with its four edges.
  EXPECT_EQ(qorFaceLoops(*top)[1].size(), 4u);
}

TEST(PointInFace, TheLastInsidePieceOfTheDiagonalGivesThePoint)
{
  // The diagonal of the top face crosses the hole: the piece past it wins.
  Formix::Body slab = Formix::Body::box({0, 0, 0}, {6, 6, 1});
  slab -= Formix::Body::box({2, 2, -1}, {2, 2, 3});
  const Formix::Face* top = editableFaceFacing(slab, {0, 0, 1});
  ASSERT_NE(top, nullptr);
  KyGePoint3d point;
  ASSERT_TRUE(qorPointInFace(*top, point));
  // The diagonal from (0, 0) to (6, 6) is inside up to 2 and again from 4. The middle of the last
  // inside piece is (5, 5).
  EXPECT_TRUE(point.isEqualTo({5, 5, 1}, KyGeTol(1e-9, 1e-9))) << point.x << "," << point.y;

  // An L: the diagonal leaves the foot through its outline's inner corner.
  Formix::Body ell = Formix::Body::box({0, 0, 0}, {4, 1, 1});
  ell += Formix::Body::box({0, 0, 0}, {1, 3, 1});
  // Joins the coplanar parts of the two boxes, so that the whole L is one face; otherwise the
  // search below could return just a part of it.
  ell.mergeCoplanarEntities();
  const Formix::Face* foot = editableFaceFacing(ell, {0, 0, 1});
  ASSERT_NE(foot, nullptr);
  ASSERT_TRUE(qorPointInFace(*foot, point));
  // The L spans 4 by 3, so its diagonal leaves the foot at (4/3, 1). The middle of the piece from
  // (0, 0) to there is (2/3, 1/2).
  EXPECT_TRUE(point.isEqualTo({2.0 / 3, 0.5, 1}, KyGeTol(1e-9, 1e-9))) << point.x << "," << point.y;

  // A side face: its middle, on its plane.
  const Formix::Face* side = editableFaceFacing(slab, {1, 0, 0});
  ASSERT_NE(side, nullptr);
  ASSERT_TRUE(qorPointInFace(*side, point));
  EXPECT_NEAR(point.x, 6, 1e-9);
  EXPECT_NEAR(point.y, 3, 1e-9);
  EXPECT_NEAR(point.z, 0.5, 1e-9);
}

TEST(FaceProfile, LowestCornerIsSmallestInXThenYThenZ)
{
  const Formix::Body box = Formix::Body::box({1, 2, 3}, {1, 1, 1});
  for (const Formix::Face* f : qorFaceVector(box)) {
    // The edge stands for the corner it starts at. The comparisons below are exact, and the last
    // one allows equality because the corner is also compared with itself.
    const Formix::Point3d p = qorLowestCornerEdge(*f)->point();
    for (const Formix::Edge* e : qorLoopEdges(*f)) {
      const Formix::Point3d q = e->point();
      EXPECT_TRUE(p.x < q.x || (p.x == q.x && (p.y < q.y || (p.y == q.y && p.z <= q.z))));
    }
  }
}

/// A 6 by 3 plate with square holes through it at the given x, its bridges marked.
Formix::Body plateWithHoles(const std::vector<double>& holes)
{
  // The holes lie between y = 1 and y = 2, inside the plate's 0 to 3, so they never open the
  // outline.
  Formix::Body plate = Formix::Body::box({0, 0, 0}, {6, 3, 1});
  for (const double x : holes)
    plate -= Formix::Body::box({x, 1, -1}, {1, 1, 3});
  // Has to follow the cuts, as they create the bridges that join a hole to the outline.
  plate.setAEFAndBEFFlags();
  return plate;
}

/// The sizes of the loops, smallest first.
std::vector<std::size_t> loopSizes(const std::vector<std::vector<Formix::Edge*>>& loops)
{
  std::vector<std::size_t> sizes;
  for (const std::vector<Formix::Edge*>& loop : loops)
    sizes.push_back(loop.size());
  // Sorted because the order in which loops are found depends on the starting edge.
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

struct BridgeCase {
  const char* name;
  std::vector<double> holes;
  /// Start in the first hole rather than on the outline.
  bool startInHole;
  // Has to be listed smallest first to match what loopSizes returns.
  std::vector<std::size_t> sizes;
};

// gtest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const BridgeCase& c, std::ostream* os)
{
  *os << c.name;
}

class SplitLoopAtBridges : public testing::TestWithParam<BridgeCase> {};

TEST_P(SplitLoopAtBridges, EachHoleAndTheOutlineBecomeALoopOfTheirOwn)
{
  const BridgeCase& c = GetParam();
  const Formix::Body plate = plateWithHoles(c.holes);
  const Formix::Face* top = editableFaceFacing(plate, {0, 0, 1});
  ASSERT_NE(top, nullptr);
  Formix::Edge* start = nullptr;
  // Corners of the outline have y = 0 or 3 and those of a hole y = 1 or 2, so the band from 0.5 to
  // 2.5 tells them apart. The first edge that fits is kept.
  for (Formix::Edge* e : qorLoopEdges(*top))
    if (!e->isBridge() && !start && (e->point().y > 0.5 && e->point().y < 2.5) == c.startInHole)
      start = e;
  ASSERT_NE(start, nullptr);
  std::vector<std::vector<Formix::Edge*>> loops;
  // The walk starts after the given edge and comes back round to it, so the edge returned is again
  // the one after the start.
  EXPECT_EQ(qorSplitLoopAtBridges(loops, start), start->next());
  EXPECT_EQ(loopSizes(loops), c.sizes);
  std::size_t collected = 0;
  for (const std::vector<Formix::Edge*>& loop : loops)
    for (const Formix::Edge* e : loop) {
      // Bridges are where the loop is split and belong to none of the pieces.
      EXPECT_FALSE(e->isBridge());
      EXPECT_EQ(e->face(), top);
      ++collected;
    }
  // Four edges for the outline and four for each hole: two holes make 12, with nothing lost or
  // taken twice.
  EXPECT_EQ(collected, 4 * (c.holes.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(Faces, SplitLoopAtBridges,
                         testing::Values(BridgeCase{"NoHole", {}, false, {4}},
                                         BridgeCase{"OneHole", {1}, false, {4, 4}},
                                         BridgeCase{"OneHoleFromInside", {1}, true, {4, 4}},
                                         BridgeCase{"TwoHoles", {1, 4}, false, {4, 4, 4}},
                                         BridgeCase{"TwoHolesFromInside", {1, 4}, true, {4, 4, 4}}),
                         [](const testing::TestParamInfo<BridgeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SplitLoopAtBridgesEdges, UnmarkedBridgesAndBrokenLoopsAreWalkedAsOneLoop)
{
  const Formix::Body plate = plateWithHoles({1});
  const Formix::Face* top = editableFaceFacing(plate, {0, 0, 1});
  ASSERT_NE(top, nullptr);
  // Collected before the marks are changed, so the loops below go over the same edges whatever the
  // flags say.
  const std::vector<Formix::Edge*> edges = qorLoopEdges(*top);
  // With one half of each bridge unmarked there is nothing to split at.
  for (Formix::Edge* e : edges)
    if (e->isBridge() && e < e->partner())
      e->setFlagOff(Formix::Edge::kBridgeMarkFlag);
  std::vector<std::vector<Formix::Edge*>> loops;
  qorSplitLoopAtBridges(loops, edges.front());
  // Without a full pair of marks the bridge halves count as ordinary edges, and the one loop holds
  // all of them.
  EXPECT_EQ(loopSizes(loops), std::vector<std::size_t>{edges.size()});
  // From an unmarked half the walk stops at its partner, round the hole.
  for (Formix::Edge* e : edges)
    if (e->isBridge() && !e->hasFlag(Formix::Edge::kBridgeMarkFlag)) {
      loops.clear();
      // The partner ends this walk in place of the start, and the edge after it is returned. The
      // last edge collected is the one just before the partner, and the start itself is not in the
      // loop.
      EXPECT_EQ(qorSplitLoopAtBridges(loops, e), e->partner()->next());
      ASSERT_EQ(loops.size(), 1u);
      EXPECT_EQ(loops[0].back()->next(), e->partner());
      EXPECT_EQ(std::count(loops[0].begin(), loops[0].end(), e), 0);
    }
  loops.clear();
  // A null start gives null back and adds no loop.
  EXPECT_EQ(qorSplitLoopAtBridges(loops, nullptr), nullptr);
  EXPECT_TRUE(loops.empty());
}

TEST(Pieces, TwoBoxesSplitIntoTwoBodiesAndAnEmptyBodyIsRefused)
{
  std::vector<Formix::Body> pieces;
  ASSERT_EQ(qorSplitBodyIntoPieces(qorTestTwoBoxes(), pieces), Kymo::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].faceCount(), 6);
  EXPECT_EQ(pieces[1].faceCount(), 6);
  EXPECT_EQ(qorSplitBodyIntoPieces(Formix::Body(), pieces), Kymo::eInvalidInput);
  // The refused call leaves the two earlier pieces in place.
  EXPECT_EQ(pieces.size(), 2u);
}

TEST(Pieces, ConnectedFacesAndTheRestAreCopiedApart)
{
  const Formix::Body body = qorTestTwoBoxes();
  Formix::Body connected, rest;
  ASSERT_EQ(qorCopyConnectedFaces(body, body.faceList(), &connected, &rest), Kymo::eOk);
  EXPECT_EQ(connected.faceCount(), 6);
  EXPECT_EQ(rest.faceCount(), 6);
  // Volumes are added because which box holds the first face is not fixed; together they make 9.
  EXPECT_NEAR(connected.volume() + rest.volume(), 9, 1e-9);
  EXPECT_TRUE(connected.isValid());
  const Formix::Body other = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  // The starting face must belong to the body given, and at least one of the two results must be
  // asked for.
  EXPECT_EQ(qorCopyConnectedFaces(body, other.faceList(), &connected, nullptr),
            Kymo::eInvalidInput);
  EXPECT_EQ(qorCopyConnectedFaces(body, body.faceList(), nullptr, nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(qorCopyConnectedFaces(Formix::Body(), nullptr, &connected, nullptr),
            Kymo::eInvalidInput);
}

TEST(Surfaces, OnlyCurvedMeshesOfMoreThanSevenPointsGetAnUnspecifiedSurface)
{
  std::vector<KyGePoint3d> curved, flat;
  for (int i = 0; i < 10; ++i) {
    const double a = 0.3 * i;
    // The height grows with the square of the step, so the points do not lie in one plane; the
    // flat set is the same arc at z = 0.
    curved.emplace_back(std::cos(a), std::sin(a), 0.1 * i * i);
    flat.emplace_back(std::cos(a), std::sin(a), 0);
  }
  // Each entry is a corner count followed by that many indices, so twelve numbers hold three
  // triangles and the first eight hold two.
  const std::int32_t faces[] = {3, 0, 1, 2, 3, 2, 3, 4, 3, 4, 5, 6};
  Formix::Body body = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  EXPECT_NE(qorMakeUnspecifiedSurface(body, 10, curved.data(), 12, faces), nullptr);
  EXPECT_EQ(qorMakeUnspecifiedSurface(body, 10, flat.data(), 12, faces), nullptr);
  EXPECT_EQ(qorMakeUnspecifiedSurface(body, 7, curved.data(), 12, faces), nullptr);
  EXPECT_EQ(qorMakeUnspecifiedSurface(body, 10, curved.data(), 8, faces), nullptr);
  // Entries are counted by their own sizes: three of one index each are
  // enough, two are not.
  const std::int32_t singles[] = {1, 0, 1, 1, 1, 2};
  EXPECT_NE(qorMakeUnspecifiedSurface(body, 10, curved.data(), 6, singles), nullptr);
  EXPECT_EQ(qorMakeUnspecifiedSurface(body, 10, curved.data(), 4, singles), nullptr);
}

TEST(Walks, CountsTagsAndPairsOfABox)
{
  const Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 2, 3});
  EXPECT_EQ(qorVertexCount(box), 8);
  EXPECT_EQ(qorFaceCount(box), 6);
  // Counting starts at the second edge of the loop and still gives 4, so any edge of the loop will
  // do.
  EXPECT_EQ(qorLoopEdgeCount(box.faceList()->edgeLoop()->next()), 4);
  // Six faces with four edges each: every edge of the box is tagged once for each of its two
  // faces.
  EXPECT_EQ(qorSetEdgeTags(box, 7), 24);
  EXPECT_EQ(box.faceList()->edgeLoop()->tag(), 7);
  std::map<const Formix::Edge*, Formix::Edge*> pairs;
  qorCollectEdgePairs(pairs, box);
  // One half of an edge is the key and its partner the value, so the 24 halves give 12 entries.
  EXPECT_EQ(pairs.size(), 12u);
  for (const auto& [edge, partner] : pairs)
    EXPECT_EQ(edge->partner(), partner);
  EXPECT_FALSE(qorHasCoincidentVertices(box));
}

TEST(Walks, PointsAndVectorsCopyBothWays)
{
  Formix::Point3d p;
  qorCopyPoint(KyGePoint3d(1, 2, 3), p);
  KyGePoint3d back;
  qorCopyPoint(p, back);
  EXPECT_TRUE(back.isEqualTo({1, 2, 3}));
  EXPECT_EQ(p.z, 3);
  Formix::Vector3d v;
  qorCopyVector(KyGeVector3d(-4, 5, -6), v);
  KyGeVector3d again;
  qorCopyVector(v, again);
  EXPECT_TRUE(again.isEqualTo({-4, 5, -6}));
  EXPECT_EQ(v.x, -4);
  const std::vector<Formix::Point3d> points =
      qorToFormixPoints({KyGePoint3d(1, 2, 3), KyGePoint3d(-1, 0, 7)});
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[1].isEqual({-1, 0, 7}));
  // Points from the plane get z = 0.
  const std::vector<Formix::Point3d> flat =
      qorToFormixPoints2d({KyGePoint2d(1, 2), KyGePoint2d(-3, 4)});
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_TRUE(flat[0].isEqual({1, 2, 0}));
  EXPECT_TRUE(flat[1].isEqual({-3, 4, 0}));
}

TEST(Walks, VerticesOfTwoFacesAtOnePointCoincide)
{
  Formix::Body body;
  const Formix::Point3d a[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const Formix::Point3d b[] = {{0, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
  // Each face is handed its body as it is made, so no pointer is kept here. The two triangles meet
  // at the origin alone and share no edge, so stitching leaves two vertices at that point.
  new Formix::Face(&body, a, 3, 0, false);
  new Formix::Face(&body, b, 3, 0, false);
  body.stitchFaces(false, false, false);
  EXPECT_TRUE(qorHasCoincidentVertices(body));
}

TEST(Aliases, TheSectionProfilesAreTheBodySlice)
{
  const Formix::Body box = Formix::Body::box({0, 0, 0}, {2, 3, 4});
  // Halfway up the box, so the slice is the full 2 x 3 outline with an area of 6. The sign matters
  // here: both functions must give a positive area.
  const KyGePlane middle(KyGePoint3d(0, 0, 2), KyGeVector3d::kZAxis);
  for (const auto& profile : {qorSectionProfile(box, middle, KyGeMatrix3d::kIdentity),
                              qorBodySectionProfile(box, middle, KyGeMatrix3d::kIdentity)}) {
    ASSERT_NE(profile, nullptr);
    EXPECT_NEAR(profile->area(), 6, 1e-9);
  }
}

} // namespace
