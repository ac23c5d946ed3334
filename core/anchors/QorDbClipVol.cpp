// QorDbClipVol.cpp - the clip volume's shape, its setters and refusals, its
// nodes, body and curve, the registry defaults, filing, and the live-section
// regeneration when a moved volume closes.
#include "QorDbClipVol.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGePlane.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepSet.h"
#include "QorDesc.h"
#include "QorDispRepDicts.h"
#include "QorFilingConvention.h"
#include "QorGeTolerance.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"
#include "QorVersionLevelFiling.h"

namespace {
// Text numbers. This one goes to qorCachedClassId, the others go to qorCoreLabel together with the
// English wording written at the call.
constexpr unsigned kClipVolClassIdText = 13282;
constexpr unsigned kClipVolAuditSetLabel = 13511;
constexpr unsigned kClipVolAuditObjectLabel = 13512;
constexpr unsigned kClipVolAngle1Label = 14150;
constexpr unsigned kClipVolAngle2Label = 14151;
constexpr unsigned kClipVolModelExtentsLabel = 14152;
constexpr unsigned kClipVolHeightLabel = 14153;
constexpr unsigned kClipVolLength1Label = 14154;
constexpr unsigned kClipVolLength2Label = 14155;
constexpr unsigned kClipVolLowerLabel = 14156;
constexpr unsigned kClipVolVertexLabel = 14157;
constexpr unsigned kClipVolSubdivisionLabel = 14158;
constexpr unsigned kClipVolFromModelText = 14159;
/// The vertical size with model extents, in inches: beyond any building.
constexpr double kClipVolModelExtentsInches = 1'000'000.0;
/// A display set reaches the volume under this relation kind.
constexpr int kClipVolDisplayRelation = 0;

// Shortest side line the length setters take, as a strict lower bound: a hundred times the point
// equality tolerance, so a side line's end stays clearly apart from the vertex it starts at.
double clipVolLengthTolerance()
{
  return 100.0 * KyGeContext::gTol.equalPoint();
}

/// The side line's direction at a vertex line end: the line's left
/// perpendicular turned by the angle.
KyGeVector2d sideDirection(const KyGePoint2d& from, const KyGePoint2d& to, double angle)
{
  // Normalized before the turn, so callers can multiply the result by a side length directly. For
  // a line from (0,0) to (10,0) and angle 0 the result is (0,1).
  KyGeVector2d direction = (to - from).perpVector();
  direction.normalize();
  return direction.rotateBy(angle);
}

KyGeVector3d worldDirection(const KyGeMatrix3d& ecs, const KyGeVector2d& direction)
{
  // Transformed as a vector, so the origin of the coordinate system adds nothing; a point has to
  // go through worldPoint instead.
  KyGeVector3d world(direction.x, direction.y, 0.0);
  world.transformBy(ecs);
  return world.normalize();
}

KyGePoint3d worldPoint(const KyGeMatrix3d& ecs, const KyGePoint2d& point)
{
  return KyGePoint3d(point.x, point.y, 0.0).transformBy(ecs);
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpClipVol, QorImpLayoutTool, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpClipVol; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbClipVol, QorDbLayoutTool, 21, 0, 893, []() -> KyRxObject* { return new QorDbClipVol; },
    "QOR_CLIP_VOLUME", kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpClipVol, QorImpLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbClipVol, QorDbLayoutTool, gQorCoreModule, -1, 13375);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbClipVol, QorDbLayoutTool)

// ---- shape ----

Kymo::ErrorStatus QorImpClipVol::setShapeValue(double& field, double value)
{
  // Equality is tested before write access, so setting the present value succeeds on an object
  // open for read and leaves mShapeChanged alone. The flag is what later makes subClose
  // regenerate, so a setter that does nothing costs no regeneration.
  if (field == value)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  mShapeChanged = true;
  return Kymo::eOk;
}

void QorImpClipVol::getVertices(std::vector<KyGePoint2d>& vertices) const
{
  // Appends; a caller who wants the vertices alone passes an empty vector.
  vertices.insert(vertices.end(), mVertices.begin(), mVertices.end());
}

