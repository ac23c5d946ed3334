// QorDimWizardPagesReadAndPickTest.cpp - what the line-and-arrow, text and
// colour-and-layer pages of "QorDimWizard" show of a host style that already
// holds values, which blocks and text styles they offer, and what picking in
// them writes.
#include "QorDimWizardTestDrawing.h"

namespace {

using namespace qor_dim_wizard_test;

class QorDimWizardPagesTest : public QorDimWizardTestDrawing {
protected:
  KyDbObjectId addTextStyle(const char* name)
  {
    auto record = std::make_unique<KyDbTextStyleTableRecord>();
    EXPECT_EQ(record->setName(name), Kymo::eOk);
    KyDbOpenGuard<KyDbSymbolTable> table(mDrawing->textStyleTableId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  KyDbOpenGuard<KyDbDimStyleTableRecord> host()
  {
    return KyDbOpenGuard<KyDbDimStyleTableRecord>(mHostStyle, KyDbOpenMode::eForWrite);
  }
  KyDbObjectId hostTextStyle() const
  {
    return KyDbOpenGuard<KyDbDimStyleTableRecord>(mHostStyle, KyDbOpenMode::eForRead)->dimtxsty();
  }
  /// The texts of the control's items, from its last dump.
  static std::vector<std::string> itemsOf(const std::string& shown, int control)
  {
    std::vector<std::string> items;
    std::istringstream lines(blockOf(shown, control));
    for (std::string line; std::getline(lines, line);)
      if (const std::size_t at = line.find("    item "); at == 0) {
        const std::size_t open = line.find('"', at);
        items.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
      }
    return items;
  }
  /// The text of the control's selected item in its last dump; empty when none is.
  static std::string selectedOf(const std::string& shown, int control)
  {
    std::istringstream lines(blockOf(shown, control));
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("    item ") && line.ends_with(" selected")) {
        const std::size_t open = line.find('"');
        return line.substr(open + 1, line.find('"', open + 1) - open - 1);
      }
    return {};
  }
  /// The display text of a standard arrowhead's block.
  static std::string arrowheadText(const std::string& block)
  {
    std::vector<std::string> texts, names;
    qorGetStandardArrowheads(texts, names);
    return texts[std::ranges::find(names, block) - names.begin()];
  }
  /// Through the pages to the end, dumping each value page once.
  std::string dumpEveryPage()
  {
    return runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate);
      dump();
      s.click(IDOK);
      s.dialog(Text::kTemplate);
      dump();
      s.click(IDOK);
      s.dialog(ColorLayer::kTemplate);
      dump();
      s.click(IDCANCEL);
    });
  }
};

// Each length box shows its own value of the host style, not a neighbour's.
TEST_F(QorDimWizardPagesTest, TheValuePagesShowWhatTheHostStyleHolds)
{
  const KyDbObjectId notes = addTextStyle("Notes");
  {
    auto style = host();
    style->setDimasz(0.18);
    style->setDimexe(0.125);
    style->setDimtsz(0.0625);
    style->setDimtxt(0.3);
    style->setDimgap(0.09);
    style->setDimtxsty(notes);
  }
  const std::string shown = dumpEveryPage();
  const struct {
    const char* name;
    int control;
    const char* text;
  } cases[] = {
      {"line-and-arrow length 1", LineArrow::kLength1Box, "\"0.1800\""},
      {"line-and-arrow length 2", LineArrow::kLength2Box, "\"0.1250\""},
      {"line-and-arrow length 3, set", LineArrow::kLength3Box, "\"0.0625\""},
      {"text length 1", Text::kLength1Box, "\"0.3000\""},
      {"text length 2", Text::kLength2Box, "\"0.0900\""},
  };
  for (const auto& c : cases)
    EXPECT_NE(lineOf(shown, c.control).find(c.text), std::string::npos)
        << c.name << ": " << lineOf(shown, c.control);
  EXPECT_EQ(selectedOf(shown, Text::kTextStyleCombo), "Notes");
  for (int colors : {ColorLayer::kColor1Combo, ColorLayer::kColor2Combo, ColorLayer::kColor3Combo})
    EXPECT_EQ(selectedOf(shown, colors), "ByBlock") << colors;
}

// The arrowhead of the host style is picked in both boxes: a standard one
// by its item, a block of the drawing's own as a recent item of its name.
TEST_F(QorDimWizardPagesTest, TheArrowheadBoxesShowTheHostStylesArrowhead)
{
  std::vector<std::string> texts, names;
  qorGetStandardArrowheads(texts, names);
  const struct {
    const char* name;
    const char* block; // empty: no block
    std::string shown;
  } cases[] = {
      {"no block is the closed filled arrow", "", texts.front()},
      {"a standard arrowhead's block", "_DOT", arrowheadText("_DOT")},
      {"a block of the drawing's own", "Site mark", "Site mark"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host()->setDimblk(*c.block ? addBlock(c.block) : KyDbObjectId());
    const std::string shown = dumpEveryPage();
    EXPECT_EQ(selectedOf(shown, LineArrow::kArrow1Combo), c.shown);
    EXPECT_EQ(selectedOf(shown, LineArrow::kArrow2Combo), c.shown);
  }
}

// Leaving the chooser without a block, by Cancel or by OK on an empty list
// (which warns), shows the arrowhead picked before and keeps it.
TEST_F(QorDimWizardPagesTest, NoBlockFromTheChooserKeepsTheArrowheadPickedBefore)
{
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> leave;
  } cases[] = {
      {"cancelled", [](KyWinScript& s) { s.click(IDCANCEL); }},
      {"OK with no block to choose", [](KyWinScript& s) { s.click(IDOK).answer("ok"); }},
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
      c.leave(s);
      s.dialog(LineArrow::kTemplate);
      dump();
      s.click(IDOK);
      s.dialog(Text::kTemplate).click(IDOK);
      s.dialog(ColorLayer::kTemplate).click(IDOK);
    });
    EXPECT_TRUE(itemsOf(shown, Chooser::kBlockCombo).empty())
        << "the drawing has no block to offer";
    EXPECT_EQ(selectedOf(shown, LineArrow::kArrow1Combo), "Oblique");
    EXPECT_EQ(hostValues(mHostStyle).arrowBlock, "_OBLIQUE");
  }
}

