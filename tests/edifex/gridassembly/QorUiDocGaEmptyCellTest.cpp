// QorUiDocGaEmptyCellTest.cpp - what a cell that holds nothing becomes when
// the user picks its content in the grid editor.
#include "QorSharedTexts.h"
#include "QorUiDocGaCompFixture.h"

namespace {

using Pair = QorUiDocGaCompBase::Pair;
// The document gets this label in SetUp and pick() uses the same one. The entries for a nested
// grid and for none both carry a null object, so their text is what sets them apart.
constexpr const char* kGridLabel = "Nested grid entry";

enum class EmptyPick { AnInfill, NestedGrid, None };

struct EmptyCellCase {
  const char* name;
  EmptyPick pick;
  bool holdsInfill;
  bool holdsGrid;
  int panelUses; // change of the first infill's count
  int hints;     // of the grid-status hint, status 1
};

class QorUiDocGaEmptyCellTest : public QorUiDocGaCompBaseTest,
                                public ::testing::WithParamInterface<EmptyCellCase> {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    doc.setNestedGridChoiceLabel(kGridLabel);
    cell = doc.addCellAssignment(&grid(), nullptr);
    ASSERT_NE(cell, nullptr);
    // A cell added from nothing holds the first infill and counts as one use of it. The cell is
    // emptied directly below, not through the document, so that use is given back here.
    doc.releaseUsage(set().infillAt(0));
    ASSERT_EQ(cell->clear(), Kymo::eOk);
    // Confirms the starting point: an infill id of 0 and no nested grid make the cell empty.
    ASSERT_EQ(cell->infillId(), 0);
    ASSERT_EQ(cell->nestedGrid(), nullptr);
  }
  Pair pick(EmptyPick p)
  {
    switch (p) {
    case EmptyPick::AnInfill:
      return Pair(set().infillAt(0)->name(), set().infillAt(0), 0);
    case EmptyPick::NestedGrid:
      return Pair(kGridLabel, nullptr, 0);
    case EmptyPick::None:
      return Pair(qorStrNone, nullptr, 0);
    }
    return {};
  }
  QorGeNgCellAssignment* cell = nullptr;
};

TEST_P(QorUiDocGaEmptyCellTest, TheCellTakesWhatIsPickedAndNoneLeavesItEmpty)
{
  const EmptyCellCase& c = GetParam();
  // Taken after SetUp, so the comparison below measures the pick alone, whatever other uses the
  // grid makes of this infill.
  const int panelUses = doc.usageCount(set().infillAt(0));
  std::string text;
  int image = 0;
  EXPECT_TRUE(doc.setCellFromChoice(&sender, cell, pick(c.pick), &text, image));
  EXPECT_EQ(cell->infillId() != 0, c.holdsInfill);
  EXPECT_EQ(cell->nestedGrid() != nullptr, c.holdsGrid);
  EXPECT_EQ(doc.usageCount(set().infillAt(0)) - panelUses, c.panelUses);
  EXPECT_TRUE(sender.heard_.empty());
  // Fatal on a mismatch, because the lines after the early return read the first hint.
  ASSERT_EQ(int(view.heard_.size()), c.hints);
  if (c.hints == 0)
    return;
  EXPECT_EQ(view.heard_[0].hint, QorUiDocGaCompBase::kHintGridStatus);
  EXPECT_EQ(view.heard_[0].code, 1);
  EXPECT_EQ(view.heard_[0].first, &grid()) << "the grid that holds the cell";
  // The hint must carry the grid that the cell now holds, not a null left from its empty state.
  EXPECT_EQ(view.heard_[0].second, cell->nestedGrid());
}

// The default nested grid's cell holds the first infill: a grid put in uses it once.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaEmptyCellTest,
    ::testing::Values(EmptyCellCase{"AnInfillFillsIt", EmptyPick::AnInfill, true, false, 1, 0},
                      EmptyCellCase{"TheNestedGridEntryPutsAGridIn", EmptyPick::NestedGrid, false,
                                    true, 1, 1},
                      EmptyCellCase{"NoneLeavesItEmpty", EmptyPick::None, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
