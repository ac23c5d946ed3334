// QorUiPsDimStyleTest.cpp - the dimension style commands, editor and sheet as
// a user drives them: the commands' flags, the chains page's spin at its
// limits and typed counts, the viewer following the count, Cancel putting
// the count back, the editor opened on a picked group's style, a group whose
// style is gone, the editor's sample of the selected style, and the Display
// Properties tab showing the style's own display properties as its level.
#include <deque>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimStyleDialogTest.h"
#include "QorGenericDbObject.h"
#include "QorListCtrlDispPropsEdit.h"
#include "QorSheetSteps.h"
#include "QorStreamKymo.h"
#include "QorTazmirApp.h"
#include "QorUiCmdDimension.h"
#include "QorUiCmdDimensionStyle.h"
#include "QorUiDlgDimStyleDict.h"
#include "QorUiPpDisplayPropsOverride.h"
#include "QorUiPsDimStyle.h"
#include "QorVerbixServices.h"

namespace {

using Chains = QorUiPpDimStyleChains;

/// The sheet, remembering how many chains each sample it made had.
class WatchedDimStyleSheet : public QorUiPsDimStyle {
public:
  using QorUiPsDimStyle::QorUiPsDimStyle;
  // Passes the base class's sample on unchanged and only notes its chain count. The count is -1
  // for a sample that is no dimension group.
  KyDbEntity* createPreviewObject() override
  {
    KyDbEntity* sample = QorUiPsDimStyle::createPreviewObject();
    const auto* group = QorDbDimensionGroup::cast(sample);
    samples.push_back(group ? group->chainCount() : -1);
    return sample;
  }
  // One entry for each sample made, in order, so the last is what the viewer was given last.
  std::vector<int> samples;
};

/// What a viewer was handed: each group's chain count.
class GroupViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Takes the place of drawing: the entity is noted and not passed to the base class, so nothing
  // is rendered.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    const auto* group = QorDbDimensionGroup::cast(entity);
    chains.push_back(group ? group->chainCount() : -1);
  }
  // Left empty so that single lines are dropped and only whole entities are recorded.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<int> chains;
};

/// The editor, its viewer drawn as it opens with each row selected in turn.
class WatchedDimStyleDict : public QorUiDlgDimStyleDict {
public:
  using QorUiDlgDimStyleDict::QorUiDlgDimStyleDict;
  // The base class runs first, because the rows have to be filled before they can be selected. All
  // drawing happens here, so the test's script needs no steps for it.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgDimStyleDict::OnInitDialog();
    // Noted before the first sample is drawn, to be compared with the mode after each one.
    lockBefore = kyDocManagerPtr()->curDocument()->lockMode();
    // Runs one past the last record to reach the empty row: with 2 records the rows are 0, 1 and
    // 2, and row 2 is the empty one.
    for (int row = 0; row <= records().count(); ++row) {
      selectRow(row);
      // A new viewer for each row, so its list holds what that row alone drew.
      GroupViewer viewer(dictionary()->database());
      drawInViewer(&viewer);
      drawn.push_back(viewer.chains);
      locksLeft.push_back(kyDocManagerPtr()->curDocument()->lockMode());
    }
    return result;
  }
  // One list for each row, with one chain count for each entity drawn; a row that draws nothing
  // has an empty list.
  std::vector<std::vector<int>> drawn;
  KyAp::DocLockMode lockBefore{};
  std::vector<KyAp::DocLockMode> locksLeft;
};

// Adds reading and setting a style's chain count and running its sheet to the shared dialog
// fixture. Scripts are queued first and used up by the sheet or command that runs after them.
class QorUiPsDimStyleTest : public QorDimStyleDialogTest {
protected:
  static int chainsOf(KyDbObjectId style)
  {
    KyDbOpenGuard<QorDbDimensionStyle> open(style, KyDbOpenMode::eForRead);
    // No style has -1 chains, so a failed open cannot pass for a count.
    return open ? open->chainCount() : -1;
  }
  static void setChains(KyDbObjectId style, int count)
  {
    KyDbOpenGuard<QorDbDimensionStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->setChainCount(count), Kymo::eOk);
  }
  /// The sheet of the style, driven by the steps queued before.
  static INT_PTR runSheet(KyDbObjectId style)
  {
    QorUiPsDimStyle sheet(nullptr, {style});
    return sheet.DoModal();
  }
};

