// KyGuid.h - the 128-bit identifier that names automation classes and interfaces.
#pragma once
#include <cstdint>

/// The COM identifier layout.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
