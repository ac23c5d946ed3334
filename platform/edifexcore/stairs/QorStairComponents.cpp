// QorStairComponents.cpp - the components' edges and risers, the runs, and
// the layout of flights, landings and turns along a stair's shape.
#include "QorStairComponents.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbRailing.h"
#include "QorGeBulge.h"
#include "QorStairCalculation.h"
#include "QorStairShape.h"

namespace {

// Below this a turn between two path segments is no turn: the landing lies
// in line with its flights.
constexpr double kStairStraightTurn = 1e-9;

// A vector without length gives the x axis instead of a division by zero, so callers get a unit
// vector even from two coinciding points.
KyGeVector2d unitOf(const KyGeVector2d& v)
{
  const double length = std::hypot(v.x, v.y);
  return length > 0.0 ? KyGeVector2d(v.x / length, v.y / length) : KyGeVector2d(1.0, 0.0);
}

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). Left and right throughout the layout
// are meant looking along the climb.
KyGeVector2d leftOf(const KyGeVector2d& direction)
{
  return {-direction.y, direction.x};
}

double polylineLength(const std::vector<KyGePoint2d>& points)
{
  double length = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i)
    length += points[i - 1].distanceTo(points[i]);
  return length;
}

/// The point at a distance along a polyline and the direction there.
KyGePoint2d pointAlong(const std::vector<KyGePoint2d>& points, double distance,
                       KyGeVector2d& direction)
{
  direction = KyGeVector2d(1.0, 0.0);
  if (points.size() < 2)
    return points.empty() ? KyGePoint2d(0.0, 0.0) : points.front();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double segment = points[i - 1].distanceTo(points[i]);
    direction = unitOf(points[i] - points[i - 1]);
    // A distance that falls on a vertex belongs to the segment ending there, so the direction is
    // the incoming one. A distance past the end stops at the last point.
    if (distance <= segment || i + 1 == points.size())
      return points[i - 1] + direction * std::min(distance, segment);
    distance -= segment;
  }
  return points.back();
}

/// The piece of a polyline between two distances along it: the points
/// there and the vertices between, leaving out a vertex within `kNear` of
/// either end.
std::vector<KyGePoint2d> pieceAlong(const std::vector<KyGePoint2d>& points, double from, double to)
{
  constexpr double kNear = 1e-9;
  KyGeVector2d direction;
  std::vector<KyGePoint2d> piece{pointAlong(points, from, direction)};
  double along = 0.0;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    along += points[i - 1].distanceTo(points[i]);
    // Keeping a vertex that coincides with an end would make a segment without length, whose
    // direction means nothing. With vertices at 0, 100 and 300, the piece from 50 to 200 has three
    // points: 50, 100 and 200.
    if (along > from + kNear && along < to - kNear)
      piece.push_back(points[i]);
  }
  piece.push_back(pointAlong(points, to, direction));
  return piece;
}

/// The direction of a polyline's segment that ends at point `end` (1 to size - 1).
KyGeVector2d segmentDirection(const std::vector<KyGePoint2d>& points, std::size_t end)
{
  return unitOf(points[end] - points[end - 1]);
}

/// The polyline moved to its left by an offset that runs from `startOffset`
/// at its start to `endOffset` at its end in step with the length along it,
/// its corners mitred.
std::vector<KyGePoint2d> offsetPolyline(const std::vector<KyGePoint2d>& points, double startOffset,
                                        double endOffset)
{
  // A single point has no segment to take a direction from, so it comes back unmoved.
  if (points.size() < 2 || (startOffset == 0.0 && endOffset == 0.0))
    return points;
  const double total = polylineLength(points);
  std::vector<KyGePoint2d> moved;
  moved.reserve(points.size());
  const std::size_t last = points.size() - 1;
  double along = 0.0;
  for (std::size_t i = 0; i <= last; ++i) {
    if (i > 0)
      along += points[i - 1].distanceTo(points[i]);
    // The offset is interpolated by length, not by vertex number, so a taper stays even when the
    // segments differ in length.
    const double offset =
        startOffset + (total > 0.0 ? (endOffset - startOffset) * along / total : 0.0);
    // Clamping the index gives the first and last points their one segment on both sides; the
    // bisector is then that segment's normal and the offset is applied unchanged.
    const KyGeVector2d in = leftOf(segmentDirection(points, std::max<std::size_t>(i, 1)));
    const KyGeVector2d out = leftOf(segmentDirection(points, std::min(i + 1, last)));
    const KyGeVector2d bisector = unitOf(in + out);
    // The mitre's length grows as the corner sharpens; a reversal keeps the plain offset.
    const double cosine = bisector.x * in.x + bisector.y * in.y;
    // Dividing by the cosine keeps both neighbouring segments at the full offset: at a
    // right-angled corner the cosine is 0.707, so an offset of 100 moves the vertex 141.4 along
    // the bisector. The result has as many points as the input, which the layout relies on when it
    // writes them back by index.
    moved.push_back(points[i] + bisector * (cosine > 1e-6 ? offset / cosine : offset));
  }
  return moved;
}

std::vector<KyGePoint2d> offsetPolyline(const std::vector<KyGePoint2d>& points, double offset)
{
  return offsetPolyline(points, offset, offset);
}

// Positive when b points to the left of a; for unit vectors it is the sine of the angle between
// them.
double crossOf(const KyGeVector2d& a, const KyGeVector2d& b)
{
  return a.x * b.y - a.y * b.x;
}

bool isFiniteVertex(const KyGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

/// The vertices with each arc drawn as chords of no more than a railing's
/// arc step, so that whoever reads points sees the curve.
std::vector<KyGePoint2d> chordsOf(const std::vector<KyGePoint2d>& points,
                                  const std::vector<double>& bulges)
{
  // Past this line there must be one bulge for each segment, since they are read by segment index;
  // setCustomEdge refuses any other number.
  if (bulges.empty() || points.empty())
    return points;
  std::vector<KyGePoint2d> chords{points.front()};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    KyGeCircArc2d arc;
    // A bulge from which no arc can be made leaves its segment as one straight chord.
    if (bulges[i] != 0.0 &&
        qorArcFromBulge2d(points[i], points[i + 1], bulges[i], arc) == Kymo::eOk) {
      const double sweep = arc.endAng() - arc.startAng();
      // Rounded up so that no chord spans more than the step: a sweep of 2.5 steps is cut into 3
      // chords, with two points added between the ends. The end point is copied from the vertex,
      // not computed, so neighbouring segments meet exactly.
      const int steps =
          std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kRailingArcStep)));
      for (int k = 1; k < steps; ++k)
        chords.push_back(arc.evalPoint(arc.startAng() + sweep * k / steps));
    }
    chords.push_back(points[i + 1]);
  }
  return chords;
}

} // namespace

std::unique_ptr<QorStairComponent> QorStairComponent::make(int kind)
{
  switch (kind) {
  case kFlight:
    return std::make_unique<QorStairFlight>();
  case kLanding:
    return std::make_unique<QorStairLanding>();
  case kTurn:
    return std::make_unique<QorStairTurn>();
  }
  return nullptr;
}

