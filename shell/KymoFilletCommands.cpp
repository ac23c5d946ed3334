// KymoFilletCommands.cpp - FILLET and CHAMFER of two lines or arcs, in the
// plane of the drawing's XY, with their settings in the system variables.
#include "KymoFilletCommands.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbUnits.h"
#include "KyEdInput.h"
#include "KyEdInputState.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyGeLine3d.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

// Joins two picked lines or arcs with a tangent arc or a straight cut, reading radius, distances
// and modes from the system variables when they are needed, so nothing is kept here between
// commands. runPairs takes the two picks, sends keywords to the command's own handler and passes
// the pair to its join function. Two lines are worked out with unit directions from their corner;
// once an arc takes part, signed distances along the curves are used instead. Both ways compute on
// copies of the geometry, reopen the entities to trim them, and add the joining arc or line last,
// after any trimming has succeeded.
double realVar(const char* name)
{
  resbuf value{};
  // A variable that can't be read counts as 0.0, so an unreadable FILLETRAD gives the sharp corner
  // and unreadable chamfer distances give no cut.
  return kyedGetVar(name, &value) == kKyEdNormal ? value.resval.rreal : 0.0;
}
// Falls back to 0 like realVar: an unreadable TRIMMODE then means no trimming, and an unreadable
// CHAMMODE means two distances.
int intVar(const char* name)
{
  resbuf value{};
  return kyedGetVar(name, &value) == kKyEdNormal ? value.resval.rint : 0;
}
void setReal(const char* name, double v)
{
  resbuf value{};
  // The type code tells the receiver which member of the value is filled, so it has to match the
  // member set on the next line.
  value.restype = RTREAL;
  value.resval.rreal = v;
  kyedSetVar(name, &value);
}
void setInt(const char* name, int v)
{
  resbuf value{};
  value.restype = RTSHORT;
  // The short member is the one RTSHORT stands for; the callers here pass just 0 or 1, so the
  // narrowing loses nothing.
  value.resval.rint = static_cast<short>(v);
  kyedSetVar(name, &value);
}
std::string lengthText(double v)
{
  std::string text;
  // The two -1 arguments leave the format to the drawing's own unit settings, so the text looks
  // like other lengths shown to the user.
  kydbRToS(v, -1, -1, text);
  return text;
}

/// A line or arc picked, with where: none when cancelled; a keyword answered goes into `keyword`.
struct LinePick {
  KyDbObjectId id;
  // The point picked, not a point of the curve: it decides which side of the corner is kept, and
  // with arcs also which meeting point is used.
  KyGePoint3d at;
};
// Asks until a line or an arc facing up is picked. The two empty results differ by `keyword`: a
// keyword fills it, a cancel leaves it as the caller passed it, so callers must pass an empty
// string.
std::optional<LinePick> pickLine(const char* prompt, const char* keywords, std::string& keyword)
{
  for (;;) {
    // Set inside the loop so that the keywords are in force again when a wrong object makes the
    // prompt repeat.
    kyedInitGet(0, keywords);
    ads_name name{};
    double at[3] = {};
    const int result = kyedEntSel(prompt, name, at);
    if (result == kKyEdKeyword) {
      keyword = kyedLastKeyword();
      return std::nullopt;
    }
    if (result != kKyEdNormal)
      return std::nullopt;
    LinePick picked{{}, KyGePoint3d(at[0], at[1], at[2])};
    kydbGetObjectId(picked.id, name);
    if (KyDbOpenGuard<KyDbLine>(picked.id, KyDbOpenMode::eForRead))
      return picked;
    // An arc turned over would run clockwise in the plan: its angles mean something else.
    if (KyDbOpenGuard<KyDbArc> arc(picked.id, KyDbOpenMode::eForRead);
        arc && arc->normal().z > 1.0 - 1e-9)
      return picked;
    kyutPrintf("\nOnly lines and arcs can be joined here.");
  }
}

/// A line in the XY plane, distances along it from its start.
struct Line2 {
  KyGePoint3d start, end;
  KyGeVector3d dir() const { return (end - start).normal(); }
  // The direction has unit length, so this is a signed distance: on a line from (0,0) to (10,0)
  // the point (3,4) gives 3, and a point before the start gives a negative value.
  double t(const KyGePoint3d& p) const { return (p - start).dotProduct(dir()); }
  KyGePoint3d at(double t) const { return start + dir() * t; }
};

