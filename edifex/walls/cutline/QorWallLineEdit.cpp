// QorWallLineEdit.cpp - beginning and ending the in-place edit of a wall's
// roof and floor lines through the in-place edit handler.
#include "QorWallLineEdit.h"

#include <memory>

#include "EdifexApp.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbWall.h"
#include "QorInplaceEditor.h"
#include "QorUiInplaceEditorCommandHandler.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallEditors.h"

namespace {

// Begins and ends in-place edits by filling a fresh QorUiInplaceEditorCommandHandler and running
// it. The pick command supplies a new cut-line editor with kBegin, while the other functions go
// through qorInplaceEditRun with just an object and a mode.
constexpr unsigned kLineEditPickText = 1866;

} // namespace

void qorWallLineEditCommand()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kLineEditPickText).c_str());
  pick.addClass(QorDbWall::desc(), 0);
  pick.addClass(QorDbCurtainWallLayout::desc(), 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorUiInplaceEditorCommandHandler handler;
  handler.editedObject = pick.objectId();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  // The handler owns the new editor from here on. qorInplaceEditRun leaves this field unset.
  handler.newEditor = std::make_unique<QorDbCutLineEditor>();
  handler.run();
}

void qorInplaceEditRun(KyDbObjectId objectId, int mode)
{
  QorUiInplaceEditorCommandHandler handler;
  handler.editedObject = objectId;
  handler.mode = mode;
  handler.run();
}

void qorInplaceEditSave(KyDbObjectId objectId)
{
  qorInplaceEditRun(objectId, QorUiInplaceEditorCommandHandler::kSave);
}

Kymo::ErrorStatus qorEndCutLineEdit(KyDbObjectId objectId, bool save)
{
  qorInplaceEditRun(objectId, save ? QorUiInplaceEditorCommandHandler::kSave
                                   : QorUiInplaceEditorCommandHandler::kDiscard);
  // qorInplaceEditRun returns nothing, so success is judged by whether an edit of the object
  // remains. An object that had none also answers eOk.
  return qorHasInplaceEditsFor(objectId) ? Kymo::eInvalidInput : Kymo::eOk;
}
