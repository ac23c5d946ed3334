// KyDbHatch.cpp - hatch pattern settings, boundary loops and filing.
#include "KyDbHatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbAngles.h"
#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeCubicSplineCurve3d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeNurbCurve3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps a hatch as boundary loops in plane coordinates, placed in space by a normal and an
// elevation, and turns them into world curves when the extents are asked for. A loop is either a
// polyline with one bulge per vertex or a list of edges, and one validity check holds appended and
// filed loops to that. The pattern's line families are the stored ones or, with none stored,
// derived from type, angle, scale and spacing. Both readers gather loops and lines aside and check
// the whole once everything is read.
KYRX_DEFINE_MEMBERS_DXF(KyDbHatch, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbHatch), "HATCH", nullptr)

namespace {
// Radians in one degree: pattern and edge angles are divided by it on the way to DXF and
// multiplied by it on the way back.
constexpr double kDegree = std::numbers::pi / 180.0;
/// The most room a count in a file makes for the list it announces: a damaged
/// count costs no memory, a longer list grows as it is read.
constexpr std::int64_t kMostAnnounced = 256;
/// The spacing of the lines drawn for a named pattern at scale 1.
constexpr double kNamedPatternSpace = 3.175;

bool isFinite(const KyGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool isFinite(const KyGeVector2d& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// An empty list passes, so a pattern line without dashes or a gradient without colors is valid.
template <class T, class Test> bool allOf(const std::vector<T>& values, Test test)
{
  return std::all_of(values.begin(), values.end(), test);
}

bool isFiniteValue(double value)
{
  return std::isfinite(value);
}

KyGePoint3d inPlane(const KyGePoint2d& p)
{
  return {p.x, p.y, 0.0};
}

KyGeVector3d inPlane(const KyGeVector2d& v)
{
  return {v.x, v.y, 0.0};
}

/// The sweep of an arc from its start angle to its end in its direction, in (0, 2 pi].
double sweepOf(const KyDbHatch::Edge& e)
{
  // Counter-clockwise from 350 to 10 degrees the difference is -340; fmod keeps the sign, and
  // adding a full turn gives 20. Equal angles give 0 and so a full turn, which is how a whole
  // circle is expressed.
  const double sweep =
      std::fmod(e.ccw ? e.endAngle - e.startAngle : e.startAngle - e.endAngle, kTwoPi);
  return sweep <= 0 ? sweep + kTwoPi : sweep;
}

/// The points a spline edge is given by, its control points or else its fit points, in the plane.
std::vector<KyGePoint3d> splinePoints(const KyDbHatch::Edge& e)
{
  const auto& given =
      e.spline().controlPoints.empty() ? e.spline().fitPoints : e.spline().controlPoints;
  std::vector<KyGePoint3d> points;
  points.reserve(given.size());
  for (const KyGePoint2d& p : given)
    points.push_back(inPlane(p));
  return points;
}

// Control points win over fit points when an edge has both. The result is null when the ge library
// refuses the data, and callers must test for that.
std::unique_ptr<KyGeCurve3d> splineCurve(const KyDbHatch::Edge& e)
{
  const std::vector<KyGePoint3d> points = splinePoints(e);
  if (e.spline().controlPoints.empty()) {
    auto fitted = std::make_unique<KyGeCubicSplineCurve3d>();
    if (fitted->set(points, inPlane(e.spline().startTangent), inPlane(e.spline().endTangent)) !=
        Kymo::eOk)
      return nullptr;
    return fitted;
  }
  auto curve = std::make_unique<KyGeNurbCurve3d>();
  if (curve->set(e.spline().degree, KyGeKnotVector(e.spline().knots), points, e.spline().weights,
                 e.spline().periodic) != Kymo::eOk)
    return nullptr;
  return curve;
}

/// Whether `splineCurve` makes a curve of the edge: every hatch read asks, so
/// the data are only checked, as the curve would check them, where no periodic
/// curve needs trying.
bool makesSplineCurve(const KyDbHatch::Edge& e)
{
  // This choice has to match the one in splineCurve; otherwise an edge could pass here and later
  // give no curve.
  if (e.spline().controlPoints.empty()) {
    KyGeKnotVector knots;
    std::vector<KyGePoint3d> spans;
    return KyGeCubicSplineCurve3d::interpolate(splinePoints(e), inPlane(e.spline().startTangent),
                                               inPlane(e.spline().endTangent), knots,
                                               spans) == Kymo::eOk;
  }
  if (e.spline().periodic)
    return splineCurve(e) != nullptr;
  KyGeKnotVector knots(e.spline().knots);
  return KyGeSplineEnt3d::checkSpline(e.spline().degree, knots, splinePoints(e),
                                      e.spline().weights) == Kymo::eOk;
}

bool isValidEdge(const KyDbHatch::Edge& e)
{
  using Edge = KyDbHatch::Edge;
  switch (e.kind) {
  case Edge::kLine:
    return isFinite(e.start) && isFinite(e.end);
  case Edge::kCirArc:
    return isFinite(e.center) && std::isfinite(e.radius) && e.radius > 0 &&
           std::isfinite(e.startAngle) && std::isfinite(e.endAngle);
  case Edge::kEllipArc:
    // A ratio above 1 is refused, as the major axis would no longer be the longer one; loopsBox
    // relies on its length being the largest reach. NaN fails both comparisons.
    return isFinite(e.center) && isFinite(e.majorAxis) && !e.majorAxis.isZeroLength() &&
           e.ratio > 0 && e.ratio <= 1 && std::isfinite(e.startAngle) && std::isfinite(e.endAngle);
  case Edge::kSpline:
    return makesSplineCurve(e);
  }
  // The readers cast whatever number the file holds to a kind. One that matches no case ends here
  // and makes its loop invalid.
  return false;
}

bool isValidLoop(const KyDbHatch::Loop& loop)
{
  // The polyline flag decides which lists must be filled and which must be empty. Equal counts of
  // bulges and vertices matter because other methods index the bulges by vertex.
  if (loop.type & KyDbHatch::kPolyline)
    return loop.vertices.size() >= 2 && loop.edges.empty() &&
           loop.bulges.size() == loop.vertices.size() &&
           allOf(loop.vertices, [](const KyGePoint2d& p) { return isFinite(p); }) &&
           allOf(loop.bulges, isFiniteValue);
  return !loop.edges.empty() && loop.vertices.empty() && loop.bulges.empty() &&
         allOf(loop.edges, isValidEdge);
}

bool isValidPatternLine(const KyDbHatch::PatternLine& line)
{
  return std::isfinite(line.angle) && isFinite(line.base) && isFinite(line.offset) &&
         allOf(line.dashes, isFiniteValue);
}

bool isValidGradient(const KyDbHatch::Gradient& g)
{
  // Color positions must lie from 0 to 1; NaN fails both comparisons and is refused too.
  return std::isfinite(g.angle) && std::isfinite(g.shift) && std::isfinite(g.tint) &&
         allOf(g.colors,
               [](const KyDbHatch::GradientColor& c) { return c.value >= 0.0 && c.value <= 1.0; });
}

/// Equal line families, but for the rounding of their angles through degrees.
bool isSameFamilies(const std::vector<KyDbHatch::PatternLine>& a,
                    const std::vector<KyDbHatch::PatternLine>& b)
{
  constexpr double kClose = 1e-9;
  // The allowance is 1e-9 near zero and grows with the value, to about 1e-6 at 1000. Dashes are
  // compared exactly, as they aren't converted between degrees and radians.
  auto near = [](double x, double y) { return std::fabs(x - y) <= kClose * (1 + std::fabs(x)); };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& p, const auto& q) {
    return near(p.angle, q.angle) && near(p.base.x, q.base.x) && near(p.base.y, q.base.y) &&
           near(p.offset.x, q.offset.x) && near(p.offset.y, q.offset.y) && p.dashes == q.dashes;
  });
}

KyGePoint2d pointAt(const KyGePoint2d& center, double radius, double angle)
{
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

double angleOf(const KyGePoint2d& center, const KyGePoint2d& point)
{
  return std::atan2(point.y - center.y, point.x - center.x);
}

/// The edge as a world curve.
std::unique_ptr<KyGeCurve3d> edgeCurve(const KyDbOcs& ocs, const KyDbHatch::Edge& e)
{
  // A line placed at once: a segment of no length can't be moved.
  if (e.kind == KyDbHatch::Edge::kLine)
    return std::make_unique<KyGeLineSeg3d>(ocs.toWorld(e.start), ocs.toWorld(e.end));
  // An edge that gives no plane curve gives no world curve either, and the null goes on to the
  // caller.
  std::unique_ptr<KyGeCurve3d> curve = e.planeCurve();
  if (curve)
    curve->transformBy(ocs.toWorld());
  return curve;
}

/// A plane vector through the transform (its linear part).
KyGeVector2d movedVector(const KyDbOcsTransform& move, const KyGeVector2d& v)
{
  // Subtracting the image of the origin cancels the shift: if (0, 0) goes to (5, 0) and (1, 0)
  // goes to (7, 0), the vector becomes (2, 0).
  return move.apply(KyGePoint2d(v.x, v.y)) - move.apply(KyGePoint2d(0, 0));
}

// Works on its own copy of the edge and returns it. Each kind moves its own defining data, and
// circular arcs are handled after the switch.
KyDbHatch::Edge movedEdge(const KyDbOcsTransform& move, KyDbHatch::Edge e)
{
  using Edge = KyDbHatch::Edge;
  auto movePoints = [&move](std::vector<KyGePoint2d>& points) {
    for (KyGePoint2d& p : points)
      p = move.apply(p);
  };
  switch (e.kind) {
  case Edge::kLine:
    e.start = move.apply(e.start);
    e.end = move.apply(e.end);
    return e;
  case Edge::kEllipArc:
    // A mirror runs the parameters the other way round.
    e.center = move.apply(e.center);
    // The moved axis carries both the turn and the scale. The ratio can stay, because hasArcs()
    // makes transformBy ask for a uniform scale when there are elliptical arcs.
    e.majorAxis = movedVector(move, e.majorAxis);
    if (move.mirrored())
      e.startAngle = -e.startAngle, e.endAngle = -e.endAngle, e.ccw = !e.ccw;
    return e;
  case Edge::kSpline:
    // Moving the defining points moves the curve; degree, knots and weights don't depend on the
    // placement and stay. The tangents are directions, so they go through without the shift.
    movePoints(e.spline().controlPoints);
    movePoints(e.spline().fitPoints);
    e.spline().startTangent = movedVector(move, e.spline().startTangent);
    e.spline().endTangent = movedVector(move, e.spline().endTangent);
    return e;
  case Edge::kCirArc:
    break;
  }
  // Both ends must be worked out before the center and radius below are overwritten. The new
  // angles are then measured from the moved center to the moved ends, which covers turns and
  // mirrors alike.
  const KyGePoint2d start = move.apply(pointAt(e.center, e.radius, e.startAngle));
  const KyGePoint2d end = move.apply(pointAt(e.center, e.radius, e.endAngle));
  e.center = move.apply(e.center);
  e.radius *= move.scale();
  e.startAngle = angleOf(e.center, start);
  e.endAngle = angleOf(e.center, end);
  // Flips the direction exactly when the transform mirrors: true with a mirror gives false, and
  // without one it stays true.
  e.ccw = e.ccw != move.mirrored();
  return e;
}

KyDbHatch::PatternLine movedLine(const KyDbOcsTransform& move, KyDbHatch::PatternLine line)
{
  // Moving a unit vector along the line and measuring its angle again handles a mirror as well as
  // a turn, which adding a rotation angle wouldn't.
  const KyGeVector2d along =
      movedVector(move, KyGeVector2d(std::cos(line.angle), std::sin(line.angle)));
  line.angle = std::atan2(along.y, along.x);
  line.base = move.apply(line.base);
  line.offset = movedVector(move, line.offset);
  for (double& dash : line.dashes)
    dash *= move.scale();
  return line;
}
} // namespace

const KyDbHatch::Spline KyDbHatch::Edge::kNoSpline{};

// The spline data sit behind an owning pointer, so they need a deep copy written out by hand. A
// field added to the edge must be added here and in operator== too, or copies lose it and
// comparisons miss it.
KyDbHatch::Edge::Edge(const Edge& other)
    : kind(other.kind), ccw(other.ccw), start(other.start), end(other.end), center(other.center),
      radius(other.radius), startAngle(other.startAngle), endAngle(other.endAngle),
      majorAxis(other.majorAxis), ratio(other.ratio),
      mSpline(other.mSpline ? std::make_unique<Spline>(*other.mSpline) : nullptr)
{
}

KyDbHatch::Edge& KyDbHatch::Edge::operator=(const Edge& other)
{
  // The copy is completed first and then moved in, so running out of memory halfway leaves this
  // edge as it was.
  if (this != &other)
    *this = Edge(other);
  return *this;
}

// Access through a non-const edge creates empty spline data where there are none. Code that only
// looks should hold a const edge, or it allocates for lines and arcs too.
KyDbHatch::Spline& KyDbHatch::Edge::spline()
{
  if (!mSpline)
    mSpline = std::make_unique<Spline>();
  return *mSpline;
}

bool KyDbHatch::Edge::operator==(const Edge& other) const
{
  return kind == other.kind && ccw == other.ccw && start == other.start && end == other.end &&
         center == other.center && radius == other.radius && startAngle == other.startAngle &&
         endAngle == other.endAngle && majorAxis == other.majorAxis && ratio == other.ratio &&
         spline() == other.spline();
}

std::unique_ptr<KyGeCurve3d> KyDbHatch::Edge::planeCurve() const
{
  if (kind == kLine)
    return std::make_unique<KyGeLineSeg3d>(inPlane(start), inPlane(end));
  if (kind == kSpline)
    return splineCurve(*this);
  // A curve runs counter-clockwise about its normal, so a normal pointing down makes it clockwise
  // as seen in the hatch's plane. The arc's reference direction points at the start angle, so its
  // own parameters run from 0 to the sweep.
  const KyGeVector3d z = ccw ? KyGeVector3d(0, 0, 1) : KyGeVector3d(0, 0, -1);
  if (kind == kCirArc)
    return std::make_unique<KyGeCircArc3d>(
        inPlane(center), z, KyGeVector3d(std::cos(startAngle), std::sin(startAngle), 0.0), radius,
        0.0, sweepOf(*this));
  // Clockwise, the minor axis turns the other way and the parameters change sign.
  const double length = majorAxis.length();
  // Written so that NaN is refused along with zero, before the axis is divided by its length.
  if (!(length > 0) || !(ratio > 0))
    return nullptr;
  const KyGeVector3d major = inPlane(majorAxis) / length;
  // Clockwise from 90 degrees to 0 with the major axis along x: the minor axis points to -y, the
  // start becomes -90 and the sweep 90. Parameter -90 lies at +y and parameter 0 at +x, the ends
  // that were meant.
  const double start = ccw ? startAngle : -startAngle;
  return std::make_unique<KyGeEllipArc3d>(inPlane(center), major, z.crossProduct(major), length,
                                          length * ratio, start, start + sweepOf(*this));
}

Kymo::ErrorStatus KyDbHatch::setPattern(HatchPatternType type, const std::string& name)
{
  if (type > kCustomDefined || name.empty())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPatternType = type;
  mPatternName = name;
  return Kymo::eOk;
}

bool KyDbHatch::isSolidFill() const
{
  // Both tests are needed: a user-defined or custom pattern that happens to be named SOLID is
  // drawn with lines.
  return mPatternType == kPreDefined && kydbSymbolNamesEqual(mPatternName, "SOLID");
}

Kymo::ErrorStatus KyDbHatch::setPatternAngle(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mAngle, angle);
}

