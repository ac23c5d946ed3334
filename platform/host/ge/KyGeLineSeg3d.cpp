// KyGeLineSeg3d.cpp - bounded 3d line segments.
#include "KyGeLineSeg3d.h"

// Represents a segment as its start plus t times the vector to its end, so trimming moves only the
// range.
KyGeLineSeg3d::KyGeLineSeg3d()
    : KyGeLinearEnt3d(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, 0.0, 1.0)
{
}

KyGeLineSeg3d::KyGeLineSeg3d(const KyGePoint3d& start, const KyGePoint3d& end)
    : KyGeLinearEnt3d(start, end - start, 0.0, 1.0)
{
}

KyGeLineSeg3d& KyGeLineSeg3d::set(const KyGePoint3d& start, const KyGePoint3d& end)
{
  return *this = KyGeLineSeg3d(start, end);
}

Kymo::ErrorStatus KyGeLineSeg3d::setInterval(const KyGeInterval& interval)
{
  // Both sides need a bound, because startPoint() and endPoint() evaluate at the limits.
  if (!interval.isBounded())
    return Kymo::eInvalidInput;
  mLower = interval.lowerBound();
  mUpper = interval.upperBound();
  return Kymo::eOk;
}
