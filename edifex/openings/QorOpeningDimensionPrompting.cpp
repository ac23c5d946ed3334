// QorOpeningDimensionPrompting.cpp - the live dimensions of a door or window
// being placed, their points along the wall or edge and the typed values.
#include "QorOpeningDimensionPrompting.h"

#include <algorithm>

#include "KyApDocManager.h"
#include "KyGeContext.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbOpenings.h"
#include "QorMonitorOpeningDimension.h"

// Works out where up to three dimensions stand while an opening is placed along a host line, and
// turns a typed value back into a place on that line. Positions are handled as distances along a
// QorOpeningHostLine. updateDimensions gets its points from computeDimensionPoints, which also
// moves the entity, and passes them to setDimensionPoints. That stores mStartRefPoint and
// mEndRefPoint, from which setValue measures, so an update has to come before a typed value. A
// reference point, when on, replaces the start of the span as origin.
KyGePoint3d QorOpeningHostLine::foot(const KyGePoint3d& point,
                                     const KyGePoint3d& /*samplePoint*/) const
{
  const KyGePoint3d start = pointAt(0.0);
  const KyGeVector3d along = pointAt(length()) - start;
  // A line without length has no direction, and the division below would be by zero.
  if (along.isZeroLength())
    return start;
  // The foot is not held to the line's ends: on a line from (0,0) to (10,0) the point (12,5) gives
  // 120 / 100 = 1.2 and so (12,0).
  return start + along * ((point - start).dotProduct(along) / along.lengthSqrd());
}

bool QorOpeningHostLine::flippedX(QorDbGeo& entity) const
{
  QorDbAnchor* anchor = entity.openAnchor();
  const auto* curve = QorDbAnchorEntToCurve::cast(anchor);
  // The flip is read before closeAnchor. An entity with no anchor, or with one of another kind,
  // counts as not flipped.
  const bool flipped = curve && curve->flipX();
  if (anchor)
    entity.closeAnchor();
  return flipped;
}

void QorOpeningHostLine::moveTo(QorDbGeo& entity, double along) const
{
  entity.setLocation(pointAt(along));
}

KyGePoint3d QorOpeningWallLine::pointAt(double along) const
{
  KyGePoint3d point;
  // Distances outside the wall are held to its ends, so -5 gives the start point.
  mWall->getPointAtParam(std::clamp(along, 0.0, mWall->length()), point);
  return point;
}

double QorOpeningWallLine::distanceAlong(const KyGePoint3d& point) const
{
  return qorDistanceAlongWall(*mWall.get(), point);
}

KyGePoint3d QorOpeningWallLine::foot(const KyGePoint3d& point, const KyGePoint3d& samplePoint) const
{
  // The sample point picks which of the wall's curves to project on; curve 0 stands in when none
  // is found there.
  std::unique_ptr<KyDbCurve> curve = mWall->curveAtPoint(samplePoint);
  if (!curve)
    curve = mWall->curveByNumber(0);
  KyGePoint3d start, end;
  // Without both end points there is nothing to project on, and the point comes back as it was.
  if (!curve || curve->getStartPoint(start) != Kymo::eOk || curve->getEndPoint(end) != Kymo::eOk)
    return point;
  const KyGeVector3d along = end - start;
  if (along.isZeroLength())
    return start;
  // This projects on the straight line through the curve's ends, so on a curved wall the foot lies
  // on the chord or its extension, not on the curve.
  return start + along * ((point - start).dotProduct(along) / along.lengthSqrd());
}

namespace {

/// The point of the line at a distance along it, held to the stretch.
KyGePoint3d pointAt(const QorOpeningHostLine& line, const QorOpeningSpan& curve, double param)
{
  return line.pointAt(std::clamp(param, curve.lo, curve.hi));
}

} // namespace

template <class T>
QorOpeningDimensionPrompting<T>::QorOpeningDimensionPrompting(KyEdJig* ownerJig)
    : mOwnerJig(ownerJig), mDim1({0, 0, 0}, {1, 0, 0}, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis,
                                 0.0, nullptr, {}, true),
      mDim2({0, 0, 0}, {1, 0, 0}, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, 0.0, nullptr, {},
            true),
      mDim3({0, 0, 0}, {1, 0, 0}, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, 0.0, nullptr, {},
            true)
{
  for (QorEditDimensionLength* dim : {&mDim1, &mDim2, &mDim3})
    dim->appendDimData(mDims);
  mDim2.setDimensionModes(true, true);
  // The panel module's per-document data holds the dimensions' style while they show.
  if (QorCoreServices::existingInstance())
    QorCoreServices::retainGuiDocumentData();
}

