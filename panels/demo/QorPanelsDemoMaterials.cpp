// QorPanelsDemoMaterials.cpp - the Materials page tried from the command line.
#include "QorPanelsDemoMaterials.h"

#include <vector>

#include "KyRxHost.h"
#include "QorAppKpx.h"
#include "QorDbMassElem.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

// Lets the user pick objects, opens a modal material sheet on the first one that opens as a mass
// element, and after OK prints one line per entry of the page's list. No usable pick, or leaving
// the sheet without OK, prints a message and ends.
enum DemoMaterialsText : unsigned {
  kMaterialsCaption = 440,
  kPickMassElement = 441,
  kNoMassElement = 442,
  kMaterialsCancelled = 443,
  kComponentMaterial = 444,
};

/// The first picked mass element; null when none was picked.
KyDbObjectId pickOneMassElement()
{
  // The typed open is the filter: a pick whose status is not eOk is passed over, and picks after
  // the first match are ignored.
  for (const KyDbObjectId& id : qorPickObjects(qorDemoText(kPickMassElement).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
        element.status() == Kymo::eOk)
      return id;
  return {};
}

} // namespace

void qorDemoShowMaterials(QorAppKpx* app)
{
  const KyDbObjectId id = pickOneMassElement();
  if (id.isNull()) {
    kyutPrintf("%s", qorDemoText(kNoMassElement).c_str());
    return;
  }
  QorUiPsFloatingViewerBased sheet(app, kMaterialsCaption, nullptr, "ENTDISPLAY", {id}, 3);
  auto* page = new QorUiPpMaterialAssignment;
  sheet.addObjectPage(page);
  sheet.addCustomPages();
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kMaterialsCancelled).c_str());
    return;
  }
  const QorListCtrlMaterialsEdit& list = page->list();
  for (const QorMaterialEntry& entry : list.entries()) {
    // This text is what prints when the lookup leaves the name untouched.
    QorRmCString name = "*NONE*";
    list.materials().getNameById(entry.materialId, name);
    kyutPrintf(qorDemoText(kComponentMaterial).c_str(), entry.componentName.c_str(), name.c_str());
  }
}
