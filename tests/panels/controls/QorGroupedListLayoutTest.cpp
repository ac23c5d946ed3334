// QorGroupedListLayoutTest.cpp - the grouped list's widths and header heights
// saved to the user's registry settings and read back: by title or by place,
// a renamed column or a damaged value giving the default width.
#include <gtest/gtest.h>

#include <algorithm>

#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorGroupedListCtrl.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorRegistryInfo.h"

namespace {
const std::string kSection = "Dialogs\\QorGroupedListLayoutTest";

// Each test starts with the module loaded and a list under a visible host window, with the same
// four nodes in the header.
class GroupedListLayout : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 500, 300},
                              nullptr, 0));
    makeList();
  }
  void TearDown() override
  {
    // A test may already have destroyed the list to make a second one, so its handle is checked
    // first.
    if (list.GetSafeHwnd())
      list.DestroyWindow();
    host.DestroyWindow();
    QorPanelsModuleTest::TearDown();
  }
  // Adds the nodes in the order Name, Size, Width, Height. Size is a group heading over the last
  // two, and it counts as a place of its own when widths are stored by position.
  void makeList()
  {
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 480, 280}, &host, 77));
    name = list.addColumn("Name", 100, nullptr, VT_BSTR);
    CListGroup* size = list.addHeaderGroup("Size", 1, nullptr, VT_BSTR);
    width = list.addColumn("Width", 70, size, VT_BSTR);
    height = list.addColumn("Height", 60, size, VT_BSTR);
  }
  /// A user dragged the columns wider; what is laid out, not what is stored.
  void widen()
  {
    // Sets the node's laid-out width directly and leaves data.width as it was, so a saved 130 can
    // only have come from the layout.
    width->width = 130;
    height->width = 90;
  }
  // Recomputes the expected default: the title's drawn width, but at least four average
  // characters. With an average of 7 and a title 20 wide it gives 28; with a title 45 wide it
  // gives 45.
  static int defaultWidthOf(const CGroupedListCtrl& list, const CListGroup* node)
  {
    HDC dc = ::GetDC(list.m_hWnd);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SIZE extent;
    GetTextExtentPoint32(dc, node->title.c_str(), static_cast<int>(node->title.size()), &extent);
    ::ReleaseDC(list.m_hWnd, dc);
    return std::max(4 * static_cast<int>(tm.tmAveCharWidth), static_cast<int>(extent.cx));
  }
  QorRegistryInfo& settings() { return *qorPanelsApp()->userRegistryInfo(); }
  CWnd host;
  CGroupedListCtrl list;
  CListGroup* name = nullptr;
  CListGroup* width = nullptr;
  CListGroup* height = nullptr;
};

TEST_F(GroupedListLayout, WidthsAndTheTitleColumnComeBackByTitle)
{
  EXPECT_FALSE(list.loadLayout(kSection, false)) << "nothing saved yet";
  widen();
  list.setTitleWidth(77);
  ASSERT_TRUE(list.saveLayout(kSection, false));
  EXPECT_EQ(settings().getDword(kSection, "Width", 0, false), 130);
  EXPECT_EQ(settings().getDword(kSection, "_L.Title", 0, false), 77);
  EXPECT_EQ(settings().getDword(kSection, "_L.TitleDepth", 0, false), 2);
  // The second list is a new window with new nodes, so 130 and 77 can reach it only through the
  // stored settings.
  list.DestroyWindow();
  CGroupedListCtrl again;
  ASSERT_TRUE(again.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 480, 280}, &host, 78));
  again.addColumn("Name", 100, nullptr, VT_BSTR);
  CListGroup* size = again.addHeaderGroup("Size", 1, nullptr, VT_BSTR);
  CListGroup* w = again.addColumn("Width", 70, size, VT_BSTR);
  // The width was stored under "Height", so a lookup by this title finds nothing.
  CListGroup* h = again.addColumn("Renamed", 60, size, VT_BSTR);
  ASSERT_TRUE(again.loadLayout(kSection, false));
  EXPECT_EQ(w->width, 130);
  EXPECT_EQ(w->data.width, 130) << "stored as well as laid out";
  EXPECT_EQ(again.titleRect().right - again.titleRect().left, 77);
  EXPECT_EQ(size->width, 130 + h->width) << "the group spans its children again";
  EXPECT_EQ(h->data.width, defaultWidthOf(again, h)) << "a renamed column: its default width";
  again.DestroyWindow();
}

TEST_F(GroupedListLayout, PositionalNamesRestoreWidthsWhateverTheTitles)
{
  widen();
  ASSERT_TRUE(list.saveLayout(kSection, true));
  EXPECT_EQ(settings().getDword(kSection, "Pos3", 0, false), 130) << "Name, Size, then Width";
  // The new title matches no stored name, and both widths are set to 50 below, so 130 and 90 can
  // come back only by place.
  width->title = "Breite";
  width->width = height->width = 50;
  ASSERT_TRUE(list.loadLayout(kSection, true));
  EXPECT_EQ(width->width, 130);
  EXPECT_EQ(height->width, 90);
}

TEST_F(GroupedListLayout, ADamagedStoredWidthIsIgnoredAndTheDefaultKept)
{
  widen();
  ASSERT_TRUE(list.saveLayout(kSection, false));
  // Two kinds of damage: text where a number belongs, and a number that is no usable width.
  // Loading still succeeds, and the intact Name entry keeps its 100.
  settings().setString(kSection, "Width", "wide");
  settings().setDword(kSection, "Height", 0);
  ASSERT_TRUE(list.loadLayout(kSection, false));
  EXPECT_EQ(width->data.width, defaultWidthOf(list, width));
  EXPECT_EQ(height->data.width, defaultWidthOf(list, height));
  EXPECT_EQ(name->width, 100);
}

TEST_F(GroupedListLayout, AColumnRetitledSinceTheLayoutWasStoredTakesItsDefaultWidth)
{
  widen();
  ASSERT_TRUE(list.saveLayout(kSection, false));
  list.setColumnTitle(height, "Depth");
  ::UpdateWindow(list.m_hWnd);
  EXPECT_EQ(height->drawnTitle, "Depth") << "the heading shows the new title";
  EXPECT_EQ(list.findColumn("Depth"), height);
  EXPECT_EQ(list.findColumn("Height"), nullptr);
  // Neither the stored nor the default width is assumed here; 50 just makes sure that loadLayout
  // has to change both columns.
  width->width = height->width = 50;
  ASSERT_TRUE(list.loadLayout(kSection, false));
  EXPECT_EQ(width->width, 130);
  EXPECT_EQ(height->data.width, defaultWidthOf(list, height));
}

} // namespace
