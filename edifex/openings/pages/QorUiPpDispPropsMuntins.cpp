// QorUiPpDispPropsMuntins.cpp - the muntins page of door and window models.
#include "QorUiPpDispPropsMuntins.h"

#include <algorithm>
#include <vector>

#include "EdifexApp.h"
#include "QorDbOpenings.h"
#include "QorOpeningDispProps.h"
#include "QorOpeningStyles.h"
#include "QorShortcuts.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgMuntinsBlock.h"

IMPLEMENT_DYNCREATE(QorUiPpDispPropsMuntins, QorUiPpObject)

namespace {

constexpr unsigned kMuntinsListFullText = 6957;

/// The names of the blocks other than the one at `skip`.
std::vector<std::string> muntinsOtherNames(const QorDbDispPropsDoorModel& props, int skip)
{
  std::vector<std::string> names;
  for (int i = 0; i < props.muntinsBlockCount(); ++i)
    if (i != skip)
      names.push_back(props.muntinsBlockAt(i).name);
  return names;
}

/// The shape of the window or window style whose override the display
/// properties are; 0 for a representation's own, whose windows differ.
int muntinsSampleShape(const QorDbDispProps& props)
{
  KyDbObjectId owner;
  if (!props.getOverrideOwner(owner) || owner.isNull())
    return 0;
  if (KyDbOpenGuard<QorDbWindow> window(owner, KyDbOpenMode::eForRead); window)
    return window->shapeCode();
  if (KyDbOpenGuard<QorDbWindowStyle> style(owner, KyDbOpenMode::eForRead); style)
    return style->shapeCode();
  return 0;
}

} // namespace

QorUiPpDispPropsMuntins::QorUiPpDispPropsMuntins() : QorUiPpObject(qorEdifexApp(), kTemplate, 0) {}

std::string QorUiPpDispPropsMuntins::defaultSectionName() const
{
  return mIsWindow ? "DispPropsWindowMuntins" : "DispPropsDoorMuntins";
}

std::string QorUiPpDispPropsMuntins::newBlockName(const QorDbDispPropsDoorModel& props)
{
  const std::string base = qorEdifexText(kNewNameText);
  const std::vector<std::string> names = muntinsOtherNames(props, -1);
  std::string candidate = base;
  for (int n = 1; std::find(names.begin(), names.end(), candidate) != names.end(); ++n)
    candidate = base + std::to_string(n);
  return candidate;
}

void QorUiPpDispPropsMuntins::loadFromObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsDoorModel::cast(object);
  if (!props)
    return;
  mProps = props;
  mIsWindow = QorDbDispPropsWindowModel::cast(object) != nullptr;
  mLeftOut = props->muntinsSwitch() ? 0 : 1;
}

void QorUiPpDispPropsMuntins::applyToObject(KyDbObject* object)
{
  if (auto* props = QorDbDispPropsDoorModel::cast(object))
    props->setMuntinsSwitch(mLeftOut == 0);
}

void QorUiPpDispPropsMuntins::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kBlockList, mBlockList);
  DDX_Check(dx, kLeftOutCheck, mLeftOut);
}

BOOL QorUiPpDispPropsMuntins::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  if (mProps && mProps->muntinsBlockCount() > 0)
    mSelection = 0;
  fillBlockList();
  enableControls();
  return TRUE;
}

LRESULT QorUiPpDispPropsMuntins::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kLeftOutCheck) {
      UpdateData(TRUE);
      enableControls();
    } else if (code == BN_CLICKED && id == kAddButton) {
      onAdd();
      return 0;
    } else if (code == BN_CLICKED && id == kEditButton) {
      onEdit();
      return 0;
    } else if (code == BN_CLICKED && id == kRemoveButton) {
      onRemove();
      return 0;
    } else if (code == LBN_SELCHANGE && id == kBlockList) {
      if (const int chosen = mBlockList.GetCurSel(); chosen != LB_ERR)
        mSelection = chosen;
      enableControls();
    }
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

bool QorUiPpDispPropsMuntins::editInDialog(QorMuntinsBlock& block, int index)
{
  const int shape = mIsWindow && mProps ? muntinsSampleShape(*mProps) : 0;
  QorUiDlgMuntinsBlock dialog(this, block, mIsWindow, shape, muntinsOtherNames(*mProps, index));
  return dialog.DoModal() == IDOK;
}

void QorUiPpDispPropsMuntins::onAdd()
{
  UpdateData(TRUE);
  if (!mProps)
    return;
  if (mProps->muntinsBlockCount() >= QorOpenFillerModelData::kMaximumMuntins) {
    qorShowWarning(qorEdifexText(kMuntinsListFullText).c_str());
    return;
  }
  QorMuntinsBlock block;
  block.name = newBlockName(*mProps);
  if (editInDialog(block, -1) && mProps->addMuntinsBlock(block) == Kymo::eOk)
    mSelection = mProps->muntinsBlockCount() - 1;
  fillBlockList();
  enableControls();
}

void QorUiPpDispPropsMuntins::onEdit()
{
  UpdateData(TRUE);
  if (!mProps || mSelection < 0 || mSelection >= mProps->muntinsBlockCount())
    return;
  QorMuntinsBlock block = mProps->muntinsBlockAt(mSelection);
  if (editInDialog(block, mSelection))
    mProps->setMuntinsBlockAt(mSelection, block);
  fillBlockList();
}

void QorUiPpDispPropsMuntins::onRemove()
{
  UpdateData(TRUE);
  if (!mProps || mProps->removeMuntinsBlock(mSelection) != Kymo::eOk)
    return;
  mSelection = mProps->muntinsBlockCount() == 0 ? -1 : mSelection - 1;
  fillBlockList();
  enableControls();
}

void QorUiPpDispPropsMuntins::fillBlockList()
{
  if (!mBlockList.GetSafeHwnd())
    return;
  mBlockList.ResetContent();
  if (!mProps)
    return;
  for (int i = 0; i < mProps->muntinsBlockCount(); ++i)
    mBlockList.AddString(mProps->muntinsBlockAt(i).name.c_str());
  if (mProps->muntinsBlockCount() == 1)
    mSelection = 0;
  mBlockList.SetCurSel(mSelection);
}

void QorUiPpDispPropsMuntins::enableControls()
{
  const bool open = mLeftOut == 0;
  qorUiEnableControl(this, kBlockList, open);
  qorUiEnableControl(this, kAddButton, open);
  qorUiEnableControl(this, kEditButton, open && mSelection >= 0);
  qorUiEnableControl(this, kRemoveButton, open && mSelection >= 0);
}
