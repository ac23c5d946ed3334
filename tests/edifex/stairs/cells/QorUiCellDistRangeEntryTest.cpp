// QorUiCellDistRangeEntryTest.cpp - what a user meets entering a value in a
// bounded length cell: a refused value is reported and the old one kept, the
// message names the cell and shows the bound as the cell shows lengths, and
// only the bounds decide.
#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"
#include "QorUiCellBase.h"
#include "QorUiCellDistRange.h"

namespace {

using Cell = QorUiCellDistRange;

/// A cell that shows its refusals, as a worksheet's cells do.
class QorUiCellDistRangeEntryTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    QorUiCellManager::setShowMessages(true);
  }
  void TearDown() override
  {
    QorUiCellManager::setShowMessages(false);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// What the call said in a message box (answered), if anything.
  template <class F> std::string said(F call)
  {
    testing::internal::CaptureStdout();
    KyWinScript().answer("ok");
    call();
    KyWinDriver::instance().reset();
    return testing::internal::GetCapturedStdout();
  }
};

struct EntryCase {
  const char* name;
  std::function<void(Cell&)> bound;
  std::function<bool(Cell&)> enter;
  bool taken;
  double value;        // the cell's value afterwards
  const char* message; // a part of what the user is told, "" for nothing
};

const EntryCase kEntryCases[] = {
    {"typedZeroRefusedByAnExclusiveZero", [](Cell& c) { c.setMinimum(Cell::kExclusive, 0); },
     [](Cell& c) { return c.setValueFromText("0"); }, false, 250, "Riser must be greater than 0."},
    {"negativeRefusedByAnExclusiveZero", [](Cell& c) { c.setMinimum(Cell::kExclusive, 0); },
     [](Cell& c) { return c.setValue(-1); }, false, 250, "Riser must be greater than 0."},
    {"typedValueAboveAnInclusiveMaximumRefused",
     [](Cell& c) { c.setMaximum(Cell::kInclusive, 400); },
     [](Cell& c) { return c.setValueFromText("401"); }, false, 250, "Riser must be at most 400"},
    {"valueWithinTheBoundsTaken",
     [](Cell& c) {
       c.setMinimum(Cell::kExclusive, 0);
       c.setMaximum(Cell::kInclusive, 400);
     },
     [](Cell& c) { return c.setValueFromText("400"); }, true, 400, ""},
    {"newCellTakesANegative", [](Cell&) {}, [](Cell& c) { return c.setValue(-40); }, true, -40, ""},
    // The length cell's own check is replaced by the bounds.
    {"lengthCheckForPositiveIgnored", [](Cell& c) { c.setCheckKind(kDistPositive); },
     [](Cell& c) { return c.setValue(-40); }, true, -40, ""},
    {"lengthRangeCheckIgnored",
     [](Cell& c) {
       c.setCheckKind(kDistInRange);
       c.setRange(100, 300);
       c.setMinimum(Cell::kInclusive, 100);
       c.setMaximum(Cell::kNoLimit, 300);
     },
     [](Cell& c) { return c.setValue(900); }, true, 900, ""},
};

class QorUiCellDistRangeEntries : public QorUiCellDistRangeEntryTest,
                                  public ::testing::WithParamInterface<EntryCase> {};

TEST_P(QorUiCellDistRangeEntries, ARefusedValueIsReportedAndTheOldOneKept)
{
  const EntryCase& c = GetParam();
  Cell cell;
  cell.setTitle("Riser");
  ASSERT_TRUE(cell.setValue(250));
  c.bound(cell);
  bool taken = !c.taken;
  const std::string message = said([&] { taken = c.enter(cell); });
  EXPECT_EQ(taken, c.taken);
  EXPECT_DOUBLE_EQ(cell.value(), c.value);
  if (*c.message)
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  else
    EXPECT_EQ(message.find("must be"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Entries, QorUiCellDistRangeEntries, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a caption of its own the cell is named by its kind.
TEST_F(QorUiCellDistRangeEntryTest, AnUncaptionedCellIsNamedByItsKind)
{
  Cell cell;
  cell.setMinimum(Cell::kExclusive, 0);
  std::string message;
  EXPECT_FALSE(cell.validate(0, message));
  EXPECT_EQ(message, "Distance must be greater than 0.");
}

// The bound in a message reads as the cell shows its lengths.
struct BoundTextCase {
  const char* name;
  int units, precision;
  bool minimum;
  double bound, value;
  const char* message;
};

class QorUiCellDistRangeBoundTexts : public QorUiCellDistRangeEntryTest,
                                     public ::testing::WithParamInterface<BoundTextCase> {};

TEST_P(QorUiCellDistRangeBoundTexts, TheBoundIsShownInTheCellsUnits)
{
  const BoundTextCase& c = GetParam();
  Cell cell;
  cell.setTitle("Tread");
  cell.setUnits(c.units);
  cell.setPrecision(c.precision);
  if (c.minimum)
    cell.setMinimum(Cell::kInclusive, c.bound);
  else
    cell.setMaximum(Cell::kExclusive, c.bound);
  std::string message;
  EXPECT_FALSE(cell.validate(c.value, message));
  EXPECT_EQ(message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Units, QorUiCellDistRangeBoundTexts,
                         ::testing::Values(BoundTextCase{"decimalTwoPlacesMinimum", 2, 2, true, 5,
                                                         4, "Tread must be at least 5.00."},
                                           BoundTextCase{"decimalNoPlacesMaximum", 2, 0, false,
                                                         12.4, 13, "Tread must be less than 12."},
                                           BoundTextCase{"architecturalMinimum", 4, 0, true, 12, 11,
                                                         "Tread must be at least 1'-0\"."}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
