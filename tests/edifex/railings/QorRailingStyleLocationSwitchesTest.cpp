// QorRailingStyleLocationSwitchesTest.cpp - the switches of the railing
// style's rail locations, post locations and extensions pages: which boxes
// each leaves open, the rule that keeps a guardrail or a handrail, and what
// the switches write into the style.
#include <string>
#include <vector>

#include "QorDbRailing.h"
#include "QorRailingStyleSheetTest.h"
#include "QorUiPpRailingStylePages.h"

namespace {

using Rails = QorUiPpRailingStyleHDims::Rails;
using Posts = QorUiPpRailingStyleVDims::Posts;
using Ends = QorUiWshtRailingExtensions;

// The tests here share one path: driveSheet runs the steps on a tab, takes the window tree as text
// just before OK, and then lets OK write the style. Open and closed boxes are checked in that
// text, stored values in the style afterwards. The cases of one test all edit the same Standard
// style, so a case starts from what the previous OK wrote and has to set the switches it depends
// on.
class QorRailingStyleLocationSwitchesTest : public QorRailingStyleSheetTest {
protected:
  // Works on the dumped text, not on a live window, as the sheet is already closed by then. A
  // failure prints the dumped line of the box concerned.
  void expectOpen(const std::string& shown, const std::vector<int>& ids, bool open)
  {
    for (int id : ids)
      EXPECT_EQ(!disabled(shown, id), open) << lineOf(shown, id);
  }
};

/// The post switches as the user leaves them.
struct PostSwitchCase {
  const char* name;
  // The wanted end state of four check boxes; counted false means the balusters go by spacing
  // instead of by number.
  bool mainPosts, subPosts, balusters, counted;
};

TEST_F(QorRailingStyleLocationSwitchesTest, EachPostSwitchOpensItsOwnBoxesAndIsWrittenToTheStyle)
{
  // The first case has everything on and the others differ from it in one switch, so a failure
  // points at that switch.
  const PostSwitchCase cases[] = {
      {"everything on", true, true, true, true},         {"no main posts", false, true, true, true},
      {"no sub-posts", true, false, true, true},         {"no balusters", true, true, false, true},
      {"balusters by spacing", true, true, true, false},
  };
  for (const PostSwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The dependent switches first, while their groups are open.
    const std::string shown = driveSheet("Post Locations", [&](KyWinScript& script) {
      // Both groups are forced on first because the case before may have saved them off. In the
      // case without main posts, kMainPosts goes on, kSubPosts is set on, and then kMainPosts goes
      // off.
      script.check(Posts::kMainPosts, true)
          .check(Posts::kBalusters, true)
          .check(Posts::kSubPosts, c.subPosts)
          .check(Posts::kCountSwitch, c.counted)
          .check(Posts::kMainPosts, c.mainPosts)
          .check(Posts::kBalusters, c.balusters);
    });
    expectOpen(shown, {Posts::kPostTop, Posts::kPostBottom, Posts::kCornerPosts, Posts::kSubPosts},
               c.mainPosts);
    // The spacing needs both switches. Without sub-posts the kSubPosts box itself stays open and
    // just the spacing closes; without main posts both are closed.
    expectOpen(shown, {Posts::kPostSpacing}, c.mainPosts && c.subPosts);
    expectOpen(shown, {Posts::kBalusterSpacing, Posts::kBalusterBottom, Posts::kCountSwitch},
               c.balusters);
    // Balusters by spacing closes this box alone, while the spacing box checked above stays open.
    expectOpen(shown, {Posts::kBalusterCount}, c.balusters && c.counted);
    // Closing a group does not clear what lies inside it: without main posts the style must still
    // report its sub-posts as on.
    styleValue([&](const QorDbRailingStyle& s) {
      EXPECT_EQ(s.hasMainPosts(), c.mainPosts);
      EXPECT_EQ(s.hasSubPosts(), c.subPosts);
      EXPECT_EQ(s.hasBalusters(), c.balusters);
      EXPECT_EQ(s.balusterCountSwitch(), c.counted);
    });
  }
}

/// A rail group switched off, and the boxes that close and stay open with it.
struct RailGroupCase {
  const char* name;
  int switchedOff;
  // The open list leaves out the reference boxes of the other groups, since those also depend on
  // whether that group has an offset.
  std::vector<int> closed, open;
};

TEST_F(QorRailingStyleLocationSwitchesTest, ARailGroupSwitchedOffClosesItsOwnBoxesOnly)
{
  const RailGroupCase cases[] = {
      {"guardrail off",
       Rails::kGuardrail,
       {Rails::kGuardrailHeight, Rails::kGuardrailSecondHeight, Rails::kGuardrailOffset,
        Rails::kGuardrailPlacement},
       {Rails::kHandrailHeight, Rails::kHandrailSecondHeight, Rails::kHandrailOffset}},
      {"handrail off",
       Rails::kHandrail,
       {Rails::kHandrailHeight, Rails::kHandrailSecondHeight, Rails::kHandrailOffset,
        Rails::kHandrailPlacement},
       {Rails::kGuardrailHeight, Rails::kGuardrailSecondHeight, Rails::kGuardrailOffset}},
      {"bottom rails off",
       Rails::kLowerRail,
       {Rails::kBottomRailCount, Rails::kBottomRailHeight, Rails::kBottomRailSecondHeight,
        Rails::kBottomRailOffset, Rails::kBottomRailSpacing, Rails::kBottomRailPlacement},
       {Rails::kGuardrailHeight, Rails::kHandrailHeight}},
  };
  for (const RailGroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = driveSheet("Rail Locations", [&](KyWinScript& script) {
      // Switching everything on first undoes the group the previous case saved as off. It also
      // leaves the other of guardrail and handrail on, so the rule that keeps one of them does not
      // step in.
      script.check(Rails::kGuardrail, true)
          .check(Rails::kHandrail, true)
          .check(Rails::kLowerRail, true)
          .check(c.switchedOff, false);
    });
    expectOpen(shown, c.closed, false);
    expectOpen(shown, c.open, true);
  }
}

/// A rail group's offset box and the reference box it opens.
struct OffsetCase {
  const char* name;
  int offset, reference;
};

TEST_F(QorRailingStyleLocationSwitchesTest, EveryGroupsReferenceOpensOnlyForAnOffset)
{
  const OffsetCase cases[] = {
      {"guardrail", Rails::kGuardrailOffset, Rails::kGuardrailPlacement},
      {"handrail", Rails::kHandrailOffset, Rails::kHandrailPlacement},
      {"bottom rails", Rails::kBottomRailOffset, Rails::kBottomRailPlacement},
  };
  for (const OffsetCase& c : cases) {
    // Three groups with two offsets each make six runs of the sheet. An offset of 0 must leave the
    // reference box closed and 50 must open it.
    for (const char* offset : {"0", "50"}) {
      SCOPED_TRACE(std::string(c.name) + " offset " + offset);
      const std::string shown = driveSheet("Rail Locations", [&](KyWinScript& script) {
        // The bottom rails are switched on because their boxes are closed while the group is off.
        // Tab leaves the offset box, so the typed value is taken before the window tree is read.
        script.check(Rails::kLowerRail, true).set(c.offset, offset).key("Tab");
      });
      expectOpen(shown, {c.reference}, std::string(offset) != "0");
    }
  }
}

TEST_F(QorRailingStyleLocationSwitchesTest, TheGuardrailComesBackWhenTheHandrailIsSwitchedOffToo)
{
  const std::string shown = driveSheet("Rail Locations", [](KyWinScript& script) {
    // The order decides which rail survives: the guardrail goes off while the handrail is still
    // on, and switching off the handrail then brings the guardrail back.
    script.check(Rails::kGuardrail, false).check(Rails::kHandrail, false);
  });
  EXPECT_NE(lineOf(shown, Rails::kGuardrail).find("checked"), std::string::npos)
      << lineOf(shown, Rails::kGuardrail);
  expectOpen(shown, {Rails::kGuardrailHeight}, true);
  // The same outcome must reach the style: guardrail bit set, handrail bit clear.
  const int flags = styleValue([](const QorDbRailingStyle& s) { return s.componentFlags(); });
  EXPECT_NE(flags & QorDbRailing::kGuardrailBit, 0);
  EXPECT_EQ(flags & QorDbRailing::kHandrailBit, 0);
}

/// The two half switches of the extensions page as the user leaves them.
struct HalfCase {
  const char* name;
  // These switches work in reverse: a checked box turns its half off.
  bool floorOff, landingOff;
};

TEST_F(QorRailingStyleLocationSwitchesTest, EachHalfSwitchClosesItsOwnEndsAndIsWrittenToTheStyle)
{
  const HalfCase cases[] = {
      {"floor ends off", true, false},
      {"landing ends off", false, true},
      {"both off", true, true},
  };
  for (const HalfCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = driveSheet("Extensions", [&](KyWinScript& script) {
      script.check(Ends::kFloorSwitch, c.floorOff).check(Ends::kLandingSwitch, c.landingOff);
    });
    // Positions below 2 belong to the floor half and the rest to the landing half. With the floor
    // ends off, slots at positions 0 and 1 must have both boxes closed while the others stay open.
    for (const Ends::Slot& slot : Ends::slots())
      expectOpen(shown, {slot.lengthBox, slot.flagBox},
                 slot.position < 2 ? !c.floorOff : !c.landingOff);
    styleValue([&](const QorDbRailingStyle& s) {
      // Index 0 is the floor half and index 1 the landing half.
      EXPECT_EQ(s.isHalfOff(0), c.floorOff);
      EXPECT_EQ(s.isHalfOff(1), c.landingOff);
    });
  }
}

} // namespace
