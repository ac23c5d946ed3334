// QorUiDlgDictEditor.cpp - the dictionary editor, its import dialog and the
// duplicate-names dialog.
#include "QorUiDlgDictEditor.h"

#include <strings.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbTransactionManager.h"
#include "QorCommonImages.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorDrawingUnits.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorFilePath.h"
#include "QorPanelsApp.h"
#include "QorPanelsRecordHelpers.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiDlgCheckList.h"
#include "QorUiDlgSymbolName.h"
#include "QorVerbixApp.h"
#include "QorWinHelpers.h"

namespace {

/// The viewer button's picture among the family's common icons.
constexpr int kViewerIcon = 17;

// Ids of the texts that qorPanelsText() fetches. Those handed to warnWith(), and
// kSaveOtherQuestion, are used as printf formats with a single string argument, so such a text may
// hold one %s and no other conversion.
enum QorUiDlgDictEditorText : unsigned {
  kViewerTip = 22824,
  kNotAdded = 23244,
  kNothingMade = 23245,
  kPurgeWhat = 23294,
  kPurgeTitle = 23295,
  kPurgeLabel = 23296,
  kDescriptionColumn = 23315,
  kNameColumn = 23316,
  kNotCopied = 23580,
  kNothingToCopy = 23581,
  kRenameAfterEditFailed = 23585,
  kNothingToEdit = 23586,
  kRenameFailed = 23588,
  kNameInUse = 23589,
  kNothingToPurge = 23621,
  kPurgeAfterImport = 23622,
  kNothingToPick = 23625,
  kUnreadable = 23626,
  kOpenInHost = 23627,
  kNoDatabaseFile = 23629,
  kRefusedDrawing = 23340,
  kOpenTitle = 23628,
  kNoOtherFile = 23590,
  kNewFileTitle = 23620,
  kNotSaved = 23636,
  kSaveOtherQuestion = 23637,
  kPickFailed = 23642
};

void warn(unsigned id)
{
  qorShowWarning(qorPanelsText(id).c_str());
}

/// The message formatted with the value, and the reason on a line of its own.
void warnWith(unsigned id, const std::string& value, const std::string& reason = {})
{
  // A long value is cut to fit the buffer. The reason is joined on afterwards in a string of its
  // own, so a long file name can't push it out.
  char text[1024];
  std::snprintf(text, sizeof text, qorPanelsText(id).c_str(), value.c_str());
  qorShowWarning(reason.empty() ? text : (std::string(text) + "\n" + reason).c_str());
}

std::string recordName(const QorStrObjIdList& records, int index)
{
  QorRmCString name;
  KyDbObjectId id;
  records.getAt(index, name, id);
  return name.c_str();
}

/// A transaction of the working drawing's manager that is undone unless committed.
class QorEditTransaction {
public:
  explicit QorEditTransaction(KyDbTransactionManager* manager) : mManager(manager)
  {
    mManager->startTransaction();
  }
  // Leaving the scope without commit(), by an early return too, aborts the transaction.
  ~QorEditTransaction()
  {
    if (mManager)
      mManager->abortTransaction();
  }
  // A copy would end or abort the same transaction a second time.
  QorEditTransaction(const QorEditTransaction&) = delete;
  QorEditTransaction& operator=(const QorEditTransaction&) = delete;
  // The pointer is cleared before the transaction ends, which keeps the destructor from aborting
  // it afterwards. For that reason commit() may be called once only.
  void commit() { std::exchange(mManager, nullptr)->endTransaction(); }

private:
  KyDbTransactionManager* mManager;
};

/// Takes the entry out of the dictionary and erases its record: a record
/// left without an owner would stay in the drawing, and in its files, for good.
bool purgeEntry(KyDbDictionary& dictionary, const char* name)
{
  // False means that the entry is still in the dictionary. Once it has been removed the answer is
  // true even if the record can't be opened or erased; that failure is only traced, since the list
  // has to be refilled either way.
  KyDbObjectId removed;
  if (dictionary.remove(name, &removed) != Kymo::eOk)
    return false;
  KyDbOpenGuard<KyDbObject> record(removed, KyDbOpenMode::eForWrite);
  if (Kymo::ErrorStatus es = record ? record->erase() : record.status(); es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return true;
}

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgDictEditor, QorUiDlgFloatingViewerBased)
ON_BN_CLICKED(QorUiDlgDictEditor::kNew, onNew)
ON_BN_CLICKED(QorUiDlgDictEditor::kCopy, onCopy)
ON_BN_CLICKED(QorUiDlgDictEditor::kEdit, onEditButton)
ON_BN_CLICKED(QorUiDlgDictEditor::kPick, onPick)
ON_BN_CLICKED(QorUiDlgDictEditor::kPurge, onPurge)
ON_BN_CLICKED(QorUiDlgDictEditor::kImportExport, onImportExport)
ON_BN_CLICKED(QorUiDlgDictEditor::kViewerButton, onViewerButton)
ON_NOTIFY(NM_DBLCLK, QorUiDlgDictEditor::kList, onDoubleClick)
ON_NOTIFY(LVN_ENDLABELEDIT, QorUiDlgDictEditor::kList, onEndLabelEdit)
ON_NOTIFY(LVN_KEYDOWN, QorUiDlgDictEditor::kList, onKeyDown)
ON_NOTIFY(LVN_ITEMCHANGED, QorUiDlgDictEditor::kList, onItemChanged)
ON_MESSAGE(QorUiDlgDictEditor::kEditAtOnce, onEditAtOnce)
END_MESSAGE_MAP()

QorUiDlgDictEditor::QorUiDlgDictEditor(CWnd* parent, QorDict* dictionary)
    : QorUiDlgFloatingViewerBased(qorPanelsApp(), kTemplate, parent), mDictionary(dictionary),
      mTransactions(hostApplicationServices()->workingDatabase()->transactionManager())
{
  // Opening an accessor that never found its dictionary is our callers' mistake.
  assert(dictionary && dictionary->isValid() && "the editor needs a valid dictionary");
  // Place and viewer settings are kept under the shared words instead of this dialog's own.
  setUseCommonSettings(true);
  setViewerEnabled(true);
  setUseCommonViewerSettings(true);
}

// One transaction spans the whole life of the dialog. Those of editSelected(), onPick() and
// onImportExport() run inside it, so what they commit still depends on this one: any result but
// IDOK aborts it.
INT_PTR QorUiDlgDictEditor::DoModal()
{
  QorEditTransaction transaction(mTransactions);
  const INT_PTR result = QorUiDlgFloatingViewerBased::DoModal();
  if (result == IDOK)
    transaction.commit();
  return result;
}

// The order counts: the control is subclassed before columns and rows go in, and mRecords is
// filled before the initial record is looked up in it.
BOOL QorUiDlgDictEditor::OnInitDialog()
{
  QorUiDlgFloatingViewerBased::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  initListColumns();
  refreshList();
  int initial = -1;
  if (!mInitialRecordId.isNull() && mRecords.findId(mInitialRecordId, initial)) {
    mSelectedIndex = initial;
    // Posted, so that editing starts after the dialog has finished initialising. onEditAtOnce()
    // then closes the dialog with the outcome.
    PostMessage(kEditAtOnce);
  }
  if (CWnd* pick = GetDlgItem(kPick))
    pick->ShowWindow(canPick() ? SW_SHOW : SW_HIDE);
  std::string title;
  if (mDictionary->getDisplayName(title) == Kymo::eOk && !title.empty())
    SetWindowText(title.c_str());
  if (CWnd* viewer = GetDlgItem(kViewerButton)) {
    QorCommonImages().setButtonIcon(kViewerIcon, viewer->GetSafeHwnd(), false);
    if (QorUiCtrlToolTip* tips = getToolTip(); tips && tips->GetSafeHwnd())
      tips->AddTool(viewer, qorPanelsText(kViewerTip).c_str());
    viewer->ShowWindow(getViewerEnabled() ? SW_SHOW : SW_HIDE);
  }
  selectRow(mSelectedIndex);
  mList.SetFocus();
  return FALSE; // the list has the focus
}

void QorUiDlgDictEditor::initListColumns()
{
  RECT client;
  mList.GetClientRect(&client);
  // The columns share the client width 60 to 40. Integer division rounds down, so they never
  // exceed it: a width of 333 gives 199 and 133.
  const int width = client.right - client.left;
  mList.InsertColumn(0, qorPanelsText(kNameColumn).c_str(), LVCFMT_LEFT, width * 60 / 100);
  mList.InsertColumn(1, qorPanelsText(kDescriptionColumn).c_str(), LVCFMT_LEFT, width * 40 / 100);
}

void QorUiDlgDictEditor::fillRecordList(QorStrObjIdList& list)
{
  mDictionary->getNameIdList(list);
}

// Rebuilds the rows so that row i shows entry i of mRecords; the other methods rely on this match.
// With three records, rows 0 to 2 are theirs and row 3, equal to mRecords.count(), is the empty
// one. Deleting the items also drops the selection, which is why callers select a row afterwards.
void QorUiDlgDictEditor::refreshList()
{
  mRecords.removeAll();
  fillRecordList(mRecords);
  mList.DeleteAllItems();
  QorRmCString name;
  KyDbObjectId id;
  int row = 0;
  for (; mRecords.getAt(row, name, id); ++row) {
    mList.InsertItem(row, name.c_str());
    // A record that can't be opened still has its row, without a description, so that the row
    // numbers go on matching mRecords.
    KyDbOpenGuard<QorDbObject> record(id, KyDbOpenMode::eForRead);
    if (record)
      mList.SetItemText(row, 1, record->description().c_str());
  }
  // The last row is always empty: typing a name into it makes a new record.
  mList.InsertItem(row, "");
}

// An index outside the list, or a list without a window, is ignored and the selection stays as it
// is. The empty last row is a valid choice. Setting the state makes the list send LVN_ITEMCHANGED,
// so the viewer follows through onItemChanged().
void QorUiDlgDictEditor::selectRow(int index)
{
  if (!mList.GetSafeHwnd() || index < 0 || index >= mList.GetItemCount())
    return;
  mList.EnsureVisible(index, FALSE);
  mList.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  mSelectedIndex = index;
}

// Looks in mRecords, so after a change to the dictionary refreshList() has to come first. A name
// that isn't found selects nothing.
void QorUiDlgDictEditor::selectName(const std::string& name)
{
  int index = -1;
  if (mRecords.findName(name.c_str(), index))
    selectRow(index);
}

// Brings mSelectedIndex up to date with the list as a side effect; before the list has a window
// the stored index is used as it stands. No selection (-1) and the empty last row have no record,
// and callers test the answer for a null id.
KyDbObjectId QorUiDlgDictEditor::getSelectedRecordId()
{
  if (mList.GetSafeHwnd())
    mSelectedIndex = mList.GetNextItem(-1, LVNI_SELECTED);
  QorRmCString name;
  KyDbObjectId id;
  mRecords.getAt(mSelectedIndex, name, id);
  return id;
}

// The guard may come back empty. The reason has been traced by then, but telling the user is left
// to the caller, which must test the guard before using it.
KyDbOpenGuard<QorDbDictRecord> QorUiDlgDictEditor::openSelected(KyDbOpenMode mode)
{
  KyDbOpenGuard<QorDbDictRecord> record(getSelectedRecordId(), mode);
  if (!record)
    qorTraceErrorStatus(record.status());
  return record;
}

// An empty string means that the user cancelled. The names in use are handed over by address, so
// the list is declared before the dialog and outlives it.
std::string QorUiDlgDictEditor::askName(const std::string& proposed)
{
  std::vector<std::string> names;
  mDictionary->getNames(names);
  QorStrListUnsorted inUse;
  for (const std::string& name : names)
    inUse.add(name.c_str());
  QorUiDlgSymbolName dialog(qorPanelsApp(), this);
  dialog.setSymbolName(proposed);
  dialog.setNamesInUse(&inUse);
  return dialog.DoModal() == IDOK ? dialog.nameBox.name() : std::string();
}

void QorUiDlgDictEditor::onNew()
{
  // The record is created only once a name has been given, so a cancelled question leaves nothing
  // behind.
  if (const std::string name = askName(""); !name.empty())
    addRecord(name, mDictionary->createRecord());
  mList.SetFocus();
}

// Takes over the record and hands it on to the dictionary. If there is no record or the dictionary
// refuses it, the user is told and the list stays as it was; on success it is refilled, with the
// new entry selected.
void QorUiDlgDictEditor::addRecord(const std::string& name, std::unique_ptr<KyDbObject> record)
{
  if (!record) {
    qorShowError(qorPanelsText(kNothingMade).c_str());
    return;
  }
  if (Kymo::ErrorStatus es = mDictionary->setAt(name.c_str(), std::move(record)); es != Kymo::eOk) {
    qorShowError(qorPanelsText(kNotAdded).c_str());
    qorTraceErrorStatus(es);
    return;
  }
  refreshList();
  selectName(name);
}

void QorUiDlgDictEditor::onCopy()
{
  const KyDbObjectId id = getSelectedRecordId();
  std::string proposed;
  // The empty last row ends here as well, as it has no record to copy.
  if (id.isNull() || qorMakeUniqueRecordName(id, mDictionary, proposed) != Kymo::eOk) {
    warn(kNothingToCopy);
    return;
  }
  if (const std::string name = askName(proposed); !name.empty()) {
    KyDbObjectId copy;
    // Starts as an error, so that a record which can't be opened is reported like a failed copy.
    // The guard lives only as long as the if below, so the source is closed before refreshList()
    // opens the records again.
    Kymo::ErrorStatus es = Kymo::eNullObjectId;
    if (KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead); record)
      es = mDictionary->cloneRecord(record.get(), name.c_str(), copy);
    if (es != Kymo::eOk) {
      qorShowError(qorPanelsText(kNotCopied).c_str());
      qorTraceErrorStatus(es);
    } else {
      refreshList();
      selectName(name);
    }
  }
  mList.SetFocus();
}

