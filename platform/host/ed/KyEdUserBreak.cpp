// KyEdUserBreak.cpp - the user's break: one waiting flag and the switch.
#include "KyEdUserBreak.h"

#include <utility>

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

} // namespace

void kyedPostUsrbrk()
{
  userBreak().waiting = true;
}

bool kyedUsrbrk()
{
  UserBreak& state = userBreak();
  return !state.disabled && std::exchange(state.waiting, false);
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
