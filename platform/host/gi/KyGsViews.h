// KyGsViews.h - the host's graphics views: the render mode each viewport
// number is shown in.
#pragma once
#include <optional>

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

/// Gives the viewport number a graphics view in the mode (made when missing).
void kygsSetViewRenderMode(int viewportNumber, KyGsRenderMode mode);
/// The mode of the viewport number's graphics view; nothing without one.
std::optional<KyGsRenderMode> kygsViewRenderMode(int viewportNumber);
/// The viewport number has no graphics view from now on.
void kygsRemoveView(int viewportNumber);
