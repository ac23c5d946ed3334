// QorUiGaCompImagesTest.cpp - which icon a component gets by its class and
// membership, the icon combos, and the image list shared with controls.
#include <gtest/gtest.h>

#include <functional>

#include "KyDbLine.h"
#include "QorCurtainWallGridParts.h"
#include "QorGeCustomGrid.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompImages.h"

namespace {

// A case with an empty make function stands for a null object. The alongCurve value matters just
// for objects that are divisions.
struct DivisionImageCase {
  const char* name;
  std::function<std::unique_ptr<QorImpObj>()> make;
  bool alongCurve;
  int image;
};

// The factory is stored instead of an object because test parameters must be copyable, which a
// unique_ptr is not. Each call makes a new object.
template <class T> std::function<std::unique_ptr<QorImpObj>()> maker()
{
  return [] { return std::make_unique<T>(); };
}

class QorUiGaCompDivisionImageTest : public ::testing::TestWithParam<DivisionImageCase> {};

TEST_P(QorUiGaCompDivisionImageTest, TheClassAndTheMeasuringChoosePicture)
{
  const DivisionImageCase& c = GetParam();
  // Calling an empty std::function would throw, so the "Nothing" case is turned into a null
  // pointer here.
  std::unique_ptr<QorImpObj> made = c.make ? c.make() : nullptr;
  // The cast gives null for a null object and for the infill, so both skip the setting and go
  // straight to the picture lookup.
  if (auto* division = dynamic_cast<QorGeNestedGridDivision*>(made.get()))
    ASSERT_EQ(division->setMeasuresAlongCurve(c.alongCurve), Kymo::eOk);
  EXPECT_EQ(QorUiGaCompImages::divisionImage(made.get()), c.image);
}

// Measuring along the curve moves the picture of the first three kinds up by three, for example
// from 3 to 6 for Repeat. Picture 23 is expected for whatever is not a division.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompDivisionImageTest,
    ::testing::Values(
        DivisionImageCase{"DivideByChords", maker<QorGeNestedGridDivisionDivideBy>(), false, 2},
        DivisionImageCase{"RepeatChords", maker<QorGeNestedGridDivisionRepeat>(), false, 3},
        DivisionImageCase{"ManualChords", maker<QorGeNestedGridDivisionManual>(), false, 4},
        DivisionImageCase{"DivideByAlongTheCurve", maker<QorGeNestedGridDivisionDivideBy>(), true,
                          5},
        DivisionImageCase{"RepeatAlongTheCurve", maker<QorGeNestedGridDivisionRepeat>(), true, 6},
        DivisionImageCase{"ManualAlongTheCurve", maker<QorGeNestedGridDivisionManual>(), true, 7},
        DivisionImageCase{"Fixed", maker<QorGeNestedGridDivisionFixed>(), false, 8},
        DivisionImageCase{"TwoOffsets", maker<QorGeNestedGridDivisionTwoOffsets>(), false, 9},
        DivisionImageCase{"SingleOffset", maker<QorGeNestedGridDivisionSingleOffset>(), false, 10},
        DivisionImageCase{"AnInfillIsNoDivision", maker<QorGeNestedGridInfillDef>(), false, 23},
        DivisionImageCase{"Nothing", nullptr, false, 23}),
    [](const auto& info) { return std::string(info.param.name); });

class QorUiGaCompImagesTest : public QorUiDocGaPanesTest {
protected:
  // The functions called on the class need no instance; this object is for those that work with
  // the image list, such as attaching it or adding class icons.
  QorUiGaCompImages images;
};

