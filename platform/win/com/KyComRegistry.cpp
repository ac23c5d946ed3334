// KyComRegistry.cpp - the process's table of creatable classes.
#include "KyComRegistry.h"

#include <map>

namespace {

// Keeps two maps for the whole process, from class id to factory and from ProgID to class id.
// Registration first forgets what stood under the same id or ProgID, so the two maps stay in step.
// Creation looks up the factory by class id and runs it; a caller that has only a ProgID turns it
// into a class id first.
struct ClassEntry {
  std::string progId;
  KyComFactory factory;
};

struct Classes {
  std::map<CLSID, ClassEntry> byId;
  std::map<std::string, CLSID> byProgId;
};

Classes& classes()
{
  // Built at the first call, so a module that registers from a static initialiser finds the table
  // ready.
  static Classes table;
  return table;
}

} // namespace

HRESULT kyComRegisterClass(REFCLSID clsid, const std::string& progId, KyComFactory factory)
{
  if (clsid == GUID_NULL || !factory)
    return E_INVALIDARG;
  kyComUnregisterClass(clsid);
  Classes& table = classes();
  if (!progId.empty()) {
    // Another class that held this ProgID goes entirely, factory included.
    if (auto old = table.byProgId.find(progId); old != table.byProgId.end())
      table.byId.erase(old->second);
    table.byProgId[progId] = clsid;
  }
  table.byId[clsid] = {progId, std::move(factory)};
  return S_OK;
}

HRESULT kyComUnregisterClass(REFCLSID clsid)
{
  Classes& table = classes();
  const auto entry = table.byId.find(clsid);
  if (entry == table.byId.end())
    return S_FALSE;
  // Erases nothing for a class without a ProgID, as registration stores no empty key.
  table.byProgId.erase(entry->second.progId);
  table.byId.erase(entry);
  return S_OK;
}

std::vector<CLSID> kyComRegisteredClasses()
{
  std::vector<CLSID> ids;
  for (const auto& entry : classes().byId)
    ids.push_back(entry.first);
  return ids;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  const auto entry = classes().byId.find(clsid);
  if (entry == classes().byId.end() || !(context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
    return REGDB_E_CLASSNOTREG;
  // A copy: the factory may register or unregister classes itself.
  const KyComFactory factory = entry->second.factory;
  return kyComGuard([&] { return factory(iid, object); });
}

HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid)
{
  if (!clsid)
    return E_POINTER;
  const auto entry = classes().byProgId.find(progId);
  if (entry == classes().byProgId.end()) {
    *clsid = GUID_NULL;
    return CO_E_CLASSSTRING;
  }
  *clsid = entry->second;
  return S_OK;
}
