// QorDbLayoutCurveTest.cpp - layout curves on the drawing's curves: the three
// layout modes, manual edits, node positions and frames, refused curves and
// what a saved drawing keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "KyDb2dPolyline.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbQdfFiler.h"
#include "KyDbSpline.h"
#include "QorDbLayoutCurve.h"
#include "QorGaRecordTestKit.h"
#include "QorLayoutCurveRecords.h"
#include "QorLayoutPlaces.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"

namespace {

// The variable exists only so that the call runs during static initialization, before main starts
// the tests. GoogleTest takes ownership of the environment, so nothing here may delete it.
const auto* const gDbLayoutCurveEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorLayoutTest", QOR_CORE_TEXTS));

// The helpers pass object ids around instead of open objects. Each one opens the layout curve for
// its own scope and closes it on return, so a test can change the object between two calls and
// read fresh values.
class QorLayoutCurveTest : public QorWorkingDrawingTest {
protected:
  // The line starts at the origin and runs along X, so a distance d on it is the point (d, 0, 0).
  // The expected points and distances below rely on that.
  KyDbObjectId addLine(double length)
  {
    return append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(length, 0, 0)));
  }

  /// A layout curve on the curve with the mode, offsets, spacing and node distances.
  KyDbObjectId addLayout(KyDbObjectId curve, QorLayoutMode mode, double start, double end,
                         double spacing, const std::vector<double>& nodes)
  {
    auto layout = std::make_unique<QorDbLayoutCurve>();
    // The curve is set before updateNodes below, because the modes work out their distances from
    // the curve's length.
    EXPECT_EQ(layout->setCurve(curve), Kymo::eOk);
    layout->setLayoutMode(mode);
    layout->setStartOffset(start);
    layout->setEndOffset(end);
    layout->setSpacing(spacing);
    // Nodes get ids counting from 1 in the order they are added, so the ids a case expects show
    // which of the given nodes survived.
    for (const double distance : nodes)
      layout->addNode(distance);
    // The nodes are laid out once before the object joins the drawing. The distances passed in are
    // therefore only a starting state, and a mode may already have replaced them when the id is
    // returned.
    EXPECT_EQ(layout->updateNodes(), Kymo::eOk);
    return append(std::move(layout));
  }

  std::vector<double> distances(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
    std::vector<double> out;
    layout->getNodeDistances(out);
    return out;
  }

  std::vector<std::uint32_t> ids(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
    std::vector<std::uint32_t> out;
    layout->getNodeIds(out);
    return out;
  }

  static void expectNear(const std::vector<double>& got, const std::vector<double>& want)
  {
    // The size check guards the indexing below. A failed ASSERT leaves only this helper, not the
    // test that called it, so the caller carries on with its next check.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 1e-9) << "node " << i;
  }
};

// One row of the mode table. `nodes` holds the distances before the layout, `want` and `wantIds`
// what must be left after it. When spacing evenly, only the number of given nodes matters, not
// their distances.
struct LayoutCase {
  const char* name;
  QorLayoutMode mode;
  double start, end, spacing;
  std::vector<double> nodes;
  std::vector<double> want;
  std::vector<std::uint32_t> wantIds;
};

// Evenly: offsets 1 and 1 on length 10 leave 8, and four nodes make three steps of 8/3, giving 1,
// 11/3, 19/3, 9. A single node goes midway between 1 and 7, at 4. Repeat: from 1 by 3 gives 1, 4,
// 7, as 10 lies past the limit of 9; existing nodes keep their ids, and the tail is dropped or
// extended. Offsets that overlap put the nodes at the start offset, and repeat keeps just one.
// Manual drops 12 but keeps -1 and 10.
const LayoutCase kLayoutCases[] = {
    {"evenlyFourOnTen",
     QorLayoutMode::eSpaceEvenly,
     1,
     1,
     0,
     {0, 0, 0, 0},
     {1, 11.0 / 3, 19.0 / 3, 9},
     {1, 2, 3, 4}},
    {"evenlyOneInTheMiddle", QorLayoutMode::eSpaceEvenly, 1, 3, 0, {7}, {4}, {1}},
    {"evenlyOffsetsBeyondLength",
     QorLayoutMode::eSpaceEvenly,
     6,
     6,
     0,
     {0, 0, 0},
     {6, 6, 6},
     {1, 2, 3}},
    {"repeatThreeFromOne", QorLayoutMode::eRepeat, 1, 1, 3, {}, {1, 4, 7}, {1, 2, 3}},
    {"repeatDropsTheLast", QorLayoutMode::eRepeat, 1, 1, 3, {0, 0, 0, 0}, {1, 4, 7}, {1, 2, 3}},
    {"repeatAppendsNextIds", QorLayoutMode::eRepeat, 1, 1, 3, {5}, {1, 4, 7}, {1, 2, 3}},
    {"repeatOffsetsBeyondLength", QorLayoutMode::eRepeat, 6, 6, 3, {0, 0}, {6}, {1}},
    {"repeatZeroSpacingKeepsNodes", QorLayoutMode::eRepeat, 1, 1, 0, {2, 5}, {2, 5}, {1, 2}},
    {"repeatNegativeSpacingKeepsNodes", QorLayoutMode::eRepeat, 1, 1, -2, {2, 5}, {2, 5}, {1, 2}},
    {"manualDropsNodesBeyondTheEnd",
     QorLayoutMode::eManual,
     0,
     0,
     0,
     {12, -1, 10, 3},
     {-1, 10, 3},
     {2, 3, 4}},
};

