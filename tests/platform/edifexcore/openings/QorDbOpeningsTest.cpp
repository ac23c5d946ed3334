// QorDbOpeningsTest.cpp - doors, windows and plain openings, their styles and
// standard sizes: outlines by shape, overall sizes, refusals that change
// nothing, values through both formats, copies and undo, damaged records.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>

#include "KyDbDxfFiler.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorDbProfileDef.h"
#include "QorEdifexElements.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorSpaces.h"

namespace {

// Shapes -----------------------------------------------------------------------

double ringArea(const QorOpeningShape::Ring& ring)
{
  // The sum of cross products is twice the signed area, positive for a counter-clockwise ring. For
  // the square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so twice is 2 and the area 1;
  // the same points in reverse give -1.
  double twice = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint2d& a = ring[i];
    // The modulo joins the last point to the first, because a ring does not repeat its first point
    // at the end.
    const KyGePoint2d& b = ring[(i + 1) % ring.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

struct ShapeCase {
  const char* name;
  int code;
  // For the shapes with a rise, this is the part of the height taken by the head, so the straight
  // sides are height minus rise: 1500 - 300 = 1200 for the arch row.
  double width, height, rise;
  bool hasRise;
  double area; // of the true outline; chords lose a little of a curve
};
constexpr double kPi = std::numbers::pi;
// The areas are written as sums so that each can be checked by hand. The wide oval of 1000 x 400
// is a 600 x 400 rectangle between two half circles of radius 200, about 365664; the tall one is
// the same figure turned. The trapezoid of 1000 x 1500 with rise 500 is a 1000 x 1000 block with
// half of 1000 x 500 on top, 1250000.
const ShapeCase kShapeCases[] = {
    {"rectangle", 0, 1000, 2000, 0, false, 1000.0 * 2000},
    {"round", 1, 1000, 600, 0, false, kPi * 500 * 300},
    {"halfRound", 2, 1000, 500, 0, false, kPi * 500 * 500 / 2},
    {"quarterRound", 3, 800, 600, 0, false, kPi * 800 * 600 / 4},
    {"ovalWide", 4, 1000, 400, 0, false, 600.0 * 400 + kPi * 200 * 200},
    {"ovalTall", 4, 400, 1000, 0, false, 600.0 * 400 + kPi * 200 * 200},
    {"arch", 5, 1000, 1500, 300, true, 1000.0 * 1200 + kPi * 500 * 300 / 2},
    {"archFlat", 5, 1000, 1500, 0, true, 1000.0 * 1500},
    {"isoscelesTriangle", 7, 1000, 600, 0, false, 300000},
    {"rightTriangle", 8, 1000, 600, 0, false, 300000},
    {"peakPentagon", 9, 1000, 1500, 500, true, 1000.0 * 1000 + 1000.0 * 500 / 2},
    {"hexagon", 11, 1000, 800, 0, false, 1000.0 * 800 * 0.75},
    {"trapezoid", 12, 1000, 1500, 500, true, 1000.0 * 1000 + 1000.0 * 500 / 2},
    {"codeOutOfRangeIsARectangle", 27, 100, 100, 0, false, 10000},
};

class QorOpeningShapeOutline : public ::testing::TestWithParam<ShapeCase> {};

// Area and bounding box are checked together: the area alone would accept a shifted outline, and
// the box alone would accept a wrong shape that happens to touch all four sides.
TEST_P(QorOpeningShapeOutline, IsOneCounterClockwiseRingFillingItsBox)
{
  const ShapeCase& c = GetParam();
  const QorOpeningShape shape(c.code, c.width, c.height, c.rise, 0, 0, 1);
  EXPECT_EQ(shape.hasRise(), c.hasRise);
  const std::vector<QorOpeningShape::Ring> rings = shape.rings();
  ASSERT_EQ(rings.size(), 1u);
  // One percent leaves room for the chords that stand in for curves. As the area is signed, a
  // clockwise ring fails here too, with a negative value.
  EXPECT_NEAR(ringArea(rings[0]), c.area, c.area * 0.01);
  // The bounds start inside out, so the first point replaces all four of them.
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (const KyGePoint2d& p : rings[0]) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  EXPECT_NEAR(left, 0, 1e-9);
  EXPECT_NEAR(right, c.width, 1e-9);
  EXPECT_NEAR(bottom, 0, 1e-9);
  EXPECT_NEAR(top, c.height, 1e-9);
  EXPECT_NE(rings[0].front(), rings[0].back()) << "a ring closes by itself";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningShapeOutline, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is the rise. These outlines are checked by their apex and limits rather than by
// area, so the shape is not a row of the table above.
class QorOpeningShapeGothic : public ::testing::TestWithParam<double> {};
TEST_P(QorOpeningShapeGothic, MeetsInAPointAtTheMiddleOfItsTop)
{
  const auto rings = QorOpeningShape(6, 1000, 1500, GetParam(), 0, 0, 1).rings();
  ASSERT_EQ(rings.size(), 1u);
  const auto apex = std::max_element(rings[0].begin(), rings[0].end(),
                                     [](auto& a, auto& b) { return a.y < b.y; });
  EXPECT_NEAR(apex->x, 500, 1e-9);
  EXPECT_NEAR(apex->y, 1500, 1e-9);
  // Both arcs rise from the springing line: nothing of them dips below it.
  for (const KyGePoint2d& p : rings[0])
    if (p.x > 1e-9 && p.x < 1000 - 1e-9) {
      // A point strictly between the sides must lie on the sill or at or above the springing line,
      // which is height minus rise. With a rise of 200 that line is at 1300, so a point at y 1250
      // would fail.
      EXPECT_TRUE(p.y < 1e-9 || p.y >= 1500 - GetParam() - 1e-9) << p.x << "," << p.y;
    }
  for (const KyGePoint2d& p : rings[0])
    EXPECT_TRUE(p.x >= -1e-9 && p.x <= 1000 + 1e-9 && p.y <= 1500 + 1e-9) << p.x << "," << p.y;
}
// Below half the width, at it, and the equilateral arch's rise.
INSTANTIATE_TEST_SUITE_P(Rises, QorOpeningShapeGothic, ::testing::Values(200.0, 500.0, 866.0));

// A regular octagon in a square of 1000 has sides of 1000 / (1 + sqrt 2), about 414.21. Each
// corner cut takes about 292.89 along the side, and 414.21 + 2 x 292.89 comes back to 1000.
TEST(QorOpeningShape, AnOctagonHasEightEqualSidesInASquare)
{
  const auto rings = QorOpeningShape(10, 1000, 1000, 0, 0, 0, 1).rings();
  ASSERT_EQ(rings.size(), 1u);
  ASSERT_EQ(rings[0].size(), 8u);
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(rings[0][i].distanceTo(rings[0][(i + 1) % 8]), 1000 / (1 + std::numbers::sqrt2),
                1e-9);
}

struct NoOutlineCase {
  const char* name;
  int code;
  double width, height, rise;
};
// Each row has one reason for having no outline: a custom shape, whose outline comes from a
// profile and not from these sizes, a width or height that is zero, negative or not a number, or a
// rise outside the height. A rise of 800 in a height of 800 already counts as outside.
const NoOutlineCase kNoOutlineCases[] = {
    {"custom", 13, 1000, 1000, 0},          {"noWidth", 0, 0, 1000, 0},
    {"negativeHeight", 1, 100, -1, 0},      {"widthNaN", 0, kNaN, 1000, 0},
    {"riseAtTheHeight", 5, 1000, 800, 800}, {"riseNegative", 9, 1000, 800, -1},
};
class QorOpeningShapeNoOutline : public ::testing::TestWithParam<NoOutlineCase> {};
TEST_P(QorOpeningShapeNoOutline, GivesNoRing)
{
  const NoOutlineCase& c = GetParam();
  EXPECT_TRUE(QorOpeningShape(c.code, c.width, c.height, c.rise, 0, 0, 0).rings().empty());
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningShapeNoOutline, ::testing::ValuesIn(kNoOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Type rules -------------------------------------------------------------------

struct TypeRuleCase {
  const char* name;
  QorOpenFillerKind kind;
  // Types count from 1 and shapes from 0, so type 0 is a refused value while shape 0 is the
  // rectangle.
  int type, shape;
  bool valid, leaf;
};
// The rows sit on both sides of each limit: door types 20 and 21, window types 15 and 16, door
// shapes 13 and 14. The arch is valid for a single door and not for a bifold one, so neither
// number can be judged without the other.
const TypeRuleCase kTypeRuleCases[] = {
    {"singleDoorArch", QorOpenFillerKind::kDoor, 1, 5, true, false},
    {"singleDoorCustom", QorOpenFillerKind::kDoor, 1, 13, true, false},
    {"singleDoorRoundIsNoDoorShape", QorOpenFillerKind::kDoor, 1, 1, false, false},
    {"bifoldDoorArch", QorOpenFillerKind::kDoor, 3, 5, false, false},
    {"slidingDoorRectangle", QorOpenFillerKind::kDoor, 5, 0, true, false},
    {"unevenDoorHasALeaf", QorOpenFillerKind::kDoor, 15, 0, true, true},
    {"lastDoorType", QorOpenFillerKind::kDoor, 20, 0, true, false},
    {"doorTypePastTheLast", QorOpenFillerKind::kDoor, 21, 0, false, false},
    {"doorTypeZero", QorOpenFillerKind::kDoor, 0, 0, false, false},
    {"doorShapeOutOfRange", QorOpenFillerKind::kDoor, 1, 14, false, false},
    {"casementWindowHasALeaf", QorOpenFillerKind::kWindow, 2, 8, true, true},
    {"doubleHungHalfRound", QorOpenFillerKind::kWindow, 3, 2, true, false},
    {"gliderHalfRound", QorOpenFillerKind::kWindow, 6, 2, false, false},
    {"lastWindowType", QorOpenFillerKind::kWindow, 15, 12, true, false},
    {"windowTypePastTheLast", QorOpenFillerKind::kWindow, 16, 0, false, false},
};
class QorOpenFillerTypeRules : public ::testing::TestWithParam<TypeRuleCase> {};
TEST_P(QorOpenFillerTypeRules, AnswerFromTheOneTable)
{
  const TypeRuleCase& c = GetParam();
  EXPECT_EQ(qorIsTypeValidForShape(c.kind, c.type, c.shape), c.valid);
  EXPECT_EQ(qorTypeHasLeaf(c.kind, c.type), c.leaf);
  // Whether a type has a name depends on its number alone. A single door of round shape is an
  // invalid pair, yet type 1 keeps its name.
  const bool known = c.type >= 1 && c.type <= qorLastType(c.kind);
  EXPECT_EQ(std::string(qorTypeName(c.kind, c.type)).empty(), !known);
}
// Walks every type of both kinds, so a leaf given by mistake to a type without a row in the table
// above is found as well.
TEST(QorOpenFillerTypeRules, OnlyUnevenDoorsAndCasementsHaveALeaf)
{
  // Uneven and Uneven Opposing doors; Casement and Double Casement windows.
  const std::pair<QorOpenFillerKind, std::vector<int>> withLeaf[] = {
      {QorOpenFillerKind::kDoor, {15, 16}}, {QorOpenFillerKind::kWindow, {2, 8}}};
  for (const auto& [kind, types] : withLeaf)
    for (int type = 1; type <= qorLastType(kind); ++type) {
      SCOPED_TRACE(qorTypeName(kind, type));
      EXPECT_EQ(qorTypeHasLeaf(kind, type), std::ranges::count(types, type) == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorOpenFillerTypeRules, ::testing::ValuesIn(kTypeRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The static functions of the style classes must give the same answers as the free functions that
// take a kind: door type 16 has a leaf here as it does there.
TEST(QorOpenFillerTypeRules, NamesTheStylesFamiliesAndShapes)
{
  EXPECT_STREQ(QorDbDoorStyle::typeName(2), "Double");
  EXPECT_STREQ(QorDbWindowStyle::typeName(3), "Double Hung");
  EXPECT_STREQ(QorOpeningShape::name(2), "Half Round");
  EXPECT_STREQ(QorOpeningShape::name(14), "");
  EXPECT_TRUE(QorDbDoorStyle::typeHasLeaf(16));
  EXPECT_FALSE(QorDbWindowStyle::isTypeValidForShape(11, 5));
}

// A rise keeps 1 from the top and the bottom; a pointed top rises above
// half the width, a round one no more than half of it.
TEST(QorOpeningShapeRise, TheLimitsAShapeLeavesItsRise)
{
  struct Case {
    int code;
    double width, height, lowest, highest;
  };
  // Worked limits: width 2 and height 4 give the rectangle 1 to 4 - 1 = 3. The triangle must rise
  // above half its width, so its lowest goes to 1.1. The arch may rise at most to half its width,
  // which leaves exactly 1 to 1; at width 10 half the width is 5, and the height's limit of 3
  // decides instead.
  for (const Case& c : {Case{0, 2, 4, 1, 3}, Case{7, 2, 4, 1.1, 3}, Case{5, 2, 4, 1, 1},
                        Case{5, 10, 4, 1, 3}, Case{9, 900, 2100, 1, 2099}}) {
    SCOPED_TRACE(c.code);
    double lowest = 0, highest = 0;
    QorOpeningShape::riseLimits(c.code, c.width, c.height, lowest, highest);
    EXPECT_DOUBLE_EQ(lowest, c.lowest);
    EXPECT_DOUBLE_EQ(highest, c.highest);
  }
}

// Standard sizes and value lists -----------------------------------------------

std::unique_ptr<QorStdSizeRecord> size(double w, double h, double rise = 0, double leaf = 0,
                                       const char* text = nullptr)
{
  // Returned in a unique_ptr because a collection takes its records over by pointer. A null text
  // is allowed and reads back as an empty description.
  auto made = std::make_unique<QorStdSizeRecord>(w, h, rise, leaf);
  made->setDescription(text);
  return made;
}

void append(QorStdSizeCollection& sizes, std::unique_ptr<QorStdSizeRecord> record)
{
  // The record is passed by reference to the pointer: a success empties it, while a refusal leaves
  // it with the caller. ASSERT needs a function returning void and leaves this helper only, so the
  // calling test goes on after a failure.
  ASSERT_EQ(sizes.append(record), Kymo::eOk);
  EXPECT_EQ(record, nullptr) << "the collection owns what it took";
}

std::vector<double> widthsOf(const QorStdSizeCollection& sizes)
{
  std::vector<double> widths;
  for (int i = 0; i < sizes.count(); ++i)
    widths.push_back(sizes.at(i)->width());
  return widths;
}

// In the loaded library: clones are made through its run-time classes.
using QorStdSizeCollectionTest = QorEdifexTestDrawing;

// Indices before sorting are the order of appending, so 900 x 2000 is at 2. Sorting goes by width
// and then by height: 800 x 2000, 800 x 2100, 900 x 2000, 900 x 2100. The descriptions move with
// their records, which puts "Narrow" first and "Single" last.
TEST_F(QorStdSizeCollectionTest, FindsAnEqualSizeSortsAndChecksAgainstAShape)
{
  QorStdSizeCollection sizes;
  append(sizes, size(900, 2100, 0, 0, "Single"));
  append(sizes, size(800, 2100));
  append(sizes, size(900, 2000));
  append(sizes, size(800, 2000, 0, 0, "Narrow"));
  int index = -1;
  EXPECT_TRUE(sizes.findEqual(*size(900, 2000, 0, 0, "another text"), index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(sizes.findEqual(*size(900, 2000, 1), index)) << "the rise counts too";
  sizes.sort();
  EXPECT_EQ(widthsOf(sizes), (std::vector<double>{800, 800, 900, 900}));
  EXPECT_EQ(sizes.at(0)->height(), 2000);
  EXPECT_EQ(sizes.at(0)->description(), "Narrow");
  EXPECT_EQ(sizes.at(3)->description(), "Single");
  bool unsuited = false;
  sizes.checkShape(QorOpeningShape::kArch, unsuited);
  EXPECT_FALSE(unsuited);
  sizes.checkShape(QorOpeningShape::kRectangle, unsuited);
  EXPECT_FALSE(unsuited);
  // One size with a rise among four without is enough to flag the whole collection for a
  // rectangle.
  append(sizes, size(900, 2100, 300));
  sizes.checkShape(QorOpeningShape::kArch, unsuited);
  EXPECT_FALSE(unsuited) << "an arch has a rise";
  sizes.checkShape(QorOpeningShape::kRectangle, unsuited);
  EXPECT_TRUE(unsuited) << "a rectangle has none";
  bool tooHigh = false;
  QorStdSizeCollection arch;
  append(arch, size(900, 300, 300));
  arch.checkShape(QorOpeningShape::kArch, tooHigh);
  EXPECT_TRUE(tooHigh) << "a rise must stay below the height";
}

TEST_F(QorStdSizeCollectionTest, RefusesWhatItCannotTakeAndCopiesWhole)
{
  QorStdSizeCollection sizes;
  // A null record is refused instead of being stored as an empty place.
  std::unique_ptr<QorStdSizeRecord> none;
  EXPECT_EQ(sizes.append(none), Kymo::eNullPtr);
  append(sizes, size(900, 2100, 0, 300, "Uneven"));
  EXPECT_EQ(sizes.remove(1), Kymo::eInvalidIndex);
  EXPECT_EQ(sizes.remove(-1), Kymo::eInvalidIndex);
  EXPECT_EQ(sizes.at(1), nullptr);
  EXPECT_EQ(sizes.atForWrite(1), nullptr) << "one past the last is no size";
  EXPECT_EQ(sizes.atForWrite(-1), nullptr);
  // Each refused setter must leave the record as it was. The third call offers three acceptable
  // numbers and one NaN: the width staying at 900 shows that the values are checked together
  // before the first is stored.
  EXPECT_EQ(sizes.atForWrite(0)->setWidth(kNaN), Kymo::eInvalidInput);
  EXPECT_EQ(sizes.atForWrite(0)->setValue(5, 1), Kymo::eInvalidIndex);
  EXPECT_EQ(sizes.atForWrite(0)->setValues(1, 2, kNaN, 4), Kymo::eInvalidInput);
  EXPECT_EQ(sizes.at(0)->width(), 900);
  EXPECT_EQ(sizes.at(0)->leaf(), 300);
  // By kind, as the suggestion lists read them: 1 width to 4 leaf.
  EXPECT_EQ(sizes.at(0)->value(QorStdSizeRecord::kWidth), 900);
  EXPECT_EQ(sizes.at(0)->value(QorStdSizeRecord::kHeight), 2100);
  EXPECT_EQ(sizes.at(0)->value(QorStdSizeRecord::kRise), 0);
  EXPECT_EQ(sizes.at(0)->value(QorStdSizeRecord::kLeaf), 300);
  // An unknown kind reads as 0, the same as a rise that is not set, so a caller cannot tell the
  // two apart from the value.
  EXPECT_EQ(sizes.at(0)->value(5), 0);
  std::unique_ptr<QorStdSizeCollection> clone(QorStdSizeCollection::cast(sizes.clone()));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(*clone, sizes);
  EXPECT_NE(clone->at(0), sizes.at(0)) << "a clone has sizes of its own";
  QorStdSizeCollection copy;
  // The copy starts with a size of its own to show that copyFrom replaces what is held and does
  // not add to it.
  append(copy, size(1, 1));
  ASSERT_EQ(copy.copyFrom(&sizes), Kymo::eOk);
  EXPECT_EQ(copy, sizes);
  // Copying a collection onto itself must keep its sizes; clearing the target first would empty
  // the source along with it.
  ASSERT_EQ(copy.copyFrom(&copy), Kymo::eOk);
  EXPECT_EQ(copy, sizes);
  // A record is a valid object of the wrong class. The refusal must come before the target is
  // emptied.
  QorStdSizeRecord notACollection;
  EXPECT_EQ(copy.copyFrom(&notACollection), Kymo::eInvalidInput);
  EXPECT_EQ(copy, sizes);
  ASSERT_EQ(sizes.remove(0), Kymo::eOk);
  EXPECT_EQ(sizes.count(), 0);
  ASSERT_EQ(copy.clear(), Kymo::eOk);
  EXPECT_EQ(copy.count(), 0);
}

/// A size compared with the one held: 900 x 2100, rise 300, leaf 150, "Main".
struct EqualSizeCase {
  const char* name;
  double width, height, rise, leaf;
  const char* text;
  bool found;
};
// Each "other" row changes one dimension by itself, so a dimension left out of the comparison
// shows up under its own name. Differences of 1e-12 count as equal, and the description does not
// count.
const EqualSizeCase kEqualSizeCases[] = {
    {"identical", 900, 2100, 300, 150, "Main", true},
    {"otherWidth", 901, 2100, 300, 150, "Main", false},
    {"otherHeight", 900, 2000, 300, 150, "Main", false},
    {"otherRise", 900, 2100, 250, 150, "Main", false},
    {"otherLeaf", 900, 2100, 300, 200, "Main", false},
    {"eachWithinTheTolerance", 900 + 1e-12, 2100 - 1e-12, 300 + 1e-12, 150 - 1e-12, "Main", true},
    {"otherDescriptionOnly", 900, 2100, 300, 150, "Side", true},
};
class QorStdSizeEqual : public ::testing::TestWithParam<EqualSizeCase> {};
TEST_P(QorStdSizeEqual, ComparesTheFourDimensionsOnly)
{
  const EqualSizeCase& c = GetParam();
  QorStdSizeCollection sizes;
  // A different size goes in first so that the match is at index 1, which cannot be confused with
  // an index of 0 set by default.
  append(sizes, size(800, 2000));
  append(sizes, size(900, 2100, 300, 150, "Main"));
  const auto asked = size(c.width, c.height, c.rise, c.leaf, c.text);
  // Asked from both sides, because the comparison has to be symmetric.
  EXPECT_EQ(sizes.at(1)->hasEqualSize(*asked), c.found);
  EXPECT_EQ(asked->hasEqualSize(*sizes.at(1)), c.found);
  // The index starts at -1 and must still be -1 when nothing is found: a failed search does not
  // touch it.
  int index = -1;
  EXPECT_EQ(sizes.findEqual(*asked, index), c.found);
  EXPECT_EQ(index, c.found ? 1 : -1);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStdSizeEqual, ::testing::ValuesIn(kEqualSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeShapeCase {
  const char* name;
  double width, height, rise;
  int shape;
  bool unsuited;
};
// The same rise of 300 is accepted for an arch of 2100 and refused for a rectangle and for an arch
// that is itself 300 high. A size without width or height suits no shape tried here.
const SizeShapeCase kSizeShapeCases[] = {
    {"plainRectangle", 900, 2100, 0, QorOpeningShape::kRectangle, false},
    {"noWidth", 0, 2100, 0, QorOpeningShape::kRectangle, true},
    {"noHeight", 900, 0, 0, QorOpeningShape::kRectangle, true},
    {"riseOnAnArch", 900, 2100, 300, QorOpeningShape::kArch, false},
    {"riseOnARectangle", 900, 2100, 300, QorOpeningShape::kRectangle, true},
    {"riseAtTheHeightOfAnArch", 900, 300, 300, QorOpeningShape::kArch, true},
};
class QorStdSizeShapeCheck : public ::testing::TestWithParam<SizeShapeCase> {};
TEST_P(QorStdSizeShapeCheck, FlagsASizeTheShapeCannotTake)
{
  const SizeShapeCase& c = GetParam();
  QorStdSizeCollection sizes;
  append(sizes, size(c.width, c.height, c.rise));
  bool unsuited = false;
  sizes.checkShape(c.shape, unsuited);
  EXPECT_EQ(unsuited, c.unsuited);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStdSizeShapeCheck, ::testing::ValuesIn(kSizeShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Each list holds 24 and 36 before the value is added.
struct ValueAddCase {
  const char* name;
  bool sorted;
  double value;
  // The index add must answer, or -1 for a refusal.
  int want;
};
// With 24 and 36 held, 30 goes to index 2 in the unsorted list and to 1 in the sorted one, and 12
// goes to 0. Values within the tolerance of a held one are duplicates and are refused, as are NaN
// and both infinities.
const ValueAddCase kValueAddCases[] = {
    {"unsortedNewGoesLast", false, 30, 2},
    {"unsortedHeld", false, 24, -1},
    {"unsortedWithinTheTolerance", false, 36 + 1e-12, -1},
    {"unsortedNaN", false, kNaN, -1},
    {"unsortedInfinite", false, INFINITY, -1},
    {"sortedNewGoesBetween", true, 30, 1},
    {"sortedNewGoesFirst", true, 12, 0},
    {"sortedWithinTheTolerance", true, 24 - 1e-12, -1},
    {"sortedInfinite", true, -INFINITY, -1},
};
class QorValueListAdd : public ::testing::TestWithParam<ValueAddCase> {};
TEST_P(QorValueListAdd, AnswersThePlaceOrRefuses)
{
  const ValueAddCase& c = GetParam();
  // Both kinds of list are driven through a pointer to the base class, so the sorted rows also
  // rely on the call reaching the sorted behaviour: otherwise adding 30 would answer 2.
  std::unique_ptr<QorValueList> list;
  if (c.sorted)
    list = std::make_unique<QorValueListSorted>(0);
  else
    list = std::make_unique<QorValueList>(0);
  ASSERT_GE(list->add(24), 0);
  ASSERT_GE(list->add(36), 0);
  EXPECT_EQ(list->add(c.value), c.want);
  EXPECT_EQ(list->count(), c.want < 0 ? 2 : 3) << "a refused value is not kept";
  if (c.want >= 0) {
    EXPECT_EQ(list->at(c.want), c.value);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorValueListAdd, ::testing::ValuesIn(kValueAddCases),
                         [](const auto& info) { return std::string(info.param.name); });

// When the walk is over, value returns false and must leave both outputs alone; the 7 and "kept"
// put in beforehand would show any write.
TEST(QorValueList, AWalkDoneAnswersNoValue)
{
  QorValueListSorted list(0);
  ASSERT_EQ(list.add(24), 0);
  QorValueListIterator it(list);
  it.next();
  ASSERT_TRUE(it.done());
  double value = 7;
  std::string text = "kept";
  EXPECT_FALSE(it.value(value, text));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(text, "kept");
  const QorValueListSorted empty(0);
  // An iterator on an empty list is done from the start, without a call to next.
  EXPECT_FALSE(QorValueListIterator(empty).value(value, text));
  EXPECT_EQ(list.at(1), 0) << "outside the list";
  EXPECT_EQ(list.at(-1), 0);
}

// The answers are places at the time of adding, not lasting ones. 36 goes to 0, then 24 takes 0
// and moves 36 to 1, then 30.5 takes 1 and moves 36 to 2, so an index kept from an earlier add can
// be out of date after the next one.
TEST(QorValueList, KeepsDistinctValuesSortedAndWalksThemWithTheirTexts)
{
  QorValueListSorted list(0);
  EXPECT_EQ(list.add(36), 0);
  EXPECT_EQ(list.add(24), 0);
  EXPECT_EQ(list.add(30.5), 1);
  EXPECT_EQ(list.add(24), -1) << "a value held is not taken again";
  EXPECT_EQ(list.add(kNaN), -1);
  EXPECT_EQ(list.count(), 3);
  std::vector<std::string> texts;
  std::vector<double> values;
  for (QorValueListIterator it(list); !it.done(); it.next()) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(it.value(value, text));
    values.push_back(value);
    texts.push_back(text);
  }
  EXPECT_EQ(values, (std::vector<double>{24, 30.5, 36}));
  EXPECT_EQ(texts, (std::vector<std::string>{"24", "30.5", "36"}));
  // The unsorted list takes the same two numbers in the same order and answers 0 and 1, the order
  // of arrival.
  QorValueList unsorted;
  EXPECT_EQ(unsorted.add(36), 0);
  EXPECT_EQ(unsorted.add(24), 1);
  list.clear();
  EXPECT_EQ(list.count(), 0);
}

// Openings in a drawing --------------------------------------------------------

class QorDbOpeningsTest : public QorEdifexTestDrawing {
protected:
  // The dictionary class decides where the record is stored, so each caller names it and leaves
  // the record type to be deduced. The record is moved in; from then on it is reached through the
  // id returned here.
  template <class Dictionary, class Record>
  KyDbObjectId addRecord(const char* name, std::unique_ptr<Record> record)
  {
    Dictionary dictionary(&mDb);
    EXPECT_TRUE(dictionary.isValid());
    KyDbObjectId id;
    EXPECT_EQ(dictionary.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addProfileDef()
  {
    QorGeProfile square;
    square.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(&mDb);
    EXPECT_EQ(definition->setProfile(square, false, {0, 0}), Kymo::eOk);
    return addRecord<QorDictProfileDef>("Square", std::move(definition));
  }
  /// "Arched": single doors with an arched head and two standard sizes.
  KyDbObjectId addDoorStyle()
  {
    // The arch is what lets the doors of this style carry a rise; a style of the default rectangle
    // would make their setRise fail.
    auto style = std::make_unique<QorDbDoorStyle>();
    EXPECT_EQ(style->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
    EXPECT_EQ(style->setFrameWidth(60), Kymo::eOk);
    EXPECT_EQ(style->setStopDepth(35), Kymo::eOk);
    EXPECT_EQ(style->setAutoFrameDepth(true), Kymo::eOk);
    // The style is filed before its sizes are attached, because the collection is an object of the
    // drawing: a style in no drawing answers eNoDatabase.
    const KyDbObjectId id = addRecord<QorDictDoorStyle>("Arched", std::move(style));
    KyDbOpenGuard<QorStdSizeCollection> sizes(attachSizes(id), KyDbOpenMode::eForWrite);
    EXPECT_TRUE(sizes) << "no sizes";
    // EXPECT does not stop the helper, so the guard is tested again before it is dereferenced.
    if (sizes) {
      append(*sizes, size(900, 2100, 300, 0, "Main"));
      append(*sizes, size(800, 2000, 250));
    }
    return id;
  }
  /// A new collection of sizes for the style of the drawing.
  KyDbObjectId attachSizes(KyDbObjectId styleId)
  {
    KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForWrite);
    KyDbObjectId sizesId;
    // If the style cannot be opened, the status of the opening is compared instead, so the failure
    // names the real cause and no null style is used. The guard closes the style on return, which
    // lets callers open it again.
    EXPECT_EQ(style ? style->attachNewStandardSizes(sizesId) : style.status(), Kymo::eOk);
    return sizesId;
  }
  KyDbObjectId addWindowStyle()
  {
    auto style = std::make_unique<QorDbWindowStyle>();
    // Type and shape are checked against each other, so they are set in one call; set one by one,
    // the first would be judged against the old value of the second.
    EXPECT_EQ(style->setTypeAndShape(2, QorOpeningShape::kHalfRound), Kymo::eOk);
    EXPECT_EQ(style->setGlassThickness(8), Kymo::eOk);
    return addRecord<QorDictWindowStyle>("Casement", std::move(style));
  }
  template <class T> KyDbObjectId addToModel(std::unique_ptr<T> element)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(element), id, &mDb), Kymo::eOk);
    return id;
  }
  using QorEdifexTestDrawing::path;
};

/// Every value an opening of any class files, side by side.
struct OpeningValues {
  // A class that lacks one of the parts leaves it at its defaults. Two elements of the same class
  // then agree in that part, and one comparison serves doors, windows and plain openings alike.
  QorOpeningBaseData base;
  QorOpenFillerData filler;
  QorOpeningData opening;
  bool operator==(const OpeningValues&) const = default;
};

OpeningValues valuesOf(const QorDbOpeningBase& element)
{
  OpeningValues values{element.baseData(), {}, {}};
  // The cast answers null for an element of another class, which is how the filler and opening
  // parts are told apart without asking for the class by name.
  if (const auto* filler = QorDbOpenFiller::cast(&element))
    values.filler = filler->fillerData();
  if (const auto* opening = QorDbOpening::cast(&element))
    values.opening = opening->openingData();
  return values;
}

OpeningValues valuesOf(KyDbObjectId id)
{
  // Opens the element for read for the length of the call, so callers must have closed a
  // write-open element first. On failure the test is marked failed and default values come back.
  KyDbOpenGuard<QorDbOpeningBase> element(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(element) << "no opening";
  return element ? valuesOf(*element) : OpeningValues{};
}

QorOpenFillerStyleData styleValuesOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbOpenFillerStyle> style(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(style) << "no style";
  return style ? style->data() : QorOpenFillerStyleData{};
}

/// The sizes of a collection, one "description w x h rise leaf;" each.
std::string sizesText(const QorStdSizeCollection& sizes)
{
  // An empty description still writes its space, so the second size of the "Arched" style reads "
  // 800 x 2000 250 0;". The expected strings in the tests below depend on that leading space.
  std::ostringstream text;
  for (int i = 0; i < sizes.count(); ++i) {
    const QorStdSizeRecord& size = *sizes.at(i);
    text << size.description() << ' ' << size.width() << " x " << size.height() << ' '
         << size.rise() << ' ' << size.leaf() << ';';
  }
  return text.str();
}

std::string collectionText(KyDbObjectId id)
{
  KyDbOpenGuard<QorStdSizeCollection> sizes(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(sizes) << "no collection";
  return sizes ? sizesText(*sizes) : std::string();
}

KyDbObjectId sizesIdOf(KyDbObjectId styleId)
{
  return styleValuesOf(styleId).sizesId;
}

/// The sizes of a style's own collection; "none" when it has none.
std::string styleSizesText(KyDbObjectId styleId)
{
  const KyDbObjectId sizesId = sizesIdOf(styleId);
  // "none" keeps a style without a collection apart from one whose collection is empty, which
  // gives an empty string.
  return sizesId.isNull() ? "none" : collectionText(sizesId);
}

TEST_F(QorDbOpeningsTest, ADoorMeasuredInsideItsFrameIsWiderOverall)
{
  // A new door is 900 x 2100. A frame of 50 adds both sides to the width, 900 + 2 x 50 = 1000, and
  // the head alone to the height, 2100 + 50 = 2150. Measured to the outside, the sizes already
  // include the frame and nothing is added.
  QorDbDoor door;
  ASSERT_EQ(door.setFrameWidth(50), Kymo::eOk);
  EXPECT_EQ(door.width(), 900);
  EXPECT_EQ(door.overallWidth(), 1000);
  EXPECT_EQ(door.overallHeight(), 2150) << "a door's frame crosses its height at the head only";
  ASSERT_EQ(door.setMeasureToOutside(true), Kymo::eOk);
  EXPECT_EQ(door.overallWidth(), 900);
  EXPECT_EQ(door.overallHeight(), 2100);
  // A new window is 1000 x 1200, and its frame runs round all four sides: 1000 + 100 = 1100 and
  // 1200 + 100 = 1300.
  QorDbWindow window;
  ASSERT_EQ(window.setFrameWidth(50), Kymo::eOk);
  EXPECT_EQ(window.overallWidth(), 1100);
  EXPECT_EQ(window.overallHeight(), 1300) << "a window's frame is at its head and its sill";
  QorDbOpening opening;
  EXPECT_EQ(opening.overallWidth(), opening.width());
}

/// The objects a change of another reached.
class QorOpeningsModified : public KyDbDatabaseReactor {
public:
  // Records the id and not the object, so that the test can look through the list after the
  // notification is over. An object changed several times appears several times.
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    ids.push_back(object->objectId());
  }
  std::vector<KyDbObjectId> ids;
};

TEST_F(QorDbOpeningsTest, AStylesChangeReachesTheDoorsOfThatStyleOnly)
{
  const KyDbObjectId arched = addDoorStyle();
  const KyDbObjectId plain =
      addRecord<QorDictDoorStyle>("Plain", std::make_unique<QorDbDoorStyle>());
  auto made = std::make_unique<QorDbDoor>();
  ASSERT_EQ(made->setStyleId(arched), Kymo::eOk);
  const KyDbObjectId door = addToModel(std::move(made));
  // Given another style, the door leaves the first.
  ASSERT_EQ(KyDbOpenGuard<QorDbDoor>(door, KyDbOpenMode::eForWrite)->setStyleId(plain), Kymo::eOk);
  QorOpeningsModified modified;
  // Attached after the set-up, so the list holds later changes alone. It is a local object and has
  // to be removed again before the test returns, or the drawing would keep a pointer to something
  // that no longer exists.
  mDb.addReactor(&modified);
  // Clears the list, changes the frame width of one style and counts how often the door was
  // reported. The temporary guard closes the style at the end of its statement, before the count
  // is taken.
  auto widen = [&](KyDbObjectId style) {
    modified.ids.clear();
    EXPECT_EQ(KyDbOpenGuard<QorDbDoorStyle>(style, KyDbOpenMode::eForWrite)->setFrameWidth(70),
              Kymo::eOk);
    return std::ranges::count(modified.ids, door);
  };
  EXPECT_EQ(widen(arched), 0) << "no longer its style";
  EXPECT_EQ(widen(plain), 1);
  mDb.removeReactor(&modified);
}

TEST_F(QorDbOpeningsTest, AFrameOfItsStyleStandsInsideTheSizesWhicheverSideTheyAreMeasuredTo)
{
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "measured outside" : "measured inside");
    QorDbWindow window;
    ASSERT_EQ(window.setMeasureToOutside(outside), Kymo::eOk);
    // With the frame left to the style, the overall size stays 1000 x 1200 under both ways of
    // measuring: the window has no frame width of its own to add.
    ASSERT_EQ(window.setFrameWidth(QorDbOpenFiller::kFrameOfStyle), Kymo::eOk);
    EXPECT_TRUE(window.takesStyleFrame());
    EXPECT_EQ(window.overallWidth(), 1000);
    EXPECT_EQ(window.overallHeight(), 1200);
    ASSERT_EQ(window.setFrameWidth(0), Kymo::eOk);
    EXPECT_FALSE(window.takesStyleFrame()) << "0 is a frame of its own: none";
  }
}

/// One setter call on a fresh object of the table's choosing.
struct RefusalCase {
  const char* name;
  // Both the element and the call are kept as functions, so each case gets a new element, made
  // inside the test after the fixture is set up and not while the table is being built.
  std::function<Kymo::ErrorStatus(QorDbOpeningBase&)> call;
  std::function<std::unique_ptr<QorDbOpeningBase>()> make;
  Kymo::ErrorStatus want;
};

std::unique_ptr<QorDbOpeningBase> makeDoor()
{
  return std::make_unique<QorDbDoor>();
}
std::unique_ptr<QorDbOpeningBase> makeArchOpening()
{
  // The shape comes first, since a rectangle refuses a rise. A new opening is 1000 high, which is
  // why the table refuses a rise of 1000 on it and takes 999.
  auto opening = std::make_unique<QorDbOpening>();
  EXPECT_EQ(opening->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
  EXPECT_EQ(opening->setRise(200), Kymo::eOk);
  return opening;
}
QorDbOpenFiller& filler(QorDbOpeningBase& element)
{
  // The cast is dereferenced without a check, so rows that use this must make a door or a window;
  // the cast of a plain opening would be null.
  return *QorDbOpenFiller::cast(&element);
}
/// A door of 900 with an uneven pair's leaf of 300.
std::unique_ptr<QorDbOpeningBase> makeDoorWithLeaf()
{
  auto door = std::make_unique<QorDbDoor>();
  EXPECT_EQ(door->setLeaf(300), Kymo::eOk);
  return door;
}
QorDbOpening& plain(QorDbOpeningBase& element)
{
  return *QorDbOpening::cast(&element);
}

// Most rows come in pairs round a limit. A height of 200 is refused because the rise is 200 and
// must stay below it. A leaf may equal the width but not pass it, so 901 in a door of 900 is
// refused, and with a leaf of 300 a width of 300 is taken and 200 is not. A negative frame width
// is valid, as it selects the style's frame, but it must be finite; a negative frame depth is
// refused.
const RefusalCase kRefusalCases[] = {
    {"widthZero", [](auto& e) { return e.setWidth(0); }, makeDoor, Kymo::eInvalidInput},
    {"widthNaN", [](auto& e) { return e.setWidth(kNaN); }, makeDoor, Kymo::eInvalidInput},
    {"heightNegative", [](auto& e) { return e.setHeight(-1); }, makeDoor, Kymo::eInvalidInput},
    {"heightAtTheRise", [](auto& e) { return e.setHeight(200); }, makeArchOpening,
     Kymo::eInvalidInput},
    {"openPercent101", [](auto& e) { return filler(e).setOpenPercent(101); }, makeDoor,
     Kymo::eInvalidInput},
    {"openPercentNegative", [](auto& e) { return filler(e).setOpenPercent(-1); }, makeDoor,
     Kymo::eInvalidInput},
    {"openPercentNotWhole", [](auto& e) { return filler(e).setOpenPercent(45.5); }, makeDoor,
     Kymo::eInvalidInput},
    {"openPercent100", [](auto& e) { return filler(e).setOpenPercent(100); }, makeDoor, Kymo::eOk},
    {"frameWidthNaN", [](auto& e) { return filler(e).setFrameWidth(kNaN); }, makeDoor,
     Kymo::eInvalidInput},
    {"frameWidthInfinite", [](auto& e) { return filler(e).setFrameWidth(-INFINITY); }, makeDoor,
     Kymo::eInvalidInput},
    {"frameWidthNegativeTakesTheStyles", [](auto& e) { return filler(e).setFrameWidth(-5); },
     makeDoor, Kymo::eOk},
    {"frameDepthNegative", [](auto& e) { return filler(e).setFrameDepth(-5); }, makeDoor,
     Kymo::eInvalidInput},
    {"frameDepthInfinite", [](auto& e) { return filler(e).setFrameDepth(INFINITY); }, makeDoor,
     Kymo::eInvalidInput},
    {"leafWiderThanTheDoor", [](auto& e) { return filler(e).setLeaf(901); }, makeDoor,
     Kymo::eInvalidInput},
    {"widthBelowTheLeaf", [](auto& e) { return e.setWidth(200); }, makeDoorWithLeaf,
     Kymo::eInvalidInput},
    {"widthAtTheLeaf", [](auto& e) { return e.setWidth(300); }, makeDoorWithLeaf, Kymo::eOk},
    {"riseOnARectangle", [](auto& e) { return e.setRise(100); }, makeDoor, Kymo::eInvalidInput},
    {"riseAtTheHeight", [](auto& e) { return e.setRise(1000); }, makeArchOpening,
     Kymo::eInvalidInput},
    {"riseBelowTheHeight", [](auto& e) { return e.setRise(999); }, makeArchOpening, Kymo::eOk},
    {"flipHingeOffsetNaN", [](auto& e) { return e.setFlipHingeOffset(kNaN); }, makeDoor,
     Kymo::eInvalidInput},
    {"shape13WithoutProfile", [](auto& e) { return plain(e).setShapeCode(13); }, makeArchOpening,
     Kymo::eInvalidInput},
    {"shape14", [](auto& e) { return plain(e).setShapeCode(14); }, makeArchOpening,
     Kymo::eInvalidInput},
    {"shapeNegative", [](auto& e) { return plain(e).setShapeCode(-1); }, makeArchOpening,
     Kymo::eInvalidInput},
};

class QorOpeningRefusals : public QorEdifexTestDrawing,
                           public ::testing::WithParamInterface<RefusalCase> {};
TEST_P(QorOpeningRefusals, ChangeNothing)
{
  const RefusalCase& c = GetParam();
  std::unique_ptr<QorDbOpeningBase> element = c.make();
  const OpeningValues before = valuesOf(*element);
  EXPECT_EQ(c.call(*element), c.want);
  if (c.want != Kymo::eOk)
    EXPECT_EQ(valuesOf(*element), before);
  else
    EXPECT_NE(valuesOf(*element), before);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningRefusals, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbOpeningsTest, AShapeWithoutARiseDropsTheRiseAndAProfileMakesTheShapeCustom)
{
  QorDbOpening opening;
  ASSERT_EQ(opening.setShapeCode(QorOpeningShape::kPeakPentagon), Kymo::eOk);
  ASSERT_EQ(opening.setRise(250), Kymo::eOk);
  EXPECT_EQ(opening.shape().rise(), 250);
  // The octagon has no rise, so changing to it sets the 250 back to 0 and does not keep it for a
  // later shape.
  ASSERT_EQ(opening.setShapeCode(QorOpeningShape::kOctagon), Kymo::eOk);
  EXPECT_EQ(opening.rise(), 0);
  const KyDbObjectId profile = addProfileDef();
  ASSERT_EQ(opening.setProfileId(profile), Kymo::eOk);
  EXPECT_EQ(opening.shapeCode(), QorOpeningShape::kCustom);
  // While the shape is custom, the profile cannot be taken away: the outline would have no source.
  // A refused id, null or of the wrong class, leaves the old profile in place.
  EXPECT_EQ(opening.setProfileId(KyDbObjectId()), Kymo::eInvalidInput);
  EXPECT_EQ(opening.profileId(), profile);
  EXPECT_EQ(opening.setProfileId(addWindowStyle()), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(opening.profileId(), profile);
  // Going back to a rectangle keeps the profile id, and that is why the custom shape is accepted
  // again here; without a profile the same call is refused.
  ASSERT_EQ(opening.setShapeCode(QorOpeningShape::kRectangle), Kymo::eOk);
  EXPECT_EQ(opening.setShapeCode(QorOpeningShape::kCustom), Kymo::eOk)
      << "the profile is kept for the custom shape";
}

// The profile decides the outline: nothing of the arch's rise is left to
// bound the height or to come back with the next shape.
TEST_F(QorDbOpeningsTest, AnArchGivenAProfileKeepsNothingOfItsRise)
{
  QorDbOpening opening;
  ASSERT_EQ(opening.setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
  ASSERT_EQ(opening.setRise(400), Kymo::eOk);
  ASSERT_EQ(opening.setProfileId(addProfileDef()), Kymo::eOk);
  EXPECT_EQ(opening.rise(), 0);
  // 300 is below the former rise of 400, so this call would fail if the rise were still held in
  // the data behind the custom shape.
  EXPECT_EQ(opening.setHeight(300), Kymo::eOk) << "lower than the arch's rise was";
  EXPECT_EQ(opening.height(), 300);
  ASSERT_EQ(opening.setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
  EXPECT_EQ(opening.rise(), 0);
}

TEST_F(QorDbOpeningsTest, AStyleOfTheWrongKindIsRefusedAndAFillerTakesItsStylesShape)
{
  const KyDbObjectId doorStyle = addDoorStyle();
  const KyDbObjectId windowStyle = addWindowStyle();
  QorDbDoor door;
  // Window and door styles share a base class, so the check has to be on the exact kind. The
  // refused id is not stored.
  EXPECT_EQ(door.setStyleId(windowStyle), Kymo::eNotThatKindOfClass);
  EXPECT_TRUE(door.styleId().isNull());
  EXPECT_EQ(door.setRise(300), Kymo::eInvalidInput) << "no style: a rectangle";
  ASSERT_EQ(door.setStyleId(doorStyle), Kymo::eOk);
  // The door holds no shape code of its own: it answers with the one of its style, and from here
  // on a rise is allowed.
  EXPECT_EQ(door.shapeCode(), QorOpeningShape::kArch);
  ASSERT_EQ(door.setRise(300), Kymo::eOk);
  QorDbOpening opening;
  EXPECT_EQ(opening.setStyleId(doorStyle), Kymo::eNotThatKindOfClass)
      << "a plain opening takes no style";
  QorDbWindow window;
  ASSERT_EQ(window.setStyleId(windowStyle), Kymo::eOk);
  EXPECT_EQ(window.shapeCode(), QorOpeningShape::kHalfRound);
  // The door's style goes: the rise has no shape to belong to.
  ASSERT_EQ(door.setStyleId(KyDbObjectId()), Kymo::eOk);
  EXPECT_EQ(door.rise(), 0);
}

/// A style made ready by `prepare` (given a profile definition of the
/// drawing), then one call that must be refused.
struct StyleRefusalCase {
  const char* name;
  bool window;
  // Brings the style into the state the refused call needs. Its own calls must succeed, and the
  // data to compare with is read after it has run.
  std::function<void(QorDbOpenFillerStyle&, KyDbObjectId)> prepare;
  std::function<Kymo::ErrorStatus(QorDbOpenFillerStyle&)> call;
};
void archedDoor(QorDbOpenFillerStyle& style, KyDbObjectId)
{
  EXPECT_EQ(style.setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
}
// For the rows that are refused on a new style without preparation.
void asMade(QorDbOpenFillerStyle&, KyDbObjectId) {}
void customShape(QorDbOpenFillerStyle& style, KyDbObjectId profile)
{
  // The profile goes first, as the custom shape is refused without one.
  EXPECT_EQ(style.setProfileId(profile), Kymo::eOk);
  EXPECT_EQ(style.setShapeCode(QorOpeningShape::kCustom), Kymo::eOk);
}
void bifoldDoor(QorDbOpenFillerStyle& style, KyDbObjectId)
{
  EXPECT_EQ(style.setType(3), Kymo::eOk);
}
// The conflict between bifold and arch is tried from both sides: the type arriving on an arched
// style, and the arch arriving on a bifold one. The glider row offers both values in one call, so
// the pair itself has to be judged.
const StyleRefusalCase kStyleRefusalCases[] = {
    {"bifoldDoorOnAnArch", false, archedDoor, [](auto& s) { return s.setType(3); }},
    {"archForABifoldDoor", false, bifoldDoor, [](auto& s) { return s.setShapeCode(5); }},
    {"doorShapeRound", false, asMade, [](auto& s) { return s.setShapeCode(1); }},
    {"doorType21", false, asMade, [](auto& s) { return s.setType(21); }},
    {"windowType16", true, asMade, [](auto& s) { return s.setType(16); }},
    {"gliderWindowHalfRound", true, asMade, [](auto& s) { return s.setTypeAndShape(6, 2); }},
    {"customShapeWithoutProfile", true, asMade, [](auto& s) { return s.setShapeCode(13); }},
    {"frameWidthNegative", false, asMade, [](auto& s) { return s.setFrameWidth(-1); }},
    {"glassThicknessNaN", true, asMade, [](auto& s) { return s.setGlassThickness(kNaN); }},
    {"noProfileForTheCustomShape", false, customShape,
     [](auto& s) { return s.setProfileId(KyDbObjectId()); }},
};
class QorOpenFillerStyleRefusals : public QorDbOpeningsTest,
                                   public ::testing::WithParamInterface<StyleRefusalCase> {};
TEST_P(QorOpenFillerStyleRefusals, ChangeNothing)
{
  const StyleRefusalCase& c = GetParam();
  std::unique_ptr<QorDbOpenFillerStyle> style;
  if (c.window)
    style = std::make_unique<QorDbWindowStyle>();
  else
    style = std::make_unique<QorDbDoorStyle>();
  // The profile definition is made for every row to keep the signature the same; only the
  // custom-shape preparation uses it.
  c.prepare(*style, addProfileDef());
  const QorOpenFillerStyleData before = style->data();
  EXPECT_EQ(c.call(*style), Kymo::eInvalidInput);
  EXPECT_EQ(style->data(), before);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpenFillerStyleRefusals, ::testing::ValuesIn(kStyleRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A drawing with a styled door, a styled window and a plain opening of
/// a custom profile, every value away from its default.
struct DrawnOpenings {
  // Ids in place of open objects, so each test opens what it needs in the mode it needs. The
  // cross-field cases also pick their object by a pointer to one of these members.
  KyDbObjectId doorStyle, windowStyle, profile, door, window, opening;
};

class QorDbOpeningsFilingTest : public QorDbOpeningsTest {
protected:
  // Styles and the profile are filed first because the elements store their ids. Inside the door
  // the style has to be set before the rise, since a door without a style is a rectangle and takes
  // none; the leaf of 300 fits the width of 950 set earlier.
  DrawnOpenings draw()
  {
    DrawnOpenings drawn;
    drawn.doorStyle = addDoorStyle();
    drawn.windowStyle = addWindowStyle();
    drawn.profile = addProfileDef();
    auto door = std::make_unique<QorDbDoor>();
    EXPECT_EQ(door->setStyleId(drawn.doorStyle), Kymo::eOk);
    EXPECT_EQ(door->setWidth(950), Kymo::eOk);
    EXPECT_EQ(door->setRise(280), Kymo::eOk);
    EXPECT_EQ(door->setFrameWidth(50), Kymo::eOk);
    EXPECT_EQ(door->setFrameDepth(120), Kymo::eOk);
    EXPECT_EQ(door->setOpenPercent(45), Kymo::eOk);
    EXPECT_EQ(door->setLeaf(300), Kymo::eOk);
    EXPECT_EQ(door->setFlipHingeOffset(-25), Kymo::eOk);
    EXPECT_EQ(door->setUsesDrawingDefaults(false), Kymo::eOk);
    drawn.door = addToModel(std::move(door));
    auto window = std::make_unique<QorDbWindow>();
    EXPECT_EQ(window->setStyleId(drawn.windowStyle), Kymo::eOk);
    // This window is measured to the outside and the door is not, so the filing tests see both
    // settings.
    EXPECT_EQ(window->setMeasureToOutside(true), Kymo::eOk);
    EXPECT_EQ(window->setHeight(1400), Kymo::eOk);
    drawn.window = addToModel(std::move(window));
    auto opening = std::make_unique<QorDbOpening>();
    EXPECT_EQ(opening->setProfileId(drawn.profile), Kymo::eOk);
    EXPECT_EQ(opening->setWidth(1200), Kymo::eOk);
    drawn.opening = addToModel(std::move(opening));
    return drawn;
  }
};

/// Values with their ids as handles: what stays the same in another drawing.
struct HandledOpening {
  OpeningValues values;
  // An object id belongs to one open drawing and would differ after reading the file again, while
  // the handle is saved with the object. The ids are therefore swapped for handles before two
  // drawings are compared.
  std::uint64_t style = 0, profile = 0;
  bool operator==(const HandledOpening&) const = default;
};
HandledOpening handled(OpeningValues values)
{
  // The handles are read from the parameter before the ids are cleared in the copy; clearing first
  // would turn each handle into that of a null id.
  HandledOpening made{values, values.base.styleId.handle().value(),
                      values.opening.profileId.handle().value()};
  made.values.base.styleId = KyDbObjectId();
  made.values.opening.profileId = KyDbObjectId();
  return made;
}
/// The values without their ids, which are the drawing's.
QorOpenFillerStyleData withoutIds(QorOpenFillerStyleData data)
{
  data.profileId = KyDbObjectId();
  data.sizesId = KyDbObjectId();
  return data;
}

KyDbObjectId sameHandleIn(KyDbDatabase& db, KyDbObjectId id)
{
  // Finds the counterpart of an object in a drawing read back from file, relying on handles
  // surviving the save.
  KyDbObjectId found;
  EXPECT_EQ(db.getKyDbObjectId(found, id.handle()), Kymo::eOk);
  return found;
}

TEST_F(QorDbOpeningsFilingTest, OpeningsStylesAndSizesSurviveBothFormatsFieldByField)
{
  const DrawnOpenings drawn = draw();
  for (const char* name : {"QorOpenings.qdf", "QorOpenings.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // The left side is read from the new drawing and the right side from the one still open, both
    // with handles in place of ids.
    for (KyDbObjectId id : {drawn.door, drawn.window, drawn.opening})
      EXPECT_EQ(handled(valuesOf(sameHandleIn(read, id))), handled(valuesOf(id)));
    for (KyDbObjectId id : {drawn.doorStyle, drawn.windowStyle}) {
      const KyDbObjectId reread = sameHandleIn(read, id);
      EXPECT_EQ(withoutIds(styleValuesOf(reread)), withoutIds(styleValuesOf(id)));
      // The collection is an object of its own in the file, so its handle must be unchanged too;
      // equal texts alone would also accept a collection newly made on reading.
      EXPECT_EQ(sizesIdOf(reread).handle(), sizesIdOf(id).handle());
      EXPECT_EQ(styleSizesText(reread), styleSizesText(id));
    }
    // Compared with a literal as well, because two sides that had both lost their sizes would
    // still be equal to each other.
    EXPECT_EQ(styleSizesText(sameHandleIn(read, drawn.doorStyle)),
              "Main 900 x 2100 300 0; 800 x 2000 250 0;");
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesIdOf(sameHandleIn(read, drawn.doorStyle)),
                                              KyDbOpenMode::eForRead);
    ASSERT_TRUE(sizes);
    // The owner must be the style in the drawing just read, not merely some style with the same
    // sizes.
    EXPECT_EQ(sizes->ownerId(), sameHandleIn(read, drawn.doorStyle));
  }
}

TEST_F(QorDbOpeningsFilingTest, ACopyIsEqualAndUndoRestoresEveryValue)
{
  const DrawnOpenings drawn = draw();
  for (KyDbObjectId id : {drawn.door, drawn.window, drawn.opening}) {
    KyDbOpenGuard<QorDbOpeningBase> element(id, KyDbOpenMode::eForRead);
    // clone returns an object nobody owns yet, so it goes straight into a unique_ptr. The copy is
    // in the same session, so ids can be compared directly here, without handles.
    std::unique_ptr<QorDbOpeningBase> copy(QorDbOpeningBase::cast(element->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isA(), element->isA());
    EXPECT_EQ(valuesOf(*copy), valuesOf(*element));
  }
  {
    KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForRead);
    std::unique_ptr<QorDbDoorStyle> copy(QorDbDoorStyle::cast(style->clone()));
    ASSERT_NE(copy, nullptr);
    // The profile is shared and its id is copied. The collection is owned, so its id is not
    // expected in the copy and is blanked on both sides of the next comparison.
    EXPECT_EQ(copy->data().profileId, style->data().profileId);
    EXPECT_EQ(withoutIds(copy->data()), withoutIds(style->data()));
  }
  const OpeningValues door = valuesOf(drawn.door);
  const OpeningValues opening = valuesOf(drawn.opening);
  const QorOpenFillerStyleData style = styleValuesOf(drawn.doorStyle);
  const std::string sizes = styleSizesText(drawn.doorStyle);
  KyDbUndoController* undo = mDb.undoController();
  // The changes to four objects form one group, so that a single undo has to bring all of them
  // back. The inner block closes the objects before the group ends and before their values are
  // read again.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbDoor> opened(drawn.door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setOpenPercent(90), Kymo::eOk);
    ASSERT_EQ(opened->setWidth(1000), Kymo::eOk);
    KyDbOpenGuard<QorDbOpening> plain(drawn.opening, KyDbOpenMode::eForWrite);
    ASSERT_EQ(plain->setShapeCode(QorOpeningShape::kOval), Kymo::eOk);
    KyDbOpenGuard<QorDbDoorStyle> styled(drawn.doorStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(styled->setType(2), Kymo::eOk);
    KyDbOpenGuard<QorStdSizeCollection> held(styled->data().sizesId, KyDbOpenMode::eForWrite);
    // Removing "Main" moves the second size down to index 0, and the next call changes that one.
    // The collection then reads " 700 x 1900 100 0;", with one size left and no description.
    ASSERT_EQ(held->remove(0), Kymo::eOk);
    ASSERT_EQ(held->atForWrite(0)->setValues(700, 1900, 100, 0), Kymo::eOk);
  }
  undo->endGroup();
  EXPECT_NE(valuesOf(drawn.door), door);
  EXPECT_NE(valuesOf(drawn.opening), opening);
  EXPECT_NE(styleValuesOf(drawn.doorStyle), style);
  EXPECT_EQ(styleSizesText(drawn.doorStyle), " 700 x 1900 100 0;");
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(valuesOf(drawn.door), door);
  EXPECT_EQ(valuesOf(drawn.opening), opening);
  EXPECT_EQ(styleValuesOf(drawn.doorStyle), style);
  EXPECT_EQ(styleSizesText(drawn.doorStyle), sizes);
}

TEST_F(QorDbOpeningsFilingTest, ACopiedStyleOwnsACopyOfTheSizesNotTheOriginals)
{
  const DrawnOpenings drawn = draw();
  std::unique_ptr<QorDbDoorStyle> copy;
  {
    KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForRead);
    copy.reset(QorDbDoorStyle::cast(style->clone()));
  }
  ASSERT_NE(copy, nullptr);
  KyDbObjectId none;
  // The output id must stay null too. If the copy still named the collection, erasing or editing
  // the copy could reach the sizes of the original.
  EXPECT_EQ(copy->standardSizesId(none), Kymo::eNullObjectId)
      << "a copy of no drawing names no collection of the original's";
  // A copy of the copy keeps the sizes all the same.
  std::unique_ptr<QorDbDoorStyle> again(QorDbDoorStyle::cast(copy->clone()));
  ASSERT_NE(again, nullptr);
  // Filing the copy is the moment it gets a collection: before this its sizes id was null, and
  // below it has one of its own.
  const KyDbObjectId copied = addRecord<QorDictDoorStyle>("Copied", std::move(copy));
  const KyDbObjectId copiedAgain = addRecord<QorDictDoorStyle>("Copied again", std::move(again));
  const std::string original = "Main 900 x 2100 300 0; 800 x 2000 250 0;";
  for (KyDbObjectId id : {copied, copiedAgain}) {
    const KyDbObjectId sizesId = sizesIdOf(id);
    ASSERT_FALSE(sizesId.isNull());
    EXPECT_NE(sizesId, sizesIdOf(drawn.doorStyle));
    EXPECT_EQ(styleSizesText(id), original);
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->ownerId(), id);
    // Removing a size from each copy shows that neither shares its collection with the original,
    // whose text is checked after the loop.
    EXPECT_EQ(sizes->remove(0), Kymo::eOk);
  }
  EXPECT_EQ(styleSizesText(drawn.doorStyle), original) << "the original keeps its sizes";
  {
    KyDbOpenGuard<QorDbDoorStyle> style(copied, KyDbOpenMode::eForWrite);
    // Erasing a style erases the sizes it owns, so this would destroy the original's collection if
    // the copy had been given the same one.
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  EXPECT_EQ(styleSizesText(drawn.doorStyle), original) << "erasing the copy leaves them";
}

struct DamageCase {
  const char* name;
  int code;
  // Counts from 0 among the groups with this code in the named level. Group 43 appears once for
  // each size, so nth 1 damages the second size and leaves the first one good.
  int nth;
  KyDbDxfItem::Value value;
};

/// Each damage refused by a DXF read of the level, then the native record
/// cut short: the object keeps what it had, and the intact record reads.
template <class Values>
void expectDamagesRefused(KyDbDatabase& db, KyDbObjectId id, const char* level,
                          std::initializer_list<DamageCase> damages, Values (*values)(KyDbObjectId))
{
  // Taken through a function that opens the object itself, so it is called before the write guard
  // below opens and again after the guard has closed.
  const Values before = values(id);
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
    ASSERT_EQ(object->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
    for (const DamageCase& damage : damages) {
      SCOPED_TRACE(damage.name);
      // Each damage starts from the undamaged items, so the faults do not add up and a refusal
      // belongs to the one value replaced.
      KyDbDxfMemoryFiler in(
          KyDb::kCopyFiler, &db,
          qorReplacedDxfGroup(dxf.items(), level, damage.code, damage.nth, damage.value));
      EXPECT_NE(object->dxfInFields(&in), Kymo::eOk);
    }
    KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &db);
    ASSERT_EQ(object->qdfOutFields(&whole), Kymo::eOk);
    const std::vector<std::uint8_t> bytes = whole.buffer();
    // One byte short is the smallest cut, so most of the record reads well before the end is
    // missed. The fields read up to that point must not stay in the object.
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &db, {bytes.data(), bytes.size() - 1});
    EXPECT_NE(object->qdfInFields(&cut), Kymo::eOk);
    // The record as written reads back: the reader refuses damage, not records.
    KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &db, dxf.items());
    EXPECT_EQ(object->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  }
  // Reached after all the refusals and one good read. The good read puts the original values back,
  // so this comparison also shows that the intact record restores them in full.
  EXPECT_EQ(values(id), before);
}

TEST_F(QorDbOpeningsFilingTest, EachOpenHelperOpensItsOwnKindOnly)
{
  const DrawnOpenings drawn = draw();
  QorDbOpeningBase* base = nullptr;
  ASSERT_EQ(qorOpenOpeningBase(base, drawn.window, KyDbOpenMode::eForRead), Kymo::eOk);
  // The helpers hand out a plain pointer with no guard, so each successful open needs its own
  // close. The refused calls leave nothing open to close.
  base->close();
  QorDbOpenFiller* filler = nullptr;
  ASSERT_EQ(qorOpenOpenFiller(filler, drawn.door, KyDbOpenMode::eForRead), Kymo::eOk);
  filler->close();
  EXPECT_EQ(qorOpenOpenFiller(filler, drawn.opening, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  QorDbDoor* door = nullptr;
  EXPECT_EQ(qorOpenDoor(door, drawn.window, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  QorDbWindow* window = nullptr;
  ASSERT_EQ(qorOpenWindow(window, drawn.window, KyDbOpenMode::eForRead), Kymo::eOk);
  window->close();
  QorDbOpening* opening = nullptr;
  EXPECT_EQ(qorOpenOpening(opening, drawn.door, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  // What the style tells its editors: the arch has a rise, a single door no leaf.
  KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForRead);
  EXPECT_TRUE(style->hasRise());
  EXPECT_FALSE(style->hasLeaf());
}

/// Opens the object as `Element` by its helper and closes it again.
template <class Element>
Kymo::ErrorStatus opensAs(Kymo::ErrorStatus (*open)(Element*&, KyDbObjectId, KyDbOpenMode, bool),
                          KyDbObjectId id, bool openErased)
{
  // Closes the element when the open succeeded, so the table below can open the same object again,
  // and passes the status on unchanged.
  Element* element = nullptr;
  const Kymo::ErrorStatus es = open(element, id, KyDbOpenMode::eForRead, openErased);
  if (es == Kymo::eOk && element)
    element->close();
  return es;
}

// An erased door or window is still reached by whoever asks for erased ones,
// as undo and the erase reactors do; nobody else sees it.
TEST_F(QorDbOpeningsFilingTest, AnErasedOpeningOpensOnlyWhenErasedOnesAreAskedFor)
{
  const DrawnOpenings drawn = draw();
  for (const KyDbObjectId id : {drawn.door, drawn.window, drawn.opening}) {
    // The guard ends with each turn of the loop, so the objects are closed as well as erased
    // before the helpers try them.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->erase(), Kymo::eOk);
  }
  struct Case {
    const char* name;
    std::function<Kymo::ErrorStatus(bool)> open;
  };
  const Case cases[] = {
      {"anOpeningBase",
       [&](bool erased) { return opensAs(qorOpenOpeningBase, drawn.opening, erased); }},
      {"anOpenFiller",
       [&](bool erased) { return opensAs(qorOpenOpenFiller, drawn.window, erased); }},
      {"aDoor", [&](bool erased) { return opensAs(qorOpenDoor, drawn.door, erased); }},
      {"aWindow", [&](bool erased) { return opensAs(qorOpenWindow, drawn.window, erased); }},
      {"aPlainOpening",
       [&](bool erased) { return opensAs(qorOpenOpening, drawn.opening, erased); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer must be eWasErased and not a wrong-kind error: the caller learns that the object
    // exists and has been erased.
    EXPECT_EQ(c.open(false), Kymo::eWasErased);
    EXPECT_EQ(c.open(true), Kymo::eOk);
  }
}

TEST_F(QorDbOpeningsFilingTest, DamagedRecordsAreRefusedAndTheObjectsKept)
{
  const DrawnOpenings drawn = draw();
  // The level name is needed because the codes repeat: 41 is the height at this level and the open
  // percentage at the next. The rise of 2100 equals the height of the drawn door, which kept its
  // default.
  expectDamagesRefused(mDb, drawn.door, "QorDbOpeningBase",
                       {{"width zero", 40, 0, 0.0},
                        {"height not a number", 41, 0, kNaN},
                        {"rise at the height", 42, 0, 2100.0},
                        {"drawing defaults flag 2", 90, 0, std::int64_t(2)}},
                       &valuesOf);
  expectDamagesRefused(mDb, drawn.door, "QorDbOpenFiller",
                       {{"open percentage 101", 41, 0, 101.0},
                        {"open percentage not whole", 41, 0, 12.5},
                        {"frame width not a number", 42, 0, kNaN},
                        {"frame depth negative", 43, 0, -1.0},
                        {"measurement side 3", 90, 0, std::int64_t(3)}},
                       &valuesOf);
  expectDamagesRefused(
      mDb, drawn.opening, "QorDbOpening",
      {{"shape 14", 90, 0, std::int64_t(14)}, {"shape negative", 90, 0, std::int64_t(-1)}},
      &valuesOf);
  // Type 3 is a valid door type by itself and is refused because the record's shape is an arch.
  // The reader therefore has to check the pair and not just the range of each number.
  expectDamagesRefused(mDb, drawn.doorStyle, "QorDbDoorStyle",
                       {{"type 21", 90, 0, std::int64_t(21)},
                        {"bifold type for the arch", 90, 0, std::int64_t(3)},
                        {"shape 14", 91, 0, std::int64_t(14)},
                        {"frame depth negative", 41, 0, -3.0}},
                       &styleValuesOf);
  // The count is read before the sizes, so a negative or too large one has to be refused by
  // itself. With 10001 the refusal must not depend on the record running out of items.
  expectDamagesRefused(mDb, sizesIdOf(drawn.doorStyle), "QorStdSizeCollection",
                       {{"size count negative", 90, 0, std::int64_t(-1)},
                        {"size count past the most", 90, 0, std::int64_t(10001)},
                        {"size width not a number", 40, 0, kNaN},
                        {"size leaf not a number", 43, 1, kNaN}},
                       &collectionText);
}

// A style's own collection of standard sizes ------------------------------------

TEST_F(QorDbOpeningsFilingTest, AStyleOwnsItsSizesAsAnObjectOfTheirOwn)
{
  const DrawnOpenings drawn = draw();
  KyDbObjectId sizesId;
  {
    KyDbOpenGuard<QorDbWindowStyle> style(drawn.windowStyle, KyDbOpenMode::eForRead);
    EXPECT_EQ(style->standardSizesId(sizesId), Kymo::eNullObjectId);
    EXPECT_TRUE(sizesId.isNull());
    // Attaching changes the style, so a style open for read is refused and the output id stays
    // null.
    EXPECT_EQ(style->attachNewStandardSizes(sizesId), Kymo::eWasOpenForRead);
    EXPECT_TRUE(sizesId.isNull()) << "a style open for read gets none";
  }
  EXPECT_EQ(styleSizesText(drawn.windowStyle), "none");
  sizesId = attachSizes(drawn.windowStyle);
  {
    KyDbOpenGuard<QorDbWindowStyle> style(drawn.windowStyle, KyDbOpenMode::eForWrite);
    KyDbObjectId again;
    // The status says that nothing was made, yet the id is filled in, so a caller that just needs
    // a collection can go on with it after either answer.
    EXPECT_EQ(style->attachNewStandardSizes(again), Kymo::eAlreadyPresent);
    EXPECT_EQ(again, sizesId) << "the one it has comes back";
    EXPECT_EQ(style->standardSizesId(again), Kymo::eOk);
    EXPECT_EQ(again, sizesId);
  }
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(sizes);
  EXPECT_EQ(sizes->ownerId(), drawn.windowStyle);
  EXPECT_EQ(sizes->count(), 0);
  // Read-open, a collection changes nothing, and a record offered stays the caller's.
  auto record = size(600, 900);
  EXPECT_EQ(sizes->append(record), Kymo::eWasOpenForRead);
  EXPECT_NE(record, nullptr);
  EXPECT_EQ(sizes->clear(), Kymo::eWasOpenForRead);
  EXPECT_EQ(sizes->sort(), Kymo::eWasOpenForRead);
  // A style outside a drawing has nowhere to put an owned object, so attaching fails with
  // eNoDatabase, while asking for the id gives the same answer as a style that has no sizes.
  QorDbDoorStyle outside;
  KyDbObjectId none;
  EXPECT_EQ(outside.attachNewStandardSizes(none), Kymo::eNoDatabase);
  EXPECT_EQ(outside.standardSizesId(none), Kymo::eNullObjectId);
  QorStdSizeCollection* opened = nullptr;
  EXPECT_EQ(QorStdSizeCollection::open(opened, drawn.windowStyle, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
}

TEST_F(QorDbOpeningsFilingTest, ASizeOfACollectionReadOpenIsNotHandedOut)
{
  const DrawnOpenings drawn = draw();
  {
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesIdOf(drawn.doorStyle), KyDbOpenMode::eForRead);
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->atForWrite(0), nullptr) << "a size changed must be kept for UNDO";
    EXPECT_EQ(sizes->remove(0), Kymo::eWasOpenForRead);
    ASSERT_NE(sizes->at(0), nullptr);
    EXPECT_EQ(sizes->at(0)->description(), "Main");
    // An empty source is the telling case: had the copy been allowed, both sizes would be gone
    // from the text below.
    QorStdSizeCollection other;
    EXPECT_EQ(sizes->copyFrom(&other), Kymo::eWasOpenForRead);
  }
  EXPECT_EQ(styleSizesText(drawn.doorStyle), "Main 900 x 2100 300 0; 800 x 2000 250 0;");
}

TEST_F(QorDbOpeningsFilingTest, ErasingAStyleErasesItsSizesAndUndoBringsBothBack)
{
  const DrawnOpenings drawn = draw();
  const KyDbObjectId sizesId = sizesIdOf(drawn.doorStyle);
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  undo->endGroup();
  QorStdSizeCollection* sizes = nullptr;
  // Opened by the id noted before the erase: the style's data would no longer be a way to reach
  // the collection. eWasErased shows that erasing the style went on to its sizes.
  EXPECT_EQ(QorStdSizeCollection::open(sizes, sizesId, KyDbOpenMode::eForRead), Kymo::eWasErased);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(styleSizesText(drawn.doorStyle), "Main 900 x 2100 300 0; 800 x 2000 250 0;");
  // A style unerased by hand takes its sizes back with it.
  {
    KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->erase(), Kymo::eOk);
    // erase(false) takes the erase back. The collection is then read by its own id, so the check
    // fails if the style alone has returned.
    ASSERT_EQ(style->erase(false), Kymo::eOk);
  }
  EXPECT_EQ(collectionText(sizesId), "Main 900 x 2100 300 0; 800 x 2000 250 0;");
}

KyDbObjectId doorStyleIn(KyDbDatabase& db, const char* name)
{
  QorDictDoorStyle styles(&db);
  KyDbObjectId id;
  // The dictionary is tested before it is asked, and a drawing without one counts as a missing
  // key. The name is added to the message because several styles are looked up this way.
  EXPECT_EQ(styles.isValid(false) ? styles.getAt(name, id) : Kymo::eKeyNotFound, Kymo::eOk) << name;
  return id;
}

TEST_F(QorDbOpeningsFilingTest, ACopyOfAStyleHasSizesOfItsOwn)
{
  const DrawnOpenings drawn = draw();
  const KyDbObjectId sizesId = sizesIdOf(drawn.doorStyle);
  // As the style editors copy a style: a deep clone into its dictionary.
  QorDictDoorStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId copy;
  {
    KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForRead);
    ASSERT_EQ(styles.cloneRecord(style.get(), "Arched (2)", copy), Kymo::eOk);
  }
  EXPECT_EQ(doorStyleIn(mDb, "Arched (2)"), copy);
  const KyDbObjectId copiedSizes = sizesIdOf(copy);
  // The deep clone must bring the owned collection along as a new object with an id of its own; a
  // copied id would leave two styles with one collection.
  ASSERT_FALSE(copiedSizes.isNull());
  EXPECT_NE(copiedSizes, sizesId);
  EXPECT_EQ(collectionText(copiedSizes), collectionText(sizesId));
  {
    KyDbOpenGuard<QorStdSizeCollection> sizes(copiedSizes, KyDbOpenMode::eForWrite);
    EXPECT_EQ(sizes->ownerId(), copy);
    // Changing the copy is the real test of separation: the original is read again afterwards and
    // must still have both sizes.
    ASSERT_EQ(sizes->remove(0), Kymo::eOk);
  }
  EXPECT_EQ(styleSizesText(drawn.doorStyle), "Main 900 x 2100 300 0; 800 x 2000 250 0;")
      << "the original keeps its sizes";
  // Into another drawing, the style lands in its dictionary with its sizes.
  KyDbDatabase other;
  KyDbIdMapping across;
  ASSERT_EQ(other.wblockCloneObjects({drawn.doorStyle}, other.namedObjectsDictionaryId(), across),
            Kymo::eOk);
  // The mapping pairs each source id with its clone, which is the direct way to find the style in
  // the other drawing. Both the style and its sizes must belong to that drawing, since an id
  // pointing back would break once the source closes.
  const KyDbObjectId landed = across.translated(drawn.doorStyle);
  EXPECT_EQ(landed.database(), &other);
  const KyDbObjectId landedSizes = sizesIdOf(landed);
  ASSERT_FALSE(landedSizes.isNull());
  EXPECT_EQ(landedSizes.database(), &other);
  EXPECT_EQ(collectionText(landedSizes), "Main 900 x 2100 300 0; 800 x 2000 250 0;");
}

/// A door style record as a drawing of level 41 filed it: its sizes inside.
std::vector<KyDbDxfItem> olderStyleRecord(const std::vector<KyDbDxfItem>& current)
{
  std::vector<KyDbDxfItem> items = current;
  // Group 100 marks the start of each class's part of the record. The item after it holds the
  // level of the data and is overwritten with 41, which makes the reader expect the sizes inside
  // the record.
  const auto level = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbDoorStyle";
  });
  EXPECT_NE(level, items.end());
  // EXPECT does not stop the function, so this keeps the next statement from writing past the end.
  if (level == items.end() || level + 1 == items.end())
    return items;
  (level + 1)->value = std::int64_t(41);
  // A current record ends with the owner reference to the collection, group 360. It is taken off
  // and replaced by what the older form had in that place: a count of 2, then a text and four
  // numbers for each size.
  EXPECT_EQ(items.back().code, 360);
  items.pop_back();
  const std::vector<KyDbDxfItem> sizes = {{90, std::int64_t(2)},
                                          {1, std::string("Wide")},
                                          {40, 1200.0},
                                          {41, 2100.0},
                                          {42, 300.0},
                                          {43, 0.0},
                                          {1, std::string()},
                                          {40, 800.0},
                                          {41, 2000.0},
                                          {42, 0.0},
                                          {43, 0.0}};
  items.insert(items.end(), sizes.begin(), sizes.end());
  return items;
}

TEST_F(QorDbOpeningsFilingTest, AnOlderStyleRecordMovesItsSizesIntoACollection)
{
  // The same older record is read into three styles: one in no drawing, one that owns a collection
  // and one that owns none. Their answers are a refusal, the old collection with new contents, and
  // a new collection.
  const DrawnOpenings drawn = draw();
  std::vector<KyDbDxfItem> current;
  {
    KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForRead);
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(style->dxfOutFields(&dxf), Kymo::eOk);
    current = dxf.items();
  }
  const std::vector<KyDbDxfItem> older = olderStyleRecord(current);
  // A style of no drawing can't own a collection: the record is refused.
  QorDbDoorStyle outside;
  KyDbDxfMemoryFiler refused(KyDb::kCopyFiler, &mDb, older);
  EXPECT_EQ(outside.dxfInFields(&refused), Kymo::eNoDatabase);
  // The refusal must come without the fields read so far staying in the style, so its data is
  // still that of a new one.
  EXPECT_EQ(outside.data(), QorOpenFillerStyleData{});
  // A style of the drawing that owns one already keeps it, with the sizes read.
  const KyDbObjectId sizesId = sizesIdOf(drawn.doorStyle);
  {
    KyDbOpenGuard<QorDbDoorStyle> style(drawn.doorStyle, KyDbOpenMode::eForWrite);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, older);
    ASSERT_EQ(style->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  }
  // The id stays the same while the contents change from "Main" to "Wide", so whoever holds the id
  // of the collection can go on using it.
  EXPECT_EQ(sizesIdOf(drawn.doorStyle), sizesId);
  EXPECT_EQ(collectionText(sizesId), "Wide 1200 x 2100 300 0; 800 x 2000 0 0;");
  // One that owns none gets one.
  KyDbObjectId window;
  {
    auto style = std::make_unique<QorDbDoorStyle>();
    // The style is filed before the record is read into it, because the sizes need a drawing to
    // become a collection in. Despite its name, the id is that of a door style.
    window = addRecord<QorDictDoorStyle>("Plain", std::move(style));
    KyDbOpenGuard<QorDbDoorStyle> plain(window, KyDbOpenMode::eForWrite);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, older);
    ASSERT_EQ(plain->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  }
  EXPECT_EQ(styleSizesText(window), "Wide 1200 x 2100 300 0; 800 x 2000 0 0;");
  KyDbOpenGuard<QorStdSizeCollection> made(sizesIdOf(window), KyDbOpenMode::eForRead);
  ASSERT_TRUE(made);
  // The new collection must be owned by the style, as ownership is what lets it be erased and
  // copied together with it.
  EXPECT_EQ(made->ownerId(), window);
}

/// Drawings saved before the sizes were a collection of their own: two
/// hard-wired door styles, InteriorDouble (11 sizes) and ClosetBifold (4).
class QorOlderDrawingSizes : public QorDbOpeningsTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(QorOlderDrawingSizes, OpenWithEachStylesSizesInACollectionItOwns)
{
  const std::string file = std::string(QOR_EDIFEX_TEST_DATA) + "/" + GetParam();
  KyDbDatabase read(false);
  ASSERT_EQ(file.ends_with(".dxf") ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
      << read.lastFileMessage();
  const KyDbOpenGuard<QorDbDoorStyle> bifold(doorStyleIn(read, "ClosetBifold"),
                                             KyDbOpenMode::eForRead);
  ASSERT_TRUE(bifold);
  KyDbObjectId bifoldSizes;
  ASSERT_EQ(bifold->standardSizesId(bifoldSizes), Kymo::eOk);
  // The texts begin with a space because these sizes have no description.
  EXPECT_EQ(collectionText(bifoldSizes), " 28 x 80 0 0; 36 x 80 0 0; 42 x 82 0 0; 48 x 84 0 0;");
  const KyDbOpenGuard<QorDbDoorStyle> interior(doorStyleIn(read, "InteriorDouble"),
                                               KyDbOpenMode::eForRead);
  ASSERT_TRUE(interior);
  KyDbObjectId interiorSizes;
  ASSERT_EQ(interior->standardSizesId(interiorSizes), Kymo::eOk);
  KyDbOpenGuard<QorStdSizeCollection> sizes(interiorSizes, KyDbOpenMode::eForRead);
  ASSERT_TRUE(sizes);
  EXPECT_EQ(sizes->ownerId(), interior->objectId());
  // The count is an ASSERT because the next lines read index 10, the last of the 11; with fewer
  // sizes at would answer null.
  ASSERT_EQ(sizes->count(), 11);
  EXPECT_EQ(sizes->at(10)->width(), 50);
  EXPECT_EQ(sizes->at(10)->height(), 88);
  // Saved again, the drawing files the collections and reads them back.
  const std::string saved = path(std::string("resaved-") + GetParam());
  ASSERT_EQ(saved.ends_with(".dxf") ? read.dxfOut(saved) : read.saveAs(saved), Kymo::eOk);
  KyDbDatabase again(false);
  ASSERT_EQ(saved.ends_with(".dxf") ? again.readDxfFile(saved) : again.readQdfFile(saved),
            Kymo::eOk)
      << again.lastFileMessage();
  // Handles link the two drawings again. Equal handles show that the collections made on the first
  // read were saved as objects, and were not made anew from an older record on the second.
  EXPECT_EQ(collectionText(sameHandleIn(again, bifoldSizes)), collectionText(bifoldSizes));
  EXPECT_EQ(sizesIdOf(sameHandleIn(again, interior->objectId())).handle(), interiorSizes.handle());
}

INSTANTIATE_TEST_SUITE_P(Formats, QorOlderDrawingSizes,
                         ::testing::Values("older-door-styles.qdf", "older-door-styles.dxf"),
                         [](const auto& info) {
                           return std::string(
                               std::string_view(info.param).ends_with(".dxf") ? "Dxf" : "Qdf");
                         });

/// An opening at the edge of what its values take, given a profile
/// definition of the drawing.
struct OpeningBoundaryCase {
  const char* name;
  std::function<std::unique_ptr<QorDbOpeningBase>(KyDbObjectId profile)> make;
};
// Makes an element of the class named by the caller and lets the function set its values, then
// returns it as the base type that the table needs. The function runs before the return, so it may
// refer to the caller's locals.
template <class Opening, class Set> std::unique_ptr<QorDbOpeningBase> madeOpening(Set set)
{
  auto opening = std::make_unique<Opening>();
  set(*opening);
  return opening;
}
// Values at the ends of their ranges are where a reader that is stricter than the setter shows:
// what a setter accepted must also be accepted when the record is read. These include 0 and 100
// percent open, and a leaf of 900 in a door of 900.
const OpeningBoundaryCase kOpeningBoundaryCases[] = {
    {"shut",
     [](KyDbObjectId) {
       return madeOpening<QorDbDoor>([](auto& d) { EXPECT_EQ(d.setOpenPercent(0), Kymo::eOk); });
     }},
    {"wideOpen",
     [](KyDbObjectId) {
       return madeOpening<QorDbDoor>([](auto& d) { EXPECT_EQ(d.setOpenPercent(100), Kymo::eOk); });
     }},
    {"leafAsWideAsTheDoor",
     [](KyDbObjectId) {
       return madeOpening<QorDbDoor>([](auto& d) { EXPECT_EQ(d.setLeaf(900), Kymo::eOk); });
     }},
    {"noFrame",
     [](KyDbObjectId) {
       return madeOpening<QorDbWindow>([](auto& w) {
         EXPECT_EQ(w.setFrameWidth(0), Kymo::eOk);
         EXPECT_EQ(w.setFrameDepth(0), Kymo::eOk);
       });
     }},
    {"riseJustBelowTheHeight",
     [](KyDbObjectId) {
       return madeOpening<QorDbOpening>([](auto& o) {
         EXPECT_EQ(o.setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
         // The largest number below the height. If a format rounded it, the rise would read back
         // equal to the height and be refused or differ, so this row needs every digit to be kept.
         EXPECT_EQ(o.setRise(std::nextafter(o.height(), 0.0)), Kymo::eOk);
       });
     }},
    {"trapezoid",
     [](KyDbObjectId) {
       return madeOpening<QorDbOpening>([](auto& o) {
         EXPECT_EQ(o.setShapeCode(QorOpeningShape::kTrapezoid), Kymo::eOk);
         EXPECT_EQ(o.setRise(400), Kymo::eOk);
       });
     }},
    {"customProfile",
     [](KyDbObjectId profile) {
       return madeOpening<QorDbOpening>(
           [&](auto& o) { EXPECT_EQ(o.setProfileId(profile), Kymo::eOk); });
     }},
};
class QorOpeningBoundaryFiling : public QorDbOpeningsTest,
                                 public ::testing::WithParamInterface<OpeningBoundaryCase> {};
TEST_P(QorOpeningBoundaryFiling, ReopensEqualFromBothFormats)
{
  const OpeningBoundaryCase& c = GetParam();
  const KyDbObjectId id = addToModel(c.make(addProfileDef()));
  const OpeningValues values = valuesOf(id);
  for (const char* format : {".qdf", ".dxf"}) {
    SCOPED_TRACE(format);
    const std::string file = path(std::string("QorOpeningBoundary_") + c.name + format);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // Compared by handles, since the custom profile case refers to a definition that has another
    // id in the drawing read back.
    EXPECT_EQ(handled(valuesOf(sameHandleIn(read, id))), handled(values));
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningBoundaryFiling,
                         ::testing::ValuesIn(kOpeningBoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::uint8_t> qdfRecordOf(const KyDbObject& object, KyDbDatabase& db)
{
  // Returns the record as bytes, so that two states of an object can be compared as a whole,
  // including values the other helpers here do not read.
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  EXPECT_EQ(object.qdfOutFields(&filer), Kymo::eOk);
  return filer.buffer();
}
std::vector<KyDbDxfItem> dxfRecordOf(const KyDbObject& object, KyDbDatabase& db)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk) << filer.errorMessage();
  return filer.items();
}
// A drawing saved as DXF carries these objects' native image, so their own
// DXF reader is met by records alone: each edge case reads back by both
// field readers into a new object of its class.
class QorOpeningBoundaryRecords : public QorDbOpeningsTest,
                                  public ::testing::WithParamInterface<OpeningBoundaryCase> {};
TEST_P(QorOpeningBoundaryRecords, ReadBackByEachFieldReaderIntoANewObject)
{
  KyDbOpenGuard<QorDbOpeningBase> made(addToModel(GetParam().make(addProfileDef())),
                                       KyDbOpenMode::eForRead);
  ASSERT_TRUE(made);
  const OpeningValues values = valuesOf(*made);
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "dxf" : "qdf");
    // Makes a new object of the element's run-time class, so the values compared below can have
    // come from the record alone.
    std::unique_ptr<QorDbOpeningBase> fresh(QorDbOpeningBase::cast(made->isA()->create()));
    ASSERT_NE(fresh, nullptr);
    // The new object joins the drawing first and is reopened for write, so the record is read into
    // an object that can resolve ids, like one being loaded.
    KyDbOpenGuard<QorDbOpeningBase> into(addToModel(std::move(fresh)), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(into);
    if (dxf) {
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, dxfRecordOf(*made, mDb));
      EXPECT_EQ(into->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    } else {
      // Kept in a variable because the filer is given a pointer and a size: the bytes must live on
      // while they are being read.
      const std::vector<std::uint8_t> record = qdfRecordOf(*made, mDb);
      KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, {record.data(), record.size()});
      EXPECT_EQ(into->qdfInFields(&in), Kymo::eOk);
    }
    EXPECT_EQ(handled(valuesOf(*into)), handled(values));
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningBoundaryRecords,
                         ::testing::ValuesIn(kOpeningBoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// `base` with what differs between two records written alike taken from
/// `to`: the fields one change made, written into a third record.
template <class Item>
std::vector<Item> withChangeOf(std::vector<Item> base, const std::vector<Item>& from,
                               const std::vector<Item>& to)
{
  // The records are compared item by item by position, so they must be of equal length; a change
  // that added or dropped an item would put later items out of step.
  EXPECT_EQ(from.size(), base.size());
  EXPECT_EQ(to.size(), base.size());
  int changed = 0;
  for (std::size_t i = 0; i < base.size() && i < from.size() && i < to.size(); ++i) {
    // For example, with base A B C, from A X C and to A Y C, the middle item differs and the
    // result is A Y C. Items equal in both records keep the value they have in base, even where
    // that is not the value in from.
    if (!(from[i] == to[i])) {
      base[i] = to[i];
      ++changed;
    }
  }
  // Without a difference the result would equal the good record, and the refusal expected later
  // would test nothing.
  EXPECT_GT(changed, 0) << "the change is in the record";
  return base;
}

/// Two changes to an object as drawn, each valid; the second alone on the
/// object as drawn breaks a rule between two of its fields.
struct CrossFieldDamageCase {
  const char* name;
  // A pointer to member, because the ids do not exist until the test has drawn its objects; the
  // table can still say which one is meant.
  KyDbObjectId DrawnOpenings::*object;
  std::function<Kymo::ErrorStatus(KyDbObject&)> first, second;
};
// The door is drawn 950 wide with a leaf of 300. Lowering the leaf to 100 makes a width of 200
// valid, and that width put into the record as drawn leaves a leaf of 300 in a door of 200. The
// style rows work alike: the shape becomes a rectangle first, so the type can change, and then the
// type alone is put back beside the arch or the half round.
const CrossFieldDamageCase kCrossFieldDamageCases[] = {
    {"doorNarrowerThanItsLeaf", &DrawnOpenings::door,
     [](KyDbObject& o) { return QorDbDoor::cast(&o)->setLeaf(100); },
     [](KyDbObject& o) { return QorDbDoor::cast(&o)->setWidth(200); }},
    {"bifoldDoorStyleOnAnArch", &DrawnOpenings::doorStyle,
     [](KyDbObject& o) { return QorDbDoorStyle::cast(&o)->setShapeCode(0); },
     [](KyDbObject& o) { return QorDbDoorStyle::cast(&o)->setType(3); }},
    {"slidingWindowStyleHalfRound", &DrawnOpenings::windowStyle,
     [](KyDbObject& o) { return QorDbWindowStyle::cast(&o)->setTypeAndShape(2, 0); },
     [](KyDbObject& o) { return QorDbWindowStyle::cast(&o)->setType(6); }},
};
class QorOpeningCrossFieldDamage : public QorDbOpeningsFilingTest,
                                   public ::testing::WithParamInterface<CrossFieldDamageCase> {};
TEST_P(QorOpeningCrossFieldDamage, IsRefusedByBothReadersAndTheObjectKept)
{
  const CrossFieldDamageCase& c = GetParam();
  const DrawnOpenings drawn = draw();
  KyDbOpenGuard<KyDbObject> object(drawn.*c.object, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(object);
  // Three states are recorded in both formats: as drawn, after the first change and after the
  // second. The difference between the last two is the second change by itself, which the setters
  // would refuse on the object as drawn.
  const auto kept = qdfRecordOf(*object, mDb);
  const auto keptDxf = dxfRecordOf(*object, mDb);
  ASSERT_EQ(c.first(*object), Kymo::eOk);
  const auto from = qdfRecordOf(*object, mDb);
  const auto fromDxf = dxfRecordOf(*object, mDb);
  ASSERT_EQ(c.second(*object), Kymo::eOk);
  const auto to = qdfRecordOf(*object, mDb);
  const auto toDxf = dxfRecordOf(*object, mDb);
  {
    KyDbQdfMemoryFiler asDrawn(KyDb::kFileFiler, &mDb, {kept.data(), kept.size()});
    // Reading the first record back returns the object to its drawn state, so the damaged record
    // meets the fields it conflicts with and the later comparison with that state is meaningful.
    ASSERT_EQ(object->qdfInFields(&asDrawn), Kymo::eOk);
  }
  const auto damaged = withChangeOf(kept, from, to);
  KyDbQdfMemoryFiler native(KyDb::kFileFiler, &mDb, {damaged.data(), damaged.size()});
  EXPECT_NE(object->qdfInFields(&native), Kymo::eOk);
  // The whole record is compared, so a field stored before the conflict was noticed would show
  // here.
  EXPECT_EQ(qdfRecordOf(*object, mDb), kept);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb, withChangeOf(keptDxf, fromDxf, toDxf));
  EXPECT_NE(object->dxfInFields(&dxf), Kymo::eOk);
  // Checked in the native format after the DXF read too, so one record serves as the measure for
  // both readers.
  EXPECT_EQ(qdfRecordOf(*object, mDb), kept);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningCrossFieldDamage,
                         ::testing::ValuesIn(kCrossFieldDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
