// QorGeCompCurve2dQueries.cpp - positions, distances, sub-curves, vertices
// and sampling along composite curves.
#include <algorithm>
#include <cmath>

#include "KyGeCircArc2d.h"
#include "QorDbAccessUtils.h"
#include "QorGeCompCurve2d.h"
#include "QorGeCurveEdit.h"
#include "QorGeCurveSampling.h"
#include "QorGeTolerance.h"

namespace {

// Parameters within this absolute distance count as equal, whatever the width of the segment's
// parameter range.
constexpr double kParamTol = 1e-8;
// Starting value of the nearest-segment search in rotateStartTo: a segment at this distance or
// beyond cannot win.
constexpr double kFarAway = 99999999999.0;
constexpr int kLineStartKind = 22, kArcPointKind = 10, kEndKind = 0;

/// The largest sample count so far: arrays are sized up front to it.
std::size_t gLargestSample = 8;

bool near(double a, double b)
{
  return std::abs(a - b) <= kParamTol;
}

std::unique_ptr<QorGeSegment2d> cloneOf(const QorGeSegment2d& segment)
{
  // The cast relies on clone() handing back a QorGeSegment2d; the unique_ptr takes ownership of
  // it.
  return std::unique_ptr<QorGeSegment2d>(static_cast<QorGeSegment2d*>(segment.clone()));
}

/// Capacity only ever grows: what the caller's array holds is kept.
template <class T> void reserveFor(std::vector<T>* values)
{
  // A null pointer stands for an array the caller did not ask for.
  if (values)
    values->reserve(std::max(values->capacity(), gLargestSample));
}

} // namespace

void QorGeCompCurve2d::getTangentAt(KyGeVector2d& tangent, int index, double param) const
{
  tangent = segmentAt(index)->tangentAt(param);
}

// Adds up segment lengths from the chosen end until the sum reaches the distance, then steps back
// by the surplus inside that segment. With lengths 4 and 6 and distance 7 from the start, the sum
// is 10 and the point lies 3 before the end of segment 1. An empty curve, or a distance beyond the
// total, returns false with index -1 and param 0.
bool QorGeCompCurve2d::getParamAtDistance(double distance, int& index, double& param,
                                          bool preferNext, bool fromStart) const
{
  index = -1;
  param = 0.0;
  const int n = numSegments();
  if (n == 0 || distance < -KyGeContext::gTol.equalPoint())
    return false;
  double sum = 0.0;
  for (int k = 0; k < n; ++k) {
    const int i = fromStart ? k : n - 1 - k;
    const QorGeSegment2d& s = *segmentAt(i);
    sum += s.length();
    if (sum < distance)
      continue;
    double lower = 0.0, upper = 0.0;
    s.getParamRange(lower, upper);
    index = i;
    if (fromStart) {
      param = s.paramAtLength(upper, sum - distance, false);
      // A distance that falls on a joint is first found on the segment before it, at its upper
      // parameter. With lengths 4 and 6, distance 4 gives segment 0; preferNext turns that into
      // the lower parameter of segment 1. The last segment keeps its end, even on a closed curve.
      if (near(param, upper) && preferNext && i + 1 < n) {
        index = i + 1;
        segmentAt(index)->getParamRange(param, upper);
      }
    } else {
      param = s.paramAtLength(lower, sum - distance, true);
      // Walking from the end meets a joint at the lower parameter of the later segment, so here it
      // is the absence of preferNext that moves the result.
      if (near(param, lower) && !preferNext && i > 0) {
        index = i - 1;
        segmentAt(index)->getParamRange(lower, param);
      }
    }
    return true;
  }
  return false;
}

// The first segment in walking order that holds the point decides, so where the curve meets itself
// the result depends on fromStart. A point on no segment gives 0.0, as a point at the starting end
// does.
double QorGeCompCurve2d::getDistanceAtPoint(const KyGePoint2d& point, bool fromStart) const
{
  const int n = numSegments();
  double sum = 0.0;
  for (int k = 0; k < n; ++k) {
    const int i = fromStart ? k : n - 1 - k;
    const QorGeSegment2d& s = *segmentAt(i);
    if (!s.isOn(point)) {
      sum += s.length();
      continue;
    }
    double lower = 0.0, upper = 0.0;
    s.getParamRange(lower, upper);
    const double t = s.paramOf(point);
    return sum + (fromStart ? s.lengthBetween(lower, t) : s.lengthBetween(t, upper));
  }
  return 0.0;
}

