// QorStreamSinksTest.cpp - the z-filter, vector and curves streams.
#include <gtest/gtest.h>

#include <numbers>

#include <cmath>
#include <functional>

#include "FormixBody.h"
#include "KyDbHatch.h"
#include "KyDbLine.h"
#include "KyDbMText.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeTolerance.h"
#include "QorImpMaskProfile.h"
#include "QorStreamCurves.h"
#include "QorStreamExtent.h"
#include "QorStreamTestDrawing.h"
#include "QorStreamVector.h"
#include "QorStreamZFilter.h"

namespace {

using Segment = std::pair<KyGePoint3d, KyGePoint3d>;

// Copies the filter's lines out by index, in the order the filter holds them, because the cases
// compare results position by position. The helper returns a value, so it can use EXPECT but not
// ASSERT, which needs a void function.
std::vector<Segment> linesOf(const QorStreamZFilter& filter)
{
  std::vector<Segment> out;
  for (std::size_t i = 0; i < filter.lineCount(); ++i)
    out.emplace_back(filter.lineAt(i)->startPoint(), filter.lineAt(i)->endPoint());
  // The index just past the end must give null rather than an error, so this check runs once for
  // whatever number of lines a case leaves, including zero.
  EXPECT_EQ(filter.lineAt(filter.lineCount()), nullptr);
  return out;
}

// Spells out segments for failure messages. Google Test evaluates what is streamed after a check
// only when that check fails, so passing cases never build this string.
std::string text(const std::vector<Segment>& lines)
{
  std::string out;
  for (const auto& [a, b] : lines)
    out += "(" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.z) +
           ")-(" + std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.z) +
           ") ";
  return out;
}

// One run of the filter. The order in drawn matters because a later line can cut an earlier one,
// and the order in kept matters because results are matched by index. The name becomes part of the
// test's name, so it must be unique in the suite and hold only letters, digits and underscores.
struct ZCase {
  const char* name;
  std::vector<Segment> drawn;
  std::vector<Segment> kept;
};

class QorStreamZFilterCases : public ::testing::TestWithParam<ZCase> {};

// Feeds the drawn lines in order, then compares both ends of what is left, heights included.
// Direction counts too: a segment returned with its ends swapped fails.
TEST_P(QorStreamZFilterCases, KeepsTheLowestWhereLinesOverlapInPlan)
{
  QorStreamZFilter filter;
  for (const auto& [a, b] : GetParam().drawn)
    filter.line3d(a, b);
  const auto kept = linesOf(filter);
  // This has to stop the test on a mismatch, since the loop below uses one index for both vectors
  // and would run past the end of the expected one.
  ASSERT_EQ(kept.size(), GetParam().kept.size()) << text(kept);
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_TRUE(kept[i].first.isEqualTo(GetParam().kept[i].first) &&
                kept[i].second.isEqualTo(GetParam().kept[i].second))
        << i << ": " << text(kept);
}

using P = KyGePoint3d;
// Overlap is judged in plan and the lower line wins, whichever was drawn first. Take a line from x
// 0 to 10 at height 3, then one from 3 to 6 at height 0: the high line loses 3 to 6 and leaves two
// pieces. The expected order shows the bookkeeping: the far piece 6 to 10 comes first, then 0 to
// 3, then the new low line. When the new line is the one being cut, its pieces follow in ascending
// order instead. Lower lines that merely touch, 3 to 6 and 6 to 9, leave no empty piece between
// them.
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

