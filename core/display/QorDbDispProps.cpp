// QorDbDispProps.cpp - display properties records and their filing.
#include "QorDbDispProps.h"

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbDispRep.h"
#include "QorDictionaryUtils.h"
#include "QorDispComp.h"
#include "QorFilingConvention.h"
#include "QorGenericDbObject.h"
#include "QorObjRelGraph.h"
#include "QorOverride.h"
#include "QorSubObjectFiling.h"
#include "QorTextUtils.h"

// Files display properties records, finds the representation that draws with one, and answers how
// a record is used. Class levels nest: each filing method runs its base level first, then its own
// version, so reading and writing must keep the same order. The queries about a record's own use
// start from dispRepId, which searches the database's relation graph, and then compare that
// representation's default record with this one. Copying and listing go through the virtual
// getDispComponents, so a derived record takes part by overriding that one method;
// QorDbDispPropsEnt does so with the single component it owns.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispProps, QorDbDictRecord, 21, 0, 129, []() -> KyRxObject* { return new QorDbDispProps; },
    "QOR_DISP_PROPS", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispProps, QorDbDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsEnt, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsEnt; }, "QOR_DISP_PROPS_ENT",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsEnt, QorDbDispProps, gQorCoreModule, -1, -1);

namespace {

// Written separately by each of the two class levels here; currentVersion in the header gives the
// same number, so the two change together.
constexpr std::int16_t kVersion = 40;
constexpr unsigned kEntityComponentName = 13786;

/// The class level's version, framed as every family class frames it.
Kymo::ErrorStatus qdfInLevel(KyDbQdfFiler* filer)
{
  // The number read goes no further: this level has no fields after its version.
  std::int16_t version = 0;
  return qorQdfInClassVersion(filer, kVersion, version);
}

/// Reads a record's one component into a fresh object and takes it only
/// when it read whole: a damaged record leaves the present one.
template <class T>
Kymo::ErrorStatus takeComponent(KyRxObject* owner, std::unique_ptr<T>& component,
                                std::unique_ptr<T> read, Kymo::ErrorStatus status)
{
  // Tested before the pointer so that the caller gets the reader's own reason; eInvalidInput is
  // left for a read that succeeded but gave no object.
  if (status != Kymo::eOk)
    return status;
  if (!read)
    return Kymo::eInvalidInput;
  // The former component is destroyed here, so pointers got earlier from component() or
  // getDispComponents must be fetched again after a read.
  component = std::move(read);
  component->setOwnerObject(KyDbObject::cast(owner));
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus QorDbDispProps::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeInt16(kVersion);
}

Kymo::ErrorStatus QorDbDispProps::qdfInFields(KyDbQdfFiler* filer)
{
  // Declared first so that it spans the base level's read as well and ends on each return path.
  QorQdfInFieldsGuard guard(filer, this, QorDbDispProps::desc());
  if (auto es = QorDbDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qdfInLevel(filer);
}

Kymo::ErrorStatus QorDbDispProps::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDbDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorDbDispProps", kVersion);
}

Kymo::ErrorStatus QorDbDispProps::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  return qorDxfInVersion(filer, "QorDbDispProps", kVersion, version);
}

// A record class that doesn't override this leaves both lists as they were passed in, and copyFrom
// between two such records has nothing to copy.
void QorDbDispProps::getDispComponents(std::vector<std::string>&, std::vector<QorDispComp*>&) const
{
}

