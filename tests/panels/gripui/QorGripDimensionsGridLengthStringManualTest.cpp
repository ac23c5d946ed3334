// QorGripDimensionsGridLengthStringManualTest.cpp - the string of hand-placed
// grid lines: which of its three forms follows drags, the distances a
// line's grip shows and types, the new line's two distances and the end
// grips' chain shifting with the dragged end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyDbDimension.h"
#include "QorGripDimensionSetsTestSupport.h"
#include "QorGripDimensionsGridLengthStringManual.h"

namespace {

using Points = std::vector<KyGePoint3d>;
using Manual = QorGripDimensionsGridLengthStringManual;

Points lineAt(std::initializer_list<double> xs)
{
  Points points;
  for (double x : xs)
    points.emplace_back(x, 0, 0);
  return points;
}

/// Offsets of 1 at each end of 0 to 10; lines by hand at 3 and 6.
const Points kLine = lineAt({0, 1, 3, 6, 9, 10});

std::unique_ptr<Manual> endGrip(SetTestGrip& g, const Points& points, int editableEnd,
                                QorRefPtr<QorGripDimSetValue> setter = {})
{
  return std::make_unique<Manual>(&g.grip, std::move(setter), points, editableEnd, kSetY, kSetZ,
                                  kSetZ, 1.0);
}

std::unique_ptr<Manual> lineGrip(SetTestGrip& g, const Points& points, int line,
                                 QorRefPtr<QorGripDimSetValue> fromStart = {},
                                 QorRefPtr<QorGripDimSetValue> fromMiddle = {},
                                 QorRefPtr<QorGripDimSetValue> fromEnd = {})
{
  return std::make_unique<Manual>(&g.grip, std::move(fromStart), std::move(fromMiddle),
                                  std::move(fromEnd), points, line, kSetY, kSetZ, kSetZ, 1.0);
}

std::unique_ptr<Manual> addGrip(SetTestGrip& g, const Points& points, int line,
                                QorRefPtr<QorGripDimSetValue> fromStart = {},
                                QorRefPtr<QorGripDimSetValue> fromEnd = {})
{
  return std::make_unique<Manual>(&g.grip, std::move(fromStart), std::move(fromEnd), points, line,
                                  kSetY, kSetZ, kSetZ, 1.0);
}

/// From, to and the suppressed extension lines of a dimension.
std::string shown(const KyDbAlignedDimension& d)
{
  return std::to_string(d.xLine1Point().x) + "->" + std::to_string(d.xLine2Point().x) + " (" +
         std::to_string(d.dimse1Override().value_or(0)) + ", " +
         std::to_string(d.dimse2Override().value_or(0)) + ")";
}
std::string shown(double from, double to, int first, int second)
{
  return std::to_string(from) + "->" + std::to_string(to) + " (" + std::to_string(first) + ", " +
         std::to_string(second) + ")";
}
std::string shown(const QorEditDimension& d)
{
  return shown(alignedOf(d));
}
bool hidden(const QorEditDimension& d)
{
  return (d.flags() & QorEditDimension::kInvisible) != 0;
}

struct FormCase {
  const char* name;
  int form; ///< 0 end grip, 1 grid line, 2 add grid line
  int index;
  int editableDivision;
  bool followsDrags;
};

// The lines beside the offsets (1 and n − 2) are shown, never dragged.
const FormCase kForms[] = {
    {"startGrip", 0, 1, 1, true},
    {"endGrip", 0, 2, 4, true},
    {"otherEnd", 0, 3, -1, false},
    {"innerLine", 1, 2, 2, true},
    {"lineBesideTheStart", 1, 1, -1, false},
    {"lineBesideTheEnd", 1, 4, -1, false},
    {"newInnerLine", 2, 3, 3, true},
    {"newLineBesideTheEnd", 2, 4, -1, false},
};

class QorGripDimensionsGridLengthStringManualForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(QorGripDimensionsGridLengthStringManualForm, TheIndexChoosesWhatFollowsDrags)
{
  const FormCase& c = GetParam();
  SetTestGrip g({3, 0, 0});
  auto string = c.form == 0   ? endGrip(g, kLine, c.index)
                : c.form == 1 ? lineGrip(g, kLine, c.index)
                              : addGrip(g, kLine, c.index);
  EXPECT_EQ(string->editableDivision(), c.editableDivision);
  EXPECT_EQ(string->followsDrags(), c.followsDrags);
  EXPECT_EQ(string->focalChoice(), c.form == 0 ? Manual::kNoFocal : Manual::kFromStart);
  EXPECT_EQ(string->addsGridLine().has_value(), c.form != 0);
  EXPECT_EQ(string->addsGridLine().value_or(false), c.form == 2);
  EXPECT_TRUE(sameSetPoint(string->middlePoint(), {5, 0, 0}));
  EXPECT_EQ(string->rememberedGridLine(), -1);
}

INSTANTIATE_TEST_SUITE_P(Forms, QorGripDimensionsGridLengthStringManualForm,
                         ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

struct HoverCase {
  const char* name;
  int focal;
  double from;
  bool reversed;
};

// The focal distance stands beside the chain, from its reference to the
// line, and pushes the overall dimension out to three times the size.
const HoverCase kHovers[] = {
    {"fromStart", Manual::kFromStart, 1, false},
    {"fromMiddle", Manual::kFromMiddle, 5, false},
    {"fromEnd", Manual::kFromEnd, 9, true},
};

class QorGripDimensionsGridLengthStringManualHover : public ::testing::TestWithParam<HoverCase> {};

TEST_P(QorGripDimensionsGridLengthStringManualHover, TheFocalDistanceStandsBesideTheChain)
{
  const HoverCase& c = GetParam();
  SetTestGrip g({3, 0, 0});
  auto string = lineGrip(g, kLine, 2);
  string->setPositiveDirection(kSetX);
  string->setFocalChoice(c.focal);
  SetHostRecords host;
  string->hoverDimension({}, 4.0, host.records);
  ASSERT_EQ(host.records.size(), 7u); // five bays, the overall, the distance
  const auto* overall = KyDbAlignedDimension::cast(host.records[5]->dimension());
  EXPECT_DOUBLE_EQ(overall->dimLinePoint().y - overall->xLine1Point().y, 6.0);
  const auto* distance = KyDbAlignedDimension::cast(host.records[6]->dimension());
  EXPECT_EQ(shown(*distance), shown(c.from, 3, 0, 0));
  EXPECT_DOUBLE_EQ(distance->xLine1Point().y, 1.0 + 2.0); // moved out by the gap
}

INSTANTIATE_TEST_SUITE_P(Choices, QorGripDimensionsGridLengthStringManualHover,
                         ::testing::ValuesIn(kHovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGripDimensionsGridLengthStringManual, AnEndGripHoversTheChainOnly)
{
  SetTestGrip g({1, 0, 0});
  auto string = endGrip(g, kLine, 1);
  SetHostRecords host;
  string->hoverDimension({}, 4.0, host.records);
  ASSERT_EQ(host.records.size(), 6u);
  const auto* overall = KyDbAlignedDimension::cast(host.records[5]->dimension());
  EXPECT_DOUBLE_EQ(overall->dimLinePoint().y - overall->xLine1Point().y, 4.0);
}

// A line's grip shows the range's two ends and its three distances, each
// typing into its own setter; the focal choice says which one takes the keys.
TEST(QorGripDimensionsGridLengthStringManual, AGridLineGripTypesItsThreeDistances)
{
  SetTestGrip g({3, 0, 0});
  auto fromStart = newSetter(g.grip), fromMiddle = newSetter(g.grip), fromEnd = newSetter(g.grip);
  auto string = lineGrip(g, kLine, 2, fromStart, fromMiddle, fromEnd);
  string->setFocalChoice(Manual::kFromMiddle);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 5u);
  // Where the start and end bays have length their lines at the range's
  // ends are left to the overall dimension.
  const std::vector<std::string> want = {shown(0, 1, 1, 0), shown(1, 3, 1, 0), shown(5, 3, 0, 1),
                                         shown(9, 3, 1, 1), shown(10, 9, 0, 1)};
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown(*KyDbAlignedDimension::cast(host.records[i]->dimension())), want[i]);
    EXPECT_EQ(host.records[i]->isEditable(), i >= 1 && i <= 3);
    EXPECT_EQ(host.records[i]->isFocal(), i == 2);
  }
  // The ends stand at twice the size, the middle bays are hidden.
  EXPECT_DOUBLE_EQ(string->keptDimension(0)->size(), 2.0);
  EXPECT_TRUE(hidden(*string->keptDimension(2)));
  EXPECT_EQ(fromStart->editDimension(), string->fromStartDimension());
  EXPECT_EQ(fromMiddle->editDimension(), string->fromMiddleDimension());
  EXPECT_EQ(fromEnd->editDimension(), string->toEndDimension());
  EXPECT_EQ(host.records[1]->appData(), fromStart.get());
  // A distance of 4 from the start puts the line at 5: the grip moves by 2.
  EXPECT_TRUE(fromStart->offsetForValue(nullptr, 4.0, KyGeVector3d()).isEqualTo(2 * kSetX));
  string->dimDataDeleted();
  EXPECT_EQ(string->fromStartDimension(), nullptr);
  EXPECT_EQ(fromStart->editDimension(), nullptr);
  EXPECT_EQ(fromEnd->editDimension(), nullptr);
}

