// KyGsViews.h - the host's graphics views of viewport numbers: each keeps
// its camera and render mode.
#pragma once
#include <optional>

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
