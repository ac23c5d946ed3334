// QorWallAutoEndCap.cpp - endcaps drawn as polylines at a wall's end.
#include "QorWallAutoEndCap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDictionaryUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorEndcapPolylines.h"
#include "QorGePolyline2d.h"
#include "QorKeywordArray.h"
#include "QorStrList.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallEndcaps.h"
#include "QorWallPartStyles.h"

namespace {

constexpr unsigned kAutoEndcapWallPrompt = 3520;
constexpr unsigned kAutoEndcapPolylinesPrompt = 3793;
constexpr unsigned kAutoEndcapEraseQuestion = 4165;
constexpr unsigned kAutoEndcapClosedText = 4227;
constexpr unsigned kAutoEndcapChangeQuestion = 5861;
constexpr unsigned kAutoEndcapApplyPrompt = 6172;
constexpr unsigned kAutoEndcapNameText = 5871;

/// Where a polyline's ends stand at a wall end: how far out of the end and
/// how far across it from the end's own right face.
struct AutoEndcapPlace {
  double out = 0.0, across = 0.0;
};

AutoEndcapPlace autoEndcapPlace(const KyGeMatrix3d& toFrame, const KyGePoint3d& point)
{
  KyGePoint3d local = point;
  local.transformBy(toFrame);
  return {local.x, local.y};
}

/// How far the place lies from the band's end edge, which runs across the
/// end from 0 to `width`.
double autoEndcapDistance(const AutoEndcapPlace& place, double width)
{
  const double beside = place.across < 0.0 ? -place.across : std::max(0.0, place.across - width);
  return std::hypot(place.out, beside);
}

/// The band whose end the polyline starts and ends on, else the one whose
/// end is nearest either of its ends (the farther end deciding a tie).
const QorWallBand* autoEndcapBandOf(const std::vector<QorWallBand>& bands,
                                    const QorWallBaseline& base, int side, const KyGePoint3d& s,
                                    const KyGePoint3d& e)
{
  const QorWallBand* best = nullptr;
  double bestNear = std::numeric_limits<double>::max(), bestFar = bestNear;
  const double tol = KyGeContext::gTol.equalPoint();
  for (const QorWallBand& band : bands) {
    const KyGeMatrix3d toFrame = qorWallEndcapFrame(base, band, side, 0.0).inverse();
    const double width = band.left - band.right;
    const double ds = autoEndcapDistance(autoEndcapPlace(toFrame, s), width);
    const double de = autoEndcapDistance(autoEndcapPlace(toFrame, e), width);
    if (ds <= tol && de <= tol)
      return &band;
    const double nearer = std::min(ds, de), farther = std::max(ds, de);
    if (nearer < bestNear - tol || (std::abs(nearer - bestNear) <= tol && farther < bestFar)) {
      best = &band;
      bestNear = nearer;
      bestFar = farther;
    }
  }
  return best;
}

/// The polyline's outline in the band's endcap frame, running from the
/// right face to the left whichever way it was drawn; its reach out of the end.
std::unique_ptr<QorGePolyline2d> autoEndcapOutline(const KyDbPolyline& polyline,
                                                   const KyGeMatrix3d& toFrame, double& reach)
{
  std::unique_ptr<QorGePolyline2d> outline = qorEndcapOutlineInFrame(polyline, toFrame);
  if (outline->numSegments() == 0)
    return nullptr;
  if (outline->startPoint().y > outline->endPoint().y)
    outline->reverse();
  KyGePoint2d upperLeft, lowerRight;
  outline->getExtents(upperLeft, lowerRight);
  reach = lowerRight.x;
  return outline;
}

/// The straight wall made longer (or shorter) at the end by the distance.
void autoEndcapLengthen(QorDbWall& wall, int side, double by)
{
  const KyGePoint3d a = wall.startPoint(), b = wall.endPoint();
  const KyGeVector3d along = (b - a).normal();
  const double length = wall.length() + by;
  if (length <= 0.0 || wall.upgradeOpen() != Kymo::eOk)
    return;
  if (side == kQorWallEnd)
    wall.setLine(a, a + along * length, wall.baselineNormal());
  else
    wall.setLine(b - along * length, b, wall.baselineNormal());
  wall.downgradeOpen();
}

/// The endcap style at the wall's end and whether an override of the wall gives it.
KyDbObjectId autoEndcapCurrentStyle(const QorDbWall& wall, int side, bool& override)
{
  QorDbWallStyle* style = wall.openStyle();
  const KyDbObjectId id = qorWallEndcapStyleAt(wall, style, side);
  wall.closeStyle(style);
  override = false;
  for (int i = 0; i < wall.overrides().count(); ++i) {
    const QorWallComponentOverride* held = wall.overrides().at(i);
    override = override || (held->kind == QorWallComponentOverride::kEndcap && !id.isNull() &&
                            held->endcapStyleId == id);
  }
  return id;
}

/// Whether to change the current style: never one named "Standard" or a
/// missing one; else as the user answers. False in `answered` when not.
bool autoEndcapModifyCurrent(KyDbObjectId current, bool& answered)
{
  answered = true;
  std::string name;
  if (current.isNull() || !qorGetNameInOwnerDictionary(current, name) ||
      QorDict::isStandardName(name))
    return false;
  int yes = 1;
  answered = qorAskYesNo(qorEdifexText(kAutoEndcapChangeQuestion, name).c_str(), yes, 1) ==
             kQorPromptValue;
  return yes != 0;
}

/// "Wall" (0) puts the endcap on the wall's style, "Override" (1) on this
/// wall's end only; -1 when not answered.
int autoEndcapAskWallOrOverride()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5777, "Wall", 7353, 1, 1);
  keywords.add(5669, "Override", 7354, 1, 1);
  keywords.setDefault(0);
  return qorAskKeywordIndex(keywords, [](const std::string& list) {
    return qorEdifexText(kAutoEndcapApplyPrompt) + " " + list;
  });
}

