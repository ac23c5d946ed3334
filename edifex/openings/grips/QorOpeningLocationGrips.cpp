// QorOpeningLocationGrips.cpp - the location, flip and measurement-side grips of openings.
#include "QorOpeningLocationGrips.h"

#include <cmath>
#include <optional>
#include <string>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbOpenings.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorGripEditModeSwitch.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningGripSupport.h"
#include "QorWorkingPlaneUCS.h"

// Moves openings by drag or typed distance, and flips their swing, hinge or measurement side on a
// click. Drags enter through applyGripMove and typed values through applyLocationValue; both turn
// their input into a signed distance along, within or up, and write it to the opening's location
// or to the offset of its curve anchor. qorAddLocationGripModes ties each direction to a
// constraint and a live dimension, whose records call back into applyLocationValue. After a typed
// value the record arms expectTypedMove, so the host's next move only places the grip and the
// opening isn't shifted twice.
QOR_OPENING_GRIP_CLASS(QorGripOpeningBaseLocation, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripOpenFillerFlipSwingAndHinge, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripOpenFillerMeasurementSide, QorGrip)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseLocationAlongDelta, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseLocationWithinNew, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseLocationWithinDelta, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseLocationVerticalNew, QorGripDimSetValue)
QOR_OPENING_GRIP_CLASS(QorGripDimSetValueOpeningBaseLocationVerticalDelta, QorGripDimSetValue)

namespace {

enum FlipTexts : unsigned { kFlipSwingTip = 4490, kFlipHingeTip = 4489, kFlipBothTip = 4425 };

/// Across the wall: the anchor's offset set (or moved) by v; an opening
/// on no curve moves by v across. Nothing without an anchor.
void moveWithin(QorDbGeo& opening, double v, bool isDelta, const KyGeVector3d& within)
{
  QorOpeningGripAnchor anchor(opening);
  if (!anchor.get())
    return;
  // With an offset of 50 and v of 20, a change gives 70 and a new value gives 20. updateEcs has to
  // follow, since only the anchor's number was written and the opening's own frame must be derived
  // from it.
  if (QorDbAnchorEntToCurve* curve = anchor.writableCurve()) {
    curve->yAnchor().setOffset(isDelta ? curve->yAnchor().offset() + v : v);
    opening.updateEcs(true);
    return;
  }
  // Without a curve there is no stored offset to replace, so v counts as a distance here even when
  // isDelta is false.
  opening.transformBy(KyGeMatrix3d::translation(within * v));
}

/// Up by d: through the up offset of a curve anchor, else along the opening's Z.
void raiseBy(QorDbGeo& opening, double d)
{
  {
    // The inner block ends the anchor object's life before setLocation below runs. Unlike
    // moveWithin, a missing anchor doesn't stop the move: the opening is then raised along its own
    // Z.
    QorOpeningGripAnchor anchor(opening);
    if (QorDbAnchorEntToCurve* curve = anchor.writableCurve()) {
      curve->zAnchor().setOffset(curve->zAnchor().offset() + d);
      opening.updateEcs(true);
      return;
    }
  }
  opening.setLocation(opening.location() + opening.zAxis() * d);
}

std::vector<const KyRxClass*> planRepresentations()
{
  // The order matters: the measurement-side grip drops the last entry to leave out plain openings.
  return {QorDbDispRepDoorPlan::desc(), QorDbDispRepWindowPlan::desc(),
          QorDbDispRepOpeningPlan::desc()};
}

} // namespace

// ---- location ----

QorGripOpeningBaseLocation::QorGripOpeningBaseLocation(QorGripFactory* factory,
                                                       const KyDbEntity* entity, bool flipX,
                                                       bool flipY, bool flipZ,
                                                       const KyGeVector3d& alongDirection,
                                                       const KyGeVector3d& withinDirection,
                                                       KyDbObjectId anchorRefId, double sillOffset)
    : QorOpeningGrip(factory, entity), mFlipX(flipX), mFlipY(flipY), mFlipZ(flipZ),
      mAlong(alongDirection), mWithin(withinDirection), mAnchorRefId(anchorRefId),
      mSillOffset(sillOffset)
{
  qorGiveOpeningGripGlyph(*this, 8, 0);
}

