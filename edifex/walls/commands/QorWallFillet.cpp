// QorWallFillet.cpp - "QorFillet" and "QorChamfer": the settings, the picks,
// the hand-over of other objects to the host's own commands, and the
// geometry in the first wall's plane.
#include "QorWallFillet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbCircle.h"
#include "KyDbEllipse.h"
#include "KyDbHighlight.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbRay.h"
#include "KyDbSpline.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLine2d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyRxHost.h"
#include "QorCommandSending.h"
#include "QorCoordSystems.h"
#include "QorDbWall.h"
#include "QorEdVars.h"
#include "QorKeywordArray.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallPicks.h"

namespace {

// Shared by the fillet's radius test and the chamfer's parameter tests.
constexpr double kSmall = 0.0001;

constexpr unsigned kSecondPickText = 7148;

/// What differs between the two commands.
struct Command {
  // Start of the string queued for the host when the pick or keyword belongs to its own command.
  // The three numbers after it are text ids, looked up through qorEdifexText or printed with
  // qorEdifexPrint.
  const char* hostCommand;
  unsigned promptText;
  unsigned curvedText;
  unsigned sameWallText;
};
// These two objects also serve as identities: the pick code compares a command's address with
// &kFillet, so they must be passed on by reference. A copy would be taken for the chamfer.
constexpr Command kFillet{"._fillet", 7145, 7158, 7159};
constexpr Command kChamfer{"._chamfer", 7139, 7153, 7154};

using KeywordRow = QorWallKeywordRow;
// The order of the rows is a contract with qorFilletCommand: the index found here is the case
// number its switch runs, so Trim in row 2 must stay case 2. A row added or moved needs the same
// change there.
constexpr KeywordRow kFilletKeywords[] = {
    {7133, "Polyline", 7123, 1}, {7134, "Radius", 7124, 1},   {7136, "Trim", 7126, 1},
    {7210, "mUltiple", 7211, 1}, {7275, "Crossing", 7276, 0}, {7277, "Fence", 7278, 0},
};
// Rows and cases pair up as in the fillet's list, here with the switch in qorChamferCommand:
// Distance is 1, Angle 2, Trim 3, Method 4 and mUltiple 5.
constexpr KeywordRow kChamferKeywords[] = {
    {7133, "Polyline", 7123, 1}, {7129, "Distance", 7120, 1}, {7127, "Angle", 7118, 1},
    {7136, "Trim", 7126, 1},     {7128, "Method", 7119, 1},   {7210, "mUltiple", 7211, 1},
};

int intVar(const char* name)
{
  // The 0 stands if the read leaves the value unwritten, since the result of the call is not
  // looked at.
  int value = 0;
  qorGetSysVarInt(name, &value);
  return value;
}
double realVar(const char* name)
{
  double value = 0.0;
  qorGetSysVarReal(name, &value);
  return value;
}
void setReal(const char* name, double value)
{
  // Compared first, so that accepting a default does not write the variable again.
  if (realVar(name) != value)
    qorSetSysVarReal(name, value);
}
void setInt(const char* name, int value)
{
  if (intVar(name) != value)
    qorSetSysVarInt(name, value);
}
std::string lengthText(double value, int unit = -1)
{
  std::string text;
  return qorFormatLength(value, text, unit);
}
std::string trimText()
{
  return qorEdifexText(intVar("TRIMMODE") == 1 ? 7135 : 7130);
}
std::string formatted(unsigned id, const std::string& a, const std::string& b = {},
                      const std::string& c = {})
{
  // The looked-up text is itself the format and may hold up to three %s; arguments it does not use
  // are ignored. A result longer than 1023 characters is cut there.
  std::vector<char> out(1024);
  std::snprintf(out.data(), out.size(), qorEdifexText(id).c_str(), a.c_str(), b.c_str(), c.c_str());
  return out.data();
}

/// A keyword prompt of two choices, the default given; the index chosen,
/// none when cancelled.
std::optional<int> askChoice(unsigned text, const KeywordRow (&rows)[2], int defaultIndex)
{
  const QorWallKeywords keywords(rows);
  const std::string message =
      formatted(text, keywords.options()) + " <" + qorEdifexText(rows[defaultIndex].optionId) + ">";
  QorUiPrKeyWord ask(message.c_str(), keywords.accepted().c_str());
  // Enter comes back as kQorPromptNone and means the default shown in the angle brackets. Other
  // results that are not a value, such as a cancel, give an empty answer.
  ask.setAllowNone(1);
  const int result = ask.acquire();
  if (result == kQorPromptNone)
    return defaultIndex;
  return result == kQorPromptValue ? keywords.indexOf(ask.keyword()) : std::nullopt;
}

/// A distance of 0 or more with a default; none when cancelled.
std::optional<double> askDistance(unsigned text, double defaultValue)
{
  QorUiPrDistDef ask(qorEdifexText(text).c_str(), "", kQorNotNegative, defaultValue);
  if (ask.acquire() != kQorPromptValue)
    return std::nullopt;
  return ask.value();
}

} // namespace