Kymo::ErrorStatus KyDbHatch::setPatternScale(double scale)
{
  if (!std::isfinite(scale) || scale <= 0)
    return Kymo::eInvalidInput;
  return setField(mScale, scale);
}

Kymo::ErrorStatus KyDbHatch::setPatternSpace(double space)
{
  if (!std::isfinite(space) || space <= 0)
    return Kymo::eInvalidInput;
  return setField(mSpace, space);
}

std::vector<KyDbHatch::PatternLine> KyDbHatch::patternLines() const
{
  // Stored lines win over derived ones, and a solid fill has no lines even when some are stored.
  if (!mPatternLines.empty() || isSolidFill())
    return isSolidFill() ? std::vector<PatternLine>() : mPatternLines;
  // Lines at the angle and spacing, crossed when double, for a user pattern;
  // for a named one the 45-degree lines 1/8 inch apart this host draws.
  auto family = [](double angle, double space) {
    // The offset stands square to the line and is as long as the spacing: angle 0 and spacing 2
    // give (0, 2), and 90 degrees give (-2, 0).
    return PatternLine{angle, {}, {-std::sin(angle) * space, std::cos(angle) * space}, {}};
  };
  if (mPatternType != kUserDefined)
    return {family(mAngle + std::numbers::pi / 4, kNamedPatternSpace * mScale)};
  std::vector<PatternLine> lines{family(mAngle, mSpace)};
  if (mDouble)
    lines.push_back(family(mAngle + std::numbers::pi / 2, mSpace));
  return lines;
}

