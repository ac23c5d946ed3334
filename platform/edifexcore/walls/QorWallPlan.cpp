// QorWallPlan.cpp - component bands as profile rings along a wall's
// baseline, the junction graph found through the spatial tree, and the
// cleanups: nodes cut each arm's bands to the arm's share of the junction,
// T stems run into the wall they meet, and overlapping bands give way by
// priority.
#include "QorWallPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "KyGeBoundBlock3d.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorSpatialTree.h"
#include "QorStreamSpatialTree.h"
#include "QorWallPlanRings.h"

namespace {

KyGePoint2d planOf(const KyGePoint3d& p)
{
  return {p.x, p.y};
}

KyGeVector2d planOf(const KyGeVector3d& v)
{
  return {v.x, v.y};
}

double pointTol()
{
  return KyGeContext::gTol.equalPoint();
}

/// The priority a component has at an end: an override of that end wins.
int priorityAt(const QorDbWall& wall, const QorWallStyleComp* component, int end)
{
  const int base = component ? component->priority() : 0;
  const std::uint16_t id = component ? component->id() : 0;
  for (int i = 0; i < wall.overrides().count(); ++i) {
    const QorWallComponentOverride& o = *wall.overrides().at(i);
    if (o.kind == QorWallComponentOverride::kPriority && o.end == end && o.componentId == id)
      return o.priority;
  }
  return base;
}

} // namespace

std::vector<QorWallBand> qorWallBands(const QorDbWall& wall, const QorDbWallStyle* style)
{
  double first = 0.0, second = 0.0;
  wall.getStyleEdges(style, first, second);
  const double shift = qorWallJustificationShift(wall.justification(), first, second);
  std::vector<QorWallBand> bands;
  const int count = style ? style->componentCount() : 0;
  if (count == 0) {
    const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
    bands.push_back({-1,
                     0,
                     faces.second,
                     faces.first,
                     {priorityAt(wall, nullptr, 0), priorityAt(wall, nullptr, 1)}});
    return bands;
  }
  for (int i = 0; i < count; ++i) {
    const QorWallStyleComp* component = style->componentAt(i);
    const double edge = component->edgeOffset().evaluate(wall.width());
    const double other = edge + component->width().evaluate(wall.width());
    bands.push_back({i,
                     component->id(),
                     std::min(edge, other) + shift,
                     std::max(edge, other) + shift,
                     {priorityAt(wall, component, 0), priorityAt(wall, component, 1)}});
  }
  return bands;
}

QorWallPlanWall QorWallPlanWall::of(const QorDbWall& wall)
{
  QorDbWallStyle* style = wall.openStyle();
  QorWallPlanWall plan = of(wall, style);
  wall.closeStyle(style);
  return plan;
}

QorWallPlanWall QorWallPlanWall::of(const QorDbWall& wall, const QorDbWallStyle* style)
{
  QorWallPlanWall plan(wall.objectId(), wall.baselineGeometry(), qorWallBands(wall, style));
  plan.group = wall.cleanupGroupDefId();
  // No group is the drawing's "Standard" group.
  if (QorDictCleanupGroupDef groups(wall.database()); groups.isValid() && plan.group.isNull())
    plan.group = groups.getStandardRecordId();
  plan.cleanups = !wall.cleanupsDisabled();
  for (int end = 0; end < 2; ++end)
    plan.radius[std::size_t(end)] = wall.cleanupRadius(end);
  for (int i = 0; i < wall.overrides().count(); ++i) {
    const QorWallComponentOverride& o = *wall.overrides().at(i);
    if (o.kind == QorWallComponentOverride::kRadius)
      plan.radius[std::size_t(o.end)] = o.radius;
  }
  for (int i = 0; i < wall.mergeRecords().count(); ++i)
    plan.merges.push_back(wall.mergeRecords().at(i)->wallId);
  return plan;
}

double QorWallPlanWall::leftFace() const
{
  double face = bands.empty() ? 0.0 : bands.front().left;
  for (const QorWallBand& band : bands)
    face = std::max(face, band.left);
  return face;
}

double QorWallPlanWall::rightFace() const
{
  double face = bands.empty() ? 0.0 : bands.front().right;
  for (const QorWallBand& band : bands)
    face = std::min(face, band.right);
  return face;
}

namespace {

// ---- rings ----

void addLine(QorGeRing& ring, const KyGePoint2d& from, const KyGePoint2d& to)
{
  if (!from.isEqualTo(to))
    ring.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(from, to)));
}

/// One side of a band, at the offset, from one distance along to another
/// (either way); arcs stay arcs, the straight runs past the ends lines.
void addSide(QorGeRing& ring, const QorWallBaseline& base, double offset, double from, double to)
{
  std::vector<double> stops{from};
  for (double d : {0.0, base.length()})
    if (d > std::min(from, to) && d < std::max(from, to))
      stops.push_back(d);
  stops.push_back(to);
  std::sort(stops.begin() + 1, stops.end() - 1,
            [&](double a, double b) { return from < to ? a < b : a > b; });
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const double a = stops[i], b = stops[i + 1];
    const KyGePoint2d p = planOf(base.offsetPoint(a, offset));
    const KyGePoint2d q = planOf(base.offsetPoint(b, offset));
    const bool onArc = base.isArc() && std::min(a, b) >= 0.0 && std::max(a, b) <= base.length();
    if (!onArc) {
      addLine(ring, p, q);
      continue;
    }
    const KyGePoint2d m = planOf(base.offsetPoint((a + b) / 2.0, offset));
    ring.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(p, m, q)));
  }
}

