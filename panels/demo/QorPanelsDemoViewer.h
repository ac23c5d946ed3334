// QorPanelsDemoViewer.h - PANELDEMO Viewer: picked objects in a dialog with
// the embedded 3D viewer.
#pragma once

class QorAppKpx;

/// Asks for objects and shows them in the viewer until the user closes.
void qorDemoShowViewer(QorAppKpx* application);
