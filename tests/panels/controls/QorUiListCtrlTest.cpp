// QorUiListCtrlTest.cpp - the themed report list as it paints and as the user
// asks it for menus: the custom-draw stages answered with and without a
// theme, label tips from the first paint on, the theme's colours and the
// system's highlight, item menus by right click and by the menu key, and
// column widths kept in the registry.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyUiTheme.h"
#include "KyWinPaint.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorUiControlsTestDialog.h"
#include "QorUiDrawHelpers.h"

namespace {

using Stage = QorUiRecordingList::Stage;

CNuUiTheme* paletteTheme()
{
  return CNuUiThemeManager::Instance().GetTheme("PropertyPalette");
}

class QorUiListCtrlTest : public QorUiControlsTest {
protected:
  void SetUp() override
  {
    QorUiControlsTest::SetUp();
    list().InsertColumn(0, "Name", LVCFMT_LEFT, 80);
    list().InsertColumn(1, "Kind", LVCFMT_LEFT, 60);
    for (const char* name : {"Timber", "Brick", "Glass"}) {
      const int row = list().InsertItem(list().GetItemCount(), name);
      list().SetItemText(row, 1, "style");
    }
    paint(); // the first paint does its set-up; the tests watch later ones
    list().stages.clear();
  }
  QorUiRecordingList& list() const { return dialog->list; }
  void paint() const
  {
    InvalidateRect(list().m_hWnd, nullptr, TRUE);
    UpdateWindow(list().m_hWnd);
  }
  POINT rowMiddle(int row) const
  {
    RECT r;
    list().GetItemRect(row, &r, LVIR_BOUNDS);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  bool rightClick(POINT at)
  {
    return act({"mouse", std::to_string(QorUiControlsTestDialog::kList),
                std::to_string(at.x) + "," + std::to_string(at.y), "right"});
  }
};

TEST_F(QorUiListCtrlTest, TheFirstPaintAddsLabelTipsAndCallsTheHookOnce)
{
  EXPECT_TRUE(list().GetExtendedStyle() & LVS_EX_LABELTIP);
  paint();
  EXPECT_EQ(list().firstDraws, 1);
}

TEST_F(QorUiListCtrlTest, WithoutAThemeEveryStageIsLeftToTheList)
{
  paint();
  const std::vector<Stage> want = {{CDDS_PREPAINT, CDRF_DODEFAULT}};
  EXPECT_EQ(list().stages, want);
}

TEST_F(QorUiListCtrlTest, WithAThemeEachItemAndSubItemIsAskedAndRepairedAfter)
{
  list().setTheme(paletteTheme());
  paint();
  std::vector<Stage> want = {{CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW}};
  for (int row = 0; row < 3; ++row) {
    want.push_back({CDDS_ITEMPREPAINT, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT});
    want.push_back({CDDS_ITEMPREPAINT | CDDS_SUBITEM, CDRF_NEWFONT});
    want.push_back({CDDS_ITEMPREPAINT | CDDS_SUBITEM, CDRF_NEWFONT});
    want.push_back({CDDS_ITEMPOSTPAINT, CDRF_DODEFAULT});
  }
  EXPECT_EQ(list().stages, want);
  EXPECT_EQ(list().firstDraws, 1) << "the set-up runs once per list";
}

TEST_F(QorUiListCtrlTest, TheThemePaintsTheBackgroundAndTheSelectionStaysTheSystems)
{
  CNuUiTheme* theme = paletteTheme();
  list().setTheme(theme);
  paint();
  RECT client;
  list().GetClientRect(&client);
  HDC dc = GetDC(list().m_hWnd);
  EXPECT_EQ(GetPixel(dc, client.right - 3, client.bottom - 3),
            theme->GetColor(QorUiListCtrl::kThemeBackground));
  ReleaseDC(list().m_hWnd, dc);
  COLORREF text = 0, background = 0;
  list().getSelectionColors(text, background);
  EXPECT_EQ(text, GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(background, GetSysColor(COLOR_HIGHLIGHT));
  list().getNormalColors(text, background);
  EXPECT_EQ(text, theme->GetColor(QorUiListCtrl::kThemeText));
  // Without the theme the accessors go back to the system's colours.
  list().setTheme(nullptr);
  EXPECT_EQ(list().backgroundColor(), GetSysColor(COLOR_WINDOW));
}

TEST_F(QorUiListCtrlTest, TheThemedHeaderIsFilledWithTheHeaderColour)
{
  CNuUiTheme* theme = paletteTheme();
  list().setTheme(theme);
  paint();
  CHeaderCtrl* header = list().GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  InvalidateRect(header->m_hWnd, nullptr, TRUE);
  UpdateWindow(header->m_hWnd);
  RECT r;
  header->GetClientRect(&r);
  HDC dc = GetDC(header->m_hWnd);
  // Past the last column only the header's own fill shows.
  EXPECT_EQ(GetPixel(dc, r.right - 3, r.bottom / 2),
            theme->GetColor(QorUiListCtrl::kThemeHeaderBackground));
  ReleaseDC(header->m_hWnd, dc);
}

TEST_F(QorUiListCtrlTest, TheHeaderTextAndTheItemImageAreTheListsToAnswer)
{
  list().setColumnText(1, "Sort");
  EXPECT_EQ(std::string(list().GetHeaderCtrl() ? "" : "no header"), "");
  LVCOLUMN column;
  char text[32] = {};
  column.mask = LVCF_TEXT;
  column.pszText = text;
  column.cchTextMax = sizeof text;
  SendMessage(list().m_hWnd, LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&column));
  EXPECT_STREQ(text, "Sort");
  LVITEM item;
  EXPECT_TRUE(list().getItemImage(1, item));
  EXPECT_FALSE(list().getItemImage(7, item));
  EXPECT_EQ(list().lightColor(), GetSysColor(COLOR_3DLIGHT));
}

TEST_F(QorUiListCtrlTest, ABlackGrayTextStandsForTheWindowColourContrasted)
{
  std::array<COLORREF, NUUI_THEME_ELEMENTS> colors{};
  colors.fill(0x808080);
  colors[QorUiListCtrl::kThemeGrayText] = 0;
  CNuUiTheme dark("Dark", colors, LOGFONT(), LOGFONT());
  list().setTheme(&dark);
  COLORREF disabled = 1;
  EXPECT_EQ(list().getDisabledTextColor(disabled), qorContrastColor(GetSysColor(COLOR_WINDOW), 40));
  EXPECT_EQ(disabled, qorContrastColor(GetSysColor(COLOR_WINDOW), 40));
  list().setTheme(nullptr);
}

struct RightClickCase {
  const char* name;
  int where; // 0: on row 1; 1: below the last row; 2: on row 2's second column; 3: past its end
  int item;
};
const RightClickCase kRightClicks[] = {
    {"onARow", 0, 1},
    {"belowTheLastRow", 1, -1},
    {"onASubItem", 2, 2},
    {"pastTheRowsEnd", 3, -1},
};

class QorUiListRightClick : public QorUiListCtrlTest,
                            public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(QorUiListRightClick, TheMenuHookHearsTheRowUnderTheClick)
{
  const RightClickCase& c = GetParam();
  POINT at = rowMiddle(c.where >= 2 ? 2 : 1);
  if (c.where == 1) {
    RECT last;
    list().GetItemRect(2, &last, LVIR_BOUNDS);
    at.y = last.bottom + 10;
  } else if (c.where >= 2) {
    at.x = c.where == 2 ? 80 + 30 : 80 + 60 + 20;
  }
  ASSERT_TRUE(rightClick(at)) << last;
  EXPECT_EQ(list().menus, std::vector<int>{c.item});
  // The menu point is on the screen, where the click was.
  POINT screen = at;
  ClientToScreen(list().m_hWnd, &screen);
  EXPECT_EQ(list().menuPoint.x, screen.x);
  EXPECT_EQ(list().menuPoint.y, screen.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiListRightClick, ::testing::ValuesIn(kRightClicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiListCtrlTest, TheParentHearsARightClickOnlyWhenTheHookLeavesIt)
{
  ASSERT_TRUE(rightClick(rowMiddle(0))) << last;
  EXPECT_EQ(dialog->rightClicksHeard, 0);
  list().takesMenu = false;
  ASSERT_TRUE(rightClick(rowMiddle(0))) << last;
  EXPECT_EQ(dialog->rightClicksHeard, 1);
}

TEST_F(QorUiListCtrlTest, TheMenuKeyOpensTheFocusedItemsMenuAndNothingWithoutOne)
{
  list().SetFocus();
  list().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); // selected, yet nobody's focus
  ASSERT_TRUE(act({"key", "Apps"})) << last;
  EXPECT_TRUE(list().menus.empty());
  list().selectItem(2);
  ASSERT_TRUE(act({"key", "Apps"})) << last;
  EXPECT_EQ(list().menus, std::vector<int>{2});
  EXPECT_EQ(list().GetSelectedCount(), 1u) << "the item chosen is the only one selected";
}

TEST_F(QorUiListCtrlTest, AColumnCountBelowOneIsRefused)
{
  EXPECT_TRUE(list().setColumnCount(2));
  EXPECT_FALSE(list().setColumnCount(0));
  EXPECT_EQ(list().getColumnCount(), 2);
}

TEST_F(QorUiListCtrlTest, ColumnWidthsGoToTheRegistryAndComeBack)
{
  list().InsertColumn(2, "Size", LVCFMT_LEFT, 40);
  list().InsertColumn(3, "Note", LVCFMT_LEFT, 30);
  QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(), "ListTest");
  // Nothing stored: loading keeps the widths and writes them.
  ASSERT_TRUE(list().setColumnCount(4));
  list().loadColumnWidths(regDefs);
  EXPECT_EQ(list().GetColumnWidth(0), 80);
  EXPECT_EQ(regDefs.getInt("QorUiListColumn3", -1), 30);
  list().SetColumnWidth(1, 111);
  list().saveColumnWidths(regDefs);
  list().SetColumnWidth(1, 5);
  list().loadColumnWidths(regDefs);
  EXPECT_EQ(list().GetColumnWidth(1), 111);
  EXPECT_EQ(regDefs.getInt("QorUiListColumn4", -1), -1) << "four values only";
}

TEST_F(QorUiListCtrlTest, WithoutAColumnCountNothingIsReadOrWritten)
{
  QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(), "ListTest");
  list().SetColumnWidth(0, 99);
  list().saveColumnWidths(regDefs);
  EXPECT_EQ(regDefs.getString("QorUiListColumn0", "none"), "none");
}

} // namespace
