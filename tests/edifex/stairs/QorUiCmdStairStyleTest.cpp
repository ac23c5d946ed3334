// QorUiCmdStairStyleTest.cpp - the stair style and winder style command
// groups: the six hard-wired stair styles with their stringers, added once
// and said in table order; the groups' edit-one-style answers and context
// menu; and the commands refusing a drawing of a newer release.
#include <algorithm>
#include <utility>

#include "KyApDocManager.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinDriver.h"
#include "QorDbStairStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiCmd.h"
#include "QorUiCmdStairStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorVerbixServices.h"

namespace {

// The names stand in the order the Hardwire answer reports them.
// HardwiringTwiceAddsEachStyleOnceAndSaysSoTheSecondTime walks this array while searching forward
// through the output, so reordering it breaks that test even when the same styles are added.
constexpr const char* kHardwiredNames[] = {"Wood1",  "Wood2",    "Steel1",
                                           "Steel2", "Concrete", "Cantilever"};

class QorUiCmdStairStyleTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The window driver is a single shared instance, so it is reset on both sides of a test to
    // keep scripted answers and failures from reaching the next one.
    KyWinDriver::instance().reset();
    // Turns a driver failure into a failure of the running test. Tests that expect no dialog rely
    // on this, since they script no answer for one.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // Gives a default id when the dictionary is not valid or the lookup yields no id, so callers can
  // compare with KyDbObjectId() to test for absence.
  KyDbObjectId styleId(const char* name) const
  {
    QorDictStairStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  // Sorted, so that a comparison with a literal list does not depend on the order in which the
  // dictionary returns its names.
  std::vector<std::string> styleNames() const
  {
    QorDictStairStyle styles(drawing());
    std::vector<std::string> names;
    if (styles.isValid(false))
      styles.getNames(names);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Finds the first registered command group of the wanted type by dynamic_cast, or null if there
  // is none. The application keeps ownership, so the pointer must not be deleted.
  template <class Group> Group* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (auto* found = dynamic_cast<Group*>(each.get()))
        return found;
    return nullptr;
  }
};

/// A stringer as a hard-wired style has it.
struct HardwiredStringerCase {
  int type, anchor;
  // The waist and total values are each checked against both the A and the B thickness of a
  // stringer, so a single number stands for both.
  double width, waist, offset, total;
};
struct HardwiredStyleCase {
  const char* name;
  const char* description;
  bool openRisers;
  double nosing;
  std::vector<HardwiredStringerCase> stringers;
};

TEST_F(QorUiCmdStairStyleTest, EachHardwiredStyleHasItsDescriptionRisersNosingAndStringers)
{
  // Defaults are read from freshly built objects instead of being written as numbers. A row that
  // uses them states that the hard-wired style leaves that value at the library's default; only
  // Wood1 sets its own nosing, 2.0.
  const double libraryNosing = QorStairStyleData().nosingLength;
  const QorStairStringer plain;
  const double noOffset = plain.offset(), noTotal = plain.totalThicknessA();
  const HardwiredStyleCase cases[] = {
      {"Wood1", "Wood (Saddle)", true, 2.0, {{1, 1, 5, 7, 2, noTotal}, {1, 2, 5, 7, 2, noTotal}}},
      {"Wood2",
       "Wood (Housed)",
       true,
       libraryNosing,
       {{2, 1, 5, 7, noOffset, 12}, {2, 2, 5, 7, noOffset, 12}}},
      {"Steel1",
       "Steel Pan",
       true,
       libraryNosing,
       {{1, 1, 5, 6, noOffset, noTotal}, {1, 2, 5, 6, noOffset, noTotal}}},
      {"Steel2",
       "Steel",
       false,
       libraryNosing,
       {{1, 1, 5, 6, noOffset, noTotal}, {1, 2, 5, 6, noOffset, noTotal}}},
      {"Concrete", "Concrete Slab", false, libraryNosing, {{3, 4, 1, 7, noOffset, noTotal}}},
      {"Cantilever", "Double Cantilever", false, libraryNosing, {{1, 3, 10, 8, noOffset, noTotal}}},
  };
  runCommand("QorStair", {"Hardwire", ""});
  for (const HardwiredStyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbStairStyle> style(styleId(c.name), KyDbOpenMode::eForRead);
    // The rest of the loop body dereferences the style, so a missing one has to end the test here.
    ASSERT_TRUE(style);
    EXPECT_EQ(style->description(), c.description);
    EXPECT_EQ((style->flags() & QorDbStairStyle::kOpenRisers) != 0, c.openRisers);
    EXPECT_DOUBLE_EQ(style->nosingLength(), c.nosing);
    // The counts must agree before the loop, because it runs to the style's count but also indexes
    // the expected list with the same number.
    ASSERT_EQ(style->stringerCount(), int(c.stringers.size()));
    for (int i = 0; i < style->stringerCount(); ++i) {
      // The style is open for reading only; as_const makes this a call on a const object.
      const QorStairStringer* s = std::as_const(*style).stringer(i);
      const HardwiredStringerCase& want = c.stringers[std::size_t(i)];
      EXPECT_EQ(s->type(), want.type) << i;
      EXPECT_EQ(s->anchorType(), want.anchor) << i;
      EXPECT_DOUBLE_EQ(s->width(), want.width) << i;
      EXPECT_DOUBLE_EQ(s->waistThicknessA(), want.waist) << i;
      EXPECT_DOUBLE_EQ(s->waistThicknessB(), want.waist) << i;
      EXPECT_DOUBLE_EQ(s->offset(), want.offset) << i;
      EXPECT_DOUBLE_EQ(s->totalThicknessA(), want.total) << i;
      EXPECT_DOUBLE_EQ(s->totalThicknessB(), want.total) << i;
    }
  }
}

TEST_F(QorUiCmdStairStyleTest, HardwiringTwiceAddsEachStyleOnceAndSaysSoTheSecondTime)
{
  const std::string first = runCommand("QorStair", {"Hardwire", ""});
  const std::string second = runCommand("QorStair", {"Hardwire", ""});
  std::size_t firstAt = 0, secondAt = 0;
  for (const char* name : kHardwiredNames) {
    SCOPED_TRACE(name);
    const std::string added = "Hardwired stair style \"" + std::string(name) + "\".";
    const std::string there = "stair style \"" + std::string(name) + "\" already there.";
    // Said in the table's order.
    firstAt = first.find(added, firstAt);
    EXPECT_NE(firstAt, std::string::npos) << first;
    secondAt = second.find(there, secondAt);
    EXPECT_NE(secondAt, std::string::npos) << second;
    // Searched from the start of the output, not from the running position, so an added message
    // anywhere in the second run fails.
    EXPECT_EQ(second.find(added), std::string::npos) << second;
  }
  // Seven names: the six hard-wired ones and Standard. A second run that added duplicates under
  // other names would lengthen this list.
  EXPECT_EQ(styleNames(), (std::vector<std::string>{"Cantilever", "Concrete", "Standard", "Steel1",
                                                    "Steel2", "Wood1", "Wood2"}));
}

TEST_F(QorUiCmdStairStyleTest, AStyleOfAHardwiredNameIsSaidAndKeptAndTheOthersAreAdded)
{
  {
    // The drawing gets its own Steel1 first, a plain new record without stringers. The inner block
    // ends the dictionary object's life before the command runs.
    QorDictStairStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.setAt("Steel1", styles.createRecord()), Kymo::eOk);
  }
  const KyDbObjectId before = styleId("Steel1");
  const std::string said = runCommand("QorStair", {"Hardwire", ""});
  // Wood2, Steel1 and Steel2 are neighbours in the table, so their positions show that the refusal
  // is said in Steel1's own place. If Wood2 were missing, its npos would be the largest value and
  // the first comparison would fail.
  const std::size_t wood2 = said.find("Hardwired stair style \"Wood2\".");
  const std::size_t steel1 = said.find("stair style \"Steel1\" already there.");
  const std::size_t steel2 = said.find("Hardwired stair style \"Steel2\".");
  ASSERT_NE(steel1, std::string::npos) << said;
  EXPECT_LT(wood2, steel1) << said;
  EXPECT_LT(steel1, steel2) << said;
  EXPECT_EQ(said.find("Hardwired stair style \"Steel1\""), std::string::npos) << said;
  // The same id shows the record was not replaced; the stringer count of 0 below shows it was not
  // refilled, as a hard-wired Steel1 would have two.
  EXPECT_EQ(styleId("Steel1"), before);
  KyDbOpenGuard<QorDbStairStyle> kept(before, KyDbOpenMode::eForRead);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->stringerCount(), 0) << "the drawing's own style is left as it was";
  // Standard, the drawing's own Steel1 and the five styles added around it make seven.
  EXPECT_EQ(styleNames().size(), 7u);
}

