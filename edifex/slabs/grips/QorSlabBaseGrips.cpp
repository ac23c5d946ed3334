// QorSlabBaseGrips.cpp - what the slab grips write to their slab when moved
// or given a typed value, and the lines drawn while the offsets are dragged.
#include "QorSlabBaseGrips.h"

#include <cmath>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "QorDbSlabBase.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsSlope.h"
#include "QorGripEditMode.h"
#include "QorOpeningGripSupport.h"
#include "QorSlabDisplay.h"
#include "QorSlabGripFrames.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"

QOR_NAMED_GRIP_CLASS(QorGripSlabBaseAngle, QorGrip, 4405)
QOR_NAMED_GRIP_CLASS(QorGripSlabBaseEdge, QorGrip, 4415)
QOR_NAMED_GRIP_CLASS(QorGripSlabBaseEdgeOverhang, QorGrip, 4416)
QOR_NAMED_GRIP_CLASS(QorGripSlabBaseHorizontalOffset, QorGrip, 4431)
QOR_NAMED_GRIP_CLASS(QorGripSlabBaseMoveSectionPlane, QorGrip, 4448)
QOR_NAMED_GRIP_CLASS(QorGripSlabBasePivotPoint, QorGrip, 4449)
QOR_NAMED_GRIP_CLASS(QorGripSlabBaseThickness, QorGrip, 4462)
QOR_NAMED_GRIP_CLASS(QorGripSlabBaseVertex, QorGrip, 4467)
QOR_NAMED_GRIP_CLASS(QorGripSlabBaseVerticalOffset, QorGrip, 4468)

#define QOR_SLAB_GRAPHICS_CLASS(NAME)                                                              \
  KYRX_DEFINE_MEMBERS(NAME, QorGripAdditionalGraphics, 40,                                         \
                      []() -> KyRxObject* { return new NAME; })                                    \
  QOR_CLASS_INFO(NAME, QorGripAdditionalGraphics, gEdifexModule, -1, -1);
QOR_SLAB_GRAPHICS_CLASS(QorGripAdditionalGraphicsSlabBaseOffset)
QOR_SLAB_GRAPHICS_CLASS(QorGripAdditionalGraphicsSlabBaseAngle)
#undef QOR_SLAB_GRAPHICS_CLASS

namespace {
void slabGripGlyph(QorGrip& grip, int shape, int entry)
{
  qorGiveOpeningGripGlyph(grip, shape, entry);
}

/// The grips of values show where the slab is drawn in plan or as a model;
/// those of the outline in plan.
const QorGripData* slabValueGripData(QorGripData& data)
{
  // These grips turn their drag plane upright, edge-on in plan; they stay
  // offered there, where a value typed into them still serves.
  return qorOpeningGripData(data, {QorDbDispRepSlabPlan::desc(), QorDbDispRepSlabModel::desc()});
}

const QorGripData* slabOutlineGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepSlabPlan::desc()});
}

// Outlines are held in plan, so the height of a drag is dropped before it reaches them.
KyGeVector2d slabGripPlan(const KyGeVector3d& v)
{
  return {v.x, v.y};
}

/// The length of the vector, negative when it points against the direction.
double slabGripSignedLength(const KyGeVector3d& u, const KyGeVector3d& direction)
{
  // The full length is taken, not the part along the direction: u = (3,4,0) against (1,0,0) gives
  // 5, not 3. For drags held to a line the two agree. At a right angle the product is 0 and the
  // result is negative.
  if (u.isZeroLength())
    return 0.0;
  return u.dotProduct(direction) > 0.0 ? u.length() : -u.length();
}

/// The outline changed by `change` on a copy, taken only when the slab
/// finds it valid: the change's own refusal comes back, an invalid result is 3.
template <class Change> Kymo::ErrorStatus slabGripOnCopy(QorDbSlabBase& slab, Change&& change)
{
  // The slab's own outline stays untouched until setOutline accepts the copy, so a change that
  // fails halfway, such as the second of two vertex moves, leaves no trace.
  QorSlabOutline copy = slab.outline();
  if (auto es = change(copy); es != Kymo::eOk)
    return es;
  return slab.setOutline(copy) == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
}

/// Moves vertex `vertex` of the ring, and with `andNext` the one after it.
Kymo::ErrorStatus slabGripMoveVertices(QorSlabOutline& outline, int ring, int vertex,
                                       const KyGeVector2d& by, bool andNext)
{
  // The ring is looked up first because its count is needed for the wrap below, and a bad ring
  // index ends here.
  const QorSlabRing* held = outline.ringAt(ring);
  if (!held)
    return Kymo::eInvalidIndex;
  if (auto es = outline.moveVertex(ring, vertex, by); es != Kymo::eOk || !andNext)
    return es;
  // The vertex after the last one is the first: in a ring of 4, vertex 3 is followed by (3 + 1) %
  // 4 = 0. Without the wrap the closing edge could not be moved.
  return outline.moveVertex(ring, (vertex + 1) % held->count(), by);
}