void QorImpClipVol::getWorldVertices(std::vector<KyGePoint3d>& vertices) const
{
  const KyGeMatrix3d placing = ecs();
  for (const KyGePoint2d& vertex : mVertices)
    vertices.push_back(worldPoint(placing, vertex));
}

Kymo::ErrorStatus QorImpClipVol::setVertices(const std::vector<KyGePoint2d>& vertices)
{
  // Two vertices are the least that give the line a direction, which the side lines, the body and
  // the node axes need. There is no equality test here, so even the same vertices count as a shape
  // change.
  if (vertices.size() < 2)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mVertices = vertices;
  mShapeChanged = true;
  return Kymo::eOk;
}

// Validates all points before changing anything, then places the coordinate system and expresses
// the points in it. With normal (0,0,1), the points (5,5,0), (8,5,0), (8,9,0) put the origin at
// (5,5,0) with x along (1,0,0), and the vertices become (0,0), (3,0), (3,4).
Kymo::ErrorStatus QorImpClipVol::setVerticesInPlane(const std::vector<KyGePoint3d>& points,
                                                    const KyGePlane& plane)
{
  if (points.size() < 2)
    return Kymo::eInvalidInput;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!plane.isOn(points[i]))
      return Kymo::eInvalidInput;
    // Compares each pair, not just neighbours, so a ring whose last point repeats its first is
    // refused here, although setVertices takes one.
    for (std::size_t j = i + 1; j < points.size(); ++j)
      if (points[i].isEqualTo(points[j]))
        return Kymo::eInvalidInput;
  }
  const KyGeVector3d z = plane.normal();
  // The first two points are known to differ by now, so this vector has a length. Both lie on the
  // plane, so it is perpendicular to the normal and the three axes form a right-handed system.
  const KyGeVector3d x = (points[1] - points[0]).normalize();
  const KyGeVector3d y = z.crossProduct(x).normalize();
  const KyGeMatrix3d placing = KyGeMatrix3d().setCoordSystem(points[0], x, y, z);
  if (auto es = setEcs(placing); es != Kymo::eOk)
    return es;
  // The inverse of the placing just set, so the stored vertices and the coordinate system agree:
  // ecs applied to a vertex gives back the point passed in.
  const KyGeMatrix3d toVolume = placing.inverse();
  std::vector<KyGePoint2d> vertices;
  for (KyGePoint3d point : points) {
    point.transformBy(toVolume);
    vertices.emplace_back(point.x, point.y);
  }
  return setVertices(vertices);
}

Kymo::ErrorStatus QorImpClipVol::reverseVertices()
{
  // The side lines leave on the left of the line, so reversing it also moves the swept region to
  // the other side. The line (0,0) to (10,0) sweeps toward positive y, and reversed toward
  // negative y. Angles and lengths are not swapped: angle 1 and length 1 now belong to the former
  // last vertex.
  std::vector<KyGePoint2d> reversed(mVertices.rbegin(), mVertices.rend());
  return setVertices(reversed);
}

// Shared by both angle setters; field is the member to write. The result keeps the side line
// within a quarter turn of the perpendicular, since at exactly a quarter turn it would run along
// the vertex line and sweep no area.
Kymo::ErrorStatus QorImpClipVol::setAngle(double& field, double radians)
{
  constexpr double kPi = std::numbers::pi;
  if (field == radians)
    return Kymo::eOk;
  // A turn in the second quarter is mirrored into the first: 2.0 becomes about 1.142. One in the
  // third is mirrored into the fourth: 4.0 becomes 3π − 4.0, about 5.425. Exactly π/2, π and 3π/2
  // match neither branch.
  double folded = radians;
  if (folded > kPi / 2 && folded < kPi)
    folded = kPi - folded;
  else if (folded > kPi && folded < 3 * kPi / 2)
    folded = 2 * kPi - (folded - kPi);
  // The bounds are open, so π/2, π, 3π/2 and 2π are refused. A NaN fails each comparison and is
  // refused as well.
  const bool accepted =
      (folded > 3 * kPi / 2 && folded < 2 * kPi) || (folded > -kPi / 2 && folded < kPi / 2);
  if (!accepted)
    return Kymo::eInvalidInput;
  // setShapeValue compares again, now with the folded value: passing 2.0 when the field already
  // holds its folded form changes nothing.
  return setShapeValue(field, folded);
}

