// QorCategoryDataControllerTest.cpp - the category control's data controller
// with its flat list: the store, duplicate-label marks, hidden items,
// selection, values and renaming, what the owner is told, and the control
// id the controller answers for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "KyWinControlKit.h"
#include "KyWinUser.h"
#include "QorCategoryDataController.h"
#include "QorCategoryTestSupport.h"
#include "QorPanelsModuleTest.h"
#include "QorUiCtrlListCat.h"

namespace {

// The owner window gets this as its child id, while the list view gets 1, so a test that reads an
// id back can tell which of the two windows it came from.
constexpr int kControlId = 120;

// Builds three nested windows, the recording dialog, the owner in it and the list view in the
// owner, and ties one controller to the last two. The controller's notifications are read from the
// dialog, the owner's parent, through told, ids and answers.
class CategoryController : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    // A failed load prints the collected output as its reason. The second take empties that
    // output, so a test starts with none left over from loading.
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
    mOutput.take();
    WNDCLASSEX wc;
    // A window class stays registered for the whole process, so the first test registers it and
    // later ones find it here. Registering the same name again would fail.
    if (!GetClassInfoEx(nullptr, "QorCategoryTestWindow", &wc)) {
      // The structure was declared without values, so it is reset before three fields are filled
      // in. Otherwise the remaining fields would hand garbage to RegisterClassEx.
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorCategoryTestWindow";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(dialog.CreateEx(0, "QorCategoryTestWindow", "", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
    // With WS_CHILD the last argument is the child id, which is what getControlId is expected to
    // return as long as there is an owner.
    ASSERT_TRUE(owner.CreateEx(0, "QorCategoryTestWindow", "", WS_CHILD | WS_VISIBLE,
                               RECT{0, 0, 380, 280}, &dialog, kControlId));
    // The list starts in report view without a header, because the value is shown in a second
    // column and the header test needs the bit set at first. LVS_EDITLABELS lets the rename tests
    // open a label edit. The final 1 is the list's own id.
    ASSERT_TRUE(
        list.CreateEx(0, WC_LISTVIEW, "",
                      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS | LVS_NOCOLUMNHEADER,
                      RECT{0, 0, 380, 280}, &owner, 1));
    // Column 0 shows the name cell and column 1 the value cell; rowTexts relies on these
    // positions.
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Value", LVCFMT_LEFT, 150);
    controller.setOwner(&owner);
    controller.attachListView(&list);
  }
  void TearDown() override
  {
    // The items go first, while the list view still has its window, and then the windows go from
    // the innermost outwards. The module is torn down last.
    controller.removeAllItems();
    list.DestroyWindow();
    owner.DestroyWindow();
    dialog.DestroyWindow();
    QorPanelsModuleTest::TearDown();
  }
  // Wraps the number as an integer variant. The value plays no part in telling items apart, so
  // tests that look an item up again can leave it at 0.
  static CCategoryData item(const char* category, const char* label, int value = 0)
  {
    return CCategoryData(category, label, CComVariant(value));
  }
  // Reads what the view shows, not what the controller stores. A hidden item is therefore absent
  // here although getItemCount still counts it.
  std::vector<std::string> rowTexts(int column = 0) const
  {
    std::vector<std::string> out;
    for (int row = 0; row < list.GetItemCount(); ++row)
      out.push_back(list.GetItemText(row, column).GetString());
    return out;
  }
  // Reads the marks from the store in store order. A mark is 0 for an unmarked item and otherwise
  // the length of the item's own label, so "Width" gives 5.
  std::vector<int> marks() const
  {
    std::vector<int> out;
    for (int i = 0; i < controller.getItemCount(); ++i)
      out.push_back(controller.getItemPtr(i)->duplicateName);
    return out;
  }
  // Dereferences the pointer without a check, so the index must name a stored item.
  CCatDisplayItem& stored(int index) const { return *controller.getItemPtr(index); }

  RecordingDialog dialog;
  CWnd owner;
  QorUiCtrlListCat list;
  CCategoryDataController controller;
};