template <class T> QorOpeningDimensionPrompting<T>::~QorOpeningDimensionPrompting()
{
  mDims.clear();
  removeRefMonitor();
  if (QorCoreServices::existingInstance())
    QorCoreServices::releaseGuiDocumentData();
  // A monitor the host would not let go of must not be deleted under it.
  if (mRefMonitor)
    (void)mRefMonitor.release();
}

template <class T> KyDbOpenGuard<QorDbWall> QorOpeningDimensionPrompting<T>::openWall() const
{
  return KyDbOpenGuard<QorDbWall>(KyDbObjectId(), KyDbOpenMode::eForRead);
}

template <class T>
std::unique_ptr<QorOpeningHostLine> QorOpeningDimensionPrompting<T>::hostLine() const
{
  KyDbOpenGuard<QorDbWall> wall = openWall();
  if (!wall)
    return nullptr;
  // The open wall moves into the line, so it stays open for read until the returned line is
  // destroyed.
  return std::make_unique<QorOpeningWallLine>(std::move(wall));
}

template <class T> KyDbDimDataPtrArray* QorOpeningDimensionPrompting<T>::dimData(double dimScale)
{
  for (QorEditDimensionLength* dim : {&mDim1, &mDim2, &mDim3})
    dim->setSize(dimScale);
  return &mDims;
}

template <class T> void QorOpeningDimensionPrompting<T>::hideDimensions()
{
  for (QorEditDimensionLength* dim : {&mDim1, &mDim2, &mDim3}) {
    dim->setEditable(false);
    dim->setInvisible(true);
    dim->setFocal(false);
  }
}

template <class T>
Kymo::ErrorStatus QorOpeningDimensionPrompting<T>::setValue(T& entity, const KyDbDimData* dimension,
                                                            double value, int insertMode,
                                                            KyGePoint3d& position)
{
  const std::unique_ptr<QorOpeningHostLine> line = hostLine();
  // With no line to measure on, the value is dropped without an error, and `position` keeps what
  // the caller put there.
  if (!line || !line->measured())
    return Kymo::eOk;
  // The dimension typed into is known by the address of its data, not by its value.
  const bool first = dimension == mDim1.dimData();
  if (!first && dimension != mDim3.dimData())
    return Kymo::eOk; // the middle one measures the opening itself
  const bool flipped = line->flippedX(entity);
  const double width = openingWidth(), half = 0.5 * width;
  // The location of a flipped opening lies one width further along, so each formula below adds
  // this shift.
  const double shift = flipped ? width : 0.0, inset = frameInset();
  double along = 0.0;
  if (first) {
    // Typed values count from the points that the last setDimensionPoints stored, not from the
    // cursor.
    const double start = line->distanceAlong(mStartRefPoint);
    // From a reference point the opening may lie before it: measured backwards.
    if (mRefPointOn && start > line->distanceAlong(mDim1.end()))
      value = -value;
    // Without a reference point and with insertMode 0 the first dimension ends at the near edge
    // even under kFarEdge, so the value must then be read as one to the near edge.
    const bool toFarEdge = mRefPointOn || insertMode != 0;
    // A flipped opening stands at its far side: its centre too is a width on.
    along = start + (mMeasureTo == kCentre                 ? value - half + shift
                     : mMeasureTo == kFarEdge && toFarEdge ? value - (width - inset) + shift
                                                           : value - inset + shift);
  } else {
    const double end = line->distanceAlong(mEndRefPoint);
    // Here the value is the gap left before the end. With the end at 5000, width 900, inset 50 and
    // value 1000, an unflipped opening goes to 5000 - (900 + 1000 - 50) = 3150, and its far edge
    // at 3150 + 850 = 4000 leaves 1000.
    along = end - (mMeasureTo == kCentre ? half + value - shift : width + value - inset - shift);
  }
  // The whole opening stays in the free span: a value past it stops the
  // opening at the neighbour or the wall's end it would run into.
  QorOpeningSpan span{0.0, line->length()};
  limitCurveToFreeSpan(span);
  const double least = span.lo + shift;
  // The inner max keeps the bounds in order, as std::clamp requires: in a span from 0 to 700 a
  // width of 900 gives an upper bound of -200, which is raised to 0, so the opening stands at the
  // start of the span.
  along = std::clamp(along, least, std::max(least, span.hi - width + shift));
  line->moveTo(entity, along);
  position = entity.location();
  if (QorDbAnchor* anchor = entity.openAnchor()) {
    if (auto* onCurve = QorDbAnchorEntToCurve::cast(anchor)) {
      // A placed opening's anchor comes open for read; the preview's own is writable.
      const bool upgraded = onCurve->upgradeOpen() == Kymo::eOk;
      onCurve->zAnchor().setOffset(insertionHeight());
      // Only an upgrade made here is undone; an anchor that was already writable keeps its mode.
      if (upgraded)
        onCurve->downgradeOpen();
    }
    // Each anchor that openAnchor returned is closed again, whatever its kind.
    entity.closeAnchor();
  }
  entity.setUpdateNeeded(true);
  entity.updateEcs(false);
  return Kymo::eOk;
}

