// QorUiPpGenericDefId.cpp - the definition page.
#include "QorUiPpGenericDefId.h"

#include <algorithm>
#include <strings.h>

#include "KyDbHostApplicationServices.h"
#include "KyWinDialog.h"
#include "QorDbDictRecord.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorStrObjIdList.h"
#include "QorUiPs.h"

IMPLEMENT_DYNAMIC(QorUiPpGenericDefId, QorUiPpFloatingViewerBased)

namespace {

enum DefinitionPageText : unsigned {
  kDefinitionDescriptionColumn = 23326,
  kDefinitionNameColumn = 23327
};

/// A description on one line.
std::string oneLine(std::string text)
{
  for (const char* breakText : {"\n\r", "\r\n", "\n", "\r", "\t"})
    for (std::size_t at; (at = text.find(breakText)) != std::string::npos;)
      text.replace(at, std::char_traits<char>::length(breakText), " ");
  return text;
}

std::string descriptionOf(const KyDbObjectId& id)
{
  QorDbDictRecord* record = nullptr;
  if (id.isNull() || qorOpenDictRecord(record, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return {};
  std::string text = oneLine(record->description());
  record->close();
  return text;
}

int horizontalBaseUnit()
{
  return std::max(1, static_cast<int>(GetDialogBaseUnits() & 0xFFFF));
}

} // namespace

QorUiPpGenericDefId::QorUiPpGenericDefId(QorStrObjIdList* definitions, int, bool hasEditButton)
    : QorUiPpFloatingViewerBased(qorPanelsApp(), kTemplate, 0), mDefinitions(definitions),
      mHasEditButton(hasEditButton)
{
}

void QorUiPpGenericDefId::loadDefinitionId(const KyDbObjectId& id)
{
  if (mDefinitionLoadCount++ == 0) {
    mDefinitionId = id;
  } else if (id != mDefinitionId && !mDefinitionVaries) {
    mDefinitionVaries = true;
    mDefinitionId = KyDbObjectId();
  }
}

void QorUiPpGenericDefId::getDefinitionId(KyDbObjectId& out) const
{
  out = mDefinitionVaries ? KyDbObjectId() : mDefinitionId;
}

bool QorUiPpGenericDefId::hasVaryingValues(int)
{
  KyDbObjectId id;
  getDefinitionId(id);
  return id.isNull();
}

std::string QorUiPpGenericDefId::valueName(const char* name) const
{
  // Each sheet that holds the page keeps its own.
  return propertySheet()
             ? std::string(propertySheet()->GetRuntimeClass()->m_lpszClassName) + "-" + name
             : std::string(name);
}

void QorUiPpGenericDefId::persistSettings(bool load, int reason)
{
  QorUiPpFloatingViewerBased::persistSettings(load, reason);
  const QorRegDefsUi settings(hostApplicationServices()->workingDatabase(), getApplication(),
                              defaultSectionName());
  // Widths are kept in dialog units.
  const int unit = horizontalBaseUnit();
  if (load) {
    mNameColumnWidth =
        settings.getInt(valueName("NameColumnWidth"), mNameColumnWidth * 4 / unit) * unit / 4;
    mDescriptionColumnWidth =
        settings.getInt(valueName("DescriptionColumnWidth"), mDescriptionColumnWidth * 4 / unit) *
        unit / 4;
    mSortByName = settings.getBool(valueName("SortByNameColumn"), mSortByName);
    mNameAscending = settings.getBool(valueName("NameColumnSortOrder"), mNameAscending);
    mDescriptionAscending =
        settings.getBool(valueName("DescriptionColumnSortOrder"), mDescriptionAscending);
    return;
  }
  settings.setInt(valueName("NameColumnWidth"), mNameColumnWidth * 4 / unit);
  settings.setInt(valueName("DescriptionColumnWidth"), mDescriptionColumnWidth * 4 / unit);
  settings.setBool(valueName("SortByNameColumn"), mSortByName);
  settings.setBool(valueName("NameColumnSortOrder"), mNameAscending);
  settings.setBool(valueName("DescriptionColumnSortOrder"), mDescriptionAscending);
}

BOOL QorUiPpGenericDefId::OnInitDialog()
{
  const BOOL result = QorUiPpFloatingViewerBased::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  if (window()) {
    addDynamicControl(&mList, 0, 100, 0, 100);
    if (CWnd* edit = GetDlgItem(kEdit))
      addDynamicControl(edit, 0, 0, 100, 100);
  }
  if (mDefinitionVaries && mDefinitions) {
    // A caller may hand the same list to the page each time it opens.
    if (int listed = 0; !mDefinitions->findName(qorVariesText, listed))
      mDefinitions->append(qorVariesText, KyDbObjectId());
    mDefinitionId = KyDbObjectId();
  }
  RECT client;
  mList.GetClientRect(&client);
  const int width = client.right - client.left;
  mList.InsertColumn(0, qorPanelsText(kDefinitionNameColumn).c_str(), LVCFMT_LEFT,
                     width * 30 / 100);
  mList.InsertColumn(1, qorPanelsText(kDefinitionDescriptionColumn).c_str(), LVCFMT_LEFT,
                     width - width * 30 / 100);
  mList.SetColumnWidth(0, mNameColumnWidth);
  mList.SetColumnWidth(1, mDescriptionColumnWidth);
  fillRows();
  CWnd* edit = GetDlgItem(kEdit);
  std::string text;
  if (edit && mHasEditButton && getOwnerSheet() && getOwnerSheet()->getEditButtonText(text))
    edit->SetWindowText(text.c_str());
  if (edit && !mHasEditButton) {
    edit->EnableWindow(FALSE);
    edit->ShowWindow(SW_HIDE);
  }
  return result;
}

void QorUiPpGenericDefId::fillRows()
{
  mRowEntries.clear();
  for (int i = 0; mDefinitions && i < mDefinitions->count(); ++i)
    mRowEntries.push_back(i);
  sortRows();
}

void QorUiPpGenericDefId::sortRows()
{
  QorRmCString name;
  KyDbObjectId id;
  struct Row {
    int entry;
    std::string texts[2];
    KyDbObjectId id;
  };
  std::vector<Row> rows;
  for (int entry : mRowEntries)
    if (mDefinitions->getAt(entry, name, id))
      rows.push_back({entry, {name.c_str(), descriptionOf(id)}, id});
  const int column = mSortByName ? 0 : 1;
  const bool ascending = mSortByName ? mNameAscending : mDescriptionAscending;
  // The marker without a definition comes after every definition.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    if (a.id.isNull() != b.id.isNull())
      return b.id.isNull();
    const int order = strcasecmp(a.texts[column].c_str(), b.texts[column].c_str());
    return ascending ? order < 0 : order > 0;
  });
  const KyDbObjectId chosen = mDefinitionId;
  const bool varies = mDefinitionVaries;
  mList.DeleteAllItems();
  mRowEntries.clear();
  for (const Row& row : rows) {
    const int at = mList.InsertItem(mList.GetItemCount(), row.texts[0].c_str());
    mList.SetItemText(at, 1, row.texts[1].c_str());
    mRowEntries.push_back(row.entry);
  }
  mDefinitionId = chosen;
  mDefinitionVaries = varies;
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (rows[row].id == mDefinitionId && (varies || !mDefinitionId.isNull())) {
      mList.SetItemState(static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED,
                         LVIS_SELECTED | LVIS_FOCUSED);
      mSelectedRow = static_cast<int>(row);
    }
}