// Empty for anything but a line, which bothLines and readSide use as their test of the kind of
// object.
std::optional<Line2> readLine(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
  if (!line)
    return std::nullopt;
  return Line2{line->startPoint(), line->endPoint()};
}

// Takes the endless lines through both segments, so the corner may lie beyond the drawn ends; that
// is how two lines that stop short are extended to each other.
std::optional<KyGePoint3d> meet(const Line2& a, const Line2& b)
{
  KyGePoint3d met;
  if (!KyGeLine3d(a.start, a.end).intersectWith(KyGeLine3d(b.start, b.end), met))
    return std::nullopt;
  return met;
}

/// The side of the corner the pick is on: the unit direction from the corner.
KyGeVector3d pickedSide(const Line2& line, const KyGePoint3d& corner, const KyGePoint3d& pick)
{
  // The pick is projected on the line first, so a pick slightly beside it still gives a clear
  // side.
  double from = line.t(pick) - line.t(corner);
  if (std::abs(from) < 1e-9)
    from = std::abs(line.t(line.end) - line.t(corner)) > std::abs(line.t(corner))
               ? line.t(line.end) - line.t(corner)
               : -line.t(corner);
  return from > 0 ? line.dir() : -line.dir();
}

/// The line from the point to its far end on the picked side; false when the
/// point lies past that end (the line would turn back).
bool runTo(KyDbObjectId id, const Line2& line, const KyGePoint3d& corner, const KyGeVector3d& side,
           const KyGePoint3d& to)
{
  // The far end is the one further along the kept side, and it stays where it is; the other end is
  // moved to `to`, whether that shortens or lengthens the line.
  const KyGePoint3d far =
      (line.end - corner).dotProduct(side) >= (line.start - corner).dotProduct(side) ? line.end
                                                                                     : line.start;
  // Tested before the line is opened for writing, so a refusal leaves it untouched. The tolerance
  // also refuses a line that would shrink to nothing.
  if ((far - to).dotProduct(side) <= 1e-9)
    return false;
  KyDbOpenGuard<KyDbLine> edited(id, KyDbOpenMode::eForWrite);
  if (!edited)
    return false;
  if (far == line.end)
    edited->setStartPoint(to);
  else
    edited->setEndPoint(to);
  return true;
}

// Everything the joins need about two crossing lines. `one` and `two` are copies read before any
// edit, `x` is the corner, and `v1` and `v2` are unit directions from it along the kept sides.
struct Corner {
  LinePick first, second;
  Line2 one, two;
  KyGePoint3d x;
  KyGeVector3d v1, v2;
};

// Prints a message when the lines don't meet, but stays silent when one of the objects isn't a
// line.
std::optional<Corner> cornerOf(const LinePick& first, const LinePick& second)
{
  const auto one = readLine(first.id), two = readLine(second.id);
  if (!one || !two)
    return std::nullopt;
  const auto x = meet(*one, *two);
  if (!x) {
    kyutPrintf("\nThe lines are parallel.");
    return std::nullopt;
  }
  return Corner{first,
                second,
                *one,
                *two,
                *x,
                pickedSide(*one, *x, first.at),
                pickedSide(*two, *x, second.at)};
}

/// Both lines run to their points, or neither changes.
bool trimBoth(const Corner& c, const KyGePoint3d& to1, const KyGePoint3d& to2)
{
  // Repeats the test of runTo for both lines ahead of any write; without it the first line would
  // already be trimmed when the second turned out too short.
  const auto fits = [](const Line2& line, const KyGePoint3d& corner, const KyGeVector3d& side,
                       const KyGePoint3d& to) {
    const KyGePoint3d far =
        (line.end - corner).dotProduct(side) >= (line.start - corner).dotProduct(side) ? line.end
                                                                                       : line.start;
    return (far - to).dotProduct(side) > 1e-9;
  };
  if (!fits(c.one, c.x, c.v1, to1) || !fits(c.two, c.x, c.v2, to2))
    return false;
  return runTo(c.first.id, c.one, c.x, c.v1, to1) && runTo(c.second.id, c.two, c.x, c.v2, to2);
}

