// QorDocumentLock.cpp - document write locks through the host's document manager.
#include "QorDocumentLock.h"

#include "KyApDocManager.h"
#include "KyDbHostApplicationServices.h"
#include "QorTextUtils.h"

namespace {

// A guard remembers the current document and the working database when it is built, then locks or
// switches to the drawing it is given, and its destructor gives back what it took. Two flags carry
// the state: mLocked is set only for a lock taken here, and mMadeCurrent only after a switch made
// here. Overloads that take a drawing go through hold(), which releases the old lock before the
// new drawing is taken on.
constexpr unsigned kLockFailed = 13498;
constexpr const char* kCoreModule = "QorCore40";

KyApDocManager* documents()
{
  return kyDocManagerPtr();
}

/// Tells the user why the lock or the switch failed, through the core module's texts.
Kymo::ErrorStatus reported(Kymo::ErrorStatus status)
{
  // The status passes through unchanged, so callers can return it directly; without the core
  // module there is no message.
  if (status != Kymo::eOk)
    if (const QorAppOvx* core = qorFindApp(kCoreModule))
      qorPrintModuleMessage(*core, kLockFailed, kymoErrorStatusText(status));
  return status;
}

void setWorkingDatabase(KyDbDatabase* database)
{
  hostApplicationServices()->setWorkingDatabase(database);
}

} // namespace

// The other constructors delegate here, so the state to return to is recorded before any switch
// can happen.
QorDocLockWrite::QorDocLockWrite()
    : mPreviousDocument(documents()->curDocument()),
      mPreviousWorkingDatabase(hostApplicationServices()->workingDatabase())
{
}

QorDocLockWrite::QorDocLockWrite(KyApDocument* document) : QorDocLockWrite()
{
  mDocument = document;
  mDatabase = document ? document->database() : nullptr;
}

QorDocLockWrite::QorDocLockWrite(KyDbDatabase* database) : QorDocLockWrite()
{
  mDatabase = database;
  mDocument = database ? documents()->document(database) : nullptr;
}

QorDocLockWrite::~QorDocLockWrite()
{
  // The lock goes back first, while mDocument is still the one it was taken on. The previous
  // document may have been closed meanwhile, hence the contains() test before switching back to
  // it.
  unlock();
  if (!mMadeCurrent)
    return;
  if (mDocument && documents()->contains(mPreviousDocument))
    documents()->setCurDocument(mPreviousDocument, KyAp::kNone, false);
  if (mSwitchedWorkingDatabase)
    setWorkingDatabase(mPreviousWorkingDatabase);
}

bool QorDocLockWrite::isWriteLocked() const
{
  // Needs a document that is not null; lock() and makeCurrent() test for that before calling.
  return mDocument->lockMode() & KyAp::kWrite;
}

Kymo::ErrorStatus QorDocLockWrite::hold(KyDbDatabase* database, KyApDocument* document)
{
  if (document == mDocument && database == mDatabase)
    return Kymo::eOk;
  // unlock() works on mDocument, so it must run before the fields change. If it fails, the guard
  // keeps the old drawing and its lock.
  if (const Kymo::ErrorStatus status = unlock(); status != Kymo::eOk)
    return status;
  mDatabase = database;
  mDocument = document;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDocLockWrite::lockDatabase(KyDbDatabase* database, bool prompt)
{
  const Kymo::ErrorStatus status =
      hold(database, database ? documents()->document(database) : nullptr);
  return status != Kymo::eOk ? status : lock(prompt);
}

Kymo::ErrorStatus QorDocLockWrite::lock(KyApDocument* document, bool prompt)
{
  const Kymo::ErrorStatus status = hold(document ? document->database() : nullptr, document);
  return status != Kymo::eOk ? status : lock(prompt);
}

Kymo::ErrorStatus QorDocLockWrite::takeLock(bool prompt)
{
  const Kymo::ErrorStatus status =
      documents()->lockDocument(mDocument, KyAp::kWrite, nullptr, nullptr, prompt);
  mLocked = status == Kymo::eOk;
  return status;
}

Kymo::ErrorStatus QorDocLockWrite::lock(bool prompt)
{
  // The order matters: contains() is asked before isWriteLocked() reads the document. A document
  // locked by someone else returns eOk with mLocked still false, so unlock() won't release that
  // lock.
  if (mLocked || !mDocument || !documents()->contains(mDocument) || isWriteLocked())
    return Kymo::eOk;
  return reported(takeLock(prompt));
}

Kymo::ErrorStatus QorDocLockWrite::unlock()
{
  if (!mLocked || !mDocument)
    return Kymo::eOk;
  if (!documents()->contains(mDocument)) {
    mLocked = false; // the document was closed, and its locks with it
    return Kymo::eOk;
  }
  const Kymo::ErrorStatus status = documents()->unlockDocument(mDocument);
  // After a refusal mLocked stays true, so a later unlock() or the destructor tries again.
  if (status == Kymo::eOk)
    mLocked = false;
  return reported(status);
}

Kymo::ErrorStatus QorDocLockWrite::makeCurrent(KyApDocument* document, bool prompt)
{
  const Kymo::ErrorStatus status = hold(document ? document->database() : nullptr, document);
  return status != Kymo::eOk ? status : makeCurrent(prompt);
}

Kymo::ErrorStatus QorDocLockWrite::makeCurrent(KyDbDatabase* database, bool prompt)
{
  const Kymo::ErrorStatus status =
      hold(database, database ? documents()->document(database) : nullptr);
  return status != Kymo::eOk ? status : makeCurrent(prompt);
}

Kymo::ErrorStatus QorDocLockWrite::makeCurrent(bool prompt)
{
  if (!mDocument) {
    if (mDatabase) {
      setWorkingDatabase(mDatabase);
      mMadeCurrent = mSwitchedWorkingDatabase = true;
    }
    return Kymo::eOk;
  }
  if (mDocument == documents()->curDocument())
    return lock(true);
  // takeLock() is called directly, so a refusal is returned without a message. If the switch below
  // fails, the lock stays with the guard until unlock() or the destructor.
  if (!mLocked && !isWriteLocked())
    if (const Kymo::ErrorStatus status = takeLock(prompt); status != Kymo::eOk)
      return status;
  const Kymo::ErrorStatus status = documents()->setCurDocument(mDocument, KyAp::kNone, false);
  if (status == Kymo::eOk)
    mMadeCurrent = true;
  return status;
}

Kymo::ErrorStatus QorDocLockWrite::restore()
{
  if (!mDocument) {
    if (mMadeCurrent && mSwitchedWorkingDatabase) {
      setWorkingDatabase(mPreviousWorkingDatabase);
      // Clearing the flag keeps the destructor from setting the working database a second time.
      mSwitchedWorkingDatabase = false;
    }
    return Kymo::eOk;
  }
  // With a document only the lock goes back here; the return to the previous document waits for
  // the destructor.
  return unlock();
}
