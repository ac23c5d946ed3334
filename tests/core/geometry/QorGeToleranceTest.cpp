// QorGeToleranceTest.cpp - unit tolerances, the scope guard, angle and
// sorted-array helpers, boxes and working planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "FormixSettings.h"
#include "KyDbDatabase.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeMatrix3d.h"
#include "QorGeExtents.h"
#include "QorGeTolerance.h"
#include "QorWorkingPlane.h"

namespace {

// Drawings of the tests with the unit their set-up would give.
std::map<KyDbDatabase*, int> gUnits;

// Stands in for the lookup of a drawing's unit. No value means that the drawing has no readable
// set-up, which is also the answer for a null pointer as long as no test registers one. It uses
// find because operator[] would add an entry with unit 0 for every drawing asked about.
std::optional<int> testUnit(KyDbDatabase* database)
{
  const auto it = gUnits.find(database);
  return it == gUnits.end() ? std::nullopt : std::optional<int>(it->second);
}

// The tolerances, the unit they were derived for and the unit source are shared by the whole
// process. The fixture therefore brings them to a known state before each test and puts them back
// afterwards.
class QorGeToleranceFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    qorSetLinearUnitSource(testUnit);
    // Back to inches, the state a process starts in.
    qorSetTolerancesForUnit(QorLinearUnit::kFeet);
    // The step through feet is needed because setting the unit already in force does nothing.
    // Coming from feet, this call really derives the inch values, even if an earlier test
    // overwrote the host tolerance while the unit stayed at inches.
    qorSetTolerancesForUnit(QorLinearUnit::kInches);
  }
  void TearDown() override
  {
    qorSetTolerancesForUnit(QorLinearUnit::kInches);
    // Comes after the unit change, which may itself write the host tolerance and would otherwise
    // overwrite this default.
    KyGeContext::gTol = KyGeTol();
    qorSetLinearUnitSource(nullptr);
    // The keys point to drawings that lived inside the test and are gone by now. A later drawing
    // at the same address would otherwise inherit an old unit.
    gUnits.clear();
  }
};

// A unit with the equal-point tolerance expected for it.
struct UnitCase {
  const char* name;
  int unit;
  double base; // the host equal point after deriving
};
// The base is one millionth of an inch expressed in the unit: 0.0254 * 1e-6 = 2.54e-8 for meters,
// and a twelfth of 1e-6 for feet. Millimeters would come to 2.54e-5 but are capped at 1e-5. No
// unit appears twice in a row, since the second call would be skipped and derive nothing.
const UnitCase kUnitCases[] = {
    {"meters", QorLinearUnit::kMeters, 2.54e-8},
    {"centimeters", QorLinearUnit::kCentimeters, 2.54e-6},
    {"millimetersClamped", QorLinearUnit::kMillimeters, 1e-5},
    {"feet", QorLinearUnit::kFeet, 1e-6 / 12},
    {"decimeters", QorLinearUnit::kDecimeters, 2.54e-7},
    {"inches", QorLinearUnit::kInches, 1e-6},
};

TEST_F(QorGeToleranceFixture, EachUnitDerivesTheFamilyTolerances)
{
  for (const auto& c : kUnitCases) {
    SCOPED_TRACE(c.name);
    qorSetTolerancesForUnit(c.unit);
    // The permitted error scales with the expected value, because the bases range from 2.54e-8 to
    // 1e-5 and one fixed margin would be too loose for the small ones.
    EXPECT_NEAR(KyGeContext::gTol.equalPoint(), c.base, c.base * 1e-9);
    // The vector tolerance compares directions, which have no length unit, so it stays the same
    // for every drawing unit.
    EXPECT_EQ(KyGeContext::gTol.equalVector(), 1e-8);
    EXPECT_NEAR(Formix::gEpsAbs, c.base, c.base * 1e-9);
    // The other three tolerances are fixed multiples of the base: 1e-5, 0.1 and 100. For inches
    // this gives 1e-11, 1e-7 and 1e-4, the same as the default constants checked further down.
    EXPECT_NEAR(qorFineTolerance, c.base * 1e-5, c.base * 1e-14);
    EXPECT_NEAR(qorMediumTolerance, c.base * 0.1, c.base * 1e-10);
    EXPECT_NEAR(qorCoarseTolerance, c.base * 100, c.base * 1e-7);
    EXPECT_EQ(qorToleranceUnit(), c.unit);
  }
}

