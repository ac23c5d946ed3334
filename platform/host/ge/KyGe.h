// KyGe.h - entity kinds of the geometry library, as type() and isKindOf() report them.
#pragma once

namespace KyGe {

/// Entity kinds. The numbers are stored and compared by callers, so they never change:
/// 10 (2d circular arc) and 22 (2d line segment) are fixed by callers; the rest follow.
enum EntityId : int {
  kEntity2d = 1,
  kEntity3d = 2,
  kCurve2d = 3,
  kCurve3d = 4,
  kPlanarEnt = 5,
  kPlane = 6,
  kBoundedPlane = 7,
  kEllipArc2d = 8,
  kEllipArc3d = 9,
  kCircArc2d = 10,
  kCircArc3d = 11,
  kLinearEnt2d = 12,
  kLinearEnt3d = 13,
  kLine2d = 14,
  kLine3d = 15,
  kRay2d = 16,
  kRay3d = 17,
  kPolyline3d = 18,
  kCompositeCrv3d = 19,
  kSplineEnt3d = 20,
  kNurbCurve3d = 21,
  kLineSeg2d = 22,
  kLineSeg3d = 23,
  kCubicSplineCurve3d = 24,
};

} // namespace KyGe

#include <memory>

namespace KyGe {

/// Hands an owned entity on as a pointer to the derived class it is known to be.
template <class To, class From> std::unique_ptr<To> staticUniqueCast(std::unique_ptr<From> from)
{
  return std::unique_ptr<To>(static_cast<To*>(from.release()));
}

} // namespace KyGe
