// QorSlabEdgeProfileCommands.h - the profiles an edge style sweeps along a
// slab edge: "QorSlabAddEdgeProfiles" gives the style of a picked edge new
// or existing profile definitions and may then edit them in place;
// "QorSlabStartEdgeProfileEdit" edits in place those it has. The element
// kind is 0 for a slab and 1 for a roof slab.
#pragma once

/// Picks an edge of a slab of the kind and begins the in-place edit of
/// the profiles its edge style uses: an edge without a style says so
/// (4262), a style that uses no profile says so (4261), and a mirrored
/// profile is edited only when the user agrees.
void qorSlabStartEdgeProfileEditCommand(int kind);
/// Picks an edge of a slab of the kind; an edge without a style (or
/// without an overhang, when asked) goes to the edit-edges dialog first.
/// Then the worksheet of two profiles (one, the fascia, for an edge
/// whose depth is nothing) names the profiles the edge's style takes,
/// switched on and not mirrored; the edit in place follows when chosen.
void qorSlabAddEdgeProfilesCommand(int kind);
