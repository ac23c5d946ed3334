// QorWallAutoEndCap.cpp - endcaps drawn as polylines at a wall's end.
#include "QorWallAutoEndCap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepMgr.h"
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
#include "QorUiWshtOpeningAutoEndcapNewEndcapStyle.h"
#include "QorWallEndcaps.h"
#include "QorWallOpenings.h"
#include "QorWallPartStyles.h"

namespace {

constexpr unsigned kAutoEndcapWallPrompt = 3520;
constexpr unsigned kAutoEndcapPolylinesPrompt = 3793;
constexpr unsigned kAutoEndcapEraseQuestion = 4165;
constexpr unsigned kAutoEndcapClosedText = 4227;
constexpr unsigned kAutoEndcapNothingToCapText = 7352;
constexpr unsigned kAutoEndcapChangeQuestion = 5861;
constexpr unsigned kAutoEndcapChangeOpeningQuestion = 7196;
constexpr unsigned kAutoEndcapApplyPrompt = 6172;
constexpr unsigned kAutoEndcapApplyOpeningPrompt = 6173;
constexpr unsigned kAutoEndcapNameText = 5871;
constexpr unsigned kAutoEndcapOpeningNameText = 7199;
constexpr int kAutoEndcapFirstJamb = 2;
constexpr int kAutoEndcapSill = 4;
constexpr int kAutoEndcapHead = 5;

/// Where the wall's piece the endcap closes ends along the baseline, and
/// whether it goes on forward there; at a sill or head also the height of
/// that edge and whether the piece under it (`upward` false) or over it ends.
struct AutoEndcapPlaceAlong {
  double along = 0.0;
  bool forward = true;
  std::optional<double> height;
  bool upward = false;
};

/// Whether the opening's anchor turns it upside down.
bool autoEndcapFlippedInZ(KyDbObjectId openingId)
{
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForRead);
  QorDbAnchor* anchor = opening ? opening->openAnchor() : nullptr;
  if (!anchor)
    return false;
  const auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor);
  const bool flipped = toWall && toWall->flipZ();
  opening->closeAnchor();
  return flipped;
}

/// Null when the target's opening is not one of the wall's.
std::optional<AutoEndcapPlaceAlong> autoEndcapPlaceOf(const QorDbWall& wall,
                                                      const QorWallEndcapTarget& target)
{
  if (target.isWallEnd())
    return target.side == kQorWallEnd ? AutoEndcapPlaceAlong{wall.length(), true}
                                      : AutoEndcapPlaceAlong{0.0, false};
  for (const QorWallOpeningSpan& span : qorWallOpeningSpans(wall)) {
    if (span.openingId != target.openingId)
      continue;
    if (target.side < kAutoEndcapSill)
      return target.side == kAutoEndcapFirstJamb ? AutoEndcapPlaceAlong{span.start, true}
                                                 : AutoEndcapPlaceAlong{span.end, false};
    // The sill of an opening standing upright is its lower edge.
    const bool lower = (target.side == kAutoEndcapSill) != autoEndcapFlippedInZ(span.openingId);
    return AutoEndcapPlaceAlong{(span.start + span.end) / 2.0, true, lower ? span.bottom : span.top,
                                lower};
  }
  return std::nullopt;
}