double QorGeCompCurve2d::getDistanceAtParam(int index, double param, bool fromStart) const
{
  if (index < 0 || index >= numSegments())
    return 0.0;
  double sum = 0.0;
  // Sums the whole segments between the chosen end and index: for index 1 of three, that is
  // segment 0 from the start or segment 2 from the end.
  for (int i = fromStart ? 0 : index + 1; i < (fromStart ? index : numSegments()); ++i)
    sum += segmentAt(i)->length();
  const QorGeSegment2d& s = *segmentAt(index);
  double lower = 0.0, upper = 0.0;
  s.getParamRange(lower, upper);
  const double e = KyGeContext::gTol.equalPoint();
  if (param >= lower - e && param <= upper + e)
    sum += fromStart ? s.lengthBetween(lower, param) : s.lengthBetween(param, upper);
  return sum;
}

// Takes the first segment that holds the point, then moves a point on a joint to the neighbour the
// caller prefers. When no segment holds it, index and param keep their values.
bool QorGeCompCurve2d::getParamAtPoint(const KyGePoint2d& point, int& index, double& param,
                                       bool preferFollowing) const
{
  const int n = numSegments();
  int i = 0;
  while (i < n && !point.isEqualTo(segmentAt(i)->startPoint()) &&
         !point.isEqualTo(segmentAt(i)->endPoint()) && !segmentAt(i)->isOn(point))
    ++i;
  if (i == n)
    return false;
  const QorGeSegment2d& s = *segmentAt(i);
  double lower = 0.0, upper = 0.0;
  s.getParamRange(lower, upper);
  if (point.isEqualTo(s.startPoint()))
    param = lower;
  else if (point.isEqualTo(s.endPoint()))
    param = upper;
  else
    param = s.paramOf(point);
  if (s.circularArc() && !s.isClosed() && near(param, qorTwoPi))
    param -= qorTwoPi;
  index = i;
  // A segment that closes on itself, such as a full circle, does not wrap round to another one.
  const bool wraps = isClosed() && !s.isClosed();
  if (near(param, upper) && preferFollowing) {
    if (i + 1 < n)
      segmentAt(++index)->getParamRange(param, upper);
    else if (wraps)
      segmentAt(index = 0)->getParamRange(param, upper);
  } else if (near(param, lower) && !preferFollowing) {
    // The start of a closed curve of three segments is found at the lower parameter of segment 0;
    // without preferFollowing it becomes the upper parameter of segment 2.
    if (i > 0)
      segmentAt(--index)->getParamRange(lower, param);
    else if (wraps)
      segmentAt(index = n - 1)->getParamRange(lower, param);
  }
  return true;
}

void QorGeCompCurve2d::getClosestSegment(const KyGePoint2d& point, int& index, double& param) const
{
  double best = 0.0;
  for (int i = 0; i < numSegments(); ++i) {
    const double d = segmentAt(i)->distanceTo(point);
    // The first segment seeds the search and a tie keeps the earlier one. Without segments, index
    // and param stay untouched.
    if (i == 0 || d < best) {
      best = d;
      index = i;
      param = segmentAt(i)->paramOf(segmentAt(i)->getClosestPointTo(point));
    }
  }
}

Kymo::ErrorStatus QorGeCompCurve2d::splitAt(const KyGePoint2d& point)
{
  for (int i = 0; i < numSegments(); ++i) {
    QorGeSegment2d& s = *segmentAt(i);
    // A split at an existing joint would leave an empty piece, so it is refused.
    if (point.isEqualTo(s.startPoint()) || point.isEqualTo(s.endPoint()))
      return Kymo::eInvalidInput;
    double param = 0.0;
    if (!s.isOn(point, param))
      continue;
    double lower = 0.0, upper = 0.0;
    s.getParamRange(lower, upper);
    if (upper - lower < kParamTol || near(param, upper))
      return Kymo::eInvalidInput;
    // Asked only once the split is known to be possible, so a refused point never gets as far as
    // opening the curve for writing.
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    // The copy must be taken before the segment is shortened, because the tail needs the upper
    // part of the range. A range of 0 to 10 split at 4 becomes 0 to 4 and 4 to 10.
    auto tail = cloneOf(s);
    s.setInterval(KyGeInterval(lower, param));
    tail->setInterval(KyGeInterval(param, upper));
    insertSegment(i + 1, std::move(tail));
    return Kymo::eOk;
  }
  return Kymo::eInvalidInput;
}

