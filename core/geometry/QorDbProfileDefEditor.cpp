// QorDbProfileDefEditor.cpp - the profile-definition editor, its components
// and the parameters of a save under a new name.
#include "QorDbProfileDefEditor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyEdUi.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorEditInPlaceProfile.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorValueFiling.h"
#include "QorVersionLevelFiling.h"

// Of the three classes registered here, the record alone has a DXF name. The factories return
// default-constructed objects, whose state then comes from copyFrom, the readers or the setters.
KYRX_DEFINE_MEMBERS(QorProfileDefEditorComponent, QorInplaceEditorComponent,
                    QorProfileDefEditorComponent::kVersion,
                    []() -> KyRxObject* { return new QorProfileDefEditorComponent; })
QOR_CLASS_INFO(QorProfileDefEditorComponent, QorInplaceEditorComponent, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpProfileDefEditor, QorImpInplaceEditor, QorImpProfileDefEditor::kVersion,
                    []() -> KyRxObject* { return new QorImpProfileDefEditor; })
QOR_CLASS_INFO(QorImpProfileDefEditor, QorImpInplaceEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbProfileDefEditor, QorDbInplaceEditor, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbProfileDefEditor; }, "QOR_PROFILEDEF_EDITOR",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbProfileDefEditor, QorDbInplaceEditor, gQorCoreModule, -1, -1);

namespace {

// Despite its name it also bounds scale factors, both when they are stored and when an edit is
// turned back into definition coordinates.
constexpr double kAngleTol = 1e-8;
constexpr unsigned kCopyFailedText = 13857;

// Null ids and ids already listed are skipped, so the callers can pass unset members, and the
// order of first appearance is kept.
void appendOnce(KyDbObjectIdArray& ids, KyDbObjectId id)
{
  if (!id.isNull() && std::find(ids.begin(), ids.end(), id) == ids.end())
    ids.push_back(id);
}

void appendAllOnce(KyDbObjectIdArray& ids, const KyDbObjectIdArray& more)
{
  for (KyDbObjectId id : more)
    appendOnce(ids, id);
}

// The corners arrive in the order QorDbProfileDef::setProfile relies on: first is the upper left
// one, second the lower right one.
void getCorners(const QorGeProfile& profile, KyGePoint2d& first, KyGePoint2d& second)
{
  profile.getExtents(first, second);
}

/// Reflection in the y axis (x negated), the x axis (y negated), or both.
KyGeMatrix2d mirroring(bool mirrorY, bool mirrorX)
{
  // Only the diagonal is written. With mirrorY alone (3, 2) goes to (-3, 2), and with both flags
  // to (-3, -2).
  KyGeMatrix2d matrix;
  matrix(0, 0) = mirrorY ? -1.0 : 1.0;
  matrix(1, 1) = mirrorX ? -1.0 : 1.0;
  return matrix;
}

// Gives null for null params as well as for params of another class, so callers have one test for
// both.
const QorProfileDefEditorParams* pairsOf(const QorInplaceEditingParams* params)
{
  return dynamic_cast<const QorProfileDefEditorParams*>(params);
}

} // namespace

// ------------------------------------------------------------ params

void QorProfileDefEditorParams::addProfileIdPair(KyDbObjectId from, KyDbObjectId to)
{
  // Pairs aren't checked for duplicates. When two share an id, the lookups return the one added
  // first.
  mPairs.push_back(std::make_unique<QorProfileDefEditorParamProfileIdPair>(
      QorProfileDefEditorParamProfileIdPair{from, to}));
}

// When no pair matches, the output id is left as it was, so the result has to be tested before the
// id is used. findFrom behaves the same way in the other direction.
bool QorProfileDefEditorParams::findTo(KyDbObjectId from, KyDbObjectId& to) const
{
  for (const auto& pair : mPairs)
    if (pair->from == from) {
      to = pair->to;
      return true;
    }
  return false;
}

