// QorUiGroupedListCtrlTest.cpp - the object list as the user edits it: a
// click on a selected row's value keeps the selection, the column's kind
// decides the editor (distance, angle, number, text, choice, drop-down
// dialog), typed lengths are checked and normalised on every selected row,
// and the parent hears what the list leaves to it, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyAfxCollections.h"
#include "KyComVariant.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorEditBoxDist.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRmWindows.h"
#include "QorTextUtils.h"
#include "QorUiComboDlgDropdown.h"
#include "QorUiDlgSmall.h"
#include "QorUiGroupedListCtrl.h"

namespace {

// Simulated clicks and keys drive an object list inside a parent window that records every
// notification the list leaves to it, apart from drawing and cursor ones. A first click on a row
// selects it and a second one on a value opens the editor. That click doesn't return until the
// edit has ended, so the keys meant for the editor must be queued before it. While the editor is
// open the parent notes its id, text and place, and the tests compare these, the cell texts and
// the notifications afterwards. Other tests send the list single notifications, or look up its
// column records, without running an edit.
enum Key : int { kWidth, kRotation, kCount, kNote, kStyle, kMaterial, kPlain };
constexpr UINT kListId = 77;

// A null cell, or one whose value isn't a string, gives an empty text.
std::string textOf(const CLgcData* cell)
{
  std::string text;
  if (cell && cell->value.vt == VT_BSTR)
    kyUtf8FromUtf16(kyBstrView(cell->value.bstrVal), text);
  return text;
}

/// A drop-down dialog of the tests' own template.
class TestDropdown : public QorUiDlgDropdown {
public:
  TestDropdown() : QorUiDlgDropdown(nullptr, 402) {}
  BOOL Create(UINT templateId, CWnd* parent) override
  {
    // This local has to live through the call below, because CDialog::Create looks up the template
    // while it runs.
    QorRmResourceSwitch resources("QorPanelsTest");
    return CDialog::Create(templateId, parent);
  }
};

/// The object list with the end-edit check of its distance columns switched
/// off on demand, so that a text the box would refuse reaches the value check.
class TestList : public QorUiGroupedListCtrl {
public:
  // While true, "wide" gets past the distance box and reaches the later check of the value itself.
  bool acceptAnyDistance = false;
  /// What the drop-down editor wrote for the grouped list to watch.
  HWND companion = nullptr;
  bool companionWasDialogOf = false;

protected:
  int validateDistanceEditor() override
  {
    // 0 means no objection to the typed text; otherwise the list's real check decides.
    return acceptAnyDistance ? 0 : QorUiGroupedListCtrl::validateDistanceEditor();
  }
  HWND createDropDownEditor(const std::string& text, const ColumnRecord& record, int row,
                            const RECT& cell, GLNMHDR* beginEdit) override
  {
    // The base call comes first, since it is what fills in the extra field read next.
    HWND box = QorUiGroupedListCtrl::createDropDownEditor(text, record, row, cell, beginEdit);
    companion = reinterpret_cast<HWND>(beginEdit->extra);
    auto* combo = dynamic_cast<QorUiComboDlgDropdown*>(CWnd::FromHandlePermanent(box));
    // Compared here, while the box is open, because the dialog's window goes with the box and
    // couldn't be compared after the edit.
    companionWasDialogOf = combo && combo->dropdown() && combo->dropdown()->m_hWnd == companion;
    return box;
  }
};

/// A parent that hears what the list leaves to it, as a dialog's map does,
/// and notes the editor open when the typed text is checked.
class ListParent : public CWnd {
public:
  // The defaulted comparison lets a test check a whole sequence of notifications with one
  // EXPECT_EQ, order included.
  struct Step {
    UINT code;
    int row;
    bool operator==(const Step&) const = default;
  };
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    // The base goes first and gives the list its chance to answer. What it handles returns here
    // unrecorded, so heard holds only what the list left to its parent.
    if (CWnd::OnNotify(wParam, lParam, result))
      return TRUE;
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    const UINT code = record->hdr.code;
    // Drawing and cursor notifications come as often as the window repaints or moves its cursor;
    // recording them would upset the exact sequences the tests compare.
    if (code == GLN_DRAWCELL || code == GLN_MEASURECELL || code == GLN_CURROW ||
        code == GLN_CURCELL || code == GLN_HEADERFOCUS)
      return FALSE;
    heard.push_back({code, record->row});
    // At this point the editor still exists with the final text in it. When the list refuses the
    // text itself this notification never arrives, and the editor fields keep their earlier
    // values.
    if (code == GLN_VALIDATE)
      noteEditor(record->hdr.hwndFrom);
    // For this code the extra field points to the value about to be stored, so changes lists the
    // new texts row by row.
    if (code == GLN_BEFORECHANGE)
      changes.push_back(textOf(reinterpret_cast<const CLgcData*>(record->extra)));
    if (code == GLN_GETCHOICES) {
      // The list hands over its own array to be filled, and the result is the index of the entry
      // to select, with -1 for none.
      auto* entries = reinterpret_cast<CStringArray*>(record->extra);
      choicesWereEmpty = entries->GetSize() == 0;
      for (const std::string& choice : choices)
        entries->Add(choice);
      *result = choice;
      return TRUE;
    }
    if (code == GLN_GETDROPDOWN) {
      *result = reinterpret_cast<LRESULT>(dropdown);
      return TRUE;
    }
    // 0 permits the edit, and returning TRUE makes that answer count even where the list itself
    // had refused.
    if (code == GLN_CANEDIT && allowEveryEdit) {
      *result = 0;
      return TRUE;
    }
    return FALSE;
  }
  // Visits every child of the list. With several children the last one's details remain, while
  // editorCount adds them all up and is never reset, so a count of 1 proves that a single box was
  // open.
  void noteEditor(HWND list)
  {
    // The lookup finds the C++ object already attached to the handle, which is what gives access
    // to the start text.
    if (auto* objects = dynamic_cast<QorUiGroupedListCtrl*>(CWnd::FromHandlePermanent(list)))
      startText = objects->editStartText();
    for (HWND child = ::GetWindow(list, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      editorId = ::GetDlgCtrlID(child);
      editorText = kyWinText(child);
      ::GetWindowRect(child, &editorRect);
      droppedWidth = static_cast<int>(::SendMessage(child, CB_GETDROPPEDWIDTH, 0, 0));
      editorCount += 1;
    }
  }
  std::vector<Step> heard;
  std::vector<std::string> changes;
  std::vector<std::string> choices;
  // -1 by default, so a choice box opens with nothing selected unless a test says otherwise.
  int choice = -1;
  bool choicesWereEmpty = false;
  QorUiDlgDropdown* dropdown = nullptr;
  bool allowEveryEdit = false;
  int editorId = 0;
  int editorCount = 0;
  std::string editorText;
  std::string startText;
  RECT editorRect = {0, 0, 0, 0};
  int droppedWidth = 0;
};
using Steps = std::vector<ListParent::Step>;

// Expected lengths are formatted by the same function as the product's, so the tests hold for
// whatever units the drawing uses.
std::string lengthText(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

// One column for each kind of editor, each registered under its own key, and four rows that start
// alike. The rotation and plain cells start blank.
class ObjectList : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is one shared instance; actions left over from an earlier test would otherwise
    // run in this one.
    KyWinDriver::instance().reset();
    WNDCLASSEX wc;
    // A window class stays registered for the life of the process, so only the first test
    // registers it.
    if (!GetClassInfoEx(nullptr, "QorObjectListParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorObjectListParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorObjectListParent", "Objects", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 760, 300}, nullptr, 0));
    // GLS_MULTISELECT lets several rows share one edit, and GLS_CLICKEDIT lets a click on a
    // selected row's value start it.
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE | GLS_MULTISELECT | GLS_CLICKEDIT,
                            RECT{0, 0, 740, 280}, &parent, kListId));
    width =
        list.addDistanceColumn("Width", 90, kWidth, QorEditBoxDist::kPositive, "Width", nullptr);
    rotation = list.addAngleColumn("Rotation", 80, kRotation, 0, "Rotation", nullptr);
    count = list.addNumberColumn("Count", 60, kCount, 0, "Count", nullptr);
    note = list.addTextColumn("Note", 80, kNote, nullptr);
    style = list.addChoiceColumn("Style", 80, kStyle, nullptr);
    material = list.addDropDownColumn("Material", 80, kMaterial, nullptr);
    plain = list.addPlainColumn("Plain", 60, kPlain, nullptr, VT_BSTR);
    // The titles are already in sorted order, so "a" to "d" are rows 0 to 3.
    for (const char* title : {"a", "b", "c", "d"}) {
      const int row = list.insertRow(title, -1);
      list.setItemText(width, row, "10");
      // The fraction is there to be lost: the number box shows whole numbers only.
      list.setItemText(count, row, "12.4");
      list.setItemText(note, row, "plain");
      list.setItemText(style, row, "Brick");
      list.setItemText(material, row, "Oak");
    }
  }
  void TearDown() override
  {
    // Actions and held keys live outside the fixture. A test that stops at a failed assertion may
    // leave some behind, so they are cleared here for the next one.
    KyWinDriver::instance().reset();
    kyWinSetKeyDown(VK_SHIFT, false);
    kyWinSetKeyDown(VK_CONTROL, false);
    kyWinSetKeyDown(VK_ESCAPE, false);
    list.DestroyWindow();
    parent.DestroyWindow();
    QorPanelsDocumentTest::TearDown();
  }
  // Performs one action at once, unlike queue. If the action opens an editor, this returns only
  // after the edit has ended, so the actions that end it must already be waiting.
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
  }
  POINT cellPoint(CListGroup* column, int row) const
  {
    RECT cell;
    list.getCellRect(column, row, cell);
    // A few pixels in from the corner, so that the click lands inside the cell and not on its
    // edge.
    return {cell.left + 3, cell.top + 2};
  }
  void clickCell(CListGroup* column, int row)
  {
    const POINT at = cellPoint(column, row);
    // The mouse action takes the list's control id and a point "x,y" in the list's client area.
    act({"mouse", std::to_string(kListId), std::to_string(at.x) + "," + std::to_string(at.y)});
  }
  /// Rows 0 to 2 selected as the user selects them: a click, then Shift and a click.
  void selectFirstThree(CListGroup* column)
  {
    // Neither click opens an editor, because each lands on a row that isn't selected yet.
    clickCell(column, 0);
    kyWinSetKeyDown(VK_SHIFT, true);
    clickCell(column, 2);
    kyWinSetKeyDown(VK_SHIFT, false);
    // Forget the notifications of the selecting itself, so the test compares only those of its own
    // click.
    parent.heard.clear();
  }
  /// The user's actions once the editor is open.
  static void queue(const std::vector<KyWinAction>& actions)
  {
    for (const KyWinAction& action : actions)
      KyWinDriver::instance().queue(action);
  }
  // The column's text in every row from the top, which also shows the rows that should not have
  // changed.
  std::vector<std::string> texts(CListGroup* column) const
  {
    std::vector<std::string> out;
    for (int row = 0; row < list.getRowCount(); ++row) {
      std::string text;
      list.getItemText(column, row, text);
      out.push_back(text);
    }
    return out;
  }
  // Members are destroyed in reverse order, so this one outlasts both the list and the parent.
  QorPanelsResourceDir mResources;
  ListParent parent;
  TestList list;
  CListGroup* width = nullptr;
  CListGroup* rotation = nullptr;
  CListGroup* count = nullptr;
  CListGroup* note = nullptr;
  CListGroup* style = nullptr;
  CListGroup* material = nullptr;
  CListGroup* plain = nullptr;
};