Kymo::ErrorStatus QorImpClipVol::setAngle1(double radians)
{
  return setAngle(mAngle1, radians);
}

Kymo::ErrorStatus QorImpClipVol::setAngle2(double radians)
{
  return setAngle(mAngle2, radians);
}

Kymo::ErrorStatus QorImpClipVol::setLength1(double length)
{
  // Tested before the range, so a length already stored is accepted again even if it is too short,
  // such as the initial 0.0 or a value taken from a native record.
  if (length == mLength1)
    return Kymo::eOk;
  return length > clipVolLengthTolerance() ? setShapeValue(mLength1, length) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpClipVol::setLength2(double length)
{
  if (length == mLength2)
    return Kymo::eOk;
  return length > clipVolLengthTolerance() ? setShapeValue(mLength2, length) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpClipVol::setHeight(double height)
{
  if (height == mHeight)
    return Kymo::eOk;
  // Zero is refused, because a volume without a lower extension would then have no thickness. A
  // NaN fails the comparison too.
  return height > 0.0 ? setShapeValue(mHeight, height) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpClipVol::setLowerExtension(double extension)
{
  if (extension == mLowerExtension)
    return Kymo::eOk;
  // Zero is allowed here: the volume then starts at the plane of the vertex line.
  return extension >= 0.0 ? setShapeValue(mLowerExtension, extension) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpClipVol::setUseModelExtents(bool on)
{
  if (on == useModelExtents())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Changes just this bit; other bits in mFlags survive, and the native record files the whole
  // word.
  mFlags = on ? (mFlags | kUseModelExtents) : (mFlags & ~kUseModelExtents);
  mShapeChanged = true;
  return Kymo::eOk;
}

void QorImpClipVol::getPlane(KyGePlane& plane) const
{
  plane.set(location(), normal());
}

void QorImpClipVol::getObjectIds(KyDbObjectIdArray& ids) const
{
  ids.insert(ids.end(), mObjectIds.begin(), mObjectIds.end());
}

Kymo::ErrorStatus QorImpClipVol::setObjectIds(const KyDbObjectIdArray& ids)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mObjectIds = ids;
  // The ids are references held by the owner, so a new list has to be announced. The shape flag
  // stays untouched, because the region itself is the same.
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVol::setDispRepSetId(KyDbObjectId id)
{
  if (id == mDispRepSet)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDispRepSet = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVol::addSubdivision(double distance)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Keeps the list ascending, which upper_bound relies on to find the place. Adding 5 to 2, 5, 5,
  // 8 inserts it at index 3, just before the 8.
  mSubdivisions.insert(std::ranges::upper_bound(mSubdivisions, distance), distance);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVol::removeSubdivisionAt(int index)
{
  if (index < 0 || index >= subdivisionCount())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSubdivisions.erase(mSubdivisions.begin() + index);
  return Kymo::eOk;
}

KyGePoint2d QorImpClipVol::sideEnd1() const
{
  // Angle 1 is measured from the perpendicular of the first segment and angle 2 from that of the
  // last, so on a bent line the two side lines need not be parallel even with equal angles. Needs
  // two vertices; callers check first.
  return mVertices[0] + sideDirection(mVertices[0], mVertices[1], mAngle1) * mLength1;
}

KyGePoint2d QorImpClipVol::sideEnd2() const
{
  const std::size_t last = mVertices.size() - 1;
  return mVertices[last] + sideDirection(mVertices[last - 1], mVertices[last], mAngle2) * mLength2;
}

// Builds the region as a flat polygon in the volume's own coordinates, extrudes it, and places it
// in the world last. The result is moved into the caller's body once all modelling steps have
// succeeded.
Kymo::ErrorStatus QorImpClipVol::getBody(Formix::Body& body) const
{
  if (mVertices.size() < 2)
    return Kymo::eInvalidInput;
  std::vector<Formix::Point3d> polygon;
  for (const KyGePoint2d& vertex : mVertices)
    polygon.emplace_back(vertex.x, vertex.y, 0.0);
  // End 2 comes before end 1 so the outline runs round: along the vertex line, out the last side
  // line, across, and back along the first. For vertices (0,0), (10,0), angles 0 and lengths 5 it
  // is (0,0), (10,0), (10,5), (0,5). In the other order the outline would cross itself.
  for (const KyGePoint2d& end : {sideEnd2(), sideEnd1()})
    polygon.emplace_back(end.x, end.y, 0.0);
  // Both are distances from the plane of the vertex line. With model extents the stored height and
  // lower extension are ignored and the fixed size applies both ways, converted from inches to the
  // drawing's unit.
  double up = mHeight, down = mLowerExtension;
  if (useModelExtents())
    up = down =
        qorInchesToDatabaseUnits(kClipVolModelExtentsInches, qorDatabaseOrWorking(database()));
  Formix::Body made;
  // The modelling runs inside qorRunModelling, whose answer tells whether it went through; made is
  // local, so a half-built body does not reach the caller.
  const bool built = qorRunModelling([&] {
    made = Formix::Body::extrusion(polygon.data(), nullptr, static_cast<int>(polygon.size()),
                                   Formix::Vector3d(0, 0, 1), Formix::Vector3d(0, 0, up + down));
    made.mergeCoplanarEntities();
    // The extrusion starts at z 0, so it is lowered afterwards. Height 3000 and lower extension
    // 300 give a prism 3300 tall, moved to run from −300 to 3000. This has to precede the placing,
    // while z is still the volume's own axis.
    made.translate(Formix::Vector3d(0, 0, -down));
    made.transform(qorToTransf3d(ecs()));
  });
  if (!built) {
    // Clears what the caller's body held before, so a body from an earlier call is not taken for
    // this one.
    body.init(true);
    return Kymo::eInvalidInput;
  }
  body = std::move(made);
  return Kymo::eOk;
}

// ---- nodes and curve ----

Kymo::ErrorStatus QorImpClipVol::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  ids.push_back(1);
  ids.push_back(2);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVol::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  if (mVertices.size() < 2 || (id != 1 && id != 2))
    return Kymo::eInvalidInput;
  // The first vertex, not the location: a reversed path starts elsewhere.
  point = worldPoint(ecs(), id == 1 ? mVertices.front() : mVertices.back());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVol::getNodeEcs(std::uint32_t id, KyGeMatrix3d& matrix) const
{
  if (mVertices.size() < 2 || (id != 1 && id != 2))
    return Kymo::eInvalidInput;
  const std::size_t last = mVertices.size() - 1;
  // Node 1 takes its direction from the first segment and node 2 from the last. Both x axes point
  // along the line from first vertex to last, so at node 1 x points into the line and at node 2
  // out of it.
  const KyGePoint2d& from = id == 1 ? mVertices[0] : mVertices[last - 1];
  const KyGePoint2d& to = id == 1 ? mVertices[1] : mVertices[last];
  const KyGeMatrix3d placing = ecs();
  const KyGeVector2d along = to - from;
  matrix.setCoordSystem(worldPoint(placing, id == 1 ? from : to), worldDirection(placing, along),
                        worldDirection(placing, along.perpVector()), normal());
  return Kymo::eOk;
}

std::unique_ptr<KyDbCurve> QorImpClipVol::createCurve() const
{
  auto polyline = std::make_unique<KyDbPolyline>();
  polyline->setPlinegen(true);
  // Drops a vertex equal to the one right before it. A closed line keeps its final vertex, since
  // that repeats the first and not its neighbour: A, A, B, A becomes A, B, A.
  for (std::size_t i = 0; i < mVertices.size(); ++i)
    if (i == 0 || !mVertices[i].isEqualTo(mVertices[i - 1]))
      polyline->addVertexAt(polyline->numVerts(), mVertices[i]);
  // Vertices are added in the volume's coordinates and the finished polyline is moved as a whole,
  // which also gives it the volume's plane.
  polyline->transformBy(ecs());
  return polyline;
}

// ---- the family's protocol ----

Kymo::ErrorStatus QorImpClipVol::transformBy(const KyGeMatrix3d& matrix)
{
  if (auto es = QorImpLayoutTool::transformBy(matrix); es != Kymo::eOk)
    return es;
  // The vertices are relative to the coordinate system and stay as they are, but the region moved
  // in the world, so live sections have to follow.
  mShapeChanged = true;
  return Kymo::eOk;
}

// Values go through the setters, so a registry value out of range is refused and that field keeps
// what it had. The results are deliberately not checked; the remaining defaults still apply.
void QorImpClipVol::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpLayoutTool::applyObjectDefaults(database);
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), "ClipVolume", true);
  const bool imperial = defaults.isImperial();
  const double size = imperial ? 120.0 : 3000.0;
  // The registry holds degrees, the fields radians.
  const double angle = qorDegreesToRadians(defaults.getDouble("Angle", 0.0));
  const double length = defaults.getUnitDouble("Length", size);
  setUseModelExtents(defaults.getUInt("UseModelExtents", 0) != 0);
  setHeight(defaults.getUnitDouble("Height", size));
  setLowerExtension(defaults.getUnitDouble("LowerExtension", imperial ? 12.0 : 300.0));
  setAngle1(angle);
  setAngle2(angle);
  setLength1(length);
  setLength2(length);
  // The square whatever "Length" says, of the default size in the drawing's unit.
  const double half = defaults.toDrawingUnits(size);
  // Five points with the last repeating the first, so the default vertex line is closed.
  setVertices({{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}});
}

Kymo::ErrorStatus QorImpClipVol::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpLayoutTool::scaleBy(scale); es != Kymo::eOk)
    return es;
  // Absolute values, because a mirroring scale has negative factors and the setters would refuse a
  // negative length. The vertices keep the sign: with sx of −2 a length of 5 becomes 10, while a
  // vertex x of 3 becomes −6.
  setLength1(std::abs(mLength1 * scale.scale.sx));
  setLength2(std::abs(mLength2 * scale.scale.sx));
  setHeight(std::abs(mHeight * scale.scale.sz));
  setLowerExtension(std::abs(mLowerExtension * scale.scale.sz));
  for (KyGePoint2d& vertex : mVertices) {
    vertex.x *= scale.scale.sx;
    vertex.y *= scale.scale.sy;
  }
  return Kymo::eOk;
}

