// QorUiInplaceEditorCommandHandler.h - runs one step of an in-place edit for
// a command: start it with a new editor, save it (also under new names) or
// discard it. An element's handler derives from it and adds what its own
// editor needs at the hooks; the handler sits beside core's in-place edit
// commands so that the element library, which links core only, can derive.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class QorDbInplaceEditor;
class QorInplaceEditingParams;

/// Built, filled, run once and destroyed by the command that uses it.
class QorUiInplaceEditorCommandHandler {
public:
  enum Mode : int { kStart = 0, kSaveAs = 1, kDiscard = 2, kSave = 3 };

  // Both out of line: the owned editor and parameters are complete only there.
  QorUiInplaceEditorCommandHandler();
  virtual ~QorUiInplaceEditorCommandHandler();
  QorUiInplaceEditorCommandHandler(const QorUiInplaceEditorCommandHandler&) = delete;
  QorUiInplaceEditorCommandHandler& operator=(const QorUiInplaceEditorCommandHandler&) = delete;

  /// Runs the mode; false when its step did not happen or a hook refused.
  /// Other modes answer true and do nothing.
  bool run();

  // Set by the caller before running.
  KyDbObjectId editedObject;
  int mode = -1;
  /// The editor a start hands to the drawing; kept (and deleted) when not handed over.
  std::unique_ptr<QorDbInplaceEditor> newEditor;
  /// The running edit's editor: the new one after a start, found when an edit ends.
  KyDbObjectId editorId;
  /// What a save hands the components (the records to save into), when set.
  std::unique_ptr<QorInplaceEditingParams> editParams;
  int componentSlot = 0;
  /// What ending the edit answered, once a save or discard got that far.
  Kymo::ErrorStatus endStatus = Kymo::eOk;

protected:
  // Hooks; each answers true by default, and false stops the step there.
  virtual bool configureEditor() { return true; }
  virtual bool canFinish() { return true; }
  virtual bool beforeDiscard() { return true; }
  /// Also after a start that failed.
  virtual bool afterDiscard() { return true; }
  virtual bool beforeSave() { return true; }
  virtual bool afterSave() { return true; }
  /// The first step of every save.
  virtual bool confirmSave() { return true; }

private:
  bool prepare();
  bool startEditing();
  bool discardEditing();
  bool saveEditing();
  /// Finds the running edit's editor; false (with a message) without one.
  bool findEditor();
};
