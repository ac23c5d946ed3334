// QorDbRefId.h - references that outlive the database of their target: a
// plain object id, or a resolver shared by every copy that stands for an
// object of an external drawing (its block and handle) until that drawing
// is there; the record in which a reference is filed; the same with the
// block-reference path through which the target is seen; and the relation
// graph's record of an object's path references.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorBitFlag.h"

class KyDbDatabase;
class KyDbObject;
class KyDbQdfFiler;
class QorDbRefId;

/// Stands for the object under `handle` in the external drawing that the
/// block `blockId` shows. Shared by the references that hold it; the last
/// one to let go deletes it.
class QorDbRefResolver {
public:
  QorDbRefResolver(KyDbObjectId blockId, KyDbHandle handle) : mBlockId(blockId), mHandle(handle) {}
  virtual ~QorDbRefResolver() = default;
  QorDbRefResolver(const QorDbRefResolver&) = delete;
  QorDbRefResolver& operator=(const QorDbRefResolver&) = delete;

  /// Points `owner` at the object once its drawing is there. 0 also when the
  /// block is an ordinary one (the owner becomes null); 3 when the block is
  /// gone or the object not found (released); 132 unloaded, missing or
  /// unresolved; 374 the external drawing isn't loaded yet; host lookup
  /// errors otherwise. `owner` may have let this resolver go on return.
  Kymo::ErrorStatus resolve(QorDbRefId& owner, int& xrefStatus);
  /// The block's external reference is in a state other than resolved.
  bool isXrefUnavailable() const;

  KyDbObjectId blockId() const { return mBlockId; }
  KyDbHandle handle() const { return mHandle; }
  int count() const { return mCount; }

private:
  friend class QorDbRefId;
  KyDbObjectId mBlockId;
  KyDbHandle mHandle;
  int mCount = 0;
};

/// What a context keeps for a reference it could not write as an id.
class QorDbRefPlaceholder {
public:
  QorDbRefPlaceholder(KyDbObjectId blockId, KyDbHandle handle, KyDbObjectId priorId = {})
      : blockId(blockId), handle(handle), priorId(priorId)
  {
  }
  virtual ~QorDbRefPlaceholder() = default;
  virtual int isPlaceholder() const { return 1; }

  KyDbObjectId blockId;
  KyDbHandle handle;
  KyDbObjectId priorId;
};

/// A reference value: null, an id of the working drawing, an id of another
/// (foreign) drawing, or a shared resolver. Queries resolve a resolver in place.
class QorDbRefId {
public:
  QorDbRefId() = default;
  QorDbRefId(const QorDbRefId& other);
  QorDbRefId(KyDbObjectId id) { setObjectId(id); } // NOLINT: ids convert freely
  /// A context's placeholder for this reference goes with it.
  ~QorDbRefId();
  QorDbRefId& operator=(const QorDbRefId& other);
  /// A moved reference takes its placeholders along (a list that grows
  /// moves its references).
  QorDbRefId(QorDbRefId&& other) noexcept;
  QorDbRefId& operator=(QorDbRefId&& other) noexcept;

  /// Drops a held resolver; null afterwards.
  void release();
  /// A stale id (its drawing or object gone) makes the reference null; an id
  /// of another drawing than the working one is marked foreign.
  void setObjectId(KyDbObjectId id);
  /// Shares the resolver (null releases).
  void setResolver(QorDbRefResolver* resolver);
  QorDbRefResolver* resolver() const { return isResolver() ? mResolver : nullptr; }
  /// The target; a resolver is resolved first (null when that fails).
  KyDbObjectId objectId() const;
  /// Resolves a resolver; true when nothing is referred to.
  bool isNull() const;
  /// True for a resolver; for an id, whether it lies outside `database`
  /// (outside the working drawing when none is given).
  bool isExternal(const KyDbDatabase* database = nullptr) const;
  bool isInUnloadedXref() const;
  bool isXrefUnavailable() const;
  /// 0 fine; 1 in an unavailable (unloaded) external reference; 2 its external
  /// file is missing (or another drawing's id outlived its drawing);
  /// 3 unresolved; 4 the external drawing is not loaded yet.
  int status() const;
  KyDbObjectId xrefBlockId() const;
  KyDbHandle handle() const;
  /// Files the reference through the context on top of the services' stack
  /// (the undo filer keeps its own form); 2 without a context stack.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer, int kind);
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer, int kind) const;

  /// Resolvers are tried first; two resolvers are equal by block and handle.
  bool operator==(const QorDbRefId& other) const;
  /// Raw words when either side holds a resolver, else the id order.
  bool operator<(const QorDbRefId& other) const;

  /// The plain id held, without resolving; null for a resolver.
  KyDbObjectId rawId() const { return isResolver() ? KyDbObjectId() : mId; }
  std::uint8_t flags() const { return mFlags; }
  /// Takes an id as it stands, without a validity check (ids read from a file).
  void setRawId(KyDbObjectId id);

  static constexpr std::uint8_t kResolverBit = 1;
  static constexpr std::uint8_t kForeignBit = 2;

