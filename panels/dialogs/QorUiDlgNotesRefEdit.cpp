// QorUiDlgNotesRefEdit.cpp - a reference's description and file.
#include "QorUiDlgNotesRefEdit.h"

#include "KyAfxFileDialog.h"
#include "QorPanelsApp.h"

namespace {
// Copies the two public strings into their boxes at the start and back on OK, so cancelling leaves
// the caller's texts as they were. The browse button changes only the file box, and its choice
// reaches fileName through OnOK like typed text.
constexpr unsigned kBrowseTitle = 23584;
} // namespace

QorUiDlgNotesRefEdit::QorUiDlgNotesRefEdit(CWnd* parent)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent)
{
}

BOOL QorUiDlgNotesRefEdit::OnInitDialog()
{
  const BOOL result = QorRmCDialog::OnInitDialog();
  SetDlgItemText(kDescriptionBox, description.c_str());
  SetDlgItemText(kFileBox, fileName.c_str());
  return result;
}

void QorUiDlgNotesRefEdit::OnOK()
{
  description = GetDlgItemText(kDescriptionBox);
  fileName = GetDlgItemText(kFileBox);
  EndDialog(IDOK);
}

BOOL QorUiDlgNotesRefEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) != kBrowse || HIWORD(wParam) != BN_CLICKED)
    return QorRmCDialog::OnCommand(wParam, lParam);
  const std::string title = qorPanelsText(kBrowseTitle);
  const std::string current = GetDlgItemText(kFileBox);
  CFileDialog browser(TRUE, nullptr, current.empty() ? nullptr : current.c_str(), OFN_HIDEREADONLY,
                      nullptr, this);
  // The structure holds just a pointer, so title has to live until DoModal returns.
  browser.m_ofn.lpstrTitle = title.c_str();
  // A chosen file goes into the box; the description stays as typed.
  if (browser.DoModal() == IDOK && !browser.GetPathName().empty())
    SetDlgItemText(kFileBox, browser.GetPathName().c_str());
  return TRUE;
}
