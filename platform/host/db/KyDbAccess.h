// KyDbAccess.h - private to the db library: a drawing's contents (object table,
// header settings, well-known handles) and the internal hands on objects.
#pragma once
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyCmColor.h"
#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyFileIO.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbSymbolTable;
class KyDbSymbolTableRecord;
class KyDbBlockTableRecord;
class KyDbEntity;
class KyRxClass;
class KyRxService;
struct KyDbUndoGroup;

/// Header settings as filed.
struct KyDbHeaderVars {
  std::uint64_t clayer = 0, celtype = 0, textstyle = 0, dimstyle = 0;
  KyCmColor cecolor;
  std::int16_t celweight = -1;
  double celtscale = 1.0, ltscale = 1.0;
  bool tilemode = true;
  std::int16_t measurement = 1, insunits = 4, lunits = 2, luprec = 4, aunits = 0, auprec = 0;
  KyGePoint3d insbase;
  double dimscale = 1.0;
  std::int16_t pdmode = 0;
  std::int16_t attmode = 1;
  std::int16_t fillmode = 1;
  double pdsize = 0.0;
  std::int16_t isolines = 4;
  double facetres = 0.5;
  /// The drawing limits (LIMMIN, LIMMAX): an A3 sheet in millimetres.
  KyGePoint3d limmin, limmax{420, 297, 0};
  /// The decimal places of new dimensions (DIMDEC).
  std::int16_t dimdec = 2;
  double elevation = 0.0, pelevation = 0.0;
  bool dispsilh = false, extnames = true, pstylemode = true;
  KyGePoint3d ucsorg;
  KyGeVector3d ucsxdir{1, 0, 0}, ucsydir{0, 1, 0};
};

/// Objects by handle, in pages so that sparse handles cost little and lookups stay O(1).
/// While the table holds objects of a module's classes it keeps a dependency on
/// the module's service, so the module stays loaded as long as their code is needed.
class KyDbObjectTable {
public:
  /// Handles at or above this are refused (a file that names one is damaged).
  static constexpr std::uint64_t kHandleLimit = std::uint64_t(1) << 32;
  static_assert(kHandleLimit - 1 <= UINT32_MAX, "objects keep their handle in 32 bits");

  KyDbObject* get(std::uint64_t handle) const;
  /// Stores the object; false when the handle is taken or out of range.
  bool put(std::uint64_t handle, std::unique_ptr<KyDbObject> object);
  /// Trades the objects under two handles (both present).
  void swap(std::uint64_t a, std::uint64_t b);
  /// Puts the object under the handle in place of the one there (present),
  /// which it answers.
  std::unique_ptr<KyDbObject> replace(std::uint64_t handle, std::unique_ptr<KyDbObject> object);
  void forEach(const std::function<void(KyDbObject&)>& visit) const;
  /// `forEach` inline, for walks where a call through a function object for
  /// each object would cost as much as the visit: a save's.
  template <class Visit> void forEachInline(Visit&& visit) const
  {
    for (const auto& page : mPages)
      if (page)
        for (const auto& object : page->objects)
          if (object)
            visit(*object);
  }
  /// Marks the handle (of an object held here) as queued for regeneration;
  /// false when it was already. The mark stays with the handle, not the object.
  bool markQueuedForRegen(std::uint64_t handle);
  void unmarkQueuedForRegen(std::uint64_t handle);
  bool isMarkedQueuedForRegen(std::uint64_t handle) const;
  std::size_t size() const { return mCount; }
  void clear();
  ~KyDbObjectTable() { clear(); }

private:
  /// A service this table depends on, found again by name when released: a
  /// module unloaded by force has taken its service with it.
  struct Dependency {
    std::string name;
    KyRxService* service;
  };
  void dependOnClassOf(const KyDbObject& object);
  void releaseDependencies();

  static constexpr unsigned kPageBits = 10;
  static constexpr std::uint64_t kSlotMask = (std::uint64_t(1) << kPageBits) - 1;
  /// A million objects queued for regeneration cost a bit each, in pages
  /// already in memory, where a set of their ids would take new memory.
  struct Page {
    std::array<std::unique_ptr<KyDbObject>, std::size_t(1) << kPageBits> objects;
    std::bitset<std::size_t(1) << kPageBits> queuedForRegen;
  };
  std::vector<std::unique_ptr<Page>> mPages;
  std::size_t mCount = 0;
  /// Classes whose module is already depended on: every object put asks.
  std::unordered_set<const KyRxClass*> mClassesSeen;
  std::vector<Dependency> mDependencies;
};

