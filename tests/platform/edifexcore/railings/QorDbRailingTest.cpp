// QorDbRailingTest.cpp - railings, railing styles and the railing anchors:
// posts placed between fixed posts, balusters between posts, rails at their
// heights, a railing on a stair's flight, refusals that keep the railing,
// and everything through both file formats, copies and undo, with damaged
// records refused.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "KyDbAlloc.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeEllipArc2d.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorDbStair.h"
#include "QorDesc.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeSegment2d.h"
#include "QorLibraryClassChecks.h"
#include "QorRailingAnchors.h"
#include "QorRailingAutomation.h"
#include "QorSpaces.h"
#include "QorStairTestLines.h"

namespace {

using QorDbRailingTest = QorEdifexTestDrawing;

// Gives a railing on a straight path from (0, 0) to (length, 0) with posts at the given spacing.
// It belongs to no drawing until the caller hands it to qorAppendToModelSpace, so distances along
// the path are also x coordinates in its own plane. EXPECT is used here because gtest's ASSERT
// macros return without a value and so do not compile in a function that returns one.
std::unique_ptr<QorDbRailing> straightRailing(double length, double spacing)
{
  auto railing = std::make_unique<QorDbRailing>();
  EXPECT_EQ(railing->setPathPoints({{0, 0}, {length, 0}}), Kymo::eOk);
  EXPECT_EQ(railing->setPostSpacing(spacing), Kymo::eOk);
  return railing;
}

// Takes a snapshot of the post distances along the path, in order from the start. The tests hold
// on to it across a later change, because the railing answers for its present layout when asked
// again.
std::vector<double> postsOf(const QorDbRailing& railing)
{
  std::vector<double> posts;
  for (int i = 0; i < railing.postCount(); ++i)
    posts.push_back(railing.postPosition(i));
  return posts;
}

// The sizes are asserted first because the loop indexes both lists by the length of the first one.
// A failed ASSERT leaves this helper only, so the calling test goes on with its next line.
void expectNear(const std::vector<double>& got, const std::vector<double>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-6) << "at " << i;
}

// The values given to addFixedPost and setFixedPostHidden for one fixed post. With flags 0 the
// distance counts from the start of the path, with 2 from its end: 500 with flags 2 on a path of
// 5000 stands at 4500.
struct FixedPost {
  double distance;
  int flags;
  bool hidden;
};

// One straight path and the distances its posts must have, counted from the start in rising order
// whichever way the fixed posts were given.
struct PostCase {
  const char* name;
  double length;
  double spacing;
  std::vector<FixedPost> fixed;
  std::vector<double> posts;
  // Stands last with a default so that the rows which do not deal with it can leave it out. At 0
  // an end keeps its own post however near a fixed one is.
  double endPostDistance = 0;
};

// The layout treats each stretch between neighbouring fixed points on its own and divides it into
// the fewest equal parts not longer than the spacing. In the first row 0 to 500 fits in one part,
// and the 4500 left over 1200 is 3.75, so four parts of 1125 give 1625, 2750, 3875 and 5000. In
// the last row the post at 4900 lies within 200 of the end and takes its place, so 4900 over 1200
// is divided in five parts of 980 and nothing stands at 5000.
const PostCase kPostCases[] = {
    {"FixedPostAt500", 5000, 1200, {{500, 0, false}}, {0, 500, 1625, 2750, 3875, 5000}},
    {"FixedPostFromTheEnd", 5000, 1200, {{500, 2, false}}, {0, 1125, 2250, 3375, 4500, 5000}},
    {"WholeSpacingsTakeNoExtraPost", 3600, 1200, {}, {0, 1200, 2400, 3600}},
    {"ShortSpanKeepsJustItsEnds", 800, 1200, {}, {0, 800}},
    {"HiddenPostTakesNoPart", 5000, 1200, {{500, 0, true}}, {0, 1000, 2000, 3000, 4000, 5000}},
    {"PostPastTheEndStandsAtTheEnd", 2000, 1500, {{2500, 0, false}}, {0, 1000, 2000}},
    {"TwoFixedPostsAtOnePointAreOnePost",
     1000,
     600,
     {{300, 0, false}, {300, 0, false}},
     {0, 300, 650, 1000}},
    {"FixedPostsInAnyOrder",
     3000,
     1000,
     {{2000, 0, false}, {500, 0, false}},
     {0, 500, 1250, 2000, 3000}},
    // A fixed post within the end-post distance of an end stands in for its post.
    {"NoEndPostDistanceKeepsBothEnds", 100, 1000, {{97, 0, false}}, {0, 97, 100}},
    {"APostWithinTheEndPostDistanceStandsIn", 100, 1000, {{97, 0, false}}, {0, 97}, 5},
    {"APostAtTheEndPostDistanceStandsIn", 100, 1000, {{95, 0, false}}, {0, 95}, 5},
    {"APostJustBeyondItLeavesTheEndItsPost", 100, 1000, {{94.9, 0, false}}, {0, 94.9, 100}, 5},
    {"APostNearTheStartStandsInForIt", 100, 1000, {{3, 0, false}}, {3, 100}, 5},
    {"APostCountedFromTheEndStandsIn", 100, 1000, {{2, 2, false}}, {0, 98}, 5},
    {"APostFarFromBothEndsLeavesThem", 100, 1000, {{42, 0, false}}, {0, 42, 100}, 5},
    {"AHiddenPostStandsInForNoEnd", 100, 1000, {{97, 0, true}}, {0, 100}, 5},
    {"OnePostStandsInForBothEnds", 100, 1000, {{50, 0, false}}, {50}, 60},
    {"PostsBetweenStartFromTheStandIn",
     5000,
     1200,
     {{4900, 0, false}},
     {0, 980, 1960, 2940, 3920, 4900},
     200},
};

// A fixture with a parameter type of its own, since TEST_P needs WithParamInterface and the plain
// fixture is shared by tests with quite different tables.
class QorRailingPostTest : public QorDbRailingTest, public testing::WithParamInterface<PostCase> {};

TEST_P(QorRailingPostTest, PlacesPostsBetweenFixedPostsNoFurtherApartThanTheSpacing)
{
  const PostCase& c = GetParam();
  auto railing = straightRailing(c.length, c.spacing);
  // The end-post distance is set before the fixed posts are added. The expected lists hold for the
  // layout after the last change, so the posts have to be placed with the distance and the fixed
  // posts both taken into account.
  ASSERT_EQ(railing->setEndPostDistance(c.endPostDistance), Kymo::eOk);
  for (const FixedPost& post : c.fixed) {
    ASSERT_EQ(railing->addFixedPost(post.distance, post.flags), Kymo::eOk);
    // Relies on a new fixed post taking the last index of the list. The call is made for shown
    // posts as well, so setting the state a post already has must also answer eOk.
    ASSERT_EQ(railing->setFixedPostHidden(railing->fixedPostCount() - 1, post.hidden), Kymo::eOk);
  }
  expectNear(postsOf(*railing), c.posts);
  // Checks the spacing rule apart from the expected lists, so a wrong number in the table cannot
  // hide a gap that is too wide. The condition i + 1 < postCount() leaves out a path with a lone
  // post, which has no gap. The 1e-9 is for rounding where the parts come out as long as the
  // spacing itself.
  for (int i = 0; i + 1 < railing->postCount(); ++i)
    EXPECT_LE(railing->postPosition(i + 1) - railing->postPosition(i), c.spacing + 1e-9);
}

// The name of each row becomes part of the gtest test name, so it must be unique within its table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Posts, QorRailingPostTest, testing::ValuesIn(kPostCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The path bends, which tells a distance along the path from a coordinate. The fixed post at 4000
// splits it in two: 4000 over 1200 gives four parts of 1000, and the last 1000 stays one part, so
// the fixed post is the one with index 4.
TEST_F(QorDbRailingTest, PostsKeepTheirPointsAndFixedPostsAreMarked)
{
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPathPoints({{0, 0}, {3000, 0}, {3000, 2000}}), Kymo::eOk);
  ASSERT_EQ(railing->setPostSpacing(1200), Kymo::eOk);
  ASSERT_EQ(railing->addFixedPost(1000, QorRailingFixedPost::kFromEnd), Kymo::eOk);
  // 5000 along the bend; the fixed post 1000 from the end is at (3000, 1000).
  KyGePoint3d point;
  ASSERT_EQ(railing->getFixedPostPoint(0, point), Kymo::eOk);
  EXPECT_NEAR(point.x, 3000, 1e-9);
  EXPECT_NEAR(point.y, 1000, 1e-9);
  expectNear(postsOf(*railing), {0, 1000, 2000, 3000, 4000, 5000});
  EXPECT_TRUE(railing->isFixedPostAt(4));
  EXPECT_FALSE(railing->isFixedPostAt(1));
  // Post 3 is 3000 along the path, which is just the bend, so it must land on the vertex (3000,
  // 0).
  ASSERT_EQ(railing->getPostPoint(3, point), Kymo::eOk);
  EXPECT_NEAR(point.x, 3000, 1e-9);
  EXPECT_NEAR(point.y, 0, 1e-9);
  // Index 6 is the post count and so the first one past the end. Both bad indexes are answered
  // with a status, and point is not looked at afterwards.
  EXPECT_EQ(railing->getPostPoint(6, point), Kymo::eInvalidIndex);
  EXPECT_EQ(railing->getPostPoint(-1, point), Kymo::eInvalidIndex);
  // Outside the list a fixed post answers the values of none.
  for (int outside : {-1, 1}) {
    EXPECT_EQ(railing->fixedPostFlags(outside), 0) << outside;
    EXPECT_EQ(railing->fixedPostDistance(outside), 0) << outside;
    EXPECT_EQ(railing->fixedPostPosition(outside), -1) << outside;
    EXPECT_FALSE(railing->isFixedPostHidden(outside)) << outside;
  }
  // The first call empties the list, so the second call with the same index 0 is out of range.
  // Afterwards the path is divided as though the fixed post had not been there, and it has six
  // posts again.
  EXPECT_EQ(railing->removeFixedPost(0), Kymo::eOk);
  EXPECT_EQ(railing->removeFixedPost(0), Kymo::eInvalidIndex);
  EXPECT_EQ(railing->postCount(), 6); // 5000 / 1200: five parts
}

// Reversing must leave the railing standing where it is and only change the way it is counted. The
// test therefore compares places in the plan as well as the values that have to change with the
// direction: post distances, the side of the guardrail, and the slot of its extension.
TEST_F(QorDbRailingTest, ReversingKeepsAPostAtEachEndAndTwiceGivesBackTheSet)
{
  auto railing = straightRailing(5000, 1200);
  ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtFloor, QorDbRailing::kGuardrailBit, 150),
            Kymo::eOk);
  ASSERT_EQ(railing->setRailOffset(QorRailingData::kGuardrail, 40), Kymo::eOk);
  ASSERT_EQ(railing->setRailPlacement(QorRailingData::kGuardrail, QorRailingData::kLeftSide),
            Kymo::eOk);
  // The rail and the posts are read before the railing is reversed, as they are compared with what
  // it gives afterwards.
  const std::vector<KyGePoint3d> rail = railing->railRun(QorRailingData::kGuardrail);
  const std::vector<double> before = postsOf(*railing);
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  const std::vector<double> once = postsOf(*railing);
  ASSERT_EQ(once.size(), before.size());
  EXPECT_NEAR(once.front(), 0, 1e-9);
  EXPECT_NEAR(once.back(), 5000, 1e-9);
  // The same posts, seen from the other end.
  for (std::size_t i = 0; i < once.size(); ++i)
    EXPECT_NEAR(once[i], 5000 - before[before.size() - 1 - i], 1e-6);
  KyGePoint3d fixed;
  // The fixed post stays at x = 500. The path now starts at x = 5000, so the same post lies 5000 -
  // 500 = 4500 along it.
  ASSERT_EQ(railing->getFixedPostPoint(0, fixed), Kymo::eOk);
  EXPECT_NEAR(fixed.x, 500, 1e-9);
  double distance = 0;
  ASSERT_EQ(railing->getFixedPostDistance(0, distance), Kymo::eOk);
  EXPECT_NEAR(distance, 4500, 1e-9);
  EXPECT_EQ(railing->getFixedPostDistance(1, distance), Kymo::eInvalidIndex);
  // The guardrail stays on its side of the path, its run the other way.
  const std::vector<KyGePoint3d> turned = railing->railRun(QorRailingData::kGuardrail);
  // The sizes must match before the loop indexes both runs, one from the front and one from the
  // back.
  ASSERT_EQ(turned.size(), rail.size());
  for (std::size_t i = 0; i < rail.size(); ++i)
    EXPECT_TRUE(turned[i].isEqualTo(rail[rail.size() - 1 - i])) << i;
  // What was to the left of the path is to its right once the direction is turned. With a side
  // placement the offset gives only the size, so it stays 40 and does not become -40.
  EXPECT_EQ(railing->railPlacement(QorRailingData::kGuardrail), QorRailingData::kRightSide);
  EXPECT_EQ(railing->railOffset(QorRailingData::kGuardrail), 40);
  // The 150 was set at the start and is found at the end, since that end of the rail is now the
  // last one.
  EXPECT_EQ(railing->extension(QorRailingData::kEndAtFloor, QorDbRailing::kGuardrailBit), 150);
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  // A second reversal must bring back the posts, the flags of the fixed post and the slot of the
  // extension, so nothing may be lost or rounded away on the first one.
  expectNear(postsOf(*railing), before);
  EXPECT_EQ(railing->fixedPostFlags(0), 0);
  EXPECT_EQ(railing->extension(QorRailingData::kStartAtFloor, QorDbRailing::kGuardrailBit), 150);
}

// The post at 4900 lies within 200 of the end at 5000 and stands in for its post. This must hold
// just as well when the end has become the start.
TEST_F(QorDbRailingTest, AnEndAFixedPostStandsInForKeepsItsRailAndReversesWithIt)
{
  auto railing = straightRailing(5000, 1200);
  ASSERT_EQ(railing->addFixedPost(4900, 0), Kymo::eOk);
  ASSERT_EQ(railing->setEndPostDistance(200), Kymo::eOk);
  const std::vector<double> before = postsOf(*railing);
  ASSERT_EQ(before.back(), 4900);
  EXPECT_TRUE(railing->isFixedPostAt(railing->postCount() - 1));
  // Balusters stand between posts only; the rail runs on to the end.
  ASSERT_GT(railing->balusterInstanceCount(), 0);
  // The last 100 of the path, beyond the post that stands in for the end, gets no balusters. The
  // count is asserted above zero first, since the index would otherwise be -1.
  EXPECT_LT(railing->balusterPosition(railing->balusterInstanceCount() - 1), 4900);
  const std::vector<KyGePoint3d> rail = railing->railRun(QorRailingData::kGuardrail);
  // The rail follows the path and not the posts, so it goes on to 5000 although the last post is
  // at 4900.
  EXPECT_NEAR(rail.back().x, 5000, 1e-9);
  // After the reversal the standing-in post is the first one, at 5000 - 4900 = 100, and the path's
  // new start at 0 has none. The comparison mirrors every distance about the length 5000.
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  const std::vector<double> once = postsOf(*railing);
  ASSERT_EQ(once.size(), before.size());
  for (std::size_t i = 0; i < once.size(); ++i)
    EXPECT_NEAR(once[i], 5000 - before[before.size() - 1 - i], 1e-6);
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  expectNear(postsOf(*railing), before);
  // A distance given back to 0 gives the end its post again.
  ASSERT_EQ(railing->setEndPostDistance(0), Kymo::eOk);
  // The fixed post is still at 4900. With the distance at 0 it no longer replaces the end, so
  // there is a post at 5000 again.
  EXPECT_EQ(postsOf(*railing).back(), 5000);
}

// The post at 500 on a path of 1000 is 500 from either end, within the distance of 600, so it is
// the only post. Heights taken at posts then have a single measurement to work from, and this test
// says what the other vertices get.
TEST_F(QorDbRailingTest, ALonePostGivesItsHeightToTheWholePathOverObjects)
{
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(400, -100, 0), KyGePoint3d(600, 100, 300)),
                below, &mDb),
            Kymo::eOk);
  auto railing = std::make_unique<QorDbRailing>();
  // The vertices lie at 0, 200 and 1000, none of them over the line's extents, which run from x
  // 400 to 600. The height of 300 can therefore come only from the post at 500, and it must be
  // spread over the path in both directions.
  ASSERT_EQ(railing->setPathPoints({{0, 0}, {200, 0}, {1000, 0}}), Kymo::eOk);
  ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  ASSERT_EQ(railing->setEndPostDistance(600), Kymo::eOk);
  ASSERT_EQ(railing->postCount(), 1);
  ASSERT_EQ(railing->elevateToObjects({below}, QorDbRailing::kElevateAtPosts), Kymo::eOk);
  EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{300, 300, 300}));
}

// A hidden fixed post keeps its entry and its values in the list but has no part in the layout.
// The path is then divided evenly, and showing the post again brings back the layout it had.
TEST_F(QorDbRailingTest, AHiddenFixedPostIsKeptAndComesBackWhenShown)
{
  auto railing = straightRailing(5000, 1200);
  ASSERT_EQ(railing->addFixedPost(500, QorRailingFixedPost::kFromEnd), Kymo::eOk);
  // fixedPostDistance gives the distance as it was set, here from the end, while fixedPostPosition
  // gives the place from the start: 5000 - 500 = 4500.
  EXPECT_EQ(railing->fixedPostDistance(0), 500);
  EXPECT_EQ(railing->fixedPostPosition(0), 4500);
  ASSERT_EQ(railing->setFixedPostHidden(0, true), Kymo::eOk);
  EXPECT_TRUE(railing->isFixedPostHidden(0));
  EXPECT_EQ(railing->fixedPostCount(), 1);
  expectNear(postsOf(*railing), {0, 1000, 2000, 3000, 4000, 5000});
  ASSERT_EQ(railing->setFixedPostHidden(0, false), Kymo::eOk);
  EXPECT_FALSE(railing->isFixedPostHidden(0));
  ASSERT_EQ(qorRedistributeRailingPosts(railing.get()), Kymo::eOk);
  // With the post shown, 4500 over 1200 gives four parts of 1125 up to it, and the last 500 stays
  // one part.
  expectNear(postsOf(*railing), {0, 1125, 2250, 3375, 4500, 5000});
  EXPECT_EQ(qorRedistributeRailingPosts(nullptr), Kymo::eNullPtr);
}

TEST_F(QorDbRailingTest, BalustersStandOnASlopingPath)
{
  // The path is shorter than the post spacing, so only the two end posts stand and the balusters
  // share a single stretch of 1000.
  auto railing = straightRailing(1000, 1200);
  ASSERT_EQ(railing->setVertexElevations({0, 500}), Kymo::eOk);
  ASSERT_EQ(railing->setBalusterSpacing(250), Kymo::eOk);
  // 1000 over 250 is four parts, which have three division points between the posts: 250, 500 and
  // 750. The second of them lies half way up the slope from 0 to 500, hence z = 250.
  ASSERT_EQ(railing->balusterInstanceCount(), 3);
  KyGePoint3d foot;
  ASSERT_EQ(railing->getBalusterPoint(1, foot), Kymo::eOk);
  EXPECT_NEAR(foot.x, 500, 1e-9);
  EXPECT_NEAR(foot.z, 250, 1e-9);
  // Past the last baluster getBalusterPoint answers with a status, while balusterPosition, which
  // has no status to give, answers -1. No baluster can stand at -1, so the value cannot be
  // mistaken for a place.
  EXPECT_EQ(railing->getBalusterPoint(3, foot), Kymo::eInvalidIndex);
  EXPECT_EQ(railing->balusterPosition(3), -1);
}

TEST_F(QorDbRailingTest, BalustersStandBetweenPostsNoFurtherApartThanTheirSpacing)
{
  auto railing = straightRailing(5000, 1200);
  ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  ASSERT_EQ(railing->setBalusterSpacing(120), Kymo::eOk);
  // 500 in 5 parts, then 4 spans of 1125 in 10 parts each.
  ASSERT_EQ(railing->balusterInstanceCount(), 4 + 4 * 9);
  // Index 3 is the last baluster before the fixed post at 500 and index 4 the first one after it.
  // The numbering runs on over the post without counting it, and the parts beyond are 1125 / 10 =
  // 112.5 long, so baluster 4 is at 612.5.
  expectNear(
      {railing->balusterPosition(0), railing->balusterPosition(3), railing->balusterPosition(4)},
      {100, 400, 612.5});
  const std::vector<double> posts = postsOf(*railing);
  // Looks at each baluster against the whole list of posts, because a division point that fell on
  // a post would put two members in the same place.
  for (int i = 0; i < railing->balusterInstanceCount(); ++i) {
    const double at = railing->balusterPosition(i);
    EXPECT_FALSE(std::any_of(posts.begin(), posts.end(),
                             [&](double post) { return std::abs(post - at) < 1e-6; }));
  }
}

// The path has a bend and a slope on its first stretch only, so the heights, the offset and the
// extension can each be seen in separate points of the run.
TEST_F(QorDbRailingTest, RailsRunAtTheirHeightsAboveThePathWithOffsetsAndExtensions)
{
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPathPoints({{0, 0}, {2000, 0}, {2000, 1000}}), Kymo::eOk);
  ASSERT_EQ(railing->setVertexElevations({0, 300, 300}), Kymo::eOk);
  ASSERT_EQ(railing->setRailHeight(QorRailingData::kHandrail, 900), Kymo::eOk);
  ASSERT_EQ(railing->setRailOffset(QorRailingData::kHandrail, 50), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtFloor, QorDbRailing::kHandrailBit, 300),
            Kymo::eOk);
  const std::vector<KyGePoint3d> run = railing->railRun(QorRailingData::kHandrail);
  // Four points: the far end of the extension, the start, the bend and the end. The extension adds
  // a point of its own and does not move the start.
  ASSERT_EQ(run.size(), 4u);
  // 300 back from the start, level; then the path 50 to its left, mitred.
  EXPECT_NEAR(run[0].x, -300, 1e-9);
  EXPECT_NEAR(run[0].y, 50, 1e-9);
  EXPECT_NEAR(run[0].z, 900, 1e-9);
  // At the bend the two offset lines meet at (1950, 50), 50 to the left of both stretches. The
  // height there is 300 for the path and 900 for the rail, together 1200.
  EXPECT_NEAR(run[2].x, 1950, 1e-9);
  EXPECT_NEAR(run[2].y, 50, 1e-9);
  EXPECT_NEAR(run[2].z, 1200, 1e-9);
  EXPECT_NEAR(run[3].x, 1950, 1e-9);
  // Half way along the first stretch of 2000 the path has risen half of 300.
  EXPECT_NEAR(railing->elevationAt(1000), 150, 1e-9);
  // Only the guardrail is left among the components. The handrail keeps its values but has no run,
  // and the guardrail has one point for each vertex because the extension was set for the handrail
  // alone.
  ASSERT_EQ(railing->setComponentFlags(QorDbRailing::kGuardrailBit), Kymo::eOk);
  EXPECT_TRUE(railing->railRun(QorRailingData::kHandrail).empty());
  EXPECT_EQ(railing->railRun(QorRailingData::kGuardrail).size(), 3u);
}

// One change that must fail. The function returns the status of the call it makes, so the test can
// compare that status and then look at the railing.
struct RailingRefusal {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbRailing&)> change;
  Kymo::ErrorStatus status;
};

