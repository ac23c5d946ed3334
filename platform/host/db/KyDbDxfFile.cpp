// KyDbDxfFile.cpp - the drawing as an ASCII DXF file: sections HEADER, CLASSES,
// TABLES, BLOCKS, ENTITIES and OBJECTS. Objects of classes that refuse DXF
// filing go out as proxy records carrying their native image; records of
// classes that aren't loaded come back as proxies and go out unchanged.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "KyDb2dPolyline.h"
#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbDxfTextFiler.h"
#include "KyDbPolyFaceMesh.h"
#include "KyDbProxy.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"

namespace {
constexpr int kFirstClassNumber = 500;
constexpr const char* kProxyObjectName = "ACAD_PROXY_OBJECT";
constexpr const char* kProxyEntityName = "ACAD_PROXY_ENTITY";
constexpr const char* kPlotStyleNamesKey = "KY_PLOTSTYLENAME";

/// Record types every DXF reader knows; classes of other names are listed in CLASSES.
bool isStandardRecordName(const std::string& name)
{
  static const std::unordered_set<std::string> names = {
      "LINE",    "CIRCLE", "ARC",          "TEXT",           "ATTRIB",        "ATTDEF",
      "POINT",   "INSERT", "LWPOLYLINE",   "POLYLINE",       "VERTEX",        "SEQEND",
      "ELLIPSE", "SPLINE", "3DFACE",       "SOLID",          "TRACE",         "HATCH",
      "3DSOLID", "REGION", "BODY",         "MTEXT",          "DIMENSION",     "VIEWPORT",
      "RAY",     "XLINE",  "LEADER",       "DICTIONARY",     "XRECORD",       "TABLE",
      "LAYER",   "LTYPE",  "STYLE",        "DIMSTYLE",       "APPID",         "UCS",
      "VIEW",    "VPORT",  "BLOCK_RECORD", kProxyObjectName, kProxyEntityName};
  return names.count(name) > 0;
}

/// One row of the CLASSES section.
struct ClassRow {
  std::string dxfName, className, appName;
  int proxyFlags = 0;
  bool entity = false;
  int count = 0;
  bool wasProxy = false;
};

// Other programs name their subclass markers with their own prefix; the host's
// records read them under its names.
constexpr std::string_view kForeignMarkerPrefix = "AcDb";

/// The handle of a group 5 (text) or 105; 0 when it is malformed.
std::uint64_t handleOf(const KyDbDxfItem& item)
{
  if (const auto* handle = std::get_if<KyDbHandle>(&item.value))
    return handle->value();
  return KyDbHandle::fromText(item.asString()).value_or(KyDbHandle()).value();
}

bool isProxyRecordName(const std::string& name)
{
  return name == kProxyObjectName || name == kProxyEntityName;
}

/// Runs a function on an object of the drawing opened for read by the library.
template <class F> auto withRead(KyDbObject& object, F f)
{
  KyDbAccess::beginInternalRead(object);
  auto result = f();
  KyDbAccess::endInternalRead(object);
  return result;
}

// ======================================================================
// writing
// ======================================================================

class Writer {
public:
  /// Writes to `out`, or through it as a buffer to the sink when there is one.
  Writer(const KyDbDatabase& db, std::string& out, std::ostream* sink = nullptr)
      : mDb(db), mContents(KyDbAccess::contents(db)),
        mFiler(const_cast<KyDbDatabase*>(&db), out, sink)
  {
  }
  Kymo::ErrorStatus run(std::string& message);

private:
  enum class Mode { eNative, eProxy, eGroups };
  KyDbObject* get(std::uint64_t handle) const
  {
    KyDbObject* object = mContents.objects.get(handle);
    return object && !object->isErased() ? object : nullptr;
  }
  void plan();
  int classNumberOf(const KyDbObject& object, bool wasProxy);
  void group(int code, std::string_view text) { mFiler.writeString(code, text); }
  /// Group 5 carries a handle as text; dimension styles carry theirs in 105.
  void writeHandle(KyDbHandle handle, bool dimStyle = false)
  {
    if (dimStyle)
      mFiler.writeHandle(105, handle);
    else
      group(5, handle.text());
  }
  void writeHeader();
  void writeClasses();
  void writeTables();
  void writeBlocks();
  void writeEntities(const KyDbBlockTableRecord& block);
  /// The live entities the entity owns, in the owner's order where it keeps one.
  std::vector<std::uint64_t> ownedBy(const KyDbEntity& owner) const;
  void writeObjects();
  void writeObject(KyDbObject& object);
  std::vector<std::uint64_t> liveHandles(KyDbIdIterator it) const;

