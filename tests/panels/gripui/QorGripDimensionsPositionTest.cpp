// QorGripDimensionsPositionTest.cpp - the width, height and position sets
// hovered and hidden, and the height set's lines kept clear of its box.
#include <gtest/gtest.h>

#include <memory>

#include "KyDbDimension.h"
#include "QorGripDimensionSetsTestSupport.h"
#include "QorGripDimensionsPosition.h"
#include "QorStreamKymo.h"

namespace {

/// Each kind of set on a grip at (4, 3, 2) about the origin, with how many
/// dimensions it shows.
struct PositionSetCase {
  const char* name;
  std::size_t dimensions;
  std::unique_ptr<QorGripDimensions> (*make)(SetTestGrip& g);
};

const PositionSetCase kPositionSets[] = {
    {"lengthAndWidth", 2,
     [](SetTestGrip& g) -> std::unique_ptr<QorGripDimensions> {
       return std::make_unique<QorGripDimensionsLengthWidth>(
           &g.grip, newSetter(g.grip), newSetter(g.grip), KyGePoint3d::kOrigin, kSetX, kSetY, kSetZ,
           1.0, false);
     }},
    {"lengthWidthAndHeight", 3,
     [](SetTestGrip& g) -> std::unique_ptr<QorGripDimensions> {
       return std::make_unique<QorGripDimensionsLengthWidthHeight>(
           &g.grip, newSetter(g.grip), newSetter(g.grip), newSetter(g.grip), KyGePoint3d::kOrigin,
           kSetX, kSetY, kSetZ, kSetZ, 1.0);
     }},
    {"positionInThePlane", 2,
     [](SetTestGrip& g) -> std::unique_ptr<QorGripDimensions> {
       return std::make_unique<QorGripDimensionsPosition>(&g.grip, newSetter(g.grip),
                                                          newSetter(g.grip), KyGePoint3d::kOrigin,
                                                          kSetX, kSetY, kSetZ, 1.0, false);
     }},
    {"positionInSpace", 3,
     [](SetTestGrip& g) -> std::unique_ptr<QorGripDimensions> {
       return std::make_unique<QorGripDimensionsPosition>(
           &g.grip, newSetter(g.grip), newSetter(g.grip), newSetter(g.grip), KyGePoint3d::kOrigin,
           kSetX, kSetY, kSetZ, kSetZ, 1.0, 0);
     }},
};

class QorGripDimensionsPositionSets : public ::testing::TestWithParam<PositionSetCase> {};

// Hovered, a set shows what it shows hot, not editable; hidden, hover and
// hot dimensions are invisible, and showing the set again shows them.
TEST_P(QorGripDimensionsPositionSets, HoverShowsTheDimensionsAndHidingHidesThem)
{
  const PositionSetCase& c = GetParam();
  SetTestGrip g({4, 3, 2});
  auto set = c.make(g);
  SetHostRecords hover;
  set->hoverDimension({}, 1.0, hover.records);
  ASSERT_EQ(hover.records.size(), c.dimensions);
  for (const KyDbDimData* record : hover.records) {
    EXPECT_FALSE(record->isEditable());
    EXPECT_FALSE(record->isInvisible());
  }
  SetHostRecords hot;
  set->hotGripDimension({}, 1.0, hot.records);
  ASSERT_EQ(hot.records.size(), c.dimensions);
  set->setSwitchedOff(true);
  for (const KyDbDimData* record : hot.records)
    EXPECT_TRUE(record->isInvisible());
  SetHostRecords hiddenHover;
  set->hoverDimension({}, 1.0, hiddenHover.records);
  for (const KyDbDimData* record : hiddenHover.records)
    EXPECT_TRUE(record->isInvisible());
  set->setSwitchedOff(false);
  for (const KyDbDimData* record : hot.records)
    EXPECT_FALSE(record->isInvisible());
}

// A set hidden before its grip goes hot hands the host only invisible
// dimensions, however it is shown later.
TEST_P(QorGripDimensionsPositionSets, ASetHiddenBeforeItGoesHotShowsNothing)
{
  const PositionSetCase& c = GetParam();
  SetTestGrip g({4, 3, 2});
  auto set = c.make(g);
  set->setSwitchedOff(true);
  SetHostRecords hot;
  set->hotGripDimension({}, 1.0, hot.records);
  ASSERT_EQ(hot.records.size(), c.dimensions);
  for (const KyDbDimData* record : hot.records)
    EXPECT_TRUE(record->isInvisible());
}

INSTANTIATE_TEST_SUITE_P(Sets, QorGripDimensionsPositionSets, ::testing::ValuesIn(kPositionSets),
                         [](const auto& info) { return std::string(info.param.name); });

// A grip dragged inside the box pushes its dimension's line out by as much
// as it went in, and past the box's edge by the edge's distance as well.
TEST(QorGripDimensionsLengthWidthHeightPins, AGripInsideTheBoxKeepsTheLineClear)
{
  SetTestGrip g({10, 6, 3});
  QorGripDimensionsLengthWidthHeight set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                         newSetter(g.grip), KyGePoint3d::kOrigin, kSetX, kSetY,
                                         kSetZ, kSetZ, 1.0);
  SetHostRecords host;
  set.hotGripDimension({}, 1.0, host.records);
  const double gap = set.textSize();
  g.dragTo({10, 6, 3});
  set.update(nullptr, 0);
  EXPECT_DOUBLE_EQ(set.lengthDimension()->lineOffset(), gap);
  g.dragTo({10, 4, 3}); // 2 inside along the width
  set.update(nullptr, 0);
  EXPECT_DOUBLE_EQ(set.lengthDimension()->lineOffset(), gap + 2.0);
  g.dragTo({10, -1, 3}); // past the far edge
  set.update(nullptr, 0);
  EXPECT_DOUBLE_EQ(set.lengthDimension()->lineOffset(), 6.0 + gap);
  // Once the dimensions are let go of, an update has nothing to move.
  set.dimDataDeleted();
  EXPECT_EQ(set.lengthDimension(), nullptr);
  set.update(nullptr, 0);
}

