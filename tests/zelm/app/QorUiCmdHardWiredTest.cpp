// QorUiCmdHardWiredTest.cpp - "-QorStyleInfo": the style lists, the hidden
// wall, door and window definition keywords and the styles they file.
#include <array>
#include <deque>
#include <utility>

#include "KyEdCommandStack.h"
#include "KyWinUser.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorOverride.h"
#include "QorPromptTestInput.h"
#include "QorStdSizes.h"
#include "QorUiCmdHardWired.h"
#include "QorZelmModuleTest.h"

namespace {

// Runs the command on a new drawing and looks up the wall styles it files. Tests that need the
// prompts themselves build their own QorPromptTestInput, as run() returns only the printed text.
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
  // Gives a null id when the dictionary cannot be used, which the tests of refused definitions
  // read as "no such style".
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
  // In order: keyword, style name, description, category, no further category, component name,
  // priority 2, edge offset -30, width 0.1, boundary colour 1, hatch colour 2, pattern, scale 1,
  // no further component. The command then asks for a keyword again, so a caller that wants to go
  // on adds more answers and an Esc.
  return {"WD",  name,  "Two leaves", "Plan", "No",     "Outer", "2",
          "-30", "0.1", "1",          "2",    "ansi31", "1",     "No"};
}

TEST_F(QorUiCmdHardWiredTest, EachListingKeywordListsItsKindSortedWithoutRegardToCase)
{
  // Filed out of order and in mixed case on purpose: by character code "Standard" would come
  // before "beta", but the expected list has it after "gamma".
  for (const char* name : {"beta", "Alpha", "gamma"}) {
    QorDictDoorStyle doors(mDrawing);
    ASSERT_TRUE(doors.isValid());
    ASSERT_EQ(doors.setAt(name, doors.createRecord()), Kymo::eOk);
  }
  const std::string said = run({"WAll", "Door", "WIndow", "\x1b"});
  // The three lists are matched as one run of text: "Standard" for walls, four names for doors,
  // "Standard" for windows. Anything printed between them would break the match.
  EXPECT_NE(said.find("\n Standard\n Alpha\n beta\n gamma\n Standard\n Standard"),
            std::string::npos)
      << said;
}

TEST_F(QorUiCmdHardWiredTest, ThePromptOffersOnlyTheListingKeywords)
{
  // Esc answers the first prompt and ends the command, so exactly one prompt is recorded and its
  // text can be examined.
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
  // If Enter ended the command, "WAll" would never be read and the list looked for below would be
  // missing.
  const std::string said = run({"", "WAll", "\x1b"});
  EXPECT_NE(said.find("\n Standard"), std::string::npos) << said;
}

