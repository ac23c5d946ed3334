// QorDriverSteps.h - a user's steps through a modal window, handed to the
// window driver one at a time as each comes due, so that a step can look at
// the window as it is then (a list filled, a page shown) before it acts.
#pragma once
#include <deque>
#include <optional>
#include <utility>

#include "KyWinDriver.h"

/// Makes the driver take its actions from `steps` in turn once its queue is
/// empty. `take` gives a step's action, or none for a step that only looks,
/// and then the next step is taken at once. A step leaves `steps` before it
/// is taken, so that a step that runs a modal loop of its own goes on with
/// the next. The source holds `steps` by reference: clear it before they go.
template <class Step, class Take> void qorFeedDriverSteps(std::deque<Step>& steps, Take take)
{
  KyWinDriver::instance().setSource([&steps, take]() mutable -> std::optional<KyWinAction> {
    while (!steps.empty()) {
      Step step = std::move(steps.front());
      steps.pop_front();
      if (std::optional<KyWinAction> action = take(step))
        return action;
    }
    return std::nullopt;
  });
}

/// The same for steps that are called for their action.
template <class Step> void qorFeedDriverSteps(std::deque<Step>& steps)
{
  qorFeedDriverSteps(steps, [](Step& step) { return step(); });
}

/// What `run` answers (it opens the window modally) while the driver takes
/// its actions from `steps`; the steps never taken are left in `steps`.
template <class Step, class Run, class Take>
auto qorRunDriverSteps(std::deque<Step>& steps, Run run, Take take)
{
  // Cleared on every way out: the source would outlive the steps it holds.
  struct ClearSource {
    ~ClearSource() { KyWinDriver::instance().setSource(nullptr); }
  } clear;
  qorFeedDriverSteps(steps, std::move(take));
  return run();
}

/// The same for steps that are called for their action.
template <class Step, class Run> auto qorRunDriverSteps(std::deque<Step>& steps, Run run)
{
  return qorRunDriverSteps(steps, std::move(run), [](Step& step) { return step(); });
}
