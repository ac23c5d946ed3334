// QorStairLayoutGrips.cpp - what the stair's layout grips do when dragged or
// clicked.
#include "QorStairLayoutGrips.h"

#include <cmath>
#include <numbers>

#include "EdifexApp.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEditState.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripEditModeSwitch.h"
#include "QorGripGlyph.h"
#include "QorOpeningGripSupport.h"
#include "QorStairDisplay.h"
#include "QorStairLayoutSupport.h"
#include "QorStreamKymo.h"
#include "QorToolDocumentCommands.h"
#include "QorUiCmdStair.h"

// Turns drags on a stair's grips into changes of its path, flight widths, height, spiral and side
// edges, and a click into turn editing. A drag handler first obtains the stair and returns the
// given status if there is none. It then moves the stair whole, or alters a copy of its shape,
// component or edge and hands that back, so a rejected edit leaves the old one in place. Grips
// that act on one vertex, side or segment rely on the index stored in them beforehand. The flight
// end and spiral start grips also feed the turn to an angle dimension if they carry one.
QOR_NAMED_GRIP_CLASS(QorGripStairFlightStartEnd, QorGrip, 4422)
QOR_NAMED_GRIP_CLASS(QorGripStairLengthen, QorGrip, 4434)
QOR_NAMED_GRIP_CLASS(QorGripStairFlightWidth, QorGrip, 4423)
QOR_NAMED_GRIP_CLASS(QorGripStairHeight, QorGrip, 4430)
QOR_NAMED_GRIP_CLASS(QorGripStairRadius, QorGrip, 4452)
QOR_NAMED_GRIP_CLASS(QorGripStairRotateFlight, QorGrip, 4459)
QOR_NAMED_GRIP_CLASS(QorGripStairEditTurns, QorGrip, 4418)
QOR_NAMED_GRIP_CLASS(QorGripStairVertex, QorGrip, 4467)
QOR_NAMED_GRIP_CLASS(QorGripStairCustomEdge, QorGrip, 4415)
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsStairRadius, QorGripAdditionalGraphics, 40,
                    []() -> KyRxObject* { return new QorGripAdditionalGraphicsStairRadius; })
QOR_CLASS_INFO(QorGripAdditionalGraphicsStairRadius, QorGripAdditionalGraphics, gEdifexModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsStairRotateFlight, QorGripAdditionalGraphics, 40,
                    []() -> KyRxObject* { return new QorGripAdditionalGraphicsStairRotateFlight; })
QOR_CLASS_INFO(QorGripAdditionalGraphicsStairRotateFlight, QorGripAdditionalGraphics, gEdifexModule,
               -1, -1);

namespace {

enum StairLayoutGlyph { kLayoutSquare = 8, kLayoutTriangle = 12, kLayoutCircle = 2 };
/// The local name of "QorStairWinderSelect".
constexpr unsigned kStairWinderSelectName = 1804;

// Ties a grip to the plan representation. The callers pass a function-local static record, one per
// grip class, so it outlives the call and is shared by the grips of that class; nothing specific
// to one grip may be put in it.
const QorGripData* stairLayoutPlanData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepStairPlan::desc()});
}

/// The angle from `a` to `b` about `axis`, within (-pi, pi].
double stairLayoutTurn(const KyGeVector3d& a, const KyGeVector3d& b, const KyGeVector3d& axis)
{
  // angleTo about an axis measures one way round, from 0 up to a full turn. Taking a full turn off
  // results above pi gives the short way with its sign: 270 degrees becomes -90, while exactly 180
  // stays 180.
  double phi = a.angleTo(b, axis);
  if (phi > std::numbers::pi)
    phi -= 2 * std::numbers::pi;
  return phi;
}

/// The first of the grip's sets that is an angle dimension.
QorGripDimensionsAngle* stairLayoutAngleSet(const QorGrip& grip)
{
  for (int i = 0; i < grip.numDimensions(); ++i)
    if (auto* angle = QorGripDimensionsAngle::cast(grip.dimensionsAt(i)))
      return angle;
  return nullptr;
}

