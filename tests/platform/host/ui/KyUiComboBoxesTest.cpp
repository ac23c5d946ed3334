// KyUiComboBoxesTest.cpp - the host's combo boxes: recent items with their
// cargo, and the colour box whose last item asks the pick dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyUiComboBoxes.h"
#include "KyUiPickDialogs.h"
#include "KyWinDialogFixture.h"

namespace {

/// A dialog with a colour box in place of its drop-down list 3002, noting each colour it hears of.
class ColorDialog : public CDialog {
public:
  ColorDialog() : CDialog(103) {}
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 3002, colors); }
  BOOL OnInitDialog() override
  {
    const BOOL result = CDialog::OnInitDialog();
    colors.Fill();
    KyCmColor green;
    green.setColorIndex(3);
    colors.SetCurrentItemColor(green);
    return result;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // What the box kept for itself the dialog does not hear.
    if (CDialog::OnCommand(wParam, lParam))
      return TRUE;
    if (LOWORD(wParam) == 3002 && HIWORD(wParam) == CBN_SELCHANGE)
      heard.push_back(colors.GetCurrentItemColor());
    return FALSE;
  }
  CKyUiTrueColorComboBox colors;
  std::vector<KyCmColor> heard;
};

class KyUiComboBoxesTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    AfxSetResourceHandle(kyWinResourceModule("QorUiTest"));
    ASSERT_TRUE(dialog.Create(103));
    dialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override
  {
    ::DestroyWindow(dialog.m_hWnd);
    KyWinDialogFixture::TearDown();
  }
  std::string text(int index) const
  {
    CString shown;
    dialog.colors.GetLBText(index, shown);
    return std::string(shown);
  }
  static KyCmColor rgb(int r, int g, int b)
  {
    KyCmColor color;
    color.setRGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b));
    return color;
  }
  ColorDialog dialog;
};

TEST_F(KyUiComboBoxesTest, ColourBoxListsTheStandardColoursAndSelectsTheGivenOne)
{
  CKyUiTrueColorComboBox& box = dialog.colors;
  ASSERT_EQ(box.GetCount(), 10);
  EXPECT_EQ(text(0), "ByLayer");
  EXPECT_EQ(text(1), "ByBlock");
  EXPECT_EQ(text(4), "Green");
  EXPECT_EQ(text(9), "Select Color...");
  EXPECT_EQ(box.GetCurSel(), 4);
  EXPECT_EQ(box.GetCurrentItemColor().colorIndex(), 3);
  // A colour not listed becomes a recent one, before the last item.
  EXPECT_EQ(box.FindItemByColor(rgb(1, 2, 3)), -1);
  EXPECT_EQ(box.SetCurrentItemColor(rgb(1, 2, 3)), 9);
  EXPECT_EQ(text(9), "1,2,3");
  EXPECT_EQ(text(10), "Select Color...");
  EXPECT_TRUE(box.GetCurrentItemColor() == rgb(1, 2, 3));
  EXPECT_EQ(box.FindItemByColor(rgb(1, 2, 3)), 9);
  // Colours listed are selected, not added: the first item too.
  KyCmColor byLayer;
  EXPECT_EQ(box.SetCurrentItemColor(byLayer), 0);
  EXPECT_TRUE(box.GetCurrentItemColor().isByLayer());
  EXPECT_EQ(box.GetMRUCount(), 1);
  // Without by layer and by block.
  box.Fill(false);
  EXPECT_EQ(text(0), "Red");
  EXPECT_EQ(box.GetCount(), 8);
  EXPECT_EQ(box.GetMRUCount(), 0);
}

TEST_F(KyUiComboBoxesTest, SelectColorAsksThePickDialogAndCancelKeepsTheColourBefore)
{
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "10,20,30").click(IDOK);
  ASSERT_TRUE(act({"select", "3002", "Select Color..."})) << last;
  CKyUiTrueColorComboBox& box = dialog.colors;
  EXPECT_EQ(text(box.GetCurSel()), "10,20,30");
  ASSERT_EQ(dialog.heard.size(), 1u);
  EXPECT_TRUE(dialog.heard[0] == rgb(10, 20, 30));

  // Cancelled, the colour before stays and the dialog hears nothing.
  KyWinScript().click(IDCANCEL);
  ASSERT_TRUE(act({"select", "3002", "Select Color..."})) << last;
  EXPECT_EQ(text(box.GetCurSel()), "10,20,30");
  EXPECT_EQ(dialog.heard.size(), 1u);

  // The pick dialog starts on the colour chosen: OK alone keeps it, once in the list.
  KyWinScript().click(IDOK);
  ASSERT_TRUE(act({"select", "3002", "Select Color..."})) << last;
  EXPECT_EQ(box.GetMRUCount(), 1);
  ASSERT_TRUE(act({"select", "3002", "Blue"})) << last;
  ASSERT_EQ(dialog.heard.size(), 3u);
  EXPECT_EQ(dialog.heard[2].colorIndex(), 5);
}

