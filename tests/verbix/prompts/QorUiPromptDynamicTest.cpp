// QorUiPromptDynamicTest.cpp - points and angles dragged with a preview the
// client draws: each drag status as a result, defaults, base points, a
// vetoed sample, a cancel keeping the value and an aligned UCS put back.
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdJig.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyGeMatrix3d.h"
#include "KyGiDisplayList.h"
#include "QorPromptTestInput.h"
#include "QorStreamKymo.h"
#include "QorUiPromptDynamic.h"
#include "QorVerbixModuleTest.h"

namespace {

/// Draws a line from the origin to the point it is told of, vetoing while asked to.
class PreviewClient : public QorUiPrJigBase {
public:
  PreviewClient() : QorUiPrJigBase("", "") {}
  int jigSampler(int& status) override
  {
    ++sampled;
    activationWasOn |= kyDocManagerPtr()->isDocumentActivationEnabled();
    status = veto;
    return 0;
  }
  int jigUpdate() override
  {
    ++updated;
    return 0;
  }
  int jigDraw(QorStreamKymo* stream) override
  {
    stream->line3d(KyGePoint3d::kOrigin, to ? to() : KyGePoint3d(1, 1, 0));
    return 0;
  }
  int sampled = 0, updated = 0, veto = 0;
  bool activationWasOn = false;
  std::function<KyGePoint3d()> to;
};

class QorUiPromptDynamicTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyDocManagerPtr()->newDocument();
    kyedClearJigPreviews();
    mOutput.take();
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  static std::vector<std::string> samples()
  {
    std::vector<std::string> shown;
    for (const KyEdJigPreview& p : kyedJigPreviews())
      shown.push_back(p.sample);
    return shown;
  }
};

struct StatusCase {
  const char* name;
  std::function<void(QorUiPromptPointDynamic&)> setUp;
  std::vector<std::string> answers;
  int result;
  KyGePoint3d point;
  std::string keyword;
};

TEST_F(QorUiPromptDynamicTest, APointPromptAnswersEachDragStatus)
{
  const auto none = [](QorUiPromptPointDynamic&) {};
  const auto defaultPoint = [](QorUiPromptPointDynamic& p) { p.setDefault({7, 8, 0}, "<7,8>"); };
  const auto defaultKeyword = [](QorUiPromptPointDynamic& p) {
    p.setDefaultKeyword("Height", "<Height>");
  };
  const auto nullAccepted = [](QorUiPromptPointDynamic& p) {
    p.addInputControls(KyEdJig::kNullResponseAccepted);
  };
  const auto accepting = [&](std::function<void(QorUiPromptPointDynamic&)> more) {
    return [=](QorUiPromptPointDynamic& p) {
      nullAccepted(p);
      more(p);
    };
  };
  const StatusCase cases[] = {
      {"value", none, {"4,5"}, 3, {4, 5, 0}, ""},
      {"localKeyword", none, {"Hoehe"}, 2, {2, 2, 0}, "Height"},
      {"globalKeyword", none, {"_Width"}, 2, {2, 2, 0}, "Width"},
      {"cancelKeepsTheValue", none, {"^C"}, 0, {2, 2, 0}, ""},
      {"emptyWithoutDefault", nullAccepted, {""}, 1, {2, 2, 0}, ""},
      {"emptyTakesTheDefaultPoint", accepting(defaultPoint), {""}, 3, {7, 8, 0}, ""},
      {"emptyTakesTheDefaultKeyword", accepting(defaultKeyword), {""}, 2, {2, 2, 0}, "Height"},
      {"modelessIsNothingUsable", none, {"^MODELESS"}, 1, {2, 2, 0}, ""},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewClient client;
    QorUiPromptPointDynamic prompt("Corner", kQorSizeKeywords, &client);
    prompt.setPoint({2, 2, 0});
    c.setUp(prompt);
    QorPromptTestInput input({c.answers.begin(), c.answers.end()});
    EXPECT_EQ(prompt.prompt(), c.result);
    EXPECT_EQ(prompt.point(), c.point);
    if (c.result == 2) {
      EXPECT_STREQ(prompt.keyword(), c.keyword.c_str());
    }
    ASSERT_FALSE(input.asked.empty());
    EXPECT_EQ(input.asked.front(),
              c.name == std::string("emptyTakesTheDefaultPoint")     ? "\nCorner<7,8>: "
              : c.name == std::string("emptyTakesTheDefaultKeyword") ? "\nCorner<Height>: "
                                                                     : "\nCorner: ");
    EXPECT_TRUE(kyDocManagerPtr()->isDocumentActivationEnabled());
  }
}

