// QorDimChains.cpp - dimension points of the objects by contents key, the
// chains they make along a group's dimension lines, their texts and
// extension lines, and the helpers the dimension commands share.
#include "QorDimChains.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <ranges>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbGridAssembly.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGridAssemblyCells.h"
#include "QorWallOpenings.h"
#include "QorWallPlan.h"
#include "QorZelmServices.h"

namespace {

using DimPoints = std::vector<KyGePoint3d>;

bool dimChainsEndsWith(const std::string& key, const char* ending)
{
  return key.ends_with(ending);
}

/// The key names the object's outline: its ends or its extents' corners.
bool dimChainsIsOutlineKey(const std::string& key)
{
  // Only the ending is compared, so one list serves keys whatever class prefix they carry. The
  // match is case-sensitive, and a key such as "_MIN_BOUNDARIES" is left to the callers that treat
  // it apart.
  for (const char* ending : {"_OUTER_BOUNDARIES_COMPLETE", "_BOUNDING_BOX", "_EXTENT_ALL", "_SIDES",
                             "_ENDPOINTS", "_MAX_BOUNDARIES"})
    if (dimChainsEndsWith(key, ending))
      return true;
  return false;
}

bool dimChainsIsCentreKey(const std::string& key)
{
  return dimChainsEndsWith(key, "_CENTER") || dimChainsEndsWith(key, "_MIDPOINT");
}

/// The point of the wall `along` its baseline and `across` to its left.
KyGePoint3d dimChainsWallPoint(const QorDbWall& wall, double along, double across)
{
  KyGePoint3d at;
  KyGeVector3d tangent = KyGeVector3d::kXAxis;
  // The wall's parameters run from 0 to its length, so a position before the start or past the end
  // measures at the nearer end instead of failing.
  wall.getPointAtParam(std::clamp(along, 0.0, wall.length()), at);
  wall.getFirstDeriv(std::clamp(along, 0.0, wall.length()), tangent);
  // Up crossed with the tangent points left: for a wall along +X with a +Z normal it is +Y. A
  // positive `across` therefore lies to the left, a negative one to the right.
  const KyGeVector3d left = wall.baselineNormal().crossProduct(tangent).normal();
  return at + left * across;
}

QorWallFaceOffsets dimChainsWallFaces(const QorDbWall& wall)
{
  // Each openStyle needs its closeStyle. The offsets are held by value, so they stay usable once
  // the style is closed.
  QorDbWallStyle* style = wall.openStyle();
  const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
  wall.closeStyle(style);
  return faces;
}

// Walls compare whole keys, not endings, so a key not named below gives no points here, centre
// keys included.
DimPoints dimChainsWallPoints(const QorDbWall& wall, const std::string& key)
{
  const double length = wall.length();
  if (key == "QOR_WALL_LENGTH_BOUNDARIES")
    return {dimChainsWallPoint(wall, 0.0, 0.0), dimChainsWallPoint(wall, length, 0.0)};
  if (key == "QOR_WALL_COMPONENTS") {
    // The bands are collected while the style is open and used after it is closed.
    QorDbWallStyle* style = wall.openStyle();
    const std::vector<QorWallBand> bands = qorWallBands(wall, style);
    wall.closeStyle(style);
    DimPoints points;
    // Neighbouring bands that share a face give that point twice; QorDimChainGeometry::fill folds
    // points at one parameter into one. All of them stand at mid-length, so they spread out on a
    // chain across the wall and fall together on one along it.
    for (const QorWallBand& band : bands)
      for (double across : {band.left, band.right})
        points.push_back(dimChainsWallPoint(wall, length / 2.0, across));
    return points;
  }
  const QorWallFaceOffsets faces = dimChainsWallFaces(wall);
  if (key == "QOR_WALL_WIDTH")
    return {dimChainsWallPoint(wall, length / 2.0, faces.first),
            dimChainsWallPoint(wall, length / 2.0, faces.second)};
  // Both faces at both ends, so that a chain in any direction finds the wall's outermost corners.
  if (key == "QOR_WALL_OUTER_BOUNDARIES_COMPLETE" || key == "QOR_WALL_EXTENT_ALL")
    return {dimChainsWallPoint(wall, 0.0, faces.first), dimChainsWallPoint(wall, 0.0, faces.second),
            dimChainsWallPoint(wall, length, faces.first),
            dimChainsWallPoint(wall, length, faces.second)};
  return {};
}

/// The points of a door, window, opening or window assembly in its wall: the
/// edges of its overall width (its nominal one for the minimum boundaries)
/// or its middle, on the wall's baseline. False outside a wall.
bool dimChainsInsertPoints(const QorDbGeo& insert, const std::string& key, DimPoints& points)
{
  // The result tells whether the insert stands in a wall, not whether the key matched. For a key
  // handled by no branch below it is true with `points` empty, and the caller then does not fall
  // back to the extents.
  double width = 0.0, height = 0.0;
  if (!qorWallInsertSize(insert, width, height))
    return false;
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(insert.anchorId(), KyDbOpenMode::eForRead);
  if (!anchor)
    return false;
  KyDbOpenGuard<QorDbWall> wall(anchor->curveId(), KyDbOpenMode::eForRead);
  if (!wall)
    return false;
  const QorWallOpeningSpan span = qorOpeningSpan(*anchor, wall->length(), width, height);
  double start = span.start, end = span.end;
  // For the minimum boundaries the frame is taken off evenly on both sides. With a span from 200
  // to 1200 and a nominal width of 900, frame is (1000 - 900) / 2 = 50 and the edges become 250
  // and 1150. An insert that is no QorDbOpeningBase keeps its full span.
  if (const auto* opening = QorDbOpeningBase::cast(&insert);
      opening && dimChainsEndsWith(key, "_MIN_BOUNDARIES")) {
    const double frame = (span.end - span.start - opening->width()) / 2.0;
    start += frame;
    end -= frame;
  }
  if (dimChainsIsCentreKey(key))
    points = {dimChainsWallPoint(*wall, (start + end) / 2.0, 0.0)};
  else if (dimChainsIsOutlineKey(key) || dimChainsEndsWith(key, "_EDGES") ||
           dimChainsEndsWith(key, "_MIN_BOUNDARIES"))
    points = {dimChainsWallPoint(*wall, start, 0.0), dimChainsWallPoint(*wall, end, 0.0)};
  return true;
}

/// The edges of a curtain wall's or window assembly's cells on its
/// baseline: a cell's extents run along the baseline, an arc's too.
void dimChainsCellEdges(const QorDbGridAssembly& grid, const KyDbCurve& baseline, DimPoints& points)
{
  const QorImpGridAssembly* imp = grid.assemblyImp();
  // Touching cells give their common edge twice, which the chain later folds into one point. A
  // null cell, or an edge whose distance the baseline cannot resolve, is passed over without
  // dropping the others.
  for (int i = 0; i < imp->cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = imp->cellAt(i))
      for (double x : {cell->minX(), cell->maxX()})
        if (KyGePoint3d at; baseline.getPointAtDist(x, at) == Kymo::eOk)
          points.push_back(at);
}

/// A curtain wall's or window assembly's baseline ends, and for its edges
/// the edges of its cells along the baseline too.
DimPoints dimChainsGridPoints(const QorDbGridAssembly& grid, const std::string& key)
{
  const std::unique_ptr<KyDbCurve> baseline = grid.createCurve();
  KyGePoint3d start, end;
  // The order matters: the null test comes first, so a grid without a baseline is never asked for
  // its ends.
  if (!baseline || baseline->getStartPoint(start) != Kymo::eOk ||
      baseline->getEndPoint(end) != Kymo::eOk)
    return {};
  // This is the middle of the straight line between the ends, so for an arc it lies off the
  // baseline. dimChainsCurvePoints takes half the length along the curve instead.
  if (dimChainsIsCentreKey(key))
    return {start + (end - start) / 2.0};
  // Any other key gets at least the two ends; keys that do not belong to the class have been
  // turned away in qorDimPointsOfObject.
  DimPoints points{start, end};
  if (dimChainsEndsWith(key, "_EDGES"))
    dimChainsCellEdges(grid, *baseline, points);
  return points;
}

DimPoints dimChainsCurvePoints(const KyDbCurve& curve, const std::string& key)
{
  KyGePoint3d start, end;
  // Both ends are required even for a centre key, so a curve that cannot give them measures
  // nothing.
  if (curve.getStartPoint(start) != Kymo::eOk || curve.getEndPoint(end) != Kymo::eOk)
    return {};
  // The middle is found by length, because a curve's parameter need not grow evenly with distance:
  // the end parameter gives the total length, and half of it is turned back into a parameter and
  // then a point.
  if (dimChainsIsCentreKey(key)) {
    double from = 0.0, to = 0.0, length = 0.0, half = 0.0;
    KyGePoint3d middle;
    if (curve.getStartParam(from) == Kymo::eOk && curve.getEndParam(to) == Kymo::eOk &&
        curve.getDistAtParam(to, length) == Kymo::eOk &&
        curve.getParamAtDist(length / 2.0, half) == Kymo::eOk &&
        curve.getPointAtParam(half, middle) == Kymo::eOk)
      return {middle};
    return {};
  }
  if (dimChainsIsOutlineKey(key))
    return {start, end};
  return {};
}

/// Mass elements, structural members and every other object: the corners
/// of its extents at their bottom, or their centre.
DimPoints dimChainsExtentPoints(const KyDbEntity& entity, const std::string& key)
{
  KyDbExtents extents;
  if (entity.getGeomExtents(extents) != Kymo::eOk)
    return {};
  const KyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  // The centre is taken in all three directions and so sits at half the height, while the corners
  // below all lie at the bottom.
  if (dimChainsIsCentreKey(key))
    return {low + (high - low) / 2.0};
  if (!dimChainsIsOutlineKey(key) && !dimChainsEndsWith(key, "_EDGES"))
    return {};
  return {low, {high.x, low.y, low.z}, {high.x, high.y, low.z}, {low.x, high.y, low.z}};
}

// The order of the tests decides, as one object can match several. Walls come first, then inserts
// that stand in a wall, then grids, plain curves and last the extents that any entity can give.
DimPoints dimChainsPointsOf(const KyDbObject& object, const std::string& key)
{
  if (const auto* wall = QorDbWall::cast(&object))
    return dimChainsWallPoints(*wall, key);
  if (const auto* geo = QorDbGeo::cast(&object); geo && qorIsWallInsert(geo)) {
    DimPoints points;
    if (dimChainsInsertPoints(*geo, key, points)) {
      // A window assembly in a wall is measured by its grid as well.
      const auto* grid = QorDbGridAssembly::cast(&object);
      // The overall edges are already in `points`; the cell edges are added to them, and those
      // that coincide are folded in the chain.
      if (grid && dimChainsEndsWith(key, "_EDGES"))
        if (const std::unique_ptr<KyDbCurve> baseline = grid->createCurve())
          dimChainsCellEdges(*grid, *baseline, points);
      return points;
    }
  }
  if (const auto* grid = QorDbGridAssembly::cast(&object))
    return dimChainsGridPoints(*grid, key);
  // A QorDbEntity that is also a curve is kept out of this branch and measured by its extents.
  if (const auto* curve = KyDbCurve::cast(&object); curve && !QorDbEntity::cast(&object))
    return dimChainsCurvePoints(*curve, key);
  if (const auto* entity = KyDbEntity::cast(&object))
    return dimChainsExtentPoints(*entity, key);
  return {};
}

/// One point a chain measures before it is sorted.
struct DimChainEntry {
  KyGePoint3d object;
  // Signed distance from the group's location along its direction; the chain is sorted and folded
  // by this value.
  double along = 0.0;
  // Signed distance from the location towards the chains, comparable with
  // QorDimChainInfo::chainDistance.
  double across = 0.0;
  // Null for a point the group holds itself.
  KyDbObjectId source;
};

/// The points the user took out of the chains, by their parameter along
/// the group: a point finds its record among those within tolerance of its
/// parameter, so that many removed points keep a chain's update O(p log p).
class DimRemovedPoints {
public:
  DimRemovedPoints(const QorDbDimensionGroup& group, const KyGePoint3d& origin,
                   const KyGeVector3d& direction)
      : mOrigin(origin), mDirection(direction)
  {
    for (const QorDimPointRecord& record : group.pointRecords())
      if (record.kind == QorDimPointRecord::kRemoved)
        mPoints.push_back({along(record.point), record.point});
    // contains() searches by halving, so the records must stay in order of `along`. They are not
    // changed after construction.
    std::ranges::sort(mPoints, {}, &Entry::along);
  }
  bool contains(const KyGePoint3d& point) const
  {
    // The direction is a unit vector, so two points within tolerance of each other project no
    // further apart than that tolerance. The window from at - tol to at + tol thus holds every
    // candidate, and the full comparison then tells apart points that share a parameter but lie
    // elsewhere.
    const double at = along(point), tol = KyGeContext::gTol.equalPoint();
    for (auto it = std::ranges::lower_bound(mPoints, at - tol, {}, &Entry::along);
         it != mPoints.end() && it->along <= at + tol; ++it)
      if (it->point.isEqualTo(point))
        return true;
    return false;
  }

private:
  struct Entry {
    double along;
    KyGePoint3d point;
  };
  double along(const KyGePoint3d& point) const { return (point - mOrigin).dotProduct(mDirection); }
  KyGePoint3d mOrigin;
  KyGeVector3d mDirection;
  std::vector<Entry> mPoints;
};

// One value for the whole process, not one per group. Being atomic, it can be set and read from
// different threads without a data race.
std::atomic<int> gDimLastChainIndex{-1};

// Markers start at 1, so 0 never names a part and qorDimMarkerParts refuses it.
constexpr std::intptr_t kDimMarkerBase = 1;
// Must equal the number of QorDimPart values: with fewer, the last parts would run into the next
// point's markers.
constexpr std::intptr_t kDimPartCount = 4;
// One more than kMaxPoints, so a point index equal to kMaxPoints still stays within its own chain.
constexpr std::intptr_t kDimPointsPerChain = QorDimChain::kMaxPoints + 1;

} // namespace

