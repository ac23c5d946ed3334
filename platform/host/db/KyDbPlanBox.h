// KyDbPlanBox.h - a closed box of the plan (world x and y, seen from above)
// and whether an entity meets it, worked out from the entity's own geometry
// rather than from what it draws.
#pragma once
#include <optional>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"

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
};

/// A segment of the plan, from `start` to `end`.
struct KyDbPlanSegment {
  KyGePoint2d start, end;
};

/// The segment a line (or an entity of a class derived from it) is seen from above, which is
/// what `kydbMeetsPlanBox` tests it by; nothing for any other entity.
std::optional<KyDbPlanSegment> kydbPlanSegment(const KyDbEntity& entity);

/// Whether what the entity draws, seen from above, meets the box. Lines,
/// points, circles, arcs and ellipses facing up, polylines facing up without
/// widths, and texts (by their extents, as they are drawn for selection)
/// answer eOk from their geometry, and so do their subclasses; for any other
/// entity eNotApplicable: what it draws has to be looked at.
Kymo::ErrorStatus kydbMeetsPlanBox(const KyDbEntity& entity, const KyDbPlanBox& box, bool& meets);
