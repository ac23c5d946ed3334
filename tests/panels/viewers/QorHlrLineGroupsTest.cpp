// QorHlrLineGroupsTest.cpp - the overlap removal of hidden-line results: the
// indexed groups, over cells of several sizes, against a walk of every line
// of the group (the way a new line meets them when nothing is indexed), the
// cut order and the trims.
#include "QorHlrLineGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "QorGeTolerance.h"
#include "QorHlrDirectGroups.h"

namespace {

// Checks the indexed line groups in two ways: by comparison with two slower implementations on
// random captures, and by small cases with known results. The captures come from a generator with
// a fixed seed, go line by line into both sides, and are compared per group as text. The small
// cases call classification, cut insertion, trimming and splitting directly. Lines have to be
// classified before they enter the indexed groups, because that call picks the group and may swap
// the ends.
QorHlrResultLine hlrLine(double x1, double y1, double z1, double x2, double y2, double z2,
                         int index = 0, bool hidden = false)
{
  QorHlrResultLine line;
  line.start = {x1, y1, z1};
  line.end = {x2, y2, z2};
  line.propertyIndex = index;
  line.hidden = hidden;
  return line;
}

// Six decimals are printed, so smaller differences don't count. Cuts are left out, and tests that
// care about them check them separately.
std::string hlrDescribe(const QorHlrResultLine& line)
{
  return "(" + std::to_string(line.start.x) + "," + std::to_string(line.start.y) + "," +
         std::to_string(line.start.z) + ")-(" + std::to_string(line.end.x) + "," +
         std::to_string(line.end.y) + "," + std::to_string(line.end.z) + ") #" +
         std::to_string(line.propertyIndex) + (line.hidden ? " hidden" : "");
}

/// A capture of a few lines on a coarse grid, so that lines run on one
/// another, share ends, repeat and cross in depth often.
std::vector<QorHlrResultLine> hlrRandomCapture(std::mt19937& random)
{
  std::uniform_int_distribution<int> grid(0, 8), depth(0, 3), kind(0, 3), count(2, 40);
  // One line in four comes out hidden, so that identical lines of different visibility occur too.
  std::uniform_int_distribution<int> coin(0, 3);
  std::vector<QorHlrResultLine> lines;
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    double x1 = grid(random), y1 = grid(random), x2 = grid(random), y2 = grid(random);
    switch (kind(random)) {
    case 0:
      y2 = y1; // horizontal
      break;
    case 1:
      x2 = x1; // vertical
      break;
    case 2: // on a diagonal, so that oblique lines overlap too
      // A slope of one half can leave the whole-number grid: from (1, 2) to x 4 the end gets y
      // 3.5.
      y2 = y1 + (x2 - x1) / 2;
      break;
    default:
      break;
    }
    // The index i tells the lines apart, so a comparison also shows which of two identical lines
    // survived. Lines that come out as points are kept here and dropped by classification.
    lines.push_back(hlrLine(x1, y1, depth(random), x2, y2, depth(random), i, coin(random) == 0));
  }
  return lines;
}

struct CellCase {
  const char* name;
  double cellSize;
};
// Grid lines stand 1 apart, so the sizes lie below, at and above that spacing. Cells only speed up
// the search; the lines kept must be the same for each size.
const CellCase kCellCases[] = {{"oneCell", 0.0},
                               {"cellsSmallerThanTheGrid", 0.7},
                               {"cellsOfTheGrid", 1.0},
                               {"cellsOfSeveralLines", 3.0}};

class QorHlrLineGroupsAgree : public ::testing::TestWithParam<CellCase> {};