/// The band between two offsets from one distance along to another; null
/// when it has no area (an arc band reaching past the centre has none either).
std::unique_ptr<QorGeProfile> bandProfile(const QorWallBaseline& base, double right, double left,
                                          double from, double to)
{
  const double tol = pointTol();
  if (left - right <= tol || to - from <= tol)
    return nullptr;
  if (base.isArc() &&
      (base.radius() - base.turn() * right <= tol || base.radius() - base.turn() * left <= tol))
    return nullptr;
  auto ring = std::make_unique<QorGeRing>();
  addSide(*ring, base, right, from, to);
  addLine(*ring, planOf(base.offsetPoint(to, right)), planOf(base.offsetPoint(to, left)));
  addSide(*ring, base, left, to, from);
  addLine(*ring, planOf(base.offsetPoint(from, left)), planOf(base.offsetPoint(from, right)));
  ring->setOrientation(0);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

std::unique_ptr<QorGeProfile> polygonProfile(const std::vector<KyGePoint2d>& points)
{
  auto ring = std::make_unique<QorGeRing>(points);
  ring->setOrientation(0);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

std::unique_ptr<QorGeProfile> subtracted(std::unique_ptr<QorGeProfile> from,
                                         const QorGeProfile* cut)
{
  if (!from || !cut)
    return from;
  return from->subtract(*cut, KyGeContext::gTol);
}

// ---- the junction graph ----

/// A wall end seen from a node: from the end into the wall, with its faces
/// on the left and right of that direction.
struct QorWallArm {
  int wall = 0;
  int end = 0;
  KyGePoint2d origin;
  KyGeVector2d direction;
  double left = 0.0;
  double right = 0.0;
};

QorWallArm armOf(const QorWallPlanWall& wall, int index, int end)
{
  const double at = end == 0 ? 0.0 : wall.base.length();
  QorWallArm arm;
  arm.wall = index;
  arm.end = end;
  arm.origin = planOf(wall.base.pointAt(at));
  KyGeVector2d tangent = planOf(wall.base.tangentAt(at));
  tangent.normalize();
  arm.direction = end == 0 ? tangent : -tangent;
  // The wall's Y in plan, against the arm's left: a wall seen from below turns its sides.
  const double side = planOf(wall.base.leftAt(at)).dotProduct(arm.direction.perpVector());
  const double a = wall.leftFace() * side, b = wall.rightFace() * side;
  arm.left = std::max(a, b);
  arm.right = std::min(a, b);
  return arm;
}

/// Where the left face of one arm meets the right face of the next arm
/// counter-clockwise; arms in line (or folded onto each other) meet on the
/// first arm's face across the node.
KyGePoint2d cornerOf(const QorWallArm& arm, const QorWallArm& next, const KyGePoint2d& node,
                     double reach)
{
  const KyGePoint2d p = arm.origin + arm.direction.perpVector() * arm.left;
  const KyGePoint2d q = next.origin + next.direction.perpVector() * next.right;
  const KyGePoint2d across = p + arm.direction * (node - p).dotProduct(arm.direction);
  const double cross = arm.direction.crossProduct(next.direction);
  if (std::abs(cross) < 0.02)
    return across;
  const double t = (q - p).crossProduct(next.direction) / cross;
  const KyGePoint2d corner = p + arm.direction * t;
  return corner.distanceTo(node) > reach ? across : corner;
}

} // namespace

/// A band on its way through the cleanups: its cell, and while its region
/// is one straight ring that ring's corners, which the tests of overlap and
/// shown edges read instead of the region. Outside the anonymous namespace:
/// the cleanup's state holds it, and the helpers below build it.
struct QorWallPlanShape {
  QorWallPlanCell cell;
  QorWallRing ring;
};

struct QorWallCleanup::Impl {
  /// The cleanup spatial index: each wall's box, by its index plus one.
  class SpatialTree : public QorSpatialTree {
  public:
    SpatialTree(const std::vector<KyGeBoundBlock3d>& boxes, double baseSize)
        : QorSpatialTree(nullptr, baseSize), mBoxes(boxes)
    {
    }
    Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                     QorStreamSpatialTree& recorder) override
    {
      for (std::int32_t id : ids) {
        recorder.pushId(id);
        recorder.boundBlock(mBoxes[std::size_t(id - 1)]);
        recorder.popId();
      }
      return Kymo::eOk;
    }
    Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>& ids,
                                      QorStreamSpatialTree& recorder) override
    {
      return indexByExtents(ids, recorder);
    }

  private:
    const std::vector<KyGeBoundBlock3d>& mBoxes;
  };

  struct Extent {
    double lowX = 0.0, lowY = 0.0, highX = 0.0, highY = 0.0;
  };

  struct Held {
    std::optional<QorWallPlanWall> wall;
    /// The walls it joins whose boxes meet its own.
    std::optional<std::vector<int>> joined;
    /// The bands with their ends cleaned, before overlaps give way.
    std::optional<std::vector<QorWallPlanShape>> ended;
    /// After overlaps gave way, with their regions only.
    std::optional<std::vector<QorWallPlanShape>> regions;
    /// With the edges that show.
    std::optional<std::vector<QorWallPlanCell>> cells;
  };

  std::vector<Held> walls;
  std::vector<KyGeBoundBlock3d> boxes;
  /// The boxes in plan, read without a call for each of the many a search meets.
  std::vector<Extent> extents;
  std::unordered_map<KyDbObjectId, int> indexOf;
  std::vector<int> freeSlots;
  /// Made with the first wall.
  std::unique_ptr<SpatialTree> tree;
  int cleanCount = 0;
  /// Whether any wall holds cleaned bands: until one does, a wall set or
  /// removed makes nothing stale, and a drawing read with thousands of walls
  /// need not search around each.
  bool derived = false;
  /// Walls whose shown bands were dropped since last taken.
  std::vector<KyDbObjectId> stale;
  const std::vector<QorWallPlanCell> none{};

  static KyGeBoundBlock3d boxOf(const QorWallPlanWall& wall);
  std::vector<int> near(const KyGeBoundBlock3d& box, int self);
  bool joins(int a, int b) const;
  const std::vector<int>& neighbours(int index);
  void invalidateAround(const KyGeBoundBlock3d& box);
  const std::vector<QorWallPlanShape>& ended(int index);
  const std::vector<QorWallPlanShape>& regions(int index);
  const std::vector<QorWallPlanCell>& cells(int index);
  std::vector<QorWallPlanShape> cleanEnds(int index);
  /// The other arms at the end: ends of joining walls within reach.
  std::vector<QorWallArm> nodeArms(int index, int end);
  /// The wall whose baseline the end meets, or -1.
  int stemTarget(int index, int end);
  int priorityNear(int index, const QorWallPlanCell& cell, int other) const;
};

