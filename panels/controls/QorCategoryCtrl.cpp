// QorCategoryCtrl.cpp - the category control's tabs and the views on them.
#include "QorCategoryCtrl.h"

#include "KyWinPaint.h"
#include "QorPanelsApp.h"
#include "QorUiCtrlListCat.h"
#include "QorUiTreeCtrlCat.h"

// The tab control has no run-time class of its own: the chain goes to the window.
IMPLEMENT_DYNAMIC(CCategoryCtrl, CWnd)

namespace {

enum QorCategoryCtrlText : unsigned {
  kListTabText = 23582,
  kTreeTabText = 23583,
};

} // namespace

// Creation sends WM_CREATE through WindowProc, so the tabs and both views are set up by onCreated
// before this returns.
BOOL CCategoryCtrl::create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CreateEx(0, WC_TABCONTROL, "", style, rect, parent, id);
}

RECT CCategoryCtrl::displayArea()
{
  RECT area;
  GetClientRect(&area);
  AdjustRect(FALSE, &area);
  return area;
}

void CCategoryCtrl::onCreated()
{
  // A created control hears of itself twice: as subclassed and by WM_CREATE.
  if (mController.listView())
    return;
  InsertItem(kListTab, qorPanelsText(kListTabText).c_str());
  InsertItem(kTreeTab, qorPanelsText(kTreeTabText).c_str());
  // Measured after the tabs are inserted, so that the tab row is left out of the views' area.
  const RECT area = displayArea();
  mController.createListView(this, area);
  mController.createTreeView(this, area);
  // Comes after both views are made, since showTab switches them only when both exist.
  setCurTab(kTreeTab);
  if (CWnd* parent = GetParent())
    SetFont(parent->GetFont(), FALSE);
}

void CCategoryCtrl::PreSubclassWindow()
{
  CTabCtrl::PreSubclassWindow();
  onCreated();
}

void CCategoryCtrl::setCurTab(int tab)
{
  // SetCurSel sends no TCN_SELCHANGE, so OnChildNotify does not run and the view has to be
  // switched here.
  SetCurSel(tab);
  showTab(tab);
}

void CCategoryCtrl::showTab(int tab)
{
  const RECT area = displayArea();
  if (mController.listView() && mController.treeView()) {
    if (tab == kListTab)
      mController.showList(area);
    else
      mController.showTree(area);
  }
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CCategoryCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT created = CTabCtrl::WindowProc(message, wParam, lParam);
    if (created != -1)
      onCreated();
    return created;
  }
  case WM_DESTROY:
    // The views go while this window still exists as their parent, before the base class handles
    // the message.
    mController.destroyViews();
    break;
  case WM_SIZE: {
    // The base call goes first, so displayArea measures the control after it has taken the new
    // size.
    const LRESULT sized = CTabCtrl::WindowProc(message, wParam, lParam);
    mController.resizeViews(displayArea());
    return sized;
  }
  case WM_ENABLE: {
    const LRESULT enabled = CTabCtrl::WindowProc(message, wParam, lParam);
    // Windows sends WM_ENABLE to this window and not to its children, so the views are told
    // separately.
    mController.enableViews(wParam != 0);
    return enabled;
  }
  case WM_STYLECHANGED:
    // Changes of the extended style carry GWL_EXSTYLE and go to the base class alone.
    if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
      const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
      mController.styleChanged(change->styleOld, change->styleNew);
    }
    break;
  default:
    break;
  }
  return CTabCtrl::WindowProc(message, wParam, lParam);
}

BOOL CCategoryCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // The parent's WM_NOTIFY is reflected to the control here. By TCN_SELCHANGE the user's click has
  // already moved the selection, so only the view is switched.
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (!header || header->code != TCN_SELCHANGE)
    return CTabCtrl::OnChildNotify(message, wParam, lParam, result);
  showTab(GetCurSel());
  SetFocus();
  if (result)
    *result = 0;
  return TRUE;
}
