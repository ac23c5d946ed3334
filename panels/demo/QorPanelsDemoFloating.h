// QorPanelsDemoFloating.h - PANELDEMO Viewer Floating: a test dialog with the
// floating viewer of the picked objects beside it; PANELDEMO Viewer Frame: a
// window-based viewer of a picked object in a dialog.
#pragma once
#include "KyDbObjectId.h"

class QorAppKpx;

/// Shows the objects in a floating viewer until the user closes the dialog.
void qorDemoShowFloatingViewer(QorAppKpx* application, const KyDbObjectIdArray& ids);

/// Shows the first object in a window-based viewer until the user closes the dialog.
void qorDemoShowFrameViewer(QorAppKpx* application, const KyDbObjectIdArray& ids);
