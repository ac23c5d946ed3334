// QorUiPpOptions.cpp - the base of the family's Options tabs.
#include "QorUiPpOptions.h"

#include "KyAfxControls.h"
#include "QorCommonImages.h"
#include "QorUiHelp.h"

// Base behaviour for tabs in the host's Options dialog: initialisation, OK and cancel go straight
// on to the host's class, while a help request is caught in the window procedure and answered with
// the control's topic or else the tab's.
IMPLEMENT_DYNAMIC(QorUiPpOptions, CKyUiTabChildDialog)

QorUiPpOptions::QorUiPpOptions(QorAppKpx* application, UINT helpId, CWnd* parent)
    : CKyUiTabChildDialog(parent), mApplication(application), mHelpId(helpId)
{
}

void QorUiPpOptions::DoDataExchange(CDataExchange* dx)
{
  CKyUiTabChildDialog::DoDataExchange(dx);
}

BOOL QorUiPpOptions::OnInitDialog()
{
  CKyUiTabChildDialog::OnInitDialog();
  return TRUE;
}

void QorUiPpOptions::OnMainDialogCancel()
{
  CKyUiTabChildDialog::OnMainDialogCancel();
}

BOOL QorUiPpOptions::OnMainDialogOK()
{
  return CKyUiTabChildDialog::OnMainDialogOK();
}

LRESULT QorUiPpOptions::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Caught here so that the help message never reaches the base class.
  if (message == WM_HELP)
    return OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
  return CKyUiTabChildDialog::WindowProc(message, wParam, lParam);
}

bool QorUiPpOptions::showHelp()
{
  return qorShowApplicationHelp(mApplication, mHelpId);
}

BOOL QorUiPpOptions::OnHelpInfo(HELPINFO* info)
{
  // The host's own help never runs for a tab of ours.
  if (mApplication && !qorShowControlHelp(mApplication, info))
    showHelp();
  // TRUE even without an application or an opened topic, so the request counts as handled.
  return TRUE;
}

void QorUiPpOptions::setStaticIcon(CStatic* control)
{
  if (control && control->GetSafeHwnd())
    QorCommonImages().setStaticIcon(0, control->GetSafeHwnd());
}
