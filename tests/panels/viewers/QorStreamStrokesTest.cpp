// QorStreamStrokesTest.cpp - output the stream keeps as drawing entities:
// sketch strokes about lines and arcs, and bodies converted into 3d solids
// through the modeller's text form.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "FormixBody.h"
#include "KyDb3dSolid.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSolidReader.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "QorLayers.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorStreamGeoToAcis.h"
#include "QorStreamNapkin.h"
#include "QorSymbolTables.h"
#include "QorTestFile.h"

namespace {

// Gives an empty list for a null entity or one that isn't a polyline, as the loop condition tests
// the cast first. Callers must therefore check the size before they use front(), back() or an
// index.
std::vector<KyGePoint3d> vertices(const KyDbEntity* entity)
{
  std::vector<KyGePoint3d> points;
  const auto* polyline = KyDbPolyline::cast(entity);
  for (unsigned i = 0; polyline && i < polyline->numVerts(); ++i) {
    KyGePoint3d p;
    polyline->getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

// The stream appends what it draws to mStrokes through the pointer it was given, so the list has
// to be declared first: it then exists before the stream and outlives it. These tests run without
// a database.
class SketchStream : public ::testing::Test {
protected:
  QorStreamNapkin::Entities mStrokes;
  QorStreamNapkin mStream{nullptr, &mStrokes};
};

TEST_F(SketchStream, AClosedPolylineOfNPointsGivesNStrokes)
{
  // The arguments used here are the step along the curve (0.5), the largest wobble (0.1), the
  // number of passes (fourth) and whether strokes overshoot their ends (last).
  mStream.setParameters(0.5, 0.1, 1.0, 1, true);
  const KyGePoint3d square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // Each edge gets its own stroke. Closed, the square has four edges, counting the one from (0,
  // 10) back to (0, 0); open, that edge is missing and three remain.
  mStream.polylinePrimitive(square, 4, true, kQorPointsPlain, nullptr);
  EXPECT_EQ(mStrokes.size(), 4u);
  mStrokes.clear();
  mStream.polylinePrimitive(square, 4, false, kQorPointsPlain, nullptr);
  EXPECT_EQ(mStrokes.size(), 3u);
  for (const auto& stroke : mStrokes)
    EXPECT_NE(KyDbPolyline::cast(stroke.get()), nullptr);
  // The stream reports the same list the test cleared, so the four strokes of the closed square
  // aren't counted again.
  EXPECT_EQ(mStream.entities().size(), 3u);
}

TEST_F(SketchStream, AStrokeWobblesAboutItsLineAndSwellsAtItsEnds)
{
  mStream.setParameters(0.5, 0.1, 1.0, 1, true);
  mStream.setStyle(0);
  mStream.linePrimitive({0, 0, 0}, {20, 0, 0});
  ASSERT_EQ(mStrokes.size(), 1u);
  const std::vector<KyGePoint3d> points = vertices(mStrokes[0].get());
  // A line of 20 at a step of 0.5 has about 40 steps; asking for more than 20 points leaves room
  // for uneven steps.
  ASSERT_GT(points.size(), 20u) << "about one point per half step";
  for (const KyGePoint3d& p : points) {
    // The line lies on the x axis, so y is the distance from it and must stay within the wobble.
    EXPECT_LE(std::abs(p.y), 0.1 + 1e-9);
    EXPECT_NEAR(p.z, 0.0, 1e-9);
  }
  // The overshoot starts before the start and ends after the end.
  EXPECT_LE(points.front().x, 0.0);
  EXPECT_GE(points.back().x, 20.0);
  // With overshoot the true start isn't the first vertex, so it is looked for among all of them.
  EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const KyGePoint3d& p) {
    return p.isEqualTo({0, 0, 0});
  }));
  const auto* polyline = KyDbPolyline::cast(mStrokes[0].get());
  // Both start at 1, a value that fails the checks below, so a call that left them unset wouldn't
  // pass.
  double start = 1, end = 1;
  polyline->getWidthsAt(0, start, end);
  EXPECT_EQ(start, 0.0);
  EXPECT_LE(end, 0.1);
}

