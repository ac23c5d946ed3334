// QorPanelsDemoControls.h - PANELDEMO Controls: picked mass elements edited
// in a dialog with one control of each kind the panel module offers (style,
// colour, linetype, marks), "*VARIES*" where the elements differ.
#pragma once

class QorAppKpx;

/// Picks mass elements, shows the dialog and applies what OK holds.
void qorDemoEditWithControls(QorAppKpx* application);
