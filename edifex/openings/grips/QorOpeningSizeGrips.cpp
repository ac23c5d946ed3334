// QorOpeningSizeGrips.cpp - the width, height and rise grips of openings.
#include "QorOpeningSizeGrips.h"

#include <string>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbOpenings.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningGripSupport.h"

// Resizes openings in width, height and rise from drags and typed values. For width and height
// both routes meet in applySizeDelta, which hands a signed change to qorResizeKeepingFarEdge along
// with callbacks that write the size and the anchor offset; the virtual accessors decide whether
// that means width and the X anchor or height and the Z anchor. Rise goes straight to setRise and
// leaves the anchor alone. A typed value changes the opening through its record first, and the
// record then arms a one-time flag so that the host's following move only repositions the grip.
QOR_OPENING_GRIP_CLASS(QorGripOpeningBaseWidth, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripOpeningBaseHeight, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripOpeningBaseRise, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseWidthNew, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseWidthDelta, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseHeightNew, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseHeightDelta, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseRiseNew, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseRiseDelta, QorGripDimSetValue)

namespace {

// Each size has three text ids: a plain one for styles without standard sizes, and a pair telling
// whether the present size is a standard one.
enum SizeTexts : unsigned {
  kWidthTip = 4470,
  kHeightTip = 4430,
  kRiseTip = 4457,
  kStandardWidthTip = 7259,
  kStandardHeightTip = 7260,
  kStandardRiseTip = 7261,
  kOffStandardWidthTip = 7262,
  kOffStandardHeightTip = 7263,
  kOffStandardRiseTip = 7264,
};

/// The tooltip by whether the style has standard sizes and the size is one.
const char* sizeTip(std::string& held, bool standard, bool isStandard, unsigned plain,
                    unsigned onStandard, unsigned offStandard)
{
  // isStandard counts only when the style has standard sizes. The text is kept in the caller's
  // string because the returned pointer refers to its buffer.
  held = qorEdifexText(!standard ? plain : isStandard ? onStandard : offStandard);
  return held.c_str();
}

// Shared by the height and rise grips; the width grip registers with the base representation
// instead.
std::vector<const KyRxClass*> modelRepresentations()
{
  return {QorDbDispRepDoorModel::desc(), QorDbDispRepWindowModel::desc(),
          QorDbDispRepOpeningModel::desc()};
}

/// The signed length of the drag along the grip's direction.
double dragged(const KyGeVector3d& offset, const KyGeVector3d& direction)
{
  // The whole length counts, with only the sign taken from the direction: 25 against the grip
  // gives -25. The offset is expected to lie on the grip's line, since a slanted one also comes
  // out negative at full length.
  const double d = offset.length();
  return offset.isCodirectionalTo(direction) ? d : -d;
}

} // namespace

Kymo::ErrorStatus QorOpeningGrip::moveGripPoint(KyDbEntity* entity, const KyGeVector3d& offset)
{
  // An ordinary drag takes the base class route, which is where the opening itself gets changed.
  if (!mTypedMovePending)
    return QorGrip::moveGripPoint(entity, offset);
  // The flag serves one move only. Left set, it would make the next real drag carry the grip
  // without resizing or moving the opening.
  mTypedMovePending = false;
  // The opening already has its typed value. Running the normal move as well would apply it twice,
  // so a typed growth of 100 would end up as 200.
  setDraggedPoint(gripPoint() + offset);
  return Kymo::eOk;
}

// The anchor factor is worked out once here, from the anchor kind, axis, side and reversal, and
// applies for the grip's lifetime. The low side is side 0 for a width grip but side 1 for a height
// grip, whose side 0 is the head.
QorGripOpeningBaseSize::QorGripOpeningBaseSize(QorGripFactory* factory, const KyDbEntity* entity,
                                               const KyGeVector3d& direction, int side,
                                               int anchorKind, bool hasStandardSizes,
                                               bool isStandardSize, bool lowSide, bool alongHeight,
                                               bool reversed, int glyphEntry)
    : QorOpeningGrip(factory, entity), mSide(side), mAnchorKind(anchorKind),
      mHasStandardSizes(hasStandardSizes), mIsStandardSize(isStandardSize), mLowSide(lowSide),
      mFactor(qorSizeGripAnchorFactor(anchorKind, alongHeight, lowSide, reversed))
{
  // The direction points outward from the opening, which is why a drag along it grows the size.
  // The typed records use it too, to work out where the grip goes.
  setDirection(direction);
  qorGiveOpeningGripGlyph(*this, 12, glyphEntry);
}

