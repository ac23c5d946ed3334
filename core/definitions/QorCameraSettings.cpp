// QorCameraSettings.cpp - the camera module's settings in extended records
// of the working drawing.
#include "QorCameraSettings.h"

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "QorCoreServices.h"
#include "QorDbCamera.h"
#include "QorObjRelGraph.h"

namespace {
// Stores settings in a tree of dictionaries under the drawing's named objects: the root, a
// category, then for a key either one record or a dictionary of named records. Calls on the tree
// find their path anew from the host's current working database, so no id is kept between calls.
// Finding a category also makes the root and the category when they are missing, even for a read.
// The settings interface binds these functions to one category and its own key. Beside the tree
// stand layer and viewport queries, the camera redraw and an in-memory list of keyed records.
constexpr const char* kRootName = "KyQor";

KyDbDatabase* workingDatabase()
{
  KyDbHostApplicationServices* host = hostApplicationServices();
  return host ? host->workingDatabase() : nullptr;
}

/// The dictionary under the name in the parent, made when missing.
KyDbObjectId subDictionary(KyDbObjectId parentId, const std::string& name)
{
  KyDbOpenGuard<KyDbDictionary> parent(parentId, KyDbOpenMode::eForRead);
  if (!parent)
    return {};
  KyDbObjectId id;
  // An entry of the name that is not a dictionary gives a null id and is left alone. For example,
  // a key stored by qorWriteCategoryXrecord holds a record, so qorWriteCategorySubXrecord on the
  // same key then writes nothing.
  if (parent->getAt(name, id) == Kymo::eOk)
    return KyDbDictionary::cast(KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForRead).get())
               ? id
               : KyDbObjectId();
  // The parent is open for read up to here and is upgraded only when an entry has to be made, so
  // looking up an existing dictionary needs no write access.
  if (parent->upgradeOpen() != Kymo::eOk ||
      parent->setAt(name, std::make_unique<KyDbDictionary>(), id) != Kymo::eOk)
    return {};
  return id;
}

KyDbObjectId categoryId(const std::string& category)
{
  KyDbDatabase* db = workingDatabase();
  if (!db)
    return {};
  const KyDbObjectId root = subDictionary(db->namedObjectsDictionaryId(), kRootName);
  return root.isNull() ? KyDbObjectId() : subDictionary(root, category);
}

/// Takes the entry out of the dictionary and erases it.
void eraseEntry(KyDbDictionary& dictionary, const std::string& key)
{
  // The id must be caught during the removal, since afterwards the name no longer leads to the
  // object that is to be erased.
  KyDbObjectId removed;
  if (dictionary.remove(key, &removed) != Kymo::eOk)
    return;
  if (KyDbOpenGuard<KyDbObject> gone(removed, KyDbOpenMode::eForWrite); gone)
    gone->erase();
}

/// The dictionary erases a record the new one replaces.
void putXrecord(KyDbDictionary& dictionary, const std::string& key, const resbuf* chain)
{
  auto record = std::make_unique<KyDbXrecord>();
  // The chain goes into the new record before the dictionary is touched, so a chain that is
  // refused leaves the old entry in place.
  if (record->setFromRbChain(chain) != Kymo::eOk)
    return;
  KyDbObjectId id;
  dictionary.setAt(key, std::move(record), id);
}

KyResBufPtr chainOf(KyDbObjectId dictionaryId, const std::string& key)
{
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!dictionary || dictionary->getAt(key, id) != Kymo::eOk)
    return nullptr;
  KyDbOpenGuard<KyDbXrecord> record(id, KyDbOpenMode::eForRead);
  return record ? record->rbChain() : nullptr;
}

/// The key's dictionary in the category; null when it has none.
KyDbObjectId keyDictionary(const std::string& category, const std::string& key)
{
  // A read must not leave an empty dictionary behind for the key, so the key is only looked up
  // here and not passed to subDictionary as the writer does.
  KyDbOpenGuard<KyDbDictionary> dictionary(categoryId(category), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!dictionary || dictionary->getAt(key, id) != Kymo::eOk)
    return {};
  return KyDbDictionary::cast(KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForRead).get())
             ? id
             : KyDbObjectId();
}
} // namespace

KyDbDictionary* qorOpenCategoryDictionary(const std::string& category, KyDbOpenMode mode)
{
  KyDbDictionary* dictionary = nullptr;
  if (kyDbOpenObject(dictionary, categoryId(category), mode) != Kymo::eOk)
    return nullptr;
  return dictionary;
}

void qorWriteCategoryXrecord(const std::string& category, const std::string& key, KyResBufPtr chain)
{
  KyDbOpenGuard<KyDbDictionary> dictionary(categoryId(category), KyDbOpenMode::eForWrite);
  if (dictionary)
    putXrecord(*dictionary, key, chain.get());
}

KyResBufPtr qorReadCategoryXrecord(const std::string& category, const std::string& key)
{
  return chainOf(categoryId(category), key);
}