/// The first "base N" the dictionary does not hold.
std::string autoEndcapFreeName(const QorDict& styles, const std::string& base)
{
  for (int n = 1;; ++n)
    if (std::string name = base + " " + std::to_string(n); !styles.has(name.c_str()))
      return name;
}

/// A new endcap style under a name the user gives; null when cancelled.
KyDbObjectId autoEndcapCreateNamedStyle(KyDbDatabase* database)
{
  QorDictEndcapStyle styles(database);
  if (!styles.isValid(false))
    return {};
  std::vector<std::string> names;
  styles.getNames(names);
  QorStrListUnsorted taken;
  for (const std::string& name : names)
    taken.add(name.c_str());
  QorUiDlgSymbolName dialog(nullptr);
  dialog.setNamesInUse(&taken);
  const std::string base = qorEdifexText(kAutoEndcapNameText);
  dialog.setCaption(base);
  dialog.setSymbolName(autoEndcapFreeName(styles, base));
  if (dialog.DoModal() != IDOK)
    return {};
  KyDbObjectId id;
  if (styles.setAt(dialog.nameBox.name().c_str(), styles.createRecord(), &id) != Kymo::eOk)
    return {};
  return id;
}

/// The style on the wall's end as an override: the end's override changed,
/// or a new one.
void autoEndcapSetOverride(KyDbObjectId wallId, KyDbObjectId styleId, int side)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  if (!wall)
    return;
  for (int i = 0; i < wall->overrides().count(); ++i) {
    QorWallComponentOverride held = *wall->overrides().at(i);
    if (held.kind == QorWallComponentOverride::kEndcap && held.end == side) {
      held.endcapStyleId = styleId;
      wall->setOverride(i, held);
      return;
    }
  }
  QorWallComponentOverride added;
  added.kind = QorWallComponentOverride::kEndcap;
  added.end = side;
  added.endcapStyleId = styleId;
  wall->addOverride(added);
}

/// The style on the wall's style; a wall without a style takes it as an
/// override of the end, so that the endcap made is not lost.
void autoEndcapSetWallStyleEndcap(KyDbObjectId wallId, KyDbObjectId styleId, int side)
{
  KyDbObjectId wallStyleId;
  if (KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead); wall)
    wallStyleId = wall->styleId();
  if (KyDbOpenGuard<QorDbWallStyle> style(wallStyleId, KyDbOpenMode::eForWrite); style)
    style->setEndcapStyleId(styleId);
  else
    autoEndcapSetOverride(wallId, styleId, side);
}

/// The open polylines of the selection, in selection order; says so of a closed one.
std::vector<KyDbObjectId> autoEndcapOpenPolylines(const std::vector<KyDbObjectId>& picked)
{
  std::vector<KyDbObjectId> accepted;
  for (const KyDbObjectId& id : picked) {
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
    if (!polyline)
      continue;
    if (polyline->isClosed())
      qorPrintMessage(qorEdifexAppName(), kAutoEndcapClosedText);
    else
      accepted.push_back(id);
  }
  return accepted;
}

} // namespace

