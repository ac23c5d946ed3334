// QorUiCmdObjRelGraph.cpp - the relation-graph commands.
#include "QorUiCmdObjRelGraph.h"

#include <map>
#include <unordered_set>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbXrefGraph.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDbObject.h"
#include "QorEdUtils.h"
#include "QorObjRelGraph.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorVerbixApp.h"

namespace {
constexpr unsigned kSelectToUpdate = 11873;

KyDbDatabase* workingDrawing()
{
  return hostApplicationServices()->workingDatabase();
}

QorObjRelGraph* graphOf(const KyDbDatabase* db)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services && db ? services->relationGraph(db) : nullptr;
}

/// Picks objects (or handles) until the prompt ends, handing each to `show`.
void showPicked(void (QorObjRelGraph::*show)(const KyDbObject*) const)
{
  for (KyDbObjectId id; qorSelectEntityOrHandle(id);) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    if (!object) {
      qorTraceErrorStatus(object.status());
      continue;
    }
    if (const QorObjRelGraph* graph = graphOf(object->database()))
      (graph->*show)(object.get());
  }
}

void dumpEach(void (QorObjRelGraph::*dump)() const)
{
  std::vector<QorDatabaseData*> packets;
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    services->collectDatabaseData(packets);
  for (std::size_t i = 0; i < packets.size(); ++i) {
    if (i > 0) {
      std::string ignored;
      kyedGetString(0, "\n\nPAUSE: Press <RETURN> to continue >>> ", ignored);
    }
    if (const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(packets[i]->database()))
      (graph->*dump)();
  }
}

bool isFamilyObject(const KyDbObject& object)
{
  return QorDbObject::cast(&object) || QorDbEntity::cast(&object);
}

/// Each entry of the dictionary that opens, in the dictionary's order.
template <class Visit> void forEachEntry(KyDbObjectId dictionaryId, Visit visit)
{
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  if (!dictionary)
    return;
  for (const auto& [key, id] : dictionary->entries())
    if (KyDbOpenGuard<KyDbObject> entry(id, KyDbOpenMode::eForRead); entry)
      visit(id, *entry);
}

/// The family objects of a dictionary tree, extension dictionaries included.
void collectFamilyObjects(KyDbObjectId dictionaryId, KyDbObjectIdArray& found)
{
  forEachEntry(dictionaryId, [&](KyDbObjectId id, const KyDbObject& entry) {
    if (KyDbDictionary::cast(&entry))
      collectFamilyObjects(id, found);
    else if (isFamilyObject(entry))
      found.push_back(id);
    else if (!entry.extensionDictionary().isNull())
      collectFamilyObjects(entry.extensionDictionary(), found);
  });
}

/// The block records of the drawing, external-reference blocks left out.
KyDbObjectIdArray ownBlocks(KyDbDatabase* db, bool dependentToo)
{
  KyDbObjectIdArray ids;
  KyDbOpenGuard<KyDbBlockTable> table(db->blockTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return ids;
  KyDbIdIterator it = table->newIterator();
  for (it.start(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead);
        block && !block->isFromExternalReference() && (dependentToo || !block->isDependent()))
      ids.push_back(it.objectId());
  return ids;
}

/// Recomputes each anchored object's coordinate system from its anchor.
void updateCoordinateSystems(const KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite); geo)
      geo->updateEcs(true);
}

/// The anchored objects of a block and of the blocks nested in it.
void searchBlock(KyDbObjectId blockId, KyDbObjectIdArray& found)
{
  KyDbObjectIdArray nested;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
    if (!block)
      return;
    KyDbIdIterator it = block->newIterator();
    for (it.start(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
      if (QorDbGeo::cast(entity.get()))
        found.push_back(it.objectId());
      else if (const auto* reference = KyDbBlockReference::cast(entity.get()))
        nested.push_back(reference->blockTableRecord());
    }
  }
  for (KyDbObjectId id : nested)
    searchBlock(id, found);
}

/// Marks the object changed so that it is drawn anew.
void markModified(KyDbObject& object)
{
  const Kymo::ErrorStatus upgraded = object.upgradeOpen();
  if (upgraded == Kymo::eOk || upgraded == Kymo::eWasOpenForWrite)
    object.assertWriteEnabled(true, true);
}

