// QorUiViewsTest.cpp - the dialogs' views: a drawing's summary listed under
// its labels (empty values for a drawing without one), its hyperlink base
// drawn as a link that shows the hand cursor and opens it when clicked (an
// empty one does nothing), and HTML pages taken from the module that holds
// the current resources.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "KyAfxModule.h"
#include "KyApDocManager.h"
#include "KyDbSummaryInfo.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinPaint.h"
#include "KyWinRegistry.h"
#include "KyWinResources.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorUiViews.h"

namespace {

namespace fs = std::filesystem;

// Stands a drawing-info view up inside a real frame window, on top of the document the base
// fixture provides. The tests change the summary with summarise(), hand the database to the view
// again with setDatabase(), and read the result back through text(), scrollSize() and linkRect().
class QorUiViewsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    frame = new CFrameWnd;
    const RECT place = {0, 0, 400, 300};
    ASSERT_TRUE(frame->Create(nullptr, "Info", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place));
    view = new QorUiViewDrawingInfo;
    const RECT inside = {0, 0, 380, 260};
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, inside, frame, AFX_IDW_PANE_FIRST));
  }
  void TearDown() override
  {
    // The frame goes before the base class tears down. Destroying it also destroys the view, its
    // child, and both objects delete themselves with their windows, so neither is deleted here.
    if (::IsWindow(frameWindow()))
      ::DestroyWindow(frameWindow());
    QorPanelsDocumentTest::TearDown();
  }
  HWND frameWindow() const { return frame->m_hWnd; }
  KyDbDatabase* db() const { return mDocument->database(); }
  // Writes a new summary in which just these two values are set. The view isn't told: the caller
  // follows with setDatabase(). A failed ASSERT here leaves only this helper, and the test goes
  // on.
  void summarise(const char* title, const char* link)
  {
    KyDbDatabaseSummaryInfo info;
    info.set(KyDbDatabaseSummaryInfo::kTitle, title);
    info.set(KyDbDatabaseSummaryInfo::kHyperlinkBase, link);
    ASSERT_EQ(kydbPutSummaryInfo(info, db()), Kymo::eOk);
  }
  /// Paints the view as the screen would, so that the link has its place.
  void paint()
  {
    ::InvalidateRect(view->m_hWnd, nullptr, TRUE);
    ::UpdateWindow(view->m_hWnd);
  }
  QorPanelsResourceDir mResources;
  CFrameWnd* frame = nullptr;           // deletes itself with its window
  QorUiViewDrawingInfo* view = nullptr; // likewise
};

TEST_F(QorUiViewsTest, TheSummaryShowsUnderItsLabelsAndEmptyWithoutOne)
{
  // Labels are numbered from 0 to 7, and the value belonging to a label sits 100 higher: label 7
  // is the hyperlink base, so its value is text(107). 8, 99 and 108 lie just outside the two
  // ranges and must read as empty.
  view->setDatabase(db());
  EXPECT_EQ(view->text(0), "Title:");
  EXPECT_EQ(view->text(7), "Hyperlink base:");
  EXPECT_EQ(view->text(100), "") << "a drawing without a summary";
  EXPECT_EQ(view->text(8), "");
  EXPECT_EQ(view->text(99), "");
  EXPECT_EQ(view->text(108), "");

  summarise("House by the lake", "https://example.invalid/house/");
  view->setDatabase(db());
  EXPECT_EQ(view->text(100), "House by the lake");
  EXPECT_EQ(view->text(107), "https://example.invalid/house/");
  const SIZE size = view->scrollSize();
  EXPECT_GT(size.cx, 40);
  EXPECT_EQ(view->GetTotalSize().cx, size.cx);
  // Wider values widen the view.
  summarise("A house by the lake with a much longer title than before", "");
  // The link is empty this time, so the added width can come only from the title.
  view->setDatabase(db());
  EXPECT_GT(view->scrollSize().cx, size.cx);

  QorUiViewDrawingInfo unmade;
  unmade.setDatabase(db());
  EXPECT_EQ(unmade.text(100), "") << "a view not yet a window takes no drawing";
}

