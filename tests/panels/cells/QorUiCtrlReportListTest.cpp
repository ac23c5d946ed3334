// QorUiCtrlReportListTest.cpp - the report list for cells on a dialog of the
// tests' own, worked through the UI driver: what it tells its parent when the
// selection moves and names are edited, one edit for every selected row,
// undo and redo and when their history goes, copying and pasting rows (a
// damaged block changes nothing), the detail view, insertion and deletion,
// and the column widths as fractions, in pixels and in the registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyWinClipboard.h"
#include "KyWinDriver.h"
#include "QorCellTestCanvas.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorRmWindows.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlNotification.h"
#include "QorUiCtrlReportListForCell.h"

namespace {

constexpr UINT kTemplate = 1440;
constexpr int kList = 1441;
constexpr int kOther = 1442;
constexpr UINT kChangeMessage = WM_APP + 7;
const std::string kListId = std::to_string(kList);
const std::string kEditBox = std::to_string(QorEditBox::kInPlaceId);

/// The dialog around the list; it writes down what the list tells it.
class QorReportTestDialog : public CDialog {
public:
  QorReportTestDialog() : CDialog(kTemplate) {}
  BOOL Create(UINT templateId, CWnd* parent) override
  {
    QorRmResourceSwitch resources("QorPanelsTest");
    return CDialog::Create(templateId, parent);
  }
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    list.setTable(&table);
    list.setChangeMessage(kChangeMessage);
    return list.SubclassDlgItem(kList, this);
  }
  void OnCancel() override {}
  void OnOK() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    QorUiCtrlNotification notice(0, nullptr);
    if (message == kChangeMessage)
      heard.push_back("change");
    else if (QorUiCtrlNotification::fromMessage(message, wParam, lParam, notice) &&
             notice.control() == list.m_hWnd)
      heard.push_back("code " + std::to_string(notice.code()));
    return CDialog::WindowProc(message, wParam, lParam);
  }
  QorUiCellTable table;
  QorUiCtrlReportListForCell list;
  std::vector<std::string> heard;
};

class QorUiReportListTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    auto width = std::make_unique<QorUiCellInt>();
    width->setTitle("Width");
    widthColumn = width.get();
    dialog.table.addColumn(std::move(width));
    for (int row = 0; row < 4; ++row) {
      widthColumn->setValue(10 * (row + 1));
      dialog.table.insertRow(row, "Wall " + std::to_string(row + 1));
    }
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    SetActiveWindow(dialog.m_hWnd);
    list().addColumn(0, "Name", nullptr, 80);
    list().addColumn(1, "Width", widthColumn, 80);
    list().SetFocus();
    dialog.heard.clear();
  }
  void TearDown() override
  {
    dialog.DestroyWindow();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  QorUiCtrlReportListForCell& list() { return dialog.list; }
  QorUiCellTable& table() { return dialog.table; }
  int width(int row) { return static_cast<QorUiCellInt*>(table().cellAt(row, 1))->value(); }
  void act(const KyWinAction& action)
  {
    std::string output, error;
    EXPECT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  /// A click in the middle of a row's cell.
  void click(int row, int column)
  {
    const RECT r = list().cellRect(row, column);
    act({"mouse", kListId,
         std::to_string((r.left + r.right) / 2) + "," + std::to_string((r.top + r.bottom) / 2)});
  }
  /// What the in-place editor of the next click is given.
  void queueEditor(const std::string& typed, const std::string& key = "Enter")
  {
    KyWinScript().set(QorEditBox::kInPlaceId, typed).key(key);
  }
  /// Rows 0 to last selected with the keyboard, as Home then Shift+Down.
  void selectFirstRows(int last)
  {
    act({"key", "Home"});
    for (int row = 1; row <= last; ++row)
      act({"key", "Shift+Down"});
  }
  std::vector<std::string> heard() { return std::exchange(dialog.heard, {}); }

  QorPanelsResourceDir mResources;
  QorReportTestDialog dialog;
  QorUiCellInt* widthColumn = nullptr;
};

using Heard = std::vector<std::string>;

// ---- what the parent hears

struct SequenceCase {
  const char* name;
  std::vector<KyWinAction> actions;
  Heard heard;
};
const SequenceCase kSequenceCases[] = {
    // The keyboard moves the focus: the current row moved, told once.
    {"downMovesTheCurrentRow", {{"key", "Down"}}, {"code 2"}},
    {"rightMovesTheCurrentColumn", {{"key", "Right"}}, {"code 2"}},
    {"rightAtTheLastColumnTellsNothing", {{"key", "Right"}, {"key", "Right"}}, {"code 2"}},
    {"leftAtTheFirstColumnTellsNothing", {{"key", "Left"}}, {}},
    // A name typed over and confirmed: the change message, then the change.
    {"aRenameIsOneChange", {{"key", "N"}, {"type", "ave"}, {"key", "Enter"}}, {"change", "code 1"}},
    {"aCancelledRenameTellsNothing", {{"key", "N"}, {"key", "Escape"}}, {}},
    // A name typed on the insertion row inserts a row, then the new row is current.
    {"aNameOnTheInsertionRowInserts",
     {{"key", "End"}, {"key", "W"}, {"type", "est"}, {"key", "Enter"}},
     {"code 2", "code 3", "change", "code 1", "code 2"}},
    {"deleteTellsTheDeletionThenTheChange", {{"key", "Delete"}}, {"code 4", "change", "code 1"}},
    {"undoWithNothingToUndoTellsNothing", {{"key", "Ctrl+Z"}}, {}},
    // Nothing selected but the insertion row: no deletion told, the step still is.
    {"deleteOnTheInsertionRowTellsOnlyTheChange",
     {{"key", "End"}, {"key", "Delete"}},
     {"code 2", "change", "code 1"}},
    // Undo and redo each put another table in place: each is a change.
    {"undoAndRedoEachTellTheChange",
     {{"key", "N"}, {"type", "ave"}, {"key", "Enter"}, {"key", "Ctrl+Z"}, {"key", "Ctrl+Y"}},
     {"change", "code 1", "change", "code 1", "change", "code 1"}},
};

class QorUiReportListSequences : public QorUiReportListTest,
                                 public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(QorUiReportListSequences, TheParentHearsInThisOrder)
{
  act({"key", "Home"});
  heard();
  for (const KyWinAction& action : GetParam().actions)
    act(action);
  EXPECT_EQ(heard(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Actions, QorUiReportListSequences, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiReportListTest, AClickOnAnotherRowsValueTellsTheMoveOnceAfterTheEdit)
{
  act({"key", "Home"});
  heard();
  queueEditor("55");
  click(2, 1);
  EXPECT_EQ(heard(), (Heard{"change", "code 1", "code 2"}));
  EXPECT_EQ(width(2), 55);
  EXPECT_EQ(table().currentRow(), 2);
  EXPECT_EQ(list().currentColumn(), 1);
}

TEST_F(QorUiReportListTest, ARenameAndItsUndo)
{
  act({"key", "Home"});
  act({"key", "Down"});
  act({"key", "N"});
  act({"type", "orth"});
  act({"key", "Enter"});
  // The keys type small letters.
  EXPECT_EQ(table().rowLabel(1), "north");
  EXPECT_EQ(list().GetItemText(1, 0).str(), "north");
  act({"key", "Ctrl+Z"});
  EXPECT_EQ(table().rowLabel(1), "Wall 2");
  act({"key", "Ctrl+Y"});
  EXPECT_EQ(table().rowLabel(1), "north");
}

// ---- one edit for all selected rows

TEST_F(QorUiReportListTest, AnEditOfThreeSelectedRowsChangesAllAndOneUndoRestoresThem)
{
  selectFirstRows(2);
  EXPECT_EQ(list().GetSelectedCount(), 3u);
  queueEditor("7");
  click(1, 1);
  EXPECT_EQ(width(0), 7);
  EXPECT_EQ(width(1), 7);
  EXPECT_EQ(width(2), 7);
  EXPECT_EQ(width(3), 40) << "not selected";
  EXPECT_EQ(list().GetSelectedCount(), 3u) << "the selection stays";
  act({"key", "Ctrl+Z"});
  EXPECT_EQ(width(0), 10);
  EXPECT_EQ(width(1), 20);
  EXPECT_EQ(width(2), 30);
  act({"key", "Ctrl+Y"});
  EXPECT_EQ(width(2), 7);
}

TEST_F(QorUiReportListTest, ALockedTargetKeepsItsValue)
{
  table().cellAt(2, 1)->setLocked(true);
  selectFirstRows(2);
  queueEditor("7");
  click(0, 1);
  EXPECT_EQ(width(0), 7);
  EXPECT_EQ(width(1), 7);
  EXPECT_EQ(width(2), 30);
}

TEST_F(QorUiReportListTest, ACancelledEditLeavesNoUndoStep)
{
  selectFirstRows(1);
  queueEditor("99", "Escape");
  click(1, 1);
  EXPECT_EQ(width(1), 20);
  EXPECT_EQ(list().undoCount(), 0);
}

TEST_F(QorUiReportListTest, ALockedColumnIsNotEdited)
{
  table().setColumnLocked(1, true);
  act({"key", "Home"});
  click(1, 1); // no editor opens: nothing is queued for it
  EXPECT_EQ(width(1), 20);
  EXPECT_EQ(table().currentRow(), 1);
  EXPECT_EQ(list().GetSelectedCount(), 1u);
}

TEST_F(QorUiReportListTest, ADisabledColumnIsLockedToo)
{
  // Marked through its column cell: every row's cell of that column.
  table().setCellDisabled(widthColumn, true);
  EXPECT_TRUE(table().isColumnDisabled(1));
  act({"key", "Home"});
  click(1, 1); // no editor opens: nothing is queued for it
  EXPECT_EQ(width(1), 20);
  EXPECT_EQ(list().undoCount(), 0);
  table().setCellDisabled(widthColumn, false);
  queueEditor("21");
  click(1, 1);
  EXPECT_EQ(width(1), 21);
}

// ---- the history

TEST_F(QorUiReportListTest, FocusFromOutsideClearsTheHistory)
{
  act({"key", "Home"});
  queueEditor("12");
  click(0, 1);
  EXPECT_EQ(list().undoCount(), 1);
  act({"key", "Ctrl+Z"});
  EXPECT_EQ(list().redoCount(), 1);
  // The focus goes to another control and comes back: redo has nothing to do.
  act({"click", std::to_string(kOther)});
  list().SetFocus();
  EXPECT_EQ(list().redoCount(), 0);
  act({"key", "Ctrl+Y"});
  EXPECT_EQ(width(0), 10);
}

TEST_F(QorUiReportListTest, EachStackIsClearedOnItsOwn)
{
  act({"key", "Home"});
  queueEditor("11");
  click(0, 1);
  queueEditor("12");
  click(0, 1);
  act({"key", "Ctrl+Z"});
  list().clearRedo();
  EXPECT_EQ(list().undoCount(), 1);
  EXPECT_EQ(list().redoCount(), 0);
  list().clearUndo();
  EXPECT_EQ(list().undoCount(), 0);
  act({"key", "Ctrl+Z"});
  EXPECT_EQ(width(0), 11);
}

TEST_F(QorUiReportListTest, ANewRecordKeepsTheRedoStack)
{
  // Kept as the system has it: redo then brings back an older table, and undo recovers it.
  act({"key", "Home"});
  queueEditor("11");
  click(0, 1);
  act({"key", "Ctrl+Z"});
  queueEditor("13");
  click(0, 1);
  EXPECT_EQ(list().redoCount(), 1);
  act({"key", "Ctrl+Y"});
  EXPECT_EQ(width(0), 11);
  act({"key", "Ctrl+Z"});
  EXPECT_EQ(width(0), 13);
}

// ---- the clipboard

TEST_F(QorUiReportListTest, ARowCopiedAndPastedOntoTwoGivesEqualValues)
{
  act({"key", "Home"});
  act({"key", "Ctrl+C"});
  act({"key", "Down"});
  act({"key", "Shift+Down"});
  act({"key", "Ctrl+V"});
  EXPECT_EQ(width(1), 10);
  EXPECT_EQ(width(2), 10);
  EXPECT_EQ(width(3), 40);
  // The names are the rows' own.
  EXPECT_EQ(table().rowLabel(1), "Wall 2");
  EXPECT_EQ(list().undoCount(), 1);
  act({"key", "Ctrl+Z"});
  EXPECT_EQ(width(1), 20);
  EXPECT_EQ(width(2), 30);
}

TEST_F(QorUiReportListTest, ADamagedBlockChangesNothingButIsOneStep)
{
  // A block whose length word claims more than it holds.
  ASSERT_TRUE(OpenClipboard(list().m_hWnd));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  const BYTE damaged[8] = {200, 0, 0, 0, 1, 2, 3, 4};
  std::copy(std::begin(damaged), std::end(damaged), bytes);
  GlobalUnlock(block);
  SetClipboardData(QorUiArchiveClipboard::format(), block);
  CloseClipboard();
  selectFirstRows(1);
  KyWinScript().answer("ok"); // the one warning, for both rows
  testing::internal::CaptureStdout();
  act({"key", "Ctrl+V"});
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("damaged"), std::string::npos) << said;
  EXPECT_EQ(width(0), 10);
  EXPECT_EQ(width(1), 20);
  EXPECT_EQ(list().undoCount(), 1);
  EXPECT_TRUE(OpenClipboard(list().m_hWnd)) << "the paste closed the clipboard again";
  CloseClipboard();
}

TEST_F(QorUiReportListTest, PastingWithoutARowOfTheFormatChangesNoCell)
{
  ASSERT_TRUE(OpenClipboard(list().m_hWnd));
  EmptyClipboard();
  CloseClipboard();
  selectFirstRows(1);
  act({"key", "Ctrl+V"});
  EXPECT_EQ(width(0), 10);
  EXPECT_EQ(list().undoCount(), 1);
}

TEST_F(QorUiReportListTest, ARowOfAnotherLayoutIsNotPasted)
{
  QorUiCellTable other;
  auto depth = std::make_unique<QorUiCellInt>();
  depth->setTitle("Depth");
  depth->setValue(77);
  other.addColumn(std::move(depth));
  other.insertRow(0, "Elsewhere");
  ASSERT_TRUE(OpenClipboard(list().m_hWnd));
  EmptyClipboard();
  {
    QorUiArchiveClipboard archive;
    archive.beginBinary();
    other.archiveRow(0, archive);
    archive.close();
  }
  CloseClipboard();
  act({"key", "Home"});
  act({"key", "Ctrl+V"});
  EXPECT_EQ(width(0), 10);
  EXPECT_EQ(table().rowLabel(0), "Wall 1");
}

TEST_F(QorUiReportListTest, ABusyClipboardIsSaidAndChangesNothing)
{
  act({"key", "Home"});
  act({"key", "Ctrl+C"});
  act({"key", "Shift+Down"});
  // Another window holds the clipboard open.
  ASSERT_TRUE(OpenClipboard(dialog.GetDlgItem(kOther)->m_hWnd));
  KyWinScript().answer("ok").answer("ok");
  testing::internal::CaptureStdout();
  act({"key", "Ctrl+V"});
  act({"key", "Ctrl+C"});
  const std::string said = testing::internal::GetCapturedStdout();
  CloseClipboard();
  EXPECT_NE(said.find("can't be opened"), std::string::npos) << said;
  EXPECT_NE(said.find("can't be opened", said.find("can't be opened") + 1), std::string::npos)
      << "once for the paste, once for the copy: " << said;
  EXPECT_EQ(list().undoCount(), 0) << "no paste was recorded";
  // The copy before still holds the first row: nothing was emptied.
  act({"key", "Ctrl+V"});
  EXPECT_EQ(width(1), 10);
}

// ---- rows

TEST_F(QorUiReportListTest, AnEmptyNameOnTheInsertionRowInsertsARowEscapeDoesNot)
{
  act({"key", "End"});
  EXPECT_EQ(list().GetItemCount(), 5);
  act({"key", "Space"});
  act({"key", "Escape"});
  EXPECT_EQ(table().rowCount(), 4);
  act({"key", "Space"});
  act({"key", "Enter"});
  EXPECT_EQ(table().rowCount(), 5);
  EXPECT_EQ(table().rowLabel(4), "");
  EXPECT_EQ(list().GetItemCount(), 6);
}

TEST_F(QorUiReportListTest, DeleteRemovesTheSelectedRowsAndUndoBringsThemBack)
{
  selectFirstRows(1);
  act({"key", "Delete"});
  EXPECT_EQ(table().rowCount(), 2);
  EXPECT_EQ(table().rowLabel(0), "Wall 3");
  EXPECT_EQ(list().GetItemCount(), 3);
  act({"key", "Ctrl+Z"});
  EXPECT_EQ(table().rowCount(), 4);
  EXPECT_EQ(table().rowLabel(1), "Wall 2");
  EXPECT_EQ(list().GetItemCount(), 5);
}

TEST_F(QorUiReportListTest, ActionsNotAllowedAreIgnored)
{
  list().setAllowInsert(false);
  list().setAllowDelete(false);
  list().setAllowDetail(false);
  list().refresh();
  EXPECT_EQ(list().GetItemCount(), 4) << "no insertion row";
  act({"key", "Home"});
  heard();
  act({"key", "Delete"});
  act({"key", "Ctrl+B"});
  list().insertItem("More");
  EXPECT_EQ(table().rowCount(), 4);
  EXPECT_FALSE(list().inDetail());
  EXPECT_EQ(heard(), (Heard{}));
}

// ---- the detail view

TEST_F(QorUiReportListTest, TheDetailViewShowsOneRowAndMovesWithLeftAndRight)
{
  act({"key", "Home"});
  act({"key", "Ctrl+B"});
  ASSERT_TRUE(list().inDetail());
  EXPECT_EQ(list().GetItemCount(), 1) << "one field: Width";
  EXPECT_EQ(list().GetItemText(0, 0).str(), "Width");
  EXPECT_EQ(list().columnCount(), 2);
  heard();
  act({"key", "Left"});
  EXPECT_EQ(heard(), (Heard{})) << "the first row has none before it";
  act({"key", "Right"});
  EXPECT_EQ(table().currentRow(), 1);
  EXPECT_EQ(heard(), (Heard{"code 2"}));
  // Delete, copy and names do nothing here; a value still edits.
  act({"key", "Delete"});
  EXPECT_EQ(table().rowCount(), 4);
  queueEditor("66");
  act({"key", "Space"});
  EXPECT_EQ(width(1), 66);
  act({"key", "Ctrl+B"});
  EXPECT_FALSE(list().inDetail());
  EXPECT_EQ(list().GetItemCount(), 5);
}

// ---- drawing

/// Row `row` as the list has its parent draw it into `bounds` of a canvas.
std::vector<COLORREF> drawnRowIn(QorReportTestDialog& dialog, int row, UINT state,
                                 CellCanvas& canvas, const RECT& bounds)
{
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = kList;
  item.itemID = static_cast<UINT>(row);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state;
  item.hwndItem = dialog.list.m_hWnd;
  item.hDC = canvas.dc;
  item.rcItem = bounds;
  dialog.SendMessage(WM_DRAWITEM, kList, reinterpret_cast<LPARAM>(&item));
  return canvas.pixels();
}

/// Row `row` onto a canvas of its own.
std::vector<COLORREF> drawnRow(QorReportTestDialog& dialog, int row, UINT state)
{
  CellCanvas canvas(160, 20);
  return drawnRowIn(dialog, row, state, canvas, {0, 0, 160, 20});
}

/// Row `row` where the list shows it, onto a canvas as large as the list.
std::vector<COLORREF> drawnInPlace(QorReportTestDialog& dialog, int row, UINT state)
{
  RECT client, bounds;
  dialog.list.GetClientRect(&client);
  dialog.list.GetItemRect(row, &bounds, LVIR_BOUNDS);
  CellCanvas canvas(client.right, client.bottom);
  return drawnRowIn(dialog, row, state, canvas, bounds);
}

TEST_F(QorUiReportListTest, OnlyTheNameOfASelectedRowIsHighlighted)
{
  const auto at = [](const std::vector<COLORREF>& pixels, int x) {
    return pixels[static_cast<std::size_t>(x)]; // the top line, above any text
  };
  const std::vector<COLORREF> selected = drawnRow(dialog, 0, ODS_SELECTED);
  const std::vector<COLORREF> plain = drawnRow(dialog, 1, 0);
  EXPECT_NE(at(selected, 40), at(selected, 120)) << "the name against the value";
  EXPECT_EQ(at(selected, 120), at(plain, 120));
  EXPECT_EQ(at(plain, 40), at(plain, 120));
  // The value cell draws its number: some pixel of the second column differs from its background.
  bool drawn = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 82; x < 159; ++x)
      drawn = drawn || plain[static_cast<std::size_t>(y * 160 + x)] != at(plain, 120);
  EXPECT_TRUE(drawn);
}

TEST_F(QorUiReportListTest, TheFocusRectangleShowsOnlyWhileTheListItselfHasTheFocus)
{
  act({"key", "Home"});
  act({"key", "Right"}); // the frame goes round the width
  const UINT focusedItem = ODS_SELECTED | ODS_FOCUS;
  EXPECT_NE(drawnInPlace(dialog, 0, focusedItem), drawnInPlace(dialog, 0, ODS_SELECTED))
      << "framed while the list has the focus";
  act({"click", std::to_string(kOther)});
  EXPECT_EQ(drawnInPlace(dialog, 0, focusedItem), drawnInPlace(dialog, 0, ODS_SELECTED))
      << "no frame once the focus is elsewhere";
}

// ---- columns

TEST_F(QorUiReportListTest, AnEmptyTableWithInsertionShowsOneRow)
{
  QorUiCellTable empty;
  list().setTable(&empty);
  list().refresh();
  EXPECT_EQ(list().GetItemCount(), 1);
  list().setTable(&table());
}

TEST_F(QorUiReportListTest, AFractionHoldsUntilTheWidthIsSavedInPixels)
{
  RECT client;
  list().GetClientRect(&client);
  list().addColumn(2, nullptr, "Half", 0.5);
  EXPECT_EQ(list().GetColumnWidth(2), client.right / 2);
  // The user widens it; applying the columns again keeps what the user gave.
  list().SetColumnWidth(2, 33);
  list().refresh();
  EXPECT_EQ(list().GetColumnWidth(2), 33);
  // Focus leaves: the widths go into pixels.
  act({"click", std::to_string(kOther)});
  list().deleteColumn(2);
  list().addColumn(2, nullptr, "Half", 0.5);
  EXPECT_EQ(list().GetColumnWidth(2), client.right / 2) << "a new label is a new fraction";
}

TEST_F(QorUiReportListTest, WidthsGoIntoTheRegistryUnderUniqueNames)
{
  list().addColumn(2, "Width", widthColumn, 45);
  list().SetColumnWidth(1, 61);
  act({"click", std::to_string(kOther)}); // widths taken in pixels
  dialog.DestroyWindow();
  QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(),
                       "ListCtrlColumns Report " + std::to_string(kList));
  EXPECT_EQ(regDefs.getInt("Name", -1), 80);
  EXPECT_EQ(regDefs.getInt("Width", -1), 61);
  EXPECT_EQ(regDefs.getInt("Width+", -1), 45);
}

