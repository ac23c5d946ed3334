// QorUiComboExJustifyTest.cpp - the justification boxes: the codes of each
// set with their pictures, the positions the sets answer for, own labels,
// a refill only for another set, and the grid with its additional item first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorPanelsApp.h"
#include "QorUiControlsTestDialog.h"

namespace {

// Reads the codes back in list order, so a comparison checks which items are there as well as
// their order.
std::vector<int> codesOf(const QorUiComboExJustify& box)
{
  std::vector<int> codes;
  for (int i = 0; i < box.GetCount(); ++i)
    codes.push_back(box.codeAt(i));
  return codes;
}

// Each test starts with set 1 current. The sets are not numbered in code order: set 0 starts at
// code 0, set 1 at 10 and set 2 at 5, and a code is that start plus a position, so position 2 of
// set 1 is 12.
class QorUiComboExJustifyTest : public QorUiControlsTest {
protected:
  QorUiComboExJustify& box() const { return dialog->justify; }
};

TEST_F(QorUiComboExJustifyTest, EachSetListsItsThreeCodesAndTheAdditionalOne)
{
  EXPECT_EQ(codesOf(box()), (std::vector<int>{10, 11, 12, 13}));
  COMBOBOXEXITEM item;
  item.iItem = 2;
  ASSERT_TRUE(box().GetItem(&item));
  EXPECT_EQ(item.iImage, 12) << "the picture of the code's number";
  box().setItemSet(2);
  EXPECT_EQ(codesOf(box()), (std::vector<int>{5, 6, 7, 8}));
  box().setItemSet(0);
  EXPECT_EQ(codesOf(box()), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(box().itemText(3), QorUiComboExBase::defaultCaption());
}

TEST_F(QorUiComboExJustifyTest, InSet1TheFirstSetsPositionsAnswerNothing)
{
  // These positions answer only while set 0 is current, so every item gives -1 here, the
  // additional one included.
  for (int i = 0; i < box().GetCount(); ++i)
    EXPECT_EQ(box().justifyIndexAt(i), -1) << i;
  EXPECT_EQ(box().alternateJustifyIndexAt(1), 1);
  EXPECT_EQ(box().thirdJustifyCode(0), 5) << "sets 1 and 2 answer for each other";
  EXPECT_EQ(box().justifyCode(0), -1);
}

TEST_F(QorUiComboExJustifyTest, TheNoneCodeIsPosition5OfEverySet)
{
  for (int set = 0; set < 3; ++set) {
    EXPECT_EQ(QorUiComboExJustify::positionIn(set, 15), 5) << set;
    EXPECT_EQ(QorUiComboExJustify::codeIn(set, 5), 15) << set;
    EXPECT_EQ(QorUiComboExJustify::codeIn(set, 6), -1) << set;
  }
  // The position comes from the item's code, not its place in the list: with five items the index
  // is 4 at most, yet the answer is 5.
  const int none = box().insertItem("No justification", 15, 15);
  EXPECT_EQ(box().alternateJustifyIndexAt(none), 5);
}

// Set 1 is already current, so asking for it again leaves the list and its mixed-value item alone.
// Set 2 rebuilds the list, and the marker has to be shown again before its picture can be read:
// start 5 plus position 4 gives 9.
TEST_F(QorUiComboExJustifyTest, TheSameSetDoesNotRefillAnotherDropsTheMarkers)
{
  box().showVariesItem(true);
  box().setItemSet(1);
  EXPECT_GE(box().findVariesItem(), 0);
  box().setItemSet(2);
  EXPECT_EQ(box().findVariesItem(), -1);
  COMBOBOXEXITEM item;
  box().showVariesItem(true);
  item.iItem = box().findVariesItem();
  ASSERT_TRUE(box().GetItem(&item));
  EXPECT_EQ(item.iImage, 9) << "set 2's mixed-value picture";
}

TEST_F(QorUiComboExJustifyTest, OwnLabelsReplaceTheSharedOnesOnlyForTheCurrentSet)
{
  EXPECT_FALSE(box().setJustifyText(0, "Outer edge")) << "set 0 is not current";
  EXPECT_TRUE(box().setAlternateJustifyText(1, "Middle"));
  EXPECT_FALSE(box().setAlternateJustifyText(1, nullptr));
  EXPECT_FALSE(box().setAlternateJustifyText(7, "Nowhere"));
  // Code 13 is set 1's additional item, so this label replaces the default caption.
  box().setItemText(13, "From the style");
  // Going to another set and back forces a refill, which asking for set 1 alone would not do. The
  // labels must come through it.
  box().setItemSet(0);
  box().setItemSet(1);
  EXPECT_EQ(box().itemText(1), "Middle");
  EXPECT_EQ(box().itemText(3), "From the style");
  EXPECT_EQ(box().labelOf(6), "Middle") << "one label serves codes 1, 6 and 11";
  EXPECT_EQ(box().selectAlternateJustifyIndex(2), 2);
  EXPECT_EQ(box().currentSelection(), 2);
}

TEST_F(QorUiComboExJustifyTest, TheAlternateAndThirdSetsAnswerWhileEitherIsCurrent)
{
  // Set 1 (10 to 14) is current: both later sets answer from their own codes.
  EXPECT_EQ(box().alternateJustifyCode(0), 10);
  EXPECT_EQ(box().thirdJustifyCode(4), 9);
  EXPECT_EQ(box().thirdJustifyCode(5), 15);
  EXPECT_EQ(box().alternateJustifyCode(6), -1);
  // Index 0 holds code 10, which lies outside set 2's codes 5 to 9.
  EXPECT_EQ(box().thirdJustifyIndexAt(0), -1) << "code 10 is none of set 2";
  EXPECT_FALSE(box().setThirdJustifyText(0, "Left")) << "set 2 is not current";
  box().setItemSet(2);
  EXPECT_EQ(box().codeAt(0), 5);
  EXPECT_EQ(box().thirdJustifyIndexAt(2), 2);
  EXPECT_TRUE(box().setThirdJustifyText(0, "Left"));
  box().setItemSet(0);
  EXPECT_EQ(box().alternateJustifyCode(0), -1) << "set 0 current: the later sets are silent";
  box().setItemSet(2);
  EXPECT_EQ(box().itemText(0), "Left");
  // Position 4 has a code in the set, but the list holds only four items, so index 4 is past its
  // end.
  EXPECT_EQ(box().codeAt(4), -1);
}

TEST_F(QorUiComboExJustifyTest, TheGridTakesOwnLabelsAndAnAdditionalCaption)
{
  // This grid never gets a window: labels and caption are kept by the object and can be set before
  // it is created.
  QorUiComboExJustifyGrid grid;
  grid.setItemText(4, "Centre");
  grid.setItemText(9, "From the style");
  // A null text leaves the shared label in place.
  grid.setItemText(2, nullptr);
  EXPECT_EQ(grid.labelOf(4), "Centre");
  EXPECT_EQ(grid.labelOf(2), qorPanelsText(23554));
  EXPECT_EQ(grid.caption(), "From the style");
}

TEST_F(QorUiComboExJustifyTest, TheGridListsItsAdditionalItemFirst)
{
  QorUiComboExJustifyGrid& grid = dialog->grid;
  // The additional item, code 9, comes first and pushes codes 0 to 8 down by one, so code 8 is
  // selected at index 9 and index 10 is past the end.
  ASSERT_EQ(grid.GetCount(), 10);
  EXPECT_EQ(grid.codeAt(0), 9);
  EXPECT_EQ(grid.codeAt(1), 0);
  EXPECT_EQ(grid.itemText(1), qorPanelsText(23553));
  EXPECT_EQ(grid.selectCode(8), 9);
  EXPECT_EQ(grid.codeAt(10), -1);
}

} // namespace
