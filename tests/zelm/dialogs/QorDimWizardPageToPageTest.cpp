// QorDimWizardPageToPageTest.cpp - what "QorDimWizard" carries from page to
// page: the display set chosen, the values typed (kept going back and
// forth), the host style each value page names, the pictures every page
// shows; and a check-out that is no reference edit leaves it running.
#include <gtest/gtest.h>

#include <deque>

#include "KyApLongTransaction.h"
#include "KyDbLine.h"
#include "KyWinDialog.h"
#include "QorDimWizardTestDrawing.h"
#include "QorDriverSteps.h"
#include "QorEdVars.h"
#include "QorSpaces.h"
#include "QorUiBitmaps.h"

namespace {

using namespace qor_dim_wizard_test;

class QorDimWizardPageToPageTest : public QorDimWizardTestDrawing {
protected:
  /// The dump of every value page as it opens, Next on each, then Finish.
  std::string shownOnTheWayThrough(const std::function<void(KyWinScript&)>& onLineArrow)
  {
    return runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate);
      dump();
      onLineArrow(s);
      s.click(IDOK);
      for (int page : {Text::kTemplate, ColorLayer::kTemplate}) {
        s.dialog(page);
        dump();
        s.click(IDOK);
      }
    });
  }
  /// The dump of each page, from the page's template line to the next one.
  static std::vector<std::string> pagesOf(const std::string& shown)
  {
    std::vector<std::string> pages;
    for (std::size_t at = shown.find("template="); at != std::string::npos;) {
      const std::size_t next = shown.find("template=", at + 1);
      pages.push_back(shown.substr(at, next == std::string::npos ? next : next - at));
      at = next;
    }
    return pages;
  }
};

// The set chosen on page 2 is the one pages 3 and 4 open on, and each value
// page names the host style its set draws with.
TEST_F(QorDimWizardPageToPageTest, TheSetChosenOnAPageIsTheOneTheNextPagesOpenOn)
{
  const std::string shown =
      shownOnTheWayThrough([&](KyWinScript& s) { s.select(LineArrow::kSetCombo, mSetNames[1]); });
  const std::vector<std::string> pages = pagesOf(shown);
  ASSERT_EQ(pages.size(), 3u) << shown;
  const struct {
    const char* name;
    int setCombo;
    std::string set;
  } expected[] = {
      {"the line-and-arrow page opens on the first set", LineArrow::kSetCombo, mSetNames[0]},
      {"the text page", Text::kSetCombo, mSetNames[1]},
      {"the colour-and-layer page", ColorLayer::kSetCombo, mSetNames[1]},
  };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_NE(lineOf(pages[i], expected[i].setCombo).find("\"" + expected[i].set + "\""),
              std::string::npos)
        << lineOf(pages[i], expected[i].setCombo);
    EXPECT_NE(lineOf(pages[i], QorUiDlgDimWizardValuePage::kHostStyleText).find("\"Wizard\""),
              std::string::npos)
        << lineOf(pages[i], QorUiDlgDimWizardValuePage::kHostStyleText);
  }
}

// Values typed stay in the wizard when the user goes back and forth, and
// Finish writes them all.
TEST_F(QorDimWizardPageToPageTest, ValuesTypedStayWhenGoingBackAndForth)
{
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate).set(LineArrow::kLength1Box, "4").click(IDOK);
    s.dialog(Text::kTemplate).set(Text::kLength1Box, "3.5").click(kBack);
    s.dialog(LineArrow::kTemplate).click(kBack);
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate);
    dump();
    s.click(IDOK);
    s.dialog(Text::kTemplate);
    dump();
    s.click(IDOK);
    s.dialog(ColorLayer::kTemplate).click(IDOK);
  });
  EXPECT_NE(lineOf(shown, LineArrow::kLength1Box).find("\"4.0000\""), std::string::npos)
      << lineOf(shown, LineArrow::kLength1Box);
  EXPECT_NE(lineOf(shown, Text::kLength1Box).find("\"3.5000\""), std::string::npos)
      << lineOf(shown, Text::kLength1Box);
  const HostValues written = hostValues(mHostStyle);
  EXPECT_EQ(written.arrowSize, 4.0);
  EXPECT_EQ(written.textHeight, 3.5);
}

// Every page shows the wizard's two pictures, whichever way it was reached.
TEST_F(QorDimWizardPageToPageTest, EveryPageShowsTheTwoWizardPictures)
{
  std::vector<std::pair<int, std::vector<UINT>>> seen;
  const auto look = [&seen] {
    CWnd* page = CWnd::FromHandle(GetActiveWindow());
    std::vector<UINT> pictures;
    for (const int id : kQorDimWizardBitmaps) {
      const auto* picture = dynamic_cast<QorUiCtrlBitmap*>(page->GetDlgItem(id));
      pictures.push_back(picture ? picture->getBitmapId() : 0);
    }
    seen.emplace_back(kyWinDialogTemplateId(page->GetSafeHwnd()), pictures);
    return KyWinAction{"wait", "0"};
  };
  std::deque<std::function<KyWinAction()>> steps = {
      look, [] { return KyWinAction{"click", std::to_string(IDOK)}; },
      look, [] { return KyWinAction{"click", std::to_string(IDOK)}; },
      look, [] { return KyWinAction{"click", std::to_string(kBack)}; },
      look, [] { return KyWinAction{"click", std::to_string(IDOK)}; },
      look, [] { return KyWinAction{"click", std::to_string(IDOK)}; },
      look, [] { return KyWinAction{"click", std::to_string(IDCANCEL)}; },
  };
  qorRunDriverSteps(steps, [this] { return runWizard([](KyWinScript&) {}); });
  const std::vector<UINT> both(std::begin(kQorDimWizardBitmaps), std::end(kQorDimWizardBitmaps));
  const std::vector<std::pair<int, std::vector<UINT>>> expected = {
      {Style::kTemplate, both},     {LineArrow::kTemplate, both}, {Text::kTemplate, both},
      {LineArrow::kTemplate, both}, {Text::kTemplate, both},      {ColorLayer::kTemplate, both},
  };
  EXPECT_EQ(seen, expected);
}

// Checking the drawing's own objects out is no reference edited in place:
// the wizard opens as usual.
TEST_F(QorDimWizardPageToPageTest, ACheckOutOfTheDrawingsOwnObjectsLeavesTheWizardRunning)
{
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)),
                                  line, mDrawing),
            Kymo::eOk);
  KyDbObjectIdArray ids{line};
  KyDbObjectId transaction;
  ASSERT_EQ(qorCheckOutToModelSpace(ids, transaction), Kymo::eOk);
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate);
    dump();
    s.click(IDCANCEL);
  });
  EXPECT_NE(shown.find("template=" + std::to_string(Style::kTemplate)), std::string::npos) << shown;
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_EQ(kyapLongTransactionManagerPtr()->abortLongTransaction(transaction), Kymo::eOk);
}

} // namespace
