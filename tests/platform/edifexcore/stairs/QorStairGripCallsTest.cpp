// QorStairGripCallsTest.cpp - what a stair's grips call of it as a grip user
// drives them: a new height through the stair's own calculator (kept through
// both file formats, copies and undo, refused on a stair open for read), the
// automatic landing grip standing on its landing, a flight's riser points,
// path and walk curve, the walking path moved and a path's direction at
// either end.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "KyDbTransactionManager.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbStair.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGePolyline2d.h"
#include "QorSpaces.h"

// Named: the program builds its sources together, and the other stair tests
// have helpers of these names.
namespace stair_grip_calls {

using QorStairGripCallsTest = QorEdifexTestDrawing;
using Vertex = QorStairShapeMultiLanding::Vertex;

// A refused path is recorded as a failure but does not end the test, since EXPECT_EQ carries on.
// Callers get a shape either way, never null, so a bad path is reported here before the later
// checks stumble over it.
std::unique_ptr<QorStairShapeMultiLanding> pathOf(const std::vector<Vertex>& vertices)
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPath(vertices), Kymo::eOk);
  return path;
}

/// A flight from (0, 0) to (2000, 0), a landing to 3000 and a flight to 5000.
std::unique_ptr<QorStairShapeMultiLanding> landingInLine()
{
  // The number after a point marks what begins or ends there: 2 stands where the landing starts,
  // at 2000, and 3 where it stops, at 3000. Laid out with 17 risers, the lower flight gets nine of
  // them and the upper one eight.
  return pathOf({{{0, 0}, 1}, {{2000, 0}, 2}, {{3000, 0}, 3}, {{5000, 0}, 1}});
}

// The end point, 1200 along x from the origin, is all that is set here; the other settings of the
// U stay at the shape's own defaults.
std::unique_ptr<QorStairShape> uShape()
{
  auto u = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(u->setEndPoint({1200, 0}), Kymo::eOk);
  return u;
}

// Orientation 0 turns counter-clockwise and 1 clockwise. The arc angle is set to half a turn and
// named as the constraint; on the walking radius of 1000 that the riser test below relies on, the
// walk is 1000 * pi long, about 3141.6.
std::unique_ptr<QorStairShape> spiral(int orientation)
{
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  EXPECT_EQ(spiral->setHorizontalOrientation(orientation), Kymo::eOk);
  EXPECT_EQ(spiral->setArcAngle(std::numbers::pi), Kymo::eOk);
  EXPECT_EQ(spiral->setArcConstraint(QorStairShapeSpiral::kFixedArcAngle), Kymo::eOk);
  return spiral;
}

