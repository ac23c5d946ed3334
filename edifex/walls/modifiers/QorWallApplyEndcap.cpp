// QorWallApplyEndcap.cpp - "QorWallApplyEndcap".
#include "QorWallApplyEndcap.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "EdifexApp.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbGeo.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorUiDlgEndcapSelect.h"
#include "QorUiPrBase.h"
#include "QorWallEndcaps.h"
#include "QorWallGeometry.h"
#include "QorWallOpenings.h"
#include "QorWallPicks.h"

namespace {

// The command changes the endcap style at one place on a wall, either a wall end or a jamb of an
// opening. It picks a wall and a point, qorWallEndcapPlaceAt turns the point into a place, a
// dialog starting from the style in effect gives the new one, and qorApplyWallEndcap stores it.
// Wall ends keep their style in an override on the wall, jambs in an opening endcap style that the
// opening's anchor refers to. A null opening id in the place tells the two apart, and its index
// then means a wall end or a jamb.
constexpr unsigned kEndcapWallText = 3520;
constexpr unsigned kEndcapPointText = 6335;
constexpr unsigned kEndcapOpeningNameText = 7199;

/// Whether the opening's anchor to its wall is flipped along the wall.
bool endcapOpeningFlipped(KyDbObjectId openingId)
{
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForRead);
  QorDbAnchor* anchor = opening ? opening->openAnchor() : nullptr;
  if (!anchor)
    return false;
  // An anchor of another class has no flip to read and counts as not flipped. The flag is copied
  // out before closeAnchor.
  const auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor);
  const bool flipped = toWall && toWall->flipX();
  opening->closeAnchor();
  return flipped;
}

/// The opening endcap style that applies to the opening in the wall.
KyDbObjectId endcapOpeningStyleOf(const QorDbWall& wall, KyDbObjectId openingId)
{
  KyDbOpenGuard<QorDbWallStyle> style(wall.styleId(), KyDbOpenMode::eForRead);
  return qorOpeningEndcapStyleIn(style.get(), openingId);
}

/// The endcap style of the opening endcap style at a jamb (0 or 1).
KyDbObjectId endcapAtJamb(KyDbObjectId oesId, int jamb)
{
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForRead);
  if (!oes)
    return {};
  return jamb == 0 ? oes->endcapStyleId1() : oes->endcapStyleId2();
}

/// The endcap style in effect at the place now.
KyDbObjectId endcapCurrentAt(const QorDbWall& wall, const QorWallEndcapPlace& place)
{
  if (!place.isWallEnd())
    return endcapAtJamb(endcapOpeningStyleOf(wall, place.openingId), place.index);
  // The first endcap override for the end decides; a null result means the end has none of its
  // own.
  for (int i = 0; i < wall.overrides().count(); ++i)
    if (const QorWallComponentOverride* held = wall.overrides().at(i);
        held->kind == QorWallComponentOverride::kEndcap && held->end == place.index)
      return held->endcapStyleId;
  return {};
}

// Sets, replaces or removes the endcap override of one wall end. An existing override is removed
// for a null style and otherwise rewritten; a missing one is added only for a style that isn't
// null.
void endcapSetWallEnd(QorDbWall& wall, int end, KyDbObjectId styleId)
{
  for (int i = 0; i < wall.overrides().count(); ++i) {
    // Changed as a copy and put back through setOverride, so the override's other fields keep
    // their values.
    QorWallComponentOverride held = *wall.overrides().at(i);
    if (held.kind != QorWallComponentOverride::kEndcap || held.end != end)
      continue;
    if (styleId.isNull())
      wall.removeOverride(i);
    else {
      held.endcapStyleId = styleId;
      wall.setOverride(i, held);
    }
    // Stopping at the first match also means no index is used after removeOverride has changed the
    // list.
    return;
  }
  if (styleId.isNull())
    return;
  QorWallComponentOverride added;
  added.kind = QorWallComponentOverride::kEndcap;
  added.end = end;
  added.endcapStyleId = styleId;
  wall.addOverride(added);
}

/// A new opening endcap style under a free name, a copy of `like`'s jambs.
KyDbObjectId endcapNewOpeningStyle(KyDbDatabase* database, KyDbObjectId like)
{
  QorDictOpeningEndcapStyle styles(database);
  if (!styles.isValid(false))
    return {};
  const std::string base = qorEdifexText(kEndcapOpeningNameText);
  std::string name;
  // The empty name forces the first pass, so numbering starts at 1. If the names ending in 1 and 2
  // are taken, the loop stops with the one ending in 3.
  for (int n = 1; name.empty() || styles.has(name.c_str()); ++n)
    name = base + " " + std::to_string(n);
  auto made = std::make_unique<QorDbOpeningEndcapStyle>();
  // When `like` is null or can't be opened, both jambs are copied as null and the new style starts
  // without endcaps.
  made->setEndcapStyleId1(endcapAtJamb(like, 0));
  made->setEndcapStyleId2(endcapAtJamb(like, 1));
  KyDbObjectId id;
  return styles.setAt(name.c_str(), std::move(made), &id) == Kymo::eOk ? id : KyDbObjectId();
}

