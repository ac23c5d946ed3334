// QorGeSegmentGraph.h - the planar graph on which profile operations
// rebuild outlines: segments are cut wherever they cross, their ends become
// nodes that know how each edge leaves them, filters drop the pieces an
// operation does not keep, and the rest is traced into closed rings.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "KyGePoint2d.h"
#include "KyGeVector2d.h"
#include "QorGeSegment2d.h"

class KyGeLinearEnt2d;
class KyRxClass;
class QorGeProfile;
class QorGeRing;

/// One edge as seen from one of its nodes; the direction always points away
/// from the node along the edge.
struct QorGeSegmentGraphEdgeEnd {
  QorGeSegment2d* segment = nullptr;
  bool outgoing = false;
  KyGeVector2d direction;
  /// Signed curvature at an outgoing end, its negation at an incoming one.
  double curvature = 0.0;
};

struct QorGeSegmentGraphNode {
  std::vector<QorGeSegmentGraphEdgeEnd> ends;
  KyGePoint2d point;
};

/// Lives for one operation. Owns its nodes and the segments of its edges
/// until a ring takes them. Edge and node lookups go through R-trees, so
/// inserting n segments costs O(n log n + k) for k crossings.
class QorGeSegmentGraph {
public:
  QorGeSegmentGraph();
  ~QorGeSegmentGraph();
  QorGeSegmentGraph(const QorGeSegmentGraph&) = delete;
  QorGeSegmentGraph& operator=(const QorGeSegmentGraph&) = delete;

  /// Cuts the segment and every edge it crosses at their crossings; a
  /// degenerate segment is dropped.
  void addSegment(std::unique_ptr<QorGeSegment2d> segment);
  /// One edge, no crossing search; a degenerate one is dropped.
  void addSegmentUncut(std::unique_ptr<QorGeSegment2d> segment);
  void addSegmentUncut(const QorGeSegment2d& segment);
  /// The part [t0, t1] as one edge; nothing when it is degenerate.
  void addPiece(std::unique_ptr<QorGeSegment2d> segment, double t0, double t1);
  /// 1 when the edge was cut, 0 when the point lies at one of its ends.
  int splitEdge(int index, const KyGePoint2d& point);
  int splitEdge(int index, const KyGePoint2d& p, const KyGePoint2d& q);
  /// The last edge takes the index; the caller owns the segment.
  std::unique_ptr<QorGeSegment2d> removeEdge(int index);
  int edgeIndex(const QorGeSegment2d* segment) const;
  int numEdges() const { return static_cast<int>(mEdges.size()); }
  int numNodes() const { return static_cast<int>(mNodes.size()); }
  const QorGeSegment2d* edgeAt(int index) const { return mEdges[index].segment.get(); }
  const QorGeSegmentGraphNode* nodeAt(int index) const { return mNodes[index].get(); }
  /// The most recently made node at the point; null when none.
  QorGeSegmentGraphNode* findNode(const KyGePoint2d& point) const;
  QorGeSegmentGraphNode* findOrAddNode(const KyGePoint2d& point);

  const QorGeSegment2d* nextEdgeLeft(const QorGeSegmentGraphNode& node,
                                     const QorGeSegment2d& arriving) const;
  const QorGeSegment2d* nextEdgeRight(const QorGeSegmentGraphNode& node,
                                      const QorGeSegment2d& arriving) const;
  /// Over every end, outgoing or not; reversed when the edge must be walked backwards.
  const QorGeSegment2d* nextEdgeAny(const QorGeSegmentGraphNode& node,
                                    const QorGeSegment2d& arriving, bool& reversed) const;

  void removeMarkedOutside(const QorGeProfile& profile);
  void removeUnmarkedInside(const QorGeProfile& profile);
  /// Edges running over each other in opposite directions go; same-way ones stay.
  void removeDuplicates();
  void keepLeftOf(const KyGeLinearEnt2d& line);

  /// Traces every edge with the left-most turn; closed rings are appended.
  /// A null class means QorGeRing.
  void extractRings(std::vector<std::unique_ptr<QorGeRing>>& rings, bool preferUnmarked,
                    const KyRxClass* ringClass = nullptr);
  void extractRingsAnyDirection(std::vector<std::unique_ptr<QorGeRing>>& rings,
                                const KyRxClass* ringClass = nullptr);
  /// One ring from the node at the point with the right-most turn; null when none closes.
  std::unique_ptr<QorGeRing> traceRing(const KyGePoint2d& point,
                                       const KyRxClass* ringClass = nullptr);

private:
  struct Edge {
    std::unique_ptr<QorGeSegment2d> segment;
    QorGeSegmentGraphNode* start = nullptr;
    QorGeSegmentGraphNode* end = nullptr;
  };
  class Index;

  void addEdge(std::unique_ptr<QorGeSegment2d> piece);
  void deleteEdgesIf(bool (*test)(const QorGeSegment2d&, const void*), const void* context);
  /// Turns the edge round in place: nodes swap, its ends change sides.
  void reverseEdge(int index);
  int startEdgeIndex(bool preferUnmarked, bool firstWalk) const;
  template <class Next>
  void walk(int first, std::vector<std::unique_ptr<QorGeRing>>& rings, const KyRxClass* ringClass,
            Next next);

  std::vector<Edge> mEdges;
  std::vector<std::unique_ptr<QorGeSegmentGraphNode>> mNodes;
  std::unordered_map<const QorGeSegment2d*, int> mEdgeIndex;
  std::unique_ptr<Index> mIndex;
};

/// 0 for a line or an arc of radius within tolerance; 1/r, negative clockwise.
double qorSegmentCurvature(const QorGeSegment2d& segment);