/// The band's endcap frame at the place: at a sill or head X points into
/// the opening, Y runs across the wall from the band's right face as at
/// the jamb before the opening.
KyGeMatrix3d autoEndcapFrameAt(const QorWallBaseline& base, const QorWallBand& band,
                               const AutoEndcapPlaceAlong& place)
{
  if (!place.height)
    return qorWallEndcapFrameAt(base, band, place.along, place.forward);
  const KyGeVector3d up = base.normal();
  const KyGeVector3d out = place.upward ? up : -up;
  const KyGeVector3d across = up.crossProduct(base.tangentAt(place.along));
  const KyGePoint3d origin = base.offsetPoint(place.along, band.right) + up * *place.height;
  return KyGeMatrix3d().setCoordSystem(origin, out, across, out.crossProduct(across));
}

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
                                    const QorWallBaseline& base, const AutoEndcapPlaceAlong& place,
                                    const KyGePoint3d& s, const KyGePoint3d& e)
{
  const QorWallBand* best = nullptr;
  double bestNear = std::numeric_limits<double>::max(), bestFar = bestNear;
  const double tol = KyGeContext::gTol.equalPoint();
  for (const QorWallBand& band : bands) {
    const KyGeMatrix3d toFrame = autoEndcapFrameAt(base, band, place).inverse();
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
  // Its vertices lie in its own plane, which stands across the wall at a sill or head.
  KyGeMatrix3d toWorld;
  polyline.getEcs(toWorld);
  toWorld.preMultBy(KyGeMatrix3d::translation(polyline.normal() * polyline.elevation()));
  std::unique_ptr<QorGePolyline2d> outline = qorEndcapOutlineInFrame(polyline, toFrame * toWorld);
  if (outline->numSegments() == 0)
    return nullptr;
  if (outline->startPoint().y > outline->endPoint().y)
    outline->reverse();
  KyGePoint2d upperLeft, lowerRight;
  outline->getExtents(upperLeft, lowerRight);
  reach = lowerRight.x;
  return outline;
}

/// The straight wall made longer (or shorter) at the end by the distance;
/// false when it keeps its length.
bool autoEndcapLengthen(QorDbWall& wall, int side, double by)
{
  const KyGePoint3d a = wall.startPoint(), b = wall.endPoint();
  const KyGeVector3d along = (b - a).normal();
  const double length = wall.length() + by;
  if (length <= 0.0 || wall.upgradeOpen() != Kymo::eOk)
    return false;
  bool lengthened = false;
  if (side == kQorWallEnd) {
    lengthened = wall.setLine(a, a + along * length, wall.baselineNormal()) == Kymo::eOk;
  } else if (wall.setLine(b - along * length, b, wall.baselineNormal()) == Kymo::eOk) {
    // The openings measured from the start stay where they stand.
    qorShiftWallOpenings(wall, by);
    lengthened = true;
  }
  wall.downgradeOpen();
  return lengthened;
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

/// "Wall" (0) puts the endcap on the wall's style, "Override" (1) on this
/// wall's end only; -1 when not answered.
int autoEndcapAskWallOrOverride(unsigned prompt)
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5777, "Wall", 7353, 1, 1);
  keywords.add(5669, "Override", 7354, 1, 1);
  keywords.setDefault(0);
  return qorAskKeywordIndex(
      keywords, [prompt](const std::string& list) { return qorEdifexText(prompt) + " " + list; });
}

/// The first "base N" the dictionary does not hold.
std::string autoEndcapFreeName(const QorDict& styles, const std::string& base)
{
  for (int n = 1;; ++n)
    if (std::string name = base + " " + std::to_string(n); !styles.has(name.c_str()))
      return name;
}

/// The names of a dictionary, for a name box to refuse.
void autoEndcapNames(const QorDict& styles, QorStrListUnsorted& out)
{
  std::vector<std::string> names;
  styles.getNames(names);
  for (const std::string& name : names)
    out.add(name.c_str());
}

/// A new record of the dictionary under the name; null when refused.
KyDbObjectId autoEndcapAddRecord(QorDict& styles, const std::string& name)
{
  KyDbObjectId id;
  if (name.empty() || styles.setAt(name.c_str(), styles.createRecord(), &id) != Kymo::eOk)
    return {};
  return id;
}