// Labels are compared without regard to case, so "Width" and "width" are duplicates although they
// differ as items. Adding the second also marks the first, whose row must then be rewritten to
// carry its category.
TEST_F(CategoryController, ASharedLabelMarksBothItemsAndTheirRowsShowTheCategory)
{
  ASSERT_TRUE(controller.addItem(item("Size", "Width")));
  ASSERT_TRUE(controller.addItem(item("Frame", "width")));
  ASSERT_TRUE(controller.addItem(item("Size", "Depth")));
  EXPECT_EQ(marks(), (std::vector<int>{5, 5, 0}));
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Width (Size)", "width (Frame)", "Depth"}));
  // The mark stays for the life of the item.
  ASSERT_TRUE(controller.removeItem(item("Size", "Width")));
  EXPECT_EQ(marks(), (std::vector<int>{5, 0}));
}

// Two empty labels are equal as texts, yet must not count as duplicates. Two items with the same
// category and label are one item even if their values differ, which the 0 and the 9 show.
TEST_F(CategoryController, EmptyLabelsNeverMarkAndAnEqualItemIsNotStoredTwice)
{
  ASSERT_TRUE(controller.addItem(item("Size", "")));
  ASSERT_TRUE(controller.addItem(item("Frame", "")));
  EXPECT_EQ(marks(), (std::vector<int>{0, 0}));
  // A refused add must leave both the store and the view at two entries, so both counts are
  // checked after it.
  EXPECT_FALSE(controller.addItem(item("Size", "", 9)));
  EXPECT_EQ(controller.getItemCount(), 2);
  EXPECT_EQ(list.GetItemCount(), 2);
}

