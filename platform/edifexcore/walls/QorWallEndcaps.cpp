// QorWallEndcaps.cpp - a wall's endcaps placed at its ends.
#include "QorWallEndcaps.h"

#include <algorithm>
#include <cmath>

#include "KyGeInterval.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeCurveSampling.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorWallOpenings.h"
#include "QorWallPartStyles.h"

namespace {

/// How far out of the wall a plan point lies past the cap's line (the
/// outline's Y axis): positive beyond it.
double endcapBeyond(const KyGeMatrix3d& toFrame, const KyGePoint2d& point)
{
  KyGePoint3d local(point.x, point.y, 0.0);
  local.transformBy(toFrame);
  return local.x;
}

/// The pieces of the edge that stay inside the wall, before the cap's line;
/// an edge along the line goes.
void endcapKeepInside(const KyGeCurve2d& edge, const KyGeMatrix3d& frame,
                      std::vector<std::shared_ptr<const KyGeCurve2d>>& kept)
{
  const KyGeMatrix3d toFrame = frame.inverse();
  KyGePoint3d origin = KyGePoint3d::kOrigin;
  origin.transformBy(frame);
  KyGeVector3d across = KyGeVector3d::kYAxis;
  across.transformBy(frame);
  const KyGeLine2d line(KyGePoint2d(origin.x, origin.y), KyGeVector2d(across.x, across.y));
  KyGeInterval interval;
  edge.getInterval(interval);
  std::vector<double> cuts{interval.lowerBound()};
  std::vector<KyGePoint2d> crossings;
  if (edge.intersectWith(line, crossings))
    for (const KyGePoint2d& at : crossings)
      cuts.push_back(edge.paramOf(at));
  cuts.push_back(interval.upperBound());
  std::sort(cuts.begin(), cuts.end());
  const double tol = KyGeContext::gTol.equalPoint();
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (endcapBeyond(toFrame, edge.evalPoint((cuts[i] + cuts[i + 1]) / 2.0)) > -tol)
      continue;
    if (cuts.size() == 2)
      kept.push_back(std::shared_ptr<const KyGeCurve2d>(edge.copy()));
    else if (auto piece = qorSubCurve2d(edge, cuts[i], cuts[i + 1]))
      kept.push_back(std::move(piece));
  }
}

/// A closed ring of the points in the frame, in plan.
std::unique_ptr<QorGeProfile> endcapPolygon(const KyGeMatrix3d& frame,
                                            const std::vector<KyGePoint2d>& points)
{
  std::vector<KyGePoint2d> plan;
  for (const KyGePoint2d& p : points) {
    KyGePoint3d world(p.x, p.y, 0.0);
    world.transformBy(frame);
    plan.emplace_back(world.x, world.y);
  }
  auto ring = std::make_unique<QorGeRing>(plan);
  ring->setOrientation(0);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

/// The cap's own shape, its outline closed along the Y axis; null when the
/// outline runs inside the wall or does not close.
std::unique_ptr<QorGeProfile> endcapShape(const KyGeMatrix3d& frame, const QorGePolyline2d& outline)
{
  KyGePoint2d upperLeft, lowerRight;
  outline.getExtents(upperLeft, lowerRight);
  const double tol = KyGeContext::gTol.equalPoint();
  if (upperLeft.x < -tol || outline.startPoint().x > tol || outline.endPoint().x > tol)
    return nullptr;
  auto ring = std::make_unique<QorGeRing>();
  for (int s = 0; s < outline.numSegments(); ++s)
    ring->addSegment(std::make_unique<QorGeSegment2d>(outline.segmentAt(s)->copyCurve()));
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(outline.endPoint(), outline.startPoint())));
  if (ring->transformBy(frame) != Kymo::eOk)
    return nullptr;
  ring->setOrientation(0);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

/// The band cut back to its cap: its region keeps what lies before the
/// cap's line and the cap's own shape, its edges what lies before the line.
void endcapCutBand(QorWallPlanCell& band, const KyGeMatrix3d& frame, const QorGePolyline2d& outline,
                   double width)
{
  std::vector<std::shared_ptr<const KyGeCurve2d>> kept;
  for (const auto& edge : band.edges)
    endcapKeepInside(*edge, frame, kept);
  band.edges = std::move(kept);
  if (!band.region)
    return;
  // Everything beyond the line, wide of the band, but for the cap.
  KyGePoint2d upperLeft, lowerRight;
  outline.getExtents(upperLeft, lowerRight);
  const double far = 2.0 * (width + std::abs(lowerRight.x) + std::abs(upperLeft.y)) + 1.0;
  std::unique_ptr<QorGeProfile> beyond =
      endcapPolygon(frame, {{0, -far}, {far, -far}, {far, far}, {0, far}});
  if (const std::unique_ptr<QorGeProfile> shape = endcapShape(frame, outline))
    beyond = beyond->subtract(*shape, KyGeContext::gTol);
  if (beyond)
    if (std::unique_ptr<QorGeProfile> cut = band.region->subtract(*beyond, KyGeContext::gTol))
      band.region = std::move(cut);
}

} // namespace