// The settings prompts: false when answered, true when cancelled.
bool qorPromptFilletRadius()
{
  const auto radius = askDistance(7146, realVar("FILLETRAD"));
  if (radius)
    setReal("FILLETRAD", *radius);
  return !radius;
}

bool qorPromptTrimMode()
{
  // The row index runs against the variable: row 0 (Trim) is TRIMMODE 1 and row 1 (No) is TRIMMODE
  // 0. Both the default and the stored value are therefore turned round.
  constexpr KeywordRow rows[] = {{7135, "Trim", 7125, 1}, {7130, "No", 7121, 1}};
  const auto chosen = askChoice(7151, rows, intVar("TRIMMODE") == 1 ? 0 : 1);
  if (chosen)
    setInt("TRIMMODE", *chosen == 0 ? 1 : 0);
  return !chosen;
}

bool qorPromptChamferMethod()
{
  // Here the row index is the value stored in CHAMMODE: 0 for two distances, 1 for length and
  // angle. qorChamferWalls reads it the same way, so the rows can't be swapped.
  constexpr KeywordRow rows[] = {{7129, "Distance", 7120, 1}, {7127, "Angle", 7118, 1}};
  const auto chosen = askChoice(7150, rows, intVar("CHAMMODE") != 0 ? 1 : 0);
  if (chosen)
    setInt("CHAMMODE", *chosen);
  return !chosen;
}

bool qorPromptChamferDistances()
{
  const auto first = askDistance(7142, realVar("CHAMFERA"));
  if (!first)
    return true;
  // A first distance typed is the second's default too.
  const auto second =
      askDistance(7143, *first != realVar("CHAMFERA") ? *first : realVar("CHAMFERB"));
  if (!second)
    return true;
  // Both values are stored once both prompts are answered, so a cancel at the second leaves the
  // old pair whole. With 5 and 3 stored, typing 8 offers 8 as the second default, while keeping 5
  // offers 3.
  setReal("CHAMFERA", *first);
  setReal("CHAMFERB", *second);
  return false;
}

bool qorPromptChamferLengthAngle()
{
  const auto length = askDistance(7140, realVar("CHAMFERC"));
  if (!length)
    return true;
  QorUiPrAngleDef angle(qorEdifexText(7141).c_str(), "", kQorAnyValue, realVar("CHAMFERD"));
  if (angle.acquire() != kQorPromptValue)
    return true;
  // Stored after both answers for the same reason as the two distances: a cancelled angle must not
  // leave a new length beside the old angle.
  setReal("CHAMFERC", *length);
  setReal("CHAMFERD", angle.value());
  return false;
}