namespace {

/// Corners of a box around the loops in the hatch's plane: vertices and
/// edge ends, arcs and bulges by their reach.
bool loopsBox(const std::vector<KyDbHatch::Loop>& loops, KyGePoint2d& low, KyGePoint2d& high)
{
  bool any = false;
  auto take = [&](const KyGePoint2d& p, double reach) {
    const KyGePoint2d a(p.x - reach, p.y - reach), b(p.x + reach, p.y + reach);
    // The first point replaces the corners instead of being merged, so what the caller left in
    // them doesn't count.
    low = any ? KyGePoint2d(std::min(low.x, a.x), std::min(low.y, a.y)) : a;
    high = any ? KyGePoint2d(std::max(high.x, b.x), std::max(high.y, b.y)) : b;
    any = true;
  };
  for (const KyDbHatch::Loop& loop : loops) {
    for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
      // A bulged segment strays from its ends by at most its chord times the bulge.
      const KyGePoint2d& next = loop.vertices[(i + 1) % loop.vertices.size()];
      const double bulge = loop.bulges.empty() ? 0.0 : std::abs(loop.bulges[i]);
      // This reach is generous: a half circle has bulge 1, so over a chord of 4 it strays by 2 but
      // 4 is allowed.
      take(loop.vertices[i], bulge * (next - loop.vertices[i]).length());
    }
    for (const KyDbHatch::Edge& edge : loop.edges) {
      take(edge.start, 0.0);
      take(edge.end, 0.0);
      // Takes the whole circle, or a circle with the major radius, even for a short arc. The box
      // may come out too large, which can only raise the line count taken from it.
      if (edge.kind == KyDbHatch::Edge::kCirArc)
        take(edge.center, edge.radius);
      else if (edge.kind == KyDbHatch::Edge::kEllipArc)
        take(edge.center, edge.majorAxis.length());
      for (const KyGePoint2d& p : edge.spline().controlPoints)
        take(p, 0.0);
      for (const KyGePoint2d& p : edge.spline().fitPoints)
        take(p, 0.0);
    }
  }
  return any;
}

} // namespace

// Tells whether the pattern can reasonably be drawn, by counting the lines each family would put
// across the loops' box. It changes nothing in the hatch. Without loops there is no box and the
// result is eNotApplicable; a solid fill has no families and passes.
Kymo::ErrorStatus KyDbHatch::evaluateHatch() const
{
  KyGePoint2d low, high;
  if (!loopsBox(mLoops, low, high))
    return Kymo::eNotApplicable;
  // Counted as a double, so a tiny spacing over a huge box gives a large number and not an integer
  // overflow.
  double count = 0.0;
  for (const PatternLine& line : patternLines()) {
    // Lines run through the base point and every offset on across the box.
    const KyGeVector2d across(-std::sin(line.angle), std::cos(line.angle));
    // Only the part of the offset square to the line separates the lines; the part along it just
    // staggers them. An offset of (1, 3) at angle 0 gives spacing 3.
    const double spacing = std::abs(line.offset.dotProduct(across));
    // Guards the divisions below; written this way it refuses NaN as well as lines that fall on
    // each other.
    if (!(spacing > KyGeContext::gTol.equalPoint()))
      return Kymo::eHatchTooDense;
    // The bounds start inside out, so the first corner sets both. All four corners are needed, as
    // the extreme ones change with the line's angle.
    double from = 1e300, to = -1e300;
    for (const KyGePoint2d& corner :
         {low, high, KyGePoint2d(low.x, high.y), KyGePoint2d(high.x, low.y)}) {
      const double at = (corner - line.base).dotProduct(across);
      from = std::min(from, at);
      to = std::max(to, at);
    }
    // Lines lie at whole multiples of the spacing from the base point. From 0 to 10 at spacing 3
    // that is 3 - 0 + 1 = 4 lines, at 0, 3, 6 and 9; from 1 to 2 it is 0 - 1 + 1 = 0.
    count += std::floor(to / spacing) - std::ceil(from / spacing) + 1;
    // The limit holds for the families together, and testing inside the loop stops at the first
    // one that goes over.
    if (!(count <= kMaxPatternLines))
      return Kymo::eHatchTooDense;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbHatch::setPatternLines(const std::vector<PatternLine>& lines)
{
  if (!allOf(lines, isValidPatternLine))
    return Kymo::eInvalidInput;
  return setField(mPatternLines, lines);
}

Kymo::ErrorStatus KyDbHatch::setSeedPoints(const std::vector<KyGePoint2d>& seeds)
{
  if (!allOf(seeds, [](const KyGePoint2d& p) { return isFinite(p); }))
    return Kymo::eInvalidInput;
  return setField(mSeeds, seeds);
}

Kymo::ErrorStatus KyDbHatch::setGradient(const Gradient& gradient)
{
  if (!isValidGradient(gradient))
    return Kymo::eInvalidInput;
  return setField(mGradient, gradient);
}

Kymo::ErrorStatus KyDbHatch::setHatchStyle(HatchStyle style)
{
  if (style > kIgnore)
    return Kymo::eInvalidInput;
  return setField(mStyle, style);
}

Kymo::ErrorStatus KyDbHatch::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsFinite(normal) || normal.isZeroLength())
    return Kymo::eInvalidInput;
  // Kept at unit length. The loops keep their plane coordinates, so a new normal or elevation
  // moves the hatch in space.
  return setField(mOcs.normal, normal.normal());
}

