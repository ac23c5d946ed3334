// QorUiDlgGaSaveChangesTest.cpp - the worksheet that asks which style takes a
// curtain wall's in-place changes, as a user drives it: the boxes of the kinds
// of overrides the wall has of its own, the style chosen, and a new style made
// in it that is the result on OK.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyEdSelection.h"
#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeNgOverrides.h"
#include "QorUiDlgGaSaveChanges.h"
#include "QorUiDlgSymbolName.h"

namespace {

using Sheet = QorUiDlgGaSaveChanges;
using Kinds = std::array<bool, 5>;

/// What the worksheet showed when OK was pressed.
struct Seen {
  // Both arrays are indexed by kind, 0 to 4, in the order that add() and Sheet::kTakeChecks use.
  Kinds enabled{};
  Kinds checked{};
  std::string style;
};

// Gives each test a curtain wall of style "Standard" and a second, empty style "Bays" to choose
// instead. A test may first put overrides on the wall with addOverrides; run then opens the
// worksheet over it, plays the actions, presses OK and reports both what the windows showed at
// that moment and the sheet with its results.
class QorUiDlgGaSaveChangesTest : public QorEdifexDrivenTest {
protected:
  void SetUp() override
  {
    QorEdifexDrivenTest::SetUp();
    runCommand("QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0,0", "6000,0", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The guard converts to false for an entity that isn't a curtain wall, so other objects in the
    // space are passed over and mWall gets the id of the wall just drawn.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        mWall = it.objectId();
    ASSERT_FALSE(mWall.isNull());
    QorDictCurtainWallLayoutStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    // setAt also hands back the id of the stored record, which the tests compare with the sheet's
    // result.
    ASSERT_EQ(styles.setAt("Bays", styles.createRecord(), &mOther), Kymo::eOk);
  }
  void TearDown() override
  {
    // The hook holds a reference to a Seen that lives in the test body, so it mustn't outlast the
    // test.
    kyWinSetMessageHook(nullptr);
    QorEdifexDrivenTest::TearDown();
  }
  /// One override of each kind flagged, the style's or the wall's own.
  void addOverrides(const Kinds& own, const Kinds& fromStyle)
  {
    // Open for write just for this call: the guard closes the wall on return, before run opens it
    // for reading.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    QorImpGridAssembly& imp = *wall->assemblyImp();
    // A kind flagged in both arrays gets two overrides, the wall's own first and then the style's.
    for (std::size_t kind = 0; kind < 5; ++kind)
      for (bool styles : {false, true})
        if ((styles ? fromStyle : own)[kind])
          ASSERT_EQ(add(imp, kind, styles), Kymo::eOk) << kind;
  }
  static Kymo::ErrorStatus add(QorImpGridAssembly& imp, std::size_t kind, bool fromStyle)
  {
    const auto made = [fromStyle](auto record) {
      // The mark has to be set before the record is moved into the assembly, while this code still
      // owns it.
      if (fromStyle)
        QorGaOverrideLists::markFromStyle(*record);
      return record;
    };
    // These numbers are the shared order of the kinds: merges 0, cells 1, edges 2, edge profiles
    // 3, divisions 4. Changing one here means changing the boxes and the case tables with it.
    switch (kind) {
    case 0:
      return imp.addCellMerge(made(std::make_unique<QorGeNgCellMergeData>()));
    case 1:
      return imp.addCellOverride(made(std::make_unique<QorGeNgCellOverride>()));
    case 2:
      return imp.addEdgeOverride(made(std::make_unique<QorGeNgEdgeOverride>()));
    case 3:
      return imp.addEdgeProfileOverride(made(std::make_unique<QorGeNgEdgeProfileOverride>()));
    default:
      return imp.addDivisionOverride(made(std::make_unique<QorGeNgDivisionOverride>()));
    }
  }
  /// Runs the worksheet over the wall with the user's actions, then OK.
  int run(const std::function<void(KyWinScript&)>& actions, Seen& seen, Sheet*& sheet)
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mWall, KyDbOpenMode::eForRead);
    // The sheet is a member, so the pointer given to the caller stays good after run returns. A
    // second run destroys the first sheet, and a pointer kept from it is then dead.
    mSheet = std::make_unique<Sheet>(nullptr, *wall);
    sheet = mSheet.get();
    // The boxes and the combo are windows that are gone once DoModal returns, so their state is
    // read as the mouse goes down on OK, before the dialog acts on it.
    kyWinSetMessageHook([&seen](MSG* msg) {
      // The name worksheet's OK has the same id and passes this test too; the worksheet's own OK
      // is pressed last and overwrites whatever was noted then.
      if (msg->message != WM_LBUTTONDOWN || ::GetDlgCtrlID(msg->hwnd) != IDOK)
        return false;
      HWND dialog = ::GetParent(msg->hwnd);
      for (std::size_t kind = 0; kind < 5; ++kind) {
        HWND box = ::GetDlgItem(dialog, Sheet::kTakeChecks[kind]);
        seen.enabled[kind] = ::IsWindowEnabled(box);
        seen.checked[kind] = ::SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
      }
      char text[200] = {};
      ::GetWindowText(::GetDlgItem(dialog, Sheet::kStyleCombo), text, sizeof(text));
      seen.style = text;
      // False lets the message go on to the button; the hook just looks.
      return false;
    });
    KyWinScript script;
    script.dialog(Sheet::kTemplate);
    actions(script);
    script.click(IDOK);
    return int(mSheet->DoModal());
  }
  /// The user asks for a new style and answers the name worksheet with
  /// `then` (after typing `name` unless null), back in the worksheet.
  static void newStyle(KyWinScript& s, const char* name,
                       const std::function<void(KyWinScript&)>& then)
  {
    // The driver is told of each change of dialog: the steps in between belong to the name
    // worksheet, and "then" has to close it so that the last step finds the first worksheet again.
    s.click(Sheet::kNewStyleButton).dialog(QorUiDlgSymbolName::kTemplate);
    // Null leaves the offered name standing.
    if (name)
      s.set(QorUiDlgSymbolName::kNameBox, name);
    then(s);
    s.dialog(Sheet::kTemplate);
  }
  static void ok(KyWinScript& s) { s.click(IDOK); }
  KyDbObjectId styleNamed(const char* name)
  {
    QorDictCurtainWallLayoutStyle styles(drawing());
    KyDbObjectId id;
    // A missing style gives a null id, so a test that compares two ids should also check that they
    // aren't null.
    return styles.isValid(true) && styles.getAt(name, id) == Kymo::eOk ? id : KyDbObjectId();
  }

