// KyGeLine2d.h - an unbounded 2d line.
#pragma once
#include "KyGeLine3d.h"
#include "KyGeLinearEnt2d.h"

// Presents an unbounded 2d line as a thin shell around a 3d line. The twin() overrides hand the
// base class the member that holds the geometry, and the straight-line queries of the base are
// answered from it. No 2d coordinates are stored here.
class KyGeLine2d : public KyGeLinearEnt2d {
public:
  static const KyGeLine2d kXAxis;
  static const KyGeLine2d kYAxis;

  /// The x axis.
  KyGeLine2d() = default;
  KyGeLine2d(const KyGePoint2d& point, const KyGeVector2d& direction);
  KyGeLine2d(const KyGePoint2d& point1, const KyGePoint2d& point2);

  KyGe::EntityId type() const override { return KyGe::kLine2d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kLine2d || KyGeLinearEnt2d::isKindOf(kind);
  }
  std::unique_ptr<KyGeLine2d> copy() const { return std::make_unique<KyGeLine2d>(*this); }

  /// eInvalidInput (unchanged) for a zero direction or equal points.
  Kymo::ErrorStatus set(const KyGePoint2d& point, const KyGeVector2d& direction);
  Kymo::ErrorStatus set(const KyGePoint2d& point1, const KyGePoint2d& point2);

protected:
  // KyGeLinearEnt2d::linear() casts this reference to KyGeLinearEnt3d without a check, so the
  // member has to stay a linear entity.
  const KyGeCurve3d& twin() const override { return mLine; }
  KyGeCurve3d& twin() override { return mLine; }
  std::unique_ptr<KyGeCurve2d> copyCurve() const override { return copy(); }

private:
  KyGeLine3d mLine;
};