// The copy is chosen by kind. What is neither flight nor landing is dereferenced as a turn without
// a test, so a further kind needs its own branch before the last line.
std::unique_ptr<QorStairComponent> QorStairComponent::clone() const
{
  if (const QorStairFlight* flight = QorStairFlight::cast(this))
    return std::make_unique<QorStairFlight>(*flight);
  if (const QorStairLanding* landing = QorStairLanding::cast(this))
    return std::make_unique<QorStairLanding>(*landing);
  return std::make_unique<QorStairTurn>(*QorStairTurn::cast(this));
}

// Maps an edge code to slots of mEdgeOffset. Slots 0 and 2 are the two ends of the left side, 1
// and 3 those of the right, so a whole side is a pair two apart and a slot modulo 2 gives its
// side. A corner code is itself the slot, and first equals last.
bool QorStairComponent::offsetSlots(int code, std::size_t& first, std::size_t& last) const
{
  if (code == kLeftSide || code == kRightSide) {
    first = code == kLeftSide ? 0 : 1;
    last = first + 2;
    return true;
  }
  // A landing or a turn has sides, not corners.
  if (code < kLeftStart || code > kRightEnd || mKind != kFlight)
    return false;
  first = last = std::size_t(code);
  return true;
}

Kymo::ErrorStatus QorStairComponent::edgeOffset(int code, double& distance) const
{
  std::size_t first = 0, last = 0;
  if (!offsetSlots(code, first, last))
    return Kymo::eInvalidInput;
  const bool customized = !mCustomEdge[first % 2].empty();
  // A whole side has one distance only while both its ends agree and no custom edge replaces it. A
  // single corner answers its stored offset even beside a custom edge.
  if (first != last && (customized || mEdgeOffset[first] != mEdgeOffset[last]))
    return kNoSingleOffset;
  distance = mEdgeOffset[first];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairComponent::setEdgeOffset(double distance, int code)
{
  std::size_t first = 0, last = 0;
  if (!offsetSlots(code, first, last) || !std::isfinite(distance) || distance <= 0.0)
    return Kymo::eInvalidInput;
  // Setting a whole side levels its two ends and so removes a taper, where addEdgeOffset would
  // keep it.
  mEdgeOffset[first] = mEdgeOffset[last] = distance;
  return Kymo::eOk;
}

// A whole side moves both its ends by the same amount, keeping a taper.
Kymo::ErrorStatus QorStairComponent::addEdgeOffset(double delta, int code)
{
  std::size_t first = 0, last = 0;
  if (!offsetSlots(code, first, last))
    return Kymo::eInvalidInput;
  const double atFirst = mEdgeOffset[first] + delta;
  const double atLast = mEdgeOffset[last] + delta;
  // Both ends are tested before either is stored. With ends at 500 and 600, a delta of -550 would
  // put the first at -50, so neither moves.
  if (!std::isfinite(atFirst) || atFirst <= 0.0 || !std::isfinite(atLast) || atLast <= 0.0)
    return Kymo::eInvalidInput;
  mEdgeOffset[first] = atFirst;
  mEdgeOffset[last] = atLast;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairComponent::setCustomEdge(int side, const std::vector<KyGePoint2d>& edge)
{
  return setCustomEdge(side, edge, {});
}

Kymo::ErrorStatus QorStairComponent::setCustomEdge(int side, const std::vector<KyGePoint2d>& edge,
                                                   const std::vector<double>& bulges)
{
  const bool finite =
      std::all_of(edge.begin(), edge.end(), isFiniteVertex) &&
      std::all_of(bulges.begin(), bulges.end(), [](double b) { return std::isfinite(b); });
  // An empty edge is accepted and takes the custom edge away; its bulges must then be empty too.
  // One point alone makes no edge and is refused below.
  const bool onePerSegment = bulges.empty() || bulges.size() + 1 == edge.size();
  if ((side != kLeft && side != kRight) || edge.size() == 1 || !finite || !onePerSegment)
    return Kymo::eInvalidInput;
  mCustomEdge[sideIndex(side)] = edge;
  mCustomBulges[sideIndex(side)] = bulges;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairComponent::setCustomEdge(int side, const QorGePolyline2d* edge)
{
  // No polyline, or one without segments, removes the custom edge and lets the offsets define that
  // side again.
  if (!edge || edge->numSegments() == 0)
    return setCustomEdge(side, {}, {});
  std::vector<double> bulges;
  const std::vector<KyGePoint2d> points = qorPolylineVertices(edge, &bulges);
  // Without this test a polyline that yields no vertices would look like the empty edge that
  // clears the side, and the edit would be lost silently.
  if (points.empty())
    return Kymo::eInvalidInput;
  return setCustomEdge(side, points, bulges);
}

Kymo::ErrorStatus QorStairComponent::setLeftEdge(std::unique_ptr<QorGePolyline2d> edge)
{
  // The polyline is owned only for this call: its vertices and bulges are what the component
  // keeps, and the curve is freed on return. A null pointer clears the edge.
  return setCustomEdge(kLeft, edge.get());
}

Kymo::ErrorStatus QorStairComponent::setRightEdge(std::unique_ptr<QorGePolyline2d> edge)
{
  return setCustomEdge(kRight, edge.get());
}

void QorStairComponent::edgeVertices(int side, std::vector<KyGePoint2d>& points,
                                     std::vector<double>& bulges) const
{
  const std::size_t index = sideIndex(side);
  // The custom vertices are taken as stored rather than through edge(), which would already have
  // broken their arcs into chords.
  points = mCustomEdge[index].empty() ? edge(side) : mCustomEdge[index];
  bulges = mCustomBulges[index];
  // Fills up with zeros for straight segments, so callers get one bulge per segment whether or not
  // the edge is a custom one.
  bulges.resize(points.empty() ? 0 : points.size() - 1, 0.0);
}

Kymo::ErrorStatus QorStairComponent::edgeCurve(int side, double offset,
                                               QorGePolyline2d& curve) const
{
  if ((side != kLeft && side != kRight) || !std::isfinite(offset))
    return Kymo::eInvalidInput;
  const bool custom = !mCustomEdge[sideIndex(side)].empty();
  // A drawn edge is answered only as it is: edge() leaves the extra offset out for it, and a curve
  // at the wrong distance would pass unnoticed.
  if (custom && offset != 0.0)
    return Kymo::eNotApplicable;
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;
  if (custom)
    edgeVertices(side, points, bulges);
  else
    points = edge(side, offset);
  std::unique_ptr<QorGePolyline2d> made = qorRailingPolyline(points, bulges);
  if (!made)
    return Kymo::eNotApplicable;
  // The caller's curve is emptied only once the new one exists, so the refusals above leave it as
  // it was.
  curve.deleteAllSegments();
  return curve.transferSegments(*made);
}

std::vector<KyGePoint2d> QorStairComponent::arcAt(double startRadius, double endRadius) const
{
  // At least one step, so a flight of a single riser still gives two points and nothing is divided
  // by zero. A flight of 17 risers gives 17 points, one at each riser.
  const int treads = std::max(1, mRiserCount - 1);
  std::vector<KyGePoint2d> line;
  line.reserve(std::size_t(treads) + 1);
  for (int k = 0; k <= treads; ++k) {
    const double share = double(k) / treads;
    const double angle = mStartAngle + mSweep * share;
    // The radius changes in step with the angle, which is how an edge with different offsets at
    // its two ends becomes a gradual taper.
    const double radius = startRadius + (endRadius - startRadius) * share;
    line.push_back(mCenter + KyGeVector2d(std::cos(angle), std::sin(angle)) * radius);
  }
  return line;
}

std::vector<KyGePoint2d> QorStairComponent::centreLine() const
{
  // A sweep of 0 is what marks a component as not spiral. A spiral laid out here stores no points;
  // its line is computed from centre, radius and angles.
  return mSweep == 0.0 ? mPoints : arcAt(mRadius, mRadius);
}

std::vector<KyGePoint2d> QorStairComponent::edge(int side, double extra) const
{
  const std::size_t index = sideIndex(side);
  // A custom edge wins over the offsets, and `extra` has no effect on it.
  if (!mCustomEdge[index].empty())
    return chordsOf(mCustomEdge[index], mCustomBulges[index]);
  // offsetPolyline moves to the left for positive values, so the right side gets its offsets
  // negated.
  const double outward = side == kLeft ? 1.0 : -1.0;
  // A landing's or a turn's edge was laid out half a width from the walking line.
  if (mKind != kFlight)
    return offsetPolyline(mEdge[index], outward * (startOffset(side) + extra - mWidth / 2.0));
  // The signed values serve both sides of a spiral: with radius 1500 turning counter-clockwise and
  // offsets of 500, the left edge gets 1500 - 500 = 1000 and the right 1500 + 500 = 2000.
  const double atStart = outward * (startOffset(side) + extra);
  const double atEnd = outward * (endOffset(side) + extra);
  // A spiral's edges are arcs about its centre: the left one inside when it turns
  // counter-clockwise.
  if (mSweep != 0.0)
    return mSweep > 0.0 ? arcAt(mRadius - atStart, mRadius - atEnd)
                        : arcAt(mRadius + atStart, mRadius + atEnd);
  return offsetPolyline(mPoints, atStart, atEnd);
}

bool QorStairComponent::getElevations(double& bottom, double& top) const
{
  bottom = top = 0.0;
  if (mRiserCount <= 0)
    return false;
  // Elevations count from the foot of riser 0. Nine risers from riser 8 at 176.47 run from about
  // 1411.8 to 3000. A component without risers answers false, with both values at 0.
  bottom = mFirstRiser * mRiserHeight;
  top = (mFirstRiser + mRiserCount) * mRiserHeight;
  return true;
}

std::vector<KyGePoint2d> QorStairComponent::outline() const
{
  std::vector<KyGePoint2d> points = edge(kLeft);
  const std::vector<KyGePoint2d> right = edge(kRight);
  // The right edge is added backwards so that the points run round the component without crossing.
  // The ring is left open.
  points.insert(points.end(), right.rbegin(), right.rend());
  return points;
}

std::unique_ptr<QorStairFlightOutline> QorStairFlight::createOutline() const
{
  std::vector<KyGePoint2d> points = outline();
  if (points.size() < 2)
    return nullptr;
  // Repeating the first point closes the ring that outline() leaves open.
  points.push_back(points.front());
  auto path = std::make_unique<QorGePolyline2d>();
  if (path->addPoints(points) != Kymo::eOk || path->numSegments() == 0)
    return nullptr;
  return std::make_unique<QorStairFlightOutline>(std::move(path));
}

bool QorStairComponent::isValid() const
{
  const auto finite = [](const std::vector<KyGePoint2d>& list) {
    return std::all_of(list.begin(), list.end(), [](const KyGePoint2d& p) {
      return std::isfinite(p.x) && std::isfinite(p.y);
    });
  };
  const bool values = mFirstRiser >= 0 && mRiserCount >= 0 && std::isfinite(mRiserHeight) &&
                      mRiserHeight >= 0.0 && std::isfinite(mWidth) && mWidth > 0.0 &&
                      std::isfinite(mRadius) && std::isfinite(mStartAngle) &&
                      std::isfinite(mSweep) && (mFixedCenter == 0 || mFixedCenter == 1) &&
                      std::isfinite(mCenter.x) && std::isfinite(mCenter.y);
  const bool offsets = std::all_of(mEdgeOffset.begin(), mEdgeOffset.end(),
                                   [](double o) { return std::isfinite(o) && o > 0.0; });
  // No bulges means straight segments; otherwise there is exactly one per segment, the same rule
  // that setCustomEdge enforces.
  const auto bulgesFit = [this](std::size_t side) {
    const std::vector<double>& bulges = mCustomBulges[side];
    return (bulges.empty() || bulges.size() + 1 == mCustomEdge[side].size()) &&
           std::all_of(bulges.begin(), bulges.end(), [](double b) { return std::isfinite(b); });
  };
  const bool edges = mCustomEdge[0].size() != 1 && mCustomEdge[1].size() != 1 && bulgesFit(0) &&
                     bulgesFit(1) && finite(mCustomEdge[0]) && finite(mCustomEdge[1]) &&
                     finite(mEdge[0]) && finite(mEdge[1]);
  // What depends on the kind: a flight has at least one riser, and a turn's flag is one of the two
  // values that the layout sets.
  bool own = true;
  if (mKind == kFlight)
    own = mRiserCount >= 1;
  else if (const QorStairTurn* turn = QorStairTurn::cast(this))
    own = turn->partCount() >= 0 && (turn->turnFlag() == 1 || turn->turnFlag() == 2);
  // A straight component needs two points for its walking line; a spiral may have none, as its
  // line comes from the arc values.
  return !mDamaged && values && offsets && edges && own &&
         mPoints.size() >= (mSweep == 0.0 ? 2u : 0u) && finite(mPoints);
}

// Compares the numbers exactly, without a tolerance, so a component laid out anew with a rounding
// difference counts as changed. mDamaged takes no part.
bool QorStairComponent::isEqualTo(const QorStairComponent& other) const
{
  const auto same = [](const QorStairComponent& a, const QorStairComponent& b) {
    return a.mKind == b.mKind && a.mFirstRiser == b.mFirstRiser && a.mRiserCount == b.mRiserCount &&
           a.mRiserHeight == b.mRiserHeight && a.mWidth == b.mWidth && a.mPoints == b.mPoints &&
           a.mEdgeOffset == b.mEdgeOffset && a.mCustomEdge == b.mCustomEdge &&
           a.mCustomBulges == b.mCustomBulges && a.mEdge == b.mEdge && a.mCenter == b.mCenter &&
           a.mRadius == b.mRadius && a.mStartAngle == b.mStartAngle && a.mSweep == b.mSweep &&
           a.mFixedCenter == b.mFixedCenter;
  };
  // Also establishes that both have the same kind, which the unchecked casts of `other` below
  // depend on.
  if (!same(*this, other))
    return false;
  if (const QorStairTurn* turn = QorStairTurn::cast(this))
    return turn->partCount() == QorStairTurn::cast(&other)->partCount() &&
           turn->turnFlag() == QorStairTurn::cast(&other)->turnFlag();
  return true;
}

// Generates both casts of a class. They go by the stored kind, not by run-time type information,
// and pass null through, so a call can be tested in one step.
#define QOR_STAIR_COMPONENT_CAST(CLASS, KIND)                                                      \
  CLASS* CLASS::cast(QorStairComponent* component)                                                 \
  {                                                                                                \
    return component && component->kind() == KIND ? static_cast<CLASS*>(component) : nullptr;      \
  }                                                                                                \
  const CLASS* CLASS::cast(const QorStairComponent* component)                                     \
  {                                                                                                \
    return component && component->kind() == KIND ? static_cast<const CLASS*>(component)           \
                                                  : nullptr;                                       \
  }
QOR_STAIR_COMPONENT_CAST(QorStairFlight, kFlight)
QOR_STAIR_COMPONENT_CAST(QorStairLanding, kLanding)
QOR_STAIR_COMPONENT_CAST(QorStairTurn, kTurn)
#undef QOR_STAIR_COMPONENT_CAST

KyGePoint2d QorStairFlight::getStartPoint() const
{
  // A spiral is read through centreLine(), since its mPoints may be empty. Without any point the
  // centre answers.
  const std::vector<KyGePoint2d> line = isSpiral() ? centreLine() : mPoints;
  return line.empty() ? mCenter : line.front();
}

KyGePoint2d QorStairFlight::getEndPoint() const
{
  if (!isSpiral())
    return mPoints.empty() ? mCenter : mPoints.back();
  // The end of the arc follows directly from its angles; the points between are not needed.
  const double angle = mStartAngle + mSweep;
  return mCenter + KyGeVector2d(std::cos(angle), std::sin(angle)) * mRadius;
}

KyGeVector2d QorStairFlight::getDirection() const
{
  // Preset because the status of the call below is dropped: a flight without a line answers the x
  // axis.
  KyGeVector2d direction(1.0, 0.0);
  getDirection(direction, 0.0, true);
  return direction;
}

Kymo::ErrorStatus QorStairFlight::getDirection(KyGeVector2d& direction, double distance,
                                               bool fromStart) const
{
  if (!isSpiral() && mPoints.size() < 2)
    return Kymo::eNotApplicable;
  const double length = walkLength();
  // Written as a negated range so that NaN is refused as well.
  if (!(distance >= 0.0 && distance <= length))
    return Kymo::eInvalidInput;
  // Measuring from the end changes where the direction is taken, not which way it points: it stays
  // the direction of climb.
  const double along = fromStart ? distance : length - distance;
  if (!isSpiral()) {
    pointAlong(mPoints, along, direction);
    return Kymo::eOk;
  }
  const double angle = mStartAngle + mSweep * (length > 0.0 ? along / length : 0.0);
  const KyGeVector2d out(std::cos(angle), std::sin(angle));
  // The tangent is square to the radius: to its left when climbing counter-clockwise, reversed
  // when climbing clockwise.
  direction = mSweep > 0.0 ? leftOf(out) : leftOf(out) * -1.0;
  return Kymo::eOk;
}

KyGePoint2d QorStairFlight::getBasePoint() const
{
  // Half the difference of the two offsets leads to the middle of the flight's foot. With 700 on
  // the left and 500 on the right, the base point lies 100 to the left of the walking line.
  const double leftward = (startOffset(kLeft) - startOffset(kRight)) / 2.0;
  return getStartPoint() + leftOf(getDirection()) * leftward;
}

void QorStairComponent::walkVertices(std::vector<KyGePoint2d>& points,
                                     std::vector<double>& bulges) const
{
  points = centreLine();
  const std::size_t segments = points.empty() ? 0 : points.size() - 1;
  // Each tread of a spiral sweeps the same angle about its centre.
  const double bulge =
      mSweep == 0.0 || segments == 0 ? 0.0 : std::tan(mSweep / double(segments) / 4.0);
  // A bulge is the tangent of a quarter of the segment's angle, with the sign of the sweep. Half a
  // turn over 16 treads is 11.25 degrees each, so each bulge is tan(2.8125°), about 0.049.
  bulges.assign(segments, bulge);
}

double QorStairComponent::walkLength() const
{
  // The true arc length, not the sum of the chords that centreLine() gives, so equal shares of it
  // match equal angles.
  return mSweep != 0.0 ? std::fabs(mSweep) * mRadius : polylineLength(mPoints);
}

bool QorStairFlight::riserAt(int index, KyGePoint2d& at, KyGeVector2d& direction,
                             double& share) const
{
  if (index < 0 || index >= mRiserCount)
    return false;
  const int treads = mRiserCount - 1;
  // Risers stand at both ends of the walking line with the treads between them: riser 4 of 17
  // stands at 4/16, a quarter of the way. A single riser stands at the start.
  share = treads > 0 ? double(index) / treads : 0.0;
  if (isSpiral()) {
    const double angle = mStartAngle + mSweep * share;
    const KyGeVector2d out(std::cos(angle), std::sin(angle));
    at = mCenter + out * mRadius;
    direction = mSweep > 0.0 ? leftOf(out) : leftOf(out) * -1.0;
  } else {
    at = pointAlong(mPoints, walkLength() * share, direction);
  }
  return true;
}

bool QorStairFlight::riserLine(int index, QorStairLine& line) const
{
  KyGePoint2d at;
  KyGeVector2d direction;
  double share = 0.0;
  if (!riserAt(index, at, direction, share))
    return false;
  const KyGeVector2d left = leftOf(direction);
  // Interpolates the side's offset to the riser's place, so on a tapered flight the line ends on
  // the tapered edge. Custom edges are not consulted.
  const auto reach = [&](int side) {
    return startOffset(side) + (endOffset(side) - startOffset(side)) * share;
  };
  line.left = at + left * reach(kLeft);
  line.right = at - left * reach(kRight);
  return true;
}

Kymo::ErrorStatus QorStairFlight::getRiser(int index, KyGePoint2d& point, double offset) const
{
  KyGePoint2d at;
  KyGeVector2d direction;
  double share = 0.0;
  if (!riserAt(index, at, direction, share))
    return Kymo::eInvalidIndex;
  // A positive offset goes to the left of the climb, a negative one to the right.
  point = at + leftOf(direction) * offset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairFlight::getPath(QorGePolyline2d& path) const
{
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;
  walkVertices(points, bulges);
  // Built aside first: `path` is emptied only when there is something to put in it.
  std::unique_ptr<QorGePolyline2d> made = qorRailingPolyline(points, bulges);
  if (!made)
    return Kymo::eNotApplicable;
  path.deleteAllSegments();
  return path.transferSegments(*made);
}

// An arc's angles run clockwise from the x axis when it turns clockwise.
std::unique_ptr<KyGeCurve2d> QorStairFlight::newWalkCurve() const
{
  if (isSpiral()) {
    const bool clockwise = mSweep < 0.0;
    // Measured clockwise, the same start has the opposite sign. A start at 90 degrees with a sweep
    // of -180 becomes an arc from -90 to 90, running upward as the positive sweep requires.
    const double from = clockwise ? -mStartAngle : mStartAngle;
    return std::make_unique<KyGeCircArc2d>(mCenter, mRadius, from, from + std::fabs(mSweep),
                                           KyGeVector2d::kXAxis, clockwise);
  }
  if (mPoints.size() < 2 || mPoints.front().isEqualTo(mPoints.back()))
    return nullptr;
  auto line = std::make_unique<KyGeLineSeg2d>(mPoints.front(), mPoints.back());
  // Vertices in line with the ends do no harm, but one off the line means that no single segment
  // describes the path, and the answer is null.
  const bool bends = std::any_of(mPoints.begin(), mPoints.end(),
                                 [&](const KyGePoint2d& p) { return !line->isOn(p); });
  return bends ? nullptr : std::move(line);
}

// Carries a user's edits from the component that this newly laid out one replaces. The two must be
// of the same kind.
void QorStairComponent::keepEditsOf(const QorStairComponent& before)
{
  mCustomEdge = before.mCustomEdge;
  mCustomBulges = before.mCustomBulges;
  for (std::size_t i = 0; i < mEdgeOffset.size(); ++i) {
    // An offset equal to half the old width counts as unedited and follows the new width. Going
    // from width 1000 to 1200, an old offset of 500 is dropped for the new 600, while an old 650
    // is kept.
    if (before.mEdgeOffset[i] != before.mWidth / 2.0)
      mEdgeOffset[i] = before.mEdgeOffset[i];
  }
  // Only a centre that was placed is kept; a computed one gives way to the new layout's. The mark
  // is passed on, so the centre also survives the next layout.
  if (before.mFixedCenter != 0) {
    mCenter = before.mCenter;
    mFixedCenter = 1;
  }
  if (auto* turn = QorStairTurn::cast(this))
    turn->mPartCount = QorStairTurn::cast(&before)->mPartCount;
}

Kymo::ErrorStatus QorStairTurn::setPartCount(int count)
{
  if (count < 0 || count > 100)
    return Kymo::eInvalidInput;
  mPartCount = count;
  return Kymo::eOk;
}

bool QorStairLanding::turnPoint(int index, KyGePoint2d& point) const
{
  if (index < 0 || index >= turnPointCount())
    return false;
  // Turn points are the leading entries of the landing's walking line.
  point = mPoints[std::size_t(index)];
  return true;
}

Kymo::ErrorStatus QorStairLanding::setTurnCenter(const KyGePoint2d& center)
{
  if (!std::isfinite(center.x) || !std::isfinite(center.y))
    return Kymo::eInvalidInput;
  mCenter = center;
  // Marks the centre as placed, which makes keepEditsOf carry it into later layouts.
  mFixedCenter = 1;
  return Kymo::eOk;
}

std::vector<QorStairRun::Step> QorStairRun::steps(bool flights) const
{
  std::vector<Step> found;
  double along = 0.0;
  for (std::size_t i = 0; i < mParts->size(); ++i) {
    const QorStairComponent& part = *(*mParts)[i];
    if ((part.kind() == QorStairComponent::kFlight) == flights)
      found.push_back({static_cast<int>(i), along});
    // The distance grows over the components that are skipped too. With a flight of 2240, a
    // landing of 1000 and another flight, the flights start at 0 and 3240, and the landing at
    // 2240.
    along += part.walkLength();
  }
  return found;
}

// A component's line meets the one before at its end, so the line joining
// them has no length and makes no segment.
std::unique_ptr<QorGePolyline2d> QorStairRun::path() const
{
  std::vector<KyGePoint2d> points, partPoints;
  std::vector<double> bulges, partBulges;
  for (const auto& part : *mParts) {
    part->walkVertices(partPoints, partBulges);
    // The joining segment needs a bulge of its own to keep one bulge fewer than points: parts of 2
    // and 3 points give 5 points and 1 + 1 + 2 = 4 bulges.
    if (!points.empty() && !partPoints.empty())
      bulges.push_back(0.0);
    points.insert(points.end(), partPoints.begin(), partPoints.end());
    bulges.insert(bulges.end(), partBulges.begin(), partBulges.end());
  }
  return qorRailingPolyline(points, bulges);
}

std::vector<int> QorStairRun::components() const
{
  std::vector<int> indices(mParts->size());
  std::iota(indices.begin(), indices.end(), 0);
  return indices;
}

int QorStairRun::flightCount() const
{
  return static_cast<int>(steps(true).size());
}

// Turns the number of a flight into its index among all components, or -1. In flight, landing,
// flight, the flight numbered 1 is component 2.
int QorStairRun::flight(int index) const
{
  const std::vector<Step> flights = steps(true);
  return index >= 0 && index < static_cast<int>(flights.size())
             ? flights[std::size_t(index)].component
             : -1;
}

const QorStairFlight* QorStairRun::flight() const
{
  // The run's first flight, or null when the run holds none.
  const int index = flight(0);
  return index < 0 ? nullptr : QorStairFlight::cast((*mParts)[std::size_t(index)].get());
}

int QorStairRun::landingCount() const
{
  return static_cast<int>(steps(false).size());
}

// A landing lies on top of the riser before its first: a landing before
// any riser starts on -1, the floor.
int QorStairRun::landingStartRiser(int landing) const
{
  const std::vector<Step> landings = steps(false);
  return landing >= 0 && landing < static_cast<int>(landings.size())
             ? (*mParts)[std::size_t(landings[std::size_t(landing)].component)]->firstRiser() - 1
             : -1;
}

double QorStairRun::landingLength(int landing) const
{
  const std::vector<Step> landings = steps(false);
  return landing >= 0 && landing < static_cast<int>(landings.size())
             ? (*mParts)[std::size_t(landings[std::size_t(landing)].component)]->walkLength()
             : 0.0;
}

// The flight holding the riser answers; a riser past the last flight's top
// lies at the run's end.
double QorStairRun::distanceAtRiser(int riser) const
{
  double distance = 0.0;
  int component = -1;
  // On a refusal the distance is still 0 and is not used; what follows decides by the riser's
  // number.
  if (riserDistance(riser, distance, component) == Kymo::eOk)
    return distance;
  const std::vector<Step> flights = steps(true);
  // A riser below the first lies at the run's start, as does any riser of a run without flights.
  if (flights.empty() || riser < 0)
    return 0.0;
  return flights.back().startDistance +
         (*mParts)[std::size_t(flights.back().component)]->walkLength();
}

int QorStairRun::riserCount() const
{
  int count = 0;
  for (const Step& step : steps(true))
    count += (*mParts)[std::size_t(step.component)]->riserCount();
  return count;
}

bool QorStairRun::stepOfRiser(int riser, Step& found) const
{
  for (const Step& step : steps(true)) {
    const QorStairComponent& flight = *(*mParts)[std::size_t(step.component)];
    // The upper bound is excluded, so a riser belongs to one flight only: after nine risers from
    // 0, riser 9 is the first of the next flight.
    if (riser >= flight.firstRiser() && riser < flight.firstRiser() + flight.riserCount()) {
      found = step;
      return true;
    }
  }
  return false;
}

Kymo::ErrorStatus QorStairRun::riserDistance(int riser, double& distance, int& component) const
{
  Step step{};
  if (!stepOfRiser(riser, step))
    return Kymo::eInvalidIndex;
  const QorStairComponent& flight = *(*mParts)[std::size_t(step.component)];
  const int treads = flight.riserCount() - 1;
  // A flight of one riser has no treads; its depth of 0 puts the riser at the flight's start and
  // avoids the division.
  const double depth = treads > 0 ? flight.walkLength() / treads : 0.0;
  // For a flight that starts at 3240 with riser 9 and has a tread depth of 280, riser 11 lies at
  // 3240 + 2 × 280 = 3800.
  distance = step.startDistance + (riser - flight.firstRiser()) * depth;
  component = step.component;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStairRun::getRiserLine(int riser, QorStairLine& line) const
{
  Step step{};
  if (!stepOfRiser(riser, step))
    return Kymo::eInvalidIndex;
  // stepOfRiser finds only flights, and only one that holds the riser, so the cast can't be null
  // and the result of riserLine needs no test.
  const auto* flight = QorStairFlight::cast((*mParts)[std::size_t(step.component)].get());
  flight->riserLine(riser - flight->firstRiser(), line);
  return Kymo::eOk;
}

bool QorStairRun::operator==(const QorStairRun& other) const
{
  // Given both ends of both lists, std::equal also answers false when the runs differ in their
  // number of components.
  return std::equal(mParts->begin(), mParts->end(), other.mParts->begin(), other.mParts->end(),
                    [](const auto& a, const auto& b) { return a->isEqualTo(*b); });
}

KyGeVector2d qorStairPathDirection(const QorGeCompCurve2d& path, bool atStart)
{
  int index = 0;
  double param = 0.0;
  // A zero vector tells the caller that the path has no direction here, since a real answer has a
  // length.
  if (!path.getParamAtDistance(0.0, index, param, false, atStart))
    return {0.0, 0.0};
  KyGeVector2d tangent;
  path.getTangentAt(tangent, index, param);
  return -tangent.normal();
}

Kymo::ErrorStatus qorStairMovePolylineVertex(QorGePolyline2d& polyline, int vertex,
                                             const KyGeVector2d& offset)
{
  // A polyline has one vertex more than segments, so the number of segments is itself still a
  // valid vertex.
  if (vertex < 0 || vertex > polyline.numSegments() || polyline.numSegments() == 0)
    return Kymo::eInvalidIndex;
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
    return Kymo::eInvalidInput;
  std::vector<std::unique_ptr<QorGeCompCurve2dVertex>> vertices;
  // The listing starts at another vertex when the curve is closed, so the index is shifted back by
  // one. With 4 segments, vertex 1 is entry 0, and vertices 0 and 4 are both entry 3.
  polyline.getVertices(vertices);
  // A closed curve's first vertex is also its last, listed last.
  const std::size_t at =
      polyline.isClosed()
          ? std::size_t((vertex + polyline.numSegments() - 1) % polyline.numSegments())
          : std::size_t(vertex);
  return polyline.moveVertex(*vertices[at], offset);
}

/// Builds the components of a shape; a friend of the components, so that
/// the values they answer are set in one place.
class QorStairLayout {
public:
  using Vertex = QorStairShapeMultiLanding::Vertex;

  // The common route of the path-like shapes: the vertices are offset and cut into pieces, the
  // flights are trimmed and given their treads, the components are made, and last the landings go
  // to the risers asked for.
  static Kymo::ErrorStatus path(std::vector<Vertex> vertices, const QorStairCalculationRules& rules,
                                double width, double pathOffset,
                                const std::vector<std::int32_t>& landingRisers,
                                QorStairComponents& built);
  // Works out the four vertices of the shape from its tread counts and leaves the rest to path().
  static Kymo::ErrorStatus u(const QorStairShapeU& shape, const QorStairCalculationRules& rules,
                             double width, double pathOffset,
                             const std::vector<std::int32_t>& landingRisers,
                             QorStairComponents& built);
  static Kymo::ErrorStatus moveLanding(QorStairComponents& built, int index, int riser);
  static Kymo::ErrorStatus spiral(const QorStairShapeSpiral& shape,
                                  const QorStairCalculationRules& rules, double width,
                                  QorStairComponents& built);

private:
  /// A stretch of the path between two vertices that a component takes.
  struct Piece {
    int kind;
    // The first and last vertex that the piece covers, as indices into the vertex list; a landing
    // or turn spans exactly one segment.
    int from;
    int to;
    // The piece's own copy of the points. Trimming a flight changes them here, so its neighbours
    // keep the untrimmed vertex.
    std::vector<KyGePoint2d> points;
  };
  static std::vector<Piece> piecesOf(const std::vector<Vertex>& vertices);
  static bool turnsAt(const std::vector<KyGePoint2d>& a, const std::vector<KyGePoint2d>& b);
  static std::vector<int> shareTreads(const std::vector<double>& lengths, int treads);
  static std::unique_ptr<QorStairComponent> crossing(const Piece& piece, bool turnsIn,
                                                     bool turnsOut, double width);
};

// Consecutive flight segments make one flight; each landing or turn takes
// the segment from its start vertex to its end vertex.
std::vector<QorStairLayout::Piece> QorStairLayout::piecesOf(const std::vector<Vertex>& vertices)
{
  std::vector<Piece> pieces;
  for (int i = 0; i + 1 < static_cast<int>(vertices.size()); ++i) {
    // A segment takes its kind from the code of the vertex it starts at, so the code of the last
    // vertex is not read. Any code other than the two tested here makes a flight.
    const std::int32_t code = vertices[std::size_t(i)].turnCode;
    const int kind = code == kQorStairLandingStart ? QorStairComponent::kLanding
                     : code == kQorStairTurnStart  ? QorStairComponent::kTurn
                                                   : QorStairComponent::kFlight;
    const KyGePoint2d& to = vertices[std::size_t(i) + 1].point;
    if (kind == QorStairComponent::kFlight && !pieces.empty() &&
        pieces.back().kind == QorStairComponent::kFlight) {
      // A bend within a flight becomes one more point. Five vertices whose third starts a landing
      // give three pieces: a flight over two segments, the landing and a flight.
      pieces.back().to = i + 1;
      pieces.back().points.push_back(to);
      continue;
    }
    pieces.push_back({kind, i, i + 1, {vertices[std::size_t(i)].point, to}});
  }
  return pieces;
}

bool QorStairLayout::turnsAt(const std::vector<KyGePoint2d>& a, const std::vector<KyGePoint2d>& b)
{
  const KyGeVector2d in = unitOf(a[a.size() - 1] - a[a.size() - 2]);
  const KyGeVector2d out = unitOf(b[1] - b[0]);
  // The cross product is near 0 for a full reversal as well as for a straight line; the negative
  // dot product tells the reversal apart.
  return std::fabs(crossOf(in, out)) > kStairStraightTurn || in.x * out.x + in.y * out.y < 0.0;
}

// Largest remainder: each flight gets its share of the treads by length,
// and the treads left over go to the flights that lost most in rounding.
std::vector<int> QorStairLayout::shareTreads(const std::vector<double>& lengths, int treads)
{
  const double total = std::accumulate(lengths.begin(), lengths.end(), 0.0);
  std::vector<int> shares(lengths.size());
  std::vector<std::pair<double, std::size_t>> remainders;
  int given = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // The total must be above 0, which path() ensures by refusing flat flights first. Lengths of
    // 3000 and 1500 with 16 treads give quotas of 10.67 and 5.33, so 10 and 5 are given and one is
    // left; it goes to the first flight, making 11 and 5.
    const double quota = treads * lengths[i] / total;
    shares[i] = static_cast<int>(std::floor(quota));
    given += shares[i];
    remainders.push_back({quota - shares[i], i});
  }
  // Stable, so that among equal remainders the earlier flight gets the tread and the same input
  // gives the same stair.
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; given < treads; ++i, ++given)
    ++shares[remainders[i % remainders.size()].second];
  return shares;
}

// A landing or turn that turns the walking line spans the width of the
// flights it joins: it reaches half a width past each turning vertex, and
// its walking line runs from the flight's head through its vertices.
std::unique_ptr<QorStairComponent> QorStairLayout::crossing(const Piece& piece, bool turnsIn,
                                                            bool turnsOut, double width)
{
  auto made = QorStairComponent::make(piece.kind);
  const KyGePoint2d from = piece.points.front();
  const KyGePoint2d to = piece.points.back();
  const KyGeVector2d along = unitOf(to - from);
  const KyGeVector2d side = leftOf(along) * (width / 2.0);
  // Only an end where the line turns is extended. With a width of 1000 and vertices 1500 apart,
  // turning at both ends, the edges become 2500 long.
  const KyGePoint2d first = turnsIn ? from - along * (width / 2.0) : from;
  const KyGePoint2d last = turnsOut ? to + along * (width / 2.0) : to;
  made->mWidth = width;
  made->mEdgeOffset.fill(width / 2.0);
  // Just the piece's vertices for now; path() adds the neighbouring flights' ends once they are
  // known.
  made->mPoints = piece.points;
  made->mEdge[0] = {first + side, last + side};
  made->mEdge[1] = {first - side, last - side};
  made->mCenter = from + (to - from) / 2.0;
  return made;
}

Kymo::ErrorStatus QorStairLayout::path(std::vector<Vertex> vertices,
                                       const QorStairCalculationRules& rules, double width,
                                       double pathOffset,
                                       const std::vector<std::int32_t>& landingRisers,
                                       QorStairComponents& built)
{
  std::vector<KyGePoint2d> points;
  for (const Vertex& vertex : vertices)
    points.push_back(vertex.point);
  // Done before the pieces are cut, so flights and landings shift together and still share their
  // vertices.
  points = offsetPolyline(points, pathOffset);
  for (std::size_t i = 0; i < vertices.size(); ++i)
    vertices[i].point = points[i];
  std::vector<Piece> pieces = piecesOf(vertices);
  // A flight that meets a turning landing stops half a width short of the
  // vertex: the landing's depth is the flights' width.
  std::vector<double> lengths;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Piece& piece = pieces[i];
    if (piece.kind != QorStairComponent::kFlight)
      continue;
    const auto trim = [&](KyGePoint2d& end, const KyGePoint2d& toward) {
      const double length = end.distanceTo(toward);
      // A segment no longer than half the width collapses onto its other point. At width 1000, a
      // flight of 1200 between two turning landings is trimmed to 700 and then 200; one of 900
      // goes to 400 and then to nothing, and the stair is refused as flat below.
      if (length > width / 2.0)
        end = end + unitOf(toward - end) * (width / 2.0);
      else
        end = toward;
    };
    if (i > 0 && turnsAt(pieces[i - 1].points, piece.points))
      trim(piece.points[0], piece.points[1]);
    if (i + 1 < pieces.size() && turnsAt(piece.points, pieces[i + 1].points))
      trim(piece.points[piece.points.size() - 1], piece.points[piece.points.size() - 2]);
    lengths.push_back(polylineLength(piece.points));
  }
  const int flights = static_cast<int>(lengths.size());
  // Each flight has one tread fewer than risers, so the stair has as many fewer as it has flights:
  // 17 risers in two flights leave 15 treads.
  const int treads = rules.riserCount() - flights;
  const bool flat = std::any_of(lengths.begin(), lengths.end(), [](double l) { return l <= 0.0; });
  // Also protects shareTreads, which divides by the total length and needs at least one flight.
  if (flights == 0 || treads < 0 || flat)
    return Kymo::eInvalidInput;
  const std::vector<int> shares = shareTreads(lengths, treads);
  QorStairComponents made;
  int riser = 0;
  std::size_t flight = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (piece.kind == QorStairComponent::kFlight) {
      auto component = std::make_unique<QorStairFlight>();
      component->mWidth = width;
      component->mEdgeOffset.fill(width / 2.0);
      component->mPoints = piece.points;
      component->mFirstRiser = riser;
      // Adding back the one riser per flight makes the counts add up to the rules' count: shares
      // of 8 and 7 treads become 9 and 8 risers, 17 in all.
      component->mRiserCount = shares[flight++] + 1;
      component->mRiserHeight = rules.riserHeight();
      riser += component->mRiserCount;
      made.push_back(std::move(component));
      continue;
    }
    const bool turnsIn = i > 0 && turnsAt(pieces[i - 1].points, piece.points);
    const bool turnsOut = i + 1 < pieces.size() && turnsAt(piece.points, pieces[i + 1].points);
    auto component = crossing(piece, turnsIn, turnsOut, width);
    // A landing has no risers of its own and takes the number of the next one to come, which is
    // why landingStartRiser subtracts 1.
    component->mFirstRiser = riser;
    std::vector<KyGePoint2d> walk = piece.points;
    // Joins the walking line to the end of the component before. For a trimmed flight that end
    // lies half a width short of the landing's first vertex.
    if (i > 0)
      walk.insert(walk.begin(), made.back()->mPoints.back());
    component->mPoints = walk;
    // The flag is 1 when the line turns at both ends of the turn, otherwise 2.
    if (auto* turn = QorStairTurn::cast(component.get()))
      turn->mTurnFlag = turnsIn && turnsOut ? 1 : 2;
    made.push_back(std::move(component));
  }
  // The walking line through a landing ends where the next flight starts.
  for (std::size_t i = 0; i + 1 < made.size(); ++i) {
    if (made[i]->kind() != QorStairComponent::kFlight)
      made[i]->mPoints.push_back(made[i + 1]->mPoints.front());
  }
  // A landing that can't start where it was placed keeps its place by length.
  std::size_t landing = 0;
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (made[i]->kind() == QorStairComponent::kFlight)
      continue;
    // The list is matched in order of appearance, turns counted along with landings. A negative or
    // absent entry leaves the place that the lengths gave.
    const std::int32_t riser = landing < landingRisers.size() ? landingRisers[landing] : -1;
    ++landing;
    // The status can be dropped because moveLanding changes nothing when it refuses.
    if (riser >= 0)
      moveLanding(made, static_cast<int>(i), riser);
  }
  built = std::move(made);
  return Kymo::eOk;
}

