// KyAfxObject.h - objects of the class library: run-time classes with their
// names, schemas and creation functions, found by name when an archive reads
// them, and the macros that give a class its record.
#pragma once
#include <cstdint>

#include "KyWinGdiTypes.h"

class CArchive;
class CObject;

/// A schema marked versionable lets an archive load older schemas; the
/// object asks which one it reads with CArchive::GetObjectSchema.
inline constexpr UINT VERSIONABLE_SCHEMA = 0x80000000;

/// A class's record: name, size, schema (0xFFFF for classes that are not
/// filed), the creation function (none for abstract classes) and the base.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  /// A new object of the class on the heap; null when it can't be made.
  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  /// A registered class by name; null when no loaded module has it.
  static const CRuntimeClass* FromName(const char* name);
  /// A new object of a registered class by name; null when there is none.
  static CObject* CreateObject(const char* name);
};

/// Registers a class while its module is loaded (a static object of the module).
class AFX_CLASSINIT {
public:
  explicit AFX_CLASSINIT(const CRuntimeClass* runtimeClass);
  ~AFX_CLASSINIT();
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

private:
  const CRuntimeClass* mClass;
};

class CObject {
public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  /// Files the object's data; the base files nothing.
  virtual void Serialize(CArchive& ar);
  bool IsKindOf(const CRuntimeClass* runtimeClass) const;
  bool IsSerializable() const;

  static const CRuntimeClass classCObject;

protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name)                                                                      \
public:                                                                                            \
  static const CRuntimeClass class##name;                                                          \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name)                                                                    \
  DECLARE_DYNAMIC(name)                                                                            \
  static CObject* CreateObject();

#define DECLARE_SERIAL(name)                                                                       \
  DECLARE_DYNCREATE(name)                                                                          \
  friend CArchive& operator>>(CArchive& ar, name*& object);

#define KY_AFX_RUNTIMECLASS(name, base, schema, create)                                            \
  const CRuntimeClass name::class##name = {#name, sizeof(name), schema, create,                    \
                                           RUNTIME_CLASS(base)};                                   \
  const CRuntimeClass* name::GetRuntimeClass() const                                               \
  {                                                                                                \
    return &name::class##name;                                                                     \
  }                                                                                                \
  static const AFX_CLASSINIT kyAfxInit##name(&name::class##name);

#define IMPLEMENT_DYNAMIC(name, base) KY_AFX_RUNTIMECLASS(name, base, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(name, base)                                                            \
  CObject* name::CreateObject()                                                                    \
  {                                                                                                \
    return new name;                                                                               \
  }                                                                                                \
  KY_AFX_RUNTIMECLASS(name, base, 0xFFFF, name::CreateObject)

#define IMPLEMENT_SERIAL(name, base, schema)                                                       \
  CObject* name::CreateObject()                                                                    \
  {                                                                                                \
    return new name;                                                                               \
  }                                                                                                \
  KY_AFX_RUNTIMECLASS(name, base, schema, name::CreateObject)                                      \
  [[maybe_unused]] CArchive& operator>>(CArchive& ar, name*& object)                               \
  {                                                                                                \
    object = static_cast<name*>(ar.ReadObject(RUNTIME_CLASS(name)));                               \
    return ar;                                                                                     \
  }
