// QorListCtrlClassificationEdit.cpp - a row for each applicable
// classification system, its choice written into the record at once.
#include "QorListCtrlClassificationEdit.h"

#include <algorithm>
#include <cstdint>

#include "KyComVariant.h"
#include "QorClassificationFilter.h"
#include "QorDbAccessUtils.h"
#include "QorDbClassificationSystemDef.h"
#include "QorDbDictRecord.h"
#include "QorPanelsApp.h"

namespace {

enum ClassificationListText : unsigned {
  kListName = 23337,
  kColumnTitle = 23338,
  kNoClassification = 23339,
};

/// The classification's name, its key in its system's dictionary; empty when it doesn't open.
std::string classificationName(KyDbObjectId id)
{
  std::string name;
  if (KyDbOpenGuard<QorDbDictRecord> classification(id, KyDbOpenMode::eForRead); classification)
    classification->getEntryName(name);
  return name;
}

/// The system's classifications in its order; none when it doesn't open.
KyDbObjectIdArray classificationsOf(KyDbObjectId systemId)
{
  KyDbObjectIdArray ids;
  QorDbClassificationSystemDef* system = nullptr;
  if (openClassificationSystemDef(system, systemId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return ids;
  for (int i = 0; i < system->classificationCount(); ++i)
    ids.push_back(system->classificationIdAt(i));
  system->close();
  return ids;
}

std::string cellText(const CLgcData* value)
{
  std::string text;
  // A null value or one that isn't a string reads as empty text, which assign then looks up like
  // any name.
  if (value && value->value.vt == VT_BSTR)
    kyUtf8FromUtf16(kyBstrView(value->value.bstrVal), text);
  return text;
}

} // namespace

QorListCtrlClassificationEdit::QorListCtrlClassificationEdit() : mSystems(false) {}

void QorListCtrlClassificationEdit::setObject(QorDbDictRecord* object)
{
  mObject = object;
  mSystems.removeAll();
  if (object)
    qorSystemsApplyingToObject(qorWorkingDatabase(), object, mSystems);
  // The text for no classification has to be there before fillRows, which shows it, and assign
  // later compares the chosen text with it.
  mNoneText = qorPanelsText(kNoClassification);
  buildColumns();
  fillRows();
}

// Without a window neither this nor fillRows does anything, so a record set earlier shows up when
// both are called again after the window exists.
void QorListCtrlClassificationEdit::buildColumns()
{
  if (!GetSafeHwnd())
    return;
  SendMessage(WM_SETREDRAW, FALSE);
  resetContent();
  setName(qorPanelsText(kListName).c_str());
  RECT client;
  GetClientRect(&client);
  const int half = (client.right - client.left) / 2;
  setTitleWidth(half);
  const std::string title = qorPanelsText(kColumnTitle);
  // Half the list's width, or more for a long title: 300 wide gives 150, but a title 180 wide gets
  // 180.
  addChoiceColumn(title, std::max(half, textWidth(title)), kClassificationKey, nullptr);
  SendMessage(WM_SETREDRAW, TRUE);
  redraw();
}

void QorListCtrlClassificationEdit::fillRows()
{
  if (!GetSafeHwnd())
    return;
  SendMessage(WM_SETREDRAW, FALSE);
  deleteAllRows();
  QorRmCString name;
  KyDbObjectId systemId;
  for (int i = 0; mSystems.getAt(i, name, systemId); ++i)
    appendSystemRow(name, systemId);
  if (getRowCount() > 0) {
    setHeaderColumn(columnOfKey(kClassificationKey));
    setCurSel(0);
  }
  SendMessage(WM_SETREDRAW, TRUE);
  redraw();
}

void QorListCtrlClassificationEdit::appendSystemRow(const QorRmCString& name, KyDbObjectId systemId)
{
  // A system that doesn't open still gets its row, showing no classification.
  QorDbClassificationSystemDef* system = nullptr;
  const bool opened =
      openClassificationSystemDef(system, systemId, KyDbOpenMode::eForRead) == Kymo::eOk;
  // The definition is opened just to learn whether it can be; classificationsOf opens it again
  // when choices are needed.
  if (opened)
    system->close();
  const KyDbObjectId assigned = opened ? assignedClassification(systemId) : KyDbObjectId();
  // The -1 is a placeholder; the next line puts the handle of the assigned classification, or 0
  // for none, in its place.
  const int row = insertRow(name.str(), -1);
  setRowClassification(row, assigned);
  const std::string text = assigned.isNull() ? mNoneText : classificationName(assigned);
  setItemText(columnOfKey(kClassificationKey), row, text.c_str());
}

KyDbObjectId QorListCtrlClassificationEdit::assignedClassification(KyDbObjectId systemId) const
{
  const QorImpDictRecord* imp = mObject ? mObject->recordImp() : nullptr;
  for (int i = 0; imp && i < imp->classificationCount(); ++i)
    if (qorClassificationSystemId(imp->classificationIdAt(i)) == systemId)
      return imp->classificationIdAt(i);
  return {};
}

// The row's title is the key into mSystems, so the system is still found after rows change places,
// but the title has to stay the system's name.
KyDbObjectId QorListCtrlClassificationEdit::rowSystem(int row) const
{
  KyDbObjectId id;
  mSystems.getIdByName(getRowText(row).c_str(), id);
  return id;
}

KyDbObjectId QorListCtrlClassificationEdit::rowClassification(int row) const
{
  // The row item keeps the handle: an id needs more bits than the item has.
  const auto handle = static_cast<std::uint64_t>(getRowItem(row));
  if (handle == 0)
    return {};
  // The full id is put together from the stored handle and the database of the row's system.
  return KyDbObjectId(rowSystem(row).databaseSerial(), KyDbHandle(handle));
}

void QorListCtrlClassificationEdit::setRowClassification(int row, KyDbObjectId id)
{
  setRowItem(row, static_cast<LPARAM>(id.handle().value()));
}

BOOL QorListCtrlClassificationEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                                  LRESULT* result)
{
  auto* record = reinterpret_cast<GLNMHDR*>(lParam);
  // lParam is a GLNMHDR for WM_NOTIFY alone, so the message is tested before the record is read.
  // Anything but this list's own request for choices goes to the base class.
  if (message != WM_NOTIFY || !record || record->hdr.hwndFrom != m_hWnd ||
      record->hdr.code != GLN_GETCHOICES)
    return QorUiGroupedListCtrl::OnChildNotify(message, wParam, lParam, result);
  // A request for another column, or without an array to fill, is answered with 0 and FALSE, which
  // lets the notification go on to the parent.
  if (keyOfColumn(record->column) != kClassificationKey || !record->extra) {
    if (result)
      *result = 0;
    return FALSE;
  }
  const LRESULT selected =
      fillChoices(record->row, *reinterpret_cast<CStringArray*>(record->extra));
  if (result)
    *result = selected;
  return TRUE;
}

LRESULT QorListCtrlClassificationEdit::fillChoices(int row, CStringArray& entries) const
{
  // The entry for none is first, so index 0 doubles as nothing assigned. The size is read before
  // the entry is added: for the system's second classification the list already holds two entries,
  // so 2 is answered.
  entries.Add(mNoneText);
  const KyDbObjectId assigned = rowClassification(row);
  LRESULT selected = 0;
  for (const KyDbObjectId& id : classificationsOf(rowSystem(row))) {
    if (id == assigned && selected == 0)
      selected = static_cast<LRESULT>(entries.GetSize());
    entries.Add(classificationName(id));
  }
  return selected;
}

int QorListCtrlClassificationEdit::checkChoiceValue(CListGroup* column, int row, CLgcData* value,
                                                    const ColumnRecord& record)
{
  // The base class checks first, and a non-zero answer of its own stands. Past that test answer is
  // 0, and 1 reports that the record didn't take the choice.
  const int answer = QorUiGroupedListCtrl::checkChoiceValue(column, row, value, record);
  if (answer != 0 || record.key != kClassificationKey)
    return answer;
  return assign(row, cellText(value)) ? answer : 1;
}

bool QorListCtrlClassificationEdit::assign(int row, const std::string& text)
{
  QorImpDictRecord* imp = mObject ? mObject->recordImp() : nullptr;
  if (!imp)
    return false;
  const KyDbObjectId current = rowClassification(row);
  if (text == mNoneText) {
    // A classification the record no longer holds is gone already.
    const Kymo::ErrorStatus es =
        current.isNull() ? Kymo::eOk : imp->removeClassificationId(current);
    if (es != Kymo::eOk && es != Kymo::eInvalidInput)
      return false;
    // The row item changes after the record has accepted the removal, so row and record don't
    // drift apart on a refusal.
    setRowClassification(row, {});
    return true;
  }
  // Names may repeat within a system: the first of them is the one meant.
  const KyDbObjectIdArray choices = classificationsOf(rowSystem(row));
  // Each name is read by opening its classification, in the system's own order, the same order in
  // which fillChoices lists them.
  const auto chosen = std::ranges::find_if(
      choices, [&](KyDbObjectId id) { return classificationName(id) == text; });
  // A name of another row's system, reaching this row through a multiple
  // selection, leaves this row's classification alone.
  if (chosen == choices.end() || imp->addClassificationId(*chosen) != Kymo::eOk)
    return false;
  setRowClassification(row, *chosen);
  return true;
}
