// QorGripEditModeSwitchTest.cpp - a dragged grip's edit modes stepped with
// Ctrl through the host's window messages: constraint, working plane,
// dimension sets, badge and prompt together; the tooltip and the prompt
// beside the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyEdInputPoint.h"
#include "KyEdUi.h"
#include "KyUiHostWindows.h"
#include "KyWinUser.h"
#include "QorCoreServices.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsPosition.h"
#include "QorGripEditModeSwitch.h"
#include "QorGripManager.h"
#include "QorPanelsModuleTest.h"
#include "QorWorkingPlane.h"

namespace {

constexpr int kBadge = 22721;      // a bitmap of the panel module
constexpr int kNoSuchBadge = 99991; // no bitmap has this id
constexpr WPARAM kShiftKey = 0x10;
constexpr WPARAM kKeyA = 0x41;

/// Keeps the host's plane in a value of its own.
class FakeWorkingPlane : public QorWorkingPlane {
public:
  using QorWorkingPlane::QorWorkingPlane;
  // The plane is a static inside the function, so all FakeWorkingPlane objects share it. A test
  // can therefore read what is in force without knowing which mode's plane put it there.
  static KyGePlane& current()
  {
    static KyGePlane plane;
    return plane;
  }
  Kymo::ErrorStatus getCurrentPlane(KyGePlane& plane) override
  {
    plane = current();
    return Kymo::eOk;
  }
  Kymo::ErrorStatus setCurrentPlane(const KyGePlane& plane) override
  {
    current() = plane;
    return Kymo::eOk;
  }
  // Restoring writes the same shared value as setting does, so a plane that was put back shows in
  // current() just like one that was set.
  Kymo::ErrorStatus restoreCurrentPlane(const KyGePlane& plane) override
  {
    current() = plane;
    return Kymo::eOk;
  }
};

/// What a mode is made with: a badge id (0 none), its name and prompt.
struct ModeText {
  int badge = kBadge;
  std::string name;
  std::string prompt;
};

// The grip owns the switch under test, and the switch keeps the grip's address. The fixture holds
// second references to what makeSwitch() builds, so that expectMode() can compare the grip's state
// with the mode it should have come from. Drags are started and ended with mGrip.gripOpStatus(),
// and keys arrive as messages sent to mView.
class QorGripEditModeSwitchTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // Turned on at each setup, because one of the tests turns it off and the others look at the
    // badge.
    QorCoreServices::instance()->gripManager()->setUseCursorBitmaps(true);
    mGrip.setGripPoint({1, 2, 0});
    mView = kyedGetKymoQdfView();
    // The shared plane outlives a test. Without this reset a test could begin with the z of an
    // earlier mode's plane instead of 0.
    FakeWorkingPlane::current() = KyGePlane(); // the host's plane, as no test left it
  }
  void TearDown() override
  {
    // Destroying the switch first ends whatever a test left running while the document and its
    // view still exist.
    mGrip.setEditModeSwitch(nullptr);
    // Moves posted by Ctrl steps would otherwise wait in the thread's queue and be counted by a
    // later test.
    drainMouseMoves();
    kyedSetSupplementalCursorBitmap(nullptr);
    QorPanelsDocumentTest::TearDown();
  }
  /// A switch on the grip with a mode for each entry: mode i keeps to a line along
  /// direction i (X, Y, Z, ...), on a plane of its own, with one dimension set.
  QorGripEditModeSwitch& makeSwitch(const std::vector<ModeText>& texts)
  {
    // The reference below is taken before the pointer is moved. Moving a unique_ptr hands over the
    // same object, so the reference stays good until the grip is given another switch or nullptr.
    auto owned = std::make_unique<QorGripEditModeSwitch>(&mGrip);
    QorGripEditModeSwitch& sw = *owned;
    mGrip.setEditModeSwitch(std::move(owned));
    const KyGeVector3d directions[] = {KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                                       KyGeVector3d::kZAxis, KyGeVector3d(1, 1, 0)};
    // Mode i gets a plane at z = i + 1, so mode 0 lies at 1 and none coincides with the host's
    // plane at 0. That lets a test tell "mode 0 is in force" from "no mode's plane is in force".
    for (std::size_t i = 0; i < texts.size(); ++i) {
      auto mode = std::make_unique<QorGripEditModeData>();
      // The index wraps after four entries: a fifth mode would get the X axis again.
      mConstraints.push_back(std::make_shared<QorGripConstrainToLine>(&mGrip, directions[i % 4]));
      mPlanes.push_back(std::make_shared<FakeWorkingPlane>(
          KyGePlane(KyGePoint3d(0, 0, double(i + 1)), KyGeVector3d::kZAxis)));
      // The raw pointer is kept for comparison and is not deleted here; the set goes to the mode's
      // record and from there to the grip.
      mSets.push_back(new QorGripDimensionsVertex(&mGrip));
      mode->setConstraint(mConstraints.back());
      mode->setWorkingPlane(mPlanes.back());
      mode->addDimensionSet(mSets.back());
      mode->setModeText(texts[i].name);
      mode->setPromptText(texts[i].prompt);
      // With badge 0 the bitmap call is left out altogether, which is how a test makes a mode that
      // has no badge.
      if (texts[i].badge)
        mode->setCursorBitmap(texts[i].badge, "QorPanels40");
      sw.addMode(std::move(mode));
    }
    return sw;
  }
  QorGripEditModeSwitch& threeModes()
  {
    return makeSwitch({{kBadge, "along X", "Drag along X"},
                       {kBadge, "along Y", "Drag along Y"},
                       {kBadge, "along Z", "Drag along Z"}});
  }
  /// A message to the drawing view, through the host's window messages.
  void send(UINT message, WPARAM key) { SendMessage(mView, message, key, 0); }
  // Empties the whole queue of the thread, since neither a window nor a message range is given.
  // The messages are removed without being dispatched, so no window reacts to them.
  void drainMouseMoves()
  {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  /// Everything the current mode puts on the grip is that mode's.
  void expectMode(const QorGripEditModeSwitch& sw, int mode)
  {
    // The helper runs several times per test, so the trace tells which expected mode a failure
    // belongs to.
    SCOPED_TRACE("mode " + std::to_string(mode));
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on with
    // its next step.
    ASSERT_EQ(sw.currentMode(), mode);
    // The lists are indexed by mode id. This holds for modes built by makeSwitch(); a mode added
    // by hand has an entry just in the lists its test extended.
    EXPECT_EQ(mGrip.constraint(), mConstraints[std::size_t(mode)]);
    EXPECT_EQ(mGrip.workingPlane(), mPlanes[std::size_t(mode)]);
    EXPECT_TRUE(mPlanes[std::size_t(mode)]->isActive());
    // The plane must be in force in the host as well as set on the grip: for mode 1 the shared
    // plane has to be at z = 2.
    EXPECT_EQ(FakeWorkingPlane::current().pointOnPlane().z, double(mode + 1));
    // Goes through all the sets, so a set of a left mode that stayed on is found too. In mode 1 of
    // three, sets 0 and 2 must be off and set 1 on.
    for (std::size_t i = 0; i < mSets.size(); ++i)
      EXPECT_EQ(mSets[i]->isSwitchedOff(), int(i) != mode) << "set of mode " << i;
    // The letter is counted up from X: mode 0 gives "Drag along X" and mode 2 "Drag along Z". The
    // helper thus suits modes 0 to 2 with these prompts.
    EXPECT_EQ(sw.pointMonitor()->prompt(), "Drag along " + std::string(1, char('X' + mode)));
    EXPECT_EQ(kyedGetSupplementalCursorBitmap(), sw.badgeBitmaps()[std::size_t(mode)]);
  }

  // Declared before the lists, so it is destroyed after them: the constraints and sets were made
  // with its address.
  QorGrip mGrip;
  HWND mView = nullptr;
  std::vector<QorRefPtr<QorGripConstraint>> mConstraints;
  std::vector<QorRefPtr<QorWorkingPlane>> mPlanes;
  std::vector<QorGripDimensions*> mSets; // the grip's
};