TEST_F(QorUiPsDimStyleTest, TheGroupRegistersItsCommandsWithTheirFlags)
{
  const struct {
    const char* global;
    int flags;
  } cases[] = {{"QorDimStyle", 2}, {"QorDimStyleEdit", 2}, {"-QorDimStyle", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.global);
    const KyEdCommand* found = command(c.global);
    ASSERT_NE(found, nullptr);
    // Only the three bits of the mask are compared. An expected 2 means that this bit is set and
    // the other two are clear; flags outside the mask do not matter.
    EXPECT_EQ(found->flags & 0x400006, c.flags);
  }
}

TEST_F(QorUiPsDimStyleTest, TheCommandOffersTheDictionaryFirstAndElseOpensItsEditor)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  // The first pass has a group that takes the request, so no editor may open; in the second the
  // group refuses and the command has to open the editor itself.
  for (const bool takes : {true, false}) {
    SCOPED_TRACE(takes ? "a group takes it" : "nobody takes it");
    OfferedGroup group(takes);
    manager->addGroup(&group);
    // Strict driving: an editor opening unscripted fails the test.
    if (!takes)
      KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
    const std::string said = run("QorDimStyle", {});
    // The manager was given a pointer to a local object, so the group is taken out again before
    // the pass ends.
    manager->removeGroup(&group);
    // The offer has to be made exactly once in both passes, also when it is refused.
    EXPECT_EQ(group.offered, std::vector<const KyRxClass*>{QorDictDimensionStyle::desc()});
    EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
    // In the second pass this shows that the editor really opened, as its Cancel was used.
    EXPECT_TRUE(scriptUsedUp()) << said;
  }
}

