// KyDbPolylineEdits.cpp - projection, offset, split and extend of the
// lightweight polyline, worked out in its plane on the bulged segments.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "KyDbAngles.h"
#include "KyDbCurveEdits.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeInterval.h"

namespace {

// Works out new curves and longer ends from the polyline's 2d vertices, treating each segment as a
// line or as an arc given by its bulge. The free helpers convert between bulge and sweep, find
// centres and points on a segment, and move or intersect single segments. Offsetting moves each
// segment on its own, then joins neighbours at their crossings, then recomputes the bulges.
// Splitting cuts the parameter range into runs of vertices, and both hand these to a copy of the
// polyline. Extending changes the polyline itself, and its point form reduces to the parameter
// form. The spline is built in world space from the segments.
double equalPoint()
{
  return KyGeContext::gTol.equalPoint();
}

// The sweep is signed, positive for counter-clockwise. A bulge of 1 gives 4 * atan(1) = pi, a half
// circle; 0 gives 0, a line.
double sweepOf(double bulge)
{
  return 4.0 * std::atan(bulge);
}

// Inverse of sweepOf for sweeps short of a full turn either way. At 2 pi the tangent has no finite
// value, so callers must keep below it.
double bulgeOf(double sweep)
{
  return std::tan(sweep / 4.0);
}

/// The bulge as the segment from a to b draws it: zero where it makes no arc.
double drawnBulge(const KyGePoint2d& a, const KyGePoint2d& b, double bulge)
{
  return kydbIsBulgeArc(a.distanceTo(b), bulge) ? bulge : 0.0;
}

/// The centre of the arc from a to b with the bulge (not zero).
KyGePoint2d centreOf(const KyGePoint2d& a, const KyGePoint2d& b, double bulge)
{
  const KyGeVector2d chord = b - a;
  // The factor is the signed distance from the chord's middle to the centre, per unit of chord.
  // From (0,0) to (2,0) with bulge 0.5 it is 0.75 / 2 = 0.375, so the centre is (1, 0.75) and the
  // radius 1.25. Past a bulge of 1 the factor turns negative and the centre changes sides; a bulge
  // of 0 would divide by zero.
  return a + chord * 0.5 + chord.perpVector() * ((1.0 - bulge * bulge) / (4.0 * bulge));
}

/// The point at a fraction of the segment's own parameter; fractions
/// outside [0, 1] run on along its line or circle.
KyGePoint2d pointAt(const KyGePoint2d& a, const KyGePoint2d& b, double bulge, double fraction)
{
  bulge = drawnBulge(a, b, bulge);
  if (bulge == 0.0)
    return a + (b - a) * fraction;
  KyGePoint2d point = a;
  // The sweep carries the sign, so a fraction below 0 turns back before a and one above 1 goes on
  // past b, with no case for the direction.
  return point.rotateBy(fraction * sweepOf(bulge), centreOf(a, b, bulge));
}

/// The angle from `from` to `to` about the centre in the turning sense of the sweep, in [0, 2 pi).
double turnedAngle(const KyGeVector2d& from, const KyGeVector2d& to, double sweep)
{
  // atan2 gives the short way round as a signed angle. From (1,0) to (0,-1) it is -pi/2: a
  // clockwise sweep negates that to pi/2, a counter-clockwise one wraps it to 3 pi/2.
  double angle = std::atan2(from.crossProduct(to), from.dotProduct(to));
  if (sweep < 0)
    angle = -angle;
  return angle < 0 ? angle + kTwoPi : angle;
}

/// One segment of an offset: a line, or an arc about `centre`.
struct Piece {
  KyGePoint2d a, b;
  double bulge = 0.0;
  KyGePoint2d centre;
  double radius = 0.0;
};

/// Where the lines or circles that carry two pieces cross, nearest the point.
std::optional<KyGePoint2d> meet(const Piece& p, const Piece& q, const KyGePoint2d& near)
{
  std::vector<KyGePoint2d> found;
  const auto lineCircle = [&found](const Piece& line, const Piece& arc) {
    const KyGeVector2d d = (line.b - line.a).normal();
    const KyGeVector2d w = line.a - arc.centre;
    const double half = w.dotProduct(d);
    // With d of unit length, the distances t along the line solve t * t + 2 * half * t + |w|^2 -
    // r^2 = 0. A line passing 3 from the centre of a circle of radius 5 has disc = 16, so it
    // crosses 4 to either side of the foot point.
    const double disc = half * half - (w.lengthSqrd() - arc.radius * arc.radius);
    if (disc < -equalPoint())
      return;
    // Rounding can leave a tangent line with a disc just under zero; the clamp turns that into one
    // touching point, found twice, instead of a NaN.
    const double root = std::sqrt(std::max(0.0, disc));
    found.push_back(line.a + d * (-half + root));
    found.push_back(line.a + d * (-half - root));
  };
  if (p.bulge == 0.0 && q.bulge == 0.0) {
    const KyGeVector2d d1 = p.b - p.a, d2 = q.b - q.a;
    const double cross = d1.crossProduct(d2);
    // The limit scales with both lengths, so it tests the angle between the lines and not their
    // size.
    if (std::abs(cross) > 1e-12 * d1.length() * d2.length())
      found.push_back(p.a + d1 * ((q.a - p.a).crossProduct(d2) / cross));
  } else if (p.bulge == 0.0) {
    lineCircle(p, q);
  } else if (q.bulge == 0.0) {
    lineCircle(q, p);
  } else {
    const KyGeVector2d between = q.centre - p.centre;
    const double d = between.length();
    if (d > equalPoint()) {
      // The distance from p's centre to the line through both crossings. For two radii of 5 with
      // centres 6 apart it is 36 / 12 = 3, then h2 = 25 - 9 = 16 and the crossings lie 4 to each
      // side.
      const double along = (p.radius * p.radius - q.radius * q.radius + d * d) / (2 * d);
      const double h2 = p.radius * p.radius - along * along;
      if (h2 >= -equalPoint()) {
        const KyGePoint2d base = p.centre + between * (along / d);
        const KyGeVector2d across = between.perpVector() * (std::sqrt(std::max(0.0, h2)) / d);
        found.push_back(base + across);
        found.push_back(base - across);
      }
    }
  }
  if (found.empty())
    return std::nullopt;
  // A circle usually gives two crossings; the one nearest the old corner keeps the joint in place
  // instead of jumping to the far side.
  return *std::min_element(found.begin(), found.end(), [&near](const auto& x, const auto& y) {
    return x.distanceTo(near) < y.distanceTo(near);
  });
}

/// The piece at the distance to the right of the segment; none when an arc would vanish.
std::optional<Piece> offsetPiece(const KyGePoint2d& a, const KyGePoint2d& b, double bulge,
                                 double distance)
{
  Piece piece;
  piece.a = a;
  piece.b = b;
  piece.bulge = bulge = drawnBulge(a, b, bulge);
  if (bulge == 0.0) {
    const KyGeVector2d right = -(b - a).normal().perpVector() * distance;
    piece.a += right;
    piece.b += right;
    return piece;
  }
  piece.centre = centreOf(a, b, bulge);
  const double radius = a.distanceTo(piece.centre);
  // Right of the way round is outwards on a counter-clockwise arc.
  piece.radius = radius + (bulge > 0 ? distance : -distance);
  if (piece.radius <= equalPoint())
    return std::nullopt;
  // Both ends slide along their radii, so the sweep and with it the bulge stay as they were.
  piece.a = piece.centre + (a - piece.centre) * (piece.radius / radius);
  piece.b = piece.centre + (b - piece.centre) * (piece.radius / radius);
  return piece;
}

/// The piece's bulge after its ends moved; none when it turned round.
std::optional<double> trimmedBulge(const Piece& piece, const KyGePoint2d& from,
                                   const KyGePoint2d& to)
{
  if (from.isEqualTo(to))
    return std::nullopt;
  if (piece.bulge == 0.0) {
    // Trimming from both sides can carry the start of a line past its end; the new direction then
    // opposes the old one.
    if ((to - from).dotProduct(piece.b - piece.a) <= 0)
      return std::nullopt;
    return 0.0;
  }
  const double sweep = sweepOf(piece.bulge);
  const double turned = turnedAngle(from - piece.centre, to - piece.centre, sweep);
  // An arc trimmed past its other end would wrap round the long way.
  if (turned > std::abs(sweep) + (kTwoPi - std::abs(sweep)) / 2)
    return std::nullopt;
  return bulgeOf(sweep < 0 ? -turned : turned);
}

} // namespace

