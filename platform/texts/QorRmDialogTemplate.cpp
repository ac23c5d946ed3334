// QorRmDialogTemplate.cpp - the template reader: a small tokenizer and a
// line-by-line reader that refuses anything it does not understand.
#include "QorRmDialogTemplate.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <optional>

#include "KyWinCommCtrl.h"
#include "KyWinControlTypes.h"
#include "QorRmScriptReader.h"

namespace {

// Turns the text of a dialog template into a QorRmDialogTemplate, or into an error that names the
// line. The parser cuts the text into lines, tokenizes each one and moves through the stages
// header, options and items until END, passing each line's Reader to the helper for that stage.
// The helpers fill one local template, which reaches the caller only when the whole text was
// accepted. A separate name table maps style and id names to their numbers for lookupName.
constexpr std::size_t kMaxItems = 1024;

const std::map<std::string_view, std::int64_t>& names()
{
  // Built on the first call and shared afterwards. NAME takes the key from the identifier's
  // spelling and the value from the constant itself, so the two can't drift apart; the keys view
  // string literals and stay valid for the whole run.
  static const std::map<std::string_view, std::int64_t> table = {
#define NAME(n) {#n, n}
      NAME(WS_OVERLAPPED),
      NAME(WS_POPUP),
      NAME(WS_CHILD),
      NAME(WS_VISIBLE),
      NAME(WS_DISABLED),
      NAME(WS_CLIPSIBLINGS),
      NAME(WS_CLIPCHILDREN),
      NAME(WS_BORDER),
      NAME(WS_DLGFRAME),
      NAME(WS_CAPTION),
      NAME(WS_VSCROLL),
      NAME(WS_HSCROLL),
      NAME(WS_SYSMENU),
      NAME(WS_THICKFRAME),
      NAME(WS_GROUP),
      NAME(WS_TABSTOP),
      NAME(WS_MINIMIZEBOX),
      NAME(WS_MAXIMIZEBOX),
      NAME(WS_OVERLAPPEDWINDOW),
      NAME(WS_POPUPWINDOW),
      NAME(WS_EX_DLGMODALFRAME),
      NAME(WS_EX_NOPARENTNOTIFY),
      NAME(WS_EX_TOPMOST),
      NAME(WS_EX_TRANSPARENT),
      NAME(WS_EX_TOOLWINDOW),
      NAME(WS_EX_WINDOWEDGE),
      NAME(WS_EX_CLIENTEDGE),
      NAME(WS_EX_CONTROLPARENT),
      NAME(WS_EX_STATICEDGE),
      NAME(DS_SETFONT),
      NAME(DS_MODALFRAME),
      NAME(DS_CONTROL),
      NAME(DS_CENTER),
      NAME(BS_PUSHBUTTON),
      NAME(BS_DEFPUSHBUTTON),
      NAME(BS_CHECKBOX),
      NAME(BS_AUTOCHECKBOX),
      NAME(BS_RADIOBUTTON),
      NAME(BS_3STATE),
      NAME(BS_AUTO3STATE),
      NAME(BS_GROUPBOX),
      NAME(BS_AUTORADIOBUTTON),
      NAME(BS_OWNERDRAW),
      NAME(BS_LEFTTEXT),
      NAME(BS_ICON),
      NAME(BS_BITMAP),
      NAME(BS_LEFT),
      NAME(BS_RIGHT),
      NAME(BS_CENTER),
      NAME(BS_PUSHLIKE),
      NAME(BS_FLAT),
      NAME(SS_LEFT),
      NAME(SS_CENTER),
      NAME(SS_RIGHT),
      NAME(SS_ICON),
      NAME(SS_BLACKRECT),
      NAME(SS_GRAYRECT),
      NAME(SS_WHITERECT),
      NAME(SS_BLACKFRAME),
      NAME(SS_LEFTNOWORDWRAP),
      NAME(SS_OWNERDRAW),
      NAME(SS_BITMAP),
      NAME(SS_ETCHEDHORZ),
      NAME(SS_ETCHEDVERT),
      NAME(SS_ETCHEDFRAME),
      NAME(SS_NOPREFIX),
      NAME(SS_NOTIFY),
      NAME(SS_CENTERIMAGE),
      NAME(SS_SUNKEN),
      NAME(SS_ENDELLIPSIS),
      NAME(SS_PATHELLIPSIS),
      NAME(ES_LEFT),
      NAME(ES_CENTER),
      NAME(ES_RIGHT),
      NAME(ES_MULTILINE),
      NAME(ES_UPPERCASE),
      NAME(ES_LOWERCASE),
      NAME(ES_PASSWORD),
      NAME(ES_AUTOVSCROLL),
      NAME(ES_AUTOHSCROLL),
      NAME(ES_NOHIDESEL),
      NAME(ES_READONLY),
      NAME(ES_WANTRETURN),
      NAME(ES_NUMBER),
      NAME(LBS_NOTIFY),
      NAME(LBS_SORT),
      NAME(LBS_OWNERDRAWFIXED),
      NAME(LBS_HASSTRINGS),
      NAME(LBS_NOINTEGRALHEIGHT),
      NAME(LBS_EXTENDEDSEL),
      NAME(LBS_MULTIPLESEL),
      NAME(CBS_SIMPLE),
      NAME(CBS_DROPDOWN),
      NAME(CBS_DROPDOWNLIST),
      NAME(CBS_OWNERDRAWFIXED),
      NAME(CBS_AUTOHSCROLL),
      NAME(CBS_SORT),
      NAME(CBS_HASSTRINGS),
      NAME(LVS_ICON),
      NAME(LVS_REPORT),
      NAME(LVS_SMALLICON),
      NAME(LVS_LIST),
      NAME(LVS_SINGLESEL),
      NAME(LVS_SHOWSELALWAYS),
      NAME(LVS_SORTASCENDING),
      NAME(LVS_SORTDESCENDING),
      NAME(LVS_SHAREIMAGELISTS),
      NAME(LVS_EDITLABELS),
      NAME(LVS_OWNERDRAWFIXED),
      NAME(LVS_NOCOLUMNHEADER),
      NAME(LVS_NOSORTHEADER),
      NAME(TVS_HASBUTTONS),
      NAME(TVS_HASLINES),
      NAME(TVS_LINESATROOT),
      NAME(TVS_EDITLABELS),
      NAME(TVS_DISABLEDRAGDROP),
      NAME(TVS_SHOWSELALWAYS),
      NAME(TVS_CHECKBOXES),
      NAME(TCS_BUTTONS),
      NAME(TCS_MULTILINE),
      NAME(TCS_TOOLTIPS),
      NAME(TCS_FOCUSNEVER),
      NAME(TTS_ALWAYSTIP),
      NAME(TTS_NOPREFIX),
      NAME(PBS_SMOOTH),
      NAME(PBS_VERTICAL),
      NAME(UDS_WRAP),
      NAME(UDS_SETBUDDYINT),
      NAME(UDS_ALIGNRIGHT),
      NAME(UDS_ALIGNLEFT),
      NAME(UDS_AUTOBUDDY),
      NAME(UDS_ARROWKEYS),
      NAME(UDS_HORZ),
      NAME(UDS_NOTHOUSANDS),
      NAME(SBS_HORZ),
      NAME(SBS_VERT),
      NAME(SBS_SIZEBOX),
      NAME(SBS_SIZEGRIP),
      NAME(SBS_SIZEBOXBOTTOMRIGHTALIGN),
      NAME(CCS_TOP),
      NAME(CCS_NOMOVEY),
      NAME(CCS_BOTTOM),
      NAME(CCS_NORESIZE),
      NAME(CCS_NOPARENTALIGN),
      NAME(SBARS_SIZEGRIP),
      NAME(TBSTYLE_TOOLTIPS),
      NAME(TBSTYLE_WRAPABLE),
      NAME(TBSTYLE_FLAT),
      NAME(TBSTYLE_LIST),
      NAME(IDOK),
      NAME(IDCANCEL),
      NAME(IDABORT),
      NAME(IDRETRY),
      NAME(IDIGNORE),
      NAME(IDYES),
      NAME(IDNO),
      NAME(IDHELP),
#undef NAME
      {"IDC_STATIC", -1},
  };
  return table;
}

bool readItem(qorRm::Reader& r, QorRmDialogItem& item)
{
  std::int64_t id = 0;
  // The fixed order is text, id, class, style, x, y, cx, cy. The chain stops at the first read
  // that fails, leaving the later fields untouched.
  if (!r.text(item.text) || !r.comma() || !r.value(id) || !r.comma() || !r.text(item.className) ||
      !r.comma() || !r.style(item.style, WS_CHILD | WS_VISIBLE) || !r.comma() || !r.units(item.x) ||
      !r.comma() || !r.units(item.y) || !r.comma() || !r.units(item.cx) || !r.comma() ||
      !r.units(item.cy))
    return false;
  // The value -1 is allowed because IDC_STATIC stands for it. The check runs on the 64-bit value,
  // before the cast to int could cut it down.
  if (id < -1 || id > 0xffff)
    return r.fail("control id out of range");
  item.id = static_cast<int>(id);
  // The control's text may be empty, but its class may not.
  if (item.className.empty())
    return r.fail("a control needs a class");
  // The extended style is optional: without a further comma item.exStyle keeps the value it had,
  // but once the comma is there a style must follow.
  if (r.peekComma() && (!r.comma() || !r.style(item.exStyle)))
    return false;
  return r.atEnd() || r.fail("unexpected words after the control");
}

// Reads the opening line, such as "100 DIALOGEX 0, 0, 200, 80": id and keyword stand without a
// comma between them, and the four units are separated by commas. DIALOG is accepted too and
// handled the same way.
bool readHeader(qorRm::Reader& r, QorRmDialogTemplate& t)
{
  std::int64_t id = 0;
  std::string keyword;
  if (!r.value(id) || !r.word(keyword))
    return false;
  if (keyword != "DIALOGEX" && keyword != "DIALOG")
    return r.fail("a template starts with \"ID DIALOGEX x, y, cx, cy\"");
  // Stricter than for controls: neither 0 nor -1 can identify a template, so the range is 1 to
  // 65535.
  if (id <= 0 || id > 0xffff)
    return r.fail("template id out of range");
  t.id = static_cast<int>(id);
  if (!r.units(t.x) || !r.comma() || !r.units(t.y) || !r.comma() || !r.units(t.cx) || !r.comma() ||
      !r.units(t.cy))
    return false;
  // Only the size is checked; a negative x or y passes, and so does a size of 0.
  if (t.cx < 0 || t.cy < 0)
    return r.fail("negative size");
  return r.atEnd() || r.fail("unexpected words after the size");
}

// Reads the arguments of one line between the header and BEGIN, the keyword having been taken
// already. Words left over are not checked here; the parser does that once for every keyword.
bool readOption(qorRm::Reader& r, const std::string& keyword, QorRmDialogTemplate& t)
{
  if (keyword == "STYLE")
    return r.style(t.style);
  if (keyword == "EXSTYLE")
    return r.style(t.exStyle);
  if (keyword == "CAPTION")
    return r.text(t.caption);
  if (keyword == "CLASS")
    return r.text(t.className);
  if (keyword == "MENU")
    return r.text(t.menu);
  if (keyword == "FONT") {
    int points = 0;
    if (!r.units(points) || !r.comma() || !r.text(t.fontName))
      return false;
    // Sizes 1 to 72 pass. The number goes through a local first, so pointSize is set only from a
    // value in range.
    if (points <= 0 || points > 72)
      return r.fail("font size out of range");
    t.pointSize = points;
    // Weight, italic and character set may follow; they change nothing here.
    while (r.peekComma()) {
      // Each extra value is still read, so a comma with no valid value after it fails the line.
      std::int64_t ignored = 0;
      if (!r.comma() || !r.value(ignored))
        return false;
    }
    return true;
  }
  return r.fail("unknown keyword " + keyword);
}

} // namespace

