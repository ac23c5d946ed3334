// QorUiWshtRailingTest.cpp - the railing worksheets as a user drives them:
// values the railings disagree on shown mixed and left alone, whole counts,
// the click rules between boxes, a style that locks the settings, copying
// from the style and the extension switches.
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexStyles.h"
#include "QorRailingDialogsTest.h"
#include "QorUiWshtRailing.h"

namespace {

using PostWsht = QorUiWshtRailingPostLocations;
using RailWsht = QorUiWshtRailingRailLocations;
using ExtensionWsht = QorUiWshtRailingExtensions;

class QorUiWshtRailingTest : public QorRailingDialogsTest {
protected:
  /// A straight free railing from (x, 0) of the style (the standard one
  /// without), changed further by `change`.
  template <class Change = void (*)(QorDbRailing&)>
  KyDbObjectId addRailing(
      double x, int bits, Change change = [](QorDbRailing&) {}, KyDbObjectId style = {})
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints({{x, 0}, {x + 3000, 0}}), Kymo::eOk);
    EXPECT_EQ(railing->setComponentFlags(bits), Kymo::eOk);
    QorDictRailingStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    // A null id, the default argument, stands for the drawing's standard style.
    EXPECT_EQ(railing->setStyleId(style.isNull() ? styles.getStandardRecordId() : style),
              Kymo::eOk);
    // Run last, after the defaults, the flags and the style, so that none of those can overwrite
    // what the test sets up.
    change(*railing);
    return add(std::move(railing));
  }
  /// A style of the drawing, changed by `change`.
  template <class Change> KyDbObjectId addStyle(const char* name, Change change)
  {
    QorDictRailingStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbRailingStyle>();
    style->setObjectDefaults(drawing());
    // The style is changed while the unique_ptr still owns it; once setAt has taken it, it has to
    // be opened through its id.
    change(*style);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  // The result is returned by value and outlives the guard, but a pointer into the railing would
  // not. Callers reading a post therefore fetch its extension inside `read`. The id has to be that
  // of a railing that opens for read.
  template <class Read> auto valueOf(KyDbObjectId id, Read read) const
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    return read(*railing);
  }
  // The same as valueOf for a style: `read` runs while the style is open and should hand back a
  // plain value.
  template <class Read> auto styleValueOf(KyDbObjectId id, Read read) const
  {
    KyDbOpenGuard<QorDbRailingStyle> style(id, KyDbOpenMode::eForRead);
    return read(*style);
  }
  int flagsOf(KyDbObjectId id) const
  {
    return valueOf(id, [](const QorDbRailing& railing) { return railing.componentFlags(); });
  }
  /// The worksheet run with the script, the window tree dumped before the
  /// last action; the result and what the dump printed.
  template <class Worksheet>
  std::pair<INT_PTR, std::string> run(Worksheet& sheet, KyWinScript& script, int last = IDOK)
  {
    // The caller's steps are queued already, so the dump shows their effect, and the closing click
    // comes after it while the tree still exists. A caller must therefore not click the closing
    // button itself, except for an OK that it expects to be refused.
    KyWinDriver::instance().queue({"dump"});
    script.click(last);
    // Capturing spans just the DoModal call, in which the dump is printed.
    testing::internal::CaptureStdout();
    const INT_PTR result = sheet.DoModal();
    return {result, testing::internal::GetCapturedStdout()};
  }
};

// The post locations worksheet -------------------------------------------------

TEST_F(QorUiWshtRailingTest, AMixedBalusterBoxLeftAloneWritesNothingAndShowsTheMixedMark)
{
  const KyDbObjectId with = addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kBalusterBit);
  const KyDbObjectId without = addRailing(5000, QorDbRailing::kHandrailBit);
  PostWsht sheet(nullptr, {with, without});
  KyWinScript script = KyWinScript().window("Post Locations");
  // No step is queued by the test, so the window is dumped and OK pressed with the box in its
  // mixed state.
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(lineOf(shown, PostWsht::kBalusters).find("indeterminate"), std::string::npos) << shown;
  // Had OK taken the mixed state for on or for off, one of the two railings would have changed.
  EXPECT_EQ(flagsOf(with), QorDbRailing::kHandrailBit | QorDbRailing::kBalusterBit);
  EXPECT_EQ(flagsOf(without), QorDbRailing::kHandrailBit);
}

TEST_F(QorUiWshtRailingTest, ABalusterCountIsWrittenTruncatedAndZeroIsRefused)
{
  // Five is the starting count and differs from every accepted result in the table, so finding 5
  // afterwards means that nothing was written.
  const auto countOn = [](QorDbRailing& railing) {
    EXPECT_EQ(railing.setBalusterCountSwitch(true), Kymo::eOk);
    EXPECT_EQ(railing.setBalusterCount(5), Kymo::eOk);
  };
  const struct {
    const char* name;
    const char* typed;
    int expected;
  } cases[] = {
      {"3.7 typed", "3.7", 3},
      {"2 typed", "2", 2},
      {"0 refused", "0", 5},
      {"-4 refused", "-4", 5},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId railing =
        addRailing(x, QorDbRailing::kHandrailBit | QorDbRailing::kBalusterBit, countOn);
    x += 5000;
    PostWsht sheet(nullptr, {railing});
    KyWinScript script = KyWinScript().window("Post Locations");
    script.set(PostWsht::kBalusterCount, c.typed);
    // Derived from the starting count of 5, so a new row whose typed value is accepted must not
    // expect 5.
    const bool refused = c.expected == 5;
    // The refused OK raises a message that has to be answered, and the worksheet stays open behind
    // it. That is why such a case is closed with Cancel below, while the others close with OK.
    if (refused)
      script.click(IDOK).answer("ok");
    run(sheet, script, refused ? IDCANCEL : IDOK);
    // 3.7 must give 3; rounding would give 4.
    EXPECT_EQ(valueOf(railing, [](const QorDbRailing& r) { return r.balusterCount(); }), c.expected)
        << c.name;
  }
}

