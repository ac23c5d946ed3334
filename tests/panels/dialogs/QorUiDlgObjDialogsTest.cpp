// QorUiDlgObjDialogsTest.cpp - the create and modify dialogs driven as the
// user drives them beside a waiting prompt: apply modes read by the prompt
// after each "DBOX", a refused value keeping the dialog open, drawings kept
// from switching while a dialog lives, Cancel ending the prompt by Escapes;
// and the floating viewer through a recording double of the viewer window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbLine.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdTestInput.h"
#include "KyEdTextCmdLine.h"
#include "KyGiRecorder.h"
#include "KyUiHostWindows.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinShell.h"
#include "QorCoreServices.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorEditBoxDist.h"
#include "QorGsViewer.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorUiDlgFloatingViewer.h"
#include "QorUiDlgObjDialogs.h"
#include "QorVerbixApp.h"

namespace {

// The width box in the test's templates. Both dialogs bind it to their width, and the scripts
// address it by this number.
constexpr int kObjTestWidthBox = 3001;

/// What the viewer double was asked, in order.
using QorViewerCalls = std::vector<std::string>;

/// The view of the viewer double: records each call.
class QorRecordingView : public QorUiFloatingView {
public:
  // Holds a reference to the caller's list, which must therefore outlive the view.
  explicit QorRecordingView(QorViewerCalls& calls) : mCalls(calls) {}
  void setBatchMode(int on) override { mCalls.push_back("batch " + std::to_string(on)); }
  // The code is kept as well as recorded, because the dialog reads the direction back from the
  // view when a viewer goes away and opens the next one from it.
  void setViewDirection(int code) override
  {
    direction = code;
    mCalls.push_back("direction " + std::to_string(code));
  }
  int viewDirection() const override { return direction; }
  void setDisplayConfiguration(KyDbObjectId id) override
  {
    mCalls.push_back("configuration " + id.text());
  }
  void updateView() override { mCalls.push_back("update"); }
  void syncViews() override { mCalls.push_back("sync"); }
  void zoomExtents() override { mCalls.push_back("zoom"); }
  int direction = 2;

private:
  QorViewerCalls& mCalls;
};

/// A viewer window of its own that the user may close, telling its owner.
class QorRecordingViewer : public QorUiFloatingViewerWindow {
public:
  // The window and its view write to one list, so the tests can check the order of calls across
  // both.
  QorRecordingViewer(QorViewerCalls& calls, std::string config)
      : mCalls(calls), mView(calls), mConfig(std::move(config))
  {
  }
  // The word is recorded even if no window was made. The IsWindow check covers a viewer whose
  // create was refused and a window that is already gone.
  ~QorRecordingViewer() override
  {
    mCalls.push_back("destroyed");
    if (IsWindow(mWindow))
      DestroyWindow(mWindow);
  }
  // The position, size and flags are written down before the refusal, so a test sees what was
  // asked for in either case. The tests read 0,0 0x0 as no stored place being used.
  bool create(const int rect[4], UINT flags) override
  {
    mCalls.push_back("create " + std::to_string(rect[0]) + "," + std::to_string(rect[1]) + " " +
                     std::to_string(rect[2]) + "x" + std::to_string(rect[3]) + " flags " +
                     std::to_string(flags));
    if (refuseCreate)
      return false;
    // Made without WS_VISIBLE, so the window stays hidden until the dialog shows it.
    mWindow = CreateWindowEx(0, "Static", "Viewer", WS_POPUP, rect[0], rect[1], rect[2], rect[3],
                             nullptr, nullptr, nullptr, nullptr);
    return mWindow != nullptr;
  }
  void setOwnerWindow(HWND owner) override { mOwner = owner; }
  std::string configName() const override { return mConfig; }
  QorUiFloatingView* view() override { return &mView; }
  HWND window() const override { return mWindow; }
  /// The user closes the viewer from direction 5 and configuration "Plan":
  /// it tells its owner and goes.
  void closeByUser()
  {
    // What the dialog takes over on the notification is filled in first. The rectangle is given by
    // its corners: 30,40 to 230,190 is a viewer at 30,40 of 200x150, which is what the next create
    // call shows.
    QorUiFloatingViewerLastState& last = qorFloatingViewerLastState();
    last.direction = 5;
    last.configName = "Plan";
    last.placement.rcNormalPosition = {30, 40, 230, 190};
    // Copied to a local because mOwner is gone after the delete.
    const HWND owner = mOwner;
    // The viewer is already destroyed when the owner hears of it, so on a notification with 1 the
    // dialog may drop its pointer but must not delete or call the viewer. This needs a viewer made
    // on the heap, as the maker in the fixture does.
    delete this;
    SendMessage(owner, kQorViewerNotify, 1, 0);
  }
  HWND owner() const { return mOwner; }
  /// A viewer whose window can't be made.
  bool refuseCreate = false;

private:
  QorViewerCalls& mCalls;
  QorRecordingView mView;
  std::string mConfig;
  HWND mWindow = nullptr;
  HWND mOwner = nullptr;
};

/// A modify dialog of one width from the test's template.
class QorTestModifyDialog : public QorUiDlgObjModify {
public:
  // The width starts at 10 and takes positive values alone, so -4 is refused and the tests can
  // tell that 10 was kept.
  explicit QorTestModifyDialog(const KyDbObjectIdArray& ids = {})
      : QorUiDlgObjModify(qorPanelsApp(), 401, ids), width("Width", QorEditBoxDist::kPositive)
  {
    width.setValue(10, false);
  }
  // Points the lookup of the dialog's template at the test's own resource module.
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  // The word under which the dialog's own settings are stored; qorTestModifySettings below uses
  // the same one.
  void defaultSectionName(std::string& out) const override { out = "TestModify"; }
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgObjModify::DoDataExchange(dx);
    qorDdxEditBox(dx, kObjTestWidthBox, width);
  }
  // Notes whether the viewer can be seen during the pick, since it is back again by the time the
  // click on Pick returns. The answer 1 means that the user picked; with the default 2 the dialog
  // doesn't reload.
  int pickInDrawing() override
  {
    const QorUiFloatingViewerWindow* viewer = getViewer();
    viewerSeenWhilePicking = viewer && ::IsWindowVisible(viewer->window());
    return pickAnswer;
  }
  /// The width goes to each line as its colour, so the drawing shows what was applied.
  void applyToObject(KyDbObject* object) override
  {
    // Counts objects of all kinds, but colours just drawing entities: a width of 3 becomes colour
    // index 3.
    ++appliedTo;
    if (auto* entity = dynamic_cast<KyDbEntity*>(object))
      entity->setColorIndex(static_cast<int>(width.value()));
  }
  void loadFromObject(KyDbObject*) override { ++loadedFrom; }
  /// What the palette answers; below 0 the base's own answer.
  int editInPropertyPalette() override
  {
    return paletteAnswer < 0 ? QorUiDlgObjModify::editInPropertyPalette() : paletteAnswer;
  }
  QorEditBoxDist width;
  int pickAnswer = 2;
  int paletteAnswer = -1;
  int appliedTo = 0;
  int loadedFrom = 0;
  bool viewerSeenWhilePicking = false;
};

