// KyEdUserBreak.cpp - the user's break: one waiting flag and the switch; an
// Escape typed while the host draws posts it.
#include "KyEdUserBreak.h"

#include <utility>

#include "KyGiRecorder.h"
#include "KyWinUser.h"

namespace {

struct UserBreak {
  bool waiting = false;
  bool disabled = false;
};

UserBreak& userBreak()
{
  static UserBreak state;
  return state;
}

/// An Escape typed while the host works waits first among the keys in the
/// window system's queue; taking it posts the break. Other keys stay.
void takeTypedEscape()
{
  MSG key;
  if (PeekMessage(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
      key.message == WM_KEYDOWN && key.wParam == VK_ESCAPE &&
      PeekMessage(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
    kyedPostUsrbrk();
}

// What the host draws for a view asks here whether the user broke it off.
[[maybe_unused]] const bool gAnswersDraws = (kygiSetBreakQuery(&kyedUsrbrk), true);

} // namespace

void kyedPostUsrbrk()
{
  userBreak().waiting = true;
}

bool kyedUsrbrk()
{
  UserBreak& state = userBreak();
  if (state.disabled)
    return false;
  takeTypedEscape();
  return std::exchange(state.waiting, false);
}

void kyedDisableUsrbrk()
{
  userBreak().disabled = true;
}

void kyedEnableUsrbrk()
{
  userBreak().disabled = false;
}

bool kyedIsUsrbrkDisabled()
{
  return userBreak().disabled;
}
