// QorDimRemovePoints.h - removing the points dimension groups measure: the
// handler that marks the points a window, crossing, refused box (a fence
// through its two clicks) or pick meets during the selection prompt, and
// removes them at once or when the prompt ends.
#pragma once
#include <map>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "QorUiPrEntitySetCallback.h"

class QorUiPrCallbackHandlerMarkRemovedPoints : public QorUiPrCallbackHandler {
public:
  enum class Test { kInside, kTouching, kFence };

  void onWindow(const KyGePoint3d& first, const KyGePoint3d& second) override;
  void onCrossing(const KyGePoint3d& first, const KyGePoint3d& second) override;
  void onRejectedPickBox(const KyGePoint3d& first, const KyGePoint3d& second) override;
  void onPick(const KyGePoint3d& point) override;

  /// The points marked for removal, by group in the host's id order.
  const std::map<KyDbObjectId, std::vector<KyGePoint3d>>& marked() const { return mMarked; }
  /// Removes every marked point within `tol`; answers how many groups had any.
  int removeMarked(double tol);

private:
  /// Marks what a box or fence meets in the groups it selects.
  void markAlong(Test test, const KyGePoint3d& first, const KyGePoint3d& second);
  /// Marks the points of `group` whose extension line passes `meets`;
  /// with immediate update they go at once within `tol`. A group whose
  /// points cannot be listed is skipped, with a warning when `warnUnlisted`.
  template <class Meets>
  void markGroup(KyDbObjectId group, bool immediate, double tol, bool warnUnlisted,
                 const Meets& meets);

  std::map<KyDbObjectId, std::vector<KyGePoint3d>> mMarked;
};

/// Whether the segment from `a` to `b` passes the test against the box or
/// fence from `first` to `second` (all in the plane of the view).
bool qorDimSegmentMeets(QorUiPrCallbackHandlerMarkRemovedPoints::Test test, const KyGePoint2d& a,
                        const KyGePoint2d& b, const KyGePoint2d& first, const KyGePoint2d& second);

void qorCmdDimPointsRemove();
