// QorUiWallSweepModifierProfEditorCmdHandler.h - the steps of the in-place
// edit of a wall sweep's profile: a begin hands the profile editor the
// picked point and shows the sweep's profile standing across the wall
// there; a save as a new profile copies the definition under a name the
// user gives, and the wall's sweeps of that profile then name the copy.
#pragma once
#include "KyGePoint3d.h"
#include "QorUiInplaceEditorCommandHandler.h"

class QorUiWallSweepModifierProfEditorCmdHandler : public QorUiInplaceEditorCommandHandler {
public:
  /// A save into a new profile definition, whose name is asked first.
  static constexpr Mode kSaveAsNew = kChange;

  /// Mode 1 saves into a new profile rather than discarding.
  QorUiWallSweepModifierProfEditorCmdHandler() { discardOtherModes = 0; }

  /// The picked point on the sweep.
  KyGePoint3d editPoint;

protected:
  /// False without a new profile editor or a sweep of the wall to show.
  bool canCreateEditor() override;
  /// In a save as a new profile: the first active component's definition
  /// copied under a name the user gives; false when cancelled.
  bool canSave() override;
  /// After a save as a new profile the wall's sweeps name the copy.
  bool finishSave() override;
  bool changeEdit() override { return saveEdit(); }

private:
  KyDbObjectId mEditedProfileId, mNewProfileId;
};

/// The sweep of the wall whose component the point lies across (the first
/// sweep when none does): its index, -1 for a wall without sweeps.
int qorWallSweepAt(KyDbObjectId wallId, const KyGePoint3d& point);
