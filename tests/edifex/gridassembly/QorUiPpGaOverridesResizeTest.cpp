// QorUiPpGaOverridesResizeTest.cpp - the overrides page in a wall's sheet that
// the user makes larger: the list grows with the page and the Remove button
// goes down with the page's bottom edge, keeping its place across.
#include <gtest/gtest.h>

#include "QorGaStandardWallTest.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpGridAssemblyOverrides.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

/// A control of the sheet's front page, in screen coordinates.
RECT pageControlRect(HWND sheet, int id)
{
  RECT r{};
  for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND control = GetDlgItem(child, id)) {
      GetWindowRect(control, &r);
      break;
    }
  return r;
}

class QorUiPpGaOverridesResizeTest : public QorGaStandardWallTest {};

TEST_F(QorUiPpGaOverridesResizeTest, TheListGrowsAndRemoveFollowsTheBottomEdge)
{
  constexpr int kWider = 100, kTaller = 80;
  RECT listBefore{}, listAfter{}, removeBefore{}, removeAfter{};
  QorUiGaCompImages images;
  QorUiGaUnnamedComponents unnamed;
  QorUiPsFloatingViewerBased sheet(qorEdifexApp(), 6849, nullptr, "CURTAINWALL", {mWall}, 3);
  sheet.addObjectPage(new QorUiPpGridAssemblyOverrides(&images, &unnamed));
  sheet.setCustomPagesAdded();
  drive({look([&](HWND dialog) {
           listBefore = pageControlRect(dialog, QorGaOverridesList::kListId);
           removeBefore = pageControlRect(dialog, QorGaOverridesList::kRemoveId);
           RECT frame;
           GetWindowRect(dialog, &frame);
           SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + kWider,
                        frame.bottom - frame.top + kTaller, SWP_NOMOVE | SWP_NOZORDER);
           listAfter = pageControlRect(dialog, QorGaOverridesList::kListId);
           removeAfter = pageControlRect(dialog, QorGaOverridesList::kRemoveId);
         }),
         act({"click", "IDCANCEL"})},
        [&] { return sheet.DoModal(); });
  ASSERT_GT(listBefore.right, listBefore.left) << "the page showed its list";
  EXPECT_EQ(listAfter.right - listAfter.left, listBefore.right - listBefore.left + kWider);
  EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top + kTaller);
  EXPECT_EQ(removeAfter.left, removeBefore.left) << "Remove keeps its place across";
  EXPECT_EQ(removeAfter.top - removeBefore.top, kTaller) << "and goes down with the page";
}

} // namespace
