// QorStreamCollectBodies.cpp - gathering drawn faces and bodies into a
// solid, and cutting it by a plane.
#include "QorStreamCollectBodies.h"

#include <cmath>
#include <vector>

#include "FormixErrors.h"
#include "FormixSettings.h"
#include "FormixTopology.h"
#include "KyRxClass.h"
#include "QorBodyUtils.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorModelerDiagnostics.h"
#include "QorStreamFormixPoint.h"

// Solids reach the result by two routes: drawn bodies are united into mResult at once, while
// polygon areas and shell faces pile up in mFaces through addFace. Asking for the body runs
// finishFaces, which stitches the loose faces, checks them and only then unites them with mResult.
// QorStreamSlice shares the face route but cuts each drawn body straight into mProfile, so its
// plane has to be set before drawing starts. getProfile then adds the section of the gathered
// faces to those rings.
KYRX_DEFINE_MEMBERS(QorStreamCollectBodies, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamCollectBodies; })
QOR_CLASS_INFO(QorStreamCollectBodies, QorStreamKymo, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorStreamSlice, QorStreamCollectBodies, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamSlice; })
QOR_CLASS_INFO(QorStreamSlice, QorStreamCollectBodies, gQorCoreModule, -1, -1);

namespace {

/// Gathered faces enclosing no more than this volume are no solid.
constexpr double kLeastVolume = 0.0001;

/// Face attributes by the way a face looks: up, down, or to the side.
constexpr std::uintptr_t kFaceUp = 1, kFaceDown = 2, kFaceSide = 16;

// A face that already carries an attribute keeps it. A sloping face counts as a side: normal (0.6,
// 0, 0.8) gives 16, while (0, 0, -1) gives 2.
void markFacesByNormal(Formix::Body& body)
{
  Formix::Face* first = body.faceList();
  Formix::Face* face = first;
  while (face) {
    if (face->attrib() == 0) {
      const Formix::Vector3d& n = face->plane().normal;
      const bool vertical = std::abs(n.x) < Formix::gEpsAbs && std::abs(n.y) < Formix::gEpsAbs;
      face->setAttrib(!vertical ? kFaceSide : n.z > 0 ? kFaceUp : kFaceDown);
    }
    face = face->next();
    // The faces form a ring, so coming back to the first one ends the walk.
    if (face == first)
      break;
  }
}

} // namespace

QorStreamCollectBodies::QorStreamCollectBodies() = default;

QorStreamCollectBodies::QorStreamCollectBodies(KyDbDatabase* database)
    : QorStreamNoProperties(database)
{
  // Shaded: closed shapes come as polygon areas too.
  pushShadeMode(kQorDrawShaded);
  resetBodies();
  setSkipFrozenLayers(false);
  setSkipOffLayers(false);
}

QorStreamCollectBodies::~QorStreamCollectBodies() = default;

void QorStreamCollectBodies::resetBodies()
{
  mResult.init(true);
  mFaces.init(true);
}

// The faces must be closed before mResult is read, or polygon and shell geometry would be absent
// from the body. The gathered result stays in place until resetBodies.
void QorStreamCollectBodies::getBody(Formix::Body& body, bool copy)
{
  finishFaces();
  body = copy ? mResult.copy() : mResult;
}

void QorStreamCollectBodies::finishFaces()
{
  if (mFaces.isNull())
    return;
  try {
    mFaces.stitchFaces(true, true, true);
    mFaces.setColor(0);
    mFaces.setAEFAndBEFFlags();
    markFacesByNormal(mFaces);
    // The check runs at level 1 at least, even when the modeller's global level is lower.
    const int level = std::max(Formix::getValidityCheckingLevel(), 1);
    if (!mFaces.isValid(level)) {
      qorReportModelerError(Formix::eBadBodyGeometry);
      mFaces.init(true);
      return;
    }
    // The volume test is strict: a cube of side 0.05 measures 0.000125 and is kept, one of side
    // 0.04 measures 0.000064 and is dropped. A negative volume is dropped too.
    mFaces.mergeCoplanarEntities();
    // Faces enclosing next to nothing (or something no number measures) are no solid.
    if (const double volume = mFaces.volume(); volume > kLeastVolume)
      mResult += mFaces;
    else
      mFaces.init(true);
  } catch (Formix::ErrorCode code) {
    // An error from the union lands here as well as one from stitching; either way the faces are
    // discarded.
    qorReportModelerError(code);
    mFaces.init(true);
  }
}

