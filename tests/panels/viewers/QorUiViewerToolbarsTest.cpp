// QorUiViewerToolbarsTest.cpp - the bars around an embedded viewer as a user
// drives them: toolbars following the viewer's notifications, the lens-length
// and zoom-step dialogs, the status bar, and the floating viewer with what its
// owner hears and what the next viewer takes over.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinIcons.h"
#include "KyWinPaint.h"
#include "QorCommonImages.h"
#include "QorDbDispRepConfig.h"
#include "QorDbMassElem.h"
#include "QorDispRepDicts.h"
#include "QorGsFloatingViewerPsDrawable.h"
#include "QorGsTestDrawable.h"
#include "QorGsViewer.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorRegDefs.h"
#include "QorRmWindows.h"
#include "QorUiDlgFloatingViewer.h"
#include "QorUiFloatingViewer.h"
#include "QorUiPpLayer.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiStatusBarPvkViewer.h"
#include "QorUiToolbarViewer.h"
#include "QorUiToolbarViewerDialogs.h"
#include "QorVerbixApp.h"

namespace {

/// Hands the viewer's notifications to its bars and keeps what a floating viewer tells.
class QorBarsOwner : public CWnd {
public:
  // Both messages still go on to CWnd afterwards, so listening here takes nothing away from the
  // default handling. Bars are told before the status bar, in the order in which openViewer added
  // them.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == kQorGsViewerNotify) {
      for (QorUiToolbarViewerBase* bar : bars)
        bar->onViewerNotify(int(wParam));
      if (status)
        status->onViewerNotify(int(wParam));
    } else if (message == kQorViewerNotify) {
      told.push_back(int(wParam));
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Plain pointers that this window does not own. openViewer adds a bar after its create has
  // succeeded, so a bar hears nothing through this window while it is still being made.
  std::vector<QorUiToolbarViewerBase*> bars;
  // Null while no status bar listens. A test that points this at a local bar has to clear it
  // before the bar goes out of scope, since the viewer can still notify while it is torn down.
  QorUiStatusBarPvkViewer* status = nullptr;
  // The wParam codes of kQorViewerNotify in order of arrival. The tests below see 0 when the
  // owner's object should be redrawn and 1 when the floating viewer has gone.
  std::vector<int> told;
};

/// A drawing with a box, a window with a viewer of it and the bars beside.
class QorUiViewerToolbarsTest : public QorPanelsDocumentTest {
protected:
  // The base class goes first because the box is put into the working database, which must be
  // there by then.
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is one shared instance, so it is reset before the new handler goes in. The
    // handler turns what the driver reports into a failure of the running test, even where the
    // test itself checks nothing.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    KyDbDatabase* db = hostApplicationServices()->workingDatabase();
    auto box = QorDbMassElem::create(kQorMassElemBox);
    ASSERT_EQ(box->setWidth(4), Kymo::eOk);
    // The guard holds model space open for writing until the end of SetUp. The append gives the
    // box's id to mBox, which the drawables and sheets use later instead of a pointer.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(mBox, std::move(box)), Kymo::eOk);
  }
  void TearDown() override
  {
    // The viewer is a child window of mOwner and was constructed with its address, so it goes
    // before the owner's window does. The check on m_hWnd is for the sheet tests, which never
    // create that window.
    mViewer.reset();
    if (mOwner.m_hWnd)
      mOwner.DestroyWindow();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  /// The owner window with a fitted viewer and the bars made on it.
  void openViewer()
  {
    // A failed ASSERT in here returns from this helper alone, not from the test that called it, so
    // a test goes on to its next line even when the viewer was not made.
    ASSERT_TRUE(mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP | WS_VISIBLE,
                                RECT{0, 0, 600, 400}, nullptr, 0));
    mViewer = std::make_unique<QorGsViewer>(&mOwner, false, false, false, nullptr);
    ASSERT_TRUE(mViewer->CreateEx(0, kyAfxWndClass(), "", WS_CHILD | WS_VISIBLE,
                                  RECT{0, 60, 300, 260}, &mOwner, 100));
    mViewer->setDrawable(new QorGsTestDrawable({mBox}));
    mViewer->initialize({}, 9, 0, false, true);
    // The bars are made last because create takes the viewer they act on. A return of 0 means
    // success, so the result is compared with 0 and not tested as a boolean.
    for (QorUiToolbarViewerBase* bar : bars()) {
      ASSERT_EQ(bar->create(&mOwner, mViewer.get(), QorUiToolbarViewerBase::kChildBar), 0);
      mOwner.bars.push_back(bar);
    }
  }
  // The order fixes both the creation order and the order of notification. The same four bars are
  // fixture members, so the returned pointers stay good for the whole test.
  std::vector<QorUiToolbarViewerBase*> bars() { return {&mCommon, &mControls, &mDisplay, &mView}; }
  // Performs one user action and returns whether it worked. The message is cleared first, so that
  // the text a test prints from last on failure belongs to this action and not to an earlier one.
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  static bool enabled(const CToolBar& bar, UINT id)
  {
    return ::SendMessage(bar.m_hWnd, TB_ISBUTTONENABLED, id, 0) != 0;
  }
  static bool checked(const CToolBar& bar, UINT id)
  {
    return ::SendMessage(bar.m_hWnd, TB_ISBUTTONCHECKED, id, 0) != 0;
  }
  // The ids stand in the order of directions 2 to 11, so direction d has the button at index d -
  // 2: direction 4 is 23713 at index 2, direction 11 is 23717 at index 9. Returning the whole list
  // lets a test compare with a single id and so prove that the other nine buttons are up.
  static std::vector<UINT> checkedDirections(const CToolBar& bar)
  {
    std::vector<UINT> on;
    for (UINT id : {23734, 23706, 23713, 23725, 23710, 23705, 23733, 23731, 23716, 23717})
      if (checked(bar, id))
        on.push_back(id);
    return on;
  }

  KyDbObjectId mBox;
  // Declared ahead of the viewer and the bars, so it is destroyed after them; they were given its
  // address.
  QorBarsOwner mOwner;
  std::unique_ptr<QorGsViewer> mViewer;
  QorUiToolbarViewerCommon mCommon;
  QorUiToolbarViewerControls mControls;
  QorUiToolbarViewerDisplay mDisplay;
  QorUiToolbarViewerViewMode mView;
  std::string last;
};

TEST_F(QorUiViewerToolbarsTest, TheBarsFollowTheProjection)
{
  openViewer();
  // Going on, off and on again checks both changes, so a bar that disables a button and never
  // enables it again fails in the third pass.
  for (const bool perspective : {true, false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "parallel");
    mViewer->setPerspective(perspective);
    EXPECT_EQ(enabled(mControls, 23744), !perspective) << "zoom window";
    EXPECT_EQ(enabled(mDisplay, 23744), !perspective) << "zoom window";
    EXPECT_EQ(enabled(mControls, 23714), perspective) << "lens length";
    EXPECT_EQ(checked(mControls, 23720), perspective);
    EXPECT_EQ(checked(mControls, 23719), !perspective);
    EXPECT_EQ(enabled(mCommon, 23715), perspective) << "the perspective-only drag";
    // Being disabled is not enough for this button: in parallel projection it must also carry the
    // indeterminate state. The mask leaves out the other state bits, which are checked through
    // their own messages.
    EXPECT_EQ(::SendMessage(mCommon.m_hWnd, TB_GETSTATE, 23715, 0) & TBSTATE_INDETERMINATE,
              perspective ? 0 : TBSTATE_INDETERMINATE);
  }
}