// One message and the mode that must be current once it has been handled.
struct KeyStep {
  UINT message;
  WPARAM key;
  int modeAfter;
};
// The name becomes part of the test's name, so it has to be unique in the table and may hold
// letters, digits and underscores only.
struct KeyCase {
  const char* name;
  std::vector<KeyStep> steps;
};
// The step happens when Ctrl is let go, not when it is pressed: down and up give modes 0 and 1.
// After the last mode the count wraps, so three releases from mode 0 give 1, 2 and 0.
const KeyCase kKeyCases[] = {
    {"ThreeCtrlUpsEnterModesOneTwoZero",
     {{WM_KEYUP, VK_CONTROL, 1}, {WM_KEYUP, VK_CONTROL, 2}, {WM_KEYUP, VK_CONTROL, 0}}},
    {"ACtrlDownChangesNothing", {{WM_KEYDOWN, VK_CONTROL, 0}}},
    {"CtrlPressedAndLetGoStepsOnce", {{WM_KEYDOWN, VK_CONTROL, 0}, {WM_KEYUP, VK_CONTROL, 1}}},
    {"AnotherKeyUpChangesNothing", {{WM_KEYUP, kKeyA, 0}, {WM_KEYUP, kShiftKey, 0}}},
    {"AMouseMoveChangesNothing", {{WM_MOUSEMOVE, 0, 0}, {WM_KEYUP, VK_CONTROL, 1}}},
};