void QorStreamCollectBodies::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*)
{
  try {
    mResult += body;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
  }
}

Formix::Face* QorStreamCollectBodies::addFace(const KyGePoint3d* points, std::uint32_t count)
{
  std::vector<Formix::Point3d> corners(count);
  for (std::uint32_t i = 0; i < count; ++i)
    corners[i] = qorToFormix(points[i]);
  try {
    // The body owns the face from here on.
    return new Formix::Face(&mFaces, corners.data(), int(count), 0, true);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return nullptr;
  }
}

// The closed flag and the normal play no part; areas of fewer than three points are ignored.
void QorStreamCollectBodies::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool,
                                               int kind, const KyGeVector3d*)
{
  if (kind == kQorPointsArea && count >= 3)
    addFace(points, count);
}

void QorStreamCollectBodies::shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                                            std::uint32_t faceListSize,
                                            const std::int32_t* faceList, const KyGiEdgeData*,
                                            const KyGiFaceData*, const KyGiVertexData*)
{
  // A shell that bends is one smooth surface: edges between its faces are
  // smooth ones.
  Formix::Surface* smooth = nullptr;
  // If this throws, smooth stays null and the faces are still gathered below.
  try {
    smooth = qorNonPlanarShellSurface(mFaces, vertexCount, points, faceListSize, faceList);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
  }
  std::vector<KyGePoint3d> corners;
  for (std::uint32_t at = 0; at < faceListSize;) {
    // Each face is a corner count followed by that many indices, and a negative count is read by
    // its size. The list 4, 0, 1, 2, 3, -3, 4, 5, 6 gives a face of four corners, then one of
    // three. Faces added before a bad entry stay gathered.
    const std::uint32_t n = std::uint32_t(std::abs(faceList[at++]));
    // A face list that runs past its end or names a missing vertex stops here.
    if (n > faceListSize - at)
      return;
    corners.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::int32_t index = faceList[at + i];
      if (index < 0 || std::uint32_t(index) >= vertexCount)
        return;
      corners.push_back(points[index]);
    }
    // Moving on before the size test lets a face of one or two corners be skipped without losing
    // the place in the list.
    at += n;
    if (n < 3)
      continue;
    if (Formix::Face* face = addFace(corners.data(), n))
      face->setSurface(smooth);
  }
}

QorStreamSlice::QorStreamSlice(KyDbDatabase* database, const KyGePoint3d& origin,
                               const KyGeVector3d& xAxis, const KyGeVector3d& yAxis)
    : QorStreamCollectBodies(database)
{
  setPlane(origin, xAxis, yAxis);
}

QorStreamSlice::QorStreamSlice(KyDbDatabase* database, const KyGePlanarEnt& plane)
    : QorStreamCollectBodies(database)
{
  setPlane(plane);
}

void QorStreamSlice::setPlane(const KyGePlanarEnt& plane)
{
  KyGePoint3d origin;
  KyGeVector3d x, y;
  plane.getCoordSystem(origin, x, y);
  setPlane(origin, x, y);
}

// The y axis is rebuilt from z and x, so the given axes need be neither unit length nor square,
// but must not be parallel. With x (2, 0, 0) and y (1, 1, 0) the frame becomes (1, 0, 0), (0, 1,
// 0), (0, 0, 1).
void QorStreamSlice::setPlane(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                              const KyGeVector3d& yAxis)
{
  const KyGeVector3d x = xAxis.normal();
  const KyGeVector3d z = xAxis.crossProduct(yAxis).normal();
  const KyGeVector3d y = z.crossProduct(x);
  mPlane = KyGePlane(origin, z);
  mPlaneNormal = Formix::Vector3d(z.x, z.y, z.z);
  mPlanePoint = Formix::Point3d(origin.x, origin.y, origin.z);
  mToPlane =
      KyGeMatrix3d::alignCoordSys(origin, x, y, z, KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                                  KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
}

void QorStreamSlice::getProfile(QorGeProfile& profile)
{
  Formix::Body gathered;
  getBody(gathered, false);
  profile.takeRings(*sliceBody(gathered));
  profile.takeRings(mProfile);
}

// Bodies cut here never enter mResult, so overlapping ones are not united and each contributes its
// own rings.
void QorStreamSlice::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*)
{
  // Fewer faces than a tetrahedron's enclose nothing to cut.
  if (body.faceCount() >= 4)
    mProfile.takeRings(*sliceBody(body));
}
