// QorRailingStyleEditorTest.cpp - the railing style editor and its commands as
// a user meets them: the commands' names and flags, the editor opened on the
// style of a railing picked or selected first, the sample railing of the
// selected style, the editor's own registry section, one style edited from
// the command manager, a group that takes the dictionary itself, the railing
// command's style option, and New, Edit and ? at the command line.
#include <deque>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyEdSelection.h"
#include "KyWinDriver.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexStyles.h"
#include "QorPanelsApp.h"
#include "QorRailingDialogsTest.h"
#include "QorRegDefs.h"
#include "QorStreamKymo.h"
#include "QorTestDxf.h"
#include "QorUiCmdRailingStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPpRailingStylePages.h"
#include "QorVerbixServices.h"

namespace {

using Rails = QorUiPpRailingStyleHDims::Rails;

/// What a viewer was handed: each railing's style and guardrail height.
class RailingViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // An entity that is not a railing still gets an entry, with a null style id and a height of 0.0,
  // so anything unexpected in the sample raises the count the test checks.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    const auto* railing = QorDbRailing::cast(entity);
    drawn.push_back({railing ? railing->styleId() : KyDbObjectId(),
                     railing ? railing->guardrailHeight() : 0.0});
  }
  // Records nothing, so loose lines never add to drawn and its size counts entities alone.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  struct Drawn {
    KyDbObjectId style;
    double guardrailHeight;
  };
  std::vector<Drawn> drawn;
};

/// The editor, its viewer drawn as it opens with each row selected in turn.
class WatchedRailingStyleDict : public QorUiDlgRailingStyleDict {
public:
  using QorUiDlgRailingStyleDict::QorUiDlgRailingStyleDict;
  // The base call comes first because it sets up the rows that the loop then selects. The loop
  // runs up to and including records().count(), which makes drawn[row] match the record index and
  // drawn.back() the empty row: two records give rows 0, 1 and 2, and so three entries.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgRailingStyleDict::OnInitDialog();
    // One row per record and the empty row last.
    for (int row = 0; row <= records().count(); ++row) {
      selectRow(row);
      // A new viewer for each row keeps one row's entities out of the next row's list; an empty
      // list is then proof that nothing was drawn.
      RailingViewer viewer(dictionary()->database());
      drawInViewer(&viewer);
      drawn.push_back(viewer.drawn);
    }
    return result;
  }
  std::vector<std::vector<RailingViewer::Drawn>> drawn;
};

/// A group that takes every railing style dictionary offered to it.
class TakingGroup : public QorUiCmd {
public:
  // Answers true whatever it is given, which claims the dictionary for this group. Of the
  // dictionary it keeps just the class descriptor, which the test can still compare once the
  // command is over.
  bool editDictionary(QorDict* dictionary, CWnd*, bool*) override
  {
    ++offered;
    offeredClass = dictionary ? dictionary->isA() : nullptr;
    return true;
  }
  // Adds to the caller's list without clearing it, so classes already collected there stay.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override
  {
    classes.push_back(QorDictRailingStyle::desc());
  }
  int offered = 0;
  const KyRxClass* offeredClass = nullptr;
};

// Shared helpers of the tests below. Styles are added and looked up by name in the test's own
// drawing, railings are read back by id, and user input comes in two ways: answers passed to
// runCommand for the prompts, and steps queued with KyWinScript for the windows. The window steps
// have to be queued before the call that opens the window, since a modal window does not return
// until it is closed.
class QorRailingStyleEditorTest : public QorRailingDialogsTest {
protected:
  static std::string sheetTitle(const std::string& style)
  {
    return "Railing Style Properties - " + style;
  }
  /// A new railing style, its guardrail at `guardrailHeight`.
  KyDbObjectId addStyle(const char* name, double guardrailHeight = 1000.0)
  {
    QorDictRailingStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbRailingStyle>();
    QorRailingRailLocation guardrail = style->railLocation(0);
    // The location is a copy, so the new height reaches the style through setRailLocation below
    // and not by this assignment. The other values of the location keep their defaults.
    guardrail.height = guardrailHeight;
    EXPECT_EQ(style->setRailLocation(0, guardrail), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  // Gives a default-constructed id when the drawing has no railing style dictionary. The lookup
  // passes true to isValid, the form that is false on a drawing without the dictionary, where the
  // false form used by addStyle succeeds.
  KyDbObjectId styleId(const char* name) const
  {
    QorDictRailingStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(true))
      styles.getAt(name, id);
    return id;
  }
  // A railing that cannot be opened reads as -1.0, which matches no expected height, so the
  // comparison fails without a null pointer being read.
  double guardrailOf(KyDbObjectId railing) const
  {
    KyDbOpenGuard<QorDbRailing> open(railing, KyDbOpenMode::eForRead);
    return open ? open->guardrailHeight() : -1.0;
  }
  /// The entity as the pick-first selection.
  static void selectFirst(KyDbObjectId id)
  {
    ads_name set, entity;
    // The first call starts an empty set and the second adds the entity to that same set. The set
    // is freed once it has been made the pick-first selection; clearing that selection again is
    // left to the caller.
    kyedSSAdd(nullptr, nullptr, set);
    kydbGetAdsName(entity, id);
    kyedSSAdd(entity, set, set);
    kyedSSSetFirst(set, set);
    kyedSSFree(set);
  }
  /// Whether the user's scripted steps were all taken.
  static bool scriptUsedUp() { return !KyWinDriver::instance().next().has_value(); }
};

TEST_F(QorRailingStyleEditorTest, TheCommandsGoByTheirNamesAndOnlyEditTakesThePickFirstSet)
{
  const struct {
    const char* global;
    const char* local;
    int flags;
  } commands[] = {
      {"QorRailingStyle", "QORRAILINGSTYLE", KyEd::kModal},
      {"QorRailingStyleEdit", "QORRAILINGSTYLEEDIT", KyEd::kUsePickSet},
      {"-QorRailingStyle", "-QORRAILINGSTYLE", KyEd::kModal},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.global);
    const KyEdCommand* found = command(c.global);
    // A missing command has to end the test here, because the next two checks read through the
    // pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->localName, c.local);
    // Compared as a whole value, so an extra flag fails just as a missing one does.
    EXPECT_EQ(found->flags, c.flags);
  }
}

