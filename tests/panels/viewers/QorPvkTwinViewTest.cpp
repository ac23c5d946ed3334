// QorPvkTwinViewTest.cpp - which of two views a twin shows as it switches,
// what reaches each, and what it gives up.
#include "QorPvkTwinView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives a twin over two views and checks which one is current, which are active, which ones a
// broadcast reaches and how many references are held. The fixture creates both views on one device
// and keeps a reference to each, so a test can still inspect them after its twin has been
// released. The switching tests are table driven: a row lists the switches in turn and the state
// expected after the last. The remaining tests cover broadcasts, release, one view given twice and
// no views at all.
class QorPvkTwinTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    first->release();
    second->release();
  }
  // Declared before the views because members are initialised in order and both views are created
  // from its address.
  PVK_Device device{16, 16};
  PVK_View* first = PVK_View::create(&device);
  PVK_View* second = PVK_View::create(&device);
};

struct PvkSwitchCase {
  const char* name;
  bool oneView;
  std::vector<bool> toSecond; // the switches, in turn
  bool secondCurrent, firstActive, secondActive;
};
// In toTheSecondAndBack the first switch hides the first view and the second switch hides the
// second, so only the first ends active. Switching to the view that is already current hides
// nothing, which leaves both active in toTheFirstAlreadyCurrent.
const PvkSwitchCase kPvkSwitchCases[] = {
    // Views are made active; the twin hides only what it switches away from.
    {"made", false, {}, false, true, true},
    {"toTheSecond", false, {true}, true, false, true},
    {"toTheSecondAndBack", false, {true, false}, false, true, false},
    {"toTheFirstAlreadyCurrent", false, {false}, false, true, true},
    {"toTheSecondTwice", false, {true, true}, true, false, true},
    {"oneViewTwice", true, {true}, false, true, true},
};
class QorPvkTwinSwitch : public QorPvkTwinTest,
                         public ::testing::WithParamInterface<PvkSwitchCase> {};

TEST_P(QorPvkTwinSwitch, ShowsTheViewSwitchedTo)
{
  const PvkSwitchCase& c = GetParam();
  // With one view given twice the fixture's second view never enters the twin, so it stays active
  // as it was made.
  PVK_View* other = c.oneView ? first : second;
  auto* twin = new QorPvkTwinView(first, other);
  // The starting value for the row without switches, where the loop below does not run.
  PVK_View* answered = twin->currentView();
  for (const bool toSecond : c.toSecond)
    answered = twin->switchView(toSecond);
  EXPECT_EQ(answered, twin->currentView());
  EXPECT_EQ(twin->currentView(), c.secondCurrent ? second : first);
  EXPECT_EQ(twin->isSecondCurrent(), c.secondCurrent);
  EXPECT_EQ(first->isActive(), c.firstActive);
  EXPECT_EQ(second->isActive(), c.secondActive);
  twin->release();
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPvkTwinSwitch, ::testing::ValuesIn(kPvkSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPvkTwinTest, BroadcastsReachEachViewOnceAndWhileActiveOnlyThen)
{
  auto* twin = new QorPvkTwinView(first, second);
  std::vector<PVK_View*> reached;
  const auto note = [&](PVK_View* view) { reached.push_back(view); };
  twin->forEachView(note);
  EXPECT_EQ(reached, (std::vector<PVK_View*>{first, second}));
  reached.clear();
  twin->forEachViewWhileActive(note);
  // A new twin is not active itself, although both of its views are.
  EXPECT_TRUE(reached.empty());
  twin->activateTwin();
  EXPECT_TRUE(twin->isActive());
  twin->forEachViewWhileActive(note);
  EXPECT_EQ(reached.size(), 2u);
  twin->deactivateTwin();
  EXPECT_FALSE(first->isActive()); // the current view goes with the twin
  reached.clear();
  twin->forEachViewWhileActive(note);
  EXPECT_TRUE(reached.empty());
  twin->release();

  auto* single = new QorPvkTwinView(first, first);
  single->forEachView(note);
  // The list was last cleared before a broadcast that reached nobody, so the one entry comes from
  // this twin alone.
  EXPECT_EQ(reached, std::vector<PVK_View*>{first});
  single->release();
}

TEST_F(QorPvkTwinTest, GivenUpItDetachesBothViewsAndLetsGoOfThem)
{
  auto* twin = new QorPvkTwinView(first, second);
  // One reference is the fixture's from creating the view, the other is the twin's.
  EXPECT_EQ(first->references(), 2);
  EXPECT_EQ(second->references(), 2);
  twin->release();
  EXPECT_EQ(first->references(), 1);
  EXPECT_EQ(second->references(), 1);
  EXPECT_EQ(first->camera(), nullptr);
  EXPECT_EQ(second->camera(), nullptr);

  // One view twice is held, and let go of, once.
  PVK_View* alone = PVK_View::create(&device);
  auto* single = new QorPvkTwinView(alone, alone);
  // The count would be 3 if the twin took a reference for each of its two places.
  EXPECT_EQ(alone->references(), 2);
  single->release();
  EXPECT_EQ(alone->references(), 1);
  alone->release();
}

TEST(QorPvkTwinMissing, WithoutViewsNothingHappens)
{
  auto* twin = new QorPvkTwinView(nullptr, nullptr);
  EXPECT_EQ(twin->switchView(true), nullptr);
  twin->activateTwin();
  int reached = 0;
  twin->forEachView([&](PVK_View*) { ++reached; });
  EXPECT_EQ(reached, 0);
  twin->release();
}

} // namespace
