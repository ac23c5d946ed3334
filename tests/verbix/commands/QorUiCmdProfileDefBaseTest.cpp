// QorUiCmdProfileDefBaseTest.cpp - profiles from picked polylines: rings in
// the first one's plane, orientations as answered, refused picks asked again,
// the insertion point, and a profile definition filled through the hook.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyEdTestInput.h"
#include "QorDbProfileDef.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorUiCmdProfileDefBase.h"
#include "QorVerbixModuleTest.h"

namespace {

// Builds profiles from polylines picked on a scripted command line and checks rings, orientation,
// insertion point and what becomes of the sources. Picks are points on an edge, so the coordinates
// in the answers belong to the polylines drawn during set-up. The answers follow the order of the
// questions: a pick, whether to add another, the next pick and whether it runs clockwise, and at
// the end the insertion point if it is wanted. A test that checks for zero answers left proves
// that no question was skipped.
class QorUiCmdProfileDefBaseTest : public QorVerbixDocumentTest {
protected:
  void SetUp() override
  {
    QorVerbixDocumentTest::SetUp();
    mDb = kyDocManagerPtr()->curDocument()->database();
    mOuter = polyline({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true); // drawn clockwise
    // Drawn counter-clockwise inside the outer square, so it has to be turned round to become a
    // clockwise ring.
    mInner = polyline({{2, 2}, {4, 2}, {4, 4}, {2, 4}}, true);
    // Overlaps the outer square's corner at (10,10), so the two outlines cross.
    mCrossing = polyline({{8, 8}, {12, 8}, {12, 12}, {8, 12}}, true);
    mOpen = polyline({{20, 0}, {30, 0}, {30, 10}}, false);
    // The closed flag is off, but the last vertex repeats the first.
    mClosedByVertex = polyline({{20, 20}, {30, 20}, {30, 30}, {20, 20}}, false);
    mOutput.take();
  }
  KyDbObjectId polyline(const std::vector<KyGePoint2d>& points, bool closed,
                        const KyGeVector3d& normal = KyGeVector3d::kZAxis)
  {
    auto line = std::make_unique<KyDbPolyline>();
    // The points are given in the polyline's own plane, which the normal sets: the same numbers
    // land elsewhere in the world when the normal points down.
    line->setNormal(normal);
    for (unsigned i = 0; i < points.size(); ++i)
      line->addVertexAt(i, points[i]);
    line->setClosed(closed);
    KyDbObjectId id;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb->modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(id, std::move(line));
    return id;
  }
  /// "x,y" halfway along the polyline's first segment, in world coordinates.
  static std::string pickOf(KyDbObjectId id)
  {
    // The pick has to be in world coordinates, so the end points are asked from the polyline and
    // not taken from the numbers it was built with. For a square facing down from (40,0) to (50,0)
    // this gives x = -45 and not 45.
    KyDbOpenGuard<KyDbPolyline> line(id, KyDbOpenMode::eForRead);
    KyGePoint3d a, b;
    line->getPointAt(0, a);
    line->getPointAt(1, b);
    return std::to_string((a.x + b.x) / 2) + "," + std::to_string((a.y + b.y) / 2);
  }

  KyDbDatabase* mDb = nullptr;
  KyDbObjectId mOuter, mInner, mCrossing, mOpen, mClosedByVertex;
};

TEST_F(QorUiCmdProfileDefBaseTest, TheFirstRingRunsCounterClockwiseAndALaterOneAsAnswered)
{
  const struct {
    const char* name;
    const char* clockwise;
    bool innerClockwise;
  } cases[] = {
      {"yesMakesAHole", "Yes", true}, {"noKeepsItSolid", "No", false}, {"enterTakesYes", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Picks the outer square, asks for another, picks the inner one, answers the clockwise
    // question, declines a third and presses Enter for the insertion point.
    KyEdTestInput input({"5,0", "Yes", "3,2", c.clockwise, "No", ""});
    QorGeProfile profile;
    KyGePoint2d insertion;
    ASSERT_TRUE(qorBuildProfileAndInsertionPoint(&profile, false, true, insertion, true));
    ASSERT_EQ(profile.numRings(), 2);
    // The outer square was drawn clockwise, so the first ring was reversed, and no question was
    // asked about it.
    EXPECT_FALSE(profile.ringAt(0)->isClockwise());
    EXPECT_EQ(profile.ringAt(1)->isClockwise(), c.innerClockwise);
    // Enter at the insertion point takes the plain mean of the ring centroids.
    EXPECT_NEAR(insertion.x, 4.0, 1e-9);
    // The centroids (5,5) and (3,3) give (4,4). Weighted by the areas 100 and 4 it would be about
    // 4.92 instead.
    EXPECT_NEAR(insertion.y, 4.0, 1e-9);
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorUiCmdProfileDefBaseTest, RefusedPicksSayWhyAndAskAgain)
{
  const struct {
    const char* name;
    std::string refusedPick;
    const char* said;
  } cases[] = {
      {"pickedTwice", "5,0", "already part of the profile"},
      {"meetsTheFirst", "12,10", "meets one already chosen"},
      {"open", "25,0", "not closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The good pick follows the refused one directly, with no "Yes" between them: a refusal
    // repeats the pick and not the question whether to add another.
    KyEdTestInput input({"5,0", "Yes", c.refusedPick, "3,2", "Yes", "No"});
    QorGeProfile profile;
    EXPECT_TRUE(qorBuildProfile(&profile, false, true, false));
    EXPECT_EQ(profile.numRings(), 2);
    // Taking the output also empties it, so a message can't count for the following case.
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorUiCmdProfileDefBaseTest, ALastVertexOnTheFirstCountsAsClosed)
{
  // A single answer is enough, since this call asks neither for further polylines nor for an
  // insertion point.
  KyEdTestInput input({"25,20"});
  QorGeProfile profile;
  // Starts away from the origin, so the expected (0,0) must have been written by the call.
  KyGePoint2d insertion{9, 9};
  ASSERT_TRUE(qorBuildProfileAndInsertionPoint(&profile, false, false, insertion, false));
  EXPECT_EQ(profile.numRings(), 1);
  EXPECT_EQ(insertion, KyGePoint2d(0, 0)) << "not asked: the UCS origin in the profile's plane";
}

TEST_F(QorUiCmdProfileDefBaseTest, APickedInsertionPointIsTakenIntoTheFirstPolylinesSystem)
{
  // Facing down, the polyline's own X runs along the world's -X.
  const KyDbObjectId facingDown =
      polyline({{40, 0}, {50, 0}, {50, 10}, {40, 10}}, true, {0, 0, -1});
  KyEdTestInput input({pickOf(facingDown), "3,4,7"});
  QorGeProfile profile;
  KyGePoint2d insertion;
  ASSERT_TRUE(qorBuildProfileAndInsertionPoint(&profile, false, false, insertion, true));
  // The world point (3,4,7) has x = -3 on an axis that runs along the world's -X, keeps y = 4, and
  // loses its height because the result is a 2D point in the profile's plane.
  EXPECT_NEAR(insertion.x, -3.0, 1e-9);
  EXPECT_NEAR(insertion.y, 4.0, 1e-9);
  EXPECT_EQ(input.left(), 0u);
}

TEST_F(QorUiCmdProfileDefBaseTest, AnOppositeNormalFailsTheBuildAndDropsTheRings)
{
  const KyDbObjectId flipped = polyline({{40, 0}, {50, 0}, {50, 10}, {40, 10}}, true, {0, 0, -1});
  // The second square faces down while the first faces up, so their planes don't agree and the
  // build fails after both picks were accepted.
  KyEdTestInput input({"5,0", "Yes", pickOf(flipped), "No"});
  QorGeProfile profile;
  // Erasing the sources is asked for here, so the check on the outer square below shows that it
  // waits for a successful build.
  EXPECT_FALSE(qorBuildProfile(&profile, true, true, false));
  EXPECT_EQ(profile.numRings(), 0);
  KyDbOpenGuard<KyDbPolyline> outer(mOuter, KyDbOpenMode::eForRead);
  EXPECT_FALSE(outer->isErased()) << "nothing is erased when the build fails";
}

TEST_F(QorUiCmdProfileDefBaseTest, TheSourcesGoWhenAskedAndTheSelectionEndsOnCancel)
{
  // The cancel comes at the question whether to add another, when one polyline has already been
  // accepted.
  KyEdTestInput input({"5,0", "^C"});
  QorGeProfile profile;
  EXPECT_TRUE(qorBuildProfile(&profile, true, true, false))
      << "a cancelled question keeps the first";
  EXPECT_EQ(profile.numRings(), 1);
  // The third argument lets the guard open an object that is already erased; the temporary guard
  // closes at the end of the statement.
  EXPECT_TRUE(KyDbOpenGuard<KyDbPolyline>(mOuter, KyDbOpenMode::eForRead, true)->isErased());

  KyEdTestInput none({"^C"});
  QorGeProfile untouched;
  EXPECT_FALSE(qorBuildProfile(&untouched, false, true, false)) << "a cancelled first pick";

  // Uses the inner square, because the outer one was erased above. Here the cancel comes at a pick
  // after "Yes", and that throws away the polyline already chosen, unlike a cancel at the
  // question.
  KyEdTestInput later({"3,2", "Yes", "^C"});
  std::vector<KyDbObjectId> ids;
  std::vector<int> flags;
  EXPECT_FALSE(qorSelectProfilePolylines(ids, flags, true)) << "a cancelled later pick drops all";
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(flags.empty());
}

TEST_F(QorUiCmdProfileDefBaseTest, TheHookFillsAProfileDefinition)
{
  QorUiCmdProfileDefBase group;
  // A second argument other than 0 succeeds at once, even without an object; with 0 the missing
  // object makes it fail.
  EXPECT_EQ(group.defineObject(nullptr, 1), 1) << "skipped without asking";
  EXPECT_EQ(group.defineObject(nullptr, 0), 0);
  auto definition = std::make_unique<QorDbProfileDef>();
  // The last answer is the insertion point, so the hook asks for it in addition to the rings.
  KyEdTestInput input({"5,0", "Yes", "3,2", "Yes", "No", "1,1"});
  EXPECT_EQ(group.defineObject(definition.get(), 0), 1);
  ASSERT_NE(definition->profile(), nullptr);
  EXPECT_EQ(definition->profile()->numRings(), 2);
  // The second ring was answered clockwise and counts as a hole: 10 x 10 less 2 x 2 leaves 96.
  EXPECT_NEAR(definition->profile()->area(), 100.0 - 4.0, 1e-9);
}

} // namespace