// GoogleTest finds this overload by argument lookup and prints the case's name in messages instead
// of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorLayoutCurveModes : public QorLayoutCurveTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(QorLayoutCurveModes, LaysTheNodesOutOnALineOfLengthTen)
{
  const LayoutCase& c = GetParam();
  const KyDbObjectId id = addLayout(addLine(10), c.mode, c.start, c.end, c.spacing, c.nodes);
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    // addLayout has already laid the nodes out once, so this second run also checks that a
    // repeated update changes nothing: repeat, for example, must not append three more nodes.
    EXPECT_EQ(layout->updateNodes(), Kymo::eOk);
  }
  expectNear(distances(id), c.want);
  EXPECT_EQ(ids(id), c.wantIds);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutCurveModes, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorLayoutCurveTest, ARepeatAskingForMillionsOfNodesIsRefusedAndTheNodesKept)
{
  // Spacing 2 without offsets gives nodes at 0, 2, 4, 6, 8 and 10. The end itself counts, which
  // makes the six nodes expected below.
  const KyDbObjectId id = addLayout(addLine(10), QorLayoutMode::eRepeat, 0, 0, 2, {});
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    // On a length of 10 this spacing would ask for about 1e10 nodes. The update has to fail before
    // it touches the existing six.
    layout->setSpacing(1e-9);
    EXPECT_EQ(layout->updateNodes(), Kymo::eInvalidInput);
    EXPECT_EQ(layout->nodeCount(), 6);
  }
}

TEST_F(QorLayoutCurveTest, FourNodesSpacedEvenlyOnACircleStandAtQuarterSteps)
{
  const double r = 2.0;
  const KyDbObjectId circle =
      append(std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, r));
  // On a closed curve four nodes make four steps, not three as on an open line, since a node at
  // the full length would coincide with the first. The circumference is 4 pi, so the step is pi.
  const KyDbObjectId id = addLayout(circle, QorLayoutMode::eSpaceEvenly, 0, 0, 0, {0, 0, 0, 0});
  const double k = 2 * std::numbers::pi * r;
  expectNear(distances(id), {0, k / 4, k / 2, 3 * k / 4});
  KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
  // The spacing was passed in as 0. In this mode the update stores the step it worked out, so the
  // getter reports k / 4.
  EXPECT_NEAR(layout->spacing(), k / 4, 1e-9);
  std::vector<KyGePoint3d> seen;
  for (const std::uint32_t node : ids(id)) {
    KyGePoint3d point;
    ASSERT_EQ(layout->getNodePosition(node, point), Kymo::eOk);
    seen.push_back(point);
  }
  const KyGePoint3d want[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(seen[i].isEqualTo(want[i])) << i;
  // On the circle the frame's Z is the circle's normal and X its tangent.
  KyGeMatrix3d ecs;
  // The second node stands at (0, 2, 0), where the counterclockwise tangent is (-1, 0, 0). Y is Z
  // cross X, which gives (0, -1, 0) and points at the centre.
  ASSERT_EQ(layout->getNodeEcs(ids(id)[1], ecs), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis));
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(y.isEqualTo(KyGeVector3d(0, -1, 0)));
}