bool QorProfileDefEditorParams::findFrom(KyDbObjectId to, KyDbObjectId& from) const
{
  for (const auto& pair : mPairs)
    if (pair->to == to) {
      from = pair->from;
      return true;
    }
  return false;
}

// ---------------------------------------------------------- component

QorProfileDefEditorComponent::QorProfileDefEditorComponent() = default;
QorProfileDefEditorComponent::~QorProfileDefEditorComponent() = default;

Kymo::ErrorStatus QorProfileDefEditorComponent::storeScale(double& field, double scale)
{
  // A scale of about zero is dropped with eOk and the field keeps its value, because
  // onEditEntityModified divides by it: a field at 2 that is given 0 stays 2.
  if (std::fabs(field - scale) <= kAngleTol || std::fabs(scale) <= kAngleTol)
    return Kymo::eOk;
  return store(field, scale);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::setRotation(double angle)
{
  if (std::fabs(mRotation - angle) <= kAngleTol)
    return Kymo::eOk;
  return store(mRotation, angle);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::setPlaneOffset(double offset)
{
  // The offset is a length, so it is compared with the point tolerance and not with the one for
  // angles.
  if (std::fabs(mPlaneOffset - offset) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  return store(mPlaneOffset, offset);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::setPlacement(const KyGeMatrix3d& placement)
{
  if (mPlacement.isEqualTo(placement))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPlacement = placement;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorProfileDefEditorComponent::restoreExtentsCorners()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The two corner pairs work as a step of history. A change first moves the saved pair here and
  // then stores the new box as saved, so mCorner1 and mCorner2 hold the box before the change
  // until this is called again.
  mCorner1 = mSavedCorner1;
  mCorner2 = mSavedCorner2;
  return Kymo::eOk;
}

void QorProfileDefEditorComponent::setShownProfile(std::unique_ptr<QorGeProfile> profile)
{
  mShownProfile = std::move(profile);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::copyFrom(const KyRxObject* other)
{
  const auto* source = QorProfileDefEditorComponent::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorInplaceEditorComponent::copyFrom(other); es != Kymo::eOk)
    return es;
  // Profiles are copied in depth, since both components own theirs through a unique_ptr and would
  // otherwise change each other's shape. A missing profile stays missing in the copy.
  const auto copyOf = [](const std::unique_ptr<QorGeProfile>& profile) {
    std::unique_ptr<QorGeProfile> copy;
    if (profile) {
      copy = std::make_unique<QorGeProfile>();
      copy->copyFrom(profile.get());
    }
    return copy;
  };
  mSavedProfile = copyOf(source->mSavedProfile);
  mShownProfile = copyOf(source->mShownProfile);
  mProfileDefId = source->mProfileDefId;
  mWorkingCopyId = source->mWorkingCopyId;
  mTargetId = source->mTargetId;
  mInsertionPoint = source->mInsertionPoint;
  mPlacement = source->mPlacement;
  mCorner1 = source->mCorner1;
  mCorner2 = source->mCorner2;
  mSavedCorner1 = source->mSavedCorner1;
  mSavedCorner2 = source->mSavedCorner2;
  mEntityFlag = source->mEntityFlag;
  mKeepOrigin = source->mKeepOrigin;
  mEntityMode = source->mEntityMode;
  mPlaneOffset = source->mPlaneOffset;
  mScaleX = source->mScaleX;
  mScaleY = source->mScaleY;
  mRotation = source->mRotation;
  mMirrorY = source->mMirrorY;
  mMirrorX = source->mMirrorX;
  mEarlierWorkingCopies = source->mEarlierWorkingCopies;
  mEarlierTargets = source->mEarlierTargets;
  mUserFlag = source->mUserFlag;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorProfileDefEditorComponent::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorInplaceEditorComponent::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  // The flag tells the reader whether a profile follows. As nothing in the stream is tagged,
  // leaving it out would shift every later value.
  qorQdfOutBoolean(filer, mSavedProfile != nullptr);
  if (mSavedProfile)
    if (auto es = mSavedProfile->qdfOutFields(filer); es != Kymo::eOk)
      return es;
  filer->writePoint2d(mInsertionPoint);
  filer->writeHardPointerId(mProfileDefId);
  filer->writeHardPointerId(mWorkingCopyId);
  filer->writeHardPointerId(mTargetId);
  filer->writePoint2d(mCorner1);
  filer->writePoint2d(mCorner2);
  filer->writeDouble(mScaleX);
  filer->writeDouble(mScaleY);
  qorQdfOutBoolean(filer, mKeepOrigin);
  qorQdfOutBoolean(filer, mEntityFlag);
  filer->writeDouble(mPlaneOffset);
  filer->writeDouble(mRotation);
  // The second slot carries mirror X: a mirrored edit reread after a save,
  // an undo or a reopen must undo the same mirror when it is saved.
  qorQdfOutBoolean(filer, mMirrorY);
  qorQdfOutBoolean(filer, mMirrorX);
  qorQdfOutBoolean(filer, mUserFlag);
  qorQdfOutHardPointerIds(filer, mEarlierWorkingCopies);
  return qorQdfOutHardPointerIds(filer, mEarlierTargets);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorProfileDefEditorComponent::desc());
  if (auto es = QorInplaceEditorComponent::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  bool hasSaved = false;
  qorQdfInBoolean(filer, hasSaved);
  // Cleared before the flag is looked at, so an object that is read again doesn't keep a saved
  // profile the stream no longer has. The new one is built in a local and taken over when it has
  // been read whole.
  mSavedProfile.reset();
  if (hasSaved) {
    auto saved = std::make_unique<QorGeProfile>();
    if (auto es = saved->qdfInFields(filer); es != Kymo::eOk)
      return es;
    mSavedProfile = std::move(saved);
  }
  filer->readPoint2d(&mInsertionPoint);
  filer->readHardPointerId(&mProfileDefId);
  filer->readHardPointerId(&mWorkingCopyId);
  filer->readHardPointerId(&mTargetId);
  filer->readPoint2d(&mCorner1);
  filer->readPoint2d(&mCorner2);
  // One pair of corners is filed, so after reading both pairs start equal, as they do at the end
  // of a completed change.
  mSavedCorner1 = mCorner1;
  mSavedCorner2 = mCorner2;
  filer->readDouble(&mScaleX);
  filer->readDouble(&mScaleY);
  qorQdfInBoolean(filer, mKeepOrigin);
  qorQdfInBoolean(filer, mEntityFlag);
  filer->readDouble(&mPlaneOffset);
  filer->readDouble(&mRotation);
  qorQdfInBoolean(filer, mMirrorY);
  qorQdfInBoolean(filer, mMirrorX);
  qorQdfInBoolean(filer, mUserFlag);
  if (auto es = qorQdfInHardPointerIds(filer, mEarlierWorkingCopies); es != Kymo::eOk)
    return es;
  return qorQdfInHardPointerIds(filer, mEarlierTargets);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Only the base class's fields and this level's version are passed on here. The ids, corners,
  // scales and flags written by qdfOutFields don't travel through this method.
  return qorDxfOutVersionLevel(filer, "QorProfileDefEditorComponent", kVersion,
                               [&] { return QorInplaceEditorComponent::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorProfileDefEditorComponent::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorProfileDefEditorComponent", kVersion,
      [&] { return QorInplaceEditorComponent::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

bool QorProfileDefEditorComponent::sourceRecord(KyDbObjectId& recordId, bool& flag) const
{
  // A target set by saveComponentAs or applyParams goes before the definition the edit began with.
  // The result is false only when both ids are null.
  recordId = mTargetId.isNull() ? mProfileDefId : mTargetId;
  flag = false;
  return !recordId.isNull();
}

KyDbObjectId QorProfileDefEditorComponent::sourceDictionary() const
{
  QorDictProfileDef dictionary(database());
  return dictionary.isValid() ? dictionary.getId() : KyDbObjectId();
}

const KyRxClass* QorProfileDefEditorComponent::sourceRecordClass() const
{
  return QorDbProfileDef::desc();
}

KyGeMatrix3d QorProfileDefEditorComponent::offsetPlacement() const
{
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  mPlacement.getCoordSystem(origin, x, y, z);
  // The translation is applied after the placement, so it runs along the plane's normal in world
  // space. The axis is normalized first: with a z axis of (0, 0, 2) and an offset of 5 the plane
  // moves by 5, not 10.
  return KyGeMatrix3d::translation(z.normal() * mPlaneOffset) * mPlacement;
}

Kymo::ErrorStatus QorProfileDefEditorComponent::updateEditEntity(const QorGeProfile* shape,
                                                                 const KyGeMatrix3d* placement)
{
  // A null shape or placement leaves that part of the entity as it is; the constraint, the
  // insertion point flag and the insertion point are set on each successful call. The entity is
  // found through objectId(), so that id must have been set before.
  KyDbOpenGuard<QorDbEditInPlaceProfile> entity(objectId(), KyDbOpenMode::eForWrite);
  if (!entity)
    return entity.status();
  QorImpEditInPlaceProfile* data = entity->data();
  if (auto es = entity->setShapeConstraint(mEntityMode); es != Kymo::eOk)
    return es;
  if (auto es = entity->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  data->setShowInsertionPoint(mEntityFlag);
  if (shape)
    if (auto es = entity->setProfile(shape); es != Kymo::eOk)
      return es;
  if (placement)
    entity->setEcs(*placement);
  return data->setInsertionPoint(mInsertionPoint);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::beginEdit()
{
  if (auto es = QorInplaceEditorComponent::beginEdit(); es != Kymo::eOk)
    return es;
  if (!mShownProfile)
    return Kymo::eOk;
  {
    KyDbOpenGuard<QorDbProfileDef> definition(mProfileDefId, KyDbOpenMode::eForRead);
    if (!definition)
      return definition.status();
    // This snapshot, with the insertion point read below, is what discardResult later writes back.
    // It is taken from the definition and not from mShownProfile, which has been moved to put the
    // insertion point at the origin.
    mSavedProfile = std::make_unique<QorGeProfile>();
    mSavedProfile->copyFrom(definition->profile());
    mInsertionPoint = definition->insertionPoint();
  }
  getCorners(*mShownProfile, mCorner1, mCorner2);
  mSavedCorner1 = mCorner1;
  mSavedCorner2 = mCorner2;
  // Has to run before the entity is created, because offsetPlacement works with mPlaneOffset. When
  // planeOffsetOf refuses the distance, the earlier offset stays.
  if (double offset = 0.0; planeOffsetOf(offset))
    mPlaneOffset = offset;
  KyDbObjectId id;
  if (auto es = qorCreateEditInPlaceProfile(mShownProfile.get(), database(), offsetPlacement(), id);
      es != Kymo::eOk)
    return es;
  // The id goes in first, since updateEditEntity opens the entity through it. The entity was
  // created with its shape and placement, hence the two nulls.
  if (auto es = setObjectId(id); es != Kymo::eOk)
    return es;
  return updateEditEntity(nullptr, nullptr);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::onEditedObjectModified()
{
  if (!hasEditEntity())
    return Kymo::eOk;
  if (auto es = refreshEditEntity(); es != Kymo::eOk)
    return es;
  if (!mShownProfile)
    return Kymo::eOk;
  // The old box moves to mCorner1 and mCorner2 before the saved pair takes the new one. In the
  // opposite order the box before the change would be lost.
  if (auto es = restoreExtentsCorners(); es != Kymo::eOk)
    return es;
  getCorners(*mShownProfile, mSavedCorner1, mSavedCorner2);
  const KyGeMatrix3d placement = offsetPlacement();
  return updateEditEntity(mShownProfile.get(), &placement);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::recordEdit()
{
  KyDbOpenGuard<QorDbEditInPlaceProfile> entity(objectId(), KyDbOpenMode::eForRead);
  if (!entity)
    return entity.status();
  if (auto es = restoreExtentsCorners(); es != Kymo::eOk)
    return es;
  // An entity without a profile leaves the saved pair alone, so both pairs then hold the last
  // known box.
  if (const QorGeProfile* shape = entity->profile())
    getCorners(*shape, mSavedCorner1, mSavedCorner2);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorProfileDefEditorComponent::discardResult()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!hasEditEntity())
    return QorInplaceEditorComponent::discardResult();
  recordEdit();
  if (auto es = QorInplaceEditorComponent::discardResult(); es != Kymo::eOk)
    return es;
  if (!mSavedProfile)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbProfileDef> definition(mProfileDefId, KyDbOpenMode::eForWrite);
  if (!definition)
    return definition.status();
  // The saved shape and mInsertionPoint were read from the definition together and already fit
  // each other, so the point is passed without being moved.
  return definition->setProfile(*mSavedProfile, false, mInsertionPoint);
}

Kymo::ErrorStatus QorProfileDefEditorComponent::onEditEntityModified()
{
  if (!hasEditEntity())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = recordEdit(); es != Kymo::eOk)
    return es;
  // Shape and point are copied out so that the entity is open just for this block. From here on
  // every step that changes the shape has to change the point too, or they drift apart.
  QorGeProfile shape;
  KyGePoint2d point;
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> entity(objectId(), KyDbOpenMode::eForRead);
    if (!entity)
      return entity.status();
    if (!entity->profile())
      return Kymo::eInvalidInput;
    shape.copyFrom(entity->profile());
    point = entity->data()->insertionPoint();
  }
  if (mMirrorY || mMirrorX) {
    // Mirror, rotation and scale are taken off in that order, which fits a shape that was scaled,
    // then turned, then mirrored. A mirror is its own inverse, so the same matrix that applies it
    // also removes it.
    const KyGeMatrix2d mirror = mirroring(mMirrorY, mMirrorX);
    shape.transformBy2d(mirror);
    point.transformBy(mirror);
    // One reflection turns every ring round; two make a half turn and keep them.
    if (mMirrorY != mMirrorX)
      for (int r = 0; r < shape.numRings(); ++r)
        shape.ringAt(r)->reverse(false);
  }
  if (std::fabs(mRotation) > kAngleTol) {
    KyGeMatrix2d turn;
    turn.setToRotation(-mRotation);
    shape.transformBy2d(turn);
    point.transformBy(turn);
  }
  // With mScaleX at 2, a width of 8 on the entity becomes 4 in the definition and a point at x 6
  // goes to 3. Factors of 1 within the tolerance are skipped.
  if (std::fabs(mScaleX - 1.0) > kAngleTol || std::fabs(mScaleY - 1.0) > kAngleTol) {
    shape.scaleBy(1.0 / mScaleX, 1.0 / mScaleY);
    point = KyGePoint2d(point.x / mScaleX, point.y / mScaleY);
  }
  // The shown shape has its insertion point at the origin, so it goes back by the point. Take a
  // definition box (0, 0) to (4, 2) with point (1, 1), shown from (-1, -1) to (3, 1). Its left
  // side dragged to -3 gives -2 to 4 here; setProfile then moves shape and point by 2, storing 0
  // to 6 and (3, 1).
  if (!mKeepOrigin)
    shape.translateBy(point.asVector());
  KyDbOpenGuard<QorDbProfileDef> workingCopy(mWorkingCopyId, KyDbOpenMode::eForWrite);
  if (!workingCopy)
    return workingCopy.status();
  if (auto es = workingCopy->setProfile(shape, true, point); es != Kymo::eOk)
    return es;
  // Closes the step recordEdit opened: both corner pairs now hold the new box, ready for the next
  // change.
  return restoreExtentsCorners();
}

Kymo::ErrorStatus QorProfileDefEditorComponent::copyWorkingCopyTo(KyDbObjectId definitionId) const
{
  // The working copy is read into locals and its block ends before the definition is opened for
  // writing, so the two needn't be open at once.
  QorGeProfile shape;
  KyGePoint2d point;
  {
    KyDbOpenGuard<QorDbProfileDef> workingCopy(mWorkingCopyId, KyDbOpenMode::eForRead);
    if (!workingCopy)
      return workingCopy.status();
    shape.copyFrom(workingCopy->profile());
    point = workingCopy->insertionPoint();
  }
  KyDbOpenGuard<QorDbProfileDef> definition(definitionId, KyDbOpenMode::eForWrite);
  if (!definition)
    return definition.status();
  // setProfile has already stored the working copy from the origin, so its point is right as it
  // stands.
  return definition->setProfile(shape, false, point);
}

Kymo::ErrorStatus
QorProfileDefEditorComponent::saveComponentAs(const QorInplaceEditingParams* params)
{
  // Pairs are looked up by the definition the edit began with, which stays the key through
  // repeated saves. Unlike in applyParams, a missing pair is an error here, as there would be no
  // record to save to.
  const QorProfileDefEditorParams* pairs = pairsOf(params);
  KyDbObjectId newId;
  if (!pairs || !pairs->findTo(mProfileDefId, newId))
    return Kymo::eInvalidInput;
  if (!mWorkingCopyId.isNull())
    if (auto es = copyWorkingCopyTo(newId); es != Kymo::eOk)
      return es;
  KyDbObjectId copyId;
  if (auto es = qorCopyProfileDefAsCopy(newId, copyId); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The replaced ids are kept for collectWorkingCopies and collectTargets. Editing A with working
  // copy W1 and saving as B gives working copy W2 and target B, with W1 listed as earlier. Saving
  // again as C adds W2 and B to the lists. On the first save the target is null and appendOnce
  // skips it.
  appendOnce(mEarlierWorkingCopies, mWorkingCopyId);
  mWorkingCopyId = copyId;
  appendOnce(mEarlierTargets, mTargetId);
  mTargetId = newId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorProfileDefEditorComponent::applyParams(const QorInplaceEditingParams* params)
{
  if (!hasEditEntity())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // A pair is optional here: without one the result goes to the target of an earlier save, or to
  // the original definition when there is none.
  if (const QorProfileDefEditorParams* pairs = pairsOf(params))
    if (KyDbObjectId to; pairs->findTo(mProfileDefId, to))
      mTargetId = to;
  return copyWorkingCopyTo(mTargetId.isNull() ? mProfileDefId : mTargetId);
}

void QorProfileDefEditorComponent::collectIds(KyDbObjectIdArray& ids) const
{
  // The list holds working copies alone, the current one first. Definitions and targets are the
  // drawing's real records and aren't in it.
  appendOnce(ids, mWorkingCopyId);
  appendAllOnce(ids, mEarlierWorkingCopies);
}

bool QorProfileDefEditorComponent::editPointOf(KyGePoint3d& point) const
{
  const auto* owner = QorImpProfileDefEditor::cast(editor());
  // A component whose editor isn't a QorImpProfileDefEditor gets the world origin, so the plane
  // offset is then measured from there.
  point = owner ? owner->editPoint() : KyGePoint3d::kOrigin;
  return true;
}

bool QorProfileDefEditorComponent::planeOffsetOf(double& offset) const
{
  KyGePoint3d point;
  if (!editPointOf(point))
    return false;
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  mPlacement.getCoordSystem(origin, x, y, z);
  // The distance is signed along the plane's normal. With the plane at z 0 facing up and an edit
  // point (3, 4, 5) it is 5, and offsetPlacement then lifts the plane through that point. The
  // output is written even when the distance is refused, so callers go by the result.
  offset = KyGePlane(origin, z.normal()).signedDistanceTo(point);
  return acceptPlaneOffset(offset);
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImpProfileDefEditor::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpProfileDefEditor::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpInplaceEditor::copyFrom(other); es != Kymo::eOk)
    return es;
  mEditPoint = source->mEditPoint;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpProfileDefEditor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpInplaceEditor::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The level writes its own version ahead of the edit point, apart from the base's, so either
  // class can gain fields without the other's reader changing.
  filer->writeInt16(kVersion);
  filer->writePoint3d(mEditPoint);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpProfileDefEditor::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpInplaceEditor::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readPoint3d(&mEditPoint);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpProfileDefEditor::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpProfileDefEditor", kVersion,
                               [&] { return QorImpInplaceEditor::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpProfileDefEditor::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorImpProfileDefEditor", kVersion,
      [&] { return QorImpInplaceEditor::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorImpProfileDefEditor::discardEdit()
{
  // The components go first, while the editor still has them to put their definitions back. Their
  // results aren't looked at, so one that fails doesn't keep the others from being discarded.
  for (int i = 0; i < componentCount(); ++i)
    componentAt(i)->discardResult();
  return QorImpInplaceEditor::discardEdit();
}

Kymo::ErrorStatus QorImpProfileDefEditor::setEditPoint(const KyGePoint3d& point)
{
  if (mEditPoint.isEqualTo(point))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Stores the point and nothing more. Components take it up when they next call planeOffsetOf, as
  // beginEdit does.
  mEditPoint = point;
  return Kymo::eOk;
}

QorProfileDefEditorComponent* QorImpProfileDefEditor::profileComponentAt(int index) const
{
  // Gives null for a component of another class, so loops over the components have to test the
  // result.
  return QorProfileDefEditorComponent::cast(componentAt(index));
}

void QorImpProfileDefEditor::refreshSharing(KyDbObjectId entityId, KyDbObjectId workingCopyId)
{
  for (int i = 0; i < componentCount(); ++i) {
    QorProfileDefEditorComponent* component = profileComponentAt(i);
    // Components editing the same working copy have to show a change made through one of them. The
    // one that belongs to entityId is passed over, as its entity is where the change came from.
    if (component && !component->isFor(entityId) && component->workingCopyId() == workingCopyId)
      component->onEditedObjectModified();
  }
}

// ------------------------------------------------------------- record

QorDbProfileDefEditor::QorDbProfileDefEditor()
{
  // The implementor set here is what gives this record its edit point and profile components; the
  // record's own methods reach them through data().
  setImp(std::make_unique<QorImpProfileDefEditor>());
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbProfileDefEditor, QorDbInplaceEditor)

const KyRxClass* QorDbProfileDefEditor::editStateClass() const
{
  return QorEditStateInPlaceEditProfile::desc();
}

void QorDbProfileDefEditor::collectWorkingCopies(KyDbObjectIdArray& ids) const
{
  for (int i = 0; i < data()->componentCount(); ++i)
    if (const QorProfileDefEditorComponent* component = data()->profileComponentAt(i)) {
      // Several components may share a working copy, so ids are added once across the whole editor
      // and not just per component.
      appendOnce(ids, component->workingCopyId());
      appendAllOnce(ids, component->earlierWorkingCopies());
    }
}

void QorDbProfileDefEditor::collectTargets(KyDbObjectIdArray& ids) const
{
  for (int i = 0; i < data()->componentCount(); ++i) {
    const QorProfileDefEditorComponent* component = data()->profileComponentAt(i);
    // saveComponentAs moves a target to the earlier list only as it puts a new one in its place,
    // so a component without a target is skipped with its list.
    if (!component || component->targetId().isNull())
      continue;
    appendOnce(ids, component->targetId());
    appendAllOnce(ids, component->earlierTargets());
  }
}

Kymo::ErrorStatus QorDbProfileDefEditor::open(QorDbProfileDefEditor*& editor, KyDbObjectId id,
                                              KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(editor, id, mode, openErased);
}

Kymo::ErrorStatus QorDbProfileDefEditor::openInTransaction(QorDbProfileDefEditor*& editor,
                                                           KyDbObjectId id, KyDbOpenMode mode,
                                                           bool openErased)
{
  return qorOpenFamilyObjectInTransaction(editor, id, mode, openErased);
}

// -------------------------------------------------------------- helper

Kymo::ErrorStatus qorCopyProfileDefUnderNewName(KyDbObjectId sourceId, KyDbObjectId& newId)
{
  // The dictionary comes from the source's own drawing, which needn't be the working one.
  QorDictProfileDef dictionary(sourceId.isNull() ? nullptr : sourceId.database());
  return qorCopyRecordUnderNewName(sourceId, dictionary, newId);
}

Kymo::ErrorStatus qorCopyProfileDefAsCopy(KyDbObjectId sourceId, KyDbObjectId& newId)
{
  // Without an id the dictionary would stand for the working drawing's.
  QorDictProfileDef dictionary(sourceId.isNull() ? nullptr : sourceId.database());
  const Kymo::ErrorStatus es = qorCopyRecordAsCopy(sourceId, dictionary, newId);
  // The user is told here, so callers such as qorNewProfileEditComponent can give up without a
  // message of their own. The status is still returned.
  if (es != Kymo::eOk)
    kyutPrintf(
        "%s", qorCoreLabel(kCopyFailedText, "\nThe profile definition can't be copied for editing.")
                  .c_str());
  return es;
}

Kymo::ErrorStatus qorPurgeProfileDefs(KyDbDatabase* database, const KyDbObjectIdArray& ids)
{
  // Without a drawing the dictionary stands for the working one's: refused.
  QorDictProfileDef dictionary(database);
  if (!dictionary.isValid(true) || !database)
    return Kymo::eInvalidInput;
  // The outcome for a single id isn't reported: eOk means that the list was gone through, not that
  // every record is gone.
  for (KyDbObjectId id : ids)
    qorPurgeDictionaryRecord(dictionary, id);
  return Kymo::eOk;
}

// Prepares a component for beginEdit, which creates the entity on screen. The result is null when
// the definition can't be opened, has no rings or can't be copied; otherwise the caller owns it.
// The working copy is already in the drawing by then.
std::unique_ptr<QorProfileDefEditorComponent>
qorNewProfileEditComponent(KyDbObjectId definitionId, const KyGeMatrix3d& placement)
{
  auto shown = std::make_unique<QorGeProfile>();
  {
    KyDbOpenGuard<QorDbProfileDef> definition(definitionId, KyDbOpenMode::eForRead);
    if (!definition || !definition->profile() || definition->profile()->numRings() == 0)
      return nullptr;
    shown->copyFrom(definition->profile());
    // Puts the insertion point at the origin, so the placement's origin lands on it: a box (0, 0)
    // to (4, 2) with point (1, 1) is shown from (-1, -1) to (3, 1). onEditEntityModified adds the
    // point back, so the two must change together.
    shown->translateBy(-definition->insertionPoint().asVector());
  }
  KyDbObjectId workingCopyId;
  if (qorCopyProfileDefAsCopy(definitionId, workingCopyId) != Kymo::eOk)
    return nullptr;
  auto component = std::make_unique<QorProfileDefEditorComponent>();
  // The definition stays the source and the key for later saves, while changes go to the working
  // copy. Mixing up the two ids would let edits reach the shared definition before they are
  // applied.
  component->setProfileDefId(definitionId);
  component->setWorkingCopyId(workingCopyId);
  component->setPlacement(placement);
  component->setShownProfile(std::move(shown));
  return component;
}
