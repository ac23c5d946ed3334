// KyAfxOleControl.h - a window holding a control object of the host, made by
// its class id: the window stands in the dialog where the control shows, the
// object lives as long as the window.
#pragma once
#include "KyAfxWnd.h"
#include "KyComObject.h"

class CKyAfxControlWnd : public CWnd {
public:
  CKyAfxControlWnd() = default;
  ~CKyAfxControlWnd() override;
  /// Makes the control of the class and its window; false (nothing made)
  /// when the class is not registered or the window can't be made.
  BOOL CreateControl(REFCLSID clsid, const char* windowName, DWORD style, const RECT& rect,
                     CWnd* parent, UINT id);
  /// The control object; null before CreateControl and after the window went.
  IUnknown* GetControlUnknown() const { return mControl; }
  BOOL DestroyWindow() override;

private:
  CComPtr<IUnknown> mControl;
};