// These run on a railing of 5000 with one fixed post, at index 0. Index 1 is thus the first one
// out of range, and index 0 is used where the value itself is to be refused. A spacing of 0.001 is
// a valid number but would give 5,000,000 parts, which is why it answers eOutOfRange and not
// eInvalidInput.
const RailingRefusal kRailingRefusals[] = {
    {"SpacingZero", [](QorDbRailing& r) { return r.setPostSpacing(0); }, Kymo::eInvalidInput},
    {"SpacingNegative", [](QorDbRailing& r) { return r.setPostSpacing(-5); }, Kymo::eInvalidInput},
    {"SpacingNotANumber", [](QorDbRailing& r) { return r.setPostSpacing(kNaN); },
     Kymo::eInvalidInput},
    {"SpacingGivingTooManyPosts", [](QorDbRailing& r) { return r.setPostSpacing(0.001); },
     Kymo::eOutOfRange},
    {"BalusterSpacingZero", [](QorDbRailing& r) { return r.setBalusterSpacing(0); },
     Kymo::eInvalidInput},
    {"BalusterSpacingGivingTooMany", [](QorDbRailing& r) { return r.setBalusterSpacing(0.001); },
     Kymo::eOutOfRange},
    {"EmptyPath", [](QorDbRailing& r) { return r.setPathPoints({}); }, Kymo::eInvalidInput},
    {"OnePointPath",
     [](QorDbRailing& r) {
       return r.setPathPoints({{5, 5}});
     },
     Kymo::eInvalidInput},
    {"PathWithoutLength",
     [](QorDbRailing& r) {
       // Two equal points satisfy the rule of at least two, yet the path between them has no
       // length to place posts along.
       return r.setPathPoints({{5, 5}, {5, 5}});
     },
     Kymo::eInvalidInput},
    {"NullPath", [](QorDbRailing& r) { return r.setPath(nullptr); }, Kymo::eInvalidInput},
    {"ElevationsNotOnePerVertex",
     [](QorDbRailing& r) {
       // The path has two vertices, so three heights cannot be matched to them.
       return r.setVertexElevations({1, 2, 3});
     },
     Kymo::eInvalidInput},
    {"FixedPostNegative", [](QorDbRailing& r) { return r.addFixedPost(-1, 0); },
     Kymo::eInvalidInput},
    {"FixedPostUnknownFlag", [](QorDbRailing& r) { return r.addFixedPost(10, 4); },
     Kymo::eInvalidInput},
    {"HideNoSuchPost", [](QorDbRailing& r) { return r.setFixedPostHidden(3, true); },
     Kymo::eInvalidIndex},
    {"RailPastTheLast", [](QorDbRailing& r) { return r.setRailHeight(3, 900); },
     Kymo::eInvalidIndex},
    {"RailHeightNotANumber", [](QorDbRailing& r) { return r.setRailHeight(0, kNaN); },
     Kymo::eInvalidInput},
    {"NeitherGuardrailNorHandrail",
     [](QorDbRailing& r) { return r.setComponentFlags(QorDbRailing::kMainPostBit); },
     Kymo::eInvalidInput},
    {"UnknownComponentBit", [](QorDbRailing& r) { return r.setComponentFlags(128 | 1); },
     Kymo::eInvalidInput},
    {"ExtensionNotANumber", [](QorDbRailing& r) { return r.setExtension(1, 2, kNaN); },
     Kymo::eInvalidInput},
    {"ExtensionPosition", [](QorDbRailing& r) { return r.setExtension(4, 2, 10); },
     Kymo::eInvalidIndex},
    {"ExtensionNegativePosition", [](QorDbRailing& r) { return r.setExtension(-1, 1, 10); },
     Kymo::eInvalidIndex},
    // Rails are named by their bits: 0 and 3 name none.
    {"ExtensionRailZero", [](QorDbRailing& r) { return r.setExtension(0, 0, 10); },
     Kymo::eInvalidIndex},
    {"ExtensionRailThree", [](QorDbRailing& r) { return r.setExtension(0, 3, 10); },
     Kymo::eInvalidIndex},
    {"ExtensionFlagPosition", [](QorDbRailing& r) { return r.setExtensionFlag(4, 1, true); },
     Kymo::eInvalidIndex},
    {"ExtensionFlagRail", [](QorDbRailing& r) { return r.setExtensionFlag(0, 8, true); },
     Kymo::eInvalidIndex},
    {"NoBottomRail", [](QorDbRailing& r) { return r.setBottomRails(0, 100); }, Kymo::eInvalidInput},
    {"GuardrailPlacement", [](QorDbRailing& r) { return r.setGuardrailPlacement(4); },
     Kymo::eInvalidInput},
    {"HandrailPlacement", [](QorDbRailing& r) { return r.setHandrailPlacement(5); },
     Kymo::eInvalidInput},
    {"BottomRailPlacement", [](QorDbRailing& r) { return r.setBottomRailPlacement(-1); },
     Kymo::eInvalidInput},
    {"BottomRailCount", [](QorDbRailing& r) { return r.setBottomRailCount(0); },
     Kymo::eInvalidInput},
    {"BottomRailSpacing", [](QorDbRailing& r) { return r.setBottomRailSpacing(0); },
     Kymo::eInvalidInput},
    {"FixedPostDistanceNegative", [](QorDbRailing& r) { return r.setFixedPostDistance(0, -1); },
     Kymo::eInvalidInput},
    {"FixedPostDistanceIndex", [](QorDbRailing& r) { return r.setFixedPostDistance(1, 10); },
     Kymo::eInvalidIndex},
    {"StyleNull", [](QorDbRailing& r) { return r.setStyleId({}); }, Kymo::eInvalidInput},
    {"PostHeightZero", [](QorDbRailing& r) { return r.setPostHeight(0); }, Kymo::eInvalidInput},
    {"BalusterHeightNaN", [](QorDbRailing& r) { return r.setBalusterHeight(kNaN); },
     Kymo::eInvalidInput},
    {"RemoveNoSuchPost", [](QorDbRailing& r) { return r.removeFixedPost(1); }, Kymo::eInvalidIndex},
};

class QorDbRailingRefusalTest : public QorDbRailingTest,
                                public testing::WithParamInterface<RailingRefusal> {};

// Each refusal is compared in two ways. The stored values must equal the copy taken before, and
// the posts must stand as they did, so a change that was refused after it had laid out the posts
// would also be noticed.
TEST_P(QorDbRailingRefusalTest, IsRefusedWithAStatusAndTheRailingKept)
{
  auto railing = straightRailing(5000, 1200);
  ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  // A copy is needed because data() answers for the railing itself and would change with it.
  const QorRailingData before = railing->data().copy();
  const std::vector<double> posts = postsOf(*railing);
  EXPECT_EQ(GetParam().change(*railing), GetParam().status);
  EXPECT_TRUE(railing->data() == before);
  expectNear(postsOf(*railing), posts);
}

INSTANTIATE_TEST_SUITE_P(Railings, QorDbRailingRefusalTest, testing::ValuesIn(kRailingRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

/// A straight stair of 17 risers of 176.47 from (0, 0) along +X, 1000 wide.
KyDbObjectId addStraightStair(KyDbDatabase& db, double height = 3000)
{
  auto stair = std::make_unique<QorDbStair>();
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPath({{{0, 0}, 1}, {{5000, 0}, 1}}), Kymo::eOk);
  EXPECT_EQ(stair->setShape(std::move(path)), Kymo::eOk);
  // The rules are worked on as a copy. They must be recalculated after the height is set, handed
  // back to the stair, and followed by update(), in that order. For the default height of 3000 the
  // result is 17 risers of 3000 / 17 = 176.47.
  QorStairCalculationRules rules = stair->calculationRules();
  EXPECT_EQ(rules.setHeight(height), Kymo::eOk);
  EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
  EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(stair), id, &db), Kymo::eOk);
  return id;
}

// Puts a railing on the left side of the stair, 50 in from its edge. recompute() is called before
// the railing joins the drawing, so the anchor reaches the stair by its id and the railing already
// has its path when it is appended. Both the anchor and the railing change owner by std::move and
// may not be used here afterwards.
KyDbObjectId addStairRailing(KyDbDatabase& db, KyDbObjectId stairId)
{
  auto anchor = std::make_unique<QorDbAnchorRailingToStair>();
  EXPECT_EQ(anchor->setStair(stairId), Kymo::eOk);
  EXPECT_EQ(anchor->setSide(QorRailingStairAnchorData::kLeft), Kymo::eOk);
  EXPECT_EQ(anchor->setOffsets(50, 0, 0), Kymo::eOk);
  auto railing = std::make_unique<QorDbRailing>();
  EXPECT_EQ(railing->setAnchor(std::move(anchor)), Kymo::eOk);
  EXPECT_EQ(railing->recompute(), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(railing), id, &db), Kymo::eOk);
  return id;
}

/// The nosings of the stair's first flight: each riser's left end, 50 in,
/// at the height its riser reaches.
std::vector<KyGePoint3d> leftNosings(KyDbObjectId stairId)
{
  KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
  EXPECT_EQ(stair.status(), Kymo::eOk);
  std::vector<KyGePoint3d> nosings;
  // The points are in the stair's own coordinates. The tests that move a stair have to take them
  // through its frame before they compare places in the drawing.
  const double riser = stair->calculationRules().riserHeight();
  for (int j = 0; j < stair->riserCount(); ++j) {
    QorStairLine line;
    EXPECT_TRUE(qorStairLineEnds(stair->riserLine(j), line));
    // The normal of the line from the left end to the right end, times 50, leads from the left
    // edge by the same 50 that addStairRailing gives the anchor as its side offset. The two
    // numbers have to be kept alike.
    const KyGePoint2d in = line.left + (line.right - line.left).normal() * 50;
    // Riser j starts at the height of j risers and reaches j + 1 of them. The first nosing is thus
    // at 176.47 and the seventeenth at 3000 for the default stair.
    nosings.emplace_back(in.x, in.y, riser * (j + 1));
  }
  return nosings;
}

// Compares the two rails with the nosings point by point, each in the coordinates of its own
// object. This works for a moved stair as well, because a railing on a stair takes the stair's
// frame. The caller has to close what it holds open for writing on these two before the call, as
// both are opened here for reading.
void expectRailsAboveEveryNosing(KyDbObjectId railingId, KyDbObjectId stairId)
{
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  ASSERT_EQ(railing.status(), Kymo::eOk);
  const std::vector<KyGePoint3d> nosings = leftNosings(stairId);
  for (int rail : {QorRailingData::kGuardrail, QorRailingData::kHandrail}) {
    const std::vector<KyGePoint3d> run = railing->railRun(rail);
    // The path of a railing on a flight has one vertex per nosing, so with no extension a rail has
    // as many points as the stair has risers.
    ASSERT_EQ(run.size(), nosings.size());
    for (std::size_t j = 0; j < run.size(); ++j) {
      EXPECT_NEAR(run[j].x, nosings[j].x, 1e-6) << j;
      EXPECT_NEAR(run[j].y, nosings[j].y, 1e-6) << j;
      // The difference in height must be the rail height at each nosing and not merely on average,
      // which is what keeps the rail parallel to the flight.
      EXPECT_NEAR(run[j].z - nosings[j].z, railing->railHeight(rail), 1e-6) << j;
    }
  }
}

// The railing gets its path from the stair alone: no points are set on it anywhere in this test.
TEST_F(QorDbRailingTest, ARailingOnAFlightKeepsItsRailHeightAboveEveryNosing)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->riserCount(), 17);
    EXPECT_NEAR(stair->calculationRules().riserHeight(), 176.47, 0.005);
  }
  expectRailsAboveEveryNosing(railingId, stairId);
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  // Posts stand on the flight's slope.
  KyGePoint3d foot;
  // The last post stands on the last nosing, which is at the full height of the stair, so its foot
  // is at 3000.
  ASSERT_EQ(railing->getPostPoint(railing->postCount() - 1, foot), Kymo::eOk);
  EXPECT_NEAR(foot.z, 3000, 1e-6);
}

// The railing is neither opened nor recomputed here. It has to follow by itself once the stair has
// been changed and closed.
TEST_F(QorDbRailingTest, AChangedStairMovesItsRailing)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  {
    // The guard has a block of its own so that the stair is closed, and its change complete,
    // before the railing is read.
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    QorStairCalculationRules rules = stair->calculationRules();
    ASSERT_EQ(rules.setHeight(3600), Kymo::eOk);
    ASSERT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
    ASSERT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
  }
  expectRailsAboveEveryNosing(railingId, stairId);
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  // The top nosing has moved up to 3600, and the guardrail runs 1000 above it.
  EXPECT_NEAR(railing->railRun(QorRailingData::kGuardrail).back().z, 3600 + 1000, 1e-6);
}

// The anchor knows the stair, so it can refuse a flight the stair does not have at the time it is
// set. Each refused call leaves the value from before, which the getters then show.
TEST_F(QorDbRailingTest, AStairAnchorRefusesWhatTheStairHasNot)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  QorDbAnchorRailingToStair anchor;
  ASSERT_EQ(anchor.setStair(stairId), Kymo::eOk);
  // The stair has one flight, with index 0. Index 1 is past it, and -2 lies below the value that
  // means the whole stair.
  EXPECT_EQ(anchor.setFlightIndex(1), Kymo::eInvalidIndex);
  EXPECT_EQ(anchor.setFlightIndex(-2), Kymo::eInvalidIndex);
  EXPECT_EQ(anchor.flightIndex(), 0);
  EXPECT_EQ(anchor.setSide(3), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.setSide(-1), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.setOffsets(kNaN, 0, 0), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.setOffsets(50, -1, 0), Kymo::eInvalidInput);
  // A new anchor has a side offset of 50. Neither the NaN nor the call with a start offset below 0
  // has changed it: the three offsets are taken together or not at all.
  EXPECT_EQ(anchor.sideOffset(), 50);
  KyDbObjectId lineId;
  ASSERT_EQ(
      qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)),
                            lineId, &mDb),
      Kymo::eOk);
  // The id is valid but belongs to a line. The stair set before must remain, since an anchor that
  // lost it would have nothing to follow.
  EXPECT_EQ(anchor.setStair(lineId), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.stairId(), stairId);
}

// First takes the path with no offsets as a measure, then compares the shortened path with it. A
// cut between two nosings must give a new vertex at the height the slope has there.
TEST_F(QorDbRailingTest, AStairRailingLeavesItsStartAndEndOffsetsOff)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  QorDbAnchorRailingToStair anchor;
  ASSERT_EQ(anchor.setStair(stairId), Kymo::eOk);
  std::vector<KyGePoint2d> whole;
  std::vector<double> wholeElevations;
  ASSERT_EQ(anchor.evaluate(whole, wholeElevations), Kymo::eOk);
  ASSERT_EQ(whole.size(), 17u);
  const double tread = whole[1].x - whole[0].x;
  // The test needs a tread longer than 200, otherwise the cut at the start would pass the second
  // nosing and the count below would be another one.
  ASSERT_GT(tread, 200);
  // 200 off the start falls inside the first tread, 1.5 treads off the end
  // takes the last nosing away.
  ASSERT_EQ(anchor.setOffsets(0, 200, 1.5 * tread), Kymo::eOk);
  std::vector<KyGePoint2d> vertices;
  std::vector<double> elevations;
  ASSERT_EQ(anchor.evaluate(vertices, elevations), Kymo::eOk);
  // The 17 nosings lie 0 to 16 treads along the path. The cut at the end falls at 14.5 treads, so
  // nosings 1 to 14 remain, and with the two cut ends that makes 16 vertices.
  ASSERT_EQ(vertices.size(), 16u);
  EXPECT_NEAR(vertices.front().x - whole.front().x, 200, 1e-9);
  const double rise = wholeElevations[1] - wholeElevations[0];
  // The cut lies 200 / tread of the way from the first nosing to the second, and the height goes
  // up by the same share of a riser.
  EXPECT_NEAR(elevations.front(), wholeElevations.front() + rise * 200 / tread, 1e-9);
  EXPECT_NEAR(whole.back().x - vertices.back().x, 1.5 * tread, 1e-9);
  // 14.5 treads is half way between nosing 14 and nosing 15, hence half a riser below the latter.
  EXPECT_NEAR(elevations.back(), wholeElevations[15] - rise / 2, 1e-9);
  // The right side of a stair climbing +X lies at -Y.
  EXPECT_LT(vertices[5].y, 0);
  // Offsets that leave nothing are refused when followed.
  ASSERT_EQ(anchor.setOffsets(0, 16 * tread, 0), Kymo::eOk);
  // The offset of 16 treads is the whole length of the path. setOffsets accepts it, and only
  // evaluate, which has the stair's nosings at hand, finds that no path is left.
  EXPECT_EQ(anchor.evaluate(vertices, elevations), Kymo::eInvalidInput);
}

TEST_F(QorDbRailingTest, AStairAnchorRunsOnItsSideOrTheMiddle)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  QorDbAnchorRailingToStair anchor;
  ASSERT_EQ(anchor.setStair(stairId), Kymo::eOk);
  QorStairLine line;
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    // The edges are read from the first riser itself, so the expected values follow the stair's
    // real width. The guard closes before the anchor opens the stair.
    ASSERT_TRUE(qorStairLineEnds(stair->riserLine(0), line));
  }
  const double middle = (line.left.y + line.right.y) / 2;
  // The expected y for the default side offset of 50. On the left and on the right the offset
  // leads inwards, towards the other side. In the middle it leads to the left, which is +Y for a
  // stair that climbs along +X.
  const struct {
    int side;
    double y;
  } cases[] = {{QorRailingStairAnchorData::kLeft, line.left.y - 50},
               {QorRailingStairAnchorData::kMiddle, middle + 50},
               {QorRailingStairAnchorData::kRight, line.right.y + 50}};
  // The signs in the table above hold only when the left edge has the larger y, so this is made
  // sure of before the cases run.
  ASSERT_GT(line.left.y, line.right.y);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    ASSERT_EQ(anchor.setSide(c.side), Kymo::eOk);
    std::vector<KyGePoint2d> vertices;
    std::vector<double> elevations;
    ASSERT_EQ(anchor.evaluate(vertices, elevations), Kymo::eOk);
    EXPECT_NEAR(vertices.front().y, c.y, 1e-9);
  }
}

TEST_F(QorDbRailingTest, OlderStairAnchorRecordsKeepTheirSide)
{
  // Older records numbered the sides left 0, right 1.
  for (const auto& [side, filed] : {std::pair{QorRailingStairAnchorData::kLeft, 0},
                                    {QorRailingStairAnchorData::kRight, 1},
                                    {QorRailingStairAnchorData::kMiddle, 2}}) {
    SCOPED_TRACE(side);
    QorDbAnchorRailingToStair anchor;
    ASSERT_EQ(anchor.setSide(side), Kymo::eOk);
    // The record is written to memory, which lets the test look at the filed number itself and
    // then read the same groups back.
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(anchor.dxfOutFields(&out), Kymo::eOk);
    const std::vector<KyDbDxfItem> items = out.items();
    // The search for code 70 starts at this class's own marker, as the base classes write their
    // groups before it and may use the same code.
    auto from = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
      return item.code == 100 && item.asString() == "QorDbAnchorRailingToStair";
    });
    auto it = std::find_if(from, items.end(), [](const KyDbDxfItem& i) { return i.code == 70; });
    ASSERT_NE(it, items.end());
    // The number in the record differs from the one in memory: the right side is 2 for setSide but
    // is filed as 1. Writing and reading both have to translate, and a change to one alone would
    // turn right into middle.
    EXPECT_EQ(it->asInt(), filed);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
    QorDbAnchorRailingToStair read;
    ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    EXPECT_EQ(read.side(), side);
  }
}

// The line serves for its extents, x and y from -100 to 100 with its top at 400. The start of the
// path is over it and the end at 3000 is not.
TEST_F(QorDbRailingTest, ARailingOnObjectsRisesToTheTopOfWhatIsBelowIt)
{
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(-100, -100, 0), KyGePoint3d(100, 100, 400)),
                below, &mDb),
            Kymo::eOk);
  auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
  ASSERT_EQ(anchor->addObject(below), Kymo::eOk);
  ASSERT_EQ(anchor->setElevationOffset(20), Kymo::eOk);
  EXPECT_EQ(anchor->setElevationOffset(kNaN), Kymo::eInvalidInput);
  auto railing = straightRailing(3000, 1200);
  ASSERT_EQ(railing->setAnchor(std::move(anchor)), Kymo::eOk);
  ASSERT_EQ(railing->recompute(), Kymo::eOk);
  // The start gets 400 + 20. The end has nothing below it, so it is at 0 + 20. That the offset is
  // 20 also shows that the refused NaN was not kept.
  EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{420, 20}));
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(railing), id, &mDb), Kymo::eOk);
  for (const char* name : {"QorRailingObjects.qdf", "QorRailingObjects.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk);
    KyDbObjectId readId;
    // An id belongs to its own drawing, so the railing is looked up in the one that was read by
    // its handle, which the file carries.
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbRailing> got(readId, KyDbOpenMode::eForRead);
    ASSERT_EQ(got.status(), Kymo::eOk);
    EXPECT_EQ(got->vertexElevations(), (std::vector<double>{420, 20}));
    KyDbOpenGuard<QorDbAnchorRailingToObjects> anchor(got->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(anchor.status(), Kymo::eOk);
    EXPECT_EQ(anchor->elevationOffset(), 20);
    EXPECT_EQ(anchor->referenceCount(), 1);
  }
  // elevateToObjects with no anchoring flag lifts the railing once. There is no elevation offset
  // in this case, so the heights are 400 and 0.
  auto elevated = straightRailing(3000, 1200);
  ASSERT_EQ(elevated->elevateToObjects({below}, QorDbRailing::kElevateAtPosts), Kymo::eOk);
  EXPECT_EQ(elevated->vertexElevations(), (std::vector<double>{400, 0}));
  // A null id among the objects refuses the whole call, and the heights from the call before must
  // still be there.
  EXPECT_EQ(elevated->elevateToObjects({KyDbObjectId()}, QorDbRailing::kElevateAtPosts),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(elevated->vertexElevations(), (std::vector<double>{400, 0}));
}

TEST_F(QorDbRailingTest, AnObjectsAnchorMeasuresARailingAwayFromTheOriginWhereItStands)
{
  // A block at x 5000 in the world; the railing's own path starts at its origin.
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(4900, -100, 0), KyGePoint3d(5100, 100, 400)),
                below, &mDb),
            Kymo::eOk);
  auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
  ASSERT_EQ(anchor->addObject(below), Kymo::eOk);
  auto railing = straightRailing(3000, 1200);
  // Only the frame of the railing moves: its vertices stay at 0 and 3000 in its own plane. The
  // anchor has to take them through the frame before it looks for objects under them.
  ASSERT_EQ(railing->transformBy(KyGeMatrix3d::translation({5000, 0, 0})), Kymo::eOk);
  ASSERT_EQ(railing->setAnchor(std::move(anchor)), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(railing), id, &mDb), Kymo::eOk);
  KyDbObjectId anchorId;
  {
    KyDbOpenGuard<QorDbRailing> placed(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(placed.status(), Kymo::eOk);
    // The id is copied out and the railing closed before the anchor is opened, so the anchor has
    // to find the railing it belongs to without help from the test.
    anchorId = placed->anchorId();
  }
  KyDbOpenGuard<QorDbAnchorRailingToObjects> opened(anchorId, KyDbOpenMode::eForRead);
  ASSERT_EQ(opened.status(), Kymo::eOk);
  std::vector<KyGePoint2d> vertices{{0, 0}, {2000, 0}};
  std::vector<double> elevations;
  ASSERT_EQ(opened->evaluate(vertices, elevations), Kymo::eOk);
  // The vertex (0, 0) is at x = 5000 in the drawing, over the line, and gets 400. The vertex
  // (2000, 0) is at 7000, beside it. Measured without the frame both would be 0.
  EXPECT_EQ(elevations, (std::vector<double>{400, 0}));
}

/// A style with changed components, extensions, locks and locations, and
/// a railing in it on a stair with fixed posts.
struct FullRailing {
  KyDbObjectId railing;
  KyDbObjectId style;
  KyDbObjectId stair;
};

// The values are chosen to differ from the defaults and from each other, so a field that is lost,
// or exchanged with its neighbour, on the way through a file shows up. A new field of the style or
// the railing needs a value here to be covered by the tests that use this helper.
FullRailing addFullRailing(KyDbDatabase& db)
{
  FullRailing ids;
  ids.stair = addStraightStair(db);
  QorDictRailingStyle styles(&db);
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  // A plain pointer into the record, which the unique_ptr still owns. It is used up to setAt,
  // where the record moves into the dictionary.
  auto* style = QorDbRailingStyle::cast(record.get());
  auto rail = std::make_unique<QorRailingPath>();
  EXPECT_EQ(rail->setProfile(QorRailingPath::kRound), Kymo::eOk);
  EXPECT_EQ(rail->setDimensions(40, 40), Kymo::eOk);
  EXPECT_EQ(rail->setPlacement(7), Kymo::eOk);
  EXPECT_EQ(style->setRailComponent(1, std::move(rail)), Kymo::eOk);
  auto post = std::make_unique<QorRailingPost>();
  EXPECT_EQ(post->setAngle(0.25), Kymo::eOk);
  EXPECT_EQ(post->setExtensions(30, 120), Kymo::eOk);
  EXPECT_EQ(post->setSizingMode(0), Kymo::eOk);
  EXPECT_EQ(style->setPostComponent(0, std::move(post)), Kymo::eOk);
  EXPECT_EQ(style->setExtensionLength(3, 2, 300), Kymo::eOk);
  EXPECT_EQ(style->setExtensionUsed(3, 2, true), Kymo::eOk);
  EXPECT_EQ(style->setFurtherExtensions(true), Kymo::eOk);
  EXPECT_EQ(style->setHalfOff(1, true), Kymo::eOk);
  EXPECT_EQ(style->setLocked(QorDbRailingStyle::kRailLocations, true), Kymo::eOk);
  QorRailingRailLocation location = style->railLocation(1);
  location.height = 950;
  location.offsetReference = 4;
  location.offset = 25;
  EXPECT_EQ(style->setRailLocation(1, location), Kymo::eOk);
  EXPECT_EQ(style->setPostLocations(true, true, true, 1100, 110, 2), Kymo::eOk);
  EXPECT_EQ(style->setBalusterCountSwitch(true), Kymo::eOk);
  EXPECT_EQ(style->setBalusterCount(4), Kymo::eOk);
  // The stair's id is used as an id that exists in the drawing. What matters for these fields is
  // that the reference comes back pointing to the same object.
  EXPECT_EQ(style->setCustomBlock(4, ids.stair), Kymo::eOk);
  EXPECT_EQ(style->setCustomProfile(1, ids.stair), Kymo::eOk);
  EXPECT_EQ(styles.setAt("Stair", std::move(record), &ids.style), Kymo::eOk);

  ids.railing = addStairRailing(db, ids.stair);
  // The railing is already in the drawing, so it is opened for writing by its id. The guard closes
  // it when the function returns, and the caller may open it again.
  KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForWrite);
  EXPECT_EQ(railing->setStyleId(ids.style), Kymo::eOk);
  EXPECT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  EXPECT_EQ(railing->addFixedPost(700, QorRailingFixedPost::kFromEnd), Kymo::eOk);
  // The second fixed post is hidden, so the record has one shown and one hidden post and the
  // reading has to keep the two apart.
  EXPECT_EQ(railing->setFixedPostHidden(1, true), Kymo::eOk);
  EXPECT_EQ(railing->setComponentFlags(1 | 4 | 8 | 32), Kymo::eOk);
  EXPECT_EQ(railing->setBottomRails(3, 120), Kymo::eOk);
  EXPECT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, QorDbRailing::kHandrailBit, 300),
            Kymo::eOk);
  EXPECT_EQ(railing->setLandingExtensionSwitch(true), Kymo::eOk);
  EXPECT_EQ(
      railing->setExtension(QorRailingData::kStartAtLanding, QorDbRailing::kGuardrailBit, -25),
      Kymo::eOk);
  EXPECT_EQ(
      railing->setExtensionFlag(QorRailingData::kEndAtLanding, QorDbRailing::kHandrailBit, true),
      Kymo::eOk);
  EXPECT_EQ(railing->setGuardrailSecondHeight(1080), Kymo::eOk);
  EXPECT_EQ(railing->mainPost()->setExtensions(45, -15), Kymo::eOk);
  EXPECT_EQ(railing->baluster()->setBottomExtension(12), Kymo::eOk);
  EXPECT_EQ(railing->setBalusterCount(5), Kymo::eOk);
  EXPECT_EQ(railing->setBalusterCountSwitch(true), Kymo::eOk);
  EXPECT_EQ(railing->setEndPostDistance(60), Kymo::eOk);
  return ids;
}

// Clones the object while it is open for reading and gives the caller a copy outside the drawing,
// which can be read after the original is closed or changed. If the object cannot be opened the
// result is null, so the callers that go on to use it check for that first.
template <class Object> std::unique_ptr<Object> railingCopyOf(KyDbObjectId id)
{
  KyDbOpenGuard<Object> opened(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened.status(), Kymo::eOk);
  return std::unique_ptr<Object>(opened ? Object::cast(opened->clone()) : nullptr);
}

