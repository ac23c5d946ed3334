// QorDbDispRepAnchorTest.cpp - what anchors add to their entities' drawing:
// the coordinate symbol in wireframe only, the leader drawn from its node
// and cut at the entity, and its grips that edit the first extension and
// the steps they stand on.
#include <gtest/gtest.h>

#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAnchorsTestEnv.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbBlockRef.h"
#include "QorDbDispRepAnchor.h"
#include "QorDbLayoutGrid.h"
#include "QorStreamExtent.h"
#include "QorStreamKymo.h"

/// Editor services whose selection the test sets.
class QorLeaderSelection : public QorAppEditorServices {
public:
  // The KYRX_DEFINE_MEMBERS line that belongs to this declaration is the last line of the file,
  // outside the unnamed namespace, and so this class stands outside it too.
  KYRX_DECLARE_MEMBERS(QorLeaderSelection)
  Kymo::ErrorStatus getCurrentSelection(KyDbObjectIdArray& ids, KyDbDatabase*) override
  {
    // Replaces the caller's list instead of adding to it and ignores the database. A test that
    // sets no selection answers with an empty list and still eOk.
    ids = selection;
    return Kymo::eOk;
  }
  KyDbObjectIdArray selection;
};

namespace {

/// Keeps the lines and point arrays that reach it, and answers the drawing
/// state the test sets.
class QorAnchorRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Unlike pointArray below, this does not call the base, so a line ends here and is just kept for
  // counting and measuring.
  void linePrimitive(const KyGePoint3d& start, const KyGePoint3d& end) override
  {
    lines.emplace_back(start, end);
  }
  // Keeps the array whole before the base gets it, so a test can compare a leader's points as one
  // path, whatever the base then makes of it.
  void pointArray(const std::vector<KyGePoint3d>& points, bool closed, int kind) override
  {
    arrays.push_back(points);
    QorStreamKymo::pointArray(points, closed, kind);
  }
  bool isDragging() const override { return dragging; }
  bool drawsAuxiliaryGraphics() const override { return auxiliary; }
  int bodyDisplayMode() const override { return bodyMode; }

  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  std::vector<std::vector<KyGePoint3d>> arrays;
  // The defaults equal the inputs of the first symbol case: not dragging, auxiliary graphics on,
  // body mode 1.
  bool dragging = false;
  bool auxiliary = true;
  int bodyMode = 1;
};

// The size check returns from this helper before the loop indexes want, but a failed ASSERT here
// does not end the calling test, which goes on with its next line.
void expectPoints(const std::vector<KyGePoint3d>& got, const std::vector<KyGePoint3d>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    qorExpectPoint(got[i], want[i]);
}

/// A leader: angle, extensions and steps.
struct LeaderData {
  // In radians; a quarter turn is pi / 2. It turns the extensions and the steps alike.
  double angle = 0.0;
  double first = 0.0;
  // Length of the last piece, which follows the steps and runs along the leader's angle again.
  double second = 0.0;
  // Each step is relative to the end of the one before and is given along the leader's own axes.
  // At a quarter turn the step {1, 0} therefore leads along the drawing's Y.
  std::vector<KyGeVector2d> steps;
};

