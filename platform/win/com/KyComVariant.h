// KyComVariant.h - automation values: BSTR texts, the tagged VARIANT and
// SAFEARRAY, with the ownership rules of the system calls that handle them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "KyComBase.h"

/// A counted UTF-16 text; its length sits in front of the characters, so
/// only the Sys* calls may make or free one. Null stands for the empty text.
using BSTR = char16_t*;
using OLECHAR = char16_t;
using UINT = std::uint32_t;
using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

/// A new text copied from a zero-terminated one; null for a null one.
BSTR SysAllocString(const OLECHAR* text);
/// A new text of `length` characters, copied from `text` when not null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
/// A new text from UTF-8 (the process's multi-byte code page); null when the
/// bytes are no valid UTF-8.
BSTR kyBstrFromUtf8(std::string_view text);
/// UTF-16 to UTF-8; false when the text holds a lone surrogate.
bool kyUtf8FromUtf16(std::u16string_view text, std::string& out);
bool kyUtf16FromUtf8(std::string_view text, std::u16string& out);
/// The characters of a text (null gives the empty one).
inline std::u16string_view kyBstrView(BSTR text)
{
  return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

using VARTYPE = std::uint16_t;
enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct IDispatch;
struct SAFEARRAY;

/// A tagged automation value. A VARIANT owns its text, array or counted
/// object: `VariantClear` releases it, `VariantCopy` duplicates it.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    std::int64_t llVal = 0;
    std::uint64_t ullVal;
    std::int32_t lVal;
    std::uint32_t ulVal;
    std::int16_t iVal;
    std::uint16_t uiVal;
    std::int8_t cVal;
    std::uint8_t bVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
  };
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* value);
/// Releases what the value owns and leaves it VT_EMPTY; DISP_E_BADVARTYPE
/// for a type it does not know (nothing is then released).
HRESULT VariantClear(VARIANT* value);
/// Clears `to`, then makes it an independent copy of `from`.
HRESULT VariantCopy(VARIANT* to, const VARIANT* from);
/// Converts `from` into `to` (which may be the same variant) between the
/// numeric types, Booleans and texts; DISP_E_TYPEMISMATCH when there is no
/// conversion, DISP_E_OVERFLOW when the value does not fit. `to` changes
/// only on success.
HRESULT VariantChangeType(VARIANT* to, const VARIANT* from, std::uint16_t flags, VARTYPE type);

/// One dimension of an array: its element count and lowest index.
struct SAFEARRAYBOUND {
  std::uint32_t cElements = 0;
  std::int32_t lLbound = 0;
};

/// A multi-dimensional array of automation values that owns its elements
/// (texts, variants and counted objects) and is made and freed only by the
/// SafeArray* calls.
struct SAFEARRAY;

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound, std::uint32_t count);
/// Frees the array and everything it owns; DISP_E_ARRAYISLOCKED while its
/// data is accessed.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
UINT SafeArrayGetDim(const SAFEARRAY* array);
UINT SafeArrayGetElemsize(const SAFEARRAY* array);
HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* type);
/// Bounds of dimension `dim` (1-based); DISP_E_BADINDEX for another.
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, std::int32_t* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, std::int32_t* bound);
/// Copies the element at `indices` (one per dimension) out: a text or
/// variant is duplicated, an object gets a reference. DISP_E_BADINDEX
/// outside the bounds.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const std::int32_t* indices, void* value);
/// Stores a copy of `value` at `indices`, releasing what stood there.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const std::int32_t* indices, const void* value);
/// Locks the array and gives its elements in storage order; every access
/// needs its unaccess.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);
/// An independent copy of the array and its elements.
HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);
/// Changes the element count of the last dimension: new elements start
/// empty, dropped ones are released. DISP_E_ARRAYISLOCKED while accessed.
HRESULT SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* lastBound);
