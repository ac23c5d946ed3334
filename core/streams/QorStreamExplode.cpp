// QorStreamExplode.cpp - drawing into host entities.
#include "QorStreamExplode.h"

#include "KyDbLine.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamExplode, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamExplode(nullptr, nullptr); })
QOR_CLASS_INFO(QorStreamExplode, QorStreamKymo, gQorCoreModule, -1, -1);

Kymo::ErrorStatus QorStreamExplode::setInverseEcs(const KyGeMatrix3d& matrix)
{
  if (mTransformPushed)
    return Kymo::eInvalidInput;
  if (auto es = pushModelTransform(matrix); es != Kymo::eOk)
    return es;
  mTransformPushed = true;
  return Kymo::eOk;
}

void QorStreamExplode::finish()
{
  if (mTransformPushed)
    popModelTransform();
  mTransformPushed = false;
}

void QorStreamExplode::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  // A point drawn as a line of no length is no piece of the outline.
  if (!mOutput || from.isEqualTo(to))
    return;
  auto line = std::make_unique<KyDbLine>(from, to);
  if (const KyDbObjectId layer = currentLayer(); !layer.isNull())
    line->setLayer(layer, false);
  line->setColor(currentColor(), false);
  if (const KyDbObjectId linetype = currentLinetype(); !linetype.isNull())
    line->setLinetype(linetype, false);
  mOutput->push_back(std::move(line));
}
