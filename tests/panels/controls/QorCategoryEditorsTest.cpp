// QorCategoryEditorsTest.cpp - the category control's in-place editors as a
// user meets them: a click on a value cell opens the cell's editor, typing is
// filtered by the cell type, Enter, Esc, the spin, a chosen entry and the
// cell button end it; the owner hears each stored value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinGdi.h"
#include "KyWinUser.h"
#include "QorCategoryCtrlFixture.h"
#include "QorCategoryEditors.h"
#include "QorCommonImages.h"

namespace {

// The act commands take their window ids as texts, so the ids are converted once here.
const std::string kEditor = std::to_string(kCatEditorId);
const std::string kSpin = std::to_string(kCatSpinId);

// Drives the whole control with simulated mouse and keyboard input. A test adds a cell, clicks it,
// acts on the editor that opens, lets posted messages arrive, and then checks the cell, its row
// and what the dialog was told.
class CategoryEditors : public CategoryCtrl {
protected:
  void SetUp() override
  {
    CategoryCtrl::SetUp();
    ASSERT_TRUE(act({"select", std::to_string(kCategoryCtrlId), "List"})) << last;
  }
  /// Adds the item and returns its stored copy.
  CCatDisplayItem& addCell(const CCategoryData& item, std::uint32_t flags = 0)
  {
    EXPECT_TRUE(control.addItem(item, flags));
    // Returns the control's own copy, found by category and label. Flags set through this
    // reference take effect on the next click, which changing the caller's item would not do.
    return *control.controller().storedItem(item);
  }
  /// A click well inside the value cell of the item's row, past a check box.
  bool clickValue(const CCatDisplayItem& item)
  {
    const int row = list().findRow(&item);
    RECT r;
    list().GetItemRect(row, &r, LVIR_BOUNDS);
    // The width of the name column plus 30 pixels lands in the value column.
    const int x = list().GetColumnWidth(0) + 30;
    // Cleared just before the click, so told holds what this click and the later steps cause and
    // nothing from the setup.
    dialog.told.clear();
    return act({"mouse", std::to_string(kCatListViewId),
                std::to_string(x) + "," + std::to_string((r.top + r.bottom) / 2)});
  }
  // The edit and the drop-down lists share this child id in the list view, so the same call finds
  // either one. It gives null once the editor is closed.
  CWnd* editor() const { return control.controller().listView()->GetDlgItem(kCatEditorId); }
  std::string editorText() const { return editor() ? editor()->GetWindowText() : "(none)"; }
  static std::int32_t intOf(const CCatDataSubItem& cell)
  {
    // A value of another type gives an impossible number, so a test fails when a cell lost its
    // type and not only when the number is wrong.
    CComVariant value = cell.getValue();
    return value.vt == VT_I4 ? value.lVal : -99999;
  }
  static double doubleOf(const CCatDataSubItem& cell)
  {
    CComVariant value = cell.getValue();
    return value.vt == VT_R8 ? value.dblVal : -99999.0;
  }
  /// Lets what the editors posted to themselves arrive.
  bool settle() { return act({"wait", "0"}); }
  // Reads the text from the view's value column, so it shows whether the row was refreshed and not
  // just whether the cell changed.
  std::string rowValue(const CCatDisplayItem& item) const
  {
    return list().GetItemText(list().findRow(&item), 1).GetString();
  }
};

using Sequence = std::vector<Told>;
/// The state bits a first click on a row changes.
constexpr std::int32_t kSelected = LVIS_SELECTED | LVIS_FOCUSED;

// A minus is accepted at the start of an integer that has none, so "12" becomes "-12"; there the
// second one is dropped. Home is needed both times, because typing moves the caret past the new
// character.
TEST_F(CategoryEditors, AMinusAtTheStartOfAnIntegerGivesMinusTwelveASecondIsRefused)
{
  CCategoryData level("Placement", "Level", CComVariant(12));
  CCatDisplayItem& item = addCell(level);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editorText(), "12");
  ASSERT_NE(list().GetDlgItem(kCatSpinId), nullptr) << "an integer gets a spin button";
  ASSERT_TRUE(act({"key", "Home"})) << last;
  ASSERT_TRUE(act({"type", "-"})) << last;
  EXPECT_EQ(editorText(), "-12");
  ASSERT_TRUE(act({"key", "Home"})) << last;
  ASSERT_TRUE(act({"type", "-"})) << last;
  EXPECT_EQ(editorText(), "-12");
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  // The edit closes through a message posted to itself, so the queue has to run before its absence
  // can be checked.
  settle();
  EXPECT_EQ(editor(), nullptr) << "Enter closes the edit";
  EXPECT_EQ(list().GetDlgItem(kCatSpinId), nullptr) << "the spin goes with its edit";
  EXPECT_EQ(intOf(item.getSubItem(kCatValueCell)), -12);
  EXPECT_EQ(rowValue(item), "-12");
  // The click itself selects the row and is told first, with the state bits that changed. The
  // stored value follows with -1, as it was typed and not picked from a list.
  const Sequence stored = {{CATN_SELECTITEM, "Level", kSelected}, {CATN_VALUECHANGED, "Level", -1}};
  EXPECT_EQ(dialog.told, stored);
}

// One keystroke: the text in the edit, the selected part from selStart up to but not including
// selEnd, the character typed, and the text expected afterwards. Equal ends mean a caret without a
// selection.
struct TypedChar {
  const char* name;
  VARTYPE type;
  const char* text;
  int selStart, selEnd;
  char typed;
  const char* after;
};

