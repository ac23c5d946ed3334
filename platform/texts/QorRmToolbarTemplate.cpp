// QorRmToolbarTemplate.cpp - the toolbar layout reader: a header line, then
// BUTTON and SEPARATOR lines between BEGIN and END.
#include "QorRmToolbarTemplate.h"

#include "QorRmScriptReader.h"

namespace {

// Separators count too, since they share the commands list with the buttons.
constexpr std::size_t kMaxButtons = 1024;
constexpr std::int64_t kMaxPicture = 256;

// The parts follow each other in this order and never go back; parse uses the one it stopped in to
// choose its final error message.
enum class Part { Header, Begin, Buttons, Done };

// Reads a line such as "300 TOOLBAR 16, 15". The values stay 64 bits wide until their ranges are
// checked, and layout is filled only after that.
bool readHeader(qorRm::Reader& r, QorRmToolbarTemplate& layout)
{
  std::int64_t id = 0, width = 0, height = 0;
  std::string keyword;
  if (!r.value(id) || !r.word(keyword))
    return false;
  if (keyword != "TOOLBAR")
    return r.fail("a toolbar starts with \"ID TOOLBAR width, height\"");
  if (id <= 0 || id > 0xffff)
    return r.fail("toolbar id out of range");
  if (!r.value(width) || !r.comma() || !r.value(height))
    return false;
  // Both sides must lie between 1 and 256.
  if (width <= 0 || height <= 0 || width > kMaxPicture || height > kMaxPicture)
    return r.fail("picture size out of range");
  layout.id = static_cast<int>(id);
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  return r.atEnd() || r.fail("unexpected words");
}

bool readButton(qorRm::Reader& r, QorRmToolbarTemplate& layout)
{
  std::int64_t command = 0;
  if (!r.value(command))
    return false;
  // Zero is refused because a 0 in commands marks a separator; a button with that command could
  // not be told from one.
  if (command <= 0 || command > 0xffff)
    return r.fail("button command out of range");
  layout.commands.push_back(static_cast<unsigned>(command));
  return r.atEnd() || r.fail("unexpected words after the button");
}

/// A line after the header: BEGIN first, then buttons and separators up to END.
bool readBody(qorRm::Reader& r, const std::string& keyword, Part& part,
              QorRmToolbarTemplate& layout)
{
  // Moving on before the keyword is checked does no harm, since a false result ends the whole
  // parse.
  if (part == Part::Begin) {
    part = Part::Buttons;
    return keyword == "BEGIN" || r.fail("BEGIN is missing");
  }
  if (keyword == "END") {
    part = Part::Done;
    return r.atEnd() || r.fail("unexpected words after END");
  }
  // Tested after END, so a toolbar with exactly 1024 entries can still be closed.
  if (layout.commands.size() >= kMaxButtons)
    return r.fail("too many buttons");
  if (keyword == "BUTTON")
    return readButton(r, layout);
  if (keyword != "SEPARATOR")
    return r.fail("unknown keyword " + keyword);
  layout.commands.push_back(0);
  return r.atEnd() || r.fail("unexpected words after SEPARATOR");
}

} // namespace

// Feeds each line to readHeader or readBody according to part, and fills a local layout that
// reaches out only after END. On failure out keeps its old content and error names the line,
// counted from 1.
bool QorRmToolbarTemplate::parse(std::string_view text, QorRmToolbarTemplate& out,
                                 std::string& error)
{
  error.clear();
  QorRmToolbarTemplate layout;
  Part part = Part::Header;
  int lineNumber = 0;
  // Reaching Done stops the loop, so lines after END are not examined.
  for (std::size_t start = 0; start <= text.size() && part != Part::Done;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::vector<qorRm::Token> tokens;
    std::string why, keyword;
    bool ok = qorRm::tokenize(line, tokens, why);
    // Blank and comment lines hold just the End token and may stand anywhere, even before the
    // header.
    if (ok && tokens.size() > 1) {
      qorRm::Reader r(std::move(tokens), why);
      if (part == Part::Header) {
        ok = readHeader(r, layout);
        part = Part::Begin;
      } else if ((ok = r.word(keyword))) {
        ok = readBody(r, keyword, part, layout);
      }
    }
    if (!ok) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    if (end == text.size())
      break;
  }
  // The text ran out too early: still at Header means that no line had content, any later part
  // that END never came.
  if (part != Part::Done) {
    error = part == Part::Header ? "empty toolbar" : "the toolbar has no END";
    return false;
  }
  out = std::move(layout);
  return true;
}
