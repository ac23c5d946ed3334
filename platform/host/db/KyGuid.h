// KyGuid.h - the 128-bit identifier that names automation classes.
#pragma once
#include <cstdint>

/// The COM identifier layout.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

/// The automation class id the host gives objects whose class names none.
inline constexpr GUID kKyDbObjectClassId = {
    0x6C1D5E2B, 0x0F43, 0x4A8E, {0x9B, 0x27, 0x51, 0xC8, 0x3E, 0x6A, 0xD0, 0x14}};
