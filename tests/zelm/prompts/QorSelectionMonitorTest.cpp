// QorSelectionMonitorTest.cpp - the gestures the clicks of a selection make:
// picks on objects, windows left to right, crossings otherwise, a box after
// a refused click, ignored points and points of a transparent zoom.
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "KyEdCommandStack.h"
#include "QorGestureRecords.h"
#include "QorSelectionMonitor.h"
#include "QorSpaces.h"
#include "QorZelmModuleTest.h"

namespace {

/// Writes each gesture down.
class RecordingCallback : public QorSelectionMonitorCallback, public QorGestureRecords {
public:
  Kymo::ErrorStatus onWindow(const KyGePoint3d& a, const KyGePoint3d& b) override
  {
    note("window", a, b);
    return Kymo::eOk;
  }
  Kymo::ErrorStatus onCrossing(const KyGePoint3d& a, const KyGePoint3d& b) override
  {
    note("crossing", a, b);
    return Kymo::eOk;
  }
  Kymo::ErrorStatus onRejectedPickBox(const KyGePoint3d& a, const KyGePoint3d& b) override
  {
    note("rejected", a, b);
    return Kymo::eOk;
  }
  Kymo::ErrorStatus onPick(const KyGePoint3d& p, const KyDbObjectIdArray& ids) override
  {
    // The number of objects under the point becomes part of the text, so a pick at 5,0 on the
    // single line is noted as "pick on 1: 5,0".
    note(("pick on " + std::to_string(ids.size()) + ":").c_str(), p);
    return Kymo::eOk;
  }
};

// A click needs both flags. PointsThatAreNoClicksAtASelectionAreIgnored sends each one alone and
// expects no reaction.
constexpr int kClick = kKyEdAtSelection | kKyEdPointed;
/// Far past the drawing's coordinate range: the host refuses a pick there.
constexpr double kRefusedX = 2e15;

// The drawing holds one line from 0,0 to 10,0. Points such as 5,0 therefore hit an object, and
// points at y = 100 hit nothing.
class QorSelectionMonitorTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    KyDbDatabase* drawing = kyDocManagerPtr()->newDocument("monitor.qdf")->database();
    auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
    line->setDatabaseDefaults(drawing);
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToModelSpace(std::move(line), id, drawing), Kymo::eOk);
    mOutput.take();
  }
  void click(double x, double y, int history = kClick)
  {
    // The monitor answers 0 for each point sent through here, whether it made a gesture or not.
    EXPECT_EQ(mMonitor.onInputPoint(true, history, {x, y, 0}), 0);
  }
  // The callback is declared before the monitor that holds its address, so it is constructed first
  // and destroyed last.
  RecordingCallback mCallback;
  QorSelectionMonitor mMonitor{&mCallback};
};

struct GestureCase {
  const char* name;
  std::vector<KyGePoint3d> clicks;
  std::vector<std::string> events;
  int state;
};

// The expected states are 0 while only picks have been made, 1 when a first corner is waiting for
// its opposite, and 2 once a box is complete.
TEST_F(QorSelectionMonitorTest, ClicksMakeTheirGestures)
{
  // The second corner decides the kind of box: from x 5 to 9 is a window, while an equal or
  // smaller x is a crossing. While a corner is waiting, a click on the line closes the box instead
  // of picking. After a box, an empty click opens the next one, and a pick leaves the state at 2.
  const GestureCase cases[] = {
      {"two picks on the line", {{5, 0, 0}, {7, 0, 0}}, {"pick on 1: 5,0", "pick on 1: 7,0"}, 0},
      {"an empty click starts a box", {{5, 100, 0}}, {}, 1},
      {"left to right is a window", {{5, 100, 0}, {9, 100, 0}}, {"window 5,100 9,100"}, 2},
      {"the same x is a crossing", {{5, 100, 0}, {5, 200, 0}}, {"crossing 5,100 5,200"}, 2},
      {"right to left is a crossing", {{9, 100, 0}, {5, 0, 0}}, {"crossing 9,100 5,0"}, 2},
      {"a box ends on an object too", {{-5, 5, 0}, {5, 0, 0}}, {"window -5,5 5,0"}, 2},
      {"a refused click starts a refused box, either way",
       {{kRefusedX, 0, 0}, {5, 100, 0}, {-kRefusedX, 0, 0}, {50, 100, 0}},
       {"rejected 2e+15,0 5,100", "rejected -2e+15,0 50,100"},
       2},
      {"after a box an empty click starts the next",
       {{5, 100, 0}, {9, 100, 0}, {30, 100, 0}, {20, 100, 0}, {5, 0, 0}},
       {"window 5,100 9,100", "crossing 30,100 20,100", "pick on 1: 5,0"},
       2},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCallback callback;
    // State carries over from click to click, so each row needs a fresh monitor and callback.
    QorSelectionMonitor monitor(&callback);
    for (const KyGePoint3d& p : c.clicks)
      monitor.onInputPoint(true, kClick, p);
    EXPECT_EQ(callback.events, c.events);
    EXPECT_EQ(monitor.state(), c.state);
  }
}

