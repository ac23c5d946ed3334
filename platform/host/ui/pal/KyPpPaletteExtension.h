// KyPpPaletteExtension.h - the palette's extension object: a module hands
// it an object of its own whose automation properties the property palette
// lists beside what it lists otherwise, and switches how they are listed.
#pragma once
#include "KyComDispatch.h"

inline constexpr CLSID CLSID_KyPpPaletteExtension = {
    0x02F37536, 0xDB6A, 0x45FD, {0x8F, 0x8C, 0xF7, 0x86, 0xA3, 0x92, 0x00, 0x6B}};

/// The category under which the palette lists the extended data.
inline constexpr const char* kKyPpExtendedCategory = "Extended";

struct IKyPpPaletteExtension : IUnknown {
  static constexpr IID iid = {
      0x02F37535, 0xDB6A, 0x45FD, {0x8F, 0x8C, 0xF7, 0x86, 0xA3, 0x92, 0x00, 0x6B}};
  /// Takes the extended data (replacing any held); E_POINTER for null.
  virtual HRESULT SetExtendedData(IUnknown* data) = 0;
  /// Lets the extended data go; S_FALSE when none was held.
  virtual HRESULT RemoveExtendedData() = 0;
  /// Whether the palette lists the extended data at all (as it starts).
  virtual HRESULT put_Listed(VARIANT_BOOL listed) = 0;
  virtual HRESULT get_Listed(VARIANT_BOOL* listed) = 0;
  /// Whether the extended data comes first (else after the other rows).
  virtual HRESULT put_First(VARIANT_BOOL first) = 0;
  virtual HRESULT get_First(VARIANT_BOOL* first) = 0;
  /// Whether the extended data's rows are enabled (else shown disabled).
  virtual HRESULT put_Enabled(VARIANT_BOOL enabled) = 0;
  /// Reads the extended data anew; with `force` the palette shows it at once.
  virtual HRESULT Refresh(VARIANT_BOOL force) = 0;
  /// Whether `object` is the extended data held (by COM identity).
  virtual HRESULT IsOwnerOf(IUnknown* object, VARIANT_BOOL* owns) = 0;
};

/// The extended data as the palette lists it now.
struct KyPpListedData {
  CComPtr<IUnknown> data; // null when none is held or its listing is off
  bool first = false;
  bool enabled = false;
};
KyPpListedData kyppListedExtendedData();
/// Registers the extension's class, so that CoCreateInstance makes it.
HRESULT kyppRegisterPaletteExtensionClass();