void QorUiDlgDictEditor::onEditButton()
{
  editSelected();
}

// Edits the selected record and answers its id as the editor returned it, or a null id when
// nothing could be opened or the editor was cancelled. Those two returns leave the transaction
// uncommitted, which undoes the changes.
KyDbObjectId QorUiDlgDictEditor::editSelected()
{
  // Its own transaction takes back what a cancelled style editor changed.
  QorEditTransaction transaction(mTransactions);
  // Declared after the transaction and therefore destroyed before it: on an early return the
  // record is closed by the time the transaction is aborted.
  KyDbOpenGuard<QorDbDictRecord> record = openSelected(KyDbOpenMode::eForWrite);
  if (!record) {
    warn(kNothingToEdit);
    return KyDbObjectId();
  }
  // mSelectedIndex is current here, because openSelected() has just read it from the list.
  const std::string oldName = recordName(mRecords, mSelectedIndex);
  // The editor is given the names of the other entries only, so the record's own name doesn't
  // count as taken.
  std::vector<std::string> names;
  mDictionary->getNames(names);
  QorStrListUnsorted otherNames;
  for (const std::string& name : names)
    if (name != oldName)
      otherNames.add(name.c_str());
  // The style's editor sets the record's own name only when it renames it.
  record->setRecordName("");
  showViewerWindow(true);
  const KyDbObjectId edited = editRecord(record.get(), otherNames);
  showViewerWindow(false);
  // Name and id are read while the record is still open. The old name is then put back on it,
  // since the renaming goes through the dictionary under that name.
  std::string name = record->recordName();
  const KyDbObjectId recordId = record->objectId();
  record->setRecordName(oldName.c_str());
  record.close(); // the transaction puts it back as it was, or renames it closed
  if (edited.isNull()) {
    mList.SetFocus();
    return edited;
  }
  // A style sheet's General page renames the entry itself: nothing is left to rename then.
  KyDbObjectId holder;
  // Example: the record was "A" and now reports "B". If entry "B" already leads to this very
  // record, the rename has been done and a second one, from "A", would find nothing. If "B" is
  // missing or leads to another record, renameRecord() is asked.
  const bool renamedAlready =
      mDictionary->getAt(name.c_str(), holder) == Kymo::eOk && holder == recordId;
  if (!name.empty() && name != oldName && !renamedAlready &&
      !mDictionary->renameRecord(oldName.c_str(), name.c_str())) {
    warn(kRenameAfterEditFailed);
    name = oldName;
  }
  // The editor left the name empty, so nothing was renamed and the old name is the one to select
  // again.
  if (name.empty())
    name = oldName;
  // Reached after a failed rename too: the other edits are kept, under the old name.
  transaction.commit();
  refreshList();
  selectName(name);
  mList.SetFocus();
  return edited;
}

