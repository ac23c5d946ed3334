// QorDialogSteps.h - a user's steps through a modal dialog or sheet: an
// action, or a look at the open dialog, taken in turn while it runs.
#pragma once
#include <deque>
#include <functional>
#include <optional>

#include "KyWinDriver.h"

struct QorDialogSteps {
  /// A step of the user: an action, or a look at the active dialog that
  /// may answer one.
  using Step = std::function<std::optional<KyWinAction>(HWND)>;
  /// Runs `open` (which shows the dialog modally) with the steps in turn.
  template <class Open> static auto drive(std::deque<Step> steps, Open open)
  {
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      while (!steps.empty()) {
        const Step step = std::move(steps.front());
        steps.pop_front();
        if (std::optional<KyWinAction> action = step(GetActiveWindow()))
          return action;
      }
      return std::nullopt;
    });
    const auto result = open();
    KyWinDriver::instance().setSource(nullptr);
    return result;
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