TEST_F(QorUiWshtRailingTest, SubPostsTurnedOnOverMixedMainPostsTurnMainPostsOnForEveryRailing)
{
  const KyDbObjectId posts = addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit);
  const KyDbObjectId none = addRailing(5000, QorDbRailing::kHandrailBit);
  PostWsht sheet(nullptr, {posts, none});
  KyWinScript script = KyWinScript().window("Post Locations");
  // Neither railing has sub-posts, so one click turns the box from off to on. The main posts box
  // starts mixed, with one railing on and one off, and is not touched by the user.
  script.click(PostWsht::kSubPosts);
  ASSERT_EQ(run(sheet, script).first, IDOK);
  EXPECT_EQ(flagsOf(posts),
            QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit | QorDbRailing::kSubPostBit);
  // This railing had neither kind of post. It gains the sub-posts from the click and the main
  // posts because sub-posts depend on them.
  EXPECT_EQ(flagsOf(none),
            QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit | QorDbRailing::kSubPostBit);
}

TEST_F(QorUiWshtRailingTest, MainPostsOffDisablesWhatHangsOnThemAndOkClearsOnlyTheirBit)
{
  const KyDbObjectId railing = addRailing(
      0, QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit | QorDbRailing::kSubPostBit);
  PostWsht sheet(nullptr, {railing});
  KyWinScript script = KyWinScript().window("Post Locations");
  // The box starts ticked, so one click clears it.
  script.click(PostWsht::kMainPosts);
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  // The sub-posts, the corner posts, the spacing and both extensions depend on main posts; the
  // balusters, checked after the loop, do not.
  for (int id : {PostWsht::kSubPosts, PostWsht::kCornerPosts, PostWsht::kPostSpacing,
                 PostWsht::kPostTop, PostWsht::kPostBottom})
    EXPECT_TRUE(disabled(shown, id)) << lineOf(shown, id);
  EXPECT_FALSE(disabled(shown, PostWsht::kBalusters)) << shown;
  // The sub-post bit stays set although its box is disabled: disabling a control does not clear
  // what it stands for, so turning main posts on again can bring the sub-posts back.
  EXPECT_EQ(flagsOf(railing), QorDbRailing::kHandrailBit | QorDbRailing::kSubPostBit);
}

TEST_F(QorUiWshtRailingTest, APostTopExtensionEnteredReachesMainAndSubPostsOfEveryRailing)
{
  const KyDbObjectId a = addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit |
                                           QorDbRailing::kSubPostBit);
  const KyDbObjectId b = addRailing(5000, QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit |
                                              QorDbRailing::kSubPostBit);
  PostWsht sheet(nullptr, {a, b});
  KyWinScript script = KyWinScript().window("Post Locations");
  // Tab moves the focus out of the box, as a user would after typing, before OK is pressed.
  script.set(PostWsht::kPostTop, "75").key("Tab");
  ASSERT_EQ(run(sheet, script).first, IDOK);
  for (KyDbObjectId id : {a, b}) {
    // One box serves two components, so the 75 has to arrive at the main post and at the sub-post
    // of both railings.
    EXPECT_DOUBLE_EQ(
        valueOf(id, [](const QorDbRailing& r) { return r.mainPost()->topExtension(); }), 75.0);
    EXPECT_DOUBLE_EQ(valueOf(id, [](const QorDbRailing& r) { return r.subPost()->topExtension(); }),
                     75.0);
  }
}

