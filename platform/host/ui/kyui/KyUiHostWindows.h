// KyUiHostWindows.h - the host's own windows that modules reach: its main
// frame, the owner of their top-level windows and modal dialogs.
#pragma once
#include "KyAfxFrame.h"

/// The host's main frame, made (hidden, "Kymotex") when first asked for and
/// again after it was destroyed.
CFrameWnd* kyedGetKymoFrame();