namespace {

/// The picks and points of two walls in the first wall's plane.
struct Plane2d {
  // Both matrices come from the first wall. Points go through toLocal and lose their z, the
  // geometry is worked out in x and y, and toWorld brings the result back once a height has been
  // supplied.
  KyGeMatrix3d toWorld, toLocal;
  KyGePoint2d s1, e1, s2, e2, p1, p2;
  /// The second wall's height in the plane: the wall that joins them is
  /// a copy of it and stands where it stands.
  double z2 = 0.0;
};

KyGePoint2d inPlane(const KyGePoint3d& p)
{
  return {p.x, p.y};
}

/// The pick moved onto the wall: along the view direction onto the wall's
/// vertical plane, then to the nearest point of its start-end segment.
KyGePoint3d ontoWall(const QorDbWall& wall, KyGePoint3d pick)
{
  const KyGePoint3d s = wall.startPoint(), e = wall.endPoint();
  const KyGeVector3d across = (e - s).crossProduct(wall.baselineNormal());
  const KyGeVector3d view = qorGetCurrentViewDirection();
  // The dot product is near 0 when the view runs within the wall's vertical plane, as it does when
  // looking straight down the wall's normal. No single crossing exists then, and the division
  // below would blow up, so the pick stays where it is.
  if (!across.isZeroLength() && std::abs(view.dotProduct(across)) > 1e-12) {
    const double t = (s - pick).dotProduct(across) / view.dotProduct(across);
    pick = pick + view * t;
  }
  const KyGeVector3d along = e - s;
  // The clamp keeps the pick on the wall: on a wall 10 long, a pick that falls at 12 along becomes
  // the end point at 10. The later tests of which side was picked rely on this.
  const double t = std::clamp((pick - s).dotProduct(along) / along.lengthSqrd(), 0.0, 1.0);
  return s + along * t;
}

std::optional<Plane2d> readPlane(KyDbObjectId first, const KyGePoint3d& pick1, KyDbObjectId second,
                                 const KyGePoint3d& pick2)
{
  KyDbOpenGuard<QorDbWall> one(first, KyDbOpenMode::eForRead);
  if (!one)
    return std::nullopt;
  KyDbOpenGuard<QorDbWall> two(second, KyDbOpenMode::eForRead);
  if (!two)
    return std::nullopt;
  Plane2d plane;
  one->getInverseEcs(plane.toLocal);
  one->getEcs(plane.toWorld);
  const auto local = [&](KyGePoint3d p) { return inPlane(p.transformBy(plane.toLocal)); };
  // The start alone gives the height of the second wall; local() drops z from the points
  // themselves.
  plane.z2 = KyGePoint3d(two->startPoint()).transformBy(plane.toLocal).z;
  plane.s1 = local(one->startPoint());
  plane.e1 = local(one->endPoint());
  plane.s2 = local(two->startPoint());
  plane.e2 = local(two->endPoint());
  plane.p1 = local(ontoWall(*one, pick1));
  plane.p2 = local(ontoWall(*two, pick2));
  return plane;
}

KyGePoint3d toWorld(const Plane2d& plane, const KyGePoint2d& p, double z)
{
  return KyGePoint3d(p.x, p.y, z).transformBy(plane.toWorld);
}

// Without a height of its own a point is put at the second wall's, which suits the joining wall.
// Existing walls go through the other overload with their own height.
KyGePoint3d toWorld(const Plane2d& plane, const KyGePoint2d& p)
{
  return toWorld(plane, p, plane.z2);
}

/// A straight wall's line in the plane: distances along from its start.
struct Line2d {
  // The segment gives the origin and direction, but the line is used beyond it: t is 0 at the
  // start, the wall's length at the end, negative before the start and larger past the end.
  KyGePoint2d start, end;
  KyGeVector2d dir() const { return (end - start).normal(); }
  double t(const KyGePoint2d& p) const { return (p - start).dotProduct(dir()); }
};

std::optional<KyGePoint2d> meet(const Line2d& a, const Line2d& b)
{
  KyGePoint2d met;
  // The lines are unbounded, so a corner may lie off both walls, as when two walls stop short of
  // each other. Lines that don't intersect, such as parallel ones, give none.
  if (!KyGeLine2d(a.start, a.dir()).intersectWith(KyGeLine2d(b.start, b.dir()), met))
    return std::nullopt;
  return met;
}

/// A wall's new start and end in the plane.
struct NewEnds {
  KyDbObjectId id;
  KyGePoint2d start, end;
};

/// The walls given their new ends, each keeping its own normal and the
/// local height of its ends; both marked changed after, so that what
/// depends on them follows.
void writeWalls(const Plane2d& plane, const std::vector<NewEnds>& walls)
{
  for (const NewEnds& ends : walls) {
    KyDbOpenGuard<QorDbWall> wall(ends.id, KyDbOpenMode::eForWrite);
    if (!wall)
      continue;
    // Read before setLine replaces the ends. The height comes from this wall's start, so walls
    // standing at different heights keep them although their corner was found in one plane.
    const double z = KyGePoint3d(wall->startPoint()).transformBy(plane.toLocal).z;
    wall->setLine(toWorld(plane, ends.start, z), toWorld(plane, ends.end, z),
                  wall->baselineNormal());
  }
}

/// The joining wall: a copy of `from` stripped, along the line or through
/// the three points, in the current space.
void addJoiningWall(KyDbObjectId from, const KyGePoint3d& a, const std::optional<KyGePoint3d>& mid,
                    const KyGePoint3d& b, int justification = -1)
{
  KyDbOpenGuard<QorDbWall> source(from, KyDbOpenMode::eForRead);
  if (!source)
    return;
  // The unique_ptr owns the copy until it is appended, so each early return below drops it and
  // leaves the drawing without a half-made wall.
  std::unique_ptr<QorDbWall> wall(QorDbWall::cast(source->clone()));
  const KyGeVector3d normal = source->baselineNormal();
  // The normal is taken first, because the source is closed here, before the copy is changed and
  // added.
  source.close();
  if (!wall)
    return;
  // A plain clone would bring along the source's interferences, modifiers, merge records and
  // overrides, which belong to the source's place and length.
  qorStripWallCopy(*wall);
  const Kymo::ErrorStatus placed =
      mid ? wall->setArc(a, *mid, b, normal) : wall->setLine(a, b, normal);
  if (placed != Kymo::eOk)
    return;
  // A negative justification means that the copy keeps the one it got from its source.
  if (justification >= 0 && wall->justification() != justification)
    wall->setJustification(justification);
  KyDbObjectId id;
  qorAppendToCurrentSpace(std::move(wall), id);
}

/// The tangent of the circle about `centre` at `p`, travelling `turn` (+1 left).
KyGeVector2d tangentAt(const KyGePoint2d& centre, const KyGePoint2d& p, int turn)
{
  const KyGeVector2d r = (p - centre).normal();
  return turn > 0 ? KyGeVector2d(-r.y, r.x) : KyGeVector2d(r.y, -r.x);
}

/// The arc wall from a through m to b, turned so that it runs on from the
/// walls' directions where it can.
void addArcWall(KyDbObjectId second, const Plane2d& plane, const KyGePoint2d& a,
                const KyGePoint2d& m, const KyGePoint2d& b, const KyGeVector2d& d1,
                const KyGeVector2d& d2)
{
  const KyGeCircArc2d circle(a, m, b);
  // The sign of the cross product of a-m and m-b tells the turn. From (1, 0) over (0.707, 0.707)
  // to (0, 1) it is about 0.41, above 0, so the arc turns left and the turn is 1.
  const int turn = (m - a).x * (b - m).y - (m - a).y * (b - m).x > 0 ? 1 : -1;
  const bool alongA = tangentAt(circle.center(), a, turn).isEqualTo(d1);
  const bool alongB = tangentAt(circle.center(), b, turn).isEqualTo(d2);
  if (alongA && alongB) {
    addJoiningWall(second, toWorld(plane, b), toWorld(plane, m), toWorld(plane, a));
    return;
  }
  addJoiningWall(second, toWorld(plane, a), toWorld(plane, m), toWorld(plane, b),
                 alongA != alongB ? 1 : -1);
}

void filletParallel(KyDbObjectId first, KyDbObjectId second, const Plane2d& plane, bool trim)
{
  // Parallel walls are joined by a half circle whose size is set by their distance, so the radius
  // setting plays no part. The first wall is not altered; trimming changes the second one alone.
  const Line2d one{plane.s1, plane.e1}, two{plane.s2, plane.e2};
  const KyGeVector2d d1 = one.dir();
  // The first wall's end nearer its pick carries the arc; a pick exactly halfway counts as the
  // end.
  const bool atEnd = std::abs(one.t(plane.e1) - one.t(plane.p1)) <= std::abs(one.t(plane.p1));
  const KyGePoint2d a = atEnd ? plane.e1 : plane.s1;
  // Points out of the first wall at the chosen end, so that the arc bulges away from the wall and
  // not back over it.
  const KyGeVector2d u = atEnd ? d1 : -d1;
  const KyGePoint2d b = two.start + two.dir() * two.t(a);
  const double across = a.distanceTo(b);
  // Walls on the same line have no gap to span, and a half circle of no size can't be built.
  if (across <= KyGeContext::gTol.equalPoint())
    return;
  // The top of the half circle: halfway across, then out by the radius. With a at (10, 0), b at
  // (10, 4) and u along x, the gap is 4 and m is (12, 2).
  const KyGePoint2d m = a + (b - a) / 2.0 + u * (across / 2.0);
  if (trim) {
    // b is the point of the second wall's line opposite a. Before the start or past the end the
    // wall is lengthened to reach it; inside, the wall is cut there.
    const double tb = two.t(b), te = two.t(plane.e2);
    NewEnds moved{second, plane.s2, plane.e2};
    if (tb < 0.0)
      moved.start = b;
    else if (tb > te)
      moved.end = b;
    else if (b != plane.s2 && b != plane.e2)
      // The part picked stays.
      (two.t(plane.p2) < tb ? moved.end : moved.start) = b;
    writeWalls(plane, {moved});
  }
  addArcWall(second, plane, a, m, b, d1, two.dir());
}

/// A wall cut or run to the corner X, keeping the side of its pick.
NewEnds toCorner(KyDbObjectId id, const Line2d& line, const KyGePoint2d& pick, const KyGePoint2d& x)
{
  // On a wall from 0 to 10 picked at 8, a corner at 3 leaves 3 to 10, and a corner at 12 gives 0
  // to 12. One comparison thus covers both cutting and lengthening.
  if (line.t(x) <= line.t(pick))
    return {id, x, line.end};
  return {id, line.start, x};
}

void filletSharp(KyDbObjectId first, KyDbObjectId second, const Plane2d& plane)
{
  const Line2d one{plane.s1, plane.e1}, two{plane.s2, plane.e2};
  const auto x = meet(one, two);
  if (!x)
    return;
  // A wall that already has an end at the corner is left out, so it is not rewritten.
  std::vector<NewEnds> moved;
  if (*x != plane.s1 && *x != plane.e1)
    moved.push_back(toCorner(first, one, plane.p1, *x));
  if (*x != plane.s2 && *x != plane.e2)
    moved.push_back(toCorner(second, two, plane.p2, *x));
  writeWalls(plane, moved);
}

/// A wall's end nearer the corner moved to the point: the end when the
/// corner lies past the end, the start before the start, else by the pick.
NewEnds trimmedTo(KyDbObjectId id, const Line2d& line, const KyGePoint2d& pick,
                  const KyGePoint2d& x, const KyGePoint2d& to)
{
  const double tx = line.t(x);
  const bool moveEnd = tx > line.t(line.end) ? true : tx < 0.0 ? false : line.t(pick) < tx;
  return moveEnd ? NewEnds{id, line.start, to} : NewEnds{id, to, line.end};
}

void filletArc(KyDbObjectId first, KyDbObjectId second, const Plane2d& plane, double radius,
               bool trim)
{
  const Line2d one{plane.s1, plane.e1}, two{plane.s2, plane.e2};
  const auto x = meet(one, two);
  if (!x)
    return;
  // The arc lies in the angle between the picked sides of the corner.
  const auto side = [&](const Line2d& line, const KyGePoint2d& pick) {
    // Signed distance from the corner to the pick: positive when the picked part lies further
    // along the wall's own direction.
    const double tx = line.t(*x), from = line.t(pick) - tx;
    // A pick on the corner: the side of the wall's far end.
    const double far = std::abs(line.t(line.end) - tx) > std::abs(tx) ? line.t(line.end) : 0.0;
    return (std::abs(from) > kSmall ? from : far - tx) > 0 ? line.dir() : -line.dir();
  };
  const KyGeVector2d v1 = side(one, plane.p1), v2 = side(two, plane.p2);
  // Half the angle between the two picked sides. The clamp matters because rounding can push the
  // dot product of two unit vectors just past 1, where acos gives NaN.
  const double half = std::acos(std::clamp(v1.dotProduct(v2), -1.0, 1.0)) / 2.0;
  // Sides that coincide or are opposite have no corner to round: the tangent would be near 0 in
  // the first case, and v1 + v2 would have no direction in the second.
  if (half < 1e-9 || half > std::numbers::pi / 2.0 - 1e-9)
    return;
  // Distance from the corner to each tangent point. For a right angle and radius 2, half is 45
  // degrees: reach is 2, the centre lies 2.83 from the corner, and the middle of the arc 0.83 from
  // it.
  const double reach = radius / std::tan(half);
  const KyGePoint2d t1 = *x + v1 * reach, t2 = *x + v2 * reach;
  const KyGePoint2d centre = *x + (v1 + v2).normal() * (radius / std::sin(half));
  const KyGePoint2d m = centre + (*x - centre).normal() * radius;
  if (trim) {
    std::vector<NewEnds> moved;
    const std::pair<const Line2d*, std::pair<KyGePoint2d, KyGePoint2d>> walls[] = {
        {&one, {plane.p1, t1}}, {&two, {plane.p2, t2}}};
    for (std::size_t i = 0; i < 2; ++i) {
      const Line2d& line = *walls[i].first;
      const auto& [pick, to] = walls[i].second;
      // The wall already ends at its tangent point and needs no change.
      if (to == line.start || to == line.end)
        continue;
      const NewEnds ends = trimmedTo(i == 0 ? first : second, line, pick, *x, to);
      // A wall the arc would turn back is no fillet of it.
      if (ends.start == ends.end || !(ends.end - ends.start).normal().isEqualTo(line.dir())) {
        qorEdifexPrint(7162);
        return;
      }
      moved.push_back(ends);
    }
    writeWalls(plane, moved);
  }
  // The arc is added with trimming off as well; the walls then keep their ends and the arc stands
  // between the tangent points.
  addArcWall(second, plane, t1, m, t2, one.dir(), two.dir());
}

} // namespace

