// KyDbCurveEdits.cpp - the curve edits that make new curves from a curve or
// move its ends: projection, offset, split and extend, with their defaults
// and the forms of lines, circles, arcs and ellipses.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbAngles.h"
#include "KyDbCircle.h"
#include "KyDbCurveEdits.h"
#include "KyDbEllipse.h"
#include "KyDbLine.h"
#include "KyDbOcs.h"
#include "KyDbSpline.h"
#include "KyGeContext.h"

namespace {
// Builds new curves from lines, circles, arcs and ellipses, and moves the ends of lines and arcs.
// The base curve class supplies defaults that answer eNotApplicable where they can't help; the
// circle and ellipse projections take that status as the cue to try a slanted projection. Splits
// pass their parameters through one shared filter and then build pieces between neighbouring cuts.
// New curves are built from copies or fresh arcs, so the source keeps its shape, and a projection
// fills its out pointer only on success. Lengths are compared within the global point tolerance.
double equalPoint()
{
  return KyGeContext::gTol.equalPoint();
}

/// An own copy of the curve, with its properties and its class.
template <class Curve> std::unique_ptr<Curve> copyOf(const Curve& curve)
{
  return std::unique_ptr<Curve>(Curve::cast(curve.clone()));
}

} // namespace

// Parameters within the tolerance of an end are accepted but dropped, since a cut there would
// leave an empty piece. With start 0, end 10 and a tolerance of 0.001, {5, 10, 5.0005, 2} gives
// {2, 5}.
bool kydbSplitParams(const std::vector<double>& params, double start, double end,
                     std::vector<double>& inner, Kymo::ErrorStatus& es)
{
  const double tol = equalPoint();
  inner.clear();
  for (double param : params) {
    // A NaN compares false with both bounds, so without the finite test it would be dropped
    // silently instead of refused.
    if (!std::isfinite(param) || param < start - tol || param > end + tol) {
      es = Kymo::eOutOfRange;
      return false;
    }
    if (param > start + tol && param < end - tol)
      inner.push_back(param);
  }
  std::sort(inner.begin(), inner.end());
  // Needs the sorted order: each value is compared with the last one kept, and the earlier of two
  // near-equal cuts stays.
  inner.erase(
      std::unique(inner.begin(), inner.end(), [tol](double a, double b) { return b - a <= tol; }),
      inner.end());
  es = Kymo::eOk;
  return true;
}

bool kydbPlaneToPlane(const KyGePlane& from, const KyGePlane& to, const KyGeVector3d& direction,
                      KyGeMatrix3d& matrix)
{
  const KyGeVector3d ns = from.normal();
  const KyGeVector3d nt = to.normal();
  // A direction lying in the source plane would flatten the whole plane to a line, and no
  // invertible matrix does that.
  if (direction.isPerpendicularTo(ns))
    return false;
  // The projection, plus a term that vanishes on the source plane and keeps
  // the matrix invertible off it.
  matrix.setToProjection(to, direction);
  const double n[3] = {nt.x, nt.y, nt.z};
  const double s[3] = {ns.x, ns.y, ns.z};
  // The signed height of the source plane along its normal, so that the dot product of a point
  // with `ns`, less `lift`, is zero for points on that plane.
  const double lift = from.pointOnPlane().asVector().dotProduct(ns);
  // Adds the target normal times the height over the source plane. From z = 0 to z = 5 along Z,
  // (1, 2, 0) still lands on (1, 2, 5), while (1, 2, 3) goes to (1, 2, 8) instead of falling on
  // the same spot as its shadow.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      matrix(i, j) += n[i] * s[j];
    matrix(i, 3) -= n[i] * lift;
  }
  return true;
}

Kymo::ErrorStatus kydbProjectPlanar(const KyDbCurve& curve, std::unique_ptr<KyDbCurve> copy,
                                    const KyGePlane& plane, const KyGeVector3d& direction,
                                    std::unique_ptr<KyDbCurve>& projected)
{
  KyGePlane own;
  KyGeMatrix3d onto;
  if (!copy || curve.getPlane(own) != Kymo::eOk)
    return Kymo::eNotApplicable;
  if (!kydbPlaneToPlane(own, plane, direction, onto))
    return Kymo::eDegenerateGeometry;
  // The copy is handed over only after the transform worked, so a refusal leaves `projected` as
  // the caller had it.
  if (auto es = copy->transformBy(onto); es != Kymo::eOk)
    return es;
  projected = std::move(copy);
  return Kymo::eOk;
}