/// A new endcap style under a name the user gives; null when cancelled.
KyDbObjectId autoEndcapCreateNamedStyle(KyDbDatabase* database)
{
  QorDictEndcapStyle styles(database);
  if (!styles.isValid(false))
    return {};
  QorStrListUnsorted taken;
  autoEndcapNames(styles, taken);
  QorUiDlgSymbolName dialog(nullptr);
  dialog.setNamesInUse(&taken);
  const std::string base = qorEdifexText(kAutoEndcapNameText);
  dialog.setCaption(base);
  dialog.setSymbolName(autoEndcapFreeName(styles, base));
  if (dialog.DoModal() != IDOK)
    return {};
  return autoEndcapAddRecord(styles, dialog.nameBox.name());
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

/// The endcap style at an opening endcap style's position (1 to 4).
KyDbObjectId autoEndcapAtPosition(KyDbObjectId oesId, int position)
{
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForRead);
  if (!oes)
    return {};
  switch (position) {
  case 1:
    return oes->endcapStyleId1();
  case 2:
    return oes->endcapStyleId2();
  case 3:
    return oes->endcapStyleId3();
  default:
    return oes->endcapStyleId4();
  }
}

/// What an opening's jamb has: its opening endcap style (the anchor's
/// override, else the wall style's for its kind), the endcap style at the
/// jamb and whether the anchor overrides either.
struct AutoEndcapOpeningStyles {
  KyDbObjectId oes, endcap;
  bool override = false;
  int kind = -1;
};

AutoEndcapOpeningStyles autoEndcapOpeningStyles(const QorDbWall& wall,
                                                const QorWallEndcapTarget& target)
{
  AutoEndcapOpeningStyles found;
  KyDbOpenGuard<QorDbGeo> opening(target.openingId, KyDbOpenMode::eForRead);
  if (!opening)
    return found;
  found.kind = qorWallInsertKind(opening.get());
  KyDbObjectId jamb;
  if (QorDbAnchor* anchor = opening->openAnchor()) {
    if (const auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor)) {
      found.oes = toWall->openingEndcapStyleId();
      // An anchor names endcap styles of its own for the jambs only.
      if (target.side == kAutoEndcapFirstJamb)
        jamb = toWall->endcapStyleId1();
      else if (target.side == kAutoEndcapFirstJamb + 1)
        jamb = toWall->endcapStyleId2();
    }
    opening->closeAnchor();
  }
  found.override = !found.oes.isNull() || !jamb.isNull();
  if (found.oes.isNull()) {
    QorDbWallStyle* style = wall.openStyle();
    if (style)
      found.oes = qorWallStyleOpeningEndcapStyle(*style, found.kind);
    wall.closeStyle(style);
  }
  // The jambs are the opening endcap style's first two positions, the
  // sill and the head its last two.
  found.endcap = jamb.isNull() ? autoEndcapAtPosition(found.oes, target.side - 1) : jamb;
  return found;
}

/// The new endcap style and opening endcap style the opening needs, named
/// in their worksheet with the sides they serve; false when cancelled or
/// refused (what was made by then stays).
bool autoEndcapNewOpeningStyles(KyDbDatabase* database, int kind, KyDbObjectId& endcap,
                                KyDbObjectId& oes, bool needOes, bool needEndcap,
                                std::vector<int>& positions)
{
  if (kind < 0)
    return false;
  QorDictEndcapStyle endcaps(database);
  QorDictOpeningEndcapStyle openingEndcaps(database);
  if (!endcaps.isValid(false) || !openingEndcaps.isValid(false))
    return false;
  QorStrListUnsorted endcapNames, oesNames;
  autoEndcapNames(endcaps, endcapNames);
  autoEndcapNames(openingEndcaps, oesNames);
  QorUiWshtOpeningAutoEndcapNewEndcapStyle sheet(nullptr);
  sheet.endcapStyleNames = &endcapNames;
  sheet.openingEndcapStyleNames = &oesNames;
  std::string current;
  sheet.newEndcapStyleName = needEndcap
                                 ? autoEndcapFreeName(endcaps, qorEdifexText(kAutoEndcapNameText))
                                 : (qorGetNameInOwnerDictionary(endcap, current), current);
  sheet.newOpeningEndcapStyleName =
      autoEndcapFreeName(openingEndcaps, qorEdifexText(kAutoEndcapOpeningNameText));
  sheet.endcapNameEnabled = needEndcap;
  sheet.openingEndcapNameEnabled = needOes;
  // Windows and window assemblies use all four positions, doors and openings three.
  const bool allSides = kind == QorDbWallStyle::kWindow || kind == QorDbWallStyle::kWindowAssembly;
  sheet.sides = allSides ? std::vector<int>{0} : std::vector<int>{1, 2, 4};
  if (sheet.DoModal() != IDOK)
    return false;
  positions = sheet.sides;
  if (needEndcap && (endcap = autoEndcapAddRecord(endcaps, sheet.endcapStyleName())).isNull())
    return false;
  if (needOes &&
      (oes = autoEndcapAddRecord(openingEndcaps, sheet.openingEndcapStyleName())).isNull())
    return false;
  return true;
}

