// KyWinVariant.h - the automation VARIANT and the HRESULT codes of the calls
// that fill one, as far as the family's code passes texts in variants.
#pragma once
#include <cstdint>
#include <string>

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

using VARTYPE = std::uint16_t;
enum : VARTYPE { VT_EMPTY = 0, VT_BSTR = 8 };

/// A tagged automation value; texts are UTF-16, as automation passes them.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  std::u16string bstrVal;
};
