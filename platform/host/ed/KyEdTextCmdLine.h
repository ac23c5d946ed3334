// KyEdTextCmdLine.h - the host's command-line window, where the user types
// what the running command's prompt waits for.
#pragma once
#include "KyWinUserTypes.h"

/// The command-line window, made when first asked for and again after it was
/// destroyed. Escape typed into it (a WM_CHAR of 27) cancels the prompt the
/// running command waits at, or its next one; with no command running it
/// does nothing.
HWND kyedGetKymoTextCmdLine();
/// Hands the window the characters posted to it since (an Escape posted to
/// cancel a prompt from inside its own input handling); prompts call it
/// before each answer they read.
void kyedDispatchCmdLineChars();