/// Counts the lines a set draws.
class QorPinLineCounter : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void line3d(const KyGePoint3d&, const KyGePoint3d&) override { ++lines; }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  int lines = 0;
};

// In space the guides run along the three legs to the grip.
TEST(QorGripDimensionsPositionPins, InSpaceTheGuidesRunAlongThreeLegs)
{
  SetTestGrip g({4, 3, 2});
  QorGripDimensionsPosition set(&g.grip, newSetter(g.grip), newSetter(g.grip), newSetter(g.grip),
                                KyGePoint3d::kOrigin, kSetX, kSetY, kSetZ, kSetZ, 1.0, 0);
  QorPinLineCounter shown;
  set.draw(&shown);
  EXPECT_EQ(shown.lines, 3);
}

// The height stands clear of the box as the dimension along its corner's
// edge does: the length's for corners 0 and 1, the width's for 2 and 3.
TEST(QorGripDimensionsLengthWidthHeightPins, TheHeightKeepsToItsCornersEdge)
{
  const struct {
    const char* name;
    KyGeVector3d facing;
    bool alongLength;
  } cases[] = {
      {"cornerZero", kSetZ, true},
      {"cornerOne", {1, 1, 1}, true},
      {"cornerTwo", {1, -1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTestGrip g({10, 6, 3});
    QorGripDimensionsLengthWidthHeight set(&g.grip, newSetter(g.grip), newSetter(g.grip),
                                           newSetter(g.grip), KyGePoint3d::kOrigin, kSetX, kSetY,
                                           kSetZ, c.facing, 1.0);
    SetHostRecords host;
    set.hotGripDimension({}, 1.0, host.records);
    g.dragTo({7, 4, 3}); // inside along both
    set.update(nullptr, 0);
    const double length = set.lengthDimension()->lineOffset();
    const double width = set.widthDimension()->lineOffset();
    ASSERT_NE(length, width);
    EXPECT_DOUBLE_EQ(set.heightDimension()->lineOffset(), c.alongLength ? length : width);
  }
}

} // namespace