  const KyDbDatabase& mDb;
  KyDbContents& mContents;
  KyDbDxfTextWriter mFiler;
  std::vector<ClassRow> mClasses;
  std::unordered_map<std::string, int> mClassIndex;
  std::unordered_map<const KyRxClass*, int> mClassSlots;
  std::unordered_map<std::uint64_t, std::pair<Mode, int>> mModes;
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> mSubEntities;
  std::string mMessage;
};

int Writer::classNumberOf(const KyDbObject& object, bool wasProxy)
{
  const KyDbProxyClassInfo* proxy = kydbProxyClassOf(object);
  // Most objects are of a class seen before: count them without building a row.
  if (auto known = proxy ? mClassSlots.end() : mClassSlots.find(object.isA());
      known != mClassSlots.end()) {
    ++mClasses[std::size_t(known->second)].count;
    return kFirstClassNumber + known->second;
  }
  ClassRow row;
  if (proxy)
    row = {proxy->dxfName, proxy->className, proxy->appName, proxy->proxyFlags};
  else
    row = {object.isA()->dxfName(), object.isA()->name(), object.isA()->appName(),
           object.isA()->proxyFlags()};
  if (row.dxfName.empty())
    row.dxfName = row.className;
  row.entity = KyDbEntity::cast(&object) != nullptr;
  row.wasProxy = wasProxy;
  auto [slot, added] = mClassIndex.emplace(row.className, int(mClasses.size()));
  if (added)
    mClasses.push_back(std::move(row));
  if (!proxy)
    mClassSlots.emplace(object.isA(), slot->second);
  ++mClasses[slot->second].count;
  return kFirstClassNumber + slot->second;
}

// Decides per object how it goes out: classes that every reader knows natively,
// others through their own DXF filing when they accept the file filer, else as proxies.
void Writer::plan()
{
  std::string scratch;
  KyDbDxfTextWriter trial(const_cast<KyDbDatabase*>(&mDb), scratch);
  std::unordered_map<KyRxClass*, bool> accepts;
  mContents.objects.forEach([&](KyDbObject& object) {
    if (object.isErased())
      return;
    const std::uint64_t handle = object.handle().value();
    if (KyDbEntity::cast(&object))
      if (KyDbObject* owner = get(object.ownerId().handle().value());
          owner && KyDbEntity::cast(owner))
        mSubEntities[owner->handle().value()].push_back(handle);
    if (const KyDbProxyImage* image = kydbProxyImageOf(object)) {
      const Mode mode = image->dxfGroups.empty() ? Mode::eProxy : Mode::eGroups;
      mModes[handle] = {mode, classNumberOf(object, true)};
      return;
    }
    KyRxClass* cls = object.isA();
    if (isStandardRecordName(cls->dxfName()))
      return;
    // Whether a class files itself to a file filer is the class's answer: one
    // trial per class keeps planning linear in the drawing's size.
    auto [verdict, first] = accepts.emplace(cls, false);
    if (first) {
      scratch.clear();
      trial.resetFilerStatus();
      verdict->second = !cls->dxfName().empty() &&
                        withRead(object, [&] { return object.dxfOutFields(&trial); }) == Kymo::eOk;
    }
    const int number = classNumberOf(object, false);
    if (!verdict->second)
      mModes[handle] = {Mode::eProxy, number};
  });
}

void Writer::writeHeader()
{
  const KyDbHeaderVars& h = mContents.header;
  auto var = [&](const char* name) { group(9, name); };
  auto recordName = [&](std::uint64_t handle) {
    auto* record = KyDbSymbolTableRecord::cast(mContents.objects.get(handle));
    return record ? record->getName() : std::string();
  };
  group(0, "SECTION");
  group(2, "HEADER");
  var("$ACADVER");
  group(1, "AC1018");
  var("$HANDSEED");
  writeHandle(KyDbHandle(mContents.handseed));
  var("$INSBASE");
  mFiler.writePoint3d(10, h.insbase);
  const std::pair<const char*, int> shorts[] = {
      {"$MEASUREMENT", h.measurement}, {"$INSUNITS", h.insunits}, {"$LUNITS", h.lunits},
      {"$LUPREC", h.luprec},           {"$AUNITS", h.aunits},     {"$AUPREC", h.auprec},
      {"$PDMODE", h.pdmode},           {"$ISOLINES", h.isolines}, {"$TILEMODE", h.tilemode},
      {"$DISPSILH", h.dispsilh}};
  for (const auto& [name, value] : shorts) {
    var(name);
    mFiler.writeInt16(70, static_cast<std::int16_t>(value));
  }
  const std::pair<const char*, double> reals[] = {{"$CELTSCALE", h.celtscale},
                                                  {"$LTSCALE", h.ltscale},
                                                  {"$DIMSCALE", h.dimscale},
                                                  {"$PDSIZE", h.pdsize},
                                                  {"$FACETRES", h.facetres}};
  for (const auto& [name, value] : reals) {
    var(name);
    mFiler.writeDouble(40, value);
  }
  var("$CLAYER");
  group(8, recordName(h.clayer));
  var("$CELTYPE");
  group(6, recordName(h.celtype));
  var("$TEXTSTYLE");
  group(7, recordName(h.textstyle));
  var("$DIMSTYLE");
  group(2, recordName(h.dimstyle));
  var("$CECOLOR");
  mFiler.writeInt16(62, static_cast<std::int16_t>(h.cecolor.colorIndex()));
  if (h.cecolor.isByColor())
    mFiler.writeInt32(420, static_cast<std::int32_t>(h.cecolor.entityColor().value() & 0xFFFFFF));
  var("$CELWEIGHT");
  mFiler.writeInt16(370, h.celweight);
  var("$EXTNAMES");
  mFiler.writeBool(290, h.extnames);
  var("$PSTYLEMODE");
  mFiler.writeBool(290, h.pstylemode);
  var("$UCSORG");
  mFiler.writePoint3d(10, h.ucsorg);
  var("$UCSXDIR");
  mFiler.writeVector3d(10, h.ucsxdir);
  var("$UCSYDIR");
  mFiler.writeVector3d(10, h.ucsydir);
  group(0, "ENDSEC");
}

void Writer::writeClasses()
{
  group(0, "SECTION");
  group(2, "CLASSES");
  for (const ClassRow& row : mClasses) {
    group(0, "CLASS");
    group(1, row.dxfName);
    group(2, row.className);
    group(3, row.appName);
    mFiler.writeInt32(90, row.proxyFlags);
    mFiler.writeInt32(91, row.count);
    mFiler.writeInt16(280, row.wasProxy ? 1 : 0);
    mFiler.writeInt16(281, row.entity ? 1 : 0);
  }
  group(0, "ENDSEC");
}

std::vector<std::uint64_t> Writer::liveHandles(KyDbIdIterator it) const
{
  std::vector<std::uint64_t> handles;
  for (; !it.done(); it.step())
    if (get(it.objectId().handle().value()))
      handles.push_back(it.objectId().handle().value());
  return handles;
}

void Writer::writeTables()
{
  using W = KyDbWellKnown;
  group(0, "SECTION");
  group(2, "TABLES");
  for (W which :
       {W::eViewportTable, W::eLinetypeTable, W::eLayerTable, W::eTextStyleTable, W::eViewTable,
        W::eUcsTable, W::eRegAppTable, W::eDimStyleTable, W::eBlockTable}) {
    auto* table = KyDbSymbolTable::cast(get(mContents.wellKnown[int(which)]));
    if (!table)
      continue;
    const std::string type = table->recordClass()->dxfName();
    group(0, "TABLE");
    group(2, type);
    writeHandle(table->handle());
    withRead(*table, [&] { return table->dxfOutFields(&mFiler); });
    for (std::uint64_t handle : liveHandles(table->newIterator()))
      writeObject(*get(handle));
    group(0, "ENDTAB");
  }
  group(0, "ENDSEC");
}

void Writer::writeEntities(const KyDbBlockTableRecord& block)
{
  for (std::uint64_t handle : liveHandles(block.newIterator())) {
    KyDbObject& entity = *get(handle);
    writeObject(entity);
    auto* owner = KyDbEntity::cast(&entity);
    const std::vector<std::uint64_t> owned = ownedBy(*owner);
    if (owned.empty())
      continue;
    for (std::uint64_t sub : owned)
      writeObject(*get(sub));
    group(0, "SEQEND");
    mFiler.writeObjectId(330, entity.objectId());
    mFiler.writeSubclassMarker("KyDbEntity");
    group(8, owner->layer());
  }
}

std::vector<std::uint64_t> Writer::ownedBy(const KyDbEntity& owner) const
{
  std::vector<std::uint64_t> owned;
  if (const std::vector<std::uint64_t>* kept = KyDbAccess::ownedEntities(owner))
    std::copy_if(kept->begin(), kept->end(), std::back_inserter(owned),
                 [this](std::uint64_t handle) { return get(handle) != nullptr; });
  else if (auto found = mSubEntities.find(owner.handle().value()); found != mSubEntities.end())
    owned = found->second;
  return owned;
}

void Writer::writeBlocks()
{
  auto* blocks = KyDbSymbolTable::cast(get(mContents.wellKnown[int(KyDbWellKnown::eBlockTable)]));
  group(0, "SECTION");
  group(2, "BLOCKS");
  for (std::uint64_t handle :
       blocks ? liveHandles(blocks->newIterator()) : std::vector<std::uint64_t>()) {
    auto* block = KyDbBlockTableRecord::cast(get(handle));
    if (!block)
      continue;
    auto marker = [&](const char* name) {
      mFiler.writeObjectId(330, block->objectId());
      mFiler.writeSubclassMarker("KyDbEntity");
      group(8, "0");
      mFiler.writeSubclassMarker(name);
    };
    group(0, "BLOCK");
    marker("KyDbBlockBegin");
    group(2, block->getName());
    mFiler.writeInt16(70, static_cast<std::int16_t>((block->isAnonymous() ? 1 : 0) |
                                                    (block->isFromExternalReference() ? 4 : 0)));
    mFiler.writePoint3d(10, block->origin());
    group(3, block->getName());
    group(1, block->pathName());
    if (!block->isLayout())
      withRead(*block, [&] {
        writeEntities(*block);
        return 0;
      });
    group(0, "ENDBLK");
    marker("KyDbBlockEnd");
  }
  group(0, "ENDSEC");
}

void Writer::writeObjects()
{
  group(0, "SECTION");
  group(2, "OBJECTS");
  const std::uint64_t root = mContents.wellKnown[int(KyDbWellKnown::eNamedObjects)];
  if (KyDbObject* named = get(root))
    writeObject(*named);
  mContents.objects.forEach([&](KyDbObject& object) {
    if (!object.isErased() && object.handle().value() != root && !KyDbEntity::cast(&object) &&
        !KyDbSymbolTable::cast(&object) && !KyDbSymbolTableRecord::cast(&object))
      writeObject(object);
  });
  group(0, "ENDSEC");
}

void Writer::writeObject(KyDbObject& object)
{
  if (mFiler.filerStatus() != Kymo::eOk)
    return;
  KyDbAccess::beginInternalRead(object);
  auto found = mModes.find(object.handle().value());
  const Mode mode = found == mModes.end() ? Mode::eNative : found->second.first;
  const bool entity = KyDbEntity::cast(&object) != nullptr;
  const KyDbProxyClassInfo* proxyClass = kydbProxyClassOf(object);
  if (mode == Mode::eGroups)
    group(0, proxyClass->dxfName);
  else if (mode == Mode::eProxy)
    group(0, entity ? kProxyEntityName : kProxyObjectName);
  else
    group(0, object.isA()->dxfName());
  writeHandle(object.handle(), KyDbDimStyleTableRecord::cast(&object) != nullptr);
  Kymo::ErrorStatus es = Kymo::eOk;
  if (mode == Mode::eNative) {
    es = object.dxfOutFields(&mFiler);
  } else if (mode == Mode::eGroups) {
    for (const KyDbDxfItem& item : kydbProxyImageOf(object)->dxfGroups)
      mFiler.writeItem(item);
  } else {
    es = entity ? static_cast<KyDbEntity&>(object).KyDbEntity::dxfOutFields(&mFiler)
                : object.KyDbObject::dxfOutFields(&mFiler);
    KyDbProxyImage image;
    if (es == Kymo::eOk)
      es = kydbMakeProxyImage(object, KyDb::kFileFiler, image);
    if (es == Kymo::eOk)
      es = kydbDxfOutProxyImage(&mFiler, image, entity, found->second.second);
  }
  for (const KyDbDxfItem& item : object.xDataItems())
    mFiler.writeItem(item);
  KyDbAccess::endInternalRead(object);
  if (es != Kymo::eOk && mFiler.filerStatus() == Kymo::eOk)
    mFiler.setError(es, "object " + object.handle().text() + " (" + object.isA()->name() +
                            ") can't be written");
}

Kymo::ErrorStatus Writer::run(std::string& message)
{
  plan();
  writeHeader();
  writeClasses();
  writeTables();
  writeBlocks();
  group(0, "SECTION");
  group(2, "ENTITIES");
  for (KyDbWellKnown space : {KyDbWellKnown::eModelSpace, KyDbWellKnown::ePaperSpace})
    if (auto* block = KyDbBlockTableRecord::cast(get(mContents.wellKnown[int(space)])))
      withRead(*block, [&] {
        writeEntities(*block);
        return 0;
      });
  group(0, "ENDSEC");
  writeObjects();
  group(0, "EOF");
  mFiler.flush();
  message = mFiler.errorMessage();
  return mFiler.filerStatus();
}

// ======================================================================
// reading
// ======================================================================

/// The symbol tables of a drawing: the DXF name of their records, the handle
/// the drawing keeps of them, and a new empty table.
struct TableKind {
  const char* type;
  KyDbWellKnown which;
  std::unique_ptr<KyDbObject> (*make)();
};
template <class T> std::unique_ptr<KyDbObject> makeTable()
{
  return std::make_unique<T>();
}
constexpr TableKind kTableKinds[] = {
    {"VPORT", KyDbWellKnown::eViewportTable, makeTable<KyDbViewportTable>},
    {"LTYPE", KyDbWellKnown::eLinetypeTable, makeTable<KyDbLinetypeTable>},
    {"LAYER", KyDbWellKnown::eLayerTable, makeTable<KyDbLayerTable>},
    {"STYLE", KyDbWellKnown::eTextStyleTable, makeTable<KyDbTextStyleTable>},
    {"VIEW", KyDbWellKnown::eViewTable, makeTable<KyDbViewTable>},
    {"UCS", KyDbWellKnown::eUcsTable, makeTable<KyDbUCSTable>},
    {"APPID", KyDbWellKnown::eRegAppTable, makeTable<KyDbRegAppTable>},
    {"DIMSTYLE", KyDbWellKnown::eDimStyleTable, makeTable<KyDbDimStyleTable>},
    {"BLOCK_RECORD", KyDbWellKnown::eBlockTable, makeTable<KyDbBlockTable>}};

class Reader {
public:
  Reader(KyDbDatabase& db, std::string_view text)
      : mDb(db), mContents(KyDbAccess::contents(db)), mText(text, db.serial())
  {
  }
  Kymo::ErrorStatus run(std::string& message);

private:
  Kymo::ErrorStatus fail(const std::string& why, std::size_t line = 0);
  Kymo::ErrorStatus readRecord();
  Kymo::ErrorStatus readSection(const std::string& name);
  Kymo::ErrorStatus readHeader();
  Kymo::ErrorStatus readClasses();
  Kymo::ErrorStatus readTables();
  Kymo::ErrorStatus readBlocks();
  Kymo::ErrorStatus readEntities();
  Kymo::ErrorStatus readObjects();
  /// Makes an object of the current record and puts it in the drawing.
  Kymo::ErrorStatus readObject(bool entity, KyDbObject*& made);
  Kymo::ErrorStatus readEntity(std::uint64_t block);
  std::unique_ptr<KyDbObject> makeFromProxyRecord(bool entity, KyDbDxfMemoryFiler& filer,
                                                  std::uint64_t handle, Kymo::ErrorStatus& es);
  std::unique_ptr<KyDbObject> makeGroupsProxy(bool entity, std::vector<KyDbDxfItem> groups,
                                              std::uint64_t handle);
  /// The class of the current record: classes that share its name are told
  /// apart by the subclass markers.
  KyRxClass* classOfRecord() const;
  std::uint64_t takeHandle(std::uint64_t fileHandle);
  void attach(KyDbObject& object, std::uint64_t handle);
  void noteWellKnown(const KyDbObject& object);
  /// Creates what the drawing needs and the file didn't have.
  void completeTables();
  void completeDrawing();
  std::uint64_t ensureRecord(KyDbWellKnown table, const std::string& name);
  std::uint64_t& wellKnown(KyDbWellKnown which) { return mContents.wellKnown[int(which)]; }

