// KyDbGripDataTest.cpp - grip records, dimension records and the grips of
// the host's entities.
#include "KyDbGripData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"

namespace {

// Checks how entities are edited by their points: grips, which reshape or move them, and stretch
// points, which let some points move while others stay. The tests follow one path: build an
// entity, read its points, move some by index and an offset, then compare the result. An index
// means a place in the list just read, and grips and stretch points number the same entity
// differently. Refused edits are checked too. The first two tests cover only the grip and
// dimension records.
void expectPoints(const std::vector<KyGePoint3d>& actual, const std::vector<KyGePoint3d>& expected)
{
  // Must stop here on a mismatch, since the loop indexes both vectors by the size of one. It ends
  // only this helper; the calling test runs on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_TRUE(actual[i].isEqualTo(expected[i]))
        << i << ": " << actual[i].x << "," << actual[i].y << "," << actual[i].z;
}

TEST(KyDbGripDataTest, RecordKeepsACopyOfTheAlternateBasePoint)
{
  KyGePoint3d base(1, 2, 3);
  int appData = 0;
  KyDbGripData grip({4, 5, 6}, &appData, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, KyDbGrip::kDisableRubberBandLine, &base);
  // Changing the caller's point after construction shows that the record holds its own copy and no
  // pointer to this local.
  base = {0, 0, 0};
  ASSERT_NE(grip.alternateBasePoint(), nullptr);
  EXPECT_TRUE(grip.alternateBasePoint()->isEqualTo({1, 2, 3}));
  EXPECT_EQ(grip.appData(), &appData);
  EXPECT_EQ(grip.flags(), 2u);
  grip.setAlternateBasePoint(nullptr);
  EXPECT_EQ(grip.alternateBasePoint(), nullptr);
}

TEST(KyDbGripDataTest, TypedDimensionValuesReachOnlyEditableDimensions)
{
  // Static, so that the lambda can write to it without a capture and still convert to a plain
  // function pointer.
  static double received = 0.0;
  auto setter = [](KyDbDimData*, KyDbEntity*, double value, const KyGeVector3d& offset) {
    received = value;
    return offset * 2.0;
  };
  KyDbDimData dim(nullptr, {}, KyDbDimData::kDimHideIfValueIsZero, nullptr, setter);
  // Without kDimEditable the setter isn't called: the answer is a zero vector and received keeps
  // its 0.0.
  EXPECT_TRUE(dim.setValue(nullptr, 5.0, {1, 0, 0}).isZeroLength());
  EXPECT_EQ(received, 0.0);
  // Replaces the whole set of flags instead of adding to it, which is why hideIfValueIsZero() is
  // false at the end.
  dim.setBitFlags(KyDbDimData::kDimEditable | KyDbDimData::kDimFocal);
  EXPECT_TRUE(dim.setValue(nullptr, 5.0, {1, 0, 0}).isEqualTo({2, 0, 0}));
  EXPECT_EQ(received, 5.0);
  EXPECT_TRUE(dim.isFocal());
  EXPECT_FALSE(dim.hideIfValueIsZero());
}

TEST(KyDbGripDataTest, LineGripsMoveAnEndOrTheWholeLine)
{
  struct Case {
    std::vector<int> indices;
    KyGePoint3d start, end;
  };
  // A line's grips are 0 the start, 1 the middle and 2 the end. The middle carries both ends, so
  // {1} and {0, 2} give the same line.
  const Case cases[] = {{{0}, {1, 1, 0}, {10, 0, 0}},
                        {{2}, {0, 0, 0}, {11, 1, 0}},
                        {{1}, {1, 1, 0}, {11, 1, 0}},
                        {{0, 2}, {1, 1, 0}, {11, 1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.indices.size());
    KyDbLine line({0, 0, 0}, {10, 0, 0});
    std::vector<KyGePoint3d> points;
    ASSERT_EQ(kydbGetGripPoints(line, points), Kymo::eOk);
    expectPoints(points, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    ASSERT_EQ(kydbMoveGripPointsAt(line, c.indices, {1, 1, 0}), Kymo::eOk);
    EXPECT_TRUE(line.startPoint().isEqualTo(c.start));
    EXPECT_TRUE(line.endPoint().isEqualTo(c.end));
  }
}

TEST(KyDbGripDataTest, BadIndicesMoveNothing)
{
  KyDbLine line({0, 0, 0}, {10, 0, 0});
  // Index 0 is valid and 3 is one past the last grip. One bad index refuses the whole call, so the
  // start must not have moved by the time 3 is found.
  EXPECT_EQ(kydbMoveGripPointsAt(line, {0, 3}, {1, 0, 0}), Kymo::eInvalidIndex);
  EXPECT_EQ(kydbMoveGripPointsAt(line, {-1}, {1, 0, 0}), Kymo::eInvalidIndex);
  EXPECT_TRUE(line.startPoint().isEqualTo({0, 0, 0}));
  KyDbText text;
  std::vector<KyGePoint3d> points;
  EXPECT_EQ(kydbGetStretchPoints(text, points), Kymo::eOk);
  EXPECT_EQ(points.size(), 1u);
}

TEST(KyDbGripDataTest, CircleQuadrantsSetTheRadiusAndArcsFollowTheirEnds)
{
  KyDbCircle circle({0, 0, 0}, {0, 0, 1}, 2.0);
  KyDbGripDataArray grips;
  ASSERT_EQ(kydbGetGripPoints(circle, grips, 0.1, 5, {0, 0, 1}, 0), Kymo::eOk);
  ASSERT_EQ(grips.size(), 5u);
  EXPECT_TRUE(grips[1]->gripPoint().isEqualTo({2, 0, 0}));
  // A grip's appData carries its index as a pointer-sized number, not an address to follow.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grips[4]->appData()), 4u);
  // Grip 0 is the centre and 1 to 4 are the quadrants. Quadrant 2 goes from (0,2,0) to (0,3,0),
  // and its distance from the centre becomes the radius.
  ASSERT_EQ(kydbMoveGripPointsAt(circle, {2}, {0, 1, 0}), Kymo::eOk);
  EXPECT_DOUBLE_EQ(circle.radius(), 3.0);

  KyDbArc arc({0, 0, 0}, {0, 0, 1}, 1.0, 0.0, std::numbers::pi);
  std::vector<KyGePoint3d> points;
  kydbGetGripPoints(arc, points);
  // An arc's grips are its start, middle, end and centre, in that order.
  expectPoints(points, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}});
  // Dragging the middle up by 1 makes the arc through (1,0), (0,2), (-1,0).
  ASSERT_EQ(kydbMoveGripPointsAt(arc, {1}, {0, 1, 0}), Kymo::eOk);
  kydbGetGripPoints(arc, points);
  // With the centre at (0,k), 1 + k² = (2 - k)² gives k = 0.75, so the radius is 2 - 0.75 = 1.25.
  EXPECT_NEAR(arc.radius(), 1.25, 1e-9);
  EXPECT_TRUE(points[0].isEqualTo({1, 0, 0}));
  EXPECT_TRUE(points[1].isEqualTo({0, 2, 0}));
  EXPECT_TRUE(points[2].isEqualTo({-1, 0, 0}));
  // Dragging an end onto the line of the others leaves no arc: refused.
  EXPECT_EQ(kydbMoveGripPointsAt(arc, {1}, {0, -2, 0}), Kymo::eInvalidInput);
}

/// One entity, the stretch points a crossing takes, the offset, and where its stretch points end.
struct StretchCase {
  const char* name;
  // A factory, because test parameters are copied and a unique_ptr can't be; it also gives the
  // test a fresh entity to change.
  std::function<std::unique_ptr<KyDbEntity>()> make;
  std::vector<int> indices;
  KyGeVector3d offset;
  // Complete lists in index order, so points that should stay put are checked as well.
  std::vector<KyGePoint3d> before, after;
};

class KyDbStretchTest : public ::testing::TestWithParam<StretchCase> {};

std::unique_ptr<KyDbEntity> openPolyline()
{
  auto polyline = std::make_unique<KyDbPolyline>();
  polyline->addVertexAt(0, {0, 0});
  // The bulge belongs to the segment that starts at this vertex: 1.0 makes a half circle from
  // (10,0) to (10,10). It adds no stretch point, so the polyline has three, its vertices.
  polyline->addVertexAt(1, {10, 0}, 1.0);
  polyline->addVertexAt(2, {10, 10});
  return polyline;
}

TEST_P(KyDbStretchTest, TheTakenPointsMoveAndTheOthersStay)
{
  const StretchCase& c = GetParam();
  const auto entity = c.make();
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(kydbGetStretchPoints(*entity, points), Kymo::eOk);
  // Checked before the move, as the case's indices mean nothing unless the points are in this
  // order.
  expectPoints(points, c.before);
  ASSERT_EQ(kydbMoveStretchPointsAt(*entity, c.indices, c.offset), Kymo::eOk);
  // Reads into the same vector, which relies on the call replacing the old contents and not
  // appending to them.
  ASSERT_EQ(kydbGetStretchPoints(*entity, points), Kymo::eOk);
  expectPoints(points, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    HostEntities, KyDbStretchTest,
    ::testing::Values(
        StretchCase{
            "LineEndOnly",
            [] { return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)); },
            {1},
            {2, 3, 0},
            {{0, 0, 0}, {10, 0, 0}},
            {{0, 0, 0}, {12, 3, 0}}},
        StretchCase{
            "LineStartOnly",
            [] { return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)); },
            {0},
            {-1, 2, 0},
            {{0, 0, 0}, {10, 0, 0}},
            {{-1, 2, 0}, {10, 0, 0}}},
        StretchCase{
            "LineBothEnds",
            [] { return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)); },
            {0, 1},
            {1, 1, 0},
            {{0, 0, 0}, {10, 0, 0}},
            {{1, 1, 0}, {11, 1, 0}}},
        StretchCase{"CircleByItsCentre",
                    [] {
                      return std::make_unique<KyDbCircle>(KyGePoint3d(5, 5, 0),
                                                          KyGeVector3d::kZAxis, 2.0);
                    },
                    {0},
                    {1, 0, 0},
                    {{5, 5, 0}},
                    {{6, 5, 0}}},
        // A half circle stays a half circle: the chord of 2 grows to 4, so the radius to 2.
        StretchCase{"ArcKeepsItsSweep",
                    [] {
                      // An arc's stretch points are its two ends alone. Index 1 is therefore the
                      // end at (-1,0,0), whereas among its grips 1 is the middle.
                      return std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis,
                                                       1.0, 0.0, std::numbers::pi);
                    },
                    {1},
                    {-2, 0, 0},
                    {{1, 0, 0}, {-1, 0, 0}},
                    {{1, 0, 0}, {-3, 0, 0}}},
        StretchCase{"PolylineVertex",
                    openPolyline,
                    {2},
                    {0, 5, 0},
                    {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
                    {{0, 0, 0}, {10, 0, 0}, {10, 15, 0}}},
        StretchCase{"PolylineWhole",
                    openPolyline,
                    {0, 1, 2},
                    {1, 0, 0},
                    {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
                    {{1, 0, 0}, {11, 0, 0}, {11, 10, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

/// A unit arc about the origin from angle 0, one end moved so that the arc
/// doubles about the other end, and the centre it then has (its radius is 2).
struct ArcStretchCase {
  const char* name;
  double sweepDegrees;
  int end; // 0 the start, 1 the end
  KyGeVector3d offset;
  KyGePoint3d centre;
};

class KyDbArcStretchTest : public ::testing::TestWithParam<ArcStretchCase> {};

// The kept sweep and the new chord fix the radius as chord / (2 sin(sweep / 2)), but leave two
// possible centres, one on either side of the chord. For 270 degrees by the start, the ends become
// (2,1) and (0,-1): the chord is 2√2 and the radius 2, and both (0,1) and (2,-1) would fit. Only
// (0,1) keeps the sweep at 270 instead of 90.
TEST_P(KyDbArcStretchTest, TheArcKeepsItsSweepAndTheCentreStaysOnItsSide)
{
  const ArcStretchCase& c = GetParam();
  KyDbArc arc({0, 0, 0}, {0, 0, 1}, 1.0, 0.0, c.sweepDegrees * std::numbers::pi / 180);
  ASSERT_EQ(kydbMoveStretchPointsAt(arc, {c.end}, c.offset), Kymo::eOk);
  EXPECT_TRUE(arc.center().isEqualTo(c.centre))
      << arc.center().x << "," << arc.center().y << "," << arc.center().z;
  EXPECT_NEAR(arc.radius(), 2.0, 1e-9);
}

// The sweeps put the centre on one side of the chord (90), on the chord itself (180) and on the
// other side (270), with either end moved.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, KyDbArcStretchTest,
    ::testing::Values(ArcStretchCase{"QuarterTurnByItsStart", 90, 0, {1, -1, 0}, {0, -1, 0}},
                      ArcStretchCase{"QuarterTurnByItsEnd", 90, 1, {-1, 1, 0}, {-1, 0, 0}},
                      ArcStretchCase{"HalfTurnByItsStart", 180, 0, {2, 0, 0}, {1, 0, 0}},
                      ArcStretchCase{"HalfTurnByItsEnd", 180, 1, {-2, 0, 0}, {-1, 0, 0}},
                      ArcStretchCase{"ThreeQuartersByItsStart", 270, 0, {1, 1, 0}, {0, 1, 0}},
                      ArcStretchCase{"ThreeQuartersByItsEnd", 270, 1, {-1, -1, 0}, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyDbStretchPointsTest, APolylineKeepsItsBulgesAndRefusesABadIndex)
{
  const auto entity = openPolyline();
  // The cast holds because openPolyline() makes a KyDbPolyline; entity stays the owner and must
  // outlive the reference.
  auto& polyline = static_cast<KyDbPolyline&>(*entity);
  ASSERT_EQ(kydbMoveStretchPointsAt(polyline, {1}, {0, -2, 0}), Kymo::eOk);
  double bulge = 0.0;
  polyline.getBulgeAt(1, bulge);
  // The vertex is now at (10,-2), so the chord grows from 10 to 12. An unchanged bulge keeps the
  // segment a half circle, its radius going from 5 to 6.
  EXPECT_DOUBLE_EQ(bulge, 1.0);
  EXPECT_EQ(kydbMoveStretchPointsAt(polyline, {3}, {1, 0, 0}), Kymo::eInvalidIndex);
  KyGePoint3d last;
  polyline.getPointAt(2, last);
  EXPECT_TRUE(last.isEqualTo({10, 10, 0}));
}

TEST(KyDbStretchPointsTest, AnArcWhoseEndsMeetIsRefused)
{
  KyDbArc arc({0, 0, 0}, {0, 0, 1}, 1.0, 0.0, std::numbers::pi);
  // Moves the end from (-1,0,0) onto the start at (1,0,0). A chord of length zero gives no radius
  // for a half turn, so the arc must be left as it was.
  EXPECT_EQ(kydbMoveStretchPointsAt(arc, {1}, {2, 0, 0}), Kymo::eInvalidInput);
  EXPECT_DOUBLE_EQ(arc.radius(), 1.0);
}

TEST(KyDbStretchPointsTest, ALineStretchesByItsEndsWhereItsGripsMoveItWhole)
{
  KyDbLine line({0, 0, 0}, {10, 0, 0});
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(line.getStretchPoints(points), Kymo::eOk);
  EXPECT_EQ(points.size(), 2u);
  // The member function takes the grips' appData, not int indices, so index 1 is passed as a
  // pointer value. Grip 1 is the middle, and both ends rise to y = 1.
  ASSERT_EQ(line.moveGripPointsAt({reinterpret_cast<void*>(std::uintptr_t(1))}, {0, 1, 0}),
            Kymo::eOk);
  EXPECT_TRUE(line.startPoint().isEqualTo({0, 1, 0}));
  // Here 1 is the second stretch point, the line's end: it rises from y = 1 to 2 while the start
  // stays at 1.
  ASSERT_EQ(line.moveStretchPointsAt({1}, {0, 1, 0}), Kymo::eOk);
  EXPECT_TRUE(line.startPoint().isEqualTo({0, 1, 0}));
  EXPECT_TRUE(line.endPoint().isEqualTo({10, 2, 0}));
}

} // namespace
