// QorClassInfoRecord.h - one static record per run-time class of the family;
// the process-wide table registers a module's classes with the host, parents
// first, and takes them back children first.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "KyErrorStatus.h"
#include "KyRxHost.h"

class KyRxClass;
struct QorIcon;

/// Describes one class of a module; built by the module's static initialisers.
class QorClassInfoRecord {
public:
  using DescFunction = KyRxClass* (*)();
  using RxInitFunction = void (*)();

  /// Enters the record in the table under its type; a type already there keeps its first record.
  QorClassInfoRecord(const std::type_info& type, const std::type_info& parentType,
                     RxInitFunction rxInit, DescFunction desc,
                     const KyModuleHandle* moduleHandleRef, int nameResourceId,
                     int imageResourceId);
  /// Takes the record out of the table, unless another record of the type stands there.
  ~QorClassInfoRecord();
  QorClassInfoRecord(const QorClassInfoRecord&) = delete;
  QorClassInfoRecord& operator=(const QorClassInfoRecord&) = delete;

  std::type_index type() const { return mType; }
  std::type_index parentType() const { return mParentType; }
  KyRxClass* desc() const { return mDesc(); }
  KyModuleHandle moduleHandle() const { return *mModuleHandleRef; }
  int nameResourceId() const { return mNameResourceId; }
  int imageResourceId() const { return mImageResourceId; }
  int useCount() const { return mUseCount; }
  bool isRegistered() const { return mRegistered; }
  bool isUnregistered() const { return mUnregistered; }

  /// The user-visible name: the resource string, or the DXF name without one.
  std::string displayName();
  /// The class's icon from its module's resource library; a class without
  /// one shows its parent's, and the generic common icon when no ancestor has a
  /// record. Null when the resource is missing. The caller owns it.
  std::unique_ptr<QorIcon> icon() const;
  /// The application name its module registered its classes under; empty before that.
  std::string appName() const;

private:
  friend class QorClassTable;
  std::type_index mType;
  std::type_index mParentType;
  DescFunction mDesc;
  RxInitFunction mRxInit;
  const KyModuleHandle* mModuleHandleRef;
  int mNameResourceId;
  int mImageResourceId;
  int mUseCount = 0;
  std::string mDisplayNameCache;
  bool mRegistered = false;
  bool mUnregistered = false;
  bool mIndexed = false;
  bool mOwnUse = false; // its own module's registration holds one use
};

/// Registers every class of the module whose handle is given, parents first.
void registerModuleClasses(KyModuleHandle moduleHandle, const std::string& appName);
/// Unregisters the module's classes; a class still needed by a registered
/// descendant of another module stays until that one goes.
void unregisterModuleClasses(KyModuleHandle moduleHandle);
/// The record of a run-time class, or null.
QorClassInfoRecord* findClassInfo(const KyRxClass* cls);
/// The record of a class looked up by name in "ClassDictionary", or null.
QorClassInfoRecord* findClassInfoByName(const std::string& className);
/// The class's display name; eOk from its record, eInvalidInput with the DXF name without one.
Kymo::ErrorStatus qorClassDisplayName(const KyRxClass* cls, std::string& name);
/// The class's icon: eOk from its record or, for the host classes of the
/// object library's table, its icon; eInvalidInput with the generic common icon otherwise.
Kymo::ErrorStatus qorGetClassImage(const KyRxClass* cls, std::unique_ptr<QorIcon>& icon);

/// Proxy flags of the family's creatable run-time classes that are never filed on their own.
inline constexpr int kQorRxProxyFlags = 40;

/// Declares the record of CLASS (in one source file of its module).
#define QOR_CLASS_INFO(CLASS, PARENT, MODULE_HANDLE, NAME_ID, IMAGE_ID)                            \
  static QorClassInfoRecord gClassInfo##CLASS(typeid(CLASS), typeid(PARENT), &CLASS::rxInit,       \
                                              &CLASS::desc, &MODULE_HANDLE, NAME_ID, IMAGE_ID)
