// QorWallOpenings.cpp - openings' spans in their walls, the gaps and holes
// they leave, and their anchors kept in place as walls change.
#include "QorWallOpenings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningShape.h"
#include "QorWallPlan.h"
#include "QorWallGeometry.h"
#include "QorWallPlanCache.h"

namespace {

/// Arcs are followed in steps of at most this angle.
constexpr double kWallGapStep = std::numbers::pi / 36.0;

/// The spans merged where they overlap, in order along the wall.
std::vector<QorWallOpeningSpan> mergedSpans(std::vector<QorWallOpeningSpan> spans)
{
  std::sort(spans.begin(), spans.end(),
            [](const auto& a, const auto& b) { return a.start < b.start; });
  std::vector<QorWallOpeningSpan> merged;
  for (const QorWallOpeningSpan& span : spans) {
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
  double left = reach, right = -reach;
  if (base.isArc()) {
    (base.turn() > 0 ? left : right) = base.turn() * std::min(reach, 0.999 * base.radius());
  }
  const int steps =
      base.isArc() ? std::max(1, int(std::ceil((to - from) / base.radius() / kWallGapStep))) : 1;
  std::vector<KyGePoint2d> points;
  const auto add = [&](double along, double across) {
    const KyGePoint3d p = base.offsetPoint(along, across);
    points.emplace_back(p.x, p.y);
  };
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
  wall.closeStyle(style);
  return 2.0 * (std::abs(faces.first) + std::abs(faces.second)) + wall.width() + 1.0;
}

/// A custom-shaped opening's outline fitted to its overall sizes, turned
/// with the opening when it runs against the wall; empty for other shapes.
std::vector<KyGePoint2d> wallInsertOutline(const QorDbGeo& insert, bool flipped, double width,
                                           double height)
{
  const auto* opening = QorDbOpeningBase::cast(&insert);
  if (!opening || opening->shapeCode() != QorOpeningShape::kCustom)
    return {};
  std::vector<KyGePoint2d> outline =
      qorOpeningFittedProfile(QorOpeningLook::of(*opening).profile, width, height);
  if (flipped)
    for (KyGePoint2d& p : outline)
      p.x = width - p.x;
  return outline;
}

/// The prism of a span's outline across a straight wall, reaching past both faces.
Formix::Body wallOutlineCutter(const QorWallBaseline& base, const QorWallOpeningSpan& span,
                               double reach, double baseZ)
{
  std::vector<Formix::Point3d> points;
  points.reserve(span.outline.size());
  for (const KyGePoint2d& p : span.outline) {
    const KyGePoint3d at = base.offsetPoint(span.start + p.x, -reach);
    points.emplace_back(at.x, at.y, baseZ + span.bottom + p.y);
  }
  const KyGeVector3d left = base.leftAt(span.start);
  return Formix::Body::extrusion(points.data(), nullptr, int(points.size()),
                                 Formix::Vector3d(left.x, left.y, left.z),
                                 Formix::Vector3d(2.0 * reach * left.x, 2.0 * reach * left.y,
                                                  2.0 * reach * left.z));
}

/// The strips of the spans (each of some width), as one profile.
std::unique_ptr<QorGeProfile> wallStrips(const QorDbWall& wall,
                                         const std::vector<QorWallOpeningSpan>& spans)
{
  auto strips = std::make_unique<QorGeProfile>();
  const QorWallBaseline base = wall.baselineGeometry();
  const double reach = wallStripReach(wall);
  for (const QorWallOpeningSpan& span : spans)
    strips->addRing(wallStripRing(base, span.start, span.end, reach));
  return strips;
}

/// Whether a piece of the band's outline lies along one of its shown edges.
bool wallOutlinePieceShows(const QorWallPlanCell& cell, const KyGeCurve2d& segment,
                           const KyGePoint2d& middle)
{
  return std::any_of(cell.edges.begin(), cell.edges.end(), [&](const auto& edge) {
    return edge->isOn(middle) || segment.isOn(qorGetCurveMidPoint(*edge));
  });
}

/// Whether a segment of a cut band shows: see qorWallCellCutTo.
bool wallCutEdgeShows(const QorWallPlanCell& cell, const KyGeCurve2d& segment)
{
  const KyGePoint2d middle = qorGetCurveMidPoint(segment);
  const int where = cell.region ? cell.region->classifyPoint(middle) : 0;
  if (where != 2 && where != 3)
    return true;
  return wallOutlinePieceShows(cell, segment, middle);
}

// ---- gaps of a straight wall, cut along its axis ----
//
// A straight wall's strips are rectangles across its axis, so a band ring
// that is a convex outline of lines loses to them just the stretches along
// the axis that the gaps cover: each piece between two gaps is the ring
// clipped to that stretch, one convex ring, with closed jambs where the
// stretch ends inside the ring. This does in a few microseconds what the
// general boolean does in tens.

/// A corner of a ring being clipped: where it stands, how far along the
/// wall, and the source segment of the side that leaves it (-1: a jamb).
struct WallGapCorner {
  KyGePoint2d point;
  double along = 0.0;
  int source = -1;
};

/// A straight wall's axis in plan, and how far across it its strips reach.
struct WallGapAxis {
  KyGePoint2d origin;
  KyGeVector2d direction;
  double reach = 0.0;
  double alongOf(const KyGePoint2d& p) const { return (p - origin).dotProduct(direction); }
  double acrossOf(const KyGePoint2d& p) const { return direction.crossProduct(p - origin); }
};

/// The axis of a straight wall drawn flat in plan; none for an arc or a
/// tilted wall, whose strips are no rectangles in plan.
std::optional<WallGapAxis> wallGapAxis(const QorDbWall& wall)
{
  const QorWallBaseline base = wall.baselineGeometry();
  const KyGeVector3d tangent = base.tangentAt(0.0);
  const double tol = KyGeContext::gTol.equalVector();
  if (base.isArc() || std::abs(base.normal().x) > tol || std::abs(base.normal().y) > tol ||
      std::abs(tangent.z) > tol)
    return std::nullopt;
  return WallGapAxis{{base.start().x, base.start().y},
                     KyGeVector2d(tangent.x, tangent.y).normal(),
                     wallStripReach(wall)};
}

/// The ring's corners when it is a plain anticlockwise convex outline of
/// lines within the strips' reach; none otherwise.
std::optional<std::vector<WallGapCorner>> wallGapCorners(const QorGeRing& ring,
                                                         const WallGapAxis& axis)
{
  const double tol = KyGeContext::gTol.equalPoint();
  if (ring.isA() != QorGeRing::desc() || ring.numSegments() < 3 || ring.area() <= tol)
    return std::nullopt;
  std::vector<WallGapCorner> corners;
  for (int s = 0; s < ring.numSegments(); ++s) {
    const QorGeSegment2d& segment = *ring.segmentAt(s);
    if (!segment.isLine())
      return std::nullopt;
    const KyGePoint2d p = segment.startPoint();
    if (std::abs(axis.acrossOf(p)) >= axis.reach - tol)
      return std::nullopt;
    corners.push_back({p, axis.alongOf(p), s});
  }
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const KyGePoint2d& a = corners[i].point;
    const KyGePoint2d& b = corners[(i + 1) % n].point;
    const KyGePoint2d& c = corners[(i + 2) % n].point;
    const KyGeVector2d ab = b - a, bc = c - b;
    if (ab.crossProduct(bc) < -tol * std::max(ab.length(), bc.length()))
      return std::nullopt;
  }
  return corners;
}

/// The corners on the kept side of a line across the wall at `bound`
/// (beyond it when `beyond`, else short of it), the cut side a jamb.
std::vector<WallGapCorner> wallGapClipped(const std::vector<WallGapCorner>& corners, double bound,
                                          bool beyond)
{
  const double tol = KyGeContext::gTol.equalPoint();
  const auto out = [&](const WallGapCorner& c) {
    return beyond ? c.along < bound - tol : c.along > bound + tol;
  };
  const auto on = [&](const WallGapCorner& c) { return std::abs(c.along - bound) <= tol; };
  std::vector<WallGapCorner> kept;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const WallGapCorner& p = corners[i];
    const WallGapCorner& q = corners[(i + 1) % corners.size()];
    if (out(p)) {
      if (!out(q) && !on(q)) {
        const double t = (bound - p.along) / (q.along - p.along);
        kept.push_back({p.point + (q.point - p.point) * t, bound, p.source});
      }
      continue;
    }
    if (!out(q)) {
      kept.push_back(p);
    } else if (on(p)) {
      kept.push_back({p.point, p.along, -1});
    } else {
      const double t = (bound - p.along) / (q.along - p.along);
      kept.push_back(p);
      kept.push_back({p.point + (q.point - p.point) * t, bound, -1});
    }
  }
  return kept;
}

