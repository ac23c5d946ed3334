// QorWallOffset.cpp - "QorWallOffsetMove", "QorWallOffsetSet" and
// "QorWallOffsetCopy": walls moved or copied sideways by a distance shown
// from a face of a reference wall, their end connections joined again after.
#include "QorWallOffset.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdOsnap.h"
#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeTolerance.h"
#include "QorResourceManager.h"
#include "QorSpaces.h"
#include "QorStreamKyGi.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallEndConnections.h"
#include "QorWallGeometry.h"

namespace {

// Moves or copies picked walls sideways. A monitor attached to the host's input points finds the
// wall and face nearest the cursor while a point is asked for; its results seed a jig that drags a
// private copy of that wall and turns the drag, or a typed dimension, into one signed distance.
// That distance is applied to the selected walls, its sign or the change of radius adapted to how
// each wall runs relative to the reference. End connections are recorded before walls are moved or
// copied and joined again afterwards.
constexpr unsigned kOffsetCopySelectText = 6363;
constexpr unsigned kOffsetMoveSelectText = 6364;
constexpr unsigned kOffsetPickText = 6339;
constexpr unsigned kOffsetCentreTooltip = 6776;
constexpr unsigned kOffsetFaceTooltip = 6777;
constexpr unsigned kOffsetStageTwoPrompt = 6770;
constexpr unsigned kOffsetReferencePrompt = 6778;
constexpr unsigned kOffsetDragPrompt = 6779;
constexpr unsigned kOffsetDistancePointPrompt = 5928;
// Below this radius a curved wall would fold through its centre.
constexpr double kOffsetSmallestRadius = 0.0001;
constexpr int kOffsetJigControls = KyEdJig::kAccept3dCoordinates | KyEdJig::kNullResponseAccepted;

/// The baseline's turn disagrees with its normal: the arc runs clockwise.
bool wallArcReversed(const QorWallBaseline& baseline)
{
  return baseline.isArc() && baseline.turn() < 0;
}

/// Where the line through `from` along `along` meets the circle, the nearer
/// meeting to `from`; none when it misses.
std::optional<KyGePoint3d> lineMeetsCircle(const KyGePoint3d& from, const KyGeVector3d& along,
                                           const KyGePoint3d& centre, double radius)
{
  // Solves for the signed distance s along the unit direction, taking `from` to lie in the
  // circle's plane. From (0, 0) along +X to a circle of radius 4 round (10, 0), b is -10 and c is
  // 84, so the roots are 6 and 14, and 6 gives (6, 0).
  const KyGeVector3d unit = along.normal();
  const KyGeVector3d toFrom = from - centre;
  const double b = unit.dotProduct(toFrom);
  const double c = toFrom.dotProduct(toFrom) - radius * radius;
  const double discriminant = b * b - c;
  if (discriminant < 0.0)
    return std::nullopt;
  const double root = std::sqrt(discriminant);
  // Either root may be negative, since the circle can lie behind `from`; the smaller absolute
  // value is the nearer meeting, and a tie goes to the forward root.
  const double s = std::fabs(-b - root) < std::fabs(-b + root) ? -b - root : -b + root;
  return from + unit * s;
}

/// The signed offset of the point from the baseline, positive to the wall's
/// left, and its distance along.
std::pair<double, double> sidewaysOf(const QorWallBaseline& baseline, const KyGePoint3d& point)
{
  if (!baseline.isArc()) {
    const KyGePoint3d local = KyGePoint3d(point).transformBy(baseline.inverseCoordinateSystem());
    return {local.y, local.x};
  }
  KyGeVector3d radial = point - baseline.centre();
  radial -= baseline.normal() * radial.dotProduct(baseline.normal());
  // The left of a counterclockwise arc is its inside. With radius 10 and a point 8 from the
  // centre, the offset is 2 for a turn of 1 and -2 for a turn of -1.
  return {baseline.turn() * (baseline.radius() - radial.length()), baseline.distanceAlong(point)};
}

bool controlHeld()
{
  return GetKeyState(VK_CONTROL) < 0;
}

/// The picked walls; empty when the prompt was not answered.
KyDbObjectIdArray selectOffsetWalls(unsigned text)
{
  QorUiPrEntitySet select(qorEdifexText(text).c_str());
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

/// What the monitor held when the point was given.
struct OffsetPick {
  KyGePoint3d basePoint;
  KyGeVector3d direction;
  double firstFaceDistance = 0.0;
  double secondFaceDistance = 0.0;
  KyDbObjectId reference;
};

/// The walls, then the face of one of them; none when either is not given.
std::optional<OffsetPick> pickOffsetFace(const KyDbObjectIdArray& walls)
{
  // The monitor has to exist before the prompt starts and outlive it, because it fills its results
  // from the points the host reports meanwhile. The point the prompt itself returns is not used; a
  // null wallId means the last one found no face.
  QorWallOffsetMonitor monitor(walls);
  QorUiPrPoint ask(qorEdifexText(kOffsetPickText).c_str(), nullptr);
  if (ask.acquire() != kQorPromptValue || monitor.wallId.isNull())
    return std::nullopt;
  return OffsetPick{monitor.point, monitor.direction, monitor.firstFaceDistance,
                    monitor.secondFaceDistance, monitor.wallId};
}

/// A copy of the wall in no drawing; null when it can't be read.
std::unique_ptr<QorDbWall> copyOfWall(KyDbObjectId id)
{
  const KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (!wall)
    return nullptr;
  return std::unique_ptr<QorDbWall>(QorDbWall::cast(wall->clone()));
}

bool isStraight(const QorDbWall& wall)
{
  return wall.curveType() == QorDbWall::kStraight;
}

/// Move and Set: the selected walls moved by the distance dragged.
void moveWallsByOffset(bool twoStage)
{
  const KyDbObjectIdArray walls = selectOffsetWalls(kOffsetMoveSelectText);
  if (walls.empty())
    return;
  const std::optional<OffsetPick> pick = pickOffsetFace(walls);
  if (!pick)
    return;
  std::unique_ptr<QorDbWall> preview = copyOfWall(pick->reference);
  if (!preview)
    return;
  QorWallOffsetJig jig;
  jig.initialize(std::move(preview), pick->basePoint, pick->direction, 0.0, 0.0, twoStage);
  if (jig.run() != 0)
    return;
  const bool referenceIsStraight = isStraight(*jig.wall());
  // Has to be built while the walls still stand in their old places; rejoin runs only after the
  // loop has moved and closed them.
  const QorWallEndConnections connections(walls);
  const double distance = jig.offsetDistance();
  for (KyDbObjectId id : walls)
    if (KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite); wall)
      qorOffsetWall(*wall, distance, referenceIsStraight, jig.arcReversed());
  connections.rejoin();
}

/// One cycle's copies of the selected walls, each the total away from its
/// original; null where none was made.
KyDbObjectIdArray copyWallsByOffset(const KyDbObjectIdArray& walls, double total,
                                    bool referenceIsStraight, bool referenceArcReversed)
{
  KyDbObjectIdArray copies;
  copies.reserve(walls.size());
  for (KyDbObjectId id : walls) {
    // A null id is pushed when a copy fails, so copies[i] still belongs to walls[i]; the copy
    // command finds its next reference by that index.
    KyDbObjectId copyId;
    if (std::unique_ptr<QorDbWall> copy = copyOfWall(id);
        copy && qorOffsetWall(*copy, total, referenceIsStraight, referenceArcReversed))
      qorAppendToCurrentSpace(std::move(copy), copyId);
    copies.push_back(copyId);
  }
  return copies;
}

} // namespace

