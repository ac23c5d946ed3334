// QorDbLayoutGrid.cpp - the 2d and 3d layout grids: their grids, boundary
// and holes, the node and side queries, filing, and the property setters
// that keep a grid's settings consistent with each other.
#include "QorDbLayoutGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeCustomGrid.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeShapeBuilders.h"
#include "QorLayoutPlaces.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorSubObjectFiling.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
// Both implementation classes write this number to qdf and dxf alike and hand it on with their
// grid sub-object in qdf, so raising it changes the records of the 2d and the 3d grid together.
constexpr std::int16_t kVersion = 40;
constexpr unsigned kGrid2dClassIdText = 13292;
constexpr unsigned kGrid3dClassIdText = 13293;
constexpr unsigned kBoundaryAuditLabel = 13516;
constexpr unsigned kHoleAuditLabel = 13517;
constexpr unsigned kBoundaryLabel = 14193;
constexpr unsigned kHoleLabel = 14194;
// The limit that `setLocalExtents` sets for a side. A shorter one is refused there before anything
// is changed.
constexpr double kSmallestSide = 1e-11;
// The side a node lies on, as `findNodeAndSide` answers it and
// `findOppositeNode` compares it, exactly.
constexpr double kLastU = 0.0;
// The sides are directions in quarter turns: last U at 0 degrees, last V at 90, first U at 180 and
// first V at 270, so opposite sides are half a turn apart. Hand a side on unchanged: a recomputed
// angle that differs in its last bit matches none of them.
constexpr double kLastV = std::numbers::pi / 2;
constexpr double kFirstU = std::numbers::pi;
constexpr double kFirstV = 3 * std::numbers::pi / 2;
// 45 degrees is none of the four directions, so it can mark a node that lies on no outer line.
// `findOppositeNode` answers false for it.
constexpr double kInside = std::numbers::pi / 4;
/// Angles this close below a full turn lie on the first V line.
constexpr double kFullTurnSnap = 2 * std::numbers::pi - std::numbers::pi / 40;
// What an erase notice from the boundary or a hole comes as.
constexpr int kDisplayReferrer = 0;

// The tolerance is absolute and not scaled by the values. The callers use it for lengths and, on
// radial grids, for angles in radians.
bool equalPoint(double a, double b)
{
  return std::abs(a - b) <= KyGeContext::gTol.equalPoint();
}

/// A copy of the grid of the same class, or null.
template <class T> std::unique_ptr<T> cloneGrid(const T* grid)
{
  if (!grid)
    return nullptr;
  // The copy is created through the object's runtime class, so a radial grid held by a base
  // pointer is copied as a radial grid. The callers set the parent afterwards.
  std::unique_ptr<T> copy(static_cast<T*>(grid->isA()->create()));
  if (!copy || copy->copyFrom(grid) != Kymo::eOk)
    return nullptr;
  return copy;
}

// A crossing lies on several segments, so the list from `getSegments` is searched as well as the
// node's own segment id.
bool liesOnSegment(const QorCustomGridNode& node, std::uint32_t segment)
{
  std::vector<std::uint32_t> ids;
  std::vector<double> params;
  node.getSegments(ids, params);
  return node.segmentId() == segment || std::find(ids.begin(), ids.end(), segment) != ids.end();
}

/// A rectangular or radial UV grid, or a custom grid: what a 2d grid holds.
bool isGrid2dGeometry(const QorImpObj* grid)
{
  // A 3d grid is a UV grid too and would pass the first cast, so it has to be ruled out by name.
  const auto* uv = QorGeGridUV::cast(grid);
  return (uv && !QorGeGridUVW::cast(grid)) || QorGeCustomGrid::cast(grid);
}

std::string number(double value)
{
  char text[32];
  // Ten significant digits without trailing zeros: 350.0 gives "350" and a third gives
  // "0.3333333333". The longest result, with sign and exponent, stays well below 32 characters.
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

/// Lists the lines of each axis and every node, cell and volume with its id.
void describeGrid(const QorGeGridUV& grid, QorDesc& list)
{
  static const char* const kNames[] = {"U lines", "V lines", "W lines"};
  for (int axis = 0; axis < grid.axisCount(); ++axis) {
    std::string text;
    for (const double line : grid.lines(axis))
      text += (text.empty() ? "" : ", ") + number(line);
    list.addText(kNames[axis], text);
  }
  // Null for a 2d grid, which leaves out the W parts and the volumes below. The same index reaches
  // a node or cell through both the 2d and the 3d accessors.
  const auto* grid3d = QorGeGridUVW::cast(&grid);
  for (int i = 0; i < grid.nodeCount(); ++i) {
    const QorLayoutGrid2dNode* node = grid.nodeAt(i);
    std::string at = number(node->distance()) + ", " + number(node->v());
    if (grid3d)
      at += ", " + number(grid3d->node3dAt(i)->w());
    list.addText("Node " + std::to_string(node->id()), "(" + at + ")");
  }
  for (int i = 0; i < grid.cellCount(); ++i) {
    const QorLayoutGrid2dCell* cell = grid.cellAt(i);
    std::string at = std::to_string(cell->uIndex()) + ", " + std::to_string(cell->vIndex());
    if (grid3d)
      at += ", " + std::to_string(grid3d->cell3dAt(i)->wIndex()) + " facing " +
            std::to_string(grid3d->cell3dAt(i)->orientation());
    list.addText("Cell " + std::to_string(cell->id()), "[" + at + "]");
  }
  // The null test stands in the loop condition, so a 2d grid skips the loop altogether.
  for (int i = 0; grid3d && i < grid3d->volumeCount(); ++i) {
    const QorLayoutGrid3dVolume* volume = grid3d->volumeAt(i);
    list.addText("Volume " + std::to_string(volume->id()),
                 "[" + std::to_string(volume->uIndex()) + ", " + std::to_string(volume->vIndex()) +
                     ", " + std::to_string(volume->wIndex()) + "]");
  }
}
/// Lists every node with its place and the segments it lies on; a grid
/// that keeps its nodes has no cells.
void describeCustomGrid(const QorGeCustomGrid& grid, QorDesc& list)
{
  // Indexed by the node's kind, so the order of these texts has to follow the values of the kinds.
  static const char* const kKinds[] = {"start of ", "end of ", "crossing of "};
  for (int i = 0; i < grid.nodeCount(); ++i) {
    const QorCustomGridNode* node = grid.nodeAt(i);
    KyGePoint3d at;
    if (!node || grid.nodePoint(node->id(), at) != Kymo::eOk)
      continue;
    std::vector<std::uint32_t> ids;
    std::vector<double> params;
    node->getSegments(ids, params);
    // A crossing is listed with all its segments. An end node, or a crossing that lists none,
    // falls back to its own segment id, so that some id always follows the kind.
    if (node->kind() != QorCustomGridNode::kOnSegments || ids.empty())
      ids = {node->segmentId()};
    std::string segments;
    for (const std::uint32_t id : ids)
      segments += (segments.empty() ? "" : ", ") + std::to_string(id);
    list.addText("Node " + std::to_string(node->id()),
                 "(" + number(at.x) + ", " + number(at.y) + ") " + kKinds[node->kind()] + segments);
  }
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpLayoutGrid2d, QorImpCellLayoutTool, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpLayoutGrid2d; })
KYRX_DEFINE_MEMBERS(QorImpLayoutGrid3d, QorImpVolumeLayoutTool, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorImpLayoutGrid3d; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbLayoutGrid2d, QorDbCellLayoutTool, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbLayoutGrid2d; }, "QOR_LAYOUT_GRID2D",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbLayoutGrid3d, QorDbVolumeLayoutTool, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbLayoutGrid3d; }, "QOR_LAYOUT_GRID3D",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpLayoutGrid2d, QorImpCellLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorImpLayoutGrid3d, QorImpVolumeLayoutTool, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbLayoutGrid2d, QorDbCellLayoutTool, gQorCoreModule, -1, 13353);
QOR_CLASS_INFO(QorDbLayoutGrid3d, QorDbVolumeLayoutTool, gQorCoreModule, -1, 13354);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbLayoutGrid2d, QorDbCellLayoutTool)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbLayoutGrid3d, QorDbVolumeLayoutTool)

