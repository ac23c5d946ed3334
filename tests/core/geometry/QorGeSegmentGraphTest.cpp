// QorGeSegmentGraphTest.cpp - cutting on insert, node sharing, the turn
// rules, the filters and ring tracing of the segment graph.
#include <algorithm>
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "KyGeLine2d.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegmentGraph.h"

namespace {

using P2 = KyGePoint2d;

// The graphs are local to each test; what the tests share is this geometry set-up, which runs
// before each body.
class QorGeSegmentGraphTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

// Adds the polygon side by side through addSegment, so sides are cut against what the graph
// already holds. The index wraps round, so the last of four points joins back to the first and the
// caller must not repeat the first point. An empty list adds nothing.
void addRingCut(QorGeSegmentGraph& graph, const std::vector<P2>& points, bool operand = false)
{
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto line = qorGeTestLine(points[i], points[(i + 1) % points.size()]);
    // The mark has to be set before the move: afterwards the graph owns the segment and the local
    // pointer is null.
    line->setOperandMark(operand);
    graph.addSegment(std::move(line));
  }
}

// Counts edge ends, not edges: an edge counts once at each of its two nodes. -1 means that no node
// lies at the point.
int endsAt(const QorGeSegmentGraph& graph, const P2& point)
{
  const QorGeSegmentGraphNode* node = graph.findNode(point);
  return node ? static_cast<int>(node->ends.size()) : -1;
}

TEST_F(QorGeSegmentGraphTest, OverlappingSquaresAreCutAtTheirCrossings)
{
  QorGeSegmentGraph graph;
  addRingCut(graph, qorGeTestSquare(0, 0, 2));
  addRingCut(graph, qorGeTestSquare(1, 1, 2), true);
  // The squares cross at (2, 1) and (1, 2). Each has two of its four sides cut in two, which makes
  // 6 pieces per square and 12 in all.
  EXPECT_EQ(graph.numEdges(), 12);
  // At a crossing two pieces of each square meet, hence 4 ends; an untouched corner has 2.
  EXPECT_EQ(endsAt(graph, P2(2, 1)), 4);
  EXPECT_EQ(endsAt(graph, P2(1, 2)), 4);
  EXPECT_EQ(endsAt(graph, P2(0, 0)), 2);
  // Every piece ends exactly on its nodes' points.
  for (int i = 0; i < graph.numEdges(); ++i) {
    const QorGeSegment2d& edge = *graph.edgeAt(i);
    ASSERT_NE(graph.findNode(edge.startPoint()), nullptr);
    // Compared exactly, unlike the tolerant isEqualTo: pieces that meet must share the very same
    // coordinate, or small gaps would remain between them.
    EXPECT_EQ(graph.findNode(edge.startPoint())->point.x, edge.startPoint().x);
    EXPECT_FALSE(edge.startPoint().isEqualTo(edge.endPoint()));
  }
  std::vector<std::unique_ptr<QorGeRing>> rings;
  graph.extractRings(rings, false);
  // Extraction uses up the edges it puts into rings, so the graph is empty afterwards.
  EXPECT_EQ(graph.numEdges(), 0);
  // Every edge keeps its direction: the overlap closes as a face of its own
  // and the rest walks round the outline of both.
  ASSERT_EQ(rings.size(), 2u);
  std::vector<double> areas{rings[0]->area(), rings[1]->area()};
  // Sorted so that the check doesn't depend on which ring comes out first. The overlap is 1 x 1,
  // the outline encloses 4 + 4 - 1 = 7.
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 1.0, 1e-9);
  EXPECT_NEAR(areas[1], 7.0, 1e-9);
}

TEST_F(QorGeSegmentGraphTest, TJunctionCutsTheNewSegmentOnly)
{
  QorGeSegmentGraph graph;
  graph.addSegment(qorGeTestLine(P2(1, 0), P2(1, 1)));
  // The new line runs over the end (1, 0) of the first one and is cut there into two pieces. The
  // first line merely ends at that point and stays whole: 1 + 2 = 3 edges.
  graph.addSegment(qorGeTestLine(P2(0, 0), P2(2, 0)));
  EXPECT_EQ(graph.numEdges(), 3);
  EXPECT_EQ(endsAt(graph, P2(1, 0)), 3);
  EXPECT_GE(graph.edgeIndex(graph.edgeAt(0)), 0);
}

