// QorUiMenu.h - a popup menu as the family builds it: items with texts, ids,
// state flags, per-item data and submenus, turned into a host menu handle
// when handed to the host.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyWinMenu.h"

class QorUiMenu;

struct QorUiMenuItem {
  std::string text; // at most 255 characters
  unsigned id = 0;
  unsigned state = MF_STRING; // MF_ flags: MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_POPUP
  std::uint32_t data = 0;     // bits 0-3 the section, 4-7 the rank within it
  std::shared_ptr<QorUiMenu> popup;

  bool isSeparator() const { return !popup && (state & MF_SEPARATOR); }
  unsigned section() const { return data & 0xF; }
  unsigned rank() const { return (data >> 4) & 0xF; }
};

class QorUiMenu {
public:
  std::vector<QorUiMenuItem>& items() { return mItems; }
  const std::vector<QorUiMenuItem>& items() const { return mItems; }
  void append(QorUiMenuItem item);
  void appendSeparator();
  /// A new host popup menu holding the items; the caller destroys it.
  HMENU createHandle() const;
  /// The menu from a resource menu's text; null (with the reason in `error`)
  /// when the text is damaged or holds no item.
  static std::unique_ptr<QorUiMenu> fromText(const std::string& text, std::string& error);

private:
  std::vector<QorUiMenuItem> mItems;
};
