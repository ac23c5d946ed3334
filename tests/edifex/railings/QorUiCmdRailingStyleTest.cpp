// QorUiCmdRailingStyleTest.cpp - the railing style commands as a user drives
// them: the group's edit-one-style answer and context menu, the newer-drawing
// guard, the dictionary made before the editor opens, New, Copy and Purge at
// the command line, and the style sheet's pages: rail locations reaching the
// style's railings, Cancel keeping the drawing, the click rules of the rail,
// post and extension pages and what each writes into the style; and the
// components page's working copies, choices and fallbacks.
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyWinDriver.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexStyles.h"
#include "QorRailingStyleSheetTest.h"
#include "QorTestDxf.h"
#include "QorUiCmdRailingStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPpRailingStyleComponents.h"
#include "QorUiPpRailingStylePages.h"
#include "QorUiPsRailingStyle.h"
#include "QorVerbixServices.h"

namespace {

using Rails = QorUiPpRailingStyleHDims::Rails;
using Posts = QorUiPpRailingStyleVDims::Posts;
using Extensions = QorUiPpRailingStyleExtensions;
// Reads inverted: a checked box lets railings differ from the style, so clearing it is what sets
// the style's lock, and railLocationsLocked() then answers true.
constexpr int kLockCheck = QorUiPpRailingStylePage::kLockCheck;

// Adds access to the drawing's railing styles and to the command group under test. The drawing,
// the sheet driving and the sample railing come from the base fixture.
class QorUiCmdRailingStyleTest : public QorRailingStyleSheetTest {
protected:
  // Looks the style up afresh on each call, so a test can ask before and after a command. A name
  // that is not in the dictionary leaves the id null, which the tests use as proof that a style
  // was purged or never made.
  KyDbObjectId styleId(const char* name) const
  {
    QorDictRailingStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  KyDbObjectId standardStyle() const { return styleId("Standard"); }
  // Finds the group by its type among those the application registered. The application keeps
  // ownership, so the pointer is only borrowed; it is null when no such group is registered, and
  // callers assert on that first.
  QorUiCmd* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (auto* found = dynamic_cast<QorUiCmdRailingStyle*>(each.get()))
        return found;
    return nullptr;
  }
  /// The editor's Edit on "Standard": its railings may no longer differ on
  /// the rail locations and the guardrail rises to 1100; OK on the sheet,
  /// then `editorButton` on the editor.
  void raiseLockedGuardrail(int editorButton)
  {
    // Only queues the steps; nothing happens until a command opens the editor, so this must come
    // before runCommand(). The script enters the editor, goes on into the sheet the Edit button
    // opens, and is back in the editor for the last click.
    KyWinScript()
        .dialog(QorUiDlgDictEditor::kTemplate)
        .select(QorUiDlgDictEditor::kList, "Standard")
        .click(QorUiDlgDictEditor::kEdit)
        .window(kSheetTitle)
        .select(AFX_IDC_TAB_CONTROL, "Rail Locations")
        .check(kLockCheck, false)
        .set(Rails::kGuardrailHeight, "1100")
        .key("Tab")
        .click(IDOK)
        .dialog(QorUiDlgDictEditor::kTemplate)
        .click(editorButton);
  }
};

// Covers both outputs of editObjects(): the return value tells whether the group took the objects,
// while the flag is written only for objects it takes. A wrong class, two ids or an empty array
// must be turned down before a sheet opens.
TEST_F(QorUiCmdRailingStyleTest, TheGroupEditsOnlyOneStyleOfTheRailingStyleDictionary)
{
  QorUiCmd* styles = group();
  ASSERT_NE(styles, nullptr);
  std::vector<const KyRxClass*> classes;
  styles->getApplicableClasses(classes);
  EXPECT_EQ(classes, std::vector<const KyRxClass*>{QorDictRailingStyle::desc()});
  QorDictRailingStyle dictionary(drawing());
  ASSERT_TRUE(dictionary.isValid(false));
  const KyDbObjectId one = dictionary.getStandardRecordId();
  const struct {
    const char* name;
    const KyRxClass* cls;
    KyDbObjectIdArray ids;
  } refused[] = {
      {"another dictionary's class", QorDictStairStyle::desc(), {one}},
      {"two ids", QorDictRailingStyle::desc(), {one, one}},
      {"no id", QorDictRailingStyle::desc(), {}},
  };
  // The flag starts out true, so finding it still true shows that the refusal never wrote to it.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    bool handled = true;
    EXPECT_FALSE(styles->editObjects(c.cls, c.ids, nullptr, &handled));
    EXPECT_TRUE(handled) << "left alone";
  }
  // Queued before the call, because editObjects() runs the sheet and returns only after it closes.
  // Cancelling still returns true, since the style was the group's to edit, but sets the flag to
  // false.
  KyWinScript().window(kSheetTitle).click(IDCANCEL);
  bool handled = true;
  EXPECT_TRUE(styles->editObjects(QorDictRailingStyle::desc(), {one}, nullptr, &handled));
  EXPECT_FALSE(handled) << "cancelled";
}

