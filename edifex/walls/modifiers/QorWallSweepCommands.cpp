// QorWallSweepCommands.cpp - "QorWallSweep" and "QorWallSweepMiterAngles".
#include "QorWallSweepCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "KyEdOsnap.h"
#include "KyGeCurve2d.h"
#include "KyGeCurve3d.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEntityGeometry.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGeTolerance.h"
#include "QorUiDlgApplyWallSweep.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallBody.h"
#include "QorWallEndConnections.h"
#include "QorWallPicks.h"
#include "QorWallSweepProfileEdit.h"

namespace {

// Puts one profile sweep on a style component of several walls and works out the angles at which
// the sweeps of two walls are cut where they meet. The sweep command narrows the selection to
// walls of one style, lets the dialog fill in a single QorWallSweep, makes a profile from a picked
// wall when asked, adds the sweep to the walls and only then mitres them. Both commands mitre
// through qorSetSweepMiterAngles, which flattens two baselines into the first wall's plane and
// stores signed half angles. Guards close the walls after each step, so the next one can open them
// in another mode.
constexpr unsigned kSweepWallsText = 6196;
constexpr unsigned kSweepPointText = 1841;
constexpr unsigned kSweepNoPointText = 1842;
constexpr unsigned kSweepStylesDifferText = 4271;
constexpr unsigned kSweepNotSelectedText = 4275;
constexpr unsigned kSweepNoRectangleText = 4200;
constexpr const char* kSweepAllReplacedText =
    "\nAll components of the selected walls were replaced with custom geometry and cannot have "
    "sweep profiles applied.";

/// Whether every component of the wall's style is replaced by a body, so
/// that none is left for a sweep; true for a wall that doesn't open.
bool sweepAllReplaced(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (!wall)
    return true;
  const QorDbWallStyle* style = wall->openStyle();
  // A style that can't be opened counts as having no components; 0 >= 0 then holds and the wall is
  // left out like a fully replaced one.
  const int components = style ? style->componentCount() : 0;
  wall->closeStyle(const_cast<QorDbWallStyle*>(style));
  int replacing = 0;
  for (int i = 0; i < wall->bodyModifiers().count(); ++i)
    replacing += wall->bodyModifiers().at(i)->operation == QorWallBodyModifier::kReplace;
  // With three components, three replacing modifiers give true, while two give false and the wall
  // stays a candidate.
  return replacing >= components;
}

/// The walls that have a component left, in selection order.
KyDbObjectIdArray sweepCandidates(const KyDbObjectIdArray& selected)
{
  KyDbObjectIdArray kept;
  for (const KyDbObjectId& id : selected)
    if (!sweepAllReplaced(id))
      kept.push_back(id);
  return kept;
}

/// The style all the walls share; none (4271 said) when two differ.
std::optional<KyDbObjectId> sweepCommonStyle(const KyDbObjectIdArray& walls)
{
  std::optional<KyDbObjectId> common;
  for (const KyDbObjectId& id : walls) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    // Walls that don't open are passed over, so the result is also empty, without a message, when
    // none of them opens.
    if (!wall)
      continue;
    if (!common)
      common = wall->styleId();
    else if (*common != wall->styleId()) {
      qorEdifexPrint(kSweepStylesDifferText);
      return std::nullopt;
    }
  }
  return common;
}

/// The point picked on a wall: the "Near" snap, else the picked part's
/// nearest point; none (1842 said) when neither finds one, or when the
/// prompt ends otherwise.
std::optional<std::pair<KyDbObjectId, KyGePoint3d>> sweepPickPointOnWall()
{
  QorUiPrSubentity pick(qorEdifexText(kSweepPointText).c_str());
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return std::nullopt;
  const KyDbObjectId id = pick.objectId();
  const KyGePoint3d at = pick.markerCount() > 0 ? pick.pickPointAt(0) : KyGePoint3d();
  if (const auto snapped = kyedSnapPoint(*id.database(), kKyEdOsnapNear, at, at))
    return std::pair(id, *snapped);
  // The fallback needs a marker and a view direction, so it runs only when the pick left a marker.
  KyGePoint3d near;
  if (pick.markerCount() > 0 &&
      qorGetNearestPointOnEntity(id, at, pick.viewDirectionAt(0), pick.markerAt(0), near))
    return std::pair(id, near);
  qorEdifexPrint(kSweepNoPointText);
  return std::nullopt;
}

