// QorStreamIntersect.cpp - gathering curves and meeting them.
#include "QorStreamIntersect.h"

#include <algorithm>
#include <numeric>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyDbHatch.h"
#include "KyDbMText.h"
#include "KyDbPoint.h"
#include "KyGeCircArc3d.h"
#include "KyGeLine3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "KyGeRay3d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGeCurveEdit.h"

// Gathers the curves an entity draws as owned geometry, then works out where two such collections
// meet. Drawing comes first: drawEntity filters what is drawn, and the primitive overrides append
// each usable curve to mCurves in the order it arrives. projectOnto may then flatten the
// collection in place, and intersectWith reads two filled streams without changing either. Curves
// in different planes therefore have to be projected before the intersection if their apparent
// crossings are wanted.
KYRX_DEFINE_MEMBERS(QorStreamIntersect, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamIntersect; })
QOR_CLASS_INFO(QorStreamIntersect, QorStreamKymo, gQorCoreModule, -1, -1);

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoxPoint = bg::model::point<double, 3, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using BoxEntry = std::pair<Box, std::size_t>;
using CurveTree = bgi::rtree<BoxEntry, bgi::rstar<16>>;

/// A box around a bounded curve, padded by the point tolerance; false for
/// construction lines and rays, which have none.
bool boxOf(const KyGeCurve3d& curve, Box& box)
{
  KyGePoint3d low, high;
  if (curve.isKindOf(KyGe::kLineSeg3d)) {
    const auto& segment = static_cast<const KyGeLineSeg3d&>(curve);
    const KyGePoint3d a = segment.startPoint(), b = segment.endPoint();
    low = KyGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    high = KyGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
  } else if (curve.isKindOf(KyGe::kCircArc3d)) {
    const auto& arc = static_cast<const KyGeCircArc3d&>(curve);
    // The box covers the whole circle in all three axes, whatever the arc's angles or plane. An
    // arc of radius 5 about the origin gives -5 to 5 on x, y and z, so a box may be too large but
    // never misses part of the arc.
    const KyGeVector3d r(arc.radius(), arc.radius(), arc.radius());
    low = arc.center() - r;
    high = arc.center() + r;
  } else {
    return false;
  }
  // Without the padding a segment along an axis would have a box of no thickness, and curves that
  // touch only within the tolerance could be left unpaired.
  const double pad = KyGeContext::gTol.equalPoint();
  box = Box(BoxPoint(low.x - pad, low.y - pad, low.z - pad),
            BoxPoint(high.x + pad, high.y + pad, high.z + pad));
  return true;
}

} // namespace

int QorStreamIntersect::intersectWith(const QorStreamIntersect& other,
                                      std::vector<KyGePoint3d>& points) const
{
  // Only curves whose boxes touch can meet: the pairs are found through an
  // index of the other's curves instead of trying every pair.
  std::vector<BoxEntry> entries;
  // Lines and rays cannot go into the index, so their positions are kept apart and tried against
  // every curve of this stream.
  std::vector<std::size_t> unbounded;
  for (std::size_t i = 0; i < other.mCurves.size(); ++i) {
    Box box;
    if (boxOf(*other.mCurves[i], box))
      entries.emplace_back(box, i);
    else
      unbounded.push_back(i);
  }
  const CurveTree tree(entries);
  std::vector<BoxEntry> hits;
  std::vector<std::size_t> candidates;
  for (const auto& curve : mCurves) {
    candidates = unbounded;
    Box box;
    if (boxOf(*curve, box)) {
      hits.clear();
      tree.query(bgi::intersects(box), std::back_inserter(hits));
      for (const BoxEntry& hit : hits)
        candidates.push_back(hit.second);
    } else {
      // An unbounded curve has to be tried against everything. The list is refilled from 0 rather
      // than added to, so the unbounded entries copied above do not appear twice.
      candidates.resize(other.mCurves.size());
      std::iota(candidates.begin(), candidates.end(), std::size_t(0));
    }
    // In the other's drawing order, as a plain walk over both would give them.
    std::sort(candidates.begin(), candidates.end());
    // With unbounded {2} and hits {3, 0} the curves are tried as 0, 2, 3, so the order of the
    // points does not depend on the layout of the tree.
    for (std::size_t j : candidates)
      qorIntersectCurves3d(*curve, *other.mCurves[j], points);
  }
  // The count includes points the caller already had in the array: 2 before and 3 found answers 5.
  return int(points.size());
}