// ---- the 2d grid: shape, boundary and holes ----

QorImpLayoutGrid2d::QorImpLayoutGrid2d() = default;
QorImpLayoutGrid2d::~QorImpLayoutGrid2d() = default;

// The new grid is built before the old one is touched, so an unknown shape or a refused write
// changes nothing. Asking for the present shape still replaces the grid: its settings are lost,
// and pointers got from `gridUV` or `customGrid` no longer hold. Sizes are left to the caller, as
// in `qorSetLayoutGrid2dShape`.
Kymo::ErrorStatus QorImpLayoutGrid2d::setShapeType(int shape)
{
  std::unique_ptr<QorImpObj> grid;
  if (shape == kRectangular) {
    grid = std::make_unique<QorGeGridUVRect>();
  } else if (shape == kRadial) {
    grid = std::make_unique<QorGeGridUVRadial>();
  } else if (shape == kCustom) {
    auto custom = std::make_unique<QorGeCustomGrid>();
    // `copyFrom` sets the same flag again on its clone, so a change here has to be made there too.
    custom->setKeepsNodes(true);
    grid = std::move(custom);
  } else {
    return Kymo::eNotApplicable;
  }
  // Through the owner's write check, so that undo keeps the old grid.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  grid->setParentImp(this);
  mGrid = std::move(grid);
  return Kymo::eOk;
}

// Whatever isn't a UV grid counts as custom, and so does having no grid at all. Where a custom
// grid is really needed, test `customGrid()` for null instead.
int QorImpLayoutGrid2d::shapeType() const
{
  const QorGeGridUV* uv = gridUV();
  return uv ? uv->gridType() : kCustom;
}

QorGeGridUV* QorImpLayoutGrid2d::gridUV()
{
  return QorGeGridUV::cast(mGrid.get());
}

const QorGeGridUV* QorImpLayoutGrid2d::gridUV() const
{
  return QorGeGridUV::cast(mGrid.get());
}

QorGeCustomGrid* QorImpLayoutGrid2d::customGrid()
{
  return QorGeCustomGrid::cast(mGrid.get());
}

const QorGeCustomGrid* QorImpLayoutGrid2d::customGrid() const
{
  return QorGeCustomGrid::cast(mGrid.get());
}

// A UV grid reports whether its layout worked. A custom grid is rebuilt and then drops its derived
// data, in that order, and the answer is eOk, as it is without a grid.
Kymo::ErrorStatus QorImpLayoutGrid2d::updateGrid()
{
  if (QorGeGridUV* uv = gridUV())
    return uv->update();
  if (QorGeCustomGrid* custom = customGrid()) {
    custom->rebuild();
    custom->releaseDerivedData();
  }
  return Kymo::eOk;
}

// Keeps a grid from being bounded by an object that itself refers to the grid, which would make
// each depend on the other. Without an owner, a relation graph or a candidate that opens, no
// dependency can be found and the answer is false, so the setters accept the id.
bool QorImpLayoutGrid2d::dependsOnThis(KyDbObjectId candidate) const
{
  const KyDbObject* owner = ownerObject();
  const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(candidate.database());
  if (!owner || !graph)
    return false;
  KyDbOpenGuard<KyDbObject> opened(candidate, KyDbOpenMode::eForRead);
  if (!opened)
    return false;
  KyDbObjectIdArray ids;
  std::vector<int> kinds;
  graph->getReferencedObjects(opened.get(), ids, kinds);
  return std::find(ids.begin(), ids.end(), owner->objectId()) != ids.end();
}