// Finds the object in another drawing that has the same handle as the given one. A failure is
// recorded by the EXPECT and the id returned is then whatever the lookup left in it.
KyDbObjectId railingIdIn(KyDbDatabase& db, KyDbObjectId written)
{
  KyDbObjectId id;
  EXPECT_EQ(db.getKyDbObjectId(id, written.handle()), Kymo::eOk);
  return id;
}

// Reads the values of a railing's stair anchor and, if asked, the id of its stair. Without an
// anchor the failure is recorded and default values are returned.
QorRailingStairAnchorData stairAnchorOf(KyDbObjectId railingId, KyDbObjectId* stair = nullptr)
{
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  QorDbAnchorRailingToStair* anchor = nullptr;
  // This function gives a plain pointer to an open object. No guard looks after it, so it has to
  // be closed by hand, after the values have been copied out.
  EXPECT_EQ(qorOpenAnchorRailingToStair(anchor, railing->anchorId(), KyDbOpenMode::eForRead),
            Kymo::eOk);
  if (!anchor)
    return {};
  const QorRailingStairAnchorData data = anchor->data();
  if (stair)
    *stair = anchor->stairId();
  anchor->close();
  return data;
}

// Compares a railing, its style and its stair anchor with what was read from a file. References
// are compared by handle, while the railing's plain values are compared as a whole.
void expectSameRailing(const FullRailing& ids, KyDbDatabase& read)
{
  const auto railing = railingCopyOf<QorDbRailing>(ids.railing);
  const auto got = railingCopyOf<QorDbRailing>(railingIdIn(read, ids.railing));
  ASSERT_TRUE(railing && got);
  EXPECT_EQ(got->styleId().handle(), ids.style.handle());
  // The style id of the read railing belongs to the other drawing, so the two sets of values could
  // not be equal as they stand. Its handle was checked on the line before, and the copy then takes
  // the original's id so that all the remaining values can be compared in one go.
  QorRailingData data = got->data().copy();
  data.styleId = railing->styleId();
  EXPECT_TRUE(data == railing->data());
  expectNear(postsOf(*got), postsOf(*railing));
  EXPECT_EQ(got->mainPost()->topExtension(), 45);
  EXPECT_EQ(got->mainPost()->bottomExtension(), -15);
  EXPECT_EQ(got->baluster()->bottomExtension(), 12);
  EXPECT_EQ(got->balusterCount(), 5);
  EXPECT_TRUE(got->balusterCountSwitch());
  EXPECT_EQ(got->endPostDistance(), 60);
  const auto style = railingCopyOf<QorDbRailingStyle>(ids.style);
  const auto gotStyle = railingCopyOf<QorDbRailingStyle>(railingIdIn(read, ids.style));
  ASSERT_TRUE(style && gotStyle);
  EXPECT_EQ(gotStyle->customBlocks().at(0).id.handle(), ids.stair.handle());
  // Single values of the style follow, each one set by addFullRailing. The ones expected to be
  // false beside those that are true show that a flag has not spread to its neighbours.
  EXPECT_EQ(gotStyle->postComponent(0)->bottomExtension(), 120);
  EXPECT_EQ(gotStyle->railLocation(1).offsetReference, 4);
  EXPECT_EQ(gotStyle->extensionLength(3, 2), 300);
  EXPECT_TRUE(gotStyle->isExtensionUsed(3, 2));
  EXPECT_FALSE(gotStyle->isExtensionUsed(3, 1));
  EXPECT_TRUE(gotStyle->isHalfOff(1));
  EXPECT_FALSE(gotStyle->isHalfOff(0));
  EXPECT_TRUE(gotStyle->furtherExtensions());
  EXPECT_TRUE(gotStyle->railLocationsLocked());
  EXPECT_EQ(gotStyle->customProfiles().at(0).component, 1);
  EXPECT_TRUE(gotStyle->balusterCountSwitch());
  EXPECT_EQ(gotStyle->balusterCount(), 4);
  // Ids differ between drawings: the rest compares whole.
  EXPECT_EQ(gotStyle->data().rails[1]->placement(), 7);
  KyDbObjectId stair;
  // The anchor is compared through its values, and its stair again by handle.
  EXPECT_EQ(stairAnchorOf(railingIdIn(read, ids.railing), &stair), stairAnchorOf(ids.railing));
  EXPECT_EQ(stair.handle(), ids.stair.handle());
}

TEST_F(QorDbRailingTest, ARailingItsStyleAndAnchorSurviveBothFormats)
{
  const FullRailing ids = addFullRailing(mDb);
  for (const char* name : {"QorDbRailing.qdf", "QorDbRailing.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    // Each format is read into a new drawing, so nothing from the other format or from the
    // original can be left in it.
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    expectSameRailing(ids, read);
  }
}

// The copy is from the same drawing, so its ids are equal to the original's and the values can be
// compared whole, with no id to be replaced first.
TEST_F(QorDbRailingTest, ACopyHasTheSamePathPostsAndStyle)
{
  const FullRailing ids = addFullRailing(mDb);
  const auto copy = railingCopyOf<QorDbRailing>(ids.railing);
  ASSERT_NE(copy, nullptr);
  KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForRead);
  EXPECT_TRUE(copy->data() == railing->data());
  expectNear(postsOf(*copy), postsOf(*railing));
  const auto style = railingCopyOf<QorDbRailingStyle>(ids.style);
  KyDbOpenGuard<QorDbRailingStyle> kept(ids.style, KyDbOpenMode::eForRead);
  EXPECT_TRUE(style->data() == kept->data());
}

TEST_F(QorDbRailingTest, UndoRestoresThePathAndFixedPosts)
{
  const FullRailing ids = addFullRailing(mDb);
  const auto before = railingCopyOf<QorDbRailing>(ids.railing);
  KyDbUndoController* undo = mDb.undoController();
  // The three changes below are made in one group, so a single undo() has to take them all back.
  undo->beginGroup();
  {
    // The railing is closed at the end of this block, before the group ends.
    KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->setPathPoints({{0, 0}, {800, 0}}), Kymo::eOk);
    ASSERT_EQ(railing->removeAllFixedPosts(), Kymo::eOk);
    ASSERT_EQ(railing->setPostSpacing(300), Kymo::eOk);
  }
  undo->endGroup();
  // Makes sure that the changes had an effect. Without it the comparison after the undo would also
  // succeed if nothing had been changed at all.
  EXPECT_FALSE(railingCopyOf<QorDbRailing>(ids.railing)->data() == before->data());
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  const auto after = railingCopyOf<QorDbRailing>(ids.railing);
  EXPECT_TRUE(after->data() == before->data());
  expectNear(postsOf(*after), postsOf(*before));
}

// Gives a copy of the record with one value exchanged: the group with the given code that comes
// nth, from 0, after the marker of the given class. The search runs on past the end of that
// class's groups, so nth has to be within the class for the intended value to be hit.
std::vector<KyDbDxfItem> railingItemsReplaced(const std::vector<KyDbDxfItem>& items,
                                              const char* marker, int code, int nth,
                                              KyDbDxfItem::Value value)
{
  std::vector<KyDbDxfItem> changed = items;
  auto from = std::find_if(changed.begin(), changed.end(), [&](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == marker;
  });
  EXPECT_NE(from, changed.end());
  // nth is captured by reference and counts down only on a group with the right code, since &&
  // does not reach it for the others. With nth = 2 the first two matches take it to 0 and the
  // third one ends the search.
  auto it = std::find_if(from, changed.end(),
                         [&](const KyDbDxfItem& i) { return i.code == code && nth-- == 0; });
  EXPECT_NE(it, changed.end());
  // EXPECT_NE records a failure but does not stop, so the iterator is tested again before it is
  // written through.
  if (it != changed.end())
    it->value = value;
  return changed;
}

// One value to be spoilt in a record: the group code, which one of the groups with that code from
// 0, and what to put there. The name goes into the trace of a failure.
struct RailingDamage {
  const char* name;
  int code;
  int nth;
  KyDbDxfItem::Value value;
};

TEST_F(QorDbRailingTest, DamagedRailingRecordsAreRefusedAndTheRailingKept)
{
  const FullRailing ids = addFullRailing(mDb);
  KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing.status(), Kymo::eOk);
  const QorRailingData written = railing->data().copy();
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(railing->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // The native record is cut at a third, at half, and one byte before the end. The last case shows
  // that even the final value is checked for before anything is taken over.
  for (std::size_t length : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    QorDbRailing damaged;
    const QorRailingData fresh = damaged.data().copy();
    // data() holds the railing's own values only. The DXF text also covers what the base classes
    // keep, so a railing whose base had already been read is noticed too.
    const std::string freshText = qorCopyDxfOf(damaged, &mDb);
    EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
    EXPECT_TRUE(damaged.data() == fresh);
    EXPECT_EQ(qorCopyDxfOf(damaged, &mDb), freshText) << "a railing half read";
  }
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(railing->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // Most of these are single values outside their range. One is different: a post spacing of 0.001
  // is above zero and passes as a number, but it would place too many posts on this path, so
  // reading has to look at the layout that the values give together.
  const RailingDamage damages[] = {
      {"elevation count", 90, 0, std::int64_t(-3)},
      {"elevation not a number", 38, 2, kNaN},
      {"component bits", 91, 0, std::int64_t(512)},
      {"neither rail", 91, 0, std::int64_t(4 | 8)},
      {"rail placement", 70, 1, std::int64_t(7)},
      {"extension not a number", 42, 0, kNaN},
      {"landing extension of the bottom rail not a number", 42, 11, kNaN},
      {"extension flag", 95, 3, std::int64_t(2)},
      {"start position at an end", 96, 0, std::int64_t(0)},
      {"end position at a start", 97, 0, std::int64_t(3)},
      {"second height not a number", 49, 1, kNaN},
      {"no bottom rail", 71, 0, std::int64_t(0)},
      {"post spacing zero", 45, 0, 0.0},
      {"baluster spacing not a number", 46, 0, kNaN},
      {"fixed post count", 92, 0, std::int64_t(-1)},
      {"fixed post distance", 140, 0, -10.0},
      {"fixed post flags", 93, 0, std::int64_t(5)},
      {"post spacing placing more posts than a railing has", 45, 0, 0.001},
      {"post description angle not a number", 50, 0, kNaN},
      {"baluster count switch", 292, 0, std::int64_t(2)},
      {"no balusters between posts", 98, 0, std::int64_t(0)},
      {"balusters between posts past what a railing has", 98, 0, std::int64_t(1000000)},
      {"end post distance below 0", 141, 0, -1.0},
      {"a reach marked for no description", 293, 0, std::int64_t(8)}};
  const std::string wholeText = qorCopyDxfOf(*railing, &mDb);
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each round starts from the whole record and spoils one value, so a refusal can be put down
    // to that value. The railing read into is the one that wrote the record, and it must come out
    // as it was.
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        railingItemsReplaced(items, "QorDbRailing", damage.code, damage.nth, damage.value));
    EXPECT_NE(railing->dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(railing->data() == written);
    EXPECT_EQ(qorCopyDxfOf(*railing, &mDb), wholeText) << "a railing half read";
    // Read into another railing, the levels the record reaches first stay as they were too.
    in.rewind();
    // A railing that holds the same base values as the record would hide a base that had been
    // read. This one is new and has other values, so a half-read record leaves a trace in its
    // text.
    QorDbRailing other;
    const std::string otherText = qorCopyDxfOf(other, &mDb);
    EXPECT_NE(other.dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(qorCopyDxfOf(other, &mDb), otherText) << "another railing half read";
  }
  // The whole record is read last. It shows that the refusals above came from the spoilt values
  // and not from the way the record was written to memory.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(railing->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_TRUE(railing->data() == written);
}

// A component pointer handed out before an UNDO reaches the style's own
// component afterwards, with the values the UNDO brought back (run under
// the address sanitizer, a read through a freed component fails).
TEST_F(QorDbRailingTest, AStylesComponentsStayValidThroughUndo)
{
  const FullRailing ids = addFullRailing(mDb);
  const QorRailingPath* rail = nullptr;
  const QorRailingPost* post = nullptr;
  int placement = 0;
  double angle = 0.0;
  {
    KyDbOpenGuard<QorDbRailingStyle> style(ids.style, KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    // The pointers are kept beyond the guard on purpose, as this is what the test is about. The
    // values are copied at the same time, since the pointers will show the present ones.
    rail = style->railComponent(1);
    post = style->postComponent(0);
    placement = rail->placement();
    angle = post->angle();
  }
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbRailingStyle> style(ids.style, KyDbOpenMode::eForWrite);
    // The new placement has to differ from the one there, whatever that is. Here 7 becomes 3. The
    // angle goes from 0.25 to 0.75 in the same group.
    ASSERT_EQ(style->railComponent(1)->setPlacement(placement == 3 ? 4 : 3), Kymo::eOk);
    ASSERT_EQ(style->postComponent(0)->setAngle(angle + 0.5), Kymo::eOk);
  }
  undo->endGroup();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  KyDbOpenGuard<QorDbRailingStyle> style(ids.style, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  // The address must be the same as well as the values. An undo that put new components in place
  // of the old ones would bring the values back and still leave the earlier pointers without an
  // object.
  EXPECT_EQ(style->railComponent(1), rail);
  EXPECT_EQ(style->postComponent(0), post);
  EXPECT_EQ(rail->placement(), placement);
  EXPECT_EQ(post->angle(), angle);
}

TEST_F(QorDbRailingTest, DamagedStyleAndAnchorRecordsAreRefused)
{
  const FullRailing ids = addFullRailing(mDb);
  {
    KyDbOpenGuard<QorDbRailingStyle> style(ids.style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style.status(), Kymo::eOk);
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(style->dxfOutFields(&dxf), Kymo::eOk);
    // The text of the whole style, taken before the first damaged read. Each later comparison is
    // with this one, so damage in one round cannot pass unnoticed into the next.
    const std::string whole = qorCopyDxfOf(*style, &mDb);
    // The position counts over the whole record of the style. Code 72, for example, occurs both
    // for the placement of components and for the offset reference of rail locations, so the two
    // are told apart by their place in the order.
    const RailingDamage damages[] = {{"profile kind", 70, 0, std::int64_t(3)},
                                     {"rail placement", 72, 1, std::int64_t(10)},
                                     {"width zero", 40, 0, 0.0},
                                     {"offset reference", 72, 7, std::int64_t(5)},
                                     {"lock", 283, 0, std::int64_t(2)},
                                     {"custom count", 91, 0, std::int64_t(-1)},
                                     {"baluster count switch", 290, 0, std::int64_t(2)},
                                     {"baluster count below 0", 94, 0, std::int64_t(-1)}};
    for (const auto& damage : damages) {
      SCOPED_TRACE(damage.name);
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb,
                            railingItemsReplaced(dxf.items(), "QorDbRailingStyle", damage.code,
                                                 damage.nth, damage.value));
      EXPECT_NE(style->dxfInFields(&in), Kymo::eOk);
      EXPECT_EQ(qorCopyDxfOf(*style, &mDb), whole) << "a style half read";
      EXPECT_EQ(style->railComponent(1)->placement(), 7);
      EXPECT_EQ(style->railLocation(1).offsetReference, 4);
    }
  }
  KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForRead);
  // The anchor is an object of its own, so it can be open for writing while its railing is open
  // for reading.
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(anchor.status(), Kymo::eOk);
  const QorRailingStairAnchorData kept = anchor->data();
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(anchor->dxfOutFields(&dxf), Kymo::eOk);
  const RailingDamage damages[] = {{"flight index", 90, 0, std::int64_t(-2)},
                                   {"side", 70, 0, std::int64_t(3)},
                                   {"offset", 40, 0, kNaN}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb,
                          railingItemsReplaced(dxf.items(), "QorDbAnchorRailingToStair",
                                               damage.code, damage.nth, damage.value));
    // An anchor is small enough to be compared by its values alone. After the last refusal it
    // still has the flight, side and offsets addStairRailing gave it.
    EXPECT_NE(anchor->dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(anchor->data(), kept);
  }
}

struct RailingStyleRefusal {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbRailingStyle&)> change;
  Kymo::ErrorStatus status;
};

// Each of these runs on a style that has just been made, so what must be kept are the default
// values. Rail and post components have indexes 0 to 2, and extensions are named by a slot and a
// rail, where rail 0 names none.
const RailingStyleRefusal kRailingStyleRefusals[] = {
    {"NullRail", [](QorDbRailingStyle& s) { return s.setRailComponent(0, nullptr); },
     Kymo::eInvalidInput},
    {"RailPastTheLast",
     [](QorDbRailingStyle& s) { return s.setRailComponent(3, std::make_unique<QorRailingPath>()); },
     Kymo::eInvalidIndex},
    {"PostPastTheLast",
     [](QorDbRailingStyle& s) {
       return s.setPostComponent(-1, std::make_unique<QorRailingPost>());
     },
     Kymo::eInvalidIndex},
    {"ExtensionSlot", [](QorDbRailingStyle& s) { return s.setExtensionLength(4, 1, 10); },
     Kymo::eInvalidIndex},
    {"ExtensionIndex", [](QorDbRailingStyle& s) { return s.setExtensionUsed(0, 0, true); },
     Kymo::eInvalidIndex},
    {"ExtensionNotANumber", [](QorDbRailingStyle& s) { return s.setExtensionLength(0, 1, kNaN); },
     Kymo::eInvalidInput},
    {"Half", [](QorDbRailingStyle& s) { return s.setHalfOff(2, true); }, Kymo::eInvalidIndex},
    {"Lock", [](QorDbRailingStyle& s) { return s.setLocked(3, true); }, Kymo::eInvalidIndex},
    {"FirstGroupReference4",
     [](QorDbRailingStyle& s) {
       QorRailingRailLocation location;
       // Reference 4 is refused here for rail 0. The same value is accepted for rail 1 in
       // addFullRailing, so the check depends on which rail the location is for.
       location.offsetReference = 4;
       return s.setRailLocation(0, location);
     },
     Kymo::eInvalidInput},
    {"PostSpacingZero",
     [](QorDbRailingStyle& s) { return s.setPostLocations(true, false, true, 0, 100, 0); },
     Kymo::eInvalidInput},
    {"CustomComponent", [](QorDbRailingStyle& s) { return s.setCustomBlock(6, {}); },
     Kymo::eInvalidIndex},
    {"NoBalusterCount", [](QorDbRailingStyle& s) { return s.setBalusterCount(0); },
     Kymo::eInvalidInput},
    {"MoreBalustersThanARailingHas",
     [](QorDbRailingStyle& s) { return s.setBalusterCount(QorRailingData::kMaximumPosts + 1); },
     Kymo::eInvalidInput},
};

class QorDbRailingStyleRefusalTest : public QorDbRailingTest,
                                     public testing::WithParamInterface<RailingStyleRefusal> {};

TEST_P(QorDbRailingStyleRefusalTest, IsRefusedAndTheStyleKept)
{
  QorDbRailingStyle style;
  EXPECT_EQ(GetParam().change(style), GetParam().status);
  // Compares with newly made style values, which is what the style held before the refused call.
  EXPECT_TRUE(style.data() == QorRailingStyleData());
}

