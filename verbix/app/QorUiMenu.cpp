// QorUiMenu.cpp - menus of the family and their host handles.
#include "QorUiMenu.h"

#include "QorRmMenuTemplate.h"

namespace {

constexpr std::size_t kMaxItemText = 255;

void appendTemplateItems(QorUiMenu& menu, const std::vector<QorRmMenuItem>& items)
{
  for (const QorRmMenuItem& source : items) {
    if (source.separator) {
      menu.appendSeparator();
      continue;
    }
    QorUiMenuItem item;
    item.text = source.text;
    item.id = static_cast<unsigned>(source.id);
    // Only grayed and checked are taken from the template here; `MF_POPUP` is added below once the
    // submenu has been filled by recursion.
    item.state = (source.grayed ? MF_GRAYED : 0u) | (source.checked ? MF_CHECKED : 0u);
    if (source.popup) {
      item.popup = std::make_shared<QorUiMenu>();
      appendTemplateItems(*item.popup, source.items);
      item.state |= MF_POPUP;
    }
    menu.append(std::move(item));
  }
}

} // namespace

void QorUiMenu::append(QorUiMenuItem item)
{
  // Longer texts are cut, not refused: 300 characters become 255. Code that adds through `items()`
  // directly bypasses this limit.
  if (item.text.size() > kMaxItemText)
    item.text.resize(kMaxItemText);
  mItems.push_back(std::move(item));
}

void QorUiMenu::appendSeparator()
{
  QorUiMenuItem separator;
  separator.state = MF_SEPARATOR;
  mItems.push_back(std::move(separator));
}

HMENU QorUiMenu::createHandle() const
{
  HMENU menu = CreatePopupMenu();
  for (const QorUiMenuItem& item : mItems) {
    if (item.isSeparator()) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // Other state bits are masked off because the item kind is chosen from `popup` below. For a
    // submenu the id argument carries the child's handle, so `item.id` is not used; destroying the
    // top menu destroys the attached submenus too.
    const UINT flags = item.state & (MF_GRAYED | MF_CHECKED);
    if (item.popup)
      AppendMenu(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(item.popup->createHandle()),
                 item.text.c_str());
    else
      AppendMenu(menu, flags | MF_STRING, item.id, item.text.c_str());
  }
  return menu;
}

std::unique_ptr<QorUiMenu> QorUiMenu::fromText(const std::string& text, std::string& error)
{
  QorRmMenuTemplate parsed;
  if (!QorRmMenuTemplate::parse(text, parsed, error))
    return nullptr;
  auto menu = std::make_unique<QorUiMenu>();
  // A resource menu is a bar whose first popup is the context menu.
  const bool bar = parsed.items.size() == 1 && parsed.items.front().popup;
  appendTemplateItems(*menu, bar ? parsed.items.front().items : parsed.items);
  if (menu->items().empty()) {
    error = "the menu holds no item";
    return nullptr;
  }
  return menu;
}