void updateSelected(const std::vector<KyDbObjectId>& selected)
{
  if (QorObjRelGraph* graph = graphOf(workingDrawing()))
    graph->updateObjects(KyDbObjectIdArray(selected.begin(), selected.end()));
  KyDbObjectIdArray found;
  for (KyDbObjectId id : selected) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (QorDbGeo::cast(entity.get())) {
      found.push_back(id);
    } else if (auto* reference = KyDbBlockReference::cast(entity.get())) {
      searchBlock(reference->blockTableRecord(), found);
      if (!found.empty())
        markModified(*reference);
    }
  }
  updateCoordinateSystems(found);
}

/// Every family object of one drawing of the tree brought up to date.
void updateDrawing(KyDbDatabase* db)
{
  KyDbObjectIdArray own, foreign;
  collectFamilyObjects(db->namedObjectsDictionaryId(), own);
  for (KyDbObjectId blockId : ownBlocks(db, true)) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
    if (!block) {
      qorTraceErrorStatus(block.status());
      continue;
    }
    KyDbIdIterator it = block->newIterator();
    for (it.start(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
      if (!entity) {
        qorTraceErrorStatus(entity.status());
        continue;
      }
      if (!entity->extensionDictionary().isNull())
        collectFamilyObjects(entity->extensionDictionary(), own);
      if (QorDbEntity::cast(entity.get()))
        (it.objectId().database() == db ? own : foreign).push_back(it.objectId());
    }
  }
  if (QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(db))
    graph->updateObjects(own);
  for (KyDbObjectId id : foreign)
    if (QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(id.database()))
      graph->updateObjects({id});
  updateCoordinateSystems(own);
}

/// Depth first: referenced drawings before those referencing them, each once.
void visit(const KyDbXrefGraphNode* node, std::unordered_set<const KyDbXrefGraphNode*>& seen,
           KyDbObjectIdArray& blocks)
{
  if (!node || !seen.insert(node).second)
    return;
  for (const KyDbXrefGraphNode* referenced : node->out())
    visit(referenced, seen, blocks);
  if (node->xrefStatus() != KyDb::kXrfResolved || !node->database())
    return;
  updateDrawing(node->database());
  if (!node->btrId().isNull())
    blocks.push_back(node->btrId());
}

void updateAllDrawings()
{
  KyDbXrefGraph graph;
  if (kyedGetCurDwgXrefGraph(graph) != Kymo::eOk)
    return;
  std::unordered_set<const KyDbXrefGraphNode*> seen;
  KyDbObjectIdArray blocks;
  visit(graph.rootNode(), seen, blocks);
  if (blocks.empty())
    return;
  const auto references = qorBlockReferencesByBlock(workingDrawing());
  for (KyDbObjectId blockId : blocks) {
    const auto found = references.find(blockId);
    if (found == references.end())
      continue;
    for (KyDbObjectId id : found->second)
      if (KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForWrite); reference)
        reference->assertWriteEnabled(true, true);
      else
        qorTraceErrorStatus(reference.status());
  }
}

// ---- owners of dictionaries read from DXF

/// Each dictionary (or extension dictionary) beside the object that should own it.
struct OwnerPairs {
  KyDbObjectIdArray children, owners;

  void add(KyDbObjectId child, KyDbObjectId owner)
  {
    children.push_back(child);
    owners.push_back(owner);
  }
  void collectDictionary(KyDbObjectId dictionaryId)
  {
    forEachEntry(dictionaryId, [&](KyDbObjectId id, const KyDbObject& entry) {
      add(id, dictionaryId);
      if (KyDbDictionary::cast(&entry))
        collectDictionary(id);
      collectExtension(entry);
    });
  }
  void collectExtension(const KyDbObject& object)
  {
    if (const KyDbObjectId extension = object.extensionDictionary(); !extension.isNull()) {
      add(extension, object.objectId());
      collectDictionary(extension);
    }
  }
  void collectBlocks(KyDbDatabase* db)
  {
    std::map<std::string, KyDbObjectId> byName;
    for (KyDbObjectId id : ownBlocks(db, false))
      if (KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead); block)
        byName.emplace(block->getName(), id);
    for (const auto& [name, id] : byName) {
      KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
      if (!block) {
        qorTraceErrorStatus(block.status());
        continue;
      }
      KyDbIdIterator it = block->newIterator();
      for (it.start(); !it.done(); it.step())
        if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead); entity)
          collectExtension(*entity);
    }
  }
};

