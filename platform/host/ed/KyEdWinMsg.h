// KyEdWinMsg.h - the host's window-message watch and filters: plain functions
// that see each message bound for a window of the host before the window
// does. A filter may drop the message; a watch only looks.
#pragma once
#include "KyWinUserTypes.h"

/// Looks at a message; the window gets it afterwards.
using KyEdWatchWinMsgFn = void (*)(const MSG* message);
/// True drops the message: later filters, the watches and the window never see it.
using KyEdFilterWinMsgFn = bool (*)(MSG* message);

/// Adds a watch, called after the filters, in the order of registering.
/// False for null or one registered already.
bool kyedRegisterWatchWinMsg(KyEdWatchWinMsgFn watch);
/// False when the watch is not registered.
bool kyedRemoveWatchWinMsg(KyEdWatchWinMsgFn watch);
/// Adds a filter, asked in the order of registering until one drops the
/// message. False for null or one registered already.
bool kyedRegisterFilterWinMsg(KyEdFilterWinMsgFn filter);
/// False when the filter is not registered.
bool kyedRemoveFilterWinMsg(KyEdFilterWinMsgFn filter);
