// KyWinMenu.cpp - menu trees behind generation-checked handles.
#include "KyWinMenu.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinUserInternal.h"
#include "QorRmMenuTemplate.h"
#include "QorRmResourceModule.h"

namespace {

// Keeps menus as vectors of items in one handle table; a popup is an ordinary menu that an item
// refers to by handle. Calls that touch items resolve the handle through menuOf, so a destroyed
// menu is refused rather than reached through a dangling pointer. Lookups by id or position go
// through findItem, whose pointer lasts only until that item vector changes. LoadMenu parses a
// resource text and build turns it into menus with the same public calls a program uses.
// TrackPopupMenu lets the owner update the menu, takes the choice from KyWinDriver and answers
// with an id or a posted command.
struct Item {
  UINT flags = 0;
  UINT_PTR id = 0;
  HMENU popup = nullptr;
  std::string text;
};

struct Menu {
  std::vector<Item> items;
};

KyWinHandleTable<Menu>& menus()
{
  static KyWinHandleTable<Menu> table;
  return table;
}

Menu* menuOf(HMENU handle)
{
  Menu* m = menus().get(reinterpret_cast<std::uintptr_t>(handle));
  // A null handle fails without touching the last error; only a non-null handle that doesn't
  // resolve reports one.
  if (!m && handle)
    SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

HMENU newMenu()
{
  return reinterpret_cast<HMENU>(menus().add(std::make_unique<Menu>()));
}

/// The item an id or position names, searching popups for an id; its menu in `holder`.
Item* findItem(HMENU handle, UINT item, UINT flags, HMENU* holder = nullptr)
{
  Menu* m = menuOf(handle);
  if (!m)
    return nullptr;
  if (flags & MF_BYPOSITION) {
    if (holder)
      *holder = handle;
    // By position only this menu is looked at, and the item may be a separator or open a popup.
    return item < m->items.size() ? &m->items[item] : nullptr;
  }
  for (Item& i : m->items) {
    // An id matches only plain items: separators are stored with an id too, often 0, and popup
    // items leave theirs at 0, so either could answer a search for id 0.
    if (!i.popup && i.id == item && !(i.flags & MF_SEPARATOR)) {
      if (holder)
        *holder = handle;
      return &i;
    }
    if (i.popup)
      if (Item* inner = findItem(i.popup, item, flags, holder))
        return inner;
  }
  return nullptr;
}

Item makeItem(UINT flags, UINT_PTR idOrPopup, const char* text)
{
  Item item;
  // MF_BYPOSITION says how the caller's position is read and isn't a state of the item, so it must
  // not show up later in GetMenuState.
  item.flags = flags & ~(MF_BYPOSITION);
  if (flags & MF_POPUP)
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
  else
    item.id = idOrPopup;
  if (text && !(flags & MF_SEPARATOR))
    item.text = text;
  return item;
}

// Flags without MF_POPUP pass, since the value is then just an id; with it the value must be the
// handle of a live menu.
bool validPopup(UINT flags, UINT_PTR idOrPopup)
{
  return !(flags & MF_POPUP) || menuOf(reinterpret_cast<HMENU>(idOrPopup));
}

/// An item's text as a script names it: no '&', no shortcut after a tab, no trailing "...".
std::string plain(const std::string& text)
{
  std::string out;
  // A doubled '&' stands for one literal '&': the inner ++i skips the first and the second is
  // kept. So "R&&D" gives "R&D", and "&Close\tAlt+F4" gives "Close".
  for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i)
    if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&' && (++i, true)))
      out += text[i];
  if (out.ends_with("..."))
    out.resize(out.size() - 3);
  return out;
}

HMENU build(const std::vector<QorRmMenuItem>& items, bool popup)
{
  HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  for (const QorRmMenuItem& i : items) {
    if (i.separator)
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    else if (i.popup)
      AppendMenu(menu, MF_POPUP | (i.grayed ? MF_GRAYED : 0),
                 reinterpret_cast<UINT_PTR>(build(i.items, true)), i.text.c_str());
    else
      AppendMenu(menu, (i.grayed ? MF_GRAYED : 0) | (i.checked ? MF_CHECKED : 0),
                 static_cast<UINT_PTR>(i.id), i.text.c_str());
  }
  return menu;
}

} // namespace

