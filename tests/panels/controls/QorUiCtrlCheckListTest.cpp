// QorUiCtrlCheckListTest.cpp - Boolean choices and object pickers driven as
// the user drives them: a check copied to every selected item with one word
// to the owner, the check button's own copy of its state and its compared
// colour, and the object list and tree with their none and varies entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyWinPaint.h"
#include "QorStrObjIdList.h"
#include "QorUiControlsTestDialog.h"
#include "QorUiTextColors.h"

namespace {

using Step = QorUiControlsTestDialog::Step;

class QorUiCtrlCheckListTest : public QorUiControlsTest {
protected:
  void SetUp() override
  {
    QorUiControlsTest::SetUp();
    list().fill({{"Walls", 10, -1}, {"Doors", 20, -1}, {"Windows", 30, -1}, {"Slabs", 40, -1}},
                {1});
    dialog->steps.clear();
  }
  QorUiCtrlCheckList& list() const { return dialog->checks; }
  bool check(int item, bool on)
  {
    return act({"check", std::to_string(QorUiControlsTestDialog::kCheckList),
                "#" + std::to_string(item), on ? "on" : "off"});
  }
  int ownerHeard() const
  {
    int n = 0;
    for (const Step& step : dialog->steps)
      n += step.id == QorUiControlsTestDialog::kCheckList &&
           step.code == QorUiCtrlCheckList::kCheckChanged;
    return n;
  }
  std::vector<int> checked() const
  {
    std::vector<int> out;
    list().getCheckedItems(out);
    return out;
  }
};

TEST_F(QorUiCtrlCheckListTest, FillingChecksTheGivenItemsAndTellsTheOwner)
{
  dialog->steps.clear();
  list().DeleteAllItems();
  list().fill({{"A", 1, -1}, {"B", 2, -1}}, {0, 1});
  EXPECT_EQ(checked(), (std::vector<int>{0, 1}));
  EXPECT_EQ(ownerHeard(), 2) << "a program's check is told as the user's is";
  EXPECT_EQ(list().getItemDataAt(1), 2u);
}

TEST_F(QorUiCtrlCheckListTest, ItIsAListOfItsOwnCheckImages)
{
  EXPECT_EQ(list().GetStyle() & LVS_TYPEMASK, LVS_LIST);
  EXPECT_TRUE(list().GetExtendedStyle() & LVS_EX_CHECKBOXES);
  EXPECT_EQ(list().GetImageList(LVSIL_STATE), list().stateImages().GetSafeHandle());
  EXPECT_EQ(list().stateImages().GetImageCount(), 2);
}

TEST_F(QorUiCtrlCheckListTest, CheckingOneOfSeveralSelectedItemsChecksThemAllWithOneWord)
{
  for (int i : {0, 2, 3})
    list().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_TRUE(check(2, true)) << last;
  EXPECT_EQ(checked(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ownerHeard(), 1);
}

TEST_F(QorUiCtrlCheckListTest, CheckingAnUnselectedItemChangesOnlyIt)
{
  for (int i : {0, 3})
    list().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_TRUE(check(2, true)) << last;
  EXPECT_EQ(checked(), (std::vector<int>{1, 2}));
  EXPECT_EQ(ownerHeard(), 1);
  ASSERT_TRUE(check(1, false)) << last;
  EXPECT_EQ(checked(), (std::vector<int>{2}));
  EXPECT_EQ(ownerHeard(), 2);
}

TEST_F(QorUiCtrlCheckListTest, ItemsAreFoundByTextAndData)
{
  std::string text = "kept";
  EXPECT_EQ(list().getItemText(4, text), -1);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(list().getItemText(2, text), 7);
  EXPECT_EQ(text, "Windows");
  EXPECT_EQ(list().getItemText(0, text), 5);
  EXPECT_EQ(text, "Walls");
  EXPECT_EQ(list().findItemExact("Doors"), 1);
  EXPECT_EQ(list().findItemExact("Do"), -1);
  EXPECT_EQ(list().findItemPartial("Wi"), 2);
  EXPECT_EQ(list().findItemByData(40), 3);
  EXPECT_EQ(list().getItemDataAt(9), 0u);
  EXPECT_EQ(list().selectItemByData(30), 2);
  EXPECT_EQ(list().GetNextItem(-1, LVNI_FOCUSED), 2);
}

TEST_F(QorUiCtrlCheckListTest, AnInsertedItemTakesTheOwnersImagesAndMayBeSelected)
{
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
  list().SetImageList(nullptr, LVSIL_SMALL);
  list().smallImages = &images;
  const int index = list().insertItem("Roofs", 0, 50, true);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(list().GetImageList(LVSIL_SMALL), images.GetSafeHandle());
  EXPECT_EQ(list().getItemDataAt(4), 50u);
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 4);
  list().SetImageList(nullptr, LVSIL_SMALL);
  list().smallImages = nullptr;
}

class QorUiCtrlCheckButtonTest : public QorUiControlsTest {
protected:
  QorUiCtrlCheckButton& button() const { return dialog->checkButton; }
};

TEST_F(QorUiCtrlCheckButtonTest, AnIndeterminateButtonStaysSoUntilToldOtherwise)
{
  button().setIndeterminate(true);
  button().setCheck(true);
  EXPECT_TRUE(button().isIndeterminate());
  EXPECT_EQ(button().getState(), 2);
  button().setIndeterminate(false);
  button().setCheck(true);
  EXPECT_EQ(button().getState(), 1);
  EXPECT_EQ(button().GetCheck(), BST_CHECKED);
  button().setState(7);
  EXPECT_EQ(button().getState(), 1);
  button().setState(2);
  EXPECT_TRUE(button().isIndeterminate());
  button().setIndeterminate(false);
  button().setState(0);
  EXPECT_EQ(button().getState(), 0);
  button().setCompareColors(false);
  EXPECT_FALSE(button().getCompareColors());
  EXPECT_FALSE(button().setReferenceState(1));
}

TEST_F(QorUiCtrlCheckButtonTest, AUsersClickIsSeenAtTheNextQuery)
{
  ASSERT_TRUE(act({"click", std::to_string(QorUiControlsTestDialog::kCheckButton)})) << last;
  EXPECT_TRUE(button().getCheck());
  CheckDlgButton(dialog->m_hWnd, QorUiControlsTestDialog::kCheckButton, BST_UNCHECKED);
  EXPECT_EQ(button().getState(), 0);
}

TEST_F(QorUiCtrlCheckButtonTest, ReferenceStatesNeedComparingAndTriStateFor2)
{
  QorUiCtrlCheckButton plain;
  EXPECT_FALSE(plain.setReferenceState(1)) << "not comparing colours";
  QorUiCtrlCheckButton twoState(true, false);
  EXPECT_FALSE(twoState.setReferenceState(2));
  EXPECT_TRUE(twoState.setReferenceState(1));
  EXPECT_TRUE(button().setReferenceState(2));
  EXPECT_EQ(button().getReferenceState(), 2);
}

TEST_F(QorUiCtrlCheckButtonTest, TheTextTellsWhetherTheStateIsTheReferenceButNotWhenMixed)
{
  QorUiTextColors* colors = QorUiCtrlCheckButton::sharedColors();
  ASSERT_NE(colors, nullptr);
  ASSERT_TRUE(button().setReferenceState(1));
  HDC dc = GetDC(button().m_hWnd);
  const auto askedColour = [&] {
    SetTextColor(dc, 0x123456);
    SendMessage(dialog->m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(button().m_hWnd));
    return GetTextColor(dc);
  };
  button().setCheck(true);
  EXPECT_EQ(askedColour(), colors->sameColor());
  button().setCheck(false);
  EXPECT_EQ(askedColour(), colors->differentColor());
  button().setIndeterminate(true);
  EXPECT_EQ(askedColour(), 0x123456u) << "the default colour for the mixed state";
  ReleaseDC(button().m_hWnd, dc);
}

class QorUiCtrlListObjectTest : public QorUiControlsTest {
protected:
  void SetUp() override
  {
    QorUiControlsTest::SetUp();
    for (int i = 0; i < 3; ++i)
      names.append(("Style " + std::to_string(i)).c_str(), KyDbObjectId(7, KyDbHandle(0x50 + i)));
  }
  QorUiCtrlListObject& list() const { return dialog->objectList; }
  QorUiTreeCtrlObject& tree() const { return dialog->objectTree; }
  QorStrObjIdList names;
};

TEST_F(QorUiCtrlListObjectTest, MarkersAreAddedOnceAndOnlyWhenAllowed)
{
  EXPECT_EQ(list().addNoneItem(false), -1);
  list().allowNone(true);
  const int none = list().addNoneItem(false);
  EXPECT_EQ(list().addNoneItem(true), none);
  EXPECT_EQ(list().GetItemCount(), 2);
  EXPECT_TRUE(list().getObjectAt(none).isNull());
}

TEST_F(QorUiCtrlListObjectTest, AVariesEntryReadInAnyCaseIsNoChange)
{
  list().allowVaries(true);
  list().fill(names, 0);
  ASSERT_TRUE(list().readSelection());
  list().insertObject("*varies*", list().classImage(), KyDbObjectId(), false);
  list().SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list().SetItemState(0, 0, LVIS_SELECTED);
  ASSERT_TRUE(list().readSelection());
  EXPECT_TRUE(list().isVariesSelected());
  EXPECT_FALSE(list().isChanged()) << "the selection moved, yet nothing changes";
}

TEST_F(QorUiCtrlListObjectTest, WithoutAClassEveryEntryShowsTheGenericImage)
{
  list().fill(names, -1);
  LVITEM item;
  item.mask = LVIF_IMAGE;
  item.iItem = 2;
  ASSERT_TRUE(list().GetItem(&item));
  EXPECT_EQ(item.iImage, 9);
  EXPECT_EQ(list().getObjectAt(2), KyDbObjectId(7, KyDbHandle(0x52)));
  EXPECT_EQ(list().findObject(KyDbObjectId(7, KyDbHandle(0x51))), 1);
  EXPECT_EQ(list().selectObject(KyDbObjectId(7, KyDbHandle(0x52))), 2);
  EXPECT_EQ(list().selection(), 2);
}

TEST_F(QorUiCtrlListObjectTest, TheMarkersAreSelectedByTextAndANoneEntryReadSaysSo)
{
  list().allowNone(true);
  list().allowVaries(true);
  list().fill(names, 0);
  const int none = list().addNoneItem(false), varies = list().addVariesItem(false);
  EXPECT_EQ(list().selectVaries(), varies);
  EXPECT_EQ(list().selection(), varies);
  EXPECT_EQ(list().selectNone(), none);
  ASSERT_TRUE(list().readSelection());
  EXPECT_TRUE(list().isNoneSelected());
  EXPECT_FALSE(list().isVariesSelected());
  EXPECT_EQ(list().selectedText(), "*NONE*");
  EXPECT_TRUE(list().getObjectAt(list().GetItemCount()).isNull());
}

TEST_F(QorUiCtrlListObjectTest, ANewClassGivesItsOwnImageAtOnceOnceTheImagesAreSetUp)
{
  ASSERT_EQ(list().classImage(), 9) << "set up without a class by the first insert";
  list().setClass(QorDbMassElemStyle::desc());
  const int styleImage = list().classImage();
  EXPECT_GT(styleImage, 9);
  list().setClass(QorDbMassElemStyle::desc());
  EXPECT_EQ(list().classImage(), styleImage);
  list().setClass(KyDbLine::desc());
  EXPECT_GT(list().classImage(), 9);
  EXPECT_NE(list().classImage(), styleImage);
}

TEST_F(QorUiCtrlListObjectTest, AnEmptyFillKeepsTheSelectionMember)
{
  list().fill(names, 1);
  EXPECT_EQ(list().selection(), 1);
  list().fill(QorStrObjIdList(), 0);
  EXPECT_EQ(list().GetItemCount(), 0);
  EXPECT_EQ(list().selection(), 1);
}

TEST_F(QorUiCtrlListObjectTest, FillingATreeTwiceUsesTheClassesNodeWhereverItStands)
{
  tree().DeleteAllItems();
  tree().fill(names, KyDbLine::desc(), "Lines");
  tree().fill(QorStrObjIdList(), KyDbCircle::desc(), "Circles");
  QorStrObjIdList more;
  more.append("Extra", KyDbObjectId(7, KyDbHandle(0x60)));
  tree().fill(more, KyDbLine::desc(), "Lines again");
  int roots = 0;
  for (HTREEITEM node = tree().GetRootItem(); node; node = tree().GetNextSiblingItem(node))
    ++roots;
  EXPECT_EQ(roots, 2);
  HTREEITEM extra = tree().findObjectNode(KyDbObjectId(7, KyDbHandle(0x60)));
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(tree().GetParentItem(extra), tree().findClassNode(KyDbLine::desc()));
  EXPECT_EQ(tree().classOfObject(KyDbObjectId(7, KyDbHandle(0x51))), KyDbLine::desc());
  KyDbObjectId id;
  int image = -5;
  EXPECT_FALSE(tree().getNodeInfo(tree().findClassNode(KyDbCircle::desc()), id, image));
  EXPECT_EQ(image, -5);
  EXPECT_TRUE(tree().getNodeInfo(extra, id, image));
  EXPECT_EQ(id, KyDbObjectId(7, KyDbHandle(0x60)));
  EXPECT_EQ(tree().selectObject(id), extra);
  ASSERT_TRUE(tree().readSelection());
  EXPECT_EQ(tree().selectedText(), "Extra");
}

TEST_F(QorUiCtrlListObjectTest, SavingWithADisabledListOrTreeNeverFails)
{
  dialog->objects.addItem("Timber", KyDbObjectId(), true);
  dialog->classes.SetCurSel(-1);
  list().DeleteAllItems();
  list().EnableWindow(FALSE);
  tree().DeleteAllItems();
  tree().EnableWindow(FALSE);
  dialog->checks.EnableWindow(FALSE);
  dialog->classes.EnableWindow(FALSE);
  dialog->justify.EnableWindow(FALSE);
  ASSERT_TRUE(act({"click", "OK"})) << last;
  EXPECT_EQ(dialog->result, IDOK);
}

} // namespace
