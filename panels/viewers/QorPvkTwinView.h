// QorPvkTwinView.h - two toolkit views of which one is shown at a time (a
// parallel and a perspective view of one scene, say), switched between and
// told together.
#pragma once
#include <functional>

#include "QorPvk40.h"

/// Holds a reference to each of its views and lets go of them when given
/// up. Built with one view twice it is that one view: it reaches it once
/// and has nothing to switch to.
class QorPvkTwinView : public PVK_Node {
public:
  /// The first view is current; the twin is inactive until `activateTwin`.
  QorPvkTwinView(PVK_View* first, PVK_View* second);
  /// Detaches the views and gives up the references it holds.
  void dispose() override;

  PVK_View* currentView() const { return mCurrent; }
  bool isSecondCurrent() const { return mSecond != mFirst && mCurrent == mSecond; }
  /// Shows the second view (or the first), hiding the other; nothing when
  /// it is current already or the twin has one view. Answers the current view.
  PVK_View* switchView(bool toSecond);
  /// Shows the current view; `deactivateTwin` hides it.
  void activateTwin();
  void deactivateTwin();
  bool isActive() const { return mActive; }

  /// Calls the operation with each view, the first first.
  void forEachView(const std::function<void(PVK_View*)>& operation) const;
  /// The same while the twin is active; nothing otherwise.
  void forEachViewWhileActive(const std::function<void(PVK_View*)>& operation) const;

private:
  bool mActive = false;
  PVK_View* mFirst;
  PVK_View* mSecond;
  PVK_View* mCurrent;
};
