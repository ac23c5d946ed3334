// QorInplaceEditCommands.cpp - beginning an edit, QorInplaceEditSaveAll and
// QorInplaceEditDiscard.
#include "QorInplaceEditCommands.h"

#include <map>
#include <utility>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHighlight.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdCommandStack.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorDbEntity.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorEditState.h"
#include "QorInplaceEditor.h"
#include "QorTextUtils.h"

namespace {

// Begins and ends in-place edits, and registers the two commands that end all edits of the working
// drawing. A begin stores the editor record on the object, lets the editor make its edit entities,
// and only then marks the object and enters it in the drawing's editor table. An end goes the
// other way: state, result, mark, record, then the temporary records. The table decides what is
// running, so the user interface callback is asked for only after an entry has gone. Per-class
// enders and the user interface are process-wide function tables that other modules fill and must
// clear.
constexpr const char* kGroup = "QOR_INPLACE_EDIT";

/// Removes each record that nothing refers to any more from its dictionary.
void purgeRecords(const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
    // The class is taken in a scope of its own, so the record is closed again before the purge
    // works on it. An id that can't be opened is skipped.
    const KyRxClass* recordClass = nullptr;
    {
      KyDbOpenGuard<KyDbObject> record(id, KyDbOpenMode::eForRead);
      if (!record)
        continue;
      recordClass = record->isA();
    }
    if (std::unique_ptr<QorDict> dictionary = QorDict::qorFindDictForRecordClass(recordClass);
        dictionary && dictionary->isValid(true))
      qorPurgeDictionaryRecord(*dictionary, id);
  }
}

/// Takes the edit's state off the edited object, unless another state replaced it.
void removeEditedObjectState(KyDbObjectId editedId, const KyRxClass* stateClass)
{
  QorEditStateManager& states = QorEditStateManager::instance();
  // The class must match exactly; a state of a derived class counts as another state and stays.
  if (const QorEditState* state = states.stateFor(editedId);
      stateClass && state && state->isA() == stateClass)
    states.removeState(editedId);
}

/// Saves (under the parameters, when given) or discards one edit, then
/// takes its mark, its record and its state on the edited object away and
/// purges the temporary records its components made; the first failure.
Kymo::ErrorStatus endEdit(KyDbObjectId editedId, KyDbObjectId editorId, bool save,
                          const QorInplaceEditingParams* params)
{
  KyDbObjectIdArray temporary;
  Kymo::ErrorStatus es = Kymo::eOk;
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    es = editor.status();
    if (es == Kymo::eOk) {
      // The state class and the temporary ids come from the editor, so both are gathered while it
      // is open and before saving or discarding can change its components.
      removeEditedObjectState(editedId, editor->secondEditStateClass());
      editor->editor()->collectComponentIds(temporary);
      if (!save)
        es = editor->editor()->discardEdit();
      else
        es = params ? editor->editor()->saveEditAs(params) : editor->editor()->saveEdit();
    }
  }
  QorDbEntity* edited = nullptr;
  // Without the edited object there is no mark or record to reach, yet the table entry must go, or
  // the drawing would count the edit as running. An earlier failure outranks this one.
  if (auto opened = qorOpenEntity(edited, editedId, KyDbOpenMode::eForWrite); opened != Kymo::eOk) {
    qorSetInplaceEditorEntry(editedId, editorId, false);
    return es != Kymo::eOk ? es : opened;
  }
  qorRemoveInplaceEditorOverride(edited, editorId);
  qorRemoveInplaceEditorRecord(edited, editorId);
  // Read before the close, since the entity pointer can't be used afterwards and the callback
  // below needs the drawing.
  KyDbDatabase* database = edited->database();
  edited->close();
  // Runs after the editor record is erased, because that record could still refer to the temporary
  // ones.
  purgeRecords(temporary);
  // The edit's objects, which the edit selected as it began, are gone.
  kyedSSSetFirst(nullptr, nullptr);
  // The user interface of the edit goes with the drawing's last edit.
  if (auto ended = qorInplaceEditUi().ended; ended && !qorHasInplaceEdits(database))
    ended(database);
  return es;
}

