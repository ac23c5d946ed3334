// KyWinDriver.h - the scripted user: finds windows and controls, types,
// clicks, checks, presses keys, answers message boxes and file dialogs and
// lets time pass, from action lines ("set 1001 Party wall") that tests and
// host scripts share; and describes the windows as text and pictures.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KyWinUser.h"

/// One action: its words, as a script line gives them after "ui".
using KyWinAction = std::vector<std::string>;

class KyWinDriver {
public:
  static KyWinDriver& instance();

  /// Strict mode (the default in tests) turns every unanswered modal loop,
  /// message box or file dialog and every failed action into a failure
  /// reported to the failure handler; lenient mode only says so on stderr.
  void setStrict(bool strict) { mStrict = strict; }
  bool strict() const { return mStrict; }
  void setFailureHandler(std::function<void(const std::string&)> handler)
  {
    mFailure = std::move(handler);
  }
  /// Failures seen since the start (strict mode) or problems said (lenient).
  int failures() const { return mFailures; }

  /// Queues an action for the next modal loop, message box or file dialog.
  void queue(KyWinAction action) { mQueue.push_back(std::move(action)); }
  /// Where actions come from once the queue is empty (a host script's next "ui" lines).
  void setSource(std::function<std::optional<KyWinAction>()> source)
  {
    mSource = std::move(source);
  }
  /// Drops queued actions and the source, and returns to strict mode without a handler.
  void reset();

  /// Performs an action now; false with `error` when it can't. Output of
  /// "dump" goes to `output`: the windows, then a "help FILE#TOPIC" line for
  /// each help request since the last dump.
  bool perform(const KyWinAction& action, std::string& output, std::string& error);

  /// The window tree under `root` (every top-level window when null): class,
  /// id, rectangle, text, state and items, one window a line.
  std::string dump(HWND root = nullptr) const;

  /// For the window system: the next scripted action, if any; with a verb,
  /// only an action of that verb is taken, any other stays queued.
  std::optional<KyWinAction> next(const std::string& verb = {});
  /// Performs the next step of a gesture under way or the next scripted
  /// action, if any (a failed one is reported); false when there was none. A loop that waits for
  /// other threads offers the user's actions with it.
  bool actNext();
  /// For the window system: the next action answers a message box or a
  /// common dialog (file, folder, colour), none of which a dialog's loop can give.
  bool answerWaits();
  /// For the window system: something wanted an answer and got none.
  void unanswered(const std::string& what);
  /// For the window system: reports a failed action.
  void fail(const std::string& what);

  /// A popup menu as it was last tracked: where, with which flags, and its
  /// items as `kyWinMenuText` gives them, so that a test sees what the user saw.
  struct ShownMenu {
    POINT at{};
    UINT flags = 0;
    std::string items;
  };
  /// For the window system: a popup menu is being tracked.
  void notePopupMenu(ShownMenu shown) { mLastPopupMenu = std::move(shown); }
  /// The last popup menu tracked since the reset; empty items when none was.
  const ShownMenu& lastPopupMenu() const { return mLastPopupMenu; }

private:
  KyWinDriver();
  void installHooks();
  /// Performs the next step of a gesture under way (a drag's move, then its
  /// release); false when none is left.
  bool performGestureStep();
  bool mStrict = true;
  int mFailures = 0;
  std::function<void(const std::string&)> mFailure;
  std::deque<KyWinAction> mQueue;
  /// What is left of the gesture being performed, offered to a modal loop
  /// before any queued action.
  std::deque<std::function<void()>> mGesture;
  std::function<std::optional<KyWinAction>()> mSource;
  HWND mHovered = nullptr; // the window the mouse rests over, told when the mouse leaves it
  ShownMenu mLastPopupMenu;
};

/// The same actions, fluent, for tests:
///     KyWinScript().dialog(100).set(1001, "Party wall").check(1004).click(IDOK);
/// queues them for the dialog the test opens next.
class KyWinScript {
public:
  KyWinScript& dialog(int templateId) { return add({"dialog", std::to_string(templateId)}); }
  KyWinScript& window(const std::string& caption) { return add({"window", caption}); }
  KyWinScript& set(int control, const std::string& text)
  {
    return add({"set", std::to_string(control), text});
  }
  KyWinScript& click(int control) { return add({"click", std::to_string(control)}); }
  KyWinScript& check(int control, bool on = true)
  {
    return add({"check", std::to_string(control), on ? "on" : "off"});
  }
  KyWinScript& select(int control, const std::string& text)
  {
    return add({"select", std::to_string(control), text});
  }
  KyWinScript& selectIndex(int control, int index)
  {
    return add({"select", std::to_string(control), "#" + std::to_string(index)});
  }
  KyWinScript& key(const std::string& name) { return add({"key", name}); }
  /// Characters typed where the keyboard is, at the caret.
  KyWinScript& type(const std::string& text) { return add({"type", text}); }
  /// A click of the button ("left", "right" or "double") at the point of the control.
  KyWinScript& mouse(int control, int x, int y, const std::string& button = "left")
  {
    return add(
        {"mouse", std::to_string(control), std::to_string(x) + "," + std::to_string(y), button});
  }
  KyWinScript& drag(int control, POINT from, POINT to)
  {
    return add({"drag", std::to_string(control),
                std::to_string(from.x) + "," + std::to_string(from.y),
                std::to_string(to.x) + "," + std::to_string(to.y)});
  }
  KyWinScript& menu(const std::string& item) { return add({"menu", item}); }
  KyWinScript& answer(const std::string& button) { return add({"answer", button}); }
  KyWinScript& file(const std::string& path) { return add({"file", path}); }
  KyWinScript& folder(const std::string& path) { return add({"folder", path}); }
  KyWinScript& color(const std::string& answer) { return add({"color", answer}); }
  KyWinScript& wait(int milliseconds) { return add({"wait", std::to_string(milliseconds)}); }

private:
  KyWinScript& add(KyWinAction action)
  {
    KyWinDriver::instance().queue(std::move(action));
    return *this;
  }
};