Kymo::ErrorStatus QorGripOpeningBaseSize::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  // Tested first, so a zero offset answers eOk whatever the entity is.
  if (offset.length() <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  // A size the opening refuses leaves it as it was; the drag goes on.
  applySizeDelta(entity, dragged(offset, direction()));
  return Kymo::eOk;
}

// The common path of drags and typed values. Unlike applyGripMove it passes the refusal status on,
// so a typed value that can't be applied is reported.
Kymo::ErrorStatus QorGripOpeningBaseSize::applySizeDelta(KyDbEntity* entity, double delta)
{
  auto* opening = QorDbOpeningBase::cast(entity);
  if (!opening)
    return Kymo::eInvalidInput;
  // The helper decides how the change is split between size and anchor; the two callbacks only
  // carry it out. They capture by reference and must not be kept beyond this call.
  return qorResizeKeepingFarEdge(
      *opening, mAnchorKind, mLowSide, mFactor, direction(), delta,
      [&](double change) { return setSizeOf(*opening, sizeOf(*opening) + change); },
      [&](QorDbAnchorEntToCurve& curve, double change) {
        return setAnchorOffset(curve, anchorOffsetOf(curve) + change);
      });
}

// ---- width ----

QorGripOpeningBaseWidth::QorGripOpeningBaseWidth(QorGripFactory* factory, const KyDbEntity* entity,
                                                 const KyGeVector3d& direction, int side,
                                                 int anchorKind, bool hasStandardSizes,
                                                 bool isStandardSize, bool reversed)
    : QorGripOpeningBaseSize(factory, entity, direction, side, anchorKind, hasStandardSizes,
                             isStandardSize, side == 0, false, reversed, 0)
{
}

const char* QorGripOpeningBaseWidth::toolTip(KyDbGripData*)
{
  // Static, so the text outlives the call; each of the three size grips has its own string, and a
  // later call on the same class replaces it.
  static std::string tip;
  return sizeTip(tip, hasStandardSizes(), isStandardSize(), kWidthTip, kStandardWidthTip,
                 kOffStandardWidthTip);
}

const QorGripData* QorGripOpeningBaseWidth::gripData() const
{
  static QorGripData data(4, 3, 2, 0x41);
  return qorOpeningGripData(data, {QorDbDispRepOpeningBase::desc()});
}

double QorGripOpeningBaseWidth::sizeOf(const QorDbOpeningBase& opening) const
{
  return opening.width();
}

Kymo::ErrorStatus QorGripOpeningBaseWidth::setSizeOf(QorDbOpeningBase& opening, double size) const
{
  return opening.setWidth(size);
}

// Width works on the anchor's X offset, the position along the wall. This must name the same axis
// as anchorOffsetOf, which supplies the value the change is added to.
Kymo::ErrorStatus QorGripOpeningBaseWidth::setAnchorOffset(QorDbAnchorEntToCurve& anchor,
                                                           double offset) const
{
  return anchor.xAnchor().setOffset(offset);
}

double QorGripOpeningBaseWidth::anchorOffsetOf(const QorDbAnchorEntToCurve& anchor) const
{
  // The anchor is const here, and its offset is read through curveImp() rather than through the
  // accessor the setter uses.
  return anchor.curveImp()->xAnchor().offset();
}

// ---- height ----