void qorWriteCategorySubXrecord(const std::string& category, const std::string& key,
                                const std::string& name, KyResBufPtr chain)
{
  // The key's dictionary is made even for a null chain. Removing a name under a new key therefore
  // leaves an empty dictionary, and qorListCategorySubEntries then answers true with no names.
  const KyDbObjectId id = subDictionary(categoryId(category), key);
  KyDbOpenGuard<KyDbDictionary> dictionary(id, KyDbOpenMode::eForWrite);
  if (!dictionary)
    return;
  if (chain)
    putXrecord(*dictionary, name, chain.get());
  else
    eraseEntry(*dictionary, name);
}

KyResBufPtr qorReadCategorySubXrecord(const std::string& category, const std::string& key,
                                      const std::string& name)
{
  const KyDbObjectId id = keyDictionary(category, key);
  return id.isNull() ? nullptr : chainOf(id, name);
}

bool qorListCategorySubEntries(const std::string& category, const std::string& key,
                               std::vector<std::string>& names)
{
  KyDbOpenGuard<KyDbDictionary> dictionary(keyDictionary(category, key), KyDbOpenMode::eForRead);
  if (!dictionary)
    return false;
  for (const auto& [name, id] : dictionary->entries())
    names.push_back(name);
  return true;
}

void qorRemoveCategoryEntry(const std::string& category, const std::string& key)
{
  KyDbOpenGuard<KyDbDictionary> dictionary(categoryId(category), KyDbOpenMode::eForWrite);
  if (dictionary)
    eraseEntry(*dictionary, key);
}

KyResBufPtr QorCameraSettingsDictionaryInterface::readSettings() const
{
  return qorReadCategoryXrecord(kCategory, mKey);
}

bool QorCameraSettingsDictionaryInterface::writeSettings(KyResBufPtr chain)
{
  qorWriteCategoryXrecord(kCategory, mKey, std::move(chain));
  return true;
}

// Named settings live in a dictionary at the same key where writeSettings puts a single record, so
// a key serves one of the two forms at a time.
bool QorCameraSettingsDictionaryInterface::writeSetting(const std::string& name, KyResBufPtr chain)
{
  qorWriteCategorySubXrecord(kCategory, mKey, name, std::move(chain));
  return true;
}

bool QorCameraSettingsDictionaryInterface::settingNames(std::vector<std::string>& names) const
{
  return qorListCategorySubEntries(kCategory, mKey, names);
}

KyResBufPtr QorCameraSettingsDictionaryInterface::readSetting(const std::string& name) const
{
  return qorReadCategorySubXrecord(kCategory, mKey, name);
}

void qorBeginCategoryIteration(std::unique_ptr<QorCategoryIteration>& holder,
                               const std::string& category)
{
  holder.reset();
  KyDbOpenGuard<KyDbDictionary> dictionary(categoryId(category), KyDbOpenMode::eForRead);
  if (!dictionary)
    return;
  holder = std::make_unique<QorCategoryIteration>();
  // Copying the names lets the dictionary close when this returns, and entries may be added or
  // removed while the walk goes on.
  for (const auto& [name, id] : dictionary->entries())
    holder->names.push_back(name);
}

// The returned text belongs to the names in the holder and is valid only until the walk is dropped
// or begun again. With two names the third call frees the walk and gives null, and so do later
// calls until a new walk begins.
const char* qorNextCategoryEntry(std::unique_ptr<QorCategoryIteration>& holder)
{
  if (!holder)
    return nullptr;
  if (holder->next >= holder->names.size()) {
    holder.reset();
    return nullptr;
  }
  return holder->names[holder->next++].c_str();
}

void qorEndCategoryIteration(std::unique_ptr<QorCategoryIteration>& holder)
{
  holder.reset();
}

bool qorIsLayerLocked(const std::string& name)
{
  KyDbDatabase* db = workingDatabase();
  if (!db)
    return false;
  KyDbOpenGuard<KyDbLayerTable> layers(db->layerTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!layers || layers->getAt(name, id) != Kymo::eOk)
    return false;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForRead);
  return layer && layer->isLocked();
}

bool qorIsViewport(KyDbObjectId id)
{
  return KyDbViewport::cast(KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForRead).get()) != nullptr;
}

int qorViewportNumber(KyDbObjectId id)
{
  const KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  const auto* viewport = KyDbViewport::cast(object.get());
  return viewport ? viewport->number() : -1;
}

void qorRegenViewSizeDependents()
{
  KyDbDatabase* db = workingDatabase();
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = db && services ? services->relationGraph(db) : nullptr;
  if (!graph)
    return;
  KyDbObjectIdArray cameras;
  graph->getObjectsOfClass(QorDbCamera::desc(), cameras, false);
  for (KyDbObjectId id : cameras)
    if (KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForWrite); camera)
      camera->recordGraphicsModified(true);
}

// A record that exists keeps its cell, as only an added one is filled in. After select(5) the cell
// is 5; if it is set to 9 through currentCell, another select(5) still finds 9.
QorCameraKeyList::Record& QorCameraKeyList::select(int key)
{
  auto [at, added] = mRecords.try_emplace(key);
  if (added) {
    at->second.key = key;
    at->second.cell = key;
  }
  // The pointer stays good while more records are added, because a std::map does not move its
  // elements; a vector in its place could leave it dangling.
  mCurrent = &at->second;
  return *mCurrent;
}
