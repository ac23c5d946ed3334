// QorCeilingGridCreateCommands.cpp - "QorCeilingGridAdd", "-QorCeilingGridAdd"
// and "QorCeilingGridAddSelected": the ceiling grid jig run from the
// last-used values or from a picked grid.
#include "QorCeilingGridCreateCommands.h"

#include "EdifexApp.h"
#include "QorDbCeilingGrid.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptCeilingGridCreateEx.h"

namespace {

// Runs QorUiPromptCeilingGridCreateEx in two ways once the newer-drawing guard has passed:
// straight away, or after a picked grid has been handed to it with matchObject.
constexpr unsigned kCeilingGridPickToMatch = 7296;
constexpr unsigned kCeilingGridCustomRefused = 7315;

} // namespace

void qorCeilingGridAdd(bool withPalette)
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPromptCeilingGridCreateEx prompt;
  prompt.run(true, withPalette);
}

void qorCeilingGridAddSelected()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kCeilingGridPickToMatch).c_str());
  pick.addClass(QorDbCeilingGrid::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return;
  // The jig isn't matched to a custom grid: the user is told so and the command ends before a
  // prompt object exists.
  if (qorIsCustomLayoutGrid2d(pick.objectId())) {
    qorPrintMessage(qorEdifexAppName(), kCeilingGridCustomRefused);
    return;
  }
  QorUiPromptCeilingGridCreateEx prompt;
  // The match has to come before run, which takes its starting values from it.
  prompt.matchObject(pick.objectId());
  prompt.run(false, true);
}
