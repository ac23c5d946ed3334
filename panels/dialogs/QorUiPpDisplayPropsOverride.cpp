// QorUiPpDisplayPropsOverride.cpp - the display-property override page.
#include "QorUiPpDisplayPropsOverride.h"

#include "QorListCtrlDispPropsEdit.h"
#include "QorPanelsApp.h"
#include "QorUiCtrlToolTip.h"

IMPLEMENT_DYNAMIC(QorUiPpDisplayPropsOverride, QorUiPpFloatingViewerBased)

namespace {
constexpr int kOverrideEditIcon = 22;
} // namespace

QorUiPpDisplayPropsOverride::QorUiPpDisplayPropsOverride(
    const KyRxClass* entityClass, const QorRxClassToObjectIdArray* representations)
    : QorUiPpFloatingViewerBased(qorPanelsApp(), kTemplate, 0),
      mOverrideList(std::make_unique<QorListCtrlDispPropsEdit>(entityClass, representations))
{
}

QorUiPpDisplayPropsOverride::~QorUiPpDisplayPropsOverride() = default;

QorUiDispPropsTmpInfo* QorUiPpDisplayPropsOverride::selectedEntry() const
{
  return mOverrideList->m_hWnd ? mOverrideList->getCurrentEntry() : nullptr;
}

void QorUiPpDisplayPropsOverride::onStyleRenamed(const char* name)
{
  mOverrideList->renameStyleEntries(name);
}

void QorUiPpDisplayPropsOverride::editSelected()
{
  mOverrideList->editCurrentDisplayProps();
}

void QorUiPpDisplayPropsOverride::loadFromObject(KyDbObject* object)
{
  if (!mStyle)
    mStyle = object;
}

void QorUiPpDisplayPropsOverride::applyToObject(KyDbObject*)
{
  // The sheet applies once its windows are gone; the list's entries stay.
  if (isFirstObjectApply())
    mOverrideList->apply();
}

void QorUiPpDisplayPropsOverride::persistSettings(bool load, int reason)
{
  QorUiPpFloatingViewerBased::persistSettings(load, reason);
  // The layout the user left is kept only when the sheet was confirmed.
  if (!load && reason == 1 && mOverrideList->m_hWnd)
    mOverrideList->saveLayout();
}

void QorUiPpDisplayPropsOverride::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kEditButton, mIconButton);
}

BOOL QorUiPpDisplayPropsOverride::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  mIconButton.setCommonIcon(kOverrideEditIcon);
  if (!mOverrideList->hasClassData()) {
    // Nothing to override for this class: the sheet has nothing to offer.
    if (CPropertySheet* sheet = propertySheet())
      sheet->EndDialog(IDCANCEL);
    return TRUE;
  }
  if (!mOverrideList->createOverControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER |
                                            GLS_GRIDLINES | GLS_NOCOLUMNMOVE,
                                        this, kListPlaceholder))
    return FALSE;
  mOverrideList->SetFont(GetFont());
  mOverrideList->setOwnerPage(this);
  mOverrideList->setObject(mStyle);
  mOverrideList->loadEntries();
  mOverrideList->initialize();
  if (QorUiCtrlToolTip* tips = getToolTip())
    tips->addTool(&mIconButton);
  addDynamicControl(mOverrideList.get(), 0, 100, 0, 100);
  addDynamicControl(&mIconButton, 100, 100, 0, 0);
  return TRUE;
}

LRESULT QorUiPpDisplayPropsOverride::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kEditButton) {
    editSelected();
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