KYRX_DEFINE_MEMBERS(QorWallOffsetMonitor, KyEdInputPointMonitor, 0, nullptr)
QOR_CLASS_INFO(QorWallOffsetMonitor, KyEdInputPointMonitor, gEdifexModule, -1, -1);

QorWallOffsetMonitor::QorWallOffsetMonitor(KyDbObjectIdArray candidates)
    : mCandidates(std::move(candidates))
{
  if (KyEdInputPointManager* points = kyedCurrentInputPoints())
    mAdded = points->addPointMonitor(this) == Kymo::eOk;
}

QorWallOffsetMonitor::~QorWallOffsetMonitor()
{
  if (KyEdInputPointManager* points = kyedCurrentInputPoints(); points && mAdded)
    points->removePointMonitor(this);
}

void QorWallOffsetMonitor::setWallDirection(bool on, const KyGeVector3d& direction)
{
  mDirectionFilter = on;
  mWallDirection = direction;
}

void QorWallOffsetMonitor::setBasePoint(bool on, const KyGePoint3d& at)
{
  mBasePointOn = on;
  mBasePoint = at;
}

bool QorWallOffsetMonitor::acceptsFromAperture(const QorDbWall& wall) const
{
  if (!mDirectionFilter)
    return true;
  const QorWallBaseline baseline = wall.baselineGeometry();
  const KyGeVector3d across = baseline.normal().crossProduct(mWallDirection);
  // An arc counts when the line across, drawn through the base point, reaches its full circle,
  // wherever the wall's ends are. With the filter on but no base point, arcs are refused.
  if (baseline.isArc() && mBasePointOn)
    return lineMeetsCircle(mBasePoint, across, baseline.centre(), baseline.radius()).has_value();
  // The baseline's own direction: the wall's placement axis is not kept
  // up as its line is set.
  return !baseline.isArc() && baseline.tangentAt(0.0).isParallelTo(mWallDirection);
}

