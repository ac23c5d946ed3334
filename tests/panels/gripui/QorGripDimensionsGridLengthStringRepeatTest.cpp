// QorGripDimensionsGridLengthStringRepeatTest.cpp - bays of one size along a
// grid line: where the analysis finds the remainder and the bay of the fixed
// size, what the string shows of them beside its chain, and the bay-size drag.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDimension.h"
#include "QorGeNestedGridDivision.h"
#include "QorGripDimensionSetsTestSupport.h"
#include "QorGripDimensionsGridLengthStringRepeat.h"

namespace {

using TData = QorGripDimensionsGridLengthStringRepeatTData;
using Repeat = QorGripDimensionsGridLengthStringRepeat;

// Short names for the flags a case joins with the or operator: the first three name a place for
// the remainder, and kApart is added to them rather than used as a place.
constexpr std::uint8_t kStart = QorGeNestedGridDivisionRepeat::kAtStart,
                       kEnd = QorGeNestedGridDivisionRepeat::kAtEnd,
                       kMiddle = QorGeNestedGridDivisionRepeat::kAtMiddle,
                       kApart = QorGeNestedGridDivisionRepeat::kSeparateCells;

/// A segment of 10 with offsets of 1: the range runs from 1 to 9.
std::unique_ptr<QorGeNestedGridDivisionRepeat> divisionOf(double cell, bool handled,
                                                          std::uint8_t flags)
{
  // The range is 10 - 1 - 1 = 8 long, which is the length the table values below divide by the
  // cell. The caller owns the division and hands out a raw pointer to it, so it has to be declared
  // before the data that uses it.
  auto division = std::make_unique<QorGeNestedGridDivisionRepeat>();
  division->setStartOffset(1.0);
  division->setEndOffset(1.0);
  division->setFixedCellSize(cell);
  division->setAdjustsRemainder(handled);
  division->setRemainderFlags(flags);
  return division;
}

// One division and what the analysis reports for it. A cell of 3 in the range of 8 gives two full
// bays and a remainder of 2: at the start the edges are 1, 3, 6, 9, at the end 1, 4, 7, 9, and in
// the middle 1, 4, 6, 9.
struct AnalysisCase {
  const char* name;
  double cell;
  bool handled;
  std::uint8_t flags;
  // Remainder bays are counted too: a cell of 2.5 in the middle gives 2.5, 1.5, 1.5, 2.5, so four
  // bays. With no place for the remainder, 8 is shared by two bays of 4. A range that is too short
  // still counts as one bay.
  int bays;
  // Both full flags are false when the range is too short, and also for the single bay of 8, which
  // is reported as a remainder although it has the cell's length.
  bool tooShort, firstFull, lastFull;
  std::array<int, 4> indices; ///< start, first middle, second middle, end
  // The sample bay spans the cell size even where no bay has it: 1 to 4 beside bays of 4, or 1 to
  // 11 when a cell of 10 passes the range's end at 9. The first edge is where the first bay ends,
  // and 0 when the range is too short.
  double sampleStart, sampleEnd, firstEdge;
};

// Separate remainder cells, so each remainder is a bay of its own.
const AnalysisCase kAnalyses[] = {
    {"unhandledFits", 2, false, 0, 4, false, true, false, {-1, -1, -1, -1}, 1, 3, 3},
    {"atStart", 3, true, kStart | kApart, 3, false, false, true, {0, -1, -1, -1}, 6, 9, 3},
    {"atEnd", 3, true, kEnd | kApart, 3, false, true, false, {-1, -1, -1, 2}, 1, 4, 4},
    {"middleOfAnOddCount",
     3,
     true,
     kMiddle | kApart,
     3,
     false,
     true,
     false,
     {-1, 1, -1, -1},
     1,
     4,
     4},
    {"middleOfAnEvenCount",
     2.5,
     true,
     kMiddle | kApart,
     4,
     false,
     true,
     false,
     {-1, 1, 2, -1},
     1,
     3.5,
     3.5},
    // Spread over the cells: no bay keeps the fixed size.
    {"nowhere", 3, true, 0, 2, false, false, false, {-1, -1, -1, -1}, 1, 4, 5},
    {"oneBayAtBothEnds",
     8,
     true,
     kStart | kEnd | kApart,
     1,
     false,
     false,
     false,
     {0, -1, -1, 0},
     1,
     9,
     9},
    {"tooShort", 10, true, kStart | kApart, 1, true, false, false, {-1, -1, -1, -1}, 1, 11, 0},
    {"tooShortUnhandled", 10, false, 0, 1, true, false, false, {-1, -1, -1, -1}, 1, 11, 0},
};

class QorGripDimensionsGridLengthStringRepeatAnalysis
    : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(QorGripDimensionsGridLengthStringRepeatAnalysis, PlacesTheRemainderAndTheFullBay)
{
  const AnalysisCase& c = GetParam();
  auto division = divisionOf(c.cell, c.handled, c.flags);
  // The data gets the segment's length of 10 here, since the division itself is only given
  // offsets, cell size and flags.
  TData data(division.get(), 10.0, 0.0);
  EXPECT_EQ(data.bayCount(), c.bays);
  EXPECT_EQ(data.tooShort(), c.tooShort);
  EXPECT_EQ(data.firstBayFull(), c.firstFull);
  EXPECT_EQ(data.lastBayFull(), c.lastFull);
  // An index of -1 means there is no remainder of that kind. One bay can answer to two kinds, as
  // the single bay of 8 does with index 0 for both the start and the end.
  for (int kind = 0; kind < 4; ++kind)
    EXPECT_EQ(data.remainderIndex(kind), c.indices[std::size_t(kind)]) << kind;
  EXPECT_DOUBLE_EQ(data.sampleBayStart(), c.sampleStart);
  EXPECT_DOUBLE_EQ(data.sampleBayEnd(), c.sampleEnd);
  EXPECT_DOUBLE_EQ(data.firstEdge(), c.firstEdge);
  // Only a handled remainder can lack a place, and kApart does not count as one. Of the cases
  // above, "nowhere" alone meets this; the unhandled ones have no place flag either but expect
  // false.
  EXPECT_EQ(data.noPlace(), c.handled && !(c.flags & (kStart | kEnd | kMiddle)));
}

// The case's name becomes part of the test's name, so within a table the names must differ and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Divisions, QorGripDimensionsGridLengthStringRepeatAnalysis,
                         ::testing::ValuesIn(kAnalyses),
                         [](const auto& info) { return std::string(info.param.name); });

