// QorStreamSpatialTreeTest.cpp - the recording stream of the spatial tree:
// which grid centres blocks, extents and bodies become, in what order, of
// what size and under which transform, and what its recorder hands on.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "FormixBody.h"
#include "KyGeBoundBlock3d.h"
#include "KyRxClass.h"
#include "QorGeExtents.h"
#include "QorSpatialTree.h"
#include "QorStreamSpatialTree.h"
#include "QorStreamTestDrawing.h"

namespace {
/// A tree whose objects never draw themselves: the tests draw by hand. Its
/// root is the cube of edge 1 around the origin, so cells of edge 0.5 lie
/// on the grid of multiples of 0.5.
class QorIdleSpatialTree : public QorSpatialTree {
public:
  explicit QorIdleSpatialTree(KyDbDatabase* database = nullptr) : QorSpatialTree(database, 1.0) {}
  Kymo::ErrorStatus indexByExtents(const std::vector<std::int32_t>&, QorStreamSpatialTree&) override
  {
    return Kymo::eOk;
  }
  Kymo::ErrorStatus indexByGeometry(const std::vector<std::int32_t>&,
                                    QorStreamSpatialTree&) override
  {
    return Kymo::eOk;
  }
};

/// Keeps every sample set it is handed.
class QorSampleCatcher : public QorStreamSpatialTree {
public:
  struct Samples {
    std::vector<KyGePoint3d> centres;
    std::size_t capacity;
    double size;
    bool exact;
    std::int32_t id;
  };

  explicit QorSampleCatcher(QorSpatialTree& tree) : QorStreamSpatialTree(&tree) {}

  Kymo::ErrorStatus recordSamples(const std::vector<KyGePoint3d>& centres, double size,
                                  bool exact) override
  {
    sets.push_back({centres, centres.capacity(), size, exact, currentId()});
    return Kymo::eOk;
  }

  std::vector<Samples> sets;
};

void expectCentres(const std::vector<KyGePoint3d>& found, const std::vector<KyGePoint3d>& expected)
{
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i)
    EXPECT_TRUE(found[i].isEqualTo(expected[i]))
        << "centre " << i << ": " << found[i].x << ", " << found[i].y << ", " << found[i].z;
}

Formix::Body sampleCube(const KyGePoint3d& corner, double edge)
{
  return Formix::Body::box(Formix::Point3d(corner.x, corner.y, corner.z),
                           Formix::Vector3d(edge, edge, edge));
}

// A slab 0.2 long and 0.01 wide, turned 45 degrees about z and set down at
// (0.4, 0.45): its box covers four cells of edge 0.5 in the plane, the slab
// itself crosses three of them.
const KyGeMatrix3d kTurnedSlab = KyGeMatrix3d::translation({0.4, 0.45, 0}) *
                                 KyGeMatrix3d::rotation(std::numbers::pi / 4, {0, 0, 1});
const std::vector<KyGePoint3d> kTurnedSlabCells = {
    {0.25, 0.25, 0.25}, {0.25, 0.75, 0.25}, {0.75, 0.75, 0.25}};

Formix::Body turnedSlab()
{
  Formix::Body slab =
      Formix::Body::box(Formix::Point3d(0, 0, 0.1), Formix::Vector3d(0.2, 0.01, 0.1));
  slab.transform(Formix::Transf3d::translation(Formix::Vector3d(0.4, 0.45, 0)) *
                 Formix::Transf3d::rotation(
                     Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 1)),
                     std::numbers::pi / 4));
  return slab;
}
} // namespace

TEST(QorStreamSpatialTreeTest, ARecorderStartsCoarseUnderIdMinusOneOnItsTreesDrawing)
{
  QorStreamTestDrawing drawing;
  QorIdleSpatialTree tree(&drawing.db);
  QorStreamSpatialTreeAdd& recorder = tree.recorder();
  EXPECT_EQ(recorder.tree(), &tree);
  EXPECT_EQ(recorder.database(), &drawing.db);
  EXPECT_FALSE(recorder.isExact());
  EXPECT_EQ(recorder.lastAdded(), 0);
  EXPECT_EQ(recorder.currentId(), -1);
  // Each class answers for itself, under the stream base.
  ASSERT_NE(recorder.isA(), nullptr);
  EXPECT_EQ(recorder.isA()->name(), "QorStreamSpatialTreeAdd");
  EXPECT_EQ(recorder.isA()->parentName(), "QorStreamSpatialTree");
  const QorSampleCatcher catcher(tree);
  EXPECT_EQ(catcher.isA()->name(), "QorStreamSpatialTree");
  EXPECT_EQ(catcher.isA()->parentName(), "QorStreamKymo");
}

