// KyUiHostWindows.h - the host's own windows that modules reach: its main
// frame, the owner of their top-level windows and modal dialogs.
#pragma once
#include "KyAfxFrame.h"

/// The host's main frame, made (hidden, "Kymotex") when first asked for and
/// again after it was destroyed.
CFrameWnd* kyedGetKymoFrame();

/// The host's drawing view: the pane of the main frame that takes the
/// keyboard while the user works in the drawing. Made with the frame when
/// first asked for; null when the frame can't be made.
HWND kyedGetKymoQdfView();
/// The same drawing view as an object of the window library (its document is
/// none); null when the frame can't be made.
CView* kyedGetKymoDwgView();