Kymo::ErrorStatus QorDimElementAdapter::open(KyDbObjectId element)
{
  if (element.isNull())
    return Kymo::eNullObjectId;
  KyDbOpenGuard<KyDbEntity> entity(element, KyDbOpenMode::eForRead);
  if (!entity)
    return entity.status();
  mClass = entity->isA();
  // A curve that fails to give either end is not refused; it goes on to the extents, which
  // overwrite both points.
  if (const auto* curve = KyDbCurve::cast(entity.get());
      curve && curve->getStartPoint(mStart) == Kymo::eOk && curve->getEndPoint(mEnd) == Kymo::eOk) {
    // Only a wall brings its own normal; for other elements mNormal is left alone, and it starts
    // as the Z axis.
    if (const auto* wall = QorDbWall::cast(entity.get()))
      mNormal = wall->baselineNormal();
    return Kymo::eOk;
  }
  KyDbExtents extents;
  if (auto es = entity->getGeomExtents(extents); es != Kymo::eOk)
    return es;
  // The two points are opposite corners of the box, so the direction from start to end is its
  // diagonal.
  mStart = extents.minPoint();
  mEnd = extents.maxPoint();
  return Kymo::eOk;
}

KyGeMatrix3d QorDimElementAdapter::coordinateSystem() const
{
  KyGeVector3d x = mEnd - mStart;
  // Taking out the part along the normal keeps X square to Z. For a start of (0, 0, 0), an end of
  // (3, 4, 10) and a Z normal, x becomes (3, 4, 0) and after normalising (0.6, 0.8, 0).
  x -= mNormal * x.dotProduct(mNormal);
  // A closed curve, or ends that differ only along the normal, leaves no direction. Any
  // perpendicular then serves, since a zero vector cannot be normalised.
  if (x.isZeroLength())
    x = mNormal.perpVector();
  x.normalize();
  KyGeMatrix3d system;
  system.setCoordSystem(mStart, x, mNormal.crossProduct(x), mNormal);
  return system;
}