/// Shows the turn from `from` to `to` about `centre` on the arc of `radius`:
/// a turn of more than a half turn the other way round.
void stairLayoutShowTurn(const QorGrip& grip, const KyGePoint3d& centre, const KyGeVector3d& from,
                         const KyGeVector3d& to, const KyGePoint3d& start, const KyGePoint3d& end,
                         double radius)
{
  // The dimension is optional. Without one the drag has still changed the stair, only no angle is
  // shown.
  QorGripDimensionsAngle* angle = stairLayoutAngleSet(grip);
  if (!angle)
    return;
  // The grip's own axes give the sense of the turn, so the sign of phi and the rotation below must
  // use this same axis.
  const KyGeVector3d axis = grip.xAxis().crossProduct(grip.yAxis());
  const double phi = stairLayoutTurn(from, to, axis);
  // The arc needs a point between its ends to tell which way round it runs. Half the signed turn
  // supplies it: from 0 degrees to 270, phi is -90 and the middle lies at -45, on the short arc.
  const KyGePoint3d middle = centre + from.normal().rotateBy(phi / 2, axis) * radius;
  angle->setPointsAndCentre(start, middle, end, centre);
}

} // namespace

// ---- flight start and end ----

QorGripStairFlightStartEnd::QorGripStairFlightStartEnd(QorGripFactory* factory,
                                                       const KyDbEntity* entity)
    : QorGripStairTyped(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutSquare, 0);
}

// Must be called before a drag: the vertex picks the point that moves, and `neighbour` is the
// world point the displayed angle is measured about.
void QorGripStairFlightStartEnd::setVertex(int vertex, bool isLast, const KyGePoint3d& neighbour)
{
  mVertex = vertex;
  mIsLast = isLast;
  mNeighbour = neighbour;
}

// Handles two shapes: a multi-landing path moves the vertex through movePathVertex, a U shape
// moves its start or end point on a copy of the shape. Another shape is left alone and still
// answers eOk.
Kymo::ErrorStatus QorGripStairFlightStartEnd::applyGripMove(KyDbEntity* entity,
                                                            const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = draggedStair(entity, offset, status);
  if (!stair)
    return status;
  const QorStairLayoutFrame frame(*stair);
  KyGePoint3d before, after;
  if (const auto* path = QorStairShapeMultiLanding::cast(stair->shape())) {
    if (!movePathVertex(*stair, *path, offset, before, after))
      return Kymo::eOk;
  } else if (const auto* u = QorStairShapeU::cast(stair->shape())) {
    // A U shape has just two movable ends here, so vertex 0 means the start and any other number
    // the end.
    const bool start = mVertex == 0;
    auto copy = u->copy();
    auto* moved = QorStairShapeU::cast(copy.get());
    const KyGePoint2d was = start ? u->startPoint() : u->endPoint();
    const KyGePoint2d now = was + qorStairVector(*stair, offset);
    start ? moved->setStartPoint(now) : moved->setEndPoint(now);
    // Both points begin at the old position, so a shape the stair refuses shows a turn of zero
    // instead of one that did not happen.
    before = after = frame.world(was);
    if (qorGiveStairShape(*stair, std::move(copy)) == Kymo::eOk)
      after = frame.world(now);
  } else {
    return Kymo::eOk;
  }
  // A middle vertex has a leg on either side, so there is no single neighbour to show a turn
  // about.
  if (mVertex == 0 || mIsLast)
    showTurn(before, after);
  return Kymo::eOk;
}

// Returns false only for a vertex outside the path, which ends the drag without a dimension. A
// move that is refused returns true with `after` equal to `before`. Both are world points.
bool QorGripStairFlightStartEnd::movePathVertex(QorDbStair& stair,
                                                const QorStairShapeMultiLanding& path,
                                                const KyGeVector3d& offset, KyGePoint3d& before,
                                                KyGePoint3d& after) const
{
  const QorStairLayoutFrame frame(stair);
  std::vector<QorStairShapeMultiLanding::Vertex> vertices = path.vertices();
  const int n = int(vertices.size());
  if (mVertex < 0 || mVertex >= n)
    return false;
  before = after = frame.world(vertices[std::size_t(mVertex)].point);
  // Only the last vertex of a stair that swings whole takes the rigid turn below; the others are
  // moved within the path, which changes the legs that meet there.
  if (!(qorStairSwingsWhole(stair, n) && mVertex == n - 1)) {
    if (qorMoveStairPathVertex(stair, vertices, mVertex, qorStairVector(stair, offset)) ==
        Kymo::eOk)
      after = frame.world(vertices[std::size_t(mVertex)].point);
    return true;
  }
  // A straight stair that keeps its length turns about its location.
  const KyGePoint3d location = stair.location();
  const KyGePoint3d q = frame.world(vertices[1].point);
  after = q + offset;
  if (!(after - location).isZeroLength()) {
    // The dragged end stays at `after` and the location is set back from it by the old distance,
    // so the length is kept. With the location at (0,0), the end at (10,0) and a drag of (0,10),
    // the end goes to (10,10), the location to about (2.93,2.93) and the rotation grows by 45
    // degrees. `location` and `q` were taken before the change, so the angle is still that between
    // the old and new directions.
    const KyGeVector3d w = (after - location).normal();
    stair.setLocation(after - w * q.distanceTo(location));
    stair.setRotation(stair.rotation() + (q - location).angleTo(after - location, stair.normal()));
  }
  stair.update();
  return true;
}

