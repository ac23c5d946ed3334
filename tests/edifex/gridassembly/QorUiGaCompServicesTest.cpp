// QorUiGaCompServicesTest.cpp - the component editor's toolbox: what tree
// and list codes show, division kinds and measuring, items found and
// changed by their data, drag records and the choice of components as the
// user ticks them.
#include <gtest/gtest.h>

#include "QorCurtainWallGridParts.h"
#include "QorGeCustomGrid.h"
#include "QorUiDlgCheckList.h"
#include "QorUiDlgGaCompPurge.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompServices.h"

namespace {

// Checks the lookup and choice helpers of QorUiGaCompServices at three levels. Plain mappings from
// codes, kinds and choices run as value tables without a window. The list, combo, tree and drag
// tests use real controls created on the host window of the document fixture, and compare items by
// the data stored with them. The choice tests queue the user's answers with the window driver
// first and call the helper afterwards, then compare the driver's failure count with its earlier
// value.
struct CodeCase {
  const char* name;
  int code;
  int viewKind;
};

class QorUiGaCompCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(QorUiGaCompCodeTest, ACodeShowsItsViewKind)
{
  EXPECT_EQ(QorUiGaCompServices::viewKindOfCode(GetParam().code), GetParam().viewKind);
}

// Codes 2 and 11 both give view 0, and the group codes 12, 14, 15 and 16 give views 2 to 5. The
// codes between and around them (1, 13, 17, -1) have no view and give -1, so a caller must check
// for a negative result. The last argument builds the test names, which gtest requires to be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompCodeTest,
    ::testing::Values(CodeCase{"TopItem", 0, 1}, CodeCase{"TopSelected", 1, -1},
                      CodeCase{"FirstGrid", 2, 0}, CodeCase{"CustomGrid", 11, 0},
                      CodeCase{"InfillGroup", 12, 2}, CodeCase{"StyledInfill", 13, -1},
                      CodeCase{"DivisionGroup", 14, 3}, CodeCase{"BoundaryEdges", 15, 4},
                      CodeCase{"InternalEdges", 16, 5}, CodeCase{"Merge", 17, -1},
                      CodeCase{"Negative", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds a factory instead of an object because gtest copies its parameters and a unique_ptr cannot
// be copied. An empty factory stands for a null object.
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<QorImpObj>()> make;
  int kind;
  int measuring; // chords where a division can
};

// Returns a factory that makes a fresh T on each call. The if constexpr drops the setter call for
// classes not derived from QorGeNestedGridDivision, such as the infill, which would otherwise have
// to offer setMeasuresAlongCurve to compile. Divisions are set to measure by chords, so the
// expected measuring choice is 1 for them and 2 for everything else.
template <class T> std::function<std::unique_ptr<QorImpObj>()> divisionMaker()
{
  return [] {
    auto made = std::make_unique<T>();
    if constexpr (std::is_base_of_v<QorGeNestedGridDivision, T>)
      made->setMeasuresAlongCurve(false);
    return made;
  };
}

class QorUiGaCompDivisionKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(QorUiGaCompDivisionKindTest, TheClassGivesKindAndMeasuring)
{
  // Calling an empty std::function throws, so the "Nothing" case is turned into a null pointer
  // here. The helpers must accept null: kind 0, measuring choice 2.
  std::unique_ptr<QorImpObj> made = GetParam().make ? GetParam().make() : nullptr;
  EXPECT_EQ(QorUiGaCompServices::divisionKind(made.get()), GetParam().kind);
  EXPECT_EQ(QorUiGaCompServices::measuringChoiceOfDivision(made.get()), GetParam().measuring);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompDivisionKindTest,
    ::testing::Values(
        KindCase{"Nothing", nullptr, 0, 2},
        KindCase{"DivideBy", divisionMaker<QorGeNestedGridDivisionDivideBy>(), 1, 1},
        KindCase{"Repeat", divisionMaker<QorGeNestedGridDivisionRepeat>(), 2, 1},
        KindCase{"Manual", divisionMaker<QorGeNestedGridDivisionManual>(), 3, 1},
        KindCase{"TwoOffsets", divisionMaker<QorGeNestedGridDivisionTwoOffsets>(), 4, 1},
        KindCase{"SingleOffset", divisionMaker<QorGeNestedGridDivisionSingleOffset>(), 5, 1},
        KindCase{"Fixed", divisionMaker<QorGeNestedGridDivisionFixed>(), 6, 1},
        KindCase{"AnInfill", divisionMaker<QorGeNestedGridInfillDef>(), 7, 2},
        KindCase{"ACustomGrid", divisionMaker<QorGeCustomAssemblyDef>(), 7, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QorUiGaCompPlaceWordsTest, AlongTheCurveTakesTheSecondSet)
{
  int start = -1, middle = -1, end = -1;
  QorUiGaCompServices::placeWordIndices(0, start, middle, end);
  EXPECT_EQ(std::vector<int>({start, middle, end}), std::vector<int>({3, 4, 5}));
  QorUiGaCompServices::placeWordIndices(1, start, middle, end);
  EXPECT_EQ(std::vector<int>({start, middle, end}), std::vector<int>({0, 1, 2}));
  // Choice 2 is the mixed case: it takes the first word set, starting at 0 like choice 1, yet
  // alongCurveOfChoice counts it as along the curve, like choice 0. The two helpers therefore
  // cannot be derived from each other.
  QorUiGaCompServices::placeWordIndices(2, start, middle, end);
  EXPECT_EQ(start, 0);
  EXPECT_TRUE(QorUiGaCompServices::alongCurveOfChoice(0));
  EXPECT_FALSE(QorUiGaCompServices::alongCurveOfChoice(1));
  EXPECT_TRUE(QorUiGaCompServices::alongCurveOfChoice(2));
}

class QorUiGaCompServicesTest : public QorUiDocGaPanesTest {
protected:
  // The base runs first because both controls are created as children of its host window. The list
  // needs its column before items are added, since labels() reads the text of column 0. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    ASSERT_TRUE(
        list.CreateEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT, RECT{0, 0, 200, 200}, &host, 1));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 150);
    ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                               RECT{0, 0, 100, 200}, &host, 2));
  }
  std::vector<std::string> labels() const
  {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i)
      out.emplace_back(list.GetItemText(i, 0));
    return out;
  }
  CListCtrl list;
  CComboBoxEx combo;
};