TEST_F(QorUiViewerToolbarsTest, TheBarsFollowTheDirectionRenderModeAndDragMode)
{
  openViewer();
  // The list index is the direction less 2, as with the buttons, so index 6 stands for direction
  // 8.
  EXPECT_EQ(mCommon.directionList().GetCurSel(), 6) << "south-west when made";
  // No bar is called directly here. The viewer notifies its owner window, QorBarsOwner passes the
  // code on, and the bars then bring their list and buttons in line.
  mViewer->setViewDirection(4);
  EXPECT_EQ(mCommon.directionList().GetCurSel(), 2);
  EXPECT_EQ(checkedDirections(mDisplay), std::vector<UINT>{23713});
  EXPECT_EQ(checkedDirections(mView), std::vector<UINT>{23713});
  mViewer->setViewDirection(11);
  EXPECT_EQ(mCommon.directionList().GetCurSel(), 9);
  EXPECT_EQ(checkedDirections(mDisplay), std::vector<UINT>{23717});
  mViewer->setViewDirection(2);
  EXPECT_EQ(mCommon.directionList().GetCurSel(), 0);
  EXPECT_EQ(checkedDirections(mView), std::vector<UINT>{23734}) << "top";
  mViewer->setViewDirection(4);
  // A direction outside 2 to 11 (one the user turned to) leaves them as they were.
  mViewer->setViewDirection(1);
  // The notice is handed to the bars directly, so they really are asked to update while the
  // direction is 1. They must keep showing direction 4, which is index 2 and button 23713.
  for (QorUiToolbarViewerBase* bar : bars())
    bar->onViewerNotify(QorGsViewer::kViewApplied);
  EXPECT_EQ(mCommon.directionList().GetCurSel(), 2);
  EXPECT_EQ(checkedDirections(mDisplay), std::vector<UINT>{23713});
  mViewer->setRenderMode(2);
  EXPECT_TRUE(checked(mCommon, 23732));
  EXPECT_FALSE(checked(mCommon, 23737));
  // The three flags are the checked states of 23718, 23738 and 23735. Modes 0, 1 and 2 share the
  // last button, and comparing all three flags shows that the earlier button came up again when
  // the mode changed.
  const struct {
    int mode;
    std::vector<bool> panZoomOrbit;
  } modes[] = {{16, {true, false, false}},
               {8, {false, true, false}},
               {0, {false, false, true}},
               {1, {false, false, true}},
               {2, {false, false, true}}};
  for (const auto& mode : modes) {
    mViewer->setInteractionMode(mode.mode);
    EXPECT_EQ((std::vector<bool>{checked(mCommon, 23718), checked(mCommon, 23738),
                                 checked(mCommon, 23735)}),
              mode.panZoomOrbit)
        << mode.mode;
  }
}

TEST_F(QorUiViewerToolbarsTest, AUserDrivesTheViewerFromTheBars)
{
  openViewer();
  // Chooses the window that the following select actions look in; without it the driver would have
  // no stated place to find the bars.
  ASSERT_TRUE(act({"window", "Owner"})) << last;
  // A command reaches the viewer first: top view, then shaded.
  ASSERT_TRUE(act({"select", "23692", "23734"})) << last;
  EXPECT_EQ(mViewer->viewDirection(), 2);
  ASSERT_TRUE(act({"select", std::to_string(QorUiToolbarViewerCommon::kResourceId), "23712"}))
      << last;
  EXPECT_EQ(mViewer->renderMode(), 1);
  // Picked by its text in the list of the common bar. The result is also checked on the display
  // bar, which shows that the change travels through the viewer and back to a bar the user did not
  // touch.
  ASSERT_TRUE(act({"select", "23689", "NE Isometric"})) << last;
  EXPECT_EQ(mViewer->viewDirection(), 10);
  EXPECT_EQ(checkedDirections(mDisplay), std::vector<UINT>{23716});
  // The list's first entry is a choice too.
  ASSERT_TRUE(act({"select", "23689", qorPanelsText(23681)})) << last;
  EXPECT_EQ(mViewer->viewDirection(), 2);
}

// Made as control bars, the bars take their layouts from the toolbar
// resources of their ids, each button with the style its bar gives it.
TEST_F(QorUiViewerToolbarsTest, MadeAsControlBarsTheBarsTakeTheirLayoutsFromTheResources)
{
  // The fixture's own bars are already made as child bars, so fresh ones are used for the other
  // kind. They are not added to mOwner.bars and therefore get no notifications through it.
  openViewer();
  constexpr UINT S = ID_SEPARATOR;
  QorUiToolbarViewerCommon common;
  QorUiToolbarViewerControls controls;
  QorUiToolbarViewerDisplay display;
  QorUiToolbarViewerViewMode view;
  // Separators count as items, so they belong in the layout at their exact positions. In a
  // BTNS_CHECKGROUP run the toolbar control itself releases the neighbouring buttons, while
  // BTNS_CHECK buttons toggle singly, so for the directions the bar's own code has to keep one
  // button down.
  const struct {
    const char* name;
    QorUiToolbarViewerBase* bar;
    std::vector<UINT> layout;
    UINT sample;
    BYTE style;
  } cases[] = {
      {"common",
       &common,
       {23737, 23712, 23732, 23722, S, 23735, 23738, 23718, 23715, S, 23740, S, S},
       23712,
       BTNS_CHECKGROUP},
      {"controls",
       &controls,
       {23719, 23720, S, 23714, S, 23744, 23739, 23740, 23742, 23743, S, 23730},
       23720,
       BTNS_CHECKGROUP},
      {"display",
       &display,
       {23734, 23706, 23713, 23725, 23710, 23705, S, 23733, 23731, 23716, 23717, S, 23744, 23739,
        23740, 23742, 23743, S, 23730},
       23716,
       BTNS_CHECK},
      {"viewMode",
       &view,
       {23734, 23706, 23713, 23725, 23710, 23705, S, 23733, 23731, 23716, 23717},
       23706,
       BTNS_CHECK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.bar->create(&mOwner, mViewer.get(), QorUiToolbarViewerBase::kControlBar), 0);
    // All four bars get this same id when made as control bars, unlike child bars, which the
    // driver finds by their resource ids. They are therefore reached through their pointers here.
    EXPECT_EQ(UINT(c.bar->GetDlgCtrlID()), AFX_IDW_TOOLBAR);
    std::vector<UINT> layout;
    for (int i = 0; i < c.bar->GetCount(); ++i)
      layout.push_back(c.bar->GetItemID(i));
    EXPECT_EQ(layout, c.layout);
    EXPECT_EQ(c.bar->GetButtonStyle(c.bar->CommandToIndex(c.sample)), c.style);
    // The right edge of the last item is the furthest point that the bar has to cover, so one
    // comparison is enough for the whole row.
    RECT lastButton{};
    c.bar->GetItemRect(c.bar->GetCount() - 1, &lastButton);
    EXPECT_GE(c.bar->barWidth(), lastButton.right) << "the width takes in every button";
  }
}

