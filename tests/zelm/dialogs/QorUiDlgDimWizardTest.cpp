// QorUiDlgDimWizardTest.cpp - "QorDimWizard" driven as a user drives it:
// the pages in order with Back, the display set handed from page to page,
// the spin's steps, Back refused by a bad length, the arrowhead chooser,
// and what Finish and Cancel leave in the drawing.
#include <gtest/gtest.h>

#include "QorDimWizardTestDrawing.h"
#include "QorUiDlgLayer.h"

namespace {

using namespace qor_dim_wizard_test;

class QorUiDlgDimWizardTest : public QorDimWizardTestDrawing {};

// The page's tables of standard arrowheads go by the items of its boxes.
TEST_F(QorUiDlgDimWizardTest, TheArrowheadsListAsTheHostsArrowheadBoxShowsThem)
{
  std::vector<std::string> texts, names;
  qorGetStandardArrowheads(texts, names);
  ASSERT_EQ(names.size(), texts.size());
  EXPECT_EQ(names.front(), "") << "the closed filled arrow has no block";
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate);
    dump();
    s.click(IDCANCEL);
  });
  std::vector<std::string> items;
  std::istringstream lines(blockOf(shown, LineArrow::kArrow2Combo));
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t at = line.find("item "); at != std::string::npos) {
      const std::size_t open = line.find('"', at);
      items.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
  EXPECT_EQ(items, texts);
}

// The style page shows the chosen style's chains and the host style its
// groups draw with in each plan set.
TEST_F(QorUiDlgDimWizardTest, TheStylePageShowsTheChainsAndThePlanHostStyles)
{
  KyDbOpenGuard<QorDbDimensionStyle>(mStyle, KyDbOpenMode::eForWrite)->setChainCount(3);
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate);
    dump();
    s.click(IDCANCEL);
  });
  EXPECT_NE(lineOf(shown, Style::kStyleCombo).find("\"Plan 50\""), std::string::npos)
      << "the first style in name order";
  EXPECT_NE(lineOf(shown, Style::kChainBox).find("\"3\""), std::string::npos) << shown;
  for (int text : {Style::kPlanText, Style::kPlanLowText, Style::kPlanHighText})
    EXPECT_NE(lineOf(shown, text).find("\"Wizard\""), std::string::npos) << lineOf(shown, text);
}

// A drawing saved by a newer release opens no page: strict, the driver
// would fail on a page it has no answer for.
TEST_F(QorUiDlgDimWizardTest, ANewerDrawingOpensNoPage)
{
  markNewer();
  testing::internal::CaptureStdout();
  runCommand("QorDimWizard");
  testing::internal::GetCapturedStdout();
  EXPECT_NE(mOutput.take().find("newer release"), std::string::npos);
}

// Finish writes every page's values into the host style the chosen set
// draws with; Cancel on any page, after edits on every page, writes nothing.
TEST_F(QorUiDlgDimWizardTest, FinishWritesTheHostStyleAndCancelLeavesTheDrawing)
{
  const auto editEveryPage = [](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate)
        .set(LineArrow::kLength1Box, "1.5")
        .set(LineArrow::kLength2Box, "0.75")
        .set(LineArrow::kLength3Box, "0.2")
        .select(LineArrow::kArrow1Combo, "Architectural tick")
        .click(IDOK);
    s.dialog(Text::kTemplate).set(Text::kLength1Box, "3.5").set(Text::kLength2Box, "1").click(IDOK);
    s.dialog(ColorLayer::kTemplate);
  };
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> last;
    bool written;
  } cases[] = {
      {"cancel on the last page", [](KyWinScript& s) { s.click(IDCANCEL); }, false},
      {"back to the text page and cancel there",
       [](KyWinScript& s) { s.click(kBack).dialog(Text::kTemplate).click(IDCANCEL); }, false},
      {"finish", [](KyWinScript& s) { s.click(IDOK); }, true},
  };
  // The drawing's set-up on its first command is no change of the wizard's.
  runWizard([](KyWinScript& s) { s.dialog(Style::kTemplate).click(IDCANCEL); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HostValues before = hostValues(mHostStyle);
    const std::string drawingBefore = dxf();
    mDrawing->undoController()->beginGroup();
    runWizard([&](KyWinScript& s) {
      editEveryPage(s);
      c.last(s);
    });
    mDrawing->undoController()->endGroup();
    if (c.written) {
      EXPECT_EQ(hostValues(mHostStyle), (HostValues{1.5, 0.75, 0.2, 3.5, 1.0, "_ARCHTICK"}));
      EXPECT_TRUE(dxf() != drawingBefore);
      ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
      EXPECT_EQ(hostValues(mHostStyle), before) << "one UNDO step takes it all back";
    } else {
      EXPECT_EQ(hostValues(mHostStyle), before);
      EXPECT_TRUE(dxf() == drawingBefore) << "the DXF is unchanged";
    }
  }
}