// A removed edge is gone from the crossing search as well: a later segment
// over it stays whole, and a cut at an edge's end changes nothing.
TEST_F(QorGeSegmentGraphTest, RemovedEdgesAndEndPointsCutNothing)
{
  QorGeSegmentGraph graph;
  graph.addSegment(qorGeTestLine(P2(0, 0), P2(2, 0)));
  EXPECT_EQ(graph.splitEdge(0, P2(2, 0)), 0);
  EXPECT_EQ(graph.splitEdge(0, P2(0, 0)), 0);
  EXPECT_EQ(graph.numEdges(), 1);
  // The caller gets the segment back and owns it, so its address can still be used for the lookup
  // that must now fail.
  std::unique_ptr<QorGeSegment2d> removed = graph.removeEdge(0);
  EXPECT_EQ(graph.edgeIndex(removed.get()), -1);
  // Passes through (1, 0), where the removed line used to lie. A stale entry in the search would
  // cut it and give two edges.
  graph.addSegment(qorGeTestLine(P2(1, -1), P2(1, 1)));
  EXPECT_EQ(graph.numEdges(), 1);
  EXPECT_EQ(graph.splitEdge(0, P2(1, 0)), 1);
  EXPECT_EQ(graph.numEdges(), 2);
}

TEST_F(QorGeSegmentGraphTest, AnEdgeCutAtTwoPointsKeepsItsSegmentLast)
{
  QorGeSegmentGraph graph;
  auto line = qorGeTestLine(P2(0, 0), P2(4, 0));
  // Taken before the move, because the unique_ptr is null after it.
  const QorGeSegment2d* original = line.get();
  graph.addSegmentUncut(std::move(line));
  // The points are given against the direction of the edge, 3 before 1, and the pieces still come
  // out in order: 0 to 1, 1 to 3, 3 to 4. The result is 1 although two cuts are made, so don't
  // read it as a number of cuts.
  EXPECT_EQ(graph.splitEdge(0, P2(3, 0), P2(1, 0)), 1);
  ASSERT_EQ(graph.numEdges(), 3);
  EXPECT_TRUE(graph.edgeAt(0)->startPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(graph.edgeAt(0)->endPoint().isEqualTo(P2(1, 0)));
  EXPECT_TRUE(graph.edgeAt(1)->endPoint().isEqualTo(P2(3, 0)));
  // The original object survives as the last piece. A pointer to it stays valid, but its start has
  // moved from (0, 0) to (3, 0).
  EXPECT_EQ(graph.edgeAt(2), original);
  EXPECT_TRUE(original->startPoint().isEqualTo(P2(3, 0)));
  EXPECT_EQ(endsAt(graph, P2(1, 0)), 2);
  EXPECT_EQ(endsAt(graph, P2(3, 0)), 2);

  // With one of the points at an end, only the other cuts.
  QorGeSegmentGraph atEnd;
  atEnd.addSegmentUncut(qorGeTestLine(P2(0, 0), P2(4, 0)));
  EXPECT_EQ(atEnd.splitEdge(0, P2(0, 0), P2(1, 0)), 1);
  EXPECT_EQ(atEnd.numEdges(), 2);
  // After the first cut, edge 1 runs from (1, 0) to (4, 0). Its end is one of the two points, so
  // the cut happens at (2, 0) alone.
  EXPECT_EQ(atEnd.splitEdge(1, P2(2, 0), P2(4, 0)), 1);
  EXPECT_EQ(atEnd.numEdges(), 3);
  EXPECT_EQ(endsAt(atEnd, P2(2, 0)), 2);
}

TEST_F(QorGeSegmentGraphTest, AnArcAcrossALineCutsBothTwice)
{
  QorGeSegmentGraph graph;
  graph.addSegment(qorGeTestLine(P2(-2, 0.5), P2(2, 0.5)));
  graph.addSegment(qorGeTestArc(P2(1, 0), P2(0, 1), P2(-1, 0)));
  // Two crossings make three pieces of the line and three of the arc.
  EXPECT_EQ(graph.numEdges(), 6);
  // The arc lies on the unit circle, so at y = 0.5 the crossing has x * x = 1 - 0.25.
  const double x = std::sqrt(0.75);
  EXPECT_EQ(endsAt(graph, P2(x, 0.5)), 4);
  EXPECT_EQ(endsAt(graph, P2(-x, 0.5)), 4);
}

TEST_F(QorGeSegmentGraphTest, TurnsAtPlainNodesAndBetweenEqualEdges)
{
  // Two ends at a node: the other edge when it leaves, none when it arrives too.
  QorGeSegmentGraph pair;
  pair.addSegmentUncut(qorGeTestLine(P2(0, 0), P2(1, 0)));
  pair.addSegmentUncut(qorGeTestLine(P2(2, 1), P2(1, 0)));
  // Both edges arrive at (1, 0), so a walk that respects directions has nowhere to go and gets
  // null.
  EXPECT_EQ(pair.nextEdgeLeft(*pair.findNode(P2(1, 0)), *pair.edgeAt(0)), nullptr);
  bool reversed = false;
  // Here an edge may be walked from its end to its start, and the flag tells the caller that this
  // happened.
  EXPECT_EQ(pair.nextEdgeAny(*pair.findNode(P2(1, 0)), *pair.edgeAt(0), reversed), pair.edgeAt(1));
  EXPECT_TRUE(reversed);

  // Square turns: left turns left, right turns right.
  QorGeSegmentGraph cross;
  // The walk arrives heading in +x. From the centre it can go up (edge 1), straight on (edge 2) or
  // down (edge 3), so left and right must pick the two outer choices.
  cross.addSegmentUncut(qorGeTestLine(P2(-1, 0), P2(0, 0)));
  cross.addSegmentUncut(qorGeTestLine(P2(0, 0), P2(0, 1)));
  cross.addSegmentUncut(qorGeTestLine(P2(0, 0), P2(1, 0)));
  cross.addSegmentUncut(qorGeTestLine(P2(0, 0), P2(0, -1)));
  const QorGeSegmentGraphNode& centre = *cross.findNode(P2(0, 0));
  EXPECT_EQ(cross.nextEdgeLeft(centre, *cross.edgeAt(0)), cross.edgeAt(1));
  EXPECT_EQ(cross.nextEdgeRight(centre, *cross.edgeAt(0)), cross.edgeAt(3));

  // Equal edges out of a node: the unmarked one wins either way.
  QorGeSegmentGraph equal;
  equal.addSegmentUncut(qorGeTestLine(P2(-1, 0), P2(0, 0)));
  // The marked edge goes in first, so a rule that kept the first of two equals would return edge 1
  // and fail.
  auto marked = qorGeTestLine(P2(0, 0), P2(1, 1));
  marked->setOperandMark(true);
  equal.addSegmentUncut(std::move(marked));
  equal.addSegmentUncut(qorGeTestLine(P2(0, 0), P2(1, 1)));
  const QorGeSegmentGraphNode& start = *equal.findNode(P2(0, 0));
  EXPECT_EQ(equal.nextEdgeLeft(start, *equal.edgeAt(0)), equal.edgeAt(2));
  EXPECT_EQ(equal.nextEdgeRight(start, *equal.edgeAt(0)), equal.edgeAt(2));
}

TEST_F(QorGeSegmentGraphTest, ExtractionCanStartOnTheUnmarked)
{
  QorGeSegmentGraph graph;
  addRingCut(graph, qorGeTestSquare(0, 0, 1), true);
  addRingCut(graph, qorGeTestSquare(5, 0, 2));
  std::vector<std::unique_ptr<QorGeRing>> rings;
  // With true, extraction starts on an unmarked edge. The marked unit square was added first, yet
  // the unmarked one with area 4 has to come out first.
  graph.extractRings(rings, true);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_NEAR(rings[0]->area(), 4.0, 1e-12);
  EXPECT_NEAR(rings[1]->area(), 1.0, 1e-12);
  // Nothing left: a second extraction leaves the array as it is.
  graph.extractRings(rings, true);
  EXPECT_EQ(rings.size(), 2u);
}

TEST_F(QorGeSegmentGraphTest, DegenerateSegmentsAreDropped)
{
  QorGeSegmentGraph graph;
  graph.addSegment(qorGeTestLine(P2(1, 1), P2(1, 1)));
  // This overload takes the segment by reference. The temporary is destroyed at the end of the
  // statement, so the graph must not hold on to it.
  graph.addSegmentUncut(*qorGeTestLine(P2(2, 2), P2(2, 2)));
  EXPECT_EQ(graph.numEdges(), 0);
  std::vector<std::unique_ptr<QorGeRing>> rings;
  graph.extractRings(rings, false);
  EXPECT_TRUE(rings.empty());
}

// A line and an arc leave the node tangentially: the arc curving left is the
// left-most turn, the line the right-most.
TEST_F(QorGeSegmentGraphTest, TangentTurnsGoByCurvature)
{
  QorGeSegmentGraph graph;
  graph.addSegmentUncut(qorGeTestLine(P2(-1, 0), P2(0, 0)));
  auto line = qorGeTestLine(P2(0, 0), P2(1, 0));
  // The arc has centre (0, 1) and radius 1 and leaves the origin along +x, exactly as the line
  // does. The angles tie, and only the bending to the left tells them apart.
  auto arc = qorGeTestArc(P2(0, 0), P2(1, 1), P2(0, 2));
  const QorGeSegment2d* linePtr = line.get();
  const QorGeSegment2d* arcPtr = arc.get();
  graph.addSegmentUncut(std::move(line));
  graph.addSegmentUncut(std::move(arc));
  const QorGeSegmentGraphNode& node = *graph.findNode(P2(0, 0));
  const QorGeSegment2d& arriving = *graph.edgeAt(0);
  EXPECT_EQ(graph.nextEdgeLeft(node, arriving), arcPtr);
  EXPECT_EQ(graph.nextEdgeRight(node, arriving), linePtr);
  // Starts as true so that the call has to clear the flag itself for an edge walked forwards.
  bool reversed = true;
  EXPECT_EQ(graph.nextEdgeAny(node, arriving, reversed), arcPtr);
  EXPECT_FALSE(reversed);
}

TEST_F(QorGeSegmentGraphTest, DuplicatesGoOnlyWhenOpposite)
{
  QorGeSegmentGraph graph;
  graph.addSegmentUncut(qorGeTestLine(P2(0, 0), P2(1, 0)));
  graph.addSegmentUncut(qorGeTestLine(P2(1, 0), P2(0, 0)));
  graph.addSegmentUncut(qorGeTestLine(P2(0, 1), P2(1, 1)));
  graph.addSegmentUncut(qorGeTestLine(P2(0, 1), P2(1, 1)));
  // The first pair covers the same stretch in opposite directions and cancels out, both edges
  // going. The second pair runs the same way twice and stays, so the two edges left lie at y = 1.
  graph.removeDuplicates();
  ASSERT_EQ(graph.numEdges(), 2);
  EXPECT_DOUBLE_EQ(graph.edgeAt(0)->startPoint().y, 1.0);
  EXPECT_DOUBLE_EQ(graph.edgeAt(1)->startPoint().y, 1.0);
}

// The walk (0,0) (2,0) (1,1) (2,2) (0,2) (1,1) (0,0) passes (1,1) twice: the
// loop closed there comes out first, the outer walk goes on after it.
TEST_F(QorGeSegmentGraphTest, FigureEightYieldsBothLoops)
{
  QorGeSegmentGraph graph;
  // The closing step from (1, 1) back to (0, 0) comes from the wrapped index, so (0, 0) isn't
  // repeated. That makes six edges, three for each loop.
  const std::vector<P2> walk{{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}};
  for (std::size_t i = 0; i < walk.size(); ++i)
    graph.addSegmentUncut(qorGeTestLine(walk[i], walk[(i + 1) % walk.size()]));
  std::vector<std::unique_ptr<QorGeRing>> rings;
  graph.extractRings(rings, false);
  ASSERT_EQ(rings.size(), 2u);
  for (const auto& ring : rings) {
    EXPECT_TRUE(ring->isClosed());
    EXPECT_EQ(ring->numSegments(), 3);
    // Each loop is a triangle with base 2 and height 1. The absolute value leaves the turning
    // direction open.
    EXPECT_NEAR(std::abs(ring->area()), 1.0, 1e-12);
  }
}

TEST_F(QorGeSegmentGraphTest, FiltersKeepWhatTheirOperationNeeds)
{
  QorGeProfile square;
  square.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 2)));
  QorGeSegmentGraph graph;
  auto inside = qorGeTestLine(P2(0.5, 0.5), P2(1.5, 0.5));
  auto outsideMarked = qorGeTestLine(P2(5, 5), P2(6, 5));
  outsideMarked->setOperandMark(true);
  auto insideMarked = qorGeTestLine(P2(0.5, 1.5), P2(1.5, 1.5));
  insideMarked->setOperandMark(true);
  graph.addSegmentUncut(std::move(inside));
  graph.addSegmentUncut(std::move(outsideMarked));
  graph.addSegmentUncut(std::move(insideMarked));
  // Takes away the marked edge at (5, 5). The unmarked edge and the marked one inside are not its
  // concern, so 2 of 3 stay.
  graph.removeMarkedOutside(square);
  EXPECT_EQ(graph.numEdges(), 2);
  // Now the unmarked edge inside goes, and the marked one inside is left over.
  graph.removeUnmarkedInside(square);
  ASSERT_EQ(graph.numEdges(), 1);
  EXPECT_TRUE(graph.edgeAt(0)->hasOperandMark());
  graph.addSegmentUncut(qorGeTestLine(P2(0, 3), P2(1, 3)));
  graph.addSegmentUncut(qorGeTestLine(P2(0, 5), P2(1, 5)));
  graph.addSegmentUncut(qorGeTestLine(P2(2, 4), P2(3, 4))); // on the line
  // The line runs along y = 4 in +x, so left means greater y. The edge at y = 5 stays, and so does
  // the one on the line itself. The edge at y = 3 goes, as does the marked one at y = 1.5, which
  // is why no marked edge is found below.
  graph.keepLeftOf(KyGeLine2d(P2(0, 4), KyGeVector2d(1, 0)));
  ASSERT_EQ(graph.numEdges(), 2);
  for (int i = 0; i < graph.numEdges(); ++i)
    EXPECT_FALSE(graph.edgeAt(i)->hasOperandMark());
}

