// QorStreamSnapTest.cpp - the object-snap stream's points per mode, and the
// intersect stream's curves and their meeting points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyGeCircArc3d.h"
#include "KyGePlane.h"
#include "QorStreamIntersect.h"
#include "QorStreamOSnap.h"
#include "QorStreamOSnapCache.h"
#include "QorStreamTestDrawing.h"

namespace {

/// A view transform looking along the direction (its third row).
KyGeMatrix3d viewAlong(const KyGeVector3d& direction)
{
  KyGeMatrix3d view;
  // The direction is normalised, so a caller may pass any non-zero length. The first two rows are
  // left as the default constructor makes them, since the callers here care about the sight
  // direction alone.
  const KyGeVector3d z = direction.normal();
  view(2, 0) = z.x;
  view(2, 1) = z.y;
  view(2, 2) = z.z;
  return view;
}

// Each case re-initialises the one stream below and draws into it by hand; the stream writes into
// points, which the checks then read. Whatever a test pushes on the stream or switches on it must
// be undone by hand, because the same object serves the next case.
class QorStreamSnapTest : public ::testing::Test {
protected:
  /// A stream for the mode with its pick and last points, looking down z.
  QorStreamOSnap& snap(int mode, const KyGePoint3d& pick = {}, const KyGePoint3d& last = {},
                       std::intptr_t mark = 0)
  {
    // Cleared first because expectPoints compares the complete array: points left from an earlier
    // case would count as wrong ones. The returned reference is always the fixture's own stream,
    // so references from two calls name the same object.
    points.clear();
    stream.init(&db, mode, mark, pick, last, viewAlong(KyGeVector3d::kZAxis), &points, &ids);
    return stream;
  }

