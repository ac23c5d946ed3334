// KyRxObject.cpp - the root run-time class and the class-creation rule.
#include "KyRxObject.h"

#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"

// Run-time classes are found through one static slot per class that points to its KyRxClass.
// rxInit fills the slot by way of kyrxInitClass, and desc() fills it on first use from the class
// dictionary; isKindOf and the generated casts then compare those descriptors. The base virtuals
// are defaults that refuse copying and ordering and compare by identity.
KyRxObject::~KyRxObject() = default;

namespace {
KyRxClass* gObjectDesc = nullptr;
}

KyRxClass* KyRxObject::desc()
{
  return kyrxClassDesc("KyRxObject", &gObjectDesc);
}

void KyRxObject::rxInit()
{
  kyrxInitClass(&gObjectDesc,
                KyRxClassDef{"KyRxObject", nullptr, 0, 0, 0, nullptr, nullptr, nullptr});
}

KyRxClass* KyRxObject::isA() const
{
  return desc();
}
KyRxObject* KyRxObject::clone() const
{
  return nullptr;
}
Kymo::ErrorStatus KyRxObject::copyFrom(const KyRxObject*)
{
  return Kymo::eNotApplicable;
}
bool KyRxObject::isEqualTo(const KyRxObject* other) const
{
  return other == this;
}

KyRxOrdering KyRxObject::comparedTo(const KyRxObject*) const
{
  return KyRxOrdering::kNotOrderable;
}

bool KyRxObject::isKindOf(const KyRxClass* cls) const
{
  // isA is virtual, so this is the class of the actual object; a null class on either side answers
  // false.
  const KyRxClass* mine = isA();
  return cls && mine && mine->isDerivedFrom(cls);
}

KyRxClass* kyrxClassDesc(const char* name, KyRxClass** slot)
{
  // A lookup that finds nothing leaves the slot null, so the next call searches again.
  if (!*slot)
    *slot = kyrxFindClass(name);
  return *slot;
}

void kyrxInitClass(KyRxClass** slot, const KyRxClassDef& def)
{
  KyRxClass* present = kyrxFindClass(def.name);
  // Running rxInit twice is harmless: the slot already holds the class found, and nothing is
  // created.
  if (present) {
    // Two modules defining one class name would hand out each other's objects.
    if (present != *slot)
      kyrx_abort("Class mismatch");
    return;
  }
  *slot = newKyRxClass(def, slot);
}