// The driver's actions name a control by its id written as text.
const std::string kDistanceBox = std::to_string(QorUiGroupedListCtrl::kDistanceBoxId);

// A click on a selected row's width with three rows selected: the list keeps
// the selection and opens its distance box itself (neither reaches the
// parent); the accepted text goes to every selected row, normalised.
const ListParent::Step kThreeRowsChanged[] = {
    {GLN_LBUTTONUP, 1},    {GLN_CANEDIT, 1},      {GLN_VALIDATE, 1},     {GLN_ENDEDIT, 1},
    {GLN_BEFORECHANGE, 0}, {GLN_VALUECHANGED, 0}, {GLN_BEFORECHANGE, 1}, {GLN_VALUECHANGED, 1},
    {GLN_BEFORECHANGE, 2}, {GLN_VALUECHANGED, 2}};
// The box refuses the text with its message: the parent never hears the check.
const ListParent::Step kRefused[] = {{GLN_LBUTTONUP, 1}, {GLN_CANEDIT, 1}, {GLN_ENDEDIT, 1}};
// Esc throws the text away: nothing is refused, nothing changes.
const ListParent::Step kThrownAway[] = {
    {GLN_LBUTTONUP, 1}, {GLN_CANEDIT, 1}, {GLN_VALIDATE, 1}, {GLN_ENDEDIT, 1}};