TEST_F(QorUiWshtRailingTest, AStyleLockingTheSettingsDisablesEveryControlAndOkChangesNothing)
{
  // All three groups of settings are locked in one style, so the same two railings serve the three
  // worksheets below.
  const KyDbObjectId locked = addStyle("Locked", [](QorDbRailingStyle& style) {
    EXPECT_EQ(style.setLocked(QorDbRailingStyle::kPostLocations, true), Kymo::eOk);
    EXPECT_EQ(style.setLocked(QorDbRailingStyle::kRailLocations, true), Kymo::eOk);
    EXPECT_EQ(style.setLocked(QorDbRailingStyle::kExtensions, true), Kymo::eOk);
  });
  const KyDbObjectId a = addRailing(
      0, QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit, [](QorDbRailing&) {}, locked);
  // The flags differ from those of the first railing, so an OK that merged the two and wrote the
  // result would change at least one of them.
  const KyDbObjectId b = addRailing(
      5000, QorDbRailing::kGuardrailBit, [](QorDbRailing&) {}, locked);
  // Taken once the railings exist and before the first worksheet opens, so setting up the test
  // does not count as a change.
  const std::string before = dxf();
  {
    // Each worksheet has its own block and is gone before the next one opens on the same railings.
    PostWsht sheet(nullptr, {a, b});
    KyWinScript script = KyWinScript().window("Post Locations");
    const auto [result, shown] = run(sheet, script);
    EXPECT_EQ(result, IDOK);
    for (int id :
         std::initializer_list<int>{PostWsht::kMainPosts, PostWsht::kBalusters, PostWsht::kSubPosts,
                                    PostWsht::kBalusterCount, QorUiWshtRailing::kCopyFromStyle})
      EXPECT_TRUE(disabled(shown, id)) << lineOf(shown, id);
    EXPECT_NE(shown.find("The railings' style locks these locations."), std::string::npos) << shown;
  }
  {
    RailWsht sheet(nullptr, {a, b});
    KyWinScript script = KyWinScript().window("Rail Locations");
    const auto [result, shown] = run(sheet, script);
    EXPECT_EQ(result, IDOK);
    for (int id : {RailWsht::kGuardrail, RailWsht::kHandrail, RailWsht::kHandrailHeight})
      EXPECT_TRUE(disabled(shown, id)) << lineOf(shown, id);
  }
  {
    ExtensionWsht sheet(nullptr, {a, b});
    KyWinScript script = KyWinScript().window("Extensions");
    const auto [result, shown] = run(sheet, script);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(disabled(shown, ExtensionWsht::kFloorSwitch)) << shown;
  }
  // Compares the drawing as a whole after three OKs, so a write to something the test does not
  // name is caught as well.
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorUiWshtRailingTest, CopyFromStyleWritesTheStylesPostSettingsToEveryRailing)
{
  const KyDbObjectId style = addStyle("Posts", [](QorDbRailingStyle& s) {
    EXPECT_EQ(s.setComponentFlags(QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit |
                                  QorDbRailing::kBalusterBit),
              Kymo::eOk);
  });
  // Returns a callable for addRailing; the spacing is captured by value because the parameter is
  // gone by the time the callable runs.
  const auto spaced = [](double spacing) {
    return
        [spacing](QorDbRailing& railing) { EXPECT_EQ(railing.setPostSpacing(spacing), Kymo::eOk); };
  };
  // The two spacings, 900 and 1500, differ from each other, and the second railing has a sub-post
  // bit that the style lacks. The copy therefore has to clear bits as well as set them.
  const KyDbObjectId a = addRailing(0, QorDbRailing::kHandrailBit, spaced(900), style);
  const KyDbObjectId b =
      addRailing(5000, QorDbRailing::kHandrailBit | QorDbRailing::kSubPostBit, spaced(1500), style);
  // Read from the style and not written out as a number, so the test still holds if the default
  // spacing changes.
  const double styleSpacing =
      styleValueOf(style, [](const QorDbRailingStyle& s) { return s.postSpacing(); });
  PostWsht sheet(nullptr, {a, b});
  KyWinScript script = KyWinScript().window("Post Locations");
  script.click(QorUiWshtRailing::kCopyFromStyle);
  ASSERT_EQ(run(sheet, script).first, IDOK);
  for (KyDbObjectId id : {a, b}) {
    // Both railings end with the style's three bits; the second one's sub-post bit is gone.
    EXPECT_EQ(flagsOf(id),
              QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit | QorDbRailing::kBalusterBit);
    EXPECT_DOUBLE_EQ(valueOf(id, [](const QorDbRailing& r) { return r.postSpacing(); }),
                     styleSpacing);
  }
}

TEST_F(QorUiWshtRailingTest, TheBalusterAndPostSpacingBoxesFollowTheBoxesTheyDependOn)
{
  // Each row lists boxes that must be usable and boxes that must not, given the flags and the
  // count switch. The first row has the count switch on but no balusters, and the count stays
  // disabled: the balusters come before the switch. The second has main posts without sub-posts,
  // which is not enough for the post spacing. The third has no main posts, so the post top is
  // disabled too.
  const struct {
    const char* name;
    int bits;
    bool countSwitch;
    std::vector<int> enabled, disabled;
  } cases[] = {
      {"balusters off",
       QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit | QorDbRailing::kSubPostBit,
       true,
       {PostWsht::kPostSpacing},
       {PostWsht::kCountSwitch, PostWsht::kBalusterSpacing, PostWsht::kBalusterBottom,
        PostWsht::kBalusterCount}},
      {"balusters on, count switch off, no sub-posts",
       QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit | QorDbRailing::kBalusterBit,
       false,
       {PostWsht::kCountSwitch, PostWsht::kBalusterSpacing, PostWsht::kBalusterBottom},
       {PostWsht::kBalusterCount, PostWsht::kPostSpacing}},
      {"balusters and count switch on",
       QorDbRailing::kHandrailBit | QorDbRailing::kBalusterBit,
       true,
       {PostWsht::kCountSwitch, PostWsht::kBalusterSpacing, PostWsht::kBalusterBottom,
        PostWsht::kBalusterCount},
       {PostWsht::kPostSpacing, PostWsht::kPostTop}},
  };
  double x = 0;
  for (const auto& c : cases) {
    // Capturing the row by reference is enough here, since addRailing runs the callable before it
    // returns.
    const KyDbObjectId railing = addRailing(x, c.bits, [&c](QorDbRailing& r) {
      EXPECT_EQ(r.setBalusterCountSwitch(c.countSwitch), Kymo::eOk);
    });
    x += 5000;
    PostWsht sheet(nullptr, {railing});
    KyWinScript script = KyWinScript().window("Post Locations");
    // Cancel closes the window, because the state of the boxes on opening is all that is looked
    // at.
    const auto [result, shown] = run(sheet, script, IDCANCEL);
    for (int id : c.enabled)
      EXPECT_FALSE(disabled(shown, id)) << c.name << ": " << lineOf(shown, id);
    for (int id : c.disabled)
      EXPECT_TRUE(disabled(shown, id)) << c.name << ": " << lineOf(shown, id);
  }
}