TEST_F(QorUiPromptDynamicTest, OnlyTheFirstThirtyKeywordsAnswerAsKeywords)
{
  std::string local, global;
  for (int i = 1; i <= 31; ++i) {
    local += "L" + std::to_string(i) + " ";
    global += " K" + std::to_string(i);
  }
  const std::string keywords = local + "_" + global;
  const struct {
    const char* answer;
    int result;
    const char* keyword;
  } cases[] = {{"_K30", 2, "K30"}, {"_K31", 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    PreviewClient client;
    QorUiPromptPointDynamic prompt("Corner", keywords.c_str(), &client);
    QorPromptTestInput input({c.answer});
    EXPECT_EQ(prompt.prompt(), c.result);
    if (c.result == 2) {
      EXPECT_STREQ(prompt.keyword(), c.keyword);
    }
  }
}

TEST_F(QorUiPromptDynamicTest, ADragPreviewsWhatTheClientDrawsForEachChangedSample)
{
  PreviewClient client;
  QorUiPromptPointDynamic prompt("Corner", nullptr, &client);
  client.to = [&] { return prompt.jig()->point(); };
  KyEdTestLines input({"drag 1,0 2,2 2,2 3,1", "4,5"});
  EXPECT_EQ(prompt.prompt(), 3);
  EXPECT_EQ(prompt.point(), KyGePoint3d(4, 5, 0));
  // (1,0) is where a new jig starts: no change; a repeated sample changes nothing.
  EXPECT_EQ(samples(), (std::vector<std::string>{"2,2", "3,1", "4,5"}));
  EXPECT_EQ(client.sampled, 3);
  EXPECT_EQ(client.updated, 3);
  EXPECT_FALSE(client.activationWasOn) << "no other drawing may become current while dragging";
  const std::string last = kygiDumpDisplayList(kyedJigPreviews().back().picture);
  EXPECT_NE(last.find("4,5"), std::string::npos) << last;
}

TEST_F(QorUiPromptDynamicTest, AVetoedSampleIsNeitherUpdatedNorDrawn)
{
  PreviewClient client;
  client.veto = 1;
  QorUiPromptPointDynamic prompt("Corner", nullptr, &client);
  KyEdTestLines input({"drag 2,2 3,3", "4,4"});
  EXPECT_EQ(prompt.prompt(), 3);
  EXPECT_EQ(client.sampled, 3);
  EXPECT_EQ(client.updated, 0);
  EXPECT_TRUE(samples().empty());
}

TEST_F(QorUiPromptDynamicTest, ABasePointGivenOnceServesOneAnswer)
{
  PreviewClient client;
  QorUiPromptPointDynamic prompt("Corner", nullptr, &client);
  prompt.setBasePointOnce({5, 5, 0});
  QorPromptTestInput input({"^C", "1,2", "3,4"});
  EXPECT_EQ(prompt.prompt(), 0);
  EXPECT_EQ(prompt.jig()->mode(), QorUiJigForPromptDynamic::kPointFromBase)
      << "a cancel does not spend it";
  EXPECT_EQ(prompt.prompt(), 3);
  EXPECT_EQ(prompt.prompt(), 3);
  EXPECT_EQ(prompt.jig()->mode(), QorUiJigForPromptDynamic::kPoint);

  prompt.setBasePoint({5, 5, 0});
  QorPromptTestInput more({"1,2", "3,4"});
  EXPECT_EQ(prompt.prompt(), 3);
  EXPECT_EQ(prompt.prompt(), 3);
  EXPECT_EQ(prompt.jig()->mode(), QorUiJigForPromptDynamic::kPointFromBase);
}

TEST_F(QorUiPromptDynamicTest, AnAngleCountsFromTheBasePointOrTheLastPoint)
{
  PreviewClient client;
  QorUiPromptAngleDynamic angle("Rotation", kQorSizeKeywords, &client);
  angle.setBasePoint({1, 1, 0});
  QorPromptTestInput input({"2,2", "^C"});
  EXPECT_EQ(angle.prompt(), 3);
  EXPECT_NEAR(angle.angle(), std::numbers::pi / 4, 1e-9);
  EXPECT_EQ(angle.jig()->basePoint(), KyGePoint3d(1, 1, 0));
  EXPECT_EQ(angle.prompt(), 0);
  EXPECT_NEAR(angle.angle(), std::numbers::pi / 4, 1e-9) << "a cancel keeps the angle from before";

  resbuf last{};
  last.restype = RT3DPOINT;
  last.resval.rpoint[0] = 3;
  last.resval.rpoint[1] = 4;
  kyedSetVar("LASTPOINT", &last);
  QorUiPromptAngleDynamic fromLast("Rotation", nullptr, &client);
  fromLast.addInputControls(KyEdJig::kNullResponseAccepted);
  fromLast.setDefault(std::numbers::pi, "<180>");
  QorPromptTestInput empty({""});
  EXPECT_EQ(fromLast.prompt(), 3);
  EXPECT_NEAR(fromLast.angle(), std::numbers::pi, 1e-9);
  EXPECT_EQ(fromLast.jig()->basePoint(), KyGePoint3d(3, 4, 0));
}

TEST_F(QorUiPromptDynamicTest, AnAlignedUcsIsPutBackAfterTheDrag)
{
  KyGeMatrix3d before;
  kyedGetCurrentUCS(before);
  for (const KyGeVector3d& reference : {KyGeVector3d(0, 1, 0), KyGeVector3d(0, 0, 1)}) {
    PreviewClient client;
    QorUiPromptAngleDynamic angle("Rotation", nullptr, &client);
    angle.setBasePoint({0, 0, 0});
    angle.setReferenceDirection(reference, true);
    QorPromptTestInput input({"1,1"});
    EXPECT_EQ(angle.prompt(), 3);
    KyGeMatrix3d after;
    kyedGetCurrentUCS(after);
    EXPECT_TRUE(after.isEqualTo(before));
  }
}

TEST_F(QorUiPromptDynamicTest, AJigAcquiresDistancesFromItsBasePointOrAlone)
{
  PreviewClient client;
  QorUiJigForPromptDynamic fromBase(&client);
  fromBase.setAcquireDist(KyGePoint3d(1, 1, 0));
  EXPECT_EQ(fromBase.mode(), QorUiJigForPromptDynamic::kDistanceFromBase);
  fromBase.setDispPrompt("\nLength: ");
  {
    QorPromptTestInput input({"4,5"});
    EXPECT_EQ(fromBase.drag(), KyEdJig::kNormal);
  }
  EXPECT_NEAR(fromBase.distance(), 5, 1e-9);
  EXPECT_EQ(client.updated, 1);
  QorUiJigForPromptDynamic alone(&client);
  alone.setAcquireDist();
  EXPECT_EQ(alone.mode(), QorUiJigForPromptDynamic::kDistance);
  alone.setDispPrompt("\nLength: ");
  QorPromptTestInput input({"7"});
  EXPECT_EQ(alone.drag(), KyEdJig::kNormal);
  EXPECT_NEAR(alone.distance(), 7, 1e-9);
}

TEST_F(QorUiPromptDynamicTest, ControlsCursorAndKeywordsReachTheHostsJig)
{
  PreviewClient client;
  QorUiPromptPointDynamic prompt("Corner", kQorSizeKeywords, &client);
  prompt.setInputControls(4);
  prompt.addInputControls(2);
  EXPECT_EQ(prompt.inputControls(), 6u);
  prompt.removeInputControls(4);
  EXPECT_EQ(prompt.inputControls(), 2u);
  prompt.setCursorType(3);
  QorPromptTestInput input({"4,5"});
  ASSERT_EQ(prompt.prompt(), 3);
  EXPECT_EQ(prompt.jig()->userInputControls(), 2);
  EXPECT_EQ(prompt.jig()->specialCursorType(), 3);
  EXPECT_EQ(prompt.jig()->keywordList(), prompt.keywordString());
}

TEST_F(QorUiPromptDynamicTest, NoDefaultShowsItsTextAndEnterKeepsTheAngleSet)
{
  PreviewClient client;
  QorUiPromptAngleDynamic angle("Rotation", nullptr, &client);
  angle.addInputControls(KyEdJig::kNullResponseAccepted);
  angle.setBasePoint({0, 0, 0});
  angle.setAngle(1.0);
  angle.setDefault(2.0, "<2>");
  angle.setNoDefault(" (none)");
  QorPromptTestInput input({""});
  EXPECT_EQ(angle.prompt(), 1);
  EXPECT_DOUBLE_EQ(angle.angle(), 1.0);
  ASSERT_FALSE(input.asked.empty());
  EXPECT_EQ(input.asked.front(), "\nRotation (none): ");
}

/// A client that notes the current UCS while the drag samples.
class UcsClient : public PreviewClient {
public:
  int jigSampler(int& status) override
  {
    kyedGetCurrentUCS(during);
    return PreviewClient::jigSampler(status);
  }
  KyGeMatrix3d during;
};

TEST_F(QorUiPromptDynamicTest, AnAlignedUcsCountsAnglesFromTheReferenceDirection)
{
  KyGeMatrix3d before;
  kyedGetCurrentUCS(before);
  for (const bool align : {true, false}) {
    SCOPED_TRACE(align ? "aligned" : "as it is");
    UcsClient client;
    QorUiPromptAngleDynamic angle("Rotation", nullptr, &client);
    angle.setBasePoint({0, 0, 0});
    angle.setReferenceDirection(KyGeVector3d(0, 1, 0), align);
    QorPromptTestInput input({"1,1"});
    ASSERT_EQ(angle.prompt(), 3);
    ASSERT_EQ(client.sampled, 1);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    client.during.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(x.isEqualTo(align ? KyGeVector3d(0, 1, 0) : KyGeVector3d::kXAxis));
    EXPECT_TRUE(y.isEqualTo(align ? KyGeVector3d(-1, 0, 0) : KyGeVector3d::kYAxis));
  }
}

} // namespace