TEST_F(QorUiViewerToolbarsTest, TheLensLengthDialogSetsOnlyAValueInRangeOnOk)
{
  openViewer();
  // The lens-length button is enabled in perspective only, so without this the select actions
  // below would meet a disabled button.
  mViewer->setPerspective(true);
  const double before = mViewer->lensLength();
  ASSERT_TRUE(act({"window", "Owner"})) << last;
  // The answers are laid down before the button is pressed, because the dialog is modal and the
  // select action does not return until it has closed. The value 35 is valid, so Cancel alone
  // explains an unchanged lens length.
  KyWinScript()
      .dialog(QorUiToolbarViewerControlsLensLength::kTemplate)
      .set(QorUiToolbarViewerControlsLensLength::kBox, "35")
      .click(IDCANCEL);
  ASSERT_TRUE(act({"select", "23690", "23714"})) << last;
  EXPECT_DOUBLE_EQ(mViewer->lensLength(), before) << "Cancel changes nothing";
  // One above the upper bound. OK brings up a message that is answered with "ok", and the dialog
  // then stays open, so the script needs the final Cancel to leave it.
  KyWinScript()
      .dialog(QorUiToolbarViewerControlsLensLength::kTemplate)
      .set(QorUiToolbarViewerControlsLensLength::kBox, "100000")
      .click(IDOK)
      .answer("ok")
      .click(IDCANCEL);
  ASSERT_TRUE(act({"select", "23690", "23714"})) << last;
  EXPECT_DOUBLE_EQ(mViewer->lensLength(), before) << "beyond 99999 is refused";
  // The bound itself belongs to the range: 99999 is accepted without a message, where 100000 was
  // refused.
  KyWinScript()
      .dialog(QorUiToolbarViewerControlsLensLength::kTemplate)
      .set(QorUiToolbarViewerControlsLensLength::kBox, "99999")
      .click(IDOK);
  ASSERT_TRUE(act({"select", "23690", "23714"})) << last;
  EXPECT_NEAR(mViewer->lensLength(), 99999, 1e-6) << "the upper bound is taken";
  KyWinScript()
      .dialog(QorUiToolbarViewerControlsLensLength::kTemplate)
      .set(QorUiToolbarViewerControlsLensLength::kBox, "35")
      .click(IDOK);
  ASSERT_TRUE(act({"select", "23690", "23714"})) << last;
  EXPECT_NEAR(mViewer->lensLength(), 35, 1e-6);
}

TEST_F(QorUiViewerToolbarsTest, TheZoomStepDialogRefusesAStepBelowTwo)
{
  openViewer();
  // The refused 1 leaves the dialog open for another entry. The 8 typed next would be accepted, so
  // the step staying at 2 is due to Cancel and not to a second refusal.
  KyWinScript()
      .dialog(QorUiToolbarViewerDisplayZoomFactor::kTemplate)
      .set(QorUiToolbarViewerDisplayZoomFactor::kBox, "1")
      .click(IDOK)
      .answer("ok")
      .set(QorUiToolbarViewerDisplayZoomFactor::kBox, "8")
      .click(IDCANCEL);
  // The command goes straight to the bar without the driver. True means that the bar handled it,
  // not that the user confirmed the dialog: here it is true although the dialog was cancelled.
  EXPECT_TRUE(mDisplay.onCommand(23741));
  EXPECT_DOUBLE_EQ(mViewer->zoomStep(), 2.0) << "Cancel changes nothing";
  KyWinScript()
      .dialog(QorUiToolbarViewerDisplayZoomFactor::kTemplate)
      .set(QorUiToolbarViewerDisplayZoomFactor::kBox, "8")
      .click(IDOK);
  // This time another bar opens the dialog. Both bars act on the same viewer, so the step set
  // through the controls bar is the viewer's own.
  EXPECT_TRUE(mControls.onCommand(23741));
  EXPECT_DOUBLE_EQ(mViewer->zoomStep(), 8.0);
  EXPECT_FALSE(mView.onCommand(23741)) << "the view-mode bar has no zoom step";
  // The bar's own id turns its tool tips off while it shows, on while hidden.
  const DWORD tips = 0x0030;
  EXPECT_TRUE(mView.onCommand(QorUiToolbarViewerViewMode::kResourceId));
  EXPECT_EQ(mView.GetBarStyle() & tips, 0u);
  // The same command is sent again and gives the opposite result, because the bar goes by its
  // visibility at that moment.
  mView.ShowWindow(SW_HIDE);
  EXPECT_TRUE(mView.onCommand(QorUiToolbarViewerViewMode::kResourceId));
  EXPECT_EQ(mView.GetBarStyle() & tips, tips);
}

/// The colour at the middle of one of the panel module's bitmaps.
COLORREF bitmapCentre(UINT id)
{
  // While this object lives, the resource handle is that of the panel module, so LoadBitmap finds
  // the bitmap there and not in the test program.
  const QorRmResourceSwitch resources(qorPanelsAppName());
  HBITMAP bitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(int(id)));
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  HDC memory = CreateCompatibleDC(nullptr);
  // The previous object is kept so that it can be selected again before the clean-up: GDI does not
  // delete a bitmap properly while a device context still holds it.
  HGDIOBJ was = SelectObject(memory, bitmap);
  const COLORREF centre = GetPixel(memory, info.bmWidth / 2, info.bmHeight / 2);
  SelectObject(memory, was);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return centre;
}

