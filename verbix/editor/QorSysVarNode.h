// QorSysVarNode.h - host system variables set for a while and given back
// exactly as they were, also when a command is cancelled.
#pragma once
#include <list>
#include <memory>
#include <string>

#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyResBuf.h"

/// Sets a host system variable: 0, or 3 after showing which variable refused.
int qorSetSysVar(const char* name, const resbuf* value);

/// Remembers one variable's value and sets a new one; destroying the node
/// puts the remembered value back. An unreadable variable is reported and
/// then neither set nor restored.
class QorSysVarNode {
public:
  /// A null `newValue` only remembers the value.
  QorSysVarNode(const char* name, const resbuf* newValue);
  virtual ~QorSysVarNode();
  QorSysVarNode(const QorSysVarNode&) = delete;
  QorSysVarNode& operator=(const QorSysVarNode&) = delete;

  const std::string& name() const { return mName; }
  /// Null when the variable could not be read.
  const resbuf* savedValue() const { return mSavedValue.get(); }

private:
  std::string mName;
  KyResBufPtr mSavedValue;
};

/// Any number of nodes; the most recent first. Destroying the list restores
/// the variables last set first.
class QorSysVarNodeList {
public:
  using Nodes = std::list<std::unique_ptr<QorSysVarNode>>;

  QorSysVarNodeList() = default;
  virtual ~QorSysVarNodeList();
  QorSysVarNodeList(const QorSysVarNodeList&) = delete;
  QorSysVarNodeList& operator=(const QorSysVarNodeList&) = delete;

  QorSysVarNode* add(const char* name, const resbuf* newValue);
  /// Null, with nothing set, for a value outside the host's 16-bit integers.
  QorSysVarNode* addInt(const char* name, int value);
  QorSysVarNode* addReal(const char* name, double value);
  QorSysVarNode* addString(const char* name, const char* value);
  QorSysVarNode* addPoint3d(const char* name, const KyGePoint3d& value);
  QorSysVarNode* addPoint2d(const char* name, const KyGePoint2d& value);
  /// Restores and forgets the most recent node of the name (case matters).
  void remove(const char* name);
  const Nodes& nodes() const { return mNodes; }

private:
  Nodes mNodes;
};
