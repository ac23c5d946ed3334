// QorPanelsDemoInplace.cpp - a profile-definition edit begun through the
// test module's command handler.
#include "QorPanelsDemoInplace.h"

#include <string>

#include "KyRxHost.h"
#include "QorDbProfileDefEditor.h"
#include "QorPanelsDemoText.h"
#include "QorProfileDefCommand.h"

namespace {
// Asks for a profile definition's editor and its object, runs a handler in begin mode and prints
// the object's handle once the edit has begun.
constexpr unsigned kInplaceEditBegun = 349;
} // namespace

bool QorDemoInplaceEditHandler::beginEdit()
{
  // The message waits for the base's success, so a begin that fails prints nothing here.
  if (!QorUiInplaceEditorCommandHandler::beginEdit())
    return false;
  kyutPrintf(qorDemoText(kInplaceEditBegun).c_str(), editedObject.handle().text().c_str());
  return true;
}

void qorDemoInplaceEdit()
{
  QorDemoInplaceEditHandler handler;
  std::string name;
  handler.newEditor = qorAskProfileDefEditor(handler.editedObject, name);
  if (!handler.newEditor)
    return;
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  handler.run();
}
