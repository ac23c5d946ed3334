// QorOsnapSolutionCache.h - the snap points an entity gave per display
// representation class, snap mode and selection marker, kept until the
// entity is drawn, read or changed again.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "KyGePoint3d.h"

class KyRxClass;

/// Ordered by mode, then marker, as signed integers.
class QorOsnapSolutionKey {
public:
  QorOsnapSolutionKey() = default;
  QorOsnapSolutionKey(std::int32_t mode, std::int32_t marker) : mMarker(marker), mMode(mode) {}
  virtual ~QorOsnapSolutionKey() = default;
  QorOsnapSolutionKey(const QorOsnapSolutionKey&) = default;
  QorOsnapSolutionKey& operator=(const QorOsnapSolutionKey&) = default;

  /// Whether a orders before b: the key also serves as the map's ordering.
  bool operator()(const QorOsnapSolutionKey& a, const QorOsnapSolutionKey& b) const
  {
    return a.mMode != b.mMode ? a.mMode < b.mMode : a.mMarker < b.mMarker;
  }
  bool operator==(const QorOsnapSolutionKey& other) const = default;
  std::int32_t marker() const { return mMarker; }
  std::int32_t mode() const { return mMode; }

private:
  std::int32_t mMarker = -1;
  std::int32_t mMode = 1;
};

/// Snap points in world coordinates and the geometry id of each.
class QorOsnapSolution {
public:
  QorOsnapSolution() = default;
  QorOsnapSolution(std::vector<KyGePoint3d> points, std::vector<int> geometryIds)
      : points(std::move(points)), geometryIds(std::move(geometryIds))
  {
  }
  virtual ~QorOsnapSolution() = default;
  QorOsnapSolution(const QorOsnapSolution&) = default;
  QorOsnapSolution& operator=(const QorOsnapSolution&) = default;

  std::vector<KyGePoint3d> points;
  std::vector<int> geometryIds;
};

/// Solutions by representation class and key; stored solutions stay in
/// place while others are added.
class QorOsnapSolutionCache {
public:
  /// Null when the class or the key has none.
  QorOsnapSolution* find(const KyRxClass* cls, std::int32_t mode, std::int32_t marker);
  /// The stored solution, added as a copy of `initial` when missing.
  QorOsnapSolution* findOrAdd(const KyRxClass* cls, std::int32_t mode, std::int32_t marker,
                              const QorOsnapSolution& initial);
  void clear() { mSolutions.clear(); }
  bool empty() const { return mSolutions.empty(); }

private:
  using Solutions = std::map<QorOsnapSolutionKey, QorOsnapSolution, QorOsnapSolutionKey>;
  std::map<const KyRxClass*, Solutions> mSolutions;
};
