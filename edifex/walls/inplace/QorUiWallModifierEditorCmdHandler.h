// QorUiWallModifierEditorCmdHandler.h - the steps of the in-place edit of a
// wall's modifiers: a save or discard notes the working styles the editor
// made and purges them afterwards; a save as a new style copies the edited
// modifier's working style under a name the user gives first.
#pragma once
#include <vector>

#include "QorUiInplaceEditorCommandHandler.h"

class QorImpInplaceEditor;

/// The component a save as new means: the first whose edit entity is the
/// target, or without one the first that shows an edit entity; -1 for none.
int qorMeantEditComponent(const QorImpInplaceEditor& editor, KyDbObjectId target);

class QorUiWallModifierEditorCmdHandler : public QorUiInplaceEditorCommandHandler {
public:
  /// A save into a new wall modifier style, whose name is asked first.
  static constexpr Mode kSaveAsNew = kChange;
  /// Title of the name dialog of a save as a new style.
  static constexpr unsigned kNewStyleTitle = 5880;

  /// Mode 1 saves as a new style rather than discarding.
  QorUiWallModifierEditorCmdHandler() { discardOtherModes = 0; }

  /// The edited modifier's index in the wall; -1 for the component's first active one.
  int wallModifierIndex = -1;
  /// The edit profile whose component a save as a new style means; null for the first active.
  KyDbObjectId targetObject;

protected:
  bool canSave() override { return prepareSave() && recordStyles(false); }
  bool finishSave() override { return purgeStyles(mFirstStyleIds); }
  bool canDiscard() override { return recordStyles(true); }
  /// Both lists purged, the second also when the first fails.
  bool finishDiscard() override;
  bool changeEdit() override { return saveEdit(); }

private:
  /// Notes the editor's first list (and its second too); false when the editor does not open.
  bool recordStyles(bool both);
  /// Purges the noted styles from the wall modifier styles, going on after
  /// a failure: true only when each was erased. The list is emptied.
  bool purgeStyles(std::vector<KyDbObjectId>& ids);
  /// In a save as a new style: the save parameters for the meant entry, and
  /// its working style copied under a name the user gives; false when
  /// cancelled or nothing is meant. True in the other modes.
  bool prepareSave();

  std::vector<KyDbObjectId> mFirstStyleIds, mSecondStyleIds;
};
