// QorUiComboBoxEx.cpp - image combo boxes with marker items, first-letter
// search and accepted selections; the object combo.
#include "QorUiComboBoxEx.h"

#include <algorithm>

#include "KyComVariant.h"
#include "KyWinUser.h"
#include "QorCommonImages.h"
#include "QorPanelsApp.h"
#include "QorStrObjIdList.h"
#include "QorUiMarkers.h"
#include "QorUiMeasureDc.h"
#include "QorUiTextColors.h"

QorUiComboBoxEx::QorUiComboBoxEx() = default;
QorUiComboBoxEx::~QorUiComboBoxEx() = default;

std::string QorUiComboBoxEx::itemText(int index) const
{
  CString text;
  if (!m_hWnd || GetLBText(index, text) < 0)
    return {};
  return static_cast<const char*>(text);
}

bool QorUiComboBoxEx::validateSelection()
{
  const int index = m_hWnd ? GetCurSel() : -1;
  if (index < 0)
    return false; // the exchange fails and the dialog stays open
  const std::string text = itemText(index);
  if (mAllowMixed)
    mMixed = qorUiSameText(text, qorUiVariesText());
  if (mAllowNone)
    mNone = qorUiSameText(text, qorUiNoneText());
  mSelectionChanged = index != mCurrent;
  mCurrent = index;
  mSelectedText = text;
  return true;
}

void QorUiComboBoxEx::prepareControl()
{
  if (!m_hWnd || mToolTip)
    return;
  // The whole box is one tool whose text is asked for when it is about to show.
  mToolTip = std::make_unique<CToolTipCtrl>();
  if (!mToolTip->Create(this) || !mToolTip->AddTool(this, LPSTR_TEXTCALLBACK))
    mToolTip.reset();
}

bool QorUiComboBoxEx::isSelectionChanged() const
{
  return !(mAllowMixed && mMixed) && mSelectionChanged;
}

int QorUiComboBoxEx::findItemData(DWORD_PTR data) const
{
  const int n = m_hWnd ? GetCount() : 0;
  for (int i = 0; i < n; ++i)
    if (GetItemData(i) == data)
      return i;
  return -1;
}

int QorUiComboBoxEx::selectAndKeep(int index)
{
  if (index < 0 || SetCurSel(index) < 0)
    return -1;
  mCurrent = index;
  return index;
}

int QorUiComboBoxEx::selectItemData(DWORD_PTR data)
{
  return selectAndKeep(findItemData(data));
}

int QorUiComboBoxEx::findNoneItem() const
{
  return m_hWnd ? FindStringExact(-1, qorUiNoneText().c_str()) : -1;
}

int QorUiComboBoxEx::findVariesItem() const
{
  return m_hWnd ? FindStringExact(-1, qorUiVariesText().c_str()) : -1;
}

int QorUiComboBoxEx::selectNoneItem()
{
  return selectAndKeep(findNoneItem());
}

int QorUiComboBoxEx::selectVariesItem()
{
  return selectAndKeep(findVariesItem());
}

int QorUiComboBoxEx::insertItem(const std::string& text, int image, DWORD_PTR data, bool select)
{
  if (!m_hWnd)
    return -1;
  COMBOBOXEXITEM item;
  item.mask = CBEIF_TEXT | CBEIF_LPARAM;
  item.iItem = GetCount();
  item.pszText = const_cast<char*>(text.c_str());
  item.lParam = static_cast<LPARAM>(data);
  if (image != -1) {
    item.mask |= CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iImage = item.iSelectedImage = image;
  }
  const int index = InsertItem(&item);
  if (index >= 0 && select)
    selectAndKeep(index);
  return index;
}