// Shows the turn about the neighbouring point, which has to be set by setVertex. An end dragged
// right onto that point has no direction, so nothing is shown.
void QorGripStairFlightStartEnd::showTurn(const KyGePoint3d& before, const KyGePoint3d& after)
{
  const KyGePoint3d& m = mNeighbour;
  if (after.isEqualTo(m))
    return;
  const KyGeVector3d a = before - m, b = after - m;
  const double r = a.length(), reach = b.length();
  // Both ends of the arc at the longer of the two radii.
  const KyGePoint3d start = reach > r ? before + a.normal() * (reach - r) : before;
  // An arc needs both ends at one radius, so the nearer point is pushed outward along its own ray.
  // With radii 3 before and 5 after, the start moves out by 2 and the end stays; with 5 and 3 it
  // is the end that moves.
  const KyGePoint3d end = reach > r ? after : after + b.normal() * (r - reach);
  stairLayoutShowTurn(*this, m, a, b, start, end, std::max(r, reach));
}

const QorGripData* QorGripStairFlightStartEnd::gripData() const
{
  // Built once, on the first call, and shared by the grips of this class.
  static QorGripData data(0, 2, 1, 80);
  return stairLayoutPlanData(data);
}

const char* QorGripStairFlightStartEnd::toolTip(KyDbGripData*)
{
  // Static because the caller receives a bare character pointer, which must stay valid after the
  // return. The texts are therefore read once, on the first call.
  static const std::string first = qorEdifexText(4488), last = qorEdifexText(4487),
                           middle = qorEdifexText(4522);
  return (mVertex == 0 ? first : mIsLast ? last : middle).c_str();
}

// ---- lengthen ----

QorGripStairLengthen::QorGripStairLengthen(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGripStairTyped(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutTriangle, 0);
}

Kymo::ErrorStatus QorGripStairLengthen::applyGripMove(KyDbEntity* entity,
                                                      const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = draggedStair(entity, offset, status);
  if (!stair)
    return status;
  const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
  if (!path)
    return Kymo::eWrongObjectType;
  std::vector<QorStairShapeMultiLanding::Vertex> vertices = path->vertices();
  const int n = int(vertices.size());
  if (mVertex < 0 || mVertex >= n)
    return Kymo::eOk;
  // All three conditions are needed: the stair does not end with a landing, the grip is on the
  // last vertex and the length is kept. Then the full drag goes to the location, so every point
  // shifts alike and no leg changes.
  if (stair->terminateWith() != QorDbStair::kLanding && mVertex == n - 1 &&
      (stair->flags() & kQorStairKeepsLength)) {
    // A straight stair that keeps its length goes along whole.
    stair->setLocation(stair->location() + offset);
    stair->update();
  } else {
    // A path the stair can't be laid out along is not taken.
    qorMoveStairPathVertex(*stair, vertices, mVertex, qorStairVector(*stair, offset));
  }
  return Kymo::eOk;
}

const QorGripData* QorGripStairLengthen::gripData() const
{
  static QorGripData data(0, 2, 2, 64);
  return stairLayoutPlanData(data);
}

// ---- flight width ----

QorGripStairFlightWidth::QorGripStairFlightWidth(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGripStairTyped(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutTriangle, 0);
}

// Kinds 0 to 3 are corners and 6 and 7 whole sides; an even kind is left, an odd one right. Kind
// 2, for example, is the left corner at the end. The flags set here decide later which edge is
// edited and which neighbours follow.
void QorGripStairFlightWidth::setSide(int component, int kind)
{
  mComponent = component;
  mSideKind = kind;
  switch (kind) {
  case 0:
    mLeft = true, mAtStart = true, mAtEnd = false;
    break;
  case 1:
    mLeft = false, mAtStart = true, mAtEnd = false;
    break;
  case 2:
    mLeft = true, mAtStart = false, mAtEnd = true;
    break;
  case 3:
    mLeft = false, mAtStart = false, mAtEnd = true;
    break;
  case 6:
    mLeft = true, mAtStart = false, mAtEnd = false;
    break;
  case 7:
    mLeft = false, mAtStart = false, mAtEnd = false;
    break;
  default:
    mLeft = false;
    break;
  }
}