void autoEndcapSetPositions(KyDbObjectId oesId, KyDbObjectId endcap,
                            const std::vector<int>& positions)
{
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForWrite);
  if (!oes)
    return;
  for (const int position : positions) {
    if (position == 0 || position == 1)
      oes->setEndcapStyleId1(endcap);
    if (position == 0 || position == 2)
      oes->setEndcapStyleId2(endcap);
    if (position == 0 || position == 3)
      oes->setEndcapStyleId3(endcap);
    if (position == 0 || position == 4)
      oes->setEndcapStyleId4(endcap);
    if (position == 0)
      break;
  }
}

void autoEndcapSetWallStyleOes(KyDbObjectId wallId, int kind, KyDbObjectId oes)
{
  KyDbObjectId wallStyleId;
  if (KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead); wall)
    wallStyleId = wall->styleId();
  KyDbOpenGuard<QorDbWallStyle> style(wallStyleId, KyDbOpenMode::eForWrite);
  if (!style || qorWallStyleOpeningEndcapStyle(*style, kind) == oes)
    return;
  switch (kind) {
  case QorDbWallStyle::kDoor:
    style->setDefaultDoorOes(oes);
    break;
  case QorDbWallStyle::kWindow:
    style->setDefaultWindowOes(oes);
    break;
  case QorDbWallStyle::kWindowAssembly:
    style->setDefaultWindowAssemblyOes(oes);
    break;
  default:
    style->setDefaultOpeningOes(oes);
  }
}

void autoEndcapSetOpeningOverride(KyDbObjectId openingId, KyDbObjectId oes)
{
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForWrite);
  if (!opening)
    return;
  if (QorDbAnchor* anchor = opening->openAnchor()) {
    if (auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor);
        toWall && toWall->openingEndcapStyleId() != oes &&
        (toWall->isWriteEnabled() || toWall->upgradeOpen() == Kymo::eOk))
      toWall->setOpeningEndcapStyleId(oes);
    opening->closeAnchor();
  }
}

/// Whether the current view draws walls with the plan representation
/// itself (not one derived from it, as the model one is). A drawing whose
/// display can't be asked is taken as seen in plan, where only jambs show.
bool autoEndcapViewShowsWallPlan(KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services && database ? services->dispRepMgr(database) : nullptr;
  KyDbObjectIdArray reps;
  if (!manager || manager->getActiveDispReps(QorDbWall::desc(), nullptr, reps) != Kymo::eOk)
    return true;
  return std::ranges::any_of(reps, [](KyDbObjectId id) {
    KyDbOpenGuard<KyDbObject> rep(id, KyDbOpenMode::eForRead);
    return rep && rep->isA() == QorDbDispRepWallPlan::desc();
  });
}

