// QorUiLvElementGroupsTest.cpp - the element groups pane as the user works
// it: a chosen group shows its element list below; Delete alone purges the
// unused components of the groups through the purge dialog, with another key
// held it does nothing; the right-click menu purges those of the group under
// the mouse, or of every group below them.
#include <gtest/gtest.h>

#include "QorUiGaCompShownFixture.h"

namespace {

/// The groups in the upper right pane of a shown editor.
class QorUiLvElementGroupsTest : public QorUiGaCompShownTest {
protected:
  // The base fixture has to run first, since it makes the document and the shown editor that
  // showView works on. A fatal failure here keeps the test body from running, so the tests use
  // groups without checking it again.
  void SetUp() override
  {
    QorUiGaCompShownTest::SetUp();
    ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewElementGroups, 1));
    // The cast gives null for an empty pane as well as for a view of another class, so the next
    // check covers both.
    groups = dynamic_cast<QorUiLvElementGroups*>(pane(1));
    ASSERT_NE(groups, nullptr);
  }
  // Reads the caption of a row through a borrowed CListCtrl, so that the tests can select a group
  // by the text it shows rather than by wording repeated here.
  std::string groupText(int item) const
  {
    CListCtrl list;
    list.m_hWnd = groups->listControl();
    const std::string text = list.GetItemText(item, 0).str();
    // The wrapper does not own the window. An MFC window object destroyed with its handle still
    // set destroys the window too, so the handle is taken out before list goes out of scope.
    list.m_hWnd = nullptr;
    return text;
  }
  QorUiLvElementGroups* groups = nullptr;
};

// One row of the groups list and the kind the document must report once that row is chosen. The
// item is a zero-based row, so 2 is the third group.
struct GroupChoiceCase {
  const char* name;
  int item;
  int listKind;
};

class QorUiLvElementGroupsChoiceTest : public QorUiLvElementGroupsTest,
                                       public ::testing::WithParamInterface<GroupChoiceCase> {};

TEST_P(QorUiLvElementGroupsChoiceTest, AChosenGroupShowsItsElementsBelow)
{
  const GroupChoiceCase& c = GetParam();
  ASSERT_TRUE(act({"window", "Editor"}));
  // The step finds the row by its text, which is why the row number of the case is first turned
  // into its caption.
  ASSERT_TRUE(act({"select", std::to_string(QorUiLvElementGroups::kListId), groupText(c.item)}));
  // Pane 2 is asked for after the selection because the choice is what puts the element list
  // there; a pointer taken earlier could belong to another view.
  auto* list = dynamic_cast<QorUiFvElementList*>(pane(2));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(doc.currentListKind(), c.listKind);
  // The same pointer as in SetUp shows that the groups view was not replaced while the lower pane
  // changed.
  EXPECT_EQ(pane(1), groups) << "the groups stay above";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiLvElementGroupsChoiceTest,
    ::testing::Values(GroupChoiceCase{"Divisions", 0, kQorGaCompDivision},
                      GroupChoiceCase{"Infills", 1, kQorGaCompInfill},
                      GroupChoiceCase{"BoundaryEdges", 2, kQorGaCompBoundaryEdge},
                      GroupChoiceCase{"InternalEdges", 3, kQorGaCompInternalEdge}),
    [](const auto& info) { return std::string(info.param.name); });

// A key as the driver spells it, with any modifier in front, and whether it is expected to purge.
struct DeleteKeyCase {
  const char* name;
  const char* key;
  bool purged;
};

class QorUiLvElementGroupsDeleteTest : public QorUiLvElementGroupsTest,
                                       public ::testing::WithParamInterface<DeleteKeyCase> {};

