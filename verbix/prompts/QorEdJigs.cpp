// QorEdJigs.cpp - the locate and rotate jigs and the place-then-turn sequence.
#include "QorEdJigs.h"

#include "KyDbBlockReference.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbUnits.h"
#include "KyGeLine3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorCoordSystems.h"
#include "QorDbGeo.h"
#include "QorEdVars.h"
#include "QorResourceManager.h"
#include "QorVerbixApp.h"

namespace {

// Ortho is left out here because placing makes it optional; callers add kGovernedByOrthoMode with
// an OR.
constexpr int kPlaceControls = KyEdJig::kAccept3dCoordinates;
// kNullResponseAccepted matters here: it lets an empty reply reach QorJigAngle::sample() as kNull,
// which stands for the default angle.
constexpr int kTurnControls = KyEdJig::kNullResponseAccepted | KyEdJig::kGovernedByOrthoMode |
                              KyEdJig::kAccept3dCoordinates | KyEdJig::kAnyBlankTerminatesInput;

// The drag status of a keyword is its number in the block-reference jig's keyword list.
constexpr int kXflipKeyword = 1;
constexpr int kYflipKeyword = 2;
constexpr int kRotateKeyword = 3;
constexpr int kBasePointKeyword = 4;

} // namespace

// The Z axis and angle are read once, when the jig is built, while onElevation() fetches the UCS
// plane again for each point.
QorJigFrame::QorJigFrame()
    : ucsZAxis(qorGetUcsZAxis(hostApplicationServices()->workingDatabase())),
      ucsAngle(qorGetUcsRotationAngle(hostApplicationServices()->workingDatabase()))
{
}

// Drops the point onto the UCS plane along the Z axis, then lifts it by its own elevation.
// `elevation` is output only: whatever the caller held is overwritten before use.
KyGePoint3d QorJigFrame::onElevation(const KyGePoint3d& point, double& elevation) const
{
  elevation = qorUcsElevation(point);
  const KyGePlane plane = qorGetUcsPlane(hostApplicationServices()->workingDatabase());
  return point.project(plane, ucsZAxis) + ucsZAxis * elevation;
}

// Sets all three angles alike, so take() reports nothing until a sample differs. `angle` is the
// live sample, `last` the one already applied, and `fallback` the answer to an empty reply.
void QorJigAngle::start(double rotation)
{
  angle = last = fallback = rotation;
}

KyEdJig::DragStatus QorJigAngle::sample(KyEdJig& jig, const KyGePoint3d& base,
                                        const std::string& keywords)
{
  jig.setUserInputControls(kTurnControls);
  jig.setSpecialCursorType(KyEdJig::kCrosshair);
  jig.setKeywordList(keywords.c_str());
  const KyEdJig::DragStatus status = jig.acquireAngle(angle, base);
  if (status == KyEdJig::kNull) {
    angle = fallback;
    return KyEdJig::kNormal;
  }
  // A cancel leaves before the comparison below, which would turn it into kNoChange whenever the
  // angle had not moved.
  if (status == KyEdJig::kCancel)
    return status;
  return angle == last ? KyEdJig::kNoChange : status;
}

// Consumes a change: with `last` 0 and `angle` 1.5 the first call returns true and the second
// false, so each new angle is applied once.
bool QorJigAngle::take()
{
  if (angle == last)
    return false;
  last = angle;
  return true;
}

// --- locating

KyEdJig::DragStatus QorEdLocateJig::sampleLocation(int controls)
{
  setUserInputControls(controls);
  setSpecialCursorType(kCrosshair);
  setKeywordList(mKeywords.c_str());
  const DragStatus status = acquirePoint(mCurrentPoint);
  // Any status but kNormal leaves before the projection, so the elevation and the placed point
  // keep their values.
  if (status != kNormal)
    return status;
  mCurrentPoint = mFrame.onElevation(mCurrentPoint, mElevation);
  return mCurrentPoint == mBasePoint ? kNoChange : kNormal;
}

// mBasePoint is the last point handed to place(). It advances only here, and sampleLocation()
// compares against it to detect movement.
bool QorEdLocateJig::updateLocation()
{
  if (mCurrentPoint == mBasePoint)
    return false;
  mBasePoint = mCurrentPoint;
  place(mBasePoint);
  return true;
}