INSTANTIATE_TEST_SUITE_P(Styles, QorDbRailingStyleRefusalTest,
                         testing::ValuesIn(kRailingStyleRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A component has one custom block at most. Setting another for the same component replaces the
// entry, and a null id removes it, so the list never needs a separate call for deleting.
TEST_F(QorDbRailingTest, ACustomBlockIsReplacedAndANullOneRemovesIt)
{
  const KyDbObjectId stair = addStraightStair(mDb);
  const KyDbObjectId other = addStraightStair(mDb);
  QorDbRailingStyle style;
  ASSERT_EQ(style.setCustomBlock(2, stair), Kymo::eOk);
  ASSERT_EQ(style.setCustomBlock(2, other), Kymo::eOk);
  // The size is asserted first, as the next line reads the entry at index 0.
  ASSERT_EQ(style.customBlocks().size(), 1u);
  EXPECT_EQ(style.customBlocks()[0].id, other);
  ASSERT_EQ(style.setCustomBlock(2, {}), Kymo::eOk);
  EXPECT_TRUE(style.customBlocks().empty());
  EXPECT_EQ(style.setCustomProfile(-1, stair), Kymo::eInvalidIndex);
}

/// What a component value is tried on: a rail, a post and a style, each new.
struct RailingValueSubject {
  // Filled in by the test with the id of an object in its drawing. The setters that take a profile
  // definition are given this id.
  KyDbObjectId definition;
  QorRailingPath rail;
  QorRailingPost post;
  QorDbRailingStyle style;
};

// One value tried on a fresh subject. A row either says what must hold afterwards or has a null
// function, and the test reads the latter as a refusal with eInvalidInput.
struct RailingComponentValue {
  const char* name;
  std::function<Kymo::ErrorStatus(RailingValueSubject&)> set;
  /// What the subject holds once the value is taken; null for a refusal,
  /// which leaves the subject as it was.
  std::function<bool(const RailingValueSubject&)> holds;
};

// Posts and rails number their profile kinds differently. For a post 1 is a definition, 2 round
// and 3 rectangular, while for a rail 1 is round and 2 a definition. A definition id goes with the
// definition kind only: with a built-in shape it is refused, while the definition kind without an
// id is accepted as not chosen yet.
const RailingComponentValue kRailingComponentValues[] = {
    {"PostKind1IsAProfileDefinition",
     [](RailingValueSubject& s) { return s.post.setProfile(1, s.definition); },
     [](const RailingValueSubject& s) {
       return s.post.hasProfileDefinition() && s.post.profileId() == s.definition &&
              s.post.profileKind() == QorRailingPost::kPostProfileDefinition;
     }},
    {"PostKind2IsTheRoundShape", [](RailingValueSubject& s) { return s.post.setProfile(2); },
     [](const RailingValueSubject& s) { return s.post.isRound() && s.post.profileKind() == 2; }},
    {"PostKind3IsTheRectangularShape",
     [](RailingValueSubject& s) {
       // The post is made round first. Otherwise the check would also succeed if the post had been
       // rectangular from the start and the setter had done nothing.
       const Kymo::ErrorStatus es = s.post.setProfile(2);
       return es == Kymo::eOk ? s.post.setProfile(3) : es;
     },
     [](const RailingValueSubject& s) {
       return !s.post.isRound() && !s.post.hasProfileDefinition() && s.post.profileKind() == 3;
     }},
    {"PostDefinitionKindWithNoneChosenYet",
     [](RailingValueSubject& s) { return s.post.setProfile(1); },
     [](const RailingValueSubject& s) {
       return s.post.hasProfileDefinition() && s.post.profileId().isNull();
     }},
    {"RailKind2IsAProfileDefinition",
     [](RailingValueSubject& s) { return s.rail.setProfile(2, s.definition); },
     [](const RailingValueSubject& s) {
       return s.rail.hasProfileDefinition() && s.rail.profileId() == s.definition;
     }},
    {"RailKind1IsTheRoundShape", [](RailingValueSubject& s) { return s.rail.setProfile(1); },
     [](const RailingValueSubject& s) { return s.rail.isRound(); }},
    {"RailDefinitionKindWithNoneChosenYet",
     [](RailingValueSubject& s) { return s.rail.setProfile(2); },
     [](const RailingValueSubject& s) {
       return s.rail.hasProfileDefinition() && s.rail.profileId().isNull();
     }},
    {"SizedToTheWidthOnly", [](RailingValueSubject& s) { return s.post.setSizingMode(1); },
     [](const RailingValueSubject& s) { return s.post.sizingMode() == 1; }},
    {"SizedToTheDepthOnly", [](RailingValueSubject& s) { return s.rail.setSizingMode(2); },
     [](const RailingValueSubject& s) { return s.rail.sizingMode() == 2; }},
    {"SizedToBothDimensions",
     [](RailingValueSubject& s) {
       // Goes by way of mode 0, so that the mode 3 seen afterwards must have come from the second
       // call.
       const Kymo::ErrorStatus es = s.rail.setSizingMode(0);
       return es == Kymo::eOk ? s.rail.setSizingMode(3) : es;
     },
     [](const RailingValueSubject& s) { return s.rail.sizingMode() == 3; }},
    {"PostExtensionsBelowZero",
     [](RailingValueSubject& s) { return s.post.setExtensions(-20, -35); },
     [](const RailingValueSubject& s) {
       return s.post.topExtension() == -20 && s.post.bottomExtension() == -35;
     }},
    {"StyleExtensionBelowZero",
     [](RailingValueSubject& s) { return s.style.setExtensionLength(2, 1, -50); },
     [](const RailingValueSubject& s) { return s.style.extensionLength(2, 1) == -50; }},
    {"PostKind0IsNone", [](RailingValueSubject& s) { return s.post.setProfile(0); }, nullptr},
    {"PostKind4IsNone", [](RailingValueSubject& s) { return s.post.setProfile(4); }, nullptr},
    {"RailKind3IsNone", [](RailingValueSubject& s) { return s.rail.setProfile(3); }, nullptr},
    {"BuiltInPostShapeWithADefinition",
     [](RailingValueSubject& s) { return s.post.setProfile(3, s.definition); }, nullptr},
    {"BuiltInRailShapeWithADefinition",
     [](RailingValueSubject& s) { return s.rail.setProfile(0, s.definition); }, nullptr},
    {"SizingMode4", [](RailingValueSubject& s) { return s.post.setSizingMode(4); }, nullptr},
    {"SizingModeBelowZero", [](RailingValueSubject& s) { return s.rail.setSizingMode(-1); },
     nullptr},
    {"WidthZero", [](RailingValueSubject& s) { return s.post.setDimensions(0, 10); }, nullptr},
    {"Placement10", [](RailingValueSubject& s) { return s.post.setPlacement(10); }, nullptr},
    {"AngleNotANumber", [](RailingValueSubject& s) { return s.post.setAngle(kNaN); }, nullptr},
    {"PostExtensionNotANumber",
     [](RailingValueSubject& s) { return s.post.setExtensions(0, kNaN); }, nullptr},
    {"StyleExtensionNotANumber",
     [](RailingValueSubject& s) {
       // Infinity is refused just as NaN is: a length has to be finite.
       return s.style.setExtensionLength(0, 2, std::numeric_limits<double>::infinity());
     },
     nullptr},
};

class QorRailingComponentValueTest : public QorDbRailingTest,
                                     public testing::WithParamInterface<RailingComponentValue> {};

TEST_P(QorRailingComponentValueTest, IsTakenOrRefusedWithTheSubjectKept)
{
  const RailingComponentValue& c = GetParam();
  RailingValueSubject subject;
  // The definition is given to the subject before the row is tried, as some rows read it while
  // they set the value.
  subject.definition = addStraightStair(mDb);
  const Kymo::ErrorStatus es = c.set(subject);
  // Rows with a check must be accepted, and the test ends there for them. The lines after it are
  // for refusals, where the rail, the post and the style are each compared with a new one, since a
  // row may touch any of the three.
  if (c.holds) {
    ASSERT_EQ(es, Kymo::eOk);
    EXPECT_TRUE(c.holds(subject));
    return;
  }
  EXPECT_EQ(es, Kymo::eInvalidInput);
  EXPECT_TRUE(subject.rail == QorRailingPath());
  EXPECT_TRUE(subject.post == QorRailingPost());
  EXPECT_TRUE(subject.style.data() == QorRailingStyleData());
}

INSTANTIATE_TEST_SUITE_P(Values, QorRailingComponentValueTest,
                         testing::ValuesIn(kRailingComponentValues),
                         [](const auto& info) { return std::string(info.param.name); });

/// A component's kind and sizing mode as a style record files them.
struct RailingFiledComponent {
  const char* name;
  int component; ///< rails 0 to 2, then posts 3 to 5, in filing order
  std::int64_t filedKind, filedSizing;
  int kind, sizing;
};

// Read from the rows: a post filed as 0, 1 or 2 is rectangular, round or on a definition. A filed
// sizing mode of 0 stays 0, 1 means both dimensions and becomes 3, 2 means the width only and
// becomes 1, and 3 means the depth only and becomes 2. Filing has to use the same table the other
// way round.
const RailingFiledComponent kRailingFiledComponents[] = {
    // Records written before posts had a numbering of their own and before
    // 1 meant the width only keep what they meant.
    {"ARectangularPostAsDrawn", 3, 0, 0, QorRailingPost::kPostRectangular, 0},
    {"ARoundPostSized", 4, 1, 1, QorRailingPost::kPostRound, 3},
    {"APostOnADefinition", 5, 2, 1, QorRailingPost::kPostProfileDefinition, 3},
    {"ARoundRailSized", 1, 1, 1, QorRailingPath::kRound, 3},
    {"ARailSizedToItsWidth", 0, 2, 2, QorRailingPath::kProfileDefinition, 1},
    {"APostSizedToItsDepth", 3, 0, 3, QorRailingPost::kPostRectangular, 2},
};

class QorRailingFiledComponentTest : public QorDbRailingTest,
                                     public testing::WithParamInterface<RailingFiledComponent> {};

TEST_P(QorRailingFiledComponentTest, ReadsAsMeant)
{
  const RailingFiledComponent& c = GetParam();
  QorDbRailingStyle style;
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style.dxfOutFields(&dxf), Kymo::eOk);
  // The style writes a complete record, and then two of its values are exchanged: the kind under
  // code 70 and the sizing mode under code 71. Each code occurs once per component, so the
  // component's number is also the position among the groups.
  const auto kind =
      railingItemsReplaced(dxf.items(), "QorDbRailingStyle", 70, c.component, c.filedKind);
  KyDbDxfMemoryFiler in(
      KyDb::kCopyFiler, &mDb,
      railingItemsReplaced(kind, "QorDbRailingStyle", 71, c.component, c.filedSizing));
  ASSERT_EQ(style.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  // Posts are read through the rail type here, which works because a post is also a
  // QorRailingPath. The posts follow the three rails in the record, so 3 is taken off their
  // number.
  const QorRailingPath* read =
      c.component < 3 ? style.railComponent(c.component) : style.postComponent(c.component - 3);
  EXPECT_EQ(read->profileKind(), c.kind);
  EXPECT_EQ(read->sizingMode(), c.sizing);
}

INSTANTIATE_TEST_SUITE_P(Records, QorRailingFiledComponentTest,
                         testing::ValuesIn(kRailingFiledComponents),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the numbering both ways, out and in. The rails take kinds 0 to 2 with sizing modes
// 0 to 2 and the posts take 1 to 3 of both, so between them every kind and all four sizing modes
// occur.
TEST_F(QorDbRailingTest, EveryKindAndSizingModeComesBackFromAFile)
{
  QorDbRailingStyle style;
  for (int i = 0; i < 3; ++i) {
    auto rail = std::make_unique<QorRailingPath>();
    ASSERT_EQ(rail->setProfile(i), Kymo::eOk);
    ASSERT_EQ(rail->setSizingMode(i), Kymo::eOk);
    ASSERT_EQ(style.setRailComponent(i, std::move(rail)), Kymo::eOk);
    auto post = std::make_unique<QorRailingPost>();
    ASSERT_EQ(post->setProfile(i + 1), Kymo::eOk);
    ASSERT_EQ(post->setSizingMode(i + 1), Kymo::eOk);
    // The extensions are below zero for the later posts, which shows that the sign survives the
    // file.
    ASSERT_EQ(post->setExtensions(-10.0 * i, -5), Kymo::eOk);
    ASSERT_EQ(style.setPostComponent(i, std::move(post)), Kymo::eOk);
  }
  ASSERT_EQ(style.setExtensionLength(1, 2, -75), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style.dxfOutFields(&dxf), Kymo::eOk);
  QorDbRailingStyle read;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, dxf.items());
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_TRUE(read.data() == style.data());
}

// A sample railing made by the style has to show the style's values, while a style whose rail
// locations are switched off leaves a railing what it had.
TEST_F(QorDbRailingTest, AStyleGivesItsRailingsItsHeightsAndSpacings)
{
  QorDbRailingStyle style;
  QorRailingRailLocation location = style.railLocation(0);
  location.height = 1100;
  ASSERT_EQ(style.setRailLocation(0, location), Kymo::eOk);
  ASSERT_EQ(style.setPostLocations(true, false, true, 900, 100, 0), Kymo::eOk);
  const std::unique_ptr<QorDbRailing> sample = style.createSampleEntity();
  EXPECT_EQ(sample->railHeight(QorRailingData::kGuardrail), 1100);
  EXPECT_EQ(sample->postSpacing(), 900);
  // 3000 in parts of no more than 900: four.
  expectNear(postsOf(*sample), {0, 750, 1500, 2250, 3000});
  // Only the switch for the rail locations changes: the height of 1100 is still in the style. The
  // new railing therefore has to come out with its own default of 1000.
  ASSERT_EQ(style.setRailLocationsOn(false), Kymo::eOk);
  QorDbRailing railing;
  ASSERT_EQ(style.applyTo(railing), Kymo::eOk);
  EXPECT_EQ(railing.railHeight(QorRailingData::kGuardrail), 1000);
}

TEST_F(QorDbRailingTest, ListShowsPostsAndRails)
{
  auto railing = straightRailing(5000, 1200);
  ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  QorDescInfo list;
  railing->describe(list);
  // Looks a value up by its label and gives a text of its own when the label is not listed, so
  // that a missing line can be told from an empty value.
  const auto valueOf = [&](const std::string& label) {
    for (int i = 0; i < list.length(); ++i) {
      if (list.label(i) == label)
        return list.value(i);
    }
    return std::string("(missing)");
  };
  EXPECT_EQ(valueOf("Posts"), "6");
  EXPECT_EQ(valueOf("Fixed posts"), "1");
  // The labels count posts from 1. The fixed post at 500 has index 1 and is therefore listed as
  // the second.
  EXPECT_NE(valueOf("Post 2 (fixed)"), "(missing)");
  EXPECT_NE(valueOf("Post 3"), "(missing)");
  EXPECT_NE(valueOf("Guardrail height"), "(missing)");
  EXPECT_NE(valueOf("Post spacing"), "(missing)");
  // This railing has no bottom rail, and a rail that is not there must not be listed with a
  // height.
  EXPECT_EQ(valueOf("Bottom rail height"), "(missing)");
  EXPECT_NE(valueOf("Balusters"), "(missing)");
}

// One property value that must be refused. The anchor flag chooses which of the two settings
// objects it is put to.
struct RailingSettingRefusal {
  const char* name;
  bool anchor;
  DISPID id;
  CComVariant value;
};

// The stair offset occurs twice under the same property id, since both settings objects have it
// and each has to refuse NaN for itself. The flight of -2 is refused here without a stair, because
// no stair could have it.
const RailingSettingRefusal kRailingSettingRefusals[] = {
    {"AttachModeThree", false, kQorRailingAttachMode, CComVariant(std::int32_t(3))},
    {"AttachModeNegative", false, kQorRailingAttachMode, CComVariant(std::int32_t(-1))},
    {"StairOffsetNaN", false, kQorRailingStairOffset, CComVariant(kNaN)},
    {"FlightBelowTheWholeStair", true, kQorAnchorRailingFlightIndex, CComVariant(std::int32_t(-2))},
    {"SideThree", true, kQorAnchorRailingSide, CComVariant(std::int32_t(3))},
    {"StartOffsetNegative", true, kQorAnchorRailingStartOffset, CComVariant(-1.0)},
    {"AnchorOffsetNaN", true, kQorRailingStairOffset, CComVariant(kNaN)},
};

class QorRailingSettingsRefusalTest : public QorDbRailingTest,
                                      public testing::WithParamInterface<RailingSettingRefusal> {};

TEST_P(QorRailingSettingsRefusalTest, IsRefusedAndTheValueKept)
{
  const RailingSettingRefusal& c = GetParam();
  // The settings are COM objects counted by reference, so they are held by CComPtr and released
  // when the test ends.
  CComPtr<CComObject<QorRailingPaletteSettings>> railing =
      CComObject<QorRailingPaletteSettings>::create();
  CComPtr<CComObject<QorAnchorRailingToStairSettings>> anchor =
      CComObject<QorAnchorRailingToStairSettings>::create();
  // Both kinds are used through their common base, so that one test body can serve the whole
  // table.
  QorAutomationObject& settings = c.anchor ? static_cast<QorAutomationObject&>(*anchor)
                                           : static_cast<QorAutomationObject&>(*railing);
  CComVariant before;
  ASSERT_EQ(settings.getProperty(c.id, &before), S_OK);
  EXPECT_EQ(settings.putProperty(c.id, c.value), E_INVALIDARG);
  CComVariant after;
  ASSERT_EQ(settings.getProperty(c.id, &after), S_OK);
  // A CComVariant holds its value in a member that depends on its type. The offsets are doubles,
  // and the modes, flight and side are integers, so the member to compare is chosen by vt.
  EXPECT_TRUE(before.vt == VT_R8 ? before.dblVal == after.dblVal : before.lVal == after.lVal);
}

INSTANTIATE_TEST_SUITE_P(Settings, QorRailingSettingsRefusalTest,
                         testing::ValuesIn(kRailingSettingRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows values through the whole chain: from a railing into the settings, changed there by id or
// by name, and from the settings into an anchor and into a new railing.
TEST_F(QorDbRailingTest, DynamicPropertiesAreReadByIdAndNameAndGivenToARailing)
{
  const FullRailing ids = addFullRailing(mDb);
  CComPtr<CComObject<QorRailingPaletteSettings>> held =
      CComObject<QorRailingPaletteSettings>::create();
  QorRailingPaletteSettings& settings = *held;
  {
    KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForRead);
    settings.takeFrom(*railing);
  }
  CComVariant value;
  ASSERT_EQ(settings.getProperty(132396, &value), S_OK);
  // The settings answer with the name the style has in its dictionary, not with its id.
  EXPECT_EQ(kyBstrView(value.bstrVal), u"Stair");
  ASSERT_EQ(settings.getProperty("AttachMode", &value), S_OK);
  EXPECT_EQ(value.lVal, kQorRailingOnFlight);
  ASSERT_EQ(settings.getProperty(132402, &value), S_OK);
  EXPECT_EQ(value.dblVal, 50);
  ASSERT_EQ(settings.putProperty(132402, CComVariant(80.0)), S_OK);
  ASSERT_EQ(settings.putProperty(132403, CComVariant(false)), S_OK);
  KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
  // Putting a property changes the settings only. The anchor takes the new offset and the
  // automatic switch when the settings are applied to it.
  ASSERT_EQ(settings.applyTo(*anchor), Kymo::eOk);
  EXPECT_EQ(anchor->sideOffset(), 80);
  EXPECT_FALSE(anchor->automaticPlacement());
  CComPtr<CComObject<QorAnchorRailingToStairSettings>> anchorSettings =
      CComObject<QorAnchorRailingToStairSettings>::create();
  anchorSettings->takeFrom(*anchor);
  // The settings accept flight 1 because they do not know the stair. The check against the real
  // number of flights is made by the anchor when they are applied.
  ASSERT_EQ(anchorSettings->putProperty("FlightIndex", CComVariant(std::int32_t(1))), S_OK);
  // The stair has one flight: the anchor refuses the second and keeps the first.
  EXPECT_EQ(anchorSettings->applyTo(*anchor), Kymo::eInvalidIndex);
  EXPECT_EQ(anchor->flightIndex(), 0);
  QorDbRailing fresh;
  // A new railing has no anchor. It gets the style, and reading the settings back from it shows
  // the attach mode of a free railing.
  ASSERT_EQ(settings.applyTo(fresh), Kymo::eOk);
  EXPECT_EQ(fresh.styleId(), ids.style);
  settings.takeFrom(fresh);
  ASSERT_EQ(settings.getProperty(132401, &value), S_OK);
  EXPECT_EQ(value.lVal, kQorRailingFree);
  // The flight is set back to one that exists before the settings are applied again. With flight 1
  // still in them the anchor would refuse them once more.
  ASSERT_EQ(anchorSettings->putProperty("FlightIndex", CComVariant(std::int32_t(0))), S_OK);
  ASSERT_EQ(anchorSettings->putProperty("Side", CComVariant(std::int32_t(2))), S_OK);
  ASSERT_EQ(anchorSettings->putProperty("EndOffset", CComVariant(120.0)), S_OK);
  ASSERT_EQ(anchorSettings->applyTo(*anchor), Kymo::eOk);
  EXPECT_EQ(anchor->side(), QorRailingStairAnchorData::kRight);
  EXPECT_EQ(anchor->endOffset(), 120);
}

// Paths with arcs: posts at the spacing measured along the arc, rails on the
// arc's concentric arc at their offsets.

const double kQuarterBulge = std::tan(std::numbers::pi / 8);

// A path with arcs and the points in the plan where its posts must stand. There is one bulge per
// segment: the tangent of a quarter of the angle it turns through, above zero for
// counter-clockwise and 0 for a straight line. A half circle turns 180 degrees and has the tangent
// of 45 degrees, which is 1.
struct ArcPostCase {
  const char* name;
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;
  double spacing;
  std::vector<double> fixed;
  double length;
  std::vector<KyGePoint2d> posts;
};

// Posts divide the length of the arc and not its chord. The quarter of radius 1000 is 1570.8 long,
// and over 500 that is 3.14, so there are four parts of 22.5 degrees. The first post after the
// start is at 1000 sin 22.5 = 382.68 and 1000 - 1000 cos 22.5 = 76.12. In the line and half
// circle, 3141.6 over 1600 gives two parts after the fixed post at the join.
const ArcPostCase kArcPostCases[] = {
    // About (0, 1000), radius 1000, from -90 to 0 degrees in four parts.
    {"QuarterArcCounterClockwise",
     {{0, 0}, {1000, 1000}},
     {kQuarterBulge},
     500,
     {},
     500 * std::numbers::pi,
     {{0, 0},
      {382.683432, 76.120467},
      {707.106781, 292.893219},
      {923.879533, 617.316568},
      {1000, 1000}}},
    // About (1000, 0), over the top.
    {"HalfCircleClockwise",
     {{0, 0}, {2000, 0}},
     {-1},
     1600,
     {},
     1000 * std::numbers::pi,
     {{0, 0}, {1000, 1000}, {2000, 0}}},
    // A line, then half round (1000, 1000) by its far side; a fixed post at the join.
    {"LineIntoHalfCircle",
     {{0, 0}, {1000, 0}, {1000, 2000}},
     {0, 1},
     1600,
     {1000},
     1000 + 1000 * std::numbers::pi,
     {{0, 0}, {1000, 0}, {2000, 1000}, {1000, 2000}}},
    // Whole spacings along the arc take no extra post.
    {"ArcOfWholeSpacings",
     {{0, 0}, {2000, 0}},
     {1},
     250 * std::numbers::pi,
     {},
     1000 * std::numbers::pi,
     {{0, 0}, {292.893219, -707.106781}, {1000, -1000}, {1707.106781, -707.106781}, {2000, 0}}},
};

class QorRailingArcPostTest : public QorDbRailingTest,
                              public testing::WithParamInterface<ArcPostCase> {};

TEST_P(QorRailingArcPostTest, PostsStandOnTheArcAtTheSpacingAlongIt)
{
  const ArcPostCase& c = GetParam();
  auto railing = std::make_unique<QorDbRailing>();
  // The fixed posts are added after the path is set, as their distances are measured along it.
  ASSERT_EQ(railing->setPath(qorRailingPolyline(c.points, c.bulges)), Kymo::eOk);
  ASSERT_EQ(railing->setPostSpacing(c.spacing), Kymo::eOk);
  for (double distance : c.fixed)
    ASSERT_EQ(railing->addFixedPost(distance, 0), Kymo::eOk);
  EXPECT_NEAR(railing->pathLength(), c.length, 1e-6);
  ASSERT_EQ(railing->postCount(), int(c.posts.size()));
  for (int i = 0; i < railing->postCount(); ++i) {
    KyGePoint3d foot;
    ASSERT_EQ(railing->getPostPoint(i, foot), Kymo::eOk);
    // The points in the table are written with six decimals, so the tolerance is wider than
    // elsewhere in this file.
    EXPECT_NEAR(foot.x, c.posts[std::size_t(i)].x, 1e-5) << i;
    EXPECT_NEAR(foot.y, c.posts[std::size_t(i)].y, 1e-5) << i;
  }
  // Reversed, the same posts stand on the same points, in the other order.
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  ASSERT_EQ(railing->postCount(), int(c.posts.size()));
  for (int i = 0; i < railing->postCount(); ++i) {
    KyGePoint3d foot;
    ASSERT_EQ(railing->getPostPoint(i, foot), Kymo::eOk);
    // The order is turned round for the comparison. For the path of a line and an arc this also
    // means that the arc comes first after the reversal and its bulge has to change sign to keep
    // the same curve.
    const KyGePoint2d& want = c.posts[c.posts.size() - 1 - std::size_t(i)];
    EXPECT_NEAR(foot.x, want.x, 1e-5) << i;
    EXPECT_NEAR(foot.y, want.y, 1e-5) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Arcs, QorRailingArcPostTest, testing::ValuesIn(kArcPostCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An arc, an offset and the distance from the centre at which the rail must run. The radius is
// 1000 less the offset for a counter-clockwise arc and 1000 plus the offset for a clockwise one.
struct ArcRailCase {
  const char* name;
  double bulge;
  double offset;
  double radius;
};

// A half circle from (0, 0) to (2000, 0) about (1000, 0): the left of a
// counter-clockwise arc is towards its centre.
const ArcRailCase kArcRailCases[] = {
    {"CounterClockwiseOffsetLeftIsInside", 1, 100, 900},
    {"CounterClockwiseOffsetRightIsOutside", 1, -100, 1100},
    {"ClockwiseOffsetLeftIsOutside", -1, 100, 1100},
    {"NoOffsetFollowsThePath", -1, 0, 1000},
};

class QorRailingArcRailTest : public QorDbRailingTest,
                              public testing::WithParamInterface<ArcRailCase> {};

// A rail on an arc is given as a chain of chords whose corners lie on the concentric arc. The
// height of the path is spread along the arc's length.
TEST_P(QorRailingArcRailTest, RailsRunOnTheConcentricArcAtTheirHeight)
{
  const ArcRailCase& c = GetParam();
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPath(qorRailingPolyline({{0, 0}, {2000, 0}}, {c.bulge})), Kymo::eOk);
  ASSERT_EQ(railing->setVertexElevations({0, 600}), Kymo::eOk);
  ASSERT_EQ(railing->setRailOffset(QorRailingData::kGuardrail, c.offset), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, QorDbRailing::kGuardrailBit, 200),
            Kymo::eOk);
  const std::vector<KyGePoint3d> run = railing->railRun(QorRailingData::kGuardrail);
  // Half a turn in 16 chords of a 32nd of a turn, then the extension.
  ASSERT_EQ(run.size(), 17u + 1u);
  const double length = 1000 * std::numbers::pi;
  // Stops before the last point. That one is the far end of the extension, which leaves the arc
  // along its tangent and so has another distance from the centre.
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    EXPECT_NEAR(KyGePoint2d(run[i].x, run[i].y).distanceTo({1000, 0}), c.radius, 1e-6) << i;
    if (i > 0) {
      // No chord may be longer than the piece of arc one step covers at the rail's own radius. A
      // larger offset outwards makes the chords longer, and the bound grows with them.
      EXPECT_LE(KyGePoint2d(run[i - 1].x, run[i - 1].y).distanceTo({run[i].x, run[i].y}),
                c.radius * kRailingArcStep + 1e-6);
      // The rail rises with the path, evenly along the arc.
      EXPECT_GT(run[i].z, run[i - 1].z);
    }
  }
  // The path starts at height 0 and ends at 600, and the guardrail runs 1000 above it. The last
  // point of the arc is the one before the end of the run, because of the extension.
  EXPECT_NEAR(run.front().z, 1000, 1e-9);
  EXPECT_NEAR(run[run.size() - 2].z, 1600, 1e-9);
  // Half way round the arc the path stands half way up.
  EXPECT_NEAR(railing->elevationAt(length / 2), 300, 1e-9);
  // The end reaches on along the tangent, level: at (2000, 0) the arc runs
  // up having come round below (counter-clockwise) or down from above.
  const KyGePoint3d& past = run.back();
  // The extension keeps the height of the end, 1600, although the path has been rising up to it.
  // Its direction in the plan depends on the way the arc turns.
  EXPECT_NEAR(past.y, c.bulge > 0 ? 200 : -200, 1e-6);
  EXPECT_NEAR(past.z, 1600, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Arcs, QorRailingArcRailTest, testing::ValuesIn(kArcRailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbRailingTest, PostsTurnWithTheArcAndStandAtItsHeight)
{
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPath(qorRailingPolyline({{0, 0}, {1000, 1000}}, {kQuarterBulge})),
            Kymo::eOk);
  ASSERT_EQ(railing->setVertexElevations({0, 1000}), Kymo::eOk);
  ASSERT_EQ(railing->setPostSpacing(500), Kymo::eOk);
  KyGePoint3d foot;
  ASSERT_EQ(railing->getPostPoint(2, foot), Kymo::eOk);
  // The quarter arc is divided in four, so post 2 is half way along it and half way up from 0 to
  // 1000.
  EXPECT_NEAR(foot.z, 500, 1e-9);
  const QorRailingLayout& laid = *railing->data().layout;
  KyGeVector2d along;
  // The last argument receives the direction of the path at that distance. Posts are turned by it,
  // so on an arc it has to be the tangent there and not the direction of the chord.
  laid.pointOn(0, railing->postPosition(2), &along);
  // At -45 degrees round (0, 1000) the path runs at 45 degrees.
  EXPECT_NEAR(along.x, std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(along.y, std::sqrt(0.5), 1e-9);
}

// The path may consist of lines and of arcs that have two separate ends. An ellipse, a closed
// circle and a segment without length are refused, and after all of them the railing must still
// have the path it began with.
TEST_F(QorDbRailingTest, PathsOfCurvesOtherThanLinesAndCircularArcsAreRefused)
{
  auto railing = straightRailing(5000, 1200);
  const QorRailingData before = railing->data().copy();
  auto elliptical = std::make_unique<QorGePolyline2d>();
  ASSERT_EQ(
      elliptical->addSegment(std::make_unique<QorGeSegment2d>(
          std::make_unique<KyGeEllipArc2d>(KyGePoint2d(0, 0), KyGeVector2d::kXAxis,
                                           KyGeVector2d::kYAxis, 2000, 1000, 0, std::numbers::pi))),
      Kymo::eOk);
  EXPECT_EQ(railing->setPath(std::move(elliptical)), Kymo::eInvalidInput);
  auto circle = std::make_unique<QorGePolyline2d>();
  ASSERT_EQ(circle->addSegment(std::make_unique<QorGeSegment2d>(
                std::make_unique<KyGeCircArc2d>(KyGePoint2d(0, 0), 1000.0))),
            Kymo::eOk);
  EXPECT_EQ(railing->setPath(std::move(circle)), Kymo::eInvalidInput);
  // The helper that builds the polyline answers null for bulges that do not match the segments or
  // are not numbers. Such a null given on to setPath is refused there as well.
  EXPECT_EQ(qorRailingPolyline({{0, 0}, {1000, 0}}, {0.5, 0.5}), nullptr);
  EXPECT_EQ(railing->setPath(qorRailingPolyline({{0, 0}, {0, 0}}, {0.5})), Kymo::eInvalidInput);
  EXPECT_EQ(qorRailingPolyline({{0, 0}, {1000, 0}}, {kNaN}), nullptr);
  EXPECT_TRUE(railing->data() == before);
}

TEST_F(QorDbRailingTest, AnArcRailingSurvivesBothFormatsCopyAndUndo)
{
  auto made = std::make_unique<QorDbRailing>();
  ASSERT_EQ(made->setPath(qorRailingPolyline({{0, 0}, {1000, 0}, {1000, 2000}}, {0, -0.75})),
            Kymo::eOk);
  ASSERT_EQ(made->addFixedPost(300, QorRailingFixedPost::kFromEnd), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  const auto written = railingCopyOf<QorDbRailing>(id);
  ASSERT_NE(written, nullptr);
  // The result is not used. The call comes before data().layout is read in the next line, which
  // needs the clone to have been laid out.
  written->postCount();
  const std::vector<double>& bulges = written->data().layout->bulges;
  ASSERT_EQ(bulges.size(), 2u);
  EXPECT_EQ(bulges[0], 0.0);
  // The arc is kept as a curve, and its bulge is worked out again from that, hence the tolerance.
  EXPECT_NEAR(bulges[1], -0.75, 1e-12);
  // A straight path through the same points is another railing.
  QorRailingData straight = written->data().copy();
  // The vertices are the same in both paths, so the comparison has to look at the segments between
  // them to see the difference.
  straight.path = qorRailingPolyline({{0, 0}, {1000, 0}, {1000, 2000}});
  EXPECT_FALSE(straight == written->data());
  for (const char* name : {"QorRailingArc.qdf", "QorRailingArc.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk);
    const auto got = railingCopyOf<QorDbRailing>(railingIdIn(read, id));
    ASSERT_NE(got, nullptr);
    // The railing has no style and no reference to another object, so the values read from the
    // file can be compared as a whole, with no id to be exchanged first.
    EXPECT_TRUE(got->data() == written->data());
    expectNear(postsOf(*got), postsOf(*written));
  }
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->setPathPoints({{0, 0}, {800, 0}}), Kymo::eOk);
  }
  undo->endGroup();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  // The change put a straight path in place of the arc. The undo therefore has to bring back the
  // kind of segment and the fixed post's place along it, not just the points.
  EXPECT_TRUE(railingCopyOf<QorDbRailing>(id)->data() == written->data());
}

TEST_F(QorDbRailingTest, AnAnchorThatLiftsAnArcRailingKeepsItsArc)
{
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(-100, -100, 0), KyGePoint3d(100, 100, 400)),
                below, &mDb),
            Kymo::eOk);
  auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
  ASSERT_EQ(anchor->addObject(below), Kymo::eOk);
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPath(qorRailingPolyline({{0, 0}, {2000, 0}}, {1})), Kymo::eOk);
  ASSERT_EQ(railing->setAnchor(std::move(anchor)), Kymo::eOk);
  ASSERT_EQ(railing->recompute(), Kymo::eOk);
  EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{400, 0}));
  // The anchor gives heights only. Had it rebuilt the path from its vertices, the length would be
  // the chord of 2000 and not the half circle of 3141.6.
  EXPECT_NEAR(railing->pathLength(), 1000 * std::numbers::pi, 1e-6);
}

