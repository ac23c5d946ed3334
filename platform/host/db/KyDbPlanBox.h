// KyDbPlanBox.h - a closed box of the plan (world x and y, seen from above)
// and whether segments, arcs and outlines meet it, worked out from their
// geometry rather than from what they draw.
#pragma once
#include <array>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGeVector3d.h"

class KyDbEntity;

/// A closed, axis-aligned box of the plan; `min` lies below and left of `max`.
struct KyDbPlanBox {
  KyGePoint2d min, max;

  bool holds(const KyGePoint2d& point) const;
  /// The segment from a to b (a point when they coincide) meets the box.
  bool meetsSegment(const KyGePoint2d& a, const KyGePoint2d& b) const;
  /// The arc about the centre from `startAngle` counter-clockwise through
  /// `sweep` meets the box; a sweep of a whole turn or more is the circle.
  bool meetsArc(const KyGePoint2d& center, double radius, double startAngle, double sweep) const;
  /// The edges of the rectangle `low`..`high` meet the box: a box inside the
  /// rectangle, clear of its edges, does not.
  bool meetsOutline(const KyGePoint2d& low, const KyGePoint2d& high) const;
  /// The corners in turn, counter-clockwise from `min`.
  std::array<KyGePoint2d, 4> corners() const;
};

/// Whether the arc meets the convex quadrilateral whose corners run round it
/// either way: an end of the arc lies in it, or the arc crosses an edge.
bool kydbArcMeetsQuad(const std::array<KyGePoint2d, 4>& quad, const KyGePoint2d& center,
                      double radius, double startAngle, double sweep);

/// The plane of the normal is the plan's, its x axis the world's: exactly,
/// for a slightly tilted circle is an ellipse from above.
bool kydbFacesUp(const KyGeVector3d& normal);

/// Whether the rectangle of the entity's plan extents has an edge in the box;
/// eNotApplicable for an entity without extents.
Kymo::ErrorStatus kydbExtentsOutlineMeets(const KyDbEntity& entity, const KyDbPlanBox& box,
                                          bool& meets);
