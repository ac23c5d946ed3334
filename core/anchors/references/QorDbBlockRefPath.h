// QorDbBlockRefPath.h - the chain of block references through which an
// object is seen, kept once per distinct chain in the drawing's "QOR_DBREF"
// dictionary under one container record, with the functions that find, reuse
// and create such paths.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "QorDbDictRecord.h"
#include "QorDbObject.h"
#include "QorDbRefId.h"
#include "QorDict.h"
#include "QorImpDictRecord.h"

class QorAuditReporter;

/// Block references from the outermost to the innermost. Owned by the
/// drawing's path container; shared by every path reference of that chain.
class QorDbBlockRefPath : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorDbBlockRefPath)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// An erased path leaves its container (un-erasing does not bring it back).
  Kymo::ErrorStatus subErase(bool erasing) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// A block reference of the chain changed: the path stays as it is.
  void blockRefChanged(const KyDbObject*) {}
  /// A block reference of the chain was erased: so is the path.
  Kymo::ErrorStatus blockRefDeleted();
  const std::vector<QorDbRefId>& path() const { return mElements; }
  /// eInvalidInput for an empty chain.
  Kymo::ErrorStatus setPath(const std::vector<QorDbRefId>& elements);
  /// Every element is a live block reference (an empty path is valid).
  bool isValid() const;
  /// Some element lies in an external reference that isn't there.
  bool hasUnavailableElement() const;
  /// The outermost block transform times the inner ones in turn: where the
  /// innermost block's contents land in the drawing.
  Kymo::ErrorStatus getTransform(KyGeMatrix3d& matrix) const;
  Kymo::ErrorStatus getInverseTransform(KyGeMatrix3d& matrix) const;

  static Kymo::ErrorStatus open(QorDbBlockRefPath*& path, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbBlockRefPath*& path, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

private:
  std::vector<QorDbRefId> mElements;
};

/// The listed paths by the ids of their elements, so a lookup costs O(log P)
/// instead of opening every path. Paths holding a resolver stay apart and are
/// compared in full: resolving may change what they equal.
class QorBlockRefPathIndex {
public:
  /// Any path's elements, or whether it is erased, changed: every index is stale.
  static void pathsChanged();
  /// Indexes the listed paths that open, in list order (the first of equal paths wins).
  explicit QorBlockRefPathIndex(const KyDbObjectIdArray& pathIds);
  bool isCurrent() const { return mGeneration == generation(); }
  /// The first listed path equal to `elements` by the index; null when none.
  KyDbObjectId find(const std::vector<QorDbRefId>& elements,
                    const KyDbObjectIdArray& pathIds) const;
  /// A path appended to the list.
  void add(KyDbObjectId id, const std::vector<QorDbRefId>& elements);

private:
  static std::uint64_t& generation();

  std::map<std::vector<KyDbObjectId>, KyDbObjectId> mPaths;
  KyDbObjectIdArray mWithResolvers;
  std::uint64_t mGeneration = 0;
};

/// The container's data: the ids of the paths it owns.
class QorImpBlockRefPathDictRec : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpBlockRefPathDictRec)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Paths whose chain broke are found (and, when fixing, dropped from the
  /// list): 0 none, 1 all fixed, 3 some left.
  int auditReferences(QorDbRefAuditContext* context) override;
  int queryStatus(int, KyDbObjectId) const override { return 3; }

  /// eNullObjectId; eAlreadyPresent when listed.
  virtual Kymo::ErrorStatus addPathId(KyDbObjectId id);
  /// eKeyNotFound when not listed.
  virtual Kymo::ErrorStatus removePathId(KyDbObjectId id);
  /// eNotApplicable when there are none.
  virtual Kymo::ErrorStatus getPathIds(KyDbObjectIdArray& ids) const;
  /// `addPathId` for a path just added to the drawing, kept in the index.
  Kymo::ErrorStatus addIndexedPath(KyDbObjectId id, const std::vector<QorDbRefId>& elements);
  /// The first listed path of exactly these elements; null when none.
  KyDbObjectId findPath(const std::vector<QorDbRefId>& elements) const;

private:
  KyDbObjectId findIndexedPath(const std::vector<QorDbRefId>& elements) const;

  KyDbObjectIdArray mPathIds;
  // Built on the first lookup and dropped whenever the list changes otherwise.
  mutable std::unique_ptr<QorBlockRefPathIndex> mIndex;
};

/// The drawing's one container of paths, "QorDbBlockRefPathContainer" of "QOR_DBREF".
class QorDbBlockRefPathDictRec : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbBlockRefPathDictRec)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr const char* kEntryName = "QorDbBlockRefPathContainer";

  QorDbBlockRefPathDictRec();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpBlockRefPathDictRec::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  virtual Kymo::ErrorStatus addPathId(KyDbObjectId id) { return pathImp()->addPathId(id); }
  virtual Kymo::ErrorStatus removePathId(KyDbObjectId id) { return pathImp()->removePathId(id); }
  virtual Kymo::ErrorStatus getPathIds(KyDbObjectIdArray& ids) const
  {
    return pathImp()->getPathIds(ids);
  }
  Kymo::ErrorStatus addIndexedPath(KyDbObjectId id, const std::vector<QorDbRefId>& elements)
  {
    return pathImp()->addIndexedPath(id, elements);
  }
  KyDbObjectId findPath(const std::vector<QorDbRefId>& elements) const
  {
    return pathImp()->findPath(elements);
  }

  static Kymo::ErrorStatus open(QorDbBlockRefPathDictRec*& container, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);

private:
  QorImpBlockRefPathDictRec* pathImp() { return static_cast<QorImpBlockRefPathDictRec*>(imp()); }
  const QorImpBlockRefPathDictRec* pathImp() const
  {
    return static_cast<const QorImpBlockRefPathDictRec*>(imp());
  }
};

/// The drawing dictionary "QOR_DBREF" of path containers.
class QorDictBlockRefPath : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictBlockRefPath)
  static constexpr const char* kName = "QOR_DBREF";
  explicit QorDictBlockRefPath(KyDbDatabase* database = nullptr);
  /// The container's id when the dictionary is there and holds it (never creates).
  KyDbObjectId containerId() const;
};

/// True with the id of the drawing's path of exactly these elements.
bool qorFindBlockRefPath(KyDbDatabase* database, const std::vector<QorDbRefId>& elements,
                         KyDbObjectId& id);
/// The equal path, else a new one (with the dictionary and container on
/// first use): eNoDatabase, eInvalidInput for an empty chain.
Kymo::ErrorStatus qorGetOrCreateBlockRefPath(KyDbDatabase* database,
                                             const std::vector<QorDbRefId>& elements,
                                             KyDbObjectId& id);
/// Appends the paths that run through the object: eNoDatabase, eInvalidInput without object.
Kymo::ErrorStatus qorFindBlockRefPathsWithObject(KyDbDatabase* database, const KyDbObject* object,
                                                 KyDbObjectIdArray& ids);
/// Appends the paths with a reference of the block: eNoDatabase, eInvalidInput for a null block.
Kymo::ErrorStatus qorFindBlockRefPathsThroughBlock(KyDbDatabase* database, KyDbObjectId blockId,
                                                   KyDbObjectIdArray& ids);
/// Appends, once each, the erased block references on the drawing's paths
/// that lie in the external drawing the block shows: eNoDatabase,
/// eNotApplicable without path container.
Kymo::ErrorStatus qorFindErasedXrefBlockRefs(KyDbDatabase* database, KyDbObjectId xrefBlockId,
                                             KyDbObjectIdArray& ids);