KyDbObjectId QorWallOffsetMonitor::wallAt(const KyGePoint3d& raw) const
{
  // Without candidates, a wall counts only as the sole entity under the aperture; two overlapping
  // entities give none.
  if (mCandidates.empty()) {
    KyDbDatabase* db = hostApplicationServices()->workingDatabase();
    if (!db)
      return {};
    const std::vector<KyDbObjectId> under = kyedEntitiesNear(*db, raw, kyedSnapAperture(*db));
    if (under.size() != 1)
      return {};
    const KyDbOpenGuard<QorDbWall> wall(under.front(), KyDbOpenMode::eForRead);
    return wall && acceptsFromAperture(*wall.get()) ? under.front() : KyDbObjectId();
  }
  KyDbObjectId nearest;
  double best = 0.0;
  // Candidates compete by distance with no upper limit, so a far cursor still finds one, and the
  // direction filter is not applied. On a tie the earlier candidate stays.
  for (KyDbObjectId id : mCandidates) {
    const KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    if (!wall)
      continue;
    KyGePoint3d closest;
    if (wall->getClosestPointTo(raw, closest, false) != Kymo::eOk)
      continue;
    const double distance = closest.distanceTo(raw);
    if (nearest.isNull() || distance < best) {
      nearest = id;
      best = distance;
    }
  }
  return nearest;
}

int QorWallOffsetMonitor::monitorInputPoint(bool& appendToTooltip, std::string& additionalTooltip,
                                            const KyEdInputPoint& input)
{
  // The host tells its monitors of every point given, drawn or not: the face
  // is chosen from each, drawn only where there is a context to draw on.
  wallId = wallAt(input.rawPoint);
  const KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  // wallId is cleared on failure because the other results may still be those of an earlier point;
  // readers have to test it first.
  if (!wall) {
    wallId = KyDbObjectId();
    return 0;
  }
  const int status = chooseFace(*wall.get(), input.rawPoint, input.drawContext);
  if (status != 0) {
    wallId = KyDbObjectId();
    return status;
  }
  if (!tooltip.empty()) {
    appendToTooltip = true;
    additionalTooltip = tooltip;
  }
  return 0;
}

