// QorStairGrips.cpp - what the stair grips do when dragged or clicked.
#include "QorStairGrips.h"

#include <cmath>

#include "KyGeMatrix3d.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorGeCompCurve2d.h"
#include "QorGePolyline2d.h"
#include "QorGripGlyph.h"
#include "QorOpeningGripSupport.h"
#include "QorStairDisplay.h"

// Carries out drags and clicks on a stair's grips. A drag passes through qorDraggedStair(), which
// filters out empty moves and null entities; the offset is then used as a world vector, projected
// on the grip's x axis or brought into the stair's plane by qorStairVector(). Shapes and
// components are changed as copies and handed back to the stair, and update() then lays it out
// again. Clicks open the stair by its id and return the status held by that opener. Many drags
// that can't be applied return eOk and leave the stair as it was.
QOR_NAMED_GRIP_CLASS(QorGripStairLocation, QorGrip, 4435)
QOR_NAMED_GRIP_CLASS(QorGripStairLocationModel, QorGrip, 4435)
QOR_NAMED_GRIP_CLASS(QorGripStairUserPathLocation, QorGrip, 4465)
QOR_NAMED_GRIP_CLASS(QorGripStairWalkPathLocation, QorGrip, 4469)
QOR_NAMED_GRIP_CLASS(QorGripStairHorizontalOrientation, QorGrip, 4424)
QOR_NAMED_GRIP_CLASS(QorGripStairUShapeFlip, QorGrip, 4466)
QOR_NAMED_GRIP_CLASS(QorGripStairLandingWidth, QorGrip, 4433)
QOR_NAMED_GRIP_CLASS(QorGripStairMoveFlight, QorGrip, 4446)
QOR_NAMED_GRIP_CLASS(QorGripStairMoveMultiLanding, QorGrip, 4447)
QOR_NAMED_GRIP_CLASS(QorGripStairMoveAutoLanding, QorGrip, 4445)
QOR_NAMED_GRIP_CLASS(QorGripStairExitEditTurns, QorGrip, 4420)
QOR_NAMED_GRIP_CLASS(QorGripStairTurnCenter, QorGrip, 4464)
QOR_NAMED_GRIP_CLASS(QorGripStairTreadEnd, QorGrip, 4463)

namespace {

// The values go to the glyph code as plain numbers, so they must stay in step with the kinds it
// takes.
enum Glyph { kArrow = 1, kCircle = 2, kSquare = 8, kTriangle = 12 };

// Ties a grip's data to the stair's plan representation. The callers pass a function-local static,
// so one object is shared by all grips of a class and must not hold anything belonging to a single
// grip.
const QorGripData* planData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepStairPlan::desc()});
}

// The counterpart for the model representation, used by the model location grip and the automatic
// landing grip.
const QorGripData* modelData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepStairModel::desc()});
}

Kymo::ErrorStatus moveStair(KyDbEntity* entity, const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  // The location takes the world offset unconverted, unlike path points and turn centres, which
  // are kept in the stair's own coordinates.
  stair->setLocation(stair->location() + offset);
  return Kymo::eOk;
}

/// Changes a clone of component `index` and hands it to the stair when
/// `change` succeeds; nothing for an index outside the components.
template <class Change> void changeComponent(QorDbStair& stair, int index, Change&& change)
{
  const QorStairComponent* component = stair.component(index);
  if (!component)
    return;
  // Work on a clone means that a change failing halfway leaves the stair's own component intact.
  std::unique_ptr<QorStairComponent> clone = component->clone();
  // The order matters: a failed change is never handed over, and update() runs only after the
  // stair has accepted the clone.
  if (change(*clone) && stair.setComponent(index, std::move(clone)) == Kymo::eOk)
    stair.update();
}

// Spirals and U shapes have an orientation to reverse. For another shape the copy is dropped and
// the stair is neither changed nor laid out.
void reverseTurning(QorDbStair& stair)
{
  auto shape = stair.shape()->copy();
  if (auto* spiral = QorStairShapeSpiral::cast(shape.get()))
    spiral->setHorizontalOrientation(!spiral->horizontalOrientation());
  else if (auto* u = QorStairShapeU::cast(shape.get()))
    u->setHorizontalOrientation(!u->horizontalOrientation());
  else
    return;
  stair.setShape(std::move(shape));
  stair.update();
}

} // namespace