// The marks must be those of a search of the store from its start for the
// first item of the same label (without regard to case), through adds at
// both ends, beside other items, removals and renames.
TEST_F(CategoryController, MarksAgreeWithASearchFromTheStart)
{
  // The model of one stored item. The vector of these is kept in the same order as the
  // controller's store, so the marks can be compared position by position.
  struct Ref {
    std::string category, label;
    int mark = 0;
  };
  std::vector<Ref> ref;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold.
  auto fold = [](std::string s) {
    for (char& c : s)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // Must run before the new item joins ref, or the item could match itself. It marks the new item
  // and the first match only, then stops: with unmarked "c", "c" in the store, adding "C" gives 1,
  // 0, 1.
  auto refMark = [&](Ref& added) {
    if (added.label.empty())
      return;
    for (Ref& r : ref)
      if (fold(r.label) == fold(added.label)) {
        r.mark = static_cast<int>(r.label.size());
        added.mark = static_cast<int>(added.label.size());
        return;
      }
  };
  // Upper and lower case pairs make many duplicates that are still distinct items. The labels have
  // one letter or none, so a mark here is 1 or 0.
  const char* labels[] = {"a", "A", "b", "B", "c", ""};
  const char* categories[] = {"X", "Y", "Z"};
  // A fixed seed gives the same sequence of steps in each run, so a failing step number can be
  // reproduced.
  std::mt19937 random(141);
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    Ref added{categories[random() % 3], labels[random() % 6]};
    const CCategoryData candidate(item(added.category.c_str(), added.label.c_str()));
    // Identity is exact, unlike the duplicate search: X/a and X/A are two items that mark each
    // other, while a second X/a is refused.
    const bool known = std::any_of(ref.begin(), ref.end(), [&](const Ref& r) {
      return r.category == added.category && r.label == added.label;
    });
    // Values 0 to 4 choose remove, rename, insert at the start, insert after another, and add at
    // the end. The first, second and fourth need an existing item, so on an empty store they fall
    // through to the plain add.
    const int action = static_cast<int>(random() % 5);
    if (action == 0 && !ref.empty()) { // remove one
      const std::size_t at = random() % ref.size();
      ASSERT_TRUE(controller.removeItem(ref[at].category.c_str(), ref[at].label.c_str()));
      ref.erase(ref.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (action == 1 && !ref.empty()) { // rename one through its name cell
      const std::size_t at = random() % ref.size();
      // Picks from the first five labels, which leaves out the empty one, so no item is renamed to
      // an empty label.
      const char* label = labels[random() % 5];
      // The picked item is itself in the range, so a rename to its present label also counts as
      // taken. The step is then skipped, and as nothing has changed there is nothing to compare.
      const bool taken = std::any_of(ref.begin(), ref.end(), [&](const Ref& r) {
        return r.category == ref[at].category && r.label == label;
      });
      if (taken)
        continue;
      CCatDisplayItem& target = stored(static_cast<int>(at));
      // Writing to the name cell is what renames an item. The items here were added without flags,
      // so this path does not depend on CATF_RENAME, unlike beginLabelEdit.
      ASSERT_TRUE(controller.setValue(
          target.getSubItem(kCatNameCell),
          CComVariant(std::u16string(label, label + std::strlen(label))), -1, 0));
      // Only the label changes in the model. A rename neither sets nor clears a mark, so an item
      // marked as "a" keeps its 1 as "c".
      ref[at].label = label;
    } else if (action == 2) { // at the start
      // Position -2 means the start. The call must succeed exactly when the model does not know
      // the item yet.
      ASSERT_EQ(controller.insertItem(candidate, -2), !known);
      if (!known) {
        refMark(added);
        ref.insert(ref.begin(), added);
      }
    } else if (action == 3 && !ref.empty()) { // after another
      const std::size_t at = random() % ref.size();
      const CCategoryData other(item(ref[at].category.c_str(), ref[at].label.c_str()));
      // With -1 the new item goes directly after the other one, hence at + 1 in the model; -2
      // would put it before.
      ASSERT_EQ(controller.insertItemNear(candidate, other, -1), !known);
      if (!known) {
        refMark(added);
        ref.insert(ref.begin() + static_cast<std::ptrdiff_t>(at + 1), added);
      }
    } else {
      ASSERT_EQ(controller.addItem(candidate), !known);
      if (!known) {
        refMark(added);
        ref.push_back(added);
      }
    }
    std::vector<int> want;
    for (const Ref& r : ref)
      want.push_back(r.mark);
    ASSERT_EQ(marks(), want);
    // No item in this run is hidden, so the view must hold one row for each stored item.
    ASSERT_EQ(list.GetItemCount(), controller.getItemCount());
  }
}

// The second argument of modifyItemFlags holds the flags to remove and the third those to add.
// Changing CATF_HIDDEN has to create or delete the row at once, while the store keeps the item and
// its index.
TEST_F(CategoryController, AHiddenItemIsStoredWithoutARowUntilShown)
{
  ASSERT_TRUE(controller.addItem(item("Size", "Width")));
  ASSERT_TRUE(controller.addItem(item("Size", "Depth"), CATF_HIDDEN));
  EXPECT_EQ(controller.getItemCount(), 2);
  // The index counts stored items, not rows: the hidden item is found at 1 although the view has a
  // single row.
  EXPECT_EQ(controller.findItem(item("Size", "Depth")), 1);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Width"}));
  controller.modifyItemFlags(1, CATF_HIDDEN, 0, false);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Width", "Depth"}));
  controller.modifyItemFlags(0, 0, CATF_HIDDEN, false);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Depth"}));
  EXPECT_EQ(controller.getItemFlags(0), static_cast<std::uint32_t>(CATF_HIDDEN));
}

// The position arguments are codes, not indexes: -2 is the start or before, -1 the end or after.
// The store grows from b to a b, then a b d, and c goes before d to give a b c d.
TEST_F(CategoryController, ItemsGoToTheStartTheEndOrBesideAnother)
{
  ASSERT_TRUE(controller.addItem(item("S", "b")));
  ASSERT_TRUE(controller.insertItem(item("S", "a"), -2));
  ASSERT_TRUE(controller.insertItem(item("S", "d"), -1));
  // 0 is neither of the two codes, so the insert is refused instead of being read as index 0.
  EXPECT_FALSE(controller.insertItem(item("S", "x"), 0));
  ASSERT_TRUE(controller.insertItemNear(item("S", "c"), item("S", "d"), -2));
  EXPECT_FALSE(controller.insertItemNear(item("S", "y"), item("S", "none"), -1));
  EXPECT_FALSE(controller.insertItemNear(item("S", "y"), item("S", "a"), 3));
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"a", "b", "c", "d"}));
  std::string label;
  ASSERT_TRUE(controller.getLabel(2, label));
  EXPECT_EQ(label, "c");
  EXPECT_FALSE(controller.getLabel(4, label));
  // The replacement does not take the old place: "a" at index 0 disappears and "e" shows up as the
  // last row.
  ASSERT_TRUE(controller.replaceItem(0, item("S", "e")));
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"b", "c", "d", "e"}));
}

