// QorUiLvElementGroupsKeysAndHighlightTest.cpp - the element groups pane
// while the user holds a key with Delete, and while a drag moves from group
// to group: Delete with any of Shift, Ctrl or Alt purges nothing, the menu
// key shows the focused group's menu at its label, and one group at a time
// shows the drop highlight.
#include <gtest/gtest.h>

#include "QorUiGaCompShownFixture.h"

// Its own namespace: the batch that builds it holds other tests of the groups.
namespace groupsKeys {
namespace {

enum Group { kDivisions, kInfills, kBoundaryEdges, kInternalEdges };

/// The groups in the upper right pane of a shown editor.
class QorUiLvElementGroupsKeysTest : public QorUiGaCompShownTest {
protected:
  void SetUp() override
  {
    QorUiGaCompShownTest::SetUp();
    ASSERT_TRUE(doc.showView(QorUiDocGaCompBase::kViewElementGroups, 1));
    groups = dynamic_cast<QorUiLvElementGroups*>(pane(1));
    ASSERT_TRUE(groups && groups->m_hWnd);
  }
  /// The groups that show the drop highlight, top to bottom.
  std::vector<int> highlighted() const
  {
    std::vector<int> lit;
    for (int i = kDivisions; i <= kInternalEdges; ++i)
      if (::SendMessage(groups->m_hWnd, LVM_GETITEMSTATE, WPARAM(i), LVIS_DROPHILITED))
        lit.push_back(i);
    return lit;
  }
  /// The middle of a group's label in the list's client coordinates.
  POINT groupAt(Group group) const
  {
    RECT r{};
    r.left = LVIR_LABEL;
    ::SendMessage(groups->m_hWnd, LVM_GETITEMRECT, WPARAM(group), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  QorUiLvElementGroups* groups = nullptr;
};

struct HeldKeyCase {
  const char* name;
  const char* key;
};

class QorUiLvElementGroupsHeldKeyTest : public QorUiLvElementGroupsKeysTest,
                                        public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(QorUiLvElementGroupsHeldKeyTest, DeleteWithAKeyHeldPurgesNothing)
{
  ASSERT_NE(doc.newInfill(nullptr), nullptr) << "an infill nothing uses";
  const int infills = set().infillCount();
  ASSERT_TRUE(act({"window", "Editor"}));
  ::SetFocus(groups->m_hWnd);
  // No purge dialog may open: nothing is queued to answer it.
  ASSERT_TRUE(act({"key", GetParam().key}));
  EXPECT_EQ(set().infillCount(), infills);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiLvElementGroupsHeldKeyTest,
                         ::testing::Values(HeldKeyCase{"Alt", "Alt+Delete"},
                                           HeldKeyCase{"CtrlAndShift", "Ctrl+Shift+Delete"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MenuKeyCase {
  const char* name;
  /// Whether the message names the list or its parent.
  bool namesTheList;
};

class QorUiLvElementGroupsMenuKeyTest : public QorUiLvElementGroupsKeysTest,
                                        public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(QorUiLvElementGroupsMenuKeyTest, TheMenuKeyShowsTheFocusedGroupsMenuAtItsLabel)
{
  ASSERT_NE(doc.newInfill(nullptr), nullptr) << "an infill nothing uses";
  ASSERT_NE(doc.newComponentOfKind(kQorGaCompDivision, nullptr), nullptr) << "and a division";
  const int infills = set().infillCount(), divisions = set().divisionCount();
  ASSERT_TRUE(act({"window", "Editor"}));
  ASSERT_TRUE(act({"select", QorUiLvElementGroups::kName, "#" + std::to_string(kInfills)}));
  KyWinDriver::instance().queue({"menu", std::to_string(QorUiDocGaCompBase::kMenuPurge)});
  KyWinDriver::instance().queue({"click", "IDOK"});
  // The menu key: the message carries no point of its own.
  const HWND named = GetParam().namesTheList ? groups->m_hWnd : ::GetParent(groups->m_hWnd);
  ::SendMessage(groups->m_hWnd, WM_CONTEXTMENU, WPARAM(named), MAKELPARAM(-1, -1));
  EXPECT_EQ(set().infillCount(), infills - 1) << "the focused group's menu purged its kind";
  EXPECT_EQ(set().divisionCount(), divisions);
  RECT label{};
  label.left = LVIR_LABEL;
  ::SendMessage(groups->m_hWnd, LVM_GETITEMRECT, WPARAM(kInfills),
                reinterpret_cast<LPARAM>(&label));
  ::MapWindowPoints(groups->m_hWnd, nullptr, reinterpret_cast<POINT*>(&label), 2);
  const POINT shown = KyWinDriver::instance().lastPopupMenu().at;
  EXPECT_EQ(shown.y, label.bottom - 3) << "just above the bottom of the group's label";
  EXPECT_GT(shown.x, label.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiLvElementGroupsMenuKeyTest,
                         ::testing::Values(MenuKeyCase{"NamingTheList", true},
                                           MenuKeyCase{"NamingItsParent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiLvElementGroupsKeysTest, ADragMovingFromGroupToGroupLightsOnlyTheGroupUnderIt)
{
  qorSetGaCompDragSourceWindow(groups->m_hWnd);
  QorUiGaCompDropDataArray records{std::uint32_t(std::uintptr_t(host.m_hWnd))};
  records.add(QorUiGaCompDropData(set().internalEdgeAt(0), set().internalEdgeAt(0)->id(), 0x10));
  for (Group over : {kBoundaryEdges, kInfills, kDivisions, kInternalEdges, kBoundaryEdges}) {
    groups->dropTargetAt(records, groupAt(over));
    EXPECT_EQ(highlighted(), std::vector<int>{over}) << "over group " << over;
  }
  groups->clearDropHighlight();
  EXPECT_TRUE(highlighted().empty());
}

} // namespace
} // namespace groupsKeys