KyDbPolyline::Vertex KyDbPolyline::vertexAt(unsigned segment, double from, double to) const
{
  // The wrap lets piece() count on past the last vertex of a closed polyline: with 4 vertices,
  // segment 5 is segment 1 again.
  const Vertex& start = mVertices[segment % mVertices.size()];
  const Vertex& end = mVertices[(segment + 1) % mVertices.size()];
  const double widening = start.endWidth - start.startWidth;
  Vertex vertex;
  vertex.point = pointAt(start.point, end.point, start.bulge, from);
  // A part of an arc has the same share of its sweep, not of its bulge. The first half of a bulge
  // of 1 sweeps pi/2 and has bulge tan(pi/8), about 0.414. Equal fractions give 0.
  vertex.bulge = start.bulge == 0.0 ? 0.0 : bulgeOf((to - from) * sweepOf(start.bulge));
  vertex.startWidth = start.startWidth + widening * from;
  // Widths run linearly along the segment: from 0 to 4, the part between 0.25 and 0.5 goes from 1
  // to 2.
  vertex.endWidth = start.startWidth + widening * to;
  return vertex;
}

// Needs at least one segment, since the index of the last one is computed unsigned. From 1.25 to 3
// the marks are 1.25, 2 and 3, which gives a vertex for each of the two parts and one to end on.
std::vector<KyDbPolyline::Vertex> KyDbPolyline::piece(double from, double to) const
{
  // Cut at every vertex between the two; past the last one a closed polyline wraps.
  std::vector<double> marks{from};
  // Stopping a tolerance short of the end keeps a cut that falls on a vertex from adding a segment
  // of no length.
  for (double k = std::floor(from) + 1; k < to - equalPoint(); ++k)
    marks.push_back(k);
  marks.push_back(to);
  std::vector<Vertex> vertices;
  const unsigned last = numSegments() - 1;
  unsigned segment = 0;
  for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
    // On an open polyline the index is held to the last segment, as no vertex follows its end; a
    // closed one counts on and leaves the wrap to vertexAt().
    segment = std::min(static_cast<unsigned>(std::floor(marks[i])), mClosed ? ~0u : last);
    vertices.push_back(vertexAt(segment, marks[i] - segment, marks[i + 1] - segment));
  }
  // The end lies on the segment of the last part, at fraction 1 when the cut is at a vertex. It
  // starts nothing, so its bulge and widths are zero.
  Vertex end = vertexAt(segment, marks.back() - segment, marks.back() - segment);
  end.startWidth = end.endWidth = 0.0;
  vertices.push_back(end);
  return vertices;
}