TEST_F(QorLayoutCurveTest, ANodeOnALineTakesThePerpendicularOfItsDirection)
{
  // Manual mode keeps the node at -1, so ids 1 and 2 both exist. Node 1 serves for the position
  // before the start, node 2 for the frame.
  const KyDbObjectId id = addLayout(addLine(10), QorLayoutMode::eManual, 0, 0, 0, {-1, 4});
  KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
  KyGeMatrix3d ecs;
  ASSERT_EQ(layout->getNodeEcs(2, ecs), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(4, 0, 0)));
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kXAxis));
  // A straight line has no normal of its own to take Z from. Y is therefore the library's
  // perpendicular of the direction, and Z follows as X cross Y.
  EXPECT_TRUE(y.isEqualTo(KyGeVector3d::kXAxis.perpVector().normal()));
  EXPECT_TRUE(z.isEqualTo(x.crossProduct(y)));
  // A node before the start stands at the start.
  KyGePoint3d point;
  ASSERT_EQ(layout->getNodePosition(1, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 0, 0)));
  // The two queries answer an unknown id with different codes, so callers can't test both for the
  // same one.
  EXPECT_EQ(layout->getNodeEcs(99, ecs), Kymo::eKeyNotFound);
  EXPECT_EQ(layout->getNodePosition(99, point), Kymo::eInvalidInput);
  // The result is a node id, not a position. Node 2 at (4, 0, 0) is about 1.41 away from the
  // point, while node 1, standing at the origin, is about 3.16 away.
  EXPECT_EQ(layout->nearestNode(KyGePoint3d(3, 1, 0)), 2u);
}

TEST_F(QorLayoutCurveTest, MovingNodesTakesThoseWithinTheTolerance)
{
  // The first two distances are 1e-9 and 5e-9 away from 5 and must move. The third is 1e-4 away
  // and must stay, so the tolerance lies between those sizes.
  const KyDbObjectId id = addLayout(addLine(10), QorLayoutMode::eManual, 0, 0, 0,
                                    {5.000000001, 4.999999995, 5.0001, 2});
  KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(layout->moveNodes(5, 6), Kymo::eOk);
  std::vector<double> got;
  layout->getNodeDistances(got);
  // The comparison is exact: moved nodes take the target value itself and are not shifted by the
  // difference, which would leave 6.000000001.
  EXPECT_EQ(got, (std::vector<double>{6, 6, 5.0001, 2}));
  // No node lies near 8, and a move that finds nothing is reported as an error.
  EXPECT_EQ(layout->moveNodes(8, 9), Kymo::eInvalidInput);
  // removeNode takes an id. Id 3 is the node at 5.0001, and removing it again fails because the
  // ids are not closed up.
  EXPECT_EQ(layout->removeNode(3), Kymo::eOk);
  EXPECT_EQ(layout->removeNode(3), Kymo::eInvalidInput);
  // Id 4 still finds its node although that node has moved down to index 2.
  EXPECT_EQ(layout->findNode(4)->distance(), 2.0);
  EXPECT_EQ(layout->findNode(3), nullptr);
}

TEST_F(QorLayoutCurveTest, ANodeSetPastTheEndLandsOnTheEndPoint)
{
  const KyDbObjectId id = addLayout(addLine(10), QorLayoutMode::eManual, 0, 0, 0, {3});
  KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
  // The closest point of the line to (14, 3, 0) is its end (10, 0, 0), so the stored distance
  // becomes 10 and not 14.
  ASSERT_EQ(layout->setNodeFromPoint(layout->nodeAt(0), KyGePoint3d(14, 3, 0)), Kymo::eOk);
  EXPECT_NEAR(layout->nodeDistanceAt(0), 10.0, 1e-9);
}

TEST_F(QorLayoutCurveTest, ShorteningTheFollowedCurveDropsManualNodesBeyondIt)
{
  const KyDbObjectId line = addLine(15);
  // Both nodes fit while the line is 15 long. Once it is 10 long, 12 lies beyond the end and 3
  // does not.
  const KyDbObjectId id = addLayout(line, QorLayoutMode::eManual, 0, 0, 0, {3, 12});
  {
    // The block closes the line before the distances are read. Nothing here calls updateNodes
    // afterwards, so the layout curve has to take in the change by itself.
    KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
    opened->setEndPoint(KyGePoint3d(10, 0, 0));
  }
  expectNear(distances(id), {3});
}

TEST_F(QorLayoutCurveTest, CurvesThatCantBeFollowedAreRefusedAndTheOldOneKept)
{
  const KyDbObjectId line = addLine(10);
  const KyDbObjectId point = append(std::make_unique<KyDbPoint>(KyGePoint3d(1, 1, 0)));
  const KyDbObjectId poly3d = append(std::make_unique<KyDb3dPolyline>(
      std::vector<KyGePoint3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}, false));
  // This object is never added to the drawing; setCurve needs only the id of the curve to judge
  // it.
  QorDbLayoutCurve layout;
  ASSERT_EQ(layout.setCurve(line), Kymo::eOk);
  EXPECT_EQ(layout.setCurve(point), Kymo::eInvalidInput);
  EXPECT_EQ(layout.setCurve(poly3d), Kymo::eInvalidInput);
  EXPECT_EQ(layout.setCurve(KyDbObjectId()), Kymo::eInvalidInput);
  // An erased line keeps a valid, non-null id, so a null check alone would not catch this case.
  const KyDbObjectId erased = addLine(20);
  {
    KyDbOpenGuard<KyDbLine> opened(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->erase(), Kymo::eOk);
  }
  EXPECT_EQ(layout.setCurve(erased), Kymo::eInvalidInput);
  // Checked after all four refusals: a refused call must leave the earlier reference alone and not
  // clear it first.
  EXPECT_EQ(layout.curveId(), line);
}