// With extended names off, names are stored in capitals: "Wall-a" becomes "WALL-A". The letters
// pass through unsigned char because toupper() is undefined for negative values.
std::string QorUiDlgDictEditor::storedName(std::string name)
{
  if (!qorExtendedNames())
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

// Handles a label typed into the list. On the empty last row it makes a new record, on any other
// it renames that row's entry. A name already in use is refused with a warning in both cases.
void QorUiDlgDictEditor::renameRow(int row, std::string name)
{
  name = storedName(std::move(name));
  if (row == mRecords.count()) {
    if (mDictionary->has(name.c_str()))
      warnWith(kNameInUse, name);
    else
      addRecord(name, mDictionary->createRecord());
    return;
  }
  const std::string oldName = recordName(mRecords, row);
  // Tested before has(), which would find the entry itself when the name is unchanged. A change of
  // case alone, "Door" to "DOOR", also counts as no change.
  if (strcasecmp(oldName.c_str(), name.c_str()) == 0)
    return;
  if (mDictionary->has(name.c_str())) {
    warnWith(kNameInUse, name);
    return;
  }
  if (!mDictionary->renameRecord(oldName.c_str(), name.c_str())) {
    warn(kRenameFailed);
    mList.SetItemText(row, 0, oldName.c_str());
    return;
  }
  refreshList();
  selectName(name);
}

void QorUiDlgDictEditor::onEndLabelEdit(NMHDR* header, LRESULT* result)
{
  *result = 0; // the list keeps its own text until it is refilled
  const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
  // The list sends no text when the user cancelled the label edit.
  if (!info->item.pszText)
    return;
  // Copied: a rename refills the list, which takes its items and their texts away.
  const int row = info->item.iItem;
  const std::string text = info->item.pszText;
  // Leaving the empty row empty is no request for a record.
  if (row == mRecords.count() && text.empty())
    return;
  renameRow(row, text);
}

void QorUiDlgDictEditor::onDoubleClick(NMHDR*, LRESULT* result)
{
  *result = 0;
  // Goes by the selected row, not by the place of the click, which lets onKeyDown() use this
  // handler too.
  const int row = mList.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    return;
  // The empty last row has nothing to edit, so its label is opened for typing; onEndLabelEdit()
  // then makes the record.
  if (row == mRecords.count())
    mList.EditLabel(row);
  else
    editSelected();
}

void QorUiDlgDictEditor::onKeyDown(NMHDR* header, LRESULT* result)
{
  *result = 0;
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
  if (key->wVKey != VK_SPACE)
    return;
  // Space acts like a double click. That handler doesn't look at its header, so an empty one will
  // do.
  NMHDR none{};
  onDoubleClick(&none, result);
}

void QorUiDlgDictEditor::onItemChanged(NMHDR* header, LRESULT* result)
{
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // The list reports deselection and other state changes here too; only a row that becomes
  // selected moves the index and the viewer. A negative item stands for no single row.
  if (change->iItem < 0 || !(change->uNewState & LVIS_SELECTED))
    return;
  mSelectedIndex = change->iItem;
  updateViewer(true);
}

// The dialog was opened for one record only, so it closes as soon as that is edited. The result
// decides in DoModal() whether the changes stay.
LRESULT QorUiDlgDictEditor::onEditAtOnce(WPARAM, LPARAM)
{
  EndDialog(editSelected().isNull() ? IDCANCEL : IDOK);
  return 0;
}

void QorUiDlgDictEditor::onPick()
{
  if (getSelectedRecordId().isNull()) {
    warn(kNothingToPick);
    return;
  }
  // A modal dialog keeps its parent disabled. For the pick the parent is enabled and the dialog
  // hidden; both are reversed below, on every path that gets this far.
  CWnd* parent = GetParent();
  if (parent)
    parent->EnableWindow(TRUE);
  ShowWindow(SW_HIDE);
  const bool viewerShown = isViewerShown();
  if (viewerShown)
    showViewerWindow(true);
  {
    // The inner block ends the transaction, one way or the other, before the dialog is shown
    // again.
    QorEditTransaction transaction(mTransactions);
    KyDbOpenGuard<QorDbDictRecord> record = openSelected(KyDbOpenMode::eForWrite);
    // pickForRecord() says whether to keep the changes. Its answer is stored first, then the
    // record is closed in the same condition, so neither the commit nor the abort meets an open
    // record.
    if (!record)
      warn(kPickFailed);
    else if (const bool keep = pickForRecord(record.get()); record.close(), keep)
      transaction.commit();
  }
  ShowWindow(SW_SHOW);
  if (parent)
    parent->EnableWindow(FALSE);
  EnableWindow(TRUE);
  SetFocus();
  if (viewerShown)
    showViewerWindow(false);
}

void QorUiDlgDictEditor::onPurge()
{
  // Refused for as long as this dialog stays open after an import. onImportExport() disables the
  // button as well.
  if (mImportedWhileOpen) {
    warn(kPurgeAfterImport);
    return;
  }
  KyDbObjectIdArray candidates;
  QorRmCString name;
  KyDbObjectId id;
  // Standard records are left out only when the accessor's standard record flag is set; without it
  // every entry is a candidate, whatever its name.
  for (int i = 0; mRecords.getAt(i, name, id); ++i)
    if (!mDictionary->standardRecordFlag() || !QorDict::isStandardName(name.c_str()))
      candidates.push_back(id);
  // Opened before the user is asked anything, so a dictionary that can't be written ends the purge
  // early. It stays open for the removals below.
  KyDbOpenGuard<KyDbDictionary> dictionary = mDictionary->openDictionary(KyDbOpenMode::eForWrite);
  if (!dictionary) {
    qorShowError(qorPanelsText(kNotAdded).c_str());
    return;
  }
  // The candidates pass two filters, the database's purge() and then the dictionary's own. An
  // empty list after either gives the same warning.
  if (mDictionary->database()->purge(candidates) != Kymo::eOk || candidates.empty()) {
    warn(kNothingToPurge);
    return;
  }
  mDictionary->filterPurgeIds(candidates);
  if (candidates.empty()) {
    warn(kNothingToPurge);
    return;
  }
  QorStrListUnsorted chosen;
  choosePurgeNames(candidates, chosen);
  // purgeEntry() stands on the left of the || on purpose: the other way round, the first success
  // would keep the remaining entries from being removed. One success is enough to refill the list.
  bool removed = false;
  for (const QorRmCString& purged : chosen)
    removed = purgeEntry(*dictionary, purged.c_str()) || removed;
  if (removed) {
    refreshList();
    selectRow(0);
  }
  mList.SetFocus();
}

// Adds the names the user left checked to chosen, and nothing on Cancel, which makes the caller's
// loop do nothing.
void QorUiDlgDictEditor::choosePurgeNames(const KyDbObjectIdArray& candidates,
                                          QorStrListUnsorted& chosen)
{
  QorStrListUnsorted names;
  for (const KyDbObjectId& id : candidates) {
    QorRmCString name;
    if (mRecords.getNameById(id, name))
      names.add(name);
  }
  std::string what;
  if (mDictionary->getDisplayName(what) != Kymo::eOk || what.empty())
    what = qorPanelsText(kPurgeWhat);
  // Every name starts checked: three names give the marks 0, 1 and 2.
  std::vector<int> marked(static_cast<std::size_t>(names.count()));
  for (std::size_t i = 0; i < marked.size(); ++i)
    marked[i] = static_cast<int>(i);
  QorUiDlgCheckListBox dialog(this, names, marked, qorPanelsText(kPurgeTitle) + " " + what,
                              qorPanelsText(kPurgeLabel));
  if (dialog.DoModal() != IDOK)
    return;
  // Walks the names once, stepping by the difference between marks: 0, 2 and 3 give steps of 0, 2
  // and 1. This needs the marks in ascending order, as QorUiDlgCheckListBox::OnOK() collects them.
  auto name = names.begin();
  int index = 0;
  for (int mark : dialog.getMarked()) {
    std::advance(name, mark - index);
    index = mark;
    chosen.add(*name);
  }
}

void QorUiDlgDictEditor::onImportExport()
{
  // Covers all that the import dialog copies into the current drawing. If it ends with anything
  // but OK, the early return aborts the transaction and takes those copies back.
  QorEditTransaction transaction(mTransactions);
  QorUiDlgDictImportExport dialog(this, this, mDictionary);
  if (dialog.DoModal() != IDOK) {
    mLastImportFile.clear();
    mList.SetFocus();
    return;
  }
  // Committed even when nothing was imported; only the refill and the ban on purging depend on an
  // import.
  transaction.commit();
  if (dialog.recordsImported()) {
    refreshList();
    selectRow(0);
    mImportedWhileOpen = true;
    if (CWnd* purge = GetDlgItem(kPurge))
      purge->EnableWindow(FALSE);
    mLastImportChanged = true;
  }
  mLastImportFile = dialog.lastFile();
  mList.SetFocus();
}

void QorUiDlgDictEditor::setViewerCheck(bool shown)
{
  // Remembered even while the viewer is disabled and its button is left untouched.
  mViewerShown = shown;
  if (getViewerEnabled())
    CheckDlgButton(kViewerButton, shown ? BST_CHECKED : BST_UNCHECKED);
}

void QorUiDlgDictEditor::onViewerButton()
{
  mViewerShown = IsDlgButtonChecked(kViewerButton) == BST_CHECKED;
  showViewer(mViewerShown);
}

// ---- Import/Export

BEGIN_MESSAGE_MAP(QorUiDlgDictImportExport, QorUiDlgBase)
ON_BN_CLICKED(QorUiDlgDictImportExport::kOpen, onOpen)
ON_BN_CLICKED(QorUiDlgDictImportExport::kNewFile, onNewFile)
ON_CBN_SELCHANGE(QorUiDlgDictImportExport::kRecentFiles, onRecentChosen)
ON_BN_CLICKED(QorUiDlgDictImportExport::kCopyToCurrent, onCopyToCurrent)
ON_BN_CLICKED(QorUiDlgDictImportExport::kCopyToOther, onCopyToOther)
ON_LBN_SELCHANGE(QorUiDlgDictImportExport::kOtherList, onOtherSelected)
ON_LBN_SELCHANGE(QorUiDlgDictImportExport::kCurrentList, onCurrentSelected)
ON_CONTROL(LBN_SETFOCUS, QorUiDlgDictImportExport::kOtherList, onOtherSelected)
ON_CONTROL(LBN_SETFOCUS, QorUiDlgDictImportExport::kCurrentList, onCurrentSelected)
ON_CONTROL(LBN_DBLCLK, QorUiDlgDictImportExport::kOtherList, onCopyToCurrent)
ON_CONTROL(LBN_DBLCLK, QorUiDlgDictImportExport::kCurrentList, onCopyToOther)
END_MESSAGE_MAP()

QorUiDlgDictImportExport::QorUiDlgDictImportExport(CWnd* parent, QorUiDlgDictEditor* editor,
                                                   QorDict* dictionary)
    : QorUiDlgBase(qorPanelsApp(), kTemplate, parent), mDictionary(dictionary), mEditor(editor)
{
}

// Defined here, where QorDict and KyDbDatabase are complete types, as the unique_ptr members need
// them to be in order to delete what they own.
QorUiDlgDictImportExport::~QorUiDlgDictImportExport() = default;

// Built on the dialog's own settings word, so each kind of dialog keeps a list of its own. The
// base's default word would give "DialogDefault\RecentFiles".
std::string QorUiDlgDictImportExport::settingsKind() const
{
  std::string word;
  defaultSectionName(word);
  return word + "\\RecentFiles";
}

// The recent files are read and written along with the dialog's place, but written only when it
// ends with OK.
void QorUiDlgDictImportExport::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgBase::loadOrSavePosition(load, reason);
  const QorRegDefsUi settings(getDatabase(), getApp(), settingsKind());
  if (load) {
    mRecentFiles.clear();
    // The first empty slot ends the list, while a file that no longer exists is just passed over:
    // with File2 gone from the disk, File1 and File3 are still taken.
    for (std::size_t number = 1; number <= kMaxRecent; ++number) {
      std::string file = settings.getString("File" + std::to_string(number), "");
      if (file.empty())
        break;
      std::error_code error;
      if (std::filesystem::exists(file, error))
        mRecentFiles.push_back(std::move(file));
    }
    if (!mRecentFiles.empty())
      mDefaultFile = mRecentFiles.front();
  } else if (reason == kAtOk) {
    // All slots are written, the unused ones as empty strings. Otherwise entries of an earlier,
    // longer list would be read back behind the new ones.
    for (std::size_t number = 1; number <= kMaxRecent; ++number)
      settings.setString("File" + std::to_string(number),
                         number <= mRecentFiles.size() ? mRecentFiles[number - 1].c_str() : "");
  }
}

