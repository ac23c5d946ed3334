// QorRailingPartsTest.cpp - the parts a railing places as objects (posts by
// kind, balusters, rail runs with their points), its path as an object its
// editors hand changed copies to, the baluster count between posts, and the
// railing's post descriptions, whose changes through their pointers undo.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaces.h"

namespace {

using QorRailingPartsTest = QorEdifexTestDrawing;

// Builds a railing that belongs to no drawing yet. The setters are checked with EXPECT because
// gtest's ASSERT macros return without a value and so don't compile in a function that returns
// something; after a failed setter the test still gets its railing. The spacing acts as an upper
// bound in these tests: 1200 over a path of 4500 gives four bays of 1125.
std::unique_ptr<QorDbRailing> railingAlong(const std::vector<KyGePoint2d>& points,
                                           double spacing = 1200)
{
  auto railing = std::make_unique<QorDbRailing>();
  EXPECT_EQ(railing->setPathPoints(points), Kymo::eOk);
  EXPECT_EQ(railing->setPostSpacing(spacing), Kymo::eOk);
  return railing;
}

// Collects the kinds in index order, which is the order along the path, so a test can compare the
// whole sequence at once and a wrong post count fails as well.
std::vector<int> postKindsOf(const QorDbRailing& railing)
{
  std::vector<int> kinds;
  for (int i = 0; i < railing.postCount(); ++i)
    kinds.push_back(railing.post(i)->componentKind());
  return kinds;
}

// The kind a placed post reports is the same bit that switches its component on in the flags, so
// these names serve for the expected kinds.
constexpr int kMain = QorDbRailing::kMainPostBit;
constexpr int kSub = QorDbRailing::kSubPostBit;
constexpr int kCorner = QorDbRailing::kCornerPostBit;

// One set of flags and the kinds it must give, a kind for each post from the path's start to its
// end. The name becomes part of the gtest name.
struct KindCase {
  const char* name;
  int flags;
  std::vector<int> kinds;
};

// 5000 along a bend at 3000 with fixed posts at 500 and at the bend: posts
// at 0, 500, 1625, 2750 | 3000 | 4000, 5000.
const KindCase kKindCases[] = {
    {"MainPostsOnly", 2 | 8, {kMain, kMain, kMain, kMain, kMain, kMain, kMain}},
    {"SubPostsBetweenFixedOnes", 2 | 8 | 16, {kMain, kMain, kSub, kSub, kMain, kSub, kMain}},
    {"ACornerPostAtTheBend", 2 | 8 | 16 | 64, {kMain, kMain, kSub, kSub, kCorner, kSub, kMain}},
};

// Takes its drawing from the fixture and its case from the parameter, so each set of flags runs on
// a railing of its own.
class QorRailingPostKindTest : public QorRailingPartsTest,
                               public testing::WithParamInterface<KindCase> {};

// The path and fixed posts are the same in each case and only the flags differ. Posts at the ends
// and fixed ones stay main posts when sub posts are on; the fixed post at 3000 turns into a corner
// post only with the corner flag, while the one at 500 stays main since the path doesn't bend
// there.
TEST_P(QorRailingPostKindTest, EachPlacedPostHasItsKindAndStandsAtItsPoint)
{
  const KindCase& c = GetParam();
  auto railing = railingAlong({{0, 0}, {3000, 0}, {3000, 2000}});
  ASSERT_EQ(railing->addFixedPost(500, 0), Kymo::eOk);
  ASSERT_EQ(railing->addFixedPost(3000, 0), Kymo::eOk);
  ASSERT_EQ(railing->setComponentFlags(c.flags), Kymo::eOk);
  EXPECT_EQ(postKindsOf(*railing), c.kinds);
  // post(i) and getPostPoint(i) share one index, so the placed part must stand exactly where the
  // railing computes its post.
  for (int i = 0; i < railing->postCount(); ++i) {
    KyGePoint3d want, got;
    ASSERT_EQ(railing->getPostPoint(i, want), Kymo::eOk);
    ASSERT_EQ(railing->post(i)->getLocation(got), Kymo::eOk);
    EXPECT_TRUE(got.isEqualTo(want)) << i;
  }
  // An index just outside either end gives null, not the nearest post, so callers have to check
  // the pointer.
  EXPECT_EQ(railing->post(-1), nullptr);
  EXPECT_EQ(railing->post(railing->postCount()), nullptr);
}

// gtest accepts only letters, digits and underscores in these names and wants them unique, which
// the names in the table must keep to.
INSTANTIATE_TEST_SUITE_P(Kinds, QorRailingPostKindTest, testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The corner flag alone makes no corner post: a post has to stand at the bend. Here the bend at
// 2500 falls between the posts at 2250 and 3375, so all five stay main posts.
TEST_F(QorRailingPartsTest, ABendWithoutAPostThereHasNoCornerPost)
{
  // Posts at 0, 1125, 2250, 3375 and 4500 along a bend at 2500.
  auto railing = railingAlong({{0, 0}, {2500, 0}, {2500, 2000}});
  ASSERT_EQ(railing->setComponentFlags(2 | 8 | 64), Kymo::eOk);
  // Checked first because the loop below would pass without testing anything if the railing had no
  // posts.
  ASSERT_EQ(railing->postCount(), 5);
  for (int kind : postKindsOf(*railing))
    EXPECT_EQ(kind, kMain);
}

// Tells a placed baluster from the railing's description of its balusters. The placed one has a
// location and the baluster kind; the description has neither, so it answers eNotApplicable and
// kind 0.
TEST_F(QorRailingPartsTest, BalustersStandAtTheirPointsAndADescriptionStandsNowhere)
{
  auto railing = railingAlong({{0, 0}, {2400, 0}});
  // Keeps the loop from passing on an empty or nearly empty row of balusters.
  ASSERT_GT(railing->balusterInstanceCount(), 2);
  for (int i = 0; i < railing->balusterInstanceCount(); ++i) {
    KyGePoint3d want, got;
    ASSERT_EQ(railing->getBalusterPoint(i, want), Kymo::eOk);
    const QorRailingPost* baluster = railing->balusterAt(i);
    ASSERT_NE(baluster, nullptr);
    EXPECT_EQ(baluster->componentKind(), QorDbRailing::kBalusterBit);
    ASSERT_EQ(baluster->getLocation(got), Kymo::eOk);
    EXPECT_TRUE(got.isEqualTo(want)) << i;
  }
  EXPECT_EQ(railing->balusterAt(railing->balusterInstanceCount()), nullptr);
  KyGePoint3d nowhere;
  EXPECT_EQ(railing->baluster()->getLocation(nowhere), Kymo::eNotApplicable);
  EXPECT_EQ(railing->baluster()->componentKind(), 0);
}

// A placed post draws on two sources: its width and depth come from the style, its extensions from
// the railing's description once they were set there. With 11 by 11 and 70/20 set on the railing,
// the post reads 50 wide with extensions 70 and 20.
TEST_F(QorRailingPartsTest, PlacedPartsTakeTheStylesProfileAndTheRailingsExtensions)
{
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId styleId = styles.getStandardRecordId();
  KyDbObjectId id;
  auto made = railingAlong({{0, 0}, {3000, 0}});
  ASSERT_EQ(made->setStyleId(styleId), Kymo::eOk);
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    // Setting the extensions makes the railing's own reach count over the style's. The dimensions
    // set next have no such effect while a style is assigned.
    ASSERT_EQ(railing->mainPost()->setExtensions(70, 20), Kymo::eOk);
    ASSERT_EQ(railing->mainPost()->setDimensions(11, 11), Kymo::eOk);
  }
  // Kept beyond the block that opens the railing, so that later checks can show that the railing
  // hands out the same part again and that the part follows the style.
  const QorRailingPost* kept = nullptr;
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    kept = railing->post(0);
    EXPECT_TRUE(kept->getProfileDefId().isNull());
    // The style's size, not the railing's description's.
    EXPECT_EQ(kept->getWidth(), 50);
    EXPECT_EQ(kept->topExtension(), 70);
    EXPECT_EQ(kept->bottomExtension(), 20);
  }
  // A profile given to the style shows at the next look, through the same part.
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    // The style's component is copied, changed and handed back as a whole; ownership passes to the
    // style with the move. Index 0 is the main post here, and index 0 of the rails is the
    // guardrail.
    auto post = std::make_unique<QorRailingPost>(*style->mainPost());
    ASSERT_EQ(post->setDimensions(80, 60), Kymo::eOk);
    ASSERT_EQ(style->setPostComponent(0, std::move(post)), Kymo::eOk);
    auto rail = std::make_unique<QorRailingPath>(*style->guardrail());
    ASSERT_EQ(rail->setDimensions(45, 35), Kymo::eOk);
    ASSERT_EQ(style->setRailComponent(0, std::move(rail)), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  // The same pointer as before the style changed: the part is not rebuilt but looks its profile up
  // anew, so the two checks below see 80 by 60 through the old pointer.
  EXPECT_EQ(railing->post(0), kept);
  EXPECT_EQ(kept->getWidth(), 80);
  EXPECT_EQ(kept->getDepth(), 60);
  EXPECT_EQ(railing->guardrail(0)->getWidth(), 45);
  EXPECT_EQ(railing->guardrail(0)->height(), 35);
}

// The counterpart of the styled case: with no style to ask, the 11 by 13 of the railing's own
// description reaches the placed post.
TEST_F(QorRailingPartsTest, WithoutAStyleAPlacedPostIsTheRailingsDescription)
{
  auto railing = railingAlong({{0, 0}, {3000, 0}});
  ASSERT_EQ(railing->mainPost()->setDimensions(11, 13), Kymo::eOk);
  EXPECT_EQ(railing->post(0)->getWidth(), 11);
  EXPECT_EQ(railing->post(0)->getDepth(), 13);
}

// Rails are counted by run: one guardrail, no handrail as its flag is off, and three bottom rails
// from a single flag. An absent rail gives null, just as an index out of range does.
TEST_F(QorRailingPartsTest, EachRailRunHasThePointsOfItsRailAndBottomRailsStack)
{
  auto railing = railingAlong({{0, 0}, {2000, 0}, {2000, 1000}});
  ASSERT_EQ(railing->setComponentFlags(2 | 4 | 8), Kymo::eOk);
  ASSERT_EQ(railing->setBottomRails(3, 120), Kymo::eOk);
  EXPECT_EQ(railing->guardrailCount(), 1);
  EXPECT_EQ(railing->handrailCount(), 0);
  EXPECT_EQ(railing->handrail(0), nullptr);
  ASSERT_EQ(railing->bottomRailRunCount(), 3);
  // One vector serves all the calls, since getPoints replaces what it holds; the size checks below
  // rely on that.
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(railing->guardrail(0)->getPoints(points), Kymo::eOk);
  const std::vector<KyGePoint3d> guard = railing->railRun(QorRailingData::kGuardrail);
  ASSERT_EQ(points.size(), guard.size());
  for (std::size_t i = 0; i < guard.size(); ++i)
    EXPECT_TRUE(points[i].isEqualTo(guard[i])) << i;
  const std::vector<KyGePoint3d> bottom = railing->railRun(QorRailingData::kBottomRail);
  // Bottom rail 0 lies on the run the railing computes and each further one 120 above the last, so
  // rail 2 is 240 higher at the same x.
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(railing->bottomRail(k)->getPoints(points), Kymo::eOk);
    ASSERT_EQ(points.size(), bottom.size());
    EXPECT_NEAR(points[1].z, bottom[1].z + 120 * k, 1e-9) << k;
    EXPECT_NEAR(points[1].x, bottom[1].x, 1e-9) << k;
  }
  EXPECT_EQ(railing->bottomRail(3), nullptr);
  EXPECT_EQ(railing->guardrail(-1), nullptr);
}