KyGeBoundBlock3d QorWallCleanup::Impl::boxOf(const QorWallPlanWall& wall)
{
  const double grow = std::max({wall.radius[0], wall.radius[1], std::abs(wall.leftFace()),
                                std::abs(wall.rightFace()), pointTol()});
  double lowX = std::min(wall.base.start().x, wall.base.end().x);
  double highX = std::max(wall.base.start().x, wall.base.end().x);
  double lowY = std::min(wall.base.start().y, wall.base.end().y);
  double highY = std::max(wall.base.start().y, wall.base.end().y);
  if (wall.base.isArc()) {
    const KyGePoint3d c = wall.base.centre();
    const double r = wall.base.radius();
    lowX = c.x - r, highX = c.x + r, lowY = c.y - r, highY = c.y + r;
  }
  return KyGeBoundBlock3d(KyGePoint3d(lowX - grow, lowY - grow, -1.0),
                          KyGePoint3d(highX + grow, highY + grow, 1.0));
}

std::vector<int> QorWallCleanup::Impl::near(const KyGeBoundBlock3d& box, int self)
{
  // A wall cleaned alone (one being dragged, one outside a drawing) has no
  // one to meet: its search is skipped, for it runs at every sample.
  if (walls.size() <= 1)
    return {};
  QorSpatialTreeCellArray found;
  tree->queryBoundBlock(found, box);
  std::vector<std::int32_t> ids;
  for (const QorSpatialTreeCell* cell : found)
    cell->collectIds(ids);
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  std::vector<int> result;
  for (std::int32_t id : ids) {
    const int index = id - 1;
    if (index == self || !walls[std::size_t(index)].wall)
      continue;
    const Extent& other = extents[std::size_t(index)];
    if (other.lowX <= high.x && other.highX >= low.x && other.lowY <= high.y &&
        other.highY >= low.y)
      result.push_back(index);
  }
  std::sort(result.begin(), result.end());
  return result;
}

bool QorWallCleanup::Impl::joins(int a, int b) const
{
  const QorWallPlanWall& first = *walls[std::size_t(a)].wall;
  const QorWallPlanWall& second = *walls[std::size_t(b)].wall;
  const auto lists = [](const QorWallPlanWall& wall, KyDbObjectId other) {
    return std::find(wall.merges.begin(), wall.merges.end(), other) != wall.merges.end();
  };
  if (lists(first, second.id) || lists(second, first.id))
    return true;
  return first.cleanups && second.cleanups && first.group == second.group;
}

const std::vector<int>& QorWallCleanup::Impl::neighbours(int index)
{
  Held& held = walls[std::size_t(index)];
  if (held.joined)
    return *held.joined;
  std::vector<int> found = near(boxes[std::size_t(index)], index);
  std::erase_if(found, [&](int other) { return !joins(index, other); });
  held.joined = std::move(found);
  derived = true;
  return *held.joined;
}

std::vector<QorWallArm> QorWallCleanup::Impl::nodeArms(int index, int end)
{
  const QorWallPlanWall& wall = *walls[std::size_t(index)].wall;
  const KyGePoint3d at = end == 0 ? wall.base.start() : wall.base.end();
  std::vector<QorWallArm> arms{armOf(wall, index, end)};
  for (int other : neighbours(index)) {
    const QorWallPlanWall& next = *walls[std::size_t(other)].wall;
    for (int otherEnd = 0; otherEnd < 2; ++otherEnd) {
      const KyGePoint3d there = otherEnd == 0 ? next.base.start() : next.base.end();
      const double reach =
          std::max({wall.radius[std::size_t(end)], next.radius[std::size_t(otherEnd)], pointTol()});
      if (planOf(at).distanceTo(planOf(there)) <= reach)
        arms.push_back(armOf(next, other, otherEnd));
    }
  }
  return arms;
}

int QorWallCleanup::Impl::stemTarget(int index, int end)
{
  const QorWallPlanWall& wall = *walls[std::size_t(index)].wall;
  const KyGePoint3d at = end == 0 ? wall.base.start() : wall.base.end();
  const double reach = std::max(wall.radius[std::size_t(end)], pointTol());
  for (int other : neighbours(index)) {
    const QorWallBaseline& base = walls[std::size_t(other)].wall->base;
    const double along = base.distanceAlong(at);
    if (along <= pointTol() || along >= base.length() - pointTol())
      continue;
    if (planOf(base.pointAt(along)).distanceTo(planOf(at)) <= reach)
      return other;
  }
  return -1;
}

