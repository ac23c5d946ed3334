// QorWallCleanupTest.cpp - L and T cleanups move wall ends to where the
// baselines meet; merge records, cleanup-radius overrides and the wall
// graph toggle by command.
#include <cmath>
#include <numbers>

#include "QorDbDispRepSet.h"
#include "QorWallTest.h"

namespace {

using QorWallCleanupTest = QorWallTest;

// The baselines lie on y = 0 and x = 4500, so they cross at (4500, 0), where neither wall reaches
// yet. The first grows by 500 from x = 4000 and the second by 500 down from y = 500; the ends away
// from the crossing must keep their places.
TEST_F(QorWallCleanupTest, AnLOfTwoWallsApartEndsBothAtTheCrossingOfTheirBaselines)
{
  const KyDbObjectId a = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId b = addWall({4500, 500, 0}, {4500, 4000, 0});
  runCommand("QorWallCleanupL", {at(2000, 0), at(4500, 3000)});
  EXPECT_TRUE(ends(a).second.isEqualTo({4500, 0, 0})) << ends(a).second.x;
  EXPECT_TRUE(ends(b).first.isEqualTo({4500, 0, 0})) << ends(b).first.y;
  EXPECT_TRUE(ends(a).first.isEqualTo({0, 0, 0})) << "the far ends stay";
  EXPECT_TRUE(ends(b).second.isEqualTo({4500, 4000, 0}));
}

TEST_F(QorWallCleanupTest, AnLOfParallelWallsSaysSoForEachAndChangesNothing)
{
  addWall({0, 0, 0}, {4000, 0, 0});
  addWall({0, 1000, 0}, {4000, 1000, 0});
  const std::string before = entities();
  const std::string said = runCommand("QorWallCleanupL", {at(2000, 0), at(2000, 1000)});
  const std::string message = "baselines of these walls don't meet";
  // The second search starts one past the first hit, so a single printing can't satisfy both
  // checks. The fatal check between them matters: std::string::npos + 1 wraps to 0 and would
  // search from the beginning again.
  const std::size_t first = said.find(message);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(said.find(message, first + 1), std::string::npos) << "once for each wall: " << said;
  EXPECT_TRUE(entities() == before);
}

TEST_F(QorWallCleanupTest, ATWithItsBoundaryAmongTheWallsChangesNothing)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  addWall({3000, 500, 0}, {3000, 4000, 0});
  const std::string before = entities();
  // "all" takes both walls, the empty answer ends the selection, and the last point picks the wall
  // on y = 0 as the boundary, which is then one of the walls selected.
  const std::string said = runCommand("QorWallCleanupT", {"all", "", at(1000, 0)});
  EXPECT_NE(said.find("boundary wall is among"), std::string::npos) << said;
  EXPECT_TRUE(entities() == before);
}

// One stem stops 600 above the boundary's baseline and must grow, the other runs 800 past it and
// must be cut; both then start at y = 0. The boundary is read beforehand so that the last check
// can show it unmoved.
TEST_F(QorWallCleanupTest, ATExtendsOneStemAndTrimsAnotherToTheBoundaryBaseline)
{
  const KyDbObjectId boundary = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId shortStem = addWall({2000, 600, 0}, {2000, 4000, 0});
  const KyDbObjectId longStem = addWall({4000, -800, 0}, {4000, 4000, 0});
  const auto before = ends(boundary);
  runCommand("QorWallCleanupT", {at(2000, 3000), at(4000, 3000), "", at(1000, 0)});
  EXPECT_TRUE(ends(shortStem).first.isEqualTo({2000, 0, 0})) << ends(shortStem).first.y;
  EXPECT_TRUE(ends(longStem).first.isEqualTo({4000, 0, 0})) << ends(longStem).first.y;
  EXPECT_TRUE(ends(longStem).second.isEqualTo({4000, 4000, 0}));
  EXPECT_TRUE(ends(boundary) == before) << "the boundary stays";
}