// Distances are measured in plan, not along the slope. The path is 2000 + 1000 = 3000 long, and
// 2500 lies halfway along the last segment, which gives y 500 and z 300 of the 600 it climbs.
TEST_F(QorRailingPartsTest, ThePathObjectAnswersPointsAndHeightsAlongThePath)
{
  auto railing = railingAlong({{0, 0}, {2000, 0}, {2000, 1000}});
  ASSERT_EQ(railing->setVertexElevations({0, 0, 600}), Kymo::eOk);
  // Matches the 850 passed to heightAtDistance below, so that the path object and the railing's
  // own railHeightAt can be compared.
  ASSERT_EQ(railing->setGuardrailSecondHeight(850), Kymo::eOk);
  const QorRailingPath* path = railing->railingPath();
  std::vector<KyGePoint3d> points;
  ASSERT_EQ(path->getPoints(points), Kymo::eOk);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(points[2].isEqualTo(KyGePoint3d(2000, 1000, 600)));
  KyGePoint3d at;
  ASSERT_EQ(path->getPointAtDistance(2500, at), Kymo::eOk);
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(2000, 500, 300)));
  ASSERT_EQ(path->getPointAtDistance(0, at), Kymo::eOk);
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(0, 0, 0)));
  ASSERT_EQ(path->getPointAtDistance(3000, at), Kymo::eOk);
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(2000, 1000, 600)));
  // Just before the start, just past the end at 3000, and not a number. Each is refused, not
  // clamped, and the output point must keep its old value, which 7, 7, 7 makes visible.
  for (double off : {-1.0, 3001.0, std::numeric_limits<double>::quiet_NaN()}) {
    at = KyGePoint3d(7, 7, 7);
    EXPECT_EQ(path->getPointAtDistance(off, at), Kymo::eInvalidInput) << off;
    EXPECT_TRUE(at.isEqualTo(KyGePoint3d(7, 7, 7)));
  }
  for (double d : {500.0, 2000.0, 2500.0})
    EXPECT_NEAR(path->heightAtDistance(d, 1000, 850),
                railing->railHeightAt(QorRailingData::kGuardrail, d), 1e-9)
        << d;
  // On the sloped segment the second height holds. On the level segment before it the height
  // passes evenly from 1000 to 850, so at 500 of 2000 it has dropped by a quarter of 150, to
  // 962.5.
  EXPECT_NEAR(path->heightAtDistance(2500, 1000, 850), 850, 1e-9);
  // A quarter of the way to the vertex where the slope starts.
  EXPECT_NEAR(path->heightAtDistance(500, 1000, 850), 962.5, 1e-9);
}