// Draws a quarter arc into a stream that has a target block and checks the result twice: as the
// segments the stream holds and as the entities that landed in the block. A second stream without
// a block shows that the block is optional.
TEST(QorStreamSinksTest, VectorStreamKeepsSegmentsInOrderAndFillsItsBlock)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId blockId = drawing.addBlock("TARGET");
  {
    // The block is opened for write because the stream appends to it through this pointer. The
    // guard is declared before the stream, so it outlives the stream inside this scope.
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
    QorStreamVector stream(&drawing.db, block.get());
    EXPECT_FALSE(stream.drawsHatching());
    EXPECT_FALSE(stream.wantsMappedOutput());
    // The layer is pushed before the arc and popped before anything is checked, so the layer found
    // on the entity further down must have been stored at the time of drawing.
    stream.pushLayer(drawing.l2);
    stream.circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 0,
                                   3.14159265358979 / 2));
    stream.popLayer();
    // More than two segments proves that the arc was really sampled. It also guarantees that the
    // first id read below exists.
    ASSERT_GT(stream.lines().size(), 2u);
    // A chain from the arc's start to its end.
    KyGePoint3d at(10, 0, 0);
    for (const auto& line : stream.lines()) {
      // The list hands out a more general curve type and this cast is unchecked, so it relies on
      // this stream storing nothing but line segments.
      const auto& segment = static_cast<const KyGeLineSeg3d&>(*line);
      EXPECT_TRUE(segment.startPoint().isEqualTo(at));
      at = segment.endPoint();
    }
    EXPECT_TRUE(at.isEqualTo(KyGePoint3d(0, 10, 0)));
    std::vector<KyDbObjectId> ids;
    for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
    // One entity per segment: equal counts show that nothing was added to the block twice or left
    // out.
    ASSERT_EQ(ids.size(), stream.lines().size());
    KyDbOpenGuard<KyDbLine> first(ids.front(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->layerId(), drawing.l2);
    EXPECT_TRUE(first->startPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
  }
  // With no block given, the stream still collects its segments in memory.
  QorStreamVector plain(&drawing.db);
  plain.line3d(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(plain.lines().size(), 1u);
}

// Uses two streams. The first keeps its default settings, under which arcs stay arcs and texts are
// skipped. The second has both settings reversed, so texts arrive as strokes and the circle as
// sampled lines.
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
  KyGiTextStyle style;
  style.setFileName("txt");
  style.setTextSize(1.0);
  curves.text(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "I", -1, false, style);
  KyDbMText mtext;
  mtext.setContents("I");
  curves.drawEntity(&mtext, true);
  // A hatch with no loops and no pattern set: drawing it must add no curve, even though this
  // stream says that it draws hatching.
  KyDbHatch hatch;
  curves.drawEntity(&hatch, true);
  // Of the six things drawn, only the circle and the zero-length line may remain. Both texts, the
  // multiline text and the empty hatch leave the counts at one and one.
  EXPECT_EQ(curves.arcs().size(), 1u);
  EXPECT_EQ(curves.lines().size(), 1u);

  QorStreamCurves open(&drawing.db);
  open.setSkipTexts(false);
  open.setKeepArcs(false);
  open.textWithHeight(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 1, 0, "I");
  // The list keeps growing across the calls, so the count is saved after each step and the next
  // check compares against it instead of a fixed number.
  const std::size_t heightStrokes = open.lines().size();
  EXPECT_GE(heightStrokes, 1u) << "the text's strokes";
  open.text(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "I", -1, false, style);
  const std::size_t strokes = open.lines().size();
  EXPECT_GT(strokes, heightStrokes) << "the styled text's strokes";
  open.circArc3d(circle);
  EXPECT_TRUE(open.arcs().empty());
  // With arcs not kept, the circle has to show up among the lines, and as more than four of them,
  // so a mere square would not pass.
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
  // A stream that has drawn nothing has an invalid box. Other tests here use the same check to say
  // that something did not count.
  EXPECT_FALSE(extent.extents().isValid());
  extent.circle(KyGePoint3d(), 1.0, KyGeVector3d::kZAxis);
  EXPECT_TRUE(extent.extents().minPoint().isEqualTo(KyGePoint3d(-1, -1, 0)));
  EXPECT_TRUE(extent.extents().maxPoint().isEqualTo(KyGePoint3d(1, 1, 0)));
  // This goes to the same stream as the circle, so the box becomes the union of both. The ellipse
  // reaches 3 along x but only 0.5 along y, so x grows to 3 either way while y stays at the
  // circle's 1.
  extent.ellipArc3d(
      KyGeEllipArc3d(KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 3, 0.5));
  // The ellipse's box is its own, not a sampling of it.
  const KyGePoint3d low = extent.extents().minPoint(), high = extent.extents().maxPoint();
  EXPECT_NEAR(low.x, -3, 1e-4);
  EXPECT_NEAR(low.y, -1, 1e-9);
  EXPECT_NEAR(high.x, 3, 1e-4);
  EXPECT_NEAR(high.y, 1, 1e-9);
  // Turned by 45 degrees no sample lands on the extremes, sqrt(3^2 / 2 +
  // 0.5^2 / 2) each way: samples fall short of them, the box does not.
  QorStreamExtent turned(&drawing.db);
  // The major axis points along the diagonal, about (0.707, 0.707, 0), and the minor axis passed
  // below is the same vector turned by 90 degrees, (-0.707, 0.707, 0).
  const KyGeVector3d major = KyGeVector3d(1, 1, 0).normal();
  turned.ellipArc3d(
      KyGeEllipArc3d(KyGePoint3d(), major, KyGeVector3d(-major.y, major.x, 0), 3, 0.5));
  // The reach is sqrt(4.5 + 0.125), about 2.1506.
  const double reach = std::sqrt(4.5 + 0.125);
  // The two pairs of checks are uneven on purpose of the rule they hold: the box may fall short of
  // the true extreme by no more than 1e-12, while the checks further down let it overshoot by up
  // to 1e-4.
  EXPECT_GE(turned.extents().maxPoint().x, reach - 1e-12);
  EXPECT_LE(turned.extents().minPoint().y, -reach + 1e-12);
  EXPECT_NEAR(turned.extents().maxPoint().x, reach, 1e-4);
  EXPECT_NEAR(turned.extents().minPoint().y, -reach, 1e-4);
}