QorDbSlabBase* slabGripSlab(KyDbEntity* entity)
{
  return QorDbSlabBase::cast(entity);
}
} // namespace

// ---- vertex ----

QorGripSlabBaseVertex::QorGripSlabBaseVertex(QorGripFactory* factory, const KyDbEntity* entity,
                                             int vertex)
    : QorGrip(factory, entity), mVertex(vertex)
{
  slabGripGlyph(*this, 8, 0);
}

Kymo::ErrorStatus QorGripSlabBaseVertex::applyGripMove(KyDbEntity* entity,
                                                       const KyGeVector3d& offset)
{
  // A drag that goes nowhere succeeds at once, before the entity is even looked at.
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  int ring = 0, vertex = 0;
  // mVertex runs through the rings one after another, as compute numbered them. An index the slab
  // no longer has is refused here.
  if (!qorSlabRingIndexOf(*slab, mVertex, ring, vertex))
    return Kymo::eInvalidInput;
  // One vertex moves by the drag's plan part, which bends the two edges that meet there. The
  // result counts only when the slab accepts the whole outline.
  return slabGripOnCopy(*slab, [&](QorSlabOutline& outline) {
    return slabGripMoveVertices(outline, ring, vertex, slabGripPlan(offset), false);
  });
}

const QorGripData* QorGripSlabBaseVertex::gripData() const
{
  // Made on the first call and kept for the life of the program; the same object serves each later
  // call from grips of this class.
  static QorGripData data(0, 2, 1, 0x50);
  return slabOutlineGripData(data);
}

// ---- edge ----

QorGripSlabBaseEdge::QorGripSlabBaseEdge(QorGripFactory* factory, const KyDbEntity* entity,
                                         int edge)
    : QorGrip(factory, entity), mEdge(edge)
{
  slabGripGlyph(*this, 12, 0);
}

Kymo::ErrorStatus QorGripSlabBaseEdge::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  int ring = 0, edge = 0;
  if (!qorSlabRingIndexOf(*slab, mEdge, ring, edge))
    return Kymo::eInvalidInput;
  // Without a mode switch, or with a current mode below 0, the grip works in mode 0 and moves
  // along the edge's normal.
  const int mode = editModeSwitch() ? std::max(editModeSwitch()->currentMode(), 0) : 0;
  if (mode == 2)
    return rotateThenMove(*slab, ring, edge, offset);
  // Both ends move by the same plan vector, so the edge keeps its length and direction while its
  // neighbours stretch.
  if (mode == 1)
    return slabGripOnCopy(*slab, [&](QorSlabOutline& outline) {
      return slabGripMoveVertices(outline, ring, edge, slabGripPlan(offset), true);
    });
  QorSlabGripEdge at;
  if (!qorSlabGripEdgeAt(*slab, ring, edge, at) || at.direction.isZeroLength())
    return Kymo::eInvalidInput;
  // Outward is the right of an edge: the outer ring runs counter-clockwise, holes the other way.
  const KyGeVector2d outward = KyGeVector2d(at.direction.y, -at.direction.x).normal();
  // Just the part of the drag square to the edge counts. For an edge going (2,0) the outward unit
  // vector is (0,-1), and a drag of (3,-4,0) gives a distance of 4; the 3 along the edge is
  // ignored. Normalising matters, since the edge's direction carries its full length.
  const double distance = slabGripPlan(offset).dotProduct(outward);
  return slabGripOnCopy(*slab, [&](QorSlabOutline& outline) {
    return outline.moveEdge(ring, edge, distance) == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
  });
}

