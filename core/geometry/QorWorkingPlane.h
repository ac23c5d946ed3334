// QorWorkingPlane.h - base of the objects that make a plane the host's
// current construction plane for a while (grips hold one while dragged) and
// put the old plane back afterwards.
#pragma once
#include "KyErrorStatus.h"
#include "KyGePlane.h"

/// The derived class reads and sets the host's current plane.
class QorWorkingPlane {
public:
  explicit QorWorkingPlane(const KyGePlane& plane = KyGePlane()) : mPlane(plane) {}
  /// Makes the working plane current unless it already is; the host's
  /// status. Nothing to restore when the plane was current already.
  virtual Kymo::ErrorStatus activate();
  /// Puts the saved plane back when active; a failure leaves it active so a
  /// later restore tries again.
  virtual Kymo::ErrorStatus restore();
  virtual ~QorWorkingPlane() = default;
  virtual Kymo::ErrorStatus getCurrentPlane(KyGePlane& plane) = 0;
  virtual Kymo::ErrorStatus setCurrentPlane(const KyGePlane& plane) = 0;
  virtual Kymo::ErrorStatus restoreCurrentPlane(const KyGePlane& plane) = 0;

  bool isActive() const { return mActive; }
  const KyGePlane& plane() const { return mPlane; }
  void setPlane(const KyGePlane& plane) { mPlane = plane; }

private:
  bool mActive = false;
  KyGePlane mPlane;
  KyGePlane mSaved;
};
