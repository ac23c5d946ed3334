// QorPanelsDemoCells.h - PANELDEMO Cells: one grid cell of each kind, the
// display-property cells over a picked mass element's display components.
#pragma once

class QorAppKpx;

/// Shows the cells in a dialog until the user closes it.
void qorDemoShowCells(QorAppKpx* application);
