// QorCoreDocumentReactor.h - the command module's listeners on the host's
// documents (every module's per-document packets come and go with them) and
// on its commands.
#pragma once
#include <string>

#include "KyApDocManager.h"
#include "KyEdEditor.h"

/// One per process, from the command module's start to its unload; it adds
/// itself to the document manager and takes itself off again.
class QorCoreDocumentReactor : public KyApDocManagerReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreDocumentReactor)
  QorCoreDocumentReactor();
  ~QorCoreDocumentReactor() override;
  QorCoreDocumentReactor(const QorCoreDocumentReactor&) = delete;
  QorCoreDocumentReactor& operator=(const QorCoreDocumentReactor&) = delete;

  void documentCreated(KyApDocument* document) override;
  void documentToBeDestroyed(KyApDocument* document) override;
};

/// One per process like the document reactor: it raises the current
/// document's command flags while a command runs and clears them when it
/// ends, lets the drawing's anchor reactor finish, holds relation-graph
/// updates over audits and reference edits, erases what an explode noted,
/// and leaves no reference context behind a command that stops short.
class QorCoreEditorReactor : public KyEditorReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreEditorReactor)
  QorCoreEditorReactor();
  ~QorCoreEditorReactor() override;
  QorCoreEditorReactor(const QorCoreEditorReactor&) = delete;
  QorCoreEditorReactor& operator=(const QorCoreEditorReactor&) = delete;

  /// The English name of a command as reported: a registered command's
  /// global name upper-cased, a localised word of the library its English
  /// command, anything else unchanged.
  static std::string globalCommandName(const std::string& name);

  void commandWillStart(const char* command) override;
  void commandEnded(const char* command) override;
  void commandCancelled(const char* command) override;
  void commandFailed(const char* command) override;
  void beginDwgOpen(const char* fileName) override;
  void endDwgOpen(const char* fileName) override;

  bool isOpeningDrawing() const { return mOpeningDrawing; }

private:
  /// What every end of a command does: flags down, anchors finished, delayed updates sent.
  void endCommandSteps(const std::string& name);
  /// Cancelled or failed: the contexts go once the outermost command has stopped.
  void stopShort(const std::string& name);

  bool mOpeningDrawing = false;
};
