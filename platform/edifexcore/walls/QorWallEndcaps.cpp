// QorWallEndcaps.cpp - a wall's endcaps placed at its ends.
#include "QorWallEndcaps.h"

#include <algorithm>
#include <cmath>

#include "KyGeInterval.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeCurveSampling.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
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

std::vector<QorWallPlanCell> qorWallEndcapCells(const QorDbWall& wall, const QorDbWallStyle* style,
                                                int end, std::vector<QorWallPlanCell>* cut)
{
  std::vector<QorWallPlanCell> cells;
  KyDbOpenGuard<QorDbEndcapStyle> endcap(qorWallEndcapStyleAt(wall, style, end),
                                         KyDbOpenMode::eForRead);
  if (!endcap)
    return cells;
  const QorWallBaseline base = wall.baselineGeometry();
  const double inward = qorEndcapStyleReach(*endcap) + endcap->offset();
  const std::vector<QorWallBand> bands = qorWallBands(wall, style);
  for (int j = 0; j < endcap->componentCount(); ++j) {
    const int index = endcap->componentIndexAt(j);
    // A wall without components caps its one band with the first outline.
    const auto band = std::ranges::find_if(bands, [&](const QorWallBand& b) {
      return b.component == index || (b.component < 0 && index == 0);
    });
    if (band == bands.end())
      continue;
    const KyGeMatrix3d frame = qorWallEndcapFrame(base, *band, end, inward);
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
