// QorPanelsDemoPalette.h - while the demonstration module is loaded, the
// property palette lists, when shown, which drawing it shows ("Extended",
// "Drawing"), as a plug-in's own data beside what the palette lists.
#pragma once

/// Connects the module's palette sink; a second call does nothing.
void qorDemoConnectPalette();
/// Disconnects it and takes its data off the palette.
void qorDemoDisconnectPalette();
