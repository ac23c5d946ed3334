// QorUiFvElementListMenuAndPicturesTest.cpp - the element list as the user
// sees it: its items drawn with the editor's pictures, and the right-click
// menu that offers what fits, the selection's commands when items are
// selected and only New and Paste when none is.
#include <gtest/gtest.h>

#include <ostream>

#include "QorUiFvElementListFixture.h"
#include "QorUiGaCompImages.h"

namespace {

class QorUiFvElementListMenuAndPicturesTest : public QorUiFvElementListPaneTest {
protected:
  /// The list given the room to show its items and the space below them.
  List* showTall(int kind)
  {
    List* list = showKind(kind);
    splitter.setRowSize(1, 300, 10);
    splitter.RecalcLayout();
    return list;
  }
};

class QorUiFvElementListPicturesTest : public QorUiFvElementListMenuAndPicturesTest,
                                       public ::testing::WithParamInterface<int> {};

TEST_P(QorUiFvElementListPicturesTest, TheItemsAreDrawnWithTheEditorsPictures)
{
  ASSERT_NE(showTall(GetParam()), nullptr);
  const auto pictures =
      reinterpret_cast<HIMAGELIST>(::SendMessage(listWindow(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  EXPECT_NE(pictures, nullptr);
  EXPECT_EQ(pictures, doc.images().imageList().GetSafeHandle());
}

std::string listKindName(const ::testing::TestParamInfo<int>& info)
{
  static const char* const names[] = {"Infills", "Divisions", "BoundaryEdges", "InternalEdges"};
  return names[info.param - kQorGaCompInfill];
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiFvElementListPicturesTest,
                         ::testing::Values(kQorGaCompInfill, kQorGaCompDivision,
                                           kQorGaCompBoundaryEdge, kQorGaCompInternalEdge),
                         listKindName);

/// Where the right click lands, and what the menu it opens offers.
struct ListMenuCase {
  const char* name;
  bool itemSelected;
  bool offersDelete;
  bool offersRename;
};

void PrintTo(const ListMenuCase& c, std::ostream* out)
{
  *out << c.name;
}

class QorUiFvElementListMenuTest : public QorUiFvElementListMenuAndPicturesTest,
                                   public ::testing::WithParamInterface<ListMenuCase> {};

TEST_P(QorUiFvElementListMenuTest, TheMenuFitsTheSelection)
{
  const ListMenuCase& c = GetParam();
  List* list = showTall(kQorGaCompInfill);
  ASSERT_NE(list, nullptr);
  RECT r{};
  r.left = LVIR_LABEL;
  ::SendMessage(listWindow(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // Over the first item, or below the last one, where nothing is.
  const POINT at =
      c.itemSelected ? POINT{r.left + 4, (r.top + r.bottom) / 2} : POINT{r.left + 4, 280};
  if (!c.itemSelected) {
    LVITEM none{};
    none.stateMask = LVIS_SELECTED;
    ::SendMessage(listWindow(), LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&none));
  }
  const int count = set().infillCount();
  KyWinDriver::instance().queue({"menu", std::to_string(List::kNewButton)});
  act({"mouse", std::to_string(List::kList), std::to_string(at.x) + "," + std::to_string(at.y),
       "right"});
  const std::string& items = KyWinDriver::instance().lastPopupMenu().items;
  EXPECT_NE(items.find("id=" + std::to_string(List::kNewButton)), std::string::npos) << items;
  EXPECT_EQ(items.find("id=" + std::to_string(List::kDeleteButton)) != std::string::npos,
            c.offersDelete)
      << items;
  EXPECT_EQ(items.find("id=2413") != std::string::npos, c.offersRename) << items;
  EXPECT_EQ(set().infillCount(), count + 1) << "either menu's New adds";
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvElementListMenuTest,
                         ::testing::Values(ListMenuCase{"OverASelectedItem", true, true, true},
                                           ListMenuCase{"WithNothingSelected", false, false,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