TEST_F(QorUiReportListTest, AColumnWithoutATitleTakesItsCellsAndAWidePixelCount)
{
  list().addColumn(2, widthColumn, nullptr, 50.0);
  LVCOLUMN column;
  char text[64] = {};
  column.mask = LVCF_TEXT;
  column.pszText = text;
  column.cchTextMax = sizeof text;
  ASSERT_TRUE(list().SendMessage(LVM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&column)));
  EXPECT_STREQ(text, "Width");
  EXPECT_EQ(list().GetColumnWidth(2), 50);
  EXPECT_EQ(list().columnCount(), 3);
  list().deleteColumn(7); // nothing there
  EXPECT_EQ(list().columnCount(), 3);
  list().deleteColumn(2);
  EXPECT_EQ(list().columnCount(), 2);
  EXPECT_EQ(list().GetColumnWidth(2), 0) << "the list column went too";
}

TEST_F(QorUiReportListTest, TheDetailViewIsHeadedByTheRowsName)
{
  list().showDetail(2, 0.5, 0.5, "Field", "Value");
  LVCOLUMN column;
  char text[64] = {};
  column.mask = LVCF_TEXT;
  column.pszText = text;
  column.cchTextMax = sizeof text;
  ASSERT_TRUE(list().SendMessage(LVM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&column)));
  EXPECT_STREQ(text, "Name") << "the normal first column's title";
  ASSERT_TRUE(list().SendMessage(LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&column)));
  EXPECT_STREQ(text, "Wall 3");
  EXPECT_FALSE(list().canEditLabel());
  list().leaveDetail();
  EXPECT_EQ(list().GetColumnWidth(1), 80) << "the normal widths come back";
  EXPECT_TRUE(list().canEditLabel());
}

