// QorStreamKymoClip.cpp - the clipping road: geometry lying in a mask's
// plane is kept only where the masks on the stream's stack let it through.
// Lines and arcs are split where they cross the masks' profiles; faces lose
// the areas the masks take away.
#include <algorithm>
#include <cmath>
#include <cstdlib>

// Boost's envelope code trips a known false maybe-uninitialized warning of gcc's.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry.hpp>
#pragma GCC diagnostic pop

#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg2d.h"
#include "QorClipMask.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpMaskProfile.h"
#include "QorStreamKymo.h"

namespace bg = boost::geometry;

namespace {

using Point2 = bg::model::d2::point_xy<double>;
using Polygon2 = bg::model::polygon<Point2, false>; // counter-clockwise, closed
using Region = bg::model::multi_polygon<Polygon2>;

// Drops the height above the plane, so callers first make sure that the geometry lies in it: by
// isOn for lines and faces, by isCoplanarTo for arcs.
KyGePoint2d toPlane(const KyGeMatrix3d& worldToPlane, const KyGePoint3d& point)
{
  const KyGePoint3d local = KyGePoint3d(point).transformBy(worldToPlane);
  return {local.x, local.y};
}

KyGePoint3d fromPlane(const KyGeMatrix3d& planeToWorld, double x, double y)
{
  return KyGePoint3d(x, y, 0.0).transformBy(planeToWorld);
}

// A negative count in a face list marks a hole loop, and its size is the absolute value: -3 stands
// for three vertex indices.
std::uint32_t loopSize(std::int32_t count)
{
  return std::uint32_t(std::labs(long(count)));
}

/// The region a mask's profile covers, in another plane's coordinates: a
/// ring inside another is a hole of it, whichever way either turns.
Region maskRegion(const QorImpMaskProfile& mask, const KyGeMatrix3d& worldToPlane, double deviation)
{
  // Ring points go from the mask's plane to world and then to the target plane, so rings of masks
  // with different axes in the same plane can be combined. The profile must not be null;
  // clipShellFace checks that before it calls.
  const KyGeMatrix3d maskToPlane = worldToPlane * mask.planeToWorld();
  Region covered, merged;
  for (int r = 0; r < mask.profile()->numRings(); ++r) {
    QorGeSampleRequest request;
    request.deviation = deviation;
    mask.profile()->ringAt(r)->getSamplePoints(request);
    // Fewer than three samples enclose no area, so such a ring adds nothing to the region.
    if (request.points.size() < 3)
      continue;
    Polygon2 polygon;
    for (const KyGePoint2d& p : request.points) {
      const KyGePoint3d q = KyGePoint3d(p.x, p.y, 0.0).transformBy(maskToPlane);
      bg::append(polygon.outer(), Point2(q.x, q.y));
    }
    // Closes the ring and turns it counter-clockwise as Polygon2 demands; the set operations need
    // both, and the samples promise neither.
    bg::correct(polygon);
    // Exclusive-or gives the even-odd rule. A 10 by 10 ring covers 100; a 4 by 4 ring inside it
    // leaves 84; a 1 by 1 ring inside that one adds its area again, making 85.
    bg::sym_difference(covered, polygon, merged);
    covered.swap(merged);
    merged.clear();
  }
  return covered;
}

} // namespace

// A mask judges only pieces lying in its plane: a line that merely passes
// through the plane keeps its piece there, even outside a keep-inside mask.
bool QorStreamKymo::keepsPiece(const KyGePoint3d& start, const KyGePoint3d& middle,
                               const KyGePoint3d& end) const
{
  // One mask that clips the piece is enough to drop it, and with an empty stack the piece stays.
  // The middle can speak for the whole piece because callers have split at the profile crossings
  // first; the ends lie on the profile itself and would give no clear answer.
  return std::none_of(mClipProfiles.begin(), mClipProfiles.end(), [&](const auto& clip) {
    const KyGePlane& plane = clip->mask().plane();
    return plane.isOn(start) && plane.isOn(end) && clip->clipsPoint(middle);
  });
}