// One typed text with what must follow: whether the selected rows change, and exactly which
// notifications the parent hears.
struct DistanceCase {
  const char* name;
  std::vector<KyWinAction> actions;
  bool changed; // rows 0 to 2 show 5.5 in the drawing's units, else all keep 10
  std::vector<ListParent::Step> heard;
};

class ObjectListDistance : public ObjectList, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(ObjectListDistance, ATypedWidthGoesToEverySelectedRowOrToNone)
{
  const DistanceCase& c = GetParam();
  // Rows 0 to 2 are selected and the click below lands on row 1, in the middle, so the edit has to
  // reach the rows on both sides of it.
  selectFirstThree(width);
  queue(c.actions);
  clickCell(width, 1);
  EXPECT_EQ(parent.heard, c.heard);
  // Row 3 isn't selected and keeps the raw "10" in every case. The selected rows take 5.5 in the
  // drawing's format, and "11/2" must end as that same text. After a refusal they too keep "10",
  // not even reformatted.
  const std::string kept = "10", typed = c.changed ? lengthText(5.5) : kept;
  EXPECT_EQ(texts(width), (std::vector<std::string>{typed, typed, typed, kept}));
  EXPECT_EQ(list.getSelectedCount(), 3) << "the click kept the selection";
  EXPECT_EQ(::GetDlgItem(list.m_hWnd, QorUiGroupedListCtrl::kDistanceBoxId), nullptr)
      << "the box is gone";
  // The start text lasts only as long as the edit.
  EXPECT_TRUE(list.editStartText().empty());
}

// Each case's name becomes part of its test's name, so it must be unique and made of letters and
// digits. The "answer" action closes the message box that a refused text brings up; the Esc case
// has none, as no message may appear there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectListDistance,
    ::testing::Values(
        DistanceCase{"aDistanceIsNormalisedOnAllThree",
                     {{"set", kDistanceBox, "5.5"}, {"key", "Enter"}},
                     true,
                     {std::begin(kThreeRowsChanged), std::end(kThreeRowsChanged)}},
        DistanceCase{"aFractionIsNormalisedToo",
                     {{"set", kDistanceBox, "11/2"}, {"key", "Enter"}},
                     true,
                     {std::begin(kThreeRowsChanged), std::end(kThreeRowsChanged)}},
        DistanceCase{"notADistanceChangesNone",
                     {{"set", kDistanceBox, "wide"}, {"key", "Enter"}, {"answer", "ok"}},
                     false,
                     {std::begin(kRefused), std::end(kRefused)}},
        DistanceCase{"aNegativeWidthChangesNone",
                     {{"set", kDistanceBox, "-3"}, {"key", "Enter"}, {"answer", "ok"}},
                     false,
                     {std::begin(kRefused), std::end(kRefused)}},
        DistanceCase{"escapeAfterABadTextChangesNoneWithoutAMessage",
                     {{"set", kDistanceBox, "wide"}, {"key", "Esc"}},
                     false,
                     {std::begin(kThrownAway), std::end(kThrownAway)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectList, TheDistanceBoxOpensOverTheCellWithTheCellsValue)
{
  // This click only selects the row; the second one opens the box, and the queued Enter ends it
  // unchanged.
  clickCell(width, 1);
  queue({{"key", "Enter"}});
  clickCell(width, 1);
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kDistanceBoxId));
  EXPECT_EQ(parent.editorCount, 1) << "the grouped list's own box gave way";
  EXPECT_EQ(parent.editorText, lengthText(10));
  EXPECT_EQ(parent.startText, "10") << "the cell's text when the edit was allowed";
  RECT cell;
  list.getCellRect(width, 1, cell);
  // The cell's rectangle is in the list's client area and the editor's in screen coordinates, so
  // the corner is converted before they are compared.
  POINT corner = {cell.left, cell.top};
  ::ClientToScreen(list.m_hWnd, &corner);
  EXPECT_EQ(parent.editorRect.left, corner.x);
  EXPECT_EQ(parent.editorRect.top, corner.y);
  EXPECT_EQ(texts(width)[1], lengthText(10)) << "Enter stores the value as the box shows it";
}

