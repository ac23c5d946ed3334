// QorStairWinderCommands.cpp - "QorStairWinderSelect", which gives stairs a
// winder style from the picker, and "QorWinderTurnAdjust", which moves the
// walking path of multi-landing stairs so that a number of treads fits
// their winder turn.
#include "QorStairWinderCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyRxHost.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorUiCmdStair.h"
#include "QorUiDlgStairStyleDict.h"
#include "QorUiPrEntity.h"
#include "QorUiPrompt.h"

namespace {

constexpr unsigned kWinderAdjustedText = 6802;
constexpr unsigned kWinderTreadCountText = 6803;
constexpr unsigned kWinderAdjustSelectText = 6804;
constexpr unsigned kWinderSelectText = 6805;

KyDbObjectId gWinderSelectStairId;

/// A turn the adjustment fits treads into: a single corner (not the two
/// corners of a half turn) whose winders are not split into parts.
bool isAdjustableWinderTurn(const QorStairComponent& component)
{
  const QorStairTurn* turn = QorStairTurn::cast(&component);
  return turn && turn->turnFlag() != 1 && turn->partCount() <= 1 &&
         turn->getCornerPoints().size() >= 3;
}

/// Whether the stair takes part in the adjustment; the first count that
/// applies, seen from the last selected stair, becomes the default.
bool isWinderAdjustable(const QorDbStair& stair, int& defaultCount, bool& found)
{
  bool eligible = QorStairShapeMultiLanding::cast(stair.shape()) != nullptr;
  if (eligible) {
    KyDbOpenGuard<QorDbStairWinderStyle> style(stair.winderStyleId(), KyDbOpenMode::eForRead);
    if (style) {
      eligible = style->countEnabled();
      if (eligible && !found) {
        defaultCount = style->count();
        found = true;
      }
    }
  }
  bool hasTurn = false;
  for (int i = 0; eligible && i < stair.componentCount(); ++i) {
    const QorStairComponent& component = *stair.component(i);
    if (component.isLeftEdgeCustom() || component.isRightEdgeCustom())
      eligible = false;
    else if (isAdjustableWinderTurn(component))
      hasTurn = true;
  }
  return eligible && hasTurn;
}

/// The smallest offset of the flights' side at both ends; 0 without flights.
double smallestWinderFlightOffset(const QorDbStair& stair, bool left)
{
  double smallest = 0.0;
  bool any = false;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairComponent& component = *stair.component(i);
    if (!QorStairFlight::cast(&component))
      continue;
    for (const int code : left ? std::array{0, 2} : std::array{1, 3}) {
      double offset = 0.0;
      component.edgeOffset(code, offset);
      smallest = any ? std::min(smallest, offset) : offset;
      any = true;
    }
  }
  return smallest;
}

/// The walking-path offset at which `treads` treads fit the stair's last
/// adjustable turn; false when the stair is to be left as it is.
bool winderTurnOffset(const QorDbStair& stair, int treads, double& offset)
{
  int turnIndex = -1;
  for (int i = 0; i < stair.componentCount(); ++i)
    if (isAdjustableWinderTurn(*stair.component(i)))
      turnIndex = i;
  if (turnIndex <= 0 || !QorStairFlight::cast(stair.component(turnIndex - 1)))
    return false;
  const double leftOffset = smallestWinderFlightOffset(stair, true);
  const double rightOffset = smallestWinderFlightOffset(stair, false);
  const std::vector<KyGePoint2d> corners =
      QorStairTurn::cast(stair.component(turnIndex))->getCornerPoints();
  KyGeVector2d a = corners[1] - corners[0], b = corners[2] - corners[1];
  a.normalize();
  b.normalize();
  const double theta = a.angleTo(b);
  const bool turnsLeft = a.x * b.y - a.y * b.x > 0.0;
  const double inner = turnsLeft ? leftOffset : rightOffset;
  const double outer = turnsLeft ? rightOffset : leftOffset;
  double previous = 0.0;
  stair.component(turnIndex - 1)->edgeOffset(turnsLeft ? 2 : 3, previous);
  const double tol = KyGeContext::gTol.equalPoint();
  if (theta <= tol)
    return false;
  // The radius of an arc of angle theta whose length is `treads` treads,
  // less how far the walking path lies from the inner edge now.
  const double r = treads / theta * stair.calculationRules().tread() - previous;
  if (r + inner <= tol || outer - r <= tol || std::abs(r) <= tol)
    return false;
  offset = turnsLeft ? r : -r;
  return true;
}