/// A stair of the shape climbing 3000 in 17 risers, laid out.
std::unique_ptr<QorDbStair> stairOf(std::unique_ptr<QorStairShape> shape)
{
  // The shape and the calculated risers go in before update, which lays the components out from
  // both. 3000 over 17 risers makes one riser about 176.47 high, the figure the landing grip's
  // height is built from.
  auto stair = std::make_unique<QorDbStair>();
  EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
  EXPECT_EQ(stair->calculator().setHeight(3000), Kymo::eOk);
  EXPECT_EQ(stair->calculator().calculate(), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  return stair;
}

// Gives a snapshot that the caller owns. The guard closes the object when the function returns, so
// a test can open the same id for write afterwards and still compare against the copy. When the
// open fails the result is null, with the failure already recorded.
template <class Object> std::unique_ptr<Object> copyOf(KyDbObjectId id)
{
  KyDbOpenGuard<Object> opened(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened.status(), Kymo::eOk);
  return std::unique_ptr<Object>(opened ? Object::cast(opened->clone()) : nullptr);
}

// The reference points into the stair, so the stair must outlive it. A component that is no flight
// fails the test and yields an empty flight, which lets the remaining checks run without a null
// being dereferenced.
const QorStairFlight& flightOf(const QorDbStair& stair, int index = 0)
{
  const QorStairFlight* flight = QorStairFlight::cast(stair.component(index));
  EXPECT_NE(flight, nullptr);
  // Static, because the function returns a reference: a plain local would be gone by the time the
  // caller read it.
  static const QorStairFlight none;
  return flight ? *flight : none;
}

// Follows one drag from start to end: snapshot, edit inside an undo group, snapshot of the result,
// a round trip through either file format, then a single undo. The undo comes last because the
// files have to hold the changed stair.
TEST_F(QorStairGripCallsTest, AHeightGripsNewHeightReachesTheRisersAndUndoGivesTheOldStairBack)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(stairOf(landingInLine()), id, &mDb), Kymo::eOk);
  const auto before = copyOf<QorDbStair>(id);
  ASSERT_EQ(before->riserCount(), 17);
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    // The braces close the stair before the undo group ends and before copyOf opens it again for
    // read.
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    QorStairCalculator& calculator = stair->calculator();
    EXPECT_DOUBLE_EQ(calculator.limits(0).minimumHeight(), QorStairLimits().minimumRiser);
    // A refused height must leave the rules as they were, so the next check compares them with
    // those of the copy taken before the stair was opened.
    EXPECT_EQ(calculator.setHeight(kNaN), Kymo::eInvalidInput);
    EXPECT_EQ(stair->calculationRules(), before->calculationRules());
    // The grip's height plus its drag, then the calculation and the update.
    ASSERT_EQ(calculator.setHeight(calculator.height() + 600), Kymo::eOk);
    ASSERT_EQ(calculator.calculate(), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
    // 3600 over 20 risers is 180 each. Kept at 17 risers they would be about 211.8 high, so the
    // calculation has to add risers and not merely stretch them.
    EXPECT_EQ(calculator.riserCount(), 20);
    EXPECT_DOUBLE_EQ(calculator.riserHeight(), 180);
    EXPECT_DOUBLE_EQ(calculator.treadDepth(), 275);
    EXPECT_DOUBLE_EQ(calculator.totalHeight(), 3600);
  }
  undo->endGroup();
  const auto changed = copyOf<QorDbStair>(id);
  EXPECT_EQ(changed->riserCount(), 20);
  double bottom = 0, top = 0;
  // Component 2 is the flight above the landing, after flight 0 and landing 1, so its top must be
  // the stair's whole height. This shows that update carried the new rules into the components.
  ASSERT_TRUE(flightOf(*changed, 2).getElevations(bottom, top));
  EXPECT_DOUBLE_EQ(top, 3600);
  EXPECT_TRUE(changed->data() == copyOf<QorDbStair>(id)->data()) << "a copy keeps it";
  for (const char* name : {"QorStairHeight.qdf", "QorStairHeight.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // The id belongs to the drawing that was written; the handle is what the file carries, so the
    // stair is looked up in the drawing read back by its handle.
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    const auto got = copyOf<QorDbStair>(readId);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->data() == changed->data());
    EXPECT_EQ(got->calculator().riserCount(), 20);
  }
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(copyOf<QorDbStair>(id)->data() == before->data());
}

// The calculator can be reached on a stair open for read, so its changing calls have to answer for
// the open mode themselves. The data is compared at the end as well, since a status alone would
// not show a change made before the refusal.
TEST_F(QorStairGripCallsTest, AStairOpenForReadRefusesAHeightThroughItsCalculator)
{
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(stairOf(landingInLine()), id, &mDb), Kymo::eOk);
  const auto before = copyOf<QorDbStair>(id);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    EXPECT_EQ(stair->calculator().setHeight(3600), Kymo::eWasOpenForRead);
    EXPECT_EQ(stair->calculator().calculate(), Kymo::eWasOpenForRead);
    // What the read grips ask is answered all the same.
    EXPECT_DOUBLE_EQ(stair->calculator().height(), 3000);
    EXPECT_EQ(stair->calculator().riserCount(), 17);
  }
  EXPECT_TRUE(copyOf<QorDbStair>(id)->data() == before->data());
}

