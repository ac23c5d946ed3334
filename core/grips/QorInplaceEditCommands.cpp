// QorInplaceEditCommands.cpp - beginning an edit, QorInplaceEditSaveAll and
// QorInplaceEditDiscard.
#include "QorInplaceEditCommands.h"

#include <utility>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdCommandStack.h"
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

constexpr const char* kGroup = "QOR_INPLACE_EDIT";

/// Removes each record that nothing refers to any more from its dictionary.
void purgeRecords(const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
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

/// Saves or discards one edit, then takes its mark and its record away and
/// purges the temporary records its components made.
void endEdit(KyDbObjectId editedId, KyDbObjectId editorId, bool save)
{
  KyDbObjectIdArray temporary;
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    if (editor.status() == Kymo::eOk) {
      editor->editor()->collectComponentIds(temporary);
      if (save)
        editor->editor()->saveEdit();
      else
        editor->editor()->discardEdit();
    }
  }
  QorDbEntity* edited = nullptr;
  if (qorOpenEntity(edited, editedId, KyDbOpenMode::eForWrite) != Kymo::eOk) {
    qorSetInplaceEditorEntry(editedId, editorId, false);
    return;
  }
  qorRemoveInplaceEditorOverride(edited, editorId);
  qorRemoveInplaceEditorRecord(edited, editorId);
  edited->close();
  purgeRecords(temporary);
}

void endAll(bool save)
{
  KyDbDatabase* database =
      hostApplicationServices() ? hostApplicationServices()->workingDatabase() : nullptr;
  const int ended = qorEndInplaceEdits(database, save);
  if (ended == 0)
    kyutPrintf("\nNo in-place edit is running.");
  else
    kyutPrintf(save ? "\n%d in-place edit(s) saved." : "\n%d in-place edit(s) discarded.", ended);
}

} // namespace

namespace {
/// Puts the editor's edit profiles in the state its grips serve.
void attachEditStates(KyDbObjectId editorId)
{
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  const KyRxClass* stateClass = editor ? editor->editStateClass() : nullptr;
  if (!stateClass)
    return;
  for (int i = 0; i < editor->editor()->componentCount(); ++i) {
    std::unique_ptr<QorEditState> state(QorEditState::cast(stateClass->create()));
    if (state)
      QorEditStateManager::instance().attach(editor->editor()->componentAt(i)->objectId(),
                                             std::move(state));
  }
}
} // namespace

KyDbObjectId qorBeginInplaceEdit(KyDbObjectId objectId, std::unique_ptr<QorDbInplaceEditor> record)
{
  KyDbObjectId editorId;
  {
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
    if (object)
      qorRemoveInplaceEditorRecord(object.get(), editorId);
    return {};
  }
  qorAddInplaceEditorOverride(object.get(), editorId);
  // Only now does the table name the edited object: the editor's references
  // are gathered again so that it hears of the object's changes.
  if (KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite); editor)
    editor->setReferencesChanged();
  attachEditStates(editorId);
  return editorId;
}

bool qorEndInplaceEdit(KyDbObjectId objectId, bool save)
{
  KyDbObjectId editorId;
  if (!qorGetInplaceEditorForObject(objectId, editorId))
    return false;
  endEdit(objectId, editorId, save);
  return true;
}

int qorEndInplaceEdits(KyDbDatabase* database, bool save)
{
  const QorInPlaceEditorTable* table = qorInplaceEditorTable(database);
  if (!table)
    return 0;
  // Ending an edit changes the table: walk a copy.
  const std::vector<std::pair<KyDbObjectId, KyDbObjectId>> edits(table->entries().begin(),
                                                                 table->entries().end());
  for (const auto& [edited, editor] : edits)
    endEdit(edited, editor, save);
  return static_cast<int>(edits.size());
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
  kyedRegCmds()->removeGroup(kGroup);
}