std::string nameOfPair(KyDbObjectId child, KyDbObjectId ownerId)
{
  KyDbOpenGuard<KyDbObject> owner(ownerId, KyDbOpenMode::eForRead);
  if (!owner)
    return "???";
  const auto* dictionary = KyDbDictionary::cast(owner.get());
  if (!dictionary)
    return "Extension Dictionary";
  std::string name;
  dictionary->nameAt(child, name);
  return name;
}

std::string describe(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return "<" + qorErrorStatusText(object.status()) + ">";
  std::string handle;
  qorGetHandleText(object.get(), handle);
  return object->isA()->name() + " (" + handle + ")";
}

void fixOwner(KyDbObjectId childId, KyDbObjectId ownerId)
{
  KyDbOpenGuard<KyDbObject> child(childId, KyDbOpenMode::eForRead);
  if (!child || !child->ownerId().isNull())
    return;
  if (const Kymo::ErrorStatus upgraded = child->upgradeOpen();
      upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite) {
    qorTraceErrorStatus(upgraded);
    return;
  }
  const std::string name = nameOfPair(childId, ownerId);
  if (const Kymo::ErrorStatus es = child->setOwnerId(ownerId); es == Kymo::eOk)
    kyutPrintf("\nFixed owner of dictionary: %s", name.c_str());
  else
    kyutPrintf("\nERROR: Could not fix owner of dictionary: %s (%s)", name.c_str(),
               qorErrorStatusText(es).c_str());
  kyutPrintf("\nOwner is %s", describe(ownerId).c_str());
}
} // namespace

/// What the commands that show one object's relations ask: a pick, or Enter and a handle.
constexpr const char* kPickOrHandle = "Select an object or Enter for a handle:\nHandle:";

void QorUiCmdObjRelGraph::registerCommands(KyEdCommandStack*, const char*)
{
  const struct {
    const char* name;
    unsigned localName;
    KyEdCommandFunction function;
    int flags;
    const char* help;
    const char* prompts;
  } commands[] = {
      {"QorObjRelShow", 11526, &qorShowObjectRelations, KyEd::kModal,
       "Prints the relations of picked objects.", kPickOrHandle},
      {"QorObjRelUpdate", 11528, &qorUpdateRelations, KyEd::kUsePickSet,
       "Brings picked objects, or every drawing of the reference tree, up to date.",
       "Select objects: (Enter updates every drawing)"},
      {"QorObjRelDump", 11524, &qorDumpRelationGraphs, KyEd::kModal,
       "Prints the relation graph of every open drawing.", ""},
      {"QorPostDxfinFix", 11529, [] { qorFixDictionaryOwners(workingDrawing()); }, KyEd::kModal,
       "Gives dictionaries that lost their owner in a DXF file the one that lists them.", ""},
      {"QorObjRelShowEnhancedReferences", 11527, &qorShowEnhancedReferences, KyEd::kModal,
       "Prints the references through block references of picked objects.", kPickOrHandle},
      {"QorObjRelDumpEnhancedReferences", 11525, &qorDumpEnhancedReferences, KyEd::kModal,
       "Prints the objects with references through block references in every open drawing.", ""},
  };
  for (const auto& entry : commands) {
    addCommand(entry.name, entry.localName, entry.function, entry.flags);
    kyedSetCommandHelp(entry.name, entry.help, entry.prompts);
  }
}

void qorShowObjectRelations()
{
  showPicked(&QorObjRelGraph::dumpObject);
}

void qorShowEnhancedReferences()
{
  showPicked(&QorObjRelGraph::dumpEnhancedReferences);
}

void qorDumpRelationGraphs()
{
  dumpEach(&QorObjRelGraph::dumpClasses);
}

void qorDumpEnhancedReferences()
{
  dumpEach(&QorObjRelGraph::dumpEnhancedReferenceObjects);
}

void qorUpdateRelations()
{
  kyutPrintf("%s", qorVerbixText(kSelectToUpdate).c_str());
  QorUiPrEntitySet prompt;
  const int result = prompt.acquire();
  if (result == kQorPromptNone)
    updateAllDrawings();
  else if (result == kQorPromptValue)
    updateSelected(prompt.objectIds());
}

void qorFixDictionaryOwners(KyDbDatabase* db)
{
  if (!db)
    return;
  OwnerPairs pairs;
  pairs.collectDictionary(db->namedObjectsDictionaryId());
  pairs.collectBlocks(db);
  for (std::size_t i = 0; i < pairs.children.size(); ++i)
    fixOwner(pairs.children[i], pairs.owners[i]);
}
