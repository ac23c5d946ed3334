// QorSpatialTree.h - octree index of tracked objects by integer id: cubic
// cells of the base size times a power of two, each holding the ids of the
// objects that occupy it. Objects are indexed lazily: coarsely from their
// extents when the index is next needed, exactly from their drawn geometry
// the first time a query reaches one of their coarse entries.
#pragma once
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorSpatialTreeIds.h"
#include "QorUnitType.h"

class KyDbDatabase;
class KyGeBoundBlock3d;
class QorSpatialTree;
class QorStreamKymo;
class QorStreamSpatialTree;
class QorStreamSpatialTreeAdd;
struct QorSpatialTreeChildren;
namespace Formix {
class Body;
}

/// One object's mark in one cell. Bit 0 of the flags: made from the
/// object's drawn geometry (exact) rather than its extents.
class QorSpatialTreeEntry {
public:
  QorSpatialTreeEntry() = default;
  explicit QorSpatialTreeEntry(std::int32_t id, bool exact = false)
      : mFlags(exact ? kExact : 0), mId(id)
  {
  }
  std::int32_t id() const { return mId; }
  bool isExact() const { return mFlags & kExact; }
  void setExact(bool exact) { mFlags = exact ? (mFlags | kExact) : (mFlags & ~kExact); }
  bool isNull() const { return mFlags == 0 && mId == 0; }
  bool operator==(const QorSpatialTreeEntry&) const = default;

private:
  static constexpr std::uint32_t kExact = 1;
  std::uint32_t mFlags = 0;
  std::int32_t mId = 0;
};

/// The entries of one cell. Its slot count, as the statistics report it,
/// starts at 2 and grows by 2.
class QorSpatialTreeEntryList {
public:
  static constexpr int kFirstSlots = 2;

  /// Most cells hold an entry or two: those stay inside the list.
  using Entries = boost::container::small_vector<QorSpatialTreeEntry, kFirstSlots>;

  const Entries& entries() const { return mEntries; }
  int size() const { return static_cast<int>(mEntries.size()); }
  int slots() const { return mSlots; }
  QorSpatialTreeEntry& append(const QorSpatialTreeEntry& entry);
  /// The first entry with that id and its index; the null entry and -1 when none.
  QorSpatialTreeEntry find(std::int32_t id, int& index) const;
  /// Removes the first entry with that id; false when none.
  bool removeId(std::int32_t id);
  void clear() { mEntries.clear(); }

private:
  Entries mEntries;
  int mSlots = kFirstSlots;
};

/// A receiver of the tree's statistics and self-check messages.
class QorSpatialTreeSink {
public:
  virtual ~QorSpatialTreeSink() = default;
  virtual void report(const std::string& title, const std::string& message) = 0;
};

/// Whether the body shares a point with the cube of that centre and half
/// edge; a modeller error is reported and counts as no.
bool qorBodyMeetsCube(const Formix::Body& body, const KyGePoint3d& centre, double halfEdge);

using QorSpatialTreeCellArray = std::vector<class QorSpatialTreeCell*>;

/// An object's box, for indexing many objects at once.
struct QorSpatialTreeBox {
  KyGePoint3d low, high;
};

/// One cube of the octree: a leaf or a parent of exactly eight children.
/// Child k lies on the positive x side when bit 4 of k is set, y for bit 2,
/// z for bit 1; every walk visits children 0 to 7. Cells live in their
/// tree's pool and are never deleted while a query runs. A cell and its
/// entries fill one aligned pair of cache lines.
class alignas(128) QorSpatialTreeCell {
public:
  static constexpr int kChildren = 8;

  QorSpatialTreeCell();
  QorSpatialTreeCell(QorSpatialTree* tree, const KyGePoint3d& centre, double edge);
  ~QorSpatialTreeCell();
  QorSpatialTreeCell(const QorSpatialTreeCell&) = delete;
  QorSpatialTreeCell& operator=(const QorSpatialTreeCell&) = delete;

  /// Cells alive in the process.
  static int liveCount();

