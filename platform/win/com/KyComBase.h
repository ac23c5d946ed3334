// KyComBase.h - the COM core: result codes, identifiers, IUnknown, the
// thrown COM error and the guard that turns thrown errors into results.
#pragma once
#include <cstdint>
#include <string>

#include "KyGuid.h"
#include "KyWinTypes.h"

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;

inline constexpr HRESULT kyHresult(std::uint32_t code)
{
  return static_cast<HRESULT>(code);
}
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = kyHresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = kyHresult(0x80004002);
inline constexpr HRESULT E_POINTER = kyHresult(0x80004003);
inline constexpr HRESULT E_ABORT = kyHresult(0x80004004);
inline constexpr HRESULT E_FAIL = kyHresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = kyHresult(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = kyHresult(0x8007000E);
inline constexpr HRESULT E_ACCESSDENIED = kyHresult(0x80070005);
inline constexpr HRESULT E_INVALIDARG = kyHresult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = kyHresult(0x80040110);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = kyHresult(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = kyHresult(0x800401F3);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = kyHresult(0x80020003);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = kyHresult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = kyHresult(0x80020006);
inline constexpr HRESULT DISP_E_BADVARTYPE = kyHresult(0x80020008);
inline constexpr HRESULT DISP_E_OVERFLOW = kyHresult(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = kyHresult(0x8002000B);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = kyHresult(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = kyHresult(0x8002000E);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = kyHresult(0x8002801D);
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = kyHresult(0x8002802B);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = kyHresult(0x80040200);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = kyHresult(0x80040202);

inline constexpr bool SUCCEEDED(HRESULT hr)
{
  return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr)
{
  return hr < 0;
}

using IID = GUID;
using CLSID = GUID;
using REFIID = const GUID&;
using REFCLSID = const GUID&;

inline constexpr GUID GUID_NULL = {};
constexpr bool operator==(const GUID& a, const GUID& b)
{
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
    return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i])
      return false;
  return true;
}
inline bool IsEqualGUID(const GUID& a, const GUID& b)
{
  return a == b;
}
/// Orders identifiers by their bytes, so that they can key ordered maps.
bool operator<(const GUID& a, const GUID& b);

/// A new random identifier (libuuid); S_OK, or E_POINTER for a null output.
HRESULT CoCreateGuid(GUID* guid);
/// The registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string kyGuidText(const GUID& guid);
/// Reads the registry form (braces required, digits of either case);
/// CO_E_CLASSSTRING and GUID_NULL for anything else.
HRESULT kyGuidFromText(const std::string& text, GUID* guid);

inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

/// The root of every COM interface: reference counting and GUID-keyed
/// interface lookup. An object lives while its count is above zero.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  ~IUnknown() = default; // objects go away through Release only
};

/// Binds an interface type to its identifier: `template<> kyIidOf<IFoo>`.
template <class T> inline constexpr const IID& kyIidOf = T::iid;
template <> inline constexpr const IID& kyIidOf<IUnknown> = IID_IUnknown;

/// A failure reported by throwing, carrying its result code.
class _com_error {
public:
  explicit _com_error(HRESULT hr) : mHr(hr) {}
  HRESULT Error() const { return mHr; }

private:
  HRESULT mHr;
};
/// Throws the code as a `_com_error` when it is a failure.
inline void kyComCheck(HRESULT hr)
{
  if (FAILED(hr))
    throw _com_error(hr);
}

/// Runs `body` and turns what it throws into a result: a COM error its own
/// code, a memory exception E_OUTOFMEMORY, another standard exception
/// E_FAIL, anything else E_ABORT. What `body` returns passes unchanged.
template <class Body> HRESULT kyComGuard(Body&& body) noexcept;

HRESULT kyComGuardCurrentException() noexcept;

template <class Body> HRESULT kyComGuard(Body&& body) noexcept
{
  try {
    return body();
  } catch (...) {
    return kyComGuardCurrentException();
  }
}
