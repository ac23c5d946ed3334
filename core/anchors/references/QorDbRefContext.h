// QorDbRefContext.h - the reference contexts that decide how a reference is
// read and written while the host files, copies or clones objects, and the
// process-wide stack whose top context every filing of a reference uses.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbQdfFiler;
class QorDbRefId;
class QorDbRefPlaceholder;

/// The base behaviour of every context: records are read as ids or shared
/// resolvers; ids outside the context's drawing are written as placeholders
/// of the block that shows their drawing. Kind codes name the operation.
class QorDbRefRestoreContext {
public:
  enum Kind : int {
    kNull = 1,
    kOpen = 2,
    kMerge = 3,
    kXref = 5,
    kXrefReload = 6,
    kXrefSave = 7,
    kWblock = 8,
    kCopy = 10,
    kSideDbSave = 12
  };

  QorDbRefRestoreContext() = default;
  virtual ~QorDbRefRestoreContext() = default;
  QorDbRefRestoreContext(const QorDbRefRestoreContext&) = delete;
  QorDbRefRestoreContext& operator=(const QorDbRefRestoreContext&) = delete;

  virtual int kind() const = 0;
  /// Reads one record into the reference; a read error is returned with the
  /// reference as it was.
  virtual Kymo::ErrorStatus processReference(QorDbRefId& reference, KyDbQdfFiler* filer,
                                             int idKind);
  /// Writes the reference as one record.
  virtual Kymo::ErrorStatus translateReference(const QorDbRefId& reference, KyDbQdfFiler* filer,
                                               int idKind);
  /// The drawing references are relative to; null for the working drawing.
  virtual KyDbDatabase* database() const { return nullptr; }
  /// The block that stands for `database` in placeholder records: its model
  /// space for the context's own drawing, else the block showing it.
  virtual Kymo::ErrorStatus blockIdForDatabase(KyDbObjectId& blockId, KyDbDatabase* database);
  virtual QorDbRefPlaceholder* placeholderFor(const QorDbRefId&) const { return nullptr; }
  virtual void addPlaceholder(const QorDbRefId&, KyDbObjectId, KyDbHandle) {}

  /// `processReference`, then a reference that came out null is released.
  Kymo::ErrorStatus processReferenceReleasingNull(QorDbRefId& reference, KyDbQdfFiler* filer,
                                                  int idKind);
};

/// In force when no operation pushed a context.
class QorDbRefNullContext : public QorDbRefRestoreContext {
public:
  int kind() const override { return kNull; }
};

/// A copy of objects: an id translation writes placeholders for references
/// into external drawings instead of their ids.
class QorDbRefCopyContext : public QorDbRefRestoreContext {
public:
  int kind() const override { return kCopy; }
};

/// A context bound to one drawing: references are written relative to it.
class QorDbRefDatabaseContext : public QorDbRefRestoreContext {
public:
  explicit QorDbRefDatabaseContext(KyDbDatabase* database) : mDatabase(database) {}
  KyDbDatabase* database() const override { return mDatabase; }

private:
  KyDbDatabase* mDatabase;
};

/// The save of a drawing that another one shows as an external reference.
class QorDbRefXrefSaveContext : public QorDbRefDatabaseContext {
public:
  using QorDbRefDatabaseContext::QorDbRefDatabaseContext;
  int kind() const override { return kXrefSave; }
};

/// The save of a drawing that is neither the working one nor an external
/// reference: its references are its own, not the working drawing's.
class QorDbRefSideDbSaveContext : public QorDbRefDatabaseContext {
public:
  using QorDbRefDatabaseContext::QorDbRefDatabaseContext;
  int kind() const override { return kSideDbSave; }
};

/// An insert of another drawing: the objects copied are the source's, so
/// references are written relative to it. `form` 0 inserts under a block
/// name, 1 by a transform.
class QorDbRefInsertContext : public QorDbRefDatabaseContext {
public:
  QorDbRefInsertContext(KyDbDatabase* source, KyDbDatabase* destination, int form)
      : QorDbRefDatabaseContext(source), mDestination(destination), mForm(form)
  {
  }
  int kind() const override { return kMerge; }
  KyDbDatabase* destination() const { return mDestination; }
  int form() const { return mForm; }

private:
  KyDbDatabase* mDestination;
  int mForm;
};

/// A write-out of objects into another drawing; references are written
/// relative to the source while it is copied. Kept after the write-out for
/// the save of the written drawing.
class QorDbRefWblockContext : public QorDbRefRestoreContext {
public:
  QorDbRefWblockContext(KyDbDatabase* source, KyDbDatabase* destination)
      : mDestination(destination), mSource(source), mFirstSource(source)
  {
  }
  int kind() const override { return kWblock; }
  KyDbDatabase* database() const override { return mSource; }
  KyDbDatabase* destination() const { return mDestination; }
  KyDbDatabase* firstSource() const { return mFirstSource; }
  void setSource(KyDbDatabase* source) { mSource = mFirstSource = source; }

private:
  KyDbDatabase* mDestination;
  KyDbDatabase* mSource;
  KyDbDatabase* mFirstSource;
};

/// A write-out of chosen objects (not a whole drawing or block).
class QorDbRefWblockObjectsContext : public QorDbRefWblockContext {
public:
  using QorDbRefWblockContext::QorDbRefWblockContext;
};

/// Owns the contexts pushed on it (until `pop` hands one back) and its null context.
class QorDbRefContextStack {
public:
  /// A null context is ignored.
  void push(std::unique_ptr<QorDbRefRestoreContext> context);
  /// Takes the top off: deleted (and null answered) with `deleteIt`, else
  /// handed to the caller; null on an empty stack.
  std::unique_ptr<QorDbRefRestoreContext> pop(bool deleteIt);
  /// Pops and deletes every pushed context.
  void clear() { mContexts.clear(); }
  /// The top context, or the null context when the stack is empty.
  QorDbRefRestoreContext* top();
  std::size_t size() const { return mContexts.size(); }

private:
  std::vector<std::unique_ptr<QorDbRefRestoreContext>> mContexts;
  QorDbRefNullContext mNullContext;
};

/// Connection-graph manager of one drawing; owned by the drawing's data packet.
class QorCgGraphMgr {};