  void expectPoints(const std::vector<KyGePoint3d>& want)
  {
    // The size check comes first so that points[i] stays in range below. A fatal failure leaves
    // this helper but not the calling test. Points are compared in order, so a case must list them
    // in the order the stream adds them.
    ASSERT_EQ(points.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_TRUE(points[i].isEqualTo(want[i]))
          << i << ": " << points[i].x << "," << points[i].y << "," << points[i].z;
  }

  // Order matters for these three: members are built from top to bottom, db refers into drawing,
  // and stream takes the address of db.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorStreamOSnap stream{&db};
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
};

// Most line cases use this segment of length 10 on the x axis, so the foot of a perpendicular from
// a point is simply that point's x coordinate.
const KyGePoint3d kA(0, 0, 0), kB(10, 0, 0);

TEST_F(QorStreamSnapTest, LineSnapsPerMode)
{
  struct Case {
    const char* name;
    int mode;
    KyGePoint3d pick, last;
    std::vector<KyGePoint3d> want;
  };
  // Nearest and perpendicular treat the ends differently. A pick at x = 14 is pulled back to the
  // end at x = 10, while a perpendicular from x = 12 gives no point at all. For nearest, the pick
  // (3, 4, 9) is seen along z, so its height of 9 plays no part and the answer is (3, 0, 0).
  const Case cases[] = {
      {"end points", kQorOsnapEnd, {}, {}, {kA, kB}},
      {"mid point", kQorOsnapMid, {}, {}, {KyGePoint3d(5, 0, 0)}},
      {"nearest along the sight line", kQorOsnapNearest, {3, 4, 9}, {}, {KyGePoint3d(3, 0, 0)}},
      {"nearest stops at the end", kQorOsnapNearest, {14, 4, 0}, {}, {kB}},
      {"perpendicular foot between the ends",
       kQorOsnapPerpendicular,
       {},
       {4, -7, 2},
       {KyGePoint3d(4, 0, 0)}},
      {"perpendicular foot on an end", kQorOsnapPerpendicular, {}, {10, 5, 0}, {kB}},
      {"perpendicular foot beyond the end", kQorOsnapPerpendicular, {}, {12, 5, 0}, {}},
      {"no tangent to a line", kQorOsnapTangent, {}, {5, 5, 0}, {}},
      {"no quadrant of a line", kQorOsnapQuadrant, {}, {}, {}},
      {"no centre of a line", kQorOsnapCenter, {}, {}, {}},
      {"no node", kQorOsnapNode, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snap(c.mode, c.pick, c.last).line3d(kA, kB);
    expectPoints(c.want);
  }
}

TEST_F(QorStreamSnapTest, PointsComeOnceEachAndGoOnlyToAnArray)
{
  auto& s = snap(kQorOsnapEnd);
  s.line3d(kA, kB);
  // The same segment reversed offers kB and then kA; both are already held, so neither the count
  // nor the order changes.
  s.line3d(kB, kA);
  s.line3d(kA + KyGeVector3d(1e-12, 0, 0), kB); // within a third of the point tolerance
  expectPoints({kA, kB});
  // A point already held is answered with 1, which is also its index in points; with no array, as
  // further down, the answer is 0.
  EXPECT_EQ(s.addSnapPoint(&points, kB), 1);
  // Switching arrays finds the points already there.
  std::vector<KyGePoint3d> other{kB};
  // The new array already holds kB, so drawing the line adds just kA, which lands at index 1. Had
  // the stream compared against its former array, kA would have been taken as known and the size
  // would stay 1.
  s.setOutputArrays(&other, nullptr);
  s.line3d(kA, kB);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_TRUE(other[1].isEqualTo(kA));
  EXPECT_EQ(s.addSnapPoint(nullptr, kA), 0);
  s.setOutputArrays(nullptr, nullptr);
  s.line3d(KyGePoint3d(50, 50, 0), KyGePoint3d(60, 50, 0)); // dropped
  EXPECT_EQ(other.size(), 2u);
}

TEST_F(QorStreamSnapTest, CircleAndArcSnapsPerMode)
{
  const KyGeCircArc3d circle(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 1.0);
  // A quarter from the x axis to the y axis.
  const KyGeCircArc3d quarter(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0,
                              0, std::numbers::pi / 2);
  // The same quarter seen from below: its normal faces away from the UCS z.
  const KyGeCircArc3d downQuarter(KyGePoint3d::kOrigin, -KyGeVector3d::kZAxis, KyGeVector3d::kXAxis,
                                  1.0, 0, std::numbers::pi / 2);
  const KyGeCircArc3d downCircle(KyGePoint3d::kOrigin, -KyGeVector3d::kZAxis, 1.0);
  // From distance 2 a tangent touches the unit circle where the cosine is 1/2, so x = 0.5 and y is
  // plus or minus the root of 3/4. The last point's height of 5 does not change this.
  const double h = std::sqrt(3.0) / 2;
  // The coordinate of a unit vector at 45 degrees, which is the middle of the quarter arc.
  const double s = std::sqrt(0.5);
  struct Case {
    const char* name;
    const KyGeCircArc3d& curve;
    int mode;
    KyGePoint3d pick, last;
    std::vector<KyGePoint3d> want;
  };
  // Quadrants and tangents of an arc are kept only where they lie on it, but its perpendicular is
  // taken on the full circle: from (-3, 0, 0) the foot (-1, 0, 0) is returned although the quarter
  // does not reach it. Nearest stays on the arc: for the pick (2, -3, 0) the circle's closest
  // point is off the quarter, so the closer end wins, (1, 0, 0) at about 3.16 against (0, 1, 0) at
  // about 4.47.
  const Case cases[] = {
      {"circle centre", circle, kQorOsnapCenter, {}, {}, {KyGePoint3d::kOrigin}},
      {"circle quadrants",
       circle,
       kQorOsnapQuadrant,
       {},
       {},
       {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}},
      {"circle tangents from outside",
       circle,
       kQorOsnapTangent,
       {},
       {2, 0, 5},
       {{0.5, h, 0}, {0.5, -h, 0}}},
      {"circle tangent from on it", circle, kQorOsnapTangent, {}, {0, 1, 0}, {{0, 1, 0}}},
      {"no tangent from inside", circle, kQorOsnapTangent, {}, {0.2, 0, 0}, {}},
      {"circle perpendicular", circle, kQorOsnapPerpendicular, {}, {3, 0, 0}, {{1, 0, 0}}},
      {"circle nearest along the sight line", circle, kQorOsnapNearest, {0, 3, 8}, {}, {{0, 1, 0}}},
      {"no end of a circle", circle, kQorOsnapEnd, {}, {}, {}},
      {"arc ends", quarter, kQorOsnapEnd, {}, {}, {{1, 0, 0}, {0, 1, 0}}},
      {"arc middle", quarter, kQorOsnapMid, {}, {}, {{s, s, 0}}},
      {"arc quadrants on it only", quarter, kQorOsnapQuadrant, {}, {}, {{1, 0, 0}, {0, 1, 0}}},
      {"no quadrants of an arc facing down", downQuarter, kQorOsnapQuadrant, {}, {}, {}},
      {"quadrants of a circle facing down",
       downCircle,
       kQorOsnapQuadrant,
       {},
       {},
       {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}},
      {"arc perpendicular on its full circle",
       quarter,
       kQorOsnapPerpendicular,
       {},
       {-3, 0, 0},
       {{-1, 0, 0}}},
      {"arc tangents on it only", quarter, kQorOsnapTangent, {}, {2, 0, 0}, {{0.5, h, 0}}},
      {"arc nearest stays on it", quarter, kQorOsnapNearest, {2, -3, 0}, {}, {{1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snap(c.mode, c.pick, c.last).circArc3d(c.curve);
    expectPoints(c.want);
  }
}

TEST_F(QorStreamSnapTest, QuadrantsFollowTheUcsOutsideBlocksAndTheNormalsAxisInside)
{
  const double s = std::sqrt(0.5);
  // The UCS is turned 45 degrees about z, so its axes cannot be mistaken for the world axes. The
  // quadrants come in the order plus x, minus x, plus y, minus y of that UCS, hence (s, s, 0)
  // first and (-s, s, 0) third.
  ASSERT_EQ(db.setUcs(KyGePoint3d::kOrigin, KyGeVector3d(s, s, 0), KyGeVector3d(-s, s, 0)),
            Kymo::eOk);
  const KyGeCircArc3d circle(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 1.0);
  snap(kQorOsnapQuadrant).circArc3d(circle);
  expectPoints({{s, s, 0}, {-s, -s, 0}, {-s, s, 0}, {s, -s, 0}});
  // Drawn for an entity of a block that is no layout: the arbitrary axis.
  const KyDbObjectId block = drawing.addBlock("B");
  const KyDbObjectId lineId =
      drawing.append(block, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  // The guard keeps the line open for as long as the stream has its raw pointer pushed, so
  // popObject must come before the guard goes out of scope.
  KyDbOpenGuard<KyDbEntity> line(lineId, KyDbOpenMode::eForRead);
  auto& inBlock = snap(kQorOsnapQuadrant);
  inBlock.pushObject(line.get());
  EXPECT_TRUE(inBlock.isInBlock());
  // The UCS is still turned here, yet the same circle now answers with the world x and y axes,
  // which are the arbitrary axes for a normal along z. The pushed object alone makes the
  // difference.
  inBlock.circArc3d(circle);
  inBlock.popObject();
  EXPECT_FALSE(inBlock.isInBlock());
  expectPoints({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}});
  // A circle whose plane is not the UCS plane has no quadrants.
  snap(kQorOsnapQuadrant).circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kXAxis, 1.0));
  expectPoints({});
}

TEST_F(QorStreamSnapTest, OtherSubentitiesOfFamilyGeometryGiveNoPoints)
{
  // mark is the sub-entity the stream is asked for and drawnUnder the marker current while
  // drawing, with 0 meaning none in both. A line that passes the filter gives its two ends, a
  // circle its one centre.
  struct Case {
    const char* name;
    std::intptr_t mark, drawnUnder;
    bool family, linesIgnoreMarkers;
    std::size_t lineWant, circleWant;
  };
  const Case cases[] = {
      {"same sub-entity", 5, 5, true, false, 2, 1},
      {"other sub-entity", 5, 7, true, false, 0, 0},
      {"drawn under no marker", 5, 0, true, false, 2, 1},
      {"any sub-entity asked", 0, 7, true, false, 2, 1},
      {"host geometry", 5, 7, false, false, 2, 1},
      {"lines ignore markers under the switch", 5, 7, true, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switch belongs to the module and not to the stream, so each case sets it and the test
    // turns it off at the end; otherwise later tests would run with lines that ignore markers.
    qorSetLineSnapsIgnoreMarkers(c.linesIgnoreMarkers);
    auto& s = snap(kQorOsnapEnd, {}, {}, c.mark);
    s.setFamilyGeometry(c.family);
    s.pushSelectionMarker(c.drawnUnder);
    s.line3d(kA, kB);
    EXPECT_EQ(points.size(), c.lineWant);
    // This re-initialises the same stream for the circle. The pushed marker and the family flag
    // must survive init: with 5 asked and 7 current the circle still has to be dropped, and on
    // host geometry it still has to be kept. That is why both are undone only after this draw.
    snap(kQorOsnapCenter, {}, {}, c.mark)
        .circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, 1));
    EXPECT_EQ(points.size(), c.circleWant);
    s.popSelectionMarker();
    s.setFamilyGeometry(true);
  }
  qorSetLineSnapsIgnoreMarkers(false);
}

// A body snaps at its sharp edges and vertices, and at the centres of its
// round edges; never at tangents or quadrants.
TEST_F(QorStreamSnapTest, BodySnapsPerMode)
{
  const Formix::Body cube = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1.0, 8);
  struct Case {
    const char* name;
    const Formix::Body& body;
    int mode;
    KyGePoint3d last;
    std::vector<KyGePoint3d> want;
  };
  const Case cases[] = {
      {"centres of the round edges", cylinder, kQorOsnapCenter, {}, {{0, 0, 0}, {0, 0, 2}}},
      {"no centre of a box", cube, kQorOsnapCenter, {}, {}},
      {"no tangent", cylinder, kQorOsnapTangent, {5, 0, 0}, {}},
      {"no quadrant", cylinder, kQorOsnapQuadrant, {}, {}},
      // Feet on the eight edges across the sight from the front; the four
      // running away from it have theirs beyond their ends.
      {"perpendicular feet on the edges",
       cube,
       kQorOsnapPerpendicular,
       {0.5, -3, 0.5},
       {{0.5, 0, 0},
        {0.5, 0, 1},
        {0.5, 1, 0},
        {0.5, 1, 1},
        {0, 0, 0.5},
        {1, 0, 0.5},
        {0, 1, 0.5},
        {1, 1, 0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both entry points must give the same points; no model transform is pushed here, so the body
    // stays where it was built.
    for (const bool drawn : {false, true}) {
      SCOPED_TRACE(drawn ? "drawBody" : "body");
      auto& s = snap(c.mode, {}, c.last);
      if (drawn)
        s.drawBody(c.body, nullptr);
      else
        s.body(c.body, nullptr);
      // Points of a body are checked without regard to order. Equal counts, together with each
      // wanted point being found, make the two sets the same because the wanted points all differ.
      ASSERT_EQ(points.size(), c.want.size());
      for (const KyGePoint3d& want : c.want)
        EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                [&](const KyGePoint3d& p) { return p.isEqualTo(want); }))
            << want.x << "," << want.y << "," << want.z;
    }
  }
  // Where the model transform puts it.
  auto& moved = snap(kQorOsnapCenter);
  // The centres at heights 0 and 2 move to 10 and 12. The transform must be popped again, as the
  // stream outlives this block of checks.
  moved.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 10)));
  moved.body(cylinder, nullptr);
  moved.popModelTransform();
  expectPoints({{0, 0, 10}, {0, 0, 12}});
}

