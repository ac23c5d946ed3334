// KyRxClass.h - a run-time class record of the host: name, parent, the
// DXF name and application text that drawings carry, and its constructor.
#pragma once
#include <string>

#include "KyRxObject.h"

/// One run-time class, owned by "ClassDictionary" from creation until
/// `deleteKyRxClass`.
class KyRxClass : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxClass)

  KyRxClass(const KyRxClassDef& def, KyRxClass** descSlot);
  ~KyRxClass() override;

  const std::string& name() const { return mName; }
  const std::string& parentName() const { return mParentName; }
  /// The parent class; null for the root or while the parent isn't created yet.
  KyRxClass* myParent() const { return mParent; }
  /// The upper-case name that DXF files carry; empty for classes without one.
  const std::string& dxfName() const { return mDxfName; }
  /// The application-description text drawings keep for proxies; may be empty.
  const std::string& appName() const { return mAppName; }
  int dwgVersion() const { return mDwgVersion; }
  int maintenanceVersion() const { return mMaintenanceVersion; }
  int proxyFlags() const { return mProxyFlags; }
  /// A new object of the class (caller owns), or null without a pseudo-constructor.
  KyRxObject* create() const { return mCreate ? mCreate() : nullptr; }
  bool hasCreate() const { return mCreate != nullptr; }
  /// True when this is `other` or one of its descendants.
  bool isDerivedFrom(const KyRxClass* other) const;

private:
  friend void kyrxBuildClassHierarchy();
  friend KyRxClass* newKyRxClass(const KyRxClassDef& def, KyRxClass** descSlot);
  std::string mName;
  std::string mParentName;
  std::string mDxfName;
  std::string mAppName;
  int mDwgVersion;
  int mMaintenanceVersion;
  int mProxyFlags;
  KyRxObject* (*mCreate)();
  KyRxClass* mParent = nullptr;
  KyRxClass** mDescSlot;
};

/// Creates a class and enters it in "ClassDictionary" (which owns it); null
/// when the dictionary already holds a class of that name.
KyRxClass* newKyRxClass(const KyRxClassDef& def, KyRxClass** descSlot = nullptr);
/// Takes the class out of "ClassDictionary" and deletes it; its cached
/// `desc` slot is cleared, so a later `rxInit` creates it afresh.
void deleteKyRxClass(KyRxClass* cls);
/// Links every class to its parent by name; call after creating or deleting classes.
void kyrxBuildClassHierarchy();
/// The class of that name in "ClassDictionary", or null.
KyRxClass* kyrxFindClass(const std::string& name);