// One kind of remainder asked of a division, with the status and edges expected. The edges are
// positions along the line, so they include the start offset.
struct RemainderCase {
  const char* name;
  double cell;
  std::uint8_t flags;
  int kind;
  Kymo::ErrorStatus status;
  double start, end;
};

// With a cell of 2.5 two full bays leave 8 - 5 = 3, split into two middle bays of 1.5 that meet at
// 5. A range of a single bay yields that whole bay, 1 to 9, for the middle as well as for the end.
// A kind that is absent, unknown or asked of a range that is too short is an error with both edges
// 0.
const RemainderCase kRemainders[] = {
    {"start", 3, kStart | kApart, TData::kStart, Kymo::eOk, 1, 3},
    {"end", 3, kEnd | kApart, TData::kEnd, Kymo::eOk, 7, 9},
    {"oddMiddle", 3, kMiddle | kApart, TData::kFirstMiddle, Kymo::eOk, 4, 6},
    {"evenFirstMiddle", 2.5, kMiddle | kApart, TData::kFirstMiddle, Kymo::eOk, 3.5, 5},
    {"evenSecondMiddle", 2.5, kMiddle | kApart, TData::kSecondMiddle, Kymo::eOk, 5, 6.5},
    {"oneBayMiddleAsStart", 8, kMiddle | kApart, TData::kFirstMiddle, Kymo::eOk, 1, 9},
    {"oneBayEnd", 8, kEnd | kApart, TData::kEnd, Kymo::eOk, 1, 9},
    {"noneThere", 3, kStart | kApart, TData::kEnd, Kymo::eInvalidInput, 0, 0},
    {"tooShort", 10, kStart | kApart, TData::kStart, Kymo::eInvalidInput, 0, 0},
    {"unknownKind", 3, kStart | kApart, 7, Kymo::eInvalidInput, 0, 0},
};

class QorGripDimensionsGridLengthStringRepeatRemainder
    : public ::testing::TestWithParam<RemainderCase> {};

