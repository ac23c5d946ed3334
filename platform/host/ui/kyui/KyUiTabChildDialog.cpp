// KyUiTabChildDialog.cpp - tabs modules add to the host's dialogs.
#include "KyUiTabChildDialog.h"

#include "KyAfxPropertySheet.h"
#include "KyDbHostApplicationServices.h"

IMPLEMENT_DYNAMIC(CNuUiTabChildDialog, CNuUiDialog)
IMPLEMENT_DYNAMIC(CKyUiTabChildDialog, CNuUiTabChildDialog)

CNuUiTabChildDialog::CNuUiTabChildDialog(CWnd* parent, HINSTANCE resources)
    : CNuUiDialog(0, parent), mResources(resources)
{
  // A tab has no place of its own to remember.
  SetPersistency(false);
}

void CNuUiTabChildDialog::SetTemplate(HINSTANCE resources, UINT templateId)
{
  mResources = resources;
  m_nIDTemplate = templateId;
}

HINSTANCE CNuUiTabChildDialog::AppResourceInstance() const
{
  return mResources ? mResources : CNuUiDialog::AppResourceInstance();
}

BOOL CNuUiTabChildDialog::OnMainDialogOK()
{
  if (m_hWnd && !UpdateData(TRUE))
    return FALSE;
  SetDirty(FALSE);
  return TRUE;
}

void CNuUiTabChildDialog::SetDirty(BOOL dirty)
{
  mDirty = dirty;
  if (HWND main = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
    ::SendMessage(main, dirty ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd),
                  reinterpret_cast<LPARAM>(this));
}

void CNuUiTabChildDialog::OnOK()
{
  // The tab is no dialog of its own to end: the host dialog is confirmed.
  if (HWND main = ::GetParent(m_hWnd))
    ::PostMessage(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CNuUiTabChildDialog::OnCancel()
{
  if (HWND main = ::GetParent(m_hWnd))
    ::PostMessage(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

std::string CKyUiTabChildDialog::AppRootKey() const
{
  return hostApplicationServices()->userProductRootKey();
}
