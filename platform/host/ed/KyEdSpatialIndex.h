// KyEdSpatialIndex.h - where a drawing's entities are: an R-tree over the
// plan extents of the entities of its layouts, so window, crossing, fence and
// pick selection cost O(log n + k).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint2d.h"

class KyDbDatabase;

/// A rectangle in the plan (world x and y).
struct KyEdBox {
  KyGePoint2d min, max;
};

/// The index of one drawing; it follows the drawing's changes through a
/// database reactor and brings itself up to date at the next query.
class KyEdSpatialIndex {
public:
  explicit KyEdSpatialIndex(KyDbDatabase& database);
  ~KyEdSpatialIndex();
  KyEdSpatialIndex(const KyEdSpatialIndex&) = delete;
  KyEdSpatialIndex& operator=(const KyEdSpatialIndex&) = delete;

  /// Entities of the block (a layout) whose extents meet the box, in handle order.
  std::vector<KyDbObjectId> intersecting(KyDbObjectId block, const KyEdBox& box);
  /// Entities of the block whose extents lie inside the box, in handle order.
  std::vector<KyDbObjectId> within(KyDbObjectId block, const KyEdBox& box);
  /// Entities of the block that a crossing of the box takes, in handle order: those whose
  /// extents the box holds, the lines that meet it (told from the index), and those others
  /// whose extents its edges cut that `meets` accepts, each asked once.
  std::vector<KyDbObjectId> crossing(KyDbObjectId block, const KyEdBox& box,
                                     const std::function<bool(KyDbObjectId)>& meets);
  /// The box around every indexed entity; nothing when there is none.
  std::optional<KyEdBox> bounds();
  /// Number of entities indexed (of every layout).
  std::size_t size();

  struct Impl;

private:
  std::unique_ptr<Impl> mImpl;
};

/// The index of the drawing, made on first use and dropped with the drawing.
KyEdSpatialIndex& kyedSpatialIndex(KyDbDatabase& database);