TEST_F(ObjectList, WithCtrlOrShiftHeldTheEditKeepsNoStartText)
{
  clickCell(width, 1);
  for (const char* key : {"Ctrl+Enter", "Shift+Enter"}) {
    SCOPED_TRACE(key);
    // A value the list would never give: finding it empty afterwards proves that the editor was
    // noted and had no start text, not that nothing was heard.
    parent.startText = "unheard";
    list.SetFocus();
    // The plain Enter queued here ends the edit that the key performed below opens.
    queue({{"key", "Enter"}});
    act({"key", key});
    EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kDistanceBoxId));
    EXPECT_EQ(parent.startText, "");
  }
}

// The text and value boxes open with the whole cell text selected, so what
// the user types replaces it.
TEST_F(ObjectList, TypingIntoAnOpenedBoxReplacesTheCellsText)
{
  // Each column gets a row of its own, and the driver types the digit as keystrokes instead of
  // setting the whole text. Were the old text not selected, the note cell would keep its "plain"
  // beside the 7.
  const struct {
    CListGroup* column;
    int row;
    std::string want;
  } cases[] = {{note, 1, "7"}, {width, 2, lengthText(7)}, {count, 3, "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column->title);
    clickCell(c.column, c.row);
    queue({{"type", "7"}, {"key", "Enter"}});
    clickCell(c.column, c.row);
    EXPECT_EQ(texts(c.column)[c.row], c.want);
  }
}

// The editors' kill-focus notices: an edit box or a choice box posts itself
// Enter, which the grouped list's edit loop takes as the end of the edit.
struct CommitCase {
  const char* name;
  UINT id;
  WORD code;
  bool posted;
};
// The notice's code has to fit the kind of box: an edit box's code from a choice box posts
// nothing. The drop-down box is left out because its dialog takes the focus while the edit is
// still going on.
const CommitCase kCommitCases[] = {
    {"distanceBox", QorUiGroupedListCtrl::kDistanceBoxId, EN_KILLFOCUS, true},
    {"angleBox", QorUiGroupedListCtrl::kAngleBoxId, EN_KILLFOCUS, true},
    {"numberBox", QorUiGroupedListCtrl::kNumberBoxId, EN_KILLFOCUS, true},
    {"textBox", QorUiGroupedListCtrl::kTextBoxId, EN_KILLFOCUS, true},
    {"choiceBox", QorUiGroupedListCtrl::kChoiceBoxId, CBN_KILLFOCUS, true},
    {"secondChoiceBox", QorUiGroupedListCtrl::kSecondChoiceBoxId, CBN_KILLFOCUS, true},
    {"dropDownBox", QorUiGroupedListCtrl::kDropDownBoxId, CBN_KILLFOCUS, false},
    {"choiceBoxAsAnEdit", QorUiGroupedListCtrl::kChoiceBoxId, EN_KILLFOCUS, false},
    {"distanceBoxAsACombo", QorUiGroupedListCtrl::kDistanceBoxId, CBN_KILLFOCUS, false},
    {"anotherChild", 300, EN_KILLFOCUS, false},
};

/// A child of the list that counts the Enter characters it is sent.
int gEntersHeard = 0;
// A window procedure is a plain function with no fixture to reach, so the count is a global.
LRESULT CALLBACK countEnters(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CHAR && wParam == VK_RETURN)
    ++gEntersHeard;
  return ::DefWindowProc(window, message, wParam, lParam);
}

TEST_F(ObjectList, AnEditorLosingTheFocusCommitsItsText)
{
  WNDCLASSEX wc = WNDCLASSEX();
  wc.lpfnWndProc = countEnters;
  wc.lpszClassName = "QorObjectListEnterCounter";
  RegisterClassEx(&wc);
  for (const CommitCase& c : kCommitCases) {
    SCOPED_TRACE(c.name);
    // A stand-alone child carrying the editor's id takes the editor's place, so the notice can be
    // tested without running an edit.
    HWND editor =
        ::CreateWindowEx(0, "QorObjectListEnterCounter", "", WS_CHILD, 0, 0, 10, 10, list.m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), nullptr, nullptr);
    gEntersHeard = 0;
    // The same WM_COMMAND that a control sends its parent on losing the focus: id and notice code
    // in wParam, its window in lParam.
    list.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code), reinterpret_cast<LPARAM>(editor));
    // The Enter is posted, not sent, so it arrives only once messages are pumped; this action
    // gives them the chance.
    act({"wait", "0"});
    EXPECT_EQ(gEntersHeard, c.posted ? 1 : 0);
    ::DestroyWindow(editor);
  }
}

TEST_F(ObjectList, AClickOnAnUnselectedRowOnlySelectsIt)
{
  clickCell(width, 1);
  // Ctrl and a click take row 1 out of the selection but leave it the current row, which the Enter
  // below acts on. The click goes to the title, because one on the value of a selected row could
  // start an edit.
  kyWinSetKeyDown(VK_CONTROL, true);
  act({"mouse", std::to_string(kListId),
       std::to_string(list.titleRect().left + 4) + "," + std::to_string(cellPoint(width, 1).y)});
  kyWinSetKeyDown(VK_CONTROL, false);
  ASSERT_FALSE(list.isRowSelected(1)) << "Ctrl on the title takes the row out";
  parent.heard.clear();
  list.SetFocus();
  act({"key", "Enter"});
  // The refusal is still passed on to the parent, which has no answer here, so it stands. A key
  // starts this, so there is no GLN_LBUTTONUP.
  EXPECT_EQ(parent.heard, (Steps{{GLN_KEYDOWN, 1}, {GLN_CANEDIT, 1}}))
      << "the list refused the edit and opened nothing";
  EXPECT_EQ(parent.editorCount, 0);
}