int QorWallOffsetMonitor::chooseFace(const QorDbWall& wall, const KyGePoint3d& rawPoint,
                                     KyGiViewportDraw* draw)
{
  QorDbWallStyle* style = wall.openStyle();
  if (!style)
    return 3;
  const double w = wall.width();
  const double a = style->firstEdgeOffset(w), b = style->secondEdgeOffset(w);
  const double mid = (a + b) * 0.5;
  // Style edges do not include the justification; j carries them to offsets from the baseline. So
  // y takes j off the cursor's offset to compare it with the components, and o below adds it to
  // the chosen face again.
  const double j = qorWallJustificationShift(wall.justification(), a, b);
  const QorWallBaseline baseline = wall.baselineGeometry();
  const auto [sideways, along] = sidewaysOf(baseline, rawPoint);
  const double y = sideways - j;
  // The side of the wall's middle the cursor is on decides which edge each component offers. With
  // style edges 120 and 0 and components 0 to 100 and 100 to 120, the middle is 60; a cursor at 90
  // is offered 100 and 120 and takes 100.
  const bool upper = y > mid;
  const bool centres = controlHeld();
  double face = 0.0, best = 0.0;
  componentIndex = -1;
  tooltip.clear();
  for (int i = 0; i < style->componentCount(); ++i) {
    const QorWallStyleComp* component = std::as_const(*style).componentAt(i);
    double e1 = component->edgeOffset().evaluate(w);
    double e2 = e1 + component->width().evaluate(w);
    const double centre = (e1 + e2) * 0.5;
    // A negative component width puts e2 below e1; the swap keeps e1 the lower edge for the choice
    // that follows.
    if (e1 > e2)
      std::swap(e1, e2);
    const double candidate = centres ? centre : upper ? e2 : e1;
    const double distance = std::fabs(y - candidate);
    // A negative componentIndex means nothing is chosen yet, so the first component is taken at
    // any distance. A style without components leaves the face at 0 and the tooltip empty.
    if (componentIndex < 0 || distance < best) {
      componentIndex = i;
      best = distance;
      face = candidate;
    }
  }
  if (componentIndex >= 0)
    tooltip = qorEdifexText(centres ? kOffsetCentreTooltip : kOffsetFaceTooltip,
                            std::as_const(*style).componentAt(componentIndex)->name());
  wall.closeStyle(style);

  const double o = face + j;
  const double length = baseline.length(), t = 0.1 * length;
  std::optional<QorStreamKyGi> stream;
  if (draw) {
    stream.emplace(hostApplicationServices()->workingDatabase(), draw);
    stream->pushColorIndex(1);
  }
  if (!baseline.isArc()) {
    if (stream)
      stream->line3d(baseline.offsetPoint(-t, o), baseline.offsetPoint(length + t, o));
    // The clamp keeps the base point within the wall's length even when the cursor is past an end,
    // where the drawn line still runs.
    point = baseline.offsetPoint(std::clamp(along, 0.0, length), o);
    direction = baseline.leftAt(0.0);
  } else {
    const double radius = baseline.radius() - baseline.turn() * o;
    KyGePoint3d towards = rawPoint;
    // When a reference is sought, the point is taken where the line across from the base point
    // meets this face, not beside the cursor, so it lies on the line the jig measures along. If
    // that line misses the face's circle, the cursor's point is used.
    if (mBasePointOn && mDirectionFilter)
      if (const auto met =
              lineMeetsCircle(mBasePoint, baseline.normal().crossProduct(mWallDirection),
                              baseline.centre(), radius))
        towards = *met;
    if (stream) {
      const KyGePoint3d start = baseline.offsetPoint(0.0, o), end = baseline.offsetPoint(length, o);
      stream->circularArcThrough3Points(start, baseline.offsetPoint(length / 2.0, o), end,
                                        kKyGiArcSimple);
      stream->line3d(start, start - baseline.tangentAt(0.0) * t);
      stream->line3d(end, end + baseline.tangentAt(length) * t);
    }
    point = baseline.offsetPoint(baseline.distanceAlong(towards), o);
    // Points outwards whichever way the arc turns, so the positive side is not the wall's left on
    // a counterclockwise arc; faceShift and qorOffsetWall allow for that.
    direction = (point - baseline.centre()).normal();
  }
  if (stream)
    stream->popColor();
  firstFaceDistance = a - face;
  secondFaceDistance = face - b;
  return 0;
}

QorWallOffsetJig::QorWallOffsetJig()
{
  if (QorCoreServices::existingInstance())
    QorCoreServices::retainGuiDocumentData();
}

QorWallOffsetJig::~QorWallOffsetJig()
{
  if (QorCoreServices::existingInstance())
    QorCoreServices::releaseGuiDocumentData();
  mDimData.clear();
}

