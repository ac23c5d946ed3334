// QorDocumentLock.h - a write lock of a document for code that changes a
// drawing outside the command that locked it.
#pragma once
#include "QorDocLockWrite.h"

class KyApDocument;

/// Locks the document for writing while held; a document already locked for
/// writing counts as locked and is left as it is. A drawing that no document
/// holds needs no lock.
class QorDocLockWrite : public QorDocLockWriteBase {
public:
  explicit QorDocLockWrite(KyApDocument* document);
  /// For the document that holds the drawing.
  explicit QorDocLockWrite(const KyDbDatabase* database);
  ~QorDocLockWrite() override;
  QorDocLockWrite(const QorDocLockWrite&) = delete;
  QorDocLockWrite& operator=(const QorDocLockWrite&) = delete;

  /// Gives back a lock taken here, then locks the document of that drawing.
  Kymo::ErrorStatus lockDatabase(KyDbDatabase* database, bool prompt) override;
  /// eOk once the document is locked for writing; the host's refusal otherwise.
  Kymo::ErrorStatus lock(bool prompt) override;
  /// Gives back the lock taken here, if any.
  Kymo::ErrorStatus unlock() override;

private:
  KyApDocument* mDocument;
  bool mLocked = false;
};
