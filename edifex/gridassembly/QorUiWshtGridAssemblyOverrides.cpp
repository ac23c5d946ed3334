// QorUiWshtGridAssemblyOverrides.cpp - the overrides worksheet.
#include "QorUiWshtGridAssemblyOverrides.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbGridAssembly.h"
#include "QorDbProfileDef.h"
#include "QorRmWindows.h"
#include "QorUiCwComponentImages.h"

namespace {

/// The page's list style with the column headers shown.
constexpr DWORD kWorksheetListStyle = CATS_MULTISELECT | CATS_KEEPEMPTYCATEGORIES | CATS_HEADER;

} // namespace

// Shows the overrides list as a resizable worksheet of its own. The constructor gives the list no
// pictures, because their kind is known only after the object has loaded; initialisation then
// picks them, sets the list up and fills it once. Notifications and commands go to the list first
// and reach the base class only if it leaves them.
QorUiWshtGridAssemblyOverrides::QorUiWshtGridAssemblyOverrides(CWnd* parent,
                                                               const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids),
      mList(nullptr, &mUnnamed, qorWorkingDatabase())
{
}

QorUiWshtGridAssemblyOverrides::QorUiWshtGridAssemblyOverrides(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object),
      mList(nullptr, &mUnnamed, qorWorkingDatabase())
{
}

QorUiWshtGridAssemblyOverrides::~QorUiWshtGridAssemblyOverrides() = default;

void QorUiWshtGridAssemblyOverrides::loadFromObject(KyDbObject* object)
{
  // Later objects of a multiple selection are ignored; the list works on the first one.
  if (isFirstObjectLoad())
    mList.load(object);
}

void QorUiWshtGridAssemblyOverrides::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, QorGaOverridesList::kListId, mList.tree());
  DDX_Control(dx, QorGaOverridesList::kRemoveId, mRemove);
}

BOOL QorUiWshtGridAssemblyOverrides::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  {
    QorRmResourceSwitch resources(qorEdifexAppName());
    // An object shows the pictures of its kind, a style the common ones.
    if (mList.assembly())
      mImages = qorComponentImagesFor(*mList.assembly());
    // Also reached when an assembly has no pictures of its own kind, so it falls back to the
    // common ones. With neither a style nor an assembly loaded, the pictures stay null.
    if (!mImages && (mList.style() || mList.assembly())) {
      mImages = std::make_unique<QorUiGaCompImages>();
      if (KyDbDatabase* database = mList.database())
        mImages->loadStyleImages(database);
    }
    mList.buildUnnamedNames();
  }
  // The list gets a bare pointer while the worksheet remains the owner, so the pictures must not
  // be replaced while the list is in use.
  mList.setImages(mImages.get());
  if (mImages)
    mList.setProfileImage(mImages->classImage(QorDictProfileDef::desc()));
  layoutControls();
  mList.setUp(*this, kWorksheetListStyle);
  mList.tree().setTheme(GetTheme());
  mList.tree().setColumnText(0, qorEdifexText(kPlaceTitle));
  mList.tree().setColumnText(1, qorEdifexText(kValueTitle));
  mList.fill();
  mRemove.setCommonIcon(kRemoveIcon, true);
  getToolTip()->addTool(&mRemove);
  return TRUE;
}

void QorUiWshtGridAssemblyOverrides::layoutControls()
{
  // Remove follows the right edge only and keeps its height on the dialog, while the list below
  // takes the growth both ways.
  SetControlProperty(QorGaOverridesList::kRemoveId, NUUI_MOVE_X);
  SetControlProperty(QorGaOverridesList::kListId, NUUI_SIZE_X | NUUI_SIZE_Y);
  for (const int button : {IDOK, IDCANCEL, 57670})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
}

BOOL QorUiWshtGridAssemblyOverrides::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  return mList.onNotify(lParam, result) ||
         QorUiDlgWorksheetObject::OnNotify(wParam, lParam, result);
}

BOOL QorUiWshtGridAssemblyOverrides::OnCommand(WPARAM wParam, LPARAM lParam)
{
  return mList.onCommand(wParam) || QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}
