// KyDbDatabase.cpp - drawings, the id registry, default contents and header settings.
#include "KyDbDatabase.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <unordered_map>
#include <utility>

#include "KyDb2dPolyline.h"
#include "KyDbAccess.h"
#include "KyDbDeepCloneFiler.h"
#include "KyDbDictionary.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLayout.h"
#include "KyDbPlaceHolder.h"
#include "KyDbRecover.h"
#include "KyDbSaveVersion.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyDbValidity.h"
#include "KyDbViewport.h"
#include "KyFileIO.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxEvent.h"
#include "KyRxService.h"

// Keeps a drawing's objects in a paged table keyed by handle and reaches them through ids that
// pair a handle with a database serial. A process-wide registry turns the serial back into the
// database, so ids of a drawing that is gone find nothing. A new drawing can be filled with its
// standard tables, records and dictionaries. Reading a file puts fresh contents under a new serial
// and brings the old ones back on failure; saving runs its checks, then a veto, then the writer.
// Purge, audit and the regeneration queue all work on the same object table.
KYRX_DEFINE_MEMBERS(KyDbDatabaseReactor, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbDatabase, KyRxObject, 0, nullptr)

namespace {
// Databases by id serial; a slot is cleared when its database goes, so old ids
// find nothing. Serial 0 is never used.
std::vector<KyDbDatabase*>& registry()
{
  // Slot 0 is filled from the start, so the first serial given out is 1 and looking up serial 0
  // gives null.
  static std::vector<KyDbDatabase*> databases(1, nullptr);
  return databases;
}

std::vector<KyDbDatabase*>& activeDatabases()
{
  // Unlike the registry, this lists a database only after its constructor has built the default
  // drawing, and drops it before its objects go.
  static std::vector<KyDbDatabase*> databases;
  return databases;
}
} // namespace

std::vector<KyDbDatabase*> kydbActiveDatabaseArray()
{
  // The caller gets a copy, so its loop isn't disturbed when databases come or go. The pointers in
  // it don't keep a database alive.
  return activeDatabases();
}

// ---- object table ----

KyDbObject* KyDbObjectTable::get(std::uint64_t handle) const
{
  // The high bits of the handle pick the page and the low bits the slot. If pages had 8 bits,
  // handle 0x2A5 would be slot 0xA5 of page 2. A page past the end and a page not yet made both
  // mean there is no such object.
  const std::uint64_t page = handle >> kPageBits;
  if (page >= mPages.size() || !mPages[page])
    return nullptr;
  return mPages[page]->objects[handle & kSlotMask].get();
}

// The table owns the object once this returns true. On a refusal (handle 0, a handle at or over
// the limit, or a slot in use) the object is destroyed with the parameter.
bool KyDbObjectTable::put(std::uint64_t handle, std::unique_ptr<KyDbObject> object)
{
  if (handle == 0 || handle >= kHandleLimit || get(handle))
    return false;
  const std::uint64_t page = handle >> kPageBits;
  // The pages skipped by the resize stay null, so a gap in the handles costs one pointer a page
  // and not a page of slots.
  if (page >= mPages.size())
    mPages.resize(page + 1);
  if (!mPages[page])
    mPages[page] = std::make_unique<Page>();
  // Has to come before the move below, which empties `object`.
  dependOnClassOf(*object);
  mPages[page]->objects[handle & kSlotMask] = std::move(object);
  ++mCount;
  return true;
}

// A class's application text starts with its module's service name ("Name|...").
void KyDbObjectTable::dependOnClassOf(const KyDbObject& object)
{
  const KyRxClass* cls = object.isA();
  // A class is looked at once per table, on its first object. The mark stays until the
  // dependencies are released, even when the class turned out to need no service.
  if (!mClassesSeen.insert(cls).second)
    return;
  // Without a '|' the search gives npos and the whole text is the name. Classes that share a
  // service add one dependency between them.
  const std::string name = cls->appName().substr(0, cls->appName().find('|'));
  if (name.empty() || std::ranges::any_of(mDependencies, [&](auto& d) { return d.name == name; }))
    return;
  KyRxDictionary* services = kyrxServiceDictionary();
  auto* service = services ? KyRxService::cast(services->at(name)) : nullptr;
  if (!service)
    return;
  // The name is kept beside the pointer so that the release can check that the same service is
  // still registered.
  mDependencies.push_back({name, service});
  service->addDependency();
}

void KyDbObjectTable::releaseDependencies()
{
  KyRxDictionary* services = kyrxServiceDictionary();
  // The list is emptied before any service is called. The stored pointer is compared with the one
  // now registered under the name before it is followed, since a service may have gone in the
  // meantime.
  for (const Dependency& dependency : std::exchange(mDependencies, {}))
    if (services && services->at(dependency.name) == dependency.service)
      dependency.service->removeDependency();
  mClassesSeen.clear();
}

// Both handles must lie in pages that exist; nothing is checked here. The regeneration marks stay
// with the handles and don't travel with the objects, and the objects' own idea of their handle
// isn't touched.
void KyDbObjectTable::swap(std::uint64_t a, std::uint64_t b)
{
  std::swap(mPages[a >> kPageBits]->objects[a & kSlotMask],
            mPages[b >> kPageBits]->objects[b & kSlotMask]);
}

// Gives the former object back to the caller, who then owns it. The count and the regeneration
// mark of the handle stay as they were.
std::unique_ptr<KyDbObject> KyDbObjectTable::replace(std::uint64_t handle,
                                                     std::unique_ptr<KyDbObject> object)
{
  assert(get(handle) && "only an object held here is replaced");
  dependOnClassOf(*object);
  return std::exchange(mPages[handle >> kPageBits]->objects[handle & kSlotMask], std::move(object));
}

void KyDbObjectTable::forEach(const std::function<void(KyDbObject&)>& visit) const
{
  forEachInline(visit);
}

// True only when the mark is new, which is how `enqueueForRegen` keeps a handle from entering the
// queue twice.
bool KyDbObjectTable::markQueuedForRegen(std::uint64_t handle)
{
  assert(get(handle) && "marked a handle the table does not hold");
  std::bitset<std::size_t(1) << kPageBits>& marks = mPages[handle >> kPageBits]->queuedForRegen;
  if (marks.test(handle & kSlotMask))
    return false;
  marks.set(handle & kSlotMask);
  return true;
}

void KyDbObjectTable::unmarkQueuedForRegen(std::uint64_t handle)
{
  // A handle may have lost its object since it was queued. The test also makes sure that the page
  // exists before it is indexed.
  if (get(handle))
    mPages[handle >> kPageBits]->queuedForRegen.reset(handle & kSlotMask);
}

bool KyDbObjectTable::isMarkedQueuedForRegen(std::uint64_t handle) const
{
  return get(handle) && mPages[handle >> kPageBits]->queuedForRegen.test(handle & kSlotMask);
}

void KyDbObjectTable::clear()
{
  // The objects go before the dependencies are released, so the services behind their classes
  // still count as needed while the destructors run.
  mPages.clear();
  mCount = 0;
  releaseDependencies();
}

KyDbContents::~KyDbContents()
{
  // Contents that hold serial 0 clear slot 0, which is null anyway.
  if (serial < registry().size())
    registry()[serial] = nullptr;
}

// ---- access ----

KyDbObject* KyDbAccess::object(KyDbObjectId id)
{
  // Null both for an id without a database and for one whose database has gone.
  KyDbDatabase* db = id.database();
  return db ? resident(*db, id.handle().value()) : nullptr;
}

KyDbObject* KyDbAccess::resident(const KyDbDatabase& db, std::uint64_t handle)
{
  KyDbContents& contents = *db.mContents;
  KyDbObject* found = contents.objects.get(handle);
  // The table is asked first. A miss goes to `readAhead` when one is set, which lets objects be
  // fetched the first time they are needed.
  return found || !contents.readAhead ? found : contents.readAhead(handle);
}

void KyDbAccess::setErased(KyDbObject& object, bool erased)
{
  object.mFlags =
      erased ? (object.mFlags | KyDbObject::kErased) : (object.mFlags & ~KyDbObject::kErased);
}

void KyDbAccess::cancel(KyDbObject& object)
{
  // The flags go first, so the reactors find the object no longer open for write nor marked as
  // modified.
  object.mFlags &= ~(KyDbObject::kWriter | KyDbObject::kModified);
  notifyObject(object, [&object](KyDbObjectReactor& r) { r.cancelled(&object); });
}