class QorGripEditModeKeys : public QorGripEditModeSwitchTest,
                            public ::testing::WithParamInterface<KeyCase> {};

TEST_P(QorGripEditModeKeys, EachStepLeavesTheGripInTheExpectedMode)
{
  QorGripEditModeSwitch& sw = threeModes();
  // The switch has to be prepared before the drag; prepare() is what makes it active.
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  // Status 0 starts a drag, 1 ends it and 2 aborts it. The start puts mode 0 on the grip before a
  // key is pressed.
  mGrip.gripOpStatus(0);
  expectMode(sw, 0);
  for (const KeyStep& step : GetParam().steps) {
    // SendMessage returns after the window procedure has handled the message, so the new mode can
    // be checked at once without running a message loop.
    send(step.message, step.key);
    expectMode(sw, step.modeAfter);
  }
  mGrip.gripOpStatus(1);
}
INSTANTIATE_TEST_SUITE_P(Sequences, QorGripEditModeKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGripEditModeSwitchTest, EachCtrlUpPostsTwoMouseMovesAtTheCursor)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  mGrip.gripOpStatus(0);
  // Clears whatever setup and the drag's start left in the queue, so that the moves counted below
  // come after this point.
  drainMouseMoves();
  SetCursorPos(300, 200);
  // SetCursorPos takes screen coordinates, while WM_MOUSEMOVE carries coordinates relative to the
  // view's client area, hence the conversion.
  POINT client = {300, 200};
  ScreenToClient(mView, &client);
  send(WM_KEYUP, VK_CONTROL);
  MSG first{}, second{}, none{};
  // Posted messages stay in the queue until they are fetched, in the order they were posted. The
  // first lies one pixel off in x and y, and the second at the cursor itself, so the true position
  // comes last.
  ASSERT_TRUE(PeekMessage(&first, mView, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&second, mView, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&none, mView, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  // No button or modifier flag is set in the posted move, although Ctrl caused it.
  EXPECT_EQ(first.wParam, 0u);
  // The casts to WORD keep the low 16 bits, so a client coordinate below zero compares correctly
  // as well.
  EXPECT_EQ(first.lParam, MAKELPARAM(WORD(client.x + 1), WORD(client.y + 1)));
  EXPECT_EQ(second.lParam, MAKELPARAM(WORD(client.x), WORD(client.y)));
  mGrip.gripOpStatus(1);
}

TEST_F(QorGripEditModeSwitchTest, TheNextDragStartsInModeZeroAndTheLastModeIsKept)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  mGrip.gripOpStatus(0);
  send(WM_KEYUP, VK_CONTROL);
  send(WM_KEYUP, VK_CONTROL);
  mGrip.gripOpStatus(1);
  // Ending the drag does not reset the id, so currentMode() alone does not tell whether a drag is
  // running; isDragStarted() does.
  EXPECT_EQ(sw.currentMode(), 2) << "the last mode stays between drags";
  EXPECT_FALSE(sw.isDragStarted());
  send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(sw.currentMode(), 2) << "no drag: the key is not heard";
  mGrip.gripOpStatus(0);
  // The reset to mode 0 happens at the next start and covers constraint, plane, sets, prompt and
  // badge, not just the id.
  expectMode(sw, 0);
  mGrip.gripOpStatus(2);
}

