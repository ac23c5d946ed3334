// QorSlabArcs.h - the circle of a slab segment read from its bulge; shared
// by the outline's operations and its set operations.
#pragma once
#include <cmath>

#include "KyGePoint2d.h"
#include "KyGeVector2d.h"

struct QorSlabArcShape {
  KyGePoint2d centre;
  double radius = 0.0;
  KyGePoint2d middle; // halfway along the arc
};

/// The circle of the segment from a to b with a bulge other than 0.
inline QorSlabArcShape qorSlabArcShape(const KyGePoint2d& a, const KyGePoint2d& b, double bulge)
{
  const KyGeVector2d chord = b - a;
  const double length = chord.length();
  const KyGePoint2d halfway = a + chord / 2.0;
  // A positive bulge turns counter-clockwise: its arc lies right of the chord.
  const KyGeVector2d left = chord.perpVector() / length;
  const double sagitta = bulge * length / 2.0;
  QorSlabArcShape arc;
  arc.middle = halfway - left * sagitta;
  arc.radius = (length * length / 4.0 + sagitta * sagitta) / (2.0 * std::abs(sagitta));
  arc.centre = arc.middle + (halfway - arc.middle) / std::abs(sagitta) * arc.radius;
  return arc;
}
