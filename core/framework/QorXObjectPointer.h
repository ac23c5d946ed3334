// QorXObjectPointer.h - scoped openers of the database object behind an
// automation object: the object the wrapper holds in memory, else the one its
// id names, opened in a mode and closed (or handed back) at the end of the scope.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "KyAxDbObject.h"
#include "KyComObject.h"
#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDocLockWrite.h"

/// Holds the object of an automation object while it is open. An object
/// taken from the wrapper's memory goes back to the wrapper; one opened by
/// id is closed. For write mode the drawing is locked while the object is open.
template <class T> class QorXObjectPointer {
public:
  /// Holds nothing yet (status 15); `callerStatus`, when given, is read at
  /// the end: a write-mode caller that succeeded (0) has the wrapper told
  /// that property `callerValue` changed.
  QorXObjectPointer(IUnknown* automationObject, KyDbOpenMode mode,
                    const HRESULT* callerStatus = nullptr, DISPID callerValue = 0)
      : mMode(mode), mAutomation(automationObject), mCallerStatus(callerStatus),
        mCallerValue(callerValue)
  {
  }
  ~QorXObjectPointer() { release(); }
  QorXObjectPointer(const QorXObjectPointer&) = delete;
  QorXObjectPointer& operator=(const QorXObjectPointer&) = delete;

  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  Kymo::ErrorStatus openStatus() const { return mStatus; }
  /// The status of the drawing's lock for write mode; 0 when none was asked.
  Kymo::ErrorStatus lockStatus() const { return mLockStatus; }

protected:
  /// Statuses: 15 without automation object or wrapper interface, 46 for a
  /// held object of another class, else the open status (34 another class).
  void open(bool openErased)
  {
    mStatus = Kymo::eNullObjectPointer;
    const CComPtr<IKyaDbObjectHolder> holder = kyComQuery<IKyaDbObjectHolder>(mAutomation);
    if (!holder)
      return;
    KyDbObject* held = nullptr;
    if (SUCCEEDED(holder->heldObject(&held)) && held) {
      mObject = T::cast(held);
      mStatus = mObject ? Kymo::eOk : Kymo::eNotThatKindOfClass;
      if (mObject) {
        mHeld = holder;
        mHeld->objectTaken();
      }
      return;
    }
    const CComPtr<IKyaDbObject> wrapper = kyComQuery<IKyaDbObject>(mAutomation);
    KyDbObjectId id;
    if (wrapper)
      wrapper->get_ObjectID(&id);
    if (mMode == KyDbOpenMode::eForWrite)
      lockDrawing(id.database());
    mStatus = kyDbOpenObject(mObject, id, mMode, openErased);
  }

private:
  void lockDrawing(KyDbDatabase* database)
  {
    QorAppEditorServices* services = QorCoreServices::editorServices();
    if (!database || !services)
      return;
    mLock = services->lockDocument(database);
    if (mLock)
      mLockStatus = mLock->lock(false);
  }

  void release()
  {
    if (T* object = std::exchange(mObject, nullptr); object && mHeld) {
      if (mMode == KyDbOpenMode::eForWrite && mCallerStatus && *mCallerStatus == S_OK)
        mHeld->objectChanged(mCallerValue);
      mHeld->objectReturned(object);
    } else if (object) {
      object->close();
    }
    if (mLock)
      mLock->unlock();
  }

  T* mObject = nullptr;
  Kymo::ErrorStatus mStatus = Kymo::eNullObjectPointer;
  KyDbOpenMode mMode;
  CComPtr<IUnknown> mAutomation;
  CComPtr<IKyaDbObjectHolder> mHeld; // the wrapper the object was taken from
  std::unique_ptr<QorDocLockWriteBase> mLock;
  Kymo::ErrorStatus mLockStatus = Kymo::eOk;
  const HRESULT* mCallerStatus;
  DISPID mCallerValue;
};

/// Opens the object of the automation object at construction.
template <class T> class QorXObjectUnkPtr : public QorXObjectPointer<T> {
public:
  QorXObjectUnkPtr(IUnknown* automationObject, KyDbOpenMode mode, bool openErased = false,
                   const HRESULT* callerStatus = nullptr, DISPID callerValue = 0)
      : QorXObjectPointer<T>(automationObject, mode, callerStatus, callerValue)
  {
    this->open(openErased);
  }
};