TEST_F(SketchStream, WithoutOvershootAStrokeRunsFromEndToEnd)
{
  mStream.setParameters(0.5, 0.1, 1.0, 1, false);
  mStream.linePrimitive({0, 0, 0}, {20, 0, 0});
  const std::vector<KyGePoint3d> points = vertices(mStrokes.at(0).get());
  // Stops the test here, since front() and back() on an empty vector are undefined.
  ASSERT_FALSE(points.empty());
  EXPECT_TRUE(points.front().isEqualTo({0, 0, 0}));
  EXPECT_TRUE(points.back().isEqualTo({20, 0, 0}));
}

TEST_F(SketchStream, TwoPassesGiveTwoDifferentStrokes)
{
  mStream.setParameters(0.5, 0.2, 1.0, 2, true);
  mStream.linePrimitive({0, 0, 0}, {20, 5, 0});
  ASSERT_EQ(mStrokes.size(), 2u);
  // The passes follow the same line, so only the wobble can tell them apart. Were neither entity a
  // polyline, both lists would be empty and equal, and this would fail.
  EXPECT_NE(vertices(mStrokes[0].get()), vertices(mStrokes[1].get()));
}

TEST_F(SketchStream, ACurveShorterThanTheStepIsCopiedPlain)
{
  // A step of 50 is longer than all three curves: the line is 20, the circle about 12.6 round, and
  // the arc 2 (radius 2 over 1 radian). Each is kept as an ordinary entity, in drawing order.
  mStream.setParameters(50, 0.1, 1.0, 1, true);
  mStream.linePrimitive({0, 0, 0}, {20, 0, 0});
  mStream.circArcPrimitive(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, 2));
  mStream.circArcPrimitive(
      KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2, 0, 1));
  ASSERT_EQ(mStrokes.size(), 3u);
  EXPECT_NE(KyDbLine::cast(mStrokes[0].get()), nullptr);
  EXPECT_NE(KyDbCircle::cast(mStrokes[1].get()), nullptr);
  EXPECT_NE(KyDbArc::cast(mStrokes[2].get()), nullptr);
}

TEST_F(SketchStream, AFullCircleIsStrokedAllTheWayRound)
{
  mStream.setParameters(0.5, 0.05, 1.0, 1, false);
  mStream.circArcPrimitive(KyGeCircArc3d(KyGePoint3d(1, 1, 3), KyGeVector3d::kZAxis, 5));
  ASSERT_EQ(mStrokes.size(), 1u);
  const std::vector<KyGePoint3d> points = vertices(mStrokes[0].get());
  // Start values far outside the circle, so the first vertex replaces all four.
  double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9;
  for (const KyGePoint3d& p : points) {
    EXPECT_NEAR(p.z, 3.0, 1e-9) << "in the circle's plane";
    EXPECT_NEAR(p.distanceTo({1, 1, 3}), 5.0, 0.05 + 1e-9);
    lowX = std::min(lowX, p.x);
    highX = std::max(highX, p.x);
    lowY = std::min(lowY, p.y);
    highY = std::max(highY, p.y);
  }
  // Centre 1 and radius 5 reach from -4 to 6 on both axes. The limits stand half a unit inside
  // because a vertex need not fall on the extreme point. A half circle would miss at least one of
  // them.
  EXPECT_LT(lowX, -3.5);
  EXPECT_GT(highX, 5.5);
  EXPECT_LT(lowY, -3.5);
  EXPECT_GT(highY, 5.5);
}

struct StyleCase {
  int style;
  // As a fraction: 0.005 on the line of length 9 allows 0.045 to either side.
  double wobble; // of the curve's length
  // The count must be exceeded, so 7 asks for at least 8 points.
  std::size_t fewestPoints;
};

