// KyUiHostWindows.cpp - the host's main frame.
#include "KyUiHostWindows.h"

CFrameWnd* kyedGetKymoFrame()
{
  static HWND made = nullptr;
  // The frame lives as long as the process; its window, once destroyed,
  // takes the frame with it and the next call makes another.
  static CFrameWnd* kept = nullptr;
  if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(made)))
    return frame;
  auto* frame = new CFrameWnd;
  const RECT rect = {0, 0, 1024, 768};
  // A frame refused once its window exists deletes itself with the window.
  if (!frame->Create(nullptr, "Kymotex", WS_OVERLAPPEDWINDOW, rect))
    return nullptr;
  made = frame->m_hWnd;
  kept = frame;
  return kept;
}

HWND kyedGetKymoQdfView()
{
  constexpr int kKymoDrawingPane = AFX_IDW_PANE_FIRST;
  CFrameWnd* frame = kyedGetKymoFrame();
  if (!frame)
    return nullptr;
  if (HWND view = ::GetDlgItem(frame->m_hWnd, kKymoDrawingPane))
    return view;
  RECT client;
  ::GetClientRect(frame->m_hWnd, &client);
  HWND view = ::CreateWindowEx(
      0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, frame->m_hWnd,
      reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kKymoDrawingPane)), nullptr, nullptr);
  // The pane's view object takes its messages first and goes with its window;
  // held here, as the frame is, while the process lives.
  static CView* kept = nullptr;
  if (view) {
    kept = new CView;
    kept->SubclassWindow(view);
  }
  return view;
}

CView* kyedGetKymoDwgView()
{
  return dynamic_cast<CView*>(CWnd::FromHandlePermanent(kyedGetKymoQdfView()));
}