/// The outline piece from `from` to `to` of the source segment: a copy of
/// it, keeping what it carries, or a plain jamb.
std::unique_ptr<QorGeSegment2d> wallGapSegment(const QorGeRing& ring, int source,
                                               const KyGePoint2d& from, const KyGePoint2d& to)
{
  auto line = std::make_unique<KyGeLineSeg2d>(from, to);
  if (source < 0)
    return std::make_unique<QorGeSegment2d>(std::move(line));
  std::unique_ptr<QorGeSegment2d> segment(
      static_cast<QorGeSegment2d*>(ring.segmentAt(source)->clone()));
  segment->setParentImp(nullptr);
  segment->setCurve(std::move(line));
  return segment;
}

/// The piece of the ring between `from` and `to` along the wall, its jambs
/// and the outline it keeps of the band's shown edges added to `cut`.
void addWallGapPiece(const QorWallPlanCell& cell, const QorGeRing& ring,
                     std::vector<WallGapCorner> corners, double from, double to,
                     QorWallPlanCell& cut, QorGeProfile& region)
{
  const auto [low, high] =
      std::minmax_element(corners.begin(), corners.end(),
                          [](const auto& a, const auto& b) { return a.along < b.along; });
  const double tol = KyGeContext::gTol.equalPoint();
  const double first = low->along, last = high->along;
  if (std::min(to, last) - std::max(from, first) <= tol)
    return;
  if (from > first + tol)
    corners = wallGapClipped(corners, from, true);
  if (to < last - tol)
    corners = wallGapClipped(corners, to, false);
  // A corner where the clip met one already there makes a side of no length.
  std::vector<WallGapCorner> distinct;
  for (std::size_t i = 0; i < corners.size(); ++i)
    if (!corners[i].point.isEqualTo(corners[(i + 1) % corners.size()].point))
      distinct.push_back(corners[i]);
  if (distinct.size() < 3)
    return;
  auto piece = std::make_unique<QorGeRing>();
  std::vector<std::shared_ptr<const KyGeCurve2d>> shown;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    const WallGapCorner& c = distinct[i];
    auto segment =
        wallGapSegment(ring, c.source, c.point, distinct[(i + 1) % distinct.size()].point);
    const KyGeCurve2d& curve = *segment->curve();
    if (c.source < 0 || wallOutlinePieceShows(cell, curve, qorGetCurveMidPoint(curve)))
      shown.push_back(curve.copy());
    piece->addSegment(std::move(segment));
  }
  if (std::abs(piece->area()) <= tol)
    return;
  region.addRing(std::move(piece));
  cut.edges.insert(cut.edges.end(), shown.begin(), shown.end());
}