bool filletLines(const LinePick& first, const LinePick& second)
{
  const auto c = cornerOf(first, second);
  if (!c)
    return false;
  const double radius = realVar("FILLETRAD");
  const bool trim = intVar("TRIMMODE") == 1;
  // With radius 0 both lines run to the corner itself and no arc is added. With trimming off there
  // is then nothing to do, and that counts as success.
  if (radius <= 1e-9) {
    if (trim && !trimBoth(*c, c->x, c->x))
      kyutPrintf("\nThe lines can't meet at their corner.");
    return true;
  }
  // Half the angle between the kept sides. The clamp matters because rounding can push the product
  // of two unit vectors just past 1, where acos gives no number.
  const double half = std::acos(std::clamp(c->v1.dotProduct(c->v2), -1.0, 1.0)) / 2.0;
  // The distance from the corner to each tangent point. For a 60 degree corner and radius 5, half
  // is 30 degrees, so the reach is 8.66 and the centre lies 10 from the corner on the bisector.
  const double reach = radius / std::tan(half);
  const KyGePoint3d t1 = c->x + c->v1 * reach, t2 = c->x + c->v2 * reach;
  const KyGePoint3d centre = c->x + (c->v1 + c->v2).normal() * (radius / std::sin(half));
  // Trimming comes before the arc is added, so a radius that doesn't fit leaves no stray arc
  // behind.
  if (trim && !trimBoth(*c, t1, t2)) {
    kyutPrintf("\nRadius is too large.");
    return false;
  }
  double a1 = std::atan2(t1.y - centre.y, t1.x - centre.x);
  double a2 = std::atan2(t2.y - centre.y, t2.x - centre.x);
  // Counter-clockwise along the short way.
  double sweep = std::remainder(a2 - a1, 2.0 * std::numbers::pi);
  // Arcs run counter-clockwise from start to end, so the ends are swapped when the short way is
  // clockwise. From 170 to -170 degrees the raw difference is -340, which wraps to 20, and the
  // order stays.
  if (sweep < 0)
    std::swap(a1, a2);
  KyDbObjectId added;
  return kymoAppend(std::make_unique<KyDbArc>(centre, KyGeVector3d::kZAxis, radius, a1, a2),
                    added) == Kymo::eOk;
}

bool chamferLines(const LinePick& first, const LinePick& second)
{
  const auto c = cornerOf(first, second);
  if (!c)
    return false;
  double d1 = realVar("CHAMFERA"), d2 = realVar("CHAMFERB");
  // Length and angle are turned into a second distance by the triangle of the corner and the two
  // cut points, so the rest works the same in both modes.
  if (intVar("CHAMMODE") != 0) {
    d1 = realVar("CHAMFERC");
    const double corner = std::acos(std::clamp(c->v1.dotProduct(c->v2), -1.0, 1.0));
    const double angle = realVar("CHAMFERD");
    const double far = std::numbers::pi - angle - corner;
    // The angle at the second cut point must be positive: when the corner and the chamfer angle
    // reach 180 degrees together, the cut never meets the second line.
    if (std::sin(far) <= 1e-9) {
      kyutPrintf("\nThe chamfer doesn't fit.");
      return false;
    }
    // The law of sines. With a square corner, length 10 and angle 30 degrees, the third angle is
    // 60 degrees and d2 is 10 * 0.5 / 0.866, about 5.77.
    d2 = d1 * std::sin(angle) / std::sin(far);
  }
  const KyGePoint3d k1 = c->x + c->v1 * d1, k2 = c->x + c->v2 * d2;
  if (intVar("TRIMMODE") == 1 && !trimBoth(*c, k1, k2)) {
    kyutPrintf("\nDistance is too large.");
    return false;
  }
  // Both distances 0 put the two points on the corner, where a joining line would have no length;
  // the sharp corner is the whole result.
  if (k1 == k2)
    return true;
  KyDbObjectId added;
  return kymoAppend(std::make_unique<KyDbLine>(k1, k2), added) == Kymo::eOk;
}

// Where an arc takes part the corner is worked out on the curves' full
// circles and lines: each side is measured along its curve from the meeting
// point, positive toward the part the pick keeps.

/// A full line (through `p` along `d`) or circle (centre `p`), what intersections are taken of.
struct Shape {
  bool round = false;
  KyGePoint3d p;
  KyGeVector3d d;
  // Stays 0 for a line; `round` tells which of the fields count, and `d` is left unset for a
  // circle.
  double radius = 0.0;
};

