// KyWinDriver.cpp - the scripted user's actions, the answers it gives modal
// loops, and the window tree as text.
#include "KyWinDriver.h"

#include "KyWinKeys.h"
#include "KyWinShell.h"

#include <charconv>
#include <cstdio>

#include "KyWinCommCtrl.h"
#include "KyWinControlKit.h"
#include "KyWinDialog.h"
#include "KyWinMenu.h"
#include "KyWinPaint.h"
#include "KyWinShell.h"
#include "KyWinUserInternal.h"
#include "QorRmDialogTemplate.h"

namespace {

// The whole word must be a decimal number: "12x", "+5", " 5", an empty word and a value too big
// for long long all give false. A minus sign is accepted. After a false result `value` may already
// be changed ("12x" leaves 12 in it), so use it only when the call succeeds.
bool number(const std::string& word, long long& value)
{
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

/// A control id by number or by the names templates use ("IDOK").
bool controlId(const std::string& word, long long& id)
{
  std::int64_t named = 0;
  // Digits are tried first, so a word that is a number is taken as an id and never looked up as a
  // name. `id` counts only when this returns true.
  if (number(word, id))
    return true;
  if (!QorRmDialogTemplate::lookupName(word, named))
    return false;
  id = named;
  return true;
}

// Drops the mnemonic marks of a caption so that scripts can name a control by the text the user
// reads. A doubled mark stands for one real ampersand: the inner `++i` steps to the second one and
// that is kept, so "Save && E&xit" becomes "Save & Exit". A single mark at the very end is
// dropped.
std::string withoutPrefix(const std::string& text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&' && (++i, true)))
      out += text[i];
  return out;
}

// Searches depth first: a child, then everything inside it, then its next sibling, so the first
// match in that order wins. A word that reads as an id is compared with ids alone; a control whose
// caption is "12" can't be found by that caption.
HWND findIn(HWND parent, const std::string& word, bool visibleOnly)
{
  long long id = 0;
  const bool byId = controlId(word, id);
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Skipping a hidden child skips its whole subtree too, as nothing inside a hidden window is
    // visible.
    if (visibleOnly && !IsWindowVisible(child))
      continue;
    // Marks are stripped from both sides, so "&Apply" and "Apply" name the same button. Apart from
    // them the text must match exactly, case included.
    if (byId ? GetDlgCtrlID(child) == id : withoutPrefix(kyWinText(child)) == withoutPrefix(word))
      return child;
    if (HWND inner = findIn(child, word, visibleOnly))
      return inner;
  }
  return nullptr;
}

/// A shown control before a hidden one of the same id (the pages of a sheet
/// behind the front one hold controls of the same ids).
HWND findIn(HWND parent, const std::string& word)
{
  HWND shown = findIn(parent, word, true);
  return shown ? shown : findIn(parent, word, false);
}

/// The window the user looks at: the active one, else the topmost visible one.
HWND target()
{
  if (HWND active = GetActiveWindow(); active && IsWindowVisible(active))
    return active;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w))
      return w;
  return nullptr;
}

std::string className(HWND window)
{
  char name[64];
  GetClassName(window, name, sizeof name);
  return name;
}