// Only blocks a user drew are offered, in name order whatever the case, the first one picked.
TEST_F(QorDimWizardPagesTest, TheChooserOffersTheOrdinaryBlocksInNameOrder)
{
  for (const char* name : {"zeta", "Beta", "alpha", "_Hidden", "Site|Tree"})
    addBlock(name);
  KyDbObjectId anonymous;
  ASSERT_EQ(qorCreateAnonymousBlockId(anonymous, mDrawing), Kymo::eOk);
  for (const bool overlaid : {false, true}) {
    KyDbOpenGuard<KyDbBlockTableRecord> reference(addBlock(overlaid ? "Over" : "Site"),
                                                  KyDbOpenMode::eForWrite);
    reference->setPathName(overlaid ? "over.qdf" : "site.qdf");
    reference->setOverlaid(overlaid);
  }
  const std::string shown = runWizard([&](KyWinScript& s) {
    s.dialog(Style::kTemplate).click(IDOK);
    s.dialog(LineArrow::kTemplate).select(LineArrow::kArrow2Combo, "User Arrow...");
    s.dialog(Chooser::kTemplate);
    dump();
    s.click(IDCANCEL);
    s.dialog(LineArrow::kTemplate).click(IDCANCEL);
  });
  EXPECT_EQ(itemsOf(shown, Chooser::kBlockCombo),
            (std::vector<std::string>{"alpha", "Beta", "zeta"}));
  EXPECT_EQ(selectedOf(shown, Chooser::kBlockCombo), "alpha");
}

// The spin beside the arrowhead size steps that size, and no other length.
TEST_F(QorDimWizardPagesTest, TheArrowSizeSpinStepsTheArrowSize)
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
    const HostValues before = hostValues(mHostStyle);
    runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate)
          .set(LineArrow::kLength1Box, c.typed)
          .mouse(LineArrow::kLength1Spin, 4, c.y)
          .click(IDOK);
      s.dialog(Text::kTemplate).click(IDOK);
      s.dialog(ColorLayer::kTemplate).click(IDOK);
    });
    HostValues expected = before;
    const HostValues after = hostValues(mHostStyle);
    EXPECT_NEAR(after.arrowSize, c.stored, 1e-12);
    expected.arrowSize = after.arrowSize;
    EXPECT_EQ(after, expected) << "only the arrow size changed";
  }
}

// Typing the varies text brings back a tick size the host style holds, and
// leaves an unset one unset.
TEST_F(QorDimWizardPagesTest, TypingVariesNeverChangesTheTickSize)
{
  const struct {
    const char* name;
    double held; // 0: unset
    const char* shown;
  } cases[] = {
      {"a held size comes back", 0.1, "\"0.1000\""},
      {"an unset size stays unset", 0.0, "\"*VARIES*\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host()->setDimtsz(c.held);
    const std::string shown = runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate)
          .set(LineArrow::kLength3Box, "*VARIES*")
          .set(LineArrow::kLength1Box, "2");
      dump();
      s.click(IDOK);
      s.dialog(Text::kTemplate).click(IDOK);
      s.dialog(ColorLayer::kTemplate).click(IDOK);
    });
    EXPECT_NE(lineOf(shown, LineArrow::kLength3Box).find(c.shown), std::string::npos)
        << lineOf(shown, LineArrow::kLength3Box);
    EXPECT_EQ(hostValues(mHostStyle).tickSize, c.held);
  }
}

// The text styles are offered in name order whatever the case, those of
// external references left out; one the host style holds from a reference
// selects nothing, and the style picked is what Finish writes.
TEST_F(QorDimWizardPagesTest, TheTextStylesOfferedAndPicked)
{
  const KyDbObjectId notes = addTextStyle("Notes");
  const KyDbObjectId annex = addTextStyle("annex");
  const KyDbObjectId referenced = addTextStyle("Site|Notes");
  const struct {
    const char* name;
    KyDbObjectId held;
    const char* shown;
  } cases[] = {
      {"a style of the drawing", notes, "Notes"},
      {"a style of a reference", referenced, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host()->setDimtxsty(c.held);
    const std::string shown = runWizard([&](KyWinScript& s) {
      s.dialog(Style::kTemplate).click(IDOK);
      s.dialog(LineArrow::kTemplate).click(IDOK);
      s.dialog(Text::kTemplate);
      dump();
      s.select(Text::kTextStyleCombo, "annex").click(IDOK);
      s.dialog(ColorLayer::kTemplate).click(IDOK);
    });
    const std::vector<std::string> offered = itemsOf(shown, Text::kTextStyleCombo);
    EXPECT_EQ(std::ranges::find(offered, "Site|Notes"), offered.end());
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered[0], "annex");
    EXPECT_EQ(offered[1], "Notes");
    EXPECT_EQ(selectedOf(shown, Text::kTextStyleCombo), c.shown);
    EXPECT_EQ(hostTextStyle(), annex);
  }
}

} // namespace