  const KyGePoint3d& centre() const { return mCentre; }
  double edge() const { return 2.0 * mHalfEdge; }
  double halfEdge() const { return mHalfEdge; }
  QorSpatialTree* tree() const { return mTree; }
  QorSpatialTreeCell* child(int k) const { return mChildren ? childAt(k) : nullptr; }
  bool isLeaf() const { return !mChildren; }
  /// Null until the cell gets its first entry.
  const QorSpatialTreeEntryList* entries() const { return mHasList ? &mEntries : nullptr; }
  QorSpatialTreeEntryList& entryList();

  // Closed-cube tests, also of a cube given by its centre and half edge.
  static bool contains(const KyGePoint3d& centre, double half, const KyGePoint3d& point);
  static bool intersectsBox(const KyGePoint3d& centre, double half, const KyGePoint3d& low,
                            const KyGePoint3d& high);
  static bool intersectsSphere(const KyGePoint3d& centre, double half, const KyGePoint3d& point,
                               double radius);
  static bool intersectsRay(const KyGePoint3d& centre, double half, const KyGePoint3d& origin,
                            const KyGeVector3d& direction);
  bool contains(const KyGePoint3d& point) const;
  /// A cell whose upper face only touches `low` misses; one whose lower
  /// face only touches `high` meets.
  bool intersectsBox(const KyGePoint3d& low, const KyGePoint3d& high) const;
  bool intersectsBoundBlock(const KyGeBoundBlock3d& block) const;
  bool intersectsSphere(const KyGePoint3d& centre, double radius) const;
  /// The half-line from `origin` along `direction`.
  bool intersectsRay(const KyGePoint3d& origin, const KyGeVector3d& direction) const;
  bool interferesWithBody(const Formix::Body* body) const;
  /// One of this cell's corners lies in `other`.
  bool cornerInside(const QorSpatialTreeCell& other) const;
  void getMinMax(KyGePoint3d& low, KyGePoint3d& high) const;

  void split();
  void deleteChildren();
  /// The cell of edge at most `size` holding `point` (the lowest-numbered
  /// child on shared faces); with `create`, leaves split down to that size.
  QorSpatialTreeCell* findOrCreate(const KyGePoint3d& point, double size, bool create);
  /// The cell of edge at most `size` at this cell's minimum corner.
  QorSpatialTreeCell* firstCellOfSize(double size);
  bool hasEntries() const { return mEntries.size() > 0; }
  bool isEmptyLeaf() const { return !hasEntries() && isLeaf(); }
  /// Drops children that are all empty leaves, bottom up.
  void prune();

  /// Refines the objects with coarse entries here.
  void refineEntries();
  void refineAll();
  /// Appends each entry's id not yet in `ids`.
  void collectIds(std::vector<std::int32_t>& ids) const;

  // Queries append every cell that passes the test (and refine its coarse
  // entries), parents before children, depth first; `descend` false stops
  // at this cell.
  void queryBox(QorSpatialTreeCellArray& out, const KyGePoint3d& low, const KyGePoint3d& high,
                bool descend);
  void queryCellBox(QorSpatialTreeCellArray& out, const QorSpatialTreeCell& cell, bool descend);
  void queryBoundBlock(QorSpatialTreeCellArray& out, const KyGeBoundBlock3d& block, bool descend);
  void queryRay(QorSpatialTreeCellArray& out, const KyGePoint3d& origin,
                const KyGeVector3d& direction, bool descend);
  void querySphere(QorSpatialTreeCellArray& out, const KyGePoint3d& centre, double radius,
                   bool descend);
  void queryPoint(QorSpatialTreeCellArray& out, const KyGePoint3d& point, bool descend);
  void queryBody(QorSpatialTreeCellArray& out, const Formix::Body* body, bool descend);

  // Statistics.
  void maxDepth(int& max, int& depth) const;
  void depthSum(int& sum, int& depth, int& leaves) const;
  void cellCount(int& count) const;
  int bytesUsed() const;
  int totalBytesUsed() const;

