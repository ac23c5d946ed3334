// QorRailingProfEditorCmdHandler.h - the railing's step of an in-place edit
// of a component's profile: a new editor learns its component and where the
// profile lies; a save under a new name copies the edited definition first
// and puts the component on the copy; a discard puts a component that had a
// built-in shape back on it; every end forgets the railing style the editor
// worked with once nothing refers to it any more.
#pragma once
#include "KyGePoint3d.h"
#include "QorDbRailingProfileEditor.h"
#include "QorEdifexCore.h"
#include "QorUiInplaceEditorCommandHandler.h"

class QOR_EDIFEX_API QorUiRailingProfEditorCmdHandler : public QorUiInplaceEditorCommandHandler {
public:
  /// The railing's own mode: a save under a new name. Its other modes are the base's.
  static constexpr Mode kSaveAs = kChange;

  /// Mode 1 saves under a new name rather than discarding.
  QorUiRailingProfEditorCmdHandler() { discardOtherModes = 0; }

  /// Where the edited profile lies; handed to a profile-definition editor.
  KyGePoint3d editPoint;
  /// The railing component 0 to 5 whose profile is edited.
  int componentIndex = 0;
  /// The railing style the editor worked with, taken just before the edit ends.
  KyDbObjectId editorStyleId;
  /// That component's bit, as the starting command takes it from the railing.
  int componentKind = 0;

  /// The definition a save under a new name made; null before one.
  KyDbObjectId savedAsId() const { return mSavedAsId; }

protected:
  bool canCreateEditor() override;
  bool canDiscard() override { return rememberEditorStyle(); }
  bool finishDiscard() override;
  /// A save under a new name asks for the name first.
  bool canSave() override { return confirmSaveAs() && rememberEditorStyle(); }
  bool finishSave() override;
  bool changeEdit() override { return saveEdit(); }
  /// True in any mode but a save under a new name; then the edited
  /// definition is copied under the name asked for, false when cancelled.
  virtual bool confirmSaveAs();
  /// False (the end does not happen) when the editor does not open.
  virtual bool rememberEditorStyle();
  /// True when the style record was erased; false without one, or while
  /// something still refers to it.
  virtual bool purgeEditorStyle();

private:
  /// What the editor recorded, taken with its style before the edit ends.
  QorRailingProfileEditData mEdit;
  KyDbObjectId mSavedAsId;
};

/// Ends the railing profile edit of the railing by the handler, saving or
/// discarding it: eOk when it ended (a style still in use stays, which is
/// no failure), else the status of what stopped or failed.
QOR_EDIFEX_API Kymo::ErrorStatus qorEndRailingProfileEdit(KyDbObjectId railingId, bool save);
