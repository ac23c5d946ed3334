// QorGripTypedConstraintsTest.cpp - typed values building the polar, the
// two-line and the space constraints step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "QorEditDimension.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorGripTypedConstraints.h"
#include "QorStreamKymo.h"

namespace {

// Feeds typed values to three grip constraints and checks where a raw point may then go, what gets
// drawn and which offset a typed value yields. The placing tests are tables run through one
// helper, which calls setPart for each step and then constrains a raw point. The offset tests
// connect a dimension to a setter and the setter to a switch over the constraint, because
// offsetForValue is handed only the setter and has to learn the typed part from that wiring. The
// drawing tests drag the grip first and then compare recorded lines and their colours.
const KyGeVector3d kTX = KyGeVector3d::kXAxis, kTY = KyGeVector3d::kYAxis,
                   kTZ = KyGeVector3d::kZAxis;

/// One typed value: the mode and the offset of the new grip position from B.
struct QorTypedStep {
  int mode;
  KyGeVector3d offset;
  // What setPart must answer. After a refused step the constraint has to behave as if the step had
  // never been typed, which the refusal cases show by letting the raw point through.
  Kymo::ErrorStatus status = Kymo::eOk;
};

/// Typed steps, then where a raw point is allowed to go.
struct QorTypedCase {
  const char* name;
  std::vector<QorTypedStep> steps;
  KyGePoint3d raw;
  KyGePoint3d allowed;
  // What constrainPoint must answer; the allowed point is compared only when this is eOk.
  Kymo::ErrorStatus status = Kymo::eOk;
};

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique in
// its suite, so the case names are written as single words.
std::string typedCaseName(const ::testing::TestParamInfo<QorTypedCase>& info)
{
  return info.param.name;
}

// Plays the steps in the order listed, which matters because a later value can move a part placed
// by an earlier one.
void runTypedCase(QorGripConstraint& constraint, const QorTypedCase& c)
{
  for (const QorTypedStep& step : c.steps)
    ASSERT_EQ(constraint.setPart(step.mode, step.offset), step.status);
  constraint.setInputPoint(c.raw);
  // A point no case expects, so a constrainPoint that reports success without writing its result
  // is caught.
  KyGePoint3d point(-99, -99, -99);
  ASSERT_EQ(constraint.constrainPoint(point), c.status);
  if (c.status == Kymo::eOk) {
    EXPECT_TRUE(point.isEqualTo(c.allowed, KyGeTol(1e-9, 1e-9)))
        << point.x << "," << point.y << "," << point.z;
  }
}

// Polar about the origin in the XY plane; the grip stands at (4, 0, 0).
const QorTypedCase kPolarCases[] = {
    {"nothingTypedKeepsThePlane", {}, {1, 2, 5}, {1, 2, 0}},
    {"typedDirectionGivesTheLine", {{1, {-4, 4, 0}}}, {3, 7, 2}, {0, 7, 0}},
    {"typedRadiusGivesTheCircle", {{0, {1, 0, 0}}}, {0, 10, 0}, {0, 5, 0}},
    {"bothMeetOnTheDirectionsSide", {{1, {-4, 4, 0}}, {0, {-4, 3, 0}}}, {0, -9, 0}, {0, 3, 0}},
    {"directionTypedAfterTheRadius", {{0, {1, 0, 0}}, {1, {-4, -5, 0}}}, {9, 9, 0}, {0, -5, 0}},
    {"radiusTypedAfterTheDirectionTurnsItsLine",
     {{1, {-4, 4, 0}}, {0, {-1, 3, 0}}},
     {9, 9, 0},
     {3, 3, 0}},
    {"zeroDirectionIsDegenerate",
     {{1, {-4, 0, 0}, Kymo::eDegenerateGeometry}},
     {3, 7, 0},
     {3, 7, 0}},
    {"directionAlongTheNormalIsRefused",
     {{1, {-4, 0, 3}, Kymo::eInvalidInput}},
     {3, 7, 0},
     {3, 7, 0}},
    {"zeroRadiusIsRefused", {{0, {-4, 0, 0}, Kymo::eInvalidInput}}, {3, 7, 0}, {3, 7, 0}},
    {"unknownModeIsRefused", {{2, {1, 0, 0}, Kymo::eInvalidInput}}, {3, 7, 0}, {3, 7, 0}},
};

// Mode 1 types the direction and mode 0 the radius, both read from the typed position as seen from
// the origin. In bothMeetOnTheDirectionsSide (-4, 4, 0) from (4, 0, 0) gives (0, 4, 0), a line
// along y, and (-4, 3, 0) gives (0, 3, 0), a radius of 3. They meet at (0, 3, 0) although the raw
// point (0, -9, 0) is on the other side.
class QorGripPolarConstraint : public ::testing::TestWithParam<QorTypedCase> {};

TEST_P(QorGripPolarConstraint, TypedValuesPlaceTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  // A radius typed second also resets the bearing: in radiusTypedAfterTheDirectionTurnsItsLine
  // (-1, 3, 0) leads to (3, 3, 0), so the line turns from the y axis to the diagonal and the grip
  // stays at (3, 3, 0).
  runTypedCase(polar, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGripPolarConstraint, ::testing::ValuesIn(kPolarCases),
                         typedCaseName);

TEST(QorGripPolarConstraint, ADragStartForgetsWhatWasTyped)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  polar.setPart(1, {-4, 4, 0});
  // One typed part is not enough; the constraint is complete once it has both the line and the
  // circle.
  EXPECT_FALSE(polar.isComplete());
  polar.setPart(0, {-4, 3, 0});
  EXPECT_TRUE(polar.isComplete());
  // Status 0 is the drag start. It drops both parts, so the raw point below is only brought into
  // the plane, from (1, 2, 5) to (1, 2, 0).
  polar.gripOpStatus(0);
  EXPECT_FALSE(polar.hasLine() || polar.hasCircle());
  polar.setInputPoint({1, 2, 5});
  KyGePoint3d point;
  ASSERT_EQ(polar.constrainPoint(point), Kymo::eOk);
  EXPECT_EQ(point, KyGePoint3d(1, 2, 0));
}

// Lines along X and Y in the XY plane through the grip at (1, 1, 0).
const QorTypedCase kTwoLineCases[] = {
    {"nothingTypedKeepsThePlane", {}, {5, 5, 5}, {5, 5, 0}},
    {"firstLineOnly", {{1, {0, 2, 0}}}, {5, 7, 0}, {5, 3, 0}},
    {"secondLineOnly", {{0, {3, 0, 0}}}, {5, 7, 0}, {4, 7, 0}},
    {"bothMeet", {{1, {0, 2, 0}}, {0, {3, 2, 0}}}, {9, 9, 9}, {4, 3, 0}},
    // The second line's value places the first line again through the same point.
    {"secondLineTypedMovesTheFirstToo", {{1, {0, 2, 0}}, {0, {3, 5, 0}}}, {9, 9, 9}, {4, 6, 0}},
    {"unknownModeIsRefused", {{2, {3, 0, 0}, Kymo::eInvalidInput}}, {5, 5, 0}, {5, 5, 0}},
};

// Mode 1 places the first line, which runs along X, and mode 0 the second, along Y. From (1, 1, 0)
// the offset (0, 2, 0) puts the first at y = 3 and (3, 2, 0) puts the second at x = 4, so they
// meet at (4, 3, 0). Typing (3, 5, 0) for the second also lifts the first to y = 6, giving (4, 6,
// 0).
class QorGripTwoLineConstraint : public ::testing::TestWithParam<QorTypedCase> {};

TEST_P(QorGripTwoLineConstraint, TypedValuesPlaceTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 0});
  QorGripConstrainToPlaneLineLine lines(&grip, kTX, kTY, kTZ);
  runTypedCase(lines, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGripTwoLineConstraint, ::testing::ValuesIn(kTwoLineCases),
                         typedCaseName);

