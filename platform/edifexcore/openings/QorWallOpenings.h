// QorWallOpenings.h - doors, windows and openings in their walls: the span
// each anchored one takes along and up its wall, the gaps the spans leave
// in the wall's plan bands, the boxes they cut from its solids, and how the
// anchors keep their openings in place when the wall is lengthened at its
// start or reversed.
#pragma once
#include <vector>

#include "FormixBody.h"
#include "KyDbObjectId.h"
#include "KyGePoint2d.h"
#include "QorEdifexCore.h"

class KyDbObject;
class QorDbAnchorEntToCurve;
class QorDbGeo;
class QorDbWall;
class QorGeProfile;
struct QorWallPlanCell;

/// Where an opening stands in its wall: from `start` to `end` along the
/// baseline from the wall's start, and from `bottom` to `top` above it.
struct QorWallOpeningSpan {
  KyDbObjectId openingId;
  double start = 0.0;
  double end = 0.0;
  double bottom = 0.0;
  double top = 0.0;
  /// A custom-shaped opening's outline, x along the wall from `start` and y
  /// up from `bottom`; empty where the span's rectangle is cut.
  std::vector<KyGePoint2d> outline;
};

/// Whether the object is one a wall takes in: a door, a window, an opening
/// or a window assembly.
QOR_EDIFEX_API bool qorIsWallInsert(const KyDbObject* object);
/// The width and height it takes in its wall: an opening's overall sizes,
/// a window assembly's own; false for anything else.
QOR_EDIFEX_API bool qorWallInsertSize(const QorDbGeo& insert, double& width, double& height);
/// Where the faces of the wall it is anchored to cross its own Y, the
/// lower first, at the middle of its span; false outside a wall.
QOR_EDIFEX_API bool qorWallInsertFaces(const QorDbGeo& insert, double& low, double& high);

/// The span of an opening of the overall sizes, placed by the anchor on a
/// wall `length` long: the anchor's along part by its base (start, end or
/// middle) and justification, its up part as the sill.
QOR_EDIFEX_API QorWallOpeningSpan qorOpeningSpan(const QorDbAnchorEntToCurve& anchor, double length,
                                                 double overallWidth, double overallHeight);

/// The spans of the openings anchored to the wall, by their start; none
/// outside a drawing.
QOR_EDIFEX_API std::vector<QorWallOpeningSpan> qorWallOpeningSpans(const QorDbWall& wall);

/// The band cut to the section, with the section's edges that show: those
/// the cut made, and those along the band's outline where a shown edge of
/// the band lies; joints with other walls' bands stay hidden.
QOR_EDIFEX_API QorWallPlanCell qorWallCellCutTo(const QorWallPlanCell& cell,
                                                const QorGeProfile& section);

/// The wall's bands `cells` with a gap, closed at both jambs, wherever one
/// of the spans passes through the cut height; overlapping spans make one gap.
QOR_EDIFEX_API std::vector<QorWallPlanCell>
qorWallCellsWithGaps(const QorDbWall& wall, const std::vector<QorWallPlanCell>& cells,
                     std::vector<QorWallOpeningSpan> spans, double cutHeight);
/// The same for the wall's cleaned bands and the openings anchored to it.
QOR_EDIFEX_API std::vector<QorWallPlanCell> qorWallPlanCellsWithGaps(const QorDbWall& wall,
                                                                     double cutHeight);

/// The boxes the spans cut from the wall's solids, from sill to head across
/// the whole wall; appended to `cuts`.
QOR_EDIFEX_API void qorWallSpanCutters(const QorDbWall& wall,
                                       const std::vector<QorWallOpeningSpan>& spans,
                                       std::vector<Formix::Body>& cuts);
/// The same for the openings anchored to the wall.
QOR_EDIFEX_API void qorWallOpeningCutters(const QorDbWall& wall, std::vector<Formix::Body>& cuts);

/// Keeps the wall's openings where they are when its start moved `shift`
/// back along it (a lengthened start): those measured from the start or
/// the middle move their offsets on. Call with the wall open for write.
QOR_EDIFEX_API void qorShiftWallOpenings(const QorDbWall& wall, double shift);
/// Mirrors them with a wall that was mirrored and so swapped its ends: each
/// is measured from the other end and turned along the wall, keeping its
/// side of the wall.
QOR_EDIFEX_API void qorMirrorWallOpenings(const QorDbWall& wall);