/// The stair, read first, opened for write only when it changes.
bool adjustWinderTurn(KyDbObjectId id, int treads)
{
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  double offset = 0.0;
  if (!stair || !winderTurnOffset(*stair, treads, offset))
    return false;
  const Kymo::ErrorStatus es = stair->upgradeOpen();
  if (es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
    return false;
  return stair->setWalkingPathOffset(offset) == Kymo::eOk;
}

/// Message 6802 with its two counts filled in, in order.
std::string winderAdjustedText(int changed, int selected)
{
  std::string text = qorEdifexText(kWinderAdjustedText);
  for (const int value : {changed, selected})
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
      text.replace(at, 2, std::to_string(value));
  return text;
}

} // namespace

void QorUiCmdStair::setWinderSelectStair(KyDbObjectId id)
{
  gWinderSelectStairId = id;
}

void qorStairWinderSelectCommand()
{
  KyDbObjectIdArray ids;
  if (gWinderSelectStairId.isNull()) {
    QorUiPrEntitySet select(qorEdifexText(kWinderSelectText).c_str());
    select.addClass(QorDbStair::desc(), 1);
    if (select.acquire() == kQorPromptValue)
      ids = select.objectIds();
  } else {
    ids.push_back(std::exchange(gWinderSelectStairId, KyDbObjectId()));
  }
  if (ids.empty())
    return;
  KyDbObjectId preselected;
  if (KyDbOpenGuard<QorDbStair> first(ids.front(), KyDbOpenMode::eForRead); first)
    preselected = first->winderStyleId();
  QorUiDlgStairWinderStyleSelect picker(nullptr, preselected);
  if (picker.DoModal() != IDOK)
    return;
  const KyDbObjectId chosen = picker.selectedStyleId();
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    if (!stair || stair->winderStyleId() == chosen)
      continue;
    const Kymo::ErrorStatus es = stair->upgradeOpen();
    if (es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
      continue;
    stair->setWinderStyleId(chosen);
    if (es == Kymo::eOk)
      stair->downgradeOpen();
  }
}

void qorWinderTurnAdjustCommand()
{
  QorUiPrEntitySet select(qorEdifexText(kWinderAdjustSelectText).c_str());
  select.addClass(QorDbStair::desc(), 1);
  if (select.acquire() != kQorPromptValue)
    return;
  KyDbObjectIdArray ids = select.objectIds();
  const int selected = static_cast<int>(ids.size());
  int count = 2;
  bool found = false;
  for (std::size_t i = ids.size(); i-- > 0;) {
    KyDbOpenGuard<QorDbStair> stair(ids[i], KyDbOpenMode::eForRead);
    if (stair && !isWinderAdjustable(*stair, count, found))
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
  }
  QorUiPromptIntDef ask(qorEdifexText(kWinderTreadCountText).c_str(), nullptr, kQorPositive, count);
  if (ask.acquire() != kQorPromptValue)
    return;
  KyDbObjectIdArray changed;
  for (KyDbObjectId id : ids) {
    if (adjustWinderTurn(id, ask.value()) && std::ranges::find(changed, id) == changed.end())
      changed.push_back(id);
  }
  kyutPrintf("%s\n", winderAdjustedText(static_cast<int>(changed.size()), selected).c_str());
}
