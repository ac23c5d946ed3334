// QorCoordSystems.h - moving between world, a drawing's user coordinate
// system (UCS) and the object coordinate system of a normal.
#pragma once
#include <vector>

#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbDatabase;
class KyDbEntity;

/// UCS of a database; the world system when the host gives none.
void qorGetUcsToWorldMatrix(KyGeMatrix3d& matrix, const KyDbDatabase* database);
void qorGetWorldToUcsMatrix(KyGeMatrix3d& matrix, const KyDbDatabase* database);
KyGeVector3d qorGetUcsXAxis(const KyDbDatabase* database);
KyGeVector3d qorGetUcsYAxis(const KyDbDatabase* database);
KyGeVector3d qorGetUcsZAxis(const KyDbDatabase* database);
/// Through the UCS origin, spanned by its x and y axes.
KyGePlane qorGetUcsPlane(const KyDbDatabase* database);
/// About the UCS z axis, from the UCS x axis to the x direction the
/// arbitrary-axis rule gives its z axis.
double qorGetUcsRotationAngle(const KyDbDatabase* database);
/// Maps the UCS axes placed at (UCS origin + `point`) onto the world frame;
/// false, with the identity, when the host gives the database no UCS.
bool qorGetUcsAlignMatrix(KyGeMatrix3d& matrix, const KyGeVector3d& point,
                          const KyDbDatabase* database);
/// The entity's `transformBy` with the UCS-to-world matrix, or its inverse.
Kymo::ErrorStatus qorTransformByUcs(KyDbEntity& entity, const KyDbDatabase* database);
Kymo::ErrorStatus qorTransformByWorldToUcs(KyDbEntity& entity, const KyDbDatabase* database);

/// The same for the working database; vectors move as directions.
KyGePoint3d qorUcsToWorldPoint(const KyGePoint3d& point);
KyGeVector3d qorUcsToWorldVector(const KyGeVector3d& vector);
void qorUcsToWorldPoints(std::vector<KyGePoint3d>& points);
KyGePoint3d qorWorldToUcsPoint(const KyGePoint3d& point);
KyGeVector3d qorWorldToUcsVector(const KyGeVector3d& vector);
void qorWorldToUcsPoints(std::vector<KyGePoint3d>& points);

/// The arbitrary-axis system of the normal placed at the origin: the
/// identity when the normal is the world z axis, whatever the origin.
void qorMakeMatrixForNormal(const KyGePoint3d& origin, const KyGeVector3d& normal,
                            KyGeMatrix3d& matrix);
/// The x direction of the normal's system.
KyGeVector3d qorGetXAxisForNormal(const KyGeVector3d& normal);
/// By the normal's system at the world origin.
KyGePoint3d qorEcsToWorldPoint(const KyGePoint3d& point, const KyGeVector3d& normal);
KyGeVector3d qorEcsToWorldVector(const KyGeVector3d& vector, const KyGeVector3d& normal);
/// The plane through the world origin spanned by the normal's system's x and y.
void qorGetEcsPlane(const KyGeVector3d& normal, KyGePlane& plane);
/// The plane through `origin` spanned by the normal's system's x and y.
void qorGetEcsPlaneAt(const KyGePoint3d& origin, const KyGeVector3d& normal, KyGePlane& plane,
                      KyGeVector3d& xAxis);
/// Maps the world frame onto (origin, the system's x and y, the unit normal).
void qorGetEcsToWorldMatrix(KyGeMatrix3d& matrix, const KyGeVector3d& normal,
                            const KyGePoint3d& origin);
/// Whether turning from `first` to `second` is clockwise seen along `axis`;
/// false for parallel directions.
bool qorIsClockwiseAbout(const KyGeVector3d& first, const KyGeVector3d& second,
                         const KyGeVector3d& axis);
/// The current viewport's view direction; world z without editor services.
KyGeVector3d qorGetCurrentViewDirection();
/// The world-to-plane matrix of the current view direction: its third row is
/// the direction, as the host's view transforms have it.
KyGeMatrix3d qorGetCurrentViewTransform();