TEST_F(ObjectList, TheParentMayStillAllowAnEditTheListRefused)
{
  clickCell(width, 1);
  kyWinSetKeyDown(VK_CONTROL, true);
  act({"mouse", std::to_string(kListId),
       std::to_string(list.titleRect().left + 4) + "," + std::to_string(cellPoint(width, 1).y)});
  kyWinSetKeyDown(VK_CONTROL, false);
  // The parent now answers the same question with 0, and its answer wins over the list's refusal.
  parent.allowEveryEdit = true;
  queue({{"set", kDistanceBox, "7"}, {"key", "Enter"}});
  list.SetFocus();
  act({"key", "Enter"});
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kDistanceBoxId));
  // An edit writes to the selected rows, not to the current one, so the 7 typed here goes nowhere.
  EXPECT_EQ(texts(width)[1], "10") << "the row is not selected, so no row takes the text";
}

TEST_F(ObjectList, WhileEscapeIsHeldAnyTextPassesTheValueCheck)
{
  // Without this the box would refuse "wide" and the check of the value would never be reached.
  list.acceptAnyDistance = true;
  clickCell(width, 1);
  queue({{"set", kDistanceBox, "wide"}, {"key", "Enter"}});
  clickCell(width, 1);
  EXPECT_EQ(texts(width)[1], "10") << "the value check refuses what reaches it";
  EXPECT_TRUE(parent.changes.empty()) << "a refused row is not the parent's to hear";
  // This sets only the key's state and sends no Esc to the editor, so the edit still ends with
  // Enter. The value check sees the key down and lets the text through.
  kyWinSetKeyDown(VK_ESCAPE, true);
  queue({{"set", kDistanceBox, "wide"}, {"key", "Enter"}});
  clickCell(width, 1);
  EXPECT_EQ(texts(width)[1], "wide");
  EXPECT_EQ(parent.changes, (std::vector<std::string>{"wide"}));
}

TEST_F(ObjectList, AnAngleIsNormalisedInTheDrawingsUnits)
{
  clickCell(rotation, 2);
  queue({{"set", std::to_string(QorUiGroupedListCtrl::kAngleBoxId), "90"}, {"key", "Enter"}});
  clickCell(rotation, 2);
  std::string expected;
  // 90 typed in degrees is half of pi in radians, about 1.5708; the cell must show that angle as
  // the drawing's units write it.
  qorFormatAngle(1.5707963267948966, expected);
  EXPECT_EQ(texts(rotation)[2], expected);
  parent.heard.clear();
  queue({{"set", std::to_string(QorUiGroupedListCtrl::kAngleBoxId), "north-ish"},
         {"key", "Enter"},
         {"answer", "ok"}});
  clickCell(rotation, 2);
  EXPECT_EQ(texts(rotation)[2], expected) << "not an angle: the row keeps its value";
  // An empty queue shows that the "answer" was used up, so the message box did appear.
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the box said why";
  EXPECT_EQ(parent.heard, (Steps{{GLN_LBUTTONUP, 2}, {GLN_CANEDIT, 2}, {GLN_ENDEDIT, 2}}))
      << "the parent never hears the refused text checked";
}

TEST_F(ObjectList, ANumberColumnShowsWholeNumbersAndStoresWhatIsTyped)
{
  clickCell(count, 0);
  queue({{"key", "Enter"}});
  clickCell(count, 0);
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kNumberBoxId));
  // The cell held "12.4" and the box showed "12". Enter with nothing typed stores what the box
  // shows, so merely opening and accepting drops the fraction.
  EXPECT_EQ(texts(count)[0], "12");
  queue({{"set", std::to_string(QorUiGroupedListCtrl::kNumberBoxId), "many"}, {"key", "Enter"}});
  clickCell(count, 0);
  EXPECT_EQ(texts(count)[0], "many") << "no check runs for a number column";
}

TEST_F(ObjectList, ATextColumnEditsInAPlainBox)
{
  clickCell(note, 3);
  // Text with a space goes into the cell exactly as typed.
  queue({{"set", std::to_string(QorUiGroupedListCtrl::kTextBoxId), "load bearing"},
         {"key", "Enter"}});
  clickCell(note, 3);
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kTextBoxId));
  EXPECT_EQ(texts(note)[3], "load bearing");
}

TEST_F(ObjectList, AChoiceColumnListsWhatTheParentGives)
{
  // The last entry is there to be wider than the 80 pixel cell, so the dropped list has to grow
  // beyond it.
  parent.choices = {"Brick", "Concrete", "A very long timber cladding name"};
  // Entry 1 is "Concrete" while the cell holds "Brick": the parent's answer, not the cell's text,
  // decides what is selected.
  parent.choice = 1;
  clickCell(style, 0);
  parent.heard.clear();
  queue({{"key", "Enter"}});
  clickCell(style, 0);
  EXPECT_TRUE(parent.choicesWereEmpty);
  // The entries are asked for after the edit is allowed and before the text is checked.
  // GLN_BEGINEDIT is missing because the list supplies the editor itself.
  EXPECT_EQ(parent.heard, (Steps{{GLN_LBUTTONUP, 0},
                                 {GLN_CANEDIT, 0},
                                 {GLN_GETCHOICES, 0},
                                 {GLN_VALIDATE, 0},
                                 {GLN_ENDEDIT, 0},
                                 {GLN_BEFORECHANGE, 0},
                                 {GLN_VALUECHANGED, 0}}));
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kChoiceBoxId));
  EXPECT_EQ(texts(style)[0], "Concrete") << "the answered entry was selected";
  RECT cell;
  list.getCellRect(style, 0, cell);
  EXPECT_EQ(parent.editorRect.right - parent.editorRect.left, cell.right - cell.left)
      << "the box keeps the cell's width";
  EXPECT_GT(parent.droppedWidth, cell.right - cell.left) << "the list is as wide as its widest";
  // The parent still answers 1, so the box opens on "Concrete" again and "Brick" has to be picked
  // to get it back.
  queue(
      {{"select", std::to_string(QorUiGroupedListCtrl::kChoiceBoxId), "Brick"}, {"key", "Enter"}});
  clickCell(style, 0);
  EXPECT_EQ(texts(style)[0], "Brick");
}

