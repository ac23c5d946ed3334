// QorUiPsDispProps.cpp - the display-properties sheet.
#include "QorUiPsDispProps.h"

#include <algorithm>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbTransactionManager.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorGroupedListCtrl.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorTextUtils.h"
#include "QorUiDynamicControlsManager.h"
#include "QorUiPpDispPropsComp.h"

// The constructors choose the pages from the components that the record lists, then let the
// plug-ins add theirs. Opened by id, the sheet also collects a description and a context text at
// that point, and OnInitDialog later joins them into the title. The window placement is restored
// at the end of OnInitDialog and saved on WM_DESTROY, both through the settings that keptPlacement
// makes.
IMPLEMENT_DYNAMIC(QorUiPsDispProps, QorUiPsObject)

namespace {

constexpr unsigned kRepresentationWord = 23873;
constexpr unsigned kNoContext = 23531;
constexpr int kBothDirections = 3;

// Null entries are skipped, and an empty list gives false.
bool anyOfKind(const std::vector<QorDispComp*>& components, const KyRxClass* kind)
{
  return std::any_of(components.begin(), components.end(), [kind](const QorDispComp* component) {
    return component && component->isKindOf(kind);
  });
}

/// Through the top transaction when one runs, so that the sheet sees what it holds.
Kymo::ErrorStatus openForRead(QorDbDispProps*& props, KyDbObjectId id, bool& inTransaction)
{
  // Callers have to check inTransaction after a successful open: an object opened through the
  // transaction is left to it, while one opened directly must be closed by the caller. Without a
  // working database or a top transaction the direct open is used.
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  KyDbTransactionManager* transactions = database ? database->transactionManager() : nullptr;
  inTransaction = transactions && transactions->topTransaction();
  return inTransaction ? QorDbDispProps::openInTransaction(props, id, KyDbOpenMode::eForRead)
                       : QorDbDispProps::open(props, id, KyDbOpenMode::eForRead);
}

} // namespace

// The caller's object is already open, so nothing is opened or closed here. The description stays
// empty, and OnInitDialog therefore leaves the title alone.
QorUiPsDispProps::QorUiPsDispProps(CWnd* parent, KyDbObject* dispProps)
    : QorUiPsObject(qorPanelsApp(), kCaption, parent, "DISPPROPS", dispProps, kBothDirections)
{
  addComponentPages(QorDbDispProps::cast(dispProps));
  addCustomPages();
}

QorUiPsDispProps::QorUiPsDispProps(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsObject(qorPanelsApp(), kCaption, parent, "DISPPROPS", ids, kBothDirections)
{
  QorDbDispProps* props = nullptr;
  bool inTransaction = false;
  // A record that doesn't open gets no component page and keeps the resource caption.
  if (!ids.empty() && openForRead(props, ids.front(), inTransaction) == Kymo::eOk) {
    // Pages and description are both taken from the record while it is open; a directly opened
    // record is closed again before the plug-ins add their pages.
    addComponentPages(props);
    describe(*props);
    if (!inTransaction)
      props->close();
  }
  // The cast gives null for a null parent or one that is not a grouped list, and a fixed text is
  // used instead of the row's.
  auto* list = dynamic_cast<CGroupedListCtrl*>(parent);
  mContextText = list ? list->getRowText(list->getCurSel()) : qorPanelsText(kNoContext);
  addCustomPages();
}

void QorUiPsDispProps::addComponentPages(const QorDbDispProps* props)
{
  if (!props)
    return;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props->getListedDispComponents(names, components);
  // A hatch component is an entity component too: it is listed on both pages.
  if (anyOfKind(components, QorDispCompEnt::desc()))
    addObjectPage(new QorUiPpDispPropsEnt);
  if (anyOfKind(components, QorDispCompHatch::desc()))
    addObjectPage(new QorUiPpDispPropsHatch);
}

void QorUiPsDispProps::describe(const QorDbDispProps& props)
{
  QorDbDispRep* rep = nullptr;
  // Leaving here keeps mObjectDescription empty, which is how OnInitDialog knows to keep the
  // resource caption.
  if (QorDbDispRep::open(rep, props.dispRepId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  std::string className, repName;
  qorGetClassDisplayName(rep->objectClass(), className);
  rep->getDisplayName(repName);
  rep->close();
  mObjectDescription = className + " " + repName + " " + qorPanelsText(kRepresentationWord);
}

std::unique_ptr<QorRegDefsUi> QorUiPsDispProps::keptPlacement() const
{
  // A sheet class without a section of its own keeps no placement.
  const std::string section = defaultSectionName();
  return section.empty() ? nullptr
                         : std::make_unique<QorRegDefsUi>(nullptr, application(), section);
}

BOOL QorUiPsDispProps::OnInitDialog()
{
  const BOOL result = QorUiPsObject::OnInitDialog();
  if (!mObjectDescription.empty())
    SetWindowText(
        (qorPanelsText(kCaption) + " (" + mContextText + ") - " + mObjectDescription).c_str());
  // The settings object is declared in the condition so that it lives through the restore call,
  // which uses its registry info and key.
  if (const auto settings = keptPlacement(); settings && settings->registryInfo())
    restoreWindowPlacement(this, *settings->registryInfo(), settings->key(), 0);
  return result;
}

LRESULT QorUiPsDispProps::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Saved as the window goes, not in DestroyWindow: a modal sheet's loop
  // destroys its window without that call.
  if (message == WM_DESTROY)
    if (const auto settings = keptPlacement(); settings && settings->registryInfo())
      saveWindowPlacement(this, *settings->registryInfo(), settings->key());
  return QorUiPsObject::WindowProc(message, wParam, lParam);
}