TEST_F(QorUiCmdRailingStyleTest, ContextMenuItem1027QueuesTheStyleEditorAndNoOtherItemIsTheGroups)
{
  QorUiCmd* styles = group();
  ASSERT_NE(styles, nullptr);
  KyApDocument* doc = kyDocManagerPtr()->curDocument();
  ASSERT_NE(doc, nullptr);
  // Text left over from earlier work would satisfy or spoil the checks below, so the document's
  // queue is emptied first.
  while (doc->hasQueuedText())
    doc->takeQueuedText();
  // An item that is not the group's must return false and also leave the queue empty; a false
  // result with text queued would still start a command.
  EXPECT_FALSE(styles->onContextMenuCommand(1026));
  EXPECT_FALSE(styles->onContextMenuCommand(0));
  EXPECT_FALSE(doc->hasQueuedText());
  // The menu item does not open the editor itself. It queues the command's name with a newline,
  // and the document runs it from there.
  ASSERT_TRUE(styles->onContextMenuCommand(1027));
  ASSERT_TRUE(doc->hasQueuedText());
  EXPECT_EQ(doc->takeQueuedText(), "QorRailingStyle\n");
}

TEST_F(QorUiCmdRailingStyleTest, ADrawingOfANewerReleaseIsLeftAloneByTheStyleCommands)
{
  markNewer();
  for (const char* name : {"QorRailingStyle", "QorRailingStyleEdit"}) {
    SCOPED_TRACE(name);
    const std::string said = runCommand(name, {});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  }
  // Called directly as well, since the commands above stop with their message and so say nothing
  // about this function's own guard.
  QorUiCmdRailingStyle::ensureRailingStyleDictionary();
  EXPECT_FALSE(QorDictRailingStyle(drawing()).isValid(true)) << "no dictionary made";
}

TEST_F(QorUiCmdRailingStyleTest, TheStyleCommandMakesTheDictionaryBeforeTheEditorOpens)
{
  // Establishes the starting point: the fixture's drawing has no railing style dictionary yet.
  // isValid(true) is the form that asks without making one.
  ASSERT_FALSE(QorDictRailingStyle(drawing()).isValid(true));
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  runCommand("QorRailingStyle", {});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_FALSE(standardStyle().isNull());
}