TEST_F(ObjectList, AChoiceColumnWithoutEntriesOpensAnEmptyList)
{
  // The parent keeps its defaults here, no entries and choice -1.
  clickCell(style, 0);
  queue({{"key", "Enter"}});
  clickCell(style, 0);
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kChoiceBoxId));
  EXPECT_EQ(parent.editorText, "") << "-1 selects nothing";
  // An edit that ends with nothing selected must not blank the cell.
  EXPECT_EQ(texts(style)[0], "Brick") << "nothing chosen, nothing changed";
}

TEST_F(ObjectList, ADropDownColumnWithoutADialogStillOpensItsBox)
{
  clickCell(material, 2);
  queue({{"key", "Enter"}});
  clickCell(material, 2);
  // The parent's null dialog costs only the dialog; the box still opens with the cell's text.
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kDropDownBoxId));
  EXPECT_EQ(parent.editorText, "Oak");
  EXPECT_EQ(texts(material)[2], "Oak");
}

TEST_F(ObjectList, ADropDownColumnHandsItsDialogToTheGroupedListAsTheEditorsCompanion)
{
  TestDropdown dialog;
  parent.dropdown = &dialog;
  clickCell(material, 2);
  queue({{"key", "Enter"}});
  clickCell(material, 2);
  EXPECT_EQ(parent.editorId, static_cast<int>(QorUiGroupedListCtrl::kDropDownBoxId));
  // The companion is the window the grouped list watches along with the box.
  ASSERT_NE(list.companion, nullptr) << "the dialog's window went into the record";
  EXPECT_EQ(list.companionWasDialogOf, true);
  EXPECT_EQ(texts(material)[2], "Oak");
  // The window is gone but the dialog object is the test's own and lives on, so its handle can
  // still be read.
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the dialog's window went with the box";
}

TEST_F(ObjectList, TheFirstEscClosesTheDropDownDialogAndTheSecondEndsTheEdit)
{
  TestDropdown dialog;
  parent.dropdown = &dialog;
  clickCell(material, 2);
  parent.heard.clear();
  // The driver counts a failure when an edit waits for input and the queue is empty. Comparing
  // with the count from before shows whether the two Esc keys were enough.
  const int failures = KyWinDriver::instance().failures();
  // F4 drops the dialog down and gives it the keyboard.
  queue({{"key", "F4"}, {"key", "Escape"}, {"key", "Escape"}});
  clickCell(material, 2);
  EXPECT_FALSE(KyWinDriver::instance().next()) << "every key went to the open editor";
  EXPECT_EQ(KyWinDriver::instance().failures(), failures)
      << "the second Esc ended the edit: it did not wait for more";
  // No GLN_BEFORECHANGE follows the end of the edit, so the Esc threw the text away.
  EXPECT_EQ(parent.heard, (Steps{{GLN_LBUTTONUP, 2},
                                 {GLN_CANEDIT, 2},
                                 {GLN_GETDROPDOWN, 2},
                                 {GLN_VALIDATE, 2},
                                 {GLN_ENDEDIT, 2}}));
  EXPECT_EQ(texts(material)[2], "Oak");
  EXPECT_EQ(::GetDlgItem(list.m_hWnd, QorUiGroupedListCtrl::kDropDownBoxId), nullptr);
}

// Every kind's editor, opened as the grouped list opens it and ended as it
// ends an edit: none outlives the edit, whatever its kind.
TEST_F(ObjectList, TheEndOfAnEditLeavesNoEditorOfAnyKind)
{
  for (CListGroup* column : {width, rotation, count, note, style, material}) {
    SCOPED_TRACE(column->title);
    GLNMHDR record;
    // Sent directly, with no edit loop around it, so the editor stays open until the test sends
    // the end of the edit itself.
    auto editor = reinterpret_cast<HWND>(list.sendNotify(GLN_BEGINEDIT, column, 0, 0, record));
    ASSERT_TRUE(::IsWindow(editor));
    list.notifyParent(GLN_ENDEDIT, column, 0, 0);
    EXPECT_FALSE(::IsWindow(editor));
    // No child at all may remain, not merely the window that was returned.
    EXPECT_EQ(::GetWindow(list.m_hWnd, GW_CHILD), nullptr);
  }
}

