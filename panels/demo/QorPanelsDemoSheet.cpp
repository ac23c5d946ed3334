// QorPanelsDemoSheet.cpp - the object sheet and the style sheet tried from
// the command line.
#include "QorPanelsDemoSheet.h"

#include <vector>

#include "KyDbHostApplicationServices.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyRxHost.h"
#include "QorAppKpx.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbGeo.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorUiPpAnchorToCurve.h"
#include "QorUiPpAnchorToNode.h"
#include "QorUiPpColor.h"
#include "QorUiPpGeneral.h"
#include "QorUiPpLayer.h"
#include "QorUiPpLtype.h"
#include "QorUiPpNotes.h"
#include "QorUiPrBase.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiPsKymo.h"

namespace {

// Opens four kinds of property sheet from the command line. Three work on objects from
// demoSheetObjects and end in saySheetEnded; the style sheet instead looks a style up by name and
// reports that name afterwards. Pages are added before DoModal, and the sheet takes over the pages
// allocated for it. Nothing chosen, an unknown style or no anchor ends the command with a message
// before a sheet is made.
enum DemoSheetText : unsigned {
  kDemoSheetCaption = 350,
  kDemoStyleSheetCaption = 351,
  kSheetPickObjects = 352,
  kSheetNothingPicked = 353,
  kDemoSheetApplied = 354,
  kDemoSheetCancelled = 355,
  kSheetStylePrompt = 356,
  kSheetNoSuchStyle = 357,
  kSheetStyleRenamed = 358,
  kAnchorSheetCaption = 470,
  kAnchorSheetNoAnchor = 471,
};

// Unlike a failed query, a non-empty selection set is used as it is, without asking; otherwise the
// user is prompted.
std::vector<KyDbObjectId> demoSheetObjects()
{
  std::vector<KyDbObjectId> ids;
  if (kyedGetCurrentSelectionSet(ids) == kKyEdNormal && !ids.empty())
    return ids;
  return qorPickObjects(qorDemoText(kSheetPickObjects).c_str());
}

// The count is the number of objects given to the sheet, whether or not each one changed. Results
// other than IDOK are reported as cancelled.
void saySheetEnded(INT_PTR result, int count)
{
  if (result == IDOK)
    kyutPrintf(qorDemoText(kDemoSheetApplied).c_str(), count);
  else
    kyutPrintf("%s", qorDemoText(kDemoSheetCancelled).c_str());
}

/// The anchor page for the first picked object anchored to a curve or a node; null for none.
QorUiPpObject* anchorPageFor(const std::vector<KyDbObjectId>& ids)
{
  // The order of the ids decides the page: if the first object has no anchor, the second a node
  // anchor and the third a curve anchor, the node page is returned. Objects that are not QorDbGeo
  // are skipped.
  for (const KyDbObjectId& id : ids) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    if (!geo)
      continue;
    KyDbOpenGuard<QorDbObject> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    if (QorDbAnchorEntToCurve::cast(anchor.get()))
      return new QorUiPpAnchorToCurve;
    if (QorDbAnchorEntToLayoutNode::cast(anchor.get()))
      return new QorUiPpAnchorToNode;
  }
  return nullptr;
}

} // namespace

void qorDemoShowSheet(QorAppKpx* app)
{
  const std::vector<KyDbObjectId> ids = demoSheetObjects();
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kSheetNothingPicked).c_str());
    return;
  }
  QorUiPsObject sheet(app, kDemoSheetCaption, nullptr, "KYMOPROPS", ids, 3);
  sheet.addObjectPage(new QorUiPpGeneralEnt);
  sheet.addObjectPage(new QorUiPpLayer(1));
  sheet.addObjectPage(new QorUiPpColor(1));
  sheet.addObjectPage(new QorUiPpLtype(1));
  sheet.addObjectPage(new QorUiPpNotesText);
  sheet.addCustomPages();
  saySheetEnded(sheet.DoModal(), static_cast<int>(ids.size()));
}

void qorDemoShowStyleSheet(QorAppKpx* app)
{
  QorUiPrString ask(qorDemoText(kSheetStylePrompt).c_str(), 1);
  // A cancelled prompt ends the command silently, while a name not found is reported below.
  if (ask.acquire() != kQorPromptValue)
    return;
  QorDictMassElemStyle styles(hostApplicationServices()->workingDatabase());
  KyDbObjectId style;
  if (!styles.isValid() || styles.getAt(ask.value().c_str(), style) != Kymo::eOk) {
    kyutPrintf(qorDemoText(kSheetNoSuchStyle).c_str(), ask.value().c_str());
    return;
  }
  // This sheet is given the single style found, not a selection.
  QorUiPsStyleBased sheet(app, kDemoStyleSheetCaption, nullptr, "MASSELEMSTYLE", {style}, 0, 3);
  sheet.addGeneralDictPage();
  sheet.addCustomPages();
  sheet.addDisplayPropsOverridePage(QorDbMassElem::desc());
  // The name is read from the general page after DoModal, so it includes the user's edit. The
  // sheet must still exist at that point because it holds the page.
  if (sheet.DoModal() == IDOK)
    kyutPrintf(qorDemoText(kSheetStyleRenamed).c_str(), sheet.generalPage()->name().c_str());
  else
    kyutPrintf("%s", qorDemoText(kDemoSheetCancelled).c_str());
}

void qorDemoShowKymoSheet()
{
  const std::vector<KyDbObjectId> ids = demoSheetObjects();
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kSheetNothingPicked).c_str());
    return;
  }
  // No pages are added here; the sheet is simply given the objects.
  QorUiPsKymo sheet(nullptr, ids);
  saySheetEnded(sheet.DoModal(), static_cast<int>(ids.size()));
}

void qorDemoShowAnchorSheet(QorAppKpx* app)
{
  const std::vector<KyDbObjectId> ids = demoSheetObjects();
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kSheetNothingPicked).c_str());
    return;
  }
  // The page is allocated before the sheet exists, so the null test has to come first. Once
  // addObjectPage takes it, it must not be deleted here.
  QorUiPpObject* page = anchorPageFor(ids);
  if (!page) {
    kyutPrintf("%s", qorDemoText(kAnchorSheetNoAnchor).c_str());
    return;
  }
  QorUiPsObject sheet(app, kAnchorSheetCaption, nullptr, "ANCHORPROPS", ids, 3);
  sheet.addObjectPage(page);
  sheet.addCustomPages();
  saySheetEnded(sheet.DoModal(), static_cast<int>(ids.size()));
}
