// QorUiDlgBaseTest.cpp - the family's dialog base driven as the user drives
// it: places remembered and fitted to the screen, damaged places ignored,
// roll-up and the pin, help, shared colours; and the distance box on it:
// each check kind refusing with its message and keeping the focus, "*VARIES*"
// left alone, typed-back text keeping its decimals; the folder chooser and
// the progress window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinRegistry.h"
#include "KyWinShell.h"
#include "QorEditBoxDist.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorUiDlgBase.h"
#include "QorUiDlgSmall.h"
#include "QorUiTextColors.h"
#include "QorVerbixApp.h"

namespace {

// Opens small dialogs built on QorUiDlgBase and checks where they land, what they store, which
// messages they hear and what their distance boxes accept. Modeless dialogs are driven step by
// step through act, while modal ones need their KyWinScript queued before DoModal blocks.
// LengthsDialog is the common subject, and its template id decides the settings section it uses.
// Stored settings outlive a dialog, so the order of closing, storing and reopening matters in the
// placement tests. The later tests cover text colours, the folder chooser and the progress window.
constexpr int kWidthBox = 3001;
constexpr int kDepthBox = 3002;
constexpr int kHelpButton = 57670;

/// A dialog of two lengths on the base, from the test's own templates.
class LengthsDialog : public QorUiDlgBase {
public:
  // Width accepts only values above zero and depth accepts any, which lets tests provoke a refusal
  // in one box and move on to the other. The starting value of 10 is what a refused entry must
  // leave in place.
  explicit LengthsDialog(UINT id = 300)
      : QorUiDlgBase(qorPanelsApp(), id), width("Width", QorEditBoxDist::kPositive),
        depth("Depth", QorEditBoxDist::kAny)
  {
    width.setValue(10, false);
  }
  // Destroys a window the test left open while this object is still whole. Messages sent during
  // the destruction therefore still reach the overrides below, which would no longer be called
  // once the base destructor runs.
  ~LengthsDialog() override
  {
    if (GetSafeHwnd())
      DestroyWindow();
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  // Template 300 keeps its settings under "Lengths" and any other id under "PlainLengths", so the
  // two kinds don't share a place unless they ask to. Some tests spell these names out when they
  // read the settings directly.
  void defaultSectionName(std::string& out) const override
  {
    out = getTemplateId() == 300 ? "Lengths" : "PlainLengths";
  }
  bool canRollUp() const override { return rollable; }
  // Serves both directions: UpdateData(FALSE) fills the boxes and UpdateData(TRUE) reads them.
  // Width is exchanged before depth.
  void DoDataExchange(CDataExchange* dx) override
  {
    qorDdxEditBox(dx, kWidthBox, width);
    qorDdxEditBox(dx, kDepthBox, depth);
  }
  // The message is noted before the base handles it. A message sent from within that handling is
  // therefore listed after the one that caused it, which the order checks rely on.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (heard && watched.count(message))
      heard->push_back(message);
    return QorUiDlgBase::WindowProc(message, wParam, lParam);
  }
  // The rectangle is taken first, because a modal dialog's window is gone by the time DoModal
  // returns. If a box refuses its text, the base's OnOK isn't reached and the dialog stays open.
  void OnOK() override
  {
    GetWindowRect(&placeAtEnd);
    if (UpdateData(TRUE))
      QorUiDlgBase::OnOK();
  }
  // Needs a live window. For a modal dialog that has ended, use `placeAtEnd`.
  RECT place() const
  {
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    return r;
  }
  QorEditBoxDist width, depth;
  // Off by default, so a dialog opens at full height unless a test turns this on before opening
  // it.
  bool rollable = false;
  RECT placeAtEnd = {0, 0, 0, 0};
  /// Messages of these kinds the dialog hears, in order, while `heard` is set.
  std::set<UINT> watched;
  // Points to a vector owned by the test. Set it back to null before that vector goes if the
  // dialog lives longer; while it is null, `watched` has no effect.
  std::vector<UINT>* heard = nullptr;
};

class QorUiDlgBaseTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // Help requests and beeps are counted across the whole process, so whatever earlier tests left
    // is taken away before this one starts counting.
    kyWinTakeHelpRequests();
    kyWinTakeBeeps();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Carries out one action at once on an open dialog, unlike a script, which waits for a modal
  // loop. `last` is cleared first, so the text that a failed assertion prints belongs to this
  // action.
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  /// Opens the dialog modeless and shows it as its caller would.
  static bool open(LengthsDialog& dialog)
  {
    if (!dialog.Create(dialog.getTemplateId()))
      return false;
    dialog.applyShowCmd(false);
    return true;
  }
  /// The settings key the dialog's place is kept under.
  static std::string placeKey(UINT id = 300)
  {
    // The key is asked of an open dialog, so a short-lived one is opened here and destroyed on
    // return. Tests that prepare a stored place call this first and write their values afterwards.
    LengthsDialog dialog(id);
    EXPECT_TRUE(open(dialog));
    return dialog.PixelDataKey();
  }
  // Writes only the values it is given and leaves the others under the key alone. That is how a
  // place without a width can be set up.
  static void storePlace(const std::string& key, const std::vector<std::pair<const char*, int>>& v)
  {
    HKEY k = nullptr;
    ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, key.c_str(), KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    for (const auto& value : v) {
      // Negative coordinates are stored as their 32-bit pattern: -400 becomes 4294966896, and
      // casting it back to int gives -400 again.
      const DWORD word = static_cast<DWORD>(value.second);
      kyRegSetValue(k, value.first, REG_DWORD, reinterpret_cast<const BYTE*>(&word), sizeof word);
    }
    kyRegCloseKey(k);
  }
  // Answers -1 when the key or the value is missing, so a stored -1 can't be told from nothing
  // stored.
  static int storedValue(const std::string& key, const char* name)
  {
    HKEY k = nullptr;
    if (kyRegOpenKey(HKEY_CURRENT_USER, key.c_str(), KEY_READ, &k) != ERROR_SUCCESS)
      return -1;
    DWORD value = 0, type = 0, size = sizeof value;
    const LONG status = kyRegQueryValue(k, name, &type, reinterpret_cast<BYTE*>(&value), &size);
    kyRegCloseKey(k);
    return status == ERROR_SUCCESS ? static_cast<int>(value) : -1;
  }
  QorPanelsResourceDir mResources;
  std::string last;
};

