// QorStairOptionCommands.cpp - "QorStairConvert" and "-QorStairConvert",
// "QorStairFit", "QorStairCalculatorLimits" and "QorAnchorToStairLanding".
#include "QorStairOptionCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbStair.h"
#include "QorEdUtils.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorKeywordArray.h"
#include "QorLayers.h"
#include "QorPromptMessage.h"
#include "QorSpaces.h"
#include "QorStairLandingAnchor.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Runs four kinds of stair command, each of which puts its prompts first and then changes the
// drawing or its settings. Conversion builds a stair from each polyline in stairAlong and appends
// it to the current space. The fit command rewrites one flag bit, and the limits command writes a
// drawing setting. Anchoring finds a landing with nearestLanding and ties the object to it by
// index and offsets. The functions share no state, and a prompt left unanswered ends its command
// before anything is changed.
constexpr unsigned kSelectPolylinesText = 6555;
constexpr unsigned kErasePolylinesText = 6503;
constexpr unsigned kSelectStairsText = 4282;
constexpr unsigned kFitQuestionText = 4281;
constexpr unsigned kLimitsPromptText = 7308;
constexpr unsigned kSelectObjectText = 3609;
constexpr unsigned kSelectStairPointText = 3610;
constexpr unsigned kOwnLandingText = 3707;
constexpr std::int32_t kFitFlag = 0x800;

/// The stair along the polyline, its path from the polyline's start; null
/// when the polyline gives no path.
std::unique_ptr<QorDbStair> stairAlong(const KyDbPolyline& polyline)
{
  auto stair = std::make_unique<QorDbStair>();
  KyDbDatabase* db = qorWorkingDatabase();
  if (db)
    stair->setOwnerId(db->currentSpaceId());
  stair->setObjectDefaults(db);
  qorApplyDefaultLayerKey(stair.get());
  stair->setDatabaseDefaults(db);
  if (db)
    if (QorDictStairStyle styles(db); styles.isValid())
      stair->setStyleId(styles.getStandardRecordId());
  // The curve is moved so that its start is the origin, because the path is kept relative to the
  // stair's location, which is set to that start further down. A polyline from (10, 5) to (14, 5)
  // gives the path (0, 0), (4, 0) and the location (10, 5, 0).
  QorGePolyline2d curve;
  if (curve.addPolyline(polyline) != Kymo::eOk)
    return nullptr;
  const KyGePoint2d start = curve.startPoint();
  curve.translateBy(KyGePoint2d(0.0, 0.0) - start);
  QorGeSampleRequest request;
  request.deviation = -1.0;
  curve.getSamplePoints(request);
  // Sampling repeats a point where segments meet; the path takes it once.
  std::vector<KyGePoint2d> points;
  // Each point is compared with the last one kept, so a run of equal points shrinks to one while a
  // path that comes back to an earlier place keeps both visits.
  for (const KyGePoint2d& p : request.points)
    if (points.empty() || !p.isEqualTo(points.back()))
      points.push_back(p);
  // A closed polyline's stair climbs its closing segment too.
  if (polyline.isClosed() && points.size() > 1 && !points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  auto shape = std::make_unique<QorStairShapeMultiLanding>();
  // Read after the defaults and the style have been applied above, so the shape gets the width the
  // stair has by then.
  shape->setWidth(stair->getWidth());
  if (shape->setPathPoints(points) != Kymo::eOk || stair->setShape(std::move(shape)) != Kymo::eOk)
    return nullptr;
  stair->setLocation(KyGePoint3d(start.x, start.y, 0.0));
  stair->update();
  return stair;
}

} // namespace

void qorConvertPolylinesToStairs(bool showOnPalette)
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySet select(qorEdifexText(kSelectPolylinesText).c_str());
  select.addClass(KyDbPolyline::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  // A return of 3 means the question was answered, and the answer itself is in `erase`. Any other
  // return ends the command before a stair is made.
  int erase = 0;
  if (qorAskYesNoNoDefault(qorEdifexText(kErasePolylinesText).c_str(), erase) != 3)
    return;
  // Holds just the stairs that were really appended, so the palette is not opened when no polyline
  // gave one.
  KyDbObjectIdArray made;
  for (KyDbObjectId id : select.objectIds()) {
    // Opened to write, so that one on a locked layer is left as it is.
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForWrite);
    if (polyline.status() != Kymo::eOk)
      continue;
    std::unique_ptr<QorDbStair> stair = stairAlong(*polyline.get());
    KyDbObjectId added;
    if (stair && qorAppendToCurrentSpace(std::move(stair), added) == Kymo::eOk)
      made.push_back(added);
  }
  if (showOnPalette && !made.empty()) {
    qorShowPropertyPalette();
    qorHandIdsToPalette(made);
  }
  // Done after the loop, when the guard on each polyline has gone out of scope.
  if (erase)
    qorEraseObjects(select.objectIds());
}

void qorStairConvertCommand()
{
  qorConvertPolylinesToStairs(true);
}

void qorStairConvertCommandLine()
{
  qorConvertPolylinesToStairs(false);
}