TEST_F(QorLayoutCurveTest, CurveQueriesAreAnsweredByTheFollowedCurve)
{
  const KyDbObjectId id = addLayout(addLine(10), QorLayoutMode::eManual, 0, 0, 0, {});
  KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
  KyGePoint3d end;
  ASSERT_EQ(layout->getEndPoint(end), Kymo::eOk);
  EXPECT_TRUE(end.isEqualTo(KyGePoint3d(10, 0, 0)));
  double param = -1;
  // A distance past the end fails, yet the output is still written: it is set to the end
  // parameter. The -1 above shows that the value was really assigned.
  ASSERT_EQ(layout->getParamAtDist(25, param), Kymo::eInvalidInput);
  double endParam = 0;
  layout->getEndParam(endParam);
  EXPECT_EQ(param, endParam);
  KyGeVector3d deriv;
  ASSERT_EQ(layout->getFirstDeriv(endParam / 2, deriv), Kymo::eOk);
  // The derivative has length 1, so on this line the parameter advances at the same rate as the
  // length.
  EXPECT_TRUE(deriv.isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_FALSE(layout->isClosed());
}

TEST_F(QorLayoutCurveTest, EveryCurveQueryIsAnsweredByAFollowedCircle)
{
  constexpr double pi = std::numbers::pi;
  // With radius 2 the parameter is the angle and the distance is twice the angle. Parameter pi is
  // distance 2 pi, and distance 3 pi is angle 3 pi / 2, the point (0, -2, 0).
  const KyDbObjectId circle =
      append(std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0));
  const KyDbObjectId id = addLayout(circle, QorLayoutMode::eManual, 0, 0, 0, {});
  KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(layout->isPeriodic());
  EXPECT_TRUE(layout->isPlanar());
  KyGePlane plane;
  ASSERT_EQ(layout->getPlane(plane), Kymo::eOk);
  EXPECT_TRUE(plane.normal().isParallelTo(KyGeVector3d::kZAxis));
  double value = -1;
  ASSERT_EQ(layout->getStartParam(value), Kymo::eOk);
  EXPECT_NEAR(value, 0.0, 1e-12);
  KyGePoint3d point;
  ASSERT_EQ(layout->getStartPoint(point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(2, 0, 0)));
  ASSERT_EQ(layout->getPointAtParam(pi / 2, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 2, 0)));
  ASSERT_EQ(layout->getDistAtParam(pi, value), Kymo::eOk);
  EXPECT_NEAR(value, 2 * pi, 1e-9);
  ASSERT_EQ(layout->getDistAtPoint(KyGePoint3d(0, 2, 0), value), Kymo::eOk);
  EXPECT_NEAR(value, pi, 1e-9);
  ASSERT_EQ(layout->getPointAtDist(3 * pi, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, -2, 0)));
  ASSERT_EQ(layout->getParamAtPoint(KyGePoint3d(0, -2, 0), value), Kymo::eOk);
  EXPECT_NEAR(value, 3 * pi / 2, 1e-9);
  KyGeVector3d deriv;
  // The point is (2 cos t, 2 sin t), so its second derivative at 0 is (-2, 0, 0), pointing at the
  // centre with the radius as its length.
  ASSERT_EQ(layout->getSecondDeriv(0.0, deriv), Kymo::eOk);
  EXPECT_TRUE(deriv.isEqualTo(KyGeVector3d(-2, 0, 0)));
  ASSERT_EQ(layout->getClosestPointTo(KyGePoint3d(5, 0, 0), point, false), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(2, 0, 0)));
  // Projected along Z, (0, 7, 3) drops to (0, 7, 0), and the nearest point of the circle is (0, 2,
  // 0).
  ASSERT_EQ(layout->getClosestPointTo(KyGePoint3d(0, 7, 3), KyGeVector3d::kZAxis, point, false),
            Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 2, 0)));
  // The circle projects only along its normal; the plain query would answer.
  EXPECT_EQ(layout->getClosestPointTo(KyGePoint3d(0, 7, 3), KyGeVector3d(1, 0, 1), point, false),
            Kymo::eNotApplicable);
  ASSERT_EQ(layout->getArea(value), Kymo::eOk);
  EXPECT_NEAR(value, 4 * pi, 1e-9);
}

