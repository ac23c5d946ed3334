// QorUiCmdHardWiredTest.cpp - "-QorStyleInfo": the style lists, the hidden
// wall definition keyword and the wall style it files.
#include <deque>
#include <utility>

#include "KyEdCommandStack.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorOverride.h"
#include "QorPromptTestInput.h"
#include "QorUiCmdHardWired.h"
#include "QorZelmModuleTest.h"

namespace {

class QorUiCmdHardWiredTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
    mOutput.take();
  }
  std::string run(std::deque<std::string> answers)
  {
    QorPromptTestInput input(std::move(answers));
    const KyEdCommand* found = command("-QorStyleInfo");
    if (!found)
      return "no command";
    kyedRegCmds()->run(*found);
    return mOutput.take();
  }
  KyDbObjectId wallStyle(const char* name) const
  {
    QorDictWallStyle styles(mDrawing);
    KyDbObjectId id;
    if (styles.isValid())
      styles.getAt(name, id);
    return id;
  }
  KyDbDatabase* mDrawing = nullptr;
};

/// The answers of "WD" for a style of one component on the "Plan" category.
std::deque<std::string> oneComponentWall(const char* name)
{
  return {"WD",  name,  "Two leaves", "Plan", "No",     "Outer", "2",
          "-30", "0.1", "1",          "2",    "ansi31", "1",     "No"};
}

TEST_F(QorUiCmdHardWiredTest, EachListingKeywordListsItsKindSortedWithoutRegardToCase)
{
  for (const char* name : {"beta", "Alpha", "gamma"}) {
    QorDictDoorStyle doors(mDrawing);
    ASSERT_TRUE(doors.isValid());
    ASSERT_EQ(doors.setAt(name, doors.createRecord()), Kymo::eOk);
  }
  const std::string said = run({"WAll", "Door", "WIndow", "\x1b"});
  EXPECT_NE(said.find("\n Standard\n Alpha\n beta\n gamma\n Standard\n Standard"),
            std::string::npos)
      << said;
}

TEST_F(QorUiCmdHardWiredTest, ThePromptOffersOnlyTheListingKeywords)
{
  QorPromptTestInput input({"\x1b"});
  const KyEdCommand* found = command("-QorStyleInfo");
  ASSERT_NE(found, nullptr);
  kyedRegCmds()->run(*found);
  ASSERT_EQ(input.asked.size(), 1u);
  const std::string& prompt = input.asked.front();
  for (const char* shown : {"WAll", "Door", "WIndow"})
    EXPECT_NE(prompt.find(shown), std::string::npos) << prompt;
  for (const char* hidden : {"WD", "DD", "FD"})
    EXPECT_EQ(prompt.find(hidden), std::string::npos) << prompt;
}

TEST_F(QorUiCmdHardWiredTest, AnEmptyAnswerIsAskedAgain)
{
  const std::string said = run({"", "WAll", "\x1b"});
  EXPECT_NE(said.find("\n Standard"), std::string::npos) << said;
}

