// QorGripFactorySlabBasePick.cpp - where the grips of a slab stand, how they
// are constrained and what their live dimensions show and take.
#include "QorGripFactorySlabBasePick.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "QorDbSlabBase.h"
#include "QorEditState.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsSlope.h"
#include "QorGripEditMode.h"
#include "QorGripEditModeSwitch.h"
#include "QorSlabBaseGrips.h"
#include "QorSlabStyles.h"
#include "QorWorkingPlaneUCS.h"

namespace {
/// The texts of the edge grip's modes: along the normal, anywhere, slope first.
struct SlabEdgeModeTexts {
  // Both fields are numbers that qorEdifexText turns into text: one names the mode, the other is
  // its prompt.
  unsigned mode, prompt;
};
// The row order is the mode number. addEdgeGrips adds row m as mode m, and
// QorGripSlabBaseEdge::applyGripMove tests for modes 1 and 2 by number, so a row moved here would
// put one mode's texts over another mode's behaviour.
constexpr SlabEdgeModeTexts kSlabEdgeModes[] = {{7249, 7229}, {7241, 7216}, {7248, 7228}};

KyGePoint3d slabGripLift(const KyGePoint2d& p)
{
  return {p.x, p.y, 0.0};
}

void placeSlabGrip(QorGrip& grip, const KyGePoint3d& point, const KyGeVector3d& x,
                   const KyGeVector3d& y)
{
  grip.setGripPoint(point);
  grip.setXAxis(x);
  grip.setYAxis(y);
}

std::shared_ptr<QorWorkingPlaneUCS> slabGripPlane(const KyGePoint3d& origin, const KyGeVector3d& x,
                                                  const KyGeVector3d& y)
{
  return std::make_shared<QorWorkingPlaneUCS>(origin, x, y);
}

/// `w`, turned over when `against` faces away from the view.
KyGeVector3d slabGripFacing(const KyGeVector3d& w, const KyGeVector3d& against,
                            const KyGeVector3d& view)
{
  // With `against` (1,0,0) and view (-1,0,0) the dot product is -1 and w = (0,1,0) comes back as
  // (0,-1,0). A product of exactly 0, a view square to `against`, leaves w as it is.
  return against.dotProduct(view) < 0.0 ? -w : w;
}

/// No slab grip hides from a view of its own accord: the framework hides
/// them by their data.
void slabGripAppend(QorRefPtr<QorGrip> grip, const KyGeVector3d&, QorGripPointArray2& grips)
{
  grips.push_back(std::move(grip));
}

bool slabOffsetsShown(const QorDbSlabBase& slab)
{
  // Both offsets have to reach the point tolerance. A horizontal offset of 4 with a vertical one
  // of 0 shows no dimension on either offset grip, so the grips' move code must cope with
  // dimensions that were not made.
  const double tol = KyGeContext::gTol.equalPoint();
  return std::abs(slab.verticalOffset()) >= tol && std::abs(slab.horizontalOffset()) >= tol;
}
} // namespace

