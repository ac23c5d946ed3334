// QorSweepSheetSteps.h - the user's steps through the sweep worksheet: an
// action, or a look at the open worksheet, taken in turn.
#pragma once
#include <deque>
#include <vector>

#include "QorDialogSteps.h"
#include "QorUiWshtSweep.h"

struct QorSweepSheetSteps : QorDialogSteps {
  /// Runs the worksheet over the walls with the steps in turn.
  static INT_PTR runSheet(const std::vector<KyDbObjectId>& walls, std::deque<Step> steps)
  {
    QorUiWshtSweep sheet(nullptr, walls);
    return runSheet(sheet, std::move(steps));
  }
  /// Runs the worksheet the caller made with the steps in turn.
  static INT_PTR runSheet(QorUiWshtSweep& sheet, std::deque<Step> steps)
  {
    return drive(std::move(steps), [&] { return sheet.DoModal(); });
  }
};
