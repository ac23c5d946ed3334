// QorOpeningRepositionCommands.cpp - moving doors, windows, openings and
// window assemblies along or within their wall: by a measured distance, or
// to a remembered offset from the wall's end or face.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyGeLine2d.h"
#include "KyGeMatrix3d.h"
#include "QorCoordSystems.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"
#include "QorKeywordArray.h"
#include "QorOpeningPlacement.h"
#include "QorOpeningReposition.h"
#include "QorRegDefs.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorUiCmdOpeningBase.h"
#include "QorUiPrEntity.h"

namespace {

// Carries out four ways of moving openings in their wall, in two pairs. The measured moves share
// one path: select objects, pick a reference line through the monitor, run the jig, then apply its
// signed distance to every selected object that opens. The other two place objects at an offset
// kept in the registry, along the wall from a side point or across it from a face or the centre,
// and store the offset again once something was placed. Anchors are opened through their object
// and closed again before the object's coordinate system is updated.
constexpr unsigned kSelectText = 3726;
constexpr unsigned kReferencePrompt = 5925;
constexpr unsigned kAlongSettingsText = 3717;
constexpr unsigned kAlongOffsetPrompt = 3718;
constexpr unsigned kIgnorePrompt = 3721;
constexpr unsigned kBetweenOpeningsText = 3722;
constexpr unsigned kNoAnchorText = 3723;
constexpr unsigned kNotInWallText = 3724;
constexpr unsigned kBeyondWallText = 9678;
constexpr unsigned kAlongSidePrompt = 3727;
constexpr unsigned kWithinSidePrompt = 3728;
constexpr unsigned kOpeningsIgnoredText = 3729;
constexpr unsigned kRepositionedText = 3730;
constexpr unsigned kWithinSettingsText = 3731;
constexpr unsigned kWithinOffsetPrompt = 3732;
// The jig keeps its own distance in a section of this same name, under the key "DefaultOffset";
// the keys used here are "Offset" and "IgnoreOpenings", so the two don't overwrite each other.
constexpr const char* kAlongSection = "RepositionAlongWall";
constexpr const char* kWithSection = "RepositionWithWall";
constexpr double kZeroDerivative = 1e-8;

// An object that is already open for write can be changed just as well, so that status counts as
// success.
bool writable(Kymo::ErrorStatus status)
{
  return status == Kymo::eOk || status == Kymo::eWasOpenForWrite;
}

std::string formatted(unsigned id, const std::string& argument)
{
  std::string text;
  QorResourceManager::formatString(text, qorEdifexAppName(), id, argument);
  return text;
}

std::string lengthText(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

// Null without a working database; the commands then end before their first prompt.
std::unique_ptr<QorRegDefsUi> settings(const char* section)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  return db ? std::make_unique<QorRegDefsUi>(db, qorEdifexApp(), section) : nullptr;
}

/// The selection both measured moves start from; empty when cancelled.
std::vector<KyDbObjectId> selectToMove(const KyRxClass* openings)
{
  QorUiPrEntitySet select(qorEdifexText(kSelectText).c_str());
  select.addClass(openings, 0);
  select.addClass(QorDbWindowAssembly::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

/// The direction an opening moves in: along its X, or across by its Y, the
/// other way when its curve anchor flips it in Y.
std::optional<KyGeVector3d> moveAxis(KyDbObjectId id, bool alongWall)
{
  // A null reference, left by a pick that found no opening, ends here too, and measureMove() stops
  // with it.
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  if (!geo)
    return std::nullopt;
  if (alongWall)
    return geo->xAxis();
  KyGeVector3d axis = geo->yAxis();
  // The flip turns (0,1,0) into (0,-1,0), so the jig measures in the reversed direction and the
  // sign of its distance follows.
  if (const auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor()); curve && curve->flipY())
    axis = -axis;
  geo->closeAnchor();
  return axis;
}

/// Selection, reference line and distance of a measured move: the objects
/// and the distance and axis, or nothing when the user stopped.
struct MeasuredMove {
  // All the selected objects, while the axis is that of the one reference object. The distance is
  // signed along that axis.
  std::vector<KyDbObjectId> ids;
  KyGeVector3d axis;
  double distance = 0.0;
};
std::optional<MeasuredMove> measureMove(const KyRxClass* openings, bool alongWall)
{
  // Asked before any prompt, so that the user makes no selection in vain.
  if (qorRefuseNewerDrawing())
    return std::nullopt;
  MeasuredMove move;
  move.ids = selectToMove(openings);
  if (move.ids.empty())
    return std::nullopt;
  QorUiPrPoint pick(qorEdifexText(kReferencePrompt).c_str(), nullptr);
  KyGePoint3d start;
  KyDbObjectId reference;
  {
    // The point given only triggers: the reference line chosen from it counts.
    const QorOpeningPositionMonitor monitor(move.ids, alongWall);
    if (pick.acquire() != kQorPromptValue)
      return std::nullopt;
    // Both values are read while the monitor still lives. The block then ends its registration
    // before the jig adds a monitor of its own, so two never run at once.
    start = monitor.snapPoint();
    reference = monitor.snapTargetId();
  }
  const std::optional<KyGeVector3d> axis = moveAxis(reference, alongWall);
  if (!axis)
    return std::nullopt;
  QorOpeningPositionJig jig(start, *axis, alongWall);
  if (jig.runPositionJig() != 0)
    return std::nullopt;
  move.axis = *axis;
  // Valid only after a run that returned 0, as the jig works it out from the points of both drags.
  move.distance = jig.signedMove();
  return move;
}

void translate(QorDbGeo& geo, const KyGeVector3d& by)
{
  geo.transformBy(KyGeMatrix3d::translation(by));
}

/// Across the wall: an anchored object by its offset, a free one moved.
void moveWithin(QorDbGeo& geo, const KyGeVector3d& axis, double distance)
{
  QorDbAnchor* anchor = geo.openAnchor();
  if (!anchor)
    return;
  // A curve anchor holds the place across the wall as an offset, so the distance is added there:
  // 50 with a move of -20 becomes 30. When the anchor can't be written the offset stays, but the
  // anchor is still closed.
  if (auto* curve = QorDbAnchorEntToCurve::cast(anchor)) {
    if (writable(curve->upgradeOpen()))
      curve->yAnchor().setOffset(curve->yAnchor().offset() + distance);
    geo.closeAnchor();
    geo.updateEcs(true);
    return;
  }
  // Another kind of anchor has no such offset, so the object itself is translated. The axis is
  // normalised to make the distance a true length.
  geo.closeAnchor();
  translate(geo, axis.normal() * distance);
}

// Placing at the remembered offset from the wall's end.

struct AlongSettings {
  double offset = 0.0;
  bool ignoreOpenings = false;
};

/// The side point of the free wall, or nothing when the user stopped.
std::optional<KyGePoint3d> askAlongSide(AlongSettings& along)
{
  // Keywords change the settings in place and ask again; a point ends the loop. Stopping at one of
  // the inner prompts ends the whole question, not just that setting.
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(3725u, "Offset", 4575u, 1, 1);
  keywords.add(3719u, "Ignore", 3720u, 1, 1);
  std::string list, words;
  keywords.bracketList(list);
  keywords.keywordString(words);
  while (true) {
    QorUiPrPoint ask(formatted(kAlongSidePrompt, list).c_str(), words.c_str());
    const int result = ask.acquire();
    // The prompt gives the point in the user's coordinate system, but the wall is measured in
    // world coordinates.
    if (result == kQorPromptValue)
      return qorUcsToWorldPoint(ask.point());
    if (result != kQorPromptKeyword)
      return std::nullopt;
    if (ask.isKeyword("Offset")) {
      QorUiPrDistDef distance(qorEdifexText(kAlongOffsetPrompt).c_str(), nullptr, kQorNotNegative,
                              along.offset);
      if (distance.acquire() != kQorPromptValue)
        return std::nullopt;
      along.offset = distance.value();
    } else if (ask.isKeyword("Ignore")) {
      // The current setting is offered as the default, so accepting it changes nothing.
      QorUiPrKeyWordDef ignore(qorEdifexText(kIgnorePrompt).c_str(), "Yes No",
                               along.ignoreOpenings ? "Yes" : "No",
                               along.ignoreOpenings ? "Yes" : "No");
      if (ignore.acquire() != kQorPromptValue)
        return std::nullopt;
      along.ignoreOpenings = ignore.isKeyword("Yes");
    } else {
      return std::nullopt;
    }
  }
}

/// What a pick came to: the object moved, left (the next pick follows), or the end.
enum class AlongPick { kMoved, kNext, kEnd };

/// Puts the picked object at the offset from the nearer end of its free wall.
AlongPick placeAlongWall(KyDbObjectId id, const KyGePoint3d& side, const AlongSettings& along)
{
  // An object that can't be opened ends the command, unlike an unsuitable anchor, which just leads
  // to the next pick.
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
  if (!geo)
    return AlongPick::kEnd;
  QorDbAnchor* anchor = geo->openAnchor();
  auto* curve = QorDbAnchorEntToCurve::cast(anchor);
  // Two cases meet here: no anchor at all, and an anchor to something other than a curve. Each has
  // its own message, and only the second has an anchor to close.
  if (!curve) {
    if (anchor)
      geo->closeAnchor();
    qorPrintMessage(qorEdifexAppName(), anchor ? kNotInWallText : kNoAnchorText);
    return AlongPick::kNext;
  }
  const KyDbOpenGuard<QorDbWall> wall(curve->curveId(), KyDbOpenMode::eForRead);
  // The wall test alone isn't enough: the anchor must also be the kind that ties an opening to a
  // wall. A wall that merely fails to open is passed over without a message.
  if (!QorDbAnchorOpeningBaseToWall::cast(curve) || !wall) {
    geo->closeAnchor();
    if (!QorDbAnchorOpeningBaseToWall::cast(curve))
      qorPrintMessage(qorEdifexAppName(), kNotInWallText);
    return AlongPick::kNext;
  }
  // Lengths from the wall's start. Unless openings are ignored, the span shrinks to the gap around
  // the side point.
  QorOpeningSpan span{0.0, wall->length()};
  if (!along.ignoreOpenings)
    span = qorLimitCurveToOpeningGap(*wall.get(), span, side);
  // The placement works from the start of the span, so span.lo is taken off here and added again
  // below. In a gap from 2000 to 5000, a side point at 2600 goes in as 600 of 3000. The frame
  // inset comes off the offset: 100 with an inset of 50 goes in as 50.
  const QorThirdsPlacement place =
      qorPlaceByThirds(span.length(), qorDistanceAlongWall(*wall.get(), side) - span.lo,
                       qorOpeningWidth(*geo.get()), along.offset - qorFrameInset(*geo.get()));
  // A place past the wall's end can't be taken: nothing changes then, the
  // justification included.
  KyGePoint3d location;
  if (wall->getPointAtParam(span.lo + place.location, location) != Kymo::eOk) {
    geo->closeAnchor();
    qorPrintMessage(qorEdifexAppName(), kBeyondWallText);
    return AlongPick::kNext;
  }
  // The flips are saved and switched off so that the new location is set on an unflipped anchor;
  // they are put back afterwards. The justification must be set before the location, which was
  // worked out for it.
  const bool flipX = curve->flipX(), flipY = curve->flipY();
  const bool upgraded = writable(curve->upgradeOpen());
  if (upgraded) {
    curve->setFlipX(false);
    curve->setFlipY(false);
    curve->xAnchor().setObjectJustification(place.justification);
  }
  // Read before the move and written back after it, so the object keeps its height in the wall.
  const double height0 = curve->zAnchor().offset();
  geo->closeAnchor();
  geo->setLocation(location);
  // The anchor was closed for the move and has to be opened anew. Restoring is tied to the first
  // upgrade: if that failed, the flips were never cleared.
  if (auto* again = QorDbAnchorEntToCurve::cast(geo->openAnchor()); again && upgraded) {
    if (writable(again->upgradeOpen())) {
      again->setFlipX(flipX);
      again->setFlipY(flipY);
      again->zAnchor().setOffset(height0);
    }
  }
  geo->closeAnchor();
  // Marks the object before the update, once the anchor is closed with its final values.
  geo->setUpdateNeeded(true);
  geo->updateEcs(false);
  return AlongPick::kMoved;
}

// Placing at the remembered offset from the wall's face.

enum class WithinMode { kSide, kCentre };

/// The side point (world), or the centre mode, or nothing when the user stopped.
std::optional<std::pair<WithinMode, KyGePoint3d>> askWithinSide(double& offset)
{
  // Offset asks again for the side, while Center ends the question at once, so an offset meant for
  // the centre has to be entered first.
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5606u, "Offset", 4577u, 1, 1);
  keywords.add(5605u, "Center", 4576u, 1, 1);
  std::string list, words;
  keywords.bracketList(list);
  keywords.keywordString(words);
  while (true) {
    QorUiPrPoint ask(formatted(kWithinSidePrompt, list).c_str(), words.c_str());
    const int result = ask.acquire();
    if (result == kQorPromptValue)
      return std::pair{WithinMode::kSide, qorUcsToWorldPoint(ask.point())};
    if (result != kQorPromptKeyword)
      return std::nullopt;
    // The point is a mere filler: placeWithinWall() doesn't look at it in this mode.
    if (ask.isKeyword("Center"))
      return std::pair{WithinMode::kCentre, KyGePoint3d()};
    if (!ask.isKeyword("Offset"))
      return std::nullopt;
    // Negative values are allowed here, unlike along the wall, and put the object on the other
    // side of its reference.
    QorUiPrDistDef distance(qorEdifexText(kWithinOffsetPrompt).c_str(), nullptr, kQorAnyValue,
                            offset);
    if (distance.acquire() != kQorPromptValue)
      return std::nullopt;
    offset = distance.value();
  }
}

/// Whether the side point lies left of the wall where it is nearest, seen in
/// the user's coordinate system.
bool leftOfWall(const QorDbWall& wall, const QorDbGeo& geo, const KyGePoint3d& side)
{
  KyGePoint3d closest;
  double param = 0.0;
  KyGeVector3d along;
  // The calls build on each other: nearest point, its parameter, the wall's direction there. If
  // one fails, the zero vector sends the code to the substitute below.
  if (wall.getClosestPointTo(side, closest, false) != Kymo::eOk ||
      wall.getParamAtPoint(closest, param) != Kymo::eOk ||
      wall.getFirstDeriv(param, along) != Kymo::eOk)
    along = KyGeVector3d();
  // A direction of no length can't tell left from right. The object's own X axis serves when the
  // side point lies on the wall, otherwise a perpendicular to the way from the wall to that point.
  if (qorIsEqualWithinTolerance(along.length(), 0.0, kZeroDerivative))
    along = closest == side ? geo.xAxis() : (side - closest).perpVector();
  // Point, direction and side point must all go through the same matrix before z is dropped, or
  // the flat test would mix two coordinate systems. For a direction of (1,0) through the origin,
  // (0,5) is on the left.
  KyGeMatrix3d toUcs;
  qorGetWorldToUcsMatrix(toUcs, wall.database());
  const KyGePoint3d at = KyGePoint3d(closest).transformBy(toUcs);
  const KyGeVector3d towards = KyGeVector3d(along).transformBy(toUcs);
  const KyGePoint3d point = KyGePoint3d(side).transformBy(toUcs);
  return qorIsLeftOfLine2d({point.x, point.y},
                           KyGeLine2d({at.x, at.y}, KyGeVector2d(towards.x, towards.y)));
}

/// Sets the object's place across its wall; false when it is left as it is.
bool placeWithinWall(QorDbGeo& geo, QorDbAnchorEntToCurve& curve, WithinMode mode,
                     const KyGePoint3d& side, double offset)
{
  QorAnchorToCurveY& y = curve.yAnchor();
  // The centre needs neither the side point nor the wall, so this case is settled before the wall
  // is opened.
  if (mode == WithinMode::kCentre) {
    y.setBaseReference(0);
    y.setObjectJustification(0);
    y.setOffset(-offset);
    return true;
  }
  const KyDbOpenGuard<QorDbWall> wall(curve.curveId(), KyDbOpenMode::eForRead);
  if (!wall)
    return false;
  // The two sides mirror each other: base reference and justification swap 1 and 2, and the offset
  // changes sign. An offset of 50 is stored as 50 on the left and as -50 on the right.
  if (leftOfWall(*wall.get(), geo, side)) {
    y.setBaseReference(1);
    y.setObjectJustification(2);
    y.setOffset(offset);
  } else {
    y.setBaseReference(2);
    y.setObjectJustification(1);
    y.setOffset(-offset);
  }
  return true;
}

} // namespace