TEST_F(SketchStream, AShortCurveShrinksTheWobbleByTheStyle)
{
  // A curve of 10 under 10, 15 and 20 steps: step and wobble shrink with it.
  for (const StyleCase& c :
       {StyleCase{0, 0.005, 7}, StyleCase{1, 0.01, 9}, StyleCase{2, 0.015, 12}}) {
    SCOPED_TRACE(c.style);
    // Without this, at(0) would return the first style's stroke on each later turn.
    mStrokes.clear();
    // The line of 9 at a step of 1 has 9 steps, below all three limits. The wobble asked for, 5,
    // is far above the 0.045, 0.09 and 0.135 allowed below, so a stroke that kept it would soon
    // break the bound.
    mStream.setParameters(1.0, 5.0, 1.0, 1, false);
    mStream.setStyle(c.style);
    mStream.linePrimitive({0, 0, 0}, {9, 0, 0});
    const std::vector<KyGePoint3d> points = vertices(mStrokes.at(0).get());
    EXPECT_GT(points.size(), c.fewestPoints);
    for (const KyGePoint3d& p : points)
      EXPECT_LE(std::abs(p.y), c.wobble * 9 + 1e-9);
  }
}

TEST_F(SketchStream, AnArcsOvershootsLieInItsPlane)
{
  mStream.setParameters(0.5, 0.05, 1.0, 1, true);
  mStream.circArcPrimitive(KyGeCircArc3d(KyGePoint3d(0, 0, 2), KyGeVector3d::kZAxis,
                                         KyGeVector3d::kXAxis, 5, 0, std::numbers::pi / 2));
  const std::vector<KyGePoint3d> points = vertices(mStrokes.at(0).get());
  // Keeps the indexes 1 and size() - 2 below within the list.
  ASSERT_GT(points.size(), 4u);
  for (const KyGePoint3d& p : points)
    EXPECT_NEAR(p.z, 2.0, 1e-9);
  // Both ends are passed through, with an overshoot point beside each.
  EXPECT_TRUE(points[1].isEqualTo({5, 0, 2}));
  EXPECT_TRUE(points[points.size() - 2].isEqualTo({0, 5, 2}));
}

TEST(SketchStreamWithoutList, DrawsNothing)
{
  QorStreamNapkin stream;
  stream.linePrimitive({0, 0, 0}, {20, 0, 0});
  EXPECT_TRUE(stream.entities().empty());
  EXPECT_FALSE(stream.drawsAuxiliaryGraphics());
}

// Uses no document fixture. The header is one the reader would look at, yet the answer is
// eNotAvailable, where the fixture's tests below get eOk or eInvalidInput from the same call.
TEST(SolidReaderWithoutModeller, ReadsNothing)
{
  const std::string path = qorTestFilePath("solid.txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path) << "KYMO_SOLID 1\nEND\n";
  std::vector<std::unique_ptr<KyDbEntity>> read;
  EXPECT_EQ(kydbReadSolids(path, read), Kymo::eNotAvailable);
  EXPECT_TRUE(read.empty());
}

class StrokesInADrawing : public QorPanelsDocumentTest {
protected:
  KyDbDatabase* db() const { return mDocument->database(); }
  /// The 3d solids of the current space.
  std::vector<KyDbObjectId> solids() const
  {
    std::vector<KyDbObjectId> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space = qorOpenCurrentSpace(KyDbOpenMode::eForRead, db());
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
      // The guard is empty when the object isn't a 3d solid, so opening it also serves as the type
      // filter.
      KyDbOpenGuard<KyDb3dSolid> solid(it.objectId(), KyDbOpenMode::eForRead);
      if (solid)
        found.push_back(it.objectId());
    }
    return found;
  }
};

TEST_F(StrokesInADrawing, StrokesTakeTheStreamsProperties)
{
  QorStreamNapkin::Entities strokes;
  QorStreamNapkin stream(db(), &strokes);
  stream.setParameters(0.5, 0.1, 1.0, 1, true);
  stream.pushColorIndex(4);
  stream.pushLineWeight(35);
  // A layer and a linetype that can't be mapped: layer 0 and continuous.
  stream.pushLayer(KyDbObjectId());
  stream.pushLinetype(KyDbObjectId());
  stream.linePrimitive({0, 0, 0}, {10, 0, 0});
  ASSERT_EQ(strokes.size(), 1u);
  KyDbObjectId id;
  // Ownership moves from the list to the drawing; from here on the stroke is reached through its
  // id.
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(strokes[0]), id, db()), Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> stroke(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(stroke->colorIndex(), 4);
  EXPECT_EQ(stroke->lineWeight(), 35);
  EXPECT_EQ(stroke->layerId(), db()->layerZero());
  EXPECT_EQ(stroke->linetypeId(), db()->continuousLinetype());
}