void QorWallOffsetJig::initialize(std::unique_ptr<QorDbWall> wall, const KyGePoint3d& basePoint,
                                  const KyGeVector3d& direction, double firstFaceDistance,
                                  double secondFaceDistance, bool twoStage)
{
  mWall = std::move(wall);
  mBasePoint = mAcquiredPoint = mCurrentPoint = basePoint;
  mDirection = direction;
  mFirstFaceDistance = firstFaceDistance;
  mSecondFaceDistance = secondFaceDistance;
  mTwoStage = twoStage;
  // The two-stage form never moves the preview, as update returns before reaching it, so it is
  // hidden.
  if (twoStage)
    mWall->setVisibility(false, true);
  const QorWallBaseline baseline = mWall->baselineGeometry();
  mArc = baseline.isArc();
  if (mArc) {
    mArcRadius = baseline.radius();
    mArcReversed = wallArcReversed(baseline);
  }
  // The undragged placement is kept because updates of a straight wall start from it; building on
  // the previous frame would add the drags together.
  mWall->getEcs(mInitialEcs);
  mDimension.init(basePoint, basePoint, mWall->baselineNormal().crossProduct(direction),
                  mWall->baselineNormal(), 0.0, nullptr, {}, true);
  mDimension.setEditable(!twoStage);
  mDimension.appendDimData(mDimData);
  mDimension.setInvisible(false);
  mDimension.setFocal(!twoStage);
}

KyEdJig::DragStatus QorWallOffsetJig::sampler()
{
  if (mStageTwo)
    setSpecialCursorType(kCrosshair);
  setUserInputControls(kOffsetJigControls);
  if (const DragStatus status = acquirePoint(mAcquiredPoint, mBasePoint); status != kNormal)
    return status;
  // In stage two the cursor moves nothing: the distance comes from setDimValue or from the point
  // that run asks for.
  if (mStageTwo)
    return kNoChange;
  if (mStageOneMonitor && !mStageOneMonitor->wallId.isNull())
    mAcquiredPoint = mStageOneMonitor->point;
  const KyGeVector3d unit = mDirection.normal();
  // Only the part along the offset direction counts: from base (0, 0) with direction (0, 1), a
  // point at (3, 5) becomes (0, 5).
  mAcquiredPoint = mBasePoint + unit * (mAcquiredPoint - mBasePoint).dotProduct(unit);
  if (mAcquiredPoint.isEqualTo(mCurrentPoint))
    return kNoChange;
  mDimension.setPoints(mBasePoint, mAcquiredPoint);
  return kNormal;
}

bool QorWallOffsetJig::update()
{
  if (mStageTwo || mAcquiredPoint.isEqualTo(mCurrentPoint))
    return false;
  const KyGePoint3d previous = mCurrentPoint;
  mCurrentPoint = mAcquiredPoint;
  if (mCurrentPoint.isEqualTo(mBasePoint) || mTwoStage)
    return true;
  const KyGeVector3d moved = mCurrentPoint - mBasePoint;
  if (!mArc) {
    const double d = mSecondFaceDistance - mFirstFaceDistance;
    // The left translation acts in world coordinates and carries the drag; the right one acts in
    // the wall's own system and shifts it along its Y by the face distances. Exchanging them would
    // misplace a rotated wall.
    mWall->setEcs(KyGeMatrix3d::translation(moved) * mInitialEcs *
                  KyGeMatrix3d::translation(KyGeVector3d(0.0, d, 0.0)));
    return true;
  }
  // Past the centre the copy keeps the last shape it could take, and the
  // distance stays the one that shape shows: that is what is applied.
  const double signedLength =
      moved.isCodirectionalTo(mDirection) ? moved.length() : -moved.length();
  // The radius is counted from the one at the start of the drag, so it stays right although the
  // preview has been resized since.
  if (!qorSetWallRadius(*mWall, mArcRadius + signedLength + faceShift(), qorCoarseTolerance)) {
    mCurrentPoint = previous;
    return false;
  }
  return true;
}

KyDbEntity* QorWallOffsetJig::entity() const
{
  return mWall.get();
}

KyDbDimDataPtrArray* QorWallOffsetJig::dimData(double dimScale)
{
  mDimension.setSize(dimScale);
  return &mDimData;
}

