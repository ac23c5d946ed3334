// KyWinMenu.h - menus: trees of items with ids, texts and states, menu bars,
// system menus, popup menus (chosen by the scripted user) and menus from
// resource texts.
#pragma once
#include "KyWinUser.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_RESTORE = 0xF120;

HMENU CreateMenu();
HMENU CreatePopupMenu();
/// Destroys the menu and its popups; a stale handle is refused.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
/// Removes an item; DeleteMenu destroys the popup it opens, RemoveMenu keeps it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
/// The previous state (MF_CHECKED or MF_UNCHECKED), or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, char* text, int size, UINT flags);
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
/// The window's own copy of the system menu; `revert` drops the copy.
HMENU GetSystemMenu(HWND window, BOOL revert);
/// Asks the scripted user ("menu ID" or "menu TEXT"); with TPM_RETURNCMD
/// answers the chosen id, else posts it to the owner as a command. 0 when dismissed.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);
/// A menu of a resource module ("ID.menu"); null with a message when missing or damaged.
HMENU LoadMenu(HINSTANCE module, const char* name);
/// Whether a resource module has a menu of that id.
bool kyWinHasMenu(HINSTANCE module, int id);

/// Finds an item by id or by text path ("File>Open", '&' ignored) in a menu
/// and its popups; true with the popup holding it and its position.
bool kyWinFindMenuItem(HMENU menu, const std::string& path, HMENU& holder, int& position);
/// The menu tree as text, one item a line, for dumps.
std::string kyWinMenuText(HMENU menu, int depth);