// Runs the same command on the same railing twice, first with its style alive and then with it
// erased. What tells the two apart is which scripted step gets used up.
TEST_F(QorUiCmdRailingStyleTest, EditOnAPickedRailingOpensTheEditorAndAnErasedStyleIsReported)
{
  QorDictRailingStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  addStraightRailing(standardStyle());
  // The editor opens on the style selected and edits it at once.
  KyWinScript().window(kSheetTitle).click(IDCANCEL);
  // The railing is picked by a point on its guardrail. The queued step names the sheet and not the
  // editor's list, so it is used up only if the command goes on to edit the railing's style.
  runCommand("QorRailingStyleEdit", {kOnStraightGuardrail});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the editor opened";

  {
    // The inner scope closes the style again before the command runs, so that the command meets an
    // erased style and not one still open for writing.
    KyDbOpenGuard<QorDbRailingStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  // Strict driving: an editor opening now would fail the test unanswered.
  KyWinScript().answer("ok");
  // The queued "ok" answers the message about the erased style. If it were still waiting
  // afterwards, no message would have been shown.
  const std::string said = runCommand("QorRailingStyleEdit", {kOnStraightGuardrail});
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the failure is reported: " << said;
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
}

TEST_F(QorUiCmdRailingStyleTest, NewCopyAndPurgeAtTheCommandLineAndAUsedStyleIsNotPurged)
{
  // The empty answer at the end of each list leaves the command's option prompt.
  runCommand("-QorRailingStyle", {"New", "Guard", ""});
  ASSERT_FALSE(styleId("Guard").isNull());
  runCommand("-QorRailingStyle", {"Copy", "Guard", "Guard2", ""});
  ASSERT_FALSE(styleId("Guard2").isNull());
  EXPECT_NE(styleId("Guard2"), styleId("Guard"));

  addStraightRailing(styleId("Guard"));
  // The pattern matches both "Guard" and "Guard2", so one purge shows both outcomes: the first is
  // kept for the railing added above, the second goes. "Standard" does not match and must survive
  // although no railing uses it.
  const std::string said = runCommand("-QorRailingStyle", {"Purge", "Guard*", "No", ""});
  EXPECT_FALSE(styleId("Guard").isNull()) << "used by a railing: " << said;
  EXPECT_TRUE(styleId("Guard2").isNull()) << "unused: " << said;
  EXPECT_FALSE(standardStyle().isNull());
}

// Follows a height from the sheet through the style into a railing. The railing is added before
// the command runs, because the point is that existing railings pick up what the style now locks.
TEST_F(QorUiCmdRailingStyleTest, ALockedGuardrailHeightOnTheStyleRaisesItsRailingsGuardrails)
{
  QorDictRailingStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  const KyDbObjectId railing = addStraightRailing(standardStyle());
  raiseLockedGuardrail(IDOK);
  runCommand("QorRailingStyle", {});
  EXPECT_DOUBLE_EQ(styleValue([](const QorDbRailingStyle& s) { return s.guardrailHeight(); }),
                   1100.0);
  EXPECT_TRUE(styleValue([](const QorDbRailingStyle& s) { return s.railLocationsLocked(); }));
  // Read from the railing itself: the style holding 1100 does not show that the value was passed
  // on to the railings that use it.
  KyDbOpenGuard<QorDbRailing> taken(railing, KyDbOpenMode::eForRead);
  ASSERT_TRUE(taken);
  EXPECT_DOUBLE_EQ(taken->guardrailHeight(), 1100.0);
}

TEST_F(QorUiCmdRailingStyleTest, CancellingTheEditorLeavesTheDrawingAsItWas)
{
  QorDictRailingStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  addStraightRailing(standardStyle());
  // The handle seed is left out of the comparison because it may move on while the drawing's
  // content stays the same.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  // The sheet inside still ends with OK, and only the editor around it is cancelled. An edit
  // already accepted in the sheet must therefore not reach the drawing either.
  raiseLockedGuardrail(IDCANCEL);
  runCommand("QorRailingStyle", {});
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
}

TEST_F(QorUiCmdRailingStyleTest, TheGuardrailAndTheHandrailAreNeverBothOff)
{
  const std::string shown = driveSheet("Rail Locations", [](KyWinScript& script) {
    // The order decides the result. The handrail goes off while the guardrail still stands;
    // switching the guardrail off next then brings the handrail back, so the style ends with the
    // handrail bit set and the guardrail bit clear.
    script.check(Rails::kHandrail, false).check(Rails::kGuardrail, false);
  });
  EXPECT_NE(lineOf(shown, Rails::kHandrail).find("checked"), std::string::npos) << shown;
  const int flags = styleValue([](const QorDbRailingStyle& s) { return s.componentFlags(); });
  EXPECT_EQ(flags & QorDbRailing::kGuardrailBit, 0);
  EXPECT_NE(flags & QorDbRailing::kHandrailBit, 0);
}

/// A bottom rail count typed on the rail locations page.
struct CountCase {
  const char* name;
  const char* count;
  // Whether the spacing box is open after the count is typed. A single rail has no gap to space,
  // so it takes at least two.
  bool spacingEnabled;
  // The whole number the style ends up with; 2.7 is cut to 2, not rounded to 3.
  int written;
};

TEST_F(QorUiCmdRailingStyleTest, TheBottomRailSpacingNeedsACountAboveOneAndTheCountIsTruncated)
{
  const CountCase cases[] = {
      {"one rail", "1", false, 1},
      {"two rails", "2", true, 2},
      {"2.7 rails", "2.7", true, 2},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case works on the same standard style, so a case starts from the count the one before
    // it wrote. The lower rail is checked each time before its count is typed.
    const std::string shown = driveSheet("Rail Locations", [&](KyWinScript& script) {
      script.check(Rails::kLowerRail, true).set(Rails::kBottomRailCount, c.count).key("Tab");
    });
    EXPECT_EQ(!disabled(shown, Rails::kBottomRailSpacing), c.spacingEnabled)
        << lineOf(shown, Rails::kBottomRailSpacing);
    EXPECT_EQ(styleValue([](const QorDbRailingStyle& s) { return s.bottomRailCount(); }),
              c.written);
  }
}

TEST_F(QorUiCmdRailingStyleTest, PostLocationsReachThePostComponentsAndTheBalusterCountIsTruncated)
{
  const std::string shown = driveSheet("Post Locations", [](KyWinScript& script) {
    // Each switch is set before the values that belong to it: main posts before their top and
    // bottom, the count switch before the baluster count.
    script.check(Posts::kMainPosts, true)
        .set(Posts::kPostTop, "-20")
        .key("Tab")
        .set(Posts::kPostBottom, "30")
        .key("Tab")
        .check(Posts::kBalusters, true)
        .set(Posts::kBalusterBottom, "15")
        .key("Tab")
        .check(Posts::kCountSwitch, true)
        .set(Posts::kBalusterCount, "2.7")
        .key("Tab");
  });
  EXPECT_FALSE(disabled(shown, Posts::kBalusterCount)) << lineOf(shown, Posts::kBalusterCount);
  // The callback is used here for its checks alone: they run while the style is open, and nothing
  // is returned.
  styleValue([](const QorDbRailingStyle& s) {
    EXPECT_EQ(s.balusterCount(), 2);
    EXPECT_TRUE(s.balusterCountSwitch());
  });
  // The typed values again, in the order post top, post bottom, baluster bottom. They are checked
  // on the components, which is where the page's locations have to end up.
  expectReach(-20.0, 30.0, 15.0);
}

TEST_F(QorUiCmdRailingStyleTest, AHalfSwitchDisablesItsSlotsOnlyAndTheLengthsAndFlagsAreWritten)
{
  const auto& slots = QorUiWshtRailingExtensions::slots();
  const std::string shown = driveSheet("Extensions", [&](KyWinScript& script) {
    // The floor switch turns off the half with positions 0 and 1. The third slot lies in the other
    // half, so its length and flag can still be entered afterwards.
    script.check(QorUiWshtRailingExtensions::kFloorSwitch, true)
        .set(slots[2].lengthBox, "-75")
        .key("Tab")
        .check(slots[2].flagBox, true)
        .check(Extensions::kMayDiffer, false);
  });
  for (const auto& slot : slots) {
    // Positions below 2 form the floor half, which the style knows as half 0; the remaining
    // positions form half 1.
    const bool floor = slot.position < 2;
    EXPECT_EQ(disabled(shown, slot.lengthBox), floor) << lineOf(shown, slot.lengthBox);
    EXPECT_EQ(disabled(shown, slot.flagBox), floor) << lineOf(shown, slot.flagBox);
  }
  styleValue([&](const QorDbRailingStyle& s) {
    EXPECT_TRUE(s.isHalfOff(0));
    EXPECT_FALSE(s.isHalfOff(1));
    EXPECT_DOUBLE_EQ(s.extensionLength(slots[2].position, slots[2].rail), -75.0);
    EXPECT_TRUE(s.isExtensionUsed(slots[2].position, slots[2].rail));
    // Clearing the "may differ" box is what locks the extensions, the same inversion as on the
    // rail locations page.
    EXPECT_TRUE(s.extensionsLocked());
  });
}

/// An offset typed for the handrail on the rail locations page, then a
/// reference chosen where the box is open.
struct ReferenceCase {
  const char* name;
  const char* offset;
  bool referenceEnabled;
  int writtenCode;
};

TEST_F(QorUiCmdRailingStyleTest, AnOffsetOf0NeedsNoReferenceYetTheOffsetStaysOpen)
{
  // Read before the loop, because the first case expects the reference unchanged. The cases must
  // keep their order: the second one writes a different code into the same style.
  const int standardCode =
      styleValue([](const QorDbRailingStyle& s) { return s.handrailPlacement(); });
  const ReferenceCase cases[] = {
      {"offset 0", "0", false, standardCode},
      {"offset 50, the second reference", "50", true, QorUiPpRailingStyleHDims::kPlacementCodes[1]},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = driveSheet("Rail Locations", [&](KyWinScript& script) {
      script.check(Rails::kHandrail, true).set(Rails::kHandrailOffset, c.offset).key("Tab");
      // A closed box takes no choice.
      if (c.referenceEnabled)
        script.selectIndex(Rails::kHandrailPlacement, 1);
    });
    EXPECT_FALSE(disabled(shown, Rails::kHandrailOffset)) << lineOf(shown, Rails::kHandrailOffset);
    EXPECT_EQ(!disabled(shown, Rails::kHandrailPlacement), c.referenceEnabled)
        << lineOf(shown, Rails::kHandrailPlacement);
    EXPECT_EQ(styleValue([](const QorDbRailingStyle& s) { return s.handrailPlacement(); }),
              c.writtenCode);
  }
}

/// The components page over the standard style, loaded as the sheet loads it.
class QorUiPpRailingStyleComponentsTest : public QorUiCmdRailingStyleTest {
protected:
  // The base goes first, as it prepares the drawing. The style is open for reading only while the
  // page loads; afterwards the tests edit the page's working copies with the style closed, which
  // lets apply() open it for writing.
  void SetUp() override
  {
    QorUiCmdRailingStyleTest::SetUp();
    QorDictRailingStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    KyDbOpenGuard<QorDbRailingStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    mPage.loadFromObject(style.get());
  }
  void apply()
  {
    KyDbOpenGuard<QorDbRailingStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    mPage.applyToObject(style.get());
  }
  // Choices are typed with the application's own texts, so the tests use the words the page
  // compares with and do not repeat them as literals.
  static std::string text(unsigned id) { return qorEdifexText(id); }
  using Page = QorUiPpRailingStyleComponents;
  Page mPage;
};

TEST_F(QorUiPpRailingStyleComponentsTest, AnEditedWorkingCopyReachesTheStyleOnlyWhenApplied)
{
  mPage.writeText(Page::kWidth, 0, "80");
  // Angles are typed in degrees and stored in radians: 45 becomes 0.785398..., a quarter of pi.
  // Row 0 is the guardrail and row 3 the main post.
  mPage.writeText(Page::kAngle, 3, "45");
  EXPECT_DOUBLE_EQ(mPage.workingCopy(0)->width(), 80.0);
  styleValue([](const QorDbRailingStyle& s) {
    EXPECT_DOUBLE_EQ(s.guardrail()->width(), 50.0) << "not applied: the style as it was";
    EXPECT_DOUBLE_EQ(s.mainPost()->angle(), 0.0);
  });
  apply();
  styleValue([](const QorDbRailingStyle& s) {
    EXPECT_DOUBLE_EQ(s.guardrail()->width(), 80.0);
    EXPECT_NEAR(s.mainPost()->angle(), 0.785398163397, 1e-9);
  });
}

// The page was loaded in SetUp(), before the style got its extension of 120, so the working copy
// does not know the value. Applying must merge into the style's post and not replace it whole.
TEST_F(QorUiPpRailingStyleComponentsTest, ApplyingKeepsThePostsTopExtensionsTheStyleHas)
{
  {
    KyDbOpenGuard<QorDbRailingStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->mainPost()->setTopExtension(120.0), Kymo::eOk);
  }
  apply();
  EXPECT_DOUBLE_EQ(
      styleValue([](const QorDbRailingStyle& s) { return s.mainPost()->topExtension(); }), 120.0);
}

