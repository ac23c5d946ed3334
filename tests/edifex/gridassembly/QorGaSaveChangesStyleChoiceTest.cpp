// QorGaSaveChangesStyleChoiceTest.cpp - what a user reads in the worksheet
// that saves a grid assembly's in-place changes to a style: each kind of the
// object's own overrides opens the box that names it, the style list after a
// new style names each style once, and a new style is offered its kind's name
// and made among the styles of the object's kind.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeNgOverrides.h"
#include "QorUiDlgGaSaveChanges.h"
#include "QorUiDlgSymbolName.h"

namespace {

using Sheet = QorUiDlgGaSaveChanges;

/// What the worksheet showed when OK was pressed.
struct Shown {
  // Captions of the boxes in Sheet::kTakeChecks that were enabled, in the order of that array.
  std::vector<std::string> enabledBoxes;
  // Entries of the style list from top to bottom, with duplicates kept so that a test can find
  // them.
  std::vector<std::string> styles;
  std::string style;
};

std::string windowText(HWND window)
{
  // Zeroed, so a window whose text can't be read gives an empty string. Text beyond 199 characters
  // is cut.
  char text[200] = {};
  ::GetWindowText(window, text, sizeof(text));
  return text;
}

class QorGaSaveChangesStyleChoiceTest : public QorEdifexDrivenTest {
protected:
  void TearDown() override
  {
    // The hook holds a reference to the Shown of the test body, which is gone by now. It is taken
    // off before the base class tears down, so that no later message writes through it.
    kyWinSetMessageHook(nullptr);
    QorEdifexDrivenTest::TearDown();
  }
  /// Runs the worksheet over `assembly` with the user's actions, then OK.
  int run(const QorDbGridAssembly& assembly, const std::function<void(KyWinScript&)>& actions,
          Shown& shown)
  {
    // Kept in the fixture and not on the stack, because a test asks the sheet for styleId() after
    // the dialog has closed.
    mSheet = std::make_unique<Sheet>(nullptr, assembly);
    // The controls exist only while the dialog is up, so they are read when the mouse goes down on
    // OK, before the sheet acts on it. Both returns are false and the click still reaches the
    // button, as DoModal has to end with IDOK.
    kyWinSetMessageHook([&shown](MSG* msg) {
      if (msg->message != WM_LBUTTONDOWN || ::GetDlgCtrlID(msg->hwnd) != IDOK)
        return false;
      HWND dialog = ::GetParent(msg->hwnd);
      for (int box : Sheet::kTakeChecks)
        if (::IsWindowEnabled(::GetDlgItem(dialog, box)))
          shown.enabledBoxes.push_back(windowText(::GetDlgItem(dialog, box)));
      HWND combo = ::GetDlgItem(dialog, Sheet::kStyleCombo);
      const int count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char text[200] = {};
        ::SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        shown.styles.push_back(text);
      }
      shown.style = windowText(combo);
      return false;
    });
    // The whole script is set up before DoModal, which returns only once the dialog has closed.
    KyWinScript script;
    script.dialog(Sheet::kTemplate);
    actions(script);
    script.click(IDOK);
    return int(mSheet->DoModal());
  }
  /// The user makes a new style, typing `name` unless null.
  static void newStyle(KyWinScript& s, const char* name)
  {
    // The script moves to the name dialog here and back to the worksheet at the end. Without the
    // way back, the OK that run() adds would be meant for the name dialog.
    s.click(Sheet::kNewStyleButton).dialog(QorUiDlgSymbolName::kTemplate);
    // With null the box stays as it opened, so OK accepts the name the dialog offers.
    if (name)
      s.set(QorUiDlgSymbolName::kNameBox, name);
    s.click(IDOK).dialog(Sheet::kTemplate);
  }

  /// A curtain-wall style "Bays" the user can choose.
  void addBays()
  {
    QorDictCurtainWallLayoutStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.setAt("Bays", styles.createRecord()), Kymo::eOk);
  }

  std::unique_ptr<Sheet> mSheet;
};

// ---- each kind of override and its box ----------------------------------------------

struct OverrideBoxCase {
  // Ends up in the name of the test, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<Kymo::ErrorStatus(QorImpGridAssembly&)> add;
  // Caption of the one box expected to be enabled, compared as exact text.
  const char* box;
};

// Each row adds one default-made override of a single kind. A new kind of override needs a row
// here and its caption.
const OverrideBoxCase kOverrideBoxCases[] = {
    {"cellMerge",
     [](QorImpGridAssembly& imp) {
       return imp.addCellMerge(std::make_unique<QorGeNgCellMergeData>());
     },
     "Cell merges"},
    {"cellOverride",
     [](QorImpGridAssembly& imp) {
       return imp.addCellOverride(std::make_unique<QorGeNgCellOverride>());
     },
     "Cell overrides"},
    {"edgeOverride",
     [](QorImpGridAssembly& imp) {
       return imp.addEdgeOverride(std::make_unique<QorGeNgEdgeOverride>());
     },
     "Edge overrides"},
    {"edgeProfileOverride",
     [](QorImpGridAssembly& imp) {
       return imp.addEdgeProfileOverride(std::make_unique<QorGeNgEdgeProfileOverride>());
     },
     "Edge profile overrides"},
    {"divisionOverride",
     [](QorImpGridAssembly& imp) {
       return imp.addDivisionOverride(std::make_unique<QorGeNgDivisionOverride>());
     },
     "Division overrides"},
};

