// QorUiDlgGaCompPurge.cpp - the purge dialog of the component editor.
#include "QorUiDlgGaCompPurge.h"

#include <numeric>

#include "EdifexApp.h"

// Both vectors are held by reference and read only in OnInitDialog, so they must live until the
// dialog has opened; a temporary passed here would leave mItems or mTicked dangling.
QorUiDlgGaCompPurge::QorUiDlgGaCompPurge(CWnd* parent,
                                         const std::vector<QorUiCtrlCheckList::Entry>& items,
                                         const std::vector<int>& ticked, std::string caption,
                                         std::string prompt)
    : QorRmCDialog(qorEdifexAppName().c_str(), kTemplate, parent), mItems(items), mTicked(ticked),
      mCaption(std::move(caption)), mPrompt(std::move(prompt))
{
}

BOOL QorUiDlgGaCompPurge::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  mList.fill(mItems, mTicked);
  SetWindowText(mCaption.c_str());
  SetDlgItemText(kPrompt, mPrompt.c_str());
  return result;
}

void QorUiDlgGaCompPurge::DoDataExchange(CDataExchange* dx)
{
  QorRmCDialog::DoDataExchange(dx);
  qorDdxCheckList(dx, kCheckList, mList);
}

void QorUiDlgGaCompPurge::OnOK()
{
  // The ticks are copied while the list window still exists, so result() can be read after the
  // base call has ended the dialog.
  mResult.clear();
  mList.getCheckedItems(mResult);
  QorRmCDialog::OnOK();
}

QorUiDocGaCompBase::PurgeChoice qorGaPurgeDialogChoice(CWnd* parent)
{
  return [parent](std::vector<QorUiDocGaCompBase::Pair>& entries, unsigned caption,
                  unsigned prompt) {
    std::vector<QorUiCtrlCheckList::Entry> items;
    for (std::size_t i = 0; i < entries.size(); ++i)
      items.push_back({entries[i].name, DWORD_PTR(i), -1});
    std::vector<int> all(entries.size());
    std::iota(all.begin(), all.end(), 0);
    QorUiDlgGaCompPurge dialog(parent, items, all, qorEdifexText(caption), qorEdifexText(prompt));
    if (dialog.DoModal() != IDOK)
      return false;
    std::vector<QorUiDocGaCompBase::Pair> kept;
    // The ticked indexes pick entries by place: with A, B, C and B unticked, 0 and 2 come back and
    // A and C are kept. Cancel has already returned with `entries` untouched, while OK with
    // nothing ticked empties it and still answers true.
    for (const int index : dialog.result())
      kept.push_back(entries.at(std::size_t(index)));
    entries = std::move(kept);
    return true;
  };
}