TEST_F(QorUiPpRailingStyleComponentsTest, ABuiltInShapeOffersNinePlacementsAndAProfileTen)
{
  mPage.writeText(Page::kProfile, 1, text(Page::kRoundText));
  EXPECT_EQ(mPage.choices(Page::kPlacement, 1).size(), 9u);
  EXPECT_TRUE(mPage.workingCopy(1)->isRound());
  // A name that matches no profile still makes the component a profile one, with a null id. That
  // alone is enough for the tenth placement to be offered.
  mPage.writeText(Page::kProfile, 1, "no such profile");
  EXPECT_TRUE(mPage.workingCopy(1)->hasProfileDefinition());
  EXPECT_TRUE(mPage.workingCopy(1)->profileId().isNull());
  EXPECT_EQ(mPage.choices(Page::kPlacement, 1).size(), 10u);
  // Row 4 keeps nine placements although row 1 has just gained a tenth: the list depends on the
  // row's own shape.
  EXPECT_EQ(mPage.choices(Page::kPlacement, 4).size(), 9u) << "a post's own list";
  mPage.writeText(Page::kProfile, 4, "no such profile");
  EXPECT_EQ(mPage.choices(Page::kPlacement, 4).size(), 10u);
}

TEST_F(QorUiPpRailingStyleComponentsTest, AShapeChosenOverTheTenthPlacementTakesTheFifth)
{
  mPage.writeText(Page::kProfile, 4, "no such profile");
  // The tenth placement, index 9, exists only for profiles, which is why the profile text is
  // written first.
  mPage.writeText(Page::kPlacement, 4, text(4569));
  EXPECT_EQ(mPage.workingCopy(4)->placement(), 9);
  mPage.writeText(Page::kSizing, 4, text(6314));
  EXPECT_EQ(mPage.workingCopy(4)->sizingMode(), 2);
  // Going back to a built-in shape removes the tenth placement, so index 9 falls back to 4, the
  // fifth. The sizing chosen for the profile is reset too, from 2 to 3.
  mPage.writeText(Page::kProfile, 4, text(Page::kRectangularText));
  EXPECT_EQ(mPage.workingCopy(4)->placement(), 4);
  EXPECT_EQ(mPage.workingCopy(4)->sizingMode(), 3);
  EXPECT_FALSE(mPage.workingCopy(4)->isRound());
  EXPECT_FALSE(mPage.workingCopy(4)->hasProfileDefinition());
}

