// QorUiSpreadSheetTest.cpp - the spreadsheet grid as a user clicks, drags
// and types in it under a parent that records the events it hears, and as a
// page fills it through its current cell and block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorPanelsModuleTest.h"
#include "QorUiSpreadSheet.h"

namespace {

constexpr int kGridId = 2982;

/// A parent that keeps every grid event as "id: args".
class EventParent : public CWnd {
public:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
  {
    const auto* event = reinterpret_cast<const QorUiSpreadSheetEvent*>(lParam);
    if (event->header.code != QorUiSpreadSheet::kNotifyCode)
      return FALSE;
    std::string line = std::to_string(event->dispatchId) + ":";
    for (int arg : event->args)
      line += " " + std::to_string(arg);
    heard.push_back(line);
    *result = 0;
    return TRUE;
  }
  std::vector<std::string> heard;
};

class QorUiSpreadSheetTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, "QorSpreadSheetParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorSpreadSheetParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorSpreadSheetParent", "Sizes", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 700, 400}, nullptr, 0));
    ASSERT_TRUE(grid.CreateEx(0, QorUiSpreadSheet::kClassName, "", WS_CHILD | WS_VISIBLE,
                              RECT{0, 0, 680, 380}, &parent, kGridId));
    grid.SetMaxCols(5);
    grid.SetMaxRows(20);
    grid.SetRow(0);
    for (int column = 1; column <= 5; ++column) {
      grid.SetCol(column);
      grid.SetText("Head " + std::to_string(column));
    }
    for (int row = 1; row <= 3; ++row) {
      grid.SetRow(row);
      grid.SetCol(2);
      grid.SetText(std::to_string(row * 10));
    }
    parent.heard.clear();
    act({"window", "Sizes"});
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    grid.DestroyWindow();
    parent.DestroyWindow();
    QorPanelsDocumentTest::TearDown();
  }
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
  }
  std::string at(int column, int row) const
  {
    const RECT cell = grid.cellRect(column, row);
    return std::to_string((cell.left + cell.right) / 2) + "," +
           std::to_string((cell.top + cell.bottom) / 2);
  }
  void click(int column, int row, const char* button = "left")
  {
    act({"mouse", std::to_string(kGridId), at(column, row), button});
  }
  void drag(int c1, int r1, int c2, int r2, const char* held = nullptr)
  {
    KyWinAction action = {"drag", std::to_string(kGridId), at(c1, r1), at(c2, r2)};
    if (held)
      action.push_back(held);
    act(action);
    while (KyWinDriver::instance().actNext()) {
    }
  }
  void readState() { grid.SetAction(QorUiSpreadSheet::kSelectionState); }

  EventParent parent;
  QorUiSpreadSheet grid;
};

TEST_F(QorUiSpreadSheetTest, AClickMovesTheActiveCellAndTellsTheParentInOrder)
{
  click(3, 2);
  EXPECT_EQ(parent.heard, (std::vector<std::string>{"17: 1 1 3 2 0", "5: 3 2 0 0 0"}));
  EXPECT_EQ(grid.GetActiveCol(), 3);
  EXPECT_EQ(grid.GetActiveRow(), 2);
  readState();
  EXPECT_FALSE(grid.GetIsBlockSelected()) << "one cell is no block";
}

TEST_F(QorUiSpreadSheetTest, DoubleAndRightClicksNameTheirCell)
{
  click(2, 3, "double");
  click(4, 1, "right");
  ASSERT_GE(parent.heard.size(), 2u);
  EXPECT_EQ(parent.heard[parent.heard.size() - 2], "11: 2 3 0 0 0");
  const RECT cell = grid.cellRect(4, 1);
  const int x = (cell.left + cell.right) / 2 * 15, y = (cell.top + cell.bottom) / 2 * 15;
  EXPECT_EQ(parent.heard.back(), "22: 1 4 1 " + std::to_string(x) + " " + std::to_string(y))
      << "the click type, the cell, and the point in twips";
}