TEST_F(QorRailingStyleEditorTest, EditOnAPickedRailingOpensTheSheetOfItsStyleAtOnce)
{
  addStyle("Guard");
  const KyDbObjectId railing = addStraightRailing(styleId("Guard"));
  // Both cases lead to the same railing. The first answers the prompt with a point on it; the
  // second has no answers at all, so it can only work if the command takes the pick-first set.
  const struct {
    const char* name;
    bool selectedFirst;
    std::deque<std::string> answers;
  } cases[] = {
      {"picked at the prompt", false, {kOnStraightGuardrail}},
      {"selected before the command", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.selectedFirst)
      selectFirst(railing);
    // Only the picked railing's style, selected, opens its sheet as the editor opens.
    KyWinScript().window(sheetTitle("Guard")).click(IDCANCEL);
    const std::string said = runCommand("QorRailingStyleEdit", c.answers);
    // Clears the selection made for the second case, so that it cannot reach a later command.
    kyedSSSetFirst(nullptr, nullptr);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
    // A step that was never reached is not covered by the failure count: if no editor opened, the
    // queued steps would simply remain. The queue is therefore checked as well.
    EXPECT_TRUE(scriptUsedUp()) << "no editor opened: " << said;
  }
}

TEST_F(QorRailingStyleEditorTest, TheViewerShowsASampleOfTheSelectedStyleAndNothingOnTheEmptyRow)
{
  const KyDbObjectId tall = addStyle("Tall", 1250.0);
  QorDictRailingStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  WatchedRailingStyleDict editor(nullptr, &styles);
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  editor.DoModal();
  int tallRow = -1;
  // The row is looked up by id because the dictionary may hold other styles, such as Standard, and
  // the position of Tall among them is not fixed here.
  ASSERT_TRUE(editor.records().findId(tall, tallRow));
  ASSERT_EQ(editor.drawn.size(), std::size_t(editor.records().count() + 1));
  ASSERT_EQ(editor.drawn[tallRow].size(), 1u) << "one sample railing";
  EXPECT_EQ(editor.drawn[tallRow][0].style, tall);
  EXPECT_DOUBLE_EQ(editor.drawn[tallRow][0].guardrailHeight, 1250.0) << "the style's guardrail";
  EXPECT_TRUE(editor.drawn.back().empty()) << "nothing for the empty row";
}

TEST_F(QorRailingStyleEditorTest, TheEditorKeepsItsViewerSettingsApartFromOtherStyleEditors)
{
  QorDictRailingStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  // The viewer is opened by its button and closed by its own system command before the editor is
  // cancelled. The closed state is what should end up in the registry section.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kViewerButton)
      .window("Viewer")
      .menu(std::to_string(SC_CLOSE))
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDCANCEL);
  QorUiDlgRailingStyleDict(nullptr, &styles).DoModal();
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  // The fallback 9 stands for a value that was never written. A stored 0 in the editor's own
  // section can thus be told from a section that nothing touched, which reads 9.
  const auto shown = [&](const char* section) {
    return QorRegDefsUi(drawing(), qorPanelsApp(), section).getUInt("ViewerShow", 9);
  };
  EXPECT_EQ(shown("RailingStyleDictEditor"), 0u) << "the railing style editor's own";
  EXPECT_EQ(shown("DictEditor"), 9u) << "no other editor's";
}