// Red for the dimension line and a second arrowhead unlike the first reach
// the host style at Finish, the pages show them on the next run, and one
// UNDO takes them back.
TEST_F(QorUiDlgDimWizardTest, FinishWritesTheColourAndTheSecondArrowhead)
{
  std::vector<std::string> texts, names;
  qorGetStandardArrowheads(texts, names);
  const std::string open = texts[std::ranges::find(names, "_OPEN") - names.begin()];
  runWizard([](KyWinScript& s) { s.dialog(Style::kTemplate).click(IDCANCEL); });
  mDrawing->undoController()->beginGroup();
  runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate)
        .select(LineArrow::kArrow1Combo, "Architectural tick")
        .select(LineArrow::kArrow2Combo, open)
        .click(IDOK);
    s.dialog(Text::kTemplate).click(IDOK);
    s.dialog(ColorLayer::kTemplate).select(ColorLayer::kColor1Combo, "Red").click(IDOK);
  });
  mDrawing->undoController()->endGroup();
  const auto blockName = [](KyDbObjectId block) {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
    return record ? record->getName() : std::string();
  };
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> host(mHostStyle, KyDbOpenMode::eForRead);
    KyCmColor red;
    red.setColorIndex(1);
    EXPECT_EQ(host->dimclrd(), red);
    EXPECT_TRUE(host->dimclre().isByBlock()) << "colour 2 was not picked";
    EXPECT_TRUE(host->dimclrt().isByBlock()) << "colour 3 was not picked";
    EXPECT_TRUE(host->dimsah());
    EXPECT_EQ(blockName(host->dimblk1()), "_ARCHTICK");
    EXPECT_EQ(blockName(host->dimblk2()), "_OPEN");
  }
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate);
    dump();
    s.click(IDOK);
    s.dialog(Text::kTemplate).click(IDOK);
    s.dialog(ColorLayer::kTemplate);
    dump();
    s.click(IDCANCEL);
  });
  EXPECT_NE(blockOf(shown, LineArrow::kArrow2Combo).find("\"" + open + "\" selected"),
            std::string::npos)
      << blockOf(shown, LineArrow::kArrow2Combo);
  EXPECT_NE(blockOf(shown, ColorLayer::kColor1Combo).find("\"Red\" selected"), std::string::npos)
      << blockOf(shown, ColorLayer::kColor1Combo);
  ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
  KyDbOpenGuard<KyDbDimStyleTableRecord> host(mHostStyle, KyDbOpenMode::eForRead);
  EXPECT_TRUE(host->dimclrd().isByBlock()) << "one UNDO takes the colour back";
  EXPECT_FALSE(host->dimsah()) << "and the separate arrowheads";
  EXPECT_TRUE(host->dimblk2().isNull());
}

// A Finish the drawing refuses writes nothing and says why.
TEST_F(QorUiDlgDimWizardTest, AFinishTheHostStyleRefusesIsSaidAndWritesNothing)
{
  const HostValues before = hostValues(mHostStyle);
  KyDbOpenGuard<KyDbDimStyleTableRecord> held(mHostStyle, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(held);
  KyWinScript s;
  s.dialog(Style::kTemplate).click(IDOK);
  s.dialog(LineArrow::kTemplate).set(LineArrow::kLength1Box, "1.5").click(IDOK);
  s.dialog(Text::kTemplate).click(IDOK);
  s.dialog(ColorLayer::kTemplate).click(IDOK).answer("ok");
  testing::internal::CaptureStdout();
  runCommand("QorDimWizard");
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("(error 83)"), std::string::npos) << shown;
  held.close();
  EXPECT_EQ(hostValues(mHostStyle), before);
}

