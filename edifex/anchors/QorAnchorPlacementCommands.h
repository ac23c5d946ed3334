// QorAnchorPlacementCommands.h - the anchor commands that change anchors:
// an object attached to a wall or a space boundary, the anchors of selected
// objects moved to another wall or boundary, and two objects of which one
// at least fills a grid-assembly cell exchanged.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"

class QorDbGeo;

/// "Attach" of "QorWallAnchor": a picked object onto a picked wall.
void qorAnchorAttachToWall();
/// "Attach" of "QorSpaceBoundaryAnchor".
void qorAnchorAttachToSpaceBoundary();
/// "QorWallAnchorSetWall": the selected objects' wall anchors onto another
/// wall, each keeping its settings across and up the wall.
void qorAnchorSetWall();
/// "QorSpaceBoundaryAnchorSetBnd".
void qorAnchorSetSpaceBoundary();
/// "QorGridAssemblyAnchorSwap" and "Swap" of "QorGridAssemblyAnchor".
void qorAnchorSwapInGridAssembly();

/// The selected objects that open as QorDbGeo (locked layers left out), in
/// the order the selection gave them; false when none remain.
bool qorSelectAnchoredObjects(KyDbObjectIdArray& ids);
/// Whether the object's style is the one of the infill that the assembly
/// gives the cell; false for any step that can't be taken.
bool qorMatchesCellInfill(const QorDbGeo& object, KyDbObjectId assemblyId, std::uint32_t cellId);
