// KyAfxObject.cpp - run-time classes and the registry of loaded ones.
#include "KyAfxObject.h"

#include <map>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*>& registry()
{
  static std::map<std::string, const CRuntimeClass*> classes;
  return classes;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base)
      return true;
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
  if (!name)
    return nullptr;
  const auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* name)
{
  const CRuntimeClass* c = FromName(name);
  return c ? c->CreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* runtimeClass) : mClass(runtimeClass)
{
  registry()[runtimeClass->m_lpszClassName] = runtimeClass;
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
  // A module that goes takes its classes with it.
  const auto it = registry().find(mClass->m_lpszClassName);
  if (it != registry().end() && it->second == mClass)
    registry().erase(it);
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
  return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

bool CObject::IsSerializable() const
{
  return GetRuntimeClass()->m_wSchema != 0xFFFF;
}
