// QorGroupedListEditTest.cpp - editing the grouped list's cells in place as
// the user does it: a second click or Enter opens the editor, Enter applies
// and Esc drops the text, the parent may refuse the text or a row, and an
// edit with several rows selected goes to all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "KyComVariant.h"
#include "KyWinClipboard.h"
#include "KyWinDriver.h"
#include "KyWinRegistry.h"
#include "KyWinUser.h"
#include "QorGroupedListCtrl.h"

namespace {
constexpr const char* kDropBoxClass = "QorGroupedListDropBox";

/// A box whose Esc first takes its dropped list away, as a combo box does.
LRESULT CALLBACK dropBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_GETDLGCODE)
    return DLGC_WANTCHARS;
  if (message == WM_CHAR && wParam == VK_ESCAPE) {
    if (HWND list = static_cast<HWND>(::GetProp(window, "companion")))
      ::ShowWindow(list, SW_HIDE);
    return 0;
  }
  return ::DefWindowProc(window, message, wParam, lParam);
}

/// An editor with a picker of its own: "p" opens the picker, which takes
/// the focus while the list is asked to keep the edit; "q" only moves the
/// focus away. Everything else is the edit box's.
WNDPROC gEditBoxProc = nullptr;
LRESULT CALLBACK pickerEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CHAR && (wParam == 'p' || wParam == 'q')) {
    HWND list = ::GetParent(window);
    if (wParam == 'p')
      static_cast<CGroupedListCtrl*>(CWnd::FromHandlePermanent(list))->keepEditor();
    ::SetFocus(::GetParent(list));
    return 0;
  }
  return ::CallWindowProc(gEditBoxProc, window, message, wParam, lParam);
}