// Fills the struct in order of need: the frames read pivotPoint, angleGripPoint reads slopeFrame
// and gripUnit, and thicknessGripPoint reads edgeSlopeFrame, which itself needs pivotEdgePoint.
// Keep that order when adding a field. gripUnit is an input here and has to be set by the caller
// beforehand. On an error return the fields may be partly filled and are not to be used.
Kymo::ErrorStatus QorGripFactorySlabBasePickTData::compute(const KyDbEntity* entity)
{
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  normal = slab->normal();
  xAxis = slab->xAxis();
  yAxis = slab->yAxis();
  const QorSlabOutline& outline = slab->outline();
  const int total = outline.edgeCount();
  // The vertices and the three edge arrays get one entry each per pass of the inner loop, so index
  // i means the same edge, and its start vertex, in all four.
  vertices.reserve(std::size_t(total));
  edgePoints.reserve(std::size_t(total));
  edgeNormals.reserve(std::size_t(total));
  edgeOverhangs.reserve(std::size_t(total));
  // The rings are laid end to end in one running index. With an outer ring of 4 edges and a hole
  // of 3, index 5 is edge 1 of ring 1. The grips keep this index, and qorSlabRingIndexOf splits it
  // again when one is moved, so both sides must count alike.
  for (int r = 0; r < outline.ringCount(); ++r) {
    const QorSlabRing* ring = outline.ringAt(r);
    if (!ring)
      return Kymo::eInvalidInput;
    for (int e = 0; e < ring->count(); ++e) {
      QorSlabGripEdge edge;
      qorSlabGripEdgeAt(*slab, r, e, edge);
      // Right of the edge is outward: the outer ring runs counter-clockwise, holes the other way.
      const KyGeVector3d n(edge.direction.y, -edge.direction.x, 0.0);
      // An edge without length has no outward side. Its zero vector is stored all the same, to
      // keep the indexes in step, and the edge and overhang builders skip it later.
      edgeNormals.push_back(n.isZeroLength() ? n : n.normal());
      vertices.push_back(qorSlabPointOnTop(*slab, edge.start));
      edgePoints.push_back(qorSlabPointOnTop(*slab, edge.middle));
      edgeOverhangs.push_back(ring->edges[std::size_t(e)].overhang);
    }
  }
  // This is edge 0 of the first ring that has edges. Without any edge the point keeps its default
  // value.
  if (!edgePoints.empty())
    pivotEdgePoint = edgePoints.front();
  upDirection = qorSlabUpDirection(*slab);
  downslopeDirection = -qorSlabPivotEdgePerpendicular(*slab);
  pivotPoint = slab->pivot();
  // The frame is taken at the origin because the offset builders read just its directions x, y and
  // z; their points come from pivotEdgePoint.
  pivotFrame = qorSlabPivotFrame(*slab, slabGripLift({}));
  slopeBaseFrame = qorSlabSlopeBaseFrame(*slab, pivotPoint);
  slopeFrame = qorSlabSlopeFrame(*slab, pivotPoint);
  // The distance follows the view's grip size, not the slab, so the grip stays apart from the
  // pivot at any zoom. With a grip size of 1 the unit is 2 and, for a y axis of unit length, the
  // grip stands 8 up the slope.
  angleGripPoint = pivotPoint + slopeFrame.y * (4.0 * gripUnit);
  // The library hangs the slab below its top face: the thickness grip
  // stands on the bottom face and points down through it.
  edgeSlopeFrame = qorSlabSlopeFrame(*slab, pivotEdgePoint);
  // The frame's z is normalised first, so the point lies exactly one thickness below the edge's
  // middle. An edge middle at height 0 on a level slab 10 thick gives height -10.
  thicknessGripPoint = pivotEdgePoint - edgeSlopeFrame.z.normal() * slab->thickness();
  return Kymo::eOk;
}

QorGripFactorySlabBasePick::QorGripFactorySlabBasePick(const std::string& name,
                                                       const KyRxClass* entityClass)
    : QorGripFactory(name, entityClass, false)
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

QorGripFactorySlabBasePickRoofSlab::QorGripFactorySlabBasePickRoofSlab()
    : QorGripFactorySlabBasePick(qorEdifexAppName(), QorDbRoofSlab::desc())
{
}

QorGripFactorySlabBasePickSlab::QorGripFactorySlabBasePickSlab()
    : QorGripFactorySlabBasePick(qorEdifexAppName(), QorDbSlab::desc())
{
}

// Computes all positions once and hands them to the eight builders, which append to the caller's
// list. An entity of another kind or a failed compute returns before anything is appended.
Kymo::ErrorStatus QorGripFactorySlabBasePick::createGrips(KyDbEntity* entity, double gripSize,
                                                          const KyGeVector3d& viewDirection,
                                                          QorGripPointArray2& grips)
{
  if (!QorDbSlabBase::cast(entity))
    return Kymo::eWrongObjectType;
  TData at;
  // Must be set before compute, which scales the slope grip's distance by it. Left at 0, that grip
  // would fall on the pivot point.
  at.gripUnit = 2.0 * gripSize;
  if (auto es = at.compute(entity); es != Kymo::eOk)
    return es;
  // A builder that fails leaves the grips made before it.
  addVertexGrips(entity, viewDirection, grips, at);
  // The builders' results are dropped on purpose of the rule above: one that refuses, say for a
  // style that can't be opened, doesn't keep the later ones from running.
  addEdgeOverhangGrips(entity, viewDirection, grips, at);
  addPivotPointGrip(entity, viewDirection, grips, at);
  addAngleGrip(entity, viewDirection, grips, at);
  addHorizontalOffsetGrip(entity, viewDirection, grips, at);
  addVerticalOffsetGrip(entity, viewDirection, grips, at);
  addThicknessGrip(entity, viewDirection, grips, at);
  addEdgeGrips(entity, viewDirection, grips, at);
  return Kymo::eOk;
}

