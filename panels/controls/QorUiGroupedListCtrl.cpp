// QorUiGroupedListCtrl.cpp - the object list's column records, its typed
// in-place editors and its answers to the grouped list's notifications.
#include "QorUiGroupedListCtrl.h"

#include <algorithm>
#include <utility>

#include "KyAfxCollections.h"
#include "KyAfxControls.h"
#include "KyComVariant.h"
#include "KyDbUnits.h"
#include "KyWinControlTypes.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorTextUtils.h"
#include "QorUiComboDlgDropdown.h"
#include "QorUiDlgSmall.h"

namespace {
constexpr DWORD kBoxStyle = 0x50800000;      // child, visible, border
constexpr DWORD kChoiceStyle = 0x50A00203;   // child, visible, border, scroll, strings, list
constexpr DWORD kDropDownStyle = 0x50000402; // child, visible, drop-down, any height
constexpr int kListRoom = 100;

/// A value box of the family whose text the grouped list's edit loop takes:
/// the box's own commit on Enter, Tab or focus loss would check the text and
/// report a refusal before the loop checks and reports it once more.
template <class Box> class InCellBox : public Box {
public:
  InCellBox(const std::string& label, int checkKind) : Box(label.c_str(), checkKind)
  {
    this->escapeCancels = false;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    const bool commitKey = message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_TAB);
    if (commitKey || message == WM_KILLFOCUS)
      return CEdit::WindowProc(message, wParam, lParam);
    return Box::WindowProc(message, wParam, lParam);
  }
};

CComVariant textVariant(const std::string& text)
{
  CComVariant value;
  value.vt = VT_BSTR;
  value.bstrVal = kyBstrFromUtf8(text);
  return value;
}

/// The value as text; false when it has none or does not convert.
bool valueText(const CLgcData* value, std::string& text)
{
  text.clear();
  if (!value || value->value.vt == VT_EMPTY)
    return false;
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value->value, 0, VT_BSTR)))
    return false;
  return kyUtf8FromUtf16(kyBstrView(converted.bstrVal), text);
}

double parsedValue(const CLgcData* value, int& status, int (*parse)(std::string_view, int, double&))
{
  std::string text;
  double number = 0.0;
  status = valueText(value, text) ? parse(text, -1, number) : kKyDbRtError;
  return status == kKyDbRtNorm ? number : 0.0;
}

/// Opens a value box over the rectangle with the cell's text read into it.
template <class Box>
HWND openValueBox(std::unique_ptr<Box>& member, std::unique_ptr<Box> box, CWnd* list,
                  const RECT& rect, UINT id, const std::string& text,
                  int (*parse)(std::string_view, int, double&))
{
  member = std::move(box);
  if (!member->CreateEx(0, "Edit", "", kBoxStyle, rect, list, id)) {
    member.reset();
    return nullptr;
  }
  // A cell that does not read leaves the box its own initial value.
  if (double value = 0.0; parse(text, -1, value) == kKyDbRtNorm)
    member->setValue(value, false);
  member->showValue(nullptr);
  member->SetSel(0, -1);
  return member->m_hWnd;
}

template <class Window> void destroyEditor(std::unique_ptr<Window>& editor)
{
  if (editor && editor->GetSafeHwnd())
    editor->DestroyWindow();
  editor.reset();
}

bool keyHeld(int key)
{
  return GetKeyState(key) < 0;
}
} // namespace

QorUiGroupedListCtrl::QorUiGroupedListCtrl()
{
  mRecords.emplace(-1, ColumnRecord());
}

QorUiGroupedListCtrl::~QorUiGroupedListCtrl() = default;

void QorUiGroupedListCtrl::resetContent()
{
  CGroupedListCtrl::resetContent();
  // The records named the columns just deleted.
  std::erase_if(mRecords, [](const auto& entry) { return entry.first != -1; });
}

CListGroup* QorUiGroupedListCtrl::addColumn(const std::string& title, int width, int key, int kind,
                                            CListGroup* parent, VARTYPE valueType)
{
  CListGroup* column = CGroupedListCtrl::addColumn(title, width, parent, valueType);
  ColumnRecord record;
  record.key = key;
  record.kind = kind;
  record.column = column;
  mRecords.emplace(key, record);
  return column;
}

CListGroup* QorUiGroupedListCtrl::addLabelledColumn(const std::string& title, int width, int key,
                                                    int kind, int checkKind,
                                                    const std::string& label, CListGroup* parent)
{
  CListGroup* column = addColumn(title, width, key, kind, parent, VT_BSTR);
  ColumnRecord& record = mRecords[key];
  record.label = label;
  record.checkKind = checkKind;
  return column;
}