/// A create dialog of one width, whose prompt side is recorded.
class QorTestCreateDialog : public QorUiDlgObjCreate {
public:
  // The 7 is the owner number that getOwner gives back.
  QorTestCreateDialog()
      : QorUiDlgObjCreate(qorPanelsApp(), 400, 7), width("Width", QorEditBoxDist::kPositive)
  {
    width.setValue(10, false);
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  void defaultSectionName(std::string& out) const override { out = "TestCreate"; }
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgObjCreate::DoDataExchange(dx);
    qorDdxEditBox(dx, kObjTestWidthBox, width);
  }
  // This and the two methods below record the order in which the dialog calls on its prompt. calls
  // is null until openCreate points it at the fixture's list, so a dialog that is to be opened
  // must come from there.
  void loadFromPrompt() override { calls->push_back("load"); }
  void applyToPrompt() override { calls->push_back("apply"); }
  int pickInDrawing() override
  {
    calls->push_back("pick");
    return pickAnswer;
  }
  QorEditBoxDist width;
  int pickAnswer = 2;
  std::vector<std::string>* calls = nullptr;
};

// Opens the dialogs modelessly and acts on them one step at a time, so a test can look at the
// prompt's queue, the windows and the viewer between two steps. A dialog deletes itself when
// closed, which is why the fixture keeps window handles and not pointers to the dialogs.
class QorUiDlgObjDialogsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    // The maker may hold a pointer to this fixture, so it is taken away first.
    qorSetFloatingViewerMaker(nullptr);
    // Dialogs a test left open are destroyed while the driver, the document and the recording
    // lists still exist. The IsWindow check passes over those already closed or not opened.
    for (HWND dialog : {mModify, mCreate})
      if (IsWindow(dialog))
        DestroyWindow(dialog);
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Performs the action now instead of queueing it. A test selects the dialog with a window action
  // before it clicks, and again after a viewer came to the front. The member last holds the reason
  // of the latest failure for the assertion to print.
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  /// Opens a modify dialog as its prompt does; `before` sets it up before it opens.
  QorTestModifyDialog* openModify(const KyDbObjectIdArray& ids = {},
                                  const std::function<void(QorTestModifyDialog&)>& before = {})
  {
    // Made with new and not held by the fixture, because the dialog deletes itself when its window
    // is closed.
    auto* dialog = new QorTestModifyDialog(ids);
    // Has to run before createModeless, because opening reads the stored viewer settings and may
    // create the viewer at once.
    if (before)
      before(*dialog);
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the modify dialog did not open";
      return nullptr;
    }
    dialog->ShowWindow(SW_SHOW);
    // Kept because IsWindow can be asked of the handle even after the dialog object is gone.
    mModify = dialog->m_hWnd;
    return dialog;
  }
  QorTestCreateDialog* openCreate()
  {
    auto* dialog = new QorTestCreateDialog;
    // Set before the dialog opens, so no prompt call can meet the null pointer.
    dialog->calls = &promptCalls;
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the create dialog did not open";
      return nullptr;
    }
    dialog->ShowWindow(SW_SHOW);
    mCreate = dialog->m_hWnd;
    return dialog;
  }
  /// The prompt woke up: what was queued for it ("DBOX" and a line end, or nothing).
  std::string wakeUp() const
  {
    // Takes the text out of the queue, so a second DBOX has to come from a second wake-up.
    return mDocument->hasQueuedText() ? mDocument->takeQueuedText() : std::string();
  }
  // Each viewer the dialog asks for becomes a recording one. The maker hands over ownership, so
  // madeViewer is a plain pointer to the latest viewer and may be used just while that viewer is
  // open.
  void useViewerDouble(bool refuseCreate = false)
  {
    qorSetFloatingViewerMaker([this, refuseCreate](CWnd*, const std::string& config) {
      auto viewer = std::make_unique<QorRecordingViewer>(viewerCalls, config);
      viewer->refuseCreate = refuseCreate;
      viewerConfigs.push_back(config);
      madeViewer = viewer.get();
      return viewer;
    });
  }
  static bool toggleEnabled(HWND dialog)
  {
    return IsWindowEnabled(GetDlgItem(dialog, kQorObjViewerToggle)) != FALSE;
  }
  static bool toggleChecked(HWND dialog)
  {
    return IsDlgButtonChecked(dialog, kQorObjViewerToggle) == BST_CHECKED;
  }

  QorPanelsResourceDir mResources;
  std::string last;
  HWND mModify = nullptr;
  HWND mCreate = nullptr;
  std::vector<std::string> promptCalls;
  QorViewerCalls viewerCalls;
  /// The configuration each viewer was made with, in order.
  std::vector<std::string> viewerConfigs;
  QorRecordingViewer* madeViewer = nullptr;
};

// The prompt beside a modify dialog -----------------------------------

TEST_F(QorUiDlgObjDialogsTest, TheModifyPromptReadsApplyModeTwoAfterApplyAndZeroAfterOk)
{
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  // The mode is shared with the dialog, so it can be read after OK has closed and deleted it. It
  // goes from -1, before a button is pressed, to 2 on Apply and 0 on OK.
  const std::shared_ptr<const int> mode = dialog->applyModeHandle();
  EXPECT_EQ(*mode, -1);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"set", std::to_string(kObjTestWidthBox), "25"})) << last;
  ASSERT_TRUE(act({"click", "Apply"})) << last;
  EXPECT_EQ(wakeUp(), "DBOX\n");
  EXPECT_EQ(*mode, 2);
  EXPECT_DOUBLE_EQ(dialog->width.value(), 25);
  EXPECT_FALSE(dialog->isModified());
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_EQ(wakeUp(), "DBOX\n");
  EXPECT_EQ(*mode, 0);
  // OK closed the dialog, which deleted itself.
  EXPECT_FALSE(IsWindow(mModify));
}

struct QorObjRefusalCase {
  const char* name;
  const char* button;
};
const QorObjRefusalCase kObjRefusalCases[] = {{"onOk", "OK"}, {"onApply", "Apply"}};

class QorUiDlgObjRefusals : public QorUiDlgObjDialogsTest,
                            public ::testing::WithParamInterface<QorObjRefusalCase> {};

// The refusal has to come before anything is passed on: the width stays 10, the mode stays -1 and
// no DBOX is queued. The test runs once with OK, which must not close the dialog, and once with
// Apply.
TEST_P(QorUiDlgObjRefusals, AnInvalidValueKeepsTheDialogOpenAndTheModeUnchanged)
{
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  const std::shared_ptr<const int> mode = dialog->applyModeHandle();
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"set", std::to_string(kObjTestWidthBox), "-4"})) << last;
  // Queued before the click, because the message box waits for its answer while the click is still
  // being handled.
  KyWinScript().answer("ok");
  ASSERT_TRUE(act({"click", GetParam().button})) << last;
  EXPECT_TRUE(IsWindow(mModify));
  EXPECT_EQ(*mode, -1);
  EXPECT_EQ(wakeUp(), "");
  EXPECT_DOUBLE_EQ(dialog->width.value(), 10);
}

