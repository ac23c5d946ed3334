// QorGroupedListEditTest.cpp - editing the grouped list's cells in place as
// the user does it: a second click or Enter opens the editor, Enter applies
// and Esc drops the text, the parent may refuse the text or a row, and an
// edit with several rows selected goes to all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyComVariant.h"
#include "KyWinClipboard.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"

namespace {
/// A parent that records the notifications and answers as it is told.
class EditingParent : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message != WM_NOTIFY)
      return CWnd::WindowProc(message, wParam, lParam);
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    const UINT code = record->hdr.code;
    if (code == GLN_DRAWCELL || code == GLN_MEASURECELL)
      return 0;
    steps.push_back({code, record->row});
    if (code == GLN_ENDEDIT)
      kyUtf8FromUtf16(kyBstrView(reinterpret_cast<const CLgcData*>(record->extra)->value.bstrVal),
                      endText);
    if (code == GLN_ROWCLICK)
      return keepSelection;
    if (code == GLN_BEGINEDIT && supplyEditor) {
      supplied =
          ::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 16, record->hdr.hwndFrom,
                           reinterpret_cast<HMENU>(300), nullptr, nullptr);
      return reinterpret_cast<LRESULT>(supplied);
    }
    if (code == GLN_VALIDATE)
      return refuseText;
    if (code == GLN_BEFORECHANGE)
      return record->row == refusedRow;
    return 0;
  }
  struct Step {
    UINT code;
    int row;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> steps;
  std::string endText;
  bool keepSelection = false;
  bool supplyEditor = false;
  HWND supplied = nullptr;
  bool refuseText = false;
  int refusedRow = -1;
};

using Steps = std::vector<EditingParent::Step>;
const std::string kEditor = "256";

class GroupedListEdit : public ::testing::Test {
protected:
  void SetUp() override
  {
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, "QorGroupedListEditParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorGroupedListEditParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorGroupedListEditParent", "Edits", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE | GLS_MULTISELECT | GLS_CLICKEDIT,
                            RECT{0, 0, 380, 280}, &parent, 77));
    column = list.addColumn("Width", 120, nullptr, VT_BSTR);
    for (const char* title : {"a", "b", "c", "d"})
      list.setItemText(column, list.insertRow(title, -1), "10");
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    kyWinSetKeyDown(VK_CONTROL, false);
    list.DestroyWindow();
    parent.DestroyWindow();
  }
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
  }
  void clickCell(int row)
  {
    RECT cell;
    list.getCellRect(column, row, cell);
    act({"mouse", "77", std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2)});
  }
  /// The user's actions once the editor is open.
  void queue(const std::vector<KyWinAction>& actions)
  {
    for (const KyWinAction& action : actions)
      KyWinDriver::instance().queue(action);
  }
  std::vector<std::string> texts() const
  {
    std::vector<std::string> out;
    for (int row = 0; row < list.getRowCount(); ++row) {
      std::string text;
      list.getItemText(column, row, text);
      out.push_back(text);
    }
    return out;
  }
  EditingParent parent;
  CGroupedListCtrl list;
  CListGroup* column = nullptr;
};

// A second click on the current row's cell: the click as usual, then the
// posted edit asks, opens, checks, closes and changes the row.
const EditingParent::Step kEnterApplies[] = {
    {GLN_ROWCLICK, 1}, {GLN_CURROW, 1},       {GLN_LBUTTONUP, 1},
    {GLN_CANEDIT, 1},  {GLN_BEGINEDIT, 1},    {GLN_VALIDATE, 1},
    {GLN_ENDEDIT, 1},  {GLN_BEFORECHANGE, 1}, {GLN_VALUECHANGED, 1}};
// Esc ends the edit with the start text: nothing changes.
const EditingParent::Step kEscapeDrops[] = {
    {GLN_ROWCLICK, 1},  {GLN_CURROW, 1},   {GLN_LBUTTONUP, 1}, {GLN_CANEDIT, 1},
    {GLN_BEGINEDIT, 1}, {GLN_VALIDATE, 1}, {GLN_ENDEDIT, 1}};

TEST_F(GroupedListEdit, ASecondClickEditsAndEnterAppliesTheText)
{
  clickCell(1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "10", "10", "10"}))
      << "a first click only selects";
  parent.steps.clear();
  queue({{"set", kEditor, "25"}, {"key", "Enter"}});
  clickCell(1);
  EXPECT_EQ(parent.steps, Steps(std::begin(kEnterApplies), std::end(kEnterApplies)));
  EXPECT_EQ(parent.endText, "25");
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "25", "10", "10"}));
  EXPECT_FALSE(::IsWindow(::GetDlgItem(list.m_hWnd, 256))) << "the editor is gone";
  EXPECT_EQ(::GetFocus(), list.m_hWnd);
}

TEST_F(GroupedListEdit, EscapeEndsTheEditWithoutChange)
{
  clickCell(1);
  parent.steps.clear();
  queue({{"set", kEditor, "25"}, {"key", "Escape"}});
  clickCell(1);
  EXPECT_EQ(parent.steps, Steps(std::begin(kEscapeDrops), std::end(kEscapeDrops)));
  EXPECT_EQ(parent.endText, "10");
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "10", "10", "10"}));
}

TEST_F(GroupedListEdit, ARefusedTextChangesNoRowButTheEditStillEnds)
{
  parent.refuseText = true;
  clickCell(2);
  queue({{"set", kEditor, "25"}, {"key", "Enter"}});
  clickCell(2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "10", "10", "10"}));
  EXPECT_EQ(parent.steps.back(), (EditingParent::Step{GLN_ENDEDIT, 2}));
}