QorGripOpeningBaseHeight::QorGripOpeningBaseHeight(QorGripFactory* factory,
                                                   const KyDbEntity* entity,
                                                   const KyGeVector3d& direction, int side,
                                                   int anchorKind, bool hasStandardSizes,
                                                   bool isStandardSize, bool reversed)
    : QorGripOpeningBaseSize(factory, entity, direction, side, anchorKind, hasStandardSizes,
                             isStandardSize, side == 1, true, reversed, 2)
{
}

const char* QorGripOpeningBaseHeight::toolTip(KyDbGripData*)
{
  // A string separate from the width grip's, so showing one tooltip doesn't alter the other's
  // text.
  static std::string tip;
  return sizeTip(tip, hasStandardSizes(), isStandardSize(), kHeightTip, kStandardHeightTip,
                 kOffStandardHeightTip);
}

const QorGripData* QorGripOpeningBaseHeight::gripData() const
{
  static QorGripData data(4, 3, 2, 0x43);
  return qorOpeningGripData(data, modelRepresentations());
}

double QorGripOpeningBaseHeight::sizeOf(const QorDbOpeningBase& opening) const
{
  return opening.height();
}

Kymo::ErrorStatus QorGripOpeningBaseHeight::setSizeOf(QorDbOpeningBase& opening, double size) const
{
  return opening.setHeight(size);
}

// Height works on the Z offset, the position up the wall, and pairs with anchorOffsetOf below in
// the same way as for width.
Kymo::ErrorStatus QorGripOpeningBaseHeight::setAnchorOffset(QorDbAnchorEntToCurve& anchor,
                                                            double offset) const
{
  return anchor.zAnchor().setOffset(offset);
}

double QorGripOpeningBaseHeight::anchorOffsetOf(const QorDbAnchorEntToCurve& anchor) const
{
  return anchor.curveImp()->zAnchor().offset();
}

// ---- rise ----

QorGripOpeningBaseRise::QorGripOpeningBaseRise(QorGripFactory* factory, const KyDbEntity* entity,
                                               const KyGeVector3d& direction, bool hasStandardSizes,
                                               bool isStandardSize)
    : QorOpeningGrip(factory, entity), mHasStandardSizes(hasStandardSizes),
      mIsStandardSize(isStandardSize)
{
  // For the rise this direction points down: a drag of 50 along it takes a rise of 200 to 250, and
  // a drag against it gives 150.
  setDirection(direction);
  qorGiveOpeningGripGlyph(*this, 12, 2);
}

Kymo::ErrorStatus QorGripOpeningBaseRise::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  if (offset.length() <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  auto* opening = QorDbOpeningBase::cast(entity);
  // A null entity answers eWrongObjectType, while an entity of another kind falls through to eOk
  // unchanged.
  if (!entity)
    return Kymo::eWrongObjectType;
  if (opening)
    opening->setRise(opening->rise() + dragged(offset, direction()));
  return Kymo::eOk;
}

const char* QorGripOpeningBaseRise::toolTip(KyDbGripData*)
{
  static std::string tip;
  return sizeTip(tip, mHasStandardSizes, mIsStandardSize, kRiseTip, kStandardRiseTip,
                 kOffStandardRiseTip);
}

const QorGripData* QorGripOpeningBaseRise::gripData() const
{
  static QorGripData data(4, 3, 1, 0x43);
  return qorOpeningGripData(data, modelRepresentations());
}

// ---- records ----

Kymo::ErrorStatus QorGripDimSetValueOpeningSize::applyValue(KyDbEntity* entity, double value,
                                                            KyGeVector3d& moved)
{
  // Must be read before setValue, as the grip's displacement is the difference between the sizes
  // before and after.
  const double before = sizeOf(entity);
  const Kymo::ErrorStatus es = setValue(entity, value);
  // Reset before the early return, so a refused value leaves the grip where it is.
  moved = KyGeVector3d();
  // QorOpeningGrip declares no runtime class of its own, so a dynamic_cast is used where the
  // concrete grips offer cast().
  auto* grip = dynamic_cast<QorOpeningGrip*>(this->grip());
  if (es != Kymo::eOk || !grip)
    return es;
  // Uses the size actually reached rather than the typed number. Going from 900 to 1000 moves the
  // grip 100 along its direction, which for the start jamb is 100 towards -X.
  moved = grip->direction() * (sizeOf(entity) - before);
  grip->expectTypedMove();
  return es;
}

