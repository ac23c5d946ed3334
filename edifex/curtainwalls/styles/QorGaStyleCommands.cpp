// QorGaStyleCommands.cpp - the style commands of the grid elements.
#include "QorGaStyleCommands.h"

#include "EdifexApp.h"
#include "KyAfxControls.h"
#include "QorDbAccessUtils.h"
#include "QorDbGridAssembly.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"

namespace {
constexpr unsigned kOwnGridQuestion = 6037;
} // namespace

void qorGaStyleEditCommand(const KyRxClass* elementClass, unsigned selectText,
                           QorGaStyleEditorRun run)
{
  QorUiPrEntity select(qorEdifexText(selectText).c_str(), nullptr);
  select.addClass(elementClass, 0);
  if (select.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId picked = select.objectId();
  KyDbObjectId styleId;
  KyDbDatabase* database = nullptr;
  // What is needed is copied out in the block below, so that the element is closed again before
  // the question is shown and the style editor runs.
  bool followsStyle = false;
  {
    KyDbOpenGuard<QorDbGridAssembly> element(picked, KyDbOpenMode::eForRead);
    if (!element) {
      qorTraceErrorStatus(element.status());
      return;
    }
    followsStyle = element->usesStyleDefinition();
    styleId = element->styleId();
    database = element->database();
  }
  if (!followsStyle && AfxMessageBox(qorEdifexText(kOwnGridQuestion).c_str(), MB_YESNO) != IDYES)
    return;
  // `picked` is a local, so the pointer is good only until `run` returns; an editor that needs the
  // id longer has to copy it.
  run(styleId, database, &picked);
}