// The flights climb at a right angle to the offset from start to end: the
// second lies to the left of the first turning counter-clockwise.
Kymo::ErrorStatus QorStairLayout::u(const QorStairShapeU& shape,
                                    const QorStairCalculationRules& rules, double width,
                                    double pathOffset,
                                    const std::vector<std::int32_t>& landingRisers,
                                    QorStairComponents& built)
{
  const KyGeVector2d offset = shape.endPoint() - shape.startPoint();
  const double gap = std::hypot(offset.x, offset.y);
  // Two flights, so two treads fewer than risers.
  const int treads = rules.riserCount() - 2;
  // Flights closer together than their width would overlap; the small term lets a gap of exactly
  // one width pass despite rounding.
  if (gap + 1e-9 < width || treads < 0)
    return Kymo::eInvalidInput;
  const KyGeVector2d lateral = unitOf(offset);
  // Orientation 0 turns the offset clockwise to get the climb: for an offset along (1, 0) the
  // first flight climbs along (0, -1), and the second lies to its left.
  const KyGeVector2d up = shape.horizontalOrientation() == 0 ? KyGeVector2d(lateral.y, -lateral.x)
                                                             : KyGeVector2d(-lateral.y, lateral.x);
  // An odd tread goes to the first flight, or to the second when the shape is flipped: 15 treads
  // split into 8 and 7, or 7 and 8.
  const int first = shape.isFlipped() ? treads / 2 : treads - treads / 2;
  const int second = treads - first;
  // A flight without treads still needs a length to lie on.
  const double tread = rules.tread();
  // The half width added here is what path() trims off again at the turning landing. Eight treads
  // of 280 at width 1000 reach 2740 and leave a flight of 2240, exactly 8 × 280.
  const double reach1 = std::max(first, 1) * tread + width / 2.0;
  const double reach2 = std::max(second, 1) * tread + width / 2.0;
  const std::vector<std::int32_t> codes = shape.turnCodes();
  const KyGePoint2d turnIn = shape.startPoint() + up * reach1;
  const KyGePoint2d turnOut = turnIn + offset;
  std::vector<Vertex> vertices = {{shape.startPoint(), codes[0]},
                                  {turnIn, codes[1]},
                                  {turnOut, codes[2]},
                                  {turnOut - up * reach2, kQorStairPlain}};
  return path(vertices, rules, width, pathOffset, landingRisers, built);
}