void qorStripWallCopy(QorDbWall& wall)
{
  // Each list is emptied from its last entry down, so that a removal doesn't shift the entries
  // still to be removed. An empty list starts at -1 and is passed over.
  for (int i = wall.interferences().count() - 1; i >= 0; --i)
    wall.removeInterference(i);
  for (int i = wall.wallModifiers().count() - 1; i >= 0; --i)
    wall.removeWallModifier(i);
  for (int i = wall.mergeRecords().count() - 1; i >= 0; --i)
    wall.removeMergeRecord(i);
  for (int i = wall.overrides().count() - 1; i >= 0; --i)
    wall.removeOverride(i);
  for (int i = wall.bodyModifiers().count() - 1; i >= 0; --i)
    wall.removeBodyModifier(i);
}

void qorFilletWalls(KyDbObjectId first, const KyGePoint3d& firstPick, KyDbObjectId second,
                    const KyGePoint3d& secondPick, double radius, bool trim)
{
  const auto plane = readPlane(first, firstPick, second, secondPick);
  if (!plane)
    return;
  const Line2d one{plane->s1, plane->e1}, two{plane->s2, plane->e2};
  // The order of these cases matters. Parallel walls go first because the others need a crossing.
  // A zero radius makes a sharp corner when trimming is on and does nothing when it is off. A
  // radius above the tolerance but not above kSmall does nothing either.
  if (one.dir().isParallelTo(two.dir()))
    filletParallel(first, second, *plane, trim);
  else if (std::abs(radius) <= KyGeContext::gTol.equalPoint() && trim)
    filletSharp(first, second, *plane);
  else if (radius > kSmall)
    filletArc(first, second, *plane, radius, trim);
}