TEST_F(QorSelectionMonitorTest, PointsThatAreNoClicksAtASelectionAreIgnored)
{
  // A waiting first corner makes the test strict: if one of the following points were taken as a
  // click, it would close the box, note an event and change the state.
  click(5, 100);
  ASSERT_EQ(mMonitor.state(), QorSelectionMonitor::kFirstCorner);
  click(9, 100, kKyEdPointed);
  click(9, 100, kKyEdAtSelection);
  click(5, 0, kKyEdTyped);
  // This point has the flags of a click, but the first argument is false, and that alone makes the
  // monitor ignore it.
  EXPECT_EQ(mMonitor.onInputPoint(false, kClick, {9, 100, 0}), 0);
  EXPECT_TRUE(mCallback.events.empty());
  EXPECT_EQ(mMonitor.state(), QorSelectionMonitor::kFirstCorner);
  EXPECT_EQ(mMonitor.firstCorner(), KyGePoint3d(5, 100, 0));
}

TEST_F(QorSelectionMonitorTest, TheMonitorHearsTheClicksOfTheCurrentDocument)
{
  KyEdInputPointManager* points = kyedCurrentInputPoints();
  ASSERT_NE(points, nullptr);
  // The document's point manager passes points on only while the monitor is registered. It is
  // removed again below because the monitor lives no longer than this test.
  ASSERT_EQ(points->addPointMonitor(&mMonitor), Kymo::eOk);
  std::string tooltip;
  points->processInputPoint({5, 0, 0}, {0, 0, 0}, kClick, tooltip);
  // The same place reported as a drag adds no second event, so one pick remains in the list.
  points->processInputPoint({5, 0, 0}, {0, 0, 0}, kKyEdDragged, tooltip);
  EXPECT_EQ(points->removePointMonitor(&mMonitor), Kymo::eOk);
  EXPECT_EQ(mCallback.events, std::vector<std::string>{"pick on 1: 5,0"});
  EXPECT_TRUE(tooltip.empty());
}

// Outside a command these two points would give a pick and then a first corner. Sent while
// TESTZOOM runs, they leave no event and the state idle.
TEST_F(QorSelectionMonitorTest, ClicksOfATransparentZoomAreNoGestures)
{
  KyEdCommandStack* stack = kyedRegCmds();
  ASSERT_EQ(stack->addCommand("QORTESTZOOM", "TESTZOOM", "TESTZOOM", 0,
                              [this] {
                                click(5, 0);
                                click(5, 100);
                              }),
            Kymo::eOk);
  stack->run(*stack->lookupCmd("TESTZOOM"));
  // The group is removed so that the command, whose function captures this fixture, does not stay
  // on the stack after the test.
  stack->removeGroup("QORTESTZOOM");
  EXPECT_TRUE(mCallback.events.empty());
  EXPECT_EQ(mMonitor.state(), QorSelectionMonitor::kIdle);
}

// An empty click would normally store a first corner. With a null callback the monitor still
// answers 0 but does not leave the idle state.
TEST_F(QorSelectionMonitorTest, WithoutACallbackNothingHappens)
{
  QorSelectionMonitor alone(nullptr);
  EXPECT_EQ(alone.onInputPoint(true, kClick, {5, 100, 0}), 0);
  EXPECT_EQ(alone.state(), QorSelectionMonitor::kIdle);
}

TEST_F(QorSelectionMonitorTest, EntitiesAtAPointAndTheHostsAnswer)
{
  KyDbObjectIdArray ids;
  int result = 0;
  EXPECT_EQ(qorEntitiesAtPoint({5, 0, 0}, ids, result), Kymo::eOk);
  EXPECT_EQ(result, kKyEdNormal);
  EXPECT_EQ(ids.size(), 1u);
  // The ids are cleared first so that the check for an empty array below speaks for the second
  // call alone.
  ids.clear();
  EXPECT_EQ(qorEntitiesAtPoint({5, 100, 0}, ids, result), Kymo::eHostCallFailed);
  EXPECT_TRUE(ids.empty());
  // Empty space and a refused point return the same error status. For the refused point the result
  // is kKyEdRejected, which is how a caller can recognise it.
  EXPECT_EQ(qorEntitiesAtPoint({kRefusedX, 0, 0}, ids, result), Kymo::eHostCallFailed);
  EXPECT_EQ(result, kKyEdRejected);
}

} // namespace