TEST_F(QorUiViewsTest, TheHyperlinkShowsTheHandAndOpensWhenClicked)
{
  const fs::path folder = fs::temp_directory_path() / ("qor-views-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path record = folder / "started";
  const fs::path recorder = folder / "record.sh";
  std::ofstream(recorder) << "#!/bin/sh\necho \"$1\" > \"" << record.string() << "\"\n";
  fs::permissions(recorder, fs::perms::owner_all);
  HKEY key = nullptr;
  ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, "Software\\Classes\\.htm", KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  // The length counts the terminating null: 12 characters in the class name and 1 more. The .htm
  // key names this class, and the class's own command key, written next, holds the command line in
  // which %1 takes the address.
  kyRegSetValue(key, nullptr, REG_SZ, reinterpret_cast<const BYTE*>("QorTest.Html"), 13);
  kyRegCloseKey(key);
  const std::string command = recorder.string() + " %1";
  ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER,
                           "Software\\Classes\\QorTest.Html\\shell\\open\\command", KEY_ALL_ACCESS,
                           &key),
            ERROR_SUCCESS);
  kyRegSetValue(key, nullptr, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                static_cast<DWORD>(command.size() + 1));
  kyRegCloseKey(key);

  summarise("House", "https://example.invalid/house/");
  view->setDatabase(db());
  paint();
  const RECT link = view->linkRect();
  ASSERT_LT(link.left, link.right);
  POINT middle = {(link.left + link.right) / 2, (link.top + link.bottom) / 2};
  POINT screen = middle;
  ::ClientToScreen(view->m_hWnd, &screen);
  // Starting from no cursor, a non-null one afterwards shows that WM_SETCURSOR set it. The same
  // reset precedes the second probe, 40 pixels higher.
  SetCursor(nullptr);
  SetCursorPos(screen.x, screen.y);
  ::SendMessage(view->m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), HTCLIENT);
  const HCURSOR overLink = GetCursor();
  EXPECT_NE(overLink, nullptr);
  SetCursor(nullptr);
  SetCursorPos(screen.x, screen.y - 40);
  ::SendMessage(view->m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), HTCLIENT);
  EXPECT_EQ(GetCursor(), nullptr) << "away from the link, the view's own cursor";

  ::SendMessage(view->m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(middle.x, middle.y));
  // The started program runs on its own, so its file is awaited for up to 200 times 10 ms, about
  // two seconds. The shell creates the file before echo fills it, hence the further 20 ms before
  // reading.
  for (int i = 0; i < 200 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream started(record);
  std::string opened;
  std::getline(started, opened);
  EXPECT_EQ(opened, "https://example.invalid/house/");

  // An empty hyperlink base: drawn empty, and a click opens nothing.
  fs::remove(record);
  summarise("House", "");
  view->setDatabase(db());
  paint();
  ::SendMessage(view->m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(view->linkRect().left, middle.y));
  // There is nothing to poll for when no program should start, so a fixed wait gives a wrongly
  // started one time to leave its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(record));
  fs::remove_all(folder);
  kyRegDeleteKey(HKEY_CURRENT_USER, "Software\\Classes\\QorTest.Html\\shell\\open\\command");
  kyRegDeleteKey(HKEY_CURRENT_USER, "Software\\Classes\\.htm");
}

TEST_F(QorUiViewsTest, PagesComeFromTheModuleHoldingTheCurrentResources)
{
  auto* html = new CFrameWnd;
  const RECT place = {0, 0, 200, 100};
  ASSERT_TRUE(html->Create(nullptr, "Page", WS_OVERLAPPEDWINDOW, place));
  QorUiHtmlView page;
  EXPECT_TRUE(page.showResource("walls.htm", "QorPanelsTest"));
  EXPECT_EQ(std::string(page.GetLocationURL()), "res://QorPanelsTest/walls.htm");
  EXPECT_EQ(std::string(page.GetLocationName()), "Walls");
  ASSERT_EQ(page.GetLinks().size(), 1u);
  // The module given once stays for the next page.
  EXPECT_TRUE(page.showResource(4120));
  EXPECT_EQ(std::string(page.GetLocationURL()), "res://QorPanelsTest/4120");
  QorUiHtmlView nowhere;
  EXPECT_FALSE(nowhere.showResource("walls.htm", "NoSuchModule"));
  ::DestroyWindow(html->m_hWnd);
}

} // namespace
