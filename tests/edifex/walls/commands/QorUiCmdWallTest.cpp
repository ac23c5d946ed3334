// QorUiCmdWallTest.cpp - the wall commands as registered: which of them
// leave a drawing of a newer release alone, and "QorWall" by its keywords.
#include "QorUiCmdWall.h"

#include <algorithm>

#include "KyDbLine.h"
#include "KyEdSelection.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEditState.h"

namespace {

// One row serves both parameterised tests: a newer drawing must bring out either the refusal or
// the first prompt, an ordinary drawing must bring out the prompt whatever the row says. The
// prompt text therefore has to be a piece of the command's output that the refusal message does
// not contain.
struct NewerDrawingCase {
  const char* name;
  // Compared as a whole string with the registered global name further down, so a leading hyphen
  // and the exact case belong to it.
  const char* command;
  // Stated here by hand and held against two things: what the command prints, and the flag in its
  // registered row. A change of policy for a command has to be made in both places or a test
  // fails.
  bool refuses;
  /// What the command asks first when it works.
  const char* firstPrompt;
};
// The first column becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores. An empty prompt, as for GraphToggle, is found at position 0 of any
// output, so such a row really checks for the refusal alone; it would fail with refuses set to
// true, because the prompt would still count as found.
const NewerDrawingCase kNewerDrawingCases[] = {
    {"Wall", "QorWall", true, "Wall command"},
    {"Convert", "QorWallConvert", true, "Select lines, arcs"},
    {"ConvertCommandLine", "-QorWallConvert", true, "Select lines, arcs"},
    {"ToolToLinework", "QorWallToolToLinework", true, "Select lines, arcs"},
    {"Reverse", "QorWallReverse", true, "Select walls"},
    {"Props", "QorWallProps", false, "Select walls"},
    {"ModifyCommandLine", "-QorWallModify", true, "Select walls"},
    {"Add", "QorWallAdd", true, "Start point or [STyle/"},
    {"AddCommandLine", "-QorWallAdd", true, "Start point or [STyle/"},
    {"AddSelected", "QorWallAddSelected", true, "Select a wall"},
    {"Join", "QorWallJoin", false, "Select the first wall to join"},
    {"Merge", "QorWallMerge", true, "Merge [Add/Remove/RemoveAll]"},
    {"MergeAdd", "QorWallMergeAdd", false, "Select a wall"},
    {"MergeRemoveAll", "QorWallMergeRemoveAll", false, "Select walls"},
    {"ModifierAdd", "QorWallModifierAdd", false, "Select a wall"},
    {"ModifierConvert", "QorWallModifierConvert", false, "Select a wall"},
    {"ModifierRemove", "QorWallModifierRemove", false, "Select a wall"},
    {"Body", "QorWallBody", false, "Select a wall"},
    {"BodyRestore", "QorWallBodyRestore", true, "Select walls"},
    {"BodyConvert", "QorWallBodyConvert", true, "Select an object to turn into a wall"},
    {"CleanupL", "QorWallCleanupL", false, "Select the first wall"},
    {"CleanupT", "QorWallCleanupT", false, "Select walls"},
    {"Fillet", "QorFillet", true, "Select first wall or [Polyline/Radius/Trim/mUltiple]"},
    {"Chamfer", "QorChamfer", true, "Select first wall or [Polyline/Distance"},
    {"RadiusOverride", "QorWallApplyCleanupRadiusOverride", false, "Select a wall"},
    {"GraphToggle", "QorWallGraphDisplayToggle", false, ""},
    {"RoofLine", "QorRoofLine", true, "Roof line [Offset/Project/Generate/Auto/Reset]"},
    {"FloorLine", "QorFloorLine", true, "Floor line [Offset/Project/Generate/Auto/Reset]"},
    {"LineEdit", "QorWallLineEdit", false, "Select a wall or curtain wall"},
    {"EndcapEdit", "QorWallEndcapEdit", false, "Select a wall"},
    {"BodyEdit", "QorWallBodyEdit", false, "Select a wall"},
    {"ModifierEdit", "QorWallModifierEdit", true, "Select a wall"},
    {"SweepProfileEdit", "QorWallSweepProfileEdit", false, "Pick a point on the wall's sweep"},
    {"EditJustification", "QorWallEditJustification", true, "Select a wall"},
    {"EditGraphline", "QorWallEditGraphlinePosition", true, "Select a wall"},
    {"ReverseUsingGrip", "QorWallReverseUsingGrip", false, ""},
    {"AutoEndCap", "QorWallAutoEndCap", true, "Select a wall"},
    {"Dim", "QorWallDim", true, "Select walls"},
    {"Interference", "QorWallInterference", true, "Interference [Add/Remove]"},
    {"InterferenceAdd", "QorWallInterferenceAdd", true, "Select walls"},
    {"OffsetCopy", "QorWallOffsetCopy", false, "Select walls to copy"},
    {"OffsetMove", "QorWallOffsetMove", false, "Select walls to move"},
    {"OffsetSet", "QorWallOffsetSet", false, "Select walls to move"},
    {"Sweep", "QorWallSweep", false, "Select walls"},
    {"SweepMiterAngles", "QorWallSweepMiterAngles", false, "Select the first wall"},
    {"ApplyEndcap", "QorWallApplyEndcap", false, "Select a wall"},
};
// A fragment of the message, not the whole, so the wording around it may change without touching
// the tests.
constexpr const char* kRefusal = "saved by a newer release";

class QorUiCmdWallNewerDrawing : public QorEdifexDocumentTest,
                                 public ::testing::WithParamInterface<NewerDrawingCase> {};

// Runs with one fixed list of answers for all commands. The answers need not suit a command's
// later questions, as the checks look at whether it got as far as its first one.
TEST_P(QorUiCmdWallNewerDrawing, RefusingCommandsLeaveTheDrawingAsItWas)
{
  const NewerDrawingCase& c = GetParam();
  // Gives the answer "all" something to find. It has to be added before the drawing is marked and
  // before the snapshot is taken, or the snapshot would differ for a reason that is not the
  // command's.
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)));
  markNewer();
  const std::string before = dxf();
  const std::string said = runCommand(c.command, {"all", "", "Yes", ""});
  // Both lines compare two truth values, so they fail in either direction: a refusal that is
  // missing where expected, and one that appears where it is not. For a refusing row the output
  // must hold the refusal and lack the prompt.
  EXPECT_EQ(said.find(kRefusal) != std::string::npos, c.refuses) << said;
  EXPECT_EQ(said.find(c.firstPrompt) != std::string::npos, !c.refuses) << said;
  // Limited to refusing rows, since a command that goes ahead may well change the line or add to
  // the drawing.
  if (c.refuses) {
    EXPECT_EQ(dxf(), before);
  }
}

