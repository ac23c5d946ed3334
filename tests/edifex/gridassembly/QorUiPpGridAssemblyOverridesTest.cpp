// QorUiPpGridAssemblyOverridesTest.cpp - the overrides page over a standard
// curtain wall, as a user drives it in the wall's sheet: the rows of each
// kind of entry, a cell override's drop-down, removal by the button and by
// the row menu, OK keeping and Cancel taking back what the page wrote; and
// the overrides worksheet showing the page's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KyWinDriver.h"
#include "QorCategoryEditors.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDialogSteps.h"
#include "QorEdifexModuleTest.h"
#include "QorGaComponentSet.h"
#include "QorGaStandardWallTest.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorTestRectangleProfile.h"
#include "QorUiCwComponentImages.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpGridAssemblyOverrides.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiWshtGridAssemblyOverrides.h"

namespace {

using OverrideRows = std::vector<std::pair<std::string, std::string>>;

// The driver's steps name a control by text, so the numeric ids are spelled out once here.
const std::string kList = std::to_string(QorGaOverridesList::kListId);
const std::string kRemove = std::to_string(QorGaOverridesList::kRemoveId);
/// The groups as the page lists them, each with no row.
const OverrideRows kGroupsOnly = {{"Cell Overrides", ""},
                                  {"Edge Overrides", ""},
                                  {"Edge Profile Overrides", ""},
                                  {"Cell Merges", ""},
                                  {"Division Overrides", ""}};

/// The control of the front page or of the worksheet itself.
HWND controlOf(HWND dialog, int id)
{
  // The worksheet holds the list directly, while in the sheet it sits on a page, one window
  // further down. The dialog itself is tried first, then each direct child in window order; deeper
  // levels are not searched, and null comes back when neither has the control.
  if (HWND own = GetDlgItem(dialog, id))
    return own;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND inner = GetDlgItem(child, id))
      return inner;
  return nullptr;
}

/// The text and value of every row of the list the dialog shows.
OverrideRows rowsOf(HWND dialog)
{
  OverrideRows rows;
  auto* list =
      static_cast<CListCtrl*>(CWnd::FromHandle(controlOf(dialog, QorGaOverridesList::kListId)));
  // Group headings are rows like the others, so they count in every row number the tests use. With
  // one cell override, row 0 is "Cell Overrides", row 1 the override and row 2 "Edge Overrides".
  // Without a list the result is empty, which equals not even the bare groups.
  for (int row = 0; list && row < list->GetItemCount(); ++row)
    rows.emplace_back(list->GetItemText(row, 0).GetString(), list->GetItemText(row, 1).GetString());
  return rows;
}

// Gives the wall ownership of a new record. Neither the path nor the id is checked here, which
// lets the tests hand in places that don't resolve and ids the set lacks. An id of 0 stands for a
// cell without infill and is listed as "*NONE*".
void addCellOverride(QorImpGridAssembly& wall, const QorGeNgPath& path, std::uint16_t id)
{
  auto record = std::make_unique<QorGeNgCellOverride>();
  record->setCellPath(path);
  record->setInfillId(id);
  wall.addCellOverride(std::move(record));
}
/// The path of the wall's first cell of a nested grid.
QorGeNgPath firstNestedCell(const QorImpGridAssembly& wall)
{
  // Three indices in a path mark a cell one grid below the main one, where the tests' plain cells
  // have two, as in {0, 7}. A wall without such a cell gives an empty path.
  for (int i = 0; i < wall.cellCount(); ++i)
    if (wall.cellAt(i)->indexPath().size() == 3)
      return wall.cellAt(i)->indexPath();
  return {};
}

// The order of the two paths matters: the first becomes the text of the row and the second its
// value.
void addMerge(QorImpGridAssembly& wall, const QorGeNgPath& first, const QorGeNgPath& second)
{
  auto record = std::make_unique<QorGeNgCellMergeData>();
  record->setFirstCellPath(first);
  record->setSecondCellPath(second);
  wall.addCellMerge(std::move(record));
}

