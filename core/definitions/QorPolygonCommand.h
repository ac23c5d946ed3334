// QorPolygonCommand.h - QorPolygonAdd: a polygon of a named style through
// picked points, making the style when the drawing lacks it.
#pragma once

void qorAddPolygonCommand();
void qorRemovePolygonCommand();
