// QorDbLayoutTool.cpp - the layout tool levels: default answers of the
// place protocol, the nearest-place rule, default cell and volume frames
// and the filing of the three version levels.
#include "QorDbLayoutTool.h"

#include <limits>

#include "FormixBody.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGeProfile.h"
#include "QorVersionLevelFiling.h"

namespace {
// These three numbers reach qorCachedClassId from the getClassID overrides at the end of the file,
// one for each database level.
constexpr unsigned kLayoutToolClassIdText = 13294;
constexpr unsigned kCellLayoutToolClassIdText = 13281;
constexpr unsigned kVolumeLayoutToolClassIdText = 13307;

/// The id whose reference point lies nearest; a later id wins only when strictly nearer.
template <class ReferencePoint>
std::uint32_t nearestOf(const std::vector<std::uint32_t>& ids, const KyGePoint3d& point,
                        ReferencePoint referencePoint)
{
  // Id 0 names no place, so it serves both as the "nothing found yet" mark and as the answer for
  // an empty list.
  std::uint32_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const std::uint32_t id : ids) {
    const double distance = referencePoint(id).distanceTo(point);
    // The first id is taken whatever its distance, even an infinite or NaN one; after that only a
    // strictly smaller distance wins. With ids 4, 7, 9 at distances 5, 3, 3 the result is 7,
    // because 9 merely equals it. The order of the id list therefore decides ties.
    if (best == 0 || distance < bestDistance) {
      best = id;
      bestDistance = distance;
    }
  }
  return best;
}

/// The placing matrix's axes at a new origin.
KyGeMatrix3d frameAt(const KyGeMatrix3d& placing, const KyGePoint3d& origin)
{
  // getCoordSystem hands out origin and axes together; the placing's own origin is dropped, as the
  // caller supplies one already in world coordinates.
  KyGePoint3d unused;
  KyGeVector3d x, y, z;
  placing.getCoordSystem(unused, x, y, z);
  return KyGeMatrix3d().setCoordSystem(origin, x, y, z);
}

KyGePoint3d originOf(const KyGeMatrix3d& matrix)
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  return origin;
}
} // namespace

// Each level names the level directly beneath it as parent, in step with the C++ inheritance, and
// passes a factory for an empty instance. The database factories run the public constructors, so
// their objects arrive with an implementation object in place.
KYRX_DEFINE_MEMBERS(QorImpLayoutTool, QorImpGeo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpLayoutTool; })
KYRX_DEFINE_MEMBERS(QorImpCellLayoutTool, QorImpLayoutTool, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpCellLayoutTool; })
KYRX_DEFINE_MEMBERS(QorImpVolumeLayoutTool, QorImpCellLayoutTool, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpVolumeLayoutTool; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbLayoutTool, QorDbGeo, 21, 0, 893, []() -> KyRxObject* { return new QorDbLayoutTool; },
    "QOR_LAYOUT_TOOL", kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbCellLayoutTool, QorDbLayoutTool, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbCellLayoutTool; }, "QOR_CELL_LAYOUT_TOOL",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbVolumeLayoutTool, QorDbCellLayoutTool, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbVolumeLayoutTool; }, "QOR_VOLUME_LAYOUT_TOOL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpLayoutTool, QorImpGeo, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorImpCellLayoutTool, QorImpLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorImpVolumeLayoutTool, QorImpCellLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbLayoutTool, QorDbGeo, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbCellLayoutTool, QorDbLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbVolumeLayoutTool, QorDbCellLayoutTool, gQorCoreModule, -1, -1);

// The four filing overrides that each class declares have no written-out body in this file; these
// lines stand for them, with the direct base class as second argument.
QOR_DEFINE_VERSION_LEVEL_FILING(QorImpLayoutTool, QorImpGeo)
QOR_DEFINE_VERSION_LEVEL_FILING(QorImpCellLayoutTool, QorImpLayoutTool)
QOR_DEFINE_VERSION_LEVEL_FILING(QorImpVolumeLayoutTool, QorImpCellLayoutTool)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbLayoutTool, QorDbGeo)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbCellLayoutTool, QorDbLayoutTool)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbVolumeLayoutTool, QorDbCellLayoutTool)