TEST_F(GroupedListEdit, WithThreeRowsSelectedTheTextGoesToEachRowThatIsNotRefused)
{
  parent.keepSelection = true; // as an object list keeps a selection for its edits
  list.setCurSel(0);
  kyWinSetKeyDown(VK_CONTROL, true);
  list.setCurSel(1);
  list.setCurSel(3);
  kyWinSetKeyDown(VK_CONTROL, false);
  parent.refusedRow = 1;
  parent.steps.clear();
  queue({{"set", kEditor, "25"}, {"key", "Enter"}});
  clickCell(3);
  EXPECT_EQ(texts(), (std::vector<std::string>{"25", "10", "10", "25"}));
  const Steps tail(parent.steps.end() - 5, parent.steps.end());
  EXPECT_EQ(tail, (Steps{{GLN_BEFORECHANGE, 0},
                         {GLN_VALUECHANGED, 0},
                         {GLN_BEFORECHANGE, 1},
                         {GLN_BEFORECHANGE, 3},
                         {GLN_VALUECHANGED, 3}}));
}

TEST_F(GroupedListEdit, EnterOnTheCurrentCellOpensTheEditorUnlessTheParentRefuses)
{
  clickCell(2);
  queue({{"set", kEditor, "7"}, {"key", "Enter"}});
  act({"key", "Enter"});
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "10", "7", "10"}));
  list.ModifyStyle(0, GLS_READONLY);
  act({"key", "F2"});
  EXPECT_EQ(parent.steps.back().code, static_cast<UINT>(GLN_CANEDIT)) << "asked, but no editor";
}

TEST_F(GroupedListEdit, AParentsEditorGivesAFreshCellAndIsLeftToItsOwner)
{
  parent.supplyEditor = true;
  clickCell(1);
  list.setItemFlags(column, 1, 0, CLgcData::kGrayText);
  queue({{"set", "300", "33"}, {"key", "Enter"}});
  clickCell(1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "33", "10", "10"}));
  CLgcData cell;
  list.getItemValue(column, 1, cell);
  EXPECT_EQ(cell.flags, 0u) << "the whole record is replaced";
  EXPECT_TRUE(::IsWindow(parent.supplied)) << "not destroyed by the list";
}

TEST_F(GroupedListEdit, APressElsewhereEndsTheEditOnceAndThenGoesItsWay)
{
  clickCell(1);
  RECT other;
  list.getCellRect(column, 3, other);
  queue({{"mouse", "77", std::to_string(other.left + 3) + "," + std::to_string(other.top + 2)}});
  clickCell(1); // the press passed on must not end the finished edit again, and again
  std::string out, error;
  KyWinDriver::instance().perform({"wait", "1"}, out, error);
  EXPECT_FALSE(::IsWindow(::GetDlgItem(list.m_hWnd, 256)));
}

TEST_F(GroupedListEdit, AReadOnlyCellOpensNoEditor)
{
  clickCell(1);
  list.setItemFlags(column, 1, 0, CLgcData::kReadOnly);
  parent.steps.clear();
  clickCell(1);
  for (const EditingParent::Step& step : parent.steps)
    EXPECT_NE(step.code, static_cast<UINT>(GLN_CANEDIT));
}

} // namespace

namespace {
std::string clipboardText()
{
  std::string text;
  if (!::OpenClipboard(nullptr))
    return text;
  if (HANDLE block = ::GetClipboardData(CF_TEXT))
    text = static_cast<const char*>(::GlobalLock(static_cast<HGLOBAL>(block)));
  ::CloseClipboard();
  return text;
}

TEST_F(GroupedListEdit, SelectedRowsCopyAsTabSeparatedLinesWithEmptyFieldsKept)
{
  CListGroup* style = list.addColumn("Style", 80, nullptr, VT_BSTR);
  for (int row = 0; row < 4; ++row)
    list.setItemText(column, row, std::to_string(row + 1).c_str());
  list.setItemText(style, 0, "Brick");
  list.setCurSel(0);
  kyWinSetKeyDown(VK_CONTROL, true);
  list.setCurSel(2);
  kyWinSetKeyDown(VK_CONTROL, false);
  ASSERT_TRUE(list.copyRowsToClipboard(true));
  EXPECT_EQ(clipboardText(), "a\t1\tBrick\r\nc\t3\t\r\n");
  ASSERT_TRUE(list.copyRowsToClipboard(false));
  EXPECT_EQ(clipboardText(), "a\t1\tBrick\r\nb\t2\t\r\nc\t3\t\r\nd\t4\t\r\n");
}

TEST_F(GroupedListEdit, TheCopyMenuComesOnARightClickOnlyWithItsStyleAndUnanswered)
{
  list.setCurSel(1);
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::CloseClipboard();
  RECT cell;
  list.getCellRect(column, 1, cell);
  const std::string at = std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2);
  act({"mouse", "77", at, "right"});
  EXPECT_EQ(clipboardText(), "") << "no menu without GLS_EX_COPYMENU";
  list.setExtendedStyle(GLS_EX_COPYMENU);
  KyWinDriver::instance().queue({"menu", "23565"});
  act({"mouse", "77", at, "right"});
  EXPECT_EQ(clipboardText(), "b\t10\r\n");
}
} // namespace