TEST_F(QorGripEditModeSwitchTest, AHandlerWithoutASwitchHearsNothing)
{
  QorGripEditModeMessageHandler handler;
  EXPECT_EQ(handler.key(), VK_CONTROL);
  MSG up{};
  up.message = WM_KEYUP;
  up.wParam = VK_CONTROL;
  handler.handleMessage(up); // must not reach for a switch
  EXPECT_EQ(handler.editModeSwitch(), nullptr);
  // Drained between the two calls, so the move found below was posted by postMouseMoves() and not
  // by handleMessage().
  drainMouseMoves();
  handler.postMouseMoves();
  MSG moved{};
  EXPECT_TRUE(PeekMessage(&moved, mView, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
      << "posting needs only the view";
}

TEST_F(QorGripEditModeSwitchTest, TheSecondConstructorOwnsAndPointsTheGivenHandler)
{
  auto handler = std::make_unique<QorGripEditModeMessageHandler>();
  // Taken before the move, since the unique_ptr is empty afterwards. It stays usable as long as
  // the switch that now owns the handler lives.
  QorGripEditModeMessageHandler* given = handler.get();
  // This switch stays a local and is not given to the grip. The constructor also points the
  // handler back at the switch, without a separate call.
  QorGripEditModeSwitch sw(&mGrip, std::move(handler));
  EXPECT_EQ(sw.messageHandler(), given);
  EXPECT_EQ(given->editModeSwitch(), &sw);
}

TEST_F(QorGripEditModeSwitchTest, WithoutAHandlerADragTurnsTheSwitchOffForGood)
{
  // Passing nullptr differs from leaving the argument out: the one-argument constructor gives a
  // switch that hears Ctrl, this one leaves it without a handler.
  auto owned = std::make_unique<QorGripEditModeSwitch>(&mGrip, nullptr);
  QorGripEditModeSwitch& sw = *owned;
  mGrip.setEditModeSwitch(std::move(owned));
  // An empty record is enough for prepare() to succeed, so the missing handler shows first when
  // the drag starts.
  sw.addMode(std::make_unique<QorGripEditModeData>());
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  ASSERT_TRUE(sw.isActive());
  mGrip.gripOpStatus(0);
  EXPECT_FALSE(sw.isActive());
  EXPECT_FALSE(sw.isDragStarted());
  // No mode was entered, so the id is -1 and must not be used as an index.
  EXPECT_EQ(sw.currentMode(), -1);
}

TEST_F(QorGripEditModeSwitchTest, ASwitchWithoutModesStaysInactiveAndHearsNothing)
{
  auto owned = std::make_unique<QorGripEditModeSwitch>(&mGrip);
  QorGripEditModeSwitch& sw = *owned;
  mGrip.setEditModeSwitch(std::move(owned));
  // Having no modes is an error for prepare(), yet starting and ending a drag with such a switch
  // does nothing and does no harm to the grip's own drag calls.
  EXPECT_EQ(sw.prepare(), Kymo::eInvalidInput);
  EXPECT_FALSE(sw.isActive());
  mGrip.gripOpStatus(0);
  EXPECT_FALSE(sw.isDragStarted());
  EXPECT_FALSE(sw.pointMonitor()->isAdded());
  // Stepping with a mode count of zero is refused instead of being worked out.
  EXPECT_EQ(sw.nextMode(), Kymo::eInvalidInput);
  mGrip.gripOpStatus(1);
}

TEST_F(QorGripEditModeSwitchTest, AnIdInUseIsRefusedAndTheFirstRecordStays)
{
  QorGripEditModeSwitch& sw = threeModes();
  auto second = std::make_unique<QorGripEditModeData>();
  second->setModeText("another");
  // The set belongs to the record at this point. Sets reach the grip when a mode is accepted, so
  // the count below stays at 3 and does not become 4.
  second->addDimensionSet(new QorGripDimensionsVertex(&mGrip));
  EXPECT_EQ(sw.addModeAt(1, std::move(second)), Kymo::eInvalidInput);
  EXPECT_EQ(sw.badgeBitmaps().size(), 3u);
  EXPECT_EQ(mGrip.numDimensions(), 3) << "the refused record's sets don't reach the grip";
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  EXPECT_EQ(sw.modeCount(), 3);
  // The arguments are the mode's id and the set's place in that mode: id 1 still answers with the
  // set it got first.
  EXPECT_EQ(sw.dimensionSetAt(1, 0), mSets[1]);
}

TEST_F(QorGripEditModeSwitchTest, AddedModesHandTheirSetsToTheGripInOrder)
{
  // prepare() is not called: the sets are with the grip as soon as the modes are added.
  threeModes();
  ASSERT_EQ(mGrip.numDimensions(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(mGrip.dimensionsAt(i), mSets[std::size_t(i)]);
}

TEST_F(QorGripEditModeSwitchTest, ABadgeThatDoesNotLoadLeavesTheLaterModesOnePlaceEarlier)
{
  QorGripEditModeSwitch& sw = makeSwitch({{kBadge, "along X", "Drag along X"}});
  auto missing = std::make_unique<QorGripEditModeData>();
  mConstraints.push_back(std::make_shared<QorGripConstrainToLine>(&mGrip, KyGeVector3d::kYAxis));
  missing->setConstraint(mConstraints.back());
  missing->setPromptText("Drag along Y");
  missing->setCursorBitmap(kNoSuchBadge, "QorPanels40");
  // The error reports the badge, not the mode. The mode is kept and counts, which gives two modes
  // but one bitmap, and from here on ids and places in badgeBitmaps() no longer match.
  EXPECT_EQ(sw.addMode(std::move(missing)), Kymo::eInvalidInput);
  ASSERT_EQ(sw.badgeBitmaps().size(), 1u) << "the mode stays without a badge entry";
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  EXPECT_EQ(sw.modeCount(), 2);
  mGrip.gripOpStatus(0);
  // Discards earlier output, so the text searched for below was written by the Ctrl step.
  mOutput.take();
  send(WM_KEYUP, VK_CONTROL);
  // The id and the state on the grip part here: the id is 1 while constraint and prompt are still
  // those of mode 0. That is why expectMode() can't be used in this test.
  EXPECT_EQ(sw.currentMode(), 1) << "the id moves on";
  EXPECT_EQ(mGrip.constraint(), mConstraints[0]) << "the previous mode stays in force";
  EXPECT_EQ(sw.pointMonitor()->prompt(), "Drag along X");
  EXPECT_NE(mOutput.take().find("can't be shown"), std::string::npos);
  mGrip.gripOpStatus(1);
}

TEST_F(QorGripEditModeSwitchTest, AModeWithoutABitmapShowsNoBadge)
{
  QorGripEditModeSwitch& sw = makeSwitch(
      {{kBadge, "along X", "Drag along X"}, {0, "along Y", "Drag along Y"}});
  // A mode made without a badge gets a null entry, which keeps ids and places in step. A badge
  // that fails to load gets no entry at all.
  ASSERT_EQ(sw.badgeBitmaps().size(), 2u);
  EXPECT_EQ(sw.badgeBitmaps()[1], nullptr);
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  mGrip.gripOpStatus(0);
  EXPECT_NE(kyedGetSupplementalCursorBitmap(), nullptr);
  send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(sw.currentMode(), 1);
  EXPECT_EQ(mGrip.constraint(), mConstraints[1]);
  // The badge of mode 0 has to be taken off on entering mode 1; leaving the cursor as it was would
  // show the wrong mode's badge.
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
  mGrip.gripOpStatus(1);
}

TEST_F(QorGripEditModeSwitchTest, WithCursorBitmapsOffNoBadgeShows)
{
  // Set before the drag starts. The modes still change; just the bitmap is held back.
  QorCoreServices::instance()->gripManager()->setUseCursorBitmaps(false);
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  mGrip.gripOpStatus(0);
  send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(sw.currentMode(), 1);
  EXPECT_FALSE(sw.isShowingBadges());
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
  mGrip.gripOpStatus(1);
}

TEST_F(QorGripEditModeSwitchTest, AtDragEndTheCursorShowsWhatItShowedBefore)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  // A badge of mode 2 stands in for a bitmap the host was showing already. The test enters modes 0
  // and 1 and never mode 2, so finding it at the end means it was put back.
  HBITMAP before = sw.badgeBitmaps()[2];
  kyedSetSupplementalCursorBitmap(before);
  mGrip.gripOpStatus(0);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), sw.badgeBitmaps()[0]);
  send(WM_KEYUP, VK_CONTROL);
  mGrip.gripOpStatus(1);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), before);
  EXPECT_FALSE(mPlanes[1]->isActive()) << "the grip puts its plane back at the end";
}

