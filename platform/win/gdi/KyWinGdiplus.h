// KyWinGdiplus.h - start-up and shut-down of the picture library: a module
// starts it once, keeps the token it gets and gives it back at unload.
#pragma once
#include <cstdint>

#include "KyWinGdiTypes.h"

namespace Gdiplus {

enum Status { Ok = 0, InvalidParameter = 2, UnsupportedGdiplusVersion = 17 };

struct GdiplusStartupInput {
  std::uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = 0;
  BOOL SuppressExternalCodecs = 0;
};

/// Filled only when the background thread is suppressed; null hooks here.
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

/// Version 1 only; a null token or input is InvalidParameter. Each start-up
/// gets its own token, so modules don't shut each other's down.
Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output);
/// Ends the start-up of that token; an unknown token (given back twice, or
/// never handed out) changes nothing.
void GdiplusShutdown(std::uintptr_t token);

} // namespace Gdiplus

/// The start-ups not shut down yet.
int kyGdiplusSessions();