TEST_F(QorUiViewerToolbarsTest, TheStatusBarShowsLensZoomAndState)
{
  openViewer();
  QorUiStatusBarPvkViewer status;
  // Not made, it has no bitmaps and draws nothing.
  HDC dc = CreateCompatibleDC(nullptr);
  // A new memory device context holds a one-bit bitmap, so a bitmap made compatible with it is
  // monochrome. That is enough to tell drawn from white; the exact colours further down need the
  // 32-bit section.
  HBITMAP picture = CreateCompatibleBitmap(dc, 40, 20);
  HGDIOBJ old = SelectObject(dc, picture);
  const RECT all = {0, 0, 40, 20};
  // White gives a known background, so a pixel that is still white at the centre (20, 10) means
  // that nothing was drawn there.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  status.drawState(dc, all);
  EXPECT_EQ(GetPixel(dc, 20, 10), RGB(255, 255, 255));
  ASSERT_TRUE(status.create(&mOwner, mViewer.get()));
  // From here on the viewer's notices reach the bar. The lens text checked below was already put
  // there by create, as nothing has been notified in between.
  mOwner.status = &status;
  EXPECT_TRUE(status.bitmapsLoaded());
  EXPECT_EQ(std::string(status.GetText(1)), "Lens: 28 mm");
  mViewer->setZoomStep(3);
  EXPECT_EQ(std::string(status.GetText(2)), "Zoom: 3");
  status.setText("Ready");
  EXPECT_EQ(std::string(status.GetText(0)), "Ready");
  // The return value is the state before the call: the bar was idle, so setting busy returns
  // false, and setting idle again returns true.
  EXPECT_FALSE(status.setState(true));
  EXPECT_TRUE(status.setState(false));
  // The viewer's busy notice and refresh reach the bar.
  mViewer->setBusy(true);
  EXPECT_TRUE(status.state());
  mViewer->setBusy(false);
  EXPECT_FALSE(status.state());
  mViewer->setPerspective(true);
  mViewer->setLensLength(35);
  EXPECT_EQ(std::string(status.GetText(1)), "Lens: 35 mm");
  status.drawState(dc, all);
  EXPECT_NE(GetPixel(dc, 20, 10), RGB(255, 255, 255)) << "the idle bitmap, stretched";
  // The part's centre shows the centre of the state's own bitmap.
  const COLORREF busy = bitmapCentre(QorUiStatusBarPvkViewer::kBusyBitmap);
  const COLORREF idle = bitmapCentre(QorUiStatusBarPvkViewer::kIdleBitmap);
  // If both bitmaps had the same centre colour, the loop below would pass whichever one was drawn,
  // so this is checked first.
  ASSERT_NE(busy, idle);
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, 20, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The monochrome bitmap drops out of the device context here but stays alive through its own
  // handle, which the clean-up uses.
  SelectObject(dc, colour);
  for (const bool state : {true, false}) {
    status.setState(state);
    status.drawState(dc, all);
    EXPECT_EQ(GetPixel(dc, 20, 10), state ? busy : idle) << (state ? "busy" : "idle");
  }
  // Selecting the first picture hands back the colour section, which is then free to be deleted.
  // The next two lines do the same for the picture: the original object goes back first, then the
  // picture is deleted.
  DeleteObject(SelectObject(dc, picture));
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  // The bar is a local and dies at the end of this test, while TearDown destroys the viewer
  // afterwards. A pointer left here would send a late notice to a dead object.
  mOwner.status = nullptr;
}

// As the bar paints itself, its last part shows the state's bitmap.
TEST_F(QorUiViewerToolbarsTest, ThePaintedStatusBarShowsTheBusyOrIdleBitmap)
{
  openViewer();
  QorUiStatusBarPvkViewer status;
  ASSERT_TRUE(status.create(&mOwner, mViewer.get()));
  RECT part{};
  // Part 3 is the last of the four and shows the state. Its rectangle is in the bar's client
  // coordinates, the same ones GetPixel uses on the device context from GetDC below.
  ASSERT_TRUE(status.GetRect(3, &part));
  const int x = (part.left + part.right) / 2, y = (part.top + part.bottom) / 2;
  const COLORREF busy = bitmapCentre(QorUiStatusBarPvkViewer::kBusyBitmap);
  const COLORREF idle = bitmapCentre(QorUiStatusBarPvkViewer::kIdleBitmap);
  ASSERT_NE(busy, idle);
  for (const bool state : {true, false}) {
    SCOPED_TRACE(state ? "busy" : "idle");
    // UpdateWindow paints at once, but only if some part of the window is marked invalid. The
    // check therefore also needs setState to invalidate the bar, which a direct call of drawState
    // would not show.
    status.setState(state);
    ::UpdateWindow(status.m_hWnd);
    HDC dc = ::GetDC(status.m_hWnd);
    EXPECT_EQ(GetPixel(dc, x, y), state ? busy : idle);
    ::ReleaseDC(status.m_hWnd, dc);
  }
}

// Laid out in its owner's client area, the bar runs along the bottom (at the
// height a status bar keeps for itself); lens and zoom get 75 pixels each
// and the state part the room of its bitmap by the size grip.
TEST_F(QorUiViewerToolbarsTest, TheStatusBarLiesAlongTheBottomWithRoomForTheState)
{
  openViewer();
  QorUiStatusBarPvkViewer status;
  ASSERT_TRUE(status.create(&mOwner, mViewer.get()));
  // The size of the owner's client area: the window is a 600 by 400 popup without a border, so
  // client and window size agree.
  status.layoutParts(600, 400);
  RECT place{};
  status.GetWindowRect(&place);
  mOwner.ScreenToClient(&place);
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.right, 600);
  EXPECT_EQ(place.bottom, 400);
  RECT client{};
  status.GetClientRect(&client);
  // The height is measured and not written down as a number, since the control picks it; the
  // expected edges below are worked out from it.
  const int bar = client.bottom - client.top;
  int edges[4] = {};
  ASSERT_EQ(status.GetParts(4, edges), 4);
  const int bitmap = 12; // the width of the busy bitmap
  // The 151 is two parts of 75 and one pixel. With a bar 20 high the edges are 600 - 20 - 12 - 151
  // = 417, then 492 and 567, and the last is 581 plus the frame width. The state part is thus 14
  // plus the frame width, whatever the height, which leaves room for the 12-pixel bitmap.
  EXPECT_EQ(edges[0], 600 - bar - bitmap - 151);
  EXPECT_EQ(edges[1] - edges[0], 75);
  EXPECT_EQ(edges[2] - edges[1], 75);
  EXPECT_EQ(edges[3], 600 - bar + GetSystemMetrics(SM_CXFRAME) + 1);
  EXPECT_GT(edges[3] - edges[2], bitmap);
}

// The floating viewer -------------------------------------------------------

class QorUiFloatingViewerTest : public QorUiViewerToolbarsTest {
protected:
  // The rectangle is x, y, width and height, not two corners. The returned object belongs to the
  // caller until its window is closed by the user's way (OnOK, OnCancel or the owner's command),
  // which deletes it; the pointer must not be used after that. EXPECT is used because a fatal
  // assertion cannot stand in a function that returns a value.
  QorUiDlgFloatingViewer* openFloating(const std::string& configuration,
                                       const std::array<int, 4>& rect = {40, 50, 320, 280},
                                       UINT flags = SWP_NOZORDER)
  {
    // A test may open several viewers in turn; they share the one owner window, made at the first
    // call.
    if (!mOwner.m_hWnd) {
      EXPECT_TRUE(mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP | WS_VISIBLE,
                                  RECT{0, 0, 600, 400}, nullptr, 0));
    }
    auto* floating = new QorUiDlgFloatingViewer(&mOwner, configuration);
    EXPECT_TRUE(floating->create(rect.data(), flags));
    floating->ShowWindow(SW_SHOW);
    return floating;
  }
};

