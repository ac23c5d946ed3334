// QorWallSweepProfileEdit.cpp - beginning the in-place edit of a wall
// sweep's profile.
#include "QorWallSweepProfileEdit.h"

#include <memory>

#include "EdifexApp.h"
#include "KyEdOsnap.h"
#include "QorCoordSystems.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbWall.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiWallSweepModifierProfEditorCmdHandler.h"
#include "QorWallPicks.h"

namespace {

// Turns one pick on a wall into the start of an in-place profile edit: the command takes the pick
// to world coordinates, moves it onto the wall and goes on only if a sweep lies there.
// qorBeginWallSweepProfileEdit then fills a handler with the wall, the point and a new editor, and
// runs it in begin mode.
constexpr unsigned kSweepProfilePickText = 6331;
constexpr unsigned kSweepProfileNoSweepText = 6332;

} // namespace

void qorWallSweepProfileEditCommand()
{
  QorUiPrEntity pick(qorEdifexText(kSweepProfilePickText).c_str(), "");
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId wallId = pick.objectId();
  // The pick must be in world coordinates before the snap, since the edit takes its point in the
  // drawing's coordinates.
  const KyGePoint3d picked = qorUcsToWorldPoint(pick.pickPoint());
  // Onto the wall, as the object snap Near puts it.
  const KyGePoint3d at =
      kyedSnapPoint(*wallId.database(), kKyEdOsnapNear, picked, picked).value_or(picked);
  // Index 0 is a sweep too, so only a negative result ends the command.
  if (qorWallSweepAt(wallId, at) < 0) {
    qorEdifexPrint(kSweepProfileNoSweepText);
    return;
  }
  qorBeginWallSweepProfileEdit(wallId, at);
}

bool qorBeginWallSweepProfileEdit(KyDbObjectId wallId, const KyGePoint3d& point)
{
  QorUiWallSweepModifierProfEditorCmdHandler handler;
  handler.editedObject = wallId;
  handler.editPoint = point;
  handler.newEditor = std::make_unique<QorDbProfileDefEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  return handler.run();
}