Kymo::ErrorStatus KyDbHatch::setElevation(double elevation)
{
  if (!std::isfinite(elevation))
    return Kymo::eInvalidInput;
  return setField(mOcs.elevation, elevation);
}

// Both appendLoop forms end here, so a loop is checked before write access is asked for and before
// the list changes.
Kymo::ErrorStatus KyDbHatch::appendChecked(Loop loop)
{
  if (!isValidLoop(loop))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLoops.push_back(std::move(loop));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbHatch::appendLoop(std::int32_t type, const std::vector<KyGePoint2d>& vertices,
                                        const std::vector<double>& bulges)
{
  // Setting the flag here, whatever the caller passed, sends the loop down the polyline branch of
  // isValidLoop; the form taking edges clears it for the same reason. No bulges at all means
  // straight segments, while a list of the wrong length is refused.
  Loop loop{type | kPolyline, vertices, bulges, {}};
  if (bulges.empty())
    loop.bulges.assign(vertices.size(), 0.0);
  return appendChecked(std::move(loop));
}

Kymo::ErrorStatus KyDbHatch::appendLoop(std::int32_t type, const std::vector<Edge>& edges)
{
  return appendChecked({type & ~kPolyline, {}, {}, edges});
}

Kymo::ErrorStatus KyDbHatch::getLoopAt(int index, Loop& loop) const
{
  if (index < 0 || index >= numLoops())
    return Kymo::eInvalidIndex;
  loop = mLoops[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbHatch::removeLoopAt(int index)
{
  if (index < 0 || index >= numLoops())
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Loops after this one move down by one index, so a caller removing several should go from the
  // last to the first.
  mLoops.erase(mLoops.begin() + index);
  return Kymo::eOk;
}

void KyDbHatch::getEcs(KyGeMatrix3d& ecs) const
{
  // Made from the normal alone. The elevation shows in getPlane(), whose origin is the plane's
  // point (0, 0) in world coordinates.
  ecs.setToPlaneToWorld(mOcs.normal);
}

Kymo::ErrorStatus KyDbHatch::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mOcs.toWorld(KyGePoint2d(0, 0)), mOcs.normal);
  return Kymo::eOk;
}

bool KyDbHatch::hasArcs() const
{
  // Tells transformBy whether a uniform scale is required: a stretched circular arc isn't circular
  // any more. Splines don't count, as moving their points gives the right curve under an uneven
  // scale too.
  return std::any_of(mLoops.begin(), mLoops.end(), [](const Loop& loop) {
    return std::any_of(loop.bulges.begin(), loop.bulges.end(), [](double b) { return b != 0; }) ||
           std::any_of(loop.edges.begin(), loop.edges.end(), [](const Edge& e) {
             return e.kind == Edge::kCirArc || e.kind == Edge::kEllipArc;
           });
  });
}

Kymo::ErrorStatus KyDbHatch::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  // All that can be refused is refused before the first change. From here on the loops, lines,
  // seeds and plane must change together, since their coordinates mean something only in the plane
  // they belong to.
  if (auto es = move.set(mOcs, xform, hasArcs()); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (Loop& loop : mLoops) {
    for (KyGePoint2d& vertex : loop.vertices)
      vertex = move.apply(vertex);
    // A bulge's sign says on which side the arc lies, and a mirror swaps the sides. Its size is a
    // ratio and doesn't scale.
    for (double& bulge : loop.bulges)
      bulge = move.mirrored() ? -bulge : bulge;
    for (Edge& edge : loop.edges)
      edge = movedEdge(move, edge);
  }
  for (PatternLine& line : mPatternLines)
    line = movedLine(move, line);
  for (KyGePoint2d& seed : mSeeds)
    seed = move.apply(seed);
  // The pattern turns and scales with the hatch.
  const KyGePoint2d origin = move.apply({0, 0});
  // The pattern's direction is moved as a point, and the moved origin is taken off again to leave
  // only the turn.
  const KyGePoint2d along = move.apply({std::cos(mAngle), std::sin(mAngle)});
  mAngle = std::atan2(along.y - origin.y, along.x - origin.x);
  // Scale and spacing both follow: derived lines use one or the other depending on the pattern
  // type, and stored lines were moved above.
  mScale *= move.scale();
  mSpace *= move.scale();
  mOcs = move.to();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbHatch::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  auto add = [&extents](const KyGeCurve3d& curve) {
    KyGePoint3d low, high;
    curve.orthoBoundBlock().getMinMaxPoints(low, high);
    extents.addExt(KyDbExtents(low, high));
  };
  for (const Loop& loop : mLoops) {
    const std::size_t n = loop.vertices.size();
    // The modulo adds the closing segment from the last vertex to the first. Reading the bulge by
    // vertex index relies on isValidLoop having matched the two lists.
    for (std::size_t i = 0; i < n; ++i)
      add(*kydbBulgeSegment(mOcs, loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i]));
    for (const Edge& edge : loop.edges)
      if (auto curve = edgeCurve(mOcs, edge))
        add(*curve);
  }
  return extents.isEmpty() ? Kymo::eNotApplicable : Kymo::eOk;
}

void KyDbHatch::listData() const
{
  kyutPrintf("  Pattern: \"%s\"  %d loops%s\n", mPatternName.c_str(), numLoops(),
             mAssociative ? "  associative" : "");
}

