// QorReadGuard.h - reading an object that the active transaction of its
// drawing may already hold open, as objects opened in a transaction are
// reached: through the transaction.
#pragma once
#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "QorDbAccessUtils.h"

/// The object of the id for read, as a T. One the active transaction of its
/// drawing holds open (for write too) is reached through that transaction,
/// which hands back its opening and closes it at its own end; any other is
/// opened for read here and closed with the guard.
template <class T> class QorReadGuard {
public:
  explicit QorReadGuard(KyDbObjectId id) : mOwn(id, KyDbOpenMode::eForRead)
  {
    if (mOwn || mOwn.status() != Kymo::eWasOpenForWrite)
      return;
    // Only an opening the transaction holds comes back: an object open for
    // write outside it fails the transaction's open as it failed here.
    KyDbObject* held = nullptr;
    if (qorOpenObjectInTransaction(held, id, KyDbOpenMode::eForRead) == Kymo::eOk)
      mHeld = T::cast(held);
  }
  const T* get() const { return mOwn ? mOwn.get() : mHeld; }
  const T* operator->() const { return get(); }
  const T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

private:
  KyDbOpenGuard<T> mOwn;
  const T* mHeld = nullptr;
};
