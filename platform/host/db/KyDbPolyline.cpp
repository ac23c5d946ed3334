// KyDbPolyline.cpp - lightweight polyline vertices, segments and filing.
#include "KyDbPolyline.h"

#include <algorithm>
#include <cmath>

#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyGeCircArc3d.h"
#include "KyGeCompositeCurve3d.h"
#include "KyGeLineSeg3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps a polyline as one array of 2D vertices lying in the plane that mOcs describes by normal
// and elevation. Segments are not stored: they are worked out on demand from a vertex, its bulge
// and the next vertex, with the last one wrapping to the first when the polyline is closed. World
// points, curves and extents all pass through mOcs, so the 2D points mean nothing without it. The
// vertex editing methods check index and values before changing anything, and the readers collect
// vertices in a local array before replacing the old ones.
KYRX_DEFINE_MEMBERS_DXF(KyDbPolyline, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbPolyline), "LWPOLYLINE",
                        nullptr)

namespace {
/// Everything within the coordinate bound: a bulge or width past it puts the
/// arc's middle or the outline's edge past it too.
bool isValidVertex(const KyDbPolyline::Vertex& v)
{
  // A bulge may be negative, as its sign gives the side the arc bends to, but a width may not.
  // Edits and both readers apply this same rule.
  return kydbIsWithinBound(v.point.x) && kydbIsWithinBound(v.point.y) &&
         kydbIsWithinBound(v.bulge) && kydbIsWithinBound(v.startWidth) &&
         kydbIsWithinBound(v.endWidth) && v.startWidth >= 0 && v.endWidth >= 0;
}
} // namespace