Kymo::ErrorStatus QorDbDispProps::copyFrom(const KyRxObject* other)
{
  const auto* source = QorDbDispProps::cast(other);
  // The exact class is compared, not just the kind, because a derived record may have other
  // components, or the same ones in another order.
  if (!source || source->isA() != isA())
    return Kymo::eInvalidInput;
  std::vector<std::string> names, sourceNames;
  std::vector<QorDispComp*> components, sourceComponents;
  getDispComponents(names, components);
  source->getDispComponents(sourceNames, sourceComponents);
  // Components are paired by position, so the counts must agree. The checks up to here come before
  // assertWriteEnabled, so a mismatch leaves this record untouched.
  if (components.size() != sourceComponents.size())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (std::size_t i = 0; i < components.size(); ++i)
    if (auto es = components[i]->copyFrom(sourceComponents[i]); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

void QorDbDispProps::getListedDispComponents(std::vector<std::string>& names,
                                             std::vector<QorDispComp*>& components) const
{
  // The caller's lists may already hold entries; only those appended from here on are filtered.
  const std::size_t first = components.size();
  getDispComponents(names, components);
  // Runs backwards so that an erased position doesn't shift those still to be visited. With first
  // = 2 and five entries, i takes 4, 3 and 2, then the test 2 > 2 ends the loop.
  for (std::size_t i = components.size(); i-- > first;) {
    if (components[i]->isListed())
      continue;
    // Both lists lose the same index, so they must have equal lengths on entry for names and
    // components to stay paired.
    components.erase(components.begin() + std::ptrdiff_t(i));
    names.erase(names.begin() + std::ptrdiff_t(i));
  }
}

void QorDbDispProps::initialiseForRep(QorDbDispRep* rep)
{
  rep->prepareDispProps(this);
  rep->completeDispProps(this);
}

namespace {

/// The representation an open related object gives for the record: itself
/// when the record is its default, else that of its first override using it.
KyDbObjectId repUsing(const KyDbObject& related, KyDbObjectId propsId)
{
  // A related object that is itself a representation is settled here, even with a null result; its
  // overrides are not searched.
  if (const auto* rep = QorDbDispRep::cast(&related))
    return rep->dispPropsId() == propsId ? rep->objectId() : KyDbObjectId();
  const QorGenericDbObject generic(&related, true);
  // Overrides of other kinds fail the cast and are passed over. The first match wins, so of two
  // overrides using the record the earlier one gives the representation.
  for (int i = 0; i < generic.overrideCount(); ++i)
    if (const auto* found = QorOverrideDispProps::cast(generic.getOverride(i));
        found && found->dispPropsId() == propsId)
      return found->dispRepId();
  return {};
}

/// The owner of an object, when the object opens.
KyDbObjectId ownerOf(KyDbObjectId id)
{
  // A failed open gives a null id, which lets getOverrideOwner nest two calls and test only the
  // final result.
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  return object ? object->ownerId() : KyDbObjectId();
}

} // namespace

KyDbObjectId QorDbDispProps::dispRepId() const
{
  // Without a graph the users can't be found, and the null result looks the same as for a record
  // that nothing uses.
  const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database());
  if (!graph)
    return {};
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(this, related, kinds);
  for (KyDbObjectId id : related) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object) {
      // An erased user is an ordinary case and is passed over silently; other open failures are
      // traced. Either way the search goes on with the next object.
      if (object.status() != Kymo::eWasErased)
        qorTraceErrorStatus(object.status());
      continue;
    }
    if (const KyDbObjectId rep = repUsing(*object.get(), objectId()); !rep.isNull())
      return rep;
  }
  return {};
}

const KyRxClass* QorDbDispProps::dispRepClass() const
{
  KyDbOpenGuard<QorDbDispRep> rep(dispRepId(), KyDbOpenMode::eForRead);
  return rep ? rep->isA() : nullptr;
}

void QorDbDispProps::getDispRepsOfSameKind(KyDbObjectIdArray& ids, bool excludeOwn) const
{
  const KyDbObjectId own = dispRepId();
  QorCoreServices* services = QorCoreServices::existingInstance();
  // dispRepClass opens the representation, so this also stops when one is found but doesn't open.
  if (!dispRepClass() || !services || !services->dispRepMgr(database()))
    return;
  KyDbDictionary* reps = qorOpenNamedDictionary("QOR_DISP_REPS", database(), true);
  if (!reps)
    return;
  const auto entries = reps->entries();
  // Closed before the loop, so the dictionary isn't held open while the representations are opened
  // one by one.
  reps->close();
  for (const auto& [key, id] : entries) {
    KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
    // The classes must be identical: a representation whose records are of a derived class is left
    // out, unlike in getOverridesOfClass.
    if (rep && rep->dispPropsClass() == isA() && !(excludeOwn && id == own))
      ids.push_back(id);
  }
}

bool QorDbDispProps::getOverrideOwner(KyDbObjectId& ownerId) const
{
  KyDbOpenGuard<QorDbDispRep> rep(dispRepId(), KyDbOpenMode::eForRead);
  if (!rep)
    return false;
  // ownerId isn't written on this path, so a caller that must tell a default from an override
  // presets it or asks getUsage.
  if (rep->dispPropsId() == objectId())
    return true;
  // The record lies in "QOR_OVERRIDES", which lies in the object's extension dictionary.
  const KyDbObjectId overrides = KyDbObject::ownerId(); // this record may be open for write
  // The inner call climbs from "QOR_OVERRIDES" to the extension dictionary, the outer one from
  // there to the object. A failure on the way gives null and so false, with ownerId overwritten.
  ownerId = ownerOf(ownerOf(overrides));
  return !ownerId.isNull();
}

bool QorDbDispProps::getUsage(bool& isDefault, bool& isStyleOverride) const
{
  // Cleared before anything can fail, so an early return leaves no stale answer.
  isDefault = false;
  isStyleOverride = false;
  KyDbOpenGuard<QorDbDispRep> rep(dispRepId(), KyDbOpenMode::eForRead);
  if (!rep)
    return false;
  if (rep->dispPropsId() == objectId()) {
    isDefault = true;
    return true;
  }
  // Closed by hand because getOverrideOwner opens the same representation again. The default case
  // has already returned, so true from that call comes with a real owner.
  rep.close();
  KyDbObjectId ownerId;
  if (!getOverrideOwner(ownerId))
    return false;
  KyDbOpenGuard<KyDbObject> owner(ownerId, KyDbOpenMode::eForRead);
  if (!owner)
    return false;
  isStyleOverride = QorDbDictRecord::cast(owner.get()) != nullptr;
  return true;
}

