// KymoModelCommands.h - the host program's commands that draw points, 3d
// faces and free curves: ellipses, splines and 3d polylines.
#pragma once
class KymoShell;

/// Adds POINT (a point), 3DFACE (three or four corners; an empty fourth
/// answer makes a triangle), ELLIPSE (centre, end of the major axis and the
/// distance to the other axis), SPLINE (control points until an empty answer;
/// cubic, or of lower degree for fewer than four points) and 3DPOLY (points
/// until an empty answer or "Close").
void addModelCommands(KymoShell& shell);