// The selected part is about to be replaced, so it must not count against the new character. In
// "-12" with "-1" selected a minus is allowed and gives "-2"; in "15e2" with "e" selected a point
// gives "15.2". Without a selection, a second point, a point after the exponent or an exponent
// before the point is refused.
const TypedChar kTypedChars[] = {
    {"intMinusAtStart", VT_I4, "12", 0, 0, '-', "-12"},
    {"intSecondMinus", VT_I4, "-12", 0, 0, '-', "-12"},
    {"intMinusOverAll", VT_I4, "12", 0, 2, '-', "-"},
    {"intMinusInside", VT_I4, "12", 1, 1, '-', "12"},
    {"intLetter", VT_I4, "12", 2, 2, 'x', "12"},
    {"shortDigit", VT_I2, "1", 1, 1, '7', "17"},
    {"intBackspace", VT_I4, "12", 2, 2, '\b', "1"},
    {"intPlus", VT_I4, "12", 0, 0, '+', "12"},
    {"floatMinusAtStart", VT_R8, "1.5", 0, 0, '-', "-1.5"},
    {"floatSecondMinusAtStart", VT_R8, "-1.5", 0, 0, '-', "-1.5"},
    {"floatPlusOverAll", VT_R8, "1.5", 0, 3, '+', "+"},
    {"floatSecondPoint", VT_R8, "1.5", 3, 3, '.', "1.5"},
    {"floatPointOverThePoint", VT_R8, "1.5", 1, 2, '.', "1.5"},
    {"floatPointAfterExponent", VT_R8, "1e5", 3, 3, '.', "1e5"},
    {"floatFirstPoint", VT_R8, "15", 1, 1, '.', "1.5"},
    {"floatMinusAfterExponent", VT_R8, "1.5e", 4, 4, '-', "1.5e-"},
    {"floatPlusInside", VT_R8, "15", 1, 1, '+', "15"},
    {"floatExponentBeforePoint", VT_R8, "1.5", 1, 1, 'e', "1.5"},
    {"floatSecondExponent", VT_R8, "1e5", 3, 3, 'E', "1e5"},
    {"floatExponent", VT_R4, "1.5", 3, 3, 'E', "1.5E"},
    {"floatLetter", VT_R8, "1.5", 3, 3, 'x', "1.5"},
    {"intMinusOverTheMinus", VT_I4, "-12", 0, 2, '-', "-2"},
    {"floatMinusOverTheMinus", VT_R8, "-1.5", 0, 2, '-', "-.5"},
    {"floatExponentOverTheExponent", VT_R8, "1e5", 1, 2, 'E', "1E5"},
    {"floatPointOverTheExponent", VT_R8, "15e2", 2, 3, '.', "15.2"},
    {"textAnything", VT_BSTR, "ab", 2, 2, '-', "ab-"},
};

class CategoryEditTyping : public CategoryEditors,
                           public ::testing::WithParamInterface<TypedChar> {};

TEST_P(CategoryEditTyping, TheCellTypeFiltersEachCharacter)
{
  const TypedChar& c = GetParam();
  const CComVariant one(1);
  CComVariant start;
  // The filter depends on the cell's type, so the number 1 is converted to the type under test. A
  // text cell gets "x" in its place.
  VariantChangeType(&start, &one, 0, c.type);
  if (c.type == VT_BSTR)
    start = qorCatTextValue("x");
  CCatDisplayItem& item = addCell(CCategoryData("Typing", "Cell", start));
  ASSERT_TRUE(clickValue(item)) << last;
  CWnd* edit = editor();
  ASSERT_NE(edit, nullptr);
  // Sets the text directly, which sends no character messages and so bypasses the filter. This
  // allows starting texts such as "1.5e" to be set up whatever the filter thinks of them.
  edit->SetWindowText(c.text);
  // The selection has to be set after the text, because replacing the text resets it.
  edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(c.selStart), c.selEnd);
  ASSERT_TRUE(act({"type", std::string(1, c.typed)})) << last;
  EXPECT_EQ(edit->GetWindowText(), c.after);
}

// Uses the name column of the table as the test name, so a failure names its row. The names must
// therefore be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CategoryEditTyping, ::testing::ValuesIn(kTypedChars),
                         [](const auto& info) { return std::string(info.param.name); });

// The filter lets a number be typed bit by bit, so an edit can end in an unfinished form. "1.5e"
// is stored as 1.5, and an emptied integer as 0 in place of its old 7.
TEST_F(CategoryEditors, AnOpenExponentIsCompletedAndAnEmptyIntegerIsZero)
{
  CCatDisplayItem& ratio = addCell(CCategoryData("Typing", "Ratio", CComVariant(2.0)));
  ASSERT_TRUE(clickValue(ratio)) << last;
  ASSERT_TRUE(act({"set", kEditor, "1.5e"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_DOUBLE_EQ(doubleOf(ratio.getSubItem(kCatValueCell)), 1.5);

  CCatDisplayItem& count = addCell(CCategoryData("Typing", "Count", CComVariant(7)));
  ASSERT_TRUE(clickValue(count)) << last;
  ASSERT_TRUE(act({"set", kEditor, ""})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(intOf(count.getSubItem(kCatValueCell)), 0);
}

// Losing the focus commits an edit just as Enter does. The refused 9 must neither be stored nor
// closed away, so the edit stays with its text selected, ready to be overtyped.
TEST_F(CategoryEditors, ATextOutsideTheRangeIsRefusedAndStaysSelectedAfterAClickElsewhere)
{
  CCategoryData level("Placement", "Level", CComVariant(3));
  CCatDataValidation range;
  range.setRange(-5, 5);
  level.setValidation(range);
  CCatDisplayItem& item = addCell(level);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"set", kEditor, "9"})) << last;
  // The click on the list takes the focus from the edit, which commits.
  list().SetFocus();
  settle();
  ASSERT_NE(editor(), nullptr) << "a refused text keeps its edit open";
  int start = -1, end = -1;
  // One character is in the edit, so a selection from 0 to 1 covers the whole text.
  static_cast<CEdit*>(editor())->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(intOf(item.getSubItem(kCatValueCell)), 3);
  // The range is checked before the owner is asked, so no CATN_VALUECHANGED appears for the 9.
  EXPECT_EQ(dialog.told, (Sequence{{CATN_SELECTITEM, "Level", kSelected}}));
}

// Closing takes the focus from the edit, and losing the focus normally commits. Esc has to cancel
// that commit, or the 4 would be stored on the way out.
TEST_F(CategoryEditors, EscLeavesTheValueThoughTheEditThenLosesTheFocus)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(3)));
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"set", kEditor, "4"})) << last;
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(intOf(item.getSubItem(kCatValueCell)), 3);
  EXPECT_EQ(dialog.told, (Sequence{{CATN_SELECTITEM, "Level", kSelected}}));
}