  KyDbObjectId mWall;
  KyDbObjectId mOther;
  std::unique_ptr<Sheet> mSheet;
};

// ---- the kinds of overrides ---------------------------------------------------------

struct KindsCase {
  // One row: the overrides put on the wall, the control ids clicked, and the boxes and result
  // expected. In takes, 1 stands for a ticked kind and 0 for one left alone.
  const char* name;
  Kinds own;
  Kinds fromStyle;
  std::vector<int> ticked;
  Kinds enabled;
  std::array<int, 5> takes;
};

// Empty braces mean false or 0 for all five kinds. In the third row the style has overrides of
// kinds 0 to 3 and the wall one of kind 4, so box 4 alone is enabled. In the fourth, boxes 1 and 3
// are clicked and the result is {0, 1, 0, 1, 0}.
const KindsCase kKindsCases[] = {
    {"noOverridesLeaveEveryBoxDisabled", {}, {}, {}, {}, {}},
    {"ownMergesAndEdgesEnableTheirBoxesOnly",
     {true, false, true, false, false},
     {},
     {},
     {true, false, true, false, false},
     {}},
    {"overridesFromTheStyleAreNoneOfTheWallsOwn",
     {false, false, false, false, true},
     {true, true, true, true, false},
     {},
     {false, false, false, false, true},
     {}},
    {"theTickedKindsAreTheResult",
     {true, true, true, true, true},
     {},
     {Sheet::kTakeChecks[1], Sheet::kTakeChecks[3]},
     {true, true, true, true, true},
     {0, 1, 0, 1, 0}},
    {"eachKindHasItsOwnBox",
     {true, true, true, true, true},
     {},
     {Sheet::kTakeChecks[0], Sheet::kTakeChecks[2], Sheet::kTakeChecks[4]},
     {true, true, true, true, true},
     {1, 0, 1, 0, 1}},
};

class QorGaSaveChangesKindsTest : public QorUiDlgGaSaveChangesTest,
                                  public ::testing::WithParamInterface<KindsCase> {};

TEST_P(QorGaSaveChangesKindsTest, OnlyTheWallsOwnKindsCanBeTicked)
{
  const KindsCase& c = GetParam();
  addOverrides(c.own, c.fromStyle);
  Seen seen;
  Sheet* sheet = nullptr;
  ASSERT_EQ(run(
                [&c](KyWinScript& s) {
                  for (int box : c.ticked)
                    s.click(box);
                },
                seen, sheet),
            IDOK);
  EXPECT_EQ(seen.enabled, c.enabled);
  for (std::size_t kind = 0; kind < 5; ++kind)
    EXPECT_EQ(seen.checked[kind], c.takes[kind] != 0) << kind;
  EXPECT_EQ(sheet->takes(), c.takes);
  // Ticking kinds must leave the style choice where it opened.
  EXPECT_EQ(sheet->styleId(), styleNamed("Standard"));
}
// The row's name becomes part of the test's name, where GoogleTest allows letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, QorGaSaveChangesKindsTest, ::testing::ValuesIn(kKindsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the style --------------------------------------------------------------------

