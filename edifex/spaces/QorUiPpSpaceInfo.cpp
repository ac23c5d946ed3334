// QorUiPpSpaceInfo.cpp - the space information pages: their rows, the
// highlighting of the spaces behind clicked rows and the export to a space
// schedule file.
#include "QorUiPpSpaceInfo.h"

#include <map>
#include <utility>

#include "EdifexApp.h"
#include "KyDbHighlight.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpace.h"
#include "QorEdUtils.h"
#include "QorRegDefsPs.h"
#include "QorShortcuts.h"
#include "QorSpaceUiUnits.h"
#include "QorTextUtils.h"

// Each page by its own name: the sheet opens again on the one shown last.
IMPLEMENT_DYNAMIC(QorUiPpSpaceInfoList, CPropertyPage)
IMPLEMENT_DYNAMIC(QorUiPpSpaceInfo, QorUiPpSpaceInfoList)
IMPLEMENT_DYNAMIC(QorUiPpSpaceInfoTotal, QorUiPpSpaceInfoList)

namespace {

std::string spaceInfoArea(double area)
{
  return qorSpaceAreaText(area, qorSpaceAreaFormat(QorSpaceAreaFormat::kBareFallback), false);
}

/// The file name as the user picked it, with the schedule's extension.
constexpr const char* kSpaceScheduleExtension = "sqlite";

} // namespace

std::string qorSpaceDescriptionLine(KyDbObjectId spaceId)
{
  KyDbOpenGuard<QorDbSpace> space(spaceId, KyDbOpenMode::eForRead);
  return space ? qorSpaceInfoFirstLine(space->description()) : std::string();
}

QorUiPpSpaceInfoList::QorUiPpSpaceInfoList(UINT templateId, int listId, int exportButton,
                                           unsigned fileTitle, const QorSpaceInfoEntryList* entries)
    : QorRmCPropertyPage(qorEdifexAppName().c_str(), templateId), mListId(listId),
      mExportButton(exportButton), mFileTitle(fileTitle)
{
  if (entries)
    mEntries = *entries;
}

QorUiPpSpaceInfoList::~QorUiPpSpaceInfoList()
{
  unhighlightAll(false);
}

void QorUiPpSpaceInfoList::DoDataExchange(CDataExchange* dx)
{
  QorRmCPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, mListId, mList);
}

BOOL QorUiPpSpaceInfoList::OnInitDialog()
{
  QorRmCPropertyPage::OnInitDialog();
  return TRUE;
}

void QorUiPpSpaceInfoList::setUpColumns()
{
  while (mList.DeleteColumn(0))
    ;
  RECT client{};
  mList.GetClientRect(&client);
  const std::vector<Column> shown = columns();
  for (std::size_t i = 0; i < shown.size(); ++i)
    mList.InsertColumn(static_cast<int>(i), qorEdifexText(shown[i].title).c_str(), shown[i].format,
                       static_cast<int>(shown[i].share * (client.right - client.left)));
}

void QorUiPpSpaceInfoList::addRow(int row, const std::vector<std::string>& texts)
{
  mRows.push_back(texts);
  mList.InsertItem(row, texts.empty() ? "" : texts.front().c_str());
  for (std::size_t column = 1; column < texts.size(); ++column)
    mList.SetItemText(row, static_cast<int>(column), texts[column].c_str());
}

BOOL QorUiPpSpaceInfoList::OnSetActive()
{
  setUpColumns();
  mList.DeleteAllItems();
  mRows.clear();
  mList.EnableWindow(TRUE);
  fillRows();
  return QorRmCPropertyPage::OnSetActive();
}

BOOL QorUiPpSpaceInfoList::OnKillActive()
{
  unhighlightAll(true);
  kyedUpdateDisplay();
  return QorRmCPropertyPage::OnKillActive();
}

void QorUiPpSpaceInfoList::OnOK()
{
  QorRegDefsPs::saveActivePageOfParent(this, qorEdifexApp());
  QorRmCPropertyPage::OnOK();
}

void QorUiPpSpaceInfoList::OnCancel()
{
  QorRegDefsPs::saveActivePageOfParent(this, qorEdifexApp());
  QorRmCPropertyPage::OnCancel();
}

void QorUiPpSpaceInfoList::highlightEntry(int index, bool on)
{
  const QorSpaceInfoEntry* held = mEntries.at(index);
  if (!held)
    return;
  QorSpaceInfoEntry entry = *held;
  // A space that can't be opened is left as it is, and so is its mark.
  if (KyDbOpenGuard<KyDbEntity> space(entry.spaceId(), KyDbOpenMode::eForRead); space) {
    if (on)
      kydbHighlight(*space);
    else
      kydbUnhighlight(*space);
    entry.setHighlighted(on);
    mEntries.setAt(index, entry);
  }
}

void QorUiPpSpaceInfoList::unhighlightAll(bool storeMarks)
{
  for (int i = 0; i < mEntries.count(); ++i) {
    if (!mEntries.at(i)->isHighlighted())
      continue;
    if (storeMarks) {
      highlightEntry(i, false);
    } else if (KyDbOpenGuard<KyDbEntity> space(mEntries.at(i)->spaceId(), KyDbOpenMode::eForRead);
               space) {
      kydbUnhighlight(*space);
    }
  }
}

