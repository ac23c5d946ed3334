// QorGeShapeBuildersTest.cpp - standard cross-sections, their refusals and
// rings from lightweight polylines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEllipse.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGeTolerance.h"
#include "QorStreamVector.h"

namespace {

using P2 = KyGePoint2d;

// Every test that uses this fixture runs qorGeTestSetUp first, so none of them relies on state
// left by the test before it.
class QorGeShapeBuildersTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

// Lists the start point of each segment in ring order. In a closed ring a segment ends where the
// next one starts, so each corner appears once. An arc gives only its start, so its bulge doesn't
// show here and the tests with arcs compare the area as well.
std::vector<P2> cornersOf(const QorGeRing& ring)
{
  std::vector<P2> corners;
  for (int i = 0; i < ring.numSegments(); ++i)
    corners.push_back(ring.segmentAt(i)->startPoint());
  return corners;
}

// Compares corners position by position, so a ring with the right shape but another starting
// corner or direction fails too. The size assertion leaves only this helper when it fails: it
// keeps got[i] within range, while the calling test carries on.
void expectCorners(const QorGeRing& ring, const std::vector<P2>& want)
{
  const auto got = cornersOf(ring);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(want[i], KyGeTol(1e-9, 1e-9)))
        << i << ": " << got[i].x << "," << got[i].y;
}