// The list holds data 7, 8, 7 and texts Glass, Panel, Panel, so both searches have a duplicate to
// pass over. Changing or removing by data 7 touches row 0 only, and replacing "panel" changes row
// 1 only. After the removal the last Panel is still there with data 7.
TEST_F(QorUiGaCompServicesTest, ItemsAreFoundByTheirDataFirstMatchFirst)
{
  QorUiGaCompServices::appendItem(list, "Glass", 12, 7);
  QorUiGaCompServices::appendItem(list, "Panel", 12, 8);
  QorUiGaCompServices::appendItem(list, "Panel", 12, 7);
  EXPECT_EQ(QorUiGaCompServices::findListItem(list, 7), 0);
  EXPECT_EQ(QorUiGaCompServices::findListItem(list, 9), -1);
  EXPECT_EQ(QorUiGaCompServices::findListItemByText(list, "PANEL"), 1) << "case ignored";
  EXPECT_EQ(QorUiGaCompServices::setItemText(list, "Clear Glass", 7), 0);
  EXPECT_EQ(QorUiGaCompServices::setListItemTextByText(list, "Metal", "panel"), 1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Clear Glass", "Metal", "Panel"}));
  EXPECT_TRUE(QorUiGaCompServices::removeListItem(list, 7));
  EXPECT_FALSE(QorUiGaCompServices::removeListItem(list, 9));
  EXPECT_EQ(labels(), (std::vector<std::string>{"Metal", "Panel"}));

  QorUiGaCompServices::appendItem(combo, "Glass", 12, 7);
  QorUiGaCompServices::appendItem(combo, "Panel", 12, 8);
  // With no selection the result is 0, so an item whose data is 0 could not be told from no
  // selection.
  EXPECT_EQ(QorUiGaCompServices::selectedComboData(combo), 0u) << "nothing selected";
  combo.SetCurSel(1);
  EXPECT_EQ(QorUiGaCompServices::selectedComboData(combo), 8u);
  EXPECT_EQ(QorUiGaCompServices::setComboItemTextByData(combo, "Spandrel", 8), 1);
  EXPECT_EQ(combo.GetWindowText(), "Spandrel") << "the selected item's edit part follows";
  EXPECT_EQ(QorUiGaCompServices::findComboItemByText(combo, "spandrel"), 1);
  EXPECT_EQ(QorUiGaCompServices::setComboItemTextByText(combo, "Louvre", "SPANDREL"), 1);
  EXPECT_EQ(combo.GetWindowText(), "Louvre");
  // "Spandrel" was replaced by "Louvre" two steps earlier, so the search for the old label fails
  // and nothing is renamed.
  EXPECT_EQ(QorUiGaCompServices::setComboItemTextByText(combo, "Mesh", "Spandrel"), -1)
      << "an old label no item has";
  QorUiGaCompServices::removeItem(combo, 7);
  EXPECT_EQ(combo.GetCount(), 1);
  // A window that is neither a list nor a combo box takes no item, and the result is -1 in place
  // of an index.
  CWnd plain;
  EXPECT_EQ(QorUiGaCompServices::appendItem(plain, "Glass", 12, 7), -1);
}

TEST_F(QorUiGaCompServicesTest, TheSelectedGroupsGiveTheirViewKindsOrAllWithoutSelection)
{
  QorUiGaCompServices services;
  services.addElementGroupItems(list);
  std::vector<int> kinds;
  QorUiGaCompServices::viewKindsOfListSelection(list, kinds);
  EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 5}));
  // Rows are selected in the order 3, 0, but the kinds come back in row order. Row 0 is the
  // division group (kind 3) and row 3 the internal edges (kind 5). The vector still holds four
  // kinds from the call before, so the result also shows that it is replaced, not extended.
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  QorUiGaCompServices::viewKindsOfListSelection(list, kinds);
  EXPECT_EQ(kinds, (std::vector<int>{3, 5})) << "divisions first, then internal edges";
}