// The counterpart that keeps the table honest: a command that refused every drawing, or printed
// nothing at all, would satisfy a refusing row above but fails here. A bare Enter is enough,
// because the first prompt is printed before it is answered.
TEST_P(QorUiCmdWallNewerDrawing, AnOrdinaryDrawingIsWorkedOn)
{
  const NewerDrawingCase& c = GetParam();
  const std::string said = runCommand(c.command, {""});
  EXPECT_EQ(said.find(kRefusal), std::string::npos) << said;
  EXPECT_NE(said.find(c.firstPrompt), std::string::npos) << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiCmdWallNewerDrawing, ::testing::ValuesIn(kNewerDrawingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes a newly registered command fail until someone has decided how it treats a newer drawing
// and added a row. It walks the registered commands and looks each up in the table, not the other
// way round.
TEST(QorUiCmdWallRows, EveryRegisteredCommandIsInTheNewerDrawingTable)
{
  for (const QorWallCommandRow& row : QorUiCmdWall::commands()) {
    SCOPED_TRACE(row.globalName);
    const auto it = std::find_if(
        std::begin(kNewerDrawingCases), std::end(kNewerDrawingCases),
        [&](const NewerDrawingCase& c) { return std::string(c.command) == row.globalName; });
    // Has to be an ASSERT, as the next line reads through the iterator. It also ends the test at
    // the first command without a row, so several missing ones show up one run at a time.
    ASSERT_NE(it, std::end(kNewerDrawingCases));
    EXPECT_EQ(it->refuses, row.refusesNewerDrawing);
  }
}

using QorUiCmdWallTest = QorEdifexDocumentTest;

// Ties menu item numbers to command names. The item is handed straight to the group without
// building a menu, so this covers the sending and not whether the item is offered.
TEST_F(QorUiCmdWallTest, TheLineItemsOfTheWallsMenuSendTheirCommands)
{
  QorUiCmdWall group;
  group.setApplication(qorEdifexApp());
  const struct {
    const char* name;
    unsigned item;
    const char* sent;
  } cases[] = {{"modify walls", 1061, "-QorWallModify"},
               {"edit roof and floor lines", 2498, "QorWallLineEdit"},
               {"roof line", 2678, "QorRoofLine"},
               {"floor line", 2660, "QorFloorLine"},
               {"add a wall modifier", 2666, "QorWallModifierAdd"},
               {"convert a polyline to a wall modifier", 2667, "QorWallModifierConvert"},
               {"remove a wall modifier", 2668, "QorWallModifierRemove"},
               {"add a body modifier", 2654, "QorWallBody"},
               {"restore body modifiers", 2647, "QorWallBodyRestore"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(group.onContextMenuCommand(c.item));
    // The whole queued text is compared, with the newline that submits the command. Since one
    // group and one document serve the loop, what an earlier item queued must be gone by the next
    // pass for this to hold.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.sent) + "\n");
  }
}

// Follows the same path as the table above for one more item, with the full text, newline
// included, written out.
TEST_F(QorUiCmdWallTest, TheAutomaticEndcapItemOfTheWallsMenuRunsIt)
{
  QorUiCmdWall group;
  group.setApplication(qorEdifexApp());
  ASSERT_TRUE(group.onContextMenuCommand(2646));
  EXPECT_EQ(mDocument->takeQueuedText(), "QorWallAutoEndCap\n");
}

/// Whether the menu or one of its submenus holds the item.
bool holdsItem(const QorUiMenu& menu, unsigned id)
{
  // Searches depth first and stops at the first hit. An entry that opens a submenu can match by
  // its own number too; the test for a null popup comes before the recursion, so plain entries are
  // not followed.
  return std::ranges::any_of(menu.items(), [id](const QorUiMenuItem& item) {
    return item.id == id || (item.popup && holdsItem(*item.popup, id));
  });
}

// These items lead out of the wall commands to those for doors, windows, openings and assemblies.
// The menu is asked for with nothing selected, so the items must be there without a wall picked.
TEST_F(QorUiCmdWallTest, TheWallsMenuAddsWhatGoesIntoAWall)
{
  QorUiCmdWall group;
  group.setApplication(qorEdifexApp());
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbWall::desc(), {});
  ASSERT_NE(menu, nullptr);
  const struct {
    const char* name;
    unsigned item;
    const char* sent;
  } cases[] = {{"window assembly", 2670, "QorDoorWinAssemblyAdd"},
               {"door", 2671, "QorDoorAdd"},
               {"opening", 2672, "QorOpeningAdd"},
               {"window", 2673, "QorWindowAdd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An EXPECT, so that an item lacking in the menu does not hide whether its command is still
    // sent; the next check is an ASSERT because without a handled item there is no queued text
    // worth comparing.
    EXPECT_TRUE(holdsItem(*menu, c.item));
    ASSERT_TRUE(group.onContextMenuCommand(c.item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.sent) + "\n");
  }
}

// The restore item depends on what is selected, the add item does not. One wall with a modifier
// among several is enough to offer restoring, so {plain, modified} counts as true while {plain}
// and a mere line count as false.
TEST_F(QorUiCmdWallTest, RestoringBodyModifiersIsOfferedOnlyForWallsThatHaveOne)
{
  QorUiCmdWall group;
  group.setApplication(qorEdifexApp());
  // Returns the id of a new 4000 long wall with that many body modifiers. The checks inside are
  // EXPECTs because the ASSERT macros return without a value and can't be used in a function that
  // returns one.
  const auto wallWith = [&](int modifiers) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    for (int i = 0; i < modifiers; ++i)
      EXPECT_EQ(wall->addBodyModifier({}), Kymo::eOk);
    return add(std::move(wall));
  };
  const KyDbObjectId plain = wallWith(0), modified = wallWith(1);
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  const struct {
    const char* name;
    KyDbObjectIdArray selected;
    bool offered;
  } cases[] = {
      {"a wall without", {plain}, false},
      {"a wall with one", {modified}, true},
      {"one of several walls with one", {plain, modified}, true},
      {"an object that is no wall", {line}, false},
      {"nothing selected", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbWall::desc(), c.selected);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(holdsItem(*menu, 2647), c.offered);
    EXPECT_TRUE(holdsItem(*menu, 2654)) << "adding one is always offered";
  }
}

// Unlike restoring, the in-place edits need exactly one wall. The last row selects a wall with a
// body modifier and one with a wall modifier: even the endcap item, offered for any single wall
// here, has to disappear.
TEST_F(QorUiCmdWallTest, TheInPlaceEditItemsAreOfferedForOneWallThatHasWhatTheyEdit)
{
  QorUiCmdWall group;
  group.setApplication(qorEdifexApp());
  const auto wallWith = [&](bool body, bool sweep) {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    if (body)
      EXPECT_EQ(wall->addBodyModifier({}), Kymo::eOk);
    if (sweep)
      EXPECT_EQ(wall->addSweep({}), Kymo::eOk);
    return add(std::move(wall));
  };
  const KyDbObjectId plain = wallWith(false, false), bodied = wallWith(true, false),
                     swept = wallWith(false, true), modified = wallWith(false, false);
  {
    // The wall is already in the drawing and is opened again to get its modifier. The enclosing
    // block ends the write access before the menus are built, which have to look at the same wall.
    KyDbOpenGuard<QorDbWall> wall(modified, KyDbOpenMode::eForWrite);
    QorWallModifier modifier;
    modifier.length = 400;
    ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
  }
  constexpr unsigned kEndcapEdit = 2648, kBodyEdit = 2655, kSweepEdit = 2680, kModifierEdit = 2669;
  const struct {
    const char* name;
    KyDbObjectIdArray selected;
    bool endcap, body, sweep, modifier;
  } cases[] = {
      {"a plain wall: its endcap only", {plain}, true, false, false, false},
      {"a wall with a body modifier", {bodied}, true, true, false, false},
      {"a wall with a sweep", {swept}, true, false, true, false},
      {"a wall with a wall modifier", {modified}, true, false, false, true},
      {"two walls: none, though they have all", {bodied, modified}, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbWall::desc(), c.selected);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(holdsItem(*menu, kEndcapEdit), c.endcap);
    EXPECT_EQ(holdsItem(*menu, kBodyEdit), c.body);
    EXPECT_EQ(holdsItem(*menu, kSweepEdit), c.sweep);
    EXPECT_EQ(holdsItem(*menu, kModifierEdit), c.modifier);
  }
  // Sending is checked apart from offering: the last menu built above was for two walls and
  // offered none of these, yet the group still handles all four numbers.
  const struct {
    unsigned item;
    const char* sent;
  } items[] = {{kEndcapEdit, "QorWallEndcapEdit"},
               {kBodyEdit, "QorWallBodyEdit"},
               {kSweepEdit, "QorWallSweepProfileEdit"},
               {kModifierEdit, "QorWallModifierEdit"}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.sent);
    ASSERT_TRUE(group.onContextMenuCommand(item.item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(item.sent) + "\n");
  }
}

// Compares the complete flag value, so an extra flag fails as well as a lost one. The roof and
// floor line commands must have the pick-first flag and nothing else, the line edit that flag
// together with the redraw flag.
TEST_F(QorUiCmdWallTest, TheLineCommandsTakeThePickFirstSelection)
{
  // The line edit also leaves the selection and its grips as they were.
  const struct {
    const char* name;
    int flags;
  } cases[] = {{"QorRoofLine", KyEd::kUsePickSet},
               {"QorFloorLine", KyEd::kUsePickSet},
               {"QorWallLineEdit", KyEd::kUsePickSet | KyEd::kRedraw}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept in a variable so that both ends of the search, and the iterator used after it, belong
    // to the same container.
    const auto rows = QorUiCmdWall::commands();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const QorWallCommandRow& r) {
      return std::string(r.globalName) == c.name;
    });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->flags, c.flags);
  }
}

