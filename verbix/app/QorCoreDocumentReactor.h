// QorCoreDocumentReactor.h - the command module's listener on the host's
// documents: every module's per-document packets come and go with them.
#pragma once
#include "KyApDocManager.h"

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