void QorImpClipVol::getReferences(QorObjReferenceMap& map) const
{
  // The objects to cut are reported in command mode alone; the base class adds its references in
  // each mode.
  if (map.mode() == QorObjReferenceMap::kCommand)
    for (KyDbObjectId id : mObjectIds)
      map.addDisplayReference(id);
  QorImpLayoutTool::getReferences(map);
}

void QorImpClipVol::describe(QorDesc& list) const
{
  QorImpLayoutTool::describe(list);
  list.addAngle(qorCoreLabel(kClipVolAngle1Label, "Angle 1"), mAngle1);
  list.addAngle(qorCoreLabel(kClipVolAngle2Label, "Angle 2"), mAngle2);
  list.addLength(qorCoreLabel(kClipVolLength1Label, "Length 1"), mLength1);
  list.addLength(qorCoreLabel(kClipVolLength2Label, "Length 2"), mLength2);
  // The stored height and lower extension have no effect on the body in this state, so a text
  // stands in for them.
  if (useModelExtents()) {
    list.addText(qorCoreLabel(kClipVolModelExtentsLabel, "Height"),
                 qorCoreLabel(kClipVolFromModelText, "From the model's extents"));
  } else {
    list.addLength(qorCoreLabel(kClipVolHeightLabel, "Height"), mHeight);
    list.addLength(qorCoreLabel(kClipVolLowerLabel, "Lower extension"), mLowerExtension);
  }
  for (double distance : mSubdivisions)
    list.addLength(qorCoreLabel(kClipVolSubdivisionLabel, "Subdivision"), distance);
  for (const KyGePoint2d& vertex : mVertices)
    list.addCoordinates(qorCoreLabel(kClipVolVertexLabel, "Vertex"),
                        KyGeVector3d(vertex.x, vertex.y, 0.0));
}

