// QorDatabaseSetUp.cpp - the set-up pass in its four entry points and the
// regeneration lists it queues.
#include "QorDatabaseSetUp.h"

#include <algorithm>
#include <map>
#include <set>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbRefId.h"
#include "QorObjRelGraph.h"

namespace {

using XrefList = std::vector<KyDbDatabase*>;

// The module list is asked for afresh in each pass, so a pass works with the modules listed at
// that moment and keeps no list of its own between passes.
std::vector<QorAppOvx*> applications()
{
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  return apps;
}

// Copies the ids out of the block table first, so callers open the records one by one after the
// table's guard has gone out of scope. A table that cannot be opened gives an empty list, which
// callers treat like a drawing without blocks. The database itself must not be null.
KyDbObjectIdArray blockRecordIds(const KyDbDatabase* database)
{
  KyDbObjectIdArray ids;
  KyDbOpenGuard<KyDbBlockTable> table(database->blockTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return ids;
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step())
    ids.push_back(it.objectId());
  return ids;
}

// The external-reference drawings that the drawing's blocks show, once each,
// in block-table order.
XrefList xrefDatabasesOf(const KyDbDatabase* database)
{
  XrefList xrefs;
  for (KyDbObjectId id : blockRecordIds(database)) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
    KyDbDatabase* shown = block ? block->xrefDatabase() : nullptr;
    // Several blocks may show the same drawing. The linear search keeps the first one and its
    // place in the order, where a set would sort the drawings by address.
    if (shown && std::ranges::find(xrefs, shown) == xrefs.end())
      xrefs.push_back(shown);
  }
  return xrefs;
}

using NameMap = std::map<std::string, KyDbDatabase*>;

// The blocks of a referenced drawing that stand for the references it
// carries, by the names the drawing that shows it knows them under: this
// host copies them in as "<reference>|<name>", and the drawing keeps its own.
void mapCarriedBlocks(const std::string& xrefName, KyDbDatabase* shown, const NameMap& names,
                      std::map<KyDbObjectId, KyDbDatabase*>& map)
{
  for (KyDbObjectId id : blockRecordIds(shown)) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
    if (!block)
      continue;
    // For a reference "A" whose drawing has a block "B", the name looked up is "A|B". A miss means
    // an ordinary block, or a reference that the showing drawing does not have, and it gets no
    // entry.
    if (const auto found = names.find(xrefName + "|" + block->getName()); found != names.end())
      map[id] = found->second;
  }
}

// Which drawing every external-reference block of the drawing, and every
// block of those drawings that stands for a reference they carry, shows.
void buildNestedReferenceMap(KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (!services)
    return;
  std::map<KyDbObjectId, KyDbDatabase*>& map = services->xrefDatabases();
  // Cleared before the null test, so that a null database still leaves an empty map and not the
  // entries of the previous pass.
  map.clear();
  if (!database)
    return;
  NameMap names;
  for (KyDbObjectId id : blockRecordIds(database)) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
    // A block counts only when it is an external reference, has a name and has a drawing behind
    // it. One without a drawing would put a null pointer in the map.
    KyDbDatabase* shown = block && block->isFromExternalReference() && !block->getName().empty()
                              ? block->xrefDatabase()
                              : nullptr;
    if (shown) {
      // All names are gathered before carried references are resolved, because a reference may
      // carry one whose own block comes later in the block table.
      names[block->getName()] = shown;
      map[id] = shown;
    }
  }
  const QorAppEditorServices* editor = QorCoreServices::editorServices();
  // The exact class is compared, so an editor service of a derived class takes the other way,
  // through the names its packet noted.
  const bool ownEditor = editor && editor->isA() == QorAppEditorServices::desc();
  for (const auto& [name, shown] : names) {
    if (ownEditor) {
      mapCarriedBlocks(name, shown, names, map);
      continue;
    }
    // The command module notes the reference blocks of each drawing by name.
    if (const QorDatabaseDataQorCore* packet = services->databaseData(shown))
      for (const auto& [carried, id] : packet->xrefNames())
        if (const auto found = names.find(carried); found != names.end())
          map[id] = found->second;
  }
}

