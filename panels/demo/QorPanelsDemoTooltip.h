// QorPanelsDemoTooltip.h - PANELDEMO Tooltip: the family's tooltip over a
// list whose labels are cut off and over a button whose tip is a resource
// text of two lines.
#pragma once

class QorAppKpx;

/// Shows the dialog until the user closes it.
void qorDemoShowTooltips(QorAppKpx* application);