// A worked case, level slab, axis (1,0,0): the grip is at v = (0,10,0) from the pivot and is
// dragged to w = (0,9,3). The turn is atan(3/9), about 0.32; it alone would bring the grip to
// (0,9.49,3.16). The rest is (0,-0.49,-0.16), and with outward (0,1) the edge moves by -0.49, that
// is inward.
Kymo::ErrorStatus QorGripSlabBaseEdge::rotateThenMove(QorDbSlabBase& slab, int ring, int edge,
                                                      const KyGeVector3d& offset)
{
  // The slope turns about the level line through the pivot by as much as the
  // drag turns the grip; what is left of the drag moves the edge.
  const KyGePoint3d pivot = slab.pivot();
  const QorSlabFrame slope = qorSlabSlopeFrame(slab, pivot);
  const KyGeVector3d axis = slope.x;
  const KyGeVector3d v = gripPoint() - pivot;
  const KyGeVector3d w = v + offset;
  // A grip on the pivot, or on the axis through it, has no lever to turn the slab with, and no
  // angle could be measured.
  if (v.isZeroLength() || w.isZeroLength() || v.isParallelTo(axis) || w.isParallelTo(axis))
    return Kymo::eInvalidInput;
  // The axis crossed with w is the normal of the plane that holds both; its angle from the present
  // face normal is the turn.
  double turn = slope.z.angleTo(axis.crossProduct(w), axis);
  // Brings a reading above half a turn to its short, negative form: 6.18 becomes about -0.10.
  // Added to the slope as it stands, it would put the slope out by a full turn.
  if (turn > std::numbers::pi)
    turn -= 2.0 * std::numbers::pi;
  if (auto es = slab.setSlope(slab.slope() + turn); es != Kymo::eOk)
    return es;
  // Writes back the pivot read before the slope changed, so that v, w and the rest below are all
  // measured from one point.
  slab.setPivot(pivot);
  // `turned` is where the slope change by itself carries the grip; what lies between it and w is
  // left for the edge.
  KyGeVector3d turned = v;
  turned.rotateBy(turn, axis);
  const KyGeVector3d rest = w - turned;
  QorSlabGripEdge at;
  // The edge is read after the slope is set, so the outward direction is that of the slab as it
  // now stands.
  if (!qorSlabGripEdgeAt(slab, ring, edge, at) || at.direction.isZeroLength())
    return Kymo::eInvalidInput;
  const KyGeVector2d outward = KyGeVector2d(at.direction.y, -at.direction.x).normal();
  const double distance = slabGripPlan(rest).dotProduct(outward);
  // When the turn already accounts for the drag, the outline is left alone.
  if (std::abs(distance) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  return slabGripOnCopy(slab, [&](QorSlabOutline& outline) {
    return outline.moveEdge(ring, edge, distance) == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
  });
}

const QorGripData* QorGripSlabBaseEdge::gripData() const
{
  static QorGripData data(0, 2, 1, 0x41);
  return slabOutlineGripData(data);
}

// ---- edge overhang ----

QorGripSlabBaseEdgeOverhang::QorGripSlabBaseEdgeOverhang(QorGripFactory* factory,
                                                         const KyDbEntity* entity, int edge,
                                                         const KyGeVector3d& outward)
    : QorGrip(factory, entity), mOutward(outward.isZeroLength() ? outward : outward.normal()),
      mEdge(edge)
{
  slabGripGlyph(*this, 12, 0);
}

Kymo::ErrorStatus QorGripSlabBaseEdgeOverhang::applyGripMove(KyDbEntity* entity,
                                                             const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  // Overhangs are level measures, so both the outward direction and the drag lose their height
  // first. A drag straight up or down then has no length and changes nothing, but an outward
  // direction without a level part is an error.
  const KyGeVector3d d(mOutward.x, mOutward.y, 0.0);
  const KyGeVector3d o(offset.x, offset.y, 0.0);
  if (d.isZeroLength())
    return Kymo::eInvalidInput;
  if (o.isZeroLength())
    return Kymo::eOk;
  int ring = 0, edge = 0;
  const QorSlabEdge* record =
      qorSlabRingIndexOf(*slab, mEdge, ring, edge) ? slab->outline().edgeAt(ring, edge) : nullptr;
  if (!record)
    return Kymo::eInvalidInput;
  const KyGeVector3d unit = d.normal();
  // The present overhang is laid out as a vector and the drag is added to it. From 12, a drag of 3
  // outward gives 15, and one of 15 inward gives -3; setEdgeOverhang decides whether to take it,
  // and its answer is returned.
  const double overhang = slabGripSignedLength(o + unit * record->overhang, unit);
  return slab->setEdgeOverhang(ring, edge, overhang);
}

const QorGripData* QorGripSlabBaseEdgeOverhang::gripData() const
{
  static QorGripData data(0, 2, 2, 0x41);
  return slabOutlineGripData(data);
}

// ---- pivot point ----

QorGripSlabBasePivotPoint::QorGripSlabBasePivotPoint(QorGripFactory* factory,
                                                     const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  slabGripGlyph(*this, 8, 0);
}

Kymo::ErrorStatus QorGripSlabBasePivotPoint::applyGripMove(KyDbEntity* entity,
                                                           const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  // The pivot takes the whole offset, height included, unlike the outline grips, which use its
  // plan part.
  return slab->setPivot(slab->pivot() + offset);
}

const QorGripData* QorGripSlabBasePivotPoint::gripData() const
{
  static QorGripData data(6, 0, 3, 0x40);
  return slabOutlineGripData(data);
}

// ---- slope ----

QorGripSlabBaseAngle::QorGripSlabBaseAngle(QorGripFactory* factory, const KyDbEntity* entity,
                                           const KyGeVector3d& reference,
                                           const KyGeVector3d& second, const KyGeVector3d& axis,
                                           double radius)
    : QorGrip(factory, entity), mReference(reference), mSecond(second), mAxis(axis), mRadius(radius)
{
  slabGripGlyph(*this, 7, 2);
}

// Measured from the level reference about the turning axis to the line from the pivot to the moved
// grip. The grip's distance from the pivot has no effect, so it may be sized to the view.
double QorGripSlabBaseAngle::angleFor(const QorDbSlabBase& slab, const KyGeVector3d& offset) const
{
  return mReference.angleTo(gripPoint() - slab.pivot() + offset, mAxis);
}

// The reverse of angleFor, used for typed values: it swings the reference to the angle at the
// grip's present distance and returns the step from the grip to that point. A grip 8 from the
// pivot and an angle of 30 degrees end at 6.93 along the reference and 4 square to it. Handed to
// applyGripMove, the offset reads back as the same angle.
KyGeVector3d QorGripSlabBaseAngle::offsetForAngle(const QorDbSlabBase& slab, double angle) const
{
  const KyGePoint3d pivot = slab.pivot();
  KyGeVector3d to = mReference.normal() * (gripPoint() - pivot).length();
  to.rotateBy(angle, mAxis);
  return pivot + to - gripPoint();
}

Kymo::ErrorStatus QorGripSlabBaseAngle::applyGripMove(KyDbEntity* entity,
                                                      const KyGeVector3d& offset)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  if (offset.isZeroLength())
    return Kymo::eOk;
  const double angle = angleFor(*slab, offset);
  // The library keeps slopes between minus and plus a right angle.
  const double slope = angle > std::numbers::pi ? angle - 2.0 * std::numbers::pi : angle;
  if (slab->setSlope(slope) != Kymo::eOk)
    return Kymo::eInvalidInput;
  const KyGePoint3d p0 = slab->pivot();
  const double leg = qorSlabSlopeReferenceRun(slab->database());
  // Read after setSlope, so the lifted plane has the new slope.
  const KyGePlane top = slab->topPlane();
  const KyGePlane lifted(top.pointOnPlane() + top.normal() * leg, top.normal());
  // The dimensions are found by place, as addAngleGrip added them: the triangle at 0, the arc at
  // 1. The casts let a dimension of another kind pass untouched.
  if (auto* triangle = QorGripDimensionsSlope::cast(dimensionsAt(0)))
    triangle->setGeometry(p0.orthoProject(lifted), angle, mReference);
  if (auto* arc = QorGripDimensionsAngle::cast(dimensionsAt(1))) {
    // gripPoint is where the drag began, so the offset is added to get the present direction. The
    // arc's three points are all put at mRadius, whatever the grip's own distance.
    const KyGeVector3d toGrip = gripPoint() - p0 + offset;
    KyGeVector3d middle = mReference.normal() * mRadius;
    middle.rotateBy(angle / 2.0, mAxis);
    arc->setPoints(p0 + mReference.normal() * mRadius, p0 + middle, p0 + toGrip.normal() * mRadius);
  }
  return Kymo::eOk;
}

