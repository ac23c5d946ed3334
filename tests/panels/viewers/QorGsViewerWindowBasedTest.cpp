// QorGsViewerWindowBasedTest.cpp - the window-based viewer of an entity and
// the viewer control over a drawing with three display configurations: which
// configuration they show, what the user's choices redraw, and the settings
// a window keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGsManager.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "QorCoreServices.h"
#include "QorDbDispRepConfig.h"
#include "QorDbMassElem.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorGsDrawable.h"
#include "QorGsTestDrawable.h"
#include "QorGsViewerWindowBased.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorUiToolbarViewer.h"

namespace {

// Opens real child windows under one owner window and compares what they show with the display
// configurations stored in the drawing. SetUp fills the drawing, makes High its own configuration,
// adds a box and creates the owner; each test then opens an entity frame or a control on top of
// that. Choices are made either by direct calls or through the shared KyWinDriver, and results are
// read back from the viewer's drawable as well as from the window. Frames are plain pointers ended
// by DestroyWindow and not touched afterwards, while controls are held by unique_ptr.
class QorGsViewerWindowBasedTest : public QorPanelsDocumentTest {
protected:
  // A failed assertion here keeps the test body from running, but TearDown still runs, so it has
  // to cope with a half-made fixture.
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // Failures the driver reports become non-fatal test failures, so the rest of the test still
    // runs and reports.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    mDb = hostApplicationServices()->workingDatabase();
    QorDictDispRepConfig configs(mDb);
    // The tests pass false where they go on to add entries and true where they only read.
    ASSERT_TRUE(configs.isValid(false));
    configs.setAt("Medium", std::make_unique<QorDbDispRepConfig>(), &mMedium);
    configs.setAt("High", std::make_unique<QorDbDispRepConfig>(), &mHigh);
    // High is the drawing's own configuration, the one a frame falls back to when the name it asks
    // for isn't there.
    QorCoreServices::instance()->dispRepMgr(mDb)->setDrawingConfigurationId(mHigh);
    auto box = QorDbMassElem::create(kQorMassElemBox);
    // The guard lasts until SetUp returns, so the model space is no longer held for writing when a
    // test opens the box.
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(mBox, std::move(box)), Kymo::eOk);
    // The title matters: the driver finds this window by the name "Owner".
    ASSERT_TRUE(mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP | WS_VISIBLE,
                                RECT{0, 0, 500, 400}, nullptr, 0));
  }
  void TearDown() override
  {
    // Destroying the owner takes its child windows along, including a frame left behind by an
    // assertion that ended its test early. It goes before the driver and the document that those
    // windows work with.
    mOwner.DestroyWindow();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  /// A frame of the box as a child of the owner, showing the named configuration.
  QorGsEntityViewerWindow* openFrame(const std::string& configuration, KyDbEntity* box)
  {
    auto* frame = new QorGsEntityViewerWindow;
    // The name is set before the window is made, so the frame opens with it rather than being
    // switched later.
    frame->setConfigurationName(configuration);
    EXPECT_TRUE(frame->create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &mOwner, 7));
    // The drawable comes after create, because a frame without its viewer's window deletes what it
    // is given. The entity follows once there is a drawable to show it.
    frame->setDrawable(new QorGsViewerWindowBasedDrawable(frame));
    frame->setEntity(box);
    return frame;
  }
  // Goes from the configuration id in the viewer's drawable back to a name, so it tells what is
  // drawn, independently of the name the frame keeps for itself.
  std::string shownName(const QorGsEntityViewerWindow& frame) const
  {
    std::string name;
    QorDictDispRepConfig configs(mDb);
    EXPECT_TRUE(configs.isValid(true));
    configs.nameAt(frame.viewer()->drawable()->displayConfiguration(), name);
    return name;
  }
  // Clears the last message first, so that the text streamed by a failing assertion belongs to
  // this action and not to an earlier one. The action's output is dropped.
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  // The caller owns the control; letting the pointer go ends it, which one test uses to have two
  // controls in turn.
  std::unique_ptr<QorGsViewerControl> openControl()
  {
    auto control = std::make_unique<QorGsViewerControl>(&mOwner);
    EXPECT_TRUE(control->CreateEx(0, kyAfxWndClass(), "", WS_CHILD | WS_VISIBLE,
                                  RECT{0, 0, 200, 150}, &mOwner, 9));
    return control;
  }

  KyDbDatabase* mDb = nullptr;
  KyDbObjectId mMedium, mHigh, mBox;
  CWnd mOwner;
  std::string last;
};

