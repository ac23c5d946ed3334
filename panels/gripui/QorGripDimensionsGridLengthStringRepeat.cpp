// QorGripDimensionsGridLengthStringRepeat.cpp - the string of bays of one
// size and the analysis of its division.
#include "QorGripDimensionsGridLengthStringRepeat.h"

#include <cmath>

#include "KyGeTol.h"
#include "QorClassInfoRecord.h"
#include "QorGeNestedGridDivision.h"
#include "QorPanelsApp.h"

// Turns a repeat division into the dimensions shown beside a grid line's chain. The analysis
// object copies the edges and flags out of the division in analyse() and works out which bays take
// the remainder; the string reads those results in placeFromAnalysis() when it goes hot or follows
// a drag. The string holds the analysis by a bare pointer, so the analysis has to outlive its use
// there. Typed sizes and offsets travel the other way, through the string's setters into the
// division, and the dimensions move at the next update(). baySizeDrag() stands apart: it lays out
// trial points from the drag and leaves the division as it is.
KYRX_DEFINE_MEMBERS(QorGripDimensionsGridLengthStringRepeat, QorGripDimensionsGridLengthString, 0,
                    nullptr)
QOR_CLASS_INFO(QorGripDimensionsGridLengthStringRepeat, QorGripDimensionsGridLengthString,
               gQorPanelsModule, -1, -1);

namespace {
// Edges are computed in floating point, so a full bay is recognised within the point tolerance,
// not by exact equality.
bool sameLength(double a, double b)
{
  return std::fabs(a - b) <= KyGeContext::gTol.equalPoint();
}
} // namespace

// ---- the analysis ----

QorGripDimensionsGridLengthStringRepeatTData::QorGripDimensionsGridLengthStringRepeatTData(
    QorGeNestedGridDivisionRepeat* division, double segmentLength, double radius)
    : mDivision(division), mSegmentLength(segmentLength), mRadius(radius)
{
  analyse();
}

double QorGripDimensionsGridLengthStringRepeatTData::startOffset() const
{
  return mDivision ? mDivision->startOffset() : 0.0;
}

double QorGripDimensionsGridLengthStringRepeatTData::endOffset() const
{
  return mDivision ? mDivision->endOffset() : 0.0;
}

