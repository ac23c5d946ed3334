// QorUiPpGaOverridesNoneChoiceTest.cpp - a cell override with an infill on the
// overrides page of a wall's sheet: the user picks "*NONE*" from its drop-down;
// OK leaves the override without infill, Cancel gives the infill back.
#include <gtest/gtest.h>

#include "KyWinDriver.h"
#include "QorCategoryEditors.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGaStandardWallTest.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgOverrides.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpGridAssemblyOverrides.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

// The button that closes the sheet and whether the override must then be without its infill.
struct NoneChoiceCase {
  const char* name;
  const char* button;
  bool infillCleared;
};

class QorUiPpGaOverridesNoneChoiceTest : public QorGaStandardWallTest,
                                         public ::testing::WithParamInterface<NoneChoiceCase> {
protected:
  /// The list control of the sheet's front page.
  static HWND listOf(HWND sheet)
  {
    // GetDlgItem looks only at direct children, and the list belongs to a page, not to the sheet.
    // Each child of the sheet is therefore asked for the list, and the first one that has it wins.
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (HWND list = GetDlgItem(child, QorGaOverridesList::kListId))
        return list;
    return nullptr;
  }
  /// A click in the value cell of the row.
  static Step clickValue(int row)
  {
    // The list is looked up when the step runs, not when it is made, because the sheet has no
    // window yet at that time. The row is captured by value for the same reason.
    return [row](HWND sheet) {
      HWND list = listOf(sheet);
      // The first member is left, which tells the message to return the bounds of the whole row.
      RECT r = {LVIR_BOUNDS, 0, 0, 0};
      SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
      // A point 30 pixels into the second column: with a first column 150 wide, x is 180. That is
      // the value cell, whose click opens the drop-down.
      const int x = int(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0)) + 30;
      return std::optional(
          KyWinAction{"mouse", std::to_string(QorGaOverridesList::kListId),
                      std::to_string(x) + "," + std::to_string((r.top + r.bottom) / 2)});
    };
  }
  /// The style's first infill, given to the wall's cell (0, 7) by an override.
  std::uint16_t overrideWithInfill()
  {
    std::uint16_t id = 0;
    {
      // The style is opened in a scope of its own, so it is closed again before the wall is opened
      // for writing.
      KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForRead);
      id = style->componentSet()->infillAt(0)->id();
    }
    KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForWrite);
    auto record = std::make_unique<QorGeNgCellOverride>();
    // Indices in the path count from zero, so this is the eighth cell of the top grid.
    record->setCellPath({0, 7});
    record->setInfillId(id);
    wall->assemblyImp()->addCellOverride(std::move(record));
    return id;
  }
};

TEST_P(QorUiPpGaOverridesNoneChoiceTest, NoneLeavesTheCellWithoutInfill)
{
  const NoneChoiceCase& c = GetParam();
  // The override must be on the wall before the sheet is made, so that the page finds it when it
  // loads.
  const std::uint16_t infill = overrideWithInfill();
  std::string shown;
  // Both objects are handed to the page by address, so they are declared before the sheet and are
  // destroyed after it.
  QorUiGaCompImages images;
  QorUiGaUnnamedComponents unnamed;
  QorUiPsFloatingViewerBased sheet(qorEdifexApp(), 6849, nullptr, "CURTAINWALL", {mWall}, 3);
  sheet.addObjectPage(new QorUiPpGridAssemblyOverrides(&images, &unnamed));
  sheet.setCustomPagesAdded();
  // Row 1 is the override, since row 0 holds the caption of its group. The text is read while the
  // sheet is still open, before the button decides whether the choice is kept.
  drive({clickValue(1), act({"select", std::to_string(kCatEditorId), "*NONE*"}), act({"wait", "0"}),
         look([&](HWND dialog) {
           auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(listOf(dialog)));
           shown = list->GetItemText(1, 1).GetString();
         }),
         act({"click", c.button})},
        [&] { return sheet.DoModal(); });
  // Holds for both buttons: the page shows the choice at once, and Cancel takes it back only on
  // closing.
  EXPECT_EQ(shown, "*NONE*");
  KyDbOpenGuard<QorDbGridAssembly> wall(mWall, KyDbOpenMode::eForRead);
  const auto* record = wall->assemblyImp()->overrideLists().at<QorGeNgCellOverride>(0);
  ASSERT_NE(record, nullptr) << "the override itself stays";
  // Id 0 stands for no infill. After Cancel the record must carry the id that it was given at the
  // start.
  EXPECT_EQ(record->infillId(), c.infillCleared ? 0 : infill);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QorUiPpGaOverridesNoneChoiceTest,
                         ::testing::Values(NoneChoiceCase{"OkKeepsTheNone", "IDOK", true},
                                           NoneChoiceCase{"CancelGivesTheInfillBack", "IDCANCEL",
                                                          false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