// Holds what the leader tests share: editor services with a selection the test can set, a grid
// with a node at (4,3,0), and the leader representation. The usual path is addLeader, then draw,
// grips or moveGrip, then leaderOf or location to read back what the database holds. The helpers
// open and close objects themselves, so a test must not keep a conflicting guard on the same
// object while it calls one.
class QorAnchorDisplayTest : public QorAnchorsTest {
protected:
  void SetUp() override
  {
    QorAnchorsTest::SetUp();
    // A function-local static, so the class is registered once per process although SetUp runs
    // before each test. rxInit comes first because the hierarchy is built from the classes
    // registered by then.
    static const bool registered = [] {
      QorLeaderSelection::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // From here until TearDown the dictionary holds the services; mServices remains a plain
    // pointer through which a test sets the selection.
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), mServices);
    mGrid = addGrid();
  }
  void TearDown() override
  {
    // remove hands the entry back and it is deleted here, before the base fixture is torn down.
    // Without this the next test's SetUp would put its own object over an entry nobody deletes.
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    QorAnchorsTest::TearDown();
  }

  /// A grid of one 4 by 3 bay at the origin, laid out by repeat.
  KyDbObjectId addGrid()
  {
    auto grid = std::make_unique<QorDbLayoutGrid2d>();
    QorGeGridUV& uv = *grid->gridUV();
    // Bay size and length are equal on each axis and the offsets are zero, so just one bay fits
    // and its far corner is the node (4,3,0) that addLeader looks for.
    for (const auto& [axis, bay] :
         {std::pair{QorGeGridUV::kU, 4.0}, std::pair{QorGeGridUV::kV, 3.0}}) {
      uv.setLayoutType(axis, 1);
      uv.setStartOffset(axis, 0.0);
      uv.setEndOffset(axis, 0.0);
      uv.setBaySize(axis, bay);
      uv.setLength(axis, bay);
    }
    uv.update();
    uv.update();
    return append(std::move(grid));
  }

  /// An entity on the leader from the grid's node at (4,3,0), not centred.
  KyDbObjectId addLeader(const LeaderData& data)
  {
    auto anchor = std::make_unique<QorDbAnchorLeadEntToNode>();
    EXPECT_EQ(anchor->setLayoutTool(mGrid), Kymo::eOk);
    {
      // The grid is open just long enough to find the node; the inner block closes it before the
      // entity is appended and its position computed.
      KyDbOpenGuard<QorDbLayoutTool> tool(mGrid, KyDbOpenMode::eForRead);
      anchor->setTargetId(tool->nearestNode(KyGePoint3d(4, 3, 0)));
    }
    anchor->setCenterOnTarget(false);
    anchor->setLeaderAngle(data.angle);
    anchor->setFirstExtension(data.first);
    anchor->setSecondExtension(data.second);
    // Inserting at the current vertex count appends, so the anchor's steps keep the order of the
    // data.
    for (const KyGeVector2d& step : data.steps)
      anchor->insertVertex(anchor->vertexCount(), step);
    auto entity = std::make_unique<QorDbBlockRef>();
    // The entity takes the anchor over, and the local pointer is empty afterwards. The leader's
    // values therefore have to be set before this line.
    EXPECT_EQ(entity->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = append(std::move(entity));
    // The entity gets its place from the leader once it is in the drawing. With angle 0 and a
    // first extension of 2 it comes to stand at (6,3,0), two units along X from the node.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    geo->updateEcs(true);
    return id;
  }

  // Returns the grip points in the representation's order, which is also the order moveGrip counts
  // in. The status is checked with EXPECT because ASSERT can be used only in functions that return
  // void.
  std::vector<KyGePoint3d> grips(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> modes, ids;
    EXPECT_EQ(mLeaderRep.getGripPoints(entity.get(), points, modes, ids), Kymo::eOk);
    return points;
  }

  // Passes the status back unchecked, since the tests expect both eOk and eInvalidInput from it.
  Kymo::ErrorStatus moveGrip(KyDbObjectId id, std::vector<int> indices, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForWrite);
    return mLeaderRep.moveGripPointsAt(entity.get(), indices, offset);
  }

  // Reads the anchor through the entity's anchor id and copies its values, so the result stays
  // valid after both guards have closed.
  LeaderData leaderOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorLeadEntToNode> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    LeaderData data{anchor->leaderAngle(), anchor->firstExtension(), anchor->secondExtension(),
                    anchor->leadImp()->vertices()};
    return data;
  }

  // The entity's place is where its coordinate system puts the origin.
  KyGePoint3d location(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    geo->getEcs(ecs);
    return KyGePoint3d(KyGePoint3d::kOrigin).transformBy(ecs);
  }

  /// Draws the entity through the representation, as the display manager does.
  int draw(KyDbObjectId id, QorDbDispRep& rep, QorAnchorRecorder& stream)
  {
    // The representation is handed just the stream, so it finds the entity there: it has to be
    // pushed before the call, stay open during it, and be popped afterwards to leave the stream as
    // it was.
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    stream.pushObject(entity.get());
    const int drawn = rep.draw(&stream);
    stream.popObject();
    return drawn;
  }

  // googletest builds a new fixture object for each test, so each test starts with an empty
  // selection. TearDown deletes this object by way of the dictionary.
  QorLeaderSelection* mServices = new QorLeaderSelection;
  QorDbDispRepAnchorEntToNode mLeaderRep;
  // Kept as a member because one test also selects this grid to see the leader refuse a move.
  KyDbObjectId mGrid;
};

// ---- the coordinate symbol ----

struct SymbolCase {
  // Becomes part of the googletest name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  bool dragging;
  bool auxiliary;
  int bodyMode;
  int lines; // -1: more than three (shafts with heads)
};