TEST_F(QorLayoutCurveTest, ASplineOfTheFollowedCurveTakesTheLayoutCurvesProperties)
{
  const KyDbObjectId id = addLayout(addLine(10), QorLayoutMode::eManual, 0, 0, 0, {});
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    // The color is set on the layout curve and not on the line. Finding 3 on the spline shows that
    // the properties come from the layout curve while the shape comes from the line.
    layout->setColorIndex(3);
  }
  KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
  std::unique_ptr<KyDbSpline> spline;
  ASSERT_EQ(layout->getSpline(spline), Kymo::eOk);
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->colorIndex(), 3);
  KyGePoint3d end;
  ASSERT_EQ(spline->getEndPoint(end), Kymo::eOk);
  EXPECT_TRUE(end.isEqualTo(KyGePoint3d(10, 0, 0)));
}

// Without a followed curve the entity answers as a unit line along its own X axis.
TEST_F(QorLayoutCurveTest, WithoutACurveTheQueriesFallBackToTheEntitysOwnAnswers)
{
  QorDbLayoutCurve layout;
  // The right-hand factor applies first: the translation takes the origin to (5, 0, 0), then the
  // quarter turn takes it to (0, 5, 0). The unit point on X ends up at (0, 6, 0) in the same way.
  ASSERT_EQ(layout.setEcs(KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis) *
                          KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0))),
            Kymo::eOk);
  KyGePoint3d point;
  ASSERT_EQ(layout.getStartPoint(point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 5, 0)));
  ASSERT_EQ(layout.getEndPoint(point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 6, 0)));
  double distance = 0;
  ASSERT_EQ(layout.getDistAtPoint(KyGePoint3d(0, 5.5, 0), distance), Kymo::eOk);
  // The line is one unit long, so parameter and distance are the same number: y = 5.5 is 0.5 from
  // the start at y = 5.
  EXPECT_NEAR(distance, 0.5, 1e-12);
  EXPECT_FALSE(layout.isPeriodic());
  // The rest of the queries along the same unit line up Y from (0, 5).
  ASSERT_EQ(layout.getPointAtParam(0.5, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 5.5, 0)));
  ASSERT_EQ(layout.getDistAtParam(0.25, distance), Kymo::eOk);
  EXPECT_NEAR(distance, 0.25, 1e-12);
  ASSERT_EQ(layout.getPointAtDist(0.75, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 5.75, 0)));
  double param = 0;
  ASSERT_EQ(layout.getParamAtDist(0.5, param), Kymo::eOk);
  EXPECT_NEAR(param, 0.5, 1e-12);
  ASSERT_EQ(layout.getParamAtPoint(KyGePoint3d(0, 5.25, 0), param), Kymo::eOk);
  EXPECT_NEAR(param, 0.25, 1e-12);
  ASSERT_EQ(layout.getClosestPointTo(KyGePoint3d(3, 5.5, 0), point, false), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 5.5, 0)));
  ASSERT_EQ(layout.getClosestPointTo(KyGePoint3d(3, 5.5, 1), KyGeVector3d::kZAxis, point, false),
            Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(0, 5.5, 0)));
  KyGeVector3d deriv;
  ASSERT_EQ(layout.getFirstDeriv(0.5, deriv), Kymo::eOk);
  EXPECT_TRUE(deriv.isEqualTo(KyGeVector3d(0, 1, 0)));
  ASSERT_EQ(layout.getSecondDeriv(0.5, deriv), Kymo::eOk);
  EXPECT_TRUE(deriv.isZeroLength());
}

TEST_F(QorLayoutCurveTest, RemovingANodeByPositionKeepsTheOtherNodesIds)
{
  QorImpLayoutCurve layout;
  for (const double distance : {1.0, 2.0, 3.0})
    layout.addNode(distance);
  // removeNodeAt takes a position, unlike removeNode, which takes an id. Position 0 is the node
  // with id 1; the others keep ids 2 and 3, and the node at distance 2 moves to position 0.
  ASSERT_EQ(layout.removeNodeAt(0), Kymo::eOk);
  std::vector<std::uint32_t> got;
  layout.getNodeIds(got);
  EXPECT_EQ(got, (std::vector<std::uint32_t>{2, 3}));
  EXPECT_EQ(layout.nodeDistanceAt(0), 2.0);
}

struct ScaleCase {
  const char* name;
  QorScaleInfo scale;
  double wantFactor;
};

