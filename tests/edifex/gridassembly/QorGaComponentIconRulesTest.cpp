// QorGaComponentIconRulesTest.cpp - the icon an edge assignment gets by the
// list that holds it, the pictures of the icon combos when a division does
// not apply, and pictures given to the items of a list control.
#include <gtest/gtest.h>

#include <functional>

#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"

namespace {

class QorGaComponentIconRulesTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    // The defaults of cell and edges must exist before a test runs; the icon table asks `nested`
    // for them and refuses null.
    ASSERT_TRUE(giveDefaultAssignments(nested));
  }
  QorGeNgEdgeAssignment* addBoundary()
  {
    auto made = std::make_unique<QorGeNgEdgeAssignment>();
    // The address is taken before the move, because `made` is null afterwards. `nested` owns the
    // assignment, and the caller gets a pointer to look at, or null if it was not accepted.
    QorGeNgEdgeAssignment* kept = made.get();
    return nested.addBoundaryEdgeAssignment(std::move(made)) == Kymo::eOk ? kept : nullptr;
  }
  QorGeNgEdgeAssignment* addInternal()
  {
    auto made = std::make_unique<QorGeNgEdgeAssignment>();
    QorGeNgEdgeAssignment* kept = made.get();
    return nested.addInternalEdgeAssignment(std::move(made)) == Kymo::eOk ? kept : nullptr;
  }
  CComboBoxEx& newCombo()
  {
    // Held by `unique_ptr` so that a reference returned earlier stays valid when the vector grows
    // and moves its elements.
    combos.push_back(std::make_unique<CComboBoxEx>());
    EXPECT_TRUE(combos.back()->CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                                        RECT{0, 0, 100, 200}, &host, 0));
    return *combos.back();
  }
  QorGeNestedGridDef nested;
  QorUiGaCompImages images;
  std::vector<std::unique_ptr<CComboBoxEx>> combos;
};

TEST_F(QorGaComponentIconRulesTest, AnEdgeAssignmentShowsTheListThatHoldsIt)
{
  // Boundary and internal edges are added in turn, so the order of creation cannot account for the
  // icons; only the list holding an assignment can.
  QorGeNgEdgeAssignment* firstBoundary = addBoundary();
  QorGeNgEdgeAssignment* firstInternal = addInternal();
  QorGeNgEdgeAssignment* secondBoundary = addBoundary();
  QorGeNgEdgeAssignment* secondInternal = addInternal();
  // Belongs to no list of `nested` and must get 16, the same picture as an internal edge.
  QorGeNgEdgeAssignment stray;
  const struct {
    const char* name;
    // The base type lets the table hold the default cell beside the edges; that row expects 23,
    // neither of the edge pictures.
    const QorImpObj* assignment;
    int image;
  } cases[] = {
      {"the default boundary edge", nested.defaultBoundaryEdgeAssignment(), 15},
      {"the default internal edge", nested.defaultInternalEdgeAssignment(), 16},
      {"the first listed boundary edge", firstBoundary, 15},
      {"the second listed boundary edge", secondBoundary, 15},
      {"the first listed internal edge", firstInternal, 16},
      {"the second listed internal edge", secondInternal, 16},
      {"an edge assignment of no list", &stray, 16},
      {"the default cell", nested.defaultCellAssignment(), 23},
  };
  for (const auto& c : cases) {
    // Also catches an add that failed above, since `addBoundary` and `addInternal` then return
    // null.
    ASSERT_NE(c.assignment, nullptr) << c.name;
    EXPECT_EQ(QorUiGaCompImages::edgeAssignmentImage(&nested, c.assignment), c.image) << c.name;
  }
}

/// Each item's data, picture and selected picture, in order.
struct ComboItemSeen {
  int data;
  int image;
  int selectedImage;
  // Compares all three fields, so whole lists of items can be checked with one EXPECT_EQ, order
  // included.
  bool operator==(const ComboItemSeen&) const = default;
};

