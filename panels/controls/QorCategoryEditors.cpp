// QorCategoryEditors.cpp - the category control's in-place cell editors.
#include "QorCategoryEditors.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorCategoryDataController.h"
#include "QorUiDrawHelpers.h"

namespace {

bool isDigit(UINT ch)
{
  return ch >= '0' && ch <= '9';
}

bool isExponent(char ch)
{
  return ch == 'e' || ch == 'E';
}

bool isFloatType(VARTYPE type)
{
  return type == VT_R4 || type == VT_R8;
}

bool isIntegerType(VARTYPE type)
{
  return type == VT_I2 || type == VT_I4;
}

bool sameText(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

/// A whole text read as a 32-bit integer; false for anything else.
bool readInt32(const std::string& text, long& value)
{
  if (text.empty())
    return false;
  char* end = nullptr;
  errno = 0;
  const long long read = std::strtoll(text.c_str(), &end, 10);
  if (*end || errno || read < INT32_MIN || read > INT32_MAX)
    return false;
  value = static_cast<long>(read);
  return true;
}

std::string formatLong(long value)
{
  char text[24];
  std::snprintf(text, sizeof text, "%ld", value);
  return text;
}

/// The value converted to the type the cell holds now; false when it can't be.
bool toCellType(const CCatDataSubItem& cell, const CComVariant& in, CComVariant& out)
{
  const CComVariant current = cell.getValue();
  return SUCCEEDED(VariantChangeType(&out, &in, 0, current.vt));
}

// The editors close by a posted message, so a close asked for inside a
// notification lands after the notification's sender is done with them.
void postClose(const CWnd& editor)
{
  editor.PostMessage(WM_CLOSE);
}

/// The list tells the end of a choice before its selection moves, so the
/// choice is stored once the list is done with it.
UINT commitMessage()
{
  static const UINT message = RegisterWindowMessage("QorCatComboCommit");
  return message;
}

} // namespace

int qorCatDroppedWidth(CWnd& combo, const std::vector<std::string>& texts, int height)
{
  HDC dc = GetDC(combo.m_hWnd);
  HGDIOBJ old = SelectObject(dc, combo.GetFont());
  int widest = 0;
  for (const std::string& text : texts) {
    SIZE size = {};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, old);
  ReleaseDC(combo.m_hWnd, dc);
  return widest + GetSystemMetrics(SM_CXVSCROLL) * (height > 200 ? 2 : 1);
}

// ---- CCatDataEdit ---------------------------------------------------------------

CCatDataEdit::CCatDataEdit(CCategoryDataController* controller, CCatDataSubItem* cell)
    : mController(controller), mCell(cell), mItem(cell ? cell->getOwner() : nullptr)
{
}

CCatDataEdit::~CCatDataEdit()
{
  // The window of an edit deleted while open commits as it loses the focus.
  if (GetSafeHwnd())
    DestroyWindow();
}

bool CCatDataEdit::isInteger() const
{
  return mCell && isIntegerType(mCell->getType());
}

void CCatDataEdit::onCreated()
{
  SetWindowText(mCell->getText().c_str());
  SetModify(FALSE);
  if (const int limit = mCell->getValidation().getLimit(); limit > 0)
    LimitText(limit);
  if (isInteger())
    makeSpin();
  if (CWnd* view = GetParent())
    SetFont(view->GetFont(), FALSE);
  SetFocus();
  SetSel(0, -1);
}

void CCatDataEdit::makeSpin()
{
  CWnd* view = GetParent();
  if (!view)
    return;
  RECT box;
  GetWindowRect(&box);
  view->ScreenToClient(&box);
  const int height = box.bottom - box.top;
  const RECT at = {box.right, box.top - 1, box.right + height + 1, box.bottom + 1};
  auto spin = std::make_unique<CSpinButtonCtrl>();
  if (!spin->CreateEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                      at, view, kCatSpinId))
    return;
  spin->SetBuddy(this);
  mSpins.push_back(std::move(spin));
  SendMessage(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(0, 5));
  long value = 0;
  if (readInt32(mCell->getText(), value))
    SetWindowText(formatLong(value).c_str());
}

bool CCatDataEdit::filterChar(UINT ch) const
{
  if (ch == VK_BACK)
    return true;
  const VARTYPE type = mCell ? mCell->getType() : VARTYPE{VT_EMPTY};
  if (!isIntegerType(type) && !isFloatType(type))
    return true;
  if (isDigit(ch))
    return true;
  const std::string text = GetWindowText();
  int start = 0, end = 0;
  GetSel(start, end);
  start = std::clamp(start, 0, static_cast<int>(text.size()));
  end = std::clamp(end, start, static_cast<int>(text.size()));
  const std::string before = text.substr(0, static_cast<std::size_t>(start));
  const std::string after = text.substr(static_cast<std::size_t>(end));
  const std::string outside = before + after;
  const bool signAtStart = start == 0 && (after.empty() || after[0] != '-');
  if (isIntegerType(type))
    return ch == '-' && signAtStart;
  if (ch == '-' || ch == '+')
    return signAtStart || (!before.empty() && isExponent(before.back()));
  const auto hasExponent = [](const std::string& s) {
    return s.find_first_of("eE") != std::string::npos;
  };
  if (ch == '.')
    return outside.find('.') == std::string::npos && !hasExponent(before);
  if (isExponent(static_cast<char>(ch)))
    return !hasExponent(outside) && after.find('.') == std::string::npos;
  return false;
}

