// QorRmDialogTemplate.h - dialog templates written as text: a dialog's
// caption, style, font and size in dialog units, and one line per control.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One control of a template; position and size in dialog units.
struct QorRmDialogItem {
  std::string text;
  int id = -1;
  std::string className;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

/// A dialog template:
///
///     100 DIALOGEX 0, 0, 186, 95
///     STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
///     CAPTION "Wall"
///     FONT 8, "MS Shell Dlg"
///     BEGIN
///       CONTROL "&Name:", -1, "Static", SS_LEFT, 7, 9, 40, 8
///       CONTROL "", 1001, "Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 7, 129, 14
///       CONTROL "OK", IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 75, 74, 50, 14
///     END
///
/// Optional lines before BEGIN: EXSTYLE, CLASS, MENU. A CONTROL line may add
/// an extended style after the size. Styles are names or numbers joined by
/// '|', "NOT name" clears one; every control is a visible child unless
/// "NOT WS_VISIBLE" says otherwise. '//' starts a comment.
struct QorRmDialogTemplate {
  int id = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string className;
  std::string menu;
  std::string fontName = "MS Shell Dlg";
  int pointSize = 8;
  std::vector<QorRmDialogItem> items;

  /// Reads a template; false with `error` ("line N: what") on damaged text,
  /// and the template is left as it was.
  static bool parse(std::string_view text, QorRmDialogTemplate& out, std::string& error);
  /// The value of a style or id name the templates may use; false when unknown.
  static bool lookupName(std::string_view name, std::int64_t& value);
};