TEST_F(QorUiDlgDimWizardTest, BackFromTheTextPageShowsTheSetLastChosenThere)
{
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate).click(IDOK);
    s.dialog(Text::kTemplate).select(Text::kSetCombo, mSetNames[1]).click(kBack);
    s.dialog(LineArrow::kTemplate);
    dump();
    s.click(IDCANCEL);
  });
  const std::string combo = lineOf(shown, LineArrow::kSetCombo);
  EXPECT_NE(combo.find(mSetNames[1]), std::string::npos) << combo;
}

// A refused Back keeps the page open; corrected, Next goes forward.
TEST_F(QorUiDlgDimWizardTest, BackWithABadLengthKeepsThePageOpen)
{
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    // Leaving the box for Back, then Back itself, refuse the text.
    s.dialog(LineArrow::kTemplate)
        .set(LineArrow::kLength2Box, "long")
        .click(kBack)
        .answer("ok")
        .answer("ok");
    dump();
    s.set(LineArrow::kLength2Box, "0.5").click(IDOK);
    s.dialog(Text::kTemplate).click(IDCANCEL);
  });
  EXPECT_NE(shown.find("Lines and Arrows"), std::string::npos) << "still page 2";
  EXPECT_EQ(shown.find("Wizard - Style"), std::string::npos) << "not page 1";
}

// A spin click above (delta -1) steps up, below (delta +1) down, never under 0.
TEST_F(QorUiDlgDimWizardTest, TheSpinStepsTheLengthByItsStep)
{
  const struct {
    const char* name;
    const char* typed;
    int y; // 2: the upper arrow, 15: the lower
    double stored;
  } cases[] = {
      {"down from 0.003 stops at 0", "0.003", 15, 0.0},
      {"up from 0 takes one step", "0", 2, 0.005},
      {"down from 1 takes one step", "1", 15, 0.995},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorDimStyleWizardData seen(mDrawing);
    runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate).click(IDOK);
      s.dialog(Text::kTemplate)
          .set(Text::kLength2Box, c.typed)
          .mouse(Text::kLength2Spin, 4, c.y)
          .click(IDOK);
      s.dialog(ColorLayer::kTemplate).click(IDOK);
    });
    EXPECT_NEAR(hostValues(mHostStyle).textGap, c.stored, 1e-12);
  }
}

// Back on page 2 shows page 1 again with the style the data holds, not the first one.
TEST_F(QorUiDlgDimWizardTest, BackToTheStylePageKeepsTheStyleChosen)
{
  const KyDbObjectId otherHost = addHostStyle("Other");
  addStyleDrawnWith("Zoned", otherHost);
  const HostValues first = hostValues(mHostStyle);
  runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).select(Style::kStyleCombo, "Zoned").click(IDOK);
    s.dialog(LineArrow::kTemplate).click(kBack);
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate).set(LineArrow::kLength1Box, "4").click(IDOK);
    s.dialog(Text::kTemplate).click(IDOK);
    s.dialog(ColorLayer::kTemplate).click(IDOK);
  });
  EXPECT_EQ(hostValues(otherHost).arrowSize, 4.0);
  EXPECT_EQ(hostValues(mHostStyle), first);
}

// The chooser lists ordinary blocks only; picking one makes it the
// arrowhead, cancelling keeps the standard arrowhead picked before.
TEST_F(QorUiDlgDimWizardTest, AUserBlockIsChosenInTheChooser)
{
  addBlock("Marker");
  addBlock("_Hidden");
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> chooser;
    const char* block;
  } cases[] = {
      {"a block chosen",
       [](KyWinScript& s) { s.select(Chooser::kBlockCombo, "Marker").click(IDOK); }, "Marker"},
      {"the chooser cancelled", [](KyWinScript& s) { s.click(IDCANCEL); }, "_OBLIQUE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate)
          .select(LineArrow::kArrow1Combo, "Oblique")
          .select(LineArrow::kArrow1Combo, "User Arrow...");
      s.dialog(Chooser::kTemplate);
      dump();
      c.chooser(s);
      s.dialog(LineArrow::kTemplate).click(IDOK);
      s.dialog(Text::kTemplate).click(IDOK);
      s.dialog(ColorLayer::kTemplate).click(IDOK);
    });
    EXPECT_EQ(hostValues(mHostStyle).arrowBlock, c.block);
    EXPECT_EQ(blockOf(shown, Chooser::kBlockCombo).find("_Hidden"), std::string::npos);
    EXPECT_NE(blockOf(shown, Chooser::kBlockCombo).find("Marker"), std::string::npos);
  }
}

