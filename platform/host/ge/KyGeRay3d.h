// KyGeRay3d.h - a 3d half line.
#pragma once
#include "KyGeLinearEnt3d.h"

/// Starts at the given point (parameter 0) and runs along the direction without end.
class KyGeRay3d : public KyGeLinearEnt3d {
public:
  /// From the origin along world x.
  KyGeRay3d();
  KyGeRay3d(const KyGePoint3d& point, const KyGeVector3d& direction);
  /// From point1 through point2.
  KyGeRay3d(const KyGePoint3d& point1, const KyGePoint3d& point2);

  KyGe::EntityId type() const override { return KyGe::kRay3d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kRay3d || KyGeLinearEnt3d::isKindOf(kind);
  }
  std::unique_ptr<KyGeRay3d> copy() const { return std::make_unique<KyGeRay3d>(*this); }

  Kymo::ErrorStatus set(const KyGePoint3d& point, const KyGeVector3d& direction);
  Kymo::ErrorStatus set(const KyGePoint3d& point1, const KyGePoint3d& point2);
  /// Only an interval bounded on exactly one side is accepted.
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval) override;

private:
  std::unique_ptr<KyGeEntity3d> copyEntity() const override { return copy(); }
};