std::unique_ptr<KyDbPolyline> KyDbPolyline::withVertices(std::vector<Vertex> vertices,
                                                         bool closed) const
{
  // Cloning brings along the plane, thickness and the other settings, so callers supply vertices
  // in this polyline's own plane.
  std::unique_ptr<KyDbPolyline> copy(KyDbPolyline::cast(clone()));
  copy->mVertices = std::move(vertices);
  copy->mClosed = closed;
  return copy;
}

Kymo::ErrorStatus KyDbPolyline::getProjectedCurve(const KyGePlane& plane,
                                                  const KyGeVector3d& direction,
                                                  std::unique_ptr<KyDbCurve>& projected) const
{
  const Kymo::ErrorStatus es = KyDbCurve::getProjectedCurve(plane, direction, projected);
  // The base class's answer stands, success included, unless it is eNotApplicable; just that case
  // goes on to the slanted projection.
  if (es != Kymo::eNotApplicable)
    return es;
  // At a slant arcs would become elliptical: only straight polylines go.
  if (std::any_of(mVertices.begin(), mVertices.end(), [](const Vertex& v) { return v.bulge; }))
    return Kymo::eNotApplicable;
  return kydbProjectPlanar(*this, withVertices(mVertices, mClosed), plane, direction, projected);
}

