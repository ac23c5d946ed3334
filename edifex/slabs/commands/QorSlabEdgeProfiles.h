// QorSlabEdgeProfiles.h - what the slab edge-profile commands share: whether
// a selection offers the in-place edit of an edge profile, and the
// rectangular profile definitions new edge styles take.
#pragma once
#include "KyDbObjectId.h"

class KyDbDatabase;
class QorUiMenu;

/// One slab or roof slab selected, an edge of which has an edge style
/// that uses its fascia or soffit with a profile set.
bool qorSlabHasEditableEdgeProfile(const KyDbObjectIdArray& ids);

/// A rectangle `width` by `height` under the name in the drawing's profile
/// definitions, inserted at its lower-left corner (`corner`) or its
/// lower-right one; true when `id` was set. A name taken answers false.
bool qorAddRectangleProfileDef(KyDbDatabase* database, double width, double height, bool corner,
                               const char* name, KyDbObjectId& id);
/// The fascia's: size / 2 wide and size high, at its lower-left corner;
/// a size of 0 is said and makes nothing.
bool qorAddFirstEdgeProfileDef(KyDbDatabase* database, double size, const char* name,
                               KyDbObjectId& id);
/// The soffit's: size wide and size / 2 high, at its lower-right corner.
bool qorAddSecondEdgeProfileDef(KyDbDatabase* database, double size, const char* name,
                                KyDbObjectId& id);

/// The menu rule of the in-place edit items: an item not shown goes, one
/// shown is greyed while an in-place edit holds the object's drawing.
void qorSlabPrepareInplaceItem(QorUiMenu& menu, KyDbObjectId id, bool shown, unsigned itemId);