TEST(QorGripTwoLineConstraint, DegenerateDirectionsAreRefused)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 0});
  // Two different failures: a line with no direction at all is degenerate geometry, while a
  // direction along the plane's normal cannot lie in the plane and is invalid input.
  QorGripConstrainToPlaneLineLine zero(&grip, KyGeVector3d(), kTY, kTZ);
  EXPECT_EQ(zero.setPart(1, {0, 2, 0}), Kymo::eDegenerateGeometry);
  QorGripConstrainToPlaneLineLine alongNormal(&grip, kTX, kTZ, kTZ);
  EXPECT_EQ(alongNormal.setPart(0, {0, 2, 0}), Kymo::eInvalidInput);
  EXPECT_FALSE(alongNormal.isComplete());
}

TEST(QorGripTwoLineConstraint, ParallelLinesDoNotMeet)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 0});
  // Both lines run along X, so there is no single point where they cross. setPart accepts each of
  // them; the failure comes only when constrainPoint has to find the meeting point.
  QorGripConstrainToPlaneLineLine lines(&grip, kTX, kTX, kTZ);
  ASSERT_EQ(lines.setPart(1, {0, 2, 0}), Kymo::eOk);
  ASSERT_EQ(lines.setPart(0, {0, 5, 0}), Kymo::eOk);
  KyGePoint3d point;
  EXPECT_EQ(lines.constrainPoint(point), Kymo::eInvalidInput);
}