TEST_F(QorUiReportListTest, SelectCurrentCellSelectsOnlyTheTablesCurrentRow)
{
  selectFirstRows(2);
  table().setCurrentRow(1);
  list().selectCurrentCell();
  EXPECT_EQ(list().GetSelectedCount(), 1u);
  EXPECT_TRUE(list().GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED));
}

TEST_F(QorUiReportListTest, ALockedNameIsNotEdited)
{
  table().setColumnLocked(0, true);
  act({"key", "Home"});
  act({"key", "N"});
  EXPECT_EQ(list().SendMessage(LVM_GETEDITCONTROL), 0);
  EXPECT_EQ(table().rowLabel(0), "Wall 1");
  // On the insertion row a locked name still adds a row, without a name.
  act({"key", "End"});
  act({"key", "Space"});
  EXPECT_EQ(table().rowCount(), 5);
}

TEST_F(QorUiReportListTest, ALetterTypedOnAValueStartsNoNameEdit)
{
  act({"key", "Home"});
  act({"key", "Right"});
  act({"key", "N"});
  EXPECT_EQ(list().SendMessage(LVM_GETEDITCONTROL), 0);
  act({"key", "Enter"});
  EXPECT_EQ(table().rowLabel(0), "Wall 1");
  EXPECT_EQ(list().undoCount(), 0);
}

