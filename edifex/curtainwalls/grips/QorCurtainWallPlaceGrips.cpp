// QorCurtainWallPlaceGrips.cpp - the lengthen, location, reverse and
// edit-grid grips of curtain walls and the lengthen grips' setters.
#include "QorCurtainWallPlaceGrips.h"

#include <cmath>
#include <string>

#include "EdifexApp.h"
#include "KyGeMatrix3d.h"
#include "QorCurtainWallHeightGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorGridAssemblyDisplay.h"
#include "QorGripGlyph.h"
#include "QorOpeningGripSupport.h"
#include "QorTextUtils.h"
#include "QorUiCmdCurtainWallLayout.h"

// Turns drags, clicks and typed lengths on a curtain wall into changes of its baseline, its place,
// its direction or its grid editing. A lengthen grip copies the wall's ends when it is made and
// measures drags from that copy, while the setters read the wall again when a value arrives; both
// routes end in setCurtainWallLengthened. The location and reverse grips change the wall as it
// stands and store nothing of it. The edit-grid grips work through one shared mode pointer, which
// has to be registered before their clicks have an effect.
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutLengthen, QorGrip, 4434)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutLocation, QorGrip, 4435)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutReverse, QorGrip, 4456)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutEditGrid, QorGrip, 4417)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallUnitEditGrid, QorGripCurtainWallLayoutEditGrid, 4417)
QOR_NAMED_GRIP_CLASS(QorGripWindowAssemblyEditGrid, QorGripCurtainWallLayoutEditGrid, 4417)

namespace {
// Not owned: nothing here deletes it. Null is the starting value and a normal state, which the
// click handler tests for.
QorCurtainWallEditGridMode* gCurtainWallEditGridMode = nullptr;

void giveCurtainWallPlaceGlyph(QorGrip& grip, int kind, int colorKind = 0)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, kind);
  glyph->setColorFromSettings(colorKind, 0);
  grip.setGlyph(std::move(glyph));
}

// Each caller passes its own static record, so the grip classes keep separate figures while
// sharing the plan representation.
const QorGripData* curtainWallPlaceGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallPlan::desc()});
}

bool curtainWallLengthenEndsMeet(const KyGePoint3d& a, const KyGePoint3d& b)
{
  // Both sides are squared, which spares a square root. With a tolerance of 0.001, ends 0.0005
  // apart give 0.00000025 against 0.000001 and count as meeting.
  const double tol = KyGeContext::gTol.equalPoint();
  return (a - b).lengthSqrd() < tol * tol;
}

/// The straight baseline from start to end; 3 for ends that meet or a line
/// the wall refuses.
Kymo::ErrorStatus setCurtainWallLengthened(QorDbCurtainWallLayout& wall, const KyGePoint3d& start,
                                           const KyGePoint3d& end, const KyGeVector3d& normal)
{
  // The ends are tested first, so the wall is not asked to take a baseline without length.
  if (curtainWallLengthenEndsMeet(start, end) || wall.setBaseline(start, end, normal) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return Kymo::eOk;
}

/// The straight wall the setter's value goes to, read now.
QorDbCurtainWallLayout* curtainWallToLengthen(KyDbEntity* entity, QorCurtainWallEnds& ends)
{
  // The order of the tests matters: the cast guards the read, and the baseline kind means
  // something only after a successful read. The ends are filled as a side effect, so callers use
  // them only when the result is not null.
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  return wall && ends.read(wall) && ends.baselineKind == QorCurtainWallData::kStraight ? wall
                                                                                       : nullptr;
}
} // namespace

// ---- lengthen ----