TEST_F(QorStreamSnapTest, TextsAndPointsGiveNoSnapPoints)
{
  KyDbPoint point(KyGePoint3d(3, 3, 0));
  // The pick lies exactly on the point entity, so a stream that snapped to points would have an
  // easy hit here.
  auto& s = snap(kQorOsnapNearest, {3, 3, 0});
  s.drawEntity(&point, true);
  s.textWithHeight(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1, 1, 0, "I");
  EXPECT_TRUE(points.empty());
  // The stream is not re-initialised, so this line also shows that it still takes points after the
  // entities it ignored: the pick at x = 3 falls on (3, 0, 0).
  KyDbLine line(kA, kB);
  s.drawEntity(&line, true);
  expectPoints({{3, 0, 0}});
}

// ---- intersect stream ----

// ---- intersect stream ----

TEST_F(QorStreamSnapTest, PerpendicularFootLiesOnTheSegmentOrNowhere)
{
  struct Case {
    const char* name;
    KyGePoint3d from;
    bool found;
    KyGePoint3d foot;
  };
  // The two misses lie just outside: half a unit past the end, and a thousandth before the start,
  // which is already more than the tolerance allows.
  const Case cases[] = {
      {"between the ends", {3, 8, -1}, true, {3, 0, 0}},
      {"on the start", {0, 4, 0}, true, kA},
      {"beyond the end", {10.5, 1, 0}, false, {}},
      {"before the start", {-1e-3, 1, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts far from each expected foot, so a call that reports success without writing its
    // result is caught. After a miss the value is not looked at.
    KyGePoint3d foot(99, 99, 99);
    EXPECT_EQ(qorPerpendicularFootOnSegment(kA, kB, c.from, foot), c.found);
    if (c.found) {
      EXPECT_TRUE(foot.isEqualTo(c.foot));
    }
  }
  KyGePoint3d foot;
  // Equal ends give no direction to drop a perpendicular on, so the answer is false rather than
  // the shared point.
  EXPECT_FALSE(qorPerpendicularFootOnSegment(kA, kA, kB, foot)) << "no line";
}

TEST_F(QorStreamSnapTest, SnapCacheKeepsEachMarkersPointsApart)
{
  // The cache sorts end points into one entry for each selection marker. Markers are met below in
  // the order 3, 1, 2 and then 3 again, which separates the order of drawing from the order of the
  // entries.
  QorStreamOSnapCache cache(&db, kQorOsnapEnd, 9, {}, {}, viewAlong(KyGeVector3d::kZAxis));
  const KyGePoint3d c(0, 5, 0), d(10, 5, 0), e(0, 9, 0);
  cache.line3d(kA, kB); // under no marker: kept nowhere
  cache.pushSelectionMarker(3);
  cache.line3d(kA, kB);
  cache.popSelectionMarker();
  cache.line3d(e, d); // after the stack emptied: kept nowhere either
  cache.pushSelectionMarker(1);
  cache.line3d(c, d);
  cache.pushSelectionMarker(2); // nested
  EXPECT_EQ(cache.selectionMarker(), 2);
  cache.line3d(e, d);
  cache.popSelectionMarker();
  // Popping marker 2 makes 1 current again. Its entry already holds c and d, so this line adds e
  // alone and the entry reads c, d, e.
  cache.line3d(c, e); // back to marker 1
  EXPECT_EQ(cache.selectionMarker(), 1);
  cache.popSelectionMarker();
  cache.pushSelectionMarker(3); // met again: same entry, no repeats
  cache.line3d(kB, c);
  cache.popSelectionMarker();

  std::vector<std::intptr_t> markers;
  for (const auto& [marker, entry] : cache.entries())
    markers.push_back(marker);
  // The entries are walked in ascending marker order, although 3 was drawn first. No entry exists
  // for marker 0, so the two unmarked lines left nothing behind.
  EXPECT_EQ(markers, (std::vector<std::intptr_t>{1, 2, 3}));
  // Returns a copy of the entry's points; a marker without an entry makes at() throw instead of
  // creating an empty one.
  auto pointsOf = [&](std::intptr_t marker) { return cache.entries().at(marker)->points; };
  EXPECT_EQ(pointsOf(1), (std::vector<KyGePoint3d>{c, d, e}));
  EXPECT_EQ(pointsOf(2), (std::vector<KyGePoint3d>{e, d}));
  EXPECT_EQ(pointsOf(3), (std::vector<KyGePoint3d>{kA, kB, c}));
  EXPECT_TRUE(cache.entries().at(3)->geometryIds.empty());
  // The selection mark given has no effect: marker 3 is not 9, yet filled.
  EXPECT_EQ(cache.selectionMark(), 0);
  EXPECT_EQ(cache.selectionMarker(), 0);
}

TEST_F(QorStreamSnapTest, SnapAndIntersectStreamsDrawHatchingOnlyUnderTheModuleSwitch)
{
  QorStreamIntersect intersect(&db, 0);
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Both streams exist before the switch is set, so they must ask for its value when queried and
    // not keep the one from their construction. It is module-wide and is turned off again after
    // the loop.
    qorSetHatchSelectionMarkers(on);
    EXPECT_EQ(stream.drawsHatching(), on);
    EXPECT_EQ(intersect.drawsHatching(), on);
  }
  qorSetHatchSelectionMarkers(false);
}

TEST_F(QorStreamSnapTest, IntersectStreamsMeetCurveByCurve)
{
  QorStreamIntersect lines(&db, 0), circles(&db, 0);
  // A line through the centre of the unit circle, reaching 2 to each side, so it crosses at x = -1
  // and x = 1.
  lines.line3d(KyGePoint3d(-2, 0, 0), KyGePoint3d(2, 0, 0));
  lines.line3d(KyGePoint3d(5, 5, 0), KyGePoint3d(5, 5, 0)); // no length, no curve
  circles.circArc3d(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, 1));
  ASSERT_EQ(lines.curves().size(), 1u);
  std::vector<KyGePoint3d> hits;
  EXPECT_EQ(lines.intersectWith(circles, hits), 2);
  ASSERT_EQ(hits.size(), 2u);
  // Which crossing comes first is left open: one x must have size 1 and the two must cancel out.
  EXPECT_NEAR(std::abs(hits[0].x), 1, 1e-9);
  EXPECT_NEAR(hits[0].x + hits[1].x, 0, 1e-9);
  // Construction lines are kept and met too.
  QorStreamIntersect construction(&db, 0);
  construction.xline(KyGePoint3d(0, -3, 0), KyGePoint3d(0, 3, 0));
  // Emptied before each further call so that hits[0] belongs to that call.
  hits.clear();
  EXPECT_EQ(lines.intersectWith(construction, hits), 1);
  EXPECT_TRUE(hits[0].isEqualTo(KyGePoint3d::kOrigin));
  // A ray meets only what lies onward from its base; one of no length is no curve.
  QorStreamIntersect rays(&db, 0);
  // This ray starts below the line and runs upward, crossing it at (1, 0, 0). The next one runs
  // downward from (-1, -3, 0) and would meet the line only behind its base; it still counts as a
  // curve, which gives two curves but one hit.
  rays.ray(KyGePoint3d(1, -3, 0), KyGePoint3d(1, -2, 0));
  rays.ray(KyGePoint3d(-1, -3, 0), KyGePoint3d(-1, -4, 0));
  rays.ray(KyGePoint3d(0, 4, 0), KyGePoint3d(0, 4, 0));
  ASSERT_EQ(rays.curves().size(), 2u);
  hits.clear();
  EXPECT_EQ(lines.intersectWith(rays, hits), 1);
  EXPECT_TRUE(hits[0].isEqualTo(KyGePoint3d(1, 0, 0)));
}

