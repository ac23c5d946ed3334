// QorUiCtrlCheckList.cpp - the check list and the check button.
#include "QorUiCtrlCheckList.h"

#include <memory>

#include "KyAfxWnd.h"
#include "KyWinPaint.h"
#include "QorCommonImages.h"
#include "QorUiTextColors.h"

namespace {

constexpr DWORD kListStyleBits = 0x3;
constexpr DWORD kCheckListStyle = LVS_LIST | LVS_SHAREIMAGELISTS;
constexpr UINT kUncheckedIcon = 12;
constexpr UINT kCheckedIcon = 11;

/// A change of the check box: the state image changed, to unchecked or checked.
/// A selection change carries the state image too, unchanged: it is none.
bool isCheckChange(const NMLISTVIEW* change)
{
  const UINT image = change->uNewState & LVIS_STATEIMAGEMASK;
  return (change->uChanged & LVIF_STATE) &&
         ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) &&
         (image == INDEXTOSTATEIMAGEMASK(1) || image == INDEXTOSTATEIMAGEMASK(2));
}

} // namespace

QorUiCtrlCheckList::QorUiCtrlCheckList()
{
  if (!mStateImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1))
    return;
  const QorCommonImages images;
  for (UINT icon : {kUncheckedIcon, kCheckedIcon})
    mStateImages.Add(images.getIconHandle(static_cast<int>(icon)));
}

void QorUiCtrlCheckList::initialize()
{
  if (!m_hWnd)
    return;
  if (!mInitialised) {
    ModifyStyle(kListStyleBits, kCheckListStyle);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_CHECKBOXES);
    if (smallImages)
      SetImageList(smallImages, LVSIL_SMALL);
    // The list's own check images make way for the shared icons.
    if (HIMAGELIST previous = SetImageList(&mStateImages, LVSIL_STATE);
        previous && previous != mStateImages.GetSafeHandle())
      ImageList_Destroy(previous);
    mInitialised = true;
  }
  if (smallImages && !GetImageList(LVSIL_SMALL))
    SetImageList(smallImages, LVSIL_SMALL);
}

int QorUiCtrlCheckList::insertItem(const std::string& text, int image, DWORD_PTR data, bool select)
{
  if (!m_hWnd)
    return -1;
  initialize();
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_PARAM | (image != -1 ? LVIF_IMAGE : 0u);
  item.iItem = GetItemCount();
  item.pszText = const_cast<char*>(text.c_str());
  item.lParam = static_cast<LPARAM>(data);
  item.iImage = image;
  const int index = InsertItem(&item);
  if (index >= 0 && select)
    selectItem(index);
  return index;
}

int QorUiCtrlCheckList::fill(const std::vector<Entry>& entries, const std::vector<int>& checked)
{
  if (!m_hWnd)
    return 0;
  initialize();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    LVITEM item;
    item.mask = LVIF_TEXT | (entries[i].image != -1 ? LVIF_IMAGE : 0u);
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<char*>(entries[i].text.c_str());
    item.iImage = entries[i].image;
    SetItemData(InsertItem(&item), entries[i].data);
  }
  for (int index : checked)
    setChecked(index, true);
  return GetItemCount();
}

bool QorUiCtrlCheckList::isChecked(int index) const
{
  return m_hWnd && GetItemState(index, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void QorUiCtrlCheckList::setChecked(int index, bool checked)
{
  SetItemState(index, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int QorUiCtrlCheckList::getCheckedItems(std::vector<int>& out) const
{
  out.clear();
  const int n = m_hWnd ? GetItemCount() : 0;
  for (int i = 0; i < n; ++i)
    if (isChecked(i))
      out.push_back(i);
  return static_cast<int>(out.size());
}

int QorUiCtrlCheckList::getItemText(int index, std::string& out) const
{
  if (!m_hWnd || index < 0 || index >= GetItemCount())
    return -1;
  out = static_cast<const char*>(GetItemText(index, 0));
  return static_cast<int>(out.size());
}

int QorUiCtrlCheckList::find(const std::string& text, int start, bool partial) const
{
  LVFINDINFO info;
  info.flags = LVFI_STRING | (partial ? LVFI_PARTIAL : 0u);
  info.psz = text.c_str();
  return m_hWnd ? FindItem(&info, start) : -1;
}

int QorUiCtrlCheckList::findItemExact(const std::string& text, int start) const
{
  return find(text, start, false);
}

int QorUiCtrlCheckList::findItemPartial(const std::string& text, int start) const
{
  return find(text, start, true);
}

DWORD_PTR QorUiCtrlCheckList::getItemDataAt(int index) const
{
  if (!m_hWnd || index < 0 || index >= GetItemCount())
    return 0;
  return GetItemData(index);
}

int QorUiCtrlCheckList::findItemByData(DWORD_PTR data) const
{
  const int n = m_hWnd ? GetItemCount() : 0;
  for (int i = 0; i < n; ++i)
    if (GetItemData(i) == data)
      return i;
  return -1;
}

int QorUiCtrlCheckList::selectItemByData(DWORD_PTR data)
{
  const int index = findItemByData(data);
  if (index >= 0)
    selectItem(index);
  return index;
}

void QorUiCtrlCheckList::notifyOwner()
{
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  if (!owner)
    owner = ::GetParent(m_hWnd);
  ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), kCheckChanged),
                reinterpret_cast<LPARAM>(m_hWnd));
}

void QorUiCtrlCheckList::onItemChanged(const NMLISTVIEW* change)
{
  if (mPropagating || !isCheckChange(change))
    return;
  const int changed = change->iItem;
  if ((GetItemState(changed, LVIS_SELECTED) & LVIS_SELECTED) && GetSelectedCount() > 1) {
    mPropagating = true;
    const bool checked = isChecked(changed);
    for (int i = GetNextItem(-1, LVNI_SELECTED); i != -1; i = GetNextItem(i, LVNI_SELECTED))
      setChecked(i, checked);
    mPropagating = false;
  }
  notifyOwner();
}

BOOL QorUiCtrlCheckList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (header && header->code == LVN_ITEMCHANGED) {
    onItemChanged(reinterpret_cast<const NMLISTVIEW*>(lParam));
    if (result)
      *result = 0;
    return TRUE; // the parent does not hear it
  }
  return QorUiListCtrl::OnChildNotify(message, wParam, lParam, result);
}