KyGeMatrix3d qorWallEndcapFrameAt(const QorWallBaseline& base, const QorWallBand& band,
                                  double along, bool forward)
{
  const KyGeVector3d out = forward ? base.tangentAt(along) : -base.tangentAt(along);
  // Out of a piece that ends going back, the right face lies on the left of travel.
  const KyGePoint3d origin = base.offsetPoint(along, forward ? band.right : band.left);
  return KyGeMatrix3d().setCoordSystem(origin, out, base.normal().crossProduct(out), base.normal());
}

KyGeMatrix3d qorWallEndcapFrame(const QorWallBaseline& base, const QorWallBand& band, int end,
                                double inward)
{
  const bool atEnd = end == kQorWallEnd;
  return qorWallEndcapFrameAt(base, band, atEnd ? base.length() - inward : inward, atEnd);
}

KyDbObjectId qorWallEndcapStyleAt(const QorDbWall& wall, const QorDbWallStyle* style, int end)
{
  for (int i = 0; i < wall.overrides().count(); ++i) {
    const QorWallComponentOverride* held = wall.overrides().at(i);
    if (held->kind == QorWallComponentOverride::kEndcap && held->end == end)
      return held->endcapStyleId;
  }
  return style ? style->endcapStyleId() : KyDbObjectId();
}

double qorEndcapStyleReach(const QorDbEndcapStyle& style)
{
  double reach = 0.0;
  for (int j = 0; j < style.componentCount(); ++j) {
    KyGePoint2d upperLeft, lowerRight;
    style.componentAt(j)->getExtents(upperLeft, lowerRight);
    reach = std::max(reach, lowerRight.x);
  }
  return reach;
}

namespace {

/// The cells of the endcap style's outlines, each in the frame `frameOf`
/// (band, how far the cap stands back) places it by; the bands of `cut`
/// cut back to their caps.
template <class FrameOf>
std::vector<QorWallPlanCell> endcapCellsOf(KyDbObjectId styleId,
                                           const std::vector<QorWallBand>& bands, FrameOf frameOf,
                                           std::vector<QorWallPlanCell>* cut)
{
  std::vector<QorWallPlanCell> cells;
  KyDbOpenGuard<QorDbEndcapStyle> endcap(styleId, KyDbOpenMode::eForRead);
  if (!endcap)
    return cells;
  const double inward = qorEndcapStyleReach(*endcap) + endcap->offset();
  for (int j = 0; j < endcap->componentCount(); ++j) {
    const int index = endcap->componentIndexAt(j);
    // A wall without components caps its one band with the first outline.
    const auto band = std::ranges::find_if(bands, [&](const QorWallBand& b) {
      return b.component == index || (b.component < 0 && index == 0);
    });
    if (band == bands.end())
      continue;
    const KyGeMatrix3d frame = frameOf(*band, inward);
    QorWallPlanCell cell;
    cell.component = band->component;
    const QorGePolyline2d* outline = endcap->componentAt(j);
    if (cut)
      for (QorWallPlanCell& shown : *cut)
        if (shown.component == band->component)
          endcapCutBand(shown, frame, *outline, band->left - band->right);
    for (int s = 0; s < outline->numSegments(); ++s) {
      const QorGeSegment2d* segment = outline->segmentAt(s);
      std::unique_ptr<KyGeCurve2d> curve = segment->isVisible() ? segment->copyCurve() : nullptr;
      if (curve && qorTransformCurve2d(curve, frame) == Kymo::eOk)
        cell.edges.push_back(std::move(curve));
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

/// Whether the opening's anchor to its wall is flipped along the wall.
bool endcapOpeningFlipped(QorDbGeo& opening)
{
  QorDbAnchor* anchor = opening.openAnchor();
  if (!anchor)
    return false;
  const auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor);
  const bool flipped = toWall && toWall->flipX();
  opening.closeAnchor();
  return flipped;
}

} // namespace

std::vector<QorWallPlanCell> qorWallEndcapCells(const QorDbWall& wall, const QorDbWallStyle* style,
                                                int end, std::vector<QorWallPlanCell>* cut)
{
  const QorWallBaseline base = wall.baselineGeometry();
  return endcapCellsOf(
      qorWallEndcapStyleAt(wall, style, end), qorWallBands(wall, style),
      [&](const QorWallBand& band, double inward) {
        return qorWallEndcapFrame(base, band, end, inward);
      },
      cut);
}

int qorWallInsertKind(const KyDbObject* opening)
{
  if (QorDbDoor::cast(opening))
    return QorDbWallStyle::kDoor;
  if (QorDbWindow::cast(opening))
    return QorDbWallStyle::kWindow;
  if (QorDbWindowAssembly::cast(opening))
    return QorDbWallStyle::kWindowAssembly;
  return QorDbOpening::cast(opening) ? QorDbWallStyle::kOpening : -1;
}

KyDbObjectId qorWallStyleOpeningEndcapStyle(const QorDbWallStyle& style, int kind)
{
  switch (kind) {
  case QorDbWallStyle::kDoor:
    return style.defaultDoorOes();
  case QorDbWallStyle::kWindow:
    return style.defaultWindowOes();
  case QorDbWallStyle::kWindowAssembly:
    return style.defaultWindowAssemblyOes();
  default:
    return style.defaultOpeningOes();
  }
}

namespace {

/// The anchor's opening endcap style and its own endcap style at the jamb.
std::pair<KyDbObjectId, KyDbObjectId> endcapAnchorStyles(QorDbGeo& opening, int jamb)
{
  std::pair<KyDbObjectId, KyDbObjectId> own;
  if (QorDbAnchor* anchor = opening.openAnchor()) {
    if (const auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor))
      own = {toWall->openingEndcapStyleId(),
             jamb == 0 ? toWall->endcapStyleId1() : toWall->endcapStyleId2()};
    opening.closeAnchor();
  }
  return own;
}

KyDbObjectId endcapOpeningStyleOf(const QorDbWallStyle* style, QorDbGeo& opening)
{
  const KyDbObjectId own = endcapAnchorStyles(opening, 0).first;
  if (!own.isNull() || !style)
    return own;
  return qorWallStyleOpeningEndcapStyle(*style, qorWallInsertKind(&opening));
}

} // namespace

KyDbObjectId qorOpeningEndcapStyleIn(const QorDbWallStyle* style, KyDbObjectId openingId)
{
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForRead);
  return opening ? endcapOpeningStyleOf(style, *opening) : KyDbObjectId();
}