// A line on the start offset's point has no distance from it; an empty
// setter leaves its dimension shown but without one.
TEST(QorGripDimensionsGridLengthStringManual, ALineOnTheStartOffsetHasNoDistanceFromIt)
{
  const Points points = lineAt({0, 1, 1, 6, 9, 10});
  SetTestGrip g({1, 0, 0});
  auto string = lineGrip(g, points, 2);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_NE(string->fromStartDimension(), nullptr);
  EXPECT_EQ(shown(*string->fromStartDimension()), shown(1, 1, 1, 1));
  EXPECT_EQ(string->fromStartDimension()->applicationData(), nullptr);
  EXPECT_TRUE(host.records[1]->isEditable());
}

struct LineDragCase {
  const char* name;
  double dragX;
  std::string fromStart, toEnd, fromMiddle;
};

// The dragged line is held between the offsets' points.
const LineDragCase kLineDrags[] = {
    {"within", 4, shown(1, 4, 1, 0), shown(9, 4, 0, 1), shown(5, 4, 0, 1)},
    {"beforeTheStartOffset", -3, shown(1, 1, 1, 1), shown(9, 1, 0, 1), shown(5, 1, 0, 1)},
    {"pastTheEndOffset", 12, shown(1, 9, 1, 0), shown(9, 9, 1, 1), shown(5, 9, 0, 1)},
};

