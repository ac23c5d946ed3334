// QorDb2dSectionHatchRegionProfEditor.cpp - the masking-region editor of 2d
// sections, its components and their filing.
#include "QorDb2dSectionHatchRegionProfEditor.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorEditInPlaceProfile.h"
#include "QorFilingConvention.h"
#include "QorObjRelGraph.h"
#include "QorSubObjectFiling.h"
#include "QorVersionLevelFiling.h"

// Lets a user edit the masking regions of a 2d section in place, one component per region. The
// editor's implementation object makes the components, each knowing its region by number. A
// component puts a profile entity into the section's database, copies the entity's shape back into
// the region on apply, and keeps a clone of the region from before the edit so that a discard can
// restore it. The link flag of the component tells whether its region still stands in the section;
// erasing the profile entity removes the region and clears the flag, and both apply and discard
// depend on it.
KYRX_DEFINE_MEMBERS(QorHatchRegionProfileEditorComponent, QorInplaceEditorComponent,
                    QorHatchRegionProfileEditorComponent::kVersion,
                    []() -> KyRxObject* { return new QorHatchRegionProfileEditorComponent; })
QOR_CLASS_INFO(QorHatchRegionProfileEditorComponent, QorInplaceEditorComponent, gQorCoreModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorImp2dSectionHatchRegionProfEditor, QorImpInplaceEditor,
                    QorImp2dSectionHatchRegionProfEditor::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImp2dSectionHatchRegionProfEditor; })
QOR_CLASS_INFO(QorImp2dSectionHatchRegionProfEditor, QorImpInplaceEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDb2dSectionHatchRegionProfEditor, QorDbInplaceEditor, 25, 0, 129,
    []() -> KyRxObject* { return new QorDb2dSectionHatchRegionProfEditor; },
    "QOR_HATCHREGION_PROFILE_EDITOR", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDb2dSectionHatchRegionProfEditor, QorDbInplaceEditor, gQorCoreModule, -1, -1);

namespace {
// The clone belongs to the caller, so later changes to the region don't reach it.
std::unique_ptr<Qor2dSectionHatchRegion> cloneOf(const Qor2dSectionHatchRegion& region)
{
  return std::unique_ptr<Qor2dSectionHatchRegion>(Qor2dSectionHatchRegion::cast(region.clone()));
}

std::unique_ptr<QorGeProfile> profileCopy(const QorGeProfile& profile)
{
  auto copy = std::make_unique<QorGeProfile>();
  copy->copyFrom(&profile);
  return copy;
}
} // namespace

// ---------------------------------------------------------- component

QorDb2dSection* QorHatchRegionProfileEditorComponent::section() const
{
  return QorDb2dSection::cast(editedObject());
}

// Looked up afresh on each call, because the section owns its regions and may delete them. Null
// when the edited object is no 2d section or no region has the number any more.
Qor2dSectionHatchRegion* QorHatchRegionProfileEditorComponent::region() const
{
  QorDb2dSection* edited = section();
  return edited ? edited->hatchRegionByNumber(mRegionNumber) : nullptr;
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::setSavedRegion(
    std::unique_ptr<Qor2dSectionHatchRegion> region)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSavedRegion = std::move(region);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::copyFrom(const KyRxObject* other)
{
  const auto* source = QorHatchRegionProfileEditorComponent::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorInplaceEditorComponent::copyFrom(other); es != Kymo::eOk)
    return es;
  // A deep copy, as each component owns its saved region. It comes after the base copy, so a
  // failure there leaves the saved region and the number unchanged.
  mSavedRegion = source->mSavedRegion ? cloneOf(*source->mSavedRegion) : nullptr;
  mRegionNumber = source->mRegionNumber;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorInplaceEditorComponent::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // qdfInFields reads in this same order: base fields, version, saved region, number. A change to
  // one must be made in the other.
  filer->writeInt16(kVersion);
  if (auto es = qorQdfOutSubObject(filer, mSavedRegion.get(), kVersion); es != Kymo::eOk)
    return es;
  filer->writeUInt16(mRegionNumber);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorInplaceEditorComponent::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Region and number are read into locals and stored only once both have arrived, so a short read
  // doesn't leave a new region beside an old number.
  std::unique_ptr<Qor2dSectionHatchRegion> saved;
  if (auto es = qorQdfInSubObject(filer, this, saved, version); es != Kymo::eOk)
    return es;
  std::uint16_t number = 0;
  if (filer->readUInt16(&number) != Kymo::eOk)
    return filer->filerStatus();
  mSavedRegion = std::move(saved);
  mRegionNumber = number;
  return Kymo::eOk;
}

