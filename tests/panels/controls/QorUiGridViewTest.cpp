// QorUiGridViewTest.cpp - the grid view: the read-only grid it makes over
// its client area, marks that touch only cells taking marks, check images,
// its image list, the collation order it offers for sorting and the layout
// it keeps when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinGdi.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorRegistryInfo.h"
#include "QorUiGridView.h"

namespace {

// Each test works on a view made as a child of a plain host window and on the grid inside that
// view, changing cells through either one and reading the result back through the other. SetUp
// loads the module before it makes any window, then gives the grid two text columns and three
// rows. The view owns the grid and deletes itself with its window, so the grid pointer is good
// only while that window lives. TearDown goes in the reverse order: view, host, then the base.
class GridView : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 500, 300},
                              nullptr, 0));
    view = new QorUiGridView; // a view deletes itself when its window goes
    ASSERT_TRUE(view->Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 480, 280}, &host, 1));
    grid = &view->grid();
    grid->setName("Component");
    first = grid->addColumn("Plan", 60, nullptr, VT_BSTR);
    second = grid->addColumn("Model", 60, nullptr, VT_BSTR);
    // The titles go in unsorted, but the sorted grid stands them as Door, Wall, Window, so row 0
    // is Door and not the first title inserted.
    for (const char* title : {"Wall", "Door", "Window"})
      grid->insertRow(title, -1);
  }
  void TearDown() override
  {
    // A test that destroys the view itself must set the pointer to null, since the object has gone
    // with its window and a second DestroyWindow would run on freed memory.
    if (view)
      view->DestroyWindow();
    host.DestroyWindow();
    QorPanelsModuleTest::TearDown();
  }
  std::string text(CListGroup* column, int row) const { return view->getCellText(column, row); }
  CWnd host;
  QorUiGridView* view = nullptr;
  CGroupedListCtrl* grid = nullptr;
  CListGroup* first = nullptr;
  CListGroup* second = nullptr;
};

TEST_F(GridView, TheGridFillsTheViewReadOnlyWithBandsAndCheckImages)
{
  ASSERT_EQ(::GetDlgItem(view->m_hWnd, QorUiGridView::kGridId), grid->m_hWnd);
  const DWORD style = grid->GetStyle();
  // One check for each bit, so that a failure names the missing style in hex.
  for (DWORD bit : {GLS_NOCOLUMNHILITE, GLS_GRIDLINES, GLS_READONLY, GLS_NOCOLUMNMOVE,
                    GLS_SORTHEADER, GLS_EDITROWTITLES})
    EXPECT_TRUE(style & bit) << std::hex << bit;
  EXPECT_FALSE(style & GLS_MULTISELECT);
  EXPECT_TRUE(grid->getExtendedStyle() & GLS_EX_LEVELRESIZE);
  // The mask keeps bits 0x10 and 0x20; comparing with 0x20 also demands that 0x10 is clear.
  EXPECT_EQ(grid->getTitleNode()->flags & 0x30, 0x20u) << "titles stand at the bottom";
  EXPECT_EQ(view->rowHeight(), grid->getRowHeight() + 14);
  EXPECT_EQ(grid->getImageList(), &view->imageList());
  // The list starts with images 0 to 2, which is why the first image added elsewhere in these
  // tests gets index 3.
  EXPECT_EQ(view->imageList().GetImageCount(), 3);
  EXPECT_EQ(view->emptyImage(), 1);
  EXPECT_EQ(view->tickedImage(), 2);
  RECT client, placed;
  view->GetClientRect(&client);
  grid->GetClientRect(&placed);
  EXPECT_EQ(placed.right, client.right);
  EXPECT_EQ(placed.bottom, client.bottom);
  // Only the view is moved, so the grid can reach 300 by 200 only through the view's own handling
  // of its size.
  view->MoveWindow(0, 0, 300, 200, TRUE);
  grid->GetClientRect(&placed);
  EXPECT_EQ(placed.right, 300) << "the grid follows the view's size";
  EXPECT_EQ(placed.bottom, 200);
}

