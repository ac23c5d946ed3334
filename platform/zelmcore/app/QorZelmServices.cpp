// QorZelmServices.cpp - the contents registry with the keys of the fixed
// kinds of object, the tag builders and the process settings.
#include "QorZelmServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorDbEntity.h"
#include "QorDbMvBlockDef.h"
#include "QorSymbolTables.h"
#include "QorZelmCoreApp.h"

// Answers, by class, which points of an object a dimension chain can measure, which builder fills
// its tags and whether it can be dimensioned or attached. The constructor fills the registry from
// a table of fixed kinds, and plug-ins add to it later. Classes are stored by name; key, builder
// and attachment lookups climb from a class to its parents, while the custom class list matches
// the exact name only. One process-wide object holds all of this: qorCreateZelmServices makes and
// registers it, qorDestroyZelmServices takes it out and deletes it.
KYRX_DEFINE_MEMBERS(QorZelmServices, KyRxService, 0, nullptr)
QOR_CLASS_INFO(QorZelmServices, KyRxService, gQorZelmCoreModule, -1, -1);

namespace {

// Owned here: set by qorCreateZelmServices, deleted by qorDestroyZelmServices, and null whenever
// no services exist.
QorZelmServices* gZelmServices = nullptr;

// At least one character must follow the prefix: "QOR_" alone fails, "QOR_A" passes, "QOR_a"
// fails. The test takes unsigned char because the character functions are undefined for negative
// values.
bool zelmIsContentsKey(const std::string& key)
{
  return key.size() > 4 && key.starts_with("QOR_") && std::ranges::all_of(key, [](unsigned char c) {
           return std::isupper(c) || std::isdigit(c) || c == '_';
         });
}

// An empty key is allowed here and stands for a slot the class does not answer.
bool zelmIsSlotKey(const std::string& key)
{
  return key.empty() || zelmIsContentsKey(key);
}

/// The class or one of its parents is named in `names`.
bool zelmDerivesFromOneOf(const KyRxClass* cls, const std::vector<std::string>& names)
{
  // Compares names, so a listed class need not be registered yet. A null class matches nothing.
  for (; cls; cls = cls->myParent())
    if (std::ranges::find(names, cls->name()) != names.end())
      return true;
  return false;
}

// One row of the fixed table. The classes in it share the same keys; `all` and `slots` hold key
// endings that get `prefix` put in front. `slots` follows the order of QorContentsSlot, with ""
// where the kind has no key for that slot.
struct ZelmFixedKind {
  std::vector<const char*> classes;
  const char* prefix;
  std::vector<const char*> all;
  std::array<const char*, kQorContentsSlotCount> slots;
};

// The kinds the dimension contents pages serve; a slot without a key of
// the kind stays empty.
const std::vector<ZelmFixedKind>& zelmFixedKinds()
{
  static const char* const kStandard[] = {"OUTER_BOUNDARIES_COMPLETE", "BOUNDING_BOX", "EDGES",
                                          "SIDES", "CENTER"};
  const std::vector<const char*> standard(std::begin(kStandard), std::end(kStandard));
  const std::array<const char*, 5> standardSlots{kStandard[0], kStandard[1], kStandard[2],
                                                 kStandard[3], kStandard[4]};
  // The slot names are only nominal for some kinds: slot 2 (kEdges) of a wall answers
  // LENGTH_BOUNDARIES, and slot 1 (kBoundingBox) of a curve answers ENDPOINTS. A key may also
  // stand in `all` without a slot, as the wall's INTERSECTIONS does. The constructor finds the
  // openings by their position, index 5, so a row added or moved ahead of them would hand the wall
  // opening keys to another kind.
  static const std::vector<ZelmFixedKind> kKinds = {
      {{"QorDbWall"},
       "QOR_WALL_",
       {"OUTER_BOUNDARIES_COMPLETE", "LENGTH_BOUNDARIES", "EXTENT_ALL", "WIDTH", "COMPONENTS",
        "INTERSECTIONS"},
       {"OUTER_BOUNDARIES_COMPLETE", "EXTENT_ALL", "LENGTH_BOUNDARIES", "WIDTH", "COMPONENTS"}},
      {{"QorDbMassElem"}, "QOR_MASSELEM_", standard, standardSlots},
      {{"QorDbCurtainWallLayout", "QorDbCurtainWallUnit"},
       "QOR_CURTAINWALL_",
       standard,
       standardSlots},
      {{"QorDbWindowAssembly"}, "QOR_WINDOWASSEMBLY_", standard, standardSlots},
      {{"QorDbStructuralMember"}, "QOR_STRUCTURAL_", standard, standardSlots},
      {{"QorDbOpeningBase", "QorDbOpening", "QorDbDoor", "QorDbWindow"},
       "QOR_STANDALONEOPENINGBASE_",
       standard,
       standardSlots},
      {{"QorDbLayoutGrid2d"},
       "QOR_LAYOUTGRID2D_",
       {"OUTER_BOUNDARIES_COMPLETE", "BOUNDING_BOX", "SIDES"},
       {"OUTER_BOUNDARIES_COMPLETE", "BOUNDING_BOX", "", "SIDES", ""}},
      {{"KyDbCurve", "KyDbLine", "KyDbArc", "KyDbCircle", "KyDbPolyline", "KyDbEllipse"},
       "QOR_KYMOTEXENTITY_",
       {"OUTER_BOUNDARIES_COMPLETE", "ENDPOINTS", "MIDPOINT", "CENTER", "QUADRANT"},
       {"OUTER_BOUNDARIES_COMPLETE", "ENDPOINTS", "MIDPOINT", "QUADRANT", "CENTER"}},
  };
  return kKinds;
}

// The openings in a wall measure by keys of their own besides the stand-alone ones.
constexpr const char* kZelmWallOpeningKeys[] = {"QOR_WALL_OPENING_MAX_BOUNDARIES",
                                                "QOR_WALL_OPENING_MIN_BOUNDARIES",
                                                "QOR_WALL_OPENING_CENTER"};

std::string zelmKeyOf(const char* prefix, const char* ending)
{
  // An empty ending gives an empty key, not the bare prefix, so that unused slots stay
  // recognisable as empty.
  return *ending ? std::string(prefix) + ending : std::string();
}

/// "wall: outer boundaries complete" for the wall's "OUTER_BOUNDARIES_COMPLETE".
std::string zelmDescriptionOf(const char* prefix, const char* ending)
{
  // Skips the four characters of "QOR_", and pop_back then drops the closing underscore:
  // "QOR_WALL_" becomes "WALL". The prefix must therefore begin with "QOR_" and end in an
  // underscore.
  std::string kind(prefix + 4), points(ending);
  kind.pop_back();
  std::string text = kind + ": " + points;
  std::ranges::replace(text, '_', ' ');
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

} // namespace

QorTagBuilder::~QorTagBuilder() = default;

// Adds only the DEFINITION entry and leaves other entries of `values` alone; for a null element it
// touches nothing. A builder with more to fill in overrides this.
Kymo::ErrorStatus QorTagBuilder::fillTag(KyDbObjectId element, QorTagValues& values) const
{
  if (element.isNull())
    return Kymo::eNullObjectId;
  values["DEFINITION"] = defaultTagDefinition();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorTagBuilder::createDefinition(KyDbDatabase* database,
                                                  const std::string& name) const
{
  if (!database)
    return Kymo::eNoDatabase;
  // Checked before any block is made, so a name already taken leaves no stray block in the
  // drawing.
  if (QorDictMvBlockDef definitions(database);
      definitions.isValid() && definitions.has(name.c_str()))
    return Kymo::eDuplicateKey;
  // Anonymous, so that the tag's ring never clashes with a block of the user's.
  KyDbOpenGuard<KyDbBlockTableRecord> block(KyDbObjectId(), KyDbOpenMode::eForRead);
  KyDbObjectId blockId;
  // The guard starts out on a null id and receives the new block here, open for the ring to be
  // appended.
  if (auto es = qorCreateAnonymousBlock(block, blockId, database); es != Kymo::eOk)
    return es;
  auto ring = std::make_unique<KyDbCircle>(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, kTagRadius);
  ring->setDatabaseDefaults(database);
  ring->setColorIndex(0);
  KyDbObjectId ringId;
  if (auto es = block->appendKyDbEntity(ringId, std::move(ring)); es != Kymo::eOk)
    return es;
  // Closed before the definition is filed, so the block is no longer held open for writing when
  // the definition comes to refer to it.
  block.close();
  KyDbObjectId id;
  return qorAddEveryViewMvBlockDef(database, name.c_str(), blockId, id);
}

bool QorZelmSettings::isDimensionable(const KyRxClass* cls) const
{
  return zelmDerivesFromOneOf(cls, mDimensionable);
}

Kymo::ErrorStatus QorZelmSettings::addDimensionableClass(const KyRxClass* cls)
{
  if (!cls)
    return Kymo::eNullObjectId;
  // Only the exact name counts as a duplicate: KyDbLine can still be added although it is already
  // dimensionable through KyDbCurve.
  if (std::ranges::find(mDimensionable, cls->name()) != mDimensionable.end())
    return Kymo::eDuplicateKey;
  mDimensionable.push_back(cls->name());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorZelmSettings::setGripOffsetFactor(double factor)
{
  // The finite test is needed besides the sign: infinity is above zero, and NaN would pass `factor
  // <= 0.0` as false.
  if (!std::isfinite(factor) || factor <= 0.0)
    return Kymo::eInvalidInput;
  mGripOffsetFactor = factor;
  return Kymo::eOk;
}

// Expands the fixed table into full keys, their descriptions and the slots, then adds what the
// table does not hold: the wall opening keys, the keys for objects of no registered class and the
// first attachable classes.
QorZelmServices::QorZelmServices()
{
  for (const ZelmFixedKind& kind : zelmFixedKinds()) {
    ClassKeys keys;
    for (const char* ending : kind.all) {
      keys.all.push_back(zelmKeyOf(kind.prefix, ending));
      mDescriptions[keys.all.back()] = zelmDescriptionOf(kind.prefix, ending);
    }
    for (int slot = 0; slot < kQorContentsSlotCount; ++slot)
      keys.slots[slot] = zelmKeyOf(kind.prefix, kind.slots[slot]);
    // Each class gets a copy of its own, so setClassKeys on one of them leaves the others of its
    // kind as they were.
    for (const char* cls : kind.classes)
      mKeys[cls] = keys;
  }
  // Index 5 is the row of the openings. The three wall keys go in front of the five stand-alone
  // ones, which makes eight in `all`; the slots keep answering the stand-alone keys.
  for (const char* cls : zelmFixedKinds()[5].classes) {
    auto& all = mKeys[cls].all;
    all.insert(all.begin(), std::begin(kZelmWallOpeningKeys), std::end(kZelmWallOpeningKeys));
  }
  // Cuts the prefix off the full key again, so "QOR_WALL_OPENING_CENTER" is described as "wall:
  // opening center".
  for (const char* key : kZelmWallOpeningKeys)
    mDescriptions[key] = zelmDescriptionOf("QOR_WALL_", key + std::strlen("QOR_WALL_"));
  for (const char* ending :
       {"OUTER_BOUNDARIES_COMPLETE", "BOUNDING_BOX", "EDGES", "SIDES", "CENTER"}) {
    mOtherKeys.push_back(zelmKeyOf("QOR_OTHER_", ending));
    mDescriptions[mOtherKeys.back()] = zelmDescriptionOf("QOR_OTHER_", ending);
  }
  mAttachable = {"KyDbCurve", "QorDbGeo"};
}

QorZelmServices::~QorZelmServices() = default;

// Replaces the whole entry of the class, and only after all checks have passed. The keys'
// descriptions are not touched; new keys have none until setKeyDescription gives them one.
Kymo::ErrorStatus QorZelmServices::setClassKeys(const KyRxClass* cls, std::vector<std::string> all,
                                                const SlotKeys& slots)
{
  if (!cls)
    return Kymo::eNullObjectId;
  if (!std::ranges::all_of(all, zelmIsContentsKey) || !std::ranges::all_of(slots, zelmIsSlotKey))
    return Kymo::eInvalidInput;
  // A slot answers one of the class's keys.
  for (const std::string& key : slots)
    if (!key.empty() && std::ranges::find(all, key) == all.end())
      return Kymo::eInvalidInput;
  mKeys[cls->name()] = {std::move(all), slots};
  return Kymo::eOk;
}

// Climbs to the nearest class with an entry, so a key set on a derived class hides its parent's
// keys completely; the two are not merged. The pointer leads into mKeys, and a later setClassKeys
// for that class changes what it shows.
const QorZelmServices::ClassKeys* QorZelmServices::keysOfKind(const KyRxClass* cls) const
{
  // The family's objects are built on the host curve without being curves of
  // the host: they never measure by the curves' keys.
  for (; cls && cls != QorDbEntity::desc(); cls = cls->myParent())
    if (const auto it = mKeys.find(cls->name()); it != mKeys.end())
      return &it->second;
  return nullptr;
}

// For KyDbLine, slot 3 gives "QOR_KYMOTEXENTITY_QUADRANT"; for QorDbLayoutGrid2d, slot 2 gives an
// empty key because that kind has no edges. An empty result thus does not tell a class without
// keys from an unused slot; hasContentsKeys does.
std::string QorZelmServices::classKey(const KyRxClass* cls, int slot) const
{
  const ClassKeys* keys = keysOfKind(cls);
  if (!keys || slot < 0 || slot >= kQorContentsSlotCount)
    return {};
  return keys->slots[std::size_t(slot)];
}

std::vector<std::string> QorZelmServices::classKeys(const KyRxClass* cls) const
{
  const ClassKeys* keys = keysOfKind(cls);
  return keys ? keys->all : std::vector<std::string>();
}

bool QorZelmServices::hasContentsKeys(const KyRxClass* cls) const
{
  return keysOfKind(cls) != nullptr;
}

std::vector<std::string> QorZelmServices::classesWithKeys() const
{
  std::vector<std::string> names;
  for (const auto& [name, keys] : mKeys)
    names.push_back(name);
  return names;
}

// The class's key list is made from its filled slots in slot order, so a custom class has no keys
// beyond its slots.
Kymo::ErrorStatus QorZelmServices::addCustomClass(const KyRxClass* cls, const SlotKeys& slots)
{
  if (!cls)
    return Kymo::eNullObjectId;
  // Looks at the exact name only: a class that so far borrows its parent's keys can still be
  // registered with its own.
  if (isCustomClass(cls) || mKeys.contains(cls->name()))
    return Kymo::eDuplicateKey;
  std::vector<std::string> all;
  std::ranges::copy_if(slots, std::back_inserter(all),
                       [](const std::string& key) { return !key.empty(); });
  if (auto es = setClassKeys(cls, std::move(all), slots); es != Kymo::eOk)
    return es;
  // Listed only once the keys are accepted, so a refused class does not count as custom.
  mCustom.push_back(cls->name());
  return Kymo::eOk;
}

bool QorZelmServices::isCustomClass(const KyRxClass* cls) const
{
  // Parents are not searched: a class derived from a custom one is not custom itself.
  return cls && std::ranges::find(mCustom, cls->name()) != mCustom.end();
}

std::string QorZelmServices::keyDescription(const std::string& key) const
{
  const auto it = mDescriptions.find(key);
  return it == mDescriptions.end() ? std::string() : it->second;
}

Kymo::ErrorStatus QorZelmServices::setKeyDescription(const std::string& key,
                                                     std::string description)
{
  // Checks only the form of the key; one that no class uses yet can be described in advance.
  if (!zelmIsContentsKey(key))
    return Kymo::eInvalidInput;
  mDescriptions[key] = std::move(description);
  return Kymo::eOk;
}

bool QorZelmServices::isAttachable(const KyRxClass* cls) const
{
  return zelmDerivesFromOneOf(cls, mAttachable);
}

Kymo::ErrorStatus QorZelmServices::addAttachableClass(const KyRxClass* cls)
{
  if (!cls)
    return Kymo::eNullObjectId;
  // Exact names only, so a class already attachable through a parent can be listed as well.
  if (std::ranges::find(mAttachable, cls->name()) != mAttachable.end())
    return Kymo::eDuplicateKey;
  mAttachable.push_back(cls->name());
  return Kymo::eOk;
}

// Climbs all the way up, without the stop at QorDbEntity that keysOfKind makes. The builder stays
// owned by the registry: the pointer is good until setTagBuilder replaces that builder or the
// services are deleted.
const QorTagBuilder* QorZelmServices::tagBuilder(const KyRxClass* cls) const
{
  for (; cls; cls = cls->myParent())
    if (const auto it = mBuilders.find(cls->name()); it != mBuilders.end())
      return it->second.get();
  return nullptr;
}

Kymo::ErrorStatus QorZelmServices::setTagBuilder(const KyRxClass* cls,
                                                 std::unique_ptr<QorTagBuilder> builder)
{
  // Tested before mBuilders is touched, so a null builder cannot displace the one in place.
  if (!cls || !builder)
    return Kymo::eNullObjectId;
  mBuilders[cls->name()] = std::move(builder);
  return Kymo::eOk;
}

QorZelmServices* qorZelmServices()
{
  return gZelmServices;
}

namespace {

/// The tags the regional plug-in places on doors, windows, openings and stairs.
class ZelmDefaultTagBuilder : public QorTagBuilder {
public:
  // Differs from class to class only in the definition name, which the inherited fillTag then
  // writes as DEFINITION, for example "QOR_DOOR_TAG" for a door.
  explicit ZelmDefaultTagBuilder(std::string definition) : mDefinition(std::move(definition)) {}
  std::string defaultTagDefinition() const override { return mDefinition; }

private:
  std::string mDefinition;
};

} // namespace

int qorCreateZelmServices()
{
  KyRxDictionary* services = kyrxServiceDictionary();
  if (!services)
    return 3;
  // A repeated call keeps the existing object with everything plug-ins have added to it.
  if (gZelmServices)
    return 0;
  gZelmServices = new QorZelmServices;
  // A class the host does not know at this point is passed over and gets no default builder.
  for (const auto& [cls, definition] :
       {std::pair{"QorDbDoor", "QOR_DOOR_TAG"}, std::pair{"QorDbWindow", "QOR_WINDOW_TAG"},
        std::pair{"QorDbOpening", "QOR_OPENING_TAG"}, std::pair{"QorDbStair", "QOR_STAIR_TAG"}})
    if (const KyRxClass* found = kyrxFindClass(cls))
      gZelmServices->setTagBuilder(found, std::make_unique<ZelmDefaultTagBuilder>(definition));
  // Published last, so whoever finds the services in the dictionary finds the default builders in
  // place.
  services->atPut(QorZelmServices::kServiceName, gZelmServices);
  return 0;
}

void qorDestroyZelmServices()
{
  if (!gZelmServices)
    return;
  // The entry goes before the object is deleted, so the dictionary does not keep a pointer to
  // freed memory. It is removed only if it still holds this object.
  if (KyRxDictionary* services = kyrxServiceDictionary();
      services && services->at(QorZelmServices::kServiceName) == gZelmServices)
    services->remove(QorZelmServices::kServiceName);
  delete gZelmServices;
  gZelmServices = nullptr;
}