// Follows one line through three commands run from a single prompt. It goes from (0, 0) to (5000,
// 0), Convert makes a wall of it, Reverse swaps the ends, and Add is left with Enter before any
// point, so the drawing ends with one wall that starts at x = 5000.
TEST_F(QorUiCmdWallTest, TheWallPromptRunsItsCommandsAndComesBack)
{
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)));
  const std::string said =
      runCommand("QorWall", {"Convert", "all", "", "No", "Reverse", "all", "", "Add", ""});
  EXPECT_NE(said.find("1 wall added."), std::string::npos) << said;
  // Three prompts: before Convert, before Reverse, and at least one after it.
  std::size_t prompts = 0;
  // Counts occurrences by searching again one character past the last hit. The full list of
  // keywords is searched for, so a keyword added to the prompt or moved within it brings the count
  // to 0.
  for (std::size_t at = said.find(
           "Wall command [Add/Convert/Properties/Styles/Cleanup/Dimension/Interference/Reverse]");
       at != std::string::npos;
       at = said.find(
           "Wall command [Add/Convert/Properties/Styles/Cleanup/Dimension/Interference/Reverse]",
           at + 1))
    ++prompts;
  // A lower bound, because the prompt may also be shown again after Add has been left.
  EXPECT_GE(prompts, 3u) << said;
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 1u);
  KyDbOpenGuard<QorDbWall> wall(made.front(), KyDbOpenMode::eForRead);
  EXPECT_NEAR(wall->startPoint().x, 5000.0, 1e-9) << "reversed";
  EXPECT_NEAR(wall->endPoint().x, 0.0, 1e-9);
}