// What a stored place makes of the window: where its top-left corner lands
// (-1: where the template put it; kBack: the screen's far edge less the
// stored size).
constexpr int kBack = -2;
struct PlaceCase {
  const char* name;
  std::vector<std::pair<const char*, int>> stored;
  int x, y;
};
// A stored corner is moved only when it is off the screen. On a screen 1024 wide, X 5000 with
// width 300 lands at 1024 - 300 = 724, and X -400 lands at 0. X 900 stays, although 900 + 300 runs
// past the edge. A place without area, or without its size values, is ignored altogether.
const PlaceCase kPlaceCases[] = {
    {"nothingStored", {}, -1, -1},
    {"allZero", {{"X", 0}, {"Y", 0}, {"Width", 0}, {"Height", 0}}, -1, -1},
    {"onTheScreen", {{"X", 100}, {"Y", 120}, {"Width", 300}, {"Height", 150}}, 100, 120},
    {"rightOfTheScreen", {{"X", 5000}, {"Y", 120}, {"Width", 300}, {"Height", 150}}, kBack, 120},
    {"belowTheScreen", {{"X", 100}, {"Y", 5000}, {"Width", 300}, {"Height", 150}}, 100, kBack},
    {"leftOfTheScreen", {{"X", -400}, {"Y", 120}, {"Width", 300}, {"Height", 150}}, 0, 120},
    {"aboveTheScreen", {{"X", 100}, {"Y", -50}, {"Width", 300}, {"Height", 150}}, 100, 0},
    {"leftEdgeOnTheScreenStays",
     {{"X", 900}, {"Y", 120}, {"Width", 300}, {"Height", 150}},
     900,
     120},
    {"damagedWithoutArea", {{"X", 100}, {"Y", 120}, {"Width", 0}, {"Height", 150}}, -1, -1},
    {"damagedCutShort", {{"X", 100}, {"Y", 120}}, -1, -1},
};

class QorUiDlgBasePlaces : public QorUiDlgBaseTest,
                           public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(QorUiDlgBasePlaces, AModelessDialogOpensAtItsFittedStoredPlace)
{
  const PlaceCase& c = GetParam();
  const std::string key = placeKey();
  LengthsDialog fresh;
  ASSERT_TRUE(open(fresh));
  const RECT templatePlace = fresh.place();
  // The measuring dialog is gone before the key is cleared and filled, so the dialog under test
  // finds exactly the values of this case.
  fresh.DestroyWindow();
  kyRegDeleteKey(HKEY_CURRENT_USER, key.c_str());
  if (!c.stored.empty())
    storePlace(key, c.stored);
  LengthsDialog dialog;
  ASSERT_TRUE(open(dialog));
  const RECT r = dialog.place();
  // kBack has to be tested before the sign, because it is negative too and would otherwise be
  // taken for the template's place. The size passed in is the stored 300 by 150, not the window's
  // real size.
  const auto expected = [](int wanted, int fromTemplate, int screen, int size) {
    return wanted == kBack ? screen - size : wanted < 0 ? fromTemplate : wanted;
  };
  EXPECT_EQ(r.left, expected(c.x, templatePlace.left, GetSystemMetrics(SM_CXSCREEN), 300));
  EXPECT_EQ(r.top, expected(c.y, templatePlace.top, GetSystemMetrics(SM_CYSCREEN), 150));
  // The size stays the template's: only the place is restored by default.
  EXPECT_EQ(r.right - r.left, templatePlace.right - templatePlace.left);
}

