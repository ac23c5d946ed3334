// KyGeLinearEnt2d.h - base of straight 2d curves: lines, rays and segments.
#pragma once
#include "KyGeCurve2d.h"

class KyGeLinearEnt3d;

/// Points are pointOnLine() + t * (the direction as given), t in the interval.
class KyGeLinearEnt2d : public KyGeCurve2d {
public:
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kLinearEnt2d || KyGeCurve2d::isKindOf(kind);
  }
  std::unique_ptr<KyGeLinearEnt2d> copy() const
  {
    return KyGe::staticUniqueCast<KyGeLinearEnt2d>(copyCurve());
  }

  KyGePoint2d pointOnLine() const;
  /// The unit direction.
  KyGeVector2d direction() const;

  bool isParallelTo(const KyGeLinearEnt2d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGeLinearEnt2d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isColinearTo(const KyGeLinearEnt2d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  /// The single crossing point; false for parallel or non-reaching entities.
  bool intersectWith(const KyGeLinearEnt2d& line, KyGePoint2d& point,
                     const KyGeTol& tol = KyGeContext::gTol) const;
  using KyGeCurve2d::intersectWith;
  /// The common stretch of two collinear entities (a zero-length segment when they only
  /// touch); false when they are not collinear or do not meet.
  bool overlap(const KyGeLinearEnt2d& line, std::unique_ptr<KyGeLinearEnt2d>& overlap,
               const KyGeTol& tol = KyGeContext::gTol) const;

protected:
  KyGeLinearEnt2d() = default;
  KyGeLinearEnt2d(const KyGeLinearEnt2d&) = default;
  KyGeLinearEnt2d& operator=(const KyGeLinearEnt2d&) = default;

  const KyGeLinearEnt3d& linear() const;
};