TEST_F(QorUiReportListTest, TheOperationsCalledByTheListsOwnerActAsTheirKeys)
{
  act({"key", "Home"});
  // A row neither selected nor focused: it alone is edited, as one step.
  queueEditor("55");
  list().editCell(2, 1);
  EXPECT_EQ(width(2), 55);
  EXPECT_EQ(width(0), 10);
  EXPECT_EQ(list().GetSelectedCount(), 1u);
  EXPECT_TRUE(list().GetItemState(2, LVIS_SELECTED));
  EXPECT_EQ(list().undoCount(), 1);
  list().copy();
  act({"key", "Shift+Down"});
  list().paste();
  EXPECT_EQ(width(3), 55);
  list().undo();
  EXPECT_EQ(width(3), 40);
  list().redo();
  EXPECT_EQ(width(3), 55);
}

TEST_F(QorUiReportListTest, ALetterOnTheInsertionRowWithLockedNamesAddsARow)
{
  table().setColumnLocked(0, true);
  act({"key", "End"});
  act({"key", "W"});
  EXPECT_EQ(list().SendMessage(LVM_GETEDITCONTROL), 0);
  EXPECT_EQ(table().rowCount(), 5);
  EXPECT_EQ(table().rowLabel(4), "");
}

TEST_F(QorUiReportListTest, ADetailEditCancelledOrOnALockedFieldLeavesNoStep)
{
  act({"key", "Home"});
  act({"key", "Ctrl+B"});
  ASSERT_TRUE(list().inDetail());
  queueEditor("66", "Escape");
  act({"key", "Space"});
  EXPECT_EQ(width(0), 10);
  EXPECT_EQ(list().undoCount(), 0);
  table().cellAt(0, 1)->setLocked(true);
  act({"key", "Space"}); // no editor opens: nothing is queued for it
  EXPECT_EQ(width(0), 10);
  EXPECT_EQ(list().undoCount(), 0);
}