QorInplaceEditUi& inplaceEditUi()
{
  static QorInplaceEditUi ui;
  return ui;
}

std::map<const KyRxClass*, QorInplaceEditEnder>& inplaceEditEnders()
{
  static std::map<const KyRxClass*, QorInplaceEditEnder> enders;
  return enders;
}

/// The function that ends the edits of the editor's class; null for the plain end.
QorInplaceEditEnder inplaceEditEnderOf(KyDbObjectId editorId)
{
  KyDbOpenGuard<KyDbObject> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return nullptr;
  const auto found = inplaceEditEnders().find(editor->isA());
  return found == inplaceEditEnders().end() ? nullptr : found->second;
}

int runningInplaceEditCount(const KyDbDatabase* database)
{
  const QorInPlaceEditorTable* table = qorInplaceEditorTable(database);
  return table ? static_cast<int>(table->entries().size()) : 0;
}

void endAll(bool save)
{
  KyDbDatabase* database =
      hostApplicationServices() ? hostApplicationServices()->workingDatabase() : nullptr;
  const int running = runningInplaceEditCount(database);
  if (running == 0) {
    kyutPrintf("\nNo in-place edit is running.");
    return;
  }
  const Kymo::ErrorStatus es = qorEndInplaceEdits(database, save);
  // Counted from the table, not from the status: with three running and one left afterwards, two
  // are reported even when a failure is printed too.
  const int ended = running - runningInplaceEditCount(database);
  kyutPrintf(save ? "\n%d in-place edit(s) saved." : "\n%d in-place edit(s) discarded.", ended);
  if (es != Kymo::eOk)
    kyutPrintf("\nAn edit did not end cleanly: %s.", qorErrorStatusText(es).c_str());
}

} // namespace

namespace {
/// Puts a new state of the class on the object; nothing without a class.
void attachEditState(KyDbObjectId id, const KyRxClass* stateClass)
{
  std::unique_ptr<QorEditState> state(stateClass ? QorEditState::cast(stateClass->create())
                                                 : nullptr);
  if (state)
    QorEditStateManager::instance().attach(id, std::move(state));
}

/// Puts the editor's edit profiles, and the edited object, in the states its grips serve.
void attachEditStates(KyDbObjectId editorId, KyDbObjectId editedId)
{
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return;
  // A component without an object has been dropped by beginEdit, so the ids used here belong to
  // edit entities.
  for (int i = 0; i < editor->editor()->componentCount(); ++i)
    attachEditState(editor->editor()->componentAt(i)->objectId(), editor->editStateClass());
  attachEditState(editedId, editor->secondEditStateClass());
}
} // namespace

KyDbObjectId qorBeginInplaceEdit(KyDbObjectId objectId, std::unique_ptr<QorDbInplaceEditor> record,
                                 bool withEditStates)
{
  KyDbObjectId editorId;
  {
    // The object is closed again before beginEdit, which opens the edited object for write itself,
    // by the id in the editor. Nothing here fills in that id: the caller sets it on the record.
    KyDbOpenGuard<QorDbEntity> object(objectId, KyDbOpenMode::eForWrite);
    if (!object ||
        qorAddInplaceEditorRecord(object.get(), std::move(record), editorId) != Kymo::eOk)
      return {};
  }
  Kymo::ErrorStatus es = Kymo::eOk;
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    es = editor ? editor->editor()->beginEdit() : editor.status();
  }
  KyDbOpenGuard<QorDbEntity> object(objectId, KyDbOpenMode::eForWrite);
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe edit can't begin: %s.", qorErrorStatusText(es).c_str());
    // Neither mark nor table entry exists yet, so removing the record is all there is to take back
    // here.
    if (object)
      qorRemoveInplaceEditorRecord(object.get(), editorId);
    return {};
  }
  qorAddInplaceEditorOverride(object.get(), editorId);
  // Only now does the table name the edited object: the editor's references
  // are gathered again so that it hears of the object's changes.
  if (KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite); editor)
    editor->setReferencesChanged();
  if (withEditStates)
    attachEditStates(editorId, objectId);
  return editorId;
}

