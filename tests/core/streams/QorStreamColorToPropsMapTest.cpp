// QorStreamColorToPropsMapTest.cpp - owned display components by colour.
#include <gtest/gtest.h>

#include <vector>

#include "QorStreamColorToPropsMap.h"

namespace {

// Holds the tags of destroyed components in the order they died. The destructor of Recorded
// appends here, and SetUp empties the list so that one test's deletions cannot show up in the
// next.
std::vector<int> gDeleted;

class Recorded : public QorDispCompEnt {
public:
  explicit Recorded(int tag) : mTag(tag) {}
  ~Recorded() override { gDeleted.push_back(mTag); }

private:
  int mTag;
};

std::unique_ptr<QorDispCompEnt> recorded(int tag)
{
  return std::make_unique<Recorded>(tag);
}

class QorStreamColorToPropsMapTest : public testing::Test {
protected:
  void SetUp() override { gDeleted.clear(); }
};

TEST_F(QorStreamColorToPropsMapTest, AddNeverReplacesAndRefusedComponentsStayTheCallers)
{
  QorStreamColorToPropsMap map;
  std::unique_ptr<QorDispCompEnt> none;
  EXPECT_FALSE(map.addProps(7, none));
  EXPECT_EQ(map.count(), 0u);
  auto a = recorded(1), b = recorded(2);
  // Noted before the add, because a successful addProps takes the component out of the caller's
  // pointer.
  QorDispCompEnt* first = a.get();
  EXPECT_TRUE(map.addProps(7, a));
  EXPECT_FALSE(map.addProps(7, b));
  EXPECT_EQ(map.getProps(7), first);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(gDeleted.empty());
  EXPECT_FALSE(map.removeProps(8));
  EXPECT_TRUE(gDeleted.empty());
  EXPECT_TRUE(map.removeProps(7));
  // Tag 2 is absent because b still owns its refused component.
  EXPECT_EQ(gDeleted, std::vector<int>{1});
  EXPECT_EQ(map.getProps(7), nullptr);
}

TEST_F(QorStreamColorToPropsMapTest, EmptyingDeletesInAscendingColourOrderOnce)
{
  {
    QorStreamColorToPropsMap map;
    // Added out of order, so the expected -1, 3, 250 can only come from sorting by signed colour.
    for (const int colour : {3, -1, 250}) {
      auto component = recorded(colour);
      ASSERT_TRUE(map.addProps(colour, component));
    }
    map.removeAllProps();
    EXPECT_EQ(gDeleted, (std::vector<int>{-1, 3, 250}));
    EXPECT_EQ(map.count(), 0u);
    EXPECT_EQ(map.getProps(3), nullptr);
    auto again = recorded(5);
    ASSERT_TRUE(map.addProps(5, again));
  }
  // The map's destructor adds only 5, the component put in after the emptying.
  EXPECT_EQ(gDeleted, (std::vector<int>{-1, 3, 250, 5}));
}

} // namespace