/// A text typed into a cell that is none of its choices or no number.
struct FallbackCase {
  const char* name;
  int column;
  const char* typed;
  int placement, sizing;
  double width;
};

TEST_F(QorUiPpRailingStyleComponentsTest, TextsOutsideTheChoicesFallBackAndBadNumbersKeepTheValue)
{
  const FallbackCase cases[] = {
      {"unknown placement", Page::kPlacement, "nowhere", 4, 3, 50.0},
      {"unknown sizing", Page::kSizing, "odd", 0, 3, 50.0},
      {"width not a length", Page::kWidth, "wide", 0, 3, 50.0},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh page for each case, loaded from a style that is never written, keeps one case's
    // fallbacks out of the next.
    Page page;
    KyDbOpenGuard<QorDbRailingStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    page.loadFromObject(style.get());
    // Moves the sizing to mode 1 first. An unknown sizing text then visibly falls back to 3, while
    // the other two cases must leave the 1 alone.
    page.writeText(Page::kSizing, 2, text(6315));
    page.writeText(c.column, 2, c.typed);
    EXPECT_EQ(page.workingCopy(2)->placement(), c.placement);
    EXPECT_EQ(page.workingCopy(2)->sizingMode(), c.column == Page::kSizing ? 3 : 1);
    EXPECT_DOUBLE_EQ(page.workingCopy(2)->width(), c.width);
  }
}

} // namespace
