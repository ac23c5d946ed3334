// KyRxClass.cpp - run-time class records and the class hierarchy.
#include "KyRxClass.h"

#include "KyRxDictionary.h"

#include <unordered_map>

KYRX_DEFINE_MEMBERS(KyRxClass, KyRxObject, 0, nullptr)

namespace {
std::string textOrEmpty(const char* text)
{
  return text ? text : "";
}

/// For each class, how many classes name it as their parent: a deletion
/// looks through every class for its children only when it has some. Never
/// destroyed: modules delete their classes as the process ends.
std::unordered_map<const KyRxClass*, int>& childCounts()
{
  static auto* counts = new std::unordered_map<const KyRxClass*, int>;
  return *counts;
}

/// Links the class to its parent, keeping both parents' counts.
void relink(KyRxClass*& link, KyRxClass* parent)
{
  if (link)
    --childCounts()[link];
  link = parent;
  if (link)
    ++childCounts()[link];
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
  relink(cls->mParent, kyrxFindClass(cls->parentName()));
  return cls;
}

void deleteKyRxClass(KyRxClass* cls)
{
  if (!cls)
    return;
  KyRxDictionary* classes = kyrxClassDictionary();
  if (classes->at(cls->name()) == cls)
    classes->remove(cls->name());
  if (KyRxClass* parent = cls->myParent())
    --childCounts()[parent];
  // Children keep no pointer to a deleted parent. A module unloads its
  // classes one by one, children first, so the hierarchy is rebuilt only
  // when a class still names this one as its parent, before it goes; the
  // count spares a look through every class at each deletion, which made
  // unloading take the square of the number of classes.
  const auto counted = childCounts().find(cls);
  if (counted != childCounts().end() && counted->second > 0)
    kyrxBuildClassHierarchy();
  childCounts().erase(cls);
  delete cls;
}

void kyrxBuildClassHierarchy()
{
  // A class's links follow from the dictionary's entries and its parent's
  // name, which never changes: with no entry changed since the last pass,
  // another would link every class as it stands. Loading and unloading a
  // module asks for several passes over every class of the process.
  static std::uint64_t linkedAt = 0;
  KyRxDictionary* classes = kyrxClassDictionary();
  if (classes->stamp() == linkedAt)
    return;
  for (const auto& [name, object] : classes->entries()) {
    auto* cls = static_cast<KyRxClass*>(object);
    relink(cls->mParent, cls->mParentName.empty() ? nullptr : kyrxFindClass(cls->mParentName));
  }
  linkedAt = classes->stamp();
}

KyRxClass* kyrxFindClass(const std::string& name)
{
  return static_cast<KyRxClass*>(kyrxClassDictionary()->at(name));
}