// Setting a path through the path object changes the railing itself. Vertex elevations survive
// only while their number fits the vertices: three heights stay with a new path of three vertices
// and are dropped for one of four.
TEST_F(QorRailingPartsTest, ThePathObjectGivesTheRailingAChangedPathKeepingItsHeights)
{
  auto railing = railingAlong({{0, 0}, {2000, 0}, {2000, 1000}});
  ASSERT_EQ(railing->setVertexElevations({0, 100, 200}), Kymo::eOk);
  QorRailingPath* path = railing->railingPath();
  ASSERT_EQ(path->setPath(qorRailingPolyline({{0, 0}, {2500, 0}, {2500, 1000}})), Kymo::eOk);
  EXPECT_NEAR(railing->pathLength(), 3500, 1e-9);
  EXPECT_EQ(railing->vertexElevations(), (std::vector<double>{0, 100, 200}));
  // A vertex more: the heights no longer fit, the path is level.
  ASSERT_EQ(path->setPath(qorRailingPolyline({{0, 0}, {1000, 0}, {2500, 0}, {2500, 1000}})),
            Kymo::eOk);
  EXPECT_TRUE(railing->vertexElevations().empty());
  // Too short a path and none at all are refused, the railing kept.
  EXPECT_NE(path->setPath(qorRailingPolyline({{0, 0}, {1e-12, 0}})), Kymo::eOk);
  EXPECT_NE(path->setPath(nullptr), Kymo::eOk);
  // Still the 2500 + 1000 of the last accepted path, so neither refused call left a trace.
  EXPECT_NEAR(railing->pathLength(), 3500, 1e-9);
}