/// A two-vertex polyline from the origin to (x, 0): bulge, width and thickness as given.
std::unique_ptr<KyDbPolyline> twoVertexPline(double x, double bulge, double width, double thickness)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  // A bulge belongs to the segment that starts at its vertex, so only vertex 0 carries it. It is
  // the tangent of a quarter of the arc's angle: 1 means 180 degrees, and with x = 2 that is a
  // half circle of radius 1 about (1, 0). A positive bulge runs counterclockwise, which puts the
  // arc below the chord, down to y = -1.
  polyline->addVertexAt(0, KyGePoint2d(0, 0), bulge, width, width);
  polyline->addVertexAt(1, KyGePoint2d(x, 0), 0, width, width);
  polyline->setThickness(thickness);
  return polyline;
}

// Every point an entry point is given counts, seen or not; the model
// transform places them.
TEST(QorStreamExtentTest, EveryGivenPointCounts)
{
  constexpr double kDegree = std::numbers::pi / 180;
  QorStreamTestDrawing drawing;
  const KyGePoint3d p(2, 3, 4);
  // Pairs a drawing action with the box it must leave. The lambdas in the table capture this
  // test's locals by reference, so the table must not outlive them.
  struct Case {
    const char* name;
    std::function<void(QorStreamExtent&)> draw;
    KyGePoint3d low, high;
  };
  const KyGePoint3d square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::uint8_t hidden[4] = {0, 0, 0, 0};
  const KyGePoint3d row[3] = {{0, 0, 0}, {5, 0, 0}, {9, 1, 0}};
  // A face list gives a vertex count and then that many indexes: 3, followed by 0, 1 and 2. The
  // list has four entries, which is the length passed to shell3d, and index 3 is not named by it.
  const std::int32_t oneTriangle[4] = {3, 0, 1, 2};
  // The table starts with degenerate input, a single point or a line without length, whose box has
  // equal corners yet must be valid. Then come transforms that keep a curve's kind and transforms
  // that change it. The polylines close it: a width of 2 spreads one unit to each side of the
  // path, so y runs from -1 to 1, and a thickness of 3 raises the box from z = 0 to z = 3.
  const Case cases[] = {
      {"onePointPolyline", [&](QorStreamExtent& s) { s.polyline3d(&p, 1, false, 0, nullptr); }, p,
       p},
      {"zeroLengthLine", [&](QorStreamExtent& s) { s.line3d(p, p); }, p, p},
      {"onePointArray", [&](QorStreamExtent& s) { s.pointArray({p}, false, 0); }, p, p},
      {"hiddenEdges",
       [&](QorStreamExtent& s) { s.polygonWithEdges(square, hidden, 4); },
       {0, 0, 0},
       {1, 1, 0}},
      {"oneRowMesh",
       [&](QorStreamExtent& s) { s.mesh3d(1, 3, row, nullptr, nullptr, nullptr); },
       {0, 0, 0},
       {9, 1, 0}},
      {"unusedShellVertex",
       [&](QorStreamExtent& s) { s.shell3d(4, square, 4, oneTriangle, nullptr, nullptr, nullptr); },
       {0, 0, 0},
       {1, 1, 0}},
      {"pointEntity",
       [&](QorStreamExtent& s) {
         KyDbPoint point(p);
         s.drawEntity(&point, false);
       },
       p, p},
      {"maskedLine",
       [&](QorStreamExtent& s) {
         // A mask keeping only the unit square would cut the line to x <= 1.
         auto profile = std::make_unique<QorGeProfile>();
         profile->addRing(std::make_unique<QorGeRing>(
             std::vector<KyGePoint2d>{{0, -1}, {1, -1}, {1, 1}, {0, 1}}));
         // Ownership moves in two steps, the profile into the mask and the mask into the stream,
         // so neither local pointer may be used after its move.
         auto mask = std::make_unique<QorImpMaskProfile>();
         mask->setKeepInside(true);
         mask->setProfile(std::move(profile));
         s.pushClipProfile(std::move(mask));
         // The line is drawn while the mask is still in force, and the expected box nevertheless
         // reaches x = 9.
         s.line3d({0, 0, 0}, {9, 0, 0});
         s.popClipProfile();
       },
       {0, 0, 0},
       {9, 0, 0}},
      {"moved",
       [&](QorStreamExtent& s) {
         s.pushModelTransform(KyGeMatrix3d::translation({10, 0, 0}));
         s.line3d(p, p);
         s.popModelTransform();
       },
       {12, 3, 4},
       {12, 3, 4}},
      {"stretchedEllipse",
       [&](QorStreamExtent& s) {
         // Twice as wide: no ellipse any more, so its points are taken.
         KyGeMatrix3d wide;
         // The arguments are the origin and the images of the three axes. Sending x to (2, 0, 0)
         // doubles widths only, so a curve with radii 1 and 1 spans -2 to 2 along x and -1 to 1
         // along y.
         wide.setCoordSystem(KyGePoint3d(), KyGeVector3d(2, 0, 0), KyGeVector3d::kYAxis,
                             KyGeVector3d::kZAxis);
         s.pushModelTransform(wide);
         s.ellipArc3d(
             KyGeEllipArc3d(KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1, 1));
         s.popModelTransform();
       },
       {-2, -1, 0},
       {2, 1, 0}},
      {"scaledArc",
       [&](QorStreamExtent& s) {
         // Twice as large: still an arc, whose own box reaches its top at 90 degrees.
         KyGeMatrix3d twice;
         twice.setToScaling(2);
         s.pushModelTransform(twice);
         // The arc runs from 7 to 97 degrees, so its top at 90 lies inside it and at neither end.
         // Scaled by two, the ends are about (1.985, 0.244) and (-0.244, 1.985), while the top
         // reaches y = 2. A box made from the ends alone would be too low.
         s.circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1,
                                   7 * kDegree, 97 * kDegree));
         s.popModelTransform();
       },
       {2 * std::cos(97 * kDegree), 2 * std::sin(7 * kDegree), 0},
       {2 * std::cos(7 * kDegree), 2, 0}},
      {"stretchedArc",
       [&](QorStreamExtent& s) {
         // Three times as wide: the quarter arc becomes a piece of an ellipse,
         // whose points are taken, its ends among them.
         KyGeMatrix3d wide;
         // The quarter arc from (1, 0) to (0, 1) lands on (3, 0) and (0, 1), so here the two ends
         // alone give the expected box.
         wide.setCoordSystem(KyGePoint3d(), KyGeVector3d(3, 0, 0), KyGeVector3d::kYAxis,
                             KyGeVector3d::kZAxis);
         s.pushModelTransform(wide);
         s.circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 0,
                                   std::numbers::pi / 2));
         s.popModelTransform();
       },
       {0, 0, 0},
       {3, 1, 0}},
      {"stretchedCircle",
       [&](QorStreamExtent& s) {
         // A whole circle starting at 10 degrees, three times as wide: no
         // sample need fall on the ellipse's ends, the box still reaches them.
         KyGeMatrix3d wide;
         // The origin moves as well as the width: x from -1 to 1 becomes 3x + 1, which gives the
         // expected span of -2 to 4.
         wide.setCoordSystem(KyGePoint3d(1, 0, 0), KyGeVector3d(3, 0, 0), KyGeVector3d::kYAxis,
                             KyGeVector3d::kZAxis);
         s.pushModelTransform(wide);
         // Angles are measured from the reference vector, so turning that vector by 10 degrees
         // moves the start point while the sweep stays a full turn.
         s.circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis,
                                   KyGeVector3d(std::cos(10 * kDegree), std::sin(10 * kDegree), 0),
                                   1, 0, 2 * std::numbers::pi));
         s.popModelTransform();
       },
       {-2, -1, 0},
       {4, 1, 0}},
      {"stretchedCircleTurningBackOnItsAxis",
       [&](QorStreamExtent& s) {
         // From its x axis round: along x it turns back halfway, at no end.
         KyGeMatrix3d wide;
         // Along x the curve follows 3 cos t, so it starts and ends at 3 and reaches -3 only at t
         // = 180 degrees. The low side therefore has to come from inside the curve.
         wide.setCoordSystem(KyGePoint3d(), KyGeVector3d(3, 0, 0), KyGeVector3d::kYAxis,
                             KyGeVector3d::kZAxis);
         s.pushModelTransform(wide);
         s.circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 0,
                                   2 * std::numbers::pi));
         s.popModelTransform();
       },
       {-3, -1, 0},
       {3, 1, 0}},
      {"movedLine",
       [&](QorStreamExtent& s) {
         s.pushModelTransform(KyGeMatrix3d::translation({10, 0, 0}));
         s.line3d({0, 0, 0}, p);
         s.popModelTransform();
       },
       {10, 0, 0},
       {12, 3, 4}},
      {"shearedEllipse",
       [&](QorStreamExtent& s) {
         // Sheared, the ellipse's own axes no longer give its box: (x + y, y)
         // of the 2 by 1 ellipse reaches x = sqrt(4 + 1).
         KyGeMatrix3d shear;
         shear.setCoordSystem(KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d(1, 1, 0),
                              KyGeVector3d::kZAxis);
         s.pushModelTransform(shear);
         s.ellipArc3d(
             KyGeEllipArc3d(KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 2, 1));
         s.popModelTransform();
       },
       {-std::sqrt(5.0), -1, 0},
       {std::sqrt(5.0), 1, 0}},
      {"bulgedPline",
       // A half circle below its chord: the arc's own box.
       [&](QorStreamExtent& s) { s.pline(*twoVertexPline(2, 1, 0, 0)); },
       {0, -1, 0},
       {2, 0, 0}},
      {"widePline",
       [&](QorStreamExtent& s) { s.pline(*twoVertexPline(4, 0, 2, 0)); },
       {0, -1, 0},
       {4, 1, 0}},
      {"thickPline",
       [&](QorStreamExtent& s) { s.pline(*twoVertexPline(4, 0, 0, 3)); },
       {0, 0, 0},
       {4, 0, 3}},
      {"thickBulgedPline",
       // The half circle's samples, its lowest point among them, raised by the thickness.
       [&](QorStreamExtent& s) { s.pline(*twoVertexPline(2, 1, 0, 3)); },
       {0, -1, 0},
       {2, 0, 3}},
  };
  // A fresh stream for each case, since a box only grows and an earlier case would hide a later
  // one that counts too little. The trace puts the case's name into failure messages, and EXPECT
  // lets the remaining cases run after a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamExtent extent(&drawing.db);
    c.draw(extent);
    EXPECT_TRUE(extent.extents().minPoint().isEqualTo(c.low));
    EXPECT_TRUE(extent.extents().maxPoint().isEqualTo(c.high));
  }
}