/// Delivers what the actions posted, through the dialog manager where there is a dialog.
void pump()
{
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessage has taken the quit message out of the queue, so it is posted again for the loop
    // that this pump runs inside; without that the outer loop would never end. Pumping stops here,
    // or the same message would be fetched again at once.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    // The order matters: the two filters see a message before the dialog manager does, and the
    // dialog manager before plain dispatch. Whoever handles a message ends its way, so Tab or
    // Enter taken by IsDialogMessage is not also delivered to the control.
    if (kyWinModalFilter(msg) || kyWinFilterMessage(&msg))
      continue;
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && className(root) == WC_DIALOG && IsDialogMessage(root, &msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

struct Key {
  UINT vk = 0;
  bool shift = false, control = false, alt = false;
};

// Takes any modifiers off the front, in any order, and then looks the rest up as a named key, a
// function key or a single letter or digit. "Ctrl+Shift+F5" sets both flags and leaves "F5", which
// gives VK_F1 + 4. Flags may be set even when the result is false.
bool parseKey(std::string name, Key& key)
{
  auto eat = [&](const char* prefix, bool& flag) {
    const std::string p(prefix);
    // The name must be longer than the prefix, so a bare "Shift+" is not eaten down to nothing; it
    // ends up as an unknown key.
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
      flag = true;
      name.erase(0, p.size());
      return true;
    }
    return false;
  };
  while (eat("Shift+", key.shift) || eat("Ctrl+", key.control) || eat("Alt+", key.alt)) {
  }
  static const std::pair<const char*, UINT> names[] = {
      {"Tab", VK_TAB},       {"Enter", VK_RETURN},   {"Esc", VK_ESCAPE},   {"Escape", VK_ESCAPE},
      {"Space", VK_SPACE},   {"Up", VK_UP},          {"Down", VK_DOWN},    {"Left", VK_LEFT},
      {"Right", VK_RIGHT},   {"Home", VK_HOME},      {"End", VK_END},      {"Delete", VK_DELETE},
      {"Insert", VK_INSERT}, {"Backspace", VK_BACK}, {"Apps", VK_APPS},    {"Ctrl", VK_CONTROL},
      {"Shift", VK_SHIFT},   {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT}};
  for (const auto& [n, vk] : names)
    if (name == n) {
      key.vk = vk;
      return true;
    }
  long long f = 0;
  // A lone "F" is too short for this test and falls through to the letters below. "F13" fails the
  // range, is no single character either, and is refused.
  if (name.size() >= 2 && name[0] == 'F' && number(name.substr(1), f) && f >= 1 && f <= 12) {
    key.vk = VK_F1 + static_cast<UINT>(f - 1);
    return true;
  }
  // The virtual key codes of letters and digits equal their upper-case ASCII codes, so "a" and "A"
  // both give 0x41. Shift is not implied by a capital; it has to be asked for with "Shift+".
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    key.vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
  }
  return false;
}