std::vector<KyGePoint3d> qorDimPointsOfObject(KyDbObjectId object, const std::string& key,
                                              const KyGeMatrix3d& pathTransform)
{
  const QorZelmServices* services = qorZelmServices();
  KyDbOpenGuard<KyDbObject> opened(object, KyDbOpenMode::eForRead);
  if (!services || !opened)
    return {};
  // A key of another kind of object measures nothing here.
  const std::vector<std::string> keys = services->hasContentsKeys(opened->isA())
                                            ? services->classKeys(opened->isA())
                                            : services->otherKeys();
  // This test is what keeps foreign keys out: most of the point functions look only at a key's
  // ending, so another class's centre or edge key would otherwise be measured too.
  if (std::ranges::find(keys, key) == keys.end())
    return {};
  DimPoints points = dimChainsPointsOf(*opened, key);
  // The object is read in the coordinates of the block that holds it; the transform moves the
  // points to where the picked reference shows them.
  for (KyGePoint3d& point : points)
    point.transformBy(pathTransform);
  return points;
}

KyGeMatrix3d qorDimPathTransform(KyDbObjectId path)
{
  KyDbOpenGuard<KyDbBlockReference> reference(path, KyDbOpenMode::eForRead);
  return reference ? reference->blockTransform() : KyGeMatrix3d();
}