Kymo::ErrorStatus QorImpClipVol::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus base = QorImpLayoutTool::audit(info);
  // Problems are reported against the database object that owns this one, so without an owner or
  // an audit record just the base check is done.
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner || !info)
    return base;
  int fixed = auditObjectIds(*info, *owner);
  const Kymo::ErrorStatus last = auditDispRepSet(*info, *owner, fixed);
  if (fixed) {
    info->errorsFixed(fixed);
    setOwnerReferencesChanged();
  }
  return last;
}

int QorImpClipVol::auditObjectIds(KyDbAuditInfo& info, const KyDbEntity& owner)
{
  // An erased object may come back with an undo, so only unusable ids go.
  int removed = 0;
  // Runs from the back so that erasing an entry does not shift the ones still to be checked.
  for (int i = static_cast<int>(mObjectIds.size()) - 1; i >= 0; --i) {
    const Kymo::ErrorStatus es =
        qorValidateEntityReference(&owner, mObjectIds[i], nullptr, false, true);
    if (es == Kymo::eOk)
      continue;
    qorPrintAuditError(&info, &owner,
                       qorCoreLabel(kClipVolAuditObjectLabel, "Object to cut").c_str(),
                       qorErrorStatusText(es).c_str(), "", "");
    // Counted even when the audit may not fix; the id then stays in the list. Repairs are counted
    // by the caller from the number returned.
    info.errorsFound(1);
    if (!info.fixErrors())
      continue;
    mObjectIds.erase(mObjectIds.begin() + i);
    ++removed;
  }
  return removed;
}