// Only the base fields and the version level go through DXF. The saved region and the region
// number are filed in QDF alone.
Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorHatchRegionProfileEditorComponent", kVersion,
                               [&] { return QorInplaceEditorComponent::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorHatchRegionProfileEditorComponent", kVersion,
      [&] { return QorInplaceEditorComponent::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::createEditEntity()
{
  QorDb2dSection* edited = section();
  const Qor2dSectionHatchRegion* shown = region();
  // A region found here also proves that the section is not null, so it is used below without a
  // test of its own.
  if (!shown || !shown->profile())
    return Kymo::eOk;
  KyGeMatrix3d ecs;
  edited->getEcs(ecs);
  KyDbObjectId id;
  if (qorCreateEditInPlaceProfile(shown->profile(), edited->database(), ecs, id) != Kymo::eOk)
    return Kymo::eOk;
  // Cloned before the entity's id is stored, while the region still has its unedited shape;
  // discardResult restores from this clone.
  setSavedRegion(cloneOf(*shown));
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForWrite);
  if (!profile || profile->assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  profile->data()->setShowInsertionPoint(false);
  profile->data()->setOption(QorImpEditInPlaceProfile::kOptionBit3, true);
  // The id is stored last, so an entity that could not be opened for write is never taken as this
  // component's edit entity.
  return setObjectId(id);
}

// Works in the opposite direction to applyEdit: the section's current coordinate system and the
// region's profile overwrite those of the entity.
Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::refreshEditEntity()
{
  QorDb2dSection* edited = section();
  const Qor2dSectionHatchRegion* shown = region();
  if (!shown || !shown->profile())
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForWrite);
  if (!profile)
    return Kymo::eOk;
  KyGeMatrix3d ecs;
  edited->getEcs(ecs);
  profile->setEcs(ecs);
  return profile->setProfile(shown->profile());
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::applyEdit()
{
  Qor2dSectionHatchRegion* edited = isLinked() ? region() : nullptr;
  if (!edited)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  if (!profile || !profile->profile())
    return profile.status();
  // The region takes ownership of what it is given, while the entity keeps its own profile, so a
  // copy is handed over.
  return edited->setProfile(profileCopy(*profile->profile()));
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::onEditEntityModified()
{
  QorDb2dSection* edited = section();
  if (!edited || !isLinked())
    return Kymo::eOk;
  // Ordinary changes of shape wait for applyEdit; only an erased entity is acted on here.
  if (!objectId().isErased())
    return Kymo::eOk;
  edited->removeHatchRegion(mRegionNumber);
  // With the link cleared, applyEdit leaves the section alone and discardResult adds the region
  // again instead of looking for it.
  setIsLinked(false);
  return setHasEditEntity(false);
}

Kymo::ErrorStatus QorHatchRegionProfileEditorComponent::discardResult()
{
  QorDb2dSection* edited = section();
  if (!edited || !mSavedRegion)
    return Kymo::eOk;
  // An unlinked region has gone from the section, so a clone is added and the saved one stays with
  // the component. addHatchRegion gives it a new number: with regions 1, 2 and 3, erasing 2 and
  // discarding brings it back as 4.
  if (!isLinked())
    return edited->addHatchRegion(cloneOf(*mSavedRegion));
  Qor2dSectionHatchRegion* shown = region();
  return shown ? shown->copyFrom(mSavedRegion.get()) : Kymo::eOk;
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImp2dSectionHatchRegionProfEditor::copyFrom(const KyRxObject* other)
{
  if (!QorImp2dSectionHatchRegionProfEditor::cast(other))
    return Kymo::eInvalidInput;
  return QorImpInplaceEditor::copyFrom(other);
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorImp2dSectionHatchRegionProfEditor, QorImpInplaceEditor)

Kymo::ErrorStatus QorImp2dSectionHatchRegionProfEditor::createComponents()
{
  auto* section = QorDb2dSection::cast(openedEditedObject());
  if (!section)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < section->hatchRegionCount(); ++i)
    if (const Qor2dSectionHatchRegion* region = section->hatchRegionAt(i)) {
      auto component = std::make_unique<QorHatchRegionProfileEditorComponent>();
      // The number is kept rather than the index, since removing a region shifts the indices of
      // those after it.
      component->setRegionNumber(region->number());
      if (auto es = addComponent(std::move(component)); es != Kymo::eOk)
        return es;
    }
  return Kymo::eOk;
}

// Putting regions back changes the section, so it is opened for write.
Kymo::ErrorStatus QorImp2dSectionHatchRegionProfEditor::discardEdit()
{
  return discardResultsInEditedObject(KyDbOpenMode::eForWrite);
}

// ------------------------------------------------------------- record

QorDb2dSectionHatchRegionProfEditor::QorDb2dSectionHatchRegionProfEditor()
{
  setImp(std::make_unique<QorImp2dSectionHatchRegionProfEditor>());
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDb2dSectionHatchRegionProfEditor, QorDbInplaceEditor)

const KyRxClass* QorDb2dSectionHatchRegionProfEditor::editStateClass() const
{
  return QorEditStateInPlaceEditProfile::desc();
}

Kymo::ErrorStatus QorDb2dSectionHatchRegionProfEditor::message(const KyDbObject* sender,
                                                               int messageKind, int relationKind)
{
  // Erasing the profile entity is a way of deleting its region, so the base class is told of a
  // modification instead. The component's onEditEntityModified then recognises the erase from the
  // entity's id. Erase messages from other kinds of sender pass unchanged.
  if (messageKind == QorObjRelGraph::kErased && QorDbEditInPlaceProfile::cast(sender))
    return QorDbInplaceEditor::message(sender, QorObjRelGraph::kModified, relationKind);
  return QorDbInplaceEditor::message(sender, messageKind, relationKind);
}
