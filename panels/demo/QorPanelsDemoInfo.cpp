// QorPanelsDemoInfo.cpp - the drawing-information window of the demonstration.
#include "QorPanelsDemoInfo.h"

#include "KyAfxFrame.h"
#include "KyDbHostApplicationServices.h"
#include "KyUiHostWindows.h"
#include "QorUiViews.h"

namespace {

// Keeps one drawing-information window, known by the handle stored here. Showing finds that window
// or builds a frame with a view filling it, then gives the view the current working database and
// repaints it; closing destroys the window and clears the handle.
HWND gDemoInfoWindow = nullptr;

QorUiViewDrawingInfo* openInfoWindow()
{
  // The user may have closed the frame since, so the handle is looked up first, and a new frame is
  // made when none is found. The view is found by the child id it is created with below.
  if (CWnd* open = CWnd::FromHandlePermanent(gDemoInfoWindow))
    return dynamic_cast<QorUiViewDrawingInfo*>(open->GetDlgItem(AFX_IDW_PANE_FIRST));
  // The frame and its view delete themselves with their windows.
  auto* frame = new CFrameWnd;
  const RECT place = {60, 60, 460, 340};
  if (!frame->Create(nullptr, "Drawing information", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place,
                     kyedGetKymoFrame()))
    return nullptr;
  gDemoInfoWindow = frame->m_hWnd;
  RECT client;
  ::GetClientRect(frame->m_hWnd, &client);
  auto* view = new QorUiViewDrawingInfo;
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, client,
                    frame, AFX_IDW_PANE_FIRST)) {
    delete view;
    return nullptr;
  }
  return view;
}

} // namespace

void qorDemoShowDrawingInfo()
{
  if (QorUiViewDrawingInfo* view = openInfoWindow()) {
    view->setDatabase(hostApplicationServices()->workingDatabase());
    ::InvalidateRect(view->m_hWnd, nullptr, TRUE);
  }
}

void qorDemoCloseDrawingInfo()
{
  if (::IsWindow(gDemoInfoWindow))
    ::DestroyWindow(gDemoInfoWindow);
  gDemoInfoWindow = nullptr;
}