// Allows several readers or one writer, while notify opens may join either. Flags and counters
// change only after every check has passed.
Kymo::ErrorStatus KyDbAccess::open(KyDbObject& object, KyDbOpenMode mode, bool openErased)
{
  if (object.isErased() && !openErased)
    return Kymo::eWasErased;
  const bool writer = object.mFlags & KyDbObject::kWriter;
  switch (mode) {
  case KyDbOpenMode::eForRead:
    if (writer)
      return Kymo::eWasOpenForWrite;
    // The counter stops at 255 and refuses further readers instead of going past it; the notify
    // counter does the same below.
    if (object.mReaders == 255)
      return Kymo::eOutOfRange;
    break;
  case KyDbOpenMode::eForWrite:
    // While an object is telling its reactors something, none of them may open it for write and
    // change it under the others.
    if (object.mFlags & KyDbObject::kNotifying)
      return Kymo::eWasOpenForNotify;
    if (writer)
      return Kymo::eWasOpenForWrite;
    if (object.mReaders > 0)
      return Kymo::eWasOpenForRead;
    break;
  case KyDbOpenMode::eForNotify:
    if (object.mNotifiers == 255)
      return Kymo::eOutOfRange;
    break;
  }
  // The object's own say comes before any flag or counter changes, so a refusal here needs nothing
  // undone.
  if (auto es = object.subOpen(mode); es != Kymo::eOk)
    return es;
  if (mode == KyDbOpenMode::eForWrite)
    object.mFlags |= KyDbObject::kWriter;
  else if (writer) {
    // A read under a writer was refused above and a write was handled just before, so this is a
    // notify open of an object that is being written.
    ++object.mNotifiers;
    openedForNotifyDuringWrite(object);
  } else
    openedForReadOrNotify(object, mode == KyDbOpenMode::eForNotify);
  return Kymo::eOk;
}

std::uint32_t KyDbAccess::newSerial()
{
  // The slot stays null until the caller registers its database. Slots are emptied but not taken
  // away, so a serial isn't given out a second time.
  registry().push_back(nullptr);
  return static_cast<std::uint32_t>(registry().size() - 1);
}

void KyDbAccess::setSerial(KyDbDatabase& db, std::uint32_t serial)
{
  // The old slot is cleared before the new one is set, so the order holds even when both are the
  // same. Fresh contents with serial 0 only clear the unused slot.
  registry()[db.mContents->serial] = nullptr;
  db.mContents->serial = serial;
  registry()[serial] = &db;
}

KyDbObjectId KyDbAccess::wellKnown(const KyDbDatabase& db, KyDbWellKnown which)
{
  const std::uint64_t handle = db.mContents->wellKnown[int(which)];
  // The id is built from the stored handle without a look at the object, so it may name something
  // erased or not set yet.
  return KyDbObjectId(db.mContents->serial, KyDbHandle(handle));
}

// ---- database ----

KyDbDatabase::KyDbDatabase(bool buildDefault)
    : mContents(std::make_unique<KyDbContents>()),
      mTransactions(std::make_unique<KyDbTransactionManager>(this)),
      mUndo(std::make_unique<KyDbUndoController>(this))
{
  kydbInitClasses();
  // The serial is registered before the defaults are built, because building them opens tables by
  // id and every id is resolved through the registry.
  mContents->serial = KyDbAccess::newSerial();
  registry()[mContents->serial] = this;
  if (buildDefault)
    buildDefaultDrawing();
  // Listed and announced last, when the drawing is ready for use.
  activeDatabases().push_back(this);
  kyrxEvent()->fireDatabaseConstructed(this);
}

namespace {
/// Tells the reactors of every object of the contents that it goes.
void sayGoodbye(KyDbContents& contents)
{
  contents.objects.forEach([](KyDbObject& object) {
    KyDbAccess::notifyObject(object, [&object](KyDbObjectReactor& r) { r.goodbye(&object); });
  });
}
} // namespace

KyDbDatabase::~KyDbDatabase()
{
  // Listeners hear of the end while the drawing is still whole.
  kyrxEvent()->fireDatabaseToBeDestroyed(this);
  // The referenced drawings go with the drawing that shows them.
  mContents->xrefDatabases.clear();
  std::erase(activeDatabases(), this);
  // The host would otherwise be left holding a pointer to a drawing that is gone.
  if (hostApplicationServices()->workingDatabase() == this)
    hostApplicationServices()->setWorkingDatabase(nullptr);
  // Runs in the body because the contents, and the objects in them, are destroyed with the members
  // afterwards.
  sayGoodbye(*mContents);
}

std::uint32_t KyDbDatabase::serial() const
{
  return mContents->serial;
}

KyDbDatabase* KyDbDatabase::fromSerial(std::uint32_t serial)
{
  // Every open of an object by id asks: the registry is reached once.
  const std::vector<KyDbDatabase*>& databases = registry();
  // A serial past the end and one whose slot was cleared give the same null.
  return serial < databases.size() ? databases[serial] : nullptr;
}