INSTANTIATE_TEST_SUITE_P(Pressed, QorUiDlgObjRefusals, ::testing::ValuesIn(kObjRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Select wakes the prompt in the same way as Apply, and the prompt tells them apart by the mode, 3
// against 2.
TEST_F(QorUiDlgObjDialogsTest, TheModifyDialogsOwnActionIsModeThree)
{
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Select"})) << last;
  EXPECT_EQ(wakeUp(), "DBOX\n");
  EXPECT_EQ(dialog->getApplyMode(), 3);
}

// The button follows the modified state in both directions: typing switches it on, and
// setModified(false) switches it off without a click.
TEST_F(QorUiDlgObjDialogsTest, ApplyIsEnabledOnlyWhileTheDialogIsModified)
{
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  HWND apply = GetDlgItem(mModify, kQorObjApplyButton);
  EXPECT_FALSE(IsWindowEnabled(apply));
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  // Typing in a box marks its modify dialog modified.
  ASSERT_TRUE(act({"set", std::to_string(kObjTestWidthBox), "3"})) << last;
  EXPECT_TRUE(dialog->isModified());
  EXPECT_TRUE(IsWindowEnabled(apply));
  dialog->setModified(false);
  EXPECT_FALSE(IsWindowEnabled(apply));
}

// The list holds one null id, so nothing is applied or loaded whichever way the pick ends. With
// the answer 2 the dialog stays unmodified; with 1 it becomes modified, even though the load count
// is 0.
TEST_F(QorUiDlgObjDialogsTest, APickAppliesToTheObjectsItCanOpenAndReloadsWhenThePickCame)
{
  const KyDbObjectIdArray ids = {KyDbObjectId()};
  QorTestModifyDialog* dialog = openModify(ids);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Pick"})) << last;
  // The null id can't be opened: it is skipped.
  EXPECT_EQ(dialog->appliedTo, 0);
  EXPECT_EQ(dialog->getApplyCount(), 0);
  EXPECT_FALSE(dialog->isModified());
  dialog->pickAnswer = 1;
  ASSERT_TRUE(act({"click", "Pick"})) << last;
  EXPECT_EQ(dialog->getLoadCount(), 0);
  EXPECT_TRUE(dialog->isModified());
}

TEST_F(QorUiDlgObjDialogsTest, OnlyObjectsThePaletteTookAreReadAnew)
{
  // The answer -1 falls through to the base class, which gives 0, and 0 leaves the dialog modified
  // with nothing loaded. With 1 the one line is loaded again and the modified mark is cleared.
  const struct {
    const char* name;
    int paletteAnswer;
    int answer, loadedFrom;
    bool modified;
  } cases[] = {{"the base hands nothing to the palette", -1, 0, 0, true},
               {"the palette refused them", 0, 0, 0, true},
               {"the palette took them", 1, 1, 1, false}};
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToCurrentSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)), line),
            Kymo::eOk);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorTestModifyDialog* dialog = openModify({line});
    ASSERT_NE(dialog, nullptr);
    dialog->paletteAnswer = c.paletteAnswer;
    dialog->setModified(true);
    // Drops whatever was loaded while opening, so the count is that of editOnPalette alone.
    dialog->loadedFrom = 0;
    EXPECT_EQ(dialog->editOnPalette(), c.answer);
    EXPECT_EQ(dialog->loadedFrom, c.loadedFrom);
    EXPECT_EQ(dialog->isModified(), c.modified);
    // Each round opens a dialog of its own and mModify remembers just the latest, so TearDown
    // would not reach the earlier ones.
    dialog->DestroyWindow();
  }
}

// Document switching and the drawing view -------------------------------

TEST_F(QorUiDlgObjDialogsTest, DrawingsCannotBeSwitchedWhileADialogLives)
{
  EXPECT_TRUE(kyDocManagerPtr()->isDocumentActivationEnabled());
  QorTestModifyDialog* modify = openModify();
  ASSERT_NE(modify, nullptr);
  // With two dialogs open, closing the first must not allow switching yet. The permission returns
  // with the last one, here closed by OK where the other was closed by Cancel.
  QorTestCreateDialog* create = openCreate();
  ASSERT_NE(create, nullptr);
  EXPECT_FALSE(kyDocManagerPtr()->isDocumentActivationEnabled());
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;
  // One dialog still lives.
  EXPECT_FALSE(kyDocManagerPtr()->isDocumentActivationEnabled());
  ASSERT_TRUE(act({"window", "New box"})) << last;
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_TRUE(kyDocManagerPtr()->isDocumentActivationEnabled());
}

TEST_F(QorUiDlgObjDialogsTest, TheDialogsLiveUnderTheDrawingView)
{
  ASSERT_NE(openModify(), nullptr);
  const HWND owner = GetWindow(mModify, GW_OWNER);
  const HWND view = kyedGetKymoQdfView();
  // Windows gives an owned window a top-level owner: if the view is a child window, the owner
  // becomes the top-level window that contains it, which the IsChild half accepts.
  EXPECT_TRUE(owner == view || IsChild(owner, view)) << "owner " << owner << " view " << view;
}

// Cancel ends the waiting prompt ----------------------------------------

/// Counts the Escapes the command-line window hears, then lets it handle them.
WNDPROC gQorObjTestCmdLineProc = nullptr;
// Global because a window procedure is a plain function without an object; SetUp sets it back to
// 0.
int gQorObjTestEscapes = 0;
LRESULT CALLBACK qorObjTestCountEscapes(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CHAR && wParam == VK_ESCAPE)
    ++gQorObjTestEscapes;
  // Passing the messages on keeps the command line working, so the counted Escapes still end the
  // prompt.
  return CallWindowProc(gQorObjTestCmdLineProc, window, message, wParam, lParam);
}

class QorUiDlgObjCancel : public QorUiDlgObjDialogsTest {
protected:
  void SetUp() override
  {
    QorUiDlgObjDialogsTest::SetUp();
    gQorObjTestEscapes = 0;
    // SetWindowLongPtr returns the procedure it replaces, which is kept both for forwarding and
    // for putting it back in TearDown.
    gQorObjTestCmdLineProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(kyedGetKymoTextCmdLine(), GWLP_WNDPROC,
                         reinterpret_cast<LONG_PTR>(qorObjTestCountEscapes)));
    // Without a running command Cancel sends no Escape, so the prompt is run as a command of its
    // own.
    ASSERT_EQ(kyedRegCmds()->addCommand("QORTESTDIALOGS", "QORTESTPROMPT", "QORTESTPROMPT", 0,
                                        [this] { prompt(); }),
              Kymo::eOk);
  }
  void TearDown() override
  {
    // The command's body points to this fixture, so the command must be gone before the fixture
    // is.
    kyedRegCmds()->removeGroup("QORTESTDIALOGS");
    SetWindowLongPtr(kyedGetKymoTextCmdLine(), GWLP_WNDPROC,
                     reinterpret_cast<LONG_PTR>(gQorObjTestCmdLineProc));
    QorUiDlgObjDialogsTest::TearDown();
  }
  /// The prompt opens the dialog, the user acts, then the prompt asks for a text.
  void prompt()
  {
    if (useCreate)
      ASSERT_NE(openCreate(), nullptr);
    else
      ASSERT_NE(openModify(), nullptr);
    ASSERT_TRUE(act({"window", useCreate ? "New box" : "Change boxes"})) << last;
    // Cancel is clicked before the text is asked for, so its effect has to last until
    // kyedGetString starts and make that return a cancel.
    ASSERT_TRUE(act({"click", "Cancel"})) << last;
    std::string text;
    answered = kyedGetString(0, "\nText: ", text);
  }
  bool useCreate = false;
  int answered = 0;
};

