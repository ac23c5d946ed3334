// QorGeCompCurve2d.cpp - building, caches, transforms, merging, reversal
// and filing of composite curves.
#include "QorGeCompCurve2d.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeBulge.h"
#include "QorGeCurveSampling.h"
#include "QorGeExtents.h"
#include "QorGeFiling.h"
#include "QorGeTolerance.h"
#include "QorGeometryFiling.h"
#include "QorScaleInfo.h"

// Keeps a chain of line and arc segments in one owned array, where each segment is meant to start
// at the end of the one before. The adding methods refuse a piece that doesn't meet the chosen
// end, while insertion and removal by index leave the connection to the caller. Edits mark cached
// values stale, and the next query for length or corners computes them again. The binary filing
// writes the segments and then a compact table of start points and bulges; reading takes the same
// order and matches one record to each segment.
KYRX_DEFINE_MEMBERS(QorGeCompCurve2d, QorImpObj, QorGeCompCurve2d::kCurrentVersion,
                    []() -> KyRxObject* { return new QorGeCompCurve2d; })
QOR_CLASS_INFO(QorGeCompCurve2d, QorImpObj, gQorCoreModule, -1, -1);

namespace {

constexpr char kSegmentsName[] = "QORGESEGMENTS";
constexpr double kEqualFactors = 1e-8;
constexpr std::int16_t kFirstVersionWithGeometry = 30;
constexpr int kFlagsGroup = 70;
constexpr int kDxfPrecision = 16;
constexpr double kFacetDeviation = 0.5;
constexpr int kMaxCircleFacets = 128;
constexpr unsigned kSegmentCountLabel = 14108, kLengthLabel = 14107, kPerimeterLabel = 14246;

/// Chords a full circle of the radius needs to stay within the deviation.
int circleFacetCount(double deviation, double radius)
{
  // Guards the division and the arc cosine below: a zero deviation would ask for endless chords,
  // and a radius under half the deviation has no arc cosine.
  if (deviation <= 0.0 || radius <= deviation)
    return 8;
  // A chord spanning the angle t strays radius * (1 - cos(t / 2)) from its arc, and with n chords
  // to the turn t / 2 is pi / n. Deviation 0.5 and radius 10 give pi / acos(0.95), about 9.9, so
  // 10 chords.
  const double n = std::ceil(qorPi / std::acos(1.0 - deviation / radius));
  return static_cast<int>(std::clamp(n, 8.0, double(kMaxCircleFacets)));
}

} // namespace

int qorGeArcFacetCount(double deviation, double radius, double sweep, int maximum)
{
  const int perTurn = std::min(circleFacetCount(deviation, radius), std::max(maximum, 2));
  // The sweep's share of the chords, rounded down: with 10 to the turn, three quarters of a turn
  // get 7. The minimum of 2 keeps a point between the ends of even a short arc.
  return std::max(2, static_cast<int>(std::abs(sweep) / (qorTwoPi / perTurn)));
}

QorGeCompCurve2d::QorGeCompCurve2d()
{
  mSegments.setName(kSegmentsName);
  mSegments.setParentImp(this);
  setModified();
}

QorGeCompCurve2d::~QorGeCompCurve2d() = default;

QorGeSegment2d* QorGeCompCurve2d::segmentAt(int index)
{
  // The cast is unchecked, so the array must hold nothing but segments; the reading methods test
  // that before they use the elements.
  return index >= 0 && index < mSegments.count() ? static_cast<QorGeSegment2d*>(mSegments.at(index))
                                                 : nullptr;
}

const QorGeSegment2d* QorGeCompCurve2d::segmentAt(int index) const
{
  return const_cast<QorGeCompCurve2d*>(this)->segmentAt(index);
}

KyGePoint2d QorGeCompCurve2d::startPoint() const
{
  return numSegments() ? segmentAt(0)->startPoint() : KyGePoint2d();
}

KyGePoint2d QorGeCompCurve2d::endPoint() const
{
  return numSegments() ? segmentAt(numSegments() - 1)->endPoint() : KyGePoint2d();
}

bool QorGeCompCurve2d::isClosed() const
{
  return numSegments() > 0 && startPoint().isEqualTo(endPoint());
}

