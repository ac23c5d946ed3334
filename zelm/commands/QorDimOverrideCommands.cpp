// QorDimOverrideCommands.cpp - the text override prompt run, the remembered
// group put in its override grips, and overrides removed from the remembered
// or a picked group.
#include "QorDimOverrideCommands.h"

#include <memory>

#include "KyDbObject.h"
#include "QorDbDimensionGroup.h"
#include "QorDimTextOverridePrompt.h"
#include "QorEdUtils.h"
#include "QorEditState.h"
#include "QorGripDimension.h"
#include "QorTazmirApp.h"
#include "QorUiCmdDimension.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

constexpr unsigned kOverridesRemovedText = 30524;
constexpr unsigned kOverridesNotRemovedText = 30525;
constexpr unsigned kOverrideGroupText = 30504;

void runTextOverride(bool showDialog)
{
  if (qorDimRefusedAsNewer())
    return;
  QorDimTextOverridePrompt prompt(showDialog);
  prompt.run();
}

void removeFromRemembered(int kind)
{
  if (!qorDimRefusedAsNewer())
    qorDimRemoveOverrides(qorDimRememberedGroup(), kind);
}

/// Drawings from a newer release are not refused: taking overrides away
/// only brings back what the group measures.
void removeFromPicked(int kind)
{
  QorUiPrEntity prompt(qorTazmirLoadString(kOverrideGroupText).c_str(), "");
  prompt.addClass(QorDbDimensionGroup::desc(), 0);
  if (prompt.acquire() != kQorPromptValue || prompt.objectId().isNull())
    return qorDimPrintMessage(kQorDimNothingSelectedText);
  qorDimRemoveOverrides(prompt.objectId(), kind);
}

} // namespace

int qorDimRemoveOverrides(KyDbObjectId groupId, int kind)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  if (!group || !group->database())
    return 123;
  const Kymo::ErrorStatus es = kind == kQorDimExtensionLineOverrides
                                   ? group->removeExtensionLineLengths()
                                   : group->removeTextOffsets();
  if (es != Kymo::eOk) {
    qorDimPrintMessage(kOverridesNotRemovedText);
    return 2;
  }
  qorDimPrintMessage(kOverridesRemovedText);
  group->recordGraphicsModified();
  return 0;
}

void qorCmdDimEditOverrides()
{
  if (qorDimRefusedAsNewer())
    return;
  const KyDbObjectId group = qorDimRememberedGroup();
  if (group.isNull() || QorEditStateManager::instance().stateFor(group))
    return;
  auto state = std::make_unique<QorEditStateGripDimensionEditOverride>();
  if (state->attachToObject(group) != Kymo::eOk)
    return;
  (void)state.release(); // the manager owns it now
  // The grips the host shows come from the selection made anew.
  qorSetPickfirst(group);
}

void qorCmdDimTextOverride()
{
  runTextOverride(true);
}

void qorCmdDimTextOverrideCommandLine()
{
  runTextOverride(false);
}

void qorCmdDimRemoveOverrideExtLines()
{
  removeFromRemembered(kQorDimExtensionLineOverrides);
}

void qorCmdDimRemoveOverrideExtLinesCommandLine()
{
  removeFromPicked(kQorDimExtensionLineOverrides);
}

void qorCmdDimRemoveOverrideTextOffsets()
{
  removeFromRemembered(kQorDimTextOffsetOverrides);
}

void qorCmdDimRemoveOverrideTextOffsetsCommandLine()
{
  removeFromPicked(kQorDimTextOffsetOverrides);
}