TEST_F(QorGsViewerWindowBasedTest, AConfigurationTheDrawingLacksShowsTheDrawingsOwn)
{
  KyDbOpenGuard<KyDbEntity> box(mBox, KyDbOpenMode::eForRead);
  // An unknown name and an empty one both end at High, while "medium" finds Medium despite its
  // case and comes back spelled as the drawing has it.
  const struct {
    const char* asked;
    const char* shown;
  } cases[] = {{"Missing", "High"}, {"", "High"}, {"medium", "Medium"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    QorGsEntityViewerWindow* frame = openFrame(c.asked, box.get());
    EXPECT_EQ(frame->configurationName(), c.shown);
    EXPECT_EQ(shownName(*frame), c.shown);
    // Standard is already in the drawing, and SetUp adds Medium and High.
    EXPECT_EQ(frame->configurationCombo().GetCount(), 3);
    EXPECT_EQ(frame->entity(), box.get());
    ASSERT_NE(frame->toolbar(), nullptr);
    EXPECT_EQ(frame->toolbar()->viewer(), frame->viewer());
    // The next round makes a frame with the same owner and id, so this one has to go first.
    frame->DestroyWindow();
  }
}

TEST_F(QorGsViewerWindowBasedTest, TheBarsComboAndADirectionRedrawWithoutAFit)
{
  KyDbOpenGuard<KyDbEntity> box(mBox, KyDbOpenMode::eForRead);
  QorGsEntityViewerWindow* frame = openFrame("High", box.get());
  QorGsViewer* viewer = frame->viewer();
  // Zooming takes the view away from its fitted height; without it, an unwanted fit would leave
  // the height unchanged and pass unnoticed.
  viewer->zoom(2);
  const double zoomed = viewer->mainView()->fieldHeight();
  // Points the driver at the owner, in which the later select actions look for their control.
  ASSERT_TRUE(act({"window", "Owner"})) << last;
  ASSERT_TRUE(act({"select", "22830", "Medium"})) << last;
  EXPECT_EQ(frame->configurationName(), "Medium");
  EXPECT_EQ(shownName(*frame), "Medium");
  EXPECT_DOUBLE_EQ(viewer->mainView()->fieldHeight(), zoomed) << "no fit";
  // The first entry is a choice too, whatever the drawing's own configuration.
  KyDbObjectId standard;
  QorDictDispRepConfig configs(mDb);
  ASSERT_TRUE(configs.isValid(true));
  ASSERT_EQ(configs.getAt("Standard", standard), Kymo::eOk);
  // With Standard now the drawing's own configuration, High can only come from the choice itself
  // and not from the fallback.
  QorCoreServices::instance()->dispRepMgr(mDb)->setDrawingConfigurationId(standard);
  // "#0" picks by position instead of by text; the first entry is High.
  ASSERT_TRUE(act({"select", "22830", "#0"})) << last;
  EXPECT_EQ(frame->configurationName(), "High");
  EXPECT_EQ(shownName(*frame), "High");
  ASSERT_TRUE(act({"select", "22830", "Medium"})) << last;
  // The viewer tells of a direction: the configuration goes on again, unfitted.
  ::SendMessage(frame->m_hWnd, kQorGsViewerNotify, QorGsViewer::kDirectionChanged, 0);
  EXPECT_EQ(shownName(*frame), "Medium");
  EXPECT_DOUBLE_EQ(viewer->mainView()->fieldHeight(), zoomed);
  // Commands reach the viewer through the frame.
  EXPECT_TRUE(frame->OnCmdMsg(23706, 0, 0, 0));
  // The frame was never told the direction directly: the command went through it, and the new
  // direction is read back from it.
  EXPECT_EQ(frame->viewDirection(), 3);
  // Enabling requests of the viewer's commands, 23704 to 23744, are the viewer's own.
  for (const auto& [id, answered] :
       {std::pair{23703u, false}, {23704u, true}, {23740u, true}, {23744u, true}, {23745u, false}})
    EXPECT_EQ(frame->OnCmdMsg(id, -1, 0, 0), answered) << id;
  frame->DestroyWindow();
}

// The frame's toolbar follows its viewer: direction and render mode.
TEST_F(QorGsViewerWindowBasedTest, TheFramesToolbarFollowsItsViewer)
{
  KyDbOpenGuard<KyDbEntity> box(mBox, KyDbOpenMode::eForRead);
  QorGsEntityViewerWindow* frame = openFrame("High", box.get());
  QorUiToolbarViewerCommon* bar = frame->toolbar();
  ASSERT_NE(bar, nullptr);
  frame->setViewDirection(4);
  // Directions and list positions are numbered differently: direction 4 stands at position 2 of
  // the list.
  EXPECT_EQ(bar->directionList().GetCurSel(), 2) << "left";
  frame->setRenderMode(2);
  EXPECT_NE(::SendMessage(bar->m_hWnd, TB_ISBUTTONCHECKED, 23732, 0), 0);
  frame->DestroyWindow();
}

TEST_F(QorGsViewerWindowBasedTest, TheWindowsSettingsKeepItsDirectionAndConfiguration)
{
  KyDbOpenGuard<KyDbEntity> box(mBox, KyDbOpenMode::eForRead);
  // Medium differs from the drawing's own High, so finding it again later proves that it was read
  // and not fallen back to.
  QorGsEntityViewerWindow* frame = openFrame("Medium", box.get());
  frame->setViewDirection(4);
  frame->saveSettings(mDb, qorPanelsApp(), "TestFrame");
  // Saving under an empty name must leave nothing behind; the last check of the test loads with
  // that same empty name.
  frame->saveSettings(mDb, qorPanelsApp(), "");
  frame->DestroyWindow();
  // This frame never gets a window, which shows that loaded settings are kept by the object
  // itself.
  QorGsEntityViewerWindow again;
  again.loadSettings(mDb, qorPanelsApp(), "TestFrame");
  EXPECT_EQ(again.viewDirection(), 4);
  EXPECT_EQ(again.configurationName(), "Medium");
  // A window given its settings before it is made opens with them.
  auto* reopened = new QorGsEntityViewerWindow;
  reopened->loadSettings(mDb, qorPanelsApp(), "TestFrame");
  ASSERT_TRUE(reopened->create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &mOwner, 7));
  reopened->setDrawable(new QorGsViewerWindowBasedDrawable(reopened));
  reopened->setEntity(box.get());
  // Asks the viewer and not the frame, so the loaded direction must have been handed on when the
  // window was made.
  EXPECT_EQ(reopened->viewer()->viewDirection(), 4);
  EXPECT_EQ(shownName(*reopened), "Medium");
  reopened->DestroyWindow();
  QorGsEntityViewerWindow unnamed;
  unnamed.loadSettings(mDb, qorPanelsApp(), "");
  EXPECT_EQ(unnamed.viewDirection(), 2) << "no dialog name, nothing read";
}

