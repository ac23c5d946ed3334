// KyAfxMenu.h - menus of the class library: an object over a menu handle
// that destroys the menu it holds, popup menus tracked for the scripted
// user, and objects standing for menus no object holds.
#pragma once
#include "KyAfxObject.h"
#include "KyAfxString.h"
#include "KyWinMenu.h"

class CWnd;

class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
public:
  CMenu() = default;
  /// Destroys a menu still attached.
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  /// An object for a menu handle: the attached one, else one kept while the menu lives.
  static CMenu* FromHandle(HMENU menu);

  BOOL Attach(HMENU menu);
  HMENU Detach();
  BOOL CreateMenu() { return Attach(::CreateMenu()); }
  BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
  /// A menu of the current resource module.
  BOOL LoadMenu(UINT id);
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr)
  {
    return ::AppendMenu(m_hMenu, flags, idOrPopup, text);
  }
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr)
  {
    return ::InsertMenu(m_hMenu, position, flags, idOrPopup, text);
  }
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr)
  {
    return ::ModifyMenu(m_hMenu, position, flags, idOrPopup, text);
  }
  BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
  BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
  UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
  UINT CheckMenuItem(UINT item, UINT flags)
  {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, flags));
  }
  UINT EnableMenuItem(UINT item, UINT flags)
  {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, flags));
  }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  /// Shows the menu for the scripted user to choose from (see ::TrackPopupMenu).
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);
};