class QorGaSaveChangesOverrideBoxTest : public QorGaSaveChangesStyleChoiceTest,
                                        public ::testing::WithParamInterface<OverrideBoxCase> {};

TEST_P(QorGaSaveChangesOverrideBoxTest, AnOwnOverrideOpensTheBoxThatNamesItsKind)
{
  // The wall is a plain local object that is never added to the drawing. The override of the case
  // is the only one the test gives it.
  QorDbCurtainWallLayout wall;
  ASSERT_EQ(GetParam().add(*wall.assemblyImp()), Kymo::eOk);
  addBays();
  Shown shown;
  // A wall of no style yet: the user picks one, as OK needs.
  ASSERT_EQ(run(
                wall, [](KyWinScript& s) { s.select(Sheet::kStyleCombo, "Bays"); }, shown),
            IDOK);
  // Comparing whole lists also checks the other boxes: with a cell merge the result must be just
  // "Cell merges", so a second enabled box fails the test.
  EXPECT_EQ(shown.enabledBoxes, std::vector<std::string>{GetParam().box});
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGaSaveChangesOverrideBoxTest,
                         ::testing::ValuesIn(kOverrideBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the style list -----------------------------------------------------------------

TEST_F(QorGaSaveChangesStyleChoiceTest, AfterANewStyleTheListNamesEachStyleOnce)
{
  addBays();
  QorDbCurtainWallLayout wall;
  Shown shown;
  ASSERT_EQ(run(
                wall, [](KyWinScript& s) { newStyle(s, "Fresh"); }, shown),
            IDOK);
  EXPECT_EQ(shown.style, "Fresh");
  // A set drops repeats, so the sizes differ when a name is listed twice: Bays, Fresh, Fresh gives
  // 2 against 3.
  const std::set<std::string> once(shown.styles.begin(), shown.styles.end());
  EXPECT_EQ(once.size(), shown.styles.size()) << "a style listed twice";
  // The size check alone would also pass on an empty list, so both the old and the new style are
  // looked for by name.
  EXPECT_TRUE(once.count("Bays") && once.count("Fresh"));
}

// ---- a new style of the object's kind -------------------------------------------------

struct NewStyleKindCase {
  const char* name;
  // Factories and not objects, so that each case makes its own assembly while the test runs, and
  // the dictionary can be given the drawing open at that time.
  std::function<std::unique_ptr<QorDbGridAssembly>()> make;
  std::function<std::unique_ptr<QorDict>(KyDbDatabase*)> styles;
  const char* offered;
};

// Returns the base class pointer, so that the factories of all three kinds have the same type and
// fit one table column.
template <class T> std::unique_ptr<QorDbGridAssembly> makeAssembly()
{
  return std::make_unique<T>();
}
template <class T> std::unique_ptr<QorDict> styleDict(KyDbDatabase* database)
{
  return std::make_unique<T>(database);
}

const NewStyleKindCase kNewStyleKindCases[] = {
    {"curtainWall", makeAssembly<QorDbCurtainWallLayout>, styleDict<QorDictCurtainWallLayoutStyle>,
     "New Curtain Wall Style"},
    {"curtainWallUnit", makeAssembly<QorDbCurtainWallUnit>, styleDict<QorDictCurtainWallUnitStyle>,
     "New Curtain Wall Unit Style"},
    {"windowAssembly", makeAssembly<QorDbWindowAssembly>, styleDict<QorDictWindowAssemblyStyle>,
     "New Window Assembly Style"},
};

class QorGaSaveChangesNewStyleKindTest : public QorGaSaveChangesStyleChoiceTest,
                                         public ::testing::WithParamInterface<NewStyleKindCase> {};

TEST_P(QorGaSaveChangesNewStyleKindTest, TheKindsNameIsOfferedAndTheStyleIsMadeAmongItsKind)
{
  const NewStyleKindCase& c = GetParam();
  const auto assembly = c.make();
  Shown shown;
  ASSERT_EQ(run(
                *assembly, [](KyWinScript& s) { newStyle(s, nullptr); }, shown),
            IDOK);
  // No name was typed, so the style chosen in the list must carry the offered name.
  EXPECT_EQ(shown.style, c.offered);
  // Opened after the worksheet has closed, on the dictionary of the case's own kind. A style made
  // among those of another kind would not be found by getAt below.
  const auto styles = c.styles(drawing());
  KyDbObjectId made;
  ASSERT_TRUE(styles->isValid(true));
  ASSERT_EQ(styles->getAt(c.offered, made), Kymo::eOk);
  // Ties the sheet's answer to the record itself, since an equal name alone would not show that
  // the sheet points at the new style.
  EXPECT_EQ(mSheet->styleId(), made);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorGaSaveChangesNewStyleKindTest,
                         ::testing::ValuesIn(kNewStyleKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