/// The wall's baseline in the plane of `toPlane`, as a 2d curve; null when
/// it can't be had.
std::unique_ptr<KyGeCurve2d> sweepBaselineIn(const QorDbWall& wall, const KyGeMatrix3d& toPlane)
{
  std::unique_ptr<KyDbCurve> baseline = wall.baseline();
  std::unique_ptr<KyGeCurve3d> curve = baseline ? qorCreateCurveFromEntity(*baseline) : nullptr;
  if (!curve)
    return nullptr;
  // The transform has to come before the flattening: the 2d curve keeps only two coordinates,
  // which must already be those of the target plane.
  curve->transformBy(toPlane);
  return qorCurve3dTo2d(*curve);
}

/// Sets the angle at the wall's start or end on its sweeps of the component
/// (every sweep for a negative id).
void sweepSetMiter(QorDbWall& wall, bool atStart, double angle, int componentId)
{
  for (int i = 0; i < wall.sweeps().count(); ++i) {
    // The sweep is copied, changed and put back whole, so its profile, its component and the angle
    // at its other end keep their values.
    QorWallSweep sweep = *wall.sweeps().at(i);
    if (componentId >= 0 && sweep.componentId != componentId)
      continue;
    (atStart ? sweep.startMiterAngle : sweep.endMiterAngle) = angle;
    wall.setSweep(i, sweep);
  }
}

} // namespace

KyGeVector2d qorCurveTangentAtEnd(const KyGeCurve2d& curve, bool atStart)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  std::vector<KyGeVector2d> derivs;
  // The derivative points the way the curve runs: into the wall at its start, out of it at its
  // end. That is why qorSweepMiters takes a flag with each tangent. When no derivative comes back
  // the result is the zero vector, from which qorSweepMiters gives no miter.
  curve.evalPoint(atStart ? interval.lowerBound() : interval.upperBound(), 1, derivs);
  return derivs.empty() ? KyGeVector2d() : derivs.front();
}

// Take A ending at the corner along (1, 0) and B starting there along (0, 1): phi is 3/2 pi, half
// is pi/4 and both signs are negated, so each gets -pi/4. With B drawn the other way, ending there
// along (0, -1), phi is pi/2; A still gets -pi/4 and B gets pi/4.
std::optional<QorSweepMiters> qorSweepMiters(const KyGeVector2d& tangentA, bool aAtStart,
                                             const KyGeVector2d& tangentB, bool bAtStart)
{
  // The angle from B's tangent to A's about +Z, in [0, 2 pi).
  double phi = std::atan2(tangentB.x * tangentA.y - tangentB.y * tangentA.x,
                          tangentB.x * tangentA.x + tangentB.y * tangentA.y);
  if (phi < 0.0)
    phi += qorTwoPi;
  // Angles past pi are folded back, so half lies in [0, pi/2] whichever way the walls turn; phi
  // itself still tells the side, which the signs below need.
  const double half = (phi <= qorPi ? phi : qorTwoPi - phi) / 2.0;
  constexpr double kTol = 1e-8;
  // A half of 0 or pi/2 means parallel tangents, where one wall carries on the line of the other
  // or doubles back on it.
  for (const double straight : {0.0, qorPi, qorHalfPi, qorAngle270})
    if (std::abs(half - straight) <= kTol)
      return std::nullopt;
  // A's sign depends on which end of B is at the corner, and B's on which end of A. Drawing B the
  // other way shifts phi by pi and flips bAtStart, so the two changes cancel for A and only B's
  // sign turns.
  const bool negateA = (bAtStart && phi > qorPi) || (!bAtStart && phi < qorPi);
  const bool negateB = (aAtStart && phi < qorPi) || (!aAtStart && phi > qorPi);
  return QorSweepMiters{negateA ? -half : half, negateB ? -half : half};
}

void qorSetSweepMiterAngles(QorDbWall& a, bool aAtStart, QorDbWall& b, bool bAtStart,
                            int componentId)
{
  KyGeMatrix3d toA;
  // Both baselines go through A's inverse matrix, because the angle between two tangents means
  // something only when they are measured in the same axes.
  a.getInverseEcs(toA);
  const std::unique_ptr<KyGeCurve2d> curveA = sweepBaselineIn(a, toA);
  const std::unique_ptr<KyGeCurve2d> curveB = sweepBaselineIn(b, toA);
  if (!curveA || !curveB)
    return;
  const std::optional<QorSweepMiters> miters =
      qorSweepMiters(qorCurveTangentAtEnd(*curveA, aAtStart), aAtStart,
                     qorCurveTangentAtEnd(*curveB, bAtStart), bAtStart);
  if (!miters)
    return;
  // Both angles are known before either wall is written, so a failure above leaves the two walls
  // as they were.
  sweepSetMiter(a, aAtStart, miters->a, componentId);
  sweepSetMiter(b, bAtStart, miters->b, componentId);
}