// Keeps mClipParams ascending, with no new value within the tolerance of a neighbour; the list
// must already be sorted for lower_bound. With {0, 0.5, 1} and a tolerance of 0.01, 0.505 is
// dropped because of the 0.5 before it, while 0.7 goes in before 1.
void QorStreamKymo::insertClipParam(double param, double tolerance)
{
  const auto at = std::lower_bound(mClipParams.begin(), mClipParams.end(), param);
  if ((at != mClipParams.end() && *at - param <= tolerance) ||
      (at != mClipParams.begin() && param - *(at - 1) <= tolerance))
    return;
  mClipParams.insert(at, param);
}

// Appends the points of one segment to out, both ends included, in order from a to b. It does not
// clear out, so that a polyline can collect its segments in one list.
void QorStreamKymo::splitAtClipProfiles(const KyGePoint3d& a, const KyGePoint3d& b,
                                        std::vector<KyGePoint3d>& out)
{
  if (a.isEqualTo(b)) {
    out.push_back(a);
    out.push_back(b);
    return;
  }
  // Turns the point tolerance into a share of the segment's length: a tolerance of 0.001 on a
  // segment 10 long becomes 0.0001. Coincident ends have returned above, so the distance is not
  // zero here.
  const double tolerance = KyGeContext::gTol.equalPoint() / a.distanceTo(b);
  // The ends are seeded first, so a crossing very close to an end merges into it instead of making
  // a sliver.
  mClipParams.assign({0.0, 1.0});
  for (const auto& clip : mClipProfiles) {
    const QorImpMaskProfile& mask = clip->mask();
    if (!mask.profile() || !mask.plane().isOn(a) || !mask.plane().isOn(b))
      continue;
    const KyGePoint2d pa = toPlane(clip->worldToPlane(), a), pb = toPlane(clip->worldToPlane(), b);
    const KyGeVector2d along = pb - pa;
    if (along.lengthSqrd() <= 0.0)
      continue;
    mClipHits.clear();
    clip->appendCrossings(KyGeLineSeg2d(pa, pb), mClipHits);
    for (const KyGePoint2d& hit : mClipHits) {
      // The position is measured in the plane's coordinates but used on the 3D segment below; the
      // transform keeps ratios along a line, so the parameter is the same. With pa (0,0), pb
      // (10,0) and a hit at (4,0), t is 40 / 100 = 0.4.
      const double t = (hit - pa).dotProduct(along) / along.lengthSqrd();
      if (t > 0.0 && t < 1.0)
        insertClipParam(t, tolerance);
    }
  }
  for (const double t : mClipParams) {
    const KyGePoint3d p = a + (b - a) * t;
    // The end of one polyline segment is the start of the next, so the shared vertex is stored
    // once.
    if (out.empty() || !out.back().isEqualTo(p))
      out.push_back(p);
  }
}

void QorStreamKymo::splitPolylineAtClipProfiles(const KyGePoint3d* points, std::uint32_t count,
                                                bool closed, std::vector<KyGePoint3d>& out)
{
  if (!points || count == 0)
    return;
  for (std::uint32_t i = 0; i + 1 < count; ++i)
    splitAtClipProfiles(points[i], points[i + 1], out);
  if (closed && count > 1) {
    splitAtClipProfiles(points[count - 1], points[0], out);
    out.push_back(out.front());
  }
}

// Joins neighbouring visible pieces into one polyline, so a split that hides nothing does not
// break the line up. With five points and pieces seen as yes, yes, no, yes, it draws points 0 to 2
// and then points 3 to 4.
void QorStreamKymo::drawVisibleRuns(const std::vector<KyGePoint3d>& points)
{
  const std::size_t n = points.size();
  if (n < 2)
    return;
  std::size_t start = 0;
  bool open = false;
  // Piece i runs from point i to point i + 1. When piece i is hidden, the open run therefore ends
  // at point i, which makes i - start + 1 points.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool visible =
        keepsPiece(points[i], points[i] + (points[i + 1] - points[i]) * 0.5, points[i + 1]);
    if (visible && !open) {
      start = i;
      open = true;
    } else if (!visible && open) {
      polylinePrimitive(points.data() + start, std::uint32_t(i - start + 1), false,
                        kQorPointsSegments, nullptr);
      open = false;
    }
  }
  if (open)
    polylinePrimitive(points.data() + start, std::uint32_t(n - start), false, kQorPointsPlain,
                      nullptr);
}