TEST_F(QorUiGaCompServicesTest, TheTreeGetsTheGroupsUnderTheTopItem)
{
  CTreeCtrl tree;
  ASSERT_TRUE(tree.CreateEx(0, WC_TREEVIEW, "", WS_CHILD, RECT{0, 0, 100, 200}, &host, 3));
  QorUiGaCompServices services;
  // The code passed in picks which of the new items is returned; each item carries its code as
  // data, so 15 returns the boundary edges.
  HTREEITEM chosen = services.addElementGroupsToTree(tree, 15, nullptr, true);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(tree.GetItemData(chosen), 15u);
  HTREEITEM top = tree.GetRootItem();
  EXPECT_EQ(tree.GetItemData(top), 0u);
  std::vector<DWORD_PTR> codes;
  for (HTREEITEM item = tree.GetChildItem(top); item; item = tree.GetNextSiblingItem(item))
    codes.push_back(tree.GetItemData(item));
  EXPECT_EQ(codes, (std::vector<DWORD_PTR>{14, 12, 15, 16}));
  // A second call adds another top item beside the first instead of reusing it. Code 13 belongs to
  // no item, so that call returns null and callers must allow for it.
  HTREEITEM second = services.addElementGroupsToTree(tree, 1, nullptr, false);
  EXPECT_EQ(second, tree.GetNextSiblingItem(top)) << "1 chooses the new top item";
  EXPECT_EQ(services.addElementGroupsToTree(tree, 13, nullptr, false), nullptr);
}

TEST_F(QorUiGaCompServicesTest, DragRecordsOfKindsAndOfListItems)
{
  QorUiGaCompDropDataArray records;
  // This record is there to be thrown away: dragRecordsOfKinds empties the array before it fills
  // it.
  records.add(QorUiGaCompDropData(set().infillAt(0), set().infillAt(0)->id(), 2));
  QorUiGaCompServices::dragRecordsOfKinds(set(), {5, 9, 3}, records);
  // The order follows the kinds asked for, 5 before 3, and not the order of the component set. In
  // these tests the flag for kind k is 1 shifted left by k - 1: kind 5 gives 0x10, kind 3 gives 4.
  std::vector<RecordSeen> expected;
  for (int i = 0; i < set().internalEdgeCount(); ++i)
    expected.push_back({set().internalEdgeAt(i), 0x10});
  for (int i = 0; i < set().divisionCount(); ++i)
    expected.push_back({set().divisionAt(i), 4});
  EXPECT_EQ(seen(records), expected) << "emptied first, kind by kind, unknown kinds add nothing";

  // Here the item data is the object's address, which dragRecordsOfListItems turns back into a
  // component, so the objects must outlive the items.
  QorUiGaCompServices::appendItem(list, "edge", 16, DWORD_PTR(set().boundaryEdgeAt(0)));
  QorUiGaCompServices::appendItem(list, "infill", 12, DWORD_PTR(set().infillAt(0)));
  records.clear();
  // For kind 4, row 0 yields a record with flag 8, row -1 is skipped, and row 1 is dropped because
  // its object is of another kind.
  QorUiGaCompServices::dragRecordsOfListItems(list, 4, {0, -1, 1}, records);
  EXPECT_EQ(seen(records), (std::vector<RecordSeen>{{set().boundaryEdgeAt(0), 8}}))
      << "an infill is no edge";
  QorUiGaCompServices::dragRecordsOfListItems(list, 2, {1}, records);
  EXPECT_EQ(records.count(), 2) << "appended";
}