void QorDbDispProps::getOverridesOfClass(KyDbObjectId objectId, const KyRxClass* propsClass,
                                         KyDbObjectIdArray& repIds, KyDbObjectIdArray& propsIds)
{
  KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForRead);
  if (!object)
    return;
  const QorGenericDbObject generic(object.get(), true);
  for (int i = 0; i < generic.overrideCount(); ++i) {
    const auto* found = QorOverrideDispProps::cast(generic.getOverride(i));
    if (!found)
      continue;
    // The record is opened to learn its class; an override whose record doesn't open is missing
    // from both lists.
    KyDbOpenGuard<QorDbDispProps> props(found->dispPropsId(), KyDbOpenMode::eForRead);
    if (!props || !props->isKindOf(propsClass))
      continue;
    // Both lists grow together, so equal positions belong together if the lists had equal lengths
    // before the call.
    repIds.push_back(found->dispRepId());
    propsIds.push_back(found->dispPropsId());
  }
}

Kymo::ErrorStatus QorDbDispProps::open(QorDbDispProps*& props, KyDbObjectId id, KyDbOpenMode mode,
                                       bool openErased)
{
  return qorOpenFamilyObject(props, id, mode, openErased);
}

Kymo::ErrorStatus QorDbDispProps::openInTransaction(QorDbDispProps*& props, KyDbObjectId id,
                                                    KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(props, id, mode, openErased);
}

// Delegates so that the component's owner is set in one place.
QorDbDispPropsEnt::QorDbDispPropsEnt() : QorDbDispPropsEnt(std::make_unique<QorDispCompEnt>()) {}

QorDbDispPropsEnt::QorDbDispPropsEnt(std::unique_ptr<QorDispCompEnt> component)
    : mComponent(std::move(component))
{
  // The component is used without a test, so callers of this constructor must pass a non-null one.
  mComponent->setOwnerObject(this);
}

// Defined here because the header only declares QorDispCompEnt, and the unique_ptr needs the full
// type to delete it.
QorDbDispPropsEnt::~QorDbDispPropsEnt() = default;

void QorDbDispPropsEnt::getDispComponents(std::vector<std::string>& names,
                                          std::vector<QorDispComp*>& components) const
{
  names.push_back(qorCoreMessage(kEntityComponentName));
  components.push_back(mComponent.get());
}

void QorDbDispPropsEnt::setDatabaseDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setDatabaseDefaults(database);
  // Without write access the call ends quietly after the base part, and the component keeps its
  // values.
  if (isWriteEnabled())
    mComponent->setDatabaseDefaults(database);
}

void QorDbDispPropsEnt::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponent->applyObjectDefaults(database);
  mComponent->audit(nullptr);
}

Kymo::ErrorStatus QorDbDispPropsEnt::audit(KyDbAuditInfo* info)
{
  if (auto es = QorDbDispProps::audit(info); es != Kymo::eOk)
    return es;
  mComponent->audit(info);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsEnt::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  return mComponent->scaleBy(scale);
}

Kymo::ErrorStatus QorDbDispPropsEnt::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The stream thus holds two version numbers before the component, the base level's and this one;
  // qdfInFields expects both.
  filer->writeInt16(kVersion);
  return qorQdfOutSubObject(filer, mComponent.get(), kVersion);
}

Kymo::ErrorStatus QorDbDispPropsEnt::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbDispPropsEnt::desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  std::unique_ptr<QorDispCompEnt> read;
  const Kymo::ErrorStatus es = qorQdfInSubObject(filer, this, read, version);
  // takeComponent judges es, so a failed read gets to qorQdfFail with the old component still in
  // place.
  if (auto taken = takeComponent(this, mComponent, std::move(read), es); taken != Kymo::eOk)
    return qorQdfFail(filer, taken);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsEnt::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsEnt", kVersion);
  return qorDxfOutSubObject(filer, mComponent.get());
}

Kymo::ErrorStatus QorDbDispPropsEnt::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsEnt", kVersion, version); es != Kymo::eOk)
    return es;
  // Read into a local, as in qdfInFields, so that a damaged group sequence can't spoil the present
  // component.
  std::unique_ptr<QorDispCompEnt> read;
  const Kymo::ErrorStatus es = qorDxfInSubObject(filer, this, read);
  if (auto taken = takeComponent(this, mComponent, std::move(read), es); taken != Kymo::eOk)
    return qorDxfFail(filer, taken);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsEnt::open(QorDbDispPropsEnt*& props, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(props, id, mode, openErased);
}
