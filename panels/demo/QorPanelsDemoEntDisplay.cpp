// QorPanelsDemoEntDisplay.cpp - the entity-display sheet tried from the
// command line.
#include "QorPanelsDemoEntDisplay.h"

#include <vector>

#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyRxHost.h"
#include "QorDbMassElem.h"
#include "QorGenericDbObject.h"
#include "QorMassElemOpsCommand.h"
#include "QorOverride.h"
#include "QorPanelsDemoText.h"
#include "QorUiPsEntDisplay.h"

namespace {

// Runs the modal entity-display sheet on one mass element and, after OK, prints how many
// display-property overrides the element and its style carry. The element comes from the current
// selection if that holds one, otherwise from a pick. Only its id passes between the steps; each
// step opens the object again for read.
enum DemoEntDisplayText : unsigned {
  kEntDisplayPick = 400,
  kEntDisplayNonePicked = 401,
  kEntDisplayApplied = 402,
  kEntDisplayCancelled = 403,
};

KyDbObjectId firstMassElement(const std::vector<KyDbObjectId>& ids)
{
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element)
      return id;
  return KyDbObjectId();
}

KyDbObjectId pickedMassElement()
{
  std::vector<KyDbObjectId> ids;
  // A selection without a mass element falls through to the pick instead of ending the command.
  if (kyedGetCurrentSelectionSet(ids) == kKyEdNormal)
    if (const KyDbObjectId id = firstMassElement(ids); !id.isNull())
      return id;
  return firstMassElement(qorPickObjects(qorDemoText(kEntDisplayPick).c_str()));
}

int dispPropsOverrideCount(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return 0;
  const QorGenericDbObject generic(object.get(), false);
  int count = 0;
  // The cast gives null for overrides of other kinds, which add 0: three overrides, two of them
  // display properties, count as 2.
  for (int i = 0; i < generic.overrideCount(); ++i)
    count += QorOverrideDispProps::cast(generic.getOverride(i)) ? 1 : 0;
  return count;
}

} // namespace

void qorDemoShowEntDisplay()
{
  const KyDbObjectId id = pickedMassElement();
  if (id.isNull()) {
    kyutPrintf("%s", qorDemoText(kEntDisplayNonePicked).c_str());
    return;
  }
  QorUiPsEntDisplay sheet(nullptr, {id});
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kEntDisplayCancelled).c_str());
    return;
  }
  // Read after OK, so the count is for the style the element has once the sheet has closed.
  KyDbObjectId styleId;
  if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element)
    styleId = element->styleId();
  kyutPrintf(qorDemoText(kEntDisplayApplied).c_str(), dispPropsOverrideCount(id),
             dispPropsOverrideCount(styleId));
}