TEST_F(QorStairGripCallsTest, TheCalculatorCalculatesUnderTheStylesAndTheDrawingsLimits)
{
  QorDictStairStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  // Rule value 6 comes back below as the limits' maximumRiser. The cast reaches into the record
  // while this test still owns it; setAt takes it over afterwards.
  ASSERT_EQ(QorDbStairStyle::cast(record.get())->setDesignRuleValue(6, 200), Kymo::eOk);
  KyDbObjectId steep;
  ASSERT_EQ(styles.setAt("Steep", std::move(record), &steep), Kymo::eOk);
  auto stair = stairOf(landingInLine());
  ASSERT_EQ(stair->setStyleId(steep), Kymo::eOk);
  // With risers of at most 200, a height of 3000 needs 3000 / 200 = 15, so the calculation drops
  // from 17 risers to 15. The relaxed flag is the drawing's, not the style's: it stays off until
  // the drawing's setting is switched below.
  EXPECT_DOUBLE_EQ(stair->calculator().limits(0).maximumRiser, 200);
  EXPECT_FALSE(stair->calculator().limits(0).relaxed);
  ASSERT_EQ(stair->calculator().calculate(), Kymo::eOk);
  EXPECT_EQ(stair->calculator().riserCount(), 15);
  ASSERT_EQ(QorEdifexCoreDatabaseData::setStairRelaxedLimits(&mDb, true), Kymo::eOk);
  EXPECT_TRUE(stair->calculator().limits(0).relaxed);
}

/// Where the automatic landing grip stands: the point of the run's path at
/// the landing's middle, at the height of the landing's riser's top.
struct LandingGrip {
  KyGePoint2d point;
  double height = 0.0;
};

// Works the grip out from the run's own answers. For landingInLine unplaced, the landing starts on
// riser 8 at distance 2000, half its length adds 500, and the path at 2500 gives the point (2500,
// 0). The param found is that of the single segment, so it has to be evaluated on that segment's
// curve.
LandingGrip landingGrip(const QorDbStair& stair, int landing)
{
  const QorStairRun& run = *stair.run(0);
  const int r = run.landingStartRiser(landing);
  const double d = run.distanceAtRiser(r) + 0.5 * run.landingLength(landing);
  const std::unique_ptr<QorGePolyline2d> path = run.path();
  int segment = 0;
  double param = 0.0;
  EXPECT_TRUE(path->getParamAtDistance(d, segment, param, true));
  LandingGrip grip{path->segmentAt(segment)->curve()->evalPoint(param)};
  double bottom = 0, top = 0;
  EXPECT_TRUE(run.flight()->getElevations(bottom, top));
  // Risers count from zero, so r + 1 of them have been climbed on the landing: for riser 8 that is
  // 9 * 176.47, about 1588.2 above the foot.
  grip.height = bottom + (r + 1) * stair.calculator().riserHeight();
  return grip;
}

