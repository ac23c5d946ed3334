// QorDlgItems.cpp - a dialog's controls by id.
#include "QorDlgItems.h"

namespace {

CWnd* dialogItem(CWnd* dialog, int id)
{
  return dialog && dialog->GetSafeHwnd() ? dialog->GetDlgItem(id) : nullptr;
}

} // namespace

void qorEnableDlgItem(CWnd* dialog, int id, bool enable)
{
  if (CWnd* control = dialogItem(dialog, id))
    control->EnableWindow(enable);
}

void qorHideDlgItem(CWnd* dialog, int id, bool hide)
{
  if (CWnd* control = dialogItem(dialog, id))
    control->ShowWindow(hide ? SW_HIDE : SW_SHOW);
}

void qorSetThreeState(CWnd* dialog, int id, bool threeState)
{
  CWnd* control = dialogItem(dialog, id);
  if (!control)
    return;
  // Only the button type changes; the box keeps its other styles.
  const DWORD style = static_cast<DWORD>(::GetWindowLong(control->m_hWnd, GWL_STYLE));
  const DWORD type = threeState ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
  ::SendMessage(control->m_hWnd, BM_SETSTYLE, (style & ~BS_TYPEMASK) | type, FALSE);
}