TEST_F(QorUiWshtRailingTest, BottomExtensionsEnteredReachTheirOwnPostsOnly)
{
  const KyDbObjectId railing =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kMainPostBit |
                        QorDbRailing::kSubPostBit | QorDbRailing::kBalusterBit);
  PostWsht sheet(nullptr, {railing});
  KyWinScript script = KyWinScript().window("Post Locations");
  // The two lengths differ, 40 and 25, so a value that went to the wrong component would be seen.
  script.set(PostWsht::kPostBottom, "40").key("Tab");
  script.set(PostWsht::kBalusterBottom, "25").key("Tab");
  ASSERT_EQ(run(sheet, script).first, IDOK);
  // `post` picks the component from the open railing, and its extension is read inside valueOf, so
  // the pointer is not used after the railing is closed.
  const auto bottomOf = [this, railing](auto post) {
    return valueOf(railing, [&](const QorDbRailing& r) { return post(r)->bottomExtension(); });
  };
  EXPECT_DOUBLE_EQ(bottomOf([](const QorDbRailing& r) { return r.mainPost(); }), 40.0);
  // The sub-post has no bottom box of its own here; it takes the 40 entered for posts, while the
  // baluster keeps to its separate 25.
  EXPECT_DOUBLE_EQ(bottomOf([](const QorDbRailing& r) { return r.subPost(); }), 40.0);
  EXPECT_DOUBLE_EQ(bottomOf([](const QorDbRailing& r) { return r.baluster(); }), 25.0);
}

TEST_F(QorUiWshtRailingTest, BalusterCountsThatDifferShowVariesAndAreLeftAlone)
{
  // The switch is turned on along with the count, because the count box is disabled without it.
  const auto counted = [](int count) {
    return [count](QorDbRailing& r) {
      EXPECT_EQ(r.setBalusterCountSwitch(true), Kymo::eOk);
      EXPECT_EQ(r.setBalusterCount(count), Kymo::eOk);
    };
  };
  const KyDbObjectId four =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kBalusterBit, counted(4));
  const KyDbObjectId five =
      addRailing(5000, QorDbRailing::kHandrailBit | QorDbRailing::kBalusterBit, counted(5));
  PostWsht sheet(nullptr, {four, five});
  KyWinScript script = KyWinScript().window("Post Locations");
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  // A text box has no third state as a check box has, so differing values are shown by this marker
  // text.
  EXPECT_NE(lineOf(shown, PostWsht::kBalusterCount).find("*VARIES*"), std::string::npos) << shown;
  // OK meets the marker still in the box and has to treat it as untouched: neither count may
  // spread to the other railing.
  EXPECT_EQ(valueOf(four, [](const QorDbRailing& r) { return r.balusterCount(); }), 4);
  EXPECT_EQ(valueOf(five, [](const QorDbRailing& r) { return r.balusterCount(); }), 5);
}

// The rail locations worksheet -------------------------------------------------

TEST_F(QorUiWshtRailingTest, ClearingTheOnlyRailTurnsTheOtherOn)
{
  // Each railing starts with one of the two upper rails. Clearing that one must not leave it with
  // neither, so the other comes on: a cleared guardrail gives a handrail, and the reverse.
  const struct {
    const char* name;
    int bits, click, expected;
  } cases[] = {
      {"guardrail cleared", QorDbRailing::kGuardrailBit, RailWsht::kGuardrail,
       QorDbRailing::kHandrailBit},
      {"handrail cleared", QorDbRailing::kHandrailBit, RailWsht::kHandrail,
       QorDbRailing::kGuardrailBit},
  };
  double x = 0;
  for (const auto& c : cases) {
    // The main post bit takes no part in the rule; it is added to show that exchanging the rails
    // leaves other components as they were.
    const KyDbObjectId railing = addRailing(x, c.bits | QorDbRailing::kMainPostBit);
    x += 5000;
    RailWsht sheet(nullptr, {railing});
    KyWinScript script = KyWinScript().window("Rail Locations");
    script.click(c.click);
    ASSERT_EQ(run(sheet, script).first, IDOK) << c.name;
    EXPECT_EQ(flagsOf(railing), c.expected | QorDbRailing::kMainPostBit) << c.name;
  }
}