// The click that starts an edit on one of several selected rows keeps them
// all selected when it lands on a value of a registered column; anywhere
// else it is the grouped list's to select with.
TEST_F(ObjectList, AClickOnAValueOfASelectedRowKeepsTheSelection)
{
  selectFirstThree(width);
  struct Case {
    const char* name;
    CListGroup* column;
    int row;
    LRESULT kept;
  };
  // The first and last registered keys are the limits worth testing: key 0 must count as a real
  // key. A null column stands for the title column.
  const Case cases[] = {
      {"theFirstKey", width, 1, 1},      {"theLastKey", plain, 1, 1},
      {"aChoiceColumn", style, 0, 1},    {"anUnselectedRow", width, 3, 0},
      {"theTitleColumn", nullptr, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 1 keeps the selection as it is; 0 leaves the click to select in the usual way.
    EXPECT_EQ(list.notifyParent(GLN_ROWCLICK, c.column, c.row, 0), c.kept);
  }
}

TEST_F(ObjectList, ALongDropDownTextWidensTheBoxWithinTheList)
{
  // Sixty wide letters can't fit an 80 pixel cell, so the box has to outgrow it.
  const std::string longText(60, 'm');
  list.setItemText(material, 2, longText.c_str());
  clickCell(material, 2);
  queue({{"key", "Enter"}});
  clickCell(material, 2);
  RECT client;
  list.GetClientRect(&client);
  // The list's right edge in screen coordinates, to match the editor's rectangle. The box may be
  // wider than the cell but must not pass this edge.
  POINT right = {client.right, 0};
  ::ClientToScreen(list.m_hWnd, &right);
  RECT cell;
  list.getCellRect(material, 2, cell);
  EXPECT_GT(parent.editorRect.right - parent.editorRect.left, cell.right - cell.left);
  EXPECT_LE(parent.editorRect.right, right.x) << "moved left to stay in the list";
}

// A plain column: the parent may supply the editor; the grouped list's own
// box edits the cell and no check runs.
const ListParent::Step kPlainEdit[] = {
    {GLN_LBUTTONUP, 0}, {GLN_CANEDIT, 0},      {GLN_BEGINEDIT, 0},   {GLN_VALIDATE, 0},
    {GLN_ENDEDIT, 0},   {GLN_BEFORECHANGE, 0}, {GLN_VALUECHANGED, 0}};

TEST_F(ObjectList, APlainColumnEditsInTheGroupedListsOwnBox)
{
  clickCell(plain, 0);
  parent.heard.clear();
  // 256 is the id of the grouped list's own box, as the check below confirms.
  queue({{"set", "256", "free text"}, {"key", "Enter"}});
  clickCell(plain, 0);
  EXPECT_EQ(parent.editorId, 256);
  EXPECT_EQ(parent.heard, Steps(std::begin(kPlainEdit), std::end(kPlainEdit)));
  EXPECT_EQ(texts(plain)[0], "free text");
}

TEST_F(ObjectList, AColumnWhoseKeyWasTakenEditsAsAPlainOne)
{
  // The width column already holds this key, so the new column gets no record and none of the
  // distance behaviour asked for here.
  CListGroup* twin = list.addDistanceColumn("Twin", 60, kWidth, 0, "Twin", nullptr);
  list.setItemText(twin, 0, "abc");
  clickCell(twin, 0);
  parent.heard.clear();
  queue({{"set", "256", "free text"}, {"key", "Enter"}});
  clickCell(twin, 0);
  EXPECT_EQ(parent.editorId, 256);
  // Not a registered column: the click does not keep the selection either.
  Steps expected(std::begin(kPlainEdit), std::end(kPlainEdit));
  // For a registered column the list answers the row click itself; here it passes it on, so it is
  // heard before the rest.
  expected.insert(expected.begin(), {GLN_ROWCLICK, 0});
  EXPECT_EQ(parent.heard, expected);
  EXPECT_EQ(texts(twin)[0], "free text") << "no length check";
}

TEST_F(ObjectList, ACustomColumnWithoutAnEditorOfItsOwnUsesTheGroupedListsBox)
{
  CListGroup* custom =
      list.addColumn("Custom", 60, 9, QorUiGroupedListCtrl::kCustomEditor, nullptr, VT_BSTR);
  clickCell(custom, 1);
  parent.heard.clear();
  queue({{"set", "256", "x"}, {"key", "Enter"}});
  clickCell(custom, 1);
  EXPECT_EQ(parent.editorId, 256);
  EXPECT_EQ(texts(custom)[1], "x");
  // The list answered the start of the edit itself, with no editor.
  EXPECT_EQ(parent.heard, (Steps{{GLN_ROWCLICK, 1},
                                 {GLN_LBUTTONUP, 1},
                                 {GLN_CANEDIT, 1},
                                 {GLN_VALIDATE, 1},
                                 {GLN_ENDEDIT, 1},
                                 {GLN_BEFORECHANGE, 1},
                                 {GLN_VALUECHANGED, 1}}));
}

TEST_F(ObjectList, AKindBeyondTheKnownOnesEditsAsAPlainColumn)
{
  // The list knows no kind 8. It must be treated as plain and not as custom, and GLN_BEGINEDIT
  // reaching the parent is what tells the two apart.
  CListGroup* odd = list.addColumn("Odd", 60, 9, 8, nullptr, VT_BSTR);
  clickCell(odd, 1);
  parent.heard.clear();
  queue({{"set", "256", "x"}, {"key", "Enter"}});
  clickCell(odd, 1);
  EXPECT_EQ(parent.editorId, 256);
  EXPECT_EQ(texts(odd)[1], "x");
  EXPECT_EQ(
      std::count(parent.heard.begin(), parent.heard.end(), ListParent::Step{GLN_BEGINEDIT, 1}), 1)
      << "the parent may supply the editor";
}

TEST_F(ObjectList, OnlyAValueCellOfASelectedRowMayBeEdited)
{
  clickCell(width, 1);
  struct Case {
    const char* name;
    CListGroup* column;
    int row;
    LRESULT refused;
  };
  // 1 refuses and 0 raises no objection. Of these four only the value in the unselected row 2 is
  // refused; the row title and the heading, which is row -1, are not the list's to refuse.
  const Case cases[] = {
      {"aRowTitle", nullptr, 1, 0},
      {"aHeading", width, -1, 0},
      {"anUnselectedRow", width, 2, 1},
      {"theSelectedRow", width, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list.notifyParent(GLN_CANEDIT, c.column, c.row, 0), c.refused);
  }
}

TEST_F(ObjectList, EditorsOfColumnsScrolledUnderTheTitleStartRightOfIt)
{
  list.MoveWindow(0, 0, 150, 280); // narrow: the scroll range reaches the last columns
  // Scrolled so far that the style column starts 10 pixels under the titles.
  list.setScrollPosition(SB_HORZ, style->headerRect.left - (list.titleRect().right - 10), true);
  for (CListGroup* column : {width, style}) {
    SCOPED_TRACE(column->title);
    RECT cell;
    list.getCellRect(column, 0, cell);
    ASSERT_LT(cell.left, list.titleRect().right) << "the column lies under the titles";
    // The editor the list makes when the grouped list starts an edit there.
    GLNMHDR record;
    auto editor = reinterpret_cast<HWND>(list.sendNotify(GLN_BEGINEDIT, column, 0, 0, record));
    ASSERT_NE(editor, nullptr);
    RECT placed;
    ::GetWindowRect(editor, &placed);
    // A box that would start under the titles is moved to their last pixel, so it overlaps them by
    // one and doesn't start just beyond.
    POINT edge = {list.titleRect().right - 1, 0};
    ::ClientToScreen(list.m_hWnd, &edge);
    EXPECT_EQ(placed.left, edge.x);
    list.notifyParent(GLN_ENDEDIT, column, 0, 0);
    EXPECT_FALSE(::IsWindow(editor)) << "the end of the edit destroys it";
  }
}

TEST_F(ObjectList, AChoiceBoxAtTheTitlesEdgeStaysThere)
{
  list.MoveWindow(0, 0, 150, 280);
  // Here the column lands exactly on the titles' right edge, the first position that isn't under
  // them. The box must stay there, one pixel further right than a moved one.
  list.setScrollPosition(SB_HORZ, style->headerRect.left - list.titleRect().right, true);
  GLNMHDR record;
  auto editor = reinterpret_cast<HWND>(list.sendNotify(GLN_BEGINEDIT, style, 0, 0, record));
  ASSERT_NE(editor, nullptr);
  RECT placed;
  ::GetWindowRect(editor, &placed);
  POINT edge = {list.titleRect().right, 0};
  ::ClientToScreen(list.m_hWnd, &edge);
  EXPECT_EQ(placed.left, edge.x) << "only a box reaching under the titles moves";
  list.notifyParent(GLN_ENDEDIT, style, 0, 0);
}

TEST_F(ObjectList, RecordsAreFoundByKeyAndColumnWithTheDefaultForNeither)
{
  EXPECT_EQ(list.columnOfKey(kWidth), width);
  EXPECT_EQ(list.keyOfColumn(style), kStyle);
  // An unknown key gives a default record and not a failure: key -1, the plain kind and no column.
  // Callers can test the key to tell that nothing was found.
  const auto& missing = list.findRecordByKey(42);
  EXPECT_EQ(missing.key, -1);
  EXPECT_EQ(missing.kind, QorUiGroupedListCtrl::kPlainEditor);
  EXPECT_EQ(missing.column, nullptr);
  EXPECT_EQ(list.keyOfColumn(nullptr), -1) << "the title column has no record of its own";
  EXPECT_EQ(list.findRecordByColumn(material).kind, QorUiGroupedListCtrl::kDropDownEditor);
  const auto& labelled = list.findRecordByKey(kCount);
  EXPECT_EQ(labelled.label, "Count");
  EXPECT_EQ(labelled.kind, QorUiGroupedListCtrl::kNumberEditor);
  // A second column under a taken key: the key's record takes its label and check only.
  CListGroup* again = list.addDistanceColumn("Again", 60, kCount, 3, "Again", nullptr);
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(list.columnOfKey(kCount), count);
  EXPECT_EQ(list.findRecordByKey(kCount).label, "Again");
  EXPECT_EQ(list.findRecordByKey(kCount).checkKind, 3);
  // The second column got no record of its own, so looking it up gives the default one.
  EXPECT_EQ(list.findRecordByColumn(again).key, -1);
}

TEST_F(ObjectList, AKeyBelowTheDefaultBecomesTheRecordOfEveryStranger)
{
  // An unknown key falls back to the record with the lowest key. That is normally the default's
  // -1, but -5 lies below it, so this column now answers for key 42 too.
  CListGroup* low = list.addTextColumn("Low", 60, -5, nullptr);
  EXPECT_EQ(list.findRecordByKey(42).column, low);
  // The default record's column is null, so a search by a null column still matches it.
  EXPECT_EQ(list.findRecordByColumn(nullptr).key, -1) << "the default still matches its own";
}

TEST_F(ObjectList, ValuesReadAsLengthsAndAngles)
{
  struct Case {
    const char* text;
    bool hasValue;
    int status;
    double distance;
  };
  // Status 5100 goes with a text that could be read and -5001 with one that couldn't. An
  // unreadable text gives 0.0, just as a real zero length would, so only the status tells them
  // apart.
  const Case cases[] = {
      {"2.5", true, 5100, 2.5}, {"7/2", true, 5100, 3.5}, {"wide", true, -5001, 0.0},
      {"", true, -5001, 0.0},   {"", false, -5001, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CLgcData cell;
    // Skipping this leaves the cell with no value at all, which must read the same as an empty
    // text.
    if (c.hasValue)
      list.setValueText(nullptr, &cell, c.text);
    // Starts as neither expected status, so the call has to set it.
    int status = 0;
    EXPECT_DOUBLE_EQ(QorUiGroupedListCtrl::distanceFromValue(&cell, status), c.distance);
    EXPECT_EQ(status, c.status);
  }
  int status = 0;
  EXPECT_EQ(QorUiGroupedListCtrl::distanceFromValue(nullptr, status), 0.0);
  EXPECT_EQ(status, -5001);
  CLgcData angle;
  list.setValueText(nullptr, &angle, "180");
  // 180 is read as degrees and comes back in radians, as pi; the tolerance allows for rounding.
  EXPECT_NEAR(QorUiGroupedListCtrl::angleFromValue(&angle, status), 3.14159265358979, 1e-9);
  EXPECT_EQ(status, 5100);
}

TEST_F(ObjectList, ASingleSelectListLetsAClickSelectTheClickedRow)
{
  // Takes multiple selection away from a list that is already running, so the rule that keeps
  // several rows selected no longer applies.
  list.ModifyStyle(GLS_MULTISELECT, 0);
  clickCell(width, 0);
  clickCell(width, 2);
  EXPECT_EQ(list.getCurSel(), 2) << "nothing to keep: the click moves the current row";
}

} // namespace
