// QorStreamSaveAsProxy.cpp - proxy graphics for older formats.
#include "QorStreamSaveAsProxy.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

// Draws proxy graphics through the host's geometry calls with a reduced set of attributes. Both
// polyline overrides call applyTraits before they draw, and it compares the current traits with
// those last sent so that unchanged ones aren't sent again.
KYRX_DEFINE_MEMBERS(QorStreamSaveAsProxy, QorStreamKyGi, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamSaveAsProxy; })
QOR_CLASS_INFO(QorStreamSaveAsProxy, QorStreamKyGi, gQorCoreModule, -1, -1);

QorStreamSaveAsProxy::QorStreamSaveAsProxy(KyDbDatabase* database, KyGiWorldDraw* worldDraw,
                                           int saveType)
    : QorStreamKyGi(database, worldDraw), mSaveType(saveType)
{
  setSkipFrozenLayers(false);
  setSkipOffLayers(false);
  // Proxy graphics keep every edge of a body, whatever the drawing shows.
  setSilhouetteMode(false);
}

void QorStreamSaveAsProxy::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count,
                                             bool closed, int, const KyGeVector3d*)
{
  KyGiGeometry* g = geometry();
  if (!g || applyTraits() != 0)
    return;
  // A closed list of a single point goes out as a polyline.
  if (closed && count >= 2)
    g->polygon(count, points);
  else
    g->polyline(count, points, nullptr, -1);
}

void QorStreamSaveAsProxy::plinePrimitive(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                                          std::uint32_t segmentCount)
{
  // Goes past QorStreamKyGi to the version in QorStreamKymo.
  if (applyTraits() == 0)
    QorStreamKymo::plinePrimitive(polyline, fromIndex, segmentCount);
}

int QorStreamSaveAsProxy::applyTraits()
{
  KyGiSubEntityTraits* traits = subEntityTraits();
  // Without a traits object there is nothing to set, and 0 lets the drawing go on.
  if (!traits)
    return 0;
  const Traits now = currentTraits();
  Traits& sent = sentTraits();
  if (now == sent)
    return 0;
  // Proxy graphics keep no true colour, lineweight, scale, plot style or marker.
  traits->setLayer(now.layer);
  traits->setLineType(now.linetype);
  traits->setColor(now.color.colorIndex());
  if (now.fill != sent.fill)
    traits->setFillType(KyGiFillType(now.fill));
  // The whole set is noted, even the traits not passed on; otherwise a change in one of those
  // would make every later call send again.
  sent = now;
  return 0;
}