// Cleanup against objects: ends inside an object's plan extents are cut
// back to where the path leaves it.

struct CleanupBox {
  // The extents of an object in the plan, as the smallest and largest x and y.
  double minX, minY, maxX, maxY;
};

// The objects around the path and the x at which it must start and end once they have cut it back.
struct CleanupCase {
  const char* name;
  std::vector<CleanupBox> boxes;
  double start;
  double end;
};

// A path from (0, 0) to (5000, 0).
const CleanupCase kCleanupCases[] = {
    {"StartInsideAWall", {{-100, -100, 200, 100}}, 200, 5000},
    {"EndInsideAWall", {{4700, -100, 5100, 100}}, 0, 4700},
    {"BothEnds", {{-100, -100, 200, 100}, {4700, -100, 5100, 100}}, 200, 4700},
    {"OverlappingObjectsAtTheStart", {{150, -100, 400, 100}, {-100, -100, 200, 100}}, 400, 5000},
    {"AnObjectOnTheWayIsNoEnd", {{2000, -100, 2200, 100}}, 0, 5000},
    {"AnObjectBesideThePath", {{-100, 50, 300, 300}}, 0, 5000},
    {"AnEndOnAnObjectsFaceStays", {{-300, -100, 0, 100}}, 0, 5000},
};

class QorRailingCleanupTest : public QorDbRailingTest,
                              public testing::WithParamInterface<CleanupCase> {};

// Makes an object with the given extents from a single line between opposite corners. The cleanup
// goes by extents, so nothing more solid is needed. The line rises to 3000, which the test for
// overlapping objects uses as its top.
KyDbObjectId addCleanupBox(KyDbDatabase& db, const CleanupBox& box)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(box.minX, box.minY, 0),
                                                             KyGePoint3d(box.maxX, box.maxY, 3000)),
                                  id, &db),
            Kymo::eOk);
  return id;
}

TEST_P(QorRailingCleanupTest, EndsInsideObjectsAreCutBackToTheirFaces)
{
  const CleanupCase& c = GetParam();
  std::vector<KyDbObjectId> objects;
  for (const CleanupBox& box : c.boxes)
    objects.push_back(addCleanupBox(mDb, box));
  auto railing = straightRailing(5000, 1200);
  // The path rises by 1 in 10, so the height at a cut is a tenth of its x. A start cut back to 200
  // must be at 20: keeping the old 0 would change the slope of the whole railing.
  ASSERT_EQ(railing->setVertexElevations({0, 500}), Kymo::eOk);
  ASSERT_EQ(railing->addFixedPost(2500, 0), Kymo::eOk);
  // One fixed post counts from the start and one from the end, so a cut at either end changes the
  // distance of one of them. With the start cut back by 200 the first must go from 2500 to 2300
  // along the path to stay at x = 2500.
  ASSERT_EQ(railing->addFixedPost(1000, QorRailingFixedPost::kFromEnd), Kymo::eOk);
  ASSERT_EQ(railing->cleanupWithObjects(objects, QorDbRailing::kCleanupEnds), Kymo::eOk);
  KyGePoint3d first;
  KyGePoint3d last;
  ASSERT_EQ(railing->getPostPoint(0, first), Kymo::eOk);
  ASSERT_EQ(railing->getPostPoint(railing->postCount() - 1, last), Kymo::eOk);
  // The first and last post show where the path now begins and ends, since no fixed post stands in
  // for an end here.
  EXPECT_NEAR(first.x, c.start, 1e-6);
  EXPECT_NEAR(last.x, c.end, 1e-6);
  EXPECT_NEAR(railing->pathLength(), c.end - c.start, 1e-6);
  // The path keeps its slope where it is left, and the fixed posts their places.
  EXPECT_NEAR(first.z, c.start / 10, 1e-6);
  EXPECT_NEAR(last.z, c.end / 10, 1e-6);
  KyGePoint3d fixed;
  ASSERT_EQ(railing->getFixedPostPoint(0, fixed), Kymo::eOk);
  EXPECT_NEAR(fixed.x, 2500, 1e-6);
  ASSERT_EQ(railing->getFixedPostPoint(1, fixed), Kymo::eOk);
  // 1000 from the old end at 5000 is x = 4000. When the end is cut back to 4700 the post has to be
  // 700 from it.
  EXPECT_NEAR(fixed.x, 4000, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cleanup, QorRailingCleanupTest, testing::ValuesIn(kCleanupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbRailingTest, AnArcEndInsideAnObjectIsCutWhereTheArcLeavesIt)
{
  // Half round (1000, 0) over the top; the box holds the start up to y = 600.
  const KyDbObjectId box = addCleanupBox(mDb, {-100, -100, 500, 600});
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPath(qorRailingPolyline({{0, 0}, {2000, 0}}, {-1})), Kymo::eOk);
  ASSERT_EQ(railing->cleanupWithObjects({box}, QorDbRailing::kCleanupEnds), Kymo::eOk);
  KyGePoint3d start;
  ASSERT_EQ(railing->getPostPoint(0, start), Kymo::eOk);
  // The arc leaves the box through its top, at y = 600: x = 1000 - 800.
  EXPECT_NEAR(start.x, 200, 1e-6);
  EXPECT_NEAR(start.y, 600, 1e-6);
  // The start has moved round by the angle whose sine is 600 / 1000. What is left of the half
  // circle is that much less than pi, times the radius of 1000.
  EXPECT_NEAR(railing->pathLength(), 1000 * (std::numbers::pi - std::asin(0.6)), 1e-6);
  EXPECT_EQ(railing->data().layout->bulges.size(), 1u);
  // The shortened path must still be an arc, with one segment that has a bulge, and not a chord
  // from the cut to the end.
  EXPECT_NE(railing->data().layout->bulges[0], 0.0);
}

TEST_F(QorDbRailingTest, AMovedAndTurnedRailingIsCleanedUpWhereItStands)
{
  // The railing runs from (10000, 0) up +Y once placed; the wall holds its
  // start up to y = 300, and the railing itself among the objects is passed over.
  const KyDbObjectId wall = addCleanupBox(mDb, {9900, -100, 10100, 300});
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(5000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing.status(), Kymo::eOk);
  KyGeMatrix3d placed = KyGeMatrix3d::translation(KyGeVector3d(10000, 0, 0));
  // The rotation is multiplied on the right, so it is applied first: the railing turns about its
  // own origin and is then moved to x = 10000. The other order would swing the moved railing round
  // the origin of the drawing.
  placed *= KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  ASSERT_EQ(railing->transformBy(placed), Kymo::eOk);
  // The railing is open for writing and its own id is in the list. It must be passed over before
  // it is opened again. The wall ends 300 along the path, so 4700 is left.
  ASSERT_EQ(railing->cleanupWithObjects({wall, id}, QorDbRailing::kCleanupEnds), Kymo::eOk);
  EXPECT_NEAR(railing->pathLength(), 4700, 1e-6);
}

// A cleanup is refused when it would leave no path, when the flags have an unknown bit, or when
// one of the objects is not there. In each case nothing may have been cut, even if an earlier
// object in the list was good.
TEST_F(QorDbRailingTest, ACleanupThatCantBeDoneIsRefusedAndTheRailingKept)
{
  const KyDbObjectId around = addCleanupBox(mDb, {-100, -100, 5100, 100});
  const KyDbObjectId wall = addCleanupBox(mDb, {-100, -100, 200, 100});
  auto railing = straightRailing(5000, 1200);
  const QorRailingData before = railing->data().copy();
  EXPECT_EQ(railing->cleanupWithObjects({around}, QorDbRailing::kCleanupEnds), Kymo::eInvalidInput);
  EXPECT_EQ(railing->cleanupWithObjects({wall}, 1), Kymo::eInvalidInput);
  EXPECT_EQ(railing->cleanupWithObjects({wall, KyDbObjectId()}, QorDbRailing::kCleanupEnds),
            Kymo::eNotThatKindOfClass);
  EXPECT_TRUE(railing->data() == before);
  // Without the ends bit nothing is cleaned up.
  EXPECT_EQ(railing->cleanupWithObjects({wall}, 0), Kymo::eOk);
  EXPECT_TRUE(railing->data() == before);
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId onStair = addStairRailing(mDb, stairId);
  KyDbOpenGuard<QorDbRailing> stairRailing(onStair, KyDbOpenMode::eForWrite);
  const QorRailingData stairBefore = stairRailing->data().copy();
  // The path of this railing comes from its stair. A cut would be lost as soon as the stair is
  // followed again, so the call does not apply to it.
  EXPECT_EQ(stairRailing->cleanupWithObjects({wall}, QorDbRailing::kCleanupEnds),
            Kymo::eNotApplicable);
  EXPECT_TRUE(stairRailing->data() == stairBefore);
}

// A stair moved or turned takes its railing along.

struct StairMoveCase {
  // A placement applied to the whole stair after its railing has been put on it.
  const char* name;
  KyGeMatrix3d matrix;
};

const StairMoveCase kStairMoveCases[] = {
    {"Moved", KyGeMatrix3d::translation(KyGeVector3d(4000, -2500, 300))},
    {"Turned", KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis,
                                      KyGePoint3d(1000, 1000, 0))},
};

class QorRailingStairMoveTest : public QorDbRailingTest,
                                public testing::WithParamInterface<StairMoveCase> {};

TEST_P(QorRailingStairMoveTest, TheRailingStaysAboveEveryNosing)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    // Only the stair is transformed. The railing has to take the new placement over when the stair
    // is closed at the end of the block.
    ASSERT_EQ(stair->transformBy(GetParam().matrix), Kymo::eOk);
  }
  KyGeMatrix3d stairFrame;
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    stair->getEcs(stairFrame);
  }
  // This looks at the two in their own coordinates, where neither has changed. The loop below then
  // compares them in the drawing, which would show a railing that had stayed behind.
  expectRailsAboveEveryNosing(railingId, stairId);
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  KyGeMatrix3d frame;
  railing->getEcs(frame);
  const std::vector<KyGePoint3d> nosings = leftNosings(stairId);
  const std::vector<KyGePoint3d> run = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_EQ(run.size(), nosings.size());
  for (std::size_t j = 0; j < run.size(); ++j) {
    const KyGePoint3d rail = KyGePoint3d(run[j]).transformBy(frame);
    const KyGePoint3d nosing = KyGePoint3d(nosings[j]).transformBy(stairFrame);
    const KyGePoint3d nosingThere = KyGePoint3d(nosings[j]).transformBy(GetParam().matrix);
    // The stair stood at the origin before, so its own coordinates were also those of the drawing.
    // The old nosing taken through the given matrix must therefore be the same point as the new
    // frame gives.
    EXPECT_TRUE(nosing.isEqualTo(nosingThere)) << j;
    EXPECT_NEAR(rail.x, nosing.x, 1e-6) << j;
    EXPECT_NEAR(rail.y, nosing.y, 1e-6) << j;
    // 1000 is the guardrail's default height, measured straight up. Both placements leave the
    // vertical as it is.
    EXPECT_NEAR(rail.z - nosing.z, 1000, 1e-6) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Stairs, QorRailingStairMoveTest, testing::ValuesIn(kStairMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Values a change that lays the railing out anew must keep.

struct KeptValuesCase {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbRailing&)> change;
};

const KeptValuesCase kKeptValuesCases[] = {
    {"PostSpacing", [](QorDbRailing& r) { return r.setPostSpacing(1000); }},
    {"BalusterSpacing", [](QorDbRailing& r) { return r.setBalusterSpacing(100); }},
    {"Path",
     [](QorDbRailing& r) {
       return r.setPathPoints({{0, 0}, {4000, 0}});
     }},
    {"Cleanup",
     [](QorDbRailing& r) {
       // The box is added to the drawing the railing belongs to, so this row needs a railing that
       // has already been appended.
       return r.cleanupWithObjects({addCleanupBox(*r.database(), {-100, -100, 200, 100})},
                                   QorDbRailing::kCleanupEnds);
     }},
};

class QorRailingKeptValuesTest : public QorDbRailingTest,
                                 public testing::WithParamInterface<KeptValuesCase> {};

// Sets one value in each of several groups before the change and looks at them after it. The fixed
// post is hidden, since a layout made anew might leave out or show a post that has no part in it.
TEST_P(QorRailingKeptValuesTest, EveryOtherValueIsKept)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(5000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing->setPostHeight(1100), Kymo::eOk);
  ASSERT_EQ(railing->setBalusterHeight(850), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRails(3, 120), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, QorDbRailing::kHandrailBit, 40),
            Kymo::eOk);
  ASSERT_EQ(railing->setRailPlacement(QorRailingData::kHandrail, 1), Kymo::eOk);
  ASSERT_EQ(railing->addFixedPost(2500, 0), Kymo::eOk);
  ASSERT_EQ(railing->setFixedPostHidden(0, true), Kymo::eOk);
  ASSERT_EQ(GetParam().change(*railing), Kymo::eOk);
  EXPECT_EQ(railing->postHeight(), 1100);
  EXPECT_EQ(railing->balusterHeight(), 850);
  EXPECT_EQ(railing->bottomRailCount(), 3);
  EXPECT_EQ(railing->bottomRailSpacing(), 120);
  EXPECT_EQ(railing->extension(QorRailingData::kEndAtFloor, QorDbRailing::kHandrailBit), 40);
  EXPECT_EQ(railing->railPlacement(QorRailingData::kHandrail), 1);
  EXPECT_TRUE(railing->isFixedPostHidden(0));
}

INSTANTIATE_TEST_SUITE_P(Changes, QorRailingKeptValuesTest, testing::ValuesIn(kKeptValuesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The heights have to be turned round together with the vertices, or the railing would slope the
// other way. The rails are placed in three ways, because each of them behaves differently.
TEST_F(QorDbRailingTest, ReversingTurnsHeightsAndSidesRound)
{
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPathPoints({{0, 0}, {1000, 0}, {2000, 0}}), Kymo::eOk);
  ASSERT_EQ(railing->setVertexElevations({0, 300, 600}), Kymo::eOk);
  ASSERT_EQ(railing->setGuardrailPlacement(QorRailingData::kRightSide), Kymo::eOk);
  ASSERT_EQ(railing->setGuardrailOffset(30), Kymo::eOk);
  ASSERT_EQ(railing->setHandrailOffset(20), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRailPlacement(QorRailingData::kCentred), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRailOffset(10), Kymo::eOk);
  const QorRailingData before = railing->data().copy();
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{600, 300, 0}));
  // Still uphill towards x = 2000.
  KyGePoint3d end;
  ASSERT_EQ(railing->getPostPoint(0, end), Kymo::eOk);
  EXPECT_NEAR(end.x, 2000, 1e-9);
  EXPECT_NEAR(end.z, 600, 1e-9);
  // Sides swap, an offset of its own turns round, a centred rail stays.
  EXPECT_EQ(railing->guardrailPlacement(), QorRailingData::kLeftSide);
  // With a side placement the side says where the rail is and the offset only how far, so the
  // offset of 30 keeps its sign.
  EXPECT_EQ(railing->guardrailOffset(), 30);
  EXPECT_EQ(railing->handrailPlacement(), QorRailingData::kByOffset);
  // Placed by offset, the sign is the side, so 20 to the left becomes 20 to the right.
  EXPECT_EQ(railing->handrailOffset(), -20);
  EXPECT_EQ(railing->bottomRailPlacement(), QorRailingData::kCentred);
  EXPECT_EQ(railing->bottomRailOffset(), 10);
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  // All three rules undo themselves when applied twice, so the whole set of values must be equal
  // to the one before.
  EXPECT_TRUE(railing->data() == before);
}

// The direction of a path that comes from a stair is the stair's. Reversing can therefore not turn
// the path, the fixed posts or the ends: it moves the rails to the other side.
TEST_F(QorDbRailingTest, ReversedOnAStairOnlyTheRailsChangeSides)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  std::vector<KyGePoint3d> before;
  {
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
    ASSERT_EQ(railing->setRailOffset(QorRailingData::kGuardrail, 40), Kymo::eOk);
    ASSERT_EQ(railing->setHandrailPlacement(QorRailingData::kLeftSide), Kymo::eOk);
    ASSERT_EQ(railing->setHandrailOffset(25), Kymo::eOk);
    before = railing->railRun(QorRailingData::kGuardrail);
    ASSERT_EQ(railing->reverse(), Kymo::eOk);
    EXPECT_EQ(railing->fixedPostFlags(0), 0);
    // The guardrail is placed by its offset, which changes sign. The handrail below is placed on a
    // side, so its side changes and its offset of 25 stays.
    EXPECT_EQ(railing->railOffset(QorRailingData::kGuardrail), -40);
    EXPECT_EQ(railing->railPlacement(QorRailingData::kGuardrail), QorRailingData::kByOffset);
    EXPECT_EQ(railing->handrailPlacement(), QorRailingData::kRightSide);
    EXPECT_EQ(railing->handrailOffset(), 25);
  }
  // The stair changes: the path comes back from it the way it ran.
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    QorStairCalculationRules rules = stair->calculationRules();
    ASSERT_EQ(rules.setHeight(3600), Kymo::eOk);
    ASSERT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
    ASSERT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  // The fixed post is still 500 up from the foot of the flight, not the top.
  EXPECT_NEAR(railing->fixedPostPosition(0), 500, 1e-9);
  KyGePoint3d fixed;
  ASSERT_EQ(railing->getFixedPostPoint(0, fixed), Kymo::eOk);
  EXPECT_LT(fixed.z, 1000);
  const std::vector<KyGePoint3d> after = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_FALSE(after.empty());
  // 40 to the left before, 40 to the right now: 80 apart across the flight.
  EXPECT_NEAR(KyGePoint2d(before.front().x, before.front().y)
                  .distanceTo({after.front().x, after.front().y}),
              80, 1e-6);
}

// Each value of a location is carried from the style to the railing. The guardrail gives a height
// and an offset, the bottom rail a number and a spacing, and the handrail is switched off.
TEST_F(QorDbRailingTest, AStyleGivesItsRailingsEachLocationValue)
{
  QorDbRailingStyle style;
  QorRailingRailLocation guard = style.railLocation(QorRailingData::kGuardrail);
  guard.height = 1050;
  guard.offset = 30;
  ASSERT_EQ(style.setRailLocation(QorRailingData::kGuardrail, guard), Kymo::eOk);
  QorRailingRailLocation bottom = style.railLocation(QorRailingData::kBottomRail);
  bottom.count = 3;
  bottom.spacing = 140;
  ASSERT_EQ(style.setRailLocation(QorRailingData::kBottomRail, bottom), Kymo::eOk);
  QorRailingRailLocation hand = style.railLocation(QorRailingData::kHandrail);
  // The handrail's height is set to 777 although its location is off. If the switch were not
  // looked at, the 777 would show up in the railing.
  hand.on = 0;
  hand.height = 777;
  ASSERT_EQ(style.setRailLocation(QorRailingData::kHandrail, hand), Kymo::eOk);
  // The fourth value is the post spacing and the fifth the baluster spacing, as the railing shows
  // below. The first one switches the post locations on.
  ASSERT_EQ(style.setPostLocations(true, false, true, 900, 110, 0), Kymo::eOk);
  ASSERT_EQ(style.setBalusterCountSwitch(true), Kymo::eOk);
  ASSERT_EQ(style.setBalusterCount(3), Kymo::eOk);
  QorDbRailing railing;
  ASSERT_EQ(style.applyTo(railing), Kymo::eOk);
  EXPECT_TRUE(railing.balusterCountSwitch());
  EXPECT_EQ(railing.balusterCount(), 3);
  EXPECT_EQ(railing.railHeight(QorRailingData::kGuardrail), 1050);
  EXPECT_EQ(railing.railOffset(QorRailingData::kGuardrail), 30);
  EXPECT_EQ(railing.bottomRailCount(), 3);
  EXPECT_EQ(railing.bottomRailSpacing(), 140);
  EXPECT_EQ(railing.postSpacing(), 900);
  EXPECT_EQ(railing.balusterSpacing(), 110);
  // A group that is off leaves the railing's own value.
  EXPECT_EQ(railing.railHeight(QorRailingData::kHandrail), 900);
  // Post locations that are off leave the railing its balusters.
  ASSERT_EQ(style.setPostLocations(false, false, true, 900, 110, 0), Kymo::eOk);
  ASSERT_EQ(style.setBalusterCount(5), Kymo::eOk);
  ASSERT_EQ(style.applyTo(railing), Kymo::eOk);
  // The style now says 5, but its post locations are off, so the railing keeps the 3 it got from
  // the call before.
  EXPECT_EQ(railing.balusterCount(), 3);
}

// The lower object reaches 3000 and the higher one 3900, and both are under the start. The two
// orders make sure that neither the first nor the last object found decides the height.
TEST_F(QorDbRailingTest, OverObjectsThatOverlapTheRailingStandsOnTheHighest)
{
  const KyDbObjectId low = addCleanupBox(mDb, {-100, -100, 100, 100});
  KyDbObjectId high;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(-50, -50, 0), KyGePoint3d(50, 50, 3900)),
                high, &mDb),
            Kymo::eOk);
  // Each order gets an anchor and a railing of its own, so the second round cannot inherit heights
  // from the first.
  for (const auto& order : {std::vector<KyDbObjectId>{low, high}, {high, low}}) {
    auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
    for (const KyDbObjectId& id : order)
      ASSERT_EQ(anchor->addObject(id), Kymo::eOk);
    ASSERT_EQ(anchor->setElevationOffset(20), Kymo::eOk);
    auto railing = straightRailing(3000, 1200);
    ASSERT_EQ(railing->setAnchor(std::move(anchor)), Kymo::eOk);
    ASSERT_EQ(railing->recompute(), Kymo::eOk);
    // The start over both, the end over neither.
    EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{3920, 20}));
  }
}

// The flags given to elevateToObjects, the status that must come back, and whether the railing is
// then tied to the objects or only lifted once.
struct RailingElevateCase {
  const char* name;
  int flags;
  Kymo::ErrorStatus status;
  bool anchored; ///< left anchored to the objects
};

// What the elevate command passes: 6 or 7, with 0x10 after a yes.
const RailingElevateCase kRailingElevateCases[] = {
    {"AtPostLocations", 6, Kymo::eOk, false},
    {"FollowingTheSurface", 7, Kymo::eOk, false},
    {"AtPostLocationsAnchored", 6 | 0x10, Kymo::eOk, true},
    {"FollowingTheSurfaceAnchored", 7 | 0x10, Kymo::eOk, true},
    {"AHeightIsNoFlags", 20, Kymo::eInvalidInput, false},
    {"NoFlags", 0, Kymo::eInvalidInput, false},
    {"AnUnknownBit", 6 | 8, Kymo::eInvalidInput, false},
};

class QorRailingElevateTest : public QorDbRailingTest,
                              public testing::WithParamInterface<RailingElevateCase> {};

TEST_P(QorRailingElevateTest, RisesToTheObjectsOrIsRefusedUnchanged)
{
  const RailingElevateCase& c = GetParam();
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(-100, -100, 0), KyGePoint3d(100, 100, 400)),
                below, &mDb),
            Kymo::eOk);
  auto railing = straightRailing(3000, 1200);
  EXPECT_EQ(railing->elevateToObjects({below}, c.flags), c.status);
  // A refused call must leave the railing with no heights at all, which is how straightRailing
  // makes it: the list is empty and does not hold zeros.
  const std::vector<double> heights =
      c.status == Kymo::eOk ? std::vector<double>{400, 0} : std::vector<double>{};
  EXPECT_EQ(railing->vertexElevations(), heights);
  // openAnchor gives null for a railing without an anchor, so the cast answers both whether there
  // is one and whether it is of the right kind. closeAnchor is called in both cases.
  EXPECT_EQ(QorDbAnchorRailingToObjects::cast(railing->openAnchor()) != nullptr, c.anchored);
  railing->closeAnchor();
}

INSTANTIATE_TEST_SUITE_P(Flags, QorRailingElevateTest, testing::ValuesIn(kRailingElevateCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A U stair with a half landing from (0, 0) to (1200, 0), 3000 high.
KyDbObjectId addRailingUStair(KyDbDatabase& db)
{
  // This stair has two flights with a landing between them, which is what the tests for a flight
  // index of 1 need. The rules are recalculated before they are handed to the stair and update()
  // comes last, as for the straight stair.
  auto shape = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(shape->setStartPoint({0, 0}), Kymo::eOk);
  EXPECT_EQ(shape->setEndPoint({1200, 0}), Kymo::eOk);
  EXPECT_EQ(shape->setTurnType(QorStairShapeU::kHalfLanding), Kymo::eOk);
  auto stair = std::make_unique<QorDbStair>();
  EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
  QorStairCalculationRules rules = stair->calculationRules();
  EXPECT_EQ(rules.setHeight(3000), Kymo::eOk);
  EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
  EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(stair), id, &db), Kymo::eOk);
  return id;
}