/// The band with the gaps (merged, by their start) cut out along the axis,
/// its edges as qorWallCellCutTo shows them; none when a ring of the band
/// is not one this cut takes, or a null region when nothing is left.
std::optional<QorWallPlanCell> wallCellCutAlongAxis(const QorWallPlanCell& cell,
                                                    const WallGapAxis& axis,
                                                    const std::vector<QorWallOpeningSpan>& gaps)
{
  std::vector<std::vector<WallGapCorner>> rings;
  for (int r = 0; r < cell.region->numRings(); ++r) {
    auto corners = wallGapCorners(*cell.region->ringAt(r), axis);
    if (!corners)
      return std::nullopt;
    rings.push_back(std::move(*corners));
  }
  QorWallPlanCell cut;
  cut.component = cell.component;
  cut.priority = cell.priority;
  auto region = std::make_shared<QorGeProfile>();
  const double infinity = std::numeric_limits<double>::infinity();
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const QorGeRing& ring = *cell.region->ringAt(int(r));
    double from = -infinity;
    for (const QorWallOpeningSpan& gap : gaps) {
      addWallGapPiece(cell, ring, rings[r], from, gap.start, cut, *region);
      from = gap.end;
    }
    addWallGapPiece(cell, ring, rings[r], from, infinity, cut, *region);
  }
  if (region->numRings() > 0)
    cut.region = std::move(region);
  return cut;
}