void QorGeCompCurve2d::setModified(bool modified)
{
  if (modified) {
    mCurveFlags |= 1;
    mCacheFlags.value |= 0x0f;
  } else {
    mCurveFlags &= static_cast<std::uint16_t>(~1u);
    // Clearing the flag also declares the caches current, so it is right only when the length and
    // corners held match the segments.
    mCacheFlags.value = 0;
  }
}

bool QorGeCompCurve2d::meetsEnd(const KyGePoint2d& point, bool atEnd) const
{
  // An empty curve accepts any point, so the first piece may lie anywhere.
  return numSegments() == 0 || point.isEqualTo(atEnd ? endPoint() : startPoint());
}

Kymo::ErrorStatus QorGeCompCurve2d::addSegment(std::unique_ptr<QorGeSegment2d>&& segment,
                                               bool atEnd)
{
  if (!segment || !meetsEnd(atEnd ? segment->startPoint() : segment->endPoint(), atEnd))
    return Kymo::eInvalidInput;
  // Nothing has been moved yet: on this refusal and the one above the caller still owns the
  // segment.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mSegments.insertAt(atEnd ? numSegments() : 0, std::move(segment));
  segmentAt(atEnd ? numSegments() - 1 : 0)->setParentImp(this);
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::addCurve(const QorGeCompCurve2d& other, bool atEnd)
{
  if (other.numSegments() == 0)
    return Kymo::eOk;
  if (!meetsEnd(atEnd ? other.startPoint() : other.endPoint(), atEnd))
    return Kymo::eInvalidInput;
  for (int k = 0; k < other.numSegments(); ++k) {
    // Prepending walks backwards: A, B, C go in front as C, then B, then A, and so stand in their
    // old order, each meeting the curve's start at its turn.
    const int i = atEnd ? k : other.numSegments() - 1 - k;
    std::unique_ptr<QorGeSegment2d> copy(static_cast<QorGeSegment2d*>(other.segmentAt(i)->clone()));
    if (auto es = addSegment(std::move(copy), atEnd); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::transferSegments(QorGeCompCurve2d& other, bool atEnd)
{
  if (other.numSegments() == 0)
    return Kymo::eOk;
  if (!meetsEnd(atEnd ? other.startPoint() : other.endPoint(), atEnd))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  while (other.numSegments()) {
    // Appending takes from the other curve's front and prepending from its back, which keeps the
    // order. Ownership moves without copies and the other curve ends up empty. Only the outer
    // joint was tested, so its inner joints come over as they are.
    auto segment = other.detachSegment(!atEnd);
    mSegments.insertAt(atEnd ? numSegments() : 0, std::move(segment));
    segmentAt(atEnd ? numSegments() - 1 : 0)->setParentImp(this);
  }
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::addPoints(const std::vector<KyGePoint2d>& points, bool atEnd)
{
  if (points.size() < 2)
    return Kymo::eOk;
  if (!meetsEnd(atEnd ? points.front() : points.back(), atEnd))
    return Kymo::eInvalidInput;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const std::size_t i = atEnd ? k : points.size() - 2 - k;
    if (points[i].isEqualTo(points[i + 1]))
      continue;
    auto line = std::make_unique<KyGeLineSeg2d>(points[i], points[i + 1]);
    if (auto es = addSegment(std::make_unique<QorGeSegment2d>(std::move(line)), atEnd);
        es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::addPolyline(const KyDbPolyline& polyline)
{
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  qorExplodePolyline2d(polyline, curves);
  for (auto& curve : curves) {
    // Pieces that don't connect are left out; the rest still go in.
    auto segment = std::make_unique<QorGeSegment2d>(std::move(curve));
    addSegment(std::move(segment), true);
  }
  return Kymo::eOk;
}

std::unique_ptr<QorGeSegment2d> QorGeCompCurve2d::detachSegment(bool atEnd)
{
  if (numSegments() == 0)
    return nullptr;
  std::unique_ptr<QorGeSegment2d> segment(
      static_cast<QorGeSegment2d*>(mSegments.detachAt(atEnd ? numSegments() - 1 : 0).release()));
  // The segment now belongs to the caller and must not keep a parent it has left.
  segment->setParentImp(nullptr);
  setModified();
  return segment;
}

Kymo::ErrorStatus QorGeCompCurve2d::insertSegment(int index,
                                                  std::unique_ptr<QorGeSegment2d> segment)
{
  // Whether the piece meets its neighbours is not tested; whoever inserts it sees to that. A
  // refused index returns before anything is marked.
  if (auto es = mSegments.insertAt(index, std::move(segment)); es != Kymo::eOk)
    return es;
  segmentAt(index)->setParentImp(this);
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::removeSegment(int index)
{
  if (index < 0 || index >= numSegments())
    return Kymo::eInvalidIndex;
  mSegments.removeAt(index);
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::deleteAllSegments()
{
  mSegments.removeAll();
  setModified();
  return Kymo::eOk;
}

void QorGeCompCurve2d::getCurves(std::vector<std::unique_ptr<KyGeCurve2d>>& curves) const
{
  curves.reserve(curves.size() + static_cast<std::size_t>(numSegments()));
  for (int i = 0; i < numSegments(); ++i)
    curves.push_back(segmentAt(i)->copyCurve());
}

Kymo::ErrorStatus QorGeCompCurve2d::reverse(bool keepFirst)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Taken from the back, so they come out in the reversed order at no cost.
  std::vector<std::unique_ptr<QorImpObj>> held;
  while (mSegments.count())
    held.push_back(mSegments.detachAt(mSegments.count() - 1));
  for (auto& segment : held)
    static_cast<QorGeSegment2d&>(*segment).reverse();
  // Moves the old first segment, now last, back to the front: A, B, C are held as C, B, A and
  // become A, C, B. On a closed curve the joints still meet, because the reversed A ends where C
  // ended.
  if (held.size() > 1 && keepFirst)
    std::rotate(held.begin(), held.end() - 1, held.end());
  for (auto& segment : held) {
    segment->setParentImp(nullptr);
    mSegments.append(std::move(segment));
    segmentAt(numSegments() - 1)->setParentImp(this);
  }
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::transformBy2d(const KyGeMatrix2d& matrix)
{
  for (int i = 0; i < numSegments(); ++i)
    if (auto es = segmentAt(i)->transformBy2d(matrix); es != Kymo::eOk)
      return es;
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::transformBy(const KyGeMatrix3d& matrix)
{
  for (int i = 0; i < numSegments(); ++i)
    if (auto es = segmentAt(i)->transformBy(matrix); es != Kymo::eOk)
      return es;
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::translateBy(const KyGeVector2d& offset)
{
  for (int i = 0; i < numSegments(); ++i)
    segmentAt(i)->curve()->translateBy(offset);
  mCacheFlags.value |= kExtentsStale | 4;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::scaleBy(const QorScaleInfo& info)
{
  if (auto es = QorImpObj::scaleBy(info); es != Kymo::eOk)
    return es;
  return scaleBy(info.scale.sx, info.scale.sy);
}

Kymo::ErrorStatus QorGeCompCurve2d::scaleBy(double xFactor, double yFactor)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Equal factors turn a circle into a circle, so the curves are scaled in place and keep their
  // kind.
  if (std::abs(xFactor - yFactor) <= kEqualFactors) {
    for (int i = 0; i < numSegments(); ++i)
      if (auto es = segmentAt(i)->curve()->scaleBy(xFactor); es != Kymo::eOk)
        return es;
    setModified();
    return Kymo::eOk;
  }
  for (int i = 0; i < numSegments(); ++i) {
    if (segmentAt(i)->isLine()) {
      segmentAt(i)->scaleBy(xFactor, yFactor);
      continue;
    }
    const int before = numSegments();
    // Unequal factors would make an ellipse of an arc, so chords take its place.
    replaceBySegmentChain(i, xFactor, yFactor);
    // Steps to the chain's last piece, and ++i then leaves the chain; otherwise its pieces,
    // already scaled, would be scaled again. With 3 segments and 8 pieces the count goes to 10 and
    // i moves on by 7.
    i += numSegments() - before;
  }
  setModified();
  return Kymo::eOk;
}

void QorGeCompCurve2d::replaceBySegmentChain(int index, double xFactor, double yFactor)
{
  const QorGeSegment2d& old = *segmentAt(index);
  KyGeInterval interval;
  old.getInterval(interval);
  const auto* arc = old.circularArc();
  // The chords are counted for the size after scaling, by the larger factor: radius 2 scaled by 5
  // and 1 counts as 10. Curves that aren't circular arcs use their length in place of a radius.
  const double radius =
      arc ? arc->radius() * std::max(std::abs(xFactor), std::abs(yFactor)) : old.length();
  double deviation = 0.0;
  int unusedMaximum = 0;
  qorGetWorkingFacetSettings(deviation, unusedMaximum);
  const int n = qorGeArcFacetCount(deviation, radius, interval.length(), kMaxCircleFacets);
  std::vector<KyGePoint2d> points;
  qorSampleCurve2d(*old.curve(), points, n);
  // The points and their count must be taken before this, while the segment is in its place. The
  // detached segment is kept alive to the end as the pattern for the clones.
  std::unique_ptr<QorImpObj> detached = mSegments.detachAt(index);
  const auto& source = static_cast<const QorGeSegment2d&>(*detached);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    std::unique_ptr<QorGeSegment2d> piece(static_cast<QorGeSegment2d*>(source.clone()));
    // Each piece is a clone of the source with only its curve replaced. The sampled points are
    // still unscaled, hence the scaling that follows.
    piece->setCurve(std::make_unique<KyGeLineSeg2d>(points[k], points[k + 1]));
    piece->scaleBy(xFactor, yFactor);
    insertSegment(index + static_cast<int>(k), std::move(piece));
  }
}

bool QorGeCompCurve2d::canMergeSegments(const QorGeSegment2d&, const QorGeSegment2d&) const
{
  return true;
}

// Called while the second segment is still in the array, so its data can still be read here.
void QorGeCompCurve2d::onMergedSegments(QorGeSegment2d&, QorGeSegment2d&) {}

Kymo::ErrorStatus QorGeCompCurve2d::mergeSegments()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const double e = KyGeContext::gTol.equalPoint();
  // i stays put after a merge, so the grown segment is tried against its new neighbour; each merge
  // takes one segment away, so the loop ends. The count test keeps a lone segment from meeting
  // itself through the wrap.
  for (int i = 0; numSegments() > 1 && i < numSegments();) {
    const bool wraps = i == numSegments() - 1;
    if (wraps && !isClosed())
      break;
    const int j = wraps ? 0 : i + 1;
    QorGeSegment2d& a = *segmentAt(i);
    QorGeSegment2d& b = *segmentAt(j);
    bool merged = false;
    if (a.isVisible() == b.isVisible() && canMergeSegments(a, b)) {
      if (a.isColinearTo(b)) {
        if (!a.startPoint().isEqualTo(b.endPoint()))
          a.setEndPoint(b.endPoint());
        onMergedSegments(a, b);
        a.mergeWith(b);
        merged = true;
      } else if (const auto* arcA = a.circularArc(), *arcB = b.circularArc();
                 arcA && arcB && arcA->center().isEqualTo(arcB->center()) &&
                 std::abs(arcA->radius() - arcB->radius()) <= e &&
                 arcA->endPoint().isEqualTo(arcB->startPoint()) &&
                 !arcA->startPoint().isEqualTo(arcB->endPoint()) &&
                 !arcA->endPoint().isEqualTo(arcB->endPoint())) {
        // The joint lies on the merged arc, so the three points rebuild it.
        const KyGePoint2d s = arcA->startPoint(), m = arcA->endPoint(), f = arcB->endPoint();
        // Three points can't give a full circle, as the first and last would coincide; the end
        // point tests above keep that case out.
        static_cast<KyGeCircArc2d*>(a.curve())->set(s, m, f);
        onMergedSegments(a, b);
        merged = true;
      }
    }
    if (!merged) {
      ++i;
      continue;
    }
    mSegments.removeAt(j);
    // Removing segment 0 shifts the others down: with 4 segments i was 3, and the same segment now
    // stands at 2.
    if (j < i)
      --i;
  }
  setModified();
  return Kymo::eOk;
}

void QorGeCompCurve2d::updateCache() const
{
  if (mCacheFlags.value & kExtentsStale) {
    if (numSegments()) {
      const QorGeExtents2d box = extents();
      mUpperLeft = KyGePoint2d(box.minPoint().x, box.maxPoint().y);
      mLowerRight = KyGePoint2d(box.maxPoint().x, box.minPoint().y);
    }
    mCacheFlags.value &= static_cast<std::uint8_t>(~kExtentsStale);
  }
  if (mCacheFlags.value & kLengthStale) {
    mLength = 0.0;
    for (int i = 0; i < numSegments(); ++i)
      mLength += segmentAt(i)->length();
    mCacheFlags.value &= static_cast<std::uint8_t>(~kLengthStale);
  }
}

std::unique_ptr<QorGeCompCurve2d> QorGeCompCurve2d::createEmpty() const
{
  return std::make_unique<QorGeCompCurve2d>();
}

double QorGeCompCurve2d::length() const
{
  updateCache();
  return mLength;
}

void QorGeCompCurve2d::getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const
{
  updateCache();
  upperLeft = mUpperLeft;
  lowerRight = mLowerRight;
}

// Computed afresh at each call, unlike getExtents. The cache is filled from here, so this must not
// go through updateCache itself.
QorGeExtents2d QorGeCompCurve2d::extents() const
{
  QorGeExtents2d box;
  for (int i = 0; i < numSegments(); ++i) {
    const QorGeExtents2d part = segmentAt(i)->extents();
    box.addPoint(part.minPoint()).addPoint(part.maxPoint());
  }
  return box;
}

// Looks at inner joints only; whether the last end meets the first start is for isClosed to say.
// An empty curve counts as not continuous.
bool QorGeCompCurve2d::isContinuous() const
{
  if (numSegments() == 0)
    return false;
  for (int i = 1; i < numSegments(); ++i)
    if (segmentAt(i)->startPoint().distanceTo(segmentAt(i - 1)->endPoint()) >=
        KyGeContext::gTol.equalPoint())
      return false;
  return true;
}

int QorGeCompCurve2d::closeGaps(bool fix)
{
  const bool closed = isClosed();
  int gaps = 0;
  for (int i = 0; i < numSegments(); ++i) {
    const bool wraps = i + 1 == numSegments();
    if (wraps && !closed)
      break;
    QorGeSegment2d& next = *segmentAt(wraps ? 0 : i + 1);
    const KyGePoint2d end = segmentAt(i)->endPoint();
    if (end.isEqualTo(next.startPoint()))
      continue;
    ++gaps;
    // The later segment gives way: its start moves onto the earlier one's end. The count returned
    // includes the gaps mended here.
    if (fix)
      next.setStartPoint(end);
  }
  if (gaps && fix)
    setModified();
  return gaps;
}

Kymo::ErrorStatus QorGeCompCurve2d::draw(QorStreamKymo& stream) const
{
  Kymo::ErrorStatus status = Kymo::eOk;
  for (int i = 0; i < numSegments(); ++i)
    status = segmentAt(i)->isVisible() ? segmentAt(i)->draw(stream) : Kymo::eOk;
  return status;
}

void QorGeCompCurve2d::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  list.addInteger(qorCoreLabel(kSegmentCountLabel, "Segments"), numSegments());
  for (int i = 0; i < numSegments(); ++i)
    segmentAt(i)->describe(list);
  list.addLength(isClosed() ? qorCoreLabel(kPerimeterLabel, "Perimeter")
                            : qorCoreLabel(kLengthLabel, "Length"),
                 length());
}

void QorGeCompCurve2d::dump() const
{
  kyutPrintf("\nTotal length: %f", length());
  kyutPrintf("\nComposite Curve with %d segments", numSegments());
  for (int i = 0; i < numSegments(); ++i)
    segmentAt(i)->dump();
}

Kymo::ErrorStatus QorGeCompCurve2d::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeCompCurve2d::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mSegments.removeAll();
  for (int i = 0; i < source->numSegments(); ++i) {
    mSegments.append(
        std::unique_ptr<QorImpObj>(static_cast<QorImpObj*>(source->segmentAt(i)->clone())));
    segmentAt(i)->setParentImp(this);
  }
  mLength = source->mLength;
  mUpperLeft = source->mUpperLeft;
  mLowerRight = source->mLowerRight;
  mCurveFlags = source->mCurveFlags;
  // The flags travel with the cached values, so what was stale in the source is stale here and the
  // rest can be used as it stands.
  mCacheFlags = source->mCacheFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCompCurve2d::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Reading expects this order: base data, version, segment array, flags, geometry. A change to it
  // has to be matched in readFields.
  filer->writeInt16(kCurrentVersion);
  // Filed from a normalised copy, so that the compact geometry has one
  // record for every segment the array holds (see writeGeometry).
  QorGeCompCurve2d normal;
  for (int i = 0; i < numSegments(); ++i) {
    const QorGeSegment2d& s = *segmentAt(i);
    const auto* arc = s.circularArc();
    // A full circle among other segments can't be filed by a bulge, because its start and end
    // coincide; standing alone it has a record of its own kind.
    if (s.isLine() || (arc && !(arc->isClosed() && numSegments() > 1))) {
      normal.mSegments.append(std::unique_ptr<QorImpObj>(static_cast<QorImpObj*>(s.clone())));
      continue;
    }
    // Elliptical arcs become chords; a full circle among others two half arcs.
    std::vector<KyGePoint2d> points;
    // Two pieces of a circle give three points, the first and last the same. Any other curve is
    // counted as the circle of equal length: 62.8 long means a radius of about 10.
    const int n = arc ? 2
                      : qorGeArcFacetCount(kFacetDeviation, s.length() / qorTwoPi, qorTwoPi,
                                           kMaxCircleFacets);
    qorSampleCurve2d(*s.curve(), points, n);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      std::unique_ptr<QorGeSegment2d> piece(static_cast<QorGeSegment2d*>(s.clone()));
      std::unique_ptr<KyGeCurve2d> curve;
      if (arc) {
        KyGeInterval interval;
        s.getInterval(interval);
        const double quarter = interval.length() / 4;
        const double mid = interval.lowerBound() + (k == 0 ? quarter : 3 * quarter);
        curve = std::make_unique<KyGeCircArc2d>(points[k], arc->evalPoint(mid), points[k + 1]);
      } else {
        curve = std::make_unique<KyGeLineSeg2d>(points[k], points[k + 1]);
      }
      piece->setCurve(std::move(curve));
      normal.mSegments.append(std::move(piece));
    }
  }
  for (int i = 0; i < normal.numSegments(); ++i)
    normal.segmentAt(i)->setParentImp(&normal);
  normal.mSegments.qdfOutFields(filer);
  // The curve's own flags, not those of the copy, which its constructor marked as modified.
  filer->writeUInt16(mCurveFlags);
  return normal.writeGeometry(filer);
}

Kymo::ErrorStatus QorGeCompCurve2d::writeGeometry(KyDbQdfFiler* filer) const
{
  const bool closed = isClosed();
  filer->writeBool(closed);
  // Reading knows this record by three signs together: closed, one segment, not a line. Its
  // coordinates are the centre and its last number the radius, where an arc would have its start
  // point and bulge.
  if (closed && numSegments() == 1 && segmentAt(0)->circularArc()) {
    const auto* circle = segmentAt(0)->circularArc();
    filer->writeBool(false);
    filer->writeDouble(circle->center().x);
    filer->writeDouble(circle->center().y);
    filer->writeDouble(circle->radius());
    return filer->filerStatus();
  }
  for (int i = 0; i < numSegments(); ++i) {
    const QorGeSegment2d& s = *segmentAt(i);
    filer->writeBool(s.isLine());
    // Ends aren't filed, since each segment ends where the next one starts; an open curve adds its
    // last end below, and a closed one returns to the first start.
    filer->writeDouble(s.startPoint().x);
    filer->writeDouble(s.startPoint().y);
    if (!s.isLine())
      filer->writeDouble(s.bulge());
  }
  if (!closed && numSegments()) {
    filer->writeDouble(endPoint().x);
    filer->writeDouble(endPoint().y);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCompCurve2d::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeCompCurve2d::desc());
  const auto es = readFields(filer);
  // A record that ended early leaves segments without geometry: they go.
  for (int i = numSegments() - 1; i >= 0; --i)
    if (!QorGeSegment2d::cast(mSegments.at(i)) || !segmentAt(i)->curve())
      mSegments.removeAt(i);
  // Comes after the reading, because the filed flags overwrite the modified bit.
  setModified();
  return es;
}

Kymo::ErrorStatus QorGeCompCurve2d::readFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  qorQdfSkipLegacyBoolean(filer, version);
  if (auto es = mSegments.qdfInFields(filer); es != Kymo::eOk)
    return es;
  for (int i = 0; i < numSegments(); ++i) {
    // Only segments belong in the array: anything else makes the record unreadable.
    if (!QorGeSegment2d::cast(mSegments.at(i)))
      return qorQdfFail(filer, Kymo::eInvalidInput);
    segmentAt(i)->setParentImp(this);
  }
  filer->readUInt16(&mCurveFlags);
  // Older records have no such table, so their segments must have brought their own curves, or
  // qdfInFields removes them.
  if (version >= kFirstVersionWithGeometry)
    readGeometry(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCompCurve2d::readGeometry(KyDbQdfFiler* filer)
{
  bool closed = false;
  filer->readBool(&closed);
  if (numSegments() == 0)
    return filer->filerStatus();
  struct Record {
    bool line = true;
    KyGePoint2d start;
    double bulge = 0.0;
  };
  const auto readRecord = [filer](Record& r) {
    filer->readBool(&r.line);
    filer->readDouble(&r.start.x);
    filer->readDouble(&r.start.y);
    if (!r.line)
      filer->readDouble(&r.bulge);
    return filer->filerStatus() == Kymo::eOk;
  };
  Record current;
  // The first record is read by hand, because its last number is a radius for a lone circle and a
  // bulge otherwise.
  filer->readBool(&current.line);
  filer->readDouble(&current.start.x);
  filer->readDouble(&current.start.y);
  if (closed && numSegments() == 1 && !current.line) {
    double radius = 0.0;
    filer->readDouble(&radius);
    if (filer->filerStatus() == Kymo::eOk && radius > 0.0)
      segmentAt(0)->setCurve(std::make_unique<KyGeCircArc2d>(current.start, radius));
    return filer->filerStatus();
  }
  if (!current.line)
    filer->readDouble(&current.bulge);
  const KyGePoint2d first = current.start;
  // Fixed before the loop: the record count in the file stays the same even if segments are
  // dropped on the way.
  const int count = numSegments();
  // The place in the array, which falls behind the record number as segments are dropped. If the
  // second of four goes, the third record fills place 1, where the third segment has moved to.
  int index = 0;
  // Each pass builds the segment from current to next, reading one record ahead, as a segment's
  // end is known only from what follows it.
  for (int i = 1; i <= count && filer->filerStatus() == Kymo::eOk; ++i) {
    Record next;
    if (i < count)
      readRecord(next);
    else if (closed)
      next.start = first;
    else {
      filer->readDouble(&next.start.x);
      filer->readDouble(&next.start.y);
    }
    if (filer->filerStatus() != Kymo::eOk)
      break;
    QorGeSegment2d& segment = *segmentAt(index);
    std::unique_ptr<KyGeCurve2d> curve;
    if (current.line) {
      curve = std::make_unique<KyGeLineSeg2d>(current.start, next.start);
    } else {
      auto arc = std::make_unique<KyGeCircArc2d>();
      // Refused for a bulge of 0 or ends too close together; the curve then stays null and the
      // segment is dropped below.
      if (qorArcFromBulge2d(current.start, next.start, current.bulge, *arc) == Kymo::eOk)
        curve = std::move(arc);
    }
    // Points past the bound or a segment of no length would reach the
    // spatial trees and the modeller: the record is refused.
    if (curve && !qorIsSoundCurve(*curve))
      return qorQdfFail(filer, Kymo::eDegenerateGeometry);
    if (curve) {
      segment.setCurve(std::move(curve));
      ++index;
      current = next;
    } else {
      // The next segment starts where the dropped one did.
      mSegments.removeAt(index);
      next.start = current.start;
      current = next;
    }
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCompCurve2d::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGeCompCurve2d", kCurrentVersion);
  const int precision = filer->precision();
  // Set for the segments' numbers and put back at the end, as the filer goes on to serve whoever
  // writes next.
  filer->setPrecision(kDxfPrecision);
  mSegments.dxfOutSubObjects(filer);
  // The group is written as a signed 16-bit value: flags 0x8001 go out as -32767, and the cast on
  // reading gives 0x8001 back.
  filer->writeInt16(kFlagsGroup, static_cast<std::int16_t>(mCurveFlags));
  filer->setPrecision(precision);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCompCurve2d::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorGeCompCurve2d", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  const auto es = qorGeDxfReadGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kFlagsGroup)
      mCurveFlags = static_cast<std::uint16_t>(item.asInt());
    else if (mSegments.isDxfBracketStart(item))
      mSegments.dxfInSubObjects(filer);
    else
      return false;
    return true;
  });
  for (int i = 0; i < numSegments(); ++i) {
    if (!QorGeSegment2d::cast(mSegments.at(i)) || !segmentAt(i)->curve()) {
      // One segment without a curve empties the whole chain here, whereas the binary reading
      // removes just the segments that lack one.
      mSegments.removeAll();
      setModified();
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    }
    segmentAt(i)->setParentImp(this);
  }
  setModified();
  return es;
}
