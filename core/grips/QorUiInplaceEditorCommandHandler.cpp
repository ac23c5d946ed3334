// QorUiInplaceEditorCommandHandler.cpp - the steps of a start, a save and a
// discard, with the hooks an element's handler fills.
#include "QorUiInplaceEditorCommandHandler.h"

#include <utility>

#include "KyRxHost.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"

QorUiInplaceEditorCommandHandler::QorUiInplaceEditorCommandHandler() = default;
QorUiInplaceEditorCommandHandler::~QorUiInplaceEditorCommandHandler() = default;

bool QorUiInplaceEditorCommandHandler::run()
{
  switch (mode) {
  case kStart:
    if (prepare() && canFinish() && startEditing())
      return true;
    afterDiscard();
    return false;
  case kDiscard:
    return discardEditing();
  case kSaveAs:
  case kSave:
    return saveEditing();
  default:
    return true;
  }
}

bool QorUiInplaceEditorCommandHandler::prepare()
{
  if (!newEditor || editedObject.isNull())
    return false;
  if (qorHasInplaceEditsFor(editedObject)) {
    kyutPrintf("\nThe object is already being edited in place.");
    return false;
  }
  return configureEditor();
}

bool QorUiInplaceEditorCommandHandler::startEditing()
{
  editorId = qorBeginInplaceEdit(editedObject, std::move(newEditor));
  return !editorId.isNull();
}

bool QorUiInplaceEditorCommandHandler::findEditor()
{
  if (qorGetInplaceEditorForObject(editedObject, editorId))
    return true;
  kyutPrintf("\nThe object is not being edited in place.");
  return false;
}

bool QorUiInplaceEditorCommandHandler::discardEditing()
{
  if (!findEditor() || !beforeDiscard())
    return false;
  endStatus = qorEndInplaceEditWith(editedObject, false, nullptr);
  return afterDiscard() && endStatus == Kymo::eOk;
}

bool QorUiInplaceEditorCommandHandler::saveEditing()
{
  if (!findEditor() || !confirmSave() || !beforeSave())
    return false;
  endStatus = qorEndInplaceEditWith(editedObject, true, editParams.get());
  return afterSave() && endStatus == Kymo::eOk;
}