// Drags, typed values and the record's measured displacement all get their element here, so an
// override redirects the three together.
QorDbGeo* QorGripOpeningBaseLocation::placed(KyDbEntity* entity) const
{
  return QorDbOpeningBase::cast(entity);
}

Kymo::ErrorStatus QorGripOpeningBaseLocation::applyLocationValue(KyDbEntity* entity, double value,
                                                                 int direction, bool isDelta)
{
  QorDbGeo* opening = placed(entity);
  if (!opening)
    return Kymo::eInvalidInput;
  // Only a change can be skipped for being zero. A new value of 0 is a real position and must go
  // on to the switch.
  if (isDelta && std::fabs(value) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  // On a flipped axis the positive direction is reversed, so a typed 30 becomes -30. The along
  // direction takes no flip here.
  if ((direction == kWithin && mFlipY) || (direction == kVertical && mFlipZ))
    value = -value;
  switch (direction) {
  case kAlong:
    // isDelta isn't looked at: a value along the wall is a distance to add, and the one along
    // record is a Delta.
    opening->setLocation(opening->location() + mAlong * value);
    break;
  case kWithin:
    moveWithin(*opening, value, isDelta, mWithin);
    break;
  case kVertical:
    // raiseBy takes a distance, so a new height is first reduced by the sill offset the grip was
    // built with. Unflipped, with a sill offset of 900, typing 1000 raises the opening by 100.
    raiseBy(*opening, isDelta ? value : value - mSillOffset);
    break;
  default:
    break;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripOpeningBaseLocation::applyGripMove(KyDbEntity* entity,
                                                            const KyGeVector3d& offset)
{
  // This test comes before the entity check, so a zero offset answers eOk even for a null entity.
  if (offset.length() <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  QorDbGeo* opening = placed(entity);
  // An entity that is no opening is passed over with eOk, where applyLocationValue answers
  // eInvalidInput for it.
  if (!opening)
    return Kymo::eOk;
  QorGripEditModeSwitchBase* modes = editModeSwitch();
  const int mode = modes ? modes->currentMode() : kAlong;
  // length() drops the sign of the drag; the two tests below restore it. They can cancel out: a
  // drag of 40 against the constraint line gives -40, and on a flipped axis +40 again.
  double d = offset.length();
  if ((mode == kWithin && mFlipY) || (mode == kVertical && mFlipZ))
    d = -d;
  // Along is left out because that case uses the offset vector itself and never reads d.
  if (const auto* line = QorGripConstrainToLine::cast(constraint().get());
      line && mode != kAlong && !offset.isCodirectionalTo(line->direction()))
    d = -d;
  switch (mode) {
  case kAlong:
    opening->setLocation(opening->location() + offset);
    // Called after the move, so that the anchor reference it compares is read from the opening in
    // its new place.
    followAlong(*opening, offset);
    break;
  case kWithin: {
    QorOpeningGripAnchor anchor(*opening);
    // As with a typed value, an opening without an anchor doesn't move across, and the drag still
    // answers eOk.
    if (!anchor.get())
      return Kymo::eOk;
    if (QorDbAnchorEntToCurve* curve = anchor.writableCurve()) {
      curve->yAnchor().setOffset(curve->yAnchor().offset() + d);
      opening->updateEcs(true);
    } else {
      // The raw offset already carries its direction, so neither d nor the flip is applied on this
      // path.
      opening->transformBy(KyGeMatrix3d::translation(offset));
    }
    break;
  }
  case kVertical:
    raiseBy(*opening, d);
    break;
  default:
    break;
  }
  return Kymo::eOk;
}

void QorGripOpeningBaseLocation::followAlong(QorDbGeo& opening, const KyGeVector3d& offset)
{
  QorGripEditModeSwitchBase* modes = editModeSwitch();
  // Set 0 of the along mode is the dimension qorAddLocationGripModes put there. Without a switch
  // or that set there is nothing to update.
  QorGripDimensions* along = modes ? modes->dimensionSetAt(kAlong, 0) : nullptr;
  if (!along)
    return;
  if (auto* length = QorGripDimensionsLength::cast(along)) {
    // Falls back to the wall direction when the grip has no X axis, as normalizing a zero vector
    // gives no usable direction.
    const KyGeVector3d x = xAxis().isZeroLength() ? mAlong : xAxis().normal();
    // The along mode drags in a plane, so the offset may have a part across the wall. The dot
    // product keeps the along part: an offset of (300, 40, 0) with X as (1, 0, 0) shows 300.
    length->setFixedPoints(gripPoint(), gripPoint() + x * offset.dotProduct(x));
  }
  QorOpeningGripAnchor anchor(opening);
  // Flags of 0 show the dimension again once the opening is back on its first object. With an
  // anchor that isn't a reference anchor, the flags stay as they were.
  if (const auto* reference = QorDbAnchorToRef::cast(anchor.get()))
    along->setFlags(reference->firstReferenceId() == mAnchorRefId ? 0 : QorGripDimensions::kHidden);
}

const QorGripData* QorGripOpeningBaseLocation::gripData() const
{
  static QorGripData data(6, 0, 1, 0x50);
  return qorOpeningGripData(data, {QorDbDispRepOpeningBase::desc()});
}

void qorAddLocationGripModes(QorGrip& grip, const QorLocationGripModes& at,
                             const KyGeVector3d& viewDirection)
{
  auto modes = std::make_unique<QorGripEditModeSwitch>(&grip);
  // Taken before the move below empties the pointer. The reference stays good because moving a
  // unique_ptr hands the object over without relocating it.
  QorGripEditModeSwitch& sw = *modes;
  grip.setEditModeSwitch(std::move(modes));
  auto mode = [&](QorRefPtr<QorGripConstraint> constraint,
                  std::unique_ptr<QorGripDimensionsLength> dimensions, const KyGeVector3d& positive,
                  unsigned text, unsigned prompt, bool follows) {
    auto data = std::make_unique<QorGripEditModeData>();
    data->setConstraint(std::move(constraint));
    // The dimension is set up before release() further down, after which this pointer is null and
    // the mode data holds the dimension.
    dimensions->setPositiveDirection(positive);
    dimensions->setFollowsAxes(follows);
    data->addDimensionSet(dimensions.release());
    data->setModeText(qorEdifexText(text));
    data->setPromptText(qorEdifexText(prompt));
    return data;
  };
  QorGrip* raw = &grip;
  // Both points start at the grip, so the dimension begins at zero length and followAlong
  // stretches it during the drag.
  sw.addModeAt(
      0, mode(std::make_shared<QorGripConstrainToPlane>(raw, at.x, at.y),
              std::make_unique<QorGripDimensionsLength>(raw, at.along, at.base, at.base, -at.y,
                                                        at.z, viewDirection, 0.0, 0u, 7u),
              at.x, 7253, 7256, true));
  // The dimension starts at the wall's reference line, found by stepping back from the grip: with
  // an offset of 30 it begins 30 behind the grip on Y. It therefore shows the full offset, not
  // just the distance dragged.
  sw.addModeAt(1, mode(std::make_shared<QorGripConstrainToLine>(raw, at.y),
                       std::make_unique<QorGripDimensionsLengthDelta>(
                           raw, at.withinNew, at.withinDelta, at.base - at.y * at.withinOffset,
                           at.x, at.z, viewDirection, 0.0, false),
                       at.y, 7254, 7257, at.dimensionsFollowAxes));
  // Kept in a local, unlike the other two modes, because it still needs a working plane before it
  // is moved into the switch. Its dimension starts sillOffset below the grip.
  auto vertical = mode(std::make_shared<QorGripConstrainToLine>(raw, at.z),
                       std::make_unique<QorGripDimensionsLengthDelta>(
                           raw, at.verticalNew, at.verticalDelta, at.base - at.z * at.sillOffset,
                           at.x, -at.y, viewDirection, 0.0, false),
                       at.z, 7255, 7258, at.dimensionsFollowAxes);
  vertical->setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(at.base, at.x, at.z));
  sw.addModeAt(2, std::move(vertical));
}

// ---- flips ----

QorGripOpenFillerFlipSwingAndHinge::QorGripOpenFillerFlipSwingAndHinge(QorGripFactory* factory,
                                                                       const KyDbEntity* entity,
                                                                       int kind)
    : QorGrip(factory, entity), mKind(kind)
{
  qorGiveOpeningGripGlyph(*this, 1, 0);
}

Kymo::ErrorStatus QorGripOpenFillerFlipSwingAndHinge::hotGrip(int)
{
  QorGripClickedEntity<QorDbOpeningBase> opening(objectId());
  if (!opening.get())
    return Kymo::eInvalidInput;
  // A kind other than 0 or 1 flips both sides; toolTip makes the same choice and must stay in
  // step.
  const auto flip = mKind == 0   ? QorOpeningFlip::kSwing
                    : mKind == 1 ? QorOpeningFlip::kHinge
                                 : QorOpeningFlip::kBoth;
  // An opening that can't be flipped gets the same status as one that couldn't be opened, so the
  // caller sees a single failure code.
  if (qorFlipOpening(*opening.get(), flip) == Kymo::eNotApplicable)
    return Kymo::eInvalidInput;
  return Kymo::eHandledGripClick;
}

const char* QorGripOpenFillerFlipSwingAndHinge::toolTip(KyDbGripData*)
{
  // The string is static so that the returned pointer outlives the call. The next call, from
  // whichever grip of this class, overwrites the text.
  static std::string tip;
  tip = qorEdifexText(mKind == 0 ? kFlipSwingTip : mKind == 1 ? kFlipHingeTip : kFlipBothTip);
  return tip.c_str();
}

const QorGripData* QorGripOpenFillerFlipSwingAndHinge::gripData() const
{
  static QorGripData data(0, 2, 1, 0x60);
  return qorOpeningGripData(data, planRepresentations());
}

// ---- measurement side ----

QorGripOpenFillerMeasurementSide::QorGripOpenFillerMeasurementSide(QorGripFactory* factory,
                                                                   const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, 2, 0, 0.5);
}

Kymo::ErrorStatus QorGripOpenFillerMeasurementSide::hotGrip(int)
{
  QorGripClickedEntity<QorDbOpenFiller> filler(objectId());
  if (!filler.get())
    return Kymo::eInvalidInput;
  // A plain toggle: a second click restores the first side.
  filler.get()->setMeasureToOutside(!filler.get()->measureToOutside());
  return Kymo::eHandledGripClick;
}

const QorGripData* QorGripOpenFillerMeasurementSide::gripData() const
{
  static QorGripData data(0, 2, 4, 0x20);
  auto classes = planRepresentations();
  // Removes the plain opening's plan representation, leaving door and window. The vector is a
  // copy, so the flip grips keep all three.
  classes.pop_back();
  return qorOpeningGripData(data, classes);
}

// ---- records ----

Kymo::ErrorStatus QorGripDimSetValueOpeningBaseLocation::setValue(KyDbEntity* entity, double value)
{
  // The this-> is needed because the local variable hides the member function of the same name,
  // even within its own initializer.
  auto* grip = QorGripOpeningBaseLocation::cast(this->grip());
  return grip ? grip->applyLocationValue(entity, value, mDirection, mIsDelta) : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGripDimSetValueOpeningBaseLocation::applyValue(KyDbEntity* entity,
                                                                    double value,
                                                                    KyGeVector3d& moved)
{
  auto* grip = QorGripOpeningBaseLocation::cast(this->grip());
  const QorDbGeo* opening = grip ? grip->placed(entity) : nullptr;
  // Copied by value before setValue runs, since the opening's location is what changes.
  const KyGePoint3d before = opening ? opening->location() : KyGePoint3d();
  const Kymo::ErrorStatus es = setValue(entity, value);
  // Cleared before the status test, so a refused value reports no displacement.
  moved = KyGeVector3d();
  if (es != Kymo::eOk || !grip || !opening)
    return es;
  // Measured from the opening rather than worked out from the typed value, so it holds for anchor
  // offsets and direct moves alike, with flips included.
  moved = opening->location() - before;
  grip->expectTypedMove();
  return es;
}
