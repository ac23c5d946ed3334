// QorCurveHelpers.h - tests on drawing curves that other modules share.
#pragma once
#include "KyDbObjectId.h"

/// True for an outline that closes: a circle, an ellipse (also an elliptical
/// arc), a lightweight polyline that is closed or ends where it starts, or a
/// closed planar spline; false for any other entity or one that can't be opened.
bool qorIsClosedCurveEntity(const KyDbObjectId& id);
