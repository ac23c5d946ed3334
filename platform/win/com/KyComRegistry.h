// KyComRegistry.h - the class registry: class ids and ProgIDs to the
// factories that modules register when they load, and object creation by them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "KyComBase.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_ALL = 0x17;

/// Makes a new object and asks it for an interface.
using KyComFactory = std::function<HRESULT(REFIID iid, void** object)>;

/// Registers a class; a ProgID (may be empty) names it too. A class id or
/// ProgID registered again takes the new factory. E_INVALIDARG for GUID_NULL
/// or an empty factory.
HRESULT kyComRegisterClass(REFCLSID clsid, const std::string& progId, KyComFactory factory);
/// Forgets a class and its ProgID (a module's unload); S_FALSE when unknown.
HRESULT kyComUnregisterClass(REFCLSID clsid);
/// Every registered class id, in ascending order.
std::vector<CLSID> kyComRegisteredClasses();

/// Creates an object of a registered class. Aggregation is not offered
/// (CLASS_E_NOAGGREGATION); REGDB_E_CLASSNOTREG for an unknown class or a
/// context without in-process servers.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
/// The class id of a ProgID; CO_E_CLASSSTRING for an unknown one.
HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid);
/// Classes stay registered while their modules are loaded: nothing to free.
inline void CoFreeUnusedLibraries() {}
