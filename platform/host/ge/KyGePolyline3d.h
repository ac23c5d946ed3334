// KyGePolyline3d.h - straight segments through a sequence of points.
#pragma once
#include "KyGeSplineEnt3d.h"

/// A degree-1 spline whose parameter counts the points: point i lies at parameter i, and
/// segment i runs from i to i + 1. Repeated points make segments of zero length.
class KyGePolyline3d : public KyGeSplineEnt3d {
public:
  /// The segment from the origin to (1, 0, 0).
  KyGePolyline3d() = default;
  /// See set(); invalid points leave the default polyline.
  explicit KyGePolyline3d(const std::vector<KyGePoint3d>& points);

  KyGe::EntityId type() const override { return KyGe::kPolyline3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kPolyline3d || KyGeSplineEnt3d::isKindOf(kind);
  }
  std::unique_ptr<KyGePolyline3d> copy() const { return std::make_unique<KyGePolyline3d>(*this); }

  /// eInvalidInput (unchanged) for fewer than two points or a point that is not finite.
  Kymo::ErrorStatus set(const std::vector<KyGePoint3d>& points);
  int numFitPoints() const { return numControlPoints(); }
  KyGePoint3d fitPointAt(int index) const { return controlPointAt(index); }

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
};