std::vector<KyGePoint3d> lineCircle(const Shape& line, const Shape& circle)
{
  const KyGeVector3d dir = line.d.normal();
  const double t = (circle.p - line.p).dotProduct(dir);
  const KyGePoint3d foot = line.p + dir * t;
  const double off = foot.distanceTo(circle.p);
  if (off > circle.radius + 1e-9)
    return {};
  const double half = std::sqrt(std::max(0.0, circle.radius * circle.radius - off * off));
  if (half < 1e-9)
    return {foot};
  return {foot - dir * half, foot + dir * half};
}

std::vector<KyGePoint3d> circleCircle(const Shape& a, const Shape& b)
{
  const double gap = a.p.distanceTo(b.p);
  // Circles with one centre, too far apart, or one inside the other have no meeting points.
  // Testing the gap first also keeps the divisions by it below from dividing by zero.
  if (gap < 1e-9 || gap > a.radius + b.radius + 1e-9 || gap < std::abs(a.radius - b.radius) - 1e-9)
    return {};
  const KyGeVector3d dir = (b.p - a.p) / gap;
  // How far from a's centre, toward b's, the line through both meeting points crosses. Two circles
  // of radius 5 with centres 6 apart give 3, so half is 4 and the points lie 4 to each side.
  const double along = (gap * gap + a.radius * a.radius - b.radius * b.radius) / (2.0 * gap);
  const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
  const KyGePoint3d mid = a.p + dir * along;
  const KyGeVector3d across(-dir.y, dir.x, 0.0);
  if (half < 1e-9)
    return {mid};
  return {mid - across * half, mid + across * half};
}

std::vector<KyGePoint3d> intersections(const Shape& a, const Shape& b)
{
  if (a.round && b.round)
    return circleCircle(a, b);
  if (a.round || b.round)
    return a.round ? lineCircle(b, a) : lineCircle(a, b);
  KyGePoint3d met;
  if (!KyGeLine3d(a.p, a.p + a.d).intersectWith(KyGeLine3d(b.p, b.p + b.d), met))
    return {};
  return {met};
}

/// A picked line or arc (counter-clockwise from `from` to `to`), and its side kept.
struct Side {
  KyDbObjectId id;
  bool round = false;
  Line2 line;
  KyGePoint3d centre;
  double radius = 0.0, from = 0.0, to = 0.0;
  KyGePoint3d x; // where the curves meet
  // The distances below depend on both `x` and this sign, so sidesOf must set them before reach,
  // farEnd or cutAt mean anything.
  int sense = 1; // along the line or counter-clockwise (1), or against (-1)