TEST_F(GridView, MarksGoOnlyWhereACellTakesMarksUnlessForced)
{
  // A cell reads "X" when marked and "--" when unmarked. The field changed is the expected return
  // value, and after is the text the cell must then show.
  struct Case {
    const char* name;
    const char* before;
    bool marked;
    bool force;
    bool changed;
    const char* after;
  };
  // Without force any text that isn't blank may be overwritten, as "n/a" shows; marking a whole
  // column is stricter and leaves free text alone.
  const Case cases[] = {
      {"blankStaysBlank", "", true, false, false, ""},
      {"blankForcedMarked", "", true, true, true, "X"},
      {"blankForcedUnmarked", "", false, true, true, "--"},
      {"markCleared", "X", false, false, true, "--"},
      {"otherTextMarked", "n/a", true, false, true, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text is set afresh for each case, so no case depends on what the one before it left.
    grid->setItemText(first, 0, c.before);
    EXPECT_EQ(view->setCellMark(first, 0, c.marked, c.force), c.changed);
    EXPECT_EQ(text(first, 0), c.after);
  }
  // The rows are 0 to 2; even a forced mark on row 9 reports no change.
  EXPECT_FALSE(view->setCellMark(first, 9, true, true)) << "no such row";
}

TEST_F(GridView, AMarkKeepsTheCellsOtherSettings)
{
  grid->setItemText(first, 1, "--");
  grid->setItemFlags(first, 1, 0, CLgcData::kBold);
  view->setCellMark(first, 1, true, false);
  CLgcData cell;
  ASSERT_TRUE(grid->getItemValue(first, 1, cell));
  // Bold survives only if the mark is written into the cell's existing value instead of replacing
  // it with a fresh one.
  EXPECT_TRUE(cell.flags & CLgcData::kBold);
}

TEST_F(GridView, MarkingAColumnOrARowTouchesOnlyMarkedAndUnmarkedCells)
{
  // One marked cell, one blank and one with free text: of these only the first may change.
  const char* column[] = {"X", "", "free"};
  for (int row = 0; row < 3; ++row)
    grid->setItemText(first, row, column[row]);
  grid->setItemText(second, 1, "--");
  view->clearColumn(first);
  EXPECT_EQ(text(first, 0), "--");
  EXPECT_EQ(text(first, 1), "");
  EXPECT_EQ(text(first, 2), "free");
  // Clearing turned row 0 into "--", so this takes the same cell back the other way.
  view->markColumn(first);
  EXPECT_EQ(text(first, 0), "X");
  EXPECT_EQ(text(second, 1), "--") << "another column stays";
  // markRow and clearRow take no row; they work on the grid's current one.
  grid->setCurSel(1);
  view->markRow();
  EXPECT_EQ(text(first, 1), "") << "a blank cell takes no mark";
  EXPECT_EQ(text(second, 1), "X");
  EXPECT_EQ(text(first, 0), "X") << "another row stays";
  view->clearRow();
  EXPECT_EQ(text(second, 1), "--");
}

TEST_F(GridView, ChecksGoOnlyOnCellsWithAnImageUnlessForced)
{
  // A new cell has no image, which reads as -1, so the unforced check is refused. Once the forced
  // one has given it an image, unforced changes go through.
  EXPECT_FALSE(view->setCellCheck(first, 0, true, false));
  EXPECT_EQ(view->getCellImage(first, 0), -1);
  EXPECT_TRUE(view->setCellCheck(first, 0, true, true));
  EXPECT_EQ(view->getCellImage(first, 0), view->tickedImage());
  CLgcData cell;
  ASSERT_TRUE(grid->getItemValue(first, 0, cell));
  EXPECT_TRUE(cell.flags & CLgcData::kHasImage) << "the image is drawn";
  EXPECT_TRUE(view->setCellCheck(first, 0, false, false));
  EXPECT_EQ(view->getCellImage(first, 0), view->emptyImage());
  view->setCellImage(first, 0, -1);
  EXPECT_EQ(view->getCellImage(first, 0), view->emptyImage()) << "a negative image changes nothing";
  // A missing row reads as -1, the same as a cell without an image.
  EXPECT_EQ(view->getCellImage(first, 7), -1);
}

TEST_F(GridView, IconsAndBitmapsJoinTheImageList)
{
  // The answer 0 is also the index of an existing image, so the count is what shows that nothing
  // was added.
  EXPECT_EQ(view->addIcon(nullptr, true), 0);
  EXPECT_EQ(view->imageList().GetImageCount(), 3) << "nothing added without an icon";
  // With false the icon stays alive, and the lines below read the same handle again.
  EXPECT_EQ(view->addIcon(QorCommonImages().getIconHandle(5), false), 3);
  // An icon of the caller's own, which the view destroys once it has it.
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(QorCommonImages().getIconHandle(5), &info));
  HICON own = CreateIconIndirect(&info);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(view->addIcon(own, true), 4);
  // GetIconInfo fails on a handle that no longer names an icon, which is how the test sees the
  // destruction.
  EXPECT_FALSE(GetIconInfo(own, &info)) << "destroyed";
  HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
  HBITMAP mask = CreateBitmap(16, 16, 1, 32, nullptr);
  // The view doesn't take these over: both bitmaps remain the test's to delete.
  EXPECT_EQ(view->addBitmap(bitmap, mask), 5);
  DeleteObject(bitmap);
  DeleteObject(mask);
}

