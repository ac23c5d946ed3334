// QorUiDlgSelectRecord.cpp - the record selection dialog.
#include "QorUiDlgSelectRecord.h"

#include "EdifexApp.h"
#include "QorShortcuts.h"
#include "QorStrObjIdList.h"

// The list is read when the dialog opens and again by selectedName, so it must live that long. A
// null one is accepted here and handled in OnInitDialog.
QorUiDlgSelectRecord::QorUiDlgSelectRecord(CWnd* parent, const QorStrObjIdList* records)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent), mRecords(records)
{
}

void QorUiDlgSelectRecord::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, mList);
}

BOOL QorUiDlgSelectRecord::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  // With nothing to choose from, the user is warned and the dialog ends as cancelled before it is
  // filled.
  if (!mRecords || mRecords->count() == 0) {
    qorShowWarning(qorEdifexText(kNoRecords).c_str());
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (int i = 0; i < mRecords->count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    if (mRecords->getAt(i, name, id))
      mList.AddString(name.str().c_str());
  }
  mList.SetCurSel(mSelectedIndex);
  if (!mTitle.empty())
    SetWindowText(mTitle.c_str());
  return TRUE;
}

// The choice is stored at each selection change, so selectedName needs no list control and still
// works once the window is gone.
BOOL QorUiDlgSelectRecord::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_SELCHANGE) {
    // A click beside the items keeps the entry chosen before.
    if (const int chosen = mList.GetCurSel(); chosen != -1)
      mSelectedIndex = chosen;
    return TRUE;
  }
  return QorRmCDialog::OnCommand(wParam, lParam);
}

// Gives an empty string when there is no list or getAt finds no entry at the chosen index.
std::string QorUiDlgSelectRecord::selectedName() const
{
  QorRmCString name;
  KyDbObjectId id;
  if (!mRecords || !mRecords->getAt(mSelectedIndex, name, id))
    return {};
  return name.str();
}
