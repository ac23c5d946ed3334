// KyEdEditor.h - the editor's event source ("KyEditor" of the system registry)
// and its reactors: commands, LISP expressions, drawings opened, system
// variables and the pick-first selection.
#pragma once
#include <functional>
#include <vector>

#include "KyRxEvent.h"

/// Watcher of the editor; it hears the process-wide drawing events too. Every
/// notification does nothing by default.
class KyEditorReactor : public KyRxEventReactor {
public:
  KYRX_DECLARE_MEMBERS(KyEditorReactor)
  // A command: will start, then ended, cancelled or failed (its global name).
  virtual void commandWillStart(const char* /*command*/) {}
  virtual void commandEnded(const char* /*command*/) {}
  virtual void commandCancelled(const char* /*command*/) {}
  virtual void commandFailed(const char* /*command*/) {}
  // A LISP expression: will start (its first line), then ended or cancelled.
  virtual void lispWillStart(const char* /*firstLine*/) {}
  virtual void lispEnded() {}
  virtual void lispCancelled() {}
  // A drawing opened as a document: begin, then end (with its file name).
  virtual void beginDwgOpen(const char* /*fileName*/) {}
  virtual void endDwgOpen(const char* /*fileName*/) {}
  /// A system variable was set (or refused: `success` false).
  virtual void sysVarWillChange(const char* /*name*/) {}
  virtual void sysVarChanged(const char* /*name*/, bool /*success*/) {}
  /// The pick-first selection changed.
  virtual void pickfirstModified() {}
};

/// The event source. Reactors are told in the order they were added; one may
/// remove itself (or another) while being told.
class KyEditor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyEditor)
  /// Also adds it to "KyRxEvent", so it hears the drawing events. Twice keeps one entry.
  void addReactor(KyEditorReactor* reactor);
  void removeReactor(KyEditorReactor* reactor);
  void fire(const std::function<void(KyEditorReactor&)>& notify);

private:
  std::vector<KyEditorReactor*> mReactors;
};

/// "KyEditor" of the system registry.
KyEditor* kyedEditor();