TEST_F(QorUiFloatingViewerTest, AConfigurationTheDrawingLacksSelectsTheCurrentOne)
{
  for (const char* name : {"Missing", "", "standard"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<QorUiDlgFloatingViewer> floating(openFloating(name));
    EXPECT_EQ(floating->selectedConfiguration(), 0);
    // "standard" is found in spite of its case and the viewer keeps the spelling it was given. The
    // missing and the empty name are replaced by "Standard", the entry at index 0.
    EXPECT_EQ(floating->configName(), std::string(*name == 's' ? "standard" : "Standard"));
    CComboBox* list = static_cast<CComboBox*>(floating->GetDlgItem(23060));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_NE(floating->view(), nullptr);
    EXPECT_EQ(floating->toolbar().viewer(), floating->viewer());
  }
  // An owner that must keep the configuration locks the list.
  std::unique_ptr<QorUiDlgFloatingViewer> floating(openFloating("Standard"));
  CWnd* list = floating->GetDlgItem(23060);
  ASSERT_NE(list, nullptr);
  floating->enableConfigurationList(false);
  EXPECT_FALSE(list->IsWindowEnabled());
  floating->enableConfigurationList(true);
  EXPECT_TRUE(list->IsWindowEnabled());
}

TEST_F(QorUiFloatingViewerTest, TheStoredPlaceMovesOrSizesAsItsFlagsSay)
{
  RECT natural{};
  {
    // Four zeros mean that no place is stored, so this viewer shows the template's size and the
    // default position that the other cases are compared with. It is closed at the end of the
    // block, before the next one opens.
    std::unique_ptr<QorUiDlgFloatingViewer> unplaced(openFloating("", {0, 0, 0, 0}));
    unplaced->GetWindowRect(&natural);
  }
  // Width and height are added to the corner: x 40 and width 320 give right 360, y 50 and height
  // 280 give bottom 330. With SWP_NOSIZE or SWP_NOMOVE the missing half comes from the natural
  // rectangle.
  const struct {
    const char* what;
    UINT flags;
    RECT expected;
  } cases[] = {
      {"place and size", SWP_NOZORDER, {40, 50, 360, 330}},
      {"place, the template's size",
       SWP_NOZORDER | SWP_NOSIZE,
       {40, 50, 40 + natural.right - natural.left, 50 + natural.bottom - natural.top}},
      {"size, the default place",
       SWP_NOZORDER | SWP_NOMOVE,
       {natural.left, natural.top, natural.left + 320, natural.top + 280}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QorUiDlgFloatingViewer> floating(openFloating("", {40, 50, 320, 280}, c.flags));
    RECT placed{};
    floating->GetWindowRect(&placed);
    EXPECT_TRUE(EqualRect(&placed, &c.expected))
        << placed.left << "," << placed.top << " " << placed.right << "," << placed.bottom;
  }
}

TEST_F(QorUiFloatingViewerTest, TheOwnerHearsWhatTheViewerTells)
{
  // Direction and drag notices both reach the owner as 0, a mode change is kept from it, and the
  // owner's command ends in 1 because the viewer closes.
  const struct {
    const char* what;
    int code;
    std::vector<int> told;
  } cases[] = {
      {"a direction", QorGsViewer::kDirectionChanged, {0}},
      {"a drag ended", QorGsViewer::kDragEnded, {0}},
      {"a mode", QorGsViewer::kModeChanged, {}},
      {"the owner's command closes it", QorGsViewer::kOwnerCommand, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QorUiDlgFloatingViewer* floating = openFloating("Standard");
    // The handle is taken beforehand, since the closing case deletes the object and nothing may be
    // asked of it later.
    const HWND window = floating->window();
    // Codes heard while the viewer was opening, or in the previous case, must not count.
    mOwner.told.clear();
    ::SendMessage(window, kQorGsViewerNotify, WPARAM(c.code), 0);
    MSG message;
    // Empties the message queue before the check, so that anything posted in answer to the notice,
    // closing included, has been carried out.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(&message);
    EXPECT_EQ(mOwner.told, c.told);
    // A window that is still there means the object was not deleted by closing, so it is deleted
    // here; in the closing case a delete would be the second one.
    if (::IsWindow(window))
      delete floating;
  }
}

TEST_F(QorUiFloatingViewerTest, TheNextViewerTakesOverTheLastOnesState)
{
  QorDictDispRepConfig configurations(hostApplicationServices()->workingDatabase());
  ASSERT_TRUE(configurations.isValid(false));
  // Added before the viewer opens, so that its list has the entry. Opening with "Missing" then
  // falls back to "Standard", which makes the pick of "Medium" a real change.
  configurations.setAt("Medium", std::make_unique<QorDbDispRepConfig>());
  QorUiDlgFloatingViewer* floating = openFloating("Missing");
  floating->viewer()->setViewDirection(5);
  mOwner.told.clear();
  ASSERT_TRUE(act({"window", "Viewer"})) << last;
  ASSERT_TRUE(act({"select", "23060", "Medium"})) << last;
  EXPECT_EQ(mOwner.told, std::vector<int>{0}) << "a pick redraws the owner's object";
  EXPECT_EQ(floating->configName(), "Medium");
  mOwner.told.clear();
  RECT place{};
  // Read before OnCancel, because neither the window nor the object is there afterwards.
  floating->GetWindowRect(&place);
  floating->OnCancel();
  EXPECT_EQ(mOwner.told, std::vector<int>{1}) << "the owner hears it is gone";
  // The state lives outside any viewer, so it can still be read once the viewer that wrote it has
  // gone.
  const QorUiFloatingViewerLastState& left = qorFloatingViewerLastState();
  EXPECT_EQ(left.direction, 5);
  EXPECT_EQ(left.configName, "Medium");
  EXPECT_EQ(left.placement.length, sizeof(WINDOWPLACEMENT));
  EXPECT_EQ(left.placement.rcNormalPosition.left, place.left);
  EXPECT_EQ(left.placement.rcNormalPosition.bottom, place.bottom);
}

TEST_F(QorUiFloatingViewerTest, ClosingWithOkOrCancelLeavesThePlacementForTheNextViewer)
{
  const struct {
    const char* how;
    bool ok;
  } cases[] = {{"OK", true}, {"Cancel", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    QorUiDlgFloatingViewer* floating = openFloating("Standard", {60, 70, 330, 290});
    // Wiped after opening, so that the placement checked below must come from this closing and not
    // from the previous case or another test.
    qorFloatingViewerLastState().placement = WINDOWPLACEMENT{};
    RECT place{};
    floating->GetWindowRect(&place);
    const HWND window = floating->window();
    if (c.ok)
      floating->OnOK();
    else
      floating->OnCancel();
    EXPECT_FALSE(::IsWindow(window));
    const WINDOWPLACEMENT& left = qorFloatingViewerLastState().placement;
    EXPECT_EQ(left.length, sizeof(WINDOWPLACEMENT));
    EXPECT_TRUE(EqualRect(&left.rcNormalPosition, &place))
        << left.rcNormalPosition.left << "," << left.rcNormalPosition.top << " "
        << left.rcNormalPosition.right << "," << left.rcNormalPosition.bottom;
  }
}

TEST_F(QorUiFloatingViewerTest, TheViewerKeepsItsMarginsToTheRightAndBottomEdgesWhenResized)
{
  std::unique_ptr<QorUiDlgFloatingViewer> floating(openFloating("Standard"));
  // Gives the viewer's left and top in the dialog's client coordinates, and its distance from the
  // right and bottom client edges. If these four stay the same, the viewer has grown or shrunk by
  // exactly as much as the dialog.
  const auto margins = [&] {
    RECT client{}, viewer{};
    floating->GetClientRect(&client);
    ::GetWindowRect(floating->viewer()->m_hWnd, &viewer);
    floating->ScreenToClient(&viewer);
    return std::array<long, 4>{viewer.left, viewer.top, client.right - viewer.right,
                               client.bottom - viewer.bottom};
  };
  const std::array<long, 4> first = margins();
  RECT window{};
  floating->GetWindowRect(&window);
  const struct {
    const char* what;
    int wider, taller;
  } cases[] = {{"wider and taller", 40, 90}, {"taller only", 0, 30}, {"narrower", -20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The new size is always counted from the first one, so the cases do not add up: from 320 by
    // 280 they give 360 by 370, then 320 by 310, then 300 by 280.
    floating->SetWindowPos(nullptr, 0, 0, window.right - window.left + c.wider,
                           window.bottom - window.top + c.taller, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(margins(), first);
  }
}

TEST_F(QorUiFloatingViewerTest, ASheetPreviewsItsEditedObjectAndADialogWhatItFillsTheViewerWith)
{
  std::unique_ptr<QorUiDlgFloatingViewer> floating(openFloating("Standard"));
  // Never opened; it serves as the kind of owner that attachDrawable is given to choose a drawable
  // for.
  QorUiPsFloatingViewerBased sheet(qorPanelsApp(), 0, nullptr, "TEST", KyDbObjectIdArray{}, 3);
  // A drawable the viewer lets go of is the caller's again.
  std::unique_ptr<QorGsDrawable> dialogs(floating->viewer()->drawable());
  // The drawable to be replaced was put into a unique_ptr just before, since afterwards the viewer
  // no longer leads to it. The same is done with the sheet's drawable, while the last one stays
  // with the viewer.
  floating->attachDrawable(floating->viewer(), &sheet);
  EXPECT_EQ(floating->viewer()->drawable()->isA(), QorGsFloatingViewerPsDrawable::desc());
  std::unique_ptr<QorGsDrawable> sheets(floating->viewer()->drawable());
  // mOwner is a plain window and not a property sheet, so the viewer gets the other class of
  // drawable. Comparing class descriptors checks the exact class, where a cast would also accept a
  // derived one.
  floating->attachDrawable(floating->viewer(), &mOwner);
  EXPECT_EQ(floating->viewer()->drawable()->isA(), QorGsFloatingViewerDrawable::desc());
}

// Opened again at its stored place, a viewer takes place and size whatever
// it was first opened with; it shows the viewers' shared icon.
TEST_F(QorUiFloatingViewerTest, OpenedAgainAtItsStoredPlaceItTakesPlaceAndSize)
{
  std::unique_ptr<QorUiDlgFloatingViewer> floating(
      openFloating("Standard", {40, 50, 320, 280}, SWP_NOZORDER | SWP_NOSIZE));
  const HICON icon = QorCommonImages().getIconHandle(17);
  ASSERT_NE(icon, nullptr);
  for (const WPARAM which : {ICON_BIG, ICON_SMALL})
    EXPECT_EQ(reinterpret_cast<HICON>(floating->SendMessage(WM_GETICON, which, 0)), icon);
  RECT first{};
  floating->GetWindowRect(&first);
  EXPECT_NE(first.right - first.left, 320) << "the template's size at first";
  // The window goes; the object stays to open it again.
  floating->setAutoDelete(false);
  // With automatic deletion off, the object outlives its window and still knows the place it was
  // created with.
  floating->DestroyWindow();
  ASSERT_FALSE(::IsWindow(floating->window()));
  ASSERT_TRUE(floating->createAtStoredPosition());
  RECT again{};
  floating->GetWindowRect(&again);
  // The stored 40, 50, 320, 280 as corners. The first opening ignored the size because of
  // SWP_NOSIZE; this one must not.
  const RECT stored{40, 50, 360, 330};
  EXPECT_TRUE(EqualRect(&again, &stored))
      << again.left << "," << again.top << " " << again.right << "," << again.bottom;
}

// A tip names its control and stands centred below it: a button of the bar
// or the bar's direction list; a separator has none.
TEST_F(QorUiFloatingViewerTest, ATipNamesItsControlAndStandsCentredBelowIt)
{
  std::unique_ptr<QorUiDlgFloatingViewer> floating(openFloating("Standard"));
  QorUiToolbarViewerCommon& bar = floating->toolbar();
  // A plain window plays the tool tip, 60 wide and 20 high, so the position that the dialog gives
  // it can be measured without waiting for a real tip.
  CWnd tip;
  ASSERT_TRUE(tip.CreateEx(0, kyAfxWndClass(), "", WS_POPUP, RECT{0, 0, 60, 20}, nullptr, 0));
  constexpr UINT kFit = 23740;
  RECT button{};
  // The item rectangle is relative to the bar, while the tip is placed in screen coordinates, so
  // it is converted first.
  bar.GetItemRect(bar.CommandToIndex(kFit), &button);
  bar.ClientToScreen(&button);
  CWnd* list = bar.GetDlgItem(QorUiToolbarViewerCommon::kDirectionList);
  ASSERT_NE(list, nullptr);
  RECT listRect{};
  list->GetWindowRect(&listRect);
  // A notification names its tool in one of two ways: by command id for a toolbar button, or by
  // window handle, with TTF_IDISHWND set, for a child control such as the list. The dialog has to
  // turn both into the id of the text.
  const struct {
    const char* name;
    UINT_PTR from;
    UINT flags;
    unsigned text;
    RECT control;
  } cases[] = {
      {"a button", kFit, 0, kFit, button},
      {"the direction list", reinterpret_cast<UINT_PTR>(list->m_hWnd), TTF_IDISHWND,
       QorUiToolbarViewerCommon::kDirectionList, listRect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NMTTDISPINFOA info;
    info.hdr = {tip.m_hWnd, c.from, TTN_NEEDTEXT};
    info.uFlags = c.flags;
    floating->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_FALSE(qorPanelsText(c.text).empty());
    EXPECT_EQ(std::string(info.lpszText), qorPanelsText(c.text));
    RECT placed{};
    tip.GetWindowRect(&placed);
    EXPECT_EQ(placed.top, c.control.bottom);
    // The 60 is the tip's width. A control from 100 to 124 puts the tip at (224 - 60) / 2 = 82, so
    // that its middle, 112, is the control's middle.
    EXPECT_EQ(placed.left, (c.control.left + c.control.right - 60) / 2);
  }
  NMTTDISPINFOA separator;
  separator.hdr = {tip.m_hWnd, 0, TTN_NEEDTEXT};
  floating->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&separator));
  EXPECT_EQ(separator.lpszText, nullptr);
  tip.DestroyWindow();
}

// The user shades the view from the floating viewer's own bar, laid out
// from its resource: the render buttons are one group.
TEST_F(QorUiFloatingViewerTest, TheUserShadesTheViewFromTheFloatingViewersBar)
{
  std::unique_ptr<QorUiDlgFloatingViewer> floating(openFloating("Standard"));
  const QorUiToolbarViewerCommon& bar = floating->toolbar();
  ASSERT_TRUE(checked(bar, 23737));
  ASSERT_TRUE(act({"window", "Viewer"})) << last;
  // The bar inside the floating viewer carries the control-bar id, so it is addressed by that and
  // not by its resource id.
  ASSERT_TRUE(act({"select", std::to_string(AFX_IDW_TOOLBAR), "23712"})) << last;
  EXPECT_EQ(floating->viewer()->renderMode(), 1);
  EXPECT_TRUE(checked(bar, 23712));
  EXPECT_FALSE(checked(bar, 23737));
}

// A viewer whose owner remembers no place opens at the viewers' shared
// default place, the last such viewer's; an owner's own place wins and
// leaves the shared one alone.
TEST_F(QorUiFloatingViewerTest, AViewerPlacedNowhereOpensWhereTheLastSuchViewerWasLeft)
{
  QorUiDlgFloatingViewer* first = openFloating("Standard", {0, 0, 0, 0});
  RECT size{};
  first->GetWindowRect(&size);
  // SWP_NOSIZE makes the two zeros for the size irrelevant; the viewer is moved and keeps its
  // size, which the shared place must then contain.
  first->SetWindowPos(nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Closing this way records the place and deletes the object, so first is not used again.
  first->OnCancel();
  const RECT shared{70, 80, 70 + size.right - size.left, 80 + size.bottom - size.top};
  const auto placeOf = [](CWnd& window) {
    RECT r{};
    window.GetWindowRect(&r);
    return r;
  };
  {
    std::unique_ptr<QorUiDlgFloatingViewer> second(openFloating("Standard", {0, 0, 0, 0}));
    const RECT at = placeOf(*second);
    EXPECT_TRUE(EqualRect(&at, &shared))
        << at.left << "," << at.top << " " << at.right << "," << at.bottom;
  }
  // This viewer has a place of its own. After it is closed with OnOK, the third one must still
  // open at 70, 80 and not at 40, 50.
  QorUiDlgFloatingViewer* placed = openFloating("Standard", {40, 50, 320, 280});
  EXPECT_EQ(placeOf(*placed).left, 40);
  placed->OnOK();
  std::unique_ptr<QorUiDlgFloatingViewer> third(openFloating("Standard", {0, 0, 0, 0}));
  const RECT at = placeOf(*third);
  EXPECT_TRUE(EqualRect(&at, &shared)) << at.left << "," << at.top;
}

// The controller ------------------------------------------------------------

TEST_F(QorUiFloatingViewerTest, AControllerNeedsItsOwnerDatabaseAndApplication)
{
  ASSERT_TRUE(
      mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP, RECT{0, 0, 60, 40}, nullptr, 0));
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  const struct {
    const char* name;
    CWnd* owner;
    KyDbDatabase* database;
    QorAppOvx* application;
    bool ok;
  } cases[] = {
      {"everything", &mOwner, db, qorPanelsApp(), true},
      {"noOwner", nullptr, db, qorPanelsApp(), false},
      {"noDatabase", &mOwner, nullptr, qorPanelsApp(), false},
      {"noApplication", &mOwner, db, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the controller, which holds the callback that refers to it, so it outlives
    // the controller.
    std::vector<bool> heard;
    QorUiFloatingViewer controller;
    EXPECT_EQ(controller.initialize(c.owner, c.database, c.application, "TestViewer", "", {},
                                    [&heard](bool shown) {
                                      heard.push_back(shown);
                                      return 0;
                                    }),
              c.ok);
    // A successful initialize calls back once, with false, as no viewer is shown yet. A refused
    // one does not call back at all.
    EXPECT_EQ(heard, c.ok ? std::vector<bool>{false} : std::vector<bool>{});
  }
}

TEST_F(QorUiFloatingViewerTest, AControllerWithoutDatabaseOrDialogNameNeitherLoadsNorSaves)
{
  ASSERT_TRUE(
      mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP, RECT{0, 0, 60, 40}, nullptr, 0));
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  // Settings prepared under the same dialog name that the controllers use. Direction 7 differs
  // from the controller's own default of 2, so the two can be told apart.
  const QorRegDefsUi stored(db, qorPanelsApp(), "TestViewer");
  ASSERT_TRUE(stored.setUInt("ViewerShow", 1));
  ASSERT_TRUE(stored.setInt("ViewerDir", 7));
  const struct {
    const char* name;
    KyDbDatabase* database;
    const char* dialogName;
    bool enabled;
    bool reads;
  } cases[] = {
      {"named", db, "TestViewer", true, true},
      {"noDatabase", nullptr, "TestViewer", true, false},
      {"noName", db, "", true, false},
      {"disabled", db, "TestViewer", false, false},
  };
  // Each case loads first and then saves. True loads: 7 arrives or the default 2 stays. False
  // saves: the 4 set in between replaces the stored 7 only in the case that may reach the
  // settings.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiFloatingViewer controller;
    controller.setEnabled(c.enabled);
    controller.initialize(&mOwner, c.database, qorPanelsApp(), c.dialogName, "", {}, {});
    controller.loadOrSaveSettings(true);
    EXPECT_EQ(controller.isShown(), c.reads);
    EXPECT_EQ(controller.direction(), c.reads ? 7 : 2);
    controller.setDefaultDirection(4);
    controller.loadOrSaveSettings(false);
    EXPECT_EQ(stored.getInt("ViewerDir", 0), c.reads ? 4 : 7);
    // Puts the 7 back for the next case, since the first one has overwritten it with 4.
    ASSERT_TRUE(stored.setInt("ViewerDir", 7));
  }
  // The case without a name must not have written to a section with an empty name either; -1 is
  // the fallback for a missing value.
  EXPECT_EQ(QorRegDefsUi(db, qorPanelsApp(), "").getInt("ViewerDir", -1), -1);
}

// What the controller does to windows: the owner's controls shown and
// hidden, a viewer shown twice kept, and an open viewer closed with its
// controller, even a disabled one.
TEST_F(QorUiFloatingViewerTest, AControllerTakesItsViewerWithItAndHidesItsOwnersControls)
{
  ASSERT_TRUE(mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP | WS_VISIBLE,
                              RECT{0, 0, 200, 100}, nullptr, 0));
  CWnd control;
  ASSERT_TRUE(control.CreateEx(0, kyAfxWndClass(), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20},
                               &mOwner, 7));
  // Kept outside the block so that the window can still be asked about after the controller has
  // been destroyed.
  HWND viewer = nullptr;
  {
    QorUiFloatingViewer controller;
    ASSERT_TRUE(controller.initialize(&mOwner, hostApplicationServices()->workingDatabase(),
                                      qorPanelsApp(), "TestViewer", "", {}, {}));
    // True hides the control and false shows it again, the reverse of what the name suggests. The
    // same holds for showDialogWindow below.
    controller.showOwnerControl(7, true);
    EXPECT_FALSE(control.IsWindowVisible());
    controller.showOwnerControl(7, false);
    EXPECT_TRUE(control.IsWindowVisible());
    controller.setShown(true);
    ASSERT_NE(controller.dialog(), nullptr);
    viewer = controller.dialog()->window();
    // Shown again, the open viewer stays as it is.
    controller.setShown(true);
    EXPECT_TRUE(::IsWindow(viewer));
    EXPECT_EQ(controller.dialog()->window(), viewer);
    controller.showDialogWindow(true);
    EXPECT_FALSE(::IsWindowVisible(viewer));
    // Disabled with its viewer still open, so the closing at the end of the block is checked in
    // that state as well.
    controller.setEnabled(false);
  }
  EXPECT_FALSE(::IsWindow(viewer));
}

// A sheet opens the real floating viewer from its button; a configuration
// picked there redraws the preview under it; closed by the user, the
// viewer leaves its direction, configuration and place to the sheet, which
// keeps them in its settings.
class QorViewerSheet : public QorUiPsFloatingViewerBased {
public:
  using QorUiPsFloatingViewerBased::QorUiPsFloatingViewerBased;
  // The base class handles the message first, so what is recorded is the state after the sheet has
  // reacted: the viewer already open after the button's command, the preview already redrawn after
  // a pick. The cast gives null when no viewer is open.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    const LRESULT result = QorUiPsFloatingViewerBased::WindowProc(message, wParam, lParam);
    auto* floating = dynamic_cast<QorUiDlgFloatingViewer*>(viewerWindow());
    if (message == kQorViewerNotify && wParam == 0 && floating)
      shown = floating->viewer()->drawable()->displayConfiguration();
    if (message == kQorViewerNotify && wParam == 1)
      checkedAfterClose = IsDlgButtonChecked(kViewerButton) == BST_CHECKED;
    if (message == WM_COMMAND && LOWORD(wParam) == kViewerButton && floating) {
      realViewer = true;
      openedDirection = floating->viewer()->viewDirection();
    }
    return result;
  }
  // The starting values are the opposite of what the test expects, so a notice that never came
  // cannot pass: checkedAfterClose starts true and has to become false.
  KyDbObjectId shown;
  bool realViewer = false;
  int openedDirection = 0;
  bool checkedAfterClose = true;
};

TEST_F(QorUiFloatingViewerTest, ASheetOpensTheRealViewerAndKeepsWhatTheUserLeftInIt)
{
  QorDictDispRepConfig configurations(hostApplicationServices()->workingDatabase());
  ASSERT_TRUE(configurations.isValid(false));
  KyDbObjectId medium;
  ASSERT_EQ(configurations.setAt("Medium", std::make_unique<QorDbDispRepConfig>(), &medium),
            Kymo::eOk);
  QorViewerSheet sheet(qorPanelsApp(), 23348, nullptr, "VIEWERSHEET", KyDbObjectIdArray{mBox}, 3);
  sheet.addObjectPage(new QorUiPpLayer(1));
  sheet.addCustomPages();
  // The sheet's first viewer opens from the sheet's direction, not its own.
  sheet.setViewerDirection(4);
  // The script runs inside DoModal below, where sheet and viewer take turns as the current window.
  // The final OK on the sheet makes it save its settings, and it comes after the viewer was closed
  // so that there is something left to save.
  KyWinScript()
      .window("Properties")
      .click(QorUiPsFloatingViewerBased::kViewerButton)
      .window("Viewer")
      .select(QorUiDlgFloatingViewer::kConfigurationList, "Medium")
      .select(QorUiToolbarViewerCommon::kDirectionList, qorPanelsText(23678))
      .menu(std::to_string(SC_CLOSE))
      .window("Properties")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.realViewer);
  EXPECT_EQ(sheet.openedDirection, 4);
  EXPECT_EQ(sheet.shown, medium) << "the preview under the picked configuration";
  EXPECT_FALSE(sheet.checkedAfterClose);
  EXPECT_FALSE(sheet.isViewerShown());
  EXPECT_EQ(sheet.viewerDirection(), 5);
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  const QorRegDefsUi settings(db, qorPanelsApp(), sheet.defaultSectionName());
  // The fallback 9 differs from the expected 0, so a setting that was never written is not taken
  // for one that was saved as hidden.
  EXPECT_EQ(settings.getUInt("ViewerShow", 9), 0u);
  EXPECT_EQ(settings.getInt("ViewerDir", 0), 5);
  EXPECT_EQ(settings.getString("ViewerViewConfigName", ""), "Medium");
  WINDOWPLACEMENT place{};
  ASSERT_TRUE(QorRegDefsUiCommon(db, sheet.sectionName()).getWindowPlacement("ViewerPos", place));
  const RECT& left = qorFloatingViewerLastState().placement.rcNormalPosition;
  // Two empty rectangles would also be equal, so the comparison below means something only once
  // this one is known to have an area.
  EXPECT_FALSE(IsRectEmpty(&left));
  EXPECT_TRUE(EqualRect(&place.rcNormalPosition, &left))
      << place.rcNormalPosition.left << "," << place.rcNormalPosition.top;
}