// The second pair is the right and bottom edge, not a size: a 75 by 23 button at 10,20 reads
// "(10,20)-(85,43)".
std::string rectText(const RECT& r)
{
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Writes one line for the window, then its items, its menu bar and its children, each one level
// (two spaces) deeper. The children come in z-order, from the top.
void dumpWindow(HWND window, int depth, std::string& out)
{
  const LONG style = GetWindowLong(window, GWL_STYLE);
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += className(window);
  RECT r;
  GetWindowRect(window, &r);
  // A child's rectangle is given relative to the client area of its parent, so the text stays the
  // same when the whole window moves. With the parent's client origin at 100,150 on the screen, a
  // child at 110,170 is written as 10,20. Other windows keep screen coordinates.
  if (style & WS_CHILD) {
    out += " id=" + std::to_string(GetDlgCtrlID(window));
    POINT origin = {0, 0};
    ClientToScreen(GetParent(window), &origin);
    OffsetRect(&r, -origin.x, -origin.y);
  }
  out += " " + rectText(r) + " \"" + kyWinText(window) + "\"";
  if (const int id = kyWinDialogTemplateId(window))
    out += " template=" + std::to_string(id);
  if (!(style & WS_VISIBLE))
    out += " hidden";
  if (style & WS_DISABLED)
    out += " disabled";
  if (GetActiveWindow() == window)
    out += " active";
  if (GetFocus() == window)
    out += " focus";
  if (className(window) == WC_BUTTON) {
    const DWORD type = static_cast<DWORD>(style) & BS_TYPEMASK;
    if (type == BS_DEFPUSHBUTTON)
      out += " default";
    const LRESULT check = SendMessage(window, BM_GETCHECK, 0, 0);
    if (check == BST_CHECKED)
      out += " checked";
    else if (check == BST_INDETERMINATE)
      out += " indeterminate";
  }
  // A picture shows whether it holds an icon, as a user sees it at a glance.
  if (className(window) == WC_STATIC && (static_cast<DWORD>(style) & SS_TYPEMASK) == SS_ICON &&
      SendMessage(window, STM_GETICON, 0, 0))
    out += " icon";
  out += "\n";
  std::string items;
  // The control writes its items into the local string through the pointer in lParam. This has to
  // be a SendMessage: it returns only after the control is done, while the string still exists.
  SendMessage(window, kyWinDumpItemsMessage(), 0, reinterpret_cast<LPARAM>(&items));
  for (std::size_t start = 0; start < items.size();) {
    const std::size_t end = items.find('\n', start);
    out.append(static_cast<std::size_t>(depth + 1) * 2, ' ');
    out += items.substr(start, end - start + 1);
    start = end + 1;
  }
  if (HMENU bar = GetMenu(window)) {
    out.append(static_cast<std::size_t>(depth + 1) * 2, ' ');
    out += "menu\n" + kyWinMenuText(bar, depth + 2);
  }
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    dumpWindow(child, depth + 1, out);
}

/// A point "X,Y" in a control; false with `error` when the words are no point.
bool point(const std::string& word, POINT& p, std::string& error)
{
  const auto comma = word.find(',');
  long long x = 0, y = 0;
  // Both parts must be whole numbers, so "3,4,5" fails on "4,5". The range is that of a signed
  // 16-bit value because mouse messages carry each coordinate in one half of an LPARAM; a larger
  // one would be cut off there.
  if (comma == std::string::npos || !number(word.substr(0, comma), x) ||
      !number(word.substr(comma + 1), y) || x < -32768 || x > 32767 || y < -32768 || y > 32767) {
    error = "a point is X,Y in the control: " + word;
    return false;
  }
  p = {static_cast<LONG>(x), static_cast<LONG>(y)};
  return true;
}

/// An item of a control by its text or "#index"; -1 with `error` when there is none.
LRESULT itemOf(HWND control, const std::string& name, const std::string& item, std::string& error)
{
  std::string items;
  // The dump message serves as a question here: an answer of 1 means the control knows the item
  // messages, and the text itself is not used.
  if (SendMessage(control, kyWinDumpItemsMessage(), 0, reinterpret_cast<LPARAM>(&items)) != 1) {
    error = "control " + name + " has no items";
    return -1;
  }
  long long index = -1;
  LRESULT found = -1;
  // The find message takes either an index in wParam with a null lParam, or a text in lParam. "#2"
  // asks for index 2; "#x" and "#-1" send nothing and leave -1. An item whose own text begins with
  // "#" can therefore be reached by index only.
  if (item.starts_with("#")) {
    if (number(item.substr(1), index) && index >= 0)
      found = SendMessage(control, kyWinFindItemMessage(), static_cast<WPARAM>(index), 0);
  } else {
    found = SendMessage(control, kyWinFindItemMessage(), 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (found < 0)
    error = "control " + name + " has no item " + item;
  return found;
}

/// The mouse goes to a point of the screen; the window under it sets the cursor.
void scriptedCursorTo(POINT screen)
{
  SetCursorPos(screen.x, screen.y);
  if (HWND under = WindowFromPoint(screen)) {
    const LPARAM at = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    // A hit test takes screen coordinates, and its result tells the window which of its parts the
    // pointer is over when it is asked to set the cursor.
    const LRESULT hit = SendMessage(under, WM_NCHITTEST, 0, at);
    SendMessage(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
  }
}

/// The mouse goes to a point of a window (its client coordinates).
void scriptedCursorAt(HWND window, POINT p)
{
  ClientToScreen(window, &p);
  scriptedCursorTo(p);
}

// `p` is in client coordinates. Press and release are both in the queue before anything is pumped,
// so a control that starts a loop of its own on the press finds the release waiting there. The
// handlers may destroy the control, so callers must test it with IsWindow before using it again.
void postMouse(HWND control, UINT down, UINT up, POINT p, WPARAM keys)
{
  scriptedCursorAt(control, p);
  const LPARAM at = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  PostMessage(control, down, keys, at);
  PostMessage(control, up, 0, at);
  pump();
}

} // namespace

KyWinDriver& KyWinDriver::instance()
{
  static KyWinDriver driver;
  return driver;
}

KyWinDriver::KyWinDriver()
{
  installHooks();
}

// The hooks tie modal loops to this object: the first performs the next scripted step, the second
// reports a loop that got no answer, the third says whether an answer is next in line. They
// capture `this`, which holds because the driver is the one static instance.
void KyWinDriver::installHooks()
{
  kyWinSetModalHooks({[this](HWND) { return actNext(); },
                      [this](const std::string& what) { unanswered(what); },
                      [this] { return answerWaits(); }});
}

bool KyWinDriver::answerWaits()
{
  // The rest of a drag comes before any queued action, so an answer further back is not due yet.
  if (!mGesture.empty())
    return false;
  // An action is pulled from the source only when the queue is empty, and it is stored in the
  // queue rather than consumed. This function can thus look at its verb while `next` still finds
  // it there afterwards.
  if (mQueue.empty() && mSource)
    if (std::optional<KyWinAction> pulled = mSource())
      mQueue.push_back(std::move(*pulled));
  if (mQueue.empty() || mQueue.front().empty())
    return false;
  const std::string& verb = mQueue.front()[0];
  return verb == "answer" || verb == "file" || verb == "folder" || verb == "color";
}

bool KyWinDriver::performGestureStep()
{
  if (mGesture.empty())
    return false;
  // The step leaves the queue before it runs. It sends messages to windows, and if one of their
  // handlers calls back into the driver, the step found there is the following one and not this
  // one again.
  const std::function<void()> step = std::move(mGesture.front());
  mGesture.pop_front();
  step();
  return true;
}

// True means that a step or an action was taken, even if the action failed; the failure goes to
// `fail`. False tells the waiting loop that the script has nothing more to offer at the moment.
bool KyWinDriver::actNext()
{
  if (performGestureStep())
    return true;
  std::optional<KyWinAction> action = next();
  if (!action)
    return false;
  std::string output, error;
  if (!perform(*action, output, error))
    fail(error);
  std::fputs(output.c_str(), stdout);
  return true;
}

void KyWinDriver::reset()
{
  mQueue.clear();
  mGesture.clear();
  mSource = nullptr;
  mFailure = nullptr;
  mStrict = true;
  mFailures = 0;
  mHovered = nullptr;
  mLastPopupMenu = ShownMenu();
  // Installs this driver's hooks again, in place of any that were set since.
  installHooks();
}

std::optional<KyWinAction> KyWinDriver::next(const std::string& verb)
{
  if (mQueue.empty() && mSource)
    if (std::optional<KyWinAction> pulled = mSource())
      mQueue.push_back(std::move(*pulled));
  // Only the front action is looked at, so order is kept: with "click" in front, `next("answer")`
  // returns nothing even if an answer is queued behind it. An empty action never matches a verb;
  // without a verb it is handed out, and `perform` then refuses it.
  if (mQueue.empty() || (!verb.empty() && (mQueue.front().empty() || mQueue.front()[0] != verb)))
    return std::nullopt;
  KyWinAction action = std::move(mQueue.front());
  mQueue.pop_front();
  return action;
}

void KyWinDriver::unanswered(const std::string& what)
{
  fail("no scripted answer for " + what);
}

void KyWinDriver::fail(const std::string& what)
{
  // Counted in both modes. The handler is called only in strict mode; strict mode without a
  // handler, as after `reset`, writes to stderr like lenient mode.
  ++mFailures;
  if (mStrict && mFailure)
    mFailure(what);
  else
    std::fprintf(stderr, "ui: %s\n", what.c_str());
}

std::string KyWinDriver::dump(HWND root) const
{
  std::string out;
  // A root that no longer exists gives an empty text, not the dump of every window.
  if (root) {
    if (IsWindow(root))
      dumpWindow(root, 0, out);
    return out;
  }
  // Bottom of the z-order first: the order windows were opened in.
  std::vector<HWND> tops;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    tops.insert(tops.begin(), w);
  for (HWND w : tops)
    dumpWindow(w, 0, out);
  return out;
}

// Tries the verbs in turn and sets `error` wherever it returns false. Most actions post their
// messages and pump them before returning. A click that opens a modal dialog therefore stays
// inside its pump while that dialog's loop takes the next actions through `actNext`, so this
// function can be entered again before it returns. `error` should be empty on entry, as some
// branches test it to see whether a message is already set.
bool KyWinDriver::perform(const KyWinAction& action, std::string& output, std::string& error)
{
  if (action.empty()) {
    error = "an action is missing";
    return false;
  }
  const std::string& verb = action[0];
  // `words` counts the verb too: need(2, ...) asks for the verb and one operand.
  auto need = [&](std::size_t words, const char* usage) {
    if (action.size() >= words)
      return true;
    error = std::string("usage: ") + usage;
    return false;
  };
  // Chosen once, before the action runs; the branches below go on using this window even if the
  // action activates another.
  HWND window = target();
  auto control = [&](const std::string& word) -> HWND {
    HWND found = window ? findIn(window, word) : nullptr;
    if (!found)
      error = "no control " + word +
              (window ? " in \"" + kyWinText(window) + "\"" : " (no window is open)");
    return found;
  };
  auto usable = [&](HWND c, const std::string& word) {
    if (!IsWindowVisible(c) || !IsWindowEnabled(c)) {
      error = "control " + word + " is " + (IsWindowVisible(c) ? "disabled" : "hidden");
      return false;
    }
    return true;
  };
  // The control an action acts on: there, shown and enabled; null with `error` otherwise.
  auto operand = [&](std::size_t words, const std::string& usage) -> HWND {
    if (!need(words, usage.c_str()))
      return nullptr;
    HWND c = control(action[1]);
    return c && usable(c, action[1]) ? c : nullptr;
  };

  if (verb == "dialog" || verb == "window") {
    if (!need(2, verb == "dialog" ? "dialog TEMPLATE-ID" : "window CAPTION"))
      return false;
    // Finds the window among the open ones and makes it the one acted on.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
      long long id = 0;
      const bool match = verb == "dialog" ? number(action[1], id) && kyWinDialogTemplateId(w) == id
                                          : kyWinText(w) == action[1];
      if (match && IsWindowVisible(w)) {
        SetActiveWindow(w);
        return true;
      }
    }
    error = "no " + verb + " " + action[1] + " is open" +
            (window ? " (the active window is \"" + kyWinText(window) + "\")" : "");
    return false;
  }
  if (verb == "set") {
    HWND c = operand(2, "set CONTROL [TEXT]");
    if (!c)
      return false;
    // The control itself says whether it takes characters, so a button or a label is refused here
    // instead of silently ignoring the text.
    const LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
    if (!(code & DLGC_WANTCHARS)) {
      error = "control " + action[1] + " takes no typing";
      return false;
    }
    // Typed as a user types: the old text selected, then each character.
    SetFocus(c);
    if (code & DLGC_HASSETSEL)
      SendMessage(c, EM_SETSEL, 0, -1);
    // The words after the control are the text, as typed with a space between them.
    std::string text = action.size() > 2 ? action[2] : std::string();
    for (std::size_t i = 3; i < action.size(); ++i)
      text += " " + action[i];
    // With the old text selected, a backspace deletes it; that is how "set 1001" without a text
    // clears a field.
    if (text.empty())
      SendMessage(c, WM_CHAR, VK_BACK, 0);
    // The cast keeps a byte above 127 from being sign-extended into a huge wParam. The characters
    // are sent, not posted, so the control has taken them all when the action returns.
    for (char ch : text)
      SendMessage(c, WM_CHAR, static_cast<unsigned char>(ch), 0);
    return true;
  }
  if (verb == "click" || verb == "check") {
    HWND c = operand(2, verb == "click" ? "click CONTROL" : "check CONTROL [ITEM] [on|off]");
    if (!c)
      return false;
    // A third word of "on" or "off" is the state of the control itself; anything else names an
    // item. "check 1001 off" clears a check box, "check 1001 Roof off" clears the item Roof. An
    // item that is itself called "on" has to be given as "#index".
    if (verb == "check" && action.size() > 2 && action[2] != "on" && action[2] != "off") {
      // An item's check box, as the user clicks it.
      const LRESULT index = itemOf(c, action[1], action[2], error);
      if (index < 0)
        return false;
      const bool on = action.size() < 4 || action[3] == "on";
      if (!SendMessage(c, kyWinCheckItemMessage(), static_cast<WPARAM>(index), on)) {
        error = "item " + action[2] + " of control " + action[1] + " did not change";
        return false;
      }
      return true;
    }
    RECT r;
    GetClientRect(c, &r);
    // A client rectangle starts at 0,0, so its right and bottom are its width and height.
    const POINT centre = {r.right / 2, r.bottom / 2};
    if (verb == "click") {
      postMouse(c, WM_LBUTTONDOWN, WM_LBUTTONUP, centre, MK_LBUTTON);
      return true;
    }
    const bool on = action.size() < 3 || action[2] == "on";
    // Clicks only when the state differs, since a click on a box that is already right would turn
    // it over.
    if ((SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED) != on)
      postMouse(c, WM_LBUTTONDOWN, WM_LBUTTONUP, centre, MK_LBUTTON);
    // One click may not be enough to reach the wanted state; a radio button, for instance, is not
    // switched off by clicking it. A control that the click destroyed can't be asked any more and
    // counts as done.
    if (IsWindow(c) && (SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED) != on) {
      error = "control " + action[1] + " did not change";
      return false;
    }
    return true;
  }
  if (verb == "mouse") {
    HWND c = operand(3, "mouse CONTROL X,Y [left|right|double]");
    if (!c)
      return false;
    POINT p;
    if (!point(action[2], p, error))
      return false;
    const std::string button = action.size() > 3 ? action[3] : "left";
    if (button == "right")
      postMouse(c, WM_RBUTTONDOWN, WM_RBUTTONUP, p, MK_RBUTTON);
    else if (button == "double") {
      // Windows reports a double click as press, release, double-click press, release, so the
      // control sees an ordinary click first.
      postMouse(c, WM_LBUTTONDOWN, WM_LBUTTONUP, p, MK_LBUTTON);
      postMouse(c, WM_LBUTTONDBLCLK, WM_LBUTTONUP, p, MK_LBUTTON);
    } else if (button == "left")
      postMouse(c, WM_LBUTTONDOWN, WM_LBUTTONUP, p, MK_LBUTTON);
    else {
      error = "a mouse button is left, right or double: " + button;
      return false;
    }
    return true;
  }
  if (verb == "hover" || verb == "drag") {
    // The mouse rests over a point, or is dragged with the left button from
    // one point through any others to the last.
    HWND c = operand(3, verb == "hover" ? "hover CONTROL X,Y"
                                        : "drag CONTROL X,Y X,Y... [shift|control]");
    POINT from;
    if (!c || !point(action[2], from, error) ||
        (verb == "drag" && !need(4, "drag CONTROL X,Y X,Y... [shift|control]")))
      return false;
    // A drag may hold shift or control down all along, as a user does to
    // pan or zoom where the drag alone would turn.
    const std::string held = verb == "drag" ? action.back() : std::string();
    const int heldKey = held == "shift" ? VK_SHIFT : held == "control" ? VK_CONTROL : 0;
    // One past the last word that is a point. "drag 100 5,5 20,5 shift" has five words, `last` is
    // 4 and the path holds the one point 20,5. "drag 100 5,5 shift" has the four words asked for
    // above, but `last` is 3, so the test below refuses it for want of an end point.
    const std::size_t last = action.size() - (heldKey ? 1 : 0);
    if (verb == "drag" && last < 4) {
      error = "usage: drag CONTROL X,Y X,Y... [shift|control]";
      return false;
    }
    std::vector<POINT> path;
    for (std::size_t i = 3; verb == "drag" && i < last; ++i) {
      POINT to;
      if (!point(action[i], to, error))
        return false;
      // The mouse goes to a place on the screen: a control the drag moves
      // (a size grip) sees it at its own new coordinates.
      ClientToScreen(c, &to);
      path.push_back(to);
    }
    auto at = [](POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); };
    // The window the mouse was over before learns that it has left, unless it is the same one or
    // is gone.
    if (mHovered != c && IsWindow(mHovered))
      PostMessage(mHovered, WM_MOUSELEAVE, 0, 0);
    mHovered = c;
    scriptedCursorAt(c, from);
    if (verb == "hover") {
      PostMessage(c, WM_MOUSEMOVE, 0, at(from));
    } else {
      // The moves and the release are steps of the gesture: a control that
      // tracks the drag in a modal loop of its own takes them from there.
      auto step = [c, at](POINT to, UINT message) {
        return [c, to, message, at] {
          // An earlier step may have closed the control; the remaining steps then do nothing, but
          // are still taken off the queue.
          if (!IsWindow(c))
            return;
          POINT local = to;
          scriptedCursorTo(to);
          // Converted only when the step runs, because the control may have moved since the path
          // was read.
          ScreenToClient(c, &local);
          PostMessage(c, message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0, at(local));
        };
      };
      for (const POINT to : path)
        mGesture.push_back(step(to, WM_MOUSEMOVE));
      mGesture.push_back(step(path.back(), WM_LBUTTONUP));
      if (heldKey) {
        // The key goes down before the button and comes up after the release, so the control finds
        // it held through the whole drag.
        kyWinSetKeyDown(heldKey, true);
        PostMessage(c, WM_KEYDOWN, WPARAM(heldKey), 0);
      }
      // All steps are queued before the press is delivered. If the control tracks the drag in its
      // own loop, that loop runs inside this pump and draws the steps through `actNext`; the loop
      // below performs whatever is left, pumping after each step so that moves arrive one by one.
      PostMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, at(from));
      pump();
      while (performGestureStep())
        pump();
      if (heldKey) {
        kyWinSetKeyDown(heldKey, false);
        PostMessage(c, WM_KEYUP, WPARAM(heldKey), 0);
      }
    }
    pump();
    return true;
  }
  if (verb == "scroll") {
    // A click on the control's scroll bar: an arrow, the page beside the
    // thumb, or the thumb taken to an end.
    HWND c = operand(3, "scroll CONTROL up|down|pageup|pagedown|top|bottom|left|right|"
                        "pageleft|pageright|home|end");
    if (!c)
      return false;
    struct Part {
      const char* name;
      UINT message;
      WORD code;
    };
    static const Part kParts[] = {
        {"up", WM_VSCROLL, SB_LINEUP},         {"down", WM_VSCROLL, SB_LINEDOWN},
        {"pageup", WM_VSCROLL, SB_PAGEUP},     {"pagedown", WM_VSCROLL, SB_PAGEDOWN},
        {"top", WM_VSCROLL, SB_TOP},           {"bottom", WM_VSCROLL, SB_BOTTOM},
        {"left", WM_HSCROLL, SB_LINELEFT},     {"right", WM_HSCROLL, SB_LINERIGHT},
        {"pageleft", WM_HSCROLL, SB_PAGELEFT}, {"pageright", WM_HSCROLL, SB_PAGERIGHT},
        {"home", WM_HSCROLL, SB_LEFT},         {"end", WM_HSCROLL, SB_RIGHT}};
    for (const Part& part : kParts)
      if (action[2] == part.name) {
        // A null lParam marks the message as coming from a window's own scroll bar and not from a
        // scroll bar control.
        PostMessage(c, part.message, part.code, 0);
        pump();
        return true;
      }
    error = "no scroll-bar part " + action[2];
    return false;
  }
  if (verb == "leave") {
    // The mouse goes off every window.
    if (IsWindow(mHovered))
      PostMessage(mHovered, WM_MOUSELEAVE, 0, 0);
    mHovered = nullptr;
    SetCursorPos(-32000, -32000);
    pump();
    return true;
  }
  if (verb == "move") {
    // The user drags the window by its caption to put its top-left corner there.
    POINT to;
    if (!need(2, "move X,Y") || !point(action[1], to, error))
      return false;
    if (!window) {
      error = "no window is open";
      return false;
    }
    // The window gets the same pair of messages around the change as in a real drag. The flags
    // leave its size and z-order alone, so the zeros passed as width and height are ignored.
    SendMessage(window, WM_ENTERSIZEMOVE, 0, 0);
    SetWindowPos(window, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessage(window, WM_EXITSIZEMOVE, 0, 0);
    pump();
    return true;
  }
  if (verb == "caption") {
    // A click on the caption (or with "hover" the mouse resting there), X
    // pixels from the window's left edge: the window's hit test says whether
    // the click is its own (a button drawn in the caption) or the caption's.
    long long x = 0;
    if (!need(2, "caption X [hover]"))
      return false;
    if (!number(action[1], x)) {
      error = "a caption click is X pixels from the left edge: " + action[1];
      return false;
    }
    if (!window) {
      error = "no window is open";
      return false;
    }
    RECT outer;
    GetWindowRect(window, &outer);
    POINT client = {0, 0};
    ClientToScreen(window, &client);
    // Halfway between the top of the window and the top of its client area: with the window at 100
    // and the client area at 130, the click lands at 115.
    const POINT at = {outer.left + static_cast<LONG>(x), (outer.top + client.y) / 2};
    scriptedCursorTo(at);
    const LPARAM screen = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
    const LRESULT hit = SendMessage(window, WM_NCHITTEST, 0, screen);
    if (action.size() > 2 && action[2] == "hover") {
      pump();
      return true;
    }
    // HTCLIENT means the window counts this spot as its own, so it gets an ordinary click in
    // client coordinates. Otherwise the non-client messages carry the hit code and stay in screen
    // coordinates.
    if (hit == HTCLIENT) {
      POINT local = at;
      ScreenToClient(window, &local);
      const LPARAM l = MAKELPARAM(static_cast<WORD>(local.x), static_cast<WORD>(local.y));
      PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, l);
      PostMessage(window, WM_LBUTTONUP, 0, l);
    } else {
      PostMessage(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), screen);
      PostMessage(window, WM_NCLBUTTONUP, static_cast<WPARAM>(hit), screen);
    }
    pump();
    return true;
  }
  if (verb == "key") {
    Key key;
    if (!need(2, "key NAME") || !parseKey(action[1], key)) {
      // `need` has already set its usage text when the word is missing. The test keeps that
      // message and also keeps `action[1]` from being read when it isn't there.
      if (error.empty())
        error = "unknown key " + action[1];
      return false;
    }
    HWND focus = GetFocus() ? GetFocus() : window;
    if (!focus) {
      error = "no window has the keyboard";
      return false;
    }
    // The modifiers are set before the key is posted and released only after the pump, because a
    // handler asks for their state while the message is being delivered. With Alt held, Windows
    // uses the WM_SYSKEY messages instead of the plain ones.
    kyWinSetKeyDown(VK_SHIFT, key.shift);
    kyWinSetKeyDown(VK_CONTROL, key.control);
    kyWinSetKeyDown(VK_MENU, key.alt);
    PostMessage(focus, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.vk, 0);
    PostMessage(focus, key.alt ? WM_SYSKEYUP : WM_KEYUP, key.vk, 0);
    pump();
    kyWinSetKeyDown(VK_SHIFT, false);
    kyWinSetKeyDown(VK_CONTROL, false);
    kyWinSetKeyDown(VK_MENU, false);
    return true;
  }
  if (verb == "type") {
    // Characters as typed where the keyboard is, at the caret: nothing is
    // selected first, unlike "set".
    HWND focus = GetFocus();
    if (!need(2, "type TEXT"))
      return false;
    if (!focus) {
      error = "no window has the keyboard";
      return false;
    }
    std::string text = action[1];
    for (std::size_t i = 2; i < action.size(); ++i)
      text += " " + action[i];
    for (char ch : text)
      PostMessage(focus, WM_CHAR, static_cast<unsigned char>(ch), 0);
    pump();
    return true;
  }
  if (verb == "select") {
    HWND c = operand(3, "select CONTROL TEXT|#INDEX");
    if (!c)
      return false;
    const LRESULT index = itemOf(c, action[1], action[2], error);
    if (index < 0)
      return false;
    SetFocus(c);
    SendMessage(c, kyWinChooseItemMessage(), static_cast<WPARAM>(index), 0);
    return true;
  }
  if (verb == "edit") {
    HWND c = operand(4, "edit CONTROL ITEM TEXT");
    if (!c)
      return false;
    const LRESULT index = itemOf(c, action[1], action[2], error);
    if (index < 0)
      return false;
    SetFocus(c);
    // The label's edit opens as a user starts editing; the text is typed and Enter ends it.
    HWND edit = reinterpret_cast<HWND>(
        SendMessage(c, kyWinEditItemMessage(), static_cast<WPARAM>(index), 0));
    if (!edit) {
      error = "item " + action[2] + " of control " + action[1] + " can't be edited";
      return false;
    }
    // Sent, so the old label is selected before the first posted character arrives and replaces
    // it. The text is the fourth word alone; "set" and "type" join all the words that are left.
    SendMessage(edit, EM_SETSEL, 0, -1);
    if (action[3].empty())
      PostMessage(edit, WM_CHAR, VK_BACK, 0);
    for (char ch : action[3])
      PostMessage(edit, WM_CHAR, static_cast<unsigned char>(ch), 0);
    PostMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
    PostMessage(edit, WM_KEYUP, VK_RETURN, 0);
    pump();
    return true;
  }
  if (verb == "menu") {
    if (!need(2, "menu ID|TEXT>TEXT"))
      return false;
    if (!window) {
      error = "no window is open";
      return false;
    }
    // The menu bar first, then the system menu.
    HMENU holder = nullptr;
    int position = 0;
    bool system = false;
    if (!kyWinFindMenuItem(GetMenu(window), action[1], holder, position)) {
      system = kyWinFindMenuItem(GetSystemMenu(window, FALSE), action[1], holder, position);
      if (!system) {
        error = "\"" + kyWinText(window) + "\" has no menu item " + action[1];
        return false;
      }
    }
    // Windows often enable or grey their items in answer to this message, so it must come before
    // the state is read.
    SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(holder), 0);
    const UINT state = GetMenuState(holder, static_cast<UINT>(position), MF_BYPOSITION);
    if (state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR)) {
      error = "menu item " + action[1] + " can't be chosen";
      return false;
    }
    // An item of the system menu goes out as WM_SYSCOMMAND, one of the menu bar as WM_COMMAND.
    PostMessage(window, system ? WM_SYSCOMMAND : WM_COMMAND, GetMenuItemID(holder, position), 0);
    pump();
    return true;
  }
  if (verb == "wait") {
    long long ms = 0;
    if (!need(2, "wait MILLISECONDS") || !number(action[1], ms) || ms < 0 || ms > 3600000) {
      if (error.empty())
        error = "a wait is 0 to 3600000 ms: " + action[1];
      return false;
    }
    kyWinAdvanceClock(static_cast<DWORD>(ms));
    pump();
    return true;
  }
  if (verb == "dump") {
    output += dump();
    // Help the viewer was asked for since the last dump, as a user would see it open.
    for (const std::string& request : kyWinTakeHelpRequests())
      output += "help " + request + "\n";
    return true;
  }
  if (verb == "snapshot") {
    if (!need(2, "snapshot FILE.png"))
      return false;
    if (!window) {
      error = "no window is open";
      return false;
    }
    return kyWinSnapshot(window, action[1], error);
  }
  if (verb == "strict") {
    if (!need(2, "strict on|off"))
      return false;
    // Any word other than "on" switches to lenient mode.
    mStrict = action[1] == "on";
    return true;
  }
  // These verbs are meant to be taken by the box or dialog that waits for them, through `next`
  // with the verb. One that arrives here came when nothing was waiting, so it is an error.
  if (verb == "answer" || verb == "file" || verb == "folder" || verb == "color") {
    error = verb == "answer"   ? "no message box is waiting for an answer"
            : verb == "file"   ? "no file dialog is open"
            : verb == "folder" ? "no folder browser is open"
                               : "no colour dialog is open";
    return false;
  }
  error = "unknown action " + verb;
  return false;
}
