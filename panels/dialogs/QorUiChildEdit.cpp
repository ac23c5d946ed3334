// QorUiChildEdit.cpp - the edit that hands the focus back on Enter or Esc.
#include "QorUiChildEdit.h"

LRESULT QorUiChildEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const bool endingKey = message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE);
  CWnd* parent = endingKey ? GetParent() : nullptr;
  if (!parent)
    return CEdit::WindowProc(message, wParam, lParam);
  parent->SetFocus();
  return 0;
}