TEST_F(QorUiDlgObjCancel, CancelOfAModifyDialogSendsAtMostFiveEscapesAndEndsThePrompt)
{
  // An answer that is ready but must stay unread: the one line left afterwards shows that the
  // Escapes ended the prompt and not the input.
  KyEdTestInput input({"typed ahead"});
  kyedRegCmds()->run(*kyedRegCmds()->lookupCmd("QORTESTPROMPT"));
  EXPECT_EQ(gQorObjTestEscapes, 5);
  EXPECT_EQ(answered, kKyEdCancel);
  EXPECT_EQ(input.left(), 1u);
}

// The dialog is opened outside a command, so there is no prompt to end, but it still has to close.
TEST_F(QorUiDlgObjCancel, CancelWithNoCommandRunningSendsNoEscape)
{
  ASSERT_NE(openModify(), nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;
  EXPECT_EQ(gQorObjTestEscapes, 0);
  EXPECT_FALSE(IsWindow(mModify));
}

TEST_F(QorUiDlgObjCancel, CancelOfACreateDialogEndsThePrompt)
{
  useCreate = true;
  KyEdTestInput input({"typed ahead"});
  kyedRegCmds()->run(*kyedRegCmds()->lookupCmd("QORTESTPROMPT"));
  EXPECT_EQ(answered, kKyEdCancel);
  EXPECT_FALSE(IsWindow(mCreate));
}

// The create dialog -------------------------------------------------------

struct QorCreateModeCase {
  const char* name;
  const char* button;
  int mode;
};
// The three buttons queue the same DBOX, so the mode is what tells the prompt which one was
// pressed.
const QorCreateModeCase kCreateModeCases[] = {
    {"place", "Place", 1}, {"match", "Match", 2}, {"ok", "OK", 0}};

class QorUiDlgObjCreateModes : public QorUiDlgObjDialogsTest,
                               public ::testing::WithParamInterface<QorCreateModeCase> {};

TEST_P(QorUiDlgObjCreateModes, EachButtonWakesThePromptWithItsMode)
{
  QorTestCreateDialog* dialog = openCreate();
  ASSERT_NE(dialog, nullptr);
  // Taken before the click, since OK closes the dialog and the mode is read afterwards.
  const std::shared_ptr<const int> mode = dialog->applyModeHandle();
  ASSERT_TRUE(act({"window", "New box"})) << last;
  ASSERT_TRUE(act({"click", GetParam().button})) << last;
  EXPECT_EQ(wakeUp(), "DBOX\n");
  EXPECT_EQ(*mode, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QorUiDlgObjCreateModes, ::testing::ValuesIn(kCreateModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgObjDialogsTest, APickInTheCreateDialogReloadsOnlyWhenTheUserPicked)
{
  QorTestCreateDialog* dialog = openCreate();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "New box"})) << last;
  ASSERT_TRUE(act({"click", "Pick"})) << last;
  dialog->pickAnswer = 1;
  ASSERT_TRUE(act({"click", "Pick"})) << last;
  // Both picks apply the values first, so the prompt works with what the dialog shows. The first
  // answers 2 and stops there; the second answers 1 and is followed by a load.
  const std::vector<std::string> expected = {"apply", "pick", "apply", "pick", "load"};
  EXPECT_EQ(promptCalls, expected);
  EXPECT_EQ(dialog->getOwner(), 7);
}

using QorUiDlgObjDeathTest = QorUiDlgObjDialogsTest;

// GoogleTest runs each statement in a child process, and the threadsafe style starts the test
// program anew for it instead of going on from a plain fork. A suite whose name ends in DeathTest
// is run ahead of the others. The expected text is a regular expression, hence the escaped
// brackets.
TEST_F(QorUiDlgObjDeathTest, DoModalStopsTheHost)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        QorTestModifyDialog dialog;
        dialog.DoModal();
      },
      "QorUiDlgObjModify::DoModal\\(\\) call is illegal!");
  EXPECT_DEATH(
      {
        QorTestCreateDialog dialog;
        dialog.DoModal();
      },
      "QorUiDlgObjCreate::DoModal\\(\\) call is illegal!");
}

// The floating viewer -----------------------------------------------------

TEST_F(QorUiDlgObjDialogsTest, WithoutAViewerTheToggleIsDisabled)
{
  // The viewer module registered none.
  qorSetFloatingViewerMaker(nullptr);
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->getViewerEnabled());
  EXPECT_FALSE(toggleEnabled(mModify));
  // Showing the viewer from code has to come to nothing as well, not just a click on the disabled
  // toggle.
  dialog->showViewer(true);
  EXPECT_FALSE(dialog->isViewerShown());
  EXPECT_EQ(dialog->getViewer(), nullptr);
}

TEST_F(QorUiDlgObjDialogsTest, TheToggleOpensTheRealFloatingViewer)
{
  // Registers the real viewer window in place of a double; TearDown takes it away again.
  qorRegisterFloatingViewer();
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  // The cast shows that the real viewer window was made. The pointer is not used after OnCancel,
  // by which the dialog lets go of the viewer.
  auto* viewer = dynamic_cast<QorUiDlgFloatingViewer*>(dialog->getViewer());
  ASSERT_NE(viewer, nullptr);
  EXPECT_NE(viewer->view(), nullptr);
  EXPECT_EQ(viewer->viewer()->viewDirection(), dialog->getViewDirection());
  // The user closes it: the dialog lets go and unchecks its toggle.
  viewer->OnCancel();
  EXPECT_EQ(dialog->getViewer(), nullptr);
  EXPECT_FALSE(toggleChecked(mModify));
}

// The call lists are compared whole, so an extra redraw or zoom fails the test too. The zoom
// belongs to opening; a later request for content leaves the user's zoom alone.
TEST_F(QorUiDlgObjDialogsTest, TheToggleOpensTheViewerWhichIsFilledAndZoomed)
{
  useViewerDouble();
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(toggleEnabled(mModify));
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_NE(madeViewer, nullptr);
  EXPECT_TRUE(dialog->isViewerShown());
  EXPECT_EQ(madeViewer->owner(), mModify);
  // A new viewer is turned to the dialog's direction while its updates are held back.
  const QorViewerCalls opened = {
      "create 0,0 0x0 flags 4", "batch 1", "direction 2", "update", "zoom", "sync", "batch 0"};
  EXPECT_EQ(viewerCalls, opened);
  viewerCalls.clear();
  // The viewer asks for its content: refreshed without zooming.
  SendMessage(mModify, kQorViewerNotify, 0, 0);
  EXPECT_EQ(viewerCalls, (QorViewerCalls{"update", "sync"}));
  viewerCalls.clear();
  // The viewer came to the front: the user goes back to the dialog.
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  EXPECT_EQ(viewerCalls, QorViewerCalls{"destroyed"});
  EXPECT_EQ(dialog->getViewer(), nullptr);
  EXPECT_FALSE(toggleChecked(mModify));
}