// Popups count as menus of their own: a bar with one "File" popup adds two.
std::size_t kyWinLiveMenuCount()
{
  return menus().size();
}

HMENU CreateMenu()
{
  return newMenu();
}
HMENU CreatePopupMenu()
{
  return newMenu();
}

BOOL DestroyMenu(HMENU handle)
{
  Menu* m = menuOf(handle);
  if (!m)
    return FALSE;
  // The items are copied because the menu leaves the table before its popups are destroyed.
  // Removing it first also ends the recursion should a popup lead back to this menu, as its handle
  // no longer resolves.
  const std::vector<Item> items = m->items;
  menus().remove(reinterpret_cast<std::uintptr_t>(handle));
  for (const Item& i : items)
    if (i.popup)
      DestroyMenu(i.popup);
  return TRUE;
}

BOOL IsMenu(HMENU handle)
{
  // Asks the table directly instead of menuOf, so a mere question leaves the last error alone.
  return menus().get(reinterpret_cast<std::uintptr_t>(handle)) != nullptr;
}

BOOL AppendMenu(HMENU handle, UINT flags, UINT_PTR idOrPopup, const char* text)
{
  Menu* m = menuOf(handle);
  if (!m || !validPopup(flags, idOrPopup))
    return FALSE;
  m->items.push_back(makeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenu(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text)
{
  Menu* m = menuOf(handle);
  if (!m || !validPopup(flags, idOrPopup))
    return FALSE;
  // Without MF_BYPOSITION the new item goes before the one with that id in this menu itself;
  // popups aren't searched, and with no match it goes to the end.
  std::size_t at = m->items.size();
  if (flags & MF_BYPOSITION) {
    // A position past the end appends: 10 in a menu of three items becomes 3.
    at = std::min<std::size_t>(position, m->items.size());
  } else {
    for (std::size_t i = 0; i < m->items.size(); ++i)
      if (!m->items[i].popup && m->items[i].id == position)
        at = i;
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at),
                  makeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL ModifyMenu(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text)
{
  // The found item is replaced whole, so its checked and grayed states come from the new flags and
  // aren't carried over.
  Item* item = findItem(handle, position, flags);
  if (!item || !validPopup(flags, idOrPopup))
    return FALSE;
  *item = makeItem(flags, idOrPopup, text);
  return TRUE;
}

static BOOL removeItem(HMENU handle, UINT position, UINT flags, bool destroyPopup)
{
  HMENU holder = nullptr;
  Item* item = findItem(handle, position, flags, &holder);
  if (!item)
    return FALSE;
  // The popup handle is read before the erase, which leaves the item pointer invalid.
  const HMENU popup = item->popup;
  Menu* m = menuOf(holder);
  // An id may have been found in a nested popup, so the erase is done on the holder's vector,
  // where the pointer's distance from data() is the index.
  m->items.erase(m->items.begin() + (item - m->items.data()));
  if (popup && destroyPopup)
    DestroyMenu(popup);
  return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags)
{
  return removeItem(handle, position, flags, true);
}
BOOL RemoveMenu(HMENU handle, UINT position, UINT flags)
{
  return removeItem(handle, position, flags, false);
}

int GetMenuItemCount(HMENU handle)
{
  Menu* m = menuOf(handle);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// Gives -1 as a UINT both for a position out of range and for an item that opens a popup, which
// has no id to report.
UINT GetMenuItemID(HMENU handle, int position)
{
  Menu* m = menuOf(handle);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size()) ||
      m->items[position].popup)
    return static_cast<UINT>(-1);
  return static_cast<UINT>(m->items[position].id);
}

HMENU GetSubMenu(HMENU handle, int position)
{
  Menu* m = menuOf(handle);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
    return nullptr;
  return m->items[position].popup;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT flags)
{
  Item* i = findItem(handle, item, flags);
  if (!i)
    return static_cast<DWORD>(-1);
  const DWORD old = i->flags & MF_CHECKED;
  // Only the check bit changes. MF_UNCHECKED is 0, so passing it clears the bit: 0x0009 becomes
  // 0x0001 and the item stays grayed.
  i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU handle, UINT item, UINT flags)
{
  Item* i = findItem(handle, item, flags);
  if (!i)
    return -1;
  const BOOL old = static_cast<BOOL>(i->flags & (MF_GRAYED | MF_DISABLED));
  i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags)
{
  Item* i = findItem(handle, item, flags);
  if (!i)
    return static_cast<UINT>(-1);
  if (i->popup)
    return static_cast<UINT>((GetMenuItemCount(i->popup) << 8) | (i->flags & 0xff) | MF_POPUP);
  return i->flags;
}

int GetMenuString(HMENU handle, UINT item, char* text, int size, UINT flags)
{
  Item* i = findItem(handle, item, flags);
  if (!i)
    return 0;
  // Without a usable buffer the answer is the full length, terminator not counted, so a caller can
  // size one.
  if (!text || size <= 0)
    return static_cast<int>(i->text.size());
  // One byte is kept for the terminator: "&Restore" with size 5 copies "&Res" and returns 4.
  const int n = std::min<int>(static_cast<int>(i->text.size()), size - 1);
  std::memcpy(text, i->text.data(), n);
  text[n] = 0;
  return n;
}

HMENU GetMenu(HWND window)
{
  KyWinWindow* w = kyWinWindow(window);
  return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu)
{
  KyWinWindow* w = kyWinWindow(window);
  // A null menu is accepted and takes the bar away; a child window can't have one, matching
  // GetMenu.
  if (!w || (w->style & WS_CHILD) || (menu && !menuOf(menu)))
    return FALSE;
  // The menu bar takes room from the client area.
  w->menu = menu;
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

HMENU GetSystemMenu(HWND window, BOOL revert)
{
  KyWinWindow* w = kyWinWindow(window);
  if (!w)
    return nullptr;
  // Reverting only drops the window's copy and answers null; the next call without revert builds a
  // fresh one.
  if (revert) {
    if (w->systemMenu)
      DestroyMenu(w->systemMenu);
    w->systemMenu = nullptr;
    return nullptr;
  }
  // IsMenu rather than a null test, so a copy the program has destroyed itself is built again.
  if (!IsMenu(w->systemMenu)) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    kyWinWindow(window)->systemMenu = menu;
  }
  return kyWinWindow(window)->systemMenu;
}

bool kyWinFindMenuItem(HMENU handle, const std::string& path, HMENU& holder, int& position)
{
  Menu* m = menuOf(handle);
  if (!m)
    return false;
  UINT id = 0;
  const auto [end, ec] = std::from_chars(path.data(), path.data() + path.size(), id);
  // The path counts as an id only when the whole of it is a number; "2 columns" stops short of the
  // end and is searched as text.
  if (ec == std::errc() && end == path.data() + path.size()) {
    HMENU found = nullptr;
    Item* item = findItem(handle, id, MF_BYCOMMAND, &found);
    if (!item)
      return false;
    holder = found;
    position = static_cast<int>(item - menuOf(found)->items.data());
    return true;
  }
  const std::size_t split = path.find('>');
  const std::string head = path.substr(0, split);
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    // Both sides go through plain(), so a script may write "&Open..." or "Open" for the same item.
    if (plain(m->items[i].text) != plain(head))
      continue;
    if (split == std::string::npos) {
      holder = handle;
      position = static_cast<int>(i);
      return true;
    }
    // "File>Open" goes on with "Open" inside the popup of "File". The first popup whose text
    // matches decides the result; an item without a popup is passed over.
    if (m->items[i].popup)
      return kyWinFindMenuItem(m->items[i].popup, path.substr(split + 1), holder, position);
  }
  return false;
}

std::string kyWinMenuText(HMENU handle, int depth)
{
  std::string out;
  Menu* m = menuOf(handle);
  if (!m)
    return out;
  // A line reads like "&Open" id=100 disabled, indented two spaces a level; a popup's line has no
  // id and its own items follow one level deeper.
  for (const Item& i : m->items) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    if (i.flags & MF_SEPARATOR) {
      out += "-\n";
      continue;
    }
    out += "\"" + i.text + "\"";
    if (!i.popup)
      out += " id=" + std::to_string(i.id);
    if (i.flags & (MF_GRAYED | MF_DISABLED))
      out += " disabled";
    if (i.flags & MF_CHECKED)
      out += " checked";
    out += "\n";
    if (i.popup)
      out += kyWinMenuText(i.popup, depth + 1);
  }
  return out;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
  if (!menuOf(menu) || !IsWindow(owner))
    return FALSE;
  // Sent, not posted, so the owner has enabled, checked or changed the items before the text is
  // noted and the choice is looked up.
  SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  KyWinDriver& driver = KyWinDriver::instance();
  // As the owner left it after its last say on the items.
  driver.notePopupMenu({{x, y}, flags, kyWinMenuText(menu, 0)});
  const std::optional<KyWinAction> answer = driver.next("menu");
  if (!answer) {
    driver.unanswered("popup menu");
    return 0;
  }
  HMENU holder = nullptr;
  int position = 0;
  // The second word of the answer is the id or text path.
  const std::string path = answer->size() > 1 ? (*answer)[1] : std::string();
  if (!kyWinFindMenuItem(menu, path, holder, position)) {
    driver.fail("the popup menu has no item " + path);
    return 0;
  }
  const UINT state = GetMenuState(holder, static_cast<UINT>(position), MF_BYPOSITION);
  // The item is read by position in the menu that holds it, since an id search would skip popups
  // and separators, which have to be refused here.
  if (state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR)) {
    driver.fail("menu item " + path + " can't be chosen");
    return 0;
  }
  const UINT id = GetMenuItemID(holder, position);
  if (flags & TPM_RETURNCMD)
    return static_cast<BOOL>(id);
  // Ids from SC_SIZE (0xF000) up are system commands: SC_MOVE (0xF010) is posted as WM_SYSCOMMAND,
  // 1001 as WM_COMMAND.
  PostMessage(owner, id >= SC_SIZE ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
  return TRUE;
}

bool kyWinHasMenu(HINSTANCE module, int id)
{
  const QorRmResourceModule* m = kyWinModuleOf(module);
  return m && !m->file(id, ".menu").empty();
}

HMENU LoadMenu(HINSTANCE module, const char* name)
{
  const QorRmResourceModule* m = kyWinModuleOf(module);
  // The name must be an integer id packed in the pointer; a real string name is refused.
  if (!m || !IS_INTRESOURCE(name)) {
    std::fprintf(stderr, "ui: no resource module for a menu\n");
    return nullptr;
  }
  const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
  std::string text, error;
  QorRmMenuTemplate t;
  // The steps run in order and stop at the first failure. The comma expression writes the message
  // for a text whose own id differs from the requested one, then counts as true.
  if (!m->read(id, ".menu", text, error) || !QorRmMenuTemplate::parse(text, t, error) ||
      (t.id != id && (error = "the menu says it is " + std::to_string(t.id), true))) {
    std::fprintf(stderr, "ui: menu %d: %s\n", id, error.c_str());
    return nullptr;
  }
  return build(t.items, false);
}