class QorGripDimensionsGridLengthStringManualLineDrag
    : public ::testing::TestWithParam<LineDragCase> {};

TEST_P(QorGripDimensionsGridLengthStringManualLineDrag, TheDistancesFollowTheHeldLine)
{
  const LineDragCase& c = GetParam();
  SetTestGrip g({3, 0, 0});
  auto string = lineGrip(g, kLine, 2);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  g.dragTo({c.dragX, 0, 0});
  string->update(nullptr, 0);
  EXPECT_EQ(shown(*string->fromStartDimension()), c.fromStart);
  EXPECT_EQ(shown(*string->toEndDimension()), c.toEnd);
  EXPECT_EQ(shown(*string->fromMiddleDimension()), c.fromMiddle);
  EXPECT_EQ(shown(*string->keptDimension(0)), shown(0, 1, 0, 0));
  EXPECT_TRUE(hidden(*string->keptDimension(1)));
}

INSTANTIATE_TEST_SUITE_P(Drags, QorGripDimensionsGridLengthStringManualLineDrag,
                         ::testing::ValuesIn(kLineDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// A line beside an offset shows its distances but stays when dragged.
TEST(QorGripDimensionsGridLengthStringManual, ALineBesideAnOffsetDoesNotFollowTheDrag)
{
  SetTestGrip g({1, 0, 0});
  auto string = lineGrip(g, kLine, 1);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 5u);
  g.dragTo({4, 0, 0});
  string->update(nullptr, 0);
  EXPECT_EQ(shown(*string->fromStartDimension()), shown(1, 1, 1, 1));
}

// The new line's distances: none before the first update, then from the
// points of the bay it falls in, whose own dimension hides.
TEST(QorGripDimensionsGridLengthStringManual, ANewLineMeasuresFromTheBayItFallsIn)
{
  SetTestGrip g({4, 0, 0});
  auto fromStart = newSetter(g.grip), fromEnd = newSetter(g.grip);
  auto string = addGrip(g, kLine, 3, fromStart, fromEnd);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 5u + 2u);
  EXPECT_EQ(shown(*string->fromStartDimension()), shown(3, 3, 1, 0));
  EXPECT_EQ(shown(*string->toEndDimension()), shown(9, 6, 1, 1));
  EXPECT_TRUE(host.records[5]->isFocal());
  EXPECT_TRUE(host.records[6]->isEditable());
  EXPECT_FALSE(host.records[6]->isFocal());
  EXPECT_EQ(string->rememberedGridLine(), 3);
  EXPECT_EQ(fromEnd->editDimension(), string->toEndDimension());
  g.dragTo({7.5, 0, 0});
  string->update(nullptr, 0);
  EXPECT_EQ(string->rememberedGridLine(), 3);
  EXPECT_TRUE(hidden(*string->keptDimension(3)));
  EXPECT_FALSE(hidden(*string->keptDimension(2)));
  EXPECT_EQ(shown(*string->fromStartDimension()), shown(6, 7.5, 1, 0));
  EXPECT_EQ(shown(*string->toEndDimension()), shown(9, 7.5, 0, 1));
  g.dragTo({2, 0, 0});
  string->update(nullptr, 0);
  EXPECT_EQ(string->rememberedGridLine(), 1);
  EXPECT_EQ(shown(*string->fromStartDimension()), shown(1, 2, 1, 0));
  // Beyond the last inner bay nothing changes.
  g.dragTo({9.5, 0, 0});
  string->update(nullptr, 0);
  EXPECT_EQ(string->rememberedGridLine(), 1);
}

