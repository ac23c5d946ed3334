// QorWallOpenings.cpp - openings' spans in their walls, the gaps and holes
// they leave, and their anchors kept in place as walls change.
#include "QorWallOpenings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyGeContext.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorWallPlan.h"
#include "QorWallPlanCache.h"

namespace {

/// Arcs are followed in steps of at most this angle.
constexpr double kWallGapStep = std::numbers::pi / 36.0;

/// The spans merged where they overlap, in order along the wall.
std::vector<QorWallOpeningSpan> mergedSpans(std::vector<QorWallOpeningSpan> spans)
{
  // Merging looks only at the last merged span, which is enough once the spans are in order of
  // start.
  std::sort(spans.begin(), spans.end(),
            [](const auto& a, const auto& b) { return a.start < b.start; });
  std::vector<QorWallOpeningSpan> merged;
  for (const QorWallOpeningSpan& span : spans) {
    // Spans that just touch merge too. The max matters when one lies inside another: 100 to 900
    // followed by 200 to 400 stays 100 to 900. A merged span keeps the opening id and heights of
    // its first, so only its start and end are of use afterwards.
    if (!merged.empty() && span.start <= merged.back().end)
      merged.back().end = std::max(merged.back().end, span.end);
    else
      merged.push_back(span);
  }
  return merged;
}

/// The ring across the wall between two distances along it, reaching past
/// both faces (on an arc, short of its centre).
std::unique_ptr<QorGeRing> wallStripRing(const QorWallBaseline& base, double from, double to,
                                         double reach)
{
  // Offsets to the left of the baseline are positive, those to the right negative.
  double left = reach, right = -reach;
  if (base.isArc()) {
    (base.turn() > 0 ? left : right) = base.turn() * std::min(reach, 0.999 * base.radius());
  }
  // An arc of radius 1000 cut over a length of 500 spans 0.5 radians, which at 5 degrees a step
  // gives 6 steps and so 14 points. A straight wall needs only the four corners.
  const int steps =
      base.isArc() ? std::max(1, int(std::ceil((to - from) / base.radius() / kWallGapStep))) : 1;
  std::vector<KyGePoint2d> points;
  const auto add = [&](double along, double across) {
    const KyGePoint3d p = base.offsetPoint(along, across);
    points.emplace_back(p.x, p.y);
  };
  // Out along the right side and back along the left, so that the points go round the strip
  // without crossing.
  for (int i = 0; i <= steps; ++i)
    add(from + (to - from) * i / steps, right);
  for (int i = steps; i >= 0; --i)
    add(from + (to - from) * i / steps, left);
  return std::make_unique<QorGeRing>(points);
}

/// How far across a strip reaches: well past either face.
double wallStripReach(const QorDbWall& wall)
{
  QorDbWallStyle* style = wall.openStyle();
  const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
  // The style is needed only for the face offsets and is given back before the sum.
  wall.closeStyle(style);
  // With faces at 50 and -50 and a width of 100 this gives 301. The added 1 keeps the reach above
  // zero even when the rest comes to nothing.
  return 2.0 * (std::abs(faces.first) + std::abs(faces.second)) + wall.width() + 1.0;
}

/// The strips of the spans, as one profile.
std::unique_ptr<QorGeProfile> wallStrips(const QorDbWall& wall,
                                         const std::vector<QorWallOpeningSpan>& spans)
{
  auto strips = std::make_unique<QorGeProfile>();
  const QorWallBaseline base = wall.baselineGeometry();
  const double reach = wallStripReach(wall);
  // Spans no longer than the tolerance are passed over, as their rings would have no usable area.
  for (const QorWallOpeningSpan& span : spans)
    if (span.end - span.start > KyGeContext::gTol.equalPoint())
      strips->addRing(wallStripRing(base, span.start, span.end, reach));
  return strips;
}

/// Whether a segment of a cut band shows: see qorWallCellCutTo.
bool wallCutEdgeShows(const QorWallPlanCell& cell, const KyGeCurve2d& segment)
{
  // The segment is judged by its middle point alone, away from the corners it shares with its
  // neighbours.
  const KyGePoint2d middle = qorGetCurveMidPoint(segment);
  const int where = cell.region ? cell.region->classifyPoint(middle) : 0;
  if (where != 2 && where != 3)
    return true;
  // Tested both ways because the cut can leave a segment shorter or longer than the edge it came
  // from: a short piece has its middle on the edge, while a long one holds the edge's middle.
  return std::any_of(cell.edges.begin(), cell.edges.end(), [&](const auto& edge) {
    return edge->isOn(middle) || segment.isOn(qorGetCurveMidPoint(*edge));
  });
}

/// Runs `change` on the anchor of each of the wall's openings, open for write.
template <class Change> void changeWallAnchors(const QorDbWall& wall, Change change)
{
  for (KyDbObjectId id : qorWallOpeningIds(wall)) {
    KyDbObjectId anchorId;
    // The guard lives only for this if statement, so the opening is closed again before its anchor
    // is opened for write.
    if (KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead); opening)
      anchorId = opening->anchorId();
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(anchorId, KyDbOpenMode::eForWrite);
    // An opening whose anchor names another curve is left alone.
    if (anchor && anchor->curveId() == wall.objectId())
      change(*anchor);
  }
}

} // namespace

