// KyEdColors.h - the colours the user chose for the host's drawing windows.
#pragma once

/// The colours the user chose for the host's drawing windows, 0xRRGGBB.
struct KyEdColorSettings {
  unsigned long modelBackground = 0xFFFFFF;
  unsigned long paperBackground = 0xFFFFFF;
};
/// The current colours; false for null.
bool kyedGetCurrentColors(KyEdColorSettings* colors);
/// The user's choice in the host's options; false for null.
bool kyedSetCurrentColors(const KyEdColorSettings* colors);
