// QorUiLvElementGroupsUseTest.cpp - the element groups pane as it opens and
// as the user works it: the divisions chosen first, a choice kept by a pane
// that cannot give up its values, the menu purging the chosen groups' kinds,
// and edges of one kind dropped onto the other edge group.
#include <gtest/gtest.h>

#include "QorUiGaCompShownFixture.h"

namespace {

// The values are the zero-based rows of the groups list. They go straight into list messages and
// into selectElementGroup, so their order must stay that of the rows.
enum Group { kDivisions, kInfills, kBoundaryEdges, kInternalEdges };

/// A pane whose controls hold a value it cannot take.
class ValuesKeptPane : public CView {
  // Lets the document create this view from its RUNTIME_CLASS, which is all that showViewInPane is
  // given.
  DECLARE_DYNCREATE(ValuesKeptPane)
public:
  // Fail throws, as MFC defines it, and UpdateData then returns FALSE. To whoever asks the pane to
  // hand over its values, it looks like a pane with invalid input.
  void DoDataExchange(CDataExchange* dx) override { dx->Fail(); }
};
IMPLEMENT_DYNCREATE(ValuesKeptPane, CView)

/// The groups in the upper right pane of a shown editor.
class QorUiLvElementGroupsUseTest : public QorUiGaCompShownTest {
protected:
  void SetUp() override
  {
    QorUiGaCompShownTest::SetUp();
    ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewElementGroups, 1));
    groups = dynamic_cast<QorUiLvElementGroups*>(pane(1));
    // The list's window is checked as well as the view, because the helpers send messages straight
    // to it. A message to a null window returns 0, which stateOf would pass on as a group that is
    // neither selected nor focused.
    ASSERT_TRUE(groups && groups->listControl());
  }
  UINT stateOf(Group group, UINT mask) const
  {
    // The answer holds just the bits asked for in mask, so it can be compared with the mask
    // itself: equal when all of them are set, 0 when none is.
    return UINT(::SendMessage(groups->listControl(), LVM_GETITEMSTATE, WPARAM(group), mask));
  }
  /// The middle of a group's label in the window's client coordinates.
  POINT groupAt(Group group, HWND in) const
  {
    RECT r{};
    // Names the part of the item that is wanted; the message replaces it with the real left edge.
    r.left = LVIR_LABEL;
    ::SendMessage(groups->listControl(), LVM_GETITEMRECT, WPARAM(group),
                  reinterpret_cast<LPARAM>(&r));
    // A label from (20, 17) to (100, 34) gives (60, 25). The point is still in the list's own
    // coordinates here and is then mapped to the window the caller works in, which changes nothing
    // when that is the list itself.
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::MapWindowPoints(groups->listControl(), in, &p, 1);
    return p;
  }
  // Writes a point as the driver's mouse and drag steps take it, for example "60,25".
  static std::string at(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  std::string listId() const { return std::to_string(QorUiLvElementGroups::kListId); }
  QorUiLvElementGroups* groups = nullptr;
};

TEST_F(QorUiLvElementGroupsUseTest, TheDivisionsAreChosenWhenThePaneOpens)
{
  // Selection and focus are separate states in a list view. The first group must have both, and
  // the others neither, before any step has touched the pane.
  const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
  EXPECT_EQ(stateOf(kDivisions, both), both);
  for (Group other : {kInfills, kBoundaryEdges, kInternalEdges})
    EXPECT_EQ(stateOf(other, both), 0u) << "group " << other;
  EXPECT_EQ(doc.currentListKind(), kQorGaCompDivision);
  EXPECT_TRUE(pane(2) && pane(2)->IsKindOf(RUNTIME_CLASS(QorUiFvElementList)))
      << "their list shows below at once";
}

// Whether the lower pane refuses its values when another group is clicked; the expected results
// follow from this one flag.
struct KeptGroupCase {
  const char* name;
  bool paneKeepsValues;
};

class QorUiLvElementGroupsKeptTest : public QorUiLvElementGroupsUseTest,
                                     public ::testing::WithParamInterface<KeptGroupCase> {};

