// KyDbGripData.cpp - grip records and the grips of the host's own entities,
// found by class name like their drawing.
#include "KyDbGripData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbOcs.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "KyRxClass.h"

KyDbGripData::KyDbGripData(const KyGePoint3d& point, void* appData, HotGripFn hotGrip,
                           HotGripFn hover, RightClickFn rightClick, WorldDrawFn worldDraw,
                           ViewportDrawFn viewportDraw, OpStatusFn opStatus, ToolTipFn toolTip,
                           DimensionFn hoverDimension, DimensionFn hotGripDimension, unsigned flags,
                           const KyGePoint3d* alternateBasePoint, InputPointFn inputPoint)
    : mPoint(point), mAppData(appData), mHotGrip(hotGrip), mHover(hover), mRightClick(rightClick),
      mWorldDraw(worldDraw), mViewportDraw(viewportDraw), mOpStatus(opStatus), mToolTip(toolTip),
      mHoverDimension(hoverDimension), mHotGripDimension(hotGripDimension), mFlags(flags),
      mInputPoint(inputPoint)
{
  // Paired with the decrement in the destructor; as records can't be copied, the two keep the
  // count balanced.
  ++sLive;
  setAlternateBasePoint(alternateBasePoint);
}

void KyDbGripData::setAlternateBasePoint(const KyGePoint3d* point)
{
  mAltBase = point ? std::optional<KyGePoint3d>(*point) : std::nullopt;
}

KyGeVector3d KyDbDimData::setValue(KyDbEntity* entity, double value, const KyGeVector3d& offset)
{
  // Both are tested because the editable flag can be set on a record that has no callback.
  if (!isEditable() || !mSetValue)
    return KyGeVector3d::kIdentity;
  return mSetValue(this, entity, value, offset);
}