// Starting at 4 in a range of 3 to 5, the presses give 5, 5 again at the top, then 4, 3, and 3
// again at the bottom.
TEST_F(CategoryEditors, TheSpinStepsAndHoldsAtTheEndsOfTheRange)
{
  CCategoryData level("Placement", "Level", CComVariant(4));
  CCatDataValidation range;
  range.setRange(3, 5);
  level.setValidation(range);
  CCatDisplayItem& item = addCell(level);
  ASSERT_TRUE(clickValue(item)) << last;
  CWnd* spin = list().GetDlgItem(kCatSpinId);
  ASSERT_NE(spin, nullptr);
  RECT r;
  spin->GetClientRect(&r);
  // The arrows share one window: a click one pixel below its top hits the upper one, and a click
  // near the bottom edge hits the lower one.
  const std::string up = std::to_string(r.right / 2) + ",1";
  const std::string down = std::to_string(r.right / 2) + "," + std::to_string(r.bottom - 2);
  const std::pair<const std::string*, const char*> presses[] = {
      {&up, "5"}, {&up, "5"}, {&down, "4"}, {&down, "3"}, {&down, "3"}};
  for (const auto& [where, shown] : presses) {
    ASSERT_TRUE(act({"mouse", kSpin, *where})) << last;
    EXPECT_EQ(editorText(), shown);
    // The stepped number is selected whole, so typing replaces it.
    int start = -1, end = -1;
    static_cast<CEdit*>(editor())->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
  }
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  // The spin changes the edit's text; the cell is checked after Enter has committed it.
  EXPECT_EQ(intOf(item.getSubItem(kCatValueCell)), 3);
}

// The owner hears of the 8 and refuses it with a non-zero answer. The edit has already been used,
// so the cell and the row are both checked for the old 3.
TEST_F(CategoryEditors, AVetoedValueLeavesTheOldOneInTheCellAndTheRow)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(3)));
  dialog.answers[CATN_VALUECHANGED] = 1;
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"set", kEditor, "8"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(intOf(item.getSubItem(kCatValueCell)), 3);
  EXPECT_EQ(rowValue(item), "3");
  const Sequence vetoed = {{CATN_SELECTITEM, "Level", kSelected}, {CATN_VALUECHANGED, "Level", -1}};
  EXPECT_EQ(dialog.told, vetoed);
}

TEST_F(CategoryEditors, AListCellStoresTheChosenEntryButNotTheOneAlreadyChosen)
{
  dialog.entries = {"Box", "Cone", "Dome"};
  // For a list request the answer is the index of the current entry, so 1 makes the list open at
  // "Cone".
  dialog.answers[CATN_GETLIST] = 1;
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("Cone")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataCombo*>(editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 3);
  EXPECT_EQ(combo->GetCurSel(), 1);
  // Choosing the entry the list opened with closes it but stores nothing. The notifications of
  // this first round are dropped by the next clickValue.
  ASSERT_TRUE(act({"select", kEditor, "Cone"})) << last;
  settle();
  EXPECT_EQ(editor(), nullptr);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"select", kEditor, "Dome"})) << last;
  settle();
  EXPECT_EQ(rowValue(item), "Dome");
  // The row is still selected from the first click, so the second one brings no CATN_SELECTITEM,
  // just the two questions for filling the list.
  const Sequence opened = {{CATN_GETLIST, "Form", 0}, {CATN_GETLISTSTYLE, "Form", 0}};
  Sequence chosen = opened;
  // The last number is the index of the chosen entry: "Dome" is entry 2.
  chosen.push_back({CATN_VALUECHANGED, "Form", 2});
  EXPECT_EQ(dialog.told, chosen);
}

// If the owner supplies no entries at once, it is asked for them by index until it has none for an
// index. Without a first entry no list opens, although the style is still asked for.
TEST_F(CategoryEditors, EntriesAreAskedOneByOneWhenTheOwnerFillsNoListAndNoneOpenNothing)
{
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("Cone")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  ASSERT_TRUE(clickValue(item)) << last;
  EXPECT_EQ(editor(), nullptr) << "no entry, no list";
  const Sequence none = {{CATN_SELECTITEM, "Form", kSelected},
                         {CATN_GETLIST, "Form", 0},
                         {CATN_GETLISTENTRY, "Form", 0},
                         {CATN_GETLISTSTYLE, "Form", 0}};
  EXPECT_EQ(dialog.told, none);

  dialog.oneByOne = {"Box", "Cone"};
  dialog.answers[CATN_GETLIST] = -1; // no current entry: the cell's text picks one
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataCombo*>(editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 2);
  EXPECT_EQ(combo->startingEntry(), 1) << "the cell's text picks the entry";
  // Two entries take three questions: indexes 0 and 1 bring "Box" and "Cone", and index 2 gets no
  // entry, which ends the filling.
  const Sequence asked = {{CATN_GETLIST, "Form", 0},
                          {CATN_GETLISTENTRY, "Form", 0},
                          {CATN_GETLISTENTRY, "Form", 1},
                          {CATN_GETLISTENTRY, "Form", 2},
                          {CATN_GETLISTSTYLE, "Form", 0}};
  EXPECT_EQ(dialog.told, asked);
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
  EXPECT_EQ(editor(), nullptr);
}