// ---- nodes ----

Kymo::ErrorStatus QorImpLayoutTool::getNodeIds(std::vector<std::uint32_t>&) const
{
  // The list is left as passed in, so a tool that doesn't override this has no nodes and
  // nearestNode answers 0.
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutTool::getNodePosition(std::uint32_t, KyGePoint3d&) const
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutTool::getNodeEcs(std::uint32_t, KyGeMatrix3d&) const
{
  // This default answers eOk for every id and leaves the matrix alone; a tool with real nodes has
  // to override it for anchors to learn that a node is gone.
  return Kymo::eOk;
}

std::uint32_t QorImpLayoutTool::nearestNode(const KyGePoint3d& point) const
{
  std::vector<std::uint32_t> ids;
  // A virtual call, so the derived tool's nodes are searched. The status isn't looked at: whatever
  // ids were appended before a failure still take part.
  getNodeIds(ids);
  return nearestOf(ids, point, [this](std::uint32_t id) {
    // A fresh point for each id keeps one node's position from carrying over to the next when a
    // query leaves its output untouched.
    KyGePoint3d position;
    getNodePosition(id, position);
    return position;
  });
}

// ---- cells ----

Kymo::ErrorStatus QorImpCellLayoutTool::getCellIds(std::vector<std::uint32_t>&) const
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpCellLayoutTool::getCellProfile(std::uint32_t, QorGeProfile&,
                                                       KyGeMatrix3d&) const
{
  // Unlike the id lists, which are merely empty at this level, a profile request is refused with
  // both outputs untouched.
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorImpCellLayoutTool::getCellEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  QorGeProfile profile;
  KyGeMatrix3d placing;
  // The status is dropped; on a refusal the lines below go on with the default-constructed profile
  // and placing.
  getCellProfile(id, profile, placing);
  const KyGePoint2d centre = profile.averageRingCentroid();
  // The centroid is 2d in the cell's plane, so it gets z 0 before the placing carries it to world
  // space. With centroid (2, 3) and a placing that only moves by (10, 0, 5), the origin becomes
  // (12, 3, 5) and the axes stay those of the placing.
  ecs = frameAt(placing, KyGePoint3d(centre.x, centre.y, 0).transformBy(placing));
  return Kymo::eOk;
}

std::uint32_t QorImpCellLayoutTool::nearestCell(const KyGePoint3d& point) const
{
  std::vector<std::uint32_t> ids;
  getCellIds(ids);
  // Each candidate's frame is built from its full profile, so one search costs a profile query per
  // cell.
  return nearestOf(ids, point, [this](std::uint32_t id) {
    KyGeMatrix3d ecs;
    getCellEcs(id, ecs);
    return originOf(ecs);
  });
}

// ---- volumes ----

Kymo::ErrorStatus QorImpVolumeLayoutTool::getVolumeIds(std::vector<std::uint32_t>&) const
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpVolumeLayoutTool::getVolumeBody(std::uint32_t, Formix::Body&,
                                                        KyGeMatrix3d&) const
{
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorImpVolumeLayoutTool::getVolumeBox(std::uint32_t, double&, double&, double&,
                                                       KyGeMatrix3d&) const
{
  return Kymo::eNotImplemented;
}

Kymo::ErrorStatus QorImpVolumeLayoutTool::getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  Formix::Body body;
  KyGeMatrix3d placing;
  getVolumeBody(id, body, placing);
  Formix::Point3d centroid;
  // A failed query can leave the body null, and then there is nothing to measure: the centroid
  // keeps its default value and the frame is still built.
  if (!body.isNull()) {
    double area = 0.0, volume = 0.0;
    Formix::Vector3d moments, products;
    // Only the centroid is used; the other variables are there because the call returns everything
    // at once.
    body.massProperties(area, volume, centroid, moments, products);
  }
  // The centroid is in the body's own coordinates, hence the transform before it can serve as a
  // world origin.
  ecs = frameAt(placing, KyGePoint3d(centroid.x, centroid.y, centroid.z).transformBy(placing));
  return Kymo::eOk;
}

std::uint32_t QorImpVolumeLayoutTool::nearestVolume(const KyGePoint3d& point) const
{
  std::vector<std::uint32_t> ids;
  getVolumeIds(ids);
  // getVolumeEcs is virtual, unlike getCellEcs, so a tool that overrides it also changes the
  // reference point this search measures from.
  return nearestOf(ids, point, [this](std::uint32_t id) {
    KyGeMatrix3d ecs;
    getVolumeEcs(id, ecs);
    return originOf(ecs);
  });
}

// ---- the database levels ----

QorDbLayoutTool::QorDbLayoutTool() : QorDbGeo(true)
{
  // The base is built with its bool constructor, which leaves the implementation object to this
  // level. The two constructors below do the same, so just one such object is made, of the class
  // that impBaseClass names.
  setImp(std::make_unique<QorImpLayoutTool>());
}

QorDbCellLayoutTool::QorDbCellLayoutTool() : QorDbLayoutTool(true)
{
  setImp(std::make_unique<QorImpCellLayoutTool>());
}

QorDbVolumeLayoutTool::QorDbVolumeLayoutTool() : QorDbCellLayoutTool(true)
{
  setImp(std::make_unique<QorImpVolumeLayoutTool>());
}

Kymo::ErrorStatus QorDbLayoutTool::getClassID(GUID& classId) const
{
  // Each override needs its own static: a cache shared between levels would mix up their class
  // ids.
  static GUID cached{};
  return qorCachedClassId(cached, kLayoutToolClassIdText, true, classId);
}

Kymo::ErrorStatus QorDbCellLayoutTool::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kCellLayoutToolClassIdText, true, classId);
}