TEST_F(QorUiGaCompImagesTest, GridsEdgesAndAssignmentsByMembership)
{
  QorGeNestedGridDef nested;
  // The nested grid holds just the id of its division, so its picture can be found only through a
  // component set. That is why the same grid gives 23 when the set is null.
  nested.setDivisionId(set().divisionAt(0)->id());
  EXPECT_EQ(QorUiGaCompImages::gridImage(&nested, &set()),
            QorUiGaCompImages::divisionImage(set().divisionAt(0)));
  EXPECT_EQ(QorUiGaCompImages::gridImage(&nested, nullptr), 23);
  nested.setDivisionId(0xFFF0);
  EXPECT_EQ(QorUiGaCompImages::gridImage(&nested, &set()), 23) << "a division the set lacks";
  QorGeCustomAssemblyDef custom;
  EXPECT_EQ(QorUiGaCompImages::gridImage(&custom, &set()), 11);
  EXPECT_EQ(QorUiGaCompImages::gridImage(nullptr, &set()), 23);

  EXPECT_EQ(QorUiGaCompImages::edgeDefinitionImage(&set(), set().boundaryEdgeAt(0)), 15);
  EXPECT_EQ(QorUiGaCompImages::edgeDefinitionImage(&set(), set().internalEdgeAt(0)), 16);
  // This edge has the right class but belongs to no list of the set. Getting 23 shows that
  // membership decides between 15 and 16, not the class.
  QorGeNestedGridEdgeDef stray;
  EXPECT_EQ(QorUiGaCompImages::edgeDefinitionImage(&set(), &stray), 23);
  EXPECT_EQ(QorUiGaCompImages::edgeDefinitionImage(nullptr, set().boundaryEdgeAt(0)), 23);

  EXPECT_EQ(QorUiGaCompImages::edgeAssignmentImage(&grid(), grid().defaultBoundaryEdgeAssignment()),
            15);
  EXPECT_EQ(QorUiGaCompImages::edgeAssignmentImage(&grid(), grid().defaultInternalEdgeAssignment()),
            16);
  // The default cell does belong to this grid, but it is not among its edge assignments and so
  // gets 23 as well.
  EXPECT_EQ(QorUiGaCompImages::edgeAssignmentImage(&grid(), &defaultCell()), 23);
  EXPECT_EQ(QorUiGaCompImages::edgeAssignmentImage(nullptr, grid().defaultInternalEdgeAssignment()),
            23);
  EXPECT_EQ(images.infillImage(set().infillAt(0)), 12);
  EXPECT_EQ(images.infillImage(set().divisionAt(0)), 23);
}

TEST_F(QorUiGaCompImagesTest, TheListGoesOnlyToAnEmptyControlWithoutOne)
{
  // Pictures are counted from 0, so the highest fixed one, 23, needs at least 24 images in the
  // list.
  ASSERT_GE(images.imageList().GetImageCount(), 24) << "the fixed pictures of the strip";
  CComboBoxEx empty;
  CComboBoxEx filled;
  CComboBoxEx listed;
  for (CComboBoxEx* combo : {&empty, &filled, &listed})
    ASSERT_TRUE(combo->CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                                RECT{0, 0, 100, 200}, &host, 0));
  // The item and the other image list must be in place before the attach calls, since those look
  // at the state of the control at that moment.
  QorUiGaCompImages::appendComboItem(filled, "Glass", 12, 1);
  CImageList own;
  own.Create(16, 16, ILC_COLOR32, 0, 1);
  listed.SetImageList(&own);
  images.attachToCombo(empty);
  images.attachToCombo(filled);
  images.attachToCombo(listed);
  EXPECT_EQ(empty.GetImageList(), images.imageList().GetSafeHandle());
  EXPECT_EQ(filled.GetImageList(), nullptr) << "it has items";
  EXPECT_EQ(listed.GetImageList(), own.GetSafeHandle()) << "it has a list";

  CTreeCtrl tree;
  CTreeCtrl grown;
  for (CTreeCtrl* t : {&tree, &grown})
    ASSERT_TRUE(t->CreateEx(0, WC_TREEVIEW, "", WS_CHILD, RECT{0, 0, 100, 200}, &host, 0));
  // An item is enough to make the tree keep its state, by the same rule as for the combos.
  grown.InsertItem("Grid");
  images.attachToTree(tree);
  images.attachToTree(grown);
  EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), images.imageList().GetSafeHandle());
  EXPECT_EQ(grown.GetImageList(TVSIL_NORMAL), nullptr);
}