// The parameter is the status that finishes the drag: 1 for its end, 2 for an abort. Both must
// take the monitor off.
class QorGripEditModeDragEnd : public QorGripEditModeSwitchTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(QorGripEditModeDragEnd, ThePromptLeavesTheCursorWithTheDrag)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  KyEdInputPointManager* points = mDocument->inputPointManager();
  mGrip.gripOpStatus(0);
  // Two strings are used, because text left from the first call would hide whether the second one
  // added anything.
  std::string during, after;
  points->processInputPoint({1, 1, 0}, {0, 0, 0}, kKyEdDragged, during);
  EXPECT_EQ(during, "Drag along X");
  mGrip.gripOpStatus(GetParam());
  EXPECT_FALSE(sw.pointMonitor()->isAdded());
  points->processInputPoint({1, 1, 0}, {0, 0, 0}, kKyEdDragged, after);
  EXPECT_EQ(after, "") << "no prompt once the drag is over";
}
INSTANTIATE_TEST_SUITE_P(EndOrAbort, QorGripEditModeDragEnd, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "End" : "Abort"; });

TEST_F(QorGripEditModeSwitchTest, LeavingAModeTakesItsConstraintsLimitBadgeOff)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  mGrip.gripOpStatus(0);
  // static_cast makes no check at run time. It holds because makeSwitch() builds line constraints,
  // and would have to change if it built a kind not derived from this class.
  auto* alongX = static_cast<QorGripConstraintCursorBased*>(mConstraints[0].get());
  alongX->showCursorBadge(); // the grip is held at a limit of its line
  ASSERT_TRUE(alongX->isCursorBadgeShown());
  send(WM_KEYUP, VK_CONTROL);
  EXPECT_FALSE(alongX->isCursorBadgeShown());
  // Also checks the cursor's bitmap, so taking off the limit badge must not remove the badge of
  // the mode just entered.
  expectMode(sw, 1);
  mGrip.gripOpStatus(1);
}