TEST_F(QorUiWshtRailingTest, TheBottomRailSpacingWaitsForASecondRailAndCountsAreTruncated)
{
  const KyDbObjectId railing =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kBottomRailBit);
  {
    // Opened first without any input and cancelled, to see the spacing box as the railing's own
    // bottom rail count leaves it.
    RailWsht sheet(nullptr, {railing});
    KyWinScript script = KyWinScript().window("Rail Locations");
    const auto [result, shown] = run(sheet, script, IDCANCEL);
    EXPECT_TRUE(disabled(shown, RailWsht::kBottomRailSpacing)) << shown;
  }
  RailWsht sheet(nullptr, {railing});
  KyWinScript script = KyWinScript().window("Rail Locations");
  // 2.9 is cut to 2, which is just enough rails to need a spacing between them; rounding would
  // give 3 and fail the check of the count below.
  script.set(RailWsht::kBottomRailCount, "2.9").key("Tab");
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  // The box is enabled while the window is still open, so it follows the typed count without
  // waiting for OK.
  EXPECT_FALSE(disabled(shown, RailWsht::kBottomRailSpacing)) << shown;
  EXPECT_EQ(valueOf(railing, [](const QorDbRailing& r) { return r.bottomRailCount(); }), 2);
}

TEST_F(QorUiWshtRailingTest, MixedHandrailPlacementsShowTheMarkerAndAChosenCodeReachesBoth)
{
  const auto placed = [](int placement) {
    return [placement](QorDbRailing& railing) {
      // The placement list is disabled until its rail has an offset, so a non-zero one is set
      // along with the placement.
      EXPECT_EQ(railing.setHandrailOffset(100), Kymo::eOk);
      EXPECT_EQ(railing.setHandrailPlacement(placement), Kymo::eOk);
    };
  };
  const KyDbObjectId left =
      addRailing(0, QorDbRailing::kHandrailBit, placed(QorRailingData::kLeftSide));
  const KyDbObjectId right =
      addRailing(5000, QorDbRailing::kHandrailBit, placed(QorRailingData::kRightSide));
  const auto placementOf = [this](KyDbObjectId id) {
    return valueOf(id, [](const QorDbRailing& r) { return r.handrailPlacement(); });
  };
  {
    // The marker chosen again leaves each its own.
    RailWsht sheet(nullptr, {left, right});
    KyWinScript script = KyWinScript().window("Rail Locations");
    // Picking the marker by hand is not the same as leaving the list alone, yet it has to mean the
    // same: no common placement, so neither railing is written.
    script.select(RailWsht::kHandrailPlacement, "*VARIES*");
    const auto [result, shown] = run(sheet, script);
    ASSERT_EQ(result, IDOK);
    EXPECT_NE(lineOf(shown, RailWsht::kHandrailPlacement).find("*VARIES*"), std::string::npos)
        << shown;
    EXPECT_EQ(placementOf(left), QorRailingData::kLeftSide);
    EXPECT_EQ(placementOf(right), QorRailingData::kRightSide);
  }
  RailWsht sheet(nullptr, {left, right});
  KyWinScript script = KyWinScript().window("Rail Locations");
  // A real entry replaces the marker and is written to both. The list also holds an entry for the
  // handrail with a similar text and a different code, so the full text matters.
  script.select(RailWsht::kHandrailPlacement, "Centred on the posts");
  ASSERT_EQ(run(sheet, script).first, IDOK);
  EXPECT_EQ(placementOf(left), QorRailingData::kCentred);
  EXPECT_EQ(placementOf(right), QorRailingData::kCentred);
}

TEST_F(QorUiWshtRailingTest, APlacementListWaitsForItsRailsOffset)
{
  // Pairs each list with the offset box it depends on, so that a list wired to another rail's
  // offset would stay disabled and fail.
  const struct {
    const char* name;
    int bits, offset, list;
  } cases[] = {
      {"guardrail", QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit,
       RailWsht::kGuardrailOffset, RailWsht::kGuardrailPlacement},
      {"handrail", QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit,
       RailWsht::kHandrailOffset, RailWsht::kHandrailPlacement},
      {"bottom rails", QorDbRailing::kHandrailBit | QorDbRailing::kBottomRailBit,
       RailWsht::kBottomRailOffset, RailWsht::kBottomRailPlacement},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId railing = addRailing(x, c.bits);
    x += 5000;
    {
      // A new railing, its offset not yet set, shows the list disabled.
      RailWsht sheet(nullptr, {railing});
      KyWinScript script = KyWinScript().window("Rail Locations");
      const auto [result, shown] = run(sheet, script, IDCANCEL);
      EXPECT_TRUE(disabled(shown, c.list)) << c.name << ": " << lineOf(shown, c.list);
    }
    RailWsht sheet(nullptr, {railing});
    KyWinScript script = KyWinScript().window("Rail Locations");
    // An offset of 150 enables the list as soon as the box is left. Both worksheets are cancelled,
    // as nothing has to reach the railing.
    script.set(c.offset, "150").key("Tab");
    const auto [result, shown] = run(sheet, script, IDCANCEL);
    EXPECT_FALSE(disabled(shown, c.list)) << c.name << ": " << lineOf(shown, c.list);
  }
}