// Callers may read `status` only when the result is null: it is eOk for a zero offset, which is
// simply nothing to do, and eWrongObjectType for a null entity. It also holds eWrongObjectType
// when a stair is returned. The cast checks no type, so the entity must be a stair.
QorDbStair* qorDraggedStair(KyDbEntity* entity, const KyGeVector3d& offset,
                            Kymo::ErrorStatus& status)
{
  status = offset.isZeroLength() ? Kymo::eOk : Kymo::eWrongObjectType;
  if (offset.isZeroLength() || !entity)
    return nullptr;
  return static_cast<QorDbStair*>(entity);
}

// Brings a world offset into the stair's own axes and drops its height part. For a stair turned a
// quarter counterclockwise, a world offset of (0, 100, 0) becomes (100, 0). Adding the raw offset
// to a path point would move it the wrong way on a turned stair.
KyGeVector2d qorStairVector(const QorDbStair& stair, const KyGeVector3d& offset)
{
  KyGeMatrix3d toStair;
  stair.getInverseEcs(toStair);
  KyGeVector3d local = offset;
  local.transformBy(toStair);
  return {local.x, local.y};
}

// ---- location ----

QorGripStairLocation::QorGripStairLocation(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kSquare, 0);
}

Kymo::ErrorStatus QorGripStairLocation::applyGripMove(KyDbEntity* entity,
                                                      const KyGeVector3d& offset)
{
  return moveStair(entity, offset);
}

const QorGripData* QorGripStairLocation::gripData() const
{
  static QorGripData data(5, 0, 1, 64);
  return planData(data);
}

QorGripStairLocationModel::QorGripStairLocationModel(QorGripFactory* factory,
                                                     const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kSquare, 0);
}

Kymo::ErrorStatus QorGripStairLocationModel::applyGripMove(KyDbEntity* entity,
                                                           const KyGeVector3d& offset)
{
  // The same move as in plan; this class differs from the plan one in the data it returns.
  return moveStair(entity, offset);
}

const QorGripData* QorGripStairLocationModel::gripData() const
{
  static QorGripData data(5, 0, 2, 64);
  return modelData(data);
}

// ---- user path and walk path ----

QorGripStairUserPathLocation::QorGripStairUserPathLocation(QorGripFactory* factory,
                                                           const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kTriangle, 0);
}

Kymo::ErrorStatus QorGripStairUserPathLocation::applyGripMove(KyDbEntity* entity,
                                                              const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  double pathOffset = 0.0;
  stair->getPathOffset(pathOffset);
  // Just the part of the drag along the grip's x axis counts: an offset of (30, 40, 0) with the
  // axis (1, 0, 0) adds 30 to the path offset.
  stair->setPathOffset(pathOffset + offset.dotProduct(xAxis()));
  // The flights are laid out from the offset: without this the stair would
  // keep drawing where it stood until some other edit laid it out again.
  stair->update();
  return Kymo::eOk;
}

const QorGripData* QorGripStairUserPathLocation::gripData() const
{
  static QorGripData data(0, 2, 3, 64);
  return planData(data);
}

QorGripStairWalkPathLocation::QorGripStairWalkPathLocation(QorGripFactory* factory,
                                                           const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kTriangle, 0);
}

// Binds the grip to one component; from then on a drag no longer moves the whole stair's walk.
// `leftFirst` picks the side that gets the negated drag: side kind 6 for left, 7 for right.
void QorGripStairWalkPathLocation::setComponent(int component, bool leftFirst)
{
  mWholeStair = false;
  mComponent = component;
  mFirstSide = leftFirst ? 6 : 7;
  mSecondSide = leftFirst ? 7 : 6;
}

Kymo::ErrorStatus QorGripStairWalkPathLocation::applyGripMove(KyDbEntity* entity,
                                                              const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  const double d = offset.dotProduct(xAxis());
  // The whole stair moves its walk by itself, so neither the component nor the side kinds are used
  // on this path.
  if (mWholeStair) {
    stair->moveWalkPath(d, true);
    return Kymo::eOk;
  }
  // The two sides get opposite amounts, so the walk shifts between them: a drag of 100 passes -100
  // for the first side and 100 for the second. Both must succeed, or the clone with one side
  // already changed is thrown away; the drag still answers eOk.
  changeComponent(*stair, mComponent, [&](QorStairComponent& clone) {
    const bool first = clone.offsetSide(-d, mFirstSide) == Kymo::eOk;
    const bool second = clone.offsetSide(d, mSecondSide) == Kymo::eOk;
    return first && second;
  });
  return Kymo::eOk;
}

