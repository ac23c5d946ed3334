// QorWallGeometry.cpp - baseline evaluation and the justification table.
#include "QorWallGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyGeCircArc3d.h"
#include "KyGeContext.h"

namespace {

/// The angle of the vector in the plane of the axes, in [0, 2 pi).
double angleIn(const KyGeVector3d& v, const KyGeVector3d& x, const KyGeVector3d& y)
{
  // atan2 answers between -pi and pi, so the negative half is moved up a full turn: -pi/2 becomes
  // 3 pi/2.
  const double angle = std::atan2(v.dotProduct(y), v.dotProduct(x));
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

} // namespace

// The length starts as the chord. Without a through point, or when no arc fits the three points,
// it stays so and the baseline is straight; otherwise the sweep replaces it.
QorWallBaseline::QorWallBaseline(const KyGePoint3d& start, const KyGePoint3d& end,
                                 const KyGeVector3d& normal,
                                 const std::optional<KyGePoint3d>& through)
    : mStart(start), mEnd(end), mNormal(normal.normal()), mLength(start.distanceTo(end))
{
  KyGeCircArc3d arc;
  if (!through || arc.set(start, *through, end) != Kymo::eOk)
    return;
  mArc = true;
  mCentre = arc.center();
  mRadius = arc.radius();
  // With X pointing at the start, the start lies at angle 0 and the other angles count
  // counterclockwise about the normal from there.
  mAxisX = (start - mCentre) / mRadius;
  mAxisY = mNormal.crossProduct(mAxisX);
  mStartAngle = 0.0;
  const double toEnd = angleIn(end - mCentre, mAxisX, mAxisY);
  const double toThrough = angleIn(*through - mCentre, mAxisX, mAxisY);
  // The through point decides the way round: it lies on the swept side.
  mTurn = toThrough < toEnd ? 1 : -1;
  // With the end at pi/2 and the through point at pi, the turn is -1 and the sweep 3 pi/2; a
  // radius of 2 then gives a length of 3 pi.
  const double sweep = mTurn > 0 ? toEnd : 2.0 * std::numbers::pi - toEnd;
  mLength = sweep * mRadius;
}

// Distances outside the baseline are allowed: a line runs on straight, and an arc leaves its ends
// along their tangents rather than round the circle.
KyGePoint3d QorWallBaseline::pointAt(double distance) const
{
  if (!mArc)
    return mStart + (mEnd - mStart) * (distance / mLength);
  if (distance < 0.0)
    return mStart + tangentAt(0.0) * distance;
  if (distance > mLength)
    return mEnd + tangentAt(mLength) * (distance - mLength);
  const double angle = angleAt(distance);
  return mCentre + (mAxisX * std::cos(angle) + mAxisY * std::sin(angle)) * mRadius;
}

// Unlike `pointAt`, an arc keeps to its circle past either end.
KyGePoint3d QorWallBaseline::pointOnCircle(double distance) const
{
  if (!mArc)
    return pointAt(distance);
  const double angle = angleAt(distance);
  return mCentre + (mAxisX * std::cos(angle) + mAxisY * std::sin(angle)) * mRadius;
}

// The signed distance of a point on the baseline's extension, along the line or round the circle:
// negative before the start, more than the length past the end. Null when the point is off that
// curve or not beyond the chosen end by more than the tolerance.
std::optional<double> QorWallBaseline::distanceBeyond(const KyGePoint3d& point, bool atStart) const
{
  const double tol = KyGeContext::gTol.equalPoint();
  if (!mArc) {
    const KyGeVector3d along = tangentAt(0.0);
    const double at = (point - mStart).dotProduct(along);
    if ((point - (mStart + along * at)).length() > tol)
      return std::nullopt;
    const bool beyond = atStart ? at < -tol : at > mLength + tol;
    return beyond ? std::optional(at) : std::nullopt;
  }
  const KyGeVector3d radial = point - mCentre;
  if (std::abs(radial.dotProduct(mNormal)) > tol || std::abs(radial.length() - mRadius) > tol)
    return std::nullopt;
  const double angle = angleIn(radial, mAxisX, mAxisY);
  const double forward = (mTurn > 0 ? angle : 2.0 * std::numbers::pi - angle) * mRadius;
  // Before the start, the same point is reached by going back: at radius 2, 11 forward is 11 - 4
  // pi, about -1.57.
  const double at = atStart ? forward - 2.0 * std::numbers::pi * mRadius : forward;
  const bool beyond = atStart ? at < -tol : at > mLength + tol;
  return beyond ? std::optional(at) : std::nullopt;
}

KyGeVector3d QorWallBaseline::tangentAt(double distance) const
{
  if (!mArc)
    return (mEnd - mStart) / mLength;
  // Clamping holds the end directions for distances outside the arc, as the straight runs of
  // `pointAt` need.
  const double angle = angleAt(std::clamp(distance, 0.0, mLength));
  return (mAxisY * std::cos(angle) - mAxisX * std::sin(angle)) * double(mTurn);
}

// The result stays within 0 and the length. On an arc only the point's angle counts, not its
// distance from the centre.
double QorWallBaseline::distanceAlong(const KyGePoint3d& point) const
{
  if (!mArc)
    return std::clamp((point - mStart).dotProduct(tangentAt(0.0)), 0.0, mLength);
  const KyGeVector3d radial = point - mCentre;
  const double angle = angleIn(radial, mAxisX, mAxisY);
  const double swept = mTurn > 0 ? angle : 2.0 * std::numbers::pi - angle;
  if (swept * mRadius <= mLength)
    return swept * mRadius;
  // Past the end of the sweep: whichever end is nearer.
  return point.distanceTo(mStart) <= point.distanceTo(mEnd) ? 0.0 : mLength;
}

KyGeMatrix3d QorWallBaseline::coordinateSystem() const
{
  const KyGeVector3d x = tangentAt(0.0);
  KyGeMatrix3d ecs;
  ecs.setCoordSystem(mStart, x, mNormal.crossProduct(x), mNormal);
  return ecs;
}

KyGeMatrix3d QorWallBaseline::inverseCoordinateSystem() const
{
  const KyGeVector3d x = tangentAt(0.0);
  const KyGeVector3d axes[3] = {x, mNormal.crossProduct(x), mNormal};
  // The axes are perpendicular unit vectors, so the inverse has them as rows, with the start's
  // negated projections as translation.
  KyGeMatrix3d inverse;
  for (int r = 0; r < 3; ++r) {
    inverse(r, 0) = axes[r].x;
    inverse(r, 1) = axes[r].y;
    inverse(r, 2) = axes[r].z;
    inverse(r, 3) = -axes[r].dotProduct(mStart.asVector());
  }
  return inverse;
}

namespace {

/// Per justification: the weights of the first and second edge in the shift.
struct QorWallJustificationRow {
  double firstWeight;
  double secondWeight;
};
// Rows are indexed by the justification code, so their order and number must match
// `isJustificationCode`.
constexpr QorWallJustificationRow kQorWallJustificationRows[] = {
    {-1.0, 0.0},  // left: the baseline on the first edge
    {-0.5, -0.5}, // centre
    {0.0, -1.0},  // right: on the second edge
    {0.0, 0.0},   // baseline: the style's own zero line
};

bool isJustificationCode(int justification)
{
  return justification >= 0 && justification <= 3;
}

} // namespace

double qorWallJustificationShift(int justification, double firstEdge, double secondEdge)
{
  if (!isJustificationCode(justification))
    return 0.0;
  // Edges 4 and -2 centred shift by -2 + 1 = -1, which puts the faces at 3 and -3.
  const QorWallJustificationRow& row = kQorWallJustificationRows[justification];
  return row.firstWeight * firstEdge + row.secondWeight * secondEdge;
}

QorWallFaceOffsets qorWallFaceOffsets(int justification, double firstEdge, double secondEdge)
{
  const double shift = qorWallJustificationShift(justification, firstEdge, secondEdge);
  return {firstEdge + shift, secondEdge + shift};
}

// Left justified edges 4 and -2 have faces at 0 and -6, so the result is 6; centred, it is 0. An
// unknown code gives 0, whereas code 3 gives -(4 - 2) = -2.
double qorWallReverseShift(int justification, double firstEdge, double secondEdge)
{
  if (!isJustificationCode(justification))
    return 0.0;
  // Reversed, the faces f lie at -f; the same justification puts them at
  // f again, so the wall moves by the difference.
  const QorWallFaceOffsets faces = qorWallFaceOffsets(justification, firstEdge, secondEdge);
  return -(faces.first + faces.second);
}