TEST_F(StrokesInADrawing, AStrokeGoesOnTheStreamsLayer)
{
  // The layer has to exist before its id is looked up: a null id would put the stroke on layer 0,
  // as in the test before.
  ASSERT_EQ(qorEnsureLayer("Walls", db()), Kymo::eOk);
  QorStreamNapkin::Entities strokes;
  QorStreamNapkin stream(db(), &strokes);
  stream.setParameters(0.5, 0.1, 1.0, 1, true);
  stream.pushLayer(qorGetLayerId("Walls", db()));
  stream.linePrimitive({0, 0, 0}, {10, 0, 0});
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(strokes.at(0)), id, db()), Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> stroke(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(stroke->layerId(), qorGetLayerId("Walls", db()));
}

TEST_F(StrokesInADrawing, TwoOverlappingBoxesBecomeOneSolidThatRoundTrips)
{
  QorStreamGeoToAcis stream(db());
  stream.pushColorIndex(2);
  stream.drawBody(Formix::Body::box({0, 0, 0}, {4, 4, 4}), nullptr);
  stream.drawBody(Formix::Body::box({2, 2, 2}, {4, 4, 4}), nullptr);
  // A line isn't a body: it adds to neither the converted nor the failed count.
  stream.linePrimitive({0, 0, 0}, {9, 9, 9});
  stream.convert();
  EXPECT_EQ(stream.converted(), 1);
  EXPECT_EQ(stream.failed(), 0);
  EXPECT_FALSE(std::ifstream(stream.tempPath()).good()) << "the file written is gone";
  const std::vector<KyDbObjectId> found = solids();
  ASSERT_EQ(found.size(), 1u);
  // Kept outside the block so that the solid is closed before the drawing is saved, while its
  // bytes remain for the comparison after reading back.
  std::vector<std::uint8_t> bytes;
  {
    KyDbOpenGuard<KyDb3dSolid> solid(found[0], KyDbOpenMode::eForRead);
    EXPECT_EQ(solid->colorIndex(), 2);
    KyDbExtents box;
    ASSERT_EQ(solid->getGeomExtents(box), Kymo::eOk);
    // A box is given by its corner and its sizes, so the second one ends at 2 + 4 = 6 on each
    // axis.
    EXPECT_TRUE(box.maxPoint().isEqualTo({6, 6, 6}));
    bytes = solid->bodyBytes();
  }
  const std::string path = qorTestFilePath("solid.qdf");
  ASSERT_EQ(db()->saveAs(path), Kymo::eOk);
  KyDbDatabase reread(false);
  ASSERT_EQ(reread.readQdfFile(path), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> space(reread.modelSpaceId(), KyDbOpenMode::eForRead);
  int count = 0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDb3dSolid> solid(it.objectId(), KyDbOpenMode::eForRead); solid) {
      ++count;
      EXPECT_EQ(solid->bodyBytes(), bytes);
    }
  EXPECT_EQ(count, 1);
}

TEST_F(StrokesInADrawing, AnEmptyBodyCountsAFailureAndAddsNothing)
{
  QorStreamGeoToAcis stream(db());
  // Converting with no body drawn counts as a failure.
  stream.convert();
  EXPECT_EQ(stream.converted(), 0);
  EXPECT_EQ(stream.failed(), 1);
  EXPECT_TRUE(solids().empty());
  // Drawn, converted, reset: the next conversion starts empty again.
  stream.drawBody(Formix::Body::box({0, 0, 0}, {1, 1, 1}), nullptr);
  stream.convert();
  // Drops the body but keeps the counters, so the empty conversion that follows raises the
  // failures from 1 to 2 while converted stays at 1. Only resetCounters() clears them.
  stream.reset();
  stream.convert();
  EXPECT_EQ(stream.converted(), 1);
  EXPECT_EQ(stream.failed(), 2);
  stream.resetCounters();
  EXPECT_EQ(stream.failed(), 0);
}

