// KyRxObject.h - root of the host's run-time classes: every object the host
// hands around by class (services, dictionaries, database objects) is one.
#pragma once
#include "KyErrorStatus.h"

class KyRxClass;

/// Result of `comparedTo`: how two objects order.
enum class KyRxOrdering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };

/// Base of every run-time class. The six virtuals keep the host's slot order:
/// destructor, isA, clone, copyFrom, isEqualTo, comparedTo.
class KyRxObject {
public:
  virtual ~KyRxObject();
  /// The object's run-time class.
  virtual KyRxClass* isA() const;
  /// A new copy owned by the caller; null when the class can't be copied.
  virtual KyRxObject* clone() const;
  /// Copies the state of another object of the same class; eNotApplicable by default.
  virtual Kymo::ErrorStatus copyFrom(const KyRxObject* other);
  /// Identity by default.
  virtual bool isEqualTo(const KyRxObject* other) const;
  /// kNotOrderable by default.
  virtual KyRxOrdering comparedTo(const KyRxObject* other) const;

  static KyRxClass* desc();
  static void rxInit();
  /// The object itself (every object is a KyRxObject); null stays null.
  static KyRxObject* cast(const KyRxObject* object) { return const_cast<KyRxObject*>(object); }
  /// True when the object's class is `cls` or derives from it.
  bool isKindOf(const KyRxClass* cls) const;
};

/// Declares the run-time class members of CLASS (inside its body).
#define KYRX_DECLARE_MEMBERS(CLASS)                                                                \
public:                                                                                            \
  static KyRxClass* desc();                                                                        \
  static CLASS* cast(const KyRxObject* object);                                                    \
  KyRxClass* isA() const override;                                                                 \
  static void rxInit();                                                                            \
                                                                                                   \
private:                                                                                           \
  static KyRxClass* gpDesc;                                                                        \
                                                                                                   \
public:

/// Defines them for a class with a DXF name, versions and proxy flags.
/// CREATE is a pseudo-constructor `KyRxObject* f()` or nullptr.
#define KYRX_DEFINE_MEMBERS_DXF(CLASS, PARENT, DWGVER, MAINTVER, PROXYFLAGS, CREATE, DXFNAME,      \
                                APPNAME)                                                           \
  KyRxClass* CLASS::gpDesc = nullptr;                                                              \
  KyRxClass* CLASS::desc()                                                                         \
  {                                                                                                \
    /* Asked many times over per object read: the class found once is no call away. */             \
    return gpDesc ? gpDesc : kyrxClassDesc(#CLASS, &gpDesc);                                       \
  }                                                                                                \
  CLASS* CLASS::cast(const KyRxObject* object)                                                     \
  {                                                                                                \
    return object && object->isKindOf(desc())                                                      \
               ? static_cast<CLASS*>(const_cast<KyRxObject*>(object))                              \
               : nullptr;                                                                          \
  }                                                                                                \
  KyRxClass* CLASS::isA() const                                                                    \
  {                                                                                                \
    return desc();                                                                                 \
  }                                                                                                \
  void CLASS::rxInit()                                                                             \
  {                                                                                                \
    kyrxInitClass(&gpDesc, KyRxClassDef{#CLASS, #PARENT, DWGVER, MAINTVER, PROXYFLAGS, CREATE,     \
                                        DXFNAME, APPNAME});                                        \
  }

/// Defines them for a class without DXF name.
#define KYRX_DEFINE_MEMBERS(CLASS, PARENT, PROXYFLAGS, CREATE)                                     \
  KYRX_DEFINE_MEMBERS_DXF(CLASS, PARENT, 0, 0, PROXYFLAGS, CREATE, nullptr, nullptr)

/// What creates a run-time class; `kyrxInitClass` turns it into a KyRxClass.
struct KyRxClassDef {
  const char* name;
  const char* parentName;
  int dwgVersion;
  int maintenanceVersion;
  int proxyFlags;
  KyRxObject* (*create)();
  const char* dxfName;
  const char* appName;
};

/// The class cached in `*slot`, looked up by name in "ClassDictionary" once.
KyRxClass* kyrxClassDesc(const char* name, KyRxClass** slot);
/// Creates the class unless "ClassDictionary" holds it; stops the process with
/// "Class mismatch" when the dictionary holds another class of that name.
void kyrxInitClass(KyRxClass** slot, const KyRxClassDef& def);