void QorGripDimensionsGridLengthStringRepeatTData::analyse()
{
  // Everything a former run decided is cleared first, because the branches below mostly set flags
  // and indices without clearing them.
  mFirstBayFull = mLastBayFull = mTooShort = false;
  mIndices = {-1, -1, -1, -1};
  mBayCount = 0;
  mEdges.clear();
  if (!mDivision)
    return;
  mCellSize = mDivision->fixedCellSize();
  const std::uint8_t flags = mDivision->remainderFlags();
  mHandling = mDivision->adjustsRemainder();
  mAtStart = flags & QorGeNestedGridDivisionRepeat::kAtStart;
  mAtEnd = flags & QorGeNestedGridDivisionRepeat::kAtEnd;
  mInMiddle = flags & QorGeNestedGridDivisionRepeat::kAtMiddle;
  mSharing = flags & QorGeNestedGridDivisionRepeat::kSeparateCells;
  const bool placed = mAtStart || mInMiddle || mAtEnd;
  mNoPlace = mHandling && !placed;
  const double start = startOffset(), end = rangeEnd();
  mDivision->computeEdgePositions(start, end, mEdges,
                                  mDivision->measuresAlongCurve() ? 0.0 : mRadius, nullptr);
  mBayCount = int(mEdges.size()) + 1;
  if (mHandling) {
    if (!mEdges.empty()) {
      // A bay that takes the remainder does not count as full even when its length happens to
      // match. The last bay is tried only when the first fails, since one full bay is enough for
      // the sample; the two flags are never both true.
      mFirstBayFull = sameLength(mEdges.front() - start, mCellSize) && !mAtStart;
      if (!mFirstBayFull)
        mLastBayFull = sameLength(end - mEdges.back(), mCellSize) && !mAtEnd;
    } else {
      // One bay alone is not yet too short: with a cell of 3, a range of 4 without inner edges
      // still holds a full cell, a range of 2 does not.
      mTooShort = end - start < mCellSize;
    }
    // Example: a range from 0 to 10 with cell 3, the end flag and edges 3, 6, 9 has four bays, so
    // kEnd gets index 3. With the middle flag, four bays give indices 1 and 2, while five give
    // index 2 and leave kSecondMiddle at −1.
    if (mBayCount > 1 && placed) {
      if (mAtStart)
        mIndices[kStart] = 0;
      if (mAtEnd)
        mIndices[kEnd] = mBayCount - 1;
      // An even count shares the middle between two bays.
      if (mInMiddle && mBayCount % 2 == 0) {
        mIndices[kFirstMiddle] = mBayCount / 2 - 1;
        mIndices[kSecondMiddle] = mBayCount / 2;
      } else if (mInMiddle) {
        mIndices[kFirstMiddle] = mBayCount / 2;
      }
    } else if (mBayCount == 1 && !mTooShort) {
      // With a single bay, every flagged place names bay 0, so several kinds can share an index;
      // placeFromAnalysis() sorts out the duplicates.
      mIndices[kStart] = mAtStart ? 0 : -1;
      mIndices[kFirstMiddle] = mIndices[kSecondMiddle] = mInMiddle ? 0 : -1;
      mIndices[kEnd] = mAtEnd ? 0 : -1;
    }
  } else if (mBayCount > 1) {
    mFirstBayFull = true;
  } else {
    mTooShort = end - start < mCellSize;
  }
  // The sample starts as a nominal cell at the range's start and stays so when no full bay is
  // found, so it may match no real bay and may reach past the range's end. A full first or last
  // bay replaces it with real edges.
  mSampleStart = start;
  mSampleEnd = start + mCellSize;
  if (mTooShort || mBayCount < 2)
    return;
  if (mFirstBayFull) {
    mSampleEnd = mEdges.front();
  } else if (mLastBayFull) {
    mSampleStart = mEdges.back();
    mSampleEnd = end;
  }
}

Kymo::ErrorStatus QorGripDimensionsGridLengthStringRepeatTData::remainderBay(int kind,
                                                                             double& start,
                                                                             double& end,
                                                                             int& index) const
{
  start = end = 0.0;
  index = kind >= kStart && kind <= kEnd ? mIndices[std::size_t(kind)] : -1;
  if (mTooShort || index < 0)
    return Kymo::eInvalidInput;
  const double rangeStart = startOffset(), last = rangeEnd();
  // Bay i ends at inner edge i, and the last bay has no such edge, so an index past the edges
  // yields the range's end. For edges 3, 6, 9 and an end of 10, bay 1 runs from 3 to 6 and bay 3
  // from 9 to 10.
  const auto edge = [&](int i) { return i < int(mEdges.size()) ? mEdges[std::size_t(i)] : last; };
  if (kind == kEnd) {
    start = mEdges.empty() ? rangeStart : mEdges.back();
    end = last;
  } else if (index == 0) {
    start = rangeStart;
    end = edge(0);
  } else {
    start = edge(index - 1);
    end = edge(index);
  }
  return Kymo::eOk;
}

double QorGripDimensionsGridLengthStringRepeatTData::firstEdge() const
{
  if (mTooShort)
    return 0.0;
  return mEdges.empty() ? rangeEnd() : mEdges.front();
}

void QorGripDimensionsGridLengthStringRepeatTData::setBaySize(double size)
{
  if (!mDivision || size == mDivision->fixedCellSize())
    return;
  // The division refuses a size not above zero: what it keeps is read back.
  mDivision->setFixedCellSize(size);
  analyse();
}

void QorGripDimensionsGridLengthStringRepeatTData::setStartOffset(double offset)
{
  if (!mDivision || offset == mDivision->startOffset())
    return;
  mDivision->setStartOffset(offset);
  analyse();
}

