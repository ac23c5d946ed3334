// QorUiLvElementGroupsTest.cpp - the element groups pane as the user works
// it: a chosen group shows its element list below; Delete alone purges the
// unused components of the groups through the purge dialog, with another key
// held it does nothing.
#include <gtest/gtest.h>

#include "QorUiGaCompShownFixture.h"

namespace {

/// The groups in the upper right pane of a shown editor.
class QorUiLvElementGroupsTest : public QorUiGaCompShownTest {
protected:
  void SetUp() override
  {
    QorUiGaCompShownTest::SetUp();
    ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewElementGroups, 1));
    groups = dynamic_cast<QorUiLvElementGroups*>(pane(1));
    ASSERT_NE(groups, nullptr);
  }
  std::string groupText(int item) const
  {
    CListCtrl list;
    list.m_hWnd = groups->listControl();
    const std::string text = list.GetItemText(item, 0).str();
    list.m_hWnd = nullptr;
    return text;
  }
  QorUiLvElementGroups* groups = nullptr;
};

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
  ASSERT_TRUE(act({"select", std::to_string(QorUiLvElementGroups::kListId), groupText(c.item)}));
  auto* list = dynamic_cast<QorUiFvElementList*>(pane(2));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(doc.currentListKind(), c.listKind);
  EXPECT_EQ(pane(1), groups) << "the groups stay above";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiLvElementGroupsChoiceTest,
    ::testing::Values(GroupChoiceCase{"Divisions", 0, kQorGaCompDivision},
                      GroupChoiceCase{"Infills", 1, kQorGaCompInfill},
                      GroupChoiceCase{"BoundaryEdges", 2, kQorGaCompBoundaryEdge},
                      GroupChoiceCase{"InternalEdges", 3, kQorGaCompInternalEdge}),
    [](const auto& info) { return std::string(info.param.name); });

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
  const int infills = set().infillCount();
  ASSERT_TRUE(act({"window", "Editor"}));
  ASSERT_TRUE(act({"select", std::to_string(QorUiLvElementGroups::kListId), groupText(1)}));
  ::SetFocus(groups->listControl());
  // The purge dialog's OK, for the modal loop the key opens.
  if (c.purged)
    KyWinDriver::instance().queue({"click", "IDOK"});
  ASSERT_TRUE(act({"key", c.key}));
  EXPECT_EQ(set().infillCount(), c.purged ? infills - 1 : infills);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiLvElementGroupsDeleteTest,
                         ::testing::Values(DeleteKeyCase{"DeleteAlone", "Delete", true},
                                           DeleteKeyCase{"WithCtrl", "Ctrl+Delete", false},
                                           DeleteKeyCase{"WithShift", "Shift+Delete", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