int qorDimQuadrant(const KyGePoint3d& point, const KyGePoint3d& origin,
                   const KyGeVector3d& direction, const KyGeVector3d& normal)
{
  const KyGeVector3d offset = point - origin;
  const double x = offset.dotProduct(direction.normal());
  const double y = offset.dotProduct(normal.crossProduct(direction).normal());
  // Zero counts as positive, so each point has exactly one quadrant: the origin gives 0, a point
  // on the negative X axis 1 and one on the negative Y axis 3.
  if (x >= 0.0)
    return y >= 0.0 ? 0 : 3;
  return y >= 0.0 ? 1 : 2;
}

bool qorDimExtents(const std::vector<KyGePoint3d>& points, const KyGePoint3d& origin,
                   const KyGeVector3d& direction, double& low, double& high)
{
  // minmax needs at least one element. On this return `low` and `high` keep the caller's values.
  if (points.empty())
    return false;
  // With a unit vector the results are true lengths: for direction (2, 0, 0), origin x = 1 and
  // points at x = 3 and 7, low is 2 and high is 6.
  const KyGeVector3d unit = direction.normal();
  const auto [least, most] =
      std::ranges::minmax(points | std::views::transform([&](const KyGePoint3d& p) {
                            return (p - origin).dotProduct(unit);
                          }));
  low = least;
  high = most;
  return true;
}