INSTANTIATE_TEST_SUITE_P(Stored, QorUiDlgBasePlaces, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What of a stored place a modeless dialog takes back, by what it restores:
// -1 keeps the template's value.
struct RestoreCase {
  const char* name;
  bool position, size;
  int x, y, width, height;
};
// All three cases read the same stored place, 100,120 with 400 by 200. Every number here is
// therefore either one of those or -1.
const RestoreCase kRestoreCases[] = {
    {"placeOnly", true, false, 100, 120, -1, -1},
    {"sizeOnly", false, true, -1, -1, 400, 200},
    {"placeAndSize", true, true, 100, 120, 400, 200},
};

class QorUiDlgBaseRestores : public QorUiDlgBaseTest,
                             public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(QorUiDlgBaseRestores, TheDialogTakesBackWhatItRestores)
{
  const RestoreCase& c = GetParam();
  const std::string key = placeKey();
  LengthsDialog fresh;
  ASSERT_TRUE(open(fresh));
  const RECT t = fresh.place();
  fresh.DestroyWindow();
  storePlace(key, {{"X", 100}, {"Y", 120}, {"Width", 400}, {"Height", 200}});
  LengthsDialog dialog;
  // Both flags are set before the dialog opens, because opening is when the stored place is
  // applied.
  dialog.setRestorePosition(c.position);
  dialog.setRestoreSize(c.size);
  ASSERT_TRUE(open(dialog));
  const RECT r = dialog.place();
  const auto pick = [](int wanted, int fromTemplate) { return wanted < 0 ? fromTemplate : wanted; };
  EXPECT_EQ(r.left, pick(c.x, t.left));
  EXPECT_EQ(r.top, pick(c.y, t.top));
  EXPECT_EQ(r.right - r.left, pick(c.width, t.right - t.left));
  EXPECT_EQ(r.bottom - r.top, pick(c.height, t.bottom - t.top));
}

INSTANTIATE_TEST_SUITE_P(Flags, QorUiDlgBaseRestores, ::testing::ValuesIn(kRestoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgBaseTest, AMovedDialogReopensWhereItWasLeft)
{
  {
    // The inner block closes the first dialog before the second opens. Both use template 300 and
    // so the same key, and leaving through Cancel is enough to have the place remembered.
    LengthsDialog dialog;
    ASSERT_TRUE(open(dialog));
    ASSERT_TRUE(act({"window", "Lengths"})) << last;
    ASSERT_TRUE(act({"move", "40,50"})) << last;
    ASSERT_TRUE(act({"click", "Cancel"})) << last;
  }
  LengthsDialog again;
  ASSERT_TRUE(open(again));
  EXPECT_EQ(again.place().left, 40);
  EXPECT_EQ(again.place().top, 50);
}

// Dialogs of two kinds that ask for the family-wide settings share one place
// while the command module allows it; otherwise each keeps its own under its
// own name, and the dialog drops the common settings.
struct CommonSettingsCase {
  const char* name;
  int allowed;
};
const CommonSettingsCase kCommonSettingsCases[] = {{"allowed", 1}, {"refused", 0}};

class QorUiDlgBaseCommonSettings : public QorUiDlgBaseTest,
                                   public ::testing::WithParamInterface<CommonSettingsCase> {
protected:
  void TearDown() override
  {
    // The switch holds for all dialogs, so it is put back to allowed before the next test runs.
    setUseCommonDialogPosition(1, true, false);
    QorUiDlgBaseTest::TearDown();
  }
  // Compares the corner alone, since size isn't restored by default.
  static bool leftAt4050(const LengthsDialog& dialog)
  {
    const RECT r = dialog.place();
    return r.left == 40 && r.top == 50;
  }
};

TEST_P(QorUiDlgBaseCommonSettings, ThePlaceIsKeptUnderTheCommonNameOnlyWhileAllowed)
{
  const bool shared = GetParam().allowed != 0;
  // The switch is set before any dialog opens, so the first one already meets it when it reads its
  // settings.
  setUseCommonDialogPosition(GetParam().allowed, true, false);
  {
    LengthsDialog dialog;
    dialog.setUseCommonSettings(true);
    ASSERT_TRUE(open(dialog));
    ASSERT_TRUE(act({"window", "Lengths"})) << last;
    ASSERT_TRUE(act({"move", "40,50"})) << last;
    ASSERT_TRUE(act({"click", "Cancel"})) << last;
    // A dialog that asked for the common settings while they were refused must answer false here,
    // although true was set on it.
    EXPECT_EQ(dialog.getUseCommonSettings(), shared);
  }
  // The two dialogs below make opposite checks. With sharing allowed, the other kind opens at
  // 40,50 and the one that didn't ask for sharing doesn't. With sharing refused, it is the other
  // way round.
  LengthsDialog otherKind(301);
  otherKind.setUseCommonSettings(true);
  ASSERT_TRUE(open(otherKind));
  EXPECT_EQ(leftAt4050(otherKind), shared) << "the other kind opens where this one was left";
  LengthsDialog ownSettings;
  ASSERT_TRUE(open(ownSettings));
  EXPECT_EQ(leftAt4050(ownSettings), !shared) << "under the dialog's own name";
}

INSTANTIATE_TEST_SUITE_P(Switch, QorUiDlgBaseCommonSettings,
                         ::testing::ValuesIn(kCommonSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The user may stop the sharing while a sharing dialog is open: the place it
// is then closed at is its own, and the common place is left as it was.
TEST_F(QorUiDlgBaseTest, SharingStoppedWhileADialogIsOpenKeepsItsPlaceUnderItsOwnName)
{
  // A destructor does the restoring, so the switch is put back even when an ASSERT leaves the test
  // early.
  struct SharingBack {
    ~SharingBack() { setUseCommonDialogPosition(1, true, false); }
  } sharingBack;
  setUseCommonDialogPosition(1, true, false);
  {
    LengthsDialog dialog;
    dialog.setUseCommonSettings(true);
    ASSERT_TRUE(open(dialog));
    ASSERT_TRUE(act({"window", "Lengths"})) << last;
    ASSERT_TRUE(act({"move", "40,50"})) << last;
    // The switch is turned between the move and the closing click. The place must therefore go by
    // what is allowed at closing time, not by what held when the dialog opened.
    setUseCommonDialogPosition(0, true, false);
    ASSERT_TRUE(act({"click", "Cancel"})) << last;
    EXPECT_FALSE(dialog.getUseCommonSettings());
  }
  LengthsDialog ownSettings;
  ASSERT_TRUE(open(ownSettings));
  EXPECT_EQ(ownSettings.place().left, 40);
  EXPECT_EQ(ownSettings.place().top, 50);
  ownSettings.DestroyWindow();
  // Sharing is allowed again before the other kind opens. Otherwise it would look under its own
  // name and prove nothing about the common place.
  setUseCommonDialogPosition(1, true, false);
  LengthsDialog otherKind(301);
  otherKind.setUseCommonSettings(true);
  ASSERT_TRUE(open(otherKind));
  EXPECT_NE(otherKind.place().left, 40) << "nothing was kept under the common name";
}

TEST_F(QorUiDlgBaseTest, AModalDialogOpensCentredWithItsRememberedSizeWhenAsked)
{
  // The stored corner 10,10 lies far from the centre, so a modal dialog that wrongly took it would
  // be noticed. On a screen of 1024 by 768, the expected corner is (1024 - 400) / 2 = 312 and (768
  // - 200) / 2 = 284.
  storePlace(placeKey(), {{"X", 10}, {"Y", 10}, {"Width", 400}, {"Height", 200}});
  LengthsDialog modal;
  modal.setRestoreSize(true);
  KyWinScript().dialog(300).click(IDOK);
  ASSERT_EQ(modal.DoModal(), IDOK);
  const RECT& r = modal.placeAtEnd;
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 200);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 400) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 200) / 2);
}

TEST_F(QorUiDlgBaseTest, TheShowStateIsKeptOnlyForADialogWithAMinimizeBox)
{
  // Each kind is opened and closed once, so that its settings are written before they are read
  // below.
  for (const UINT id : {300u, 301u}) {
    LengthsDialog dialog(id);
    ASSERT_TRUE(open(dialog));
    ASSERT_TRUE(act({"click", "Cancel"})) << last;
  }
  // The defaults passed here are values the dialog wouldn't have stored: -1 for the show state and
  // false for the pin. Getting the default back means that nothing was written, as with ShowCmd
  // for the plain dialog.
  QorRegDefsUser withBox(nullptr, qorPanelsApp(), "Dialogs", "QorPanels40-Lengths");
  EXPECT_EQ(withBox.getInt("ShowCmd", -1), SW_SHOWNORMAL);
  EXPECT_TRUE(withBox.getBool("Pinned", false));
  QorRegDefsUser plain(nullptr, qorPanelsApp(), "Dialogs", "QorPanels40-PlainLengths");
  EXPECT_EQ(plain.getInt("ShowCmd", -1), -1);
  EXPECT_TRUE(plain.getBool("Pinned", false));
}

TEST_F(QorUiDlgBaseTest, EachDialogHasATooltipOfItsOwn)
{
  // Both dialogs stay open together, so two live window handles are compared. After closing one,
  // the system could give its handle out again.
  LengthsDialog first, second(301);
  ASSERT_TRUE(open(first));
  ASSERT_TRUE(open(second));
  ASSERT_NE(first.getToolTip()->GetSafeHwnd(), nullptr);
  EXPECT_NE(first.getToolTip()->GetSafeHwnd(), second.getToolTip()->GetSafeHwnd());
}