// Under a mirroring model transform the entry points place what they are
// given; primitives arrive placed already and take their points as they are.
TEST(QorStreamExtentTest, EntryPointsPlaceTheirPointsAndPrimitivesTakeThemAsGiven)
{
  constexpr double kDegree = std::numbers::pi / 180;
  QorStreamTestDrawing drawing;
  const KyGePoint3d p(2, 3, 4);
  // Both points are the same, so the box collapses to one spot and shows directly whether the
  // transform was applied: (8, 3, 4) if it was, (2, 3, 4) if not.
  const KyGePoint3d pair[2] = {p, p};
  const std::uint8_t shown[2] = {1, 1};
  // A face list whose only entry is a count of zero names no vertices, so the box can come only
  // from the vertex array itself.
  const std::int32_t none[1] = {0};
  const KyGeCircArc3d arc(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 7 * kDegree,
                          97 * kDegree);
  // The long radius 3 lies along y and the short one, 0.5, along x. Mirrored, the centre moves to
  // x = 10, which gives 9.5 to 10.5; as a primitive the ellipse stays at -0.5 to 0.5.
  const KyGeEllipArc3d ellipse(KyGePoint3d(), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, 3, 0.5);
  struct Case {
    const char* name;
    std::function<void(QorStreamExtent&)> draw;
    KyGePoint3d low, high;
  };
  // x -> 10 - x: the point lands at (8, 3, 4); the arc from 7 to 97 degrees
  // spans x from 10 - cos 7 to 10 - cos 97; the upright ellipse keeps its box.
  const KyGePoint3d placed(8, 3, 4);
  // The first seven cases go through entry points and expect mirrored boxes; the last seven hand
  // the same shapes to primitives and expect them unmoved. For the arc, x runs from about 9.008 to
  // 10.122 when mirrored and from -0.122 to 0.993 when not.
  const Case cases[] = {
      {"polyline3d", [&](QorStreamExtent& s) { s.polyline3d(pair, 2, false, 0, nullptr); }, placed,
       placed},
      {"pointArray", [&](QorStreamExtent& s) { s.pointArray({p}, false, 0); }, placed, placed},
      {"polygonWithEdges", [&](QorStreamExtent& s) { s.polygonWithEdges(pair, shown, 2); }, placed,
       placed},
      {"mesh3d", [&](QorStreamExtent& s) { s.mesh3d(1, 2, pair, nullptr, nullptr, nullptr); },
       placed, placed},
      {"shell3d",
       [&](QorStreamExtent& s) { s.shell3d(2, pair, 1, none, nullptr, nullptr, nullptr); }, placed,
       placed},
      {"circArc3d",
       [&](QorStreamExtent& s) { s.circArc3d(arc); },
       {10 - std::cos(7 * kDegree), std::sin(7 * kDegree), 0},
       {10 - std::cos(97 * kDegree), 1, 0}},
      {"ellipArc3d",
       [&](QorStreamExtent& s) { s.ellipArc3d(ellipse); },
       {9.5, -3, 0},
       {10.5, 3, 0}},
      {"linePrimitive", [&](QorStreamExtent& s) { s.linePrimitive(p, p); }, p, p},
      {"polylinePrimitive",
       [&](QorStreamExtent& s) { s.polylinePrimitive(pair, 2, false, 0, nullptr); }, p, p},
      {"polygonPrimitive", [&](QorStreamExtent& s) { s.polygonPrimitive(pair, shown, 2); }, p, p},
      {"meshPrimitive",
       [&](QorStreamExtent& s) { s.meshPrimitive(2, 1, pair, nullptr, nullptr, nullptr); }, p, p},
      {"shellPrimitive",
       [&](QorStreamExtent& s) { s.shellPrimitive(2, pair, 1, none, nullptr, nullptr, nullptr); },
       p, p},
      {"circArcPrimitive",
       [&](QorStreamExtent& s) { s.circArcPrimitive(arc); },
       {std::cos(97 * kDegree), std::sin(7 * kDegree), 0},
       {std::cos(7 * kDegree), 1, 0}},
      {"ellipArcPrimitive",
       [&](QorStreamExtent& s) { s.ellipArcPrimitive(ellipse); },
       {-0.5, -3, 0},
       {0.5, 3, 0}},
  };
  KyGeMatrix3d mirror;
  // Reflecting in the plane x = 5 sends x to 10 - x and leaves y and z alone.
  mirror.setToMirroring(KyGePlane(KyGePoint3d(5, 0, 0), KyGeVector3d::kXAxis));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamExtent extent(&drawing.db);
    // The transform is pushed for the primitives too. Without it, their unmoved boxes would prove
    // nothing.
    extent.pushModelTransform(mirror);
    c.draw(extent);
    extent.popModelTransform();
    EXPECT_TRUE(extent.extents().minPoint().isEqualTo(c.low)) << extent.extents().minPoint().x;
    EXPECT_TRUE(extent.extents().maxPoint().isEqualTo(c.high)) << extent.extents().maxPoint().x;
  }
}

