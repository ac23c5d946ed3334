// QorWallEndcaps.cpp - a wall's endcaps placed at its ends.
#include "QorWallEndcaps.h"

#include <algorithm>

#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeCurveSampling.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorWallPartStyles.h"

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
                                                int end)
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