// Each search begins where the previous text was found, which proves the order and not just the
// presence: the dimension question, then the interference question, then the wall prompt once
// more.
TEST_F(QorUiCmdWallTest, TheWallPromptsDimensionAndInterferenceRunTheirCommands)
{
  // Each asks its first question; Enter there comes back to the wall prompt.
  const std::string said = runCommand("QorWall", {"Dimension", "", "Interference", "", ""});
  const std::size_t dimension = said.find("Select walls");
  ASSERT_NE(dimension, std::string::npos) << said;
  const std::size_t interference = said.find("Interference [Add/Remove]", dimension);
  ASSERT_NE(interference, std::string::npos) << said;
  EXPECT_NE(said.find("Wall command [", interference), std::string::npos) << said;
}

// The first empty answer ends the chain of walls, the second leaves the wall prompt. Two points
// make one wall, so anything drawn by the return to the prompt would show in the count.
TEST_F(QorUiCmdWallTest, TheWallPromptsAddDrawsWalls)
{
  const std::string said = runCommand("QorWall", {"Add", "0,0", "3000,0", "", ""});
  EXPECT_NE(said.find("Start point or ["), std::string::npos) << said;
  EXPECT_EQ(walls().size(), 1u) << said;
}

// The mode commands: the state the wall ends with, by the state it had,
// the wall selected alone after each.
struct ModeSwitchCase {
  const char* name;
  QorEditState* (*before)(); ///< null: plain grips
  const char* command;
  // A function and not its result, so the class descriptor is asked for when the test runs and not
  // while the table is being initialised.
  KyRxClass* (*after)();
};
// Returns a new object that the caller owns; the test puts it into a unique_ptr at once. Plain
// functions are used so the table can hold their addresses.
QorEditState* justifying()
{
  return new QorEditStateGripJustification;
}
QorEditState* graphing()
{
  return new QorEditStateGripGraphLinePosition;
}
// Covers the three ways into a mode: from no state, from the same state and from the other one.
// Only the second row starts in the mode it ends in, and there the state object itself must
// survive.
const ModeSwitchCase kModeSwitchCases[] = {
    {"PlainToJustification", nullptr, "QorWallEditJustification",
     &QorEditStateGripJustification::desc},
    {"JustificationStaysJustification", &justifying, "QorWallEditJustification",
     &QorEditStateGripJustification::desc},
    {"GraphLineToJustification", &graphing, "QorWallEditJustification",
     &QorEditStateGripJustification::desc},
    {"JustificationToGraphLine", &justifying, "QorWallEditGraphlinePosition",
     &QorEditStateGripGraphLinePosition::desc},
};
class QorUiCmdWallModeSwitch : public QorEdifexDocumentTest,
                               public ::testing::WithParamInterface<ModeSwitchCase> {};