TEST_F(QorStreamSnapTest, ManyCurvesStillMeetEveryCrossingPair)
{
  // Two combs of 1200 segments each: every tooth of one crosses every tooth
  // of the other only where they overlap, so the count is exact.
  QorStreamIntersect across(&db, 0), down(&db, 0);
  constexpr int n = 1200;
  for (int i = 0; i < n; ++i) {
    // Tooth i runs from 10i to 10i + 4 and is crossed in its middle at 10i + 2; the neighbouring
    // teeth stay 8 away from that crossing. So there are exactly n hits, and hits[7] at x = 72
    // shows that they follow the order of the curves.
    across.line3d(KyGePoint3d(i * 10.0, 0, 0), KyGePoint3d(i * 10.0 + 4, 0, 0));
    down.line3d(KyGePoint3d(i * 10.0 + 2, -1, 0), KyGePoint3d(i * 10.0 + 2, 1, 0));
  }
  std::vector<KyGePoint3d> hits;
  EXPECT_EQ(across.intersectWith(down, hits), n);
  EXPECT_TRUE(hits[7].isEqualTo(KyGePoint3d(72, 0, 0)));
}

TEST_F(QorStreamSnapTest, BodiesGiveTheirEdgesOnce)
{
  const Formix::Body cube = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  QorStreamIntersect edges(&db, 0);
  edges.body(cube, nullptr);
  // Each of the 12 edges borders two faces, so gathering them face by face would give 24.
  EXPECT_EQ(edges.curves().size(), 12u);
  snap(kQorOsnapEnd).body(cube, nullptr);
  // The 12 edges offer 24 ends; each corner is shared by three edges and is kept once, which
  // leaves 8.
  EXPECT_EQ(points.size(), 8u);
  // Placed by the model transform.
  auto& moved = snap(kQorOsnapMid);
  moved.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 10)));
  moved.body(cube, nullptr);
  moved.popModelTransform();
  // No two edges of a cube share a midpoint, so nothing is merged and all 12 remain. The lowest
  // lie on the bottom face at z = 10, hence the small allowance below.
  ASSERT_EQ(points.size(), 12u);
  for (const KyGePoint3d& p : points)
    EXPECT_GE(p.z, 10 - 1e-9);
}

