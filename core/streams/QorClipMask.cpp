// QorClipMask.cpp - edge index of a clipping mask: crossings and point
// classification that look only at the edges whose boxes the query meets.
#include "QorClipMask.h"

#include <cmath>
#include <span>

#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyGeCircArc2d.h"
#include "KyGeCurve2d.h"
#include "QorGeCompCurve2d.h"
#include "QorGeExtents.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"

namespace bgi = boost::geometry::index;

// Named outside the file's own namespace: the index type of the class is made of them.
using QorClipMaskPoint = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
using QorClipMaskBox = boost::geometry::model::box<QorClipMaskPoint>;
using QorClipMaskTree =
    bgi::rtree<std::pair<QorClipMaskBox, const QorGeSegment2d*>, bgi::rstar<16>>;

namespace {

// Read anew at each call, whereas the indexed boxes keep the padding of the tolerance that held
// when the mask was built.
double tolerance()
{
  return KyGeContext::gTol.equalPoint();
}

bool isNear(double a, double b)
{
  return std::abs(a - b) <= tolerance();
}

} // namespace

// A struct of its own and not an alias, because the header can declare a nested struct ahead but
// not an alias. The inherited constructors allow the packed build from a range.
struct QorClipMask::Edges : QorClipMaskTree {
  using QorClipMaskTree::QorClipMaskTree;
};

// Takes over the mask, which must not be null. Members are initialised in the order the class
// declares them, so mMask is filled before the matrix is read from it; the parameter is empty by
// then. Without a profile the index stays empty.
QorClipMask::QorClipMask(std::unique_ptr<QorImpMaskProfile> mask)
    : mMask(std::move(mask)), mWorldToPlane(mMask->planeToWorld().inverse()),
      mEdges(std::make_unique<Edges>())
{
  const QorGeProfile* profile = mMask->profile();
  if (!profile)
    return;
  const double tol = tolerance();
  std::vector<Edges::value_type> edges;
  for (int r = 0; r < profile->numRings(); ++r) {
    const QorGeRing& ring = *profile->ringAt(r);
    for (int s = 0; s < ring.numSegments(); ++s) {
      // The index only borrows the segments, so the profile must keep them in place as long as the
      // mask is used.
      const QorGeSegment2d* segment = ring.segmentAt(s);
      const QorGeExtents2d e = segment->extents();
      // An edge parallel to an axis has a box without thickness. Padded by a tolerance of 0.001,
      // an edge along y = 0 covers -0.001 to 0.001, and queries that just touch it still find it.
      edges.emplace_back(
          QorClipMaskBox(QorClipMaskPoint(e.minPoint().x - tol, e.minPoint().y - tol),
                         QorClipMaskPoint(e.maxPoint().x + tol, e.maxPoint().y + tol)),
          segment);
    }
  }
  // Built from the whole range at once: packed, in O(m log m).
  *mEdges = Edges(edges.begin(), edges.end());
}

// Defined here because deleting the index needs the complete Edges type, which the header does not
// have.
QorClipMask::~QorClipMask() = default;

// Adds to what the list already holds. The hits come in the index's order, not along the curve,
// and a vertex shared by two edges may be given by both.
void QorClipMask::appendCrossings(const KyGeCurve2d& curve, std::vector<KyGePoint2d>& hits) const
{
  QorGeExtents2d e;
  qorGetCurveBox2d(curve, e);
  // Left unpadded, since the boxes in the index already carry the tolerance.
  const QorClipMaskBox box(QorClipMaskPoint(e.minPoint().x, e.minPoint().y),
                           QorClipMaskPoint(e.maxPoint().x, e.maxPoint().y));
  for (auto it = mEdges->qbegin(bgi::intersects(box)); it != mEdges->qend(); ++it) {
    int count = 0;
    KyGePoint2d p[2];
    if (!it->second->intersectWith(curve, count, p[0], p[1]))
      continue;
    for (int k = 0; k < count && k < 2; ++k)
      hits.push_back(p[k]);
  }
}

bool QorClipMask::clipsPoint(const KyGePoint3d& point) const
{
  // A point off the mask's plane is not clipped. The profile check must come before
  // classifyPoint(), which reads the profile unasked.
  if (!mMask->profile() || !mMask->plane().isOn(point))
    return false;
  // transformBy() changes the point it is called on, hence the copy.
  const KyGePoint3d local = KyGePoint3d(point).transformBy(mWorldToPlane);
  return mMask->clipsClassified(classifyPoint(KyGePoint2d(local.x, local.y)));
}