// The flights on both sides of the landing and the landing make one straight
// stretch of the walking line; the landing keeps its length and slides along
// it, and the flights share the rest of it in treads of one depth.
Kymo::ErrorStatus QorStairLayout::moveLanding(QorStairComponents& built, int index, int riser)
{
  // A landing that begins or ends the stair has no flight on one side to exchange treads with.
  if (index < 1 || index + 1 >= static_cast<int>(built.size()))
    return Kymo::eNotApplicable;
  const auto at = std::size_t(index);
  auto* before = QorStairFlight::cast(built[at - 1].get());
  auto* after = QorStairFlight::cast(built[at + 1].get());
  if (!QorStairLanding::cast(built[at].get()) || !before || !after || before->isSpiral() ||
      after->isSpiral())
    return Kymo::eNotApplicable;
  // The line from one flight to the other across the landing. Both flights must run in line with
  // it, since sliding along a bend would turn the landing.
  const std::vector<KyGePoint2d> across{before->mPoints.back(), after->mPoints.front()};
  if (turnsAt(before->mPoints, across) || turnsAt(across, after->mPoints))
    return Kymo::eNotApplicable;
  const int treads = before->mRiserCount + after->mRiserCount - 2;
  // The treads left to the lower flight, whose top riser will be `riser`. Each flight must keep at
  // least one tread.
  const int below = riser - before->mFirstRiser;
  if (below < 1 || below >= treads)
    return Kymo::eInvalidInput;
  // In line, the landing's ends are no corners of the stretch.
  std::vector<KyGePoint2d> stretch(before->mPoints.begin(), before->mPoints.end() - 1);
  stretch.insert(stretch.end(), after->mPoints.begin() + 1, after->mPoints.end());
  const double length = across[0].distanceTo(across[1]);
  const double total = polylineLength(stretch);
  // The treads share what the landing leaves over. On a stretch of 5480 with a landing of 1000 and
  // 16 treads, each is 280 deep, so 4 treads below put the landing's start at 1120.
  const double from = below * (total - length) / treads;
  const std::vector<KyGePoint2d> landing = pieceAlong(stretch, from, from + length);
  // A landing across a corner of the flights' path would not be straight.
  if (landing.size() != 2)
    return Kymo::eInvalidInput;
  // From here on the components change, so every refusal has to come before this line.
  before->mPoints = pieceAlong(stretch, 0.0, from);
  before->mRiserCount = below + 1;
  after->mPoints = pieceAlong(stretch, from + length, total);
  after->mFirstRiser = riser + 1;
  // The sum of risers stays the same, so later components keep their numbers. Two flights of 9
  // risers from 0 with the landing moved to riser 4 become 5 risers from 0 and 13 from 5, 18 as
  // before.
  after->mRiserCount = treads - below + 1;
  // The landing is made anew with half-width offsets; in line with its flights it needs no
  // extension at either end. Offsets and custom edges of the old one are not carried over.
  auto moved =
      crossing({QorStairComponent::kLanding, 0, 0, landing}, false, false, built[at]->mWidth);
  moved->mFirstRiser = riser + 1;
  // The four points that path() gives a landing between flights: the lower flight's end, the two
  // vertices and the upper flight's start. In line, they coincide in pairs.
  moved->mPoints = {landing[0], landing[0], landing[1], landing[1]};
  built[at] = std::move(moved);
  return Kymo::eOk;
}