TEST_F(QorUiDlgGaSaveChangesTest, TheWallsStyleIsChosenFirstAndAnotherCanBe)
{
  Seen seen;
  Sheet* sheet = nullptr;
  ASSERT_EQ(run([](KyWinScript&) {}, seen, sheet), IDOK);
  EXPECT_EQ(seen.style, "Standard");
  EXPECT_EQ(sheet->styleId(), styleNamed("Standard"));
  // This run replaces the first sheet and sets the pointer anew, so the checks above had to come
  // before it.
  ASSERT_EQ(run([](KyWinScript& s) { s.select(Sheet::kStyleCombo, "Bays"); }, seen, sheet), IDOK);
  EXPECT_EQ(seen.style, "Bays");
  EXPECT_EQ(sheet->styleId(), mOther);
}

TEST_F(QorUiDlgGaSaveChangesTest, ANewStyleIsSelectedAndIsTheResultOnOk)
{
  Seen seen;
  Sheet* sheet = nullptr;
  ASSERT_EQ(run([](KyWinScript& s) { newStyle(s, "Fresh", ok); }, seen, sheet), IDOK);
  const KyDbObjectId fresh = styleNamed("Fresh");
  ASSERT_FALSE(fresh.isNull()) << "the style is made in the drawing";
  EXPECT_EQ(seen.style, "Fresh");
  EXPECT_EQ(sheet->styleId(), fresh);
}

TEST_F(QorUiDlgGaSaveChangesTest, ANewStyleKeepsTheNameItsKindOffers)
{
  Seen seen;
  Sheet* sheet = nullptr;
  ASSERT_EQ(run([](KyWinScript& s) { newStyle(s, nullptr, ok); }, seen, sheet), IDOK);
  const std::string offered = qorEdifexText(6055);
  EXPECT_EQ(seen.style, offered);
  // Without this check two null ids would compare equal below, and a style that was never made
  // would pass.
  EXPECT_FALSE(sheet->styleId().isNull());
  EXPECT_EQ(sheet->styleId(), styleNamed(offered.c_str()));
}

/// Ways of not making the new style, each after choosing "Bays".
struct NoNewStyleCase {
  const char* name;
  const char* typed;
  std::function<void(KyWinScript&)> then;
};
// "Standard" exists from the start, so OK on that name brings up a message; it is answered, and
// the name worksheet, still open, is then cancelled.
const NoNewStyleCase kNoNewStyleCases[] = {
    {"theNameWorksheetCancelled", "Fresh", [](KyWinScript& s) { s.click(IDCANCEL); }},
    // The name box says so, and the user gives up.
    {"aNameInUseRefused", "Standard",
     [](KyWinScript& s) { s.click(IDOK).answer("ok").click(IDCANCEL); }},
};

class QorGaSaveChangesNoNewStyleTest : public QorUiDlgGaSaveChangesTest,
                                       public ::testing::WithParamInterface<NoNewStyleCase> {};

TEST_P(QorGaSaveChangesNoNewStyleTest, TheChosenStyleStaysTheResult)
{
  const NoNewStyleCase& c = GetParam();
  Seen seen;
  Sheet* sheet = nullptr;
  ASSERT_EQ(run(
                [&c](KyWinScript& s) {
                  // "Bays" is chosen first because the sheet opens on "Standard": a failed new
                  // style that reset the choice would otherwise go unnoticed.
                  s.select(Sheet::kStyleCombo, "Bays");
                  newStyle(s, c.typed, c.then);
                },
                seen, sheet),
            IDOK);
  EXPECT_EQ(seen.style, "Bays");
  EXPECT_EQ(sheet->styleId(), mOther);
  EXPECT_TRUE(styleNamed("Fresh").isNull()) << "no style was made";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGaSaveChangesNoNewStyleTest,
                         ::testing::ValuesIn(kNoNewStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgGaSaveChangesTest, TheWallsOwnGridGoesIntoTheNewStyleAndTheWallTakesIt)
{
  const std::string wall = "#" + mWall.handle().text();
  // Gives the wall a grid of its own, so that the check for no grid definition at the end has
  // something to prove.
  runCommand("QorGridAssemblyCopyFromStyle", {wall, ""});
  kyedSSSetFirst(nullptr, nullptr);
  // The worksheet opens inside the command below, so its steps are queued first.
  KyWinScript script;
  script.dialog(Sheet::kTemplate);
  newStyle(script, "Fresh", ok);
  script.click(IDOK);
  runCommand("QorGridAssemblySaveChanges", {wall});
  KyDbOpenGuard<QorDbCurtainWallLayout> saved(mWall, KyDbOpenMode::eForRead);
  ASSERT_FALSE(styleNamed("Fresh").isNull());
  EXPECT_EQ(saved->styleId(), styleNamed("Fresh"));
  EXPECT_TRUE(saved->usesStyleDefinition() && !saved->gridDefinition())
      << "the wall follows its new style";
}

} // namespace