Kymo::ErrorStatus QorGripStairFlightWidth::applyGripMove(KyDbEntity* entity,
                                                         const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = draggedStair(entity, offset, status);
  if (!stair)
    return status;
  // Only the part of the drag along the grip's X axis counts. With the axis (0,1,0), a drag of
  // (5,3,0) gives an amount of 3, and the 5 along the flight is dropped.
  return changeWidth(*stair, xAxis().dotProduct(offset));
}

// `amount` is signed along the grip's X axis. The change is built on a clone of the flight, and a
// component that is not a flight is left alone with eOk.
Kymo::ErrorStatus QorGripStairFlightWidth::changeWidth(QorDbStair& stair, double amount)
{
  if (std::abs(amount) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  const KyGeVector2d d = qorStairVector(stair, xAxis() * amount);
  // A switch not yet stepped to a mode works in its first one.
  const QorGripEditModeSwitchBase* modes = editModeSwitch();
  const int mode = modes ? std::max(modes->currentMode(), 0) : 0;
  const auto* flight = QorStairFlight::cast(stair.component(mComponent));
  if (!flight)
    return Kymo::eOk;
  std::unique_ptr<QorStairComponent> copy = flight->clone();
  // The mode chooses how a whole side moves: 0 shifts the side and takes the neighbours along, 1
  // leaves the ends in place and makes a custom edge. A corner is offset in whatever mode, but its
  // neighbours follow only in mode 0.
  if (isWholeSide() && mode != 0) {
    if (mode == 1)
      offsetAsCustomEdge(*flight, *copy, d);
  } else {
    copy->offsetSide(amount, mSideKind);
    if (!isWholeSide())
      moveCustomCorner(*flight, *copy, d);
    if (mode == 0)
      moveNeighbours(stair, d);
  }
  stair.setComponent(mComponent, std::move(copy));
  return Kymo::eOk;
}

// Shifts the edge by `d` and joins it back to its old ends, so the neighbouring components still
// meet it. An edge from (0,0) to (10,0) with `d` (0,2) becomes (0,0), (0,2), (10,2), (10,0).
void QorGripStairFlightWidth::offsetAsCustomEdge(const QorStairFlight& flight,
                                                 QorStairComponent& copy,
                                                 const KyGeVector2d& d) const
{
  QorGePolyline2d edge;
  if (flight.edgeCurve(mLeft ? 0 : 1, 0.0, edge) != Kymo::eOk || edge.numSegments() == 0)
    return;
  const KyGePoint2d s0 = edge.startPoint(), e0 = edge.endPoint();
  edge.translateBy(d);
  Kymo::ErrorStatus es = Kymo::eOk;
  // This piece runs from the old start to the new one, so it has to go in front of the edge, while
  // the one below is appended. An end that has not moved gets no piece, which avoids a segment
  // without length.
  if (!s0.isEqualTo(edge.startPoint()))
    es = edge.addSegment(
        std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(s0, edge.startPoint())),
        false);
  if (es == Kymo::eOk && !e0.isEqualTo(edge.endPoint()))
    es = edge.addSegment(
        std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(edge.endPoint(), e0)));
  // A custom edge that crosses itself is not accepted; the copy then keeps the edge it had.
  if (es == Kymo::eOk && !edge.isSelfIntersecting())
    copy.setCustomEdge(mLeft ? 0 : 1, &edge);
}

void QorGripStairFlightWidth::moveCustomCorner(const QorStairFlight& flight,
                                               QorStairComponent& copy, const KyGeVector2d& d) const
{
  if (!(mLeft ? copy.hasCustomLeftEdge() : copy.hasCustomRightEdge()))
    return;
  QorGePolyline2d edge;
  // The edge comes from the unchanged flight, not from the copy that offsetSide has already
  // altered, so the drag is applied to the corner once.
  if (flight.edgeCurve(mLeft ? 0 : 1, 0.0, edge) != Kymo::eOk)
    return;
  // An open edge of n segments has vertices 0 to n, so the number of segments is also the index of
  // the last vertex: 3 segments end at vertex 3.
  const int vertex = mAtStart ? 0 : edge.numSegments();
  if (qorStairMovePolylineVertex(edge, vertex, d) == Kymo::eOk && !edge.isSelfIntersecting())
    copy.setCustomEdge(mLeft ? 0 : 1, &edge);
}

