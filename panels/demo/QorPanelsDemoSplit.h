// QorPanelsDemoSplit.h - PANELDEMO Split: a dialog holding a split frame
// with two views, splitter tabs in its second pane, and a splitter bar.
#pragma once

class QorRegistryInfo;

/// Opens the dialog (or brings it up when it is open); the bar's share
/// comes back from the settings given.
void qorDemoShowSplit(QorRegistryInfo* settings);
/// Closes it; the module's unload does.
void qorDemoCloseSplit();