// The map holds plain pointers to drawings. Emptying it at the end of a pass keeps later lookups
// from reaching drawings that may have been closed since.
void forgetNestedReferenceMap()
{
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    services->xrefDatabases().clear();
}

// Relations that had to wait are recorded, and broken references repaired or
// their objects erased, before the modules look at the objects.
void refreshRelationGraphs(KyDbDatabase* database, const XrefList& xrefs)
{
  auto refresh = [](KyDbDatabase* db) {
    QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(db);
    if (!graph)
      return;
    // The delayed relations go in first, so that the repair judges references with the graph
    // complete. A drawing without a graph gets neither step.
    graph->fireDelayedUpdates();
    if (const QorCoreServices* services = QorCoreServices::existingInstance())
      services->repairReferences(db);
  };
  // The drawing comes before its references. Null entries are skipped here because a list handed
  // in by a caller may hold them.
  refresh(database);
  for (KyDbDatabase* xref : xrefs)
    if (xref)
      refresh(xref);
}

// Entities in `direct` are queued at once. Those in `model` matter only where a graphics system
// keeps a model of the drawing, so they are dropped otherwise.
void queueRegen(KyDbDatabase* database, const KyDbObjectIdArray& work)
{
  KyDbObjectIdArray direct, model;
  qorCollectRegenLists(database, work, direct, model);
  if (!direct.empty())
    kydbQueueForRegen(direct);
  if (!model.empty() && database->hasGraphicsSystemModel())
    kydbQueueForRegen(model);
}

// A module without a data manager, or without a packet for this drawing, has nowhere to keep the
// mark and is passed over.
void markSetUp(QorAppOvx& app, const KyDbDatabase* database)
{
  if (QorDatabaseDataMgr* manager = app.databaseDataMgr())
    if (QorDatabaseData* packet = manager->databaseData(database))
      packet->setSetUp(true);
}

// The pass over the caller's list; `occasion` is that of the listed drawings.
void setUpListed(KyDbDatabase* database, const XrefList& xrefs, int occasion)
{
  if (!database)
    return;
  // The graphs are refreshed before the module list is looked at, so references are repaired even
  // when no module is there to adapt the objects.
  refreshRelationGraphs(database, xrefs);
  const std::vector<QorAppOvx*> apps = applications();
  if (apps.empty())
    return;
  KyDbObjectIdArray work;
  // Each phase runs through all modules before the next phase starts. A module can therefore rely
  // in its end and finish hooks on every other module having handled the listed drawings.
  for (QorAppOvx* app : apps)
    app->beginDatabaseSetUp(database, xrefs, true, false);
  for (KyDbDatabase* xref : xrefs)
    if (xref)
      for (QorAppOvx* app : apps)
        app->setUpXrefDatabase(xref, occasion, work);
  for (QorAppOvx* app : apps)
    app->endDatabaseSetUp(database, xrefs, true, false, work);
  for (QorAppOvx* app : apps)
    app->finishDatabaseSetUp(database, xrefs, true, false, work);
  queueRegen(database, work);
}

} // namespace

// Runs the whole pass over a drawing and its references. The nested reference map is filled first
// and emptied last, so it is there for every module hook in between. Unlike setUpListed, it does
// not stop when there are no modules, since the packet's flag must still be cleared.
void setUpDatabase(KyDbDatabase* database, bool afterRead)
{
  buildNestedReferenceMap(database);
  if (!database) {
    forgetNestedReferenceMap();
    return;
  }
  const XrefList xrefs = xrefDatabasesOf(database);
  const std::vector<QorAppOvx*> apps = applications();
  refreshRelationGraphs(database, xrefs);
  KyDbObjectIdArray work;
  for (QorAppOvx* app : apps)
    app->beginDatabaseSetUp(database, xrefs, false, afterRead);
  // The drawing itself goes through the same hook as its references and is told apart by the
  // occasion. After a read both get 1; otherwise the drawing gets 0 and its references 2.
  for (QorAppOvx* app : apps)
    app->setUpXrefDatabase(database, afterRead ? 1 : 0, work);
  for (KyDbDatabase* xref : xrefs)
    for (QorAppOvx* app : apps)
      app->setUpXrefDatabase(xref, afterRead ? 1 : 2, work);
  for (QorAppOvx* app : apps)
    app->endDatabaseSetUp(database, xrefs, false, afterRead, work);
  for (QorAppOvx* app : apps) {
    app->finishDatabaseSetUp(database, xrefs, false, afterRead, work);
    // Set module by module, right after that module's finish hook, so a packet is not marked while
    // its own module still has work to do.
    markSetUp(*app, database);
  }
  if (!afterRead)
    queueRegen(database, work);
  // Cleared once all hooks have run, so code called from within the pass still finds the drawing
  // marked as not set up.
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorDatabaseDataQorCore* packet = services->databaseData(database))
      packet->m_openNotSetUp = false;
  forgetNestedReferenceMap();
}

