// QorUiPsCwStylesTest.cpp - the style sheets of curtain walls, units and
// window assemblies as a user drives them: their pages in order, the element
// kind that opens the components page on its node, the division types of
// the kind on that page, the place kept under the
// sheet's section, a bay typed on the components page reaching the style's
// curtain walls and no others, Cancel writing nothing, and the style-edit
// command's question for a curtain wall with a grid of its own; the style
// editors of the three kinds: New, Copy, Edit, OK as one UNDO step and Cancel;
// the components and overrides pages' help topics.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorCwStyleTestWalls.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgGaStyleDicts.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiGaCompImages.h"
#include "QorUiPpCwStyleComponents.h"
#include "QorUiPsCwStyles.h"

namespace {

// Control ids the scripts below use to reach the sheet's tabs and the cell size box.
constexpr int kTabs = 12320;    // the sheet's tab control
constexpr int kCellSize = 2102; // the repeat division's cell size on the components page
// The caption ends in the name of the style being edited, and the scripts find the window by it,
// so a changed caption format or another style selected in the editor breaks each script that
// waits for this sheet.
constexpr const char* kCurtainWallSheet = "Curtain Wall Style Properties - Standard";

// A test queues its user steps through KyWinScript first and then runs the command or DoModal,
// which blocks while the shared KyWinDriver plays those steps. Results are read after that call
// returns, mostly from cell counts and DXF text. The helpers return the script they are given, so
// a test can go on from the window they leave off at.
class QorUiPsCwStylesTest : public QorEdifexDrivenTest {
protected:
  // An invalid dictionary gives a null id and no test failure here, so a test that depends on the
  // style must notice it through its own assertions.
  template <class Dict> KyDbObjectId standard() const
  {
    Dict styles(drawing());
    return styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
  }
  // The tests with several walls place them 5000 apart in y, which lets a picked point such as
  // 3000,0 mean one wall.
  KyDbObjectId addCurtainWall(KyDbObjectId style, double y) const
  {
    return qorAddLaidOutCurtainWall(drawing(), style, y);
  }
  /// The drawing as DXF once a sheet has been opened: its display page
  /// makes the display representations a drawing of the tests lacks.
  std::string contents()
  {
    // Opening a sheet adds display representations even when it is cancelled. Without this first
    // open and Cancel, a snapshot taken before the test's own sheet would lack them and a before
    // and after comparison would differ for that reason alone. It also queues steps on the shared
    // driver, so contents() has to be called while no steps of the test are waiting.
    if (!mDisplayMade) {
      KyWinScript script;
      // Two Cancels are needed, one for the sheet and one for the editor that comes back behind
      // it.
      editStandard(script).click(IDCANCEL).dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
      runCommand("QorCurtainWallStyle", {});
      mDisplayMade = true;
    }
    // The handle seed is left out because it can have moved on although the drawing's objects are
    // as they were.
    return withoutHandleSeed(dxf());
  }
  // GoogleTest builds a new fixture for each test, so the sheet is opened once per test that asks
  // for contents().
  bool mDisplayMade = false;
  // Tests compare this count before and after an edit: narrower bays on the same wall give more
  // cells.
  static int cells(KyDbObjectId id) { return qorGridAssemblyCells(id); }
  /// Edit on the standard style in the style editor, its sheet open.
  static KyWinScript& editStandard(KyWinScript& script)
  {
    // The script is left at the open sheet. The caller still has to close the sheet and then deal
    // with the editor behind it.
    return script.dialog(QorUiDlgDictEditor::kTemplate)
        .select(QorUiDlgDictEditor::kList, "Standard")
        .click(QorUiDlgDictEditor::kEdit)
        .window(kCurtainWallSheet);
  }
  /// The standard curtain-wall style's cell size typed on its components page.
  static KyWinScript& typeCellSize(KyWinScript& script, const char* size)
  {
    // The window is named again here so that this works both after editStandard() and after an
    // editor that opens its sheet by itself. Tab moves the focus out of the box, so the size is
    // entered as a user would enter it before the caller clicks a button.
    return script.window(kCurtainWallSheet)
        .select(kTabs, "Components")
        .set(kCellSize, size)
        .key("Tab");
  }
};

// ---- the pages of each kind ----

template <class Sheet, class Dict>
std::unique_ptr<QorUiPsGaElementStyle> sheetOverStandard(KyDbDatabase* database, int kind = 0)
{
  // The sheet is handed the style's id and not the dictionary, which goes away on return. The
  // check is EXPECT because ASSERT can't be used in a function that returns a value.
  Dict styles(database);
  EXPECT_TRUE(styles.isValid());
  return std::make_unique<Sheet>(nullptr, KyDbObjectIdArray{styles.getStandardRecordId()}, kind);
}

using MakeSheet = std::function<std::unique_ptr<QorUiPsGaElementStyle>(KyDbDatabase*)>;
// The cases carry makers and not sheets, because a sheet needs the drawing that the running test
// supplies.
const MakeSheet kCurtainWallSheetMaker = [](KyDbDatabase* db) {
  return sheetOverStandard<QorUiPsCwLayoutStyle, QorDictCurtainWallLayoutStyle>(db);
};
const MakeSheet kUnitSheetMaker = [](KyDbDatabase* db) {
  return sheetOverStandard<QorUiPsCwUnitStyle, QorDictCurtainWallUnitStyle>(db);
};
const MakeSheet kWindowAssemblySheetMaker = [](KyDbDatabase* db) {
  return sheetOverStandard<QorUiPsWinAssemblyStyle, QorDictWindowAssemblyStyle>(db);
};

// One kind of sheet with what it must show. The pages listed are the leading ones, so a sheet with
// further pages after them still passes. The list must contain "Components", since the test works
// out that page's expected index from it.
struct SheetPagesCase {
  const char* name;
  MakeSheet make;
  std::vector<std::string> firstPages;
  const char* section;
};

class QorUiPsCwStylesPagesTest : public QorUiPsCwStylesTest,
                                 public ::testing::WithParamInterface<SheetPagesCase> {};

TEST_P(QorUiPsCwStylesPagesTest,
       ComponentsAndOverridesFollowTheGeneralPageAndTheRulesOfAWindowAssembly)
{
  const SheetPagesCase& c = GetParam();
  const std::unique_ptr<QorUiPsGaElementStyle> sheet = c.make(drawing());
  // Stops the test before the loop asks for a page the sheet doesn't have.
  ASSERT_GE(sheet->GetPageCount(), static_cast<int>(c.firstPages.size()));
  for (std::size_t i = 0; i < c.firstPages.size(); ++i)
    EXPECT_EQ(sheet->GetPage(static_cast<int>(i))->GetCaption(), c.firstPages[i]) << i;
  // The expected index is the caption's place in the list: 1 for a curtain wall or unit, 2 for a
  // window assembly, where "Design Rules" comes before it.
  const auto components = std::find(c.firstPages.begin(), c.firstPages.end(), "Components");
  EXPECT_EQ(sheet->GetPageIndex(sheet->componentsPage()), components - c.firstPages.begin());
  EXPECT_EQ(sheet->defaultSectionName(), c.section);
}

// The section "WindowAssemblyStypeProps" is spelled as the program stores it and must not be
// tidied up here. The lambda makes each case's name part of the test name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiPsCwStylesPagesTest,
    ::testing::Values(SheetPagesCase{"CurtainWall",
                                     kCurtainWallSheetMaker,
                                     {"General", "Components", "Overrides", "Materials"},
                                     "CurtainWallStyleProps"},
                      SheetPagesCase{"Unit",
                                     kUnitSheetMaker,
                                     {"General", "Components", "Overrides", "Materials"},
                                     "CurtainWallUnitStyleProps"},
                      SheetPagesCase{
                          "WindowAssembly",
                          kWindowAssemblySheetMaker,
                          {"General", "Design Rules", "Components", "Overrides", "Materials"},
                          "WindowAssemblyStypeProps"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the kind's own pictures on the components page ----

struct SheetDivisionTypesCase {
  const char* name;
  MakeSheet make;
  // 1 is the along direction and 2 the across direction, as the case names pair them.
  int direction;
  // The item data expected in the combo, in list order.
  std::vector<int> types;
};

class QorUiPsCwStylesDivisionTypesTest
    : public QorUiPsCwStylesTest,
      public ::testing::WithParamInterface<SheetDivisionTypesCase> {};

TEST_P(QorUiPsCwStylesDivisionTypesTest, TheComponentsPageOffersTheDivisionTypesOfTheSheetsKind)
{
  const SheetDivisionTypesCase& c = GetParam();
  const std::unique_ptr<QorUiPsGaElementStyle> sheet = c.make(drawing());
  ASSERT_NE(sheet->componentsPage(), nullptr);
  QorUiGaCompImages* images = sheet->componentsPage()->componentImages();
  // Being the same object matters: what the combo is filled with below then stands for what the
  // page itself offers.
  ASSERT_EQ(images, &sheet->images()) << "the page draws on the sheet's own pictures";
  // The combo is a child control and needs a real parent window. The host is created without
  // WS_VISIBLE, so nothing appears on the screen.
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, WC_DIALOG, "Host", WS_POPUP, RECT{0, 0, 200, 200}, nullptr, 0));
  CComboBoxEx combo;
  ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                             RECT{0, 0, 100, 200}, &host, 0));
  images->fillDivisionTypeCombo(combo, c.direction, 0);
  std::vector<int> types;
  // The types are read from the item data, not from the texts. Comparing whole vectors checks the
  // order and the absence of extra types as well.
  for (int i = 0; i < combo.GetCount(); ++i)
    types.push_back(static_cast<int>(combo.GetItemData(i)));
  EXPECT_EQ(types, c.types);
  // Destroying the host destroys its child combo too, while both C++ objects still exist.
  host.DestroyWindow();
}