TEST_F(StrokesInADrawing, TheTemporaryFileGoesWithTheStream)
{
  std::string path;
  {
    // The file exists as soon as the stream is constructed, before anything is drawn. The inner
    // block ends the stream's life so its removal can be checked.
    QorStreamGeoToAcis stream(db());
    path = stream.tempPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::ifstream(path).good());
  }
  EXPECT_FALSE(std::ifstream(path).good());
}

/// Points the temporary files of this scope at another folder; restores the
/// folder before on every exit.
class TempFolderGuard {
public:
  explicit TempFolderGuard(const std::string& folder)
  {
    // The value is copied because setenv may invalidate the pointer getenv returned. The variable
    // belongs to the whole process, so no other thread should use the environment meanwhile.
    if (const char* before = std::getenv("TMPDIR"))
      mBefore = before;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TempFolderGuard()
  {
    if (mBefore)
      ::setenv("TMPDIR", mBefore->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TempFolderGuard(const TempFolderGuard&) = delete;
  TempFolderGuard& operator=(const TempFolderGuard&) = delete;

private:
  // Empty when TMPDIR wasn't set, which differs from set but blank: the destructor then removes
  // the variable.
  std::optional<std::string> mBefore;
};

// Without a temporary file to write through, the bodies can't reach the
// host: the conversion says it failed and adds nothing.
TEST_F(StrokesInADrawing, WithoutATemporaryFileAConversionFailsAndAddsNothing)
{
  // Must come before the stream, which chooses its file on construction.
  const TempFolderGuard nowhere(qorTestFilePath("no-such-folder"));
  QorStreamGeoToAcis stream(db());
  ASSERT_TRUE(stream.tempPath().empty());
  stream.drawBody(Formix::Body::box({0, 0, 0}, {1, 1, 1}), nullptr);
  stream.convert();
  EXPECT_EQ(stream.converted(), 0);
  EXPECT_EQ(stream.failed(), 1);
  EXPECT_TRUE(solids().empty());
}

TEST_F(StrokesInADrawing, TheHostReadsNothingFromADamagedSolidFile)
{
  const std::string path = qorTestFilePath("damaged.txt");
  // The third line holds a word among the numbers; the reader rejects the file as a whole and
  // leaves the list empty.
  std::ofstream(path) << "KYMO_SOLID 1\n1 2 3 oops\nEND\n";
  std::vector<std::unique_ptr<KyDbEntity>> read;
  EXPECT_EQ(kydbReadSolids(path, read), Kymo::eInvalidInput);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(kydbReadSolids(qorTestFilePath("missing.txt"), read), Kymo::eCantOpenFile);
  std::ofstream(qorTestFilePath("empty.txt")) << "";
  EXPECT_EQ(kydbReadSolids(qorTestFilePath("empty.txt"), read), Kymo::eInvalidInput);
  EXPECT_TRUE(read.empty());
}

TEST_F(StrokesInADrawing, TheHostReadsEachBodyOfASolidFile)
{
  const std::string path = qorTestFilePath("two.txt");
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    Formix::Body::box({0, 0, 0}, {1, 1, 1}).save(file, true);
    Formix::Body::box({5, 0, 0}, {1, 2, 3}).save(file, true);
    // Flushes the buffered text, without which the reader could find the file incomplete.
    std::fclose(file);
  }
  std::vector<std::unique_ptr<KyDbEntity>> read;
  ASSERT_EQ(kydbReadSolids(path, read), Kymo::eOk);
  // Two bodies in a file stay two entities, unlike bodies drawn into one stream, which convert()
  // joins.
  ASSERT_EQ(read.size(), 2u);
  KyDbExtents box;
  ASSERT_EQ(read[1]->getGeomExtents(box), Kymo::eOk);
  // The second entity is the second body written, so file order is kept: corner (5, 0, 0) plus
  // sizes (1, 2, 3) gives (6, 2, 3).
  EXPECT_TRUE(box.minPoint().isEqualTo({5, 0, 0}));
  EXPECT_TRUE(box.maxPoint().isEqualTo({6, 2, 3}));
}

} // namespace
