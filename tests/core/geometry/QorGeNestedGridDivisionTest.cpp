// QorGeNestedGridDivisionTest.cpp - where divide-by, manual and repeat
// divisions put their edges (with arcs and remainder rules), their setters
// and copies, and that absurd sizes end at once.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorGeNestedGridDivision.h"
#include "QorScaleInfo.h"

namespace {

using Positions = std::vector<double>;

// A wrong count ends this helper through ASSERT_EQ, so the loop never indexes past the shorter
// list. The calling test still goes on. The whole list is printed because the count alone would
// not show which edge is missing.
void expectPositions(const Positions& got, const Positions& want)
{
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

// Starts from an empty list and requires eOk, so a case that expects no edges also requires that
// the call succeeds. A radius of 0 means a straight range.
Positions edgesOf(const QorGeNestedGridDivision& division, double start, double end,
                  double radius = 0)
{
  Positions positions;
  EXPECT_EQ(division.computeEdgePositions(start, end, positions, radius, nullptr), Kymo::eOk);
  return positions;
}

// Reference 0 measures from the start, 1 from the middle and 2 back from the end: on [0, 100], (2,
// 10) lands on 90 and (1, 10) on 60.
std::unique_ptr<QorGeNestedGridDivisionManualEdgeDef> edge(int reference, double offset)
{
  auto def = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
  def->setReference(reference);
  def->setOffset(offset);
  return def;
}

TEST(QorGeNestedGridDivision, TheBaseYieldsNothingAndFails)
{
  QorGeNestedGridDivision division;
  Positions positions;
  // Called directly, because edgesOf would report the expected failure as an error.
  EXPECT_EQ(division.computeEdgePositions(0, 100, positions, 0, nullptr), Kymo::eInvalidInput);
  EXPECT_TRUE(positions.empty());
  EXPECT_EQ(division.id(), 0);
  EXPECT_EQ(division.name(), "Division");
  EXPECT_TRUE(division.measuresAlongCurve());
  EXPECT_EQ(division.setMeasuresAlongCurve(false), Kymo::eOk);
  EXPECT_FALSE(division.measuresAlongCurve());
  // The flag word reads 1 once measuring along the curve is off, so the default state is not the
  // one that sets it.
  EXPECT_EQ(division.flags(), 1);
}

TEST(QorGeNestedGridDivision, NamesAreLimitedAndNullIsRefused)
{
  QorGeNestedGridDivision division;
  EXPECT_EQ(division.setName(nullptr), Kymo::eInvalidInput);
  // The limit is 255 characters: 256 is refused as a whole, not cut.
  EXPECT_EQ(division.setName(std::string(256, 'x').c_str()), Kymo::eStringTooLong);
  EXPECT_EQ(division.setName(std::string(255, 'x').c_str()), Kymo::eOk);
  EXPECT_EQ(division.name().size(), 255u);
}

TEST(QorGeNestedGridDivideBy, EqualCellsIgnoringTheRadius)
{
  QorGeNestedGridDivisionDivideBy division;
  EXPECT_EQ(division.cellCount(), 2);
  ASSERT_EQ(division.setCellCount(4), Kymo::eOk);
  expectPositions(edgesOf(division, 0, 100), {25, 50, 75});
  expectPositions(edgesOf(division, 0, 100, 10), {25, 50, 75});
  // Cells are counted from the start of the range, not from zero: (20 - 10) / 4 = 2.5, so the
  // first edge is 10 + 2.5.
  expectPositions(edgesOf(division, 10, 20), {12.5, 15, 17.5});
  // A reversed or zero-length range is no error; it has no inner edges.
  EXPECT_TRUE(edgesOf(division, 100, 0).empty());
  EXPECT_TRUE(edgesOf(division, 5, 5).empty());
  EXPECT_EQ(division.setCellCount(0), Kymo::eInvalidInput);
  // The refused count of 0 leaves the earlier 4 in place.
  EXPECT_EQ(division.cellCount(), 4);
  ASSERT_EQ(division.setCellCount(1), Kymo::eOk);
  EXPECT_TRUE(edgesOf(division, 0, 100).empty());
}

// One row of the manual table: edges holds (reference, offset) pairs, and expected the positions
// they give on [0, 100].
struct ManualCase {
  const char* name;
  std::vector<std::pair<int, double>> edges;
  double radius;
  Positions expected;
};

class QorGeNestedGridManual : public ::testing::TestWithParam<ManualCase> {};

TEST_P(QorGeNestedGridManual, PlacesItsEdgesOnZeroToHundred)
{
  QorGeNestedGridDivisionManual division;
  for (const auto& [reference, offset] : GetParam().edges)
    ASSERT_EQ(division.addEdgeDef(edge(reference, offset)), Kymo::eOk);
  // The result is the laid-out list, not the definitions: sorted, without repeats, and without
  // edges that fall on or outside the ends of the range.
  expectPositions(edgesOf(division, 0, 100, GetParam().radius), GetParam().expected);
}

// With a radius r, an offset is a chord c and becomes the arc 2 r asin(c / 2r). On radius 10 a
// chord of 20 gives 20 asin(1) = 10 pi, about 31.4, while 30 exceeds the diameter and has no arc.
// The limit applies to the size of the offset, so -30 from the middle is dropped too, although 50
// - 30 would lie inside the range.
const ManualCase kManualCases[] = {
    {"MiddleAtZero", {{1, 0}}, 0, {50}},
    {"MiddlePlusTen", {{1, 10}}, 0, {60}},
    {"EndMinusTen", {{2, 10}}, 0, {90}},
    {"StartOnTheStartIsLeftOut", {{0, 0}}, 0, {}},
    {"EndOnTheEndIsLeftOut", {{2, 0}}, 0, {}},
    {"RepeatsGiveOne", {{0, 40}, {0, 40}}, 0, {40}},
    {"SortedWhateverTheOrder", {{2, 10}, {0, 30}, {1, -5}}, 0, {30, 45, 90}},
    {"ChordLongerThanTheDiameterIsDropped", {{0, 30}}, 10, {}},
    {"ChordOfTheDiameterBecomesHalfTheCircle", {{0, 20}}, 10, {10 * std::numbers::pi}},
    {"NegativeChordBeyondTheDiameterIsDropped", {{1, -30}}, 10, {}},
    {"OutsideTheRangeIsLeftOut", {{0, 150}, {0, -5}}, 0, {}},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edges, QorGeNestedGridManual, ::testing::ValuesIn(kManualCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGeNestedGridManualEdgeDef, ReferencesReadAndSetAsDefined)
{
  QorGeNestedGridDivisionManualEdgeDef def;
  EXPECT_EQ(def.reference(), QorGeNestedGridDivisionManualEdgeDef::kMiddle);
  EXPECT_EQ(def.setReference(0), Kymo::eOk);
  EXPECT_EQ(def.reference(), 0);
  EXPECT_EQ(def.setReference(7), Kymo::eOk);
  // An out-of-range reference is not refused: 7 is taken as the end, and the flags below read 2
  // rather than 7.
  EXPECT_EQ(def.reference(), 2);
  EXPECT_EQ(def.flags(), 2);
  QorGeNestedGridDivisionManualEdgeDef copy;
  EXPECT_EQ(copy.copyFrom(&def), Kymo::eOk);
  EXPECT_EQ(copy.reference(), 2);
  QorGeNestedGridDivision other;
  // An edge definition takes nothing from a division, unlike two kinds of division, which share
  // their common fields.
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);
}

TEST(QorGeNestedGridManual, RemovesAndCopiesItsEdges)
{
  QorGeNestedGridDivisionManual division;
  division.addEdgeDef(edge(0, 10));
  division.addEdgeDef(edge(0, 20));
  ASSERT_EQ(division.removeEdgeDefAt(0), Kymo::eOk);
  ASSERT_EQ(division.edgeDefCount(), 1);
  EXPECT_DOUBLE_EQ(division.edgeDefAt(0)->offset(), 20);
  QorGeNestedGridDivisionManual copy;
  // This edge would add 50 to the layout. Getting only 20 afterwards shows that copyFrom replaces
  // the edges instead of appending to them.
  copy.addEdgeDef(edge(1, 0));
  ASSERT_EQ(copy.copyFrom(&division), Kymo::eOk);
  expectPositions(edgesOf(copy, 0, 100), {20});
  EXPECT_EQ(copy.edgeDefAt(5), nullptr);
}

struct RepeatCase {
  const char* name;
  std::uint16_t flags; // all sixteen bits
  Positions expected;
};

class QorGeNestedGridRepeat : public ::testing::TestWithParam<RepeatCase> {};

// Cells of 30 on [0, 100]: three full cells and a remainder of 10.
TEST_P(QorGeNestedGridRepeat, ThirtyOnZeroToHundred)
{
  QorGeNestedGridDivisionRepeat division;
  ASSERT_EQ(division.setFixedCellSize(30), Kymo::eOk);
  // The table keeps both settings in one word: bit 0x200 switches the adjustment on, and the low
  // byte holds the placement rule. For 0x219 that means adjust, with rule 0x19.
  division.setAdjustsRemainder(GetParam().flags & 0x200);
  division.setRemainderFlags(static_cast<std::uint8_t>(GetParam().flags));
  expectPositions(edgesOf(division, 0, 100), GetParam().expected);
}

// In the low byte, 1 is start, 2 end, 4 middle, 8 a cell of its own and 0x10 at least half a cell.
// The remainder is 10: 0x203 adds 5 to each outer cell (35, 30, 35), while 0x20B makes two cells
// of 5. 0x20C splits the middle 30 + 10 into two cells of 20. In 0x219 the 10 is under half of 30,
// so it joins the first cell, giving 40. Without 0x200 the rule is ignored and the remainder stays
// at the end.
const RepeatCase kRepeatCases[] = {
    {"SpreadOverAll", 0x200, {100.0 / 3, 200.0 / 3}},
    {"SeparateSpreadOverAll", 0x208, {25, 50, 75}},
    {"SeparateAtStart", 0x209, {10, 40, 70}},
    {"StartAndEnd", 0x203, {35, 65}},
    {"Middle", 0x204, {30, 70}},
    {"SeparateMiddle", 0x20C, {30, 50, 70}},
    {"SeparateAtStartAtLeastHalf", 0x219, {40, 70}},
    {"SeparateAtEnd", 0x20A, {30, 60, 90}},
    {"SeparateStartAndEnd", 0x20B, {5, 35, 65, 95}},
    {"EndAlone", 0x202, {30, 60}},
    {"StartAlone", 0x201, {40, 70}},
    {"NoAdjustment", 0x000, {30, 60, 90}},
    {"NoAdjustmentWhateverTheRule", 0x019, {30, 60, 90}},
};

INSTANTIATE_TEST_SUITE_P(Remainders, QorGeNestedGridRepeat, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGeNestedGridRepeat, EvenCellCountsShareTheMiddle)
{
  // Cells of 20 on [0, 90]: four full cells and 10 left.
  QorGeNestedGridDivisionRepeat division;
  division.setFixedCellSize(20);
  division.setAdjustsRemainder(true);
  division.setRemainderFlags(QorGeNestedGridDivisionRepeat::kAtMiddle);
  // With no single middle cell, the two inner cells take 5 each: 20, 25, 25, 20.
  expectPositions(edgesOf(division, 0, 90), {20, 45, 70});
  division.setRemainderFlags(QorGeNestedGridDivisionRepeat::kAtMiddle |
                             QorGeNestedGridDivisionRepeat::kSeparateCells);
  // Kept separate, the 10 stands between the two pairs of full cells, from 40 to 50.
  expectPositions(edgesOf(division, 0, 90), {20, 40, 50, 70});
}

TEST(QorGeNestedGridRepeat, FullCellsFillingTheRangeStayUnchanged)
{
  QorGeNestedGridDivisionRepeat division;
  division.setFixedCellSize(25);
  division.setAdjustsRemainder(true);
  // This rule would show a zero remainder counted as a cell: five cells of 20 instead of four of
  // 25.
  division.setRemainderFlags(QorGeNestedGridDivisionRepeat::kSeparateCells);
  expectPositions(edgesOf(division, 0, 100), {25, 50, 75});
  // An end short by rounding error must not change the layout.
  expectPositions(edgesOf(division, 0, 100 - 1e-12), {25, 50, 75});
}

TEST(QorGeNestedGridRepeat, NoCellThatDoesNotFit)
{
  QorGeNestedGridDivisionRepeat division;
  division.setFixedCellSize(150);
  // The setter accepts 150, since it does not know the range; the layout finds that no cell fits.
  EXPECT_TRUE(edgesOf(division, 0, 100).empty());
  division.setFixedCellSize(30);
  EXPECT_TRUE(edgesOf(division, 100, 0).empty());
  // A cell that cannot be a chord of the arc.
  EXPECT_TRUE(edgesOf(division, 0, 100, 10).empty());
  // A chord of 20 on radius 20 is an arc of 20 pi / 3.
  division.setFixedCellSize(20);
  const double arc = 40 * std::asin(0.5);
  // The arc is about 20.94, so two cells end at 41.89 and a third would pass 50.
  expectPositions(edgesOf(division, 0, 50, 20), {arc, 2 * arc});
}

TEST(QorGeNestedGridRepeat, SizesAndRemainderFlagsAsSet)
{
  QorGeNestedGridDivisionRepeat division;
  EXPECT_DOUBLE_EQ(division.fixedCellSize(), 50);
  EXPECT_EQ(division.setFixedCellSize(0), Kymo::eInvalidInput);
  EXPECT_EQ(division.setFixedCellSize(-3), Kymo::eInvalidInput);
  // Being positive is not enough: a size this close to zero is refused as well.
  EXPECT_EQ(division.setFixedCellSize(1e-12), Kymo::eInvalidInput);
  EXPECT_DOUBLE_EQ(division.fixedCellSize(), 50);
  division.setAdjustsRemainder(true);
  EXPECT_EQ(division.setRemainderFlags(0x13), Kymo::eOk);
  // Setting the rule keeps the adjustment bit, and clearing that bit below keeps the rule 0x13, so
  // the two setters can be called in either order.
  EXPECT_EQ(division.allRemainderFlags(), 0x213);
  EXPECT_TRUE(division.adjustsRemainder());
  EXPECT_EQ(division.setAdjustsRemainder(false), Kymo::eOk);
  EXPECT_EQ(division.allRemainderFlags(), 0x13);
}

// The cell count comes at once, never a step at a time; more cells than
// an index can name give none.
TEST(QorGeNestedGridRepeat, AbsurdCountsEndAtOnce)
{
  QorGeNestedGridDivisionRepeat division;
  division.setFixedCellSize(0.001);
  // This asks for 1e12 cells.
  EXPECT_TRUE(edgesOf(division, 0, 1e9).empty());
  division.setFixedCellSize(1);
  // 32768 cells have 32767 inner edges, and this count is still laid out.
  EXPECT_EQ(edgesOf(division, 0, 32768).size(), 32767u);
  // 32769 full cells are too many, and the result is an empty list, not one cut off at the limit.
  EXPECT_TRUE(edgesOf(division, 0, 32769.5).empty());
}

// Sizes are read as filed; one that the setter would refuse gives no edges.
TEST(QorGeNestedGridRepeat, SizesReadFromADamagedRecordGiveNoEdges)
{
  // 1e-300 is positive but would ask for 1e302 cells, and NaN makes every ordered comparison
  // false, so a plain test for size <= 0 would let both through.
  for (const double size : {0.0, -30.0, 1e-300, std::nan("")}) {
    SCOPED_TRACE(size);
    QorGeNestedGridDivisionRepeat source;
    // The 30 serves as a marker: the loop below replaces only an item with code 40 that holds this
    // value.
    source.setFixedCellSize(30);
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    std::vector<KyDbDxfItem> items = filer.items();
    for (KyDbDxfItem& item : items)
      if (item.code == 40 && item.asDouble() == 30)
        item.value = size;
    KyDbDxfMemoryFiler damaged(KyDb::kCopyFiler, nullptr, items);
    QorGeNestedGridDivisionRepeat read;
    // Reading succeeds with the bad size, so the layout has to check it again.
    ASSERT_EQ(read.dxfInFields(&damaged), Kymo::eOk);
    EXPECT_TRUE(edgesOf(read, 0, 100).empty());
  }
}

TEST(QorGeNestedGridDivision, CopiesBetweenKindsKeepTheirOwnFields)
{
  QorGeNestedGridDivisionDivideBy divideBy;
  divideBy.setId(7);
  divideBy.setName("Bays");
  divideBy.setStartOffset(1.5);
  divideBy.setEndOffset(2.5);
  divideBy.setMeasuresAlongCurve(false);
  divideBy.setCellCount(5);
  QorGeNestedGridDivisionRepeat repeat;
  repeat.setFixedCellSize(12);
  repeat.setRemainderFlags(4);
  // Across kinds only the common fields are copied: the cell count has no counterpart here, and
  // the repeat's own size 12 and rule 4 survive.
  ASSERT_EQ(repeat.copyFrom(&divideBy), Kymo::eOk);
  EXPECT_EQ(repeat.id(), 7);
  EXPECT_EQ(repeat.name(), "Bays");
  EXPECT_DOUBLE_EQ(repeat.startOffset(), 1.5);
  EXPECT_DOUBLE_EQ(repeat.endOffset(), 2.5);
  EXPECT_FALSE(repeat.measuresAlongCurve());
  EXPECT_DOUBLE_EQ(repeat.fixedCellSize(), 12);
  EXPECT_EQ(repeat.remainderFlags(), 4);
  QorGeNestedGridDivisionDivideBy again;
  ASSERT_EQ(again.copyFrom(&divideBy), Kymo::eOk);
  EXPECT_EQ(again.cellCount(), 5);
}

TEST(QorGeNestedGridManual, EdgesGoThroughBothFilers)
{
  QorGeNestedGridDivisionManual manual;
  manual.setName("Mullions");
  manual.addEdgeDef(edge(2, 10));
  manual.addEdgeDef(edge(0, 30));
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(manual.dxfOutFields(&dxf), Kymo::eOk);
  // Writing leaves the filer at its end; reading has to start from the first item.
  dxf.rewind();
  QorGeNestedGridDivisionManual fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk);
  EXPECT_EQ(fromDxf.name(), "Mullions");
  ASSERT_EQ(fromDxf.edgeDefCount(), 2);
  // The edges keep the order in which they were added, the end edge first; sorting happens only in
  // the layout.
  EXPECT_EQ(fromDxf.edgeDefAt(0)->reference(), 2);
  EXPECT_DOUBLE_EQ(fromDxf.edgeDefAt(1)->offset(), 30);
  expectPositions(edgesOf(fromDxf, 0, 100), {30, 90});

  KyDbQdfMemoryFiler native(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(manual.qdfOutFields(&native), Kymo::eOk);
  native.rewind();
  QorGeNestedGridDivisionManual fromNative;
  ASSERT_EQ(fromNative.qdfInFields(&native), Kymo::eOk);
  // The reader must consume exactly what the writer produced, or whatever follows in a record
  // would be read from the wrong place.
  EXPECT_EQ(native.bytesRemaining(), 0u);
  expectPositions(edgesOf(fromNative, 0, 100), {30, 90});

  // The same fields are refused in both directions for a file filer, each with its own error code.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(manual.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(fromDxf.dxfInFields(&file), Kymo::eDxfNotSupported);
}

TEST(QorGeNestedGridDivision, ScalingTakesTheSizeOfX)
{
  QorGeNestedGridDivisionRepeat repeat;
  repeat.setStartOffset(1);
  repeat.setEndOffset(-2);
  repeat.setFixedCellSize(10);
  QorScaleInfo scale(1.0);
  // Only the size of the x factor counts, here 2. Its sign is dropped, so the end offset -2
  // becomes -4 and stays negative; 3 and 4 have no effect.
  scale.scale = KyGeScale3d(-2, 3, 4);
  ASSERT_EQ(repeat.scaleBy(scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(repeat.startOffset(), 2);
  EXPECT_DOUBLE_EQ(repeat.endOffset(), -4);
  EXPECT_DOUBLE_EQ(repeat.fixedCellSize(), 20);
  QorGeNestedGridDivisionManual manual;
  manual.addEdgeDef(edge(0, 5));
  ASSERT_EQ(manual.scaleBy(scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(manual.edgeDefAt(0)->offset(), 10);
}

} // namespace
