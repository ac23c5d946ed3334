// QorOpeningReposition.cpp - the reference lines of openings and the jig
// that measures how far to move them.
#include "QorOpeningReposition.h"

#include <algorithm>
#include <cmath>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdOsnap.h"
#include "KyEdSelection.h"
#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorOpeningPlacement.h"
#include "QorRegDefs.h"
#include "QorResourceManager.h"
#include "QorStreamKyGi.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"

namespace {

// Turns two drags into one signed distance measured from a reference line of an opening. During
// the first drag a monitor finds the opening under the cursor and keeps a snap point on its
// nearest line; the jig's sampler takes that point in place of the cursor and projects it onto a
// fixed axis. The second drag asks for a distance from the start point, with the remembered one as
// the answer to Enter. signedMove() compares the ends of both drags, so it has its meaning for
// callers once runPositionJig() has returned 0.
constexpr unsigned kFirstDragPrompt = 5926;
constexpr unsigned kDistancePrompt = 5927;
constexpr unsigned kDistancePointPrompt = 5928;
// 3d coordinates and Enter accepted.
constexpr int kJigControls = KyEdJig::kAccept3dCoordinates | KyEdJig::kNullResponseAccepted;

// One section per direction, so a distance remembered for moves along the wall leaves the one for
// moves across it as it was.
const char* registrySection(bool alongWall)
{
  return alongWall ? "RepositionAlongWall" : "RepositionWithinWall";
}

/// Where the candidate is tested against the cursor: its far side along.
KyGePoint3d testPoint(const QorDbGeo& geo)
{
  return geo.location() + geo.xAxis() * qorOpeningWidth(geo);
}

// Takes x and y in the opening's own plane, at z 0.
KyGePoint3d toWorld(const QorDbGeo& geo, double x, double y)
{
  KyGeMatrix3d ecs;
  geo.getEcs(ecs);
  return KyGePoint3d(x, y, 0.0).transformBy(ecs);
}

} // namespace

double qorOpeningWidth(const QorDbGeo& target)
{
  if (const auto* opening = QorDbOpeningBase::cast(&target))
    return opening->width();
  const auto* assembly = QorDbWindowAssembly::cast(&target);
  return assembly ? assembly->width() : 0.0;
}

QorOpeningReferences qorOpeningReferences(const QorDbGeo& target)
{
  QorOpeningReferences refs;
  // With a frame inset of 50 and a width of 900, x0 is 50 and x1 is 950. yb stays 0, the line the
  // depth is counted from.
  refs.x0 = qorFrameInset(target);
  refs.x1 = refs.x0 + qorOpeningWidth(target);
  if (const auto* filler = QorDbOpenFiller::cast(&target))
    refs.ya = std::max(filler->frameDepth(), 0.0);
  // Without a depth the lines across would all fall on 0 and leave nothing to choose from. Half of
  // x1 stands in for it: 475 for an x1 of 950. A target that is no filler comes here with ya still
  // 0.
  if (std::fabs(refs.ya) < KyGeContext::gTol.equalPoint())
    refs.ya = refs.x1 / 2.0;
  return refs;
}

double qorNearestReference(double low, double high, double at)
{
  const double middle = (low + high) / 2.0;
  const double toLow = std::fabs(at - low), toMiddle = std::fabs(at - middle);
  const double toHigh = std::fabs(at - high);
  // Between 0 and 900, a point at 100 gives 0. At 225 it is as far from 0 as from 450, and the
  // strict comparison passes on to 450; at 675 the tie goes to 900 in the same way.
  if (toLow < toMiddle && toLow < toHigh)
    return low;
  return toMiddle < toHigh ? middle : high;
}

KYRX_DEFINE_MEMBERS(QorOpeningPositionMonitor, KyEdInputPointMonitor, 0, nullptr)
QOR_CLASS_INFO(QorOpeningPositionMonitor, KyEdInputPointMonitor, gEdifexModule, -1, -1);

QorOpeningPositionMonitor::QorOpeningPositionMonitor(std::vector<KyDbObjectId> candidateIds,
                                                     bool alongWall)
    : mCandidateIds(std::move(candidateIds)), mAlongWall(alongWall)
{
  // mAdded records whether the registration worked, so that the destructor removes the monitor
  // only after a successful add.
  if (KyEdInputPointManager* points = kyedCurrentInputPoints())
    mAdded = points->addPointMonitor(this) == Kymo::eOk;
}

QorOpeningPositionMonitor::~QorOpeningPositionMonitor()
{
  if (KyEdInputPointManager* points = kyedCurrentInputPoints(); points && mAdded)
    points->removePointMonitor(this);
}