  // Self-checks.
  void checkChildren(QorSpatialTreeSink& sink) const;
  void checkOrganization(QorSpatialTreeSink* sink, bool recurse) const;
  bool hasOverlappingChildren() const;

  /// The cube's twelve edges, drawn a little inside it so that neighbours
  /// stay apart.
  void drawBox(QorStreamKymo& stream) const;
  /// The boxes of cells that hold entries: parents too unless `leavesOnly`,
  /// and their descendants when `recurse`.
  void drawCells(QorStreamKymo& stream, bool recurse, bool leavesOnly) const;
  void drawLeafCells(QorStreamKymo& stream, bool recurse) const
  {
    drawCells(stream, recurse, true);
  }

private:
  friend class QorSpatialTree;

  /// A parent as a walk sees it: its centre worked out and its children
  /// read from its own parent's block, so that walks read no cell they pass.
  struct Parent {
    KyGePoint3d centre;
    double halfEdge;
    QorSpatialTreeChildren* children;
    int outsider;

    /// Child k: in the block unless it is a grown root's old root.
    QorSpatialTreeCell* child(int k) const;
    /// Child k's centre, worked out as splitting placed it.
    KyGePoint3d childCentre(int k) const;
  };

  Parent asParent() const { return {mCentre, mHalfEdge, mChildren, mOutsider}; }
  QorSpatialTreeCell* childAt(int k) const { return asParent().child(k); }
  KyGePoint3d childCentre(int k) const { return asParent().childCentre(k); }
  QorSpatialTreeCell* childHolding(const KyGePoint3d& point) const;
  /// Sets the children here and in the mirror a walk reads.
  void setChildren(QorSpatialTreeChildren* children);
  /// Appends the tree's own entry: only a coarse one sends walks here again.
  void enter(const QorSpatialTreeEntry& entry);
  /// Refines when the cell holds a coarse entry; most cells hold none.
  void refineIfCoarse();
  /// Tests take a cube's centre and half edge.
  template <class Test> void query(QorSpatialTreeCellArray& out, bool descend, const Test& test);
  /// `met` gives the bits of a parent's children that pass the test.
  template <class Test, class Met>
  void query(QorSpatialTreeCellArray& out, bool descend, const Test& test, const Met& met);
  /// Walks a cell reached from its parent: its centre, half edge and
  /// outsider slot as given, its children read through `children` after
  /// refinement (which may split it).
  template <class Met>
  static void walk(QorSpatialTreeCellArray& out, bool descend, const Met& met,
                   QorSpatialTreeCell* cell, QorSpatialTreeChildren* const& children,
                   const KyGePoint3d& centre, double half, int outsider, bool mayBeCoarse);
  /// Bit k set: child k passes the test.
  template <class Test> static unsigned childrenMet(const Parent& parent, const Test& test);
  /// The same for a box, from the halves it meets along each axis.
  static unsigned childrenMeetingBox(const Parent& parent, const KyGePoint3d& low,
                                     const KyGePoint3d& high);

  // The entries come first: callers of a walk read them from the cells it
  // returned, within the first cache line.
  QorSpatialTreeEntryList mEntries;
  /// The list counts (statistics, entries()) once the cell got an entry.
  bool mHasList = false;
  /// The slot of this cell in its parent's children; -1 for a root.
  std::int8_t mSlot = -1;
  /// The child slot a grown root gave its old root; -1 for none.
  std::int8_t mOutsider = -1;
  KyGePoint3d mCentre;
  double mHalfEdge = 0.0; // the edge is twice this
  QorSpatialTreeChildren* mChildren = nullptr;
  /// The children this cell belongs to; null for a root.
  QorSpatialTreeChildren* mHolder = nullptr;
  QorSpatialTree* mTree = nullptr;
};

/// A parent's eight children, next to one another.
struct QorSpatialTreeCellBlock {
  alignas(QorSpatialTreeCell) unsigned char storage[QorSpatialTreeCell::kChildren]
                                                   [sizeof(QorSpatialTreeCell)];
};