/// The edge of the opening's span nearest the point in the wall's
/// elevation: a jamb (2, 3), else its sill or head as the opening stands.
/// On equal distances the jambs go first.
int autoEndcapOpeningEdgeAt(const QorWallBaseline& base, const QorWallOpeningSpan& span,
                            const KyGePoint3d& point)
{
  const double along = base.distanceAlong(point);
  const double up = (point - base.pointAt(along)).dotProduct(base.normal());
  const auto beyond = [](double at, double low, double high) {
    return at < low ? low - at : std::max(0.0, at - high);
  };
  const double alongOut = beyond(along, span.start, span.end);
  const double upOut = beyond(up, span.bottom, span.top);
  const bool flipped = autoEndcapFlippedInZ(span.openingId);
  const std::pair<double, int> edges[] = {
      {std::hypot(along - span.start, upOut), kAutoEndcapFirstJamb},
      {std::hypot(along - span.end, upOut), kAutoEndcapFirstJamb + 1},
      {std::hypot(alongOut, up - span.bottom), flipped ? kAutoEndcapHead : kAutoEndcapSill},
      {std::hypot(alongOut, up - span.top), flipped ? kAutoEndcapSill : kAutoEndcapHead},
  };
  return std::ranges::min(edges, {}, &std::pair<double, int>::first).second;
}

} // namespace

bool qorWallHasCappableComponents(KyDbObjectId wallId)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return false;
  // A component replaced by a body or swept along a profile has no end of its own.
  const int items = wall->bodyModifiers().count() + wall->sweeps().count();
  // A wall of no style is one band, which nothing can name.
  if (items == 0 || wall->styleId().isNull())
    return true;
  KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return false;
  if (items < style->componentCount())
    return true;
  std::vector<bool> capped(std::size_t(style->componentCount()), true);
  const auto uncap = [&](int componentId) {
    if (int index = -1; style->findComponentById(std::uint16_t(componentId), index) == Kymo::eOk)
      capped[std::size_t(index)] = false;
  };
  for (int i = 0; i < wall->bodyModifiers().count(); ++i)
    if (const QorWallBodyModifier* held = wall->bodyModifiers().at(i);
        held->operation == QorWallBodyModifier::kReplace)
      uncap(held->componentId);
  for (int i = 0; i < wall->sweeps().count(); ++i)
    uncap(wall->sweeps().at(i)->componentId);
  return std::ranges::find(capped, true) != capped.end();
}

Kymo::ErrorStatus qorFindNearestWallEndOrOpening(KyDbObjectId wallId, const KyGePoint3d& point,
                                                 QorWallEndcapTarget& target)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return wall.status();
  KyGePoint3d closest;
  if (const Kymo::ErrorStatus es = wall->getClosestPointTo(point, closest); es != Kymo::eOk)
    return es;
  const double toStart = closest.distanceTo(wall->startPoint());
  const double toEnd = closest.distanceTo(wall->endPoint());
  target = {KyDbObjectId(), toEnd <= toStart ? kQorWallEnd : kQorWallStart};
  double nearest = std::min(toStart, toEnd);
  const QorWallBaseline base = wall->baselineGeometry();
  std::optional<QorWallOpeningSpan> kept;
  for (const QorWallOpeningSpan& span : qorWallOpeningSpans(*wall)) {
    const double first = closest.distanceTo(base.pointAt(span.start));
    const double second = closest.distanceTo(base.pointAt(span.end));
    const double jamb = std::min(first, second);
    // Strictly nearer only: on a tie the wall end, or the opening found first, stays.
    if (jamb < nearest) {
      nearest = jamb;
      kept = span;
      target = {span.openingId, second < first ? kAutoEndcapFirstJamb + 1 : kAutoEndcapFirstJamb};
    }
  }
  if (kept && !autoEndcapViewShowsWallPlan(wall->database()))
    target.side = autoEndcapOpeningEdgeAt(base, *kept, point);
  return Kymo::eOk;
}

