// KyEdColors.h - the colours the user chose for the host's drawing windows.
#pragma once
#include <cstdint>

/// The colours the user chose for the host's drawing windows, one 32-bit
/// entry each: 0xRRGGBB for the backgrounds, Windows RGB values (red in the
/// lowest byte) for the others.
struct KyEdColorSettings {
  std::uint32_t modelBackground = 0xFFFFFF;
  std::uint32_t paperBackground = 0xFFFFFF;
  std::uint32_t modelCrosshair = 0x000000;
  std::uint32_t paperCrosshair = 0x000000;
  std::uint32_t textBackground = 0xFFFFFF;
  std::uint32_t textForeground = 0x000000;
  /// The temporary marks a command draws over the drawing (yellow).
  std::uint32_t temporaryMarks = 0x00FFFF;
};
/// The current colours; false for null.
bool kyedGetCurrentColors(KyEdColorSettings* colors);
/// The user's choice in the host's options; false for null.
bool kyedSetCurrentColors(const KyEdColorSettings* colors);