// The indices in untick refer to the pairs built in the test; left holds the names expected
// afterwards, in their old order.
struct ChoiceCase {
  const char* name;
  std::vector<int> untick;
  int button;
  bool answer;
  std::vector<std::string> left;
};

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class QorUiGaCompChooseTest : public QorUiGaCompServicesTest,
                              public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(QorUiGaCompChooseTest, TheTickedComponentsAreKept)
{
  const ChoiceCase& c = GetParam();
  std::vector<QorUiGaCompServices::Pair> pairs{
      {"Glass", set().infillAt(0), 0}, {"Frame", nullptr, 1}, {"Mullion", nullptr, 2}};
  // The driver is shared by the tests of the process, so only the change in its failure count says
  // something about this one.
  const int failedBefore = KyWinDriver::instance().failures();
  // The script is queued before the call because chooseComponents returns only once its dialog has
  // been answered. Only unticking is scripted: the boxes start ticked, so the case without steps
  // keeps all three.
  KyWinScript().dialog(QorUiDlgCheckListBox::kTemplate);
  for (const int index : c.untick)
    KyWinDriver::instance().queue(
        {"check", std::to_string(QorUiDlgCheckListBox::kList), pairs[index].name, "off"});
  KyWinScript().click(c.button);
  EXPECT_EQ(QorUiGaCompServices::chooseComponents(nullptr, pairs, 4390, 4391), c.answer);
  EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore);
  std::vector<std::string> left;
  for (const auto& pair : pairs)
    left.push_back(pair.name);
  EXPECT_EQ(left, c.left);
}

// Unticking everything and cancelling must stay distinct: the first returns true with an empty
// list, the second returns false and leaves the list whole, even though Glass had been unticked.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompChooseTest,
    ::testing::Values(ChoiceCase{"AllTicked", {}, IDOK, true, {"Glass", "Frame", "Mullion"}},
                      ChoiceCase{"OneUnticked", {1}, IDOK, true, {"Glass", "Mullion"}},
                      ChoiceCase{"EveryOneUnticked", {0, 1, 2}, IDOK, true, {}},
                      ChoiceCase{"Cancelled", {0}, IDCANCEL, false, {"Glass", "Frame", "Mullion"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No answer is queued here, so neither call may open a dialog. An empty list counts as accepted,
// not as cancelled.
TEST(QorUiGaCompChooseEmptyTest, NothingToChooseAsksNothing)
{
  std::vector<QorUiGaCompServices::Pair> none;
  EXPECT_TRUE(QorUiGaCompServices::chooseComponents(nullptr, none, 4390, 4391));
  EXPECT_TRUE(QorUiGaCompServices::choosePurge(nullptr, none, 4390, 4391));
}

TEST_F(QorUiGaCompServicesTest, ThePurgeChoiceKeepsWhatStaysTickedInThePurgeDialog)
{
  std::vector<QorUiGaCompServices::Pair> pairs{{"Glass", set().infillAt(0), 0},
                                               {"Frame", nullptr, 1}};
  const int failedBefore = KyWinDriver::instance().failures();
  KyWinScript().dialog(QorUiDlgGaCompPurge::kTemplate);
  // The item is addressed by position, "#0", which is Glass, so Frame alone remains for the
  // cancelled second round.
  KyWinDriver::instance().queue(
      {"check", std::to_string(QorUiDlgGaCompPurge::kCheckList), "#0", "off"});
  KyWinScript().click(IDOK);
  EXPECT_TRUE(QorUiGaCompServices::choosePurge(nullptr, pairs, 4390, 4391));
  EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].name, "Frame");
  KyWinScript().dialog(QorUiDlgGaCompPurge::kTemplate).click(IDCANCEL);
  EXPECT_FALSE(QorUiGaCompServices::choosePurge(nullptr, pairs, 4390, 4391));
  EXPECT_EQ(pairs.size(), 1u) << "a cancelled purge keeps the list";
}

} // namespace