TEST_F(QorStreamSnapTest, IntersectStreamKeepsOnlyItsSubentity)
{
  // This local stream hides the fixture's and is asked for sub-entity 3. The family flag is never
  // set here, so the dropped line under marker 4 also shows that a new stream takes its geometry
  // as family geometry.
  QorStreamIntersect stream(&db, 3);
  stream.pushSelectionMarker(4);
  stream.line3d(kA, kB);
  stream.popSelectionMarker();
  stream.pushSelectionMarker(3);
  stream.line3d(kA, kB);
  stream.popSelectionMarker();
  EXPECT_EQ(stream.curves().size(), 1u);
  KyDbPoint point(kA);
  // A point entity has no curve to offer, so the count stays at the one line drawn under marker 3.
  stream.drawEntity(&point, true);
  EXPECT_EQ(stream.curves().size(), 1u);
}

TEST_F(QorStreamSnapTest, ProjectedCurvesMeetAsSeenAlongThePlaneNormal)
{
  QorStreamIntersect low(&db, 0), high(&db, 0);
  low.line3d(KyGePoint3d(-2, 0, 0), KyGePoint3d(2, 0, 0));
  high.line3d(KyGePoint3d(0, -2, 5), KyGePoint3d(0, 2, 5));
  high.circArc3d(KyGeCircArc3d(KyGePoint3d(0, 0, 7), KyGeVector3d::kZAxis, 1));
  std::vector<KyGePoint3d> hits;
  // In space nothing meets: the curves of the second stream lie at heights 5 and 7 above the line.
  EXPECT_EQ(low.intersectWith(high, hits), 0);
  const KyGePlane ground(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);
  low.projectOnto(ground);
  high.projectOnto(ground);
  // Flattened to z = 0, the line along x meets the line along y at the origin and the circle at x
  // = -1 and x = 1, three hits in all. The origin comes first because the straight line was drawn
  // before the circle.
  EXPECT_EQ(low.intersectWith(high, hits), 3);
  EXPECT_TRUE(hits[0].isEqualTo(KyGePoint3d::kOrigin));
}