TEST_F(QorUiCmdStairStyleTest, HardwireIsTakenWhenTypedButNotListed)
{
  const std::string said = runCommand("QorStair", {""});
  EXPECT_EQ(said.find("Hardwire"), std::string::npos) << said;
}

TEST_F(QorUiCmdStairStyleTest, ADrawingOfANewerReleaseIsLeftAloneByTheStyleCommands)
{
  // Has to come before the commands, which are expected to refuse because of this mark.
  markNewer();
  for (const char* name : {"QorStairStyle", "QorStairStyleEdit", "QorStairWinderStyle"}) {
    SCOPED_TRACE(name);
    const std::string said = runCommand(name, {});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  }
  const std::string said = runCommand("QorStair", {"Hardwire", ""});
  // A default id means that Wood1 was not added, whatever the command said.
  EXPECT_EQ(styleId("Wood1"), KyDbObjectId()) << said;
}

// Each group takes the editing of exactly one style of its own dictionary.
TEST_F(QorUiCmdStairStyleTest, EachGroupEditsOnlyOneStyleOfItsOwnDictionary)
{
  QorUiCmd* styles = group<QorUiCmdStairStyle>();
  QorUiCmd* winders = group<QorUiCmdStairWinderStyle>();
  ASSERT_NE(styles, nullptr);
  ASSERT_NE(winders, nullptr);
  const struct {
    const char* name;
    QorUiCmd* group;
    const KyRxClass* own;
    const KyRxClass* other;
  } cases[] = {
      {"stair styles", styles, QorDictStairStyle::desc(), QorDictStairWinderStyle::desc()},
      {"winder styles", winders, QorDictStairWinderStyle::desc(), QorDictStairStyle::desc()}};
  QorDictStairStyle dictionary(drawing());
  ASSERT_TRUE(dictionary.isValid(false));
  // This is a stair style in both rows of the table. The winder group is therefore only offered it
  // under the wrong class or in a wrong number, never as a single style of its own.
  const KyDbObjectId one = dictionary.getStandardRecordId();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const KyRxClass*> classes;
    c.group->getApplicableClasses(classes);
    EXPECT_EQ(classes, std::vector<const KyRxClass*>{c.own});
    // Starts as true so that the check after the three refusals can tell whether a refusing group
    // wrote to it.
    bool handled = true;
    EXPECT_FALSE(c.group->editObjects(c.other, {one}, nullptr, &handled));
    EXPECT_FALSE(c.group->editObjects(c.own, {one, one}, nullptr, &handled));
    EXPECT_FALSE(c.group->editObjects(c.own, {}, nullptr, &handled));
    EXPECT_TRUE(handled) << "left alone";
  }
  // One stair style: its sheet, cancelled.
  KyWinScript().window("Stair Style Properties - Standard").click(IDCANCEL);
  bool handled = true;
  // The two results differ: the return value says the group took the edit, while handled turns
  // false because the sheet was cancelled.
  EXPECT_TRUE(styles->editObjects(QorDictStairStyle::desc(), {one}, nullptr, &handled));
  EXPECT_FALSE(handled) << "cancelled";
}