TEST_F(QorWallCleanupTest, ARadiusOverrideGoesToTheNearerEndAndToTheEndOnATie)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {4000, 0, 0});
  // (500, 0) is 500 from the start and 3500 from the end, so the start gets 120. In the next run
  // (2000, 300) is about 2022 from both ends, and the empty answer takes the default radius.
  runCommand("QorWallApplyCleanupRadiusOverride", {at(1000, 0), at(500, 0), "120"});
  runCommand("QorWallApplyCleanupRadiusOverride", {at(1000, 0), at(2000, 300), ""});
  KyDbOpenGuard<QorDbWall> read(wall, KyDbOpenMode::eForRead);
  // Fatal, because the lines below index both records.
  ASSERT_EQ(read->overrides().count(), 2);
  EXPECT_EQ(read->overrides().at(0)->end, kQorWallStart);
  EXPECT_EQ(read->overrides().at(0)->radius, 120.0);
  EXPECT_EQ(read->overrides().at(1)->end, kQorWallEnd) << "equally far from both";
  EXPECT_EQ(read->overrides().at(1)->radius, 6.0) << "the default";
}

TEST_F(QorWallCleanupTest, MergedWallsAreCountedInAndAllTakenOut)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {4000, 0, 0});
  addWall({0, 2000, 0}, {4000, 2000, 0});
  addWall({0, 4000, 0}, {4000, 4000, 0});
  // The first point picks the wall that takes the records; "all" then offers three walls, that one
  // included, and 3 - 1 = 2 are merged.
  const std::string added = runCommand("QorWallMergeAdd", {at(1000, 0), "all", ""});
  EXPECT_NE(added.find("2 wall(s) merged"), std::string::npos) << "itself left out: " << added;
  EXPECT_EQ(KyDbOpenGuard<QorDbWall>(wall, KyDbOpenMode::eForRead)->mergeRecords().count(), 2);
  const std::string removed = runCommand("QorWallMerge", {"RemoveAll", "all", "", ""});
  EXPECT_NE(removed.find("2 merged wall(s) taken out"), std::string::npos) << removed;
  EXPECT_EQ(KyDbOpenGuard<QorDbWall>(wall, KyDbOpenMode::eForRead)->mergeRecords().count(), 0);
}

TEST_F(QorWallCleanupTest, TheGraphToggleTwiceLeavesTheDisplaySetAsItWas)
{
  addWall({0, 0, 0}, {4000, 0, 0});
  runCommand("QorWallGraphDisplayToggle", {});
  runCommand("QorWallGraphDisplayToggle", {});
  // The snapshot is taken after one full on and off, so whatever the first use leaves in the
  // drawing is already in it. The comparison at the end then measures the second pair of toggles
  // alone.
  const std::string before = dxf();
  runCommand("QorWallGraphDisplayToggle", {});
  const std::string shown = dxf();
  runCommand("QorWallGraphDisplayToggle", {});
  EXPECT_FALSE(shown == before) << "the first toggle changes the set";
  EXPECT_TRUE(dxf() == before);
}

} // namespace

namespace {

TEST_F(QorWallCleanupTest, AnLOfAStraightAndACurvedWallMeetsAtTheCrossingNearerTheirEnds)
{
  // The line y = 0 crosses the arc's circle at x = -1000 and x = 1000; the
  // nearest ends of the two walls lie by the first.
  const double r = 1000.0, pi = std::numbers::pi;
  // Degrees run anticlockwise from the x axis: 90 gives (0, 1000) and 180 would give (-1000, 0).
  const auto onCircle = [&](double degrees) {
    return KyGePoint3d(r * std::cos(degrees * pi / 180), r * std::sin(degrees * pi / 180), 0);
  };
  const KyDbObjectId straight = addWall({-3000, 0, 0}, {-1200, 0, 0});
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  // Start, a point passed through, and end: the arc runs from 90 to 160 degrees and stops near
  // (-940, 342). To reach the crossing at 180 degrees it has to grow by 20 degrees along its own
  // circle, while the straight wall grows by 200.
  ASSERT_EQ(made->setArc(onCircle(90), onCircle(120), onCircle(160), KyGeVector3d::kZAxis),
            Kymo::eOk);
  const KyDbObjectId curved = add(std::move(made));
  // The pick must lie on the arc as drawn, so it uses the 120 degree point, about (-500, 866),
  // between the two ends.
  const KyGePoint3d picked = onCircle(120);
  runCommand("QorWallCleanupL", {at(-2000, 0), at(picked.x, picked.y)});
  EXPECT_TRUE(ends(straight).second.isEqualTo({-1000, 0, 0})) << ends(straight).second.x;
  EXPECT_TRUE(ends(straight).first.isEqualTo({-3000, 0, 0})) << "the far end stays";
  EXPECT_TRUE(ends(curved).second.isEqualTo({-1000, 0, 0}))
      << ends(curved).second.x << "," << ends(curved).second.y;
  EXPECT_TRUE(ends(curved).first.isEqualTo(onCircle(90)));
}

} // namespace
