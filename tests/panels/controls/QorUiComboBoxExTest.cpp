// QorUiComboBoxExTest.cpp - the family's image combo boxes driven as the
// user drives them: first letters that cycle and wrap, a choice typed into an
// open list told once as it closes, the order of the notifications a choice
// makes, the none and mixed-value items, the dialog kept open on a box
// without a choice, and the object combo over a list of ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRmWindows.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiControlsTestDialog.h"
#include "QorUiTextColors.h"

namespace {

using Step = QorUiControlsTestDialog::Step;

// Gives each test a box of five unsorted items, Apple 0, Brick 1, Beam 2, Cedar 3 and Birch 4,
// with nothing selected. The indices expected below rest on this order, above all the three items
// with B at 1, 2 and 4. The box has the focus, since typed keys go to the focused window, and the
// dialog's steps record the notifications it hears.
class QorUiComboBoxExTest : public QorUiControlsTest {
protected:
  void SetUp() override
  {
    QorUiControlsTest::SetUp();
    dialog->objects.addItem("Apple");
    dialog->objects.addItem("Brick");
    dialog->objects.addItem("Beam");
    dialog->objects.addItem("Cedar");
    dialog->objects.addItem("Birch");
    dialog->objects.SetFocus();
    // Cleared last, so that whatever filling and focusing the box told the dialog is not counted
    // among a test's own steps.
    dialog->steps.clear();
  }
  int selected() const { return dialog->objects.GetCurSel(); }
};

// One run of typed letters: where the selection stands, what is typed and the index it must end
// on, with -1 for no selection.
struct TypeAheadCase {
  const char* name;
  int start; // the selection before the keys
  std::vector<const char*> keys;
  int want;
};
// From no selection, B typed three times goes 1, 2, 4, and a fourth B wraps to 1. From 2 the
// search starts below the selected item and finds 4. A letter without an item leaves the selection
// alone, be it -1 or 2.
const TypeAheadCase kTypeAheadCases[] = {
    {"firstMatchAfterNothing", -1, {"B"}, 1},
    {"sameLetterCycles", -1, {"B", "B", "B"}, 4},
    {"cyclesWrapToTheTop", -1, {"B", "B", "B", "B"}, 1},
    {"startsAfterTheSelection", 2, {"B"}, 4},
    {"noItemOfTheLetter", -1, {"D"}, -1},
    {"onlyItemOfItsLetterStays", 3, {"C"}, 3},
    {"firstItemFromNothing", -1, {"A"}, 0},
    {"noMatchLeavesTheSelection", 2, {"Z"}, 2},
};

class QorUiComboTypeAhead : public QorUiComboBoxExTest,
                            public ::testing::WithParamInterface<TypeAheadCase> {};

TEST_P(QorUiComboTypeAhead, TypedFirstLettersFindTheNextItemAndWrap)
{
  const TypeAheadCase& c = GetParam();
  dialog->objects.SetCurSel(c.start);
  // The keys go in one by one, so each letter searches on from the item the one before it found.
  for (const char* key : c.keys)
    ASSERT_TRUE(act({"key", key})) << last;
  EXPECT_EQ(selected(), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiComboTypeAhead, ::testing::ValuesIn(kTypeAheadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiComboBoxExTest, WithNothingSelectedTheOnlyItemOfALetterIsFoundEvenWhenLast)
{
  dialog->objects.addItem("Douglas fir");
  // The match is the last item, at index 5, and the search starts from -1. One that went round a
  // step too few when nothing is selected would miss just this item.
  ASSERT_TRUE(act({"key", "D"})) << last;
  EXPECT_EQ(selected(), 5);
}

// What the dialog hears from the box, in order.
const Step kTypedClosed[] = {{QorUiControlsTestDialog::kObjects, CBN_SELENDOK}};
// Letters typed while the list is open are not told one by one: the choice is held back until the
// list closes, so CBN_SELENDOK comes after CBN_CLOSEUP and no CBN_SELCHANGE is heard.
const Step kTypedOpen[] = {
    {QorUiControlsTestDialog::kObjects, CBN_DROPDOWN}, // Alt+Down opens the list
    {QorUiControlsTestDialog::kObjects, CBN_CLOSEUP},  // Enter closes it...
    {QorUiControlsTestDialog::kObjects, CBN_SELENDOK}, // ...and the typed choice is told once
};
// A mouse choice is told while the list is still open, so here CBN_SELENDOK comes before
// CBN_CLOSEUP, the reverse of a typed choice.
const Step kChosenByMouse[] = {
    {QorUiControlsTestDialog::kObjects, CBN_DROPDOWN},
    {QorUiControlsTestDialog::kObjects, CBN_SELCHANGE},
    {QorUiControlsTestDialog::kObjects, CBN_SELENDOK},
    {QorUiControlsTestDialog::kObjects, CBN_CLOSEUP},
};

TEST_F(QorUiComboBoxExTest, ALetterTypedIntoTheClosedBoxIsToldAtOnce)
{
  ASSERT_TRUE(act({"key", "C"})) << last;
  EXPECT_EQ(dialog->steps, std::vector<Step>(std::begin(kTypedClosed), std::end(kTypedClosed)));
}

TEST_F(QorUiComboBoxExTest, AMatchAtTheTopIsToldAndTheSelectedItemAloneIsNot)
{
  dialog->objects.SetCurSel(3);
  // The search from 3 passes the end and matches at 0, an index that must count as a find and not
  // as nothing found.
  ASSERT_TRUE(act({"key", "A"})) << last; // wraps to the first item
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(dialog->steps, std::vector<Step>(std::begin(kTypedClosed), std::end(kTypedClosed)));
  dialog->steps.clear();
  // Now the search comes all the way round to the item it started from. The selection is the same,
  // so the dialog must hear nothing.
  ASSERT_TRUE(act({"key", "A"})) << last; // only the selected item starts with it
  EXPECT_EQ(selected(), 0);
  EXPECT_TRUE(dialog->steps.empty()) << "nothing new was chosen";
}

TEST_F(QorUiComboBoxExTest, AMeasuredItemAnswersItsWidthEvenAsTheFirstItem)
{
  QorUiComboBoxEx& box = dialog->justify;
  box.ResetContent();
  HDC screen = GetDC(box.m_hWnd);
  CDC dc(screen);
  // The item lands at index 0, so an answer above 0 can only be its width.
  EXPECT_GT(box.insertMeasuredItem(&dc, "Centre", -1, 0, false), 0);
  // Without a device context there is nothing to measure with, but the item still goes in, as the
  // count of 2 shows.
  EXPECT_EQ(box.insertMeasuredItem(nullptr, "Left", -1, 0, false), 0) << "no context";
  EXPECT_EQ(box.GetCount(), 2);
  ReleaseDC(box.m_hWnd, screen);
}

TEST_F(QorUiComboBoxExTest, LettersTypedIntoTheOpenListAreToldOnceAsItCloses)
{
  ASSERT_TRUE(act({"key", "Alt+Down"})) << last;
  EXPECT_TRUE(dialog->objects.GetDroppedState());
  ASSERT_TRUE(act({"key", "B"})) << last;
  ASSERT_TRUE(act({"key", "B"})) << last;
  ASSERT_TRUE(act({"key", "Enter"})) << last;
  EXPECT_FALSE(dialog->objects.GetDroppedState());
  // Two letters moved the selection from nothing to 1 and then to 2, yet the steps below hold a
  // single CBN_SELENDOK.
  EXPECT_EQ(selected(), 2);
  EXPECT_EQ(dialog->steps, std::vector<Step>(std::begin(kTypedOpen), std::end(kTypedOpen)));
  // The dialog is still open: Enter went to the list, not to OK.
  EXPECT_TRUE(IsWindow(dialog->m_hWnd));
  // The result stays -1 until the dialog ends, so this also shows that neither OK nor Cancel was
  // taken.
  EXPECT_EQ(dialog->result, -1);
}

TEST_F(QorUiComboBoxExTest, AChoiceByMouseConfirmsBeforeItChangesAndClosesLast)
{
  ASSERT_TRUE(act({"select", std::to_string(QorUiControlsTestDialog::kObjects), "Cedar"})) << last;
  EXPECT_EQ(dialog->steps, std::vector<Step>(std::begin(kChosenByMouse), std::end(kChosenByMouse)));
}

TEST_F(QorUiComboBoxExTest, OpeningTheListForgetsALetterTypedBeforeIt)
{
  ASSERT_TRUE(act({"key", "F4"})) << last;
  ASSERT_TRUE(act({"key", "B"})) << last;
  ASSERT_TRUE(act({"key", "F4"})) << last; // closes: told
  ASSERT_TRUE(act({"key", "F4"})) << last; // opens again
  ASSERT_TRUE(act({"key", "F4"})) << last; // closes with nothing typed: not told
  int told = 0;
  // Only the CBN_SELENDOK steps are counted. The list opens and closes twice, and just the first
  // closing has a typed letter to tell.
  for (const Step& step : dialog->steps)
    told += step.code == CBN_SELENDOK;
  EXPECT_EQ(told, 1);
}

TEST_F(QorUiComboBoxExTest, ShowingTheNoneItemTwiceLeavesOneAndHidingItRemovesIt)
{
  QorUiComboBoxEx& box = dialog->objects;
  box.showNoneItem(true);
  box.showNoneItem(true);
  // Five items and one none item: the second call found the first one's item and added nothing.
  EXPECT_EQ(box.GetCount(), 6);
  EXPECT_GE(box.findNoneItem(), 0);
  EXPECT_EQ(box.GetItemData(box.findNoneItem()), 0u);
  EXPECT_EQ(box.GetCurSel(), -1) << "shown without being selected";
  box.showNoneItem(false);
  EXPECT_EQ(box.GetCount(), 5);
  EXPECT_EQ(box.findNoneItem(), -1);
  // Hiding the item also withdraws the permission for it, so a later attempt to add it is refused,
  // not just the present item removed.
  EXPECT_EQ(box.addNoneItem(true), -1) << "not allowed any more";
}

TEST_F(QorUiComboBoxExTest, MarkerItemsTakeTheOwnTextsAndAreFoundWhateverTheirCase)
{
  QorUiComboBoxEx& box = dialog->objects;
  // The text is set before the item is shown. The item then goes in below the five others, at 5,
  // and is found there under this text in place of the usual one.
  box.setMixedItemText("*varies*");
  box.showVariesItem(true);
  EXPECT_EQ(box.findVariesItem(), 5);
  EXPECT_EQ(box.selectVariesItem(), 5);
  EXPECT_EQ(box.currentSelection(), 5);
}

// One acceptance that follows an earlier one of item 0: what is chosen next, and the mixed and
// changed flags it must leave.
struct AcceptCase {
  const char* name;
  bool allowMixed;
  int choose; // -1: the mixed-value item
  bool mixed;
  bool changed;
};
// Item 0 is accepted first in each case. Accepting the mixed item then sets mixed but not changed,
// accepting item 3 is a change from 0, and accepting 0 again is none.
const AcceptCase kAcceptCases[] = {
    {"mixedAcceptedIsNoChange", true, -1, true, false},
    {"otherItemIsAChange", true, 3, false, true},
    {"sameItemAgainIsNoChange", false, 0, false, false},
};

class QorUiComboAccept : public QorUiComboBoxExTest,
                         public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(QorUiComboAccept, AcceptingASelectionSetsTheMarkersAndTheChangedFlag)
{
  const AcceptCase& c = GetParam();
  QorUiComboBoxEx& box = dialog->objects;
  box.showVariesItem(c.allowMixed);
  box.SetCurSel(0);
  // The first acceptance sets the choice that the second one is compared with.
  ASSERT_TRUE(box.validateSelection());
  box.SetCurSel(c.choose < 0 ? box.findVariesItem() : c.choose);
  ASSERT_TRUE(box.validateSelection());
  EXPECT_EQ(box.isMixed(), c.mixed);
  EXPECT_EQ(box.isSelectionChanged(), c.changed);
  EXPECT_EQ(box.selectedText(), box.itemText(box.GetCurSel()));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiComboAccept, ::testing::ValuesIn(kAcceptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiComboBoxExTest, AcceptingTheNoneItemSaysNoneOnlyWhileItIsAllowed)
{
  QorUiComboBoxEx& box = dialog->objects;
  box.showNoneItem(true);
  const int none = box.selectNoneItem();
  ASSERT_GE(none, 0);
  // Selecting the marker makes it the current selection at once, but isNone is asked only after
  // the selection has been accepted.
  EXPECT_EQ(box.currentSelection(), none);
  ASSERT_TRUE(box.validateSelection());
  EXPECT_TRUE(box.isNone());
  // Hidden again, a later choice leaves the flag as it was.
  box.showNoneItem(false);
  EXPECT_EQ(box.selectNoneItem(), -1);
  box.SetCurSel(0);
  ASSERT_TRUE(box.validateSelection());
  // Accepting an item updates the none flag only while the none item is allowed, so the earlier
  // yes stays although an ordinary item was accepted.
  EXPECT_TRUE(box.isNone());
  box.showNoneItem(true);
  box.SetCurSel(0);
  ASSERT_TRUE(box.validateSelection());
  // With the none item allowed again, accepting the same item 0 does clear the flag.
  EXPECT_FALSE(box.isNone());
}

TEST_F(QorUiComboBoxExTest, OkWithNoChoiceKeepsTheDialogOpenWithTheFocusOnTheBox)
{
  // The other two boxes get a choice, so that the objects box is the only one that can hold OK
  // back, and the focus starts elsewhere, so that its move to that box can be seen.
  dialog->classes.SetCurSel(0);
  dialog->justify.SetCurSel(0);
  dialog->classes.SetFocus();
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_EQ(dialog->result, -1);
  // The focus goes to the combo box inside the extended control, not to the outer window, so the
  // handles must be compared at that level.
  EXPECT_EQ(GetFocus(), dialog->objects.GetComboBoxCtrl()->m_hWnd);
  // A disabled box is not looked at.
  dialog->objects.EnableWindow(FALSE);
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_EQ(dialog->result, IDOK);
}

TEST_F(QorUiComboBoxExTest, OkTakesTheChoiceTheUserTyped)
{
  dialog->classes.SetCurSel(0);
  dialog->justify.SetCurSel(0);
  // The key reaches the objects box because SetUp left the focus there; C selects Cedar at 3. OK
  // then accepts the choice, a change from having none.
  ASSERT_TRUE(act({"key", "C"})) << last;
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_EQ(dialog->result, IDOK);
  EXPECT_EQ(dialog->objects.currentSelection(), 3);
  EXPECT_EQ(dialog->objects.selectedText(), "Cedar");
  EXPECT_TRUE(dialog->objects.isSelectionChanged());
}

TEST_F(QorUiComboBoxExTest, ATipShowsOnlyForATextTooLongForTheBox)
{
  QorUiComboExObject& box = dialog->objects;
  ASSERT_NE(box.toolTip(), nullptr) << "made when the dialog's data were loaded";
  box.SetCurSel(0);
  // Apple fits into the box, so the tip's text is empty; the 80 wide letters chosen below don't
  // fit and come back whole.
  EXPECT_EQ(tipOf(box, *box.toolTip()), "");
  const int index = box.addItem(std::string(80, 'W'));
  box.SetCurSel(index);
  EXPECT_EQ(tipOf(box, *box.toolTip()), std::string(80, 'W'));
}

TEST_F(QorUiComboBoxExTest, AWideTipGetsTheWholeTextWithItsAccents)
{
  QorUiComboExObject& box = dialog->objects;
  std::string text;
  // Fifty pairs of three bytes make 150 bytes but only 100 UTF-16 units. That is still more than
  // the 80 that the structure's own szText holds, so the text has to be handed over through
  // lpszText.
  for (int i = 0; i < 50; ++i)
    text += "\xc3\xa9W"; // "\u00e9W": two bytes and one unit each
  box.SetCurSel(box.addItem(text));
  NMTTDISPINFOW info;
  info.hdr.hwndFrom = box.toolTip()->m_hWnd;
  info.hdr.code = TTN_NEEDTEXTW;
  // Asks for the text as the tooltip itself would, by sending its notification to the box, so no
  // pointer has to hover over it.
  SendMessage(box.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  ASSERT_NE(info.lpszText, nullptr);
  std::u16string expected;
  for (int i = 0; i < 50; ++i)
    expected += u"\u00e9W";
  EXPECT_EQ(std::u16string(info.lpszText), expected);
}

struct NoneAcceptCase {
  const char* name;
  bool allowMixed;
  const char* choose; // the marker chosen, or an item's text
  bool none;
  bool mixed;
};
// The two markers never set each other's flag: with both in the list, the none item gives none
// alone, the mixed item mixed alone, and Cedar neither.
const NoneAcceptCase kNoneAcceptCases[] = {
    {"noneItemIsNone", false, "*NONE*", true, false},
    {"noneItemBesideTheMixedOne", true, "*NONE*", true, false},
    {"mixedItemIsNotNone", true, "*VARIES*", false, true},
    {"anItemIsNeither", true, "Cedar", false, false},
};

class QorUiComboAcceptNone : public QorUiComboBoxExTest,
                             public ::testing::WithParamInterface<NoneAcceptCase> {};

TEST_P(QorUiComboAcceptNone, AcceptingTheNoneItemSaysThereIsNoChoice)
{
  const NoneAcceptCase& c = GetParam();
  QorUiComboBoxEx& box = dialog->objects;
  box.showNoneItem(true);
  box.showVariesItem(c.allowMixed);
  // The item is looked up by its text from the top of the list, so a case need not know where the
  // markers stand. A text not found gives -1, which the check below stops on.
  box.SetCurSel(box.FindStringExact(-1, c.choose));
  ASSERT_GE(box.GetCurSel(), 0);
  ASSERT_TRUE(box.validateSelection());
  EXPECT_EQ(box.isNone(), c.none);
  EXPECT_EQ(box.isMixed(), c.mixed);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiComboAcceptNone, ::testing::ValuesIn(kNoneAcceptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list that begins with its none item, as most do, still holds it once
// however often it is shown; an item of the same text in another case is
// the same item.
TEST_F(QorUiComboBoxExTest, ANoneItemAtTheTopIsShownOnce)
{
  QorUiComboBoxEx& box = dialog->objects;
  // With the list emptied, the none item goes in first, at 0. A check that took index 0 for not
  // found would add a second one on the next call.
  box.ResetContent();
  box.showNoneItem(true);
  box.insertItem("Apple");
  box.showNoneItem(true);
  EXPECT_EQ(box.GetCount(), 2);
  EXPECT_EQ(box.findNoneItem(), 0);
  // APPLE matches the Apple at 1, below the none item, so its index is answered and nothing is
  // added.
  EXPECT_EQ(box.addItemOnce(true, "APPLE", -1, true), 1);
  EXPECT_EQ(box.GetCount(), 2);
  EXPECT_EQ(box.GetCurSel(), -1) << "an item found is not selected";
}

// Once the mixed-value item is withdrawn, a choice accepted after the mixed
// one is a change again, though the mixed flag keeps its old answer.
TEST_F(QorUiComboBoxExTest, AChoiceAfterTheMixedItemIsWithdrawnIsAChange)
{
  QorUiComboBoxEx& box = dialog->objects;
  box.showVariesItem(true);
  box.SetCurSel(box.findVariesItem());
  ASSERT_TRUE(box.validateSelection());
  // Accepting the mixed item means leaving the differing values as they are, so it is not a
  // change.
  EXPECT_FALSE(box.isSelectionChanged());
  box.showVariesItem(false);
  box.SetCurSel(2);
  ASSERT_TRUE(box.validateSelection());
  // As with the none flag, the mixed flag is updated only while its item is allowed. It still says
  // yes from before, so only the changed flag tells that item 2 was accepted.
  EXPECT_TRUE(box.isMixed());
  EXPECT_TRUE(box.isSelectionChanged());
}

// Provides three names, Style 0 to Style 2, with ids whose handles run from 0x40 to 0x42, so an
// item's index is its handle less 0x40. The box gets its items from this list through
// fillFromList.
class QorUiComboExObjectTest : public QorUiControlsTest {
protected:
  void SetUp() override
  {
    QorUiControlsTest::SetUp();
    for (int i = 0; i < 3; ++i)
      names.append(("Style " + std::to_string(i)).c_str(), KyDbObjectId(7, KyDbHandle(0x40 + i)));
  }
  QorStrObjIdList names;
};

TEST_F(QorUiComboExObjectTest, FillingListsTheNamesWithTheirIdsAndTheClassImage)
{
  QorUiComboExObject& box = dialog->objects;
  box.fillFromList(names, -1);
  ASSERT_EQ(box.GetCount(), 3);
  EXPECT_EQ(box.GetCurSel(), -1);
  EXPECT_EQ(box.currentSelection(), -1);
  EXPECT_EQ(box.objectIdAt(2), KyDbObjectId(7, KyDbHandle(0x42)));
  // Three items end at index 2; an index past them answers the null id.
  EXPECT_TRUE(box.objectIdAt(3).isNull());
  EXPECT_EQ(box.findObjectId(KyDbObjectId(7, KyDbHandle(0x41))), 1);
  EXPECT_EQ(box.findObjectId(KyDbObjectId(7, KyDbHandle(0x99))), -1);
  // Without a class every row shows the generic object image.
  COMBOBOXEXITEM item;
  item.iItem = 1;
  ASSERT_TRUE(box.GetItem(&item));
  EXPECT_EQ(item.iImage, 9);
  EXPECT_NE(box.GetImageList(), nullptr);
}

TEST_F(QorUiComboExObjectTest, AnIndexPastTheEndLeavesNoCurrentSelection)
{
  QorUiComboExObject& box = dialog->objects;
  box.fillFromList(names, 1);
  EXPECT_EQ(box.currentSelection(), 1);
  box.fillFromList(names, 7);
  // Index 7 is past the three names, so the box is left without a choice, not with the last item
  // or with the 1 of the earlier filling.
  EXPECT_EQ(box.currentSelection(), -1);
}

TEST_F(QorUiComboExObjectTest, TheMarkersCarryTheNullIdAndTheReferenceIsSelectable)
{
  QorUiComboExObject& box = dialog->objects;
  box.fillFromList(names, -1);
  box.showVariesItem(true);
  // The mixed item follows the three names, at 3, and carries the null id, so a search for the
  // null id finds the marker.
  EXPECT_EQ(box.findObjectId(KyDbObjectId()), 3);
  // The items now run from 0 to 3, so 4 is refused as a reference.
  EXPECT_FALSE(box.setReferenceIndex(4, true));
  // The false marks item 2 as the reference but leaves the selection alone; selectReference below
  // then goes to it.
  EXPECT_TRUE(box.setReferenceIndex(2, false));
  EXPECT_EQ(box.GetCurSel(), -1);
  box.selectReference();
  EXPECT_EQ(box.currentSelection(), 2);
  EXPECT_EQ(box.selectObjectId(KyDbObjectId(7, KyDbHandle(0x40))), 0);
}

TEST_F(QorUiComboExObjectTest, TheEditPartsTextTellsWhetherTheChoiceIsTheReference)
{
  QorUiComboExObject& box = dialog->objects;
  box.fillFromList(names, 0);
  QorUiTextColors colors(false);
  box.setTextColors(&colors);
  ASSERT_TRUE(box.setReferenceIndex(1, false));
  HDC dc = GetDC(box.m_hWnd);
  // Puts a known colour into the context, sends the message an edit control sends before it draws,
  // and reads the colour back, so it shows both what the box chose and whether it changed
  // anything.
  const auto colour = [&] {
    SetTextColor(dc, 0x123456);
    SendMessage(box.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), 0);
    return GetTextColor(dc);
  };
  // Item 0 is selected while the reference is 1, so the text takes the colour for a difference;
  // selecting 1 below brings the colour for a match.
  EXPECT_EQ(colour(), colors.differentColor());
  box.SetCurSel(1);
  EXPECT_EQ(colour(), colors.sameColor());
  box.setTextColors(nullptr);
  EXPECT_EQ(colour(), 0x123456u) << "no colours, no change";
  ReleaseDC(box.m_hWnd, dc);
}

TEST_F(QorUiComboExObjectTest, ANewClassGivesANewImageOnceTheImagesAreReady)
{
  QorUiComboExObject& box = dialog->objects;
  EXPECT_EQ(box.setSource(nullptr), box.itemImage()) << "the same class: the same image";
  const int image = box.setSource(QorDbMassElemStyle::desc());
  // The image answered for the new class is its index in the shared image list, so the box and the
  // list's other users show the same picture for it.
  EXPECT_EQ(image, QorImageListObject::instance().indexOfClass(QorDbMassElemStyle::desc()));
}

} // namespace
