// QorProfileCopyOnSave.h - the save of an in-place profile edit into a new
// profile definition, which the profile editors of openings and of grid
// assemblies share: the edited definition is copied under a name the user
// gives, and the save goes into the copy.
#pragma once
#include <memory>

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorInplaceEditor.h"
#include "QorPanelsRecordHelpers.h"
#include "QorUiInplaceEditorCommandHandler.h"

/// Title of the name dialog of a save into a new profile.
inline constexpr unsigned kQorNewProfileTitle = 5877;

/// Copies the definition the handler's edit works on (that of its
/// component at the index) under a new name asked with the title text, and
/// hands the handler the parameters that save into the copy; false when the
/// editor or its component is missing, or the user cancels.
inline bool qorPrepareProfileCopy(QorUiInplaceEditorCommandHandler& handler, int index = 0)
{
  KyDbObjectId edited;
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(handler.editorId, KyDbOpenMode::eForRead);
    if (!editor || index < 0 || index >= editor->editor()->componentCount())
      return false;
    const auto* component =
        QorProfileDefEditorComponent::cast(editor->editor()->componentAt(index));
    if (!component)
      return false;
    edited = component->profileDefId();
  }
  QorDictProfileDef definitions(edited.database());
  KyDbObjectId copyId;
  if (!qorCopyDictRecordAs(qorEdifexText(kQorNewProfileTitle).c_str(), &definitions, edited,
                           copyId))
    return false;
  auto params = std::make_unique<QorProfileDefEditorParams>();
  params->addProfileIdPair(edited, copyId);
  handler.editParams = std::move(params);
  return true;
}