namespace {
void writeDoubles(KyDbQdfFiler* filer, const std::vector<double>& values)
{
  filer->writeUInt32(static_cast<std::uint32_t>(values.size()));
  for (double value : values)
    filer->writeDouble(value);
}

void writePoints(KyDbQdfFiler* filer, const std::vector<KyGePoint2d>& points)
{
  filer->writeUInt32(static_cast<std::uint32_t>(points.size()));
  for (const KyGePoint2d& point : points)
    filer->writePoint2d(point);
}

void readDoubles(KyDbQdfFiler* filer, std::vector<double>& values)
{
  std::uint32_t count = 0;
  // The second argument is the bytes one element takes in the file: 8 for a double here, 16 for a
  // point in readPoints. After a failed count the list is emptied, so a damaged number doesn't
  // size it.
  filer->readCount(&count, 8);
  values.resize(filer->filerStatus() == Kymo::eOk ? count : 0);
  for (double& value : values)
    filer->readDouble(&value);
}

void readPoints(KyDbQdfFiler* filer, std::vector<KyGePoint2d>& points)
{
  std::uint32_t count = 0;
  filer->readCount(&count, 16);
  points.resize(filer->filerStatus() == Kymo::eOk ? count : 0);
  for (KyGePoint2d& point : points)
    filer->readPoint2d(&point);
}

/// What elliptical arcs and splines carry beyond the fields every edge files.
void qdfOutCurveData(KyDbQdfFiler* filer, const KyDbHatch::Edge& e)
{
  // Must write the same fields in the same order as qdfInCurveData reads them. The kind is filed
  // ahead of them, as it alone tells the reader what follows.
  if (e.kind == KyDbHatch::Edge::kEllipArc) {
    filer->writeVector2d(e.majorAxis);
    filer->writeDouble(e.ratio);
  } else if (e.kind == KyDbHatch::Edge::kSpline) {
    filer->writeInt16(static_cast<std::int16_t>(e.spline().degree));
    filer->writeBool(e.spline().periodic);
    writeDoubles(filer, e.spline().knots);
    writeDoubles(filer, e.spline().weights);
    writePoints(filer, e.spline().controlPoints);
    writePoints(filer, e.spline().fitPoints);
    filer->writeVector2d(e.spline().startTangent);
    filer->writeVector2d(e.spline().endTangent);
  }
}

void qdfInCurveData(KyDbQdfFiler* filer, KyDbHatch::Edge& e)
{
  if (e.kind == KyDbHatch::Edge::kEllipArc) {
    filer->readVector2d(&e.majorAxis);
    filer->readDouble(&e.ratio);
  } else if (e.kind == KyDbHatch::Edge::kSpline) {
    // The degree is held as an int but filed in 16 bits, so it is read through a variable of the
    // filed size.
    std::int16_t degree = 0;
    filer->readInt16(&degree);
    e.spline().degree = degree;
    filer->readBool(&e.spline().periodic);
    readDoubles(filer, e.spline().knots);
    readDoubles(filer, e.spline().weights);
    readPoints(filer, e.spline().controlPoints);
    readPoints(filer, e.spline().fitPoints);
    filer->readVector2d(&e.spline().startTangent);
    filer->readVector2d(&e.spline().endTangent);
  }
}
} // namespace

Kymo::ErrorStatus KyDbHatch::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The file carries no field names: qdfInFields must read in exactly this order, and new fields
  // belong at the end.
  filer->writeUInt8(mPatternType);
  filer->writeString(mPatternName);
  for (double value : {mAngle, mScale, mSpace, mOcs.elevation})
    filer->writeDouble(value);
  filer->writeBool(mDouble);
  filer->writeBool(mAssociative);
  filer->writeUInt8(mStyle);
  filer->writeVector3d(mOcs.normal);
  filer->writeUInt32(static_cast<std::uint32_t>(mLoops.size()));
  for (const Loop& loop : mLoops) {
    filer->writeInt32(loop.type);
    filer->writeUInt32(static_cast<std::uint32_t>(loop.vertices.size()));
    for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
      filer->writePoint2d(loop.vertices[i]);
      filer->writeDouble(loop.bulges[i]);
    }
    filer->writeUInt32(static_cast<std::uint32_t>(loop.edges.size()));
    for (const Edge& e : loop.edges) {
      filer->writeUInt8(e.kind);
      // Each edge files these common fields whether its kind uses them or not, which gives every
      // edge the same fixed start of 74 bytes.
      for (const KyGePoint2d& p : {e.start, e.end, e.center})
        filer->writePoint2d(p);
      for (double value : {e.radius, e.startAngle, e.endAngle})
        filer->writeDouble(value);
      filer->writeBool(e.ccw);
      qdfOutCurveData(filer, e);
    }
  }
  // Drawings of earlier versions end here.
  filer->writeUInt32(static_cast<std::uint32_t>(mPatternLines.size()));
  for (const PatternLine& line : mPatternLines) {
    filer->writeDouble(line.angle);
    filer->writePoint2d(line.base);
    filer->writeVector2d(line.offset);
    writeDoubles(filer, line.dashes);
  }
  writePoints(filer, mSeeds);
  filer->writeString(mGradient.name);
  for (double value : {mGradient.angle, mGradient.shift, mGradient.tint})
    filer->writeDouble(value);
  filer->writeBool(mGradient.oneColor);
  filer->writeUInt32(static_cast<std::uint32_t>(mGradient.colors.size()));
  for (const GradientColor& color : mGradient.colors) {
    filer->writeDouble(color.value);
    filer->writeInt16(color.index);
    filer->writeInt32(color.rgb);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbHatch::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Read as raw numbers first, because a value outside the enums has to be noticed before it is
  // turned into one.
  std::uint8_t type = 0, style = 0;
  filer->readUInt8(&type);
  filer->readString(&mPatternName);
  for (double* value : {&mAngle, &mScale, &mSpace, &mOcs.elevation})
    filer->readDouble(value);
  filer->readBool(&mDouble);
  filer->readBool(&mAssociative);
  filer->readUInt8(&style);
  filer->readVector3d(&mOcs.normal);
  std::uint32_t count = 0;
  // A loop takes at least 12 bytes: its type and two counts of 4 bytes each. This and the other
  // sizes below must change when the written fields do.
  filer->readCount(&count, 12);
  std::vector<Loop> loops(filer->filerStatus() == Kymo::eOk ? count : 0);
  for (Loop& loop : loops) {
    std::uint32_t vertices = 0, edges = 0;
    filer->readInt32(&loop.type);
    // A vertex with its bulge takes 24 bytes, three doubles. Leaving the loop on failure is
    // enough, as the status check further down returns before the loops are stored.
    if (filer->readCount(&vertices, 24) != Kymo::eOk)
      break;
    loop.vertices.resize(vertices);
    loop.bulges.resize(vertices);
    for (std::uint32_t i = 0; i < vertices; ++i) {
      filer->readPoint2d(&loop.vertices[i]);
      filer->readDouble(&loop.bulges[i]);
    }
    // 74 is what any edge writes: 1 for the kind, 48 for three points, 24 for three doubles and 1
    // for the direction.
    if (filer->readCount(&edges, 74) != Kymo::eOk)
      break;
    loop.edges.resize(edges);
    for (Edge& e : loop.edges) {
      std::uint8_t kind = 0;
      filer->readUInt8(&kind);
      e.kind = Edge::Kind(kind);
      for (KyGePoint2d* p : {&e.start, &e.end, &e.center})
        filer->readPoint2d(p);
      for (double* value : {&e.radius, &e.startAngle, &e.endAngle})
        filer->readDouble(value);
      filer->readBool(&e.ccw);
      qdfInCurveData(filer, e);
    }
  }
  std::vector<PatternLine> lines;
  std::vector<KyGePoint2d> seeds;
  Gradient gradient;
  // Older data end after the loops. The lines, seeds and gradient then stay empty, and the
  // families are derived from the pattern settings.
  if (filer->filerStatus() == Kymo::eOk && filer->bytesRemaining() > 0) {
    std::uint32_t lineCount = 0, colorCount = 0;
    // An angle, a base point, an offset and a dash count make 8 + 16 + 16 + 4 = 44 bytes; a
    // gradient color below takes 8 + 2 + 4 = 14.
    filer->readCount(&lineCount, 44);
    lines.resize(filer->filerStatus() == Kymo::eOk ? lineCount : 0);
    for (PatternLine& line : lines) {
      filer->readDouble(&line.angle);
      filer->readPoint2d(&line.base);
      filer->readVector2d(&line.offset);
      readDoubles(filer, line.dashes);
    }
    readPoints(filer, seeds);
    filer->readString(&gradient.name);
    for (double* value : {&gradient.angle, &gradient.shift, &gradient.tint})
      filer->readDouble(value);
    filer->readBool(&gradient.oneColor);
    filer->readCount(&colorCount, 14);
    gradient.colors.resize(filer->filerStatus() == Kymo::eOk ? colorCount : 0);
    for (GradientColor& color : gradient.colors) {
      filer->readDouble(&color.value);
      filer->readInt16(&color.index);
      filer->readInt32(&color.rgb);
    }
  }
  // On a read error the loops, lines, seeds and gradient keep their former contents, while the
  // settings read straight into members above may already have changed.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mPatternLines = std::move(lines);
  mSeeds = std::move(seeds);
  mGradient = std::move(gradient);
  // The members get a legal enum value even from bad data, while the raw number is tested below: a
  // type past the last one is stored as kCustomDefined and still reported as an error.
  mPatternType = HatchPatternType(std::min<std::uint8_t>(type, kCustomDefined));
  mStyle = HatchStyle(std::min<std::uint8_t>(style, kIgnore));
  if (type > kCustomDefined || style > kIgnore || mPatternName.empty() || !(mScale > 0) ||
      !(mSpace > 0) || !kydbIsFinite(mOcs.normal) || mOcs.normal.isZeroLength() ||
      !std::all_of(loops.begin(), loops.end(), isValidLoop) ||
      !allOf(mPatternLines, isValidPatternLine) || !isValidGradient(mGradient))
    filer->setError(Kymo::eInvalidInput, "hatch pattern or loops are invalid");
  // Moved last, because the check above still reads the local list.
  mLoops = std::move(loops);
  return filer->filerStatus();
}