TEST_F(QorUiReportListTest, WidthsGoUnderTheSubKeyWhenOneIsSet)
{
  list().setRegistrySection(nullptr, nullptr, "Walls");
  list().SetColumnWidth(1, 64);
  act({"click", std::to_string(kOther)});
  dialog.DestroyWindow();
  QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(),
                       "Walls\\ListCtrlColumns Report " + std::to_string(kList));
  EXPECT_EQ(regDefs.getInt("Width", -1), 64);
}

TEST_F(QorUiReportListTest, WithoutAChangeMessageOnlyTheChangeIsTold)
{
  list().setChangeMessage(0);
  act({"key", "Home"});
  heard();
  act({"key", "Delete"});
  EXPECT_EQ(heard(), (Heard{"code 4", "code 1"}));
}

// ---- the columns again, and sideways

/// The title and sub-item of a list column.
std::pair<std::string, int> shownColumn(QorUiCtrlReportListForCell& list, int index)
{
  char text[64] = {};
  LVCOLUMN column;
  column.mask = LVCF_TEXT | LVCF_SUBITEM;
  column.pszText = text;
  column.cchTextMax = sizeof text;
  if (!list.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&column)))
    return {"none", -1};
  return {text, column.iSubItem};
}

struct KeptColumnCase {
  const char* name;
  const char* title;
  bool ofTheWidth; // the new column shows the width cell (else the row's name)
};
const KeptColumnCase kKeptColumnCases[] = {
    {"sameTitleOtherCell", "Width", false},
    {"sameCellOtherTitle", "Depth", true},
};
class QorUiReportListKeptColumn : public QorUiReportListTest,
                                  public ::testing::WithParamInterface<KeptColumnCase> {};

