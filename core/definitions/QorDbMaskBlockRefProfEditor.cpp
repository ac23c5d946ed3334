// QorDbMaskBlockRefProfEditor.cpp - the mask outline editor, its component
// and the scaling between a reference's outline and its definition's.
#include "QorDbMaskBlockRefProfEditor.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbMaskBlockRef.h"
#include "QorEditInPlaceProfile.h"
#include "QorFilingConvention.h"
#include "QorVersionLevelFiling.h"

KYRX_DEFINE_MEMBERS(QorMaskBlockProfileEditorComponent, QorInplaceEditorComponent,
                    QorMaskBlockProfileEditorComponent::kVersion,
                    []() -> KyRxObject* { return new QorMaskBlockProfileEditorComponent; })
QOR_CLASS_INFO(QorMaskBlockProfileEditorComponent, QorInplaceEditorComponent, gQorCoreModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorImpMaskBlockRefProfEditor, QorImpInplaceEditor,
                    QorImpMaskBlockRefProfEditor::kVersion,
                    []() -> KyRxObject* { return new QorImpMaskBlockRefProfEditor; })
QOR_CLASS_INFO(QorImpMaskBlockRefProfEditor, QorImpInplaceEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbMaskBlockRefProfEditor, QorDbInplaceEditor, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbMaskBlockRefProfEditor; },
    "QOR_MASKBLOCKREF_PROFILE_EDITOR", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbMaskBlockRefProfEditor, QorDbInplaceEditor, gQorCoreModule, -1, -1);