void CCatDataEdit::commit()
{
  if (mCancelled || !mCell) {
    postClose(*this);
    return;
  }
  std::string text = GetWindowText();
  const VARTYPE type = mCell->getType();
  if (text.empty() && (isIntegerType(type) || isFloatType(type)))
    text = "0";
  if (isFloatType(type) && !text.empty() && isExponent(text.back()))
    text += "0";
  const CComVariant value = qorCatTextValue(text);
  if (!mCell->getValidation().isValid(value, type)) {
    SetSel(0, -1);
    return;
  }
  try {
    CComVariant converted;
    // Cleared through the controller, which writes the rows again: the
    // value's own rewrite still showed the item as varying.
    if (toCellType(*mCell, value, converted) && GetModify() &&
        mController->setValue(*mCell, converted, -1, 0) && mItem)
      mController->setVaries(mController->findItem(*mItem), false);
  } catch (...) {
    // A value the cell can't take is not stored; the edit still closes.
  }
  if (GetSafeHwnd())
    SetModify(FALSE);
  postClose(*this);
}

LRESULT CCatDataEdit::stepSpin(const NMUPDOWN& change)
{
  long value = 0;
  if (readInt32(GetWindowText(), value)) {
    std::int32_t low = 0, high = 0;
    mCell->getValidation().getRange(low, high);
    value = static_cast<long>(
        std::clamp<long long>(static_cast<long long>(value) - change.iDelta, low, high));
  }
  SetWindowText(formatLong(value).c_str());
  SetSel(0, -1);
  SetModify(TRUE);
  return 0;
}

BOOL CCatDataEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (!header || header->code != UDN_DELTAPOS)
    return CEdit::OnChildNotify(message, wParam, lParam, result);
  const LRESULT answer = stepSpin(*reinterpret_cast<const NMUPDOWN*>(lParam));
  if (result)
    *result = answer;
  return TRUE;
}

LRESULT CCatDataEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT made = CEdit::WindowProc(message, wParam, lParam);
    if (made != -1 && mCell)
      onCreated();
    return made;
  }
  case WM_GETDLGCODE:
    // Enter and Esc end the edit, not the dialog.
    return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
  case WM_CHAR:
    if (wParam == VK_RETURN || wParam == VK_ESCAPE || !filterChar(static_cast<UINT>(wParam)))
      return 0;
    break;
  case WM_KEYDOWN:
    if (wParam == VK_ESCAPE)
      mCancelled = true;
    if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
      postClose(*this);
      return 0;
    }
    break;
  case WM_NOTIFY: {
    LRESULT answer = 0;
    if (OnChildNotify(message, wParam, lParam, &answer))
      return answer;
    break;
  }
  case WM_KILLFOCUS: {
    const LRESULT done = CEdit::WindowProc(message, wParam, lParam);
    if (!mCancelled)
      commit();
    return done;
  }
  case WM_CLOSE:
    DestroyWindow();
    return 0;
  case WM_DESTROY:
    for (auto& spin : mSpins)
      if (spin->GetSafeHwnd())
        spin->DestroyWindow();
    mSpins.clear();
    break;
  default:
    break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// ---- CCatDataCombo --------------------------------------------------------------

CCatDataCombo::CCatDataCombo(CCategoryDataController* controller, CCatDataSubItem* cell)
    : mController(controller), mCell(cell)
{
}

int CCatDataCombo::selectString(const char* text)
{
  if (!text || !*text)
    return -1;
  CString entry;
  for (int i = 0; i < GetCount(); ++i) {
    GetLBText(i, entry);
    if (sameText(entry.GetString(), text)) {
      SetCurSel(i);
      mStart = i;
      return i;
    }
  }
  return -1;
}

std::int32_t CCatDataCombo::getEntryData(int index) const
{
  (void)index;
  return 0;
}

void CCatDataCombo::commit()
{
  const int index = GetCurSel();
  CString chosen;
  if (index >= 0)
    GetLBText(index, chosen);
  const std::string text = index >= 0 ? std::string(chosen.GetString()) : GetWindowText();
  CComVariant value = qorCatTextValue(text);
  if (mCell && mCell->getType() == VT_BOOL)
    value = CComVariant(sameText(text, qorCatBooleanText(true)));
  try {
    if (mCell && mCell->getValidation().isValid(value, mCell->getType()) && index != mStart)
      mController->setValue(*mCell, value, index, getEntryData(index));
  } catch (...) {
    // Nothing is stored; the list closes all the same.
  }
  postClose(*this);
}

