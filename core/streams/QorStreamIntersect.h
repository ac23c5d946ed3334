// QorStreamIntersect.h - the stream that gathers the curves an object draws,
// so that two objects' curves can be intersected.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeCurve3d.h"
#include "QorStreamNoProperties.h"

class KyGePlane;

/// Draws nothing: keeps the segments, circular arcs, construction lines and
/// rays that reach it, in drawing order. Texts give none.
class QorStreamIntersect : public QorStreamNoText<QorStreamKymo> {
public:
  KYRX_DECLARE_MEMBERS(QorStreamIntersect)
  QorStreamIntersect() : QorStreamIntersect(nullptr, 0) {}
  /// Only geometry of the sub-entity of the marker is kept; 0 keeps all.
  QorStreamIntersect(KyDbDatabase* database, std::intptr_t selectionMarker)
      : QorStreamNoText(database), mSelectionMarker(selectionMarker)
  {
  }

  std::intptr_t selectionMarker() const { return mSelectionMarker; }
  const std::vector<std::unique_ptr<KyGeCurve3d>>& curves() const { return mCurves; }
  /// Appends where this stream's curves meet the other's (not made unique);
  /// answers the array's length.
  int intersectWith(const QorStreamIntersect& other, std::vector<KyGePoint3d>& points) const;
  /// Lays every curve into the plane along its normal: arcs in planes
  /// parallel to it stay arcs, others become the segments of their samples.
  void projectOnto(const KyGePlane& plane);

  /// Host hatches only under the hatch selection-marker switch; no
  /// multiline texts, no points.
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  /// A line of no length is no curve.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  void xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second) override;
  void rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through) override;

  bool drawsHatching() const override;
  /// Sampled curves are sampled finer than drawing needs.
  double circleDeviation(const KyGePoint3d&) const override { return 0.1; }

private:
  /// Geometry of another sub-entity than the stream's gives no curve.
  bool otherSubentity() const;

  std::intptr_t mSelectionMarker;
  std::vector<std::unique_ptr<KyGeCurve3d>> mCurves;
};