namespace {

/// The chamfer point at the distance from the corner towards the wall's
/// other end; none when it does not stay short of that end.
std::optional<KyGePoint2d> alongFromCorner(const Line2d& line, const KyGePoint2d& x,
                                           bool cornerAtStart, double distance)
{
  const KyGePoint2d other = cornerAtStart ? line.end : line.start;
  // Measured along the line from its start, so the sign turns the distance towards the far end. A
  // corner at 12 past a wall from 0 to 10, with distance 3, gives sign -1 and the point at 9.
  const double tx = line.t(x), to = line.t(other);
  const double sign = to > tx ? 1.0 : -1.0;
  const double t = tx + sign * distance;
  // More than kSmall of wall must be left: on a wall from 0 to 10 with its corner at 0, distance 3
  // is accepted and distance 10 refused.
  if (sign * (to - t) <= kSmall)
    return std::nullopt;
  return line.start + line.dir() * t;
}

/// Whether the corner is the wall's start (else its end).
bool cornerAtStart(const Line2d& line, const KyGePoint2d& x, const KyGePoint2d& pick)
{
  // A corner off the wall belongs to the end it lies beyond. On the wall the pick decides: for 0
  // to 10 with the corner at 4, a pick at 7 keeps 4 to 10, so the corner is the new start.
  const double tx = line.t(x);
  if (tx < -kSmall)
    return true;
  if (tx > line.t(line.end) + kSmall)
    return false;
  return line.t(pick) >= tx;
}

} // namespace

