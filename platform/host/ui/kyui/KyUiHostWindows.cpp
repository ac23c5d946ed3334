// KyUiHostWindows.cpp - the host's main frame.
#include "KyUiHostWindows.h"

CFrameWnd* kyedGetKymoFrame()
{
  static HWND made = nullptr;
  if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(made)))
    return frame;
  auto* frame = new CFrameWnd;
  const RECT rect = {0, 0, 1024, 768};
  // A frame refused once its window exists deletes itself with the window.
  if (!frame->Create(nullptr, "Kymotex", WS_OVERLAPPEDWINDOW, rect))
    return nullptr;
  made = frame->m_hWnd;
  return frame;
}
