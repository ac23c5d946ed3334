// QorChildFrame.cpp - child frames in place of dialog controls, and the
// split frame over its splitter.
#include "QorChildFrame.h"

#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "QorPanelsModuleState.h"

IMPLEMENT_DYNCREATE(QorChildFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(QorChildSplitterFrame, QorChildFrame)

namespace {

constexpr const char* kFrameClass = "QorChildFrame30";
constexpr DWORD kPlacedStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP;

void registerFrameClass()
{
  WNDCLASSEX wc;
  if (GetClassInfoEx(AfxGetInstanceHandle(), kFrameClass, &wc))
    return;
  wc = WNDCLASSEX();
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kFrameClass;
  if (!RegisterClassEx(&wc))
    throw CResourceException();
}

} // namespace

QorChildFrame::QorChildFrame()
{
  registerFrameClass();
}

BOOL QorChildFrame::create(const char* name, DWORD style, const RECT& rect, CWnd* parent,
                           const CRuntimeClass* viewClass)
{
  AFX_MANAGE_STATE(qorPanelsModuleState());
  CCreateContext context;
  context.m_pNewViewClass = viewClass;
  return Create(kFrameClass, name, style, rect, parent, nullptr,
                WS_EX_CONTROLPARENT | WS_EX_TRANSPARENT, &context);
}

QorChildFrame* QorChildFrame::createFrameObject(const CRuntimeClass* frameClass)
{
  CObject* object = nullptr;
  try {
    object = frameClass ? frameClass->CreateObject() : nullptr;
  } catch (const CResourceException&) {
    return nullptr;
  }
  auto* frame = dynamic_cast<QorChildFrame*>(object);
  if (!frame)
    delete object;
  return frame;
}

bool QorChildFrame::replaceDialogControl(QorChildFrame* frame, CWnd* dialog, UINT controlId,
                                         const char* name, const CRuntimeClass* viewClass)
{
  if (!frame || !dialog || !::IsWindow(dialog->m_hWnd))
    return false;
  HWND control = ::GetDlgItem(dialog->m_hWnd, static_cast<int>(controlId));
  if (!::IsWindow(control))
    return false;
  RECT rect;
  ::GetWindowRect(control, &rect);
  dialog->ScreenToClient(&rect);
  ::DestroyWindow(control);
  try {
    if (!frame->create(name, kPlacedStyle, rect, dialog, viewClass))
      return false;
  } catch (const CResourceException&) {
    return false;
  }
  frame->SetDlgCtrlID(static_cast<int>(controlId));
  return true;
}

bool QorChildFrame::place(QorChildFrame* frame, CWnd* dialog, UINT controlId, const char* name,
                          const CRuntimeClass* viewClass)
{
  // A window refused while being made must not take its object with it:
  // the creator deletes it, once.
  frame->mPlacing = true;
  if (!replaceDialogControl(frame, dialog, controlId, name, viewClass)) {
    if (::IsWindow(frame->m_hWnd))
      frame->DestroyWindow();
    delete frame;
    return false;
  }
  frame->mPlacing = false;
  return true;
}

QorChildFrame* QorChildFrame::createInDialog(const CRuntimeClass* frameClass, CWnd* dialog,
                                             UINT controlId, const char* name, bool createNow,
                                             const CRuntimeClass* viewClass)
{
  if (!dialog || !::IsWindow(dialog->m_hWnd) ||
      !::IsWindow(::GetDlgItem(dialog->m_hWnd, static_cast<int>(controlId))))
    return nullptr;
  QorChildFrame* frame = createFrameObject(frameClass);
  if (!frame || !createNow)
    return frame;
  return place(frame, dialog, controlId, name, viewClass) ? frame : nullptr;
}

QorChildFrame* QorChildFrame::createChildFrameInDialog(CWnd* dialog, UINT controlId,
                                                       const char* name,
                                                       const CRuntimeClass* viewClass)
{
  return createInDialog(RUNTIME_CLASS(QorChildFrame), dialog, controlId, name, true, viewClass);
}

BOOL QorChildFrame::PreTranslateMessage(MSG* msg)
{
  AFX_MANAGE_STATE(qorPanelsModuleState());
  return CFrameWnd::PreTranslateMessage(msg);
}

void QorChildFrame::PostNcDestroy()
{
  if (!mPlacing)
    CFrameWnd::PostNcDestroy();
}

// --- The split frame --------------------------------------------------------

QorChildSplitterFrame* QorChildSplitterFrame::createInDialog(CWnd* dialog, int layoutType,
                                                             UINT controlId, const char* name,
                                                             const CRuntimeClass* viewClass)
{
  auto* frame =
      static_cast<QorChildSplitterFrame*>(createFrameObject(RUNTIME_CLASS(QorChildSplitterFrame)));
  if (!frame)
    return nullptr;
  frame->mLayoutType = layoutType;
  return place(frame, dialog, controlId, name, viewClass) ? frame : nullptr;
}

BOOL QorChildSplitterFrame::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
  AFX_MANAGE_STATE(qorPanelsModuleState());
  mSplitter.create(this, mLayoutType, context);
  ::UpdateWindow(m_hWnd);
  return TRUE;
}

void QorChildSplitterFrame::DoDataExchange(CDataExchange* dx)
{
  qorDdxSplitterWnd(dx, mSplitter.GetDlgCtrlID(), mSplitter);
}

LRESULT QorChildSplitterFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DESTROY) {
    AFX_MANAGE_STATE(qorPanelsModuleState());
    return QorChildFrame::WindowProc(message, wParam, lParam);
  }
  const LRESULT result = QorChildFrame::WindowProc(message, wParam, lParam);
  // The focused pane loses its look under the frame's painting: it is drawn again.
  if (message == WM_PAINT)
    if (HWND focus = ::GetFocus(); focus && ::IsChild(m_hWnd, focus))
      ::InvalidateRect(focus, nullptr, TRUE);
  return result;
}