const QorGripData* QorGripSlabBaseAngle::gripData() const
{
  static QorGripData data(0, 0, 1, 0x43);
  return slabValueGripData(data);
}

// ---- offsets and thickness ----

QorSlabBaseLengthGrip::QorSlabBaseLengthGrip(QorGripFactory* factory, const KyDbEntity* entity,
                                             const KyGeVector3d& direction,
                                             const KyGeVector3d& second)
    : QorGrip(factory, entity), mDirection(direction.normal()), mSecond(second.normal())
{
  slabGripGlyph(*this, 12, 2);
}

// Works because the constructor stores mDirection as a unit vector. A value of 5 dragged by -8
// along it gives -3, so an offset can pass through 0 and change sign.
double QorSlabBaseLengthGrip::movedValue(double value, const KyGeVector3d& offset) const
{
  return slabGripSignedLength(mDirection * value + offset, mDirection);
}

QorGripSlabBaseHorizontalOffset::QorGripSlabBaseHorizontalOffset(QorGripFactory* factory,
                                                                 const KyDbEntity* entity,
                                                                 const KyGeVector3d& direction,
                                                                 const KyGeVector3d& vertical)
    : QorSlabBaseLengthGrip(factory, entity, direction, vertical)
{
}

Kymo::ErrorStatus QorGripSlabBaseHorizontalOffset::applyGripMove(KyDbEntity* entity,
                                                                 const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  // The slab is written first and its offset read back below, so the dimension shows what the slab
  // holds.
  if (auto es = slab->setHorizontalOffset(movedValue(slab->horizontalOffset(), offset));
      es != Kymo::eOk)
    return es;
  // Place 1 is the dimension of the vertical offset. Its two ends are fixed points and would stay
  // behind at the start of the drag. It exists when both offsets were large enough as the grips
  // were made.
  if (auto* shown = QorGripDimensionsLength::cast(dimensionsAt(1))) {
    // The grip's present point less the horizontal offset is the corner the factory calls `foot`.
    const KyGePoint3d p1 = currentPoint() - offsetDirection() * slab->horizontalOffset();
    shown->setFixedPoints(p1 - secondDirection() * slab->verticalOffset(), p1);
  }
  return Kymo::eOk;
}

const QorGripData* QorGripSlabBaseHorizontalOffset::gripData() const
{
  static QorGripData data(0, 0, 23, 0x43);
  return slabValueGripData(data);
}

QorGripSlabBaseVerticalOffset::QorGripSlabBaseVerticalOffset(QorGripFactory* factory,
                                                             const KyDbEntity* entity,
                                                             const KyGeVector3d& direction,
                                                             const KyGeVector3d& horizontal)
    : QorSlabBaseLengthGrip(factory, entity, direction, horizontal)
{
}