// Axes X, Y, Z; the grip at (1, 1, 1). Mode k types along axis k + 1.
const QorTypedCase kSpaceCases[] = {
    {"nothingTypedMovesFreely", {}, {5, 6, 7}, {5, 6, 7}},
    {"firstValueMakesAPlaneAcrossItsAxis", {{2, {0, 0, 2}}}, {5, 6, 7}, {5, 6, 3}},
    {"nextAxisMakesALine", {{2, {0, 0, 2}}, {0, {3, 0, 2}}}, {5, 6, 7}, {4, 6, 3}},
    {"thirdAxisFixesThePoint",
     {{2, {0, 0, 2}}, {0, {3, 0, 2}}, {1, {3, 4, 2}}},
     {9, 9, 9},
     {4, 5, 3}},
    {"planeRetypedKeepsItsLine",
     {{2, {0, 0, 2}}, {0, {3, 0, 2}}, {2, {3, 0, 5}}},
     {5, 6, 7},
     {4, 6, 6}},
    {"axesTypedInTheOtherOrderGiveTheSamePoint",
     {{2, {0, 0, 2}}, {1, {0, 4, 2}}, {0, {3, 4, 2}}},
     {9, 9, 9},
     {4, 5, 3}},
    {"planeRetypedKeepsBothLines",
     {{2, {0, 0, 2}}, {1, {0, 4, 2}}, {0, {3, 4, 2}}, {2, {3, 4, 6}}},
     {9, 9, 9},
     {4, 5, 7}},
    // A plane across X: its lines run along Y and Z, placed by the others.
    {"planeAcrossXFirst", {{0, {2, 0, 0}}, {1, {2, 4, 0}}, {2, {2, 4, 3}}}, {9, 9, 9}, {3, 5, 4}},
    {"planeAcrossYFirst", {{1, {0, 2, 0}}, {2, {0, 2, 3}}, {0, {4, 2, 3}}}, {9, 9, 9}, {5, 3, 4}},
    {"unknownModeIsRefused", {{3, {1, 0, 0}, Kymo::eInvalidInput}}, {5, 6, 7}, {5, 6, 7}},
};

// The first typed value makes a plane across its axis and the others place lines in that plane;
// each offset also carries the values typed before it. In thirdAxisFixesThePoint, starting from
// (1, 1, 1), z typed as 2 gives the plane z = 3, then x typed as 3 gives x = 4 and y typed as 4
// gives y = 5, so every raw point ends at (4, 5, 3).
class QorGripSpaceConstraint : public ::testing::TestWithParam<QorTypedCase> {};

TEST_P(QorGripSpaceConstraint, TypedValuesPlaceTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 1});
  QorGripConstrainToSpacePlaneLineLine space(&grip, kTX, kTY, kTZ);
  // In planeRetypedKeepsItsLine the plane moves from z = 3 to z = 6 while x stays at 4, so the raw
  // y of 6 is still free and the result is (4, 6, 6).
  runTypedCase(space, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGripSpaceConstraint, ::testing::ValuesIn(kSpaceCases),
                         typedCaseName);

