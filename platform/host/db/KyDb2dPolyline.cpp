// KyDb2dPolyline.cpp - polylines with vertex objects: vertices, curves and filing.
#include "KyDb2dPolyline.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyGeCompositeCurve3d.h"
#include "KyGeLineSeg3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Both vertex classes share the DXF name VERTEX and both polylines the name POLYLINE, so that name
// alone doesn't tell the classes apart. The subclass markers written by each dxfOutFields do.
KYRX_DEFINE_MEMBERS(KyDbVertex, KyDbEntity, 0, nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDb2dVertex, KyDbVertex, 0, 0, 0, KYDB_CREATOR(KyDb2dVertex), "VERTEX",
                        nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDb3dPolylineVertex, KyDbVertex, 0, 0, 0,
                        KYDB_CREATOR(KyDb3dPolylineVertex), "VERTEX", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDb2dPolyline, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDb2dPolyline),
                        "POLYLINE", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDb3dPolyline, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDb3dPolyline),
                        "POLYLINE", nullptr)

namespace {
// Widths are judged as a pair, and zero is allowed. NaN fails the comparisons with zero, so it is
// refused as well.
bool areWidths(double start, double end)
{
  return kydbIsWithinBound(start) && kydbIsWithinBound(end) && start >= 0 && end >= 0;
}
// DXF vertex flags of the vertex types.
constexpr int kFlagFit = 8, kFlagControl = 16, kFlag3d = 32, kFlagCurveFit = 1;
} // namespace

// ---- vertices ----

Kymo::ErrorStatus KyDbVertex::setVertexType(VertexType type)
{
  // Checked ahead of setField, so a refused type leaves the vertex as it was.
  if (!isKnownType(type))
    return Kymo::eInvalidInput;
  return setField(mType, type);
}

Kymo::ErrorStatus KyDbVertex::setPosition(const KyGePoint3d& position)
{
  if (!kydbIsFinite(position))
    return Kymo::eInvalidInput;
  return setField(mPosition, position);
}

void KyDbVertex::listData() const
{
  // This is the stored position. For a KyDb2dVertex it is in the plane coordinates of its
  // polyline; KyDb2dPolyline::vertexPosition gives the world point.
  kyutPrintf("  at point, %s\n", kydbPointText(mPosition).c_str());
}

Kymo::ErrorStatus KyDbVertex::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // qdfInFields reads the point and then the type byte, so the order here is part of the format.
  // Subclasses add their own fields after these.
  filer->writePoint3d(mPosition);
  return filer->writeUInt8(mType);
}

Kymo::ErrorStatus KyDbVertex::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t type = 0;
  filer->readPoint3d(&mPosition);
  filer->readUInt8(&type);
  // The type is judged only when the reads succeeded, so an earlier filer error isn't replaced by
  // this one.
  if (filer->filerStatus() == Kymo::eOk && !isKnownType(VertexType(type)))
    filer->setError(Kymo::eInvalidInput, "vertex type out of range");
  mType = VertexType(type);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbVertex::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  // Only the marker is written here. Position and flags follow under the marker of the subclass,
  // in KyDb2dVertex::dxfOutFields or dxfOutVertex.
  return filer->writeSubclassMarker("KyDbVertex");
}

Kymo::ErrorStatus KyDbVertex::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // The section has no groups to store, so the callback takes none.
  return kydbReadDxfGroups(filer, "KyDbVertex", [](const KyDbDxfItem&) { return false; });
}

namespace {
int flagsOf(KyDbVertex::VertexType type)
{
  switch (type) {
  case KyDbVertex::kSplineControl:
    return kFlagControl;
  case KyDbVertex::kSplineFit:
    return kFlagFit;
  case KyDbVertex::kCurveFit:
    return kFlagCurveFit;
  default:
    return 0;
  }
}
KyDbVertex::VertexType typeOf(std::int64_t flags)
{
  // Several bits may be set, and the order of the tests decides: 24 (16 and 8) gives
  // kSplineControl, 9 (8 and 1) gives kSplineFit. Other bits, such as the 32 of a 3d vertex, are
  // ignored.
  return flags & kFlagControl    ? KyDbVertex::kSplineControl
         : flags & kFlagFit      ? KyDbVertex::kSplineFit
         : flags & kFlagCurveFit ? KyDbVertex::kCurveFit
                                 : KyDbVertex::kSimple;
}
} // namespace