namespace {

/// What the cleanup of one end does to the bands.
struct QorWallEndCut {
  /// How far past the end the bands run before they are cut.
  double extension = 0.0;
  /// Taken from each band near the end (a node: what is not the arm's share).
  std::unique_ptr<QorGeProfile> cutter;
  /// A stem's bands are kept inside this: the wall it meets and its own
  /// bands up to that wall's baseline.
  const QorWallPlanWall* target = nullptr;
  /// 1 when the stem comes from the target's left, -1 from its right.
  int targetSide = 0;
  /// The half of the plane the stem comes from, bounded by that baseline.
  std::unique_ptr<QorGeProfile> side;
};

/// The outline of an arm's share out along its own faces, a little wider
/// than they are: beyond the corners only the arm's own bands lie there.
void addShareSides(std::vector<KyGePoint2d>& points, const QorWallPlanWall& wall,
                   const QorWallArm& arm, double from, double far)
{
  constexpr int kSamples = 12;
  const double margin = 0.01 * (arm.left - arm.right) + 1.0;
  const double length = wall.base.length();
  const double side =
      planOf(wall.base.leftAt(arm.end == 0 ? 0.0 : length)).dotProduct(arm.direction.perpVector());
  const auto face = [&](double t, double offset) {
    return planOf(wall.base.offsetPoint(arm.end == 0 ? t : length - t, offset * side));
  };
  for (int k = 0; k <= kSamples; ++k)
    points.push_back(face(from + (far - from) * k / kSamples, arm.right - margin));
  for (int k = kSamples; k >= 0; --k)
    points.push_back(face(from + (far - from) * k / kSamples, arm.left + margin));
}

/// An arm's part of a node: the corner of its right face with the previous
/// arm's left face, the centre of all the node's corners, and the corner of
/// its left face with the next arm's right face.
struct QorWallShare {
  QorWallArm mine;
  KyGePoint2d node, centre, right, left;
  double size = 0.0;
};

QorWallShare shareOf(std::vector<QorWallArm> arms)
{
  QorWallShare share;
  share.mine = arms.front();
  std::sort(arms.begin(), arms.end(), [](const QorWallArm& a, const QorWallArm& b) {
    return a.direction.angle() < b.direction.angle();
  });
  KyGePoint2d node(0.0, 0.0);
  double thickness = 0.0;
  for (const QorWallArm& arm : arms) {
    node += arm.origin.asVector() / double(arms.size());
    thickness = std::max(thickness, arm.left - arm.right);
  }
  // Two arms meet where their baselines do, when they cross near the ends.
  if (arms.size() == 2 && std::abs(arms[0].direction.crossProduct(arms[1].direction)) > 0.02) {
    const KyGeVector2d d0 = arms[0].direction, d1 = arms[1].direction;
    const double t = (arms[1].origin - arms[0].origin).crossProduct(d1) / d0.crossProduct(d1);
    const KyGePoint2d crossing = arms[0].origin + d0 * t;
    if (crossing.distanceTo(node) <= 2.0 * thickness + arms[0].origin.distanceTo(node))
      node = crossing;
  }
  double spread = 0.0;
  for (const QorWallArm& arm : arms)
    spread = std::max(spread, arm.origin.distanceTo(node));
  const double reach = 50.0 * thickness + spread;
  const std::size_t n = arms.size();
  std::vector<KyGePoint2d> corners(n);
  for (std::size_t k = 0; k < n; ++k)
    corners[k] = cornerOf(arms[k], arms[(k + 1) % n], node, reach);
  share.size = spread + thickness;
  KyGePoint2d centre(0.0, 0.0);
  for (const KyGePoint2d& corner : corners) {
    centre += corner.asVector() / double(n);
    share.size = std::max(share.size, corner.distanceTo(node) + thickness);
  }
  std::size_t at = 0;
  while (!(arms[at].wall == share.mine.wall && arms[at].end == share.mine.end))
    ++at;
  share.node = node;
  share.centre = centre;
  share.right = corners[(at + n - 1) % n];
  share.left = corners[at];
  return share;
}

/// The arm's share of the node: between the corners it makes with its
/// neighbours and out along its own faces, within a box about the node.
QorWallEndCut nodeCut(const QorWallShare& share, const QorWallPlanWall& wall)
{
  const QorWallArm& mine = share.mine;
  const double from = std::max({(share.right - mine.origin).dotProduct(mine.direction),
                                (share.left - mine.origin).dotProduct(mine.direction), 0.0}) +
                      1.0;
  std::vector<KyGePoint2d> outline{share.centre, share.right};
  addShareSides(outline, wall, mine, from, 6.0 * share.size);
  outline.push_back(share.left);
  auto region = polygonProfile(outline);
  const double size = share.size;
  const KyGeVector2d half(3.0 * size, 3.0 * size);
  const KyGeVector2d flip(3.0 * size, -3.0 * size);
  const KyGePoint2d node = share.node;
  auto box = polygonProfile({node - half, node + flip, node + half, node - flip});
  QorWallEndCut cut;
  cut.extension = 2.0 * size;
  cut.cutter = box->subtract(*region, KyGeContext::gTol);
  return cut;
}

/// Which side of the wall it meets a stem comes from, and whether it meets
/// it at all: a stem nearly along that wall's baseline does not.
struct QorWallStem {
  bool meets = false;
  /// 1 when the stem comes from the target's left, -1 from its right.
  int targetSide = 0;
  KyGePoint2d foot;
  KyGeVector2d along;
  double sine = 0.0;
};

QorWallStem stemOf(const QorWallArm& arm, const QorWallBaseline& base, const KyGePoint3d& at)
{
  QorWallStem stem;
  const double distance = base.distanceAlong(at);
  stem.foot = planOf(base.pointAt(distance));
  stem.along = planOf(base.tangentAt(distance));
  stem.along.normalize();
  stem.sine = std::abs(arm.direction.crossProduct(stem.along));
  if (stem.sine < 0.02)
    return stem;
  stem.meets = true;
  // The stem comes from the side its own bands lie on.
  const KyGeVector2d across = stem.along.perpVector();
  const double inward = -arm.direction.dotProduct(across) > 0.0 ? -1.0 : 1.0;
  stem.targetSide = planOf(base.leftAt(distance)).dotProduct(across * inward) > 0.0 ? 1 : -1;
  return stem;
}

/// A stem runs through the wall it meets, past its far face.
QorWallEndCut stemCut(const QorWallPlanWall& stem, int end, const QorWallPlanWall& target)
{
  const QorWallArm arm = armOf(stem, 0, end);
  const KyGePoint3d at = end == 0 ? stem.base.start() : stem.base.end();
  const QorWallStem meeting = stemOf(arm, target.base, at);
  QorWallEndCut cut;
  if (!meeting.meets)
    return cut;
  const KyGeVector2d outward = -arm.direction;
  const KyGeVector2d across = meeting.along.perpVector();
  const KyGePoint2d foot = meeting.foot;
  // Beyond the end the stem goes on straight: where that line meets the baseline.
  const double gap = (foot - arm.origin).dotProduct(across) / outward.dotProduct(across);
  const double depth = std::max(std::abs(target.leftFace()), std::abs(target.rightFace()));
  cut.extension = std::max(0.0, gap) + (depth + (arm.left - arm.right)) / meeting.sine + 1.0;
  cut.target = &target;
  cut.targetSide = meeting.targetSide;
  // The stem's own side of the baseline: a stem at an angle keeps no corner
  // beyond it.
  const double far = stem.base.length() + 4.0 * cut.extension + depth;
  const KyGeVector2d along = meeting.along * far;
  const KyGeVector2d inward = across * (outward.dotProduct(across) > 0.0 ? -far : far);
  cut.side =
      polygonProfile({foot - along, foot + along, foot + along + inward, foot - along + inward});
  return cut;
}

/// The offset across the wall it meets that a stem's band of the priority
/// runs to: through the bands of higher numbers from the face it meets, up
/// to the first band of a number as low or lower (that face, when it is the
/// first).
double stemReachOffset(const QorWallPlanWall& target, int targetSide, int priority)
{
  std::vector<QorWallBand> bands = target.bands;
  // From the side the stem comes from inwards.
  std::sort(bands.begin(), bands.end(), [&](const QorWallBand& a, const QorWallBand& b) {
    return targetSide > 0 ? a.left > b.left : a.right < b.right;
  });
  double reach = targetSide > 0 ? target.leftFace() : target.rightFace();
  for (const QorWallBand& band : bands) {
    if (std::min(band.priority[0], band.priority[1]) <= priority)
      break;
    reach = targetSide > 0 ? std::min(reach, band.right) : std::max(reach, band.left);
  }
  return reach;
}

/// The part of the wall a stem's band of the priority runs into; null when
/// it stops at the face.
std::unique_ptr<QorGeProfile> stemReach(const QorWallEndCut& cut, int priority)
{
  const QorWallPlanWall& target = *cut.target;
  const double face = cut.targetSide > 0 ? target.leftFace() : target.rightFace();
  const double reach = stemReachOffset(target, cut.targetSide, priority);
  const QorWallBaseline& base = target.base;
  return bandProfile(base, std::min(face, reach), std::max(face, reach), 0.0, base.length());
}

// ---- straight walls, cleaned without Booleans ----

/// How one end of a straight wall is cleaned: what it meets there.
struct QorWallEndJoin {
  enum Kind { kFree, kNode, kStem };
  Kind kind = kFree;
  QorWallShare share;
  const QorWallPlanWall* target = nullptr;
  QorWallStem stem;
};

/// Where a band from `low` to `high` across the arm (its left positive)
/// ends: its corners there from low to high. Nothing when the share's
/// corners do not bound the band's run across (the general cut handles
/// that).
std::optional<std::vector<KyGePoint2d>> nodeEnd(const QorWallShare& share, double low, double high)
{
  const KyGeVector2d across = share.mine.direction.perpVector();
  const auto offsetOf = [&](const KyGePoint2d& p) {
    return (p - share.mine.origin).dotProduct(across);
  };
  const double r = offsetOf(share.right), c = offsetOf(share.centre), l = offsetOf(share.left);
  // Arms nearly in line meet on one arm's face, which lies a hair inside
  // the other's (at most 1 - cos(asin 0.02) of the thickness): still its corner.
  const double tol = kQorWallOnOutline + 2.5e-4 * std::abs(l - r);
  if (r > low + tol || l < high - tol || c <= r + tol || c >= l - tol)
    return std::nullopt;
  // Corners at the share's own offsets are taken as they are, so that the
  // bands of the arms about a node meet at the very same points.
  const auto at = [&](double u) {
    if (std::abs(u - r) <= tol)
      return share.right;
    if (std::abs(u - l) <= tol)
      return share.left;
    if (u <= c)
      return share.right + (share.centre - share.right) * ((u - r) / (c - r));
    return share.centre + (share.left - share.centre) * ((u - c) / (l - c));
  };
  std::vector<KyGePoint2d> corners{at(low)};
  if (low < c - tol && c + tol < high)
    corners.push_back(share.centre);
  corners.push_back(at(high));
  return corners;
}

/// Where a stem's band from `low` to `high` across the arm ends in the
/// straight wall it meets: on the line of that wall's offset the band's
/// priority reaches. Nothing when the band passes that wall's ends.
std::optional<std::vector<KyGePoint2d>> stemEnd(const QorWallArm& arm, const QorWallEndJoin& end,
                                                double low, double high, int priority)
{
  const QorWallPlanWall& target = *end.target;
  const double reach = stemReachOffset(target, end.stem.targetSide, priority);
  const KyGePoint2d start = planOf(target.base.start());
  const KyGeVector2d tangent = planOf(target.base.tangentAt(0.0)).normal();
  const KyGeVector2d left = planOf(target.base.leftAt(0.0)).normal();
  const KyGePoint2d line = start + left * reach;
  const KyGeVector2d across = arm.direction.perpVector();
  std::vector<KyGePoint2d> corners;
  for (double u : {low, high}) {
    const KyGePoint2d side = arm.origin + across * u;
    const double s = (line - side).dotProduct(left) / arm.direction.dotProduct(left);
    const KyGePoint2d corner = side + arm.direction * s;
    const double along = (corner - start).dotProduct(tangent);
    if (along < 0.0 || along > target.base.length())
      return std::nullopt;
    corners.push_back(corner);
  }
  return corners;
}

} // namespace

