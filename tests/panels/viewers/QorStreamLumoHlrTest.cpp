// QorStreamLumoHlrTest.cpp - the hidden-line stream: captured lines fed in
// as the library gives them back and cleaned up, the properties records and
// their limit, the registry values, and whole runs through the pipeline.
#include "QorStreamLumoHlr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FormixBody.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorDbMaterialDef.h"
#include "QorEdVars.h"
#include "QorLayers.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorRegistryInfo.h"
#include "QorSymbolTables.h"
#include "QorUiDlgSmall.h"

namespace {

/// Keeps its results where the capture put them, so that they read as fed.
class HlrKeptStream : public QorStreamLumoHlr {
public:
  // False by default, so results stay in the coordinates the capture had and the tables can be
  // compared as written. Clearing mKeepsFrame turns the mapping on, as the whole-run tests do.
  bool mapsResultsToDrawing() const override { return mKeepsFrame ? false : true; }
  using QorStreamLumoHlr::setIndexLimit;
  // Has to be set before cleanUpLines, where the results are made; changing it later does not move
  // lines already kept.
  bool mKeepsFrame = true;
};

// One captured line: its two ends, the record it came from and whether it came back hidden. The
// index counts the records in the order hlrDrawRecords makes them, or is kNone.
struct HlrCaptured {
  double x1, y1, z1, x2, y2, z2;
  int index;
  bool hidden;
};

// An expected result line. It carries no primitive index, so these comparisons cannot tell which
// record a kept line belonged to.
struct HlrKept {
  double x1, y1, z1, x2, y2, z2;
  bool hidden;
};

// Lines are compared as text, so a failing test prints readable coordinates. %g keeps six
// significant digits: 50.1 prints as 50.1 and 100000 in full.
std::string hlrText(const HlrKept& line)
{
  char text[160];
  std::snprintf(text, sizeof text, "(%g,%g,%g)-(%g,%g,%g)%s", line.x1, line.y1, line.z1, line.x2,
                line.y2, line.z2, line.hidden ? " hidden" : "");
  return text;
}

/// The records the captures point at: 0 red, 1 green under a marker that
/// takes no part in the clean-up, 2 red under a negative marker.
void hlrDrawRecords(QorStreamLumoHlr& stream)
{
  // The ends don't matter, since hlrFeed supplies the lines that get cleaned up. What counts is
  // the order: each linePrimitive makes one record from the properties pushed at that moment,
  // giving indices 0, 1 and 2.
  const KyGePoint3d a(0, 0, 0), b(1, 0, 0);
  stream.pushColorIndex(1);
  stream.linePrimitive(a, b);
  stream.popColor();
  stream.pushColorIndex(3);
  stream.pushSelectionMarker(50000);
  stream.linePrimitive(a, b);
  stream.popSelectionMarker();
  stream.popColor();
  stream.pushColorIndex(1);
  stream.pushSelectionMarker(-1);
  stream.linePrimitive(a, b);
  stream.popSelectionMarker();
  stream.popColor();
}

// Stands in for the library's side of a run: hands the stream lines as if they had been rendered,
// so the clean-up can be tested without startRendering or finish.
void hlrFeed(QorStreamLumoHlr& stream, const std::vector<HlrCaptured>& captured)
{
  // Three parallel lists, where entry i of each describes the same line, so all three must grow
  // together in the loop.
  std::vector<QorHlrSegment> lines;
  std::vector<int> indices, hidden;
  for (const HlrCaptured& c : captured) {
    lines.push_back({{c.x1, c.y1, c.z1}, {c.x2, c.y2, c.z2}});
    indices.push_back(c.index);
    hidden.push_back(c.hidden ? 1 : 0);
  }
  stream.takeCapture(std::move(lines), std::move(indices), std::move(hidden));
}

/// The result lines as text, rounded to what the stream's rounding keeps.
std::vector<std::string> hlrResults(const QorStreamLumoHlr& stream)
{
  std::vector<std::string> texts;
  // Adding 0.0 turns a negative zero into a plain one. Without it -0.0001 would round to -0.0,
  // print as "-0" and fail to match an expected 0.
  auto near = [](double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; };
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& l = *stream.resultLine(i);
    texts.push_back(hlrText({near(l.start.x), near(l.start.y), near(l.start.z), near(l.end.x),
                             near(l.end.y), near(l.end.z), l.hidden}));
  }
  // Sorting drops the order in which the clean-up left the lines but keeps duplicates, so two
  // identical lines still differ from one.
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::vector<std::string> hlrTexts(const std::vector<HlrKept>& kept)
{
  // The expected lines are not rounded as the results are, so table values need to be exact to
  // three decimals.
  std::vector<std::string> texts;
  for (const HlrKept& line : kept)
    texts.push_back(hlrText(line));
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Marks a captured line that belongs to no record. Such lines skip the clean-up and, when drawn,
// get fallback properties instead of a record's.
constexpr int kNone = kQorHlrNoPrimitive;

// One clean-up run: what is fed, whether colour 1, the colour of records 0 and 2, has its hidden
// lines kept, and what must remain. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct CleanUpCase {
  const char* name;
  std::vector<HlrCaptured> captured;
  bool redHiddenLinesKept;
  std::vector<HlrKept> kept;
};

// Here z is depth and grows away from the eye. A line at z 5 from x 2 to 8 vanishes behind one at
// z 0 from x 0 to 10; one at z 5 from x 4 to 10 behind a line from x 0 to 6 is cut to x 6 to 10.
// Several cases come in both arrival orders, because the outcome must not depend on which line is
// met first.
const CleanUpCase kCleanUpCases[] = {
    {"zeroLengthInThePlaneDropped", {{1, 1, 0, 1, 1, 5, 0, false}}, false, {}},
    {"identicalVisibleKeptOnce",
     {{0, 0, 0, 10, 0, 0, 0, false}, {10, 0, 0, 0, 0, 0, 0, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}}},
    {"visibleReplacesIdenticalHidden",
     {{0, 0, 0, 10, 0, 0, 0, true}, {0, 0, 0, 10, 0, 0, 0, false}},
     true,
     {{0, 0, 0, 10, 0, 0, false}}},
    {"hiddenAfterIdenticalVisibleDropped",
     {{0, 0, 0, 10, 0, 0, 0, false}, {0, 0, 0, 10, 0, 0, 0, true}},
     true,
     {{0, 0, 0, 10, 0, 0, false}}},
    {"hiddenOfAPrimitiveWithoutHiddenColourDropped", {{0, 0, 0, 10, 0, 0, 0, true}}, false, {}},
    {"hiddenInAHiddenColourKept",
     {{0, 0, 0, 10, 0, 0, 0, true}},
     true,
     {{0, 0, 0, 10, 0, 0, true}}},
    {"fromNoPrimitiveKeptUnchangedHiddenOrNot",
     {{10, 0, 0, 0, 0, 0, kNone, true}, {10, 0, 0, 0, 0, 0, kNone, false}},
     false,
     {{10, 0, 0, 0, 0, 0, true}, {10, 0, 0, 0, 0, 0, false}}},
    {"highMarkerTakesNoPartInTheCleanUp",
     {{0, 0, 0, 10, 0, 0, 1, false}, {0, 0, 0, 10, 0, 0, 1, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}, {0, 0, 0, 10, 0, 0, false}}},
    {"negativeMarkerTakesNoPartInTheCleanUp",
     {{0, 0, 0, 10, 0, 0, 2, false}, {0, 0, 0, 10, 0, 0, 2, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}, {0, 0, 0, 10, 0, 0, false}}},
    {"fullyBehindArrivingLast",
     {{0, 0, 0, 10, 0, 0, 0, false}, {2, 0, 5, 8, 0, 5, 0, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}}},
    {"fullyBehindArrivingFirst",
     {{2, 0, 5, 8, 0, 5, 0, false}, {0, 0, 0, 10, 0, 0, 0, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}}},
    {"verticalFullyBehind",
     {{3, 0, 0, 3, 10, 0, 0, false}, {3, 8, 5, 3, 2, 5, 0, false}},
     false,
     {{3, 0, 0, 3, 10, 0, false}}},
    {"obliqueFullyBehind",
     {{0, 0, 0, 10, 5, 0, 0, false}, {2, 1, 5, 8, 4, 5, 0, false}},
     false,
     {{0, 0, 0, 10, 5, 0, false}}},
    {"partlyBehindArrivingLastShortened",
     {{0, 0, 0, 6, 0, 0, 0, false}, {4, 0, 5, 10, 0, 5, 0, false}},
     false,
     {{0, 0, 0, 6, 0, 0, false}, {6, 0, 5, 10, 0, 5, false}}},
    {"partlyBehindArrivingFirstShortened",
     {{4, 0, 5, 10, 0, 5, 0, false}, {0, 0, 0, 6, 0, 0, 0, false}},
     false,
     {{0, 0, 0, 6, 0, 0, false}, {6, 0, 5, 10, 0, 5, false}}},
    {"behindInTheMiddleArrivingFirstSplit",
     {{0, 0, 5, 10, 0, 5, 0, false}, {4, 0, 0, 6, 0, 0, 0, false}},
     false,
     {{0, 0, 5, 4, 0, 5, false}, {4, 0, 0, 6, 0, 0, false}, {6, 0, 5, 10, 0, 5, false}}},
    {"behindInTheMiddleArrivingLastSplit",
     {{4, 0, 0, 6, 0, 0, 0, false}, {0, 0, 5, 10, 0, 5, 0, false}},
     false,
     {{0, 0, 5, 4, 0, 5, false}, {4, 0, 0, 6, 0, 0, false}, {6, 0, 5, 10, 0, 5, false}}},
    {"touchingCollinearKeptNearerFirst",
     {{0, 0, 0, 5, 0, 0, 0, false}, {5, 0, 3, 10, 0, 3, 0, false}},
     false,
     {{0, 0, 0, 5, 0, 0, false}, {5, 0, 3, 10, 0, 3, false}}},
    {"touchingCollinearKeptFartherFirst",
     {{5, 0, 3, 10, 0, 3, 0, false}, {0, 0, 0, 5, 0, 0, 0, false}},
     false,
     {{0, 0, 0, 5, 0, 0, false}, {5, 0, 3, 10, 0, 3, false}}},
    {"touchingVerticalKept",
     {{2, 0, 4, 2, 5, 4, 0, false}, {2, 5, 0, 2, 9, 0, 0, false}},
     false,
     {{2, 0, 4, 2, 5, 4, false}, {2, 5, 0, 2, 9, 0, false}}},
    {"crossingInDepthInsideALongerLineKeepsBoth",
     {{0, 0, 0, 10, 0, 10, 0, false}, {2, 0, 8, 8, 0, 2, 0, false}},
     false,
     {{0, 0, 0, 10, 0, 10, false}, {2, 0, 8, 8, 0, 2, false}}},
    {"sharingTheStartOnTheLineInTheSameDepthKept",
     {{0, 0, 0, 10, 0, 0, 0, false}, {0, 0, 0, 5, 0, 0, 0, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}, {0, 0, 0, 5, 0, 0, false}}},
    {"sharingTheEndOnTheLineInTheSameDepthDropped",
     {{0, 0, 0, 10, 0, 0, 0, false}, {5, 0, 0, 10, 0, 0, 0, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}}},
    {"sharingTheStartWithTheEndStrictlyBehindDropped",
     {{0, 0, 0, 10, 0, 0, 0, false}, {0, 0, 0, 5, 0, 2, 0, false}},
     false,
     {{0, 0, 0, 10, 0, 0, false}}},
    {"crossingInDepthTheOtherWayInsideALongerLineKeepsBoth",
     {{0, 0, 10, 10, 0, 0, 0, false}, {2, 0, 2, 8, 0, 8, 0, false}},
     false,
     {{0, 0, 10, 10, 0, 0, false}, {2, 0, 2, 8, 0, 8, false}}},
    {"verticalCrossingInDepthInsideALongerLineKeepsBoth",
     {{0, 0, 10, 0, 10, 0, 0, false}, {0, 2, 2, 0, 8, 8, 0, false}},
     false,
     {{0, 0, 10, 0, 10, 0, false}, {0, 2, 2, 0, 8, 8, false}}},
    {"apartInTheSameRowKept",
     {{0, 0, 0, 4, 0, 0, 0, false}, {6, 0, 5, 9, 0, 5, 0, false}},
     false,
     {{0, 0, 0, 4, 0, 0, false}, {6, 0, 5, 9, 0, 5, false}}},
};

class QorStreamLumoHlrCleanUp : public ::testing::TestWithParam<CleanUpCase> {};

// Runs the clean-up alone on each case. Overlap is judged in the x-y plane and settled by depth,
// and a line direction reversed end for end still counts as identical.
TEST_P(QorStreamLumoHlrCleanUp, TheNearerLineWinsWhereLinesOfAGroupOverlap)
{
  const CleanUpCase& c = GetParam();
  HlrKeptStream stream;
  // The records must exist before the clean-up, which looks up each captured line's marker and
  // colour through its index.
  hlrDrawRecords(stream);
  // Compared by colour index: records 0 and 2 were drawn with colour 1, so this switch decides
  // whether their hidden lines survive.
  if (c.redHiddenLinesKept) {
    KyCmColor red;
    red.setColorIndex(1);
    stream.addHiddenLineColor(red);
  }
  hlrFeed(stream, c.captured);
  // True even in the cases that keep nothing, such as the line that is a point in the plane:
  // having lines to clean is enough, whether or not some remain.
  EXPECT_TRUE(stream.cleanUpLines(nullptr));
  EXPECT_EQ(hlrResults(stream), hlrTexts(c.kept));
}
// The lambda names each test after its case, so a failure shows the case's name instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Cases, QorStreamLumoHlrCleanUp, ::testing::ValuesIn(kCleanUpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line whose ends agree in x, y and z is dropped as the capture is taken, unlike one that
// differs only in z, which reaches the clean-up and is dropped there. With an empty capture
// cleanUpLines returns false.
TEST(QorHiddenLineStream, PointsAloneInTheCaptureLeaveNothingToCleanUp)
{
  HlrKeptStream stream;
  // Index 0 has no record behind it, as none was drawn; this does no harm because the line is gone
  // before anything looks it up.
  hlrFeed(stream, {{1, 2, 3, 1, 2, 3, 0, false}});
  EXPECT_TRUE(stream.capturedLines().empty());
  EXPECT_FALSE(stream.cleanUpLines(nullptr));
  EXPECT_EQ(stream.resultCount(), 0);
}

TEST(QorHiddenLineStream, CancellingTheCleanUpLeavesNoResultLines)
{
  HlrKeptStream stream;
  hlrDrawRecords(stream);
  hlrFeed(stream, {{0, 0, 0, 10, 0, 0, 0, false}, {0, 5, 0, 10, 5, 0, 0, false}});
  // A full clean-up comes first so that there are two results to lose. The zero count after the
  // cancelled one then shows that old results are cleared too.
  ASSERT_TRUE(stream.cleanUpLines(nullptr));
  ASSERT_EQ(stream.resultCount(), 2);
  QorUiDlgProgressCancel progress;
  // Called directly on a dialog that was never created as a window: the clean-up needs only the
  // cancelled state.
  progress.OnCancel();
  EXPECT_FALSE(stream.cleanUpLines(&progress));
  EXPECT_EQ(stream.resultCount(), 0);
  // An index past the results gives a null pointer, so callers must stay below resultCount before
  // dereferencing, as the loops here do.
  EXPECT_EQ(stream.resultLine(0), nullptr);
}

// The capture spans x 10 to 30, y 20 to 60 and z 0 to 2, so its centre (20, 40, 1) moves to the
// origin. The start (10, 20, 0) becomes (-10, -20, -1). No scale applies, as the stream has no
// drawing to take one from.
TEST(QorHiddenLineStream, ResultsMappedToTheDrawingAreCentredOnTheCapture)
{
  HlrKeptStream stream;
  stream.mKeepsFrame = false;
  hlrDrawRecords(stream);
  hlrFeed(stream, {{10, 20, 0, 30, 20, 0, 0, false}, {10, 40, 2, 10, 60, 2, 0, false}});
  ASSERT_TRUE(stream.cleanUpLines(nullptr));
  EXPECT_EQ(hlrResults(stream),
            hlrTexts({{-10, 0, 1, -10, 20, 1, false}, {-10, -20, -1, 10, -20, -1, false}}));
}

struct PropertiesCase {
  const char* name;
  int index;
};
// hlrDrawRecords leaves three records, so 0 to 2 are valid and 3 is the first index past the end.
const PropertiesCase kBadIndexCases[] = {
    {"negative", -1}, {"theRecordCount", 3}, {"noPrimitive", kQorHlrNoPrimitive}};

class QorStreamLumoHlrBadIndex : public ::testing::TestWithParam<PropertiesCase> {};

TEST_P(QorStreamLumoHlrBadIndex, ARecordPastTheTableIsRefusedAsInvalid)
{
  HlrKeptStream stream;
  hlrDrawRecords(stream);
  QorHlrPrimitiveProperties record;
  // A value none of the records holds, so that finding it again after the call shows a refused
  // index leaves the caller's record untouched.
  record.lineWeight = 77;
  EXPECT_EQ(stream.primitiveProperties(GetParam().index, record), 3);
  EXPECT_EQ(record.lineWeight, 77);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStreamLumoHlrBadIndex, ::testing::ValuesIn(kBadIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The properties are copied into the record when the primitive is sent, so primitiveProperties can
// give them back later by index.
TEST(QorHiddenLineStream, ARecordHoldsThePropertiesThePrimitiveWasSentWith)
{
  HlrKeptStream stream;
  stream.pushColorIndex(5);
  stream.pushLineWeight(35);
  stream.pushLinetypeScale(2.5);
  stream.pushSelectionMarker(12);
  stream.linePrimitive({0, 0, 0}, {1, 1, 0});
  QorHlrPrimitiveProperties record;
  ASSERT_EQ(stream.primitiveProperties(0, record), Kymo::eOk);
  EXPECT_EQ(record.color.colorIndex(), 5);
  EXPECT_EQ(record.lineWeight, 35);
  EXPECT_EQ(record.linetypeScale, 2.5);
  EXPECT_EQ(record.selectionMarker, 12);
  // Pushing properties makes no record; only the primitive does.
  EXPECT_EQ(stream.primitiveCount(), 1);
}

/// A whole run: a square area hiding the middle of a line behind it, seen
/// straight down in a window of one pixel per unit.
class QorStreamLumoHlrRun : public ::testing::Test {
protected:
  // The eye is 100 above the origin looking down with y up, so a larger z is nearer here, the
  // reverse of the depth in the clean-up table. The last argument chooses perspective; false gives
  // a parallel view. The camera has to be set before startRendering.
  void SetUp() override
  {
    mStream.mKeepsFrame = false;
    mStream.setCamera({0, 0, 100}, {0, 0, 0}, {0, 1, 0}, 100, 100, false);
  }
  // Sends six primitives: the square as an area, its four sides, then the line. The line lies 10
  // below the square and runs from x -40 to 40, so the square covers its middle 20 units and
  // leaves 30 on each side. The index limit tests rely on this count.
  void drawScene()
  {
    const KyGePoint3d square[4] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
    mStream.pushColorIndex(2);
    mStream.polylinePrimitive(square, 4, true, kQorPointsArea, nullptr);
    mStream.popColor();
    // A colour different from the square's, so that a test can ask for the hidden part of the line
    // alone.
    mStream.pushColorIndex(1);
    mStream.linePrimitive({-40, 0, -10}, {40, 0, -10});
    mStream.popColor();
  }
  /// The length of the result lines, visible or hidden, in the direction.
  double length(bool horizontal, bool hidden) const
  {
    double total = 0.0;
    for (int i = 0; i < mStream.resultCount(); ++i) {
      const QorHlrResultLine& l = *mStream.resultLine(i);
      // A line that is not level counts as upright, so this helper suits only scenes with
      // axis-parallel lines. The small tolerance absorbs what rounding leaves in y.
      const bool flat = std::abs(l.start.y - l.end.y) < 1e-6;
      if (flat == horizontal && l.hidden == hidden)
        total += std::hypot(l.end.x - l.start.x, l.end.y - l.start.y);
    }
    return total;
  }
  HlrKeptStream mStream;
};

TEST_F(QorStreamLumoHlrRun, AnAreaHidesWhatLiesBehindIt)
{
  // False asks for no hidden lines, so the covered part of a line does not come back at all.
  mStream.startRendering(false);
  ASSERT_EQ(mStream.status(), Kymo::eOk);
  drawScene();
  ASSERT_TRUE(mStream.finish(nullptr));
  // The line shows 80 - 20 = 60 units and the square's top and bottom add 20 each. The half-unit
  // tolerance allows for lines being cut at whole window pixels.
  EXPECT_NEAR(length(true, false), 60.0 + 40.0, 0.5);
  EXPECT_NEAR(length(false, false), 40.0, 0.5);
  EXPECT_EQ(length(true, true), 0.0);
  // Releasing drops the capture, so a test that looks at capturedLines has to do so before this
  // call.
  mStream.releaseRendering();
  EXPECT_TRUE(mStream.capturedLines().empty());
}

// The flags say which edges are drawn, not whether the polygon covers: it still hides the middle
// 20 units of the line behind it.
TEST_F(QorStreamLumoHlrRun, APolygonShowsOnlyItsVisibleEdges)
{
  mStream.startRendering(false);
  const KyGePoint3d square[4] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
  // Flag i belongs to the edge from corner i to the next, so 1, 0, 1, 0 shows the bottom and top
  // edges and leaves out both upright sides.
  const std::uint8_t visible[4] = {1, 0, 1, 0};
  mStream.polygonPrimitive(square, visible, 4);
  mStream.linePrimitive({-40, 0, -10}, {40, 0, -10});
  ASSERT_TRUE(mStream.finish(nullptr));
  EXPECT_NEAR(length(true, false), 40.0 + 60.0, 0.5) << "its bottom and top, and the line's ends";
  EXPECT_EQ(length(false, false), 0.0);
  mStream.releaseRendering();
}

// Two settings work together: the hidden-line colour lets such lines through the clean-up, and
// startRendering(true) makes the run capture them in the first place.
TEST_F(QorStreamLumoHlrRun, HiddenLinesSurviveInTheHiddenLineColourOnly)
{
  KyCmColor red;
  red.setColorIndex(1);
  mStream.addHiddenLineColor(red);
  mStream.startRendering(true);
  drawScene();
  ASSERT_TRUE(mStream.finish(nullptr));
  // The 20 units under the square come back as a hidden line, while the visible total stays at 100
  // as without hidden lines.
  EXPECT_NEAR(length(true, true), 20.0, 0.5);
  EXPECT_NEAR(length(true, false), 100.0, 0.5);
  mStream.releaseRendering();
}

TEST_F(QorStreamLumoHlrRun, BeyondTheIndexLimitNothingIsSentAndTheRunFails)
{
  // Lowered so that a handful of primitives reaches it; it has to be set before anything is drawn.
  mStream.setIndexLimit(5);
  mStream.startRendering(false);
  drawScene(); // one area and its four sides, then a line too many
  // The sixth primitive is refused without being counted, and the status stays at the error so
  // that finish fails and leaves no results.
  EXPECT_EQ(mStream.primitiveCount(), 5);
  EXPECT_EQ(mStream.status(), Kymo::eOutOfRange);
  EXPECT_FALSE(mStream.finish(nullptr));
  EXPECT_EQ(mStream.resultCount(), 0);
  mStream.releaseRendering();
}

// A polygon takes a single index however many edges it has, unlike an area sent through
// polylinePrimitive, whose sides take one each. With a limit of 1 the first polygon fits and the
// second is refused.
TEST_F(QorStreamLumoHlrRun, AtTheIndexLimitAPolygonIsNotSentEither)
{
  mStream.setIndexLimit(1);
  mStream.startRendering(false);
  const KyGePoint3d square[4] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
  // No flags are given for the edges here; the null pointer is accepted.
  mStream.polygonPrimitive(square, nullptr, 4);
  EXPECT_EQ(mStream.status(), Kymo::eOk);
  mStream.polygonPrimitive(square, nullptr, 4);
  EXPECT_EQ(mStream.primitiveCount(), 1);
  EXPECT_EQ(mStream.status(), Kymo::eOutOfRange);
  EXPECT_FALSE(mStream.finish(nullptr));
  mStream.releaseRendering();
}

TEST_F(QorStreamLumoHlrRun, UpToTheIndexLimitTheRunGoesThrough)
{
  // Exactly the number of primitives drawScene sends, which shows that the limit itself is still
  // allowed.
  mStream.setIndexLimit(6);
  mStream.startRendering(false);
  drawScene();
  EXPECT_EQ(mStream.status(), Kymo::eOk);
  EXPECT_TRUE(mStream.finish(nullptr));
  mStream.releaseRendering();
}

TEST_F(QorStreamLumoHlrRun, ABoxShowsItsNineEdgesSeenFromACorner)
{
  // Looking along a body diagonal shows three faces of the box. Up is z here, as the view no
  // longer runs along it.
  mStream.setCamera({100, -100, 100}, {0, 0, 0}, {0, 0, 1}, 100, 100, false);
  mStream.startRendering(false);
  // The arguments are a corner and the sizes, so this box runs from -10 to 10 in each direction,
  // centred on the point the camera looks at.
  const Formix::Body box = Formix::Body::box({-10, -10, -10}, {20, 20, 20});
  mStream.drawBody(box, nullptr);
  ASSERT_TRUE(mStream.finish(nullptr));
  // Of the twelve edges the three that meet at the far corner are hidden. Counting lines also
  // shows that no edge comes back in pieces or twice.
  EXPECT_EQ(mStream.resultCount(), 9);
  mStream.releaseRendering();
}

// Checks the capture as well as the results, because the clean-up could remove doubled edges and
// so mask them. The sides between the triangles of a face must not come back as lines.
TEST_F(QorStreamLumoHlrRun, InPerspectiveABoxSendsEachEdgeOnceNotTheSidesOfItsTriangles)
{
  mStream.setCamera({100, -100, 100}, {0, 0, 0}, {0, 0, 1}, 100, 100, true);
  mStream.startRendering(false);
  mStream.drawBody(Formix::Body::box({-10, -10, -10}, {20, 20, 20}), nullptr);
  ASSERT_TRUE(mStream.finish(nullptr));
  EXPECT_EQ(mStream.capturedLines().size(), 9u);
  EXPECT_EQ(mStream.resultCount(), 9);
  mStream.releaseRendering();
}

TEST_F(QorStreamLumoHlrRun, AFaceWithAHoleHidesWhatLiesBehindItButNotWhatShowsThroughTheHole)
{
  // A block with a square hole down through it, a line passing under it.
  Formix::Body block = Formix::Body::box({0, -15, 0}, {30, 30, 10});
  // The tool runs from z -1 to 11, past both faces of the block at 0 and 10, so the cut goes right
  // through and leaves no thin skin at either end.
  block -= Formix::Body::box({10, -5, -1}, {10, 10, 12});
  mStream.startRendering(false);
  mStream.drawBody(block, nullptr);
  // Lies at z -5, under the block, and runs through the middle of the hole in y.
  mStream.linePrimitive({-10, 0, -5}, {40, 0, -5});
  ASSERT_TRUE(mStream.finish(nullptr));
  // Of the line's 50 units, 10 before the block, 10 in the hole, 10 after it.
  double under = 0.0;
  // Picks out the pieces of the line by their y of 0. This works because the scene spans y -15 to
  // 15, so centring leaves the line where it was; the block's own edges lie elsewhere or run
  // across.
  for (int i = 0; i < mStream.resultCount(); ++i) {
    const QorHlrResultLine& l = *mStream.resultLine(i);
    if (std::abs(l.start.y) < 1e-6 && std::abs(l.end.y) < 1e-6)
      under += std::abs(l.end.x - l.start.x);
  }
  EXPECT_NEAR(under, 30.0, 0.5);
  mStream.releaseRendering();
}

struct ProjectionCase {
  const char* name;
  bool perspective;
  double farOverNear; ///< the far line's length on the picture over the near one's
};

// At twice the distance from the eye a line appears half as long in perspective, hence 50 / 100 =
// 0.5; a parallel view ignores distance.
const ProjectionCase kProjectionCases[] = {
    {"parallelKeepsLengths", false, 1.0},
    {"perspectiveShrinksWhatLiesFarther", true, 0.5},
};

// Joins the camera fixture with the parameter interface, so the runs can be parametrized without
// repeating SetUp.
class QorStreamLumoHlrProjection : public QorStreamLumoHlrRun,
                                   public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(QorStreamLumoHlrProjection, TwoLinesOfOneLengthAtTwoDepths)
{
  // Seen straight down from 100 above: one line 50 below the eye, one 100.
  mStream.setCamera({0, 0, 100}, {0, 0, 0}, {0, 1, 0}, 100, 100, GetParam().perspective);
  mStream.startRendering(false);
  // The two lines lie apart in y so that neither hides the other or shares its row in the picture.
  mStream.linePrimitive({-10, 20, 50}, {10, 20, 50});
  mStream.linePrimitive({-10, -20, 0}, {10, -20, 0});
  ASSERT_TRUE(mStream.finish(nullptr));
  ASSERT_EQ(mStream.capturedLines().size(), 2u);
  auto length = [](const QorHlrSegment& s) {
    return std::hypot(s.end.x - s.start.x, s.end.y - s.start.y);
  };
  // Relies on the capture keeping the order in which the lines were sent: the nearer first.
  // Comparing the two lengths as a ratio leaves out the window's scale.
  const double nearLength = length(mStream.capturedLines()[0]);
  const double farLength = length(mStream.capturedLines()[1]);
  EXPECT_NEAR(farLength / nearLength, GetParam().farOverNear, 0.02);
  mStream.releaseRendering();
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStreamLumoHlrProjection, ::testing::ValuesIn(kProjectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The short line is 0.1 long in x and y, under a third of a rounding step, so rounding both ends
// could make them equal. The clean-up must then keep the ends as captured instead of leaving a
// point.
TEST(QorHiddenLineStream, AKeptLineThatRoundingWouldShrinkToAPointKeepsItsEnds)
{
  HlrKeptStream stream;
  hlrDrawRecords(stream);
  // Over 0 .. 100000 the coordinates are rounded to steps of about 0.32.
  hlrFeed(stream, {{0, 0, 0, 100000, 0, 0, 0, false}, {50, 50, 0, 50.1, 50.1, 0, 0, false}});
  ASSERT_TRUE(stream.cleanUpLines(nullptr));
  ASSERT_EQ(stream.resultCount(), 2);
  // Builds the texts without hlrResults, whose own rounding would stand between the stream's
  // output and the check.
  std::vector<std::string> texts;
  for (int i = 0; i < stream.resultCount(); ++i) {
    const QorHlrResultLine& l = *stream.resultLine(i);
    texts.push_back(
        hlrText({l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z, l.hidden}));
  }
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, hlrTexts({{0, 0, 0, 100000, 0, 0, false}, {50, 50, 0, 50.1, 50.1, 0, false}}));
}

// Eye and target are the same point, so there is no viewing direction. The error is set at
// startRendering; drawing afterwards has to be harmless, and finish reports the failure.
TEST_F(QorStreamLumoHlrRun, ACameraThatLooksNowhereFailsTheRun)
{
  mStream.setCamera({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 100, 100, false);
  mStream.startRendering(false);
  EXPECT_EQ(mStream.status(), Kymo::eInvalidInput);
  drawScene();
  EXPECT_FALSE(mStream.finish(nullptr));
  mStream.releaseRendering();
}

// A box has twelve edges, so visible and hidden add up to twelve only when the box's own colour is
// the one kept.
struct BoxEdgesCase {
  const char* name;
  int hiddenColor; ///< whose hidden lines are kept; 0 for none
  int visible, hidden;
};

// The box is drawn in colour 5: its three edges at the back come back only
// when that colour's hidden lines are kept.
const BoxEdgesCase kBoxEdgesCases[] = {
    {"noHiddenLineColour", 0, 9, 0},
    {"theBoxesColour", 5, 9, 3},
    {"anotherColour", 1, 9, 0},
};

class QorStreamLumoHlrBoxEdges : public QorStreamLumoHlrRun,
                                 public ::testing::WithParamInterface<BoxEdgesCase> {};

// Hidden lines are judged by the colour pushed around drawBody. For anotherColour the run does
// capture hidden lines, but colour 1 does not match the box's 5, so the clean-up drops all three.
TEST_P(QorStreamLumoHlrBoxEdges, ABoxSeenFromACornerKeepsItsHiddenEdgesInTheirColourOnly)
{
  const BoxEdgesCase& c = GetParam();
  mStream.setCamera({100, -100, 100}, {0, 0, 0}, {0, 0, 1}, 100, 100, false);
  // Colour 0 in a case means that none is registered, and then no hidden lines are asked for
  // either.
  if (c.hiddenColor != 0) {
    KyCmColor kept;
    kept.setColorIndex(std::uint16_t(c.hiddenColor));
    mStream.addHiddenLineColor(kept);
  }
  mStream.startRendering(c.hiddenColor != 0);
  mStream.pushColorIndex(5);
  mStream.drawBody(Formix::Body::box({-10, -10, -10}, {20, 20, 20}), nullptr);
  mStream.popColor();
  ASSERT_TRUE(mStream.finish(nullptr));
  // The conditional below yields the counter itself, not a copy, so the increment reaches the
  // right one of the two.
  int visible = 0, hidden = 0;
  for (int i = 0; i < mStream.resultCount(); ++i)
    ++(mStream.resultLine(i)->hidden ? hidden : visible);
  EXPECT_EQ(visible, c.visible);
  EXPECT_EQ(hidden, c.hidden);
  mStream.releaseRendering();
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStreamLumoHlrBoxEdges, ::testing::ValuesIn(kBoxEdgesCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The window transform within reach.
struct HlrWindowStream : HlrKeptStream {
  using QorStreamLumoHlr::windowTransform;
};

// Checks the mapping by sending both corners of the extents through it. Each direction is scaled
// on its own: x, y and z follow different rules here.
TEST(QorHiddenLineStream, AWindowTransformMapsTheExtentsOntoTheWindowBox)
{
  HlrWindowStream stream;
  // Extents of 100 in x, none in y and 20 in z. For x the scale is 999 with an offset of 50, so 0
  // goes to 50 and 100 to 99950, a margin of 50 at each end. For z, 5 goes to 0 and 25 to just
  // under 100000. With no extent in y a computed scale would divide by zero.
  stream.setWindowTransform(QorGeExtents3d({0, 10, 5}, {100, 10, 25}));
  KyGePoint3d low(0, 10, 5), high(100, 10, 25);
  low.transformBy(stream.windowTransform());
  high.transformBy(stream.windowTransform());
  EXPECT_NEAR(low.x, 50.0, 1e-9);
  EXPECT_NEAR(high.x, 99950.0, 1e-9);
  EXPECT_NEAR(low.y, 10.0, 1e-9) << "a flat direction keeps unit scale and no offset";
  EXPECT_NEAR(low.z, 0.0, 1e-9);
  EXPECT_NEAR(high.z, 100000.0 / 1.001, 1e-6);
}

// The preferences live in the registry of the panels application, so the module has to be loaded
// before machine() can be used.
class QorStreamLumoHlrPreferences : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    // The base fixture comes first, as load and mOutput depend on what it sets up.
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  }
  static QorRegistryInfo& machine() { return *qorPanelsApp()->machineRegistryInfo(); }
};

TEST_F(QorStreamLumoHlrPreferences, MissingValuesAreWrittenWithTheirDefaults)
{
  // Making the stream is what reads the preferences and writes those that are missing; nothing
  // else is called on it before the checks.
  const HlrKeptStream stream;
  EXPECT_EQ(stream.precision(), 5000);
  EXPECT_FALSE(stream.bypassesLineCleanup());
  EXPECT_TRUE(stream.doesFaceIntersections());
  // The -1 is returned when the value is missing, so a default that was never written cannot pass
  // for the 5000 expected.
  EXPECT_EQ(machine().getDword("Preferences", "HLRPrecision", -1, false), 5000);
  EXPECT_EQ(machine().getDword("Preferences", "HLRBypassLineCleanup", -1, false), 0);
  EXPECT_EQ(machine().getDword("Preferences", "HLRDoFaceIntersections", -1, false), 1);
}

TEST_F(QorStreamLumoHlrPreferences, StoredValuesAreTaken)
{
  // Both values differ from the defaults of 5000 and 1 and are stored before the stream is made,
  // so the checks can only pass if they are read.
  machine().setDword("Preferences", "HLRPrecision", 200);
  machine().setDword("Preferences", "HLRDoFaceIntersections", 0);
  const HlrKeptStream stream;
  EXPECT_EQ(stream.precision(), 200);
  EXPECT_FALSE(stream.doesFaceIntersections());
}

struct PrecisionCase {
  const char* name;
  int stored;
  int taken;
};

class QorStreamLumoHlrPrecision : public QorStreamLumoHlrPreferences,
                                  public ::testing::WithParamInterface<PrecisionCase> {};

// A value out of range is replaced by the default, not moved to the nearest limit: 50001 becomes
// 5000, not 50000.
TEST_P(QorStreamLumoHlrPrecision, AStoredPrecisionOutOfRangeFallsBackToTheDefault)
{
  machine().setDword("Preferences", "HLRPrecision", GetParam().stored);
  const HlrKeptStream stream;
  EXPECT_EQ(stream.precision(), GetParam().taken);
}

// Both limits, 1 and 50000, are tested together with a value just beyond each. The last case is
// far too large for a window size to be worked out from it in an int.
const PrecisionCase kPrecisionCases[] = {
    {"Zero", 0, 5000},
    {"Negative", -20, 5000},
    {"Lowest", 1, 1},
    {"Highest", 50000, 50000},
    {"JustAboveTheHighest", 50001, 5000},
    {"OverflowingTheWindow", 2000000000, 5000},
};

INSTANTIATE_TEST_SUITE_P(Cases, QorStreamLumoHlrPrecision, ::testing::ValuesIn(kPrecisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStreamLumoHlrPreferences, BypassingTheCleanUpKeepsEveryGroupedLine)
{
  // Read when the stream is made, so it has to be stored first.
  machine().setDword("Preferences", "HLRBypassLineCleanup", 1);
  HlrKeptStream stream;
  hlrDrawRecords(stream);
  // The second line repeats the first and the third lies behind it; both stay when the clean-up is
  // bypassed. The fourth is a point in the plane and belongs to no row of lines, so it is still
  // dropped.
  hlrFeed(stream, {{0, 0, 0, 10, 0, 0, 0, false},
                   {0, 0, 0, 10, 0, 0, 0, false},
                   {2, 0, 5, 8, 0, 5, 0, false},
                   {3, 3, 0, 3, 3, 4, 0, false}});
  ASSERT_TRUE(stream.cleanUpLines(nullptr));
  EXPECT_EQ(hlrResults(stream), hlrTexts({{0, 0, 0, 10, 0, 0, false},
                                          {0, 0, 0, 10, 0, 0, false},
                                          {2, 0, 5, 8, 0, 5, false}}));
}

} // namespace

namespace {

/// What reached the target: each line with the properties in force.
class HlrRecordingTarget : public QorStreamKymo {
public:
  // The properties current at the moment a line arrives. Of the geometry only the length is kept,
  // as these tests check scale and not position.
  struct Drawn {
    KyDbObjectId layer;
    KyCmColor color;
    KyDbObjectId linetype;
    int lineWeight;
    double linetypeScale;
    std::intptr_t marker;
    double length;
  };
  /// By-block values reach it as they are sent.
  explicit HlrRecordingTarget(KyDbDatabase* database) : QorStreamKymo(database)
  {
    // With resolving on, a by-block colour or weight would be replaced before it is recorded, and
    // the checks on lines of no primitive could not see it.
    setResolveByBlock(false);
  }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    // The values are read during the call, so the hidden-line stream must have set each line's
    // properties on the target before sending it.
    mDrawn.push_back({currentLayer(), currentColor(), currentLinetype(), currentLineWeight(),
                      currentLinetypeScale(), currentSelectionMarker(), from.distanceTo(to)});
  }
  std::vector<Drawn> mDrawn;
};

// Works on an open document, as a target and the layers it draws on need a database.
class QorStreamLumoHlrTarget : public QorPanelsDocumentTest {};

TEST_F(QorStreamLumoHlrTarget, ResultLinesGoToTheTargetWithTheirPrimitivesProperties)
{
  KyDbDatabase* db = mDocument->database();
  ASSERT_EQ(qorEnsureLayer("Walls", db), Kymo::eOk);
  const KyDbObjectId walls = qorGetLayerId("Walls", db);
  HlrRecordingTarget target(db);
  {
    // The inner block ends the stream before the recorded lines are looked at; the target is
    // declared outside, so it outlives the stream that points to it.
    QorStreamLumoHlr stream(db, &target);
    stream.pushLayer(walls);
    stream.pushColorIndex(3);
    stream.pushLineWeight(50);
    stream.pushSelectionMarker(7);
    stream.linePrimitive({0, 0, 0}, {1, 0, 0});
    // The first line belongs to record 0. The second, 40 long, belongs to no primitive and shows
    // the properties used in that case.
    hlrFeed(stream, {{0, 0, 0, 10000, 0, 0, 0, false}, {0, 50, 0, 0, 90, 0, kNone, false}});
    ASSERT_TRUE(stream.cleanUpLines(nullptr));
    EXPECT_EQ(stream.resultCount(), 0) << "drawn lines are not kept";
  }
  ASSERT_EQ(target.mDrawn.size(), 2u);
  // The checks rely on the order of drawing: the line of the primitive comes first, the line of
  // none after it.
  const auto& own = target.mDrawn[0];
  EXPECT_EQ(own.layer, walls);
  EXPECT_EQ(own.color.colorIndex(), 3);
  EXPECT_EQ(own.lineWeight, 50);
  EXPECT_EQ(own.marker, 7);
  // With no record to go by, the line falls back to layer zero, by-block colour and weight,
  // linetype scale 1 and marker 1.
  const auto& none = target.mDrawn[1];
  EXPECT_EQ(none.layer, db->layerZero());
  EXPECT_TRUE(none.color.isByBlock());
  EXPECT_EQ(none.lineWeight, KyDb::kLnWtByBlock);
  EXPECT_EQ(none.linetypeScale, 1.0);
  EXPECT_EQ(none.marker, 1);
  EXPECT_NEAR(own.length / none.length, 10000.0 / 40.0, 1e-6)
      << "both scaled back from pixels alike";
}

/// Sets the drawing's current view height, the "viewsize" the stream reads.
void hlrSetViewSize(KyDbDatabase* db, double height)
{
  KyDbObjectId id;
  {
    // The inner scope closes the viewport table before its record is opened for writing; only the
    // id is carried out.
    KyDbOpenGuard<KyDbViewportTable> viewports(db->viewportTableId(), KyDbOpenMode::eForRead);
    // "*Active" is the name the current viewport's record has in the table.
    ASSERT_EQ(viewports->getAt("*Active", id), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(view->setHeight(height), Kymo::eOk);
}

TEST_F(QorStreamLumoHlrTarget, KeptResultsAreScaledBackFromWindowPixelsToUnits)
{
  KyDbDatabase* db = mDocument->database();
  // 600 screen pixels showing 300 units at 2 window pixels each: 4 per unit.
  qorPanelsApp()->machineRegistryInfo()->setDword("Preferences", "HLRPrecision", 2);
  // The view height takes part in the scale, so it is set before the stream is made.
  hlrSetViewSize(db, 300);
  KyGePoint2d screen;
  ASSERT_EQ(qorGetSysVarPoint2d("screensize", &screen), 0);
  // The expected factor rests on this screen height: 600 / 300 x 2 = 4 pixels per unit. Checking
  // it here makes a different screen show up as such and not as a wrong length.
  ASSERT_EQ(screen.y, 600.0);
  HlrRecordingTarget target(db);
  {
    QorStreamLumoHlr stream(db, &target);
    // Makes sure the stored precision was accepted and the default of 5000 is not in use, which
    // would change the factor.
    ASSERT_EQ(stream.precision(), 2);
    stream.linePrimitive({0, 0, 0}, {1, 0, 0});
    hlrFeed(stream, {{0, 0, 0, 10000, 0, 0, 0, false}});
    ASSERT_TRUE(stream.cleanUpLines(nullptr));
  }
  ASSERT_EQ(target.mDrawn.size(), 1u);
  // 10000 window pixels at 4 per unit make 2500 units.
  EXPECT_NEAR(target.mDrawn[0].length, 10000.0 / 4.0, 1e-6);
}

/// A dashed linetype of the name, else the drawing's continuous one.
KyDbObjectId hlrLinetype(KyDbDatabase* db, const char* name)
{
  // No name means that nothing is added to the linetype table.
  if (!name)
    return db->continuousLinetype();
  KyDbOpenGuard<KyDbSymbolTable> table =
      qorOpenSymbolTable(KyDbLinetypeTableRecord::desc(), KyDbOpenMode::eForWrite, db);
  auto record = std::make_unique<KyDbLinetypeTableRecord>();
  record->setName(name);
  // A positive number is a dash and a negative one a gap.
  record->setDashes({0.5, -0.25});
  KyDbObjectId id;
  // The table takes over the record and fills in the id. EXPECT is used because ASSERT cannot
  // leave a function that returns a value.
  EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
  return id;
}

// The properties pushed for one line. A null linetype name stands for the continuous one, and
// material says whether the drawing's standard material is pushed.
struct RecordCase {
  const char* name;
  const char* layer;
  const char* linetype;
  double linetypeScale;
  bool material;
};

const RecordCase kRecordCases[] = {
    {"onALayerContinuous", "Walls", nullptr, 1.0, false},
    {"dashedScaledWithAMaterial", "0", "Dashed", 2.5, true},
    {"dashedOnALayerAtHalfScale", "Walls", "Dashed", 0.5, false},
};

class QorStreamLumoHlrRecords : public QorStreamLumoHlrTarget,
                                public ::testing::WithParamInterface<RecordCase> {};

// Follows the properties through both stages: into the record when the line is sent, then on to
// the target when the cleaned line is drawn.
TEST_P(QorStreamLumoHlrRecords, ThePushedPropertiesAreRecordedAndReachTheTarget)
{
  const RecordCase& c = GetParam();
  KyDbDatabase* db = mDocument->database();
  ASSERT_EQ(qorEnsureLayer(c.layer, db), Kymo::eOk);
  const KyDbObjectId layer = qorGetLayerId(c.layer, db);
  const KyDbObjectId linetype = hlrLinetype(db, c.linetype);
  // A null id when the case has no material, which is also what the record is then expected to
  // hold.
  const KyDbObjectId material = c.material ? qorStandardMaterialDefId(db) : KyDbObjectId();
  // Declared outside the stream's block, so the material stays open for as long as the stream may
  // use the pointer it is given. In cases without a material the guard has nothing to open and is
  // not used.
  KyDbOpenGuard<QorDbMaterialDef> materialDef(material, KyDbOpenMode::eForRead);
  HlrRecordingTarget target(db);
  {
    QorStreamLumoHlr stream(db, &target);
    stream.pushLayer(layer);
    stream.pushLinetype(linetype);
    stream.pushLinetypeScale(c.linetypeScale);
    if (c.material) {
      ASSERT_TRUE(materialDef);
      stream.pushMaterial(materialDef.get());
    }
    stream.linePrimitive({0, 0, 0}, {1, 0, 0});
    QorHlrPrimitiveProperties record;
    ASSERT_EQ(stream.primitiveProperties(0, record), Kymo::eOk);
    EXPECT_EQ(record.layer, layer);
    EXPECT_EQ(record.linetype, linetype);
    EXPECT_EQ(record.linetypeScale, c.linetypeScale);
    EXPECT_EQ(record.material, material);
    hlrFeed(stream, {{0, 0, 0, 10000, 0, 0, 0, false}});
    ASSERT_TRUE(stream.cleanUpLines(nullptr));
  }
  ASSERT_EQ(target.mDrawn.size(), 1u);
  // The material is checked in the record only, as the recording target does not note it.
  EXPECT_EQ(target.mDrawn[0].layer, layer);
  EXPECT_EQ(target.mDrawn[0].linetype, linetype);
  EXPECT_EQ(target.mDrawn[0].linetypeScale, c.linetypeScale);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStreamLumoHlrRecords, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The layer names of one case; a null existing layer also tells the test to look at the layer the
// run left behind.
struct TargetLayerCase {
  const char* name;
  const char* source;   ///< the layer the primitive was drawn on
  const char* existing; ///< a layer the target drawing holds beforehand, or none
  const char* drawnOn;  ///< the target's layer the line goes to
};

// A bar separates a reference's name from the layer's own. Only what follows the last bar counts:
// "site|ref|Walls" goes to "Walls", not to "ref|Walls".
const TargetLayerCase kTargetLayerCases[] = {
    {"aReferencesLayerGoesToTheLayerOfItsPlainName", "ref|Walls", "Walls", "Walls"},
    {"everyPrefixOfANestedReferenceIsStripped", "site|ref|Walls", "Walls", "Walls"},
    {"withoutThatLayerItIsMadeInTheTarget", "ref|Roof", nullptr, "Roof"},
    {"aLayerOfTheDrawingItselfIsKept", "Walls", nullptr, "Walls"},
};

class QorStreamLumoHlrTargetLayer : public QorStreamLumoHlrTarget,
                                    public ::testing::WithParamInterface<TargetLayerCase> {};

TEST_P(QorStreamLumoHlrTargetLayer, ALineGoesToTheTargetsLayerOfThePlainName)
{
  const TargetLayerCase& c = GetParam();
  KyDbDatabase* db = mDocument->database();
  // Source and target are one database here, so the layer with the prefix and the one without it
  // lie side by side in the same table.
  ASSERT_EQ(qorEnsureLayer(c.source, db), Kymo::eOk);
  const KyDbObjectId source = qorGetLayerId(c.source, db);
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(source, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layer);
    KyCmColor blue;
    // A colour set on purpose, so that a layer made during the run can be told to have copied it.
    blue.setColorIndex(5);
    layer->setColor(blue);
  }
  // Remembers the id from before the run, to show later that the layer was reused and not made
  // again.
  KyDbObjectId existing;
  if (c.existing) {
    ASSERT_EQ(qorEnsureLayer(c.existing, db), Kymo::eOk);
    existing = qorGetLayerId(c.existing, db);
  }
  HlrRecordingTarget target(db);
  {
    QorStreamLumoHlr stream(db, &target);
    stream.pushLayer(source);
    stream.linePrimitive({0, 0, 0}, {1, 0, 0});
    // The second line on the same layer checks that a layer made for the first one is found again.
    // The lines fed below lie in different rows, so the clean-up keeps both.
    stream.linePrimitive({0, 1, 0}, {1, 1, 0});
    hlrFeed(stream, {{0, 0, 0, 10000, 0, 0, 0, false}, {0, 50, 0, 10000, 50, 0, 1, false}});
    ASSERT_TRUE(stream.cleanUpLines(nullptr));
  }
  // Looked up after the run, as the layer may have been made during it.
  const KyDbObjectId drawnOn = qorGetLayerId(c.drawnOn, db);
  ASSERT_FALSE(drawnOn.isNull()) << "the layer is in the target drawing";
  ASSERT_EQ(target.mDrawn.size(), 2u);
  EXPECT_EQ(target.mDrawn[0].layer, drawnOn);
  EXPECT_EQ(target.mDrawn[1].layer, drawnOn) << "the second line of the layer finds it again";
  // A layer that was there already is only checked for being the same one; its colour is not
  // compared with the source's.
  if (c.existing) {
    EXPECT_EQ(drawnOn, existing);
    return;
  }
  // A layer made for the reference's lines shows them as the reference does.
  KyDbOpenGuard<KyDbLayerTableRecord> made(drawnOn, KyDbOpenMode::eForRead);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->color().colorIndex(), 5);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStreamLumoHlrTargetLayer, ::testing::ValuesIn(kTargetLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStreamLumoHlrTarget, ALineOfALayerThatCantBeOpenedGoesToTheTargetsCurrentLayer)
{
  KyDbDatabase* db = mDocument->database();
  ASSERT_EQ(qorEnsureLayer("ref|Gone", db), Kymo::eOk);
  ASSERT_EQ(qorEnsureLayer("Current", db), Kymo::eOk);
  const KyDbObjectId gone = qorGetLayerId("ref|Gone", db);
  const KyDbObjectId current = qorGetLayerId("Current", db);
  // Made current so that falling back to the current layer can be told from falling back to layer
  // zero.
  ASSERT_EQ(qorSetCurrentLayer(current, db), Kymo::eOk);
  HlrRecordingTarget target(db);
  {
    QorStreamLumoHlr stream(db, &target);
    stream.pushLayer(gone);
    // The record is made while the layer still exists. The layer is erased afterwards, so its id
    // is stale only when the cleaned line is about to be drawn.
    stream.linePrimitive({0, 0, 0}, {1, 0, 0});
    {
      // The guard's scope ends before the clean-up, so the layer is erased and closed by the time
      // the stream tries to open it.
      KyDbOpenGuard<KyDbLayerTableRecord> layer(gone, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(layer);
      ASSERT_EQ(layer->erase(), Kymo::eOk);
    }
    hlrFeed(stream, {{0, 0, 0, 10000, 0, 0, 0, false}});
    ASSERT_TRUE(stream.cleanUpLines(nullptr));
  }
  ASSERT_EQ(target.mDrawn.size(), 1u);
  EXPECT_EQ(target.mDrawn[0].layer, current);
  EXPECT_TRUE(qorGetLayerId("Gone", db).isNull()) << "nothing made of a layer gone";
}

/// The progress window as the user sees it, driven as the user drives it.
class QorStreamLumoHlrProgress : public QorStreamLumoHlrTarget {
protected:
  // The document comes first, then a driver cleared of what an earlier test left. The handler
  // turns a problem the driver meets into a failure of the running test.
  void SetUp() override
  {
    QorStreamLumoHlrTarget::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    // Undone in the reverse order: the driver is reset while the document is still there.
    KyWinDriver::instance().reset();
    QorStreamLumoHlrTarget::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    // Clearing mLast first means that what a test prints after a failed action belongs to that
    // action. The driver's other output is not used.
    std::string output;
    mLast.clear();
    return KyWinDriver::instance().perform(action, output, mLast);
  }
  /// Open over the whole run: drawing to 200, the clean-up on to 300.
  bool open()
  {
    // The range is set before the window is made. The action on the window is tried only if
    // creating it succeeded.
    mProgress.setRange(300);
    return mProgress.create(nullptr) && act({"window", "Progress"});
  }
  int barPosition() const
  {
    // Asks the control itself and not the dialog's own count. The bar runs in hundredths, so step
    // 275 of 300 reads as 91 and step 200 as 66, both rounded down.
    return int(
        SendDlgItemMessage(mProgress.m_hWnd, QorUiDlgProgressCancel::kBar, PBM_GETPOS, 0, 0));
  }
  std::string text() const
  {
    // Starts out empty, so a failed read compares as an empty text.
    char text[128] = "";
    GetDlgItemText(mProgress.m_hWnd, QorUiDlgProgressCancel::kText, text, sizeof text);
    return text;
  }
  /// Four lines far apart, so that all four are kept.
  static void feedFourLines(QorStreamLumoHlr& stream)
  {
    // The records come first, because the lines all point at record 0.
    hlrDrawRecords(stream);
    hlrFeed(stream, {{0, 0, 0, 10, 0, 0, 0, false},
                     {0, 5, 0, 10, 5, 0, 0, false},
                     {0, 10, 0, 10, 10, 0, 0, false},
                     {0, 15, 0, 10, 15, 0, 0, false}});
  }
  QorUiDlgProgressCancel mProgress;
  std::string mLast;
};

TEST_F(QorStreamLumoHlrProgress, TheCleanUpSaysWhatItDoesAndStepsTheBarOnFromTwoThirds)
{
  ASSERT_TRUE(open()) << mLast;
  EXPECT_EQ(barPosition(), 0);
  HlrKeptStream stream;
  feedFourLines(stream);
  // The clean-up steps the bar before it handles each line, so the last of four lines leaves it at
  // three quarters of the final third and not at the end.
  ASSERT_TRUE(stream.cleanUpLines(&mProgress));
  EXPECT_EQ(stream.resultCount(), 4);
  // The text is still there after the clean-up has returned, so it can be read afterwards.
  EXPECT_EQ(text(), "Cleaning up the hidden-line results...");
  // The last of four lines steps to 200 + 3 x 100 / 4 = 275 of 300.
  EXPECT_EQ(barPosition(), 275 * 100 / 300);
}

TEST_F(QorStreamLumoHlrProgress, ACancelFromTheWindowLeavesNoResultLines)
{
  ASSERT_TRUE(open()) << mLast;
  HlrKeptStream stream;
  feedFourLines(stream);
  // The click comes before the clean-up starts, so the cancel is already waiting when the first
  // line is reached. The bar has moved to 200 by then, which shows that the step comes before the
  // check.
  ASSERT_TRUE(act({"click", "Cancel"})) << mLast;
  EXPECT_FALSE(stream.cleanUpLines(&mProgress));
  EXPECT_EQ(stream.resultCount(), 0);
  EXPECT_EQ(stream.resultLine(0), nullptr);
  EXPECT_EQ(barPosition(), 200 * 100 / 300) << "stopped at the first line";
}

} // namespace