TEST_P(QorUiCmdWallModeSwitch, TheWallEndsInTheModeAndAloneSelected)
{
  const ModeSwitchCase& c = GetParam();
  // A second object beside the wall, so that "selected alone" means something: a command that
  // selected the whole drawing would be caught by the comparison at the end.
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 5000, 0), KyGePoint3d(5000, 5000, 0)));
  runCommand("-QorWallAdd", {"0,0", "4000,0", ""});
  ASSERT_EQ(walls().size(), 1u);
  const KyDbObjectId id = walls().front();
  QorEditStateManager& manager = QorEditStateManager::instance();
  // The raw pointer and the class are noted before ownership passes to the manager. The pointer
  // serves for comparing identity afterwards and is not read through again, since a command that
  // changes the mode may have replaced the object.
  const QorEditState* kept = nullptr;
  const KyRxClass* keptClass = nullptr;
  if (c.before) {
    std::unique_ptr<QorEditState> state(c.before());
    kept = state.get();
    keptClass = kept->isA();
    ASSERT_EQ(manager.attach(id, std::move(state)), Kymo::eOk);
  }
  runCommand(c.command, {id.handle().text()});
  const QorEditState* now = manager.stateFor(id);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->isA(), c.after());
  // With no state to begin with, keptClass is null and can't equal a class descriptor, so the
  // identity check is skipped for that row as it is for a real change of mode.
  if (keptClass == c.after())
    EXPECT_EQ(now, kept) << "nothing new attached";
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  EXPECT_EQ(selected, std::vector<KyDbObjectId>{id});
  // The manager is a single instance shared by the tests, so the state is taken off before the
  // drawing with this wall goes away.
  manager.removeState(id);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiCmdWallModeSwitch, ::testing::ValuesIn(kModeSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
