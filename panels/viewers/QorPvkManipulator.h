// QorPvkManipulator.h - camera operations on a toolkit view: perspective and
// lens, the view direction and its ten presets, and the up vector and twist
// that tie a toolkit camera to the host's view.
#pragma once
#include "KyGeVector3d.h"
#include "QorPvk40.h"

class KyDbDatabase;
struct QorHostView;

/// Works on the camera of the view it is bound to; with no camera there
/// every operation does nothing and answers false or 0.
class QorPvkManipulator : public Base_Manipulator {
public:
  explicit QorPvkManipulator(PVK_View* view) : Base_Manipulator(view) {}

  bool isPerspective() const;
  void setPerspective(bool on);
  /// The camera's lens value.
  double lensLength() const;
  void setLensLength(double lens);
  /// From the target towards the eye.
  KyGeVector3d viewDirection() const;
  /// Looks along the direction (target towards eye) at the same centre, up
  /// the default up vector of the direction; nothing for a zero direction.
  void setViewDirection(const PVK_Vector& direction);

  void setViewTop() { setViewDirection({0, 0, 1}); }
  void setViewBottom() { setViewDirection({0, 0, -1}); }
  void setViewLeft() { setViewDirection({-1, 0, 0}); }
  void setViewRight() { setViewDirection({1, 0, 0}); }
  void setViewFront() { setViewDirection({0, -1, 0}); }
  void setViewBack() { setViewDirection({0, 1, 0}); }
  void setViewSWIso() { setViewDirection({-1, -1, 1}); }
  void setViewSEIso() { setViewDirection({1, -1, 1}); }
  void setViewNEIso() { setViewDirection({1, 1, 1}); }
  void setViewNWIso() { setViewDirection({-1, 1, 1}); }

  /// The up of an untwisted view along the direction: the direction crossed
  /// with the host's orthogonal vector of it, unit length. A view twisted by
  /// t has this up turned by -t about the direction.
  static PVK_Vector defaultUpVector(const PVK_Vector& direction);
  /// The twist of a view along the direction whose up is `up`, in [0, 2 pi):
  /// the inverse of the turn `defaultUpVector` describes.
  static double twistAngle(const PVK_Vector& up, const PVK_Vector& direction);

  /// Aims the camera like the host's current view of the drawing: from the
  /// host's view variables for the working drawing, else from the drawing's
  /// viewport record "*Active" (without one the camera stays as it is). With
  /// `keepHostScale` a unit shows as many pixels as on the host's screen,
  /// otherwise the host's view is fitted into the view's window. A variable
  /// that can't be read leaves the camera as it is.
  void setFromHostView(KyDbDatabase* database, bool keepHostScale);
  /// Makes the camera the host's current view (perspective, clipping, target,
  /// direction, twist, centre, height and lens); nothing when the host's
  /// screen or view size can't be read.
  void applyToHostView();

  /// Points and vectors between the current user coordinate system and
  /// the world.
  static PVK_Point ucsToWorldPoint(const PVK_Point& point);
  static PVK_Point worldToUcsPoint(const PVK_Point& point);
  static PVK_Vector ucsToWorldVector(const PVK_Vector& vector);
  static PVK_Vector worldToUcsVector(const PVK_Vector& vector);
  /// The height the host's current view shows ("viewsize"); 0 when it
  /// can't be read.
  static double hostViewSize();
  /// The width it shows: the height in the shape of the screen
  /// ("screensize"); 0 when either can't be read or the screen has no height.
  static double hostViewWidth();
  /// The host's current view direction ("viewdir"), in world coordinates;
  /// the zero vector when it can't be read.
  static PVK_Vector hostViewDirection();

private:
  PVK_Camera* camera() const { return view() ? view()->camera() : nullptr; }
  void takeHostView(const QorHostView& host, bool keepHostScale);
  void takeHostViewSize(const QorHostView& host, bool keepHostScale);
};