/// Handles the drawing keeps at hand.
enum class KyDbWellKnown : int {
  eBlockTable,
  eLayerTable,
  eLinetypeTable,
  eTextStyleTable,
  eDimStyleTable,
  eRegAppTable,
  eUcsTable,
  eViewTable,
  eViewportTable,
  eNamedObjects,
  ePlotStyleNames,
  eModelSpace,
  ePaperSpace,
  eLayerZero,
  eByLayer,
  eByBlock,
  eContinuous,
  eCount
};

struct KyDbContents {
  std::uint32_t serial = 0;
  KyDbObjectTable objects;
  std::uint64_t handseed = 1;
  KyDbHeaderVars header;
  std::array<std::uint64_t, int(KyDbWellKnown::eCount)> wellKnown{};
  std::string fileName;
  /// Open for editing: its file is locked, and saves check it for other writers.
  bool editing = false;
  KyFileLock editLock;
  /// The file as this drawing last read or wrote it.
  KyFileStamp stamp;
  /// The drawing version of the file it was read from: a native file's own,
  /// the current one for a DXF file and a new drawing.
  int readDrawingVersion = kydbDrawingVersion;
  /// The saves since it was read or made.
  int saveCount = 0;
  /// The preview image saved with the drawing (PNG bytes), as read or made.
  std::string thumbnail;
  /// A save keeps `thumbnail` as it is rather than the host bringing it up to date.
  bool retainOriginalThumbnail = false;
  /// Handles of the records DXF writes around a block's entities (BLOCK, ENDBLK)
  /// and after an entity's vertices or attributes (SEQEND), by the owner's
  /// handle: kept from the file read, made at the first save.
  std::unordered_map<std::uint64_t, std::array<std::uint64_t, 2>> dxfMarkers;
  /// Objects being read or restored: changes are not recorded for undo.
  bool suppressUndo = false;
  /// Set while a recover reads the file: the readers keep what they can.
  bool salvage = false;
  /// While a file is read: reads the object of a handle not read yet, so that
  /// an object may open those it refers to whatever their place in the file.
  std::function<KyDbObject*(std::uint64_t)> readAhead;
  std::vector<KyDbDatabaseReactor*> reactors;
  /// Handles of the objects to be drawn anew, oldest first, each once: the
  /// object table marks them. Four bytes each, as a million may be queued.
  std::vector<std::uint32_t> regenQueue;
  /// The drawings the external-reference blocks show while loaded, by block
  /// handle; a nested reference's block shares its drawing with the block of
  /// the drawing that carries it.
  std::unordered_map<std::uint64_t, std::shared_ptr<KyDbDatabase>> xrefDatabases;
  /// What the load of each of those drawings made of its objects here, by
  /// block handle: (handle there, handle here). A bind maps them on.
  std::unordered_map<std::uint64_t, std::vector<std::pair<std::uint64_t, std::uint64_t>>>
      xrefLoadedHandles;
  ~KyDbContents();
};

/// Calls `visit` on each reactor of a copy of the list, taken first because a
/// reactor may add or remove reactors while told. A short list is copied on
/// the stack: a change relayed to a million objects tells each several times.
template <class Reactors, class Visit>
void kydbTellEach(const Reactors& reactors, const Visit& visit)
{
  using Reactor = std::remove_pointer_t<std::ranges::range_value_t<Reactors>>;
  constexpr std::size_t kOnStack = 8;
  const std::size_t count = std::ranges::size(reactors);
  if (count > kOnStack) {
    for (Reactor* reactor : std::vector<Reactor*>(reactors.begin(), reactors.end()))
      visit(*reactor);
    return;
  }
  if (count == 1) {
    Reactor* only = *reactors.begin(); // the copy of a list of one
    visit(*only);
    return;
  }
  std::array<Reactor*, kOnStack> copy{};
  std::copy_n(reactors.begin(), count, copy.begin());
  for (Reactor* reactor : std::span(copy.data(), count))
    visit(*reactor);
}