std::vector<std::string> QorUiPpGenericDefId::rowNames() const
{
  std::vector<std::string> names;
  for (int row = 0; mList.GetSafeHwnd() && row < mList.GetItemCount(); ++row)
    names.emplace_back(mList.GetItemText(row, 0).str());
  return names;
}

void QorUiPpGenericDefId::onSelected(int row)
{
  QorRmCString name;
  KyDbObjectId id;
  if (row < 0 || row >= static_cast<int>(mRowEntries.size()) ||
      !mDefinitions->getAt(mRowEntries[static_cast<std::size_t>(row)], name, id))
    return;
  mSelectedRow = row;
  mDefinitionId = id;
  CWnd* edit = GetDlgItem(kEdit);
  if (id.isNull()) {
    mDefinitionVaries = true;
    if (edit)
      edit->EnableWindow(FALSE);
  } else {
    mDefinitionVaries = false;
    if (edit && getOwnerSheet() && mHasEditButton)
      edit->EnableWindow(getOwnerSheet()->canEditDefinition(id));
  }
  refreshViewer(true);
}

void QorUiPpGenericDefId::onColumnClick(int column)
{
  bool& ascending = column == 0 ? mNameAscending : mDescriptionAscending;
  if (mSortByName == (column == 0))
    ascending = !ascending;
  mSortByName = column == 0;
  sortRows();
}

BOOL QorUiPpGenericDefId::OnSetActive()
{
  const BOOL result = QorUiPpFloatingViewerBased::OnSetActive();
  if (mList.GetSafeHwnd())
    mList.SetFocus();
  return result;
}

BOOL QorUiPpGenericDefId::OnKillActive()
{
  if (mList.GetSafeHwnd()) {
    mNameColumnWidth = mList.GetColumnWidth(0);
    mDescriptionColumnWidth = mList.GetColumnWidth(1);
  }
  return QorUiPpFloatingViewerBased::OnKillActive();
}

BOOL QorUiPpGenericDefId::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != static_cast<UINT_PTR>(kList))
    return QorUiPpFloatingViewerBased::OnNotify(wParam, lParam, result);
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (header->code == LVN_ITEMCHANGED && change->iItem >= 0 &&
      (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
    onSelected(change->iItem);
  else if (header->code == LVN_COLUMNCLICK)
    onColumnClick(change->iSubItem);
  *result = 0;
  return TRUE;
}

LRESULT QorUiPpGenericDefId::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case kSortByName:
    case kSortByDescription:
      mSortByName = LOWORD(wParam) == kSortByName;
      (mSortByName ? mNameAscending : mDescriptionAscending) = true;
      sortRows();
      return 0;
    case kEdit:
      if (getOwnerSheet())
        getOwnerSheet()->editDefinition(mDefinitionId);
      return 0;
    default:
      break;
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
