// QorOpeningOwnEndcapStyleTest.cpp - the opening endcap style that an
// opening's anchor names, as a user meets it: the edit command on a picked
// door or window assembly (and on objects it refuses), the sheet it opens
// inside one transaction of the style's drawing, the context item kept or
// dropped, and the anchor page's list, its initial choice and what OK writes.
#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorEdifexAnchors.h"
#include "QorOpeningCommands.h"
#include "QorStyleSheetsTest.h"
#include "QorTextUtils.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiMenu.h"
#include "QorUiPpFrameDefSelect.h"
#include "QorUiPs.h"
#include "QorUiPsOpeningEndcapStyle.h"
#include "QorVerbixServices.h"

namespace {

// Steps address a control by its numeric id written as text, so the ids are converted once here.
const std::string kOwnStyleTabs = std::to_string(AFX_IDC_TAB_CONTROL);
const std::string kStyleBox = std::to_string(QorUiPpFrameDefSelect::kStyle);
const std::string kOk = std::to_string(IDOK);
const std::string kCancel = std::to_string(IDCANCEL);

/// The objects the drawing reports modified while it listens.
class ModifiedObjects : public KyDbDatabaseReactor {
public:
  // A set keeps one entry however often an object reports a change, so a test can ask only whether
  // it was modified, not how many times.
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    ids.insert(object->objectId());
  }
  std::set<KyDbObjectId> ids;
};