namespace {

/// The bands of a straight wall cleaned straight from the corners at its
/// ends; nothing when an end is not one this can clean (an arc meets it, or
/// the corners do not bound a band), and the general cuts take over.
std::optional<std::vector<QorWallPlanShape>> directBands(const QorWallPlanWall& wall,
                                                         const std::array<QorWallEndJoin, 2>& ends)
{
  if (wall.base.isArc())
    return std::nullopt;
  const double length = wall.base.length();
  const KyGePoint2d start = planOf(wall.base.start());
  const KyGeVector2d tangent = planOf(wall.base.tangentAt(0.0)).normal();
  std::array<QorWallArm, 2> arms{armOf(wall, 0, 0), armOf(wall, 0, 1)};
  std::vector<QorWallPlanShape> shapes;
  for (const QorWallBand& band : wall.bands) {
    QorWallPlanShape& shape = shapes.emplace_back();
    shape.cell.component = band.component;
    shape.cell.priority = band.priority[0];
    if (band.left - band.right <= pointTol() || length <= pointTol())
      continue;
    // Each end's corners from the band's right side to its left.
    std::array<std::vector<KyGePoint2d>, 2> corners;
    for (int end = 0; end < 2; ++end) {
      const QorWallArm& arm = arms[std::size_t(end)];
      const double side =
          planOf(wall.base.leftAt(end == 0 ? 0.0 : length)).dotProduct(arm.direction.perpVector());
      const double low = std::min(band.right * side, band.left * side);
      const double high = std::max(band.right * side, band.left * side);
      const QorWallEndJoin& at = ends[std::size_t(end)];
      std::optional<std::vector<KyGePoint2d>> found;
      if (at.kind == QorWallEndJoin::kNode)
        found = nodeEnd(at.share, low, high);
      else if (at.kind == QorWallEndJoin::kStem)
        found = stemEnd(arm, at, low, high, band.priority[std::size_t(end)]);
      else
        found = std::vector<KyGePoint2d>{arm.origin + arm.direction.perpVector() * low,
                                         arm.origin + arm.direction.perpVector() * high};
      if (!found)
        return std::nullopt;
      if (side < 0.0)
        std::reverse(found->begin(), found->end());
      corners[std::size_t(end)] = std::move(*found);
    }
    // The ends must stay apart, or the band is not one plain ring.
    double startReach = -std::numeric_limits<double>::max();
    double endReach = std::numeric_limits<double>::max();
    for (const KyGePoint2d& p : corners[0])
      startReach = std::max(startReach, (p - start).dotProduct(tangent));
    for (const KyGePoint2d& p : corners[1])
      endReach = std::min(endReach, (p - start).dotProduct(tangent));
    if (endReach - startReach <= kQorWallOnOutline)
      return std::nullopt;
    shape.ring = std::move(corners[1]);
    shape.ring.insert(shape.ring.end(), corners[0].rbegin(), corners[0].rend());
    // Seen from below, the wall's left is on the right in plan.
    if (tangent.crossProduct(planOf(wall.base.leftAt(0.0))) < 0.0)
      std::reverse(shape.ring.begin(), shape.ring.end());
    shape.cell.region = qorWallRingProfile(shape.ring);
  }
  return shapes;
}

/// The bands cut at each end by the profile Booleans.
std::vector<QorWallPlanShape> cutBands(const QorWallPlanWall& wall,
                                       const std::array<QorWallEndJoin, 2>& ends)
{
  std::array<QorWallEndCut, 2> cuts;
  for (int end = 0; end < 2; ++end) {
    const QorWallEndJoin& at = ends[std::size_t(end)];
    if (at.kind == QorWallEndJoin::kNode)
      cuts[std::size_t(end)] = nodeCut(at.share, wall);
    else if (at.kind == QorWallEndJoin::kStem)
      cuts[std::size_t(end)] = stemCut(wall, end, *at.target);
  }
  const double length = wall.base.length();
  std::vector<QorWallPlanShape> result;
  for (const QorWallBand& band : wall.bands) {
    QorWallPlanShape& shape = result.emplace_back();
    shape.cell.component = band.component;
    shape.cell.priority = band.priority[0];
    auto region = bandProfile(wall.base, band.right, band.left, -cuts[0].extension,
                              length + cuts[1].extension);
    for (int end = 0; end < 2 && region; ++end) {
      const QorWallEndCut& cut = cuts[std::size_t(end)];
      region = subtracted(std::move(region), cut.cutter.get());
      if (!cut.target || !region)
        continue;
      const double from = end == 0 ? -cut.extension : -cuts[0].extension;
      const double to = end == 1 ? length + cut.extension : length + cuts[1].extension;
      auto keep = bandProfile(wall.base, band.right, band.left, from, to);
      if (keep && cut.side)
        keep = keep->intersectWith(*cut.side, KyGeContext::gTol);
      // Outside the wall it meets the stem is its own; inside, as far as it reaches.
      const QorWallBaseline& there = cut.target->base;
      const auto body =
          bandProfile(there, cut.target->rightFace(), cut.target->leftFace(), 0.0, there.length());
      keep = subtracted(std::move(keep), body.get());
      const auto into = stemReach(cut, band.priority[std::size_t(end)]);
      if (keep && into)
        keep = keep->unionWith(*into, KyGeContext::gTol);
      region = keep ? region->intersectWith(*keep, KyGeContext::gTol) : nullptr;
    }
    shape.cell.region = std::move(region);
  }
  return result;
}

} // namespace