  Shape shape() const
  {
    return round ? Shape{true, centre, {}, radius} : Shape{false, line.start, line.dir(), 0.0};
  }
  double angleOf(const KyGePoint3d& p) const { return std::atan2(p.y - centre.y, p.x - centre.x); }
  /// The signed distance along the curve from the meeting point to its point `p`.
  double along(const KyGePoint3d& p) const
  {
    if (!round)
      return (line.t(p) - line.t(x)) * sense;
    // The wrap takes the shorter way round, so a point just behind the meeting point gets a small
    // negative distance instead of nearly a full turn.
    return std::remainder((angleOf(p) - angleOf(x)) * sense, 2.0 * std::numbers::pi) * radius;
  }
  /// How far the kept part reaches from the meeting point.
  double reach() const
  {
    if (!round)
      return std::max(along(line.start), along(line.end));
    // Unlike `along`, this counts the whole way round in the kept direction, which may pass half a
    // turn. Two angles from atan2 differ by at most one turn, so adding two turns keeps the fmod
    // from going negative. From 30 to 120 degrees at radius 10 it gives about 15.7.
    const double sweep = std::fmod(
        (angleOf(farEnd()) - angleOf(x)) * sense + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    return sweep * radius;
  }
  KyGePoint3d farEnd() const
  {
    if (!round)
      return along(line.end) >= along(line.start) ? line.end : line.start;
    // An arc kept counter-clockwise ends at its end angle, one kept clockwise at its start angle.
    const double a = sense > 0 ? to : from;
    return centre + KyGeVector3d(std::cos(a), std::sin(a), 0.0) * radius;
  }
  KyGePoint3d pointAt(double s) const
  {
    if (!round)
      return x + line.dir() * (s * sense);
    const double a = angleOf(x) + sense * s / radius;
    return centre + KyGeVector3d(std::cos(a), std::sin(a), 0.0) * radius;
  }
  /// The curve's point nearest `p` (on its full line or circle).
  std::optional<KyGePoint3d> foot(const KyGePoint3d& p) const
  {
    if (!round)
      return line.at(line.t(p));
    // From the centre every point of the circle is equally near, so there is no single foot and no
    // direction to normalise.
    if (p.distanceTo(centre) < 1e-9)
      return std::nullopt;
    return centre + (p - centre).normal() * radius;
  }
  /// The unit direction at `p` toward the kept part.
  KyGeVector3d tangent(const KyGePoint3d& p) const
  {
    if (!round)
      return line.dir() * sense;
    // Turning the radius direction a quarter turn gives the counter-clockwise tangent; `sense`
    // flips it when the kept part runs clockwise.
    const double a = angleOf(p);
    return KyGeVector3d(-std::sin(a), std::cos(a), 0.0) * sense;
  }
  /// Whether the kept part can start at `s` along: before its far end, not around the circle.
  bool fits(double s) const
  {
    // What would be left after cutting at `s`. A negative `s` lengthens the curve past the meeting
    // point, and on an arc that may not close the full circle.
    const double span = reach() - s;
    return span > 1e-9 && (!round || span < 2.0 * std::numbers::pi * radius - 1e-9);
  }
  bool cutAt(double s) const
  {
    const KyGePoint3d to = pointAt(s);
    if (!round) {
      KyDbOpenGuard<KyDbLine> edited(id, KyDbOpenMode::eForWrite);
      if (!edited)
        return false;
      // The far end stays and the other one moves, judged on the copy taken by readSide and not on
      // the line just opened.
      return (farEnd() == line.end ? edited->setStartPoint(to) : edited->setEndPoint(to)) ==
             Kymo::eOk;
    }
    KyDbOpenGuard<KyDbArc> edited(id, KyDbOpenMode::eForWrite);
    if (!edited)
      return false;
    // The angle on the far side is left alone; the centre and radius don't change, so cutting an
    // arc only moves one of its end angles.
    return (sense > 0 ? edited->setStartAngle(angleOf(to)) : edited->setEndAngle(angleOf(to))) ==
           Kymo::eOk;
  }
};

std::optional<Side> readSide(KyDbObjectId id)
{
  Side side;
  side.id = id;
  // A line is tried first; `round` stays false then and the arc fields keep their zeros.
  if (const auto line = readLine(id)) {
    side.line = *line;
    return side;
  }
  KyDbOpenGuard<KyDbArc> arc(id, KyDbOpenMode::eForRead);
  if (!arc)
    return std::nullopt;
  side.round = true;
  side.centre = arc->center();
  side.radius = arc->radius();
  side.from = arc->startAngle();
  side.to = arc->endAngle();
  return side;
}

/// The two curves from their meeting point nearer the picks, each kept on its pick's side.
std::optional<std::pair<Side, Side>> sidesOf(const LinePick& first, const LinePick& second)
{
  auto one = readSide(first.id), two = readSide(second.id);
  if (!one || !two)
    return std::nullopt;
  const auto met = intersections(one->shape(), two->shape());
  if (met.empty()) {
    kyutPrintf("\nThe objects don't meet.");
    return std::nullopt;
  }
  const auto cost = [&](const KyGePoint3d& p) {
    return p.distanceTo(first.at) + p.distanceTo(second.at);
  };
  // A line and a circle can meet twice, so the point with the smallest summed distance to both
  // picks is taken as the corner.
  const KyGePoint3d x = *std::min_element(met.begin(), met.end(),
                                          [&](auto& a, auto& b) { return cost(a) < cost(b); });
  // The pairs hold pointers, so the loop fills in `one` and `two` themselves. `x` has to be set
  // before `along` is asked, and `sense` is still 1 here, which makes the sign of `s` tell the
  // side.
  for (auto [side, pick] : {std::pair{&*one, first.at}, std::pair{&*two, second.at}}) {
    side->x = x;
    const auto on = side->foot(pick).value_or(pick);
    // Picked at the corner itself: the longer part stays.
    double s = side->along(on);
    if (std::abs(s) < 1e-9) {
      side->sense = 1;
      // Both directions are tried in turn and their reaches compared; a tie goes to the positive
      // direction.
      const double ahead = side->reach();
      side->sense = -1;
      s = ahead - side->reach();
    }
    side->sense = s >= 0 ? 1 : -1;
  }
  return std::pair{*one, *two};
}

/// Both curves cut to their distances along, or neither changes.
bool cutBoth(const Side& one, double s1, const Side& two, double s2)
{
  // Both are checked before either is written, so a curve too short on one side doesn't leave the
  // other already cut.
  if (!one.fits(s1) || !two.fits(s2))
    return false;
  return one.cutAt(s1) && two.cutAt(s2);
}

/// The tangent arc's centre and its ends on the two curves, both on their kept sides.
struct Round {
  KyGePoint3d centre, t1, t2;
  // Distances of t1 and t2 from the meeting point, in the form `fits` and `cutAt` take.
  double s1 = 0.0, s2 = 0.0;
  bool counterClockwise = true;
};

/// The curve's two parallels at the distance (a circle too small to shrink has one).
std::vector<Shape> parallels(const Side& side, double distance)
{
  Shape shape = side.shape();
  if (!shape.round) {
    const KyGeVector3d across(-shape.d.y, shape.d.x, 0.0);
    return {Shape{false, shape.p + across * distance, shape.d, 0.0},
            Shape{false, shape.p - across * distance, shape.d, 0.0}};
  }
  // A circle touching from outside has its centre at the sum of the radii, one touching inside at
  // the difference. For an arc of radius 10 and a fillet of 3 these are 13 and 7.
  std::vector<Shape> out{Shape{true, shape.p, {}, shape.radius + distance}};
  if (shape.radius - distance > 1e-9)
    out.push_back(Shape{true, shape.p, {}, shape.radius - distance});
  return out;
}

/// Of the arcs of the radius tangent to both, the one that runs on smoothly
/// from the first kept part to the second, nearest the meeting point.
std::optional<Round> tangentArc(const Side& one, const Side& two, double radius)
{
  std::optional<Round> best;
  const auto perp = [](const KyGeVector3d& v) { return KyGeVector3d(-v.y, v.x, 0.0); };
  // A centre at the radius from both curves lies on a parallel of each, so crossing the parallels
  // gives the candidate centres.
  for (const auto& a : parallels(one, radius))
    for (const auto& b : parallels(two, radius))
      for (const auto& c : intersections(a, b)) {
        const auto t1 = one.foot(c), t2 = two.foot(c);
        if (!t1 || !t2 || t1->distanceTo(*t2) < 1e-9)
          continue;
        // The tangent points are measured from the meeting point on the kept sides; a negative
        // distance means the arc would touch the part that goes away.
        Round round{c, *t1, *t2, one.along(*t1), two.along(*t2)};
        if (round.s1 < -1e-9 || round.s2 < -1e-9)
          continue;
        // Coming back along the first kept part, the arc turns into the second.
        round.counterClockwise = perp(*t1 - c).dotProduct(-one.tangent(*t1)) > 0;
        // The direction of travel as the arc reaches the second curve. It must match that curve's
        // kept direction, or the join would fold back there. For sides along +x and +y and radius
        // 2, the centre is (2,2), the arc runs clockwise, and it leaves at (0,2) heading +y.
        const KyGeVector3d leaving = perp(*t2 - c) / radius * (round.counterClockwise ? 1.0 : -1.0);
        if (leaving.dotProduct(two.tangent(*t2)) < 1.0 - 1e-6)
          continue;
        // The smallest sum of the two distances cuts away the least from the corner.
        if (!best || round.s1 + round.s2 < best->s1 + best->s2)
          best = round;
      }
  return best;
}

bool filletCurves(const LinePick& first, const LinePick& second)
{
  const auto sides = sidesOf(first, second);
  if (!sides)
    return false;
  const auto& [one, two] = *sides;
  const double radius = realVar("FILLETRAD");
  const bool trim = intVar("TRIMMODE") == 1;
  if (radius <= 1e-9) {
    if (trim && !cutBoth(one, 0.0, two, 0.0))
      kyutPrintf("\nThe objects can't meet at their corner.");
    return true;
  }
  const auto round = tangentArc(one, two, radius);
  // The cut is tried just when an arc was found and trimming is on, so a missing arc changes
  // neither curve.
  if (!round || (trim && !cutBoth(one, round->s1, two, round->s2))) {
    kyutPrintf("\nRadius is too large.");
    return false;
  }
  const double a1 = std::atan2(round->t1.y - round->centre.y, round->t1.x - round->centre.x);
  const double a2 = std::atan2(round->t2.y - round->centre.y, round->t2.x - round->centre.x);
  KyDbObjectId added;
  // A clockwise run from t1 to t2 is the same arc counter-clockwise from t2 to t1, hence the
  // swapped angles.
  return kymoAppend(std::make_unique<KyDbArc>(round->centre, KyGeVector3d::kZAxis, radius,
                                              round->counterClockwise ? a1 : a2,
                                              round->counterClockwise ? a2 : a1),
                    added) == Kymo::eOk;
}

bool chamferCurves(const LinePick& first, const LinePick& second)
{
  // The angle method rests on a triangle with straight sides, which an arc doesn't give, so it is
  // refused before anything is read.
  if (intVar("CHAMMODE") != 0) {
    kyutPrintf("\nAn arc is chamfered by two distances: choose the Method Distance.");
    return false;
  }
  const auto sides = sidesOf(first, second);
  if (!sides)
    return false;
  const auto& [one, two] = *sides;
  const double d1 = realVar("CHAMFERA"), d2 = realVar("CHAMFERB");
  // Checked even with trimming off, so the chamfer line starts and ends before the far ends of the
  // kept parts.
  if (!one.fits(d1) || !two.fits(d2)) {
    kyutPrintf("\nDistance is too large.");
    return false;
  }
  if (intVar("TRIMMODE") == 1 && !cutBoth(one, d1, two, d2))
    return false;
  const KyGePoint3d k1 = one.pointAt(d1), k2 = two.pointAt(d2);
  // Equal cut points, as with both distances 0, leave nothing to draw between them.
  if (k1.distanceTo(k2) < 1e-9)
    return true;
  KyDbObjectId added;
  return kymoAppend(std::make_unique<KyDbLine>(k1, k2), added) == Kymo::eOk;
}

bool bothLines(const LinePick& first, const LinePick& second)
{
  return readLine(first.id) && readLine(second.id);
}

bool filletPair(const LinePick& first, const LinePick& second)
{
  return bothLines(first, second) ? filletLines(first, second) : filletCurves(first, second);
}

bool chamferPair(const LinePick& first, const LinePick& second)
{
  return bothLines(first, second) ? chamferLines(first, second) : chamferCurves(first, second);
}

/// The settings prompts; false when cancelled.
bool askTrim()
{
  std::string answer;
  kyedInitGet(0, "Trim No");
  const std::string fallback = intVar("TRIMMODE") == 1 ? "Trim" : "No";
  const int result = kyedGetKword(
      ("\nEnter Trim mode option [Trim/No trim] <" + fallback + ">: ").c_str(), answer);
  // Enter keeps the mode shown in the prompt and counts as an answer, while a cancel ends the
  // command through the keyword handler.
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  setInt("TRIMMODE", answer == "Trim" ? 1 : 0);
  return true;
}

// The variable is written only after an answer, so a cancelled prompt leaves the old value in
// force.
bool askReal(const char* what, const char* name)
{
  const auto value = kymoAskDistanceOr(nullptr, what, realVar(name), kKyEdNoNegative);
  if (!value)
    return false;
  setReal(name, *value);
  return true;
}

using PairJoin = bool (*)(const LinePick&, const LinePick&);
using Keyword = bool (*)(const std::string&, bool&);

/// The pick loop both commands share: a keyword goes to `keyword` (false
/// ends the command), two lines to `join`.
bool runPairs(const char* prompt, const char* keywords, Keyword keyword, PairJoin join)
{
  // Kept outside the loop, so mUltiple stays on for the following pairs once given.
  bool multiple = false;
  for (;;) {
    std::string word;
    const auto first = pickLine(prompt, keywords, word);
    if (!first) {
      // An empty word means the pick was cancelled. The result is true here too, so pairs joined
      // and settings changed earlier don't count as a failure.
      if (word.empty() || !keyword(word, multiple))
        return true;
      continue;
    }
    std::string none;
    const auto second = pickLine("\nSelect second object: ", "", none);
    // One object has no corner with itself, and trimming would edit it twice.
    if (second && second->id == first->id)
      kyutPrintf("\nAn object can't be joined with itself.");
    else if (second)
      join(*first, *second);
    // The result of `join` isn't looked at, so with mUltiple on a pair that can't be joined leads
    // back to the first prompt.
    if (!multiple)
      return true;
  }
}

bool fillet()
{
  kyutPrintf("\nCurrent settings: Mode = %s, Radius = %s",
             intVar("TRIMMODE") == 1 ? "TRIM" : "NOTRIM", lengthText(realVar("FILLETRAD")).c_str());
  return runPairs(
      "\nSelect first object or [Polyline/Radius/Trim/mUltiple]: ",
      "Polyline Radius Trim mUltiple Crossing Fence",
      [](const std::string& word, bool& multiple) {
        if (word == "Radius")
          return askReal("fillet radius", "FILLETRAD");
        if (word == "Trim")
          return askTrim();
        // The assignment is also the result: it switches the mode on and returns true, so the loop
        // goes on.
        if (word == "mUltiple")
          return multiple = true;
        // Polyline, Crossing and Fence are accepted as words but end up here, with a message and
        // the first prompt again.
        kyutPrintf("\nOnly lines and arcs are filleted here: select lines or arcs.");
        return true;
      },
      &filletPair);
}

bool chamfer()
{
  // The settings shown follow the method in use. CHAMFERD is kept in radians and turned into
  // degrees for display, so 0.7854 shows as 45.
  if (intVar("CHAMMODE") == 0)
    kyutPrintf("\nCurrent settings: Mode = %s, Dist1 = %s, Dist2 = %s",
               intVar("TRIMMODE") == 1 ? "TRIM" : "NOTRIM", lengthText(realVar("CHAMFERA")).c_str(),
               lengthText(realVar("CHAMFERB")).c_str());
  else
    kyutPrintf("\nCurrent settings: Mode = %s, Length = %s, Angle = %s",
               intVar("TRIMMODE") == 1 ? "TRIM" : "NOTRIM", lengthText(realVar("CHAMFERC")).c_str(),
               lengthText(realVar("CHAMFERD") * 180.0 / std::numbers::pi).c_str());
  return runPairs(
      "\nSelect first line or [Polyline/Distance/Angle/Trim/Method/mUltiple]: ",
      "Polyline Distance Angle Trim Method mUltiple",
      [](const std::string& word, bool& multiple) {
        // The second distance is asked only after the first was given; cancelling the second
        // leaves the first already stored.
        if (word == "Distance")
          return askReal("first chamfer distance", "CHAMFERA") &&
                 askReal("second chamfer distance", "CHAMFERB");
        if (word == "Angle") {
          if (!askReal("chamfer length on the first line", "CHAMFERC"))
            return false;
          const auto angle =
              kymoAskAngleOr("chamfer angle from the first line", realVar("CHAMFERD"));
          if (angle)
            setReal("CHAMFERD", *angle);
          return angle.has_value();
        }
        if (word == "Trim")
          return askTrim();
        if (word == "Method") {
          std::string answer;
          kyedInitGet(0, "Distance Angle");
          if (kyedGetKword("\nEnter method [Distance/Angle]: ", answer) != kKyEdNormal)
            return false;
          // chamferLines reads this to choose between two distances (0) and length with angle (1);
          // chamferCurves accepts only 0.
          setInt("CHAMMODE", answer == "Angle" ? 1 : 0);
          return true;
        }
        if (word == "mUltiple")
          return multiple = true;
        kyutPrintf("\nOnly lines and arcs are chamfered here: select lines or arcs.");
        return true;
      },
      &chamferPair);
}

} // namespace

void addFilletCommands(KymoShell& shell)
{
  // The whole command runs inside kymoChangeDrawing, so the pairs joined under mUltiple belong to
  // one change of the drawing.
  shell.addCommand("FILLET", [] { return kymoChangeDrawing(fillet); });
  shell.addCommand("CHAMFER", [] { return kymoChangeDrawing(chamfer); });
}