TEST_F(QorGeSegmentGraphTest, EdgesOnTheBoundaryGoByTheRingsTurn)
{
  // Square 0..4 with the clockwise hole 1..3.
  QorGeProfile holed;
  holed.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 4)));
  holed.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(1, 1, 2, true)));
  QorGeSegmentGraph graph;
  for (const auto& [from, to, mark] : std::vector<std::tuple<P2, P2, bool>>{
           {{0, 0}, {4, 0}, true},     // on the outer ring: kept
           {{1, 1}, {1, 3}, true},     // on the hole: taken away
           {{0.5, 0}, {0.5, 4}, true}, // inside: kept
           {{1, 1}, {3, 1}, false},    // on the hole, unmarked: kept
           {{2, 1.5}, {2, 2.5}, false} // in the hole, unmarked: kept
       }) {
    auto line = qorGeTestLine(from, to);
    line->setOperandMark(mark);
    graph.addSegmentUncut(std::move(line));
  }
  // Marked edges on a boundary are judged by the ring they lie on: the one along the outer ring
  // stays, the one along the hole goes. The unmarked edges aren't looked at, which leaves 4 of 5.
  graph.removeMarkedOutside(holed);
  ASSERT_EQ(graph.numEdges(), 4);
  // The edge that went is recognised by its middle (1, 2), halfway between (1, 1) and (1, 3).
  for (int i = 0; i < graph.numEdges(); ++i)
    EXPECT_FALSE(graph.edgeAt(i)->midPoint().isEqualTo(P2(1, 2))) << i;
  // Neither the edge on the hole's boundary nor the one within the hole counts as inside the
  // profile, so nothing goes.
  graph.removeUnmarkedInside(holed);
  EXPECT_EQ(graph.numEdges(), 4);
  // This one lies in the solid strip between the outer ring and the hole, so the same filter does
  // remove it: 4 to 5 and back to 4.
  graph.addSegmentUncut(qorGeTestLine(P2(0.5, 0.5), P2(0.5, 0.7)));
  graph.removeUnmarkedInside(holed);
  EXPECT_EQ(graph.numEdges(), 4);
}

