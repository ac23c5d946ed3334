// QorBodyHiddenEdges.h - the polylines of a body's hidden-line view, kept
// with the edges they run along and flagged as visible, closed, feature
// (a marked profile edge with a sharp enough fold) and turning edges.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "FormixCallbacks.h"
#include "FormixValues.h"
#include "QorBitFlag.h"

namespace Formix {
class Edge;
}

/// The mark the sweeps put on the edges of their profiles.
inline constexpr std::uint32_t kQorProfileEdgeFlag = 0x40000;

/// One polyline of the hidden-line view.
struct QorBodyHiddenEdgeData {
  static constexpr std::uint8_t kVisible = 0x1;
  static constexpr std::uint8_t kTurning = 0x2;
  static constexpr std::uint8_t kFeature = 0x4;
  static constexpr std::uint8_t kClosed = 0x8;

  bool has(std::uint8_t bit) const { return (flags.value & bit) != 0; }

  /// Per point the edge it lies on, the point and the modeller's value with it.
  std::vector<Formix::Edge*> edges;
  std::vector<Formix::Point3d> points;
  std::vector<double> pointData;
  QorBitFlag flags{kVisible};
};

/// Keeps every polyline the hidden-line view hands out, flagged by its first
/// edge: a feature edge when marked as a profile edge (on both sides when
/// asked) with its faces folding by less than the limit; also turning when
/// its face looks towards the reference direction and its partner's away.
class QorBodyHiddenEdgeDataCallBack : public Formix::OutputPolylineCallback {
public:
  QorBodyHiddenEdgeDataCallBack(const Formix::Vector3d& reference, double foldLimit,
                                bool bothSides);

  void outputPolyline(Formix::Edge* const* edges, const Formix::Point3d* points, const double* data,
                      int count, bool closed, bool visible) override;
  /// Not supported: reported as a missing feature, nothing kept.
  void outputArc(Formix::Edge* edge, const Formix::Circle3d& circle, const Formix::Point3d& start,
                 const Formix::Point3d& end, bool visible) override;

  const std::vector<std::unique_ptr<QorBodyHiddenEdgeData>>& records() const { return mRecords; }

private:
  std::vector<std::unique_ptr<QorBodyHiddenEdgeData>> mRecords;
  Formix::Vector3d mReference;
  bool mBothSides;
  double mFoldLimit;
};
