// QorUiPpGridAssemblyOverridesPlacesTest.cpp - what the overrides page shows
// of edge, edge-profile and division overrides over a standard curtain wall
// (the place each applies to, its replacement and its picture), and that a
// replacement picked in the drop-down marks the wall for a new layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "KyWinDriver.h"
#include "QorCategoryEditors.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGaStandardWallTest.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorTestRectangleProfile.h"
#include "QorUiCtrlBaseCat.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpGridAssemblyOverrides.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

/// A row as the user sees it: where, what, and the picture beside it.
using Row = std::tuple<std::string, std::string, int>;
using PlaceRows = std::vector<Row>;

// Finds the overrides list whether it sits on a page inside the window, which is tried first, or
// directly in the window itself. The result is null when neither has it.
HWND listOf(HWND sheet)
{
  for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND list = GetDlgItem(child, QorGaOverridesList::kListId))
      return list;
  return GetDlgItem(sheet, QorGaOverridesList::kListId);
}

/// The rows under the group with that caption, up to the next group.
PlaceRows rowsOfGroup(HWND sheet, const std::string& caption)
{
  auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(listOf(sheet)));
  // Group captions are ordinary rows of the list and are told from entries by their text alone. A
  // caption missing here would be taken for an entry of the group above it.
  const std::vector<std::string> captions = {"Cell Overrides", "Edge Overrides",
                                             "Edge Profile Overrides", "Cell Merges",
                                             "Division Overrides"};
  PlaceRows rows;
  // Turned on by the wanted caption and off by the next one. For "Edge Overrides", a list reading
  // Cell Overrides, Edge Overrides, (100), (99), Edge Profile Overrides gives the two rows (100)
  // and (99).
  bool inside = false;
  for (int row = 0; list && row < list->GetItemCount(); ++row) {
    const std::string text = list->GetItemText(row, 0).GetString();
    if (std::find(captions.begin(), captions.end(), text) != captions.end()) {
      inside = text == caption;
      continue;
    }
    LVITEM item{};
    // The mask limits the query to the picture's index; the texts are read separately.
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    list->SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (inside)
      rows.emplace_back(text, list->GetItemText(row, 1).GetString(), item.iImage);
  }
  return rows;
}

/// What the wall's style holds that the cases refer to by name.
struct Parts {
  // The ids start at 0, which the overrides use for no component, and are filled in by SetUp.
  std::uint16_t panel = 0, frame = 0, mullion = 0, transom = 0, columns = 0, rows = 0;
  KyDbObjectId cornice;
};

