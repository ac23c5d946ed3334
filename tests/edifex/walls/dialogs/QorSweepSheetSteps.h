// QorSweepSheetSteps.h - the user's steps through the sweep worksheet: an
// action, or a look at the open worksheet, taken in turn.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "KyWinDriver.h"
#include "QorUiWshtSweep.h"

struct QorSweepSheetSteps {
  /// A step of the user: an action, or a look at the open worksheet that
  /// may answer one.
  using Step = std::function<std::optional<KyWinAction>(HWND)>;
  /// Runs the worksheet over the walls with the steps in turn.
  static INT_PTR runSheet(const std::vector<KyDbObjectId>& walls, std::deque<Step> steps)
  {
    QorUiWshtSweep sheet(nullptr, walls);
    return runSheet(sheet, std::move(steps));
  }
  /// Runs the worksheet the caller made with the steps in turn.
  static INT_PTR runSheet(QorUiWshtSweep& sheet, std::deque<Step> steps)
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
    return sheet.DoModal();
  }
  static Step act(KyWinAction action)
  {
    return [action](HWND) { return std::optional(action); };
  }
  static Step look(std::function<void(HWND)> at)
  {
    return [at](HWND sheet) {
      at(sheet);
      return std::optional<KyWinAction>();
    };
  }
};
