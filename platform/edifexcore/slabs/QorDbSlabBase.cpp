// QorDbSlabBase.cpp - slab values, planes and volume, outline operations,
// interferences, refusals, filing and listing; slabs and roof slabs.
#include "QorDbSlabBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <string>

#include "FormixBody.h"
#include "KyGeContext.h"
#include "KyGeLine2d.h"
#include "KyGeLine3d.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorGePoints.h"
#include "QorGeProfile.h"
#include "QorSlabAutomation.h"
#include "QorSlabBody.h"
#include "QorSlabStyles.h"

// Keeps a slab's values in one data record and derives its planes, volume and body from them.
// Setters check their input and then write through change(), which asks for write access first.
// Trims, cuts and mitres work on a copy of the plan outline and put it back through setOutline or
// reshape, so a refused step leaves the held outline alone. The body is made when asked for and
// remade once the record differs from the one it was made from; update() forces this, since
// interfering objects can change without the slab. Slabs and roof slabs differ here in style
// class, starting slope, class id and standard style.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbSlabBase, QorDbGeo, 893, "QOR_SLAB_BASE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbSlabBase, QorDbGeo)
QOR_EDIFEX_DEFINE_CLASS(QorDbSlab, QorDbSlabBase, 893, "QOR_SLAB")
QOR_EDIFEX_DEFINE_CLASS(QorDbRoofSlab, QorDbSlabBase, 893, "QOR_ROOFSLAB")

Kymo::ErrorStatus qorOpenSlab(QorDbSlab*& slab, KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return QorDbSlab::open(slab, id, mode, openErased);
}

Kymo::ErrorStatus qorOpenRoofSlab(QorDbRoofSlab*& slab, KyDbObjectId id, KyDbOpenMode mode,
                                  bool openErased)
{
  return QorDbRoofSlab::open(slab, id, mode, openErased);
}

namespace {

/// At most this many objects change one slab's body: more is a damaged record.
constexpr int kQorSlabMaxInterferences = 100000;

// Refuses NaN and infinity as well as zero and negative values.
bool slabValueIsPositive(double value)
{
  return std::isfinite(value) && value > 0.0;
}

// The limit of 90 degrees is itself excluded: volume() and body() divide by the cosine of the
// slope, and traceOf() by the top normal's z, which is that cosine. Negative slopes are allowed
// and fall along the slope direction.
bool slabSlopeInRange(double slope)
{
  return std::isfinite(slope) && std::abs(slope) < std::numbers::pi / 2.0;
}

bool slabPointIsFinite(const KyGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

bool QorSlabData::isValid() const
{
  // A slab not yet given an outline files none, and reads back so.
  const bool outlineInRange = outline.isValid() || outline == QorSlabOutline();
  if (damaged || !slabValueIsPositive(thickness) || !slabSlopeInRange(slope) ||
      !slabPointIsFinite(pivot) || !std::isfinite(horizontalOffset) ||
      !std::isfinite(verticalOffset) || !outlineInRange)
    return false;
  // Interferences are checked one by one and their ids collected for the repeat test. Ids 7, 3, 7
  // sort to 3, 7, 7, and the equal neighbours make the record invalid. addInterference refuses the
  // same repeat when an object is added.
  std::vector<KyDbObjectId> ids;
  ids.reserve(interferences.size());
  for (const auto& interference : interferences) {
    if (!interference.isValid())
      return false;
    ids.push_back(interference.objectId);
  }
  // Sorted, so a record of many interferences is checked for repeats in n log n.
  std::ranges::sort(ids);
  return std::ranges::adjacent_find(ids) == ids.end();
}

// One list of fields serves whatever F does with them. The order and the group codes belong to the
// filed format, so moving or renumbering a field would no longer match existing records. The
// damaged flag goes to the counted list at the end, and isValid refuses a record that has it set.
template <class F> void QorSlabData::fields(F& f)
{
  f.real(40, thickness);
  f.real(41, slope);
  f.point(140, pivot);
  f.real(42, horizontalOffset);
  f.real(43, verticalOffset);
  f.id(340, styleId);
  outline.fields(f);
  qorSlabCountedFields(f, 97, interferences, kQorSlabMaxInterferences, damaged);
}

QorDbSlabBase::QorDbSlabBase() = default;

QorDbSlabBase::~QorDbSlabBase() = default;

// The angle is 30 degrees, and stands until setSlope or applyStyleDefaults replaces it.
QorDbRoofSlab::QorDbRoofSlab()
{
  // A roof slab starts as the pitch a roof most often has.
  setSlope(std::numbers::pi / 6.0);
}

KyRxClass* QorDbSlabBase::styleClass() const
{
  return QorDbSlabStyle::desc();
}

KyRxClass* QorDbSlab::styleClass() const
{
  return QorDbSlabStyle::desc();
}

// Decides which styles a roof slab takes: setStyleId and audit compare a style's class with this
// one.
KyRxClass* QorDbRoofSlab::styleClass() const
{
  return QorDbRoofSlabStyle::desc();
}

// The write check comes before the change is applied, so a refused slab keeps its data. The
// callers validate their values beforehand; nothing is checked here but access.
template <class Change> Kymo::ErrorStatus QorDbSlabBase::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

// A style that fixes the thickness allows its own value alone: with 200 fixed, setting 200
// succeeds and 250 gives eNotApplicable. The comparison is exact, without a tolerance. When there
// is no style, or it does not open, just the range counts.
Kymo::ErrorStatus QorDbSlabBase::setThickness(double thickness)
{
  if (!slabValueIsPositive(thickness))
    return Kymo::eInvalidInput;
  QorSlabStyleBase* style = nullptr;
  if (!mData.styleId.isNull() &&
      QorSlabStyleBase::openStyle(style, mData.styleId, KyDbOpenMode::eForRead) == Kymo::eOk) {
    const bool fixedOtherwise = style->fixesThickness() && style->fixedThickness() != thickness;
    // The answer is worked out before this and kept in a local, so the style is closed on both
    // ways out.
    style->close();
    if (fixedOtherwise)
      return Kymo::eNotApplicable;
  }
  return change([&] { mData.thickness = thickness; });
}

Kymo::ErrorStatus QorDbSlabBase::setSlope(double slope)
{
  if (!slabSlopeInRange(slope))
    return Kymo::eInvalidInput;
  return change([&] { mData.slope = slope; });
}

Kymo::ErrorStatus QorDbSlabBase::setPivot(const KyGePoint3d& pivot)
{
  if (!slabPointIsFinite(pivot))
    return Kymo::eInvalidInput;
  return change([&] { mData.pivot = pivot; });
}

Kymo::ErrorStatus QorDbSlabBase::setHorizontalOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  return change([&] { mData.horizontalOffset = offset; });
}

Kymo::ErrorStatus QorDbSlabBase::setVerticalOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  return change([&] { mData.verticalOffset = offset; });
}

