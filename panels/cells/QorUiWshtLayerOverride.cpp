// QorUiWshtLayerOverride.cpp - a layer-name override, one value per field.
#include "QorUiWshtLayerOverride.h"

#include <algorithm>
#include <functional>

#include "KyComVariant.h"
#include "KyQorUkLayerComponentField.h"
#include "KyQorUkLayerDescriptiveField.h"
#include "KyQorUkLayerStandard.h"
#include "KyQorUkLayerStandardsList.h"
#include "QorDbEntity.h"
#include "QorDocumentLock.h"
#include "QorGroupedListCollation.h"
#include "QorGroupedListNodes.h"
#include "QorLayerKeyAPI.h"
#include "QorObjExPtr.h"
#include "QorPanelsApp.h"
#include "QorUiDlgLayerFieldDescOptions.h"

namespace {

// Ids resolved through qorPanelsText(): the refusal that takeValue() shows and the two headings
// that OnInitDialog() sets.
enum QorUiWshtLayerOverrideText : unsigned {
  kFieldValueRefused = 23772,
  kFieldHeading = 23794,
  kValueHeading = 23795,
};

constexpr DWORD kListStyles = WS_VISIBLE | WS_TABSTOP | WS_BORDER | GLS_NOCOLUMNHILITE |
                              GLS_OWNERDRAW | GLS_NOCOLUMNMOVE | GLS_CLICKEDIT;

/// Equal in the locale's collation, letter case aside.
bool sameKeyName(const std::string& a, const std::string& b)
{
  // Both names become sort keys from one collator, so the comparison follows its collation rules
  // instead of the bytes. Sort keys can only be compared when the same collator made them.
  const QorTitleCollator collator = qorOpenTitleCollator();
  return qorSortKeyOf(collator.get(), a) == qorSortKeyOf(collator.get(), b);
}

/// The longest text the descriptive field takes: its components' widths.
int nameFieldWidth(const KyQorUkLayerStandard& standard, int field)
{
  const KyQorUkLayerDescriptiveField* descriptive = standard.descriptiveFieldAt(field);
  // The zero reaches EM_LIMITTEXT through onBeginEdit(), and an edit control takes zero as its own
  // maximum, so a field unknown to the standard leaves typing unlimited and doesn't block it.
  if (!descriptive)
    return 0;
  // Components that the standard doesn't find add nothing. Widths of 1 and 4 give 5, with no room
  // counted for separators.
  int width = 0;
  for (int position = 0; position < descriptive->componentCount(); ++position)
    if (const KyQorUkLayerComponentField* component =
            standard.componentFieldAt(descriptive->componentAt(position)))
      width += component->width();
  return width;
}

} // namespace

QorUiWshtLayerOverride::QorUiWshtLayerOverride(IUnknown* object, CWnd* parent)
    : QorUiDlgWorksheetInterface(qorPanelsApp(), kTemplate, parent, object, kDispatchId),
      mObject(object)
{
}

// The first colon ends the key and commas part the values; a later colon stays inside its value.
// "KEY:A,,B" gives "KEY" with "A", "" and "B", "KEY:" gives one empty value, and "KEY" alone gives
// none.
void QorUiWshtLayerOverride::setOverrideString(const std::string& text)
{
  if (text.empty())
    return;
  const std::size_t colon = text.find(':');
  mKeyName = text.substr(0, colon);
  mValues.clear();
  if (colon == std::string::npos)
    return;
  // Every piece counts, empty ones too: a value's place names its field.
  for (std::size_t from = colon + 1;;) {
    // For the last piece find() returns npos, and substr() cuts the oversized count at the end of
    // the text. After a trailing comma `from` equals the text's size, where substr() still returns
    // an empty string, so "KEY:A," has two values.
    const std::size_t comma = text.find(',', from);
    mValues.push_back(text.substr(from, comma - from));
    if (comma == std::string::npos)
      return;
    from = comma + 1;
  }
}

void QorUiWshtLayerOverride::getOverrideString(std::string& out) const
{
  // Only fill() sets mKeyInForce, so the key part is empty until the list has been filled.
  out = mKeyInForce;
  if (mValues.empty())
    return;
  out += ':';
  for (std::size_t i = 0; i < mValues.size(); ++i)
    out += (i ? "," : "") + mValues[i];
}