/// A parent that records the notifications and answers as it is told.
class EditingParent : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_CHAR && wParam == 'r') {
      list->releaseEditor(); // the picker closed
      return 0;
    }
    if (message == WM_NCHITTEST && closeBox)
      return HTCLOSE; // a caption that is all close box
    if (message == WM_NCLBUTTONDOWN && wParam == HTCLOSE)
      ++closeClicks;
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
    if (code == GLN_BEGINEDIT && pressAtStart)
      ::PostMessage(pressAtStart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    if (code == GLN_BEGINEDIT && pickerEditor) {
      const auto editor = reinterpret_cast<HWND>(record->extra);
      gEditBoxProc = reinterpret_cast<WNDPROC>(
          ::SetWindowLongPtr(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pickerEditProc)));
    }
    if (code == GLN_BEGINEDIT && withCompanion) {
      // A box with a list dropped below it, as a combo box drops its list.
      companion = ::CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 20, 80, 60, nullptr,
                                   nullptr, nullptr, nullptr);
      supplied =
          ::CreateWindowEx(0, kDropBoxClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 16,
                           record->hdr.hwndFrom, reinterpret_cast<HMENU>(300), nullptr, nullptr);
      ::SetProp(supplied, "companion", companion);
      const_cast<GLNMHDR*>(record)->extra = reinterpret_cast<LPARAM>(companion);
      return reinterpret_cast<LRESULT>(supplied);
    }
    if (code == GLN_BEGINEDIT && supplyEditor) {
      supplied =
          ::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 16, record->hdr.hwndFrom,
                           reinterpret_cast<HMENU>(300), nullptr, nullptr);
      ::SetFocus(supplied); // a row title's editor is the parent's to focus
      return reinterpret_cast<LRESULT>(supplied);
    }
    if (code == GLN_VALIDATE) {
      if (HWND editor = ::GetDlgItem(record->hdr.hwndFrom, 256))
        ::GetWindowRect(editor, &editorRect);
      return refuseText;
    }
    if (code == GLN_BEGINDRAG)
      return allowDrag;
    if (code == GLN_DRAGOVER || code == GLN_DROP) {
      drags.push_back(*reinterpret_cast<const GLNMDRAG*>(record->extra));
      if (code == GLN_DRAGOVER)
        list->setDropHighlight(record->row, record->column);
    }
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
  bool withCompanion = false;
  HWND supplied = nullptr;
  HWND companion = nullptr;
  bool refuseText = false;
  int refusedRow = -1;
  bool allowDrag = false;
  std::vector<GLNMDRAG> drags;
  CGroupedListCtrl* list = nullptr;
  bool closeBox = false;
  int closeClicks = 0;
  /// A window pressed as soon as the editor opens.
  HWND pressAtStart = nullptr;
  bool pickerEditor = false;
  /// Where our editor lay when its text was checked, on the screen.
  RECT editorRect = {0, 0, 0, 0};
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
    if (!GetClassInfoEx(nullptr, kDropBoxClass, &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = dropBoxProc;
      wc.lpszClassName = kDropBoxClass;
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorGroupedListEditParent", "Edits", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE | GLS_MULTISELECT | GLS_CLICKEDIT,
                            RECT{0, 0, 380, 280}, &parent, 77));
    parent.list = &list;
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
  std::string cellPoint(int row) const
  {
    RECT cell;
    list.getCellRect(column, row, cell);
    return std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2);
  }
  std::string titlePoint(int row) const
  {
    RECT cell;
    list.getCellRect(column, row, cell);
    return std::to_string(list.titleRect().left + 10) + "," + std::to_string(cell.top + 2);
  }
  std::string headingPoint() const
  {
    return std::to_string((column->headerRect.left + column->headerRect.right) / 2) + "," +
           std::to_string((column->headerRect.top + column->headerRect.bottom) / 2);
  }
  void clickCell(int row) { act({"mouse", "77", cellPoint(row)}); }
  /// The steps from the first of that code on.
  Steps from(UINT code) const
  {
    auto it = std::find_if(parent.steps.begin(), parent.steps.end(),
                           [code](const EditingParent::Step& s) { return s.code == code; });
    return Steps(it, parent.steps.end());
  }
  int count(UINT code) const
  {
    return static_cast<int>(std::count_if(parent.steps.begin(), parent.steps.end(),
                                          [code](const auto& s) { return s.code == code; }));
  }
  std::vector<std::string> titles() const
  {
    std::vector<std::string> out;
    for (int row = 0; row < list.getRowCount(); ++row)
      out.push_back(list.getRowText(row));
    return out;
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

// A second click on the current row's cell: the press empties the column
// selection, the release clicks as usual, then the posted edit asks, opens,
// checks, closes and changes the row.
const EditingParent::Step kEnterApplies[] = {
    {GLN_HEADERFOCUS, -1}, {GLN_ROWCLICK, 1},    {GLN_CURROW, 1},   {GLN_LBUTTONUP, 1},
    {GLN_CANEDIT, 1},      {GLN_BEGINEDIT, 1},   {GLN_VALIDATE, 1}, {GLN_ENDEDIT, 1},
    {GLN_BEFORECHANGE, 1}, {GLN_VALUECHANGED, 1}};
// Esc ends the edit with the start text: nothing changes.
const EditingParent::Step kEscapeDrops[] = {
    {GLN_HEADERFOCUS, -1}, {GLN_ROWCLICK, 1},  {GLN_CURROW, 1},   {GLN_LBUTTONUP, 1},
    {GLN_CANEDIT, 1},      {GLN_BEGINEDIT, 1}, {GLN_VALIDATE, 1}, {GLN_ENDEDIT, 1}};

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

// A click on a selected row other than the current one edits too while
// more than one row is selected: two are enough.
TEST_F(GroupedListEdit, AClickOnEitherOfTwoSelectedRowsEditsBoth)
{
  parent.keepSelection = true;
  list.setCurSel(0);
  kyWinSetKeyDown(VK_CONTROL, true);
  list.setCurSel(2);
  kyWinSetKeyDown(VK_CONTROL, false);
  queue({{"set", kEditor, "25"}, {"key", "Enter"}});
  clickCell(0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"25", "10", "25", "10"}));
}

