// QorSpatialTreeTransSpatial.h - the spatial tree of objects that may sit
// inside block references and external references: every object-and-path
// key gets an id of its own, and the objects are drawn through their paths.
#pragma once
#include <map>

#include "KyGeMatrix3d.h"
#include "QorDbRefId.h"
#include "QorSpatialTree.h"

/// Keys ordered by their object, then their path (the host's id order).
struct QorPathRefIdLess {
  bool operator()(const QorDbPathRefId& a, const QorDbPathRefId& b) const;
};

using QorDbPathRefIdArray = std::vector<QorDbPathRefId>;

class QorSpatialTreeTransSpatial : public QorSpatialTree {
public:
  /// Ids are handed out from here on: the first key gets 42.
  static constexpr std::uint32_t kIdBase = 41;

  /// With `exact`, entries made from extents count as exact and are never refined.
  QorSpatialTreeTransSpatial(KyDbDatabase* database, bool exact, double baseSize);

  Kymo::ErrorStatus clear() override;
  /// Each object's box (a family entity's local one placed by its
  /// coordinate system), through its path; objects that can't be opened or
  /// measured are skipped.
  Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>& ids,
                                   QorStreamSpatialTree& recorder) override;
  /// Each object drawn in full through the drawing's model display set and
  /// its path; eInvalidInput when the drawing has no model set.
  Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>& ids,
                                    QorStreamSpatialTree& recorder) override;

  /// The key's id; a known key keeps the id it has.
  std::int32_t allocateId(const QorDbPathRefId& key);
  /// eInvalidIndex for an unknown key or id.
  Kymo::ErrorStatus findId(const QorDbPathRefId& key, std::int32_t& id) const;
  Kymo::ErrorStatus findKey(std::int32_t id, const QorDbPathRefId*& key) const;
  Kymo::ErrorStatus forgetKey(const QorDbPathRefId& key);

  /// Tracks the key (pending until the next flush); a known key stays as it
  /// is. The host's 340 once the ids are used up.
  Kymo::ErrorStatus addKey(const QorDbPathRefId& key);
  /// eInvalidInput for an object of an attached external reference.
  Kymo::ErrorStatus addObject(KyDbObjectId object);

  Kymo::ErrorStatus keysOfObject(KyDbObjectId object, QorDbPathRefIdArray& keys) const;
  Kymo::ErrorStatus keysOfObjects(const KyDbObjectIdArray& objects,
                                  QorDbPathRefIdArray& keys) const;
  Kymo::ErrorStatus allKeys(QorDbPathRefIdArray& keys) const;

  Kymo::ErrorStatus cellsOfKey(const QorDbPathRefId& key, QorSpatialTreeCellArray& cells);
  Kymo::ErrorStatus cellsOfKeys(const QorDbPathRefIdArray& keys, QorSpatialTreeCellArray& cells);
  Kymo::ErrorStatus cellsOfObject(KyDbObjectId object, QorSpatialTreeCellArray& cells);
  Kymo::ErrorStatus cellsOfObjects(const KyDbObjectIdArray& objects,
                                   QorSpatialTreeCellArray& cells);

  Kymo::ErrorStatus removeKey(const QorDbPathRefId& key);
  Kymo::ErrorStatus removeObject(KyDbObjectId object);
  Kymo::ErrorStatus invalidateKey(const QorDbPathRefId& key);
  Kymo::ErrorStatus invalidateObject(KyDbObjectId object);

  /// The composed transform of the key's path; eInvalidInput (and `matrix`
  /// untouched) when the path can't be opened, a null path included.
  static Kymo::ErrorStatus pathTransform(const QorDbPathRefId& key, KyGeMatrix3d& matrix);

private:
  std::map<std::int32_t, QorDbPathRefId> mIdToKey;
  std::map<QorDbPathRefId, std::int32_t, QorPathRefIdLess> mKeyToId;
  std::uint32_t mLastId = kIdBase;
  bool mExact;
};