QorEdGeoLocateJig::QorEdGeoLocateJig(QorDbGeo* entity) : mEntity(entity)
{
  mElevation = qorCurrentElevation();
  // This changes the entity as soon as the jig is built, before any drag, and a cancelled drag
  // does not undo it here.
  mEntity->setRotation(mEntity->rotation() - mFrame.ucsAngle);
  setPrompt(qorVerbixText(11702).c_str());
}

KyEdJig::DragStatus QorEdGeoLocateJig::sampler()
{
  return sampleLocation(kPlaceControls | (mOrthoAllowed ? kGovernedByOrthoMode : 0));
}

bool QorEdGeoLocateJig::update()
{
  return updateLocation();
}

KyDbEntity* QorEdGeoLocateJig::entity() const
{
  return mEntity;
}

void QorEdGeoLocateJig::place(const KyGePoint3d& point)
{
  mEntity->setLocation(point);
}

// --- turning

void QorEdRotateJig::setPromptWithDefault(const char* prompt)
{
  if (!prompt) {
    setDispPrompt("");
    return;
  }
  std::string angle;
  // The default shown is `last`, so mTurn.start() must run before this; right after it, `last`
  // equals the fallback that an empty reply selects.
  kydbAngToS(mTurn.last, -1, -1, angle);
  setDispPrompt(("\n" + std::string(prompt) + " <" + angle + ">: ").c_str());
}

bool QorEdRotateJig::updateAngle()
{
  if (!mTurn.take())
    return false;
  // The sampled angle loses the UCS angle before it reaches the entity: a sample of 90 degrees in
  // a UCS turned by 30 gives a rotation of 60.
  turn(mTurn.angle - mFrame.ucsAngle);
  return true;
}

QorEdGeoRotateJig::QorEdGeoRotateJig(QorDbGeo* entity, const KyGePoint3d& basePoint)
    : QorEdRotateJig(basePoint), mEntity(entity)
{
  mEntity->setRotation(mEntity->rotation() - mFrame.ucsAngle);
  // Must follow setRotation(), so that the default angle is the rotation with the UCS angle
  // already taken off.
  mTurn.start(mEntity->rotation());
  setPromptWithDefault(qorVerbixText(11703).c_str());
}

KyDbEntity* QorEdGeoRotateJig::entity() const
{
  return mEntity;
}

void QorEdGeoRotateJig::turn(double rotation)
{
  mEntity->setRotation(rotation);
}

QorEdBlockRefRotateJig::QorEdBlockRefRotateJig(KyDbBlockReference* ref,
                                               const KyGePoint3d& basePoint)
    : QorEdRotateJig(basePoint), mEntity(ref)
{
  mEntity->setRotation(mEntity->rotation() - mFrame.ucsAngle);
  mTurn.start(mEntity->rotation());
  setPromptWithDefault(qorVerbixText(11703).c_str());
}

KyDbEntity* QorEdBlockRefRotateJig::entity() const
{
  return mEntity;
}

void QorEdBlockRefRotateJig::turn(double rotation)
{
  mEntity->setRotation(rotation);
}

// --- placing a block reference

QorEdBlocRefLocateJig::QorEdBlocRefLocateJig(KyDbBlockReference* ref)
    : mEntity(ref), mKeywordArray(qorVerbixAppName().c_str())
{
  mElevation = qorCurrentElevation();
  mEntity->setRotation(mEntity->rotation() - mFrame.ucsAngle);
  mTurn.start(mEntity->rotation());
  setPrompt(qorVerbixText(11911).c_str());
  // The order of these four calls fixes the keyword numbers 1 to 4 that sampler() switches on;
  // moving one means renumbering the constants.
  mKeywordArray.add(11792u, "Xflip", 11787u, 1, 1);
  mKeywordArray.add(11793u, "Yflip", 11788u, 1, 1);
  mKeywordArray.add(11791u, "Rotate", 11786u, 1, 1);
  mKeywordArray.add(11790u, "Base_point", 11785u, 1, 1);
  mKeywordArray.keywordString(mKeywords);
}

