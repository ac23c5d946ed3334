// KyComDispatch.h - late binding: IDispatch with name and dispatch-id
// tables, the type descriptions that back it (ITypeInfo, ITypeLib without
// binary type libraries), and connection points for outgoing calls.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyComObject.h"

using WORD = std::uint16_t;
using HREFTYPE = std::uint32_t;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

/// How a member is called.
enum INVOKEKIND : WORD {
  INVOKE_FUNC = 1,
  INVOKE_PROPERTYGET = 2,
  INVOKE_PROPERTYPUT = 4,
  INVOKE_PROPERTYPUTREF = 8,
};
inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

/// Flags of members.
inline constexpr WORD FUNCFLAG_FHIDDEN = 0x40;
inline constexpr WORD FUNCFLAG_FNONBROWSABLE = 0x400;
inline constexpr WORD VARFLAG_FREADONLY = 0x1;
inline constexpr WORD VARFLAG_FHIDDEN = 0x40;
inline constexpr WORD VARFLAG_FNONBROWSABLE = 0x400;

enum TYPEKIND : WORD { TKIND_INTERFACE = 3, TKIND_DISPATCH = 4, TKIND_COCLASS = 5 };

/// Arguments of a call, last argument first, as automation passes them.
struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  UINT cArgs = 0;
  UINT cNamedArgs = 0;
};

struct TYPEATTR {
  GUID guid{};
  TYPEKIND typekind = TKIND_INTERFACE;
  WORD cFuncs = 0;
  WORD cVars = 0;
  WORD cImplTypes = 0;
};
struct FUNCDESC {
  DISPID memid = DISPID_UNKNOWN;
  INVOKEKIND invkind = INVOKE_FUNC;
  WORD wFuncFlags = 0;
};
struct VARDESC {
  DISPID memid = DISPID_UNKNOWN;
  WORD wVarFlags = 0;
};

/// One type: an interface with its members and bases, or a class with the
/// interfaces it implements. Descriptions handed out stay valid until released.
struct ITypeInfo : IUnknown {
  static constexpr IID iid = {
      0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  virtual HRESULT GetTypeAttr(TYPEATTR** attr) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
  virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) = 0;
  virtual void ReleaseFuncDesc(FUNCDESC* desc) = 0;
  virtual HRESULT GetVarDesc(UINT index, VARDESC** desc) = 0;
  virtual void ReleaseVarDesc(VARDESC* desc) = 0;
  /// The reference of the index-th implemented (class) or base (interface) type.
  virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) = 0;
  virtual HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) = 0;
  /// The name of member `id` (the other outputs, which may be null, stay
  /// empty: no help texts here); TYPE_E_ELEMENTNOTFOUND for an unknown member.
  virtual HRESULT GetDocumentation(DISPID id, BSTR* name, BSTR* doc, DWORD* helpContext,
                                   BSTR* helpFile) = 0;
};

/// A library of types by identifier.
struct ITypeLib : IUnknown {
  static constexpr IID iid = {
      0x00020402, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  virtual HRESULT GetTypeInfoOfGuid(REFIID guid, ITypeInfo** info) = 0;
};

/// A member of a described type.
struct KyTypeMember {
  DISPID id = DISPID_UNKNOWN;
  std::string name;
  INVOKEKIND kind = INVOKE_FUNC; // for variables: property get
  bool isVariable = false;
  WORD flags = 0; // FUNCFLAG_* or VARFLAG_*
};

/// The description of one type, as a type library holds it.
struct KyTypeDescription {
  GUID guid{};
  TYPEKIND kind = TKIND_DISPATCH;
  std::vector<GUID> implemented; // base interfaces, or a class's interfaces
  std::vector<KyTypeMember> members;
};

/// A described type library: what registering one makes loadable.
struct KyTypeLibDescription {
  GUID libId{};
  WORD major = 1;
  WORD minor = 0;
  std::vector<KyTypeDescription> types;
};

/// Makes a library loadable by `LoadRegTypeLib`; replaces one of the same
/// identifier and version.
void kyComRegisterTypeLib(KyTypeLibDescription library);
void kyComUnregisterTypeLib(const GUID& libId, WORD major, WORD minor);
/// Identifier and version of every registered library, in registration order.
std::vector<KyTypeLibDescription> kyComRegisteredTypeLibs();
/// TYPE_E_LIBNOTREGISTERED when no library of that identifier and exact version is known.
HRESULT LoadRegTypeLib(const GUID& libId, WORD major, WORD minor, LCID locale, ITypeLib** library);
/// Type information over one description (for objects that describe themselves).
CComPtr<ITypeInfo> kyComTypeInfo(std::shared_ptr<const KyTypeDescription> type,
                                 std::shared_ptr<const KyTypeLibDescription> library = {});

/// Late-bound calls by dispatch id; names map to ids without regard to case.
struct IDispatch : IUnknown {
  static constexpr IID iid = {
      0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID reserved, const OLECHAR* const* names, UINT count,
                                LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID reserved, LCID locale, WORD flags, DISPPARAMS* params,
                         VARIANT* result, void* exception, UINT* argError) = 0;
};

/// The members of a dispatch interface with their bodies. Each body gets
/// the arguments in call order and fills the result.
class KyDispatchTable {
public:
  using Body = std::function<HRESULT(const std::vector<VARIANT*>& args, VARIANT* result)>;
  explicit KyDispatchTable(GUID interfaceId) { mType->guid = interfaceId; }
  /// Adds a member; a property read and write of one id share its name.
  KyDispatchTable& add(DISPID id, const std::string& name, INVOKEKIND kind, Body body,
                       WORD flags = 0);
  HRESULT idsOfNames(const OLECHAR* const* names, UINT count, DISPID* ids) const;
  HRESULT invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) const;
  HRESULT typeInfo(UINT index, ITypeInfo** info) const;

private:
  std::shared_ptr<KyTypeDescription> mType = std::make_shared<KyTypeDescription>();
  std::map<std::pair<DISPID, WORD>, Body> mBodies;
};

