// QorRailingGripsAuditMovesTest.cpp - what dragging a railing's grips does
// beyond the plain cases: a straight edge between two others, the turn an
// end vertex shows when its segment grows or shrinks, the end offset of a
// stair railing, an anchor held open by the caller, and the posts that go
// with a landing's extensions, and a typed value that would leave no path.
#include <cmath>
#include <memory>
#include <numbers>

#include "KyGeLineSeg2d.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripFactoryRailing.h"
#include "QorGripManager.h"
#include "QorRailingAnchors.h"
#include "QorRailingGripSetters.h"
#include "QorRailingGrips.h"

namespace {

// Drives a railing's grips as a host would: a test puts a railing in the drawing, takes a grip
// from the factory or builds one by hand, applies an offset or a typed value, then compares what
// the railing or its anchor stores. Grips are made under a read guard that closes before the edit,
// because the edit opens the same railing for write. The factory is made anew for each test, while
// the hide-by-view setting belongs to the shared manager and is put back afterwards. The cases of
// one table share a drawing, so each adds a railing first.
const KyGeVector3d kAuditMovesPlan = -KyGeVector3d::kZAxis;

/// An end vertex's angle set that keeps the four points a drag gives it.
class AuditMovesTurn : public QorGripDimensionsAngle {
public:
  explicit AuditMovesTurn(QorGrip* grip)
      : QorGripDimensionsAngle(grip, nullptr, {}, {}, {}, {}, KyGeVector3d::kZAxis, kAuditMovesPlan,
                               0.0, 1, 1)
  {
  }
  // Stores the points without calling the base, so the values compared are the ones the drag
  // worked out. The count tells a set that was reached once from one still at its default points.
  void setPointsAndCentre(const KyGePoint3d& startPoint, const KyGePoint3d& arcPoint,
                          const KyGePoint3d& endPoint, const KyGePoint3d& centrePoint) override
  {
    from = startPoint;
    arc = arcPoint;
    onto = endPoint;
    centre = centrePoint;
    ++calls;
  }
  KyGePoint3d from, arc, onto, centre;
  int calls = 0;
};

class QorRailingGripsAuditMovesTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
    mFactory = std::make_unique<QorGripFactoryRailing>();
  }
  void TearDown() override
  {
    // Google Test runs TearDown even when an assertion in SetUp has failed, so the manager may be
    // null here and is looked up again.
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    QorEdifexDocumentTest::TearDown();
  }
  KyDbObjectId addRailing(const std::vector<KyGePoint2d>& points)
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints(points), Kymo::eOk);
    // Whatever fixed posts the railing has by now are dropped, so that the posts a test adds are
    // numbered from 0.
    EXPECT_EQ(railing->removeAllFixedPosts(), Kymo::eOk);
    return add(std::move(railing));
  }
  /// A railing along the first flight of a U stair, placed by hand.
  KyDbObjectId addHandPlacedStairRailing()
  {
    runCommand("-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                                "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
    runCommand("-QorRailingAdd", {"Attach", "Flight", "10500,4000", "12700,4000", ""});
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Only the first railing met is switched to hand placement and returned. Its anchor is opened
    // for write although the railing is open for read, since the switch is stored on the anchor.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
      KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead);
      if (!railing)
        continue;
      KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForWrite);
      EXPECT_TRUE(anchor);
      if (anchor) {
        EXPECT_EQ(anchor->setAutomatic(false), Kymo::eOk);
      }
      return it.objectId();
    }
    ADD_FAILURE() << "no railing on the stair";
    return {};
  }
  QorGripPointArray2 gripsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory->createGrips(railing.get(), 10.0, kAuditMovesPlan, grips), Kymo::eOk);
    return grips;
  }
  // Returns the nth grip of the wanted type, counted from 0, or null. nth is lowered only when the
  // cast succeeds, since && skips the decrement otherwise: with nth 1 the first match lowers it to
  // 0 and the second is returned. The pointer is borrowed from the array and must not outlive it.
  template <class Grip> static Grip* find(const QorGripPointArray2& grips, int nth = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && nth-- == 0)
        return found;
    return nullptr;
  }
  static Kymo::ErrorStatus drag(QorGrip& grip, KyDbObjectId id, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(railing.get(), offset);
  }
  /// Every segment's start and end, in order.
  static std::vector<std::pair<KyGePoint2d, KyGePoint2d>> segmentEnds(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    std::vector<std::pair<KyGePoint2d, KyGePoint2d>> ends;
    for (int i = 0; i < railing->path()->numSegments(); ++i)
      ends.emplace_back(railing->path()->segmentAt(i)->startPoint(),
                        railing->path()->segmentAt(i)->endPoint());
    return ends;
  }
  static double startOffsetOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
    return anchor->startOffset();
  }

  std::unique_ptr<QorGripFactoryRailing> mFactory;
};