void QorUiCmdOpeningBase::repositionAlong()
{
  const std::optional<MeasuredMove> move = measureMove(QorDbOpeningBase::desc(), true);
  if (!move)
    return;
  // Each object moves along its own X axis; from the measurement only the signed distance is used.
  // For a distance of 200, an object with the X axis (1,0,0) moves by (200,0,0).
  for (KyDbObjectId id : move->ids)
    if (KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite); geo)
      translate(*geo.get(), geo->xAxis().normal() * move->distance);
}

void QorUiCmdOpeningBase::repositionWithin()
{
  const std::optional<MeasuredMove> move = measureMove(QorDbOpenFiller::desc(), false);
  if (!move)
    return;
  // Across the wall the reference object's axis serves for all, wherever an object is translated
  // rather than given a new anchor offset.
  for (KyDbObjectId id : move->ids)
    if (KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite); geo)
      moveWithin(*geo.get(), move->axis, move->distance);
}

void QorUiCmdOpeningBase::repositionAlongWall()
{
  if (qorRefuseNewerDrawing())
    return;
  const std::unique_ptr<QorRegDefsUi> registry = settings(kAlongSection);
  if (!registry)
    return;
  // Without stored values the offset is 0 and other openings limit the place.
  AlongSettings along{registry->getUnitDouble("Offset", 0.0),
                      registry->getInt("IgnoreOpenings", 0) != 0};
  while (true) {
    QorUiPrEntitySetSingle pick(qorEdifexText(kSelectText).c_str());
    pick.addClass(QorDbOpeningBase::desc(), 0);
    pick.addClass(QorDbWindowAssembly::desc(), 0);
    pick.setAllowEmpty(1);
    if (pick.acquire() != kQorPromptValue)
      return;
    std::string settingsText;
    QorResourceManager::formatString(
        settingsText, qorEdifexAppName(), kAlongSettingsText, lengthText(along.offset),
        qorEdifexText(along.ignoreOpenings ? kOpeningsIgnoredText : kBetweenOpeningsText));
    kyutPrintf("%s", settingsText.c_str());
    // Changes made through keywords stay in `along` for the following picks, even when this one
    // moves nothing.
    const std::optional<KyGePoint3d> side = askAlongSide(along);
    if (!side)
      return;
    const AlongPick placed = placeAlongWall(pick.objectId(), *side, along);
    if (placed == AlongPick::kEnd)
      return;
    // Only settings that moved something are the next command's start.
    if (placed == AlongPick::kMoved) {
      // Stored after each successful move, so ending the loop later loses nothing.
      registry->setUnitDouble("Offset", along.offset);
      registry->setInt("IgnoreOpenings", along.ignoreOpenings ? 1 : 0);
    }
  }
}

