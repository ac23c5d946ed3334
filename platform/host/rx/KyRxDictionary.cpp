// KyRxDictionary.cpp - keyed dictionaries and the system registry.
#include "KyRxDictionary.h"

#include "KyRxClass.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEvent.h"
#include "KyRxService.h"

KYRX_DEFINE_MEMBERS(KyRxDictionary, KyRxObject, 0, nullptr)

namespace {
/// Stamps are drawn from one sequence, so no two dictionaries share one.
std::uint64_t nextStamp()
{
  static std::uint64_t last = 0;
  return ++last;
}
} // namespace

KyRxDictionary::KyRxDictionary(const KyRxClass* allowed, bool ownsObjects)
    : mAllowed(allowed), mOwnsObjects(ownsObjects), mStamp(nextStamp())
{
}

KyRxDictionary::~KyRxDictionary()
{
  if (!mOwnsObjects)
    return;
  // Later entries may refer to earlier ones (classes to parents): last first.
  for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
    delete it->second;
}

KyRxObject* KyRxDictionary::at(const std::string& key) const
{
  auto it = mEntries.find(key);
  return it == mEntries.end() ? nullptr : it->second;
}

bool KyRxDictionary::accepts(const KyRxObject* object) const
{
  return object && (!mAllowed || object->isKindOf(mAllowed));
}

KyRxObject* KyRxDictionary::atPut(const std::string& key, KyRxObject* object)
{
  if (!accepts(object))
    return object;
  KyRxObject*& slot = mEntries[key];
  KyRxObject* previous = slot;
  slot = object;
  mStamp = nextStamp();
  return previous == object ? nullptr : previous;
}

KyRxObject* KyRxDictionary::remove(const std::string& key)
{
  auto it = mEntries.find(key);
  if (it == mEntries.end())
    return nullptr;
  KyRxObject* removed = it->second;
  mEntries.erase(it);
  mStamp = nextStamp();
  return removed;
}

bool KyRxDictionary::restrictTo(const KyRxClass* allowed)
{
  for (const auto& entry : mEntries)
    if (!entry.second->isKindOf(allowed))
      return false;
  mAllowed = allowed;
  return true;
}

std::vector<std::string> KyRxDictionary::keys() const
{
  std::vector<std::string> result;
  result.reserve(mEntries.size());
  for (const auto& entry : mEntries)
    result.push_back(entry.first);
  return result;
}

namespace {

KyRxDictionary* gSysRegistry = nullptr;

// The registry's own classes must exist before the class dictionary can
// check what enters it, so it starts open and is restricted afterwards.
void bootstrapSysRegistry()
{
  gSysRegistry = new KyRxDictionary(nullptr, true);
  auto* classes = new KyRxDictionary(nullptr, true);
  gSysRegistry->atPut("ClassDictionary", classes);
  KyRxObject::rxInit();
  KyRxClass::rxInit();
  KyRxDictionary::rxInit();
  KyRxService::rxInit();
  KyRxKernel::rxInit();
  KyRxDynamicLinker::rxInit();
  KyRxEventReactor::rxInit();
  KyRxEvent::rxInit();
  kyrxBuildClassHierarchy();
  classes->restrictTo(KyRxClass::desc());
}

} // namespace

KyRxDictionary* kyrxSysRegistry()
{
  if (!gSysRegistry) {
    bootstrapSysRegistry();
    auto* services = new KyRxDictionary(KyRxService::desc(), true);
    gSysRegistry->atPut("ServiceDictionary", services);
    services->atPut("KernelServices", new KyRxKernel);
    gSysRegistry->atPut("DynamicLinker", new KyRxDynamicLinker);
    gSysRegistry->atPut("KyRxEvent", new KyRxEvent);
  }
  return gSysRegistry;
}

KyRxDictionary* kyrxClassDictionary()
{
  return static_cast<KyRxDictionary*>(kyrxSysRegistry()->at("ClassDictionary"));
}

KyRxDictionary* kyrxServiceDictionary()
{
  return KyRxDictionary::cast(kyrxSysRegistry()->at("ServiceDictionary"));
}