// The heights on the second flight must count from the foot of the stair, not from the landing.
// The expected values come from the stair's own flight, so the test does not depend on how many
// risers each flight gets.
TEST_F(QorDbRailingTest, ARailingOnTheSecondFlightStartsAtTheLanding)
{
  const KyDbObjectId stairId = addRailingUStair(mDb);
  QorDbAnchorRailingToStair anchor;
  ASSERT_EQ(anchor.setStair(stairId), Kymo::eOk);
  ASSERT_EQ(anchor.setFlightIndex(1), Kymo::eOk);
  std::vector<KyGePoint2d> vertices;
  std::vector<double> elevations;
  ASSERT_EQ(anchor.evaluate(vertices, elevations), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
  const QorStairFlight* second = nullptr;
  // The components of a stair are flights and landings mixed. The counter goes up only when the
  // cast has found a flight, so seen++ == 1 is true for the second flight and not for the second
  // component.
  for (int i = 0, seen = 0; i < stair->componentCount() && !second; ++i)
    if (const auto* flight = QorStairFlight::cast(stair->component(i)); flight && seen++ == 1)
      second = flight;
  ASSERT_NE(second, nullptr);
  ASSERT_GT(second->firstRiser(), 0);
  ASSERT_EQ(int(elevations.size()), second->getRiserCount());
  const double riser = second->getRiserHeight();
  // firstRiser() is the number of risers below this flight. With 8 below, for example, the first
  // nosing of the flight would be 9 risers up.
  for (std::size_t j = 0; j < elevations.size(); ++j)
    EXPECT_NEAR(elevations[j], riser * double(second->firstRiser() + int(j) + 1), 1e-9) << j;
  EXPECT_NEAR(elevations.back(), 3000, 1e-6);
  // The whole stair: every nosing of both flights, from the foot to the top.
  ASSERT_EQ(anchor.setFlightIndex(QorRailingStairAnchorData::kWholeStair), Kymo::eOk);
  std::vector<KyGePoint2d> all;
  std::vector<double> heights;
  ASSERT_EQ(anchor.evaluate(all, heights), Kymo::eOk);
  // The second flight's risers follow directly on those below it, so both together are all the
  // risers of the stair. The landing adds no vertex.
  EXPECT_EQ(int(heights.size()), second->firstRiser() + second->getRiserCount());
  EXPECT_NEAR(heights.front(), riser, 1e-9);
  EXPECT_NEAR(heights.back(), 3000, 1e-6);
  // The two paths end at the same nosing, which shows that the whole stair goes up to the top of
  // the second flight.
  EXPECT_TRUE(all.back().isEqualTo(vertices.back()));
}

TEST_F(QorDbRailingTest, ACopiedStairRailingKeepsItsFlight)
{
  const KyDbObjectId stairId = addRailingUStair(mDb);
  const KyDbObjectId id = addStairRailing(mDb, stairId);
  std::vector<KyGePoint3d> secondFlight;
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    auto* anchor = QorDbAnchorRailingToStair::cast(railing->openAnchor());
    ASSERT_NE(anchor, nullptr);
    // openAnchor gives the anchor for reading, so it is raised to writing for the change and
    // lowered again before it is closed.
    ASSERT_EQ(anchor->upgradeOpen(), Kymo::eOk);
    ASSERT_EQ(anchor->setFlightIndex(1), Kymo::eOk);
    ASSERT_EQ(anchor->downgradeOpen(), Kymo::eOk);
    railing->closeAnchor();
    // The anchor must be closed by now, since recompute() has to open it to follow the stair.
    // Without this call the railing would still have the path of the first flight.
    ASSERT_EQ(railing->recompute(), Kymo::eOk);
    secondFlight = railing->railRun(QorRailingData::kGuardrail);
  }
  std::unique_ptr<QorDbRailing> copy = railingCopyOf<QorDbRailing>(id);
  ASSERT_NE(copy, nullptr);
  KyDbObjectId copyId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(copy), copyId, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> copied(copyId, KyDbOpenMode::eForWrite);
  // Computes the copy's path again from its own anchor. If the copy had lost its flight index,
  // this is where it would go back to the first flight.
  ASSERT_EQ(copied->recompute(), Kymo::eOk);
  const auto* anchor = QorDbAnchorRailingToStair::cast(copied->openAnchor());
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->flightIndex(), 1);
  copied->closeAnchor();
  // Both runs come from the same stair through equal values, so they are compared exactly and not
  // within a tolerance.
  EXPECT_EQ(copied->railRun(QorRailingData::kGuardrail), secondFlight);
}

/// Where a stair and its railing are copied to together: the drawing's
/// model space (COPY) or a new block (BLOCK, which then erases the originals).
struct StairCopyCase {
  const char* name;
  bool intoBlock;
};
const StairCopyCase kStairCopyCases[] = {{"intoModelSpace", false}, {"intoABlock", true}};
class QorStairRailingCopyTest : public QorDbRailingTest,
                                public ::testing::WithParamInterface<StairCopyCase> {};
TEST_P(QorStairRailingCopyTest, ACopiedRailingFollowsTheCopiedStairAndOutlivesTheOriginal)
{
  const KyDbObjectId stairId = addRailingUStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  // Starts as model space. For the block case add() overwrites it with the id of the new block
  // record, so the cloning below is the same for both cases.
  KyDbObjectId ownerId = mDb.modelSpaceId();
  if (GetParam().intoBlock) {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    ASSERT_EQ(record->setName("STAIR"), Kymo::eOk);
    ASSERT_EQ(blocks->add(std::move(record), ownerId), Kymo::eOk);
  }
  KyDbIdMapping mapping;
  // The stair and the railing go into one call with one mapping. That is what allows the anchor's
  // reference to be turned from the old stair to the new one.
  ASSERT_EQ(mDb.deepCloneObjects({stairId, railingId}, ownerId, mapping), Kymo::eOk);
  const auto copyOf = [&](KyDbObjectId id) {
    // The pair is given the old id, and compute() fills in the id of the copy if the mapping has
    // one.
    KyDbIdPair pair(id, KyDbObjectId(), false);
    EXPECT_TRUE(mapping.compute(pair));
    return pair.value();
  };
  const KyDbObjectId stairCopy = copyOf(stairId), railingCopy = copyOf(railingId);
  // The guard is a temporary and closes the stair at the end of this statement, so the erasure is
  // complete before the copy is opened.
  ASSERT_EQ(KyDbOpenGuard<KyDbEntity>(stairId, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> copied(railingCopy, KyDbOpenMode::eForRead);
  ASSERT_EQ(copied.status(), Kymo::eOk) << "the copy went with the original stair";
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(copied->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  // It is not enough that the copy is still there. Its anchor must name the copied stair, or the
  // railing would not follow it.
  EXPECT_EQ(anchor->stairId(), stairCopy);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStairRailingCopyTest, ::testing::ValuesIn(kStairCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A flight and the extension slots that the two ends of a railing on it must use.
struct RailingFlightEnds {
  const char* name;
  int flight;
  int start, end;
};

// There is an extension for the start and for the end, each at a floor and at a landing. Which of
// them counts depends on where the ends of the chosen flight are, so changing the flight must
// change the slots.
TEST_F(QorDbRailingTest, EachEndOfARailingOnAFlightReachesItsFloorOrLandingExtension)
{
  const KyDbObjectId stairId = addRailingUStair(mDb);
  const KyDbObjectId id = addStairRailing(mDb, stairId);
  constexpr int kGuard = QorDbRailing::kGuardrailBit;
  const RailingFlightEnds cases[] = {{"first flight: from the floor up to the landing", 0,
                                      QorRailingData::kStartAtFloor, QorRailingData::kEndAtLanding},
                                     {"second flight: from the landing up to the floor", 1,
                                      QorRailingData::kStartAtLanding, QorRailingData::kEndAtFloor},
                                     {"whole stair: floor to floor",
                                      QorRailingStairAnchorData::kWholeStair,
                                      QorRailingData::kStartAtFloor, QorRailingData::kEndAtFloor}};
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing.status(), Kymo::eOk);
  // Each slot its own length, so the run tells which one it took.
  const double lengths[] = {100, 200, 300, 400};
  // Sets the guardrail's extension for all positions, so that no end can come out right merely
  // because its slot was empty.
  for (int position = 0; position < QorRailingData::kExtensionPositions; ++position)
    ASSERT_EQ(railing->setExtension(position, kGuard, lengths[position]), Kymo::eOk);
  for (const RailingFlightEnds& c : cases) {
    SCOPED_TRACE(c.name);
    auto* anchor = QorDbAnchorRailingToStair::cast(railing->openAnchor());
    ASSERT_NE(anchor, nullptr);
    // The anchor has to be opened for writing, changed, lowered and closed before recompute(),
    // which reads it to find the flight and the positions of its ends.
    ASSERT_EQ(anchor->upgradeOpen(), Kymo::eOk);
    ASSERT_EQ(anchor->setFlightIndex(c.flight), Kymo::eOk);
    ASSERT_EQ(anchor->downgradeOpen(), Kymo::eOk);
    railing->closeAnchor();
    ASSERT_EQ(railing->recompute(), Kymo::eOk);
    EXPECT_EQ(railing->startExtensionPosition(), c.start);
    EXPECT_EQ(railing->endExtensionPosition(), c.end);
    const std::vector<KyGePoint3d> run = railing->railRun(QorRailingData::kGuardrail);
    // Two extensions and at least one stretch of the path between them make four points, and the
    // indexes used below need that many.
    ASSERT_GE(run.size(), 4u);
    // The extensions are the run's first and last stretches, level.
    const auto plan = [](const KyGePoint3d& a, const KyGePoint3d& b) {
      return std::hypot(b.x - a.x, b.y - a.y);
    };
    // The length is measured in the plan, since an extension is level. The equal heights of the
    // first two points are checked on the next line.
    EXPECT_NEAR(plan(run[0], run[1]), lengths[c.start], 1e-6);
    EXPECT_NEAR(run[0].z, run[1].z, 1e-9);
    EXPECT_NEAR(plan(run[run.size() - 2], run.back()), lengths[c.end], 1e-6);
  }
}

TEST_F(QorDbRailingTest, ANegativeExtensionCutsTheRailBackAndTooLongALeavesNoRail)
{
  auto railing = straightRailing(3000, 1200);
  constexpr int kGuard = QorDbRailing::kGuardrailBit;
  // Replaces the straight path by one with a bend, 1000 and then 2000 long, so that a cut can
  // reach past a vertex.
  ASSERT_EQ(railing->setPathPoints({{0, 0}, {1000, 0}, {1000, 2000}}), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, kGuard, -500), Kymo::eOk);
  EXPECT_EQ(railing->extension(QorRailingData::kEndAtFloor, kGuard), -500);
  std::vector<KyGePoint3d> run = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_EQ(run.size(), 3u);
  // The cut takes 500 off the end at y = 2000. The last point moves to 1500 and the rail still has
  // its three points.
  EXPECT_TRUE(run.back().isEqualTo(KyGePoint3d(1000, 1500, 1000)));
  // Past the bend: the stretch before it is cut too.
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtFloor, kGuard, -1200), Kymo::eOk);
  EXPECT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, kGuard, 0), Kymo::eOk);
  // 1200 off the start takes away the whole first stretch of 1000 and 200 of the second, so the
  // bend is no longer a point of the rail and two points are left.
  run = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_EQ(run.size(), 2u);
  EXPECT_TRUE(run.front().isEqualTo(KyGePoint3d(1000, 200, 1000)));
  EXPECT_TRUE(run.back().isEqualTo(KyGePoint3d(1000, 2000, 1000)));
  // Both ends cut back past each other: nothing of the rail is left.
  ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, kGuard, -2000), Kymo::eOk);
  // 1200 at the start and 2000 at the end are more than the 3000 there are. The run is then empty
  // and does not turn back on itself.
  EXPECT_TRUE(railing->railRun(QorRailingData::kGuardrail).empty());
  // The handrail keeps its own.
  EXPECT_EQ(railing->railRun(QorRailingData::kHandrail).size(), 3u);
}

// Start and end are exchanged at the floor and at the landing separately. The length of 10 goes
// from one floor slot to the other, and 30 and -40 change places at the landing.
TEST_F(QorDbRailingTest, ReversingAFreeRailingTakesEachEndsExtensionsAndFlagsAlong)
{
  auto railing = straightRailing(3000, 1200);
  constexpr int kHand = QorDbRailing::kHandrailBit;
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtFloor, kHand, 10), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtLanding, kHand, 30), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtLanding, kHand, -40), Kymo::eOk);
  ASSERT_EQ(railing->setExtensionFlag(QorRailingData::kStartAtLanding, kHand, true), Kymo::eOk);
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  EXPECT_EQ(railing->extension(QorRailingData::kEndAtFloor, kHand), 10);
  EXPECT_EQ(railing->extension(QorRailingData::kStartAtFloor, kHand), 0);
  EXPECT_EQ(railing->extension(QorRailingData::kEndAtLanding, kHand), 30);
  EXPECT_EQ(railing->extension(QorRailingData::kStartAtLanding, kHand), -40);
  EXPECT_TRUE(railing->extensionFlag(QorRailingData::kEndAtLanding, kHand));
  EXPECT_FALSE(railing->extensionFlag(QorRailingData::kStartAtLanding, kHand));
  // The positions in use are not exchanged with the values. The start of a free railing is a start
  // at the floor before and after.
  EXPECT_EQ(railing->startExtensionPosition(), QorRailingData::kStartAtFloor);
}

TEST_F(QorDbRailingTest, ARailingOpensByItsIdAndNothingElseOpensAsOne)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  const KyDbObjectId line = addCleanupBox(mDb, {0, 0, 10, 10});
  QorDbRailing* railing = nullptr;
  // Gives a plain pointer to the open railing, which has to be closed by hand. The second call is
  // made with the id of a line and must not answer eOk.
  ASSERT_EQ(qorOpenRailing(railing, id, KyDbOpenMode::eForRead), Kymo::eOk);
  ASSERT_NE(railing, nullptr);
  EXPECT_NEAR(railing->pathLength(), 3000, 1e-9);
  railing->close();
  QorDbRailing* other = nullptr;
  EXPECT_NE(qorOpenRailing(other, line, KyDbOpenMode::eForRead), Kymo::eOk);
}

// A placement and an offset of the guardrail, with the y at which it must run beside a path along
// the x axis. A y above zero is to the left of the path.
struct RailPlacementCase {
  const char* name;
  int placement;
  double offset;
  /// Where the guardrail runs across a path along X: its y.
  double y;
};

// On the left and the right the sign of the offset is put aside: -40 on the left side runs at 40.
// By offset the sign decides, and centred the rail runs at 0 whatever the offset is.
const RailPlacementCase kRailPlacementCases[] = {
    {"LeftTakesTheOffsetsSize", QorRailingData::kLeftSide, -40, 40},
    {"RightTakesTheOffsetsSize", QorRailingData::kRightSide, 40, -40},
    {"ByOffsetLeftPositive", QorRailingData::kByOffset, -40, -40},
    {"CentredOnThePosts", QorRailingData::kCentred, 40, 0},
};

class QorRailPlacementTest : public QorDbRailingTest,
                             public testing::WithParamInterface<RailPlacementCase> {};

TEST_P(QorRailPlacementTest, TheRailRunsOnItsPlacementsSide)
{
  auto railing = straightRailing(3000, 1200);
  ASSERT_EQ(railing->setGuardrailOffset(GetParam().offset), Kymo::eOk);
  ASSERT_EQ(railing->setGuardrailPlacement(GetParam().placement), Kymo::eOk);
  for (const KyGePoint3d& at : railing->railRun(QorRailingData::kGuardrail))
    EXPECT_NEAR(at.y, GetParam().y, 1e-9);
  // Reversed, the rail stays where it runs.
  const std::vector<KyGePoint3d> before = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_EQ(railing->reverse(), Kymo::eOk);
  const std::vector<KyGePoint3d> after = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_EQ(after.size(), before.size());
  // The points are the same in the other order, although the placement or the sign of the offset
  // has had to change for it. For the centred rail nothing has to change.
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_TRUE(after[i].isEqualTo(before[before.size() - 1 - i])) << i;
}

INSTANTIATE_TEST_SUITE_P(Placements, QorRailPlacementTest, testing::ValuesIn(kRailPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two centred codes are checked from both sides: the handrail accepts kCentredHandrail, the
// bottom rail refuses it, and the guardrail takes kCentred.
TEST_F(QorDbRailingTest, ANewRailingPlacesItsRailsByOffsetAndOnlyTheHandrailTakesCode4)
{
  QorDbRailing railing;
  EXPECT_EQ(railing.guardrailPlacement(), QorRailingData::kByOffset);
  EXPECT_EQ(railing.handrailPlacement(), QorRailingData::kByOffset);
  EXPECT_EQ(railing.bottomRailPlacement(), QorRailingData::kByOffset);
  EXPECT_EQ(railing.setHandrailPlacement(QorRailingData::kCentredHandrail), Kymo::eOk);
  EXPECT_EQ(railing.setGuardrailPlacement(QorRailingData::kCentred), Kymo::eOk);
  EXPECT_EQ(railing.setBottomRailPlacement(QorRailingData::kCentredHandrail), Kymo::eInvalidInput);
  EXPECT_EQ(railing.bottomRailPlacement(), QorRailingData::kByOffset);
}

// Has two parts. The first checks which numbers are filed today, and the second puts 0, 1 and 2
// into the record and checks that they are read as by offset, left and right.
TEST_F(QorDbRailingTest, OlderRecordsKeepTheirRailPlacements)
{
  // Older records numbered them by offset 0, left 1, right 2.
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing->setGuardrailPlacement(QorRailingData::kLeftSide), Kymo::eOk);
  ASSERT_EQ(railing->setHandrailPlacement(QorRailingData::kRightSide), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRailPlacement(QorRailingData::kCentred), Kymo::eOk);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(railing->dxfOutFields(&out), Kymo::eOk);
  std::vector<std::int64_t> filed;
  const std::vector<KyDbDxfItem> items = out.items();
  for (int rail = 0; rail < QorRailingData::kRailCount; ++rail) {
    auto from = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
      return item.code == 100 && item.asString() == "QorDbRailing";
    });
    // Counts down over the groups with code 70, so the loop picks up the placement of the
    // guardrail, the handrail and the bottom rail in turn. It has to start anew for each rail, as
    // the search changes it.
    int nth = rail;
    auto it = std::find_if(from, items.end(),
                           [&](const KyDbDxfItem& i) { return i.code == 70 && nth-- == 0; });
    ASSERT_NE(it, items.end());
    filed.push_back(it->asInt());
  }
  // Left, right and centred, in the order of the rails. The older numbers 0 to 2 keep their
  // meaning, and centred has been given the next one.
  EXPECT_EQ(filed, (std::vector<std::int64_t>{1, 2, 3}));
  std::vector<KyDbDxfItem> older = items;
  for (int rail = 0; rail < QorRailingData::kRailCount; ++rail)
    older = railingItemsReplaced(older, "QorDbRailing", 70, rail, std::int64_t(rail));
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, older);
  ASSERT_EQ(railing->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(railing->guardrailPlacement(), QorRailingData::kByOffset);
  EXPECT_EQ(railing->handrailPlacement(), QorRailingData::kLeftSide);
  EXPECT_EQ(railing->bottomRailPlacement(), QorRailingData::kRightSide);
}

TEST_F(QorDbRailingTest, EachRailByItsNameIsThatRail)
{
  auto railing = straightRailing(3000, 1200);
  // The bits 1, 2 and 4 are the three rails. All of them have to be on, because a rail that is not
  // among the components has an empty run.
  ASSERT_EQ(railing->setComponentFlags(1 | 2 | 4), Kymo::eOk);
  ASSERT_EQ(railing->setGuardrailHeight(1100), Kymo::eOk);
  ASSERT_EQ(railing->setHandrailHeight(850), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRailHeight(150), Kymo::eOk);
  ASSERT_EQ(railing->setGuardrailOffset(10), Kymo::eOk);
  ASSERT_EQ(railing->setHandrailOffset(20), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRailOffset(30), Kymo::eOk);
  // The values are all different and listed in the order of the rail numbers, so a setter that
  // reached the wrong rail would show at two places.
  const double heights[] = {1100, 850, 150};
  const double offsets[] = {10, 20, 30};
  for (int rail = 0; rail < QorRailingData::kRailCount; ++rail) {
    SCOPED_TRACE(rail);
    const std::vector<KyGePoint3d> run = railing->railRun(rail);
    ASSERT_FALSE(run.empty());
    // The path lies at height 0 along the x axis and the rails are placed by offset. The z of a
    // point is then the rail's height, and its y the offset.
    EXPECT_NEAR(run.front().z, heights[rail], 1e-9);
    EXPECT_NEAR(run.front().y, offsets[rail], 1e-9);
  }
  ASSERT_EQ(railing->setBottomRailCount(4), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRailSpacing(90), Kymo::eOk);
  EXPECT_EQ(railing->bottomRailCount(), 4);
  EXPECT_EQ(railing->bottomRailSpacing(), 90);
}

TEST_F(QorDbRailingTest, AFixedPostMovesToADistanceMeasuredAsItsFlagsSay)
{
  auto railing = straightRailing(5000, 1200);
  ASSERT_EQ(railing->addFixedPost(500, QorRailingFixedPost::kFromEnd), Kymo::eOk);
  int flags = 0;
  ASSERT_EQ(railing->getFixedPostFlags(0, flags), Kymo::eOk);
  EXPECT_EQ(flags, QorRailingFixedPost::kFromEnd);
  EXPECT_EQ(railing->getFixedPostFlags(1, flags), Kymo::eInvalidIndex);
  // The new distance is measured as the old one was, from the end. 1000 from the end of 5000 is x
  // = 4000, and from the start it would have been 1000.
  ASSERT_EQ(railing->setFixedPostDistance(0, 1000), Kymo::eOk);
  KyGePoint3d at;
  ASSERT_EQ(railing->getFixedPostPoint(0, at), Kymo::eOk);
  EXPECT_NEAR(at.x, 4000, 1e-9);
  // The posts are laid out anew about it.
  EXPECT_NEAR(railing->postPosition(railing->postCount() - 2), 4000, 1e-9);
}

