// QorSlabReshapeCommands.h - slabs reshaped against other objects: mitred
// with another slab, trimmed to a wall, slab or polyline, two edges
// extended to a wall or slab, cut along an outline or by bodies, a new slab
// cut across others, and objects attached to or detached from a slab's
// body. Each body takes the element kind, 0 for a slab and 1 for a roof slab.
#pragma once

class KyGePlane;
class KyGePoint3d;
class QorDbWall;

/// The plane of the wall's face: with `trim` the face away from the point,
/// facing away from it; otherwise the face towards the point, facing it.
/// False, the plane left alone, when the wall has no face line.
bool qorWallFacePlane(const QorDbWall& wall, const KyGePoint3d& point, bool trim, KyGePlane& plane);

/// "QorSlabMiter": two slabs along their intersection (each keeps the side
/// picked) or at an edge picked on each.
void qorSlabMiterCommand(int kind);
/// "QorSlabTrim": a slab cut back to a wall face, a slab or along a
/// polyline or 3d polyline; the side picked goes.
void qorSlabTrimCommand(int kind);
/// "QorSlabExtend": the two edges picked, neighbours of one edge, carried
/// on to a wall face or a slab, that edge moved onto it.
void qorSlabExtendCommand(int kind);
/// "QorSlabCut": a slab split along a polyline or 3d polyline into itself
/// and a copy, or cut by the bodies of other objects.
void qorSlabCutCommand(int kind);
/// "QorSlabXCut": a new slab on a 3d polyline, of the first slab's style
/// and thickness, mitred with each selected slab.
void qorSlabXCutCommand(int kind);
/// Objects attached to a slab's body as additive (0) or subtractive (1)
/// interferences, or detached (2); 3 asks which.
void qorSlabBooleanCommand(int kind, int operation);
