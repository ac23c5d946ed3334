// QorRmMenuTemplate.h - menus written as text:
//
//     200 MENU
//     BEGIN
//       POPUP "&File"
//       BEGIN
//         MENUITEM "&Open...", 100
//         MENUITEM SEPARATOR
//         MENUITEM "E&xit", 101, GRAYED
//       END
//     END
//
// Item options: GRAYED, INACTIVE, CHECKED. '//' starts a comment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct QorRmMenuItem {
  std::string text;
  int id = 0;
  bool separator = false;
  bool popup = false;
  bool grayed = false;
  bool checked = false;
  std::vector<QorRmMenuItem> items; // a popup's items
};

struct QorRmMenuTemplate {
  int id = 0;
  std::vector<QorRmMenuItem> items;

  /// Reads a menu; false with `error` ("line N: what") on damaged text,
  /// and the menu is left as it was.
  static bool parse(std::string_view text, QorRmMenuTemplate& out, std::string& error);
};