TEST_F(QorUiPsDimStyleTest, TheSpinStepsTheCountByOneAndStopsAtOneAndTen)
{
  // The spin's up arrow counts up: its notification's delta is below 0.
  constexpr POINT kUp = {4, 2}, kDown = {4, 15};
  const struct {
    const char* name;
    int before;
    POINT arrow;
    int after;
  } cases[] = {
      {"up at 10 keeps 10", 10, kUp, 10},
      {"down at 1 keeps 1", 1, kDown, 1},
      {"up from 3", 3, kUp, 4},
      {"down from 3", 3, kDown, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is set before the sheet is made, so each case starts from its own number whatever
    // the one before left.
    setChains(mStandard, c.before);
    // Going to General after the click makes the Chains page hand over its count before OK closes
    // the sheet.
    KyWinScript()
        .window(sheetTitle("Standard"))
        .select(0x3020, "Chains")
        .mouse(Chains::kSpin, c.arrow.x, c.arrow.y)
        .select(0x3020, "General")
        .click(IDOK);
    EXPECT_EQ(runSheet(mStandard), IDOK);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    EXPECT_EQ(chainsOf(mStandard), c.after);
  }
}

TEST_F(QorUiPsDimStyleTest, ATypedCountIsWrittenWholeAndTheViewerShowsItOnLeavingThePage)
{
  // The viewer is switched on before the count is typed. Its button opens another window, so the
  // script names the sheet again before going on.
  WatchedDimStyleSheet sheet(nullptr, {mStandard});
  KyWinScript()
      .window(sheetTitle("Standard"))
      .select(0x3020, "Chains")
      .click(QorUiPsFloatingViewerBased::kViewerButton)
      .window(sheetTitle("Standard"))
      .set(Chains::kChainBox, "3.7")
      .select(0x3020, "General")
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  // 3.7 becomes 3: the fraction is cut off, as rounding would give 4.
  EXPECT_EQ(chainsOf(mStandard), 3);
  ASSERT_FALSE(sheet.samples.empty()) << "the viewer was never refreshed";
  // Only the last sample is checked, since the viewer may also have been given one with the old
  // count when it opened.
  EXPECT_EQ(sheet.samples.back(), 3) << "three chains at once";
}

TEST_F(QorUiPsDimStyleTest, ACountOutsideOneToTenIsRefusedOnOkAndThePageStays)
{
  // Leaving the box for another tab puts the count shown before back; OK
  // takes the text as it is.
  const char* const refused[] = {"11", "0", "two"};
  for (const char* typed : refused) {
    SCOPED_TRACE(typed);
    // The first OK brings a message, which the script answers. The sheet is then still open on the
    // same page, so the box can be set to 4 and the second OK goes through.
    KyWinScript()
        .window(sheetTitle("Standard"))
        .select(0x3020, "Chains")
        .set(Chains::kChainBox, typed)
        .click(IDOK)
        .answer("ok")
        .set(Chains::kChainBox, "4")
        .click(IDOK);
    EXPECT_EQ(runSheet(mStandard), IDOK);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    EXPECT_EQ(chainsOf(mStandard), 4);
    // Back to the 2 the style starts with, so that a 4 left over from this case cannot make the
    // next one pass.
    setChains(mStandard, 2);
  }
}

TEST_F(QorUiPsDimStyleTest, CancelAfterAChangedCountAndASwitchOfTabKeepsTheCount)
{
  // The switch of tab matters: it makes the Chains page hand over the 5, so Cancel has something
  // to put back.
  KyWinScript()
      .window(sheetTitle("Standard"))
      .select(0x3020, "Chains")
      .set(Chains::kChainBox, "5")
      .select(0x3020, "Classifications")
      .click(IDCANCEL);
  EXPECT_EQ(runSheet(mStandard), IDCANCEL);
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_EQ(chainsOf(mStandard), 2);
}

TEST_F(QorUiPsDimStyleTest, CancelInTheSheetFromTheEditorKeepsTheStylesNameAndCount)
{
  constexpr int kNameBox = 22923;
  // The sheet is cancelled but the editor around it is closed with OK, so the old name and count
  // must be due to the sheet's own Cancel.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Standard")
      .click(QorUiDlgDictEditor::kEdit)
      .window(sheetTitle("Standard"))
      .set(kNameBox, "Renamed")
      .select(0x3020, "Chains")
      .set(Chains::kChainBox, "6")
      .select(0x3020, "General")
      .click(IDCANCEL)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const std::string said = run("QorDimStyle", {});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
  QorDictDimensionStyle styles(mDrawing);
  ASSERT_TRUE(styles.isValid(true));
  KyDbObjectId kept;
  // The style must be found under its old name and with its old id, so it was neither renamed nor
  // replaced.
  EXPECT_EQ(styles.getAt("Standard", kept), Kymo::eOk);
  EXPECT_EQ(kept, mStandard);
  EXPECT_EQ(chainsOf(mStandard), 2);
}

TEST_F(QorUiPsDimStyleTest, TheSheetsTabsComeInTheirOrder)
{
  // The sheet is never shown: its pages and their captions are there from construction.
  QorUiPsDimStyle sheet(nullptr, {mStandard});
  std::vector<std::string> tabs;
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    tabs.push_back(sheet.GetPage(i)->GetCaption());
  const std::vector<std::string> expected = {"General", "Chains", "Classifications",
                                             "Display Properties"};
  EXPECT_EQ(tabs, expected);
}

TEST_F(QorUiPsDimStyleTest, EditOnAPickedGroupOpensTheEditorOnItsStyle)
{
  // Another style than the standard one and with another count, so the sheet's title tells which
  // style was opened.
  const KyDbObjectId tall = addStyle("Tall", 4);
  addGroup(tall);
  // The editor opens the sheet of the group's style at once.
  KyWinScript().window(sheetTitle("Tall")).click(IDCANCEL);
  // The point answers the command's request to pick an object and falls on the group just added.
  const std::string printed = run("QorDimStyleEdit", {"3000,-800"});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << printed;
  EXPECT_TRUE(scriptUsedUp()) << printed;
  EXPECT_EQ(chainsOf(tall), 4);
}

TEST_F(QorUiPsDimStyleTest, EditOnAGroupWhoseStyleIsErasedSaysSoAndOpensNothing)
{
  const KyDbObjectId gone = addStyle("Gone", 3);
  addGroup(gone);
  {
    KyDbOpenGuard<QorDbDimensionStyle> style(gone, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    // Erased after the group was made, so the group still names a style that can no longer be
    // opened.
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  // The failure is shown, and nothing opens after it.
  KyWinScript().answer("ok");
  const std::string printed = run("QorDimStyleEdit", {"3000,-800"});
  // An editor or sheet opening here would have no script and would be counted as a failure.
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << "no editor opened: " << printed;
  EXPECT_TRUE(scriptUsedUp()) << printed;
}

TEST_F(QorUiPsDimStyleTest, OneStyleIsEditedOnRequestAndTwoAreNot)
{
  // Takes the instance the application registered, found by its type, so the calls below go to the
  // group the commands use.
  auto* group = dynamic_cast<QorUiCmdDimensionStyle*>(
      qorTazmirFindCommandGroup(typeid(QorUiCmdDimensionStyle)));
  ASSERT_NE(group, nullptr);
  const KyDbObjectId other = addStyle("Other", 1);
  bool handled = false;
  // Two ids are refused although their class is right; the call after it has a single id but the
  // class of the groups. No script is queued for either, since no sheet is to open.
  EXPECT_FALSE(
      group->editObjects(QorDictDimensionStyle::desc(), {mStandard, other}, nullptr, &handled));
  EXPECT_FALSE(group->editObjects(QorDbDimensionGroup::desc(), {mStandard}, nullptr, &handled));
  KyWinScript().window(sheetTitle("Standard")).click(IDOK);
  EXPECT_TRUE(group->editObjects(QorDictDimensionStyle::desc(), {mStandard}, nullptr, &handled));
  // The return value says that the request was taken, and this flag that the sheet was closed with
  // OK.
  EXPECT_TRUE(handled) << "OK";
  std::vector<const KyRxClass*> classes;
  group->getApplicableClasses(classes);
  const std::vector<const KyRxClass*> expected = {QorDbDimensionGroup::desc(),
                                                  QorDictDimensionStyle::desc()};
  EXPECT_EQ(classes, expected);
}

TEST_F(QorUiPsDimStyleTest, TheViewerShowsASampleOfTheSelectedStyleAndNothingOnTheEmptyRow)
{
  // Five chains differ from the 2 of the standard style, so a sample of the wrong row would show.
  const KyDbObjectId five = addStyle("Five", 5);
  QorDictDimensionStyle styles(mDrawing);
  ASSERT_TRUE(styles.isValid(false));
  WatchedDimStyleDict editor(nullptr, &styles);
  // Cancel is all the script needs, as every row has been drawn by the time the dialog takes its
  // first step.
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  editor.DoModal();
  int row = -1;
  // The row is looked up by id, so the test does not depend on the order the editor lists its
  // styles in.
  ASSERT_TRUE(editor.records().findId(five, row));
  // One entry more than there are records, for the empty row. An ASSERT, because the lines below
  // index the list.
  ASSERT_EQ(editor.drawn.size(), std::size_t(editor.records().count() + 1));
  EXPECT_EQ(editor.drawn[std::size_t(row)], std::vector<int>{5}) << "one group of five chains";
  EXPECT_TRUE(editor.drawn.back().empty()) << "nothing for the empty row";
  for (KyAp::DocLockMode left : editor.locksLeft)
    EXPECT_EQ(left, editor.lockBefore) << "each sample's lock given back";
}

// --- The Display Properties tab ----------------------------------------------------------

/// The plan row's label and switch image as the tab shows them.
struct PlanRowShown {
  std::string label;
  // True only if the cell has the list's own image for on.
  bool switchOn = false;
  // Lets a test compare label and switch in one step.
  bool operator==(const PlanRowShown&) const = default;
  // Found by the test library through the argument's type, so a failed comparison prints the label
  // and the switch and not raw bytes.
  friend void PrintTo(const PlanRowShown& shown, std::ostream* out)
  {
    *out << '"' << shown.label << '"' << (shown.switchOn ? " on" : " off");
  }
};

PlanRowShown planRowOf(QorListCtrlDispPropsEdit& list)
{
  PlanRowShown shown;
  // The column is asked for by its key, so the row is read rightly whatever place the column has.
  // Row 0 is the plan row.
  list.getItemText(list.columnOfKey(QorListCtrlDispPropsEdit::kLabelKey), 0, shown.label);
  CLgcData cell;
  list.getItemValue(list.columnOfKey(QorListCtrlDispPropsEdit::kSwitchKey), 0, cell);
  // The switch has no value of its own to read, so its image is compared; every image other than
  // the one for on counts as off.
  shown.switchOn = cell.image == list.onImage();
  return shown;
}

struct DispLevelShownCase {
  // Becomes the last part of the test's name, so it has to be made of letters, digits and
  // underscores, without spaces.
  const char* name;
  bool ownProps;
  PlanRowShown shown;
};
// The same tab with and without display properties of the style's own: with them the row names the
// style and its switch is on, without them it falls back to the drawing's default with the switch
// off.
const DispLevelShownCase kDispLevelShownCases[] = {
    {"OwnPropsAreTheStylesOverride", true, {"Dimension style Override - Standard", true}},
    {"NoneLeaveTheDrawingDefault", false, {"Drawing Default", false}},
};

// Joins the style fixture to the case parameter, so each case runs as a test of its own with a new
// SetUp.
class QorUiPsDimStyleDispLevel : public QorUiPsDimStyleTest,
                                 public ::testing::WithParamInterface<DispLevelShownCase> {};

TEST_P(QorUiPsDimStyleDispLevel, TheTabShowsTheLevelAndOkLeavesTheStyleNamingTheSame)
{
  const DispLevelShownCase& c = GetParam();
  // Stays null in the case without own properties, so the comparison after OK then demands that
  // the style still names none.
  KyDbObjectId own;
  if (c.ownProps) {
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    ASSERT_TRUE(named);
    ASSERT_EQ(named->setAt("OWN", std::make_unique<QorDbDispPropsDimGroup>(), own), Kymo::eOk);
    // The dictionary is closed as soon as the record has its id, before the style is opened for
    // writing.
    named.close();
    KyDbOpenGuard<QorDbDimensionStyle> style(mStandard, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDispPropsId(own), Kymo::eOk);
  }
  QorUiPsDimStyle sheet(nullptr, {mStandard});
  PlanRowShown shown;
  // The row is read by a look step while the sheet is up, because the list and its images go with
  // it.
  const INT_PTR result = qorRunSheetSteps(
      sheet, "Display Properties",
      {qorSheetLook([&] { shown = planRowOf(sheet.overridePage()->overrideList()); })}, IDOK);
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(shown, c.shown);
  KyDbOpenGuard<QorDbDimensionStyle> style(mStandard, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  // OK must not change which record the style names, though the tab showed it as an override.
  EXPECT_EQ(style->dispPropsId(), own);
  // What showed the level on the tab is gone with the sheet.
  EXPECT_EQ(QorGenericDbObject(style.get(), true).overrideCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(Levels, QorUiPsDimStyleDispLevel,
                         ::testing::ValuesIn(kDispLevelShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
