// KyGeLineSeg2d.h - a bounded 2d line segment.
#pragma once
#include "KyGeLineSeg3d.h"
#include "KyGeLinearEnt2d.h"

/// From startPoint() (parameter 0 after set) to endPoint() (parameter 1 after set).
class KyGeLineSeg2d : public KyGeLinearEnt2d {
public:
  /// From the origin to (1, 0).
  KyGeLineSeg2d() = default;
  KyGeLineSeg2d(const KyGePoint2d& start, const KyGePoint2d& end);

  KyGe::EntityId type() const override { return KyGe::kLineSeg2d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kLineSeg2d || KyGeLinearEnt2d::isKindOf(kind);
  }
  std::unique_ptr<KyGeLineSeg2d> copy() const { return std::make_unique<KyGeLineSeg2d>(*this); }

  KyGeLineSeg2d& set(const KyGePoint2d& start, const KyGePoint2d& end);
  KyGePoint2d startPoint() const;
  KyGePoint2d endPoint() const;
  KyGePoint2d midPoint() const;
  // Measures the whole current range. The using declaration below keeps the base's overloads
  // visible, which this name would otherwise hide.
  double length() const { return mSeg.length(); }
  using KyGeCurve2d::length;

protected:
  // The cast in KyGeLinearEnt2d::linear() relies on this being a KyGeLinearEnt3d.
  const KyGeCurve3d& twin() const override { return mSeg; }
  KyGeCurve3d& twin() override { return mSeg; }
  std::unique_ptr<KyGeCurve2d> copyCurve() const override { return copy(); }

private:
  // The only state: both ends follow from its point, direction and range, so nothing in 2d has to
  // be kept in step.
  KyGeLineSeg3d mSeg;
};