// ---- the defaults ----

Kymo::ErrorStatus KyDbCurve::getClosestPointTo(const KyGePoint3d& given,
                                               const KyGeVector3d& direction, KyGePoint3d& closest,
                                               bool extend) const
{
  if (!kydbIsDirection(direction))
    return Kymo::eInvalidInput;
  KyGePlane plane;
  // Looking straight down on the curve's own plane, the nearest point as seen is the ordinary
  // nearest point once the given point is dropped onto that plane. Other directions need a form of
  // their own, as lines have.
  if (!isPlanar() || getPlane(plane) != Kymo::eOk || !direction.isParallelTo(plane.normal()))
    return Kymo::eNotApplicable;
  return getClosestPointTo(given.orthoProject(plane), closest, extend);
}

Kymo::ErrorStatus KyDbCurve::getOrthoProjectedCurve(const KyGePlane& plane,
                                                    std::unique_ptr<KyDbCurve>& projected) const
{
  return getProjectedCurve(plane, plane.normal(), projected);
}

Kymo::ErrorStatus KyDbCurve::getProjectedCurve(const KyGePlane& plane,
                                               const KyGeVector3d& direction,
                                               std::unique_ptr<KyDbCurve>& projected) const
{
  // Along a direction that lies in the target plane a point would never reach that plane.
  if (!kydbIsDirection(direction) || direction.isPerpendicularTo(plane.normal()))
    return Kymo::eInvalidInput;
  KyGePlane own;
  if (!isPlanar() || getPlane(own) != Kymo::eOk || !own.normal().isParallelTo(plane.normal()))
    return Kymo::eNotApplicable;
  // Between parallel planes the shadow is the curve moved along the direction.
  const KyGePoint3d on = own.pointOnPlane();
  auto copy = copyOf(*this);
  if (!copy)
    return Kymo::eNotApplicable;
  // One point's shift serves for the whole curve because the planes are parallel. From z = 0 to z
  // = 10 along (1, 0, 1), the point (0, 0, 0) lands on (10, 0, 10), and every other point moves by
  // the same amount.
  if (auto es = copy->transformBy(KyGeMatrix3d::translation(on.project(plane, direction) - on));
      es != Kymo::eOk)
    return es;
  projected = std::move(copy);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbCurve::getOffsetCurves(double, KyDbCurves&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbCurve::getOffsetCurvesGivenPlaneNormal(const KyGeVector3d& normal,
                                                             double distance,
                                                             KyDbCurves& curves) const
{
  KyGePlane own;
  if (!isPlanar() || getPlane(own) != Kymo::eOk)
    return Kymo::eNotApplicable;
  if (!kydbIsDirection(normal) || !normal.isParallelTo(own.normal()))
    return Kymo::eInvalidInput;
  // Seen from the other side of the plane, the sides of the curve change places, so an opposite
  // normal flips the sign of the distance.
  return getOffsetCurves(normal.isCodirectionalTo(own.normal()) ? distance : -distance, curves);
}

Kymo::ErrorStatus KyDbCurve::getSplitCurves(const std::vector<double>&, KyDbCurves&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbCurve::getSplitCurves(const std::vector<KyGePoint3d>& points,
                                            KyDbCurves& curves) const
{
  std::vector<double> params;
  for (const KyGePoint3d& point : points) {
    double param = 0;
    const Kymo::ErrorStatus es = getParamAtPoint(point, param);
    // Passed on unchanged, so that a curve without parameters can be told from a point that gives
    // none, which becomes eInvalidInput below.
    if (es == Kymo::eNotApplicable)
      return es;
    if (es != Kymo::eOk)
      return Kymo::eInvalidInput;
    params.push_back(param);
  }
  return getSplitCurves(params, curves);
}

Kymo::ErrorStatus KyDbCurve::extend(double)
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbCurve::extend(bool, const KyGePoint3d&)
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbCurve::getSpline(std::unique_ptr<KyDbSpline>&) const
{
  return Kymo::eNotApplicable;
}

// ---- lines ----

Kymo::ErrorStatus KyDbLine::getSpline(std::unique_ptr<KyDbSpline>& spline) const
{
  const double length = mStart.distanceTo(mEnd);
  auto made = std::make_unique<KyDbSpline>();
  // Degree 1 with the knots doubled at both ends makes the spline's parameter the distance from
  // the start, as it is for the line: a line of length 5 gets the knots 0, 0, 5, 5.
  if (auto es = made->setNurbsData(1, {mStart, mEnd}, {0.0, 0.0, length, length}); es != Kymo::eOk)
    return es;
  made->setPropertiesFrom(*this);
  spline = std::move(made);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getClosestPointTo(const KyGePoint3d& given,
                                              const KyGeVector3d& direction, KyGePoint3d& closest,
                                              bool extend) const
{
  if (!kydbIsDirection(direction))
    return Kymo::eInvalidInput;
  // Seen along the direction: drop every vector's part along it.
  const KyGeVector3d view = direction.normal();
  const auto flat = [&view](const KyGeVector3d& v) { return v - view * v.dotProduct(view); };
  const KyGeVector3d along = mEnd - mStart;
  const KyGeVector3d seen = flat(along);
  const double lengthSqrd = seen.lengthSqrd();
  // Flattening is linear, so the `t` found on the flattened line holds for the real one. From (0,
  // 0, 0) to (10, 0, 10) seen along Z, the point (4, 3, 99) gives 40 / 100 = 0.4 and so (4, 0, 4).
  // A line seen end on has no flattened length, and `t` = 0 picks its start.
  double t = lengthSqrd > 0 ? flat(given - mStart).dotProduct(seen) / lengthSqrd : 0.0;
  if (!extend)
    t = std::clamp(t, 0.0, 1.0);
  closest = mStart + along * t;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getProjectedCurve(const KyGePlane& plane, const KyGeVector3d& direction,
                                              std::unique_ptr<KyDbCurve>& projected) const
{
  if (!kydbIsDirection(direction) || direction.isPerpendicularTo(plane.normal()))
    return Kymo::eInvalidInput;
  const KyGePoint3d start = mStart.project(plane, direction);
  const KyGePoint3d end = mEnd.project(plane, direction);
  // The ends meet when the line runs along the direction, which leaves a point for a shadow. Each
  // end is projected by itself, so the planes needn't be parallel as in the default.
  if (start.isEqualTo(end))
    return Kymo::eDegenerateGeometry;
  auto line = copyOf(*this);
  line->setStartPoint(start);
  line->setEndPoint(end);
  line->setNormal(plane.normal());
  projected = std::move(line);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getOffsetCurves(double distance, KyDbCurves& curves) const
{
  return getOffsetCurvesGivenPlaneNormal(normal(), distance, curves);
}

Kymo::ErrorStatus KyDbLine::getOffsetCurvesGivenPlaneNormal(const KyGeVector3d& normal,
                                                            double distance,
                                                            KyDbCurves& curves) const
{
  // The cross product is zero for a line without length or a normal along the line, and both are
  // refused below. It also sets the side: for a line along +X with normal +Z, a distance of 2
  // moves the line to y = -2.
  const KyGeVector3d side = (mEnd - mStart).crossProduct(normal);
  if (!std::isfinite(distance) || !kydbIsDirection(side))
    return Kymo::eInvalidInput;
  auto line = copyOf(*this);
  if (auto es = line->transformBy(KyGeMatrix3d::translation(side.normal() * distance));
      es != Kymo::eOk)
    return es;
  curves.push_back(std::move(line));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getSplitCurves(const std::vector<double>& params,
                                           KyDbCurves& curves) const
{
  std::vector<double> inner;
  Kymo::ErrorStatus es;
  if (!kydbSplitParams(params, 0.0, mStart.distanceTo(mEnd), inner, es))
    return es;
  KyGePoint3d from = mStart;
  // The end joins as the last cut, so the loop closes the last piece too: length 10 with a cut at
  // 4 gives 0 to 4 and 4 to 10. Without inner cuts the result is one copy of the whole line.
  inner.push_back(mStart.distanceTo(mEnd));
  for (double param : inner) {
    KyGePoint3d to = mEnd;
    getPointAtParam(param, to);
    auto piece = copyOf(*this);
    piece->setStartPoint(from);
    piece->setEndPoint(to);
    curves.push_back(std::move(piece));
    from = to;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::extend(double newParam)
{
  const KyGeVector3d along = mEnd - mStart;
  const double length = along.length();
  if (length <= equalPoint())
    return Kymo::eDegenerateGeometry;
  // A parameter on the line, ends included, would shorten it or change nothing, so it isn't an
  // extension.
  if (!std::isfinite(newParam) || (newParam >= 0.0 && newParam <= length))
    return Kymo::eOutOfRange;
  // The parameter is a distance, scaled here to a fraction of the line. At length 10, 15 moves the
  // end to 1.5 times the line, and -5 moves the start back by half of it.
  const KyGePoint3d point = mStart + along * (newParam / length);
  return newParam < 0.0 ? setStartPoint(point) : setEndPoint(point);
}

Kymo::ErrorStatus KyDbLine::extend(bool extendStart, const KyGePoint3d& toPoint)
{
  KyGePoint3d onLine;
  getClosestPointTo(toPoint, onLine, true);
  if (!onLine.isEqualTo(toPoint))
    return Kymo::eInvalidInput;
  const KyGeVector3d along = mEnd - mStart;
  // The place of the point along the line, 0 at the start and 1 at the end. The tolerance is
  // divided by the length to be in the same unit: 0.001 on a line of length 10 becomes 0.0001.
  const double t = (toPoint - mStart).dotProduct(along) / along.lengthSqrd();
  const double tol = equalPoint() / along.length();
  // The start may only go back and the end only go on; a point between the ends would shorten the
  // line.
  if (extendStart ? t > tol : t < 1.0 - tol)
    return Kymo::eInvalidInput;
  return extendStart ? setStartPoint(toPoint) : setEndPoint(toPoint);
}

// ---- circles and arcs ----

Kymo::ErrorStatus KyDbCircle::getProjectedCurve(const KyGePlane& plane,
                                                const KyGeVector3d& direction,
                                                std::unique_ptr<KyDbCurve>& projected) const
{
  // The default covers parallel planes, where the result stays a circle. Its eNotApplicable is
  // what leads on to the ellipse.
  const Kymo::ErrorStatus es = KyDbCurve::getProjectedCurve(plane, direction, projected);
  if (es != Kymo::eNotApplicable)
    return es;
  // Seen at a slant a circle is an ellipse: project it as one.
  KyGeMatrix3d ecs;
  getEcs(ecs);
  // The major axis is laid on the circle's own X axis, so the start and end angles mean the same
  // on the ellipse.
  KyGeVector3d major(mRadius, 0, 0);
  major.transformBy(ecs);
  KyDbEllipse ellipse;
  if (ellipse.set(mCenter, mNormal, major, 1.0, startAngleOf(), endAngleOf()) != Kymo::eOk)
    return Kymo::eDegenerateGeometry;
  ellipse.setPropertiesFrom(*this);
  return ellipse.getProjectedCurve(plane, direction, projected);
}

Kymo::ErrorStatus KyDbCircle::getOffsetCurves(double distance, KyDbCurves& curves) const
{
  if (!std::isfinite(distance))
    return Kymo::eInvalidInput;
  // A negative distance shrinks the circle. Radius 5 with -5 or less leaves no circle to return.
  if (mRadius + distance <= equalPoint())
    return Kymo::eDegenerateGeometry;
  auto copy = copyOf(*this);
  copy->setRadius(mRadius + distance);
  curves.push_back(std::move(copy));
  return Kymo::eOk;
}

// The arc is made new and not cloned, so the properties and the thickness have to be carried over
// by hand.
std::unique_ptr<KyDbArc> KyDbCircle::arcBetween(double from, double to) const
{
  auto arc = std::make_unique<KyDbArc>(mCenter, mNormal, mRadius, from, to);
  arc->setPropertiesFrom(*this);
  arc->setThickness(mThickness);
  return arc;
}

Kymo::ErrorStatus KyDbCircle::getSplitCurves(const std::vector<double>& params,
                                             KyDbCurves& curves) const
{
  // A circle opens at every parameter; it takes two to make pieces of it.
  std::vector<double> cuts;
  Kymo::ErrorStatus es;
  if (!kydbSplitParams(params, 0.0, kTwoPi, cuts, es))
    return es;
  // The filter drops cuts at the ends of the range, but on a circle 0 and a full turn are one real
  // cutting point. A cut at either or both puts a single 0 back at the front.
  const bool atStart = std::any_of(params.begin(), params.end(), [](double p) {
    return std::abs(p) <= equalPoint() || std::abs(p - kTwoPi) <= equalPoint();
  });
  if (atStart)
    cuts.insert(cuts.begin(), 0.0);
  if (cuts.size() < 2)
    return Kymo::eInvalidInput;
  // The last arc runs round to the first cut: cuts at 1 and 3 give the arcs 1 to 3 and 3 to 1, the
  // latter passing through 0.
  for (std::size_t i = 0; i < cuts.size(); ++i)
    curves.push_back(arcBetween(cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : cuts[0]));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbArc::getSplitCurves(const std::vector<double>& params,
                                          KyDbCurves& curves) const
{
  std::vector<double> inner;
  Kymo::ErrorStatus es;
  if (!kydbSplitParams(params, startAngleOf(), endAngleOf(), inner, es))
    return es;
  double from = startAngleOf();
  // As with lines, the end angle closes the last piece, and no inner cuts give the whole arc
  // again.
  inner.push_back(endAngleOf());
  for (double to : inner) {
    curves.push_back(arcBetween(from, to));
    from = to;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbArc::extend(double newParam)
{
  const double start = startAngleOf(), end = endAngleOf();
  if (!std::isfinite(newParam) || (newParam >= start && newParam <= end))
    return Kymo::eOutOfRange;
  // The arc may grow up to, but not into, a whole circle.
  if (std::max(end, newParam) - std::min(start, newParam) >= kTwoPi - equalPoint() / radius())
    return Kymo::eInvalidInput;
  return newParam < start ? setStartAngle(newParam) : setEndAngle(newParam);
}

Kymo::ErrorStatus KyDbArc::extend(bool extendStart, const KyGePoint3d& toPoint)
{
  KyGePoint3d onCircle;
  // Asks the circle's form by name, since the target lies off the arc and has to be measured
  // against the whole circle.
  KyDbCircle::getClosestPointTo(toPoint, onCircle);
  if (!onCircle.isEqualTo(toPoint))
    return Kymo::eInvalidInput;
  const double angle = angleOf(toPoint);
  // How far the point lies round from the start, brought into one turn: from a start of 5.5 an
  // angle of 0.5 gives -5, which becomes about 1.28.
  double inside = angle - startAngleOf();
  if (inside < 0)
    inside += kTwoPi;
  const double tol = equalPoint() / radius();
  // With a span from 0 to 1, a point at 3 suits either end, while one at 0.5 lies inside the arc
  // and is refused for both.
  const double span = endAngleOf() - startAngleOf();
  // The start may go back to any point off the arc; the end may go on to
  // any point short of the start.
  const bool refused = extendStart ? inside > tol && inside < span + tol
                                   : inside < span - tol || inside > kTwoPi - tol;
  if (refused)
    return Kymo::eInvalidInput;
  return extendStart ? setStartAngle(angle) : setEndAngle(angle);
}

// ---- ellipses ----

Kymo::ErrorStatus KyDbEllipse::getProjectedCurve(const KyGePlane& plane,
                                                 const KyGeVector3d& direction,
                                                 std::unique_ptr<KyDbCurve>& projected) const
{
  const Kymo::ErrorStatus es = KyDbCurve::getProjectedCurve(plane, direction, projected);
  if (es != Kymo::eNotApplicable)
    return es;
  // Reached when the planes aren't parallel. An invertible linear map turns an ellipse into an
  // ellipse, so the copy can keep its class.
  return kydbProjectPlanar(*this, copyOf(*this), plane, direction, projected);
}
