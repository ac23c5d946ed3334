// KyGsViews.h - the host's graphics views of viewport numbers: each keeps
// its camera and render mode; and the check of how far a 2d view may zoom.
#pragma once
#include <optional>

#include "KyGePoint3d.h"

class KyGsView;

/// Render modes of a graphics view.
enum KyGsRenderMode : int {
  kKyGs2DWireframe = 0,
  kKyGs3DWireframe = 1,
  kKyGsHiddenLine = 2,
  kKyGsFlatShaded = 3,
  kKyGsGouraudShaded = 4,
  kKyGsFlatShadedWithEdges = 5,
  kKyGsGouraudShadedWithEdges = 6,
  kKyGsRealistic = 7,
};

/// The view of the viewport number; made when missing and `create` is set,
/// else null. The host keeps it until `kygsRemoveView`.
KyGsView* kygsGetGsView(int viewportNumber, bool create = false);
/// Copies the viewport's camera and mode into the view; false without a view
/// of the viewport or without a view to copy into.
bool kygsGetViewParameters(int viewportNumber, KyGsView* view);
/// Copies the view's camera and mode into the viewport's view, made when
/// missing. The regeneration and defaults flags are the host's and have
/// nothing to redo here. False without a view.
bool kygsSetViewParameters(int viewportNumber, const KyGsView* view, bool rerunRegen,
                           bool forceDefaults);
/// Gives the viewport number a graphics view in the mode (made when missing).
void kygsSetViewRenderMode(int viewportNumber, KyGsRenderMode mode);
/// The mode of the viewport number's graphics view; nothing without one.
std::optional<KyGsRenderMode> kygsViewRenderMode(int viewportNumber);
/// The viewport number has no graphics view from now on.
void kygsRemoveView(int viewportNumber);

/// How far a 2d view of a viewport may zoom and pan: the host refuses a view
/// whose picture would lose the precision of drawing coordinates (zoomed in
/// so far that a pixel is below what doubles resolve at the target) or lie
/// beyond the coordinates a drawing holds.
class KyGs2DViewLimitManager {
public:
  explicit KyGs2DViewLimitManager(int viewportNumber) : mViewport(viewportNumber) {}
  int viewportNumber() const { return mViewport; }
  /// True when a view of the field height (drawing units) about the target
  /// can be shown: both finite, the height above 0 and at most the largest
  /// field, the height at least the smallest field at the target's distance
  /// from the origin, the target within the largest field of the origin.
  bool testView(const KyGePoint3d& target, double height) const;

  /// The largest field height and distance of a target from the origin.
  static constexpr double kLargestField = 1e12;
  /// The smallest field height, as a part of the target's distance from
  /// the origin (at least 1): across a thousand pixels, a pixel still spans
  /// some 400 000 steps of a double at the target.
  static constexpr double kSmallestField = 1e-7;

private:
  int mViewport;
};

/// A view-limit check of the viewport number; the caller gives it back with
/// `kygsDestroy2DViewLimitManager`.
KyGs2DViewLimitManager* kygsCreate2DViewLimitManager(int viewportNumber);
/// Nothing for null.
void kygsDestroy2DViewLimitManager(KyGs2DViewLimitManager* manager);