Kymo::ErrorStatus qorFindNearestWallEnd(KyDbObjectId wallId, const KyGePoint3d& point, int& side)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return wall.status();
  KyGePoint3d closest;
  if (const Kymo::ErrorStatus es = wall->getClosestPointTo(point, closest); es != Kymo::eOk)
    return es;
  side = closest.distanceTo(wall->endPoint()) <= closest.distanceTo(wall->startPoint())
             ? kQorWallEnd
             : kQorWallStart;
  return Kymo::eOk;
}

bool qorBuildEndcapFromPolylines(QorDbWall& wall, QorDbEndcapStyle& style, int side, bool replace,
                                 const std::vector<KyDbObjectId>& polylines)
{
  QorDbWallStyle* wallStyle = wall.openStyle();
  const std::vector<QorWallBand> bands = qorWallBands(wall, wallStyle);
  wall.closeStyle(wallStyle);
  const QorWallBaseline base = wall.baselineGeometry();
  if (bands.empty())
    return false;
  if (replace)
    while (style.componentCount() > 0)
      style.removeComponent(0);
  double reach = -std::numeric_limits<double>::infinity();
  for (const KyDbObjectId& id : polylines) {
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
    KyGePoint3d s, e;
    if (!polyline || polyline->isClosed() || polyline->getStartPoint(s) != Kymo::eOk ||
        polyline->getEndPoint(e) != Kymo::eOk)
      continue;
    const QorWallBand* band = autoEndcapBandOf(bands, base, side, s, e);
    double outlineReach = 0.0;
    std::unique_ptr<QorGePolyline2d> outline = autoEndcapOutline(
        *polyline, qorWallEndcapFrame(base, *band, side, 0.0).inverse(), outlineReach);
    if (!outline)
      continue;
    const int index = std::max(band->component, 0);
    for (int j = 0; j < style.componentCount(); ++j)
      if (style.componentIndexAt(j) == index)
        style.removeComponent(j);
    if (style.addComponent(std::move(outline), index) == Kymo::eOk)
      reach = std::max(reach, outlineReach);
  }
  // No outline made: the wall and the offset stay as they were.
  if (!std::isfinite(reach))
    return false;
  if (wall.curveType() == QorDbWall::kStraight) {
    autoEndcapLengthen(wall, side, reach);
    style.setOffset(0.0);
  } else {
    style.setOffset(-reach);
  }
  return true;
}

void qorWallAutoEndCapCommand()
{
  QorUiPrEntitySetSingle pickWall(qorEdifexText(kAutoEndcapWallPrompt).c_str());
  pickWall.addClass(QorDbWall::desc(), 0);
  if (pickWall.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId wallId = pickWall.objectId();
  QorUiPrEntitySet pickPolylines(qorEdifexText(kAutoEndcapPolylinesPrompt).c_str());
  pickPolylines.addClass(KyDbPolyline::desc(), 1);
  pickPolylines.setIgnorePickfirst(1);
  if (pickPolylines.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  if (qorAskYesNoDefaultNo(qorEdifexText(kAutoEndcapEraseQuestion).c_str(), erase) !=
      kQorPromptValue)
    return;
  const std::vector<KyDbObjectId> accepted = autoEndcapOpenPolylines(pickPolylines.objectIds());
  KyGePoint3d reference;
  if (accepted.empty())
    return;
  if (KyDbOpenGuard<KyDbPolyline> first(accepted.front(), KyDbOpenMode::eForRead);
      !first || first->getStartPoint(reference) != Kymo::eOk)
    return;
  int side = kQorWallEnd;
  if (qorFindNearestWallEnd(wallId, reference, side) != Kymo::eOk)
    return;
  bool override = false;
  KyDbObjectId current;
  KyDbDatabase* database = nullptr;
  if (KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead); wall) {
    current = autoEndcapCurrentStyle(*wall, side, override);
    database = wall->database();
  } else {
    return;
  }
  bool answered = true;
  const bool modify = autoEndcapModifyCurrent(current, answered);
  if (!answered)
    return;
  const int choice = autoEndcapAskWallOrOverride();
  if (choice < 0)
    return;
  const KyDbObjectId styleId = modify ? current : autoEndcapCreateNamedStyle(database);
  if (styleId.isNull())
    return;
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbEndcapStyle> style(styleId, KyDbOpenMode::eForWrite);
    if (!wall || !style || !qorBuildEndcapFromPolylines(*wall, *style, side, modify, accepted))
      return;
  }
  if (!modify && (choice == 1 || override))
    autoEndcapSetOverride(wallId, styleId, side);
  else if (!modify)
    autoEndcapSetWallStyleEndcap(wallId, styleId, side);
  if (erase != 0)
    qorEraseObjects(accepted);
}