// Pushes a colour, a line weight and a linetype scale and expects the current values to stay what
// they were, so this stream ignores such properties. The pops at the end match the pushes.
TEST(QorStreamExtentTest, PropertiesAndHatchesAreNotItsBusiness)
{
  QorStreamTestDrawing drawing;
  QorStreamExtent extent(&drawing.db);
  EXPECT_FALSE(extent.drawsHatching());
  const std::uint16_t color = extent.currentColorIndex();
  extent.pushColorIndex(3);
  extent.pushLineWeight(50);
  extent.pushLinetypeScale(4);
  EXPECT_EQ(extent.currentColorIndex(), color);
  EXPECT_EQ(extent.currentLineWeight(), 0);
  EXPECT_DOUBLE_EQ(extent.currentLinetypeScale(), 1.0);
  extent.popColor();
  extent.popLineWeight();
  extent.popLinetypeScale();
}

enum class TextEntry { Text, WithHeight, Text3d, Primitive };
// What the box should hold afterwards. Position applies to a text primitive that arrives while
// texts are not measured: its insertion point counts, whereas the other three entries then add
// nothing.
enum class Counted { Nothing, Position, Strokes };

struct TextCase {
  const char* name;
  // Values for the measure stack, first one pushed first, so the last is on top. The pops happen
  // after all the pushes.
  std::vector<bool> pushed;
  int pops;
  TextEntry entry;
  Counted counted;
};

