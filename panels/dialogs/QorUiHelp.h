// QorUiHelp.h - help for the family's windows from the owning application's
// help files: a window's topic, and the topic of the control under F1.
#pragma once
#include "KyWinUserTypes.h"

class QorAppKpx;

/// Opens the application's help file at `topic` on the host's main window;
/// without a help file warns that none is set up for the application. False
/// when nothing opened, also without an application (then nothing shows).
bool qorShowApplicationHelp(QorAppKpx* application, unsigned topic);

/// F1 over a control: the context-help file at the control's id when the
/// application has one; otherwise false, for the caller's own topic.
bool qorShowControlHelp(QorAppKpx* application, const HELPINFO* info);
