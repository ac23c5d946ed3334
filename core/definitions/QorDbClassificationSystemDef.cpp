// QorDbClassificationSystemDef.cpp - classification systems: their
// classifications, the classes they apply to, their filing and description.
#include "QorDbClassificationSystemDef.h"

#include <algorithm>
#include <cctype>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbClassificationDef.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"
#include "QorValueFiling.h"

// Keeps a classification system in two layers: an implementation object with the ids of the
// classifications, the class names and a flag byte, and a database record that checks access,
// files its own version level and reaches that data through imp(). A classification is held in two
// places, the id list and a dictionary under the record's extension dictionary, so adding or
// removing one has to change both. The list decides order, count and membership, while the
// dictionary holds the names and the objects. The free functions at the end open a system, or look
// a name up without creating anything.
KYRX_DEFINE_MEMBERS(QorImpClassificationSystemDef, QorImpDictRecord,
                    QorImpClassificationSystemDef::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpClassificationSystemDef; })
QOR_CLASS_INFO(QorImpClassificationSystemDef, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbClassificationSystemDef, QorDbDictRecord, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbClassificationSystemDef; },
    "QOR_CLASSIFICATION_SYSTEM_DEF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbClassificationSystemDef, QorDbDictRecord, gQorCoreModule, 14950, 13374);
KYRX_DEFINE_MEMBERS(QorDictClassificationSystemDef, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictClassificationSystemDef; })
QOR_CLASS_INFO(QorDictClassificationSystemDef, QorDict, gQorCoreModule, -1, -1);

namespace {

// The DXF writer and reader below share these two codes; changing one would make the reader pass
// over that group in records already written.
constexpr int kClassNameGroup = 1;
constexpr int kFlagsGroup = 70;
constexpr int kDependsOn = 4;
constexpr unsigned kAppliesToLabel = 14217;
constexpr unsigned kAllClassesText = 14216;
constexpr unsigned kSystemNoneText = 14011;
constexpr unsigned kSystemClassificationsLabel = 14218;

// Texts of different length are unequal. The characters go to tolower as unsigned char because a
// negative char is undefined behaviour there, and the comparison runs byte by byte.
bool equalsNoCase(std::string_view a, std::string_view b)
{
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The registered class's display name, else the bare name.
std::string classDisplayName(const std::string& name)
{
  // A stored name needs no registered class behind it. The lookup then gives null and the name is
  // shown as it was stored.
  const KyRxClass* cls = kyrxFindClass(name.c_str());
  std::string text;
  return cls ? qorGetClassDisplayName(cls, text) : name;
}

} // namespace

// Changes one bit and leaves the others as they are, including bits that no Flag names. With 2 and
// 16 set the byte is 18; clearing 2 leaves 16. The casts bring the result back from int, to which
// both operands are promoted.
void QorImpClassificationSystemDef::setFlag(Flag flag, bool on)
{
  mFlags.value = on ? std::uint8_t(mFlags.value | flag) : std::uint8_t(mFlags.value & ~flag);
}

Kymo::ErrorStatus QorImpClassificationSystemDef::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpClassificationSystemDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The record level is passed over on purpose of the contract in the header: calling
  // QorImpDictRecord::copyFrom here would bring the record part along as well.
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // The ids are copied, not the classifications, so afterwards both objects list the same database
  // objects.
  mClassificationIds = source->mClassificationIds;
  mClassNames = source->mClassNames;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

// The order is base part, version, ids, number of names, the names, flags. Nothing in the stream
// marks the fields, so qdfInFields has to read them in exactly this order and any change needs a
// new version number.
Kymo::ErrorStatus QorImpClassificationSystemDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  qorQdfOutHardPointerIds(filer, mClassificationIds);
  filer->writeInt16(std::int16_t(mClassNames.size()));
  for (const std::string& name : mClassNames)
    qorQdfOutString(filer, name);
  filer->writeUInt8(mFlags.value);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpClassificationSystemDef::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The fields are read into locals and moved into the members after the filer's status has been
  // checked, so a record that breaks off halfway leaves the present lists and flags untouched.
  KyDbObjectIdArray ids;
  qorQdfInHardPointerIds(filer, ids, true);
  // Starting at zero matters: when the read fails the count stays 0, no names are read, and the
  // status check below reports the failure.
  std::int16_t count = 0;
  filer->readInt16(&count);
  // A negative count would turn into a huge size in the cast to size_t below.
  if (count < 0)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  std::vector<std::string> names(static_cast<std::size_t>(count));
  for (std::string& name : names)
    qorQdfInString(filer, name);
  std::uint8_t flags = 0;
  filer->readUInt8(&flags);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mClassificationIds = std::move(ids);
  mClassNames = std::move(names);
  mFlags.value = flags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpClassificationSystemDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpClassificationSystemDef", kCurrentVersion);
  // Two class names with flags 18 come out as two groups 1 followed by a group 70 with 18. No
  // count is written, since the reader takes a name from each group 1 it meets.
  for (const std::string& name : mClassNames)
    filer->writeString(kClassNameGroup, name);
  filer->writeInt16(kFlagsGroup, mFlags.value);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpClassificationSystemDef::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpClassificationSystemDef", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code == kClassNameGroup)
      mClassNames.push_back(item.asString());
    else if (item.code == kFlagsGroup)
      mFlags.value = std::uint8_t(item.asInt());
    else
      return false;
    return true;
  });
}

