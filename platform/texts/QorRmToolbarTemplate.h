// QorRmToolbarTemplate.h - toolbar layouts written as text: the size of a
// button's picture, then the buttons' commands in order.
//
//     300 TOOLBAR 16, 15
//     BEGIN
//       BUTTON 101
//       SEPARATOR
//       BUTTON 102
//     END
//
// '//' starts a comment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct QorRmToolbarTemplate {
  int id = 0;
  int width = 16, height = 15;
  /// The buttons' commands; 0 for a separator.
  std::vector<unsigned> commands;

  /// Reads a layout; false with `error` ("line N: what") on damaged text,
  /// and the layout is left as it was.
  static bool parse(std::string_view text, QorRmToolbarTemplate& out, std::string& error);
};
