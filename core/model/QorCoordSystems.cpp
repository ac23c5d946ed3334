// QorCoordSystems.cpp - UCS, object coordinate systems and view direction.
#include "QorCoordSystems.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"

namespace {

// The arbitrary-axis rule: x from world y when the normal is near world z.
KyGeVector3d arbitraryXAxis(const KyGeVector3d& normal)
{
  // The limit applies to the components of a unit normal, and both must be below 0.015625. There
  // the world z axis would be almost parallel to the normal and their cross product too short to
  // give a steady direction, so world y is crossed instead.
  constexpr double kNearZ = 1.0 / 64;
  const KyGeVector3d from = std::fabs(normal.x) < kNearZ && std::fabs(normal.y) < kNearZ
                                ? KyGeVector3d::kYAxis
                                : KyGeVector3d::kZAxis;
  // For normal (1,0,0) this is z cross x, giving (0,1,0); for (0,0,-1) it is y cross -z, giving
  // (-1,0,0).
  return from.crossProduct(normal).normal();
}

// Gives the two axes that complete a right-handed system with the normal. The outputs must not be
// the same object as `normal`: x is written before y is worked out from the normal.
void ecsAxes(const KyGeVector3d& normal, KyGeVector3d& x, KyGeVector3d& y)
{
  if (normal == KyGeVector3d::kZAxis) {
    x = KyGeVector3d::kXAxis;
    y = KyGeVector3d::kYAxis;
    return;
  }
  x = arbitraryXAxis(normal);
  y = normal.crossProduct(x).normal();
}

// The normal goes into the matrix as its z axis unchanged, so a caller passes a unit vector; a
// longer one would stretch the system along z.
KyGeMatrix3d ecsAt(const KyGePoint3d& origin, const KyGeVector3d& normal)
{
  KyGeMatrix3d matrix;
  if (normal == KyGeVector3d::kZAxis)
    return matrix;
  KyGeVector3d x, y;
  ecsAxes(normal, x, y);
  return matrix.setCoordSystem(origin, x, y, normal);
}

// `which` is 0, 1 or 2 for x, y or z and isn't checked. Without a UCS the answer is the world axis
// of that number.
KyGeVector3d ucsAxis(const KyDbDatabase* database, int which)
{
  KyGeMatrix3d matrix;
  qorGetUcsToWorldMatrix(matrix, database);
  KyGePoint3d origin;
  KyGeVector3d axes[3];
  matrix.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  return axes[which];
}

KyGeMatrix3d workingUcsToWorld()
{
  KyGeMatrix3d matrix;
  qorGetUcsToWorldMatrix(matrix, qorWorkingDatabase());
  return matrix;
}

} // namespace

void qorGetUcsToWorldMatrix(KyGeMatrix3d& matrix, const KyDbDatabase* database)
{
  // The status stops here: callers get a usable matrix either way and can't tell a missing UCS
  // from one equal to the world system.
  if (kydbUcsMatrix(matrix, database) != Kymo::eOk)
    matrix.setToIdentity();
}

void qorGetWorldToUcsMatrix(KyGeMatrix3d& matrix, const KyDbDatabase* database)
{
  qorGetUcsToWorldMatrix(matrix, database);
  matrix = matrix.inverse();
}

KyGeVector3d qorGetUcsXAxis(const KyDbDatabase* database)
{
  return ucsAxis(database, 0);
}

KyGeVector3d qorGetUcsYAxis(const KyDbDatabase* database)
{
  return ucsAxis(database, 1);
}

KyGeVector3d qorGetUcsZAxis(const KyDbDatabase* database)
{
  return ucsAxis(database, 2);
}

KyGePlane qorGetUcsPlane(const KyDbDatabase* database)
{
  KyGeMatrix3d matrix;
  qorGetUcsToWorldMatrix(matrix, database);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  return KyGePlane(origin, x, y);
}

double qorGetUcsRotationAngle(const KyDbDatabase* database)
{
  const KyGeVector3d z = qorGetUcsZAxis(database);
  // The angle runs from the actual x axis back to the implied one. A UCS turned 30 degrees
  // counterclockwise about world z has world x as its implied axis, so what is measured is the
  // 30-degree turn back, with z as the reference for its sense.
  KyGeVector3d implied, y;
  ecsAxes(z, implied, y);
  return qorGetUcsXAxis(database).angleTo(implied, z);
}