Kymo::ErrorStatus QorDbVolumeLayoutTool::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kVolumeLayoutToolClassIdText, true, classId);
}

Kymo::ErrorStatus QorDbLayoutTool::open(QorDbLayoutTool*& tool, KyDbObjectId id, KyDbOpenMode mode,
                                        bool openErased)
{
  // The type of the tool reference selects the class to open, which is why the same helper call
  // serves all three levels.
  return qorOpenFamilyObject(tool, id, mode, openErased);
}

Kymo::ErrorStatus QorDbLayoutTool::openInTransaction(QorDbLayoutTool*& tool, KyDbObjectId id,
                                                     KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(tool, id, mode, openErased);
}

Kymo::ErrorStatus QorDbCellLayoutTool::open(QorDbCellLayoutTool*& tool, KyDbObjectId id,
                                            KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(tool, id, mode, openErased);
}

Kymo::ErrorStatus QorDbCellLayoutTool::openInTransaction(QorDbCellLayoutTool*& tool,
                                                         KyDbObjectId id, KyDbOpenMode mode,
                                                         bool openErased)
{
  return qorOpenFamilyObjectInTransaction(tool, id, mode, openErased);
}

Kymo::ErrorStatus QorDbVolumeLayoutTool::open(QorDbVolumeLayoutTool*& tool, KyDbObjectId id,
                                              KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(tool, id, mode, openErased);
}

Kymo::ErrorStatus QorDbVolumeLayoutTool::openInTransaction(QorDbVolumeLayoutTool*& tool,
                                                           KyDbObjectId id, KyDbOpenMode mode,
                                                           bool openErased)
{
  return qorOpenFamilyObjectInTransaction(tool, id, mode, openErased);
}
