// QorPanelsDemoOptions.h - the demonstration's tab of the host's Options
// dialog, on the family's tab base: the shared icon and F1 help.
#pragma once

class QorAppKpx;

/// The demonstration asks for its tab each time the Options dialog opens.
void qorDemoRegisterOptionsTab();
void qorDemoRemoveOptionsTab();
/// Adds the tab to the dialog the host passes (its tab-extension object)
/// when it is the Options dialog; the tab goes again when the dialog ends.
void qorDemoAddOptionsTab(QorAppKpx* application, void* dialog);
void qorDemoEndOptionsTab();