void QorGripDimensionsGridLengthStringRepeatTData::setEndOffset(double offset)
{
  if (!mDivision || offset == mDivision->endOffset())
    return;
  // rangeEnd() reads the offset live from the division while mEdges is a copy, so the two agree
  // only after a new analysis. A division changed by other means needs analyse() called too.
  mDivision->setEndOffset(offset);
  analyse();
}

// ---- the string ----

QorGripDimensionsGridLengthStringRepeat::QorGripDimensionsGridLengthStringRepeat(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> valueSetter,
    std::vector<KyGePoint3d> divisionPoints, int editableEnd, const KyGeVector3d& offsetDirection,
    const KyGeVector3d& normal, const KyGeVector3d& reference, double offset,
    QorGripDimensionsGridLengthStringRepeatTData* data)
    : QorGripDimensionsGridLengthString(grip, std::move(valueSetter), std::move(divisionPoints),
                                        editableEnd, offsetDirection, normal, reference, offset),
      mData(data)
{
  // The editable division follows the grip: the bay size edits division 2, the offsets edit the
  // divisions next to the range's ends. Any other end leaves before drag following is turned on
  // and the traits are set.
  switch (editableEnd) {
  case 0:
    setEditableDivision(2);
    break;
  case kStartEnd:
    setEditableDivision(firstEnd() + 1);
    break;
  case kEndEnd:
    setEditableDivision(lastEnd());
    break;
  default:
    setEditableDivision(-1);
    return;
  }
  setFollowsDrags(true);
  initTraits();
}

QorGripDimensionsGridLengthStringRepeat::~QorGripDimensionsGridLengthStringRepeat()
{
  // Has to happen here, while the base part and its value setter still exist.
  releaseOwn();
}

void QorGripDimensionsGridLengthStringRepeat::setStartOffset(double offset)
{
  if (offset >= 0.0 && mData)
    mData->setStartOffset(offset);
}

void QorGripDimensionsGridLengthStringRepeat::setEndOffset(double offset)
{
  if (offset >= 0.0 && mData)
    mData->setEndOffset(offset);
}

void QorGripDimensionsGridLengthStringRepeat::setBaySize(double size)
{
  if (size >= 0.0 && mData)
    mData->setBaySize(size);
}

KyGePoint3d QorGripDimensionsGridLengthStringRepeat::dragged() const
{
  return grip() ? grip()->currentPoint() : gripPoint();
}

void QorGripDimensionsGridLengthStringRepeat::hoverDimension(KyDbObjectId entity, double dimScale,
                                                             KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  // Cleared only when the chain is shown; a hidden string keeps its hot state.
  mHot = false;
  QorGripDimensionsGridLengthString::hoverDimension(entity, dimScale, dimensions);
}

void QorGripDimensionsGridLengthStringRepeat::hotGripDimension(KyDbObjectId entity, double dimScale,
                                                               KyDbDimDataPtrArray& dimensions)
{
  if (!isEnabled() || pointCount() < 2)
    return;
  QorGripDimensionsGridLengthString::hotGripDimension(entity, dimScale, dimensions);
  const int last = keptCount() - 1;
  keptDimension(0)->setInvisible(!startBay() || isSwitchedOff());
  keptDimension(last)->setInvisible(!endBay() || isSwitchedOff());
  // Comes before the choice of the editable dimension, because the bay-size dimension is first
  // made here. Without an analysis it stays null, and the block that appends the extra dimensions
  // is skipped.
  placeFromAnalysis();
  if (editableEnd() == kStartEnd)
    makeEditable(*keptDimension(0));
  else if (editableEnd() == kEndEnd)
    makeEditable(*keptDimension(last));
  else if (editableEnd() == 0 && mBaySizeDimension)
    makeEditable(*mBaySizeDimension);
  for (int i = 0; i <= last; ++i)
    keptDimension(i)->appendDimData(dimensions);
  if (mBaySizeDimension) {
    mBaySizeDimension->appendDimData(dimensions);
    mFirstEdge->appendDimData(dimensions);
    for (const auto& remainder : mRemainders)
      remainder->appendDimData(dimensions);
  }
  storeHostSizes(dimScale);
  markInterior();
  mHot = true;
}

