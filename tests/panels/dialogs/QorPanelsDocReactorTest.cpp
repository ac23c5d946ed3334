// QorPanelsDocReactorTest.cpp - the tools recorded per document across
// command notifications, active tools, and deferred deletes that wait for
// the end of a drag.
#include <gtest/gtest.h>

#include <functional>

#include "KyDbLine.h"
#include "KyEdEditor.h"
#include "KyEdJig.h"
#include "KyEdTestInput.h"
#include "KyEdTestJig.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsModuleTest.h"

namespace {

/// A COM object that counts its references and never deletes itself.
class CountedTool : public IUnknown {
public:
  // Answers every interface id with itself and, as COM requires, adds a reference for the caller.
  HRESULT QueryInterface(REFIID, void** out) override
  {
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  // Starts at 1 for the test's own hold. The tools live on the stack, so each reference above 1 is
  // one that the reactor or a caller still has.
  ULONG references = 1;
};

/// Tells when it is deleted.
class WatchedObject : public KyRxObject {
public:
  explicit WatchedObject(bool& deleted) : mDeleted(deleted) {}
  ~WatchedObject() override { mDeleted = true; }

private:
  // Refers to a flag in the test, which must outlive the object because the destructor writes to
  // it.
  bool& mDeleted;
};

class QorPanelsDocReactorTest : public QorPanelsDocumentTest {
protected:
  QorPanelsDocReactor& reactor() const { return *services().docReactor(); }
  // Sends the notification through the editor, so the reactor hears it the way it hears a real
  // command and is not called directly.
  static void fire(const std::function<void(KyEditorReactor&)>& notify)
  {
    kyedEditor()->fire(notify);
  }
  static void start(const char* command)
  {
    fire([&](KyEditorReactor& r) { r.commandWillStart(command); });
  }
  static void end(const char* command)
  {
    fire([&](KyEditorReactor& r) { r.commandEnded(command); });
  }
  // Gives back the reference that the query added, so asking does not disturb the counts under
  // test. The pointer returned is not owned and serves for comparison with null.
  IUnknown* pending() const
  {
    IUnknown* tool = nullptr;
    if (reactor().getPendingTool(mDocument, &tool) == S_OK)
      tool->Release();
    return tool;
  }
};

// The first tool's count goes 1, 2 when recorded, 2 when recorded again, 3 when asked for, 2 after
// the caller's release and 1 once replaced.
TEST_F(QorPanelsDocReactorTest, RecordingTheSameToolAgainChangesNoReference)
{
  CountedTool tool;
  EXPECT_EQ(reactor().setPendingTool(mDocument, &tool), 0);
  EXPECT_EQ(tool.references, 2u);
  // The result 1 means already recorded; taking a second reference here would leave one that
  // nobody releases.
  EXPECT_EQ(reactor().setPendingTool(mDocument, &tool), 1);
  EXPECT_EQ(tool.references, 2u);
  IUnknown* asked = nullptr;
  EXPECT_EQ(reactor().getPendingTool(mDocument, &asked), S_OK);
  EXPECT_EQ(asked, &tool);
  EXPECT_EQ(tool.references, 3u) << "the caller gets a reference of its own";
  asked->Release();
  EXPECT_EQ(reactor().getPendingTool(mDocument, nullptr), E_POINTER);
  CountedTool other;
  EXPECT_EQ(reactor().setPendingTool(mDocument, &other), 0);
  EXPECT_EQ(tool.references, 1u) << "the replaced tool is let go";
  // Recording null clears the slot and releases the tool that was in it.
  EXPECT_EQ(reactor().setPendingTool(mDocument, nullptr), 0);
  EXPECT_EQ(other.references, 1u);
  EXPECT_EQ(reactor().getPendingTool(mDocument, &asked), E_NOINTERFACE);
  // The pointer still held the first tool from the earlier query, so null here shows that a failed
  // query clears it.
  EXPECT_EQ(asked, nullptr);
}

// Pending and running tools have separate slots for a document, and closing the document must
// release what they hold.
TEST_F(QorPanelsDocReactorTest, RunningToolsAreKeptApartFromPendingOnes)
{
  CountedTool running;
  EXPECT_EQ(reactor().setRunningTool(mDocument, &running), 0);
  IUnknown* asked = nullptr;
  EXPECT_EQ(reactor().getPendingTool(mDocument, &asked), E_NOINTERFACE);
  EXPECT_EQ(reactor().getRunningTool(mDocument, &asked), S_OK);
  asked->Release();
  EXPECT_EQ(running.references, 2u);
  // The document closes: its tools are let go.
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(running.references, 1u);
}

// Each step is a command notification in the current document after a tool
// was recorded; `kept` tells whether the tool is still pending after it.
struct ToolStep {
  bool start; // start or end of a command
  const char* command;
  bool kept;
};
struct ToolCase {
  const char* name;
  std::vector<ToolStep> steps;
};
// The first command start after recording arms the tool, and the end of a command then makes it
// ready to be dropped. The next start drops it unless it is the same command, compared without
// regard to case. In the last row the early end counts for nothing: LINE arms, its end readies,
// and ZOOM drops the tool.
const ToolCase kToolCases[] = {
    {"firstStartOnlyArms", {{true, "QorWallAdd", true}}},
    {"theDroppedCommandRunsAgain",
     {{true, "QorWallAdd", true}, {false, "QorWallAdd", true}, {true, "qorwalladd", true}}},
    {"anotherCommandAfterTheFirstEndsIt",
     {{true, "QorWallAdd", true}, {false, "QorWallAdd", true}, {true, "LINE", false}}},
    {"aSecondStartWithoutAnEndKeepsIt", {{true, "QorWallAdd", true}, {true, "LINE", true}}},
    {"anEndBeforeAnyStartDoesNotArm",
     {{false, "QorWallAdd", true},
      {true, "LINE", true},
      {false, "LINE", true},
      {true, "ZOOM", false}}},
};

class QorPanelsPendingToolSteps : public QorPanelsDocReactorTest,
                                  public ::testing::WithParamInterface<ToolCase> {};

TEST_P(QorPanelsPendingToolSteps, AToolLastsForTheCommandItStarted)
{
  CountedTool tool;
  ASSERT_EQ(reactor().setPendingTool(mDocument, &tool), 0);
  int step = 0;
  for (const ToolStep& s : GetParam().steps) {
    SCOPED_TRACE(++step);
    s.start ? start(s.command) : end(s.command);
    EXPECT_EQ(pending() != nullptr, s.kept);
  }
  // Two references while the reactor still holds the tool, the test's own alone once it was
  // dropped.
  EXPECT_EQ(tool.references, pending() ? 2u : 1u);
  // The tool is a local, so the reactor must let go of it before this function returns; otherwise
  // it would keep a pointer to a dead object.
  reactor().setPendingTool(mDocument, nullptr);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPanelsPendingToolSteps, ::testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Records what the tool list does to a tool.
class ListedTool : public QorPanelsActiveTool {
public:
  explicit ListedTool(std::vector<std::string>& log, const char* name) : mLog(log), mName(name) {}
  // The log is shared by all tools of a test, so it records the order between tools as well as the
  // calls.
  void activate(bool active) override { mLog.push_back(mName + (active ? " on" : " off")); }
  void release() override { mLog.push_back(mName + " released"); }

private:
  std::vector<std::string>& mLog;
  std::string mName;
};

TEST_F(QorPanelsDocReactorTest, ActiveToolsAreListedOnceAndDeactivatedAtQuit)
{
  std::vector<std::string> log;
  ListedTool walls(log, "walls"), doors(log, "doors");
  EXPECT_EQ(reactor().setToolActive(nullptr, true), E_INVALIDARG);
  EXPECT_EQ(reactor().getToolAt(0), nullptr) << "an empty list";
  EXPECT_EQ(reactor().setToolActive(&walls, true), S_OK);
  // Activating a listed tool again succeeds without a second entry, which is why the count below
  // is 2 and not 3.
  EXPECT_EQ(reactor().setToolActive(&walls, true), S_OK);
  EXPECT_EQ(reactor().setToolActive(&doors, true), S_OK);
  EXPECT_EQ(reactor().getToolCount(), 2);
  EXPECT_EQ(reactor().getToolAt(1), &doors);
  EXPECT_EQ(reactor().getToolAt(2), nullptr);
  EXPECT_EQ(reactor().getToolAt(-1), nullptr);
  EXPECT_EQ(reactor().setToolActive(&walls, false), S_OK);
  EXPECT_EQ(reactor().getToolAt(0), &doors);
  // Walls was taken off the list and now joins at the end, so doors comes first when the host
  // quits.
  EXPECT_EQ(reactor().setToolActive(&walls, true), S_OK);
  // The host's pre-quit message: every active tool is switched off and let
  // go, first listed first, then the document reactor goes.
  linker()->preQuit();
  // Exactly four entries: switching tools on and off through setToolActive called neither activate
  // nor release on them, only the quit did.
  EXPECT_EQ(log, (std::vector<std::string>{"doors off", "doors released", "walls off",
                                           "walls released"}));
  EXPECT_EQ(services().docReactor(), nullptr);
}

TEST_F(QorPanelsDocReactorTest, ADeferredDeleteWaitsUntilTheDragHasEnded)
{
  bool deleted = false;
  // The reactor takes ownership even when it refuses: without a document it deletes the object at
  // once, so the caller must not delete it again.
  EXPECT_EQ(reactor().addDeferredDelete(nullptr, new WatchedObject(deleted)), E_POINTER);
  EXPECT_TRUE(deleted) << "refused, it is not kept either";
  deleted = false;
  EXPECT_EQ(reactor().addDeferredDelete(mDocument, nullptr), E_POINTER);
  // The callback runs in the middle of the drag. A command end and a start arriving there must not
  // delete the object, since the drag may still be using it.
  KyEdTestDuringDragJig jig([&] {
    EXPECT_EQ(reactor().addDeferredDelete(mDocument, new WatchedObject(deleted)), S_OK);
    end("QorWallAdd");
    start("ZOOM");
    EXPECT_FALSE(deleted) << "the host still drags";
  });
  KyEdTestLines input({"4,4"});
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  // The end of the drag alone deletes nothing; the object stays queued until the next command
  // notification, here the end of ZOOM.
  EXPECT_FALSE(deleted);
  EXPECT_EQ(reactor().deferredDeleteCount(mDocument), 1u);
  end("ZOOM");
  EXPECT_TRUE(deleted);
  EXPECT_EQ(reactor().deferredDeleteCount(mDocument), 0u);
}

} // namespace
