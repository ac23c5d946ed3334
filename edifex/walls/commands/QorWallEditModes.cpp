// QorWallEditModes.cpp - justification and graph-line edit commands, and
// the reverse repeated from the reverse grip's request.
#include "QorWallEditModes.h"

#include <cmath>
#include <memory>

#include "KyDbObject.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorEditState.h"
#include "QorTextUtils.h"
#include "QorWallCleanupGrips.h"
#include "QorWallPicks.h"
#include "QorWallReverse.h"

namespace {
constexpr unsigned kPickWallText = 3520;

/// The wall alone in the grip and pick-first selections, so that the host
/// shows its grips as its mode builds them.
void selectAlone(KyDbObjectId id)
{
  kyedSSSetFirst(nullptr, nullptr);
  ads_name entity{}, set{};
  if (qorGetAdsName(id, entity) != Kymo::eOk || kyedSSAdd(entity, nullptr, set) != kKyEdNormal)
    return;
  kyedSSSetFirst(set, set);
  kyedSSFree(set);
}

/// Attaches the new state to the picked wall and selects the wall; a state
/// of that class already there is kept.
void enterMode(std::unique_ptr<QorEditState> state)
{
  const auto picked = qorPickWall(kPickWallText);
  if (!picked)
    return;
  QorEditStateManager& manager = QorEditStateManager::instance();
  const QorEditState* current = manager.stateFor(*picked);
  if (!current || current->isA() != state->isA()) {
    const Kymo::ErrorStatus es = manager.attach(*picked, std::move(state));
    if (es != Kymo::eOk && es != Kymo::eEditStateActive) {
      qorTraceErrorStatus(es);
      return;
    }
  }
  selectAlone(*picked);
}
} // namespace

void qorWallEditJustificationCommand()
{
  enterMode(std::make_unique<QorEditStateGripJustification>());
}

void qorWallEditGraphlinePositionCommand()
{
  enterMode(std::make_unique<QorEditStateGripGraphLinePosition>());
}

void qorWallReverseUsingGripCommand()
{
  KyDbObjectId id;
  bool ctrl = false;
  double distance = 0.0;
  qorGetWallReverseRequest(id, ctrl, distance);
  QorDbWall* wall = nullptr;
  if (id.isNull() || kyDbOpenObject(wall, id, KyDbOpenMode::eForWrite) != Kymo::eOk) {
    qorClearWallReverseRequest();
    return;
  }
  qorReverseWall(wall);
  if (!wall)
    return;
  if (ctrl && std::abs(distance) > KyGeContext::gTol.equalPoint())
    qorShiftReversedWall(*wall, distance);
  wall->close();
}