void QorGripDimensionsGridLengthStringRepeat::placeFromAnalysis()
{
  if (!mData)
    return;
  const KyGePoint3d p0 = pointAt(0);
  const KyGeVector3d u = lineDirection();
  const auto at = [&](double position) { return p0 + u * position; };
  // Existing dimensions are moved, not remade, so the pointer held by the value setter stays good
  // through a drag.
  const auto place = [&](std::unique_ptr<QorEditDimensionLength>& dimension,
                         const KyGePoint3d& from, const KyGePoint3d& to, double multiple) {
    if (!dimension)
      dimension = makeDimension(from, to, multiple);
    else
      dimension->setPoints(from, to);
  };
  mBaySize = mData->cellSize();
  place(mBaySizeDimension, at(mData->sampleBayStart()), at(mData->sampleBayEnd()), 1.0);
  place(mFirstEdge, p0, at(mData->firstEdge()), 2.0);
  std::array<int, 4> shownIndex = {-1, -1, -1, -1};
  for (int kind = 0; kind < 4; ++kind) {
    double start = 0.0, end = 0.0;
    int index = -1;
    const bool exists = mData->remainderBay(kind, start, end, index) == Kymo::eOk;
    // A kind without a bay comes back with zero positions and is placed at the line's start with
    // no length, then hidden. All four objects therefore exist once this has run, and
    // hotGripDimension() can append them unchecked.
    place(mRemainders[std::size_t(kind)], at(start), at(end), 1.0);
    // A bay named by an earlier remainder is shown once.
    bool shown = exists;
    for (int earlier = 0; earlier < kind && shown; ++earlier)
      shown = shownIndex[std::size_t(earlier)] != index;
    if (shown)
      shownIndex[std::size_t(kind)] = index;
    // Records whether the remainder has a bay of its own, regardless of the switched-off state. If
    // start, middle and end all name bay 0, only kStart is marked.
    mRemainderShown[std::size_t(kind)] = shown;
    mRemainders[std::size_t(kind)]->setInvisible(isSwitchedOff() || !shown);
  }
}

void QorGripDimensionsGridLengthStringRepeat::update(KyDbEntity*, int)
{
  if (!isEnabled() || !followsDrags() || keptCount() < 2)
    return;
  const int n = pointCount(), last = keptCount() - 1;
  QorEditDimensionLength& first = *keptDimension(0);
  QorEditDimensionLength& end = *keptDimension(last);
  // Both end bays go back to the stored points before the drag is applied, so the dragged point
  // replaces a fresh position. The bay-size grip moves neither of them.
  first.setPoints(pointAt(0), pointAt(1));
  end.setPoints(pointAt(n - 1), pointAt(n - 2));
  first.setInvisible(!startBay() || isSwitchedOff());
  end.setInvisible(!endBay() || isSwitchedOff());
  for (QorEditDimensionLength* dimension : {&first, &end}) {
    const bool none = dimension->measuredValue() <= 0.0;
    dimension->setDimensionModes(none, none);
  }
  if (editableEnd() == kStartEnd)
    startDrag();
  else if (editableEnd() == kEndEnd)
    endDrag();
  placeFromAnalysis();
  storeHostSizes();
}

void QorGripDimensionsGridLengthStringRepeat::startDrag()
{
  QorEditDimensionLength& first = *keptDimension(0);
  first.setPoint(dragged());
  first.setInvisible(isSwitchedOff());
  const bool none = first.measuredValue() <= 0.0;
  first.setDimensionModes(none, none);
}

void QorGripDimensionsGridLengthStringRepeat::endDrag()
{
  // Relies on update() having just placed the first bay, whose length and end point are compared
  // below.
  QorEditDimensionLength& first = *keptDimension(0);
  QorEditDimensionLength& end = *keptDimension(keptCount() - 1);
  end.setPoint(dragged());
  end.setInvisible(isSwitchedOff());
  if (end.measuredValue() <= 0.0) {
    end.setDimensionModes(true, true);
    return;
  }
  // Where the start's bay reaches the dragged end, its line is drawn already.
  end.setDimensionModes(false, first.measuredValue() > 0.0 && first.end() == end.end());
}