bool qorGetUcsAlignMatrix(KyGeMatrix3d& matrix, const KyGeVector3d& point,
                          const KyDbDatabase* database)
{
  KyGeMatrix3d ucs;
  // Asks the host directly, because `qorGetUcsToWorldMatrix` would hide the failure that has to be
  // reported here.
  if (kydbUcsMatrix(ucs, database) != Kymo::eOk) {
    matrix.setToIdentity();
    return false;
  }
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  // `point` is added as a world offset, not along the UCS axes. With world-parallel axes, UCS
  // origin (10,0,0) and point (5,0,0), the place (15,0,0) goes to the origin and (16,2,0) to
  // (1,2,0).
  matrix.setToAlignCoordSys(origin + point, x, y, z, KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                            KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  return true;
}

Kymo::ErrorStatus qorTransformByUcs(KyDbEntity& entity, const KyDbDatabase* database)
{
  KyGeMatrix3d matrix;
  qorGetUcsToWorldMatrix(matrix, database);
  return entity.transformBy(matrix);
}

Kymo::ErrorStatus qorTransformByWorldToUcs(KyDbEntity& entity, const KyDbDatabase* database)
{
  KyGeMatrix3d matrix;
  qorGetWorldToUcsMatrix(matrix, database);
  return entity.transformBy(matrix);
}

KyGePoint3d qorUcsToWorldPoint(const KyGePoint3d& point)
{
  // `transformBy` changes its object in place, hence the copy. Each call fetches the UCS again, so
  // many points are better passed to `qorUcsToWorldPoints`.
  return KyGePoint3d(point).transformBy(workingUcsToWorld());
}

KyGeVector3d qorUcsToWorldVector(const KyGeVector3d& vector)
{
  return KyGeVector3d(vector).transformBy(workingUcsToWorld());
}

void qorUcsToWorldPoints(std::vector<KyGePoint3d>& points)
{
  const KyGeMatrix3d matrix = workingUcsToWorld();
  for (KyGePoint3d& point : points)
    point.transformBy(matrix);
}

KyGePoint3d qorWorldToUcsPoint(const KyGePoint3d& point)
{
  return KyGePoint3d(point).transformBy(workingUcsToWorld().inverse());
}

KyGeVector3d qorWorldToUcsVector(const KyGeVector3d& vector)
{
  return KyGeVector3d(vector).transformBy(workingUcsToWorld().inverse());
}

void qorWorldToUcsPoints(std::vector<KyGePoint3d>& points)
{
  // Fetched and inverted once for the whole batch, so all points go through the same UCS.
  const KyGeMatrix3d matrix = workingUcsToWorld().inverse();
  for (KyGePoint3d& point : points)
    point.transformBy(matrix);
}

void qorMakeMatrixForNormal(const KyGePoint3d& origin, const KyGeVector3d& normal,
                            KyGeMatrix3d& matrix)
{
  matrix = ecsAt(origin, normal);
}

KyGeVector3d qorGetXAxisForNormal(const KyGeVector3d& normal)
{
  KyGeVector3d x, y;
  ecsAxes(normal, x, y);
  return x;
}

KyGePoint3d qorEcsToWorldPoint(const KyGePoint3d& point, const KyGeVector3d& normal)
{
  // Placed at the world origin, the identity that `ecsAt` gives for world z is the full answer,
  // with no offset left out.
  return KyGePoint3d(point).transformBy(ecsAt(KyGePoint3d::kOrigin, normal));
}

KyGeVector3d qorEcsToWorldVector(const KyGeVector3d& vector, const KyGeVector3d& normal)
{
  return KyGeVector3d(vector).transformBy(ecsAt(KyGePoint3d::kOrigin, normal));
}

void qorGetEcsPlane(const KyGeVector3d& normal, KyGePlane& plane)
{
  KyGeVector3d xAxis;
  qorGetEcsPlaneAt(KyGePoint3d::kOrigin, normal, plane, xAxis);
}

void qorGetEcsPlaneAt(const KyGePoint3d& origin, const KyGeVector3d& normal, KyGePlane& plane,
                      KyGeVector3d& xAxis)
{
  KyGeVector3d y;
  ecsAxes(normal, xAxis, y);
  plane = KyGePlane(origin, xAxis, y);
}

void qorGetEcsToWorldMatrix(KyGeMatrix3d& matrix, const KyGeVector3d& normal,
                            const KyGePoint3d& origin)
{
  // Scaled to unit length first, since both the world-z comparison and the near-z limit expect it:
  // (0,0,5) becomes (0,0,1) and gets the world axes.
  const KyGeVector3d unit = normal.normal();
  KyGeVector3d x, y;
  ecsAxes(unit, x, y);
  // Set for world z too, so the origin is kept there, unlike in `qorMakeMatrixForNormal`.
  matrix.setCoordSystem(origin, x, y, unit);
}

bool qorIsClockwiseAbout(const KyGeVector3d& first, const KyGeVector3d& second,
                         const KyGeVector3d& axis)
{
  const KyGeVector3d cross = first.normal().crossProduct(second.normal());
  // Opposite directions end here as well as equal ones: neither has a turning sense.
  if (cross.isZeroLength())
    return false;
  // From world x to world y the cross product is +z: about axis +z the answer is false, about -z
  // it is true.
  return cross.normal().dotProduct(axis.normal()) < 0;
}

KyGeVector3d qorGetCurrentViewDirection()
{
  QorAppEditorServices* services = QorCoreServices::editorServices();
  // Preset so that the answer is defined when there are no services to ask.
  KyGeVector3d direction = KyGeVector3d::kZAxis;
  if (services)
    services->currentViewDirection(direction);
  return direction;
}

KyGeMatrix3d qorGetCurrentViewTransform()
{
  KyGeMatrix3d toWorld;
  qorGetEcsToWorldMatrix(toWorld, qorGetCurrentViewDirection(), KyGePoint3d::kOrigin);
  // The axes are unit and perpendicular, so inverting turns them from columns into rows. For view
  // direction (1,0,0) they are (0,1,0), (0,0,1) and (1,0,0), and the world point (7,2,3) becomes
  // (2,3,7): the last value is the position along the view.
  return toWorld.inverse();
}