QorGripCurtainWallLayoutLengthen::QorGripCurtainWallLayoutLengthen(QorGripFactory* factory,
                                                                   const KyDbEntity* entity,
                                                                   int end)
    : QorGrip(factory, entity), mEnd(end)
{
  // Recorded once, so that each offset is added to the ends as they were and not to a wall the
  // drag has already changed.
  mBase.read(entity);
  giveCurtainWallPlaceGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripCurtainWallLayoutLengthen::applyGripMove(KyDbEntity* entity,
                                                                  const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // Only the plan part counts: an offset of (3, 4, 5) moves the end by (3, 4, 0). A drag straight
  // up passes the zero test above, yet sets the recorded baseline again.
  const KyGeVector3d flat(offset.x, offset.y, 0.0);
  KyGePoint3d start = mBase.start, end = mBase.end;
  if (mEnd == 0)
    start += flat;
  else if (mEnd == 1)
    end += flat;
  else
    return Kymo::eInvalidInput;
  return setCurtainWallLengthened(*wall, start, end, mBase.normal);
}

const QorGripData* QorGripCurtainWallLayoutLengthen::gripData() const
{
  static QorGripData data(4, 2, 2, 0x41);
  return curtainWallPlaceGripData(data);
}

Kymo::ErrorStatus QorGripDimSetValueCurtainWallLayoutLengthenNew::setValue(KyDbEntity* entity,
                                                                           double value)
{
  QorCurtainWallEnds ends;
  QorDbCurtainWallLayout* wall = curtainWallToLengthen(entity, ends);
  // A length of 0 or less would put the end on or past the other.
  if (!wall || !ownGrip() || !(value > 0.0) || !std::isfinite(value))
    return Kymo::eInvalidInput;
  // The far end is rebuilt from start, direction and length. For a wall from x = 0 to 10 and a
  // typed 12, the start grip gives -2 to 10 and the end grip 0 to 12.
  const KyGePoint3d start = ends.start, end = ends.start + ends.xAxis * ends.length;
  if (ownGrip()->endKind() == 0)
    return setCurtainWallLengthened(*wall, end - ends.xAxis * value, end, ends.normal);
  return setCurtainWallLengthened(*wall, start, start + ends.xAxis * value, ends.normal);
}

Kymo::ErrorStatus QorGripDimSetValueCurtainWallLayoutLengthenDelta::setValue(KyDbEntity* entity,
                                                                             double value)
{
  QorCurtainWallEnds ends;
  QorDbCurtainWallLayout* wall = curtainWallToLengthen(entity, ends);
  if (!wall || !ownGrip() || !std::isfinite(value))
    return Kymo::eInvalidInput;
  // A change that would use up the length becomes a step of 0 and is not refused: on a length of
  // 10, -4 leaves 6, while -10 or -12 leaves 10. The start moves against the axis, so a positive
  // step lengthens the wall at either end.
  const double step = ends.length + value > 0.0 ? value : 0.0;
  KyGePoint3d start = ends.start, end = ends.start + ends.xAxis * ends.length;
  if (ownGrip()->endKind() == 0)
    start -= ends.xAxis * step;
  else
    end += ends.xAxis * step;
  return setCurtainWallLengthened(*wall, start, end, ends.normal);
}

// ---- location ----

QorGripCurtainWallLayoutLocation::QorGripCurtainWallLayoutLocation(QorGripFactory* factory,
                                                                   const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  giveCurtainWallPlaceGlyph(*this, 8);
}

// The offset is used whole, z included, and applies to the wall's present position, so a second
// call on the same entity moves it again.
Kymo::ErrorStatus QorGripCurtainWallLayoutLocation::applyGripMove(KyDbEntity* entity,
                                                                  const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // Moved as a whole, so that what its cells hold goes along.
  return wall->transformBy(KyGeMatrix3d::translation(offset));
}

const QorGripData* QorGripCurtainWallLayoutLocation::gripData() const
{
  static QorGripData data(6, 2, 1, 0x40);
  return curtainWallPlaceGripData(data);
}

KyRxClass* QorGripCurtainWallLayoutLocation::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsCurtainWallLayoutLocation::desc();
}

// ---- reverse ----