int QorUiComboBoxEx::insertMeasuredItem(CDC* dc, const std::string& text, int image, DWORD_PTR data,
                                        bool select)
{
  if (insertItem(text, image, data, select) < 0 || !dc || !dc->m_hDC)
    return 0;
  SIZE size = {0, 0};
  GetTextExtentPoint32(dc->m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int QorUiComboBoxEx::addItemOnce(bool allowed, const std::string& text, int image, bool select)
{
  if (!allowed)
    return -1;
  if (const int found = m_hWnd ? FindStringExact(-1, text.c_str()) : -1; found >= 0)
    return found;
  return insertItem(text, image, 0, select);
}

int QorUiComboBoxEx::addNoneItem(bool select)
{
  return addItemOnce(mAllowNone, mNoneText.empty() ? qorUiNoneText() : mNoneText, noneItemImage(),
                     select);
}

int QorUiComboBoxEx::addVariesItem(bool select)
{
  return addItemOnce(mAllowMixed, mMixedText.empty() ? qorUiVariesText() : mMixedText,
                     variesItemImage(), select);
}

void QorUiComboBoxEx::showNoneItem(bool show)
{
  mAllowNone = show;
  if (show)
    addNoneItem(false);
  else if (const int found = findNoneItem(); found >= 0)
    DeleteItem(found);
}

void QorUiComboBoxEx::showVariesItem(bool show)
{
  mAllowMixed = show;
  if (show)
    addVariesItem(false);
  else if (const int found = findVariesItem(); found >= 0)
    DeleteItem(found);
}

void QorUiComboBoxEx::widenDropDown(int widest)
{
  SetDroppedWidth(static_cast<UINT>(std::max(GetDroppedWidth(), widest)));
}

void QorUiComboBoxEx::notifySelEndOk()
{
  if (CWnd* parent = GetParent())
    ::SendMessage(parent->m_hWnd, WM_COMMAND,
                  MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), CBN_SELENDOK),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void QorUiComboBoxEx::typeAhead(char typed)
{
  const int n = GetCount();
  const int selected = GetCurSel();
  const int first = selected < 0 ? 0 : selected + 1;
  const int visits = selected < 0 ? n : n - 1;
  const int wanted = std::toupper(static_cast<unsigned char>(typed));
  for (int step = 0; step < visits; ++step) {
    const int index = (first + step) % n;
    const std::string text = itemText(index);
    if (text.empty() || std::toupper(static_cast<unsigned char>(text[0])) != wanted)
      continue;
    if (SetCurSel(index) < 0)
      return;
    // While the list is open the choice is told as it closes.
    if (GetDroppedState())
      mNotifyOnClose = true;
    else
      notifySelEndOk();
    return;
  }
}

BOOL QorUiComboBoxEx::PreTranslateMessage(MSG* msg)
{
  if (qorUiIsMouseMessage(msg->message) && mToolTip)
    mToolTip->RelayEvent(msg);
  const bool modified = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
  if (msg->message == WM_CHAR && !modified && msg->wParam >= 0x20 && msg->wParam < 0x7F)
    typeAhead(static_cast<char>(msg->wParam)); // the control still gets the character
  return CComboBoxEx::PreTranslateMessage(msg);
}

BOOL QorUiComboBoxEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN)
    mNotifyOnClose = false;
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP && mNotifyOnClose) {
    mNotifyOnClose = false;
    notifySelEndOk();
  }
  // The parent hears the notification as well.
  return CComboBoxEx::OnChildNotify(message, wParam, lParam, result);
}

bool QorUiComboBoxEx::answerToolTip(NMHDR* header)
{
  if (!mToolTip || header->hwndFrom != mToolTip->m_hWnd)
    return false;
  const int index = GetCurSel();
  const std::string text = index >= 0 ? itemText(index) : std::string();
  RECT client;
  GetClientRect(&client);
  const int room =
      client.right - client.left - GetSystemMetrics(SM_CXSMICON) - GetSystemMetrics(SM_CXVSCROLL);
  QorUiMeasureDc measure(m_hWnd);
  // A text that fits is shown by the box itself: no tip then.
  mTipText = measure.width(text) <= room ? std::string() : text;
  if (header->code == TTN_NEEDTEXTW) {
    // The whole text, as the narrow answer gives it: the tip's own buffer
    // holds only 79 units.
    kyUtf16FromUtf8(mTipText, mTipTextWide);
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = mTipTextWide.data();
  } else {
    reinterpret_cast<NMTTDISPINFOA*>(header)->lpszText = mTipText.data();
  }
  return true;
}

LRESULT QorUiComboBoxEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NOTIFY && lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if ((header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) && answerToolTip(header))
      return 0;
  }
  if (message == WM_CTLCOLOREDIT) {
    const LRESULT brush = CComboBoxEx::WindowProc(message, wParam, lParam);
    if (wParam)
      onEditColor(reinterpret_cast<HDC>(wParam));
    return brush;
  }
  return CComboBoxEx::WindowProc(message, wParam, lParam);
}

// The base with an additional item.

namespace {

std::string& sharedCaption()
{
  static std::string caption;
  return caption;
}

} // namespace

QorUiComboExBase::QorUiComboExBase(bool showAdditional) : mShowAdditional(showAdditional)
{
  if (sharedCaption().empty())
    sharedCaption() = qorPanelsText(23539);
}

const std::string& QorUiComboExBase::defaultCaption()
{
  return sharedCaption();
}

int QorUiComboExBase::addAdditionalItem(CDC* dc, int code)
{
  if (!mShowAdditional)
    return 0;
  return insertMeasuredItem(dc, mCaption.empty() ? sharedCaption() : mCaption, code,
                            static_cast<DWORD_PTR>(code), false);
}

