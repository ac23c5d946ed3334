// QorUiCtrlCellControlsTest.cpp - the combo box of a table's rows, chosen
// from as the user chooses, with a viewer that is refreshed only when it
// has its companion; and the static control that draws one cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinPaint.h"
#include "QorPanelsModuleTest.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlCellControls.h"
#include "QorUiFloatingViewerWindow.h"

namespace {

// Each test starts from a three-row table with one integer column and a real host window that
// holds a native drop-down combo. A test attaches the control under test to a native child window
// by its dialog id, and choices go through KyWinDriver by that same id. Results are read back from
// the table's current row, the column cell, the calls the viewer recorded or the pixels on screen.
constexpr int kCombo = 6201;
constexpr int kStatic = 6202;

/// A viewer that writes down what it was asked.
class QorRecordingViewer : public QorUiFloatingView {
public:
  void setBatchMode(int) override {}
  void setViewDirection(int) override {}
  int viewDirection() const override { return 0; }
  void setDisplayConfiguration(KyDbObjectId) override { calls.push_back("configuration"); }
  void updateView() override { calls.push_back("update"); }
  void syncViews() override { calls.push_back("sync"); }
  void zoomExtents() override { calls.push_back("extents"); }
  // In call order, so front and back tell which request came first and which last.
  std::vector<std::string> calls;
};

class QorUiCellControlsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    auto width = std::make_unique<QorUiCellInt>();
    width->setTitle("Width");
    // The pointer is taken before the move, which leaves the local unique_ptr empty; the table
    // owns the cell from then on.
    widthColumn = width.get();
    table.addColumn(std::move(width));
    for (int row = 0; row < 3; ++row) {
      // The column cell supplies the value of the row inserted next, so row 1, "Door 2", gets
      // width 2.
      widthColumn->setValue(row + 1);
      table.insertRow(row, "Door " + std::to_string(row + 1));
    }
    table.setCurrentRow(0);
    ASSERT_TRUE(host.CreateEx(0, "Static", "Choices", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                              {40, 40, 340, 240}, nullptr, 0));
    SetActiveWindow(host.m_hWnd);
    // For a child window the menu argument carries the control id, by which SubclassDlgItem finds
    // it.
    CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 120,
                   host.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCombo)), nullptr,
                   nullptr);
  }
  void TearDown() override
  {
    // This also destroys the child combo, while the fixture's control objects still exist.
    host.DestroyWindow();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  void choose(const std::string& text)
  {
    std::string output, error;
    EXPECT_TRUE(
        KyWinDriver::instance().perform({"select", std::to_string(kCombo), text}, output, error))
        << error;
  }
  CWnd host;
  // Declared before combo, which is given its address, so combo is destroyed first.
  QorUiCellTable table;
  QorUiCellInt* widthColumn = nullptr;
  QorUiCtrlComboBoxForCell combo;
  QorRecordingViewer viewer;
  // Only the address is used, as a companion that isn't null.
  int companion = 0;
};

TEST_F(QorUiCellControlsTest, AComboWithoutATableStaysEmpty)
{
  ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(QorUiCellControlsTest, TheRowsAreListedAndTheChoiceBecomesCurrent)
{
  table.setCurrentRow(1);
  combo.setTable(&table);
  ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
  EXPECT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.GetCurSel(), 1);
  choose("Door 3");
  EXPECT_EQ(table.currentRow(), 2);
}

TEST_F(QorUiCellControlsTest, AChoiceRefreshesTheViewerWithTheRowLoaded)
{
  combo.setTable(&table);
  ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
  combo.setViewer(&viewer, &companion);
  choose("Door 2");
  EXPECT_EQ(table.currentRow(), 1);
  // The setup loop left 3 in this cell and row 0 holds 1, so a 2 can only come from loading the
  // chosen row.
  EXPECT_EQ(widthColumn->value(), 2) << "the chosen row's values in the columns";
  ASSERT_FALSE(viewer.calls.empty());
  EXPECT_EQ(viewer.calls.front(), "update");
  EXPECT_EQ(viewer.calls.back(), "extents");
  // Choosing the current row again changes nothing.
  viewer.calls.clear();
  choose("Door 2");
  EXPECT_TRUE(viewer.calls.empty());
}

TEST_F(QorUiCellControlsTest, WithoutACompanionTheViewerIsLeftAlone)
{
  combo.setTable(&table);
  ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
  combo.setViewer(&viewer, nullptr);
  choose("Door 3");
  // The table still follows the choice; only the viewer is skipped.
  EXPECT_EQ(table.currentRow(), 2);
  EXPECT_TRUE(viewer.calls.empty());
}

/// The dark pixels a window shows: drawn text.
int darkPixels(HWND window)
{
  HDC dc = GetDC(window);
  RECT client{};
  GetClientRect(window, &client);
  // Only the red channel is compared: black (0) counts as dark, white (255) doesn't.
  int dark = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      if (const COLORREF p = GetPixel(dc, x, y); p != CLR_INVALID && GetRValue(p) < 128)
        ++dark;
  ReleaseDC(window, dc);
  return dark;
}

/// A paint of the window over a white client area.
void paintOnWhite(HWND window)
{
  HDC dc = GetDC(window);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window, dc);
  // FALSE keeps the white fill from being erased, and UpdateWindow has the paint done before the
  // pixels are counted.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

TEST_F(QorUiCellControlsTest, TheStaticDrawsItsCellOrNothing)
{
  CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 150, 120, 20, host.m_hWnd,
                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatic)), nullptr, nullptr);
  QorUiCtrlStaticForCell shown;
  ASSERT_TRUE(shown.SubclassDlgItem(kStatic, &host));
  // Nothing set: the paint is done and nothing is drawn.
  paintOnWhite(shown.m_hWnd);
  EXPECT_EQ(darkPixels(shown.m_hWnd), 0);
  QorUiCellText text;
  text.setText("Oak");
  shown.setCell(&text);
  paintOnWhite(shown.m_hWnd);
  EXPECT_GT(darkPixels(shown.m_hWnd), 0);
  // The control is local to this test, so its window must go before it does; TearDown would come
  // too late.
  shown.DestroyWindow();
}

} // namespace