// Google Test finds this overload through the type's namespace and prints the case's name; without
// it, a failing parameter would be shown as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorStreamExtentTextTest : public ::testing::TestWithParam<TextCase> {};

// A text "I" two units high at (5, 0, 0): its stroke runs up from there.
TEST_P(QorStreamExtentTextTest, TextsCountAsTheMeasureStackSays)
{
  const TextCase& c = GetParam();
  QorStreamTestDrawing drawing;
  QorStreamTestFont font;
  QorStreamExtent extent(&drawing.db);
  for (bool measure : c.pushed)
    extent.pushMeasureText(measure);
  for (int i = 0; i < c.pops; ++i)
    extent.popMeasureText();
  // Strokes are expected exactly when the top of the stack is true, so the expected outcome also
  // tells what measuresText must return. An empty stack counts as false.
  EXPECT_EQ(extent.measuresText(), c.counted == Counted::Strokes);
  const KyGePoint3d at(5, 0, 0);
  const auto& z = KyGeVector3d::kZAxis;
  const auto& x = KyGeVector3d::kXAxis;
  KyGiTextStyle style;
  style.setFileName("txt");
  style.setTextSize(2.0);
  switch (c.entry) {
  case TextEntry::Text:
    extent.text(at, z, x, "I", -1, false, style);
    break;
  case TextEntry::WithHeight:
    // The height 2 and width factor 1 are passed directly here, as this entry takes no style; the
    // height equals the text size set on the style, so one set of expected numbers serves all four
    // entries.
    extent.textWithHeight(at, z, x, 2, 1, 0, "I");
    break;
  case TextEntry::Text3d:
    extent.text3d(at, z, x, "I", -1, false, style);
    break;
  case TextEntry::Primitive:
    extent.textPrimitive(at, z, x, "I", -1, false, style);
    break;
  }
  const QorGeExtents3d& box = extent.extents();
  switch (c.counted) {
  case Counted::Nothing:
    EXPECT_FALSE(box.isValid());
    break;
  case Counted::Position:
    EXPECT_TRUE(box.minPoint().isEqualTo(at));
    EXPECT_TRUE(box.maxPoint().isEqualTo(at));
    break;
  case Counted::Strokes:
    // An invalid box has no meaningful corners, so the test stops here before reading them.
    ASSERT_TRUE(box.isValid());
    EXPECT_NEAR(box.minPoint().y, 0.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 2.0, 1e-9) << "the stroke is as high as the text";
    EXPECT_GE(box.minPoint().x, 5.0 - 1e-9);
    // The position is at x = 5, and the strokes must stay within one text height, 2, to its right.
    EXPECT_LT(box.maxPoint().x, 7.0);
    break;
  }
}

