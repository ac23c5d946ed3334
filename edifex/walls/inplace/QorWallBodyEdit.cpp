// QorWallBodyEdit.cpp - beginning the in-place edit of a wall's body
// modifiers.
#include "QorWallBodyEdit.h"

#include <memory>

#include "EdifexApp.h"
#include "QorDbWall.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiWallBodyModifierEditorCmdHandler.h"
#include "QorWallBodyEditor.h"
#include "QorWallPicks.h"

namespace {

constexpr unsigned kBodyEditPickText = 3520;
constexpr unsigned kBodyEditNoBodyText = 6333;

} // namespace

void qorWallBodyEditCommand()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kBodyEditPickText).c_str());
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  // The guard lives as long as this if statement, so the wall is closed again before the handler
  // runs. A wall that did not open gets the same message as one without body modifiers.
  if (KyDbOpenGuard<QorDbWall> wall(pick.objectId(), KyDbOpenMode::eForRead);
      !wall || wall->bodyModifiers().count() == 0) {
    qorEdifexPrint(kBodyEditNoBodyText);
    return;
  }
  QorUiWallBodyModifierEditorCmdHandler handler;
  handler.editedObject = pick.objectId();
  // The handler owns the new editor; object, editor and mode must be set before run().
  handler.newEditor = std::make_unique<QorDbWallBodyEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  handler.run();
}
