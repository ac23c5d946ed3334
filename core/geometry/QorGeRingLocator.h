// QorGeRingLocator.h - where points lie towards one ring, through an index of
// its segment boxes, for many questions to a ring of many segments.
#pragma once
#include <memory>
#include <vector>

#include "QorGeExtents.h"
#include "QorGeRing.h"

/// Answers as the ring's own `classifyPoint` and `isInsideRing` do, looking
/// only at the segments near the point or along its rays. The ring must not
/// change while the locator lives.
class QorGeRingLocator {
public:
  explicit QorGeRingLocator(const QorGeRing& ring);
  ~QorGeRingLocator();
  QorGeRingLocator(const QorGeRingLocator&) = delete;
  QorGeRingLocator& operator=(const QorGeRingLocator&) = delete;

  const QorGeRing& ring() const { return mRing; }
  /// As `QorGeRing::classifyPoint` of the ring.
  int classifyPoint(const KyGePoint2d& point) const;
  /// As `inner.isInsideRing(ring())`.
  bool contains(const QorGeRing& inner) const;

private:
  struct Index;
  /// Segments whose box meets the box or the line, in ring order.
  std::vector<int> near(const KyGePoint2d& from, const KyGePoint2d& to, bool line) const;
  std::optional<int> castRay(const KyGePoint2d& point, const KyGeVector2d& direction) const;

  const QorGeRing& mRing;
  QorGeExtents2d mExtents;
  std::unique_ptr<Index> mIndex;
};
