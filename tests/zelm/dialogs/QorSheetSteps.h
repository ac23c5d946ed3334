// QorSheetSteps.h - a property sheet run modally as a user drives it: its tab
// picked, then steps made one by one as they come due (so a step may look at
// the sheet as it is then, and act), then the closing button.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyAfxPropertySheet.h"
#include "KyWinDriver.h"
#include "QorDriverSteps.h"

using QorSheetStep = std::function<KyWinAction()>;

/// A step that only acts.
inline QorSheetStep qorSheetAct(KyWinAction action)
{
  return [action] { return action; };
}

/// A step that looks at the sheet now; the user meanwhile does nothing.
inline QorSheetStep qorSheetLook(std::function<void()> what)
{
  return [what] {
    what();
    return KyWinAction{"wait", "0"};
  };
}

/// What the sheet's DoModal gave; the driver's source is cleared after.
template <class Sheet>
INT_PTR qorRunSheetSteps(Sheet& sheet, const std::string& tab, std::vector<QorSheetStep> steps,
                         int end)
{
  std::deque<QorSheetStep> due(steps.begin(), steps.end());
  due.push_front(qorSheetAct({"select", std::to_string(AFX_IDC_TAB_CONTROL), tab}));
  due.push_back(qorSheetAct({"click", std::to_string(end)}));
  return qorRunDriverSteps(due, [&sheet] { return sheet.DoModal(); });
}