// A right press on a cell keeps the focused heading; with Shift held it
// lets the heading go.
TEST_F(GroupedListEdit, ARightPressKeepsTheFocusedHeadingUnlessShiftIsHeld)
{
  list.ModifyStyle(GLS_CLICKEDIT, 0);
  act({"mouse", "77", headingPoint()});
  ASSERT_EQ(list.getHeaderFocus(), column);
  act({"mouse", "77", cellPoint(2), "right"});
  EXPECT_EQ(list.getHeaderFocus(), column);
  kyWinSetKeyDown(VK_SHIFT, true);
  act({"mouse", "77", cellPoint(2), "right"});
  kyWinSetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(list.getHeaderFocus(), nullptr);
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

TEST_F(GroupedListEdit, AParentsEditorGivesAFreshCellAndItsWindowEndsWithTheEdit)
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
  EXPECT_FALSE(::IsWindow(parent.supplied)) << "no editor stays over the list";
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

TEST_F(GroupedListEdit, ATextTypedBeforeAPressOnAnotherCellGoesToTheEditedRow)
{
  clickCell(1);
  queue({{"set", kEditor, "25"}, {"mouse", "77", cellPoint(3)}});
  clickCell(1);
  act({"wait", "1"});
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "25", "10", "10"}));
}

// A double click on a row title: the press and release select the row, the
// double click asks and opens the editor, the button comes up while it is
// open, and the typed title goes to the row.
const EditingParent::Step kRowTitleEdit[] = {
    {GLN_DBLCLICK, 2}, {GLN_CANEDIT, 2},      {GLN_BEGINEDIT, 2},   {GLN_LBUTTONUP, 2},
    {GLN_ENDEDIT, 2},  {GLN_BEFORECHANGE, 2}, {GLN_VALUECHANGED, 2}};

TEST_F(GroupedListEdit, ARowTitleEditsInPlaceWhereTheStyleAllowsIt)
{
  queue({{"set", kEditor, "Beam"}, {"key", "Enter"}});
  act({"mouse", "77", titlePoint(2), "double"});
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b", "c", "d"})) << "not without the style";
  KyWinDriver::instance().reset();
  list.ModifyStyle(GLS_CLICKEDIT, GLS_EDITROWTITLES); // a press alone opens no editor
  parent.steps.clear();
  queue({{"set", kEditor, "Beam"}, {"key", "Enter"}});
  act({"mouse", "77", titlePoint(2), "double"});
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b", "Beam", "d"}));
  EXPECT_EQ(from(GLN_DBLCLICK), Steps(std::begin(kRowTitleEdit), std::end(kRowTitleEdit)));
  EXPECT_EQ(parent.endText, "Beam");
  // Esc, or the same title again, changes nothing and tells nothing.
  parent.steps.clear();
  queue({{"set", kEditor, "Post"}, {"key", "Escape"}});
  act({"mouse", "77", titlePoint(2), "double"});
  queue({{"key", "Enter"}});
  act({"mouse", "77", titlePoint(2), "double"});
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b", "Beam", "d"}));
  EXPECT_EQ(count(GLN_ENDEDIT), 0);
}

TEST_F(GroupedListEdit, ARowTitleTakesTheParentsEditorAsItIs)
{
  list.ModifyStyle(GLS_CLICKEDIT, GLS_EDITROWTITLES);
  parent.supplyEditor = true;
  queue({{"set", "300", "Beam"}, {"key", "Enter"}});
  act({"mouse", "77", titlePoint(2), "double"});
  EXPECT_EQ(list.getRowText(2), "Beam");
  EXPECT_FALSE(::IsWindow(parent.supplied)) << "no editor stays over the list";
  EXPECT_FALSE(::IsWindow(::GetDlgItem(list.m_hWnd, 256))) << "our own editor gave way";
}

TEST_F(GroupedListEdit, ADoubleClickOnACellTellsTheParentAndEditsIt)
{
  list.ModifyStyle(GLS_CLICKEDIT, 0);
  queue({{"set", kEditor, "25"}, {"key", "Enter"}});
  act({"mouse", "77", cellPoint(2), "double"});
  EXPECT_EQ(count(GLN_DBLCLICK), 1);
  EXPECT_EQ(from(GLN_DBLCLICK).front(), (EditingParent::Step{GLN_DBLCLICK, 2}));
  EXPECT_EQ(texts()[2], "25");
}