BOOL QorUiDlgDictImportExport::OnInitDialog()
{
  QorUiDlgBase::OnInitDialog();
  mRecentBox.SubclassDlgItem(kRecentFiles, this);
  mOtherBox.SubclassDlgItem(kOtherList, this);
  mCurrentBox.SubclassDlgItem(kCurrentList, this);
  fillList(mCurrentBox, mCurrentRecords, mDictionary);
  if (mEditor)
    mCurrentBox.SetSel(mEditor->getSelectedIndex());
  fillRecentFiles();
  // The first recent file is opened straight away. Selecting it from code sends no CBN_SELCHANGE,
  // so onRecentChosen() hasn't done it.
  if (mRecentBox.GetCurSel() >= 0)
    openOtherFile(mRecentShown[static_cast<std::size_t>(mRecentBox.GetCurSel())]);
  enableControls();
  return TRUE;
}

// Stays open if the user cancels the question about saving the other file, or if saving it fails.
void QorUiDlgDictImportExport::OnOK()
{
  if (closeOtherFile())
    QorUiDlgBase::OnOK();
}

// Asks about the other file as well: its database is separate from the working drawing, so the
// editor's transaction doesn't take changes to it back.
void QorUiDlgDictImportExport::OnCancel()
{
  if (closeOtherFile())
    QorUiDlgBase::OnCancel();
}

