// KyUiWorksheet.cpp - the host's resizable worksheet.
#include "KyUiWorksheet.h"

#include <algorithm>

#include "KyWinCommCtrl.h"
#include "KyWinDialog.h"
#include "KyWinPaint.h"

// Makes a dialog resizable and keeps it from shrinking below its opening size. DoModal and Create
// both load the template through resizableTemplate and build the window from that changed copy.
// OnInitDialog then records the opening size, which WindowProc applies whenever Windows asks for
// the size limits.
IMPLEMENT_DYNAMIC(CNuUiDialogWorksheet, CNuUiDialog)

CNuUiDialogWorksheet::CNuUiDialogWorksheet(UINT templateId, CWnd* parent)
    : CNuUiDialog(templateId, parent)
{
}

bool CNuUiDialogWorksheet::resizableTemplate(UINT templateId, QorRmDialogTemplate& out) const
{
  if (!kyWinLoadDialogTemplate(AfxGetResourceHandle(), static_cast<int>(templateId), out))
    return false;
  // A sizing frame in place of the fixed one.
  out.style = (out.style & ~DS_MODALFRAME) | WS_THICKFRAME;
  return true;
}

INT_PTR CNuUiDialogWorksheet::DoModal()
{
  // The scope must be set before the template is loaded, since resizableTemplate looks it up
  // through AfxGetResourceHandle.
  const KyAfxResourceScope resources(AppResourceInstance());
  QorRmDialogTemplate t;
  if (!resizableTemplate(m_nIDTemplate, t))
    return -1;
  return DialogBoxIndirectParam(AfxGetResourceHandle(), t,
                                m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, kyAfxDlgProc,
                                reinterpret_cast<LPARAM>(this));
}

BOOL CNuUiDialogWorksheet::Create(UINT templateId, CWnd* parent)
{
  const KyAfxResourceScope resources(AppResourceInstance());
  QorRmDialogTemplate t;
  if (!resizableTemplate(templateId, t))
    return FALSE;
  // Stored only once the template has loaded, so a failed Create keeps the earlier id.
  m_nIDTemplate = templateId;
  return CreateIndirect(t, parent);
}

BOOL CNuUiDialogWorksheet::OnInitDialog()
{
  // The size it opens with is the smallest; a stored larger one comes after.
  RECT window;
  // The whole window is measured, frame included, because ptMinTrackSize limits the window and not
  // its client area.
  GetWindowRect(&window);
  mMinTrack = {window.right - window.left, window.bottom - window.top};
  RECT client;
  GetClientRect(&client);
  const int grip = GetSystemMetrics(SM_CXVSCROLL);
  // The grip and its move rule are in place before the base class's OnInitDialog runs. If the grip
  // can't be created, the dialog opens without one.
  if (::CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP,
                       client.right - grip, client.bottom - grip, grip, grip, m_hWnd,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(NUUI_IDC_SIZE_GRIP)), nullptr,
                       nullptr))
    SetControlProperty(NUUI_IDC_SIZE_GRIP, NUUI_MOVE_X | NUUI_MOVE_Y);
  return CNuUiDialog::OnInitDialog();
}

void CNuUiDialogWorksheet::SetTheme(CNuUiTheme* theme)
{
  if (theme == mTheme)
    return;
  mTheme = theme;
  ThemeModified();
}

void CNuUiDialogWorksheet::ThemeModified()
{
  if (m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CNuUiDialogWorksheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const LRESULT result = CNuUiDialog::WindowProc(message, wParam, lParam);
  // Until OnInitDialog has recorded a size, cx is 0 and the base class's answer stands. After that
  // the larger value wins in each direction: 300 from the base and 400 recorded give 400.
  if (message == WM_GETMINMAXINFO && mMinTrack.cx > 0) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = {std::max<LONG>(info->ptMinTrackSize.x, mMinTrack.cx),
                            std::max<LONG>(info->ptMinTrackSize.y, mMinTrack.cy)};
  }
  return result;
}
