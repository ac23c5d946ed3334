// QorDocumentLock.cpp - document write locks through the host's document manager.
#include "QorDocumentLock.h"

#include <utility>

#include "KyApDocManager.h"

QorDocLockWrite::QorDocLockWrite(KyApDocument* document) : mDocument(document) {}

QorDocLockWrite::QorDocLockWrite(const KyDbDatabase* database)
    : mDocument(database ? kyDocManagerPtr()->document(database) : nullptr)
{
}

QorDocLockWrite::~QorDocLockWrite()
{
  unlock();
}

Kymo::ErrorStatus QorDocLockWrite::lockDatabase(KyDbDatabase* database, bool prompt)
{
  unlock();
  mDocument = database ? kyDocManagerPtr()->document(database) : nullptr;
  return lock(prompt);
}

Kymo::ErrorStatus QorDocLockWrite::lock(bool prompt)
{
  KyApDocManager* documents = kyDocManagerPtr();
  if (mLocked || !mDocument || !documents->contains(mDocument) ||
      (mDocument->lockMode() & KyAp::kWrite))
    return Kymo::eOk;
  const Kymo::ErrorStatus status =
      documents->lockDocument(mDocument, KyAp::kWrite, nullptr, nullptr, prompt);
  mLocked = status == Kymo::eOk;
  return status;
}

Kymo::ErrorStatus QorDocLockWrite::unlock()
{
  if (!std::exchange(mLocked, false) || !kyDocManagerPtr()->contains(mDocument))
    return Kymo::eOk;
  return kyDocManagerPtr()->unlockDocument(mDocument);
}