TEST_F(QorUiWshtRailingTest, EachPlacementEntryWritesItsOwnCode)
{
  const struct {
    const char* name;
    int list;
    const char* entry;
    // A pointer to the getter, so one loop can read the placement of three different rails.
    int (QorDbRailing::*placement)() const;
    int expected;
  } cases[] = {
      {"guardrail by offset", RailWsht::kGuardrailPlacement, "By offset",
       &QorDbRailing::guardrailPlacement, QorRailingData::kByOffset},
      {"guardrail right side", RailWsht::kGuardrailPlacement, "Right side",
       &QorDbRailing::guardrailPlacement, QorRailingData::kRightSide},
      {"guardrail left side", RailWsht::kGuardrailPlacement, "Left side",
       &QorDbRailing::guardrailPlacement, QorRailingData::kLeftSide},
      {"bottom rails left side", RailWsht::kBottomRailPlacement, "Left side",
       &QorDbRailing::bottomRailPlacement, QorRailingData::kLeftSide},
      {"handrail centred", RailWsht::kHandrailPlacement, "Centred on the posts (handrail)",
       &QorDbRailing::handrailPlacement, QorRailingData::kCentredHandrail},
  };
  // The offsets make the three lists usable. Guardrail and bottom rails start centred, which is
  // none of the codes expected of them, so a row on those lists cannot pass without a write.
  const auto offsets = [](QorDbRailing& r) {
    EXPECT_EQ(r.setGuardrailOffset(100), Kymo::eOk);
    EXPECT_EQ(r.setHandrailOffset(100), Kymo::eOk);
    EXPECT_EQ(r.setBottomRailOffset(100), Kymo::eOk);
    EXPECT_EQ(r.setGuardrailPlacement(QorRailingData::kCentred), Kymo::eOk);
    EXPECT_EQ(r.setBottomRailPlacement(QorRailingData::kCentred), Kymo::eOk);
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId railing = addRailing(
        x, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit | QorDbRailing::kBottomRailBit,
        offsets);
    x += 5000;
    RailWsht sheet(nullptr, {railing});
    KyWinScript script = KyWinScript().window("Rail Locations");
    script.select(c.list, c.entry);
    ASSERT_EQ(run(sheet, script).first, IDOK) << c.name;
    // The getter named by the row is called on the open railing.
    EXPECT_EQ(valueOf(railing, [&c](const QorDbRailing& r) { return (r.*c.placement)(); }),
              c.expected)
        << c.name;
  }
}

TEST_F(QorUiWshtRailingTest, CopyFromStyleOverMixedGuardrailPlacementsKeepsEachRailingsOwn)
{
  // The style keeps its defaults; what matters is that it is a style of its own, shared by both
  // railings.
  const KyDbObjectId style = addStyle("Rails", [](QorDbRailingStyle&) {});
  // The railings differ in placement and in height, so the test can tell what the copy replaces
  // from what it leaves.
  const auto placed = [](int placement, double height) {
    return [placement, height](QorDbRailing& r) {
      EXPECT_EQ(r.setGuardrailOffset(100), Kymo::eOk);
      EXPECT_EQ(r.setGuardrailPlacement(placement), Kymo::eOk);
      EXPECT_EQ(r.setGuardrailHeight(height), Kymo::eOk);
    };
  };
  const int bits = QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit;
  const KyDbObjectId left = addRailing(0, bits, placed(QorRailingData::kLeftSide, 700), style);
  const KyDbObjectId right = addRailing(5000, bits, placed(QorRailingData::kRightSide, 800), style);
  // Read from the style, so the expected height follows its defaults.
  const double styleHeight =
      styleValueOf(style, [](const QorDbRailingStyle& s) { return s.guardrailHeight(); });
  RailWsht sheet(nullptr, {left, right});
  KyWinScript script = KyWinScript().window("Rail Locations");
  script.click(QorUiWshtRailing::kCopyFromStyle);
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  // The dump is taken after the copy, and the list still shows the marker: copying the other
  // settings does not settle the mixed placement.
  EXPECT_NE(lineOf(shown, RailWsht::kGuardrailPlacement).find("*VARIES*"), std::string::npos)
      << shown;
  const auto placementOf = [this](KyDbObjectId id) {
    return valueOf(id, [](const QorDbRailing& r) { return r.guardrailPlacement(); });
  };
  EXPECT_EQ(placementOf(left), QorRailingData::kLeftSide);
  EXPECT_EQ(placementOf(right), QorRailingData::kRightSide);
  // The heights 700 and 800 have both given way to the style's, which shows that the copy did take
  // place and that the kept placements are not the result of a click without effect.
  for (KyDbObjectId id : {left, right})
    EXPECT_DOUBLE_EQ(valueOf(id, [](const QorDbRailing& r) { return r.guardrailHeight(); }),
                     styleHeight);
}

// The extensions worksheet ------------------------------------------------------