// Shared helpers for the tests of the page and the worksheet. Each helper that touches the drawing
// keeps its open guard in its own scope, so the wall and style are not held open by the helper
// while a dialog runs.
class QorUiPpGridAssemblyOverridesTest : public QorGaStandardWallTest {
protected:
  /// Another infill of the style's component set; its id.
  std::uint16_t addInfill(const char* name)
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForWrite);
    auto infill = std::make_unique<QorGeNestedGridInfillDef>();
    infill->setName(name);
    QorGaComponentSet& set = *style->componentSet();
    set.addInfill(std::move(infill));
    // The infill was moved into the set, so its id is read back from the last entry, where the new
    // one is expected.
    return set.infillAt(set.infillCount() - 1)->id();
  }
  // This and the two getters below read entry 0 of the style's set, so the standard wall's style
  // must have at least one infill and one division.
  std::uint16_t firstInfill() const
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForRead);
    return style->componentSet()->infillAt(0)->id();
  }
  std::uint16_t firstDivision() const
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForRead);
    return style->componentSet()->divisionAt(0)->id();
  }
  std::string firstInfillName() const
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForRead);
    return style->componentSet()->infillAt(0)->name();
  }
  /// Runs `change` on the wall opened for write.
  void onWall(const std::function<void(QorImpGridAssembly&)>& change)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForWrite);
    // The reference is good only during the call, while the guard holds the wall open; `change`
    // must not keep it.
    change(*wall->assemblyImp());
  }
  template <class T> int countOf() const
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForRead);
    return wall->assemblyImp()->overrideLists().count<T>();
  }
  /// The wall's sheet with the overrides page, driven through the steps.
  INT_PTR runPage(std::deque<Step> steps)
  {
    // The page is given the addresses of both objects, so they are declared before the sheet: they
    // outlive DoModal and are destroyed after the sheet.
    QorUiGaCompImages images;
    QorUiGaUnnamedComponents unnamed;
    QorUiPsFloatingViewerBased sheet(qorEdifexApp(), 6849, nullptr, "CURTAINWALL", {mWall}, 3);
    sheet.addObjectPage(new QorUiPpGridAssemblyOverrides(&images, &unnamed));
    sheet.setCustomPagesAdded();
    return drive(std::move(steps), [&] { return sheet.DoModal(); });
  }
  /// A click in the value cell of the row.
  static Step clickValue(int row)
  {
    // The place is worked out when the step runs, not when the list of steps is built, because the
    // rows have no position until the dialog is open. The row is captured by value since this
    // function has long returned by then.
    return [row](HWND dialog) {
      HWND list = controlOf(dialog, QorGaOverridesList::kListId);
      // LVM_GETITEMRECT reads from the left member which part of the item is wanted, and then
      // overwrites the whole rectangle with the answer.
      RECT r = {LVIR_BOUNDS, 0, 0, 0};
      SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
      // Thirty pixels past the first column lands in the second. With a first column 200 wide and
      // a row from 40 to 58, the click goes to "230,49".
      const int x = int(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0)) + 30;
      return std::optional(KyWinAction{
          "mouse", kList, std::to_string(x) + "," + std::to_string((r.top + r.bottom) / 2)});
    };
  }
  /// A click of the button well inside the first cell of the row.
  static Step clickRow(int row, const char* button)
  {
    // Only the pointer to the button's name is captured, so the text must live until the step has
    // run; the callers pass string literals.
    return [row, button](HWND dialog) {
      HWND list = controlOf(dialog, QorGaOverridesList::kListId);
      RECT r = {LVIR_BOUNDS, 0, 0, 0};
      SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
      return std::optional(
          KyWinAction{"mouse", kList, "60," + std::to_string((r.top + r.bottom) / 2), button});
    };
  }
  static Step rightClick(int row) { return clickRow(row, "right"); }
  /// A look at the open drop-down list: its entries and the one preselected.
  static Step seeChoices(std::vector<std::string>& offered, int& preselected)
  {
    // The captured references reach the caller's own variables, which must therefore live until
    // the dialog has closed.
    return look([&](HWND sheet) {
      HWND list = controlOf(sheet, QorGaOverridesList::kListId);
      // The drop-down is a child of the list, not of the page, so it is looked up in the list.
      // This step has to follow a click in a value cell that opens it.
      auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(GetDlgItem(list, kCatEditorId)));
      for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        offered.emplace_back(text.GetString());
      }
      // The number tells failures apart: -3 means no drop-down was found, -1 is the combo box's
      // own answer for no selection, and the -2 the tests start from means this step never ran.
      preselected = combo ? combo->GetCurSel() : -3;
    });
  }
  static bool removeEnabled(HWND dialog)
  {
    return IsWindowEnabled(controlOf(dialog, QorGaOverridesList::kRemoveId)) != FALSE;
  }
};