// Row i of the box is entry i of records, which copyRecords() depends on. A null dictionary just
// empties both.
void QorUiDlgDictImportExport::fillList(CListBox& box, QorStrObjIdList& records,
                                        QorDict* dictionary)
{
  box.ResetContent();
  records.removeAll();
  if (dictionary)
    dictionary->getNameIdList(records);
  QorRmCString name;
  KyDbObjectId id;
  for (int i = 0; records.getAt(i, name, id); ++i)
    box.AddString(name.c_str());
}

namespace {

// Makes different spellings of one path compare equal, such as "/d/x/../a.qdf" and "/d/a.qdf".
// Works for files that don't exist yet and reports failure through the error code instead of
// throwing.
std::filesystem::path comparable(const std::string& file)
{
  std::error_code error;
  return std::filesystem::weakly_canonical(file, error);
}

bool isOpenDocument(const std::string& file)
{
  const std::filesystem::path wanted = comparable(file);
  for (KyApDocument* document : kyDocManagerPtr()->documents())
    if (comparable(document->fileName()) == wanted)
      return true;
  return false;
}

/// The file's name shortened, one folder after another, until it fits the window.
std::string fittingName(const std::string& file, CWnd* window)
{
  std::string shown = file;
  for (int mode = 0; mode < 4 && window && !qorTextFitsWindow(shown.c_str(), window); ++mode)
    qorAbbreviatePath(file, shown, mode, true);
  return shown;
}

/// Whether the name is a database file's, whatever the case of its letters.
bool hasDatabaseExtension(const std::string& file)
{
  constexpr std::string_view kExtension = ".sqlite";
  // The name must be longer than the extension: "parts.SQLITE" passes, ".sqlite" alone doesn't.
  return file.size() > kExtension.size() &&
         strcasecmp(file.c_str() + file.size() - kExtension.size(), kExtension.data()) == 0;
}

/// The drawing read from the file; null (said) when it can't be.
std::unique_ptr<KyDbDatabase> drawingFrom(const std::string& file)
{
  auto database = std::make_unique<KyDbDatabase>(false);
  if (database->readDrawingFile(file) == Kymo::eOk)
    return database;
  warnWith(kUnreadable, file);
  return nullptr;
}

/// A new database without records for the editor to fill from the database
/// file; null (said) when there is no file to read. It has what a drawing
/// has, as the accessor keeps its dictionary in the named objects.
std::unique_ptr<KyDbDatabase> databaseFor(const std::string& file)
{
  // The file is opened for a moment only, to learn whether it can be read; its contents are
  // fetched later by the editor in adoptOtherFile().
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error) && std::ifstream(file))
    return std::make_unique<KyDbDatabase>(true);
  warnWith(kNoDatabaseFile, file);
  return nullptr;
}

} // namespace

