// QorStreamVector.cpp - drawing into segments.
#include "QorStreamVector.h"

#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyGeLineSeg3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamVector, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamVector; })
QOR_CLASS_INFO(QorStreamVector, QorStreamKymo, gQorCoreModule, -1, -1);

void QorStreamVector::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  mLines.push_back(std::make_unique<KyGeLineSeg3d>(from, to));
  if (!mTarget)
    return;
  auto line = std::make_unique<KyDbLine>(from, to);
  if (const KyDbObjectId layer = currentLayer(); !layer.isNull())
    line->setLayer(layer, true);
  line->setColor(currentColor(), true);
  // A line the block refuses is dropped; the segment stays all the same.
  KyDbObjectId id;
  mTarget->appendKyDbEntity(id, std::move(line));
}