namespace {
/// Files give a clockwise arc's angles as seen from the other side of the
/// plane, where it runs counter-clockwise: the host's angles, signs turned.
double fileAngle(const KyDbHatch::Edge& e, double angle)
{
  // A clockwise arc from 90 to 0 degrees is filed as -90 to 0. Turning the sign twice gives the
  // first value back, so the reader uses the same function.
  return e.ccw ? angle : -angle;
}

void dxfOutEdge(KyDbDxfFiler* filer, const KyDbHatch::Edge& e)
{
  using Edge = KyDbHatch::Edge;
  // The enum's own value goes into the file and is cast back on reading, so renumbering the kinds
  // would change the format.
  filer->writeInt16(72, e.kind);
  switch (e.kind) {
  case Edge::kLine:
    filer->writePoint2d(10, e.start);
    filer->writePoint2d(11, e.end);
    return;
  case Edge::kCirArc:
  case Edge::kEllipArc:
    filer->writePoint2d(10, e.center);
    if (e.kind == Edge::kCirArc) {
      filer->writeDouble(40, e.radius);
    } else {
      filer->writePoint2d(11, KyGePoint2d(e.majorAxis.x, e.majorAxis.y));
      filer->writeDouble(40, e.ratio);
    }
    filer->writeDouble(50, fileAngle(e, e.startAngle) / kDegree);
    filer->writeDouble(51, fileAngle(e, e.endAngle) / kDegree);
    filer->writeInt16(73, e.ccw ? 1 : 0);
    return;
  case Edge::kSpline:
    break;
  }
  filer->writeInt32(94, e.spline().degree);
  // For a spline, group 73 tells whether weights follow; for an arc, the same code gives the
  // direction.
  filer->writeInt16(73, e.spline().weights.empty() ? 0 : 1);
  filer->writeInt16(74, e.spline().periodic ? 1 : 0);
  // The counts go ahead of their lists so that a reader can make room for them.
  filer->writeInt32(95, static_cast<std::int32_t>(e.spline().knots.size()));
  filer->writeInt32(96, static_cast<std::int32_t>(e.spline().controlPoints.size()));
  for (double knot : e.spline().knots)
    filer->writeDouble(40, knot);
  for (std::size_t i = 0; i < e.spline().controlPoints.size(); ++i) {
    filer->writePoint2d(10, e.spline().controlPoints[i]);
    if (i < e.spline().weights.size())
      filer->writeDouble(42, e.spline().weights[i]);
  }
  // The version the host writes has no fit data in spline edges: only an edge
  // that has fit points gives them, which later versions read.
  if (e.spline().fitPoints.empty())
    return;
  filer->writeInt32(97, static_cast<std::int32_t>(e.spline().fitPoints.size()));
  for (const KyGePoint2d& point : e.spline().fitPoints)
    filer->writePoint2d(11, point);
  filer->writePoint2d(12, KyGePoint2d(e.spline().startTangent.x, e.spline().startTangent.y));
  filer->writePoint2d(13, KyGePoint2d(e.spline().endTangent.x, e.spline().endTangent.y));
}

void dxfOutLoop(KyDbDxfFiler* filer, const KyDbHatch::Loop& loop)
{
  filer->writeInt32(92, loop.type);
  if (loop.type & KyDbHatch::kPolyline) {
    // Bulges are left out when none is set. The reader gives each vertex a bulge of 0 until a
    // group 42 replaces it, so straight loops come back the same.
    const bool bulged = std::any_of(loop.bulges.begin(), loop.bulges.end(),
                                    [](double bulge) { return bulge != 0.0; });
    filer->writeInt16(72, bulged ? 1 : 0);
    filer->writeInt16(73, 1);
    filer->writeInt32(93, static_cast<std::int32_t>(loop.vertices.size()));
    for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
      filer->writePoint2d(10, loop.vertices[i]);
      if (bulged)
        filer->writeDouble(42, loop.bulges[i]);
    }
  } else {
    filer->writeInt32(93, static_cast<std::int32_t>(loop.edges.size()));
    for (const KyDbHatch::Edge& e : loop.edges)
      dxfOutEdge(filer, e);
  }
  // The reader may meet this count right after a spline edge, where it takes 97 as the number of
  // fit points; a 0 makes no room and does no harm.
  filer->writeInt32(97, 0);
}

