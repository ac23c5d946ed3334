// QorGsOesViewerWindow.cpp - the viewer of the opening endcap preview.
#include "QorGsOesViewerWindow.h"

#include "QorOpeningEndcapStylePreview.h"

IMPLEMENT_DYNCREATE(QorGsOesViewerWindow, CFrameWnd)

void QorGsOesViewerWindow::drawInViewer(QorStreamKymo* stream)
{
  if (mPreview)
    mPreview->draw(stream);
}
