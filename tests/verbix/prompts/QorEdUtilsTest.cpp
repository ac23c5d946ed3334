// QorEdUtilsTest.cpp - the shared command helpers: yes/no questions with and
// without a default, one object by a pick, points joined by temporary
// vectors, the pickfirst set, files and the standard scales.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyEdTestInput.h"
#include "KyEdUi.h"
#include "KyWinDriver.h"
#include "QorEdUtils.h"
#include "QorPromptDrawingTest.h"

namespace {

using QorEdUtilsTest = QorPromptDrawingTest;

TEST_F(QorEdUtilsTest, YesOrNoAnswersOneOrZero)
{
  const struct {
    const char* name;
    int defaultYes;
    std::vector<std::string> answers;
    int result, answer;
    const char* asked;
  } cases[] = {
      {"enterTakesYes", 1, {""}, 3, 1, "Erase all? [Yes/No] <Yes>: "},
      {"enterTakesNo", 0, {""}, 3, 0, "Erase all? [Yes/No] <No>: "},
      {"typedNo", 1, {"N"}, 3, 0, "Erase all? [Yes/No] <Yes>: "},
      {"typedGlobalYes", 0, {"_Yes"}, 3, 1, "Erase all? [Yes/No] <No>: "},
      {"cancelKeepsTheAnswer", 1, {"^C"}, 0, 7, "Erase all? [Yes/No] <Yes>: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    int answer = 7;
    EXPECT_EQ(qorAskYesNo("Erase all? \t", answer, c.defaultYes), c.result);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(kyedPromptLog().front().text, c.asked);
  }
  KyEdTestInput noDefault({"", "Y"});
  int answer = 0;
  EXPECT_EQ(qorAskYesNoNoDefault("Keep?", answer), 3);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(noDefault.left(), 0u) << "Enter asks again without a default";
  EXPECT_EQ(kyedPromptLog().front().text, "Keep? [Yes/No]: ");
}

TEST_F(QorEdUtilsTest, APickGivesTheObjectOrSaysNothingWasFound)
{
  KyEdTestInput input({"2,4", ""});
  KyDbObjectId id;
  EXPECT_TRUE(qorSelectEntity(nullptr, id));
  EXPECT_EQ(id, mBeam);
  EXPECT_FALSE(qorSelectEntity("Pick", id));
  EXPECT_NE(mOutput.take().find("Nothing found there"), std::string::npos);
  KyEdTestInput paused({"go on"});
  EXPECT_EQ(qorPause(nullptr), kKyEdNormal);
  EXPECT_EQ(kyedPromptLog().front().text, "Press Enter to continue: ");
}

TEST_F(QorEdUtilsTest, AnObjectIsPickedOrNamedByItsHandle)
{
  const struct {
    const char* name;
    std::vector<std::string> answers;
    bool found;
    KyDbObjectId want;
    const char* said;
  } cases[] = {
      {"picked", {"2,4"}, true, mBeam, ""},
      {"handle", {"", mRing.handle().text()}, true, mRing, ""},
      {"noSuchHandle", {"", "FFFF"}, false, {}, "No object has that handle."},
      {"emptyHandle", {"", ""}, false, {}, ""},
      {"cancelled", {"^C"}, false, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    KyDbObjectId id;
    EXPECT_EQ(qorSelectEntityOrHandle(id), c.found);
    EXPECT_EQ(id, c.want);
    const std::string said = mOutput.take();
    EXPECT_NE(said.find(c.said), std::string::npos);
    EXPECT_EQ(said.find("No object"), said.rfind("No object")) << "said once: " << said;
    EXPECT_EQ(input.left(), 0u);
  }
}

TEST_F(QorEdUtilsTest, PointsAreJoinedWhilePickedAndTakenOffAfter)
{
  KyEdTestInput input({"0,0", "1,0", "1,0", "1,1", ""});
  std::vector<KyGePoint3d> points;
  EXPECT_EQ(qorPickPoints(points), 0);
  EXPECT_EQ(points, (std::vector<KyGePoint3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}))
      << "a point repeated is left out";
  ASSERT_EQ(kyedScreenVectors().size(), 4u) << "two drawn, then the two drawn again to erase";
  EXPECT_EQ(kyedScreenVectors()[0].colour, -1) << "in exclusive-or ink";

  KyEdTestInput one({"3,3", ""});
  std::vector<KyGePoint3d> single;
  EXPECT_EQ(qorPickPoints(single), 3);
  EXPECT_NE(mOutput.take().find("at least two points"), std::string::npos);
}

TEST_F(QorEdUtilsTest, APolylineOfVectorsClosesWhenAsked)
{
  kyedUpdateDisplay();
  qorGrDrawPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true, true);
  ASSERT_EQ(kyedScreenVectors().size(), 3u);
  EXPECT_TRUE(kyedScreenVectors()[2].to.isEqualTo(KyGePoint3d(0, 0, 0)));
  EXPECT_EQ(kyedScreenVectors()[2].colour, 6);
  kyedUpdateDisplay();
  qorGrDrawPolyline({{0, 0, 0}, {1, 0, 0}}, true, false);
  ASSERT_EQ(kyedScreenVectors().size(), 1u) << "two points close on themselves";
  EXPECT_EQ(kyedScreenVectors()[0].colour, 7);
}

TEST_F(QorEdUtilsTest, ThePickfirstSetHoldsTheIdsGiven)
{
  EXPECT_TRUE(qorSetPickfirst(std::vector<KyDbObjectId>{mWall, mRing}));
  std::vector<KyDbObjectId> current;
  kyedGetCurrentSelectionSet(current);
  EXPECT_EQ(current, (std::vector<KyDbObjectId>{mWall, mRing}));
  EXPECT_TRUE(qorSetPickfirst(mBeam));
  kyedGetCurrentSelectionSet(current);
  EXPECT_EQ(current, std::vector<KyDbObjectId>{mBeam});
}

TEST_F(QorEdUtilsTest, AFileNotFoundIsWarnedAbout)
{
  std::string path = "unchanged";
  KyWinDriver::instance().queue({"answer", "ok"});
  testing::internal::CaptureStdout();
  EXPECT_EQ(qorFindFile("no-such-file.qdf", path), 3);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("no-such-file.qdf"), std::string::npos);
  EXPECT_EQ(path, "unchanged");
}