// Each case starts with 2, 1, 3 and differs in what follows: a curtain wall adds 6 along and 4
// across, a window assembly adds 5 across and nothing along, and a unit adds nothing across.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiPsCwStylesDivisionTypesTest,
    ::testing::Values(
        SheetDivisionTypesCase{"CurtainWallAlong", kCurtainWallSheetMaker, 1, {2, 1, 3, 6}},
        SheetDivisionTypesCase{"CurtainWallAcross", kCurtainWallSheetMaker, 2, {2, 1, 3, 4}},
        SheetDivisionTypesCase{"WindowAssemblyAlong", kWindowAssemblySheetMaker, 1, {2, 1, 3}},
        SheetDivisionTypesCase{"WindowAssemblyAcross", kWindowAssemblySheetMaker, 2, {2, 1, 3, 5}},
        SheetDivisionTypesCase{"UnitAcross", kUnitSheetMaker, 2, {2, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the help of the components and overrides pages ----

struct PageHelpCase {
  const char* name;
  MakeSheet make;
  const char* caption;
  int componentsHelp, overridesHelp;
};

class QorUiPsCwStylesHelpTest : public QorUiPsCwStylesTest,
                                public ::testing::WithParamInterface<PageHelpCase> {};

TEST_P(QorUiPsCwStylesHelpTest, TheComponentsAndOverridesPagesOpenTheKindsHelpTopics)
{
  const PageHelpCase& c = GetParam();
  const std::unique_ptr<QorUiPsGaElementStyle> sheet = c.make(drawing());
  // F1 on the components page, as a user asks for it.
  KyWinScript script;
  // Building the script shows nothing yet; the steps wait until DoModal below.
  script.window(c.caption).select(kTabs, "Components").key("F1");
  // The dump is queued between F1 and Cancel, so it is taken after help was asked for and before
  // the sheet closes. Moving it past the click would leave no sheet to report on.
  KyWinDriver::instance().queue({"dump"});
  script.click(IDCANCEL);
  // The capture has to surround DoModal, since the dump is printed while the sheet runs. The check
  // in between is EXPECT and not ASSERT, because an early return would leave the output captured.
  testing::internal::CaptureStdout();
  EXPECT_EQ(sheet->DoModal(), IDCANCEL);
  const std::string dumped = testing::internal::GetCapturedStdout();
  // The "#" before and the line break after make the number match as a whole: 7330 isn't found
  // inside 73301.
  EXPECT_NE(dumped.find("#" + std::to_string(c.componentsHelp) + "\n"), std::string::npos)
      << dumped;
  // The overrides page opens with its list in focus, which takes F1 for
  // itself: that page's topic is read from the sheet.
  UINT overrides = 0;
  EXPECT_TRUE(sheet->getPageHelpId("QorUiPpGridAssemblyOverrides", &overrides));
  EXPECT_EQ(overrides, UINT(c.overridesHelp));
}

// The window assembly's numbers run the other way round from the other two kinds: its components
// topic, 7335, is the higher one and its overrides topic, 7334, the lower.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiPsCwStylesHelpTest,
    ::testing::Values(PageHelpCase{"CurtainWall", kCurtainWallSheetMaker, kCurtainWallSheet, 7330,
                                   7332},
                      PageHelpCase{"Unit", kUnitSheetMaker,
                                   "Curtain Wall Unit Style Properties - Standard", 7331, 7333},
                      PageHelpCase{"WindowAssembly", kWindowAssemblySheetMaker,
                                   "Window Assembly Style - Standard", 7335, 7334}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the element kind the sheet opens on ----

struct InitialKindCase {
  const char* name;
  int kind;
  int nodeCode; // 0: the sheet's own first page, the lists' own first node
};

class QorUiPsCwStylesKindTest : public QorUiPsCwStylesTest,
                                public ::testing::WithParamInterface<InitialKindCase> {};

TEST_P(QorUiPsCwStylesKindTest, AKindOneToSixOpensTheComponentsPageOnItsNode)
{
  const InitialKindCase& c = GetParam();
  // Built directly because the kind varies here, and a MakeSheet takes nothing but the database.
  QorUiPsCwLayoutStyle sheet(nullptr, {standard<QorDictCurtainWallLayoutStyle>()}, c.kind);
  // The script object is a temporary, but its steps stay queued with the driver for the DoModal
  // that follows.
  KyWinScript().window(kCurtainWallSheet).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // For code 0 the expected node is read from freshly made pictures, so the case follows their
  // default instead of repeating its number.
  EXPECT_EQ(sheet.images().initialSelection(),
            c.nodeCode ? c.nodeCode : QorUiGaCompImages().initialSelection());
  // Checks both directions: with a node code the components page must be active, and with code 0
  // it must not be.
  EXPECT_EQ(sheet.GetActivePage() == sheet.componentsPage(), c.nodeCode != 0);
}

// The node codes don't follow the order of the kinds: kind 1 gives 23 and kind 2 gives 1. Kind 7
// lies just past the range and must behave like kind 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiPsCwStylesKindTest,
    ::testing::Values(InitialKindCase{"None", 0, 0}, InitialKindCase{"Grid", 1, 23},
                      InitialKindCase{"Division", 2, 1}, InitialKindCase{"Infill", 3, 12},
                      InitialKindCase{"DivisionGroup", 4, 14},
                      InitialKindCase{"BoundaryEdge", 5, 15},
                      InitialKindCase{"InternalEdge", 6, 16}, InitialKindCase{"OutOfRange", 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPsCwStylesTest, TheWindowAssemblySheetKeepsItsPlaceUnderItsOldSpelling)
{
  QorUiPsWinAssemblyStyle sheet(nullptr, {standard<QorDictWindowAssemblyStyle>()});
  // Asks the sheet to remember its place, which the lookups below read back.
  sheet.setRememberSize(1);
  KyWinScript().window("Window Assembly Style - Standard").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // Stored places of earlier releases are under "Styp": the next opening reads them there.
  WINDOWPLACEMENT placement{};
  EXPECT_TRUE(QorRegDefsUi(drawing(), qorEdifexApp(), "WindowAssemblyStypeProps")
                  .getWindowPlacement("PropShtPos", placement));
  // Guards against the corrected spelling being written, which would part the sheet from the
  // places already stored.
  EXPECT_FALSE(QorRegDefsUi(drawing(), qorEdifexApp(), "WindowAssemblyStyleProps")
                   .getWindowPlacement("PropShtPos", placement));
}

// ---- what OK and Cancel write ----

TEST_F(QorUiPsCwStylesTest, ABayTypedOnTheComponentsPageReachesEveryCurtainWallOfTheStyleOnly)
{
  const KyDbObjectId first = addCurtainWall(standard<QorDictCurtainWallLayoutStyle>(), 0);
  const KyDbObjectId second = addCurtainWall(standard<QorDictCurtainWallLayoutStyle>(), 5000);
  // The control wall: it has a style of its own, so an edit of "Standard" must not reach it.
  const KyDbObjectId other = addCurtainWall(qorAddCurtainWallStyle(drawing(), "Other"), 10000);
  const int before = cells(first);
  const int otherBefore = cells(other);
  // Without this, a wall that was never laid out could make the later comparison mean nothing.
  ASSERT_GT(before, 0);
  KyWinScript script;
  // The calls nest, so the steps run as Edit on "Standard", Components, 1200, Tab and then OK on
  // the sheet.
  typeCellSize(editStandard(script), "1200").click(IDOK);
  // The editor needs its own OK as well. Cancel there drops what the sheet had accepted, as the
  // Cancel cases below show.
  script.dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
  runCommand("QorCurtainWallStyle", {});
  // Five bays of 1200 where four of 1500 were, each with its panel.
  EXPECT_GT(cells(first), before);
  EXPECT_EQ(cells(second), cells(first));
  EXPECT_EQ(cells(other), otherBefore);
}

// The two buttons that end the edit, sheet first and then editor. One of them is Cancel in each
// case.
struct CancelCase {
  const char* name;
  int sheetButton;
  int editorButton;
};

class QorUiPsCwStylesCancelTest : public QorUiPsCwStylesTest,
                                  public ::testing::WithParamInterface<CancelCase> {};

TEST_P(QorUiPsCwStylesCancelTest, CancelLeavesTheStyleAndItsCurtainWallsAsTheyWere)
{
  const CancelCase& c = GetParam();
  const KyDbObjectId wall = addCurtainWall(standard<QorDictCurtainWallLayoutStyle>(), 0);
  const int before = cells(wall);
  // Taken before the test's script is filled, because contents() may run the style command with
  // steps of its own.
  const std::string drawn = contents();
  KyWinScript script;
  typeCellSize(editStandard(script), "1200").click(c.sheetButton);
  script.dialog(QorUiDlgDictEditor::kTemplate).click(c.editorButton);
  runCommand("QorCurtainWallStyle", {});
  EXPECT_EQ(cells(wall), before);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole DXF texts.
  EXPECT_TRUE(contents() == drawn) << "the drawing changed";
}

// In the first case the sheet drops the size and the editor's OK has nothing of it to write. In
// the second the sheet accepts 1200 and the editor's Cancel must take it back.
INSTANTIATE_TEST_SUITE_P(Buttons, QorUiPsCwStylesCancelTest,
                         ::testing::Values(CancelCase{"OnTheSheet", IDCANCEL, IDOK},
                                           CancelCase{"OnTheEditor", IDOK, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPsCwStylesTest, OneUndoTakesBackWhatTheEditorsOkWrote)
{
  const KyDbObjectId wall = addCurtainWall(standard<QorDictCurtainWallLayoutStyle>(), 0);
  const int before = cells(wall);
  const std::string drawn = contents();
  KyWinScript script;
  typeCellSize(editStandard(script), "1200").click(IDOK);
  script.dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
  KyDbUndoController& undo = *drawing()->undoController();
  // The group opens after the wall and the display representations are made, so one undo takes
  // back what the command wrote and leaves the wall there to be counted.
  undo.beginGroup(); // as the command runs
  runCommand("QorCurtainWallStyle", {});
  undo.endGroup();
  // Proves that the edit took effect; otherwise the checks after the undo would pass on a drawing
  // that never changed.
  ASSERT_NE(cells(wall), before);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(cells(wall), before);
  EXPECT_TRUE(contents() == drawn) << "the drawing is not as it was";
}

// ---- the commands that open the sheets ----

struct StyleCommandCase {
  const char* name;
  const char* command;
  // Input for the command line, empty for the commands that go straight to the editor.
  std::deque<std::string> answers;
  const char* sheet;
};

class QorUiPsCwStylesCommandTest : public QorUiPsCwStylesTest,
                                   public ::testing::WithParamInterface<StyleCommandCase> {};

TEST_P(QorUiPsCwStylesCommandTest, TheStyleEditorsEditOpensTheSheetOfItsKind)
{
  const StyleCommandCase& c = GetParam();
  // The driver fails the test on a window of another caption.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Standard")
      .click(QorUiDlgDictEditor::kEdit)
      .window(c.sheet)
      .click(IDCANCEL)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDCANCEL);
  const std::string said = runCommand(c.command, c.answers);
  // A command that isn't known opens no window for the driver to object to, so what it printed is
  // searched too.
  EXPECT_EQ(said.find("no command"), std::string::npos) << said;
  EXPECT_EQ(said.find("can't be opened"), std::string::npos) << said;
}

// Each kind is reached in two ways, by its style command and by the STyles option of its main
// command, and both must lead to the same sheet.
INSTANTIATE_TEST_SUITE_P(
    Commands, QorUiPsCwStylesCommandTest,
    ::testing::Values(
        StyleCommandCase{"CurtainWall", "QorCurtainWallStyle", {}, kCurtainWallSheet},
        StyleCommandCase{
            "Unit", "QorCwUnitStyle", {}, "Curtain Wall Unit Style Properties - Standard"},
        StyleCommandCase{
            "WindowAssembly", "QorDoorWinAssemblyStyle", {}, "Window Assembly Style - Standard"},
        StyleCommandCase{"CurtainWallMenu", "QorCurtainWall", {"STyles", ""}, kCurtainWallSheet},
        StyleCommandCase{"UnitMenu",
                         "QorCwUnit",
                         {"STyles", ""},
                         "Curtain Wall Unit Style Properties - Standard"},
        StyleCommandCase{"WindowAssemblyMenu",
                         "QorDoorWinAssembly",
                         {"STyles", ""},
                         "Window Assembly Style - Standard"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the style editors ----

struct StyleEditorCase {
  const char* name;
  const char* command;
  // Makes the kind's dictionary behind the common base, so that one test body serves the three
  // kinds.
  std::function<std::unique_ptr<QorDict>(KyDbDatabase*)> dictionary;
  // Asked for when the test runs: the classes register after the cases are made.
  const KyRxClass* (*styleClass)();
};

// A plain function, so that its address can stand in a case and desc() isn't called until the test
// asks for the class.
template <class T> const KyRxClass* classOf()
{
  return T::desc();
}

template <class Dict> std::unique_ptr<QorDict> dictionaryOf(KyDbDatabase* database)
{
  return std::make_unique<Dict>(database);
}

class QorUiPsCwStylesEditorTest : public QorUiPsCwStylesTest,
                                  public ::testing::WithParamInterface<StyleEditorCase> {
protected:
  // A new dictionary is made on each call, so a lookup after an undo reads the drawing as it is
  // then. The id starts out null, and the tests take a null id to mean that there is no such
  // style.
  KyDbObjectId styleNamed(const char* name) const
  {
    const std::unique_ptr<QorDict> styles = GetParam().dictionary(drawing());
    KyDbObjectId id;
    if (styles->isValid(false))
      styles->getAt(name, id);
    return id;
  }
  // A style that can't be opened as a grid assembly style gives false, so a missing style fails
  // the check without being dereferenced.
  bool isOfTheKind(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForRead);
    return style && style->isKindOf(GetParam().styleClass());
  }
  /// `button` (New or Copy) in the editor, the style named in the new-name
  /// dialog, back in the editor.
  static KyWinScript& named(KyWinScript& script, int button, const char* name)
  {
    // The script must already be at the editor, since the first step is a click there. It ends at
    // the editor again, so calls can follow one another.
    return script.click(button)
        .dialog(QorUiDlgSymbolName::kTemplate)
        .set(QorUiDlgSymbolName::kNameBox, name)
        .click(IDOK)
        .dialog(QorUiDlgDictEditor::kTemplate);
  }
};

TEST_P(QorUiPsCwStylesEditorTest, NewAndCopyMakeStylesOfTheKindThatOkKeepsAndOneUndoTakesBack)
{
  const StyleEditorCase& c = GetParam();
  ASSERT_FALSE(styleNamed("Standard").isNull());
  KyWinScript script;
  // "Standard" is selected again before Copy, so the copy's source doesn't depend on what New left
  // selected.
  named(script.dialog(QorUiDlgDictEditor::kTemplate), QorUiDlgDictEditor::kNew, "Made")
      .select(QorUiDlgDictEditor::kList, "Standard");
  named(script, QorUiDlgDictEditor::kCopy, "Copied").click(IDOK);
  KyDbUndoController& undo = *drawing()->undoController();
  // New, Copy and OK happen within one command, so this group holds both styles and a single undo
  // has to remove both.
  undo.beginGroup(); // as the command runs
  const std::string said = runCommand(c.command, {});
  undo.endGroup();
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
  EXPECT_TRUE(isOfTheKind(styleNamed("Made"))) << said;
  EXPECT_TRUE(isOfTheKind(styleNamed("Copied"))) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_TRUE(styleNamed("Made").isNull());
  EXPECT_TRUE(styleNamed("Copied").isNull());
  // "Standard" was there before the group began, so the undo must leave it.
  EXPECT_FALSE(styleNamed("Standard").isNull());
}

TEST_P(QorUiPsCwStylesEditorTest, CancelKeepsNoStyleMadeInTheEditor)
{
  const StyleEditorCase& c = GetParam();
  KyWinScript script;
  named(script.dialog(QorUiDlgDictEditor::kTemplate), QorUiDlgDictEditor::kNew, "Made")
      .click(IDCANCEL);
  runCommand(c.command, {});
  EXPECT_TRUE(styleNamed("Made").isNull());
  EXPECT_FALSE(styleNamed("Standard").isNull());
}

// The command, dictionary and class in a case must belong to the same kind: the new styles are
// looked up in that dictionary and checked against that class.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiPsCwStylesEditorTest,
    ::testing::Values(StyleEditorCase{"CurtainWall", "QorCurtainWallStyle",
                                      dictionaryOf<QorDictCurtainWallLayoutStyle>,
                                      classOf<QorDbCurtainWallLayoutStyle>},
                      StyleEditorCase{"Unit", "QorCwUnitStyle",
                                      dictionaryOf<QorDictCurtainWallUnitStyle>,
                                      classOf<QorDbCurtainWallUnitStyle>},
                      StyleEditorCase{"WindowAssembly", "QorDoorWinAssemblyStyle",
                                      dictionaryOf<QorDictWindowAssemblyStyle>,
                                      classOf<QorDbWindowAssemblyStyle>}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPsCwStylesTest, EachEditorKeepsItsPlaceUnderItsOwnSectionAndEditsOnlyItsKind)
{
  // Declared before the editors, which are given pointers to them, so the dictionaries are
  // destroyed after the editors.
  QorDictCurtainWallLayoutStyle walls(drawing());
  QorDictCurtainWallUnitStyle units(drawing());
  QorDictWindowAssemblyStyle assemblies(drawing());
  ASSERT_TRUE(walls.isValid() && units.isValid() && assemblies.isValid());
  QorUiDlgCwLayoutStyleDict wallEditor(nullptr, &walls);
  QorUiDlgCwUnitStyleDict unitEditor(nullptr, &units);
  QorUiDlgWinAssemblyStyleDict assemblyEditor(nullptr, &assemblies);
  // The foreign styles go round in a circle: the wall editor gets a unit style, the unit editor an
  // assembly style and the assembly editor a wall style.
  const struct {
    QorUiDlgDictEditor* editor;
    const char* section;
    KyDbObjectId otherKind;
  } cases[] = {
      {&wallEditor, "CurtainWallLayoutStyleDictEditor", units.getStandardRecordId()},
      {&unitEditor, "CurtainWallUnitStyleDictEditor", assemblies.getStandardRecordId()},
      {&assemblyEditor, "WindowAssemblyStyleDictEditor", walls.getStandardRecordId()},
  };
  for (const auto& c : cases) {
    // Names the section in a failure message, since the three editors share the same checks.
    SCOPED_TRACE(c.section);
    std::string section;
    c.editor->defaultSectionName(section);
    EXPECT_EQ(section, c.section);
    // A style of another kind opens no sheet: the driver would fail on it.
    KyDbOpenGuard<QorDbDictRecord> other(c.otherKind, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(other);
    QorStrListUnsorted names;
    EXPECT_TRUE(c.editor->editRecord(other.get(), names).isNull());
    // A missing record is answered like one of the wrong kind, with a null id.
    EXPECT_TRUE(c.editor->editRecord(nullptr, names).isNull());
  }
}

// ---- the style-edit command ----

struct OwnGridCase {
  const char* name;
  const char* answer;
  // Also tells whether the style is edited, and so whether the wall that follows it must change.
  bool sheetOpens;
};

class QorUiPsCwStylesEditTest : public QorUiPsCwStylesTest,
                                public ::testing::WithParamInterface<OwnGridCase> {};

TEST_P(QorUiPsCwStylesEditTest, ACurtainWallWithAGridOfItsOwnIsAskedAboutFirst)
{
  const OwnGridCase& c = GetParam();
  const KyDbObjectId own = addCurtainWall(standard<QorDictCurtainWallLayoutStyle>(), 0);
  const KyDbObjectId following = addCurtainWall(standard<QorDictCurtainWallLayoutStyle>(), 5000);
  {
    // The inner block closes the wall again before its cells are counted and before the command
    // has to open it.
    KyDbOpenGuard<QorDbGridAssembly> opened(own, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->setUsesStyleDefinition(false), Kymo::eOk);
  }
  // Counted after the wall was given its own grid, so a difference can come from the command
  // alone.
  const int ownBefore = cells(own);
  const int followingBefore = cells(following);
  // Without the editor the driver has nothing to answer it with: an editor
  // opened after No fails the test. It opens the sheet of the wall's style
  // at once and ends as the sheet does.
  KyWinScript script;
  script.answer(c.answer);
  if (c.sheetOpens)
    typeCellSize(script.dialog(QorUiDlgDictEditor::kTemplate), "1200").click(IDOK);
  // The point lies on the wall at y 0, the one with its own grid; the other stands at 5000.
  runCommand("QorCurtainWallStyleEdit", {"3000,0"});
  // A step still waiting would mean that the command opened fewer windows than the script was
  // written for.
  EXPECT_FALSE(KyWinDriver::instance().next()) << "the editor ends with its sheet";
  EXPECT_EQ(cells(own), ownBefore) << "its own grid stays whichever the answer";
  // Holds both ways: after Yes the wall that follows the style must change, and after No it must
  // not.
  EXPECT_EQ(cells(following) != followingBefore, c.sheetOpens);
}

INSTANTIATE_TEST_SUITE_P(Answers, QorUiPsCwStylesEditTest,
                         ::testing::Values(OwnGridCase{"Yes", "yes", true},
                                           OwnGridCase{"No", "no", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