TEST(QorGripSpaceConstraint, LinesRecordTheAxesTheyRunAlongAndTheDragStartKeepsThePlaneAxis)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 1});
  QorGripConstrainToSpacePlaneLineLine space(&grip, kTX, kTY, kTZ);
  space.setPart(2, {0, 0, 2});
  space.setPart(0, {3, 0, 2});
  space.setPart(1, {3, 4, 2});
  // Axes are numbered from 1, so mode 2 gives plane axis 3. A line is recorded by the axis it runs
  // along, not by the one whose value placed it: x typed through mode 0 places the line running
  // along Y, axis 2.
  EXPECT_EQ(space.planeAxis(), 3);
  EXPECT_EQ(space.firstLineAxis(), 1);
  EXPECT_EQ(space.secondLineAxis(), 2);
  QorGripConstrainToSpacePlaneLineLine acrossX(&grip, kTX, kTY, kTZ);
  acrossX.setPart(0, {2, 0, 0});
  acrossX.setPart(1, {2, 4, 0});
  acrossX.setPart(2, {2, 4, 3});
  EXPECT_EQ(acrossX.planeAxis(), 1);
  EXPECT_EQ(acrossX.firstLineAxis(), 2);
  EXPECT_EQ(acrossX.secondLineAxis(), 3);
  space.gripOpStatus(0);
  EXPECT_FALSE(space.hasPlane() || space.hasFirstLine() || space.hasSecondLine());
  // The axis outlives the plane, so a value of 3 here does not mean a plane exists; hasPlane
  // answers that.
  EXPECT_EQ(space.planeAxis(), 3);
  space.setInputPoint({5, 6, 7});
  KyGePoint3d point;
  ASSERT_EQ(space.constrainPoint(point), Kymo::eOk);
  EXPECT_EQ(point, KyGePoint3d(5, 6, 7));
}

/// An editable dimension whose typed value means an offset along X.
class QorTypedTestDimension : public QorEditDimension {
public:
  KyGeVector3d offsetForValue(double value) override { return KyGeVector3d(value, 0, 0); }
  // These only complete the base interface; the tests take nothing but the offset from this
  // dimension.
  void setPoint(const KyGePoint3d&) override {}
  void appendDimData(KyDbDimDataPtrArray&) override {}
  KyDbDimData* createDimData() override { return nullptr; }
};

/// A setter wired to a switch over the constraint, at the part given.
struct QorTypedSetter {
  // The part number passed to addSetter ties the setter to a mode of the constraint. The wiring
  // uses the addresses of this object's own members, so it should stay where it was built and not
  // be copied.
  QorTypedSetter(QorGrip* grip, QorGripConstraint* constraint, int part)
      : sw(grip, constraint), setter(grip)
  {
    sw.addSetter(part, &setter);
    setter.setEditDimension(&dimension);
  }
  QorGripDynamicConstraintSwitch sw;
  QorGripDimSetValue setter;
  QorTypedTestDimension dimension;
};

TEST(QorGripPolarConstraint, ATypedRadiusKeepsTheDirectionDraggedSoFar)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  QorTypedSetter radius(&grip, &polar, 0);
  KyGeVector3d offset;
  // Dragged a quarter turn to (0, 4, 0): the radius's offset turns with it.
  ASSERT_TRUE(polar.offsetForValue(&radius.setter, 2.0, {-4, 4, 0}, offset));
  // The result is measured from the dragged point, not from the start: (0, 4, 0) plus (0, 2, 0) is
  // (0, 6, 0), the same radius of 6 that the dimension's (2, 0, 0) gives from (4, 0, 0).
  EXPECT_EQ(offset, KyGeVector3d(0, 2, 0));
  ASSERT_TRUE(polar.offsetForValue(&radius.setter, 2.0, KyGeVector3d(), offset));
  EXPECT_EQ(offset, KyGeVector3d(2, 0, 0));
}

TEST(QorGripPolarConstraint, ATypedDirectionKeepsTheRadiusDraggedSoFar)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  QorTypedSetter direction(&grip, &polar, 1);
  KyGeVector3d offset;
  // The dimension's offset (-4, 0, 0) from B points at O: half a turn.
  ASSERT_TRUE(polar.offsetForValue(&direction.setter, -8.0, {2, 0, 0}, offset));
  // The typed -8 puts the grip at (-4, 0, 0), on the opposite bearing. The drag had reached (6, 0,
  // 0), and keeping its radius there means (-6, 0, 0), which is -12 from the dragged point.
  EXPECT_TRUE(offset.isEqualTo({-12, 0, 0})) << offset.x << "," << offset.y;
  // A direction setter yields no offset while nothing has been dragged, whereas the radius setter
  // in the test above falls back on the dimension's own offset.
  EXPECT_FALSE(polar.offsetForValue(&direction.setter, -8.0, KyGeVector3d(), offset));
}

/// An editable dimension whose typed value gives a fixed offset.
class QorTypedFixedDimension : public QorTypedTestDimension {
public:
  explicit QorTypedFixedDimension(const KyGeVector3d& offset) : mOffset(offset) {}
  KyGeVector3d offsetForValue(double) override { return mOffset; }

private:
  KyGeVector3d mOffset;
};