// A path object made on its own has no railing behind it. What needs a path answers
// eNotApplicable, even at distance 0, while heightAtDistance falls back to the first height it is
// given.
TEST_F(QorRailingPartsTest, AComponentIsNoPath)
{
  QorRailingPath rail;
  KyGePoint3d at;
  EXPECT_EQ(rail.getPointAtDistance(0, at), Kymo::eNotApplicable);
  EXPECT_EQ(rail.setPath(qorRailingPolyline({{0, 0}, {1000, 0}})), Kymo::eNotApplicable);
  EXPECT_EQ(rail.heightAtDistance(10, 1000, 900), 1000);
  // Starts with a point in it, so the check below shows that getPoints empties the vector and
  // doesn't merely leave it alone.
  std::vector<KyGePoint3d> points{{1, 1, 1}};
  ASSERT_EQ(rail.getPoints(points), Kymo::eOk);
  EXPECT_TRUE(points.empty());
}

// Gives the balusters as distances along the path, which makes two layouts comparable with a
// single ==.
std::vector<double> balustersOf(const QorDbRailing& railing)
{
  std::vector<double> at;
  for (int i = 0; i < railing.balusterInstanceCount(); ++i)
    at.push_back(railing.balusterPosition(i));
  return at;
}

// Three balusters cut each bay of 1000 into four gaps of 250, and none stands on a post, hence no
// 1000 in the expected list. The spacing is only set aside: turning the switch off brings back the
// same row.
TEST_F(QorRailingPartsTest, WithTheCountSwitchSoManyBalustersStandBetweenPosts)
{
  // Posts at 0, 1000 and 2000.
  auto railing = railingAlong({{0, 0}, {2000, 0}}, 1000);
  ASSERT_EQ(railing->setBalusterSpacing(400), Kymo::eOk);
  // Taken before the count is set, as the reference for both later comparisons.
  const std::vector<double> bySpacing = balustersOf(*railing);
  ASSERT_EQ(railing->setBalusterCount(3), Kymo::eOk);
  // The count waits for its switch.
  EXPECT_EQ(balustersOf(*railing), bySpacing);
  ASSERT_EQ(railing->setBalusterCountSwitch(true), Kymo::eOk);
  const std::vector<double> want{250, 500, 750, 1250, 1500, 1750};
  const std::vector<double> got = balustersOf(*railing);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  ASSERT_EQ(railing->setBalusterCountSwitch(false), Kymo::eOk);
  EXPECT_EQ(balustersOf(*railing), bySpacing);
}