/// What the wall is given before the page opens, and the rows it then shows.
struct RowsCase {
  const char* name;
  // Runs before the page opens; `infill` is the id of the first infill in the style's set.
  std::function<void(QorImpGridAssembly&, std::uint16_t infill)> give;
  // A function rather than a list, since the infill's name can be read only once the fixture has
  // made the style, well after the cases are set up.
  std::function<OverrideRows(const std::string& infillName)> expected;
};

class QorUiPpGridAssemblyOverridesRowsTest : public QorUiPpGridAssemblyOverridesTest,
                                             public ::testing::WithParamInterface<RowsCase> {};

TEST_P(QorUiPpGridAssemblyOverridesRowsTest, ThePageListsTheWallsEntries)
{
  const RowsCase& c = GetParam();
  const std::uint16_t infill = firstInfill();
  onWall([&](QorImpGridAssembly& wall) { c.give(wall, infill); });
  OverrideRows seen;
  bool enabled = false;
  // The rows and the state of the button are read in a step, while the window exists; after
  // runPage returns there is no list left to ask. Cancel then closes the sheet.
  EXPECT_EQ(runPage({look([&](HWND sheet) {
                       seen = rowsOf(sheet);
                       enabled = removeEnabled(sheet);
                     }),
                     act({"click", "IDCANCEL"})}),
            IDCANCEL);
  EXPECT_EQ(seen, c.expected(firstInfillName()));
  EXPECT_EQ(enabled, seen != kGroupsOnly) << "the first row is selected when there is one";
}