TEST_P(QorHlrLineGroupsAgree, TheIndexedGroupsKeepTheLinesAWalkOfTheWholeGroupKeeps)
{
  // The fixed seed gives each cell size the same captures and makes a reported capture number
  // repeatable.
  std::mt19937 random(133);
  for (int capture = 0; capture < 200; ++capture) {
    const std::vector<QorHlrResultLine> lines = hlrRandomCapture(random);
    HlrDirectGroups direct;
    QorHlrLineGroups indexed;
    indexed.setCellSize(GetParam().cellSize);
    for (const QorHlrResultLine& line : lines) {
      direct.add(line);
      // Classifying may turn the line round, so it works on a copy and leaves the capture as it
      // was made.
      QorHlrResultLine copy = line;
      const int group = qorHlrClassify(copy);
      if (group >= 0)
        indexed.addCleaned(group, copy);
    }
    for (int group = 0; group < 4; ++group) {
      const std::vector<QorHlrResultLine>& expected = direct.group(group);
      const std::vector<QorHlrResultLine*> got = indexed.lines(group);
      // Stops on a different count, since the loop below indexes both lists together.
      ASSERT_EQ(got.size(), expected.size()) << "capture " << capture << " group " << group;
      // Here the order counts as well as the content: the direct walk stores its lines in the same
      // sequence as the indexed groups.
      for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(hlrDescribe(*got[i]), hlrDescribe(expected[i]))
            << "capture " << capture << " group " << group << " line " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorHlrLineGroupsAgree, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The indexed groups against the overlap removal written out plainly
/// from its rules, on the same random captures.
TEST_P(QorHlrLineGroupsAgree, TheIndexedGroupsKeepTheLinesThePlainRulesKeep)
{
  std::mt19937 random(133);
  for (int capture = 0; capture < 200; ++capture) {
    const std::vector<QorHlrResultLine> lines = hlrRandomCapture(random);
    HlrPlainGroups plain;
    QorHlrLineGroups indexed;
    indexed.setCellSize(GetParam().cellSize);
    for (const QorHlrResultLine& line : lines) {
      plain.add(line);
      QorHlrResultLine copy = line;
      const int group = qorHlrClassify(copy);
      if (group >= 0)
        indexed.addCleaned(group, copy);
    }
    for (int group = 0; group < 4; ++group) {
      std::vector<std::string> expected, got;
      for (const QorHlrResultLine& line : plain.group(group))
        expected.push_back(hlrDescribe(line));
      for (const QorHlrResultLine* line : indexed.lines(group))
        got.push_back(hlrDescribe(*line));
      // The plain rules are held only to the same set of lines, so both lists are sorted;
      // duplicates still count.
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, expected) << "capture " << capture << " group " << group;
    }
  }
}

// The start is the one expected after classification, which tells whether the ends were swapped.
struct ClassifyCase {
  const char* name;
  QorHlrResultLine line;
  int group;
  KyGePoint3d start;
};

// In the first row the line differs in depth only and keeps its ends, with group -1. The diagonal
// has dx and dy both 3, and a tie goes to steep.
const ClassifyCase kClassifyCases[] = {
    {"pointDownwardsInDepth", hlrLine(1, 1, 0, 1, 1, 9), -1, {1, 1, 0}},
    {"verticalTurnedUp", hlrLine(2, 5, 0, 2, 1, 0), kQorHlrVertical, {2, 1, 0}},
    {"horizontalTurnedRight", hlrLine(5, 2, 0, 1, 2, 0), kQorHlrHorizontal, {1, 2, 0}},
    {"shallowTurnedRight", hlrLine(5, 2, 0, 1, 0, 0), kQorHlrShallow, {1, 0, 0}},
    {"steepTurnedUp", hlrLine(1, 5, 0, 2, 1, 0), kQorHlrSteep, {2, 1, 0}},
    {"diagonalIsSteep", hlrLine(3, 3, 0, 0, 0, 0), kQorHlrSteep, {0, 0, 0}},
};

class QorHlrClassify : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(QorHlrClassify, ALineGoesToTheGroupOfItsDirectionRunningTheGroupsWay)
{
  // A copy is needed, as the parameter is constant and classification may swap the ends.
  QorHlrResultLine line = GetParam().line;
  EXPECT_EQ(qorHlrClassify(line), GetParam().group);
  EXPECT_TRUE(line.start.isEqualTo(GetParam().start)) << hlrDescribe(line);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorHlrClassify, ::testing::ValuesIn(kClassifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorHlrLineGroups, AnEndingCutGoesBeforeAnEqualCutAndABeginningOneAfterIt)
{
  QorHlrResultLine line = hlrLine(0, 0, 0, 10, 0, 0);
  qorHlrInsertCut(line, 0.5, 0);
  qorHlrInsertCut(line, 0.2, 1);
  qorHlrInsertCut(line, 0.5, 1);
  qorHlrInsertCut(line, 0.5, 0);
  qorHlrInsertCut(line, 0.9, 0);
  // The list grows from 0.5 to 0.2, 0.5; the 0.5 with flag 1 then goes in front of the equal one,
  // the next with flag 0 behind both, and 0.9 at the end.
  EXPECT_EQ(line.cuts, (std::vector<double>{0.2, 0.5, 0.5, 0.5, 0.9}));
  EXPECT_EQ(line.cutFlags, (std::vector<int>{1, 1, 0, 0, 0}));
}

struct CutPlaceCase {
  const char* name;
  double offset; ///< from the cut already there, in point tolerances
  int flag;
  bool before; ///< the new cut goes before the one there
};

// Cuts within a tenth of the point tolerance stand at one place, where an
// ending cut goes first and a beginning one last.
const CutPlaceCase kCutPlaceCases[] = {
    {"anEndingCutAHairAboveGoesFirst", 0.05, 1, true},
    {"anEndingCutClearlyAboveGoesAfter", 0.5, 1, false},
    {"aBeginningCutAHairBelowGoesLast", -0.05, 0, false},
    {"aBeginningCutClearlyBelowGoesFirst", -0.5, 0, true},
};

class QorHlrCutPlace : public ::testing::TestWithParam<CutPlaceCase> {};

TEST_P(QorHlrCutPlace, EachCutTakesItsPlaceAmongTheCutsThere)
{
  const CutPlaceCase& c = GetParam();
  QorHlrResultLine line = hlrLine(0, 0, 0, 10, 0, 0);
  // The cut already there is of the opposite kind, so the flags show which of the two stands first
  // even where the values nearly agree.
  qorHlrInsertCut(line, 0.5, 1 - c.flag);
  const double t = 0.5 + c.offset * qorEqualPoint();
  qorHlrInsertCut(line, t, c.flag);
  // A cut slightly above 0.5 may stand in front of it, so the values are ascending only to within
  // a tenth of the tolerance.
  const std::vector<double> cuts =
      c.before ? std::vector<double>{t, 0.5} : std::vector<double>{0.5, t};
  const std::vector<int> flags =
      c.before ? std::vector<int>{c.flag, 1 - c.flag} : std::vector<int>{1 - c.flag, c.flag};
  EXPECT_EQ(line.cuts, cuts);
  EXPECT_EQ(line.cutFlags, flags);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorHlrCutPlace, ::testing::ValuesIn(kCutPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorHlrLineGroups, ALineCoveredAfterItCutAnotherLeavesThatOneWholeWithNoCuts)
{
  QorHlrLineGroups groups;
  // Two shallow lines crossing at (5, 1): the first near, the second deep.
  QorHlrResultLine front = hlrLine(0, 0, 0, 10, 2, 0, 0);
  QorHlrResultLine back = hlrLine(0, 2, 10, 10, 0, 10, 1);
  // Runs along the near line, as y is x / 5 on both, but at depth 5. Its end (5, 1) also lies on
  // the deep line, where the depth is 10.
  QorHlrResultLine covered = hlrLine(2, 0.4, 5, 5, 1, 5, 2);
  ASSERT_EQ(qorHlrClassify(front), kQorHlrShallow);
  ASSERT_EQ(qorHlrClassify(back), kQorHlrShallow);
  ASSERT_EQ(qorHlrClassify(covered), kQorHlrShallow);
  groups.addCleaned(kQorHlrShallow, front);
  groups.addCleaned(kQorHlrShallow, back);
  // Its end cuts the deep line where they cross, then the near line covers it.
  groups.addCleaned(kQorHlrShallow, covered);
  // The deep line is stored last and so is met first; it gets its cut before the near line covers
  // the new one. Both stored lines must remain, and the cut must not have been carried out.
  ASSERT_EQ(groups.count(), 2);
  const QorHlrResultLine& kept = *groups.line(1);
  EXPECT_EQ(hlrDescribe(kept), hlrDescribe(back));
  EXPECT_TRUE(kept.cuts.empty());
  EXPECT_TRUE(kept.cutFlags.empty());
}

TEST(QorHlrLineGroups, TwoCutsEmptyAtOneEndLeaveTheOtherPartOnly)
{
  QorHlrResultLine line = hlrLine(0, 0, 0, 10, 0, 0, 4, true);
  // The first cut lies at the start, so nothing stays in front of it, and only the part from 0.6
  // on remains, x 6 to 10.
  line.cuts = {0.0, 0.6};
  line.cutFlags = {0, 1};
  std::vector<QorHlrResultLine> pieces;
  qorHlrTrim(line, pieces);
  EXPECT_TRUE(pieces.empty());
  EXPECT_EQ(hlrDescribe(line), hlrDescribe(hlrLine(6, 0, 0, 10, 0, 0, 4, true)));
  EXPECT_TRUE(line.cuts.empty());
  // The cuts now refer to the shortened line: 0.5 of 6 to 10 is x 8, and 1.0 is its end, so the
  // part 6 to 8 stays.
  line.cuts = {0.5, 1.0};
  line.cutFlags = {0, 1};
  qorHlrTrim(line, pieces);
  EXPECT_EQ(hlrDescribe(line), hlrDescribe(hlrLine(6, 0, 0, 8, 0, 0, 4, true)));
}

TEST(QorHlrLineGroups, APieceBetweenCutsNoLongerThanTheirToleranceIsDropped)
{
  QorHlrResultLine line = hlrLine(0, 0, 0, 10, 0, 0);
  // Flag 1 begins a visible piece and the next cut ends it. The first pair is 5e-9 apart, under
  // the limit of 1e-8, and is dropped; the second gives x 7 to 8. Nothing is visible before the
  // first cut or after the last.
  line.cuts = {0.3, 0.3 + 5e-9, 0.7, 0.8};
  line.cutFlags = {1, 0, 1, 0};
  std::vector<QorHlrResultLine> pieces;
  qorHlrSplit(line, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(hlrDescribe(pieces[0]), hlrDescribe(hlrLine(7, 0, 0, 8, 0, 0)));
}

} // namespace