Kymo::ErrorStatus KyDbPolyline::getOffsetCurves(double distance, KyDbCurves& curves) const
{
  if (!std::isfinite(distance))
    return Kymo::eInvalidInput;
  std::vector<Vertex> vertices;
  for (const Vertex& v : mVertices)
    if (vertices.empty() || !vertices.back().point.isEqualTo(v.point))
      vertices.push_back(v);
  // When the last vertex repeats the first, its closing segment has no length and no direction to
  // offset, so it goes.
  if (mClosed && vertices.size() > 1 && vertices.back().point.isEqualTo(vertices.front().point))
    vertices.pop_back();
  if (vertices.size() < 2)
    return Kymo::eDegenerateGeometry;
  const std::size_t count = mClosed ? vertices.size() : vertices.size() - 1;
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < count; ++i) {
    const auto piece = offsetPiece(vertices[i].point, vertices[(i + 1) % vertices.size()].point,
                                   vertices[i].bulge, distance);
    if (!piece)
      return Kymo::eDegenerateGeometry;
    pieces.push_back(*piece);
  }
  // Neighbours that no longer touch are run on (or cut back) to where they cross.
  std::vector<Piece> joined = pieces;
  // Joint j lies between piece j - 1 and piece j. A closed polyline also has joint 0, between the
  // last piece and the first; the ends of an open one have no neighbour and keep their offset
  // points.
  for (std::size_t j = mClosed ? 0 : 1; j < count; ++j) {
    Piece& before = joined[(j + count - 1) % count];
    Piece& after = joined[j];
    // Crossings are worked out on the untrimmed pieces, so a joint does not depend on the ones
    // moved before it. Going from (0,0) to (10,0) and up to (10,10) at distance 1, the pieces end
    // at (10,-1) and start at (11,0), and both run on to (11,-1).
    const Piece& p = pieces[(j + count - 1) % count];
    const Piece& q = pieces[j];
    if (p.b.isEqualTo(q.a))
      continue;
    const auto crossing = meet(p, q, p.b + (q.a - p.b) * 0.5);
    if (!crossing)
      return Kymo::eNotApplicable;
    before.b = *crossing;
    after.a = *crossing;
  }
  std::vector<Vertex> offset;
  for (std::size_t i = 0; i < count; ++i) {
    // Done once both ends are final, and measured against the untrimmed piece, which still has the
    // original direction.
    const auto bulge = trimmedBulge(pieces[i], joined[i].a, joined[i].b);
    if (!bulge)
      return Kymo::eDegenerateGeometry;
    offset.push_back(Vertex{joined[i].a, *bulge, vertices[i].startWidth, vertices[i].endWidth});
  }
  if (!mClosed)
    offset.push_back(
        Vertex{joined.back().b, 0.0, vertices.back().startWidth, vertices.back().endWidth});
  // The list is touched here for the first time, so a failed offset adds nothing to it.
  curves.push_back(withVertices(std::move(offset), mClosed));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::getSplitCurves(const std::vector<double>& params,
                                               KyDbCurves& curves) const
{
  if (numSegments() == 0)
    return Kymo::eDegenerateGeometry;
  const double end = numSegments();
  std::vector<double> cuts;
  Kymo::ErrorStatus es;
  if (!kydbSplitParams(params, 0.0, end, cuts, es))
    return es;
  if (!mClosed) {
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(end);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
      curves.push_back(withVertices(piece(cuts[i], cuts[i + 1]), false));
    return Kymo::eOk;
  }
  // A closed polyline opens at every cut; its start counts only when asked for.
  const bool atStart = std::any_of(params.begin(), params.end(), [end](double p) {
    return std::abs(p) <= equalPoint() || std::abs(p - end) <= equalPoint();
  });
  if (atStart)
    cuts.insert(cuts.begin(), 0.0);
  if (cuts.empty()) {
    curves.push_back(withVertices(mVertices, true));
    return Kymo::eOk;
  }
  // The last piece runs through the start to the first cut. With 4 segments, cuts at 1 and 3 give
  // 1 to 3 and 3 to 5; a single cut at 1.5 gives one open piece from 1.5 to 5.5.
  for (std::size_t i = 0; i < cuts.size(); ++i)
    curves.push_back(withVertices(
        piece(cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + end), false));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::extend(double newParam)
{
  if (mClosed)
    return Kymo::eNotApplicable;
  if (numSegments() == 0)
    return Kymo::eDegenerateGeometry;
  const double end = numSegments();
  if (!std::isfinite(newParam) || (newParam >= 0.0 && newParam <= end))
    return Kymo::eOutOfRange;
  const bool atStart = newParam < 0.0;
  const unsigned segment = atStart ? 0 : numSegments() - 1;
  const Vertex& from = mVertices[segment];
  const Vertex& to = mVertices[segment + 1];
  if (from.point.isEqualTo(to.point))
    return Kymo::eDegenerateGeometry;
  // The end segment runs on along its line or circle, short of closing.
  const double fraction = atStart ? newParam : newParam - segment;
  // The whole sweep after growing. At the start the fraction is negative and adds to the full
  // segment: with bulge 1, -0.5 gives 1.5 pi, while -1 gives a full turn and is refused. A line
  // has sweep 0 and passes at any length.
  const double grown = (atStart ? 1.0 - fraction : fraction) * sweepOf(from.bulge);
  if (std::abs(grown) >= kTwoPi - 1e-9)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The point must be found before the bulge is written: `from` refers to the stored vertex, and
  // its old bulge defines the circle.
  const KyGePoint2d point = pointAt(from.point, to.point, from.bulge, fraction);
  mVertices[segment].bulge = from.bulge == 0.0 ? 0.0 : bulgeOf(grown);
  // The grown segment again spans one unit of parameter, so the new end is at 0 or numSegments(),
  // not at newParam.
  mVertices[atStart ? 0 : segment + 1].point = point;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::extend(bool extendStart, const KyGePoint3d& toPoint)
{
  if (mClosed)
    return Kymo::eNotApplicable;
  if (numSegments() == 0)
    return Kymo::eDegenerateGeometry;
  const KyGePoint2d point = mOcs.toPlane(toPoint);
  // toPlane() drops the height, so a point off the polyline's plane does not come back to itself.
  if (!mOcs.toWorld(point).isEqualTo(toPoint))
    return Kymo::eInvalidInput;
  const unsigned segment = extendStart ? 0 : numSegments() - 1;
  const Vertex& from = mVertices[segment];
  const KyGePoint2d& to = mVertices[segment + 1].point;
  const KyGePoint2d& end = extendStart ? from.point : to;
  if (end.isEqualTo(point))
    return Kymo::eOk;
  // Where along the end segment's line or circle the point lies.
  double fraction = 0.0;
  if (const double bulge = drawnBulge(from.point, to, from.bulge); bulge == 0.0) {
    const KyGeVector2d along = to - from.point;
    fraction = (point - from.point).dotProduct(along) / along.lengthSqrd();
    if (!(from.point + along * fraction).isEqualTo(point))
      return Kymo::eInvalidInput;
  } else {
    const KyGePoint2d centre = centreOf(from.point, to, bulge);
    if (std::abs(point.distanceTo(centre) - from.point.distanceTo(centre)) > equalPoint())
      return Kymo::eInvalidInput;
    const double sweep = sweepOf(bulge);
    const double turned = turnedAngle(from.point - centre, point - centre, sweep);
    // Turning is measured from the segment's start in its own sense, so reaching back from the
    // start takes the rest of the circle. On a 90 degree arc, a point at 270 gives -1 for the
    // start, and one at 180 gives 2 for the end. For the start, a point on the arc itself gives a
    // fraction that grows past a full turn, which extend(double) refuses.
    fraction = extendStart ? -(kTwoPi - turned) / std::abs(sweep) : turned / std::abs(sweep);
  }
  const bool beyond = extendStart ? fraction < 0.0 : fraction > 1.0;
  if (!beyond)
    return Kymo::eInvalidInput;
  return extend(extendStart ? fraction : segment + fraction);
}

// ---- spline ----

Kymo::ErrorStatus KyDbPolyline::getSpline(std::unique_ptr<KyDbSpline>& spline) const
{
  const unsigned segments = numSegments();
  if (segments == 0)
    return Kymo::eInvalidInput;
  const bool arcs = std::any_of(mVertices.begin(), mVertices.end(),
                                [](const Vertex& v) { return v.bulge != 0.0; });
  // One degree serves the whole spline, so a single arc makes the lines quadratic too; each gets
  // its midpoint as an extra control point of weight 1, which leaves it straight.
  const int degree = arcs ? 2 : 1;
  std::vector<KyGePoint3d> points{mOcs.toWorld(mVertices.front().point)};
  std::vector<double> weights{1.0};
  std::vector<double> knots(std::size_t(degree + 1), 0.0);
  // Each piece ends on a knot of multiplicity `degree`: the path may turn there.
  const auto endPiece = [&](const KyGePoint3d& end, double knot) {
    points.push_back(end);
    weights.push_back(1.0);
    knots.insert(knots.end(), std::size_t(degree), knot);
  };
  for (unsigned i = 0; i < segments; ++i) {
    std::unique_ptr<KyGeCurve3d> segment;
    segmentAt(i, segment);
    KyGeInterval range;
    segment->getInterval(range);
    const auto* arc = segment->type() == KyGe::kCircArc3d
                          ? static_cast<const KyGeCircArc3d*>(segment.get())
                          : nullptr;
    if (!arc) {
      if (degree == 2) {
        points.push_back(segment->evalPoint((range.lowerBound() + range.upperBound()) / 2.0));
        weights.push_back(1.0);
      }
      endPiece(segment->evalPoint(range.upperBound()), i + 1.0);
      continue;
    }
    // The middle control point is where the piece's end tangents meet.
    const double sweep = range.upperBound() - range.lowerBound();
    // The small allowance keeps an exact quarter turn from being rounded up to two pieces. A half
    // circle makes two, with knots at i + 0.5 and i + 1.
    const int pieces = std::max(1, int(std::ceil(sweep / (std::numbers::pi / 2.0) - 1e-9)));
    const double half = sweep / pieces / 2.0;
    for (int k = 0; k < pieces; ++k) {
      const double from = range.lowerBound() + 2.0 * half * k;
      const KyGeVector3d middle = arc->evalPoint(from + half) - arc->center();
      // The tangents meet on the bisector at radius / cos(half). With the weight cos(half) the
      // piece is an exact arc; quarter turns at most keep that cosine well above zero.
      points.push_back(arc->center() + middle / std::cos(half));
      weights.push_back(std::cos(half));
      endPiece(arc->evalPoint(from + 2.0 * half), i + double(k + 1) / pieces);
    }
  }
  // Completes the end knot's multiplicity of degree + 1. Two straight segments give the knots 0,
  // 0, 1, 2, 2 for their three points.
  knots.push_back(segments);
  auto made = std::make_unique<KyDbSpline>();
  if (auto es = made->setNurbsData(degree, points, knots, arcs ? weights : std::vector<double>{});
      es != Kymo::eOk)
    return es;
  made->setPropertiesFrom(*this);
  spline = std::move(made);
  return Kymo::eOk;
}