TEST_F(GridView, AViewOfTheClassCanBeMadeByItsRunTimeClass)
{
  CObject* made = QorUiGridView::classQorUiGridView.CreateObject();
  auto* other = dynamic_cast<QorUiGridView*>(made);
  ASSERT_NE(other, nullptr);
  // Id 2, because the host already has the fixture's view as child 1.
  ASSERT_TRUE(other->Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 200, 100}, &host, 2));
  EXPECT_TRUE(::IsWindow(other->grid().m_hWnd));
  other->DestroyWindow(); // the view deletes itself
}

TEST_F(GridView, ResetEmptiesTheGridAndLoadsTheViewIcon)
{
  EXPECT_EQ(view->viewIcon(), nullptr) << "loaded on the first reset";
  EXPECT_TRUE(view->reset());
  EXPECT_NE(view->viewIcon(), nullptr);
  // Rows and columns both go, so first and second no longer stand for columns of this grid.
  EXPECT_EQ(grid->getRowCount(), 0);
  EXPECT_EQ(grid->getValueColumnCount(), 0);
}

TEST_F(GridView, RowsCompareByTextWithoutRegardToCase)
{
  grid->setItemText(first, 0, "beta");
  grid->setItemText(first, 1, "Alpha");
  grid->setItemText(first, 2, "ALPHA");
  EXPECT_GT(QorUiGridView::compare(grid, first, 0, 1), 0);
  EXPECT_LT(QorUiGridView::compare(grid, first, 1, 0), 0);
  // "Alpha" and "ALPHA" must compare as equal, not merely as neighbours.
  EXPECT_EQ(QorUiGridView::compare(grid, first, 1, 2), 0);
  ASSERT_EQ(grid->getRowText(0), "Door") << "the sorted grid keeps its rows in title order";
  // The title node passed as the column compares the row titles instead of cell texts.
  EXPECT_LT(QorUiGridView::compare(grid, grid->getTitleNode(), 0, 1), 0) << "Door before Wall";
  EXPECT_EQ(QorUiGridView::compare(nullptr, first, 0, 1), 0);
  // Row 9 doesn't exist; the answer 0 leaves such a pair without an order, as a null grid does.
  EXPECT_EQ(QorUiGridView::compare(grid, first, 0, 9), 0) << "a text that can't be read";
}

TEST_F(GridView, TheLayoutIsKeptUnderTheViewsSectionWhenItGoes)
{
  // The layout is written as the window goes, so it has to be destroyed before the settings are
  // read. Each column's width is stored under its title, here the 60 that SetUp gave both.
  view->DestroyWindow();
  view = nullptr;
  QorRegistryInfo* settings = qorPanelsApp()->userRegistryInfo();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getDword("GridView", "Plan", 0, false), 60);
  EXPECT_EQ(settings->getDword("GridView", "Model", 0, false), 60);
}

} // namespace
