// QorDialogSteps.h - a user's steps through a modal dialog or sheet: an
// action, or a look at the open dialog, taken in turn while it runs.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "KyWinDriver.h"
#include "QorDriverSteps.h"

struct QorDialogSteps {
  /// A step of the user: an action, or a look at the active dialog that
  /// may answer one.
  using Step = std::function<std::optional<KyWinAction>(HWND)>;
  /// Runs `open` (which shows the dialog modally) with the steps in turn.
  template <class Open> static auto drive(std::deque<Step> steps, Open open)
  {
    // Each look sees the dialog active when its turn comes, not when the steps began.
    return qorRunDriverSteps(steps, std::move(open),
                             [](Step& step) { return step(GetActiveWindow()); });
  }
  static Step act(KyWinAction action)
  {
    return [action](HWND) { return std::optional(action); };
  }
  static Step look(std::function<void(HWND)> at)
  {
    return [at](HWND dialog) {
      at(dialog);
      return std::optional<KyWinAction>();
    };
  }
};
