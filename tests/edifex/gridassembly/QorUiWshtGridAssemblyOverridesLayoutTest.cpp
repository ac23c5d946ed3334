// QorUiWshtGridAssemblyOverridesLayoutTest.cpp - the overrides worksheet as a
// user sees it: how its controls follow a resized frame, the pictures beside
// its rows, and a style's entries listed at their bare indices.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGaStandardWallTest.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgOverrides.h"
#include "QorUiGaCompImages.h"
#include "QorUiWshtGridAssemblyOverrides.h"

namespace {

class QorUiWshtGridAssemblyOverridesLayoutTest : public QorGaStandardWallTest {
protected:
  /// Runs the worksheet over `id` with one look at it, then Cancel.
  void look(KyDbObjectId id, const std::function<void(HWND)>& see)
  {
    // The look runs while DoModal is still in its loop, so the callback gets a live window.
    // Closing with Cancel keeps the look from changing the object.
    QorUiWshtGridAssemblyOverrides worksheet(nullptr, {id});
    drive({QorDialogSteps::look(see), act({"click", "IDCANCEL"})},
          [&] { return worksheet.DoModal(); });
  }
};

/// A control of the worksheet and how far it moves and grows when the
/// frame is made 100 wider and 60 higher.
struct ResizeCase {
  const char* name;
  int id;
  // Moves are taken from the left and top edges, growth from the width and height, so a control
  // tied to the right edge has moveX 100 and growX 0, and a stretched one the reverse.
  int moveX, moveY, growX, growY;
};

class QorUiWshtGridAssemblyOverridesResizeTest : public QorUiWshtGridAssemblyOverridesLayoutTest,
                                                 public ::testing::WithParamInterface<ResizeCase> {
};

TEST_P(QorUiWshtGridAssemblyOverridesResizeTest, TheControlFollowsTheResizedFrame)
{
  const ResizeCase& c = GetParam();
  RECT before{}, after{};
  look(mWall, [&](HWND sheet) {
    GetWindowRect(GetDlgItem(sheet, c.id), &before);
    RECT frame;
    GetWindowRect(sheet, &frame);
    // SWP_NOMOVE makes the two zeros count for nothing and keeps the frame's corner in place. The
    // rectangles are in screen coordinates, so a moved frame would otherwise show up as a moved
    // control.
    SetWindowPos(sheet, nullptr, 0, 0, frame.right - frame.left + 100,
                 frame.bottom - frame.top + 60, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(GetDlgItem(sheet, c.id), &after);
  });
  EXPECT_EQ(after.left - before.left, c.moveX);
  EXPECT_EQ(after.top - before.top, c.moveY);
  EXPECT_EQ((after.right - after.left) - (before.right - before.left), c.growX);
  EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), c.growY);
}

INSTANTIATE_TEST_SUITE_P(Controls, QorUiWshtGridAssemblyOverridesResizeTest,
                         ::testing::Values(ResizeCase{"RemoveKeepsToTheRightEdge",
                                                      QorGaOverridesList::kRemoveId, 100, 0, 0, 0},
                                           ResizeCase{"TheListGrowsBothWays",
                                                      QorGaOverridesList::kListId, 0, 0, 100, 60},
                                           ResizeCase{"OkKeepsTheCorner", IDOK, 100, 60, 0, 0},
                                           ResizeCase{"CancelKeepsTheCorner", IDCANCEL, 100, 60, 0,
                                                      0},
                                           ResizeCase{"HelpKeepsTheCorner", 57670, 100, 60, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWshtGridAssemblyOverridesLayoutTest, TheRowsAreShownWithTheComponentPictures)
{
  // Stays -1 if the look never ran, and becomes 0 when the list has no image list. Both fail the
  // check below.
  int pictures = -1;
  look(mWall, [&](HWND sheet) {
    auto images = reinterpret_cast<HIMAGELIST>(SendMessage(
        GetDlgItem(sheet, QorGaOverridesList::kListId), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    pictures = images ? ImageList_GetImageCount(images) : 0;
  });
  EXPECT_GT(pictures, QorUiGaCompImages::kNone) << "every fixed picture of the strip is there";
}

TEST_F(QorUiWshtGridAssemblyOverridesLayoutTest, AStylesEntriesAreListedAtTheirBareIndices)
{
  {
    // The guard ends with this block, so the style is closed again before the worksheet opens it.
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForWrite);
    QorGaOverrideLists& lists = style->overrideLists();
    auto cell = std::make_unique<QorGeNgCellOverride>();
    // Paths count from 0 and the rows from 1, without the leading 0 of the path: {0, 7} is listed
    // as (8), and {0, 1, 2} as (2).(3). The merge's second path {0, 1, 1003} is listed as (2).(4),
    // so 1003 shows as 3 would.
    cell->setCellPath({0, 7});
    cell->setInfillId(style->componentSet()->infillAt(0)->id());
    lists.add(std::move(cell));
    auto merge = std::make_unique<QorGeNgCellMergeData>();
    merge->setFirstCellPath({0, 1, 2});
    merge->setSecondCellPath({0, 1, 1003});
    lists.add(std::move(merge));
    auto division = std::make_unique<QorGeNgDivisionOverride>();
    division->setDivisionId(style->componentSet()->divisionAt(1)->id());
    lists.add(std::move(division));
  }
  std::vector<std::pair<std::string, std::string>> rows;
  look(mStyle, [&](HWND sheet) {
    auto* list =
        static_cast<CListCtrl*>(CWnd::FromHandle(GetDlgItem(sheet, QorGaOverridesList::kListId)));
    // A missing list gives no rows, and the comparison below then fails instead of the loop
    // crashing.
    for (int row = 0; list && row < list->GetItemCount(); ++row)
      rows.emplace_back(list->GetItemText(row, 0).GetString(),
                        list->GetItemText(row, 1).GetString());
  });
  // The five headings appear whether or not they have entries: the two edge headings stand empty,
  // and the other three are followed by the one entry added above. The heading rows have an empty
  // second column, which is how they differ from entries here.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Cell Overrides", ""},         {"(8)", "Panel"},           {"Edge Overrides", ""},
      {"Edge Profile Overrides", ""}, {"Cell Merges", ""},        {"(2).(3)", "(2).(4)"},
      {"Division Overrides", ""},     {"Grid Definition", "Rows"}};
  EXPECT_EQ(rows, expected);
}

} // namespace