TEST_F(QorUiCmdStairStyleTest, ContextMenuItem1056RunsTheStyleEditorAndNoOtherItemIsTheGroups)
{
  QorUiCmd* styles = group<QorUiCmdStairStyle>();
  QorUiCmd* winders = group<QorUiCmdStairWinderStyle>();
  ASSERT_NE(styles, nullptr);
  EXPECT_FALSE(styles->onContextMenuCommand(1055));
  EXPECT_FALSE(styles->onContextMenuCommand(0));
  EXPECT_FALSE(winders->onContextMenuCommand(1056)) << "the winder group has no menu of its own";
  EXPECT_EQ(winders->getContextMenu(QorDbStairWinderStyle::desc(), {}), nullptr);
  EXPECT_TRUE(styles->onContextMenuCommand(1056));
}

TEST_F(QorUiCmdStairStyleTest, ContextMenuItem1056QueuesTheStyleEditorsCommand)
{
  QorUiCmd* styles = group<QorUiCmdStairStyle>();
  ASSERT_NE(styles, nullptr);
  KyApDocument* doc = kyDocManagerPtr()->curDocument();
  ASSERT_NE(doc, nullptr);
  // Empties the queue first, so that the text read below can only come from the menu item.
  while (doc->hasQueuedText())
    doc->takeQueuedText();
  ASSERT_TRUE(styles->onContextMenuCommand(1056));
  ASSERT_TRUE(doc->hasQueuedText());
  // The item queues the command as text and does not run it directly. The trailing newline is part
  // of that text, and nothing else may follow it.
  EXPECT_EQ(doc->takeQueuedText(), "QorStairStyle\n");
  EXPECT_FALSE(doc->hasQueuedText());
}