void QorStreamIntersect::projectOnto(const KyGePlane& plane)
{
  // Needed only to tell which arcs keep their shape; the points themselves are moved by the
  // plane's closest point.
  const KyGeVector3d normal = plane.normal();
  auto onPlane = [&](const KyGePoint3d& p) { return plane.closestPointTo(p); };
  std::vector<std::unique_ptr<KyGeCurve3d>> projected;
  std::vector<KyGePoint3d> samples;
  for (auto& curve : mCurves) {
    if (curve->isKindOf(KyGe::kLineSeg3d)) {
      const auto& segment = static_cast<const KyGeLineSeg3d&>(*curve);
      const KyGePoint3d a = onPlane(segment.startPoint()), b = onPlane(segment.endPoint());
      // A segment that runs along the normal collapses to one point and is dropped.
      if (!a.isEqualTo(b))
        projected.push_back(std::make_unique<KyGeLineSeg3d>(a, b));
    } else if (curve->isKindOf(KyGe::kCircArc3d) &&
               static_cast<const KyGeCircArc3d&>(*curve).normal().isParallelTo(normal)) {
      // Only the centre of the copy moves; radius and angles hold because the arc's plane is
      // parallel to the target.
      auto arc = static_cast<const KyGeCircArc3d&>(*curve).copy();
      arc->setCenter(onPlane(arc->center()));
      projected.push_back(std::move(arc));
    } else if (curve->isKindOf(KyGe::kCircArc3d)) {
      samples.clear();
      curve->getSamplePoints(circleDeviation(KyGePoint3d::kOrigin), samples);
      // Each neighbouring pair of samples gives one segment, so 5 samples give at most 4; pairs
      // that fall together in the plane are skipped.
      for (std::size_t i = 1; i < samples.size(); ++i) {
        const KyGePoint3d a = onPlane(samples[i - 1]), b = onPlane(samples[i]);
        if (!a.isEqualTo(b))
          projected.push_back(std::make_unique<KyGeLineSeg3d>(a, b));
      }
    } else {
      // A construction line or ray: two of its points laid down.
      const KyGePoint3d base = curve->evalPoint(0);
      const KyGeVector3d along = curve->derivAt(0, 1);
      const KyGePoint3d a = onPlane(base), b = onPlane(base + along);
      // A direction along the normal leaves no direction in the plane, so the curve disappears.
      if (a.isEqualTo(b))
        continue;
      if (curve->isKindOf(KyGe::kRay3d))
        projected.push_back(std::make_unique<KyGeRay3d>(a, b));
      else
        projected.push_back(std::make_unique<KyGeLine3d>(a, b));
    }
  }
  // The old curves are read until the loop ends and destroyed here, so pointers taken from
  // curves() earlier no longer hold.
  mCurves = std::move(projected);
}

void QorStreamIntersect::drawEntity(const KyDbEntity* entity, bool pushProperties)
{
  if (!entity || KyDbMText::cast(entity) || KyDbPoint::cast(entity))
    return;
  if (KyDbHatch::cast(entity) && !qorHatchSelectionMarkers())
    return;
  QorStreamKymo::drawEntity(entity, pushProperties);
}

bool QorStreamIntersect::drawsHatching() const
{
  return qorHatchSelectionMarkers();
}

bool QorStreamIntersect::otherSubentity() const
{
  const std::intptr_t current = currentSelectionMarker();
  // Geometry is refused only when both markers are set and differ: a stream for marker 5 drops
  // marker 7 but keeps geometry drawn under marker 0.
  return familyGeometry() && mSelectionMarker != 0 && current != 0 && current != mSelectionMarker;
}

void QorStreamIntersect::circArcPrimitive(const KyGeCircArc3d& arc)
{
  // The arc belongs to the caller, so the stream keeps its own copy.
  if (!otherSubentity())
    mCurves.push_back(arc.copy());
}

void QorStreamIntersect::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (!otherSubentity() && !from.isEqualTo(to))
    mCurves.push_back(std::make_unique<KyGeLineSeg3d>(from, to));
}

void QorStreamIntersect::xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second)
{
  if (!first.isEqualTo(second))
    mCurves.push_back(std::make_unique<KyGeLine3d>(first, second));
}

void QorStreamIntersect::rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through)
{
  if (!base.isEqualTo(through))
    mCurves.push_back(std::make_unique<KyGeRay3d>(base, through));
}