bool qorBuildEndcapFromPolylines(QorDbWall& wall, QorDbEndcapStyle& style,
                                 const QorWallEndcapTarget& target, bool replace,
                                 const std::vector<KyDbObjectId>& polylines)
{
  QorDbWallStyle* wallStyle = wall.openStyle();
  const std::vector<QorWallBand> bands = qorWallBands(wall, wallStyle);
  wall.closeStyle(wallStyle);
  const QorWallBaseline base = wall.baselineGeometry();
  const std::optional<AutoEndcapPlaceAlong> place = autoEndcapPlaceOf(wall, target);
  if (bands.empty() || !place)
    return false;
  // The outlines are made first, so the style is left whole when none comes out.
  struct MadeOutline {
    int index;
    std::unique_ptr<QorGePolyline2d> outline;
    double reach;
  };
  std::vector<MadeOutline> made;
  for (const KyDbObjectId& id : polylines) {
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
    KyGePoint3d s, e;
    if (!polyline || polyline->isClosed() || polyline->getStartPoint(s) != Kymo::eOk ||
        polyline->getEndPoint(e) != Kymo::eOk)
      continue;
    const QorWallBand* band = autoEndcapBandOf(bands, base, *place, s, e);
    double outlineReach = 0.0;
    std::unique_ptr<QorGePolyline2d> outline = autoEndcapOutline(
        *polyline, autoEndcapFrameAt(base, *band, *place).inverse(), outlineReach);
    if (!outline)
      continue;
    made.push_back({std::max(band->component, 0), std::move(outline), outlineReach});
  }
  // No outline made: the wall, the style and its offset stay as they were.
  if (made.empty())
    return false;
  if (replace)
    while (style.componentCount() > 0)
      style.removeComponent(0);
  double reach = -std::numeric_limits<double>::infinity();
  for (MadeOutline& each : made) {
    for (int j = 0; j < style.componentCount(); ++j)
      if (style.componentIndexAt(j) == each.index)
        style.removeComponent(j);
    if (style.addComponent(std::move(each.outline), each.index) == Kymo::eOk)
      reach = std::max(reach, each.reach);
  }
  if (!std::isfinite(reach))
    return false;
  // A wall that keeps its length takes the cap set back by its reach instead.
  const bool lengthened = target.isWallEnd() && wall.curveType() == QorDbWall::kStraight &&
                          autoEndcapLengthen(wall, target.side, reach);
  style.setOffset(lengthened ? 0.0 : -reach);
  return true;
}