TEST_F(GroupedListEdit, APressOnARowTitleEditsAtOnceWithClickEditAndGoesToEverySelectedRow)
{
  list.ModifyStyle(0, GLS_EDITROWTITLES);
  parent.keepSelection = true;
  list.setCurSel(0);
  kyWinSetKeyDown(VK_CONTROL, true);
  list.setCurSel(2);
  kyWinSetKeyDown(VK_CONTROL, false);
  parent.refusedRow = 0;
  queue({{"set", kEditor, "Post"}, {"key", "Enter"}});
  act({"mouse", "77", titlePoint(2)});
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b", "Post", "d"})) << "row 0 refused";
}

TEST_F(GroupedListEdit, AHeadingEditsOnceOnADoubleClickAndByF2)
{
  list.ModifyStyle(0, GLS_EDITCOLUMNTITLES);
  queue({{"set", kEditor, "Breadth"}, {"key", "Enter"}});
  act({"mouse", "77", headingPoint(), "double"});
  EXPECT_EQ(column->title, "Breadth");
  EXPECT_EQ(count(GLN_DBLCLICK), 1);
  EXPECT_EQ(count(GLN_TITLECHANGED), 1);
  EXPECT_EQ(from(GLN_TITLECHANGED).front(), (EditingParent::Step{GLN_TITLECHANGED, -1}));
  // Esc keeps the heading; F2 with the focus in the header opens the editor.
  parent.steps.clear();
  queue({{"set", kEditor, "Span"}, {"key", "Escape"}});
  act({"key", "F2"});
  EXPECT_EQ(column->title, "Breadth");
  queue({{"set", kEditor, "Span"}, {"key", "Enter"}});
  act({"key", "F2"});
  EXPECT_EQ(column->title, "Span");
  EXPECT_EQ(count(GLN_TITLECHANGED), 1);
  EXPECT_FALSE(::IsWindow(::GetDlgItem(list.m_hWnd, 256)));
}

TEST_F(GroupedListEdit, TheWindowsCloseBoxDuringAnEditAppliesNothing)
{
  clickCell(1);
  parent.closeBox = true;
  parent.steps.clear();
  queue({{"set", kEditor, "25"}, {"caption", "380"}});
  clickCell(1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "10", "10", "10"}));
  // The edit ends unchecked: the window is closing, so no refusal can keep it.
  EXPECT_EQ(from(GLN_BEGINEDIT), (Steps{{GLN_BEGINEDIT, 1}, {GLN_ENDEDIT, 1}}));
  EXPECT_EQ(parent.endText, "10");
  EXPECT_EQ(parent.closeClicks, 1) << "the press goes on to the close box";
  EXPECT_FALSE(::IsWindow(::GetDlgItem(list.m_hWnd, 256)));
}

TEST_F(GroupedListEdit, TheFirstEscClosesTheCompanionAndTheSecondEndsTheEdit)
{
  parent.withCompanion = true;
  clickCell(1);
  queue({{"key", "Escape"}, {"key", "Escape"}});
  clickCell(1);
  EXPECT_FALSE(KyWinDriver::instance().next()) << "both keys went to the open editor";
  EXPECT_FALSE(::IsWindowVisible(parent.companion));
  EXPECT_EQ(count(GLN_ENDEDIT), 1);
  EXPECT_EQ(count(GLN_VALUECHANGED), 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "10", "10", "10"}));
  ::DestroyWindow(parent.companion);
  ::DestroyWindow(parent.supplied);
}

// A press on a window outside the editor while it is open: a combo box's
// dropped list (which lies on the desktop, outside the editor) leaves the
// edit running; any other window ends it before the user has typed.
struct OutsidePressCase {
  const char* name;
  const char* windowClass;
  bool editGoesOn;
};
const OutsidePressCase kOutsidePresses[] = {
    {"aDroppedComboList", "ComboLBox", true},
    {"anotherPopup", "QorGroupedListPopup", false},
};