void qorChamferWalls(KyDbObjectId first, KyDbObjectId second, const KyGePoint3d& firstPick,
                     const KyGePoint3d& secondPick)
{
  const double angle = realVar("CHAMFERD"), length = realVar("CHAMFERC");
  const double distA = realVar("CHAMFERA"), distB = realVar("CHAMFERB");
  const int method = intVar("CHAMMODE"), trim = intVar("TRIMMODE");
  const auto plane = readPlane(first, firstPick, second, secondPick);
  if (!plane)
    return;
  const Line2d one{plane->s1, plane->e1}, two{plane->s2, plane->e2};
  const auto x = meet(one, two);
  if (!x) {
    qorEdifexPrint(7165);
    return;
  }
  const bool start1 = cornerAtStart(one, *x, plane->p1), start2 = cornerAtStart(two, *x, plane->p2);
  // Both points begin at the corner, so a wall whose distance is 0 is run to the corner itself.
  // With both distances 0 nothing is wanted: trimming still makes a sharp corner, but no joining
  // wall is added.
  KyGePoint2d k1 = *x, k2 = *x;
  bool wanted = false, fits = true;
  const double tol = KyGeContext::gTol.equalPoint();
  if (method == 0) {
    wanted = std::abs(distA) > tol || std::abs(distB) > tol;
    if (wanted && std::abs(distA) > tol)
      if (const auto k = alongFromCorner(one, *x, start1, distA); k)
        k1 = *k;
      else
        fits = false;
    if (wanted && std::abs(distB) > tol)
      if (const auto k = alongFromCorner(two, *x, start2, distB); k)
        k2 = *k;
      else
        fits = false;
  } else if (length > tol) {
    wanted = true;
    const auto k = alongFromCorner(one, *x, start1, length);
    fits = k.has_value();
    if (k) {
      k1 = *k;
      // The ends away from the corner. They give the direction in which the first wall arrives at
      // the corner and the side on which the second one leaves it.
      const KyGePoint2d far1 = start1 ? plane->e1 : plane->s1;
      const KyGeVector2d u = (k1 - far1).normal();
      const KyGePoint2d far2 = start2 ? plane->e2 : plane->s2;
      const double y = far2.y;
      // The ray must turn towards the second wall, judged by the sign of its far end's local y.
      // With the corner at the start, u is (-1, 0); for a far end at positive y, turning by -45
      // degrees gives (-0.71, 0.71), towards it.
      const double turn = (start1 && y > kSmall) || (!start1 && y < -kSmall) ? -angle : angle;
      // A plain rotation of u; the angle goes straight into cos and sin and so is in radians.
      const KyGeVector2d ray(u.x * std::cos(turn) - u.y * std::sin(turn),
                             u.x * std::sin(turn) + u.y * std::cos(turn));
      const auto hit = meet({k1, k1 + ray}, {*x, far2});
      // meet works with unbounded lines, so a crossing behind k1 has to be ruled out here, and the
      // next test keeps the hit between the corner and short of the second wall's far end.
      const bool onRay = hit && (*hit - k1).dotProduct(ray) > 0.0;
      const bool onWall = hit && (*hit - *x).dotProduct(far2 - *x) >= 0.0 &&
                          hit->distanceTo(*x) < far2.distanceTo(*x) - tol;
      fits = onRay && onWall;
      if (fits)
        k2 = *hit;
    }
  }
  // Tested before anything is written, so a chamfer that doesn't fit leaves both walls as they
  // were.
  if (!fits) {
    qorEdifexPrint(7155);
    return;
  }
  if (trim != 0)
    writeWalls(*plane, {start1 ? NewEnds{first, k1, plane->e1} : NewEnds{first, plane->s1, k1},
                        start2 ? NewEnds{second, k2, plane->e2} : NewEnds{second, plane->s2, k2}});
  if (!wanted)
    return;
  // The joining wall follows the run of the walls where there is one. If the second wall ends at
  // the corner and the first starts there, it goes from k2 to k1; otherwise it goes from k1 to k2.
  const bool backwards = start1 && !start2;
  addJoiningWall(second, toWorld(*plane, backwards ? k2 : k1), std::nullopt,
                 toWorld(*plane, backwards ? k1 : k2));
}