bool QorRmDialogTemplate::lookupName(std::string_view name, std::int64_t& value)
{
  // An unknown name leaves value unchanged. The comparison is exact, including case.
  const auto it = names().find(name);
  if (it == names().end())
    return false;
  value = it->second;
  return true;
}

bool QorRmDialogTemplate::parse(std::string_view text, QorRmDialogTemplate& out, std::string& error)
{
  error.clear();
  // Filled in place of out, so a failure halfway leaves the caller's template as it was.
  QorRmDialogTemplate t;
  enum class Stage { Header, Options, Items, Done } stage = Stage::Header;
  int lineNumber = 0;
  std::size_t start = 0;
  // The <= lets an empty text or the empty piece after a final newline pass through once as an
  // empty line; the break at the end of the body then stops the loop.
  while (start <= text.size() && stage != Stage::Done) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::vector<qorRm::Token> tokens;
    std::string lineError;
    bool ok = qorRm::tokenize(line, tokens, lineError);
    // A line with at most one token is skipped in every stage, though it still counts in
    // lineNumber.
    if (ok && tokens.size() > 1) {
      // The Reader gets lineError, the same string the tokenizer reports into, so one place below
      // can report either failure.
      qorRm::Reader r(std::move(tokens), lineError);
      std::string keyword;
      switch (stage) {
      case Stage::Header:
        ok = readHeader(r, t);
        // The first line that isn't skipped must be the header; there is no second try, since a
        // failure returns below.
        stage = Stage::Options;
        break;
      case Stage::Options:
        ok = r.word(keyword);
        // BEGIN is caught here because it changes the stage; every other word goes to readOption.
        if (ok && keyword == "BEGIN")
          stage = Stage::Items, ok = r.atEnd() || r.fail("unexpected words after BEGIN");
        else if (ok)
          ok = readOption(r, keyword, t) &&
               (r.atEnd() || r.fail("unexpected words after " + keyword));
        break;
      case Stage::Items:
        ok = r.word(keyword);
        if (ok && keyword == "END") {
          // Ends the loop, so lines after END are never read.
          stage = Stage::Done;
        } else if (ok && keyword == "CONTROL") {
          // The 1024th control is still accepted and the 1025th refused. An accepted one is
          // appended first and filled in place; if its line is damaged, the half-filled item is
          // dropped together with t.
          if (t.items.size() >= kMaxItems)
            ok = r.fail("too many controls");
          else
            t.items.emplace_back(), ok = readItem(r, t.items.back());
        } else if (ok) {
          ok = r.fail("unknown keyword " + keyword);
        }
        break;
      // Not reached, as the loop condition stops first; it completes the switch over the enum.
      case Stage::Done:
        break;
      }
    }
    if (!ok) {
      error = "line " + std::to_string(lineNumber) + ": " + lineError;
      return false;
    }
    if (end == text.size())
      break;
  }
  // The text ran out early. Still at Header means that every line was skipped; a missing BEGIN and
  // a missing END share the second message.
  if (stage != Stage::Done) {
    error = stage == Stage::Header ? "empty template" : "the template has no END";
    return false;
  }
  out = std::move(t);
  return true;
}