// The sub-entity filter keeps a curve unless a family object drew it under
// another non-zero marker than the stream's own; arcs and lines alike.
TEST_F(QorStreamSnapTest, IntersectStreamFiltersOnlyFamilyGeometryOfAnotherMarker)
{
  struct Case {
    const char* name;
    std::intptr_t own, current;
    bool family, kept;
  };
  const Case cases[] = {
      {"another marker", 3, 4, true, false},
      {"its own marker", 3, 3, true, true},
      {"no current marker", 3, 0, true, true},
      {"a stream for the whole object", 0, 4, true, true},
      {"another marker on a host entity", 3, 4, false, true},
  };
  const KyGeCircArc3d arc(KyGePoint3d(), KyGeVector3d::kZAxis, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamIntersect intersect(&db, c.own);
    // Before anything is pushed, the current marker is the stream's own, unlike the snap cache,
    // which starts under none.
    EXPECT_EQ(intersect.selectionMarker(), c.own);
    intersect.setFamilyGeometry(c.family);
    intersect.pushSelectionMarker(c.current);
    intersect.line3d(kA, kB);
    intersect.circArc3d(arc);
    intersect.popSelectionMarker();
    // One line and one arc are drawn, so the filter must keep both or drop both.
    EXPECT_EQ(intersect.curves().size(), c.kept ? 2u : 0u);
  }
  QorStreamIntersect finer(&db, 0);
  EXPECT_DOUBLE_EQ(finer.circleDeviation(KyGePoint3d()), 0.1);
}

} // namespace