TEST_F(CategoryEditors, ABooleanOpensItsTwoEntriesWhateverTheOwnerWouldGive)
{
  // Three entries that must not show up. A Boolean cell fills its list with its own two words and
  // does not consult the owner.
  dialog.entries = {"Alpha", "Beta", "Gamma"};
  CCatDisplayItem& item = addCell(CCategoryData("Marks", "Load bearing", CComVariant(false)));
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataCombo*>(editor());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 2);
  CString shown;
  combo->GetLBText(combo->GetCurSel(), shown);
  EXPECT_EQ(std::string(shown.GetString()), qorCatBooleanText(false));
  EXPECT_EQ(dialog.told, (Sequence{{CATN_SELECTITEM, "Load bearing", kSelected}}))
      << "a Boolean asks the owner nothing";
  ASSERT_TRUE(act({"select", kEditor, qorCatBooleanText(true)})) << last;
  settle();
  CComVariant value = item.getSubItem(kCatValueCell).getValue();
  // The chosen word has to be stored as a Boolean and not as text. The value is compared with
  // VARIANT_FALSE, so any true value passes.
  ASSERT_EQ(value.vt, VT_BOOL);
  EXPECT_NE(value.boolVal, VARIANT_FALSE);
}

TEST_F(CategoryEditors, TheDropDownIsWidenedByOneScrollBarOrTwoPastTwoHundredPixels)
{
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("x")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  dialog.entries = {"Wide entry text"};
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_NE(editor(), nullptr);
  const std::vector<std::string> texts = {"Wide entry text"};
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // 11 entries of 17 pixels are 187 high and 12 are 204, so the two calls lie on either side of
  // 200. Just the higher list gets the width of a second scroll bar.
  const int one = qorCatDroppedWidth(*editor(), texts, 11 * 17);
  EXPECT_EQ(qorCatDroppedWidth(*editor(), texts, 12 * 17), one + bar);
  EXPECT_GT(one, bar);
}

// Unlike a plain list, an image list has no starting entry to compare with. Choosing "Brick",
// which is already shown, is therefore a choice and is told to the owner with index 0.
TEST_F(CategoryEditors, AnImageListStoresTheChosenEntrysData)
{
  dialog.pictureEntries = {{"Brick", 41, 0}, {"Concrete", 42, 1}};
  CCatDisplayItem& item = addCell(CCategoryData("Finish", "Material", qorCatTextValue("Brick")));
  item.getSubItem(kCatValueCell).setFlags(CATF_IMAGELIST);
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataComboEx*>(editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCurSel(), 0) << "the cell's text picks the entry";
  EXPECT_EQ(combo->getEntryData(1), 42);
  // An index past the last entry gives 0 as its data.
  EXPECT_EQ(combo->getEntryData(2), 0);
  RECT row;
  list().GetItemRect(0, &row, LVIR_BOUNDS);
  // An entry is as high as a row of the list view, but at least 16 pixels.
  EXPECT_EQ(combo->entryHeight(), std::max<int>(16, row.bottom - row.top));
  // No starting entry: even the entry shown is stored when chosen.
  ASSERT_TRUE(act({"select", kEditor, "Brick"})) << last;
  settle();
  // The list questions carry kCatValueCell here, where a plain list sends 0. An owner that handles
  // both kinds must not take that number for an entry index.
  const Sequence chosen = {
      {CATN_SELECTITEM, "Material", kSelected},
      {CATN_GETLIST, "Material", kCatValueCell},
      {CATN_GETLISTSTYLE, "Material", kCatValueCell},
      {CATN_VALUECHANGED, "Material", 0},
  };
  EXPECT_EQ(dialog.told, chosen);
}

// The owner answers 7 with two entries, which names none of them. The list then falls back on the
// cell's text, and "conc" picks "Concrete" at index 1 because a beginning is enough.
TEST_F(CategoryEditors, AnImageListCurrentIndexPastTheEntriesLetsTheCellsTextChoose)
{
  dialog.pictureEntries = {{"Brick", 41, 0}, {"Concrete", 42, 1}};
  dialog.answers[CATN_GETLIST] = 7;
  CCatDisplayItem& item = addCell(CCategoryData("Finish", "Material", qorCatTextValue("conc")));
  item.getSubItem(kCatValueCell).setFlags(CATF_IMAGELIST);
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataComboEx*>(editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCurSel(), 1) << "the entry the cell's text begins, case ignored";
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
}

// The button has the keyboard once the cell is opened, so Enter presses it. The owner fills in the
// new text during CATN_BUTTONCLICK, and that text is then stored like any other value.
TEST_F(CategoryEditors, TheCellButtonIsCaptionedAndEnterHandsTheOwnersTextOn)
{
  CCatDisplayItem& item = addCell(CCategoryData("Files", "Path", qorCatTextValue("a.txt")));
  item.getSubItem(kCatValueCell).setFlags(CATF_BUTTON);
  dialog.buttonText = "b.txt";
  ASSERT_TRUE(clickValue(item)) << last;
  CWnd* button = list().GetDlgItem(kCatButtonId);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetWindowText(), "...");
  RECT r;
  button->GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, r.bottom - r.top) << "the button is square";
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(rowValue(item), "b.txt");
  // The owner is asked for an image before the button is shown. After the press comes the click
  // and then the change, with -1 as no list entry is involved.
  const Sequence pressed = {{CATN_SELECTITEM, "Path", kSelected},
                            {CATN_GETBUTTONIMAGE, "Path", 0},
                            {CATN_BUTTONCLICK, "Path", 0},
                            {CATN_VALUECHANGED, "Path", -1}};
  EXPECT_EQ(dialog.told, pressed);
  // The press stores the text but leaves the button open; Esc closes it.
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
  EXPECT_EQ(list().GetDlgItem(kCatButtonId), nullptr);
}

