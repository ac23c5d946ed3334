// QorUiComboDictRecords.cpp - the dictionary-record combo.
#include "QorUiComboDictRecords.h"

#include <algorithm>

#include "KyDbObject.h"
#include "KyEdInput.h"
#include "KyUtWcMatch.h"
#include "KyWinUser.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorRmFormat.h"
#include "QorRmWindows.h"
#include "QorTextUtils.h"
#include "QorUiDlgWildcard.h"
#include "QorUiMarkers.h"

QorUiComboDictRecords::QorUiComboDictRecords(const QorDict* dictionary, bool showFirstItem,
                                             bool /*ignored*/, bool reReadNames)
    : mWildcardListKey("MruLists"), mShowFirstItem(showFirstItem), mReReadNames(reReadNames)
{
  if (!dictionary)
    return;
  mDictionary = std::make_unique<QorDict>(dictionary->name().c_str(), dictionary->recordClass(),
                                          dictionary->secondClass(),
                                          dictionary->standardRecordFlag(), dictionary->database());
  if (!mDictionary->isValid(false))
    return;
  mDictionary->getNameIdList(mRecords);
  if (const std::unique_ptr<KyDbObject> record = mDictionary->createRecord())
    qorGetClassDisplayName(record->isA(), mKindName);
  mDatabase = mDictionary->database();
}

QorUiComboDictRecords::~QorUiComboDictRecords() = default;

std::string QorUiComboDictRecords::registrySection() const
{
  return "Preferences\\Dictionaries\\" + mKindName;
}

bool QorUiComboDictRecords::passes(const std::string& name) const
{
  return mWildcard.empty() || kyutWcMatchEx(name.c_str(), mWildcard.c_str(), true) == kKyEdNormal;
}

DWORD_PTR QorUiComboDictRecords::dataOf(KyDbObjectId id)
{
  // Ids are wider than an item's data: it numbers an entry of the table beside the items.
  mIds.push_back(id);
  return static_cast<DWORD_PTR>(mIds.size() - 1);
}

void QorUiComboDictRecords::addRecord(const std::string& name, KyDbObjectId id)
{
  if (passes(name))
    SetItemData(AddString(name.c_str()), dataOf(id));
}

bool QorUiComboDictRecords::fill()
{
  if (!m_hWnd || !mDictionary || !mDictionary->isValid(true))
    return false;
  CString remembered;
  GetLBText(GetCurSel(), remembered);
  const std::string kept = static_cast<const char*>(remembered);
  ResetContent();
  mIds.clear();
  if (mShowFirstItem) {
    const std::string first = mFirstItemText.empty() ? " " : "* " + mFirstItemText;
    SetItemData(AddString(first.c_str()), kFirstItemData);
  }
  QorRmCString name;
  KyDbObjectId id;
  for (int i = 0; i < mRecords.count(); ++i) {
    mRecords.getAt(i, name, id);
    if (!mReReadNames) {
      addRecord(name.c_str(), id);
      continue;
    }
    KyDbObject* object = qorOpenObject(id, KyDbOpenMode::eForRead);
    if (!object)
      continue; // records that can't be opened are left out
    if (const auto* record = QorDbDictRecord::cast(object))
      addRecord(record->recordName().empty() ? name.c_str() : record->recordName(), id);
    object->close();
  }
  const int found = kept.empty() ? -1 : FindStringExact(-1, kept.c_str());
  SetCurSel(found >= 0 ? found : 0);
  return true;
}

Kymo::ErrorStatus QorUiComboDictRecords::selectedObjectId(KyDbObjectId& id) const
{
  const int index = m_hWnd ? GetCurSel() : -1;
  if (index < 0)
    return Kymo::eInvalidIndex;
  const DWORD_PTR data = GetItemData(index);
  if (data == kFirstItemData) {
    id = KyDbObjectId();
    return Kymo::eOk;
  }
  if (data >= mIds.size() || mIds[data].isNull())
    return Kymo::eNullObjectId;
  id = mIds[data];
  return Kymo::eOk;
}