// The viewer is hidden and shown again rather than closed, so madeViewer is still valid after the
// pick and its window can be asked once more.
TEST_F(QorUiDlgObjDialogsTest, TheViewerStepsAsideWhileTheUserPicksAndComesBack)
{
  useViewerDouble();
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_NE(madeViewer, nullptr);
  ASSERT_TRUE(::IsWindowVisible(madeViewer->window()));
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Pick"})) << last;
  EXPECT_FALSE(dialog->viewerSeenWhilePicking);
  EXPECT_TRUE(::IsWindowVisible(madeViewer->window()));
}

TEST_F(QorUiDlgObjDialogsTest, AViewerThatCantOpenLeavesTheToggleUnchecked)
{
  // This double is made but refuses in create, so the dialog has to discard it and bring the
  // toggle back in line.
  useViewerDouble(true);
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  EXPECT_FALSE(dialog->isViewerShown());
  EXPECT_EQ(dialog->getViewer(), nullptr);
  EXPECT_FALSE(toggleChecked(mModify));
}

// closeByUser leaves direction 5, Plan and a rectangle in the shared last state and then notifies
// the dialog, which takes them over. The next viewer is therefore asked for at 30,40 with 200x150
// and turned to 5 instead of the starting 2.
TEST_F(QorUiDlgObjDialogsTest, ClosingTheViewerUnchecksTheToggleAndKeepsItsLastState)
{
  useViewerDouble();
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_TRUE(toggleChecked(mModify));
  ASSERT_NE(madeViewer, nullptr);
  madeViewer->closeByUser();
  EXPECT_FALSE(toggleChecked(mModify));
  EXPECT_FALSE(dialog->isViewerShown());
  EXPECT_EQ(dialog->getViewer(), nullptr);
  EXPECT_EQ(dialog->getViewDirection(), 5);
  EXPECT_EQ(dialog->getConfigName(), "Plan");
  // The next viewer opens where the last was left, from its direction.
  viewerCalls.clear();
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_FALSE(viewerCalls.empty());
  EXPECT_EQ(viewerCalls.front(), "create 30,40 200x150 flags 4");
  EXPECT_NE(std::find(viewerCalls.begin(), viewerCalls.end(), "direction 5"), viewerCalls.end());
}

// The viewer is moved and turned through its own window and view, without telling the dialog, so
// the dialog has to read both from the viewer as it closes. The second dialog then opens its
// viewer without a click.
TEST_F(QorUiDlgObjDialogsTest, AViewerLeftOpenOpensAgainAtOnceWhereItWas)
{
  useViewerDouble();
  {
    QorTestModifyDialog* dialog = openModify();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(act({"window", "Change boxes"})) << last;
    ASSERT_TRUE(act({"click", "Viewer"})) << last;
    ASSERT_NE(madeViewer, nullptr);
    SetWindowPos(madeViewer->window(), nullptr, 60, 70, 250, 180, SWP_NOZORDER);
    madeViewer->view()->setViewDirection(4);
    ASSERT_TRUE(act({"window", "Change boxes"})) << last;
    ASSERT_TRUE(act({"click", "Cancel"})) << last;
  }
  viewerCalls.clear();
  // The first viewer belonged to the dialog that has closed, so its pointer is not to be used
  // again.
  madeViewer = nullptr;
  QorTestModifyDialog* again = openModify();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getViewDirection(), 4);
  EXPECT_TRUE(toggleChecked(mModify));
  ASSERT_FALSE(viewerCalls.empty());
  EXPECT_EQ(viewerCalls.front(), "create 60,70 250x180 flags 4");
}

TEST_F(QorUiDlgObjDialogsTest, ADamagedStoredViewerPlaceIsIgnored)
{
  useViewerDouble();
  WINDOWPLACEMENT damaged{};
  // left and right are both 80, so the width is 0. Storing it succeeds, which leaves it to the
  // dialog to notice this on reading and ask for 0,0 0x0.
  damaged.rcNormalPosition = {80, 90, 80, 200}; // no width
  const QorRegDefsUi settings(mDocument->database(), qorPanelsApp(), "TestModify");
  ASSERT_TRUE(settings.setWindowPlacement("ViewerPos", damaged));
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_FALSE(viewerCalls.empty());
  EXPECT_EQ(viewerCalls.front(), "create 0,0 0x0 flags 4");
}

/// The modify dialog's own viewer settings.
QorRegDefsUi qorTestModifySettings(KyApDocument* document)
{
  return QorRegDefsUi(document->database(), qorPanelsApp(), "TestModify");
}

// length is filled in because Windows calls that take a WINDOWPLACEMENT expect its size there.
WINDOWPLACEMENT qorTestViewerPlace(RECT normal)
{
  WINDOWPLACEMENT place{};
  place.length = sizeof place;
  place.rcNormalPosition = normal;
  return place;
}

TEST_F(QorUiDlgObjDialogsTest, TheFirstViewerOpensFromTheStoredDirectionAndConfiguration)
{
  useViewerDouble();
  // Rows written by hand take the place of an earlier dialog: ViewerShow 1 opens the viewer
  // together with the dialog, turned to 4 without passing through the starting direction 2.
  const QorRegDefsUi settings = qorTestModifySettings(mDocument);
  settings.setUInt("ViewerShow", 1);
  settings.setInt("ViewerDir", 4);
  settings.setString("ViewerViewConfigName", "Plan");
  ASSERT_NE(openModify(), nullptr);
  EXPECT_TRUE(toggleChecked(mModify));
  EXPECT_EQ(viewerConfigs, std::vector<std::string>{"Plan"});
  const QorViewerCalls opened = {
      "create 0,0 0x0 flags 4", "batch 1", "direction 4", "update", "zoom", "sync", "batch 0"};
  EXPECT_EQ(viewerCalls, opened);
}