void QorUiWshtLayerOverride::setChecked(bool on)
{
  mChecked = on ? BST_CHECKED : BST_UNCHECKED;
  // Before the window exists the state is only stored; OnInitDialog() calls this method again to
  // bring the button and the list in line with it.
  if (!GetSafeHwnd())
    return;
  mCheckButton.SetCheck(mChecked);
  showCheckState();
}

void QorUiWshtLayerOverride::showCheckState()
{
  if (!mList.GetSafeHwnd())
    return;
  // The values can be edited only while the box is clear.
  mList.EnableWindow(!isChecked());
  mList.redraw();
}

void QorUiWshtLayerOverride::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetInterface::DoDataExchange(dx);
  DDX_Control(dx, kCheckButton, mCheckButton);
  DDX_Check(dx, kCheckButton, mChecked);
}

BOOL QorUiWshtLayerOverride::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetInterface::OnInitDialog();
  SetControlProperty(kTitleLabel, NUUI_SIZE_X);
  SetControlProperty(kKeyLabel, NUUI_SIZE_X);
  SetControlProperty(kList, NUUI_SIZE_X | NUUI_SIZE_Y);
  SetControlProperty(kCheckButton, NUUI_SIZE_X | NUUI_MOVE_Y);
  for (const int button : {IDOK, IDCANCEL})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
  // mValueColumn stays null when the list or its column can't be created, which is why the other
  // methods test it before they touch a cell.
  if (mList.createOverControl(kListStyles, this, kList)) {
    mList.SetFont(GetFont());
    mList.setName(qorPanelsText(kFieldHeading).c_str());
    mValueColumn = mList.addColumn(qorPanelsText(kValueHeading), 0, nullptr, VT_BSTR);
    if (mValueColumn)
      mValueColumn->data.formatFlags |= CListGroupData::kCellButton;
  }
  // This has to follow the creation of the list, because showCheckState() does nothing without a
  // list window.
  setChecked(isChecked());
  fill();
  return result;
}

void QorUiWshtLayerOverride::fill()
{
  if (!mList.GetSafeHwnd())
    return;
  mList.deleteAllRows();
  KyDbDatabase* database = objectDatabase();
  if (!database)
    return;
  QorLayerKeyAPI keys(database, true);
  keys.layerKeyStyleName(mKeyInForce);
  SetDlgItemText(kKeyLabel, mKeyInForce.c_str());
  std::vector<std::string> fields;
  keys.standardFieldNames(mKeyInForce, fields);
  // Rows are appended in the order of the field names, so a row number is also the index into
  // mValues and the field index given to the standard. Sorting or skipping rows would pair values
  // with the wrong fields.
  for (const std::string& field : fields)
    mList.insertRow(field, mList.getRowCount());
  // The values passed in belong to the fields of their own key. When another key is in force the
  // cells stay empty.
  if (!sameKeyName(mKeyInForce, mKeyName) || !mValueColumn)
    return;
  // Either side may be longer. Two values against three fields fill rows 0 and 1; a value beyond
  // the last field gets no row, and OnOK() then drops it.
  const std::size_t shown = std::min(mValues.size(), fields.size());
  for (std::size_t row = 0; row < shown; ++row)
    mList.setItemText(mValueColumn, static_cast<int>(row), mValues[row].c_str());
}

BOOL QorUiWshtLayerOverride::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) == kCheckButton && HIWORD(wParam) == BN_CLICKED) {
    mChecked = mCheckButton.GetCheck();
    showCheckState();
    return TRUE;
  }
  return QorUiDlgWorksheetInterface::OnCommand(wParam, lParam);
}

void QorUiWshtLayerOverride::OnOK()
{
  if (mValueColumn) {
    // One entry is written per row, empty cells included, so that places still match fields.
    // Without the value column the values passed in are kept.
    mValues.clear();
    for (int row = 0; row < mList.getRowCount(); ++row) {
      std::string value;
      mList.getItemText(mValueColumn, row, value);
      mValues.push_back(value);
    }
  }
  QorUiDlgWorksheetInterface::OnOK();
}

// ---- editing a value

KyDbDatabase* QorUiWshtLayerOverride::objectDatabase() const
{
  QorObjExPtr<QorDbEntity> entity(mObject.p, KyDbOpenMode::eForRead);
  return entity ? entity.database() : nullptr;
}