// Extents take every candidate of their snapped span: x outermost, z
// innermost, with the current id, the stream's exact flag and the size.
TEST(QorStreamSpatialTreeTest, ExtentsGiveEveryCandidateCentreXFirstAndZLast)
{
  QorIdleSpatialTree tree;
  QorSampleCatcher catcher(tree);
  catcher.pushId(7);
  catcher.setExact(true);
  catcher.drawExtents(QorGeExtents3d({0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}));
  ASSERT_EQ(catcher.sets.size(), 1u);
  const QorSampleCatcher::Samples& samples = catcher.sets[0];
  EXPECT_EQ(samples.id, 7);
  EXPECT_TRUE(samples.exact);
  EXPECT_DOUBLE_EQ(samples.size, 0.5);
  expectCentres(samples.centres, {{0.25, 0.25, 0.25},
                                  {0.25, 0.25, 0.75},
                                  {0.25, 0.75, 0.25},
                                  {0.25, 0.75, 0.75},
                                  {0.75, 0.25, 0.25},
                                  {0.75, 0.25, 0.75},
                                  {0.75, 0.75, 0.25},
                                  {0.75, 0.75, 0.75}});
  catcher.setExact(false);
  catcher.drawExtents(QorGeExtents3d({0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}));
  ASSERT_EQ(catcher.sets.size(), 2u);
  EXPECT_FALSE(catcher.sets[1].exact);
  // An empty box is no place: nothing is recorded.
  catcher.drawExtents(QorGeExtents3d());
  EXPECT_EQ(catcher.sets.size(), 2u);
  // Nor is a box the tree can never grow to hold.
  catcher.drawExtents(QorGeExtents3d({1e300, 1e300, 1e300}, {2e300, 2e300, 2e300}));
  EXPECT_EQ(catcher.sets.size(), 2u);
}

// The cell size averages the three spans: a long thin box gets cells of
// its average, not of its length.
TEST(QorStreamSpatialTreeTest, TheSampleSizeAveragesTheSpans)
{
  QorIdleSpatialTree tree;
  QorSampleCatcher catcher(tree);
  catcher.drawExtents(QorGeExtents3d({0.1, 0.1, 0.1}, {8.1, 0.2, 0.2}));
  catcher.boundBlock(KyGeBoundBlock3d({0.1, 0.1, 0.1}, {0.2, 8.1, 0.2}));
  catcher.drawBody(
      Formix::Body::box(Formix::Point3d(0.1, 0.1, 0.1), Formix::Vector3d(0.1, 0.1, 8.0)), nullptr);
  ASSERT_EQ(catcher.sets.size(), 3u);
  for (const QorSampleCatcher::Samples& samples : catcher.sets)
    EXPECT_DOUBLE_EQ(samples.size, 1.0) << "the largest span alone gives 2";
}

