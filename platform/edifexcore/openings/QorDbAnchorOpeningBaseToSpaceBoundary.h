// QorDbAnchorOpeningBaseToSpaceBoundary.h - the anchor of a door, window or
// opening on an edge of a space boundary: the boundary it stands in and the
// edge's id, with the offsets along, across and up that every anchor to a
// boundary's edge keeps.
#pragma once
#include "QorDbSpaceBoundary.h"
#include "QorEdifexClass.h"

class QOR_EDIFEX_API QorDbAnchorOpeningBaseToSpaceBoundary : public QorDbAnchorEntToSpaceBoundary {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorOpeningBaseToSpaceBoundary, 41)

public:
  /// The boundary the opening stands in; null before one is set.
  KyDbObjectId boundaryId() const { return firstReferenceId(); }
  /// Stands the opening on its edge: its origin where the offsets put it,
  /// X along the edge, Z the boundary's up. While the boundary or its edge
  /// can't be had the opening stays where it stood.
  void updateEcs(QorEcsData& ecs) override;
};

QOR_EDIFEX_API Kymo::ErrorStatus
qorOpenAnchorOpeningBaseToSpaceBoundary(QorDbAnchorOpeningBaseToSpaceBoundary*& anchor,
                                        KyDbObjectId id, KyDbOpenMode mode,
                                        bool openErased = false);
