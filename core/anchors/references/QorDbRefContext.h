// QorDbRefContext.h - the reference contexts that decide how a reference is
// read and written while the host files, copies or clones objects, and the
// process-wide stack whose top context every filing of a reference uses.
#pragma once
#include <map>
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

/// The save of a drawing that another one shows as an external reference:
/// references into the host's other external drawings are written against
/// the saved drawing's own blocks of the same name.
class QorDbRefXrefSaveContext : public QorDbRefDatabaseContext {
public:
  explicit QorDbRefXrefSaveContext(KyDbDatabase* saved);
  int kind() const override { return kXrefSave; }
  /// The saved drawing's block for `database`; null when it has none.
  Kymo::ErrorStatus blockIdForDatabase(KyDbObjectId& blockId, KyDbDatabase* database) override;

private:
  std::map<const KyDbDatabase*, KyDbObjectId> mBlocks;
};

/// The save of a drawing that is neither the working one nor an external
/// reference: its references are its own, not the working drawing's.
class QorDbRefSideDbSaveContext : public QorDbRefDatabaseContext {
public:
  using QorDbRefDatabaseContext::QorDbRefDatabaseContext;
  int kind() const override { return kSideDbSave; }
};

/// A context that keeps, for references it could not write, where they
/// pointed. It owns its placeholders, and one goes with its reference: a
/// reference destroyed (an object deleted, a list grown) leaves no key behind.
class QorDbRefPlaceholderContext : public QorDbRefRestoreContext {
public:
  QorDbRefPlaceholderContext();
  ~QorDbRefPlaceholderContext() override;

  /// A null reference goes as its placeholder, or as the external block
  /// and handle of a resolver whose drawing is away; else as the base does.
  Kymo::ErrorStatus translateReference(const QorDbRefId& reference, KyDbQdfFiler* filer,
                                       int idKind) override;
  QorDbRefPlaceholder* placeholderFor(const QorDbRefId& reference) const override;
  /// Replaces a placeholder kept for the same reference.
  void addPlaceholder(const QorDbRefId& reference, KyDbObjectId blockId,
                      KyDbHandle handle) override;
  void clearPlaceholders();
  std::size_t placeholderCount() const { return mPlaceholders.size(); }
  /// Every context lets go of the placeholder of a reference that goes.
  static void forgetReference(const QorDbRefId& reference);
  /// Every context keeps the placeholder of `from` for `to`, dropping what
  /// it kept for `to`.
  static void moveReference(const QorDbRefId& from, const QorDbRefId& to) noexcept;
  /// A reference read again in place of `from` takes its placeholders,
  /// unless the read gave it its own.
  static void carryReference(const QorDbRefId& from, const QorDbRefId& to);

protected:
  void keep(const QorDbRefId& reference, std::unique_ptr<QorDbRefPlaceholder> placeholder);
  /// The references kept, writable: each lives in an object of a drawing.
  std::vector<std::pair<QorDbRefId*, const QorDbRefPlaceholder*>> placeholders() const;

private:
  std::map<const QorDbRefId*, std::unique_ptr<QorDbRefPlaceholder>> mPlaceholders;
  QorDbRefPlaceholderContext* mNext = nullptr;
  QorDbRefPlaceholderContext* mPrevious = nullptr;
};

/// A merge of another drawing's records: ids are written as they resolve,
/// never as placeholders.
class QorDbRefMergeContext : public QorDbRefPlaceholderContext {
public:
  int kind() const override { return kMerge; }
  Kymo::ErrorStatus translateReference(const QorDbRefId& reference, KyDbQdfFiler* filer,
                                       int idKind) override;
};

/// An insert of another drawing. A copy's reference into a third drawing
/// can't hold there: it is kept as a placeholder and the reference left
/// null, as is one read from a file as a placeholder. `form` 0 inserts under
/// a block name, 1 by a transform.
class QorDbRefInsertContext : public QorDbRefMergeContext {
public:
  QorDbRefInsertContext(KyDbDatabase* source, KyDbDatabase* destination, int form)
      : mDestination(destination), mSource(source), mForm(form)
  {
  }
  Kymo::ErrorStatus processReference(QorDbRefId& reference, KyDbQdfFiler* filer,
                                     int idKind) override;
  Kymo::ErrorStatus translateReference(const QorDbRefId& reference, KyDbQdfFiler* filer,
                                       int idKind) override;
  KyDbDatabase* database() const override { return mDestination; }
  KyDbDatabase* source() const { return mSource; }
  int form() const { return mForm; }

private:
  KyDbDatabase* mDestination;
  KyDbDatabase* mSource;
  int mForm;
};