TEST_F(QorGripEditModeSwitchTest, AModeWithoutAPlaneDragsOnTheHostsPlane)
{
  QorGripEditModeSwitch& sw = makeSwitch({{kBadge, "along X", "Drag along X"}});
  // Added by hand, so mConstraints grows to two entries while mPlanes and mSets stay at one;
  // expectMode() would read past their ends for mode 1.
  auto planeless = std::make_unique<QorGripEditModeData>();
  mConstraints.push_back(std::make_shared<QorGripConstrainToLine>(&mGrip, KyGeVector3d::kYAxis));
  planeless->setConstraint(mConstraints.back());
  planeless->setPromptText("Drag along Y");
  ASSERT_EQ(sw.addMode(std::move(planeless)), Kymo::eOk);
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  mGrip.gripOpStatus(0);
  send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(mGrip.constraint(), mConstraints[1]);
  // Pointer and state differ here: the grip still refers to the plane of mode 0, but that plane is
  // no longer active. The shared plane's z goes from 1 to 0, and back to 1 when mode 0 is entered
  // again.
  EXPECT_EQ(mGrip.workingPlane(), mPlanes[0]) << "the grip keeps the plane it had";
  EXPECT_FALSE(mPlanes[0]->isActive()) << "the left mode's plane is put back";
  EXPECT_EQ(FakeWorkingPlane::current().pointOnPlane().z, 0.0);
  send(WM_KEYUP, VK_CONTROL);
  expectMode(sw, 0);
  mGrip.gripOpStatus(1);
}