void QorUiPpSpaceInfoList::onClick()
{
  if (mList.GetNextItem(-1, LVNI_SELECTED) == -1)
    return;
  unhighlightAll(true);
  for (int row = mList.GetNextItem(-1, LVNI_SELECTED); row != -1;
       row = mList.GetNextItem(row, LVNI_SELECTED))
    for (int index : entriesOfRow(row))
      highlightEntry(index, true);
  kyedUpdateDisplay();
}

std::vector<KyDbObjectId> QorUiPpSpaceInfoList::highlighted() const
{
  std::vector<KyDbObjectId> spaces;
  for (int i = 0; i < mEntries.count(); ++i)
    if (mEntries.at(i)->isHighlighted())
      spaces.push_back(mEntries.at(i)->spaceId());
  return spaces;
}

BOOL QorUiPpSpaceInfoList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && static_cast<int>(header->idFrom) == mListId && header->code == NM_CLICK) {
    onClick();
    if (result)
      *result = 0;
    return TRUE;
  }
  return QorRmCPropertyPage::OnNotify(wParam, lParam, result);
}

BOOL QorUiPpSpaceInfoList::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) == mExportButton && HIWORD(wParam) == BN_CLICKED) {
    onExport();
    return TRUE;
  }
  return QorRmCPropertyPage::OnCommand(wParam, lParam);
}

void QorUiPpSpaceInfoList::onExport()
{
  std::string path;
  if (qorGetSaveFileName(qorEdifexText(mFileTitle).c_str(), "", kSpaceScheduleExtension, path, 0,
                         0) != 0)
    return;
  exportTo(path);
}

bool QorUiPpSpaceInfoList::exportTo(const std::string& path)
{
  int rows = 0;
  std::string why;
  const Kymo::ErrorStatus es = qorExportSpaceInfoEntries(exportedEntries(), path, rows, &why);
  if (es != Kymo::eOk) {
    if (why.empty())
      why = qorErrorStatusText(es);
    qorShowWarning(qorSpaceText(kNotExported, {path, why}).c_str());
    return false;
  }
  kyutPrintf("%s", qorSpaceText(kExported, {std::to_string(rows), path}).c_str());
  return true;
}

QorUiPpSpaceInfo::QorUiPpSpaceInfo(const QorSpaceInfoEntryList* entries)
    : QorUiPpSpaceInfoList(kTemplate, kList, kExportButton, 5923, entries)
{
}

std::vector<QorUiPpSpaceInfoList::Column> QorUiPpSpaceInfo::columns() const
{
  return {{3697, 0.15, LVCFMT_LEFT},
          {3694, 0.40, LVCFMT_LEFT},
          {3693, 0.15, LVCFMT_RIGHT},
          {3696, 0.15, LVCFMT_RIGHT},
          {3695, 0.15, LVCFMT_RIGHT}};
}

void QorUiPpSpaceInfo::fillRows()
{
  for (int i = 0; i < mEntries.count(); ++i) {
    const QorSpaceInfoEntry& entry = *mEntries.at(i);
    addRow(i, {entry.name(), qorSpaceDescriptionLine(entry.spaceId()), spaceInfoArea(entry.area()),
               spaceInfoArea(entry.minimumArea()), spaceInfoArea(entry.maximumArea())});
  }
}

QorUiPpSpaceInfoTotal::QorUiPpSpaceInfoTotal(const QorSpaceInfoEntryList* entries)
    : QorUiPpSpaceInfoList(kTemplate, kList, kExportButton, 5922, entries)
{
  regroup();
}

std::vector<QorUiPpSpaceInfoList::Column> QorUiPpSpaceInfoTotal::columns() const
{
  return {{3692, 0.2, LVCFMT_LEFT},
          {3690, 0.4, LVCFMT_LEFT},
          {3691, 0.2, LVCFMT_RIGHT},
          {3689, 0.2, LVCFMT_RIGHT}};
}

void QorUiPpSpaceInfoTotal::regroup()
{
  mGroups.clear();
  std::map<std::pair<std::string, std::string>, std::size_t> slots;
  for (int i = 0; i < mEntries.count(); ++i) {
    const QorSpaceInfoEntry& entry = *mEntries.at(i);
    auto [slot, added] = slots.try_emplace({entry.category(), entry.name()}, mGroups.size());
    if (added)
      mGroups.push_back({entry, {}, 0.0});
    Group& group = mGroups[slot->second];
    group.members.push_back(i);
    group.area += entry.area();
  }
}

void QorUiPpSpaceInfoTotal::fillRows()
{
  regroup();
  std::string count;
  for (std::size_t row = 0; row < mGroups.size(); ++row) {
    const Group& group = mGroups[row];
    qorFormatInt(static_cast<int>(group.members.size()), count);
    addRow(static_cast<int>(row),
           {group.first.name(), qorSpaceInfoFirstLine(group.first.description()), count,
            spaceInfoArea(group.area)});
  }
}

std::vector<int> QorUiPpSpaceInfoTotal::entriesOfRow(int row) const
{
  return row >= 0 && row < static_cast<int>(mGroups.size()) ? mGroups[std::size_t(row)].members
                                                            : std::vector<int>{};
}

QorSpaceInfoEntryList QorUiPpSpaceInfoTotal::exportedEntries() const
{
  QorSpaceInfoEntryList totals;
  for (const Group& group : mGroups) {
    QorSpaceInfoEntry entry = group.first;
    entry.setArea(group.area);
    entry.setTotals(static_cast<int>(group.members.size()), group.area);
    totals.append(entry);
  }
  return totals;
}
