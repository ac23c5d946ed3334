// QorRailingProfEditorCmdHandler.cpp - the railing's hooks on the in-place
// edit steps, and the end of a railing profile edit through them.
#include "QorRailingProfEditorCmdHandler.h"

#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"

namespace {

/// The first free numbered variant of the definition's name.
std::string railingFreeProfileName(QorDict& definitions, KyDbObjectId definitionId)
{
  std::string name;
  definitions.nameAt(definitionId, name);
  std::string free = name;
  for (int n = 2; definitions.has(free.c_str()); ++n)
    free = name + " " + std::to_string(n);
  return free;
}

/// A name no definition has, Enter taking the suggested one; false when cancelled.
bool askNewRailingProfileName(const QorDict& definitions, const std::string& suggested,
                              std::string& name)
{
  const std::string prompt = "\nNew profile name <" + suggested + ">: ";
  for (;;) {
    name.clear();
    const int result = kyedGetString(1, prompt.c_str(), name);
    if (result != kKyEdNormal && result != kKyEdNone)
      return false;
    if (name.empty())
      name = suggested;
    if (!definitions.has(name.c_str()))
      return true;
    kyutPrintf("\nA profile named \"%s\" exists already.", name.c_str());
  }
}

/// Copies the definition under a new name the user gives; false when the
/// user cancels or the copy fails.
bool askRailingProfileCopy(KyDbObjectId definitionId, KyDbObjectId& copyId)
{
  QorDictProfileDef definitions(definitionId.database());
  std::string name;
  if (!definitions.isValid(true) ||
      !askNewRailingProfileName(definitions, railingFreeProfileName(definitions, definitionId),
                                name))
    return false;
  KyDbOpenGuard<KyDbObject> definition(definitionId, KyDbOpenMode::eForRead);
  if (definition && definitions.cloneRecord(definition.get(), name.c_str(), copyId) == Kymo::eOk)
    return true;
  kyutPrintf("\nThe profile can't be copied as \"%s\".", name.c_str());
  return false;
}

/// The definition the editor's first component edits; null when there is none.
KyDbObjectId railingEditedDefinition(KyDbObjectId editorId)
{
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor || editor->editor()->componentCount() == 0)
    return {};
  const auto* component = QorProfileDefEditorComponent::cast(editor->editor()->componentAt(0));
  return component ? component->profileDefId() : KyDbObjectId();
}

/// Puts the style's component on the definition, keeping how it is sized.
Kymo::ErrorStatus pointRailingComponentAt(const QorRailingProfileEditData& edit,
                                          KyDbObjectId definitionId)
{
  KyDbOpenGuard<QorDbRailingStyle> style(edit.styleId, KyDbOpenMode::eForWrite);
  if (!style)
    return style.status();
  const QorRailingPath* current = qorRailingStyleComponent(*style, edit.componentIndex);
  if (!current)
    return Kymo::eInvalidInput;
  return qorSetRailingComponentProfile(*style, edit.componentIndex,
                                       current->profileDefinitionKind(), definitionId,
                                       current->sizingMode());
}

/// Whether a railing in any block of the drawing is of the style. The
/// drawing's purge check doesn't see it: a railing names its style by a soft
/// pointer, which keeps no record from a purge.
bool railingStyleInUse(KyDbDatabase* database, KyDbObjectId styleId)
{
  KyDbOpenGuard<KyDbSymbolTable> blocks(database->blockTableId(), KyDbOpenMode::eForRead);
  if (!blocks)
    return true;
  for (KyDbIdIterator block = blocks->newIterator(); !block.done(); block.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block.objectId(), KyDbOpenMode::eForRead);
    if (!record)
      continue;
    for (KyDbIdIterator entity = record->newIterator(); !entity.done(); entity.step()) {
      KyDbOpenGuard<QorDbRailing> railing(entity.objectId(), KyDbOpenMode::eForRead);
      if (railing && railing->styleId() == styleId)
        return true;
    }
  }
  return false;
}

} // namespace

bool QorUiRailingProfEditorCmdHandler::canCreateEditor()
{
  auto* editor = QorDbRailingProfileEditor::cast(newEditor.get());
  if (!editor || editor->setComponentIndex(componentIndex) != Kymo::eOk ||
      editor->setComponentKind(componentKind) != Kymo::eOk)
    return false;
  if (auto* definitions = QorDbProfileDefEditor::cast(newEditor.get()))
    definitions->setEditPoint(editPoint);
  return true;
}

bool QorUiRailingProfEditorCmdHandler::confirmSaveAs()
{
  if (mode != kSaveAs)
    return true;
  componentSlot = 0;
  const KyDbObjectId edited = railingEditedDefinition(editorId);
  KyDbObjectId copyId;
  if (edited.isNull() || !askRailingProfileCopy(edited, copyId))
    return false;
  auto params = std::make_unique<QorProfileDefEditorParams>();
  params->addProfileIdPair(edited, copyId);
  editParams = std::move(params);
  mSavedAsId = copyId;
  return true;
}

bool QorUiRailingProfEditorCmdHandler::rememberEditorStyle()
{
  KyDbOpenGuard<QorDbRailingProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return false;
  editorStyleId = editor->railingStyleId();
  mEdit = editor->editData();
  return true;
}

bool QorUiRailingProfEditorCmdHandler::finishDiscard()
{
  qorRestoreRailingComponent(mEdit);
  return purgeEditorStyle();
}

bool QorUiRailingProfEditorCmdHandler::finishSave()
{
  // Saved under a new name, the component draws with the copy; a definition
  // the edit made of a built-in shape then serves nothing.
  if (mode == kSaveAs && !mSavedAsId.isNull() &&
      pointRailingComponentAt(mEdit, mSavedAsId) == Kymo::eOk && !mEdit.madeDefinitionId.isNull())
    qorPurgeProfileDefs(mSavedAsId.database(), KyDbObjectIdArray{mEdit.madeDefinitionId});
  return purgeEditorStyle();
}

bool QorUiRailingProfEditorCmdHandler::purgeEditorStyle()
{
  if (editorStyleId.isNull())
    return false;
  KyDbDatabase* database = nullptr;
  {
    KyDbOpenGuard<QorDbRailing> railing(editedObject, KyDbOpenMode::eForRead);
    if (!railing)
      return false;
    database = railing->database();
  }
  if (railingStyleInUse(database, editorStyleId))
    return false;
  QorDictRailingStyle styles(database);
  return styles.isValid() && qorPurgeDictionaryRecord(styles, editorStyleId) == Kymo::eOk;
}

Kymo::ErrorStatus qorEndRailingProfileEdit(KyDbObjectId railingId, bool save)
{
  QorUiRailingProfEditorCmdHandler handler;
  handler.editedObject = railingId;
  handler.mode =
      save ? QorUiInplaceEditorCommandHandler::kSave : QorUiInplaceEditorCommandHandler::kDiscard;
  handler.run();
  if (handler.endStatus != Kymo::eOk)
    return handler.endStatus;
  return qorHasInplaceEditsFor(railingId) ? Kymo::eInvalidInput : Kymo::eOk;
}
