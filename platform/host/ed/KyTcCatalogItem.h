// KyTcCatalogItem.h - the interface of a tool's catalog item on the host's
// tool palettes; a property palette entry of a tool may be connected to it.
#pragma once
#include <cstdint>

#include "KyComDispatch.h"

namespace pugi {
class xml_node;
}

/// A tool's place in the catalog: its id, texts, image, custom data and the
/// source it is refreshed from.
struct IKyTcCatalogItem : IUnknown {
  static constexpr IID iid = {
      0xC8498A0F, 0xA997, 0x454B, {0xAC, 0x19, 0x95, 0x55, 0x13, 0x9D, 0xFB, 0x10}};
  virtual HRESULT GetID(GUID* id) = 0;
  virtual HRESULT GetName(BSTR* name) = 0;
  virtual HRESULT SetName(BSTR name) = 0;
  virtual HRESULT GetDescription(BSTR* text) = 0;
  virtual HRESULT SetDescription(BSTR text) = 0;
  /// E_INVALIDARG unless 64 by 64 with an image object (IKyTcToolImage).
  virtual HRESULT SetImage(std::int32_t width, std::int32_t height, IUnknown* image) = 0;
  virtual HRESULT GetImage(IUnknown** image) = 0;
  /// The "CustomData" element the item keeps for its tool.
  virtual HRESULT GetCustomData(pugi::xml_node* node) = 0;
  /// Whether the item is refreshed from its source, and automatically.
  virtual HRESULT GetRefresh(VARIANT_BOOL* refresh, VARIANT_BOOL* automatic) = 0;
  virtual HRESULT SetRefresh(VARIANT_BOOL refresh, VARIANT_BOOL automatic) = 0;
  virtual HRESULT GetSource(BSTR* url, GUID* id) = 0;
  virtual HRESULT SetSource(BSTR url, const GUID& id) = 0;
};

/// A tool's held object or one of its palette entries, told the tool's
/// catalog item while the property palette edits the tool and null after.
struct IKyTcCatalogItemSink : IUnknown {
  static constexpr IID iid = {
      0x0F294070, 0x162C, 0x457C, {0xBE, 0x6B, 0xDF, 0xB2, 0xC9, 0xBC, 0xA6, 0x58}};
  virtual HRESULT SetCatalogItem(IUnknown* item) = 0;
};
