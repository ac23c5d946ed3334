// QorUiCmdDispConfigDefineTest.cpp - "-QorDisplayConfigSetCurrent": the
// configuration in force, the list, and a name made current for the drawing
// or for the current viewport.
#include <deque>

#include "KyDbViewport.h"
#include "KyEdCommandStack.h"
#include "KyEdSysVar.h"
#include "QorCoreServices.h"
#include "QorDbWall.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorUiCmdDispConfigDefine.h"
#include "QorZelmModuleTest.h"

namespace {

// Gives a test its own drawing, a way to run the command with scripted answers, and lookups of
// configurations by id. mAsked describes only the latest run(), so read it after that call.
class QorUiCmdDispConfigDefineTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
    // The regional configurations come with the first family command.
    commandStarts("-QorDisplayConfigSetCurrent");
    // Throws away what the start check printed, because the first test needs the command's own
    // text to begin at position 0.
    mOutput.take();
  }
  /// Runs the command with the answers; what it printed and each prompt asked.
  std::string run(std::deque<std::string> answers)
  {
    // Built before the command runs, so that the answers are ready at its first prompt, and kept
    // until the prompts have been counted.
    QorPromptTestInput input(std::move(answers));
    const KyEdCommand* found = command("-QorDisplayConfigSetCurrent");
    if (!found)
      return "no command";
    kyedRegCmds()->run(*found);
    std::string said = mOutput.take();
    mAsked = input.asked.size();
    return said;
  }
  QorDispRepMgr& manager() const
  {
    return *QorCoreServices::existingInstance()->dispRepMgr(mDrawing);
  }
  KyDbObjectId configuration(const char* name) const
  {
    QorDictDispRepConfig configs(mDrawing);
    KyDbObjectId id;
    if (configs.isValid())
      configs.getAt(name, id);
    return id;
  }
  KyDbDatabase* mDrawing = nullptr;
  std::size_t mAsked = 0;
};

TEST_F(QorUiCmdDispConfigDefineTest, ItTellsTheConfigurationInForceFirst)
{
  // The find must give exactly 0, so the line has to come before anything else the command prints.
  const std::string said = run({"Reflected"});
  EXPECT_EQ(said.find("\nDisplay configuration in force: Low Detail"), 0u) << said;
}

struct ListCase {
  const char* name;
  const char* answer;
};
// The name becomes the test's suffix, since googletest does not accept "?" or an empty string
// there.
const ListCase kListCases[] = {{"Question", "?"}, {"Empty", ""}};

class QorDispConfigListTest : public QorUiCmdDispConfigDefineTest,
                              public ::testing::WithParamInterface<ListCase> {};

TEST_P(QorDispConfigListTest, TheListingAnswerPrintsEveryNameInOrderAndEnds)
{
  const KyDbObjectId before = manager().drawingConfigurationId();
  const std::string said = run({GetParam().answer});
  // One unbroken string is sought, so a name out of order or an extra one between these five fails
  // the test.
  EXPECT_NE(said.find("\n  High Detail\n  Low Detail\n  Medium Detail\n  Reflected\n  Standard"),
            std::string::npos)
      << said;
  EXPECT_EQ(mAsked, 1u);
  EXPECT_EQ(manager().drawingConfigurationId(), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, QorDispConfigListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCmdDispConfigDefineTest, TheListIsInAlphabeticalOrderWhateverTheCase)
{
  QorDictDispRepConfig configs(mDrawing);
  ASSERT_TRUE(configs.isValid());
  // The lower-case name tells the two orders apart: by character code "draft" would follow
  // "Standard", while without regard to case it precedes "High Detail".
  ASSERT_EQ(configs.setAt("draft", configs.createRecord()), Kymo::eOk);
  const std::string said = run({"?"});
  EXPECT_NE(said.find("\n  draft\n  High Detail\n"), std::string::npos) << said;
}

TEST_F(QorUiCmdDispConfigDefineTest, TheBuildingIsRedrawnInTheConfigurationMadeCurrent)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(mDrawing);
  ASSERT_EQ(wall->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(4000, 0, 0), KyGeVector3d::kZAxis),
            Kymo::eOk);
  KyDbObjectId wallId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(wall), wallId, mDrawing), Kymo::eOk);
  // Empties the queue that adding the wall may have filled, so that finding the wall there
  // afterwards is the command's doing.
  mDrawing->takeRegenQueue();
  run({"Reflected"});
  EXPECT_TRUE(mDrawing->isQueuedForRegen(wallId));
}

TEST_F(QorUiCmdDispConfigDefineTest, AMisspeltNameIsToldAndAskedAgainThenSet)
{
  // The second answer is all in lower case, yet the id compared below is that of "Medium Detail",
  // so the name is matched without regard to case.
  const std::string said = run({"Medium Detial", "medium detail"});
  EXPECT_NE(said.find("The drawing has no display configuration of that name."), std::string::npos)
      << said;
  EXPECT_EQ(mAsked, 2u);
  EXPECT_EQ(manager().drawingConfigurationId(), configuration("Medium Detail"));
}

TEST_F(QorUiCmdDispConfigDefineTest, OnASheetOnlyItsViewportTakesTheConfiguration)
{
  mDrawing->setTilemode(false);
  KyDbObjectId sheet;
  ASSERT_EQ(qorAppendToPaperSpace(std::make_unique<KyDbViewport>(), sheet, mDrawing), Kymo::eOk);
  // The two assertions that follow make sure the new viewport is the current one; otherwise the
  // command would be tried on another target.
  const KyDbObjectId viewport = kyedGetCurViewportObjectId();
  ASSERT_EQ(viewport, sheet);
  ASSERT_TRUE(viewport.isValid());
  const KyDbObjectId drawingsOwn = manager().drawingConfigurationId();
  run({"Reflected"});
  KyDbObjectId recorded;
  ASSERT_EQ(manager().getObjectConfigurationId(viewport, recorded), Kymo::eOk);
  EXPECT_EQ(recorded, configuration("Reflected"));
  // The drawing's own configuration was read before the run and must be unchanged, which separates
  // a viewport setting from a drawing-wide one.
  EXPECT_EQ(manager().drawingConfigurationId(), drawingsOwn);
}

TEST_F(QorUiCmdDispConfigDefineTest, ACancelledPromptChangesNothing)
{
  const KyDbObjectId before = manager().drawingConfigurationId();
  run({"\x1b"});
  EXPECT_EQ(manager().drawingConfigurationId(), before);
}

TEST_F(QorUiCmdDispConfigDefineTest, ADrawingOfANewerReleaseIsRefusedWithoutAQuestion)
{
  const KyDbObjectId before = manager().drawingConfigurationId();
  markNewer();
  const std::string said = run({"Reflected"});
  EXPECT_NE(said.find("newer release"), std::string::npos) << said;
  EXPECT_EQ(said.find("Display configuration in force"), std::string::npos) << said;
  // No prompt at all was reached, so "Reflected" stays unread and the refusal comes before the
  // line on the configuration in force.
  EXPECT_EQ(mAsked, 0u);
  EXPECT_EQ(manager().drawingConfigurationId(), before);
}

} // namespace
