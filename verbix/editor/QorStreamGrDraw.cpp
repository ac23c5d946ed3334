// QorStreamGrDraw.cpp - temporary vectors from the stream's lines.
#include "QorStreamGrDraw.h"

#include "KyEdUi.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorVerbixApp.h"

KYRX_DEFINE_MEMBERS(QorStreamGrDraw, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamGrDraw; })
QOR_CLASS_INFO(QorStreamGrDraw, QorStreamKymo, gQorVerbixModule, -1, -1);

// The drawing's user coordinate system is read per line: the stream outlives
// changes of it.
void QorStreamGrDraw::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  KyGeMatrix3d worldToUcs;
  qorGetWorldToUcsMatrix(worldToUcs, database());
  KyGePoint3d a = from, b = to;
  a.transformBy(worldToUcs);
  b.transformBy(worldToUcs);
  const double start[3] = {a.x, a.y, a.z}, end[3] = {b.x, b.y, b.z};
  kyedGrDraw(start, end, xorInk() ? -1 : currentColorIndex(), highlight() ? -1 : 0);
}