TEST_F(QorGeToleranceFixture, WithoutADrawingOnlyInchesAreTheToleranceUnit)
{
  // No drawing counts as inches, and inches are the unit in force after the set-up. Once the
  // tolerances are derived for millimeters the same question is answered with no.
  EXPECT_TRUE(qorIsToleranceUnit(nullptr));
  qorSetTolerancesForUnit(QorLinearUnit::kMillimeters);
  EXPECT_FALSE(qorIsToleranceUnit(nullptr));
  KyDbDatabase plain(false);
  EXPECT_FALSE(qorIsToleranceUnit(&plain));
  // The conversion looks at the drawing alone: without one, 3 inches stay 3 although the
  // tolerances are now those for millimeters.
  EXPECT_EQ(qorInchesToDatabaseUnits(3.0, nullptr), 3.0);
}

TEST(QorGeScalars, ExportedConstants)
{
  // Computed here and not taken from qorPi, so that the angle constants are checked against an
  // independent value.
  const double pi = std::acos(-1.0);
  // The value is held as a double so that integer and floating-point constants fit in one table.
  const struct {
    const char* name;
    double value, expected;
  } cases[] = {{"angle 0", qorAngle0, 0},
               {"angle 45", qorAngle45, pi / 4},
               {"half pi", qorHalfPi, pi / 2},
               {"angle 90", qorAngle90, pi / 2},
               {"angle 135", qorAngle135, 3 * pi / 4},
               {"pi", qorPi, pi},
               {"angle 180", qorAngle180, pi},
               {"angle 225", qorAngle225, 5 * pi / 4},
               {"angle 270", qorAngle270, 3 * pi / 2},
               {"angle 315", qorAngle315, 7 * pi / 4},
               {"two pi", qorTwoPi, 2 * pi},
               {"angle 360", qorAngle360, 2 * pi},
               {"radians per degree", qorRadiansPerDegree, 0.017453292519943295},
               {"one quarter", qorOneQuarter, 0.25},
               {"one third", qorOneThird, 1.0 / 3},
               {"one half", qorOneHalf, 0.5},
               {"two thirds", qorTwoThirds, 2.0 / 3},
               {"three quarters", qorThreeQuarters, 0.75},
               {"four thirds", qorFourThirds, 4.0 / 3},
               {"three halves", qorThreeHalves, 1.5},
               {"two", qorTwo, 2},
               {"three", qorThree, 3},
               {"four", qorFour, 4},
               {"large", qorLargeValue, 1e25},
               {"very large", qorVeryLargeValue, 1e150},
               {"infinity", qorInfinity, 1e300},
               {"huge", qorHugeValue, 1e300},
               {"fine", qorFineToleranceDefault, 1e-11},
               {"fine 2", qorFineToleranceDefault2, 1e-11},
               {"fine 3", qorFineToleranceDefault3, 1e-11},
               {"medium", qorMediumToleranceDefault, 1e-7},
               {"medium 2", qorMediumToleranceDefault2, 1e-7},
               {"medium 3", qorMediumToleranceDefault3, 1e-7},
               {"coarse", qorCoarseToleranceDefault, 1e-4},
               {"coarse 2", qorCoarseToleranceDefault2, 1e-4},
               {"coarse 3", qorCoarseToleranceDefault3, 1e-4},
               {"int 0", qorIntZero, 0},
               {"int 1", qorIntOne, 1},
               {"int 2", qorIntTwo, 2},
               {"int 4", qorIntFour, 4}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
}

TEST_F(QorGeToleranceFixture, SameUnitTwiceChangesNothing)
{
  qorSetTolerancesForUnit(QorLinearUnit::kMeters);
  // A value that no unit derives. If it survives the second call, that call returned without
  // deriving anything. It also means that setting the same unit again doesn't repair a host
  // tolerance that was changed directly.
  KyGeContext::gTol = KyGeTol(0.5, 0.5);
  qorSetTolerancesForUnit(QorLinearUnit::kMeters);
  EXPECT_EQ(KyGeContext::gTol.equalPoint(), 0.5);
}

TEST_F(QorGeToleranceFixture, DrawingUnitsAndTheirFallbacks)
{
  // One drawing gets a unit in the map and the other stays unknown to it, which stands for a
  // set-up that can't be read.
  KyDbDatabase metric(false), plain(false);
  gUnits[&metric] = QorLinearUnit::kMillimeters;
  EXPECT_EQ(qorDatabaseLinearUnit(&metric), QorLinearUnit::kMillimeters);
  EXPECT_EQ(qorDatabaseLinearUnit(&plain), QorLinearUnit::kInches);
  EXPECT_EQ(qorDatabaseLinearUnit(nullptr), QorLinearUnit::kInches);
  // 2 inches * 25.4 = 50.8 mm. The drawing with an unknown unit is treated as inches, so its
  // lengths pass through unchanged.
  EXPECT_DOUBLE_EQ(qorInchesToDatabaseUnits(2.0, &metric), 50.8);
  EXPECT_DOUBLE_EQ(qorInchesToDatabaseUnits(2.0, &plain), 2.0);
  EXPECT_TRUE(qorIsToleranceUnit(nullptr));
  // Registering a unit for a drawing doesn't touch the tolerances; they follow only after the
  // update call further down.
  EXPECT_FALSE(qorIsToleranceUnit(&metric));

  // A drawing without a readable set-up leaves the tolerances alone.
  qorUpdateToleranceForDatabase(&plain);
  EXPECT_EQ(qorToleranceUnit(), QorLinearUnit::kInches);
  qorUpdateToleranceForDatabase(&metric);
  EXPECT_EQ(qorToleranceUnit(), QorLinearUnit::kMillimeters);
  EXPECT_TRUE(qorIsToleranceUnit(&metric));

  // The builders do not clamp: 1e-6 inch is 2.54e-5 mm.
  KyGeTol tol;
  qorMakeDatabaseTolerance(tol, &metric);
  EXPECT_NEAR(tol.equalPoint(), 2.54e-5, 1e-15);
  // The point tolerance is given in inches and converted, 1.0 becoming 25.4 mm, while the vector
  // tolerance is taken as it is.
  qorMakeTolerance(tol, 1.0, 0.25, &metric);
  EXPECT_DOUBLE_EQ(tol.equalPoint(), 25.4);
  EXPECT_EQ(tol.equalVector(), 0.25);
  // Changes the point tolerance only: the 0.25 from the call before has to remain.
  qorSetEqualPointForDatabase(tol, 2.0, &plain);
  EXPECT_EQ(tol.equalPoint(), 2.0);
  EXPECT_EQ(tol.equalVector(), 0.25);
}

TEST_F(QorGeToleranceFixture, LengthsInchesGoToEachUnit)
{
  // The inch lengths are chosen for simple results: 100 inches are 2.54 m, and 30 inches are 2.5
  // feet.
  const struct {
    const char* name;
    int unit;
    double inches, expected;
  } cases[] = {{"meters", QorLinearUnit::kMeters, 100, 2.54},
               {"decimeters", QorLinearUnit::kDecimeters, 100, 25.4},
               {"centimeters", QorLinearUnit::kCentimeters, 100, 254},
               {"millimeters", QorLinearUnit::kMillimeters, 100, 2540},
               {"feet", QorLinearUnit::kFeet, 30, 2.5},
               {"inches", QorLinearUnit::kInches, 30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(qorConvertLengthFromInches(c.inches, c.unit), c.expected, c.expected * 1e-12);
    // Starts with values that are wrong for every unit, so both parts of the tolerance must really
    // be written.
    KyGeTol tol(0.5, 0.5);
    qorMakeUnitTolerance(tol, c.unit);
    // Expected divided by inches is the number of units in an inch. For millimeters that is 25.4,
    // giving 2.54e-5, which is above the cap of 1e-5 used for the host tolerance: this function
    // doesn't clamp.
    EXPECT_NEAR(tol.equalPoint(), c.expected / c.inches * 1e-6, c.expected / c.inches * 1e-18);
    EXPECT_EQ(tol.equalVector(), 1e-8);
  }
}

TEST_F(QorGeToleranceFixture, EachPushInstallsItsDrawingsTolerance)
{
  KyDbDatabase metric(false), plain(false);
  gUnits[&metric] = QorLinearUnit::kMeters;
  KyGeTol tol;
  // Ten inches are 0.254 m. Only the point tolerance is given, so the vector tolerance falls back
  // to 1e-8.
  qorMakeDatabaseToleranceWithPoint(tol, 10.0, &metric);
  EXPECT_NEAR(tol.equalPoint(), 0.254, 1e-15);
  EXPECT_EQ(tol.equalVector(), 1e-8);
  qorMakeDatabaseToleranceWithPoint(tol, 10.0, &plain);
  EXPECT_EQ(tol.equalPoint(), 10.0);

  // Values that none of the pushes below installs, so the final check can tell a restored
  // tolerance from a newly derived one.
  KyGeContext::gTol = KyGeTol(3e-3, 4e-4);
  {
    // The guard needs a name. An unnamed one would be destroyed at the end of the statement and
    // undo the push before the checks ran.
    const auto guard = qorPushDatabaseTolerance(&metric);
    EXPECT_NEAR(KyGeContext::gTol.equalPoint(), 2.54e-8, 1e-18);
    EXPECT_EQ(KyGeContext::gTol.equalVector(), 1e-8);
  }
  {
    const auto guard = qorPushToleranceWithPoint(10.0, &metric);
    EXPECT_NEAR(KyGeContext::gTol.equalPoint(), 0.254, 1e-15);
    EXPECT_EQ(KyGeContext::gTol.equalVector(), 1e-8);
  }
  {
    // This variant takes both parts: the point is converted from inches, the vector tolerance of
    // 0.5 is installed unchanged.
    const auto guard = qorPushTolerance(10.0, 0.5, &metric);
    EXPECT_NEAR(KyGeContext::gTol.equalPoint(), 0.254, 1e-15);
    EXPECT_EQ(KyGeContext::gTol.equalVector(), 0.5);
  }
  // Each block has put back what it found, so after three pushes in turn the planted values are in
  // force again.
  EXPECT_EQ(KyGeContext::gTol.equalPoint(), 3e-3);
  EXPECT_EQ(KyGeContext::gTol.equalVector(), 4e-4);
}

TEST_F(QorGeToleranceFixture, PushIsUndoneOnEveryExit)
{
  KyGeContext::gTol = KyGeTol(3e-3, 4e-4);
  {
    const auto guard = qorPushUnitTolerance(QorLinearUnit::kMeters);
    EXPECT_NEAR(KyGeContext::gTol.equalPoint(), 2.54e-8, 1e-18);
    // The guard holds the tolerance that was in force before the push, which is what its
    // destructor puts back.
    EXPECT_EQ(guard.saved().equalPoint(), 3e-3);
  }
  EXPECT_EQ(KyGeContext::gTol.equalPoint(), 3e-3);
  EXPECT_EQ(KyGeContext::gTol.equalVector(), 4e-4);
  try {
    const auto guard = qorPushTolerance(1.0, 0.5, nullptr);
    // Leaving the block by an exception destroys the guard before the handler runs, so the
    // tolerance is restored without any code in the handler.
    throw std::runtime_error("geometry failed half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(KyGeContext::gTol.equalPoint(), 3e-3);
}

TEST(QorGeScalars, NormalizeAngle)
{
  // Angles are brought into the range from 0 up to, but not including, a full turn: -pi/2 becomes
  // 3 pi/2, and 7.0 becomes about 0.717. An angle within 1e-9 of a full turn, from either side,
  // becomes 0 and not nearly 2 pi. The margin of 1e-12 in the check is fine enough to notice if
  // that didn't happen.
  const struct {
    double in, out;
  } cases[] = {{-qorHalfPi, qorAngle270},
               {qorTwoPi - 1e-9, 0.0},
               {4 * qorPi, 0.0},
               {7.0, 7.0 - qorTwoPi},
               {1.0, 1.0},
               {-1e-9, 0.0}};
  for (const auto& c : cases) {
    double a = c.in;
    qorNormalizeAngle(a);
    EXPECT_NEAR(a, c.out, 1e-12) << c.in;
  }
}

TEST(QorGeScalars, SignsConversionsAndSortedInsertion)
{
  // Zero counts as positive: it matches 3 and another zero but not -0.5, and the order of the
  // arguments makes no difference to that.
  EXPECT_FALSE(qorHaveSameSign(0.0, -0.5));
  EXPECT_TRUE(qorHaveSameSign(0.0, 3.0));
  EXPECT_TRUE(qorHaveSameSign(-1.0, -3.0));
  EXPECT_FALSE(qorHaveSameSign(-1.0, 0.0));
  EXPECT_TRUE(qorHaveSameSign(0.0, 0.0));
  EXPECT_FALSE(qorHaveSameSign(2.0, -3.0));
  EXPECT_DOUBLE_EQ(qorRadiansToDegrees(qorPi), 180.0);
  EXPECT_DOUBLE_EQ(qorDegreesToRadians(90.0), qorHalfPi);
  EXPECT_EQ(qorMaxModelSize(), 1e6);
  EXPECT_EQ(qorMinModelSize(), -1e6);

  std::vector<double> values{0, 1, 2};
  qorInsertSortedUnique(values, 1.5, 1e-10);
  EXPECT_EQ(values, (std::vector<double>{0, 1, 1.5, 2}));
  // Lies within 1e-10 of the 1 already in the list, so it counts as a duplicate and the list keeps
  // its four values.
  qorInsertSortedUnique(values, 1 + 1e-12, 1e-10);
  EXPECT_EQ(values.size(), 4u);
  qorInsertSortedUnique(values, 5, 1e-10);
  EXPECT_EQ(values.back(), 5);
  // An empty list has no neighbours to compare with, so the value simply becomes its only element.
  std::vector<double> empty;
  qorInsertSortedUnique(empty, 3, 1e-10);
  EXPECT_EQ(empty, std::vector<double>{3});
  EXPECT_TRUE(qorArrayHasValue(1.5 + 1e-11, values, 1e-10));
  EXPECT_FALSE(qorArrayHasValue(1.6, values, 1e-10));
  EXPECT_FALSE(qorArrayHasValue(0, {}, 1));
  EXPECT_TRUE(qorArrayHasValue(2.5, values, 0.5)); // a difference of the tolerance counts
  qorInsertSortedUnique(values, -1, 1e-10);
  EXPECT_EQ(values.front(), -1);
  // The values are now -1, 0, 1, 1.5, 2 and 5; the near duplicate of 1 was the only one dropped.
  EXPECT_EQ(values.size(), 6u);
}

TEST(QorGeToleranceTest, ASortedInsertFindsEqualValuesOnEitherSideOfItsPlace)
{
  // A new value can match the element after its place or the one before it, so both neighbours
  // have to be compared. 1.75 belongs before 2 and equals 2 within 0.25; 1.25 belongs after 1 and
  // equals 1. Quarters are exact in binary, so these two cases really test a difference equal to
  // the tolerance.
  const struct {
    const char* name;
    double value;
    std::vector<double> expected;
  } cases[] = {
      {"a tolerance below an element", 2.0 - 0.25, {0, 1, 2, 3}},
      {"a tolerance above an element", 1.0 + 0.25, {0, 1, 2, 3}},
      {"between two elements", 1.5, {0, 1, 1.5, 2, 3}},
      {"before the first", -1, {-1, 0, 1, 2, 3}},
      {"just past the last beyond the tolerance", 3.3, {0, 1, 2, 3, 3.3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> values{0, 1, 2, 3};
    qorInsertSortedUnique(values, c.value, 0.25);
    EXPECT_EQ(values, c.expected);
  }
  // Ascending values, each appended: the sorted list comes out whole.
  std::vector<double> many;
  // The steps of 0.5 are far wider than the tolerance, so none of the thousand values may be taken
  // for a duplicate.
  for (int i = 0; i < 1000; ++i)
    qorInsertSortedUnique(many, i * 0.5, 1e-9);
  ASSERT_EQ(many.size(), 1000u);
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

TEST(QorGeExtentsTest, GrowOverlapAndCorners)
{
  QorGeExtents2d box;
  // The first point added to an empty box becomes both of its corners.
  box.addPoint(KyGePoint2d(1, 2));
  EXPECT_EQ(box.minPoint(), KyGePoint2d(1, 2));
  EXPECT_EQ(box.maxPoint(), KyGePoint2d(1, 2));

  const QorGeExtents2d unit(KyGePoint2d(0, 0), KyGePoint2d(1, 1));
  // Boxes may be a little apart and still overlap: a gap of 1e-11 is accepted, while 1e-3 is not.
  // Each pair is asked in both directions, since the answer must not depend on which box is asked.
  const QorGeExtents2d touching(KyGePoint2d(1 + 1e-11, 0), KyGePoint2d(2, 1));
  const QorGeExtents2d apart(KyGePoint2d(1 + 1e-3, 0), KyGePoint2d(2, 1));
  // The same gaps in y, so that both axes are covered.
  const QorGeExtents2d below(KyGePoint2d(0, -2), KyGePoint2d(1, -1e-3));
  EXPECT_TRUE(unit.overlaps(touching));
  EXPECT_TRUE(touching.overlaps(unit));
  EXPECT_FALSE(unit.overlaps(apart));
  EXPECT_FALSE(apart.overlaps(unit));
  EXPECT_FALSE(unit.overlaps(below));
  EXPECT_FALSE(below.overlaps(unit));
  const QorGeExtents2d justBelow(KyGePoint2d(0, -2), KyGePoint2d(1, -1e-11));
  EXPECT_TRUE(unit.overlaps(justBelow));
  EXPECT_TRUE(justBelow.overlaps(unit));

  QorGeExtents2d reset;
  reset.set(-1, -2, 3, 4);
  EXPECT_EQ(reset.minPoint(), KyGePoint2d(-1, -2));
  EXPECT_EQ(reset.maxPoint(), KyGePoint2d(3, 4));
  // Had the old corners stayed, adding (5, 6) would give a box from (-1, -2) to (5, 6) and not a
  // single point.
  reset.setEmpty();
  reset.addPoint(KyGePoint2d(5, 6));
  EXPECT_EQ(reset.minPoint(), KyGePoint2d(5, 6));
  EXPECT_EQ(reset.maxPoint(), KyGePoint2d(5, 6));

  const QorGeExtents2d square(KyGePoint2d(0, 0), KyGePoint2d(2, 2));
  KyGePoint2d corner;
  square.nearestCorner(corner, KyGePoint2d(1, 1));
  EXPECT_EQ(corner, KyGePoint2d(0, 0)); // all tie: the first wins
  square.nearestCorner(corner, KyGePoint2d(1.9, 1.8));
  EXPECT_EQ(corner, KyGePoint2d(2, 2));
  // The point lies near the lower right corner, so the opposite one, (0, 2), is farthest.
  square.farthestCorner(corner, KyGePoint2d(1.9, 0.1));
  EXPECT_EQ(corner, KyGePoint2d(0, 2));
  square.farthestCorner(corner, KyGePoint2d(1, 1));
  EXPECT_EQ(corner, KyGePoint2d(0, 0)); // all tie: the first wins
}

TEST(QorGeExtentsTest, ThreeDimensionalBoxes)
{
  QorGeExtents3d empty;
  EXPECT_FALSE(empty.isValid());
  empty.transformBy(KyGeMatrix3d::translation(KyGeVector3d(1, 1, 1)));
  // An empty box starts with a huge minimum so that whatever ordinary point comes first lies below
  // it. The transform must leave that mark in place, or the box would no longer be recognised as
  // empty.
  EXPECT_EQ(empty.minPoint().x, 1e300);

  QorGeExtents3d box(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 1, 1));
  EXPECT_TRUE(box.isValid());
  // A quarter turn about z takes (x, y) to (-y, x): the x range 0 to 2 becomes the y range, and
  // the y range 0 to 1 becomes x from -1 to 0. The checks allow for rounding, as the cosine of the
  // angle is not exactly 0.
  box.transformBy(KyGeMatrix3d::rotation(qorHalfPi, KyGeVector3d::kZAxis));
  EXPECT_TRUE(box.minPoint().isEqualTo(KyGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(KyGePoint3d(0, 2, 1)));
  KyGePoint3d corner;
  box.farthestCorner(corner, KyGePoint3d(-1, 0, 0));
  EXPECT_TRUE(corner.isEqualTo(KyGePoint3d(0, 2, 1)));
  // Each axis picks its nearer side on its own: x = -5 gives -1, y = 5 gives 2 and z = 5 gives 1.
  box.nearestCorner(corner, KyGePoint3d(-5, 5, 5));
  EXPECT_TRUE(corner.isEqualTo(KyGePoint3d(-1, 2, 1)));
  // From the centre all eight tie: the first, the bottom's lowest corner.
  box.nearestCorner(corner, KyGePoint3d(-0.5, 1, 0.5));
  EXPECT_TRUE(corner.isEqualTo(KyGePoint3d(-1, 0, 0)));
  box.farthestCorner(corner, KyGePoint3d(-0.5, 1, 0.5));
  EXPECT_TRUE(corner.isEqualTo(KyGePoint3d(-1, 0, 0)));
  box.nearestCorner(corner, KyGePoint3d(0.5, -1, 0.9));
  EXPECT_TRUE(corner.isEqualTo(KyGePoint3d(0, 0, 1)));
}

// Each case grows a start box by points, then by a block given as a base and three sides.
TEST(QorGeExtentsTest, GrowsByPointsAndBoundBlocks)
{
  // Used for one coordinate of a point: that axis must keep its range while the other two still
  // grow, here y up to 5 and z down to -1.
  const double nan = std::nan("");
  const QorGeExtents3d empty;
  const QorGeExtents3d unit(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 2, 3));
  // A box that may be slanted: its eight corners are the base plus each combination of the three
  // sides.
  struct Block {
    KyGePoint3d base;
    KyGeVector3d side1, side2, side3;
  };
  // The points are added before the blocks, and min and max describe the box after both.
  struct Case {
    const char* name;
    QorGeExtents3d start;
    std::vector<KyGePoint3d> points;
    std::vector<Block> blocks;
    KyGePoint3d min, max;
  };
  // In the slanted case the height of 3 is reached only by the corner with all three sides added,
  // 1 + 1 + 1, while x runs from -1 to 1 through corners that use a single side. Adding just the
  // base and the ends of the sides would stop at z = 1.
  const std::vector<Case> cases = {
      {"first point sets both corners", empty, {{1, 2, 3}}, {}, {1, 2, 3}, {1, 2, 3}},
      {"a point inside changes nothing", unit, {{0.5, 1, 1.5}}, {}, {0, 0, 0}, {1, 2, 3}},
      {"each axis grows on its own", unit, {{-1, 5, 2}}, {}, {-1, 0, 0}, {1, 5, 3}},
      {"a coordinate that is not a number is skipped",
       unit,
       {{nan, 5, -1}},
       {},
       {0, 0, -1},
       {1, 5, 3}},
      {"axis-aligned block",
       empty,
       {},
       {{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}}},
       {0, 0, 0},
       {1, 2, 3}},
      {"slanted block reaches the corner of all three sides",
       empty,
       {},
       {{{0, 0, 0}, {1, 0, 1}, {0, 2, 1}, {-1, 0, 1}}},
       {-1, 0, 0},
       {1, 2, 3}},
      {"block and points together",
       unit,
       {{0, 0, 10}},
       {{{5, 5, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
       {0, 0, 0},
       {6, 6, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeExtents3d box = c.start;
    // The address check makes sure that the box itself is returned, not a copy, so that calls can
    // be chained.
    for (const KyGePoint3d& point : c.points)
      EXPECT_EQ(&box.addPoint(point), &box);
    for (const Block& b : c.blocks)
      EXPECT_EQ(&box.addBoundBlock(KyGeBoundBlock3d(b.base, b.side1, b.side2, b.side3)), &box);
    EXPECT_TRUE(box.minPoint().isEqualTo(c.min))
        << box.minPoint().x << " " << box.minPoint().y << " " << box.minPoint().z;
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.max))
        << box.maxPoint().x << " " << box.maxPoint().y << " " << box.maxPoint().z;
    EXPECT_TRUE(box.isValid());
  }
}

// A host whose current plane is a field; failures can be planted.
class TestWorkingPlane : public QorWorkingPlane {
public:
  using QorWorkingPlane::QorWorkingPlane;
  Kymo::ErrorStatus getCurrentPlane(KyGePlane& plane) override
  {
    plane = current;
    return Kymo::eOk;
  }
  // A planted failure returns before the field is written, so the current plane is unchanged just
  // as if the host had refused.
  Kymo::ErrorStatus setCurrentPlane(const KyGePlane& plane) override
  {
    if (failSet)
      return Kymo::eInvalidInput;
    current = plane;
    return Kymo::eOk;
  }
  Kymo::ErrorStatus restoreCurrentPlane(const KyGePlane& plane) override
  {
    if (failRestore)
      return Kymo::eNotApplicable;
    current = plane;
    return Kymo::eOk;
  }
  // Starts as the default plane, which the tests use as the state to come back to.
  KyGePlane current;
  bool failSet = false, failRestore = false;
};

TEST(QorWorkingPlaneTest, ActivateRestoreAndFailures)
{
  const KyGePlane tilted(KyGePoint3d(0, 0, 5), KyGeVector3d(0, 1, 1));
  // The wanted plane is already the current one, so activating succeeds but changes nothing and
  // the object stays inactive. The braces matter: with KyGePlane() this line would declare a
  // function.
  TestWorkingPlane same(KyGePlane{});
  EXPECT_EQ(same.activate(), Kymo::eOk);
  EXPECT_FALSE(same.isActive());
  // Changes the host's plane from outside. Restoring an object that never became active must leave
  // this plane alone and still report success.
  same.current = tilted;
  EXPECT_EQ(same.restore(), Kymo::eOk);
  EXPECT_TRUE(same.current.isEqualTo(tilted)); // nothing was saved to put back

  TestWorkingPlane plane(tilted);
  plane.failSet = true;
  // A failed activation hands on the host's error and leaves the object inactive, so it can be
  // tried again, as happens below.
  EXPECT_EQ(plane.activate(), Kymo::eInvalidInput);
  EXPECT_FALSE(plane.isActive());
  plane.failSet = false;
  EXPECT_EQ(plane.activate(), Kymo::eOk);
  EXPECT_TRUE(plane.isActive());
  EXPECT_TRUE(plane.current.isEqualTo(tilted));
  plane.failRestore = true;
  // After a failed restore the object stays active and keeps the saved plane, so the second
  // attempt can still put it back.
  EXPECT_EQ(plane.restore(), Kymo::eNotApplicable);
  EXPECT_TRUE(plane.isActive());
  plane.failRestore = false;
  EXPECT_EQ(plane.restore(), Kymo::eOk);
  EXPECT_FALSE(plane.isActive());
  // What comes back is the plane that was current before the activation, not the one the object
  // was made with.
  EXPECT_TRUE(plane.current.isEqualTo(KyGePlane{}));
}

} // namespace