// Moves the adjoining vertex of the neighbours' edges on the same side by `d`, so that the edges
// still meet after the flight has changed. The neighbour's edge becomes a custom edge by this. A
// neighbour whose edge can't be read, moved or set is skipped without stopping the drag.
void QorGripStairFlightWidth::moveNeighbours(QorDbStair& stair, const KyGeVector2d& d) const
{
  auto follow = [&](int index, bool itsEnd) {
    const QorStairComponent* next = stair.component(index);
    if (!next)
      return;
    QorGePolyline2d edge;
    if (next->edgeCurve(mLeft ? 0 : 1, 0.0, edge) != Kymo::eOk)
      return;
    if (qorStairMovePolylineVertex(edge, itsEnd ? edge.numSegments() : 0, d) != Kymo::eOk ||
        edge.numSegments() == 0 || edge.isSelfIntersecting())
      return;
    std::unique_ptr<QorStairComponent> clone = next->clone();
    if (clone->setCustomEdge(mLeft ? 0 : 1, &edge) == Kymo::eOk)
      stair.setComponent(index, std::move(clone));
  };
  // A start corner touches only the component before it, an end corner only the one after, and a
  // whole side both. For component 2, a start corner moves the end of component 1 and leaves
  // component 3 alone. The index tests keep the first and last component from reaching past the
  // ends.
  if (mComponent > 0 && !mAtEnd)
    follow(mComponent - 1, true);
  if (mComponent < stair.componentCount() - 1 && !mAtStart)
    follow(mComponent + 1, false);
}

const QorGripData* QorGripStairFlightWidth::gripData() const
{
  static QorGripData data(0, 2, 2, 64);
  return stairLayoutPlanData(data);
}

const char* QorGripStairFlightWidth::toolTip(KyDbGripData*)
{
  static const std::string side = qorEdifexText(4423), corner = qorEdifexText(4477);
  return (isWholeSide() ? side : corner).c_str();
}

// ---- height ----

QorGripStairHeight::QorGripStairHeight(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGripStairTyped(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutTriangle, 0);
}

Kymo::ErrorStatus QorGripStairHeight::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = draggedStair(entity, offset, status);
  if (!stair)
    return status;
  // The drag is projected on the grip's X axis and added to the present height. From 3000, a drag
  // of -3200 along the axis gives -200, which the test below rejects, so the height stays at 3000.
  const double h = stair->calculator().height() + xAxis().dotProduct(offset);
  if (h > KyGeContext::gTol.equalPoint())
    qorSetStairHeight(*stair, h);
  return Kymo::eOk;
}

const QorGripData* QorGripStairHeight::gripData() const
{
  // Unlike the other grips here, this one is tied to the model representation, since a height
  // can't be seen in plan.
  static QorGripData data(4, 3, 2, 64);
  return qorOpeningGripData(data, {QorDbDispRepStairModel::desc()});
}

// ---- spiral radius and start ----

QorGripStairRadius::QorGripStairRadius(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGripStairTyped(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutTriangle, 0);
}

Kymo::ErrorStatus QorGripStairRadius::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = draggedStair(entity, offset, status);
  if (!stair)
    return status;
  const auto* spiral = QorStairShapeSpiral::cast(stair->shape());
  if (!spiral)
    return Kymo::eInvalidInput;
  const KyGePoint3d centre = QorStairLayoutFrame(*stair).world(spiral->center());
  // The radius is the distance from the centre to the dragged grip point, so the direction of the
  // drag doesn't matter and the result is never negative. With the grip 1000 from the centre,
  // pulling it 1500 towards and past the centre gives 500.
  const double r = (gripPoint() + offset).distanceTo(centre);
  if (r > KyGeContext::gTol.equalPoint())
    qorSetSpiralRadius(*stair, r);
  return Kymo::eOk;
}

const QorGripData* QorGripStairRadius::gripData() const
{
  static QorGripData data(0, 2, 1, 65);
  return stairLayoutPlanData(data);
}

KyRxClass* QorGripStairRadius::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsStairRadius::desc();
}

QorGripStairRotateFlight::QorGripStairRotateFlight(QorGripFactory* factory,
                                                   const KyDbEntity* entity)
    : QorGripStairTyped(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutTriangle, 0);
}