/// The reload of external references: the drawings that refer into them are
/// filed out while it scans, each reference into a reference's drawing kept
/// as its block and handle, and re-pointed by handle once the new drawing is there.
class QorDbRefXrefReloadContext : public QorDbRefPlaceholderContext {
public:
  enum Phase : int { kScanning = 1, kIdle = 2, kResolving = 3 };

  int kind() const override { return kXrefReload; }
  Kymo::ErrorStatus translateReference(const QorDbRefId& reference, KyDbQdfFiler* filer,
                                       int idKind) override;
  int phase() const { return mPhase; }
  /// Files out the family objects (anchors, paths) of every drawing that
  /// shows the blocks; `databases` gets those drawings.
  void scanReferences(const KyDbObjectIdArray& blockIds, std::vector<KyDbDatabase*>& databases);
  /// Points each kept reference at the object of its handle in the drawing
  /// its block shows now (null when there is none), and tells the relation
  /// graphs the references of the objects scanned.
  void resolveReferences();

private:
  Phase mPhase = kIdle;
  KyDbObjectIdArray mScannedIds;
};

/// A write-out into another drawing. References are written relative to the
/// source while it is copied, and to the written drawing once the write-out
/// ends: the context is kept for that drawing's save.
class QorDbRefWblockContext : public QorDbRefPlaceholderContext {
public:
  QorDbRefWblockContext(KyDbDatabase* source, KyDbDatabase* destination)
      : mDestination(destination), mSource(source), mCurrent(source)
  {
  }
  int kind() const override { return kWblock; }
  /// A placeholder record becomes a placeholder of the context.
  Kymo::ErrorStatus processReference(QorDbRefId& reference, KyDbQdfFiler* filer,
                                     int idKind) override;
  KyDbDatabase* database() const override { return mCurrent; }
  /// The source's model space for the source; for another drawing, the
  /// block of the source that shows it.
  Kymo::ErrorStatus blockIdForDatabase(KyDbObjectId& blockId, KyDbDatabase* database) override;
  KyDbDatabase* destination() const { return mDestination; }
  KyDbDatabase* source() const { return mSource; }
  void switchToDestination() { mCurrent = mDestination; }
  void setSourceDatabase(KyDbDatabase* source) { mSource = mCurrent = source; }

private:
  KyDbDatabase* mDestination;
  KyDbDatabase* mSource;
  KyDbDatabase* mCurrent;
};

/// A write-out of chosen objects. What the copy can't carry (a reference to
/// an object left behind, or into a drawing that is away) is kept and put
/// back by `resolvePlaceholders` once the clone ends.
class QorDbRefWblockObjectsContext : public QorDbRefWblockContext {
public:
  using QorDbRefWblockContext::QorDbRefWblockContext;
  Kymo::ErrorStatus processReference(QorDbRefId& reference, KyDbQdfFiler* filer,
                                     int idKind) override
  {
    return QorDbRefRestoreContext::processReference(reference, filer, idKind);
  }
  Kymo::ErrorStatus translateReference(const QorDbRefId& reference, KyDbQdfFiler* filer,
                                       int idKind) override;
  /// Keeps the id the reference holds now with the placeholder.
  void addPlaceholder(const QorDbRefId& reference, KyDbObjectId blockId,
                      KyDbHandle handle) override;
  /// Each kept reference gets its former id, else its block and handle;
  /// the copies tell the relation graph their references again.
  void resolvePlaceholders();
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

/// True only for a block of the working drawing that shows an external reference.
bool qorIsWorkingDbXrefBlock(KyDbObjectId blockId);
/// The drawing such a block shows now (0), never loading it; else 3, with the
/// block's external-reference state in `xrefStatus` when it is one.
Kymo::ErrorStatus qorGetXrefDatabase(KyDbObjectId blockId, KyDbDatabase*& database,
                                     int& xrefStatus);
/// The drawings, once each, that hold these external-reference blocks or
/// references of them, leaving out the drawings the blocks show.
void qorCollectReferencingDatabases(const KyDbObjectIdArray& blockIds,
                                    std::vector<KyDbDatabase*>& databases);
/// The block references of the block in its drawing, erased ones aside.
KyDbObjectIdArray qorBlockReferencesOf(KyDbObjectId blockId);

/// Connection-graph manager of one drawing; owned by the drawing's data packet.
