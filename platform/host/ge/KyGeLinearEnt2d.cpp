// KyGeLinearEnt2d.cpp - straight 2d curves through their 3d twins.
#include "KyGeLinearEnt2d.h"

#include "KyGeLift.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeRay2d.h"

using KyGeLift::drop;

const KyGeLinearEnt3d& KyGeLinearEnt2d::linear() const
{
  // The downcast is unchecked: a derived class must return a KyGeLinearEnt3d from twin(), as the
  // line and segment classes do.
  return static_cast<const KyGeLinearEnt3d&>(twin());
}

KyGePoint2d KyGeLinearEnt2d::pointOnLine() const
{
  return drop(linear().pointOnLine());
}

KyGeVector2d KyGeLinearEnt2d::direction() const
{
  return drop(linear().direction());
}

bool KyGeLinearEnt2d::isParallelTo(const KyGeLinearEnt2d& line, const KyGeTol& tol) const
{
  return linear().isParallelTo(line.linear(), tol);
}

bool KyGeLinearEnt2d::isPerpendicularTo(const KyGeLinearEnt2d& line, const KyGeTol& tol) const
{
  return linear().isPerpendicularTo(line.linear(), tol);
}

bool KyGeLinearEnt2d::isColinearTo(const KyGeLinearEnt2d& line, const KyGeTol& tol) const
{
  return linear().isColinearTo(line.linear(), tol);
}

bool KyGeLinearEnt2d::intersectWith(const KyGeLinearEnt2d& line, KyGePoint2d& point,
                                    const KyGeTol& tol) const
{
  // The result arrives in a local point, so the caller's point is written only on success.
  KyGePoint3d p;
  if (!linear().intersectWith(line.linear(), p, tol))
    return false;
  point = drop(p);
  return true;
}

bool KyGeLinearEnt2d::overlap(const KyGeLinearEnt2d& line,
                              std::unique_ptr<KyGeLinearEnt2d>& overlap, const KyGeTol& tol) const
{
  std::unique_ptr<KyGeLinearEnt3d> common;
  // On failure the caller's pointer keeps what it held.
  if (!linear().overlap(line.linear(), common, tol))
    return false;
  const KyGePoint2d p = drop(common->pointOnLine());
  KyGeInterval range;
  common->getInterval(range);
  // The kind of the 3d result picks the matching 2d class. A segment is rebuilt from its two
  // evaluated ends, so its parameters run from 0 to 1 again. Rays and lines are given the unit
  // direction: a 3d direction of (2, 0, 0) is passed on as (1, 0).
  if (common->isKindOf(KyGe::kLineSeg3d))
    overlap = std::make_unique<KyGeLineSeg2d>(drop(common->evalPoint(range.lowerBound())),
                                              drop(common->evalPoint(range.upperBound())));
  else if (common->isKindOf(KyGe::kRay3d))
    overlap = std::make_unique<KyGeRay2d>(p, drop(common->direction()));
  else
    overlap = std::make_unique<KyGeLine2d>(p, drop(common->direction()));
  return true;
}