std::vector<ComboItemSeen> comboItems(const CComboBoxEx& combo)
{
  std::vector<ComboItemSeen> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    COMBOBOXEXITEM item;
    // `GetItem` fills in just the fields named by the mask; the ones compared below must all be
    // asked for here.
    item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    item.iItem = i;
    combo.GetItem(&item);
    items.push_back({int(item.lParam), item.iImage, item.iSelectedImage});
  }
  return items;
}

TEST_F(QorGaComponentIconRulesTest, TheIconCombosShowTheSamePictureWhenSelected)
{
  using Items = std::vector<ComboItemSeen>;
  // An item {2, 3, 3} has data 2 and picture 3, both normal and selected. For the division kinds
  // the data stay 2, 1, 3 in that order and only the pictures change with the measuring: 3, 2, 4
  // for chords, 6, 5, 7 for the curve.
  const struct {
    const char* name;
    std::function<void(CComboBoxEx&)> fill;
    Items items;
  } cases[] = {
      {"division kinds measured as chords",
       [this](CComboBoxEx& c) { images.fillDivisionTypeCombo(c, 1, 0); },
       {{2, 3, 3}, {1, 2, 2}, {3, 4, 4}}},
      {"division kinds measured along the curve",
       [this](CComboBoxEx& c) { images.fillDivisionTypeCombo(c, 0, 0); },
       {{2, 6, 6}, {1, 5, 5}, {3, 7, 7}}},
      {"division kinds where no measuring applies take the curve's pictures",
       [this](CComboBoxEx& c) { images.fillDivisionTypeCombo(c, 2, 0); },
       {{2, 6, 6}, {1, 5, 5}, {3, 7, 7}}},
      {"component kinds",
       [this](CComboBoxEx& c) { images.fillKindCombo(c); },
       {{12, 12, 12}, {15, 15, 15}, {16, 16, 16}}},
  };
  for (const auto& c : cases) {
    // A fresh combo for each case, so the items of one filling are not counted in the next.
    CComboBoxEx& combo = newCombo();
    c.fill(combo);
    EXPECT_EQ(comboItems(combo), c.items) << c.name;
  }
}

TEST_F(QorGaComponentIconRulesTest, AListItemTakesAPictureAndMayTakeNewData)
{
  CListCtrl list;
  ASSERT_TRUE(
      list.CreateEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT, RECT{0, 0, 200, 200}, &host, 1));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 150);
  // Both items start with picture 12, and their data 100 and 200 are what `setItemImage` finds
  // them by.
  QorUiGaCompServices::appendListItem(list, "Glass", 12, 100);
  QorUiGaCompServices::appendListItem(list, "Panel", 12, 200);
  // Reads the picture back from the control itself, so the checks do not rely on the return value
  // of `setItemImage` alone.
  const auto imageOf = [&list](int index) {
    LVITEM item;
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iSubItem = 0;
    list.GetItem(&item);
    return item.iImage;
  };

  // With 0 as the old data the item is found by 200 itself. The return value is the item's index,
  // here 1 for "Panel".
  EXPECT_EQ(QorUiGaCompImages::setItemImage(list, 200, 0, 13), 1) << "found by its data";
  EXPECT_EQ(imageOf(1), 13);
  EXPECT_EQ(list.GetItemData(1), 200u) << "its data stays";

  // With old data given, the item holding 100 is looked for and takes 300 in its place along with
  // picture 16. The answer 0 is the index of "Glass", not a failure.
  EXPECT_EQ(QorUiGaCompImages::setItemImage(list, 300, 100, 16), 0) << "found by the old data";
  EXPECT_EQ(imageOf(0), 16);
  EXPECT_EQ(list.GetItemData(0), 300u) << "and gives it up for the new";
  // The old data no longer lead to an item, which shows that they were replaced and that no second
  // item was added under 300.
  EXPECT_EQ(QorUiGaCompServices::findListItem(list, 100), -1);

  // A miss gives -1, which keeps it apart from index 0.
  EXPECT_EQ(QorUiGaCompImages::setItemImage(list, 400, 0, 12), -1) << "no item has the data";
}

} // namespace