template <class T>
Kymo::ErrorStatus QorOpeningDimensionPrompting<T>::computeDimensionPoints(
    T& entity, int insertMode, const KyGePoint3d& samplePoint, QorOpeningDimensionPoints& points)
{
  const std::unique_ptr<QorOpeningHostLine> line = hostLine();
  // The two failures differ for updateDimensions: a missing line is reported to its caller, while
  // one that cannot be measured only hides the dimensions.
  if (!line)
    return Kymo::eNullPtr;
  if (!line->measured())
    return Kymo::eInvalidInput;
  QorOpeningSpan curve{0.0, line->length()};
  // Only insertMode 0 narrows the stretch to the free span; in the other modes the dimensions run
  // over the whole line.
  if (insertMode == 0)
    limitCurveToFreeSpan(curve);
  points.spanStart = pointAt(*line, curve, curve.lo);
  points.spanEnd = pointAt(*line, curve, curve.hi);
  const double width = openingWidth(), inset = frameInset();
  // With insertMode 0 the entity's own location counts; otherwise the place follows the sample
  // point.
  const double s = line->distanceAlong(insertMode == 0 ? entity.location() : samplePoint);
  // With Auto the cursor stands at what the dimensions measure to.
  const double shift = insertMode == 0          ? 0.0
                       : mMeasureTo == kCentre  ? -width / 2.0
                       : mMeasureTo == kFarEdge ? -(width - inset)
                                                : -inset;
  // For width 900, inset 50 and a cursor at 2000, Auto starts the opening at 1550 for kCentre,
  // 1150 for kFarEdge and 1950 otherwise.
  line->moveTo(entity, std::clamp(s + shift, 0.0, line->length()));
  points.location = entity.location(); // where its anchor put it
  const bool byEdges = insertMode == 0 || mMeasureTo == kMeasuredEdge;
  // The offsets count from the location. With width 900 and inset 50 they are 50 and 850 when
  // measuring by edges; in Auto with kFarEdge both are 850, so the first dimension runs to the far
  // edge.
  const double nearOffset = byEdges ? inset : mMeasureTo == kCentre ? -inset : width - inset;
  const double farOffset = byEdges || mMeasureTo == kFarEdge ? width - inset : width + inset;
  const double at = line->distanceAlong(points.location);
  // The edges are held to the ends of the whole line, not to the free span.
  const QorOpeningSpan whole{0.0, line->length()};
  points.nearEdge = pointAt(*line, whole, at + nearOffset);
  points.centrePoint = pointAt(*line, whole, at + width / 2.0);
  points.farEdge = pointAt(*line, whole, at + farOffset);
  return Kymo::eOk;
}

