// KyUiDialog.cpp - the host's dialog bases.
#include "KyUiDialog.h"

#include <algorithm>
#include <cstring>

#include "KyDbHostApplicationServices.h"
#include "KyWinRegistry.h"

IMPLEMENT_DYNAMIC(CNuUiDialog, CDialog)
IMPLEMENT_DYNAMIC(CKyUiDialog, CNuUiDialog)

namespace {

const char* const kPixelValues[] = {"X", "Y", "Width", "Height"};

/// An open settings key, closed with its scope.
class Key {
public:
  Key(const std::string& path, bool create)
  {
    const LONG status = create
                            ? kyRegCreateKey(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS, &mKey)
                            : kyRegOpenKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ, &mKey);
    if (status != ERROR_SUCCESS)
      mKey = nullptr;
  }
  ~Key() { kyRegCloseKey(mKey); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY get() const { return mKey; }

private:
  HKEY mKey = nullptr;
};

} // namespace

std::string kyUiCurrentProfile(const std::string& rootKey)
{
  Key profiles(rootKey + "\\Profiles", false);
  char name[256] = "";
  DWORD size = sizeof name, type = 0;
  if (!profiles.get() ||
      kyRegQueryValue(profiles.get(), nullptr, &type, reinterpret_cast<BYTE*>(name), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return {};
  return std::string(name, strnlen(name, sizeof name));
}

CNuUiDialog::CNuUiDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

std::string CNuUiDialog::AppRootKey() const
{
  return {};
}

std::string CNuUiDialog::PixelDataKey() const
{
  const std::string root = AppRootKey();
  std::string key = root + "\\Profiles";
  if (const std::string profile = kyUiCurrentProfile(root); !profile.empty())
    key += "\\" + profile + "\\Dialogs";
  return mName.empty() ? key : key + "\\" + mName;
}

BOOL CNuUiDialog::GetPixelData(RECT* rect) const
{
  if (mName.empty() || AppRootKey().empty() || !rect)
    return FALSE;
  Key key(PixelDataKey(), false);
  DWORD values[4] = {};
  for (int i = 0; i < 4; ++i) {
    DWORD type = 0, size = sizeof(DWORD);
    if (!key.get() ||
        kyRegQueryValue(key.get(), kPixelValues[i], &type, reinterpret_cast<BYTE*>(&values[i]),
                        &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
      return FALSE;
  }
  const auto v = [&](int i) { return static_cast<LONG>(static_cast<std::int32_t>(values[i])); };
  if (v(2) <= 0 || v(3) <= 0)
    return FALSE; // an empty rectangle is no position to restore
  *rect = {v(0), v(1), v(0) + v(2), v(1) + v(3)};
  return TRUE;
}

BOOL CNuUiDialog::StorePixelData()
{
  if (mName.empty() || AppRootKey().empty() || !m_hWnd)
    return FALSE;
  RECT r;
  GetWindowRect(&r);
  const DWORD values[4] = {static_cast<DWORD>(r.left), static_cast<DWORD>(r.top),
                           static_cast<DWORD>(r.right - r.left),
                           static_cast<DWORD>(r.bottom - r.top)};
  Key key(PixelDataKey(), true);
  for (int i = 0; i < 4; ++i)
    if (!key.get() ||
        kyRegSetValue(key.get(), kPixelValues[i], REG_DWORD,
                      reinterpret_cast<const BYTE*>(&values[i]), sizeof(DWORD)) != ERROR_SUCCESS)
      return FALSE;
  return TRUE;
}

BOOL CNuUiDialog::SetControlProperty(int id, DWORD flags, int percent)
{
  HWND control = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!control)
    return FALSE;
  // The rule counts from the sizes of now: the control's and the dialog's.
  Rule rule{flags, std::clamp(percent, 0, 100), {}, {}};
  ::GetWindowRect(control, &rule.start);
  ScreenToClient(&rule.start);
  RECT client;
  GetClientRect(&client);
  rule.dialogSize = {client.right, client.bottom};
  mRules[id] = rule;
  return TRUE;
}

void CNuUiDialog::layOut()
{
  RECT client;
  GetClientRect(&client);
  for (const auto& [id, rule] : mRules) {
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (!control)
      continue;
    const LONG mx = (client.right - rule.dialogSize.cx) * rule.percent / 100,
               my = (client.bottom - rule.dialogSize.cy) * rule.percent / 100;
    RECT r = rule.start;
    if (rule.flags & NUUI_MOVE_X)
      OffsetRect(&r, mx, 0);
    if (rule.flags & NUUI_MOVE_Y)
      OffsetRect(&r, 0, my);
    if (rule.flags & NUUI_SIZE_X)
      r.right = std::max(r.left, r.right + mx);
    if (rule.flags & NUUI_SIZE_Y)
      r.bottom = std::max(r.top, r.bottom + my);
    ::SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

INT_PTR CNuUiDialog::DoModal()
{
  const KyAfxResourceScope resources(AppResourceInstance());
  return CDialog::DoModal();
}

BOOL CNuUiDialog::Create(UINT templateId, CWnd* parent)
{
  const KyAfxResourceScope resources(AppResourceInstance());
  return CDialog::Create(templateId, parent);
}

BOOL CNuUiDialog::OnInitDialog()
{
  const BOOL result = CDialog::OnInitDialog();
  RECT stored;
  if (mPersistent && GetPixelData(&stored))
    SetWindowPos(nullptr, stored.left, stored.top, stored.right - stored.left,
                 stored.bottom - stored.top, SWP_NOZORDER | SWP_NOACTIVATE);
  return result;
}

void CNuUiDialog::OnOK()
{
  if (mPersistent)
    StorePixelData();
  CDialog::OnOK();
}

void CNuUiDialog::OnCancel()
{
  if (mPersistent)
    StorePixelData();
  CDialog::OnCancel();
}

LRESULT CNuUiDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && !mRules.empty())
    layOut();
  return result;
}

std::string CKyUiDialog::AppRootKey() const
{
  return hostApplicationServices()->userProductRootKey();
}