std::vector<QorWallPlanShape> QorWallCleanup::Impl::cleanEnds(int index)
{
  const QorWallPlanWall& wall = *walls[std::size_t(index)].wall;
  std::array<QorWallEndJoin, 2> ends;
  for (int end = 0; end < 2; ++end) {
    QorWallEndJoin& at = ends[std::size_t(end)];
    const std::vector<QorWallArm> arms = nodeArms(index, end);
    if (arms.size() > 1) {
      at.kind = QorWallEndJoin::kNode;
      at.share = shareOf(arms);
      continue;
    }
    const int target = stemTarget(index, end);
    if (target < 0)
      continue;
    at.target = &*walls[std::size_t(target)].wall;
    at.stem = stemOf(armOf(wall, 0, end), at.target->base,
                     end == 0 ? wall.base.start() : wall.base.end());
    // A stem along the wall it reaches is left free.
    at.kind = at.stem.meets ? QorWallEndJoin::kStem : QorWallEndJoin::kFree;
  }
  if (auto direct = directBands(wall, ends))
    return std::move(*direct);
  return cutBands(wall, ends);
}

const std::vector<QorWallPlanShape>& QorWallCleanup::Impl::ended(int index)
{
  Held& held = walls[std::size_t(index)];
  if (!held.ended)
    held.ended = cleanEnds(index);
  derived = true;
  return *held.ended;
}