BOOL CCatDataCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message != WM_COMMAND)
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
  switch (HIWORD(wParam)) {
  case CBN_KILLFOCUS:
  case CBN_SELENDCANCEL:
    postClose(*this);
    return TRUE;
  case CBN_SELENDOK:
    if (GetDroppedState())
      PostMessage(commitMessage());
    return TRUE;
  default:
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
  }
}

LRESULT CCatDataCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == commitMessage()) {
    commit();
    return 0;
  }
  switch (message) {
  case WM_GETDLGCODE:
    return CComboBox::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
  case WM_KEYDOWN:
    if (wParam == VK_TAB)
      commit();
    if (wParam == VK_RETURN) {
      commit();
      return 0;
    }
    if (wParam == VK_ESCAPE) {
      postClose(*this);
      return 0;
    }
    break;
  case WM_KILLFOCUS: {
    const HWND next = reinterpret_cast<HWND>(wParam);
    if (next != m_hWnd && !IsChild(m_hWnd, next))
      postClose(*this);
    break;
  }
  case WM_CLOSE:
    DestroyWindow();
    return 0;
  default:
    break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

// ---- CCatDataComboEx ------------------------------------------------------------

CCatDataComboEx::~CCatDataComboEx()
{
  releaseEntries();
}

void CCatDataComboEx::setImageList(CImageList* images, int imageSize)
{
  mImages = images;
  mImageSize = imageSize;
}

void CCatDataComboEx::setItemHeight(int height)
{
  mItemHeight = height;
}

int CCatDataComboEx::entryHeight() const
{
  return std::max(mImageSize, mItemHeight);
}

void CCatDataComboEx::addEntries(const std::vector<CCatComboItem>& entries)
{
  std::vector<std::string> texts;
  for (const CCatComboItem& entry : entries) {
    const int at = AddString(entry.text.c_str());
    if (at < 0)
      continue;
    SetItemData(at, reinterpret_cast<DWORD_PTR>(new CCatComboItem(entry)));
    texts.push_back(entry.text);
  }
  // The selection field is as high as an entry.
  const int wanted = qorCatDroppedWidth(*this, texts, mItemHeight * static_cast<int>(texts.size()));
  if (wanted > GetDroppedWidth())
    SetDroppedWidth(static_cast<UINT>(wanted));
}

std::int32_t CCatDataComboEx::getEntryData(int index) const
{
  if (index < 0 || index >= GetCount())
    return 0;
  const auto* entry = reinterpret_cast<const CCatComboItem*>(GetItemData(index));
  return entry ? entry->itemData : 0;
}

void CCatDataComboEx::releaseEntries()
{
  if (!GetSafeHwnd())
    return;
  for (int i = 0; i < GetCount(); ++i) {
    delete reinterpret_cast<CCatComboItem*>(GetItemData(i));
    SetItemData(i, 0);
  }
}

void CCatDataComboEx::drawEntry(const DRAWITEMSTRUCT& draw)
{
  if (static_cast<int>(draw.itemID) < 0)
    return;
  const auto* entry = reinterpret_cast<const CCatComboItem*>(draw.itemData);
  CString text;
  GetLBText(static_cast<int>(draw.itemID), text);
  const bool highlighted =
      (draw.itemState & ODS_SELECTED) && (draw.itemAction & (ODA_SELECT | ODA_FOCUS));
  CDC dc(draw.hDC);
  qorDrawIconAndText(&dc, draw.rcItem, text.GetString(), entry ? entry->image : -1, mImages,
                     GetFont(), highlighted, true);
}

BOOL CCatDataComboEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  if (message != WM_DRAWITEM)
    return CCatDataCombo::OnChildNotify(message, wParam, lParam, result);
  drawEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  if (result)
    *result = TRUE;
  return TRUE;
}

LRESULT CCatDataComboEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DESTROY)
    releaseEntries();
  return CCatDataCombo::WindowProc(message, wParam, lParam);
}

// ---- CCatDataButton -------------------------------------------------------------

CCatDataButton::CCatDataButton(CCategoryDataController* controller, CCatDataSubItem* cell)
    : mController(controller), mCell(cell)
{
}

LRESULT CCatDataButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE: {
    const LRESULT made = CButton::WindowProc(message, wParam, lParam);
    if (made != -1 && mToolTip.Create(this))
      mToolTip.AddTool(this, mCell ? mCell->getDisplayText().c_str() : "");
    return made;
  }
  case WM_GETDLGCODE:
    return CButton::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
  case WM_KEYDOWN:
    if (wParam == VK_ESCAPE) {
      postClose(*this);
      return 0;
    }
    if (wParam == VK_RETURN) {
      if (CWnd* view = GetParent())
        view->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0),
                          reinterpret_cast<LPARAM>(m_hWnd));
      return 0;
    }
    break;
  case WM_KILLFOCUS:
    postClose(*this);
    break;
  case WM_CLOSE:
    DestroyWindow();
    return 0;
  case WM_DESTROY:
    if (mToolTip.GetSafeHwnd())
      mToolTip.DestroyWindow();
    break;
  default:
    break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
