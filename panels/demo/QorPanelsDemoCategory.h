// QorPanelsDemoCategory.h - PANELDEMO Category: a test property set of a
// picked mass element shown in the category control.
#pragma once

class QorAppKpx;

/// Asks for a mass element and shows its properties until the user closes.
void qorDemoShowCategory(QorAppKpx* application);