void dxfOutGradient(KyDbDxfFiler* filer, const KyDbHatch::Gradient& g)
{
  // Group 450 has to be nonzero, as the reader drops the gradient otherwise.
  filer->writeInt32(450, 1);
  filer->writeInt32(451, 0);
  // Filed as it is held, unlike the pattern and edge angles, which go out in degrees.
  filer->writeDouble(460, g.angle);
  filer->writeDouble(461, g.shift);
  filer->writeInt32(452, g.oneColor ? 1 : 0);
  filer->writeDouble(462, g.tint);
  filer->writeInt32(453, static_cast<std::int32_t>(g.colors.size()));
  for (const KyDbHatch::GradientColor& color : g.colors) {
    // The position must come before the color's index and RGB value, because group 463 is what
    // starts a new color on reading.
    filer->writeDouble(463, color.value);
    filer->writeInt16(63, color.index);
    filer->writeInt32(421, color.rgb);
  }
  filer->writeString(470, g.name);
}

/// Where the groups of a hatch are: the boundary, the pattern, the seed points
/// and the gradient follow each other, and some codes mean other things in each.
enum class HatchPart { eHead, eLoops, ePattern, eSeeds, eGradient };
} // namespace

Kymo::ErrorStatus KyDbHatch::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbHatch");
  // The elevation travels as the z of this point. It must stand ahead of the loops, where group 10
  // would be read as a vertex or an edge point.
  filer->writePoint3d(10, KyGePoint3d(0, 0, mOcs.elevation));
  filer->writeVector3d(210, mOcs.normal);
  filer->writeString(2, mPatternName);
  filer->writeInt16(70, isSolidFill() ? 1 : 0);
  filer->writeInt16(71, mAssociative ? 1 : 0);
  filer->writeInt32(91, static_cast<std::int32_t>(mLoops.size()));
  for (const Loop& loop : mLoops)
    dxfOutLoop(filer, loop);
  // This group ends the boundary for the reader; from here on its codes are read as those of the
  // pattern.
  filer->writeInt16(75, mStyle);
  filer->writeInt16(76, mPatternType);
  // A solid fill has no pattern to define.
  if (!isSolidFill()) {
    // Derived families are written out as well, so the file describes the lines in full;
    // dxfInFields recognizes them and doesn't store them.
    const std::vector<PatternLine> lines = patternLines();
    filer->writeDouble(52, mAngle / kDegree);
    filer->writeDouble(41, mScale);
    filer->writeInt16(77, mDouble ? 1 : 0);
    filer->writeInt16(78, static_cast<std::int16_t>(lines.size()));
    for (const PatternLine& line : lines) {
      filer->writeDouble(53, line.angle / kDegree);
      filer->writeDouble(43, line.base.x);
      filer->writeDouble(44, line.base.y);
      filer->writeDouble(45, line.offset.x);
      filer->writeDouble(46, line.offset.y);
      filer->writeInt16(79, static_cast<std::int16_t>(line.dashes.size()));
      for (double dash : line.dashes)
        filer->writeDouble(49, dash);
    }
  }
  // Written even when there are no seeds. It ends the pattern part, so that a following group 10
  // is read as a seed point.
  filer->writeInt32(98, static_cast<std::int32_t>(mSeeds.size()));
  for (const KyGePoint2d& seed : mSeeds)
    filer->writePoint2d(10, seed);
  if (!mGradient.name.empty())
    dxfOutGradient(filer, mGradient);
  return filer->filerStatus();
}

// Takes one group into the loop being read and returns false for a group it has no use for. Groups
// carry no nesting, so the loop's type and the last edge's kind decide what a code means.
bool KyDbHatch::dxfInEdgeGroup(const KyDbDxfItem& item, Loop& loop, KyDbDxfFiler* filer)
{
  // Most groups of a boundary are no points: the point is taken where one is.
  auto point = [&item] {
    const KyGePoint3d p = item.asPoint();
    return KyGePoint2d(p.x, p.y);
  };
  auto vector = [&point] { return point().asVector(); };
  // Counts come before the lists they announce: room is made once.
  const auto announced = [&item] {
    return std::size_t(std::clamp<std::int64_t>(item.asInt(), 0, kMostAnnounced));
  };
  // Must be tested first: in a polyline, group 72 is only the flag for bulges, while below it
  // starts a new edge.
  if (loop.type & kPolyline) {
    if (item.code == 93) {
      loop.vertices.reserve(announced());
      loop.bulges.reserve(announced());
    } else if (item.code == 10) {
      loop.vertices.push_back(point());
      // Each vertex brings a bulge of 0 with it, which keeps the two lists equally long; a group
      // 42 that follows overwrites the last one.
      loop.bulges.push_back(0.0);
    } else if (item.code == 42 && !loop.bulges.empty()) {
      loop.bulges.back() = item.asDouble();
    } else if (item.code == 42) {
      filer->setError(Kymo::eInvalidDxfCode, "hatch bulge before a vertex");
    }
    return item.code == 10 || item.code == 42 || item.code == 72 || item.code == 73;
  }
  if (item.code == 72) {
    loop.edges.emplace_back();
    // The number isn't checked here; isValidLoop refuses an unknown kind once the hatch is read.
    loop.edges.back().kind = Edge::Kind(item.asInt());
    return true;
  }
  // Before the first edge only the edge count is expected; other groups have no edge to go to.
  if (loop.edges.empty()) {
    if (item.code == 93)
      loop.edges.reserve(announced());
    return item.code == 93;
  }
  Edge& e = loop.edges.back();
  const bool line = e.kind == Edge::kLine, spline = e.kind == Edge::kSpline;
  switch (item.code) {
  case 10:
    // Group 10 is a control point of a spline, the start of a line or the center of an arc; group
    // 11 below splits up in the same way.
    if (spline)
      e.spline().controlPoints.push_back(point());
    else
      (line ? e.start : e.center) = point();
    return true;
  case 11:
    if (spline)
      e.spline().fitPoints.push_back(point());
    else if (line)
      e.end = point();
    else
      e.majorAxis = vector();
    return true;
  case 12:
  case 13:
    (item.code == 12 ? e.spline().startTangent : e.spline().endTangent) = vector();
    return true;
  case 40:
    // One code with three meanings: a spline's next knot, a circular arc's radius or an elliptical
    // arc's ratio.
    if (spline)
      e.spline().knots.push_back(item.asDouble());
    else
      (e.kind == Edge::kCirArc ? e.radius : e.ratio) = item.asDouble();
    return true;
  case 42:
    e.spline().weights.push_back(item.asDouble());
    return true;
  // Kept with the file's sign for now: the direction in group 73 comes after the angles, so
  // dxfInFields turns them at the end.
  case 50:
  case 51:
    (item.code == 50 ? e.startAngle : e.endAngle) = item.asDouble() * kDegree;
    return true;
  case 73:
    // On a spline this group only announces weights, and the weights themselves show whether there
    // are any.
    if (!spline)
      e.ccw = item.asInt() != 0;
    return true;
  case 74:
    e.spline().periodic = item.asInt() != 0;
    return true;
  case 94:
    e.spline().degree = static_cast<int>(item.asInt());
    return true;
  case 95:
  case 96:
  case 97:
    // On other edges group 97 is not a fit point count, so it isn't taken.
    if (!spline)
      return false;
    if (item.code == 95)
      e.spline().knots.reserve(announced());
    else if (item.code == 96)
      e.spline().controlPoints.reserve(announced());
    else
      e.spline().fitPoints.reserve(announced());
    return true;
  }
  return false;
}