void QorGripDimensionsGridLengthStringRepeat::baySizeDrag()
{
  const int n = pointCount();
  // Point 2 is read below, so at least three points are needed, as well as a kept dimension at
  // index 1.
  if (n < kBaySizeIndex + 2 || keptCount() <= kBaySizeIndex)
    return;
  const KyGePoint3d p0 = pointAt(0), ps = pointAt(firstEnd() + 1), pe = pointAt(lastEnd()),
                    next = pointAt(kBaySizeIndex + 1);
  const KyGeVector3d line = pointAt(n - 1) - p0, u = lineDirection();
  KyGePoint3d g = dragged();
  // A point dragged back before the line's start is held at the start. The unnormalised line
  // vector will do here, since only the sign of the product matters.
  if ((g - p0).dotProduct(line) < 0.0)
    g = p0;
  std::vector<KyGePoint3d>& points = startPointsToFill();
  std::vector<std::uint8_t>& marks = pointMarksToFill();
  points = {pointAt(firstEnd()), ps};
  marks = {0, 0};
  const bool beyondNext = (g - next).dotProduct(line) > 0.0;
  const bool beyondEnd = (g - pe).dotProduct(line) > 0.0;
  const bool afterStart = (g - ps).dotProduct(line) > 0.0;
  // Dragged past the last division point, the bay is cut off there and fills the whole stretch
  // from ps to pe.
  if (beyondNext && beyondEnd) {
    g = pe;
    points.push_back(g);
    marks.push_back(0);
  } else if (beyondNext || afterStart) {
    // With ps at 0, pe at 10 and the drag at 3, b is 3 and k is 3: points go in at 3, 6 and 9,
    // then pe at 10. The middle one is marked 1, the first and last of the run 0.
    const double b = g.distanceTo(ps);
    const int k = int(ps.distanceTo(pe) / b);
    for (int i = 1; i <= k; ++i) {
      points.push_back(ps + u * (b * double(i)));
      marks.push_back(i == 1 || i == k ? 0 : 1);
    }
    points.push_back(pe);
    marks.push_back(0);
  } else {
    // A point not beyond ps gives no usable bay size, so the dimensions stay where they were.
    return;
  }
  points.push_back(pointAt(n - 1));
  marks.push_back(0);
  QorEditDimensionLength& bay = *keptDimension(kBaySizeIndex);
  bay.setPoint(g);
  if (bay.measuredValue() > 0.0)
    bay.setDimensionModes(startBay(), false);
  if (!mNextBay)
    return;
  // The bay after the dragged one, when the new points leave one.
  const std::size_t after = std::size_t(kBaySizeIndex) + 2;
  // The list's final point is the line's end, so index 3 must lie before it. In the example above
  // the next bay runs from 3 to 6; with the drag past pe there are just four points and it is
  // hidden.
  if (after < points.size() - 1) {
    mNextBay->setPoints(points[after - 1], points[after]);
    mNextBay->setInvisible(isSwitchedOff());
  } else {
    mNextBay->setInvisible(true);
  }
}

void QorGripDimensionsGridLengthStringRepeat::dimDataDeleted()
{
  // The next hot call makes these dimensions again, since placeFromAnalysis() fills in missing
  // ones. mNextBay is kept, as it is handed in from outside and not made there.
  releaseOwn();
  mHot = false;
  QorGripDimensionsGridLengthString::dimDataDeleted();
}

void QorGripDimensionsGridLengthStringRepeat::releaseOwn()
{
  // The setter must not keep pointing at the bay-size dimension once it is gone.
  if (valueSetter() && valueSetter()->editDimension() == mBaySizeDimension.get())
    valueSetter()->setEditDimension(nullptr);
  mBaySizeDimension.reset();
  mFirstEdge.reset();
  for (auto& remainder : mRemainders)
    remainder.reset();
  mRemainderShown = {false, false, false, false};
}