TEST_F(QorUiDlgBaseTest, HelpOpensTheTemplatesTopicAndF1TheFocusedControls)
{
  LengthsDialog dialog;
  ASSERT_TRUE(open(dialog));
  // The first file serves the Help button and the second serves F1 on a control. The topic number
  // is the template's id for one, 300, and the focused control's id for the other, 3001.
  qorPanelsApp()->setHelpFiles("panels.chm", "panels-context.chm");
  ASSERT_TRUE(act({"click", "Help"})) << last;
  // Typing into the box also gives it the focus, which decides the topic F1 asks for.
  ASSERT_TRUE(act({"set", std::to_string(kWidthBox), "12"})) << last;
  ASSERT_TRUE(act({"key", "F1"})) << last;
  const std::vector<std::string> expected = {"panels.chm#300", "panels-context.chm#3001"};
  EXPECT_EQ(kyWinTakeHelpRequests(), expected);
  // The help files belong to the application object, so they are emptied again for later tests.
  qorPanelsApp()->setHelpFiles("", "");
}

TEST_F(QorUiDlgBaseTest, WithoutAContextHelpFileF1OpensTheDialogsTopic)
{
  LengthsDialog dialog;
  ASSERT_TRUE(open(dialog));
  // The same steps as in the test before, with no context file. F1 now leads to topic 300 of the
  // main file, although the width box has the focus.
  qorPanelsApp()->setHelpFiles("panels.chm", "");
  ASSERT_TRUE(act({"set", std::to_string(kWidthBox), "12"})) << last;
  ASSERT_TRUE(act({"key", "F1"})) << last;
  EXPECT_EQ(kyWinTakeHelpRequests(), std::vector<std::string>{"panels.chm#300"});
  qorPanelsApp()->setHelpFiles("", "");
}

TEST_F(QorUiDlgBaseTest, DialogsShareOneTextColourTableThatGoesWithTheLast)
{
  // Neither dialog is ever opened: constructing and destroying the objects is what keeps the table
  // alive or lets it go. The final null check needs every other dialog to be gone by then.
  auto first = std::make_unique<LengthsDialog>();
  QorUiTextColors* shared = QorUiDlgBase::getTextColors();
  ASSERT_NE(shared, nullptr);
  auto second = std::make_unique<LengthsDialog>(301);
  EXPECT_EQ(QorUiDlgBase::getTextColors(), shared);
  first.reset();
  EXPECT_EQ(QorUiDlgBase::getTextColors(), shared);
  second.reset();
  EXPECT_EQ(QorUiDlgBase::getTextColors(), nullptr);
}

TEST_F(QorUiDlgBaseTest, OnlyADialogThatKeepsItsTemplatesMinimumRefusesToShrinkBelowIt)
{
  LengthsDialog dialog;
  ASSERT_TRUE(open(dialog));
  const POINT system = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "keeps" : "letsGo");
    dialog.setKeepTemplateMinSize(keep);
    // As the window system asks while the user drags a border, the
    // template's size already put in as the least.
    MINMAXINFO info{};
    info.ptMinTrackSize = {500, 400};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // A dialog that keeps its minimum leaves the 500 by 400 untouched. One that doesn't must
    // replace it with the system's own least size.
    EXPECT_EQ(info.ptMinTrackSize.x, keep ? 500 : system.x);
    EXPECT_EQ(info.ptMinTrackSize.y, keep ? 400 : system.y);
  }
}

// Roll-up --------------------------------------------------------------

class QorUiDlgBaseRollUp : public QorUiDlgBaseTest {
protected:
  // The dialog is made able to roll up before it opens, and `full` is measured before anything
  // rolls. If opening fails, gtest skips the test body, so the tests can rely on a live window.
  void SetUp() override
  {
    QorUiDlgBaseTest::SetUp();
    dialog.rollable = true;
    ASSERT_TRUE(open(dialog));
    full = dialog.place();
    ASSERT_TRUE(act({"window", "Lengths"})) << last;
  }
  // Sends the same system command the caption's pin stands for. The tests call it on a dialog that
  // opened pinned.
  void unpin() { dialog.SendMessage(WM_SYSCOMMAND, QorUiDlgBase::kPinCommand, 0); }
  int height() const { return dialog.place().bottom - dialog.place().top; }
  LengthsDialog dialog;
  RECT full{};
};

TEST_F(QorUiDlgBaseRollUp, APinnedDialogNeverRollsUp)
{
  ASSERT_TRUE(dialog.isPinned());
  ASSERT_TRUE(act({"leave"})) << last;
  // The next test shows that 800 is long enough for an unpinned dialog to roll up. Staying open
  // here is therefore due to the pin and not to a short wait.
  ASSERT_TRUE(act({"wait", "800"})) << last;
  EXPECT_FALSE(dialog.isRolledUp());
  EXPECT_EQ(height(), full.bottom - full.top);
}

TEST_F(QorUiDlgBaseRollUp, UnpinnedItRollsUpToItsCaptionKeepingItsRightEdge)
{
  // The mouse is moved away before unpinning, and the dialog then rolls up at once with no
  // waiting. The height limit of 40 leaves room for little more than a caption.
  ASSERT_TRUE(act({"leave"})) << last;
  unpin();
  ASSERT_TRUE(dialog.isRolledUp());
  const RECT rolled = dialog.place();
  EXPECT_LT(rolled.bottom - rolled.top, 40);
  EXPECT_EQ(rolled.right, full.right);
  EXPECT_EQ(rolled.top, full.top);
  // The mouse comes back: the dialog opens; it goes and the timer rolls it up again.
  ASSERT_TRUE(act({"caption", "10", "hover"})) << last;
  EXPECT_FALSE(dialog.isRolledUp());
  EXPECT_EQ(height(), full.bottom - full.top);
  ASSERT_TRUE(act({"leave"})) << last;
  ASSERT_TRUE(act({"wait", "800"})) << last;
  EXPECT_TRUE(dialog.isRolledUp());
}