// mRecentShown runs parallel to the box's rows, so a row number leads to the full name behind the
// shortened one. Files left out here stay in mRecentFiles and are saved again with it.
void QorUiDlgDictImportExport::fillRecentFiles()
{
  mRecentBox.ResetContent();
  mRecentShown.clear();
  // The current drawing is one of the open documents; the database files
  // an editor that reads them used are none for one that doesn't.
  for (const std::string& file : mRecentFiles) {
    if (isOpenDocument(file) || (hasDatabaseExtension(file) && !supportsDatabaseFiles()))
      continue;
    mRecentBox.AddString(fittingName(file, GetDlgItem(kFileName)).c_str());
    mRecentShown.push_back(file);
  }
  mRecentBox.SetCurSel(mRecentShown.empty() ? -1 : 0);
}

void QorUiDlgDictImportExport::addRecentFile(const std::string& file)
{
  // Erasing first keeps a file from being listed twice: adding c to a, b, c gives c, a, b. One
  // insertion can exceed the limit by one at most, so one removal is enough. The argument must not
  // refer into mRecentFiles, whose elements move.
  std::erase(mRecentFiles, file);
  mRecentFiles.insert(mRecentFiles.begin(), file);
  if (mRecentFiles.size() > kMaxRecent)
    mRecentFiles.pop_back();
}

// Works everything out from the present state of the lists, so it has to be called after every
// change to a list, a selection or the other file.
void QorUiDlgDictImportExport::enableControls()
{
  const bool open = mOtherDictionary != nullptr;
  const auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(on);
  };
  enable(kNewFile, mCurrentBox.GetCount() > 0);
  enable(kCopyToOther, open && mCurrentBox.GetSelCount() > 0);
  enable(kCopyToCurrent, open && mOtherBox.GetSelCount() > 0);
  enable(kOtherList, mOtherBox.GetCount() > 0);
  enable(kCurrentList, mCurrentBox.GetCount() > 0);
  enable(kRecentFiles, mRecentBox.GetCount() > 0);
  if (!open)
    SetDlgItemText(kFileName, "");
}