/// Runs `change` on the anchor of each of the wall's openings, open for write.
template <class Change> void changeWallAnchors(const QorDbWall& wall, Change change)
{
  for (KyDbObjectId id : qorWallOpeningIds(wall)) {
    KyDbObjectId anchorId;
    if (KyDbOpenGuard<QorDbGeo> insert(id, KyDbOpenMode::eForRead); insert)
      anchorId = insert->anchorId();
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(anchorId, KyDbOpenMode::eForWrite);
    if (anchor && anchor->curveId() == wall.objectId())
      change(*anchor);
  }
}

} // namespace

bool qorIsWallInsert(const KyDbObject* object)
{
  return QorDbOpeningBase::cast(object) || QorDbWindowAssembly::cast(object);
}

bool qorWallInsertSize(const QorDbGeo& insert, double& width, double& height)
{
  if (const auto* opening = QorDbOpeningBase::cast(&insert)) {
    width = opening->overallWidth();
    height = opening->overallHeight();
    return true;
  }
  if (const auto* assembly = QorDbWindowAssembly::cast(&insert)) {
    width = assembly->width();
    height = assembly->vLength();
    return true;
  }
  return false;
}

bool qorWallInsertFaces(const QorDbGeo& insert, double& low, double& high)
{
  double width = 0.0, height = 0.0;
  if (!qorWallInsertSize(insert, width, height))
    return false;
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(insert.anchorId(), KyDbOpenMode::eForRead);
  if (!anchor)
    return false;
  KyDbOpenGuard<QorDbWall> wall(anchor->curveId(), KyDbOpenMode::eForRead);
  if (!wall)
    return false;
  KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  const QorWallFaceOffsets faces = wall->getFaceOffsets(style ? style.get() : nullptr);
  const QorWallOpeningSpan span = qorOpeningSpan(*anchor, wall->length(), width, height);
  const QorWallBaseline base = wall->baselineGeometry();
  const double along = (span.start + span.end) / 2.0;
  KyGeMatrix3d inverse;
  insert.getInverseEcs(inverse);
  const double a = KyGePoint3d(base.offsetPoint(along, faces.first)).transformBy(inverse).y;
  const double b = KyGePoint3d(base.offsetPoint(along, faces.second)).transformBy(inverse).y;
  if (!std::isfinite(a) || !std::isfinite(b) || a == b)
    return false;
  low = std::min(a, b);
  high = std::max(a, b);
  return true;
}

QorWallOpeningSpan qorOpeningSpan(const QorDbAnchorEntToCurve& anchor, double length,
                                  double overallWidth, double overallHeight)
{
  const QorAnchorToCurveX& x = anchor.curveImp()->xAnchor();
  const double at = x.offset() + (x.baseReference() == 1   ? length
                                  : x.baseReference() == 2 ? length / 2.0
                                                           : 0.0);
  const double start = x.objectJustification() == 1   ? at
                       : x.objectJustification() == 2 ? at - overallWidth
                                                      : at - overallWidth / 2.0;
  const QorAnchorToCurveZ& z = anchor.curveImp()->zAnchor();
  const double bottom = z.objectJustification() == 2   ? z.offset()
                        : z.objectJustification() == 0 ? z.offset() - overallHeight
                                                       : z.offset() - overallHeight / 2.0;
  return {KyDbObjectId(), start, start + overallWidth, bottom, bottom + overallHeight, {}};
}

