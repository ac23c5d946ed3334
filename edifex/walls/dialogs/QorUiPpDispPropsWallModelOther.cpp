// QorUiPpDispPropsWallModelOther.cpp - the option of the wall model display
// properties.
#include "QorUiPpDispPropsWallModelOther.h"

#include "EdifexApp.h"
#include "QorDbDispRepWallModel.h"

// Shows one flag of the wall model display properties as a check box and writes it back. mOption
// carries the value all the way: loading sets it, OnInitDialog puts it into the box, each click on
// the box renews it, and applying hands it on, whether or not the user touched it.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsWallModelOther, QorUiPpFloatingViewerBased)

QorUiPpDispPropsWallModelOther::QorUiPpDispPropsWallModelOther()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
}

void QorUiPpDispPropsWallModelOther::loadFromObject(KyDbObject* object)
{
  // An object of another class leaves the option as it was.
  if (const auto* props = QorDbDispPropsWallModel::cast(object))
    mOption = props->modelFlag();
}

void QorUiPpDispPropsWallModelOther::applyToObject(KyDbObject* object)
{
  if (auto* props = QorDbDispPropsWallModel::cast(object))
    props->setModelFlag(mOption);
}

BOOL QorUiPpDispPropsWallModelOther::OnInitDialog()
{
  const BOOL shown = QorUiPpFloatingViewerBased::OnInitDialog();
  if (shown)
    CheckDlgButton(kOption, mOption ? BST_CHECKED : BST_UNCHECKED);
  return shown;
}

LRESULT QorUiPpDispPropsWallModelOther::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The box is read as it is clicked: the page exchanges no data.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kOption)
    mOption = IsDlgButtonChecked(kOption) == BST_CHECKED;
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