KyDbObjectId QorOpeningPositionMonitor::targetAt(const KyGePoint3d& point) const
{
  // A candidate list rules out the search under the aperture: an opening outside the list is not
  // found, however near it is.
  if (!mCandidateIds.empty())
    return nearestCandidate(point);
  // The wall an opening stands in is under the aperture too: only the
  // openings there count, and only one of them is no guess.
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (!db)
    return {};
  KyDbObjectId found;
  for (KyDbObjectId id : kyedEntitiesNear(*db, point, kyedSnapAperture(*db))) {
    const KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    if (!geo || (!QorDbOpeningBase::cast(geo.get()) && !QorDbWindowAssembly::cast(geo.get())))
      continue;
    // A second opening under the aperture makes the choice ambiguous, so the answer is none rather
    // than the first one found.
    if (!found.isNull())
      return {};
    found = id;
  }
  return found;
}

KyDbObjectId QorOpeningPositionMonitor::nearestCandidate(const KyGePoint3d& point) const
{
  KyDbObjectId nearest;
  // Has no meaning until a first candidate is found; the null test in the loop lets that one in
  // whatever its distance. Of two equally near candidates the earlier in the list stays.
  double best = 0.0;
  for (KyDbObjectId id : mCandidateIds) {
    const KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    if (!geo)
      continue;
    const double distance = testPoint(*geo.get()).distanceTo(point);
    if (nearest.isNull() || distance < best) {
      nearest = id;
      best = distance;
    }
  }
  return nearest;
}

int QorOpeningPositionMonitor::monitorInputPoint(bool&, std::string&, const KyEdInputPoint& input)
{
  // The host here tells its monitors of every point given, drawn or not: the
  // reference is chosen from each, the line drawn only where it can be.
  mSnapTargetId = targetAt(input.rawPoint);
  const KyDbOpenGuard<QorDbGeo> target(mSnapTargetId, KyDbOpenMode::eForRead);
  // Clearing the id marks the snap point as not valid: mSnapPoint itself keeps the value of an
  // earlier point, so users of snapPoint() have to look at snapTargetId() too.
  if (!target) {
    mSnapTargetId = KyDbObjectId();
    return 0;
  }
  KyGeMatrix3d inverse;
  target->getInverseEcs(inverse);
  // In the opening's own coordinates one number decides: x for the lines across the opening, y for
  // those along it.
  const KyGePoint3d local = KyGePoint3d(input.rawPoint).transformBy(inverse);
  const QorOpeningReferences refs = qorOpeningReferences(*target.get());
  KyGePoint3d from, to;
  if (mAlongWall) {
    // The line overshoots the depth by one and a half times on both sides: for a ya of 100 and a
    // yb of 0 it runs from 250 to -150. The snap point lies on it at y 0.
    const double m = (refs.ya - refs.yb) * 1.5;
    const double sx = qorNearestReference(refs.x0, refs.x1, local.x);
    from = toWorld(*target.get(), sx, refs.ya + m);
    to = toWorld(*target.get(), sx, refs.yb - m);
    mSnapPoint = toWorld(*target.get(), sx, 0.0);
  } else {
    // Here the overshoot is a tenth of the width: from 990 to -90 for an opening from 0 to 900.
    // The snap point is taken at x 0 of the opening, not at its middle.
    const double m = (refs.x1 - refs.x0) * 0.1;
    const double sy = qorNearestReference(refs.yb, refs.ya, local.y);
    from = toWorld(*target.get(), refs.x1 + m, sy);
    to = toWorld(*target.get(), refs.x0 - m, sy);
    mSnapPoint = toWorld(*target.get(), 0.0, sy);
  }
  if (input.drawContext) {
    QorStreamKyGi stream(hostApplicationServices()->workingDatabase(), input.drawContext);
    stream.pushColorIndex(1);
    stream.line3d(from, to);
    stream.popColor();
  }
  return 0;
}

QorOpeningPositionJig::QorOpeningPositionJig(const KyGePoint3d& startPoint,
                                             const KyGeVector3d& axis, bool alongWall)
    : mPositionDim(startPoint, startPoint, axis.perpVector(), KyGeVector3d::kZAxis, 0.0, nullptr,
                   {}, true),
      mDragEntity(std::make_unique<KyDbPoint>(startPoint)), mStartPoint(startPoint), mAxis(axis),
      mAcquiredPoint(startPoint), mCurrentPoint(startPoint), mAlongWall(alongWall)
{
  mPositionDim.setEditable(false);
  // Fills the array that dimData() hands out; later changes go through mPositionDim.
  mPositionDim.appendDimData(mPositionDims);
  mPositionDim.setInvisible(false);
  mPositionDim.setFocal(false);
  if (QorCoreServices::existingInstance())
    QorCoreServices::retainGuiDocumentData();
}

QorOpeningPositionJig::~QorOpeningPositionJig()
{
  if (QorCoreServices::existingInstance())
    QorCoreServices::releaseGuiDocumentData();
  mPositionDims.clear();
}