Kymo::ErrorStatus QorGripStairRotateFlight::applyGripMove(KyDbEntity* entity,
                                                          const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = draggedStair(entity, offset, status);
  if (!stair)
    return status;
  const auto* spiral = QorStairShapeSpiral::cast(stair->shape());
  if (!spiral)
    return Kymo::eWrongObjectType;
  const QorStairLayoutFrame frame(*stair);
  const KyGePoint3d s = frame.world(spiral->startPoint()), m = frame.world(spiral->center());
  // The vector from the centre to the dragged start. Only its direction is used, so the start
  // stays on its circle: from (1000,0) about (0,0), a drag of (0,1000) puts it at about (707,707),
  // a turn of 45 degrees.
  const KyGeVector3d v = s + offset - m;
  if (v.isZeroLength())
    return Kymo::eOk;
  // Both radii are read before the next call, which changes the shape that `spiral` points to.
  const double r = spiral->radius(), reach = r + spiral->extraRadius();
  qorSetSpiralStart(*stair, frame.local(m + v.normal() * r));
  // With no radius the old start lies on the centre, and `s - m` would have no direction to
  // measure the turn from.
  if (r <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  const KyGeVector3d d = (s - m).normal();
  // The arc is drawn at the radius plus the extra radius, with both ends at that distance as the
  // dimension needs.
  stairLayoutShowTurn(*this, m, d, v, m + d * reach, m + v.normal() * reach, reach);
  return Kymo::eOk;
}

const QorGripData* QorGripStairRotateFlight::gripData() const
{
  static QorGripData data(0, 2, 1, 65);
  return stairLayoutPlanData(data);
}

KyRxClass* QorGripStairRotateFlight::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsStairRotateFlight::desc();
}

namespace {
void stairLayoutDrawCircle(KyDbObjectId id, QorStreamKymo* stream)
{
  if (!stream)
    return;
  qorReadStair(id, [&](const QorDbStair& stair) {
    KyGeMatrix3d toWorld;
    stair.getEcs(toWorld);
    // The transform and the colour are pushed on the stream and must be popped in reverse order
    // before returning, or they would go on to affect whatever is drawn next.
    stream->pushModelTransform(toWorld);
    stream->pushColorIndex(7);
    stream->circle(KyGePoint3d::kOrigin, 1.0, KyGeVector3d::kZAxis);
    stream->popColor();
    stream->popModelTransform();
    return true;
  });
}
} // namespace

void QorGripAdditionalGraphicsStairRadius::drawFor(KyDbObjectId entity, QorStreamKymo* stream)
{
  stairLayoutDrawCircle(entity, stream);
}

void QorGripAdditionalGraphicsStairRotateFlight::drawFor(KyDbObjectId entity, QorStreamKymo* stream)
{
  stairLayoutDrawCircle(entity, stream);
}

// ---- entering turn editing ----

QorGripStairEditTurns::QorGripStairEditTurns(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  auto glyph = std::make_shared<QorGripGlyph>(this, kLayoutCircle);
  glyph->setColorFromSettings(2, 0);
  setGlyph(std::move(glyph));
}

// Opens the clicked stair and either starts turn editing or, for a winder with fixed turns, sends
// the command for choosing a winder style. The answer comes from the opened entity on each path,
// including the one where the stair could not be opened.
Kymo::ErrorStatus QorGripStairEditTurns::hotGrip(int)
{
  QorGripClickedEntity<QorDbStair> stair(objectId());
  if (!stair.get())
    return stair.answer();
  // Winders that keep their turns fixed are not edited by grips: the
  // stair stays in the plain mode and the user picks another winder style
  // for it instead.
  KyDbOpenGuard<QorDbStairWinderStyle> style(stair.get()->winderStyleId(), KyDbOpenMode::eForRead);
  // Without a winder style that can be opened there is nothing to forbid editing, so the click
  // goes on to attach the edit state.
  if (style) {
    QorStairWinderFixedTurns* winder = nullptr;
    if (qorOpenStairWinderFixedTurns(winder, style->winderId(), KyDbOpenMode::eForRead) ==
        Kymo::eOk) {
      // Opening it successfully was the whole test of the winder's type. It is a plain pointer
      // with no guard, so it has to be closed by hand, here before the command is sent.
      winder->close();
      // The stair is stored before the command is sent, so the command can find it when it runs.
      QorUiCmdStair::setWinderSelectStair(objectId());
      qorSendCommandToDocument(qorEdifexText(kStairWinderSelectName).c_str(), nullptr);
      return stair.answer();
    }
  }
  // The grip framework takes the state, deleting it when the stair has one.
  attachEditState(new QorEditStateGripStairTurn);
  return stair.answer();
}

const QorGripData* QorGripStairEditTurns::gripData() const
{
  static QorGripData data(0, 2, 3, 106);
  return stairLayoutPlanData(data);
}

// ---- side edges ----

