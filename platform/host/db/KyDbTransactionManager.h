// KyDbTransactionManager.h - nested transactions and the undo controller of a
// drawing. Both keep the state objects had before they changed, taken through
// the undo filer, and put it back on abort or undo.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KyDbObject.h"

class KyDbTransactionManager;

/// Watcher of a drawing's transactions.
class KyTransactionReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyTransactionReactor)
  virtual void transactionStarted(int /*numTransactions*/) {}
  virtual void transactionAboutToEnd(int /*numTransactions*/) {}
  virtual void endCalledOnOutermostTransaction(int /*numTransactions*/) {}
  virtual void transactionEnded(int /*numTransactions*/) {}
  virtual void transactionAborted(int /*numTransactions*/) {}
};

/// The states of objects before a change, oldest first per object.
struct KyDbUndoGroup {
  /// An entity's place in a block's list, kept apart from the block's state so
  /// that adding to a large block costs as little as the entity itself.
  struct Membership {
    std::uint64_t block = 0; // none
    bool joined = false;     // put back: leaves the list; else rejoins it at `at`
    std::size_t at = 0;
  };
  struct Record {
    std::uint64_t handle;
    bool created;
    bool erased;
    std::vector<std::uint8_t> bytes;
    Membership membership = {};
    /// Putting it back appends the object again rather than unerasing it
    /// (the redo of a creation that undo took away).
    bool reappends = false;
  };
  /// The drawing an external-reference block showed before the change (null
  /// for none); held here so that putting it back finds it, ids and all. With
  /// it what its load made of the drawing's objects here, which a bind maps on.
  struct XrefLink {
    std::uint64_t block;
    std::shared_ptr<KyDbDatabase> shown;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> loaded;
  };
  std::vector<Record> records;
  std::unordered_set<std::uint64_t> captured;
  std::vector<XrefLink> xrefLinks;
  std::unordered_set<std::uint64_t> linked; // blocks in xrefLinks
  /// What the user did, as UNDO names it ("MOVE"); empty when unnamed.
  std::string name;
  bool empty() const { return records.empty() && xrefLinks.empty(); }
};

/// One transaction: the objects it opened and what they were before.
class KyDbTransaction {
public:
  /// Opens through the transaction: an object opened twice (here or in an enclosing
  /// transaction) is the same pointer, upgraded to write when asked; all stay open
  /// until the transaction that opened them ends.
  Kymo::ErrorStatus getObject(KyDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                              bool openErased = false);
  /// Lets the transaction close the new object (already added to the drawing) at its end.
  Kymo::ErrorStatus addNewlyCreatedKyDbObject(KyDbObject* object);

private:
  friend class KyDbTransactionManager;
  friend KyDbUndoGroup* kydbRecordingGroup(KyDbDatabase&);
  /// The held object of the id here or in an enclosing transaction, or null.
  KyDbObject* held(std::uint64_t handle) const;
  KyDbTransaction* mParent = nullptr;
  std::map<std::uint64_t, KyDbObject*> mOpened;
  KyDbUndoGroup mBefore;
};

/// Transactions of one drawing, nested. Ending merges into the enclosing one;
/// aborting puts every changed object back and erases the objects made inside.
class KyDbTransactionManager {
public:
  explicit KyDbTransactionManager(KyDbDatabase* db) : mDatabase(db) {}
  KyDbTransaction* startTransaction();
  /// eNotApplicable without an active transaction.
  Kymo::ErrorStatus endTransaction();
  Kymo::ErrorStatus abortTransaction();
  int numActiveTransactions() const { return static_cast<int>(mStack.size()); }
  /// True while an active transaction holds the object open.
  bool isHeld(const KyDbObject* object) const;
  KyDbTransaction* topTransaction() const;
  /// Opens through the top transaction (eNotApplicable without one).
  Kymo::ErrorStatus getObject(KyDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                              bool openErased = false);
  void addReactor(KyTransactionReactor* reactor);
  void removeReactor(KyTransactionReactor* reactor);

private:
  friend KyDbUndoGroup* kydbRecordingGroup(KyDbDatabase&);
  void closeAll(KyDbTransaction& transaction, bool cancel);
  KyDbDatabase* mDatabase;
  std::vector<std::unique_ptr<KyDbTransaction>> mStack;
  std::vector<KyTransactionReactor*> mReactors;
};

/// Undo and redo of groups of changes. Changes are recorded while a group is
/// open (`beginGroup` ... `endGroup`, nested calls count); a new group drops what
/// could be redone. The history keeps at most `historyLimit` groups: past it the
/// oldest go, and the user is told once.
class KyDbUndoController {
public:
  explicit KyDbUndoController(KyDbDatabase* db);
  /// At least 1; a smaller limit drops the oldest groups at once.
  void setHistoryLimit(std::size_t limit);
  /// The limit controllers made from now on start with (1000 at first).
  static void setDefaultHistoryLimit(std::size_t limit);
  std::size_t historyLimit() const { return mLimit; }
  /// Groups that can be undone.
  std::size_t undoSteps() const { return mDone; }
  /// Memory the recorded states take, redo steps included.
  std::size_t historyBytes() const;
  /// The outermost group takes `name`, which UNDO tells when it undoes it;
  /// a nested group's name names an unnamed outer one.
  void beginGroup(std::string_view name = {});
  /// What names a group begun without a name (the command running, as the
  /// editor knows it); unset, such groups stay unnamed.
  static void setGroupNaming(std::function<std::string()> naming);
  void endGroup();
  bool isGroupOpen() const { return mDepth > 0; }
  /// Runs `step` as the outermost open group ends, its changes part of that
  /// group; with no group open, runs it now.
  void callAtGroupEnd(std::function<void()> step);
  /// Undoes the last group; eNotApplicable when there is none, or while a group
  /// or a transaction is open.
  Kymo::ErrorStatus undo();
  Kymo::ErrorStatus redo();
  bool canUndo() const { return mDone > 0; }
  bool canRedo() const { return mDone < mHistory.size(); }
  /// The name of the group `undo` would undo next; empty without one.
  std::string_view undoName() const;
  /// True once the limit dropped a step that could have been undone.
  bool droppedSteps() const { return mDropped; }
  /// Steps kept: the groups done or undone that the history holds.
  std::size_t keptSteps() const { return mHistory.size(); }
  /// Marks the present state, for `undoToMark`; eNotApplicable while a group is open.
  Kymo::ErrorStatus setMark();
  bool hasMark() const { return !mMarks.empty(); }
  /// Undoes the groups after the latest mark and drops the mark; eKeyNotFound
  /// (nothing undone) when there is none; eNotApplicable while a group or a
  /// transaction is open.
  Kymo::ErrorStatus undoToMark();
  /// Recording off: groups record nothing.
  void setRecording(bool on) { mRecording = on; }
  bool isRecording() const { return mRecording; }

private:
  friend KyDbUndoGroup* kydbRecordingGroup(KyDbDatabase&);
  friend class KyDbTransactionManager;
  /// The open group a finished outermost transaction hands its records to, or null.
  KyDbUndoGroup* openGroupForMerge();
  /// Drops the oldest groups past the limit.
  void trim();
  KyDbDatabase* mDatabase;
  std::deque<KyDbUndoGroup> mHistory;
  std::size_t mDone = 0;
  /// Marks as counts of done groups, ascending.
  std::vector<std::size_t> mMarks;
  std::size_t mLimit;
  bool mToldOfLimit = false;
  bool mDropped = false;
  KyDbUndoGroup mOpen;
  int mDepth = 0;
  bool mRecording = true;
  std::vector<std::function<void()>> mAtGroupEnd;
};