// A null id clears the boundary and skips the dependency check. `message` uses this when the
// boundary is erased.
Kymo::ErrorStatus QorImpLayoutGrid2d::setBoundary(KyDbObjectId id)
{
  if (!id.isNull() && dependsOnThis(id))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mBoundary = id;
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::addHole(KyDbObjectId id)
{
  if (!id.isNull() && dependsOnThis(id))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Duplicates aren't looked for: adding the same id twice files and describes it twice. A null id
  // is accepted here as well.
  mHoles.push_back(id);
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::removeHole(KyDbObjectId id)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Takes out every entry with this id, so a hole that was added twice is gone after one call. An
  // id that isn't there is no error.
  std::erase(mHoles, id);
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

// ---- the place protocol ----

Kymo::ErrorStatus QorImpLayoutGrid2d::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  // The place queries share this pattern: the custom grid answers first, then the UV grid, and
  // without a grid the result is eNotApplicable. Here the custom call's own result is dropped by
  // the comma and eOk is returned.
  if (const QorGeCustomGrid* custom = customGrid())
    return custom->getNodeIds(ids), Kymo::eOk;
  return gridUV() ? gridUV()->getNodeIds(ids) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  if (const QorGeCustomGrid* custom = customGrid())
    return custom->nodePoint(id, point);
  return gridUV() ? gridUV()->getNodePosition(id, point) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  if (const QorGeCustomGrid* custom = customGrid())
    return custom->nodeCoordSystem(id, ecs);
  return gridUV() ? gridUV()->getNodeEcs(id, ecs) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::getCellIds(std::vector<std::uint32_t>& ids) const
{
  if (const QorGeCustomGrid* custom = customGrid())
    return custom->getCellIds(ids), Kymo::eOk;
  return gridUV() ? gridUV()->getCellIds(ids) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                                     KyGeMatrix3d& placing) const
{
  if (const QorGeCustomGrid* custom = customGrid())
    return custom->cellProfile(id, profile, placing);
  return gridUV() ? gridUV()->getCellProfile(id, profile, placing) : Kymo::eNotApplicable;
}

// ---- node and side ----

bool QorImpLayoutGrid2d::findNodeAndSide(const KyGePoint3d& point, std::uint32_t& nodeId,
                                         double& side) const
{
  // Finds the node nearest to the point, then tells which outer line of the grid it lies on. A
  // node on one outer line has that side, a corner has two to choose from, and a node on none is
  // inside. The result is meant to be passed to `findOppositeNode`.
  if (customGrid())
    return findCustomNodeAndSide(point, nodeId, side);
  const QorGeGridUV* grid = gridUV();
  if (!grid)
    return false;
  // The grid's lines are in the grid's own coordinates, so the point is brought there to be
  // compared with them. `nearestNode` takes the point as given.
  const KyGePoint3d local = KyGePoint3d(point).transformBy(inverseEcs());
  nodeId = nearestNode(point);
  const QorLayoutGrid2dNode* node = grid->findNode(nodeId);
  const std::vector<double>& us = grid->lines(QorGeGridUV::kU);
  const std::vector<double>& vs = grid->lines(QorGeGridUV::kV);
  if (!node || us.empty() || vs.empty())
    return false;
  const bool radial = grid->gridType() == kRadial;
  double pu = local.x, pv = local.y;
  // On a radial grid U is the radius and V the angle from 0 up to a full turn. With V lines from 0
  // to pi, the local point (-3, -4) becomes radius 5 and angle -2.214, then 4.069 after adding a
  // turn, and the clamp takes it to pi.
  if (radial) {
    pu = std::hypot(local.x, local.y);
    pv = std::atan2(local.y, local.x);
    if (pv < 0)
      pv += 2 * std::numbers::pi;
    // A point just below the first V line has an angle near a full turn. Without this step the
    // clamp would put it on the last V line: on a half circle, 358 degrees would become 180
    // instead of 0. The snap begins above 355.5 degrees.
    if (pv > kFullTurnSnap)
      pv = vs.front();
    pv = std::clamp(pv, vs.front(), vs.back());
  }
  const double uF = us.front(), uL = us.back(), vF = vs.front(), vL = vs.back();
  // Node and line values are compared exactly below, without a tolerance, so a node counts as
  // lying on an outer line when it carries the very value of that line.
  const double nu = node->distance(), nv = node->v();
  // The distance from the point to a V line: along the arc at the node's radius when radial.
  const auto toV = [&](double line, double radius) {
    return radial ? radius * std::abs(line - pv) : std::abs(pv - line);
  };
  // A corner gets the side at which the line nearest to the point ends. With lines from 0 to 350
  // and 0 to 500, the point (100, 5) is 100 from the first U line and 5 from the first V line. It
  // lies along the V line, which ends here on the first U side. A tie goes to the V side in all
  // four corners.
  if (nu == uF && nv == vF) {
    // At the centre the radius is zero, so every distance along the arc is zero too and can't
    // decide. The point's local x and y are compared instead.
    if (radial && equalPoint(uF, 0.0))
      side = local.x <= local.y ? kFirstV : kFirstU;
    else
      side = std::abs(pu - uF) <= toV(vF, uF) ? kFirstV : kFirstU;
  } else if (nu == uF && nv == vL) {
    side = std::abs(pu - uF) > toV(vL, uF) ? kFirstU : kLastV;
  } else if (nu == uL && nv == vF) {
    side = std::abs(pu - uL) > toV(vF, uL) ? kLastU : kFirstV;
  } else if (nu == uL && nv == vL) {
    side = std::abs(pu - uL) > toV(vL, uL) ? kLastU : kLastV;
  } else {
    // No corner, so at most one of the U tests and V tests applies, and what passes none of them
    // is an inner node.
    side = nu == uF   ? kFirstU
           : nu == uL ? kLastU
           : nv == vF ? kFirstV
           : nv == vL ? kLastV
                      : kInside;
  }
  return true;
}

bool QorImpLayoutGrid2d::findOppositeNode(std::uint32_t nodeId, double side,
                                          std::uint32_t& opposite, double& oppositeSide) const
{
  if (customGrid())
    return findCustomOppositeNode(nodeId, side, opposite, oppositeSide);
  const QorGeGridUV* grid = gridUV();
  const QorLayoutGrid2dNode* node = grid ? grid->findNode(nodeId) : nullptr;
  // An inner node has no opposite. The test is exact, as are those for the sides below.
  if (!node || side == kInside)
    return false;
  const std::vector<double>& us = grid->lines(QorGeGridUV::kU);
  const std::vector<double>& vs = grid->lines(QorGeGridUV::kV);
  double u = node->distance(), v = node->v();
  // Moves one coordinate to the far outer line and keeps the other. With U lines at 0 and 350, the
  // node (350, 500) on the last U side looks for (0, 500) and answers the first U side.
  // `oppositeSide` is already set here, even if no node is found there later.
  if (side == kLastU) {
    u = us.front();
    oppositeSide = kFirstU;
  } else if (side == kFirstU) {
    u = us.back();
    oppositeSide = kLastU;
  } else if (side == kLastV) {
    v = vs.front();
    oppositeSide = kFirstV;
  } else if (side == kFirstV) {
    v = vs.back();
    oppositeSide = kLastV;
  } else {
    return false;
  }
  // A linear search with a tolerance. The first node at the place wins, and `opposite` is left
  // alone when there is none.
  for (int i = 0; i < grid->nodeCount(); ++i) {
    const QorLayoutGrid2dNode* candidate = grid->nodeAt(i);
    if (equalPoint(candidate->distance(), u) && equalPoint(candidate->v(), v)) {
      opposite = candidate->id();
      return true;
    }
  }
  return false;
}

// Works in two steps, first the segment nearest to the point and then the nearest node on that
// segment. A node of another segment may be closer to the point but doesn't belong to the line
// that was pointed at.
bool QorImpLayoutGrid2d::findCustomNodeAndSide(const KyGePoint3d& point, std::uint32_t& nodeId,
                                               double& side) const
{
  const QorGeCustomGrid& grid = *customGrid();
  const KyGePoint3d local = KyGePoint3d(point).transformBy(inverseEcs());
  // The fallback: this node stays when no segment has a curve or no node lies on the nearest one.
  nodeId = nearestNode(point);
  const QorGeCustomGridSegment* nearest = nullptr;
  double nearestDistance = 0.0;
  for (int i = 0; i < grid.segmentCount(); ++i) {
    const QorGeCustomGridSegment* segment = grid.segmentAt(i);
    if (!segment || !segment->curve())
      continue;
    // Measured in the plane of the grid, so the height of the point above it has no influence on
    // which segment is chosen.
    const double distance = segment->curve()->distanceTo(KyGePoint2d(local.x, local.y));
    if (!nearest || distance < nearestDistance) {
      nearest = segment;
      nearestDistance = distance;
    }
  }
  // Of the nodes on the nearest segment, the one nearest to the point.
  double best = 0.0;
  // A flag marks the first hit, since a distance of zero is a valid best value.
  bool found = false;
  for (int i = 0; nearest && i < grid.nodeCount(); ++i) {
    const QorCustomGridNode* node = grid.nodeAt(i);
    KyGePoint3d at;
    if (!node || !liesOnSegment(*node, nearest->id()) ||
        grid.nodePoint(node->id(), at) != Kymo::eOk)
      continue;
    if (!found || at.distanceTo(point) < best) {
      nodeId = node->id();
      best = at.distanceTo(point);
      found = true;
    }
  }
  // Looks the id up again, because it may come from the loop or from the fallback above. Without
  // such a node the query fails.
  const QorCustomGridNode* node = grid.nodeById(nodeId);
  if (!node)
    return false;
  // An end node lies where the segment ends: its side stays as the caller set it.
  if (node->kind() == QorCustomGridNode::kStart)
    side = kFirstU;
  else if (node->kind() == QorCustomGridNode::kOnSegments)
    side = kInside;
  return true;
}

// The opposite of a segment's end is the other end of the same segment. Crossings have none, as
// they may lie on several segments.
bool QorImpLayoutGrid2d::findCustomOppositeNode(std::uint32_t nodeId, double side,
                                                std::uint32_t& opposite, double& oppositeSide) const
{
  const QorGeCustomGrid& grid = *customGrid();
  const QorCustomGridNode* node = grid.nodeById(nodeId);
  if (!node || node->kind() == QorCustomGridNode::kOnSegments)
    return false;
  const int otherEnd = node->kind() == QorCustomGridNode::kStart ? QorCustomGridNode::kEnd
                                                                 : QorCustomGridNode::kStart;
  for (int i = 0; i < grid.nodeCount(); ++i) {
    const QorCustomGridNode* candidate = grid.nodeAt(i);
    if (candidate && candidate->kind() == otherEnd && candidate->segmentId() == node->segmentId()) {
      opposite = candidate->id();
      // Opposite sides are half a turn apart, so the answer follows from the side passed in. A
      // wrong side from the caller is carried over.
      oppositeSide = side + std::numbers::pi;
      return true;
    }
  }
  return false;
}

// ---- references, audit, description, extents, scaling, copy ----

void QorImpLayoutGrid2d::getReferences(QorObjReferenceMap& map) const
{
  // The boundary and the holes are display references, the relation `message` checks for when one
  // of them is erased. Code that changes these ids also calls `setOwnerReferencesChanged`, because
  // the reported references change with them.
  map.addDisplayReference(mBoundary);
  for (const KyDbObjectId hole : mHoles)
    map.addDisplayReference(hole);
  QorImpCellLayoutTool::getReferences(map);
}

Kymo::ErrorStatus QorImpLayoutGrid2d::audit(KyDbAuditInfo* info)
{
  // The result of the base audit isn't looked at, so the references are checked in any case.
  // Without an owner entity or an audit info the work ends after that.
  QorImpCellLayoutTool::audit(info);
  const auto* owner = KyDbEntity::cast(ownerObject());
  if (!owner || !info)
    return Kymo::eOk;
  // Counts and prints one error and answers whether it may be repaired. The callers drop the
  // reference on true alone, so an audit without fixing reports and leaves the ids as they are.
  const auto report = [&](unsigned label, const char* fallback, Kymo::ErrorStatus es) {
    qorPrintAuditError(info, owner, qorCoreLabel(label, fallback).c_str(),
                       qorErrorStatusText(es).c_str(), "", "");
    info->errorsFound(1);
    if (info->fixErrors())
      info->errorsFixed(1);
    return info->fixErrors();
  };
  // The order of the condition matters: `report` runs when the check has failed, and the id is
  // cleared when the report allows it.
  if (auto es = qorValidateEntityReference(owner, mBoundary, nullptr, true, true);
      es != Kymo::eOk && report(kBoundaryAuditLabel, "Layout grid's boundary", es)) {
    mBoundary = KyDbObjectId();
    setOwnerReferencesChanged();
  }
  // Runs from the back, so that erasing an entry doesn't shift those still to be checked.
  for (int i = holeCount() - 1; i >= 0; --i)
    if (auto es = qorValidateEntityReference(owner, mHoles[i], nullptr, false, true);
        es != Kymo::eOk && report(kHoleAuditLabel, "Layout grid's hole", es)) {
      mHoles.erase(mHoles.begin() + i);
      setOwnerReferencesChanged();
    }
  return Kymo::eOk;
}

void QorImpLayoutGrid2d::describe(QorDesc& list) const
{
  QorImpCellLayoutTool::describe(list);
  // Without a grid the boundary and the holes aren't listed either.
  if (!mGrid)
    return;
  mGrid->describe(list);
  if (!mBoundary.isNull())
    list.addEntity(qorCoreLabel(kBoundaryLabel, "Boundary"), mBoundary);
  for (const KyDbObjectId hole : mHoles)
    list.addEntity(qorCoreLabel(kHoleLabel, "Hole"), hole);
  if (const QorGeGridUV* uv = gridUV())
    describeGrid(*uv, list);
  else if (const QorGeCustomGrid* custom = customGrid())
    describeCustomGrid(*custom, list);
}

Kymo::ErrorStatus QorImpLayoutGrid2d::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  const QorGeGridUV* grid = gridUV();
  // A custom grid, or none, leaves `extents` untouched and still answers eOk.
  if (!grid)
    return Kymo::eOk;
  // The V length of a radial grid is an angle and no size, so the block takes the radius in both
  // directions. The third side is a fixed height of 1.
  const double depth = grid->gridType() == kRadial ? grid->uLength() : grid->vLength();
  extents.set(KyGePoint3d(), KyGeVector3d(grid->uLength(), 0, 0), KyGeVector3d(0, depth, 0),
              KyGeVector3d(0, 0, 1));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  QorGeGridUV* grid = gridUV();
  if (!grid)
    return Kymo::eOk;
  KyGePoint3d base;
  KyGeVector3d side1, side2, side3;
  extents.get(base, side1, side2, side3);
  // A set bit keeps the present length of its axis: 1 for U, 2 for V. The others are read from the
  // block, U from the x of the first side and V from the y of the second.
  const double uLength = flags & 1 ? grid->uLength() : side1.x;
  const double vLength = flags & 2 ? grid->vLength() : side2.y;
  // Written as a negated test so that NaN is refused as well. Both lengths are checked before
  // either is set, so a bad block changes nothing. Negative lengths pass.
  if (!(std::abs(uLength) > kSmallestSide && std::abs(vLength) > kSmallestSide))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  grid->setULength(uLength);
  return grid->setVLength(vLength);
}

Kymo::ErrorStatus QorImpLayoutGrid2d::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpCellLayoutTool::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (mGrid)
    mGrid->scaleBy(scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpCellLayoutTool::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpLayoutGrid2d::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The clone still has to be given this object as its parent. A source without a grid leaves this
  // one without a grid too.
  mGrid = cloneGrid(source->mGrid.get());
  if (mGrid)
    mGrid->setParentImp(this);
  // The flag set in `setShapeType` is set again here on the cloned grid.
  if (QorGeCustomGrid* custom = customGrid())
    custom->setKeepsNodes(true);
  mBoundary = source->mBoundary;
  mHoles = source->mHoles;
  return Kymo::eOk;
}

// ---- filing of the 2d grid's implementation object ----

Kymo::ErrorStatus QorImpLayoutGrid2d::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpCellLayoutTool::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // `qdfInFields` reads in exactly this order: version, grid, boundary, count of holes, holes. The
  // qdf fields carry no codes, so both methods have to change together.
  filer->writeInt16(kVersion);
  if (auto es = qorQdfOutSubObject(filer, mGrid.get(), kVersion); es != Kymo::eOk)
    return es;
  filer->writeSoftPointerId(mBoundary);
  filer->writeUInt32(static_cast<std::uint32_t>(mHoles.size()));
  for (const KyDbObjectId hole : mHoles)
    filer->writeSoftPointerId(hole);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayoutGrid2d::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpCellLayoutTool::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read aside: a damaged record leaves the grid as it was.
  std::unique_ptr<QorImpObj> grid;
  if (auto es = qorQdfInSubObject(filer, this, grid, version); es != Kymo::eOk)
    return es;
  // A grid of a class that a 2d grid can't hold, such as a 3d one, makes the object a proxy
  // instead of being taken over.
  if (grid && !isGrid2dGeometry(grid.get()))
    return Kymo::eMakeMeProxy;
  KyDbObjectId boundary;
  std::uint32_t count = 0;
  filer->readSoftPointerId(&boundary);
  filer->readUInt32(&count);
  std::vector<KyDbObjectId> holes;
  // The loop also ends at the first read error, so a damaged count can't keep it running, and no
  // memory is reserved from the count beforehand.
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    KyDbObjectId hole;
    filer->readSoftPointerId(&hole);
    holes.push_back(hole);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // From here on nothing can fail, so grid, boundary and holes are replaced together.
  if (grid)
    grid->setParentImp(this);
  mGrid = std::move(grid);
  mBoundary = boundary;
  mHoles = std::move(holes);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid2d::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Dxf files are refused, here and in `dxfInFields`. The groups are written for other dxf filers.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpCellLayoutTool::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpLayoutGrid2d", kVersion);
  if (auto es = qorDxfOutSubObject(filer, mGrid.get()); es != Kymo::eOk)
    return es;
  // Null ids are left out, for the boundary as for the holes. After a round trip the list of holes
  // may therefore be shorter, while qdf keeps null entries.
  if (!mBoundary.isNull())
    filer->writeObjectId(331, mBoundary);
  for (const KyDbObjectId hole : mHoles)
    if (!hole.isNull())
      filer->writeObjectId(332, hole);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayoutGrid2d::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpCellLayoutTool::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpLayoutGrid2d", kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // `addHole` appends, so without this the holes read would be added to those already there.
  mHoles.clear();
  std::unique_ptr<QorImpObj> grid;
  QorDxfSubObjectFound found = QorDxfSubObjectFound::eOther;
  if (auto es = qorDxfInSubObject(filer, this, grid, &found); es != Kymo::eOk)
    return es;
  if (grid && !isGrid2dGeometry(grid.get()))
    return Kymo::eMakeMeProxy;
  // When something other than a grid sub-object was found, the present grid stays. Otherwise the
  // result replaces it, also when it is null.
  if (found != QorDxfSubObjectFound::eOther)
    mGrid = std::move(grid);
  if (mGrid)
    mGrid->setParentImp(this);
  // Groups 331 and 332 go through the public setters and so through the dependency check. Their
  // status isn't passed on: a refused reference is left out and reading goes on. False tells the
  // reader that the group isn't known here.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 331)
      return setBoundary(item.asObjectId()), true;
    if (item.code != 332)
      return false;
    if (!item.asObjectId().isNull())
      addHole(item.asObjectId());
    return true;
  });
}

