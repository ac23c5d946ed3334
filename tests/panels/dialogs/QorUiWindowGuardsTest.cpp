// QorUiWindowGuardsTest.cpp - modal safety puts windows back once; a hidden
// dialog comes back with the tool palettes usable again; modeless references
// are cleared only where they still point at the dialog; the wait cursor
// shows for its scope, nested ones too, and the cursor before it comes back;
// the style drop's key steps its cursors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "KyApDocManager.h"
#include "KyEdUi.h"
#include "KyTcCatalog.h"
#include "KyUiHostWindows.h"
#include "KyWinDialogFixture.h"
#include "KyWinResources.h"
#include "QorStyleDropCursorCycler.h"
#include "QorUiWindowGuards.h"

namespace {

class QorUiWindowGuardsTest : public KyWinDialogFixture {
protected:
  // Opens a visible top-level popup of the system's dialog class, with no owner. The caller
  // destroys it.
  HWND openWindow(const char* caption)
  {
    HWND window = CreateWindowEx(0, "#32770", caption, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    return window;
  }
};

TEST_F(QorUiWindowGuardsTest, TheActiveWindowIsDisabledForTheScopeAndRestoredOnce)
{
  HWND palette = openWindow("Palette");
  ASSERT_NE(palette, nullptr);
  // The palette has to be active before the guard is built, since the guard disables the window it
  // finds active at that moment.
  SetActiveWindow(palette);
  HWND frame = kyedGetKymoFrame()->GetSafeHwnd();
  const BOOL frameEnabled = IsWindowEnabled(frame);
  {
    QorKymoModalSafety safety;
    EXPECT_FALSE(IsWindowEnabled(palette));
    // The dialog's own code disables the frame and activates itself meanwhile.
    EnableWindow(frame, FALSE);
    // The new window takes the activation away from the palette, so the check after restore()
    // shows that the guard gives it back.
    HWND dialog = openWindow("Dialog");
    SetActiveWindow(dialog);
    safety.restore();
    EXPECT_TRUE(IsWindowEnabled(palette));
    EXPECT_EQ(GetActiveWindow(), palette);
    EXPECT_EQ(IsWindowEnabled(frame), frameEnabled);
    // A second restore changes nothing.
    EnableWindow(palette, FALSE);
    // The palette was disabled by hand after the first restore. A guard that restored twice would
    // enable it again, here or in its destructor, so a disabled palette proves both do nothing.
    safety.restore();
    EXPECT_FALSE(IsWindowEnabled(palette));
    DestroyWindow(dialog);
  }
  EXPECT_FALSE(IsWindowEnabled(palette)) << "the destructor does not restore again";
  DestroyWindow(palette);
}

TEST_F(QorUiWindowGuardsTest, WithoutAnActiveWindowOnlyTheMainFrameIsRestored)
{
  SetActiveWindow(nullptr);
  HWND frame = kyedGetKymoFrame()->GetSafeHwnd();
  const BOOL frameEnabled = IsWindowEnabled(frame);
  {
    QorKymoModalSafety safety;
    // Flipping the state, not just disabling the frame, makes the check hold whichever state the
    // frame started in. No restore() is called: the destructor does the work here.
    EnableWindow(frame, !frameEnabled);
  }
  EXPECT_EQ(IsWindowEnabled(frame), frameEnabled);
}

/// The host's tool palettes shown with one command tool, or none.
class QorShownToolPalettes {
public:
  // With false nothing is loaded and mFile stays empty, which tells the destructor that there is
  // no file to remove. The load is checked with EXPECT because a fatal ASSERT can't be used in a
  // constructor.
  explicit QorShownToolPalettes(bool shown)
  {
    if (!shown)
      return;
    mFile = std::filesystem::temp_directory_path() /
            ("qor-palette-" + std::to_string(::getpid()) + ".xml");
    // The stream is a temporary and closes at the end of this statement, so load() finds the whole
    // file.
    std::ofstream(mFile) << "<ToolPalette Name=\"Mine\"><Tool ID=\"{0C38C06E-67AF-49CE-B393-"
                            "AD1D13A429A5}\"><Name>Line</Name><StockToolRef idValue=\"{E67FE28D-"
                            "9485-46E4-9E68-75C51682CC6A}\"/><Data><Command>LINE</Command></Data>"
                            "</Tool></ToolPalette>";
    std::string why;
    EXPECT_TRUE(kytcPalette().load(mFile, why)) << why;
  }
  ~QorShownToolPalettes()
  {
    kytcPalette().clear();
    if (!mFile.empty())
      std::filesystem::remove(mFile);
  }
  // A copy's destructor would clear the palettes and remove the file while the first object still
  // relies on them.
  QorShownToolPalettes(const QorShownToolPalettes&) = delete;
  QorShownToolPalettes& operator=(const QorShownToolPalettes&) = delete;

private:
  std::filesystem::path mFile;
};

// One combination of what the guard finds: whether it is given the dialog to hide, and whether a
// tool palette window exists. The name becomes part of the test's name, so it holds letters only.
struct QorHideDialogCase {
  const char* name;
  bool dialog;
  bool palettes;
};

class QorHideDialogTest : public QorUiWindowGuardsTest,
                          public ::testing::WithParamInterface<QorHideDialogCase> {};

TEST_P(QorHideDialogTest, TheDialogMakesWayForPickingAndComesBack)
{
  const QorHideDialogCase& c = GetParam();
  QorShownToolPalettes shown(c.palettes);
  HWND palettes = KyTcUiGetToolPaletteWindow();
  // Confirms the setup itself: the host has a palette window exactly when the case loaded a
  // palette.
  ASSERT_EQ(palettes != nullptr, c.palettes);
  HWND parent = openWindow("Parent");
  HWND dialog = CreateWindowEx(0, "#32770", "Dialog", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, parent,
                               nullptr, nullptr, nullptr);
  EnableWindow(parent, FALSE); // as a modal dialog leaves its owner
  {
    // Given null, the guard has no dialog to hide and deals with the palettes alone. The dialog
    // then stays visible and its parent disabled, as the checks below expect from c.dialog being
    // false.
    QorHideDialog hide(c.dialog ? dialog : nullptr);
    if (palettes) {
      EXPECT_FALSE(IsWindowEnabled(palettes));
    }
    EXPECT_EQ(IsWindowVisible(dialog), !c.dialog);
    EXPECT_EQ(IsWindowEnabled(parent), c.dialog);
    if (c.dialog) {
      EXPECT_EQ(GetFocus(), parent);
    }
    // Disabling the dialog inside the scope tells the cases apart afterwards: a dialog the guard
    // hid is enabled again when it comes back, while one it was never given stays disabled.
    EnableWindow(dialog, FALSE);
  }
  if (palettes) {
    EXPECT_TRUE(IsWindowEnabled(palettes));
  }
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_FALSE(IsWindowEnabled(parent));
  EXPECT_EQ(IsWindowEnabled(dialog), c.dialog) << "the dialog takes input again";
  if (c.dialog) {
    EXPECT_EQ(GetFocus(), dialog);
  }
  DestroyWindow(dialog);
  DestroyWindow(parent);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorHideDialogTest,
                         ::testing::Values(QorHideDialogCase{"DialogBesidePalettes", true, true},
                                           QorHideDialogCase{"DialogWithoutPalettes", true, false},
                                           QorHideDialogCase{"PalettesOnly", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWindowGuardsTest, ADialogClosedWhileHiddenIsLeftAlone)
{
  QorShownToolPalettes shown(true);
  HWND parent = openWindow("Parent");
  HWND dialog = CreateWindowEx(0, "#32770", "Dialog", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, parent,
                               nullptr, nullptr, nullptr);
  {
    QorHideDialog hide(dialog);
    // The guard's destructor now meets a handle whose window is gone. It must not disable the
    // parent as it would for a returning dialog, yet the palettes still have to become usable.
    DestroyWindow(dialog);
  }
  EXPECT_TRUE(IsWindowEnabled(parent));
  EXPECT_TRUE(IsWindowEnabled(KyTcUiGetToolPaletteWindow()));
  DestroyWindow(parent);
}

/// The style drop's key steps the cursors and nudges the drawing view's mouse.
class QorStyleDropKeyTest : public QorUiWindowGuardsTest {
protected:
  void SetUp() override
  {
    QorUiWindowGuardsTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument();
    mView = kyedGetDrawingView();
    ASSERT_NE(mView, nullptr);
    // The pointer is put at a known place, and the moves this posts are drained so that a test
    // sees only those its own key causes.
    SetCursorPos(300, 200);
    drain();
  }
  void TearDown() override
  {
    drain();
    if (mDocument)
      kyDocManagerPtr()->closeDocument(mDocument);
    QorUiWindowGuardsTest::TearDown();
  }
  /// The mouse moves posted to the view, in client coordinates.
  std::vector<POINT> drain()
  {
    // Takes every waiting message for the view off the queue without dispatching it, and keeps the
    // positions of the mouse moves alone. Calling it also empties the queue for the next check.
    std::vector<POINT> moves;
    for (MSG msg; PeekMessage(&msg, mView, 0, 0, PM_REMOVE);)
      if (msg.message == WM_MOUSEMOVE)
        moves.push_back({GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
    return moves;
  }
  static MSG message(UINT kind, WPARAM key) { return MSG{nullptr, kind, key, 0, 0, {}}; }

  KyApDocument* mDocument = nullptr;
  HWND mView = nullptr;
};

TEST_F(QorStyleDropKeyTest, TheWatchedKeyUpStepsTheCursorAndMovesTheMouseThereAndBack)
{
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  QorStyleDropCursorCycler cycler({arrow, hand, wait});
  const QorStyleDropKeyWatcher watcher{VK_CONTROL, &cycler};
  SetCursor(arrow);
  // The same screen point that SetUp gave the pointer, turned into the view's client coordinates,
  // in which the moves arrive.
  POINT at{300, 200};
  ScreenToClient(mView, &at);
  // Each message misses the watched one in a single respect: another key going up, then the right
  // key with another kind of message, twice.
  for (const MSG& other : {message(WM_KEYUP, VK_SHIFT), message(WM_KEYDOWN, VK_CONTROL),
                           message(WM_CHAR, VK_CONTROL)}) {
    qorStyleDropKeyUp(watcher, other);
    EXPECT_EQ(GetCursor(), arrow) << other.message << " " << other.wParam;
    EXPECT_TRUE(drain().empty());
  }
  // Three key presses go once round the list: from arrow to hand, to wait, and back to arrow. Each
  // posts a move one pixel to the right and one back, so the last position is where the pointer
  // was.
  for (HCURSOR expected : {hand, wait, arrow}) {
    qorStyleDropKeyUp(watcher, message(WM_KEYUP, VK_CONTROL));
    EXPECT_EQ(GetCursor(), expected) << "the first again after the last";
    const std::vector<POINT> moves = drain();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].x, at.x + 1);
    EXPECT_EQ(moves[1].x, at.x);
    EXPECT_EQ(moves[0].y, at.y);
    EXPECT_EQ(moves[1].y, at.y);
  }
}

TEST(QorStyleDropCursorCyclerTest, WithoutCursorsNothingChanges)
{
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  // The cursor is shared by all tests in the process, so the one found here is put back at the
  // end.
  const HCURSOR before = SetCursor(hand);
  QorStyleDropCursorCycler none;
  EXPECT_EQ(none.next(), nullptr);
  EXPECT_EQ(none.current(), nullptr);
  qorStyleDropKeyUp({VK_CONTROL, nullptr}, MSG{nullptr, WM_KEYUP, VK_CONTROL, 0, 0, {}});
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(before);
}

TEST(QorStyleDropCursorCyclerTest, WithNoDrawingOpenTheKeyStillStepsTheCursor)
{
  // The test depends on no drawing view existing, so it stays outside the fixture that opens a
  // document.
  ASSERT_EQ(kyedGetDrawingView(), nullptr);
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  const HCURSOR before = SetCursor(arrow);
  QorStyleDropCursorCycler cycler({arrow, hand});
  qorStyleDropKeyUp({VK_SHIFT, &cycler}, MSG{nullptr, WM_KEYUP, VK_SHIFT, 0, 0, {}});
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(before);
}

TEST(QorUiModelessDlgRefGuardTest, OnlyReferencesToTheDialogAreCleared)
{
  // Neither object is given a window; the guard only has to compare their addresses.
  CWnd dialog, other;
  CWnd* kept = &dialog;
  CWnd* changed = &dialog;
  CWnd* alsoKept = &dialog;
  {
    QorUiModelessDlgRefGuard guard(&dialog);
    guard.addReference(&kept);
    guard.addReference(&changed);
    // The guard holds the address of the pointer, not its value, so it sees this later change when
    // its scope ends.
    changed = &other;
  }
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(changed, &other) << "changed to another dialog: left alone";
  EXPECT_EQ(alsoKept, &dialog) << "never registered";
}

TEST(QorWaitCursorTest, TheWaitCursorShowsForItsScopeAndTheOneBeforeComesBack)
{
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand, wait);
  EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), hand) << "system cursors are shared";
  const HCURSOR before = SetCursor(hand);
  {
    QorWaitCursor outer;
    EXPECT_EQ(GetCursor(), wait);
    {
      QorWaitCursor inner;
      EXPECT_EQ(GetCursor(), wait);
    }
    // The inner cursor found the wait cursor already showing and put that back. Only the outer
    // one, which found the hand, brings the hand back.
    EXPECT_EQ(GetCursor(), wait) << "each waiter puts back what it found";
  }
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(before);
}

} // namespace