// Turns the anchor's offsets into distances along the wall and heights above its base. The result
// isn't clipped to the wall's length, and its opening id is null until the caller fills it in.
QorWallOpeningSpan qorOpeningSpan(const QorDbAnchorEntToCurve& anchor, double length,
                                  double overallWidth, double overallHeight)
{
  const QorAnchorToCurveX& x = anchor.curveImp()->xAnchor();
  // The offset counts from the wall's end for 1, its middle for 2 and its start otherwise. On a
  // wall of length 4000, an offset of 0 from the middle gives 2000, and a centred opening 900 wide
  // then runs from 1550 to 2450.
  const double at = x.offset() + (x.baseReference() == 1   ? length
                                  : x.baseReference() == 2 ? length / 2.0
                                                           : 0.0);
  const double start = x.objectJustification() == 1   ? at
                       : x.objectJustification() == 2 ? at - overallWidth
                                                      : at - overallWidth / 2.0;
  const QorAnchorToCurveZ& z = anchor.curveImp()->zAnchor();
  // The offset is the opening's bottom for 2, its top for 0 and its middle otherwise. For 0, an
  // offset of 2100 and a height of 2100 give a bottom of 0.
  const double bottom = z.objectJustification() == 2   ? z.offset()
                        : z.objectJustification() == 0 ? z.offset() - overallHeight
                                                       : z.offset() - overallHeight / 2.0;
  return {KyDbObjectId(), start, start + overallWidth, bottom, bottom + overallHeight};
}

// Works the spans out afresh from the openings and anchors at each call. Openings that can't be
// opened, or whose anchor isn't on this wall, are left out.
std::vector<QorWallOpeningSpan> qorWallOpeningSpans(const QorDbWall& wall)
{
  std::vector<QorWallOpeningSpan> spans;
  const double length = wall.length();
  for (KyDbObjectId id : qorWallOpeningIds(wall)) {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    if (!opening)
      continue;
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(), KyDbOpenMode::eForRead);
    if (!anchor || anchor->curveId() != wall.objectId())
      continue;
    QorWallOpeningSpan span =
        qorOpeningSpan(*anchor, length, opening->overallWidth(), opening->overallHeight());
    span.openingId = id;
    spans.push_back(span);
  }
  std::sort(spans.begin(), spans.end(),
            [](const auto& a, const auto& b) { return a.start < b.start; });
  return spans;
}

// Gives a cell a new region while keeping its component and priority. The region takes all of the
// section, but the edges take only the segments that wallCutEdgeShows lets through, so an outline
// can have sides that aren't drawn.
QorWallPlanCell qorWallCellCutTo(const QorWallPlanCell& cell, const QorGeProfile& section)
{
  QorWallPlanCell cut;
  cut.component = cell.component;
  cut.priority = cell.priority;
  auto region = std::make_shared<QorGeProfile>();
  region->appendRingCopies(section);
  for (int r = 0; r < region->numRings(); ++r) {
    const QorGeRing* ring = region->ringAt(r);
    for (int s = 0; s < ring->numSegments(); ++s)
      if (const KyGeCurve2d* curve = ring->segmentAt(s)->curve();
          curve && wallCutEdgeShows(cell, *curve))
        cut.edges.push_back(ring->segmentAt(s)->copyCurve());
  }
  cut.region = std::move(region);
  return cut;
}