/// The groups with the rows of the cell overrides and of the merges.
OverrideRows groups(const OverrideRows& cellOverrides, const OverrideRows& merges = {})
{
  OverrideRows rows = {kGroupsOnly[0]};
  rows.insert(rows.end(), cellOverrides.begin(), cellOverrides.end());
  // Copies headings 1 to 3, the last being "Cell Merges", so that merges follow their own heading.
  // With no cell override and two merges, the merges are rows 4 and 5 and "Division Overrides" is
  // row 6.
  rows.insert(rows.end(), kGroupsOnly.begin() + 1, kGroupsOnly.begin() + 4);
  rows.insert(rows.end(), merges.begin(), merges.end());
  rows.push_back(kGroupsOnly[4]);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiPpGridAssemblyOverridesRowsTest,
    ::testing::Values(RowsCase{"NothingToList", [](QorImpGridAssembly&, std::uint16_t) {},
                               [](const std::string&) { return kGroupsOnly; }},
                      RowsCase{"AnUnresolvedPlaceShowsItsIndicesLessAThousandPlusOne",
                               [](QorImpGridAssembly& wall, std::uint16_t infill) {
                                 // The leading 0 is not shown for a place that can't be resolved.
                                 // 5 becomes 5 + 1 = 6, and 1002 becomes 1002 - 1000 + 1 = 3,
                                 // which gives "(6).(3)".
                                 addCellOverride(wall, {0, 5, 1002}, infill);
                               },
                               [](const std::string& infill) {
                                 return groups({{"(6).(3)", infill}});
                               }},
                      RowsCase{"EqualPlacesAreToldApartByTrailingBlanks",
                               [](QorImpGridAssembly& wall, std::uint16_t infill) {
                                 // Three records with the same path stay three rows: the first has
                                 // the plain name, the second one blank after it and the third
                                 // two.
                                 for (int i = 0; i < 3; ++i)
                                   addCellOverride(wall, {0, 7}, infill);
                               },
                               [](const std::string& infill) {
                                 return groups({{"Grid Definition.(8)", infill},
                                                {"Grid Definition.(8) ", infill},
                                                {"Grid Definition.(8)  ", infill}});
                               }},
                      RowsCase{"NoInfillShowsNoneAndAnInfillNotInTheSetIsLeftOut",
                               [](QorImpGridAssembly& wall, std::uint16_t) {
                                 // Two records give a single row. Id 0 is a valid choice and reads
                                 // "*NONE*"; 999 is meant as an id no infill of the set has, and
                                 // its record gets no row at all.
                                 addCellOverride(wall, {0, 7}, 0);
                                 addCellOverride(wall, {0, 8}, 999);
                               },
                               [](const std::string&) {
                                 return groups({{"Grid Definition.(8)", "*NONE*"}});
                               }},
                      RowsCase{"MergesFromTheLastToTheFirst",
                               [](QorImpGridAssembly& wall, std::uint16_t) {
                                 // The merge added last is listed first, so {0, 10} with {0, 11}
                                 // comes above {0, 7} with {0, 8}. Each shown number is the index
                                 // plus one.
                                 addMerge(wall, {0, 7}, {0, 8});
                                 addMerge(wall, {0, 10}, {0, 11});
                               },
                               [](const std::string&) {
                                 return groups({},
                                               {{"Grid Definition.(11)", "Grid Definition.(12)"},
                                                {"Grid Definition.(8)", "Grid Definition.(9)"}});
                               }},
                      RowsCase{
                          "ACellOfANestedGridIsNamedByItsGrids",
                          [](QorImpGridAssembly& wall, std::uint16_t infill) {
                            addCellOverride(wall, firstNestedCell(wall), infill);
                          },
                          [](const std::string& infill) {
                            return groups({{"Grid Definition.(1).Grid Definition.(1)", infill}});
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  const char* button;
  // Whether the record holds the picked infill after the dialog has closed; otherwise its id must
  // be 0 again, as it was before.
  bool takesGlass;
};

class QorUiPpGridAssemblyOverridesChoiceTest : public QorUiPpGridAssemblyOverridesTest,
                                               public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(QorUiPpGridAssemblyOverridesChoiceTest, ACellWithoutInfillOffersTheSortedInfillsThenNone)
{
  const ChoiceCase& c = GetParam();
  const std::uint16_t glass = addInfill("Glass");
  // The lower-case name matters: compared by character code, "aluminium" would come after "Glass",
  // so only a sort that ignores case passes the check below.
  addInfill("aluminium");
  onWall([](QorImpGridAssembly& wall) { addCellOverride(wall, {0, 7}, 0); });
  std::vector<std::string> offered;
  int preselected = -2;
  OverrideRows seen;
  const std::string editor = std::to_string(kCatEditorId);
  // Row 1 is the override, below its group heading. The rows are read after the choice but before
  // the button is clicked, so the page must show "Glass" in both cases; only the record read
  // afterwards differs between OK and Cancel.
  EXPECT_EQ(runPage({clickValue(1), seeChoices(offered, preselected),
                     act({"select", editor, "Glass"}), act({"wait", "0"}),
                     look([&](HWND sheet) { seen = rowsOf(sheet); }), act({"click", c.button})}),
            std::string(c.button) == "IDOK" ? IDOK : IDCANCEL);
  // Two infills were added and the none entry makes three. The check stops the test here because
  // the lines below use the last entry and the position before the end.
  ASSERT_GE(offered.size(), 3u);
  EXPECT_EQ(offered.back(), "*NONE*");
  // The last entry is left out of the range, since the asterisk of "*NONE*" would sort before the
  // letters.
  EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end() - 1, [](const auto& a, const auto& b) {
    return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
  })) << "the infills sorted by name, whatever their case";
  EXPECT_EQ(preselected, int(offered.size()) - 1) << "no infill: the last entry";
  EXPECT_EQ(seen[1], std::make_pair(std::string("Grid Definition.(8)"), std::string("Glass")));
  KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForRead);
  const QorGeNgCellOverride* record =
      wall->assemblyImp()->overrideLists().at<QorGeNgCellOverride>(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->infillId(), c.takesGlass ? glass : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QorUiPpGridAssemblyOverridesChoiceTest,
                         ::testing::Values(ChoiceCase{"OkKeepsTheChoice", "IDOK", true},
                                           ChoiceCase{"CancelTakesItBack", "IDCANCEL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

/// An entry of one kind, the row it is listed in, what its drop-down offers
/// and preselects, and the entry's replacement once one is picked and OK.
struct KindChoiceCase {
  // The part before the first underscore is the kind of entry, which the test cuts off and hands
  // to giveEntry and replacement.
  const char* name;
  // Counts the headings above the entry, as it is the only one in the list: an edge override
  // follows two headings and is row 2, a division override follows all five and is row 5.
  int row;
  std::vector<std::string> offered;
  int preselected;
  // The label chosen in the drop-down and also the name that replacement must return after OK.
  const char* pick;
};

class QorUiPpGridAssemblyOverridesKindTest : public QorUiPpGridAssemblyOverridesTest,
                                             public ::testing::WithParamInterface<KindChoiceCase> {
protected:
  // The base set-up has to come first, because the drawing and the style it makes are used right
  // after. Names are added out of alphabetical order, or in mixed case, so that the expected lists
  // show the page's sorting and not the order of adding.
  void SetUp() override
  {
    QorUiPpGridAssemblyOverridesTest::SetUp();
    mCornice = qorAddTestRectangleProfile(drawing(), "Cornice", 50, 80);
    mBase = qorAddTestRectangleProfile(drawing(), "base", 50, 120);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForWrite);
    QorGaComponentSet& set = *style->componentSet();
    for (const char* name : {"Transom", "Fin"}) {
      auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
      edge->setName(name);
      set.addInternalEdge(std::move(edge));
    }
    // Entry 0 is the edge the set had before the two new ones, "Mullion" in the expected list.
    // Sorted between "Fin" and "Transom" it has index 1, the preselection the edge case expects.
    mInternal = set.internalEdgeAt(0)->id();
    mColumns = set.divisionAt(0)->id();
  }
  /// The entry of the case's kind, its replacement's name now.
  void giveEntry(const std::string& kind)
  {
    onWall([&](QorImpGridAssembly& wall) {
      if (kind == "edge") {
        auto record = std::make_unique<QorGeNgEdgeOverride>();
        record->setEdgePath({0, 0});
        record->setEdgeId(mInternal);
        wall.addEdgeOverride(std::move(record));
      } else if (kind == "profile") {
        auto record = std::make_unique<QorGeNgEdgeProfileOverride>();
        record->setEdgePath({0, 0});
        record->setProfileDefId(mCornice);
        wall.addEdgeProfileOverride(std::move(record));
      } else {
        // Any kind other than "edge" and "profile" ends up here, and replacement falls back in the
        // same way, so the two functions must agree on the names.
        auto record = std::make_unique<QorGeNgDivisionOverride>();
        record->setDivisionId(mColumns);
        wall.addDivisionOverride(std::move(record));
      }
    });
  }
  /// The name of what the entry of the kind puts in place now.
  std::string replacement(const std::string& kind) const
  {
    // Both objects are open at once because the wall's record holds only an id, while the name
    // belongs to the style's component set.
    KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForRead);
    const QorGaOverrideLists& lists = wall->assemblyImp()->overrideLists();
    const QorGaComponentSet& set = *style->componentSet();
    if (kind == "edge") {
      const auto* record = lists.at<QorGeNgEdgeOverride>(0);
      // An override that takes the edge away is asked for before the id is looked up, and answers
      // with the drop-down's own label so it can be compared with the pick.
      return record->hasNoEdge() ? "*NONE*" : set.internalEdgeById(record->edgeId())->name();
    }
    if (kind == "profile") {
      const KyDbObjectId id = lists.at<QorGeNgEdgeProfileOverride>(0)->profileDefId();
      return id == mCornice ? "Cornice" : id == mBase ? "base" : "other";
    }
    return set.divisionById(lists.at<QorGeNgDivisionOverride>(0)->divisionId())->name();
  }

  KyDbObjectId mCornice, mBase;
  std::uint16_t mInternal = 0, mColumns = 0;
};

TEST_P(QorUiPpGridAssemblyOverridesKindTest, TheDropDownOffersTheKindsReplacementsSortedByName)
{
  const KindChoiceCase& c = GetParam();
  // For "edge_TheInternalMembersThenNone" the underscore is at 4, so the first four characters,
  // "edge", are the kind.
  const std::string kind = std::string(c.name).substr(0, std::string(c.name).find('_'));
  giveEntry(kind);
  std::vector<std::string> offered;
  int preselected = -2;
  EXPECT_EQ(runPage({clickValue(c.row), seeChoices(offered, preselected),
                     act({"select", std::to_string(kCatEditorId), c.pick}), act({"wait", "0"}),
                     act({"click", "IDOK"})}),
            IDOK);
  EXPECT_EQ(offered, c.offered);
  EXPECT_EQ(preselected, c.preselected);
  EXPECT_EQ(replacement(kind), c.pick);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiPpGridAssemblyOverridesKindTest,
    ::testing::Values(
        // The internal edges of the set, as the row's picture says, and none.
        KindChoiceCase{"edge_TheInternalMembersThenNone",
                       2,
                       {"Fin", "Mullion", "Transom", "*NONE*"},
                       1,
                       "*NONE*"},
        KindChoiceCase{"profile_TheDrawingsProfilesWithoutNone", 3, {"base", "Cornice"}, 1, "base"},
        KindChoiceCase{"division_TheSetsDivisionsWithoutNone", 5, {"Columns", "Rows"}, 0, "Rows"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPpGridAssemblyOverridesTest, RemovingTheLastRowDisablesRemoveAndGivesTheListTheKeys)
{
  const std::uint16_t infill = firstInfill();
  onWall([&](QorImpGridAssembly& wall) { addCellOverride(wall, {0, 7}, infill); });
  bool enabled = true;
  bool listHasKeys = false;
  OverrideRows seen;
  EXPECT_EQ(runPage({act({"select", kList, "Grid Definition.(8)"}), act({"click", kRemove}),
                     act({"wait", "0"}), look([&](HWND sheet) {
                       enabled = removeEnabled(sheet);
                       // Windows does not move the keyboard focus away from a button that gets
                       // disabled while holding it, so finding it on the list shows that it was
                       // handed over.
                       listHasKeys = GetFocus() == controlOf(sheet, QorGaOverridesList::kListId);
                       seen = rowsOf(sheet);
                     }),
                     act({"click", "IDOK"})}),
            IDOK);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(listHasKeys) << "the button lost the keyboard to the list";
  EXPECT_EQ(seen, kGroupsOnly);
  // The row's absence only speaks for the page; this count shows that the record has left the wall
  // as well.
  EXPECT_EQ(countOf<QorGeNgCellOverride>(), 0);
}

TEST_F(QorUiPpGridAssemblyOverridesTest, TheRowMenuRemovesTheSelectedRowsOnly)
{
  onWall([](QorImpGridAssembly& wall) {
    addMerge(wall, {0, 7}, {0, 8});
    addMerge(wall, {0, 10}, {0, 11});
  });
  OverrideRows seen;
  // The list reads four headings, then the merge of (11) in row 4 and that of (8) in row 5. The
  // right click therefore falls on the row just selected, and the command must leave row 4 alone.
  EXPECT_EQ(runPage({act({"select", kList, "Grid Definition.(8)"}), rightClick(5),
                     act({"menu", std::to_string(QorGaOverridesList::kRemoveCommand)}),
                     look([&](HWND sheet) { seen = rowsOf(sheet); }), act({"click", "IDOK"})}),
            IDOK);
  EXPECT_EQ(seen, groups({}, {{"Grid Definition.(11)", "Grid Definition.(12)"}}));
  KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->assemblyImp()->overrideLists().count<QorGeNgCellMergeData>(), 1);
  EXPECT_EQ(wall->assemblyImp()->overrideLists().at<QorGeNgCellMergeData>(0)->firstCellPath(),
            (QorGeNgPath{0, 10}));
}

TEST_F(QorUiPpGridAssemblyOverridesTest, TheWorksheetShowsThePagesRowsUnderItsColumnTitles)
{
  const std::uint16_t infill = firstInfill();
  const std::uint16_t divisionId = firstDivision();
  // The entries cover a cell that exists, a place shown by its indices, a merge and a division, so
  // the comparison of the two lists covers several ways of naming a row.
  onWall([&](QorImpGridAssembly& wall) {
    addCellOverride(wall, wall.cellAt(0)->indexPath(), infill);
    addCellOverride(wall, {0, 5, 1002}, 0);
    addMerge(wall, {0, 7}, {0, 8});
    auto division = std::make_unique<QorGeNgDivisionOverride>();
    division->setDivisionId(divisionId);
    wall.addDivisionOverride(std::move(division));
  });
  OverrideRows onPage, inWorksheet;
  runPage({look([&](HWND sheet) { onPage = rowsOf(sheet); }), act({"click", "IDCANCEL"})});
  std::string titles[2];
  RECT removeBefore{}, removeAfter{};
  QorUiWshtGridAssemblyOverrides worksheet(nullptr, {mWall});
  drive({look([&](HWND sheet) {
           inWorksheet = rowsOf(sheet);
           auto* list = static_cast<CListCtrl*>(
               CWnd::FromHandle(GetDlgItem(sheet, QorGaOverridesList::kListId)));
           for (int column = 0; column < 2; ++column) {
             char text[64] = {};
             LVCOLUMN info{};
             // With this mask the message copies the column's title into the given buffer; the
             // size includes the closing zero, and sizeof serves as the count because a char is
             // one byte.
             info.mask = LVCF_TEXT;
             info.pszText = text;
             info.cchTextMax = sizeof text;
             list->SendMessage(LVM_GETCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&info));
             titles[column] = text;
           }
           GetWindowRect(GetDlgItem(sheet, QorGaOverridesList::kRemoveId), &removeBefore);
           RECT frame;
           GetWindowRect(sheet, &frame);
           // Widens the worksheet by 100 pixels and keeps its height and position. The button's
           // screen coordinates before and after can thus be compared directly: left must grow by
           // 100 and top stay as it was.
           SetWindowPos(sheet, nullptr, 0, 0, frame.right - frame.left + 100,
                        frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
           GetWindowRect(GetDlgItem(sheet, QorGaOverridesList::kRemoveId), &removeAfter);
         }),
         act({"click", "IDCANCEL"})},
        [&] { return worksheet.DoModal(); });
  // Two lists of bare headings would be equal as well, so the page must first have shown at least
  // one entry.
  ASSERT_GT(onPage.size(), kGroupsOnly.size());
  EXPECT_EQ(inWorksheet, onPage);
  EXPECT_EQ(titles[0], "Applies to");
  EXPECT_EQ(titles[1], "Replaced by");
  EXPECT_EQ(removeAfter.left - removeBefore.left, 100) << "Remove follows the right edge";
  EXPECT_EQ(removeAfter.top, removeBefore.top);
}

TEST_F(QorUiPpGridAssemblyOverridesTest, TheWorksheetOfACurtainWallShowsTheCurtainWallsPictures)
{
  QorUiWshtGridAssemblyOverrides worksheet(nullptr, {mWall});
  drive({act({"click", "IDCANCEL"})}, [&] { return worksheet.DoModal(); });
  // The pictures are asked for after the worksheet has been opened and closed, while the object
  // itself still lives. The cast checks that they are of the curtain wall's kind.
  auto* images = dynamic_cast<QorUiCwComponentImages*>(worksheet.componentImages());
  ASSERT_NE(images, nullptr) << "the pictures of the wall's kind";
  EXPECT_NE(images->groupImage(QorUiCwComponentImages::kWindowStyles), QorUiGaCompImages::kNone)
      << "loaded for the wall's drawing";
}

TEST_F(QorUiPpGridAssemblyOverridesTest, WithNothingSelectedTheMenusRemoveIsGrey)
{
  std::vector<std::string> refused;
  // The refused menu command is the expected result here, so the driver's messages are collected
  // for the checks at the end.
  KyWinDriver::instance().setFailureHandler(
      [&](const std::string& what) { refused.push_back(what); });
  // Below the rows: the list's own menu.
  const Step rightClickBelowTheRows = [](HWND sheet) {
    RECT client;
    GetClientRect(controlOf(sheet, QorGaOverridesList::kListId), &client);
    return std::optional(
        KyWinAction{"mouse", kList, "60," + std::to_string(client.bottom - 10), "right"});
  };
  // The wall has no entries, so no row is selected. Esc puts away the menu before Cancel is
  // clicked.
  EXPECT_EQ(runPage({rightClickBelowTheRows,
                     act({"menu", std::to_string(QorGaOverridesList::kRemoveCommand)}),
                     act({"key", "Esc"}), act({"click", "IDCANCEL"})}),
            IDCANCEL);
  // Exactly one refusal: the right click, Esc and Cancel must not add another.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("can't be chosen"), std::string::npos) << refused[0];
}

/// Where the list is shown, and whether a group collapsed there is still
/// collapsed at the next opening.
struct LayoutCase {
  const char* name;
  bool worksheet;
  bool remembered;
};

class QorUiPpGridAssemblyOverridesLayoutTest : public QorUiPpGridAssemblyOverridesTest,
                                               public ::testing::WithParamInterface<LayoutCase> {
protected:
  // Shows the list in the case's host, runs the given steps, reads the rows and closes with OK.
  // The page or worksheet is built anew at each call, so anything remembered from one call to the
  // next is kept outside these objects.
  OverrideRows open(std::deque<Step> steps)
  {
    OverrideRows seen;
    steps.push_front(look([&](HWND) {}));
    steps.push_back(look([&](HWND dialog) { seen = rowsOf(dialog); }));
    steps.push_back(act({"click", "IDOK"}));
    if (!GetParam().worksheet) {
      runPage(std::move(steps));
      return seen;
    }
    QorUiWshtGridAssemblyOverrides worksheet(nullptr, {mWall});
    drive(std::move(steps), [&] { return worksheet.DoModal(); });
    return seen;
  }
};

TEST_P(QorUiPpGridAssemblyOverridesLayoutTest, OnlyThePageRemembersACollapsedGroup)
{
  const std::uint16_t infill = firstInfill();
  onWall([&](QorImpGridAssembly& wall) { addCellOverride(wall, {0, 7}, infill); });
  // Row 0 is the heading "Cell Overrides"; the double click folds the group, and its one override
  // drops out of the rows.
  const OverrideRows collapsed = open({clickRow(0, "double")});
  EXPECT_EQ(collapsed, kGroupsOnly) << "the cell override's row went with its group";
  // Opened again without touching the list. Bare headings mean the group is still folded; if the
  // override's row is back, the host has forgotten it.
  const OverrideRows next = open({});
  EXPECT_EQ(next == kGroupsOnly, GetParam().remembered);
}

INSTANTIATE_TEST_SUITE_P(Hosts, QorUiPpGridAssemblyOverridesLayoutTest,
                         ::testing::Values(LayoutCase{"Page", false, true},
                                           LayoutCase{"Worksheet", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
