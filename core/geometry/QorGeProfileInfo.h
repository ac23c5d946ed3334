// QorGeProfileInfo.h - the containment tree of a profile's rings (which
// ring directly encloses which), its roots and deepest nesting, the groups
// of a ring with the rings directly inside it, and the depth-first visitor
// that the nested extrusion walks it with.
#pragma once
#include <memory>
#include <vector>

#include "KyErrorStatus.h"

class QorGeProfile;
class QorGeRing;

/// Describes the profile as it was when built; rebuild after a change.
/// Two identical rings would each lie inside the other: the one of the
/// lower index is taken to contain the other, so the tree stays a tree.
class QorGeProfileInfo {
public:
  struct Node {
    int ring = 0;
    bool nonVoid = true; // counter-clockwise
    std::vector<int> children;
  };
  using Groups = std::vector<std::vector<int>>;
  /// Steps through a group list from its first group; it reads the list the
  /// tree holds, so it must not outlive the tree or a recomputation.
  class GroupIterator {
  public:
    explicit GroupIterator(const Groups& groups) : mGroups(&groups) {}
    bool isDone() const { return mPosition >= mGroups->size(); }
    /// Empty once done.
    const std::vector<int>& current() const;
    void next() { ++mPosition; }

  private:
    const Groups* mGroups;
    std::size_t mPosition = 0;
  };

  QorGeProfileInfo() = default;
  explicit QorGeProfileInfo(const QorGeProfile* profile);

  /// Rebuilds the tree; eInvalidInput for a null profile or a null ring.
  Kymo::ErrorStatus setProfile(const QorGeProfile* profile);
  /// Each solid ring followed by the holes directly inside it, inner groups first.
  void computeSolidGroups();
  /// Each hole followed by the solid islands directly inside it.
  void computeVoidGroups();
  void dump() const;
  std::unique_ptr<GroupIterator> newSolidGroupIterator() const;
  std::unique_ptr<GroupIterator> newVoidGroupIterator() const;

  const QorGeProfile* profile() const { return mProfile; }
  const std::vector<int>& roots() const { return mRoots; }
  const std::vector<Node>& nodes() const { return mNodes; }
  int depth() const { return mDepth; }
  const Groups& solidGroups() const { return mSolidGroups; }
  const Groups& voidGroups() const { return mVoidGroups; }

private:
  void collect(int node, bool wanted, Groups& groups) const;

  const QorGeProfile* mProfile = nullptr;
  std::vector<int> mRoots;
  std::vector<Node> mNodes;
  int mDepth = 0;
  Groups mSolidGroups;
  Groups mVoidGroups;
};

/// Walks a tree depth-first from the roots; the first non-zero status of a
/// visit stops the walk and stays in `result`.
class QorGeProfileInfoVisitor {
public:
  explicit QorGeProfileInfoVisitor(const QorGeProfileInfo& tree) : mTree(&tree) {}
  virtual ~QorGeProfileInfoVisitor() = default;
  /// The work on one ring; 0 goes on.
  virtual Kymo::ErrorStatus visitRing(const QorGeRing& ring) = 0;
  /// One step at a node: its ring, then its children. Always true.
  bool operator()(int node);
  /// Visits from every root in order.
  Kymo::ErrorStatus walk();
  Kymo::ErrorStatus result() const { return mResult; }

private:
  const QorGeProfileInfo* mTree;
  Kymo::ErrorStatus mResult = Kymo::eOk;
};