void qorDimSortPoints(std::vector<QorDimChainPoint>& points, const KyGePoint3d& origin,
                      const KyGeVector3d& direction)
{
  const KyGeVector3d unit = direction.normal();
  std::ranges::stable_sort(points, {}, [&](const QorDimChainPoint& p) {
    return (p.dimensionPoint - origin).dotProduct(unit);
  });
}

void qorDimTransformPoints(std::vector<QorDimChainPoint>& points, const KyGeMatrix3d& xform)
{
  // The points keep their order in the list. After a rotation or mirroring they may no longer
  // ascend along a fixed direction until qorDimSortPoints has run again.
  for (QorDimChainPoint& point : points) {
    point.extensionStart.transformBy(xform);
    point.extensionEnd.transformBy(xform);
    point.dimensionPoint.transformBy(xform);
  }
}

QorDimChainInfo::QorDimChainInfo(const QorDbDimensionGroup& group, const QorDimGroupDispData& props)
    : mLocation(group.location()), mStore(group.objectId())
{
  const KyGeVector3d normal =
      group.normal().isZeroLength() ? KyGeVector3d::kZAxis : group.normal().normal();
  KyGeVector3d direction = group.xDirection();
  // The direction is laid into the group's plane, so that direction, across and normal are square
  // to each other. One parallel to the normal leaves nothing, and the next line picks a
  // perpendicular.
  direction -= normal * direction.dotProduct(normal);
  mDirection = direction.isZeroLength() ? normal.perpVector().normal() : direction.normal();
  // Chains stand to the right of their direction: along +X, below the objects.
  mAcross = mDirection.crossProduct(normal);
  const std::size_t count = std::size_t(group.chainCount());
  double distance = 0.0;
  for (std::size_t chain = 0; chain < count; ++chain) {
    // Each offset counts from the chain before, so distances add up: offsets of 10, 5 and 5 put
    // the lines at 10, 15 and 20. A chain the properties do not cover takes the default offset.
    distance +=
        chain < props.chains.size() ? props.chains[chain].offset : QorDimChainProps().offset;
    mDistances.push_back(distance);
  }
  // The lists are sized together, and chainCount() reads only mPoints; a chain index that passes
  // its test is thus valid for all of them.
  mPoints.resize(count);
  mObjectPoints.resize(count);
  mSources.resize(count);
}

double QorDimChainInfo::chainDistance(int chain) const
{
  // An unknown chain answers 0, the same as a line running through the location, so callers that
  // must tell the two apart check the index first.
  return chain >= 0 && chain < chainCount() ? mDistances[std::size_t(chain)] : 0.0;
}

const std::vector<QorDimChainPoint>& QorDimChainInfo::points(int chain) const
{
  // The method returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<QorDimChainPoint> kNone;
  return chain >= 0 && chain < chainCount() ? mPoints[std::size_t(chain)] : kNone;
}

const std::vector<KyGePoint3d>& QorDimChainInfo::objectPoints(int chain) const
{
  static const std::vector<KyGePoint3d> kNone;
  return chain >= 0 && chain < chainCount() ? mObjectPoints[std::size_t(chain)] : kNone;
}

KyDbObjectId QorDimChainInfo::source(int chain, int index) const
{
  // The checks for negative values come before the casts, which would turn them into huge unsigned
  // indices.
  if (chain < 0 || chain >= chainCount() || index < 0 ||
      std::size_t(index) >= mSources[std::size_t(chain)].size())
    return {};
  return mSources[std::size_t(chain)][std::size_t(index)];
}

double QorDimChainInfo::parameter(const KyGePoint3d& point) const
{
  // Negative for a point before the location. It is a true length because mDirection is a unit
  // vector.
  return (point - mLocation).dotProduct(mDirection);
}

std::vector<QorDimTextInfo> QorDimChainInfo::dimensions(int chain) const
{
  std::vector<QorDimTextInfo> dims;
  const std::vector<QorDimChainPoint>& at = points(chain);
  // Starting at 1 gives one dimension fewer than points, and none for an empty chain or a single
  // point. Parameters 0, 900 and 2100 give 900 with index 0 and 1200 with index 1.
  for (std::size_t i = 1; i < at.size(); ++i)
    dims.push_back({parameter(at[i].dimensionPoint) - parameter(at[i - 1].dimensionPoint),
                    {chain, int(i - 1)}});
  return dims;
}