// Adds to the shared sheet fixture what these tests need: window assemblies anchored in a wall,
// and the style box read back from a textual dump of the open sheet.
class QorOpeningOwnEndcapStyleTest : public QorStyleSheetsTest {
protected:
  // Leaving `own` out passes a null id, which gives an assembly whose anchor names no style. The
  // assembly and its anchor are handed over by move, so defaults have to be set before the last
  // statement; afterwards only the returned id refers to the object.
  KyDbObjectId assemblyIn(KyDbObjectId wall, double along, KyDbObjectId own = {})
  {
    auto assembly = std::make_unique<QorDbWindowAssembly>();
    assembly->setDatabaseDefaults(drawing());
    return anchoredIn(std::move(assembly), std::make_unique<QorDbAnchorWindowAssemblyToWall>(),
                      wall, along, own);
  }
  // The answer given to a command that asks for an object: "#" followed by the text of its handle.
  static std::string picked(KyDbObjectId id) { return "#" + id.handle().text(); }
  /// The objects' property sheet on its opening endcap page, through the steps.
  INT_PTR runOnPage(const KyDbObjectIdArray& ids, std::deque<Step> steps)
  {
    // Put in front of the caller's steps, because they address controls of this page. The deque is
    // taken by value, so a table of cases can pass its steps without having them changed.
    steps.push_front(act({"select", kOwnStyleTabs, "Opening Endcaps"}));
    return runObjectSheet(ids, std::move(steps));
  }
  /// The entries of the page's style box as a dump of the open sheet shows
  /// them, the selected one marked with a leading '>'.
  static std::vector<std::string> styleEntries(const std::string& dump,
                                               const std::set<std::string>& names)
  {
    // The dump's order is kept, so comparing the result also checks how the box is sorted. Entries
    // are filtered by their text alone, so `names` has to list each entry a test wants to see or
    // to rule out.
    std::vector<std::string> entries;
    // Group 1 is the text between the quotes and group 2 takes part only for a selected item:
    // `item 2 "Jambs" selected` becomes ">Jambs", while `item 1 "Frames"` stays "Frames".
    static const std::regex item(R"re(item \d+ "([^"]*)"( selected)?)re");
    for (std::sregex_iterator it(dump.begin(), dump.end(), item), end; it != end; ++it)
      if (names.contains((*it)[1].str()))
        entries.push_back(((*it)[2].matched ? ">" : "") + (*it)[1].str());
    return entries;
  }
  /// What the page shows for the objects when the sheet opens.
  std::vector<std::string> shownFor(const KyDbObjectIdArray& ids,
                                    const std::set<std::string>& names)
  {
    // Filled by the look step while the sheet is still up, then read after Cancel has closed it.
    // If that step is not reached the dump stays empty, and so does the returned list. EXPECT is
    // used because a function that returns a value cannot hold a fatal ASSERT.
    std::string dump;
    EXPECT_EQ(runOnPage(ids, {look([&] { dump = KyWinDriver::instance().dump(); }),
                              act({"click", kCancel})}),
              IDCANCEL);
    return styleEntries(dump, names);
  }
};

TEST_F(QorOpeningOwnEndcapStyleTest, TheDrawingsStylesGoToTheGroupThatTakesThem)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  // The manager is given the address of this local group, so the group is removed again before it
  // goes out of scope.
  QorDictTakingGroup taking(QorDictOpeningEndcapStyle::desc());
  manager->addGroup(&taking);
  const std::string said = runCommand("QorOpeningEndcapStyle", {});
  manager->removeGroup(&taking);
  // Comparing whole vectors demands exactly one offer, of exactly this class; a second offer would
  // fail as well.
  EXPECT_EQ(taking.offered, std::vector<const KyRxClass*>{QorDictOpeningEndcapStyle::desc()})
      << said;
}

TEST_F(QorOpeningOwnEndcapStyleTest, ADrawingOfANewerReleaseIsRefusedByBothCommands)
{
  const KyDbObjectId jambs = record<QorDictOpeningEndcapStyle>("Jambs");
  const KyDbObjectId door = doorIn(addWall(wallStyle("Cavity")), 1000, jambs);
  // Marked only after the door and its style exist, so the edit command is given a door that does
  // name a style and a refusal cannot come from a missing one.
  markNewer();
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  QorDictTakingGroup taking(QorDictOpeningEndcapStyle::desc());
  manager->addGroup(&taking);
  // Runs through the command table itself, so a row added there is tested too.
  for (const QorOpeningCommandRow& row : QorUiCmdOpeningEndcapStyle::commands()) {
    SCOPED_TRACE(row.globalName);
    // No window shows: the driver has nothing scripted.
    const std::string said = runCommand(row.globalName, {picked(door)});
    // The message is searched for without its first character. The next check wants no "asked:" in
    // the output, even though an answer was supplied.
    EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  }
  manager->removeGroup(&taking);
  // Checked after the loop, so it covers each command that ran: the group able to take the styles
  // was offered nothing.
  EXPECT_TRUE(taking.offered.empty());
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
}

TEST_F(QorOpeningOwnEndcapStyleTest, TheGroupEditsOneOpeningEndcapStyleAndSaysWhetherItChanged)
{
  QorUiCmd* styles = group<QorUiCmdOpeningEndcapStyle>();
  ASSERT_NE(styles, nullptr);
  const KyDbObjectId jambs = record<QorDictOpeningEndcapStyle>("Jambs");
  const struct {
    const char* name;
    const KyRxClass* cls;
    KyDbObjectIdArray ids;
    // Otherwise the id of the button that closes the sheet.
    int closing; // 0: no sheet is expected
    bool taken, modified;
  } cases[] = {
      {"OK on one style", QorDictOpeningEndcapStyle::desc(), {jambs}, IDOK, true, true},
      {"Cancel on one style", QorDictOpeningEndcapStyle::desc(), {jambs}, IDCANCEL, true, false},
      {"no style", QorDictOpeningEndcapStyle::desc(), {}, 0, false, true},
      {"another kind of style", QorDictWallStyle::desc(), {jambs}, 0, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops whatever an earlier case left scripted, so the check at the end of the loop sees this
    // case's steps only.
    KyWinDriver::instance().reset();
    if (c.closing)
      KyWinScript().window("Opening Endcap Style Properties - Jambs").click(c.closing);
    // Starts as true so that Cancel has to clear it. Where the group declines the call, the table
    // expects true, meaning the flag was not cleared.
    bool modified = true;
    EXPECT_EQ(styles->editObjects(c.cls, c.ids, nullptr, &modified), c.taken);
    EXPECT_EQ(modified, c.modified);
    // A step still waiting means the scripted window did not appear. With `closing` 0 nothing is
    // scripted, so there is nothing left to wait.
    EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the sheet never opened";
  }
  KyWinDriver::instance().reset();
}

TEST_F(QorOpeningOwnEndcapStyleTest, TheEditCommandTakesDoorsAndWindowAssembliesOnly)
{
  const KyDbObjectId jambs = record<QorDictOpeningEndcapStyle>("Jambs");
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  const struct {
    const char* name;
    KyDbObjectId picked;
    bool sheetShown;
  } cases[] = {{"a door naming a style", doorIn(wall, 1000, jambs), true},
               {"a window assembly naming a style", assemblyIn(wall, 6000, jambs), true},
               {"a wall is refused", wall, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinDriver::instance().reset();
    // Scripted for the wall as well, where the steps have to remain unused: a waiting step is the
    // sign that no sheet opened.
    KyWinScript().window("Opening Endcap Style Properties - Jambs").click(IDCANCEL);
    const std::string said = runCommand("QorOpeningEndcapStyleEdit", {picked(c.picked)});
    EXPECT_EQ(KyWinDriver::instance().next().has_value(), !c.sheetShown) << said;
    // The wall has to be turned down for another reason than lacking a style, so this message is
    // unwanted in its case too.
    EXPECT_EQ(said.find("names no opening endcap style"), std::string::npos) << said;
  }
  // The refused wall leaves its steps waiting; they are cleared before another test runs.
  KyWinDriver::instance().reset();
}

// Counts open transactions while the sheet shows, once opened directly and once through the
// command, and expects the command to add exactly one. Comparing the two leaves room for
// transactions the sheet itself may hold: if it shows 1 alone, the command has to show 2.
TEST_F(QorOpeningOwnEndcapStyleTest, TheCommandHoldsTheSheetInATransactionOfItsOwnOkOrCancel)
{
  const KyDbObjectId jambs = record<QorDictOpeningEndcapStyle>("Jambs");
  const KyDbObjectId door = doorIn(addWall(wallStyle("Cavity")), 1000, jambs);
  KyDbTransactionManager* transactions = drawing()->transactionManager();
  const int before = transactions->numActiveTransactions();
  // Transactions open while the sheet shows: by itself, then from the command.
  const auto whileShown = [&](const std::string& closing, const std::function<void()>& run) {
    // Stays -1 if the sheet does not show. If that happened in both runs, the comparison would be
    // -1 against 0 and still fail, so the test cannot pass without a sheet.
    int during = -1;
    drive({act({"window", "Opening Endcap Style Properties - Jambs"}),
           look([&] { during = transactions->numActiveTransactions(); }), act({"click", closing})},
          [&] {
            run();
            // The driver wants the result of a modal run; the commands return text instead, so a
            // fixed 0 is given and not looked at.
            return INT_PTR(0);
          });
    EXPECT_EQ(transactions->numActiveTransactions(), before) << "a transaction was left open";
    return during;
  };
  for (const std::string& closing : {kCancel, kOk}) {
    SCOPED_TRACE(closing == kOk ? "OK" : "Cancel");
    const int alone = whileShown(closing, [&] {
      QorUiPsOpeningEndcapStyle sheet(nullptr, {jambs});
      sheet.DoModal();
    });
    const int fromCommand =
        whileShown(closing, [&] { runCommand("QorOpeningEndcapStyleEdit", {picked(door)}); });
    EXPECT_EQ(fromCommand, alone + 1);
  }
}

TEST_F(QorOpeningOwnEndcapStyleTest, OnlyTheEditItemGoesAndOnlyWhereNoStyleIsNamed)
{
  const KyDbObjectId jambs = record<QorDictOpeningEndcapStyle>("Jambs");
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  // Added to the drawing without an anchor, so there is nothing on it that could name a style.
  auto freeDoor = std::make_unique<QorDbDoor>();
  freeDoor->setDatabaseDefaults(drawing());
  const struct {
    const char* name;
    KyDbObjectIdArray ids;
    bool dropped;
  } cases[] = {
      {"a window assembly naming a style keeps it", {assemblyIn(wall, 1000, jambs)}, false},
      {"a window assembly naming none drops it", {assemblyIn(wall, 4000)}, true},
      {"a door outside any wall drops it", {add(std::move(freeDoor))}, true},
      {"no selection keeps it", {}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, since pruning changes it. The edit item stands between two others,
    // so the test shows that its neighbours stay and keep their order.
    QorUiMenu menu;
    menu.append({"Door Properties...", 2501});
    menu.append({"Edit Opening Endcap Style...", kQorOpeningEndcapStyleEditItem});
    menu.append({"Edit Door Style...", 2503});
    EXPECT_EQ(qorPruneOpeningEndcapStyleMenuItem(&menu, c.ids), c.dropped);
    std::vector<unsigned> left;
    for (const QorUiMenuItem& item : menu.items())
      left.push_back(item.id);
    const std::vector<unsigned> kept =
        c.dropped ? std::vector<unsigned>{2501, 2503}
                  : std::vector<unsigned>{2501, kQorOpeningEndcapStyleEditItem, 2503};
    EXPECT_EQ(left, kept);
  }
  // This door names no style, which would otherwise drop the item; without a menu the answer has
  // to be false.
  EXPECT_FALSE(qorPruneOpeningEndcapStyleMenuItem(nullptr, {doorIn(wall, 7000)}));
}

TEST_F(QorOpeningOwnEndcapStyleTest, ThePageOpensOnTheStyleTheObjectsShare)
{
  // Made before Frames but expected after it in the lists below, so an order of creation would
  // fail.
  const KyDbObjectId jambs = record<QorDictOpeningEndcapStyle>("Jambs");
  const KyDbObjectId frames = record<QorDictOpeningEndcapStyle>("Frames");
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  const struct {
    const char* name;
    KyDbObjectIdArray ids;
    std::vector<std::string> shown;
  } cases[] = {{"a door naming no style", {doorIn(wall, 1000)}, {">*NONE*", "Frames", "Jambs"}},
               {"a door naming Jambs", {doorIn(wall, 2000, jambs)}, {"*NONE*", "Frames", ">Jambs"}},
               {"two doors naming Frames",
                {doorIn(wall, 3000, frames), doorIn(wall, 4000, frames)},
                {"*NONE*", ">Frames", "Jambs"}},
               {"a window assembly naming Frames",
                {assemblyIn(wall, 5000, frames)},
                {"*NONE*", ">Frames", "Jambs"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects "*VARIES*"; it is among the names so that its appearance would add an entry
    // and fail the comparison.
    EXPECT_EQ(shownFor(c.ids, {"*NONE*", "Frames", "Jambs", "*VARIES*"}), c.shown);
  }
}

TEST_F(QorOpeningOwnEndcapStyleTest, ThePageListsTheStylesByNameWhateverTheirCase)
{
  // The three names tell the possible orders apart. Comparing bytes would put "Frames" first,
  // since capitals sort before small letters, and order of creation would put "jambs" first; only
  // an order that ignores case gives architrave, Frames, jambs.
  record<QorDictOpeningEndcapStyle>("jambs");
  record<QorDictOpeningEndcapStyle>("Frames");
  record<QorDictOpeningEndcapStyle>("architrave");
  const KyDbObjectId door = doorIn(addWall(wallStyle("Cavity")), 1000);
  EXPECT_EQ(shownFor({door}, {"*NONE*", "jambs", "Frames", "architrave"}),
            (std::vector<std::string>{">*NONE*", "architrave", "Frames", "jambs"}));
}

// Looks at both the style named afterwards and whether the door was reported modified. The first
// two cases end on the same style, so only the report can show a needless write.
TEST_F(QorOpeningOwnEndcapStyleTest, OkChangesTheDoorOnlyWhenAnotherStyleIsChosen)
{
  const KyDbObjectId jambs = record<QorDictOpeningEndcapStyle>("Jambs");
  const KyDbObjectId frames = record<QorDictOpeningEndcapStyle>("Frames");
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  const struct {
    const char* name;
    std::deque<Step> steps;
    KyDbObjectId after;
    bool modified;
  } cases[] = {{"OK as it opened", {act({"click", kOk})}, jambs, false},
               {"its own style chosen again",
                {act({"select", kStyleBox, "Jambs"}), act({"click", kOk})},
                jambs,
                false},
               {"another style chosen",
                {act({"select", kStyleBox, "Frames"}), act({"click", kOk})},
                frames,
                true}};
  // The drawing's first applied sheet also writes what other pages set up
  // once; the page's own writes are looked at after it.
  EXPECT_EQ(runOnPage({doorIn(wall, 1000, jambs)}, {act({"click", kOk})}), IDOK);
  // The door of the first sheet stands at 1000; adding before use puts the cases at 2000, 3000 and
  // 4000.
  double along = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId door = doorIn(wall, along += 1000, jambs);
    ModifiedObjects modified;
    // Listens only once the door exists, so making and anchoring it is not counted as a change by
    // the sheet. It is removed right after the sheet closes, because the drawing holds the address
    // of a local.
    drawing()->addReactor(&modified);
    EXPECT_EQ(runOnPage({door}, c.steps), IDOK);
    drawing()->removeReactor(&modified);
    EXPECT_EQ(ownStyleOf(door), c.after);
    // Asks about the door alone; other objects the sheet may have modified do not affect the
    // result.
    EXPECT_EQ(modified.ids.contains(door), c.modified);
  }
}

} // namespace
