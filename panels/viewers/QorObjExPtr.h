// QorObjExPtr.h - the database object behind an automation object, open for
// one scope: an object the automation object holds in memory (one in no
// drawing yet) is borrowed; one opened from the object's id is closed again.
#pragma once
#include "KyAxDbObject.h"
#include "KyComObject.h"
#include "KyDbDatabase.h"
#include "KyDbObject.h"

/// No error is reported: a null or foreign interface, an id that does not
/// open and an object of another class all leave the pointer null.
template <class T> class QorObjExPtr {
public:
  QorObjExPtr(IKyaDbObjectHolder* holder, KyDbOpenMode mode) : mHolder(holder)
  {
    acquire(mode, false);
  }
  /// Any interface of the automation object.
  QorObjExPtr(IUnknown* object, KyDbOpenMode mode)
      : mHolder(object ? kyComQuery<IKyaDbObjectHolder>(object) : CComPtr<IKyaDbObjectHolder>())
  {
    acquire(mode, true);
  }
  virtual ~QorObjExPtr()
  {
    if (mOpenedHere && mObject)
      mObject->close();
  }
  QorObjExPtr(const QorObjExPtr&) = delete;
  QorObjExPtr& operator=(const QorObjExPtr&) = delete;

  T* get() const { return mTyped; }
  T* operator->() const { return mTyped; }
  operator T*() const { return mTyped; }
  explicit operator bool() const { return mTyped != nullptr; }
  bool openedHere() const { return mOpenedHere; }

  /// The drawing of the object's id, else that of its owner's; none without
  /// an object.
  KyDbDatabase* database() const
  {
    if (!mObject)
      return nullptr;
    if (KyDbDatabase* db = mObject->objectId().database(); db && !mObject->objectId().isNull())
      return db;
    return mObject->ownerId().isNull() ? nullptr : mObject->ownerId().database();
  }

private:
  void acquire(KyDbOpenMode mode, bool anyInterface)
  {
    if (!mHolder)
      return;
    KyDbObject* held = nullptr;
    if (SUCCEEDED(mHolder->heldObject(&held))) {
      mTyped = held ? T::cast(held) : nullptr;
      // The object stays the holder's: it is handed back at once.
      if (held || anyInterface)
        mHolder->objectReturned(held);
      if (held) {
        mObject = mTyped ? held : nullptr;
        return;
      }
    }
    const CComPtr<IKyaDbObject> wrapper = kyComQuery<IKyaDbObject>(mHolder.p);
    KyDbObjectId id;
    if (!wrapper || FAILED(wrapper->get_ObjectID(&id)))
      return;
    if (kyDbOpenObject(mObject, id, mode, false) != Kymo::eOk)
      return;
    mTyped = T::cast(mObject);
    if (!mTyped) {
      mObject->close();
      mObject = nullptr;
      return;
    }
    mOpenedHere = true;
  }

  CComPtr<IKyaDbObjectHolder> mHolder;
  T* mTyped = nullptr;
  KyDbObject* mObject = nullptr;
  bool mOpenedHere = false;
};