/// What walks read of a parent's children: a walk down the tree reads one
/// small header per level, and the headers lie packed in a pool of their own.
/// A grown root's old root lives outside the block and takes its parent's
/// outsider slot.
struct QorSpatialTreeChildren {
  /// Each child's own children (null for a leaf).
  QorSpatialTreeChildren* grand[QorSpatialTreeCell::kChildren] = {};
  QorSpatialTreeCellBlock* block = nullptr;
  QorSpatialTreeCell* outsider = nullptr;
  /// Bit k: child k got an entry since a walk last found it all exact.
  std::uint8_t mayBeCoarse = 0;

  QorSpatialTreeCell* inBlock(int k)
  {
    return std::launder(reinterpret_cast<QorSpatialTreeCell*>(block->storage[k]));
  }
};

inline QorSpatialTreeCell* QorSpatialTreeCell::Parent::child(int k) const
{
  return k == outsider ? children->outsider : children->inBlock(k);
}

/// The index. A derived tree says how its objects draw into the recorder.
class QorSpatialTree {
public:
  /// Inches; a non-positive or non-finite base size gives one inch.
  QorSpatialTree(KyDbDatabase* database, double baseSize);
  virtual ~QorSpatialTree();
  QorSpatialTree(const QorSpatialTree&) = delete;
  QorSpatialTree& operator=(const QorSpatialTree&) = delete;

  /// Drops entries and tracking; every tracked id is indexed again at the next flush.
  virtual Kymo::ErrorStatus clear();
  /// Draws a box or extents around each object, its id pushed on the recorder.
  virtual Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                           QorStreamSpatialTree& recorder) = 0;
  /// Draws each object in full, its id pushed on the recorder.
  virtual Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>& ids,
                                            QorStreamSpatialTree& recorder) = 0;

  KyDbDatabase* database() const { return mDatabase; }
  double baseSize() const { return mBaseSize.value(); }
  QorSpatialTreeCell* root() const { return mRoot; }
  QorStreamSpatialTreeAdd& recorder() const { return *mRecorder; }
  int trackedCount() const { return static_cast<int>(mTracked.size()); }
  bool isPending(std::int32_t id) const { return mPending.count(id) != 0; }

  /// Doubles the root toward `point`; false (no change) for a point that
  /// isn't finite or a root that can't double any more.
  bool growRoot(const KyGePoint3d& point);
  bool growUntilContains(const KyGePoint3d& point);
  /// Null only for a point that can't be reached (see growRoot).
  QorSpatialTreeCell* cellFor(const KyGePoint3d& point, double size);
  /// One entry per point in the cell of edge `size` holding it. Refuses
  /// (eInvalidInput) id 0, an untracked id, a size that isn't positive and
  /// finite, and points out of reach; `*added` counts the entries made.
  Kymo::ErrorStatus insert(std::int32_t id, const std::vector<KyGePoint3d>& points, double size,
                           int* added, bool exact);

  /// The base size times the power of two nearest |x| (a tie gives the
  /// larger); never below half the base.
  double roundSize(double x) const;
  double cellSizeFor(double dx, double dy, double dz, bool useLargest) const;
  /// Moves min and max to the centres of the cells of edge `size` on the
  /// grid through `origin` that hold them.
  static void snapAxis(double& min, double& max, double origin, double size);
  void snapToGrid(double& xMin, double& xMax, double& yMin, double& yMax, double& zMin,
                  double& zMax, double size);

  /// eInvalidIndex for id 0.
  Kymo::ErrorStatus markPending(std::int32_t id);
  void invalidate(std::int32_t id);
  void invalidateAll(const std::vector<std::int32_t>& ids);
  /// eKeyNotFound for an untracked id.
  Kymo::ErrorStatus remove(std::int32_t id);
  void flushPending();
  /// Indexes each object by its box, leaving the entries that drawing the
  /// box's bound block through the recorder would, in the order given, but
  /// without drawing: each id is tracked, its earlier entries dropped and
  /// its pending mark cleared. Refuses (eInvalidInput, no change) arrays of
  /// different lengths; an id 0 gives eInvalidIndex, a box out of reach
  /// eInvalidInput, and the other objects still go in. A box that isn't
  /// finite leaves its object tracked without entries, as drawing it would.
  Kymo::ErrorStatus addBoxes(std::span<const std::int32_t> ids,
                             std::span<const QorSpatialTreeBox> boxes, bool exact);
  /// Indexes the objects again from their full drawing; one that leaves no
  /// entry there is indexed by its extents, exactly.
  void refine(const std::vector<std::int32_t>& ids);

  /// eNothingToClear for an untracked id.
  Kymo::ErrorStatus cellsOf(std::int32_t id, QorSpatialTreeCellArray& out);
  void queryBoundBlock(QorSpatialTreeCellArray& out, const KyGeBoundBlock3d& block);

  void clearEntries();
  void resetRoot();
  void reset();
  /// eInvalidInput (no change) for a size that isn't positive and finite.
  Kymo::ErrorStatus setBaseSize(double size);
  void setBaseUnit(int unitCode);
  void prune() { mRoot->prune(); }
  void printStatistics(QorSpatialTreeSink& sink) const;