std::vector<QorWallOpeningSpan> qorWallOpeningSpans(const QorDbWall& wall)
{
  std::vector<QorWallOpeningSpan> spans;
  const double length = wall.length();
  for (KyDbObjectId id : qorWallOpeningIds(wall)) {
    KyDbOpenGuard<QorDbGeo> insert(id, KyDbOpenMode::eForRead);
    double width = 0.0, height = 0.0;
    if (!insert || !qorWallInsertSize(*insert, width, height))
      continue;
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(insert->anchorId(), KyDbOpenMode::eForRead);
    if (!anchor || anchor->curveId() != wall.objectId())
      continue;
    QorWallOpeningSpan span = qorOpeningSpan(*anchor, length, width, height);
    span.openingId = id;
    span.outline = wallInsertOutline(*insert, anchor->flipX(), width, height);
    spans.push_back(span);
  }
  std::sort(spans.begin(), spans.end(),
            [](const auto& a, const auto& b) { return a.start < b.start; });
  return spans;
}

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
  std::erase_if(spans, [&](const QorWallOpeningSpan& span) {
    return !(span.bottom <= cutHeight && cutHeight < span.top);
  });
  if (spans.empty())
    return cells;
  std::vector<QorWallOpeningSpan> gaps = mergedSpans(std::move(spans));
  std::erase_if(gaps, [](const QorWallOpeningSpan& gap) {
    return !(gap.end - gap.start > KyGeContext::gTol.equalPoint());
  });
  if (gaps.empty())
    return cells;
  const std::optional<WallGapAxis> axis = wallGapAxis(wall);
  std::unique_ptr<QorGeProfile> strips;
  std::vector<QorWallPlanCell> gapped;
  for (const QorWallPlanCell& cell : cells) {
    if (!cell.region)
      continue;
    if (auto cut = axis ? wallCellCutAlongAxis(cell, *axis, gaps) : std::nullopt) {
      if (cut->region)
        gapped.push_back(std::move(*cut));
      continue;
    }
    if (!strips)
      strips = wallStrips(wall, gaps);
    std::unique_ptr<QorGeProfile> left = cell.region->subtract(*strips, KyGeContext::gTol);
    if (left && left->numRings() > 0)
      gapped.push_back(qorWallCellCutTo(cell, *left));
  }
  return gapped;
}

void qorWallOpeningCutters(const QorDbWall& wall, std::vector<Formix::Body>& cuts)
{
  qorWallSpanCutters(wall, qorWallOpeningSpans(wall), cuts);
}

void qorWallSpanCutters(const QorDbWall& wall, const std::vector<QorWallOpeningSpan>& spans,
                        std::vector<Formix::Body>& cuts)
{
  if (spans.empty())
    return;
  const QorWallBaseline base = wall.baselineGeometry();
  const double reach = wallStripReach(wall);
  for (const QorWallOpeningSpan& span : spans) {
    if (!(span.end - span.start > KyGeContext::gTol.equalPoint()) ||
        !(span.top - span.bottom > KyGeContext::gTol.equalPoint()))
      continue;
    if (span.outline.size() >= 3 && !base.isArc()) {
      if (Formix::Body cut = wallOutlineCutter(base, span, reach, wall.startPoint().z);
          !cut.isNull()) {
        cuts.push_back(std::move(cut));
        continue;
      }
    }
    QorGeProfile strip;
    strip.addRing(wallStripRing(base, span.start, span.end, reach));
    Formix::Body box;
    if (strip.extrude(box, KyGeVector3d(0, 0, span.top - span.bottom), -1.0, 0) != Kymo::eOk)
      continue;
    box.translate(Formix::Vector3d(0, 0, wall.startPoint().z + span.bottom));
    cuts.push_back(std::move(box));
  }
}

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

void qorMirrorWallOpenings(const QorDbWall& wall)
{
  changeWallAnchors(wall, [](QorDbAnchorOpeningBaseToWall& anchor) {
    anchor.curveImp()->xAnchor().reverse();
    anchor.setFlipX(!anchor.flipX());
  });
}
