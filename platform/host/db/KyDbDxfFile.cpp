// KyDbDxfFile.cpp - the drawing as an ASCII DXF file: sections HEADER, CLASSES,
// TABLES, BLOCKS, ENTITIES and OBJECTS. Objects of classes that refuse DXF
// filing go out as proxy records carrying their native image; records of
// classes that aren't loaded come back as proxies and go out unchanged.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbDxfGroups.h"
#include "KyDbDxfTextFiler.h"
#include "KyDbMline.h"
#include "KyDbMlineStyle.h"
#include "KyDbOwnedEntities.h"
#include "KyDbProxy.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbValidity.h"
#include "KyFileIO.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"

namespace {
constexpr int kFirstClassNumber = 500;
// Flags of a BLOCK (group 70).
constexpr int kBlockAnonymous = 1, kBlockAttributes = 2, kBlockXref = 4, kBlockOverlay = 8,
              kBlockDependent = 16, kBlockResolved = 32;
constexpr char kProxyObjectName[] = "KYMO_PROXY_OBJECT";
constexpr char kProxyEntityName[] = "KYMO_PROXY_ENTITY";

/// True when the name is the literal: by its length, then its characters, a
/// known count the compiler compares a word at a time. Every record's name is
/// compared so, with a few names each.
template <std::size_t N> bool named(std::string_view name, const char (&literal)[N])
{
  return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

/// The flags of a BLOCK (group 70), given whether it has attribute definitions.
std::int16_t blockFlags(const KyDbBlockTableRecord& block, bool attributes)
{
  const bool anonymous = block.getName().starts_with('*') && !block.isLayout();
  return static_cast<std::int16_t>((anonymous ? kBlockAnonymous : 0) |
                                   (attributes ? kBlockAttributes : 0) |
                                   (block.isFromExternalReference() ? kBlockXref : 0) |
                                   (block.isFromOverlayReference() ? kBlockOverlay : 0) |
                                   (block.isDependent() ? kBlockDependent | kBlockResolved : 0));
}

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

/// Record types are short names looked up for every record: a hash of their
/// characters a step each costs less than the library's.
struct NameHash {
  std::size_t operator()(const std::string& name) const
  {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : name)
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return std::size_t(hash);
  }
};

/// One row of the CLASSES section.
struct ClassRow {
  std::string dxfName, className, appName;
  int proxyFlags = 0;
  bool entity = false;
  int count = 0;
  bool wasProxy = false;
};

/// Other programs name the host's kinds with their own two-letter prefix in
/// place of the host's: "<Xx>Db<Kind>" for subclass markers and class names,
/// "<XX>DB<KIND>" for record names of the host's classes.
bool hasOtherPrefix(std::string_view name, const char (&infix)[3], const char (&hostPrefix)[3])
{
  // Letters of ASCII, as the "C" locale has them, without a call each; the
  // two letters of each are compared as they stand, also without one.
  auto isLetter = [](char c) { return unsigned((c | 0x20) - 'a') < 26; };
  return name.size() > 4 && name[2] == infix[0] && name[3] == infix[1] &&
         (name[0] != hostPrefix[0] || name[1] != hostPrefix[1]) && isLetter(name[0]) &&
         isLetter(name[1]);
}

// Every subclass marker of a file passes here: the prefix changes in place.
void adoptClassName(std::string& name)
{
  constexpr char kHostPrefix[] = "Ky";
  if (hasOtherPrefix(name, "Db", kHostPrefix))
    name[0] = kHostPrefix[0], name[1] = kHostPrefix[1]; // as long as the other
}

/// Where an owner group belongs in a record's lines that have none: after the
/// application groups that open the record; npos where they have one.
std::size_t ownerGroupPlace(std::string_view lines)
{
  std::size_t at = 0, place = std::string_view::npos;
  bool inApplication = false;
  auto nextLine = [&](std::string_view& line) {
    const std::size_t end = lines.find('\n', at);
    if (end == std::string_view::npos)
      return false;
    line = lines.substr(at, end - at);
    at = end + 1;
    return true;
  };
  for (std::string_view code, value; nextLine(code) && nextLine(value);) {
    const std::size_t start = code.find_first_not_of(' ');
    int number = 0;
    if (start != std::string_view::npos)
      std::from_chars(code.data() + start, code.data() + code.size(), number);
    if (number == KyDbDxfCode::kControlString) {
      inApplication = value.starts_with('{');
      continue;
    }
    if (number == 330 && !inApplication)
      return std::string_view::npos;
    if (place == std::string_view::npos && !inApplication)
      place = at - value.size() - code.size() - 2;
  }
  return place == std::string_view::npos ? lines.size() : place;
}

bool isProxyRecordName(const std::string& name)
{
  return named(name, kProxyObjectName) || named(name, kProxyEntityName);
}

/// A handle's text (upper-case hex digits) in the buffer, as `KyDbHandle::text` spells it.
std::string_view handleText(KyDbHandle handle, char (&hex)[16])
{
  char* end = std::to_chars(hex, hex + sizeof hex, handle.value(), 16).ptr;
  for (char* digit = hex; digit != end; ++digit)
    *digit = *digit >= 'a' ? static_cast<char>(*digit - 'a' + 'A') : *digit;
  return {hex, std::size_t(end - hex)};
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
// header variables
// ======================================================================

// What a header variable holds and where the drawing keeps it.
struct FileVersion {};
struct HandleSeed {};
struct Short {
  std::int16_t KyDbHeaderVars::*member;
  Kymo::ErrorStatus (KyDbDatabase::*set)(int);
};
struct Real {
  double KyDbHeaderVars::*member;
  Kymo::ErrorStatus (KyDbDatabase::*set)(double);
};
/// Group 70 files it as 0 or 1, group 290 as a bool.
struct Flag {
  bool KyDbHeaderVars::*member;
};
/// A current record, filed by name; the standard one when the name is unknown.
struct Current {
  std::uint64_t KyDbHeaderVars::*member;
  KyDbWellKnown table;
  const char* fallback;
};
/// An index (group 62) and a true colour (group 420).
struct Color {
  KyCmColor KyDbHeaderVars::*member;
};
struct Point {
  KyGePoint3d KyDbHeaderVars::*member;
};
/// A unit vector; others are ignored.
struct Direction {
  KyGeVector3d KyDbHeaderVars::*member;
};

struct HeaderVar {
  const char* name;
  int code;
  std::variant<FileVersion, HandleSeed, Short, Real, Flag, Current, Color, Point, Direction> kind;
};

// The writer writes these in this order and the reader reads them: one table, so
// that no variable is written and not read.
std::span<const HeaderVar> headerVars()
{
  using H = KyDbHeaderVars;
  using D = KyDbDatabase;
  using W = KyDbWellKnown;
  static const HeaderVar vars[] = {
      {"$KYMOVER", 1, FileVersion{}},
      {"$HANDSEED", 5, HandleSeed{}},
      {"$INSBASE", 10, Point{&H::insbase}},
      {"$MEASUREMENT", 70, Short{&H::measurement, &D::setMeasurement}},
      {"$INSUNITS", 70, Short{&H::insunits, &D::setInsunits}},
      {"$LUNITS", 70, Short{&H::lunits, &D::setLunits}},
      {"$LUPREC", 70, Short{&H::luprec, &D::setLuprec}},
      {"$AUNITS", 70, Short{&H::aunits, &D::setAunits}},
      {"$AUPREC", 70, Short{&H::auprec, &D::setAuprec}},
      {"$PDMODE", 70, Short{&H::pdmode, &D::setPdmode}},
      {"$ISOLINES", 70, Short{&H::isolines, &D::setIsolines}},
      {"$TILEMODE", 70, Flag{&H::tilemode}},
      {"$DISPSILH", 70, Flag{&H::dispsilh}},
      {"$CELTSCALE", 40, Real{&H::celtscale, &D::setCeltscale}},
      {"$LTSCALE", 40, Real{&H::ltscale, &D::setLtscale}},
      {"$ATTMODE", 70, Short{&H::attmode, &D::setAttmode}},
      {"$FILLMODE", 70, Short{&H::fillmode, &D::setFillmode}},
      {"$DIMSCALE", 40, Real{&H::dimscale, &D::setDimscale}},
      {"$ELEVATION", 40, Real{&H::elevation, &D::setElevation}},
      {"$PELEVATION", 40, Real{&H::pelevation, &D::setPelevation}},
      {"$PDSIZE", 40, Real{&H::pdsize, &D::setPdsize}},
      {"$FACETRES", 40, Real{&H::facetres, &D::setFacetres}},
      {"$LIMMIN", 10, Point{&H::limmin}},
      {"$LIMMAX", 10, Point{&H::limmax}},
      {"$DIMDEC", 70, Short{&H::dimdec, &D::setDimdec}},
      {"$CLAYER", 8, Current{&H::clayer, W::eLayerTable, "0"}},
      {"$CELTYPE", 6, Current{&H::celtype, W::eLinetypeTable, "ByLayer"}},
      {"$TEXTSTYLE", 7, Current{&H::textstyle, W::eTextStyleTable, "Standard"}},
      {"$DIMSTYLE", 2, Current{&H::dimstyle, W::eDimStyleTable, "Standard"}},
      {"$CECOLOR", 62, Color{&H::cecolor}},
      {"$CELWEIGHT", 370, Short{&H::celweight, &D::setCelweight}},
      {"$EXTNAMES", 290, Flag{&H::extnames}},
      {"$PSTYLEMODE", 290, Flag{&H::pstylemode}},
      {"$UCSORG", 10, Point{&H::ucsorg}},
      {"$UCSXDIR", 10, Direction{&H::ucsxdir}},
      {"$UCSYDIR", 10, Direction{&H::ucsydir}}};
  return vars;
}

constexpr const char* kFileVersion = "AC1018";
/// The first file version whose text is UTF-8.
constexpr int kFirstUtf8Version = 1021;
constexpr int kTrueColorCode = 420;

const HeaderVar* headerVar(const std::string& name)
{
  for (const HeaderVar& var : headerVars())
    if (name == var.name)
      return &var;
  return nullptr;
}

template <class... F> struct Overloaded : F... {
  using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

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
  /// What the writer asks of an object that its class answers for all of its
  /// objects: each cast costs a walk up the class tree.
  struct ClassFacts {
    bool entity = false;
    /// An entity that keeps a list of the entities it owns.
    bool owner = false;
    bool proxy = false;
    bool blockRecord = false;
    /// A symbol table or one of its records.
    bool tableOrRecord = false;
    bool dimStyle = false;
    bool attributeDefinition = false;
    /// Whether the class files itself (listed in CLASSES) and, if so, refuses
    /// the file filer: the planning's verdict, once it is known.
    bool verdictKnown = false, own = false;
  };
  ClassFacts& factsOf(const KyDbObject& object);
  KyDbObject* get(std::uint64_t handle) const
  {
    KyDbObject* object = mContents.objects.get(handle);
    return object && !object->isErased() ? object : nullptr;
  }
  void plan();
  using OwnedPairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
  /// Of the entities owned by entities (owner and owned), keeps those their
  /// owners don't list (records a file left as they stood).
  void keepUnlistedSubEntities(OwnedPairs owned);
  int classNumberOf(const KyDbObject& object, bool wasProxy);
  /// How the object goes out and, for a proxy record, its class number.
  std::pair<Mode, int> modeOf(const KyDbObject& object, const KyDbProxyImage* image) const;
  void group(int code, std::string_view text) { mFiler.writeString(code, text); }
  /// Group 5 carries a handle as text; dimension styles carry theirs in 105.
  void writeHandle(KyDbHandle handle, bool dimStyle = false)
  {
    if (dimStyle) {
      mFiler.writeHandle(105, handle);
      return;
    }
    char hex[16];
    group(5, handleText(handle, hex));
  }
  void writeHeader();
  void writeClasses();
  void writeTables();
  void writeBlocks();
  void writeEntities(const KyDbBlockTableRecord& block);
  /// BLOCK, ENDBLK and SEQEND: the common groups of a record that stands for no object.
  void writeMarker(const char* type, std::uint64_t handle, const KyDbObject& owner,
                   const std::string& layer);
  void reserveMarkers();
  /// The live entities the entity owns, in the owner's order where it keeps one.
  std::vector<std::uint64_t> ownedBy(const KyDbEntity& owner) const;
  bool ownsAny(const KyDbEntity& owner) const;
  void writeObjects();
  void writeObject(KyDbObject& object);
  /// A record kept as another program wrote it, with its owner where it had none.
  void writeKeptLines(const KyDbObject& object, std::string_view lines);
  std::vector<KyDbObject*> liveObjects(KyDbIdIterator it) const;

  const KyDbDatabase& mDb;
  KyDbContents& mContents;
  KyDbDxfTextWriter mFiler;
  std::vector<ClassRow> mClasses;
  std::unordered_map<std::string, int> mClassIndex;
  std::unordered_map<const KyRxClass*, int> mClassSlots;
  std::unordered_map<const KyRxClass*, ClassFacts> mFacts;
  /// The owners attribute definitions name: only their blocks may list one.
  std::unordered_set<std::uint64_t> mAttributeOwners;
  /// Classes that don't file themselves to a file filer: their objects go out as proxies.
  std::unordered_set<const KyRxClass*> mRefused;
  /// Entities owned by entities that don't list them, by owner.
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> mSubEntities;
  /// Block records and entities that may own entities, by handle: those that
  /// do have markers (BLOCK, ENDBLK, SEQEND).
  std::vector<KyDbObject*> mMarkerOwners;
  /// What the OBJECTS section holds after the named objects, by handle.
  std::vector<KyDbObject*> mObjects;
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

// Decides per class how objects go out: classes that every reader knows
// natively, others through their own DXF filing when they accept the file
// filer, else as proxies; objects kept as they stood go out as they came.
// Per object it only counts the class rows and sorts the object for the
// sections to come: the drawing is walked once.
Writer::ClassFacts& Writer::factsOf(const KyDbObject& object)
{
  auto [facts, first] = mFacts.try_emplace(object.isA());
  if (first) {
    const auto* entity = KyDbEntity::cast(&object);
    facts->second = {entity != nullptr,
                     entity && KyDbAccess::ownedEntities(*entity) != nullptr,
                     kydbProxyImageOf(object) != nullptr,
                     KyDbBlockTableRecord::cast(&object) != nullptr,
                     KyDbSymbolTable::cast(&object) || KyDbSymbolTableRecord::cast(&object),
                     KyDbDimStyleTableRecord::cast(&object) != nullptr,
                     KyDbAttributeDefinition::cast(&object) != nullptr};
  }
  return facts->second;
}

void Writer::plan()
{
  const std::uint64_t root = mContents.wellKnown[int(KyDbWellKnown::eNamedObjects)];
  OwnedPairs owned;
  mContents.objects.forEach([&](KyDbObject& object) {
    if (object.isErased())
      return;
    ClassFacts& facts = factsOf(object);
    if (facts.attributeDefinition)
      mAttributeOwners.insert(object.ownerId().handle().value());
    if (facts.entity) {
      if (KyDbObject* owner = get(object.ownerId().handle().value());
          owner && factsOf(*owner).entity)
        owned.emplace_back(owner->handle().value(), object.handle().value());
      if (facts.owner)
        mMarkerOwners.push_back(&object);
    } else if (facts.blockRecord) {
      mMarkerOwners.push_back(&object);
    } else if (object.handle().value() != root && !facts.tableOrRecord) {
      mObjects.push_back(&object);
    }
    if (facts.proxy) {
      classNumberOf(object, true);
      return;
    }
    const KyRxClass* cls = object.isA();
    if (!facts.verdictKnown && !isStandardRecordName(cls->dxfName())) {
      // Whether a class files itself to a file filer is the class's answer:
      // one trial per class keeps planning linear in the drawing's size.
      facts.own = true;
      std::string scratch;
      KyDbDxfTextWriter trial(const_cast<KyDbDatabase*>(&mDb), scratch);
      if (cls->dxfName().empty() ||
          withRead(object, [&] { return object.dxfOutFields(&trial); }) != Kymo::eOk)
        mRefused.insert(cls);
    }
    facts.verdictKnown = true;
    if (facts.own)
      classNumberOf(object, false);
  });
  keepUnlistedSubEntities(std::move(owned));
}

// Vertices and attributes are many, and their owners list nearly all of them:
// sorted lists, not a set per owner.
void Writer::keepUnlistedSubEntities(OwnedPairs owned)
{
  std::sort(owned.begin(), owned.end()); // by owner, each owner's in handle order
  std::vector<std::uint64_t> listed;
  for (auto group = owned.begin(); group != owned.end();) {
    const std::uint64_t owner = group->first;
    const auto end =
        std::find_if(group, owned.end(), [&](const auto& pair) { return pair.first != owner; });
    const std::vector<std::uint64_t>* list =
        KyDbAccess::ownedEntities(*KyDbEntity::cast(get(owner)));
    listed.clear();
    if (list)
      listed.assign(list->begin(), list->end());
    std::sort(listed.begin(), listed.end());
    for (; group != end; ++group)
      if (!std::binary_search(listed.begin(), listed.end(), group->second))
        mSubEntities[owner].push_back(group->second);
  }
  // Owners of entities they don't list join the others, in handle order.
  for (const auto& [owner, owned] : mSubEntities)
    mMarkerOwners.push_back(get(owner));
  std::sort(mMarkerOwners.begin(), mMarkerOwners.end(),
            [](const KyDbObject* a, const KyDbObject* b) {
              return a->handle().value() < b->handle().value();
            });
  mMarkerOwners.erase(std::unique(mMarkerOwners.begin(), mMarkerOwners.end()), mMarkerOwners.end());
}

std::pair<Writer::Mode, int> Writer::modeOf(const KyDbObject& object,
                                            const KyDbProxyImage* image) const
{
  if (image)
    return {image->dxfText.empty() ? Mode::eProxy : Mode::eGroups,
            kFirstClassNumber + mClassIndex.at(kydbProxyClassOf(object)->className)};
  if (mRefused.empty() || !mRefused.count(object.isA()))
    return {Mode::eNative, 0};
  return {Mode::eProxy, kFirstClassNumber + mClassSlots.at(object.isA())};
}

void Writer::writeHeader()
{
  const KyDbHeaderVars& h = mContents.header;
  auto recordName = [&](std::uint64_t handle) {
    auto* record = KyDbSymbolTableRecord::cast(mContents.objects.get(handle));
    return record ? record->getName() : std::string();
  };
  group(0, "SECTION");
  group(2, "HEADER");
  for (const HeaderVar& var : headerVars()) {
    group(9, var.name);
    const int code = var.code;
    std::visit(Overloaded{[&](FileVersion) { group(code, kFileVersion); },
                          [&](HandleSeed) { writeHandle(KyDbHandle(mContents.handseed)); },
                          [&](Short v) { mFiler.writeInt16(code, h.*v.member); },
                          [&](Real v) { mFiler.writeDouble(code, h.*v.member); },
                          [&](Flag v) {
                            if (code == 70)
                              mFiler.writeInt16(code, h.*v.member ? 1 : 0);
                            else
                              mFiler.writeBool(code, h.*v.member);
                          },
                          [&](Current v) { group(code, recordName(h.*v.member)); },
                          [&](Color v) {
                            const KyCmColor& color = h.*v.member;
                            mFiler.writeInt16(code, static_cast<std::int16_t>(color.colorIndex()));
                            if (color.isByColor())
                              mFiler.writeInt32(kTrueColorCode,
                                                static_cast<std::int32_t>(
                                                    color.entityColor().value() & 0xFFFFFF));
                          },
                          [&](Point v) { mFiler.writePoint3d(code, h.*v.member); },
                          [&](Direction v) { mFiler.writeVector3d(code, h.*v.member); }},
               var.kind);
  }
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

// The iterator goes over every id: one look-up here tells the live ones.
std::vector<KyDbObject*> Writer::liveObjects(KyDbIdIterator it) const
{
  std::vector<KyDbObject*> objects;
  for (; !it.done(); it.step())
    if (KyDbObject* object = get(it.objectId().handle().value()))
      objects.push_back(object);
  return objects;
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
    for (KyDbObject* record : liveObjects(table->newIterator(false)))
      writeObject(*record);
    group(0, "ENDTAB");
  }
  group(0, "ENDSEC");
}

void Writer::writeEntities(const KyDbBlockTableRecord& block)
{
  // The block's own list, not an iterator's copy of its ids: a drawing's is long.
  for (const std::uint64_t handle : KyDbAccess::entities(block)) {
    KyDbObject* listed = get(handle);
    if (!listed)
      continue;
    KyDbObject& entity = *listed;
    const ClassFacts& facts = factsOf(entity);
    if (!facts.entity)
      continue; // goes out with the objects; audit takes it off the list
    writeObject(entity);
    // Only entities that own some have markers: those of owning classes and
    // those owning entities they don't list.
    if (!facts.owner && (mSubEntities.empty() || !mSubEntities.count(handle)))
      continue;
    const auto markers = mContents.dxfMarkers.find(handle);
    if (markers == mContents.dxfMarkers.end())
      continue;
    const auto* owner = static_cast<const KyDbEntity*>(&entity);
    const std::vector<std::uint64_t> owned = ownedBy(*owner);
    if (owned.empty())
      continue;
    for (std::uint64_t sub : owned)
      writeObject(*get(sub));
    writeMarker("SEQEND", markers->second[0], entity, owner->layer());
  }
}

void Writer::writeMarker(const char* type, std::uint64_t handle, const KyDbObject& owner,
                         const std::string& layer)
{
  group(0, type);
  writeHandle(KyDbHandle(handle));
  mFiler.writeObjectId(330, owner.objectId());
  mFiler.writeSubclassMarker("KyDbEntity");
  group(8, layer);
}

// Markers keep the handles they have unless an object took one since; the
// others get new handles before the header states the seed. Those of erased
// owners are kept for the owner's return (undo).
void Writer::reserveMarkers()
{
  std::unordered_map<std::uint64_t, std::array<std::uint64_t, 2>> kept;
  std::unordered_set<std::uint64_t> taken;
  kept.reserve(mMarkerOwners.size() + mContents.dxfMarkers.size() / 8);
  taken.reserve(2 * mMarkerOwners.size());
  auto keep = [&](std::uint64_t owner, int count) {
    std::array<std::uint64_t, 2> handles{};
    if (auto found = mContents.dxfMarkers.find(owner); found != mContents.dxfMarkers.end())
      handles = found->second;
    for (int i = 0; i < count; ++i) {
      std::uint64_t& handle = handles[std::size_t(i)];
      if (handle == 0 || mContents.objects.get(handle) || !taken.insert(handle).second)
        taken.insert(handle = mContents.handseed++);
    }
    kept[owner] = handles;
  };
  for (KyDbObject* object : mMarkerOwners) {
    if (KyDbBlockTableRecord::cast(object))
      keep(object->handle().value(), 2);
    else if (ownsAny(*KyDbEntity::cast(object)))
      keep(object->handle().value(), 1);
  }
  for (const auto& [owner, handles] : mContents.dxfMarkers)
    if (KyDbObject* object = mContents.objects.get(owner); object && object->isErased())
      kept.emplace(owner, handles);
  mContents.dxfMarkers = std::move(kept);
}

std::vector<std::uint64_t> Writer::ownedBy(const KyDbEntity& owner) const
{
  std::vector<std::uint64_t> owned;
  if (const std::vector<std::uint64_t>* kept = KyDbAccess::ownedEntities(owner))
    std::copy_if(kept->begin(), kept->end(), std::back_inserter(owned),
                 [this](std::uint64_t handle) { return get(handle) != nullptr; });
  // Others it owns and doesn't list (records a file left as they stood) follow.
  if (auto found = mSubEntities.find(owner.handle().value()); found != mSubEntities.end())
    owned.insert(owned.end(), found->second.begin(), found->second.end());
  return owned;
}

bool Writer::ownsAny(const KyDbEntity& owner) const
{
  const std::vector<std::uint64_t>* kept = KyDbAccess::ownedEntities(owner);
  return (kept && std::any_of(kept->begin(), kept->end(),
                              [this](std::uint64_t handle) { return get(handle) != nullptr; })) ||
         mSubEntities.count(owner.handle().value()) > 0;
}

void Writer::writeBlocks()
{
  auto* blocks = KyDbSymbolTable::cast(get(mContents.wellKnown[int(KyDbWellKnown::eBlockTable)]));
  group(0, "SECTION");
  group(2, "BLOCKS");
  for (KyDbObject* record :
       blocks ? liveObjects(blocks->newIterator(false)) : std::vector<KyDbObject*>()) {
    auto* block = KyDbBlockTableRecord::cast(record);
    if (!block)
      continue;
    const std::uint64_t handle = block->handle().value();
    const std::array<std::uint64_t, 2>& markers = mContents.dxfMarkers[handle];
    writeMarker("BLOCK", markers[0], *block, "0");
    mFiler.writeSubclassMarker("KyDbBlockBegin");
    group(2, block->getName());
    // Every block's list would be searched: only those attribute definitions name are.
    mFiler.writeInt16(
        70, blockFlags(*block, mAttributeOwners.count(handle) && block->hasAttributeDefinitions()));
    mFiler.writePoint3d(10, block->origin());
    group(3, block->getName());
    group(1, block->pathName());
    // The entities of the two current spaces go in the ENTITIES section.
    if (handle != mContents.wellKnown[int(KyDbWellKnown::eModelSpace)] &&
        handle != mContents.wellKnown[int(KyDbWellKnown::ePaperSpace)])
      withRead(*block, [&] {
        writeEntities(*block);
        return 0;
      });
    writeMarker("ENDBLK", markers[1], *block, "0");
    mFiler.writeSubclassMarker("KyDbBlockEnd");
  }
  group(0, "ENDSEC");
}

void Writer::writeObjects()
{
  group(0, "SECTION");
  group(2, "OBJECTS");
  if (KyDbObject* named = get(mContents.wellKnown[int(KyDbWellKnown::eNamedObjects)]))
    writeObject(*named);
  for (KyDbObject* object : mObjects)
    writeObject(*object);
  group(0, "ENDSEC");
}

void Writer::writeObject(KyDbObject& object)
{
  if (mFiler.filerStatus() != Kymo::eOk)
    return;
  KyDbAccess::beginInternalRead(object);
  const ClassFacts& facts = factsOf(object);
  const KyDbProxyImage* image = facts.proxy ? kydbProxyImageOf(object) : nullptr;
  const auto [mode, number] = modeOf(object, image);
  const bool entity = facts.entity;
  if (mode == Mode::eGroups)
    group(0, kydbProxyClassOf(object)->dxfName);
  else if (mode == Mode::eProxy)
    group(0, entity ? kProxyEntityName : kProxyObjectName);
  else
    group(0, object.isA()->dxfName());
  writeHandle(object.handle(), facts.dimStyle);
  Kymo::ErrorStatus es = Kymo::eOk;
  std::string why;
  if (mode == Mode::eNative) {
    es = object.dxfOutFields(&mFiler);
  } else if (mode == Mode::eGroups) {
    writeKeptLines(object, image->dxfText);
  } else {
    es = entity ? static_cast<KyDbEntity&>(object).KyDbEntity::dxfOutFields(&mFiler)
                : object.KyDbObject::dxfOutFields(&mFiler);
    KyDbProxyImage image;
    if (es == Kymo::eOk)
      es = kydbMakeProxyImage(object, KyDb::kFileFiler, image, &why);
    if (es == Kymo::eOk)
      es = kydbDxfOutProxyImage(&mFiler, image, entity, number);
  }
  for (const KyDbDxfItem& item : object.xDataItems())
    mFiler.writeItem(item);
  KyDbAccess::endInternalRead(object);
  if (es != Kymo::eOk && mFiler.filerStatus() == Kymo::eOk)
    mFiler.setError(es, "object " + object.handle().text() + " (" + object.isA()->name() +
                            ") can't be written" + (why.empty() ? "" : ": " + why));
}

void Writer::writeKeptLines(const KyDbObject& object, std::string_view lines)
{
  const std::size_t place = ownerGroupPlace(lines);
  if (place == std::string_view::npos || object.ownerId().isNull()) {
    mFiler.writeLines(lines);
    return;
  }
  mFiler.writeLines(lines.substr(0, place));
  mFiler.writeObjectId(330, object.ownerId());
  mFiler.writeLines(lines.substr(place));
}

Kymo::ErrorStatus Writer::run(std::string& message)
{
  plan();
  reserveMarkers();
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
  /// `restart` reads the text again from its start (null: it can't).
  Reader(KyDbDatabase& db, KyDbDxfTextReader text, std::function<KyDbDxfTextReader()> restart)
      : mDb(db), mContents(KyDbAccess::contents(db)), mText(std::move(text)),
        mRestart(std::move(restart)), mSalvage(mContents.salvage)
  {
    mText.keepMisfits();
    mFiler.keepRecordNames();
  }
  Kymo::ErrorStatus run(std::string& message);

private:
  Kymo::ErrorStatus fail(const std::string& why, std::size_t line = 0);
  /// Tells, once the file is read, what became of the current record's first
  /// group holding text where a number belongs.
  void noteMisfit(const std::string& outcome);
  /// Tells, once the file is read, that the current record's class refused it
  /// and why; `kind` names the record where its type doesn't (a proxy record's class).
  void noteRefused(const std::string& why, const std::string& kind = {});
  /// Tells once a name, when the file is read, of a class the host doesn't
  /// know though the module the row names is loaded (or is the host itself):
  /// a damaged name, whose objects stay as they came.
  void noteUnknownClass(const ClassRow& row);

  /// Where a salvage stops: the text ends or is damaged inside a record,
  /// which is left out with all that follows (eEndOfFile); otherwise `fail`.
  Kymo::ErrorStatus cut(const std::string& why);
  Kymo::ErrorStatus readRecord();
  /// Sorts a group of the current record read: true when it stays with the
  /// record's groups, false when it goes (the handle, xdata, a pointer by a
  /// name no table holds: a null pointer).
  bool keepGroup(KyDbDxfItem& group, bool whole);
  Kymo::ErrorStatus readSection(const std::string& name);
  Kymo::ErrorStatus readHeader();
  void readHeaderValue(const HeaderVar& var, const KyDbDxfItem& item);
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
  /// A proxy that keeps the record's groups as they stand; the filer reads them again.
  std::unique_ptr<KyDbObject> makeGroupsProxy(bool entity, KyDbDxfMemoryFiler& filer,
                                              std::uint64_t handle);
  /// The class of the current record: classes that share its name are told
  /// apart by the subclass markers.
  KyRxClass* classOfRecord() const;
  std::string kindByFlags() const;
  /// The host's name of a record type another program named: proxy records
  /// by their tail, classes of the host by their prefix.
  void adoptRecordName(std::string& name) const;
  std::uint64_t takeHandle(std::uint64_t fileHandle);
  /// Raises the largest handle seen to the largest the whole file gives.
  void scanHandles();
  /// A pointer group of the current record that names its record instead of
  /// giving its handle gets the handle; false when no table holds the name.
  bool resolveNamedPointer(KyDbDxfItem& item);
  /// The handle of the current BLOCK, ENDBLK or SEQEND, kept for the owner.
  void keepMarker(std::uint64_t owner, int slot);
  void attach(KyDbObject& object, std::uint64_t handle);
  void noteWellKnown(const KyDbObject& object);
  /// Creates what the drawing needs and the file didn't have; fails when the
  /// file's handles leave none for it.
  Kymo::ErrorStatus completeTables();
  Kymo::ErrorStatus completeDrawing();
  /// Entries the file gave no owner belong to the dictionary that lists them.
  void ownDictionaryEntries();
  void adoptMlineStyles();
  std::uint64_t ensureRecord(KyDbWellKnown table, const std::string& name);
  std::uint64_t& wellKnown(KyDbWellKnown which) { return mContents.wellKnown[int(which)]; }
  /// What the reader asks of an object that its class answers for all of its
  /// objects, once a class: each cast walks the class tree.
  struct ClassKind {
    bool object = false;
    bool entity = false;
    bool mline = false;
    bool blockRecord = false;
  };
  const ClassKind& kindOf(const KyRxObject& object);
  /// The object as an entity; null for none (or no object).
  KyDbEntity* entityOf(KyDbObject* object)
  {
    return object && kindOf(*object).entity ? static_cast<KyDbEntity*>(object) : nullptr;
  }
  /// The object as a block record; null for none (or no object).
  KyDbBlockTableRecord* blockRecordOf(KyDbObject* object)
  {
    return object && kindOf(*object).blockRecord ? static_cast<KyDbBlockTableRecord*>(object)
                                                 : nullptr;
  }

  KyDbDatabase& mDb;
  KyDbContents& mContents;
  KyDbDxfTextReader mText;
  std::function<KyDbDxfTextReader()> mRestart;
  const bool mSalvage;
  /// The line where a salvage stopped (0 while it reads on).
  std::size_t mCutLine = 0;
  std::string mMessage;
  // The current record: its name, line, handle, groups and xdata.
  std::string mName;
  std::size_t mLine = 0;
  /// The name of the record after it and its line (0 until it is read).
  std::string mNextName;
  std::size_t mNextLine = 0;
  std::uint64_t mFileHandle = 0;
  std::vector<KyDbDxfItem> mGroups, mXdata;
  /// The current record's first group of text where a number belongs, and its line (0: none).
  std::string mMisfit;
  std::size_t mMisfitLine = 0;
  /// What the reader left out or kept unread, for a file that opens all the same.
  std::vector<std::string> mNotes;
  std::size_t mMisfitRecords = 0, mRefusedRecords = 0;
  std::unordered_set<std::string> mUnknownClasses;
  std::vector<ClassRow> mClasses;
  /// The first and the last row of each record type of CLASSES.
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>, NameHash> mClassRows;
  std::uint64_t mMaxHandle = 0, mHeaderSeed = 0;
  bool mHandlesScanned = false;
  /// The names of current records the header gives, by variable.
  std::unordered_map<std::string_view, std::string> mCurrentNames;
  /// The layer and linetype the last entity ensured (records are never erased while reading).
  std::string mLastLayer, mLastLinetype;
  std::unordered_map<std::string, std::vector<KyRxClass*>, NameHash> mByDxfName;
  /// The entity whose attributes or vertices the next records may be, up to SEQEND.
  std::uint64_t mSequenceOwner = 0;
  /// The dictionaries of the OBJECTS section, by handle.
  std::vector<std::uint64_t> mDictionaries;
  /// The multilines read: their styles come after them.
  std::vector<std::uint64_t> mMlines;
  /// Room for the text of records kept as they stand.
  std::string mScratch;
  /// The filer objects read their record from, kept with its room from record to record.
  KyDbDxfMemoryFiler mFiler{KyDb::kFileFiler, &mDb};
  std::unordered_map<const KyRxClass*, ClassKind> mKinds;
  /// Classes asked about and their answers in `mKinds`, each in the place its
  /// address gives: a file's few dozen classes mostly keep theirs.
  std::array<std::pair<const KyRxClass*, const ClassKind*>, 64> mKnownKinds{};
};

// An entity's class is asked about several times a record, and so is its
// block's: a class in its place is answered without a lookup.
const Reader::ClassKind& Reader::kindOf(const KyRxObject& object)
{
  const KyRxClass* cls = object.isA();
  auto& [known, answer] =
      mKnownKinds[reinterpret_cast<std::uintptr_t>(cls) / alignof(KyRxClass) % mKnownKinds.size()];
  if (known == cls)
    return *answer;
  auto [kind, first] = mKinds.try_emplace(cls);
  if (first)
    kind->second = {KyDbObject::cast(&object) != nullptr, KyDbEntity::cast(&object) != nullptr,
                    KyDbMline::cast(&object) != nullptr,
                    KyDbBlockTableRecord::cast(&object) != nullptr};
  known = cls, answer = &kind->second;
  return kind->second;
}

Kymo::ErrorStatus Reader::fail(const std::string& why, std::size_t line)
{
  if (mMessage.empty())
    mMessage = line ? "line " + std::to_string(line) + ": " + why : why;
  return Kymo::eInvalidInput;
}

// Many damaged records would make a message no one reads: the first few are named.
constexpr std::size_t kNamedRecords = 10;

void Reader::noteMisfit(const std::string& outcome)
{
  if (mMisfitLine == 0 || ++mMisfitRecords > kNamedRecords)
    return;
  mNotes.push_back("line " + std::to_string(mMisfitLine) + ": " + mMisfit +
                   " where a number belongs; " + outcome);
}

void Reader::noteRefused(const std::string& why, const std::string& kind)
{
  if (++mRefusedRecords <= kNamedRecords)
    mNotes.push_back("line " + std::to_string(mLine) + ": the " + (kind.empty() ? mName : kind) +
                     " is kept unread and saved as it came" + (why.empty() ? "" : ": " + why));
}

void Reader::noteUnknownClass(const ClassRow& row)
{
  // A class record's application text leads with the module's name.
  const std::string module = row.appName.substr(0, row.appName.find('|'));
  if (!module.empty() && !kyrxDynamicLinker()->isAppLoaded(module))
    return; // a module not loaded: the program names it to be loaded
  if (!mUnknownClasses.insert(row.className).second)
    return;
  // A damaged name may hold control characters: they are shown as "?".
  std::string shown = row.className;
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return unsigned(c) < 0x20 || c == 0x7F; }, '?');
  mNotes.push_back("class \"" + shown + "\" is unknown" + (module.empty() ? "" : " to " + module) +
                   ": its objects are kept unread and saved as they came");
}

Kymo::ErrorStatus Reader::cut(const std::string& why)
{
  if (!mSalvage)
    return fail(why);
  mCutLine = mText.line();
  return Kymo::eEndOfFile;
}

bool Reader::keepGroup(KyDbDxfItem& group, bool whole)
{
  // Text is rare where a number belongs: only text of another code's kind is asked about it.
  const bool text = std::holds_alternative<std::string>(group.value);
  const bool misfit = text && kydbDxfKindOf(group.code) != KyDbDxfKind::eString && group.isMisfit();
  if (misfit && mMisfitLine == 0) {
    // The file's own bytes stay out of the message: they may be anything.
    mMisfit = "group " + std::to_string(group.code) + " holds text";
    mMisfitLine = mText.misfitLine();
  }
  if (whole || (misfit && mXdata.empty()))
    return true;
  if (mFileHandle == 0 && (group.code == 5 || group.code == 105)) {
    mFileHandle = kydbDxfHandleOf(group);
    return false;
  }
  if (text && !misfit && kydbDxfKindOf(group.code) != KyDbDxfKind::eString &&
      !resolveNamedPointer(group))
    return false; // a pointer by a name no table holds: a null pointer
  if (group.code >= KyDbDxfCode::kXdataString || !mXdata.empty()) {
    mXdata.push_back(std::move(group));
    return false;
  }
  if (auto* marker = std::get_if<std::string>(&group.value);
      marker && group.code == KyDbDxfCode::kSubclass)
    adoptClassName(*marker);
  return true;
}

// A record runs from its group 0 to the next; its handle and xdata are taken apart.
Kymo::ErrorStatus Reader::readRecord()
{
  if (mNextLine != 0) {
    mName = std::move(mNextName);
    mLine = std::exchange(mNextLine, 0);
  } else {
    KyDbDxfItem item;
    if (auto es = mText.next(item); es != Kymo::eOk)
      return cut(es == Kymo::eEndOfFile ? "the file ends before EOF" : mText.message());
    if (item.code != 0)
      return fail("group 0 expected", mText.line());
    mName = item.asString();
    mLine = mText.line();
  }
  adoptRecordName(mName);
  mFileHandle = 0;
  mXdata.clear();
  mMisfitLine = 0;
  // A section's groups (the header variables) are kept whole.
  const bool whole = named(mName, "SECTION");
  // Groups are parsed in place into the items the last record left: values of
  // a kind seen there before reuse their room. The handle, nearly always the
  // first group, is read apart: the groups kept needn't move down over it.
  std::size_t count = 0;
  const Kymo::ErrorStatus es = mText.nextRecord(mGroups, count, whole ? nullptr : &mFileHandle);
  // The group 0 that ends the record names the next: it is read once.
  const std::size_t groups = es == Kymo::eOk ? count - 1 : count;
  if (es == Kymo::eOk) {
    mNextName = std::move(std::get<std::string>(mGroups[groups].value));
    mNextLine = mText.line();
  }
  std::size_t kept = 0;
  for (std::size_t at = 0; at < groups; ++at) {
    if (!keepGroup(mGroups[at], whole))
      continue;
    if (kept != at)
      mGroups[kept] = std::move(mGroups[at]);
    ++kept;
  }
  mGroups.resize(kept);
  // Only EOF ends at the text's end: any other record there may be cut short.
  if (mSalvage && es != Kymo::eOk && !named(mName, "EOF"))
    return cut(mText.message());
  if (es != Kymo::eOk && es != Kymo::eEndOfFile)
    return fail(mText.message());
  // A damaged record is kept whole as it came, its xdata too.
  if (mMisfitLine != 0)
    std::move(mXdata.begin(), mXdata.end(), std::back_inserter(mGroups)), mXdata.clear();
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
    if (named(mName, "EOF"))
      break;
    if (!named(mName, "SECTION") || mGroups.empty() || mGroups.front().code != 2) {
      es = fail("SECTION expected", mLine);
      break;
    }
    es = readSection(mGroups.front().asString());
  }
  if (mCutLine != 0) {
    es = Kymo::eOk;
    mMessage = "the file is cut short or damaged at line " + std::to_string(mCutLine) +
               ": what follows the last complete object is lost";
  }
  if (es == Kymo::eOk && (es = completeTables()) == Kymo::eOk)
    es = completeDrawing();
  if (es == Kymo::eOk) {
    if (mMisfitRecords > mNotes.size())
      mNotes.push_back(std::to_string(mMisfitRecords) +
                       " records in all hold text where a number belongs");
    for (const std::string& note : mNotes)
      mMessage += (mMessage.empty() ? "" : "; ") + note;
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
    if (named(mName, "ENDSEC"))
      return Kymo::eOk;
  return fail("the section ends without ENDSEC", mLine);
}

Kymo::ErrorStatus Reader::readHeader()
{
  KyDbHeaderVars& h = mContents.header;
  // The variables are the groups of the section's own record: "$NAME", then values.
  const HeaderVar* var = nullptr;
  std::string_view name;
  int version = 0;
  std::string codePage;
  for (const KyDbDxfItem& item : mGroups) {
    if (item.code == 9) {
      name = item.asString();
      var = headerVar(item.asString());
    } else if (var && !item.isMisfit()) {
      readHeaderValue(*var, item);
    }
    // Other programs name these their own way: the tail of the name says which.
    if (item.code == 1 && name.ends_with("VER") && item.asString().size() > 2)
      std::from_chars(item.asString().data() + 2, item.asString().data() + item.asString().size(),
                      version);
    else if (item.code == 3 && name.ends_with("CODEPAGE"))
      codePage = item.asString();
  }
  noteMisfit("variables holding such text keep their defaults");
  // Text of later versions is UTF-8; of earlier ones, of the declared code page.
  if (version < kFirstUtf8Version && !codePage.empty())
    mText.setCodePage(codePage.starts_with("ANSI_") ? "CP" + codePage.substr(5) : codePage);
  if (!h.ucsxdir.isPerpendicularTo(h.ucsydir))
    h.ucsxdir = {1, 0, 0}, h.ucsydir = {0, 1, 0};
  if (auto es = readRecord(); es != Kymo::eOk)
    return es;
  return named(mName, "ENDSEC") ? Kymo::eOk : fail("ENDSEC expected", mLine);
}

// Groups of other codes than the variable's are left alone.
void Reader::readHeaderValue(const HeaderVar& var, const KyDbDxfItem& item)
{
  KyDbHeaderVars& h = mContents.header;
  const bool trueColor = item.code == kTrueColorCode && std::holds_alternative<Color>(var.kind);
  if (item.code != var.code && !trueColor)
    return;
  const auto small = static_cast<int>(item.asInt());
  std::visit(
      Overloaded{[&](FileVersion) {},
                 [&](HandleSeed) {
                   // A seed beyond any handle is damaged: the objects' own handles tell.
                   if (kydbDxfHandleOf(item) < KyDbObjectTable::kHandleLimit)
                     mHeaderSeed = kydbDxfHandleOf(item);
                 },
                 [&](Short v) { (mDb.*v.set)(small); },
                 [&](Real v) { (mDb.*v.set)(item.asDouble()); },
                 [&](Flag v) { h.*v.member = small != 0; },
                 [&](Current) { mCurrentNames[var.name] = item.asString(); },
                 [&](Color v) {
                   if (trueColor)
                     (h.*v.member).setRGB(small >> 16 & 0xFF, small >> 8 & 0xFF, small & 0xFF);
                   else
                     (h.*v.member).setColorIndex(static_cast<std::uint16_t>(small));
                 },
                 [&](Point v) { h.*v.member = item.asPoint(); },
                 [&](Direction v) {
                   if (item.asPoint().asVector().isUnitLength())
                     h.*v.member = item.asPoint().asVector();
                 }},
      var.kind);
}

Kymo::ErrorStatus Reader::readClasses()
{
  while (readRecord() == Kymo::eOk) {
    if (named(mName, "ENDSEC"))
      return Kymo::eOk;
    if (!named(mName, "CLASS"))
      return fail("CLASS expected", mLine);
    noteMisfit("the CLASS reads it as 0");
    ClassRow row;
    for (const KyDbDxfItem& item : mGroups) {
      switch (item.code) {
      case 1:
        row.dxfName = item.asString();
        adoptRecordName(row.dxfName);
        break;
      case 2:
        row.className = item.asString();
        adoptClassName(row.className);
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
    const std::size_t at = mClasses.size();
    if (auto [rows, first] = mClassRows.try_emplace(row.dxfName, at, at); !first)
      rows->second.second = at;
    mClasses.push_back(std::move(row));
  }
  return Kymo::eInvalidInput;
}

void Reader::adoptRecordName(std::string& name) const
{
  // Views made once: every record's name is looked at.
  static constexpr std::string_view kProxyNames[] = {kProxyObjectName, kProxyEntityName};
  for (const std::string_view host : kProxyNames) {
    const std::string_view tail = host.substr(4); // "_PROXY_..."
    if (name.size() > tail.size() && name.ends_with(tail) && name != host)
      name = host;
  }
  if (!hasOtherPrefix(name, "DB", "KY"))
    return;
  if (std::string host = "KY" + name.substr(2); mByDxfName.count(host))
    name = std::move(host);
}

KyRxClass* Reader::classOfRecord() const
{
  if (auto rows = mClassRows.find(mName); rows != mClassRows.end())
    return kyrxFindClass(mClasses[rows->second.first].className);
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
  if (!best)
    best = kyrxFindClass(kindByFlags());
  return best;
}

// Records without subclass markers (files of the oldest version) say their kind
// in their flags, as every version does.
std::string Reader::kindByFlags() const
{
  // Group 70 holds the flags; of an insert, the columns (and 71 the rows).
  std::int64_t flags = 0, rows = 1;
  for (const KyDbDxfItem& item : mGroups) {
    if (item.code == 70)
      flags = item.asInt();
    else if (item.code == 71)
      rows = item.asInt();
  }
  const std::int64_t columns = flags;
  if (named(mName, "POLYLINE"))
    return flags & 64   ? "KyDbPolyFaceMesh"
           : flags & 16 ? "KyDbPolygonMesh"
           : flags & 8  ? "KyDb3dPolyline"
                        : "KyDb2dPolyline";
  if (named(mName, "VERTEX"))
    return (flags & 192) == 128 ? "KyDbFaceRecord"
           : flags & 128        ? "KyDbPolyFaceMeshVertex"
           : flags & 64         ? "KyDbPolygonMeshVertex"
           : flags & 32         ? "KyDb3dPolylineVertex"
                                : "KyDb2dVertex";
  if (named(mName, "INSERT"))
    return columns > 1 || rows > 1 ? "KyDbMInsertBlock" : "KyDbBlockReference";
  if (named(mName, "DIMENSION"))
    return kydbDxfDimensionKind(flags);
  return {};
}

// Handles stay what the file says; a missing, repeated or impossible one gets a new handle.
std::uint64_t Reader::takeHandle(std::uint64_t fileHandle)
{
  if (fileHandle == 0 || fileHandle >= KyDbObjectTable::kHandleLimit ||
      mContents.objects.get(fileHandle)) {
    // Without the header's seed only the whole file tells which handles its
    // later records take.
    if (mHeaderSeed == 0 && !mHandlesScanned)
      scanHandles();
    fileHandle = std::max({mHeaderSeed, mMaxHandle + 1, mContents.handseed});
  }
  mMaxHandle = std::max(mMaxHandle, fileHandle);
  return fileHandle;
}

void Reader::scanHandles()
{
  mHandlesScanned = true;
  if (!mRestart)
    return;
  KyDbDxfTextReader text = mRestart();
  text.keepMisfits();
  KyDbDxfItem item;
  while (text.next(item) == Kymo::eOk)
    if (item.code == 5 || item.code == 105)
      if (const std::uint64_t handle = kydbDxfHandleOf(item);
          handle < KyDbObjectTable::kHandleLimit)
        mMaxHandle = std::max(mMaxHandle, handle);
}

void Reader::keepMarker(std::uint64_t owner, int slot)
{
  if (owner == 0 || mFileHandle == 0 || mFileHandle >= KyDbObjectTable::kHandleLimit)
    return;
  mContents.dxfMarkers[owner][std::size_t(slot)] = mFileHandle;
  mMaxHandle = std::max(mMaxHandle, mFileHandle);
}

bool Reader::resolveNamedPointer(KyDbDxfItem& item)
{
  using W = KyDbWellKnown;
  // The tables a dimension style's pointers lead to: text style, arrow blocks, linetypes.
  struct Pointer {
    int first, last;
    W table;
  };
  constexpr Pointer kDimStylePointers[] = {
      {340, 340, W::eTextStyleTable}, {341, 344, W::eBlockTable}, {345, 347, W::eLinetypeTable}};
  if (!named(mName, "DIMSTYLE"))
    return false;
  for (const Pointer& pointer : kDimStylePointers) {
    auto* table = KyDbSymbolTable::cast(mContents.objects.get(wellKnown(pointer.table)));
    KyDbObjectId id;
    if (item.code >= pointer.first && item.code <= pointer.last && table &&
        table->getAt(item.asString(), id) == Kymo::eOk) {
      item.value = KyDbObjectId(mDb.serial(), id.handle());
      return true;
    }
  }
  return false;
}

void Reader::attach(KyDbObject& object, std::uint64_t handle)
{
  KyDbAccess::attach(object, &mDb, handle);
}

std::unique_ptr<KyDbObject> Reader::makeGroupsProxy(bool entity, KyDbDxfMemoryFiler& filer,
                                                    std::uint64_t handle)
{
  KyDbProxyClassInfo info{mName, mName, "", 0};
  if (auto rows = mClassRows.find(mName); rows != mClassRows.end()) {
    const ClassRow& row = mClasses[rows->second.second];
    info = {row.className, row.dxfName, row.appName, row.proxyFlags};
  }
  KyDbProxyImage image;
  mScratch.clear();
  {
    KyDbDxfTextWriter lines(&mDb, mScratch);
    for (const KyDbDxfItem& item : filer.items())
      lines.writeItem(item);
  }
  image.dxfText = mScratch;
  auto proxy = kydbMakeProxy(entity, std::move(info), std::move(image));
  // The common groups are read as far as they go, so the stand-in sits on its layer and owner.
  filer.rewind();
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
  const std::size_t index = std::size_t(number - kFirstClassNumber);
  const ClassRow* row =
      number >= kFirstClassNumber && index < mClasses.size() ? &mClasses[index] : nullptr;
  KyDbProxyClassInfo info;
  if (row)
    info = {row->className, row->dxfName, row->appName, row->proxyFlags};
  auto* typed = static_cast<KyDbObject*>(proxy.get());
  if (auto* object = KyDbProxyObject::cast(typed))
    object->setOriginalClass(info), object->setImage(std::move(image));
  else
    KyDbProxyEntity::cast(typed)->setOriginalClass(info),
        KyDbProxyEntity::cast(typed)->setImage(std::move(image));
  // Data its class refuses refuses the file, as a native file's would; a
  // salvage keeps it in the proxy as it came, for its audit to list.
  const auto refuse = [&](std::string why, const std::string& kind) -> std::unique_ptr<KyDbObject> {
    if (!mSalvage) {
      es = Kymo::eInvalidInput;
      fail("the proxy data of " + kind + " is damaged: " + why, mLine);
      return nullptr;
    }
    noteRefused(why, kind);
    kydbSetProxyRefusal(*proxy, std::move(why));
    return std::move(proxy);
  };
  // A file that lists its classes lists the class of each of its proxies
  // (files without a CLASSES section keep theirs unnamed).
  if (!row && !mClasses.empty())
    return refuse("class number " + std::to_string(number) + " is not in the CLASSES section",
                  mName);
  // A class that is loaded is rebuilt from the image; one that declines stays a proxy.
  KyRxClass* cls = kyrxFindClass(info.className);
  if (!cls && row)
    noteUnknownClass(*row);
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
  std::string why;
  const Kymo::ErrorStatus rebuilt = kydbRebuildFromProxy(*proxy, *object, &why);
  KyDbAccess::endInternalWrite(*object);
  KyDbAccess::endInternalRead(*proxy);
  if (rebuilt == Kymo::eOk) {
    made.release();
    return std::unique_ptr<KyDbObject>(object);
  }
  KyDbAccess::sayGoodbye(*object);
  // A class declines data of a later version than it reads: no damage, but
  // the object then stays one no module draws or edits.
  if (rebuilt == Kymo::eMakeMeProxy) {
    noteRefused("it is of a later version than its module reads", info.className);
    return proxy;
  }
  return refuse(std::move(why), info.className);
}

Kymo::ErrorStatus Reader::readObject(bool entity, KyDbObject*& made)
{
  made = nullptr;
  const std::uint64_t handle = takeHandle(mFileHandle);
  std::unique_ptr<KyDbObject> object;
  Kymo::ErrorStatus es = Kymo::eOk;
  const bool proxyRecord = isProxyRecordName(mName);
  std::string refusal; // why the record's class refused it
  KyRxClass* cls = proxyRecord ? nullptr : classOfRecord();
  if (auto rows = mClassRows.find(mName); !proxyRecord && !cls && rows != mClassRows.end())
    noteUnknownClass(mClasses[rows->second.first]);
  KyDbDxfMemoryFiler& filer = mFiler;
  filer.reset(std::move(mGroups));
  if (mMisfitLine != 0) {
    noteMisfit("the " + mName + " is kept unread and saved as it came");
  } else if (proxyRecord) {
    object = makeFromProxyRecord(named(mName, kProxyEntityName), filer, handle, es);
    if (!object)
      return fail("proxy record is damaged: " + filer.errorMessage(), mLine);
  } else if (cls && cls->hasCreate()) {
    std::unique_ptr<KyRxObject> created(cls->create());
    if (const ClassKind& kind = kindOf(*created); kind.object && kind.entity == entity) {
      object.reset(static_cast<KyDbObject*>(created.release()));
      attach(*object, handle);
      KyDbAccess::beginInternalWrite(*object);
      es = object->dxfInFields(&filer);
      KyDbAccess::endInternalWrite(*object);
      if (const char* why = es == Kymo::eOk ? kydbWhyInvalid(*object) : nullptr) {
        filer.setError(Kymo::eInvalidDxfCode, why);
        es = Kymo::eInvalidDxfCode;
      }
      // A record the class can't take stays in the drawing as it stands: one
      // odd object never costs the others.
      if (es != Kymo::eOk) {
        refusal = filer.errorMessage().empty() ? "its class refuses it" : filer.errorMessage();
        noteRefused(filer.errorMessage());
        KyDbAccess::sayGoodbye(*object);
        object.reset();
      }
    }
  }
  if (!object) {
    object = makeGroupsProxy(entity, filer, handle);
    kydbSetProxyRefusal(*object, std::move(refusal));
  }
  mGroups = filer.takeItems(); // the next record reads into its room
  KyDbAccess::setXData(*object, std::move(mXdata));
  made = object.get();
  if (!mContents.objects.put(handle, std::move(object))) {
    made = nullptr;
    return fail("no handle is left for " + mName, mLine);
  }
  if (!entity) // entities are never records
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
    if (named(mName, "ENDSEC"))
      return Kymo::eOk;
    if (named(mName, "ENDTAB")) {
      table = nullptr;
      continue;
    }
    if (named(mName, "TABLE")) {
      noteMisfit("the TABLE reads it as 0");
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
        if (!mContents.objects.put(handle, std::move(made)))
          return fail("no handle is left for the " + type + " table", mLine);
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
  // An object that is no entity (a proxy object record) goes with the objects.
  auto* typed = entityOf(entity);
  if (!typed)
    return Kymo::eOk;
  if (kindOf(*typed).mline)
    mMlines.push_back(typed->handle().value());
  // Attributes and vertices follow their owner up to its SEQEND.
  if (auto* sequence = entityOf(mContents.objects.get(mSequenceOwner));
      sequence && typed && KyDbAccess::appendOwned(*sequence, *typed)) {
    KyDbAccess::setOwner(*entity, mSequenceOwner);
    return Kymo::eOk;
  }
  mSequenceOwner = typed && KyDbAccess::ownedEntities(*typed) ? entity->handle().value() : 0;
  // Others that name an entity as their owner stay with it.
  KyDbObject* named = mContents.objects.get(entity->ownerId().handle().value());
  if (auto* owner = entityOf(named)) {
    KyDbAccess::appendOwned(*owner, *typed);
    return Kymo::eOk;
  }
  auto* blockRecord = blockRecordOf(named);
  if (!blockRecord)
    blockRecord = blockRecordOf(mContents.objects.get(block));
  if (!blockRecord)
    return fail("entity outside a block", mLine);
  KyDbAccess::setOwner(*entity, blockRecord->handle().value());
  KyDbAccess::appendEntity(*blockRecord, entity->handle().value());
  return Kymo::eOk;
}

Kymo::ErrorStatus Reader::readBlocks()
{
  if (Kymo::ErrorStatus es = completeTables(); es != Kymo::eOk)
    return es;
  std::uint64_t block = 0;
  while (readRecord() == Kymo::eOk) {
    if (named(mName, "ENDSEC"))
      return Kymo::eOk;
    if (named(mName, "ENDBLK") || named(mName, "SEQEND")) {
      keepMarker(named(mName, "ENDBLK") ? block : mSequenceOwner, named(mName, "ENDBLK") ? 1 : 0);
      block = named(mName, "ENDBLK") ? 0 : block;
      mSequenceOwner = 0;
      continue;
    }
    if (named(mName, "BLOCK")) {
      noteMisfit("the BLOCK reads it as 0");
      std::string name, path;
      KyGePoint3d origin;
      std::uint64_t owner = 0;
      std::int64_t flags = 0;
      for (const KyDbDxfItem& item : mGroups) {
        if (item.code == 2)
          name = item.asString();
        else if (item.code == 1)
          path = item.asString();
        else if (item.code == 70)
          flags = item.asInt();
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
      record->setOverlaid((flags & kBlockOverlay) != 0);
      KyDbAccess::endInternalWrite(*record);
      block = record->handle().value();
      keepMarker(block, 0);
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
  if (Kymo::ErrorStatus es = completeTables(); es != Kymo::eOk)
    return es;
  while (readRecord() == Kymo::eOk) {
    if (named(mName, "ENDSEC"))
      return Kymo::eOk;
    if (named(mName, "SEQEND")) {
      keepMarker(mSequenceOwner, 0);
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
    if (named(mName, "ENDSEC"))
      return Kymo::eOk;
    KyDbObject* object = nullptr;
    if (auto es = readObject(false, object); es != Kymo::eOk)
      return es;
    auto* dictionary = KyDbDictionary::cast(object);
    if (!dictionary)
      continue;
    mDictionaries.push_back(dictionary->handle().value());
    if (!wellKnown(KyDbWellKnown::eNamedObjects) && object->ownerId().isNull())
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

Kymo::ErrorStatus Reader::completeTables()
{
  using W = KyDbWellKnown;
  constexpr const char* kNoHandle = "no handle is left for the drawing's own tables";
  for (const TableKind& kind : kTableKinds) {
    if (mContents.objects.get(wellKnown(kind.which)))
      continue;
    mContents.handseed = takeHandle(0);
    KyDbObjectId id;
    if (mDb.addObject(kind.make(), id) != Kymo::eOk)
      return fail(kNoHandle);
    wellKnown(kind.which) = id.handle().value();
  }
  const std::pair<W, const char*> needed[] = {
      {W::eLinetypeTable, "ByBlock"},    {W::eLinetypeTable, "ByLayer"},
      {W::eLinetypeTable, "Continuous"}, {W::eLayerTable, "0"},
      {W::eBlockTable, "*Model_Space"},  {W::eBlockTable, "*Paper_Space"},
      {W::eTextStyleTable, "Standard"},  {W::eDimStyleTable, "Standard"},
      {W::eRegAppTable, "KYMO"},         {W::eViewportTable, "*Active"}};
  for (const auto& [table, name] : needed)
    if (ensureRecord(table, name) == 0)
      return fail(kNoHandle);
  return Kymo::eOk;
}

Kymo::ErrorStatus Reader::completeDrawing()
{
  using W = KyDbWellKnown;
  KyDbHeaderVars& h = mContents.header;
  if (!mContents.objects.get(wellKnown(W::eNamedObjects))) {
    mContents.handseed = takeHandle(0);
    KyDbObjectId id;
    if (mDb.addObject(std::make_unique<KyDbDictionary>(), id) != Kymo::eOk)
      return fail("no handle is left for the drawing's dictionary");
    wellKnown(W::eNamedObjects) = id.handle().value();
  }
  ownDictionaryEntries();
  // Objects it adds take handles after all the file's.
  mContents.handseed = std::max({mContents.handseed, mHeaderSeed, mMaxHandle + 1});
  kydbCompleteNamedObjects(mDb);
  mMaxHandle = std::max(mMaxHandle, mContents.handseed - 1);
  adoptMlineStyles();
  // Current records named in the header, else the standard ones.
  for (const HeaderVar& var : headerVars()) {
    const auto* current = std::get_if<Current>(&var.kind);
    if (!current)
      continue;
    auto* records = KyDbSymbolTable::cast(mContents.objects.get(wellKnown(current->table)));
    const std::string& name = mCurrentNames[var.name];
    KyDbObjectId id;
    if (name.empty() || records->getAt(name, id) != Kymo::eOk)
      records->getAt(current->fallback, id);
    h.*current->member = id.handle().value();
  }
  mContents.handseed = std::max({mContents.handseed, mHeaderSeed, mMaxHandle + 1});
  return Kymo::eOk;
}

void Reader::adoptMlineStyles()
{
  KyDbObjectId styles;
  if (!mMlines.empty())
    kydbMlineStyleDictionaryId(&mDb, styles, true);
  for (std::uint64_t handle : mMlines) {
    auto& mline = static_cast<KyDbMline&>(*mContents.objects.get(handle));
    KyDbOpenGuard<KyDbMlineStyle> style(kydbMlineStyleNamed(&mDb, mline.styleName()),
                                        KyDbOpenMode::eForRead);
    if (style)
      mline.takeStyleOffsets(style->offsets());
  }
}

void Reader::ownDictionaryEntries()
{
  for (std::uint64_t handle : mDictionaries) {
    auto& dictionary = static_cast<KyDbDictionary&>(*mContents.objects.get(handle));
    KyDbAccess::beginInternalRead(dictionary);
    for (const auto& [key, id] : dictionary.entries())
      if (KyDbObject* entry = mContents.objects.get(id.handle().value());
          entry && entry->ownerId().isNull() && entry != &dictionary)
        KyDbAccess::setOwner(*entry, handle);
    KyDbAccess::endInternalRead(dictionary);
  }
}
} // namespace

// ---- KyDbAccess hands used by the reader and the writer ----

void KyDbAccess::appendRecord(KyDbSymbolTable& table, std::uint64_t handle)
{
  table.mRecords.push_back(handle);
  table.mIndexStale = true;
}

void KyDbAccess::appendEntity(KyDbBlockTableRecord& block, std::uint64_t handle)
{
  block.mEntities.push_back(handle);
}

const std::vector<std::uint64_t>& KyDbAccess::entities(const KyDbBlockTableRecord& block)
{
  return block.mEntities;
}

const std::vector<std::uint64_t>* KyDbAccess::ownedEntities(const KyDbEntity& owner)
{
  if (const KyDbOwnedEntities* sequence = owner.ownedSequence())
    return &sequence->mHandles;
  const auto* reference = KyDbBlockReference::cast(&owner);
  return reference ? &reference->mAttributes : nullptr;
}

bool KyDbAccess::appendOwned(KyDbEntity& owner, KyDbEntity& owned)
{
  std::vector<std::uint64_t>* list = nullptr;
  // The owner is ours to change: its sequence is asked for through the const path.
  if (auto* sequence = const_cast<KyDbOwnedEntities*>(owner.ownedSequence()))
    list = sequence->takes(owned) ? &sequence->mHandles : nullptr;
  else if (auto* reference = KyDbBlockReference::cast(&owner);
           reference && KyDbAttribute::cast(&owned))
    list = &reference->mAttributes;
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

Kymo::ErrorStatus kydbWriteDxf(const KyDbDatabase& db, std::ostream& out, std::string& message)
{
  // The text streams out through a small buffer: a drawing's whole text in
  // memory would cost more to page in than to format.
  std::string buffer;
  Writer writer(db, buffer, &out);
  return writer.run(message);
}

Kymo::ErrorStatus kydbWriteDxf(const KyDbDatabase& db, const std::string& fileName,
                               std::string& message)
{
  return kyWriteFileWhole(
      fileName, [&](std::ostream& out) { return kydbWriteDxf(db, out, message); }, message);
}

Kymo::ErrorStatus kydbReadDxf(KyDbDatabase& db, std::string_view text, std::string& message)
{
  Reader reader(db, KyDbDxfTextReader(text, db.serial()),
                [text, serial = db.serial()] { return KyDbDxfTextReader(text, serial); });
  return reader.run(message);
}

Kymo::ErrorStatus kydbReadDxfStream(KyDbDatabase& db, KyDbDxfTextReader::Source source,
                                    std::string& message,
                                    std::function<KyDbDxfTextReader::Source()> restart)
{
  std::function<KyDbDxfTextReader()> again;
  if (restart)
    again = [restart = std::move(restart), serial = db.serial()] {
      return KyDbDxfTextReader(restart(), serial);
    };
  Reader reader(db, KyDbDxfTextReader(std::move(source), db.serial()), std::move(again));
  return reader.run(message);
}