// The stack cases show that only the top counts: false below true measures, true below false does
// not. Pushing false then true and popping once uncovers the false again, so nothing is counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorStreamExtentTextTest,
    ::testing::Values(
        TextCase{"TextUnasked", {}, 0, TextEntry::Text, Counted::Nothing},
        TextCase{"TextMeasured", {true}, 0, TextEntry::Text, Counted::Strokes},
        TextCase{"TextFalseOnTop", {true, false}, 0, TextEntry::Text, Counted::Nothing},
        TextCase{"TextTrueOnTop", {false, true}, 0, TextEntry::Text, Counted::Strokes},
        TextCase{"TextAfterPoppingTheTrue", {false, true}, 1, TextEntry::Text, Counted::Nothing},
        TextCase{"WithHeightUnasked", {}, 0, TextEntry::WithHeight, Counted::Nothing},
        TextCase{"WithHeightMeasured", {true}, 0, TextEntry::WithHeight, Counted::Strokes},
        TextCase{"Text3dUnasked", {false}, 0, TextEntry::Text3d, Counted::Nothing},
        TextCase{"Text3dMeasured", {true}, 0, TextEntry::Text3d, Counted::Strokes},
        TextCase{
            "PrimitiveUnaskedCountsItsPosition", {}, 0, TextEntry::Primitive, Counted::Position},
        TextCase{"PrimitiveMeasured", {true}, 0, TextEntry::Primitive, Counted::Strokes}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Two strokes of "II" stand one advance apart: a text drawn at a height takes
// the caller's width factor; a factor that is no width keeps the style's own.
TEST(QorStreamSinksTest, TextAtAHeightIsAsWideAsItsWidthFactor)
{
  QorStreamTestDrawing drawing;
  QorStreamTestFont font;
  // Returns the width of the box round the two strokes, which is the distance between them. If
  // nothing was drawn it returns -1, which the check on the plain width turns into a failure.
  auto widthOf = [&](double factor) {
    QorStreamExtent extent(&drawing.db);
    extent.pushMeasureText(true);
    extent.textWithHeight(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2, factor, 0,
                          "II");
    const QorGeExtents3d& box = extent.extents();
    return box.isValid() ? box.maxPoint().x - box.minPoint().x : -1.0;
  };
  const double plain = widthOf(1.0);
  ASSERT_GT(plain, 0.0);
  EXPECT_NEAR(widthOf(2.0), 2.0 * plain, 1e-9);
  EXPECT_NEAR(widthOf(0.5), 0.5 * plain, 1e-9);
  // Zero and NaN are not usable factors, so the style's own applies, and the result must equal the
  // width drawn with a factor of 1.
  EXPECT_NEAR(widthOf(0.0), plain, 1e-9);
  EXPECT_NEAR(widthOf(std::nan("")), plain, 1e-9);
}

TEST(QorStreamSinksTest, PoppingAnEmptyMeasureStackDoesNothing)
{
  QorStreamTestDrawing drawing;
  QorStreamExtent extent(&drawing.db);
  extent.popMeasureText();
  extent.pushMeasureText(true);
  EXPECT_TRUE(extent.measuresText());
  // Two pops against one push: the second finds the stack empty and must leave it so. If the
  // stream kept a negative depth instead, the next push would only bring it back to zero.
  extent.popMeasureText();
  extent.popMeasureText();
  EXPECT_FALSE(extent.measuresText());
  extent.pushMeasureText(true);
  EXPECT_TRUE(extent.measuresText()) << "the extra pop left nothing owed";
}

TEST(QorStreamExtentTest, BodiesCountByTheirVerticesUnderTheModelTransformUnlessCut)
{
  QorStreamTestDrawing drawing;
  const Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 2, 3});
  const KyGeMatrix3d shift = KyGeMatrix3d::translation({10, 0, 0});
  // No clip profile is pushed here, and both settings of the flag must give the same box.
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "uncut");
    QorStreamExtent extent(&drawing.db);
    EXPECT_FALSE(extent.cutsBodies());
    extent.setCutsBodies(cut);
    EXPECT_EQ(extent.cutsBodies(), cut);
    extent.pushModelTransform(shift);
    // This entry applies the transform, so x from 0 to 1 becomes 10 to 11.
    extent.body(box, nullptr);
    EXPECT_TRUE(extent.extents().minPoint().isEqualTo({10, 0, 0}));
    EXPECT_TRUE(extent.extents().maxPoint().isEqualTo({11, 2, 3}));
    // Drawn as it is, the body's own place counts.
    QorStreamExtent plain(&drawing.db);
    plain.pushModelTransform(shift);
    // The same transform is in force, but this call takes the body's coordinates as they are and
    // the box stays at the origin.
    plain.drawBody(box, nullptr);
    EXPECT_TRUE(plain.extents().minPoint().isEqualTo({0, 0, 0}));
    EXPECT_TRUE(plain.extents().maxPoint().isEqualTo({1, 2, 3}));
  }
}

TEST(QorStreamExtentTest, EntitiesOnFrozenAndSwitchedOffLayersAreMeasured)
{
  QorStreamTestDrawing drawing;
  {
    // The guards sit in a scope of their own, so both layer records are closed again before lines
    // are put on those layers and drawn.
    KyDbOpenGuard<KyDbLayerTableRecord> l1(drawing.l1, KyDbOpenMode::eForWrite);
    ASSERT_EQ(l1->setIsFrozen(true), Kymo::eOk);
    KyDbOpenGuard<KyDbLayerTableRecord> l2(drawing.l2, KyDbOpenMode::eForWrite);
    ASSERT_EQ(l2->setIsOff(true), Kymo::eOk);
  }
  QorStreamExtent extent(&drawing.db);
  // The two lines lean to opposite sides, one to x = 4 on the frozen layer and one to x = -4 on
  // the layer that is off. If either were left out, the box would stop at x = 0 on its side.
  for (const auto& [layer, x] : {std::pair{drawing.l1, 4.0}, std::pair{drawing.l2, -4.0}}) {
    auto made = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(x, 1, 0));
    ASSERT_EQ(made->setLayer(layer), Kymo::eOk);
    // The line is handed over to the drawing by the move, so from here on it is reached only by
    // opening its id.
    const KyDbObjectId id = drawing.append(drawing.db.modelSpaceId(), std::move(made));
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(line);
    extent.drawEntity(line.get(), true);
  }
  EXPECT_TRUE(extent.extents().minPoint().isEqualTo({-4, 0, 0}));
  EXPECT_TRUE(extent.extents().maxPoint().isEqualTo({4, 1, 0}));
}