/// What a combo offers: each item's data and picture, in order.
std::vector<std::pair<int, int>> comboItems(const CComboBoxEx& combo)
{
  std::vector<std::pair<int, int>> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    COMBOBOXEXITEM item;
    // The mask names the fields GetItem is to fill in; without it the picture and the data would
    // not be returned.
    item.mask = CBEIF_IMAGE | CBEIF_LPARAM;
    item.iItem = i;
    combo.GetItem(&item);
    items.emplace_back(int(item.lParam), item.iImage);
  }
  return items;
}

TEST_F(QorUiGaCompImagesTest, TheComboOfDivisionKindsFollowsTheMeasuring)
{
  CComboBoxEx combo;
  ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                             RECT{0, 0, 100, 200}, &host, 0));
  using Items = std::vector<std::pair<int, int>>;
  // The second argument selects the measuring, with 0 for along the curve and 1 for chords, and
  // the third is the kind to select. Each expected pair is the kind and its picture: kind 2 shows
  // 6 along the curve and 3 as chords.
  images.fillDivisionTypeCombo(combo, 0, 3);
  EXPECT_EQ(comboItems(combo), (Items{{2, 6}, {1, 5}, {3, 7}})) << "along the curve";
  EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 3u);
  // The combo still holds three items from the first call. Finding three again, not six, shows
  // that filling clears it first.
  images.fillDivisionTypeCombo(combo, 1, 0);
  EXPECT_EQ(comboItems(combo), (Items{{2, 3}, {1, 2}, {3, 4}})) << "as chords, refilled";
  EXPECT_EQ(combo.GetCurSel(), -1) << "kind 0 selects nothing";
  images.fillDivisionTypeCombo(combo, 2, 6);
  EXPECT_EQ(combo.GetCurSel(), -1) << "no item carries the kind";
  images.fillKindCombo(combo);
  // Here an item's data and its picture are the same number, unlike in the combo of division
  // kinds.
  EXPECT_EQ(comboItems(combo), (Items{{12, 12}, {15, 15}, {16, 16}}));
}

TEST_F(QorUiGaCompImagesTest, AClassIconIsAppendedOnceAndAnItemTakesAPicture)
{
  // The count is taken before the first request for a class icon, so that exactly one added image
  // can be proved after two requests for the same class.
  const int count = images.imageList().GetImageCount();
  const int line = images.classImage(KyDbLine::desc());
  // A new icon goes behind the fixed pictures, so its index must be above 23.
  ASSERT_GT(line, 23);
  EXPECT_EQ(images.classImage(KyDbLine::desc()), line);
  EXPECT_EQ(images.imageList().GetImageCount(), count + 1) << "one icon per class";
  EXPECT_EQ(images.classImage(nullptr), 23);

  CComboBoxEx combo;
  ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                             RECT{0, 0, 100, 200}, &host, 0));
  // Both items start with the same picture and differ in their data, by which setItemImage finds
  // them.
  QorUiGaCompImages::appendComboItem(combo, "Glass", 12, 100);
  QorUiGaCompImages::appendComboItem(combo, "Panel", 12, 200);
  // The arguments are the new data, the previous data and the picture. No item carries 300 yet, so
  // the item with 200 is found, takes 300 and picture 13, and its index 1 is returned.
  EXPECT_EQ(QorUiGaCompImages::setItemImage(combo, 300, 200, 13), 1)
      << "found by the previous data, which it gives up";
  EXPECT_EQ(comboItems(combo)[1], std::make_pair(300, 13));
  EXPECT_EQ(QorUiGaCompImages::setItemImage(combo, 200, 0, 12), -1) << "no item has it now";
  // Here the item is found by its present data, 100, so it keeps that data and changes just its
  // picture to the class icon appended above.
  EXPECT_EQ(images.setItemClassImage(combo, 100, KyDbLine::desc(), 0), 0);
  EXPECT_EQ(comboItems(combo)[0], std::make_pair(100, line));
  CWnd plain;
  EXPECT_EQ(QorUiGaCompImages::setItemImage(plain, 100, 0, 12), -1) << "no list or combo";
}

} // namespace