// Zero and negative counts are eInvalidInput, while a count that is valid in itself but gives too
// many balusters in total is eOutOfRange. The limit applies to the whole railing: with two bays
// 600000 makes 1200000 and is refused, 400000 makes 800000 and passes.
TEST_F(QorRailingPartsTest, BadCountsAndEndPostDistancesAreRefusedAndTheRailingKept)
{
  auto railing = railingAlong({{0, 0}, {2000, 0}}, 1000);
  ASSERT_EQ(railing->setBalusterCount(3), Kymo::eOk);
  ASSERT_EQ(railing->setBalusterCountSwitch(true), Kymo::eOk);
  ASSERT_EQ(railing->setEndPostDistance(40), Kymo::eOk);
  // A copy held by value, which the setters below can't touch; it covers all the railing's data,
  // not only the two values tried.
  const QorRailingData before = railing->data().copy();
  EXPECT_EQ(railing->setBalusterCount(0), Kymo::eInvalidInput);
  EXPECT_EQ(railing->setBalusterCount(-2), Kymo::eInvalidInput);
  // Two bays of 600000 balusters are more than a railing has.
  EXPECT_EQ(railing->setBalusterCount(600000), Kymo::eOutOfRange);
  EXPECT_EQ(railing->setEndPostDistance(-1), Kymo::eInvalidInput);
  EXPECT_EQ(railing->setEndPostDistance(std::numeric_limits<double>::quiet_NaN()),
            Kymo::eInvalidInput);
  EXPECT_TRUE(railing->data() == before);
  // Three balusters in each of two bays, so the placed balusters were kept along with the data.
  EXPECT_EQ(railing->balusterInstanceCount(), 6);
  EXPECT_EQ(railing->setBalusterCount(400000), Kymo::eOk);
  // Zero is the lowest distance accepted, unlike the count, which has to be at least 1.
  EXPECT_EQ(railing->setEndPostDistance(0), Kymo::eOk);
}