TEST_F(QorUiFloatingViewerTest, ARefusedCommonViewerSettingKeepsTheSheetsViewerPlaceAsItsOwn)
{
  // Turns the setting off for this test and back on when the test ends, even if an ASSERT leaves
  // it early; otherwise later tests would run with the shared place refused.
  struct Refused {
    Refused() { setUseCommonViewerDialogPosition(0, true, false); }
    ~Refused() { setUseCommonViewerDialogPosition(1, true, false); }
  } refused;
  QorViewerSheet sheet(qorPanelsApp(), 23348, nullptr, "VIEWERSHEET", KyDbObjectIdArray{mBox}, 3);
  sheet.addObjectPage(new QorUiPpLayer(1));
  sheet.addCustomPages();
  KyWinScript()
      .window("Properties")
      .click(QorUiPsFloatingViewerBased::kViewerButton)
      .window("Viewer")
      .menu(std::to_string(SC_CLOSE))
      .window("Properties")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.commonViewerPosition(), 0) << "dropped as the settings were read";
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  WINDOWPLACEMENT place{};
  // The place must be missing from the common section, where the previous test found it, and
  // present in the sheet's own section instead.
  EXPECT_FALSE(QorRegDefsUiCommon(db, sheet.sectionName()).getWindowPlacement("ViewerPos", place));
  EXPECT_TRUE(QorRegDefsUi(db, qorPanelsApp(), sheet.defaultSectionName())
                  .getWindowPlacement("ViewerPos", place));
}

} // namespace