// Checks the grip against the landing's own geometry and not against a second copy of the formula:
// its height must equal the top of the flight below, its point must lie inside the outline. The
// placed case has the landing moved off the riser the layout would choose.
TEST_F(QorStairGripCallsTest, TheAutomaticLandingGripStandsOnItsLanding)
{
  const struct {
    const char* name;
    std::function<std::unique_ptr<QorStairShape>()> shape;
    int placedOn; // -1: where the layout puts it
  } cases[] = {
      {"in line", [] { return landingInLine(); }, -1},
      {"in line, placed higher", [] { return landingInLine(); }, 11},
      {"a U's half landing", uShape, -1},
      {"a quarter landing",
       [] {
         return pathOf({{{0, 0}, 1}, {{2500, 0}, 2}, {{2500, 1000}, 3}, {{2500, 3000}, 1}});
       },
       -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stair = stairOf(c.shape());
    if (c.placedOn >= 0) {
      // Placing the landing just notes the riser; the update that follows moves it, so the grip
      // must not be worked out between the two.
      ASSERT_EQ(stair->run(0)->setLandingStartRiser(0, c.placedOn, true), Kymo::eOk);
      ASSERT_EQ(stair->update(), Kymo::eOk);
    }
    ASSERT_EQ(stair->run(0)->landingCount(), 1);
    // The run lists indices into the stair's components in walking order, flight, landing, flight,
    // so entry 1 is the landing and the component before it is the flight below.
    const int landing = stair->run(0)->components()[1];
    ASSERT_NE(QorStairLanding::cast(stair->component(landing)), nullptr);
    const LandingGrip grip = landingGrip(*stair, 0);
    // On the landing's floor: the top of the flight below it ...
    double bottom = 0, top = 0;
    ASSERT_TRUE(stair->component(landing - 1)->getElevations(bottom, top));
    EXPECT_DOUBLE_EQ(grip.height, top);
    // ... and within its outline, not on a flight's tread.
    const std::vector<KyGePoint2d> outline = stair->component(landing)->outline();
    const auto [lowX, highX] = std::minmax_element(
        outline.begin(), outline.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [lowY, highY] = std::minmax_element(
        outline.begin(), outline.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    // The margin of 1 keeps the point off the outline itself, where the landing's border is also
    // that of a flight. In line, unplaced, x must lie between 2001 and 2999 and the grip stands at
    // 2500.
    EXPECT_GT(grip.point.x, lowX->x + 1);
    EXPECT_LT(grip.point.x, highX->x - 1);
    EXPECT_GT(grip.point.y, lowY->y + 1);
    EXPECT_LT(grip.point.y, highY->y - 1);
  }
}

// Riser i stands i treads from the foot, so riser 8 of nine lies at 8 * 250 = 2000, the end of the
// flight. A positive offset is to the left of the climb, here towards +y, and a negative one to
// the right.
TEST_F(QorStairGripCallsTest, AFlightGivesTheRiserPointsAtAnOffsetFromItsWalkingLine)
{
  auto straight = stairOf(landingInLine());
  const QorStairFlight& flight = flightOf(*straight);
  // Nine risers up the first 2000: eight treads of 250.
  const double tread = 250;
  const struct {
    const char* name;
    int riser;
    double offset;
    KyGePoint2d expected;
  } cases[] = {{"the foot on the walking line", 0, 0, {0, 0}},
               {"the last riser on the walking line", 8, 0, {8 * tread, 0}},
               {"to the left", 3, 300, {3 * tread, 300}},
               {"to the right", 3, -450, {3 * tread, -450}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyGePoint2d point;
    ASSERT_EQ(flight.getRiser(c.riser, point, c.offset), Kymo::eOk);
    EXPECT_NEAR(point.x, c.expected.x, 1e-9);
    EXPECT_NEAR(point.y, c.expected.y, 1e-9);
  }
  // The riser-count setter measures the run up to the last riser from the start.
  KyGePoint2d last;
  ASSERT_EQ(flight.getRiser(flight.getRiserCount() - 1, last, 0), Kymo::eOk);
  EXPECT_NEAR(flight.getStartPoint().distanceTo(last), (flight.getRiserCount() - 1) * tread, 1e-9);
  for (int outside : {-1, flight.getRiserCount()}) {
    // The values 7, 7 are a mark: a refused index must leave the caller's point alone.
    KyGePoint2d kept{7, 7};
    EXPECT_EQ(flight.getRiser(outside, kept, 0), Kymo::eInvalidIndex) << outside;
    EXPECT_TRUE(kept.isEqualTo({7, 7}));
  }
  // A counter-clockwise spiral's left is towards its centre.
  auto round = stairOf(spiral(0));
  const QorStairFlight& arc = flightOf(*round);
  KyGePoint2d point;
  ASSERT_EQ(arc.getRiser(8, point, 200), Kymo::eOk);
  // The walking line has a radius of 1000, so 200 to the left, towards the centre, leaves 800.
  EXPECT_NEAR(point.distanceTo(arc.spiralCenter()), 800, 1e-9);
  ASSERT_EQ(arc.getRiser(16, point, 0), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(arc.getEndPoint()));
}

TEST_F(QorStairGripCallsTest, AFlightGivesItsPathAndWalkCurveAsCurvesTheCallerOwns)
{
  auto straight = stairOf(landingInLine());
  const QorStairFlight& flight = flightOf(*straight);
  QorGePolyline2d path;
  // A segment from elsewhere is put in first, so the count of 1 below shows that getPath replaces
  // what the caller's curve held instead of adding to it.
  ASSERT_EQ(path.addPoints({{9, 9}, {10, 9}}), Kymo::eOk);
  ASSERT_EQ(flight.getPath(path), Kymo::eOk);
  EXPECT_EQ(path.numSegments(), 1) << "emptied first";
  EXPECT_TRUE(path.startPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(path.endPoint().isEqualTo(flight.getEndPoint()));
  const std::unique_ptr<KyGeCurve2d> line = flight.newWalkCurve();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isKindOf(KyGe::kLineSeg2d));
  KyGePoint2d start, end;
  ASSERT_TRUE(line->hasStartPoint(start) && line->hasEndPoint(end));
  EXPECT_TRUE(start.isEqualTo(flight.getStartPoint()));
  EXPECT_TRUE(end.isEqualTo(flight.getEndPoint()));
  // A spiral's walk is an arc either way round, from its foot to its head.
  for (int orientation : {0, 1}) {
    SCOPED_TRACE(orientation);
    auto round = stairOf(spiral(orientation));
    const QorStairFlight& arc = flightOf(*round);
    ASSERT_EQ(arc.getPath(path), Kymo::eOk);
    // 17 risers enclose 16 treads, and the spiral's path comes back with one segment for each of
    // them.
    EXPECT_EQ(path.numSegments(), 16);
    EXPECT_NEAR(path.length(), arc.walkLength(), 1e-6);
    EXPECT_TRUE(path.endPoint().isEqualTo(arc.getEndPoint()));
    const std::unique_ptr<KyGeCurve2d> curve = arc.newWalkCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->isKindOf(KyGe::kCircArc2d));
    ASSERT_TRUE(curve->hasStartPoint(start) && curve->hasEndPoint(end));
    EXPECT_TRUE(start.isEqualTo(arc.getStartPoint()));
    EXPECT_TRUE(end.isEqualTo(arc.getEndPoint()));
    KyGeInterval interval;
    curve->getInterval(interval);
    EXPECT_NEAR(curve->length(interval.lowerBound(), interval.upperBound()), arc.walkLength(),
                1e-6);
  }
  // A flight bent at a plain vertex is no one curve; one not laid out has none.
  auto bent = stairOf(pathOf(
      {{{0, 0}, kQorStairPlain}, {{2000, 0}, kQorStairPlain}, {{2000, 2000}, kQorStairPlain}}));
  EXPECT_EQ(flightOf(*bent).newWalkCurve(), nullptr);
  ASSERT_EQ(flightOf(*bent).getPath(path), Kymo::eOk);
  EXPECT_EQ(path.numSegments(), 2);
  // A flight never laid out refuses getPath and leaves the curve as the bent flight filled it,
  // which is why the count of 2 is asked again afterwards.
  const QorStairFlight empty;
  EXPECT_EQ(empty.newWalkCurve(), nullptr);
  EXPECT_EQ(empty.getPath(path), Kymo::eNotApplicable);
  EXPECT_EQ(path.numSegments(), 2) << "kept";
}

TEST_F(QorStairGripCallsTest, RiserAndTreadLinesAreCurvesFromTheLeftEndToTheRight)
{
  auto stair = stairOf(landingInLine());
  const double tread = 250;
  const std::unique_ptr<QorGePolyline2d> riser = stair->riserLine(3);
  const std::unique_ptr<QorGePolyline2d> nosing = stair->treadLine(3);
  ASSERT_NE(riser, nullptr);
  ASSERT_NE(nosing, nullptr);
  EXPECT_EQ(riser->numSegments(), 1);
  EXPECT_TRUE(riser->startPoint().isEqualTo({3 * tread, 500}));
  EXPECT_TRUE(riser->endPoint().isEqualTo({3 * tread, -500}));
  EXPECT_TRUE(nosing->startPoint().isEqualTo({4 * tread, 500}));
  // A moved end is where the line's curve ends.
  ASSERT_EQ(stair->setTreadEnd(3, true, true, {4 * tread + 40, -520}), Kymo::eOk);
  EXPECT_TRUE(stair->treadLine(3)->endPoint().isEqualTo({4 * tread + 40, -520}));
  EXPECT_TRUE(stair->riserLine(3)->endPoint().isEqualTo({3 * tread, -500}));
  // 17 risers have the numbers 0 to 16 and their 16 treads 0 to 15, so 17 and 16 are the first
  // numbers past the end.
  EXPECT_EQ(stair->riserLine(17), nullptr);
  EXPECT_EQ(stair->treadLine(16), nullptr);
  EXPECT_EQ(stair->riserLine(-1), nullptr);
}

// The steps build on each other, so their order counts: 0 + 120 = 120, then 120 - 200 = -80, and
// then 50 replaces the offset instead of adding to it. The refused NaN must leave that 50 in
// place.
TEST_F(QorStairGripCallsTest, TheWalkPathMovesByADragOrToAnOffset)
{
  auto stair = stairOf(landingInLine());
  const struct {
    const char* name;
    double distance;
    bool relative;
    double offset;
  } steps[] = {{"a drag to the left", 120, true, 120},
               {"a drag back past the middle", -200, true, -80},
               {"to an offset", 50, false, 50}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(stair->moveWalkPath(s.distance, s.relative), Kymo::eOk);
    EXPECT_DOUBLE_EQ(stair->walkingPathOffset(), s.offset);
  }
  EXPECT_EQ(stair->moveWalkPath(kNaN, true), Kymo::eInvalidInput);
  EXPECT_DOUBLE_EQ(stair->walkingPathOffset(), 50);
}

// The direction runs against the climb at both ends: at the start it leads away from the path, at
// the end back into it. The bent path finishes going up y, so its end gives (0, -1); the quarter
// turn sets off along +y and arrives along -x, hence (0, -1) and (1, 0).
TEST_F(QorStairGripCallsTest, APathsDirectionAtEitherEndPointsBackAlongIt)
{
  const std::unique_ptr<QorGePolyline2d> straight = landingInLine()->clonePath();
  const std::unique_ptr<QorGePolyline2d> bent =
      pathOf({{{0, 0}, 1}, {{2000, 0}, 1}, {{2000, 3000}, 1}})->clonePath();
  const std::unique_ptr<QorGePolyline2d> u = uShape()->clonePath();
  const std::unique_ptr<QorGePolyline2d> quarter = [] {
    auto spiral = std::make_unique<QorStairShapeSpiral>();
    EXPECT_EQ(spiral->setArcAngle(std::numbers::pi / 2), Kymo::eOk);
    return spiral->clonePath();
  }();
  const struct {
    const char* name;
    // A reference into the curves made above, which have to stay alive for as long as the table is
    // used.
    const QorGePolyline2d& path;
    KyGeVector2d atStart;
    KyGeVector2d atEnd;
  } cases[] = {{"a straight path", *straight, {-1, 0}, {-1, 0}},
               {"a path turning left", *bent, {-1, 0}, {0, -1}},
               {"a U's start to its end", *u, {-1, 0}, {-1, 0}},
               {"a quarter turn counter-clockwise", *quarter, {0, -1}, {1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyGeVector2d start = qorStairPathDirection(c.path, true);
    const KyGeVector2d end = qorStairPathDirection(c.path, false);
    EXPECT_TRUE(start.isEqualTo(c.atStart)) << start.x << ", " << start.y;
    EXPECT_TRUE(end.isEqualTo(c.atEnd)) << end.x << ", " << end.y;
    // The grips' approach points lie before the start and past the end.
    const double span = 10;
    // Added at the start but subtracted at the end, because the vector points outwards at the one
    // and inwards at the other. Either way the result lies 10 off the path, and the path's nearest
    // point to the first one is its start, distance 0.
    const KyGePoint2d before = c.path.startPoint() + start * span;
    const KyGePoint2d past = c.path.endPoint() - end * span;
    EXPECT_NEAR(c.path.getDistanceAtPoint(before), 0, 1e-9);
    EXPECT_GT(before.distanceTo(c.path.startPoint()), span - 1e-9);
    EXPECT_GT(past.distanceTo(c.path.startPoint()),
              c.path.endPoint().distanceTo(c.path.startPoint()));
  }
  EXPECT_TRUE(qorStairPathDirection(QorGePolyline2d(), true).isZeroLength());
}

} // namespace stair_grip_calls