TEST_F(KyUiComboBoxesTest, RecentItemsKeepTheirCargoLatestFirstAndAtMostTheirNumber)
{
  CKyUiMRUComboBox& box = dialog.colors;
  box.ResetContent();
  box.AddItem("Closed filled", 100);
  box.AddItem("User arrow...", 101, true);
  box.SetMaxMRU(3);
  EXPECT_EQ(box.AddItemToMRU("Tick", 1), 1);
  EXPECT_EQ(box.AddItemToMRU("Dot", 2), 1);
  EXPECT_EQ(box.AddItemToMRU("Tick", 3), 1); // again: moved to the front, the newer cargo
  EXPECT_EQ(box.GetMRUCount(), 2);
  EXPECT_EQ(text(1), "Tick");
  EXPECT_EQ(text(2), "Dot");
  EXPECT_EQ(box.FindItemByCargo(3), 1);
  EXPECT_EQ(box.FindItemByCargo(1), -1);
  box.AddItemToMRU("Box", 4);
  box.AddItemToMRU("Slash", 5); // the oldest, Dot, goes
  EXPECT_EQ(box.GetMRUCount(), 3);
  EXPECT_EQ(box.FindItemByCargo(2), -1);
  EXPECT_EQ(text(4), "User arrow...");
  // Only recent items can be removed.
  EXPECT_FALSE(box.RemoveItemFromMRU(0));
  EXPECT_FALSE(box.RemoveItemFromMRU(4));
  EXPECT_TRUE(box.RemoveItemFromMRU(box.FindItemByCargo(4)));
  EXPECT_EQ(box.GetMRUCount(), 2);
  EXPECT_EQ(box.GetItemCargo(box.GetCount() - 1), 101);
  EXPECT_EQ(box.AddItemToMRU("", 6), -1);
  EXPECT_EQ(box.AddItem(nullptr, 7), -1);
  box.SetMaxMRU(1);
  EXPECT_EQ(box.GetMRUCount(), 1);
  EXPECT_EQ(text(1), "Slash");
  // With no fixed items the latest recent one is the first item.
  box.ResetContent();
  EXPECT_EQ(box.AddItemToMRU("Tick", 1), 0);
  EXPECT_EQ(box.GetMRUCount(), 1);
}

TEST_F(KyUiComboBoxesTest,
       ArrowheadBoxOffersTheSecondOriginOnlyWhenAskedAndUserBlocksAfterItsLastItem)
{
  CKyUiArrowHeadComboBox arrows;
  ASSERT_TRUE(arrows.SubclassDlgItem(3003, &dialog));
  arrows.Fill();
  const int standard = static_cast<int>(CKyUiArrowHeadComboBox::StandardNames().size());
  EXPECT_EQ(arrows.GetCount(), standard); // less the second origin, plus the user item
  EXPECT_EQ(arrows.FindItemByCargo(8), -1);
  arrows.SetUseOrigin2(TRUE);
  EXPECT_EQ(arrows.GetCount(), standard + 1);
  const int origin2 = arrows.FindItemByCargo(8);
  ASSERT_GE(origin2, 0);
  CString text;
  arrows.GetLBText(origin2, text);
  EXPECT_EQ(std::string(text), "Origin indicator 2");
  const int user = arrows.FindItemByCargo(-1);
  EXPECT_EQ(user, arrows.GetCount() - 1);
  EXPECT_EQ(arrows.AddItemToMRU("MYARROW", 4242), user + 1);
  arrows.SetUseOrigin2(FALSE); // filled again: the recent block goes
  EXPECT_EQ(arrows.FindItemByCargo(4242), -1);
  EXPECT_EQ(arrows.GetMRUCount(), 0);
  arrows.UnsubclassWindow();
}

} // namespace