/// The library's own hands on objects and databases.
struct KyDbAccess {
  static KyDbContents& contents(const KyDbDatabase& db) { return *db.mContents; }
  static KyDbObject* object(const KyDbDatabase& db, std::uint64_t handle)
  {
    return db.mContents->objects.get(handle);
  }
  static KyDbObject* object(KyDbObjectId id);
  /// The object of the handle, read now when the file being read holds it further on.
  static KyDbObject* resident(const KyDbDatabase& db, std::uint64_t handle);
  static void setXrefBlockId(KyDbDatabase& db, KyDbObjectId block) { db.mXrefBlockId = block; }
  static void attach(KyDbObject& object, KyDbDatabase* db, std::uint64_t handle)
  {
    object.mDatabase = db;
    object.mHandle = static_cast<std::uint32_t>(handle);
  }
  static void setOwner(KyDbObject& object, std::uint64_t owner) { object.mOwner = owner; }
  static void setErased(KyDbObject& object, bool erased);
  /// Asks the cache for the line of the object's state flags; nothing for null.
  static void prefetchFlags(const KyDbObject* object)
  {
    if (object)
      __builtin_prefetch(&object->mFlags);
  }
  /// Write access for the library's own reads and restores, without notifications.
  static void beginInternalWrite(KyDbObject& object) { object.mFlags |= KyDbObject::kWriter; }
  static void endInternalWrite(KyDbObject& object)
  {
    object.mFlags &= ~(KyDbObject::kWriter | KyDbObject::kModified);
  }
  static void beginInternalRead(KyDbObject& object) { ++object.mReaders; }
  static void endInternalRead(KyDbObject& object) { --object.mReaders; }
  /// Closes a write-open object without notifications (transaction abort).
  static void cancel(KyDbObject& object);
  static Kymo::ErrorStatus open(KyDbObject& object, KyDbOpenMode mode, bool openErased);
  /// Counts a notify-open made while the object is open for write: its close
  /// ends it, not the write.
  static void openedForNotifyDuringWrite(KyDbObject& object);
  /// Counts a read-open (or a notify-open) of an object not open for write.
  static void openedForReadOrNotify(KyDbObject& object, bool notify);
  static bool isUndoOff(const KyDbObject& object) { return object.mFlags & KyDbObject::kUndoOff; }
  // Inlined: a change relayed to a million objects tells each several times.
  template <class Notify> static void notifyDatabase(const KyDbObject& object, const Notify& notify)
  {
    if (object.mDatabase)
      kydbTellEach(object.mDatabase->mContents->reactors, notify);
  }
  template <class Notify> static void notifyObject(const KyDbObject& object, const Notify& notify)
  {
    if (KyDbObjectReactor* lone = object.mExtras.loneReactor())
      notify(*lone);
    else if (object.mExtras.get())
      kydbTellEach(reactors(object), notify);
  }
  /// What watches an object read but not kept (a reader's refusal) hears that it goes.
  static void sayGoodbye(const KyDbObject& object)
  {
    notifyObject(object, [&object](KyDbObjectReactor& r) { r.goodbye(&object); });
  }
  /// The transient reactors of an object that keeps them in its extras.
  static std::span<KyDbObjectReactor* const> reactors(const KyDbObject& object);
  /// Hands the id-serial of a database over to a new one (after a file read).
  static void setSerial(KyDbDatabase& db, std::uint32_t serial);
  static std::uint32_t newSerial();
  static void swapContents(KyDbDatabase& db, std::unique_ptr<KyDbContents>& contents)
  {
    db.mContents.swap(contents);
  }
  static KyDbObjectId wellKnown(const KyDbDatabase& db, KyDbWellKnown which);
  /// `KyDbDatabase::addObject` without the close: the object joins, open for write.
  static Kymo::ErrorStatus addNew(KyDbDatabase& db, std::unique_ptr<KyDbObject> object,
                                  KyDbObjectId& id, KyDbObjectId owner);
  /// Closes an object that `addNew` added, as its creator would.
  static void closeNew(KyDbObject& object);
  /// Adds the object as it is (no database defaults), under the next handle.
  static Kymo::ErrorStatus addResident(KyDbDatabase& db, std::unique_ptr<KyDbObject> object,
                                       KyDbObjectId& id, std::uint64_t owner);
  static void setHandle(KyDbObject& object, std::uint64_t handle)
  {
    object.mHandle = static_cast<std::uint32_t>(handle);
  }
  /// Membership and xdata as a file reader rebuilds them (no checks, no undo).
  static void appendRecord(KyDbSymbolTable& table, std::uint64_t handle);
  static void appendEntity(KyDbBlockTableRecord& block, std::uint64_t handle);
  /// The entities an entity owns, in its order (attributes, vertices); null for
  /// classes that own none.
  static const std::vector<std::uint64_t>* ownedEntities(const KyDbEntity& owner);
  /// Whether the entity was given a layer, in a drawing or before it joins one.
  static bool hasLayer(const KyDbEntity& entity);
  /// Gives the entity to its owner; false when the owner doesn't take that kind.
  static bool appendOwned(KyDbEntity& owner, KyDbEntity& owned);
  static void setXData(KyDbObject& object, std::vector<KyDbDxfItem> xdata);
  /// `kydbSaveAs` (KyDbSaveVersion.h): a save for a drawing version.
  static Kymo::ErrorStatus saveAs(KyDbDatabase& db, const std::string& fileName,
                                  bool overwriteChanged, int drawingVersion);
  /// Puts a save's replacement in the original's place: its handle, owner,
  /// extension dictionary and persistent reactors, and its xdata when `withXData`.
  static void standIn(KyDbObject& replacement, const KyDbObject& original, bool withXData);
  /// The persistent reactors of two objects trading ids stay with the ids.
  static void tradePersistentReactors(KyDbObject& a, KyDbObject& b);
  /// Cloning (KyDbClone.cpp): a record renamed without checks, a block's entity
  /// list, the external-reference state (a KyDb::XrefStatus).
  static void setRecordName(KyDbSymbolTableRecord& record, const std::string& name);
  static std::vector<std::uint64_t>& entities(KyDbBlockTableRecord& block);
  static const std::vector<std::uint64_t>& entities(const KyDbBlockTableRecord& block);
  static void setXrefStatus(KyDbBlockTableRecord& block, int status);
  /// `kydbQueueForRegen` of one id, without a list to make.
  static Kymo::ErrorStatus queueForRegen(KyDbObjectId id);
  /// Queues a handle of the drawing already checked, once.
  static void enqueueForRegen(KyDbDatabase& db, std::uint64_t handle);
};