// The style's class must be exactly the slab's style class, so a class derived from it is refused
// too. Thickness and slope stay as they are; applyStyleDefaults is the call that takes them from
// the style.
Kymo::ErrorStatus QorDbSlabBase::setStyleId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  QorSlabStyleBase* style = nullptr;
  if (QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  const bool fits = style->isA() == styleClass();
  style->close();
  if (!fits)
    return Kymo::eNotThatKindOfClass;
  return change([&] { mData.styleId = id; });
}

Kymo::ErrorStatus QorDbSlabBase::applyStyleDefaults()
{
  QorSlabStyleBase* style = nullptr;
  if (auto es = QorSlabStyleBase::openStyle(style, mData.styleId, KyDbOpenMode::eForRead);
      es != Kymo::eOk)
    return es;
  // The values are copied out while the style is open, as its pointer must not be used after
  // close(). The thickness passes through thicknessFor, so the style has the last word on its own
  // default.
  const double thickness = style->thicknessFor(style->defaultThickness());
  const double slope = style->defaultSlope();
  style->close();
  return change([&] {
    mData.thickness = thickness;
    mData.slope = slope;
  });
}

bool QorDbSlabBase::isSloped() const
{
  return std::abs(mData.slope) > KyGeContext::gTol.equalVector();
}

// The slab's x direction laid flat in plan and brought to unit length. An x direction that stands
// upright has no plan part, and the world X axis takes its place, so callers always get a
// horizontal unit vector.
KyGeVector3d QorDbSlabBase::slopeDirection() const
{
  const KyGeVector3d x = xDirection();
  const KyGeVector3d plan(x.x, x.y, 0.0);
  return plan.isZeroLength() ? KyGeVector3d::kXAxis : plan.normal();
}

// The face passes through the pivot moved by both offsets, and rises along d for a positive slope.
// With d along X and a slope of 30 degrees the normal is (-0.5, 0, 0.87): 100 further along X the
// face is about 57.7 higher. The normal's z is the cosine of the slope, thus above zero for a
// slope in range.
KyGePlane QorDbSlabBase::topPlane() const
{
  const KyGeVector3d d = slopeDirection();
  const KyGePoint3d origin =
      mData.pivot + d * mData.horizontalOffset + KyGeVector3d(0.0, 0.0, mData.verticalOffset);
  const double s = std::sin(mData.slope), c = std::cos(mData.slope);
  return KyGePlane(origin, KyGeVector3d(-s * d.x, -s * d.y, c));
}

// The thickness is measured square to the face, not straight down. At 60 degrees a thickness of
// 200 is 400 along a vertical line, as the cosine is 0.5; volume() and body() use that plumb
// value.
KyGePlane QorDbSlabBase::bottomPlane() const
{
  const KyGePlane top = topPlane();
  return KyGePlane(top.pointOnPlane() - top.normal() * mData.thickness, top.normal());
}

// Worked out from the data alone, without the body, so interfering objects do not change it. A
// grown area of 10 with a thickness of 0.2 at 60 degrees gives 10 * 0.2 / 0.5 = 4.
double QorDbSlabBase::volume() const
{
  // Plumb edges make the plan area, overhangs and all, times the plumb thickness.
  return qorSlabGrownArea(mData.outline) * mData.thickness / std::cos(mData.slope);
}

Kymo::ErrorStatus QorDbSlabBase::setOutline(const QorSlabOutline& outline)
{
  if (!outline.isValid())
    return Kymo::eSetterFailed;
  return change([&] { mData.outline = outline; });
}

