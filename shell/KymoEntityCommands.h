// KymoEntityCommands.h - the host program's commands that draw the host's
// other entities: arcs, wide polylines, hatches, texts and blocks, in the
// current colour and layer.
#pragma once
class KymoShell;

/// Adds ARC (centre, radius, start and end angle in degrees), PLINE (points;
/// "W s e" sets the widths from the last point on, "B b" the bulge of the next
/// segment, "C" closes), HATCH (a pattern name, with scale and angle unless it
/// is SOLID, then boundary handles or "L" for the last object), TEXT (point,
/// height, angle, text), BLOCK (name, base point, handles or "L": the objects
/// move into the block) and MINSERT (block name, point, rows, columns and, for
/// a grid, row and column spacing) and EXPLODE (handles or "L": each
/// polyline becomes its pieces, a wide one faces; needs QorCore40 loaded).
void addEntityCommands(KymoShell& shell);