KyEdJig::DragStatus QorOpeningPositionJig::sampler()
{
  if (mValuePhase)
    setSpecialCursorType(kCrosshair);
  setUserInputControls(kJigControls);
  // Any other status, such as a cancel or Enter, goes straight back to drag() and leaves
  // mCurrentPoint alone.
  if (const DragStatus status = acquirePoint(mAcquiredPoint, mStartPoint); status != kNormal)
    return status;
  if (mValuePhase) {
    // A click is the answer as it is; moving the mouse leaves the value shown.
    mCurrentPoint = mAcquiredPoint;
    return kNoChange;
  }
  // The snap has to come before the projection, since the line found may belong to an opening that
  // is off the axis.
  if (mPositionMonitor && !mPositionMonitor->snapTargetId().isNull())
    mAcquiredPoint = mPositionMonitor->snapPoint();
  // Drops whatever lies off the axis: from a start at (0,0,0) with the axis (1,0,0), a point at
  // (500,120,0) becomes (500,0,0).
  const KyGeVector3d unit = mAxis.normal();
  mAcquiredPoint = mStartPoint + unit * (mAcquiredPoint - mStartPoint).dotProduct(unit);
  if (mAcquiredPoint == mCurrentPoint)
    return kNoChange;
  mPositionDim.setPoints(mStartPoint, mAcquiredPoint);
  return kNormal;
}

bool QorOpeningPositionJig::update()
{
  if (mValuePhase || mAcquiredPoint == mCurrentPoint)
    return false;
  // In the first drag the sampler only proposes a point; it becomes the current one here.
  mCurrentPoint = mAcquiredPoint;
  return true;
}

KyDbDimDataPtrArray* QorOpeningPositionJig::dimData(double dimScale)
{
  mPositionDim.setSize(dimScale);
  return &mPositionDims;
}

Kymo::ErrorStatus QorOpeningPositionJig::setDimValue(const KyDbDimData*, double value)
{
  // Counted from the start point in the direction of the first drag, so a negative value lands on
  // the other side of the start.
  mCurrentPoint = mStartPoint + mMoveDirection * value;
  mDefaultOffset = value;
  saveDefaultOffset();
  return Kymo::eOk;
}

int QorOpeningPositionJig::runPositionJig()
{
  setDispPrompt(qorEdifexText(kFirstDragPrompt).c_str());
  // The empty list makes the monitor look under the aperture, so the line may belong to an opening
  // that is not being moved. It goes right after this drag, and the value phase runs without
  // snapping.
  mPositionMonitor =
      std::make_unique<QorOpeningPositionMonitor>(std::vector<KyDbObjectId>{}, mAlongWall);
  const DragStatus first = drag();
  mPositionMonitor.reset();
  if (first != kNormal && first != kOther)
    return 3;
  // Must come before the prompt, which shows the remembered distance, and before Enter can accept
  // it.
  loadDefaultOffset();
  std::string length, prompt;
  QorResourceManager::formatString(prompt, qorEdifexAppName(), kDistancePrompt,
                                   qorFormatLength(mDefaultOffset, length));
  setDispPrompt(prompt.c_str());
  mValuePhase = true;
  mPositionDim.setPoints(mStartPoint, mCurrentPoint);
  mPositionDim.setEditable(true);
  mPositionDim.setFocal(true);
  // A drag that ended on the start point has no direction to normalise.
  if (mCurrentPoint != mStartPoint)
    mMoveDirection = (mCurrentPoint - mStartPoint).normal();
  // mFirstOffset is still 0 here, so signedMove() is minus the distance reached and this stores
  // that distance itself. It must happen before the second drag changes mCurrentPoint.
  mFirstOffset = -signedMove();
  switch (drag()) {
  case kNormal:
    return 0;
  case kNull:
    mCurrentPoint = mStartPoint + mMoveDirection * mDefaultOffset;
    return 0;
  case kOther: {
    QorUiPrPoint ask(qorEdifexText(kDistancePointPrompt).c_str(), nullptr);
    if (ask.acquire() != kQorPromptValue)
      return 3;
    // A distance between points has no sign; mMoveDirection supplies the side on which it is laid
    // off.
    const double distance = mCurrentPoint.distanceTo(ask.point());
    mCurrentPoint = mStartPoint + mMoveDirection * distance;
    mDefaultOffset = distance;
    saveDefaultOffset();
    return 0;
  }
  default:
    return 3;
  }
}

double QorOpeningPositionJig::reached() const
{
  // A zero vector has no direction to compare with the axis.
  if (mCurrentPoint == mStartPoint)
    return 0.0;
  const KyGeVector3d moved = mCurrentPoint - mStartPoint;
  return moved.isCodirectionalTo(mAxis) ? moved.length() : -moved.length();
}

double QorOpeningPositionJig::signedMove() const
{
  // A first drag to 500 and a distance of 300 give 200. Against the axis, -500 and -300 give -200,
  // so the gap to the measured line ends up as the distance given in both cases.
  return mFirstOffset - reached();
}

void QorOpeningPositionJig::loadDefaultOffset()
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (!db)
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), registrySection(mAlongWall));
  // The present value is passed as the default for a section that has no entry yet.
  mDefaultOffset = registry.getUnitDouble("DefaultOffset", mDefaultOffset);
}

void QorOpeningPositionJig::saveDefaultOffset() const
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (!db)
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), registrySection(mAlongWall));
  registry.setUnitDouble("DefaultOffset", mDefaultOffset);
}
