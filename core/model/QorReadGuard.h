// QorReadGuard.h - reading an object that the active transaction of its
// drawing may already hold open, as objects opened in a transaction are
// reached: through the transaction.
#pragma once
#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "KyDbTransactionManager.h"
#include "QorDbAccessUtils.h"

/// The object of the id for read, or null. One the active transaction of its
/// drawing holds open for write (a style sheet's style) is reached through
/// that transaction, which hands back its own opening and closes it at its
/// end; any other is opened for read here. End the reading with
/// qorEndReading.
inline KyDbObject* qorOpenForReading(KyDbObjectId id)
{
  KyDbObject* object = nullptr;
  const Kymo::ErrorStatus status = kyDbOpenObject(object, id, KyDbOpenMode::eForRead);
  if (status == Kymo::eOk)
    return object;
  // Only an opening the transaction holds comes back: an object open for
  // write outside it fails the transaction's open as it failed here.
  if (status != Kymo::eWasOpenForWrite ||
      qorOpenObjectInTransaction(object, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  return object;
}

/// Closes what qorOpenForReading opened here; the transaction's opening stays
/// open for the transaction.
inline void qorEndReading(KyDbObject* object)
{
  if (!object)
    return;
  const KyDbDatabase* db = object->database();
  const KyDbTransactionManager* transactions = db ? db->transactionManager() : nullptr;
  if (object->isWriteEnabled() && transactions && transactions->isHeld(object))
    return;
  object->close();
}

/// The object of the id for read as a T, as qorOpenForReading reaches it,
/// ended with the guard.
template <class T> class QorReadGuard {
public:
  explicit QorReadGuard(KyDbObjectId id) : mObject(qorOpenForReading(id))
  {
    if (mObject && !T::cast(mObject)) {
      qorEndReading(mObject);
      mObject = nullptr;
    }
  }
  ~QorReadGuard() { qorEndReading(mObject); }
  QorReadGuard(const QorReadGuard&) = delete;
  QorReadGuard& operator=(const QorReadGuard&) = delete;
  const T* get() const { return T::cast(mObject); }
  const T* operator->() const { return get(); }
  const T& operator*() const { return *get(); }
  explicit operator bool() const { return mObject != nullptr; }

private:
  KyDbObject* mObject;
};