const QorGripData* QorGripStairWalkPathLocation::gripData() const
{
  static QorGripData data(0, 2, 3, 64);
  return planData(data);
}

// ---- orientation and flip ----

QorGripStairHorizontalOrientation::QorGripStairHorizontalOrientation(QorGripFactory* factory,
                                                                     const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kArrow, 0);
}

Kymo::ErrorStatus QorGripStairHorizontalOrientation::hotGrip(int)
{
  // A click brings no entity, so the stair is opened from the grip's object id. If that yields
  // none, nothing is reversed and answer() supplies the status.
  QorGripClickedEntity<QorDbStair> stair(objectId());
  if (QorDbStair* open = stair.get())
    reverseTurning(*open);
  return stair.answer();
}

const QorGripData* QorGripStairHorizontalOrientation::gripData() const
{
  static QorGripData data(0, 2, 4, 106);
  return planData(data);
}

QorGripStairUShapeFlip::QorGripStairUShapeFlip(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kArrow, 0);
}

Kymo::ErrorStatus QorGripStairUShapeFlip::hotGrip(int)
{
  QorGripClickedEntity<QorDbStair> stair(objectId());
  QorDbStair* open = stair.get();
  // The shape is tested before it is copied, so a stair of another layout is left alone and the
  // cast of the copy below can't come back null.
  if (!open || !QorStairShapeU::cast(open->shape()))
    return stair.answer();
  auto shape = open->shape()->copy();
  auto* u = QorStairShapeU::cast(shape.get());
  // Both points are read before the setters overwrite them. With start (0, 0) and end (10, 0), the
  // start goes to (20, 0), the end to (0, 0) and the start to (10, 0), so the two never coincide
  // on the way.
  const KyGePoint2d start = u->startPoint();
  const KyGePoint2d end = u->endPoint();
  // The start may not lie on the end: it steps aside while they trade places.
  u->setStartPoint(end + (end - start));
  u->setEndPoint(start);
  u->setStartPoint(end);
  // The orientation is reversed together with the trade of the ends, whereas the orientation grip
  // reverses it and leaves the ends in place.
  u->setHorizontalOrientation(!u->horizontalOrientation());
  open->setShape(std::move(shape));
  open->update();
  return stair.answer();
}

const QorGripData* QorGripStairUShapeFlip::gripData() const
{
  static QorGripData data(0, 2, 4, 106);
  return planData(data);
}

// ---- landing width ----

QorGripStairLandingWidth::QorGripStairLandingWidth(QorGripFactory* factory,
                                                   const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kTriangle, 0);
}

// Uses the same side kinds as the walk path grip, 6 for left and 7 for right.
void QorGripStairLandingWidth::setComponent(int component, bool left)
{
  mComponent = component;
  mSideKind = left ? 6 : 7;
}

Kymo::ErrorStatus QorGripStairLandingWidth::applyGripMove(KyDbEntity* entity,
                                                          const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  const double d = offset.dotProduct(xAxis());
  // One side moves by the signed drag along the grip's x axis and the other stays, so the
  // landing's width changes, unlike a walk path drag, which offsets both sides.
  changeComponent(*stair, mComponent, [&](QorStairComponent& clone) {
    return clone.offsetSide(d, mSideKind) == Kymo::eOk;
  });
  return Kymo::eOk;
}

const QorGripData* QorGripStairLandingWidth::gripData() const
{
  static QorGripData data(0, 2, 3, 80);
  return planData(data);
}

// ---- legs ----