int QorWallCleanup::Impl::priorityNear(int index, const QorWallPlanCell& cell, int other) const
{
  const QorWallPlanWall& wall = *walls[std::size_t(index)].wall;
  const auto band = std::find_if(wall.bands.begin(), wall.bands.end(), [&](const QorWallBand& b) {
    return b.component == cell.component;
  });
  if (band == wall.bands.end())
    return cell.priority;
  // Most bands have one number at both ends: no need to find the nearer.
  if (band->priority[0] == band->priority[1])
    return band->priority[0];
  const QorWallBaseline& there = walls[std::size_t(other)].wall->base;
  const auto gap = [&](const KyGePoint3d& p) {
    return planOf(there.pointAt(there.distanceAlong(p))).distanceTo(planOf(p));
  };
  const int end = gap(wall.base.end()) < gap(wall.base.start()) ? 1 : 0;
  return band->priority[std::size_t(end)];
}

const std::vector<QorWallPlanShape>& QorWallCleanup::Impl::regions(int index)
{
  Held& held = walls[std::size_t(index)];
  if (held.regions)
    return *held.regions;
  ++cleanCount;
  std::vector<QorWallPlanShape> result = ended(index);
  for (int other : neighbours(index)) {
    const std::vector<QorWallPlanShape>& theirs = ended(other);
    for (QorWallPlanShape& shape : result) {
      const int mine = priorityNear(index, shape.cell, other);
      for (const QorWallPlanShape& their : theirs) {
        const int priority = priorityNear(other, their.cell, index);
        // The lower number keeps the overlap; of equals, the wall held first.
        const bool wins = priority < mine || (priority == mine && other < index);
        if (!wins || !shape.cell.region || !their.cell.region)
          continue;
        // Bands that only touch, as at a node, are left as they are.
        if (!shape.ring.empty() && !their.ring.empty() &&
            !qorWallRingsOverlap(shape.ring, their.ring))
          continue;
        shape.cell.region = shape.cell.region->subtract(*their.cell.region, KyGeContext::gTol);
        shape.ring.clear();
      }
    }
  }
  held.regions = std::move(result);
  derived = true;
  return *held.regions;
}

namespace {

/// Whether the point lies in or on one of the regions.
bool isCovered(const KyGePoint2d& point, const std::vector<const QorGeProfile*>& regions)
{
  return std::any_of(regions.begin(), regions.end(), [&](const QorGeProfile* region) {
    return region->classifyPoint(point) != QorGeProfile::kOutside;
  });
}

/// The pieces of the segment's curve outside the regions.
void addShownPieces(const KyGeCurve2d& curve, const std::vector<const QorGeProfile*>& regions,
                    std::vector<std::shared_ptr<const KyGeCurve2d>>& edges)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  std::vector<double> params{interval.lowerBound(), interval.upperBound()};
  for (const QorGeProfile* region : regions)
    for (int r = 0; r < region->numRings(); ++r) {
      const QorGeRing& ring = *region->ringAt(r);
      for (int s = 0; s < ring.numSegments(); ++s) {
        std::vector<KyGePoint2d> points;
        auto* other = const_cast<QorGeSegment2d*>(ring.segmentAt(s))->curve();
        if (other && curve.intersectWith(*other, points))
          for (const KyGePoint2d& p : points)
            params.push_back(curve.paramOf(p));
      }
    }
  std::sort(params.begin(), params.end());
  for (std::size_t i = 0; i + 1 < params.size(); ++i) {
    const double a = params[i], b = params[i + 1];
    if (b - a <= 1e-9 || isCovered(curve.evalPoint((a + b) / 2.0), regions))
      continue;
    std::unique_ptr<KyGeCurve2d> piece = curve.copy();
    piece->setInterval(KyGeInterval(a, b));
    edges.push_back(std::move(piece));
  }
}

} // namespace

const std::vector<QorWallPlanCell>& QorWallCleanup::Impl::cells(int index)
{
  Held& held = walls[std::size_t(index)];
  if (held.cells)
    return *held.cells;
  // Held, not copied: cleaning the others touches no wall's but their own.
  const std::vector<QorWallPlanShape>& shapes = regions(index);
  const std::vector<int>& others = neighbours(index);
  std::vector<QorWallPlanCell> result;
  for (const QorWallPlanShape& shape : shapes) {
    QorWallPlanCell& cell = result.emplace_back(shape.cell);
    if (!cell.region)
      continue;
    std::vector<const QorWallPlanShape*> equals;
    for (int other : others)
      for (const QorWallPlanShape& their : regions(other))
        if (their.cell.region &&
            priorityNear(other, their.cell, index) == priorityNear(index, cell, other))
          equals.push_back(&their);
    const bool straight =
        !shape.ring.empty() && std::all_of(equals.begin(), equals.end(),
                                           [](const auto* their) { return !their->ring.empty(); });
    if (straight) {
      std::vector<const QorWallRing*> rings;
      for (const QorWallPlanShape* their : equals)
        rings.push_back(&their->ring);
      qorWallRingShownEdges(shape.ring, rings, cell.edges);
      continue;
    }
    std::vector<const QorGeProfile*> regions;
    for (const QorWallPlanShape* their : equals)
      regions.push_back(their->cell.region.get());
    for (int r = 0; r < cell.region->numRings(); ++r) {
      const QorGeRing& ring = *cell.region->ringAt(r);
      for (int s = 0; s < ring.numSegments(); ++s)
        if (auto* curve = const_cast<QorGeSegment2d*>(ring.segmentAt(s))->curve())
          addShownPieces(*curve, regions, cell.edges);
    }
  }
  held.cells = std::move(result);
  derived = true;
  return *held.cells;
}

