// QorImpObj.cpp - the implementation-object root and its filing.
#include "QorImpObj.h"

#include <cstring>

#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorGenericDbObject.h"
#include "QorValueFiling.h"

// The proxy-flags slot of a non-persistent class carries its version number.
KYRX_DEFINE_MEMBERS(QorImpObj, KyRxObject, QorImpObj::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpObj; })
KYRX_DEFINE_MEMBERS(QorRxObject, KyRxObject, 0, nullptr)

QOR_CLASS_INFO(QorImpObj, KyRxObject, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorRxObject, KyRxObject, gQorCoreModule, -1, -1);

namespace {
// Group code shared by dxfOutFields and dxfInFields for the description; the two must agree or the
// text is not read back.
constexpr int kDescriptionGroup = 3;
} // namespace

void QorImpObj::operator delete(QorImpObj* object, std::destroying_delete_t) noexcept
{
  // The flag and the block address are taken before the destructor runs: afterwards the member is
  // gone and dynamic_cast can no longer find the most-derived object.
  const bool inPlace = object->mInPlace;
  // The block starts at the most-derived object, wherever this base sits in it.
  void* block = dynamic_cast<void*>(object);
  // A destroying delete replaces the implicit destructor call, so it has to be made here, for
  // in-place objects as well.
  object->~QorImpObj();
  if (!inPlace)
    kydbFree(block);
}

KyRxObject* QorImpObj::clone() const
{
  // The unique_ptr owns the new object until release, so each early return destroys it and yields
  // null.
  std::unique_ptr<KyRxObject> made(isA()->create());
  auto* copy = QorImpObj::cast(made.get());
  // The class must match exactly, so a base-class object never passes for the clone of a derived
  // one.
  if (!copy || copy->isA() != isA() || copy->copyFrom(this) != Kymo::eOk)
    return nullptr;
  return made.release();
}

Kymo::ErrorStatus QorImpObj::copyFrom(const KyRxObject* other)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const auto* source = QorImpObj::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // Only the text is taken over; the holder, the in-place flag and the stored version stay this
  // object's own.
  mDescription = source->mDescription;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpObj::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The version goes first because qdfInFields reads it before it hands the rest to
  // qdfInObjectLevel.
  filer->writeInt16(kCurrentVersion);
  return qorQdfOutString(filer, mDescription.str());
}

bool QorImpObj::qdfLead(const KyDbQdfFiler*, QorImpLead&) const
{
  return false;
}