bool qorEndInplaceEdit(KyDbObjectId objectId, bool save)
{
  return qorEndInplaceEditWith(objectId, save, nullptr) != Kymo::eKeyNotFound;
}

Kymo::ErrorStatus qorEndInplaceEditWith(KyDbObjectId objectId, bool save,
                                        const QorInplaceEditingParams* params)
{
  KyDbObjectId editorId;
  // Per-class enders aren't consulted on this path, so an ender may call this function for its own
  // object without being entered again.
  if (!qorGetInplaceEditorForObject(objectId, editorId))
    return Kymo::eKeyNotFound;
  return endEdit(objectId, editorId, save, params);
}

void QorObjectHighlighter::highlight(KyDbObjectId id, int how)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return;
  // Any value other than kHighlight takes the highlight away.
  if (how == kHighlight)
    kydbHighlight(*entity);
  else
    kydbUnhighlight(*entity);
}

QorObjectHighlighter* qorObjectHighlighter()
{
  static QorObjectHighlighter highlighter;
  return &highlighter;
}

void qorSetInplaceEditUi(const QorInplaceEditUi& ui)
{
  inplaceEditUi() = ui;
}

const QorInplaceEditUi& qorInplaceEditUi()
{
  return inplaceEditUi();
}

void qorSetInplaceEditEnder(const KyRxClass* editorClass, QorInplaceEditEnder ender)
{
  if (!editorClass)
    return;
  if (ender)
    inplaceEditEnders()[editorClass] = ender;
  else
    inplaceEditEnders().erase(editorClass);
}

void qorRemoveInplaceEditEnder(QorInplaceEditEnder ender)
{
  // One function may serve several classes, so the whole map is searched by value; the class keys
  // are compared with nothing and never dereferenced.
  std::erase_if(inplaceEditEnders(), [ender](const auto& entry) { return entry.second == ender; });
}

Kymo::ErrorStatus qorEndInplaceEdits(KyDbDatabase* database, bool save)
{
  const QorInPlaceEditorTable* table = qorInplaceEditorTable(database);
  if (!table)
    return Kymo::eOk;
  // Ending an edit changes the table: walk a copy.
  const std::vector<std::pair<KyDbObjectId, KyDbObjectId>> edits(table->entries().begin(),
                                                                 table->entries().end());
  Kymo::ErrorStatus first = Kymo::eOk;
  for (const auto& [edited, editor] : edits) {
    // Looked up for each edit just before it ends, while its editor record can still be opened to
    // tell its class.
    const QorInplaceEditEnder ender = inplaceEditEnderOf(editor);
    const Kymo::ErrorStatus es =
        ender ? ender(edited, save) : endEdit(edited, editor, save, nullptr);
    // A failure doesn't stop the loop; the remaining edits are ended too, and the first failing
    // status is kept.
    if (first == Kymo::eOk)
      first = es;
  }
  return first;
}

void qorAddInplaceEditCommands()
{
  kyedRegCmds()->addCommand(kGroup, "QorInplaceEditSaveAll", "QorInplaceEditSaveAll", 0,
                            [] { endAll(true); });
  kyedRegCmds()->addCommand(kGroup, "QorInplaceEditDiscard", "QorInplaceEditDiscard", 0,
                            [] { endAll(false); });
  kyedSetCommandHelp("QorInplaceEditSaveAll",
                     "Ends the drawing's in-place edits, writing each edited shape back.", "");
  kyedSetCommandHelp("QorInplaceEditDiscard",
                     "Ends the drawing's in-place edits, leaving the edited objects as they were.",
                     "");
}

void qorRemoveInplaceEditCommands()
{
  // Both commands were added under this group, so removing it takes them away together.
  kyedRegCmds()->removeGroup(kGroup);
}