void qorStairFitCommand()
{
  QorUiPrEntitySet select(qorEdifexText(kSelectStairsText).c_str());
  select.addClass(QorDbStair::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  int fit = 1;
  // A cancelled question leaves the stairs as they are.
  if (qorAskYesNo(qorEdifexText(kFitQuestionText).c_str(), fit, 1) != 3)
    return;
  // A stair that can't be opened for write is passed over and the rest are still changed.
  for (KyDbObjectId id : select.objectIds()) {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    if (stair.status() != Kymo::eOk)
      continue;
    const std::int32_t flags = stair->flags();
    // Sets or clears the one bit and keeps the others: flags 0x801 stay 0x801 for Yes and become
    // 0x001 for No.
    stair->setFlags(fit ? flags | kFitFlag : flags & ~kFitFlag);
    stair->update();
  }
}

void qorStairCalculatorLimitsCommand()
{
  // Opened for write before the question is asked, so the prompt is not shown when the answer
  // could not be stored.
  QorStairSettings settings(qorWorkingDatabase(), KyDbOpenMode::eForWrite);
  if (!settings.isOpen())
    return;
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  // The order of these two calls fixes the indexes used below: 0 is Relaxed and 1 is Strict. The
  // default is the setting now in force.
  keywords.add(7304u, "Relaxed", 7305u, 1, 1);
  keywords.add(7306u, "Strict", 7307u, 1, 1);
  keywords.setDefault(settings.relaxedLimits() ? 0 : 1);
  const int chosen = qorAskKeywordIndex(keywords, [](const std::string& list) {
    std::string text = qorEdifexText(kLimitsPromptText);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
      text.replace(at, 2, list);
    return text;
  });
  // A negative index means that nothing was chosen, and the setting stays as it was.
  if (chosen >= 0)
    settings.setRelaxedLimits(chosen == 0);
}

namespace {

/// The landing nearest the point (in the stair's coordinates) and the
/// point's offsets along and across its line, kept on the landing: a point
/// picked on a flight stands the object at the landing's nearest edge, not
/// in the air beside it. False without a landing.
bool nearestLanding(const QorDbStair& stair, const KyGePoint3d& point, int& landing, double& along,
                    double& across)
{
  const double halfWidth = 0.5 * stair.getWidth();
  double best = std::numeric_limits<double>::infinity();
  KyGePoint3d start, end;
  double height = 0.0;
  // Landings are numbered from 0 without gaps, and the first index that gives no line ends the
  // search.
  for (int i = 0; qorStairLandingLine(stair, i, start, end, height); ++i) {
    const KyGeVector3d line = (end - start).normal();
    const KyGeVector3d to = KyGePoint3d(point.x, point.y, 0.0) - start;
    const double a = to.dotProduct(line);
    // The z of the cross product is the signed distance from the line in plan, positive to the
    // left of its direction.
    const double c = line.crossProduct(to).z;
    const double t = std::clamp(a, 0.0, start.distanceTo(end));
    // Measured to the line before `across` is limited to the width. For a line from (0, 0) to (2,
    // 0), width 1 and the point (3, 0.8), a is 3, t is 2, c is 0.8 and the distance about 1.28;
    // along becomes 2 and across 0.5.
    const double distance = std::hypot(a - t, c);
    // With equal distances the landing of lower index is kept.
    if (distance < best) {
      best = distance;
      landing = i;
      along = t;
      across = std::clamp(c, -halfWidth, halfWidth);
    }
  }
  // `best` is still infinite when there was no landing, and the three results then keep the
  // caller's values.
  return std::isfinite(best);
}

} // namespace

void qorAnchorToStairLandingCommand()
{
  QorUiPrEntitySetSingle object(qorEdifexText(kSelectObjectText).c_str());
  object.addClass(QorDbGeo::desc(), 0);
  if (object.acquire() != kQorPromptValue || object.objectIds().empty())
    return;
  QorUiPrEntity pick(qorEdifexText(kSelectStairPointText).c_str(), nullptr);
  pick.addClass(QorDbStair::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId objectId = object.objectIds().front();
  // The object to anchor may itself be a stair, and one picked for both prompts would be anchored
  // to its own landing.
  if (pick.objectId() == objectId) {
    qorPrintMessage(qorEdifexAppName(), kOwnLandingText);
    return;
  }
  // The pick comes in UCS coordinates, while the object's location and the stair's inverse matrix
  // work from world coordinates.
  const KyGePoint3d at = qorUcsToWorldPoint(pick.pickPoint());
  int landing = 0;
  double along = 0.0, across = 0.0;
  {
    // The block ends the read access to the stair before the object is opened for write. A copy of
    // the point is transformed, so `at` remains a world point for setLocation.
    KyDbOpenGuard<QorDbStair> stair(pick.objectId(), KyDbOpenMode::eForRead);
    if (stair.status() != Kymo::eOk)
      return;
    KyGeMatrix3d toStair;
    stair->getInverseEcs(toStair);
    // The object's start side stands where the landing nearest the point
    // was picked, as far across its line.
    nearestLanding(*stair.get(), KyGePoint3d(at).transformBy(toStair), landing, along, across);
  }
  KyDbOpenGuard<QorDbGeo> geo(objectId, KyDbOpenMode::eForWrite);
  if (geo.status() != Kymo::eOk)
    return;
  // The anchor is completed before the object is touched, so when setCurve fails the object is
  // neither moved nor anchored.
  auto anchor = std::make_unique<QorDbAnchorEntToStairLanding>();
  if (anchor->setCurve(pick.objectId()) != Kymo::eOk)
    return;
  anchor->setLandingIndex(landing);
  anchor->setOffsets(along, across);
  geo->setLocation(at);
  geo->setAnchor(std::move(anchor));
}
