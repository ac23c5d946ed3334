// QorCurtainWallUnitGrips.cpp - the height, lengthen, start-and-end and
// location grips of curtain-wall units and their setters.
#include "QorCurtainWallUnitGrips.h"

#include <string>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyGePoint2d.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorGeProfile.h"
#include "QorGridAssemblyDisplay.h"
#include "QorGripGlyph.h"
#include "QorOpeningGripSupport.h"

// Resizes, turns and moves a curtain-wall unit from drags, and converts typed figures into offsets
// of the same kind. The height and side grips copy the unit's frame when they are made, and their
// moves are worked out from that copy, not from the unit's current size. Both side grips run one
// shared routine that derives width, height and frame from the dragged corner; they differ in
// whether the bottom follows the drag. The location grip keeps no copy and translates the unit as
// it stands. The setters measure against the grip's frame, fill in an offset and return whether
// the value is acceptable.
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallUnitHeight, QorGrip, 4430)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallUnitLengthen, QorGrip, 4434)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallUnitLocation, QorGrip, 4435)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallUnitStartAndEnd, QorGrip, 4460)

namespace {
constexpr unsigned kCurtainWallUnitStartTip = 4519;
constexpr unsigned kCurtainWallUnitEndTip = 4483;

void giveCurtainWallUnitGlyph(QorGrip& grip, int kind)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, kind);
  glyph->setColorFromSettings(0, 0);
  grip.setGlyph(std::move(glyph));
}

// Written as a negated comparison so that a size that is not a number also counts as too small.
bool curtainWallUnitTooSmall(double size)
{
  return !(size > KyGeContext::gTol.equalPoint());
}
} // namespace

// For an entity that is not a unit it returns false and leaves the fields as they were.
bool QorCurtainWallUnitFrame::read(const KyDbEntity* entity)
{
  const auto* unit = QorDbCurtainWallUnit::cast(entity);
  if (!unit)
    return false;
  unit->getEcs(ecs);
  origin = unit->location();
  xAxis = unit->xAxis();
  normal = unit->zAxis();
  width = unit->width();
  height = unit->height();
  const QorImpGridAssembly& imp = *unit->assemblyImp();
  hasProfile = imp.hasBoundaryProfile();
  // Cleared first, so that reading a unit without a shape of its own leaves no corner from an
  // earlier read.
  profileCorner = KyGeVector3d();
  if (hasProfile) {
    KyGePoint2d upperLeft, lowerRight;
    imp.boundaryProfile()->getExtents(upperLeft, lowerRight);
    // The profile is flat, its x running along the width and its y up the normal: a corner at (2,
    // 5) lies 2 along and 5 up from the origin.
    profileCorner = xAxis * upperLeft.x + normal * upperLeft.y;
  }
  return true;
}

const QorGripData* qorCurtainWallUnitPlanGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallUnitPlan::desc()});
}

// The height grip uses this representation, since a plan does not show height; the side and
// location grips use the plan.
const QorGripData* qorCurtainWallUnitModelGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallUnitModel::desc()});
}

// ---- height ----