namespace {

/// The classes the first pick takes: walls, and what the host's command joins.
void addFirstPickClasses(QorUiPrEntity& pick, bool fillet)
{
  pick.addClass(QorDbWall::desc(), 0);
  for (const KyRxClass* cls : {KyDbLine::desc(), KyDbPolyline::desc(), KyDb2dPolyline::desc(),
                               KyDbXline::desc(), KyDbRay::desc(), KyDb3dSolid::desc()})
    pick.addClass(cls, 0);
  // Curves are offered for the fillet and not for the chamfer. Picking one, like the other classes
  // that are not walls, hands the command to the host.
  if (fillet)
    for (const KyRxClass* cls :
         {KyDbArc::desc(), KyDbCircle::desc(), KyDbSpline::desc(), KyDbEllipse::desc()})
      pick.addClass(cls, 0);
}

/// The host's command goes on with the pick: its point as typed coordinates.
void handToHost(const Command& command, bool multiple, const KyGePoint3d& at)
{
  std::string queued = command.hostCommand;
  if (multiple)
    queued += "\n_mUltiple";
  // UNITMODE is 1 while the coordinates are turned into text, and the user's value is put back
  // before the string is queued.
  const int unitMode = intVar("UNITMODE");
  qorSetSysVarInt("UNITMODE", 1);
  // The point goes out as picked, without the conversion to world coordinates that the wall
  // geometry needs, because it is entered again as typed input.
  queued += "\n" + lengthText(at.x) + "," + lengthText(at.y) + "," + lengthText(at.z);
  qorSetSysVarInt("UNITMODE", unitMode);
  qorSendStringToExecute(queued, false);
}

void queueHost(const Command& command, const char* keyword)
{
  qorSendStringToExecute(std::string(command.hostCommand) + "\n" + keyword, false);
}

/// The second wall picked and the geometry run; the first wall's highlight goes in any case.
void secondWall(const Command& command, KyDbObjectId first, const KyGePoint3d& firstPick)
{
  QorUiPrEntity pick(qorEdifexText(kSecondPickText).c_str(), "");
  pick.addClass(QorDbWall::desc(), 0);
  pick.setRejectLockedLayers(1);
  const int result = pick.acquire();
  // Done right after the prompt and before its result is looked at, so that no return below leaves
  // the first wall highlighted.
  qorUnhighlightWall(first);
  if (result != kQorPromptValue)
    return;
  // The same wall twice would give two identical lines, which have no corner between them.
  if (pick.objectId() == first) {
    qorEdifexPrint(command.sameWallText);
    return;
  }
  if (KyDbOpenGuard<QorDbWall> wall(pick.objectId(), KyDbOpenMode::eForRead);
      wall && wall->curveType() != QorDbWall::kStraight) {
    qorEdifexPrint(command.curvedText);
    return;
  }
  const KyGePoint3d secondPick = qorUcsToWorldPoint(pick.pickPoint());
  if (&command == &kFillet)
    qorFilletWalls(first, firstPick, pick.objectId(), secondPick, realVar("FILLETRAD"),
                   intVar("TRIMMODE") == 1);
  else
    qorChamferWalls(first, pick.objectId(), firstPick, secondPick);
}

/// The pick loop both commands share; `keyword` runs a keyword of the
/// list by index and answers whether the command goes on.
template <std::size_t N>
void runPicks(const Command& command, const KeywordRow (&rows)[N],
              const std::function<bool(int, bool&)>& keyword)
{
  const QorWallKeywords keywords(rows);
  const std::string message = formatted(command.promptText, keywords.options());
  // Set through the reference given to the keyword callback, and kept for the rest of the loop.
  // There is no way back to single picks within one command.
  bool multiple = false;
  for (;;) {
    QorUiPrEntity pick(message.c_str(), keywords.accepted().c_str());
    addFirstPickClasses(pick, &command == &kFillet);
    pick.setRejectLockedLayers(1);
    const int result = pick.acquire();
    if (result == kQorPromptKeyword) {
      const auto index = keywords.indexOf(pick.keyword());
      // An unknown keyword ends the command, and so does a callback that answers false: it has
      // either queued the host's command or had its prompt cancelled.
      if (!index || !keyword(*index, multiple))
        return;
      continue;
    }
    if (result != kQorPromptValue)
      return;
    KyDbOpenGuard<KyDbEntity> picked(pick.objectId(), KyDbOpenMode::eForRead);
    if (!picked)
      return;
    auto* wall = QorDbWall::cast(picked.get());
    if (!wall) {
      // Closed before the host's command is queued, which will work on this object itself. The
      // loop ends here even with multiple on; handToHost passes that choice along.
      picked.close();
      handToHost(command, multiple, pick.pickPoint());
      return;
    }
    if (wall->curveType() != QorDbWall::kStraight) {
      qorEdifexPrint(command.curvedText);
      return;
    }
    kydbHighlight(*wall);
    // The wall must not stay open for reading here, because the geometry opens it again, for
    // writing when it trims.
    picked.close();
    secondWall(command, pick.objectId(), qorUcsToWorldPoint(pick.pickPoint()));
    if (!multiple)
      return;
  }
}

} // namespace