class QorUiPpGridAssemblyOverridesPlacesTest : public QorGaStandardWallTest {
protected:
  // Adds to the standard wall's style what the cases need beyond it: two profiles, a second
  // internal edge, a second infill and a name for the nested grid. The base fixture must come
  // first, because it makes the style and the drawing.
  void SetUp() override
  {
    QorGaStandardWallTest::SetUp();
    mParts.cornice = qorAddTestRectangleProfile(drawing(), "Cornice", 50, 80);
    // Its id is not kept, as the one case that uses this profile picks it by name from the
    // drop-down.
    qorAddTestRectangleProfile(drawing(), "base", 50, 120);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForWrite);
    QorGaComponentSet& set = *style->componentSet();
    auto transom = std::make_unique<QorGeNestedGridEdgeDef>();
    transom->setName("Transom");
    // The set owns the edge from here on and the local pointer is empty, so the id is read back
    // from the set further down.
    set.addInternalEdge(std::move(transom));
    auto glass = std::make_unique<QorGeNestedGridInfillDef>();
    glass->setName("Glass");
    set.addInfill(std::move(glass));
    // The ids are read by position after the additions. The standard components come first and the
    // added ones behind them, so infill 0 is still "Panel" and internal edge 1 is the new
    // "Transom".
    mParts.panel = set.infillAt(0)->id();
    mParts.frame = set.boundaryEdgeAt(0)->id();
    mParts.mullion = set.internalEdgeAt(0)->id();
    mParts.transom = set.internalEdgeAt(1)->id();
    mParts.columns = set.divisionAt(0)->id();
    mParts.rows = set.divisionAt(1)->id();
    // The grid of each column gets a name of its own, to be told from the top grid.
    style->gridDefinition()->defaultCellAssignment()->nestedGrid()->setName("Column Grid");
  }
  // The wall is open for writing only during the change and closed on return, so that the sheet
  // can open it afterwards.
  void onWall(const std::function<void(QorImpGridAssembly&, const Parts&)>& change)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForWrite);
    change(*wall->assemblyImp(), mParts);
  }
  /// The wall's sheet with the overrides page; `page` is the page while it runs.
  INT_PTR runPage(std::deque<Step> steps, QorUiPpGridAssemblyOverrides** page = nullptr)
  {
    // The page is given the addresses of these two, so they must outlive the sheet and are
    // declared ahead of it.
    QorUiGaCompImages images;
    QorUiGaUnnamedComponents unnamed;
    QorUiPsFloatingViewerBased sheet(qorEdifexApp(), 6849, nullptr, "CURTAINWALL", {mWall}, 3);
    // The pointer is passed out before DoModal starts, because the steps that use it run inside
    // that call. The caller must not use it once the sheet has closed.
    auto* made = new QorUiPpGridAssemblyOverrides(&images, &unnamed);
    if (page)
      *page = made;
    sheet.addObjectPage(made);
    sheet.setCustomPagesAdded();
    return drive(std::move(steps), [&] { return sheet.DoModal(); });
  }
  // Opens the sheet, copies the rows of one group while the page is up, and leaves with Cancel so
  // that looking changes nothing on the wall.
  PlaceRows shownIn(const std::string& caption)
  {
    PlaceRows seen;
    runPage({look([&](HWND sheet) { seen = rowsOfGroup(sheet, caption); }),
             act({"click", "IDCANCEL"})});
    return seen;
  }

  Parts mParts;
};

// Makes an edge override and hands it to the wall, which owns it from then on. An edge id of 0
// gives an override without a member, shown as "*NONE*".
void addEdgeOverride(QorImpGridAssembly& wall, const QorGeNgPath& path, std::uint16_t edge)
{
  auto record = std::make_unique<QorGeNgEdgeOverride>();
  record->setEdgePath(path);
  record->setEdgeId(edge);
  wall.addEdgeOverride(std::move(record));
}

// As for an edge, but with a profile from the drawing; a null id gives an override that shows
// "*NONE*".
void addProfileOverride(QorImpGridAssembly& wall, const QorGeNgPath& path, KyDbObjectId profile)
{
  auto record = std::make_unique<QorGeNgEdgeProfileOverride>();
  record->setEdgePath(path);
  record->setProfileDefId(profile);
  wall.addEdgeProfileOverride(std::move(record));
}

// The grid is given by the id of its cell assignment instead of a path. In the cases below, 0 is
// the top grid and 1 is the nested "Column Grid".
void addDivisionOverride(QorImpGridAssembly& wall, std::uint16_t cellAssignment,
                         std::uint16_t division)
{
  auto record = std::make_unique<QorGeNgDivisionOverride>();
  record->setCellAssignmentId(cellAssignment);
  record->setDivisionId(division);
  wall.addDivisionOverride(std::move(record));
}

constexpr int kBoundary = QorUiGaCompImages::kBoundaryEdge;
constexpr int kInternal = QorUiGaCompImages::kInternalEdge;
/// The standard wall's columns and rows repeat.
constexpr int kRepeat = QorUiGaCompImages::kRepeatChords;

/// The profile rows' picture is the class icon the sheet's images give; not looked at.
constexpr int kAnyPicture = -99;
/// A row without a picture of its own shows the list's default glyph.
constexpr int kNoPicture = QorUiGaCompImages::kCategoryGlyphs + QorUiCtrlBaseCat::kStateDefault;

