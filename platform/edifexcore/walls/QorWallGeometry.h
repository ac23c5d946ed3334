// QorWallGeometry.h - the wall's baseline as a value (points, tangents and
// sideways offsets along a line or arc), and the one table from which the
// face, edge and justification offsets of every caller follow.
#pragma once
#include <optional>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorEdifexCore.h"

/// A straight or arc baseline. Distances run along it from 0 at the start;
/// sideways offsets are measured along the wall's Y, the normal crossed with
/// the direction of travel: positive offsets lie on the left, seen against
/// the normal. On an arc turning left the left side is the centre's.
class QOR_EDIFEX_API QorWallBaseline {
public:
  /// A line; an arc when `through` is given (points that can't make one
  /// give the line from start to end).
  QorWallBaseline(const KyGePoint3d& start, const KyGePoint3d& end, const KyGeVector3d& normal,
                  const std::optional<KyGePoint3d>& through = std::nullopt);

  bool isArc() const { return mArc; }
  const KyGePoint3d& start() const { return mStart; }
  const KyGePoint3d& end() const { return mEnd; }
  const KyGeVector3d& normal() const { return mNormal; }
  double length() const { return mLength; }
  /// Along an arc: its centre and radius; 1 turning left about the normal, -1 right.
  const KyGePoint3d& centre() const { return mCentre; }
  double radius() const { return mRadius; }
  int turn() const { return mTurn; }

  /// Beyond either end the baseline goes on straight along its end tangent.
  KyGePoint3d pointAt(double distance) const;
  KyGeVector3d tangentAt(double distance) const;
  KyGeVector3d leftAt(double distance) const { return mNormal.crossProduct(tangentAt(distance)); }
  KyGePoint3d offsetPoint(double distance, double offset) const
  {
    return pointAt(distance) + leftAt(distance) * offset;
  }
  /// On an arc, the point of its circle at that distance from the start
  /// (beyond the ends the arc goes on round); on a line, pointAt.
  KyGePoint3d pointOnCircle(double distance) const;
  /// Where an extension to the point would take the end: the distance from
  /// the start of the point on the line or circle beyond that end (negative
  /// before the start); nothing for a point off it or not beyond the end.
  std::optional<double> distanceBeyond(const KyGePoint3d& point, bool atStart) const;
  /// The distance along of the baseline point nearest to the point (ends included).
  double distanceAlong(const KyGePoint3d& point) const;
  /// Origin at the start, X towards the end (the start tangent of an arc),
  /// Z the normal.
  KyGeMatrix3d coordinateSystem() const;
  /// Its inverse, exact for axes at right angles: a general inversion judges
  /// the system of a wall far from the origin singular under a coarse
  /// drawing tolerance, its axes being small beside its origin.
  KyGeMatrix3d inverseCoordinateSystem() const;

private:
  double angleAt(double distance) const { return mStartAngle + mTurn * distance / mRadius; }

  KyGePoint3d mStart, mEnd;
  KyGeVector3d mNormal;
  bool mArc = false;
  double mLength = 0.0;
  KyGePoint3d mCentre;
  KyGeVector3d mAxisX, mAxisY;
  double mRadius = 0.0;
  double mStartAngle = 0.0;
  int mTurn = 1;
};

// Offsets across a wall. A style places its components by edge offsets from
// its own zero line: the first edge is the highest of them (the left face),
// the second the lowest (the right face). The wall's justification puts its
// baseline on one of them: left on the first edge, right on the second,
// centre halfway, baseline on the style's zero line. Every offset of a face
// from the baseline is then the style's offset plus the justification shift.

/// The shift of style offsets to baseline offsets: -first (left), -(first +
/// second) / 2 (centre), -second (right), 0 (baseline and any other code).
QOR_EDIFEX_API double qorWallJustificationShift(int justification, double firstEdge,
                                                double secondEdge);

/// The faces of a wall from its baseline: first (left) and second (right).
struct QorWallFaceOffsets {
  double first = 0.0;
  double second = 0.0;
  /// The wall's thickness across its faces.
  double thickness() const { return first - second; }
};
QOR_EDIFEX_API QorWallFaceOffsets qorWallFaceOffsets(int justification, double firstEdge,
                                                     double secondEdge);

/// How far a reversed wall moves along its new Y so that its faces stay
/// where they were: first - second (left), second - first (right), 0
/// (centre), -(first + second) (baseline).
QOR_EDIFEX_API double qorWallReverseShift(int justification, double firstEdge, double secondEdge);