QorGripStairVertex::QorGripStairVertex(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutSquare, 0);
}

// `side` true selects edge 0, the one the width grip uses for its left side. This is the opposite
// sense to QorGripStairTreadEnd, where true is the right end.
void QorGripStairVertex::setVertex(int component, int vertex, bool side)
{
  mComponent = component;
  mVertex = vertex;
  mSide = side;
}

Kymo::ErrorStatus QorGripStairVertex::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  const QorStairComponent* component = stair->component(mComponent);
  QorGePolyline2d edge;
  if (!component || component->edgeCurve(mSide ? 0 : 1, 0.0, edge) != Kymo::eOk)
    return Kymo::eOk;
  // The edge and the component are both edited as copies, and the stair is updated only after it
  // has accepted the new component. A move that fails or makes the edge cross itself drops the
  // copies and answers eOk.
  std::unique_ptr<QorStairComponent> clone = component->clone();
  if (qorStairMovePolylineVertex(edge, mVertex, qorStairVector(*stair, offset)) != Kymo::eOk ||
      edge.isSelfIntersecting() || clone->setCustomEdge(mSide ? 0 : 1, &edge) != Kymo::eOk)
    return Kymo::eOk;
  if (stair->setComponent(mComponent, std::move(clone)) == Kymo::eOk)
    stair->update();
  return Kymo::eOk;
}

const QorGripData* QorGripStairVertex::gripData() const
{
  static QorGripData data(0, 2, 1, 80);
  return stairLayoutPlanData(data);
}

QorGripStairCustomEdge::QorGripStairCustomEdge(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kLayoutSquare, 0);
}

// The segment runs from vertex `segment` to `segment` + 1 of the edge; `side` true is edge 0, as
// for the vertex grip.
void QorGripStairCustomEdge::setSegment(int component, int segment, bool side)
{
  mComponent = component;
  mSegment = segment;
  mSide = side;
}

namespace {

std::unique_ptr<QorGeSegment2d> stairEdgeLine(const KyGePoint2d& a, const KyGePoint2d& b)
{
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(a, b));
}

/// The arc's segment reshaped through its middle moved by `v`: a line when
/// the middle lands on the chord, none when it lands on an end (or the arc
/// has no chord).
std::unique_ptr<QorGeSegment2d> stairEdgeArcThrough(const QorGeSegment2d& arc,
                                                    const KyGeVector2d& v)
{
  const KyGePoint2d a = arc.startPoint(), b = arc.endPoint();
  std::unique_ptr<KyGeCurve2d> curve = arc.curve()->copy();
  KyGeInterval interval;
  curve->getInterval(interval);
  // The middle of an arc's parameter range is its midpoint. For an arc from (0,0) to (10,0) with
  // its middle at (5,5), a drag of (0,-3) gives an arc through (5,2).
  const KyGePoint2d c = curve->evalPoint((interval.lowerBound() + interval.upperBound()) / 2) + v;
  if (a.distanceTo(b) < KyGeContext::gTol.equalPoint() || (c - a).isZeroLength() ||
      (b - c).isZeroLength())
    return nullptr;
  // Three points in line define no circle. If the drag in that example is (0,-5), the middle
  // becomes (5,0), both vectors are (5,0) and the chord itself is returned.
  if ((c - a).isCodirectionalTo(b - c))
    return stairEdgeLine(a, b);
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(a, c, b));
}

} // namespace