bool KyDbHatch::dxfInPatternGroup(const KyDbDxfItem& item, std::vector<PatternLine>& lines)
{
  // An angle starts a new line family, and the groups after it fill in the latest one until the
  // next angle.
  if (item.code == 53) {
    lines.push_back({item.asDouble() * kDegree, {}, {}, {}});
    return true;
  }
  if (lines.empty()) {
    // Earlier files of this host gave a user pattern's spacing here.
    if (item.code == 49)
      mSpace = item.asDouble();
    return item.code == 49;
  }
  PatternLine& line = lines.back();
  switch (item.code) {
  case 43:
    line.base.x = item.asDouble();
    return true;
  case 44:
    line.base.y = item.asDouble();
    return true;
  case 45:
    line.offset.x = item.asDouble();
    return true;
  case 46:
    line.offset.y = item.asDouble();
    return true;
  case 49:
    line.dashes.push_back(item.asDouble());
    return true;
  }
  return false;
}

bool KyDbHatch::dxfInGradientGroup(const KyDbDxfItem& item)
{
  Gradient& g = mGradient;
  switch (item.code) {
  case 452:
    g.oneColor = item.asInt() != 0;
    return true;
  case 460:
    g.angle = item.asDouble();
    return true;
  case 461:
    g.shift = item.asDouble();
    return true;
  case 462:
    g.tint = item.asDouble();
    return true;
  case 463:
    // Starts a new color. Clamping brings a position such as 1.2 back to 1, where isValidGradient
    // would otherwise refuse the hatch.
    g.colors.push_back({std::clamp(item.asDouble(), 0.0, 1.0), 0, 0});
    return true;
  case 63:
  case 421:
    // A color given without a position still gets an entry of its own to go into.
    if (g.colors.empty())
      g.colors.emplace_back();
    if (item.code == 63)
      g.colors.back().index = static_cast<std::int16_t>(item.asInt());
    else
      g.colors.back().rgb = static_cast<std::int32_t>(item.asInt() & 0xFFFFFF);
    return true;
  case 470:
    g.name = item.asString();
    return true;
  }
  // These two are accepted without being stored; the number of colors follows from the entries
  // read.
  return item.code == 451 || item.code == 453;
}

Kymo::ErrorStatus KyDbHatch::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::vector<Loop> loops;
  std::vector<PatternLine> lines;
  std::int64_t declared = 0;
  bool gradient = false;
  HatchPart part = HatchPart::eHead;
  // Seeds and gradient are filled directly and by appending, so what the hatch held before must go
  // first. Loops and lines are gathered in locals instead.
  mSeeds.clear();
  mGradient = {};
  kydbReadDxfGroups(filer, "KyDbHatch", [&](const KyDbDxfItem& item) {
    // Groups that mean one thing wherever they stand, some opening a part.
    switch (item.code) {
    case 2:
      mPatternName = item.asString();
      return true;
    case 70:
    case 78:
    case 47:
      return true; // flags, counts and sizes that follow from the data
    case 71:
      mAssociative = item.asInt() != 0;
      return true;
    case 91:
      // Kept to be compared with the loops really read: a file that announces 3 and holds 2 is
      // refused at the end.
      declared = item.asInt();
      part = HatchPart::eLoops;
      return true;
    case 92:
      // Outside the boundary part a group 92 is taken but starts no loop.
      if (part == HatchPart::eLoops)
        loops.push_back({static_cast<std::int32_t>(item.asInt()), {}, {}, {}});
      return true;
    case 75:
      // Clamped as a 64-bit number before the cast, so the enum gets a legal value; unlike in
      // qdfInFields, an out-of-range number is corrected here and isn't an error.
      mStyle = HatchStyle(std::clamp<std::int64_t>(item.asInt(), 0, kIgnore));
      part = HatchPart::ePattern;
      return true;
    case 76:
      mPatternType = HatchPatternType(std::clamp<std::int64_t>(item.asInt(), 0, kCustomDefined));
      part = HatchPart::ePattern;
      return true;
    case 52:
      mAngle = item.asDouble() * kDegree;
      return true;
    case 41:
      mScale = item.asDouble();
      return true;
    case 77:
      mDouble = item.asInt() != 0;
      return true;
    case 98:
      part = HatchPart::eSeeds;
      return true;
    case 450:
      gradient = item.asInt() != 0;
      part = HatchPart::eGradient;
      return true;
    case 210:
      mOcs.normal = item.asPoint().asVector();
      return true;
    }
    // The remaining codes depend on the part: group 10 is the elevation point in the head, a
    // boundary point in the loops and a seed further on.
    switch (part) {
    case HatchPart::eHead:
      if (item.code == 10)
        mOcs.elevation = item.asPoint().z;
      return item.code == 10;
    case HatchPart::eLoops:
      if (loops.empty())
        return false;
      return dxfInEdgeGroup(item, loops.back(), filer);
    case HatchPart::ePattern:
      return dxfInPatternGroup(item, lines);
    case HatchPart::eSeeds:
      if (item.code == 10)
        mSeeds.emplace_back(item.asPoint().x, item.asPoint().y);
      return item.code == 10;
    case HatchPart::eGradient:
      return dxfInGradientGroup(item);
    }
    return false;
  });
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Gradient groups count only when group 450 was present and nonzero.
  if (!gradient)
    mGradient = {};
  // A user pattern's spacing is its lines' distance apart.
  if (mPatternType == kUserDefined && !lines.empty() && lines.front().offset.length() > 0)
    mSpace = lines.front().offset.length();
  // Lines the host would draw for the pattern anyway aren't kept.
  mPatternLines.clear();
  if (!isSameFamilies(lines, patternLines()))
    mPatternLines = std::move(lines);
  // Only now are the directions of the edges known, so the file's angles can be turned into the
  // host's.
  for (Loop& loop : loops)
    for (Edge& e : loop.edges)
      if (e.kind == Edge::kCirArc || e.kind == Edge::kEllipArc)
        e.startAngle = fileAngle(e, e.startAngle), e.endAngle = fileAngle(e, e.endAngle);
  // Checked over the finished result, since the groups may come in an order that leaves the data
  // incomplete on the way.
  if (declared != static_cast<std::int64_t>(loops.size()) || mPatternName.empty() ||
      !(mScale > 0) || !(mSpace > 0) || !kydbIsFinite(mOcs.normal) || mOcs.normal.isZeroLength() ||
      !std::all_of(loops.begin(), loops.end(), isValidLoop) ||
      !allOf(mPatternLines, isValidPatternLine) ||
      !allOf(mSeeds, [](const KyGePoint2d& p) { return isFinite(p); }) ||
      !isValidGradient(mGradient))
    filer->setError(Kymo::eInvalidDxfCode, "hatch pattern or loops are invalid");
  mLoops = std::move(loops);
  return filer->filerStatus();
}