// What the owner is told as a value, a check, a selection and a rename go
// through; each table lists the notifications in order.
TEST_F(CategoryController, TheOwnerIsToldOfValuesChecksAndRenames)
{
  ASSERT_TRUE(controller.addItem(item("Size", "Width", 3), CATF_CHECKBOX | CATF_RENAME));
  CCatDisplayItem& width = stored(0);

  // The -1 is passed on to the owner as the last part of the notification. It says that the value
  // did not come from a list entry.
  ASSERT_TRUE(controller.setValue(width.getSubItem(kCatValueCell), CComVariant(-12), -1, 0));
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_VALUECHANGED, "Width", -1}}));
  EXPECT_EQ(rowTexts(1), (std::vector<std::string>{"-12"}));
  EXPECT_EQ(dialog.ids, (std::vector<int>{kControlId}));

  dialog.told.clear();
  controller.setChecked(width, true, &list, 0);
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_CHECKCHANGED, "Width", 1}}));
  EXPECT_TRUE(controller.getCheck(0));

  dialog.told.clear();
  // A rename goes through setValue like any value and is announced with the same code,
  // CATN_VALUECHANGED.
  ASSERT_TRUE(controller.setValue(width.getSubItem(kCatNameCell), CComVariant(u"Breadth"), -1, 0));
  // The owner hears of the new name while the item still has its old label.
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_VALUECHANGED, "Width", -1}}));
  EXPECT_EQ(width.getLabel(), "Breadth");
  // Lookup goes by category and label, so after the rename the item answers to its new label and
  // the old one finds nothing.
  EXPECT_EQ(controller.findItem(item("Size", "Breadth")), 0);
  EXPECT_EQ(controller.findItem(item("Size", "Width")), -1);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Breadth"}));
}

// A non-zero answer to CATN_VALUECHANGED refuses the change. The owner is asked before anything is
// stored, so neither the cell nor its row needs to be put back.
TEST_F(CategoryController, AVetoedValueChangeLeavesTheOldValueInCellAndRow)
{
  ASSERT_TRUE(controller.addItem(item("Size", "Width", 3)));
  dialog.answers[CATN_VALUECHANGED] = 1;
  CCatDataSubItem& cell = stored(0).getSubItem(kCatValueCell);
  // The 2 reaches the owner unchanged, which shows that the index is handed through and not
  // replaced by -1.
  EXPECT_FALSE(controller.setValue(cell, CComVariant(7), 2, 0));
  EXPECT_EQ(cell.getValue().lVal, 3);
  EXPECT_EQ(rowTexts(1), (std::vector<std::string>{"3"}));
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_VALUECHANGED, "Width", 2}}));
  // A vetoed rename keeps the label too.
  EXPECT_FALSE(controller.setValue(stored(0).getSubItem(kCatNameCell), CComVariant(u"X"), -1, 0));
  EXPECT_EQ(stored(0).getLabel(), "Width");
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Width"}));
}

TEST_F(CategoryController, RenamingNeedsTheFlagALabelEditAndTheOwnersYes)
{
  ASSERT_TRUE(controller.addItem(item("Size", "Width"), CATF_RENAME));
  ASSERT_TRUE(controller.addItem(item("Size", "Fixed")));
  // renameItem looks the item up and opens the label edit, returning it, or null if the item is
  // not found. The owner is asked on the way.
  CEdit* edit = controller.renameItem(item("Size", "Width"), &list);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_BEGINLABELEDIT, "Width", 0}}));
  SendMessage(list.m_hWnd, kyWinEndLabelMessage(), 1, 0); // Esc
  dialog.told.clear();
  EXPECT_TRUE(controller.beginLabelEdit(&list, &stored(0)));
  EXPECT_EQ(dialog.told, (std::vector<Told>{{CATN_BEGINLABELEDIT, "Width", 0}}));
  // "Fixed" was added without CATF_RENAME, so no edit may open for it.
  EXPECT_FALSE(controller.beginLabelEdit(&list, &stored(1)));
  EXPECT_FALSE(controller.beginLabelEdit(&list, nullptr));
  dialog.answers[CATN_BEGINLABELEDIT] = 1;
  EXPECT_FALSE(controller.beginLabelEdit(&list, &stored(0)));

  dialog.told.clear();
  // The owner's answer is still 1 and would refuse the edit anyway, so the false result alone
  // proves nothing about CATS_READONLY. The emptied told list does: it stays empty because the
  // style is tested first.
  controller.modifyStyle(0, CATS_READONLY, false);
  EXPECT_EQ(owner.GetStyle() & CATS_READONLY, static_cast<DWORD>(CATS_READONLY));
  EXPECT_FALSE(controller.beginLabelEdit(&list, &stored(0)));
  EXPECT_TRUE(dialog.told.empty()); // refused before the owner is asked
  EXPECT_EQ(controller.renameItem(item("Size", "None"), &list), nullptr);
}