// Mode 1 pushes the segment out and links it to its old ends, while mode 0 reshapes an arc or
// moves both ends of a line. The result reaches the stair only if every step succeeded; otherwise
// the drag answers eOk and changes nothing.
Kymo::ErrorStatus QorGripStairCustomEdge::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  const QorGripEditModeSwitchBase* modes = editModeSwitch();
  const int mode = modes ? modes->currentMode() : 0;
  const QorStairComponent* component = stair->component(mComponent);
  if (!component)
    return Kymo::eOk;
  QorGePolyline2d edge;
  Kymo::ErrorStatus read = component->edgeCurve(mSide ? 0 : 1, 0.0, edge);
  const KyGeVector2d v = qorStairVector(*stair, offset);
  std::unique_ptr<QorStairComponent> clone = component->clone();
  bool followEnd = false, followStart = false;
  QorGeSegment2d* segment = read == Kymo::eOk ? edge.segmentAt(mSegment) : nullptr;
  if (!segment) {
    read = Kymo::eInvalidIndex;
  } else if (mode == 1) {
    // The end points and the curve are copied first, because removing the segment from the edge
    // leaves `segment` unusable.
    const KyGePoint2d a = segment->startPoint(), b = segment->endPoint();
    std::unique_ptr<KyGeCurve2d> moved = segment->curve()->copy();
    moved->translateBy(v);
    edge.removeSegment(mSegment);
    edge.insertSegment(mSegment, std::make_unique<QorGeSegment2d>(std::move(moved)));
    // The later index is inserted first so that the earlier one is still right. For segment 2, the
    // moved piece goes in at 2 and the way back at 3; the way out then enters at 2 and pushes them
    // to 3 and 4.
    edge.insertSegment(mSegment + 1, stairEdgeLine(b + v, b));
    edge.insertSegment(mSegment, stairEdgeLine(a, a + v));
  } else if (mode == 0 && segment->curve()->isKindOf(KyGe::kCircArc2d)) {
    // A middle dragged onto an end would take the segment and its vertex
    // away: the drag is refused and the edge stays as it was.
    std::unique_ptr<QorGeSegment2d> replacement = stairEdgeArcThrough(*segment, v);
    if (!replacement) {
      read = Kymo::eInvalidInput;
    } else {
      edge.removeSegment(mSegment);
      edge.insertSegment(mSegment, std::move(replacement));
    }
  } else if (mode == 0 && segment->curve()->isKindOf(KyGe::kLineSeg2d)) {
    // Only a flight has side offsets to follow the edge, and only where the dragged line touches
    // an end of it. If the edge is a single line, both flags are set.
    if (QorStairFlight::cast(component)) {
      followStart = mSegment == 0;
      followEnd = mSegment == edge.numSegments() - 1;
    }
    // A line is moved by shifting both its vertices, so the adjoining segments stretch with it and
    // the edge remains connected. A failure at either vertex is kept in `read` and rejects the
    // whole drag.
    for (int vertex : {mSegment, mSegment + 1})
      if (auto es = qorStairMovePolylineVertex(edge, vertex, v); es != Kymo::eOk)
        read = es;
  }
  // The checks run from left to right, so the clone is handed over only after the edge has been
  // read, found free of crossings and accepted by the clone.
  if (read != Kymo::eOk || edge.isSelfIntersecting() ||
      clone->setCustomEdge(mSide ? 0 : 1, &edge) != Kymo::eOk ||
      stair->setComponent(mComponent, std::move(clone)) != Kymo::eOk)
    return Kymo::eOk;
  // These run after the new component is in place, and each clones the flight as it then stands,
  // so the second keeps what the first has changed.
  if (followEnd)
    followWithOffset(*stair, v, true);
  if (followStart)
    followWithOffset(*stair, v, false);
  stair->update();
  return Kymo::eOk;
}

void QorGripStairCustomEdge::followWithOffset(QorDbStair& stair, const KyGeVector2d& v,
                                              bool atEnd) const
{
  // Fetched from the stair again, because the drag has just replaced the component.
  const auto* flight = QorStairFlight::cast(stair.component(mComponent));
  if (!flight)
    return;
  // The side offset is measured across the flight's direction at that end.
  KyGeVector2d direction;
  if (flight->getDirection(direction, 0.0, !atEnd) != Kymo::eOk)
    return;
  // The normal points outward on the grip's side: perpVector gives the left of the direction, and
  // the other side takes its negative. A positive product with the drag thus widens the flight.
  KyGeVector2d n = direction.perpVector().normal();
  if (!mSide)
    n = -n;
  // The same corner numbers as in QorGripStairFlightWidth::setSide: the right side at the end
  // gives 2 + 1 = 3.
  const int kind = (atEnd ? 2 : 0) + (mSide ? 0 : 1);
  double w = 0.0;
  flight->getSideOffset(kind, w);
  // Only the part of the drag across the flight changes the offset. With direction (1,0) on the
  // left side, a drag of (3,2) adds 2, so an offset of 500 becomes 502.
  const double d = n.dotProduct(v);
  if (!atEnd && !(w + d > 0.0))
    return;
  // The segment's drag has moved the edge's end already; only the offset
  // is left to follow it.
  std::unique_ptr<QorStairComponent> clone = flight->clone();
  // The value comes first and the kind second, the reverse of getSideOffset. Numbers convert
  // silently between the two types, so a swapped call could still compile.
  QorStairFlight::cast(clone.get())->setSideOffset(w + d, kind);
  stair.setComponent(mComponent, std::move(clone));
}

const QorGripData* QorGripStairCustomEdge::gripData() const
{
  static QorGripData data(0, 2, 1, 80);
  return stairLayoutPlanData(data);
}