// A negative factor counts by its absolute value, so no offset turns negative. A scale given as a
// matrix leaves the lengths as they are, even though this matrix enlarges by 3.
const ScaleCase kScaleCases[] = {
    {"factorTwo", QorScaleInfo(2.0), 2.0},
    {"mirroringFactorTakesItsSize", QorScaleInfo(-0.5), 0.5},
    {"transformationLeavesThem", QorScaleInfo(KyGeMatrix3d::scaling(3.0)), 1.0},
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorLayoutCurveScaling : public QorLayoutCurveTest,
                              public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(QorLayoutCurveScaling, OffsetsAndSpacingScaleButNodeDistancesStay)
{
  const ScaleCase& c = GetParam();
  QorImpLayoutCurve layout;
  layout.setStartOffset(1.5);
  layout.setEndOffset(2.5);
  layout.setSpacing(4.0);
  layout.addNode(7.0);
  // With factor 2 the offsets become 3 and 5 and the spacing 8. The node stays at 7, because its
  // distance is not rescaled here.
  ASSERT_EQ(layout.scaleBy(c.scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(layout.startOffset(), 1.5 * c.wantFactor);
  EXPECT_DOUBLE_EQ(layout.endOffset(), 2.5 * c.wantFactor);
  EXPECT_DOUBLE_EQ(layout.spacing(), 4.0 * c.wantFactor);
  EXPECT_EQ(layout.nodeDistanceAt(0), 7.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutCurveScaling, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CurveCarrier = std::unique_ptr<QorImpLayoutCurve> (*)(const QorImpLayoutCurve&,
                                                            KyDbDatabase*);

// `carry` takes a source to a newly made object by one route, so a single test body can check the
// same fields for copying and for each kind of filing.
struct CarrierCase {
  const char* name;
  CurveCarrier carry;
};

std::unique_ptr<QorImpLayoutCurve> copied(const QorImpLayoutCurve& source, KyDbDatabase*)
{
  auto copy = std::make_unique<QorImpLayoutCurve>();
  // The target starts with a node of its own. A copy that appended instead of replacing would show
  // up as an extra node at 99.
  copy->addNode(99);
  EXPECT_EQ(copy->copyFrom(&source), Kymo::eOk);
  return copy;
}

std::unique_ptr<QorImpLayoutCurve> filedNatively(const QorImpLayoutCurve& source,
                                                 KyDbDatabase* database)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, database);
  EXPECT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
  // Writing leaves the filer at the end of its data, so it has to go back to the start before the
  // fields can be read.
  filer.rewind();
  auto read = std::make_unique<QorImpLayoutCurve>();
  read->addNode(99);
  EXPECT_EQ(read->qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  return read;
}

// The filer type is a template argument because the table stores plain function pointers, which
// leave no room for an extra parameter.
template <KyDb::FilerType type>
std::unique_ptr<QorImpLayoutCurve> filedAsDxf(const QorImpLayoutCurve& source,
                                              KyDbDatabase* database)
{
  KyDbDxfMemoryFiler filer(type, database, qorGaDxfImage(source, type));
  auto read = std::make_unique<QorImpLayoutCurve>();
  read->addNode(99);
  EXPECT_EQ(read->dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  // The reader must use up all the items; anything left over means that writing and reading
  // disagree about the fields.
  EXPECT_TRUE(filer.atEOF());
  return read;
}

const CarrierCase kCarrierCases[] = {
    {"copy", copied},
    {"native", filedNatively},
    {"dxfCopy", filedAsDxf<KyDb::kCopyFiler>},
    {"dxfUndo", filedAsDxf<KyDb::kUndoFiler>},
};

void PrintTo(const CarrierCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorLayoutCurveCarriers : public QorLayoutCurveTest,
                               public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(QorLayoutCurveCarriers, EveryFieldArrives)
{
  const KyDbObjectId line = addLine(10);
  QorImpLayoutCurve source;
  ASSERT_EQ(source.setCurve(line), Kymo::eOk);
  // Nothing may call for a layout after this. Repeat with offsets 0.5 and 0.25 and spacing 3 would
  // place nodes at 0.5, 3.5, 6.5 and 9.5 and hide whether the stored distances arrived.
  source.setLayoutMode(QorLayoutMode::eRepeat);
  source.setStartOffset(0.5);
  source.setEndOffset(0.25);
  source.setSpacing(3.0);
  for (const double distance : {1.0, 2.0, 3.0})
    source.addNode(distance);
  // Removing the middle node leaves the gap 1, 3. A carrier that renumbered the nodes, or took the
  // next id from their count, would give 3 where 4 is expected.
  source.removeNode(2);
  const std::unique_ptr<QorImpLayoutCurve> got = GetParam().carry(source, &mDb);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->curveId(), line);
  EXPECT_EQ(got->layoutMode(), QorLayoutMode::eRepeat);
  EXPECT_EQ(got->startOffset(), 0.5);
  EXPECT_EQ(got->endOffset(), 0.25);
  EXPECT_EQ(got->spacing(), 3.0);
  EXPECT_EQ(got->nextNodeId(), 4u);
  std::vector<std::uint32_t> ids;
  got->getNodeIds(ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 3}));
  std::vector<double> distances;
  got->getNodeDistances(distances);
  EXPECT_EQ(distances, (std::vector<double>{1.0, 3.0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutCurveCarriers, ::testing::ValuesIn(kCarrierCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorLayoutCurveTest, CopyingFromAnotherClassIsRefusedAndDxfFilesAreNotWritten)
{
  QorImpLayoutCurve layout;
  layout.addNode(5);
  // A node record is a different class from the layout curve, so copyFrom has to fail and leave
  // the one existing node.
  const QorLayoutCurveNode node;
  EXPECT_EQ(layout.copyFrom(&node), Kymo::eInvalidInput);
  EXPECT_EQ(layout.nodeCount(), 1);
  KyDbDxfMemoryFiler out(KyDb::kFileFiler, &mDb);
  // Only the file type of DXF filer is turned down; the copy and undo types are used by the
  // carrier cases above. The empty item list shows that the refusal comes before anything is
  // written.
  EXPECT_EQ(layout.dxfOutFields(&out), Kymo::eNotImplemented);
  EXPECT_TRUE(out.items().empty());
  KyDbDxfMemoryFiler in(KyDb::kFileFiler, &mDb, qorGaDxfImage(layout));
  EXPECT_NE(layout.dxfInFields(&in), Kymo::eOk);
  EXPECT_EQ(layout.nodeCount(), 1);
}

TEST_F(QorLayoutCurveTest, IdsAndTheNextIdSurviveSavingAndOpening)
{
  const KyDbObjectId id = addLayout(addLine(10), QorLayoutMode::eManual, 0.5, 0.25, 3, {1, 2, 3});
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    layout->removeNode(2);
  }
  const std::string file = path("layout.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId found;
  // Object ids belong to one open database, while the handle is saved with the object, so the
  // handle is what finds the layout curve again.
  ASSERT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
  QorDbLayoutCurve* layout = nullptr;
  ASSERT_EQ(QorDbLayoutCurve::open(layout, found, KyDbOpenMode::eForWrite), Kymo::eOk);
  std::vector<std::uint32_t> got;
  layout->getNodeIds(got);
  EXPECT_EQ(got, (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(layout->startOffset(), 0.5);
  EXPECT_EQ(layout->endOffset(), 0.25);
  EXPECT_EQ(layout->spacing(), 3.0);
  // The line has another id in the reopened database, so only the presence of a reference can be
  // compared.
  EXPECT_FALSE(layout->curveId().isNull());
  // The new node takes id 4 and not the freed 2, and stands at index 2 behind ids 1 and 3.
  layout->addNode(4);
  EXPECT_EQ(layout->nodeAt(2)->id(), 4u);
  layout->close();
}

TEST_F(QorLayoutCurveTest, ANodeArrayHoldingAnotherKindOfRecordIsRefusedAndTheNodesKept)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // The first record in the node array is a layout cell, the second a proper node. One wrong
  // record makes the whole read fail.
  fileLayoutFields(filer, KyDbObjectId(), 0, std::make_unique<QorLayoutCell>(),
                   std::make_unique<QorLayoutCurveNode>());
  QorImpLayoutCurve read;
  read.addNode(5);
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  ASSERT_EQ(read.nodeCount(), 1);
  // The old node is still there, so the records read must be checked before they replace the
  // existing ones.
  EXPECT_EQ(read.nodeDistanceAt(0), 5.0);
}

TEST_F(QorLayoutCurveTest, AModeNoLayoutHasIsRefusedAndTheCurveKept)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // Apart from the mode value 3, these fields have the same form as those layoutFollowing files
  // with mode 0, which are read without error. The mode alone causes the refusal.
  fileLayoutFields(filer, KyDbObjectId(), 3, std::make_unique<QorLayoutCurveNode>(),
                   std::make_unique<QorLayoutCurveNode>());
  QorImpLayoutCurve read;
  read.setLayoutMode(QorLayoutMode::eRepeat);
  read.addNode(5);
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.layoutMode(), QorLayoutMode::eRepeat);
  ASSERT_EQ(read.nodeCount(), 1);
}

// The case table is built before any drawing exists, so it can only name the kind of target. The
// fixture turns the name into an object id once the test runs.
enum class Target { kFollowed, kErased, kPoint, kPaperSpaceLine, kNone };

struct CurveReferenceCase {
  const char* name;
  Target target;
  /// Whether an audit counts the reference as an error (and a fix drops it).
  bool auditDrops;
  /// Whether a strict purge drops it.
  bool purgeDrops;
};

// The erased line separates the two operations: an audit leaves it and a strict purge drops it.
// With no curve at all there is nothing to count in either.
const CurveReferenceCase kCurveReferenceCases[] = {
    {"followedLine", Target::kFollowed, false, false},
    {"erasedLine", Target::kErased, false, true},
    {"pointIsNoCurve", Target::kPoint, true, true},
    {"lineInPaperSpace", Target::kPaperSpaceLine, true, true},
    {"noCurve", Target::kNone, false, false},
};

void PrintTo(const CurveReferenceCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorLayoutCurveReferences : public QorLayoutCurveTest,
                                 public ::testing::WithParamInterface<CurveReferenceCase> {
protected:
  KyDbObjectId target(Target which)
  {
    switch (which) {
    case Target::kFollowed:
      return mLine;
    case Target::kErased: {
      const KyDbObjectId line = addLine(4);
      KyDbOpenGuard<KyDbLine> gone(line, KyDbOpenMode::eForWrite);
      EXPECT_EQ(gone->erase(), Kymo::eOk);
      return line;
    }
    case Target::kPoint:
      return append(std::make_unique<KyDbPoint>(KyGePoint3d(1, 1, 0)));
    case Target::kPaperSpaceLine:
      // The second argument puts the line in paper space, away from the layout curve, which goes
      // where append puts objects by default.
      return append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(3, 0, 0)),
                    mDb.paperSpaceId());
    case Target::kNone:
      break;
    }
    return {};
  }

  /// A layout curve with two manual nodes that a damaged file made follow `curve`.
  KyDbObjectId layoutFollowing(KyDbObjectId curve)
  {
    // setCurve would refuse most of these targets, so the object starts out on the usable line and
    // gets its reference replaced through the filer.
    const KyDbObjectId id = addLayout(mLine, QorLayoutMode::eManual, 0, 0, 0, {1, 2});
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    auto* imp = static_cast<QorImpLayoutCurve*>(layout->impGeo());
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    fileLayoutFields(filer, curve, 0, std::make_unique<QorLayoutCurveNode>(),
                     std::make_unique<QorLayoutCurveNode>());
    // Reading accepts a reference to an unusable object without complaint, which leaves finding it
    // to the audit. The two filed nodes replace the earlier two, so the count stays at 2.
    EXPECT_EQ(imp->qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(layout->curveId(), curve);
    return id;
  }

  KyDbObjectId curveOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
    return layout->curveId();
  }

  void SetUp() override
  {
    // The base class goes first, as addLine needs the working drawing. mLine must exist before
    // target and layoutFollowing are called.
    QorLayoutCurveTest::SetUp();
    mLine = addLine(10);
  }

  KyDbObjectId mLine;
};

// An audit drops a followed curve the layout curve can't use (none that is
// only erased: undo may bring it back) and keeps its nodes; a strict purge
// also lets go of an erased one.
TEST_P(QorLayoutCurveReferences, AuditAndPurgeDropWhatCantBeFollowed)
{
  const CurveReferenceCase& c = GetParam();
  const KyDbObjectId curve = target(c.target);
  const KyDbObjectId audited = layoutFollowing(curve);

  KyDbAuditInfo check(false);
  ASSERT_EQ(mDb.audit(&check), Kymo::eOk);
  EXPECT_EQ(check.numErrors() > 0, c.auditDrops);
  EXPECT_EQ(curveOf(audited), curve) << "without fixing, the reference is only reported";

  QorPrintedText printed;
  KyDbAuditInfo fix(true);
  ASSERT_EQ(mDb.audit(&fix), Kymo::eOk);
  // The count is exact, so the rest of the test drawing must need no fixes of its own.
  EXPECT_EQ(fix.numFixes(), c.auditDrops ? 1 : 0) << printed.text();
  EXPECT_EQ(curveOf(audited), c.auditDrops ? KyDbObjectId() : curve);
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(audited, KyDbOpenMode::eForWrite);
    // The update must also succeed when the reference is null or points at an erased line, and
    // then leave the nodes alone.
    EXPECT_EQ(layout->updateNodes(), Kymo::eOk);
    EXPECT_EQ(layout->nodeCount(), 2) << "the nodes stay";
  }

  // A second layout curve is needed because the fixing audit may already have cleared the
  // reference of the first.
  const KyDbObjectId purged = layoutFollowing(curve);
  KyDbOpenGuard<QorDbLayoutCurve> layout(purged, KyDbOpenMode::eForWrite);
  int count = 0;
  int strict = 1;
  // The return value is the status; the number of dropped references comes back through `count`.
  // The strict flag is passed by pointer.
  EXPECT_EQ(layout->purgeReferences(count, &strict), 0);
  EXPECT_EQ(count, c.purgeDrops ? 1 : 0);
  EXPECT_EQ(layout->curveId(), c.purgeDrops ? KyDbObjectId() : curve);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLayoutCurveReferences, ::testing::ValuesIn(kCurveReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