// The selection is a list in the order of selecting, separate from the store order. Selecting
// returns the position in that list, or -1 for an item that is unknown or already selected.
TEST_F(CategoryController, SelectionKeepsItsOrderAndRefusesRepeats)
{
  // Multiple selection is switched on first so that the second select call, made with false, adds
  // to the selection and gets position 1.
  controller.modifyStyle(0, CATS_MULTISELECT, false);
  for (const char* label : {"a", "b", "c"})
    ASSERT_TRUE(controller.addItem(item("S", label)));
  EXPECT_EQ(controller.getNextItem(-1, kCatNextAny), 0);
  EXPECT_EQ(controller.selectByIndex(2, false), 0);
  EXPECT_EQ(controller.selectByIndex(0, false), 1);
  EXPECT_EQ(controller.selectItem(item("S", "c"), false), -1);
  EXPECT_EQ(controller.selectItem(item("S", "none"), false), -1);
  EXPECT_EQ(controller.getSelected(0), &stored(2));
  // getNextItem walks the store, not the selection list, so it gives 0 and then 2 although item 2
  // was selected first.
  EXPECT_EQ(controller.getNextItem(-1, kCatNextSelected), 0);
  EXPECT_EQ(controller.getNextItem(0, kCatNextSelected), 2);
  EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  int position = -1;
  EXPECT_TRUE(controller.findInSelection(item("S", "a"), position));
  EXPECT_EQ(position, 1);
  controller.setSelected(item("S", "c"), false);
  EXPECT_FALSE(controller.isSelected(2));
  EXPECT_EQ(controller.getNextItem(-1, kCatNextFocused), controller.getNextItem(-1, 2));
  // Item "c" has just been deselected, so "a" is the last one selected. Removing it from the store
  // must also take it out of the selection, or a dead item would stay there.
  controller.removeItem(item("S", "a"));
  EXPECT_EQ(controller.getSelectionCount(), 0);
  EXPECT_EQ(controller.selectByIndex(0, true), 0);
  controller.clearSelection(true);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST_F(CategoryController, VaryingValuesAndOwnerTextsShowInTheValueColumn)
{
  ASSERT_TRUE(controller.addItem(item("Size", "Width", 3)));
  controller.setVaries(0, true);
  EXPECT_EQ(rowTexts(1), (std::vector<std::string>{"*VARIES*"}));
  // Setting the check ends the varying state, so the row goes back from the marker text to the
  // stored 3. The check itself is kept in the value cell.
  controller.setCheck(0, true);
  EXPECT_FALSE(controller.getVaries(0));
  EXPECT_TRUE(stored(0).getSubItem(kCatValueCell).getCheck());
  EXPECT_EQ(rowTexts(1), (std::vector<std::string>{"3"}));

  // With CATS_CUSTOMTEXT the owner is asked for the text to show. The row is redrawn by
  // refreshItem, which returns the item's index, or -1 for an unknown item.
  controller.modifyStyle(0, CATS_CUSTOMTEXT, false);
  dialog.answers[CATN_GETDISPLAYTEXT] = 1;
  dialog.customText = "three";
  EXPECT_EQ(controller.refreshItem(item("Size", "Width")), 0);
  EXPECT_EQ(rowTexts(1), (std::vector<std::string>{"three"}));
  EXPECT_EQ(controller.refreshItem(item("Size", "None")), -1);
}

TEST_F(CategoryController, TheHeaderFollowsTheStyleBit)
{
  controller.modifyStyle(0, CATS_HEADER, true);
  EXPECT_EQ(list.GetStyle() & LVS_NOCOLUMNHEADER, 0u);
  // setStyle replaces the control's own bits as a set. CATS_HEADER is not among the new ones, so
  // the list must hide its header again.
  controller.setStyle(CATS_READONLY);
  EXPECT_EQ(list.GetStyle() & LVS_NOCOLUMNHEADER, static_cast<DWORD>(LVS_NOCOLUMNHEADER));
  // The window bits of the owner stay: only the control's own bits are set.
  EXPECT_EQ(controller.getStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | CATS_READONLY));
}