struct EndDragCase {
  const char* name;
  int editableEnd;
  double dragX;
  std::vector<std::string> kept;
  std::vector<bool> hidden;
};

// The lines between shift with the dragged end; none passes the other
// offset's point, and those past it hide.
const EndDragCase kEndDrags[] = {
    {"startBy1",
     1,
     2,
     {shown(0, 2, 0, 0), shown(2, 4, 1, 0), shown(4, 7, 1, 0), shown(7, 9, 1, 0),
      shown(10, 9, 0, 1)},
     {false, false, false, false, false}},
    {"startPastALine",
     1,
     6,
     {shown(0, 6, 0, 0), shown(6, 8, 1, 0), shown(8, 9, 1, 0), shown(6, 9, 1, 0),
      shown(10, 9, 0, 1)},
     {false, false, false, true, false}},
    {"startBeforeTheLine",
     1,
     -1,
     {shown(0, 0, 1, 1), shown(0, 2, 1, 0), shown(2, 5, 1, 0), shown(5, 9, 1, 0),
      shown(10, 9, 0, 1)},
     {false, false, false, false, false}},
    {"endBack1",
     2,
     8,
     {shown(0, 1, 0, 0), shown(1, 2, 1, 0), shown(2, 5, 1, 0), shown(5, 8, 1, 0),
      shown(10, 8, 0, 0)},
     {false, false, false, false, false}},
    {"endBackPastALine",
     2,
     3,
     {shown(0, 1, 0, 0), "", "", shown(1, 3, 1, 0), shown(10, 3, 0, 0)},
     {false, true, true, false, false}},
    {"endPastTheLine",
     2,
     11,
     {shown(0, 1, 0, 0), shown(1, 4, 1, 0), shown(4, 7, 1, 0), shown(7, 10, 1, 0),
      shown(10, 10, 1, 1)},
     {false, false, false, false, false}},
};