TEST_F(QorGeShapeBuildersTest, ShapesGiveTheirCornersAndAreas)
{
  QorGeProfile profile;
  // The given point is the rectangle's centre: 10 plus or minus 4/2 gives x from 8 to 12, and 10
  // plus or minus 2/2 gives y from 9 to 11.
  ASSERT_EQ(qorAddRectangleRing(4, 2, 0, {10, 10}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(0), {{8, 9}, {12, 9}, {12, 11}, {8, 11}});
  EXPECT_DOUBLE_EQ(profile.ringAt(0)->area(), 8.0);

  // Each successful call appends one ring, so the index passed to ringAt goes up by one with every
  // shape. The circle is made of two arcs.
  ASSERT_EQ(qorAddCircleRing(1, {0, 0}, profile), Kymo::eOk);
  EXPECT_EQ(profile.ringAt(1)->numSegments(), 2);
  EXPECT_NEAR(profile.ringAt(1)->area(), qorPi, 1e-12);

  // The second argument is the length of a side, not a radius: four sides of 2 about the origin
  // put the corners at plus and minus 1. The ring starts with the bottom side.
  ASSERT_EQ(qorAddPolygonRing(4, 2, 0, {0, 0}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(2), {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  ASSERT_EQ(qorAddPolygonRing(6, 1, 0, {0, 0}, profile), Kymo::eOk);
  // Distance from the centre to a side of a hexagon with side 1: 1 / (2 tan 30°), about 0.866. The
  // bottom side therefore runs from (-0.5, -0.866) to (0.5, -0.866).
  const double apothem = 1 / (2 * std::tan(qorPi / 6));
  EXPECT_TRUE(profile.ringAt(3)->segmentAt(0)->startPoint().isEqualTo(P2(-0.5, -apothem)));
  EXPECT_TRUE(profile.ringAt(3)->segmentAt(0)->endPoint().isEqualTo(P2(0.5, -apothem)));
  EXPECT_NEAR(profile.ringAt(3)->area(), 3 * std::sqrt(3.0) / 2, 1e-9);

  // The length of 4 includes the rounded ends. With a width of 2 the ends have radius 1, which
  // leaves a 2 by 2 middle of area 4, and the two half discs add pi.
  ASSERT_EQ(qorAddSlotRing(4, 2, 0, {0, 0}, profile), Kymo::eOk);
  EXPECT_EQ(profile.ringAt(4)->numSegments(), 4);
  EXPECT_NEAR(profile.ringAt(4)->area(), 4 + qorPi, 1e-12);

  // Width 3, height 2 and thickness 1 leave a gap from x = 1 to x = 2 that goes down to y = 1. The
  // given point is the outer lower left corner, not the centre.
  ASSERT_EQ(qorAddChannelRing(3, 2, 1, 0, {0, 0}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(5),
                {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

  // Before the turn the corners are (0, 0), (2, 0) and (1, 3). A quarter turn takes (x, y) to (-y,
  // x), which gives (0, 2) and (-3, 1).
  ASSERT_EQ(qorAddIsoscelesTriangleRing(2, 3, qorHalfPi, {0, 0}, profile), Kymo::eOk);
  expectCorners(*profile.ringAt(6), {{0, 0}, {0, 2}, {-3, 1}}); // rotated a quarter turn
  EXPECT_DOUBLE_EQ(profile.ringAt(6)->area(), 3.0);
  ASSERT_EQ(qorAddRightTriangleRing(2, 3, 0, {0, 0}, profile), Kymo::eOk);
  // All rings gathered above must run counter-clockwise, the rotated triangle and the right
  // triangle included.
  for (int i = 0; i < profile.numRings(); ++i)
    EXPECT_FALSE(profile.ringAt(i)->isClockwise()) << i;
}

TEST_F(QorGeShapeBuildersTest, DiscsAndAnnuliGiveTheirOutlinesAndAreas)
{
  const double pi = qorPi;
  // One shape with its expected outline. The builders take different arguments, so each case wraps
  // its call in a function that needs only the profile.
  struct Case {
    const char* name;
    std::function<Kymo::ErrorStatus(QorGeProfile&)> add;
    std::vector<P2> starts; // segment start points
    double area;
  };
  const Case cases[] = {
      {"circle in a 3 by 5 box",
       [](auto& p) {
         // The shorter side of the box limits the circle: a diameter of 3 gives radius 1.5 and
         // area 2.25 pi.
         return qorAddCircleRingInBox(3, 5, {0, 0}, p);
       },
       {{1.5, 0}, {-1.5, 0}},
       pi * 2.25},
      {"half disc",
       [](auto& p) {
         // The straight side comes first, from (-2, 0) to (2, 0), and the arc leads back over the
         // top.
         return qorAddHalfDiscRing(2, 0, {0, 0}, p);
       },
       {{-2, 0}, {2, 0}},
       pi * 2},
      {"half disc in a box",
       [](auto& p) {
         // The width of 3 is the diameter here, so the radius is 1.5, and the height of 5 leaves
         // room to spare.
         return qorAddHalfDiscRingInBox(3, 5, 0, {0, 0}, p);
       },
       {{-1.5, 0}, {1.5, 0}},
       pi * 2.25 / 2},
      {"quarter disc",
       [](auto& p) {
         return qorAddQuarterDiscRing(2, 0, {0, 0}, p);
       },
       {{0, 0}, {2, 0}, {0, 2}},
       pi},
      {"quarter disc in a box",
       [](auto& p) {
         // A quarter disc spans one radius each way, so the shorter side of 3 is the radius itself
         // and not the diameter.
         return qorAddQuarterDiscRingInBox(3, 5, 0, {0, 0}, p);
       },
       {{0, 0}, {3, 0}, {0, 3}},
       pi * 9 / 4},
      {"half annulus",
       [](auto& p) {
         // Outer radius 3 and ring width 1 give an inner radius of 2. The outline goes along the x
         // axis to the outer arc, over to (-3, 0), in to (-2, 0) and back along the inner arc.
         return qorAddHalfAnnulusRing(3, 1, 0, {0, 0}, p);
       },
       {{2, 0}, {3, 0}, {-3, 0}, {-2, 0}},
       pi * (9 - 4) / 2},
      {"half annulus in a box",
       [](auto& p) {
         return qorAddHalfAnnulusRingInBox(6, 8, 1, 0, {0, 0}, p);
       },
       {{2, 0}, {3, 0}, {-3, 0}, {-2, 0}},
       pi * (9 - 4) / 2},
      {"quarter annulus",
       [](auto& p) {
         return qorAddQuarterAnnulusRing(3, 1, 0, {0, 0}, p);
       },
       {{2, 0}, {3, 0}, {0, 3}, {0, 2}},
       pi * (9 - 4) / 4},
      {"quarter annulus in a box, moved a quarter turn",
       [](auto& p) {
         // The shape is turned about its own origin and then moved. The start (2, 0) turns to (0,
         // 2) and moves by (1, 1) to (1, 3); moving first would give (-1, 3).
         return qorAddQuarterAnnulusRingInBox(3, 4, 1, qorHalfPi, {1, 1}, p);
       },
       {{1, 3}, {1, 4}, {-2, 1}, {-1, 1}},
       pi * (9 - 4) / 4},
      {"right triangle at the end",
       [](auto& p) {
         // The right angle sits at the far end of the base, at (2, 0), and not at the given point.
         return qorAddRightTriangleRingAtEnd(2, 3, 0, {0, 0}, p);
       },
       {{0, 0}, {2, 0}, {2, 3}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new profile for every case keeps the ring under test at index 0.
    QorGeProfile profile;
    ASSERT_EQ(c.add(profile), Kymo::eOk);
    ASSERT_EQ(profile.numRings(), 1);
    const QorGeRing& ring = *profile.ringAt(0);
    expectCorners(ring, c.starts);
    EXPECT_TRUE(ring.isClosed());
    EXPECT_FALSE(ring.isSelfIntersecting());
    EXPECT_NEAR(ring.area(), c.area, 1e-9); // counter-clockwise, exact arcs
  }
}

TEST_F(QorGeShapeBuildersTest, InconsistentSizesAddNothing)
{
  QorGeProfile profile;
  EXPECT_EQ(qorAddCircleRing(0, {0, 0}, profile), Kymo::eInvalidInput);
  // Two sides enclose nothing, so a polygon needs at least three.
  EXPECT_EQ(qorAddPolygonRing(2, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  // A slot as long as it is wide would have no straight sides left, so the length must be greater
  // than the width; equality is refused too.
  EXPECT_EQ(qorAddSlotRing(2, 2, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddSlotRing(1, 2, 0, {0, 0}, profile), Kymo::eInvalidInput);
  // Two walls of thickness 1 fill the whole width of 2 and leave no gap. In the next call the
  // height equals the thickness, so no legs would rise above the base.
  EXPECT_EQ(qorAddChannelRing(2, 2, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddChannelRing(3, 1, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  // The size is positive but still refused: sizes are measured against a tolerance, not against
  // zero.
  EXPECT_EQ(qorAddRectangleRing(1e-12, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddHalfDiscRing(0, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddQuarterDiscRingInBox(0, 5, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddHalfAnnulusRing(2, 0, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddQuarterAnnulusRing(0, 1, 0, {0, 0}, profile), Kymo::eInvalidInput);
  EXPECT_EQ(qorAddRightTriangleRingAtEnd(1, 0, 0, {0, 0}, profile), Kymo::eInvalidInput);
  // A refused call must leave the profile as it was, without an empty or partial ring.
  EXPECT_EQ(profile.numRings(), 0);
}

TEST_F(QorGeShapeBuildersTest, RingsFromPolylines)
{
  KyDbPolyline rectangle; // clockwise
  const P2 corners[] = {{0, 0}, {0, 2}, {3, 2}, {3, 0}};
  for (unsigned i = 0; i < 4; ++i)
    rectangle.addVertexAt(i, corners[i]);
  EXPECT_EQ(qorCreateRingFromPolyline(rectangle, KyGeMatrix3d(), 0), nullptr); // still open
  rectangle.setClosed(true);
  // Moved by (1, 1), the rectangle covers x from 1 to 4 and y from 1 to 3. The point (3.5, 2.5)
  // tested below is inside only after the move. The clockwise vertices come back as a
  // counter-clockwise ring.
  const auto ring =
      qorCreateRingFromPolyline(rectangle, KyGeMatrix3d::translation(KyGeVector3d(1, 1, 0)), 0);
  ASSERT_NE(ring, nullptr);
  EXPECT_FALSE(ring->isClockwise());
  EXPECT_DOUBLE_EQ(ring->area(), 6.0);
  EXPECT_EQ(ring->classifyPoint(P2(3.5, 2.5)), QorGeRing::kInside);

  // A polyline facing down lies in its own mirrored system: the ring is taken
  // into the world by that system first, then moved by the given matrix.
  ASSERT_EQ(rectangle.setNormal(KyGeVector3d(0, 0, -1)), Kymo::eOk);
  // The two points below also settle the order of the steps. Mirroring x and then moving gives -2
  // to 1; moving first would give -4 to -1, where 0.5 is outside and -2.5 inside.
  const auto moved =
      qorCreateRingFromPolyline(rectangle, KyGeMatrix3d::translation(KyGeVector3d(1, 1, 0)), 0);
  ASSERT_NE(moved, nullptr);
  EXPECT_DOUBLE_EQ(moved->area(), 6.0);
  EXPECT_EQ(moved->classifyPoint(P2(0.5, 2)), QorGeRing::kInside); // x from -2 to 1
  EXPECT_EQ(moved->classifyPoint(P2(-2.5, 2)), QorGeRing::kOutside);

  QorGeProfile profile;
  // This circle must be gone afterwards: setting the profile replaces its rings and doesn't
  // append.
  qorAddCircleRing(1, {0, 0}, profile);
  ASSERT_EQ(qorSetProfileFromPolyline(profile, rectangle), Kymo::eOk);
  ASSERT_EQ(profile.numRings(), 1);
  // The sign comes from the polyline's own coordinates. Seen in the world, where facing down
  // mirrors x, the same vertices would run counter-clockwise and give +6.
  EXPECT_DOUBLE_EQ(profile.area(), -6.0); // as drawn, clockwise

  // Exactly half a circle doesn't count as major; the sweep has to exceed pi.
  EXPECT_FALSE(qorIsArcMajor(KyGeCircArc2d(P2(0, 0), 1, 0, qorPi)));
  EXPECT_TRUE(qorIsArcMajor(KyGeCircArc2d(P2(0, 0), 1, 0, qorPi + 0.01)));
}

/// Appends the entity to the drawing's model space.
KyDbObjectId addEntity(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  // The guard keeps the model space open for writing only until the function returns, so callers
  // can open the new entity by its id straight away.
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  space->appendKyDbEntity(id, std::move(entity));
  return id;
}

TEST_F(QorGeShapeBuildersTest, RingsFromPickedEntities)
{
  KyDbDatabase db;
  // A circle of radius 2 about (10, 0, 5), lying in a plane tilted to face +x.
  const KyDbObjectId circle =
      addEntity(db, std::make_unique<KyDbCircle>(KyGePoint3d(10, 0, 5), KyGeVector3d::kXAxis, 2.0));
  KyGeMatrix3d toPlane;
  // With the flag set, the ring is in the coordinates of the entity's plane and the matrix is an
  // output: it receives the transform from world to plane.
  const auto inPlane = qorCreateRingFromEntity(circle, true, toPlane);
  ASSERT_NE(inPlane, nullptr);
  EXPECT_EQ(inPlane->numSegments(), 2);
  EXPECT_NEAR(inPlane->area(), 4 * qorPi, 1e-9);
  KyGePoint3d centre(10, 0, 5);
  centre.transformBy(toPlane); // world to plane: the centre is the plane's origin
  EXPECT_TRUE(centre.isEqualTo(KyGePoint3d::kOrigin));
  // Without the flag the ring is placed by the given matrix times the plane.
  KyGeMatrix3d flat;
  // Only the size of the area is compared, so this check leaves open which way the placed ring
  // runs.
  const auto placed = qorCreateRingFromEntity(circle, false, flat);
  ASSERT_NE(placed, nullptr);
  EXPECT_NEAR(std::abs(placed->area()), 4 * qorPi, 1e-9);

  // An ellipse is facetted at the drawing's settings: at least eight
  // chords, inside it and no smaller than the inscribed octagon.
  auto ellipse = std::make_unique<KyDbEllipse>();
  // The long half axis is 4 and the ratio 0.5 makes the short one 2, so the true area is 8 pi,
  // about 25.13.
  ASSERT_EQ(ellipse->set(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d(4, 0, 0), 0.5),
            Kymo::eOk);
  KyGeMatrix3d unused;
  const auto oval = qorCreateRingFromEntity(addEntity(db, std::move(ellipse)), true, unused);
  ASSERT_NE(oval, nullptr);
  EXPECT_GE(oval->numSegments(), 8);
  EXPECT_LT(oval->area(), qorPi * 4 * 2);
  // An octagon in a unit circle has area 8 * sin(45°) / 2, about 2.83. Stretched by 4 and 2 that
  // is about 22.63, the least that eight or more even chords should give.
  EXPECT_GE(oval->area(), 4 * std::sin(qorPi / 4) * 4 * 2 - 1e-9);

  // A closed polyline drawn clockwise comes back counter-clockwise in its plane.
  auto polyline = std::make_unique<KyDbPolyline>();
  const P2 corners[] = {{0, 0}, {0, 2}, {3, 2}, {3, 0}};
  for (unsigned i = 0; i < 4; ++i)
    polyline->addVertexAt(i, corners[i]);
  polyline->setClosed(true);
  const auto rectangle = qorCreateRingFromEntity(addEntity(db, std::move(polyline)), true, unused);
  ASSERT_NE(rectangle, nullptr);
  EXPECT_DOUBLE_EQ(rectangle->area(), 6.0);

  // A closed spline becomes the outline it draws as: one segment per line
  // it gives the vector stream, clockwise control points turned round, and
  // the curve's area lies within its control square.
  auto loop = std::make_unique<KyDbSpline>();
  // Degree 2 with five control points needs 5 + 2 + 1 = 8 knots. The triple knots at both ends
  // make the curve start and end on its outer control points, and as both are (0, 0) the curve is
  // closed.
  ASSERT_EQ(loop->setNurbsData(2, {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {0, 0, 0}},
                               {0, 0, 0, 1, 2, 3, 3, 3}),
            Kymo::eOk);
  const KyDbObjectId loopId = addEntity(db, std::move(loop));
  std::size_t drawnLines = 0;
  {
    // The inner scope closes the spline before the ring is made from the same id.
    KyDbOpenGuard<KyDbEntity> drawn(loopId, KyDbOpenMode::eForRead);
    QorStreamVector lines(qorWorkingDatabase());
    lines.drawEntity(drawn.get(), false);
    drawnLines = lines.lines().size();
  }
  const auto smooth = qorCreateRingFromEntity(loopId, true, unused);
  ASSERT_NE(smooth, nullptr);
  EXPECT_GE(drawnLines, 8u);
  EXPECT_EQ(static_cast<std::size_t>(smooth->numSegments()), drawnLines);
  EXPECT_GT(smooth->area(), 4.0);
  EXPECT_LT(smooth->area(), 16.0);
  // Turning the outline round keeps its start, because the closed curve begins and ends at this
  // point.
  EXPECT_TRUE(smooth->segmentAt(0)->startPoint().isEqualTo(P2(0, 0)));

  // Other kinds, a bow tie and an id that doesn't open give nothing.
  auto bowTie = std::make_unique<KyDbPolyline>();
  // The sides from (0, 0) to (2, 2) and from (2, 0) to (0, 2) cross at (1, 1), so the outline is
  // closed but cuts itself.
  const P2 crossing[] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  for (unsigned i = 0; i < 4; ++i)
    bowTie->addVertexAt(i, crossing[i]);
  bowTie->setClosed(true);
  EXPECT_EQ(qorCreateRingFromEntity(addEntity(db, std::move(bowTie)), true, unused), nullptr);
  EXPECT_EQ(qorCreateRingFromEntity(addEntity(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0),
                                                                             KyGePoint3d(1, 0, 0))),
                                    true, unused),
            nullptr);
  EXPECT_EQ(qorCreateRingFromEntity(KyDbObjectId(), true, unused), nullptr);
}

} // namespace
