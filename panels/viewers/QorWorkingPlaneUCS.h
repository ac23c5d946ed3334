// QorWorkingPlaneUCS.h - the working plane of a dragged grip made the host's
// current UCS, and the UCS of before put back where it was taken.
#pragma once
#include <cstdint>
#include <memory>

#include "QorWorkingPlane.h"

class QorGrip;

/// Activating makes the plane the current UCS of the current viewport;
/// restoring puts the previous UCS back in the viewport it was read in, even
/// when the user has moved to another viewport meanwhile. At most one plane
/// of this kind is active in a drawing: a second activation does nothing.
class QorWorkingPlaneUCS : public QorWorkingPlane {
public:
  /// How a UCS counts as the plane already.
  enum MatchMode : int {
    kParallel = 0,     ///< its Z axis parallel to the normal, either way
    kCodirectional = 1 ///< its Z axis along the normal
  };
  QorWorkingPlaneUCS(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                     const KyGeVector3d& yAxis);
  /// Restores first: a plane that goes while active leaves the previous UCS.
  ~QorWorkingPlaneUCS() override;
  /// The plane at the grip's base point with its axes, turned so that the
  /// direction does not run along the normal (direction · normal ≤ 0); null
  /// without a grip or before its base point is set.
  static std::unique_ptr<QorWorkingPlaneUCS> createForGrip(const QorGrip* grip,
                                                           const KyGeVector3d& direction);

  /// Nothing (eOk) without a working drawing or while the drawing has an
  /// active plane of this kind.
  Kymo::ErrorStatus activate() override;
  Kymo::ErrorStatus restore() override;
  /// The working plane itself when the UCS matches it, else the UCS's XY plane.
  /// eNullObjectPointer without editor services.
  Kymo::ErrorStatus getCurrentPlane(KyGePlane& plane) override;
  Kymo::ErrorStatus setCurrentPlane(const KyGePlane& plane) override;
  /// In the viewport the plane was read in, coming back to the current one.
  Kymo::ErrorStatus restoreCurrentPlane(const KyGePlane& plane) override;

  int matchMode() const { return mMatchMode; }
  void setMatchMode(int mode) { mMatchMode = mode; }

private:
  int mMatchMode = kParallel;
  int mReadViewport = 0;
  /// The drawing the plane went active in (its serial); 0 while inactive.
  std::uint32_t mActiveIn = 0;
};
