// KyComFont.h - OLE fonts: a font description made into a font object that
// controls take as a font property, and read back through IFont.
#pragma once
#include <cstdint>

#include "KyComDispatch.h"

using BOOL = int; // as the window system has it

/// A currency value: the amount times 10000 in a 64-bit integer.
union CY {
  std::int64_t int64;
};

struct FONTDESC {
  UINT cbSizeofstruct = sizeof(FONTDESC);
  OLECHAR* lpstrName = nullptr;
  CY cySize{};
  short sWeight = 400;
  short sCharset = 0;
  BOOL fItalic = 0;
  BOOL fUnderline = 0;
  BOOL fStrikethrough = 0;
};

/// The font's description as its holders read it.
struct IFont : IUnknown {
  static constexpr IID iid = {
      0xBEF6E002, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
  /// The face name, in a text the caller frees.
  virtual HRESULT get_Name(BSTR* name) = 0;
  /// The size in points as a currency value.
  virtual HRESULT get_Size(CY* size) = 0;
  virtual HRESULT get_Bold(BOOL* bold) = 0;
  virtual HRESULT get_Italic(BOOL* italic) = 0;
  virtual HRESULT get_Underline(BOOL* underline) = 0;
  virtual HRESULT get_Strikethrough(BOOL* strikethrough) = 0;
  virtual HRESULT get_Weight(short* weight) = 0;
  virtual HRESULT get_Charset(short* charset) = 0;
};

/// The same font for late-bound callers; font properties take this one.
struct IFontDisp : IDispatch {
  static constexpr IID iid = {
      0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
};

/// A new font object of the description, asked for `iid` (IFont, IFontDisp
/// or IUnknown). E_POINTER without a description or an output,
/// E_INVALIDARG for a description of another size, E_NOINTERFACE for
/// another interface.
HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** font);