// The flag on the cell and the style of the whole control each have to be enough on their own to
// keep the editor shut.
TEST_F(CategoryEditors, AReadOnlyControlOrCellOpensNoEditor)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(3)));
  item.getSubItem(kCatValueCell).setFlags(CATF_READONLY);
  ASSERT_TRUE(clickValue(item)) << last;
  EXPECT_EQ(editor(), nullptr);
  // The cell's flag is cleared first, so the second click is stopped by the control's style alone.
  item.getSubItem(kCatValueCell).setFlags(0);
  control.ModifyStyle(0, CATS_READONLY);
  ASSERT_TRUE(clickValue(item)) << last;
  EXPECT_EQ(editor(), nullptr);
}

// Opening by keyboard depends on the column last clicked. Esc closes the editor without forgetting
// that column, so Space in the list opens the same cell again.
TEST_F(CategoryEditors, SpaceOpensTheFocusedColumnsEditorAndScrollingClosesIt)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(3)));
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
  list().SetFocus();
  ASSERT_TRUE(act({"key", "Space"})) << last;
  ASSERT_NE(editor(), nullptr) << "the value column keeps the focus";
  // Scrolling moves the row away from under the editor. It must be gone when the message returns,
  // so no settle comes before the check.
  list().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(editor(), nullptr);
  // The controller's own pointer has to be cleared as well, or it would refer to a closed window.
  EXPECT_EQ(control.controller().editEditor(), nullptr);
}

} // namespace

namespace {

// A CATF_BUTTONEDIT cell opens two windows side by side, and the edit is the one that gets the
// keyboard, so typing works at once.
TEST_F(CategoryEditors, AButtonEditCellHasItsEditLeftOfTheButtonWhichKeepsNoFocus)
{
  CCatDisplayItem& item = addCell(CCategoryData("Files", "Path", qorCatTextValue("a.txt")));
  item.getSubItem(kCatValueCell).setFlags(CATF_BUTTONEDIT);
  ASSERT_TRUE(clickValue(item)) << last;
  CWnd* button = list().GetDlgItem(kCatButtonId);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(editor(), nullptr);
  RECT edit, box;
  editor()->GetWindowRect(&edit);
  button->GetWindowRect(&box);
  EXPECT_EQ(edit.right, box.left - 1) << "the edit ends a pixel before the button";
  EXPECT_EQ(GetFocus(), editor()->m_hWnd);
  EXPECT_TRUE(control.controller().isEditorFocused());
  // The button's command counts only while the button has the keyboard.
  dialog.told.clear();
  // A result of 1 says that the command belongs to the button, even though nothing is done because
  // the edit has the focus. 0 says that the id is not the button's.
  EXPECT_EQ(control.controller().onButtonCommand(MAKEWPARAM(kCatButtonId, 0), 0), 1);
  EXPECT_EQ(control.controller().onButtonCommand(MAKEWPARAM(kCatEditorId, 0), 0), 0);
  EXPECT_TRUE(dialog.told.empty());
  ASSERT_TRUE(act({"set", kEditor, "c.txt"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(rowValue(item), "c.txt");
}

TEST_F(CategoryEditors, AnOwnersIconTakesThePlaceOfTheCaption)
{
  CCatDisplayItem& item = addCell(CCategoryData("Files", "Path", qorCatTextValue("a.txt")));
  item.getSubItem(kCatValueCell).setFlags(CATF_BUTTON);
  const QorCommonImages images;
  HICON icon = images.getIconHandle(23);
  ASSERT_NE(icon, nullptr);
  // The answer to CATN_GETBUTTONIMAGE is the icon handle itself, carried as a result value; 0
  // means no icon and leaves the "..." caption.
  dialog.answers[CATN_GETBUTTONIMAGE] = reinterpret_cast<LRESULT>(icon);
  ASSERT_TRUE(clickValue(item)) << last;
  auto* button = static_cast<CButton*>(list().GetDlgItem(kCatButtonId));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetWindowText(), "");
  EXPECT_EQ(button->GetIcon(), icon);
  // BS_ICON is needed besides the icon, as a button without that style does not draw the icon as
  // its face.
  EXPECT_NE(button->GetStyle() & BS_ICON, 0u);
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
}

// Moving with the arrows stores nothing yet; Tab and Enter both commit the entry reached. The
// first round changes "Box" to "Cone".
TEST_F(CategoryEditors, TabAndEnterInAListStoreTheEntryTheArrowsMovedTo)
{
  dialog.entries = {"Box", "Cone", "Dome"};
  // The owner names entry 0 as current on each opening, whatever the cell holds. In the second
  // round Down therefore leads from "Box" to "Cone" again and not on to "Dome".
  dialog.answers[CATN_GETLIST] = 0;
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("Box")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  for (const char* key : {"Tab", "Enter"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(clickValue(item)) << last;
    ASSERT_NE(editor(), nullptr);
    ASSERT_TRUE(act({"key", "Down"})) << last;
    ASSERT_TRUE(act({"key", key})) << last;
    settle();
    EXPECT_EQ(editor(), nullptr);
  }
  EXPECT_EQ(rowValue(item), "Cone") << "each list starts at entry 0, the owner's current one";
}

TEST_F(CategoryEditors, ASpinOverATextThatIsNoNumberStartsFromZero)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(4)));
  ASSERT_TRUE(clickValue(item)) << last;
  // Placed directly, since the character filter of an integer cell would refuse a letter.
  editor()->SetWindowText("x");
  CWnd* spin = list().GetDlgItem(kCatSpinId);
  ASSERT_NE(spin, nullptr);
  RECT r;
  spin->GetClientRect(&r);
  ASSERT_TRUE(act({"mouse", kSpin, std::to_string(r.right / 2) + ",1"})) << last;
  // The first press replaces the unusable text with 0 itself and does not add a step to it, so the
  // result is 0 and not 1.
  EXPECT_EQ(editorText(), "0");
  // Setting an edit's text by program clears its modified mark. The spin has to set it again for
  // its number to count as the user's change.
  EXPECT_TRUE(static_cast<CEdit*>(editor())->GetModify());
}

// Here the commit is part of the call: the 7 is in the cell before any posted message has run. The
// settle at the end merely lets what is left in the queue arrive.
TEST_F(CategoryEditors, ClosingTheEditorsStoresWhatTheOpenEditHolds)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(4)));
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"set", kEditor, "7"})) << last;
  control.controller().closeEditors();
  EXPECT_EQ(control.controller().editEditor(), nullptr);
  EXPECT_EQ(intOf(item.getSubItem(kCatValueCell)), 7);
  settle();
}

} // namespace