TEST_F(QorGripEditModeSwitchTest, DestroyedMidDragItTakesEverythingDownFirst)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  KyEdInputPointManager* points = mDocument->inputPointManager();
  const std::size_t monitorsBefore = points->pointMonitorCount();
  mGrip.gripOpStatus(0);
  EXPECT_EQ(points->pointMonitorCount(), monitorsBefore + 1);
  ASSERT_NE(kyedGetSupplementalCursorBitmap(), nullptr);
  // Destroys the switch, so sw must not be used from here on. The checks below ask the cursor and
  // the document's manager instead.
  mGrip.setEditModeSwitch(nullptr);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
  EXPECT_EQ(points->pointMonitorCount(), monitorsBefore);
  send(WM_KEYUP, VK_CONTROL); // the handler is gone from the watch: nothing to reach
  MSG moved{};
  EXPECT_FALSE(PeekMessage(&moved, mView, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
}

TEST_F(QorGripEditModeSwitchTest, ADragEndWithoutAStartPasses)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  // With no drag running there is nothing to take down. The drag after it shows that this early
  // end did not disturb the key watch.
  mGrip.gripOpStatus(1);
  EXPECT_FALSE(sw.isDragStarted());
  mGrip.gripOpStatus(0);
  send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(sw.currentMode(), 1) << "the watch still works";
  mGrip.gripOpStatus(2);
}

TEST_F(QorGripEditModeSwitchTest, GripStatusesThreeToSevenAttachAndDetachTheMonitor)
{
  QorGripEditModeSwitch& sw = threeModes();
  ASSERT_EQ(sw.prepare(), Kymo::eOk);
  // Called on the switch directly rather than through the grip, to see its return value: it hands
  // back the status it was given, also for 8.
  EXPECT_EQ(sw.gripOpStatus(3), 3);
  EXPECT_TRUE(sw.pointMonitor()->isAdded());
  for (int status : {4, 5, 6, 7}) {
    // Attached again for each status, since otherwise 5, 6 and 7 would find the monitor already
    // off and prove nothing.
    sw.pointMonitor()->attach();
    EXPECT_EQ(sw.gripOpStatus(status), status);
    EXPECT_FALSE(sw.pointMonitor()->isAdded()) << status;
  }
  EXPECT_EQ(sw.gripOpStatus(8), 8);
}

/// Adds a fixed text to the tooltip, ahead of the switch's monitor.
class FixedTipMonitor : public KyEdInputPointMonitor {
public:
  explicit FixedTipMonitor(std::string text) : mText(std::move(text)) {}
  int monitorInputPoint(bool& append, std::string& more, const KyEdInputPoint&) override
  {
    // An empty text asks for nothing to be appended, which leaves the tooltip empty for the case
    // that needs it so.
    append = !mText.empty();
    more = mText;
    return 0;
  }

private:
  std::string mText;
};

