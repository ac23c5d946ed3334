// QorStreamSinksTest.cpp - the z-filter, vector and curves streams.
#include <gtest/gtest.h>

#include "KyDbHatch.h"
#include "KyDbLine.h"
#include "KyDbMText.h"
#include "KyGeCircArc3d.h"
#include "QorStreamCurves.h"
#include "QorStreamExtent.h"
#include "QorStreamTestDrawing.h"
#include "QorStreamVector.h"
#include "QorStreamZFilter.h"

namespace {

using Segment = std::pair<KyGePoint3d, KyGePoint3d>;

std::vector<Segment> linesOf(const QorStreamZFilter& filter)
{
  std::vector<Segment> out;
  for (std::size_t i = 0; i < filter.lineCount(); ++i)
    out.emplace_back(filter.lineAt(i)->startPoint(), filter.lineAt(i)->endPoint());
  EXPECT_EQ(filter.lineAt(filter.lineCount()), nullptr);
  return out;
}

std::string text(const std::vector<Segment>& lines)
{
  std::string out;
  for (const auto& [a, b] : lines)
    out += "(" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.z) +
           ")-(" + std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.z) +
           ") ";
  return out;
}

struct ZCase {
  const char* name;
  std::vector<Segment> drawn;
  std::vector<Segment> kept;
};

class QorStreamZFilterCases : public ::testing::TestWithParam<ZCase> {};

TEST_P(QorStreamZFilterCases, KeepsTheLowestWhereLinesOverlapInPlan)
{
  QorStreamZFilter filter;
  for (const auto& [a, b] : GetParam().drawn)
    filter.line3d(a, b);
  const auto kept = linesOf(filter);
  ASSERT_EQ(kept.size(), GetParam().kept.size()) << text(kept);
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_TRUE(kept[i].first.isEqualTo(GetParam().kept[i].first) &&
                kept[i].second.isEqualTo(GetParam().kept[i].second))
        << i << ": " << text(kept);
}