namespace {

TEST_F(CategoryEditors, AnIntegersEditOpensWithItsTextSelectedAndTheSpinInsideTheCell)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(12)));
  const int row = list().findRow(&item);
  // Taken before the click, in client coordinates of the list. The window rectangles are in screen
  // coordinates, so they are converted below before the comparison.
  const RECT cell = list().cellRect(row, 1);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_NE(editor(), nullptr);
  int start = -1, end = -1;
  static_cast<CEdit*>(editor())->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2) << "typing replaces the whole text";
  CWnd* spin = list().GetDlgItem(kCatSpinId);
  ASSERT_NE(spin, nullptr);
  RECT edit, box;
  editor()->GetWindowRect(&edit);
  spin->GetWindowRect(&box);
  list().ScreenToClient(&edit);
  list().ScreenToClient(&box);
  EXPECT_EQ(box.left, edit.right) << "the spin follows the edit";
  EXPECT_EQ(box.right, cell.right) << "and ends with the cell";
  // The spin is one pixel taller than the edit at the top and at the bottom.
  EXPECT_EQ(box.top, edit.top - 1);
  EXPECT_EQ(box.bottom, edit.bottom + 1);
  // The whole "12" is selected when the edit opens, so a single digit replaces it and does not
  // make "712" or "127".
  ASSERT_TRUE(act({"type", "7"})) << last;
  EXPECT_EQ(editorText(), "7");
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
}

// Enter closes the edit without a commit if the text was not changed, so the owner hears of the
// click's selection and of nothing else.
TEST_F(CategoryEditors, EnterOnAnUnchangedTextStoresNothingAndTellsNothing)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(3)));
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(dialog.told, (Sequence{{CATN_SELECTITEM, "Level", kSelected}}));
}

TEST_F(CategoryEditors, TheValidationLimitCutsWhatIsTyped)
{
  CCategoryData code("Identity", "Code", qorCatTextValue("AB"));
  // The 3 is the greatest number of characters, not a range. "ABCDE" is cut to "ABC" while it is
  // entered, and the cut text is what Enter stores.
  code.setValidation(CCatDataValidation(3));
  CCatDisplayItem& item = addCell(code);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"set", kEditor, "ABCDE"})) << last;
  EXPECT_EQ(editorText(), "ABC");
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(rowValue(item), "ABC");
}

// A value typed by the user holds for the whole selection, so storing it must clear the mark. The
// row then shows the 5 and not the marker text.
TEST_F(CategoryEditors, AStoredEditEndsTheVariesMark)
{
  CCatDisplayItem& item = addCell(CCategoryData("Placement", "Level", CComVariant(3)));
  control.controller().setVaries(0, true);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"set", kEditor, "5"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_FALSE(control.controller().getVaries(0));
  EXPECT_EQ(rowValue(item), "5");
}

// A list treats the loss of focus in the opposite way to an edit: the entry reached with Down is
// dropped and the cell keeps "Box". An edit would have stored its text.
TEST_F(CategoryEditors, AListLeftForAnotherWindowClosesWithoutStoring)
{
  dialog.entries = {"Box", "Cone", "Dome"};
  dialog.answers[CATN_GETLIST] = 0;
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("Box")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_NE(editor(), nullptr);
  ASSERT_TRUE(act({"key", "Down"})) << last;
  list().SetFocus();
  settle();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(rowValue(item), "Box");
  const Sequence opened = {{CATN_SELECTITEM, "Form", kSelected},
                           {CATN_GETLIST, "Form", 0},
                           {CATN_GETLISTSTYLE, "Form", 0}};
  EXPECT_EQ(dialog.told, opened);
}

TEST_F(CategoryEditors, AListStartsAtTheEntryTheCellsTextNamesCaseIgnored)
{
  dialog.entries = {"Box", "Cone", "Dome"};
  // With -1 the owner names no current entry, so the cell's text is compared with the entries.
  // "cONE" matches "Cone" at index 1.
  dialog.answers[CATN_GETLIST] = -1;
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("cONE")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataCombo*>(editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->startingEntry(), 1);
  EXPECT_EQ(combo->GetCurSel(), 1);
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
}

