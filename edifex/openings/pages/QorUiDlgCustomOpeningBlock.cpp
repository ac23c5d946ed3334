// QorUiDlgCustomOpeningBlock.cpp - the custom opening block dialog.
#include "QorUiDlgCustomOpeningBlock.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgGenericSelect.h"
#include "QorUiPpDispPropsOpeningBase.h"

namespace {

/// The component names, by component.
constexpr unsigned kCustomBlockComponentTexts[kQorOpeningPartCount] = {6947, 6948, 6949, 6950,
                                                                       6951, 6952, 6953, 6954};

std::vector<int> customBlockComponentsOf(int pageKind)
{
  if (pageKind == kQorOpeningPagePlain)
    return {kQorOpeningPartFrame, kQorOpeningPartStop, kQorOpeningPartOutline};
  std::vector<int> all;
  for (int part = 0; part < kQorOpeningPartCount; ++part)
    all.push_back(part);
  return all;
}

} // namespace

QorUiDlgCustomOpeningBlock::QorUiDlgCustomOpeningBlock(CWnd* parent, QorOpeningCustomBlock& block,
                                                       int pageKind)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent), mBlock(block), mEdited(block),
      mComponents(customBlockComponentsOf(pageKind))
{
  if (std::find(mComponents.begin(), mComponents.end(), mEdited.component) == mComponents.end())
    mEdited.component = mComponents.front();
}

void QorUiDlgCustomOpeningBlock::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  DDX_Control(dx, kComponentCombo, mComponentCombo);
}

BOOL QorUiDlgCustomOpeningBlock::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  mComponentCombo.ResetContent();
  for (int part : mComponents) {
    mComponentCombo.AddString(qorEdifexText(kCustomBlockComponentTexts[part]).c_str());
    if (part == mEdited.component)
      mComponentCombo.SetCurSel(mComponentCombo.GetCount() - 1);
  }
  showBlockName();
  return TRUE;
}

BOOL QorUiDlgCustomOpeningBlock::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (id == kChooseButton && HIWORD(wParam) == BN_CLICKED) {
    onChooseBlock();
    return TRUE;
  }
  if (id == kComponentCombo &&
      (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)) {
    if (const int index = mComponentCombo.GetCurSel();
        index >= 0 && index < int(mComponents.size()))
      mEdited.component = mComponents[std::size_t(index)];
    return TRUE;
  }
  return QorRmCDialog::OnCommand(wParam, lParam);
}

void QorUiDlgCustomOpeningBlock::onChooseBlock()
{
  QorUiDlgBlockSelect select(this, mEdited.block);
  select.setDatabase(qorWorkingDatabase());
  if (select.DoModal() != IDOK)
    return;
  if (const KyDbObjectId chosen = select.getSelectedId(); !chosen.isNull())
    mEdited.block = chosen;
  showBlockName();
}

void QorUiDlgCustomOpeningBlock::showBlockName()
{
  std::string name = qorEdifexText(kNoBlockText);
  bool opens = false;
  if (KyDbOpenGuard<KyDbBlockTableRecord> block(mEdited.block, KyDbOpenMode::eForRead); block) {
    name = block->getName();
    opens = true;
  }
  SetDlgItemText(kBlockName, name.c_str());
  qorUiEnableControl(this, IDOK, opens);
}

void QorUiDlgCustomOpeningBlock::OnOK()
{
  mBlock = mEdited;
  QorRmCDialog::OnOK();
}