TEST_F(QorUiWshtRailingTest, WithTheLandingSwitchOnTheLandingLengthsAreLeftAlone)
{
  // The landing lengths differ, 120 and 240, so writing a merged value for them would change at
  // least one railing.
  const auto reaching = [](double landing) {
    return [landing](QorDbRailing& railing) {
      EXPECT_EQ(railing.setLandingExtensionSwitch(true), Kymo::eOk);
      EXPECT_EQ(
          railing.setExtension(QorRailingData::kEndAtLanding, QorDbRailing::kGuardrailBit, landing),
          Kymo::eOk);
    };
  };
  const KyDbObjectId a =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit, reaching(120));
  const KyDbObjectId b =
      addRailing(5000, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit, reaching(240));
  ExtensionWsht sheet(nullptr, {a, b});
  KyWinScript script = KyWinScript().window("Extensions");
  // The guardrail's floor-level end: -10 is taken, no sign check.
  script.set(ExtensionWsht::slots()[0].lengthBox, "-10").key("Tab");
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  // The positions are ordered with the floor ends below kEndAtLanding and the landing ends from it
  // upwards, so the comparison tells which boxes the landing switch has to disable.
  for (const ExtensionWsht::Slot& slot : ExtensionWsht::slots())
    EXPECT_EQ(disabled(shown, slot.lengthBox), slot.position >= QorRailingData::kEndAtLanding)
        << lineOf(shown, slot.lengthBox);
  const auto extension = [this](KyDbObjectId id, int position) {
    return valueOf(id, [position](const QorDbRailing& r) {
      return r.extension(position, QorDbRailing::kGuardrailBit);
    });
  };
  // The typed floor length reaches both railings, sign included, although the landing switch is
  // on: the switch governs its own group alone.
  EXPECT_DOUBLE_EQ(extension(a, QorRailingData::kEndAtFloor), -10.0);
  EXPECT_DOUBLE_EQ(extension(b, QorRailingData::kEndAtFloor), -10.0);
  // The landing boxes were disabled and their values mixed, and each railing keeps its own length
  // through OK.
  EXPECT_DOUBLE_EQ(extension(a, QorRailingData::kEndAtLanding), 120.0);
  EXPECT_DOUBLE_EQ(extension(b, QorRailingData::kEndAtLanding), 240.0);
}

TEST_F(QorUiWshtRailingTest, FloorSwitchesThatDifferShowMixedKeepTheFloorGroupAndWriteNeither)
{
  const KyDbObjectId on = addRailing(0, QorDbRailing::kHandrailBit, [](QorDbRailing& railing) {
    EXPECT_EQ(railing.setFloorExtensionSwitch(true), Kymo::eOk);
  });
  // Added without a change, so its switch stays off as the defaults have it.
  const KyDbObjectId off = addRailing(5000, QorDbRailing::kHandrailBit);
  ExtensionWsht sheet(nullptr, {on, off});
  KyWinScript script = KyWinScript().window("Extensions");
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(lineOf(shown, ExtensionWsht::kFloorSwitch).find("indeterminate"), std::string::npos)
      << shown;
  // A switch that is on for every railing takes its group out of editing, but a mixed one does
  // not, as one of the railings still uses its own lengths.
  EXPECT_FALSE(disabled(shown, ExtensionWsht::slots()[0].lengthBox)) << shown;
  // Neither state wins when OK is pressed on the mixed box: the first stays on and the second
  // stays off.
  EXPECT_TRUE(valueOf(on, [](const QorDbRailing& r) { return r.floorExtensionSwitch(); }));
  EXPECT_FALSE(valueOf(off, [](const QorDbRailing& r) { return r.floorExtensionSwitch(); }));
}

TEST_F(QorUiWshtRailingTest, AFlagTickedReachesEveryRailingAndAMixedFlagIsLeftAlone)
{
  // The two slots name different flags, one mixed between the railings and one off in both, so a
  // single run shows both outcomes.
  const ExtensionWsht::Slot& guardEnd = ExtensionWsht::slots()[0];
  const ExtensionWsht::Slot& handEnd = ExtensionWsht::slots()[4];
  const KyDbObjectId flagged =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit, [&](QorDbRailing& r) {
        // Set on one railing and left off on the other, which makes the box mixed.
        EXPECT_EQ(r.setExtensionFlag(guardEnd.position, guardEnd.rail, true), Kymo::eOk);
      });
  const KyDbObjectId plain =
      addRailing(5000, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit);
  ExtensionWsht sheet(nullptr, {flagged, plain});
  KyWinScript script = KyWinScript().window("Extensions");
  // This box starts off for both railings and is the only one the user touches.
  script.check(handEnd.flagBox);
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(lineOf(shown, guardEnd.flagBox).find("indeterminate"), std::string::npos) << shown;
  const auto flagOf = [this](KyDbObjectId id, const ExtensionWsht::Slot& slot) {
    return valueOf(
        id, [&](const QorDbRailing& r) { return r.extensionFlag(slot.position, slot.rail); });
  };
  // The mixed flag is still on in one railing and off in the other, while the ticked one is on in
  // both.
  EXPECT_TRUE(flagOf(flagged, guardEnd));
  EXPECT_FALSE(flagOf(plain, guardEnd));
  EXPECT_TRUE(flagOf(flagged, handEnd));
  EXPECT_TRUE(flagOf(plain, handEnd));
}