  KyDbDatabase& mDb;
  KyDbContents& mContents;
  KyDbDxfTextReader mText;
  std::string mMessage;
  // The current record: its name, line, handle, groups and xdata.
  std::string mName;
  std::size_t mLine = 0;
  std::uint64_t mFileHandle = 0;
  std::vector<KyDbDxfItem> mGroups, mXdata;
  std::vector<ClassRow> mClasses;
  std::uint64_t mMaxHandle = 0, mHeaderSeed = 0;
  std::string mClayer, mCeltype, mTextstyle, mDimstyle;
  /// The layer and linetype the last entity ensured (records are never erased while reading).
  std::string mLastLayer, mLastLinetype;
  std::unordered_map<std::string, std::vector<KyRxClass*>> mByDxfName;
  /// The entity whose attributes or vertices the next records may be, up to SEQEND.
  std::uint64_t mSequenceOwner = 0;
};

Kymo::ErrorStatus Reader::fail(const std::string& why, std::size_t line)
{
  if (mMessage.empty())
    mMessage = line ? "line " + std::to_string(line) + ": " + why : why;
  return Kymo::eInvalidInput;
}

// A record runs from its group 0 to the next; its handle and xdata are taken apart.
Kymo::ErrorStatus Reader::readRecord()
{
  KyDbDxfItem item;
  if (auto es = mText.next(item); es != Kymo::eOk)
    return es == Kymo::eEndOfFile ? fail("the file ends before EOF") : fail(mText.message());
  if (item.code != 0)
    return fail("group 0 expected", mText.line());
  mName = item.asString();
  mLine = mText.line();
  mFileHandle = 0;
  mGroups.clear(); // moved out by the last record's object
  mGroups.reserve(32);
  mXdata.clear();
  // A section's groups (the header variables) are kept whole.
  const bool whole = mName == "SECTION";
  Kymo::ErrorStatus es;
  while ((es = mText.next(item)) == Kymo::eOk && item.code != 0) {
    if (whole) {
      mGroups.push_back(std::move(item));
    } else if ((item.code == 5 || item.code == 105) && mFileHandle == 0) {
      mFileHandle = handleOf(item);
    } else if (item.code >= KyDbDxfCode::kXdataString || !mXdata.empty()) {
      mXdata.push_back(std::move(item));
    } else {
      if (item.code == KyDbDxfCode::kSubclass &&
          std::string_view(item.asString()).starts_with(kForeignMarkerPrefix))
        item.value = "KyDb" + item.asString().substr(kForeignMarkerPrefix.size());
      mGroups.push_back(std::move(item));
    }
  }
  if (es == Kymo::eOk)
    mText.pushBack();
  else if (es != Kymo::eEndOfFile)
    return fail(mText.message());
  return Kymo::eOk;
}

Kymo::ErrorStatus Reader::run(std::string& message)
{
  for (const auto& [name, entry] : kyrxClassDictionary()->entries())
    if (auto* cls = KyRxClass::cast(entry); cls && !cls->dxfName().empty())
      mByDxfName[cls->dxfName()].push_back(cls);
  mContents.handseed = 1;
  Kymo::ErrorStatus es = Kymo::eOk;
  while (es == Kymo::eOk) {
    if ((es = readRecord()) != Kymo::eOk)
      break;
    if (mName == "EOF")
      break;
    if (mName != "SECTION" || mGroups.empty() || mGroups.front().code != 2) {
      es = fail("SECTION expected", mLine);
      break;
    }
    es = readSection(mGroups.front().asString());
  }
  if (es == Kymo::eOk) {
    completeTables();
    completeDrawing();
  }
  message = mMessage;
  return es;
}

Kymo::ErrorStatus Reader::readSection(const std::string& name)
{
  if (name == "HEADER")
    return readHeader();
  if (name == "CLASSES")
    return readClasses();
  if (name == "TABLES")
    return readTables();
  if (name == "BLOCKS")
    return readBlocks();
  if (name == "ENTITIES")
    return readEntities();
  if (name == "OBJECTS")
    return readObjects();
  if (name != "THUMBNAILIMAGE" && name != "ACDSDATA")
    return fail("unknown section \"" + name + "\"", mLine);
  while (readRecord() == Kymo::eOk)
    if (mName == "ENDSEC")
      return Kymo::eOk;
  return fail("the section ends without ENDSEC", mLine);
}

Kymo::ErrorStatus Reader::readHeader()
{
  KyDbHeaderVars& h = mContents.header;
  // The variables are the groups of the section's own record: "$NAME", then values.
  std::string variable;
  for (const KyDbDxfItem& item : mGroups) {
    if (item.code == 9) {
      variable = item.asString();
      continue;
    }
    const double real = item.asDouble();
    const auto small = static_cast<int>(item.asInt());
    if (variable == "$HANDSEED")
      mHeaderSeed = std::min(handleOf(item), KyDbObjectTable::kHandleLimit);
    else if (variable == "$INSBASE")
      h.insbase = item.asPoint();
    else if (variable == "$MEASUREMENT")
      mDb.setMeasurement(small);
    else if (variable == "$INSUNITS")
      mDb.setInsunits(small);
    else if (variable == "$LUNITS")
      mDb.setLunits(small);
    else if (variable == "$LUPREC")
      mDb.setLuprec(small);
    else if (variable == "$AUNITS")
      mDb.setAunits(small);
    else if (variable == "$AUPREC")
      mDb.setAuprec(small);
    else if (variable == "$PDMODE")
      mDb.setPdmode(small);
    else if (variable == "$ISOLINES")
      mDb.setIsolines(small);
    else if (variable == "$TILEMODE")
      h.tilemode = small != 0;
    else if (variable == "$DISPSILH")
      h.dispsilh = small != 0;
    else if (variable == "$EXTNAMES")
      h.extnames = small != 0;
    else if (variable == "$PSTYLEMODE")
      h.pstylemode = small != 0;
    else if (variable == "$CELTSCALE")
      mDb.setCeltscale(real);
    else if (variable == "$LTSCALE")
      mDb.setLtscale(real);
    else if (variable == "$DIMSCALE")
      mDb.setDimscale(real);
    else if (variable == "$PDSIZE")
      mDb.setPdsize(real);
    else if (variable == "$FACETRES")
      mDb.setFacetres(real);
    else if (variable == "$CLAYER")
      mClayer = item.asString();
    else if (variable == "$CELTYPE")
      mCeltype = item.asString();
    else if (variable == "$TEXTSTYLE")
      mTextstyle = item.asString();
    else if (variable == "$DIMSTYLE")
      mDimstyle = item.asString();
    else if (variable == "$CECOLOR" && item.code == 62)
      h.cecolor.setColorIndex(static_cast<std::uint16_t>(small));
    else if (variable == "$CECOLOR" && item.code == 420)
      h.cecolor.setRGB(small >> 16 & 0xFF, small >> 8 & 0xFF, small & 0xFF);
    else if (variable == "$CELWEIGHT")
      mDb.setCelweight(small);
    else if (variable == "$UCSORG")
      h.ucsorg = item.asPoint();
    else if (variable == "$UCSXDIR" && item.asPoint().asVector().isUnitLength())
      h.ucsxdir = item.asPoint().asVector();
    else if (variable == "$UCSYDIR" && item.asPoint().asVector().isUnitLength())
      h.ucsydir = item.asPoint().asVector();
  }
  if (!h.ucsxdir.isPerpendicularTo(h.ucsydir))
    h.ucsxdir = {1, 0, 0}, h.ucsydir = {0, 1, 0};
  if (auto es = readRecord(); es != Kymo::eOk)
    return es;
  return mName == "ENDSEC" ? Kymo::eOk : fail("ENDSEC expected", mLine);
}

Kymo::ErrorStatus Reader::readClasses()
{
  while (readRecord() == Kymo::eOk) {
    if (mName == "ENDSEC")
      return Kymo::eOk;
    if (mName != "CLASS")
      return fail("CLASS expected", mLine);
    ClassRow row;
    for (const KyDbDxfItem& item : mGroups) {
      switch (item.code) {
      case 1:
        row.dxfName = item.asString();
        break;
      case 2:
        row.className = item.asString();
        break;
      case 3:
        row.appName = item.asString();
        break;
      case 90:
        row.proxyFlags = static_cast<int>(item.asInt());
        break;
      case 281:
        row.entity = item.asInt() != 0;
        break;
      default:
        break;
      }
    }
    mClasses.push_back(std::move(row));
  }
  return Kymo::eInvalidInput;
}

KyRxClass* Reader::classOfRecord() const
{
  for (const ClassRow& row : mClasses)
    if (row.dxfName == mName)
      return kyrxFindClass(row.className);
  auto found = mByDxfName.find(mName);
  if (found == mByDxfName.end())
    return nullptr;
  const std::vector<KyRxClass*>& candidates = found->second;
  if (candidates.size() == 1)
    return candidates.front();
  auto marked = [&](const KyRxClass* cls) {
    return std::any_of(mGroups.begin(), mGroups.end(), [cls](const KyDbDxfItem& item) {
      return item.code == KyDbDxfCode::kSubclass && item.asString() == cls->name();
    });
  };
  // The most derived of the marked classes: a multiple insert carries its base's marker too.
  KyRxClass* best = nullptr;
  for (KyRxClass* cls : candidates)
    if (marked(cls) && (!best || cls->isDerivedFrom(best)))
      best = cls;
  return best;
}

// Handles stay what the file says; a missing, repeated or impossible one gets a new handle.
std::uint64_t Reader::takeHandle(std::uint64_t fileHandle)
{
  if (fileHandle == 0 || fileHandle >= KyDbObjectTable::kHandleLimit ||
      mContents.objects.get(fileHandle))
    fileHandle = std::max({mHeaderSeed, mMaxHandle + 1, mContents.handseed});
  mMaxHandle = std::max(mMaxHandle, fileHandle);
  return fileHandle;
}

void Reader::attach(KyDbObject& object, std::uint64_t handle)
{
  KyDbAccess::attach(object, &mDb, handle);
}

std::unique_ptr<KyDbObject> Reader::makeGroupsProxy(bool entity, std::vector<KyDbDxfItem> groups,
                                                    std::uint64_t handle)
{
  KyDbProxyClassInfo info{mName, mName, "", 0};
  for (const ClassRow& row : mClasses)
    if (row.dxfName == mName)
      info = {row.className, row.dxfName, row.appName, row.proxyFlags};
  KyDbProxyImage image;
  image.dxfGroups = groups;
  auto proxy = kydbMakeProxy(entity, std::move(info), std::move(image));
  // The common groups are read as far as they go, so the stand-in sits on its layer and owner.
  KyDbDxfMemoryFiler filer(KyDb::kFileFiler, &mDb, std::move(groups));
  attach(*proxy, handle);
  KyDbAccess::beginInternalWrite(*proxy);
  if (entity)
    static_cast<KyDbEntity&>(*proxy).KyDbEntity::dxfInFields(&filer);
  else
    proxy->KyDbObject::dxfInFields(&filer);
  KyDbAccess::endInternalWrite(*proxy);
  return proxy;
}

std::unique_ptr<KyDbObject> Reader::makeFromProxyRecord(bool entity, KyDbDxfMemoryFiler& filer,
                                                        std::uint64_t handle, Kymo::ErrorStatus& es)
{
  auto proxy = kydbMakeProxy(entity, {});
  attach(*proxy, handle);
  KyDbAccess::beginInternalWrite(*proxy);
  es = entity ? static_cast<KyDbEntity&>(*proxy).KyDbEntity::dxfInFields(&filer)
              : proxy->KyDbObject::dxfInFields(&filer);
  KyDbProxyImage image;
  int number = 0;
  if (es == Kymo::eOk)
    es = kydbDxfInProxyImage(&filer, image, number);
  KyDbAccess::endInternalWrite(*proxy);
  if (es != Kymo::eOk)
    return nullptr;
  const std::size_t row = std::size_t(number - kFirstClassNumber);
  KyDbProxyClassInfo info;
  if (number >= kFirstClassNumber && row < mClasses.size())
    info = {mClasses[row].className, mClasses[row].dxfName, mClasses[row].appName,
            mClasses[row].proxyFlags};
  auto* typed = static_cast<KyDbObject*>(proxy.get());
  if (auto* object = KyDbProxyObject::cast(typed))
    object->setOriginalClass(info), object->setImage(std::move(image));
  else
    KyDbProxyEntity::cast(typed)->setOriginalClass(info),
        KyDbProxyEntity::cast(typed)->setImage(std::move(image));
  // A class that is loaded is rebuilt from the image; one that declines stays a proxy.
  KyRxClass* cls = kyrxFindClass(info.className);
  if (!cls || !cls->hasCreate() ||
      !cls->isDerivedFrom(entity ? KyDbEntity::desc() : KyDbObject::desc()))
    return proxy;
  std::unique_ptr<KyRxObject> made(cls->create());
  auto* object = KyDbObject::cast(made.get());
  if (!object)
    return proxy;
  attach(*object, handle);
  KyDbAccess::beginInternalRead(*proxy);
  KyDbAccess::beginInternalWrite(*object);
  const Kymo::ErrorStatus rebuilt = kydbRebuildFromProxy(*proxy, *object);
  KyDbAccess::endInternalWrite(*object);
  KyDbAccess::endInternalRead(*proxy);
  if (rebuilt == Kymo::eMakeMeProxy)
    return proxy;
  if (rebuilt != Kymo::eOk) {
    es = Kymo::eInvalidInput;
    fail("the proxy data of " + info.className + " is damaged", mLine);
    return nullptr;
  }
  made.release();
  return std::unique_ptr<KyDbObject>(object);
}

Kymo::ErrorStatus Reader::readObject(bool entity, KyDbObject*& made)
{
  made = nullptr;
  const std::uint64_t handle = takeHandle(mFileHandle);
  std::unique_ptr<KyDbObject> object;
  Kymo::ErrorStatus es = Kymo::eOk;
  const bool proxyRecord = isProxyRecordName(mName);
  KyRxClass* cls = proxyRecord ? nullptr : classOfRecord();
  KyDbDxfMemoryFiler filer(KyDb::kFileFiler, &mDb, std::move(mGroups));
  if (proxyRecord) {
    object = makeFromProxyRecord(mName == kProxyEntityName, filer, handle, es);
    if (!object)
      return fail("proxy record is damaged: " + filer.errorMessage(), mLine);
  } else if (cls && cls->hasCreate()) {
    std::unique_ptr<KyRxObject> created(cls->create());
    if (KyDbObject::cast(created.get()) && (KyDbEntity::cast(created.get()) != nullptr) == entity) {
      object.reset(static_cast<KyDbObject*>(created.release()));
      attach(*object, handle);
      KyDbAccess::beginInternalWrite(*object);
      es = object->dxfInFields(&filer);
      KyDbAccess::endInternalWrite(*object);
      if (es != Kymo::eOk && es != Kymo::eDxfNotSupported)
        return fail(mName + " record is damaged" +
                        (filer.errorMessage().empty() ? "" : ": " + filer.errorMessage()),
                    mLine);
      if (es == Kymo::eDxfNotSupported)
        object.reset();
    }
  }
  if (!object)
    object = makeGroupsProxy(entity, filer.items(), handle);
  KyDbAccess::setXData(*object, std::move(mXdata));
  made = object.get();
  mContents.objects.put(handle, std::move(object));
  noteWellKnown(*made);
  return Kymo::eOk;
}

void Reader::noteWellKnown(const KyDbObject& object)
{
  using W = KyDbWellKnown;
  const std::uint64_t handle = object.handle().value();
  const auto* record = KyDbSymbolTableRecord::cast(&object);
  if (!record)
    return;
  const std::pair<KyRxClass*, std::pair<const char*, W>> known[] = {
      {KyDbLinetypeTableRecord::desc(), {"ByLayer", W::eByLayer}},
      {KyDbLinetypeTableRecord::desc(), {"ByBlock", W::eByBlock}},
      {KyDbLinetypeTableRecord::desc(), {"Continuous", W::eContinuous}},
      {KyDbLayerTableRecord::desc(), {"0", W::eLayerZero}},
      {KyDbBlockTableRecord::desc(), {"*Model_Space", W::eModelSpace}},
      {KyDbBlockTableRecord::desc(), {"*Paper_Space", W::ePaperSpace}}};
  for (const auto& [cls, entry] : known)
    if (record->isA() == cls && kydbSymbolNamesEqual(record->getName(), entry.first) &&
        !wellKnown(entry.second))
      wellKnown(entry.second) = handle;
}

Kymo::ErrorStatus Reader::readTables()
{
  KyDbSymbolTable* table = nullptr;
  while (readRecord() == Kymo::eOk) {
    if (mName == "ENDSEC")
      return Kymo::eOk;
    if (mName == "ENDTAB") {
      table = nullptr;
      continue;
    }
    if (mName == "TABLE") {
      if (mGroups.empty() || mGroups.front().code != 2)
        return fail("TABLE without a name", mLine);
      const std::string type = mGroups.front().asString();
      mGroups.erase(mGroups.begin());
      auto kind = std::find_if(std::begin(kTableKinds), std::end(kTableKinds),
                               [&](const TableKind& k) { return type == k.type; });
      table = nullptr;
      if (kind == std::end(kTableKinds))
        continue; // a table the host doesn't keep: its records are skipped
      if (!mContents.objects.get(wellKnown(kind->which))) {
        std::unique_ptr<KyDbObject> made = kind->make();
        const std::uint64_t handle = takeHandle(mFileHandle);
        KyDbDxfMemoryFiler filer(KyDb::kFileFiler, &mDb, mGroups);
        attach(*made, handle);
        KyDbAccess::beginInternalWrite(*made);
        made->dxfInFields(&filer);
        KyDbAccess::endInternalWrite(*made);
        mContents.objects.put(handle, std::move(made));
        wellKnown(kind->which) = handle;
      }
      table = KyDbSymbolTable::cast(mContents.objects.get(wellKnown(kind->which)));
      continue;
    }
    if (!table)
      continue;
    KyDbObject* record = nullptr;
    if (auto es = readObject(false, record); es != Kymo::eOk)
      return es;
    auto* typed = KyDbSymbolTableRecord::cast(record);
    if (!typed || !typed->isKindOf(table->recordClass()) || table->has(typed->getName())) {
      KyDbAccess::setOwner(*record, 0); // stays in the drawing, outside the table
      continue;
    }
    KyDbAccess::setOwner(*record, table->handle().value());
    KyDbAccess::appendRecord(*table, record->handle().value());
  }
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus Reader::readEntity(std::uint64_t block)
{
  // Entities in a row mostly share their layer and linetype: ensure each name once a run.
  for (const KyDbDxfItem& item : mGroups) {
    if (item.code == 8 && item.asString() != mLastLayer) {
      ensureRecord(KyDbWellKnown::eLayerTable, item.asString());
      mLastLayer = item.asString();
    } else if (item.code == 6 && !item.asString().empty() && item.asString() != mLastLinetype) {
      ensureRecord(KyDbWellKnown::eLinetypeTable, item.asString());
      mLastLinetype = item.asString();
    }
  }
  KyDbObject* entity = nullptr;
  if (auto es = readObject(true, entity); es != Kymo::eOk)
    return es;
  // Attributes and vertices follow their owner up to its SEQEND.
  auto* typed = KyDbEntity::cast(entity);
  if (auto* sequence = KyDbEntity::cast(mContents.objects.get(mSequenceOwner));
      sequence && typed && KyDbAccess::appendOwned(*sequence, *typed)) {
    KyDbAccess::setOwner(*entity, mSequenceOwner);
    return Kymo::eOk;
  }
  mSequenceOwner = typed && KyDbAccess::ownedEntities(*typed) ? entity->handle().value() : 0;
  // Others that name an entity as their owner stay with it.
  if (auto* owner = KyDbEntity::cast(mContents.objects.get(entity->ownerId().handle().value()))) {
    if (typed)
      KyDbAccess::appendOwned(*owner, *typed);
    return Kymo::eOk;
  }
  auto* blockRecord = KyDbBlockTableRecord::cast(mContents.objects.get(block));
  if (auto* owner =
          KyDbBlockTableRecord::cast(mContents.objects.get(entity->ownerId().handle().value())))
    blockRecord = owner;
  if (!blockRecord)
    return fail("entity outside a block", mLine);
  KyDbAccess::setOwner(*entity, blockRecord->handle().value());
  KyDbAccess::appendEntity(*blockRecord, entity->handle().value());
  return Kymo::eOk;
}

Kymo::ErrorStatus Reader::readBlocks()
{
  completeTables();
  std::uint64_t block = 0;
  while (readRecord() == Kymo::eOk) {
    if (mName == "ENDSEC")
      return Kymo::eOk;
    if (mName == "ENDBLK" || mName == "SEQEND") {
      block = mName == "ENDBLK" ? 0 : block;
      mSequenceOwner = 0;
      continue;
    }
    if (mName == "BLOCK") {
      std::string name, path;
      KyGePoint3d origin;
      std::uint64_t owner = 0;
      for (const KyDbDxfItem& item : mGroups) {
        if (item.code == 2)
          name = item.asString();
        else if (item.code == 1)
          path = item.asString();
        else if (item.code == 10)
          origin = item.asPoint();
        else if (item.code == 330)
          owner = item.asObjectId().handle().value();
      }
      auto* record = KyDbBlockTableRecord::cast(mContents.objects.get(owner));
      if (!record && !name.empty())
        record = KyDbBlockTableRecord::cast(
            mContents.objects.get(ensureRecord(KyDbWellKnown::eBlockTable, name)));
      if (!record)
        return fail("BLOCK without a block record", mLine);
      KyDbAccess::beginInternalWrite(*record);
      record->setOrigin(origin);
      record->setPathName(path);
      KyDbAccess::endInternalWrite(*record);
      block = record->handle().value();
      mSequenceOwner = 0;
      continue;
    }
    if (!block)
      return fail("entity outside BLOCK and ENDBLK", mLine);
    if (auto es = readEntity(block); es != Kymo::eOk)
      return es;
  }
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus Reader::readEntities()
{
  completeTables();
  while (readRecord() == Kymo::eOk) {
    if (mName == "ENDSEC")
      return Kymo::eOk;
    if (mName == "SEQEND") {
      mSequenceOwner = 0;
      continue;
    }
    const bool paper = std::any_of(mGroups.begin(), mGroups.end(), [](const KyDbDxfItem& item) {
      return item.code == 67 && item.asInt() == 1;
    });
    if (auto es =
            readEntity(wellKnown(paper ? KyDbWellKnown::ePaperSpace : KyDbWellKnown::eModelSpace));
        es != Kymo::eOk)
      return es;
  }
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus Reader::readObjects()
{
  while (readRecord() == Kymo::eOk) {
    if (mName == "ENDSEC")
      return Kymo::eOk;
    KyDbObject* object = nullptr;
    if (auto es = readObject(false, object); es != Kymo::eOk)
      return es;
    if (!wellKnown(KyDbWellKnown::eNamedObjects) && KyDbDictionary::cast(object) &&
        object->ownerId().isNull())
      wellKnown(KyDbWellKnown::eNamedObjects) = object->handle().value();
  }
  return Kymo::eInvalidInput;
}

std::uint64_t Reader::ensureRecord(KyDbWellKnown tableKind, const std::string& name)
{
  auto* table = KyDbSymbolTable::cast(mContents.objects.get(wellKnown(tableKind)));
  KyDbObjectId id;
  if (!table || table->getAt(name, id) == Kymo::eOk)
    return id.handle().value();
  std::unique_ptr<KyRxObject> made(table->recordClass()->create());
  auto* record = KyDbSymbolTableRecord::cast(made.get());
  if (!record || record->setName(name) != Kymo::eOk)
    return 0;
  if (auto* layer = KyDbLayerTableRecord::cast(record)) {
    KyCmColor white;
    white.setColorIndex(7);
    layer->setColor(white);
    layer->setLinetypeObjectId(KyDbAccess::wellKnown(mDb, KyDbWellKnown::eContinuous));
  }
  made.release();
  mContents.handseed = takeHandle(0);
  KyDbAccess::beginInternalWrite(*table);
  table->add(std::unique_ptr<KyDbSymbolTableRecord>(record), id);
  KyDbAccess::endInternalWrite(*table);
  mMaxHandle = std::max(mMaxHandle, id.handle().value());
  noteWellKnown(*record);
  return id.handle().value();
}

void Reader::completeTables()
{
  using W = KyDbWellKnown;
  for (const TableKind& kind : kTableKinds) {
    if (mContents.objects.get(wellKnown(kind.which)))
      continue;
    mContents.handseed = takeHandle(0);
    KyDbObjectId id;
    mDb.addObject(kind.make(), id);
    wellKnown(kind.which) = id.handle().value();
  }
  ensureRecord(W::eLinetypeTable, "ByBlock");
  ensureRecord(W::eLinetypeTable, "ByLayer");
  ensureRecord(W::eLinetypeTable, "Continuous");
  ensureRecord(W::eLayerTable, "0");
  ensureRecord(W::eBlockTable, "*Model_Space");
  ensureRecord(W::eBlockTable, "*Paper_Space");
  ensureRecord(W::eTextStyleTable, "Standard");
  ensureRecord(W::eDimStyleTable, "Standard");
  ensureRecord(W::eRegAppTable, "KYMO");
}

void Reader::completeDrawing()
{
  using W = KyDbWellKnown;
  KyDbHeaderVars& h = mContents.header;
  if (!mContents.objects.get(wellKnown(W::eNamedObjects))) {
    mContents.handseed = takeHandle(0);
    KyDbObjectId id;
    mDb.addObject(std::make_unique<KyDbDictionary>(), id);
    wellKnown(W::eNamedObjects) = id.handle().value();
  }
  auto* named = KyDbDictionary::cast(mContents.objects.get(wellKnown(W::eNamedObjects)));
  KyDbObjectId styles;
  if (named->getAt(kPlotStyleNamesKey, styles) != Kymo::eOk) {
    mContents.handseed = takeHandle(0);
    KyDbAccess::beginInternalWrite(*named);
    named->setAt(kPlotStyleNamesKey, std::make_unique<KyDbDictionary>(), styles);
    KyDbAccess::endInternalWrite(*named);
    mMaxHandle = std::max(mMaxHandle, styles.handle().value());
  }
  wellKnown(W::ePlotStyleNames) = styles.handle().value();
  // Current records named in the header, else the standard ones.
  auto current = [&](W table, const std::string& name, const char* fallback) {
    auto* records = KyDbSymbolTable::cast(mContents.objects.get(wellKnown(table)));
    KyDbObjectId id;
    if (name.empty() || records->getAt(name, id) != Kymo::eOk)
      records->getAt(fallback, id);
    return id.handle().value();
  };
  h.clayer = current(W::eLayerTable, mClayer, "0");
  h.celtype = current(W::eLinetypeTable, mCeltype, "ByLayer");
  h.textstyle = current(W::eTextStyleTable, mTextstyle, "Standard");
  h.dimstyle = current(W::eDimStyleTable, mDimstyle, "Standard");
  mContents.handseed = std::max({mContents.handseed, mHeaderSeed, mMaxHandle + 1});
}
} // namespace

// ---- KyDbAccess hands used by the reader ----

void KyDbAccess::appendRecord(KyDbSymbolTable& table, std::uint64_t handle)
{
  table.mRecords.push_back(handle);
  table.mIndexStale = true;
}

void KyDbAccess::appendEntity(KyDbBlockTableRecord& block, std::uint64_t handle)
{
  block.mEntities.push_back(handle);
}

const std::vector<std::uint64_t>* KyDbAccess::ownedEntities(const KyDbEntity& owner)
{
  if (const auto* reference = KyDbBlockReference::cast(&owner))
    return &reference->mAttributes;
  if (const auto* polyline = KyDb2dPolyline::cast(&owner))
    return &polyline->mVertices;
  if (const auto* polyline = KyDb3dPolyline::cast(&owner))
    return &polyline->mVertices;
  if (KyDbPolygonMesh::cast(&owner) || KyDbPolyFaceMesh::cast(&owner))
    return &static_cast<const KyDbVertexMesh&>(owner).mSequence;
  return nullptr;
}

bool KyDbAccess::appendOwned(KyDbEntity& owner, KyDbEntity& owned)
{
  std::vector<std::uint64_t>* list = nullptr;
  if (auto* reference = KyDbBlockReference::cast(&owner); reference && KyDbAttribute::cast(&owned))
    list = &reference->mAttributes;
  else if ((KyDb2dPolyline::cast(&owner) && KyDb2dVertex::cast(&owned)) ||
           (KyDb3dPolyline::cast(&owner) && KyDb3dPolylineVertex::cast(&owned)))
    list = &static_cast<KyDbVertexPolyline&>(owner).mVertices;
  else if ((KyDbPolygonMesh::cast(&owner) && KyDbPolygonMeshVertex::cast(&owned)) ||
           (KyDbPolyFaceMesh::cast(&owner) &&
            (KyDbPolyFaceMeshVertex::cast(&owned) || KyDbFaceRecord::cast(&owned))))
    list = &static_cast<KyDbVertexMesh&>(owner).mSequence;
  if (list)
    list->push_back(owned.handle().value());
  return list != nullptr;
}

Kymo::ErrorStatus kydbDxfText(const KyDbDatabase& db, std::string& text, std::string& message)
{
  text.clear();
  // Growing a text of many megabytes copies it again and again: reserve what a
  // drawing of simple entities needs (pages never written cost nothing).
  constexpr std::size_t kBytesPerObject = 320;
  text.reserve(KyDbAccess::contents(db).objects.size() * kBytesPerObject);
  Writer writer(db, text);
  return writer.run(message);
}

Kymo::ErrorStatus kydbWriteDxf(const KyDbDatabase& db, const std::string& fileName,
                               std::string& message)
{
  namespace fs = std::filesystem;
  fs::path temporary(fileName);
  temporary += ".tmp";
  Kymo::ErrorStatus es = Kymo::eCantOpenFile;
  {
    // The text streams out through a small buffer: a drawing's whole text in
    // memory would cost more to page in than to format.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      std::string buffer;
      Writer writer(db, buffer, &out);
      es = writer.run(message);
      out.close();
      if (es == Kymo::eOk && !out)
        es = Kymo::eCantOpenFile;
    }
  }
  std::error_code ec;
  if (es == Kymo::eOk)
    fs::rename(temporary, fileName, ec);
  if (es != Kymo::eOk || ec) {
    fs::remove(temporary, ec);
    if (es == Kymo::eOk || es == Kymo::eCantOpenFile)
      message = "can't write \"" + fileName + "\"";
    return es == Kymo::eOk ? Kymo::eCantOpenFile : es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus kydbReadDxf(KyDbDatabase& db, std::string_view text, std::string& message)
{
  Reader reader(db, text);
  return reader.run(message);
}