// A second user block for the same arrowhead takes the first one's place
// among the recently used items.
TEST_F(QorUiDlgDimWizardTest, ASecondUserBlockReplacesTheFirstAmongTheRecentOnes)
{
  addBlock("First mark");
  addBlock("Second mark");
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate).select(LineArrow::kArrow1Combo, "User Arrow...");
    s.dialog(Chooser::kTemplate).select(Chooser::kBlockCombo, "First mark").click(IDOK);
    s.dialog(LineArrow::kTemplate).select(LineArrow::kArrow1Combo, "User Arrow...");
    s.dialog(Chooser::kTemplate).select(Chooser::kBlockCombo, "Second mark").click(IDOK);
    s.dialog(LineArrow::kTemplate);
    dump();
    s.click(IDCANCEL);
  });
  const std::string arrows = blockOf(shown, LineArrow::kArrow1Combo);
  EXPECT_EQ(arrows.find("First mark"), std::string::npos) << arrows;
  EXPECT_NE(arrows.find("\"Second mark\" selected"), std::string::npos) << arrows;
}

// An unset tick size shows the varies text; a number sets it, and the
// varies text typed afterwards brings the number back instead of unsetting it.
TEST_F(QorUiDlgDimWizardTest, TheTickSizeIsSetByANumberAndNeverUnset)
{
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate);
    dump();
    s.set(LineArrow::kLength3Box, "0.25").set(LineArrow::kLength1Box, "2");
    s.set(LineArrow::kLength3Box, "*VARIES*").set(LineArrow::kLength1Box, "2");
    dump();
    s.click(IDOK);
    s.dialog(Text::kTemplate).click(IDOK);
    s.dialog(ColorLayer::kTemplate).click(IDOK);
  });
  const std::size_t second = shown.rfind("template=28646");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(lineOf(shown.substr(0, second), LineArrow::kLength3Box).find("*VARIES*"),
            std::string::npos);
  EXPECT_NE(lineOf(shown, LineArrow::kLength3Box).find("0.2500"), std::string::npos)
      << lineOf(shown, LineArrow::kLength3Box);
  EXPECT_EQ(hostValues(mHostStyle).tickSize, 0.25);
}

// The layer chooser opens on the layer the page shows; a layer chosen there
// shows at once and is written by Finish, a cancelled chooser changes nothing.
TEST_F(QorUiDlgDimWizardTest, TheLayerIsChosenInTheLayerDialog)
{
  addLayer("A-DIMS");
  addLayer("Walls");
  KyDbOpenGuard<QorDbDispPropsDimGroup>(mProps, KyDbOpenMode::eForWrite)->setLayer("Walls");
  const struct {
    const char* name;
    int button;
    const char* shown;
  } cases[] = {
      {"a layer chosen", IDOK, "A-DIMS"},
      {"the chooser cancelled", IDCANCEL, "Walls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate).click(IDOK);
      s.dialog(Text::kTemplate).click(IDOK);
      s.dialog(ColorLayer::kTemplate).click(ColorLayer::kLayerButton);
      s.dialog(QorUiDlgLayer::kTemplate);
      dump();
      s.select(QorUiDlgLayer::kList, "A-DIMS").click(c.button);
      s.dialog(ColorLayer::kTemplate);
      dump();
      s.click(IDOK);
    });
    const std::string layers = blockOf(shown, QorUiDlgLayer::kList);
    const std::size_t walls = layers.find("item 2 \"Walls\"");
    ASSERT_NE(walls, std::string::npos) << layers;
    EXPECT_NE(layers.substr(walls, layers.find('\n', walls) - walls).find("selected"),
              std::string::npos)
        << "opened on Walls: " << layers;
    EXPECT_NE(lineOf(shown, ColorLayer::kLayerBox).find(c.shown), std::string::npos);
    EXPECT_EQ(propsLayer(), c.shown);
    KyDbOpenGuard<QorDbDispPropsDimGroup>(mProps, KyDbOpenMode::eForWrite)->setLayer("Walls");
  }
}

} // namespace
