// QorUiPromptTest.cpp - the lean prompt family answered from a script: each
// kind's statuses (keywords reported as 2 by `prompt`, a modeless
// interruption failing), defaults, ranges, and the object and selection kinds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyWinDriver.h"
#include "QorPromptDrawingTest.h"
#include "QorPromptTestInput.h"
#include "QorUiPrompt.h"

namespace {

using RawInput = QorPromptTestInput;

using QorUiPromptTest = QorPromptDrawingTest;

struct PromptKindCase {
  const char* name;
  std::function<std::unique_ptr<QorUiPrompt>()> make;
  std::vector<std::string> answers;
  int result;
  std::string value; // empty: not read
  std::string keyword;
  std::vector<std::string> asked;
};

std::string valueText(QorUiPrompt& prompt)
{
  if (auto* d = dynamic_cast<QorUiPromptNumber*>(&prompt))
    return std::to_string(d->value());
  if (auto* i = dynamic_cast<QorUiPromptInt*>(&prompt))
    return std::to_string(i->value());
  if (auto* a = dynamic_cast<QorUiPromptAngle*>(&prompt))
    return std::to_string(a->value());
  if (auto* p = dynamic_cast<QorUiPromptPoint*>(&prompt))
    return std::to_string(p->point().x) + "," + std::to_string(p->point().y);
  if (auto* c = dynamic_cast<QorUiPromptCorner*>(&prompt))
    return std::to_string(c->corner().x) + "," + std::to_string(c->corner().y);
  return {};
}

std::vector<PromptKindCase> promptKindCases()
{
  const auto dist = [] { return std::make_unique<QorUiPromptDist>("Width", kQorSizeKeywords, 0); };
  const auto distDef = [] {
    return std::make_unique<QorUiPromptDistDef>("Width", kQorSizeKeywords, 0, 3.0);
  };
  const auto ranged = [] {
    auto p = std::make_unique<QorUiPromptDist>("Width", kQorSizeKeywords, 4);
    p->setRange(1, 5);
    return p;
  };
  const auto intDef = [] {
    return std::make_unique<QorUiPromptIntDef>("Count", kQorSizeKeywords, 0, 4);
  };
  const auto positive = [] { return std::make_unique<QorUiPromptInt>("Count", nullptr, 3); };
  const auto realDef = [] {
    return std::make_unique<QorUiPromptDoubleDef>("Factor", kQorSizeKeywords, 0, 0.5);
  };
  const auto keyword = [] {
    return std::make_unique<QorUiPromptKeyWord>("Mode", "Anhaengen Frei _ Attach Free");
  };
  const auto keywordDef = [] {
    return std::make_unique<QorUiPromptKeyWordDef>("Mode", "Anhaengen Frei _ Attach Free", "F");
  };
  const auto keywordDefNone = [] {
    return std::make_unique<QorUiPromptKeyWordDef>("Mode", "Anhaengen Frei _ Attach Free", "X");
  };
  const auto angleDef = [] {
    return std::make_unique<QorUiPromptAngleDef>("Rotation", kQorSizeKeywords, 0, 0.0);
  };
  const auto point = [] { return std::make_unique<QorUiPromptPoint>("Corner", kQorSizeKeywords); };
  const auto pointOrNone = [] {
    auto p = std::make_unique<QorUiPromptPoint>("Corner", kQorSizeKeywords);
    p->allowEmpty = 1;
    return p;
  };
  const auto real = [] { return std::make_unique<QorUiPromptDouble>("Factor", nullptr, 0); };
  const auto limited = [] {
    auto p = std::make_unique<QorUiPromptDouble>("Factor", nullptr, 0);
    p->setLimits(0, 10);
    p->setCheckLimits(1);
    return p;
  };
  const auto angle = [] { return std::make_unique<QorUiPromptAngle>("Rotation", nullptr, 0); };
  const auto angleOrNone = [] {
    auto p = std::make_unique<QorUiPromptAngle>("Rotation", nullptr, 0);
    p->allowEmpty = 1;
    return p;
  };
  const auto angleRanged = [] {
    auto p = std::make_unique<QorUiPromptAngle>("Rotation", nullptr, kQorNotZero);
    p->setRange(0, 1);
    return p;
  };
  const auto corner = [] {
    return std::make_unique<QorUiPromptCorner>("Other corner", nullptr, KyGePoint3d(1, 1, 0));
  };
  const std::string W = "\nWidth: ", WD = "\nWidth<3.0000>: ", F = "\nFactor: ", R = "\nRotation: ";
  return {
      {"distValue", dist, {"2.5"}, 3, "2.500000", "", {W}},
      {"distLocalKeyword", dist, {"Hoehe"}, 2, "", "Height", {W}},
      {"distGlobalKeyword", dist, {"_Width"}, 2, "", "Width", {W}},
      {"distEmptyRefused", dist, {"", "1"}, 3, "1.000000", "", {W, W}},
      {"distCancel", dist, {"^C"}, 0, "", "", {W}},
      {"distModelessFails", dist, {"^MODELESS"}, 0, "", "", {W}},
      {"distOutOfRangeAsksAgain", ranged, {"6", "5"}, 3, "5.000000", "", {W, W}},
      {"distDefEmpty", distDef, {""}, 3, "3.000000", "", {WD}},
      {"distDefModelessFails", distDef, {"^MODELESS"}, 0, "", "", {WD}},
      {"intDefEmpty", intDef, {""}, 3, "4", "", {"\nCount<4>: "}},
      {"intDefKeyword", intDef, {"Breite"}, 2, "", "Width", {"\nCount<4>: "}},
      {"intZeroRefused", positive, {"0", "2"}, 3, "2", "", {"\nCount: ", "\nCount: "}},
      {"realDefEmpty", realDef, {""}, 3, "0.500000", "", {"\nFactor<0.5000>: "}},
      {"keywordLocal", keyword, {"Frei"}, 2, "", "Free", {"\nMode: "}},
      {"keywordGlobal", keyword, {"_Attach"}, 2, "", "Attach", {"\nMode: "}},
      {"keywordEmptyRefused", keyword, {"", "A"}, 2, "", "Attach", {"\nMode: ", "\nMode: "}},
      {"keywordCancel", keyword, {"^C"}, 0, "", "", {"\nMode: "}},
      {"keywordDefEmptyTakesTheWord", keywordDef, {""}, 2, "", "Frei", {"\nMode<F>: "}},
      {"keywordDefStartsNoWord", keywordDefNone, {""}, 0, "", "", {"\nMode<X>: "}},
      {"angleDefEmpty", angleDef, {""}, 3, "0.000000", "", {"\nRotation<0>: "}},
      {"angleDefKeyword", angleDef, {"_Height"}, 2, "", "Height", {"\nRotation<0>: "}},
      {"pointValue", point, {"2,3"}, 3, "2.000000,3.000000", "", {"\nCorner: "}},
      {"pointEmptyRefused",
       point,
       {"", "1,1"},
       3,
       "1.000000,1.000000",
       "",
       {"\nCorner: ", "\nCorner: "}},
      {"pointEmptyAllowed", pointOrNone, {""}, 1, "", "", {"\nCorner: "}},
      {"realValue", real, {"2.5"}, 3, "2.500000", "", {F}},
      {"realEmptyRefused", real, {"", "1"}, 3, "1.000000", "", {F, F}},
      {"realOutsideTheLimitsAsksAgain", limited, {"12", "10"}, 3, "10.000000", "", {F, F}},
      {"angleValue", angle, {"90"}, 3, "1.570796", "", {R}},
      {"angleEmptyAllowedIsNoValue", angleOrNone, {""}, 0, "", "", {R}},
      {"angleOutOfRangeAsksAgain", angleRanged, {"90", "45"}, 3, "0.785398", "", {R, R}},
      {"cornerValue", corner, {"3,4"}, 3, "3.000000,4.000000", "", {"\nOther corner: "}},
  };
}

TEST_F(QorUiPromptTest, EachKindAnswersEachStatus)
{
  for (const PromptKindCase& c : promptKindCases()) {
    SCOPED_TRACE(c.name);
    RawInput input({c.answers.begin(), c.answers.end()});
    const auto prompt = c.make();
    const int result = prompt->prompt();
    EXPECT_EQ(result, c.result);
    if (!c.value.empty()) {
      EXPECT_EQ(valueText(*prompt), c.value);
    }
    if (!c.keyword.empty()) {
      EXPECT_STREQ(prompt->keyword(), c.keyword.c_str());
    }
    EXPECT_EQ(input.asked, c.asked);
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorUiPromptTest, AKeywordPromptAcquiredDirectlyAnswersThree)
{
  KyEdTestInput input({"Frei"});
  QorUiPromptKeyWord prompt("Mode", "Anhaengen Frei _ Attach Free");
  EXPECT_EQ(prompt.acquire(), 3);
  EXPECT_TRUE(prompt.isKeyword("Free"));
  EXPECT_EQ(prompt.displayPrompt(), "Mode") << "keywords given as a string are not listed";
  EXPECT_EQ(prompt.keywordString(), "Anhaengen Frei _ Attach Free");
}

TEST_F(QorUiPromptTest, ADefaultOutsideTheRangeIsRefused)
{
  QorUiPromptIntDef prompt("Count", nullptr, 4, 5);
  prompt.setRange(1, 10);
  EXPECT_EQ(prompt.setDefault(12), 151);
  EXPECT_EQ(prompt.defaultValue(), 5);
  EXPECT_EQ(prompt.setDefault(10), 0);
  EXPECT_EQ(prompt.defaultValue(), 10);
  QorUiPromptIntDef anyValue("Count", nullptr, 0, 5);
  EXPECT_EQ(anyValue.setDefault(-3), 0);
}

TEST_F(QorUiPromptTest, AnEntityOfAnotherClassIsRefusedInABox)
{
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int allowEmpty;
    int result;
    KyDbObjectId want;
  } cases[] = {
      {"line", {"2,0"}, 0, 3, mWall},
      {"ringRefusedThenLine", {"2,5.5", "2,4"}, 0, 3, mBeam},
      {"missAsksAgain", {"9,9", "2,0"}, 0, 3, mWall},
      {"enterAllowed", {""}, 1, 1, {}},
      {"enterRefused", {""}, 0, 0, {}},
      {"keyword", {"Hoehe"}, 0, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the refused ring tells the user why; an answer queued for the
    // others would be left for whatever box the program shows next.
    const bool refused = std::string(c.name) == "ringRefusedThenLine";
    if (refused)
      KyWinDriver::instance().queue({"answer", "ok"});
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPromptEntity prompt("Select a line", kQorSizeKeywords, KyDbLine::desc());
    prompt.allowEmpty = c.allowEmpty;
    testing::internal::CaptureStdout();
    EXPECT_EQ(prompt.prompt(), c.result);
    const std::string boxes = testing::internal::GetCapturedStdout();
    EXPECT_EQ(prompt.objectId(), c.want);
    EXPECT_EQ(boxes.find("Select an object of these classes: Line.") != std::string::npos, refused)
        << boxes;
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorUiPromptTest, ASelectionKeepsObjectsOfItsClassOrSelectsAgain)
{
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int result;
    std::vector<KyDbObjectId> want;
  } cases[] = {
      {"linesOfAWindow", {"W", "-1,-1", "5,7", ""}, 3, {mWall, mLocked, mBeam}},
      {"noLineSelectsAgain", {"2,5.5", "", "2,0", ""}, 3, {mWall}},
      {"empty", {""}, 1, {}},
      {"cancel", {"^C"}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPromptSelectEnt prompt("Select lines", nullptr, KyDbCircle::desc());
    prompt.setClass(KyDbLine::desc());
    EXPECT_EQ(prompt.prompt(), c.result);
    EXPECT_EQ(prompt.selection(), c.want);
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorUiPromptTest, TextsTakeTheirDefaultOnEnter)
{
  KyEdTestInput input({"", "B 2", ""});
  QorUiPromptStringDef named("Name", "A-1", 1);
  EXPECT_EQ(named.acquire(), 3);
  EXPECT_EQ(named.value(), "A-1");
  EXPECT_EQ(named.acquire(), 3);
  EXPECT_EQ(named.value(), "B 2");
  QorUiPromptString plain("Name", 0);
  EXPECT_EQ(plain.acquire(), 3);
  EXPECT_EQ(plain.value(), "");
  EXPECT_EQ(kyedPromptLog().front().text, "Name<A-1>: ");
}

TEST_F(QorUiPromptTest, RangeAndLimitRefusalsSayTheirBounds)
{
  {
    RawInput input({"12", "3"});
    QorUiPromptDouble limited("Factor", nullptr, 0);
    limited.setLimits(0, 10);
    limited.setCheckLimits(1);
    mOutput.take();
    ASSERT_EQ(limited.prompt(), 3);
    EXPECT_NE(mOutput.take().find("The value must lie between the limits"), std::string::npos);
  }
  RawInput input({"90", "45"});
  QorUiPromptAngle ranged("Rotation", nullptr, kQorNotZero);
  ranged.setRange(0, 1);
  mOutput.take();
  ASSERT_EQ(ranged.prompt(), 3);
  EXPECT_NE(mOutput.take().find("The value must lie between"), std::string::npos);
}

TEST_F(QorUiPromptTest, APickedPointBecomesTheLastPointAndKeywordsCanBeReplaced)
{
  {
    RawInput input({"2,3"});
    QorUiPromptPoint point("Corner", nullptr);
    ASSERT_EQ(point.prompt(), 3);
  }
  resbuf last{};
  ASSERT_EQ(kyedGetVar("LASTPOINT", &last), kKyEdNormal);
  EXPECT_EQ(last.resval.rpoint[0], 2);
  EXPECT_EQ(last.resval.rpoint[1], 3);
  KyEdTestInput input({"Rechts"});
  QorUiPromptKeyWord side("Side", "Oben _ Up");
  side.setKeywords("Links Rechts _ Left Right");
  EXPECT_EQ(side.keywordString(), "Links Rechts _ Left Right");
  EXPECT_EQ(side.prompt(), 2);
  EXPECT_STREQ(side.keyword(), "Right");
  side.setKeywords("  Links  Rechts _  Left  Right ");
  EXPECT_EQ(side.keywordString(), "Links Rechts _ Left Right") << "extra blanks make no keywords";
}

TEST_F(QorUiPromptTest, APickedObjectOpensInTheModeAsked)
{
  KyEdTestInput input({"2,0"});
  QorUiPromptEntity prompt("Select a line", nullptr, KyDbLine::desc());
  ASSERT_EQ(prompt.prompt(), 3);
  KyDbEntity* opened = prompt.openObject(KyDbOpenMode::eForWrite);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->objectId(), mWall);
  EXPECT_TRUE(opened->isWriteEnabled());
  opened->close();
}

TEST_F(QorUiPromptTest, TheJigHooksDoNothingInTheBase)
{
  QorUiPrJigBase jig("Place", nullptr);
  int status = 7;
  EXPECT_EQ(jig.jigSampler(status), 0);
  EXPECT_EQ(jig.jigUpdate(), 0);
  EXPECT_EQ(jig.jigDraw(nullptr), 0);
  EXPECT_EQ(jig.prompt(), 0);
}

} // namespace