// Results are appended, not replaced, so `info` must come fresh from its constructor; a second
// call would double the points.
void QorDimChainGeometry::fill(const QorDbDimensionGroup& group, const QorDimGroupDispData& props,
                               QorDimChainInfo& info)
{
  const double tol = KyGeContext::gTol.equalPoint();
  // Path transforms are resolved once per attached object here, not again for each key and chain.
  std::vector<std::pair<KyDbObjectId, KyGeMatrix3d>> objects;
  for (const QorDimAttachedObject& at : group.attachedObjects())
    objects.emplace_back(at.object, qorDimPathTransform(at.path));
  // It is given the same location and direction as the chains, so its parameters match those of
  // the points it is asked about.
  const DimRemovedPoints removed(group, info.mLocation, info.mDirection);
  const auto entry = [&](const KyGePoint3d& point, KyDbObjectId source) {
    const KyGeVector3d offset = point - info.mLocation;
    return DimChainEntry{point, offset.dotProduct(info.mDirection), offset.dotProduct(info.mAcross),
                         source};
  };
  for (int chain = 0; chain < info.chainCount(); ++chain) {
    std::vector<DimChainEntry> entries;
    const std::size_t c = std::size_t(chain);
    // A chain without properties has no keys and shows only the group's own points.
    if (c < props.chains.size())
      for (const std::string& key : props.chains[c].keys)
        for (const auto& [object, transform] : objects)
          for (const KyGePoint3d& point : qorDimPointsOfObject(object, key, transform))
            if (!removed.contains(point))
              entries.push_back(entry(point, object));
    // Own points are not checked against the removed ones, and they carry a null source.
    for (const QorDimChainPoint& own : group.chainPoints(chain))
      entries.push_back(entry(own.extensionStart, {}));
    // Folding compares only neighbours and so relies on this order. Being stable, the sort leaves
    // points at equal parameters in the order of keys and attached objects.
    std::ranges::stable_sort(entries, {}, &DimChainEntry::along);
    const double line = info.mDistances[c];
    // Points at one parameter make one: the one nearest the line draws the
    // shortest extension line.
    std::vector<DimChainEntry> kept;
    // With the line at 10 and points at across -2 and 3, the distances are 12 and 7, so the second
    // is kept; on a tie the earlier one stays. Kept points end up more than the tolerance apart,
    // so no dimension measures zero.
    for (const DimChainEntry& at : entries) {
      if (!kept.empty() && std::abs(at.along - kept.back().along) <= tol) {
        if (std::abs(line - at.across) < std::abs(line - kept.back().across))
          kept.back() = at;
        continue;
      }
      kept.push_back(at);
    }
    auto& points = info.mPoints[c];
    for (const DimChainEntry& at : kept) {
      const KyGePoint3d onLine = info.mLocation + info.mDirection * at.along + info.mAcross * line;
      // Rebuilt from along and across only, so the start lies in the group's plane even when the
      // object point is above or below it. The untouched point goes to mObjectPoints.
      KyGePoint3d start = info.mLocation + info.mDirection * at.along + info.mAcross * at.across;
      // The fixed length is laid off on the object's side of the line. With the line at 10 and a
      // length of 2, an object at 3 gives a start at 8, and one at 15 a start at 12.
      if (props.extensionLineMode == 1) {
        const double towards = line >= at.across ? 1.0 : -1.0;
        start = onLine - info.mAcross * (towards * props.extensionLength);
      }
      points.push_back({start, onLine, onLine});
      // All three lists grow together, so one index names the same point in points(),
      // objectPoints() and source().
      info.mObjectPoints[c].push_back(at.object);
      info.mSources[c].push_back(at.source);
    }
  }
}