// A direction a quarter turn on from B (counter-clockwise about the normal)
// turns the dragged point the same way, never back.
TEST(QorGripPolarConstraint, ATypedDirectionTurnsTheDraggedPointItsWay)
{
  const struct {
    const char* name;
    // The typed offset starts from (4, 0, 0) and the wanted one from the dragged point (6, 0, 0).
    // Typed (-4, 4, 0) points to (0, 4, 0), so radius 6 on that bearing is (0, 6, 0), and
    // subtracting (6, 0, 0) leaves (-6, 6, 0).
    KyGeVector3d typed, want;
  } cases[] = {
      {"aQuarterTurnOn", {-4, 4, 0}, {-6, 6, 0}},
      {"aQuarterTurnBack", {-4, -4, 0}, {-6, -6, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGrip grip;
    grip.setGripPoint({4, 0, 0});
    QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
    QorTypedSetter direction(&grip, &polar, 1);
    QorTypedFixedDimension dimension(c.typed);
    // Takes the place of the dimension the helper attached, whose offsets run along X only.
    direction.setter.setEditDimension(&dimension);
    KyGeVector3d offset;
    // Dragged out to (6, 0, 0): the radius 6 is kept on the typed bearing.
    ASSERT_TRUE(polar.offsetForValue(&direction.setter, 1.0, {2, 0, 0}, offset));
    EXPECT_TRUE(offset.isEqualTo(c.want)) << offset.x << "," << offset.y;
  }
}

TEST(QorGripPolarConstraint, ASetterOfAnotherConstraintGetsNoOffset)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  QorGripConstrainToPlaneLineCircle other(&grip, KyGePoint3d::kOrigin, kTZ);
  QorTypedSetter radius(&grip, &other, 0);
  // Starts out non-zero to prove that a refused call clears the result and does not leave the
  // caller's old value in it.
  KyGeVector3d offset(9, 9, 9);
  EXPECT_FALSE(polar.offsetForValue(&radius.setter, 2.0, {-4, 4, 0}, offset));
  EXPECT_TRUE(offset.isZeroLength());
}

TEST(QorGripTwoLineConstraint, ATypedValueTakesTheDimensionsOffset)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 0});
  QorGripConstrainToPlaneLineLine lines(&grip, kTX, kTY, kTZ);
  QorTypedSetter second(&grip, &lines, 0);
  KyGeVector3d offset;
  ASSERT_TRUE(lines.offsetForValue(&second.setter, 3.0, KyGeVector3d(), offset));
  EXPECT_EQ(offset, KyGeVector3d(3, 0, 0));
  QorTypedSetter unknown(&grip, &lines, 5);
  // Part 5 is no mode of this constraint. The offset still holds (3, 0, 0) from the call above, so
  // the zero check shows that it was cleared.
  EXPECT_FALSE(lines.offsetForValue(&unknown.setter, 3.0, KyGeVector3d(), offset));
  EXPECT_TRUE(offset.isZeroLength());
}

/// Keeps every line drawn with its colour, and counts the arcs.
class QorTypedRecorder : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    // The colour is read as the line arrives, because the stream's current colour may change
    // before the test looks.
    lines.push_back({from, to, currentColorIndex()});
  }
  void circArcPrimitive(const KyGeCircArc3d&) override { ++arcs; }
  // The order of the ends counts: a line recorded from the grip to the cursor does not match one
  // asked for from the cursor to the grip.
  bool drew(const KyGePoint3d& from, const KyGePoint3d& to, std::uint16_t color) const
  {
    for (const auto& line : lines)
      if (line.from == from && line.to == to && line.color == color)
        return true;
    return false;
  }
  struct Line {
    KyGePoint3d from, to;
    std::uint16_t color;
  };
  std::vector<Line> lines;
  int arcs = 0;
};

// Must come before draw: the constraint keeps the raw point as the cursor's place, and the lines
// lead from there to the dragged point set here.
void typedDragTo(QorGrip& grip, QorGripConstraint& constraint, const KyGePoint3d& raw)
{
  constraint.setInputPoint(raw);
  KyGePoint3d point;
  ASSERT_EQ(constraint.constrainPoint(point), Kymo::eOk);
  grip.setDraggedPoint(point);
}