std::vector<QorWallPlanCell> qorWallPlanCellsWithGaps(const QorDbWall& wall, double cutHeight)
{
  return qorWallCellsWithGaps(wall, qorWallPlanCells(wall), qorWallOpeningSpans(wall), cutHeight);
}

std::vector<QorWallPlanCell> qorWallCellsWithGaps(const QorDbWall& wall,
                                                  const std::vector<QorWallPlanCell>& cells,
                                                  std::vector<QorWallOpeningSpan> spans,
                                                  double cutHeight)
{
  // The top is outside the span: an opening from 0 to 2100 leaves a gap at a cut height of 0 but
  // none at 2100.
  std::erase_if(spans, [&](const QorWallOpeningSpan& span) {
    return !(span.bottom <= cutHeight && cutHeight < span.top);
  });
  // With nothing to cut, the cells go back as they came, including those without a region, which
  // the loop below leaves out.
  if (spans.empty())
    return cells;
  // Height has done its work by now, so spans overlapping along the wall can be merged into one
  // strip.
  const std::unique_ptr<QorGeProfile> strips = wallStrips(wall, mergedSpans(std::move(spans)));
  std::vector<QorWallPlanCell> gapped;
  for (const QorWallPlanCell& cell : cells) {
    if (!cell.region)
      continue;
    std::unique_ptr<QorGeProfile> left = cell.region->subtract(*strips, KyGeContext::gTol);
    // A cell lying wholly within the strips has no rings left and disappears from the plan.
    if (left && left->numRings() > 0)
      gapped.push_back(qorWallCellCutTo(cell, *left));
  }
  return gapped;
}

void qorWallOpeningCutters(const QorDbWall& wall, std::vector<Formix::Body>& cuts)
{
  qorWallSpanCutters(wall, qorWallOpeningSpans(wall), cuts);
}

// Adds one solid per span to whatever cuts already holds. The spans aren't merged here, since
// openings that overlap along the wall can still differ in height.
void qorWallSpanCutters(const QorDbWall& wall, const std::vector<QorWallOpeningSpan>& spans,
                        std::vector<Formix::Body>& cuts)
{
  if (spans.empty())
    return;
  const QorWallBaseline base = wall.baselineGeometry();
  const double reach = wallStripReach(wall);
  for (const QorWallOpeningSpan& span : spans) {
    // Written as a negated "greater than" so that a span with a NaN in it is skipped as well as a
    // thin one.
    if (!(span.end - span.start > KyGeContext::gTol.equalPoint()) ||
        !(span.top - span.bottom > KyGeContext::gTol.equalPoint()))
      continue;
    QorGeProfile strip;
    strip.addRing(wallStripRing(base, span.start, span.end, reach));
    Formix::Body box;
    if (strip.extrude(box, KyGeVector3d(0, 0, span.top - span.bottom), -1.0, 0) != Kymo::eOk)
      continue;
    // The strip's points have no height, so the box is raised here. With the wall's start at 3000
    // and an opening from 900 to 2100, a box 1200 high goes up by 3900.
    box.translate(Formix::Vector3d(0, 0, wall.startPoint().z + span.bottom));
    cuts.push_back(std::move(box));
  }
}

// Keeps openings in place when the wall's start moves and its end stays. If the start goes out by
// 200, an opening 1000 from the start must now be 1200 from it. The middle moves by half as much,
// so offsets from it change by 100, and offsets from the end need no change.
void qorShiftWallOpenings(const QorDbWall& wall, double shift)
{
  changeWallAnchors(wall, [&](QorDbAnchorOpeningBaseToWall& anchor) {
    QorAnchorToCurveX& x = anchor.curveImp()->xAnchor();
    if (x.baseReference() == 0)
      x.setOffset(x.offset() + shift);
    else if (x.baseReference() == 2)
      x.setOffset(x.offset() + shift / 2.0);
  });
}

void qorReverseWallOpenings(const QorDbWall& wall)
{
  changeWallAnchors(wall, [](QorDbAnchorOpeningBaseToWall& anchor) { anchor.reverse(); });
}

// Turns only the position along the wall and toggles the flip in X, where qorReverseWallOpenings
// leaves the whole change to the anchor's own reverse.
void qorMirrorWallOpenings(const QorDbWall& wall)
{
  changeWallAnchors(wall, [](QorDbAnchorOpeningBaseToWall& anchor) {
    anchor.curveImp()->xAnchor().reverse();
    anchor.setFlipX(!anchor.flipX());
  });
}