class QorGripDimensionsGridLengthStringManualEndDrag
    : public ::testing::TestWithParam<EndDragCase> {};

TEST_P(QorGripDimensionsGridLengthStringManualEndDrag, TheLinesBetweenShiftWithTheEnd)
{
  const EndDragCase& c = GetParam();
  SetTestGrip g(kLine[c.editableEnd == 1 ? 1 : 4]);
  auto setter = newSetter(g.grip);
  auto string = endGrip(g, kLine, c.editableEnd, setter);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 5u);
  for (const KyDbDimData* record : host.records)
    EXPECT_FALSE(record->isInvisible());
  EXPECT_TRUE(host.records[c.editableEnd == 1 ? 0 : 4]->isFocal());
  EXPECT_EQ(setter->editDimension(), string->keptDimension(c.editableEnd == 1 ? 0 : 4));
  g.dragTo({c.dragX, 0, 0});
  string->update(nullptr, 0);
  for (int i = 0; i < string->keptCount(); ++i) {
    SCOPED_TRACE(i);
    if (!c.hidden[std::size_t(i)]) {
      EXPECT_EQ(shown(*string->keptDimension(i)), c.kept[std::size_t(i)]);
    }
    EXPECT_EQ(hidden(*string->keptDimension(i)), c.hidden[std::size_t(i)]);
  }
}

INSTANTIATE_TEST_SUITE_P(Drags, QorGripDimensionsGridLengthStringManualEndDrag,
                         ::testing::ValuesIn(kEndDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// Hiding a hot string hides its own distances too; one not hot yet has nothing to move.
// A new line's distance of no length draws no extension lines: hot beside
// a coincident line, dragged onto the point of the bay it falls in.
TEST(QorGripDimensionsGridLengthStringManual, ANewLineOnAPointDrawsNoExtensionLinesThere)
{
  SetTestGrip g({3, 0, 0});
  SetHostRecords host;
  auto afterACoincidentLine = addGrip(g, lineAt({0, 1, 3, 3, 9, 10}), 3);
  afterACoincidentLine->hotGripDimension({}, 1.0, host.records);
  EXPECT_EQ(shown(*afterACoincidentLine->fromStartDimension()), shown(3, 3, 1, 1));
  EXPECT_EQ(shown(*afterACoincidentLine->toEndDimension()), shown(9, 3, 1, 1));
  auto beforeACoincidentLine = addGrip(g, lineAt({0, 1, 3, 6, 6, 10}), 3);
  beforeACoincidentLine->hotGripDimension({}, 1.0, host.records);
  EXPECT_EQ(shown(*beforeACoincidentLine->toEndDimension()), shown(6, 6, 1, 1));
  auto dragged = addGrip(g, kLine, 3);
  dragged->hotGripDimension({}, 1.0, host.records);
  g.dragTo({3, 0, 0});
  dragged->update(nullptr, 0);
  EXPECT_EQ(dragged->rememberedGridLine(), 2);
  EXPECT_EQ(shown(*dragged->fromStartDimension()), shown(3, 3, 1, 1));
  EXPECT_EQ(shown(*dragged->toEndDimension()), shown(6, 3, 0, 1));
}

TEST(QorGripDimensionsGridLengthStringManual, HidingReachesTheDistances)
{
  SetTestGrip g({3, 0, 0});
  auto string = lineGrip(g, kLine, 2);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  string->setSwitchedOff(true);
  for (QorEditDimensionLength* d : {string->fromStartDimension(), string->fromMiddleDimension(),
                                    string->toEndDimension(), string->keptDimension(0)})
    EXPECT_TRUE(hidden(*d));
  auto cold = lineGrip(g, kLine, 2);
  cold->update(nullptr, 0);
  EXPECT_EQ(cold->keptCount(), 0);
  EXPECT_EQ(cold->fromStartDimension(), nullptr);
}

} // namespace