TEST_F(CategoryEditors, AnEditableListKeepsATypedTextWhenTheValueWasNoEntry)
{
  dialog.entries = {"Box", "Cone"};
  dialog.answers[CATN_GETLIST] = -1;
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("Sphere")));
  item.getSubItem(kCatValueCell).setFlags(CATF_EDITLIST);
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataCombo*>(editor());
  ASSERT_NE(combo, nullptr);
  // "Sphere" is not among the entries, so the list opens without a starting one.
  EXPECT_EQ(combo->startingEntry(), -1);
  combo->SetWindowText("Pyramid");
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(editor(), nullptr);
  // The typed "Pyramid" does not reach the cell. The row still shows "Sphere", and the last thing
  // the owner heard was the style question asked while the list was being opened.
  EXPECT_EQ(rowValue(item), "Sphere");
  EXPECT_EQ(dialog.told.back(), (Told{CATN_GETLISTSTYLE, "Form", 0}));
}

TEST_F(CategoryEditors, AnImageListsDropDownIsAsWideAsItsWidestEntry)
{
  dialog.pictureEntries = {{"Brick", 41, 0},
                           {"Reinforced concrete, fair-faced, sand-blasted and sealed", 42, 1}};
  CCatDisplayItem& item = addCell(CCategoryData("Finish", "Material", qorCatTextValue("Brick")));
  item.getSubItem(kCatValueCell).setFlags(CATF_IMAGELIST);
  ASSERT_TRUE(clickValue(item)) << last;
  auto* combo = dynamic_cast<CCatDataComboEx*>(editor());
  ASSERT_NE(combo, nullptr);
  // Two entries of 18 pixels are 36 high, far below 200, so the expected width includes one scroll
  // bar and not two.
  const int wanted = qorCatDroppedWidth(
      *combo, {"Brick", "Reinforced concrete, fair-faced, sand-blasted and sealed"}, 2 * 18);
  RECT box;
  combo->GetWindowRect(&box);
  // Guards the comparison after it: with entries narrower than the cell, the width of the box
  // itself could decide and the check would prove little.
  ASSERT_GT(wanted, box.right - box.left) << "the entry is wider than the cell";
  EXPECT_EQ(combo->GetDroppedWidth(), wanted);
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
}

// The button stays open after a mouse click as it does after Enter. It closes when the focus moves
// to the list, and that stores nothing further.
TEST_F(CategoryEditors, TheCellButtonClosesWhenTheFocusGoesAndAClickAsksTheOwner)
{
  CCatDisplayItem& item = addCell(CCategoryData("Files", "Path", qorCatTextValue("a.txt")));
  item.getSubItem(kCatValueCell).setFlags(CATF_BUTTON);
  dialog.buttonText = "b.txt";
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_NE(list().GetDlgItem(kCatButtonId), nullptr);
  ASSERT_TRUE(act({"mouse", std::to_string(kCatButtonId), "3,3"})) << last;
  settle();
  EXPECT_EQ(rowValue(item), "b.txt");
  list().SetFocus();
  settle();
  EXPECT_EQ(list().GetDlgItem(kCatButtonId), nullptr);
}

} // namespace

