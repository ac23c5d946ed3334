// QorSlabHelpers.h - what the slab and roof-slab commands share: pick
// prompts restricted to the element's class, a picked point carried onto a
// slab, and the remove-hole command. The element kind is 0 for a slab and
// 1 for a roof slab.
#pragma once
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorDbSlabBase.h"
#include "QorStrObjIdList.h"

class QorUiPrEntity;
class QorUiPrEntitySet;

/// The class of the kind: QorDbSlab for 0, QorDbRoofSlab otherwise.
const KyRxClass* qorSlabClassOfKind(int kind);
void qorSlabFilterPickPrompt(int kind, QorUiPrEntity& prompt);
void qorSlabFilterEntityPrompt(int kind, QorUiPrEntitySet& prompt);
/// The point moved along the view direction onto the slab's top plane;
/// unchanged when the view runs along that plane.
KyGePoint3d qorProjectPointOntoSlab(const QorDbSlabBase& slab, const KyGePoint3d& point);
/// The (name, id) pairs of the drawing's slab edge styles (kind 0) or
/// roof-slab edge styles, names compared without case; eNotApplicable
/// without the dictionary.
Kymo::ErrorStatus qorListSlabEdgeStylesOfKind(int kind, QorStrObjIdList& list);
/// Picks a slab of the kind and removes the hole at the picked point;
/// whether there was one is not said.
void qorSlabRemoveHoleCommand(int kind);