private:
  friend class QorSpatialTreeCell;
  using CellList = QorSpatialTreeIds::CellList;

  QorSpatialTreeCell* newCell(const KyGePoint3d& centre, double edge);
  void deleteCell(QorSpatialTreeCell* cell);
  QorSpatialTreeChildren* newChildArray();
  void deleteChildArray(QorSpatialTreeChildren* children);
  void dropEntriesOf(std::int32_t id, CellList& cells);
  /// Puts off one sample while flushing; false when its point can't be reached.
  bool defer(std::int32_t id, std::uint32_t record, const KyGePoint3d& point, double size,
             bool exact);
  /// Where snapToGrid's grid for cells of that size lies (its corner's
  /// remainders by the size), kept while the root stays: finding it splits
  /// the root's first cells as before.
  struct GridCorner {
    const QorSpatialTreeCell* root = nullptr;
    double size = 0.0;
    KyGePoint3d offset;
  };
  const KyGePoint3d& gridOffset(GridCorner& corner, double size);
  /// addBoxes for one box; false when it can't be reached.
  bool deferBox(std::int32_t id, std::uint32_t record, const QorSpatialTreeBox& box, bool exact,
                GridCorner& corner);
  /// Finds the cells of the entries put off while flushing, in the order of
  /// their points along a Z curve through the root, so that each walk down
  /// finds most of its way in the cache from the walk before; then enters
  /// them in the order they came, as inserting them one by one would.
  void placeDeferred();

  /// An entry whose cell is yet to be found.
  struct Deferred {
    KyGePoint3d point;
    double size;
    /// Null until found; set at once for a sample as large as the root.
    QorSpatialTreeCell* cell;
    std::uint32_t record;
    std::int32_t id;
    bool exact;
    /// Entered in the root of its moment while it was put off.
    bool inRoot;
  };

  // Cells and child blocks come from one pool: a tree makes and drops many
  // small pieces of a few sizes. The children's headers have their own, so
  // that walks find them close together.
  std::pmr::unsynchronized_pool_resource mPool;
  std::pmr::unsynchronized_pool_resource mHeaderPool;
  QorUnitVar mBaseSize;
  QorSpatialTreeCell* mRoot = nullptr;
  QorSpatialTreeIds mTracked;
  KyDbDatabase* mDatabase;
  std::unique_ptr<QorStreamSpatialTreeAdd> mRecorder;
  std::unordered_set<std::int32_t> mPending;
  /// While flushing, insert() puts the walks to the cells off to here.
  bool mDeferring = false;
  /// While the tree is destroyed, cells go back to the pools all at once.
  bool mReleasing = false;
  /// Large: its chunks come from large pages, as the cells' do.
  std::pmr::vector<Deferred> mDeferred;
};
