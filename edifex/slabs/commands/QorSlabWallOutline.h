// QorSlabWallOutline.h - slab outlines taken from walls: the offset of a
// wall's side from its baseline, walls put in the order in which they join
// end to start, the outline of such a chain offset to one side, a wall's
// face line and the square laid on a straight one. Shared by the slab and
// roof-slab conversions and the trim and extend commands.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyGeCurve3d;
class QorDbWall;

/// Side codes of a wall, as the horizontal justification question answers them.
enum QorWallSide : int {
  kQorWallSideLeft = 0,
  kQorWallSideCenter = 1,
  kQorWallSideRight = 2,
  kQorWallSideBaseline = 3
};

/// How far to the left of its baseline the side of the wall lies: the left
/// face, the right face, their mean, or 0 for the baseline (and for a wall
/// that can't be opened or an unknown code).
double qorWallSideOffset(KyDbObjectId wall, int side);
double qorWallSideOffset(const QorDbWall& wall, int side);
/// Appends a line's two ends, or an arc's points at the drawing's facet
/// deviation (at most 128 facets a full turn), ends included; another
/// curve appends nothing. False for a null curve.
bool qorCurveToPoints(const KyGeCurve3d* curve, std::vector<KyGePoint3d>& points);
/// Orders the walls so that each starts where the one before ends; true
/// when they all make one chain, else (also for fewer than two walls or one
/// that can't be opened) the list stays as it was. Linear in the walls.
bool qorChainWalls(KyDbObjectIdArray& walls);
/// The outline of walls in chain order, every wall offset to the side the
/// first wall's code gives; adjacent straight pieces meet where their lines
/// cross. False when a wall can't be opened or gives no points.
bool qorWallChainOutline(const KyDbObjectIdArray& walls, int side,
                         std::vector<KyGePoint3d>& points);
/// The face line of the wall along its side: 1, with its points from the
/// wall's start to its end, or 0 (no points) when its baseline is neither a
/// line nor an arc. An arc whose radius the offset would bring to 0 or below
/// keeps its radius.
int qorWallFaceLine(const QorDbWall& wall, int justification, std::vector<KyGePoint3d>& points);
/// The segment of the list's first two points becomes the square on its
/// right about the normal (its left when flipped): two corners are
/// appended. False, with a message, for equal points or a zero normal.
bool qorSquareOnSegment(const KyGeVector3d& normal, bool flip, std::vector<KyGePoint3d>& points);