void QorGripFactorySlabBasePick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  // Names the same eight classes the builders make and test with isGripEnabled. A new builder
  // needs its class added here too.
  classes.insert(classes.end(),
                 {QorGripSlabBaseVertex::desc(), QorGripSlabBaseEdgeOverhang::desc(),
                  QorGripSlabBasePivotPoint::desc(), QorGripSlabBaseAngle::desc(),
                  QorGripSlabBaseHorizontalOffset::desc(), QorGripSlabBaseVerticalOffset::desc(),
                  QorGripSlabBaseThickness::desc(), QorGripSlabBaseEdge::desc()});
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addVertexGrips(KyDbEntity* entity,
                                                             const KyGeVector3d& view,
                                                             QorGripPointArray2& grips,
                                                             const TData& at)
{
  if (!isGripEnabled(QorGripSlabBaseVertex::desc()))
    return Kymo::eOk;
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eInvalidInput;
  const KyGeVector3d projection = qorSlabGripProjectionDirection(*slab);
  // The grip is given the running index i, not a ring and a vertex; applyGripMove looks the pair
  // up at the time of the move.
  for (int i = 0; i < int(at.vertices.size()); ++i) {
    auto grip = std::make_shared<QorGripSlabBaseVertex>(this, entity, i);
    placeSlabGrip(*grip, at.vertices[std::size_t(i)], at.xAxis, at.yAxis);
    grip->setWorkingPlane(slabGripPlane(grip->gripPoint(), at.xAxis, at.yAxis));
    // The drag is held to the slab's top plane, so a vertex can't leave the face. The constraint
    // takes a plain pointer to the grip that will own it, since an owning pointer back would make
    // a cycle that never frees either.
    auto plane = std::make_shared<QorGripConstrainToPlane>(grip.get(), at.normal);
    plane->setProjectionDirection(projection);
    grip->setConstraint(std::move(plane));
    slabGripAppend(std::move(grip), view, grips);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addEdgeOverhangGrips(KyDbEntity* entity,
                                                                   const KyGeVector3d& view,
                                                                   QorGripPointArray2& grips,
                                                                   const TData& at)
{
  if (!isGripEnabled(QorGripSlabBaseEdgeOverhang::desc()))
    return Kymo::eOk;
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eInvalidInput;
  // A plumb slab reaches out nowhere.
  if (at.normal.isPerpendicularTo(KyGeVector3d::kZAxis))
    return Kymo::eOk;
  const KyGeVector3d projection = qorSlabGripProjectionDirection(*slab);
  for (int i = 0; i < int(at.edgePoints.size()); ++i) {
    const KyGeVector3d& n = at.edgeNormals[std::size_t(i)];
    const KyGeVector3d level(n.x, n.y, 0.0);
    if (level.isZeroLength())
      continue;
    const double overhang = at.edgeOverhangs[std::size_t(i)];
    const KyGePoint3d& edgePoint = at.edgePoints[std::size_t(i)];
    const KyGeVector3d reach = level.normal() * overhang;
    if (reach.isZeroLength() && std::abs(overhang) > KyGeContext::gTol.equalPoint())
      continue;
    // The overhang is measured level, in plan, and the plan point is then brought back onto the
    // top face, so on a sloped slab the grip follows the slope. An edge middle at x = 100 with an
    // overhang of 12 towards +x gives plan x = 112 and the face's height there. This is why a
    // plumb slab is turned away above: a plan point has no single height on an upright face.
    const KyGePoint3d point =
        qorSlabPointOnTop(*slab, {edgePoint.x + reach.x, edgePoint.y + reach.y});
    auto grip = std::make_shared<QorGripSlabBaseEdgeOverhang>(this, entity, i, n);
    // This axis runs along the edge. For a level slab and an edge going (1,0), n is (0,-1,0) and y
    // is (-1,0,0), against the edge's direction.
    const KyGeVector3d y = n.crossProduct(at.normal);
    placeSlabGrip(*grip, point, n, y);
    grip->setWorkingPlane(slabGripPlane(point, at.xAxis, at.yAxis));
    auto line = std::make_shared<QorGripConstrainToLine>(grip.get(), n, at.normal);
    line->setProjectionDirection(projection);
    grip->setConstraint(std::move(line));
    // Turns the dimension's direction towards the view; the grip keeps the unturned y as its own
    // axis.
    const KyGeVector3d w = y.dotProduct(view) < 0.0 ? -y : y;
    // Two setters serve this one dimension: the first takes the new overhang, the second a change
    // to it. Both are built on the grip they are to move.
    auto dimensions = std::make_unique<QorGripDimensionsLengthDeltaProjected>(
        grip.get(), std::make_shared<QorGripDimSetValueSlabBaseEdgeOverhangNew>(grip.get()),
        std::make_shared<QorGripDimSetValueSlabBaseEdgeOverhangDelta>(grip.get()), edgePoint, w,
        at.normal, view, KyGeVector3d::kZAxis, 0.0, false);
    dimensions->setPositiveDirection(grip->xAxis());
    grip->addDimensions(std::move(dimensions));
    grip->setDirection(grip->xAxis());
    slabGripAppend(std::move(grip), view, grips);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addPivotPointGrip(KyDbEntity* entity,
                                                                const KyGeVector3d& view,
                                                                QorGripPointArray2& grips,
                                                                const TData& at)
{
  if (!isGripEnabled(QorGripSlabBasePivotPoint::desc()))
    return Kymo::eOk;
  // This grip gets no constraint, working plane or dimensions here; its move adds the whole offset
  // to the pivot.
  auto grip = std::make_shared<QorGripSlabBasePivotPoint>(this, entity);
  placeSlabGrip(*grip, at.pivotPoint, at.xAxis, at.yAxis);
  grip->setDirection(KyGeVector3d::kXAxis);
  slabGripAppend(std::move(grip), view, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addAngleGrip(KyDbEntity* entity,
                                                           const KyGeVector3d& view,
                                                           QorGripPointArray2& grips,
                                                           const TData& at)
{
  if (!isGripEnabled(QorGripSlabBaseAngle::desc()))
    return Kymo::eOk;
  const QorSlabFrame& base = at.slopeBaseFrame;
  const QorSlabFrame& slope = at.slopeFrame;
  const KyGePoint3d c = at.pivotPoint;
  // The arc of the angle dimension lies at three times the grip's distance from the pivot: 24 for
  // a grip standing 8 away. The grip keeps this radius to redraw the arc while it is dragged.
  const double r = 3.0 * (at.angleGripPoint - c).length();
  auto grip = std::make_shared<QorGripSlabBaseAngle>(this, entity, base.y, slope.y, base.x, r);
  placeSlabGrip(*grip, at.angleGripPoint, slope.y, -slope.z);
  // The drag plane is square to the turning axis and passes through the pivot, and the circle has
  // the same centre and axis. Each point reached in the drag therefore stands for one slope angle.
  grip->setWorkingPlane(slabGripPlane(c, -slope.z, slope.y));
  grip->setConstraint(std::make_shared<QorGripConstrainToCircle>(grip.get(), c, base.x));
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  auto run = std::make_shared<QorGripDimSetValueSlabBaseAngleRun>(grip.get());
  auto rise = std::make_shared<QorGripDimSetValueSlabBaseAngleRise>(grip.get());
  // The triangle stands on the top face lifted by a foot, clear of the slab's lines.
  double foot = 12.0;
  QorEditDimension::convertUnits(12.0, 31, foot, QorEditDimension::drawingUnit());
  const KyGePlane top = slab->topPlane();
  const KyGePlane lifted(top.pointOnPlane() + slope.z.normal() * foot, top.normal());
  // QorGripDimensionsSlope accepts a slope from 0 to 2π, whereas the slab may hold a negative one:
  // -0.5 becomes about 5.78.
  double a = slab->slope();
  if (a < 0.0)
    a += 2.0 * std::numbers::pi;
  // The order of the two addDimensions calls matters: applyGripMove looks for the triangle at
  // place 0 and for the arc at place 1.
  grip->addDimensions(
      std::make_unique<QorGripDimensionsSlope>(grip.get(), std::move(run), std::move(rise),
                                               c.orthoProject(lifted), a, base.y, base.x, view));
  const KyGeVector3d v = at.angleGripPoint - c;
  // A grip that stands on the pivot has no direction to measure, so the arc is left out and the
  // triangle stays.
  if (!v.isZeroLength()) {
    const double theta = base.y.angleTo(v, base.x);
    const KyGePoint3d s = c + base.y.normal() * r;
    // The arc is given by three points: its start on the level reference, one at half the angle
    // and its end towards the grip. At 0.6 radians the middle one lies at 0.3.
    KyGeVector3d half = s - c;
    half.rotateBy(theta / 2.0, base.x);
    auto angle = std::make_unique<QorGripDimensionsAngle>(
        grip.get(), std::make_shared<QorGripDimSetValueSlabBaseAngleAngle>(grip.get()), s, c + half,
        c + v.normal() * r, c, base.x, view, 0.0, 0u, 3u);
    angle->setAngleOption(1);
    grip->addDimensions(std::move(angle));
  }
  slabGripAppend(std::move(grip), view, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addHorizontalOffsetGrip(KyDbEntity* entity,
                                                                      const KyGeVector3d& view,
                                                                      QorGripPointArray2& grips,
                                                                      const TData& at)
{
  if (!isGripEnabled(QorGripSlabBaseHorizontalOffset::desc()))
    return Kymo::eOk;
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eInvalidInput;
  const QorSlabFrame& f = at.pivotFrame;
  const KyGePoint3d p = at.pivotEdgePoint;
  // The grip's x axis is f.y, but the direction handed to its constructor is -f.y: the stored
  // offset grows along the latter.
  auto grip = std::make_shared<QorGripSlabBaseHorizontalOffset>(this, entity, -f.y, f.z);
  placeSlabGrip(*grip, p, f.y, -f.z);
  grip->setWorkingPlane(slabGripPlane(p, f.z, f.y));
  grip->setConstraint(std::make_shared<QorGripConstrainToLine>(grip.get(), f.y));
  if (slabOffsetsShown(*slab)) {
    const double h = slab->horizontalOffset(), v = slab->verticalOffset();
    const KyGeVector3d& u = at.upDirection;
    const KyGeVector3d& d = at.downslopeDirection;
    // Stepping back from the grip by the horizontal offset gives the corner that both dimensions
    // share.
    const KyGePoint3d foot = p - d * h;
    grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
        grip.get(),
        std::make_shared<QorGripDimSetValueSlabBaseHorizontalOffsetHorizontal>(grip.get()), foot, u,
        d.crossProduct(u), view, 0.0, 0u, 3u));
    // This one has two fixed ends, neither of them at the grip, so applyGripMove has to shift it
    // during a drag. It finds it at place 1, after the dimension of the grip's own offset.
    grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
        grip.get(),
        std::make_shared<QorGripDimSetValueSlabBaseHorizontalOffsetVertical>(grip.get()), foot,
        foot - u * v, d, d.crossProduct(u), view, 0.0, 0u, 1u));
  }
  grip->setDirection(grip->xAxis());
  slabGripAppend(std::move(grip), view, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addVerticalOffsetGrip(KyDbEntity* entity,
                                                                    const KyGeVector3d& view,
                                                                    QorGripPointArray2& grips,
                                                                    const TData& at)
{
  if (!isGripEnabled(QorGripSlabBaseVerticalOffset::desc()))
    return Kymo::eOk;
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eInvalidInput;
  const QorSlabFrame& f = at.pivotFrame;
  const KyGePoint3d p = at.pivotEdgePoint;
  auto grip = std::make_shared<QorGripSlabBaseVerticalOffset>(this, entity, f.z, -f.y);
  placeSlabGrip(*grip, p, f.z, f.y);
  // The plane's x axis may be turned over to suit the view. In a right-handed frame -f.y cross f.z
  // is -f.x, the vector tested; when it faces away, f.y is used and the normal becomes f.x.
  grip->setWorkingPlane(slabGripPlane(p, slabGripFacing(-f.y, -f.x, view), f.z));
  grip->setConstraint(std::make_shared<QorGripConstrainToLine>(grip.get(), f.z));
  if (slabOffsetsShown(*slab)) {
    const double h = slab->horizontalOffset(), v = slab->verticalOffset();
    const KyGeVector3d& u = at.upDirection;
    const KyGeVector3d& d = at.downslopeDirection;
    // Here the dimension with two fixed ends comes first, the reverse of the horizontal offset
    // grip, and applyGripMove looks for it at place 0.
    grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
        grip.get(),
        std::make_shared<QorGripDimSetValueSlabBaseVerticalOffsetHorizontal>(grip.get()), p,
        p - d * h, u, d.crossProduct(u), view, 0.0, 0u, 1u));
    grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
        grip.get(), std::make_shared<QorGripDimSetValueSlabBaseVerticalOffsetVertical>(grip.get()),
        p - u * v, d, d.crossProduct(u), view, -h, 0u, 3u));
  }
  grip->setDirection(f.z);
  slabGripAppend(std::move(grip), view, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addThicknessGrip(KyDbEntity* entity,
                                                               const KyGeVector3d& view,
                                                               QorGripPointArray2& grips,
                                                               const TData& at)
{
  if (!isGripEnabled(QorGripSlabBaseThickness::desc()))
    return Kymo::eOk;
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eInvalidInput;
  // A slab without a style skips this test and gets the grip. A style that can't be opened counts
  // as a failure, and no grip is made.
  if (!slab->styleId().isNull()) {
    QorSlabStyleBase* style = nullptr;
    if (QorSlabStyleBase::openStyle(style, slab->styleId(), KyDbOpenMode::eForRead) != Kymo::eOk)
      return Kymo::eInvalidInput;
    // The flag is copied out so that the style can be closed before either way out of this block.
    const bool fixed = style->fixesThickness();
    style->close();
    // The style's thickness holds for every slab of it.
    if (fixed)
      return Kymo::eOk;
  }
  const QorSlabFrame& f = at.edgeSlopeFrame;
  const KyGeVector3d down = -f.z.normal();
  auto grip = std::make_shared<QorGripSlabBaseThickness>(this, entity, down);
  placeSlabGrip(*grip, at.thicknessGripPoint, down, f.y);
  grip->setWorkingPlane(
      slabGripPlane(at.thicknessGripPoint, slabGripFacing(-f.y, -f.x, view), down));
  // A ray, not a line: it starts at the frame's origin and runs down, so the drag is bounded at
  // that end.
  grip->setConstraint(std::make_shared<QorGripConstrainToLineRay>(grip.get(), f.origin, down));
  grip->addDimensions(std::make_unique<QorGripDimensionsLengthDelta>(
      grip.get(), std::make_shared<QorGripDimSetValueSlabBaseThicknessNew>(grip.get()),
      std::make_shared<QorGripDimSetValueSlabBaseThicknessDelta>(grip.get()), f.origin, -f.y, f.x,
      view, 0.0, false));
  grip->setDirection(down);
  slabGripAppend(std::move(grip), view, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactorySlabBasePick::addEdgeGrips(KyDbEntity* entity,
                                                           const KyGeVector3d& view,
                                                           QorGripPointArray2& grips,
                                                           const TData& at)
{
  if (!isGripEnabled(QorGripSlabBaseEdge::desc()))
    return Kymo::eOk;
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eInvalidInput;
  const KyGeVector3d projection = qorSlabGripProjectionDirection(*slab);
  // Read once a request: every edge grip shows the same texts.
  std::string texts[3][2];
  for (int m = 0; m < 3; ++m) {
    texts[m][0] = qorEdifexText(kSlabEdgeModes[m].mode);
    texts[m][1] = qorEdifexText(kSlabEdgeModes[m].prompt);
  }
  for (int i = 0; i < int(at.edgePoints.size()); ++i) {
    const KyGeVector3d& n = at.edgeNormals[std::size_t(i)];
    // Skipping an edge doesn't shift the others, because the grip is given i itself and not a
    // count of the grips made.
    if (n.isZeroLength())
      continue;
    const KyGePoint3d& point = at.edgePoints[std::size_t(i)];
    auto grip = std::make_shared<QorGripSlabBaseEdge>(this, entity, i);
    placeSlabGrip(*grip, point, -n, (-n).crossProduct(at.normal));
    // The constraint and working plane are set per mode, not on the grip, so that they change when
    // the user switches modes.
    auto modes = std::make_unique<QorGripEditModeSwitch>(grip.get());
    // Both moves in plan drag in the slab's own plane.
    const auto plane = slabGripPlane(point, at.xAxis, at.yAxis);
    for (int m = 0; m < 3; ++m) {
      auto data = std::make_unique<QorGripEditModeData>();
      if (m == 0) {
        // Mode 0 slides along the edge's normal, mode 1 anywhere in the slab's plane. Mode 2 gets
        // neither a constraint nor a working plane, since its drag has to leave the slab's plane
        // to change the slope.
        auto line = std::make_shared<QorGripConstrainToLine>(grip.get(), n, at.normal);
        line->setProjectionDirection(projection);
        data->setConstraint(std::move(line));
      } else if (m == 1) {
        auto free = std::make_shared<QorGripConstrainToPlane>(grip.get(), at.normal);
        free->setProjectionDirection(projection);
        data->setConstraint(std::move(free));
      }
      if (m < 2)
        data->setWorkingPlane(plane);
      data->setModeText(texts[m][0]);
      data->setPromptText(texts[m][1]);
      modes->addModeAt(m, std::move(data));
    }
    grip->setEditModeSwitch(std::move(modes));
    slabGripAppend(std::move(grip), view, grips);
  }
  return Kymo::eOk;
}
