// QorWallEndcaps.h - where a wall's endcaps go: the endcap style at an end
// (an override of that end, else the wall style's), and each component's
// outline placed at the end in plan. An outline's frame has its origin on
// the component's right face (seen out of the wall), Y across the wall to
// the other face and X out of the end; the outlines stand back inside the
// wall by the style's reach (its outlines' largest X) plus its offset, so
// a style of offset 0 ends where the wall ends.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeCurve2d.h"
#include "KyGeMatrix3d.h"
#include "QorEdifexCore.h"
#include "QorWallPlan.h"

class KyDbObject;
class QorDbEndcapStyle;
class QorDbWall;
class QorDbWallStyle;

/// The endcap style of the wall's end (0 start, 1 end): an endcap override
/// of that end, else the style's; null for none.
QOR_EDIFEX_API KyDbObjectId qorWallEndcapStyleAt(const QorDbWall& wall, const QorDbWallStyle* style,
                                                 int end);
/// The endcap frame of the band where a piece of the wall ends `along` the
/// baseline: going on forward (the piece before an opening) or back (the
/// piece after it, or the wall's start).
QOR_EDIFEX_API KyGeMatrix3d qorWallEndcapFrameAt(const QorWallBaseline& base,
                                                 const QorWallBand& band, double along,
                                                 bool forward);
/// The endcap frame of the band at the wall's end, set back inside the
/// wall by `inward`, onto world coordinates.
QOR_EDIFEX_API KyGeMatrix3d qorWallEndcapFrame(const QorWallBaseline& base, const QorWallBand& band,
                                               int end, double inward);
/// The largest X of the style's outlines; 0 without any.
QOR_EDIFEX_API double qorEndcapStyleReach(const QorDbEndcapStyle& style);
/// The plan edges of the endcap at the wall's end, one cell a capped
/// component (its style index, -1 for a wall without components), only
/// visible segments; none without an endcap style. With `cut`, the wall's
/// cells of the capped components are cut back to their caps: their edges
/// stop at the cap's line and their regions keep the cap's shape.
QOR_EDIFEX_API std::vector<QorWallPlanCell>
qorWallEndcapCells(const QorDbWall& wall, const QorDbWallStyle* style, int end,
                   std::vector<QorWallPlanCell>* cut = nullptr);

/// The slot of the wall style's default opening endcap styles for the
/// opening's kind; -1 for an object of no kind of opening.
QOR_EDIFEX_API int qorWallInsertKind(const KyDbObject* opening);
/// The wall style's default opening endcap style for that kind.
QOR_EDIFEX_API KyDbObjectId qorWallStyleOpeningEndcapStyle(const QorDbWallStyle& style, int kind);
/// The opening endcap style that applies to the opening in the wall: its
/// anchor's own, else the wall style's for its kind; null for none.
QOR_EDIFEX_API KyDbObjectId qorOpeningEndcapStyleIn(const QorDbWallStyle* style,
                                                    KyDbObjectId openingId);
/// The endcap style at a jamb (0 at the opening's location, 1 its width
/// along) of the opening: the anchor's own for that jamb, else the opening
/// endcap style's; null for none.
QOR_EDIFEX_API KyDbObjectId qorOpeningJambEndcapStyle(const QorDbWallStyle* style,
                                                      KyDbObjectId openingId, int jamb);
/// The first of an opening's edges in an endcap's side codes (2 and 3 its
/// jambs, 4 its sill and 5 its head), after the wall's two ends.
inline constexpr int kQorOpeningFirstEdge = 2;
/// The jamb (0 or 1, as `qorOpeningJambEndcapStyle` takes it) whose endcap
/// shows at the opening's edge `side`: 2 the edge nearer the wall's start,
/// 3 the other; -1 for another side or an opening that does not open.
QOR_EDIFEX_API int qorOpeningSideJamb(KyDbObjectId openingId, int side);
/// The plan edges of the endcaps at the jambs of the wall's openings, one
/// cell a capped component, as `qorWallEndcapCells` gives them at its ends.
QOR_EDIFEX_API std::vector<QorWallPlanCell> qorWallJambEndcapCells(const QorDbWall& wall,
                                                                   const QorDbWallStyle* style);
