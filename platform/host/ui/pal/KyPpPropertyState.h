// KyPpPropertyState.h - the property palette's flag per property of an
// object: whether a tool carries it. An automation object keeps the flags of
// its own properties (keyed by dispatch id); a dynamic property keeps its
// flag per object (keyed by the object).
#pragma once
#include "KyComVariant.h"

struct IKyPpPropertyState : IUnknown {
  static constexpr IID iid = {
      0x63ECCF04, 0x51B1, 0x4FE1, {0x97, 0x2C, 0x9E, 0xFD, 0x42, 0x0A, 0xDE, 0xF4}};
  /// The flag of the property `key` names (VT_I4 id, or VT_UNKNOWN object).
  virtual HRESULT GetPropertyState(VARIANT key, VARIANT_BOOL* flagged) = 0;
  virtual HRESULT SetPropertyState(VARIANT key, VARIANT_BOOL flagged) = 0;
};