namespace {

// Turns a new size into a change, so that New and Delta records both go through applySizeDelta and
// keep the far edge. With a width of 900, typing 1000 as a new value gives a change of 100; typing
// 100 as a change gives the same.
template <class Grip>
Kymo::ErrorStatus applyTypedSize(QorGrip* held, KyDbEntity* entity, double value, bool isDelta)
{
  const auto* opening = QorDbOpeningBase::cast(entity);
  Grip* grip = Grip::cast(held);
  // The record must hold a grip of the matching kind: a width record attached to a height grip is
  // refused here.
  if (!opening || !grip)
    return Kymo::eInvalidInput;
  return grip->applySizeDelta(entity, isDelta ? value : value - grip->sizeOf(*opening));
}

// Needs no grip, because the rise has no far edge to hold; the value goes directly to the opening.
Kymo::ErrorStatus applyTypedRise(KyDbEntity* entity, double value, bool isDelta)
{
  auto* opening = QorDbOpeningBase::cast(entity);
  if (!opening)
    return Kymo::eInvalidInput;
  return opening->setRise(isDelta ? opening->rise() + value : value);
}

// The 0.0 for other entities lets applyValue measure before it knows whether the entity fits.
// setValue then refuses such an entity, so that 0.0 never moves the grip.
double widthOf(const KyDbEntity* entity)
{
  const auto* opening = QorDbOpeningBase::cast(entity);
  return opening ? opening->width() : 0.0;
}

double heightOf(const KyDbEntity* entity)
{
  const auto* opening = QorDbOpeningBase::cast(entity);
  return opening ? opening->height() : 0.0;
}

double riseOf(const KyDbEntity* entity)
{
  const auto* opening = QorDbOpeningBase::cast(entity);
  return opening ? opening->rise() : 0.0;
}

} // namespace

// APPLY is pasted into the body of setValue, so its text can use entity, value and grip().
// Renaming the parameters here breaks the uses below.
#define QOR_OPENING_SIZE_RECORD_BODY(NAME, APPLY, SIZE)                                            \
  Kymo::ErrorStatus NAME::setValue(KyDbEntity* entity, double value)                               \
  {                                                                                                \
    return APPLY;                                                                                  \
  }                                                                                                \
  double NAME::sizeOf(const KyDbEntity* entity) const                                              \
  {                                                                                                \
    return SIZE(entity);                                                                           \
  }
// The commas of the call are protected by its parentheses, but angle brackets protect none: a
// second template argument would be split off as another macro argument.
QOR_OPENING_SIZE_RECORD_BODY(QorGripDimSetValueOpeningBaseWidthNew,
                             applyTypedSize<QorGripOpeningBaseWidth>(grip(), entity, value, false),
                             widthOf)
QOR_OPENING_SIZE_RECORD_BODY(QorGripDimSetValueOpeningBaseWidthDelta,
                             applyTypedSize<QorGripOpeningBaseWidth>(grip(), entity, value, true),
                             widthOf)
QOR_OPENING_SIZE_RECORD_BODY(QorGripDimSetValueOpeningBaseHeightNew,
                             applyTypedSize<QorGripOpeningBaseHeight>(grip(), entity, value, false),
                             heightOf)
QOR_OPENING_SIZE_RECORD_BODY(QorGripDimSetValueOpeningBaseHeightDelta,
                             applyTypedSize<QorGripOpeningBaseHeight>(grip(), entity, value, true),
                             heightOf)
QOR_OPENING_SIZE_RECORD_BODY(QorGripDimSetValueOpeningBaseRiseNew,
                             applyTypedRise(entity, value, false), riseOf)
QOR_OPENING_SIZE_RECORD_BODY(QorGripDimSetValueOpeningBaseRiseDelta,
                             applyTypedRise(entity, value, true), riseOf)
#undef QOR_OPENING_SIZE_RECORD_BODY
