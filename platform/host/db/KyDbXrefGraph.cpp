// KyDbXrefGraph.cpp - the external-reference graph and its fill from a
// drawing's block table.
#include "KyDbXrefGraph.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"

KyDbXrefGraphNode& KyDbXrefGraph::addNode(std::string name, KyDbObjectId blockId,
                                          KyDbDatabase* database, KyDb::XrefStatus status)
{
  return *mNodes.emplace_back(
      std::make_unique<KyDbXrefGraphNode>(std::move(name), blockId, database, status));
}

void KyDbXrefGraph::addEdge(KyDbXrefGraphNode& from, KyDbXrefGraphNode& to)
{
  from.mOut.push_back(&to);
  to.mIn.push_back(&from);
}

KyDbXrefGraphNode* KyDbXrefGraph::node(std::size_t index) const
{
  return index < mNodes.size() ? mNodes[index].get() : nullptr;
}

KyDbXrefGraphNode* KyDbXrefGraph::xrefNode(const KyDbDatabase* database) const
{
  if (!database)
    return nullptr;
  const auto found = std::ranges::find_if(
      mNodes, [database](const auto& node) { return node->database() == database; });
  return found == mNodes.end() ? nullptr : found->get();
}

namespace {

using ReferencesByBlock = std::unordered_map<std::uint64_t, std::vector<const KyDbBlockReference*>>;

/// The live references to each block of the drawing, in handle order: one
/// walk over the drawing serves every node.
ReferencesByBlock referencesByBlock(const KyDbDatabase& database)
{
  ReferencesByBlock references;
  KyDbAccess::contents(database).objects.forEach([&](KyDbObject& object) {
    if (const auto* reference = KyDbBlockReference::cast(&object); reference && !object.isErased())
      references[reference->blockTableRecord().handle().value()].push_back(reference);
  });
  return references;
}

/// The drawing that holds the reference. Loading copies a referenced drawing
/// into its block, so a reference found there is held by the drawing shown.
KyDbDatabase* holderOf(const KyDbBlockReference& reference)
{
  const auto* owner = KyDbBlockTableRecord::cast(KyDbAccess::object(reference.ownerId()));
  return owner && owner->isFromExternalReference() ? owner->xrefDatabase() : reference.database();
}

Kymo::ErrorStatus addReferenceNodes(KyDbXrefGraph& graph, const KyDbDatabase& database)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(database.blockTableId(), KyDbOpenMode::eForRead);
  if (!blocks)
    return blocks.status();
  for (KyDbIdIterator it = blocks->newIterator(true); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead);
    if (!block)
      return block.status();
    if (block->isFromExternalReference())
      graph.addNode(block->getName(), it.objectId(), block->xrefDatabase(), block->xrefStatus());
  }
  return Kymo::eOk;
}

/// An edge from each loaded drawing that holds a reference to the node's
/// block, once per drawing.
Kymo::ErrorStatus linkReferencers(KyDbXrefGraph& graph, KyDbXrefGraphNode& node,
                                  const ReferencesByBlock& references)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(node.btrId(), KyDbOpenMode::eForRead);
  if (!block)
    return block.status();
  const auto found = references.find(node.btrId().handle().value());
  if (found == references.end())
    return Kymo::eOk;
  std::vector<KyDbXrefGraphNode*> linked;
  for (const KyDbBlockReference* reference : found->second) {
    KyDbXrefGraphNode* from = graph.xrefNode(holderOf(*reference));
    if (!from || from->xrefStatus() != KyDb::kXrfResolved ||
        std::ranges::find(linked, from) != linked.end())
      continue;
    graph.addEdge(*from, node);
    linked.push_back(from);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus fillGraph(KyDbXrefGraph& graph, KyDbDatabase& database)
{
  std::string fileName;
  if (database.getFilename(fileName) != Kymo::eOk)
    fileName.clear();
  graph.addNode(fileName, KyDbObjectId(), &database, KyDb::kXrfResolved);
  if (auto es = addReferenceNodes(graph, database); es != Kymo::eOk)
    return es;
  const ReferencesByBlock references = referencesByBlock(database);
  for (std::size_t i = 1; i < graph.numNodes(); ++i) // the root has no block
    if (auto es = linkReferencers(graph, *graph.node(i), references); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus kydbGetXrefGraph(KyDbXrefGraph& graph, KyDbDatabase* database)
{
  graph.reset();
  const Kymo::ErrorStatus es = database ? fillGraph(graph, *database) : Kymo::eNoDatabase;
  if (es != Kymo::eOk)
    graph.reset();
  return es;
}