// Copies the stretch from start to end, leaving this curve untouched. When the end does not come
// after the start, the stretch runs on through the curve's own start, which only a closed curve
// allows; an open one gives null, as does an index out of range.
std::unique_ptr<QorGeCompCurve2d> QorGeCompCurve2d::getSubCurve(int startIndex, double startParam,
                                                                int endIndex, double endParam) const
{
  const int n = numSegments();
  if (startIndex < 0 || endIndex < 0 || startIndex >= n || endIndex >= n)
    return nullptr;
  auto piece = createEmpty();
  // Trims a clone, never the segment itself. No clone is trimmed at both ends here: a stretch
  // within one segment goes through qorSubCurve2d instead.
  const auto append = [&](int i, bool trimStart, bool trimEnd) {
    auto copy = cloneOf(*segmentAt(i));
    KyGeCurve2d* curve = copy->curve();
    if (trimStart)
      qorTrimStartAtParam2d(*curve, startParam);
    if (trimEnd)
      qorTrimEndAtParam2d(*curve, endParam);
    piece->insertSegment(piece->numSegments(), std::move(copy));
  };
  // An end parameter of about 0 leaves the end segment out: from segment 1 to segment 3 at 0,
  // segments 1 and 2 are copied.
  const int last = near(endParam, 0.0) ? endIndex - 1 : endIndex;
  if (startIndex < endIndex) {
    for (int i = startIndex; i <= last; ++i)
      append(i, i == startIndex, i == endIndex);
  } else if (startIndex == endIndex && endParam > startParam) {
    auto copy = cloneOf(*segmentAt(startIndex));
    auto curve = qorSubCurve2d(*segmentAt(startIndex)->curve(), startParam, endParam);
    if (!curve)
      return nullptr;
    copy->setCurve(std::move(curve));
    piece->insertSegment(0, std::move(copy));
  } else {
    if (!isClosed())
      return nullptr;
    // With three segments, going from segment 1 at 0.8 to segment 1 at 0.2 appends 1, 2, 0 and 1
    // again, the first copy trimmed at its start and the last at its end.
    for (int i = startIndex; i < n; ++i)
      append(i, i == startIndex, false);
    for (int i = 0; i <= last; ++i)
      append(i, false, i == endIndex);
  }
  piece->setModified();
  return piece;
}

std::unique_ptr<QorGeCompCurve2d> QorGeCompCurve2d::getSubCurveBetweenDistances(double from,
                                                                                double to) const
{
  int i1 = -1, i2 = -1;
  double t1 = 0.0, t2 = 0.0;
  // A start on a joint goes to the following segment and an end to the one before, so the piece
  // gains no empty segment. With lengths 4 and 6, the stretch from 4 to 10 is segment 1 alone.
  if (!getParamAtDistance(from, i1, t1, true) || !getParamAtDistance(to, i2, t2, false))
    return nullptr;
  return getSubCurve(i1, t1, i2, t2);
}

std::unique_ptr<QorGeCompCurve2d>
QorGeCompCurve2d::getSubCurveBetweenPoints(const KyGePoint2d& from, const KyGePoint2d& to) const
{
  int i1 = -1, i2 = -1;
  double t1 = 0.0, t2 = 0.0;
  // The same choice at joints as for distances, but wrapping too: if both points are the start of
  // a closed curve of several segments, the start falls on the first segment and the end on the
  // last.
  if (!getParamAtPoint(from, i1, t1, true) || !getParamAtPoint(to, i2, t2, false))
    return nullptr;
  return getSubCurve(i1, t1, i2, t2);
}

std::unique_ptr<QorGeCompCurve2d>
QorGeCompCurve2d::getSubCurveBetweenCurves(const KyGeCurve2d& a, const KyGeCurve2d& b) const
{
  if (numSegments() == 0)
    return nullptr;
  KyGePoint2d point;
  int i1 = 0, i2 = numSegments() - 1;
  double t1 = 0.0, t2 = 0.0, unused = 0.0;
  // Both ends begin as those of the whole curve, so an end that findCrossing leaves alone stays
  // there.
  segmentAt(i1)->getParamRange(t1, unused);
  segmentAt(i2)->getParamRange(unused, t2);
  findCrossing(a, point, i1, t1, false);
  findCrossing(b, point, i2, t2, true);
  return getSubCurve(i1, t1, i2, t2);
}

