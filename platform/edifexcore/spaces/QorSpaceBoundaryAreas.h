// QorSpaceBoundaryAreas.h - the regions a set of lines and arcs encloses,
// found on exact numbers by an arrangement of the curves, which keeps the
// arcs as arcs. Private to the library's space boundaries.
#pragma once
#include <memory>
#include <vector>

#include "KyGePoint2d.h"

class QorGeProfile;

/// A line from start to end, or an arc from start through mid to end.
struct QorSpaceBoundaryPiece {
  KyGePoint2d start, mid, end;
  bool arc = false;
};

/// The outline round every enclosed region first, then each region with its
/// holes (outer rings counter-clockwise, holes clockwise), ordered by their
/// lower-left corners; empty when the pieces enclose nothing. Pieces of no
/// length are passed over; crossings and overlaps split the pieces.
std::vector<std::unique_ptr<QorGeProfile>>
qorSpaceBoundaryAreas(const std::vector<QorSpaceBoundaryPiece>& pieces);