// The accessors give null for a component whose flag is off, so code that changes a description
// has to check the pointer or the flags first. Flag 8 brings the main post, 16 the sub post and 32
// the baluster.
TEST_F(QorRailingPartsTest, ADescriptionIsThereOnlyWithItsComponent)
{
  auto railing = railingAlong({{0, 0}, {2000, 0}});
  ASSERT_EQ(railing->setComponentFlags(2 | 8), Kymo::eOk);
  EXPECT_NE(railing->mainPost(), nullptr);
  EXPECT_EQ(railing->subPost(), nullptr);
  EXPECT_EQ(railing->baluster(), nullptr);
  ASSERT_EQ(railing->setComponentFlags(1 | 16 | 32), Kymo::eOk);
  EXPECT_EQ(railing->mainPost(), nullptr);
  EXPECT_NE(railing->subPost(), nullptr);
  EXPECT_NE(std::as_const(*railing).baluster(), nullptr);
}

// The changes go through pointers to parts, yet undo has to restore the railing that owns them.
// The second round repeats it all, to show that the parts still reach the railing after an undo
// has put its data back.
TEST_F(QorRailingPartsTest, ChangesThroughADescriptionAndThePathObjectUndo)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(railingAlong({{0, 0}, {2000, 0}}), id, &mDb), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    // Done before the first undo group, so undo doesn't take the flags back and the descriptions
    // read after it are still there.
    ASSERT_EQ(railing->setComponentFlags(2 | 8 | 16 | 32), Kymo::eOk);
  }
  KyDbUndoController* undo = mDb.undoController();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    undo->beginGroup();
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(railing->mainPost()->setTopExtension(80), Kymo::eOk);
      ASSERT_EQ(railing->subPost()->setAngle(0.5), Kymo::eOk);
      ASSERT_EQ(railing->baluster()->setBottomExtension(-30), Kymo::eOk);
      ASSERT_EQ(railing->railingPath()->setPath(qorRailingPolyline({{0, 0}, {3000, 0}})),
                Kymo::eOk);
    }
    undo->endGroup();
    ASSERT_EQ(undo->undo(), Kymo::eOk);
    // Closes at the end of each round, before the next one opens the railing for write.
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(railing->mainPost()->topExtension(), 0);
    EXPECT_EQ(railing->subPost()->angle(), 0);
    EXPECT_EQ(railing->baluster()->bottomExtension(), 0);
    EXPECT_NEAR(railing->pathLength(), 2000, 1e-9);
  }
}