// The stored rows and the second opening are checked separately, so a value written and read
// wrongly in the same way is still noticed.
TEST_F(QorUiDlgObjDialogsTest, TheViewerSettingsRoundTripThroughTheDialogsClose)
{
  useViewerDouble();
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  dialog->setConfigName("Plan");
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_NE(madeViewer, nullptr);
  SetWindowPos(madeViewer->window(), nullptr, 60, 70, 250, 180, SWP_NOZORDER);
  madeViewer->view()->setViewDirection(4);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;

  const QorRegDefsUi settings = qorTestModifySettings(mDocument);
  // The defaults 9 and none differ from the expected values, so a missing row can't pass for one
  // that was stored.
  EXPECT_EQ(settings.getUInt("ViewerShow", 9), 1u);
  EXPECT_EQ(settings.getInt("ViewerDir", 9), 4);
  EXPECT_EQ(settings.getString("ViewerViewConfigName", "none"), "Plan");
  WINDOWPLACEMENT stored{};
  ASSERT_TRUE(settings.getWindowPlacement("ViewerPos", stored));
  // The place is stored as corners: 60 + 250 = 310 and 70 + 180 = 250.
  const RECT& r = stored.rcNormalPosition;
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
            (std::vector<LONG>{60, 70, 310, 250}));

  viewerCalls.clear();
  viewerConfigs.clear();
  ASSERT_NE(openModify(), nullptr);
  EXPECT_EQ(viewerConfigs, std::vector<std::string>{"Plan"});
  // Guards the iterators below, which take the first three calls.
  ASSERT_GE(viewerCalls.size(), 3u);
  EXPECT_EQ((QorViewerCalls{viewerCalls.begin(), viewerCalls.begin() + 3}),
            (QorViewerCalls{"create 60,70 250x180 flags 4", "batch 1", "direction 4"}));
}