Kymo::ErrorStatus QorImpClipVol::auditDispRepSet(KyDbAuditInfo& info, const KyDbEntity& owner,
                                                 int& fixed)
{
  const Kymo::ErrorStatus es =
      qorValidateObjectReference(&owner, mDispRepSet, QorDbDispRepSet::desc(), true, false);
  if (es == Kymo::eOk)
    return es;
  const std::string modelSet = qorModelDispRepSetName(owner.database());
  qorPrintAuditError(&info, &owner, qorCoreLabel(kClipVolAuditSetLabel, "Display set").c_str(),
                     qorErrorStatusText(es).c_str(), "", modelSet.c_str());
  info.errorsFound(1);
  if (info.fixErrors()) {
    // The replacement is the drawing's model set, created if the drawing has none. The status
    // returned is still that of the failed check, so the caller learns of the problem even after
    // the repair.
    mDispRepSet = qorGetOrCreateDispRepSet(modelSet.c_str(), owner.database());
    ++fixed;
  }
  return es;
}

Kymo::ErrorStatus QorImpClipVol::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpLayoutTool::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpClipVol::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mAngle1 = source->mAngle1;
  mAngle2 = source->mAngle2;
  mLength1 = source->mLength1;
  mLength2 = source->mLength2;
  mHeight = source->mHeight;
  mLowerExtension = source->mLowerExtension;
  mVertices = source->mVertices;
  mFlags = source->mFlags;
  mObjectIds = source->mObjectIds;
  mSubdivisions = source->mSubdivisions;
  mDispRepSet = source->mDispRepSet;
  return Kymo::eOk;
}

// ---- filing ----

Kymo::ErrorStatus QorImpClipVol::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpLayoutTool::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version of this class's part follows the base fields. From here the order and types have
  // to match qdfInClipVolFields exactly, since the native record carries no field names; a new
  // field needs a new version number and a branch on it there.
  filer->writeInt16(kCurrentVersion);
  qorQdfOutPoint2ds(filer, mVertices);
  qorQdfOutSoftPointerIds(filer, mObjectIds);
  qorQdfOutDoubles(filer, mSubdivisions);
  // The reader takes these six into an array and assigns them by position, so both lists have to
  // change together.
  for (double value : {mAngle1, mAngle2, mLength1, mLength2, mHeight, mLowerExtension})
    filer->writeDouble(value);
  filer->writeUInt16(mFlags);
  filer->writeHardPointerId(mDispRepSet);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpClipVol::qdfInFields(KyDbQdfFiler* filer)
{
  // An undo puts the fields back without closing the volume, so a shape it
  // changes regenerates the live sections from here.
  if (filer->filerType() != KyDb::kUndoFiler)
    return qdfInClipVolFields(filer);
  // A snapshot taken before the read overwrites the fields, so that cutsLike can tell a shape
  // change from an undo of, say, the object list, which needs no regeneration from here.
  QorImpClipVol before;
  before.copyFrom(this);
  const Kymo::ErrorStatus es = qdfInClipVolFields(filer);
  if (es != Kymo::eOk || cutsLike(before))
    return es;
  if (const auto* owner = QorDbClipVol::cast(ownerObject()))
    owner->regenerateLiveSections();
  return es;
}