struct PromptCase {
  const char* name;
  const char* before; // what the host's tooltip holds already
  const char* prompt;
  const char* tooltip;
};
// The line break is a separator, not a prefix: it appears when there is text on both sides, as in
// "Snap: end" and "Drag along X".
const PromptCase kPromptCases[] = {
    {"AnEmptyPromptLeavesTheTooltipAlone", "Snap: end", "", "Snap: end"},
    {"AnEmptyTooltipGetsExactlyThePrompt", "", "Drag along X", "Drag along X"},
    {"OtherwiseThePromptGoesOnANewLine", "Snap: end", "Drag along X", "Snap: end\nDrag along X"},
};
class QorGripEditModePrompt : public QorGripEditModeSwitchTest,
                              public ::testing::WithParamInterface<PromptCase> {};

TEST_P(QorGripEditModePrompt, TheHostsTooltipGetsThePrompt)
{
  const PromptCase& c = GetParam();
  KyEdInputPointManager* points = mDocument->inputPointManager();
  FixedTipMonitor host(c.before);
  // Added before the monitor under test, so its text is in the tooltip by the time the prompt is
  // appended.
  points->addPointMonitor(&host);
  QorGripEditModePointMonitor monitor;
  monitor.setPrompt(c.prompt);
  ASSERT_EQ(monitor.attach(), Kymo::eOk);
  ASSERT_TRUE(monitor.isAdded());
  std::string tooltip;
  points->processInputPoint({1, 1, 0}, {0, 0, 0}, kKyEdDragged, tooltip);
  EXPECT_EQ(tooltip, c.tooltip);
  monitor.detach();
  EXPECT_FALSE(monitor.isAdded());
  // The manager was given the address of a local, which must be taken out before the local goes.
  points->removePointMonitor(&host);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGripEditModePrompt, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGripEditModeSwitchTest, WithoutADocumentTheMonitorStaysDetached)
{
  kyDocManagerPtr()->closeAll();
  QorGripEditModePointMonitor monitor;
  // eOk does not mean attached: with no document there is nothing to attach to and that is no
  // error. A caller that needs to know has to ask isAdded().
  EXPECT_EQ(monitor.attach(), Kymo::eOk);
  EXPECT_FALSE(monitor.isAdded());
}

struct TipCase {
  const char* name;
  std::vector<ModeText> modes;
  const char* header; // empty: the grip's tooltip only
  std::vector<const char*> lines;
};
// The header goes by the number of modes, not of names: with "" and "along Y" it still speaks of
// two modes, though one line follows. All badges are 0, so no bitmap is loaded.
const TipCase kTipCases[] = {
    {"OneModeShowsTheGripsTooltipOnly", {{0, "along X", ""}}, "", {}},
    {"TwoModesHaveTheTwoModeHeader",
     {{0, "along X", ""}, {0, "along Y", ""}},
     "Press Ctrl to switch between the two modes:",
     {"along X", "along Y"}},
    {"ThreeModesHaveTheCycleHeader",
     {{0, "along X", ""}, {0, "along Y", ""}, {0, "along Z", ""}},
     "Press Ctrl to cycle through the modes:",
     {"along X", "along Y", "along Z"}},
    {"AnEmptyNameGetsNoLineButTheHeaderStays",
     {{0, "", ""}, {0, "along Y", ""}},
     "Press Ctrl to switch between the two modes:",
     {"along Y"}},
};
class QorGripEditModeTip : public QorGripEditModeSwitchTest,
                           public ::testing::WithParamInterface<TipCase> {};

TEST_P(QorGripEditModeTip, TheTooltipListsTheModes)
{
  const TipCase& c = GetParam();
  QorGripEditModeSwitch& sw = makeSwitch(c.modes);
  // The grip's own tooltip is the start of the expected text, so the test does not depend on its
  // wording.
  std::string want = mGrip.toolTip(nullptr);
  if (*c.header) {
    // For two modes the addition is a line break, the header, "  - along X" and "  - along Y",
    // with a line break after each of them, the last one included.
    want += std::string("\n") + c.header + "\n";
    for (const char* line : c.lines)
      want += std::string("  - ") + line + "\n";
  }
  EXPECT_EQ(sw.toolTip(nullptr), want);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGripEditModeTip, ::testing::ValuesIn(kTipCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