namespace {

using Indices = std::vector<int>;

// An index given twice counts the same as one given once.
bool has(const Indices& indices, int index)
{
  return std::ranges::count(indices, index) > 0;
}

// Serves the cases where every point of an entity shifts alike, so that its shape and size stay as
// they are.
Kymo::ErrorStatus moveWhole(KyDbEntity& entity, const KyGeVector3d& offset)
{
  return entity.transformBy(KyGeMatrix3d::translation(offset));
}

/// Start, middle, end.
void lineGrips(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  const auto& line = static_cast<const KyDbLine&>(entity);
  points = {line.startPoint(), line.startPoint() + (line.endPoint() - line.startPoint()) / 2,
            line.endPoint()};
}

// The middle grip, or both ends together, carries the whole line: from (0,0) to (10,0), moving
// grip 1 by (0,5) gives (0,5) to (10,5). One end alone leaves the other where it is.
Kymo::ErrorStatus moveLine(KyDbEntity& entity, const Indices& indices, const KyGeVector3d& offset)
{
  auto& line = static_cast<KyDbLine&>(entity);
  if (has(indices, 1) || (has(indices, 0) && has(indices, 2)))
    return moveWhole(entity, offset);
  if (has(indices, 0))
    return line.setStartPoint(line.startPoint() + offset);
  // Index 2 is what remains: movePoints has turned away an empty list and indices outside 0 to 2.
  return line.setEndPoint(line.endPoint() + offset);
}

/// A point of the circle's plane at the angle from its x axis.
KyGePoint3d onCircle(const KyDbCircle& circle, double angle)
{
  // The x axis comes from the normal alone. angleOn measures in the frame of the same normal, so
  // an angle from one can be used in the other.
  KyGeMatrix3d toWorld;
  toWorld.setToPlaneToWorld(circle.normal());
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  toWorld.getCoordSystem(origin, x, y, z);
  return circle.center() + x.rotateBy(angle, circle.normal()) * circle.radius();
}

/// The angle of a point about the circle's centre, from its plane's x axis.
double angleOn(const KyDbCircle& circle, const KyGePoint3d& point)
{
  KyGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(circle.normal());
  const KyGeVector3d v = (point - circle.center()).transformBy(toPlane);
  // The result lies between minus and plus half a turn, so a point at 270 degrees answers -90. An
  // arc set from such angles can have an end below its start, which is why its sweep is brought
  // above zero wherever it is worked out.
  return std::atan2(v.y, v.x);
}

/// Centre, then the quadrants at 0, 90, 180 and 270 degrees.
void circleGrips(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  const auto& circle = static_cast<const KyDbCircle&>(entity);
  points = {circle.center()};
  for (int q = 0; q < 4; ++q)
    points.push_back(onCircle(circle, q * std::numbers::pi / 2));
}

// The centre moves the circle; a quadrant changes only its radius, and the centre stays. When
// several quadrants are hot, the first index alone decides the radius.
Kymo::ErrorStatus moveCircle(KyDbEntity& entity, const Indices& indices, const KyGeVector3d& offset)
{
  auto& circle = static_cast<KyDbCircle&>(entity);
  if (has(indices, 0))
    return moveWhole(entity, offset);
  // Grips 1 to 4 stand at 0 to 270 degrees, hence the index less one. With centre (0,0) and radius
  // 5, grip 1 is at (5,0); an offset of (0,12) takes it to (5,12), and the radius becomes 13.
  const KyGePoint3d moved = onCircle(circle, (indices.front() - 1) * std::numbers::pi / 2) + offset;
  KyGeVector3d radial = moved - circle.center();
  // Takes out the part along the normal, so that a drag out of the circle's plane doesn't enlarge
  // the radius.
  radial -= circle.normal() * radial.dotProduct(circle.normal());
  return circle.setRadius(radial.length());
}

/// Start, middle, end, centre.
void arcGrips(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  const auto& arc = static_cast<const KyDbArc&>(entity);
  // An end at or before the start means the arc passes the x axis: 270 to 90 degrees gives -180,
  // which becomes 180, so the middle grip stands at 360 and not at 180. Equal angles count as a
  // full turn.
  double sweep = arc.endAngle() - arc.startAngle();
  while (sweep <= 0.0)
    sweep += 2 * std::numbers::pi;
  points = {onCircle(arc, arc.startAngle()), onCircle(arc, arc.startAngle() + sweep / 2),
            onCircle(arc, arc.endAngle()), arc.center()};
}

// Moving the centre, or all three points on the arc, moves it whole. Otherwise the arc is rebuilt
// through its start, middle and end after the chosen ones have moved.
Kymo::ErrorStatus moveArc(KyDbEntity& entity, const Indices& indices, const KyGeVector3d& offset)
{
  auto& arc = static_cast<KyDbArc&>(entity);
  // The count stands for start, middle and end together, which relies on indices that don't
  // repeat.
  if (has(indices, 3) || indices.size() == 3)
    return moveWhole(entity, offset);
  std::vector<KyGePoint3d> points;
  arcGrips(entity, points);
  // The centre's index has returned above, so these run from 0 to 2.
  for (int i : indices)
    points[std::size_t(i)] += offset;
  KyGeCircArc3d through;
  // Three points that give no circle are refused here, before the arc is changed.
  if (through.set(points[0], points[1], points[2]) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // The arc keeps its plane and runs counter-clockwise about its normal.
  const bool reversed = through.normal().dotProduct(arc.normal()) < 0.0;
  // The centre goes first because angleOn measures the new angles about the arc's own centre.
  if (auto es = arc.setCenter(through.center()); es != Kymo::eOk)
    return es;
  if (auto es = arc.setRadius(through.radius()); es != Kymo::eOk)
    return es;
  // Dragging the middle across the chord turns the circle's normal over, and the ends must then
  // swap. An arc about +z from (1,0) over (0,1) to (-1,0), with its middle moved to (0,-1), must
  // start at (-1,0) and end at (1,0) to pass through the new middle counter-clockwise.
  const double start = angleOn(arc, points[reversed ? 2 : 0]);
  const double end = angleOn(arc, points[reversed ? 0 : 2]);
  if (auto es = arc.setStartAngle(start); es != Kymo::eOk)
    return es;
  return arc.setEndAngle(end);
}

// Its one point serves as both the grip and the stretch point, so both tables use this pair of
// functions.
void textGrips(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  points = {static_cast<const KyDbText&>(entity).position()};
}

Kymo::ErrorStatus moveText(KyDbEntity& entity, const Indices&, const KyGeVector3d& offset)
{
  return moveWhole(entity, offset);
}

/// A stretch moves the ends of a line and keeps the rest straight between them.
void lineEnds(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  const auto& line = static_cast<const KyDbLine&>(entity);
  points = {line.startPoint(), line.endPoint()};
}

// Indices follow lineEnds, so 1 is the end here, while in moveLine it is the middle.
Kymo::ErrorStatus stretchLine(KyDbEntity& entity, const Indices& indices,
                              const KyGeVector3d& offset)
{
  auto& line = static_cast<KyDbLine&>(entity);
  if (has(indices, 0) && has(indices, 1))
    return moveWhole(entity, offset);
  if (has(indices, 0))
    return line.setStartPoint(line.startPoint() + offset);
  return line.setEndPoint(line.endPoint() + offset);
}

/// A circle stretches only as a whole: by its centre.
void circleCentre(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  points = {static_cast<const KyDbCircle&>(entity).center()};
}

Kymo::ErrorStatus stretchWhole(KyDbEntity& entity, const Indices&, const KyGeVector3d& offset)
{
  return moveWhole(entity, offset);
}

/// An arc stretches by its ends.
void arcEnds(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  const auto& arc = static_cast<const KyDbArc&>(entity);
  points = {onCircle(arc, arc.startAngle()), onCircle(arc, arc.endAngle())};
}

/// The arc keeps its sweep, as a polyline's arc keeps its bulge, so that a
/// stretched outline keeps the shape of its rounded corners.
Kymo::ErrorStatus stretchArc(KyDbEntity& entity, const Indices& indices, const KyGeVector3d& offset)
{
  auto& arc = static_cast<KyDbArc&>(entity);
  if (has(indices, 0) && has(indices, 1))
    return moveWhole(entity, offset);
  const KyGeVector3d normal = arc.normal().normal();
  // The part along the normal is dropped, so the moved end stays in the arc's plane.
  const KyGeVector3d inPlane = offset - normal * offset.dotProduct(normal);
  std::vector<KyGePoint3d> ends;
  arcEnds(entity, ends);
  // Exactly one end moves here, since the case of both has returned.
  ends[has(indices, 0) ? 0 : 1] += inPlane;
  double sweep = arc.endAngle() - arc.startAngle();
  while (sweep <= 0.0)
    sweep += 2 * std::numbers::pi;
  const KyGeVector3d chord = ends[1] - ends[0];
  const double half = std::sin(sweep / 2);
  // Ends that meet, or a sweep of a full turn, where the sine is zero, leave no radius to work out
  // from the chord. The arc is still unchanged at this point.
  if (chord.length() <= 1e-12 || std::abs(half) <= 1e-12)
    return Kymo::eInvalidInput;
  // A chord is twice the radius times the sine of half the sweep. Take a quarter arc from (1,0) to
  // (0,1) whose start moves to (2,0): the chord is 2.236 long, the radius becomes 1.581 and the
  // centre (0.5,-0.5). The angles are then about 18.4 and 108.4 degrees, still a quarter turn
  // apart.
  const double radius = chord.length() / (2 * half);
  // The centre lies left of the chord for a sweep under half a turn, right of it beyond.
  const KyGePoint3d centre =
      ends[0] + chord / 2 + normal.crossProduct(chord.normal()) * (radius * std::cos(sweep / 2));
  // As in moveArc, the centre must be in place before angleOn measures the ends.
  if (auto es = arc.setCenter(centre); es != Kymo::eOk)
    return es;
  if (auto es = arc.setRadius(radius); es != Kymo::eOk)
    return es;
  if (auto es = arc.setStartAngle(angleOn(arc, ends[0])); es != Kymo::eOk)
    return es;
  return arc.setEndAngle(angleOn(arc, ends[1]));
}

/// A polyline stretches by its vertices; its bulges and widths stay.
void polylineVertices(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  const auto& polyline = static_cast<const KyDbPolyline&>(entity);
  // Each point's place in the list is its vertex number, which stretchPolyline relies on when it
  // uses the indices directly.
  points.resize(polyline.numVerts());
  for (unsigned i = 0; i < polyline.numVerts(); ++i)
    polyline.getPointAt(i, points[i]);
}

Kymo::ErrorStatus stretchPolyline(KyDbEntity& entity, const Indices& indices,
                                  const KyGeVector3d& offset)
{
  auto& polyline = static_cast<KyDbPolyline&>(entity);
  // With all vertices chosen the polyline moves whole, and so follows the offset out of its plane
  // too, which the vertex by vertex path below can't do. The count relies on indices that don't
  // repeat.
  if (indices.size() == polyline.numVerts())
    return moveWhole(entity, offset);
  KyGeMatrix3d toPlane;
  polyline.getEcs(toPlane);
  // getEcs gives the transform from the polyline's plane to the world; vertices are set in plane
  // coordinates, so the offset needs the inverse.
  toPlane.invert();
  // A vertex moves in the polyline's plane: its elevation is the polyline's.
  const KyGeVector3d inPlane = KyGeVector3d(offset).transformBy(toPlane);
  for (int i : indices) {
    KyGePoint2d point;
    polyline.getPointAt(unsigned(i), point);
    if (auto es = polyline.setPointAt(unsigned(i), point + KyGeVector2d(inPlane.x, inPlane.y));
        es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

// The two functions of a pair must agree on the order of the points, as the indices passed to the
// second count the points given by the first. Both cast the entity without a check, so a pair may
// stand only under the name of a class whose members it uses.
struct GripFunctions {
  void (*points)(const KyDbEntity&, std::vector<KyGePoint3d>&);
  Kymo::ErrorStatus (*move)(KyDbEntity&, const Indices&, const KyGeVector3d&);
};

/// The functions of the entity's class or its nearest base in the table.
const GripFunctions* functionsOf(const std::map<std::string, GripFunctions>& table,
                                 const KyDbEntity& entity)
{
  // The entity's own class is looked up before its bases. An arc, which is also a circle,
  // therefore finds its own row and not the circle's.
  for (const KyRxClass* cls = entity.isA(); cls; cls = cls->myParent())
    if (auto it = table.find(cls->name()); it != table.end())
      return &it->second;
  return nullptr;
}

const GripFunctions* gripFunctions(const KyDbEntity& entity)
{
  // Built on the first call, so it doesn't depend on the order in which static objects are set up.
  // Polylines have a row only in the stretch table.
  static const std::map<std::string, GripFunctions> table = {
      {"KyDbLine", {lineGrips, moveLine}},
      {"KyDbCircle", {circleGrips, moveCircle}},
      {"KyDbArc", {arcGrips, moveArc}},
      {"KyDbText", {textGrips, moveText}},
  };
  return functionsOf(table, entity);
}

const GripFunctions* stretchFunctions(const KyDbEntity& entity)
{
  static const std::map<std::string, GripFunctions> table = {
      {"KyDbLine", {lineEnds, stretchLine}}, {"KyDbCircle", {circleCentre, stretchWhole}},
      {"KyDbArc", {arcEnds, stretchArc}},    {"KyDbPolyline", {polylineVertices, stretchPolyline}},
      {"KyDbText", {textGrips, moveText}},
  };
  return functionsOf(table, entity);
}

Kymo::ErrorStatus getPoints(const GripFunctions* functions, const KyDbEntity& entity,
                            std::vector<KyGePoint3d>& points)
{
  // Cleared before the test, so a class without points answers an empty list and not the caller's
  // earlier points.
  points.clear();
  if (!functions)
    return Kymo::eNotApplicable;
  functions->points(entity, points);
  return Kymo::eOk;
}

// Makes all the checks common to grips and stretch points, then hands over to the class's
// function. The move functions rely on them: they use the indices unchecked and take the list to
// have at least one.
Kymo::ErrorStatus movePoints(const GripFunctions* functions, KyDbEntity& entity,
                             const std::vector<int>& indices, const KyGeVector3d& offset)
{
  if (!functions)
    return Kymo::eNotApplicable;
  std::vector<KyGePoint3d> points;
  functions->points(entity, points);
  // The whole list is checked before anything moves, so one bad index among good ones changes
  // nothing.
  for (int i : indices)
    if (i < 0 || std::size_t(i) >= points.size())
      return Kymo::eInvalidIndex;
  // Nothing to move is a success, even for an entity that isn't open for write.
  if (indices.empty() || offset.isZeroLength())
    return Kymo::eOk;
  // A point is never carried past the drawing's bound, where sums turn infinite.
  for (int i : indices)
    if (!kydbIsWithinBound(points[std::size_t(i)] + offset))
      return Kymo::eOutOfRange;
  if (auto es = entity.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return functions->move(entity, indices, offset);
}

} // namespace

Kymo::ErrorStatus kydbGetGripPoints(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  return getPoints(gripFunctions(entity), entity, points);
}

Kymo::ErrorStatus kydbGetGripPoints(const KyDbEntity& entity, KyDbGripDataArray& grips, double, int,
                                    const KyGeVector3d&, int)
{
  std::vector<KyGePoint3d> points;
  if (auto es = kydbGetGripPoints(entity, points); es != Kymo::eOk)
    return es;
  // Records are appended, so those already in the array stay. The index is stored as a pointer
  // value that must never be followed: the first record holds null, the third holds 2. Cast it
  // back to an integer to read it.
  for (std::size_t i = 0; i < points.size(); ++i)
    grips.push_back(std::make_unique<KyDbGripData>(
        points[i], reinterpret_cast<void*>(static_cast<std::uintptr_t>(i))));
  return Kymo::eOk;
}

Kymo::ErrorStatus kydbMoveGripPointsAt(KyDbEntity& entity, const std::vector<int>& indices,
                                       const KyGeVector3d& offset)
{
  return movePoints(gripFunctions(entity), entity, indices, offset);
}

Kymo::ErrorStatus kydbGetStretchPoints(const KyDbEntity& entity, std::vector<KyGePoint3d>& points)
{
  return getPoints(stretchFunctions(entity), entity, points);
}

Kymo::ErrorStatus kydbMoveStretchPointsAt(KyDbEntity& entity, const std::vector<int>& indices,
                                          const KyGeVector3d& offset)
{
  return movePoints(stretchFunctions(entity), entity, indices, offset);
}

void kydbGripStatus(const KyDbEntity&, KyDbGrip::GripStatus) {}

namespace {

// Fits the record form of kydbGetGripPoints to the protocol, which passes no view. The values
// given here have no effect, as that function ignores them.
Kymo::ErrorStatus hostGripRecords(const KyDbEntity& entity, KyDbGripDataArray& grips)
{
  return kydbGetGripPoints(entity, grips, 1.0, 1, KyGeVector3d::kZAxis, 0);
}

// The host's own entities answer the grip protocol from the table above.
const KyDbGripProtocol gHostProtocol{hostGripRecords, kydbMoveGripPointsAt, kydbGetStretchPoints,
                                     kydbMoveStretchPointsAt};
// The comma expression makes the call while static objects are set up, and the constant exists
// only to trigger it. It must stay below gHostProtocol, since objects in one source file are set
// up from top to bottom.
const bool gInstalled = (kydbSetGripProtocol(&gHostProtocol), true);

} // namespace