// The check button.

namespace {

struct SharedButtonColors {
  std::unique_ptr<QorUiTextColors> colors;
  int liveButtons = 0;
};

SharedButtonColors& shared()
{
  static SharedButtonColors s;
  return s;
}

} // namespace

QorUiCtrlCheckButton::QorUiCtrlCheckButton(bool compareColors, bool triStateAllowed)
    : mTriStateAllowed(triStateAllowed), mCompareColors(compareColors)
{
  if (shared().liveButtons++ == 0)
    shared().colors = std::make_unique<QorUiTextColors>(true);
}

QorUiCtrlCheckButton::~QorUiCtrlCheckButton()
{
  if (--shared().liveButtons == 0)
    shared().colors.reset();
}

QorUiTextColors* QorUiCtrlCheckButton::sharedColors()
{
  return shared().colors.get();
}

void QorUiCtrlCheckButton::redrawNow()
{
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

int QorUiCtrlCheckButton::sync(bool fromWindow)
{
  if (!m_hWnd)
    return 0;
  if (fromWindow) {
    const int state = GetCheck();
    mChecked = state == BST_CHECKED;
    mIndeterminate = state == BST_INDETERMINATE;
    return state;
  }
  const int state = mIndeterminate ? BST_INDETERMINATE : mChecked ? BST_CHECKED : BST_UNCHECKED;
  // The window procedure follows a set check; the members already say it.
  CButton::WindowProc(BM_SETCHECK, static_cast<WPARAM>(state), 0);
  if (mCompareColors && IsWindowVisible())
    redrawNow();
  return state;
}

void QorUiCtrlCheckButton::setCheck(bool checked)
{
  sync(true);
  if (mIndeterminate)
    return;
  mChecked = checked;
  sync(false);
}

void QorUiCtrlCheckButton::setIndeterminate(bool indeterminate)
{
  sync(true);
  if (mIndeterminate == indeterminate)
    return;
  mChecked = false;
  mIndeterminate = indeterminate;
  sync(false);
}

void QorUiCtrlCheckButton::setState(int state)
{
  if (state == 0 || state == 1)
    setCheck(state == 1);
  else if (state == 2)
    setIndeterminate(true);
}

bool QorUiCtrlCheckButton::getCheck()
{
  sync(true);
  return mChecked;
}

bool QorUiCtrlCheckButton::isIndeterminate()
{
  sync(true);
  return mIndeterminate;
}

int QorUiCtrlCheckButton::getState()
{
  sync(true);
  return mIndeterminate ? 2 : mChecked ? 1 : 0;
}

bool QorUiCtrlCheckButton::setReferenceState(int state)
{
  if (!mCompareColors || (state == 2 && !mTriStateAllowed))
    return false;
  if (state != mReferenceState) {
    mReferenceState = state;
    sync(false);
  }
  return true;
}

void QorUiCtrlCheckButton::setCompareColors(bool compare)
{
  if (compare == mCompareColors)
    return;
  mCompareColors = compare;
  sync(false);
}

void QorUiCtrlCheckButton::PreSubclassWindow()
{
  sync(false);
}

LRESULT QorUiCtrlCheckButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const LRESULT result = CButton::WindowProc(message, wParam, lParam);
  if (message == BM_SETCHECK && m_hWnd) {
    sync(true);
    if (mCompareColors)
      redrawNow();
  }
  return result;
}

BOOL QorUiCtrlCheckButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result)
{
  if (message != WM_CTLCOLORBTN && message != WM_CTLCOLORSTATIC)
    return CButton::OnChildNotify(message, wParam, lParam, result);
  // The default colours first; the text colour then tells the comparison.
  const LRESULT brush = ::DefWindowProc(::GetParent(m_hWnd), message, wParam, lParam);
  HDC dc = reinterpret_cast<HDC>(wParam);
  if (sharedColors() && dc && mCompareColors && !mIndeterminate)
    sharedColors()->applyComparedColor(dc, mChecked ? 1 : 0, mReferenceState, true);
  if (result)
    *result = brush;
  return TRUE;
}

void qorDdxCheckList(CDataExchange* dx, int id, QorUiCtrlCheckList& list)
{
  DDX_Control(dx, id, list);
  if (!list.m_hWnd)
    return;
  if (!dx->m_bSaveAndValidate) {
    list.initialize();
    return;
  }
  dx->PrepareCtrl(id);
  if (list.IsWindowEnabled() && !list.isReady())
    dx->Fail();
}