Kymo::ErrorStatus QorGripSlabBaseVerticalOffset::applyGripMove(KyDbEntity* entity,
                                                               const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  if (auto es = slab->setVerticalOffset(movedValue(slab->verticalOffset(), offset));
      es != Kymo::eOk)
    return es;
  // For this grip the dimension with two fixed ends, the horizontal one, stands at place 0. One
  // end follows the grip, the other lies the horizontal offset behind it.
  if (auto* shown = QorGripDimensionsLength::cast(dimensionsAt(0)))
    shown->setFixedPoints(currentPoint(),
                          currentPoint() - secondDirection() * slab->horizontalOffset());
  // The drag lines are brought up to date at each move. They follow edge 0 of ring 0, and a slab
  // without that edge gives an error here although its offset has already been set.
  if (auto* lines = QorGripAdditionalGraphicsSlabBaseOffset::cast(additionalGraphics().get())) {
    QorSlabGripEdge first;
    if (!qorSlabGripEdgeAt(*slab, 0, 0, first))
      return Kymo::eInvalidInput;
    // The edge's direction is the full vector from start to end, not a unit vector, so adding it
    // gives the end point.
    const KyGePoint2d end = first.start + first.direction;
    lines->setGeometry(qorSlabPointOnTop(*slab, first.start), qorSlabPointOnTop(*slab, end),
                       slab->horizontalOffset(), slab->verticalOffset());
  }
  return Kymo::eOk;
}

const QorGripData* QorGripSlabBaseVerticalOffset::gripData() const
{
  static QorGripData data(0, 0, 5, 0x43);
  return slabValueGripData(data);
}

KyRxClass* QorGripSlabBaseVerticalOffset::additionalGraphicsClass() const
{
  // Names the class that applyGripMove looks for when it updates the drag lines; the two have to
  // agree.
  return QorGripAdditionalGraphicsSlabBaseOffset::desc();
}

QorGripSlabBaseThickness::QorGripSlabBaseThickness(QorGripFactory* factory,
                                                   const KyDbEntity* entity,
                                                   const KyGeVector3d& direction)
    : QorSlabBaseLengthGrip(factory, entity, direction, direction)
{
}

Kymo::ErrorStatus QorGripSlabBaseThickness::applyGripMove(KyDbEntity* entity,
                                                          const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  QorDbSlabBase* slab = slabGripSlab(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  // Dragged onto the other face the slab keeps a sliver; past it, it
  // grows again the other way.
  const KyGeVector3d u = offsetDirection() * slab->thickness() + offset;
  // The length has no sign. A thickness of 10 dragged by -10 gives 0.01, and dragged by -14 it
  // gives 4. The floor keeps a thickness of 0 from reaching the slab.
  const double thickness = u.length() <= KyGeContext::gTol.equalPoint() ? 0.01 : u.length();
  return slab->setThickness(thickness);
}

const QorGripData* QorGripSlabBaseThickness::gripData() const
{
  static QorGripData data(0, 0, 2, 0x43);
  return slabValueGripData(data);
}

QorGripSlabBaseMoveSectionPlane::QorGripSlabBaseMoveSectionPlane(QorGripFactory* factory,
                                                                 const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  auto glyph = std::make_shared<QorGripGlyph>(this, 8);
  glyph->setColorFromSettings(2, 0);
  setGlyph(std::move(glyph));
}

Kymo::ErrorStatus QorGripSlabBaseMoveSectionPlane::applyGripMove(KyDbEntity* entity,
                                                                 const KyGeVector3d&)
{
  // The move changes nothing in the entity; it succeeds for whatever entity is given and fails for
  // null.
  return entity ? Kymo::eOk : Kymo::eWrongObjectType;
}

const QorGripData* QorGripSlabBaseMoveSectionPlane::gripData() const
{
  static QorGripData data(5, 0, 4, 0x42);
  return slabValueGripData(data);
}

// ---- setters ----

namespace {
// Null when the setter sits on a grip of another class, which the callers turn into eInvalidInput.
template <class Grip> Grip* slabSetterGrip(const QorGripDimSetValue& setter)
{
  return Grip::cast(setter.grip());
}

/// The slope a typed value gives, from the setter's kind.
enum class SlabSlopeValue { kAngle, kRun, kRise };

// Run and rise are two ways to give one slope. A typed rise is set over the standard run. A typed
// run keeps the rise the present slope has over the standard run: with 6 over 12 now, typing a run
// of 24 gives the slope of 6 over 24. A result that isn't finite is refused, though `slope` has
// been written by then.
bool slabSlopeFromValue(const QorDbSlabBase& slab, SlabSlopeValue kind, double value, double& slope)
{
  const double run = qorSlabSlopeRun(slab.database());
  switch (kind) {
  case SlabSlopeValue::kAngle:
    slope = value;
    break;
  case SlabSlopeValue::kRun:
    slope = qorSlabSlopeFromRise(qorSlabRiseFromSlope(slab.slope(), run), value);
    break;
  case SlabSlopeValue::kRise:
    slope = qorSlabSlopeFromRise(value, run);
    break;
  }
  return std::isfinite(slope);
}

// The direct way: the slab is changed at once, and setSlope judges the range. slabSlopeOffset
// below leaves the slab as it is and hands back a drag offset with the same effect.
Kymo::ErrorStatus slabSetSlope(KyDbEntity* entity, SlabSlopeValue kind, double value)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  double slope = 0.0;
  if (!slab || !slabSlopeFromValue(*slab, kind, value, slope))
    return Kymo::eInvalidInput;
  return slab->setSlope(slope);
}

/// The angle grip's offset to the slope; the slab is left for the move.
Kymo::ErrorStatus slabSlopeOffset(const QorGripDimSetValue& setter, KyDbEntity* entity,
                                  SlabSlopeValue kind, double value, KyGeVector3d& offset)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  auto* grip = slabSetterGrip<QorGripSlabBaseAngle>(setter);
  double slope = 0.0;
  // The limit is strict, so a slope of exactly a right angle is refused. It is tested here because
  // the offset by itself no longer shows that the typed value was out of range.
  if (!slab || !grip || !slabSlopeFromValue(*slab, kind, value, slope) ||
      !(std::abs(slope) < std::numbers::pi / 2.0))
    return Kymo::eInvalidInput;
  // A negative slope is handed over as 0 to 2π, the range angleFor measures in; applyGripMove
  // turns it back into a negative one.
  offset = grip->offsetForAngle(*slab, slope < 0.0 ? slope + 2.0 * std::numbers::pi : slope);
  return Kymo::eOk;
}

