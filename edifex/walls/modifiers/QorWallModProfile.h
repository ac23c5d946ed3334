// QorWallModProfile.h - a wall modifier style's profile from a polyline and
// back. The profile's frame runs from the polyline's first vertex (0, 0) to
// its last (L, 0); what lies left of that direction has positive y. A
// segment drawn with a width is an invisible profile segment.
#pragma once
#include <memory>

#include "KyDbObjectId.h"

class KyDbPolyline;
class QorDbWallModStyle;
class QorGePolyline2d;

/// The open polyline's profile, the caller's; null when it crosses itself
/// or its ends meet. Segments of no length are left out.
std::unique_ptr<QorGePolyline2d> qorWallModProfileFromPolyline(const KyDbPolyline& polyline);

/// Asks for a polyline and gives its profile to the style. 0 when the
/// polyline was refused (closed, crossing itself or ends meeting), else 1,
/// also when nothing was picked; `picked` is the picked object.
int qorDefineWallModStyleFromPolyline(QorDbWallModStyle& style, KyDbObjectId& picked);

/// Draws a style chosen in a list as a polyline at a picked point.
void qorConvertWallModStyleToPolyline();

/// Whether the profile rises further above its chord than it falls below
/// it, over its segments' start points. The style is opened by id when none
/// is given; false when it cannot be or has no profile.
bool qorModifierProfileRisesAbove(KyDbObjectId styleId, const QorDbWallModStyle* style = nullptr);
