// QorUiDlgWallStyleBrowserInSheetTest.cpp - the wall style browser as a user
// opens it from the components page of the wall style sheet: the toggle
// opens it, its close command releases the toggle, and a second opening comes
// back where the first one was closed.
#include <string>
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "KyWinUserTypes.h"
#include "QorEdifexModuleTest.h"
#include "QorRegDefs.h"
#include "QorUiDlgWallStyleBrowser.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorWallStyleDocTestData.h"

namespace {

using Page = QorUiPpWallStyleComponentsEx;

/// What the page held when the sheet's OK reached it.
struct AtOk {
  bool browserOpen = false;
  bool toggleDown = false;
  RECT browserPlace{};
};
// Outlives the modal sheet, so a test can read it once runSheet has returned; SetUp clears it so
// that no test sees the record of the one before.
AtOk gAtOk;

class WatchedPage : public Page {
public:
  void OnOK() override
  {
    // Recorded before the base handler runs, so nothing that handler does to the browser or the
    // toggle can show here.
    gAtOk.browserOpen = browser() != nullptr;
    gAtOk.toggleDown =
        ::SendMessage(GetDlgItem(kBrowser)->GetSafeHwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (browser())
      browser()->GetWindowRect(&gAtOk.browserPlace);
    Page::OnOK();
  }
};

class QorUiDlgWallStyleBrowserInSheetTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one instance shared by the tests, hence the reset on both sides of each.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    style = qorTestAddStyle(drawing(), "Layers", "PQR");
    gAtOk = AtOk();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // DoModal returns only when the sheet ends, so the whole script is queued first and has to
  // finish with the sheet's OK.
  INT_PTR runSheet(std::vector<KyWinAction> actions)
  {
    for (KyWinAction& action : actions)
      KyWinDriver::instance().queue(std::move(action));
    QorUiPsStyleBased sheet(qorEdifexApp(), 6884, nullptr, "WALLSTYLE", {style}, 0, 3);
    sheet.addObjectPage(new WatchedPage);
    sheet.addCustomPages();
    return sheet.DoModal();
  }
  KyDbObjectId style;
};

const KyWinAction kToggle = {"click", "1185"};
const KyWinAction kToBrowser = {"window", "Wall Style Browser"};
// The caption carries the name of the style added in SetUp; change both together.
const KyWinAction kToSheet = {"window", "Wall Style Properties - Layers"};
const KyWinAction kClose = {"menu", std::to_string(SC_CLOSE)};
const KyWinAction kOk = {"click", std::to_string(IDOK)};

TEST_F(QorUiDlgWallStyleBrowserInSheetTest, TheToggleOpensTheBrowser)
{
  ASSERT_EQ(runSheet({kToggle, kToSheet, kOk}), IDOK);
  EXPECT_TRUE(gAtOk.browserOpen);
  EXPECT_TRUE(gAtOk.toggleDown);
}

TEST_F(QorUiDlgWallStyleBrowserInSheetTest, ClosingTheBrowserReleasesThePagesToggle)
{
  // The toggle is clicked only once, so finding it up at OK shows that the close released it.
  ASSERT_EQ(runSheet({kToggle, kToBrowser, kClose, kToSheet, kOk}), IDOK);
  EXPECT_FALSE(gAtOk.browserOpen);
  EXPECT_FALSE(gAtOk.toggleDown);
}

TEST_F(QorUiDlgWallStyleBrowserInSheetTest, ASecondOpeningComesBackWhereTheFirstWasClosed)
{
  // The first browser is moved to 60,40 and closed; the second toggle click opens another, whose
  // screen rectangle at OK should start at left 60, top 40.
  ASSERT_EQ(
      runSheet({kToggle, kToBrowser, {"move", "60,40"}, kClose, kToSheet, kToggle, kToSheet, kOk}),
      IDOK);
  // Fatal, because without a browser the rectangle stays all zero and the comparisons below would
  // mislead.
  ASSERT_TRUE(gAtOk.browserOpen);
  EXPECT_EQ(gAtOk.browserPlace.left, 60);
  EXPECT_EQ(gAtOk.browserPlace.top, 40);
}

} // namespace
