// QorUiCellDistRangeTest.cpp - a bounded length cell refuses what its
// bounds leave out, each bound with its message, and keeps its bounds when
// copied.
#include "QorUiCellDistRange.h"
#include "QorEdifexModuleTest.h"

namespace {

using Cell = QorUiCellDistRange;

// These tests set a minimum and a maximum on a length cell, each with its own limit kind, and ask
// validate about one value at a time. A table drives the first test, so a row carries both bounds,
// the value, the verdict and the start of the expected refusal. A second test clones a bounded
// cell and checks that the clone still refuses by the same rules.
struct RangeCase {
  const char* name;
  int minimumLimit;
  double minimum;
  int maximumLimit;
  double maximum;
  double value;
  bool taken;
  const char* message; // the start of the refusal
};

class QorUiCellDistRangeTest : public QorEdifexDocumentTest,
                               public ::testing::WithParamInterface<RangeCase> {};

TEST_P(QorUiCellDistRangeTest, TheBoundsDecide)
{
  const RangeCase& c = GetParam();
  Cell cell;
  cell.setTitle("Riser");
  cell.setMinimum(c.minimumLimit, c.minimum);
  cell.setMaximum(c.maximumLimit, c.maximum);
  // A sentinel: an accepted value must leave the caller's string alone, not clear it.
  std::string message = "untouched";
  EXPECT_EQ(cell.validate(c.value, message), c.taken);
  if (c.taken)
    EXPECT_EQ(message, "untouched");
  else
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
}

// A row with kNoLimit still carries a number, which must be ignored: -7 passes although the stored
// minimum is 5. When 15 fails both a minimum of 20 and a maximum of 10, the minimum is the one
// reported.
INSTANTIATE_TEST_SUITE_P(
    Bounds, QorUiCellDistRangeTest,
    ::testing::Values(
        RangeCase{"ExclusiveZeroRefusesZero", Cell::kExclusive, 0, Cell::kNoLimit, 0, 0, false,
                  "Riser must be greater than 0."},
        RangeCase{"ExclusiveZeroRefusesANegative", Cell::kExclusive, 0, Cell::kNoLimit, 0, -3,
                  false, "Riser must be greater than 0."},
        RangeCase{"InclusiveFiveTakesFive", Cell::kInclusive, 5, Cell::kNoLimit, 0, 5, true, ""},
        RangeCase{"InclusiveFiveRefusesLess", Cell::kInclusive, 5, Cell::kNoLimit, 0, 4.99, false,
                  "Riser must be at least 5"},
        RangeCase{"ExclusiveFiveRefusesFive", Cell::kExclusive, 5, Cell::kNoLimit, 0, 5, false,
                  "Riser must be greater than 5"},
        RangeCase{"InclusiveTenTakesTen", Cell::kNoLimit, 0, Cell::kInclusive, 10, 10, true, ""},
        RangeCase{"InclusiveTenRefusesMore", Cell::kNoLimit, 0, Cell::kInclusive, 10, 10.01, false,
                  "Riser must be at most 10"},
        RangeCase{"ExclusiveTenRefusesTen", Cell::kNoLimit, 0, Cell::kExclusive, 10, 10, false,
                  "Riser must be less than 10"},
        RangeCase{"BothFailedNamesTheMinimum", Cell::kInclusive, 20, Cell::kInclusive, 10, 15,
                  false, "Riser must be at least 20"},
        RangeCase{"NoLimitsTakeANegative", Cell::kNoLimit, 5, Cell::kNoLimit, 10, -7, true, ""}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(QorUiCellDistRangeCopyTest, ACopyKeepsItsBoundsAndTheirLimits)
{
  Cell cell;
  cell.setMinimum(Cell::kExclusive, 0);
  cell.setMaximum(Cell::kInclusive, 400);
  const std::unique_ptr<QorUiCellBase> copy = cell.clone();
  // The clone comes back as a base pointer, so the cast proves its kind before the bounds are
  // read.
  const auto* same = dynamic_cast<const Cell*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->minimumLimit(), Cell::kExclusive);
  EXPECT_EQ(same->maximumLimit(), Cell::kInclusive);
  EXPECT_EQ(same->maximum(), 400.0);
  std::string message;
  // Zero lies far below the maximum of 400, so only the copied exclusive minimum can refuse it.
  EXPECT_FALSE(same->validate(0, message));
}

} // namespace
