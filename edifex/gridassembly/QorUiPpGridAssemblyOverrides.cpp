// QorUiPpGridAssemblyOverrides.cpp - the overrides page.
#include "QorUiPpGridAssemblyOverrides.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorRmWindows.h"
#include "QorUiGaCompImages.h"

// Hosts an overrides list as a property page with a viewer. The first object loaded feeds the
// list, activation fills it, and notifications and commands are offered to it before the base
// class sees them. A change in the list calls back into the page, which refreshes the viewer.
IMPLEMENT_DYNAMIC(QorUiPpGridAssemblyOverrides, QorUiPpFloatingViewerBased)

namespace {

/// Several rows at once; groups shown even while empty.
constexpr DWORD kPageListStyle = CATS_MULTISELECT | CATS_KEEPEMPTYCATEGORIES;

} // namespace

QorUiPpGridAssemblyOverrides::QorUiPpGridAssemblyOverrides(QorUiGaCompImages* images,
                                                           QorUiGaUnnamedComponents* unnamed)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0), mImages(images),
      mList(images, unnamed, qorWorkingDatabase())
{
  mList.setChangeHandler([this] { refreshViewer(false); });
}

void QorUiPpGridAssemblyOverrides::loadFromObject(KyDbObject* object)
{
  if (isFirstObjectLoad())
    mList.load(object);
}

void QorUiPpGridAssemblyOverrides::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, QorGaOverridesList::kListId, mList.tree());
}

BOOL QorUiPpGridAssemblyOverrides::OnInitDialog()
{
  // The base call runs the data exchange that binds the tree control, so it has to come before the
  // list's set-up below.
  QorUiPpFloatingViewerBased::OnInitDialog();
  {
    QorRmResourceSwitch resources(qorEdifexAppName());
    mList.buildUnnamedNames();
    if (KyDbDatabase* database = mList.database(); database && mImages)
      mImages->loadStyleImages(database);
  }
  layoutControls();
  mList.setUp(*this, kPageListStyle);
  return TRUE;
}

void QorUiPpGridAssemblyOverrides::layoutControls()
{
  // The numbers act as a horizontal pair, then a vertical one: 0, 0 holds the button's x while
  // 100, 100 moves it with the bottom edge.
  addDynamicControl(GetDlgItem(QorGaOverridesList::kRemoveId), 0, 0, 100, 100);
  addDynamicControl(&mList.tree(), 0, 100, 0, 100);
}

BOOL QorUiPpGridAssemblyOverrides::OnSetActive()
{
  if (!QorUiPpFloatingViewerBased::OnSetActive())
    return FALSE;
  mList.fill();
  return TRUE;
}

BOOL QorUiPpGridAssemblyOverrides::OnKillActive()
{
  // Runs before the base class answers, so the layout is saved even if the page then refuses to be
  // left.
  mList.saveLayout();
  return QorUiPpFloatingViewerBased::OnKillActive();
}

BOOL QorUiPpGridAssemblyOverrides::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  return mList.onNotify(lParam, result) ||
         QorUiPpFloatingViewerBased::OnNotify(wParam, lParam, result);
}

BOOL QorUiPpGridAssemblyOverrides::OnCommand(WPARAM wParam, LPARAM lParam)
{
  return mList.onCommand(wParam) || QorUiPpFloatingViewerBased::OnCommand(wParam, lParam);
}