// Keeps ids and not pointers, so that each test opens the style and the railing in the mode it
// needs.
class QorRailingStyledPartsTest : public QorRailingPartsTest {
protected:
  /// A style of the drawing whose main posts reach 200 past the top rail
  /// and 50 below the path, and a railing of 3000 in it.
  void SetUp() override
  {
    // The override replaces the base set-up, so it has to be called before anything here uses the
    // drawing.
    QorRailingPartsTest::SetUp();
    QorDictRailingStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    // Adding the record to the dictionary gives it the id by which it is opened below and assigned
    // to the railing.
    ASSERT_EQ(styles.setAt("Reaching", styles.createRecord(), &mStyle), Kymo::eOk);
    {
      KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForWrite);
      ASSERT_EQ(style->mainPost()->setExtensions(200, 50), Kymo::eOk);
    }
    auto railing = railingAlong({{0, 0}, {3000, 0}});
    ASSERT_EQ(railing->setStyleId(mStyle), Kymo::eOk);
    ASSERT_EQ(qorAppendToModelSpace(std::move(railing), mRailing, &mDb), Kymo::eOk);
  }
  // Opens the railing anew on each call and returns plain values, so nothing points into it once
  // it is closed. Call it after the block that changes the railing has ended.
  std::pair<double, double> reachOfFirstPost()
  {
    KyDbOpenGuard<QorDbRailing> railing(mRailing, KyDbOpenMode::eForRead);
    const QorRailingPost* post = railing->post(0);
    return {post->topExtension(), post->bottomExtension()};
  }
  KyDbObjectId mStyle;
  KyDbObjectId mRailing;
};

// The reach is taken over as a pair. Setting only the top extension to 30 makes the description's
// bottom extension of 0 count as well, so the result is 30 and 0, not 30 and the style's 50.
TEST_F(QorRailingStyledPartsTest, PostsReachAsTheStyleSaysUntilTheRailingsReachIsChanged)
{
  using Reach = std::pair<double, double>;
  EXPECT_EQ(reachOfFirstPost(), Reach(200, 50));
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbRailing> railing(mRailing, KyDbOpenMode::eForWrite);
    // Another value of the description leaves the reach the style's.
    ASSERT_EQ(railing->mainPost()->setDimensions(11, 11), Kymo::eOk);
  }
  EXPECT_EQ(reachOfFirstPost(), Reach(200, 50));
  {
    KyDbOpenGuard<QorDbRailing> railing(mRailing, KyDbOpenMode::eForWrite);
    ASSERT_EQ(railing->mainPost()->setTopExtension(30), Kymo::eOk);
  }
  undo->endGroup();
  EXPECT_EQ(reachOfFirstPost(), Reach(30, 0));
  {
    // The balusters' own description was not changed: they reach as before.
    KyDbOpenGuard<QorDbRailing> railing(mRailing, KyDbOpenMode::eForRead);
    EXPECT_EQ(railing->balusterAt(0)->topExtension(), 0);
    // changedReach holds a bit for each kind of post. Only the main post's is set, so the
    // balusters still take their reach from the style.
    EXPECT_EQ(railing->data().changedReach, 1 << QorRailingData::kMainPost);
  }
  // Both changes are in one group, and undo clears the mark with them; otherwise the posts would
  // reach 0 and 0 instead of following the style again.
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(reachOfFirstPost(), Reach(200, 50));
  KyDbOpenGuard<QorDbRailing> railing(mRailing, KyDbOpenMode::eForWrite);
  // A refused reach marks nothing.
  EXPECT_EQ(railing->subPost(), nullptr);
  EXPECT_EQ(railing->baluster()->setExtensions(std::numeric_limits<double>::quiet_NaN(), 0),
            Kymo::eInvalidInput);
  EXPECT_EQ(railing->data().changedReach, 0);
}

