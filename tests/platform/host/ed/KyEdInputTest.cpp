// KyEdInputTest.cpp - the get functions: result codes, input controls,
// keywords, point forms, refused answers and the prompt log.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"

namespace {

// Radians per degree: 90 * kDegree is half of pi, the unit in which the angle functions answer.
constexpr double kDegree = std::numbers::pi / 180.0;

/// Every get function sees the drawing's units through the working drawing.
class KyEdInputTest : public ::testing::Test {
protected:
  void SetUp() override { hostApplicationServices()->setWorkingDatabase(&mDb); }
  // Runs before the fixture's members are destroyed, so the host never keeps a pointer to a dead
  // drawing.
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }
  KyDbDatabase mDb;
};

// One prompt with its queued answers. The point is compared only when the result is kKyEdNormal,
// and rejected counts the answers refused before the prompt ended.
struct PointCase {
  const char* name;
  std::deque<std::string> answers;
  int bits;
  const char* keywords;
  int result;
  KyGePoint3d point;
  int rejected;
};

TEST_F(KyEdInputTest, PointAnswersGiveEachResultCode)
{
  // The last point is 10,20 in every case, so "@1,1" gives 11,21 and "@2<90" gives 10,22, while
  // "2<180" without "@" starts at the origin and gives -2,0. Running out of answers counts as a
  // cancel. In "controlCharacters" the explicit length 4 keeps the zero byte, which a plain
  // literal would lose.
  const PointCase cases[] = {
      {"plain", {"1,2"}, 0, nullptr, kKyEdNormal, {1, 2, 0}, 0},
      {"threeD", {"1,2,3"}, 0, nullptr, kKyEdNormal, {1, 2, 3}, 0},
      {"relative", {"@1,1"}, 0, nullptr, kKyEdNormal, {11, 21, 0}, 0},
      {"relativePolar", {"@2<90"}, 0, nullptr, kKyEdNormal, {10, 22, 0}, 0},
      {"polar", {"2<180"}, 0, nullptr, kKyEdNormal, {-2, 0, 0}, 0},
      {"lastPoint", {"@"}, 0, nullptr, kKyEdNormal, {10, 20, 0}, 0},
      {"enter", {""}, 0, nullptr, kKyEdNone, {}, 0},
      {"enterRefused", {"", "3,4"}, kKyEdNoNull, nullptr, kKyEdNormal, {3, 4, 0}, 1},
      {"cancel", {"^C"}, 0, nullptr, kKyEdCancel, {}, 0},
      {"inputEnds", {}, 0, nullptr, kKyEdCancel, {}, 0},
      {"modeless", {"^MODELESS"}, 0, nullptr, kKyEdModeless, {}, 0},
      {"keyword", {"cl"}, 0, "Width CLose", kKyEdKeyword, {}, 0},
      {"badThenGood",
       {"x,y", "1,2,3,4", "nan,0", "inf,1", "5,6"},
       0,
       nullptr,
       kKyEdNormal,
       {5, 6, 0},
       4},
      {"keywordTooShort", {"c", "1,1"}, 0, "Width CLose", kKyEdNormal, {1, 1, 0}, 1},
      {"controlCharacters",
       {std::string("1,1\0", 4), "2,2"},
       0,
       nullptr,
       kKyEdNormal,
       {2, 2, 0},
       1},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because a point taken in one case becomes the last point for the
    // next.
    kyedSetLastPoint({10, 20, 0});
    KyEdTestInput input(c.answers);
    // Must come directly before each get call, since the controls and keywords hold for one prompt
    // only.
    kyedInitGet(c.bits, c.keywords);
    KyGePoint3d point;
    EXPECT_EQ(kyedGetPoint(nullptr, "\nSpecify a point: ", point), c.result);
    EXPECT_EQ(input.rejected(), c.rejected);
    if (c.result == kKyEdNormal) {
      EXPECT_TRUE(point.isEqualTo(c.point)) << point.x << "," << point.y << "," << point.z;
    }
  }
}

