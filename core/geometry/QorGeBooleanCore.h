// QorGeBooleanCore.h - the exact set operations under the profile Booleans:
// outlines go in as plain pieces (lines and three-point arcs), the
// operation runs on exact numbers, and the result comes back to doubles
// once. Private to the geometry folder.
#pragma once
#include <vector>

#include "KyGePoint2d.h"

/// A line from start to end, or an arc from start through mid to end.
struct QorGeBooleanPiece {
  KyGePoint2d start, mid, end;
  bool arc = false;
};

/// An outline piece of a result: a line, or an arc about the centre in the
/// sense given, both from start to end.
struct QorGeBooleanResultPiece {
  KyGePoint2d start, end, center;
  double radius = 0.0;
  bool arc = false;
  bool clockwise = false;
};

using QorGeBooleanRing = std::vector<QorGeBooleanPiece>;
using QorGeBooleanResultRing = std::vector<QorGeBooleanResultPiece>;

enum class QorGeBooleanOp { kUnion, kIntersection, kDifference };

/// Each operand is the region inside an odd number of its rings; every
/// ring must be closed and must not cross itself. Outer rings come back
/// counter-clockwise, holes clockwise.
std::vector<QorGeBooleanResultRing> qorGeBooleanCore(const std::vector<QorGeBooleanRing>& a,
                                                     const std::vector<QorGeBooleanRing>& b,
                                                     QorGeBooleanOp op);
/// Whether the closed ring's pieces meet anywhere but at their shared ends.
bool qorGeBooleanRingCrossesItself(const QorGeBooleanRing& ring);