/// IDispatch over a table, for objects to derive from.
template <class Base = IDispatch> class KyDispatchImpl : public Base {
public:
  HRESULT GetTypeInfoCount(UINT* count) override
  {
    if (!count)
      return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
  {
    return dispatchTable().typeInfo(index, info);
  }
  HRESULT GetIDsOfNames(REFIID, const OLECHAR* const* names, UINT count, LCID, DISPID* ids) override
  {
    return dispatchTable().idsOfNames(names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, void*,
                 UINT*) override
  {
    return dispatchTable().invoke(id, flags, params, result);
  }

protected:
  virtual const KyDispatchTable& dispatchTable() const = 0;
};

/// Told of property changes by the objects it is connected to.
struct IPropertyNotifySink : IUnknown {
  static constexpr IID iid = {
      0x9BFBBC02, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
  virtual HRESULT OnChanged(DISPID id) = 0;
  virtual HRESULT OnRequestEdit(DISPID id) = 0;
};

struct IConnectionPointContainer;

/// One outgoing interface of an object; sinks are told apart by cookies.
struct IConnectionPoint : IUnknown {
  static constexpr IID iid = {
      0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
};

/// An object's connection points by outgoing interface.
struct IConnectionPointContainer : IUnknown {
  static constexpr IID iid = {
      0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
  virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

/// The sinks connected to one outgoing interface `Sink`: an object derives
/// from it (and from IConnectionPointContainer) to fire events to them.
template <class Sink> class KyConnectionPoint : public IConnectionPoint {
public:
  HRESULT GetConnectionInterface(IID* out) override
  {
    if (!out)
      return E_POINTER;
    *out = kyIidOf<Sink>;
    return S_OK;
  }
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override
  {
    if (!sink || !cookie)
      return E_POINTER;
    CComPtr<Sink> typed = kyComQuery<Sink>(sink);
    if (!typed)
      return CONNECT_E_CANNOTCONNECT;
    *cookie = ++mLastCookie;
    mSinks.emplace(*cookie, std::move(typed));
    return S_OK;
  }
  HRESULT Unadvise(DWORD cookie) override
  {
    const auto found = mSinks.find(cookie);
    if (found == mSinks.end())
      return CONNECT_E_NOCONNECTION;
    // Released after it has left the map: a sink may unadvise itself as it goes.
    const CComPtr<Sink> sink = std::move(found->second);
    mSinks.erase(found);
    return S_OK;
  }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override
  {
    if (!container)
      return E_POINTER;
    return QueryInterface(kyIidOf<IConnectionPointContainer>, reinterpret_cast<void**>(container));
  }

protected:
  /// The container's lookup for an object with this one connection point.
  HRESULT findConnectionPoint(REFIID iid, IConnectionPoint** point)
  {
    if (!point)
      return E_POINTER;
    *point = nullptr;
    if (iid != kyIidOf<Sink>)
      return E_NOINTERFACE;
    *point = this;
    AddRef();
    return S_OK;
  }
  /// Calls `call` on every connected sink; a sink may disconnect meanwhile.
  template <class Call> void fire(Call call)
  {
    const auto sinks = mSinks;
    for (const auto& [cookie, sink] : sinks)
      call(sink.p);
  }
  std::size_t sinkCount() const { return mSinks.size(); }

private:
  std::map<DWORD, CComPtr<Sink>> mSinks;
  DWORD mLastCookie = 0;
};