namespace {

/// Whether a direction can carry points onto the plan.
bool slabCanProjectAlong(const KyGeVector3d& direction)
{
  return std::isfinite(direction.z) && std::abs(direction.z) > KyGeContext::gTol.equalVector() &&
         std::isfinite(direction.x) && std::isfinite(direction.y);
}

/// The points carried along the direction down onto the plan.
std::vector<KyGePoint2d> slabPlanAlong(const std::vector<KyGePoint3d>& points,
                                       const KyGeVector3d& direction)
{
  std::vector<KyGePoint2d> plan;
  plan.reserve(points.size());
  for (const KyGePoint3d& p : points) {
    // The point slides along the direction until its z is zero. From (10, 0, 50) along (1, 0, -1)
    // the factor is -50, which lands at (60, 0, 0); the sign and length of the direction make no
    // difference.
    const KyGePoint3d down = p - direction * (p.z / direction.z);
    plan.emplace_back(down.x, down.y);
  }
  return plan;
}

/// The edges of an outline drawn anew take the edge styles of a roof-slab
/// style that assigns them: the first edge its first-edge style, or the
/// general one as every other edge.
void slabTakeStyleEdgeStyles(KyDbObjectId styleId, QorSlabOutline& outline)
{
  KyDbObject* opened = nullptr;
  if (styleId.isNull() || kyDbOpenObject(opened, styleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  const QorDbRoofSlabStyle* style = QorDbRoofSlabStyle::cast(opened);
  // The cast gives null for a style of another class, and then no edge changes. The ids are copied
  // out here so that the style can be closed before the outline is worked on.
  const bool assigns = style && style->assignsEdgeStyles();
  const KyDbObjectId general = assigns ? style->edgeStyleId() : KyDbObjectId();
  const KyDbObjectId first = assigns ? style->firstEdgeStyleId() : KyDbObjectId();
  opened->close();
  // Counts on across the rings, so the first-edge style goes to a single edge, the first of the
  // first ring, and the edges of holes take the general one. A null style leaves an edge as it
  // was.
  int index = 0;
  for (int r = 0; r < outline.ringCount(); ++r)
    for (int e = 0; e < outline.ringAt(r)->count(); ++e, ++index) {
      const KyDbObjectId wanted = index == 0 && !first.isNull() ? first : general;
      if (wanted.isNull())
        continue;
      QorSlabEdge edge = *outline.edgeAt(r, e);
      edge.edgeStyleId = wanted;
      outline.setEdge(r, e, edge);
    }
}

} // namespace

// Builds the whole outline aside, so a ring that is refused leaves the slab with its old one.
// Edges take their styles before setOutline, because they are written to the slab together with
// the rings.
Kymo::ErrorStatus
QorDbSlabBase::setOutlineProjected(const std::vector<std::vector<KyGePoint3d>>& rings,
                                   const KyGeVector3d& direction)
{
  if (!slabCanProjectAlong(direction))
    return Kymo::eInvalidInput;
  QorSlabOutline outline;
  for (const std::vector<KyGePoint3d>& ring : rings)
    if (outline.addRing(QorSlabOutline::ringOf(slabPlanAlong(ring, direction))) != Kymo::eOk)
      return Kymo::eSetterFailed;
  slabTakeStyleEdgeStyles(mData.styleId, outline);
  return setOutline(outline);
}

Kymo::ErrorStatus QorDbSlabBase::addHoleProjected(const std::vector<KyGePoint3d>& points,
                                                  const KyGeVector3d& direction)
{
  if (!slabCanProjectAlong(direction))
    return Kymo::eInvalidInput;
  const std::vector<KyGePoint2d> plan = slabPlanAlong(points, direction);
  // Any error from changeOutline is reported as eSetterFailed, in line with the other outline
  // setters.
  const Kymo::ErrorStatus es =
      changeOutline([&](QorSlabOutline& outline) { return outline.addHole(plan); });
  return es == Kymo::eOk ? Kymo::eOk : Kymo::eSetterFailed;
}

// Changes the overhang in a copy of the held record, so the edge's id matches and its other values
// go back unchanged through setEdgeRecord, which also does the checking.
Kymo::ErrorStatus QorDbSlabBase::setEdgeOverhang(int ring, int edge, double overhang)
{
  const QorSlabEdge* held = mData.outline.edgeAt(ring, edge);
  if (!held)
    return Kymo::eInvalidIndex;
  QorSlabEdge record = *held;
  record.overhang = overhang;
  return setEdgeRecord(ring, edge, record);
}

Kymo::ErrorStatus QorDbSlabBase::setEdgeRecord(int ring, int edge, const QorSlabEdge& record)
{
  const QorSlabEdge* held = mData.outline.edgeAt(ring, edge);
  if (!held)
    return Kymo::eInvalidIndex;
  if (!record.isValid() || record.id != held->id)
    return Kymo::eInvalidInput;
  // Starts from the held edge and takes over four values, so whatever else the edge carries cannot
  // be changed through a record. The id must already match.
  QorSlabEdge taken = *held;
  taken.overhang = record.overhang;
  taken.angle = record.angle;
  taken.orientation = record.orientation;
  taken.edgeStyleId = record.edgeStyleId;
  // An unchanged record ends here without asking for write access.
  if (taken == *held)
    return Kymo::eOk;
  return change([&] { mData.outline.setEdge(ring, edge, taken); });
}

Kymo::ErrorStatus QorDbSlabBase::removeHoleAt(const KyGePoint3d& point)
{
  // The point is taken straight down: its z is dropped, whatever the slope of the slab.
  return changeOutline(
      [&](QorSlabOutline& outline) { return outline.removeHoleAt(KyGePoint2d(point.x, point.y)); });
}

// Gives the line in plan where the plane cuts the top face, directed so that the part behind the
// plane lies to its left, as keepLeftOf needs. False when the faces do not meet or when their line
// is vertical and so has no direction in plan.
bool QorDbSlabBase::traceOf(const KyGePlane& plane, KyGePoint2d& point,
                            KyGeVector2d& direction) const
{
  const KyGePlane top = topPlane();
  KyGeLine3d line;
  if (!top.intersectWith(plane, line))
    return false;
  const KyGePoint3d on = line.pointOnLine();
  const KyGeVector3d along = line.direction();
  direction = KyGeVector2d(along.x, along.y);
  if (direction.isZeroLength())
    return false;
  direction = direction.normal();
  point = KyGePoint2d(on.x, on.y);
  // The side kept lies left: a point there, lifted onto the top face, must
  // be behind the plane.
  const KyGePoint2d left = point + direction.perpVector();
  const KyGeVector3d n = top.normal();
  const KyGePoint3d origin = top.pointOnPlane();
  // Solves the top face's plane equation for z at the plan point. With a normal of (-0.71, 0,
  // 0.71), a point 100 further along X than the origin lies 100 higher.
  const double z = origin.z - (n.x * (left.x - origin.x) + n.y * (left.y - origin.y)) / n.z;
  if (plane.signedDistanceTo(KyGePoint3d(left.x, left.y, z)) > 0.0)
    direction = -direction;
  return true;
}

// Takes the outline by value, since split() leaves one part in it and returns the others. The
// caller's list is added to after setOutline succeeded, so a refusal leaves both the slab and that
// list as they were; a null list drops the other parts.
Kymo::ErrorStatus QorDbSlabBase::reshape(QorSlabOutline changed, std::vector<QorSlabOutline>* rest)
{
  std::vector<QorSlabOutline> parts = changed.split();
  if (auto es = setOutline(changed); es != Kymo::eOk)
    return es;
  if (rest)
    std::move(parts.begin(), parts.end(), std::back_inserter(*rest));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbSlabBase::trimByPlane(const KyGePlane& plane,
                                             std::vector<QorSlabOutline>* rest)
{
  KyGePoint2d point;
  KyGeVector2d direction;
  if (!traceOf(plane, point, direction))
    return Kymo::eNotApplicable;
  QorSlabOutline changed = mData.outline;
  if (auto es = changed.keepLeftOf(KyGeLine2d(point, direction)); es != Kymo::eOk)
    return es;
  return reshape(std::move(changed), rest);
}

Kymo::ErrorStatus QorDbSlabBase::combine(const QorSlabOutline& other,
                                         QorSlabOutline::Boolean operation,
                                         std::vector<QorSlabOutline>* rest)
{
  if (!other.isValid())
    return Kymo::eSetterFailed;
  QorSlabOutline changed = mData.outline;
  // A result that falls apart keeps its largest part; reshape hands on the rest.
  if (auto es = changed.combine(other, operation); es != Kymo::eOk && es != Kymo::eNotApplicable)
    return es;
  return reshape(std::move(changed), rest);
}

// Keeping the inside is an intersection with the cutter, and cutting it away a subtraction.
Kymo::ErrorStatus QorDbSlabBase::cutBy(const QorSlabOutline& cutter, bool keepInside,
                                       std::vector<QorSlabOutline>* rest)
{
  return combine(
      cutter, keepInside ? QorSlabOutline::Boolean::kIntersect : QorSlabOutline::Boolean::kSubtract,
      rest);
}

namespace {

/// How far from the centre the outline reaches: each vertex, and twice the
/// radius past it for an arc, which bounds every point of the arc.
double slabReachFrom(const QorSlabOutline& outline, const KyGePoint2d& centre)
{
  double reach = 0.0;
  for (int r = 0; r < outline.ringCount(); ++r) {
    const QorSlabRing& ring = *outline.ringAt(r);
    for (int i = 0; i < ring.count(); ++i) {
      const QorSlabVertex& v = ring.vertices[std::size_t(i)];
      double past = 0.0;
      if (v.bulge != 0.0) {
        const double chord =
            v.point.distanceTo(ring.vertices[std::size_t((i + 1) % ring.count())].point);
        // The radius of an arc is chord * (1 + b * b) / (4 * |b|), so this is twice that. A half
        // circle has bulge 1: with a chord of 10 it gives 10 * 2 / 2 = 10, its diameter.
        past = chord * (1.0 + v.bulge * v.bulge) / (2.0 * std::abs(v.bulge));
      }
      reach = std::max(reach, centre.distanceTo(v.point) + past);
    }
  }
  return reach;
}

/// Where the ray from inside the circle leaves it.
KyGePoint2d slabRayLeaves(const KyGePoint2d& from, const KyGeVector2d& along,
                          const KyGePoint2d& centre, double radius)
{
  const KyGeVector2d w = from - centre;
  const double b = w.dotProduct(along);
  return from + along * (-b + std::sqrt(b * b - (w.dotProduct(w) - radius * radius)));
}

/// The region right of the open path: the path carried on past both ends
/// out to a circle round the outline and the path, closed round the circle
/// clockwise. Its chords stay outside everything the circle was sized to.
std::vector<KyGePoint2d> slabRightOfPath(const std::vector<KyGePoint2d>& path,
                                         const QorSlabOutline& outline)
{
  const KyGePoint2d centre = outline.ringAt(0)->vertices.front().point;
  double reach = slabReachFrom(outline, centre);
  for (const KyGePoint2d& p : path)
    reach = std::max(reach, centre.distanceTo(p));
  // Twice the reach leaves room for the chords below: they span at most 45 degrees, so their
  // middles stay at 0.92 of the radius or more, well outside the reach. The added 1 keeps the
  // circle from vanishing when the reach is zero.
  const double radius = 2.0 * reach + 1.0;
  const KyGePoint2d start =
      slabRayLeaves(path.front(), (path[0] - path[1]).normal(), centre, radius);
  const KyGePoint2d end =
      slabRayLeaves(path.back(), (path.back() - path[path.size() - 2]).normal(), centre, radius);
  std::vector<KyGePoint2d> region{start};
  region.insert(region.end(), path.begin(), path.end());
  region.push_back(end);
  const double from = std::atan2(end.y - centre.y, end.x - centre.x);
  double sweep = from - std::atan2(start.y - centre.y, start.x - centre.x);
  // Adding two full turns before the remainder makes the clockwise sweep positive. For a path
  // running from west to east, the end is at 0 and the start at 180 degrees: -180 becomes 180, and
  // the circle points run through the south, which is the path's right.
  sweep = std::fmod(sweep + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
  if (sweep <= 0.0)
    sweep = 2.0 * std::numbers::pi;
  const int steps = int(std::ceil(sweep / (std::numbers::pi / 4.0)));
  // Starts at 1 and stops before steps, because the end and the start of the path's extension are
  // in the region already.
  for (int i = 1; i < steps; ++i) {
    const double a = from - sweep * i / steps;
    region.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  }
  return region;
}

} // namespace

Kymo::ErrorStatus QorDbSlabBase::cutAlong(const std::vector<KyGePoint3d>& points,
                                          const KyGeVector3d& direction,
                                          std::vector<QorSlabOutline>* rest)
{
  if (!slabCanProjectAlong(direction) || mData.outline.isEmpty())
    return Kymo::eInvalidInput;
  std::vector<KyGePoint2d> path;
  // Neighbouring points that fall together in plan, such as two above each other along the
  // direction, are merged. slabRightOfPath takes directions from the first and last pairs, which
  // must not have zero length.
  for (const KyGePoint2d& p : slabPlanAlong(points, direction))
    if (path.empty() || !p.isEqualTo(path.back()))
      path.push_back(p);
  // The closing point is still counted here, so more than three means at least three corners. A
  // path out and straight back, A B A, has three points and stays open.
  const bool closed = path.size() > 3 && path.front().isEqualTo(path.back());
  if (closed)
    path.pop_back();
  if (path.size() < 2)
    return Kymo::eInvalidInput;
  QorSlabRing ring = QorSlabOutline::ringOf(closed ? path : slabRightOfPath(path, mData.outline));
  // A closed outline keeps its inside when it runs clockwise; the region
  // right of an open one is what stays.
  const bool keepInside = !closed || ring.area() < 0.0;
  QorSlabOutline cutter;
  if (auto es = cutter.addRing(std::move(ring)); es != Kymo::eOk)
    return es;
  return keepOrCut(cutter, keepInside, rest);
}

Kymo::ErrorStatus QorDbSlabBase::keepOrCut(const QorSlabOutline& cutter, bool keepInside,
                                           std::vector<QorSlabOutline>* rest)
{
  QorSlabOutline changed = mData.outline;
  if (auto es = changed.combine(cutter, keepInside ? QorSlabOutline::Boolean::kIntersect
                                                   : QorSlabOutline::Boolean::kSubtract);
      es != Kymo::eOk && es != Kymo::eNotApplicable)
    return es;
  const double before = mData.outline.area();
  // The limit is relative to the slab's size: for an area of 1000000 a change of 0.001 or less
  // counts as no cut. The caller then learns that nothing was met, and the outline is not written.
  if (std::abs(changed.area() - before) <= 1e-9 * before)
    return Kymo::eNotApplicable;
  return reshape(std::move(changed), rest);
}

Kymo::ErrorStatus QorDbSlabBase::cutByBodies(const KyDbObjectIdArray& ids, bool keepInside,
                                             std::vector<QorSlabOutline>* rest)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Halfway through the slab: a body that only touches a face (a column
  // standing on the slab) cuts nothing.
  const KyGePlane top = topPlane();
  const KyGePlane middle(top.pointOnPlane() - top.normal() * (mData.thickness / 2.0), top.normal());
  KyDbObjectIdArray others;
  // The slab's own body would cover its whole outline in this section, so cutting with it would
  // leave nothing; its id is left out.
  std::copy_if(ids.begin(), ids.end(), std::back_inserter(others),
               [&](KyDbObjectId id) { return id != objectId(); });
  const QorSlabOutline cutter = qorSlabBodiesSection(others, middle);
  // Bodies beside the slab leave its area as it was.
  return cutter.isEmpty() ? Kymo::eNotApplicable : keepOrCut(cutter, keepInside, rest);
}

// The edge that moves lies between the two named ones, and edge i runs from vertex i to vertex i +
// 1. So first + 2 must be second, counted round the ring: in a ring of four, edges 3 and 1 enclose
// edge 0. The two vertices at its ends are the ones replaced.
Kymo::ErrorStatus QorDbSlabBase::extendEdgesToPlane(int ring, int first, int second,
                                                    const KyGePlane& plane)
{
  const QorSlabRing* held = mData.outline.ringAt(ring);
  if (!held || !mData.outline.edgeAt(ring, first) || !mData.outline.edgeAt(ring, second))
    return Kymo::eInvalidIndex;
  const int n = held->count();
  if ((first + 2) % n != second)
    return Kymo::eInvalidInput;
  const int middle = (first + 1) % n;
  const auto at = [&](int i) { return held->vertices[std::size_t((i + n) % n)]; };
  // An arc among the three edges has no straight line to carry on along, so the operation does not
  // apply to it.
  if (at(first).bulge != 0.0 || at(middle).bulge != 0.0 || at(second).bulge != 0.0)
    return Kymo::eNotApplicable;
  KyGePoint2d point;
  KyGeVector2d direction;
  if (!traceOf(plane, point, direction))
    return Kymo::eNotApplicable;
  // Each neighbour goes on along its own line, forward from its far end,
  // until it meets the trace.
  const auto reach = [&](const KyGePoint2d& from, const KyGePoint2d& to, KyGePoint2d& met) {
    const KyGeVector2d along = to - from;
    const double across = along.crossProduct(direction);
    // The cross product shrinks with the sine of the angle between neighbour and trace; near zero
    // they are parallel and have no usable meeting point. Scaling by the edge's length makes the
    // limit one on the angle.
    if (std::abs(across) <= 1e-12 * along.length())
      return false;
    // Here t is the place along the neighbour, 0 at its far end and 1 at its present near end. A t
    // of 1.5 lengthens it by half and 0.5 halves it; zero or less would turn it round, which is
    // reported as out of reach.
    const double t = (point - from).crossProduct(direction) / across;
    met = from + along * t;
    return t > 0.0;
  };
  KyGePoint2d a, b;
  // The second neighbour is followed backwards, from its far vertex towards the moving edge, so
  // that a positive t means the same on both sides.
  if (!reach(at(first).point, at(middle).point, a) ||
      !reach(at(second + 1).point, at(second).point, b))
    return kQorSlabEdgeCannotReach;
  QorSlabRing edited = *held;
  edited.vertices[std::size_t(middle)].point = a;
  edited.vertices[std::size_t(second)].point = b;
  // The outline is built anew from all its rings, the edited one in its old place, so addRing can
  // refuse an edit that spoils the ring before the slab is touched.
  QorSlabOutline moved;
  for (int r = 0; r < mData.outline.ringCount(); ++r)
    if (moved.addRing(r == ring ? edited : *mData.outline.ringAt(r)) != Kymo::eOk)
      return Kymo::eSetterFailed;
  return setOutline(moved);
}

namespace {

/// The middle of the slab's outer ring on its top face.
KyGePoint3d slabMiddleOnTop(const QorDbSlabBase& slab)
{
  const KyGePoint2d middle = slab.outline().profile()->ringAt(0)->centroid();
  const KyGePlane top = slab.topPlane();
  const KyGeVector3d n = top.normal();
  const KyGePoint3d origin = top.pointOnPlane();
  const double z = origin.z - (n.x * (middle.x - origin.x) + n.y * (middle.y - origin.y)) / n.z;
  return {middle.x, middle.y, z};
}

/// The mitre plane turned so that the point (the slab's middle without one)
/// lies behind it, as a trim keeps.
KyGePlane slabMiterPlaneFor(const QorDbSlabBase& slab, const KyGePlane& plane,
                            const KyGePoint3d* keeps)
{
  if (plane.signedDistanceTo(keeps ? *keeps : slabMiddleOnTop(slab)) > 0.0)
    return KyGePlane(plane.pointOnPlane(), -plane.normal());
  return plane;
}

/// The plane through the line where both top faces meet that halves the
/// angle between them; false for parallel faces.
bool slabMiterPlane(const QorDbSlabBase& first, const QorDbSlabBase& second, KyGePlane& miter)
{
  const KyGePlane a = first.topPlane(), b = second.topPlane();
  KyGeLine3d meet;
  // The difference of two unit normals is square to one of the planes that halve the angle. Two
  // slabs rising towards each other at 30 degrees have (-0.5, 0, 0.87) and (0.5, 0, 0.87); the
  // difference is (-1, 0, 0), an upright plane at the ridge.
  const KyGeVector3d halving = a.normal() - b.normal();
  if (!a.intersectWith(b, meet) || halving.isZeroLength())
    return false;
  miter = KyGePlane(meet.pointOnLine(), halving.normal());
  return true;
}

/// Moves one edge onto the plane, its two neighbours lengthened or shortened.
Kymo::ErrorStatus slabEdgeToPlane(QorDbSlabBase& slab, int ring, int edge, const KyGePlane& plane)
{
  const QorSlabRing* held = slab.outline().ringAt(ring);
  if (!held || !slab.outline().edgeAt(ring, edge))
    return Kymo::eInvalidIndex;
  const int n = held->count();
  // Adding n before the remainder keeps the index from going negative: in a ring of four, edge 0
  // has the neighbours 3 and 1.
  return slab.extendEdgesToPlane(ring, (edge + n - 1) % n, (edge + 1) % n, plane);
}

} // namespace

// Both slabs are mitred or neither: the plane is found before either changes, and the first slab's
// outline is put back when the second trim fails. The two optional points choose which side of the
// mitre each slab keeps.
Kymo::ErrorStatus qorMiterSlabs(QorDbSlabBase& first, QorDbSlabBase& second,
                                const KyGePoint3d* firstKeeps, const KyGePoint3d* secondKeeps)
{
  if (first.outline().isEmpty() || second.outline().isEmpty())
    return Kymo::eInvalidInput;
  KyGePlane miter;
  if (!slabMiterPlane(first, second, miter))
    return Kymo::eNotApplicable;
  const QorSlabOutline firstBefore = first.outline();
  if (auto es = first.trimByPlane(slabMiterPlaneFor(first, miter, firstKeeps)); es != Kymo::eOk)
    return es;
  if (auto es = second.trimByPlane(slabMiterPlaneFor(second, miter, secondKeeps));
      es != Kymo::eOk) {
    first.setOutline(firstBefore);
    return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorMiterSlabsAtEdges(QorDbSlabBase& first, int firstRing, int firstEdge,
                                       QorDbSlabBase& second, int secondRing, int secondEdge)
{
  if (first.outline().isEmpty() || second.outline().isEmpty())
    return Kymo::eInvalidInput;
  KyGePlane miter;
  if (!slabMiterPlane(first, second, miter))
    return Kymo::eNotApplicable;
  const QorSlabOutline firstBefore = first.outline();
  // No side has to be chosen here, as the edges are named by the caller; each moves to the mitre
  // plane wherever its neighbours can reach it.
  if (auto es = slabEdgeToPlane(first, firstRing, firstEdge, miter); es != Kymo::eOk)
    return es;
  if (auto es = slabEdgeToPlane(second, secondRing, secondEdge, miter); es != Kymo::eOk) {
    first.setOutline(firstBefore);
    return es;
  }
  return Kymo::eOk;
}

// Keeps the list valid for QorSlabData::isValid, which refuses repeats. An object is listed once
// whatever its kind, so turning an additive one subtractive means removing it first.
Kymo::ErrorStatus QorDbSlabBase::addInterference(KyDbObjectId id, int kind)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == objectId() ||
      (kind != QorSlabInterference::kAdditive && kind != QorSlabInterference::kSubtractive))
    return Kymo::eInvalidInput;
  if (std::any_of(mData.interferences.begin(), mData.interferences.end(),
                  [&](const QorSlabInterference& held) { return held.objectId == id; }))
    return Kymo::eAlreadyListed;
  return change([&] { mData.interferences.push_back({id, kind}); });
}

Kymo::ErrorStatus QorDbSlabBase::removeInterference(KyDbObjectId id)
{
  const auto found =
      std::find_if(mData.interferences.begin(), mData.interferences.end(),
                   [&](const QorSlabInterference& held) { return held.objectId == id; });
  if (found == mData.interferences.end())
    return Kymo::eKeyNotFound;
  const auto index = found - mData.interferences.begin();
  return change([&] { mData.interferences.erase(mData.interferences.begin() + index); });
}

Kymo::ErrorStatus QorDbSlabBase::transformBy(const KyGeMatrix3d& xform)
{
  // The outline and the pivot are held where they stand in the drawing, not
  // in the placement: both go with it, or a moved or copied slab stays drawn
  // where it was.
  KyGeVector3d offset;
  // Anything but a plain move is refused before the slab or its base class changes. For a move by
  // (100, 50, 30) the pivot takes all three values and the flat outline just (100, 50).
  if (!qorIsTranslation(xform, offset))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorDbGeo::transformBy(xform); es != Kymo::eOk)
    return es;
  return change([&] {
    mData.pivot += offset;
    mData.outline.moveBy(qorToVector2d(offset));
  });
}

// Dropping the record the body was made from makes the comparison in body() fail, so the body is
// built again even though the slab's own data are unchanged.
Kymo::ErrorStatus QorDbSlabBase::update()
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  // The objects that interfere may have changed without the slab: make it anew.
  mBodyMadeFrom.reset();
  body();
  return Kymo::eOk;
}

// The reference stays good until the body is next remade, which replaces the object behind it;
// callers should not hold it across a change or an update().
const Formix::Body& QorDbSlabBase::body() const
{
  if (mBody && mBodyMadeFrom && *mBodyMadeFrom == mData)
    return *mBody;
  // Slabs that interfere with each other would make their bodies without
  // end: one asked for again while it is being made gives nothing.
  static thread_local std::vector<const QorDbSlabBase*> making;
  if (std::find(making.begin(), making.end(), this) != making.end()) {
    static const Formix::Body nothing;
    return nothing;
  }
  making.push_back(this);
  auto made = std::make_unique<Formix::Body>();
  // A slab the modeller refuses has no body; it still lists and files.
  qorMakeSlabBody(mData.outline, topPlane(), mData.thickness / std::cos(mData.slope), *made);
  // Interferences work on the finished slab body. This may ask other slabs for their bodies, so
  // this slab stays on the list of those being made until it returns.
  qorApplySlabInterferences(mData.interferences, *made);
  making.pop_back();
  mBody = std::move(made);
  mBodyMadeFrom = std::make_unique<QorSlabData>(mData);
  return *mBody;
}

namespace {

template <class Class> bool slabOpensAs(KyDbObjectId id)
{
  Class* object = nullptr;
  if (id.isNull() || Class::open(object, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  object->close();
  return true;
}

// An edge style may be of either kind, whichever slab uses it. An edge without a style is in order
// and is not counted.
bool slabEdgeStyleLost(const QorSlabEdge& edge)
{
  return !edge.edgeStyleId.isNull() && !slabOpensAs<QorDbSlabEdgeStyle>(edge.edgeStyleId) &&
         !slabOpensAs<QorDbRoofSlabEdgeStyle>(edge.edgeStyleId);
}

bool slabInterferenceLost(const QorSlabInterference& record)
{
  KyDbOpenGuard<KyDbEntity> object(record.objectId, KyDbOpenMode::eForRead);
  return object.status() != Kymo::eOk;
}

} // namespace

// A slab whose style, edge styles or interfering objects were lost (erased,
// or a damaged file) is reported; a fix takes the drawing's standard style,
// leaves those edges without a style and drops those objects.
Kymo::ErrorStatus QorDbSlabBase::audit(KyDbAuditInfo* info)
{
  if (auto es = QorDbGeo::audit(info); es != Kymo::eOk)
    return es;
  if (!info || info->pass() != 1 || !database())
    return Kymo::eOk;
  // The style counts as lost when it does not open, and also when it opens but is of another class
  // than the slab takes. A slab with a null style id is not reported.
  QorSlabStyleBase* style = nullptr;
  bool styleLost = false;
  if (!mData.styleId.isNull()) {
    styleLost =
        QorSlabStyleBase::openStyle(style, mData.styleId, KyDbOpenMode::eForRead) != Kymo::eOk;
    if (style) {
      styleLost = style->isA() != styleClass();
      style->close();
    }
  }
  int errors = styleLost ? 1 : 0;
  for (int r = 0; r < mData.outline.ringCount(); ++r)
    for (const QorSlabEdge& edge : mData.outline.ringAt(r)->edges)
      errors += slabEdgeStyleLost(edge) ? 1 : 0;
  errors += static_cast<int>(
      std::count_if(mData.interferences.begin(), mData.interferences.end(), slabInterferenceLost));
  if (errors == 0)
    return Kymo::eOk;
  info->errorsFound(errors);
  info->printError("Slab", "lost style, edge style or interfering object", "records of the drawing",
                   "Standard, none, dropped");
  // The errors were reported above, so an audit that may not fix, or a slab that cannot be
  // written, still shows them. The write check also has to precede the direct changes to the data
  // below, which do not go through change().
  if (!info->fixErrors() || assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  if (styleLost)
    mData.styleId = standardStyleId();
  for (int r = 0; r < mData.outline.ringCount(); ++r)
    for (int e = 0; e < mData.outline.ringAt(r)->count(); ++e)
      if (QorSlabEdge edge = *mData.outline.edgeAt(r, e); slabEdgeStyleLost(edge)) {
        // The edge is a copy, so the change has to go back through setEdge; its overhang, angle
        // and orientation stay.
        edge.edgeStyleId = KyDbObjectId();
        mData.outline.setEdge(r, e, edge);
      }
  std::erase_if(mData.interferences, slabInterferenceLost);
  info->errorsFixed(errors);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbSlabBase::getClassID(GUID& classId) const
{
  classId = qorSlabAutomationClass().classId();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRoofSlab::getClassID(GUID& classId) const
{
  classId = qorRoofSlabAutomationClass().classId();
  return Kymo::eOk;
}

// Gives a null id when the drawing's style dictionary cannot be used, and audit then leaves the
// slab without a style.
KyDbObjectId QorDbSlabBase::standardStyleId() const
{
  QorDictSlabStyle styles(database());
  return styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
}

KyDbObjectId QorDbRoofSlab::standardStyleId() const
{
  QorDictRoofSlabStyle styles(database());
  return styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
}

void QorDbSlabBase::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  list.addLength("Thickness", mData.thickness);
  list.addAngle("Slope", mData.slope);
  list.addPoint3d("Pivot", mData.pivot);
  list.addLength("Horizontal offset", mData.horizontalOffset);
  list.addLength("Vertical offset", mData.verticalOffset);
  list.addDictRecord("Style", mData.styleId, false);
  list.addInteger("Rings", mData.outline.ringCount());
  list.addInteger("Edges", mData.outline.edgeCount());
  // This is the area of the outline itself, while the volume on the next line uses the area grown
  // by the overhangs. With overhangs, the two listed values therefore do not divide to the plumb
  // thickness.
  list.addArea("Area", mData.outline.area(), database());
  list.addVolume("Volume", volume(), database());
  list.addInteger("Interferences", static_cast<int>(mData.interferences.size()));
}
