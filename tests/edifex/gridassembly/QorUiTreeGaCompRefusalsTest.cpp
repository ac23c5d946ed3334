// QorUiTreeGaCompRefusalsTest.cpp - what the component editor's tree holds
// back: a freely drawn grid keeps its name, a pane that cannot give up its
// values keeps the choice, and only groups carry a menu, each purging its
// own kinds.
#include <gtest/gtest.h>

#include "QorGeCustomGrid.h"
#include "QorUiGaCompShownFixture.h"

namespace {

/// Group codes of the element-definition items.
constexpr DWORD_PTR kTopGroup = 0, kInfillGroup = 12, kDivisionGroup = 14;

/// A pane whose controls hold a value it cannot take.
class KeepingValuesPane : public CView {
  // The runtime class made here lets a test name the pane as RUNTIME_CLASS(KeepingValuesPane),
  // both to have it created in the splitter and to check with IsKindOf whether it is still there.
  DECLARE_DYNCREATE(KeepingValuesPane)
public:
  // In MFC, Fail() throws a CUserException, which UpdateData catches and turns into FALSE. So
  // every exchange with this pane fails, whatever its controls hold.
  void DoDataExchange(CDataExchange* dx) override { dx->Fail(); }
};
IMPLEMENT_DYNCREATE(KeepingValuesPane, CView)

/// A pane whose controls always pass.
class GivingValuesPane : public CView {
  DECLARE_DYNCREATE(GivingValuesPane)
};
IMPLEMENT_DYNCREATE(GivingValuesPane, CView)

class QorUiTreeGaCompRefusalsTest : public QorUiTreeGaCompFixture {};

TEST_F(QorUiTreeGaCompRefusalsTest, AFreelyDrawnTopGridKeepsItsName)
{
  QorGeCustomAssemblyDef custom;
  QorUiDocGaCompBase::CGridTypeChange change;
  change.firstGrid = &grid();
  std::string text;
  // The grid changes its kind before makeTree(), so the tree is filled from a grid that is already
  // freely drawn.
  ASSERT_TRUE(doc.changeGridKind(change, &text, QorUiDocGaCompBase::Pair("Custom", &custom, 0)));
  ASSERT_TRUE(doc.isCustomGrid());
  makeTree();
  const std::string before = label(tree->rootItem());
  ASSERT_TRUE(act({"window", "Editor"}));
  std::string output;
  // The driver is called directly because this step has to fail; act() serves for the steps that
  // have to succeed.
  EXPECT_FALSE(
      KyWinDriver::instance().perform({"edit", "Component Tree", before, "Mullions"}, output, last))
      << "the edit does not start";
  EXPECT_FALSE(doc.labelEditing());
  EXPECT_EQ(label(tree->rootItem()), before);
  // The typed name must not be left reserved in the document, or no other grid could take it after
  // the refused edit.
  EXPECT_FALSE(doc.isGridNameUsed("Mullions"));
}

// One pane class for the upper pane and whether a new choice gets past it: KeepingValuesPane
// blocks the move, GivingValuesPane lets it through.
struct KeptChoiceCase {
  const char* name;
  const CRuntimeClass* upperPane;
  bool moves;
};

class QorUiTreeGaCompKeptChoiceTest : public QorUiTreeGaCompRefusalsTest,
                                      public ::testing::WithParamInterface<KeptChoiceCase> {};

TEST_P(QorUiTreeGaCompKeptChoiceTest, APaneThatCannotGiveUpItsValuesKeepsTheChoice)
{
  const KeptChoiceCase& c = GetParam();
  makeTree();
  ASSERT_TRUE(doc.showViewInPane(1, c.upperPane));
  HTREEITEM chosen = control().GetSelectedItem();
  // The top grid is the starting choice, so selecting the infill group is a real change that the
  // upper pane can hold back.
  ASSERT_EQ(chosen, tree->rootItem());
  HTREEITEM infills = itemOf(kInfillGroup);
  ASSERT_TRUE(act({"window", "Editor"}));
  ASSERT_TRUE(act({"select", "Component Tree", label(infills)}));
  EXPECT_EQ(control().GetSelectedItem(), c.moves ? infills : chosen);
  // A refused choice leaves the test's own pane in place, while an accepted one replaces it with
  // the pane of the infills. With moves true, IsKindOf must therefore be false.
  EXPECT_EQ(pane(1)->IsKindOf(c.upperPane), !c.moves);
  if (c.moves) {
    EXPECT_EQ(doc.currentListKind(), kQorGaCompInfill);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiTreeGaCompKeptChoiceTest,
    ::testing::Values(KeptChoiceCase{"ValuesItCannotTake", RUNTIME_CLASS(KeepingValuesPane), false},
                      KeptChoiceCase{"ValuesItTakes", RUNTIME_CLASS(GivingValuesPane), true}),
    [](const auto& info) { return std::string(info.param.name); });

// One item to right-click, whether a menu must open there, and which of the two unused components
// the purge must take away.
struct ItemMenuCase {
  const char* name;
  /// A group's code, or -1 for the top grid.
  int item;
  bool menu;
  bool infillPurged;
  bool divisionPurged;
};

class QorUiTreeGaCompItemMenuTest : public QorUiTreeGaCompRefusalsTest,
                                    public ::testing::WithParamInterface<ItemMenuCase> {};

TEST_P(QorUiTreeGaCompItemMenuTest, AGroupsMenuPurgesTheUnusedComponentsOfItsKinds)
{
  const ItemMenuCase& c = GetParam();
  QorGeNestedGridInfillDef* infill = doc.newInfill(nullptr);
  QorGeNestedGridDivision* division = doc.newDivision(nullptr);
  ASSERT_TRUE(infill && division) << "components nothing uses";
  // The ids are kept because a purge can delete the objects; afterwards the components are looked
  // up by id and the old pointers are not touched.
  const std::uint16_t infillId = infill->id(), divisionId = division->id();
  makeTree();
  // Code 0 is a real group, the elements item, so only a negative number can stand for the top
  // grid.
  HTREEITEM item = c.item < 0 ? tree->rootItem() : itemOf(DWORD_PTR(c.item));
  const POINT at = middleOf(item);
  // Clearing the noted menu first makes sure that a menu found after the click was opened by that
  // click.
  KyWinDriver::instance().notePopupMenu({});
  if (c.menu) {
    // The menu choice and the confirmation are queued before the right click, since the click
    // itself opens the menu and the answers have to be waiting by then. The case without a menu
    // queues nothing.
    KyWinDriver::instance().queue({"menu", std::to_string(QorUiDocGaCompBase::kMenuPurge)});
    KyWinDriver::instance().queue({"click", "IDOK"});
  }
  ASSERT_TRUE(act({"window", "Editor"}));
  ASSERT_TRUE(
      act({"mouse", "Component Tree", std::to_string(at.x) + "," + std::to_string(at.y), "right"}));
  EXPECT_EQ(!KyWinDriver::instance().lastPopupMenu().items.empty(), c.menu);
  // Both components are checked in each case: the infill group (12) must remove the infill and
  // leave the division, group 14 the reverse, and the elements item (0) removes both.
  EXPECT_EQ(set().infillById(infillId) == nullptr, c.infillPurged);
  EXPECT_EQ(set().divisionById(divisionId) == nullptr, c.divisionPurged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiTreeGaCompItemMenuTest,
    ::testing::Values(ItemMenuCase{"TheInfillGroup", int(kInfillGroup), true, true, false},
                      ItemMenuCase{"TheDivisionGroup", int(kDivisionGroup), true, false, true},
                      ItemMenuCase{"TheElementsItem", int(kTopGroup), true, true, true},
                      ItemMenuCase{"AGridHasNone", -1, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