TEST_F(QorUiSpreadSheetTest, HeadersSelectWholeRowsAndColumns)
{
  click(0, 2);
  drag(0, 3, 0, 3, "control");
  EXPECT_TRUE(grid.IsCellSelected(0, 2));
  EXPECT_TRUE(grid.IsCellSelected(0, 3));
  EXPECT_FALSE(grid.IsCellSelected(0, 1));
  readState();
  EXPECT_EQ(grid.GetSelectionCount(), 2);
  click(2, 0);
  readState();
  EXPECT_EQ(grid.GetSelectionCount(), 1) << "a plain click starts anew";
  grid.SetSelModeIndex(0);
  EXPECT_EQ(grid.GetSelBlockCol(), 2);
  EXPECT_EQ(grid.GetSelBlockCol2(), 2);
  EXPECT_EQ(grid.GetSelBlockRow2(), -1) << "down to the last row";
  EXPECT_FALSE(grid.IsCellSelected(0, 2)) << "a column is no whole row";
}

TEST_F(QorUiSpreadSheetTest, ADragUpwardsMakesOneOrderedBlock)
{
  drag(3, 3, 2, 1);
  readState();
  ASSERT_EQ(grid.GetSelectionCount(), 1);
  grid.SetSelModeIndex(0);
  EXPECT_EQ(grid.GetSelBlockCol(), 2);
  EXPECT_EQ(grid.GetSelBlockCol2(), 3);
  EXPECT_EQ(grid.GetSelBlockRow(), 1);
  EXPECT_EQ(grid.GetSelBlockRow2(), 3);
  EXPECT_TRUE(grid.IsCellSelected(2, 2));
  EXPECT_FALSE(grid.IsCellSelected(4, 2));
}

TEST_F(QorUiSpreadSheetTest, ClearingABlockOfNoDataRowsLeavesTheHeaders)
{
  grid.SetCol(1);
  grid.SetRow(1);
  grid.SetCol2(5);
  grid.SetRow2(3);
  grid.SetBlockMode(true);
  grid.SetAction(QorUiSpreadSheet::kClearText);
  EXPECT_EQ(grid.GetDataRowCnt(), 0);
  // Loading again clears rows 1 to 0: nothing at all.
  grid.SetRow2(grid.GetDataRowCnt());
  grid.SetAction(QorUiSpreadSheet::kClearText);
  grid.SetBlockMode(false);
  EXPECT_EQ(grid.GetText(1, 0), "Head 1");
}

TEST_F(QorUiSpreadSheetTest, BlockColoursAndTheDumpShowGreyColumns)
{
  COLORREF cell = 0, header = 0;
  grid.GetColors(cell, header);
  grid.SetBlockMode(true);
  grid.SetCol(4);
  grid.SetCol2(5);
  grid.SetRow(1);
  grid.SetRow2(-1);
  grid.SetBackColor(header);
  grid.SetBlockMode(false);
  EXPECT_EQ(grid.backColorAt(4, 20), header);
  EXPECT_EQ(grid.backColorAt(3, 1), cell);
  std::string out, error;
  ASSERT_TRUE(KyWinDriver::instance().perform({"dump"}, out, error)) << error;
  EXPECT_NE(out.find("row 2:  | 20 |  |  | "), std::string::npos) << out;
  EXPECT_NE(out.find("grey columns 4 5"), std::string::npos) << out;
}

TEST_F(QorUiSpreadSheetTest, ArrowKeysMoveTheActiveCellAndOtherKeysGoToTheParent)
{
  click(2, 1);
  parent.heard.clear();
  act({"key", "Down"});
  act({"key", "F2"});
  EXPECT_EQ(grid.GetActiveRow(), 2);
  ASSERT_EQ(parent.heard.size(), 2u);
  EXPECT_EQ(parent.heard[0], "17: 2 1 2 2 0");
  EXPECT_EQ(parent.heard[1].rfind("-603: ", 0), 0u) << parent.heard[1];
}

} // namespace
