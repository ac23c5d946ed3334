// QorCoreDocumentReactor.h - the command module's listeners on the host's
// documents (every module's per-document packets come and go with them) and
// on its commands.
#pragma once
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

/// One per process like the document reactor: a command cancelled or failed
/// leaves no reference context behind for the next one.
class QorCoreEditorReactor : public KyEditorReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreEditorReactor)
  QorCoreEditorReactor();
  ~QorCoreEditorReactor() override;
  QorCoreEditorReactor(const QorCoreEditorReactor&) = delete;
  QorCoreEditorReactor& operator=(const QorCoreEditorReactor&) = delete;

  void commandCancelled(const char* command) override;
  void commandFailed(const char* command) override;
};