TEST_P(QorUiReportListKeptColumn, OnlyAColumnMatchingInTitleAndCellKeepsItsWidth)
{
  const KeptColumnCase& c = GetParam();
  const int widthSubItem = shownColumn(list(), 1).second;
  // A new column before "Width": the list column now at its place matches it only in part.
  list().addColumn(1, c.title, c.ofTheWidth ? widthColumn : nullptr, 30);
  EXPECT_EQ(list().GetColumnWidth(1), 30);
  EXPECT_EQ(shownColumn(list(), 1),
            std::make_pair(std::string(c.title), c.ofTheWidth ? widthSubItem : 0));
  EXPECT_EQ(shownColumn(list(), 2), std::make_pair(std::string("Width"), widthSubItem));
  EXPECT_EQ(list().GetColumnWidth(2), 80);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiReportListKeptColumn, ::testing::ValuesIn(kKeptColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiReportListTest, ColumnsOfOneTitleEachKeepTheirOwnWidthForTheNextList)
{
  list().addColumn(2, "Width", widthColumn, 45);
  list().addColumn(3, "Width", widthColumn, 33);
  list().SetColumnWidth(1, 61);
  act({"click", std::to_string(kOther)}); // widths taken in pixels
  dialog.DestroyWindow();
  QorRegDefsUi regDefs(mDocument->database(), qorPanelsApp(),
                       "ListCtrlColumns Report " + std::to_string(kList));
  EXPECT_EQ(regDefs.getInt("Width", -1), 61);
  EXPECT_EQ(regDefs.getInt("Width+", -1), 45);
  EXPECT_EQ(regDefs.getInt("Width++", -1), 33);
  // The same list opened again takes each width back.
  QorReportTestDialog again;
  ASSERT_TRUE(again.Create(kTemplate, nullptr));
  for (int i = 0; i < 4; ++i)
    again.list.addColumn(i, i == 0 ? "Name" : "Width", i == 0 ? nullptr : widthColumn, 10);
  EXPECT_EQ(again.list.GetColumnWidth(0), 80);
  EXPECT_EQ(again.list.GetColumnWidth(1), 61);
  EXPECT_EQ(again.list.GetColumnWidth(2), 45);
  EXPECT_EQ(again.list.GetColumnWidth(3), 33);
  again.DestroyWindow();
}

TEST_F(QorUiReportListTest, TheCurrentCellIsScrolledWholeIntoView)
{
  for (int i = 2; i < 6; ++i)
    list().addColumn(i, "Width", widthColumn, 150);
  RECT client;
  list().GetClientRect(&client);
  ASSERT_GT(80 + 80 + 4 * 150, client.right) << "the columns reach past the list";
  act({"key", "Home"});
  for (int column = 1; column < 6; ++column) {
    SCOPED_TRACE(column);
    act({"key", "Right"});
    ASSERT_EQ(list().currentColumn(), column);
    const RECT cell = list().cellRect(0, column);
    EXPECT_GE(cell.left, 0);
    EXPECT_LE(cell.right, client.right);
  }
  EXPECT_EQ(list().cellRect(0, 5).right, client.right) << "no further than needed";
  // Back to the name: the rows come back to their left edge.
  for (int column = 4; column >= 0; --column)
    act({"key", "Left"});
  ASSERT_EQ(list().currentColumn(), 0);
  EXPECT_EQ(list().cellRect(0, 0).left, 0);
  // A click lands where the scrolled list shows the cell.
  act({"key", "End"});
  list().setCurrentCell(0, 5);
  heard();
  queueEditor("77");
  click(1, 4);
  EXPECT_EQ(width(1), 77);
  EXPECT_EQ(list().currentColumn(), 4);
}

} // namespace
