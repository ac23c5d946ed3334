// QorDbAnchorOpeningBaseToSpaceBoundary.h - the anchor of a door, window or
// opening on an edge of a space boundary: the boundary it stands in and the
// edge's id, with the offsets along, across and up that every anchor to a
// boundary's edge keeps, and the opening's own flips and the end of the edge
// its offset along is measured from.
#pragma once
#include "QorDbSpaceBoundary.h"
#include "QorEdifexClass.h"

/// What the opening's anchor keeps beyond the edge and its offsets: flip X
/// turns the opening along the edge about its middle (the hinge to the other
/// jamb), flip Y across it (the swing to the other side); from the end, the
/// offset along runs back from the edge's end to the opening's far jamb.
struct QOR_EDIFEX_API QorOpeningOnEdgeData {
  /// The level whose record added the flips and the end.
  static constexpr std::int16_t kGrownVersion = 42;
  int flipX = 0;
  int flipY = 0;
  int fromEnd = 0;

  bool isValid() const;
  bool operator==(const QorOpeningOnEdgeData&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    f.integer(70, flipX);
    f.integer(71, flipY);
    f.integer(72, fromEnd);
  }
  /// Records of level 41 kept none of them: unflipped, from the start.
  template <class F> void olderFields(F&) {}
};

class QOR_EDIFEX_API QorDbAnchorOpeningBaseToSpaceBoundary : public QorDbAnchorEntToSpaceBoundary {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorOpeningBaseToSpaceBoundary, 42)

public:
  /// The boundary the opening stands in; null before one is set.
  KyDbObjectId boundaryId() const { return firstReferenceId(); }
  bool flipX() const { return mData.flipX != 0; }
  Kymo::ErrorStatus setFlipX(bool on);
  bool flipY() const { return mData.flipY != 0; }
  Kymo::ErrorStatus setFlipY(bool on);
  /// Whether the offset along is measured from the edge's end.
  bool measuredFromEnd() const { return mData.fromEnd != 0; }
  Kymo::ErrorStatus setMeasuredFromEnd(bool on);
  /// The distance from the edge's start to the opening's start jamb (as it
  /// stands unflipped), for an opening `width` wide on an edge `length` long.
  double distanceFromStart(double length, double width) const;
  /// Stands the opening on its edge: its origin where the offsets put it,
  /// X along the edge, Z the boundary's up, each flip mirroring it about its
  /// own middle. While the boundary or its edge can't be had the opening
  /// stays where it stood.
  void updateEcs(QorEcsData& ecs) override;
  const QorOpeningOnEdgeData& ownData() const { return mData; }

private:
  Kymo::ErrorStatus setOwnFlag(int QorOpeningOnEdgeData::*flag, bool on);
  QorOpeningOnEdgeData mData;
};

QOR_EDIFEX_API Kymo::ErrorStatus
qorOpenAnchorOpeningBaseToSpaceBoundary(QorDbAnchorOpeningBaseToSpaceBoundary*& anchor,
                                        KyDbObjectId id, KyDbOpenMode mode,
                                        bool openErased = false);