Kymo::ErrorStatus qorMoveStairLeg(QorDbStair& stair, int pathVertex, const KyGeVector3d& offset)
{
  const auto* path = QorStairShapeMultiLanding::cast(stair.shape());
  if (!path)
    return Kymo::eWrongObjectType;
  // The vertices keep their turn codes: plain points would lose the landings.
  std::vector<QorStairShapeMultiLanding::Vertex> vertices = path->vertices();
  // A leg needs a vertex after its own, so the last one is refused: with four vertices, 0 to 2 are
  // valid. This also keeps the index + 1 below within the vector.
  if (pathVertex < 0 || pathVertex >= int(vertices.size()) - 1)
    return Kymo::eInvalidIndex;
  // Both ends of the leg get the same vector, so it keeps its length and direction while the legs
  // next to it follow with their shared ends.
  const KyGeVector2d v = qorStairVector(stair, offset);
  vertices[std::size_t(pathVertex)].point += v;
  vertices[std::size_t(pathVertex) + 1].point += v;
  // Starting from a copy of the present shape keeps what the path alone doesn't carry. `path`
  // points to the shape the stair still holds, so it must not be used once setShape() has replaced
  // that.
  auto shape = std::make_unique<QorStairShapeMultiLanding>(*path);
  shape->setPath(vertices);
  stair.setShape(std::move(shape));
  stair.update();
  return Kymo::eOk;
}

namespace {
// Serves both flight and landing legs: the two grips differ only in the vertex their leg starts
// at.
Kymo::ErrorStatus moveLeg(KyDbEntity* entity, int pathVertex, const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  return stair ? qorMoveStairLeg(*stair, pathVertex, offset) : status;
}
} // namespace

QorGripStairMoveFlight::QorGripStairMoveFlight(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kSquare, 0);
}

Kymo::ErrorStatus QorGripStairMoveFlight::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  return moveLeg(entity, mPathVertex, offset);
}

const QorGripData* QorGripStairMoveFlight::gripData() const
{
  static QorGripData data(0, 2, 1, 64);
  return planData(data);
}

QorGripStairMoveMultiLanding::QorGripStairMoveMultiLanding(QorGripFactory* factory,
                                                           const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kSquare, 0);
}

Kymo::ErrorStatus QorGripStairMoveMultiLanding::applyGripMove(KyDbEntity* entity,
                                                              const KyGeVector3d& offset)
{
  return moveLeg(entity, mPathVertex, offset);
}

const QorGripData* QorGripStairMoveMultiLanding::gripData() const
{
  static QorGripData data(0, 2, 1, 64);
  return planData(data);
}

// ---- automatic landings ----

QorGripStairMoveAutoLanding::QorGripStairMoveAutoLanding(QorGripFactory* factory,
                                                         const KyDbEntity* entity, int run,
                                                         int landing)
    : QorGrip(factory, entity), mRun(run), mLanding(landing)
{
  qorGiveOpeningGripGlyph(*this, kTriangle, 0);
}

Kymo::ErrorStatus QorGripStairMoveAutoLanding::applyGripMove(KyDbEntity* entity,
                                                             const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  // A missing run is reported as an invalid index, but a landing number outside the run is passed
  // over with eOk.
  QorStairRun* run = stair->run(mRun);
  if (!run)
    return Kymo::eInvalidIndex;
  if (mLanding < 0 || mLanding >= run->landingCount())
    return Kymo::eOk;
  const std::unique_ptr<QorGePolyline2d> path = run->path();
  if (!path)
    return Kymo::eOk;
  const double tread = stair->calculator().treadDepth();
  const int riser = run->landingStartRiser(mLanding);
  // The drag is measured from the landing's middle: a landing that starts at distance 1400 and is
  // 1000 long has it at 1900.
  const double middle = run->distanceAtRiser(riser) + 0.5 * run->landingLength(mLanding);
  int segment = 0;
  double param = 0.0;
  // The path's end serves as the starting point when no segment is found at the middle's distance.
  KyGePoint2d point = path->endPoint();
  if (path->getParamAtDistance(middle, segment, param, true, true))
    point = path->segmentAt(segment)->curve()->evalPoint(param);
  point += qorStairVector(*stair, offset);
  // The dragged point may lie beside the path, so it is put back on the nearest segment. What
  // counts is the distance along the path, which also works round its bends.
  path->getClosestSegment(point, segment, param);
  point = path->segmentAt(segment)->curve()->evalPoint(param);
  const double dragged = path->getDistanceAtPoint(point, true) - middle;
  // Half a tread counts as one, whatever the rounding of the distances.
  const int treads = int(std::floor(dragged / tread + 0.5 + 1e-9));
  // Landings move by whole treads: from riser 6, a result of 2 asks for riser 8.
  run->setLandingStartRiser(mLanding, riser + treads, true);
  stair->update();
  return Kymo::eOk;
}