bool QorImpClipVol::cutsLike(const QorImpClipVol& other) const
{
  // Compared exactly, without tolerance, as undo restores stored values. Height and lower
  // extension count even with model extents on, where a difference leads to a regeneration that
  // changes nothing.
  return ecs() == other.ecs() && mVertices == other.mVertices && mAngle1 == other.mAngle1 &&
         mAngle2 == other.mAngle2 && mLength1 == other.mLength1 && mLength2 == other.mLength2 &&
         mHeight == other.mHeight && mLowerExtension == other.mLowerExtension &&
         useModelExtents() == other.useModelExtents();
}

Kymo::ErrorStatus QorImpClipVol::qdfInClipVolFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpLayoutTool::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read aside: a damaged record leaves the volume as it was.
  std::vector<KyGePoint2d> vertices;
  KyDbObjectIdArray objects;
  std::vector<double> subdivisions;
  double values[6] = {};
  std::uint16_t flags = 0;
  KyDbObjectId set;
  qorQdfInPoint2ds(filer, vertices);
  qorQdfInSoftPointerIds(filer, objects);
  qorQdfInDoubles(filer, subdivisions);
  for (double& value : values)
    filer->readDouble(&value);
  filer->readUInt16(&flags);
  // Records up to version 20 hold the display set as a soft pointer, later ones as a hard pointer.
  // Reading has to use the kind the record was written with.
  if (version <= 20)
    filer->readSoftPointerId(&set);
  else
    filer->readHardPointerId(&set);
  // One check after all reads covers the whole group; nothing read above has reached the members
  // yet.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mVertices = std::move(vertices);
  mObjectIds = std::move(objects);
  mSubdivisions = std::move(subdivisions);
  mAngle1 = values[0];
  mAngle2 = values[1];
  mLength1 = values[2];
  mLength2 = values[3];
  mHeight = values[4];
  mLowerExtension = values[5];
  mFlags = flags;
  mDispRepSet = set;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClipVol::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpLayoutTool::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpClipVol", kCurrentVersion);
  // The group code follows the drawing version: 330 up to 21, 340 after. The reader accepts both.
  filer->writeObjectId(filer->drawingVersion() <= 21 ? 330 : 340, mDispRepSet);
  for (KyDbObjectId id : mObjectIds)
    if (!id.isNull())
      filer->writeObjectId(331, id);
  for (const KyGePoint2d& vertex : mVertices)
    filer->writePoint2d(10, vertex);
  filer->writeDouble(50, mAngle1);
  filer->writeDouble(51, mAngle2);
  filer->writeDouble(40, mLength1);
  filer->writeDouble(41, mLength2);
  filer->writeDouble(42, mHeight);
  filer->writeDouble(43, mLowerExtension);
  for (double distance : mSubdivisions)
    filer->writeDouble(45, distance);
  // Files the model extents bit alone, unlike the native record, which keeps the whole flag word.
  filer->writeInt16(70, useModelExtents() ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpClipVol::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpLayoutTool::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpClipVol", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The groups for these lists append one entry each, so old entries have to go first or reading
  // into a filled volume would add to them.
  mSubdivisions.clear();
  mVertices.clear();
  mObjectIds.clear();
  // A value the setters refuse leaves that field as it was; the rest is read.
  const Kymo::ErrorStatus es =
      qorDxfInGroups(filer, [this](const KyDbDxfItem& item) { return dxfInClipVolGroup(item); });
  setOwnerReferencesChanged();
  return es;
}