TEST_F(QorUiDlgBaseRollUp, WithRollLeftItKeepsItsLeftEdge)
{
  const QorRegDefsUser settings(nullptr, qorPanelsApp(), "Dialogs", "QorPanels40-Lengths");
  // Written after the dialog has opened, so the setting has to be looked up when rolling up. It is
  // set back to 0 at the end because it outlives the test.
  ASSERT_TRUE(settings.setUInt("RollLeft", 1));
  ASSERT_TRUE(act({"leave"})) << last;
  unpin();
  ASSERT_TRUE(dialog.isRolledUp());
  EXPECT_EQ(dialog.place().left, full.left);
  settings.setUInt("RollLeft", 0);
}

TEST_F(QorUiDlgBaseRollUp, SavedWhileRolledUpItRemembersItsFullRectangle)
{
  ASSERT_TRUE(act({"leave"})) << last;
  unpin();
  ASSERT_TRUE(dialog.isRolledUp());
  // Saved while only the caption is showing. The height must still be the full one, and X must be
  // the full left edge, although the rolled-up window lines up with the right edge.
  dialog.savePosition(QorUiDlgBase::kAtCancel);
  EXPECT_EQ(storedValue(dialog.PixelDataKey(), "Height"), full.bottom - full.top);
  EXPECT_EQ(storedValue(dialog.PixelDataKey(), "X"), full.left);
}

TEST_F(QorUiDlgBaseRollUp, AClickOnThePinInTheCaptionUnpinsIt)
{
  const RECT pin = dialog.pinRect();
  ASSERT_FALSE(IsRectEmpty(&pin));
  // The click goes to the middle of the pin: one reaching from 200 to 220 is hit at 210. The
  // rectangle is checked first, because the middle of an empty one would mean nothing.
  ASSERT_TRUE(act({"caption", std::to_string((pin.left + pin.right) / 2)})) << last;
  EXPECT_FALSE(dialog.isPinned());
  ASSERT_TRUE(act({"caption", "10"})) << last; // the caption itself: no change
  EXPECT_FALSE(dialog.isPinned());
}

TEST_F(QorUiDlgBaseTest, ADialogLeftUnpinnedOpensRolledUpAndUnrollsToItsFullSize)
{
  const QorRegDefsUser settings(nullptr, qorPanelsApp(), "Dialogs", "QorPanels40-Lengths");
  ASSERT_TRUE(settings.setBool("Pinned", false));
  // This dialog isn't able to roll up, so it opens at full height despite the stored pin state and
  // gives the size to compare with.
  LengthsDialog pinned;
  ASSERT_TRUE(open(pinned));
  const RECT full = pinned.place();
  pinned.DestroyWindow();
  LengthsDialog dialog;
  dialog.rollable = true;
  // The mouse is taken away before opening, so that it doesn't lie over the dialog and hold it
  // open.
  ASSERT_TRUE(act({"leave"})) << last;
  ASSERT_TRUE(open(dialog));
  ASSERT_TRUE(act({"wait", "10"})) << last; // the re-apply message is handled
  ASSERT_TRUE(dialog.isRolledUp());
  ASSERT_TRUE(act({"window", "Lengths"})) << last;
  ASSERT_TRUE(act({"caption", "10", "hover"})) << last;
  EXPECT_FALSE(dialog.isRolledUp());
  EXPECT_EQ(dialog.place().bottom - dialog.place().top, full.bottom - full.top);
}

// The window system's messages the roll-up hears: tracking the mouse and a
// move by the caption, in their order.
struct SequenceCase {
  const char* name;
  std::vector<KyWinAction> actions;
  std::vector<UINT> expected;
};
// Moving from one control to another inside the dialog gives a second WM_SETCURSOR but no leave
// message, because the pointer is still within the dialog.
const SequenceCase kSequenceCases[] = {
    {"mouseLeavesTheTrackingDialog",
     {{"hover", "Width", "2,2"}, {"leave"}},
     {WM_SETCURSOR, WM_MOUSELEAVE}},
    {"mouseStaysInsideTheDialog",
     {{"hover", "Width", "2,2"}, {"hover", "Depth", "2,2"}},
     {WM_SETCURSOR, WM_SETCURSOR}},
    {"movedByItsCaption", {{"move", "30,40"}}, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}},
};