/// The opening's own opening endcap style, made from the one that applies
/// when it has none; null when it can't be had.
KyDbObjectId endcapOwnOpeningStyle(const QorDbWall& wall, KyDbObjectId openingId)
{
  const KyDbObjectId applies = endcapOpeningStyleOf(wall, openingId);
  KyDbOpenGuard<QorDbGeo> opening(openingId, KyDbOpenMode::eForRead);
  QorDbAnchor* anchor = opening ? opening->openAnchor() : nullptr;
  if (!anchor)
    return {};
  KyDbObjectId own;
  if (auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor)) {
    own = toWall->openingEndcapStyleId();
    // The order matters: the anchor must be writable before a style is made, so a failed upgrade
    // doesn't leave an unused style in the dictionary. An opening that already has its own style
    // skips all of this and its anchor isn't written.
    if (own.isNull() && (toWall->isWriteEnabled() || toWall->upgradeOpen() == Kymo::eOk) &&
        !(own = endcapNewOpeningStyle(wall.database(), applies)).isNull())
      toWall->setOpeningEndcapStyleId(own);
  }
  opening->closeAnchor();
  return own;
}

} // namespace

QorWallEndcapPlace qorWallEndcapPlaceAt(KyDbObjectId wallId, const KyGePoint3d& point)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return {};
  // Distances are measured in space, so the height of the picked point counts as well as its
  // position in plan.
  const double toStart = point.distanceTo(wall->startPoint());
  const double toEnd = point.distanceTo(wall->endPoint());
  QorWallEndcapPlace place{KyDbObjectId(), toEnd <= toStart ? kQorWallEnd : kQorWallStart};
  double nearest = std::min(toStart, toEnd);
  const QorWallBaseline base = wall->baselineGeometry();
  for (const QorWallOpeningSpan& span : qorWallOpeningSpans(*wall)) {
    // Jamb 0 stands at the opening's location, jamb 1 its width along; a flip swaps them.
    const bool flipped = endcapOpeningFlipped(span.openingId);
    // For an opening from 2 to 5 on a straight wall of length 10, a point on the baseline at 4.5
    // is 2.5 from one side and 0.5 from the other. Unflipped, the near side at 5 is jamb 1;
    // flipped, it is jamb 0.
    const double first = point.distanceTo(base.pointAt(flipped ? span.end : span.start));
    const double second = point.distanceTo(base.pointAt(flipped ? span.start : span.end));
    const double jamb = std::min(first, second);
    // The strict comparison also settles ties between openings: the one listed first keeps the
    // place.
    if (jamb < nearest) {
      nearest = jamb;
      place = {span.openingId, second <= first ? 1 : 0};
    }
  }
  return place;
}

void qorApplyWallEndcap(KyDbObjectId wallId, const QorWallEndcapPlace& place,
                        KyDbObjectId endcapStyleId)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  if (!wall)
    return;
  if (place.isWallEnd()) {
    endcapSetWallEnd(*wall, place.index, endcapStyleId);
    return;
  }
  // The style that applies through the wall style is copied for this opening, not edited, so other
  // openings it applies to keep their jambs. When no own style can be had the id is null and no
  // jamb is set.
  const KyDbObjectId own = endcapOwnOpeningStyle(*wall, place.openingId);
  if (KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(own, KyDbOpenMode::eForWrite); oes)
    (place.index == 0 ? oes->setEndcapStyleId1(endcapStyleId)
                      : oes->setEndcapStyleId2(endcapStyleId));
  // The wall draws its jambs: it is redrawn.
  wall->assertWriteEnabled();
}

void qorWallApplyEndcapCommand()
{
  const std::optional<KyDbObjectId> wallId = qorPickWall(kEndcapWallText);
  if (!wallId)
    return;
  qorHighlightWall(*wallId);
  QorUiPrPoint pick(qorEdifexText(kEndcapPointText).c_str(), "");
  const int answer = pick.acquire();
  // Done before the answer is checked, so a cancelled pick doesn't leave the wall highlighted.
  qorUnhighlightWall(*wallId);
  if (answer != kQorPromptValue)
    return;
  // The prompt answers in user coordinates, while the wall's points are compared in world
  // coordinates.
  const QorWallEndcapPlace place = qorWallEndcapPlaceAt(*wallId, qorUcsToWorldPoint(pick.point()));
  KyDbObjectId current, fallback;
  if (KyDbOpenGuard<QorDbWall> wall(*wallId, KyDbOpenMode::eForRead); wall) {
    current = endcapCurrentAt(*wall, place);
    QorDbWallStyle* style = wall->openStyle();
    // At a wall end, `current` is only the override and may be null, so the fallback is asked from
    // the wall together with its style. At a jamb both are the style in effect.
    fallback = place.isWallEnd() ? qorWallEndcapStyleAt(*wall, style, place.index) : current;
    // The style is closed while the wall is still open. The wall itself closes with this block,
    // before the dialog runs and before qorApplyWallEndcap opens it for write.
    wall->closeStyle(style);
  }
  QorUiDlgEndcapSelect dialog(nullptr, current, true, fallback);
  if (dialog.DoModal() != IDOK)
    return;
  qorApplyWallEndcap(*wallId, place, dialog.getSelectedId());
}
