// KyPiCommandButton.h - the property palette's command button: a button the
// palette shows beside a property, with captions, pictures and a press.
#pragma once
#include "KyComVariant.h"
#include "KyWinPicture.h"

/// The palette's dispatch ids of a button's state, announced to its sinks.
inline constexpr DISPID DISPID_KYPI_ENABLED = -514;
inline constexpr DISPID DISPID_KYPI_SECONDSTATE = -2010;

struct IKyPiCommandButton : IUnknown {
  static constexpr IID iid = {
      0xA5EAB6FD, 0xEB1A, 0x43D5, {0xBC, 0xE0, 0x2D, 0xA8, 0xC4, 0x0F, 0x21, 0xBA}};
  virtual HRESULT get_Caption(std::int32_t ignored, BSTR* caption) = 0;
  virtual HRESULT get_Picture(IPicture** picture) = 0;
  virtual HRESULT get_SecondPicture(IPicture** picture) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT put_Enabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT get_SecondState(VARIANT_BOOL* state) = 0;
  virtual HRESULT put_SecondState(VARIANT_BOOL state) = 0;
  virtual HRESULT get_Style(std::int32_t* style) = 0;
  /// The user pressed the button.
  virtual HRESULT Execute(VARIANT argument) = 0;
};
