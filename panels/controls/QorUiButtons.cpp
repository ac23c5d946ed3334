// QorUiButtons.cpp - icons on buttons and statics.
#include "QorUiButtons.h"

#include <utility>

#include "KyAfxWnd.h"
#include "KyWinImage.h"
#include "KyWinResources.h"
#include "QorAppOvx.h"
#include "QorCommonImages.h"

namespace {

constexpr DWORD kIconStaticStyle = 0x50000203; // child, visible, icon, centred image

bool iconFromResource(CButton& button, QorUiIconSwap& icons, HINSTANCE module, UINT id)
{
  if (!button.m_hWnd)
    return false;
  HICON icon = QorCommonImages::iconFromResource(module, id, 16, 16);
  if (!icon)
    return false;
  return icons.show(button, icon, true);
}

bool commonIcon(CButton& button, QorUiIconSwap& icons, int n)
{
  HICON icon = QorCommonImages().getIconHandle(n);
  return button.m_hWnd && icons.show(button, icon, false);
}

} // namespace

bool QorUiIconSwap::show(CButton& button, HICON icon, bool owned)
{
  if (!button.m_hWnd)
    return false;
  if (mOwnsIcon)
    DestroyIcon(button.SetIcon(mKept));
  mKept = button.SetIcon(icon);
  mOwnsIcon = owned;
  return true;
}

void QorUiIconSwap::release(CButton& button)
{
  HICON off = button.m_hWnd ? button.SetIcon(mKept) : nullptr;
  if (mOwnsIcon && off)
    DestroyIcon(off);
  mOwnsIcon = false;
  mKept = nullptr;
}

bool QorUiButtonIcon::setIconFromResource(HINSTANCE module, UINT iconId)
{
  return iconFromResource(*this, mIcons, module, iconId);
}

bool QorUiButtonIcon::setIcon(HICON icon, bool owned)
{
  return mIcons.show(*this, icon, owned);
}

bool QorUiButtonIcon::setCommonIcon(int n)
{
  return commonIcon(*this, mIcons, n);
}

LRESULT QorUiButtonIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DESTROY)
    mIcons.release(*this);
  return CButton::WindowProc(message, wParam, lParam);
}

bool QorUiTrackButton::setIconFromResource(HINSTANCE module, UINT iconId)
{
  return iconFromResource(*this, mIcons, module, iconId);
}

bool QorUiTrackButton::setIcon(HICON icon, bool owned)
{
  return mIcons.show(*this, icon, owned);
}

bool QorUiTrackButton::setCommonIcon(int n, bool setText)
{
  if (!commonIcon(*this, mIcons, n))
    return false;
  if (setText)
    SetWindowText(QorCommonImages().getIconText(n).c_str());
  return true;
}

LRESULT QorUiTrackButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DESTROY)
    mIcons.release(*this);
  return CNuUiTrackButton::WindowProc(message, wParam, lParam);
}

void QorUiStaticIcon::setIcon(QorAppOvx* application, UINT iconId)
{
  mApplication = application;
  mIconId = iconId;
}

bool QorUiStaticIcon::loadIcon()
{
  if (!m_hWnd || !mApplication)
    return false;
  HICON icon = nullptr;
  {
    QorResourceSwitch resources(mApplication->appName().c_str());
    icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<int>(mIconId)));
  }
  if (!icon)
    return false;
  ModifyStyle(0, kIconStaticStyle);
  // The icon shown before, when it was one this static loaded, goes.
  if (HICON off = CStatic::SetIcon(icon); off && off == mLoaded)
    DestroyIcon(off);
  mLoaded = icon;
  return true;
}

LRESULT QorUiStaticIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_DESTROY && mLoaded) {
    if (CStatic::SetIcon(nullptr) == mLoaded)
      DestroyIcon(mLoaded);
    mLoaded = nullptr;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

void qorDdxStaticIcon(CDataExchange* dx, int id, QorUiStaticIcon& icon)
{
  DDX_Control(dx, id, icon);
  if (icon.m_hWnd && !dx->m_bSaveAndValidate)
    icon.loadIcon();
}
