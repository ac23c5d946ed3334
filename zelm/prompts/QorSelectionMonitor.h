// QorSelectionMonitor.h - watches the clicks of an object-selection prompt and
// tells its callback the gestures they make: a pick on objects, a window or
// a crossing box, a box whose first click the host refused; the callback
// that records a gesture and cancels the prompt; the host calls they use.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "KyEdInputPoint.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

/// Receives the finished gestures, in world points; the results are ignored.
class QorSelectionMonitorCallback {
public:
  virtual ~QorSelectionMonitorCallback() = default;
  virtual Kymo::ErrorStatus onWindow(const KyGePoint3d& first, const KyGePoint3d& second) = 0;
  virtual Kymo::ErrorStatus onCrossing(const KyGePoint3d& first, const KyGePoint3d& second) = 0;
  virtual Kymo::ErrorStatus onRejectedPickBox(const KyGePoint3d& first,
                                              const KyGePoint3d& second) = 0;
  virtual Kymo::ErrorStatus onPick(const KyGePoint3d& point, const KyDbObjectIdArray& ids) = 0;
};

class QorSelectionMonitor : public KyEdInputPointMonitor {
public:
  KYRX_DECLARE_MEMBERS(QorSelectionMonitor)
  enum State { kIdle = 0, kFirstCorner = 1, kBoxFinished = 2, kRejectedFirstCorner = 3 };

  /// The callback is not owned and may be null.
  explicit QorSelectionMonitor(QorSelectionMonitorCallback* callback = nullptr)
      : mCallback(callback)
  {
  }
  int monitorInputPoint(bool& appendToTooltip, std::string& additionalTooltip,
                        const KyEdInputPoint& input) override;
  /// Reads only whether the point was computed, its history and the point.
  int onInputPoint(bool computed, int history, const KyGePoint3d& computedPoint);
  bool excludeFromOsnapCalculation() const { return false; }

  int state() const { return mState; }
  const KyGePoint3d& firstCorner() const { return mFirst; }
  const KyGePoint3d& secondCorner() const { return mSecond; }

private:
  int mState = kIdle;
  KyGePoint3d mFirst;
  KyGePoint3d mSecond;
  QorSelectionMonitorCallback* mCallback;
};

/// The objects at a user point, appended to `ids`; the host's selection
/// result goes to `hostResult`. eHostCallFailed when the set cannot be read.
Kymo::ErrorStatus qorEntitiesAtPoint(const KyGePoint3d& ucsPoint, KyDbObjectIdArray& ids,
                                     int& hostResult);
/// Posts an Escape to the host's command line, which cancels the prompt the
/// host runs when it arrives: 0 when posted, else 2.
int qorCancelCurrentCommand();

/// Records the last gesture and cancels the running prompt for it, so that
/// the prompt's owner acts on the gesture and asks again.
class QorCancelPromptCallback : public QorSelectionMonitorCallback {
public:
  enum Kind { kNone = 0, kWindow = 1, kCrossing = 2, kRejectedBox = 3, kPick = 4 };

  Kymo::ErrorStatus onWindow(const KyGePoint3d& first, const KyGePoint3d& second) override;
  Kymo::ErrorStatus onCrossing(const KyGePoint3d& first, const KyGePoint3d& second) override;
  Kymo::ErrorStatus onRejectedPickBox(const KyGePoint3d& first, const KyGePoint3d& second) override;
  Kymo::ErrorStatus onPick(const KyGePoint3d& point, const KyDbObjectIdArray& ids) override;

  void reset()
  {
    mKind = kNone;
    mCancelled = false;
  }
  int kind() const { return mKind; }
  /// True when the prompt was cancelled for the recorded gesture.
  bool cancelled() const { return mCancelled; }
  const KyGePoint3d& first() const { return mFirst; }
  const KyGePoint3d& second() const { return mSecond; }
  const KyGePoint3d& point() const { return mPoint; }

private:
  Kymo::ErrorStatus record(Kind kind, const KyGePoint3d& first, const KyGePoint3d& second);

  int mKind = kNone;
  bool mCancelled = false;
  KyGePoint3d mPoint;
  KyGePoint3d mFirst;
  KyGePoint3d mSecond;
};