TEST_F(GroupedListEdit, APressInADroppedComboListDoesNotEndTheEdit)
{
  for (const OutsidePressCase& c : kOutsidePresses) {
    SCOPED_TRACE(c.name);
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, c.windowClass, &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = c.windowClass;
      RegisterClassEx(&wc);
    }
    parent.pressAtStart = ::CreateWindowEx(0, c.windowClass, "", WS_POPUP | WS_VISIBLE, 20, 200, 80,
                                           60, nullptr, nullptr, nullptr, nullptr);
    ::SetActiveWindow(parent.m_hWnd); // a list drops down without taking the window's place
    list.setItemText(column, 1, "10");
    list.setCurSel(0); // so that the first click only selects
    clickCell(1);
    queue({{"set", kEditor, "25"}, {"key", "Enter"}});
    clickCell(1);
    EXPECT_EQ(texts()[1], c.editGoesOn ? "25" : "10");
    EXPECT_EQ(KyWinDriver::instance().next().has_value(), !c.editGoesOn)
        << "the typing found no editor";
    KyWinDriver::instance().reset();
    ::DestroyWindow(parent.pressAtStart);
  }
}

// A cell's own text limit bounds what the editor takes; a cell without one
// takes any length; a row title takes 255 characters at most.
TEST_F(GroupedListEdit, TheEditorTakesNoMoreThanTheCellsTextLimit)
{
  struct Case {
    const char* name;
    int limit;
    std::string want;
  };
  const Case cases[] = {{"limited", 3, "123"}, {"unlimited", 0, "12345"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLgcData cell;
    cell.value = CComVariant("10");
    cell.textLimit = c.limit;
    ASSERT_TRUE(list.setItemValue(column, 1, cell));
    list.setCurSel(0);
    clickCell(1);
    queue({{"set", kEditor, "12345"}, {"key", "Enter"}});
    clickCell(1);
    EXPECT_EQ(texts()[1], c.want);
  }
  list.ModifyStyle(GLS_CLICKEDIT, GLS_EDITROWTITLES);
  queue({{"set", kEditor, std::string(300, 'w')}, {"key", "Enter"}});
  act({"mouse", "77", titlePoint(2), "double"});
  EXPECT_EQ(list.getRowText(2), std::string(255, 'w'));
}

// A parent that takes the focus into a picker of the editor's asks the list
// to keep the edit: what is typed after the picker still ends in the cell.
// Released, the edit ends as the focus is elsewhere; and the request lasts
// one edit only, so the next ends as soon as the focus leaves.
TEST_F(GroupedListEdit, AnEditKeptByTheParentOutlivesTheFocusUntilReleased)
{
  parent.pickerEditor = true;
  clickCell(1);
  queue({{"type", "p"}, {"set", kEditor, "25"}, {"key", "Enter"}});
  clickCell(1);
  EXPECT_EQ(texts()[1], "25");
  queue({{"set", kEditor, "35"}, {"type", "p"}, {"type", "r"}});
  clickCell(1);
  EXPECT_EQ(texts()[1], "35") << "released with the focus elsewhere, the text is taken";
  list.keepEditor(); // left over from a handler that never released it
  queue({{"set", kEditor, "45"}, {"type", "q"}});
  clickCell(1);
  EXPECT_EQ(texts()[1], "45");
  EXPECT_FALSE(KyWinDriver::instance().next().has_value());
  EXPECT_FALSE(::IsWindow(::GetDlgItem(list.m_hWnd, 256)));
}

// With our own editor only the value changes: the cell keeps its flags; and
// Enter on the text as it was changes no row.
TEST_F(GroupedListEdit, OurEditorChangesOnlyTheValueAndOnlyWhenTheTextChanged)
{
  clickCell(1);
  list.setItemFlags(column, 1, 0, CLgcData::kGrayText);
  parent.steps.clear();
  queue({{"key", "Enter"}});
  clickCell(1);
  EXPECT_EQ(count(GLN_ENDEDIT), 1);
  EXPECT_EQ(count(GLN_BEFORECHANGE), 0) << "the text did not change";
  queue({{"set", kEditor, "33"}, {"key", "Enter"}});
  clickCell(1);
  CLgcData cell;
  list.getItemValue(column, 1, cell);
  EXPECT_EQ(texts()[1], "33");
  EXPECT_EQ(cell.flags, CLgcData::kGrayText);
}

TEST_F(GroupedListEdit, TheEditorLeavesACellsButtonFree)
{
  column->data.formatFlags |= CListGroupData::kCellButton;
  clickCell(1);
  queue({{"key", "Enter"}});
  clickCell(1);
  RECT cell;
  list.getCellRect(column, 1, cell);
  POINT button = {cell.right - list.getRowHeight(), cell.top};
  ::ClientToScreen(list.m_hWnd, &button);
  EXPECT_EQ(parent.editorRect.right, button.x);
}

TEST_F(GroupedListEdit, AHeadingKeepsWhatWasTypedWhenAPressElsewhereEndsItsEdit)
{
  list.ModifyStyle(0, GLS_EDITCOLUMNTITLES);
  queue({{"set", kEditor, "Breadth"}, {"mouse", "77", cellPoint(3)}});
  act({"mouse", "77", headingPoint(), "double"});
  act({"wait", "0"});
  EXPECT_EQ(column->title, "Breadth");
  EXPECT_EQ(count(GLN_TITLECHANGED), 1);
}

// The scroll bar clicked while the parent's editor is open: the text is
// checked, ends the edit and goes to the row before the cells move.
const EditingParent::Step kScrollCommits[] = {{GLN_BEGINEDIT, 1},
                                              {GLN_VALIDATE, 1},
                                              {GLN_ENDEDIT, 1},
                                              {GLN_BEFORECHANGE, 1},
                                              {GLN_VALUECHANGED, 1}};

TEST_F(GroupedListEdit, ScrollingWhileAParentsEditorIsOpenCommitsItsTextFirst)
{
  parent.supplyEditor = true;
  clickCell(1);
  parent.steps.clear();
  queue({{"set", "300", "33"}, {"scroll", "77", "down"}});
  clickCell(1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "33", "10", "10"}));
  EXPECT_EQ(from(GLN_BEGINEDIT), Steps(std::begin(kScrollCommits), std::end(kScrollCommits)));
  EXPECT_FALSE(::IsWindow(parent.supplied)) << "the scroll ends every editor over the list";
}

