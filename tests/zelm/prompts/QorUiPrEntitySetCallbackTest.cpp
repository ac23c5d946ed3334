// QorUiPrEntitySetCallbackTest.cpp - the selection that hands its gestures to
// a handler and asks again, as a user meets it: a window, two picks, Escape,
// "FIlter"; its class filter; and the helpers that select by class.
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "KyEdCommandStack.h"
#include "KyWinDriver.h"
#include "QorDbEntity.h"
#include "QorGestureRecords.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorUiPrEntitySetCallback.h"
#include "QorZelmModuleTest.h"

namespace {

class RecordingHandler : public QorUiPrCallbackHandler, public QorGestureRecords {
public:
  void onWindow(const KyGePoint3d& a, const KyGePoint3d& b) override { note("window", a, b); }
  void onCrossing(const KyGePoint3d& a, const KyGePoint3d& b) override { note("crossing", a, b); }
  void onRejectedPickBox(const KyGePoint3d& a, const KyGePoint3d& b) override
  {
    note("rejected", a, b);
  }
  void onPick(const KyGePoint3d& p) override { note("pick", p); }
};

class QorUiPrEntitySetCallbackTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("gestures.qdf")->database();
    mLine = add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)));
    mOutput.take();
  }
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    entity->setDatabaseDefaults(mDrawing);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, mDrawing), Kymo::eOk);
    return id;
  }
  /// Runs `body` as a command with the answers; what it printed.
  std::string inCommand(std::deque<std::string> answers, const std::function<void()>& body)
  {
    QorPromptTestInput input(std::move(answers));
    KyEdCommandStack* stack = kyedRegCmds();
    EXPECT_EQ(stack->addCommand("QORTESTGESTURES", "TESTGESTURES", "TESTGESTURES", 0, body),
              Kymo::eOk);
    stack->run(*stack->lookupCmd("TESTGESTURES"));
    stack->removeGroup("QORTESTGESTURES");
    mAsked = input.asked;
    return mOutput.take();
  }
  /// The prompt run on lines with the answers: its status.
  int select(std::deque<std::string> answers)
  {
    int status = -1;
    mPrinted = inCommand(std::move(answers), [&] {
      QorUiPrEntitySetCallback prompt(&mHandler, "Select the lines");
      prompt.addClass(KyDbLine::desc(), 0);
      status = prompt.acquire();
      mIds = prompt.objectIds();
      EXPECT_EQ(QorUiPrEntitySetCallback::activePrompt(), nullptr);
    });
    return status;
  }
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mLine;
  RecordingHandler mHandler;
  std::vector<KyDbObjectId> mIds;
  std::string mPrinted;
  std::vector<std::string> mAsked;
};

struct PromptCase {
  const char* name;
  std::deque<std::string> answers;
  std::vector<std::string> events;
  int status;
};

TEST_F(QorUiPrEntitySetCallbackTest, GesturesGoToTheHandlerAndTheSelectionIsAskedAgain)
{
  const PromptCase cases[] = {
      {"a window left to right", {"5,100", "9,-100", ""}, {"window 5,100 9,-100"}, 1},
      {"a crossing right to left", {"9,100", "5,-100", "12,0"}, {"crossing 9,100 5,-100"}, 0},
      {"two picks on the line", {"5,0", "7,0", ""}, {"pick 5,0", "pick 7,0"}, 1},
      {"Escape without a gesture", {"^C"}, {}, 0},
      {"lines selected by a window mode", {"W", "-1,-1", "11,1", ""}, {}, 3},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    mHandler.events.clear();
    EXPECT_EQ(select(c.answers), c.status) << mPrinted;
    EXPECT_EQ(mHandler.events, c.events) << mPrinted;
  }
  EXPECT_EQ(mIds, std::vector<KyDbObjectId>{mLine});
  // Nothing watches the clicks after the prompt.
  EXPECT_EQ(kyedCurrentInputPoints()->pointMonitorCount(), 0u);
}

TEST_F(QorUiPrEntitySetCallbackTest, EachGestureStartsANewSelectionPass)
{
  EXPECT_EQ(select({"5,0", "7,0", ""}), 1);
  const auto passes = std::ranges::count_if(
      mAsked, [](const std::string& p) { return p.find("Select the lines") != std::string::npos; });
  EXPECT_EQ(passes, 3) << mPrinted;
}

TEST_F(QorUiPrEntitySetCallbackTest, FilterListsTheClassesAndKeepsTheSelectionOpen)
{
  EXPECT_EQ(select({"FIlter", "W", "-1,-1", "11,1", ""}), 3);
  EXPECT_NE(mPrinted.find("(KyDbLine)"), std::string::npos) << mPrinted;
  EXPECT_EQ(mIds, std::vector<KyDbObjectId>{mLine});
}

TEST_F(QorUiPrEntitySetCallbackTest, AClassIsAddedOnce)
{
  QorUiPrEntitySetCallback prompt(&mHandler, "Select");
  EXPECT_EQ(mHandler.prompt(), &prompt);
  EXPECT_EQ(prompt.addClass(nullptr, 0), 15);
  EXPECT_EQ(prompt.addClass(KyDbLine::desc(), 0), 0);
  EXPECT_EQ(prompt.addClass(KyDbLine::desc(), 1), 23);
  EXPECT_EQ(mHandler.setPrompt(nullptr), 15);
  EXPECT_EQ(mHandler.prompt(), &prompt);
}

TEST_F(QorUiPrEntitySetCallbackTest, WithoutADocumentTheSelectionDoesNotRun)
{
  kyDocManagerPtr()->closeDocument(kyDocManagerPtr()->curDocument());
  ASSERT_EQ(kyedCurrentInputPoints(), nullptr);
  QorPromptTestInput input(std::deque<std::string>{"5,0", ""});
  QorUiPrEntitySetCallback prompt(&mHandler, "Select");
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  EXPECT_EQ(prompt.acquire(), 0);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("no drawing whose clicks"), std::string::npos) << shown;
  EXPECT_EQ(input.left(), 2u);
  EXPECT_TRUE(mHandler.events.empty());
}

TEST_F(QorUiPrEntitySetCallbackTest, SelectingByClassWithNoClassTakesBuildingObjectsOnly)
{
  KyDbObjectId wall;
  inCommand({"0,200", "3000,200", ""}, [] { runCommand("-QorWallAdd"); });
  std::vector<KyDbObjectId> ids;
  inCommand({"ALL", ""}, [&] { EXPECT_TRUE(qorSelectObjectsOfClass(30502, nullptr, ids)); });
  ASSERT_EQ(ids.size(), 1u);
  KyDbOpenGuard<QorDbEntity> building(ids.front(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(building);
  std::vector<KyDbObjectId> lines;
  inCommand({"ALL", ""},
            [&] { EXPECT_TRUE(qorSelectObjectsOfClass(30502, KyDbLine::desc(), lines)); });
  EXPECT_EQ(lines, std::vector<KyDbObjectId>{mLine});
  inCommand({"^C"}, [&] { EXPECT_FALSE(qorSelectObjectsOfClass(30502, KyDbLine::desc(), lines)); });
  EXPECT_EQ(lines.size(), 1u);
}

} // namespace