KyDbObjectId qorOpeningJambEndcapStyle(const QorDbWallStyle* style, KyDbObjectId openingId,
                                       int jamb)
{
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForRead);
  if (!opening)
    return {};
  if (const KyDbObjectId own = endcapAnchorStyles(*opening, jamb).second; !own.isNull())
    return own;
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(endcapOpeningStyleOf(style, *opening),
                                             KyDbOpenMode::eForRead);
  if (!oes)
    return {};
  return jamb == 0 ? oes->endcapStyleId1() : oes->endcapStyleId2();
}

int qorOpeningSideJamb(KyDbObjectId openingId, int side)
{
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForRead);
  if (!opening || qorWallInsertKind(opening.get()) < 0 ||
      (side != kQorOpeningFirstEdge && side != kQorOpeningFirstEdge + 1))
    return -1;
  // As the jambs are drawn: the piece before the opening ends at jamb 0
  // unless the opening is flipped.
  const bool before = side == kQorOpeningFirstEdge;
  return before != endcapOpeningFlipped(*opening) ? 0 : 1;
}

std::vector<QorWallPlanCell> qorWallJambEndcapCells(const QorDbWall& wall,
                                                    const QorDbWallStyle* style)
{
  std::vector<QorWallPlanCell> cells;
  const QorWallBaseline base = wall.baselineGeometry();
  const std::vector<QorWallBand> bands = qorWallBands(wall, style);
  for (const QorWallOpeningSpan& span : qorWallOpeningSpans(wall)) {
    KyDbOpenGuard<QorDbGeo> opening(span.openingId, KyDbOpenMode::eForRead);
    if (!opening)
      continue;
    const bool flipped = endcapOpeningFlipped(*opening);
    opening.close();
    // The piece before the opening ends going on forward at its start, the
    // piece after it going back at its end.
    for (const bool before : {true, false}) {
      const int jamb = before != flipped ? 0 : 1;
      const double at = before ? span.start : span.end;
      for (QorWallPlanCell& cap : endcapCellsOf(
               qorOpeningJambEndcapStyle(style, span.openingId, jamb), bands,
               [&](const QorWallBand&band, double inward) {
                 return qorWallEndcapFrameAt(base, band, before ? at - inward : at + inward,
                                             before);
               },
               nullptr))
        cells.push_back(std::move(cap));
    }
  }
  return cells;
}