/// Undo journal hooks (KyDbTransactionManager.cpp).
/// The group a change is recorded in now: the top transaction's, else the open
/// undo group's while recording; null when nothing records.
KyDbUndoGroup* kydbRecordingGroup(KyDbDatabase& db);
void kydbRecordChange(KyDbDatabase& db, KyDbObject& object);
void kydbRecordCreation(KyDbDatabase& db, std::uint64_t handle);
/// Notes that the entity made in this change joined the end of the block's list.
void kydbRecordJoin(KyDbDatabase& db, std::uint64_t block, std::uint64_t entity);
/// Lets the external-reference block show the drawing (null: none, and
/// nothing its load mapped either); what it showed and what that load mapped
/// are kept for undo, so change the mapping only after this call.
void kydbSetXrefDatabase(KyDbDatabase& db, std::uint64_t block,
                         std::shared_ptr<KyDbDatabase> shown);

/// Owned objects filed natively: a count and hard-ownership ids (a file leaves
/// out erased ones). Reading keeps the handles unchanged on error.
void kydbWriteOwned(KyDbQdfFiler* filer, const KyDbObject& owner,
                    const std::vector<std::uint64_t>& handles);
Kymo::ErrorStatus kydbReadOwned(KyDbQdfFiler* filer, std::vector<std::uint64_t>& handles);

/// The named-objects dictionary as the host keeps it, for a new drawing or one
/// just read: other programs' and earlier files' names of the host's dictionaries
/// become the host's, and the plot style names a dictionary with "Normal" as its
/// default (KyDbDatabase.cpp).
void kydbCompleteNamedObjects(KyDbDatabase& db);

/// Native file (KyDbQdfFile.cpp). Reading fills the database's current contents,
/// which the caller has made fresh and restores when reading fails. Writing for
/// an older drawing version saves what objects give in their place for it.
Kymo::ErrorStatus kydbWriteQdf(const KyDbDatabase& db, const std::string& fileName,
                               std::string& message, int drawingVersion = kydbDrawingVersion);
Kymo::ErrorStatus kydbReadQdf(KyDbDatabase& db, std::span<const std::uint8_t> bytes,
                              std::string& message);
/// Reads `size` bytes at `offset` of a file into `into`; false when they can't be read.
using KyDbReadAt = std::function<bool(std::uint64_t offset, std::uint8_t* into, std::size_t size)>;
/// The native file of `size` bytes read through `readAt` as its parts are
/// needed, never whole in memory; eCantOpenFile when a read fails.
Kymo::ErrorStatus kydbReadQdf(KyDbDatabase& db, std::uint64_t size, const KyDbReadAt& readAt,
                              std::string& message);
/// DXF file (KyDbDxfFile.cpp), under the same rules as the native file.
Kymo::ErrorStatus kydbWriteDxf(const KyDbDatabase& db, const std::string& fileName,
                               std::string& message);
/// DXF text streamed to `out` through a buffer of about a megabyte; eCantOpenFile
/// when the stream fails.
Kymo::ErrorStatus kydbWriteDxf(const KyDbDatabase& db, std::ostream& out, std::string& message);
Kymo::ErrorStatus kydbReadDxf(KyDbDatabase& db, std::string_view text, std::string& message);
/// Reads DXF text as a source hands it over (up to `room` bytes at `into`; 0
/// at its end): the text is never whole in memory. `restart`, when given,
/// hands a source of the same text from its start, for a file whose header
/// has no handle seed.
Kymo::ErrorStatus
kydbReadDxfStream(KyDbDatabase& db, std::function<std::size_t(char* into, std::size_t room)> source,
                  std::string& message,
                  std::function<std::function<std::size_t(char*, std::size_t)>()> restart = {});
/// The DXF text of the drawing.
Kymo::ErrorStatus kydbDxfText(const KyDbDatabase& db, std::string& text, std::string& message);
