// QorIdDataArray.h - an ordered list of distinct object ids, each with one
// 32-bit datum that travels with it when members are reordered.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObjectId.h"

class QorIdDataArray {
public:
  virtual ~QorIdDataArray() = default;
  int count() const { return static_cast<int>(mIds.size()); }
  /// The null id (outputs untouched) for an index outside the list.
  KyDbObjectId at(int index, KyDbObjectId& id, std::int32_t& datum) const;
  bool contains(KyDbObjectId id) const { return indexOf(id) >= 0; }
  /// False when the id is already there.
  bool append(KyDbObjectId id, std::int32_t datum);
  bool remove(KyDbObjectId id);
  bool getData(KyDbObjectId id, std::int32_t& datum) const;
  bool setData(KyDbObjectId id, std::int32_t datum);
  void clear();
  KyDbObjectIdArray& copyIds(KyDbObjectIdArray& ids) const;
  bool moveToFront(KyDbObjectId id);
  bool moveToEnd(KyDbObjectId id);
  /// Both must be present and differ; nothing changes otherwise.
  bool moveBefore(KyDbObjectId id, KyDbObjectId other);
  bool moveAfter(KyDbObjectId id, KyDbObjectId other);

private:
  int indexOf(KyDbObjectId id) const;
  std::int32_t take(int index);
  void insert(int index, KyDbObjectId id, std::int32_t datum);
  std::vector<KyDbObjectId> mIds;
  std::vector<std::int32_t> mData;
};