Kymo::ErrorStatus QorWallOffsetJig::setDimValue(const KyDbDimData*, double value)
{
  const KyGeVector3d moved = mCurrentPoint - mBasePoint;
  // A typed value keeps to the side already dragged to: after a drag of 3 against the direction,
  // typing 5 gives 5 against it. Before any drag it goes the positive way.
  const KyGeVector3d unit = moved.isZeroLength() ? mDirection.normal() : moved.normal();
  // The host applies the value through `update`, as a dragged point.
  mAcquiredPoint = mBasePoint + unit * value;
  mDimension.setPoints(mBasePoint, mAcquiredPoint);
  // update does nothing in stage two, so the new point has to be taken over here.
  if (mStageTwo)
    mCurrentPoint = mAcquiredPoint;
  return Kymo::eOk;
}

double QorWallOffsetJig::faceShift() const
{
  // Makes the drag count from the picked face to its mirror image, about the wall's middle, on the
  // copy. With style edges 120 and 0 and the face at 120, the distances are 0 and 120 and the
  // shift is 120: a drag of 50 moves a straight copy by 170 and leaves a gap of 50.
  double d = mSecondFaceDistance - mFirstFaceDistance;
  // On an arc the direction is outwards, which is the style's positive side only when the arc is
  // reversed; otherwise the sign flips.
  if (mArc)
    d = mArcReversed ? d : -d;
  return d;
}

double QorWallOffsetJig::offsetDistance() const
{
  // No face shift is added at the base point, so a stage-one jig that was not dragged yields
  // exactly 0.
  if (mCurrentPoint.isEqualTo(mBasePoint))
    return mStageTwo ? mStageOneDistance : 0.0;
  const KyGeVector3d moved = mCurrentPoint - mBasePoint;
  const double reached = moved.isCodirectionalTo(mDirection) ? moved.length() : -moved.length();
  const double distance = reached + faceShift();
  // Stage two gives the move that leaves the typed distance: with the reference found 1500 away
  // and 1200 typed, the walls move 300.
  return mStageTwo ? mStageOneDistance - distance : distance;
}

int QorWallOffsetJig::run()
{
  if (!mTwoStage) {
    setDispPrompt(qorEdifexText(kOffsetDragPrompt).c_str());
    const DragStatus status = drag();
    return status == kNormal || status == kOther ? 0 : 3;
  }
  setDispPrompt(qorEdifexText(kOffsetReferencePrompt).c_str());
  // An empty candidate list makes the monitor look under the aperture, so the reference may be a
  // wall outside the selection.
  mStageOneMonitor = std::make_unique<QorWallOffsetMonitor>(KyDbObjectIdArray{});
  mStageOneMonitor->setWallDirection(true, mWall->baselineNormal().crossProduct(mDirection));
  mStageOneMonitor->setBasePoint(true, mBasePoint);
  const DragStatus first = drag();
  mStageOneMonitor.reset();
  if (first != kNormal && first != kOther)
    return 3;
  setDispPrompt(qorEdifexText(kOffsetStageTwoPrompt).c_str());
  mDimension.setPoints(mBasePoint, mCurrentPoint);
  mDimension.setEditable(true);
  mDimension.setFocal(true);
  // Has to be read before mStageTwo is set, because from then on offsetDistance subtracts from
  // mStageOneDistance.
  mStageOneDistance = offsetDistance();
  mStageTwo = true;
  switch (drag()) {
  // Accepting stage two without typing leaves the point at the reference, so offsetDistance comes
  // to 0 and the walls stay put.
  case kNormal:
    return 0;
  case kOther: {
    QorUiPrPoint ask(qorEdifexText(kOffsetDistancePointPrompt).c_str(), nullptr);
    if (ask.acquire() != kQorPromptValue)
      return 3;
    // On the right-hand side mCurrentPoint still marks the reference, so the length is measured
    // from there to the point given, then laid out from the base point.
    mCurrentPoint = mBasePoint + mDirection.normal() * ask.point().distanceTo(mCurrentPoint);
    return 0;
  }
  default:
    return 3;
  }
}