/// The grip's offset along its direction from `now` to `wanted`.
template <class Grip>
Kymo::ErrorStatus slabLengthOffset(const QorGripDimSetValue& setter, double now, double wanted,
                                   KyGeVector3d& offset)
{
  auto* grip = slabSetterGrip<Grip>(setter);
  if (!grip || !std::isfinite(wanted))
    return Kymo::eInvalidInput;
  // offsetDirection is a unit vector, so the offset is as long as the change: from 5 to a wanted 8
  // it is 3 long. movedValue then adds it to the 5 and arrives at 8.
  offset = grip->offsetDirection() * (wanted - now);
  return Kymo::eOk;
}

/// The overhang grip's edge and its present overhang.
const QorSlabEdge* slabOverhangEdge(const QorGripDimSetValue& setter, const QorDbSlabBase* slab,
                                    int& ring, int& edge)
{
  // Null for a setter on another kind of grip, for a null slab and for an index the slab doesn't
  // have, so callers test just the result. The record belongs to the slab's outline; read it
  // before the slab is changed.
  auto* grip = slabSetterGrip<QorGripSlabBaseEdgeOverhang>(setter);
  if (!grip || !slab || !qorSlabRingIndexOf(*slab, grip->edgeIndex(), ring, edge))
    return nullptr;
  return slab->outline().edgeAt(ring, edge);
}

Kymo::ErrorStatus slabSetOverhang(const QorGripDimSetValue& setter, KyDbEntity* entity,
                                  double value, bool change)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  int ring = 0, edge = 0;
  const QorSlabEdge* record = slabOverhangEdge(setter, slab, ring, edge);
  if (!record)
    return Kymo::eInvalidInput;
  // From an overhang of 12, a typed 3 gives 15 as a change and 3 as a new value.
  return slab->setEdgeOverhang(ring, edge, change ? record->overhang + value : value);
}

Kymo::ErrorStatus slabOverhangOffset(const QorGripDimSetValue& setter, KyDbEntity* entity,
                                     double value, bool change, KyGeVector3d& offset)
{
  const QorDbSlabBase* slab = slabGripSlab(entity);
  int ring = 0, edge = 0;
  const QorSlabEdge* record = slabOverhangEdge(setter, slab, ring, edge);
  // Typed overhangs below 0 are refused: from 12, a change of -12 passes and one of -15 doesn't.
  // The test is written as not at least 0 so that a value that isn't a number fails too.
  if (!record || !(change ? record->overhang + value >= 0.0 : value >= 0.0))
    return Kymo::eInvalidInput;
  // Needs no null test: slabOverhangEdge has already found this grip, or there would be no record.
  const auto* grip = slabSetterGrip<QorGripSlabBaseEdgeOverhang>(setter);
  const KyGeVector3d d(grip->outwardDirection().x, grip->outwardDirection().y, 0.0);
  // The offset is level, matching the way applyGripMove reads the drag. From 12, a new value of 15
  // and a change of 3 both give 3 outward.
  offset = d.normal() * (change ? value : value - record->overhang);
  return Kymo::eOk;
}
} // namespace