// The frame takes the place, size and id of the dialog item it replaces;
// without that item nothing is made.
TEST_F(QorGsViewerWindowBasedTest, AFrameInPlaceOfAnItemTakesItsPlaceAndId)
{
  // With the owner at (30, 40) and no border, an item at client (20, 30) lies at screen (50, 70),
  // so mixing up the two systems would show in the checks below.
  mOwner.SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER); // client is not screen
  QorGsEntityViewerWindow nowhere;
  // No item has the id 1234 yet, so the call has to fail, as it does without an owner.
  EXPECT_FALSE(nowhere.createInPlaceOf(WS_VISIBLE, &mOwner, 1234));
  EXPECT_FALSE(nowhere.createInPlaceOf(WS_VISIBLE, nullptr, 1234));
  EXPECT_EQ(nowhere.GetSafeHwnd(), nullptr);
  CWnd item;
  ASSERT_TRUE(item.CreateEx(0, kyAfxWndClass(), "", WS_CHILD | WS_VISIBLE, RECT{20, 30, 220, 180},
                            &mOwner, 1234));
  // The bare handle is kept aside, since item.m_hWnd need not outlast the window it names.
  HWND itemWindow = item.m_hWnd;
  auto* frame = new QorGsEntityViewerWindow;
  ASSERT_TRUE(frame->createInPlaceOf(WS_VISIBLE, &mOwner, 1234));
  EXPECT_FALSE(::IsWindow(itemWindow)) << "the item goes";
  EXPECT_EQ(::GetDlgItem(mOwner.m_hWnd, 1234), frame->m_hWnd);
  EXPECT_EQ(::GetParent(frame->m_hWnd), mOwner.m_hWnd);
  RECT place{};
  frame->GetWindowRect(&place);
  // GetWindowRect answers in screen coordinates; turned back to the owner's client area, the frame
  // must cover exactly the item's rectangle.
  mOwner.ScreenToClient(&place);
  EXPECT_EQ(place.left, 20);
  EXPECT_EQ(place.top, 30);
  EXPECT_EQ(place.right, 220);
  EXPECT_EQ(place.bottom, 180);
  frame->DestroyWindow();
}

// A frame without its viewer's window can't show the drawable it is given:
// it deletes it rather than leave it to nobody.
TEST_F(QorGsViewerWindowBasedTest, AFrameWithoutItsViewerDeletesTheDrawableItIsGiven)
{
  QorGsEntityViewerWindow unmade;
  bool deleted = false;
  // The test drawable reports its own deletion through the flag, as the pointer can't be asked
  // afterwards.
  unmade.setDrawable(new QorGsTestDrawable({mBox}, &deleted));
  EXPECT_TRUE(deleted);
  EXPECT_EQ(unmade.viewer(), nullptr);
}