namespace {

/// What the command decided for a jamb: the styles to build into and to
/// hang, and whether either is new.
struct AutoEndcapPlan {
  KyDbObjectId endcap, oes;
  bool newEndcap = false, newOes = false;
  std::vector<int> positions;
};

/// The styles of a wall end: the current one changed, or a new one named.
bool autoEndcapPlanWallEnd(KyDbObjectId current, bool modify, KyDbDatabase* database,
                           AutoEndcapPlan& plan)
{
  plan.newEndcap = !modify;
  plan.endcap = modify ? current : autoEndcapCreateNamedStyle(database);
  return !plan.endcap.isNull();
}

/// The styles of a jamb: each current one changed when asked, the others
/// new from the worksheet.
bool autoEndcapPlanJamb(const AutoEndcapOpeningStyles& current, bool modifyEndcap, bool modifyOes,
                        KyDbDatabase* database, AutoEndcapPlan& plan)
{
  plan.endcap = modifyEndcap ? current.endcap : KyDbObjectId();
  plan.oes = modifyOes ? current.oes : KyDbObjectId();
  plan.newEndcap = !modifyEndcap;
  plan.newOes = !modifyOes;
  if (modifyEndcap && modifyOes)
    return true;
  return autoEndcapNewOpeningStyles(database, current.kind, plan.endcap, plan.oes, plan.newOes,
                                    plan.newEndcap, plan.positions);
}

/// The styles made or changed put where they apply.
void autoEndcapHang(KyDbObjectId wallId, const QorWallEndcapTarget& target, int kind,
                    const AutoEndcapPlan& plan, bool asOverride)
{
  if (target.isWallEnd()) {
    if (plan.newEndcap && asOverride)
      autoEndcapSetOverride(wallId, plan.endcap, target.side);
    else if (plan.newEndcap)
      autoEndcapSetWallStyleEndcap(wallId, plan.endcap, target.side);
    return;
  }
  if (plan.newEndcap || plan.newOes)
    autoEndcapSetPositions(plan.oes, plan.endcap, plan.positions);
  if (!plan.newEndcap && !plan.newOes)
    return;
  if (asOverride)
    autoEndcapSetOpeningOverride(target.openingId, plan.oes);
  else
    autoEndcapSetWallStyleOes(wallId, kind, plan.oes);
}

/// The endcap style removed from its dictionary when nothing refers to it.
void autoEndcapPurgeStyle(KyDbDatabase* database, KyDbObjectId styleId)
{
  QorDictEndcapStyle styles(database);
  qorPurgeDictionaryRecord(styles, styleId);
}

/// Whether to change the current style, as autoEndcapModifyCurrent, with
/// the question of the style's kind.
bool autoEndcapAskModify(KyDbObjectId current, unsigned question, bool& answered)
{
  answered = true;
  std::string name;
  if (current.isNull() || !qorGetNameInOwnerDictionary(current, name) ||
      QorDict::isStandardName(name))
    return false;
  int yes = 1;
  answered = qorAskYesNo(qorEdifexText(question, name).c_str(), yes, 1) == kQorPromptValue;
  return yes != 0;
}

} // namespace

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
  QorWallEndcapTarget target;
  if (qorFindNearestWallEndOrOpening(wallId, reference, target) != Kymo::eOk)
    return;
  if (target.isWallEnd() && !qorWallHasCappableComponents(wallId)) {
    qorPrintMessage(qorEdifexAppName(), kAutoEndcapNothingToCapText);
    return;
  }
  bool override = false;
  KyDbObjectId current;
  AutoEndcapOpeningStyles opening;
  KyDbDatabase* database = nullptr;
  if (KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead); wall) {
    database = wall->database();
    if (target.isWallEnd()) {
      current = autoEndcapCurrentStyle(*wall, target.side, override);
    } else {
      opening = autoEndcapOpeningStyles(*wall, target);
      current = opening.endcap;
      override = opening.override;
    }
  } else {
    return;
  }
  bool answered = true;
  const bool modifyEndcap = autoEndcapAskModify(current, kAutoEndcapChangeQuestion, answered);
  if (!answered)
    return;
  const bool modifyOes =
      !target.isWallEnd() &&
      autoEndcapAskModify(opening.oes, kAutoEndcapChangeOpeningQuestion, answered);
  if (!answered)
    return;
  bool asOverride = override;
  if (target.isWallEnd() || (!override && (!modifyEndcap || !modifyOes))) {
    const int choice = autoEndcapAskWallOrOverride(
        target.isWallEnd() ? kAutoEndcapApplyPrompt : kAutoEndcapApplyOpeningPrompt);
    if (choice < 0)
      return;
    asOverride = asOverride || choice == 1;
  }
  AutoEndcapPlan plan;
  if (target.isWallEnd() ? !autoEndcapPlanWallEnd(current, modifyEndcap, database, plan)
                         : !autoEndcapPlanJamb(opening, modifyEndcap, modifyOes, database, plan))
    return;
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    if (!wall)
      return;
    KyDbOpenGuard<QorDbEndcapStyle> style(plan.endcap, KyDbOpenMode::eForWrite);
    if (!style) {
      // A style made for this run and never filled is no use to anyone.
      if (plan.newEndcap)
        autoEndcapPurgeStyle(database, plan.endcap);
      return;
    }
    if (!qorBuildEndcapFromPolylines(*wall, *style, target, modifyEndcap, accepted))
      return;
  }
  autoEndcapHang(wallId, target, opening.kind, plan, asOverride);
  if (erase != 0)
    qorEraseObjects(accepted);
}
