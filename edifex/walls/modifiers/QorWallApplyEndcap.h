// QorWallApplyEndcap.h - "QorWallApplyEndcap": the endcap style at the end
// of a wall, or at the jamb of an opening in it, nearest a picked point,
// chosen in a dialog; none takes the end's override off, or leaves the
// jamb without an endcap.
#pragma once
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"

/// What the point is nearest: a wall end (no opening; 0 the start, 1 the
/// end), or a jamb of an opening (0 at its location, 1 its width along).
struct QorWallEndcapPlace {
  KyDbObjectId openingId;
  int index = 1;
  bool isWallEnd() const { return openingId.isNull(); }
};

/// The wall end or opening jamb the point (world) is nearest: of the ends
/// the end point when both are as near; a jamb only when strictly nearer
/// than both ends, of an opening's two the second when both are as near.
/// A wall end of a wall that doesn't open.
QorWallEndcapPlace qorWallEndcapPlaceAt(KyDbObjectId wallId, const KyGePoint3d& point);

/// Puts the endcap style (null for none) on the place: an override of the
/// wall's end (none removes it), or the jamb's slot of the opening's own
/// opening endcap style, made from the wall style's for the opening first
/// when the opening has none of its own.
void qorApplyWallEndcap(KyDbObjectId wallId, const QorWallEndcapPlace& place,
                        KyDbObjectId endcapStyleId);

void qorWallApplyEndcapCommand();