bool QorUiComboDictRecords::runWildcardDialog()
{
  QorUiDlgWildcard dialog(qorPanelsApp(), this);
  dialog.setSubKeyWord(mWildcardListKey);
  if (dialog.DoModal() == IDOK) {
    mWildcard = dialog.getWildcard();
    fill();
  }
  return true;
}

std::string QorUiComboDictRecords::tipText() const
{
  if (mWildcard.empty() || mWildcard == "*")
    return qorPanelsText(kTipAll);
  std::string text;
  QorRmFormat::format(text, qorPanelsText(kTipFiltered), mWildcard);
  return text;
}

LRESULT QorUiComboDictRecords::popTipUnless(bool keep, int /*ignored*/)
{
  if (!keep && mToolTip)
    mToolTip->Pop();
  return Default();
}

void QorUiComboDictRecords::PreSubclassWindow()
{
  // A control of a dialog's template is made before the object holds it.
  onCreated();
}

void QorUiComboDictRecords::onCreated()
{
  if (mCreated || !m_hWnd)
    return;
  mCreated = true;
  ModifyStyle(0, WS_VSCROLL | CBS_SORT);
  mToolTip = std::make_unique<CToolTipCtrl>();
  if (!mToolTip->Create(this) || !mToolTip->AddTool(this, LPSTR_TEXTCALLBACK, nullptr, 1))
    mToolTip.reset();
  QorRegDefsUi regDefs(mDatabase, qorPanelsApp(), registrySection());
  mWildcard = regDefs.getString("Wildcard", "");
  fill();
  SetCurSel(0);
}

void QorUiComboDictRecords::onDestroy()
{
  if (!mCreated)
    return;
  QorRegDefsUi regDefs(mDatabase, qorPanelsApp(), registrySection());
  regDefs.setString("Wildcard", mWildcard.c_str());
}

void QorUiComboDictRecords::onContextMenu()
{
  CMenu menu;
  {
    QorRmResourceSwitch resources(qorPanelsAppName());
    if (!menu.LoadMenu(kMenu))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  const bool filtered = !mWildcard.empty() && mWildcard != "*";
  popup->CheckMenuItem(filtered ? kWildcardCommand : kShowAllCommand, MF_BYCOMMAND | MF_CHECKED);
  POINT at;
  GetCursorPos(&at);
  const int chosen =
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, this);
  if (chosen == static_cast<int>(kWildcardCommand)) {
    runWildcardDialog();
    fill();
  } else if (chosen == static_cast<int>(kShowAllCommand)) {
    mWildcard.clear();
    fill();
  }
}

BOOL QorUiComboDictRecords::PreTranslateMessage(MSG* msg)
{
  if (mToolTip && qorUiIsMouseMessage(msg->message))
    mToolTip->RelayEvent(msg);
  return CNuUiComboBox::PreTranslateMessage(msg);
}

LRESULT QorUiComboDictRecords::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT created = CNuUiComboBox::WindowProc(message, wParam, lParam);
    if (created == -1)
      return -1;
    onCreated();
    return created;
  }
  case WM_DESTROY:
    onDestroy();
    break;
  case WM_RBUTTONDOWN:
    onContextMenu();
    return 0;
  case WM_NOTIFY: {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!mToolTip || !header || header->hwndFrom != mToolTip->m_hWnd ||
        (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW))
      break;
    mTip = tipText();
    if (header->code == TTN_NEEDTEXTA)
      reinterpret_cast<NMTTDISPINFOA*>(header)->lpszText = mTip.data();
    else {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
      const std::size_t n = std::min<std::size_t>(mTip.size(), 79);
      for (std::size_t i = 0; i < n; ++i)
        info->szText[i] = static_cast<unsigned char>(mTip[i]);
      info->szText[n] = 0;
    }
    ::SetWindowPos(mToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
  }
  default:
    break;
  }
  return CNuUiComboBox::WindowProc(message, wParam, lParam);
}
