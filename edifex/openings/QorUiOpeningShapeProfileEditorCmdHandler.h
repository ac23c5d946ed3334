// QorUiOpeningShapeProfileEditorCmdHandler.h - the steps of the in-place
// edit of the custom shape of a door, window, plain opening or window
// assembly: a begin fills the new editor from the element; a save or
// discard notes the style the editor worked on and afterwards purges it
// once nothing uses it; a save into a new profile asks for its name and
// copies the definition first. Also the tests the context menus offer the
// edit and the add entries by.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObjectId.h"
#include "QorUiInplaceEditorCommandHandler.h"

class KyRxClass;

class QorUiOpeningShapeProfileEditorCmdHandler : public QorUiInplaceEditorCommandHandler {
public:
  /// A save into a new profile definition, whose name is asked first.
  static constexpr Mode kSaveAsNew = kChange;

  /// Mode 1 saves into a new profile rather than discarding.
  QorUiOpeningShapeProfileEditorCmdHandler() { discardOtherModes = 0; }

  /// The edited element's exact run-time class.
  const KyRxClass* editedClass = nullptr;

  /// Whether the selection's custom shape can be edited in place: one
  /// element whose shape (its style's, for a door, window or window
  /// assembly) is the custom one with a profile; false for several ids or
  /// none; true for an object that is neither an opening nor a window assembly.
  static bool canEditProfile(const KyDbObjectIdArray& ids);
  /// One id whose profile can't be edited.
  static bool canAddProfile(const KyDbObjectIdArray& ids);

  /// The style noted by the last save or discard; null for a plain opening.
  KyDbObjectId editedStyleId() const { return mEditedStyleId; }

protected:
  /// Fills the new editor from the element: its style and the shown profile.
  bool canCreateEditor() override;
  bool canSave() override { return prepareProfileCopy() && rememberEditedStyle(); }
  bool finishSave() override { return purgeEditedStyle(); }
  bool canDiscard() override { return rememberEditedStyle(); }
  bool finishDiscard() override { return purgeEditedStyle(); }
  bool changeEdit() override { return saveEdit(); }
  /// Notes the editor's style; false when the editor does not open. A plain
  /// opening's profile is its own: nothing to note.
  virtual bool rememberEditedStyle();
  /// Purges the noted style from its dictionary when nothing uses it any
  /// more (the standard style stays): false when none was noted or it stays.
  virtual bool purgeEditedStyle();
  /// In a save into a new profile: the edited definition is copied under a
  /// name the user gives, and the save goes into the copy; false when
  /// cancelled. True in the other modes.
  virtual bool prepareProfileCopy();

private:
  KyDbObjectId mEditedStyleId;
};

/// Ends the custom-shape edit of the element through the handler, saving or
/// discarding it: eOk when it ended, else the status of what stopped it.
Kymo::ErrorStatus qorEndOpeningShapeProfileEdit(KyDbObjectId elementId, bool save);
/// Runs the handler on the element in the mode: its exact class from the element.
bool qorRunOpeningShapeProfileHandler(KyDbObjectId elementId, int mode);

/// The in-place edit actions of the custom-shape editor on elements of the
/// element class (exactly), as the element's command group answers them:
/// 1 saves into a new profile, 2 saves, 3 discards, 4 asks whether to keep
/// the changes (yes saves, else discards), 5 (the element was erased) ends
/// the edit. `edited` points at the element's id. False for another pair or action.
bool qorShapeProfileClassAction(const KyRxClass* element, const KyRxClass* editorClass,
                                const KyRxClass* objectClass, int action, std::intptr_t edited);
/// True for the pair: the edit may begin (action 1); actions 6 to 8 are refused.
bool qorShapeProfileQueryClassAction(const KyRxClass* element, const KyRxClass* editorClass,
                                     const KyRxClass* objectClass, int action, bool* allowed);
/// The element class, then the custom-shape editor class.
void qorAppendShapeProfileClasses(const KyRxClass* element, std::vector<const KyRxClass*>& classes);
