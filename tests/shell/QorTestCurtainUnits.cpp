// QorTestCurtainUnits.cpp - a family module for the host program's tests:
// UNITPANELS fills the panels of the Standard curtain-wall style with units
// of the Standard unit style, as a user's style would, so that its walls
// hold a unit in each panel.
#include "QorCurtainWallGridParts.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorTestFamilyModule.h"

namespace {
KyModuleHandle gModule = nullptr;

void unitPanels()
{
  KyDbDatabase* db = qorTestWorking();
  QorDictCurtainWallLayoutStyle walls(db);
  QorDictCurtainWallUnitStyle units(db);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(
      walls.isValid() ? walls.getStandardRecordId() : KyDbObjectId(), KyDbOpenMode::eForWrite);
  auto* panel = style && units.isValid()
                    ? QorGeNestedGridInfillStyled::cast(style->componentSet()->infillAt(0))
                    : nullptr;
  if (!panel || panel->setStyleId(units.getStandardRecordId()) != Kymo::eOk) {
    kyutPrintf("\nThe Standard curtain-wall style could not be changed.");
    return;
  }
  kyutPrintf("\nStandard curtain-wall panels hold units.");
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestCurtainUnits", "QORTESTCURTAINUNITS",
                       (std::vector<QorTestCommand>{{"UNITPANELS", unitPanels}}),
                       (std::vector<QorTestRep>{}), nullptr)