void qorMiterSweptWalls(const KyDbObjectIdArray& walls, int componentId)
{
  // Each joint once: an end is done when either of its walls mitred it.
  std::vector<std::array<bool, 2>> done(walls.size(), {false, false});
  const auto endOf = [](bool atStart) { return atStart ? 0 : 1; };
  // The records' indexes are used as places in `done`, so the connections have to be built from
  // the same array that sizes it.
  const QorWallEndConnections connections(walls);
  for (const QorWallEndConnection& joint : connections.records()) {
    if (done[joint.wallIndex][endOf(joint.atStart)])
      continue;
    // Marking both ends makes a record "0 end, 1 start" cancel its mirror "1 start, 0 end". Only a
    // record's own end is tested, so a third wall recorded at that corner is still mitred and sets
    // the angle of the end it meets anew.
    done[joint.otherIndex][endOf(joint.otherAtStart)] = true;
    done[joint.wallIndex][endOf(joint.atStart)] = true;
    // The guards last for one pass, so a wall with joints at both ends is closed before its next
    // joint opens it for write.
    KyDbOpenGuard<QorDbWall> wall(joint.wall, KyDbOpenMode::eForWrite);
    KyDbOpenGuard<QorDbWall> other(joint.other, KyDbOpenMode::eForWrite);
    if (wall && other)
      qorSetSweepMiterAngles(*wall, joint.atStart, *other, joint.otherAtStart, componentId);
  }
}

bool qorCreateSweepProfileFromComponent(KyDbObjectId wallId, KyDbObjectId& profileId,
                                        int componentId, const std::string& name)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return false;
  QorDictProfileDef definitions(wall->database());
  // The name is tested before anything is built, so a definition that already has it is left as it
  // is.
  if (!definitions.isValid(false) || name.empty() || definitions.has(name.c_str()))
    return false;
  KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  int index = -1;
  if (!style || style->findComponentById(std::uint16_t(componentId), index) != Kymo::eOk)
    return false;
  const QorWallStyleComp& component = *std::as_const(*style).componentAt(index);
  const QorWallLevels levels = QorWallLevels::of(*wall);
  const double e1 = levels.at(component.bottomElevation());
  const double e2 = levels.at(component.topElevation());
  // The bottom elevation may lie above the top one, so the height drops the sign; e1 and e2 keep
  // the direction for the insertion point.
  const double height = std::abs(e2 - e1);
  double width = component.width().evaluate(wall->width());
  // A component of no width still gets a profile that can be seen and edited.
  if (width < 0.0 || qorIsNearZero(width))
    width = height * 0.25;
  QorGeProfile profile;
  if (qorAddRectangleRing(width, height, 0.0, KyGeVector2d(), profile) != Kymo::eOk) {
    qorEdifexPrint(kSweepNoRectangleText);
    return false;
  }
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  const double lowY = std::min(upperLeft.y, lowerRight.y);
  const double highY = std::max(upperLeft.y, lowerRight.y);
  // The insertion point is on the left edge at the level of the top elevation: the high corner for
  // bottom 0 and top 3000, the low corner for bottom 3000 and top 0. A component of that height
  // and no width would be 750 wide.
  const KyGePoint2d insertion(std::min(upperLeft.x, lowerRight.x), e2 > e1 ? highY : lowY);
  auto record = std::make_unique<QorDbProfileDef>();
  if (record->setProfile(profile, true, insertion) != Kymo::eOk)
    return false;
  return definitions.setAt(name.c_str(), std::move(record), &profileId) == Kymo::eOk;
}