// attmode is the drawing's setting for showing attributes: 0 shows none, 1 follows the attribute's
// own invisible flag and 2 shows them regardless of it.
struct AttributeCase {
  const char* name;
  int attmode;
  bool invisible;
  bool counted;
};

void PrintTo(const AttributeCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorStreamExtentAttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(QorStreamExtentAttributeTest, AttributesCountAsTheDrawingShowsThem)
{
  const AttributeCase& c = GetParam();
  QorStreamTestDrawing drawing;
  ASSERT_EQ(drawing.db.setAttmode(c.attmode), Kymo::eOk);
  auto made = std::make_unique<KyDbAttribute>();
  made->setPosition(KyGePoint3d(3, 4, 0));
  made->setTextString("I");
  made->setInvisible(c.invisible);
  const KyDbObjectId id = drawing.append(drawing.db.modelSpaceId(), std::move(made));
  KyDbOpenGuard<KyDbAttribute> attribute(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(attribute);
  QorStreamTestFont font;
  QorStreamExtent extent(&drawing.db);
  // Texts add nothing unless measuring is on, so without this push the cases that expect a box
  // would fail for the wrong reason.
  extent.pushMeasureText(true);
  extent.drawEntity(attribute.get(), false);
  EXPECT_EQ(extent.extents().isValid(), c.counted);
}

// The flag matters only in mode 1: a visible attribute is left out in mode 0, and an invisible one
// counts in mode 2.
INSTANTIATE_TEST_SUITE_P(Cases, QorStreamExtentAttributeTest,
                         ::testing::Values(AttributeCase{"NoneShownVisible", 0, false, false},
                                           AttributeCase{"NormalVisible", 1, false, true},
                                           AttributeCase{"NormalInvisible", 1, true, false},
                                           AttributeCase{"AllInvisible", 2, true, true}),
                         [](const ::testing::TestParamInfo<AttributeCase>& info) {
                           return std::string(info.param.name);
                         });

/// Counts the strokes that reach it.
class QorStrokeCounter : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Text drawn through this stream ends up here as single lines, so a count above zero means that
  // the text produced geometry.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { ++strokes; }
  int strokes = 0;
};

TEST(QorStreamExtentTest, MultilineTextsNeverCount)
{
  QorStreamTestDrawing drawing;
  QorStreamTestFont font;
  KyDbMText text;
  text.setLocation(KyGePoint3d(3, 4, 0));
  text.setContents("I");
  // The font makes strokes of it, so a text that counted would show.
  QorStrokeCounter counter(&drawing.db);
  counter.drawEntity(&text, false);
  // This must hold before the last check means anything: a text without strokes would leave the
  // box empty anyway.
  ASSERT_GT(counter.strokes, 0);
  QorStreamExtent extent(&drawing.db);
  // Measuring is switched on, the setting under which other texts count by their strokes, and the
  // multiline text must still add nothing.
  extent.pushMeasureText(true);
  extent.drawEntity(&text, false);
  EXPECT_FALSE(extent.extents().isValid());
}

// Endless lines are cut at the largest model size, so they get a finite box. The xline through x =
// 0 and x = 1 ends near -far and 1 + far, each measured from the given point on that side. The ray
// keeps its base as one end and is cut only at the other.
TEST(QorStreamExtentTest, XlinesAndRaysCountToTheirCutEnds)
{
  QorStreamTestDrawing drawing;
  const double far = qorMaxModelSize();
  QorStreamExtent xline(&drawing.db);
  xline.xline(KyGePoint3d(0, 5, 0), KyGePoint3d(1, 5, 0));
  // The tolerance is a fraction of far because an absolute one would be finer than needed for
  // values of that size.
  EXPECT_NEAR(xline.extents().minPoint().x, -far, 1e-6 * far);
  EXPECT_NEAR(xline.extents().maxPoint().x, 1 + far, 1e-6 * far);
  EXPECT_DOUBLE_EQ(xline.extents().minPoint().y, 5);
  QorStreamExtent ray(&drawing.db);
  ray.ray(KyGePoint3d(0, 5, 0), KyGePoint3d(1, 5, 0));
  EXPECT_DOUBLE_EQ(ray.extents().minPoint().x, 0) << "a ray starts at its base";
  EXPECT_NEAR(ray.extents().maxPoint().x, 1 + far, 1e-6 * far);
}

} // namespace
