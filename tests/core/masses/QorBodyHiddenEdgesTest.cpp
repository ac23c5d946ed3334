// QorBodyHiddenEdgesTest.cpp - hidden-line polylines kept with their edges
// and flagged by the first edge's profile mark, fold and turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "QorBodyHiddenEdges.h"
#include "QorBodyUtils.h"
#include "QorModelTestClasses.h"

namespace {
// Small Formix solids are built, the profile flag is set on chosen edges, and polylines go through
// QorBodyHiddenEdgeDataCallBack to see which records and flag bytes it keeps. Most tests find an
// edge by the directions of its two faces with edgeBetween, then pass it to flagsOf, which sends
// one two-point polyline and reads back the newest record's flags. The flags must be set before
// that call. Two further tests send an arc and a whole hidden-line view straight to the callback.
constexpr double kHalfPi = 1.5707963267948966;

/// A triangle (-2,0,0) (2,0,0) (0,0,3) swept along +Y: a floor and two roof faces.
Formix::Body roofPrism()
{
  // The sloping side from (2,0,0) to (0,0,3) has the outward normal (3,0,2), which is where kRoof
  // comes from; the other slope mirrors it as (-3,0,2).
  const Formix::Point3d triangle[] = {{-2, 0, 0}, {2, 0, 0}, {0, 0, 3}};
  const Formix::Vector3d along(0, 4, 0);
  return Formix::Body::extrusion(triangle, nullptr, 3, along, along);
}

/// The edge of the face facing the first direction whose partner faces the second.
Formix::Edge* edgeBetween(const Formix::Body& body, const Formix::Vector3d& face,
                          const Formix::Vector3d& partner)
{
  // An edge without a partner is skipped before its partner's face is read. The directions are
  // made unit length first, so callers may pass vectors such as (3,0,2), and 0.999 leaves room for
  // rounding.
  for (Formix::Face* f : qorFaceVector(body))
    for (Formix::Edge* e : qorLoopEdges(*f))
      if (e->partner() && f->plane().normal.unit() % face.unit() > 0.999 &&
          e->partner()->face()->plane().normal.unit() % partner.unit() > 0.999)
        return e;
  // No match gives null, so a caller checks the result before it sets a flag on the edge.
  return nullptr;
}

// Sends one two-point polyline to the keeper and returns the flag byte of the record it added.
// Reading the last record relies on the call having kept one.
std::uint8_t flagsOf(QorBodyHiddenEdgeDataCallBack& keeper, Formix::Edge* first,
                     Formix::Edge* second = nullptr, bool closed = false, bool visible = true)
{
  // Without a second edge the first fills both places, since the polyline carries one edge entry
  // for each point.
  Formix::Edge* edges[] = {first, second ? second : first};
  // Both points come from the first edge even when a second is given, so a test can tell the edges
  // kept from the points kept.
  const Formix::Point3d points[] = {first->point(), first->next()->point()};
  const double data[] = {0.0, 1.0};
  keeper.outputPolyline(edges, points, data, 2, closed, visible);
  return keeper.records().back()->flags.value;
}

constexpr std::uint8_t kVisible = QorBodyHiddenEdgeData::kVisible;
constexpr std::uint8_t kTurning = QorBodyHiddenEdgeData::kTurning;
constexpr std::uint8_t kFeature = QorBodyHiddenEdgeData::kFeature;
constexpr std::uint8_t kClosed = QorBodyHiddenEdgeData::kClosed;

// kRoof and kFloor pick faces by their normals; kUp is the direction handed to the keeper, against
// which a turn is judged.
const Formix::Vector3d kRoof(3, 0, 2), kFloor(0, 0, -1), kUp(0, 0, 1);

struct MarkCase {
  std::string name;
  // markFace sets the flag on the edge that is found and markPartner on the edge across from it.
  // With bothSides false one of the two is enough; with it true both are needed.
  bool markFace, markPartner, bothSides;
  // The largest angle in radians between the two face normals. The prism's 2.16 passes a limit of
  // 3.0 but not one of 2.0, where the mark no longer counts and the turn goes with it.
  double foldLimit;
  /// The edge on the roof face (looking up) or on the floor (looking down).
  bool fromRoof;
  // The whole flag byte is compared, so an extra flag fails a case just as a lacking one does.
  std::uint8_t expected;
};

class HiddenEdgeFlags : public testing::TestWithParam<MarkCase> {};

TEST_P(HiddenEdgeFlags, FollowTheFirstEdgesMarkFoldAndTurn)
{
  const MarkCase& c = GetParam();
  Formix::Body body = roofPrism();
  Formix::Edge* e =
      c.fromRoof ? edgeBetween(body, kRoof, kFloor) : edgeBetween(body, kFloor, kRoof);
  ASSERT_NE(e, nullptr);
  e->setFlag(kQorProfileEdgeFlag, c.markFace);
  e->partner()->setFlag(kQorProfileEdgeFlag, c.markPartner);
  QorBodyHiddenEdgeDataCallBack keeper(kUp, c.foldLimit, c.bothSides);
  EXPECT_EQ(flagsOf(keeper, e), c.expected);
}

// The roof and floor fold by about 2.16 rad.
INSTANTIATE_TEST_SUITE_P(
    Edges, HiddenEdgeFlags,
    testing::Values(
        MarkCase{"Unmarked", false, false, false, 3.0, true, kVisible},
        MarkCase{"MarkedTurningUp", true, false, false, 3.0, true, kVisible | kFeature | kTurning},
        MarkCase{"MarkedOnPartnerOnly", false, true, false, 3.0, true,
                 kVisible | kFeature | kTurning},
        MarkCase{"LookingDownIsNoTurn", true, true, false, 3.0, false, kVisible | kFeature},
        MarkCase{"FoldBeyondTheLimit", true, true, false, 2.0, true, kVisible},
        MarkCase{"BothSidesNeedsBothMarks", true, false, true, 3.0, true, kVisible},
        MarkCase{"BothSidesMarked", true, true, true, 3.0, true, kVisible | kFeature | kTurning}),
    [](const auto& info) { return info.param.name; });

TEST(HiddenEdges, AFoldEqualToTheLimitIsNoFeature)
{
  // Neighbouring box faces have normals a quarter turn apart, so the fold is exactly kHalfPi. That
  // fold must lie below the limit, and 1e-6 more on the limit is enough to make the edge a
  // feature.
  Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  Formix::Edge* e = edgeBetween(box, {0, 0, 1}, {1, 0, 0});
  ASSERT_NE(e, nullptr);
  e->setFlag(kQorProfileEdgeFlag);
  QorBodyHiddenEdgeDataCallBack atLimit(kUp, kHalfPi, false);
  EXPECT_EQ(flagsOf(atLimit, e), kVisible);
  QorBodyHiddenEdgeDataCallBack above(kUp, kHalfPi + 1e-6, false);
  // No turn is expected although the top looks up: the side face's normal (1,0,0) is square to
  // kUp, so it doesn't look down.
  EXPECT_EQ(flagsOf(above, e), kVisible | kFeature);
}

TEST(HiddenEdges, OnlyTheFirstEdgeCountsAndPointsAreKeptAsGiven)
{
  Formix::Body body = roofPrism();
  // The second edge is marked and turns up; the first, between the roofs, is not.
  Formix::Edge* marked = edgeBetween(body, kRoof, kFloor);
  marked->setFlag(kQorProfileEdgeFlag);
  marked->partner()->setFlag(kQorProfileEdgeFlag);
  Formix::Edge* plain = edgeBetween(body, kRoof, {-3, 0, 2});
  ASSERT_NE(plain, nullptr);
  QorBodyHiddenEdgeDataCallBack keeper(kUp, 3.0, false);
  // Closed and not visible, so kClosed stands alone. Had the second edge been consulted, kFeature
  // and kTurning would show up too.
  EXPECT_EQ(flagsOf(keeper, plain, marked, true, false), kClosed);
  const QorBodyHiddenEdgeData& kept = *keeper.records().back();
  ASSERT_EQ(kept.edges.size(), 2u);
  EXPECT_EQ(kept.edges[0], plain);
  EXPECT_EQ(kept.edges[1], marked);
  EXPECT_EQ(kept.pointData, (std::vector<double>{0.0, 1.0}));
  EXPECT_TRUE(kept.points[1].isEqual(plain->next()->point()));
}

TEST(HiddenEdges, AnArcIsReportedAsUnsupportedAndNotKept)
{
  QorBodyHiddenEdgeDataCallBack keeper(kUp, kHalfPi, false);
  const Formix::Point3d start(1, 0, 0), end(0, 1, 0);
  // Made before the call so that it picks up what outputArc prints.
  QorPrintedText printed;
  keeper.outputArc(nullptr, Formix::Circle3d({0, 0, 0}, {0, 0, 1}, 1.0), start, end, true);
  EXPECT_TRUE(keeper.records().empty());
  EXPECT_NE(printed.text().find("QorDrawBody::outputArc()"), std::string::npos) << printed.text();
}

TEST(HiddenEdges, TheHiddenLineViewHandsVisibleAndHiddenPolylines)
{
  const Formix::Body body = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  Formix::Body viewed = body;
  viewed.setHiddenLineParams(1, false, false);
  QorBodyHiddenEdgeDataCallBack keeper(kUp, kHalfPi, false);
  viewed.hideDisplay(Formix::Transf3d::projection(0, {5, -7, 6}, {0.5, 0.5, 0.5}, {0, 0, 1}),
                     keeper, false, 1);
  // These count polyline records, not box edges. No edge was marked, so kFeature must stay off in
  // both groups.
  int visible = 0, hidden = 0;
  for (const auto& record : keeper.records()) {
    EXPECT_EQ(record->edges.size(), record->points.size());
    (record->has(kVisible) ? visible : hidden) += 1;
    EXPECT_FALSE(record->has(kFeature));
  }
  EXPECT_GT(visible, 0);
  EXPECT_GT(hidden, 0);
}

} // namespace