// Given another drawing, the control offers that drawing's configurations,
// the one in force there chosen.
TEST_F(QorGsViewerWindowBasedTest, GivenAnotherDrawingTheControlOffersItsConfigurations)
{
  const auto control = openControl();
  // Makes sure the control starts with the first drawing's list, so that the later counts and
  // names show a real change.
  ASSERT_EQ(control->configurations().count(), 3);
  KyApDocument* other = kyDocManagerPtr()->newDocument("other.qdf");
  ASSERT_NE(other, nullptr);
  KyDbDatabase* db = other->database();
  KyDbObjectId low, wire;
  {
    // The block ends this writing access before the drawing is handed to the control.
    QorDictDispRepConfig configs(db);
    ASSERT_TRUE(configs.isValid(false));
    configs.setAt("Low", std::make_unique<QorDbDispRepConfig>(), &low);
    configs.setAt("Wire", std::make_unique<QorDbDispRepConfig>(), &wire);
  }
  ASSERT_EQ(QorCoreServices::instance()->dispRepMgr(db)->setDrawingConfigurationId(wire),
            Kymo::eOk);
  control->setDatabase(db);
  EXPECT_EQ(control->database(), db);
  QorStrObjIdList expected(false);
  {
    QorDictDispRepConfig configs(db);
    ASSERT_TRUE(configs.isValid(true));
    configs.getNameIdList(expected);
  }
  ASSERT_EQ(control->configurations().count(), expected.count());
  int at = -1;
  EXPECT_TRUE(control->configurations().findName("Low", at));
  EXPECT_FALSE(control->configurations().findName("Medium", at)) << "not the first drawing's";
  ASSERT_TRUE(control->configurations().findId(wire, at));
  ASSERT_NE(at, 0) << "not where a configuration not found would leave it";
  EXPECT_EQ(control->configurationIndex(), at);
}

TEST_F(QorGsViewerWindowBasedTest, TheControlOffersTheConfigurationsWithTheCurrentTicked)
{
  const auto control = openControl();
  ASSERT_EQ(control->configurations().count(), 3);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 23740, "Zoom Extents");
  menu.AppendMenu(MF_STRING, 23724, "Reset View");
  control->contextMenuHook(&menu);
  // The hook adds one entry, between the two that were there: Zoom Extents, Display Configuration,
  // Reset View.
  ASSERT_EQ(menu.GetMenuItemCount(), 3u);
  CString text;
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(std::string(text), "Display Configuration");
  CMenu* configurations = menu.GetSubMenu(1);
  ASSERT_NE(configurations, nullptr);
  ASSERT_EQ(configurations->GetMenuItemCount(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(configurations->GetMenuItemID(i), 57344u + i);
    // The tick must be on the current configuration and on no other entry.
    EXPECT_EQ((configurations->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0,
              i == control->configurationIndex());
    configurations->GetMenuString(i, text, MF_BYPOSITION);
    if (i == control->configurationIndex()) {
      EXPECT_EQ(std::string(text), "High");
    }
  }
}

TEST_F(QorGsViewerWindowBasedTest, OnlyTheConfigurationCommandsReachTheControlsHandler)
{
  const auto control = openControl();
  // The rows run in order on one control, so the index carries over: 57346 sets 2, and the rows
  // after it must leave it at 2. Commands from 57344 to 57600 are taken; 57500 would be entry 156
  // of three, so it is taken without changing anything.
  const struct {
    UINT id;
    bool taken;
    int index;
  } cases[] = {
      {57344, true, 0}, {57346, true, 2},  {57500, true, 2}, // beyond the configurations: nothing
      {57600, true, 2}, {57601, false, 2}, {57343, false, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(control->runCommand(c.id), c.taken) << c.id;
    EXPECT_EQ(control->configurationIndex(), c.index) << c.id;
  }
}

TEST_F(QorGsViewerWindowBasedTest, TheFirstControlAfterAnotherGoesTurnsToItsInitialDirection)
{
  // Resetting the returned pointer ends the first control at once, so anything it left behind
  // would show in the second one.
  openControl().reset();
  const auto control = openControl();
  control->setViewDirection(5);
  // Direction 5 gives way to 2 the first time a configuration is applied to this control; after
  // the second call below, 5 stays.
  control->applyConfiguration(false);
  EXPECT_EQ(control->viewDirection(), 2);
  control->setViewDirection(5);
  control->applyConfiguration(true);
  EXPECT_EQ(control->viewDirection(), 5) << "only the first selection turns it";
}

} // namespace
