// QorPanelsDemoFloating.h - PANELDEMO Viewer Floating: a test dialog with the
// floating viewer of the picked objects beside it.
#pragma once
#include "KyDbObjectId.h"

class QorAppKpx;

/// Shows the objects in a floating viewer until the user closes the dialog.
void qorDemoShowFloatingViewer(QorAppKpx* application, const KyDbObjectIdArray& ids);
