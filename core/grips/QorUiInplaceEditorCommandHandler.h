// QorUiInplaceEditorCommandHandler.h - the base of every command handler
// that begins, changes, saves or discards an in-place edit: the element's
// handler derives one, fills it, runs one mode and drops it. It sits beside
// core's in-place edit commands so that the element library, which links
// core only, can derive; what the panel module shows while an edit runs (the
// floating edit dialog) it reaches through the in-place edit user interface.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyRxObject.h"

class QorDbInplaceEditor;
class QorInplaceEditingParams;

/// Built, filled, run once and destroyed by the command that uses it.
class QorUiInplaceEditorCommandHandler {
public:
  enum Mode : int { kBegin = 0, kChange = 1, kSave = 2, kDiscard = 3 };
  /// Edit states go to the editor's components (else to the edited object).
  static constexpr int kStatesOnComponents = 1;
  /// Printed when the drawing runs an in-place edit already.
  static constexpr unsigned kEditRunningText = 23532;
  /// Printed when no edit runs, or the object has none, at a save, discard or change.
  static constexpr unsigned kNoEditText = 23533;

  // Both out of line: the owned editor and parameters are complete only there.
  QorUiInplaceEditorCommandHandler();
  virtual ~QorUiInplaceEditorCommandHandler();
  QorUiInplaceEditorCommandHandler(const QorUiInplaceEditorCommandHandler&) = delete;
  QorUiInplaceEditorCommandHandler& operator=(const QorUiInplaceEditorCommandHandler&) = delete;

  /// Mode 0 begins, 2 saves; every other mode discards while discard-other
  /// modes is set, else 3 discards, 1 changes and any other answers true.
  bool run();

  /// The view list of the last begin: a null id, then the edit entities
  /// (and the edited object when edit states go to it, target 0).
  const KyDbObjectIdArray& viewList() const { return mViewList; }
  /// The edit entities the last begin found.
  const KyDbObjectIdArray& componentIds() const { return mComponents; }

  // Set by the caller before running.
  /// Kept for derived handlers; the base never reads it.
  int derivedValue = 0;
  KyDbObjectId editedObject;
  int mode = -1;
  /// Handed to the editor's change (mode 1) and to its discard test.
  std::unique_ptr<KyRxObject> changeData;
  /// The editor a begin hands to the drawing; kept (and deleted) when not handed over.
  std::unique_ptr<QorDbInplaceEditor> newEditor;
  /// The running edit's editor: the new one after a begin, found when an edit ends.
  KyDbObjectId editorId;
  /// Non-zero: every mode but 0 and 2 discards.
  int discardOtherModes = 1;
  int changeArgument = -1;
  /// The component a change addresses; the derived handlers' alone.
  KyDbObjectId changeComponent;
  int startArgument = 1;
  /// At the begin the current UCS becomes the first edit entity's system.
  bool useComponentUcs = true;
  /// 1: edit states on the components; otherwise one on the edited object.
  int editStateTarget = kStatesOnComponents;
  /// The floating edit dialog may show, with all three buttons when expanded.
  bool showDialog = true;
  bool dialogExpanded = true;
  /// What a save hands the components (the records to save into), when set.
  std::unique_ptr<QorInplaceEditingParams> editParams;
  int componentSlot = 0;
  /// What ending the edit answered, once a save or discard got that far.
  Kymo::ErrorStatus endStatus = Kymo::eOk;

protected:
  /// False without an editor or object, or while the drawing runs an edit
  /// (with the message); else the editor learns its object when allowed.
  virtual bool prepare();
  virtual bool canCreateEditor() { return true; }
  virtual bool canFinish() { return true; }
  /// Stores the editor on the object and begins: components, view list,
  /// UCS, edit states, pick-first set and the floating dialog.
  virtual bool beginEdit();
  virtual bool saveEdit();
  /// The first step of a save that runs; false stops it.
  virtual bool canSave() { return true; }
  /// After the save (also after a begin that failed); false makes it answer false.
  virtual bool finishSave() { return true; }
  virtual bool discardEdit();
  virtual bool canDiscard() { return true; }
  virtual bool finishDiscard() { return true; }
  virtual bool changeEdit();
  virtual bool canChange() { return true; }

private:
  /// Finds the running edit's editor; false (with the message) without one.
  bool findEditor();
  /// Ends the edit, saving or not, giving back the UCS of before it.
  void endEdit(bool save);
  void attachEditStates(const QorDbInplaceEditor& editor);
  void selectFirstTarget() const;

  KyDbObjectIdArray mComponents;
  KyDbObjectIdArray mViewList;
};