// mClipPoints is a scratch list shared with clipPointList, and its storage is handed to
// polylinePrimitive. It must stay untouched until drawVisibleRuns is done, so a primitive must not
// lead back into either method.
void QorStreamKymo::clipSegment(const KyGePoint3d& from, const KyGePoint3d& to)
{
  mClipPoints.clear();
  splitAtClipProfiles(from, to, mClipPoints);
  drawVisibleRuns(mClipPoints);
}

void QorStreamKymo::clipPointList(const KyGePoint3d* points, std::uint32_t count, bool closed)
{
  mClipPoints.clear();
  splitPolylineAtClipProfiles(points, count, closed, mClipPoints);
  drawVisibleRuns(mClipPoints);
}

// Works like the line road, but with angles as parameters: it collects crossing angles between the
// start and end angle, then judges the pieces between neighbouring angles by their middle points.
void QorStreamKymo::clipCircularArc(const KyGeCircArc3d& arc)
{
  const double start = arc.startAng(), end = arc.endAng(), mean = (start + end) / 2;
  // An arc this small is judged as a point at its centre. Returning here also keeps the division
  // by the radius below away from zero.
  if (arc.radius() <= KyGeContext::gTol.equalPoint()) {
    if (isPointVisible(arc.center()))
      circArcPrimitive(arc);
    return;
  }
  // Arc length is radius times angle, so dividing by the radius gives the tolerance in radians:
  // 0.001 on a radius of 100 becomes 0.00001.
  const double tolerance = KyGeContext::gTol.equalPoint() / arc.radius();
  mClipParams.assign({start, end});
  const KyGePlane arcPlane(arc.center(), arc.normal());
  for (const auto& clip : mClipProfiles) {
    const QorImpMaskProfile& mask = clip->mask();
    if (!mask.profile() || !mask.plane().isCoplanarTo(arcPlane))
      continue;
    const KyGeMatrix3d planeToWorld = mask.planeToWorld();
    const KyGeMatrix3d& worldToPlane = clip->worldToPlane();
    KyGeCircArc2d arc2d;
    // Three points fix the arc in the mask's plane without regard to which way the two normals
    // face; carrying angles over would have to allow for opposite normals.
    if (arc2d.set(toPlane(worldToPlane, arc.startPoint()),
                  toPlane(worldToPlane, arc.evalPoint(mean)),
                  toPlane(worldToPlane, arc.endPoint())) != Kymo::eOk)
      continue;
    mClipHits.clear();
    clip->appendCrossings(arc2d, mClipHits);
    for (const KyGePoint2d& hit : mClipHits) {
      // Parameters on the arc run from its start angle on.
      const double t = arc.paramOf(fromPlane(planeToWorld, hit.x, hit.y));
      if (t > start && t < end)
        insertClipParam(t, tolerance);
    }
  }
  // No crossing was added to the two ends, so the arc is drawn whole and as given, not rebuilt
  // from points.
  if (mClipParams.size() == 2) {
    if (keepsPiece(arc.startPoint(), arc.evalPoint(mean), arc.endPoint()))
      circArcPrimitive(arc);
    return;
  }
  // A visible piece is rebuilt from its start, middle and end point. One that KyGeCircArc3d
  // refuses to form is left out.
  for (std::size_t i = 0; i + 1 < mClipParams.size(); ++i) {
    const double from = mClipParams[i], to = mClipParams[i + 1];
    const KyGePoint3d middle = arc.evalPoint((from + to) / 2);
    KyGeCircArc3d piece;
    if (keepsPiece(arc.evalPoint(from), middle, arc.evalPoint(to)) &&
        piece.set(arc.evalPoint(from), middle, arc.evalPoint(to)) == Kymo::eOk)
      circArcPrimitive(piece);
  }
}