// Moves whole segments and splits none, so the new start is the start of the nearest segment,
// which need not be the point itself.
Kymo::ErrorStatus QorGeCompCurve2d::rotateStartTo(const KyGePoint2d& point)
{
  int winner = -1;
  double best = kFarAway;
  for (int i = 0; i < numSegments(); ++i) {
    // A segment that ends at the point is passed over, so that at a joint the segment beginning
    // there wins.
    if (segmentAt(i)->endPoint().isEqualTo(point))
      continue;
    const double d = segmentAt(i)->distanceTo(point);
    if (d < best) {
      best = d;
      winner = i;
    }
    if (d <= KyGeContext::gTol.equalPoint())
      break;
  }
  // No candidate, or the first segment already: nothing to reorder, and the curve is not opened
  // for writing.
  if (winner <= 0)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Each turn moves the first segment to the back: with winner 2, the order 0 1 2 3 becomes 2 3 0
  // 1.
  for (int k = 0; k < winner; ++k) {
    auto first = segments().detachAt(0);
    segments().append(std::move(first));
    segmentAt(numSegments() - 1)->setParentImp(this);
  }
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::rotateStartToUpperLeft()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyGePoint2d upperLeft, lowerRight;
  getExtents(upperLeft, lowerRight);
  return rotateStartTo(upperLeft);
}

// Appends to the request's arrays without clearing them. A negative deviation asks for segment
// starts only, and zero takes the working facet settings.
void QorGeCompCurve2d::getSamplePoints(QorGeSampleRequest& request) const
{
  const bool startsOnly = request.deviation < 0.0;
  double deviation = request.deviation;
  if (deviation == 0.0)
    qorGetWorkingFacetSettings(deviation, request.maximumFacets);
  request.points.reserve(std::max(request.points.capacity(), gLargestSample));
  reserveFor(request.kinds);
  reserveFor(request.positions);
  reserveFor(request.segmentStarts);
  // Each point adds one entry to every array present, which keeps entries appended here in step.
  const auto add = [&](const KyGePoint2d& p, int kind, int position, int start) {
    request.points.push_back(p);
    if (request.kinds)
      request.kinds->push_back(kind);
    if (request.positions)
      request.positions->push_back(position);
    if (request.segmentStarts)
      request.segmentStarts->push_back(start);
  };
  for (int i = 0; i < numSegments(); ++i) {
    const QorGeSegment2d& s = *segmentAt(i);
    if (s.isLine()) {
      add(s.startPoint(), kLineStartKind, s.position(), 1);
      continue;
    }
    const auto* arc = s.circularArc();
    if (!arc)
      continue;
    if (startsOnly) {
      add(s.startPoint(), kArcPointKind, s.position(), 1);
      continue;
    }
    const int n = qorGeArcFacetCount(deviation, arc->radius(), arc->endAng() - arc->startAng(),
                                     request.maximumFacets);
    std::vector<KyGePoint2d> points;
    qorSampleCurve2d(*arc, points, n);
    // An arc's last point is left to the next segment's start, so joints appear once. On an open
    // curve, a line and an arc sampled at 5 points give 1 + 4 points plus the end point added
    // below.
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
      add(points[k], kArcPointKind, s.position(), k == 0 ? 1 : 0);
  }
  if (numSegments() && !isClosed())
    add(endPoint(), kEndKind, segmentAt(numSegments() - 1)->position(), 0);
  gLargestSample = std::max(gLargestSample, request.points.size());
}

int QorGeCompCurve2d::getVertices(std::vector<std::unique_ptr<QorGeCompCurve2dVertex>>& vertices)
{
  const int n = numSegments();
  const bool closed = isClosed();
  // An open curve has one vertex more than segments: its start has no previous segment and its end
  // no next one. On a closed curve the last vertex leads back to segment 0.
  if (n && !closed)
    vertices.push_back(
        std::make_unique<QorGeCompCurve2dVertex>(startPoint(), nullptr, segmentAt(0), this));
  for (int i = 0; i < n; ++i) {
    QorGeSegment2d* next = i + 1 < n ? segmentAt(i + 1) : (closed ? segmentAt(0) : nullptr);
    vertices.push_back(std::make_unique<QorGeCompCurve2dVertex>(segmentAt(i)->endPoint(),
                                                                segmentAt(i), next, this));
  }
  // Counts what the caller's array already held as well.
  return static_cast<int>(vertices.size());
}

Kymo::ErrorStatus QorGeCompCurve2d::moveVertex(const QorGeCompCurve2dVertex& vertex,
                                               const KyGeVector2d& offset)
{
  // Both neighbours move by the same offset, so the joint stays joined; at the end of an open
  // curve one of them is null.
  if (auto* previous = vertex.previousSegment())
    previous->setEndPoint(previous->endPoint() + offset);
  if (auto* next = vertex.nextSegment())
    next->setStartPoint(next->startPoint() + offset);
  setModified();
  return Kymo::eOk;
}
