// KyGeLineSeg2d.cpp - 2d line segments.
#include "KyGeLineSeg2d.h"

#include "KyGeLift.h"

using KyGeLift::drop;
using KyGeLift::lift;

KyGeLineSeg2d::KyGeLineSeg2d(const KyGePoint2d& start, const KyGePoint2d& end)
    : mSeg(lift(start), lift(end))
{
}

KyGeLineSeg2d& KyGeLineSeg2d::set(const KyGePoint2d& start, const KyGePoint2d& end)
{
  // This also puts the range back to 0..1, dropping the effect of an earlier setInterval().
  mSeg.set(lift(start), lift(end));
  return *this;
}

KyGePoint2d KyGeLineSeg2d::startPoint() const
{
  return drop(mSeg.startPoint());
}

KyGePoint2d KyGeLineSeg2d::endPoint() const
{
  return drop(mSeg.endPoint());
}

KyGePoint2d KyGeLineSeg2d::midPoint() const
{
  // The midpoint lies halfway through the current range, so trimming the segment moves it.
  return drop(mSeg.midPoint());
}