template <class T>
Kymo::ErrorStatus QorOpeningDimensionPrompting<T>::updateDimensions(T& entity, int insertMode,
                                                                    const KyGePoint3d& samplePoint)
{
  QorOpeningDimensionPoints points;
  const Kymo::ErrorStatus es = computeDimensionPoints(entity, insertMode, samplePoint, points);
  if (es == Kymo::eNullPtr)
    return es;
  if (es != Kymo::eOk) {
    // A line that cannot be measured is no failure for the caller: the dimensions disappear and
    // the result is eOk.
    hideDimensions();
    return Kymo::eOk;
  }
  if (mRefPointOn) {
    // The first dimension starts at the foot of the reference point on the line; the monitor draws
    // the link from the picked point to that foot.
    mBasePoint = projectOnHostLine(mRefPoint, samplePoint);
    if (mRefMonitor) {
      mRefMonitor->setFromPoint(mRefPoint);
      mRefMonitor->setToPoint(mBasePoint);
    }
    setDimensionPoints(mBasePoint, points.nearEdge, points.centrePoint, points.farEdge,
                       points.spanEnd);
    // From a reference point one distance fixes the opening, so the first dimension alone is shown
    // and takes input.
    mDim1.setInvisible(false);
    mDim1.setEditable(true);
    mDim1.setFocal(true);
    mDim2.setInvisible(true);
    mDim3.setInvisible(true);
    mDim3.setEditable(false);
  } else {
    mBasePoint = samplePoint;
    setDimensionPoints(points.spanStart, points.nearEdge, points.centrePoint, points.farEdge,
                       points.spanEnd);
    for (QorEditDimensionLength* dim : {&mDim1, &mDim3}) {
      dim->setInvisible(false);
      dim->setEditable(true);
    }
    if (mMeasureTo == kCentre) {
      // The first and third dimensions meet at the centre, and setDimensionPoints gives the middle
      // one no new points in this case, so it must not show.
      mDim2.setInvisible(true);
      mDim3.setDimensionModes(true, false);
    } else {
      mDim2.setInvisible(false);
      mDim2.setDimensionModes(true, true);
      mDim3.setDimensionModes(false, false);
    }
  }
  entity.setLocation(points.location);
  return Kymo::eOk;
}

template <class T>
void QorOpeningDimensionPrompting<T>::setDimensionPoints(const KyGePoint3d& first,
                                                         const KyGePoint3d& nearEdge,
                                                         const KyGePoint3d& centrePoint,
                                                         const KyGePoint3d& farEdge,
                                                         const KyGePoint3d& spanEnd)
{
  // When the centre falls on the first point nothing is updated: the dimensions and both stored
  // reference points keep their earlier values.
  if ((centrePoint - first).isZeroLength())
    return;
  mStartRefPoint = first;
  if (mRefPointOn) {
    // With a reference point on, the stored end is the point measured to, not the end of the span.
    mEndRefPoint = mMeasureTo == kCentre    ? centrePoint
                   : mMeasureTo == kFarEdge ? farEdge
                                            : nearEdge;
    mDim1.setPoints(first, mEndRefPoint);
    return;
  }
  mEndRefPoint = spanEnd;
  if (mMeasureTo == kCentre) {
    mDim1.setPoints(first, centrePoint);
    mDim3.setPoints(centrePoint, spanEnd);
    return;
  }
  mDim1.setPoints(first, nearEdge);
  mDim3.setPoints(farEdge, spanEnd);
  mDim2.setPoints(nearEdge, farEdge);
}

template <class T>
KyGePoint3d QorOpeningDimensionPrompting<T>::projectOnHostLine(const KyGePoint3d& point,
                                                               const KyGePoint3d& samplePoint) const
{
  const std::unique_ptr<QorOpeningHostLine> line = hostLine();
  // Without a host line the point itself is returned, so the reference link then has no length.
  return line ? line->foot(point, samplePoint) : point;
}

template <class T>
void QorOpeningDimensionPrompting<T>::showRefMonitor(const KyGePoint3d& fromPoint,
                                                     const KyGePoint3d& toPoint)
{
  // A second call leaves the running monitor as it is; updateDimensions renews its points.
  if (mRefMonitor)
    return;
  KyEdInputPointManager* points = kyedCurrentInputPoints();
  auto monitor = std::make_unique<QorMonitorOpeningDimension>();
  // If the host does not accept the monitor, the local pointer deletes it on return and
  // mRefMonitor stays empty.
  if (!points || points->addPointMonitor(monitor.get()) != Kymo::eOk)
    return;
  monitor->setFromPoint(fromPoint);
  monitor->setToPoint(toPoint);
  // The host was given a bare pointer, so the monitor has to live here until it is removed there.
  mRefMonitor = std::move(monitor);
}

template <class T> void QorOpeningDimensionPrompting<T>::removeRefMonitor()
{
  if (!mRefMonitor)
    return;
  KyEdInputPointManager* points = kyedCurrentInputPoints();
  // When removal fails the monitor is kept, because the host may still call it; a later call tries
  // again.
  if (points && points->removePointMonitor(mRefMonitor.get()) == Kymo::eOk)
    mRefMonitor.reset();
}

// The member bodies are in this source file, so each element type used elsewhere needs its
// instantiation here, or the program will not link.
template class QorOpeningDimensionPrompting<QorDbDoor>;
template class QorOpeningDimensionPrompting<QorDbWindow>;
template class QorOpeningDimensionPrompting<QorDbWindowAssembly>;
