// KyGeLine3d.h - an unbounded 3d line.
#pragma once
#include "KyGeLinearEnt3d.h"

/// Parameter 0 at the given point, 1 one direction vector further; no bounds.
class KyGeLine3d : public KyGeLinearEnt3d {
public:
  static const KyGeLine3d kXAxis;
  static const KyGeLine3d kYAxis;
  static const KyGeLine3d kZAxis;

  /// The world x axis.
  KyGeLine3d();
  KyGeLine3d(const KyGePoint3d& point, const KyGeVector3d& direction);
  KyGeLine3d(const KyGePoint3d& point1, const KyGePoint3d& point2);

  KyGe::EntityId type() const override { return KyGe::kLine3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kLine3d || KyGeLinearEnt3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeLine3d> copy() const { return std::make_unique<KyGeLine3d>(*this); }

  /// eInvalidInput (unchanged) for a zero direction.
  Kymo::ErrorStatus set(const KyGePoint3d& point, const KyGeVector3d& direction);
  /// eInvalidInput (unchanged) for equal points.
  Kymo::ErrorStatus set(const KyGePoint3d& point1, const KyGePoint3d& point2);
  /// A line stays unbounded: only an unbounded interval is accepted.
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval) override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
};