// A constructor can't answer a status, so bad values become zero instead of being refused. The
// widths fall together: -1 and 2 give 0 and 0, not 0 and 2.
KyDb2dVertex::KyDb2dVertex(const KyGePoint3d& position, double bulge, double startWidth,
                           double endWidth)
    : mBulge(std::isfinite(bulge) ? bulge : 0.0),
      mStartWidth(areWidths(startWidth, endWidth) ? startWidth : 0.0),
      mEndWidth(areWidths(startWidth, endWidth) ? endWidth : 0.0)
{
  mPosition = position;
}

Kymo::ErrorStatus KyDb2dVertex::setBulge(double bulge)
{
  if (!kydbIsWithinBound(bulge))
    return Kymo::eInvalidInput;
  return setField(mBulge, bulge);
}

Kymo::ErrorStatus KyDb2dVertex::setWidths(double startWidth, double endWidth)
{
  if (!areWidths(startWidth, endWidth))
    return Kymo::eInvalidInput;
  // Write access is asked for once, before either field is set, so the widths change together or
  // not at all.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStartWidth = startWidth;
  mEndWidth = endWidth;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDb2dVertex::transformBy(const KyGeMatrix3d&)
{
  // The position is in the plane of the owning polyline, which the vertex doesn't know, so it
  // can't be moved alone. KyDb2dPolyline::transformBy rewrites position, bulge and widths of its
  // vertices along with the plane.
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDb2dVertex::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbVertex::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Bulge, start width, end width: qdfInFields relies on this order.
  filer->writeDouble(mBulge);
  filer->writeDouble(mStartWidth);
  return filer->writeDouble(mEndWidth);
}

Kymo::ErrorStatus KyDb2dVertex::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbVertex::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readDouble(&mBulge);
  filer->readDouble(&mStartWidth);
  filer->readDouble(&mEndWidth);
  // The reads go straight into the members, past the setters, so the values are checked here, once
  // all three are in.
  if (filer->filerStatus() == Kymo::eOk &&
      (!std::isfinite(mBulge) || !areWidths(mStartWidth, mEndWidth)))
    filer->setError(Kymo::eInvalidInput, "vertex bulge or widths are invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDb2dVertex::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbVertex::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDb2dVertex");
  // The DXF position is in plane coordinates too, like the stored one.
  filer->writePoint3d(10, mPosition);
  filer->writeDouble(40, mStartWidth);
  filer->writeDouble(41, mEndWidth);
  filer->writeDouble(42, mBulge);
  return filer->writeInt16(70, static_cast<std::int16_t>(flagsOf(mType)));
}

