// QorRoofEdges.cpp - roof edges and the plate outline: segments, faces,
// arcs cut into facets, matching, closing and drawing.
#include "QorRoofEdges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyGePoint3d.h"
#include "QorStreamKymo.h"

namespace {

// The top of the slope range, the slope a gable stores and the value `isGable` measures against,
// so `setGable` passes the range check exactly at its limit.
constexpr double kRoofRightAngle = std::numbers::pi / 2.0;
/// What a new roof starts with: 30 degrees from a plate at 0.
constexpr double kRoofDefaultSlope = std::numbers::pi / 6.0;

bool roofPointIsFinite(const KyGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool roofSlopeInRange(double slope)
{
  return std::isfinite(slope) && slope >= 0.0 && slope <= kRoofRightAngle;
}

/// Face 1 starts above face 0 and rises no steeper: steeper, it would lie
/// below face 0 at the eave and the edge's surface would not be one envelope.
bool roofFacesFit(const std::vector<QorRoofFaceSpec>& faces)
{
  // The size check comes first: what follows reads `faces[0]`, and `faces[1]` unless there is just
  // one face. A single face may be level or upright.
  if (faces.empty() || static_cast<int>(faces.size()) > QorRoofEdge::kMaxFaces)
    return false;
  for (const QorRoofFaceSpec& face : faces)
    if (!std::isfinite(face.height) || !roofSlopeInRange(face.slope))
      return false;
  if (faces.size() == 1)
    return true;
  // The plate slope lies strictly between level and upright because face 1 begins (upper - plate)
  // / tan(slope) inward, and that needs a tangent neither 0 nor unbounded. Plate 0, upper 1000 and
  // 30 degrees put the start of face 1 about 1732 in from the plate line.
  const QorRoofFaceSpec& plate = faces[0];
  const QorRoofFaceSpec& upper = faces[1];
  return upper.height > plate.height && upper.slope <= plate.slope &&
         plate.slope < kRoofRightAngle - QorRoofEdge::kGableTolerance && plate.slope > 0.0;
}

double roofDistanceToSegment(const KyGePoint2d& p, const KyGePoint2d& a, const KyGePoint2d& b)
{
  const KyGeVector2d ab = b - a;
  // The parameter is clamped so that a point past an end is measured to that end: for (0,0)-(10,0)
  // and the point (13,4), t is 1.3, cut to 1, and the distance is 5. A segment of no length keeps
  // t at 0 and measures to `a`.
  const double lengthSqrd = ab.lengthSqrd();
  const double t =
      lengthSqrd > 0.0 ? std::clamp((p - a).dotProduct(ab) / lengthSqrd, 0.0, 1.0) : 0.0;
  return (p - (a + ab * t)).length();
}

} // namespace

QorRoofEdge::QorRoofEdge() : mFaces{{0.0, kRoofDefaultSlope}} {}

// Stores the points unchecked, as the arc constructor does its bulge; `isValid` tells whether they
// make an edge. Face 0 exists from the start, as the face setters change faces and do not add the
// first.
QorRoofEdge::QorRoofEdge(const KyGePoint2d& start, const KyGePoint2d& end)
    : mStart(start), mEnd(end), mFaces{{0.0, kRoofDefaultSlope}}
{
}

QorRoofEdge::QorRoofEdge(const KyGePoint2d& start, const KyGePoint2d& end, double bulge)
    : QorRoofEdge(start, end)
{
  mBulge = bulge;
}

Kymo::ErrorStatus QorRoofEdge::setSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                                          double tol)
{
  // `!(tol >= 0.0)` refuses a tolerance that is not a number as well as a negative one.
  if (!roofPointIsFinite(start) || !roofPointIsFinite(end) || !(tol >= 0.0) ||
      (end - start).length() <= tol)
    return Kymo::eInvalidInput;
  mStart = start;
  mEnd = end;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRoofEdge::setBulge(double bulge)
{
  // A bulge of 1 is a half circle; beyond, the arc would turn back on itself.
  if (!std::isfinite(bulge) || std::abs(bulge) >= 1.0)
    return Kymo::eInvalidInput;
  mBulge = bulge;
  return Kymo::eOk;
}

bool QorRoofEdge::isValid(double tol) const
{
  // Repeats the limits of the setters, because the constructors and `fields` write the members
  // without them.
  return roofPointIsFinite(mStart) && roofPointIsFinite(mEnd) && (mEnd - mStart).length() > tol &&
         std::isfinite(mBulge) && std::abs(mBulge) < 1.0 && std::isfinite(mOverhang) &&
         mOverhang >= 0.0 && mSegmentCount >= 1 && mSegmentCount <= kMaxSegments &&
         roofFacesFit(mFaces);
}

bool QorRoofEdge::isGable() const
{
  // Only face 0 is looked at: `roofFacesFit` keeps the plate slope of a double-slope edge more
  // than the tolerance below upright, so a valid gable has one face.
  return std::abs(faceSlope(0) - kRoofRightAngle) <= kGableTolerance;
}

double QorRoofEdge::faceHeight(int face) const
{
  return face >= 0 && face < faceCount() ? mFaces[static_cast<std::size_t>(face)].height : 0.0;
}

double QorRoofEdge::faceSlope(int face) const
{
  return face >= 0 && face < faceCount() ? mFaces[static_cast<std::size_t>(face)].slope : 0.0;
}

Kymo::ErrorStatus QorRoofEdge::setFaces(std::vector<QorRoofFaceSpec> faces)
{
  if (!roofFacesFit(faces))
    return Kymo::eInvalidInput;
  mFaces = std::move(faces);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRoofEdge::setFace(int face, double height, double slope)
{
  if (face < 0 || face >= faceCount())
    return Kymo::eInvalidIndex;
  // The change is made on a copy and the faces are checked together, so a refusal leaves the edge
  // untouched. With faces at 0 and 1000, raising face 0 to 1500 is refused; `setSlopes` moves both
  // at once.
  std::vector<QorRoofFaceSpec> faces = mFaces;
  faces[static_cast<std::size_t>(face)] = {height, slope};
  return setFaces(std::move(faces));
}

Kymo::ErrorStatus QorRoofEdge::setFaceHeight(int face, double height)
{
  // A wrong index reads as slope 0 here, which does no harm: `setFace` tests the index before it
  // uses the value.
  return setFace(face, height, faceSlope(face));
}

Kymo::ErrorStatus QorRoofEdge::setFaceSlope(int face, double slope)
{
  return setFace(face, faceHeight(face), slope);
}

Kymo::ErrorStatus QorRoofEdge::setFaceCount(int count)
{
  if (count < 1 || count > kMaxFaces)
    return Kymo::eInvalidInput;
  std::vector<QorRoofFaceSpec> faces = mFaces;
  // From 0 at 30 degrees the new face starts at 1000 at 15 degrees. A level or upright face 0
  // cannot carry a second one, so `setFaces` then refuses and the edge keeps its one face.
  if (count == 2 && faces.size() == 1)
    faces.push_back({faces[0].height + 1000.0, faces[0].slope / 2.0});
  faces.resize(static_cast<std::size_t>(count));
  return setFaces(std::move(faces));
}

Kymo::ErrorStatus QorRoofEdge::setGable(double plateHeight)
{
  return setFaces({{plateHeight, kRoofRightAngle}});
}

Kymo::ErrorStatus QorRoofEdge::setSlopes(double plateHeight, double plateSlope, double upperHeight,
                                         double upperSlope, bool doubleSlope, double tol)
{
  if (!doubleSlope)
    return setFaces({{plateHeight, plateSlope}});
  // Stricter than `setFaces`, which accepts any rise above 0; written negated so that a height
  // that is not a number is refused too.
  if (!(upperHeight - plateHeight > tol))
    return Kymo::eInvalidInput;
  return setFaces({{plateHeight, plateSlope}, {upperHeight, upperSlope}});
}

Kymo::ErrorStatus QorRoofEdge::setUpperHeight(double height)
{
  if (!isDoubleSlope())
    return Kymo::eNotApplicable;
  return setFaceHeight(1, height);
}

Kymo::ErrorStatus QorRoofEdge::setUpperSlope(double slope)
{
  if (!isDoubleSlope())
    return Kymo::eNotApplicable;
  return setFaceSlope(1, slope);
}

Kymo::ErrorStatus QorRoofEdge::setOverhang(double overhang)
{
  if (!std::isfinite(overhang) || overhang < 0.0)
    return Kymo::eInvalidInput;
  mOverhang = overhang;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorRoofEdge::setSegmentCount(int count)
{
  if (count < 1 || count > kMaxSegments)
    return Kymo::eInvalidInput;
  mSegmentCount = count;
  return Kymo::eOk;
}

double QorRoofEdge::getCurveDistance() const
{
  // Signed rise of the arc: a chord of 10000 with bulge 0.5 gives 2500. `setSegment` keeps the
  // bulge, so this distance scales with the chord when the ends move.
  return mBulge * (mEnd - mStart).length() / 2.0;
}

Kymo::ErrorStatus QorRoofEdge::setCurveDistance(double distance)
{
  const double halfChord = (mEnd - mStart).length() / 2.0;
  if (!std::isfinite(distance) || halfChord <= 0.0)
    return Kymo::eInvalidInput;
  // The inverse of `getCurveDistance`; a distance of half the chord would be bulge 1, which
  // `setBulge` refuses.
  return setBulge(distance / halfChord);
}

std::vector<KyGePoint2d> QorRoofEdge::facetPoints() const
{
  if (!isArc())
    return {mStart, mEnd};
  const KyGeVector2d chord = mEnd - mStart;
  const double length = chord.length();
  const KyGeVector2d left = chord.perpVector() / length;
  const KyGePoint2d middle = mStart + chord / 2.0;
  // The centre lies left of the chord for a positive bulge and right for a negative one. Chord
  // 10000 and bulge 0.5 put it 3750 to the left with radius 6250, so the arc's middle is 2500 to
  // the right. The division needs a bulge other than 0, which the line case above has taken out.
  const KyGePoint2d center = middle + left * (length * (1.0 - mBulge * mBulge) / (4.0 * mBulge));
  const double radius = (mStart - center).length();
  const double from = std::atan2(mStart.y - center.y, mStart.x - center.x);
  const double sweep = 4.0 * std::atan(mBulge);
  std::vector<KyGePoint2d> points{mStart};
  for (int i = 1; i < mSegmentCount; ++i) {
    const double angle = from + sweep * i / mSegmentCount;
    points.push_back(center + KyGeVector2d(std::cos(angle), std::sin(angle)) * radius);
  }
  // Both ends are the stored points and not computed ones, so neighbouring edges meet without
  // rounding gaps. N segments give N + 1 points.
  points.push_back(mEnd);
  return points;
}

double QorRoofEdge::distanceTo(const KyGePoint2d& point) const
{
  const std::vector<KyGePoint2d> points = facetPoints();
  double nearest = INFINITY;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    nearest = std::min(nearest, roofDistanceToSegment(point, points[i], points[i + 1]));
  return nearest;
}

void QorRoofEdge::updateFrom(const QorRoofEdge& before)
{
  mFaces = before.mFaces;
  mOverhang = before.mOverhang;
  mSegmentCount = before.mSegmentCount;
}

Kymo::ErrorStatus QorRoofEdge::matchLine(const KyGePoint2d& start, const KyGePoint2d& end,
                                         double tol) const
{
  // Bulge 0 compares the curve distance with 0, so an arc flatter than `tol` matches a line as
  // well.
  return matchArc(start, end, 0.0, tol);
}

Kymo::ErrorStatus QorRoofEdge::matchArc(const KyGePoint2d& start, const KyGePoint2d& end,
                                        double bulge, double tol) const
{
  // Either way round: an outline traced the other way lies on it as well.
  const bool along = (start - mStart).length() <= tol && (end - mEnd).length() <= tol &&
                     std::abs(getCurveDistance() - bulge * (end - start).length() / 2.0) <= tol;
  // Traced the other way, the same arc has the opposite bulge, hence the sum: 500 and -500 cancel.
  // Comparing distances and not bulges keeps `tol` a length.
  const bool against = (start - mEnd).length() <= tol && (end - mStart).length() <= tol &&
                       std::abs(getCurveDistance() + bulge * (end - start).length() / 2.0) <= tol;
  return along || against ? Kymo::eOk : Kymo::eNotApplicable;
}

void QorRoofEdges::setDefault()
{
  mEdges.clear();
  // Counter-clockwise, so `area` is positive; the modulo brings the last edge back to the first
  // corner.
  const KyGePoint2d corners[] = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
  for (int i = 0; i < 4; ++i)
    append(QorRoofEdge(corners[i], corners[(i + 1) % 4]));
}

const QorRoofEdge* QorRoofEdges::at(int i) const
{
  return i >= 0 && i < count() ? &mEdges[static_cast<std::size_t>(i)] : nullptr;
}

QorRoofEdge* QorRoofEdges::at(int i)
{
  return i >= 0 && i < count() ? &mEdges[static_cast<std::size_t>(i)] : nullptr;
}

std::vector<KyGePoint2d> QorRoofEdges::ring() const
{
  std::vector<KyGePoint2d> points;
  points.reserve(mEdges.size());
  // A closed outline does not repeat its first point; an open one lacks its last, which
  // `lastPoint` gives. Arcs add no points between their ends.
  for (const QorRoofEdge& edge : mEdges)
    points.push_back(edge.startPoint());
  return points;
}

KyGePoint2d QorRoofEdges::lastPoint() const
{
  return mEdges.empty() ? KyGePoint2d() : mEdges.back().endPoint();
}

void QorRoofEdges::append(QorRoofEdge edge)
{
  edge.setIndex(count() + 1);
  mEdges.push_back(std::move(edge));
}

Kymo::ErrorStatus QorRoofEdges::removeLastEdge()
{
  if (mEdges.empty())
    return Kymo::eInvalidIndex;
  mEdges.pop_back();
  return Kymo::eOk;
}

bool QorRoofEdges::isValid(bool closed, double tol) const
{
  for (std::size_t i = 0; i < mEdges.size(); ++i) {
    if (!mEdges[i].isValid(tol))
      return false;
    if (i > 0 && (mEdges[i].startPoint() - mEdges[i - 1].endPoint()).length() > tol)
      return false;
  }
  if (!closed)
    return true;
  // An outline without edges passes when it may be open, but not here. The area is that of the
  // facets, so it counts the bulge of arcs.
  return mEdges.size() >= 3 && (lastPoint() - basePoint()).length() <= tol &&
         std::abs(area()) > tol * tol;
}

Kymo::ErrorStatus QorRoofEdges::buildClosed(const QorRoofEdge& templateEdge, double tol)
{
  if (mEdges.size() < 2 || !isValid(false, tol))
    return Kymo::eInvalidInput;
  if ((lastPoint() - basePoint()).length() <= tol)
    return Kymo::eOk;
  // A copy, so the template may be an edge of this very outline: it is not read again once
  // `append` can move the storage.
  QorRoofEdge closing = templateEdge;
  if (auto es = closing.setSegment(lastPoint(), basePoint(), tol); es != Kymo::eOk)
    return es;
  // The template may be an arc, but the closing edge is a straight line.
  closing.setBulge(0.0);
  append(std::move(closing));
  return Kymo::eOk;
}

void QorRoofEdges::finish(double tol)
{
  std::erase_if(mEdges, [&](const QorRoofEdge& edge) {
    return (edge.endPoint() - edge.startPoint()).length() <= tol;
  });
  // Runs after the erase, so an edge behind a dropped one starts at the end of the last edge kept.
  // Only starts move; the first start and the last end stay, and no gap between them is closed
  // here.
  for (std::size_t i = 0; i < mEdges.size(); ++i) {
    mEdges[i].setIndex(static_cast<int>(i) + 1);
    if (i > 0)
      mEdges[i].setSegment(mEdges[i - 1].endPoint(), mEdges[i].endPoint(), 0.0);
  }
}

KyGePoint2d QorRoofEdges::basePoint() const
{
  return mEdges.empty() ? KyGePoint2d() : mEdges.front().startPoint();
}

double QorRoofEdges::area() const
{
  double twice = 0.0;
  for (const QorRoofEdge& edge : mEdges) {
    const std::vector<KyGePoint2d> points = edge.facetPoints();
    // Shoelace sum: the default square adds 0, 1e8, 1e8 and 0, halved to 1e8. It is an enclosed
    // area only once the outline is closed; `roofFacets` reverses the facets when it is negative.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      twice += points[i].x * points[i + 1].y - points[i + 1].x * points[i].y;
  }
  return twice / 2.0;
}

void QorRoofEdges::draw(QorStreamKymo& stream) const
{
  for (const QorRoofEdge& edge : mEdges) {
    // One polyline per edge, since plate heights may differ from edge to edge and each is drawn
    // level at its own.
    std::vector<KyGePoint3d> points;
    for (const KyGePoint2d& p : edge.facetPoints())
      points.emplace_back(p.x, p.y, edge.faceHeight(0));
    stream.polyline(static_cast<std::uint32_t>(points.size()), points.data());
  }
}
