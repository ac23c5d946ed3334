// QorMonitorOpeningDimension.cpp - the reference line of an opening being placed.
#include "QorMonitorOpeningDimension.h"

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "QorClassInfoRecord.h"
#include "QorStreamKyGi.h"

namespace {

// Draws the line from mFromPoint to mToPoint whenever the host reports an input point with a draw
// context. Whoever owns the monitor sets both points; the monitor only reads them, so moving the
// line means setting them again before the next input point.
KyRxObject* makeMonitorOpeningDimension()
{
  return new QorMonitorOpeningDimension;
}

} // namespace

KYRX_DEFINE_MEMBERS(QorMonitorOpeningDimension, KyEdInputPointMonitor, 1,
                    makeMonitorOpeningDimension)
QOR_CLASS_INFO(QorMonitorOpeningDimension, KyEdInputPointMonitor, gEdifexModule, -1, -1);

int QorMonitorOpeningDimension::monitorInputPoint(bool&, std::string&, const KyEdInputPoint& input)
{
  if (!input.drawContext)
    return 0;
  QorStreamKyGi stream(hostApplicationServices()->workingDatabase(), input.drawContext);
  stream.pushColorIndex(1);
  stream.line3d(mFromPoint, mToPoint);
  stream.popColor();
  return 0;
}
