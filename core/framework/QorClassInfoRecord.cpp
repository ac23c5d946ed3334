// QorClassInfoRecord.cpp - the table of registered classes.
#include "QorClassInfoRecord.h"

#include <map>

#include "KyRxClass.h"
#include "QorCommonImages.h"
#include "QorResourceManager.h"

namespace {

constexpr int kGenericIcon = 3;

// Host classes (matched by exact name, not by derivation) and the icons of
// the object library showing them.
const std::map<std::string, unsigned, std::less<>> kHostClassIcons = {
    {"KyDbLine", 14344},
    {"KyDbArc", 14340},
    {"KyDbCircle", 14342},
    {"KyDbEllipse", 14350},
    {"KyDbSpline", 14347},
    {"KyDbPolyline", 14346},
    {"KyDbDimStyleTableRecord", 14343},
    {"KyDbLinetypeTableRecord", 14345},
    {"KyDbTextStyleTableRecord", 14348},
    {"KyDbLayerTable", 14349},
    {"KyDbBlockReference", 14341},
    {"KyDbBlockTable", 14341},
    {"KyDbSolid", 14366},
    {"KyDbFace", 14357},
    {"KyDbPolygonMesh", 14358},
    {"KyDb3dPolyline", 14359},
    {"KyDbAttributeDefinition", 14360},
    {"KyDbAttribute", 14360},
    {"KyDbHatch", 14361},
    {"KyDbDimension", 14363},
    {"KyDbImage", 14364},
    {"KyDbMText", 14365},
    {"KyDbPoint", 14367},
    {"KyDbRay", 14368},
    {"KyDbRegion", 14369},
    {"KyDbText", 14370},
    {"KyDbFcf", 14371},
    {"KyDbViewport", 14372},
    {"KyDbXline", 14356},
};

std::unique_ptr<QorIcon> genericIcon()
{
  return QorCommonImages().copyIcon(kGenericIcon);
}

} // namespace

/// The process-wide table: records by type, an index by host class, and
/// the application name of each module that registered.
class QorClassTable {
public:
  static QorClassTable& instance()
  {
    // Made during the first record's construction, so destroyed (at the module's
    // unload) only after every record of the module has left it.
    static QorClassTable table;
    return table;
  }

  // Runs inside the record's constructor, among the module's static initialisers, so it only notes
  // the pointer. The host is first called on for the class in mark().
  void enter(QorClassInfoRecord* record)
  {
    mRecords.try_emplace(record->mType, record);
    mIndexDirty = true;
  }

  void leave(QorClassInfoRecord* record)
  {
    // A later record of the same type was never entered, and its destruction must not take out the
    // first one; hence the comparison of the pointer as well as the type.
    auto it = mRecords.find(record->mType);
    if (it != mRecords.end() && it->second == record)
      mRecords.erase(it);
    // Swept by record rather than by class, so desc() need not be called while the module is going
    // away.
    std::erase_if(mIndex, [record](const auto& entry) { return entry.second == record; });
  }

  void registerModule(KyModuleHandle module, const std::string& appName)
  {
    // mOwnUse makes a repeated call harmless to the counts: a module holds one use on each of its
    // classes however often it registers.
    for (auto& [type, record] : mRecords)
      if (record->moduleHandle() == module && !record->mOwnUse) {
        record->mOwnUse = true;
        mark(type);
      }
    // Built once, after the loop has run the initialisers of all the new classes, so that the host
    // links them together.
    kyrxBuildClassHierarchy();
    mModuleNames[module] = appName;
  }

  void unregisterModule(KyModuleHandle module)
  {
    // Out of the index; a class kept alive for another module's descendant is indexed again.
    std::erase_if(mIndex, [module](const auto& entry) {
      if (entry.second->moduleHandle() != module)
        return false;
      entry.second->mIndexed = false;
      return true;
    });
    mIndexDirty = true;
    // Each class drops the use its own module holds on it and its ancestors; a
    // class is deleted when its count reaches zero, so a base that another
    // module's descendant still needs goes only with that descendant.
    for (auto& [type, record] : mRecords)
      if (record->moduleHandle() == module && record->mOwnUse) {
        // Cleared along with the use it stands for, so a second call for the module takes nothing
        // more off the counts.
        record->mOwnUse = false;
        unmark(type);
      }
    kyrxBuildClassHierarchy();
    // From here on appName() is empty for a record of this module, even one whose class stays for
    // a descendant elsewhere.
    mModuleNames.erase(module);
  }

  // Brings the index up to date on demand, so a module with many classes costs one rebuild at the
  // first lookup and not one per class.
  QorClassInfoRecord* find(const KyRxClass* cls)
  {
    if (mIndexDirty)
      rebuildIndex();
    auto it = mIndex.find(cls);
    return it == mIndex.end() ? nullptr : it->second;
  }

  std::string moduleName(KyModuleHandle module) const
  {
    auto it = mModuleNames.find(module);
    return it == mModuleNames.end() ? std::string() : it->second;
  }

private:
  QorClassInfoRecord* record(std::type_index type) const
  {
    auto it = mRecords.find(type);
    return it == mRecords.end() ? nullptr : it->second;
  }

  // Adds one use to the type and to each ancestor that has a record. With Base in module A and
  // Derived in module B, registering A gives Base 1, and registering B then gives Derived 1 and
  // Base 2. If B comes first, Base is initialised here at count 1, and A later only raises it to
  // 2.
  void mark(std::type_index type)
  {
    QorClassInfoRecord* r = record(type);
    if (!r)
      return;
    // mRecords is ordered by type_index, which says nothing of derivation, so the recursion is
    // what puts parents first. It ends at a type that names itself as its parent, or at one
    // without a record.
    if (r->mParentType != type)
      mark(r->mParentType);
    ++r->mUseCount;
    if (!r->mRegistered) {
      r->mRxInit();
      r->mUnregistered = false;
      r->mRegistered = true;
      mIndexDirty = true;
    }
  }