// Belongs with qdfLead and qdfInLed: a class that returns true from qdfLead has to override all
// three, or it gets eNotApplicable here.
Kymo::ErrorStatus QorImpObj::qdfOutLed(KyDbQdfFiler*, const QorImpLead&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus QorImpObj::qdfInLed(KyDbQdfFiler* filer, const QorImpLead&)
{
  return qorQdfFail(filer, Kymo::eInvalidInput,
                    "an implementation object of this class files no lead");
}

Kymo::ErrorStatus QorImpObj::qdfInFields(KyDbQdfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  return qdfInObjectLevel(filer, version);
}

// The version decides how the level ends: 45, above kCurrentVersion, returns the filer's status
// right after the description, while 25 goes on to the legacy Boolean.
Kymo::ErrorStatus QorImpObj::qdfInObjectLevel(KyDbQdfFiler* filer, std::int16_t version,
                                              bool described)
{
  // Starts empty, so a record without a description clears any text held before.
  std::string description;
  if (described)
    qorQdfInString(filer, description);
  mDescription.assign(description);
  setOwnerReferencesChanged();
  // Only the object level's own versions may carry the old Boolean.
  if (version > kCurrentVersion)
    return filer->filerStatus();
  return qorQdfSkipLegacyBoolean(filer, version);
}

Kymo::ErrorStatus QorImpObj::dxfOutFields(KyDbDxfFiler* filer) const
{
  filer->writeSubclassMarker("QorImpObj");
  // A bag gets no version item, which dxfInFields accepts because it treats the version as
  // optional.
  if (filer->filerType() != KyDb::kBagFiler) {
    // Old drawings carry a flag where newer ones carry the version.
    if (filer->drawingVersion() <= kQorLastOldDrawingVersion)
      filer->writeBool(KyDbDxfCode::kClassVersion, true);
    else
      filer->writeInt16(KyDbDxfCode::kClassVersion, kCurrentVersion);
  }
  return filer->writeString(kDescriptionGroup, mDescription.str());
}

Kymo::ErrorStatus QorImpObj::dxfInFields(KyDbDxfFiler* filer)
{
  if (!filer->atSubclassData("QorImpObj"))
    return qorDxfFail(filer, Kymo::eDxfNotSupported);
  KyDbDxfItem item;
  // Reaching the end of the data is not a failure in itself: the filer's own status is the result
  // then, and other read errors become eInvalidDxfCode.
  auto failedRead = [filer](Kymo::ErrorStatus es) {
    return es == Kymo::eEndOfFile ? filer->filerStatus() : qorDxfFail(filer, Kymo::eInvalidDxfCode);
  };
  if (auto es = filer->readItem(&item); es != Kymo::eOk)
    return failedRead(es);
  // An item that is not the version is pushed back, so the loop below sees it as its first item.
  if (item.code != KyDbDxfCode::kClassVersion)
    filer->pushBackItem();
  else if (item.asInt() > kCurrentVersion)
    return qorDxfFail(filer, Kymo::eMakeMeProxy);
  // Takes description groups until another code turns up and leaves that item for the next reader.
  // With groups 3, 3 and 100 the second text wins and 100 is pushed back.
  for (;;) {
    if (auto es = filer->readItem(&item); es != Kymo::eOk)
      return failedRead(es);
    if (item.code != kDescriptionGroup) {
      filer->pushBackItem();
      return filer->filerStatus();
    }
    mDescription.assign(item.asString());
  }
}

Kymo::ErrorStatus QorImpObj::audit(KyDbAuditInfo*)
{
  return Kymo::eOk;
}

void QorImpObj::setParentImp(QorImpObj* parent)
{
  mHolder = parent;
  mHolderKind = HolderKind::eImp;
}

void QorImpObj::setOwnerObject(KyDbObject* owner)
{
  mHolder = owner;
  mHolderKind = HolderKind::eObject;
}

void QorImpObj::setFamilyOwner(QorDbObject* owner)
{
  // The cast must come before the pointer turns into void*, since ownerObject casts it back as a
  // KyDbObject*; a derived pointer stored directly could have a different address.
  mHolder = static_cast<KyDbObject*>(owner);
  mHolderKind = HolderKind::eFamilyObject;
}

void QorImpObj::setFamilyOwner(QorDbEntity* owner)
{
  mHolder = static_cast<KyDbObject*>(owner);
  mHolderKind = HolderKind::eFamilyEntity;
}

void QorImpObj::getReferences(QorObjReferenceMap&) const {}
void QorImpObj::enhancedReferenceMessage(KyDbObjectId, int) {}

int QorImpObj::auditReferences(QorDbRefAuditContext*)
{
  return 0;
}

int QorImpObj::purgeReferences(int&, void*)
{
  return 0;
}

void QorImpObj::describe(QorDesc&) const {}
void QorImpObj::setDatabaseDefaults(KyDbDatabase*) {}
void QorImpObj::applyObjectDefaults(KyDbDatabase*) {}

Kymo::ErrorStatus QorImpObj::scaleBy(const QorScaleInfo&)
{
  return Kymo::eOk;
}

KyDbDatabase* QorImpObj::database() const
{
  const KyDbObject* owner = ownerObject();
  return owner ? owner->database() : nullptr;
}

Kymo::ErrorStatus QorImpObj::getComponentIds(std::vector<int>&, std::vector<std::string>&,
                                             KyDbObjectIdArray&) const
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpObj::setComponentIds(const std::vector<int>&, const KyDbObjectIdArray&)
{
  return Kymo::eOk;
}

KyDbObject* QorImpObj::ownerObject() const
{
  // Climbs through enclosing implementation objects until a level is held by a database object; a
  // null parent or a null owner gives null.
  const QorImpObj* level = this;
  while (level && level->mHolderKind == HolderKind::eImp)
    level = level->parentImp();
  return level ? static_cast<KyDbObject*>(level->mHolder) : nullptr;
}

Kymo::ErrorStatus QorImpObj::assertWriteEnabled(bool autoUndo, bool recordModified) const
{
  KyDbObject* owner = ownerObject();
  return owner ? owner->assertWriteEnabled(autoUndo, recordModified) : Kymo::eOk;
}

void QorImpObj::setOwnerReferencesChanged() const
{
  const QorImpObj* top = this;
  // Unlike ownerObject this keeps the topmost level itself, because its holder kind selects the
  // call below.
  while (top->mHolderKind == HolderKind::eImp && top->mHolder)
    top = static_cast<const QorImpObj*>(top->mHolder);
  auto* owner = static_cast<KyDbObject*>(top->mHolder);
  // These downcasts rely on setFamilyOwner having recorded the matching kind; an owner given
  // through setOwnerObject, or none, goes through the generic wrapper.
  if (top->mHolderKind == HolderKind::eFamilyEntity)
    static_cast<QorDbEntity*>(owner)->setReferencesChanged();
  else if (top->mHolderKind == HolderKind::eFamilyObject)
    static_cast<QorDbObject*>(owner)->setReferencesChanged();
  else
    QorGenericDbObject(owner, true).setReferencesChanged();
}

Kymo::ErrorStatus QorImpObj::setDescription(const char* text)
{
  // The rule runs on a copy, so a refused change leaves the stored description as it was.
  std::string description = mDescription.str();
  if (auto es = setLimitedText(description, text); es != Kymo::eOk)
    return es;
  mDescription.assign(description);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpObj::setLimitedText(std::string& field, const char* text)
{
  // Clearing a text that is already empty needs no write access.
  if (!text) {
    if (field.empty())
      return Kymo::eOk;
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    field.clear();
    return Kymo::eOk;
  }
  // 255 passes and 256 is refused. strlen counts bytes, so a character stored in several bytes
  // uses up several of them.
  if (std::strlen(text) > kMaxNameLength)
    return Kymo::eStringTooLong;
  // An unchanged text returns before write access is asked for, so the owner is not touched for
  // nothing.
  if (field == text)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = text;
  return Kymo::eOk;
}