CListGroup* QorUiGroupedListCtrl::addPlainColumn(const std::string& title, int width, int key,
                                                 CListGroup* parent, VARTYPE valueType)
{
  return addColumn(title, width, key, kPlainEditor, parent, valueType);
}

CListGroup* QorUiGroupedListCtrl::addDistanceColumn(const std::string& title, int width, int key,
                                                    int checkKind, const std::string& label,
                                                    CListGroup* parent)
{
  return addLabelledColumn(title, width, key, kDistanceEditor, checkKind, label, parent);
}

CListGroup* QorUiGroupedListCtrl::addAngleColumn(const std::string& title, int width, int key,
                                                 int checkKind, const std::string& label,
                                                 CListGroup* parent)
{
  return addLabelledColumn(title, width, key, kAngleEditor, checkKind, label, parent);
}

CListGroup* QorUiGroupedListCtrl::addChoiceColumn(const std::string& title, int width, int key,
                                                  CListGroup* parent)
{
  return addColumn(title, width, key, kChoiceEditor, parent, VT_BSTR);
}

CListGroup* QorUiGroupedListCtrl::addTextColumn(const std::string& title, int width, int key,
                                                CListGroup* parent)
{
  return addColumn(title, width, key, kTextEditor, parent, VT_BSTR);
}

CListGroup* QorUiGroupedListCtrl::addNumberColumn(const std::string& title, int width, int key,
                                                  int checkKind, const std::string& label,
                                                  CListGroup* parent)
{
  return addLabelledColumn(title, width, key, kNumberEditor, checkKind, label, parent);
}

CListGroup* QorUiGroupedListCtrl::addDropDownColumn(const std::string& title, int width, int key,
                                                    CListGroup* parent)
{
  return addColumn(title, width, key, kDropDownEditor, parent, VT_BSTR);
}

const QorUiGroupedListCtrl::ColumnRecord& QorUiGroupedListCtrl::findRecordByKey(int key) const
{
  const auto it = mRecords.find(key);
  return it != mRecords.end() ? it->second : mRecords.begin()->second;
}

const QorUiGroupedListCtrl::ColumnRecord&
QorUiGroupedListCtrl::findRecordByColumn(const CListGroup* column) const
{
  for (const auto& [key, record] : mRecords)
    if (record.column == column)
      return record;
  return mRecords.begin()->second;
}

double QorUiGroupedListCtrl::angleFromValue(const CLgcData* value, int& status)
{
  return parsedValue(value, status, kydbAngToF);
}

double QorUiGroupedListCtrl::distanceFromValue(const CLgcData* value, int& status)
{
  return parsedValue(value, status, kydbDisToF);
}

bool QorUiGroupedListCtrl::textFromValue(const CLgcData* value, std::string& text)
{
  return valueText(value, text);
}

void QorUiGroupedListCtrl::setValueText(CListGroup*, CLgcData* value, const std::string& text)
{
  if (value)
    value->value = textVariant(text);
}

// --- Notifications -----------------------------------------------------------

BOOL QorUiGroupedListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result)
{
  auto* record = reinterpret_cast<GLNMHDR*>(lParam);
  if (message != WM_NOTIFY || !record || record->hdr.hwndFrom != m_hWnd || record == mForwarded)
    return CGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
  Answer answer;
  switch (record->hdr.code) {
  case GLN_CANEDIT:
    answer = onCanEdit(*record);
    break;
  case GLN_ROWCLICK:
    answer = onRowClick(*record);
    break;
  case GLN_BEGINEDIT:
    answer = onBeginEdit(*record);
    break;
  case GLN_VALIDATE:
    answer = onValidate(*record);
    break;
  case GLN_ENDEDIT:
    answer = onEndEdit();
    break;
  case GLN_BEFORECHANGE:
    answer = onBeforeChange(*record);
    break;
  case GLN_VALUECHANGED:
    break;
  default:
    return CGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
  }
  LRESULT parentAnswer = 0;
  CWnd* parent = answer.parentToo ? GetParent() : nullptr;
  if (parent) {
    // The parent's own handlers hear it now; its reflection must not bring it back here.
    const GLNMHDR* outer = std::exchange(mForwarded, record);
    const BOOL heard = parent->OnNotify(wParam, lParam, &parentAnswer);
    mForwarded = outer;
    if (heard)
      answer.result = parentAnswer;
  }
  if (result)
    *result = answer.result;
  return TRUE;
}