/// A group that takes every dictionary edit of its class offered to it
/// (the stair style dictionary's unless told otherwise).
class TakingGroup : public QorUiCmd {
public:
  explicit TakingGroup(const KyRxClass* cls = QorDictStairStyle::desc()) : mClass(cls) {}
  // Returning true claims the edit. Each offer is counted and the dictionary's class noted, with
  // null recorded for a null dictionary; the bool argument is left unwritten.
  bool editDictionary(QorDict* dictionary, CWnd*, bool*) override
  {
    ++offered;
    offeredClass = dictionary ? dictionary->isA() : nullptr;
    return true;
  }
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override
  {
    classes.push_back(mClass);
  }
  int offered = 0;
  const KyRxClass* offeredClass = nullptr;

private:
  const KyRxClass* mClass;
};

TEST_F(QorUiCmdStairStyleTest, AGroupTakingTheDictionaryLeavesNoSecondEditor)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  TakingGroup taking;
  // The manager outlives this test and is given the address of a local object, so the group must
  // be removed again before the function ends.
  manager->addGroup(&taking);
  // Strict driving: an editor opening now would fail the test unanswered.
  const std::string said = runCommand("QorStairStyle", {});
  manager->removeGroup(&taking);
  // Exactly one offer: the command neither skips the group nor asks it twice.
  EXPECT_EQ(taking.offered, 1) << said;
}

TEST_F(QorUiCmdStairStyleTest, WithoutAGroupTakingItTheStyleCommandOpensTheEditor)
{
  // Cancelling the scripted dictionary editor lets the command finish; the script must be in place
  // before the command runs.
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  runCommand("QorStairStyle", {});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
}

TEST_F(QorUiCmdStairStyleTest, TheWinderStyleCommandHandsItsDictionaryToTheGroupThatEditsIt)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  // Built for the winder dictionary's class instead of the default, since the class a group lists
  // is what ties it to a dictionary.
  TakingGroup winders(QorDictStairWinderStyle::desc());
  manager->addGroup(&winders);
  const std::string said = runCommand("QorStairWinderStyle", {});
  manager->removeGroup(&winders);
  EXPECT_EQ(winders.offered, 1) << said;
  // The count alone would also pass if the stair style dictionary were handed over, so the class
  // of what arrived is checked as well.
  EXPECT_EQ(winders.offeredClass, QorDictStairWinderStyle::desc());
}

TEST_F(QorUiCmdStairStyleTest, WithoutAGroupForWinderStylesTheWinderStyleCommandShowsNothing)
{
  // Strict driving: any dialog opening now would fail the test unanswered.
  runCommand("QorStairWinderStyle", {});
  // The application's own winder group lists this dictionary class too, yet the command is
  // expected to open no dialog when no further group takes the dictionary.
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
}

} // namespace