// The toggle closes the viewer while the dialog goes on, so place and direction have to be saved
// at that point; at Cancel there is no viewer left to ask.
TEST_F(QorUiDlgObjDialogsTest, AViewerClosedByItsToggleKeepsWhereTheUserLeftIt)
{
  useViewerDouble();
  ASSERT_NE(openModify(), nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_NE(madeViewer, nullptr);
  SetWindowPos(madeViewer->window(), nullptr, 60, 70, 250, 180, SWP_NOZORDER);
  madeViewer->view()->setViewDirection(4);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;

  // Closed with the viewer off, the dialog opens again without it...
  viewerCalls.clear();
  ASSERT_NE(openModify(), nullptr);
  EXPECT_TRUE(viewerCalls.empty());
  EXPECT_FALSE(toggleChecked(mModify));
  // ...and the viewer, asked for, opens where it was left, from its direction.
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_GE(viewerCalls.size(), 3u);
  EXPECT_EQ((QorViewerCalls{viewerCalls.begin(), viewerCalls.begin() + 3}),
            (QorViewerCalls{"create 60,70 250x180 flags 4", "batch 1", "direction 4"}));
}

TEST_F(QorUiDlgObjDialogsTest, WithCommonViewerSettingsTheViewersPlaceIsSharedByTheKind)
{
  useViewerDouble();
  // Given to both dialogs before they open, since a dialog without it looks for the place under
  // its own word.
  const auto common = [](QorTestModifyDialog& dialog) { dialog.setUseCommonViewerSettings(true); };
  ASSERT_NE(openModify({}, common), nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_NE(madeViewer, nullptr);
  SetWindowPos(madeViewer->window(), nullptr, 60, 70, 250, 180, SWP_NOZORDER);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;
  // The place is kept for every modify dialog, not under this dialog's own word.
  WINDOWPLACEMENT stored{};
  EXPECT_TRUE(QorRegDefsUiCommon(mDocument->database(), "ModifyObjDialog")
                  .getWindowPlacement("ViewerPos", stored));
  EXPECT_EQ(stored.rcNormalPosition.left, 60);
  // Nothing may be stored under TestModify, or the place would exist twice and the two could
  // differ.
  EXPECT_FALSE(qorTestModifySettings(mDocument).getWindowPlacement("ViewerPos", stored));
  viewerCalls.clear();
  ASSERT_NE(openModify({}, common), nullptr);
  ASSERT_FALSE(viewerCalls.empty());
  EXPECT_EQ(viewerCalls.front(), "create 60,70 250x180 flags 4");
}

TEST_F(QorUiDlgObjDialogsTest, ARefusedCommonViewerSettingKeepsTheViewersPlaceAsTheDialogsOwn)
{
  // The destructor turns sharing on again however the test ends, including by a failed ASSERT, so
  // later tests don't inherit the refusal.
  struct Refused {
    Refused() { setUseCommonViewerDialogPosition(0, true, false); }
    ~Refused() { setUseCommonViewerDialogPosition(1, true, false); }
  } refused;
  useViewerDouble();
  QorTestModifyDialog* dialog =
      openModify({}, [](QorTestModifyDialog& d) { d.setUseCommonViewerSettings(true); });
  ASSERT_NE(dialog, nullptr);
  // The dialog asked for common settings, but the flag is already false once it is open, and so
  // the viewer's place goes under TestModify at closing.
  EXPECT_FALSE(dialog->getUseCommonViewerSettings()) << "dropped as the settings were read";
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_NE(madeViewer, nullptr);
  SetWindowPos(madeViewer->window(), nullptr, 60, 70, 250, 180, SWP_NOZORDER);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;
  WINDOWPLACEMENT stored{};
  EXPECT_FALSE(QorRegDefsUiCommon(mDocument->database(), "ModifyObjDialog")
                   .getWindowPlacement("ViewerPos", stored));
  ASSERT_TRUE(qorTestModifySettings(mDocument).getWindowPlacement("ViewerPos", stored));
  EXPECT_EQ(stored.rcNormalPosition.left, 60);
}

// Viewer sharing stopped while the dialog is open: the viewer's place it is
// closed at is the dialog's own, and no common place is written.
TEST_F(QorUiDlgObjDialogsTest, ViewerSharingStoppedWhileTheDialogIsOpenKeepsTheViewersPlaceAsItsOwn)
{
  // Turns sharing on again when the test ends, even by a failed assertion, because the test itself
  // turns it off halfway.
  struct SharingBack {
    ~SharingBack() { setUseCommonViewerDialogPosition(1, true, false); }
  } sharingBack;
  useViewerDouble();
  ASSERT_NE(openModify({}, [](QorTestModifyDialog& d) { d.setUseCommonViewerSettings(true); }),
            nullptr);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  ASSERT_NE(madeViewer, nullptr);
  SetWindowPos(madeViewer->window(), nullptr, 60, 70, 250, 180, SWP_NOZORDER);
  // The dialog was opened with sharing on. Where the place goes depends on the setting as the
  // dialog closes, so from here on it counts as the dialog's own.
  setUseCommonViewerDialogPosition(0, true, false);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;
  WINDOWPLACEMENT stored{};
  EXPECT_FALSE(QorRegDefsUiCommon(mDocument->database(), "ModifyObjDialog")
                   .getWindowPlacement("ViewerPos", stored));
  ASSERT_TRUE(qorTestModifySettings(mDocument).getWindowPlacement("ViewerPos", stored));
  EXPECT_EQ(stored.rcNormalPosition.left, 60);
}

// What stored viewer rows make of the viewer the dialog opens with ("" when
// none opens): a damaged row is passed over and its default taken.
struct QorViewerRowsCase {
  const char* name;
  std::function<void(const QorRegDefsUi&)> store;
  const char* created;
  const char* direction;
};
// ViewerShow as text counts as not shown, so no viewer opens. A direction that is no number falls
// back to 2, an unreadable place to 0,0 0x0. A place that can be put right is kept: corners
// 230,190 and 30,40 are swapped to give 30,40 with 200x150, and one starting at -500,-80 is moved
// to 0,0 with its size of 200x150 unchanged.
const QorViewerRowsCase kViewerRowsCases[] = {
    {"shownAsText", [](const QorRegDefsUi& s) { s.setString("ViewerShow", "yes"); }, "", ""},
    {"directionAsText",
     [](const QorRegDefsUi& s) {
       s.setUInt("ViewerShow", 1);
       s.setString("ViewerDir", "north");
     },
     "create 0,0 0x0 flags 4", "direction 2"},
    {"placeCutShort",
     [](const QorRegDefsUi& s) {
       s.setUInt("ViewerShow", 1);
       s.setString("ViewerPos", "0,1,-1,-1");
     },
     "create 0,0 0x0 flags 4", "direction 2"},
    {"placeNotNumbers",
     [](const QorRegDefsUi& s) {
       s.setUInt("ViewerShow", 1);
       s.setString("ViewerPos", "0,1,-1,-1,-1,-1,a,b,c,d");
     },
     "create 0,0 0x0 flags 4", "direction 2"},
    {"placeWithCornersSwapped",
     [](const QorRegDefsUi& s) {
       s.setUInt("ViewerShow", 1);
       s.setWindowPlacement("ViewerPos", qorTestViewerPlace({230, 190, 30, 40}));
     },
     "create 30,40 200x150 flags 4", "direction 2"},
    {"placeAboveAndLeftOfTheScreen",
     [](const QorRegDefsUi& s) {
       s.setUInt("ViewerShow", 1);
       s.setWindowPlacement("ViewerPos", qorTestViewerPlace({-500, -80, -300, 70}));
     },
     "create 0,0 200x150 flags 4", "direction 2"},
};

class QorUiDlgObjViewerRows : public QorUiDlgObjDialogsTest,
                              public ::testing::WithParamInterface<QorViewerRowsCase> {};

TEST_P(QorUiDlgObjViewerRows, TheDialogOpensWithTheViewerTheRowsGive)
{
  useViewerDouble();
  // The rows have to be there before the dialog opens, since that is when they are read.
  GetParam().store(qorTestModifySettings(mDocument));
  ASSERT_NE(openModify(), nullptr);
  const std::string created = viewerCalls.empty() ? "" : viewerCalls.front();
  EXPECT_EQ(created, GetParam().created);
  EXPECT_EQ(toggleChecked(mModify), !created.empty());
  // The third call is the direction, after create and batch 1. With no viewer the list is empty
  // and so is the text.
  const std::string direction = viewerCalls.size() > 2 ? viewerCalls[2] : "";
  EXPECT_EQ(direction, GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(Stored, QorUiDlgObjViewerRows, ::testing::ValuesIn(kViewerRowsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// How a stored viewer place is used: place and size, the place only, the size
// only (the window system then keeps the other from the flags), or not at all.
struct QorViewerPlacingCase {
  const char* name;
  bool restorePosition, restoreSize;
  const char* created;
};
// The first three rows hand over the whole stored rectangle, and the flags say which half to
// ignore: 4 is in all of them, 1 is added when the size is not restored and 2 when the place is
// not. With neither, the rectangle is all zeros and the flags stay 4.
const QorViewerPlacingCase kViewerPlacingCases[] = {
    {"placeAndSize", true, true, "create 60,70 250x180 flags 4"},
    {"placeOnly", true, false, "create 60,70 250x180 flags 5"},
    {"sizeOnly", false, true, "create 60,70 250x180 flags 6"},
    {"neither", false, false, "create 0,0 0x0 flags 4"},
};

class QorUiDlgObjViewerPlacing : public QorUiDlgObjDialogsTest,
                                 public ::testing::WithParamInterface<QorViewerPlacingCase> {};

TEST_P(QorUiDlgObjViewerPlacing, TheViewerIsPlacedWithTheFlagsOfWhatIsRestored)
{
  useViewerDouble();
  const QorRegDefsUi settings = qorTestModifySettings(mDocument);
  settings.setUInt("ViewerShow", 1);
  settings.setWindowPlacement("ViewerPos", qorTestViewerPlace({60, 70, 310, 250}));
  const QorViewerPlacingCase& c = GetParam();
  // Both switches are set before the dialog opens, because ViewerShow 1 makes it create the viewer
  // while opening.
  ASSERT_NE(openModify({},
                       [&c](QorTestModifyDialog& dialog) {
                         dialog.setRestoreViewerPosition(c.restorePosition);
                         dialog.setRestoreViewerSize(c.restoreSize);
                       }),
            nullptr);
  ASSERT_FALSE(viewerCalls.empty());
  EXPECT_EQ(viewerCalls.front(), c.created);
}

INSTANTIATE_TEST_SUITE_P(Restored, QorUiDlgObjViewerPlacing,
                         ::testing::ValuesIn(kViewerPlacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgObjDialogsTest, ADialogAlreadyOpenIsNotOpenedTwice)
{
  QorTestModifyDialog* modify = openModify();
  ASSERT_NE(modify, nullptr);
  QorTestCreateDialog* create = openCreate();
  ASSERT_NE(create, nullptr);
  // A refused second opening must leave the window handle alone and must not count as another
  // living dialog, or switching would stay off after both are closed.
  EXPECT_FALSE(modify->createModeless());
  EXPECT_FALSE(create->createModeless());
  EXPECT_EQ(modify->m_hWnd, mModify);
  EXPECT_EQ(create->m_hWnd, mCreate);
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;
  ASSERT_TRUE(act({"window", "New box"})) << last;
  ASSERT_TRUE(act({"click", "Cancel"})) << last;
  // Once both are closed the user may switch drawings again.
  EXPECT_TRUE(kyDocManagerPtr()->isDocumentActivationEnabled());
  EXPECT_FALSE(IsWindow(mModify));
  EXPECT_FALSE(IsWindow(mCreate));
}

// The middle one of three lines is erased and a width of 3 applied. Two objects are changed and
// two loaded again, and the outer lines come out with colour index 3.
TEST_F(QorUiDlgObjDialogsTest, APickAppliesToEachObjectThatOpensAndReloadsThemAfter)
{
  KyDbObjectIdArray ids;
  for (int i = 0; i < 3; ++i) {
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToCurrentSpace(
                  std::make_unique<KyDbLine>(KyGePoint3d(0, i, 0), KyGePoint3d(10, i, 0)), id),
              Kymo::eOk);
    ids.push_back(id);
  }
  {
    // The guard's block ends before the dialog opens, so the line later fails to open because it
    // is erased and not because it is still in use here.
    KyDbOpenGuard<KyDbEntity> erased(ids[1], KyDbOpenMode::eForWrite);
    ASSERT_TRUE(erased);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  QorTestModifyDialog* dialog = openModify(ids);
  ASSERT_NE(dialog, nullptr);
  dialog->pickAnswer = 1;
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"set", std::to_string(kObjTestWidthBox), "3"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  ASSERT_TRUE(act({"click", "Pick"})) << last;
  // The erased line can't be opened: it is passed over.
  EXPECT_EQ(dialog->getApplyCount(), 2);
  EXPECT_EQ(dialog->getLoadCount(), 2);
  EXPECT_EQ(dialog->loadedFrom, 2);
  for (const std::size_t i : {0u, 2u}) {
    KyDbOpenGuard<KyDbEntity> line(ids[i], KyDbOpenMode::eForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->colorIndex(), 3) << "line " << i;
  }
}

// The create dialog gives its toggle state through getViewerCheck as well as in the control, so
// both are checked after opening and after the user has closed the viewer.
TEST_F(QorUiDlgObjDialogsTest, TheCreateDialogsToggleOpensAndClosesTheViewer)
{
  useViewerDouble();
  QorTestCreateDialog* dialog = openCreate();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(act({"window", "New box"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  EXPECT_TRUE(dialog->getViewerCheck());
  EXPECT_TRUE(toggleChecked(mCreate));
  ASSERT_NE(dialog->getViewer(), nullptr);
  // The user closes the viewer by its own close box.
  madeViewer->closeByUser();
  EXPECT_FALSE(dialog->getViewerCheck());
  EXPECT_FALSE(toggleChecked(mCreate));
  EXPECT_EQ(dialog->getViewer(), nullptr);
}

// No click is involved, so the toggle doesn't change by itself: the call has to open or close the
// viewer and set the check mark to match.
TEST_F(QorUiDlgObjDialogsTest, ADerivedDialogShowsTheViewerAndSetsItsToggleAtOnce)
{
  useViewerDouble();
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  dialog->setViewerShownAndCheck(true);
  EXPECT_NE(dialog->getViewer(), nullptr);
  EXPECT_TRUE(toggleChecked(mModify));
  dialog->setViewerShownAndCheck(false);
  EXPECT_EQ(dialog->getViewer(), nullptr);
  EXPECT_FALSE(toggleChecked(mModify));
}

// The application is given once by its name and once as null, and both reach the control. Enabling
// and hiding are separate states, so each is switched off and back on by itself.
TEST_F(QorUiDlgObjDialogsTest, AControlOfTheDialogIsEnabledOrHiddenForItsApplication)
{
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  HWND box = GetDlgItem(mModify, kObjTestWidthBox);
  dialog->enableControlOf(qorPanelsApp()->appName().c_str(), kObjTestWidthBox, false);
  EXPECT_FALSE(IsWindowEnabled(box));
  dialog->enableControlOf(qorPanelsApp()->appName().c_str(), kObjTestWidthBox, true);
  EXPECT_TRUE(IsWindowEnabled(box));
  dialog->hideControlOf(nullptr, kObjTestWidthBox, true);
  EXPECT_FALSE(IsWindowVisible(box));
  dialog->hideControlOf(nullptr, kObjTestWidthBox, false);
  EXPECT_TRUE(IsWindowVisible(box));
  // A control the dialog doesn't have is passed over.
  dialog->enableControlOf(nullptr, 9999, false);
  dialog->hideControlOf(nullptr, 9999, true);
}

TEST_F(QorUiDlgObjDialogsTest, SeveralObjectsShowTheVariesMarkerInTheViewer)
{
  // Lives on the stack, which works because its window is not created and so there is no closing
  // at which it would delete itself.
  QorTestModifyDialog dialog;
  KyGiRecorder recorder(mDocument->database());
  recorder.begin();
  dialog.drawMultipleMarker(&recorder.worldDraw().geometry());
  // A null geometry has to be ignored, so the two calls leave one text in the recording.
  dialog.drawMultipleMarker(nullptr);
  const KyGiDisplayList drawn = recorder.end();
  ASSERT_EQ(drawn.primitives.size(), 1u);
  const KyGiPrimitive& text = drawn.primitives.front();
  EXPECT_EQ(text.kind, KyGiPrimitiveKind::kText);
  EXPECT_EQ(text.text, "*VARIES*");
  ASSERT_FALSE(text.points.empty());
  EXPECT_EQ(text.points.front(), KyGePoint3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(text.height, 10);
  EXPECT_DOUBLE_EQ(text.widthFactor, 1);
  EXPECT_DOUBLE_EQ(text.oblique, 0);
  EXPECT_EQ(text.direction, KyGeVector3d(1, 0, 0));
}

// Which display configuration the viewer shows for the dialog's configuration
// name: the named one, or the drawing's first when the name is empty or gone.
struct QorViewerConfigCase {
  const char* name;
  const char* configName; // nullptr: the name of the drawing's last configuration
  bool expectFirst;
};
const QorViewerConfigCase kViewerConfigCases[] = {
    {"aConfigurationOfTheDrawing", nullptr, false},
    {"aConfigurationTheDrawingNoLongerHas", "Gone", true},
    {"noName", "", true},
};

class QorUiDlgObjViewerConfigs : public QorUiDlgObjDialogsTest,
                                 public ::testing::WithParamInterface<QorViewerConfigCase> {};

TEST_P(QorUiDlgObjViewerConfigs, TheViewerShowsTheNamedOrElseTheFirstConfiguration)
{
  KyDbDatabase* db = mDocument->database();
  // Asked for before the dictionary is read, and the assertions that follow stop the test if there
  // is no configuration to compare with.
  ASSERT_FALSE(QorCoreServices::instance()->dispRepMgr(db)->drawingConfigurationId().isNull());
  QorStrObjIdList configurations;
  QorDictDispRepConfig dictionary(db);
  ASSERT_TRUE(dictionary.exists() && dictionary.isValid(true));
  dictionary.getNameIdList(configurations);
  ASSERT_GE(configurations.count(), 1);
  QorRmCString firstName, lastName;
  KyDbObjectId first, lastId;
  configurations.getAt(0, firstName, first);
  // The last configuration serves as the named one, so that with two or more it can't be mistaken
  // for the fallback to the first.
  configurations.getAt(configurations.count() - 1, lastName, lastId);
  const QorViewerConfigCase& c = GetParam();
  useViewerDouble();
  QorTestModifyDialog* dialog = openModify();
  ASSERT_NE(dialog, nullptr);
  // Set after the dialog has opened, because opening reads the stored name, and before the toggle
  // creates the viewer that is to show it.
  dialog->setConfigName(c.configName ? c.configName : lastName.c_str());
  ASSERT_TRUE(act({"window", "Change boxes"})) << last;
  ASSERT_TRUE(act({"click", "Viewer"})) << last;
  // Built in the form the recording view writes, and looked for anywhere in the list, since its
  // place among the other calls is not what this test is about.
  const std::string expected = "configuration " + (c.expectFirst ? first : lastId).text();
  EXPECT_NE(std::find(viewerCalls.begin(), viewerCalls.end(), expected), viewerCalls.end())
      << "the viewer was asked: " << ::testing::PrintToString(viewerCalls);
}

INSTANTIATE_TEST_SUITE_P(Names, QorUiDlgObjViewerConfigs, ::testing::ValuesIn(kViewerConfigCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