QorUiGroupedListCtrl::Answer QorUiGroupedListCtrl::onCanEdit(const GLNMHDR& record)
{
  if (!record.column || record.row == -1)
    return {};
  if (!isRowSelected(record.row))
    return {1, true}; // the first click only selects
  if (!keyHeld(VK_CONTROL) && !keyHeld(VK_SHIFT))
    getItemText(record.column, record.row, mEditStartText);
  return {};
}

QorUiGroupedListCtrl::Answer QorUiGroupedListCtrl::onRowClick(const GLNMHDR& record)
{
  if (!(GetStyle() & GLS_MULTISELECT) || record.row < 0 || record.row >= getRowCount() ||
      !isRowSelected(record.row) || !record.column)
    return {};
  // A click on a value of a selected row keeps the selection, so that the
  // edit it starts changes every selected row.
  for (int key = 0; key < getValueColumnCount(); ++key)
    if (const auto it = mRecords.find(key);
        it != mRecords.end() && it->second.column == record.column)
      return {1, false};
  return {};
}

QorUiGroupedListCtrl::Answer QorUiGroupedListCtrl::onBeginEdit(GLNMHDR& record)
{
  const ColumnRecord& column = findRecordByColumn(record.column);
  if (column.kind <= kPlainEditor || column.kind > kDropDownEditor)
    return {};
  std::string text;
  getItemText(record.column, record.row, text);
  RECT cell;
  getCellRect(record.column, record.row, cell);
  HWND editor = nullptr;
  switch (column.kind) {
  case kDistanceEditor:
    editor = createDistanceEditor(text, column, record.row, cell);
    break;
  case kAngleEditor:
    editor = createAngleEditor(text, column, record.row, cell);
    break;
  case kCustomEditor:
    editor = createCustomEditor(text, column, record.row, cell);
    break;
  case kChoiceEditor:
    editor = createChoiceEditor(text, column, record.row, cell);
    break;
  case kTextEditor:
    editor = createTextEditor(text, column, record.row, cell);
    break;
  case kNumberEditor:
    editor = createNumberEditor(text, column, record.row, cell);
    break;
  default:
    editor = createDropDownEditor(text, column, record.row, cell, &record);
    break;
  }
  return {reinterpret_cast<LRESULT>(editor), false};
}

QorUiGroupedListCtrl::Answer QorUiGroupedListCtrl::onValidate(const GLNMHDR& record)
{
  const ColumnRecord& column = findRecordByColumn(record.column);
  if (column.kind <= kPlainEditor || column.kind > kDropDownEditor)
    return {};
  // An edit that ends without text (Esc, or a box emptied) changes no cell:
  // a refusal of what the box still shows would report an edit thrown away.
  std::string text;
  if (!valueText(reinterpret_cast<const CLgcData*>(record.extra), text) || text.empty())
    return {};
  int refused = 0;
  switch (column.kind) {
  case kDistanceEditor:
    refused = validateDistanceEditor();
    break;
  case kAngleEditor:
    refused = validateAngleEditor();
    break;
  case kCustomEditor:
    refused = validateCustomEditor();
    break;
  case kChoiceEditor:
    refused = validateChoiceEditor();
    break;
  case kTextEditor:
    refused = validateTextEditor();
    break;
  case kNumberEditor:
    refused = validateNumberEditor();
    break;
  default:
    refused = validateDropDownEditor();
    break;
  }
  return {refused, refused == 0};
}

QorUiGroupedListCtrl::Answer QorUiGroupedListCtrl::onEndEdit()
{
  destroyEditor(mSecondChoiceBox);
  destroyEditor(mChoiceBox);
  destroyEditor(mDropDownBox);
  destroyEditor(mAngleBox);
  destroyEditor(mDistanceBox);
  destroyEditor(mNumberBox);
  destroyEditor(mTextBox);
  mEditStartText.clear();
  return {};
}

