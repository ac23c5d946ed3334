// KyAfxMenu.cpp - menus of the class library.
#include "KyAfxMenu.h"

#include <map>
#include <memory>
#include <utility>

#include "KyAfxModule.h"
#include "KyAfxWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

std::map<HMENU, CMenu*>& attached()
{
  static std::map<HMENU, CMenu*> menus;
  return menus;
}

/// Objects for menus no object holds, dropped once their menu is gone.
std::map<HMENU, std::unique_ptr<CMenu>>& temporaries()
{
  static std::map<HMENU, std::unique_ptr<CMenu>> menus;
  return menus;
}

} // namespace

CMenu::~CMenu()
{
  DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
  std::erase_if(temporaries(), [](const auto& entry) { return !IsMenu(entry.first); });
  if (!IsMenu(menu))
    return nullptr;
  if (const auto it = attached().find(menu); it != attached().end())
    return it->second;
  auto& temporary = temporaries()[menu];
  if (!temporary) {
    temporary = std::make_unique<CMenu>();
    temporary->m_hMenu = menu; // not attached: the object never destroys it
  }
  return temporary.get();
}

BOOL CMenu::Attach(HMENU menu)
{
  if (m_hMenu || !IsMenu(menu) || attached().count(menu))
    return FALSE;
  m_hMenu = menu;
  attached()[menu] = this;
  return TRUE;
}

HMENU CMenu::Detach()
{
  const HMENU menu = std::exchange(m_hMenu, nullptr);
  if (const auto it = attached().find(menu); it != attached().end() && it->second == this)
    attached().erase(it);
  return menu;
}

BOOL CMenu::LoadMenu(UINT id)
{
  return Attach(::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<int>(id))));
}

BOOL CMenu::DestroyMenu()
{
  if (!m_hMenu)
    return FALSE;
  const bool mine = attached().count(m_hMenu) && attached()[m_hMenu] == this;
  const HMENU menu = Detach();
  return mine && ::DestroyMenu(menu);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
  const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
  text.Empty();
  if (length <= 0)
    return 0;
  ::GetMenuString(m_hMenu, item, text.GetBuffer(length), length + 1, flags);
  text.ReleaseBuffer();
  return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect)
{
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}
