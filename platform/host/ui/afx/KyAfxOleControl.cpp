// KyAfxOleControl.cpp - the control's window.
#include "KyAfxOleControl.h"

#include "KyAfxFrame.h"
#include "KyComRegistry.h"

// Pairs an in-process COM object with a window so that both come and go together: CreateControl
// makes them, and DestroyWindow, which the destructor calls for a live window, releases the object
// first.
CKyAfxControlWnd::~CKyAfxControlWnd()
{
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CKyAfxControlWnd::CreateControl(REFCLSID clsid, const char* windowName, DWORD style,
                                     const RECT& rect, CWnd* parent, UINT id)
{
  if (mControl || GetSafeHwnd())
    return FALSE;
  CComPtr<IUnknown> control;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&control.p))) ||
      !control)
    return FALSE;
  // The object is stored only once the window exists, so on failure the local pointer releases it.
  if (!CreateEx(0, kyAfxWndClass(), windowName, style, rect, parent, id))
    return FALSE;
  mControl = std::move(control);
  return TRUE;
}

BOOL CKyAfxControlWnd::DestroyWindow()
{
  mControl.Release();
  return CWnd::DestroyWindow();
}
