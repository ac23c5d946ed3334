// KyDbLine.cpp - line geometry, queries and filing. The parameter of a line is
// the distance from its start.
#include "KyDbLine.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Keeps a line as two end points plus an optional block for normal and thickness, which exists
// only when the pair differs from the default. Changes to that pair go through setExtrusion, which
// creates, updates or drops the block, while normal() and thickness() hide whether it is there. As
// the parameter equals the distance from the start, the curve queries share the range check of
// getPointAtParam and otherwise need little arithmetic. Filing writes both values even for a line
// without the block.
KYRX_DEFINE_MEMBERS_DXF(KyDbLine, KyDbCurve, 0, 0, 0, KYDB_CREATOR(KyDbLine), "LINE", nullptr)

namespace {
// Bit equality, so that a filed -0.0 or unusual normal comes back out unchanged.
bool sameBits(double a, double b)
{
  // With == the values 0.0 and -0.0 would count as equal and the sign would be lost.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

const KyGeVector3d& KyDbLine::normal() const
{
  // The shared default outlives the call, so a reference can be returned. In the other case it
  // points into mExtrusion and ends when setExtrusion drops the block; code that needs the normal
  // for longer copies it.
  static const Extrusion kFlat;
  return mExtrusion ? mExtrusion->normal : kFlat.normal;
}

double KyDbLine::thickness() const
{
  return mExtrusion ? mExtrusion->thickness : 0.0;
}

void KyDbLine::setExtrusion(const KyGeVector3d& normal, double thickness)
{
  const Extrusion flat;
  // Returning to the default pair frees the block, so plain lines carry only an empty pointer.
  if (sameBits(normal.x, flat.normal.x) && sameBits(normal.y, flat.normal.y) &&
      sameBits(normal.z, flat.normal.z) && sameBits(thickness, flat.thickness)) {
    mExtrusion.reset();
    return;
  }
  // An existing block is reused. The normal passed in may refer into it, as it does from
  // setThickness, but the new pair is built in full before it is assigned.
  if (!mExtrusion)
    mExtrusion = std::make_unique<Extrusion>();
  *mExtrusion = {normal, thickness};
}

Kymo::ErrorStatus KyDbLine::setNormal(const KyGeVector3d& normal)
{
  if (normal.isZeroLength())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setExtrusion(normal.normal(), thickness());
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::setThickness(double thickness)
{
  // Zero and negative values are allowed; only NaN and infinity are refused.
  if (!std::isfinite(thickness))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setExtrusion(normal(), thickness);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getPlane(KyGePlane& plane) const
{
  const KyGeVector3d along = mEnd - mStart;
  KyGeVector3d normal = this->normal();
  // A normal at right angles to the line gives a plane that holds the line and is kept. For a
  // slanted one, such as (0, 0, 1) with direction (1, 0, 1), a perpendicular of the line is taken
  // instead. A line without length or along its normal keeps the normal too.
  if (!along.isZeroLength() && !along.isParallelTo(normal) && !along.isPerpendicularTo(normal))
    normal = along.perpVector();
  plane = KyGePlane(mStart, normal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::transformBy(const KyGeMatrix3d& xform)
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // A scale of 2 turns a thickness of 3 into 6.
  const double scale = xform.scale();
  mStart.transformBy(xform);
  mEnd.transformBy(xform);
  // Works on a copy, so the old normal is still there to fall back on if the transformed one has
  // no length.
  KyGeVector3d normal = this->normal();
  normal.transformBy(xform);
  setExtrusion(normal.isZeroLength() ? this->normal() : normal.normal(), thickness() * scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents(mStart, mEnd);
  // The thickness sweeps the line along its normal. From (0, 0, 0) to (4, 0, 0) with normal (0, 0,
  // 1) and thickness 2, the box reaches (4, 0, 2).
  const KyGeVector3d rise = normal() * thickness();
  extents.addPoint(mStart + rise);
  extents.addPoint(mEnd + rise);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getStartParam(double& param) const
{
  param = 0.0;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getEndParam(double& param) const
{
  param = mStart.distanceTo(mEnd);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getPointAtParam(double param, KyGePoint3d& point) const
{
  const double length = mStart.distanceTo(mEnd);
  const double tol = KyGeContext::gTol.equalPoint();
  // NaN needs its own test, since both comparisons are false for it. The tolerance lets through a
  // parameter that rounding has pushed just past an end.
  if (!std::isfinite(param) || param < -tol || param > length + tol)
    return Kymo::eInvalidInput;
  // Parameter 2.5 on a line of length 10 gives the point a quarter of the way along. A line
  // without length yields its start and avoids dividing by zero.
  point = length > 0 ? mStart + (mEnd - mStart) * (param / length) : mStart;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getParamAtPoint(const KyGePoint3d& point, double& param) const
{
  KyGePoint3d closest;
  // Not extended, so a point beyond an end is compared with that end: on a line from 0 to 10 along
  // x, the point at 12 gets 10 as its closest and is refused.
  getClosestPointTo(point, closest, false);
  if (!closest.isEqualTo(point))
    return Kymo::eInvalidInput;
  param = mStart.distanceTo(closest);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getDistAtParam(double param, double& dist) const
{
  KyGePoint3d point;
  // The point is not used; the call is there for its range check, after which parameter and
  // distance are the same number.
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  dist = param;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getParamAtDist(double dist, double& param) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(dist, point); es != Kymo::eOk)
    return es;
  param = dist;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getFirstDeriv(double param, KyGeVector3d& deriv) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  // Unit length, because the parameter advances by distance.
  deriv = (mEnd - mStart).normal();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getSecondDeriv(double param, KyGeVector3d& deriv) const
{
  KyGePoint3d point;
  if (auto es = getPointAtParam(param, point); es != Kymo::eOk)
    return es;
  deriv = KyGeVector3d();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                              bool extend) const
{
  const KyGeVector3d along = mEnd - mStart;
  const double lengthSqrd = along.lengthSqrd();
  // Tested exactly, to keep the division below from dividing by zero.
  if (lengthSqrd == 0.0) {
    closest = mStart;
    return Kymo::eOk;
  }
  // t is the fraction of the length, not the parameter. For (3, 4, 0) and a line from the origin
  // to (10, 0, 0) it is 30 / 100 = 0.3, giving (3, 0, 0).
  double t = (given - mStart).dotProduct(along) / lengthSqrd;
  if (!extend)
    t = std::clamp(t, 0.0, 1.0);
  closest = mStart + along * t;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbLine::getArea(double& area) const
{
  area = 0.0;
  return Kymo::eOk;
}

void KyDbLine::listData() const
{
  kyutPrintf("  from point, %s\n  to point,   %s\n  Length = %s\n", kydbPointText(mStart).c_str(),
             kydbPointText(mEnd).c_str(), kydbLengthText(mStart.distanceTo(mEnd)).c_str());
}

Kymo::ErrorStatus KyDbLine::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbCurve::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Fixed order and count of values, which qdfInFields repeats; there is no mark telling whether
  // the line has the extra block.
  filer->writePoint3d(mStart);
  filer->writePoint3d(mEnd);
  filer->writeVector3d(normal());
  return filer->writeDouble(thickness());
}

Kymo::ErrorStatus KyDbLine::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbCurve::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&mStart);
  filer->readPoint3d(&mEnd);
  // Both values are read into locals and handed over together, so a default pair never creates a
  // block. The normal is kept as filed, without being made unit length.
  KyGeVector3d normal = this->normal();
  double thickness = this->thickness();
  filer->readVector3d(&normal);
  const Kymo::ErrorStatus es = filer->readDouble(&thickness);
  setExtrusion(normal, thickness);
  return es;
}

Kymo::ErrorStatus KyDbLine::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbCurve::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbLine");
  filer->writeDouble(39, thickness());
  filer->writePoint3d(10, mStart);
  filer->writePoint3d(11, mEnd);
  return filer->writeVector3d(210, normal());
}

Kymo::ErrorStatus KyDbLine::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbCurve::dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (!filer->atSubclassData("KyDbLine")) {
    filer->setError(Kymo::eDxfNotSupported, "subclass marker KyDbLine missing");
    return filer->filerStatus();
  }
  KyDbDxfItem room;
  // The lent item is used only within its own turn of the loop; the values are copied out of it.
  while (const KyDbDxfItem* lent = filer->lendInSubclass(room)) {
    const KyDbDxfItem& item = *lent;
    const KyGePoint3d p = item.asPoint();
    switch (item.code) {
    case 39:
      // Groups 39 and 210 can come in either order, as each passes on the other's current value. A
      // group left out keeps what the line had.
      setExtrusion(normal(), item.asDouble());
      break;
    case 10:
      mStart = p;
      break;
    case 11:
      mEnd = p;
      break;
    case 210:
      setExtrusion(p.asVector(), thickness());
      break;
    default: // groups of other programs are skipped
      break;
    }
  }
  return filer->filerStatus();
}