TEST_F(QorUiCmdHardWiredTest, TheHiddenWallKeywordFilesTheTypedStyle)
{
  auto answers = oneComponentWall("Brick");
  answers.push_back("WAll");
  answers.push_back("\x1b");
  const std::string said = run(answers);
  EXPECT_NE(said.find("\nWall style            Brick\nDescription           Two leaves"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("** Thanks for calling this command."), std::string::npos) << said;
  // The command goes on after the definition: the list shows the new style.
  EXPECT_NE(said.find("\n Brick\n Standard"), std::string::npos) << said;
  QorDbWallStyle* style = nullptr;
  ASSERT_EQ(qorOpenWallStyle(style, wallStyle("Brick"), KyDbOpenMode::eForRead), Kymo::eOk);
  ASSERT_EQ(style->componentCount(), 1);
  const QorWallStyleComp& component = *std::as_const(*style).componentAt(0);
  EXPECT_EQ(component.name(), "Outer");
  EXPECT_EQ(component.priority(), 2);
  EXPECT_DOUBLE_EQ(component.edgeOffset().baseValue(), -30);
  EXPECT_DOUBLE_EQ(component.width().baseValue(), 0.1);
  EXPECT_EQ(style->description(), "Two leaves");
  // The wall's plan representation, of the category typed, takes the values typed for it.
  ASSERT_EQ(style->overrideCount(), 1);
  const auto* override = QorOverrideDispProps::cast(style->getOverride(0));
  style->close();
  ASSERT_NE(override, nullptr);
  KyDbOpenGuard<QorDbDispPropsWallPlan> props(override->dispPropsId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(props);
  EXPECT_EQ(props->entityAt(0)->colorIndex(), 1);
  EXPECT_EQ(props->hatchAt(0)->colorIndex(), 2);
  EXPECT_EQ(props->hatchAt(0)->patternName(), "ansi31");
  EXPECT_DOUBLE_EQ(props->hatchAt(0)->scale(), 1.0);
  EXPECT_TRUE(props->hatchAt(0)->isVisible());
  EXPECT_DOUBLE_EQ(props->cutPlaneHeight(), 1.0);
}

TEST_F(QorUiCmdHardWiredTest, EnterAtEveryComponentPromptTakesTheDefaults)
{
  run({"WD", "Plain", "", "Plan", "No", "", "", "", "", "\x1b", "No", "\x1b"});
  QorDbWallStyle* style = nullptr;
  ASSERT_EQ(qorOpenWallStyle(style, wallStyle("Plain"), KyDbOpenMode::eForRead), Kymo::eOk);
  ASSERT_EQ(style->componentCount(), 1);
  EXPECT_EQ(std::as_const(*style).componentAt(0)->name(), "Unnamed");
  EXPECT_EQ(std::as_const(*style).componentAt(0)->priority(), 1);
  EXPECT_DOUBLE_EQ(std::as_const(*style).componentAt(0)->edgeOffset().baseValue(), 0);
  EXPECT_DOUBLE_EQ(std::as_const(*style).componentAt(0)->width().baseValue(), 0.115);
  style->close();
}

struct RefusedCase {
  const char* name;
  std::deque<std::string> answers;
  const char* said;
};
const RefusedCase kRefusedCases[] = {
    {"InvalidName", {"WD", "a*b"}, "Name not valid."},
    {"CancelledName", {"WD", "\x1b"}, ""},
    {"CancelledSetName", {"WD", "Brick", "", "\x1b"}, ""},
    {"CancelledAnotherComponent",
     {"WD", "Brick", "", "Plan", "No", "", "", "", "", "\x1b", "\x1b"},
     ""},
};

class QorStyleInfoRefusedTest : public QorUiCmdHardWiredTest,
                                public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QorStyleInfoRefusedTest, AnUnfinishedDefinitionMakesNoStyleAndEndsTheCommand)
{
  const RefusedCase& c = GetParam();
  auto answers = c.answers;
  answers.push_back("WAll"); // never asked: the command ended
  const std::string said = run(answers);
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  EXPECT_EQ(said.find("Thanks for calling"), std::string::npos) << said;
  EXPECT_EQ(said.find("\n Standard"), std::string::npos) << said;
  EXPECT_TRUE(wallStyle("Brick").isNull());
}

INSTANTIATE_TEST_SUITE_P(Answers, QorStyleInfoRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCmdHardWiredTest, AStyleOfThatNameAlreadyThereIsLeftAlone)
{
  const std::string said = run(oneComponentWall("Standard"));
  EXPECT_NE(said.find("\nWall style \"Standard\" already there."), std::string::npos) << said;
  QorDbWallStyle* style = nullptr;
  ASSERT_EQ(qorOpenWallStyle(style, wallStyle("Standard"), KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_NE(style->description(), "Two leaves");
  style->close();
}

} // namespace