void QorStreamKymo::shellEdges(const KyGePoint3d* points, std::uint32_t faceListSize,
                               const std::int32_t* faceList, const KyGiEdgeData* edgeData)
{
  const std::uint8_t* visibility = edgeData ? edgeData->visibility() : nullptr;
  if (!visibility)
    return;
  // Visibility flags are numbered straight through the loops, holes included, while i steps over
  // the counts as well. For {4,0,1,2,3,-3,4,5,6} the first loop uses flags 0 to 3 and the hole
  // flags 4 to 6.
  std::uint32_t edge = 0;
  for (std::uint32_t i = 0; i < faceListSize;) {
    const std::uint32_t n = loopSize(faceList[i]);
    for (std::uint32_t k = 0; k < n; ++k, ++edge)
      if (visibility[edge])
        line3d(points[faceList[i + 1 + k]], points[faceList[i + 1 + (k + 1) % n]]);
    i += n + 1;
  }
}

// Wraps a single loop as a shell with the face list {count, 0, 1, ...}, so it takes the same road
// as other shells. A missing visibility array is replaced by ones, so all of its edges count as
// visible.
void QorStreamKymo::oneFaceShell(const KyGePoint3d* points, std::uint32_t count,
                                 const std::uint8_t* visibility)
{
  mOneFaceList.resize(count + 1);
  mOneFaceList[0] = std::int32_t(count);
  for (std::uint32_t i = 0; i < count; ++i)
    mOneFaceList[i + 1] = std::int32_t(i);
  if (visibility)
    mOneFaceFlags.assign(visibility, visibility + count);
  else
    mOneFaceFlags.assign(count, 1);
  KyGiEdgeData edges;
  edges.setVisibility(mOneFaceFlags.data());
  shell3d(count, points, count + 1, mOneFaceList.data(), &edges, nullptr, nullptr);
}