QorGripCurtainWallUnitHeight::QorGripCurtainWallUnitHeight(QorGripFactory* factory,
                                                           const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  mBase.read(entity);
  giveCurtainWallUnitGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripCurtainWallUnitHeight::applyGripMove(KyDbEntity* entity,
                                                              const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* unit = QorDbCurtainWallUnit::cast(entity);
  if (!unit)
    return Kymo::eWrongObjectType;
  // An offset that does not point the normal's way counts as negative with its full length, so the
  // drag has to stay on the normal. From a height of 3000, 200 up gives 3200 and 200 down gives
  // 2800.
  const double d = offset.isCodirectionalTo(mBase.normal) ? offset.length() : -offset.length();
  // Pulled down to or past the bottom, the unit would have no height.
  if (curtainWallUnitTooSmall(mBase.height + d))
    return Kymo::eInvalidInput;
  return unit->setHeight(mBase.height + d);
}

const QorGripData* QorGripCurtainWallUnitHeight::gripData() const
{
  static QorGripData data(4, 3, 2, 0x50);
  return qorCurtainWallUnitModelGripData(data);
}

// ---- the sides ----

QorCurtainWallUnitSideGrip::QorCurtainWallUnitSideGrip(QorGripFactory* factory,
                                                       const KyDbEntity* entity, int end,
                                                       bool movesBottom)
    : QorGrip(factory, entity), mEnd(end), mMovesBottom(movesBottom)
{
  mBase.read(entity);
}

Kymo::ErrorStatus QorCurtainWallUnitSideGrip::applyGripMove(KyDbEntity* entity,
                                                            const KyGeVector3d& offset)
{
  auto* unit = QorDbCurtainWallUnit::cast(entity);
  if (!unit)
    return Kymo::eWrongObjectType;
  // In the unit's own frame: x along its width, z up its height.
  KyGeVector3d v = KyGeVector3d(offset).transformBy(mBase.ecs.inverse());
  // The bottom's rise is set aside before z is cleared. With z at 0 both corners stay level, and
  // the width below is measured in the frame's own xy plane.
  const double dz = mMovesBottom ? v.z : 0.0;
  v.z = 0.0;
  // One corner takes the drag and the other stays, so the unit can stretch and turn at once. With
  // a width of 1000 and the end dragged by (0, 1000), the new width is about 1414 and the unit
  // turns by 45 degrees.
  KyGePoint3d p0(0.0, 0.0, 0.0), p1(mBase.width, 0.0, 0.0);
  (mEnd == 0 ? p0 : p1) += v;
  const double width = p0.distanceTo(p1);
  // The top stays put, so raising the bottom shortens the unit: from 3000, a rise of 500 leaves
  // 2500 and a drop of 500 gives 3500. A rise of 3400 gives -400, which is stored as 400 with the
  // normal reversed, so the unit runs from 3400 down to the old top.
  const double height = mBase.height - dz;
  // Sides that meet, or a bottom raised onto the top, leave no unit.
  if (curtainWallUnitTooSmall(width) || curtainWallUnitTooSmall(std::abs(height)))
    return Kymo::eInvalidInput;
  // The division relies on the size check above, which turns back a width of 0.
  const KyGeVector3d u = (p1 - p0) / width;
  const KyGeVector3d x = KyGeVector3d(u).transformBy(mBase.ecs);
  // A bottom raised past the top turns the unit over below its old top.
  const KyGeVector3d z = height < 0.0 ? -mBase.normal : mBase.normal;
  // The shift of the start corner is transformed as a vector, so the frame's translation is not
  // added a second time to the origin. It is zero when the end is the corner being dragged.
  const KyGePoint3d origin =
      mBase.origin + (p0 - KyGePoint3d()).transformBy(mBase.ecs) + mBase.normal * dz;
  // Sizes and frame were all worked out beforehand from the copy, so setting one does not disturb
  // the next. The first refusal ends the method with the unit's own answer.
  if (auto es = unit->setWidth(width); es != Kymo::eOk)
    return es;
  if (auto es = unit->setHeight(std::abs(height)); es != Kymo::eOk)
    return es;
  KyGeMatrix3d frame;
  // Taking y as z cross x keeps the frame right-handed even when z was reversed.
  frame.setCoordSystem(origin, x, z.crossProduct(x), z);
  return unit->setEcs(frame);
}

QorGripCurtainWallUnitLengthen::QorGripCurtainWallUnitLengthen(QorGripFactory* factory,
                                                               const KyDbEntity* entity, int end)
    : QorCurtainWallUnitSideGrip(factory, entity, end, false)
{
  giveCurtainWallUnitGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripCurtainWallUnitLengthen::applyGripMove(KyDbEntity* entity,
                                                                const KyGeVector3d& offset)
{
  // The shared routine has no test for an empty drag and would write the same size and frame back.
  if (offset.isZeroLength())
    return Kymo::eOk;
  return QorCurtainWallUnitSideGrip::applyGripMove(entity, offset);
}

const QorGripData* QorGripCurtainWallUnitLengthen::gripData() const
{
  static QorGripData data(4, 2, 2, 0x40);
  return qorCurtainWallUnitPlanGripData(data);
}

QorGripCurtainWallUnitStartAndEnd::QorGripCurtainWallUnitStartAndEnd(QorGripFactory* factory,
                                                                     const KyDbEntity* entity,
                                                                     int end)
    : QorCurtainWallUnitSideGrip(factory, entity, end, true)
{
  giveCurtainWallUnitGlyph(*this, 8);
}

const char* QorGripCurtainWallUnitStartAndEnd::toolTip(KyDbGripData*)
{
  // Static so that the returned pointer outlives the call; the next tooltip, for either end,
  // overwrites it.
  static std::string text;
  text = qorEdifexText(endKind() == 0 ? kCurtainWallUnitStartTip : kCurtainWallUnitEndTip);
  return text.c_str();
}

const QorGripData* QorGripCurtainWallUnitStartAndEnd::gripData() const
{
  static QorGripData data(4, 2, 1, 0x50);
  return qorCurtainWallUnitPlanGripData(data);
}

// ---- location ----

QorGripCurtainWallUnitLocation::QorGripCurtainWallUnitLocation(QorGripFactory* factory,
                                                               const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  giveCurtainWallUnitGlyph(*this, 8);
}

Kymo::ErrorStatus QorGripCurtainWallUnitLocation::applyGripMove(KyDbEntity* entity,
                                                                const KyGeVector3d& offset)
{
  // No move is a success here, while the curtain wall's location grip answers eZeroLength.
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* unit = QorDbCurtainWallUnit::cast(entity);
  if (!unit)
    return Kymo::eWrongObjectType;
  // Moved as a whole, so that what its cells hold goes along.
  return unit->transformBy(KyGeMatrix3d::translation(offset));
}

const QorGripData* QorGripCurtainWallUnitLocation::gripData() const
{
  static QorGripData data(6, 2, 1, 0x41);
  return qorCurtainWallUnitPlanGripData(data);
}

// ---- setters ----

namespace {
/// The change of width moved outward at the grip's side; none when it would leave no width.
KyGeVector3d curtainWallUnitWidening(const QorCurtainWallUnitSideGrip& grip, double change)
{
  // A zero offset is not a refusal: the width setters can still accept the value and move nothing.
  // On a width of 1000, -400 moves the side 400 inward and -1000 moves it not at all.
  return grip.frame().width + change > 0.0 ? grip.outward() * change : KyGeVector3d();
}
} // namespace

bool QorGripDimSetValueCurtainWallUnitHeightNew::displacement(
    const QorGripCurtainWallUnitHeight& grip, double value, KyGeVector3d& moved) const
{
  // The typed height becomes a difference: 3500 on a height of 3000 gives 500 up, 2600 gives 400
  // down. The offset is filled in even when the value is refused, so it counts only after a true
  // answer.
  moved = grip.frame().normal * (value - grip.frame().height);
  return value > 0.0;
}

bool QorGripDimSetValueCurtainWallUnitHeightDelta::displacement(
    const QorGripCurtainWallUnitHeight& grip, double value, KyGeVector3d& moved) const
{
  moved = grip.frame().normal * value;
  // Unlike a change of width, a change that would use up the height is refused: -3000 on a height
  // of 3000 returns false.
  return takesSignedValues() && grip.frame().height + value > 0.0;
}

bool QorGripDimSetValueCurtainWallUnitLengthenNew::displacement(
    const QorGripCurtainWallUnitLengthen& grip, double value, KyGeVector3d& moved) const
{
  moved = grip.outward() * (value - grip.frame().width);
  return value > 0.0;
}

bool QorGripDimSetValueCurtainWallUnitLengthenDelta::displacement(
    const QorGripCurtainWallUnitLengthen& grip, double value, KyGeVector3d& moved) const
{
  moved = curtainWallUnitWidening(grip, value);
  // Signed values are required because a negative figure narrows the unit; the setter for a new
  // width takes only positive ones and needs no such test.
  return takesSignedValues();
}

bool QorGripDimSetValueCurtainWallUnitStartAndEndNew::displacement(
    const QorGripCurtainWallUnitStartAndEnd& grip, double value, KyGeVector3d& moved) const
{
  // A unit with a shape of its own keeps its width: it only turns.
  moved = grip.outward() * (value - grip.frame().width);
  return value > 0.0 && !grip.frame().hasProfile;
}

bool QorGripDimSetValueCurtainWallUnitStartAndEndDelta::displacement(
    const QorGripCurtainWallUnitStartAndEnd& grip, double value, KyGeVector3d& moved) const
{
  moved = curtainWallUnitWidening(grip, value);
  return takesSignedValues() && !grip.frame().hasProfile;
}

bool QorGripDimSetValueCurtainWallUnitStartAndEndAngle::displacement(
    const QorGripCurtainWallUnitStartAndEnd& grip, double value, KyGeVector3d& moved) const
{
  const QorCurtainWallUnitFrame& at = grip.frame();
  const KyGePoint3d start = at.origin + at.profileCorner;
  const KyGePoint3d end = start + at.xAxis * at.width;
  const KyGePoint3d& own = grip.endKind() == 0 ? start : end;
  const KyGePoint3d& other = grip.endKind() == 0 ? end : start;
  // A copy is rotated, because the subtraction still needs the original point. Turning about the
  // other end keeps the width, so a unit with its own shape is accepted too. With the other end at
  // (0, 0) and this one at (1000, 0), a quarter turn to (0, 1000) gives an offset of (-1000,
  // 1000).
  moved = KyGePoint3d(own).rotateBy(value, at.normal, other) - own;
  return takesSignedValues();
}