bool qorSetWallRadius(QorDbWall& wall, double radius, double smallest)
{
  const QorWallBaseline baseline = wall.baselineGeometry();
  if (!baseline.isArc() || radius <= smallest)
    return false;
  // Scaling all three points about the centre keeps the angles and the turn: from radius 10 to 15
  // they move out by a factor of 1.5.
  const double scale = radius / baseline.radius();
  const KyGePoint3d& centre = baseline.centre();
  const auto moved = [&](const KyGePoint3d& point) { return centre + (point - centre) * scale; };
  return wall.setArc(moved(wall.startPoint()), moved(wall.midPoint()), moved(wall.endPoint()),
                     wall.baselineNormal()) == Kymo::eOk;
}

bool qorOffsetWall(QorDbWall& wall, double distance, bool referenceIsStraight,
                   bool referenceArcReversed)
{
  const QorWallBaseline baseline = wall.baselineGeometry();
  if (isStraight(wall) || !baseline.isArc()) {
    if (!isStraight(wall))
      return true; // neither a line nor an arc: left as it is
    // A curved reference counts distance outwards, which is the right-hand side of a
    // counterclockwise arc, while the translation below runs to the left.
    if (!referenceIsStraight && !referenceArcReversed)
      distance = -distance;
    return wall.transformBy(KyGeMatrix3d::translation(baseline.leftAt(0.0) * distance)) ==
           Kymo::eOk;
  }
  const bool ownReversed = wallArcReversed(baseline);
  // A straight reference counts to the left, which is inwards on a counterclockwise arc: a
  // distance of 2 takes radius 10 to 8, or to 12 if this arc is reversed. With a curved reference,
  // equal turns grow for a positive distance and opposite turns shrink, so both walls move to the
  // same side of their run.
  const bool shrinks = referenceIsStraight ? !ownReversed : ownReversed != referenceArcReversed;
  const double radius = shrinks ? baseline.radius() - distance : baseline.radius() + distance;
  return qorSetWallRadius(wall, radius, kOffsetSmallestRadius);
}

void qorWallOffsetMoveCommand()
{
  moveWallsByOffset(false);
}

void qorWallOffsetSetCommand()
{
  moveWallsByOffset(true);
}

void qorWallOffsetCopyCommand()
{
  const KyDbObjectIdArray walls = selectOffsetWalls(kOffsetCopySelectText);
  if (walls.empty())
    return;
  const std::optional<OffsetPick> pick = pickOffsetFace(walls);
  if (!pick)
    return;
  const auto firstReference = std::find(walls.begin(), walls.end(), pick->reference);
  if (firstReference == walls.end())
    return;
  const std::size_t referenceIndex = std::size_t(firstReference - walls.begin());
  KyDbObjectIdArray lastCycle = walls;
  KyDbObjectId reference = pick->reference;
  KyGePoint3d basePoint = pick->basePoint;
  double total = 0.0;
  while (!reference.isNull()) {
    std::unique_ptr<QorDbWall> preview = copyOfWall(reference);
    if (!preview)
      return;
    QorWallOffsetJig jig;
    // The real face distances go in here, where Move and Set pass zeros, so the dimension shows
    // the gap between facing faces, not the whole offset.
    jig.initialize(std::move(preview), basePoint, pick->direction, pick->firstFaceDistance,
                   pick->secondFaceDistance, false);
    if (jig.run() != 0)
      return;
    const double step = jig.offsetDistance();
    // A drag that ends where it began (a distance the preview refused
    // leaves it there) would lay copies on the walls themselves.
    if (std::abs(step) <= KyGeContext::gTol.equalPoint())
      return;
    // Two steps of 300 give totals of 300 and 600, both applied to the original walls; lastCycle
    // serves only for the connections and the next reference.
    total += step;
    // The copies of one cycle meet among themselves as the walls they copy met.
    const QorWallEndConnections connections(lastCycle);
    lastCycle = copyWallsByOffset(walls, total, isStraight(*jig.wall()), jig.arcReversed());
    connections.rejoinCopies(lastCycle);
    // If the reference's copy could not be made, its id is null and the loop ends.
    reference = lastCycle[referenceIndex];
    // Puts the base point on the same face of the new reference, ready for the next drag.
    basePoint += pick->direction * step;
  }
}
