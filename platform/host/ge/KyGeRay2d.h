// KyGeRay2d.h - a 2d half line.
#pragma once
#include "KyGeLinearEnt2d.h"
#include "KyGeRay3d.h"

// A 2d half line that stores its geometry as a 3d ray and hands it to the base class through
// twin(). Constructors and set() lift their 2d input and pass it on to that ray, whose checks
// decide what is accepted.
class KyGeRay2d : public KyGeLinearEnt2d {
public:
  /// From the origin along x.
  KyGeRay2d() = default;
  KyGeRay2d(const KyGePoint2d& point, const KyGeVector2d& direction);
  /// From point1 through point2.
  KyGeRay2d(const KyGePoint2d& point1, const KyGePoint2d& point2);

  KyGe::EntityId type() const override { return KyGe::kRay2d; }
  bool isKindOf(KyGe::EntityId kind) const override
  {
    return kind == KyGe::kRay2d || KyGeLinearEnt2d::isKindOf(kind);
  }
  std::unique_ptr<KyGeRay2d> copy() const { return std::make_unique<KyGeRay2d>(*this); }

  Kymo::ErrorStatus set(const KyGePoint2d& point, const KyGeVector2d& direction);
  Kymo::ErrorStatus set(const KyGePoint2d& point1, const KyGePoint2d& point2);

protected:
  const KyGeCurve3d& twin() const override { return mRay; }
  KyGeCurve3d& twin() override { return mRay; }
  std::unique_ptr<KyGeCurve2d> copyCurve() const override { return copy(); }

private:
  // Held by value, so copy() duplicates the ray too.
  KyGeRay3d mRay;
};