TEST_F(GroupedListEdit, OurOwnEditorEndsOnAScrollToo)
{
  clickCell(2);
  queue({{"set", kEditor, "7"}, {"scroll", "77", "down"}});
  clickCell(2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"10", "10", "7", "10"}));
  EXPECT_EQ(count(GLN_VALIDATE), 1);
  EXPECT_EQ(count(GLN_ENDEDIT), 1);
  EXPECT_EQ(::GetFocus(), list.m_hWnd);
}

// A cell dragged onto another: the move past 5 pixels asks the parent, the
// next move tells it where the drag is, the release drops it there. No row
// is selected by it.
const EditingParent::Step kCellDrag[] = {{GLN_BEGINDRAG, 0}, {GLN_DRAGOVER, 2}, {GLN_DROP, 2}};

TEST_F(GroupedListEdit, ACellDraggedFarEnoughIsDroppedWhereTheButtonComesUp)
{
  list.ModifyStyle(0, GLS_DRAGCELLS);
  parent.allowDrag = true;
  act({"drag", "77", cellPoint(0), cellPoint(1), cellPoint(2)});
  EXPECT_EQ(from(GLN_BEGINDRAG), Steps(std::begin(kCellDrag), std::end(kCellDrag)));
  ASSERT_EQ(parent.drags.size(), 2u);
  EXPECT_EQ(parent.drags[1].sourceRow, 0);
  EXPECT_EQ(parent.drags[1].targetRow, 2);
  EXPECT_EQ(parent.drags[1].sourceColumn, column);
  EXPECT_EQ(parent.drags[1].targetColumn, column);
  EXPECT_EQ(list.getSelectedCount(), 0);
  int row = -1;
  EXPECT_EQ(list.getDropHighlight(row), column) << "what the parent marked over the drag";
  EXPECT_EQ(row, 2);
  // Taken past the rows, the drag marks nothing and drops nothing.
  parent.steps.clear();
  act({"drag", "77", cellPoint(0), cellPoint(1), cellPoint(2), "10,270"});
  EXPECT_EQ(count(GLN_DROP), 0);
  EXPECT_EQ(list.getDropHighlight(row), nullptr);
  EXPECT_EQ(row, -1);
  // A press that moves a few pixels only is a click: it selects on release.
  parent.steps.clear();
  RECT cell;
  list.getCellRect(column, 1, cell);
  act({"drag", "77", cellPoint(1),
       std::to_string(cell.left + 6) + "," + std::to_string(cell.top + 4)});
  EXPECT_EQ(count(GLN_BEGINDRAG), 0);
  EXPECT_TRUE(list.isRowSelected(1));
  // Refused by the parent, the drag drops nothing.
  parent.allowDrag = false;
  act({"drag", "77", cellPoint(0), cellPoint(3)});
  EXPECT_EQ(count(GLN_DROP), 0);
}