void qorFilletCommand()
{
  // The current settings are shown once, before the first pick; a change made by keyword is not
  // printed again.
  kyutPrintf("%s", formatted(7160, trimText(), lengthText(realVar("FILLETRAD"))).c_str());
  runPicks(kFillet, kFilletKeywords, [](int index, bool& multiple) {
    switch (index) {
    case 0:
      queueHost(kFillet, "_Polyline");
      return false;
    case 1:
      // The prompts answer true when cancelled and the loop wants true to go on, hence the
      // negation here and in the trim case.
      return !qorPromptFilletRadius();
    case 2:
      return !qorPromptTrimMode();
    case 3:
      multiple = true;
      return true;
    case 4:
      queueHost(kFillet, "_Crossing");
      return false;
    case 5:
      queueHost(kFillet, "_Fence");
      return false;
    default:
      return false;
    }
  });
}

void qorChamferCommand()
{
  const std::string trim = trimText();
  // The line shown depends on the method in force: the two distances for CHAMMODE 0, else the
  // length and the angle.
  if (intVar("CHAMMODE") == 0) {
    kyutPrintf("%s", formatted(7157, trim, lengthText(realVar("CHAMFERA")),
                               lengthText(realVar("CHAMFERB")))
                         .c_str());
  } else {
    std::string angle;
    qorFormatLength(realVar("CHAMFERD"), angle, 2);
    kyutPrintf("%s", formatted(7156, trim, lengthText(realVar("CHAMFERC")), angle).c_str());
  }
  runPicks(kChamfer, kChamferKeywords, [](int index, bool& multiple) {
    switch (index) {
    case 0:
      queueHost(kChamfer, "_Polyline");
      return false;
    case 1:
      // The distances and the length with angle can be set whichever method is in force. CHAMMODE
      // is left alone here, so the Method keyword is what switches between them.
      return !qorPromptChamferDistances();
    case 2:
      return !qorPromptChamferLengthAngle();
    case 3:
      return !qorPromptTrimMode();
    case 4:
      return !qorPromptChamferMethod();
    case 5:
      multiple = true;
      return true;
    default:
      return false;
    }
  });
}
