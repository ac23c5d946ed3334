// KyPiDynamicProperty.h - the property palette's side of a dynamic property:
// the sink a property tells when its value changed.
#pragma once
#include "KyComBase.h"

/// Handed to a dynamic property when the palette shows it.
struct IDynamicPropertyNotify2 : IUnknown {
  static constexpr IID iid = {
      0x975112B5, 0x5403, 0x4197, {0xAF, 0xB8, 0x90, 0xC6, 0xCA, 0x73, 0xB9, 0xE1}};
  /// The property (given as itself) changed; the palette shows it anew.
  virtual HRESULT OnChanged(IUnknown* property) = 0;
};