TEST_F(GroupedListEdit, APressOnACellsButtonTellsTheParent)
{
  list.ModifyStyle(GLS_CLICKEDIT, 0); // the second click below only clicks
  column->data.formatFlags |= CListGroupData::kCellButton;
  RECT cell;
  list.getCellRect(column, 2, cell);
  act({"mouse", "77", std::to_string(cell.right - 3) + "," + std::to_string(cell.top + 2)});
  EXPECT_EQ(count(GLN_BUTTONCLICK), 1);
  EXPECT_EQ(from(GLN_BUTTONCLICK).front(), (EditingParent::Step{GLN_BUTTONCLICK, 2}));
  clickCell(2);
  EXPECT_EQ(count(GLN_BUTTONCLICK), 1) << "the rest of the cell is no button";
}

TEST_F(GroupedListEdit, TheDropHighlightMarksACellARowOrAColumn)
{
  int row = 0;
  EXPECT_EQ(list.setDropHighlight(1, column), 1);
  EXPECT_EQ(list.getDropHighlight(row), column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(list.setDropHighlight(2, nullptr), 1);
  EXPECT_EQ(list.getDropHighlight(row), nullptr);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(list.setDropHighlight(-1, column), 1);
  EXPECT_EQ(list.getDropHighlight(row), column);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(list.setDropHighlight(9, column), 0) << "no such row";
  EXPECT_EQ(list.getDropHighlight(row), nullptr);
  EXPECT_EQ(row, -1);
}

TEST(GroupedListDoubleClickTime, ReadsTheUsersMouseSettingOrTwoHundredAndFifty)
{
  HKEY mouse = nullptr;
  ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, "Control Panel\\Mouse", KEY_ALL_ACCESS, &mouse),
            ERROR_SUCCESS);
  const char speed[] = "420";
  kyRegSetValue(mouse, "DoubleClickSpeed", REG_SZ, reinterpret_cast<const BYTE*>(speed),
                sizeof speed);
  EXPECT_EQ(CGroupedListCtrl::getDoubleClickTime(), 420);
  const char damaged[] = "fast";
  kyRegSetValue(mouse, "DoubleClickSpeed", REG_SZ, reinterpret_cast<const BYTE*>(damaged),
                sizeof damaged);
  EXPECT_EQ(CGroupedListCtrl::getDoubleClickTime(), 250);
  kyRegDeleteValue(mouse, "DoubleClickSpeed");
  EXPECT_EQ(CGroupedListCtrl::getDoubleClickTime(), 250);
  kyRegCloseKey(mouse);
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
