// QorBitFlag.h - up to eight on/off switches of a persistent object, filed as one byte.
#pragma once
#include <cstdint>

#include "KyErrorStatus.h"

class KyDbDxfFiler;
class KyDbQdfFiler;
struct resbuf;

/// The owning class gives each bit its meaning and tests it by mask.
class QorBitFlag {
public:
  QorBitFlag() = default;
  explicit QorBitFlag(std::uint8_t value) : value(value) {}

  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer);
  /// Under the caller's group code (280 or 70).
  Kymo::ErrorStatus dxfOutFields(int groupCode, KyDbDxfFiler* filer) const;
  /// Takes the low byte of the buffer's integer value.
  Kymo::ErrorStatus setFromResbuf(const resbuf* buffer);

  std::uint8_t value = 0;
};
