// QorPanelsDemoInfo.h - PANELDEMO Info: the current drawing's summary in a
// window of its own, on the family's drawing-information view.
#pragma once

/// Opens the window (or brings it up to date when it is open).
void qorDemoShowDrawingInfo();
/// Closes it; the module's unload does.
void qorDemoCloseDrawingInfo();
