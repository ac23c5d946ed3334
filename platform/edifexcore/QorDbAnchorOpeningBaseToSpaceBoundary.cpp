// QorDbAnchorOpeningBaseToSpaceBoundary.cpp - the opening anchor to a space
// boundary's edge: its class and its filing, which adds only its version to
// what every anchor to a boundary's edge files.
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"

#include "QorEdifexClassDefs.h"

QOR_EDIFEX_DEFINE_CLASS(QorDbAnchorOpeningBaseToSpaceBoundary, QorDbAnchorEntToSpaceBoundary, 129,
                        "QOR_ANCHOR_OPENING_BASE_TO_SPACE_BOUNDARY")

Kymo::ErrorStatus
qorOpenAnchorOpeningBaseToSpaceBoundary(QorDbAnchorOpeningBaseToSpaceBoundary*& anchor,
                                        KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return QorDbAnchorOpeningBaseToSpaceBoundary::open(anchor, id, mode, openErased);
}
