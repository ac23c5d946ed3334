// KyDbXrefGraph.h - the external-reference graph of a drawing: the drawing
// itself, every external reference of its block table, and which drawing
// references which.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyDbSymbolTable.h"

class KyDbDatabase;

/// One drawing of the graph: the root drawing (no block) or a reference.
class KyDbXrefGraphNode {
public:
  KyDbXrefGraphNode(std::string name, KyDbObjectId blockId, KyDbDatabase* database,
                    KyDb::XrefStatus status)
      : mName(std::move(name)), mBlockId(blockId), mDatabase(database), mStatus(status)
  {
  }
  const std::string& name() const { return mName; }
  /// The reference's block in the root drawing; null for the root.
  KyDbObjectId btrId() const { return mBlockId; }
  /// The drawing shown; null while the reference isn't loaded.
  KyDbDatabase* database() const { return mDatabase; }
  KyDb::XrefStatus xrefStatus() const { return mStatus; }
  /// The drawings this one references, in the order the edges were added.
  const std::vector<KyDbXrefGraphNode*>& out() const { return mOut; }
  /// The drawings that reference this one.
  const std::vector<KyDbXrefGraphNode*>& in() const { return mIn; }

private:
  friend class KyDbXrefGraph;
  std::string mName;
  KyDbObjectId mBlockId;
  KyDbDatabase* mDatabase;
  KyDb::XrefStatus mStatus;
  std::vector<KyDbXrefGraphNode*> mOut;
  std::vector<KyDbXrefGraphNode*> mIn;
};

/// Owns its nodes; a node stays where it is until the graph is reset.
class KyDbXrefGraph {
public:
  KyDbXrefGraph() = default;
  KyDbXrefGraph(const KyDbXrefGraph&) = delete;
  KyDbXrefGraph& operator=(const KyDbXrefGraph&) = delete;
  KyDbXrefGraph(KyDbXrefGraph&&) = default;
  KyDbXrefGraph& operator=(KyDbXrefGraph&&) = default;

  /// Drops every node and edge.
  void reset() { mNodes.clear(); }
  KyDbXrefGraphNode& addNode(std::string name, KyDbObjectId blockId, KyDbDatabase* database,
                             KyDb::XrefStatus status);
  /// `from` references `to`; both are nodes of this graph.
  void addEdge(KyDbXrefGraphNode& from, KyDbXrefGraphNode& to);
  std::size_t numNodes() const { return mNodes.size(); }
  bool isEmpty() const { return mNodes.empty(); }
  /// Null past the last node.
  KyDbXrefGraphNode* node(std::size_t index) const;
  /// The first node, the drawing the graph was made for; null when empty.
  KyDbXrefGraphNode* rootNode() const { return node(0); }
  /// The first node showing the drawing; null for none (and for a null drawing).
  KyDbXrefGraphNode* xrefNode(const KyDbDatabase* database) const;

private:
  std::vector<std::unique_ptr<KyDbXrefGraphNode>> mNodes;
};

/// Fills the graph of the drawing without loading anything: the drawing as the
/// root (named by its file, resolved), a node for every external-reference
/// block, and an edge from each loaded drawing to every reference it holds.
/// eNoDatabase for a null drawing; a failure leaves the graph empty.
Kymo::ErrorStatus kydbGetXrefGraph(KyDbXrefGraph& graph, KyDbDatabase* database);