Kymo::ErrorStatus KyDbPolyline::addVertexAt(unsigned index, const KyGePoint2d& point, double bulge,
                                            double startWidth, double endWidth)
{
  // An index equal to the size is allowed and appends, so an empty polyline accepts index 0.
  if (index > mVertices.size())
    return Kymo::eInvalidIndex;
  const Vertex vertex{point, bulge, startWidth, endWidth};
  if (!isValidVertex(vertex))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The vertex before the new one keeps its bulge, which now shapes the segment ending at the new
  // vertex.
  mVertices.insert(mVertices.begin() + index, vertex);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::removeVertexAt(unsigned index)
{
  // Unlike when adding, an index equal to the size is refused, since there is no vertex there.
  // Removing a vertex drops its bulge and widths too, and the segment before it then runs to the
  // following vertex under its own bulge.
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mVertices.erase(mVertices.begin() + index);
  return Kymo::eOk;
}

// The common end of setPointAt, setBulgeAt and setWidthsAt: they pass a changed copy of the whole
// vertex, so the validity rule is applied in one place and a refused value never reaches the
// array.
Kymo::ErrorStatus KyDbPolyline::setVertexField(unsigned index, const Vertex& vertex)
{
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  if (!isValidVertex(vertex))
    return Kymo::eInvalidInput;
  return setField(mVertices[index], vertex);
}

Kymo::ErrorStatus KyDbPolyline::getPointAt(unsigned index, KyGePoint2d& point) const
{
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  point = mVertices[index].point;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::getPointAt(unsigned index, KyGePoint3d& point) const
{
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  // The overload for 2D points returns the stored plane coordinates; this one places them in space
  // by the normal and elevation.
  point = mOcs.toWorld(mVertices[index].point);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::setPointAt(unsigned index, const KyGePoint2d& point)
{
  // The index must be tested here although setVertexField tests it again, because the copy below
  // already reads the element.
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  Vertex vertex = mVertices[index];
  vertex.point = point;
  return setVertexField(index, vertex);
}

Kymo::ErrorStatus KyDbPolyline::getBulgeAt(unsigned index, double& bulge) const
{
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  bulge = mVertices[index].bulge;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::setBulgeAt(unsigned index, double bulge)
{
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  Vertex vertex = mVertices[index];
  vertex.bulge = bulge;
  return setVertexField(index, vertex);
}

Kymo::ErrorStatus KyDbPolyline::getWidthsAt(unsigned index, double& startWidth,
                                            double& endWidth) const
{
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  startWidth = mVertices[index].startWidth;
  endWidth = mVertices[index].endWidth;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::setWidthsAt(unsigned index, double startWidth, double endWidth)
{
  if (index >= mVertices.size())
    return Kymo::eInvalidIndex;
  Vertex vertex = mVertices[index];
  vertex.startWidth = startWidth;
  vertex.endWidth = endWidth;
  return setVertexField(index, vertex);
}

// Compares every start and end width with the first start width, exactly and without tolerance.
// Widths 2/2 and 2/2 give 2, while 2/2 and 2/3 give eNotApplicable, with width already set to 2.
// An empty polyline answers 0 with eOk.
Kymo::ErrorStatus KyDbPolyline::getConstantWidth(double& width) const
{
  width = mVertices.empty() ? 0.0 : mVertices.front().startWidth;
  for (const Vertex& v : mVertices)
    if (v.startWidth != width || v.endWidth != width)
      return Kymo::eNotApplicable;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::setConstantWidth(double width)
{
  if (!kydbIsWithinBound(width) || width < 0)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The width is kept only in the vertices, so an empty polyline remembers nothing and vertices
  // added later bring their own widths.
  for (Vertex& v : mVertices)
    v.startWidth = v.endWidth = width;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::setNormal(const KyGeVector3d& normal)
{
  // A zero vector has no direction to normalize. The stored normal has unit length, which
  // getGeomExtents needs when it multiplies it by the thickness. The 2D points stay the same, so a
  // new normal turns the polyline in space.
  if (!kydbIsFinite(normal) || normal.isZeroLength())
    return Kymo::eInvalidInput;
  return setField(mOcs.normal, normal.normal());
}

Kymo::ErrorStatus KyDbPolyline::setElevation(double elevation)
{
  if (!std::isfinite(elevation))
    return Kymo::eInvalidInput;
  return setField(mOcs.elevation, elevation);
}

Kymo::ErrorStatus KyDbPolyline::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  return setField(mThickness, thickness);
}

// Four vertices make 3 segments when open and 4 when closed. Two closed vertices make 2, there and
// back; a single vertex makes none even when closed.
unsigned KyDbPolyline::numSegments() const
{
  const auto n = numVerts();
  return n < 2 ? 0 : (mClosed ? n : n - 1);
}

KyDbPolyline::SegType KyDbPolyline::segType(unsigned index) const
{
  if (index >= mVertices.size())
    return kEmpty;
  // The last vertex of an open polyline starts no segment: with four vertices, index 3 is kPoint
  // and index 4 is kEmpty.
  if (index >= numSegments())
    return kPoint;
  const Vertex& from = mVertices[index];
  const Vertex& to = mVertices[(index + 1) % mVertices.size()];
  // Coincidence is decided before the bulge is looked at, so a bulge between two equal points does
  // not make an arc.
  if (from.point.isEqualTo(to.point))
    return kCoincident;
  return kydbIsBulgeArc(from.point.distanceTo(to.point), from.bulge) ? kArc : kLine;
}

Kymo::ErrorStatus KyDbPolyline::segmentAt(unsigned index,
                                          std::unique_ptr<KyGeCurve3d>& segment) const
{
  // Once this holds, the index after the last vertex can occur only on a closed polyline, where
  // the remainder brings it back to 0.
  if (index >= numSegments())
    return Kymo::eInvalidIndex;
  const Vertex& from = mVertices[index];
  segment = kydbBulgeSegment(mOcs, from.point, mVertices[(index + 1) % mVertices.size()].point,
                             from.bulge);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::getLineSegAt(unsigned index, KyGeLineSeg3d& line) const
{
  std::unique_ptr<KyGeCurve3d> segment;
  if (auto es = segmentAt(index, segment); es != Kymo::eOk)
    return es;
  // Must come before the cast, which relies on kydbBulgeSegment giving a line wherever segType
  // does not say kArc. The two have to agree on what counts as an arc. Coincident points are let
  // through as a line.
  if (segType(index) == kArc)
    return Kymo::eNotApplicable;
  line = static_cast<const KyGeLineSeg3d&>(*segment);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::getArcSegAt(unsigned index, KyGeCircArc3d& arc) const
{
  if (index >= numSegments())
    return Kymo::eInvalidIndex;
  const Vertex& from = mVertices[index];
  // The type is asked first, so for lines and coincident points arc is left as the caller passed
  // it.
  if (segType(index) != kArc ||
      !kydbBulgeArc(mOcs, from.point, mVertices[(index + 1) % mVertices.size()].point, from.bulge,
                    arc))
    return Kymo::eNotApplicable;
  return Kymo::eOk;
}

// Builds all segments in order and joins them into one chain. The result is null when there is no
// segment or when the chain does not accept the pieces, so callers must test it.
std::unique_ptr<KyGeCurve3d> KyDbPolyline::geCurve() const
{
  KyGeCompositeCurve3d::Curves pieces;
  for (unsigned i = 0; i < numSegments(); ++i) {
    std::unique_ptr<KyGeCurve3d> segment;
    // The status can be ignored because the loop stays below numSegments(), the one condition
    // segmentAt refuses on.
    segmentAt(i, segment);
    pieces.push_back(std::move(segment));
  }
  if (pieces.empty())
    return nullptr;
  auto chain = std::make_unique<KyGeCompositeCurve3d>();
  return chain->set(std::move(pieces)) == Kymo::eOk ? std::move(chain) : nullptr;
}

void KyDbPolyline::getEcs(KyGeMatrix3d& ecs) const
{
  // Depends on the normal alone; the elevation is not part of this matrix. getPlane does include
  // it, through the origin point.
  ecs.setToPlaneToWorld(mOcs.normal);
}

Kymo::ErrorStatus KyDbPolyline::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mOcs.toWorld(KyGePoint2d(0, 0)), mOcs.normal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::transformBy(const KyGeMatrix3d& xform)
{
  // A bulge can describe only a circular arc, so the transform has to know whether any are
  // present.
  const bool hasArcs =
      std::any_of(mVertices.begin(), mVertices.end(), [](const Vertex& v) { return v.bulge != 0; });
  KyDbOcsTransform move;
  // Both checks precede the first change, so a refused transform or a missing write right leaves
  // points, plane and thickness untouched.
  if (auto es = move.set(mOcs, xform, hasArcs); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (Vertex& v : mVertices) {
    v.point = move.apply(v.point);
    // Mirroring reverses the direction in which an arc turns, so a bulge of 1 becomes -1; without
    // this, arcs would bend to the wrong side.
    v.bulge = move.mirrored() ? -v.bulge : v.bulge;
    v.startWidth *= move.scale();
    v.endWidth *= move.scale();
  }
  // The new 2D points are measured in the new plane, so the two must be replaced together.
  // Returning between the loop and this line would misplace the polyline.
  mOcs = move.to();
  mThickness *= move.scale();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbPolyline::getGeomExtents(KyDbExtents& extents) const
{
  // A lone vertex has no segment to measure, so its box comes from the point added below.
  if (mVertices.size() != 1) {
    if (auto es = getCurveExtents(extents); es != Kymo::eOk)
      return es;
  }
  // Bounds worked out along the curve may round just inside its own vertices.
  for (const Vertex& vertex : mVertices)
    extents.addPoint(mOcs.toWorld(vertex.point));
  // Joins the box with a copy of itself shifted along the normal, which also works for a negative
  // thickness: a flat box at Z 0 with normal Z and thickness -5 grows to -5..0.
  if (mThickness != 0.0) {
    const KyGeVector3d rise = mOcs.normal * mThickness;
    extents.addExt(KyDbExtents(extents.minPoint() + rise, extents.maxPoint() + rise));
  }
  return Kymo::eOk;
}

// Sums cross products of neighbouring vertices, which gives twice the signed area; the sign
// depends on the direction of travel and is dropped at the end. A square of side 2 sums to 8 and
// answers 4. An open polyline is measured as if a straight line closed it, and an empty one has
// area 0.
Kymo::ErrorStatus KyDbPolyline::getArea(double& area) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  // The polygon of the vertices, plus or minus the circular segment of each arc.
  double twice = 0.0;
  const std::size_t n = mVertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& a = mVertices[i];
    const KyGePoint2d& b = mVertices[(i + 1) % n].point;
    twice += a.point.x * b.y - b.x * a.point.y;
    // r * r * (angle - sin(angle)) is twice the circular segment, matching the doubled sum. Its
    // sign follows the bulge, so an arc bending outward adds and one bending inward subtracts. Two
    // closed vertices 2 apart, each with bulge 1, sum to 2 pi and answer pi, a full circle of
    // radius 1. The last vertex's bulge counts only when closed.
    if (KyDbBulgeArc arc; (mClosed || i + 1 < n) && kydbBulgeArc(a.point, b, a.bulge, arc))
      twice += std::copysign(arc.radius * arc.radius * (arc.angle - std::sin(arc.angle)), a.bulge);
  }
  area = std::fabs(twice) / 2.0;
  return Kymo::eOk;
}

void KyDbPolyline::listData() const
{
  kyutPrintf("  %s  %u vertices  elevation %s\n", mClosed ? "Closed" : "Open", numVerts(),
             kydbLengthText(mOcs.elevation).c_str());
  // The temporary strings live until the kyutPrintf call ends, so the pointers from c_str() remain
  // valid for it.
  for (const Vertex& v : mVertices)
    kyutPrintf("  at point  X=%s Y=%s%s\n", kydbLengthText(v.point.x).c_str(),
               kydbLengthText(v.point.y).c_str(),
               v.bulge != 0.0 ? ("  bulge " + std::to_string(v.bulge)).c_str() : "");
}

Kymo::ErrorStatus KyDbPolyline::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeBool(mClosed);
  filer->writeBool(mPlinegen);
  filer->writeVector3d(mOcs.normal);
  filer->writeDouble(mOcs.elevation);
  filer->writeDouble(mThickness);
  // The count precedes the vertices because the reader sizes its array from it. Adding or moving a
  // field here needs the same change in qdfInFields.
  filer->writeUInt32(numVerts());
  for (const Vertex& v : mVertices) {
    filer->writePoint2d(v.point);
    filer->writeDouble(v.bulge);
    filer->writeDouble(v.startWidth);
    filer->writeDouble(v.endWidth);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbPolyline::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readBool(&mClosed);
  filer->readBool(&mPlinegen);
  filer->readVector3d(&mOcs.normal);
  filer->readDouble(&mOcs.elevation);
  filer->readDouble(&mThickness);
  std::uint32_t count = 0;
  // The array below is allocated only after readCount has accepted the count.
  if (filer->readCount(&count, 40) != Kymo::eOk)
    return filer->filerStatus();
  // Vertices are read into a local array, so a filer error leaves the old ones in place, although
  // the plane and flags above have already been overwritten.
  std::vector<Vertex> vertices(count);
  for (Vertex& v : vertices) {
    filer->readPoint2d(&v.point);
    filer->readDouble(&v.bulge);
    filer->readDouble(&v.startWidth);
    filer->readDouble(&v.endWidth);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // A filed vertex has to meet the same rule as one given to addVertexAt, and a normal without
  // length defines no plane.
  if (!std::all_of(vertices.begin(), vertices.end(), isValidVertex) || !kydbIsFinite(mOcs.normal) ||
      mOcs.normal.isZeroLength())
    filer->setError(Kymo::eInvalidInput, "polyline vertex or normal is invalid");
  mVertices = std::move(vertices);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbPolyline::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbPolyline");
  // The reader compares this number with the points it finds, so it must equal the number of group
  // 10 entries written below.
  filer->writeInt32(90, static_cast<std::int32_t>(numVerts()));
  // Closed sets bit 1 and mPlinegen bit 128, so both together write 129.
  filer->writeInt16(70, static_cast<std::int16_t>((mClosed ? 1 : 0) | (mPlinegen ? 128 : 0)));
  // One width for all stands once, before the vertices, which then carry none.
  double width = 0.0;
  const bool constant = getConstantWidth(width) == Kymo::eOk;
  if (constant)
    filer->writeDouble(43, width);
  filer->writeDouble(38, mOcs.elevation);
  filer->writeDouble(39, mThickness);
  for (const Vertex& v : mVertices) {
    // The point has to come first in each vertex: the reader starts a new vertex at group 10 and
    // applies widths and bulge to the latest one.
    filer->writePoint2d(10, v.point);
    if (!constant) {
      filer->writeDouble(40, v.startWidth);
      filer->writeDouble(41, v.endWidth);
    }
    filer->writeDouble(42, v.bulge);
  }
  return filer->writeVector3d(210, mOcs.normal);
}

Kymo::ErrorStatus KyDbPolyline::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // No array has size -1, so a polyline that lacks group 90 fails the comparison at the end.
  std::int64_t declared = -1;
  std::vector<Vertex> vertices;
  double constantWidth = 0.0;
  bool ownWidths = false;
  kydbReadDxfGroups(filer, "KyDbPolyline", [&](const KyDbDxfItem& item) {
    const bool haveVertex = !vertices.empty();
    switch (item.code) {
    case 90:
      declared = item.asInt();
      return true;
    case 70:
      mClosed = item.asInt() & 1;
      mPlinegen = item.asInt() & 128;
      return true;
    case 43:
      constantWidth = item.asDouble();
      return true;
    case 38:
      mOcs.elevation = item.asDouble();
      return true;
    case 39:
      mThickness = item.asDouble();
      return true;
    case 10:
      // Begins a new vertex from X and Y only; the height of the plane comes from group 38.
      vertices.push_back({{item.asPoint().x, item.asPoint().y}});
      return true;
    case 40:
    case 41:
    case 42:
      // A single group 40 or 41 on any vertex switches this on for the whole polyline, and the
      // constant width of group 43 is then not applied. A bulge, group 42, does not count.
      ownWidths = ownWidths || item.code != 42;
      if (!haveVertex)
        filer->setError(Kymo::eInvalidDxfCode, "polyline width or bulge before a vertex");
      else
        (item.code == 40   ? vertices.back().startWidth
         : item.code == 41 ? vertices.back().endWidth
                           : vertices.back().bulge) = item.asDouble();
      return true;
    case 210:
      mOcs.normal = item.asPoint().asVector();
      return true;
    }
    return false;
  });
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // The constant width serves vertices that give none of their own.
  if (!ownWidths)
    for (Vertex& v : vertices)
      v.startWidth = v.endWidth = constantWidth;
  // Group 90 saying 4 with only three points read is an error. The vertices are tested after the
  // constant width has been filled in, so a negative group 43 that was applied is caught here too.
  if (declared != static_cast<std::int64_t>(vertices.size()) ||
      !std::all_of(vertices.begin(), vertices.end(), isValidVertex) || !kydbIsFinite(mOcs.normal) ||
      mOcs.normal.isZeroLength())
    filer->setError(Kymo::eInvalidDxfCode, "polyline vertices or normal are invalid");
  mVertices = std::move(vertices);
  return filer->filerStatus();
}