// The object combo.

int QorUiComboExObject::computeItemImage()
{
  if (!mClass)
    return QorImageListObject::kGenericImage; // not stored
  const int image = QorImageListObject::instance().indexOfClass(mClass);
  if (image >= 0)
    mItemImage = image;
  return image;
}

void QorUiComboExObject::prepareControl()
{
  QorUiComboBoxEx::prepareControl();
  if (mImagesReady || !m_hWnd)
    return;
  if (!GetImageList())
    SendMessage(CBEM_SETIMAGELIST, 0,
                reinterpret_cast<LPARAM>(QorImageListObject::instance().imageList()));
  mImagesReady = true;
  const int image = computeItemImage();
  if (!mClass)
    mItemImage = image;
}

DWORD_PTR QorUiComboExObject::dataOf(KyDbObjectId id)
{
  // Ids are wider than an item's data: the data number an entry of the table
  // beside the items, 0 standing for the null id as the markers carry it.
  if (id.isNull())
    return 0;
  auto [at, added] = mIdIndex.try_emplace(id, mIds.size());
  if (added)
    mIds.push_back(id);
  return static_cast<DWORD_PTR>(at->second + 1);
}

void QorUiComboExObject::fillFromList(const QorStrObjIdList& list, int index)
{
  QorUiMeasureDc measure(m_hWnd);
  if (!m_hWnd || !measure.dc())
    return;
  prepareControl();
  ResetContent();
  mIds.clear();
  mIdIndex.clear();
  int widest = 0;
  for (QorStrObjIdListIterator it(list); !it.done(); it.next()) {
    QorRmCString name;
    KyDbObjectId id;
    it.getCurrent(name, id);
    const std::string text = name.c_str();
    insertItem(text, mItemImage, dataOf(id), false);
    widest = std::max(widest, measure.width(text));
  }
  widenDropDown(widest + GetSystemMetrics(SM_CXSMICON) + 2 * GetSystemMetrics(SM_CXVSCROLL));
  if (GetCount() > 0 && index != -1)
    if (selectAndKeep(index) < 0)
      forgetSelection();
}

int QorUiComboExObject::addItem(const std::string& text, KyDbObjectId id, bool select)
{
  return insertItem(text, mItemImage, dataOf(id), select);
}

int QorUiComboExObject::findObjectId(KyDbObjectId id) const
{
  if (id.isNull())
    return findItemData(0);
  const auto at = mIdIndex.find(id);
  return at == mIdIndex.end() ? -1 : findItemData(static_cast<DWORD_PTR>(at->second + 1));
}

KyDbObjectId QorUiComboExObject::objectIdAt(int index) const
{
  if (!m_hWnd || index < 0 || index >= GetCount())
    return KyDbObjectId();
  const DWORD_PTR data = GetItemData(index);
  return data == 0 || data > mIds.size() ? KyDbObjectId() : mIds[data - 1];
}

int QorUiComboExObject::selectObjectId(KyDbObjectId id)
{
  return selectAndKeep(findObjectId(id));
}

bool QorUiComboExObject::setReferenceIndex(int index, bool select)
{
  if (!m_hWnd || index < 0 || index >= GetCount())
    return false;
  mReference = index;
  if (select)
    selectAndKeep(index);
  return true;
}

void QorUiComboExObject::selectReference()
{
  if (mReference >= 0)
    selectAndKeep(mReference);
}

int QorUiComboExObject::setSource(const KyRxClass* cls)
{
  if (cls == mClass)
    return mItemImage;
  mClass = cls;
  return mImagesReady ? computeItemImage() : mItemImage;
}

void QorUiComboExObject::onEditColor(HDC dc)
{
  const int selected = GetCurSel();
  if (mColors && mReference >= 0 && selected >= 0)
    mColors->applyComparedColor(dc, selected, mReference, true);
}

// Data exchange.

void qorDdxComboBoxEx(CDataExchange* dx, int id, QorUiComboBoxEx& box)
{
  DDX_Control(dx, id, box);
  if (!box.m_hWnd)
    return;
  if (!dx->m_bSaveAndValidate) {
    box.prepareControl();
    return;
  }
  dx->PrepareCtrl(id);
  if (box.IsWindowEnabled() && !box.validateSelection())
    dx->Fail();
}

void qorDdxComboExBase(CDataExchange* dx, int id, QorUiComboExBase& box)
{
  qorDdxComboBoxEx(dx, id, box);
}

void qorDdxComboExObject(CDataExchange* dx, int id, QorUiComboExObject& box)
{
  qorDdxComboBoxEx(dx, id, box);
}