void setUpXrefDatabases(KyDbDatabase* database, const std::vector<KyDbDatabase*>& xrefs,
                        bool second)
{
  setUpListed(database, xrefs, second ? 4 : 3);
}

void setUpRestoredXrefDatabases(KyDbDatabase* database, const std::vector<KyDbDatabase*>& xrefs)
{
  setUpListed(database, xrefs, 5);
}

// A clone needs no relation refresh and no reference map here: the modules get the mapping itself,
// and what they report is queued for the destination drawing.
void runDeepCloneSetUp(KyDbIdMapping& mapping)
{
  KyDbDatabase* destination = mapping.destDb();
  const std::vector<QorAppOvx*> apps = applications();
  if (!destination || apps.empty())
    return;
  KyDbObjectIdArray work;
  for (QorAppOvx* app : apps)
    app->setUpDeepClone(mapping, work);
  queueRegen(destination, work);
}

// Adds to both lists without clearing them. Example: an entity E in block B, which is shown by a
// reference R in a layout, puts E in `model` and R in `direct`; an entity standing in the layout
// itself goes straight to `direct`.
void qorCollectRegenLists(KyDbDatabase* database, const KyDbObjectIdArray& work,
                          KyDbObjectIdArray& direct, KyDbObjectIdArray& model)
{
  if (!database || work.empty())
    return;
  // Layouts count 0, other blocks 1; blocks of external references are left out.
  std::map<KyDbObjectId, int> kinds;
  KyDbObjectIdArray layouts;
  for (KyDbObjectId id : blockRecordIds(database)) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
    if (!block || block->isFromExternalReference() || block->isDependent())
      continue;
    kinds[id] = block->isLayout() ? 0 : 1;
    if (block->isLayout())
      layouts.push_back(id);
  }
  std::set<KyDbObjectId> blocks;
  for (KyDbObjectId id : work) {
    // Ids in the work list that do not open as an entity, such as those of records, have nothing
    // to draw and are skipped.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    // An entity of a referenced drawing has an owner that is not among this drawing's blocks. The
    // block that shows its drawing stands in for the owner, so the references to that block are
    // found below.
    if (const KyDbObjectId xrefBlock = qorXrefBlockIdOf(entity->database()); !xrefBlock.isNull()) {
      blocks.insert(xrefBlock);
      model.push_back(id);
      continue;
    }
    const auto kind = kinds.find(entity->ownerId());
    // The owner is no block of this drawing, or is one that was left out above.
    if (kind == kinds.end())
      continue;
    if (kind->second == 1) {
      blocks.insert(kind->first);
      model.push_back(id);
    } else {
      direct.push_back(id);
    }
  }
  // Without a changed block no reference needs redrawing, which saves opening every entity of
  // every layout.
  if (blocks.empty())
    return;
  // The references of those blocks that stand in a layout show the change.
  for (KyDbObjectId layoutId : layouts) {
    KyDbOpenGuard<KyDbBlockTableRecord> layout(layoutId, KyDbOpenMode::eForRead);
    if (!layout)
      continue;
    for (KyDbIdIterator it = layout->newIterator(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbBlockReference> reference(it.objectId(), KyDbOpenMode::eForRead);
      if (reference && blocks.contains(reference->blockTableRecord()))
        direct.push_back(it.objectId());
    }
  }
}
