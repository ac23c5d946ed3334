// QorUiWallModifierEditorCmdHandler.cpp - the wall modifiers' hooks on the
// in-place edit steps.
#include "QorUiWallModifierEditorCmdHandler.h"

#include <memory>

#include "EdifexApp.h"
#include "QorDbWall.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexStyles.h"
#include "QorPanelsRecordHelpers.h"
#include "QorWallEditors.h"

namespace {

/// The entry meant: the first active one of the modifier's style when an
/// index and a target are given, else the first active one.
const QorWallModifierEditorEntry* meantEntry(const QorWallModifierEditorComponent& component,
                                             KyDbObjectId wallId, KyDbObjectId target, int index)
{
  if (target.isNull() || index < 0)
    return component.firstActiveEntry();
  // The guard must outlive the loop, since the modifier pointer is read from the open wall on each
  // pass.
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  const QorWallModifier* modifier = wall ? wall->wallModifiers().at(index) : nullptr;
  // Entries are matched by style, not by index: with index 2, the style of the wall's modifier 2
  // is looked up, and of two active entries sharing it the earlier one wins. A wall that does not
  // open or a null modifier skips the loop and gives null.
  for (int i = 0; modifier && i < component.entryCount(); ++i)
    if (const QorWallModifierEditorEntry* entry = component.entryAt(i);
        entry->active && entry->modifier.styleId == modifier->styleId)
      return entry;
  return nullptr;
}

} // namespace

int qorMeantEditComponent(const QorImpInplaceEditor& editor, KyDbObjectId target)
{
  for (int i = 0; i < editor.componentCount(); ++i) {
    const QorInplaceEditorComponent* component = editor.componentAt(i);
    // A null target takes the first component that has an edit entity; a given one must match the
    // component's object id, whether or not it has such an entity.
    if (target.isNull() ? component->hasEditEntity() : component->objectId() == target)
      return i;
  }
  return -1;
}

bool QorUiWallModifierEditorCmdHandler::finishDiscard()
{
  // Both lists are purged before the results are joined, so a failure in the first does not keep
  // the second from being purged.
  const bool first = purgeStyles(mFirstStyleIds);
  const bool second = purgeStyles(mSecondStyleIds);
  return first && second;
}

bool QorUiWallModifierEditorCmdHandler::recordStyles(bool both)
{
  KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return false;
  mFirstStyleIds = editor->firstStyleIds();
  // Without `both` the second list keeps what an earlier call noted.
  if (both)
    mSecondStyleIds = editor->secondStyleIds();
  return true;
}

bool QorUiWallModifierEditorCmdHandler::purgeStyles(std::vector<KyDbObjectId>& ids)
{
  bool all = true;
  for (KyDbObjectId id : ids) {
    QorDictWallModStyle styles(id.database());
    // `all` stands last so that the purge still runs after a failure: if the second of three ids
    // fails, the third is purged too and the answer is false.
    all = styles.isValid() && qorPurgeDictionaryRecord(styles, id) == Kymo::eOk && all;
  }
  // The list is emptied even after a failure, so a repeated call purges nothing and answers true.
  ids.clear();
  return all;
}

bool QorUiWallModifierEditorCmdHandler::prepareSave()
{
  if (mode != kSaveAsNew)
    return true;
  KyDbObjectId editedStyleId;
  {
    // The component and entry pointers come from the open editor, so what is needed later is
    // copied out inside this block, and the editor is closed before the name is asked.
    KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId, KyDbOpenMode::eForRead);
    const QorWallModifierEditorComponent* component =
        editor ? editor->modifierComponentAt(qorMeantEditComponent(*editor->editor(), targetObject))
               : nullptr;
    const QorWallModifierEditorEntry* entry =
        component ? meantEntry(*component, editedObject, targetObject, wallModifierIndex) : nullptr;
    // The new style copies the working one, which takes the dragged outlines first.
    if (!entry || component->handOutlines() != Kymo::eOk)
      return false;
    auto params = std::make_unique<QorWallModifierEditorParams>();
    params->wallModifierIndex = wallModifierIndex;
    // The entry gives two ids: its modifier's style goes into the parameters, while the edited
    // style is the record copied below.
    params->wallModifierStyleId = entry->modifier.styleId;
    editedStyleId = entry->editedStyleId;
    editParams = std::move(params);
  }
  QorDictWallModStyle styles(editedStyleId.database());
  KyDbObjectId copyId;
  if (!styles.isValid(false) ||
      !qorCopyDictRecordAs(qorEdifexText(kNewStyleTitle).c_str(), &styles, editedStyleId, copyId))
    return false;
  // The cast relies on the block above having just put this very type into editParams; the new id
  // is filled in last because it exists only after the copy.
  static_cast<QorWallModifierEditorParams&>(*editParams).newStyleId = copyId;
  return true;
}
