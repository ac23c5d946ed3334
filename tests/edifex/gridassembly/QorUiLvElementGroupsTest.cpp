// QorUiLvElementGroupsTest.cpp - the element groups pane as the user works
// it: a chosen group shows its element list below; Delete alone purges the
// unused components of the groups through the purge dialog, with another key
// held it does nothing.
#include <gtest/gtest.h>

#include "KyWinCommCtrl.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompImages.h"

namespace {

/// The groups in the upper right pane of a shown editor.
class QorUiLvElementGroupsTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    host.ShowWindow(SW_SHOW);
    splitter.MoveWindow(0, 0, 600, 400);
    ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewElementGroups, 1));
    groups = dynamic_cast<QorUiLvElementGroups*>(pane(1));
    ASSERT_NE(groups, nullptr);
    failedBefore = KyWinDriver::instance().failures();
  }
  void TearDown() override
  {
    EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore) << last;
    QorUiDocGaPanesTest::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    const bool done = KyWinDriver::instance().perform(action, output, last);
    EXPECT_TRUE(done) << last;
    return done;
  }
  std::string groupText(int item) const
  {
    CListCtrl list;
    list.m_hWnd = groups->m_hWnd;
    const std::string text = list.GetItemText(item, 0).str();
    list.m_hWnd = nullptr;
    return text;
  }
  QorUiLvElementGroups* groups = nullptr;
  int failedBefore = 0;
  std::string last;
};

TEST_F(QorUiLvElementGroupsTest, TheGroupsAreAListOfLabelsWithTheEditorsPictures)
{
  const DWORD style = DWORD(::GetWindowLongPtr(groups->m_hWnd, GWL_STYLE));
  EXPECT_EQ(style & LVS_TYPEMASK, DWORD(LVS_LIST));
  EXPECT_EQ(style & (LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP | WS_GROUP),
            DWORD(LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP | WS_GROUP));
  CListCtrl& list = groups->GetListCtrl();
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_LABELTIP) << "long labels show in full";
  EXPECT_EQ(list.GetImageList(LVSIL_SMALL), doc.images().imageList().GetSafeHandle());
  EXPECT_EQ(groups->viewName(), "Element Groups ListView");
  // Each group's item carries its code and picture; the kinds follow the items.
  std::vector<std::pair<int, int>> items;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    LVITEM item;
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    item.iItem = i;
    item.iSubItem = 0;
    list.GetItem(&item);
    items.emplace_back(int(item.lParam), item.iImage);
  }
  EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{14, 14}, {12, 12}, {15, 15}, {16, 16}}));
  EXPECT_EQ(groups->kinds, (std::vector<int>{kQorGaCompDivision, kQorGaCompInfill,
                                             kQorGaCompBoundaryEdge, kQorGaCompInternalEdge}));
  doc.RemoveView(groups);
  EXPECT_FALSE(groups->populate()) << "no document";
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_TRUE(groups->kinds.empty());
  doc.AddView(groups);
}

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
  ASSERT_TRUE(act({"select", QorUiLvElementGroups::kName, groupText(c.item)}));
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
  ASSERT_TRUE(act({"select", QorUiLvElementGroups::kName, groupText(1)}));
  ::SetFocus(groups->m_hWnd);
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