TEST_P(QorUiLvElementGroupsKeptTest, APaneThatCannotGiveUpItsValuesKeepsTheChoice)
{
  const KeptGroupCase& c = GetParam();
  // The division list goes into the lower pane first, so that both cases start from the same view;
  // the refusing case then puts its own pane in that place.
  ASSERT_TRUE(doc.showView(kQorGaCompDivision, 2));
  if (c.paneKeepsValues) {
    ASSERT_TRUE(doc.showViewInPane(2, RUNTIME_CLASS(ValuesKeptPane)));
  }
  ASSERT_TRUE(act({"window", "Editor"}));
  // A real click at the label, not a state message, so that the choice goes the way the user's
  // would and can be turned down.
  ASSERT_TRUE(act({"mouse", listId(), at(groupAt(kInfills, groups->listControl()))}));
  // The infills row may get the focus only when the lower pane let its values go. With
  // paneKeepsValues true the left side must be false.
  EXPECT_EQ(stateOf(kInfills, LVIS_FOCUSED) != 0, !c.paneKeepsValues);
  // The refusing pane must also still be there, since replacing it would lose what its controls
  // hold.
  EXPECT_EQ(pane(2)->IsKindOf(RUNTIME_CLASS(ValuesKeptPane)), c.paneKeepsValues);
  if (!c.paneKeepsValues) {
    EXPECT_EQ(doc.currentListKind(), kQorGaCompInfill);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiLvElementGroupsKeptTest,
                         ::testing::Values(KeptGroupCase{"ValuesItCannotTake", true},
                                           KeptGroupCase{"ValuesItTakes", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state of the selection before the right click and which of the two unused components the
// purge must then take.
struct GroupsMenuCase {
  const char* name;
  /// The group chosen before the right click; -1 for none.
  int chosen;
  bool infillPurged;
  bool divisionPurged;
};

class QorUiLvElementGroupsUseMenuTest : public QorUiLvElementGroupsUseTest,
                                        public ::testing::WithParamInterface<GroupsMenuCase> {};

TEST_P(QorUiLvElementGroupsUseMenuTest, TheMenuPurgesTheChosenGroupsOrEveryGroup)
{
  const GroupsMenuCase& c = GetParam();
  QorGeNestedGridInfillDef* infill = doc.newInfill(nullptr);
  QorGeNestedGridDivision* division = doc.newDivision(nullptr);
  ASSERT_TRUE(infill && division) << "components nothing uses";
  // The ids are noted now because a purged component's pointer can't be used afterwards. Looking
  // the id up in the set tells whether the component is still there.
  const std::uint16_t infillId = infill->id(), divisionId = division->id();
  // The choice as the user left it: one group, or none at all.
  LVITEM none;
  // With state 0 and the selected bit in the mask, the message clears the selection and leaves
  // other bits, such as the focus, alone. Item -1 applies it to all rows, which also undoes the
  // selection the pane opens with.
  none.state = 0;
  none.stateMask = LVIS_SELECTED;
  ::SendMessage(groups->listControl(), LVM_SETITEMSTATE, WPARAM(-1),
                reinterpret_cast<LPARAM>(&none));
  if (c.chosen >= 0) {
    LVITEM chosen;
    // The mask says which bits to change and the state gives their values, so the same bit in both
    // turns the selection on.
    chosen.state = chosen.stateMask = LVIS_SELECTED;
    ::SendMessage(groups->listControl(), LVM_SETITEMSTATE, WPARAM(c.chosen),
                  reinterpret_cast<LPARAM>(&chosen));
  }
  RECT client{};
  ::GetClientRect(groups->listControl(), &client);
  // Empties the driver's note of the last popup menu, so that the check after the click can be met
  // only by a menu shown in this test.
  KyWinDriver::instance().notePopupMenu({});
  // Queued ahead of the click and in this order: the menu's command first, then OK in the dialog
  // that the command opens.
  KyWinDriver::instance().queue({"menu", std::to_string(QorUiDocGaCompBase::kMenuPurge)});
  KyWinDriver::instance().queue({"click", "IDOK"});
  ASSERT_TRUE(act({"window", "Editor"}));
  // The click goes 5 pixels above the bottom edge, below the rows, so what is purged depends on
  // the selection and not on a group under the mouse. In a client area 200 high the point is
  // "5,195".
  ASSERT_TRUE(act({"mouse", listId(), at({5, client.bottom - 5}), "right"}));
  EXPECT_FALSE(KyWinDriver::instance().lastPopupMenu().items.empty());
  // The comparison is true when the id is no longer found, so it reads as "was purged" and can be
  // matched with the flag of the case.
  EXPECT_EQ(set().infillById(infillId) == nullptr, c.infillPurged);
  EXPECT_EQ(set().divisionById(divisionId) == nullptr, c.divisionPurged);
}

// With no group selected the purge covers the infills and the divisions alike, so the last case
// expects both to go.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiLvElementGroupsUseMenuTest,
    ::testing::Values(GroupsMenuCase{"TheInfillsChosen", kInfills, true, false},
                      GroupsMenuCase{"TheDivisionsChosen", kDivisions, false, true},
                      GroupsMenuCase{"NoGroupChosen", -1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag from the list of one edge kind onto the group of the other. The draggedKind must be the
// kind that onto is not, because the test derives the source group from onto and then checks the
// list against draggedKind.
struct EdgeDropCase {
  const char* name;
  int draggedKind;
  Group onto;
  int addedHint;
};

class QorUiLvElementGroupsEdgeDropTest : public QorUiLvElementGroupsUseTest,
                                         public ::testing::WithParamInterface<EdgeDropCase> {};

TEST_P(QorUiLvElementGroupsEdgeDropTest, AnEdgeDroppedOnTheOtherEdgeGroupIsCopiedAsOneOfIt)
{
  const EdgeDropCase& c = GetParam();
  // The dragged kind's group chosen, so that its list shows below.
  const Group from = c.onto == kBoundaryEdges ? kInternalEdges : kBoundaryEdges;
  // The group is chosen through the document instead of a click. The 0 it returns is the result
  // the test needs to go on, and the lower pane is read only after it.
  ASSERT_EQ(doc.selectElementGroup(groups, from), 0);
  auto* list = dynamic_cast<QorUiFvElementList*>(pane(2));
  ASSERT_TRUE(list && list->kind == c.draggedKind);
  // Both counts are taken before the drag, so that the source kind can be checked as well as the
  // target.
  const int boundary = set().boundaryEdgeCount(), internal = set().internalEdgeCount();
  const bool toBoundary = c.onto == kBoundaryEdges;
  // Choosing the group may already have sent updates to the view; they are dropped so that what is
  // heard below comes from the drag.
  view.heard_.clear();
  ASSERT_TRUE(act({"window", "Editor"}));
  // Both points are relative to the element list, where the drag begins at "5,5". The target group
  // is therefore mapped into that window's coordinates, and as the groups stand above it, its y is
  // normally negative.
  ASSERT_TRUE(act(
      {"drag", std::to_string(list->GetDlgCtrlID()), "5,5", at(groupAt(c.onto, list->m_hWnd))}));
  // The dragged edge is copied, not moved: with 1 boundary and 1 internal edge, a drop on the
  // boundary group gives 2 and still 1.
  EXPECT_EQ(set().boundaryEdgeCount(), boundary + (toBoundary ? 1 : 0));
  EXPECT_EQ(set().internalEdgeCount(), internal + (toBoundary ? 0 : 1));
  ASSERT_FALSE(view.heard_.empty());
  // The last hint is compared, as other updates may come before it; it tells the views which way
  // the edge was converted.
  EXPECT_EQ(view.heard_.back().hint, c.addedHint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiLvElementGroupsEdgeDropTest,
    ::testing::Values(EdgeDropCase{"InternalOntoBoundary", kQorGaCompInternalEdge, kBoundaryEdges,
                                   QorUiDocGaCompBase::kHintBoundaryFromInternal},
                      EdgeDropCase{"BoundaryOntoInternal", kQorGaCompBoundaryEdge, kInternalEdges,
                                   QorUiDocGaCompBase::kHintInternalFromBoundary}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