void QorImpClassificationSystemDef::getReferences(QorObjReferenceMap& map) const
{
  QorImpDictRecord::getReferences(map);
  // Null ids are passed over, as they refer to no object.
  for (KyDbObjectId id : mClassificationIds)
    if (!id.isNull())
      map.addReferenceInfo(
          std::make_unique<QorObjReferenceInfo>(id, kDependsOn, QorObjReferenceInfo::kNothing, 0));
}

void QorImpClassificationSystemDef::describe(QorDesc& list) const
{
  QorImpDictRecord::describe(list);
  const std::string appliesTo = qorCoreMessage(kAppliesToLabel);
  // The flag is asked before the names because it overrides them: a system may still hold names
  // while it applies to all classes.
  if (hasFlag(kAppliesToAllClasses)) {
    list.addText(appliesTo, qorCoreMessage(kAllClassesText));
  } else if (mClassNames.empty()) {
    list.addText(appliesTo, qorCoreMessage(kSystemNoneText));
  } else {
    // The label stands beside the first name and the later ones get an empty label, so three
    // classes give three rows under one heading.
    for (std::size_t i = 0; i < mClassNames.size(); ++i)
      list.addText(i == 0 ? appliesTo : std::string(), classDisplayName(mClassNames[i]));
  }
  const std::string classifications = qorCoreMessage(kSystemClassificationsLabel);
  if (mClassificationIds.empty()) {
    list.addText(classifications, qorCoreMessage(kSystemNoneText));
    return;
  }
  list.addText(classifications, "");
  for (KyDbObjectId id : mClassificationIds) {
    KyDbOpenGuard<QorDbClassificationDef> classification(id, KyDbOpenMode::eForRead);
    std::string name;
    // A classification that doesn't open or has no entry name is left out, and the rest are still
    // listed.
    if (classification && classification->getEntryName(name) == Kymo::eOk)
      list.addText(name, classification->imp()->description());
  }
}

// The answer depends on neither the context nor the other object.
int QorImpClassificationSystemDef::queryStatus(int, KyDbObjectId) const
{
  return 2;
}

// The base is told to make no implementation object, because this class needs its own kind: imp()
// casts statically and relies on that type.
QorDbClassificationSystemDef::QorDbClassificationSystemDef() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpClassificationSystemDef>());
}