TEST_F(QorUiWshtRailingTest, TurningTheFloorSwitchOnTakesOnlyTheFloorEndsOutOfEditing)
{
  const KyDbObjectId railing =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit);
  ExtensionWsht sheet(nullptr, {railing});
  KyWinScript script = KyWinScript().window("Extensions");
  script.click(ExtensionWsht::kFloorSwitch);
  const auto [result, shown] = run(sheet, script);
  ASSERT_EQ(result, IDOK);
  for (const ExtensionWsht::Slot& slot : ExtensionWsht::slots()) {
    // Floor ends are the positions below kEndAtLanding. The loop visits all slots, so it checks
    // both that these are disabled and that the landing ends are not.
    const bool atFloor = slot.position < QorRailingData::kEndAtLanding;
    EXPECT_EQ(disabled(shown, slot.lengthBox), atFloor) << lineOf(shown, slot.lengthBox);
    // The flag of an end follows the same rule as its length.
    EXPECT_EQ(disabled(shown, slot.flagBox), atFloor) << lineOf(shown, slot.flagBox);
  }
  EXPECT_FALSE(disabled(shown, ExtensionWsht::kLandingSwitch)) << shown;
  EXPECT_TRUE(valueOf(railing, [](const QorDbRailing& r) { return r.floorExtensionSwitch(); }));
  // The two switches are independent: setting the one for the floor must not carry over to the
  // landing.
  EXPECT_FALSE(valueOf(railing, [](const QorDbRailing& r) { return r.landingExtensionSwitch(); }));
}

TEST_F(QorUiWshtRailingTest, CopyFromStyleWritesTheStylesLengthsAndFlagsOverMixedLengths)
{
  const ExtensionWsht::Slot& guardEnd = ExtensionWsht::slots()[0];
  const ExtensionWsht::Slot& handLanding = ExtensionWsht::slots()[6];
  // A length is set at one slot and a flag at another, so the copy is tested for both kinds of
  // value and for two rails.
  const KyDbObjectId style = addStyle("Reaching", [&](QorDbRailingStyle& s) {
    EXPECT_EQ(s.setExtensionLength(guardEnd.position, guardEnd.rail, 300), Kymo::eOk);
    EXPECT_EQ(s.setExtensionFlag(handLanding.position, handLanding.rail, true), Kymo::eOk);
  });
  const auto reaching = [&](double length) {
    // The length is captured by value because it is a parameter of the outer lambda and is gone
    // when the inner one runs; the slot is a reference in the test body and lives long enough.
    return [&, length](QorDbRailing& r) {
      EXPECT_EQ(r.setExtension(guardEnd.position, guardEnd.rail, length), Kymo::eOk);
    };
  };
  const KyDbObjectId a =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit, reaching(100), style);
  const KyDbObjectId b = addRailing(5000, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit,
                                    reaching(200), style);
  ExtensionWsht sheet(nullptr, {a, b});
  KyWinScript script = KyWinScript().window("Extensions");
  script.click(QorUiWshtRailing::kCopyFromStyle);
  ASSERT_EQ(run(sheet, script).first, IDOK);
  // The boxes opened on lengths of 100 and 200, a mixed value. The click on copy replaces it, so
  // 300 is written to both, where a mixed box left alone would have written nothing.
  for (KyDbObjectId id : {a, b}) {
    EXPECT_DOUBLE_EQ(valueOf(id,
                             [&](const QorDbRailing& r) {
                               return r.extension(guardEnd.position, guardEnd.rail);
                             }),
                     300.0);
    EXPECT_TRUE(valueOf(id, [&](const QorDbRailing& r) {
      return r.extensionFlag(handLanding.position, handLanding.rail);
    }));
  }
}

TEST_F(QorUiWshtRailingTest, CancellingTheExtensionsAlsoCancelsTheWindowThatOpenedThem)
{
  const KyDbObjectId railing =
      addRailing(0, QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit);
  // Reads the railing anew at each call, so the same lambda serves before and after the worksheet.
  const auto floorEnd = [this, railing] {
    return valueOf(railing, [](const QorDbRailing& r) {
      return r.extension(QorRailingData::kEndAtFloor, QorDbRailing::kGuardrailBit);
    });
  };
  const double before = floorEnd();
  /// Counts the cancel commands it receives.
  struct Opener : CWnd {
    int cancels = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
      // The low word of wParam carries the command id in WM_COMMAND; the message is counted and
      // then still passed on to CWnd.
      if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        ++cancels;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } opener;
  // A real window handle is needed to receive the command. The style lacks WS_VISIBLE, so the
  // window does not appear.
  ASSERT_TRUE(opener.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
  {
    ExtensionWsht sheet(&opener, {railing});
    KyWinScript script = KyWinScript().window("Extensions");
    // A length is typed first, so that Cancel has something to throw away.
    script.set(ExtensionWsht::slots()[0].lengthBox, "250").key("Tab");
    ASSERT_EQ(run(sheet, script, IDCANCEL).first, IDCANCEL);
  }
  // A command that was posted waits in the queue until it is dispatched, so the messages for the
  // opener are drained before counting. Without this loop a posted cancel would be missed.
  for (MSG msg; PeekMessage(&msg, opener.m_hWnd, 0, 0, PM_REMOVE);)
    DispatchMessage(&msg);
  // Exactly one: a cancel passed on twice would be as wrong as none.
  EXPECT_EQ(opener.cancels, 1);
  EXPECT_DOUBLE_EQ(floorEnd(), before);
  // Destroyed here, while the object is still a whole Opener, and not left to the base class
  // destructor.
  opener.DestroyWindow();
}

} // namespace
