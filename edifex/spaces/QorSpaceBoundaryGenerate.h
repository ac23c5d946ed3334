// QorSpaceBoundaryGenerate.h - space boundaries merged with what is anchored
// to them kept in place, spaces taken in, spaces made in the enclosed areas,
// and walls made along the edges.
#pragma once

/// "QorSpaceBoundaryMerge": a second boundary merged into a first; objects
/// anchored to the second's edges follow those edges to the first.
void qorSpaceBoundaryMergeCommand();
/// "QorSpaceBoundaryMergeSpace": selected spaces taken in by a boundary.
void qorSpaceBoundaryMergeSpaceCommand();
/// "Spaces" of the generate menu: a new space in each area the picked
/// boundary encloses, clear of the edges' bands.
void qorSpaceBoundaryGenerateSpacesCommand();
/// "QorSpaceBoundaryGenerateWalls": a wall along each edge with a width,
/// of the edge's width, height, justification and extensions; objects
/// anchored to an edge move (or are copied) to its wall; the walls are
/// joined where their ends meet.
void qorSpaceBoundaryGenerateWallsCommand();