bool QorImpClipVol::dxfInClipVolGroup(const KyDbDxfItem& item)
{
  switch (item.code) {
  case 10:
    // Appended directly, because setVertices wants at least two points and the vertices arrive one
    // group at a time.
    mVertices.emplace_back(item.asPoint().x, item.asPoint().y);
    break;
  case 40:
    setLength1(item.asDouble());
    break;
  case 41:
    setLength2(item.asDouble());
    break;
  case 42:
    setHeight(item.asDouble());
    break;
  case 43:
    setLowerExtension(item.asDouble());
    break;
  case 45:
    // A NaN has no place in an ascending list and would upset the search addSubdivision does, so
    // values that are not finite are dropped while the group still counts as taken.
    if (std::isfinite(item.asDouble()))
      addSubdivision(item.asDouble());
    break;
  case 50:
    setAngle1(item.asDouble());
    break;
  case 51:
    setAngle2(item.asDouble());
    break;
  case 70:
    setUseModelExtents(item.asInt() != 0);
    break;
  case 330:
  case 340:
    mDispRepSet = item.asObjectId();
    break;
  case 331:
    if (!item.asObjectId().isNull())
      mObjectIds.push_back(item.asObjectId());
    break;
  default:
    return false;
  }
  return true;
}

// ---- the database object ----

QorDbClipVol::QorDbClipVol() : QorDbLayoutTool(true)
{
  // The base is told not to make an implementation object and this one is installed instead.
  // clipImp casts to QorImpClipVol without a check, so a derived class has to supply one of that
  // type or derived from it.
  setImp(std::make_unique<QorImpClipVol>());
}

Kymo::ErrorStatus QorDbClipVol::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClipVolClassIdText, true, classId);
}

std::string& QorDbClipVol::defaultLayerKey(std::string& key) const
{
  key = "ANNSXOBJ";
  return key;
}

Kymo::ErrorStatus QorDbClipVol::getBody(KyDbObjectId, Formix::Body& body) const
{
  return clipImp()->getBody(body);
}

Kymo::ErrorStatus QorDbClipVol::subClose()
{
  // Read before the base class closes the object and before the flag is cleared below, as both can
  // change the answer. Changes to graphics alone and erased volumes do not count.
  const bool changed = isWriteEnabled() && isModified() && !graphicsOnlyModified() && !isErased() &&
                       clipImp()->shapeChanged();
  if (auto es = QorDbLayoutTool::subClose(); es != Kymo::eOk)
    return es;
  // A shape set before the volume joined the drawing is no change of a live section.
  if (isWriteEnabled())
    clipImp()->clearShapeChanged();
  if (changed)
    regenerateLiveSections();
  return Kymo::eOk;
}

void QorDbClipVol::regenerateLiveSections() const
{
  // Asks for the services already running and does not start them; without them or a relation
  // graph there is nothing to regenerate.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorObjRelGraph* graph = services ? services->relationGraph(database()) : nullptr;
  if (!graph)
    return;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(this, related, kinds);
  // One display set that opens is enough, since the regeneration below covers the model as a
  // whole. The set is opened just to confirm that the related object is a display set that can be
  // read, and is closed at once.
  bool listed = false;
  for (std::size_t i = 0; i < related.size() && !listed; ++i) {
    if (kinds[i] != kClipVolDisplayRelation)
      continue;
    QorDbDispRepSet* set = nullptr;
    if (QorDbDispRepSet::open(set, related[i], KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    listed = true;
    set->close();
  }
  if (!listed)
    return;
  // The push and pop bracket the regeneration and have to stay paired.
  graph->pushDelayUpdates();
  graph->regenAllObjects(true, false);
  graph->popDelayUpdates();
}

Kymo::ErrorStatus QorDbClipVol::open(QorDbClipVol*& clipVol, KyDbObjectId id, KyDbOpenMode mode,
                                     bool openErased)
{
  return qorOpenFamilyObject(clipVol, id, mode, openErased);
}

Kymo::ErrorStatus QorDbClipVol::openInTransaction(QorDbClipVol*& clipVol, KyDbObjectId id,
                                                  KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(clipVol, id, mode, openErased);
}