namespace {

// What Enter stores of a numeric text: an empty text is 0 and an open
// exponent is completed, and the value keeps the cell's type.
struct StoredText {
  const char* name;
  VARTYPE type;
  const char* typed;
  double stored;
};

// The cases cover two widths each of real and integer cells. "25e-1" is 2.5 and shows that a
// complete negative exponent is left as typed.
const StoredText kStoredTexts[] = {
    {"doubleOpenExponent", VT_R8, "1.5e", 1.5},
    {"singleOpenExponent", VT_R4, "2E", 2.0},
    {"doubleEmpty", VT_R8, "", 0.0},
    {"singleEmpty", VT_R4, "", 0.0},
    {"longEmpty", VT_I4, "", 0.0},
    {"shortEmpty", VT_I2, "", 0.0},
    {"doubleNegativeExponent", VT_R8, "25e-1", 2.5},
};

class CategoryEditStoring : public CategoryEditors,
                            public ::testing::WithParamInterface<StoredText> {};

TEST_P(CategoryEditStoring, EnterStoresTheTextAsTheCellsNumber)
{
  const StoredText& c = GetParam();
  // All cells start at 7, which no case stores, so each Enter is a real change. An unchanged text
  // would bring no CATN_VALUECHANGED.
  const CComVariant seven(7);
  CComVariant start;
  ASSERT_TRUE(SUCCEEDED(VariantChangeType(&start, &seven, 0, c.type)));
  CCatDisplayItem& item = addCell(CCategoryData("Typing", "Cell", start));
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"set", kEditor, c.typed})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  settle();
  EXPECT_EQ(editor(), nullptr) << "a valid text closes its edit";
  const CComVariant value = item.getSubItem(kCatValueCell).getValue();
  // The empty and unfinished texts must not turn the cell into text or into another number type.
  EXPECT_EQ(value.vt, c.type);
  // Converting to a double lets one comparison serve the integer and the real types alike.
  CComVariant real;
  ASSERT_TRUE(SUCCEEDED(VariantChangeType(&real, &value, 0, VT_R8)));
  EXPECT_DOUBLE_EQ(real.dblVal, c.stored);
  EXPECT_EQ(dialog.told.back(), (Told{CATN_VALUECHANGED, "Cell", -1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoryEditStoring, ::testing::ValuesIn(kStoredTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CategoryEditors, TheOwnerHearsThePictureEntryChosenWithItsData)
{
  dialog.pictureEntries = {{"Brick", 41, 0}, {"Concrete", 42, 1}, {"Timber", 43, 2}};
  CCatDisplayItem& item = addCell(CCategoryData("Finish", "Material", qorCatTextValue("Brick")));
  item.getSubItem(kCatValueCell).setFlags(CATF_IMAGELIST);
  const struct {
    const char* entry;
    std::int32_t index;
    // The entries run from the last to the first, so each choice differs from the value the
    // previous round stored, and each index comes with its own data.
    LPARAM data;
  } choices[] = {{"Timber", 2, 43}, {"Concrete", 1, 42}, {"Brick", 0, 41}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.entry);
    ASSERT_TRUE(clickValue(item)) << last;
    ASSERT_TRUE(act({"select", kEditor, choice.entry})) << last;
    settle();
    EXPECT_EQ(dialog.told.back(), (Told{CATN_VALUECHANGED, "Material", choice.index}));
    // The data travels beside the index in the same notification, so the owner can identify an
    // entry without counting: index 2 is "Timber" with 43.
    EXPECT_EQ(dialog.changedData, choice.data);
    EXPECT_EQ(rowValue(item), choice.entry);
  }
}

// The counterpart of the picture list: plain entries carry no data, so the owner receives the
// index 2 and a data value of 0.
TEST_F(CategoryEditors, APlainListHandsNoEntryData)
{
  dialog.entries = {"Box", "Cone", "Dome"};
  dialog.answers[CATN_GETLIST] = 0;
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("Box")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_TRUE(act({"select", kEditor, "Dome"})) << last;
  settle();
  EXPECT_EQ(dialog.told.back(), (Told{CATN_VALUECHANGED, "Form", 2}));
  EXPECT_EQ(dialog.changedData, 0);
}

} // namespace

namespace {

TEST_F(CategoryEditors, AnEditWritesInTheViewsFontAndAnIntegersTextKeepsClearOfTheSpin)
{
  CCatDisplayItem& count = addCell(CCategoryData("Placement", "Level", CComVariant(12)));
  CCatDisplayItem& name = addCell(CCategoryData("Identity", "Name", qorCatTextValue("Wall")));
  // A font of the view's own, so the edit's can't match it by default; the
  // view gets its old one back before this one goes.
  struct ViewFont {
    // The old font is read in the initializer list, before the body sets the new one, so the
    // destructor can restore it.
    explicit ViewFont(CWnd& view) : view(view), old(view.GetFont())
    {
      LOGFONT look;
      // A negative height asks for the height of the characters rather than that of the line.
      look.lfHeight = -15;
      look.lfWeight = FW_BOLD;
      font = CreateFontIndirect(&look);
      view.SetFont(font, FALSE);
    }
    ~ViewFont()
    {
      // The order matters: the view must stop using the font before the font is deleted. Being a
      // local object, this also runs if an ASSERT leaves the test early.
      view.SetFont(old, FALSE);
      DeleteObject(font);
    }
    CWnd& view;
    HFONT old;
    HFONT font;
  } viewFont(list());
  ASSERT_NE(viewFont.font, nullptr);
  // Expected right margins inside the edit: 5 pixels for the integer, which has a spin next to it,
  // and 0 for the text, which has none.
  const struct {
    CCatDisplayItem* item;
    int rightMargin;
  } cases[] = {{&count, 5}, {&name, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item->getLabel());
    ASSERT_TRUE(clickValue(*c.item)) << last;
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->GetFont(), viewFont.font);
    // The message returns both margins in one number, the left one in the low word and the right
    // one in the high word.
    EXPECT_EQ(HIWORD(editor()->SendMessage(EM_GETMARGINS)), c.rightMargin);
    ASSERT_TRUE(act({"key", "Esc"})) << last;
    settle();
  }
}

TEST_F(CategoryEditors, ListsHaveASunkenEdgeAndThePictureListIsDrawnByItsOwner)
{
  CCatDisplayItem& form = addCell(CCategoryData("Shape", "Form", qorCatTextValue("Box")));
  form.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  CCatDisplayItem& material =
      addCell(CCategoryData("Finish", "Material", qorCatTextValue("Brick")));
  material.getSubItem(kCatValueCell).setFlags(CATF_IMAGELIST);
  // Both kinds of list are opened in turn with the same checks, so a difference between them has
  // to come from the cell's flag.
  for (CCatDisplayItem* item : {&form, &material}) {
    SCOPED_TRACE(item->getLabel());
    // The owner fills each kind of list with its own kind of entries.
    dialog.entries.clear();
    dialog.pictureEntries.clear();
    if (item == &material)
      dialog.pictureEntries = {{"Brick", 41, 0}};
    else
      dialog.entries = {"Box", "Cone"};
    ASSERT_TRUE(clickValue(*item)) << last;
    ASSERT_NE(editor(), nullptr);
    EXPECT_NE(editor()->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    const DWORD style = editor()->GetStyle();
    // Only the list with pictures may have the owner-draw style; the plain one leaves its drawing
    // to the system.
    EXPECT_EQ((style & CBS_OWNERDRAWFIXED) != 0, item == &material);
    // The two lowest style bits hold the kind of combo box. Both must be set, as 1 and 2 alone
    // mean the simple and the editable kinds.
    EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
    ASSERT_TRUE(act({"key", "Esc"})) << last;
    settle();
  }
}

} // namespace

namespace {

// Checks the exact boundary: heights 0 and 200 give the same width, and 201 adds one more scroll
// bar. The comparison in the width function has to be "greater than", not "at least".
TEST_F(CategoryEditors, ASecondScrollBarWidthComesOnlyPastTwoHundredPixels)
{
  CCatDisplayItem& item = addCell(CCategoryData("Shape", "Form", qorCatTextValue("x")));
  item.getSubItem(kCatValueCell).setFlags(CATF_LIST);
  dialog.entries = {"Wide entry text"};
  ASSERT_TRUE(clickValue(item)) << last;
  ASSERT_NE(editor(), nullptr);
  const std::vector<std::string> texts = dialog.entries;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const int one = qorCatDroppedWidth(*editor(), texts, 0);
  EXPECT_EQ(qorCatDroppedWidth(*editor(), texts, 200), one);
  EXPECT_EQ(qorCatDroppedWidth(*editor(), texts, 201), one + bar);
  ASSERT_TRUE(act({"key", "Esc"})) << last;
  settle();
}

} // namespace