TEST_F(QorEdUtilsTest, StandardScalesByUnit)
{
  const struct {
    const char* name;
    int unit, index;
    bool known;
    double factor;
  } cases[] = {
      {"centimetreTenth", 24, 6, true, 10},      {"metreFirst", 2, 0, true, 0.001},
      {"millimetreLast", 25, 11, true, 5000},    {"millimetrePastTheEnd", 25, 12, false, 0},
      {"footTwelfth", 30, 0, true, 0.083333333}, {"inchSixth", 31, 6, true, 48},
      {"negativeIndex", 31, -1, false, 0},       {"otherUnit", 3, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double factor = -1;
    EXPECT_EQ(qorScaleFactorFromIndex(c.unit, c.index, factor), c.known);
    if (c.known) {
      EXPECT_NEAR(factor, c.factor, 1e-12);
      int index = -1;
      EXPECT_TRUE(qorScaleIndexFromFactor(c.unit, factor, index));
      EXPECT_EQ(index, c.index);
    }
  }
  int index = -1;
  EXPECT_FALSE(qorScaleIndexFromFactor(31, 49, index));
  EXPECT_TRUE(qorScaleIndexFromFactor(30, 1.0 / 12, index));
  EXPECT_EQ(index, 0) << "a full twelfth is the first foot scale";
  EXPECT_TRUE(qorScaleIndexFromFactor(2, 0.075, index));
  EXPECT_EQ(index, 5);
}

} // namespace