TEST_F(QorRailingStyleEditorTest, OkOnTheSheetTheCommandManagerOpensLaysTheStylesRailingsOut)
{
  const KyDbObjectId guard = addStyle("Guard");
  const KyDbObjectId railing = addStraightRailing(guard);
  // Fixes the height before the edit, so the 1100 found at the end can only come from the sheet.
  ASSERT_DOUBLE_EQ(guardrailOf(railing), 1000.0);
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  // The order matters: the lock check is cleared before the height is typed, and Tab leaves the
  // box so that the new text is taken before OK is clicked.
  KyWinScript()
      .window(sheetTitle("Guard"))
      .select(AFX_IDC_TAB_CONTROL, "Rail Locations")
      .check(QorUiPpRailingStylePage::kLockCheck, false)
      .set(Rails::kGuardrailHeight, "1100")
      .key("Tab")
      .click(IDOK);
  // Starts false so that a true afterwards must come from the call. The return value and this flag
  // are checked separately.
  bool handled = false;
  EXPECT_TRUE(manager->editObjects(QorDictRailingStyle::desc(), {guard}, nullptr, &handled));
  EXPECT_TRUE(handled) << "OK";
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_DOUBLE_EQ(guardrailOf(railing), 1100.0) << "the locked height reaches the railing";
}

TEST_F(QorRailingStyleEditorTest, AGroupTakingTheDictionaryLeavesNoEditorOfOurOwn)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  TakingGroup taking;
  manager->addGroup(&taking);
  // Strict driving: an editor opening now would fail the test unanswered.
  const std::string said = runCommand("QorRailingStyle", {});
  // The manager was given the address of a local object, so the group is removed before it goes
  // out of scope, and ahead of the checks.
  manager->removeGroup(&taking);
  EXPECT_EQ(taking.offered, 1) << said;
  EXPECT_EQ(taking.offeredClass, QorDictRailingStyle::desc());
}

TEST_F(QorRailingStyleEditorTest, TheRailingCommandsStyleOptionMakesTheStylesWithTheirStandard)
{
  // The drawing must start without the dictionary; otherwise finding Standard afterwards would not
  // show that the style option made it.
  ASSERT_FALSE(QorDictRailingStyle(drawing()).isValid(true));
  runCommand("QorRailing", {"Hardwire", ""});
  EXPECT_FALSE(styleId("Standard").isNull());
}

TEST_F(QorRailingStyleEditorTest, EditAtTheCommandLineChangesNothingAndAsksForTheNextOption)
{
  addStyle("Guard", 1100.0);
  // Taken after the style is added, so the comparison covers the command alone. The handle seed is
  // left out, so a handle used up on the way does not count as a change.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  const std::string said = runCommand("-QorRailingStyle", {"Edit", "Guard", ""});
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before) << said;
  // Back at the style level: a second option is taken there.
  runCommand("-QorRailingStyle", {"Edit", "Guard", "New", "Second", ""});
  EXPECT_FALSE(styleId("Second").isNull());
}

TEST_F(QorRailingStyleEditorTest, NewAtTheCommandLineMakesADefaultStyleAndAsksNothingFurther)
{
  // The answers themselves are the test: if New asked anything after the name Guard, the second
  // New would be swallowed as that answer and Second would not be made.
  const std::string said = runCommand("-QorRailingStyle", {"New", "Guard", "New", "Second", ""});
  EXPECT_FALSE(styleId("Second").isNull()) << "the next option came at once: " << said;
  KyDbOpenGuard<QorDbRailingStyle> made(styleId("Guard"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(made) << said;
  // A default-constructed style supplies the expected values, so the test keeps holding when the
  // defaults change.
  const QorDbRailingStyle fresh;
  EXPECT_EQ(made->componentFlags(), fresh.componentFlags());
  EXPECT_EQ(made->railLocation(0), fresh.railLocation(0));
  EXPECT_EQ(made->railLocation(1), fresh.railLocation(1));
  EXPECT_DOUBLE_EQ(made->postSpacing(), fresh.postSpacing());
}

TEST_F(QorRailingStyleEditorTest, TheListingShowsTheRailingStylesOnly)
{
  addStyle("Guard");
  QorDictStairStyle stairs(drawing());
  ASSERT_TRUE(stairs.isValid(false));
  // The stair style goes into a dictionary of its own in the same drawing, so a listing that
  // reached beyond the railing styles would show it.
  ASSERT_EQ(stairs.setAt("Spiral", std::make_unique<QorDbStairStyle>()), Kymo::eOk);
  const std::string said = runCommand("-QorRailingStyle", {"?", "*", ""});
  EXPECT_NE(said.find("\n  Guard"), std::string::npos) << said;
  EXPECT_NE(said.find("\n  Standard"), std::string::npos) << said;
  // Searched without the line break and indent used above, so the name fails the test wherever it
  // appears in the output.
  EXPECT_EQ(said.find("Spiral"), std::string::npos) << said;
}

} // namespace