TEST_F(CategoryController, TheControlIdIsTheOwnersElseTheShownViewsElseNone)
{
  // A second controller shares the fixture's list but has no owner, and a third has neither.
  // Together with the fixture's own they cover each step of the fallback.
  CCategoryDataController viewOnly;
  viewOnly.attachListView(&list);
  CCategoryDataController alone;
  const struct {
    const char* name;
    const CCategoryDataController& asked;
    bool listShown;
    int id;
  } cases[] = {
      {"with an owner: the owner's", controller, true, kControlId},
      {"with an owner and the view hidden: still the owner's", controller, false, kControlId},
      {"no owner: the shown view's", viewOnly, true, 1},
      {"no owner and the view hidden: none", viewOnly, false, 0},
      {"neither owner nor view: none", alone, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.ShowWindow(c.listShown ? SW_SHOW : SW_HIDE);
    EXPECT_EQ(c.asked.getControlId(), c.id);
  }
  // The list outlives this local controller and still serves the fixture's, so it is detached
  // before the local one goes out of scope.
  viewOnly.detachListView();
}

// Without an owner window there are no style bits to write to, so the controller keeps the style
// itself. Nobody can refuse a value either, so setValue succeeds.
TEST_F(CategoryController, WithoutAnOwnerTheStoredStyleAndNoAnswersHold)
{
  CCategoryDataController alone;
  alone.setStyle(CATS_MULTISELECT);
  EXPECT_EQ(alone.getStyle(), static_cast<DWORD>(CATS_MULTISELECT));
  ASSERT_TRUE(alone.addItem(item("S", "a", 1)));
  EXPECT_TRUE(
      alone.setValue(alone.getItemPtr(0)->getSubItem(kCatValueCell), CComVariant(2), -1, 0));
  EXPECT_EQ(alone.getItemPtr(0)->getSubItem(kCatValueCell).getValue().lVal, 2);
  EXPECT_EQ(alone.getNotifyWindow(), nullptr);
}

} // namespace

namespace {

// Two renamed items share a label neither was marked for; a third of that
// label marks only the first of them in the store, as a search would.
TEST_F(CategoryController, AfterRenamesOnlyTheFirstOfAnUnmarkedPairIsMarked)
{
  ASSERT_TRUE(controller.addItem(item("X", "a")));
  ASSERT_TRUE(controller.addItem(item("X", "b")));
  // Both items may take the label "c" because their former labels told them apart only until the
  // rename; neither rename looks for duplicates.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(controller.setValue(stored(i).getSubItem(kCatNameCell), CComVariant(u"c"), -1, 0));
  EXPECT_EQ(marks(), (std::vector<int>{0, 0}));
  ASSERT_TRUE(controller.addItem(item("Y", "C")));
  EXPECT_EQ(marks(), (std::vector<int>{1, 0, 1}));
}

// The last argument decides whether the same change is also made to the value cell. With true both
// end up with CATF_GRAYED alone; with false the cell keeps its flags while the item's change.
TEST_F(CategoryController, ItemFlagsGoToTheValueCellWhenAsked)
{
  ASSERT_TRUE(controller.addItem(item("S", "a"), CATF_RENAME));
  controller.modifyItemFlags(0, CATF_RENAME, CATF_GRAYED, true);
  EXPECT_EQ(controller.getItemFlags(0), static_cast<std::uint32_t>(CATF_GRAYED));
  EXPECT_EQ(stored(0).getSubItem(kCatValueCell).getFlags(),
            static_cast<std::uint32_t>(CATF_GRAYED));
  controller.modifyItemFlags(0, 0, CATF_READONLY, false);
  EXPECT_EQ(stored(0).getSubItem(kCatValueCell).getFlags(),
            static_cast<std::uint32_t>(CATF_GRAYED));
}

} // namespace