QorGripCurtainWallLayoutReverse::QorGripCurtainWallLayoutReverse(QorGripFactory* factory,
                                                                 const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  giveCurtainWallPlaceGlyph(*this, 1);
}

Kymo::ErrorStatus QorGripCurtainWallLayoutReverse::hotGrip(int)
{
  // A click brings no entity with it, so the wall is opened from the grip's object id. Without an
  // open wall the reversal is skipped, and the answer still comes from the same helper.
  QorGripClickedEntity<QorDbCurtainWallLayout> wall(objectId());
  if (QorDbCurtainWallLayout* open = wall.get())
    qorReverseCurtainWall(*open);
  return wall.answer();
}

const QorGripData* QorGripCurtainWallLayoutReverse::gripData() const
{
  static QorGripData data(0, 2, 4, 0x6a);
  return curtainWallPlaceGripData(data);
}

// ---- edit grid ----

QorCurtainWallEditGridMode* qorCurtainWallEditGridMode()
{
  return gCurtainWallEditGridMode;
}

// Replaces the registered mode outright; the earlier one is neither told nor deleted.
void qorSetCurtainWallEditGridMode(QorCurtainWallEditGridMode* mode)
{
  gCurtainWallEditGridMode = mode;
}

QorGripCurtainWallLayoutEditGrid::QorGripCurtainWallLayoutEditGrid(QorGripFactory* factory,
                                                                   const KyDbEntity* entity,
                                                                   bool flag, int state)
    : QorGrip(factory, entity), mFlag(flag), mState(state)
{
  giveCurtainWallPlaceGlyph(*this, 2, flag ? 1 : 2);
}

// The state is fixed when the grip is made and a click does not alter it, so switching from
// entering to leaving takes a newly made grip. Leaving passes the drawing, not the entity, because
// the mode holds one edited object per drawing.
Kymo::ErrorStatus QorGripCurtainWallLayoutEditGrid::hotGrip(int)
{
  QorCurtainWallEditGridMode* mode = qorCurtainWallEditGridMode();
  if (mState == 0) {
    if (mode)
      mode->enter(objectId());
    return Kymo::eInvalidInput;
  }
  if (mode)
    mode->leave(objectId().database());
  return Kymo::eHandledGripClick;
}

const char* QorGripCurtainWallLayoutEditGrid::toolTip(KyDbGripData*)
{
  // Static because only a pointer to its characters is returned. The edit-grid grips share it, so
  // the pointer holds good until the next call.
  static std::string text;
  text = qorEdifexText(mState == 0 ? 4482 : (mFlag ? 4486 : 7347));
  return text.c_str();
}

const QorGripData* QorGripCurtainWallLayoutEditGrid::gripData() const
{
  static QorGripData data(3, 2, 9, 0x6a);
  return qorCurtainWallHeightGripData(data);
}

// Same figures as the wall's grip but a record of its own, tied to the unit's representation.
const QorGripData* QorGripCurtainWallUnitEditGrid::gripData() const
{
  static QorGripData data(3, 2, 9, 0x6a);
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallUnitModel::desc()});
}

const QorGripData* QorGripWindowAssemblyEditGrid::gripData() const
{
  static QorGripData data(3, 2, 9, 0x6a);
  return qorOpeningGripData(data, {QorDbDispRepWindowAssemblyModel::desc()});
}

bool QorGripCurtainWallLayoutEditGrid::reorientToView(const KyGeVector3d& viewDirection)
{
  // Both facts are taken before the base class turns the grip, since they describe the direction
  // it had until then.
  const bool alongY = direction().isParallelTo(yAxis());
  const bool withY = alongY && direction().isCodirectionalTo(yAxis());
  const bool turned = QorGrip::reorientToView(viewDirection);
  // The Y axis is read afresh after the turn and its sign swapped: a grip that pointed along Y now
  // points against it, and the reverse. Other directions stay as the base class left them.
  if (turned && alongY)
    setDirection(withY ? -yAxis() : yAxis());
  return turned;
}
