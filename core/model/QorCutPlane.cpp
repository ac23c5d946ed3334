// QorCutPlane.cpp - classification of vertical extents against a cut plane.
#include "QorCutPlane.h"

#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "QorDbEntity.h"
#include "QorGeExtents.h"
#include "QorGeTolerance.h"

namespace {

bool near(double a, double b)
{
  return qorIsEqualWithinTolerance(a, b, KyGeContext::gTol.equalPoint());
}

bool touchesOrSpans(double bottom, double top, double cut)
{
  return near(cut, bottom) || near(cut, top) || (bottom < cut && cut < top);
}

} // namespace

void qorGetEntityVerticalExtent(const QorDbEntity& entity, const KyGeMatrix3d& modelToEye,
                                double& bottom, double& top)
{
  KyGeBoundBlock3d block;
  // A failure leaves the block as constructed, which is what gets measured.
  (void)entity.getCachedExtents(block);
  KyGeMatrix3d ecs;
  entity.getEcs(ecs);
  block.transformBy(ecs * modelToEye);
  QorGeExtents3d extents;
  extents.addBoundBlock(block);
  bottom = extents.minPoint().z;
  top = extents.maxPoint().z;
}

bool qorIsExtentInDisplayRange(double bottom, double top, const QorCutPlaneRange& range)
{
  return !(bottom > range.aboveRange || top < range.belowRange);
}

QorCutPlaneClass qorClassifyExtentWithRange(double bottom, double top,
                                            const QorCutPlaneRange& range)
{
  const double cut = range.cutElevation;
  if (!qorIsExtentInDisplayRange(bottom, top, range))
    return kQorNotClassified;
  if (touchesOrSpans(bottom, top, cut))
    return kQorCutByPlane;
  if (cut < bottom && bottom < range.aboveRange)
    return kQorAboveCutPlane;
  if (range.belowRange < top && top < cut)
    return kQorBelowCutPlane;
  return kQorNotClassified;
}

QorCutPlaneClass qorClassifyExtentAtHeight(double bottom, double top, double cutHeight)
{
  if (bottom > cutHeight)
    return kQorAboveCutPlane;
  if (top < cutHeight)
    return kQorBelowCutPlane;
  return touchesOrSpans(bottom, top, cutHeight) ? kQorCutByPlane : kQorNotClassified;
}