// Lets go of the other file, asking first whether to save it if records were copied into it. False
// means that the user cancelled or the save failed; the file then stays open as it was, and the
// caller must stop.
bool QorUiDlgDictImportExport::closeOtherFile()
{
  if (mOtherChanged && !mOtherFile.empty()) {
    char question[1024];
    std::snprintf(question, sizeof question, qorPanelsText(kSaveOtherQuestion).c_str(),
                  mOtherFile.c_str());
    const int answer = qorQuestionBox(question, kQorQuestionYesNoCancel);
    if (answer == IDCANCEL)
      return false;
    if (answer == IDYES && !saveOtherFile())
      return false;
  }
  // The accessor goes first, as it was made for the database released next.
  mOtherDictionary.reset();
  mOtherDatabase.reset();
  mOtherChanged = false;
  // The name outlives the file in mLastFile; closing again with no file open doesn't overwrite it.
  if (!mOtherFile.empty())
    mLastFile = std::exchange(mOtherFile, {});
  // The list may have no window yet.
  if (mOtherBox.GetSafeHwnd())
    mOtherBox.ResetContent();
  mOtherRecords.removeAll();
  return true;
}

bool QorUiDlgDictImportExport::saveOtherFile()
{
  // The flag is set only for an editor that supports database files, so mEditor isn't null in this
  // branch.
  if (mOtherIsDatabaseFile) {
    if (mEditor->exportToDatabaseFile(mOtherFile.c_str(), mOtherDictionary.get()))
      return true;
  } else {
    const Kymo::ErrorStatus es = mOtherDatabase->saveAs(mOtherFile);
    if (es == Kymo::eOk)
      return true;
    qorTraceErrorStatus(es);
  }
  warnWith(kNotSaved, mOtherFile);
  return false;
}

// Takes over the database and makes it the other side of the dialog. Whatever was open before must
// have been closed by closeOtherFile(), as both callers do. False is possible only for a database
// file.
bool QorUiDlgDictImportExport::adoptOtherFile(std::unique_ptr<KyDbDatabase> database,
                                              const std::string& file, bool databaseFile)
{
  mOtherDatabase = std::move(database);
  mOtherFile = file;
  SetDlgItemText(kFileName, fittingName(file, GetDlgItem(kFileName)).c_str());
  // Without an editor the other drawing's dictionary is read as the current one is.
  std::unique_ptr<QorDict> other =
      mEditor ? mEditor->createDictionaryAccessor(mOtherDatabase.get())
              : std::make_unique<QorDict>(mDictionary->name().c_str(), mDictionary->recordClass(),
                                          mDictionary->secondClass(),
                                          mDictionary->standardRecordFlag(), mOtherDatabase.get());
  // Without a valid dictionary the file stays open, but its list is empty and enableControls()
  // leaves both copy buttons disabled.
  if (other && other->isValid(false))
    mOtherDictionary = std::move(other);
  mOtherIsDatabaseFile = databaseFile;
  // Only a database file with a usable dictionary is read here; a drawing already has its records.
  const bool filled =
      !databaseFile || !mOtherDictionary ||
      mEditor->importFromDatabaseFile(file.c_str(), mOtherDatabase.get(), mOtherDictionary.get());
  if (!filled) {
    // A database file the editor couldn't read is none to copy from or save over.
    mOtherDictionary.reset();
    mOtherDatabase.reset();
    mOtherFile.clear();
  }
  fillList(mOtherBox, mOtherRecords, mOtherDictionary.get());
  enableControls();
  return filled;
}

// False without an editor, so code that deals with an open database file may use mEditor without
// testing it.
bool QorUiDlgDictImportExport::supportsDatabaseFiles() const
{
  return mEditor && mEditor->supportsDatabaseFiles();
}

// The previous file is closed before the new one is looked at, so after a failure no other file is
// open. The one exception is a refused close, which leaves the previous file in place.
bool QorUiDlgDictImportExport::openOtherFile(const std::string& file)
{
  if (!closeOtherFile())
    return false;
  // A drawing open in the host is turned away here, before anything is read from the disk.
  if (isOpenDocument(file)) {
    warnWith(kOpenInHost, file);
    enableControls();
    return false;
  }
  const bool databaseFile = supportsDatabaseFiles() && hasDatabaseExtension(file);
  std::unique_ptr<KyDbDatabase> database = databaseFile ? databaseFor(file) : drawingFrom(file);
  // A refused drawing is dropped and then handled like an unreadable one: the database is null,
  // and the controls are set for no open file.
  if (database && qorRefuseDrawing(database.get())) {
    // Which drawing, then why: the reason is the command module's check's.
    warnWith(kRefusedDrawing, file, qorVerbixText(kQorDrawingRefusedText));
    database.reset();
  }
  if (!database) {
    enableControls();
    return false;
  }
  return adoptOtherFile(std::move(database), file, databaseFile);
}

bool QorUiDlgDictImportExport::newOtherFile(const std::string& file)
{
  if (!closeOtherFile())
    return false;
  // Nothing is written yet. The file comes into being when closeOtherFile() saves it, which it
  // offers only after records have been copied in. The result needs no look, as it is always true
  // for a drawing.
  adoptOtherFile(std::make_unique<KyDbDatabase>(true), file, false);
  return true;
}

void QorUiDlgDictImportExport::onOpen()
{
  std::string file;
  // Database files are offered only for an editor that can read them.
  const char* kinds = supportsDatabaseFiles() ? "qdf;qdt;sqlite" : "qdf;qdt";
  if (qorGetOpenFileName(qorPanelsText(kOpenTitle).c_str(), mDefaultFile.c_str(), kinds, file, 0,
                         0) == 0)
    openOtherFile(file);
}

