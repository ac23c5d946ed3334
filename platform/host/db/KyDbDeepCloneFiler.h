// KyDbDeepCloneFiler.h - the filers of a clone between drawings: the deep-clone
// and write-block-clone filers that copy an object and note the ids it holds,
// and the id-translation filer that turns those ids into the destination's.
#pragma once
#include <vector>

#include "KyDbQdfFiler.h"

class KyDbIdMapping;

/// Native filer of a clone's first phase: holds the object's image and notes
/// every id written with its kind, so the host can follow what the object owns
/// (and, writing a block, what it points at). Derived filers may change the ids.
class KyDbDeepCloneFiler : public KyDbQdfMemoryFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbDeepCloneFiler)
  enum class IdKind { kHardOwnership, kSoftOwnership, kHardPointer, kSoftPointer };
  struct NotedId {
    KyDbObjectId id;
    IdKind kind;
  };

  explicit KyDbDeepCloneFiler(KyDbDatabase* source = nullptr,
                              KyDb::FilerType type = KyDb::kDeepCloneFiler);

  Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value) override;

  /// The non-null ids written since the last `clear`, in order.
  const std::vector<NotedId>& notedIds() const { return mNoted; }
  /// Empties the image and the noted ids.
  void clear();

private:
  std::vector<NotedId> mNoted;
};

/// The filer of a write-block clone's first phase (filer type 9).
class KyDbWblockCloneFiler : public KyDbDeepCloneFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbWblockCloneFiler)
  explicit KyDbWblockCloneFiler(KyDbDatabase* source = nullptr);
};

/// The second phase (filer type 4): a clone written through it leaves the ids
/// as the mapping translates them; it reads back as an object of the
/// destination. A clone holds the handles of the source until it is
/// translated. Ids the mapping lacks: within one drawing pointers are kept and
/// ownership dropped; across drawings both become null, so nothing points into
/// the source.
class KyDbIdXlateFiler : public KyDbDeepCloneFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbIdXlateFiler)
  explicit KyDbIdXlateFiler(const KyDbIdMapping& idMap);

  Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value) override;

  /// What the mapping makes of an id held by a clone.
  KyDbObjectId translate(KyDbObjectId id, IdKind kind) const;

private:
  const KyDbIdMapping& mMap;
};