QorUiGroupedListCtrl::Answer QorUiGroupedListCtrl::onBeforeChange(const GLNMHDR& record)
{
  auto* value = reinterpret_cast<CLgcData*>(record.extra);
  if (!value || !record.column || record.row < 0 || keyHeld(VK_ESCAPE))
    return {};
  const ColumnRecord& column = findRecordByColumn(record.column);
  int refused = 0;
  switch (column.kind) {
  case kDistanceEditor:
    refused = checkDistanceValue(record.column, record.row, value, column);
    break;
  case kAngleEditor:
    refused = checkAngleValue(record.column, record.row, value, column);
    break;
  case kCustomEditor:
    refused = checkCustomValue(record.column, record.row, value, column);
    break;
  case kChoiceEditor:
    refused = checkChoiceValue(record.column, record.row, value, column);
    break;
  case kTextEditor:
    refused = checkTextValue(record.column, record.row, value, column);
    break;
  case kNumberEditor:
    refused = checkNumberValue(record.column, record.row, value, column);
    break;
  case kDropDownEditor:
    refused = checkDropDownValue(record.column, record.row, value, column);
    break;
  default:
    break;
  }
  return {refused, refused == 0};
}

// --- Value checks ------------------------------------------------------------

int QorUiGroupedListCtrl::checkDistanceValue(CListGroup* column, int, CLgcData* value,
                                             const ColumnRecord&)
{
  int status = 0;
  const double distance = distanceFromValue(value, status);
  if (status != kKyDbRtNorm)
    return 1;
  // Every row stores the length as the drawing's units write it.
  std::string text;
  setValueText(column, value, qorFormatLength(distance, text));
  return 0;
}

int QorUiGroupedListCtrl::checkAngleValue(CListGroup* column, int, CLgcData* value,
                                          const ColumnRecord&)
{
  int status = 0;
  const double angle = angleFromValue(value, status);
  if (status != kKyDbRtNorm)
    return 1;
  std::string text;
  setValueText(column, value, qorFormatAngle(angle, text));
  return 0;
}

int QorUiGroupedListCtrl::checkChoiceValue(CListGroup*, int, CLgcData*, const ColumnRecord&)
{
  return 0;
}

int QorUiGroupedListCtrl::checkCustomValue(CListGroup*, int, CLgcData*, const ColumnRecord&)
{
  return 0;
}

int QorUiGroupedListCtrl::checkDropDownValue(CListGroup*, int, CLgcData*, const ColumnRecord&)
{
  return 0;
}

int QorUiGroupedListCtrl::checkNumberValue(CListGroup*, int, CLgcData*, const ColumnRecord&)
{
  return 0;
}

int QorUiGroupedListCtrl::checkTextValue(CListGroup*, int, CLgcData*, const ColumnRecord&)
{
  return 0;
}

int QorUiGroupedListCtrl::validateDistanceEditor()
{
  return mDistanceBox && mDistanceBox->GetSafeHwnd() &&
                 !mDistanceBox->validateText(mDistanceBox.get(), true)
             ? 1
             : 0;
}

int QorUiGroupedListCtrl::validateAngleEditor()
{
  return mAngleBox && mAngleBox->GetSafeHwnd() && !mAngleBox->validateText(mAngleBox.get(), true)
             ? 1
             : 0;
}

// --- Editors -----------------------------------------------------------------

RECT QorUiGroupedListCtrl::boxRect(const RECT& cell) const
{
  RECT rect = cell;
  if (rect.left < titleRect().right)
    rect.left = titleRect().right - 1;
  return rect;
}

RECT QorUiGroupedListCtrl::comboRect(const RECT& cell, int width) const
{
  RECT rect = cell;
  rect.bottom += kListRoom;
  rect.right = rect.left + width;
  RECT client;
  GetClientRect(&client);
  if (rect.right > client.right) {
    rect.left -= rect.right - client.right;
    rect.right = client.right;
  }
  const int border = GetSystemMetrics(SM_CXBORDER);
  if (rect.left < titleRect().right)
    rect.left = titleRect().right - 1;
  else if (rect.left < border)
    rect.left = border;
  return rect;
}

int QorUiGroupedListCtrl::textWidth(const std::string& text) const
{
  HDC dc = ::GetDC(m_hWnd);
  if (!dc)
    return 0;
  SIZE size = {0, 0};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::ReleaseDC(m_hWnd, dc);
  return size.cx;
}

HWND QorUiGroupedListCtrl::createDistanceEditor(const std::string& text, const ColumnRecord& record,
                                                int, const RECT& cell)
{
  return openValueBox<QorEditBoxDist>(
      mDistanceBox, std::make_unique<InCellBox<QorEditBoxDist>>(record.label, record.checkKind),
      this, boxRect(cell), kDistanceBoxId, text, kydbDisToF);
}

HWND QorUiGroupedListCtrl::createAngleEditor(const std::string& text, const ColumnRecord& record,
                                             int, const RECT& cell)
{
  return openValueBox<QorEditBoxAngle>(
      mAngleBox, std::make_unique<InCellBox<QorEditBoxAngle>>(record.label, record.checkKind), this,
      boxRect(cell), kAngleBoxId, text, kydbAngToF);
}