class QorUiDlgBaseSequences : public QorUiDlgBaseRollUp,
                              public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(QorUiDlgBaseSequences, TheDialogHearsTheMessagesInOrder)
{
  std::vector<UINT> heard;
  // Only the kinds listed here are recorded, so the expected lists needn't name the many other
  // messages a window gets.
  dialog.watched = {WM_SETCURSOR, WM_MOUSELEAVE, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE};
  dialog.heard = &heard;
  for (const KyWinAction& action : GetParam().actions)
    ASSERT_TRUE(act(action)) << last;
  // The dialog is a member of the fixture and outlives the local vector. Its closing messages must
  // not be written there any more.
  dialog.heard = nullptr;
  EXPECT_EQ(heard, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Platform, QorUiDlgBaseSequences, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The distance box ------------------------------------------------------

class QorEditBoxDistTest : public QorUiDlgBaseTest {
protected:
  void SetUp() override
  {
    QorUiDlgBaseTest::SetUp();
    // Units and precision are set before the value is given and the dialog opened, so the box
    // starts out as "10.0000". The limits in the refusal messages have four places for the same
    // reason.
    dialog.width.units = 2;
    dialog.width.precision = 4;
    dialog.width.setValue(10, false);
    ASSERT_TRUE(open(dialog));
    ASSERT_TRUE(act({"window", "Lengths"})) << last;
  }
  /// Types into the width and presses Enter; a refusal's message box is answered.
  std::string typeWidth(const std::string& text)
  {
    // The text of a message box is looked for in the standard output, so everything printed while
    // typing is caught and returned. The answer is queued before Enter, because the message box
    // would otherwise wait for one.
    testing::internal::CaptureStdout();
    KyWinScript().answer("ok");
    act({"set", std::to_string(kWidthBox), text});
    act({"key", "Enter"});
    // An accepted entry leaves the queued answer unused, so the driver is reset each time. From
    // here on the handler ignores what the driver reports, which lets a test call this again.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler([](const std::string&) {});
    return testing::internal::GetCapturedStdout();
  }
  HWND widthBox() const { return ::GetDlgItem(dialog.m_hWnd, kWidthBox); }
  LengthsDialog dialog;
};

// One entry typed into the width box under one kind of check. The range kind reads `lower` and
// `upper`, while the at-least and at-most kinds read `bound`.
struct CheckCase {
  const char* name;
  int kind;
  double lower, upper, bound;
  bool secondRange;
  const char* typed;
  const char* message; // empty: accepted
};
// Both ends of a range count as inside, so 10 and 20 pass and 20.5 doesn't. For "not zero", 1e-10
// still counts as zero while 0.001 doesn't. Kinds 5 and 6 change their wording when the bound is
// 0: -1 "cannot be negative", but 2 against a bound of 3 must be "greater or equal to 3.0000".
const CheckCase kCheckCases[] = {
    {"notNegativeTakesZero", 1, 0, 0, 0, false, "0", ""},
    {"notNegativeRefuses", 1, 0, 0, 0, false, "-0.5",
     "The value for \"Width\" cannot be negative."},
    {"notZeroRefusesWithinTolerance", 2, 0, 0, 0, false, "0.0000000001",
     "The value for \"Width\" cannot be zero."},
    {"notZeroTakesJustBeyond", 2, 0, 0, 0, false, "0.001", ""},
    {"positiveRefusesZero", 3, 0, 0, 0, false, "0",
     "The value for \"Width\" must be greater than zero."},
    {"rangeTakesItsLowerEnd", 4, 10, 20, 0, false, "10", ""},
    {"rangeTakesItsUpperEnd", 4, 10, 20, 0, false, "20", ""},
    {"rangeRefusesBeyond", 4, 10, 20, 0, false, "20.5",
     "The value for \"Width\" must lie between 10.0000 and 20.0000."},
    {"atLeastZeroRefusesNegative", 5, 0, 0, 0, false, "-1",
     "The value for \"Width\" cannot be negative."},
    {"atLeastRefusesBelow", 5, 0, 0, 3, false, "2",
     "The value for \"Width\" must be greater or equal to 3.0000."},
    {"atMostZeroRefusesPositive", 6, 0, 0, 0, false, "1",
     "The value for \"Width\" cannot be positive"},
    {"atMostRefusesAbove", 6, 0, 0, 3, false, "4",
     "The value for \"Width\" must be less or equal to 3.0000."},
    {"secondRangeRefusesInAnyKind", 0, 0, 0, 0, true, "2000000",
     "The value must lie between the limits"},
    {"notADistance", 0, 0, 0, 0, false, "abc", "The value for \"Width\" is not a valid distance."},
    {"variesWithoutAllowVaries", 0, 0, 0, 0, false, "varies",
     "The value for \"Width\" is not a valid distance."},
    {"emptyWithoutAllowEmpty", 0, 0, 0, 0, false, "", "Please enter a value for \"Width\"."},
};

class QorEditBoxDistChecks : public QorEditBoxDistTest,
                             public ::testing::WithParamInterface<CheckCase> {};

TEST_P(QorEditBoxDistChecks, EnterRefusesWithTheMessageAndKeepsTheFocus)
{
  const CheckCase& c = GetParam();
  QorEditBoxDist& box = dialog.width;
  // These settings replace the positive-only check from the constructor while the dialog is
  // already open, so they have to take effect at the next entry.
  box.checkKind = c.kind;
  box.setRange(c.lower, c.upper);
  box.setBound(c.bound);
  box.enableSecondRange(c.secondRange);
  const std::string said = typeWidth(c.typed);
  // A refusal leaves the old 10, no change mark and the focus where it was. An accepted entry
  // sends the focus on to the depth box, as Enter here doesn't close the dialog. Typing "10" over
  // a stored 10 is marked as changed too, since it isn't the shown text "10.0000".
  if (*c.message) {
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    EXPECT_EQ(GetFocus(), widthBox());
    EXPECT_DOUBLE_EQ(box.value(), 10);
    EXPECT_FALSE(box.valueChanged);
  } else {
    EXPECT_EQ(said.find("message box"), std::string::npos) << said;
    EXPECT_EQ(GetFocus(), ::GetDlgItem(dialog.m_hWnd, kDepthBox));
    EXPECT_TRUE(box.valueChanged);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorEditBoxDistChecks, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorEditBoxDistTest, ACommittedChangeIsToldToTheParentARefusedOneIsNot)
{
  constexpr UINT kChanged = WM_APP + 7;
  std::vector<UINT> heard;
  // A message number private to the application is used, so nothing else the dialog receives can
  // be mistaken for it. -4 fails the positive check and 14 passes, which leaves exactly one
  // message.
  dialog.width.notifyMessage = kChanged;
  dialog.watched = {kChanged};
  dialog.heard = &heard;
  typeWidth("-4");
  EXPECT_TRUE(heard.empty());
  typeWidth("14");
  dialog.heard = nullptr;
  EXPECT_EQ(heard, std::vector<UINT>{kChanged});
}

TEST_F(QorEditBoxDistTest, ArchitecturalFeetAndInchesAreRead)
{
  dialog.width.units = 4;
  typeWidth("10'-6 1/2\"");
  // Ten feet are 120 inches, plus 6 and a half, which makes 126.5.
  EXPECT_DOUBLE_EQ(dialog.width.value(), 126.5);
}

TEST_F(QorEditBoxDistTest, TheShownTextTypedBackKeepsEveryDecimal)
{
  // At four places the box shows 2.1235. Typing just that counts as leaving the value alone, so
  // the hidden decimals survive. A leading "!" makes the box take the typed digits as they stand.
  dialog.width.setValue(2.123456789, false);
  dialog.width.showValue(nullptr);
  typeWidth("2.1235");
  EXPECT_DOUBLE_EQ(dialog.width.value(), 2.123456789);
  EXPECT_FALSE(dialog.width.valueChanged);
  typeWidth("!2.1235");
  EXPECT_DOUBLE_EQ(dialog.width.value(), 2.1235);
  EXPECT_TRUE(dialog.width.valueChanged);
}

TEST_F(QorEditBoxDistTest, LeavingForOkOrCancelNeitherChecksNorBeeps)
{
  ASSERT_TRUE(act({"set", std::to_string(kWidthBox), "abc"})) << last;
  // The focus is moved directly, so neither button is clicked and the dialog stays open for the
  // next step. The unreadable "abc" must stay in the box, since the user is about to end the
  // dialog anyway.
  SetFocus(::GetDlgItem(dialog.m_hWnd, IDCANCEL));
  EXPECT_EQ(kyWinTakeBeeps(), 0);
  EXPECT_EQ(kyWinText(widthBox()), "abc");
  SetFocus(widthBox());
  SetFocus(::GetDlgItem(dialog.m_hWnd, IDOK));
  EXPECT_EQ(kyWinTakeBeeps(), 0);
  // Leaving for another box beeps and shows the stored value again.
  SetFocus(widthBox());
  SetFocus(::GetDlgItem(dialog.m_hWnd, kDepthBox));
  EXPECT_EQ(kyWinTakeBeeps(), 1);
  EXPECT_EQ(kyWinText(widthBox()), "10.0000");
}

TEST_F(QorUiDlgBaseTest, EscapeInABoxCancelsTheDialogWithoutCheckingOrBeeping)
{
  LengthsDialog modal;
  // The dialog is modal here, so the box objects are read after the window has gone. The value of
  // 10 is the one from the constructor.
  KyWinScript().dialog(300).set(kWidthBox, "abc").key("Escape");
  EXPECT_EQ(modal.DoModal(), IDCANCEL);
  EXPECT_EQ(kyWinTakeBeeps(), 0);
  EXPECT_DOUBLE_EQ(modal.width.value(), 10);
  EXPECT_FALSE(modal.width.valueChanged);
}

TEST_F(QorEditBoxDistTest, OkWithARefusedValueKeepsTheDialogOpenOnTheBox)
{
  ASSERT_TRUE(act({"set", std::to_string(kWidthBox), "-3"})) << last;
  testing::internal::CaptureStdout();
  // Moving the focus to OK doesn't check the box, as shown above. The refusal comes from
  // UpdateData in LengthsDialog::OnOK, so the answer must be queued before the click.
  KyWinScript().answer("ok");
  ASSERT_TRUE(act({"click", "OK"})) << last;
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("must be greater than zero"), std::string::npos) << said;
  EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
  EXPECT_EQ(GetFocus(), widthBox());
}

TEST_F(QorEditBoxDistTest, AVariesBoxLeftAloneChangesNothingOnOk)
{
  dialog.depth.allowVaries = true;
  dialog.depth.varies = true;
  dialog.depth.setValue(5, false);
  // The mark is set again after setValue, so that the box shows "*VARIES*" whatever setValue does
  // to it. The 5 behind it must come through OK unchanged.
  dialog.depth.varies = true;
  dialog.UpdateData(FALSE);
  ASSERT_EQ(kyWinText(::GetDlgItem(dialog.m_hWnd, kDepthBox)), "*VARIES*");
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_TRUE(dialog.depth.varies);
  EXPECT_FALSE(dialog.depth.isValueChanged());
  EXPECT_DOUBLE_EQ(dialog.depth.value(), 5);
}

TEST_F(QorEditBoxDistTest, AnEmptyBoxThatMayBeEmptyKeepsItsValue)
{
  dialog.width.allowEmpty = true;
  // The value can't show that the box was cleared, because it stays 10. Callers have to look at
  // `empty` for that.
  typeWidth("");
  EXPECT_TRUE(dialog.width.empty);
  EXPECT_DOUBLE_EQ(dialog.width.value(), 10);
}

// Text colours -----------------------------------------------------------

// The colour of each kind, the system's window text, shadow and the fixed ones.
struct ColourCase {
  const char* name;
  int kind;
  COLORREF expected; // kSystemText: the window text's
};
// A real colour leaves the top byte of a COLORREF zero, so this value can't clash with an expected
// one. The window text's colour is asked for at run time, because it depends on the system's
// settings.
constexpr COLORREF kSystemText = 0xFFFFFFFF;
// A COLORREF is written blue, green, red, so 0xFF0000 is blue and 0x0000FF is red. A kind the
// table doesn't know, such as 9, gets the normal colour.
const ColourCase kColourCases[] = {
    {"normal", QorUiTextColors::kNormal, kSystemText},
    {"same", QorUiTextColors::kSame, 0xFF0000},
    {"different", QorUiTextColors::kDifferent, 0x0000FF},
    {"plain", QorUiTextColors::kPlain, kSystemText},
    {"highlight", QorUiTextColors::kHighlight, 0xFF0000},
    {"unknownIsNormal", 9, kSystemText},
};

class QorUiTextColorKinds : public ::testing::TestWithParam<ColourCase> {};

TEST_P(QorUiTextColorKinds, EachKindHasItsColour)
{
  QorUiTextColors colours(true);
  const COLORREF expected =
      GetParam().expected == kSystemText ? GetSysColor(COLOR_WINDOWTEXT) : GetParam().expected;
  EXPECT_EQ(colours.textColor(GetParam().kind), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiTextColorKinds, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorUiTextColorsTest, TheDimmedColourIsTheShadowDarkerByFortyEight)
{
  QorUiTextColors colours(false);
  // Each channel is darkened by itself and stops at zero: 160 becomes 112, and 30 becomes 0.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(GetRValue(colours.dimmedColor()), std::max(0, GetRValue(shadow) - 48));
  EXPECT_EQ(GetGValue(colours.dimmedColor()), std::max(0, GetGValue(shadow) - 48));
  EXPECT_EQ(GetBValue(colours.dimmedColor()), std::max(0, GetBValue(shadow) - 48));
}

TEST(QorUiTextColorsTest, ComparedValuesAreSameWithinTheirToleranceAndDifferentBeyond)
{
  // The two differences bracket the tolerance: 5e-9 is still the same, 2e-8 no longer. With the
  // last argument false nothing is compared, so even 1.0 and 2.0 give the normal kind.
  EXPECT_EQ(QorUiTextColors::comparedKind(1.0, 1.0 + 5e-9, true), QorUiTextColors::kSame);
  EXPECT_EQ(QorUiTextColors::comparedKind(1.0, 1.0 + 2e-8, true), QorUiTextColors::kDifferent);
  EXPECT_EQ(QorUiTextColors::comparedKind(1.0, 2.0, false), QorUiTextColors::kNormal);
}

// The colour a page gives a value compared with another, for each kind of value.
struct ComparedColourCase {
  const char* name;
  // Calls the overload for one type of value and returns the colour the text had before.
  std::function<COLORREF(QorUiTextColors&, HDC)> apply;
  int kind;
};
// The first number tells drawings apart and the handle tells objects apart within one. The cases
// below change one of them at a time, and either change must make the ids differ.
const KyDbObjectId kWallId(1, KyDbHandle(0x2A));
const ComparedColourCase kComparedColourCases[] = {
    {"theSameObject",
     [](auto& c, HDC dc) { return c.applyComparedColor(dc, kWallId, kWallId, true); },
     QorUiTextColors::kSame},
    {"anotherObject",
     [](auto& c, HDC dc) {
       return c.applyComparedColor(dc, kWallId, KyDbObjectId(1, KyDbHandle(0x2B)), true);
     },
     QorUiTextColors::kDifferent},
    {"theSameHandleInAnotherDrawing",
     [](auto& c, HDC dc) {
       return c.applyComparedColor(dc, kWallId, KyDbObjectId(2, KyDbHandle(0x2A)), true);
     },
     QorUiTextColors::kDifferent},
    {"objectsNotCompared",
     [](auto& c, HDC dc) { return c.applyComparedColor(dc, kWallId, KyDbObjectId(), false); },
     QorUiTextColors::kNormal},
    {"equalIntegers", [](auto& c, HDC dc) { return c.applyComparedColor(dc, 3, 3, true); },
     QorUiTextColors::kSame},
    {"differentIntegers", [](auto& c, HDC dc) { return c.applyComparedColor(dc, 3, 4, true); },
     QorUiTextColors::kDifferent},
    {"textsDifferingInCase",
     [](auto& c, HDC dc) {
       return c.applyComparedColor(dc, std::string("Wall"), std::string("wall"), true);
     },
     QorUiTextColors::kDifferent},
    {"realsWithinTheirTolerance",
     [](auto& c, HDC dc) { return c.applyComparedColor(dc, 1.0, 1.0 + 5e-9, true); },
     QorUiTextColors::kSame},
};

class QorUiTextColorCompared : public ::testing::TestWithParam<ComparedColourCase> {};

TEST_P(QorUiTextColorCompared, TheTextTakesTheColourOfTheComparison)
{
  QorUiTextColors colours(true);
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  // An unusual colour is set first, so that getting it back shows it was read from the device and
  // not assumed.
  SetTextColor(dc, 0x123456);
  // The colour the text had is answered, so a page can put it back.
  EXPECT_EQ(GetParam().apply(colours, dc), 0x123456u);
  EXPECT_EQ(GetTextColor(dc), colours.textColor(GetParam().kind));
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Values, QorUiTextColorCompared, ::testing::ValuesIn(kComparedColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorUiTextColorsTest, ACopyTakesEveryColourAndSwitchingAnswersTheOldSetting)
{
  QorUiTextColors colours(false);
  // The first call answers the constructor's false, and the second answers the true just set.
  EXPECT_FALSE(colours.setUseSystemColors(true));
  EXPECT_TRUE(colours.setUseSystemColors(true));
  const QorUiTextColors copy = colours;
  QorUiTextColors other(false);
  other = copy;
  EXPECT_EQ(other.sameColor(), 0xFF0000u);
  // `other` was built with false, so a true here shows that assignment took over the setting as
  // well as the colours.
  EXPECT_EQ(other.setUseSystemColors(false), true);
}

// The small dialogs ------------------------------------------------------

TEST_F(QorUiDlgBaseTest, TheFolderChooserStartsAtItsFolderAndAnswersTheOneChosen)
{
  namespace fs = std::filesystem;
  const fs::path start = fs::temp_directory_path() / ("qor-folder-" + std::to_string(::getpid()));
  fs::create_directories(start / "plans");
  QorUiDlgPathBrowser browser(nullptr, "Choose a folder");
  // The path goes in with a slash at its end and must come back without one.
  browser.setInitialPath(start.string() + "/");
  KyWinScript().folder("ok");
  ASSERT_EQ(browser.DoModal(), IDOK);
  EXPECT_EQ(browser.getPath(), start.string());
  // The same browser object is run again, so each answer has to replace the one before.
  KyWinScript().folder((start / "plans").string());
  ASSERT_EQ(browser.DoModal(), IDOK);
  EXPECT_EQ(browser.getPath(), (start / "plans").string());
  KyWinScript().folder("cancel");
  EXPECT_EQ(browser.DoModal(), IDCANCEL);
  fs::remove_all(start);
}

// Where the bar stands for a value of a range of 0 to 200.
struct ProgressCase {
  const char* name;
  int value;
  int shown;
};
// The bar shows whole per cent of the range and drops fractions: 3 of 200 is 1.5 and shows 1.
// Values outside the range stop at the ends, so 300 shows 100 and -20 shows 0.
const ProgressCase kProgressCases[] = {
    {"atTheStart", 0, 0},
    {"aQuarter", 50, 25},
    {"truncatedDown", 3, 1},
    {"atTheEnd", 200, 100},
    {"pastTheEndStaysFull", 300, 100},
    {"beforeTheStartStaysEmpty", -20, 0},
};

class QorUiDlgProgress : public QorUiDlgBaseTest,
                         public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(QorUiDlgProgress, TheBarShowsTheShareDone)
{
  QorUiDlgProgressCancel progress;
  progress.setRange(200);
  ASSERT_TRUE(progress.create(nullptr));
  progress.stepTo(GetParam().value);
  // The position is asked of the bar control itself, so the test sees what the user would see and
  // not what the dialog believes.
  EXPECT_EQ(SendDlgItemMessage(progress.m_hWnd, QorUiDlgProgressCancel::kBar, PBM_GETPOS, 0, 0),
            GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Range, QorUiDlgProgress, ::testing::ValuesIn(kProgressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgBaseTest, CancelMarksTheOperationCancelledOnceWhileTheOwnerWaits)
{
  LengthsDialog owner;
  ASSERT_TRUE(open(owner));
  {
    // The owner is disabled for as long as this object lives, and the end of the block is what
    // enables it again.
    QorUiDlgProgressCancel progress;
    ASSERT_TRUE(progress.create(&owner));
    EXPECT_FALSE(owner.IsWindowEnabled());
    ASSERT_TRUE(act({"window", "Progress"})) << last;
    EXPECT_FALSE(progress.isCancelled());
    ASSERT_TRUE(act({"click", "Cancel"})) << last;
    // Asking also clears the mark, so only the first call after the click answers true. A loop
    // that needs the result more than once has to keep it. The click doesn't close the window;
    // that is left to the operation's code.
    EXPECT_TRUE(progress.isCancelled());
    EXPECT_FALSE(progress.isCancelled());
    EXPECT_TRUE(::IsWindow(progress.m_hWnd));
  }
  EXPECT_TRUE(owner.IsWindowEnabled());
}

} // namespace
