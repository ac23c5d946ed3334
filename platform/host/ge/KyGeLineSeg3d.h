// KyGeLineSeg3d.h - a bounded 3d line segment.
#pragma once
#include "KyGeLinearEnt3d.h"

/// From startPoint() (parameter 0 after set) to endPoint() (parameter 1 after set).
class KyGeLineSeg3d : public KyGeLinearEnt3d {
public:
  /// From the origin to (1, 0, 0).
  KyGeLineSeg3d();
  KyGeLineSeg3d(const KyGePoint3d& start, const KyGePoint3d& end);

  KyGe::EntityId type() const override { return KyGe::kLineSeg3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kLineSeg3d || KyGeLinearEnt3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeLineSeg3d> copy() const { return std::make_unique<KyGeLineSeg3d>(*this); }

  /// Equal points give a zero-length segment (which still answers its point).
  KyGeLineSeg3d& set(const KyGePoint3d& start, const KyGePoint3d& end);
  KyGePoint3d startPoint() const { return evalPoint(mLower); }
  KyGePoint3d endPoint() const { return evalPoint(mUpper); }
  KyGePoint3d midPoint() const { return evalPoint(0.5 * (mLower + mUpper)); }
  /// The whole length.
  double length() const { return KyGeLinearEnt3d::length(mLower, mUpper); }
  using KyGeLinearEnt3d::length;
  /// Only a bounded interval is accepted; the carrier line stays.
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval) override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
};
