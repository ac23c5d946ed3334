// QorStreamOSnapCache.h - the object-snap stream that keeps the snap points
// of every selection marker apart, for the display system's snap cache.
#pragma once
#include <deque>
#include <map>
#include <memory>

#include "QorStreamOSnap.h"

/// Computes one snap mode's points for every sub-entity in one draw: the
/// points drawn under a marker go to that marker's pair of arrays. Points
/// drawn under no marker are kept nowhere.
class QorStreamOSnapCache : public QorStreamOSnap {
public:
  KYRX_DECLARE_MEMBERS(QorStreamOSnapCache)
  /// One marker's snap points and geometry ids (the ids stay empty).
  struct Entry {
    std::vector<KyGePoint3d> points;
    std::vector<int> geometryIds;
  };

  QorStreamOSnapCache() = default;
  /// No selection mark filters (the argument has no effect).
  QorStreamOSnapCache(KyDbDatabase* database, int snapMode, std::intptr_t selectionMark,
                      const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                      const KyGeMatrix3d& viewTransform);

  /// The entries by marker, in ascending order.
  const std::map<std::intptr_t, std::unique_ptr<Entry>>& entries() const { return mEntries; }

  bool pushSelectionMarker(std::intptr_t marker) override;
  void popSelectionMarker() override;
  virtual std::intptr_t selectionMarker() const { return currentSelectionMarker(); }

private:
  std::deque<Entry*> mMarkerStack;
  std::map<std::intptr_t, std::unique_ptr<Entry>> mEntries;
  Entry mOwn;
};