TEST_P(QorUiLvElementGroupsDeleteTest, DeleteAlonePurgesTheUnusedComponents)
{
  const DeleteKeyCase& c = GetParam();
  ASSERT_NE(doc.newInfill(nullptr), nullptr) << "an infill nothing uses";
  // Counted after the unused infill is added, so the count includes it. With 2 infills here, a
  // purge must leave 1, which also shows that the infill in use is kept.
  const int infills = set().infillCount();
  ASSERT_TRUE(act({"window", "Editor"}));
  // Row 1 is the infills group, so the purge is asked for the kind that has an unused component.
  ASSERT_TRUE(act({"select", std::to_string(QorUiLvElementGroups::kListId), groupText(1)}));
  ::SetFocus(groups->listControl());
  // The purge dialog's OK, for the modal loop the key opens.
  if (c.purged)
    KyWinDriver::instance().queue({"click", "IDOK"});
  // When the key opens the dialog, this call runs its modal loop and has no chance to answer it
  // afterwards; the click on OK therefore had to be queued before. In the other cases nothing is
  // queued, as no dialog is expected to take it.
  ASSERT_TRUE(act({"key", c.key}));
  EXPECT_EQ(set().infillCount(), c.purged ? infills - 1 : infills);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiLvElementGroupsDeleteTest,
                         ::testing::Values(DeleteKeyCase{"DeleteAlone", "Delete", true},
                                           DeleteKeyCase{"WithCtrl", "Ctrl+Delete", false},
                                           DeleteKeyCase{"WithShift", "Shift+Delete", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A place to right-click and which of the two unused components must be gone afterwards.
struct GroupMenuCase {
  const char* name;
  /// The group right-clicked; -1 for the room below the groups.
  int item;
  bool infillPurged;
  bool divisionPurged;
};

class QorUiLvElementGroupsMenuTest : public QorUiLvElementGroupsTest,
                                     public ::testing::WithParamInterface<GroupMenuCase> {};

TEST_P(QorUiLvElementGroupsMenuTest, TheRightClickMenusPurgeTakesTheUnusedComponentsOfItsGroups)
{
  const GroupMenuCase& c = GetParam();
  ASSERT_NE(doc.newInfill(nullptr), nullptr) << "an infill nothing uses";
  ASSERT_NE(doc.newComponentOfKind(kQorGaCompDivision, nullptr), nullptr) << "and a division";
  // Both counts are taken with the unused components already in the set, so a purge of one kind
  // shows as exactly one less.
  const int infills = set().infillCount(), divisions = set().divisionCount();
  const HWND list = groups->listControl();
  RECT r{};
  if (c.item >= 0) {
    // LVM_GETITEMRECT reads the wanted part of the item from left and then overwrites the whole
    // rectangle, so this must be set before the message is sent.
    r.left = LVIR_LABEL;
    ::SendMessage(list, LVM_GETITEMRECT, WPARAM(c.item), reinterpret_cast<LPARAM>(&r));
  } else {
    ::GetClientRect(list, &r);
    // Narrows the rectangle to the lowest 10 pixels of the list. In a client area 200 high, top
    // becomes 190 and the click below lands at y 195, under the last group.
    r.top = r.bottom - 10;
  }
  ASSERT_TRUE(act({"window", "Editor"}));
  // The menu command and the dialog's OK are queued in the order they are needed and before the
  // click, because the right click does not return until the menu and the dialog are done.
  KyWinDriver::instance().queue({"menu", "2412"});
  KyWinDriver::instance().queue({"click", "IDOK"});
  ASSERT_TRUE(
      act({"mouse", std::to_string(QorUiLvElementGroups::kListId),
           std::to_string(r.left + 4) + "," + std::to_string((r.top + r.bottom) / 2), "right"}));
  // Both kinds are compared in each case, so a purge that also took the components of the other
  // group would fail.
  EXPECT_EQ(set().infillCount(), c.infillPurged ? infills - 1 : infills);
  EXPECT_EQ(set().divisionCount(), c.divisionPurged ? divisions - 1 : divisions);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiLvElementGroupsMenuTest,
                         ::testing::Values(GroupMenuCase{"OnTheInfillsGroup", 1, true, false},
                                           GroupMenuCase{"OnTheDivisionsGroup", 0, false, true},
                                           // the divisions, chosen as the list opens
                                           GroupMenuCase{"BelowTheGroups", -1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