Kymo::ErrorStatus KyDb2dVertex::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbVertex::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // The returned status isn't needed: errors stay on the filer, whose status is looked at below.
  kydbReadDxfGroups(filer, "KyDb2dVertex", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 10:
      mPosition = item.asPoint();
      return true;
    case 40:
      mStartWidth = item.asDouble();
      return true;
    case 41:
      mEndWidth = item.asDouble();
      return true;
    case 42:
      mBulge = item.asDouble();
      return true;
    case 70:
      mType = typeOf(item.asInt());
      return true;
    }
    return false;
  });
  // The widths come in two separate groups, so the pair can be judged only after the whole section
  // is read.
  if (filer->filerStatus() == Kymo::eOk && !areWidths(mStartWidth, mEndWidth))
    filer->setError(Kymo::eInvalidDxfCode, "vertex widths are invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbWorldVertex::transformBy(const KyGeMatrix3d& xform)
{
  // A singular matrix would flatten space and could not be undone, so it is refused before write
  // access is asked for.
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition.transformBy(xform);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbWorldVertex::getGeomExtents(KyDbExtents& extents) const
{
  // A single point gives a box of no size, with both corners at the position.
  extents = KyDbExtents(mPosition, mPosition);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbWorldVertex::dxfOutVertex(KyDbDxfFiler* filer, const char* subclass,
                                                int kindFlags) const
{
  if (auto es = KyDbVertex::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker(subclass);
  filer->writePoint3d(10, mPosition);
  // The bits of the class and of the vertex type are merged: a control vertex of a 3d polyline is
  // written as 32 | 16 = 48.
  return filer->writeInt16(70, static_cast<std::int16_t>(kindFlags | flagsOf(mType)));
}

Kymo::ErrorStatus KyDbWorldVertex::dxfInVertex(KyDbDxfFiler* filer, const char* subclass)
{
  if (auto es = KyDbVertex::dxfInFields(filer); es != Kymo::eOk)
    return es;
  kydbReadDxfGroups(filer, subclass, [this](const KyDbDxfItem& item) {
    // With the curve-fit bit masked out, a value of 33 comes out as kSimple, while 48 still gives
    // kSplineControl.
    if (item.code == 10)
      mPosition = item.asPoint();
    else if (item.code == 70)
      mType = typeOf(item.asInt() & ~kFlagCurveFit); // not a type of world vertices
    else
      return false;
    return true;
  });
  // The callback stores the point without the check that setPosition makes, so it is made here.
  if (filer->filerStatus() == Kymo::eOk && !kydbIsFinite(mPosition))
    filer->setError(Kymo::eInvalidDxfCode, "vertex position is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDb3dPolylineVertex::dxfOutFields(KyDbDxfFiler* filer) const
{
  return dxfOutVertex(filer, "KyDb3dPolylineVertex", kFlag3d);
}

Kymo::ErrorStatus KyDb3dPolylineVertex::dxfInFields(KyDbDxfFiler* filer)
{
  return dxfInVertex(filer, "KyDb3dPolylineVertex");
}

// ---- the vertices a polyline owns ----

std::vector<const KyDbVertex*> KyDbVertexPolyline::curveVertices(KyRxClass* vertexClass) const
{
  std::vector<const KyDbVertex*> vertices;
  for (const KyDbObject* object : liveOwned()) {
    // One owned object of another class empties the whole answer, so geCurve then makes no curve.
    // The check also has to come before the static_cast below.
    if (!object->isKindOf(vertexClass))
      return {};
    const auto* vertex = static_cast<const KyDbVertex*>(object);
    // Control vertices shape a spline but don't lie on it, so the curve must not run through them.
    // They remain among the owned vertices.
    if (vertex->vertexType() != KyDbVertex::kSplineControl)
      vertices.push_back(vertex);
  }
  return vertices;
}

// The vertices share the fate of their polyline.
Kymo::ErrorStatus KyDbVertexPolyline::subErase(bool erasing)
{
  // The polyline goes first: if its erase is refused, the vertices are left alone. The same path
  // brings them back when `erasing` is false.
  if (auto es = KyDbGeCurveEntity::subErase(erasing); es != Kymo::eOk)
    return es;
  eraseOwned(erasing);
  return Kymo::eOk;
}

// Fewer than two vertices make no curve: the box of what there is.
Kymo::ErrorStatus KyDbVertexPolyline::getGeomExtents(KyDbExtents& extents) const
{
  // Any failure to get the curve's extents falls back to the owned vertices, and the status is
  // then that of ownedExtents.
  return getCurveExtents(extents) == Kymo::eOk ? Kymo::eOk : ownedExtents(extents);
}

void KyDbVertexPolyline::writeVertices(KyDbQdfFiler* filer) const
{
  // The closed flag stands before the vertices, and readVertices takes them in the same order.
  // Both polyline classes file through this pair, so a change here alters the format of both.
  filer->writeBool(mClosed);
  writeOwned(filer);
}

Kymo::ErrorStatus KyDbVertexPolyline::readVertices(KyDbQdfFiler* filer)
{
  filer->readBool(&mClosed);
  return readOwned(filer);
}

// ---- 2d polyline ----

Kymo::ErrorStatus KyDb2dPolyline::appendVertex(KyDbObjectId& id,
                                               std::unique_ptr<KyDb2dVertex> vertex)
{
  return addOwned(id, std::move(vertex));
}

Kymo::ErrorStatus KyDb2dPolyline::setPolyType(Poly2dType type)
{
  // This relies on k2dCubicSplinePoly being the last enumerator: a type added after it would be
  // refused here and in qdfInFields.
  if (type > k2dCubicSplinePoly)
    return Kymo::eInvalidInput;
  return setField(mType, type);
}

Kymo::ErrorStatus KyDb2dPolyline::setNormal(const KyGeVector3d& normal)
{
  // A zero vector has no direction and can't be made a unit vector. What is stored has length 1:
  // (0, 0, 5) becomes (0, 0, 1).
  if (!kydbIsFinite(normal) || normal.isZeroLength())
    return Kymo::eInvalidInput;
  return setField(mOcs.normal, normal.normal());
}

Kymo::ErrorStatus KyDb2dPolyline::setElevation(double elevation)
{
  if (!std::isfinite(elevation))
    return Kymo::eInvalidInput;
  // The curve and vertexPosition take only x and y from the vertices, so this one value lifts the
  // whole polyline without touching them.
  return setField(mOcs.elevation, elevation);
}

Kymo::ErrorStatus KyDb2dPolyline::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

Kymo::ErrorStatus KyDb2dPolyline::setDefaultWidths(double startWidth, double endWidth)
{
  if (!areWidths(startWidth, endWidth))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStartWidth = startWidth;
  mEndWidth = endWidth;
  return Kymo::eOk;
}

KyGePoint3d KyDb2dPolyline::vertexPosition(const KyDb2dVertex& vertex) const
{
  return mOcs.toWorld(KyGePoint2d(vertex.position().x, vertex.position().y));
}

void KyDb2dPolyline::getEcs(KyGeMatrix3d& ecs) const
{
  ecs.setToPlaneToWorld(mOcs.normal);
}

Kymo::ErrorStatus KyDb2dPolyline::getPlane(KyGePlane& plane) const
{
  // The origin is the plane's own origin at the polyline's elevation, so the plane runs through
  // the polyline and not merely parallel to it.
  plane = KyGePlane(mOcs.toWorld(KyGePoint2d(0, 0)), mOcs.normal);
  return Kymo::eOk;
}

std::unique_ptr<KyGeCurve3d> KyDb2dPolyline::geCurve() const
{
  const auto vertices = curveVertices(KyDb2dVertex::desc());
  const std::size_t n = vertices.size();
  KyGeCompositeCurve3d::Curves pieces;
  // Four vertices give three pieces when open and four when closed, the last running from vertex 3
  // back to 0 through the modulo. The test n >= 2 must stay: with no vertices, n - 1 would wrap to
  // a huge unsigned number.
  for (std::size_t i = 0; n >= 2 && i < (mClosed ? n : n - 1); ++i) {
    const auto* from = static_cast<const KyDb2dVertex*>(vertices[i]);
    const KyGePoint3d& a = from->position();
    const KyGePoint3d& b = vertices[(i + 1) % n]->position();
    // A bulge belongs to the segment that leaves its vertex, so the bulge of the last vertex
    // counts only when the polyline is closed.
    pieces.push_back(kydbBulgeSegment(mOcs, {a.x, a.y}, {b.x, b.y}, from->bulge()));
  }
  if (pieces.empty())
    return nullptr;
  auto chain = std::make_unique<KyGeCompositeCurve3d>();
  // A chain that refuses its pieces answers null, just like too few vertices, so callers need to
  // test for one case only.
  return chain->set(std::move(pieces)) == Kymo::eOk ? std::move(chain) : nullptr;
}

Kymo::ErrorStatus KyDb2dPolyline::transformBy(const KyGeMatrix3d& xform)
{
  // Whether any segment is an arc has to be known before the transform is set up, because move.set
  // takes it into account. If it refuses, nothing has been changed yet.
  bool hasArcs = false;
  for (const KyDb2dVertex* vertex : ownedOf<KyDb2dVertex>())
    hasArcs = hasArcs || vertex->bulge() != 0.0;
  KyDbOcsTransform move;
  if (auto es = move.set(mOcs, xform, hasArcs); es != Kymo::eOk)
    return es;
  auto es = moveVertices<KyDb2dVertex>([&move](KyDb2dVertex& v) {
    v.assertWriteEnabled();
    // Positions go from the old plane's coordinates to the new plane's, and z takes the new
    // elevation so that it agrees with the polyline.
    const KyGePoint2d p = move.apply({v.mPosition.x, v.mPosition.y});
    v.mPosition = KyGePoint3d(p.x, p.y, move.to().elevation);
    // The sign of a bulge is the arc's turning direction, which a mirror reverses: a half circle
    // of bulge 1 becomes -1.
    v.mBulge = move.mirrored() ? -v.mBulge : v.mBulge;
    v.mStartWidth *= move.scale();
    v.mEndWidth *= move.scale();
  });
  if (es != Kymo::eOk)
    return es;
  // The polyline's own plane, thickness and default widths follow once the vertices have moved,
  // since vertex coordinates mean something only together with the plane they were computed for.
  mOcs = move.to();
  mThickness *= move.scale();
  mStartWidth *= move.scale();
  mEndWidth *= move.scale();
  return Kymo::eOk;
}

void KyDb2dPolyline::listData() const
{
  kyutPrintf("  %s  %zu vertices  elevation %s\n", mClosed ? "Closed" : "Open", numVertices(),
             kydbLengthText(mOcs.elevation).c_str());
}

Kymo::ErrorStatus KyDb2dPolyline::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The closed flag and the vertices come first, then type, normal and the four doubles;
  // qdfInFields depends on exactly this sequence.
  writeVertices(filer);
  filer->writeUInt8(mType);
  filer->writeVector3d(mOcs.normal);
  for (double value : {mOcs.elevation, mThickness, mStartWidth, mEndWidth})
    filer->writeDouble(value);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDb2dPolyline::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // When the vertices can't be read, the fields after them aren't tried.
  if (readVertices(filer) != Kymo::eOk)
    return filer->filerStatus();
  std::uint8_t type = 0;
  filer->readUInt8(&type);
  filer->readVector3d(&mOcs.normal);
  for (double* value : {&mOcs.elevation, &mThickness, &mStartWidth, &mEndWidth})
    filer->readDouble(value);
  // The stored type is clamped to a real enumerator even for a bad byte. The raw `type` is what
  // the check below looks at, so such a byte is still reported as an error.
  mType = Poly2dType(std::min<std::uint8_t>(type, k2dCubicSplinePoly));
  if (filer->filerStatus() == Kymo::eOk &&
      (type > k2dCubicSplinePoly || !kydbIsFinite(mOcs.normal) || mOcs.normal.isZeroLength() ||
       !areWidths(mStartWidth, mEndWidth)))
    filer->setError(Kymo::eInvalidInput, "2d polyline type, normal or widths are invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDb2dPolyline::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDb2dPolyline");
  filer->writeInt16(66, 1);
  // Only z means something in this point: it carries the elevation, and dxfInFields reads nothing
  // else from it.
  filer->writePoint3d(10, KyGePoint3d(0, 0, mOcs.elevation));
  filer->writeDouble(39, mThickness);
  filer->writeInt16(70, static_cast<std::int16_t>(mClosed ? 1 : 0));
  filer->writeDouble(40, mStartWidth);
  filer->writeDouble(41, mEndWidth);
  // DXF numbers the smooth types 5 (quadratic) and 6 (cubic), unlike the enum, so the mapping is
  // spelled out here and reversed in dxfInFields.
  filer->writeInt16(75, mType == k2dSimplePoly ? 0 : mType == k2dQuadSplinePoly ? 5 : 6);
  return filer->writeVector3d(210, mOcs.normal);
}

Kymo::ErrorStatus KyDb2dPolyline::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  kydbReadDxfGroups(filer, "KyDb2dPolyline", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 66:
      return true; // the vertices follow as entities of their own
    case 10:
      mOcs.elevation = item.asPoint().z;
      return true;
    case 39:
      mThickness = item.asDouble();
      return true;
    case 70:
      // Only the lowest bit is kept: 129 reads as closed, 128 as open.
      mClosed = item.asInt() & 1;
      return true;
    case 40:
      mStartWidth = item.asDouble();
      return true;
    case 41:
      mEndWidth = item.asDouble();
      return true;
    case 75:
      // Any number other than 5 and 6 reads as a simple polyline rather than failing.
      mType = item.asInt() == 5   ? k2dQuadSplinePoly
              : item.asInt() == 6 ? k2dCubicSplinePoly
                                  : k2dSimplePoly;
      return true;
    case 210:
      mOcs.normal = item.asPoint().asVector();
      return true;
    }
    return false;
  });
  // Checked after the whole section, as the groups may come in any order and some may be absent.
  if (filer->filerStatus() == Kymo::eOk &&
      (!kydbIsFinite(mOcs.normal) || mOcs.normal.isZeroLength() ||
       !areWidths(mStartWidth, mEndWidth)))
    filer->setError(Kymo::eInvalidDxfCode, "2d polyline normal or widths are invalid");
  return filer->filerStatus();
}

// ---- 3d polyline ----

Kymo::ErrorStatus KyDb3dPolyline::appendVertex(KyDbObjectId& id,
                                               std::unique_ptr<KyDb3dPolylineVertex> vertex)
{
  return addOwned(id, std::move(vertex));
}

Kymo::ErrorStatus KyDb3dPolyline::setPolyType(Poly3dType type)
{
  if (type > k3dCubicSplinePoly)
    return Kymo::eInvalidInput;
  return setField(mType, type);
}

std::unique_ptr<KyGeCurve3d> KyDb3dPolyline::geCurve() const
{
  const auto vertices = curveVertices(KyDb3dPolylineVertex::desc());
  const std::size_t n = vertices.size();
  KyGeCompositeCurve3d::Curves pieces;
  // The same walk as in the 2d polyline, but with straight world segments only: three vertices
  // give two segments when open and three when closed.
  for (std::size_t i = 0; n >= 2 && i < (mClosed ? n : n - 1); ++i)
    pieces.push_back(std::make_unique<KyGeLineSeg3d>(vertices[i]->position(),
                                                     vertices[(i + 1) % n]->position()));
  if (pieces.empty())
    return nullptr;
  auto chain = std::make_unique<KyGeCompositeCurve3d>();
  return chain->set(std::move(pieces)) == Kymo::eOk ? std::move(chain) : nullptr;
}

KyDb3dPolyline::KyDb3dPolyline(const std::vector<KyGePoint3d>& points, bool closed)
    : mDetached(points)
{
  // The points wait in mDetached as plain coordinates. geCurve walks owned vertices, so they add
  // nothing to the curve until appendDetachedVertices has turned them into vertex objects.
  setClosed(closed);
}

Kymo::ErrorStatus KyDb3dPolyline::appendDetachedVertices()
{
  for (const KyGePoint3d& point : mDetached) {
    // The new vertex's id is dropped; it is needed only to call appendVertex.
    KyDbObjectId id;
    if (auto es = appendVertex(id, std::make_unique<KyDb3dPolylineVertex>(point)); es != Kymo::eOk)
      return es;
  }
  // With the list emptied, a later call adds nothing twice.
  mDetached.clear();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDb3dPolyline::transformBy(const KyGeMatrix3d& xform)
{
  // Refused before any point is touched, detached or owned.
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  // Points still waiting must move along, or they would later be appended at their old place.
  for (KyGePoint3d& point : mDetached)
    point.transformBy(xform);
  return moveVertices<KyDb3dPolylineVertex>(
      [&xform](KyDb3dPolylineVertex& v) { v.transformBy(xform); });
}

void KyDb3dPolyline::listData() const
{
  kyutPrintf("  %s  %zu vertices\n", mClosed ? "Closed" : "Open", numVertices());
}

Kymo::ErrorStatus KyDb3dPolyline::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  writeVertices(filer);
  return filer->writeUInt8(mType);
}

Kymo::ErrorStatus KyDb3dPolyline::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  if (readVertices(filer) != Kymo::eOk)
    return filer->filerStatus();
  std::uint8_t type = 0;
  filer->readUInt8(&type);
  // The error is set from the raw byte, then the stored type is clamped, so mType names a real
  // type even after a failed read.
  if (filer->filerStatus() == Kymo::eOk && type > k3dCubicSplinePoly)
    filer->setError(Kymo::eInvalidInput, "3d polyline type out of range");
  mType = Poly3dType(std::min<std::uint8_t>(type, k3dCubicSplinePoly));
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDb3dPolyline::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDb3dPolyline");
  filer->writeInt16(66, 1);
  // A zero point, as each vertex carries its own z and there is no common elevation; the reader
  // skips it.
  filer->writePoint3d(10, KyGePoint3d());
  // Bit 8 marks the polyline as 3d and bit 1 as closed, so a closed one is written as 9.
  filer->writeInt16(70, static_cast<std::int16_t>(8 | (mClosed ? 1 : 0)));
  return filer->writeInt16(75, mType == k3dSimplePoly ? 0 : mType == k3dQuadSplinePoly ? 5 : 6);
}

Kymo::ErrorStatus KyDb3dPolyline::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return kydbReadDxfGroups(filer, "KyDb3dPolyline", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    // Both groups are accepted without storing anything, so they don't count as unknown.
    case 66:
    case 10:
      return true;
    case 70:
      mClosed = item.asInt() & 1;
      return true;
    case 75:
      mType = item.asInt() == 5   ? k3dQuadSplinePoly
              : item.asInt() == 6 ? k3dCubicSplinePoly
                                  : k3dSimplePoly;
      return true;
    }
    return false;
  });
}