// The setters come in pairs: setValue writes the slab at once, applyValue works out the offset
// that takes the grip to the value and leaves the slab to applyGripMove.
Kymo::ErrorStatus QorGripDimSetValueSlabBaseAngleAngle::setValue(KyDbEntity* entity, double value)
{
  return slabSetSlope(entity, SlabSlopeValue::kAngle, value);
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseAngleAngle::applyValue(KyDbEntity* entity, double value,
                                                                   KyGeVector3d& offset)
{
  return slabSlopeOffset(*this, entity, SlabSlopeValue::kAngle, value, offset);
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseAngleRun::setValue(KyDbEntity* entity, double value)
{
  return slabSetSlope(entity, SlabSlopeValue::kRun, value);
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseAngleRun::applyValue(KyDbEntity* entity, double value,
                                                                 KyGeVector3d& offset)
{
  return slabSlopeOffset(*this, entity, SlabSlopeValue::kRun, value, offset);
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseAngleRise::setValue(KyDbEntity* entity, double value)
{
  return slabSetSlope(entity, SlabSlopeValue::kRise, value);
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseAngleRise::applyValue(KyDbEntity* entity, double value,
                                                                  KyGeVector3d& offset)
{
  return slabSlopeOffset(*this, entity, SlabSlopeValue::kRise, value, offset);
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseEdgeOverhangNew::setValue(KyDbEntity* entity,
                                                                      double value)
{
  return slabSetOverhang(*this, entity, value, false);
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseEdgeOverhangNew::applyValue(KyDbEntity* entity,
                                                                        double value,
                                                                        KyGeVector3d& offset)
{
  return slabOverhangOffset(*this, entity, value, false, offset);
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseEdgeOverhangDelta::setValue(KyDbEntity* entity,
                                                                        double value)
{
  return slabSetOverhang(*this, entity, value, true);
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseEdgeOverhangDelta::applyValue(KyDbEntity* entity,
                                                                          double value,
                                                                          KyGeVector3d& offset)
{
  return slabOverhangOffset(*this, entity, value, true, offset);
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseHorizontalOffsetHorizontal::setValue(KyDbEntity* entity,
                                                                                 double value)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  return slab ? slab->setHorizontalOffset(value) : Kymo::eInvalidInput;
}
Kymo::ErrorStatus
QorGripDimSetValueSlabBaseHorizontalOffsetHorizontal::applyValue(KyDbEntity* entity, double value,
                                                                 KyGeVector3d& offset)
{
  const QorDbSlabBase* slab = slabGripSlab(entity);
  // The present offset is the starting point, so typing the value already held gives a zero
  // offset, which the grip's move treats as nothing to do.
  return slab ? slabLengthOffset<QorGripSlabBaseHorizontalOffset>(*this, slab->horizontalOffset(),
                                                                  value, offset)
              : Kymo::eInvalidInput;
}

// The other offset is only shown beside the grip's own: typing into it changes nothing.
Kymo::ErrorStatus QorGripDimSetValueSlabBaseHorizontalOffsetVertical::setValue(KyDbEntity*, double)
{
  return Kymo::eInvalidInput;
}
Kymo::ErrorStatus
QorGripDimSetValueSlabBaseHorizontalOffsetVertical::applyValue(KyDbEntity*, double, KyGeVector3d&)
{
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseVerticalOffsetVertical::setValue(KyDbEntity* entity,
                                                                             double value)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  return slab ? slab->setVerticalOffset(value) : Kymo::eInvalidInput;
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseVerticalOffsetVertical::applyValue(KyDbEntity* entity,
                                                                               double value,
                                                                               KyGeVector3d& offset)
{
  const QorDbSlabBase* slab = slabGripSlab(entity);
  return slab ? slabLengthOffset<QorGripSlabBaseVerticalOffset>(*this, slab->verticalOffset(),
                                                                value, offset)
              : Kymo::eInvalidInput;
}

// Refused for the same reason as on the other grip: the horizontal offset is changed at its own
// grip, and here it is just shown.
Kymo::ErrorStatus QorGripDimSetValueSlabBaseVerticalOffsetHorizontal::setValue(KyDbEntity*, double)
{
  return Kymo::eInvalidInput;
}
Kymo::ErrorStatus
QorGripDimSetValueSlabBaseVerticalOffsetHorizontal::applyValue(KyDbEntity*, double, KyGeVector3d&)
{
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseThicknessNew::setValue(KyDbEntity* entity, double value)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  return slab ? slab->setThickness(value) : Kymo::eInvalidInput;
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseThicknessNew::applyValue(KyDbEntity* entity,
                                                                     double value,
                                                                     KyGeVector3d& offset)
{
  const QorDbSlabBase* slab = slabGripSlab(entity);
  // Written as not above 0, so that a value that isn't a number is refused along with 0 and
  // negatives. Without it, typing -4 at a thickness of 10 would be an offset of -14, which the
  // move would read as a thickness of 4.
  if (!slab || !(value > 0.0))
    return Kymo::eInvalidInput;
  return slabLengthOffset<QorGripSlabBaseThickness>(*this, slab->thickness(), value, offset);
}

Kymo::ErrorStatus QorGripDimSetValueSlabBaseThicknessDelta::setValue(KyDbEntity* entity,
                                                                     double value)
{
  QorDbSlabBase* slab = slabGripSlab(entity);
  return slab ? slab->setThickness(slab->thickness() + value) : Kymo::eInvalidInput;
}
Kymo::ErrorStatus QorGripDimSetValueSlabBaseThicknessDelta::applyValue(KyDbEntity* entity,
                                                                       double value,
                                                                       KyGeVector3d& offset)
{
  const QorDbSlabBase* slab = slabGripSlab(entity);
  // The change is tested by its result: at a thickness of 10, -9 passes and -10 is refused.
  if (!slab || !(slab->thickness() + value > 0.0))
    return Kymo::eInvalidInput;
  // With 0 as the present value, the offset's length is the typed change itself.
  return slabLengthOffset<QorGripSlabBaseThickness>(*this, 0.0, value, offset);
}

// ---- drag graphics ----

Kymo::ErrorStatus QorGripAdditionalGraphicsSlabBaseOffset::setUp(const KyDbEntity* entity)
{
  // Fixes the two directions for the whole drag; setGeometry later replaces the points and offsets
  // but not these, so this has to run first.
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  QorSlabGripEdge first;
  if (!qorSlabGripEdgeAt(*slab, 0, 0, first))
    return Kymo::eInvalidInput;
  mStart = qorSlabPointOnTop(*slab, first.start);
  mEnd = qorSlabPointOnTop(*slab, first.start + first.direction);
  mVertical = slab->verticalOffset();
  mHorizontal = slab->horizontalOffset();
  mVerticalDirection = KyGeVector3d::kZAxis;
  const KyGeVector3d t(first.direction.x, first.direction.y, 0.0);
  // The first edge's level direction crossed with the z axis points to its right, the outward
  // side: (1,0,0) gives (0,-1,0). An edge without a level part leaves the direction as it was.
  if (!t.isZeroLength())
    mHorizontalDirection = t.crossProduct(mVerticalDirection).normal();
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsSlabBaseOffset::setGeometry(const KyGePoint3d& start,
                                                          const KyGePoint3d& end, double horizontal,
                                                          double vertical)
{
  mStart = start;
  mEnd = end;
  mHorizontal = horizontal;
  mVertical = vertical;
  // Clears the drawn mark, so that the moved lines don't pass for ones already drawn.
  bits &= ~kDrawn;
}

// Returns how many entries of the two arrays are filled, 0 to 2, from the front. With an edge from
// (0,0,0) to (10,0,0), outward (0,-1,0), a horizontal offset of 2 and a vertical one of 5, the
// first line runs from (0,2,-5) to (10,2,-5) and the second from (0,2,0) to (10,2,0).
int QorGripAdditionalGraphicsSlabBaseOffset::lines(KyGePoint3d (&from)[2],
                                                   KyGePoint3d (&to)[2]) const
{
  const double tol = KyGeContext::gTol.equalPoint();
  const KyGeVector3d h = mHorizontalDirection * mHorizontal;
  const KyGePoint3d q1 = mStart - h, q2 = mEnd - h;
  int count = 0;
  // An offset below the tolerance gets no line. Because count moves on just when a line is stored,
  // a horizontal line alone still lands at place 0.
  if (std::abs(mVertical) >= tol && !mVerticalDirection.isZeroLength()) {
    from[count] = q1 - mVerticalDirection * mVertical;
    to[count++] = q2 - mVerticalDirection * mVertical;
  }
  if (std::abs(mHorizontal) >= tol && !mHorizontalDirection.isZeroLength()) {
    from[count] = q1;
    to[count++] = q2;
  }
  return count;
}

void QorGripAdditionalGraphicsSlabBaseOffset::drawFor(KyDbObjectId entity, QorStreamKymo* stream)
{
  // The slab is opened just to make sure it can still be read; the lines come from what setUp and
  // setGeometry stored.
  KyDbOpenGuard<QorDbSlabBase> slab(entity, KyDbOpenMode::eForRead);
  if (!slab || !stream)
    return;
  KyGePoint3d from[2], to[2];
  // The line settings stay on the stream until they are restored, so they are applied after the
  // early return and undone once the lines are out.
  mTraits.apply(stream, 0);
  for (int i = 0, n = lines(from, to); i < n; ++i)
    stream->linePrimitive(from[i], to[i]);
  qorGripGraphicsRestoreTraits(stream);
}

Kymo::ErrorStatus QorGripAdditionalGraphicsSlabBaseAngle::setUp(const KyDbEntity* entity)
{
  const auto* slab = QorDbSlabBase::cast(entity);
  if (!slab)
    return Kymo::eWrongObjectType;
  // The line starts at the pivot and follows the frame's y axis, the direction the slope grip
  // stands in, for twice that vector's length. It is fixed here.
  const QorSlabFrame frame = qorSlabSlopeFrame(*slab, slab->pivot());
  mStart = slab->pivot();
  mEnd = mStart + frame.y * 2.0;
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsSlabBaseAngle::drawFor(KyDbObjectId entity, QorStreamKymo* stream)
{
  KyDbOpenGuard<QorDbSlabBase> slab(entity, KyDbOpenMode::eForRead);
  if (!slab || !stream)
    return;
  // The push is paired with the pop below, or the colour would carry over to whatever is drawn
  // next on the stream.
  stream->pushColorIndex(7);
  stream->linePrimitive(mStart, mEnd);
  stream->popColor();
}