// The argument's value is ignored; choosing this overload is what counts. The accessors go through
// imp() unchecked, so the object must be given an implementation before they are used.
QorDbClassificationSystemDef::QorDbClassificationSystemDef(bool) : QorDbDictRecord(true) {}

Kymo::ErrorStatus QorDbClassificationSystemDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbDictRecord::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbClassificationSystemDef::qdfInFields(KyDbQdfFiler* filer)
{
  // The guard is made before the first read and lives until the function returns, so it spans the
  // base class's fields as well as this level's.
  QorQdfInFieldsGuard guard(filer, this, QorDbClassificationSystemDef::desc());
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbDictRecord::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbClassificationSystemDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbClassificationSystemDef", kCurrentVersion,
                               [&] { return QorDbDictRecord::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbClassificationSystemDef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbClassificationSystemDef", kCurrentVersion,
      [&] { return QorDbDictRecord::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

int QorDbClassificationSystemDef::classificationCount() const
{
  assertReadEnabled();
  return int(imp()->classificationIds().size());
}

// An index outside 0 to count - 1 gives a null id instead of an error.
KyDbObjectId QorDbClassificationSystemDef::classificationIdAt(int index) const
{
  assertReadEnabled();
  const KyDbObjectIdArray& ids = imp()->classificationIds();
  return index >= 0 && index < int(ids.size()) ? ids[std::size_t(index)] : KyDbObjectId();
}

int QorDbClassificationSystemDef::indexOf(KyDbObjectId id) const
{
  const KyDbObjectIdArray& ids = imp()->classificationIds();
  const auto found = std::ranges::find(ids, id);
  // A null id counts as not found even if the list should hold one, so the callers can't rename or
  // remove through a null id.
  return found == ids.end() || id.isNull() ? -1 : int(found - ids.begin());
}

// The caller must test the returned guard: it is empty when the dictionary doesn't exist in read
// mode or couldn't be made in write mode. Two levels are involved, the extension dictionary and
// the entry in it, and write mode fills in whichever is missing.
KyDbOpenGuard<KyDbDictionary> QorDbClassificationSystemDef::openClassifications(KyDbOpenMode mode)
{
  if (mode == KyDbOpenMode::eForWrite && extensionDictionary().isNull())
    createExtensionDictionary();
  KyDbOpenGuard<KyDbDictionary> extension(extensionDictionary(), mode);
  if (!extension)
    return KyDbOpenGuard<KyDbDictionary>(KyDbObjectId(), mode);
  KyDbObjectId id;
  if (extension->getAt(kClassificationsName, id) != Kymo::eOk) {
    // Outside write mode a missing entry ends here with a null id. In write mode setAt takes over
    // the new dictionary and supplies its id.
    if (mode != KyDbOpenMode::eForWrite ||
        extension->setAt(kClassificationsName, std::make_unique<KyDbDictionary>(), id) != Kymo::eOk)
      id = KyDbObjectId();
  }
  return KyDbOpenGuard<KyDbDictionary>(id, mode);
}

Kymo::ErrorStatus QorDbClassificationSystemDef::addClassification(const char* name,
                                                                  KyDbObjectId& id)
{
  assertWriteEnabled();
  // Cleared first, so that every early return below leaves the caller with a null id.
  id = KyDbObjectId();
  if (ownerId().isNull())
    return Kymo::eInvalidInput;
  KyDbOpenGuard<KyDbDictionary> classifications = openClassifications(KyDbOpenMode::eForWrite);
  if (!classifications)
    return Kymo::eInvalidInput;
  // Asked before an object is made, so a taken name is reported and the existing entry stays as it
  // is. A null name is treated as the empty one, here and in setAt.
  if (classifications->has(name ? name : ""))
    return Kymo::eDuplicateKey;
  auto classification = std::make_unique<QorDbClassificationDef>();
  classification->setObjectDefaults(database());
  classification->setDatabaseDefaults(database());
  KyDbObjectId added;
  if (auto es = classifications->setAt(name ? name : "", std::move(classification), added);
      es != Kymo::eOk)
    return es;
  // The list is extended after the dictionary has accepted the object. The other way round, a
  // failed setAt would leave an id in the list with no classification behind it.
  id = added;
  imp()->classificationIds().push_back(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbClassificationSystemDef::removeClassification(KyDbObjectId id)
{
  // An id that isn't in the list becomes index -1, which removeClassificationAt refuses with
  // eInvalidInput.
  return removeClassificationAt(indexOf(id));
}

Kymo::ErrorStatus QorDbClassificationSystemDef::removeClassificationAt(int index)
{
  assertWriteEnabled();
  KyDbObjectIdArray& ids = imp()->classificationIds();
  if (ownerId().isNull() || index < 0 || index >= int(ids.size()))
    return Kymo::eInvalidInput;
  // The id is copied before the erase, because ids refers to the live list and the position holds
  // the next classification afterwards. Removing index 1 of three leaves the former third one at
  // index 1.
  const KyDbObjectId id = ids[std::size_t(index)];
  ids.erase(ids.begin() + index);
  std::string name;
  {
    // The inner block ends the guard, so the classification is no longer held open when its
    // dictionary is opened for write.
    KyDbOpenGuard<KyDbObject> classification(id, KyDbOpenMode::eForWrite);
    if (classification)
      classification->erase();
  }
  if (KyDbOpenGuard<KyDbDictionary> classifications = openClassifications(KyDbOpenMode::eForWrite);
      classifications && classifications->nameAt(id, name) == Kymo::eOk)
    classifications->remove(name);
  return Kymo::eOk;
}

// Failures are reported uniformly as eInvalidInput. The list and the object id stay the same; the
// dictionary key is what changes.
Kymo::ErrorStatus QorDbClassificationSystemDef::renameClassification(KyDbObjectId id,
                                                                     const char* newName)
{
  assertWriteEnabled();
  if (indexOf(id) < 0 || !newName)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<KyDbDictionary> classifications = openClassifications(KyDbOpenMode::eForWrite);
  std::string name;
  if (!classifications || classifications->nameAt(id, name) != Kymo::eOk ||
      classifications->has(newName))
    return Kymo::eInvalidInput;
  return classifications->setName(name, newName) == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
}

// Walks the system's list in order, so of several names that differ by case the earliest wins. The
// first classification that can't be opened or named ends the search with its status, even if a
// later one would match.
Kymo::ErrorStatus QorDbClassificationSystemDef::findClassification(const char* name,
                                                                   KyDbObjectId& id) const
{
  assertReadEnabled();
  id = KyDbObjectId();
  for (KyDbObjectId candidate : imp()->classificationIds()) {
    QorDbClassificationDef* classification = nullptr;
    if (auto es = openClassificationDef(classification, candidate, KyDbOpenMode::eForRead);
        es != Kymo::eOk)
      return es;
    std::string entry;
    const Kymo::ErrorStatus es = classification->getEntryName(entry);
    // Closed before the status is looked at, so the return on failure doesn't leave the
    // classification open.
    classification->close();
    if (es != Kymo::eOk)
      return es;
    if (equalsNoCase(entry, name ? name : "")) {
      id = candidate;
      return Kymo::eOk;
    }
  }
  return Kymo::eKeyNotFound;
}

void QorDbClassificationSystemDef::appliesToClassNames(std::vector<std::string>& names) const
{
  assertReadEnabled();
  names = imp()->appliesToClassNames();
}

void QorDbClassificationSystemDef::setAppliesToClassNames(const std::vector<std::string>& names)
{
  assertWriteEnabled();
  imp()->appliesToClassNames() = names;
}

// The flag settles the question before the names are looked at. Names are compared as text, so a
// class derived from a listed one isn't covered by its base's name.
bool QorDbClassificationSystemDef::appliesToClass(const std::string& className) const
{
  if (appliesToAllClasses())
    return true;
  return std::ranges::any_of(imp()->appliesToClassNames(), [&](const std::string& name) {
    return equalsNoCase(name, className);
  });
}

bool QorDbClassificationSystemDef::appliesToAll(const std::vector<std::string>& classNames,
                                                bool requireNames) const
{
  // An empty list is handled apart because all_of is true for an empty range, which would make
  // each system apply to no classes at all.
  if (classNames.empty())
    return requireNames && appliesToAllClasses();
  return std::ranges::all_of(classNames,
                             [this](const std::string& name) { return appliesToClass(name); });
}

bool QorDbClassificationSystemDef::appliesToAllClasses() const
{
  assertReadEnabled();
  return imp()->hasFlag(QorImpClassificationSystemDef::kAppliesToAllClasses);
}

// The stored class names are left alone, so clearing the flag again brings the earlier selection
// back into force.
Kymo::ErrorStatus QorDbClassificationSystemDef::setAppliesToAllClasses(bool on)
{
  assertWriteEnabled();
  imp()->setFlag(QorImpClassificationSystemDef::kAppliesToAllClasses, on);
  return Kymo::eOk;
}

bool QorDbClassificationSystemDef::userOption() const
{
  assertReadEnabled();
  return imp()->hasFlag(QorImpClassificationSystemDef::kUserOption);
}

Kymo::ErrorStatus QorDbClassificationSystemDef::setUserOption(bool on)
{
  assertWriteEnabled();
  imp()->setFlag(QorImpClassificationSystemDef::kUserOption, on);
  return Kymo::eOk;
}

bool QorDbClassificationSystemDef::isManaged() const
{
  assertReadEnabled();
  return imp()->hasFlag(QorImpClassificationSystemDef::kIsManaged);
}

// The flag also feeds recordQuery() of the implementation, through which it fixes the system's
// name.
Kymo::ErrorStatus QorDbClassificationSystemDef::setManaged(bool on)
{
  assertWriteEnabled();
  imp()->setFlag(QorImpClassificationSystemDef::kIsManaged, on);
  return Kymo::eOk;
}

QorDictClassificationSystemDef::QorDictClassificationSystemDef(KyDbDatabase* database)
    : QorDict(kName, QorDbClassificationSystemDef::desc(), nullptr, false, database)
{
}

Kymo::ErrorStatus openClassificationSystemDef(QorDbClassificationSystemDef*& system,
                                              KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  // Set to null before the id is checked, so the caller never keeps an old pointer after a null
  // id.
  system = nullptr;
  if (id.isNull())
    return Kymo::eNullObjectId;
  return qorOpenFamilyObject(system, id, mode, openErased);
}

Kymo::ErrorStatus openClassificationSystemDefInTransaction(QorDbClassificationSystemDef*& system,
                                                           KyDbObjectId id, KyDbOpenMode mode,
                                                           bool openErased)
{
  return qorOpenFamilyObjectInTransaction(system, id, mode, openErased);
}

// Goes to the dictionaries directly because the system is const and openClassifications isn't. A
// missing extension dictionary, a missing entry and an unknown name give false alike. Unlike
// findClassification, it opens none of the classifications.
bool findClassificationByName(const QorDbClassificationSystemDef& system, const char* name,
                              KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbDictionary> extension(system.extensionDictionary(), KyDbOpenMode::eForRead);
  KyDbObjectId dictionaryId;
  if (!extension || extension->getAt(QorDbClassificationSystemDef::kClassificationsName,
                                     dictionaryId) != Kymo::eOk)
    return false;
  KyDbOpenGuard<KyDbDictionary> classifications(dictionaryId, KyDbOpenMode::eForRead);
  return classifications && classifications->getAt(name ? name : "", id) == Kymo::eOk;
}