// One flight of sectors: its risers fan out from the centre, the first at
// the start and the last at the end of the arc.
Kymo::ErrorStatus QorStairLayout::spiral(const QorStairShapeSpiral& shape,
                                         const QorStairCalculationRules& rules, double width,
                                         QorStairComponents& built)
{
  // The inner edge would otherwise reach the centre or pass beyond it, leaving no radius for the
  // treads there.
  if (width / 2.0 >= shape.radius())
    return Kymo::eInvalidInput;
  const int treads = rules.riserCount() - 1;
  // With a fixed tread angle the arc grows with the riser count: 16 treads of 22.5 degrees make a
  // full turn. Otherwise the arc is given and the treads divide it. A single riser still gets the
  // angle of one tread, so that the sweep isn't 0 and the flight remains a spiral.
  const double arc = shape.arcConstraint() == QorStairShapeSpiral::kFixedTreadAngle
                         ? shape.treadAngle() * std::max(treads, 1)
                         : shape.arcAngle();
  const KyGeVector2d out = shape.startPoint() - shape.center();
  auto flight = std::make_unique<QorStairFlight>();
  flight->mWidth = width;
  flight->mEdgeOffset.fill(width / 2.0);
  flight->mRiserCount = rules.riserCount();
  flight->mRiserHeight = rules.riserHeight();
  flight->mCenter = shape.center();
  flight->mRadius = shape.radius();
  flight->mStartAngle = std::atan2(out.y, out.x);
  // The sign carries the sense of turning, positive for counter-clockwise, and decides in edge()
  // which side lies inside.
  flight->mSweep = shape.horizontalOrientation() == 0 ? arc : -arc;
  QorStairComponents made;
  made.push_back(std::move(flight));
  built = std::move(made);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorLayOutStair(const QorStairShape& shape, const QorStairCalculationRules& rules,
                                 double width, double pathOffset, QorStairComponents& built,
                                 const std::vector<std::int32_t>& landingRisers)
{
  // The builders depend on these checks and don't repeat them; each adds only what its own shape
  // can't fulfil.
  if (!shape.isValid() || !rules.isValid() || !std::isfinite(width) || width <= 0.0 ||
      !std::isfinite(pathOffset))
    return Kymo::eInvalidInput;
  if (const QorStairShapeU* u = QorStairShapeU::cast(&shape))
    return QorStairLayout::u(*u, rules, width, pathOffset, landingRisers, built);
  // The path offset and the landing risers are not passed on: a spiral is one flight about its
  // centre, without landings.
  if (const QorStairShapeSpiral* spiral = QorStairShapeSpiral::cast(&shape))
    return QorStairLayout::spiral(*spiral, rules, width, built);
  // The cast is not tested, so a further kind of shape needs a branch of its own above this line.
  return QorStairLayout::path(QorStairShapeMultiLanding::cast(&shape)->vertices(), rules, width,
                              pathOffset, landingRisers, built);
}

// Moves one landing of a stair already laid out, without repeating the layout. Here the status
// reaches the caller, whereas path() ignores it.
Kymo::ErrorStatus qorMoveStairLanding(QorStairComponents& built, int index, int riser)
{
  return QorStairLayout::moveLanding(built, index, riser);
}
