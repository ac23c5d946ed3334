// QorPanelsDemoGroupedList.h - PANELDEMO GroupedList: the drawing's mass
// elements as rows of the grouped list, a "Size" group over their width and
// height, their style and whether they are marked fire rated.
#pragma once

class QorAppKpx;

/// Shows the list in a dialog until the user closes it.
void qorDemoShowGroupedList(QorAppKpx* application);