Kymo::ErrorStatus KyDbDatabase::addObject(std::unique_ptr<KyDbObject> object, KyDbObjectId& id,
                                          KyDbObjectId owner)
{
  // The raw pointer outlives the move because the table then owns the object. It is needed
  // afterwards to close the object on the caller's behalf.
  KyDbObject* added = object.get();
  if (auto es = KyDbAccess::addNew(*this, std::move(object), id, owner); es != Kymo::eOk)
    return es;
  KyDbAccess::closeNew(*added);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbAccess::addNew(KyDbDatabase& db, std::unique_ptr<KyDbObject> object,
                                     KyDbObjectId& id, KyDbObjectId owner)
{
  // Cleared first, so that a failure doesn't leave the caller with an older id.
  id = {};
  if (!object)
    return Kymo::eInvalidInput;
  // An object whose module has not registered its class can be neither
  // filed nor drawn: it joins no drawing.
  if (!object->isA())
    return Kymo::eNoClassName;
  // An object belongs to one drawing at most, and its owner, when given, has to be in the same
  // drawing.
  if (object->database())
    return Kymo::eAlreadyPresent;
  if (!owner.isNull() && owner.database() != &db)
    return Kymo::eWrongDatabase;
  auto* entity = KyDbEntity::cast(object.get());
  // An entity given a layer before it joins keeps it.
  if (entity && !hasLayer(*entity))
    entity->setDatabaseDefaults(&db);
  return addResident(db, std::move(object), id, owner.handle().value());
}

// The caller can't close what it handed over: the host closes it, so the
// object's own close step for a new object runs as it joins.
void KyDbAccess::closeNew(KyDbObject& object)
{
  // No open was made for the new object, so the writer flag is set by hand and the close that
  // follows ends a write.
  object.mFlags |= KyDbObject::kWriter;
  // Vertices given before it joined can only join with it.
  if (auto* polyline = KyDb3dPolyline::cast(&object))
    polyline->appendDetachedVertices();
  object.close();
}

Kymo::ErrorStatus KyDbAccess::addResident(KyDbDatabase& db, std::unique_ptr<KyDbObject> object,
                                          KyDbObjectId& id, std::uint64_t owner)
{
  KyDbContents& contents = *db.mContents;
  // Handles are used up by counting on and aren't handed back, so a drawing at the limit takes no
  // more objects even if many were erased.
  if (contents.handseed >= KyDbObjectTable::kHandleLimit)
    return Kymo::eOutOfMemory;
  const std::uint64_t handle = contents.handseed++;
  KyDbObject& added = *object;
  // The object learns its database, handle and owner before it is filed, so whoever finds it in
  // the table sees it complete.
  attach(added, &db, handle);
  setOwner(added, owner);
  // The handle comes from `handseed`, so the slot is free as long as `handseed` stays above every
  // handle in the table. Code that files objects under handles of its own has to raise it.
  contents.objects.put(handle, std::move(object));
  kydbRecordCreation(db, handle);
  id = KyDbObjectId(contents.serial, KyDbHandle(handle));
  // Sent last, when the new id can already be used to reach the object.
  notifyDatabase(added, [&db, &added](KyDbDatabaseReactor& r) { r.objectAppended(&db, &added); });
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDatabase::getKyDbObjectId(KyDbObjectId& id, KyDbHandle handle) const
{
  id = {};
  // Looks in the table alone, without reading ahead, and doesn't ask whether the object is erased.
  if (!mContents->objects.get(handle.value()))
    return Kymo::eHandleLookupFailed;
  id = KyDbObjectId(serial(), handle);
  return Kymo::eOk;
}

KyDbHandle KyDbDatabase::handseed() const
{
  // The handle that the next object added will get.
  return KyDbHandle(mContents->handseed);
}

namespace {
// Adds a table without an owner and notes its handle in the well-known slot, from which the id
// getters below read it.
template <class Table>
KyDbObjectId addTable(KyDbDatabase& db, KyDbContents& contents, KyDbWellKnown which)
{
  KyDbObjectId id;
  db.addObject(std::make_unique<Table>(), id);
  contents.wellKnown[int(which)] = id.handle().value();
  return id;
}

template <class Record>
KyDbObjectId addRecord(KyDbObjectId tableId, const std::string& name,
                       const std::function<void(Record&)>& setUp = {})
{
  // The name and the set-up are applied before the record joins, while it is still a free object
  // that needs no open.
  auto record = std::make_unique<Record>();
  record->setName(name);
  if (setUp)
    setUp(*record);
  KyDbObjectId id;
  // The table is open for write for this one record and is closed on return, so the next call can
  // open it again.
  KyDbOpenGuard<KyDbSymbolTable> table(tableId, KyDbOpenMode::eForWrite);
  table->add(std::move(record), id);
  return id;
}
} // namespace

void KyDbDatabase::buildDefaultDrawing()
{
  KyDbContents& c = *mContents;
  // Nothing built here is to be undone by the user, so recording stays off until the last line.
  c.suppressUndo = true;
  using W = KyDbWellKnown;
  // Handles are given in the order of these calls, so moving one changes the handles that later
  // objects of a new drawing get.
  const KyDbObjectId blocks = addTable<KyDbBlockTable>(*this, c, W::eBlockTable);
  const KyDbObjectId layers = addTable<KyDbLayerTable>(*this, c, W::eLayerTable);
  const KyDbObjectId linetypes = addTable<KyDbLinetypeTable>(*this, c, W::eLinetypeTable);
  const KyDbObjectId styles = addTable<KyDbTextStyleTable>(*this, c, W::eTextStyleTable);
  const KyDbObjectId dimStyles = addTable<KyDbDimStyleTable>(*this, c, W::eDimStyleTable);
  const KyDbObjectId apps = addTable<KyDbRegAppTable>(*this, c, W::eRegAppTable);
  addTable<KyDbUCSTable>(*this, c, W::eUcsTable);
  addTable<KyDbViewTable>(*this, c, W::eViewTable);
  const KyDbObjectId viewports = addTable<KyDbViewportTable>(*this, c, W::eViewportTable);

  c.wellKnown[int(W::eByBlock)] =
      addRecord<KyDbLinetypeTableRecord>(linetypes, "ByBlock").handle().value();
  c.wellKnown[int(W::eByLayer)] =
      addRecord<KyDbLinetypeTableRecord>(linetypes, "ByLayer").handle().value();
  // Has to exist before layer "0", which takes it as its linetype.
  const KyDbObjectId continuous = addRecord<KyDbLinetypeTableRecord>(
      linetypes, "Continuous", [](auto& r) { r.setComments("Solid line"); });
  c.wellKnown[int(W::eContinuous)] = continuous.handle().value();
  const KyDbObjectId zero = addRecord<KyDbLayerTableRecord>(
      layers, "0", [&](auto& r) { r.setLinetypeObjectId(continuous); });
  c.wellKnown[int(W::eLayerZero)] = zero.handle().value();
  c.wellKnown[int(W::eModelSpace)] =
      addRecord<KyDbBlockTableRecord>(blocks, "*Model_Space").handle().value();
  c.wellKnown[int(W::ePaperSpace)] =
      addRecord<KyDbBlockTableRecord>(blocks, "*Paper_Space").handle().value();
  // Has to exist before the dimension style, which takes it as its text style.
  const KyDbObjectId standard = addRecord<KyDbTextStyleTableRecord>(styles, "Standard");
  const KyDbObjectId dimStandard = addRecord<KyDbDimStyleTableRecord>(
      dimStyles, "Standard", [&](auto& r) { r.setDimtxsty(standard); });
  addRecord<KyDbRegAppTableRecord>(apps, "KYMO");
  // A new drawing shows an A3 sheet in millimetres, its default unit; until a view is set,
  // picks and snaps measure their pixels at the view of what is drawn instead.
  addRecord<KyDbViewportTableRecord>(viewports, "*Active", [](auto& r) {
    using V = KyDbViewportTableRecord;
    // Half the sheet each way puts the lower left corner of the view on the origin.
    r.setCenterPoint({V::kNewSheetWidth / 2, V::kNewSheetHeight / 2});
    r.setHeight(V::kNewSheetHeight);
    r.setWidth(V::kNewSheetWidth);
  });

  KyDbObjectId named;
  addObject(std::make_unique<KyDbDictionary>(), named);
  // Must be noted before the next call, which finds the dictionary through this slot.
  c.wellKnown[int(W::eNamedObjects)] = named.handle().value();
  kydbCompleteNamedObjects(*this);

  // The header keeps bare handles, which its getters turn into ids of this drawing.
  c.header.clayer = zero.handle().value();
  c.header.celtype = c.wellKnown[int(W::eByLayer)];
  c.header.textstyle = standard.handle().value();
  c.header.dimstyle = dimStandard.handle().value();
  // From here on changes are recorded again.
  c.suppressUndo = false;
}

namespace {
constexpr const char* kPlotStyleNamesKey = "KYMO_PLOTSTYLENAME";

/// The host's dictionaries: other programs and earlier files gave them the
/// same name after another prefix ("<PREFIX>_PLOTSTYLENAME").
constexpr std::string_view kHostPrefix = "KYMO";
// Each tail starts with the underscore that ends the prefix; the search in `adoptHostKeys` relies
// on that.
constexpr std::string_view kHostDictionaryTails[] = {"_PLOTSTYLENAME", "_MATERIAL", "_LAYOUT",
                                                     "_MLINESTYLE"};

void adoptHostKeys(KyDbDictionary& named)
{
  for (std::string_view tail : kHostDictionaryTails) {
    const std::string key = std::string(kHostPrefix) + std::string(tail);
    // A dictionary already under the host's own name wins, and one under another prefix is then
    // left alone.
    if (named.has(key))
      continue;
    // The first underscore of the key must be the one that begins the tail, and something must
    // stand before it. So "ABC_LAYOUT" is adopted, while "_LAYOUT" and "MY_ABC_LAYOUT" are not.
    for (const auto& [other, id] : named.entries())
      if (other.size() > tail.size() && other.ends_with(tail) &&
          other.find('_') == other.size() - tail.size()) {
        // Leaves the loop straight after the rename, since that changes the entries being walked.
        named.setName(other, key);
        break;
      }
  }
}

/// A dictionary with "Normal" as its default; a plain one an earlier file left
/// gives it its names and goes.
KyDbObjectId ensurePlotStyleNames(KyDbDatabase& db, KyDbDictionary& named)
{
  KyDbObjectId present;
  // A dictionary with a default is kept as it is; a missing or a plain one leads to a new
  // dictionary.
  if (named.getAt(kPlotStyleNamesKey, present) == Kymo::eOk &&
      KyDbDictionaryWithDefault::cast(KyDbAccess::object(present)))
    return present;
  KyDbObjectId styles, normal;
  db.addObject(std::make_unique<KyDbDictionaryWithDefault>(), styles, named.objectId());
  {
    KyDbOpenGuard<KyDbDictionaryWithDefault> names(styles, KyDbOpenMode::eForWrite);
    // `present` is null when the key was missing, and the guard then skips the move.
    if (KyDbOpenGuard<KyDbDictionary> plain(present, KyDbOpenMode::eForWrite); plain)
      for (const auto& [key, id] : plain->entries()) {
        // The name leaves the old dictionary before it enters the new one, so the entry isn't
        // listed in both.
        plain->remove(key);
        names->setAt(key, id);
      }
    const std::string normalName = kydbGetReservedString(KyDb::kNormal, false);
    // A "Normal" carried over from the plain dictionary is used again; a placeholder is made only
    // when there was none.
    if (names->getAt(normalName, normal) != Kymo::eOk)
      names->setAt(normalName, std::make_unique<KyDbPlaceHolder>(), normal);
    names->setDefaultId(normal);
  }
  // Set after the inner block, when the guards on both dictionaries have closed. The new one takes
  // the key from the plain one.
  named.setAt(kPlotStyleNamesKey, styles);
  return styles;
}
} // namespace

void kydbCompleteNamedObjects(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  if (!named)
    return;
  // Renaming comes first, so that the next steps find an older dictionary under the host's key
  // instead of making a second one.
  adoptHostKeys(*named.get());
  KyDbAccess::contents(db).wellKnown[int(KyDbWellKnown::ePlotStyleNames)] =
      ensurePlotStyleNames(db, *named.get()).handle().value();
  kydbEnsureLayouts(db, *named.get());
}

// The id is put together on every call from the contents in place at that moment, so after a file
// is read these getters speak of the new objects.
#define KYDB_WELL_KNOWN(NAME, WHICH)                                                               \
  KyDbObjectId KyDbDatabase::NAME() const                                                          \
  {                                                                                                \
    return KyDbAccess::wellKnown(*this, KyDbWellKnown::WHICH);                                     \
  }
KYDB_WELL_KNOWN(blockTableId, eBlockTable)
KYDB_WELL_KNOWN(layerTableId, eLayerTable)
KYDB_WELL_KNOWN(linetypeTableId, eLinetypeTable)
KYDB_WELL_KNOWN(textStyleTableId, eTextStyleTable)
KYDB_WELL_KNOWN(dimStyleTableId, eDimStyleTable)
KYDB_WELL_KNOWN(regAppTableId, eRegAppTable)
KYDB_WELL_KNOWN(UCSTableId, eUcsTable)
KYDB_WELL_KNOWN(viewTableId, eViewTable)
KYDB_WELL_KNOWN(viewportTableId, eViewportTable)
KYDB_WELL_KNOWN(namedObjectsDictionaryId, eNamedObjects)
KYDB_WELL_KNOWN(plotStyleNameDictionaryId, ePlotStyleNames)
KYDB_WELL_KNOWN(modelSpaceId, eModelSpace)
KYDB_WELL_KNOWN(paperSpaceId, ePaperSpace)
KYDB_WELL_KNOWN(layerZero, eLayerZero)
KYDB_WELL_KNOWN(byLayerLinetype, eByLayer)
KYDB_WELL_KNOWN(byBlockLinetype, eByBlock)
KYDB_WELL_KNOWN(continuousLinetype, eContinuous)
#undef KYDB_WELL_KNOWN

KyDbObjectId KyDbDatabase::currentSpaceId() const
{
  return mContents->header.tilemode ? modelSpaceId() : paperSpaceId();
}

namespace {
Kymo::ErrorStatus setRecordHandle(const KyDbDatabase& db, std::uint64_t& slot, KyDbObjectId id,
                                  KyRxClass* cls)
{
  // An id without a database is told apart from one of another drawing, as the caller may want to
  // treat the two differently.
  if (id.database() != &db)
    return id.isNull() ? Kymo::eNullObjectId : Kymo::eWrongDatabase;
  const KyDbObject* record = KyDbAccess::object(id);
  // The record must be there, of the right class and not erased. On a refusal the slot keeps its
  // old value.
  if (!record || !record->isKindOf(cls) || record->isErased())
    return Kymo::eInvalidInput;
  // The bare handle is enough because the record was just shown to be in this drawing.
  slot = id.handle().value();
  return Kymo::eOk;
}

// Takes the value as a double, so one check serves both kinds of setting. Both limits are allowed:
// a setting with the range 0 to 8 takes 8, refuses 9 and keeps what it had.
template <class T> Kymo::ErrorStatus setInRange(T& slot, double value, double low, double high)
{
  if (!std::isfinite(value) || value < low || value > high)
    return Kymo::eInvalidInput;
  slot = static_cast<T>(value);
  return Kymo::eOk;
}
// A limit for settings that need no practical one but must stay finite.
constexpr double kHuge = 1e300;
} // namespace

// Makes a getter and a checked setter for a header setting that names a record. The setter accepts
// records of the given class alone.
#define KYDB_HEADER_ID(GET, SET, FIELD, RECORD)                                                    \
  KyDbObjectId KyDbDatabase::GET() const                                                           \
  {                                                                                                \
    return KyDbObjectId(serial(), KyDbHandle(mContents->header.FIELD));                            \
  }                                                                                                \
  Kymo::ErrorStatus KyDbDatabase::SET(KyDbObjectId id)                                             \
  {                                                                                                \
    return setRecordHandle(*this, mContents->header.FIELD, id, RECORD::desc());                    \
  }
KYDB_HEADER_ID(clayer, setClayer, clayer, KyDbLayerTableRecord)
KYDB_HEADER_ID(celtype, setCeltype, celtype, KyDbLinetypeTableRecord)
KYDB_HEADER_ID(textstyle, setTextstyle, textstyle, KyDbTextStyleTableRecord)
KYDB_HEADER_ID(dimstyle, setDimstyle, dimstyle, KyDbDimStyleTableRecord)
#undef KYDB_HEADER_ID

#define KYDB_HEADER_VALUE(TYPE, GET, SET, FIELD, LOW, HIGH)                                        \
  TYPE KyDbDatabase::GET() const                                                                   \
  {                                                                                                \
    return mContents->header.FIELD;                                                                \
  }                                                                                                \
  Kymo::ErrorStatus KyDbDatabase::SET(TYPE value)                                                  \
  {                                                                                                \
    return setInRange(mContents->header.FIELD, value, LOW, HIGH);                                  \
  }
KYDB_HEADER_VALUE(double, celtscale, setCeltscale, celtscale, 1e-300, kHuge)
KYDB_HEADER_VALUE(double, ltscale, setLtscale, ltscale, 1e-300, kHuge)
KYDB_HEADER_VALUE(int, measurement, setMeasurement, measurement, 0, 1)
KYDB_HEADER_VALUE(int, insunits, setInsunits, insunits, 0, 20)
KYDB_HEADER_VALUE(int, lunits, setLunits, lunits, 1, 5)
KYDB_HEADER_VALUE(int, luprec, setLuprec, luprec, 0, 8)
KYDB_HEADER_VALUE(int, aunits, setAunits, aunits, 0, 4)
KYDB_HEADER_VALUE(int, auprec, setAuprec, auprec, 0, 8)
KYDB_HEADER_VALUE(double, dimscale, setDimscale, dimscale, 0, kHuge)
KYDB_HEADER_VALUE(double, elevation, setElevation, elevation, -kHuge, kHuge)
KYDB_HEADER_VALUE(double, pelevation, setPelevation, pelevation, -kHuge, kHuge)
KYDB_HEADER_VALUE(int, pdmode, setPdmode, pdmode, 0, 100)
KYDB_HEADER_VALUE(int, attmode, setAttmode, attmode, 0, 2)
KYDB_HEADER_VALUE(int, fillmode, setFillmode, fillmode, 0, 1)
KYDB_HEADER_VALUE(double, pdsize, setPdsize, pdsize, -kHuge, kHuge)
KYDB_HEADER_VALUE(int, isolines, setIsolines, isolines, 0, 2047)
KYDB_HEADER_VALUE(double, facetres, setFacetres, facetres, 0.01, 10)
KYDB_HEADER_VALUE(int, dimdec, setDimdec, dimdec, 0, 8)
#undef KYDB_HEADER_VALUE

KyCmColor KyDbDatabase::cecolor() const
{
  return mContents->header.cecolor;
}
void KyDbDatabase::setCecolor(const KyCmColor& color)
{
  mContents->header.cecolor = color;
}
int KyDbDatabase::celweight() const
{
  return mContents->header.celweight;
}
Kymo::ErrorStatus KyDbDatabase::setCelweight(int weight)
{
  if (!KyDb::isValidLineWeight(weight))
    return Kymo::eInvalidInput;
  // The narrowing comes after the check, so it sees nothing but values accepted as line weights.
  mContents->header.celweight = static_cast<std::int16_t>(weight);
  return Kymo::eOk;
}
bool KyDbDatabase::tilemode() const
{
  return mContents->header.tilemode;
}
void KyDbDatabase::setTilemode(bool model)
{
  mContents->header.tilemode = model;
}
const std::string& KyDbDatabase::thumbnail() const
{
  return mContents->thumbnail;
}
void KyDbDatabase::setThumbnail(std::string png)
{
  mContents->thumbnail = std::move(png);
}
bool KyDbDatabase::retainOriginalThumbnail() const
{
  return mContents->retainOriginalThumbnail;
}
void KyDbDatabase::setRetainOriginalThumbnail(bool retain)
{
  mContents->retainOriginalThumbnail = retain;
}
KyGePoint3d KyDbDatabase::insbase() const
{
  return mContents->header.insbase;
}
void KyDbDatabase::setInsbase(const KyGePoint3d& base)
{
  mContents->header.insbase = base;
}
KyGePoint3d KyDbDatabase::limmin() const
{
  return mContents->header.limmin;
}
KyGePoint3d KyDbDatabase::limmax() const
{
  return mContents->header.limmax;
}
namespace {
/// A limit corner is a finite point of the XY plane.
bool isLimitCorner(const KyGePoint3d& corner)
{
  return std::isfinite(corner.x) && std::isfinite(corner.y) && corner.z == 0.0;
}
} // namespace
Kymo::ErrorStatus KyDbDatabase::setLimmin(const KyGePoint3d& corner)
{
  // The corner isn't compared with the opposite one, so the two can be set in either order.
  if (!isLimitCorner(corner))
    return Kymo::eInvalidInput;
  mContents->header.limmin = corner;
  return Kymo::eOk;
}
Kymo::ErrorStatus KyDbDatabase::setLimmax(const KyGePoint3d& corner)
{
  if (!isLimitCorner(corner))
    return Kymo::eInvalidInput;
  mContents->header.limmax = corner;
  return Kymo::eOk;
}
bool KyDbDatabase::dispSilh() const
{
  return mContents->header.dispsilh;
}
void KyDbDatabase::setDispSilh(bool on)
{
  mContents->header.dispsilh = on;
}
bool KyDbDatabase::extnames() const
{
  return mContents->header.extnames;
}
void KyDbDatabase::setExtnames(bool extended)
{
  mContents->header.extnames = extended;
}
bool KyDbDatabase::plotStyleMode() const
{
  return mContents->header.pstylemode;
}
void KyDbDatabase::setPlotStyleMode(bool colorDependent)
{
  mContents->header.pstylemode = colorDependent;
}
KyGePoint3d KyDbDatabase::ucsorg() const
{
  return mContents->header.ucsorg;
}
KyGeVector3d KyDbDatabase::ucsxdir() const
{
  return mContents->header.ucsxdir;
}
KyGeVector3d KyDbDatabase::ucsydir() const
{
  return mContents->header.ucsydir;
}
Kymo::ErrorStatus KyDbDatabase::setUcs(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                                       const KyGeVector3d& yAxis)
{
  // Unit length and a right angle are required because `kydbUcsMatrix` takes the cross product of
  // the axes as the third one, which is of unit length only then.
  if (!xAxis.isUnitLength() || !yAxis.isUnitLength() || !xAxis.isPerpendicularTo(yAxis))
    return Kymo::eInvalidInput;
  mContents->header.ucsorg = origin;
  mContents->header.ucsxdir = xAxis;
  mContents->header.ucsydir = yAxis;
  return Kymo::eOk;
}

Kymo::ErrorStatus kydbUcsMatrix(KyGeMatrix3d& matrix, const KyDbDatabase* database)
{
  // Set first, so a caller without a database still gets a usable matrix beside the error.
  matrix.setToIdentity();
  if (!database)
    return Kymo::eNoDatabase;
  const KyGeVector3d x = database->ucsxdir(), y = database->ucsydir();
  // The Z axis follows from the other two by the right-hand rule: X (1, 0, 0) and Y (0, 1, 0) give
  // (0, 0, 1).
  matrix.setCoordSystem(database->ucsorg(), x, y, x.crossProduct(y));
  return Kymo::eOk;
}

// ---- files ----

namespace {
void notify(const std::function<void(KyRxEventReactor&)>& event)
{
  kyrxEvent()->fireEvent(event);
}

/// Sends the begin event, runs `run`, then the complete or the abort event.
Kymo::ErrorStatus notified(const std::function<void(KyRxEventReactor&)>& begin,
                           const std::function<Kymo::ErrorStatus()>& run,
                           const std::function<void(KyRxEventReactor&)>& complete,
                           const std::function<void(KyRxEventReactor&)>& abort)
{
  notify(begin);
  const Kymo::ErrorStatus es = run();
  notify(es == Kymo::eOk ? complete : abort);
  return es;
}

Kymo::ErrorStatus writeDxfNotified(KyDbDatabase& db, const std::string& fileName,
                                   std::string& message)
{
  return notified([&](KyRxEventReactor& r) { r.beginDxfOut(&db); },
                  [&] { return kydbWriteDxf(db, fileName, message); },
                  [&](KyRxEventReactor& r) { r.dxfOutComplete(&db); },
                  [&](KyRxEventReactor& r) { r.abortDxfOut(&db); });
}

void notifyFileOpened(KyDbDatabase& db, const std::string& fileName)
{
  notify([&](KyRxEventReactor& r) { r.dwgFileOpened(&db, fileName.c_str()); });
}
} // namespace

namespace {
/// A native drawing is read as its parts are needed: the file is never whole in memory.
Kymo::ErrorStatus readNative(KyDbDatabase& db, int fd, std::size_t size, std::string& message)
{
  return kydbReadQdf(
      db, size,
      [fd](std::uint64_t offset, std::uint8_t* into, std::size_t left) {
        // One call may bring less than was asked. If 4096 bytes are wanted and 1000 come, the next
        // round asks for 3096 at an offset 1000 further on.
        while (left > 0) {
          const ssize_t n = ::pread(fd, into, left, off_t(offset));
          // A signal broke the call off before anything was read, so it is simply made again.
          if (n < 0 && errno == EINTR)
            continue;
          // Zero means that the file ends before the range is filled, which is as much a failure
          // here as a read error.
          if (n <= 0)
            return false;
          into += n;
          offset += std::uint64_t(n);
          left -= std::size_t(n);
        }
        return true;
      },
      message);
}

/// DXF text is read as it comes: the file is never whole in memory.
Kymo::ErrorStatus readStreamed(KyDbDatabase& db, int fd, std::size_t, std::string& message)
{
  // The callback can only answer with a count, and 0 stands for the end of the text. This flag
  // remembers that the 0 came from an error.
  bool failed = false;
  const Kymo::ErrorStatus es = kydbReadDxfStream(
      db,
      [fd, &failed](char* into, std::size_t room) {
        ssize_t n = 0;
        while ((n = ::read(fd, into, room)) < 0 && errno == EINTR) {
        }
        failed = failed || n < 0;
        return n > 0 ? std::size_t(n) : 0;
      },
      message,
      // A second pass reads by offset, leaving the first one's place alone.
      [fd] {
        // Each call makes a reader with its own offset, beginning at the start of the file.
        // `pread` leaves the shared file position alone, which the first pass still depends on.
        return [fd, offset = off_t(0)](char* into, std::size_t room) mutable {
          ssize_t n = 0;
          while ((n = ::pread(fd, into, room, offset)) < 0 && errno == EINTR) {
          }
          offset += n > 0 ? n : 0;
          return n > 0 ? std::size_t(n) : 0;
        };
      });
  // A read error looks to the parser like the end of the text, so it outranks whatever status the
  // parser came to.
  return failed ? Kymo::eCantOpenFile : es;
}
} // namespace

Kymo::ErrorStatus KyDbDatabase::readQdfFile(const std::string& fileName)
{
  const Kymo::ErrorStatus es = readFile(fileName, readNative);
  // Sent after `readFile` has returned, when the name, the stamp and the new undo controller are
  // in place.
  if (es == Kymo::eOk)
    notifyFileOpened(*this, fileName);
  return es;
}

Kymo::ErrorStatus KyDbDatabase::readDxfFile(const std::string& fileName)
{
  // These events enclose the general file-read events that `readFile` sends, so a listener to both
  // hears the DXF begin first and its end last.
  const Kymo::ErrorStatus es = notified([this](KyRxEventReactor& r) { r.beginDxfIn(this); },
                                        [&] { return readFile(fileName, readStreamed); },
                                        [this](KyRxEventReactor& r) { r.dxfInComplete(this); },
                                        [this](KyRxEventReactor& r) { r.abortDxfIn(this); });
  if (es == Kymo::eOk)
    notifyFileOpened(*this, fileName);
  return es;
}

namespace {
/// Set while `kydbSalvageDrawingFile` reads on this thread.
thread_local bool tSalvaging = false;
} // namespace

Kymo::ErrorStatus KyDbDatabase::readFile(const std::string& fileName,
                                         Kymo::ErrorStatus (*read)(KyDbDatabase&, int fd,
                                                                   std::size_t size,
                                                                   std::string& message))
{
  mFileMessage.clear();
  int fd = -1;
  std::size_t size = 0;
  // Up to here the drawing is untouched; only the message has been cleared.
  if (auto es = kyOpenPlainFile(fileName, fd, size, mFileMessage); es != Kymo::eOk)
    return es;
  // A running transaction works on objects of the contents about to be replaced, so the read is
  // refused.
  if (mTransactions->numActiveTransactions() > 0) {
    ::close(fd);
    mFileMessage = "a transaction is active";
    return Kymo::eNotApplicable;
  }
  // Read into fresh contents; the drawing's own come back if reading fails.
  auto previous = std::make_unique<KyDbContents>();
  // After the swap these contents carry the serial that `setSerial` gives up. With 0 it clears the
  // unused slot and not that of a living database.
  previous->serial = 0;
  KyDbAccess::swapContents(*this, previous);
  // A new serial keeps old ids from meeting new objects that happen to have the same handles. The
  // old slot is cleared when the old contents are destroyed.
  KyDbAccess::setSerial(*this, KyDbAccess::newSerial());
  // Filling the drawing from a file isn't a step to undo.
  mContents->suppressUndo = true;
  mContents->salvage = tSalvaging;
  // The reactors live in the contents, so they are copied over; otherwise the drawing's watchers
  // would be lost with the swap.
  mContents->reactors = previous->reactors;
  const Kymo::ErrorStatus es = notified([this](KyRxEventReactor& r) { r.beginFileRead(this); },
                                        [&] { return read(*this, fd, size, mFileMessage); },
                                        [this](KyRxEventReactor& r) { r.fileReadComplete(this); },
                                        [this](KyRxEventReactor& r) { r.abortFileRead(this); });
  ::close(fd);
  if (es != Kymo::eOk) {
    // The drawing has its own contents and serial back from here, and `previous` now holds what
    // the failed read left.
    KyDbAccess::swapContents(*this, previous);
    // The reader's own words are kept when memory ran out, while a read error always gets the
    // plain message.
    if (es == Kymo::eOutOfMemory && mFileMessage.empty())
      mFileMessage = "no memory to read \"" + fileName + "\"";
    else if (es == Kymo::eCantOpenFile)
      mFileMessage = "can't read \"" + fileName + "\"";
  }
  // The contents left behind go now: what watches their objects must let go.
  sayGoodbye(*previous);
  if (es != Kymo::eOk)
    return es;
  // Only a successful read gets here: recording goes on again and the drawing takes the file's
  // name.
  mContents->suppressUndo = false;
  mContents->salvage = false;
  mContents->fileName = fileName;
  // Remembered so that `fileChangedOnDisk` can later tell whether someone else wrote the file.
  mContents->stamp = kyFileStampOf(fileName);
  mPartiallyOpen = false;
  // The old steps belong to the contents that were replaced, so undo starts afresh.
  mUndo = std::make_unique<KyDbUndoController>(this);
  return Kymo::eOk;
}

namespace {
/// eInvalidInput, naming the first live object no reader would take back.
Kymo::ErrorStatus checkReadable(const KyDbContents& contents, std::string& message)
{
  const KyDbObject* invalid = nullptr;
  const char* why = nullptr;
  KyDbEntityRules rules;
  contents.objects.forEachInline([&](const KyDbObject& object) {
    // The walk can't be stopped, so after the first hit the leading test skips the rest. It also
    // keeps `why` from being overwritten, so the reason still belongs to the object named.
    if (!invalid && !object.isErased() && (why = rules.whyInvalid(object)))
      invalid = &object;
  });
  if (!invalid)
    return Kymo::eOk;
  message = "object " + invalid->handle().text() + " (" + invalid->isA()->name() + "): " + why +
            "; AUDIT with fixing repairs it";
  return Kymo::eInvalidInput;
}
} // namespace

// Only writes the DXF file. Unlike `saveAs` it doesn't ask about locks or other writers, and the
// drawing keeps its name and stamp.
Kymo::ErrorStatus KyDbDatabase::dxfOut(const std::string& fileName)
{
  mFileMessage.clear();
  if (fileName.empty())
    return Kymo::eInvalidInput;
  if (auto es = checkReadable(*mContents, mFileMessage); es != Kymo::eOk)
    return es;
  return writeDxfNotified(*this, fileName, mFileMessage);
}

namespace {
bool hasExtension(const std::string& fileName, std::string_view extension)
{
  // `extension` must be given in lower case and with its dot; the file's own may be in either
  // case, so "PLAN.DXF" matches ".dxf".
  const std::string actual = std::filesystem::path(fileName).extension().string();
  return actual.size() == extension.size() &&
         std::equal(actual.begin(), actual.end(), extension.begin(), [](char a, char b) {
           // The cast keeps characters above 127 from reaching `tolower` as negative numbers, for
           // which it isn't defined.
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}
} // namespace

// The extension alone decides which reader runs; the content isn't looked at. An unknown one
// leaves the drawing as it was.
Kymo::ErrorStatus KyDbDatabase::readDrawingFile(const std::string& fileName)
{
  if (hasExtension(fileName, ".qdf"))
    return readQdfFile(fileName);
  if (hasExtension(fileName, ".dxf"))
    return readDxfFile(fileName);
  mFileMessage = "\"" + fileName + "\" is not a drawing file of a known kind (.qdf, .dxf)";
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus kydbSalvageDrawingFile(KyDbDatabase& database, const std::string& fileName)
{
  // The flag carries the wish down to `readFile`, which copies it into the fresh contents. It is
  // put back right after, so later reads on this thread are ordinary ones.
  tSalvaging = true;
  const Kymo::ErrorStatus es = database.readDrawingFile(fileName);
  tSalvaging = false;
  return es;
}

namespace {
bool onLayers(const KyDbEntity& entity, const std::vector<std::string>& layers)
{
  const std::string layer = entity.layer();
  return std::ranges::any_of(
      layers, [&](const std::string& name) { return kydbSymbolNamesEqual(name, layer); });
}

bool sameFile(const std::string& a, const std::string& b)
{
  std::error_code error;
  // The weak form also takes names of files that don't exist yet, as when saving under a new name,
  // and it sees through links and "..".
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}
} // namespace

Kymo::ErrorStatus KyDbDatabase::readDrawingFilePartially(const std::string& fileName,
                                                         const std::vector<std::string>& layers)
{
  // The whole file is read first; what lies on other layers is then erased from model space. Other
  // blocks aren't filtered.
  if (auto es = readDrawingFile(fileName); es != Kymo::eOk)
    return es;
  // Reset before the notice, so the answer read below comes from this round of listeners.
  mPartialOpenDisabled = false;
  kyrxEvent()->fireEvent([this](KyRxEventReactor& r) { r.partialOpenNotice(this); });
  // A listener asked for the whole drawing. It stays complete, and that still counts as success.
  if (mPartialOpenDisabled)
    return Kymo::eOk;
  KyDbOpenGuard<KyDbBlockTableRecord> space(modelSpaceId(), KyDbOpenMode::eForRead);
  // The ids are collected first and the block is closed before anything is erased, so the iterator
  // isn't walking a list that changes.
  KyDbObjectIdArray left;
  auto it = space->newIterator();
  for (it.start(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
        entity && !onLayers(*entity.get(), layers))
      left.push_back(it.objectId());
  space.close();
  for (KyDbObjectId id : left)
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite); entity)
      entity->erase();
  // From now on `saveAs` refuses to write over the file this came from.
  mPartiallyOpen = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDatabase::saveAs(const std::string& fileName, bool overwriteChanged)
{
  return kydbSaveAs(*this, fileName, overwriteChanged, kydbDrawingVersion);
}

Kymo::ErrorStatus kydbSaveAs(KyDbDatabase& db, const std::string& fileName, bool overwriteChanged,
                             int drawingVersion)
{
  return KyDbAccess::saveAs(db, fileName, overwriteChanged, drawingVersion);
}

int kydbReadDrawingVersion(const KyDbDatabase& db)
{
  return KyDbAccess::contents(db).readDrawingVersion;
}

int kydbSaveCount(const KyDbDatabase& db)
{
  return KyDbAccess::contents(db).saveCount;
}

// Refusals that need only the arguments come first, then the check of the objects, then that of
// the file on disk. Listeners are asked last, so they hear of a save only when nothing else stands
// in its way.
Kymo::ErrorStatus KyDbAccess::saveAs(KyDbDatabase& db, const std::string& fileName,
                                     bool overwriteChanged, int drawingVersion)
{
  db.mFileMessage.clear();
  if (fileName.empty())
    return Kymo::eInvalidInput;
  if (drawingVersion < kydbOldestDrawingVersion || drawingVersion > kydbDrawingVersion) {
    db.mFileMessage = "drawings are saved for versions " +
                      std::to_string(kydbOldestDrawingVersion) + " to " +
                      std::to_string(kydbDrawingVersion);
    return Kymo::eNotApplicable;
  }
  // Only the original file is protected; a partial drawing may be saved under another name.
  if (db.mPartiallyOpen && sameFile(fileName, db.mContents->fileName)) {
    db.mFileMessage =
        "\"" + fileName + "\" was opened partially: saving over it would lose what was left unread";
    return Kymo::eNotApplicable;
  }
  const bool dxf = hasExtension(fileName, ".dxf");
  if (!dxf && !hasExtension(fileName, ".qdf")) {
    db.mFileMessage = "can't save as \"" + fileName + "\": drawings are saved as .qdf or .dxf";
    return Kymo::eNotApplicable;
  }
  if (dxf && drawingVersion != kydbDrawingVersion) {
    db.mFileMessage = "DXF files are saved for the current drawing version only";
    return Kymo::eNotApplicable;
  }
  if (auto es = checkReadable(*db.mContents, db.mFileMessage); es != Kymo::eOk)
    return es;
  // Comes before the event and the writer, so a refusal has neither told anyone nor touched the
  // file.
  if (auto es = db.checkOtherWriters(fileName, overwriteChanged); es != Kymo::eOk)
    return es;
  // Used twice, for a veto and for a failed write, so whoever heard the begin event also hears
  // that the save came to nothing.
  const auto aborted = [&db](KyRxEventReactor& r) { r.abortSave(&db); };
  std::string refusal;
  if (kyrxEvent()->fireVetoable([&](KyRxEventReactor& r) { r.beginSave(&db, fileName.c_str()); },
                                refusal)) {
    db.mFileMessage = refusal.empty() ? "an application refused to save the drawing now" : refusal;
    notify(aborted);
    return Kymo::eNotApplicable;
  }
  const Kymo::ErrorStatus es = dxf ? writeDxfNotified(db, fileName, db.mFileMessage)
                                   : kydbWriteQdf(db, fileName, db.mFileMessage, drawingVersion);
  // The drawing takes the file before listeners hear that the save is complete, so they already
  // see the new name and stamp.
  if (es == Kymo::eOk)
    db.tookFile(fileName);
  if (es == Kymo::eOk)
    notify([&](KyRxEventReactor& r) { r.saveComplete(&db, fileName.c_str()); });
  else
    notify(aborted);
  return es;
}

Kymo::ErrorStatus KyDbDatabase::checkOtherWriters(const std::string& fileName,
                                                  bool overwriteChanged)
{
  KyDbContents& contents = *mContents;
  // Drawings not taken for editing, such as those a program only works through, save without these
  // checks.
  if (!contents.editing)
    return Kymo::eOk;
  // A lock held by this drawing itself is no obstacle, so it is asked about first.
  if (!contents.editLock.holds(fileName) && kyFileLockedElsewhere(fileName)) {
    mFileMessage = "\"" + fileName +
                   "\" is open for editing in another session: save the drawing under another name";
    return Kymo::eLockRefused;
  }
  // Concerns only a save over the drawing's own file. `overwriteChanged` is the caller's word that
  // the outside changes may be lost.
  if (!overwriteChanged && !contents.fileName.empty() && sameFile(fileName, contents.fileName) &&
      fileChangedOnDisk()) {
    mFileMessage = "\"" + fileName + "\" changed on disk since it was opened or last saved";
    return Kymo::eNotApplicable;
  }
  // Reached only when no check refused, that is when this session may write here.
  kyRemoveStaleTemporaries(fileName);
  return Kymo::eOk;
}

void KyDbDatabase::tookFile(const std::string& fileName)
{
  KyDbContents& contents = *mContents;
  contents.fileName = fileName;
  // Taken again after the write; with the old stamp the drawing's own save would look like a
  // change from outside.
  contents.stamp = kyFileStampOf(fileName);
  ++contents.saveCount;
  // Saving under another name makes the drawing hold that file from now on. The save is already
  // done, so a lock that can't be had doesn't turn it into a failure.
  if (contents.editing && !contents.editLock.holds(fileName))
    contents.editLock.acquire(fileName);
}

Kymo::ErrorStatus KyDbDatabase::lockForEditing()
{
  KyDbContents& contents = *mContents;
  // Set before the lock is tried and kept if it is refused, so later saves go through
  // `checkOtherWriters` either way.
  contents.editing = true;
  mFileMessage.clear();
  // A drawing without a file has nothing to lock yet; `tookFile` takes the lock at the first save.
  if (contents.fileName.empty() || contents.editLock.holds(contents.fileName))
    return Kymo::eOk;
  if (!contents.editLock.acquire(contents.fileName)) {
    mFileMessage =
        "\"" + contents.fileName + "\" is open for editing in another session: opened read-only";
    return Kymo::eLockRefused;
  }
  kyRemoveStaleTemporaries(contents.fileName);
  return Kymo::eOk;
}

bool KyDbDatabase::fileChangedOnDisk() const
{
  const KyDbContents& contents = *mContents;
  // Without `lockForEditing` the answer is false whatever happened to the file.
  return contents.editing && !contents.fileName.empty() &&
         kyFileStampOf(contents.fileName) != contents.stamp;
}

Kymo::ErrorStatus KyDbDatabase::save()
{
  if (mContents->fileName.empty())
    return Kymo::eNotApplicable;
  return saveAs(mContents->fileName);
}

Kymo::ErrorStatus KyDbDatabase::getFilename(std::string& fileName) const
{
  // A drawing that was neither read nor saved gives an empty name together with eNotApplicable.
  fileName = mContents->fileName;
  return fileName.empty() ? Kymo::eNotApplicable : Kymo::eOk;
}

const std::string& KyDbDatabase::lastFileMessage() const
{
  return mFileMessage;
}

KyDbTransactionManager* KyDbDatabase::transactionManager() const
{
  return mTransactions.get();
}

KyDbUndoController* KyDbDatabase::undoController() const
{
  // A successful file read makes a new controller, so callers should ask again and not keep the
  // pointer across a read.
  return mUndo.get();
}

void KyDbDatabase::addReactor(KyDbDatabaseReactor* reactor)
{
  auto& reactors = mContents->reactors;
  // Null and repeated reactors are passed over, so one registered twice is told once, and a single
  // removal is enough.
  if (reactor && std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
    reactors.push_back(reactor);
}

void KyDbDatabase::removeReactor(KyDbDatabaseReactor* reactor)
{
  auto& reactors = mContents->reactors;
  reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

// ---- purge, audit, partial open, regeneration queue ----

namespace {
/// What the header holds on to: the current records and the drawing's
/// standard tables, dictionaries and records.
std::vector<std::uint64_t> headerReferences(const KyDbContents& contents)
{
  const KyDbHeaderVars& header = contents.header;
  std::vector<std::uint64_t> handles{header.clayer, header.celtype, header.textstyle,
                                     header.dimstyle};
  // The standard records count as held even when nothing in the drawing uses them.
  handles.insert(handles.end(), contents.wellKnown.begin(), contents.wellKnown.end());
  return handles;
}

/// The status of a purge candidate that can't be tested.
Kymo::ErrorStatus checkCandidate(const KyDbDatabase& db, KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id.database() != &db)
    return Kymo::eWrongDatabase;
  const KyDbObject* object = KyDbAccess::object(id);
  if (!object)
    return Kymo::eHandleLookupFailed;
  return object->isErased() ? Kymo::eWasErased : Kymo::eOk;
}
} // namespace

// Cuts `ids` down to the objects nothing holds on to; it erases nothing itself. A reference from
// another candidate counts as well, so a chain needs several rounds of purging and erasing.
Kymo::ErrorStatus KyDbDatabase::purge(KyDbObjectIdArray& ids) const
{
  struct Candidate {
    std::uint64_t owner;
    bool used = false;
  };
  std::unordered_map<std::uint64_t, Candidate> candidates;
  for (KyDbObjectId id : ids) {
    // An id that can't be tested ends the call before `ids` is changed.
    if (auto es = checkCandidate(*this, id); es != Kymo::eOk)
      return es;
    // A repeated id finds its entry already there, and all its copies stay or go together at the
    // end.
    candidates.emplace(id.handle().value(),
                       Candidate{KyDbAccess::object(id)->ownerId().handle().value()});
  }
  for (std::uint64_t handle : headerReferences(*mContents))
    if (auto it = candidates.find(handle); it != candidates.end())
      it->second.used = true;
  // The filer is used to learn which ids an object writes and in which way it holds them. It wants
  // a database it may change, hence the cast.
  KyDbDeepCloneFiler filer(const_cast<KyDbDatabase*>(this), KyDb::kPurgeFiler);
  mContents->objects.forEach([&](KyDbObject& object) {
    // What an erased object refers to isn't held by it any more.
    if (object.isErased())
      return;
    // Emptied for each object, so the ids noted next belong to this one alone.
    filer.clear();
    KyDbAccess::beginInternalRead(object);
    object.qdfOutFields(&filer);
    KyDbAccess::endInternalRead(object);
    const std::uint64_t self = object.handle().value();
    for (const auto& [id, kind] : filer.notedIds()) {
      auto it = candidates.find(id.handle().value());
      // References to other objects, to other drawings and from an object to itself don't count.
      if (it == candidates.end() || id.databaseSerial() != serial() || it->first == self)
        continue;
      using Kind = KyDbDeepCloneFiler::IdKind;
      // A hard pointer holds its target. Hard ownership does so only from an object other than the
      // owner on record, or else a table would keep every record in it from being purged. Soft
      // references hold nothing.
      if (kind == Kind::kHardPointer || (kind == Kind::kHardOwnership && it->second.owner != self))
        it->second.used = true;
    }
  });
  // Every id was entered above, so the lookup can't miss.
  std::erase_if(ids, [&](KyDbObjectId id) { return candidates.at(id.handle().value()).used; });
  return Kymo::eOk;
}

namespace {
/// A header reference the audit checks, and the record a fix puts in its place.
struct HeaderReference {
  const char* name;
  std::uint64_t KyDbHeaderVars::*slot;
  KyRxClass* recordClass;
  KyDbObjectId standard;
  std::string standardName;
};

KyDbObjectId standardRecord(KyDbObjectId tableId)
{
  KyDbOpenGuard<KyDbSymbolTable> table(tableId, KyDbOpenMode::eForRead);
  // Stays null when the table or its "Standard" record is missing; the header can then be reported
  // but not fixed.
  KyDbObjectId id;
  if (table)
    table->getAt(kydbGetReservedString(KyDb::kStandard, false), id);
  return id;
}

void auditHeader(KyDbDatabase& db, KyDbAuditInfo& info)
{
  const std::string standard = kydbGetReservedString(KyDb::kStandard, false);
  const HeaderReference references[] = {
      {"CLAYER", &KyDbHeaderVars::clayer, KyDbLayerTableRecord::desc(), db.layerZero(), "0"},
      {"CELTYPE", &KyDbHeaderVars::celtype, KyDbLinetypeTableRecord::desc(), db.byLayerLinetype(),
       kydbGetReservedString(KyDb::kByLayer, false)},
      {"TEXTSTYLE", &KyDbHeaderVars::textstyle, KyDbTextStyleTableRecord::desc(),
       standardRecord(db.textStyleTableId()), standard},
      {"DIMSTYLE", &KyDbHeaderVars::dimstyle, KyDbDimStyleTableRecord::desc(),
       standardRecord(db.dimStyleTableId()), standard},
  };
  KyDbHeaderVars& header = KyDbAccess::contents(db).header;
  for (const HeaderReference& reference : references) {
    std::uint64_t& slot = header.*reference.slot;
    const KyDbObject* record = KyDbAccess::object(db, slot);
    // A header entry is sound when its record is there, not erased and of the expected class.
    if (record && !record->isErased() && record->isKindOf(reference.recordClass))
      continue;
    info.errorsFound(1);
    const bool fix = info.fixErrors() && !reference.standard.isNull();
    // Printed before the slot changes, so the report names the bad reference.
    info.printError(std::string("Header ") + reference.name,
                    KyDbObjectId(db.serial(), KyDbHandle(slot)).text(), "Invalid",
                    fix ? "Set to " + reference.standardName : "");
    if (fix) {
      slot = reference.standard.handle().value();
      info.errorsFixed(1);
    }
  }
}
} // namespace

namespace {
/// An entity that breaks the readers' rules: without a layer it goes on layer
/// "0"; otherwise nothing of it can be trusted, and a fix erases it.
void auditRules(KyDbDatabase& db, KyDbObject& object, KyDbAuditInfo& info)
{
  const char* why = kydbWhyInvalid(object);
  if (!why)
    return;
  info.errorsFound(1);
  auto* entity = KyDbEntity::cast(&object);
  // Remembered before the fix, since giving the entity a layer would change the answer needed for
  // the report.
  const bool layerless = entity && entity->layerId().isNull();
  bool fixed = false;
  // A fix counts only if the step succeeded and the object is either erased or passes the rules
  // now. An entity put on layer "0" that breaks another rule as well is reported as not fixed.
  if (info.fixErrors())
    fixed = (layerless ? entity->setLayer(db.layerZero()) : object.erase()) == Kymo::eOk &&
            (object.isErased() || !kydbWhyInvalid(object));
  info.printError(object.isA()->name() + " " + object.handle().text(), why, "invalid",
                  !fixed      ? ""
                  : layerless ? "Layer 0"
                              : "Erased");
  if (fixed)
    info.errorsFixed(1);
}
} // namespace

Kymo::ErrorStatus KyDbDatabase::audit(KyDbAuditInfo* info)
{
  if (!info)
    return Kymo::eNullPtr;
  // The ids are collected first because fixes may add or erase objects, which would disturb a walk
  // over the table.
  KyDbObjectIdArray ids;
  mContents->objects.forEach([&](KyDbObject& object) {
    if (!object.isErased())
      ids.push_back(object.objectId());
  });
  // An audit that only reports opens for read, and so leaves the objects unmodified.
  const KyDbOpenMode mode = info->fixErrors() ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead;
  for (int pass : {1, 2}) {
    info->setPass(pass);
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<KyDbObject> object(id, mode);
      if (!object)
        continue; // erased by an earlier fix, or held open elsewhere
      object->audit(info);
      // The object's own audit may just have erased it, which leaves nothing to test. The rules
      // and the count belong to the first pass, so nothing is reported or counted twice.
      if (pass == 1 && !object->isErased())
        auditRules(*this, *object.get(), *info);
      if (pass == 1)
        info->incNumEntities();
    }
  }
  // Comes last, since the fixes above may have erased a record that the header names.
  auditHeader(*this, *info);
  return Kymo::eOk;
}

void KyDbDatabase::disablePartialOpen()
{
  // Meant to be called from a `partialOpenNotice` listener: the flag is cleared just before that
  // notice and read just after it.
  mPartialOpenDisabled = true;
}

bool KyDbDatabase::isPartialOpenDisabled() const
{
  return mPartialOpenDisabled;
}

KyDbObjectIdArray KyDbDatabase::takeRegenQueue()
{
  // The queue is emptied at once, so handles queued from now on go into the next one.
  const std::vector<std::uint32_t> queued = std::exchange(mContents->regenQueue, {});
  // Unmarked and filtered in one pass: a change shown by a million objects
  // queues a million handles, and each object is read once.
  KyDbObjectIdArray kept;
  kept.reserve(queued.size());
  const std::uint32_t drawing = serial();
  // Objects spread over a large heap: each is fetched some handles ahead, so
  // that the misses overlap instead of coming one after another.
  constexpr std::size_t kFetchAhead = 16;
  for (std::size_t at = 0; at < queued.size(); ++at) {
    const std::uint32_t handle = queued[at];
    if (at + kFetchAhead < queued.size())
      KyDbAccess::prefetchFlags(mContents->objects.get(queued[at + kFetchAhead]));
    // Done for missing and erased objects too; a handle left marked could not be queued again.
    mContents->objects.unmarkQueuedForRegen(handle);
    const KyDbObject* object = KyDbAccess::resident(*this, handle);
    if (object && !object->isErased())
      kept.emplace_back(drawing, KyDbHandle(handle));
  }
  return kept;
}

bool KyDbDatabase::isQueuedForRegen(KyDbObjectId id) const
{
  // The database is compared first, since the same handle may be marked in another drawing.
  return id.database() == this && mContents->objects.isMarkedQueuedForRegen(id.handle().value());
}

namespace {
/// Why the id can't be queued for regeneration; eOk when it can, with its drawing.
Kymo::ErrorStatus regenRefusal(KyDbObjectId id, KyDbDatabase*& db)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  // Handed back to the caller as well, who needs the drawing to queue in.
  db = id.database();
  if (!db)
    return Kymo::eNoDatabase;
  const KyDbObject* object = KyDbAccess::resident(*db, id.handle().value());
  if (!object)
    return Kymo::eHandleLookupFailed;
  return object->isErased() ? Kymo::eWasErased : Kymo::eOk;
}
} // namespace

void KyDbAccess::enqueueForRegen(KyDbDatabase& db, std::uint64_t handle)
{
  KyDbContents& contents = *db.mContents;
  // The object must be in the table, which callers make sure of through `regenRefusal`. The queue
  // stores 32-bit handles and so relies on the table's handles fitting in them.
  if (contents.objects.markQueuedForRegen(handle))
    contents.regenQueue.push_back(static_cast<std::uint32_t>(handle));
}

Kymo::ErrorStatus KyDbAccess::queueForRegen(KyDbObjectId id)
{
  KyDbDatabase* db = nullptr;
  if (auto es = regenRefusal(id, db); es != Kymo::eOk)
    return es;
  enqueueForRegen(*db, id.handle().value());
  return Kymo::eOk;
}

Kymo::ErrorStatus kydbQueueForRegen(const KyDbObjectIdArray& ids)
{
  KyDbDatabase* db = nullptr;
  // Every id is checked before the first is queued, so one bad id leaves all queues as they were.
  // The ids may belong to different drawings.
  for (KyDbObjectId id : ids)
    if (auto es = regenRefusal(id, db); es != Kymo::eOk)
      return es;
  for (KyDbObjectId id : ids)
    KyDbAccess::enqueueForRegen(*id.database(), id.handle().value());
  return Kymo::eOk;
}

KyDbObjectId KyDbDatabase::paperSpaceVportId() const
{
  KyDbOpenGuard<KyDbBlockTableRecord> paper(paperSpaceId(), KyDbOpenMode::eForRead);
  if (!paper)
    return {};
  // The first viewport in the order of the block is taken. Without paper space or a viewport in
  // it, the id is null.
  for (KyDbIdIterator it = paper->newIterator(); !it.done(); it.step())
    if (KyDbViewport::cast(KyDbAccess::object(it.objectId())))
      return it.objectId();
  return {};
}

bool KyDbDatabase::hasGraphicsSystemModel() const
{
  return mGraphicsSystemModel;
}

void KyDbDatabase::setGraphicsSystemModel(bool present)
{
  mGraphicsSystemModel = present;
}

bool kydbGetExtnames(const KyDbDatabase* database)
{
  // No database counts as extended names being off.
  return database && database->extnames();
}