TEST(QorGripPolarConstraint, DrawsTheSweepAboutTheBasePointAndTheRadialLine)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  typedDragTo(grip, polar, {0, 2, 5});
  QorTypedRecorder stream;
  polar.draw(&stream);
  // The raw point (0, 2, 5) is 5 above the plane, so the first line drops from it to (0, 2, 0).
  EXPECT_TRUE(stream.drew({0, 2, 5}, {0, 2, 0}, 253));
  EXPECT_EQ(stream.arcs, 1);
  // Q is nearer O than B: the radial line runs from Q out to B's radius.
  EXPECT_TRUE(stream.drew({0, 2, 0}, {0, 4, 0}, 253));
}

TEST(QorGripPolarConstraint, ADirectionThroughTheGripOnTheBasePointIsHighlighted)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  ASSERT_EQ(polar.setPart(1, {-4, 4, 0}), Kymo::eOk);
  // The typed direction is the y axis, so (3, 0, 0) is brought to x = 0 and the grip lands on the
  // base point itself. There the line from the cursor is drawn in colour 1 instead of 253.
  typedDragTo(grip, polar, {3, 0, 0});
  QorTypedRecorder stream;
  polar.draw(&stream);
  EXPECT_TRUE(stream.drew({3, 0, 0}, KyGePoint3d::kOrigin, 1));
}

TEST(QorGripTwoLineConstraint, DrawsFromTheCursorOntoThePlaneAndToTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 0});
  QorGripConstrainToPlaneLineLine lines(&grip, kTX, kTY, kTZ);
  ASSERT_EQ(lines.setPart(1, {0, 2, 0}), Kymo::eOk);
  typedDragTo(grip, lines, {5, 7, 4});
  QorTypedRecorder stream;
  lines.draw(&stream);
  // The typed line is at y = 3. The trace first drops from the cursor into the plane, (5, 7, 4) to
  // (5, 7, 0), and then crosses to the grip on that line at (5, 3, 0).
  EXPECT_TRUE(stream.drew({5, 7, 4}, {5, 7, 0}, 253));
  EXPECT_TRUE(stream.drew({5, 7, 0}, {5, 3, 0}, 253));
  lines.gripOpStatus(0);
  EXPECT_FALSE(lines.isComplete());
  typedDragTo(grip, lines, {5, 7, 4});
  EXPECT_EQ(grip.currentPoint(), KyGePoint3d(5, 7, 0)) << "the typed line was forgotten";
}

TEST(QorGripSpaceConstraint, DrawsFromTheCursorAcrossToTheSecondLineAndToTheGrip)
{
  QorGrip grip;
  grip.setGripPoint({1, 1, 1});
  QorGripConstrainToSpacePlaneLineLine space(&grip, kTX, kTY, kTZ);
  space.setPart(2, {0, 0, 2});
  space.setPart(0, {3, 0, 2});
  space.setPart(1, {3, 4, 2});
  typedDragTo(grip, space, {9, 9, 9});
  QorTypedRecorder stream;
  space.draw(&stream);
  // The typed values give z = 3, x = 4 and y = 5. Each leg settles one coordinate in that order,
  // so the three lines join up from the cursor to the grip.
  EXPECT_TRUE(stream.drew({9, 9, 9}, {9, 9, 3}, 253));
  EXPECT_TRUE(stream.drew({9, 9, 3}, {4, 9, 3}, 253));
  EXPECT_TRUE(stream.drew({4, 9, 3}, {4, 5, 3}, 253));
}

TEST(QorGripPolarConstraint, ATypedRadiusAloneIsNeverHighlighted)
{
  QorGrip grip;
  grip.setGripPoint({4, 0, 0});
  QorGripConstrainToPlaneLineCircle polar(&grip, KyGePoint3d::kOrigin, kTZ);
  ASSERT_EQ(polar.setPart(0, {1, 0, 0}), Kymo::eOk);
  typedDragTo(grip, polar, {0, 9, 2});
  QorTypedRecorder stream;
  polar.draw(&stream);
  // The typed radius is 4 + 1 = 5, so the grip sits at (0, 5, 0). Both legs must keep colour 253,
  // since a circle without a typed direction does not bring in colour 1.
  EXPECT_TRUE(stream.drew({0, 9, 2}, {0, 9, 0}, 253));
  EXPECT_TRUE(stream.drew({0, 9, 0}, {0, 5, 0}, 253));
}

} // namespace
