// QorKymoSelSetTest.cpp - the owned selection set: mode texts, statuses,
// filtered window, crossing and fence selections with locked layers left out,
// members by id, and no host set left behind.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdTestInput.h"
#include "QorKymoSelSet.h"
#include "QorPromptDrawingTest.h"

namespace {

// Only its presence matters: a callback that is set adds its letter to the mode text.
resbuf* heardNothing(const char*)
{
  return nullptr;
}

class QorKymoSelSetTest : public QorPromptDrawingTest {
protected:
  // The ids come back in the order the set holds them, and the tests compare that order too.
  static std::vector<KyDbObjectId> idsOf(QorKymoSelSet& set)
  {
    std::vector<KyDbObjectId> ids;
    set.getObjectIds(ids);
    return ids;
  }
};

// The mode text starts at "_" and grows by one piece per option: setSingle(true, true) adds "+L"
// and "+.:S", while a false second argument leaves out "+L". Own prompts add ":$" and duplicates
// ":D".
TEST_F(QorKymoSelSetTest, ModeTextsFollowTheOptions)
{
  const struct {
    const char* name;
    void (*set)(QorKymoSelSet&);
    bool prompted;
    const char* mode;
  } cases[] = {
      {"plain", [](QorKymoSelSet&) {}, false, "_"},
      {"singleWithL", [](QorKymoSelSet& s) { s.setSingle(true, true); }, false, "_+L+.:S"},
      {"singleAlone", [](QorKymoSelSet& s) { s.setSingle(true, false); }, false, "_+.:S"},
      {"promptsAndDuplicates", [](QorKymoSelSet& s) { s.setAllowDuplicates(true); }, true, "_:$:D"},
      {"everyOption",
       [](QorKymoSelSet& s) {
         s.setEverythingInAperture(true), s.setRejectLockedLayers(true), s.setOptionC(true);
         s.setOptionP(true), s.setNested(true), s.setKeywordCallback("Quit", heardNothing);
         s.setOtherCallback(heardNothing);
       },
       false, "_:E:L:C:P:N:K:?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cancel ends the selection at its first prompt. The mode text can still be read
    // afterwards, although no set is held.
    KyEdTestInput input({"^C"});
    QorKymoSelSet set;
    c.set(set);
    // Only the overload that takes prompts puts ":$" into the mode text.
    if (c.prompted)
      set.select("Pick walls: ", nullptr, nullptr);
    else
      set.select(nullptr);
    EXPECT_EQ(set.mode(), c.mode);
    EXPECT_EQ(set.status(), QorKymoSelSet::kCancel);
    EXPECT_FALSE(set.isValid());
  }
  // These pointers belong to the host and not to the set, so both are null again before the next
  // test, whatever the selections left in them.
  kyedSSSetKwordCallbackPtr(nullptr);
  kyedSSSetOtherCallbackPtr(nullptr);
}

TEST_F(QorKymoSelSetTest, FixedMethodsKeepTheFilteredIdsOffLockedLayers)
{
  // The closing 0 ends the list, so the entity type goes in under RTDXF0 instead of a plain 0.
  // Both lists serve several cases and are released only after the loop.
  resbuf* lines = kyutBuildList(RTDXF0, "LINE", 8, "A-WALL*,S-*", 0);
  // Each @ stands for one letter, so the pattern takes both wall layers and drops the beam on
  // S-BEAM. It names no entity type, so the ring stays in.
  resbuf* walls = kyutBuildList(8, "A-@@@@*", 0);
  const struct {
    const char* name;
    // Locked layers are left out only where this is true. The other cases expect the wall on the
    // locked layer among their ids.
    bool rejectLocked;
    resbuf* filter;
    std::function<int(QorKymoSelSet&, const resbuf*)> select;
    std::vector<KyDbObjectId> want;
  } cases[] = {
      {"windowLines",
       false,
       lines,
       [](QorKymoSelSet& s, const resbuf* f) {
         return s.selectWindow({-1, -1, 0}, {5, 5, 0}, f);
       },
       {mWall, mLocked, mBeam}},
      {"crossingWalls",
       false,
       walls,
       [](QorKymoSelSet& s, const resbuf* f) {
         return s.selectCrossing({1, -1, 0}, {3, 7, 0}, f);
       },
       {mWall, mLocked, mRing}},
      {"fenceLines",
       false,
       lines,
       [](QorKymoSelSet& s, const resbuf* f) {
         return s.selectFence({{1, -1, 0}, {1, 3, 0}}, f);
       },
       {mWall, mLocked}},
      {"promptedWindowRejectsLocked",
       true,
       walls,
       [](QorKymoSelSet& s, const resbuf* f) { return s.select(f); },
       {mWall, mRing}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the prompted case reads this script: a window from -1,-1 to 5,7 that holds all four
    // entities, then Enter. The filter drops the beam and the locked layer drops the second wall,
    // which leaves the wall and the ring.
    KyEdTestInput input({"W", "-1,-1", "5,7", ""});
    QorKymoSelSet set;
    set.setRejectLockedLayers(c.rejectLocked);
    EXPECT_EQ(c.select(set, c.filter), QorKymoSelSet::kOk);
    EXPECT_EQ(idsOf(set), c.want);
  }
  kyutRelRb(lines);
  kyutRelRb(walls);
}

// The lines run from x 0 to 4 at y 0, 2 and 4, and the ring spans 1.5 to 2.5 by 5.5 to 6.5. The
// box between 1,-1 and 3,7 therefore holds only the ring as a window, but touches all four as a
// crossing.
TEST_F(QorKymoSelSetTest, EachFixedMethodSelectsByItsOwnRule)
{
  const struct {
    const char* name;
    std::function<int(QorKymoSelSet&)> select;
    std::vector<KyDbObjectId> want;
  } cases[] = {
      {"last", [](QorKymoSelSet& s) { return s.selectLast(nullptr); }, {mRing}},
      {"boxLeftToRightIsAWindow",
       [](QorKymoSelSet& s) {
         return s.selectBox({1, -1, 0}, {3, 7, 0}, nullptr);
       },
       {mRing}},
      {"boxRightToLeftIsACrossing",
       [](QorKymoSelSet& s) {
         return s.selectBox({3, 7, 0}, {1, -1, 0}, nullptr);
       },
       {mWall, mLocked, mBeam, mRing}},
      {"windowPolygon",
       [](QorKymoSelSet& s) {
         return s.selectWindowPolygon({{-1, -1, 0}, {5, -1, 0}, {5, 1, 0}, {-1, 1, 0}}, nullptr);
       },
       {mWall}},
      {"crossingPolygon",
       [](QorKymoSelSet& s) {
         return s.selectCrossingPolygon({{1, -1, 0}, {3, -1, 0}, {3, 3, 0}, {1, 3, 0}}, nullptr);
       },
       {mWall, mLocked}},
      {"atAPoint",
       [](QorKymoSelSet& s) {
         return s.selectAtPoint({2, 4, 0}, nullptr);
       },
       {mBeam}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorKymoSelSet set;
    EXPECT_EQ(c.select(set), QorKymoSelSet::kOk);
    EXPECT_EQ(idsOf(set), c.want);
  }
  // The previous selection is the one made last, by whichever set.
  QorKymoSelSet window;
  // Reaches up to y 3, so it takes the lines at y 0 and 2 and leaves the beam at y 4.
  ASSERT_EQ(window.selectWindow({-1, -1, 0}, {5, 3, 0}, nullptr), QorKymoSelSet::kOk);
  QorKymoSelSet previous;
  EXPECT_EQ(previous.selectPrevious(nullptr), QorKymoSelSet::kOk);
  EXPECT_EQ(idsOf(previous), (std::vector<KyDbObjectId>{mWall, mLocked}));
}

TEST_F(QorKymoSelSetTest, PromptsLeftOutAreTheModulesOwn)
{
  // "R" turns the selection to removing, which brings up the second prompt; the cancel then ends
  // it.
  KyEdTestInput input({"R", "^C"});
  QorKymoSelSet set;
  EXPECT_EQ(set.select(nullptr, nullptr, nullptr), QorKymoSelSet::kCancel);
  std::vector<std::string> asked;
  for (const KyEdPrompt& prompt : kyedPromptLog())
    asked.push_back(prompt.text);
  // Only the last two prompts are compared, so earlier entries in the log do no harm.
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[asked.size() - 2], "Select objects: ");
  EXPECT_EQ(asked.back(), "Remove objects: ");
}

TEST_F(QorKymoSelSetTest, AnIdThatNamesNoEntityIsRefusedBeforeTheHostIsAsked)
{
  QorKymoSelSet set;
  // Gives the set something to add to; a new one holds no host set yet.
  set.makeEmpty();
  ASSERT_EQ(set.add(mWall), kKyEdNormal);
  EXPECT_EQ(set.add(KyDbObjectId()), int(Kymo::eNullObjectId));
  EXPECT_EQ(set.remove(KyDbObjectId()), int(Kymo::eNullObjectId));
  EXPECT_EQ(idsOf(set), std::vector<KyDbObjectId>{mWall});
}

TEST_F(QorKymoSelSetTest, NothingSelectedGivesAnEmptySetOrAnError)
{
  {
    QorKymoSelSet set;
    // Finding nothing still leaves a valid set of length 0, unless setEmptyOnError(false) is
    // called as below.
    EXPECT_EQ(set.selectImplied(nullptr), QorKymoSelSet::kEmpty);
    EXPECT_TRUE(set.isValid());
    EXPECT_EQ(set.length(), 0);
  }
  QorKymoSelSet set;
  set.setEmptyOnError(false);
  // The window lies far outside the drawing. With empty sets turned off, the call fails and no set
  // is held.
  EXPECT_EQ(set.selectWindow({50, 50, 0}, {60, 60, 0}, nullptr), QorKymoSelSet::kError);
  EXPECT_FALSE(set.isValid());
  KyEdTestInput input({"^MODELESS"});
  EXPECT_EQ(set.select(nullptr), QorKymoSelSet::kModeless);
}

TEST_F(QorKymoSelSetTest, MembersChangeByIdAndTellTheirMarkers)
{
  QorKymoSelSet set;
  // Before any selection the status reads as cancelled, the same as after a cancel.
  EXPECT_EQ(set.status(), QorKymoSelSet::kCancel);
  set.makeEmpty();
  EXPECT_EQ(set.status(), QorKymoSelSet::kOk);
  EXPECT_EQ(set.add(mBeam), kKyEdNormal);
  EXPECT_EQ(set.add(mRing), kKyEdNormal);
  EXPECT_TRUE(set.isMember(mRing));
  EXPECT_EQ(set.remove(mRing), kKyEdNormal);
  EXPECT_FALSE(set.isMember(mRing));
  EXPECT_FALSE(set.isMember(KyDbObjectId()));
  KyDbObjectId id;
  // A value the call wouldn't give by itself: index 0 overwrites it with 0, while index 1, past
  // the single member, leaves it alone.
  int marker = 7;
  EXPECT_TRUE(set.memberMarker(0, id, marker));
  EXPECT_EQ(id, mBeam);
  EXPECT_EQ(marker, 0);
  marker = 7;
  EXPECT_FALSE(set.memberMarker(1, id, marker));
  EXPECT_EQ(marker, 7);
  set.clear();
  // Drops earlier output, so the message found below comes from length() on the cleared set.
  mOutput.take();
  EXPECT_EQ(set.length(), 0);
  EXPECT_NE(mOutput.take().find("can't be read"), std::string::npos);
}

TEST_F(QorKymoSelSetTest, ASecondSelectionFreesTheFirst)
{
  QorKymoSelSet set;
  set.selectAll(nullptr);
  set.selectAllFiltered(nullptr);
  // One live host set after two selections means the second released the first.
  EXPECT_EQ(kyedSSLiveCount(), 1u);
  EXPECT_EQ(set.length(), 4);
}

} // namespace