  // Takes back what one mark() added, along the same chain but from the child upwards. With
  // Derived 1 and Base 2 as above, unregistering A leaves Base at 1 and its class in place;
  // unregistering B brings Derived to 0 and then Base to 0, and deletes both in that order.
  void unmark(std::type_index type)
  {
    for (QorClassInfoRecord* r = record(type); r; r = record(r->mParentType)) {
      if (--r->mUseCount == 0) {
        // The index is keyed by the class's address, so the entry has to go with the class or
        // find() could match a dead pointer.
        std::erase_if(mIndex, [r](const auto& entry) { return entry.second == r; });
        deleteKyRxClass(r->desc());
        r->mRegistered = false;
        r->mUnregistered = true;
        r->mIndexed = false;
      }
      // A root type is its own parent; without this stop its count would be lowered again and
      // again.
      if (r->mParentType == r->mType)
        break;
    }
  }

  // Adds what is missing and leaves entries already there alone; removal is the work of leave(),
  // unmark() and unregisterModule().
  void rebuildIndex()
  {
    for (auto& [type, r] : mRecords)
      if (r->mRegistered && !r->mIndexed) {
        if (KyRxClass* cls = r->desc())
          mIndex[cls] = r;
        // Set even when desc() gives null, so such a record is not asked again until its flag is
        // cleared.
        r->mIndexed = true;
      }
    mIndexDirty = false;
  }

  // The pointers are not owned: each record enters and leaves by its own constructor and
  // destructor.
  std::map<std::type_index, QorClassInfoRecord*> mRecords;
  std::map<const KyRxClass*, QorClassInfoRecord*> mIndex;
  std::map<KyModuleHandle, std::string> mModuleNames;
  bool mIndexDirty = true;
};

// The handle is kept by address and read at each use, so a value the module stores after its
// static initialisers have run is still seen.
QorClassInfoRecord::QorClassInfoRecord(const std::type_info& type, const std::type_info& parentType,
                                       RxInitFunction rxInit, DescFunction desc,
                                       const KyModuleHandle* moduleHandleRef, int nameResourceId,
                                       int imageResourceId)
    : mType(type), mParentType(parentType), mDesc(desc), mRxInit(rxInit),
      mModuleHandleRef(moduleHandleRef), mNameResourceId(nameResourceId),
      mImageResourceId(imageResourceId)
{
  QorClassTable::instance().enter(this);
}

QorClassInfoRecord::~QorClassInfoRecord()
{
  QorClassTable::instance().leave(this);
}

std::string QorClassInfoRecord::appName() const
{
  return QorClassTable::instance().moduleName(moduleHandle());
}

std::string QorClassInfoRecord::displayName()
{
  if (mNameResourceId == -1) {
    const KyRxClass* cls = desc();
    return cls ? cls->dxfName() : std::string();
  }
  // An empty cache means not loaded yet, so a load that yields nothing is tried again at the next
  // call. This filling is why the method is not const.
  if (mDisplayNameCache.empty())
    QorResourceManager::loadString(mDisplayNameCache, appName(), mNameResourceId);
  return mDisplayNameCache;
}

std::unique_ptr<QorIcon> QorClassInfoRecord::icon() const
{
  if (mImageResourceId != -1)
    return QorCommonImages::iconFromResource(appName(), static_cast<unsigned>(mImageResourceId));
  // Climbs one host parent at a time, each parent applying the same rule to itself, and ends with
  // the generic icon at the first parent without a record.
  const KyRxClass* cls = desc();
  if (const QorClassInfoRecord* parent = findClassInfo(cls ? cls->myParent() : nullptr))
    return parent->icon();
  return genericIcon();
}

void registerModuleClasses(KyModuleHandle moduleHandle, const std::string& appName)
{
  QorClassTable::instance().registerModule(moduleHandle, appName);
}

void unregisterModuleClasses(KyModuleHandle moduleHandle)
{
  QorClassTable::instance().unregisterModule(moduleHandle);
}

QorClassInfoRecord* findClassInfo(const KyRxClass* cls)
{
  return cls ? QorClassTable::instance().find(cls) : nullptr;
}

QorClassInfoRecord* findClassInfoByName(const std::string& className)
{
  return findClassInfo(kyrxFindClass(className));
}

// The name is set on both paths; for a null class it becomes empty, with eInvalidInput.
Kymo::ErrorStatus qorClassDisplayName(const KyRxClass* cls, std::string& name)
{
  if (QorClassInfoRecord* record = findClassInfo(cls)) {
    name = record->displayName();
    return Kymo::eOk;
  }
  name = cls ? cls->dxfName() : std::string();
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus qorGetClassImage(const KyRxClass* cls, std::unique_ptr<QorIcon>& icon)
{
  if (const QorClassInfoRecord* record = findClassInfo(cls)) {
    icon = record->icon();
    return Kymo::eOk;
  }
  // Reached only without a record, so a record takes precedence over this table. KyDbCircle
  // without one gets icon 14342, while a class derived from it falls through to the generic icon.
  if (const auto found = cls ? kHostClassIcons.find(cls->name()) : kHostClassIcons.end();
      found != kHostClassIcons.end()) {
    icon = QorCommonImages::iconFromResource("QorCore40", found->second);
    return Kymo::eOk;
  }
  icon = genericIcon();
  return Kymo::eInvalidInput;
}
