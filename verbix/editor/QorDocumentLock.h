// QorDocumentLock.h - a write lock of a document for code that changes a
// drawing outside the command that locked it, and, when asked, that document
// made current for the change.
#pragma once
#include "QorDocLockWrite.h"

class KyApDocument;

/// Locks the document for writing while held; a document already locked for
/// writing counts as locked and is left as it is. A drawing that no document
/// holds needs no lock. Whatever the guard took or switched it gives back,
/// and only that: a failed step leaves nothing to undo.
class QorDocLockWrite : public QorDocLockWriteBase {
public:
  /// No drawing yet.
  QorDocLockWrite();
  explicit QorDocLockWrite(KyApDocument* document);
  /// For the document that holds the drawing.
  explicit QorDocLockWrite(KyDbDatabase* database);
  ~QorDocLockWrite() override;
  QorDocLockWrite(const QorDocLockWrite&) = delete;
  QorDocLockWrite& operator=(const QorDocLockWrite&) = delete;

  /// Gives back a lock taken here on another drawing, then locks this one's document.
  Kymo::ErrorStatus lockDatabase(KyDbDatabase* database, bool prompt) override;
  /// eOk once the document is locked for writing; the host's refusal otherwise.
  Kymo::ErrorStatus lock(bool prompt) override;
  /// Gives back the lock taken here, if any.
  Kymo::ErrorStatus unlock() override;
  /// As `lockDatabase`, for a document.
  virtual Kymo::ErrorStatus lock(KyApDocument* document, bool prompt);
  /// Locks the document and makes it current; a drawing of no document becomes
  /// the working database.
  virtual Kymo::ErrorStatus makeCurrent(KyApDocument* document, bool prompt);
  virtual Kymo::ErrorStatus makeCurrent(KyDbDatabase* database, bool prompt);
  virtual Kymo::ErrorStatus makeCurrent(bool prompt);
  /// Gives back the lock and the working database taken here.
  virtual Kymo::ErrorStatus restore();

  KyDbDatabase* database() const { return mDatabase; }
  KyApDocument* document() const { return mDocument; }
  bool isLocked() const { return mLocked; }
  bool isMadeCurrent() const { return mMadeCurrent; }

private:
  /// Holds another drawing, giving back this guard's lock on the one held.
  Kymo::ErrorStatus hold(KyDbDatabase* database, KyApDocument* document);
  Kymo::ErrorStatus takeLock(bool prompt);
  bool isWriteLocked() const;

  KyDbDatabase* mDatabase = nullptr;
  KyApDocument* mDocument = nullptr;
  bool mLocked = false;
  bool mMadeCurrent = false;
  KyApDocument* mPreviousDocument;
  KyDbDatabase* mPreviousWorkingDatabase;
  bool mSwitchedWorkingDatabase = false;
};
