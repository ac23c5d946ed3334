// QorUiDlgCheckList.cpp - names chosen by their check boxes.
#include "QorUiDlgCheckList.h"

#include "KyWinDialog.h"
#include "KyWinUser.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorStrList.h"

namespace {

constexpr const char* kCheckListSettings = "CheckListBoxEx";
constexpr const char* kCheckListDontAsk = "ConfirmationCheck";

// Copies the names into plain strings, so the dialog keeps nothing of the caller's list. The loop
// has no count to go by: getAt() ends it by answering false past the last name.
std::vector<std::string> namesOf(const QorStrListUnsorted& names)
{
  std::vector<std::string> out;
  QorRmCString name;
  for (int i = 0; names.getAt(i, name); ++i)
    out.emplace_back(name.c_str());
  return out;
}

QorRegDefsUser checkListSettings()
{
  return QorRegDefsUser(nullptr, qorPanelsApp(), "Dialogs", kCheckListSettings);
}

} // namespace

QorUiDlgCheckListBox::QorUiDlgCheckListBox(CWnd* parent, const QorStrListUnsorted& names,
                                           const std::vector<int>& marked, const std::string& title,
                                           const std::string& label)
    : QorUiDlgCheckListBox(kTemplate, parent, names, marked, title, label)
{
}

QorUiDlgCheckListBox::QorUiDlgCheckListBox(UINT templateId, CWnd* parent,
                                           const QorStrListUnsorted& names,
                                           const std::vector<int>& marked, const std::string& title,
                                           const std::string& label)
    : QorRmCDialog(qorPanelsAppName().c_str(), templateId, parent), mNames(namesOf(names)),
      mMarked(marked), mTitle(title), mLabel(label)
{
}

// Rows are added in the order of mNames, and row numbers serve as indexes into it here and in
// OnOK(), so the list box has to keep that order.
BOOL QorUiDlgCheckListBox::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  mList.SetCheckStyle(BS_AUTOCHECKBOX);
  for (const std::string& name : mNames)
    mList.AddString(name.c_str());
  // Marks outside the names are skipped: with three names and the marks 0 and 3, only row 0 is
  // checked.
  for (int index : mMarked)
    if (index >= 0 && index < static_cast<int>(mNames.size()))
      mList.SetCheck(index, BST_CHECKED);
  SetWindowText(mTitle.c_str());
  SetDlgItemText(kLabel, mLabel.c_str());
  return result;
}

void QorUiDlgCheckListBox::OnOK()
{
  // mMarked is both the given marks and the answer. It is rewritten only here, so after Cancel it
  // still holds the given ones. The new marks come out in ascending order, which a caller may use
  // to walk its names once.
  mMarked.clear();
  for (int index = 0; index < static_cast<int>(mNames.size()); ++index)
    if (mList.GetCheck(index) == BST_CHECKED)
      mMarked.push_back(index);
  QorRmCDialog::OnOK();
}

QorUiDlgCheckListBoxEx::QorUiDlgCheckListBoxEx(CWnd* parent, const QorStrListUnsorted& names,
                                               const std::vector<int>& marked,
                                               const std::string& title, const std::string& label)
    : QorUiDlgCheckListBox(kTemplate, parent, names, marked, title, label)
{
}

BOOL QorUiDlgCheckListBoxEx::OnInitDialog()
{
  const BOOL result = QorUiDlgCheckListBox::OnInitDialog();
  // The OK is posted, not sent, so it is handled after the initialisation has returned. It then
  // passes through OnOK() like a click, and the answer is read back from the boxes just marked.
  const bool dontAsk = checkListSettings().getInt(kCheckListDontAsk, 0) != 0;
  ::CheckDlgButton(m_hWnd, kDontAsk, dontAsk ? BST_CHECKED : BST_UNCHECKED);
  // Holding Shift asks once more all the same.
  if (dontAsk && !(GetKeyState(VK_SHIFT) & 0x8000))
    PostMessage(WM_COMMAND, IDOK, 0);
  return result;
}

void QorUiDlgCheckListBoxEx::OnOK()
{
  // Stored on OK only; Cancel leaves the setting as it was. Opening with Shift held and clearing
  // the box brings the question back.
  checkListSettings().setInt(kCheckListDontAsk,
                             ::IsDlgButtonChecked(m_hWnd, kDontAsk) == BST_CHECKED ? 1 : 0);
  QorUiDlgCheckListBox::OnOK();
}