// This function writes to no wall until the questions are answered, so leaving at the selection,
// the dialog or the point pick adds no sweep.
void qorWallSweepCommand()
{
  QorUiPrEntitySet select(qorEdifexText(kSweepWallsText).c_str());
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  const KyDbObjectIdArray walls = sweepCandidates(select.objectIds());
  if (walls.empty()) {
    kyutPrintf("%s", kSweepAllReplacedText);
    return;
  }
  const std::optional<KyDbObjectId> styleId = sweepCommonStyle(walls);
  if (!styleId)
    return;
  QorWallSweep sweep;
  bool newProfile = false, miter = false, editProfile = false;
  std::string name;
  {
    // The block closes the style before the pick prompt runs and before the walls are opened for
    // write.
    KyDbOpenGuard<QorDbWallStyle> style(*styleId, KyDbOpenMode::eForRead);
    if (!style)
      return;
    const QorWallStyleComp* first = std::as_const(*style).componentAt(0);
    if (!first)
      return;
    sweep.componentId = first->id();
    QorUiDlgApplyWallSweep dialog(nullptr, &sweep, style.get());
    if (dialog.DoModal() != IDOK)
      return;
    int index = -1;
    // The dialog works on `sweep` directly and may have changed the component, so the id is looked
    // up again; the index itself isn't needed.
    if (style->findComponentById(std::uint16_t(sweep.componentId), index) != Kymo::eOk)
      return;
    newProfile = dialog.isNewProfileEntry(dialog.currentProfileIndex());
    miter = dialog.miterWalls != 0;
    // A new profile is taken from the wall as it stands; an existing one may be edited.
    editProfile = !newProfile && dialog.editProfile != 0;
    name = dialog.newProfileName();
  }
  // A new profile and one to edit in place ask for the point on a wall.
  std::optional<std::pair<KyDbObjectId, KyGePoint3d>> picked;
  if (newProfile || editProfile) {
    picked = sweepPickPointOnWall();
    if (!picked)
      return;
    // The pick prompt takes a wall outside the selection too, but the profile has to come from a
    // wall that will get the sweep.
    if (std::ranges::find(walls, picked->first) == walls.end()) {
      qorEdifexPrint(kSweepNotSelectedText);
      return;
    }
  }
  if (newProfile &&
      !qorCreateSweepProfileFromComponent(picked->first, sweep.profileId, sweep.componentId, name))
    return;
  // The walls share one profile definition; a new one has the size of the component in the picked
  // wall, even where other walls are higher or wider.
  for (const KyDbObjectId& id : walls)
    if (KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite); wall)
      wall->addSweep(sweep);
  // Mitring follows the adding because sweepSetMiter changes only sweeps a wall already has. It
  // also reaches older sweeps of the same component.
  if (miter)
    qorMiterSweptWalls(walls, sweep.componentId);
  if (editProfile)
    qorBeginWallSweepProfileEdit(picked->first, picked->second);
}

void qorWallSweepMiterAnglesCommand()
{
  KyDbObjectId firstId, secondId;
  if (!qorPickTwoWalls(firstId, secondId))
    return;
  KyDbOpenGuard<QorDbWall> first(firstId, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbWall> second(secondId, KyDbOpenMode::eForWrite);
  if (!first || !second)
    return;
  const std::array<KyGePoint3d, 2> a = {first->startPoint(), first->endPoint()};
  const std::array<KyGePoint3d, 2> b = {second->startPoint(), second->endPoint()};
  // The nearest pair of ends, in the order (S1,S2), (S1,E2), (E1,E2), (E1,S2).
  const std::array<std::pair<int, int>, 4> pairs = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
  const auto gap = [&](std::pair<int, int> p) { return a[p.first].distanceTo(b[p.second]); };
  // The end of the first wall with the start of the second is the fallback: another pair replaces
  // it only when strictly nearer than the other three, so it also stands in a tie.
  std::pair<int, int> nearest = pairs[3];
  for (std::size_t i = 0; i < 3; ++i)
    if (std::ranges::all_of(
            pairs, [&](auto other) { return other == pairs[i] || gap(pairs[i]) < gap(other); })) {
      nearest = pairs[i];
      break;
    }
  // The ends needn't touch: (10, 0, 0) and (12, 0, 0) give the corner (11, 0, 0).
  const KyGePoint3d corner = a[nearest.first] + (b[nearest.second] - a[nearest.first]) / 2.0;
  KyGeMatrix3d toFirst;
  first->getInverseEcs(toFirst);
  const KyGePoint3d m = KyGePoint3d(corner).transformBy(toFirst);
  // The end at the corner is found again on the flattened baseline, since the tangents are taken
  // at the bounds of that curve's interval. Without a curve the answer false has no effect, as
  // qorSetSweepMiterAngles then changes nothing.
  const auto startsAtCorner = [&](const QorDbWall& wall) {
    const std::unique_ptr<KyGeCurve2d> curve = sweepBaselineIn(wall, toFirst);
    if (!curve)
      return false;
    KyGeInterval interval;
    curve->getInterval(interval);
    const KyGePoint2d at(m.x, m.y);
    return curve->evalPoint(interval.lowerBound()).distanceTo(at) <
           curve->evalPoint(interval.upperBound()).distanceTo(at);
  };
  qorSetSweepMiterAngles(*first, startsAtCorner(*first), *second, startsAtCorner(*second), -1);
}