// Goes from the key in force to the name of its standard, then to the standard itself. The result
// is also false when `use` returns false, so a caller can't tell a refusal from an absent
// standard.
bool QorUiWshtLayerOverride::withStandard(
    KyDbDatabase* database, const std::function<bool(const KyQorUkLayerStandard&)>& use) const
{
  if (!database)
    return false;
  std::string standardName;
  if (QorLayerKeyAPI(database, true).openLayerKeyStyle(mKeyInForce, standardName) != Kymo::eOk)
    return false;
  // The list is local, so `use` runs while it exists and must not keep the reference it is given.
  const KyQorUkLayerStandardsList list(database);
  const KyQorUkLayerStandard* standard = list.find(standardName);
  return standard && use(*standard);
}

void QorUiWshtLayerOverride::onBeginEdit(const GLNMHDR& record)
{
  const auto editor = reinterpret_cast<HWND>(record.extra);
  if (!record.column || record.row < 0 || !editor)
    return;
  KyDbDatabase* database = objectDatabase();
  QorDocLockWrite lock(database);
  lock.lock(false);
  withStandard(database, [&](const KyQorUkLayerStandard& standard) {
    ::SendMessage(editor, EM_LIMITTEXT, static_cast<WPARAM>(nameFieldWidth(standard, record.row)),
                  0);
    return true;
  });
}

bool QorUiWshtLayerOverride::takeValue(int row, const std::string& value)
{
  // An empty value is accepted at once, with no lookup and nothing recorded.
  if (value.empty())
    return true;
  KyDbDatabase* database = objectDatabase();
  const std::string field = mList.getRowText(row);
  const bool taken = withStandard(database, [&](const KyQorUkLayerStandard& standard) {
    // The code must be known for this field before it is recorded under the key in force. A
    // failure of either step, or no standard at all, ends in the same message.
    if (!LayerCodeLookup(&standard, row, value).succeeded())
      return false;
    return QorLayerKeyAPI(database, true).setOverrideValue(mKeyInForce, field, value) == Kymo::eOk;
  });
  if (!taken)
    AfxMessageBox(qorPanelsText(kFieldValueRefused).c_str(), MB_OK | MB_ICONEXCLAMATION);
  return taken;
}

void QorUiWshtLayerOverride::onButtonClick(const GLNMHDR& record)
{
  if (!mValueColumn || record.column != mValueColumn || record.row < 0)
    return;
  KyDbDatabase* database = objectDatabase();
  withStandard(database, [&](const KyQorUkLayerStandard& standard) {
    std::string value;
    mList.getItemText(mValueColumn, record.row, value);
    QorUiDlgLayerFieldDescOptions chooser(&standard, standard.descriptiveFieldAt(record.row),
                                          value.c_str(), this);
    // A cancelled chooser leaves the cell alone. The false goes nowhere, since the result of
    // withStandard() isn't used here.
    if (chooser.DoModal() != IDOK)
      return false;
    chooser.getValue(value);
    // takeValue() has already told the user of a refusal, and the cell is written only after it
    // accepts, so a refused code never shows.
    if (!takeValue(record.row, value))
      return false;
    mList.setItemText(mValueColumn, record.row, value.c_str());
    return true;
  });
}

BOOL QorUiWshtLayerOverride::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // Notifications of other controls arrive here too, so only the common header is read until the
  // sender's id matches.
  const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
  if (!record || record->hdr.idFrom != static_cast<UINT_PTR>(kList))
    return QorUiDlgWorksheetInterface::OnNotify(wParam, lParam, result);
  // Zero lets the list go on; only GLN_BEFORECHANGE can turn it into a refusal. The answer goes
  // back through `result`, while the TRUE returned just says the message was handled.
  LRESULT answer = 0;
  switch (record->hdr.code) {
  case GLN_BEGINEDIT:
    onBeginEdit(*record);
    break;
  case GLN_BUTTONCLICK:
    onButtonClick(*record);
    break;
  case GLN_BEFORECHANGE: {
    const auto* next = reinterpret_cast<const CLgcData*>(record->extra);
    std::string text;
    const bool isText = next && next->value.vt == VT_BSTR;
    if (isText)
      kyUtf8FromUtf16(kyBstrView(next->value.bstrVal), text);
    // A refusal keeps the cell as it was.
    answer = isText && takeValue(record->row, text) ? 0 : 1;
    break;
  }
  default:
    return QorUiDlgWorksheetInterface::OnNotify(wParam, lParam, result);
  }
  if (result)
    *result = answer;
  return TRUE;
}
