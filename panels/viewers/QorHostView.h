// QorHostView.h - the host's view of a drawing as the panel module's own
// cameras take it: from the host's view variables for the working drawing,
// else from the drawing's viewport record "*Active".
#pragma once
#include <optional>

#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbDatabase;

/// In world coordinates: mode bits, clip distances, frame, the field in
/// drawing units and the host's pixels per unit.
struct QorHostView {
  int mode = 0;
  double frontClip = 0.0, backClip = 0.0, twist = 0.0, lens = 50.0;
  KyGePoint3d target, centre;
  KyGeVector3d direction{0, 0, 1};
  double width = 1.0, height = 1.0, pixelsPerUnit = 1.0;

  bool perspective() const;
  bool frontClipping() const;
  bool backClipping() const;
  bool frontClipAtEye() const;
  /// The default up of the direction turned by minus the twist about it.
  KyGeVector3d upVector() const;
};

/// None when a variable or the record can't be read, or the screen or the
/// view has no height.
std::optional<QorHostView> qorHostView(const KyDbDatabase& database);
/// The up of an untwisted view along the direction: the direction crossed
/// with the host's orthogonal vector of it, unit length.
KyGeVector3d qorDefaultUpVector(const KyGeVector3d& direction);
/// The lens length (millimetres on a 42 mm frame diagonal) as a distance
/// for a field of that size: the lens length times its diagonal over 42.
double qorLensValue(double lensLength, double width, double height);
