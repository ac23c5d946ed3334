// QorStreamExtent.cpp - measuring what is drawn.
#include "QorStreamExtent.h"

#include "KyGeBoundBlock3d.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamExtent, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamExtent(nullptr); })
QOR_CLASS_INFO(QorStreamExtent, QorStreamKymo, gQorCoreModule, -1, -1);

void QorStreamExtent::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  mExtents.addPoint(from);
  mExtents.addPoint(to);
}

void QorStreamExtent::circArcPrimitive(const KyGeCircArc3d& arc)
{
  mExtents.addBoundBlock(arc.orthoBoundBlock());
}

void QorStreamExtent::ellipArcPrimitive(const KyGeEllipArc3d& arc)
{
  mExtents.addBoundBlock(arc.orthoBoundBlock());
}