// Replaces the list built by the constructor: false leaves no keywords at all, true leaves just
// the two flips. Either way Rotate and Base_point are no longer offered.
void QorEdBlocRefLocateJig::setFlipKeywords(bool allow)
{
  mFlipsAllowed = allow;
  mKeywords.clear();
  if (!allow)
    return;
  QorKeywordArray flips(qorVerbixAppName().c_str());
  // Relies on Xflip and Yflip being the first two entries of mKeywordArray; copied in that order,
  // they keep the numbers 1 and 2.
  for (int i = 0; i < 2; ++i)
    flips.add(mKeywordArray.at(i)->localName().c_str(), mKeywordArray.at(i)->globalName().c_str(),
              mKeywordArray.at(i)->displayText().c_str(), 1, 1);
  flips.keywordString(mKeywords);
}

KyEdJig::DragStatus QorEdBlocRefLocateJig::sampler()
{
  DragStatus status = kOther;
  if (mMode == kPlace)
    status = sampleLocation(kPlaceControls | kGovernedByOrthoMode);
  else if (mMode == kTurn)
    status = mTurn.sample(*this, mBasePoint, mKeywords);
  // The cast is needed because keyword numbers arrive as drag statuses but are compared with plain
  // int constants.
  switch (static_cast<int>(status)) {
  case kXflipKeyword:
    mirrorX();
    return status;
  case kYflipKeyword:
    mirrorY();
    return status;
  case kRotateKeyword:
    setRotateMode();
    return status;
  case kBasePointKeyword:
    mMode = kNewBase;
    return status;
  default:
    return status;
  }
}

bool QorEdBlocRefLocateJig::update()
{
  if (mMode == kPlace)
    return updateLocation();
  // take() is reached only in turn mode, so a pending angle is not consumed in another mode.
  if (mMode != kTurn || !mTurn.take())
    return false;
  mEntity->setRotation(mTurn.angle - mFrame.ucsAngle);
  return true;
}

KyDbEntity* QorEdBlocRefLocateJig::entity() const
{
  return mEntity;
}

void QorEdBlocRefLocateJig::place(const KyGePoint3d& point)
{
  mEntity->setPosition(point);
}

// The mirror line runs through the last placed point, so that point stays put. With a base point
// of (10, 5, 0) and the X axis, (12, 8, 0) goes to (12, 2, 0).
Kymo::ErrorStatus QorEdBlocRefLocateJig::mirrorAbout(const KyGeVector3d& axis)
{
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGeLine3d(mBasePoint, mBasePoint + axis));
  return mEntity->transformBy(mirror);
}

// The axis is the constant X vector, not the UCS X axis; the same holds for Y in mirrorY().
Kymo::ErrorStatus QorEdBlocRefLocateJig::mirrorX()
{
  return mirrorAbout(KyGeVector3d::kXAxis);
}

Kymo::ErrorStatus QorEdBlocRefLocateJig::mirrorY()
{
  return mirrorAbout(KyGeVector3d::kYAxis);
}

// --- place, then turn

namespace {

// kOther counts as success along with kNormal; any other status makes the place-then-turn
// functions return false.
bool endedWell(KyEdJig::DragStatus status)
{
  return status == KyEdJig::kNormal || status == KyEdJig::kOther;
}

} // namespace

// False means either step ended early, and the entity keeps the changes made so far. The caller
// still owns the entity, since nothing here deletes it or adds it to a drawing.
bool qorLocateAndRotateGeo(QorDbGeo* entity, bool orthoAllowed)
{
  auto locate = std::make_unique<QorEdGeoLocateJig>(entity);
  locate->setOrthoAllowed(orthoAllowed);
  if (!endedWell(locate->drag()))
    return false;
  locate.reset();
  // location() is read only after the locate drag has ended, so the turn pivots on the chosen
  // point.
  return endedWell(QorEdGeoRotateJig(entity, entity->location()).drag());
}

bool qorLocateAndRotateBlockRef(KyDbBlockReference* ref, bool orthoAllowed, bool flipsAllowed)
{
  auto locate = std::make_unique<QorEdBlocRefLocateJig>(ref);
  locate->setOrthoAllowed(orthoAllowed);
  // Needed even when flips are not allowed, because the constructor starts with all four keywords
  // and only this call clears them.
  locate->setFlipKeywords(flipsAllowed);
  if (!endedWell(locate->drag()))
    return false;
  locate.reset();
  return endedWell(QorEdBlockRefRotateJig(ref, ref->position()).drag());
}