// A railing that is given a style keeps its own values until the style locks them. There are two
// separate locks, one for the rails and one for the posts, and the test sets them one after the
// other.
TEST_F(QorDbRailingTest, RecomputeTakesTheLocationsTheStyleLocks)
{
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbRailingStyle::cast(record.get());
  QorRailingRailLocation guard = style->railLocation(QorRailingData::kGuardrail);
  guard.height = 1050;
  guard.offset = 30;
  guard.offsetReference = QorRailingData::kRightSide;
  ASSERT_EQ(style->setRailLocation(QorRailingData::kGuardrail, guard), Kymo::eOk);
  ASSERT_EQ(style->setPostLocations(true, false, true, 900, 110, 0), Kymo::eOk);
  ASSERT_EQ(style->setBalusterCountSwitch(true), Kymo::eOk);
  ASSERT_EQ(style->setBalusterCount(2), Kymo::eOk);
  KyDbObjectId styleId;
  ASSERT_EQ(styles.setAt("Locked", std::move(record), &styleId), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing->setStyleId(styleId), Kymo::eOk);
  {
    // The style is opened in a block of its own here and below, so that it is closed again when
    // recompute() or update() has to read it.
    KyDbOpenGuard<QorDbRailingStyle> named(styleId, KyDbOpenMode::eForRead);
    const std::unique_ptr<QorDbRailing> sample = named->createSampleEntity();
    EXPECT_EQ(sample->styleId(), styleId);
    EXPECT_EQ(sample->guardrailHeight(), 1050);
    EXPECT_NEAR(sample->pathLength(), 3000, 1e-9);
  }
  // Unlocked, the railing keeps its own values.
  ASSERT_EQ(railing->recompute(), Kymo::eOk);
  EXPECT_EQ(railing->guardrailHeight(), 1000);
  EXPECT_EQ(railing->postSpacing(), 1200);
  {
    KyDbOpenGuard<QorDbRailingStyle> locking(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(locking->setLocked(QorDbRailingStyle::kRailLocations, true), Kymo::eOk);
  }
  // update() has to take over the locked values just as recompute() does.
  ASSERT_EQ(railing->update(), Kymo::eOk);
  EXPECT_EQ(railing->guardrailHeight(), 1050);
  EXPECT_EQ(railing->guardrailOffset(), 30);
  EXPECT_EQ(railing->guardrailPlacement(), QorRailingData::kRightSide);
  // Only the rails are locked at this point. The spacing of 1200 and the switch for the baluster
  // count must still be the railing's own.
  EXPECT_EQ(railing->postSpacing(), 1200);
  EXPECT_FALSE(railing->balusterCountSwitch());
  {
    KyDbOpenGuard<QorDbRailingStyle> locking(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(locking->setLocked(QorDbRailingStyle::kPostLocations, true), Kymo::eOk);
  }
  ASSERT_EQ(railing->recompute(), Kymo::eOk);
  EXPECT_EQ(railing->postSpacing(), 900);
  EXPECT_EQ(railing->postCount(), 5); // 3000 / 900: four parts
  EXPECT_TRUE(railing->balusterCountSwitch());
  EXPECT_EQ(railing->balusterCount(), 2);
  // With the switch on, the count of 2 holds for each gap between posts, and the baluster spacing
  // is not used. Five posts have four gaps.
  EXPECT_EQ(railing->balusterInstanceCount(), 4 * 2);
}

// setOffsets takes the three values together, while each of the other setters has to leave two of
// them alone. The order of the calls makes a setter that puts back an older value show up.
TEST_F(QorDbRailingTest, EachStairAnchorOffsetSetAloneKeepsTheOthers)
{
  QorDbAnchorRailingToStair anchor;
  ASSERT_EQ(anchor.setOffsets(50, 100, 200), Kymo::eOk);
  ASSERT_EQ(anchor.setStartOffset(150), Kymo::eOk);
  ASSERT_EQ(anchor.setEndOffset(250), Kymo::eOk);
  ASSERT_EQ(anchor.setOffset(70), Kymo::eOk);
  EXPECT_EQ(anchor.offset(), 70);
  EXPECT_EQ(anchor.startOffset(), 150);
  EXPECT_EQ(anchor.endOffset(), 250);
  EXPECT_EQ(anchor.setEndOffset(-1), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.endOffset(), 250);
  ASSERT_EQ(anchor.setAutomatic(false), Kymo::eOk);
  EXPECT_FALSE(anchor.isAutomatic());
}

// Second heights: where the path slopes a rail runs at its second height,
// where it is level at its height, going over along the segment between.
TEST_F(QorDbRailingTest, ARailRunsAtItsSecondHeightWhereThePathSlopes)
{
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPathPoints({{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}), Kymo::eOk);
  ASSERT_EQ(railing->setVertexElevations({0, 0, 500, 500}), Kymo::eOk);
  ASSERT_EQ(railing->setGuardrailSecondHeight(1100), Kymo::eOk);
  EXPECT_EQ(railing->guardrailHeight(), 1000);
  EXPECT_EQ(railing->guardrailSecondHeight(), 1100);
  const std::vector<KyGePoint3d> run = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_EQ(run.size(), 4u);
  // Level, then the sloping segment's ends, then level again.
  const double want[] = {1000, 1100, 1600, 1500};
  for (std::size_t i = 0; i < run.size(); ++i)
    EXPECT_NEAR(run[i].z, want[i], 1e-9) << i;
  // 500 is half way along the first level segment, on which the height goes over from 1000 to
  // 1100. At 1500 the path slopes and the second height holds unchanged.
  EXPECT_NEAR(railing->railHeightAt(QorRailingData::kGuardrail, 500), 1050, 1e-9);
  EXPECT_NEAR(railing->railHeightAt(QorRailingData::kGuardrail, 1500), 1100, 1e-9);
  EXPECT_NEAR(railing->railHeightAt(QorRailingData::kGuardrail, 3000), 1000, 1e-9);
  // The handrail's second height is its own.
  EXPECT_NEAR(railing->railRun(QorRailingData::kHandrail)[1].z, 900, 1e-9);
  // A level railing runs at its height whatever the second.
  auto level = straightRailing(3000, 1200);
  // The second height is set to a value far from the first, so even a small part of it would be
  // seen on the level path.
  ASSERT_EQ(level->setGuardrailSecondHeight(1400), Kymo::eOk);
  for (const KyGePoint3d& at : level->railRun(QorRailingData::kGuardrail))
    EXPECT_NEAR(at.z, 1000, 1e-9);
  // A rise within the equal-point tolerance is level.
  const double rise = KyGeContext::gTol.equalPoint();
  // The rise is just the tolerance, which still counts as level. The wider tolerance below allows
  // for the rise itself at the far end.
  ASSERT_EQ(level->setVertexElevations({0, rise}), Kymo::eOk);
  for (const KyGePoint3d& at : level->railRun(QorRailingData::kGuardrail))
    EXPECT_NEAR(at.z, 1000, 1e-3);
}

TEST_F(QorDbRailingTest, EachSecondHeightByItsNameIsThatRailsAndNaNIsRefused)
{
  auto railing = straightRailing(3000, 1200);
  // Three different values are given through the named setters and read back by the number of the
  // rail, and two of them by name as well.
  ASSERT_EQ(railing->setGuardrailSecondHeight(1010), Kymo::eOk);
  ASSERT_EQ(railing->setHandrailSecondHeight(920), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRailSecondHeight(130), Kymo::eOk);
  EXPECT_EQ(railing->railSecondHeight(QorRailingData::kGuardrail), 1010);
  EXPECT_EQ(railing->railSecondHeight(QorRailingData::kHandrail), 920);
  EXPECT_EQ(railing->railSecondHeight(QorRailingData::kBottomRail), 130);
  EXPECT_EQ(railing->handrailSecondHeight(), 920);
  EXPECT_EQ(railing->bottomRailSecondHeight(), 130);
  EXPECT_EQ(railing->setGuardrailSecondHeight(kNaN), Kymo::eInvalidInput);
  EXPECT_EQ(railing->setRailSecondHeight(3, 100), Kymo::eInvalidIndex);
  EXPECT_EQ(railing->guardrailSecondHeight(), 1010);
  // There is no rail 3. The getter cannot give a status, so it answers 0.
  EXPECT_EQ(railing->railSecondHeight(3), 0);
  // The first heights stay.
  EXPECT_EQ(railing->guardrailHeight(), 1000);
  EXPECT_EQ(railing->handrailHeight(), 900);
}

// A record of an older level (41 unless given): the level's version set to
// it and the groups added since left out, up to the next level.
std::vector<KyDbDxfItem> railingItemsAtOlderLevel(std::vector<KyDbDxfItem> items,
                                                  const char* marker, const std::vector<int>& added,
                                                  std::int16_t older = 41)
{
  // The group after a class marker holds the version of that class's level, so the marker has to
  // be found and must not be the last group.
  auto level = std::find_if(items.begin(), items.end(), [&](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == marker;
  });
  // The EXPECT only records the failure. The test after it returns the groups unchanged, as the
  // lines below would otherwise go past the end of the list.
  EXPECT_TRUE(level != items.end() && level + 1 != items.end()) << marker;
  if (level == items.end() || level + 1 == items.end())
    return items;
  (level + 1)->value = std::int64_t(older);
  // The next marker ends the range, so groups of other classes that happen to use the same codes
  // are not removed.
  const auto end = std::find_if(level + 2, items.end(),
                                [](const KyDbDxfItem& item) { return item.code == 100; });
  // remove_if moves the groups that stay to the front of the range, and erase then takes away what
  // is left up to the next marker. The groups behind it are not touched by the test on the codes.
  items.erase(std::remove_if(level + 2, end,
                             [&](const KyDbDxfItem& item) {
                               return std::find(added.begin(), added.end(), item.code) !=
                                      added.end();
                             }),
              end);
  return items;
}

/// A railing's values as a record of an older level files them, in DXF,
/// after the railing's own base record.
std::vector<KyDbDxfItem> railingDxfAtLevel(KyDbDatabase& db, const QorDbRailing& base,
                                           const QorRailingData& data, std::int16_t level)
{
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
  // The call names QorDbGeo explicitly, so it writes the base class's record and not the railing's
  // present one. The level and the older form of the values are then written after it, from a
  // copy.
  EXPECT_EQ(qorDxfOutLevel(
                &dxf, "QorDbRailing", level, [&] { return base.QorDbGeo::dxfOutFields(&dxf); },
                QorOlderRecord<QorRailingData>{data.copy(), level}),
            Kymo::eOk);
  return dxf.items();
}

/// The same natively.
std::vector<std::uint8_t> railingQdfAtLevel(KyDbDatabase& db, const QorDbRailing& base,
                                            const QorRailingData& data, std::int16_t level)
{
  KyDbQdfMemoryFiler qdf(KyDb::kFileFiler, &db);
  // Writes the same two parts as the DXF helper and in the same order, base first. The test code
  // can thus read both formats with the same expectations.
  EXPECT_EQ(qorQdfOutLevel(
                &qdf, level, [&] { return base.QorDbGeo::qdfOutFields(&qdf); },
                QorOlderRecord<QorRailingData>{data.copy(), level}),
            Kymo::eOk);
  return qdf.buffer();
}

// Level 41 has no second heights. A rail read from it runs at one height all along, so the second
// height must become equal to the first and not to a default.
TEST_F(QorDbRailingTest, AnOlderRailingRecordTakesItsHeightsForTheSecondOnes)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing->setGuardrailHeight(1050), Kymo::eOk);
  ASSERT_EQ(railing->setGuardrailSecondHeight(1200), Kymo::eOk);
  ASSERT_EQ(railing->setPostSpacing(1100), Kymo::eOk);
  ASSERT_EQ(railing->setFloorExtensionSwitch(true), Kymo::eOk);
  // The values are copied before the railing is read into. The second part of the test writes its
  // native record from this copy, when the railing itself has already changed.
  const QorRailingData filed = railing->data().copy();
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, railingDxfAtLevel(mDb, *railing, filed, 41));
  ASSERT_EQ(railing->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  // The switch was on in the railing and is not in the old record. Reading has to set it to off,
  // since leaving the value there would mix the record with what the railing held before.
  EXPECT_FALSE(railing->floorExtensionSwitch());
  EXPECT_EQ(railing->guardrailHeight(), 1050);
  // The record says 1050 for the guardrail, so this is also its second height. The 1200 set above
  // is not filed at this level and must be gone.
  EXPECT_EQ(railing->guardrailSecondHeight(), 1050);
  EXPECT_EQ(railing->handrailSecondHeight(), 900);
  EXPECT_EQ(railing->postSpacing(), 1100);

  // The native form of level 41 reads the same way.
  const std::vector<std::uint8_t> bytes = railingQdfAtLevel(mDb, *railing, filed, 41);
  KyDbQdfMemoryFiler qdfIn(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size()});
  // The railing already has 1050 from the DXF part. It is given another value so that the native
  // reading has to bring the 1050 itself.
  ASSERT_EQ(railing->setGuardrailSecondHeight(1300), Kymo::eOk);
  ASSERT_EQ(railing->qdfInFields(&qdfIn), Kymo::eOk);
  EXPECT_EQ(railing->guardrailSecondHeight(), 1050);
  EXPECT_EQ(railing->guardrailHeight(), 1050);
}

TEST_F(QorDbRailingTest, AnOlderRailingRecordKeepsEachEndsExtensionsWhereverThatEndStands)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  constexpr int kGuard = QorDbRailing::kGuardrailBit, kHand = QorDbRailing::kHandrailBit,
                kBottom = QorDbRailing::kBottomRailBit;
  // Older levels filed one start and one end a rail: the floor-level slots
  // hold them; the landing slots are not filed.
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtFloor, kGuard, 150), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, kHand, 300), Kymo::eOk);
  ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtFloor, kBottom, 20), Kymo::eOk);
  // The 999 is in a landing slot, which the older levels do not file. It must not appear anywhere
  // after reading.
  ASSERT_EQ(railing->setExtension(QorRailingData::kStartAtLanding, kGuard, 999), Kymo::eOk);
  const QorRailingData filed = railing->data().copy();
  const std::vector<KyGePoint3d> guardRun = railing->railRun(QorRailingData::kGuardrail);
  // The base records come from a railing that reads nothing, so each keeps
  // today's head.
  KyDbObjectId sourceId;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), sourceId, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> source(sourceId, KyDbOpenMode::eForRead);
  ASSERT_FALSE(guardRun.empty());
  // An extension of 150 at the start begins the rail at x = -150. The same run has to come out of
  // each older record.
  EXPECT_NEAR(guardRun.front().x, -150, 1e-9);
  for (std::int16_t level : {41, 42}) {
    for (bool dxf : {true, false}) {
      SCOPED_TRACE(std::to_string(level) + (dxf ? " DXF" : " native"));
      // The landing slots are filled again before each round. Reading has to overwrite them, and
      // values left from the round before would otherwise hide that it did not.
      ASSERT_EQ(railing->setExtension(QorRailingData::kEndAtLanding, kGuard, 77), Kymo::eOk);
      ASSERT_EQ(railing->setExtensionFlag(QorRailingData::kEndAtLanding, kGuard, true), Kymo::eOk);
      if (dxf) {
        KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb,
                              railingDxfAtLevel(mDb, *source, filed, level));
        ASSERT_EQ(railing->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
      } else {
        const std::vector<std::uint8_t> bytes = railingQdfAtLevel(mDb, *source, filed, level);
        KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size()});
        ASSERT_EQ(railing->qdfInFields(&in), Kymo::eOk);
      }
      // The one filed start goes into both start slots, so the railing reaches as far whether its
      // start comes to stand at a floor or at a landing. The guardrail gets 150 in both.
      for (int position : {QorRailingData::kStartAtFloor, QorRailingData::kStartAtLanding}) {
        EXPECT_EQ(railing->extension(position, kGuard), 150) << position;
        EXPECT_EQ(railing->extension(position, kHand), 0) << position;
      }
      // The ends are treated in the same way: 300 for the handrail and 20 for the bottom rail in
      // both slots. The guardrail had no end extension, so the 77 and the flag must be gone.
      for (int position : {QorRailingData::kEndAtFloor, QorRailingData::kEndAtLanding}) {
        EXPECT_EQ(railing->extension(position, kGuard), 0) << position;
        EXPECT_EQ(railing->extension(position, kHand), 300) << position;
        EXPECT_EQ(railing->extension(position, kBottom), 20) << position;
        EXPECT_FALSE(railing->extensionFlag(position, kGuard)) << position;
      }
      EXPECT_EQ(railing->startExtensionPosition(), QorRailingData::kStartAtFloor);
      EXPECT_EQ(railing->endExtensionPosition(), QorRailingData::kEndAtFloor);
      const std::vector<KyGePoint3d> run = railing->railRun(QorRailingData::kGuardrail);
      ASSERT_EQ(run.size(), guardRun.size());
      EXPECT_TRUE(run.front().isEqualTo(guardRun.front()));
    }
  }
}

TEST_F(QorDbRailingTest, ARailingRecordFromBeforePostDescriptionsReadsWithTheDefaults)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing->setPostSpacing(1000), Kymo::eOk);
  // Taken while the descriptions, the baluster count and the end-post distance still have their
  // defaults. These are also the values an older record has to be read with, so the result can be
  // compared with this copy as a whole.
  const QorRailingData filed = railing->data().copy();
  const int balusters = railing->balusterInstanceCount();
  for (bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "native");
    // Done anew in each round. The railing must hold other values when it is read into, so that
    // the defaults afterwards can only have come from the reading.
    ASSERT_EQ(railing->mainPost()->setExtensions(45, 30), Kymo::eOk);
    ASSERT_EQ(railing->setBalusterCount(2), Kymo::eOk);
    ASSERT_EQ(railing->setBalusterCountSwitch(true), Kymo::eOk);
    ASSERT_EQ(railing->setEndPostDistance(60), Kymo::eOk);
    if (dxf) {
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, railingDxfAtLevel(mDb, *railing, filed, 43));
      ASSERT_EQ(railing->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    } else {
      const std::vector<std::uint8_t> bytes = railingQdfAtLevel(mDb, *railing, filed, 43);
      KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size()});
      ASSERT_EQ(railing->qdfInFields(&in), Kymo::eOk);
    }
    EXPECT_EQ(railing->mainPost()->topExtension(), 0);
    EXPECT_EQ(railing->mainPost()->bottomExtension(), 0);
    EXPECT_FALSE(railing->balusterCountSwitch());
    // 8 is the count a railing has when its record does not give one. The switch is off, so the
    // balusters are still placed by their spacing.
    EXPECT_EQ(railing->balusterCount(), 8);
    EXPECT_EQ(railing->endPostDistance(), 0);
    EXPECT_EQ(railing->postSpacing(), 1000);
    EXPECT_EQ(railing->balusterInstanceCount(), balusters);
    EXPECT_TRUE(railing->data() == filed);
  }
}

// Which reaches of the posts are the railing's own is marked in newer records. In one without the
// marks it cannot be known, so the style's reach is used and the railing looks as it did.
TEST_F(QorDbRailingTest, ARailingRecordFromBeforeReachesWereMarkedDrawsByItsStyle)
{
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId styleId;
  ASSERT_EQ(styles.setAt("Reaching", styles.createRecord(), &styleId), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->mainPost()->setExtensions(200, 0), Kymo::eOk);
  }
  auto made = straightRailing(3000, 1200);
  ASSERT_EQ(made->setStyleId(styleId), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing->mainPost()->setExtensions(45, 30), Kymo::eOk);
  // mainPost() is the railing's own description and post(0) what is really drawn. Here the
  // railing's 45 has been set and comes before the 200 of the style.
  ASSERT_EQ(railing->post(0)->topExtension(), 45);
  const QorRailingData filed = railing->data().copy();
  for (bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "native");
    if (dxf) {
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, railingDxfAtLevel(mDb, *railing, filed, 44));
      ASSERT_EQ(railing->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    } else {
      const std::vector<std::uint8_t> bytes = railingQdfAtLevel(mDb, *railing, filed, 44);
      KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size()});
      ASSERT_EQ(railing->qdfInFields(&in), Kymo::eOk);
    }
    // The description is kept; its posts reach as the style's, as they were drawn.
    EXPECT_EQ(railing->mainPost()->topExtension(), 45);
    // No mark has been read, so the railing's own 45 is kept in the description but has no effect,
    // and post(0) gives the style's 200.
    EXPECT_EQ(railing->data().changedReach, 0);
    EXPECT_EQ(railing->post(0)->topExtension(), 200);
  }
}

// A style from level 41 does not say which components it has. This is kept as flags of 0, which is
// not the same as a style without rails: it means that the railing decides.
TEST_F(QorDbRailingTest, AnOlderStyleRecordHasTheRailingsComponentsAndItsHeightsForSecondOnes)
{
  QorDbRailingStyle style;
  ASSERT_EQ(style.setComponentFlags(1 | 4 | 16), Kymo::eOk);
  QorRailingRailLocation guard = style.railLocation(QorRailingData::kGuardrail);
  guard.height = 1040;
  guard.secondHeight = 1150;
  ASSERT_EQ(style.setRailLocation(QorRailingData::kGuardrail, guard), Kymo::eOk);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style.dxfOutFields(&out), Kymo::eOk);
  {
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.items());
    QorDbRailingStyle read;
    ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    EXPECT_TRUE(read.data() == style.data());
  }
  // The groups for the second height, the component flags and the baluster count are left out, as
  // they came after level 41.
  KyDbDxfMemoryFiler in(
      KyDb::kCopyFiler, &mDb,
      railingItemsAtOlderLevel(out.items(), "QorDbRailingStyle", {47, 93, 290, 94}));
  QorDbRailingStyle older;
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(older.componentFlags(), 0);
  EXPECT_FALSE(older.hasGuardrail() || older.hasHandrail());
  // Such a style, even locking, leaves a railing the components it has.
  ASSERT_EQ(older.setLocked(QorDbRailingStyle::kRailLocations, true), Kymo::eOk);
  ASSERT_EQ(older.setLocked(QorDbRailingStyle::kPostLocations, true), Kymo::eOk);
  QorRailingData railing;
  // The railing's flags differ from those the style had before it was filed, so a value taken from
  // there would be seen.
  railing.componentFlags = 1 | 4 | 64;
  older.applyLocations(railing, true);
  EXPECT_EQ(railing.componentFlags, 1 | 4 | 64);
  older.applyLocations(railing, false);
  EXPECT_EQ(railing.componentFlags, 1 | 4 | 64);
  EXPECT_EQ(older.guardrailHeight(), 1040);
  // The filed height of 1040 serves as the second one too, and the 1150 set above is not in the
  // record.
  EXPECT_EQ(older.guardrailSecondHeight(), 1040);
  EXPECT_EQ(older.handrailSecondHeight(), 900);
}

// Level 42 has the component flags but not the baluster count. The count is then 0, which means
// not given, and such a style may not change the count of a railing.
TEST_F(QorDbRailingTest, AStyleFromBeforeTheBalusterCountLeavesItsRailingsTheirs)
{
  QorDbRailingStyle style;
  ASSERT_EQ(style.setComponentFlags(2 | 8 | 16), Kymo::eOk);
  ASSERT_EQ(style.setBalusterCountSwitch(true), Kymo::eOk);
  ASSERT_EQ(style.setBalusterCount(3), Kymo::eOk);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style.dxfOutFields(&out), Kymo::eOk);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb,
                        railingItemsAtOlderLevel(out.items(), "QorDbRailingStyle", {290, 94}, 42));
  QorDbRailingStyle older;
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_FALSE(older.balusterCountSwitch());
  EXPECT_EQ(older.balusterCount(), 0);
  // What level 42 kept reads as it was.
  EXPECT_EQ(older.componentFlags(), 2 | 8 | 16);
  ASSERT_EQ(older.setLocked(QorDbRailingStyle::kPostLocations, true), Kymo::eOk);
  QorRailingData railing;
  railing.balusterCountSwitch = 1;
  railing.balusterCount = 5;
  older.applyLocations(railing, false);
  // The style locks its post locations, and still the switch and the count of the railing are left
  // as they were.
  EXPECT_EQ(railing.balusterCountSwitch, 1);
  EXPECT_EQ(railing.balusterCount, 5);
  // Given a count, the style is of today and files it.
  ASSERT_EQ(older.setBalusterCount(6), Kymo::eOk);
  older.applyLocations(railing, true);
  // Once the style has a count, its switch counts as well. It is off, so the railing's switch goes
  // from 1 to 0 and the number from 5 to 6.
  EXPECT_EQ(railing.balusterCountSwitch, 0);
  EXPECT_EQ(railing.balusterCount, 6);
}

TEST_F(QorDbRailingTest, AStyleHasTheComponentsItIsGiven)
{
  QorDbRailingStyle style;
  EXPECT_TRUE(style.hasGuardrail() && style.hasHandrail() && style.hasMainPosts() &&
              style.hasBalusters());
  EXPECT_FALSE(style.hasBottomRails() || style.hasSubPosts() || style.hasCornerPosts());
  // The four bits 2, 4, 16 and 64 are the guardrail, the bottom rails, the sub posts and the
  // corner posts between them. The three that are left out, 1, 8 and 32, are the handrail, the
  // main posts and the balusters.
  ASSERT_EQ(style.setComponentFlags(2 | 4 | 16 | 64), Kymo::eOk);
  EXPECT_TRUE(style.hasGuardrail() && style.hasBottomRails() && style.hasSubPosts() &&
              style.hasCornerPosts());
  EXPECT_FALSE(style.hasHandrail() || style.hasMainPosts() || style.hasBalusters());
  // Neither guardrail nor handrail, or bits past the corner posts.
  EXPECT_EQ(style.setComponentFlags(4 | 8), Kymo::eInvalidInput);
  EXPECT_EQ(style.setComponentFlags(128 | 2), Kymo::eInvalidInput);
  // Both refused values would have cleared bits that are set, so the flags still being whole shows
  // that nothing was taken over.
  EXPECT_EQ(style.componentFlags(), 2 | 4 | 16 | 64);
}