// Draws what the masks leave of the face starting at faceIndex and returns the index of the next
// face's count, also when nothing is left, so a caller can walk the list with the result.
std::uint32_t QorStreamKymo::clipShellFace(std::uint32_t faceIndex, std::uint32_t vertexCount,
                                           const KyGePoint3d* points, std::uint32_t faceListSize,
                                           const std::int32_t* faceList,
                                           const KyGiFaceData* faceData,
                                           const KyGiVertexData* vertexData)
{
  std::uint32_t end = faceIndex + 1 + loopSize(faceList[faceIndex]);
  // Under family geometry the negative loops after a face are its holes and belong to it. With
  // {4,0,1,2,3,-3,4,5,6}, end moves from 5 to 9; otherwise it stays 5 and the negative loop is
  // taken as a face of its own.
  while (familyGeometry() && end < faceListSize && faceList[end] < 0)
    end += 1 + loopSize(faceList[end]);
  // A mask counts for a face only if all vertices, those of the holes too, lie in its plane.
  auto holdsFace = [&](const QorImpMaskProfile& mask) {
    for (std::uint32_t i = faceIndex; i < end; i += 1 + loopSize(faceList[i]))
      for (std::uint32_t k = 1; k <= loopSize(faceList[i]); ++k)
        if (!mask.plane().isOn(points[faceList[i + k]]))
          return false;
    return true;
  };
  // The first mask that holds the face just lends its plane as the common coordinate system; the
  // loop further down applies all that hold it, this one included.
  const QorImpMaskProfile* first = nullptr;
  for (const auto& clip : mClipProfiles)
    if (clip->mask().profile() && holdsFace(clip->mask())) {
      first = &clip->mask();
      break;
    }
  if (!first) {
    // The edges went through the line road already: the face goes without them.
    mFaceFlags.assign(end - faceIndex, 0);
    KyGiEdgeData hidden;
    hidden.setVisibility(mFaceFlags.data());
    // When the face is the whole shell, its arrays and its face and vertex data can go on
    // unchanged. Otherwise the face is copied with vertices renumbered from 0, and that data,
    // which is indexed for the full shell, is not passed.
    if (faceIndex == 0 && end == faceListSize) {
      shellPrimitive(vertexCount, points, faceListSize, faceList, &hidden, faceData, vertexData);
      return end;
    }
    mFacePoints.clear();
    mFaceList.clear();
    for (std::uint32_t i = faceIndex; i < end; i += 1 + loopSize(faceList[i])) {
      mFaceList.push_back(faceList[i]);
      for (std::uint32_t k = 1; k <= loopSize(faceList[i]); ++k) {
        mFaceList.push_back(std::int32_t(mFacePoints.size()));
        mFacePoints.push_back(points[faceList[i + k]]);
      }
    }
    shellPrimitive(std::uint32_t(mFacePoints.size()), mFacePoints.data(),
                   std::uint32_t(mFaceList.size()), mFaceList.data(), &hidden, nullptr, nullptr);
    return end;
  }
  // The face with its holes as a region of the first mask's plane; each mask
  // in that plane keeps what it lets through.
  const KyGeMatrix3d planeToWorld = first->planeToWorld();
  const KyGeMatrix3d worldToPlane = planeToWorld.inverse();
  Polygon2 face;
  for (std::uint32_t i = faceIndex; i < end; i += 1 + loopSize(faceList[i])) {
    auto& ring = i == faceIndex ? face.outer() : face.inners().emplace_back();
    for (std::uint32_t k = 1; k <= loopSize(faceList[i]); ++k) {
      const KyGePoint2d p = toPlane(worldToPlane, points[faceList[i + k]]);
      bg::append(ring, Point2(p.x, p.y));
    }
  }
  // The face's loops may be open and turn either way; this closes them and orients outer loop and
  // holes, which the set operations rely on.
  bg::correct(face);
  Region region{face}, result;
  const double deviation = circleDeviation(first->plane().pointOnPlane());
  // Each pass narrows what the last one left. A 10 by 10 face under a keep-inside mask over its
  // left half drops to 50; a 2 by 2 keep-outside mask within that half then leaves 46, with a
  // hole.
  for (const auto& clip : mClipProfiles) {
    const QorImpMaskProfile& mask = clip->mask();
    if (!mask.profile() || !holdsFace(mask))
      continue;
    const Region covered = maskRegion(mask, worldToPlane, deviation);
    if (mask.keepInside())
      bg::intersection(region, covered, result);
    else
      bg::difference(region, covered, result);
    region.swap(result);
    result.clear();
    if (region.empty())
      return end;
  }
  // Holes of what is left stay holes: a mask inside a face leaves a gap.
  const bool family = familyGeometry();
  // The pieces mark their holes by negative counts, which need family geometry to be read as
  // holes. The caller's setting comes back after the loop.
  setFamilyGeometry(true);
  for (const Polygon2& piece : region) {
    mFacePoints.clear();
    mFaceList.clear();
    auto addLoop = [&](const auto& ring, bool hole) {
      // A closed ring repeats its first point at the end, so a square has five points; the face
      // list wants four.
      const std::size_t n = ring.size() > 1 ? ring.size() - 1 : ring.size(); // closed rings
      mFaceList.push_back(hole ? -std::int32_t(n) : std::int32_t(n));
      for (std::size_t k = 0; k < n; ++k) {
        mFaceList.push_back(std::int32_t(mFacePoints.size()));
        mFacePoints.push_back(fromPlane(planeToWorld, ring[k].x(), ring[k].y()));
      }
    };
    addLoop(piece.outer(), false);
    for (const auto& inner : piece.inners())
      addLoop(inner, true);
    shellPrimitive(std::uint32_t(mFacePoints.size()), mFacePoints.data(),
                   std::uint32_t(mFaceList.size()), mFaceList.data(), nullptr, nullptr, nullptr);
  }
  setFamilyGeometry(family);
  return end;
}

