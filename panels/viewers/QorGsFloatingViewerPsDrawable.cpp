// QorGsFloatingViewerPsDrawable.cpp - the sheet's preview, unless drawing is
// skipped while the viewer ends a drag.
#include "QorGsFloatingViewerPsDrawable.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorPanelsApp.h"
#include "QorUiPsFloatingViewerBased.h"

KYRX_DEFINE_MEMBERS(QorGsFloatingViewerPsDrawable, QorGsDrawable, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorGsFloatingViewerPsDrawable; })
QOR_CLASS_INFO(QorGsFloatingViewerPsDrawable, QorGsDrawable, gQorPanelsModule, -1, -1);

void QorGsFloatingViewerPsDrawable::drawContents(QorStreamKymo* stream)
{
  if (stream && mSheet && !isSkipDrawing())
    mSheet->drawInViewer(stream);
}