HWND QorUiGroupedListCtrl::createNumberEditor(const std::string& text, const ColumnRecord& record,
                                              int, const RECT& cell)
{
  auto box = std::make_unique<InCellBox<QorEditBoxDist>>(record.label, record.checkKind);
  // Whole numbers: decimal units without places.
  box->units = 2;
  box->precision = 0;
  return openValueBox<QorEditBoxDist>(mNumberBox, std::move(box), this, boxRect(cell), kNumberBoxId,
                                      text, kydbDisToF);
}

HWND QorUiGroupedListCtrl::createCustomEditor(const std::string&, const ColumnRecord&, int,
                                              const RECT&)
{
  return nullptr;
}

HWND QorUiGroupedListCtrl::createTextEditor(const std::string& text, const ColumnRecord&, int,
                                            const RECT& cell)
{
  mTextBox = std::make_unique<CEdit>();
  if (!mTextBox->CreateEx(0, "Edit", "", kBoxStyle, boxRect(cell), this, kTextBoxId)) {
    mTextBox.reset();
    return nullptr;
  }
  mTextBox->SetWindowText(text.c_str());
  mTextBox->SetSel(0, -1);
  return mTextBox->m_hWnd;
}

HWND QorUiGroupedListCtrl::createChoiceEditor(const std::string&, const ColumnRecord& record,
                                              int row, const RECT& cell)
{
  CStringArray entries;
  const auto selected = static_cast<int>(
      notifyParent(GLN_GETCHOICES, record.column, row, reinterpret_cast<LPARAM>(&entries)));
  const int cellWidth = cell.right - cell.left;
  int listWidth = cellWidth;
  for (int i = 0; i < entries.GetSize(); ++i)
    listWidth = std::max(listWidth, textWidth(entries[i]));
  mChoiceBox = std::make_unique<CComboBox>();
  if (!mChoiceBox->CreateEx(0, "ComboBox", "", kChoiceStyle, comboRect(cell, cellWidth), this,
                            kChoiceBoxId)) {
    mChoiceBox.reset();
    return nullptr;
  }
  for (int i = 0; i < entries.GetSize(); ++i)
    mChoiceBox->AddString(entries[i].c_str());
  mChoiceBox->SetCurSel(selected);
  mChoiceBox->SetDroppedWidth(static_cast<UINT>(listWidth));
  return mChoiceBox->m_hWnd;
}

HWND QorUiGroupedListCtrl::createDropDownEditor(const std::string& text, const ColumnRecord& record,
                                                int row, const RECT& cell, GLNMHDR* beginEdit)
{
  mDropDownBox = std::make_unique<QorUiComboDlgDropdown>();
  auto* dialog = reinterpret_cast<QorUiDlgDropdown*>(notifyParent(
      GLN_GETDROPDOWN, record.column, row, reinterpret_cast<LPARAM>(mDropDownBox.get())));
  mDropDownBox->setDropdown(dialog);
  const int width = std::max(static_cast<int>(cell.right - cell.left), textWidth(text));
  if (!mDropDownBox->CreateEx(0, "ComboBox", "", kDropDownStyle, comboRect(cell, width), this,
                              kDropDownBoxId)) {
    mDropDownBox.reset();
    return nullptr;
  }
  mDropDownBox->SetWindowText(text.c_str());
  // Clicks in the dialog count as clicks in the editor.
  if (beginEdit)
    beginEdit->extra = reinterpret_cast<LPARAM>(dialog ? dialog->m_hWnd : nullptr);
  return mDropDownBox->m_hWnd;
}

// --- Commands from the editors -------------------------------------------------

HWND QorUiGroupedListCtrl::editorWindow(UINT id) const
{
  return m_hWnd ? ::GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr;
}

void QorUiGroupedListCtrl::commitEditor(UINT id)
{
  if (HWND editor = editorWindow(id))
    ::PostMessage(editor, WM_CHAR, VK_RETURN, 0);
}

BOOL QorUiGroupedListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  const bool box = code == EN_KILLFOCUS && (id == kDistanceBoxId || id == kAngleBoxId ||
                                            id == kNumberBoxId || id == kTextBoxId);
  const bool choice = code == CBN_KILLFOCUS && (id == kSecondChoiceBoxId || id == kChoiceBoxId);
  if (!box && !choice)
    return CGroupedListCtrl::OnCommand(wParam, lParam);
  commitEditor(id);
  return TRUE;
}
