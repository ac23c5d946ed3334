// KyComMoniker.h - names of addresses (URL monikers) with the bind context
// they are read in: an address is resolved against the one it is made
// relative to, as a browser resolves a link.
#pragma once
#include "KyComVariant.h"

inline constexpr HRESULT MK_E_SYNTAX = kyHresult(0x800401E4);

/// The state of one binding operation; nothing the address monikers need yet.
struct IBindCtx : IUnknown {
  static constexpr IID iid = {
      0x0000000E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
};

struct IMoniker : IUnknown {
  static constexpr IID iid = {
      0x0000000F, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  /// The full address in a block the caller frees with CoTaskMemFree.
  virtual HRESULT GetDisplayName(IBindCtx* context, IMoniker* left, OLECHAR** name) = 0;
};

HRESULT CreateBindCtx(DWORD reserved, IBindCtx** context);
/// A moniker of `url`, resolved against the address of `context` when one is
/// given; MK_E_SYNTAX when the result has no scheme (is no absolute address).
HRESULT CreateURLMoniker(IMoniker* context, const OLECHAR* url, IMoniker** moniker);
void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* block);