void QorUiCmdOpeningBase::repositionWithWall()
{
  if (qorRefuseNewerDrawing())
    return;
  const std::unique_ptr<QorRegDefsUi> registry = settings(kWithSection);
  if (!registry)
    return;
  double offset = registry->getUnitDouble("Offset", 0.0);
  QorUiPrEntitySet select(qorEdifexText(kSelectText).c_str());
  select.addClass(QorDbOpeningBase::desc(), 0);
  select.addClass(QorDbWindowAssembly::desc(), 0);
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return;
  qorPrintMessage(qorEdifexAppName(), kWithinSettingsText, lengthText(offset));
  // One side point and one offset serve the whole selection; which side it is gets decided for
  // each object against its own wall.
  const auto chosen = askWithinSide(offset);
  if (!chosen)
    return;
  int changed = 0;
  for (KyDbObjectId id : select.objectIds()) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    if (!geo)
      continue;
    QorDbAnchor* anchor = geo->openAnchor();
    if (!anchor)
      continue;
    auto* curve = QorDbAnchorEntToCurve::cast(anchor);
    // The order matters: the anchor has to be writable before placeWithinWall() sets its values,
    // and an object counts as changed only when both succeed.
    if (curve && writable(curve->upgradeOpen()) &&
        placeWithinWall(*geo.get(), *curve, chosen->first, chosen->second, offset))
      ++changed;
    // Runs for objects left as they were too, since their anchor was opened all the same.
    geo->closeAnchor();
    geo->setUpdateNeeded(true);
    geo->updateEcs(false);
  }
  qorPrintMessage(qorEdifexAppName(), kRepositionedText, changed);
  // An offset that placed nothing isn't kept for the next command.
  if (changed > 0)
    registry->setUnitDouble("Offset", offset);
}