const QorGripData* QorGripStairMoveAutoLanding::gripData() const
{
  static QorGripData data(0, 2, 2, 67);
  return modelData(data);
}

// ---- turn editing ----

QorGripStairExitEditTurns::QorGripStairExitEditTurns(QorGripFactory* factory,
                                                     const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  // The glyph is built here instead of by the shared helper because it takes its colour from the
  // settings.
  auto glyph = std::make_shared<QorGripGlyph>(this, kCircle);
  glyph->setColorFromSettings(2, 0);
  setGlyph(std::move(glyph));
}

Kymo::ErrorStatus QorGripStairExitEditTurns::hotGrip(int)
{
  // The click detaches the edit state, which decides between the two sets of stair grips. The
  // stair's shape and components are not touched, so no update() follows.
  QorGripClickedEntity<QorDbStair> stair(objectId());
  // A stair already back in the plain mode stays there.
  if (stair.get())
    detachEditState();
  return stair.answer();
}

const QorGripData* QorGripStairExitEditTurns::gripData() const
{
  static QorGripData data(0, 2, 3, 106);
  return planData(data);
}

QorGripStairTurnCenter::QorGripStairTurnCenter(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kSquare, 0);
}

Kymo::ErrorStatus QorGripStairTurnCenter::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  // A component number outside the stair is answered with eNotApplicable, while a component that
  // is no landing, or a landing with a fixed centre, ignores the drag with eOk.
  if (mComponent < 0 || mComponent >= stair->componentCount())
    return Kymo::eNotApplicable;
  const auto* landing = QorStairLanding::cast(stair->component(mComponent));
  if (!landing || landing->isTurnCenterFixed())
    return Kymo::eOk;
  // The centre is set on a clone, so a refused centre never reaches the stair. The old centre is
  // still read from the landing the stair holds.
  std::unique_ptr<QorStairComponent> clone = landing->clone();
  auto* moved = QorStairLanding::cast(clone.get());
  // The winders fan out from the centre as the stair is laid out: without
  // the layout they would keep fanning out from the old one.
  if (moved->setTurnCenter(landing->turnCenter() + qorStairVector(*stair, offset)) == Kymo::eOk &&
      stair->setComponent(mComponent, std::move(clone)) == Kymo::eOk)
    stair->update();
  return Kymo::eOk;
}

const QorGripData* QorGripStairTurnCenter::gripData() const
{
  static QorGripData data(0, 2, 1, 67);
  return planData(data);
}

QorGripStairTreadEnd::QorGripStairTreadEnd(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, kTriangle, 0);
}

Kymo::ErrorStatus QorGripStairTreadEnd::applyGripMove(KyDbEntity* entity,
                                                      const KyGeVector3d& offset)
{
  Kymo::ErrorStatus status;
  QorDbStair* stair = qorDraggedStair(entity, offset, status);
  if (!stair)
    return status;
  // The winder is found through the stair's winder style, and both are opened for reading, as the
  // new end is handed to the stair. If either can't be opened, the drag changes nothing.
  KyDbOpenGuard<QorDbStairWinderStyle> style(stair->winderStyleId(), KyDbOpenMode::eForRead);
  if (!style)
    return Kymo::eOk;
  KyDbOpenGuard<QorStairWinder> winder(style->winderId(), KyDbOpenMode::eForRead);
  // The first and last treads have no end to drag: of 12 treads, numbers 1 to 10 pass.
  if (!winder || mTread < 1 || mTread > stair->treadCount() - 2)
    return Kymo::eOk;
  // A line the stair doesn't draw has no end to move.
  KyGePoint2d end;
  if (QorStairWinder::getTreadEnd(*stair, mTread, mSide, style->isTreadBased(), end) != Kymo::eOk)
    return Kymo::eOk;
  // `end` is in the stair's own coordinates, so the world offset is converted before it is added.
  end += qorStairVector(*stair, offset);
  // Tread, side and the tread-based flag must be the same as in the read above, so that the end
  // written back is the one that was read.
  QorStairWinder::setTreadEnd(*stair, mTread, mSide, style->isTreadBased(), end);
  stair->update();
  return Kymo::eOk;
}

const QorGripData* QorGripStairTreadEnd::gripData() const
{
  static QorGripData data(0, 2, 1, 67);
  return planData(data);
}