namespace {

/// Scales at or below this in size are no scale: nothing can be scaled back.
constexpr double kZeroScale = 1e-8;

/// Gives the reference's definition the outline scaled back from the
/// reference's scale. A reference scaled to nothing in x or y would collapse
/// the definition's outline: eInvalidInput, the definition kept.
Kymo::ErrorStatus giveDefinition(const QorDbMaskBlockRef& reference, const QorGeProfile& scaled)
{
  KyGeScale3d factors;
  reference.scale(factors);
  if (std::fabs(factors.sx) <= kZeroScale || std::fabs(factors.sy) <= kZeroScale)
    return Kymo::eInvalidInput;
  QorGeProfile outline;
  if (auto es = outline.copyFrom(&scaled); es != Kymo::eOk)
    return es;
  if (auto es = outline.scaleBy(1.0 / factors.sx, 1.0 / factors.sy); es != Kymo::eOk)
    return es;
  KyDbObjectId definitionId;
  reference.definitionId(definitionId);
  QorDbMaskBlockDef* definition = nullptr;
  if (auto es = QorDbMaskBlockDef::open(definition, definitionId, KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = definition->setProfile(outline);
  definition->close();
  return es;
}

} // namespace

// ---------------------------------------------------------- component

const QorDbMaskBlockRef* QorMaskBlockProfileEditorComponent::reference() const
{
  return QorDbMaskBlockRef::cast(editedObject());
}

Kymo::ErrorStatus
QorMaskBlockProfileEditorComponent::setSavedProfile(std::unique_ptr<QorGeProfile> profile)
{
  if (!profile || profile.get() == mSavedProfile.get())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSavedProfile = std::move(profile);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::copyFrom(const KyRxObject* other)
{
  const auto* source = QorMaskBlockProfileEditorComponent::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorInplaceEditorComponent::copyFrom(other); es != Kymo::eOk)
    return es;
  std::unique_ptr<QorGeProfile> saved;
  if (source->mSavedProfile) {
    saved = std::make_unique<QorGeProfile>();
    if (auto es = saved->copyFrom(source->mSavedProfile.get()); es != Kymo::eOk)
      return es;
  }
  mSavedProfile = std::move(saved);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorInplaceEditorComponent::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeBool(mSavedProfile != nullptr);
  if (mSavedProfile)
    return mSavedProfile->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorMaskBlockProfileEditorComponent::desc());
  if (auto es = QorInplaceEditorComponent::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  bool hasProfile = false;
  filer->readBool(&hasProfile);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  std::unique_ptr<QorGeProfile> saved;
  if (hasProfile) {
    saved = std::make_unique<QorGeProfile>();
    if (auto es = saved->qdfInFields(filer); es != Kymo::eOk)
      return es;
  }
  mSavedProfile = std::move(saved);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorMaskBlockProfileEditorComponent", kVersion,
                               [&] { return QorInplaceEditorComponent::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorMaskBlockProfileEditorComponent", kVersion,
      [&] { return QorInplaceEditorComponent::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::createEditEntity()
{
  const QorDbMaskBlockRef* edited = reference();
  std::unique_ptr<QorGeProfile> outline = edited ? edited->profileInScale() : nullptr;
  if (!outline)
    return Kymo::eOk;
  KyGeMatrix3d ecs;
  edited->getEcs(ecs);
  KyDbObjectId id;
  if (qorCreateEditInPlaceProfile(outline.get(), edited->database(), ecs, id) != Kymo::eOk)
    return Kymo::eOk;
  setSavedProfile(std::move(outline));
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForWrite);
  if (!profile || profile->assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  profile->data()->setShowInsertionPoint(false);
  profile->data()->setOption(QorImpEditInPlaceProfile::kOptionBit3, true);
  return setObjectId(id);
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::refreshEditEntity()
{
  const QorDbMaskBlockRef* edited = reference();
  std::unique_ptr<QorGeProfile> outline = edited ? edited->profileInScale() : nullptr;
  if (!outline)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForWrite);
  if (!profile)
    return Kymo::eOk;
  KyGeMatrix3d ecs;
  edited->getEcs(ecs);
  profile->setEcs(ecs);
  return profile->setProfile(outline.get());
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::applyEdit()
{
  const QorDbMaskBlockRef* edited = reference();
  if (!edited)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  if (!profile || !profile->profile())
    return profile.status();
  return giveDefinition(*edited, *profile->profile());
}

Kymo::ErrorStatus QorMaskBlockProfileEditorComponent::discardResult()
{
  const QorDbMaskBlockRef* edited = reference();
  if (!edited || !mSavedProfile)
    return Kymo::eOk;
  return giveDefinition(*edited, *mSavedProfile);
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImpMaskBlockRefProfEditor::copyFrom(const KyRxObject* other)
{
  if (!QorImpMaskBlockRefProfEditor::cast(other))
    return Kymo::eInvalidInput;
  return QorImpInplaceEditor::copyFrom(other);
}

Kymo::ErrorStatus QorImpMaskBlockRefProfEditor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpInplaceEditor::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpMaskBlockRefProfEditor::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpInplaceEditor::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMaskBlockRefProfEditor::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpMaskBlockRefProfEditor", kVersion,
                               [&] { return QorImpInplaceEditor::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpMaskBlockRefProfEditor::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorImpMaskBlockRefProfEditor", kVersion,
      [&] { return QorImpInplaceEditor::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorImpMaskBlockRefProfEditor::createComponents()
{
  if (!openedEditedObject())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return addComponent(std::make_unique<QorMaskBlockProfileEditorComponent>());
}

Kymo::ErrorStatus QorImpMaskBlockRefProfEditor::discardEdit()
{
  return discardResultsInEditedObject(KyDbOpenMode::eForRead);
}

// ------------------------------------------------------------- record

QorDbMaskBlockRefProfEditor::QorDbMaskBlockRefProfEditor()
{
  setImp(std::make_unique<QorImpMaskBlockRefProfEditor>());
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbMaskBlockRefProfEditor, QorDbInplaceEditor)

const KyRxClass* QorDbMaskBlockRefProfEditor::editStateClass() const
{
  return QorEditStateInPlaceEditProfile::desc();
}