// ---- the 2d grid entity ----

QorDbLayoutGrid2d::QorDbLayoutGrid2d() : QorDbCellLayoutTool(true)
{
  // The implementation object has to be in place first, because the shape call creates the grid
  // inside it.
  setImp(std::make_unique<QorImpLayoutGrid2d>());
  qorSetLayoutGrid2dShape(this, QorImpLayoutGrid2d::kRectangular);
}

Kymo::ErrorStatus QorDbLayoutGrid2d::getClassID(GUID& classId) const
{
  // A static of its own in each class: sharing one would give both classes the same id.
  static GUID cached{};
  return qorCachedClassId(cached, kGrid2dClassIdText, true, classId);
}

std::string& QorDbLayoutGrid2d::defaultLayerKey(std::string& key) const
{
  key = "LAYGRID";
  return key;
}

Kymo::ErrorStatus QorDbLayoutGrid2d::open(QorDbLayoutGrid2d*& grid, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(grid, id, mode, openErased);
}

Kymo::ErrorStatus QorDbLayoutGrid2d::openInTransaction(QorDbLayoutGrid2d*& grid, KyDbObjectId id,
                                                       KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(grid, id, mode, openErased);
}

Kymo::ErrorStatus QorDbLayoutGrid2d::subClose()
{
  // Decided before the base class closes, so that nothing done there to the open state or the
  // flags can change the answer. A change of graphics alone doesn't lay the grid out again.
  const bool update = isWriteEnabled() && isModified() && !graphicsOnlyModified() && !isErased();
  if (auto es = QorDbCellLayoutTool::subClose(); es != Kymo::eOk)
    return es;
  // A layout refused here keeps the grid as it was; the close goes through.
  if (update)
    gridImp()->updateGrid();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbLayoutGrid2d::message(const KyDbObject* sender, int messageKind,
                                             int relationKind)
{
  // Handles one case, the erasing of an object this grid displays. What isn't that, or can't be
  // handled, goes to the base class.
  if (messageKind != QorObjRelGraph::kErased || relationKind != kDisplayReferrer || !sender)
    return QorDbCellLayoutTool::message(sender, messageKind, relationKind);
  const KyDbObjectId id = sender->objectId();
  const bool isBoundary = id == boundaryId();
  bool isHole = false;
  for (int i = 0; i < holeCount() && !isHole; ++i)
    isHole = holeAt(i) == id;
  if (!isBoundary && !isHole)
    return QorDbCellLayoutTool::message(sender, messageKind, relationKind);
  // The notice may arrive while the grid is open for read or already for write. Both are fine to
  // go on with, and other results leave the reference in place.
  const Kymo::ErrorStatus upgraded = upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return QorDbCellLayoutTool::message(sender, messageKind, relationKind);
  const Kymo::ErrorStatus es = isBoundary ? setBoundary(KyDbObjectId()) : removeHole(id);
  // Downgrades just what was upgraded here. A grid that was already open for write stays so for
  // whoever opened it.
  if (upgraded == Kymo::eOk)
    downgradeOpen();
  return es;
}

std::unique_ptr<QorGeProfile> QorDbLayoutGrid2d::getBoundaryProfile() const
{
  // Null means that there is no outline to apply, whether nothing is referenced or, at the end,
  // none of the references gave a ring.
  if (boundaryId().isNull() && holeCount() == 0)
    return nullptr;
  KyGeMatrix3d toGrid;
  getInverseEcs(toGrid);
  // Only closed lightweight polylines bound the grid or cut holes into it.
  const auto ringOf = [&](KyDbObjectId id, int orientation) -> std::unique_ptr<QorGeRing> {
    // An id that is null, can't be opened or isn't such a polyline gives no ring and is skipped.
    // The inverse frame brings the points into the grid's coordinates.
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
    return polyline ? qorCreateRingFromPolyline(*polyline.get(), toGrid, orientation) : nullptr;
  };
  auto profile = std::make_unique<QorGeProfile>();
  if (auto ring = ringOf(boundaryId(), 0))
    profile->addRing(std::move(ring));
  for (int i = 0; i < holeCount(); ++i)
    if (auto ring = ringOf(holeAt(i), 1))
      profile->addRing(std::move(ring));
  return profile->numRings() > 0 ? std::move(profile) : nullptr;
}

// ---- the 3d grid ----

QorImpLayoutGrid3d::QorImpLayoutGrid3d() = default;
QorImpLayoutGrid3d::~QorImpLayoutGrid3d() = default;

// A value other than `kShape` leaves the object without a grid and still answers eOk.
Kymo::ErrorStatus QorImpLayoutGrid3d::setShapeType(int shape)
{
  mGrid.reset();
  if (shape == kShape) {
    mGrid = std::make_unique<QorGeGridUVWRect>();
    mGrid->setParentImp(this);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::updateGrid()
{
  return mGrid ? mGrid->update() : Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  // Without a grid the place queries answer eNotApplicable, whereas updating, scaling and the
  // extents calls succeed and do nothing to it.
  return mGrid ? mGrid->getNodeIds(ids) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  return mGrid ? mGrid->getNodePosition(id, point) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  return mGrid ? mGrid->getNodeEcs(id, ecs) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getCellIds(std::vector<std::uint32_t>& ids) const
{
  return mGrid ? mGrid->getCellIds(ids) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                                     KyGeMatrix3d& placing) const
{
  return mGrid ? mGrid->getCellProfile(id, profile, placing) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getVolumeIds(std::vector<std::uint32_t>& ids) const
{
  return mGrid ? mGrid->getVolumeIds(ids) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getVolumeBody(std::uint32_t id, Formix::Body& body,
                                                    KyGeMatrix3d& placing) const
{
  return mGrid ? mGrid->getVolumeBody(id, body, placing) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  return mGrid ? mGrid->getVolumeEcs(id, ecs) : Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getVolumeBox(std::uint32_t id, double& xSize, double& ySize,
                                                   double& zSize, KyGeMatrix3d& ecs) const
{
  return mGrid ? mGrid->getVolumeBox(id, xSize, ySize, zSize, ecs) : Kymo::eNotApplicable;
}

void QorImpLayoutGrid3d::describe(QorDesc& list) const
{
  QorImpVolumeLayoutTool::describe(list);
  if (!mGrid)
    return;
  mGrid->describe(list);
  describeGrid(*mGrid, list);
}

Kymo::ErrorStatus QorImpLayoutGrid3d::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  if (!mGrid)
    return Kymo::eOk;
  extents.set(KyGePoint3d(), KyGeVector3d(mGrid->uLength(), 0, 0),
              KyGeVector3d(0, mGrid->vLength(), 0), KyGeVector3d(0, 0, mGrid->wLength()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  if (!mGrid)
    return Kymo::eOk;
  KyGePoint3d base;
  KyGeVector3d side1, side2, side3;
  extents.get(base, side1, side2, side3);
  // As in the 2d grid a set bit keeps the present length, with 4 added for W.
  const double uLength = flags & 1 ? mGrid->uLength() : side1.x;
  const double vLength = flags & 2 ? mGrid->vLength() : side2.y;
  const double wLength = flags & 4 ? mGrid->wLength() : side3.z;
  // W has to be positive, while U and V may be negative. All three are checked before the first is
  // set.
  if (!(std::abs(uLength) > kSmallestSide && std::abs(vLength) > kSmallestSide &&
        wLength > kSmallestSide))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mGrid->setULength(uLength);
  mGrid->setVLength(vLength);
  return mGrid->setWLength(wLength);
}

Kymo::ErrorStatus QorImpLayoutGrid3d::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpVolumeLayoutTool::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mGrid ? mGrid->scaleBy(scale) : Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpVolumeLayoutTool::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpLayoutGrid3d::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mGrid = cloneGrid(source->mGrid.get());
  if (mGrid)
    mGrid->setParentImp(this);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayoutGrid3d::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpVolumeLayoutTool::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  return qorQdfOutSubObject(filer, mGrid.get(), kVersion);
}

Kymo::ErrorStatus QorImpLayoutGrid3d::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpVolumeLayoutTool::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into a local pointer, so that a failed read keeps the grid that was there.
  std::unique_ptr<QorGeGridUVW> grid;
  if (auto es = qorQdfInSubObject(filer, this, grid, version); es != Kymo::eOk)
    return es;
  if (grid)
    grid->setParentImp(this);
  mGrid = std::move(grid);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayoutGrid3d::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpVolumeLayoutTool::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpLayoutGrid3d", kVersion);
  return qorDxfOutSubObject(filer, mGrid.get());
}

Kymo::ErrorStatus QorImpLayoutGrid3d::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpVolumeLayoutTool::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpLayoutGrid3d", kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Unlike `qdfInFields` this reads straight into the member, so the present grid is what the
  // reader works on.
  if (auto es = qorDxfInSubObject(filer, this, mGrid); es != Kymo::eOk)
    return es;
  if (mGrid)
    mGrid->setParentImp(this);
  return filer->filerStatus();
}

QorDbLayoutGrid3d::QorDbLayoutGrid3d() : QorDbVolumeLayoutTool(true)
{
  // As in the 2d constructor, the implementation object comes first, then the shape. `grid()` can
  // be used without a null test because `kShape` has just created it.
  setImp(std::make_unique<QorImpLayoutGrid3d>());
  setShapeType(QorImpLayoutGrid3d::kShape);
  QorGeGridUVW* uvw = grid();
  // The bay size of each axis equals its length, so a new grid starts with a single bay per axis,
  // 350 by 500 by 150, under the repeat layout.
  const double sizes[3] = {350.0, 500.0, 150.0};
  for (int axis = 0; axis < 3; ++axis) {
    uvw->setLength(axis, sizes[axis]);
    uvw->setBaySize(axis, sizes[axis]);
    uvw->setLayoutType(axis, 1);
  }
  uvw->update();
}

Kymo::ErrorStatus QorDbLayoutGrid3d::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kGrid3dClassIdText, true, classId);
}

std::string& QorDbLayoutGrid3d::defaultLayerKey(std::string& key) const
{
  key = "LAYGRID";
  return key;
}

Kymo::ErrorStatus QorDbLayoutGrid3d::open(QorDbLayoutGrid3d*& grid, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(grid, id, mode, openErased);
}

Kymo::ErrorStatus QorDbLayoutGrid3d::openInTransaction(QorDbLayoutGrid3d*& grid, KyDbObjectId id,
                                                       KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(grid, id, mode, openErased);
}

Kymo::ErrorStatus QorDbLayoutGrid3d::subClose()
{
  // Same rule as for the 2d grid: decided before the base class closes, carried out after it.
  const bool update = isWriteEnabled() && isModified() && !graphicsOnlyModified() && !isErased();
  if (auto es = QorDbVolumeLayoutTool::subClose(); es != Kymo::eOk)
    return es;
  if (update)
    gridImp()->updateGrid();
  return Kymo::eOk;
}

// ---- shapes and property setters ----

HRESULT qorSetLayoutGrid2dShape(QorDbLayoutGrid2d* grid, int shape)
{
  if (!grid)
    return E_POINTER;
  grid->setShapeType(shape);
  // A custom grid has no axes to give sizes to and stays as `setShapeType` made it.
  if (shape == QorImpLayoutGrid2d::kCustom)
    return S_OK;
  QorGeGridUV* uv = grid->gridUV();
  if (!uv)
    return E_POINTER;
  // V is an angle on a radial grid, so it starts as a half circle with radius 350. A rectangular
  // grid gets 350 by 500. The bays are as long as the axes, which gives one bay each way.
  const double vLength = shape == QorImpLayoutGrid2d::kRadial ? std::numbers::pi : 500.0;
  uv->setULength(350.0);
  uv->setVLength(vLength);
  uv->setULayoutType(1);
  uv->setVLayoutType(1);
  uv->setUBaySize(350.0);
  uv->setVBaySize(vLength);
  uv->update();
  return S_OK;
}

bool qorIsCustomLayoutGrid2d(KyDbObjectId id)
{
  QorDbLayoutGrid2d* grid = nullptr;
  // An id that can't be opened as a 2d grid counts as not custom, so other kinds of objects may be
  // passed.
  if (QorDbLayoutGrid2d::open(grid, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  const bool custom = grid->shapeType() == QorImpLayoutGrid2d::kCustom;
  grid->close();
  return custom;
}

bool qorHasCustomLayoutGrid2d(const std::vector<KyDbObjectId>& ids)
{
  // Opens the objects one after the other and stops at the first custom grid. An empty list gives
  // false.
  return std::any_of(ids.begin(), ids.end(), qorIsCustomLayoutGrid2d);
}

namespace {
enum class Setting { eLength, eBaySize, eStartOffset, eEndOffset };

/// Sets one setting of an axis, adjusting the others so the layout stays
/// possible; S_FALSE when another setting changed with it.
HRESULT setSetting(QorGeGridUV* grid, int axis, Setting setting, const double* value)
{
  if (!grid || !value)
    return E_POINTER;
  const double x = *value;
  const bool positive = setting == Setting::eLength || setting == Setting::eBaySize;
  // Length and bay size must be above zero, while offsets may be zero. The negated comparisons
  // refuse NaN too.
  if (positive ? !(x > 0.0) : !(x >= 0.0))
    return E_INVALIDARG;
  // Worked out on a copy of the axis, so the grid isn't touched until all values fit together.
  QorGeGridAxis a = grid->axis(axis);
  const bool repeat = a.layoutType == 1;
  bool adjusted = false;
  switch (setting) {
  case Setting::eLength:
    // A repeat layout needs room for both offsets and one bay. If the new length is too short, the
    // offsets go first, then the bay is cut to the length. A grid of length 350 with a bay of 350,
    // set to 200, ends with a bay of 200 and answers S_FALSE.
    if (repeat) {
      if (x < a.startOffset + a.endOffset + a.baySize)
        a.startOffset = a.endOffset = 0.0;
      adjusted = a.baySize > x;
      if (adjusted)
        a.baySize = x;
    } else {
      // Without a repeat layout the bay size sets no limit, so it is enough that something is left
      // between the offsets. Both offsets are dropped when they would fill the length.
      adjusted = a.startOffset + a.endOffset >= x;
      if (adjusted)
        a.startOffset = a.endOffset = 0.0;
    }
    a.length = x;
    break;
  case Setting::eBaySize:
    // One bay has to fit between the offsets, and the length grows until it does. With length 350,
    // offsets 10 and 20 and a new bay of 330, just 320 are free, so the length becomes 360. In
    // other layouts the bay size is stored with no further change.
    adjusted = repeat && a.length - a.startOffset - a.endOffset < x;
    if (adjusted)
      a.length = a.startOffset + a.endOffset + x;
    a.baySize = x;
    break;
  case Setting::eStartOffset:
  case Setting::eEndOffset: {
    const bool start = setting == Setting::eStartOffset;
    // A reference into the copy, so the assignment after the branches sets the right offset for
    // both cases.
    double& own = start ? a.startOffset : a.endOffset;
    const double other = start ? a.endOffset : a.startOffset;
    if (repeat) {
      // The length grows just enough for both offsets and one bay. The bay size and the other
      // offset stay.
      adjusted = a.length < other + a.baySize + x;
      if (adjusted)
        a.length = other + a.baySize + x;
    } else {
      // The length grows by as much as the offset does, which keeps the room between the offsets.
      // With length 100 and offsets 20 and 10, a start of 95 gives length 175, and 70 stay free as
      // before. This needs the old offset, so `own` is assigned afterwards.
      adjusted = other + x >= a.length;
      if (adjusted)
        a.length += x - own;
    }
    own = x;
    break;
  }
  }
  // All four setters run, in this order, before the first status is looked at, so E_FAIL can leave
  // some of the values set. The lines aren't laid out again here; the grid entity does that when
  // it closes.
  for (auto es : {grid->setLength(axis, a.length), grid->setBaySize(axis, a.baySize),
                  grid->setStartOffset(axis, a.startOffset), grid->setEndOffset(axis, a.endOffset)})
    if (es != Kymo::eOk)
      return E_FAIL;
  return adjusted ? S_FALSE : S_OK;
}

// Null for a missing grid and for a custom one, which has no axes. `setSetting` turns both into
// E_POINTER.
QorGeGridUV* gridOf(QorDbLayoutGrid2d* grid)
{
  return grid ? grid->gridUV() : nullptr;
}

QorGeGridUV* gridOf(QorDbLayoutGrid3d* grid)
{
  return grid ? grid->grid() : nullptr;
}
} // namespace

// The grid's type picks the `gridOf` overload, so the 2d and the 3d setters share their names and
// the rules of `setSetting`. The W setters exist for the 3d grid alone.
#define QOR_GRID_SETTER(NAME, GRID, AXIS, SETTING)                                                 \
  HRESULT NAME(GRID* grid, const double* value)                                                    \
  {                                                                                                \
    return setSetting(gridOf(grid), QorGeGridUV::AXIS, Setting::SETTING, value);                   \
  }

QOR_GRID_SETTER(qorSetLayoutGridULength, QorDbLayoutGrid2d, kU, eLength)
QOR_GRID_SETTER(qorSetLayoutGridVLength, QorDbLayoutGrid2d, kV, eLength)
QOR_GRID_SETTER(qorSetLayoutGridUBaySize, QorDbLayoutGrid2d, kU, eBaySize)
QOR_GRID_SETTER(qorSetLayoutGridVBaySize, QorDbLayoutGrid2d, kV, eBaySize)
QOR_GRID_SETTER(qorSetLayoutGridUStartOffset, QorDbLayoutGrid2d, kU, eStartOffset)
QOR_GRID_SETTER(qorSetLayoutGridVStartOffset, QorDbLayoutGrid2d, kV, eStartOffset)
QOR_GRID_SETTER(qorSetLayoutGridUEndOffset, QorDbLayoutGrid2d, kU, eEndOffset)
QOR_GRID_SETTER(qorSetLayoutGridVEndOffset, QorDbLayoutGrid2d, kV, eEndOffset)
QOR_GRID_SETTER(qorSetLayoutGridULength, QorDbLayoutGrid3d, kU, eLength)
QOR_GRID_SETTER(qorSetLayoutGridVLength, QorDbLayoutGrid3d, kV, eLength)
QOR_GRID_SETTER(qorSetLayoutGridWLength, QorDbLayoutGrid3d, kW, eLength)
QOR_GRID_SETTER(qorSetLayoutGridUBaySize, QorDbLayoutGrid3d, kU, eBaySize)
QOR_GRID_SETTER(qorSetLayoutGridVBaySize, QorDbLayoutGrid3d, kV, eBaySize)
QOR_GRID_SETTER(qorSetLayoutGridWBaySize, QorDbLayoutGrid3d, kW, eBaySize)
QOR_GRID_SETTER(qorSetLayoutGridUStartOffset, QorDbLayoutGrid3d, kU, eStartOffset)
QOR_GRID_SETTER(qorSetLayoutGridVStartOffset, QorDbLayoutGrid3d, kV, eStartOffset)
QOR_GRID_SETTER(qorSetLayoutGridWStartOffset, QorDbLayoutGrid3d, kW, eStartOffset)
QOR_GRID_SETTER(qorSetLayoutGridUEndOffset, QorDbLayoutGrid3d, kU, eEndOffset)
QOR_GRID_SETTER(qorSetLayoutGridVEndOffset, QorDbLayoutGrid3d, kV, eEndOffset)
QOR_GRID_SETTER(qorSetLayoutGridWEndOffset, QorDbLayoutGrid3d, kW, eEndOffset)

#undef QOR_GRID_SETTER
