// QorUiDlgLayerKeySelect.cpp - the layer key choice.
#include "QorUiDlgLayerKeySelect.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "QorDbAccessUtils.h"
#include "QorDbLayerKeyStyle.h"
#include "QorLayerKeyAPI.h"
#include "QorPanelsApp.h"

namespace {

// Fills a three-column table from the layer key style and keeps the selected row, the edit's text
// and mKey in step. OnInitDialog reads the rows through styleRows, and from then on row n of the
// list is element n of mRows. Selecting a row runs onItemChanged, which writes its key to the
// edit; typing runs onKeyChanged, which looks for a row with that key. Both set mCopyingKey around
// their own write so that the other handler ignores the echo.
enum QorUiDlgLayerKeyText : unsigned {
  kKeyDescriptionColumn = 23392,
  kKeyColumn = 23393,
  kKeyLayerColumn = 23394
};

struct KeyColumn {
  unsigned title;
  int percent;
};
// In the order of the cells OnInitDialog writes: key, layer, description. The percentages add up
// to 100, so a client area 500 pixels wide gives 100, 100 and 300.
constexpr KeyColumn kKeyColumns[] = {
    {kKeyColumn, 20}, {kKeyLayerColumn, 20}, {kKeyDescriptionColumn, 60}};

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgLayerKeySelect, QorUiDlgWorksheet)
ON_NOTIFY(LVN_ITEMCHANGED, QorUiDlgLayerKeySelect::kList, onItemChanged)
ON_EN_CHANGE(QorUiDlgLayerKeySelect::kKeyEdit, onKeyChanged)
ON_CONTROL(EN_SETFOCUS, QorUiDlgLayerKeySelect::kKeyEdit, onKeyFocused)
END_MESSAGE_MAP()

QorUiDlgLayerKeySelect::QorUiDlgLayerKeySelect(bool keyEditVisible, KyDbDatabase* database,
                                               CWnd* parent)
    : QorUiDlgWorksheet(qorPanelsApp(), kTemplate, parent), mKeyEditVisible(keyEditVisible)
{
  if (database)
    setDatabase(database);
}

std::vector<QorUiDlgLayerKeySelect::Row> QorUiDlgLayerKeySelect::styleRows(KyDbDatabase* database)
{
  std::vector<Row> rows;
  QorDbLayerKeyStyle* style = nullptr;
  if (QorLayerKeyAPI(database).openCurrentLayerKeyStyle(&style) != Kymo::eOk || !style)
    return rows;
  QorImpLayerKeyStyle* keys = style->styleImp();
  for (int i = 0; i < keys->numDefinitions(); ++i) {
    const QorLayerKeyDefinition* definition = keys->definitionAt(i);
    // The row copies the texts, so it stays usable after the style is closed.
    rows.push_back({definition->key(), definition->layerName(), definition->description()});
  }
  style->close();
  // Compares by character code, so "WALL" comes before "door".
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
  return rows;
}

void QorUiDlgLayerKeySelect::setKey(const std::string& key)
{
  mKey = key;
  // With the window open, the edit's change notification runs onKeyChanged, which selects the
  // matching row; before that the key waits for OnInitDialog.
  if (GetSafeHwnd())
    SetDlgItemText(kKeyEdit, key.c_str());
}

BOOL QorUiDlgLayerKeySelect::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  mRows = styleRows(getDatabase());
  mList.SubclassDlgItem(kList, this);
  RECT client;
  mList.GetClientRect(&client);
  for (int column = 0; column < 3; ++column)
    mList.InsertColumn(column, qorPanelsText(kKeyColumns[column].title).c_str(), LVCFMT_LEFT,
                       (client.right - client.left) * kKeyColumns[column].percent / 100);
  int current = -1;
  for (int row = 0; row < static_cast<int>(mRows.size()); ++row) {
    const Row& key = mRows[static_cast<std::size_t>(row)];
    mList.InsertItem(row, key.key.c_str());
    mList.SetItemText(row, 1, key.layer.c_str());
    mList.SetItemText(row, 2, key.description.c_str());
    if (current < 0 && key.key == mKey)
      current = row;
  }
  for (const int control : {kKeyEdit, kKeyLabel}) {
    CWnd* item = GetDlgItem(control);
    if (item && !mKeyEditVisible) {
      item->ShowWindow(SW_HIDE);
      item->EnableWindow(FALSE);
    }
  }
  mCopyingKey = true;
  SetDlgItemText(kKeyEdit, mKey.c_str());
  mCopyingKey = false;
  selectRow(current >= 0 ? current : mList.GetNextItem(-1, LVNI_SELECTED));
  return TRUE;
}

void QorUiDlgLayerKeySelect::selectRow(int row)
{
  if (row < 0)
    return;
  mList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  mList.EnsureVisible(row, FALSE);
}

void QorUiDlgLayerKeySelect::onItemChanged(NMHDR* header, LRESULT* result)
{
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Losing the selection is reported too, hence the test of the new state. When onKeyChanged
  // selects the row, mCopyingKey is set, and writing the edit again would disturb the typing.
  if (change->iItem < 0 || change->iItem >= static_cast<int>(mRows.size()) ||
      !(change->uNewState & LVIS_SELECTED) || mCopyingKey)
    return;
  mKey = mRows[static_cast<std::size_t>(change->iItem)].key;
  mCopyingKey = true;
  SetDlgItemText(kKeyEdit, mKey.c_str());
  mCopyingKey = false;
}

void QorUiDlgLayerKeySelect::onKeyChanged()
{
  if (mCopyingKey)
    return;
  // The typed text becomes the key even when no row has it.
  mKey = GetDlgItemText(kKeyEdit);
  for (int row = 0; row < static_cast<int>(mRows.size()); ++row)
    if (mRows[static_cast<std::size_t>(row)].key == mKey) {
      mCopyingKey = true;
      selectRow(row);
      mCopyingKey = false;
      return;
    }
}

void QorUiDlgLayerKeySelect::onKeyFocused()
{
  ::SendDlgItemMessage(m_hWnd, kKeyEdit, EM_SETSEL, 0, -1);
}