using P = KyGePoint3d;
INSTANTIATE_TEST_SUITE_P(
    QorStreamSinksTest, QorStreamZFilterCases,
    ::testing::Values(
        ZCase{"LineDrawnTwiceAtOneHeightKeepsOneCopy",
              {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 0), P(0, 0, 0)}},
              {{P(0, 0, 0), P(10, 0, 0)}}},
        ZCase{"HigherOverlappingLineLosesTheOverlap",
              {{P(0, 0, 0), P(10, 0, 0)}, {P(5, 0, 3), P(15, 0, 3)}},
              {{P(0, 0, 0), P(10, 0, 0)}, {P(10, 0, 3), P(15, 0, 3)}}},
        ZCase{"LowerLineDrawnSecondCutsTheHigherOne",
              {{P(5, 0, 3), P(15, 0, 3)}, {P(0, 0, 0), P(10, 0, 0)}},
              {{P(10, 0, 3), P(15, 0, 3)}, {P(0, 0, 0), P(10, 0, 0)}}},
        ZCase{"ShortLineOverALongerOneIsDropped",
              {{P(0, 0, 0), P(10, 0, 0)}, {P(3, 0, 3), P(6, 0, 3)}},
              {{P(0, 0, 0), P(10, 0, 0)}}},
        ZCase{"ShortLineUnderALongerOneSplitsIt",
              {{P(0, 0, 3), P(10, 0, 3)}, {P(3, 0, 0), P(6, 0, 0)}},
              {{P(6, 0, 3), P(10, 0, 3)}, {P(0, 0, 3), P(3, 0, 3)}, {P(3, 0, 0), P(6, 0, 0)}}},
        ZCase{"LongLineOverAShortOneKeepsItsOuterPieces",
              {{P(3, 0, 0), P(6, 0, 0)}, {P(0, 0, 3), P(10, 0, 3)}},
              {{P(3, 0, 0), P(6, 0, 0)}, {P(0, 0, 3), P(3, 0, 3)}, {P(6, 0, 3), P(10, 0, 3)}}},
        ZCase{"LongLineUnderAShortOneRemovesIt",
              {{P(3, 0, 3), P(6, 0, 3)}, {P(0, 0, 0), P(10, 0, 0)}},
              {{P(0, 0, 0), P(10, 0, 0)}}},
        ZCase{"HigherLineOverTwoTouchingLowerOnesKeepsItsOuterPieces",
              {{P(3, 0, 0), P(6, 0, 0)}, {P(6, 0, 0), P(9, 0, 0)}, {P(0, 0, 3), P(20, 0, 3)}},
              {{P(3, 0, 0), P(6, 0, 0)},
               {P(6, 0, 0), P(9, 0, 0)},
               {P(0, 0, 3), P(3, 0, 3)},
               {P(9, 0, 3), P(20, 0, 3)}}},
        ZCase{"VerticalLineIsDropped", {{P(1, 1, 0), P(1, 1, 5)}}, {}},
        ZCase{"GroupsNeverMeet",
              // Along y first, then along x, then mostly x, then mostly y.
              {{P(0, 0, 5), P(0, 10, 5)},
               {P(0, 0, 0), P(10, 0, 0)},
               {P(0, 0, 1), P(10, 2, 1)},
               {P(0, 0, 2), P(2, 10, 2)}},
              {{P(0, 0, 5), P(0, 10, 5)},
               {P(0, 0, 0), P(10, 0, 0)},
               {P(0, 0, 1), P(10, 2, 1)},
               {P(0, 0, 2), P(2, 10, 2)}}},
        ZCase{"EndsAreOrderedAlongTheGroupsAxis",
              {{P(0, 10, 0), P(0, 0, 0)}, {P(9, 4, 0), P(1, 2, 0)}},
              {{P(0, 0, 0), P(0, 10, 0)}, {P(1, 2, 0), P(9, 4, 0)}}},
        ZCase{"SlopedLinesOverlapLikeStraightOnes",
              {{P(0, 0, 0), P(10, 5, 0)}, {P(4, 2, 1), P(14, 7, 1)}},
              {{P(0, 0, 0), P(10, 5, 0)}, {P(10, 5, 1), P(14, 7, 1)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QorStreamSinksTest, VectorStreamKeepsSegmentsInOrderAndFillsItsBlock)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId blockId = drawing.addBlock("TARGET");
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
    QorStreamVector stream(&drawing.db, block.get());
    EXPECT_FALSE(stream.drawsHatching());
    EXPECT_FALSE(stream.wantsMappedOutput());
    stream.pushLayer(drawing.l2);
    stream.circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 0,
                                   3.14159265358979 / 2));
    stream.popLayer();
    ASSERT_GT(stream.lines().size(), 2u);
    // A chain from the arc's start to its end.
    KyGePoint3d at(10, 0, 0);
    for (const auto& line : stream.lines()) {
      const auto& segment = static_cast<const KyGeLineSeg3d&>(*line);
      EXPECT_TRUE(segment.startPoint().isEqualTo(at));
      at = segment.endPoint();
    }
    EXPECT_TRUE(at.isEqualTo(KyGePoint3d(0, 10, 0)));
    std::vector<KyDbObjectId> ids;
    for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
    ASSERT_EQ(ids.size(), stream.lines().size());
    KyDbOpenGuard<KyDbLine> first(ids.front(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->layerId(), drawing.l2);
    EXPECT_TRUE(first->startPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
  }
  QorStreamVector plain(&drawing.db);
  plain.line3d(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(plain.lines().size(), 1u);
}

TEST(QorStreamSinksTest, CurvesStreamKeepsLinesArcsAndWhatItIsAskedFor)
{
  QorStreamTestDrawing drawing;
  QorStreamTestFont font;
  QorStreamCurves curves(&drawing.db);
  EXPECT_TRUE(curves.drawsHatching());
  EXPECT_FALSE(curves.wantsMappedOutput());
  const KyGeCircArc3d circle(KyGePoint3d(), KyGeVector3d::kZAxis, 2.0);
  curves.circArc3d(circle);
  curves.line3d(KyGePoint3d(1, 1, 0), KyGePoint3d(1, 1, 0)); // no length, kept all the same
  curves.textWithHeight(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 1, 0, "I");
  KyDbMText mtext;
  mtext.setContents("I");
  curves.drawEntity(&mtext, true);
  KyDbHatch hatch;
  curves.drawEntity(&hatch, true);
  EXPECT_EQ(curves.arcs().size(), 1u);
  EXPECT_EQ(curves.lines().size(), 1u);

  QorStreamCurves open(&drawing.db);
  open.setSkipTexts(false);
  open.setKeepArcs(false);
  open.textWithHeight(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 1, 0, "I");
  const std::size_t strokes = open.lines().size();
  EXPECT_GE(strokes, 1u) << "the text's strokes";
  open.circArc3d(circle);
  EXPECT_TRUE(open.arcs().empty());
  EXPECT_GT(open.lines().size(), strokes + 4) << "the circle's samples";
  open.setDrawsHatching(false);
  open.setWantsMappedOutput(true);
  EXPECT_FALSE(open.drawsHatching());
  EXPECT_TRUE(open.wantsMappedOutput());
}

TEST(QorStreamSinksTest, ExtentsOfACircleAreItsBox)
{
  QorStreamTestDrawing drawing;
  QorStreamExtent extent(&drawing.db);
  EXPECT_FALSE(extent.extents().isValid());
  extent.circle(KyGePoint3d(), 1.0, KyGeVector3d::kZAxis);
  EXPECT_TRUE(extent.extents().minPoint().isEqualTo(KyGePoint3d(-1, -1, 0)));
  EXPECT_TRUE(extent.extents().maxPoint().isEqualTo(KyGePoint3d(1, 1, 0)));
}

} // namespace