void QorUiDlgDictImportExport::onNewFile()
{
  std::string file;
  if (qorGetSaveFileName(qorPanelsText(kNewFileTitle).c_str(), mDefaultFile.c_str(), "qdf", file, 0,
                         0) == 0)
    newOtherFile(file);
}

void QorUiDlgDictImportExport::onRecentChosen()
{
  const int chosen = mRecentBox.GetCurSel();
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < mRecentShown.size())
    openOtherFile(mRecentShown[static_cast<std::size_t>(chosen)]);
}

// Selecting in one list, or only going there, leaves nothing selected in the other.
void QorUiDlgDictImportExport::onOtherSelected()
{
  // Index -1 addresses all rows of a multiple-selection list. Clearing them from code sends no
  // LBN_SELCHANGE, so the two handlers don't set each other off.
  mCurrentBox.SetSel(-1, FALSE);
  enableControls();
}

void QorUiDlgDictImportExport::onCurrentSelected()
{
  mOtherBox.SetSel(-1, FALSE);
  enableControls();
}

// Copies the rows selected in box, whose rows must match from. False means that nothing was
// copied: no selection, the question cancelled, all duplicates left out, or a failed copy.
bool QorUiDlgDictImportExport::copyRecords(const CListBox& box, const QorStrObjIdList& from,
                                           QorDict* to)
{
  KyDbObjectIdArray ids;
  KyDbObjectIdArray duplicates;
  QorStrListUnsorted duplicateNames;
  QorRmCString name;
  KyDbObjectId id;
  for (int i = 0; from.getAt(i, name, id); ++i) {
    if (!box.GetSel(i))
      continue;
    // Names the target already has are set aside, so the user is asked once for all of them.
    if (to->has(name.c_str())) {
      duplicates.push_back(id);
      duplicateNames.add(name);
    } else {
      ids.push_back(id);
    }
  }
  // The value passed on when there are no duplicates and so no question.
  int answer = kQorLeaveDuplicatesOut;
  if (!duplicates.empty()) {
    QorUiDlgDictDuplicateNames ask(this, &duplicateNames);
    if (ask.DoModal() != IDOK)
      return false;
    answer = ask.choice();
    // Example: A, B and C are selected and the target has B. Leaving duplicates out copies A and
    // C; the other answers copy A, C and B and pass the choice on to the copying.
    if (answer != kQorLeaveDuplicatesOut)
      ids.insert(ids.end(), duplicates.begin(), duplicates.end());
  }
  // Also keeps front() below from being called on an empty array.
  if (ids.empty())
    return false;
  // All ids come from one list and so from one database; the first can speak for them all.
  if (Kymo::ErrorStatus es = qorCopyDictRecords(ids.front().database(), ids, to->recordClass(),
                                                answer, to->database());
      es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return false;
  }
  return true;
}

void QorUiDlgDictImportExport::onCopyToCurrent()
{
  if (!mOtherDictionary || !copyRecords(mOtherBox, mOtherRecords, mDictionary))
    return;
  fillList(mCurrentBox, mCurrentRecords, mDictionary);
  // Makes the editor refill its list and stop purging once this dialog ends with OK. A file enters
  // the recent ones only here, after records were really taken from it.
  mImported = true;
  addRecentFile(mOtherFile);
  enableControls();
}

void QorUiDlgDictImportExport::onCopyToOther()
{
  // The button is disabled without another file, but a double click on the current list leads here
  // too.
  if (!mOtherDictionary) {
    warn(kNoOtherFile);
    return;
  }
  // Asked here and not on opening, so that a drawing which may not be written can still be copied
  // from.
  if (qorRefuseDrawingForWrite(mOtherDatabase.get())) {
    qorShowWarning(qorVerbixText(kQorDrawingRefusedForWriteText).c_str());
    return;
  }
  if (!copyRecords(mCurrentBox, mCurrentRecords, mOtherDictionary.get()))
    return;
  // From now on closing the other file asks whether to save it.
  mOtherChanged = true;
  fillList(mOtherBox, mOtherRecords, mOtherDictionary.get());
  enableControls();
}

// ---- Duplicate names

QorUiDlgDictDuplicateNames::QorUiDlgDictDuplicateNames(CWnd* parent,
                                                       const QorStrListUnsorted* names)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent), mNames(names)
{
}

BOOL QorUiDlgDictDuplicateNames::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  CListBox list;
  list.SubclassDlgItem(kList, this);
  for (const QorRmCString& name : *mNames)
    list.AddString(name.c_str());
  // The list object ends with this method, while the control has to live on in the dialog;
  // detaching it keeps the two apart.
  list.UnsubclassWindow();
  CheckDlgButton(kChoice, BST_CHECKED);
  return TRUE;
}

void QorUiDlgDictDuplicateNames::OnOK()
{
  // The three buttons have consecutive ids from kChoice on, and the position of the checked one is
  // the answer: the third gives 2. copyRecords() compares it with kQorLeaveDuplicatesOut and hands
  // it to the copying, so the order of the buttons must match those values.
  for (int i = 0; i < 3; ++i)
    if (IsDlgButtonChecked(kChoice + i) == BST_CHECKED)
      mChoice = i;
  QorRmCDialog::OnOK();
}

// Closes a record for the lifetime of this object, so that other code can open it meanwhile. The
// id is read first, while the record is open. The caller's pointer must not be used until the
// destructor has opened the record again.
QorDictRecordLetGo::QorDictRecordLetGo(KyDbObject* record)
    : mRecord(record), mId(record->objectId())
{
  mRecord->close();
}

QorDictRecordLetGo::~QorDictRecordLetGo()
{
  KyDbObject* again = nullptr;
  // Opened for write, ready for the holder to go on editing. The holder continues with its old
  // pointer, so the id must lead back to the same object, which the assertion checks.
  const Kymo::ErrorStatus status = kyDbOpenObject(again, mId, KyDbOpenMode::eForWrite);
  assert(status == Kymo::eOk && again == mRecord && "the editor's record was not taken back");
  (void)status;
}