// Edges of the cell at row r, column c, in the order of clipMesh's corners: along row r, along
// column c + 1, along row r + 1, along column c. Row edges are numbered first, then column edges
// column by column. For 3 rows and 4 columns there are 9 row edges, and cell (1, 2) gets {5, 16,
// 8, 14}.
std::array<std::size_t, 4> qorMeshCellEdges(std::uint32_t rows, std::uint32_t columns,
                                            std::uint32_t r, std::uint32_t c)
{
  const std::size_t rowEdges = std::size_t(rows) * (columns - 1);
  return {r * (columns - 1) + c, rowEdges + (c + 1) * (rows - 1) + r, (r + 1) * (columns - 1) + c,
          rowEdges + c * (rows - 1) + r};
}

// Sends each cell as a four-cornered shell of its own, so a mesh needs no clipping code besides
// that of shells. An edge between two cells goes out with both, under the same flag.
void QorStreamKymo::clipMesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                             const KyGiEdgeData* edgeData)
{
  if (!points || rows < 2 || columns < 2)
    return;
  const std::uint8_t* visibility = edgeData ? edgeData->visibility() : nullptr;
  auto flag = [&](std::size_t edge) -> std::uint8_t { return visibility ? visibility[edge] : 1; };
  static const std::int32_t kCell[5] = {4, 0, 1, 2, 3};
  for (std::uint32_t r = 0; r + 1 < rows; ++r)
    for (std::uint32_t c = 0; c + 1 < columns; ++c) {
      const KyGePoint3d cell[4] = {points[r * columns + c], points[r * columns + c + 1],
                                   points[(r + 1) * columns + c + 1],
                                   points[(r + 1) * columns + c]};
      const std::array<std::size_t, 4> at = qorMeshCellEdges(rows, columns, r, c);
      std::uint8_t flags[4] = {flag(at[0]), flag(at[1]), flag(at[2]), flag(at[3])};
      KyGiEdgeData edges;
      edges.setVisibility(flags);
      shell3d(4, cell, 5, kCell, &edges, nullptr, nullptr);
    }
}

// A boundary that makes no mask is refused, but its pop is still owed.
void QorStreamKymo::pushClipBoundary(const KyGiClipBoundary* boundary)
{
  pushClipProfile(boundaryMask(boundary));
}

std::unique_ptr<QorImpMaskProfile> QorStreamKymo::boundaryMask(const KyGiClipBoundary* boundary)
{
  if (!boundary || boundary->points.empty())
    return nullptr;
  std::vector<KyGePoint2d> corners = boundary->points;
  // Two points are opposite corners of a rectangle, given in either order: (5,1) and (2,4) become
  // (5,1), (2,1), (2,4), (5,4).
  if (corners.size() == 2) {
    const double minX = std::min(corners[0].x, corners[1].x);
    const double maxX = std::max(corners[0].x, corners[1].x);
    const double minY = std::min(corners[0].y, corners[1].y);
    const double maxY = std::max(corners[0].y, corners[1].y);
    corners = {{maxX, minY}, {minX, minY}, {minX, maxY}, {maxX, maxY}};
  }
  auto profile = std::make_unique<QorGeProfile>();
  if (profile->addRing(std::make_unique<QorGeRing>(corners)) != Kymo::eOk)
    return nullptr;
  // Drawn before pushClipBoundary pushes the new mask, so the outline is not judged by its own
  // mask. It also comes before the plane is checked, so a boundary refused below may already have
  // been drawn.
  if (boundary->drawBoundary) {
    if (pushModelTransform(boundary->xToClipSpace) == Kymo::eOk)
      profile->draw(*this);
    popModelTransform();
  }
  auto mask = std::make_unique<QorImpMaskProfile>();
  KyGePlane plane;
  // The profile is moved into the mask last; a refusal at an earlier step returns null, and both
  // objects are freed by their unique_ptr.
  if (plane.set(boundary->point, boundary->normal) != Kymo::eOk ||
      mask->setPlane(plane) != Kymo::eOk || mask->setKeepInside(true) != Kymo::eOk ||
      mask->setProfile(std::move(profile)) != Kymo::eOk)
    return nullptr;
  return mask;
}

void QorStreamKymo::popClipBoundary()
{
  popClipProfile();
}