TEST_P(QorGripDimensionsGridLengthStringRepeatRemainder, NamesTheRemainderBay)
{
  const RemainderCase& c = GetParam();
  auto division = divisionOf(c.cell, true, c.flags);
  TData data(division.get(), 10.0, 0.0);
  // These starting values match no expected failure result, so a call that failed without writing
  // its outputs would be caught: on an error the edges must become 0 and the index -1.
  double start = -1, end = -1;
  int index = 5;
  EXPECT_EQ(data.remainderBay(c.kind, start, end, index), c.status);
  EXPECT_DOUBLE_EQ(start, c.start);
  EXPECT_DOUBLE_EQ(end, c.end);
  if (c.status != Kymo::eOk) {
    EXPECT_EQ(index, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorGripDimensionsGridLengthStringRepeatRemainder,
                         ::testing::ValuesIn(kRemainders),
                         [](const auto& info) { return std::string(info.param.name); });

// A new size or offset goes to the division and the analysis follows; the
// division refuses a size of 0 and keeps its own.
TEST(QorGripDimensionsGridLengthStringRepeat, TypedSizesAndOffsetsReachTheDivision)
{
  // The string is given the data, the data the division, so one typed value can be followed
  // through both. The size of 2 starts with four bays, and 4 leaves 8 / 4 = 2.
  auto division = divisionOf(2, false, 0);
  TData data(division.get(), 10.0, 0.0);
  SetTestGrip g({3, 0, 0});
  // An empty setter and no points are enough here, as only sizes and offsets are typed and no
  // dimension is created.
  Repeat string(&g.grip, {}, {}, 0, kSetY, kSetZ, kSetZ, 1.0, &data);
  string.setBaySize(4);
  EXPECT_DOUBLE_EQ(division->fixedCellSize(), 4);
  EXPECT_EQ(data.bayCount(), 2);
  string.setBaySize(0);
  EXPECT_DOUBLE_EQ(division->fixedCellSize(), 4);
  EXPECT_DOUBLE_EQ(data.cellSize(), 4);
  // A negative size is turned away like 0, and the last accepted size of 4 stays.
  string.setBaySize(-3);
  EXPECT_DOUBLE_EQ(division->fixedCellSize(), 4);
  string.setStartOffset(3);
  EXPECT_DOUBLE_EQ(division->startOffset(), 3);
  EXPECT_EQ(data.bayCount(), 2); // 3 to 9: a bay of 4 and what is left
  // A negative offset leaves the earlier 1 in place, whereas 0 is a valid offset and moves the
  // range's end out to the segment's end at 10.
  string.setEndOffset(-1);
  EXPECT_DOUBLE_EQ(division->endOffset(), 1);
  string.setEndOffset(0);
  EXPECT_DOUBLE_EQ(data.rangeEnd(), 10);
}

// The editable end picks the grip's role, and the editable division is the index of the chain
// point that role moves, or -1 when nothing is to follow the drag.
struct RepeatFormCase {
  const char* name;
  int editableEnd;
  int editableDivision;
  bool followsDrags;
};

// Of the seven points used below, index 1 is the start offset's point at 1, index 2 the first
// bay's far edge at 3.5 and index 5 the end offset's point at 9.
const RepeatFormCase kRepeatForms[] = {
    {"baySizeGrip", 0, 2, true},
    {"startOffsetGrip", 1, 1, true},
    {"endOffsetGrip", 2, 5, true},
    {"otherEditsNothing", 4, -1, false},
};

class QorGripDimensionsGridLengthStringRepeatForm
    : public ::testing::TestWithParam<RepeatFormCase> {};

TEST_P(QorGripDimensionsGridLengthStringRepeatForm, EditableEndChoosesTheDivision)
{
  const RepeatFormCase& c = GetParam();
  auto division = divisionOf(2.5, true, kMiddle | kApart);
  TData data(division.get(), 10.0, 0.0);
  SetTestGrip g({3.5, 0, 0});
  // These are the analysis' own edges for a cell of 2.5 with its remainder in the middle, with the
  // segment's ends 0 and 10 added.
  Repeat string(&g.grip, {},
                {{0, 0, 0}, {1, 0, 0}, {3.5, 0, 0}, {5, 0, 0}, {6.5, 0, 0}, {9, 0, 0}, {10, 0, 0}},
                c.editableEnd, kSetY, kSetZ, kSetZ, 1.0, &data);
  EXPECT_EQ(string.editableDivision(), c.editableDivision);
  EXPECT_EQ(string.followsDrags(), c.followsDrags);
}

INSTANTIATE_TEST_SUITE_P(Forms, QorGripDimensionsGridLengthStringRepeatForm,
                         ::testing::ValuesIn(kRepeatForms),
                         [](const auto& info) { return std::string(info.param.name); });

// Points on the X axis, so a case can list plain positions and results can be compared by x alone.
std::vector<KyGePoint3d> repeatXs(std::initializer_list<double> values)
{
  std::vector<KyGePoint3d> points;
  for (double x : values)
    points.emplace_back(x, 0, 0);
  return points;
}

bool repeatHidden(const QorEditDimension& d)
{
  return (d.flags() & QorEditDimension::kInvisible) != 0;
}

// The points are the chain the string is built from and must agree with the bays that the cell and
// flags give. The shown flags are in the order start, first middle, second middle, end.
struct RepeatHotCase {
  const char* name;
  double cell;
  std::uint8_t flags;
  std::vector<KyGePoint3d> points;
  std::array<bool, 4> shown;
};

// Beside the chain: one bay of the fixed size, the first edge and the
// remainders, each shown once; an absent one stays hidden at the start.
const RepeatHotCase kRepeatHots[] = {
    {"evenMiddle",
     2.5,
     kMiddle | kApart,
     repeatXs({0, 1, 3.5, 5, 6.5, 9, 10}),
     {false, true, true, false}},
    {"oddMiddle", 3, kMiddle | kApart, repeatXs({0, 1, 4, 6, 9, 10}), {false, true, false, false}},
    {"oneBayAtBothEnds",
     8,
     kStart | kEnd | kApart,
     repeatXs({0, 1, 9, 10}),
     {true, false, false, false}},
    {"tooShort", 10, kStart | kApart, repeatXs({0, 1, 9, 10}), {false, false, false, false}},
};

class QorGripDimensionsGridLengthStringRepeatHot : public ::testing::TestWithParam<RepeatHotCase> {
};

TEST_P(QorGripDimensionsGridLengthStringRepeatHot, ShowsTheBayEdgeAndRemainders)
{
  const RepeatHotCase& c = GetParam();
  auto division = divisionOf(c.cell, true, c.flags);
  TData data(division.get(), 10.0, 0.0);
  // The grip stands on the first bay's far edge, the point that a bay-size drag moves.
  SetTestGrip g(c.points[2]);
  auto setter = newSetter(g.grip);
  Repeat string(&g.grip, setter, c.points, 0, kSetY, kSetZ, kSetZ, 1.0, &data);
  SetHostRecords host;
  string.hotGripDimension({}, 1.0, host.records);
  EXPECT_TRUE(string.isHot());
  // The chain has one dimension fewer than it has points. Six more follow it: the sample bay, the
  // first edge and the four remainders, which are recorded even when hidden. Seven points
  // therefore give 6 + 6 = 12 records.
  ASSERT_EQ(host.records.size(), c.points.size() - 1 + 6);
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    // Where one bay is both the start and the end remainder, only the start kind is shown, so the
    // same length does not appear twice.
    EXPECT_EQ(string.remainderShown(kind), c.shown[std::size_t(kind)]);
    EXPECT_EQ(repeatHidden(*string.remainderDimension(kind)), !c.shown[std::size_t(kind)]);
    double start = 0, end = 0;
    int index = -1;
    // The status is left unread on purpose of the comparison below: for an absent kind the call
    // sets both edges to 0, and the hidden dimension is expected there as well.
    data.remainderBay(kind, start, end, index);
    EXPECT_EQ(alignedOf(*string.remainderDimension(kind)).xLine1Point().x, start);
    EXPECT_EQ(alignedOf(*string.remainderDimension(kind)).xLine2Point().x, end);
  }
  const KyDbAlignedDimension& bay = alignedOf(*string.baySizeDimension());
  EXPECT_EQ(bay.xLine1Point().x, data.sampleBayStart());
  EXPECT_EQ(bay.xLine2Point().x, data.sampleBayEnd());
  // The size is the cell's even when the range is too short for it, because the sample bay then
  // runs from 1 to 11.
  EXPECT_DOUBLE_EQ(string.baySize(), c.cell);
  EXPECT_EQ(alignedOf(*string.firstEdgeDimension()).xLine2Point().x, data.firstEdge());
  // The string went hot with a size of 1, so the first edge's dimension stands at twice that.
  EXPECT_DOUBLE_EQ(string.firstEdgeDimension()->size(), 2.0);
  // The bay-size grip types into the bay of the fixed size.
  const KyDbDimData* typed = host.records[c.points.size() - 1];
  EXPECT_TRUE(typed->isEditable());
  EXPECT_TRUE(typed->isFocal());
  EXPECT_EQ(setter->editDimension(), string.baySizeDimension());
  // Hovering ends the hot state, so the checks on the hot dimensions have to come before this
  // call.
  string.hoverDimension({}, 1.0, host.records);
  EXPECT_FALSE(string.isHot());
  // Letting go must clear the setter's dimension along with the string's own, or the setter would
  // keep pointing at one that is gone.
  string.dimDataDeleted();
  EXPECT_EQ(string.baySizeDimension(), nullptr);
  EXPECT_EQ(setter->editDimension(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Divisions, QorGripDimensionsGridLengthStringRepeatHot,
                         ::testing::ValuesIn(kRepeatHots),
                         [](const auto& info) { return std::string(info.param.name); });

// Offset grips type into the chain's ends and follow the drag; an end bay of
// no length keeps its dimension hidden.
TEST(QorGripDimensionsGridLengthStringRepeat, OffsetGripsFollowTheDrag)
{
  auto division = divisionOf(2.5, true, kMiddle | kApart);
  TData data(division.get(), 10.0, 0.0);
  const auto points = repeatXs({0, 1, 3.5, 5, 6.5, 9, 10});
  SetTestGrip start(points[1]);
  // An editable end of 1 makes this the start offset's grip, so the chain's first dimension, 0 to
  // 1, takes the keys and follows the drag.
  Repeat startString(&start.grip, newSetter(start.grip), points, 1, kSetY, kSetZ, kSetZ, 1.0,
                     &data);
  SetHostRecords host;
  startString.hotGripDimension({}, 1.0, host.records);
  EXPECT_TRUE(host.records[0]->isFocal());
  start.dragTo({2, 0, 0});
  startString.update(nullptr, 0);
  EXPECT_EQ(alignedOf(*startString.keptDimension(0)).xLine2Point().x, 2);
  // An override that was never set counts as 0, which means the extension line is drawn.
  EXPECT_EQ(alignedOf(*startString.keptDimension(0)).dimse1Override().value_or(0), 0);
  start.dragTo({0, 0, 0});
  startString.update(nullptr, 0);
  // Back at 0 the offset has no length, and its extension line is suppressed.
  EXPECT_EQ(alignedOf(*startString.keptDimension(0)).dimse1Override().value_or(0), 1);

  SetTestGrip end(points[5]);
  Repeat endString(&end.grip, newSetter(end.grip), points, 2, kSetY, kSetZ, kSetZ, 1.0, &data);
  endString.hotGripDimension({}, 1.0, host.records);
  end.dragTo({8, 0, 0});
  endString.update(nullptr, 0);
  // With seven points the last of the six chain dimensions has index 5. Its second point is the
  // dragged one, so it reads 8 while the line's end stays its first point.
  const KyDbAlignedDimension& last = alignedOf(*endString.keptDimension(5));
  EXPECT_EQ(last.xLine2Point().x, 8);
  EXPECT_EQ(last.dimse1Override().value_or(0), 0);
  EXPECT_EQ(last.dimse2Override().value_or(0), 0);

  // Dragged onto the line's end, the end offset has no length and no extension lines.
  end.dragTo({10, 0, 0});
  endString.update(nullptr, 0);
  EXPECT_EQ(alignedOf(*endString.keptDimension(5)).dimse1Override().value_or(0), 1);
  EXPECT_EQ(alignedOf(*endString.keptDimension(5)).dimse2Override().value_or(0), 1);

  SetTestGrip none(points[1]);
  // The last two points coincide at 10, so dimension 5 has no length from the start and must be
  // hidden as soon as the string is hot.
  Repeat noEndBay(&none.grip, {}, repeatXs({0, 1, 3.5, 5, 6.5, 10, 10}), 1, kSetY, kSetZ, kSetZ,
                  1.0, &data);
  noEndBay.hotGripDimension({}, 1.0, host.records);
  EXPECT_TRUE(repeatHidden(*noEndBay.keptDimension(5)));
  EXPECT_FALSE(repeatHidden(*noEndBay.keptDimension(0)));
}

// Hot and dragged, the string keeps for its grips half the arrowhead size
// and half the text height of its first-end dimension at the scale it went hot with.
TEST(QorGripDimensionsGridLengthStringRepeat, HotAndDraggedItKeepsTheHostSizes)
{
  using Sizes = std::array<double, 2>;
  // The two values are the arrowhead size and the text height that the string's dimensions read
  // from the drawing.
  SetWorkingDrawing drawing(4.0, 3.0);
  auto division = divisionOf(2.5, true, kMiddle | kApart);
  TData data(division.get(), 10.0, 0.0);
  const auto points = repeatXs({0, 1, 3.5, 5, 6.5, 9, 10});
  SetTestGrip start(points[1]);
  Repeat string(&start.grip, {}, points, 1, kSetY, kSetZ, kSetZ, 1.0, &data);
  // Nothing is kept until the string goes hot.
  EXPECT_EQ(string.hostSizes(), (Sizes{0.0, 0.0}));
  SetHostRecords host;
  string.hotGripDimension({}, 10.0, host.records);
  // Half of 4 x 10 is 20 and half of 3 x 10 is 15.
  EXPECT_EQ(string.hostSizes(), (Sizes{20.0, 15.0}));
  drawing.setSizes(2.0, 1.0);
  start.dragTo({2, 0, 0});
  string.update(nullptr, 0);
  // The update is given no scale, so the 10 from going hot still applies: half of 2 x 10 is 10 and
  // half of 1 x 10 is 5. The changed drawing sizes show that they are read again on each drag.
  EXPECT_EQ(string.hostSizes(), (Sizes{10.0, 5.0}));
}

// The start points and their marks run in parallel, one mark for each point, and the bay end is
// where the chain's first bay stops after the drag.
struct BayDragCase {
  const char* name;
  double dragX;
  std::vector<double> startXs;
  std::vector<std::uint8_t> marks;
  double bayEnd;
};

// The first bay dragged to a new size: the range filled with bays of it
// from the start offset, the end offset's point and the line's end after.
const BayDragCase kBayDrags[] = {
    {"beyondTheNextLine", 4, {0, 1, 4, 7, 9, 10}, {0, 0, 0, 0, 0, 0}, 4},
    {"withinTheFirstBay", 3, {0, 1, 3, 5, 7, 9, 9, 10}, {0, 0, 0, 1, 1, 0, 0, 0}, 3},
    {"pastTheEndOffset", 20, {0, 1, 9, 10}, {0, 0, 0, 0}, 9},
    {"beforeTheStartOffset", 0.5, {0, 1}, {0, 0}, 3.5},
};

class QorGripDimensionsGridLengthStringRepeatBayDrag
    : public ::testing::TestWithParam<BayDragCase> {};

TEST_P(QorGripDimensionsGridLengthStringRepeatBayDrag, RebuildsTheStartPoints)
{
  const BayDragCase& c = GetParam();
  auto division = divisionOf(2.5, true, kMiddle | kApart);
  TData data(division.get(), 10.0, 0.0);
  const auto points = repeatXs({0, 1, 3.5, 5, 6.5, 9, 10});
  SetTestGrip g(points[2]);
  Repeat string(&g.grip, {}, points, 0, kSetY, kSetZ, kSetZ, 1.0, &data);
  // The string takes ownership of this dimension, which spans the second bay from 3.5 to 5, next
  // to the one being dragged.
  string.setNextBayDimension(std::make_unique<QorEditDimensionLength>(
      points[2], points[3], kSetY, kSetZ, 1.0, nullptr, KyDbObjectId(), true));
  SetHostRecords host;
  string.hotGripDimension({}, 1.0, host.records);
  g.dragTo({c.dragX, 0, 0});
  // The drag is applied directly instead of through an update, and only after the string is hot,
  // since the dimension read below exists from then on.
  string.baySizeDrag();
  std::vector<double> got;
  for (const KyGePoint3d& p : string.startPoints())
    got.push_back(p.x);
  EXPECT_EQ(got, c.startXs);
  EXPECT_EQ(string.pointMarks(), c.marks);
  // Dimension 0 is the start offset, so dimension 1 is the first bay, whose far end is the dragged
  // edge.
  EXPECT_DOUBLE_EQ(string.keptDimension(1)->end().x, c.bayEnd);
}

INSTANTIATE_TEST_SUITE_P(Drags, QorGripDimensionsGridLengthStringRepeatBayDrag,
                         ::testing::ValuesIn(kBayDrags),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