Kymo::ErrorStatus qorDimGroupDispPropsId(const QorDbDimensionGroup& group, KyDbObjectId& props)
{
  // The callers only need to know that there are no properties to draw with.
  KyDbOpenGuard<QorDbDimensionStyle> style(group.styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return Kymo::eNotAvailable;
  const KyDbObjectId id = style->dispPropsId();
  style.close();
  // A null id skips the check and is still a success. `props` is written only after the named
  // properties have proved to open.
  if (!id.isNull())
    if (KyDbOpenGuard<QorDbDispPropsDimGroup> opened(id, KyDbOpenMode::eForRead); !opened)
      return Kymo::eNotAvailable;
  props = id;
  return Kymo::eOk;
}

QorDimGroupDispData qorDimGroupDispData(const QorDbDimensionGroup& group)
{
  KyDbOpenGuard<QorDbDimensionStyle> style(group.styleId(), KyDbOpenMode::eForRead);
  // Unlike qorDimGroupDispPropsId, this does not report why properties are lacking: a style that
  // does not open and one that names none both give the defaults.
  if (!style || style->dispPropsId().isNull())
    return {};
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(style->dispPropsId(), KyDbOpenMode::eForRead);
  return props ? props->data() : QorDimGroupDispData();
}

QorDimGroupUpdater::QorDimGroupUpdater(const QorDbDimensionGroup& group)
    : QorDimGroupUpdater(group, qorDimGroupDispData(group))
{
}

QorDimGroupUpdater::QorDimGroupUpdater(const QorDbDimensionGroup& group,
                                       const QorDimGroupDispData& props)
    : mGroup(group), mOpeningHeight(props.openingHeight != 0), mInfo(group, props)
{
  // The chains are a snapshot taken now, while overrides are read from mGroup whenever texts or
  // lines are asked for. The group must outlive the updater, and a change to its points calls for
  // a new one.
  QorDimChainGeometry::fill(group, props, mInfo);
  mState = kUpdated;
}

std::string qorDimOverriddenText(const QorDimensionTextOverride& text, const std::string& measured,
                                 int precision, int units)
{
  // Kinds other than text and number keep the measured value; prefix and suffix go round whichever
  // is shown, so "(" and ")" turn 900 into (900).
  std::string shown = measured;
  if (text.kind == QorDimensionTextOverride::kText)
    shown = text.text;
  else if (text.kind == QorDimensionTextOverride::kNumber)
    kydbRToS(text.number, units, precision, shown);
  return text.prefix + shown + text.suffix;
}

QorDimTextRecords QorDimGroupUpdater::textRecords(int chain, int precision) const
{
  QorDimTextRecords records;
  // In the units of the group's own drawing, which need not be the working one.
  const KyDbDatabase* db = mGroup.database();
  const int units = db ? db->lunits() : -1;
  // A precision of 0 or more is used as given; -1 takes the drawing's own places, or stays -1 for
  // a group outside a drawing.
  precision = precision >= 0 || !db ? precision : db->luprec();
  const std::vector<QorDimChainPoint>& points = mInfo.points(chain);
  for (const QorDimTextInfo& dim : mInfo.dimensions(chain)) {
    QorDimTextRecord record;
    record.key = dim.key;
    record.value = dim.value;
    // Dimension i runs from point i to point i + 1, which exists because dimensions() gives one
    // fewer than there are points.
    const std::size_t i = std::size_t(dim.key.index);
    record.measuredPosition =
        points[i].dimensionPoint + (points[i + 1].dimensionPoint - points[i].dimensionPoint) / 2.0;
    KyGeVector3d offset;
    record.moved = mGroup.textOffset(chain, dim.key.index, offset);
    record.position = record.measuredPosition + offset;
    std::string measured;
    kydbRToS(dim.value, units, precision, measured);
    record.text = measured;
    // Without an override the record keeps its defaults: the measured text, shown and not
    // underlined.
    if (QorDimensionTextOverride text; mGroup.textOverride(chain, dim.key.index, text)) {
      record.text = qorDimOverriddenText(text, measured, precision, units);
      record.shown = text.visible != 0;
      record.underline = text.underline != 0;
    }
    const KyDbObjectId source = mInfo.source(chain, dim.key.index);
    // Only when both ends come from the same object does the dimension span that opening's width.
    // Where folding kept a neighbour's point at the shared edge, the sources differ and no height
    // is added.
    if (mOpeningHeight && !source.isNull() && source == mInfo.source(chain, dim.key.index + 1))
      if (KyDbOpenGuard<QorDbOpeningBase> opening(source, KyDbOpenMode::eForRead); opening)
        kydbRToS(opening->overallHeight(), units, precision, record.secondLine);
    records.push_back(std::move(record));
  }
  return records;
}

QorDimExtensionLines QorDimGroupUpdater::extensionLines(int chain) const
{
  QorDimExtensionLines lines;
  const std::vector<QorDimChainPoint>& points = mInfo.points(chain);
  for (std::size_t i = 0; i < points.size(); ++i) {
    KyGePoint3d start = points[i].extensionStart;
    // A stored length is measured back from the dimension line, whatever the display mode. With
    // the line at 10, a start at 3 and a length of 4, the start moves to 6. If start and end
    // coincide, the side facing the location is used.
    if (double length = 0.0; mGroup.extensionLineLength(chain, int(i), length)) {
      KyGeVector3d back = points[i].extensionStart - points[i].extensionEnd;
      back = back.isZeroLength() ? -mInfo.across() : back.normal();
      start = points[i].extensionEnd + back * length;
    }
    lines.keys.push_back({chain, int(i)});
    lines.starts.push_back(start);
    lines.ends.push_back(points[i].extensionEnd);
  }
  return lines;
}

KyGeVector3d QorDimOverrideEditor::textOffset(const QorDimTextKey& key) const
{
  KyGeVector3d offset;
  return mGroup.textOffset(key.chain, key.index, offset) ? offset : KyGeVector3d();
}

Kymo::ErrorStatus QorDimOverrideEditor::moveText(const QorDimTextKey& key, const KyGeVector3d& by)
{
  // The step is added to the stored offset: a text already moved by (5, 0, 0) and now by (0, 3, 0)
  // ends at (5, 3, 0).
  return mGroup.setTextOffset(key.chain, key.index, textOffset(key) + by);
}

Kymo::ErrorStatus QorDimOverrideEditor::moveExtensionLine(const QorDimExtensionLineKey& key,
                                                          double length)
{
  // Written as a negated comparison so that NaN is refused along with negative lengths; zero is
  // accepted.
  if (!(length >= 0.0))
    return Kymo::eInvalidInput;
  return mGroup.setExtensionLineLength(key.chain, key.index, length);
}

bool QorDimOverrideEditor::textOverride(const QorDimTextKey& key,
                                        QorDimensionTextOverride& text) const
{
  return mGroup.textOverride(key.chain, key.index, text);
}

Kymo::ErrorStatus QorDimOverrideEditor::setTextOverride(const QorDimTextKey& key,
                                                        const QorDimensionTextOverride& text)
{
  return mGroup.setTextOverride(key.chain, key.index, text);
}

Kymo::ErrorStatus QorDimOverrideEditor::setTextShown(const QorDimTextKey& key, bool shown)
{
  QorDimensionTextOverride text;
  // Any existing override is read first, so hiding a text keeps its wording, prefix and suffix.
  // Without one, a default override is stored that carries just the visibility.
  textOverride(key, text);
  text.visible = shown ? 1 : 0;
  return setTextOverride(key, text);
}

Kymo::ErrorStatus QorDimOverrideEditor::removeMoved(int chain)
{
  // The two removals are separate steps: if the first fails the lengths are left alone, and if the
  // second fails the texts are already back in place.
  if (auto es = mGroup.removeTextOffsets(chain); es != Kymo::eOk)
    return es;
  return mGroup.removeExtensionLineLengths(chain);
}

int qorDimNearestChain(const QorDimChainInfo& info, const KyGePoint3d& pick)
{
  const double across = (pick - info.location()).dotProduct(info.across());
  int nearest = -1;
  double best = 0.0;
  for (int chain = 0; chain < info.chainCount(); ++chain) {
    const double distance = std::abs(info.chainDistance(chain) - across);
    // The strict comparison lets the lower index win a tie: with lines at 10 and 20, a pick at 15
    // gives chain 0. The test for a negative index lets the first chain set `best`.
    if (nearest < 0 || distance < best) {
      nearest = chain;
      best = distance;
    }
  }
  return nearest;
}

std::intptr_t qorDimMarker(int chain, int point, QorDimPart part)
{
  // The part varies fastest, then the point, then the chain: chain 0, point 2 and kText give 1 + 2
  // * 4 + 2 = 11. Nothing is range-checked, and a point of kDimPointsPerChain or more would read
  // back as one of the next chain.
  return kDimMarkerBase + (std::intptr_t(chain) * kDimPointsPerChain + point) * kDimPartCount +
         int(part);
}

bool qorDimMarkerParts(std::intptr_t marker, int& chain, int& point, QorDimPart& part)
{
  const std::intptr_t value = marker - kDimMarkerBase;
  // The outputs are not touched for a marker outside the range.
  if (value < 0 || value >= QorDimGroupData::kMaxChains * kDimPointsPerChain * kDimPartCount)
    return false;
  // Undoes qorDimMarker from the fastest value up: 11 becomes 10, 10 % 4 gives part 2, 10 / 4
  // gives point 2, and chain 0 remains.
  part = QorDimPart(value % kDimPartCount);
  point = int(value / kDimPartCount % kDimPointsPerChain);
  chain = int(value / kDimPartCount / kDimPointsPerChain);
  return true;
}

void qorDimChainIndexHook(int chain)
{
  // Stored as given, without a check against any group, so a reader tests it against the
  // chainCount() of the group at hand.
  gDimLastChainIndex = chain;
}

int qorDimLastChainIndex()
{
  return gDimLastChainIndex;
}