// googletest calls this when it prints a parameter, so a failure shows the row's name instead of
// the raw bytes of the struct.
void PrintTo(const SymbolCase& c, std::ostream* os)
{
  *os << c.name;
}

// Each row after the first changes one input of the first: dragging, the body mode, or the
// auxiliary graphics. A failing row thus points at the one condition it changed.
const SymbolCase kSymbols[] = {
    {"wireframeDrawsShaftsWithHeads", false, true, 1, -1},
    {"draggingDrawsThreePlainLines", true, true, 1, 3},
    {"shadedDrawsNothing", false, true, 8, 0},
    {"shadedWithEdgesDrawsNothing", false, true, 9, 0},
    {"realisticDrawsNothing", false, true, 10, 0},
    {"anUnaidedStreamDrawsNothing", false, false, 1, 0},
};

// Joins the drawing fixture with the table's row type, so each row runs with its own database,
// grid and stream.
class QorAnchorSymbols : public QorAnchorDisplayTest,
                         public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(QorAnchorSymbols, ShowTheEntitysAxesTenUnitsLongInWireframeOnly)
{
  const SymbolCase& c = GetParam();
  const KyDbObjectId id = addLeader({0, 2, 0, {}});
  QorDbDispRepAnchor rep;
  QorAnchorRecorder stream(&mDb);
  stream.dragging = c.dragging;
  stream.auxiliary = c.auxiliary;
  stream.bodyMode = c.bodyMode;
  draw(id, rep, stream);
  // Three plain axes make exactly three lines. The value -1 asks for more than three and leaves
  // open how many lines a head is made of.
  if (c.lines >= 0)
    ASSERT_EQ(int(stream.lines.size()), c.lines);
  else
    ASSERT_GT(stream.lines.size(), 3u);
  // The rows that expect nothing end here, before front() would read from an empty list.
  if (stream.lines.empty())
    return;
  // The entity stands at (6,3,0); every axis leaves it and reaches 10 units at most.
  double longest = 0.0;
  for (const auto& [start, end] : stream.lines)
    longest = std::max(
        {longest, start.distanceTo(KyGePoint3d(6, 3, 0)), end.distanceTo(KyGePoint3d(6, 3, 0))});
  // The maximum runs over both ends of all lines, heads included, so this proves that some line
  // reaches 10 units from the entity and that none goes farther.
  EXPECT_NEAR(longest, 10.0, 1e-9);
  qorExpectPoint(stream.lines.front().first, KyGePoint3d(6, 3, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorAnchorSymbols, ::testing::ValuesIn(kSymbols),
                         [](const auto& info) { return std::string(info.param.name); });

// The same entity shows its symbol on a wireframe stream; on an extents stream drawGeometry must
// return 0, or the symbol's ten units would widen the entity's box.
TEST_F(QorAnchorDisplayTest, NoSymbolGoesIntoAnExtentsComputation)
{
  const KyDbObjectId id = addLeader({0, 2, 0, {}});
  QorDbDispRepAnchor rep;
  QorStreamExtent stream;
  KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
  stream.pushObject(entity.get());
  EXPECT_EQ(rep.drawGeometry(&stream, nullptr), 0);
  stream.popObject();
}

// ---- the leader and its grips ----

struct GripCase {
  const char* name;
  LeaderData leader;
  // Expected points in the drawing's coordinates, in grip order.
  std::vector<KyGePoint3d> grips;
};

void PrintTo(const GripCase& c, std::ostream* os)
{
  *os << c.name;
}

// The node stands at (4,3,0).
const GripCase kGrips[] = {
    {"noLeaderHasNoGrips", {0, 0, 0, {}}, {}},
    {"theSecondExtensionHasNoGrip", {0, 2, 1, {}}, {{6, 3, 0}}},
    {"stepsFollowTheFirstExtension", {0, 2, 1, {{1, 1}}}, {{6, 3, 0}, {7, 4, 0}}},
    {"aStepThatGoesNowhereHasNoGrip", {0, 2, 0, {{0, 0}, {0, 2}}}, {{6, 3, 0}, {6, 5, 0}}},
    {"withoutFirstExtensionTheFirstStepLeads", {0, 0, 5, {{1, 0}}}, {{5, 3, 0}}},
    {"aQuarterTurnTurnsStepsToo", {std::numbers::pi / 2, 2, 0, {{1, 1}}}, {{4, 5, 0}, {3, 6, 0}}},
};

class QorLeaderGrips : public QorAnchorDisplayTest,
                       public ::testing::WithParamInterface<GripCase> {};

// For the quarter turn, the first extension of 2 leads from (4,3,0) to (4,5,0). The step {1, 1}
// turns into (-1, 1) and ends at (3,6,0). A step of {0, 0} gets no grip, so the grip after it
// moves up one place in the list.
TEST_P(QorLeaderGrips, StandOnTheLeadersBends)
{
  expectPoints(grips(addLeader(GetParam().leader)), GetParam().grips);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLeaderGrips, ::testing::ValuesIn(kGrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Up from (4,3,0) by the first extension of 2 to (4,5,0), by the turned step {1, 0} to (4,6,0),
// and by the second extension of 1 to (4,7,0). The step {0, 0} adds no point, so the path has four
// points and not five.
TEST_F(QorAnchorDisplayTest, TheLeaderRunsFromTheNodeToTheEntityAndEndsThere)
{
  const KyDbObjectId id = addLeader({std::numbers::pi / 2, 2, 1, {{0, 0}, {1, 0}}});
  QorAnchorRecorder stream(&mDb);
  EXPECT_EQ(draw(id, mLeaderRep, stream), 1);
  ASSERT_EQ(stream.arrays.size(), 1u);
  expectPoints(stream.arrays[0], {{4, 3, 0}, {4, 5, 0}, {4, 6, 0}, {4, 7, 0}});
  qorExpectPoint(location(id), KyGePoint3d(4, 7, 0));
}

// The entity is appended without setAnchor, so no leader anchor stands behind it. Drawing must
// pass no point array, and asking for grips must fail with eInvalidInput and leave the list empty.
TEST_F(QorAnchorDisplayTest, AnEntityWithAnotherAnchorHasNoLeaderAndNoGrips)
{
  auto entity = std::make_unique<QorDbBlockRef>();
  const KyDbObjectId id = append(std::move(entity));
  QorAnchorRecorder stream(&mDb);
  draw(id, mLeaderRep, stream);
  EXPECT_TRUE(stream.arrays.empty());
  KyDbOpenGuard<QorDbEntity> opened(id, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> points;
  std::vector<int> modes, ids;
  EXPECT_EQ(mLeaderRep.getGripPoints(opened.get(), points, modes, ids), Kymo::eInvalidInput);
  EXPECT_TRUE(points.empty());
}

struct MoveCase {
  const char* name;
  LeaderData before;
  // Index into the grips as listed, not into the steps. With a first extension and the steps {0,
  // 0} and {1, 1}, grip 0 is the extension's end and grip 1 belongs to the second step.
  int grip;
  // In the drawing's axes, not the leader's.
  KyGeVector3d offset;
  LeaderData after;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
  *os << c.name;
}

// A move along the leader changes the first extension, which stops at zero: 2 moved by -5 gives 0
// and not -3. A move across it keeps the 2 and puts a new step {0, 1} ahead of the old ones. A
// step dragged to zero length is removed: {3, 0} moved by -3 along X disappears, and {1, 1} stays.
const MoveCase kMoves[] = {
    {"alongTheLeaderLengthensTheFirstExtension", {0, 2, 1, {}}, 0, {1.5, 0, 0}, {0, 3.5, 1, {}}},
    {"backPastTheNodeLeavesNoFirstExtension", {0, 2, 1, {}}, 0, {-5, 0, 0}, {0, 0, 1, {}}},
    {"acrossTheLeaderBendsItWithANewFirstStep",
     {0, 2, 1, {{1, 0}}},
     0,
     {0, 1, 0},
     {0, 2, 1, {{0, 1}, {1, 0}}}},
    {"aStepsGripMovesItsEnd", {0, 2, 0, {{1, 1}}}, 1, {1, -2, 0}, {0, 2, 0, {{2, -1}}}},
    {"aStepDraggedOntoTheLastPointGoes",
     {0, 2, 0, {{1, 1}, {3, 0}}},
     2,
     {-3, 0, 0},
     {0, 2, 0, {{1, 1}}}},
    {"aGripAfterAStepThatGoesNowhereMovesItsOwnStep",
     {0, 2, 0, {{0, 0}, {1, 1}}},
     1,
     {0, 1, 0},
     {0, 2, 0, {{0, 0}, {1, 2}}}},
    {"withoutFirstExtensionTheFirstGripMovesTheFirstStep",
     {0, 0, 0, {{1, 0}}},
     0,
     {0, 1, 0},
     {0, 0, 0, {{1, 1}}}},
    {"aTurnedLeaderTakesTheOffsetAlongItsOwnAxes",
     {std::numbers::pi / 2, 2, 0, {{1, 0}}},
     1,
     {0, 1, 0},
     {std::numbers::pi / 2, 2, 0, {{2, 0}}}},
    {"aGripPastTheListMovesNothing", {0, 2, 0, {{1, 1}}}, 2, {1, 0, 0}, {0, 2, 0, {{1, 1}}}},
    {"aNegativeGripMovesNothing", {0, 2, 0, {}}, -1, {1, 0, 0}, {0, 2, 0, {}}},
};

class QorLeaderMoves : public QorAnchorDisplayTest,
                       public ::testing::WithParamInterface<MoveCase> {};

// At a quarter turn the offset (0, 1, 0) points along the leader, so the step {1, 0} becomes {2,
// 0}. Indices outside the grip list, such as -1, still return eOk and change nothing.
TEST_P(QorLeaderMoves, EditTheLeaderUnderTheGripAndMoveTheEntityToItsEnd)
{
  const MoveCase& c = GetParam();
  const KyDbObjectId id = addLeader(c.before);
  EXPECT_EQ(moveGrip(id, {c.grip}, c.offset), Kymo::eOk);
  const LeaderData after = leaderOf(id);
  EXPECT_NEAR(after.first, c.after.first, 1e-9);
  EXPECT_NEAR(after.second, c.after.second, 1e-9);
  ASSERT_EQ(after.steps.size(), c.after.steps.size());
  for (std::size_t i = 0; i < after.steps.size(); ++i)
    EXPECT_TRUE(after.steps[i].isEqualTo(c.after.steps[i]))
        << i << ": " << after.steps[i].x << ", " << after.steps[i].y;
  // The entity stands at the leader's end as drawn.
  QorAnchorRecorder stream(&mDb);
  // The test does not call updateEcs after the move, so the entity can stand at the new end only
  // if the move itself placed it there.
  draw(id, mLeaderRep, stream);
  ASSERT_EQ(stream.arrays.size(), 1u);
  qorExpectPoint(location(id), stream.arrays[0].back());
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLeaderMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Three calls that must leave the leader alone: no indices is an error, while a zero offset and a
// selection holding the leader's grid are accepted without effect.
TEST_F(QorAnchorDisplayTest, NoGripNoMoveAndASelectedGridLeaveTheLeaderAsItWas)
{
  const KyDbObjectId id = addLeader({0, 2, 0, {{1, 1}}});
  EXPECT_EQ(moveGrip(id, {}, {1, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(moveGrip(id, {0}, {0, 0, 0}), Kymo::eOk);
  // The representation learns of the selection through the editor services. Were the grid not
  // selected, this offset would lengthen the first extension from 2 to 3.
  mServices->selection = {mGrid};
  EXPECT_EQ(moveGrip(id, {0}, {1, 0, 0}), Kymo::eOk);
  const LeaderData after = leaderOf(id);
  EXPECT_DOUBLE_EQ(after.first, 2.0);
  ASSERT_EQ(after.steps.size(), 1u);
  EXPECT_TRUE(after.steps[0].isEqualTo(KyGeVector2d(1, 1)));
}

// The offset (1, 1, 0) moves the start from the node (4,3,0) to (5,4,0). The extension then ends
// at (7,4,0) and the step at (8,5,0).
TEST_F(QorAnchorDisplayTest, AnOffsetLeaderLeavesFromTheNodeMovedByTheOffset)
{
  const KyDbObjectId id = addLeader({0, 2, 0, {{1, 1}}});
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    KyDbOpenGuard<QorDbAnchorLeadEntToNode> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(anchor->setOffset(KyGeVector3d(1, 1, 0)), Kymo::eOk);
    // The anchor is closed before the entity is updated, so the update does not meet an anchor
    // that is still open for writing.
    anchor.close();
    geo->updateEcs(true);
  }
  expectPoints(grips(id), {{7, 4, 0}, {8, 5, 0}});
  QorAnchorRecorder stream(&mDb);
  EXPECT_EQ(draw(id, mLeaderRep, stream), 1);
  ASSERT_EQ(stream.arrays.size(), 1u);
  expectPoints(stream.arrays[0], {{5, 4, 0}, {7, 4, 0}, {8, 5, 0}});
  qorExpectPoint(location(id), KyGePoint3d(8, 5, 0));

  // Stretching works on the grips themselves.
  KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> stretch;
  ASSERT_EQ(mLeaderRep.getStretchPoints(entity.get(), stretch), Kymo::eOk);
  expectPoints(stretch, {{7, 4, 0}, {8, 5, 0}});
  ASSERT_EQ(mLeaderRep.moveStretchPointsAt(entity.get(), {0}, {1.5, 0, 0}), Kymo::eOk);
  // Closed before leaderOf opens the same entity for reading. The stretch by 1.5 along the leader
  // then shows as 2 + 1.5 = 3.5.
  entity.close();
  EXPECT_NEAR(leaderOf(id).first, 3.5, 1e-9);
}

TEST_F(QorAnchorDisplayTest, EachRepresentationReadsBackOnlyItsOwnDxfRecord)
{
  const QorDbDispRepAnchor symbol;
  KyDbDxfMemoryFiler symbolDxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(symbol.dxfOutFields(&symbolDxf), Kymo::eOk);
  // One filer serves for writing and reading, so it has to go back to its start in between. The
  // end-of-file check after reading shows that nothing written was left over.
  symbolDxf.rewind();
  QorDbDispRepAnchor readSymbol;
  ASSERT_EQ(readSymbol.dxfInFields(&symbolDxf), Kymo::eOk) << symbolDxf.errorMessage();
  EXPECT_TRUE(symbolDxf.atEOF());

  KyDbDxfMemoryFiler leaderDxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(mLeaderRep.dxfOutFields(&leaderDxf), Kymo::eOk);
  leaderDxf.rewind();
  QorDbDispRepAnchorEntToNode readLeader;
  ASSERT_EQ(readLeader.dxfInFields(&leaderDxf), Kymo::eOk) << leaderDxf.errorMessage();
  EXPECT_TRUE(leaderDxf.atEOF());
  // The leader's record names its own class, not the symbol's.
  leaderDxf.rewind();
  EXPECT_NE(QorDbDispRepAnchor().dxfInFields(&leaderDxf), Kymo::eOk);
}

TEST_F(QorAnchorDisplayTest, TheLeaderIsNamedAmongWhatDrawsWithTheEntity)
{
  const KyDbObjectId id = addLeader({0, 2, 0, {}});
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbObject> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  std::vector<std::string> names;
  mLeaderRep.collectObject(geo.get(), ids, names);
  // Both calls get the same lists, so this check between them shows that the entity itself adds
  // nothing and that the one entry found later comes from the anchor.
  EXPECT_TRUE(ids.empty());
  mLeaderRep.collectObject(anchor.get(), ids, names);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], geo->anchorId());
  EXPECT_EQ(names[0], "Leader");
}

// ---- the cut at the entity ----

struct CutCase {
  const char* name;
  // Points in any order; the function under test has to find the one that comes first along the
  // path.
  std::vector<KyGePoint3d> hits;
  std::vector<KyGePoint3d> drawn;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
  *os << c.name;
}

// Three segments with two right-angle bends, at (2,0,0) and (2,2,0).
const std::vector<KyGePoint3d> kPath = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {5, 2, 0}};

// In the third row the hits lie on the third and the second segment. The second is cut first along
// the path, and of its two hits (2,0.5,0) is nearer its start, so the path ends there and the last
// segment goes. A hit on the bend (2,0,0) belongs to two segments but ends the path without
// repeating the point.
const CutCase kCuts[] = {
    {"noHitKeepsThePath", {}, kPath},
    {"aHitOffThePathKeepsIt", {{1, 1, 0}}, kPath},
    {"theFirstHitOnTheFirstCutSegmentEndsIt",
     {{4, 2, 0}, {2, 1.5, 0}, {2, 0.5, 0}},
     {{0, 0, 0}, {2, 0, 0}, {2, 0.5, 0}}},
    {"aHitOnABendAddsNoPointTwice", {{2, 0, 0}}, {{0, 0, 0}, {2, 0, 0}}},
    {"aHitOnTheLastSegment", {{3, 2, 0}}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {3, 2, 0}}},
};

// The cut works on bare points, so these tests need no drawing and no anchor fixture.
class QorLeaderCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(QorLeaderCuts, StopTheLeaderWhereItFirstMeetsTheEntity)
{
  expectPoints(qorCutPathAtFirstHit(kPath, GetParam().hits), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorLeaderCuts, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

KYRX_DEFINE_MEMBERS(QorLeaderSelection, QorAppEditorServices, 0, nullptr)