TEST_F(QorUiCmdHardWiredTest, TheHiddenWallKeywordFilesTheTypedStyle)
{
  auto answers = oneComponentWall("Brick");
  // Read at the keyword prompt that returns after the definition; the Esc then leaves the command.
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
  // The style is open for reading only, so the component is fetched through a const view of it.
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

/// The display properties of the first override of a style.
KyDbObjectId firstOverrideProps(KyDbObjectId styleId)
{
  QorDbWallStyle* style = nullptr;
  // A style that cannot be opened yields a null id, so the caller fails on its own check of the
  // opened properties.
  if (qorOpenWallStyle(style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return {};
  // The count must be exactly 1. For a style typed with both "Model" and "Plan" this also checks
  // that a single override was filed, since two would give a null id.
  const auto* override =
      style->overrideCount() == 1 ? QorOverrideDispProps::cast(style->getOverride(0)) : nullptr;
  const KyDbObjectId props = override ? override->dispPropsId() : KyDbObjectId();
  style->close();
  return props;
}

// After width 0.2 the display answers come in the order the categories were typed: 3, 4, brick, 2
// for "Model", then 5, 6, ansi32, 3 for "Plan". The "No" declines another component.
TEST_F(QorUiCmdHardWiredTest, EachCategoryTakesTheValuesTypedForItWhateverTheTypingOrder)
{
  // "Model" is typed first; the plan representation must take the "Plan" values.
  const std::string said =
      run({"WD", "Layered", "",      "Model", "Yes", "Plan", "No",     "Core", "1",  "0",   "0.2",
           "3",  "4",       "brick", "2",     "5",   "6",    "ansi32", "3",    "No", "\x1b"});
  // Scales are printed with six decimals, so the typed 2 appears as 2.000000. Each category's
  // block is sought separately, so their relative order is not checked.
  EXPECT_NE(said.find("\n  Display properties for Model:\n    Boundary Color   3\n"
                      "    Hatch Color      4\n    Hatch Pattern    brick\n"
                      "    Hatch Scale      2.000000"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("\n  Display properties for Plan:\n    Boundary Color   5\n"
                      "    Hatch Color      6\n    Hatch Pattern    ansi32\n"
                      "    Hatch Scale      3.000000"),
            std::string::npos)
      << said;
  KyDbOpenGuard<QorDbDispPropsWallPlan> props(firstOverrideProps(wallStyle("Layered")),
                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(props) << said;
  // Taking the first values typed instead of those for the matching category would give 3 here and
  // 4 for the hatch.
  EXPECT_EQ(props->entityAt(0)->colorIndex(), 5);
  EXPECT_EQ(props->hatchAt(0)->colorIndex(), 6);
  EXPECT_EQ(props->hatchAt(0)->patternName(), "ansi32");
  EXPECT_DOUBLE_EQ(props->hatchAt(0)->scale(), 3.0);
}

// One way to break off the display values of "Model". The test puts modelAnswers right after the
// component's width, so with {"7", "8", Esc} the boundary and hatch colours are answered and the
// Esc falls on the pattern.
struct CancelledDisplayCase {
  const char* name;
  std::deque<std::string> modelAnswers; // ending with the Esc
};
const CancelledDisplayCase kCancelledDisplayCases[] = {
    {"AtBoundaryColor", {"\x1b"}},
    {"AtHatchColor", {"7", "\x1b"}},
    {"AtHatchPattern", {"7", "8", "\x1b"}},
    {"AtHatchScale", {"7", "8", "brick", "\x1b"}},
};
// Found by googletest through the namespace of the type; without it a parameter would be shown as
// raw bytes.
void PrintTo(const CancelledDisplayCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorStyleInfoCancelledDisplayTest
    : public QorUiCmdHardWiredTest,
      public ::testing::WithParamInterface<CancelledDisplayCase> {};

TEST_P(QorStyleInfoCancelledDisplayTest, LeavesTheLaterCategoriesUntouched)
{
  // Esc inside the values of "Model": "Plan" is not asked, the component is
  // still filed and the plan override keeps the values of new properties.
  std::deque<std::string> answers{"WD", "Halfway", "",  "Model", "Yes", "Plan",
                                  "No", "Core",    "1", "0",     "0.2"};
  answers.insert(answers.end(), GetParam().modelAnswers.begin(), GetParam().modelAnswers.end());
  // Esc at a display prompt gives up only the display values. The command still asks about another
  // component, which takes the "No", and then for a keyword, which takes the Esc.
  answers.insert(answers.end(), {"No", "\x1b"});
  const std::string said = run(answers);
  EXPECT_EQ(said.find("Input component display properties for Plan"), std::string::npos) << said;
  // The values answered before the Esc are not reported either, for example 7, 8 and brick when it
  // falls on the scale.
  EXPECT_EQ(said.find("Display properties for"), std::string::npos) << said;
  KyDbOpenGuard<QorDbDispPropsWallPlan> props(firstOverrideProps(wallStyle("Halfway")),
                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(props) << said;
  // Serves as the yardstick for untouched values, so the test needs no fixed defaults. It is sized
  // to the one component typed, which has index 0.
  QorDbDispPropsWallPlan fresh;
  fresh.setComponentCount(1);
  EXPECT_EQ(props->entityAt(0)->colorIndex(), fresh.entityAt(0)->colorIndex());
  EXPECT_EQ(props->hatchAt(0)->colorIndex(), fresh.hatchAt(0)->colorIndex());
  EXPECT_EQ(props->hatchAt(0)->patternName(), fresh.hatchAt(0)->patternName());
}

INSTANTIATE_TEST_SUITE_P(Prompts, QorStyleInfoCancelledDisplayTest,
                         ::testing::ValuesIn(kCancelledDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// "Outer" with typed display values, then "Inner" taking every default at
/// its display prompts.
std::deque<std::string> twoComponentWall()
{
  // "Outer" has priority 2, offset 0, width 0.1, then 3, 4, brick and scale 2. "Yes" leads to
  // "Inner" with 5, 0.1 and 0.2, whose four display prompts get Enter. The closing Esc is
  // included, so the list goes to run() as it is.
  return {"WD", "Cavity", "",      "Plan", "No",  "Outer", "2", "0", "0.1", "3", "4",  "brick",
          "2",  "Yes",    "Inner", "5",    "0.1", "0.2",   "",  "",  "",    "",  "No", "\x1b"};
}

TEST_F(QorUiCmdHardWiredTest, EachComponentGetsItsOwnDisplayValues)
{
  const std::string said = run(twoComponentWall());
  KyDbOpenGuard<QorDbDispPropsWallPlan> props(firstOverrideProps(wallStyle("Cavity")),
                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(props) << said;
  // Sized to two components, because the scale of the second one, at index 1, is compared with it.
  QorDbDispPropsWallPlan fresh;
  fresh.setComponentCount(2);
  EXPECT_EQ(props->entityAt(0)->colorIndex(), 3);
  EXPECT_EQ(props->hatchAt(0)->colorIndex(), 4);
  EXPECT_EQ(props->hatchAt(0)->patternName(), "brick");
  // Enter takes the default of the prompt, which is written to the properties: colours 0 and 0 and
  // pattern ansi31. This differs from Esc, which leaves the properties as they were created.
  EXPECT_EQ(props->entityAt(1)->colorIndex(), 0);
  EXPECT_EQ(props->hatchAt(1)->colorIndex(), 0);
  EXPECT_EQ(props->hatchAt(1)->patternName(), "ansi31");
  // A scale of 0 is refused by the hatch, which keeps the one it had.
  EXPECT_DOUBLE_EQ(props->hatchAt(1)->scale(), fresh.hatchAt(1)->scale());
  // Applies to the typed pattern and to the default one alike: both end up predefined and visible.
  for (int j : {0, 1}) {
    EXPECT_EQ(props->hatchAt(j)->patternType(), QorDispCompHatch::kPredefined) << j;
    EXPECT_TRUE(props->hatchAt(j)->isVisible()) << j;
  }
}

TEST_F(QorUiCmdHardWiredTest, EveryComponentTypedIsFiledInEntryOrder)
{
  const std::string said = run(twoComponentWall());
  QorDbWallStyle* style = nullptr;
  ASSERT_EQ(qorOpenWallStyle(style, wallStyle("Cavity"), KyDbOpenMode::eForRead), Kymo::eOk)
      << said;
  // "Outer" was typed first and must stay at index 0, because the display properties are matched
  // to components by the same index.
  ASSERT_EQ(style->componentCount(), 2);
  EXPECT_EQ(std::as_const(*style).componentAt(0)->name(), "Outer");
  EXPECT_EQ(std::as_const(*style).componentAt(1)->name(), "Inner");
  EXPECT_EQ(std::as_const(*style).componentAt(1)->priority(), 5);
  EXPECT_DOUBLE_EQ(std::as_const(*style).componentAt(1)->edgeOffset().baseValue(), 0.1);
  EXPECT_DOUBLE_EQ(std::as_const(*style).componentAt(1)->width().baseValue(), 0.2);
  style->close();
}

TEST_F(QorUiCmdHardWiredTest, EnterAtEveryComponentPromptTakesTheDefaults)
{
  // The four empty answers after "No" are the component's name, priority, offset and width. The
  // first Esc skips its display values, "No" declines another component and the last Esc leaves
  // the keyword prompt.
  run({"WD", "Plain", "", "Plan", "No", "", "", "", "", "\x1b", "No", "\x1b"});
  QorDbWallStyle* style = nullptr;
  ASSERT_EQ(qorOpenWallStyle(style, wallStyle("Plain"), KyDbOpenMode::eForRead), Kymo::eOk);
  ASSERT_EQ(style->componentCount(), 1);
  EXPECT_EQ(std::as_const(*style).componentAt(0)->name(), "Unnamed");
  EXPECT_EQ(std::as_const(*style).componentAt(0)->priority(), 1);
  EXPECT_DOUBLE_EQ(std::as_const(*style).componentAt(0)->edgeOffset().baseValue(), 0);
  // The width has a default other than zero, so pressing Enter throughout still gives a wall with
  // thickness.
  EXPECT_DOUBLE_EQ(std::as_const(*style).componentAt(0)->width().baseValue(), 0.115);
  style->close();
}

// A definition that must not be filed. When said is empty the search for it succeeds on any
// output, so such a case rests on the test's other checks.
struct RefusedCase {
  const char* name;
  std::deque<std::string> answers;
  const char* said;
};
// The position of the Esc decides the outcome. In the last two cases the first Esc only skips the
// display values of a finished component; the second, at the next component's name or at the
// question about another component, drops the whole style. An invalid name needs no Esc, as it
// ends the command by itself.
const RefusedCase kRefusedCases[] = {
    {"InvalidName", {"WD", "a*b"}, "Name not valid."},
    {"CancelledName", {"WD", "\x1b"}, ""},
    {"CancelledSetName", {"WD", "Brick", "", "\x1b"}, ""},
    {"CancelledDescription", {"WD", "Brick", "\x1b"}, ""},
    {"CancelledNextSetName", {"WD", "Brick", "", "Plan", "\x1b"}, ""},
    {"CancelledWidth", {"WD", "Brick", "", "Plan", "No", "", "", "", "\x1b"}, ""},
    {"CancelledSecondComponentName",
     {"WD", "Brick", "", "Plan", "No", "", "", "", "", "\x1b", "Yes", "\x1b"},
     ""},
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
  // A broken-off wall definition ends without the closing thanks, unlike a door or window
  // definition, which prints them even when ignored.
  EXPECT_EQ(said.find("Thanks for calling"), std::string::npos) << said;
  // The wall list would contain this line, so its absence shows that the "WAll" added above was
  // not acted on.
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
  // The typed description acts as a marker: finding it here would mean that the existing style had
  // been overwritten.
  EXPECT_NE(style->description(), "Two leaves");
  style->close();
}

/// The answers of "DD" for a door of one standard size (the Yes of
/// "Ajust to wall?" by Enter), before the last "More standard sizes?".
std::deque<std::string> oneSizeDoor(const char* name)
{
  // By index: 0 keyword, 1 name, 2 description, 3 and 4 frame, 5 adjust, 6 and 7 stop, 8 panel, 9
  // shape, 10 type, 11 to 14 width, height, rise and leaf. Several tests replace, insert or cut
  // answers by these positions, so a change here must be carried into their indexes and into
  // escAt.
  return {"DD", name, "Panel door", "60",  "100",  "",  "20", "40",
          "45", "0",  "1",          "900", "2100", "0", "0"};
}

/// The style of that name in the dictionary of doors or windows.
template <class Dictionary> KyDbObjectId openingStyle(KyDbDatabase* drawing, const char* name)
{
  // The dictionary class is the template argument, so the same lookup serves doors and windows; a
  // dictionary that cannot be used gives a null id.
  Dictionary styles(drawing);
  KyDbObjectId id;
  if (styles.isValid())
    styles.getAt(name, id);
  return id;
}

/// The widths and heights of a style's standard sizes, in their order.
std::vector<std::pair<double, double>> standardSizesOf(KyDbObjectId styleId)
{
  std::vector<std::pair<double, double>> sizes;
  KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForRead);
  KyDbObjectId sizesId;
  // An empty result stands for a style that cannot be opened or has no sizes to give, so a
  // caller's comparison fails with a readable difference.
  if (!style || style->standardSizesId(sizesId) != Kymo::eOk)
    return sizes;
  KyDbOpenGuard<QorStdSizeCollection> collection(sizesId, KyDbOpenMode::eForRead);
  // The guard is tested before count() in the condition, so a collection that did not open gives
  // no sizes and is never dereferenced.
  for (int i = 0; collection && i < collection->count(); ++i)
    sizes.emplace_back(collection->at(i)->width(), collection->at(i)->height());
  return sizes;
}

TEST_F(QorUiCmdHardWiredTest, TheHiddenDoorKeywordFilesTheTypedStyleAndItsSize)
{
  auto answers = oneSizeDoor("Oak");
  // "No" ends the standard sizes, "Door" lists the styles to show the new one, and Esc leaves the
  // command.
  for (const char* more : {"No", "Door", "\x1b"})
    answers.push_back(more);
  const std::string said = run(answers);
  // Trailing blanks belong to the match: the shape name is padded to 14 characters and the door
  // type to 16. The piece with the sizes runs on into the request line, so it also checks that the
  // sizes close the summary.
  for (const char* line :
       {"\nStyle name                  Oak", "\nDescription                 Panel door",
        "\n  Frame (width/depth)       (60.000000 100.000000)", "\n  Auto ajust to the wall    YES",
        "\n  Stop (width/depth)        (20.000000 40.000000)",
        "\n  Panel thickness           45.000000", "\n  Shape                     Rect          \n",
        "\n  Type                      Single          \n",
        "\n  Standard sizes            (900.000000 2100.000000 0.000000 0.000000)"
        "\n\n** Your request will be pass to the drawing database.",
        "\n Oak\n Standard"})
    EXPECT_NE(said.find(line), std::string::npos) << line << " in " << said;
  const KyDbObjectId id = openingStyle<QorDictDoorStyle>(mDrawing, "Oak");
  KyDbOpenGuard<QorDbDoorStyle> style(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->description(), "Panel door");
  EXPECT_DOUBLE_EQ(style->frameWidth(), 60);
  EXPECT_DOUBLE_EQ(style->frameDepth(), 100);
  // Comes from the Enter at index 5, which takes Yes, the default.
  EXPECT_TRUE(style->autoFrameDepth());
  EXPECT_DOUBLE_EQ(style->stopWidth(), 20);
  EXPECT_DOUBLE_EQ(style->stopDepth(), 40);
  EXPECT_DOUBLE_EQ(style->doorThickness(), 45);
  EXPECT_EQ(style->shapeCode(), 0);
  EXPECT_EQ(style->type(), 1);
  // Closed here because standardSizesOf opens the same style again by its id.
  style.close();
  EXPECT_EQ(standardSizesOf(id), (std::vector<std::pair<double, double>>{{900, 2100}}));
}

TEST_F(QorUiCmdHardWiredTest, AWindowIsNotAskedToAdjustAndEnterAtMoreSizesAsksForAnother)
{
  // A window has no adjust answer, so sash 10 and 30 follow frame 50 and 70 directly, then glass
  // 6, shape 1 and type 5. The Enter after the first size 600 by 900 means Yes and leads to 1200
  // by 1500; "No" ends the sizes.
  QorPromptTestInput input({"FD",  "Pane", "",  "50", "70",   "10",   "30", "6", "1",  "5",   "600",
                            "900", "0",    "0", "",   "1200", "1500", "0",  "0", "No", "\x1b"});
  const KyEdCommand* found = command("-QorStyleInfo");
  ASSERT_NE(found, nullptr);
  kyedRegCmds()->run(*found);
  const std::string said = mOutput.take();
  for (const std::string& prompt : input.asked)
    EXPECT_EQ(prompt.find("Ajust"), std::string::npos) << prompt;
  EXPECT_NE(said.find("\n  Auto ajust to the wall    NO"), std::string::npos) << said;
  EXPECT_NE(said.find("\n  Sash (width/depth)        (10.000000 30.000000)"), std::string::npos)
      << said;
  EXPECT_NE(said.find("\n  Glass thickness           6.000000"), std::string::npos) << said;
  EXPECT_NE(said.find("\n  Type                      Casement      \n"), std::string::npos) << said;
  const KyDbObjectId id = openingStyle<QorDictWindowStyle>(mDrawing, "Pane");
  KyDbOpenGuard<QorDbWindowStyle> style(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  // With no question asked, a window keeps its typed frame depth, where a door would by default
  // adjust.
  EXPECT_FALSE(style->autoFrameDepth());
  EXPECT_DOUBLE_EQ(style->sashWidth(), 10);
  EXPECT_DOUBLE_EQ(style->sashDepth(), 30);
  EXPECT_DOUBLE_EQ(style->glassThickness(), 6);
  EXPECT_EQ(style->type(), 5);
  style.close();
  EXPECT_EQ(standardSizesOf(id),
            (std::vector<std::pair<double, double>>{{600, 900}, {1200, 1500}}));
}

TEST_F(QorUiCmdHardWiredTest, AQuestionMarkListsEveryNumberedNameAndAsksAgain)
{
  auto answers = oneSizeDoor("Oak");
  // Each insertion moves the later answers up by one. With "?" at 9 and the repeated shape at 10,
  // the type moves from 10 to 11; once that is "?", its repeat goes in at 12 and the width 900
  // follows at 13.
  answers[9] = "?";                          // shape
  answers.insert(answers.begin() + 10, "0"); // shape, asked again
  answers[11] = "?";                         // door type
  answers.insert(answers.begin() + 12, "0"); // the custom type, below the shown range
  answers.push_back("No");
  const std::string said = run(answers);
  EXPECT_NE(said.find("\n 0. Rect          \n 1. Round         "), std::string::npos) << said;
  const std::size_t shapes = said.find("\n 0. Rect"), types = said.find("\n 0. Custom");
  ASSERT_LT(shapes, types) << said;
  // Only the shape list is cut out, because the door types run to 17 and would supply a line
  // numbered 15 if the whole output were searched.
  const std::string shapeList = said.substr(shapes, types - shapes);
  EXPECT_NE(shapeList.find("\n14. Circle        "), std::string::npos) << said;
  EXPECT_EQ(shapeList.find("\n15. "), std::string::npos) << said;
  EXPECT_NE(said.find("\n 0. Custom          \n 1. Single          "), std::string::npos) << said;
  EXPECT_NE(said.find("\n17. PassThrough     "), std::string::npos) << said;
  // Neither list reaches 18, so here the whole output can be searched.
  EXPECT_EQ(said.find("\n18. "), std::string::npos) << said;
  EXPECT_NE(said.find("\n  Type                      Custom          \n"), std::string::npos)
      << said;
}

TEST_F(QorUiCmdHardWiredTest, AnArchedWindowKeepsItsShapeAndEveryDimensionOfItsSizes)
{
  // Shape 5 and type 1 precede the two sizes, each given as width, height, rise and leaf: 900,
  // 1500, 300, 1 and then 1200, 1800, 450, 2.
  run({"FD",   "Arch", "",  "50", "70",   "10",   "30",  "6", "5",  "1",   "900",
       "1500", "300",  "1", "",   "1200", "1800", "450", "2", "No", "\x1b"});
  const KyDbObjectId id = openingStyle<QorDictWindowStyle>(mDrawing, "Arch");
  KyDbOpenGuard<QorDbWindowStyle> style(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->shapeCode(), 5);
  KyDbObjectId sizesId;
  ASSERT_EQ(style->standardSizesId(sizesId), Kymo::eOk);
  style.close();
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(sizes);
  ASSERT_EQ(sizes->count(), 2);
  // The columns are width, height, rise and leaf, in the order they are typed and compared.
  const double typed[2][4] = {{900, 1500, 300, 1}, {1200, 1800, 450, 2}};
  for (int i = 0; i < 2; ++i) {
    const QorStdSizeRecord* size = sizes->at(i);
    // The four values are compared as one array, so a failure shows the whole size; exact equality
    // holds because the typed numbers are whole.
    EXPECT_EQ((std::array{size->width(), size->height(), size->rise(), size->leaf()}),
              (std::array{typed[i][0], typed[i][1], typed[i][2], typed[i][3]}))
        << "size " << i;
  }
}

// A door or window definition broken off at one prompt. escAt counts in the door's answers even
// for a window, whose missing adjust answer is taken out afterwards.
struct UnfinishedOpeningCase {
  const char* name;
  const char* keyword;
  const char* styleName;
  std::size_t escAt; // where Esc is typed among the answers of oneSizeDoor
  const char* said;
};
// For "WindowSashWidth", escAt 6 keeps answers 0 to 5; removing the adjust answer at 5 leaves
// five, so the Esc falls on the sash width. For "DoorPanel", 8 keeps everything up to the stop
// depth and the Esc falls on the panel thickness.
const UnfinishedOpeningCase kUnfinishedOpeningCases[] = {
    {"DoorInvalidName", "DD", "a*b", 2, "Name not valid."},
    {"DoorName", "DD", "Oak", 1, ""},
    {"DoorFrameWidth", "DD", "Oak", 3, ""},
    {"DoorAdjust", "DD", "Oak", 5, ""},
    {"DoorPanel", "DD", "Oak", 8, ""},
    {"DoorShape", "DD", "Oak", 9, ""},
    {"DoorType", "DD", "Oak", 10, ""},
    {"DoorLeaf", "DD", "Oak", 14, ""},
    {"WindowSashWidth", "FD", "Oak", 6, ""},
    {"WindowType", "FD", "Oak", 10, ""},
    {"WindowRise", "FD", "Oak", 13, ""},
};

class QorStyleInfoUnfinishedOpeningTest
    : public QorUiCmdHardWiredTest,
      public ::testing::WithParamInterface<UnfinishedOpeningCase> {};

TEST_P(QorStyleInfoUnfinishedOpeningTest, IsIgnoredFilesNothingAndEndsTheCommand)
{
  // Clears tones counted earlier, so that the zero expected below concerns this run alone.
  kyWinTakeBeeps();
  const UnfinishedOpeningCase& c = GetParam();
  std::deque<std::string> answers = oneSizeDoor(c.styleName);
  answers[0] = c.keyword;
  // Keeps the answers before escAt and drops the rest; the Esc is added after the window's list
  // has been shortened.
  answers.resize(c.escAt);
  // The size is tested because a list cut at 5 or earlier has no adjust answer, and erasing there
  // would go past its end.
  if (std::string(c.keyword) == "FD" && answers.size() > 5)
    answers.erase(answers.begin() + 5); // no "Ajust to wall?"
  // A case that expects a message is ended by its invalid name, so it gets no Esc.
  if (std::string(c.said).empty())
    answers.push_back("\x1b");
  // Counted after the Esc but before "WAll", so equality with the number of prompts means that the
  // last typed answer was reached and nothing was asked after it.
  const std::size_t typed = answers.size();
  answers.push_back("WAll"); // never asked: the command ended
  QorPromptTestInput input(std::move(answers));
  kyedRegCmds()->run(*command("-QorStyleInfo"));
  const std::string said = mOutput.take();
  EXPECT_EQ(input.asked.size(), typed) << "nothing is asked after " << input.asked.back();
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  EXPECT_NE(
      said.find("\n\n** Your request will be ignored.\n** Thanks for calling this command.\n"),
      std::string::npos)
      << said;
  // The summary must not appear for an ignored definition, and the wall list must not either, as
  // "WAll" was never read.
  EXPECT_EQ(said.find("Style name"), std::string::npos) << said;
  EXPECT_EQ(said.find("\n Standard"), std::string::npos) << said;
  EXPECT_EQ(kyWinTakeBeeps(), 0) << said;
  // Both dictionaries are checked whichever keyword was used, so a style filed under the wrong
  // kind would show up too.
  EXPECT_TRUE(openingStyle<QorDictDoorStyle>(mDrawing, c.styleName).isNull());
  EXPECT_TRUE(openingStyle<QorDictWindowStyle>(mDrawing, c.styleName).isNull());
}

INSTANTIATE_TEST_SUITE_P(Answers, QorStyleInfoUnfinishedOpeningTest,
                         ::testing::ValuesIn(kUnfinishedOpeningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCmdHardWiredTest, ADoorAnsweredNoAtAdjustIsNotAdjustedToTheWall)
{
  auto answers = oneSizeDoor("Flush");
  // Index 5 is the adjust answer, where the Enter of oneSizeDoor would mean Yes.
  answers[5] = "No";
  answers.push_back("No");
  const std::string said = run(answers);
  EXPECT_NE(said.find("\n  Auto ajust to the wall    NO"), std::string::npos) << said;
  KyDbOpenGuard<QorDbDoorStyle> style(openingStyle<QorDictDoorStyle>(mDrawing, "Flush"),
                                      KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_FALSE(style->autoFrameDepth());
}

// A type number just above the table. typeAnswer is a position in the list already shortened for a
// window, hence 9 there against 10 for a door.
struct OutOfRangeTypeCase {
  const char* name;
  const char* keyword;
  const char* tooHigh;
  int typeAnswer; // index of the type answer
};
class QorStyleInfoTypeRangeTest : public QorUiCmdHardWiredTest,
                                  public ::testing::WithParamInterface<OutOfRangeTypeCase> {};

TEST_P(QorStyleInfoTypeRangeTest, ATypeAboveTheTableIsRefusedAndAskedAgain)
{
  const OutOfRangeTypeCase& c = GetParam();
  std::deque<std::string> answers = oneSizeDoor("Odd");
  answers[0] = c.keyword;
  if (std::string(c.keyword) == "FD")
    answers.erase(answers.begin() + 5); // no "Ajust to wall?"
  // Goes in front of the valid answer, so the type prompts receive "18" and then "1" for a door.
  // The removal above must come first, because typeAnswer counts on it.
  answers.insert(answers.begin() + c.typeAnswer, c.tooHigh);
  answers.push_back("No");
  QorPromptTestInput input(std::move(answers));
  kyedRegCmds()->run(*command("-QorStyleInfo"));
  const std::string said = mOutput.take();
  // Counts the prompts by their shared wording, which covers doors and windows; one is for the
  // refused number and one for the repeat.
  const auto typePrompts = std::ranges::count_if(input.asked, [](const std::string& prompt) {
    return prompt.find(" type (1-") != std::string::npos;
  });
  EXPECT_EQ(typePrompts, 2) << said;
  EXPECT_NE(said.find("** Your request will be pass"), std::string::npos) << said;
}

// The door types end at 17, as their "?" list shows, so 18 is the first number refused.
constexpr OutOfRangeTypeCase kTypeRangeCases[] = {
    {"DoorEighteen", "DD", "18", 10},
    {"WindowNine", "FD", "9", 9},
};
INSTANTIATE_TEST_SUITE_P(Kinds, QorStyleInfoTypeRangeTest, ::testing::ValuesIn(kTypeRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCmdHardWiredTest, ACancelledDoorQuestionIsIgnoredAndFilesNothing)
{
  kyWinTakeBeeps();
  auto answers = oneSizeDoor("Oak");
  answers.push_back("\x1b"); // at "More standard sizes?"
  answers.push_back("Door"); // never asked: the command ended
  const std::string said = run(answers);
  // Cancelling is not a failure to file, which would sound tones, as the test of a name already
  // there expects.
  EXPECT_EQ(kyWinTakeBeeps(), 0) << "nothing failed to be filed";
  EXPECT_EQ(said.find("crash"), std::string::npos) << said;
  EXPECT_NE(
      said.find("\n\n** Your request will be ignored.\n** Thanks for calling this command.\n"),
      std::string::npos)
      << said;
  // Every value of the size was typed, yet the summary is printed only once "More standard sizes?"
  // has been answered, so a cancel there leaves none.
  EXPECT_EQ(said.find("Style name"), std::string::npos) << said;
  EXPECT_TRUE(openingStyle<QorDictDoorStyle>(mDrawing, "Oak").isNull());
}

TEST_F(QorUiCmdHardWiredTest, ADoorOrWindowOfANameThereAlreadyIsReportedAndLeftAlone)
{
  kyWinTakeBeeps();
  auto door = oneSizeDoor("Standard");
  door.push_back("No");
  const std::string doorSaid = run(door);
  EXPECT_NE(doorSaid.find("\nDoor style \"Standard\" already there."), std::string::npos)
      << doorSaid;
  // A name clash is reported in place of the summary, not after it.
  EXPECT_EQ(doorSaid.find("Style name"), std::string::npos) << doorSaid;
  EXPECT_EQ(kyWinTakeBeeps(), 4) << "the door's failure sounds its four tones";

  // Runs in the same drawing after the door's failure. It types glass thickness 7, so that a
  // changed "Standard" window could be recognised below.
  const std::string windowSaid = run(
      {"FD", "Standard", "", "50", "70", "10", "30", "7", "1", "5", "600", "900", "0", "0", "No"});
  EXPECT_NE(windowSaid.find("\nWindow style \"Standard\" already there.\n**Prepare for crach "
                            "landing!"),
            std::string::npos)
      << windowSaid;
  KyDbOpenGuard<QorDbWindowStyle> style(openingStyle<QorDictWindowStyle>(mDrawing, "Standard"),
                                        KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  // The existing style must not have taken the 7 typed for the rejected one.
  EXPECT_NE(style->glassThickness(), 7);
}

} // namespace