TEST_F(QorGeSegmentGraphTest, AnyDirectionWalksEdgesBackwards)
{
  QorGeSegmentGraph graph;
  // Two edges leave (0, 0) and two arrive at (1, 1), so no walk along the edge directions can
  // close. Going round means taking two of the four edges backwards.
  graph.addSegment(qorGeTestLine(P2(0, 0), P2(1, 0)));
  graph.addSegment(qorGeTestLine(P2(0, 1), P2(1, 1)));
  graph.addSegment(qorGeTestLine(P2(1, 0), P2(1, 1)));
  graph.addSegment(qorGeTestLine(P2(0, 0), P2(0, 1)));
  std::vector<std::unique_ptr<QorGeRing>> rings;
  graph.extractRingsAnyDirection(rings);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_TRUE(rings[0]->isClosed());
  // The sign would depend on which way round the walk went, so the size alone is checked.
  EXPECT_NEAR(std::abs(rings[0]->area()), 1.0, 1e-12);
}

TEST_F(QorGeSegmentGraphTest, TraceRingTakesTheRightMostTurn)
{
  QorGeSegmentGraph graph;
  addRingCut(graph, qorGeTestSquare(0, 0, 2));
  // The divider offers a left turn at (1, 0). Taking it would close the left half with area 2,
  // while the right-most choice goes straight on and round the whole square with area 4.
  graph.addSegment(qorGeTestLine(P2(1, 0), P2(1, 2)));
  // No node lies at (7, 7), so there is nothing to start from and the result is null.
  EXPECT_EQ(graph.traceRing(P2(7, 7)), nullptr);
  std::unique_ptr<QorGeRing> ring = graph.traceRing(P2(0, 0));
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isClosed());
  // No absolute value here: the ring has to run counter-clockwise, as the square's edges do.
  EXPECT_NEAR(ring->area(), 4.0, 1e-12);
}

} // namespace