// Extents and blocks are placed by the model transform before they are
// sampled; a turned block keeps only the cells its turned shape meets.
TEST(QorStreamSpatialTreeTest, BlocksAndExtentsAreSampledWhereTheModelTransformPutsThem)
{
  struct Case {
    const char* name;
    KyGeMatrix3d transform;
    bool extents;
    KyGeBoundBlock3d block;
    std::vector<KyGePoint3d> centres;
  };
  const KyGeBoundBlock3d small({0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
  const KyGeMatrix3d quarterTurn = KyGeMatrix3d::rotation(std::numbers::pi / 2, {0, 0, 1});
  const Case cases[] = {
      {"a block moved along x",
       KyGeMatrix3d::translation({10, 0, 0}),
       false,
       small,
       {{10.25, 0.25, 0.25}}},
      {"a block turned a quarter about z", quarterTurn, false, small, {{-0.25, 0.25, 0.25}}},
      {"a block turned 45 degrees", kTurnedSlab, false,
       KyGeBoundBlock3d({0, 0, 0.1}, {0.2, 0.01, 0.2}), kTurnedSlabCells},
      {"extents moved along x",
       KyGeMatrix3d::translation({10, 0, 0}),
       true,
       small,
       {{10.25, 0.25, 0.25},
        {10.25, 0.25, 0.75},
        {10.25, 0.75, 0.25},
        {10.25, 0.75, 0.75},
        {10.75, 0.25, 0.25},
        {10.75, 0.25, 0.75},
        {10.75, 0.75, 0.25},
        {10.75, 0.75, 0.75}}},
      {"extents turned a quarter about z",
       quarterTurn,
       true,
       small,
       {{-0.25, 0.25, 0.25},
        {-0.25, 0.25, 0.75},
        {-0.25, 0.75, 0.25},
        {-0.25, 0.75, 0.75},
        {0.25, 0.25, 0.25},
        {0.25, 0.25, 0.75},
        {0.25, 0.75, 0.25},
        {0.25, 0.75, 0.75}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorIdleSpatialTree tree;
    QorSampleCatcher catcher(tree);
    ASSERT_EQ(catcher.pushModelTransform(c.transform), Kymo::eOk);
    KyGePoint3d low, high;
    c.block.getMinMaxPoints(low, high);
    if (c.extents)
      catcher.drawExtents(QorGeExtents3d(low, high));
    else
      catcher.boundBlock(c.block);
    catcher.popModelTransform();
    ASSERT_EQ(catcher.sets.size(), 1u);
    expectCentres(catcher.sets[0].centres, c.centres);
  }
}

// A body comes to drawBody already placed: drawBody itself applies no
// transform, and keeps only the cells the body meets.
TEST(QorStreamSpatialTreeTest, BodiesGiveTheCellsTheyMeetWithoutASecondTransform)
{
  QorIdleSpatialTree tree;
  QorSampleCatcher catcher(tree);
  catcher.drawBody(Formix::Body(), nullptr);
  EXPECT_TRUE(catcher.sets.empty()) << "a null body records nothing";
  catcher.drawBody(turnedSlab(), nullptr);
  ASSERT_EQ(catcher.sets.size(), 1u);
  expectCentres(catcher.sets[0].centres, kTurnedSlabCells);
  EXPECT_DOUBLE_EQ(catcher.sets[0].size, 0.5);

  ASSERT_EQ(catcher.pushModelTransform(KyGeMatrix3d::translation({10, 0, 0})), Kymo::eOk);
  catcher.drawBody(sampleCube({0.1, 0.1, 0.1}, 0.1), nullptr);
  catcher.body(sampleCube({0.1, 0.1, 0.1}, 0.1), nullptr);
  catcher.popModelTransform();
  ASSERT_EQ(catcher.sets.size(), 3u);
  expectCentres(catcher.sets[1].centres, {{0.25, 0.25, 0.25}});
  expectCentres(catcher.sets[2].centres, {{10.25, 0.25, 0.25}});
}

// The tree grows to hold a body's box enlarged by half a cell, so that the
// cells of the sample grid around it fit.
TEST(QorStreamSpatialTreeTest, ABodyGrowsTheTreeByHalfACellAroundItsBox)
{
  QorIdleSpatialTree tree;
  QorSampleCatcher catcher(tree);
  catcher.drawBody(sampleCube({0.3, 0.3, 0.3}, 0.1), nullptr);
  KyGePoint3d low, high;
  tree.root()->getMinMax(low, high);
  EXPECT_GE(high.x, 0.65);
  EXPECT_GE(high.z, 0.65);
  // The same box as extents or a block needs no growth.
  QorIdleSpatialTree other;
  QorSampleCatcher boxes(other);
  boxes.drawExtents(QorGeExtents3d({0.3, 0.3, 0.3}, {0.4, 0.4, 0.4}));
  boxes.boundBlock(KyGeBoundBlock3d({0.3, 0.3, 0.3}, {0.4, 0.4, 0.4}));
  EXPECT_DOUBLE_EQ(other.root()->edge(), 1.0);
}

// Sample arrays start at the largest count of candidates each kind of
// record has seen: a plate standing on the diagonal of a box of seven cells
// of edge 0.5 each way has 343 candidates, more than the suite's other
// tests ask for, and meets only some of them.
TEST(QorStreamSpatialTreeTest, SampleArraysStartAtTheLargestCountSeen)
{
  QorIdleSpatialTree tree;
  QorSampleCatcher catcher(tree);
  const KyGePoint3d low(0.1, 0.1, 0.1), high(3.0, 3.0, 3.0), near(0.2, 0.2, 0.2);
  Formix::Body plate = Formix::Body::box(Formix::Point3d(0, 0, 0),
                                         Formix::Vector3d(2.9 * std::sqrt(2.0), 0.01, 2.9));
  plate.transform(Formix::Transf3d::translation(Formix::Vector3d(0.1, 0.1, 0.1)) *
                  Formix::Transf3d::rotation(
                      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 1)),
                      std::numbers::pi / 4));
  catcher.drawExtents(QorGeExtents3d(low, high));
  catcher.drawExtents(QorGeExtents3d(low, near));
  catcher.boundBlock(KyGeBoundBlock3d(low, {2.9, 2.9, 0}, {0, 0, 2.9}, {-0.01, 0.01, 0}));
  catcher.boundBlock(KyGeBoundBlock3d(low, near));
  catcher.drawBody(plate, nullptr);
  catcher.drawBody(sampleCube(low, 0.1), nullptr);
  ASSERT_EQ(catcher.sets.size(), 6u);
  EXPECT_EQ(catcher.sets[0].centres.size(), 343u);
  for (std::size_t k = 0; k < 6; k += 2) {
    SCOPED_TRACE(k);
    EXPECT_LE(catcher.sets[k].centres.size(), 343u);
    EXPECT_GE(catcher.sets[k].capacity, 343u);
    EXPECT_GE(catcher.sets[k + 1].capacity, 343u) << "the smaller set starts as large";
    EXPECT_LT(catcher.sets[k + 1].centres.size(), 10u);
  }
}

// The tree's recorder inserts each sample set under the current id and
// reports insertion's status; every insertion counts its cells anew.
TEST(QorStreamSpatialTreeTest, TheRecorderInsertsUnderTheCurrentIdAndReportsTheStatus)
{
  QorIdleSpatialTree tree;
  ASSERT_EQ(tree.markPending(9), Kymo::eOk);
  tree.flushPending();
  QorStreamSpatialTreeAdd& recorder = tree.recorder();
  const std::vector<KyGePoint3d> two = {{0.25, 0.25, 0.25}, {0.75, 0.25, 0.25}};
  recorder.pushId(9);
  EXPECT_EQ(recorder.recordSamples(two, 0.5, true), Kymo::eOk);
  EXPECT_EQ(recorder.lastAdded(), 2);
  QorSpatialTreeCellArray cells;
  ASSERT_EQ(tree.cellsOf(9, cells), Kymo::eOk);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_TRUE(cells[0]->entries()->entries()[0].isExact());
  EXPECT_DOUBLE_EQ(cells[0]->edge(), 0.5);

  // The stream's flag goes with what it draws.
  recorder.setExact(false);
  recorder.boundBlock(KyGeBoundBlock3d({0.1, 0.6, 0.1}, {0.2, 0.7, 0.2}));
  EXPECT_EQ(recorder.lastAdded(), 1);
  cells.clear();
  tree.cellsOf(9, cells);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_FALSE(cells[2]->entries()->entries()[0].isExact());

  recorder.pushId(0);
  EXPECT_EQ(recorder.recordSamples(two, 0.5, true), Kymo::eInvalidInput);
  EXPECT_EQ(recorder.lastAdded(), 0);
  recorder.popId();
  recorder.popId();
  EXPECT_EQ(recorder.recordSamples(two, 0.5, true), Kymo::eInvalidInput)
      << "nothing pushed: id -1 is tracked by no tree";
}