// The dragged edge keeps its direction and its neighbours are stretched to meet it. For the middle
// edge, 300 along X takes (5000, 0) to (5300, 0) and (5000, 3000) to (5300, 3000), while the
// path's outer ends (0, 0) and (0, 3000) stay put.
TEST_F(QorRailingGripsAuditMovesTest, AStraightEdgeDragStretchesTheSegmentsOnEitherSide)
{
  // A path of three straight segments round three sides of a rectangle.
  const std::vector<KyGePoint2d> points = {{0, 0}, {5000, 0}, {5000, 3000}, {0, 3000}};
  using Ends = std::vector<std::pair<KyGePoint2d, KyGePoint2d>>;
  const struct {
    const char* name;
    int edge;
    KyGeVector3d offset;
    Ends ends;
  } cases[] = {
      {"first edge: only the next segment follows",
       0,
       {0, -400, 0},
       {{{0, -400}, {5000, -400}}, {{5000, -400}, {5000, 3000}}, {{5000, 3000}, {0, 3000}}}},
      {"middle edge: both neighbours follow",
       1,
       {300, 0, 0},
       {{{0, 0}, {5300, 0}}, {{5300, 0}, {5300, 3000}}, {{5300, 3000}, {0, 3000}}}},
      {"last edge: only the previous segment follows",
       2,
       {0, 200, 0},
       {{{0, 0}, {5000, 0}}, {{5000, 0}, {5000, 3200}}, {{5000, 3200}, {0, 3200}}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing(points);
    const QorGripPointArray2 grips = gripsOf(id);
    auto* edge = find<QorGripRailingEdge>(grips, c.edge);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(drag(*edge, id, c.offset), Kymo::eOk);
    const Ends ends = segmentEnds(id);
    ASSERT_EQ(ends.size(), c.ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
      EXPECT_NEAR(ends[i].first.distanceTo(c.ends[i].first), 0.0, 1e-9) << "start " << i;
      EXPECT_NEAR(ends[i].second.distanceTo(c.ends[i].second), 0.0, 1e-9) << "end " << i;
    }
  }
}

// The vertex that stays is the centre, and both ends of the arc lie at the longer length, so the
// arc need not end at the dragged vertex. Pushed in to 500, the vertex goes to (0, 500), yet the
// arc runs from (1000, 0) to (0, 1000), because the old length of 1000 is the longer.
TEST_F(QorRailingGripsAuditMovesTest, AnEndVertexTurnIsShownAtTheLongerOfTheOldAndNewLengths)
{
  // One segment from (0,0) to (1000,0); the arc of the turn is drawn at the
  // radius of the longer of the segment before and after the drag.
  const double r = std::sqrt(0.5);
  const struct {
    const char* name;
    int vertex;
    KyGeVector3d offset;
    KyGePoint3d from, arc, onto, centre;
  } cases[] = {{"end turned a quarter and pulled out to 2000",
                1,
                {-1000, 2000, 0},
                {2000, 0, 0},
                {2000 * r, 2000 * r, 0},
                {0, 2000, 0},
                {0, 0, 0}},
               {"end turned a quarter and pushed in to 500",
                1,
                {-1000, 500, 0},
                {1000, 0, 0},
                {1000 * r, 1000 * r, 0},
                {0, 1000, 0},
                {0, 0, 0}},
               {"start turned a quarter about the end and pulled out to 2000",
                0,
                {1000, 2000, 0},
                {-1000, 0, 0},
                {1000 - 2000 * r, 2000 * r, 0},
                {1000, 2000, 0},
                {1000, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing({{0, 0}, {1000, 0}});
    const QorGripPointArray2 grips = gripsOf(id);
    auto* vertex = find<QorGripRailingVertex>(grips, c.vertex);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(QorGripDimensionsAngle::cast(vertex->dimensionsAt(1)), nullptr);
    // The recorder that is read has to stand second, at index 1, where the angle set was found
    // above; this one only fills the place before it.
    vertex->setDimensions(std::make_unique<AuditMovesTurn>(vertex));
    auto turn = std::make_unique<AuditMovesTurn>(vertex);
    const AuditMovesTurn* shown = turn.get();
    vertex->addDimensions(std::move(turn));
    EXPECT_EQ(drag(*vertex, id, c.offset), Kymo::eOk);
    ASSERT_EQ(shown->calls, 1);
    EXPECT_NEAR(shown->from.distanceTo(c.from), 0.0, 1e-6);
    EXPECT_NEAR(shown->arc.distanceTo(c.arc), 0.0, 1e-6);
    EXPECT_NEAR(shown->onto.distanceTo(c.onto), 0.0, 1e-6);
    EXPECT_NEAR(shown->centre.distanceTo(c.centre), 0.0, 1e-9);
  }
}

TEST_F(QorRailingGripsAuditMovesTest, TheEndGripOfAStairRailingMovesOnlyItsEnd)
{
  const KyDbObjectId id = addHandPlacedStairRailing();
  double tread = 0.0, start = 0.0, end = 0.0;
  {
    // These guards close at the end of the block, before the drag. An anchor still held open for
    // read would keep the offset from being set, as the next test shows.
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
    start = anchor->startOffset();
    end = anchor->endOffset();
    KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead);
    tread = stair->calculator().treadDepth();
  }
  const QorGripPointArray2 grips = gripsOf(id);
  auto* endGrip = find<QorGripRailingStartAndEndOffset>(grips, 1);
  ASSERT_NE(endGrip, nullptr);
  ASSERT_FALSE(endGrip->atStart());
  EXPECT_STREQ(endGrip->toolTip(nullptr), "End offset");
  // Down one tread: against the end grip's axis, which points off the stair.
  EXPECT_EQ(drag(*endGrip, id, -endGrip->xAxis() * tread), Kymo::eOk);
  KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(railing->anchorId(), KyDbOpenMode::eForRead);
  // The offset is counted from the end inward, so a move onto the flight makes it larger, and the
  // start offset has to stay as it was.
  EXPECT_NEAR(anchor->endOffset(), end + tread, 1e-6);
  EXPECT_NEAR(anchor->startOffset(), start, 1e-9);
}

// The drag returns eOk in both cases, even when the anchor is held for read and nothing is stored,
// so the status cannot tell them apart and the offset is compared as well.
TEST_F(QorRailingGripsAuditMovesTest, AnOffsetDragLeavesTheAnchorAsTheCallerHeldIt)
{
  const struct {
    const char* name;
    KyDbOpenMode held;
    bool moves;
  } cases[] = {{"held for write: the offset is set and the anchor stays writable",
                KyDbOpenMode::eForWrite, true},
               {"held for read: the anchor cannot be written and nothing is set",
                KyDbOpenMode::eForRead, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addHandPlacedStairRailing();
    // Read again for each case, since the helper returns the first railing it meets in a drawing
    // the cases share; the expected value counts from whatever offset that railing has now.
    const double before = startOffsetOf(id);
    const QorGripPointArray2 grips = gripsOf(id);
    auto* start = find<QorGripRailingStartAndEndOffset>(grips);
    ASSERT_NE(start, nullptr);
    KyDbObjectId anchorId;
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
      anchorId = railing->anchorId();
    }
    {
      KyDbOpenGuard<QorDbAnchorRailingToStair> anchor(anchorId, c.held);
      ASSERT_TRUE(anchor);
      EXPECT_EQ(drag(*start, id, -start->xAxis() * 250.0), Kymo::eOk);
      EXPECT_EQ(anchor->isWriteEnabled(), c.held == KyDbOpenMode::eForWrite);
      EXPECT_NEAR(anchor->startOffset(), before + (c.moves ? 250.0 : 0.0), 1e-6);
    }
    EXPECT_NEAR(startOffsetOf(id), before + (c.moves ? 250.0 : 0.0), 1e-6);
  }
}

// On the 5000 path post 0 starts at 1000 and post 1, counted 2000 from the end, at 3000. Pulling
// the start out by 100 moves post 0 to 1100, and pulling the end out moves post 1 to 2900, with
// the other post left alone. Positions 1 and 0 are the start and end at a floor, 3 and 2 those at
// a landing.
TEST_F(QorRailingGripsAuditMovesTest, ExtensionsAtALandingMoveThePostsOfTheirEnd)
{
  // Post 0 goes with the start, post 1 with the end.
  const struct {
    const char* name;
    bool atStart;
    int startPosition, endPosition;
    double start, end;
  } cases[] = {{"start at a floor", true, 1, 0, 1100, 3000},
               {"start at a landing", true, 3, 2, 1100, 3000},
               {"end at a floor", false, 1, 0, 1000, 2900},
               {"end at a landing", false, 3, 2, 1000, 2900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing({{0, 0}, {5000, 0}});
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(railing->addFixedPost(1000, 0), Kymo::eOk);
      ASSERT_EQ(railing->addFixedPost(2000, QorRailingFixedPost::kFromEnd), Kymo::eOk);
      ASSERT_EQ(
          railing->setComponentFlags(QorDbRailing::kGuardrailBit | QorDbRailing::kMainPostBit),
          Kymo::eOk);
    }
    QorGripFactoryRailingTData data;
    data.startPosition = c.startPosition;
    data.endPosition = c.endPosition;
    // Built by hand because a free railing gets no extension grip from the factory. Its X axis is
    // set to point off the path at either end, so that a positive drag along it lengthens the
    // rail.
    QorGripRailingExtension grip(mFactory.get(), nullptr);
    grip.setExtension(c.atStart, QorDbRailing::kGuardrailBit, data);
    grip.setXAxis(c.atStart ? -KyGeVector3d::kXAxis : KyGeVector3d::kXAxis);
    EXPECT_EQ(drag(grip, id, grip.xAxis() * 100.0), Kymo::eOk);
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(railing->extension(grip.position(), QorDbRailing::kGuardrailBit), 100.0);
    EXPECT_NEAR(railing->fixedPostPosition(0), c.start, 1e-9);
    EXPECT_NEAR(railing->fixedPostPosition(1), c.end, 1e-9);
  }
}

// A length of 0, and a change of -5000 to a length of 1000, would both remove the only segment.
// The points are compared too, because eInvalidInput alone does not prove that nothing changed:
// the fixed-post setters return it after applying a value.
TEST_F(QorRailingGripsAuditMovesTest, ATypedValueThatLeavesNoPathIsRefusedAndChangesNothing)
{
  const struct {
    const char* name;
    bool lengthen; // else the end vertex
    bool change;   // else a new length
    double value;
  } cases[] = {{"new length 0 of the only segment", true, false, 0.0},
               {"change past 0 of the only segment", false, true, -5000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing({{0, 0}, {1000, 0}});
    const QorGripPointArray2 grips = gripsOf(id);
    std::unique_ptr<QorGripDimSetValue> setter;
    if (c.lengthen) {
      auto* grip = find<QorGripRailingLengthen>(grips, 1);
      ASSERT_NE(grip, nullptr);
      setter = std::make_unique<QorGripDimSetValueRailingLengthenNew>(grip);
    } else {
      auto* grip = find<QorGripRailingVertex>(grips, 1);
      ASSERT_NE(grip, nullptr);
      setter = std::make_unique<QorGripDimSetValueRailingVertexDelta>(grip);
    }
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(setter->setValue(railing.get(), c.value), Kymo::eInvalidInput);
    }
    const auto ends = segmentEnds(id);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, KyGePoint2d(0, 0));
    EXPECT_EQ(ends[0].second, KyGePoint2d(1000, 0));
  }
}

// A typed end length, change or turn keeps every vertex's height; an end
// segment typed away takes its end's height along.
TEST_F(QorRailingGripsAuditMovesTest, ATypedEndValueKeepsTheVertexHeights)
{
  // The end segment is 1000 long. Typed 2000, its end moves out and all three heights stay; typed
  // 0, the segment goes and the third vertex with its height of 600, leaving 0 and 300.
  const struct {
    const char* name;
    double value;
    std::vector<double> heights;
  } cases[] = {{"lengthened", 2000.0, {0, 300, 600}}, {"typed away", 0.0, {0, 300}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addRailing({{0, 0}, {1000, 0}, {1000, 1000}});
    {
      KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(railing->setVertexElevations({0, 300, 600}), Kymo::eOk);
    }
    const QorGripPointArray2 grips = gripsOf(id);
    auto* grip = find<QorGripRailingLengthen>(grips, 1);
    ASSERT_NE(grip, nullptr);
    QorGripDimSetValueRailingLengthenNew setter(grip);
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(setter.setValue(railing.get(), c.value), Kymo::eOk);
    EXPECT_EQ(railing->vertexElevations(), c.heights);
  }
}

} // namespace