TEST_F(QorDbRailingTest, AStyleRefusesNoComponentAndKeepsItsOwn)
{
  QorDbRailingStyle style;
  const QorRailingPost* post = style.mainPost();
  const QorRailingPath* rail = style.guardrail();
  EXPECT_EQ(style.setPostComponent(0, nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(style.setRailComponent(0, nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(style.setPostComponent(3, std::make_unique<QorRailingPost>()), Kymo::eInvalidIndex);
  // The pointers are compared and not the values. A refused call may not even have put an equal
  // component in place of the one that callers hold.
  EXPECT_EQ(style.mainPost(), post);
  EXPECT_EQ(style.guardrail(), rail);
}

TEST_F(QorDbRailingTest, RecomputeTakesTheComponentsOfTheLocationsTheStyleLocks)
{
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbRailingStyle::cast(record.get());
  // The style and the railing have quite different components, so the flags show after each step
  // where every part came from.
  ASSERT_EQ(style->setComponentFlags(2 | 4 | 16), Kymo::eOk);
  QorRailingRailLocation guard = style->railLocation(QorRailingData::kGuardrail);
  guard.secondHeight = 1120;
  ASSERT_EQ(style->setRailLocation(QorRailingData::kGuardrail, guard), Kymo::eOk);
  KyDbObjectId styleId;
  ASSERT_EQ(styles.setAt("Components", std::move(record), &styleId), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(railing->setStyleId(styleId), Kymo::eOk);
  ASSERT_EQ(railing->setComponentFlags(1 | 8 | 32), Kymo::eOk);
  ASSERT_EQ(railing->recompute(), Kymo::eOk);
  EXPECT_EQ(railing->componentFlags(), 1 | 8 | 32) << "unlocked, its own";
  // Opens the style, sets one lock and closes it again. A failed ASSERT in here leaves only this
  // lambda.
  const auto lock = [&](int which) {
    KyDbOpenGuard<QorDbRailingStyle> locking(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(locking->setLocked(which, true), Kymo::eOk);
  };
  lock(QorDbRailingStyle::kRailLocations);
  ASSERT_EQ(railing->recompute(), Kymo::eOk);
  // The rail bits 1, 2 and 4 now come from the style, which has 2 and 4. The post bits 8 and 32
  // are still the railing's.
  EXPECT_EQ(railing->componentFlags(), 2 | 4 | 8 | 32) << "the style's rails, its own posts";
  EXPECT_EQ(railing->guardrailSecondHeight(), 1120);
  lock(QorDbRailingStyle::kPostLocations);
  ASSERT_EQ(railing->recompute(), Kymo::eOk);
  // With both locks on nothing of the railing's own flags is left: 8 and 32 are replaced by the
  // style's 16.
  EXPECT_EQ(railing->componentFlags(), 2 | 4 | 16);
  // A railing given the style takes all of them.
  auto fresh = straightRailing(3000, 1200);
  KyDbOpenGuard<QorDbRailingStyle> named(styleId, KyDbOpenMode::eForRead);
  ASSERT_EQ(named->applyTo(*fresh), Kymo::eOk);
  EXPECT_EQ(fresh->componentFlags(), 2 | 4 | 16);
}

// The stair's path runs along +X over its first flight's nosings; a point
// beside it, given from the first nosing, sets the offset to where it is
// nearest.
struct OffsetFromPointCase {
  // A point given from the first nosing, which of the two offsets it sets, and both offsets as
  // they must be afterwards.
  const char* name;
  bool atStart;
  KyGePoint2d point;
  Kymo::ErrorStatus status;
  double start;
  double end;
};

class QorRailingOffsetFromPointTest : public QorDbRailingTest,
                                      public testing::WithParamInterface<OffsetFromPointCase> {};

TEST_P(QorRailingOffsetFromPointTest, TheAnchorTurnsAPointIntoAnOffsetAlongTheStair)
{
  const OffsetFromPointCase& c = GetParam();
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  const std::vector<KyGePoint3d> nosings = leftNosings(stairId);
  // The stair runs along the x axis, so the length of the path is the difference in x between its
  // first and last nosing.
  const double length = nosings.back().x - nosings.front().x;
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(anchor.status(), Kymo::eOk);
  // The offsets start from 100 and 200. A refused point has to leave both, and an accepted one has
  // to leave the other of the two.
  ASSERT_EQ(anchor->setOffsets(50, 100, 200), Kymo::eOk);
  const KyGePoint2d at(nosings.front().x + c.point.x, nosings.front().y + c.point.y);
  EXPECT_EQ(c.atStart ? anchor->setStartOffsetFromPoint(railing.get(), at)
                      : anchor->setEndOffsetFromPoint(railing.get(), at),
            c.status);
  // An expected value below zero is added to the length. For the end set at 1000 along the path,
  // the table says -1000 and the offset is the length less 1000.
  EXPECT_NEAR(anchor->startOffset(), c.start < 0 ? length + c.start : c.start, 1e-6);
  EXPECT_NEAR(anchor->endOffset(), c.end < 0 ? length + c.end : c.end, 1e-6);
  EXPECT_EQ(anchor->sideOffset(), 50);
}

// Offsets below 0 count back from the path's length.
const OffsetFromPointCase kOffsetFromPointCases[] = {
    {"StartOnThePath", true, {700, 0}, Kymo::eOk, 700, 200},
    {"StartBesideThePath", true, {700, -300}, Kymo::eOk, 700, 200},
    {"StartBeforeThePathIsItsStart", true, {-300, 0}, Kymo::eOk, 0, 200},
    {"EndOnThePath", false, {1000, 0}, Kymo::eOk, 100, -1000},
    {"StartPastTheEndLeavesNoPath", true, {100000, 0}, Kymo::eInvalidInput, 100, 200},
    {"EndBeforeTheStartLeavesNoPath", false, {50, 0}, Kymo::eInvalidInput, 100, 200},
};
INSTANTIATE_TEST_SUITE_P(Points, QorRailingOffsetFromPointTest,
                         testing::ValuesIn(kOffsetFromPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbRailingTest, AnOffsetFromAPointNeedsARailingAndAStair)
{
  QorDbAnchorRailingToStair anchor;
  QorDbRailing railing;
  EXPECT_EQ(anchor.setStartOffsetFromPoint(nullptr, {0, 0}), Kymo::eNullPtr);
  // There is a railing here, but the anchor has no stair yet, so there is no path to find the
  // nearest point on.
  EXPECT_EQ(anchor.setEndOffsetFromPoint(&railing, {0, 0}), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.startOffset(), 0);
  EXPECT_EQ(anchor.endOffset(), 0);
  // A railing that has not yet taken the stair's coordinates: the point is
  // the railing's, 1000 along X from the stair's origin.
  const KyDbObjectId stairId = addStraightStair(mDb);
  ASSERT_EQ(anchor.setStair(stairId), Kymo::eOk);
  ASSERT_EQ(anchor.setSide(QorRailingStairAnchorData::kLeft), Kymo::eOk);
  ASSERT_EQ(railing.transformBy(KyGeMatrix3d::translation(KyGeVector3d(1000, 0, 0))), Kymo::eOk);
  const KyGePoint3d first = leftNosings(stairId).front();
  // The point has the coordinates of the first nosing, but in the railing's frame. Moved by 1000
  // it lies 1000 further along the stair, and that is the offset.
  ASSERT_EQ(anchor.setStartOffsetFromPoint(&railing, {first.x, first.y}), Kymo::eOk);
  EXPECT_NEAR(anchor.startOffset(), 1000, 1e-6);
}

TEST_F(QorDbRailingTest, ARailingOnObjectsAtItsPostsRunsStraightBetweenThem)
{
  // A block 1000 high under the middle of the path, where it has a vertex
  // but no post: the posts stand at 0, 1000, 2000 and 3000.
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(1200, -100, 0),
                                                             KyGePoint3d(1800, 100, 1000)),
                                  below, &mDb),
            Kymo::eOk);
  // Makes a new railing for each set of flags, since the heights from one call would be there for
  // the next.
  const auto elevated = [&](int flags) {
    auto railing = std::make_unique<QorDbRailing>();
    EXPECT_EQ(railing->setPathPoints({{0, 0}, {1500, 0}, {3000, 0}}), Kymo::eOk);
    EXPECT_EQ(railing->setPostSpacing(1000), Kymo::eOk);
    EXPECT_EQ(railing->elevateToObjects({below}, flags), Kymo::eOk);
    return railing->vertexElevations();
  };
  // Following the surface, the height is measured at each vertex, and the one at 1500 is over the
  // block. At the posts nothing is under the railing, so the vertex between them stays on the
  // straight line from post to post.
  EXPECT_EQ(elevated(QorDbRailing::kElevateAtPosts | QorDbRailing::kElevateFollowSurface),
            (std::vector<double>{0, 1000, 0}));
  EXPECT_EQ(elevated(QorDbRailing::kElevateAtPosts), (std::vector<double>{0, 0, 0}));

  // A post over the block lifts the path around it.
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setPathPoints({{0, 0}, {1500, 0}, {3000, 0}}), Kymo::eOk);
  ASSERT_EQ(railing->setPostSpacing(1000), Kymo::eOk);
  // The path is divided anew about this post, which stands at the same place as the middle vertex
  // and over the block.
  ASSERT_EQ(railing->addFixedPost(1500, 0), Kymo::eOk);
  auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
  ASSERT_EQ(anchor->addObject(below), Kymo::eOk);
  ASSERT_EQ(anchor->setAtPostLocationsOnly(true), Kymo::eOk);
  KyGeMatrix3d ecs;
  // attach() lifts the railing in the same call. The matrix is an output and is not looked at
  // here.
  ASSERT_EQ(anchor->attach(railing.get(), ecs), Kymo::eOk);
  EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{0, 1000, 0}));
  // Without a railing there is nothing to lift, and the call answers with a status.
  EXPECT_EQ(anchor->attach(nullptr, ecs), Kymo::eNullPtr);
}

TEST_F(QorDbRailingTest, ARailingKeepsToItsObjectsOnlyWithTheOption)
{
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(-100, -100, 0), KyGePoint3d(100, 100, 400)),
                below, &mDb),
            Kymo::eOk);
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps);
    auto anchor = std::make_unique<QorDbAnchorRailingToObjects>();
    EXPECT_TRUE(anchor->option()) << "as anchors did before the option";
    EXPECT_FALSE(anchor->atPostLocationsOnly());
    ASSERT_EQ(anchor->addObject(below), Kymo::eOk);
    // With the option off the anchor is set and kept, but recompute() does not lift the railing.
    // Its list of heights stays empty.
    ASSERT_EQ(anchor->setOption(keeps), Kymo::eOk);
    auto railing = straightRailing(3000, 1200);
    ASSERT_EQ(railing->setAnchor(std::move(anchor)), Kymo::eOk);
    ASSERT_EQ(railing->recompute(), Kymo::eOk);
    EXPECT_EQ(railing->vertexElevations(),
              (keeps ? std::vector<double>{400, 0} : std::vector<double>{}));
  }
  // A stair anchor has no such option.
  QorDbAnchorRailingToStair stair;
  EXPECT_EQ(stair.setOption(true), Kymo::eNotApplicable);
  EXPECT_FALSE(stair.option());
}

TEST_F(QorDbRailingTest, AnObjectsAnchorKeepsItsSwitchesThroughAFileAndOlderRecordsFollow)
{
  QorDbAnchorRailingToObjects anchor;
  // Both switches are set against their defaults, so that reading them from the record can be told
  // from not reading them.
  ASSERT_EQ(anchor.setOption(false), Kymo::eOk);
  ASSERT_EQ(anchor.setAtPostLocationsOnly(true), Kymo::eOk);
  ASSERT_EQ(anchor.setElevationOffset(15), Kymo::eOk);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(anchor.dxfOutFields(&out), Kymo::eOk);
  {
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.items());
    QorDbAnchorRailingToObjects read;
    ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    EXPECT_TRUE(read.data() == anchor.data());
  }
  {
    // The second switch is given a value of 2. The anchor read into must then be just as it was
    // made, which means that the offset of 15, read before the switches, has not been kept either.
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(out.items(), "QorDbAnchorRailingToObjects", 71, 0, std::int64_t(2)));
    QorDbAnchorRailingToObjects read;
    EXPECT_NE(read.dxfInFields(&in), Kymo::eOk) << "a switch other than 0 or 1";
    EXPECT_TRUE(read.data() == QorRailingObjectsAnchorData{});
  }
  KyDbDxfMemoryFiler in(
      KyDb::kCopyFiler, &mDb,
      railingItemsAtOlderLevel(out.items(), "QorDbAnchorRailingToObjects", {70, 71}));
  QorDbAnchorRailingToObjects older;
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(older.elevationOffset(), 15);
  // An older record does not have the switches, and the anchor that wrote it had them the other
  // way round. The values seen are thus the defaults: following the objects, and not at posts
  // only.
  EXPECT_TRUE(older.option());
  EXPECT_FALSE(older.atPostLocationsOnly());
}

// The attach mode of the settings and the flight index of the anchor say the same thing in two
// ways, so the test goes from the mode to the index, back to the mode, and to the index again.
TEST_F(QorDbRailingTest, TheAttachModeWholeStairIsEveryFlight)
{
  const FullRailing ids = addFullRailing(mDb);
  CComPtr<CComObject<QorRailingPaletteSettings>> settings =
      CComObject<QorRailingPaletteSettings>::create();
  KyDbOpenGuard<QorDbRailing> railing(ids.railing, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(anchor.status(), Kymo::eOk);
  settings->takeFrom(*railing);
  ASSERT_EQ(settings->putProperty(132401, CComVariant(std::int32_t(kQorRailingOnStair))), S_OK);
  ASSERT_EQ(settings->applyTo(*anchor), Kymo::eOk);
  EXPECT_EQ(anchor->flightIndex(), QorRailingStairAnchorData::kWholeStair);
  // The anchor is closed before the settings are filled from the railing, which have to read it to
  // find the attach mode.
  anchor.close();
  settings->takeFrom(*railing);
  CComVariant value;
  ASSERT_EQ(settings->getProperty(132401, &value), S_OK);
  EXPECT_EQ(value.lVal, kQorRailingOnStair);
  KyDbOpenGuard<QorDbAnchorRailingToStair> again(railing->anchorId(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(settings->putProperty(132401, CComVariant(std::int32_t(kQorRailingOnFlight))), S_OK);
  ASSERT_EQ(settings->applyTo(*again), Kymo::eOk);
  // Going back from the whole stair to a flight needs a flight to be named. The first one is
  // taken.
  EXPECT_EQ(again->flightIndex(), 0) << "one flight: the first";
}

// There are two switches, one for floors and one for landings. They are turned on and off in turn
// to show that neither moves the other, and then each is spoilt in the record.
TEST_F(QorDbRailingTest, TheExtensionSwitchesAreTheRailingsOwnAndADamagedOneIsRefused)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(straightRailing(3000, 1200), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
  EXPECT_FALSE(railing->floorExtensionSwitch() || railing->landingExtensionSwitch());
  ASSERT_EQ(railing->setLandingExtensionSwitch(true), Kymo::eOk);
  EXPECT_TRUE(railing->landingExtensionSwitch());
  EXPECT_FALSE(railing->floorExtensionSwitch());
  ASSERT_EQ(railing->setFloorExtensionSwitch(true), Kymo::eOk);
  ASSERT_EQ(railing->setLandingExtensionSwitch(false), Kymo::eOk);
  EXPECT_TRUE(railing->floorExtensionSwitch());
  EXPECT_FALSE(railing->landingExtensionSwitch());
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(railing->dxfOutFields(&out), Kymo::eOk);
  const QorRailingData kept = railing->data().copy();
  for (const int code : {290, 291}) {
    SCOPED_TRACE(code);
    // A switch is filed as 0 or 1. With a 2 the whole record is refused, so the other values in it
    // are not taken over either.
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(out.items(), "QorDbRailing", code, 0, std::int64_t(2)));
    EXPECT_NE(railing->dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(railing->data() == kept);
  }
}

// The style and its components can be asked under more than one name. Values are set under one and
// read under another, which shows that both lead to the same place.
TEST_F(QorDbRailingTest, AStylesValuesByTheEditorsNamesAreItsOwn)
{
  QorDbRailingStyle style;
  auto post = std::make_unique<QorRailingPost>();
  ASSERT_EQ(post->setTopExtension(40), Kymo::eOk);
  ASSERT_EQ(post->setBottomExtension(-15), Kymo::eOk);
  EXPECT_EQ(post->topExtension(), 40) << "kept by the bottom's setter";
  ASSERT_EQ(post->assignProfile(QorRailingPost::kPostRound, {}), Kymo::eOk);
  ASSERT_EQ(post->setSizeMode(QorRailingPath::kSizedDepth), Kymo::eOk);
  ASSERT_EQ(post->setJustification(9), Kymo::eOk);
  ASSERT_EQ(post->setDimensions(60, 80), Kymo::eOk);
  ASSERT_EQ(style.setPostComponent(1, std::move(post)), Kymo::eOk);
  const QorRailingPost* sub = style.subPost();
  // The named getter must give the component itself and not a copy, as a change made through it
  // would otherwise be lost.
  ASSERT_EQ(sub, style.postComponent(1));
  EXPECT_EQ(sub->profileType(), QorRailingPost::kPostRound);
  EXPECT_EQ(sub->sizingMode(), QorRailingPath::kSizedDepth);
  EXPECT_EQ(sub->justification(), 9);
  EXPECT_EQ(sub->getWidth(), 60);
  EXPECT_EQ(sub->getDepth(), 80);
  // For a profile height() and getDepth() are the same dimension, here 80.
  EXPECT_EQ(sub->height(), 80);
  EXPECT_EQ(sub->bottomExtension(), -15);
  EXPECT_TRUE(sub->getProfileDefId().isNull());
  EXPECT_EQ(style.mainPost(), style.postComponent(0));
  EXPECT_EQ(style.baluster(), style.postComponent(2));
  EXPECT_EQ(style.guardrail(), style.railComponent(0));
  EXPECT_EQ(style.handrail(), style.railComponent(1));
  EXPECT_EQ(style.bottomRail(), style.railComponent(2));
  ASSERT_EQ(style.setExtensionLength(2, 1, -30), Kymo::eOk);
  ASSERT_EQ(style.setExtensionFlag(3, 2, true), Kymo::eOk);
  ASSERT_EQ(style.setHalfOff(1, true), Kymo::eOk);
  EXPECT_EQ(style.extension(2, 1), -30);
  EXPECT_TRUE(style.extensionFlag(3, 2));
  EXPECT_TRUE(style.isExtensionUsed(3, 2));
  EXPECT_FALSE(style.extensionFlag(2, 1));
  // The switches come from setHalfOff: index 1, set above, is the landing one, and index 0 was
  // left alone.
  EXPECT_TRUE(style.landingExtensionSwitch());
  EXPECT_FALSE(style.floorExtensionSwitch());
  QorRailingRailLocation bottom = style.railLocation(QorRailingData::kBottomRail);
  bottom.count = 3;
  bottom.spacing = 90;
  bottom.offset = 12;
  bottom.offsetReference = QorRailingData::kRightSide;
  bottom.secondHeight = 140;
  ASSERT_EQ(style.setRailLocation(QorRailingData::kBottomRail, bottom), Kymo::eOk);
  EXPECT_EQ(style.bottomRailCount(), 3);
  EXPECT_EQ(style.bottomRailSpacing(), 90);
  EXPECT_EQ(style.bottomRailOffset(), 12);
  EXPECT_EQ(style.bottomRailPlacement(), QorRailingData::kRightSide);
  EXPECT_EQ(style.bottomRailSecondHeight(), 140);
  // Only the second height was set to 140. The first one still has its default of 100.
  EXPECT_EQ(style.bottomRailHeight(), 100);
  EXPECT_EQ(style.handrailHeight(), 900);
  QorRailingCustomBlock record;
  record.setBlockId(style.objectId());
  EXPECT_EQ(record.blockId(), record.id);
  record.setProfileDefId(KyDbObjectId());
  EXPECT_TRUE(record.profileDefId().isNull());
}

// This form of evaluate gets both objects already open, so the anchor does not have to open the
// stair itself. It gives the path directly to the railing.
TEST_F(QorDbRailingTest, AnOpenStairAnchorGivesItsRailingThePathFromAnOpenStair)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  const KyDbObjectId otherId = addStraightStair(mDb, 2000);
  {
    KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
    KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(anchor.status(), Kymo::eOk);
    ASSERT_EQ(anchor->setOffsets(50, 0, 0), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> other(otherId, KyDbOpenMode::eForRead);
    const QorRailingData kept = railing->data().copy();
    // The other stair is open and valid, but it is not the one the anchor names, and the railing
    // may not take a path from it.
    EXPECT_EQ(anchor->evaluate(railing.get(), other.get()), Kymo::eInvalidInput);
    EXPECT_EQ(anchor->evaluate(nullptr, other.get()), Kymo::eNullPtr);
    EXPECT_EQ(anchor->evaluate(railing.get(), nullptr), Kymo::eNullPtr);
    EXPECT_TRUE(railing->data() == kept);
    // Spoil the railing's path, then have the anchor give it back.
    ASSERT_EQ(railing->setPathPoints({{0, 0}, {10, 0}}), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    // The railing's path was only 10 long a moment ago. That it fits the nosings again at the end
    // shows that the path and the heights both come from this call.
    ASSERT_EQ(anchor->evaluate(railing.get(), stair.get()), Kymo::eOk);
  }
  // Called after the block, since the helper opens the railing and the stair by their ids.
  expectRailsAboveEveryNosing(railingId, stairId);
}

// The path and its heights are checked together before either is taken. With the path set first, a
// refusal of the heights would leave a railing with a new path and the old heights.
TEST_F(QorDbRailingTest, APathWithHeightsIsTakenWholeOrRefusedWhole)
{
  auto railing = straightRailing(3000, 1200);
  const QorRailingData kept = railing->data().copy();
  EXPECT_EQ(railing->setPathAndElevations(qorRailingPolyline({{0, 0}, {1000, 0}}), {0}),
            Kymo::eInvalidInput);
  EXPECT_EQ(railing->setPathAndElevations(qorRailingPolyline({{0, 0}, {1000, 0}}), {0, kNaN}),
            Kymo::eInvalidInput);
  EXPECT_EQ(railing->setPathAndElevations(nullptr, {}), Kymo::eInvalidInput);
  EXPECT_TRUE(railing->data() == kept);
  ASSERT_EQ(railing->setPathAndElevations(qorRailingPolyline({{0, 0}, {1000, 0}}), {0, 300}),
            Kymo::eOk);
  EXPECT_NEAR(railing->pathLength(), 1000, 1e-9);
  EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{0, 300}));
}

TEST_F(QorDbRailingTest, AnObjectsAnchorLiftsTheVerticesItIsGivenOnlyWithTheOption)
{
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(-100, -100, 0), KyGePoint3d(100, 100, 400)),
                below, &mDb),
            Kymo::eOk);
  QorDbAnchorRailingToObjects anchor;
  ASSERT_EQ(anchor.addObject(below), Kymo::eOk);
  ASSERT_EQ(anchor.setElevationOffset(10), Kymo::eOk);
  std::vector<KyGePoint2d> vertices{{0, 0}, {500, 0}};
  std::vector<double> elevations;
  ASSERT_EQ(anchor.evaluate(vertices, elevations), Kymo::eOk);
  // The first vertex is over the line, which reaches 400, and the second is beside it at 500. Both
  // get the offset of 10.
  EXPECT_EQ(elevations, (std::vector<double>{410, 10}));
  ASSERT_EQ(anchor.setOption(false), Kymo::eOk);
  // Emptied first, so that the check below shows that a call which does not apply has written
  // nothing.
  elevations.clear();
  EXPECT_EQ(anchor.evaluate(vertices, elevations), Kymo::eNotApplicable);
  EXPECT_TRUE(elevations.empty());
  // Where the railing stands counts: moved 400 along X, neither is over it.
  KyGeMatrix3d moved = KyGeMatrix3d::translation(KyGeVector3d(400, 0, 0));
  // With the railing moved by 400 the vertices are at 400 and 900 in the drawing, and the line
  // reaches only to 100. After the move by -450 they are at -450 and 50, so it is the second one
  // that is lifted.
  EXPECT_EQ(anchor.heightsAt(vertices, moved), (std::vector<double>{10, 10}));
  moved = KyGeMatrix3d::translation(KyGeVector3d(-450, 0, 0));
  EXPECT_EQ(anchor.heightsAt(vertices, moved), (std::vector<double>{10, 410}));
}

/// Where the railing stands, and the heights a line rising from 0 to 400
/// over (-100,-100)..(100,100) gives the vertices (0,0) and (500,0), offset 10.
struct ObjectHeightsCase {
  const char* name;
  KyGeMatrix3d frame;
  std::vector<double> heights;
};
// The height is that of the top above the railing's own plane. For a railing raised by 300 it is
// 400 - 300 + 10 = 110, and for one raised by 1000 it goes below zero, to -590. In the last row
// the half turn and the move by 500 put the second vertex over the line, and 400 - 250 + 10 = 160.
// A vertex over nothing gets the offset alone.
const ObjectHeightsCase kObjectHeightsCases[] = {
    {"onTheGround", KyGeMatrix3d::kIdentity, {410, 10}},
    {"raisedBelowTheTop", KyGeMatrix3d::translation(KyGeVector3d(0, 0, 300)), {110, 10}},
    {"raisedAboveTheTop", KyGeMatrix3d::translation(KyGeVector3d(0, 0, 1000)), {-590, 10}},
    {"turnedAndRaised",
     KyGeMatrix3d::translation(KyGeVector3d(500, 0, 250)) *
         KyGeMatrix3d::rotation(std::numbers::pi, KyGeVector3d::kZAxis),
     {10, 160}},
};
class QorRailingObjectHeights : public QorDbRailingTest,
                                public ::testing::WithParamInterface<ObjectHeightsCase> {};
TEST_P(QorRailingObjectHeights, TheObjectsTopsAreHeightsAboveTheRailingsPlane)
{
  KyDbObjectId below;
  ASSERT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(-100, -100, 0), KyGePoint3d(100, 100, 400)),
                below, &mDb),
            Kymo::eOk);
  QorDbAnchorRailingToObjects anchor;
  ASSERT_EQ(anchor.addObject(below), Kymo::eOk);
  ASSERT_EQ(anchor.setElevationOffset(10), Kymo::eOk);
  const std::vector<double> heights = anchor.heightsAt({{0, 0}, {500, 0}}, GetParam().frame);
  // The size is asserted because the loop reads the expected values at the same indexes.
  ASSERT_EQ(heights.size(), 2u);
  for (std::size_t i = 0; i < heights.size(); ++i)
    EXPECT_NEAR(heights[i], GetParam().heights[i], 1e-9) << i;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorRailingObjectHeights, ::testing::ValuesIn(kObjectHeightsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbRailingTest, ListShowsAStairAnchorsFlightSideAndOffset)
{
  const auto valueOf = [](const QorDescInfo& list, const std::string& label) {
    for (int i = 0; i < list.length(); ++i) {
      if (list.label(i) == label)
        return list.value(i);
    }
    return std::string("(missing)");
  };
  QorDbAnchorRailingToStair anchor;
  ASSERT_EQ(anchor.setSide(QorRailingStairAnchorData::kMiddle), Kymo::eOk);
  QorDescInfo one;
  anchor.describe(one);
  // The flight index is 0 and is shown as 1, as people count. The whole stair has no number and is
  // shown by its name.
  EXPECT_EQ(valueOf(one, "Flight"), "1");
  EXPECT_EQ(valueOf(one, "Side"), "middle");
  EXPECT_NE(valueOf(one, "Offset"), "(missing)");
  // A new list is filled after the change, so the lines of the first description cannot answer for
  // the second.
  ASSERT_EQ(anchor.setFlightIndex(QorRailingStairAnchorData::kWholeStair), Kymo::eOk);
  ASSERT_EQ(anchor.setSide(QorRailingStairAnchorData::kRight), Kymo::eOk);
  QorDescInfo whole;
  anchor.describe(whole);
  EXPECT_EQ(valueOf(whole, "Flight"), "whole stair");
  EXPECT_EQ(valueOf(whole, "Side"), "right");
}

// The stair is moved after the railing was put on it. The railing goes along, so both still share
// one frame and the point can be given in it without regard to the move.
TEST_F(QorDbRailingTest, AnOffsetFromAPointOnAMovedStairIsMeasuredWhereTheStairStands)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->transformBy(KyGeMatrix3d::translation(KyGeVector3d(2000, 500, 0))), Kymo::eOk);
  }
  const KyGePoint3d first = leftNosings(stairId).front();
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(anchor.status(), Kymo::eOk);
  // The railing lies in the stair's coordinates, as its path does.
  ASSERT_EQ(anchor->setStartOffsetFromPoint(railing.get(), {first.x + 700, first.y}), Kymo::eOk);
  EXPECT_NEAR(anchor->startOffset(), 700, 1e-6);
}

// Here the stair has been moved before it gets its railing. The railing is made at the origin and
// has to take over the frame of the stair when it is attached.
TEST_F(QorDbRailingTest, ARailingPutOnAMovedStairStandsInTheStairsCoordinates)
{
  const KyDbObjectId stairId = addStraightStair(mDb);
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->transformBy(KyGeMatrix3d::translation(KyGeVector3d(2000, 500, 0))), Kymo::eOk);
  }
  const KyDbObjectId railingId = addStairRailing(mDb, stairId);
  KyGeMatrix3d stairFrame;
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    stair->getEcs(stairFrame);
  }
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  KyGeMatrix3d frame;
  railing->getEcs(frame);
  // Both points are taken through the frame of their own object, so the comparison is made in the
  // coordinates of the drawing. The rail must be straight above the nosing by the guardrail's
  // height of 1000.
  const KyGePoint3d nosing = KyGePoint3d(leftNosings(stairId).front()).transformBy(stairFrame);
  const KyGePoint3d rail =
      KyGePoint3d(railing->railRun(QorRailingData::kGuardrail).front()).transformBy(frame);
  EXPECT_NEAR(rail.x, nosing.x, 1e-6);
  EXPECT_NEAR(rail.y, nosing.y, 1e-6);
  EXPECT_NEAR(rail.z - nosing.z, 1000, 1e-6);
}

} // namespace