TEST_F(KyEdInputTest, KeywordsAnswerTheirGlobalWord)
{
  // The capitals are the shortest form accepted: "S" is refused because SChliessen needs "SCH",
  // and "l" because LOcken needs "LO". "_" turns to the global words, so "_w" is taken but "_B" is
  // not. An answer longer than the keyword, such as "Breiter", is refused.
  const struct {
    const char* answer;
    const char* keyword; // null: refused
  } cases[] = {
      {"B", "Width"},  {"breite", "Width"},  {"_Width", "Width"}, {"_w", "Width"}, {"S", nullptr},
      {"_B", nullptr}, {"Breiter", nullptr}, {"LO", "Lock"},      {"l", nullptr},  {"SCH", "Close"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // A refused answer makes the prompt ask again; the "^C" behind it then ends the prompt, so a
    // refusal shows up as kKyEdCancel with one rejected answer.
    KyEdTestInput input({c.answer, "^C"});
    // Words before the lone "_" are the local ones, those after it the global ones, paired by
    // position: SChliessen is the second and answers Close.
    kyedInitGet(0, "Breite SChliessen LOcken _ Width Close Lock");
    std::string keyword;
    const int result = kyedGetKword("\nOption: ", keyword);
    if (c.keyword) {
      EXPECT_EQ(result, kKyEdNormal);
      EXPECT_EQ(keyword, c.keyword);
    } else {
      EXPECT_EQ(result, kKyEdCancel);
      EXPECT_EQ(input.rejected(), 1);
    }
  }
}

// A keyword's capitals or its whole word win over a keyword the answer merely
// begins, wherever each stands in the list.
TEST_F(KyEdInputTest, CapitalsOrAWholeWordWinOverALeadingPart)
{
  // "AR" begins Arc too, but it is exactly the capitals of ARea, which wins although it stands
  // later. "arc" is the whole of Arc and only a part of Arcs. When two keywords have the same
  // capitals, as LAyer and LAst do, the first in the list is taken.
  const struct {
    const char* keywords;
    const char* answer;
    const char* keyword;
  } cases[] = {
      {"Arc ARea", "AR", "ARea"},    {"ARea Arc", "ar", "ARea"},    {"Arc ARea", "A", "Arc"},
      {"Arc ARea", "ARE", "ARea"},   {"Arcs Arc", "arc", "Arc"},    {"Arc ARea", "arc", "Arc"},
      {"LAyer LAst", "LA", "LAyer"}, {"Line LTscale", "L", "Line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keywords) + " <- " + c.answer);
    KyEdTestInput input({c.answer, "^C"});
    kyedInitGet(0, c.keywords);
    std::string keyword;
    EXPECT_EQ(kyedGetKword("\nOption: ", keyword), kKyEdNormal);
    EXPECT_EQ(keyword, c.keyword);
  }
}
TEST_F(KyEdInputTest, KeywordOfAPointPromptIsReadWithGetInput)
{
  KyEdTestInput input({"_Close"});
  kyedInitGet(0, "Schliessen _ Close");
  KyGePoint3d point;
  ASSERT_EQ(kyedGetPoint(nullptr, "\nNext: ", point), kKyEdKeyword);
  // Room for "Close" and its terminator, six bytes in all. The three-byte buffer below gets an
  // error instead of a shortened word.
  char keyword[8];
  EXPECT_EQ(kyedGetInput(keyword, sizeof keyword), kKyEdNormal);
  EXPECT_STREQ(keyword, "Close");
  char tooSmall[3];
  EXPECT_EQ(kyedGetInput(tooSmall, sizeof tooSmall), kKyEdError);
}

struct NumberCase {
  const char* answer;
  int bits;
  bool taken;
};

TEST_F(KyEdInputTest, NumbersObeyTheirControls)
{
  // Zero is not negative, so kKyEdNoNegative alone lets "0" through. "1e999" is too large for a
  // double and is refused like the spelled-out "nan" and "inf". The whole answer must be a number:
  // a trailing letter or a leading blank spoils it.
  const NumberCase cases[] = {
      {"2.5", 0, true},
      {"-2.5", 0, true},
      {"-2.5", kKyEdNoNegative, false},
      {"0", kKyEdNoZero, false},
      {"0", kKyEdNoNegative, true},
      {"1e999", 0, false},
      {"nan", 0, false},
      {"inf", 0, false},
      {"2.5x", 0, false},
      {" 2", 0, false},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.answer);
    KyEdTestInput input({c.answer, "^C"});
    kyedInitGet(c.bits, nullptr);
    // A marker that no answer in the table produces: finding it unchanged shows that a refused
    // answer does not touch the caller's value.
    double value = -99;
    EXPECT_EQ(kyedGetReal("\nValue: ", value), c.taken ? kKyEdNormal : kKyEdCancel);
    EXPECT_EQ(value == -99, !c.taken);
  }
  const struct {
    const char* answer;
    // The accepted range is that of a signed 16-bit integer, though the result is an int: 32767 is
    // taken and 32768 refused. Fractions and hexadecimal forms are refused too.
    bool taken;
  } integers[] = {{"32767", true}, {"-32768", true}, {"32768", false}, {"1e308", false},
                  {"1.5", false},  {"0x10", false},  {"", false}};
  for (const auto& c : integers) {
    SCOPED_TRACE(c.answer);
    KyEdTestInput input({c.answer, "^C"});
    // Makes Enter a refused answer, so the empty case ends in the cancel behind it like the
    // others.
    kyedInitGet(kKyEdNoNull, nullptr);
    int value = -99;
    EXPECT_EQ(kyedGetInt("\nCount: ", value), c.taken ? kKyEdNormal : kKyEdCancel);
  }
  const struct {
    const char* answer;
    // Typed numbers run from 1 to 255. The values 0 and 256 can be reached by keyword only:
    // "bylayer" gives 256 and the short form "BYB" gives 0, while the digits "0" and "256" are
    // refused.
    int color; // -99: refused
  } colors[] = {{"1", 1},         {"255", 255}, {"256", -99}, {"0", -99},
                {"bylayer", 256}, {"BYB", 0},   {"12a", -99}};
  for (const auto& c : colors) {
    SCOPED_TRACE(c.answer);
    KyEdTestInput input({c.answer, "^C"});
    int color = -99;
    EXPECT_EQ(kyedGetColor(nullptr, "\nColor: ", color),
              c.color == -99 ? kKyEdCancel : kKyEdNormal);
    EXPECT_EQ(color, c.color);
  }
}

TEST_F(KyEdInputTest, DistancesAndAnglesTakePointsAndUnits)
{
  const KyGePoint3d base(1, 1, 0);
  double value = 0;
  {
    // From the base 1,1 to 4,5 is 3 across and 4 up, so the distance is 5.
    KyEdTestInput input({"4,5"});
    ASSERT_EQ(kyedGetDist(&base, "\nDistance: ", value), kKyEdNormal);
    EXPECT_DOUBLE_EQ(value, 5.0);
  }
  {
    // Without a base the point answer asks for a second point.
    KyEdTestInput input({"0,0", "0,2"});
    ASSERT_EQ(kyedGetDist(nullptr, "\nDistance: ", value), kKyEdNormal);
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_EQ(kyedPromptLog().back().text, "Specify second point: ");
  }
  {
    // With this setting the answer is read as feet and inches, and the result is in inches: 1 * 12
    // + 6 = 18.
    ASSERT_EQ(mDb.setLunits(4), Kymo::eOk);
    KyEdTestInput input({"1'6\""});
    ASSERT_EQ(kyedGetDist(nullptr, "\nDistance: ", value), kKyEdNormal);
    EXPECT_DOUBLE_EQ(value, 18.0);
  }
  {
    // The point lies straight above the base 1,1, so the direction is 90 degrees.
    KyEdTestInput input({"1,2"});
    ASSERT_EQ(kyedGetAngle(&base, "\nAngle: ", value), kKyEdNormal);
    EXPECT_NEAR(value, 90 * kDegree, 1e-12);
  }
  {
    // With this setting a bare number counts 400 to the full circle: 100 is a quarter turn, 90
    // degrees.
    ASSERT_EQ(mDb.setAunits(2), Kymo::eOk);
    KyEdTestInput input({"100"});
    ASSERT_EQ(kyedGetOrient(nullptr, "\nAngle: ", value), kKyEdNormal);
    EXPECT_NEAR(value, 90 * kDegree, 1e-12);
  }
}

TEST_F(KyEdInputTest, TextsKeepOnlyCleanAnswers)
{
  // Text must be valid UTF-8 without control characters. Two-byte and four-byte characters pass; a
  // lead byte without its continuation, an overlong form, a surrogate, a value above U+10FFFF and
  // a stray continuation byte are refused. An empty answer is a normal text here, whereas a point
  // prompt returns kKyEdNone for it. The answers are std::string so that the embedded zero byte
  // survives.
  const struct {
    std::string answer;
    bool taken;
  } cases[] = {
      {"Wand Nord", true},
      {"", true},
      {"\xc3\xa4rger", true},
      {"\xf0\x9f\x8f\xa0", true},
      {"a\tb", false},
      {std::string("a\0b", 3), false},
      {"\x1b[2J", false},
      {"\xc3", false},
      {"\xc0\xaf", false},
      {"\xed\xa0\x80", false},
      {"\xf4\x90\x80\x80", false},
      {"\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    KyEdTestInput input({c.answer, "^C"});
    std::string text = "unchanged";
    EXPECT_EQ(kyedGetString(1, "\nText: ", text), c.taken ? kKyEdNormal : kKyEdCancel);
    // A refused answer must leave the caller's text as it was, and an accepted one arrives byte
    // for byte.
    EXPECT_EQ(text, c.taken ? c.answer : "unchanged");
  }
}

TEST_F(KyEdInputTest, ATextAllowingBlanksRunsToTheLineEndAndOneWithoutStopsAtTheBlank)
{
  const struct {
    const char* name;
    int allowBlanks;
    const char* first;
    const char* next;
  } cases[] = {
      {"blanks allowed", 1, "My Cap", "Next"},
      {"blanks not allowed", 0, "My", "Cap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Feeds whole lines instead of one answer per prompt. Without blanks the first prompt takes
    // "My" and the rest of the line, "Cap", answers the second; with blanks the whole line is used
    // up and the second prompt reads "Next".
    KyEdTestLines input({"My Cap", "Next"});
    std::string text;
    ASSERT_EQ(kyedGetString(c.allowBlanks, "\nName: ", text), kKyEdNormal);
    EXPECT_EQ(text, c.first);
    ASSERT_EQ(kyedGetString(0, "\nMore: ", text), kKyEdNormal);
    EXPECT_EQ(text, c.next);
  }
}

TEST_F(KyEdInputTest, AnswersAreUserPointsWhateverTheUcs)
{
  // The user's origin at 10,0, its x axis the world's y.
  ASSERT_EQ(mDb.setUcs({10, 0, 0}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis), Kymo::eOk);
  // In order: a point, a step from it, and one point answer each for the angle and the distance.
  KyEdTestInput input({"1,0", "@0,2", "3<90", "4,2"});
  KyGePoint3d point;
  ASSERT_EQ(kyedGetPoint(nullptr, "\nA: ", point), kKyEdNormal);
  EXPECT_TRUE(point.isEqualTo({1, 0, 0}));
  // One unit along the user's x axis is one unit along the world's y axis: 10,0 plus 0,1 gives
  // 10,1.
  EXPECT_TRUE(kyedUcsToWorld(point).isEqualTo({10, 1, 0}));
  // "@" steps along the user's axes from the last point, which reads in the user's system.
  ASSERT_EQ(kyedGetPoint(nullptr, "\nB: ", point), kKyEdNormal);
  EXPECT_TRUE(point.isEqualTo({1, 2, 0}));
  EXPECT_TRUE(kyedLastPoint().isEqualTo({1, 2, 0}));
  // From the base 1,2 to the polar point 0,3 of the user's plane: 135 degrees there.
  double value = 0.0;
  ASSERT_EQ(kyedGetAngle(&point, "\nAngle: ", value), kKyEdNormal);
  EXPECT_NEAR(value, 135 * kDegree, 1e-12);
  // From the base 1,2 to the answer 4,2 is 3 along the user's x axis.
  ASSERT_EQ(kyedGetDist(&point, "\nDistance: ", value), kKyEdNormal);
  EXPECT_NEAR(value, 3.0, 1e-12);
  // The last point stays where it was in the world when the UCS goes back.
  ASSERT_EQ(kyedSetCurrentUCS(KyGeMatrix3d::kIdentity), kKyEdNormal);
  // User point 1,2 was 10,0 plus 0,1 minus 2,0, that is 8,1 in the world. The points given for the
  // angle and the distance did not replace it: 4,2 would have led to 8,4.
  EXPECT_TRUE(kyedLastPoint().isEqualTo({8, 1, 0}));
}

TEST_F(KyEdInputTest, PromptsAreRecordedWithTheirKeywords)
{
  KyEdTestInput input({"1,1", "W"});
  KyGePoint3d point;
  kyedGetPoint(nullptr, "\nSpecify start point: ", point);
  kyedInitGet(0, "Width Close");
  // The same variable serves as base and result. "W" answers with a keyword here, not with a
  // point.
  kyedGetPoint(&point, "\nSpecify next point or [Width/Close]: ", point);
  ASSERT_EQ(kyedPromptLog().size(), 2u);
  // The newline that starts the prompt is not part of the recorded text.
  EXPECT_EQ(kyedPromptLog()[0].text, "Specify start point: ");
  EXPECT_EQ(kyedPromptLog()[0].keywords, "");
  EXPECT_EQ(kyedPromptLog()[1].text, "Specify next point or [Width/Close]: ");
  EXPECT_EQ(kyedPromptLog()[1].keywords, "Width Close");
  // The controls held for one prompt only.
  KyEdTestInput more({"W", "^C"});
  EXPECT_EQ(kyedGetPoint(nullptr, "\nAgain: ", point), kKyEdCancel);
}

TEST_F(KyEdInputTest, TransparentCommandsRunInsideAPrompt)
{
  // Both commands raise the same counter, so a final 1 shows that only the transparent one ran;
  // the modal one is not started inside the prompt, which then goes on to take "2,2".
  int zooms = 0;
  KyEdCommandStack* stack = kyedRegCmds();
  ASSERT_EQ(stack->addCommand("TESTED", "TZOOM", "TZOOM", KyEd::kTransparent, [&] { ++zooms; }),
            Kymo::eOk);
  ASSERT_EQ(stack->addCommand("TESTED", "TMODAL", "TMODAL", KyEd::kModal, [&] { ++zooms; }),
            Kymo::eOk);
  KyEdTestInput input({"'tzoom", "'TMODAL", "2,2"});
  KyGePoint3d point;
  EXPECT_EQ(kyedGetPoint(nullptr, "\nPoint: ", point), kKyEdNormal);
  EXPECT_EQ(zooms, 1);
  EXPECT_TRUE(point.isEqualTo({2, 2, 0}));
  // The callbacks refer to the local counter, so the group must go before the test returns.
  stack->removeGroup("TESTED");
}

} // namespace