private:
  bool isResolver() const { return (mFlags & kResolverBit) != 0 && mResolver; }
  void share(QorDbRefResolver* resolver);

  // Resolving changes a reference in place even through a const path.
  mutable KyDbObjectId mId;
  mutable QorDbRefResolver* mResolver = nullptr;
  mutable std::uint8_t mFlags = 0;
};

/// The id kinds with which a reference record files a plain id.
enum QorRefIdKind : int {
  kQorSoftPointer = 0,
  kQorHardPointer = 1,
  kQorSoftOwnership = 2,
  kQorHardOwnership = 3
};

Kymo::ErrorStatus qorWriteIdByKind(KyDbQdfFiler* filer, KyDbObjectId id, int kind);
Kymo::ErrorStatus qorReadIdByKind(KyDbQdfFiler* filer, KyDbObjectId& id, int kind);
/// Tag 0, then the id by kind.
Kymo::ErrorStatus qorWriteRefIdRecord(KyDbQdfFiler* filer, KyDbObjectId id, int kind);
/// Tag 1, the block id as hard pointer, the handle as text.
Kymo::ErrorStatus qorWriteRefPlaceholderRecord(KyDbQdfFiler* filer, KyDbObjectId blockId,
                                               KyDbHandle handle);
/// Reads one record: an id (tag 0, or tag 2 by handle in the working
/// drawing) or a placeholder (tag 1, or tag 3 by block and object handles).
/// An unknown tag is refused with eInvalidDxfCode on a file filer (what
/// follows could not be read), and reads as a null id on others.
Kymo::ErrorStatus qorReadRefRecord(KyDbQdfFiler* filer, bool& isPlaceholder, KyDbObjectId& id,
                                   KyDbHandle& handle, int kind);

/// A reference with the block-reference path (a `QorDbBlockRefPath` id)
/// through which its target is seen; a null path for a direct reference.
class QorDbPathRefId {
public:
  QorDbPathRefId() = default;
  QorDbPathRefId(KyDbObjectId id) : ref(id) {} // NOLINT: ids convert freely
  QorDbPathRefId(KyDbObjectId id, const KyDbObjectIdArray& path, KyDbDatabase* database);
  QorDbPathRefId& operator=(KyDbObjectId id);
  bool operator==(const QorDbPathRefId& other) const
  {
    return ref == other.ref && pathId == other.pathId;
  }

  int status() const { return ref.status(); }
  /// 3/4 external (without/with path); 1/2 the target is an entity outside
  /// every layout; else 0.
  int referenceStatus() const;
  KyDbDatabase* database() const { return ref.objectId().database(); }
  /// The path's block references, outermost first: 2 without a path.
  Kymo::ErrorStatus getPath(KyDbObjectIdArray& ids) const;
  bool isEqual(KyDbObjectId id, const KyDbObjectIdArray& path) const;
  /// The shared path of these block references (an empty list: no path).
  Kymo::ErrorStatus setPath(const KyDbObjectIdArray& ids, KyDbDatabase* database);
  Kymo::ErrorStatus set(KyDbObjectId id, const KyDbObjectIdArray& path, KyDbDatabase* database);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer, const KyDbObject* owner, int kind);
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer, const KyDbObject* owner, int kind) const;

  QorDbRefId ref;
  KyDbObjectId pathId;
};

/// The relation graph's record of one object's path references.
class QorRefGraphNode {
public:
  explicit QorRefGraphNode(KyDbObjectId objectId) : objectId(objectId) {}
  virtual ~QorRefGraphNode() = default;

  /// Some reference points into an external reference that isn't there.
  bool isRefUnloaded() const { return (flags.value & kRefUnloaded) != 0; }
  void setRefUnloaded(bool on) { setBit(kRefUnloaded, on); }
  /// The unloaded flag must be worked out again.
  bool needsUpdate() const { return (flags.value & kNeedsUpdate) != 0; }
  void setNeedsUpdate(bool on) { setBit(kNeedsUpdate, on); }

  KyDbObjectId objectId;
  std::vector<QorDbPathRefId> references;
  QorBitFlag flags;
  void* graph = nullptr;

private:
  static constexpr std::uint8_t kRefUnloaded = 1;
  static constexpr std::uint8_t kNeedsUpdate = 2;
  void setBit(std::uint8_t bit, bool on)
  {
    flags.value = on ? (flags.value | bit) : (flags.value & ~bit);
  }
};

/// The block by which `database` is shown as an external reference: the
/// host's, else the services' table of external drawings; null when none.
KyDbObjectId qorXrefBlockIdOf(const KyDbDatabase* database);
/// The drawing an external-reference block shows: the host's while it is
/// loaded, else the services' table of external drawings; null when none.
KyDbDatabase* qorXrefDatabaseOf(KyDbObjectId blockId);
