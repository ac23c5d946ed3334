// QorRmMenuTemplate.cpp - the menu reader: BEGIN and END nest popups; any
// other line is an item of the innermost open block.
#include "QorRmMenuTemplate.h"

#include "QorRmScriptReader.h"

namespace {

// Counts the menu's own block too, so popups can nest 15 deep inside it.
constexpr std::size_t kMaxDepth = 16;
constexpr std::size_t kMaxMenuItems = 4096;

// Reads what follows MENUITEM: either SEPARATOR alone, which keeps id 0, or a text, an id and any
// number of options. The id may also be a name known to lookupName, because it goes through
// Reader::value.
bool readMenuItem(qorRm::Reader& r, QorRmMenuItem& item)
{
  if (r.peekWord("SEPARATOR")) {
    item.separator = true;
    return r.atEnd() || r.fail("unexpected words after SEPARATOR");
  }
  std::int64_t id = 0;
  if (!r.text(item.text) || !r.comma() || !r.value(id))
    return false;
  // Checked while still 64 bits wide, before the cast to int. Unlike the id of the menu itself, 0
  // is accepted here.
  if (id < 0 || id > 0xffff)
    return r.fail("menu id out of range");
  item.id = static_cast<int>(id);
  while (r.peekComma()) {
    std::string option;
    if (!r.comma() || !r.word(option))
      return false;
    if (option == "GRAYED" || option == "INACTIVE")
      item.grayed = true;
    else if (option == "CHECKED")
      item.checked = true;
    else
      return r.fail("unknown menu option " + option);
  }
  return r.atEnd() || r.fail("unexpected words after the item");
}

} // namespace

// Works line by line with a stack of open blocks. awaitingBegin is set by the header and by POPUP,
// and the next line with content must then be BEGIN. Everything is built in a local menu, so a
// failure at any line leaves out untouched.
bool QorRmMenuTemplate::parse(std::string_view text, QorRmMenuTemplate& out, std::string& error)
{
  error.clear();
  QorRmMenuTemplate menu;
  // The blocks open now: the menu itself, then each popup inside it.
  std::vector<std::vector<QorRmMenuItem>*> open;
  bool headerRead = false, awaitingBegin = false, done = false;
  std::size_t count = 0;
  int lineNumber = 0;
  for (std::size_t start = 0; start <= text.size() && !done;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::vector<qorRm::Token> tokens;
    std::string why;
    bool ok = qorRm::tokenize(line, tokens, why);
    // tokenize closes each good line with an End token, so a size of 1 means a blank line or a
    // bare comment, which is skipped but still counted in lineNumber.
    if (ok && tokens.size() > 1) {
      qorRm::Reader r(std::move(tokens), why);
      std::string keyword;
      std::int64_t id = 0;
      if (!headerRead) {
        // The chain stops at the first test that fails, and that test has already put its message
        // into why.
        ok = r.value(id) && r.word(keyword) &&
             (keyword == "MENU" || r.fail("a menu starts with \"ID MENU\"")) &&
             (id > 0 && id <= 0xffff ? true : r.fail("menu id out of range")) &&
             (r.atEnd() || r.fail("unexpected words"));
        menu.id = static_cast<int>(id);
        headerRead = awaitingBegin = true;
      } else if ((ok = r.word(keyword))) {
        if (keyword == "BEGIN") {
          if (!awaitingBegin)
            ok = r.fail("BEGIN without a popup");
          else if (open.size() >= kMaxDepth)
            ok = r.fail("menus nest too deep");
          else
            open.push_back(open.empty() ? &menu.items : &open.back()->back().items);
          awaitingBegin = false;
        } else if (awaitingBegin || open.empty()) {
          ok = r.fail("BEGIN is missing");
        } else if (keyword == "END") {
          open.pop_back();
          // Closing the outermost block ends the loop, so text after the last END is not read.
          done = open.empty();
        } else if (keyword == "MENUITEM" || keyword == "POPUP") {
          // The count covers all levels together, popups and separators included: item 4096 is
          // accepted, the next one refused.
          if (++count > kMaxMenuItems)
            ok = r.fail("too many menu items");
          else {
            open.back()->emplace_back();
            QorRmMenuItem& item = open.back()->back();
            if (keyword == "POPUP") {
              item.popup = awaitingBegin = true;
              ok = r.text(item.text) && (r.atEnd() || r.fail("unexpected words after the popup"));
            } else {
              ok = readMenuItem(r, item);
            }
          }
        } else {
          ok = r.fail("unknown keyword " + keyword);
        }
      }
    }
    if (!ok) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    // Without this stop, a text with no final newline would get one more empty pass.
    if (end == text.size())
      break;
  }
  if (!done) {
    error = headerRead ? "the menu has no END" : "empty menu";
    return false;
  }
  out = std::move(menu);
  return true;
}