// Counts crossings by the even-odd rule: a point in a hole of a ring meets the hole's edge and the
// outer edge, two crossings, and is outside. The next direction is tried only when a ray gives no
// clear count. The profile must exist.
int QorClipMask::classifyPoint(const KyGePoint2d& point) const
{
  const QorGeProfile& profile = *mMask->profile();
  // Points off the edges' bounds are answered by the profile's box at once
  // (the rays below reach out of the bounds only from within them); points
  // whose every axis ray meets a vertex, grazes an arc or starts on an edge
  // go the profile's own, slower way.
  if (!isWithinBounds(point))
    return profile.classifyPoint(point);
  for (const KyGeVector2d& direction :
       {KyGeVector2d::kXAxis, KyGeVector2d::kYAxis, -KyGeVector2d::kXAxis, -KyGeVector2d::kYAxis})
    if (const std::optional<int> crossings = countRayCrossings(point, direction))
      return *crossings % 2 ? QorGeProfile::kInside : QorGeProfile::kOutside;
  return profile.classifyPoint(point);
}

bool QorClipMask::isWithinBounds(const KyGePoint2d& point) const
{
  // An empty index has no meaningful bounds; answering false here also keeps countRayCrossings()
  // from asking for them.
  if (mEdges->empty())
    return false;
  const QorClipMaskBox bounds = mEdges->bounds();
  return point.x >= bounds.min_corner().get<0>() && point.x <= bounds.max_corner().get<0>() &&
         point.y >= bounds.min_corner().get<1>() && point.y <= bounds.max_corner().get<1>();
}

std::optional<int> QorClipMask::countRayCrossings(const KyGePoint2d& point,
                                                  const KyGeVector2d& direction) const
{
  const double tol = tolerance();
  // Along the ray and across it: a point's place is along * direction + across * side.
  const KyGeVector2d side(-direction.y, direction.x);
  // With direction (0, 1) the side is (-1, 0), so the point (3, 5) lies at 5 along and -3 across.
  // The direction must have unit length for these to be distances.
  const auto along = [&](const KyGePoint2d& p) { return p.asVector().dotProduct(direction); };
  const auto across = [&](const KyGePoint2d& p) { return p.asVector().dotProduct(side); };
  const double from = along(point), level = across(point);
  const QorClipMaskBox bounds = mEdges->bounds();
  // Width plus height plus 1 leads out of the bounds from any point within: bounds of 4 by 3 give
  // a ray of 8.
  const KyGePoint2d far =
      point + direction * (bounds.max_corner().get<0>() - bounds.min_corner().get<0>() +
                           bounds.max_corner().get<1>() - bounds.min_corner().get<1>() + 1.0);
  const QorClipMaskBox ray(
      QorClipMaskPoint(std::min(point.x, far.x) - tol, std::min(point.y, far.y) - tol),
      QorClipMaskPoint(std::max(point.x, far.x) + tol, std::max(point.y, far.y) + tol));
  int crossings = 0;
  for (auto it = mEdges->qbegin(bgi::intersects(ray)); it != mEdges->qend(); ++it) {
    const QorGeSegment2d& edge = *it->second;
    const KyGePoint2d a = edge.startPoint(), b = edge.endPoint();
    const auto meetsRay = [&](const KyGePoint2d& p) {
      return isNear(across(p), level) && along(p) >= from - tol;
    };
    // A vertex on the ray belongs to two edges and may be a crossing or a mere touch, so no count
    // is given. Vertices behind the start do not matter.
    if (meetsRay(a) || meetsRay(b))
      return std::nullopt;
    double hits[2];
    int count = 0;
    if (edge.isLine()) {
      // Signed distances of the ends from the ray's line; opposite signs mean that the edge
      // crosses it. With 2 and -1 the crossing lies two thirds of the way from a to b.
      const double ca = across(a) - level, cb = across(b) - level;
      if (ca * cb < 0.0)
        hits[count++] = along(a) + ca / (ca - cb) * (along(b) - along(a));
    } else if (const KyGeCircArc2d* arc = edge.circularArc()) {
      const double offset = level - across(arc->center()), r = arc->radius();
      if (isNear(std::abs(offset), r))
        return std::nullopt;
      if (std::abs(offset) > r)
        continue;
      // Half the chord that the ray's line cuts from the full circle: radius 5 and offset 3 give 4
      // to either side of the centre. isOn() then drops hits outside the arc's own span.
      const double half = std::sqrt(r * r - offset * offset), middle = along(arc->center());
      for (const double t : {middle - half, middle + half})
        if (arc->isOn(KyGePoint2d::kOrigin + direction * t + side * level))
          hits[count++] = t;
    } else {
      // Other kinds of curve are not counted here and leave the answer to the profile.
      return std::nullopt;
    }
    for (const double t : std::span(hits, std::size_t(count))) {
      // A hit at the start means that the point lies on the edge, where parity says nothing. Hits
      // behind the start are passed over below.
      if (isNear(t, from))
        return std::nullopt;
      crossings += t > from ? 1 : 0;
    }
  }
  return crossings;
}
