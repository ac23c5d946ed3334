// KyRxClass.cpp - run-time class records and the class hierarchy.
#include "KyRxClass.h"

#include "KyRxDictionary.h"

#include <algorithm>

KYRX_DEFINE_MEMBERS(KyRxClass, KyRxObject, 0, nullptr)

namespace {
std::string textOrEmpty(const char* text)
{
  return text ? text : "";
}
} // namespace

KyRxClass::KyRxClass(const KyRxClassDef& def, KyRxClass** descSlot)
    : mName(def.name), mParentName(textOrEmpty(def.parentName)), mDxfName(textOrEmpty(def.dxfName)),
      mAppName(textOrEmpty(def.appName)), mDwgVersion(def.dwgVersion),
      mMaintenanceVersion(def.maintenanceVersion), mProxyFlags(def.proxyFlags), mCreate(def.create),
      mDescSlot(descSlot)
{
}

KyRxClass::~KyRxClass()
{
  if (mDescSlot && *mDescSlot == this)
    *mDescSlot = nullptr;
}

bool KyRxClass::isDerivedFrom(const KyRxClass* other) const
{
  for (const KyRxClass* cls = this; cls; cls = cls->mParent)
    if (cls == other)
      return true;
  return false;
}

KyRxClass* newKyRxClass(const KyRxClassDef& def, KyRxClass** descSlot)
{
  KyRxDictionary* classes = kyrxClassDictionary();
  if (classes->has(def.name))
    return nullptr;
  auto* cls = new KyRxClass(def, descSlot);
  classes->atPut(cls->name(), cls);
  cls->mParent = kyrxFindClass(cls->parentName());
  return cls;
}

void deleteKyRxClass(KyRxClass* cls)
{
  if (!cls)
    return;
  KyRxDictionary* classes = kyrxClassDictionary();
  if (classes->at(cls->name()) == cls)
    classes->remove(cls->name());
  // Children keep no pointer to a deleted parent. A module unloads its
  // classes one by one, children first, so the hierarchy is rebuilt only
  // when a class still names this one as its parent.
  const bool hasChildren =
      std::any_of(classes->entries().begin(), classes->entries().end(), [cls](const auto& entry) {
        return static_cast<KyRxClass*>(entry.second)->myParent() == cls;
      });
  delete cls;
  if (hasChildren)
    kyrxBuildClassHierarchy();
}

void kyrxBuildClassHierarchy()
{
  for (const auto& [name, object] : kyrxClassDictionary()->entries()) {
    auto* cls = static_cast<KyRxClass*>(object);
    cls->mParent = cls->mParentName.empty() ? nullptr : kyrxFindClass(cls->mParentName);
  }
}

KyRxClass* kyrxFindClass(const std::string& name)
{
  return static_cast<KyRxClass*>(kyrxClassDictionary()->at(name));
}