void QorWallCleanup::Impl::invalidateAround(const KyGeBoundBlock3d& box)
{
  if (!derived)
    return;
  // The ends of walls near the change, their overlaps one wall further and
  // the edges one further again depend on it. Joining is symmetric, and a
  // wall whose joins are not held has nothing cleaned that others read, so
  // the walls held as joined stand for the walls that depend on each.
  std::vector<int> touched = near(box, -1);
  std::vector<int> overlaps = touched;
  for (int index : touched) {
    Held& held = walls[std::size_t(index)];
    if (held.joined)
      overlaps.insert(overlaps.end(), held.joined->begin(), held.joined->end());
    held.ended.reset();
  }
  std::sort(overlaps.begin(), overlaps.end());
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());
  std::vector<int> shown = overlaps;
  for (int index : overlaps) {
    Held& held = walls[std::size_t(index)];
    held.regions.reset();
    if (held.joined)
      shown.insert(shown.end(), held.joined->begin(), held.joined->end());
  }
  for (int index : shown) {
    Held& held = walls[std::size_t(index)];
    if (held.cells)
      stale.push_back(held.wall->id);
    held.cells.reset();
  }
  // Their joins are found again: the change may have made or ended some.
  for (int index : touched)
    walls[std::size_t(index)].joined.reset();
}

QorWallCleanup::QorWallCleanup() : mImpl(std::make_unique<Impl>()) {}

QorWallCleanup::~QorWallCleanup() = default;

void QorWallCleanup::setWall(const QorWallPlanWall& wall)
{
  Impl& impl = *mImpl;
  int index = 0;
  if (const auto found = impl.indexOf.find(wall.id); found != impl.indexOf.end()) {
    index = found->second;
    impl.invalidateAround(impl.boxes[std::size_t(index)]);
    impl.tree->remove(index + 1);
  } else if (!impl.freeSlots.empty()) {
    index = impl.freeSlots.back();
    impl.freeSlots.pop_back();
  } else {
    index = static_cast<int>(impl.walls.size());
    impl.walls.emplace_back();
    impl.boxes.emplace_back();
    impl.extents.emplace_back();
  }
  const KyGeBoundBlock3d box = Impl::boxOf(wall);
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  // The index's cells follow the first wall's size, for the drawing's units
  // are not known here: with cells of about a wall's length most walls lie
  // in one to four, and a search about one meets few others.
  if (!impl.tree)
    impl.tree = std::make_unique<Impl::SpatialTree>(impl.boxes,
                                                    2.0 * std::max(high.x - low.x, high.y - low.y));
  impl.indexOf[wall.id] = index;
  Impl::Held& held = impl.walls[std::size_t(index)];
  held = Impl::Held();
  held.wall = wall;
  impl.boxes[std::size_t(index)] = box;
  impl.extents[std::size_t(index)] = {low.x, low.y, high.x, high.y};
  impl.tree->markPending(index + 1);
  impl.invalidateAround(impl.boxes[std::size_t(index)]);
}

void QorWallCleanup::removeWall(KyDbObjectId id)
{
  Impl& impl = *mImpl;
  const auto found = impl.indexOf.find(id);
  if (found == impl.indexOf.end())
    return;
  const int index = found->second;
  impl.invalidateAround(impl.boxes[std::size_t(index)]);
  impl.tree->remove(index + 1);
  impl.walls[std::size_t(index)] = Impl::Held();
  impl.freeSlots.push_back(index);
  impl.indexOf.erase(found);
}

bool QorWallCleanup::contains(KyDbObjectId id) const
{
  return mImpl->indexOf.count(id) != 0;
}

const std::vector<QorWallPlanCell>& QorWallCleanup::cells(KyDbObjectId id)
{
  const auto found = mImpl->indexOf.find(id);
  return found == mImpl->indexOf.end() ? mImpl->none : mImpl->cells(found->second);
}

std::vector<KyDbObjectId> QorWallCleanup::neighbours(KyDbObjectId id)
{
  std::vector<KyDbObjectId> ids;
  const auto found = mImpl->indexOf.find(id);
  if (found == mImpl->indexOf.end())
    return ids;
  for (int other : mImpl->neighbours(found->second))
    ids.push_back(mImpl->walls[std::size_t(other)].wall->id);
  return ids;
}

bool QorWallCleanup::endJoins(KyDbObjectId id, int end)
{
  const auto found = mImpl->indexOf.find(id);
  if (found == mImpl->indexOf.end() || (end != 0 && end != 1))
    return false;
  return mImpl->nodeArms(found->second, end).size() > 1 ||
         mImpl->stemTarget(found->second, end) >= 0;
}

std::vector<KyDbObjectId> QorWallCleanup::takeStaleWalls()
{
  std::vector<KyDbObjectId> taken = std::exchange(mImpl->stale, {});
  std::sort(taken.begin(), taken.end());
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  return taken;
}

int QorWallCleanup::cleanCount() const
{
  return mImpl->cleanCount;
}
