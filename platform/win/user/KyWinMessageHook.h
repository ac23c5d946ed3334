// KyWinMessageHook.h - the one hook that sees every message bound for a
// window; the host's window-message watch and filters hang on it.
#pragma once
#include <functional>

#include "KyWinUserTypes.h"

/// Sees every message bound for a window before its procedure does: a sent
/// one as it is sent, a posted one as a message loop takes it off the queue,
/// so each message passes once. It may change the message's number and
/// parameters; true eats it: a sent message then answers 0 and a posted one
/// is dropped. Messages without a window (WM_QUIT) pass unseen.
using KyWinMessageHook = std::function<bool(MSG*)>;
void kyWinSetMessageHook(KyWinMessageHook hook);