// The railing is never changed here, yet its parts show the style's new sizes while the change
// stands. Undo has to bring back the style's components, in the second round even after the main
// post was replaced as a whole.
TEST_F(QorRailingStyledPartsTest, ChangesThroughTheStylesComponentsUndoAndShowOnItsRailings)
{
  KyDbUndoController* undo = mDb.undoController();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    undo->beginGroup();
    {
      KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForWrite);
      // The new post must be tied to the style as soon as it is set, because the next change goes
      // through mainPost() and has to be undone with the rest.
      if (round == 1) {
        // A component just given to the style is its own at once.
        ASSERT_EQ(style->setPostComponent(0, std::make_unique<QorRailingPost>()), Kymo::eOk);
      }
      ASSERT_EQ(style->mainPost()->setDimensions(80, 60), Kymo::eOk);
      ASSERT_EQ(style->subPost()->setAngle(0.5), Kymo::eOk);
      ASSERT_EQ(style->baluster()->setPlacement(4), Kymo::eOk);
      ASSERT_EQ(style->guardrail()->setDimensions(45, 35), Kymo::eOk);
      ASSERT_EQ(style->handrail()->setProfile(QorRailingPath::kRound), Kymo::eOk);
      ASSERT_EQ(style->bottomRail()->setSizingMode(1), Kymo::eOk);
    }
    undo->endGroup();
    {
      KyDbOpenGuard<QorDbRailing> railing(mRailing, KyDbOpenMode::eForRead);
      EXPECT_EQ(railing->post(0)->getWidth(), 80);
      EXPECT_EQ(railing->guardrail(0)->getWidth(), 45);
    }
    ASSERT_EQ(undo->undo(), Kymo::eOk);
    KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForRead);
    // Reads through a const style, so checking the components can't change it. The top extension
    // of 200 comes from the set-up, before the group, and shows that undo restored the replaced
    // post too.
    const QorDbRailingStyle& kept = *style;
    EXPECT_EQ(kept.mainPost()->getWidth(), 50);
    EXPECT_EQ(kept.mainPost()->topExtension(), 200);
    EXPECT_EQ(kept.subPost()->angle(), 0);
    EXPECT_EQ(kept.baluster()->placement(), 0);
    EXPECT_EQ(kept.guardrail()->getWidth(), 50);
    EXPECT_FALSE(kept.handrail()->isRound());
    EXPECT_EQ(kept.bottomRail()->sizingMode(), 3);
  }
}

// Components are handed out even when the style is open for read; it is their setters that refuse,
// leaving the old values. An index outside the components gives null.
TEST_F(QorRailingStyledPartsTest, AStyleOpenForReadRefusesChangesThroughItsComponents)
{
  KyDbOpenGuard<QorDbRailingStyle> style(mStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->mainPost()->setExtensions(10, 10), Kymo::eWasOpenForRead);
  EXPECT_EQ(style->guardrail()->setDimensions(10, 10), Kymo::eWasOpenForRead);
  EXPECT_EQ(std::as_const(*style).mainPost()->topExtension(), 200);
  EXPECT_EQ(style->guardrail()->getWidth(), 50);
  EXPECT_EQ(style->railComponent(3), nullptr);
  EXPECT_EQ(style->postComponent(-1), nullptr);
}

// The same rule for a railing's description, tried with each kind of setter. The values passed
// differ from the defaults checked below, so a setter that reported the error but still wrote
// would be caught.
TEST_F(QorRailingPartsTest, ARailingOpenForReadRefusesChangesThroughItsParts)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(railingAlong({{0, 0}, {2000, 0}}), id, &mDb), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  QorRailingPost* post = railing->mainPost();
  EXPECT_EQ(post->setExtensions(80, 10), Kymo::eWasOpenForRead);
  EXPECT_EQ(post->setDimensions(80, 10), Kymo::eWasOpenForRead);
  EXPECT_EQ(post->setProfile(QorRailingPost::kPostRound), Kymo::eWasOpenForRead);
  EXPECT_EQ(post->setSizingMode(0), Kymo::eWasOpenForRead);
  EXPECT_EQ(post->setPlacement(4), Kymo::eWasOpenForRead);
  EXPECT_EQ(post->setAngle(1), Kymo::eWasOpenForRead);
  EXPECT_EQ(post->topExtension(), 0);
  EXPECT_EQ(post->getWidth(), 50);
  EXPECT_EQ(post->placement(), 0);
  EXPECT_EQ(post->profileKind(), QorRailingPost::kPostRectangular);
  EXPECT_EQ(post->sizingMode(), 3);
  EXPECT_EQ(post->angle(), 0);
}

} // namespace