/// The entries given to the wall, the group looked at and its rows then.
struct PlaceCase {
  const char* name;
  const char* group;
  // Runs with the wall open for writing and before the sheet is made. It gets the ids through
  // Parts because they are known only after SetUp, while the cases are built before any test runs.
  std::function<void(QorImpGridAssembly&, const Parts&)> give;
  // The rows in the order in which the list shows them; the comparison is sensitive to order.
  PlaceRows expected;
};

class QorUiPpGridAssemblyOverridesPlacesRowsTest : public QorUiPpGridAssemblyOverridesPlacesTest,
                                                   public ::testing::WithParamInterface<PlaceCase> {
};

TEST_P(QorUiPpGridAssemblyOverridesPlacesRowsTest, TheRowShowsWhereWhatAndItsPicture)
{
  const PlaceCase& c = GetParam();
  onWall(c.give);
  PlaceRows seen = shownIn(c.group);
  // Where a case does not care about the picture, the one that was seen is overwritten with the
  // same marker. The loop stops at the shorter of the two lists, so a wrong number of rows is left
  // for the comparison to report.
  for (std::size_t i = 0; i < seen.size() && i < c.expected.size(); ++i)
    if (std::get<2>(c.expected[i]) == kAnyPicture)
      std::get<2>(seen[i]) = kAnyPicture;
  EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiPpGridAssemblyOverridesPlacesRowsTest,
    ::testing::Values(
        PlaceCase{"ABoundaryEdgeIsNamedByTheGridHoldingIt",
                  "Edge Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    // The path counts from zero and the list from one, so edge 0 is shown as "(1)"
                    // behind the name of the top grid.
                    addEdgeOverride(wall, {0, 0}, p.frame);
                  },
                  {{"Grid Definition.(1)", "Frame", kBoundary}}},
        PlaceCase{"AnEdgeTheWallDoesNotHaveFallsBackToItsIndices",
                  "Edge Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    // No edge has index 99, so there is no grid to name and the row is just
                    // "(100)". The replacement is still found by its id and shown with its own
                    // picture.
                    addEdgeOverride(wall, {0, 99}, p.transom);
                    // With id 0 there is no member to take a picture from, and the row shows the
                    // one for boundary edges.
                    addEdgeOverride(wall, {0, 98}, 0);
                  },
                  {{"(100)", "Transom", kInternal}, {"(99)", "*NONE*", kBoundary}}},
        PlaceCase{"AProfileOverrideShowsTheProfileOrNone",
                  "Edge Profile Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    addProfileOverride(wall, {0, 0}, p.cornice);
                    // A null profile id with edge index 2, shown as "(3)" and "*NONE*".
                    addProfileOverride(wall, {0, 2}, KyDbObjectId());
                  },
                  {{"Grid Definition.(1)", "Cornice", kAnyPicture},
                   {"Grid Definition.(3)", "*NONE*", kAnyPicture}}},
        PlaceCase{"AnEdgeOfANestedGridIsNamedAfterItsCellThenItsGrid",
                  "Edge Profile Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    // The path goes through cell 1 of the top grid, shown as "Grid
                    // Definition.(2)", to index 1000 in that cell's own grid, which is shown as
                    // "Column Grid.(1)".
                    addProfileOverride(wall, {0, 1, 1000}, p.cornice);
                  },
                  {{"Grid Definition.(2).Column Grid.(1)", "Cornice", kAnyPicture}}},
        // The cell is named; the edge it does not have leaves its name empty.
        PlaceCase{"AnEdgeMissingFromANamedCellKeepsTheCellsName",
                  "Edge Profile Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    // The same cell with an index its grid does not have: the part for the cell
                    // stays, followed by the dot and nothing after it.
                    addProfileOverride(wall, {0, 1, 1099}, p.cornice);
                  },
                  {{"Grid Definition.(2).", "Cornice", kAnyPicture}}},
        PlaceCase{"ADivisionOfTheTopGridIsNamedByTheTopGrid",
                  "Division Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    // Cell assignment 0 means the top grid, so the row carries that grid's name
                    // without any index.
                    addDivisionOverride(wall, 0, p.columns);
                  },
                  {{"Grid Definition", "Columns", kRepeat}}},
        PlaceCase{"ADivisionOfANestedGridIsNamedByThatGrid",
                  "Division Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    // Two overrides for the same nested grid with one for the top grid between
                    // them. The rows keep the order of adding, and the second "Column Grid" is
                    // shown with a space at its end, which makes its text differ from the first.
                    addDivisionOverride(wall, 1, p.columns);
                    addDivisionOverride(wall, 0, p.columns);
                    addDivisionOverride(wall, 1, p.columns);
                  },
                  {{"Column Grid", "Columns", kRepeat},
                   {"Grid Definition", "Columns", kRepeat},
                   {"Column Grid ", "Columns", kRepeat}}},
        PlaceCase{"ACellShowsItsInfillsPictureAndNoneNoPicture",
                  "Cell Overrides",
                  [](QorImpGridAssembly& wall, const Parts& p) {
                    // The cast gives both values of the list the same type, which the braces need;
                    // the 0 stands for no infill.
                    for (const std::uint16_t infill : {p.panel, std::uint16_t(0)}) {
                      auto record = std::make_unique<QorGeNgCellOverride>();
                      // The number of overrides already there serves as the cell index, so the
                      // first record gets cell 0, shown as "(1)", and the second gets cell 1,
                      // shown as "(2)".
                      record->setCellPath({0, wall.overrideLists().count<QorGeNgCellOverride>()});
                      record->setInfillId(infill);
                      wall.addCellOverride(std::move(record));
                    }
                  },
                  {{"Grid Definition.(1)", "Panel", QorUiGaCompImages::kInfill},
                   {"Grid Definition.(2)", "*NONE*", kNoPicture}}},
        // Listed from the last: the earlier merge of the same first cell is left out.
        PlaceCase{"AMergeOfACellListedAlreadyIsLeftOut",
                  "Cell Merges",
                  [](QorImpGridAssembly& wall, const Parts&) {
                    // Both merges start at cell 7. The one added last, up to cell 9, is the one
                    // listed, as "(8)" and "(10)"; the one up to cell 8 does not appear.
                    for (const std::int32_t second : {8, 9}) {
                      auto record = std::make_unique<QorGeNgCellMergeData>();
                      record->setFirstCellPath({0, 7});
                      record->setSecondCellPath({0, second});
                      wall.addCellMerge(std::move(record));
                    }
                  },
                  {{"Grid Definition.(8)", "Grid Definition.(10)", QorUiGaCompImages::kMerge}}},
        PlaceCase{"ADivisionNotInTheSetIsLeftOut",
                  "Division Overrides",
                  [](QorImpGridAssembly& wall, const Parts&) { addDivisionOverride(wall, 0, 999); },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

/// An entry, the row it is listed in and the replacement picked for it.
struct PickCase {
  const char* name;
  std::function<void(QorImpGridAssembly&, const Parts&)> give;
  // Counts all rows of the list from zero, captions included. The five captions are listed even
  // when their groups are empty, so a first entry stands in row 1, 2, 3 or 5 for a cell, edge,
  // profile or division override.
  int row;
  const char* pick;
};

class QorUiPpGridAssemblyOverridesPickTest : public QorUiPpGridAssemblyOverridesPlacesTest,
                                             public ::testing::WithParamInterface<PickCase> {};

TEST_P(QorUiPpGridAssemblyOverridesPickTest, PickingAnotherReplacementMarksTheWallForANewLayout)
{
  const PickCase& c = GetParam();
  onWall(c.give);
  QorUiPpGridAssemblyOverrides* page = nullptr;
  // Each starts at the value that its check rejects, so a step that did not run makes the test
  // fail.
  bool before = true, after = false;
  // Captures the page variable by reference, since it is still null here. It may be called only
  // from a step, when runPage has set the pointer and the page is open.
  const auto outOfDate = [&] { return page->overrides().assembly()->assemblyImp()->needsUpdate(); };
  // Finds the list when the step runs, because no window exists yet when the step is built.
  const Step clickValue = [row = c.row](HWND sheet) {
    HWND list = listOf(sheet);
    RECT r = {LVIR_BOUNDS, 0, 0, 0};
    SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
    // Lands 30 pixels inside the second column, where a click opens the drop-down for the row's
    // replacement.
    const int x = int(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0)) + 30;
    return std::optional(
        KyWinAction{"mouse", std::to_string(QorGaOverridesList::kListId),
                    std::to_string(x) + "," + std::to_string((r.top + r.bottom) / 2)});
  };
  // The flag is read once before the click and once after the pick, both with the sheet still
  // open. Cancel comes last, so the second reading tells what the pick itself did.
  EXPECT_EQ(runPage({look([&](HWND) { before = outOfDate(); }), clickValue,
                     act({"select", std::to_string(kCatEditorId), c.pick}), act({"wait", "0"}),
                     look([&](HWND) { after = outOfDate(); }), act({"click", "IDCANCEL"})},
                    &page),
            IDCANCEL);
  // Without this check, a wall that was already waiting for a layout would make the next one pass
  // whatever the pick did.
  EXPECT_FALSE(before) << "the wall was laid out when the page opened";
  EXPECT_TRUE(after);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiPpGridAssemblyOverridesPickTest,
                         ::testing::Values(PickCase{"AnotherInfill",
                                                    [](QorImpGridAssembly& wall, const Parts& p) {
                                                      auto record =
                                                          std::make_unique<QorGeNgCellOverride>();
                                                      // The override starts with "Panel", so picking
                                                      // "Glass" is a real change of the infill.
                                                      record->setCellPath({0, 7});
                                                      record->setInfillId(p.panel);
                                                      wall.addCellOverride(std::move(record));
                                                    },
                                                    1, "Glass"},
                                           PickCase{"NoInfill",
                                                    [](QorImpGridAssembly& wall, const Parts& p) {
                                                      auto record =
                                                          std::make_unique<QorGeNgCellOverride>();
                                                      // The same start as above, but the pick takes the
                                                      // infill away, which must ask for a new layout just
                                                      // as another infill does.
                                                      record->setCellPath({0, 7});
                                                      record->setInfillId(p.panel);
                                                      wall.addCellOverride(std::move(record));
                                                    },
                                                    1, "*NONE*"},
                                           PickCase{"NoMember",
                                                    [](QorImpGridAssembly& wall, const Parts& p) {
                                                      // Row 2 is the entry: row 0 is the cell caption and
                                                      // row 1 the edge caption.
                                                      addEdgeOverride(wall, {0, 1}, p.mullion);
                                                    },
                                                    2, "*NONE*"},
                                           PickCase{"AnotherMember",
                                                    [](QorImpGridAssembly& wall, const Parts& p) {
                                                      // The replacement goes from the standard internal
                                                      // edge to the "Transom" that SetUp added to the set.
                                                      addEdgeOverride(wall, {0, 1}, p.mullion);
                                                    },
                                                    2, "Transom"},
                                           PickCase{"AnotherProfile",
                                                    [](QorImpGridAssembly& wall, const Parts& p) {
                                                      // The row is 3, after the captions for cells, edges
                                                      // and profiles. The pick is the profile that SetUp
                                                      // added under the name "base".
                                                      addProfileOverride(wall, {0, 1}, p.cornice);
                                                    },
                                                    3, "base"},
                                           PickCase{"AnotherDivision",
                                                    [](QorImpGridAssembly& wall, const Parts& p) {
                                                      // The override begins with "Columns" on the top grid
                                                      // and is given "Rows". Its row is 5, since the
                                                      // caption for merges stands in row 3 and the one for
                                                      // divisions in row 4.
                                                      addDivisionOverride(wall, 0, p.columns);
                                                    },
                                                    5, "Rows"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
