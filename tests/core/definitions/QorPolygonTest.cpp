// QorPolygonTest.cpp - polygons and their styles: vertex edits, the band
// outlines of each justification, areas, layout places, defaults, audit and
// filing.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorClassificationFilter.h"
#include "QorClassificationTestEnv.h"
#include "QorCoreServices.h"
#include "QorDbPolygon.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorScaleInfo.h"
#include "QorUnitType.h"

namespace {

using Points = std::vector<KyGePoint2d>;

// Closed and counter-clockwise, with area 100 and perimeter 40; the expected numbers below start
// from these.
const Points kSquare10 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

// Adds to the drawing fixture a way to place a polygon on a named style, and access to the ring
// that the vertex edits work on.
class QorPolygonTest : public QorClassificationTest {
protected:
  /// A polygon of the drawing on a new style of the width and justification.
  KyDbObjectId addPolygon(const Points& points, double width, int justification,
                          const char* styleName = "Band")
  {
    QorDictPolygonStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId styleId;
    // A style already under the name is used as it is, and then `width` and `justification` have
    // no effect. A test that needs two different bands in one drawing has to pass two names.
    if (styles.getAt(styleName, styleId) != Kymo::eOk) {
      auto style = std::make_unique<QorDbPolygonStyle>();
      EXPECT_EQ(style->setEdgeWidth(width), Kymo::eOk);
      EXPECT_EQ(style->setEdgeWidthJustification(justification), Kymo::eOk);
      EXPECT_EQ(styles.setAt(styleName, std::move(style), &styleId), Kymo::eOk);
    }
    auto polygon = std::make_unique<QorDbPolygon>();
    // The style is set through its id, so the dictionary must have stored the style by now.
    EXPECT_EQ(polygon->setStyleId(styleId), Kymo::eOk);
    EXPECT_EQ(polygon->setVertices(points), Kymo::eOk);
    return append(std::move(polygon));
  }

  static const QorGeRing& ring0(const QorDbPolygon& polygon)
  {
    // The polygon must have a profile: profile() is null for an empty one, so callers check it or
    // set the vertices first.
    return *polygon.profile()->ringAt(0);
  }
};

Points startPoints(const QorGeRing& ring)
{
  // The closing point isn't repeated: the five points of kSquare10 come back as four, one for each
  // segment.
  Points points;
  for (int i = 0; i < ring.numSegments(); ++i)
    points.push_back(ring.segmentAt(i)->startPoint());
  return points;
}

// `segments` is the number of sides ring 0 must have afterwards; 0 stands for a polygon that got
// no profile.
struct VertexListCase {
  const char* name;
  Points points;
  Kymo::ErrorStatus status;
  int segments;
};

class QorPolygonVertexListTest : public QorPolygonTest,
                                 public ::testing::WithParamInterface<VertexListCase> {};

TEST_P(QorPolygonVertexListTest, RebuildsRingZeroOnlyFromAClosedListOfFourOrMore)
{
  QorDbPolygon polygon;
  EXPECT_EQ(polygon.setVertices(GetParam().points), GetParam().status);
  // A refused list leaves a new polygon without a profile, so ring0 may be asked only when there
  // is one.
  const int segments = polygon.profile() ? ring0(polygon).numSegments() : 0;
  EXPECT_EQ(segments, GetParam().segments);
  if (segments) {
    // The clockwise square must come out positive too, so setVertices turns such a ring round.
    EXPECT_GT(ring0(polygon).area(), 0.0) << "ring 0 turns counter-clockwise";
  }
}

// The count includes the closing point: a triangle passes with four entries and gives three sides.
// "ThreePoints" is closed but has three entries, and "OpenList" has four but doesn't end where it
// starts.
INSTANTIATE_TEST_SUITE_P(
    Lists, QorPolygonVertexListTest,
    ::testing::Values(
        VertexListCase{"Triangle", {{0, 0}, {4, 0}, {0, 3}, {0, 0}}, Kymo::eOk, 3},
        VertexListCase{"ClockwiseSquare", {{0, 0}, {0, 5}, {5, 5}, {5, 0}, {0, 0}}, Kymo::eOk, 4},
        VertexListCase{"ThreePoints", {{0, 0}, {4, 0}, {0, 0}}, Kymo::eInvalidInput, 0},
        VertexListCase{"OpenList", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, Kymo::eInvalidInput, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPolygonTest, SettingTheVerticesAgainReplacesRingZeroAndKeepsTheHoles)
{
  QorDbPolygon polygon;
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(kSquare10));
  // The points run clockwise, so the 2 by 2 hole has an area of -4, which the last check looks
  // for.
  auto hole = std::make_unique<QorGeRing>(Points{{4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}});
  profile->addRing(std::move(hole));
  // setProfile takes the pointer by reference and empties it when it succeeds; the polygon owns
  // the profile from then on.
  ASSERT_EQ(polygon.setProfile(profile), Kymo::eOk);
  EXPECT_EQ(profile, nullptr) << "the polygon took the profile";
  ASSERT_EQ(polygon.setVertices({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}), Kymo::eOk);
  ASSERT_EQ(polygon.profile()->numRings(), 2);
  EXPECT_DOUBLE_EQ(ring0(polygon).area(), 400.0);
  EXPECT_DOUBLE_EQ(polygon.profile()->ringAt(1)->area(), -4.0);
}

TEST_F(QorPolygonTest, ARefusedProfileStaysTheCallers)
{
  QorDbPolygon polygon;
  std::unique_ptr<QorGeProfile> none;
  EXPECT_EQ(polygon.setProfile(none), Kymo::eInvalidInput);
  auto crossing = std::make_unique<QorGeProfile>();
  // The sides (0, 0)-(4, 4) and (4, 0)-(0, 4) cross at (2, 2), which is why the profile is
  // refused.
  crossing->addRing(std::make_unique<QorGeRing>(Points{{0, 0}, {4, 4}, {4, 0}, {0, 4}, {0, 0}}));
  EXPECT_EQ(polygon.setProfile(crossing), Kymo::eInvalidInput);
  // A refusal leaves the pointer filled, so the caller can still use the profile and has to
  // dispose of it.
  EXPECT_NE(crossing, nullptr);
  EXPECT_EQ(polygon.profile(), nullptr);
}

TEST_F(QorPolygonTest, RemovingAVertexJoinsItsNeighboursButATriangleKeepsAll)
{
  QorDbPolygon square;
  ASSERT_EQ(square.setVertices(kSquare10), Kymo::eOk);
  // The point needn't be on a vertex: the nearest one is taken, here (10, 10), and the sides next
  // to it become one side from (10, 0) to (0, 10).
  ASSERT_EQ(square.removeVertex(KyGePoint2d(9, 9)), Kymo::eOk);
  EXPECT_EQ(startPoints(ring0(square)), (Points{{0, 0}, {10, 0}, {0, 10}}));
  // With three sides left, removing another vertex would leave two, which enclose nothing, so the
  // call is refused and the ring stays.
  EXPECT_EQ(square.removeVertex(KyGePoint2d(0, 0)), Kymo::eInvalidInput);
  EXPECT_EQ(ring0(square).numSegments(), 3);
  QorDbPolygon empty;
  EXPECT_EQ(empty.removeVertex(KyGePoint2d(0, 0)), Kymo::eInvalidInput);
}

TEST_F(QorPolygonTest, AddingAVertexSplitsTheNearestSegmentButNotAtAVertex)
{
  QorDbPolygon polygon;
  ASSERT_EQ(polygon.setVertices(kSquare10), Kymo::eOk);
  // The call reports success although nothing is added: a second vertex at the same place would
  // make a side of no length.
  ASSERT_EQ(polygon.addVertex(KyGePoint2d(10, 10)), Kymo::eOk);
  EXPECT_EQ(ring0(polygon).numSegments(), 4) << "a point on a vertex changes nothing";
  // (6, 9) is 1 from the top side and 4 from the right one, so the top side from (10, 10) to (0,
  // 10) is split.
  ASSERT_EQ(polygon.addVertex(KyGePoint2d(6, 9)), Kymo::eOk);
  EXPECT_EQ(startPoints(ring0(polygon)), (Points{{0, 0}, {10, 0}, {10, 10}, {6, 9}, {0, 10}}));
  // Equally near several sides, the first side found takes the vertex.
  QorDbPolygon centred;
  ASSERT_EQ(centred.setVertices(kSquare10), Kymo::eOk);
  // The centre is 5 from all four sides. The first, from (0, 0) to (10, 0), wins, so the vertex
  // lands between those two.
  ASSERT_EQ(centred.addVertex(KyGePoint2d(5, 5)), Kymo::eOk);
  EXPECT_EQ(startPoints(ring0(centred)), (Points{{0, 0}, {5, 5}, {10, 0}, {10, 10}, {0, 10}}));
  QorDbPolygon empty;
  // Unlike removeVertex, adding to an empty polygon is no error, but it makes no profile either.
  EXPECT_EQ(empty.addVertex(KyGePoint2d(0, 0)), Kymo::eOk);
  EXPECT_EQ(empty.profile(), nullptr);
}

TEST_F(QorPolygonTest, AVertexOnAnArcShortensTheArcAndAddsAStraightPiece)
{
  auto ring = std::make_unique<QorGeRing>();
  // A half disc of radius 5: a straight base, then an arc from (5, 0) over (0, 5) back to the
  // base's start.
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(-5, 0), KyGePoint2d(5, 0))));
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeCircArc2d>(KyGePoint2d(5, 0), KyGePoint2d(0, 5), KyGePoint2d(-5, 0))));
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  QorDbPolygon polygon;
  ASSERT_EQ(polygon.setProfile(profile), Kymo::eOk);
  // The point is 0.5 from the arc and 5.5 from the base, so the arc is the segment that gets
  // split.
  ASSERT_EQ(polygon.addVertex(KyGePoint2d(0, 5.5)), Kymo::eOk);
  const QorGeRing& edited = ring0(polygon);
  // The base stays segment 0. The arc now ends at the new vertex, and a straight piece closes the
  // ring to (-5, 0).
  ASSERT_EQ(edited.numSegments(), 3);
  EXPECT_TRUE(edited.segmentAt(1)->isArc());
  EXPECT_TRUE(edited.segmentAt(1)->endPoint().isEqualTo(KyGePoint2d(0, 5.5)));
  EXPECT_TRUE(edited.segmentAt(2)->isLine());
  EXPECT_TRUE(edited.segmentAt(2)->endPoint().isEqualTo(KyGePoint2d(-5, 0)));
}

TEST_F(QorPolygonTest, PointsOnAPlanePlaceThePolygonAndPointsOffItAreRefused)
{
  QorDbPolygon polygon;
  const KyGePlane plane(KyGePoint3d(0, 0, 5), KyGeVector3d::kZAxis);
  // The first point, (2, 2, 5), becomes the polygon's location. The first side runs to (2, 6, 5),
  // which makes +Y the polygon's x direction. The sides are 4 long, hence the area of 16.
  const std::vector<KyGePoint3d> points = {{2, 2, 5}, {2, 6, 5}, {-2, 6, 5}, {-2, 2, 5}, {2, 2, 5}};
  ASSERT_EQ(polygon.setVerticesOnPlane(points, plane), Kymo::eOk);
  EXPECT_TRUE(polygon.location().isEqualTo(KyGePoint3d(2, 2, 5)));
  EXPECT_TRUE(polygon.xDirection().isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_DOUBLE_EQ(std::abs(ring0(polygon).area()), 16.0);
  // The list is closed and has four entries, so the one reason to refuse it is that (0, 0, 0) lies
  // 5 below the plane.
  EXPECT_EQ(polygon.setVerticesOnPlane({{0, 0, 0}, {1, 0, 5}, {1, 1, 5}, {0, 0, 0}}, plane),
            Kymo::eInvalidInput);
  EXPECT_TRUE(polygon.location().isEqualTo(KyGePoint3d(2, 2, 5))) << "nothing changed";
}

// The expected areas and perimeters of both outlines for one style on the 10 by 10 square.
struct BandCase {
  const char* name;
  double width;
  int justification;
  double outerArea, innerArea, outerPerimeter, innerPerimeter;
};

class QorPolygonBandTest : public QorPolygonTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(QorPolygonBandTest, TheStyleGivesTheOuterAndInnerOutline)
{
  const BandCase& c = GetParam();
  // Each case runs on a drawing of its own, so the style name is free and the case's width and
  // justification do take effect.
  const KyDbObjectId id = addPolygon(kSquare10, c.width, c.justification);
  KyDbOpenGuard<QorDbPolygon> polygon(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(polygon->outerArea(), c.outerArea, 1e-9);
  EXPECT_NEAR(polygon->innerArea(), c.innerArea, 1e-9);
  EXPECT_NEAR(polygon->outerPerimeter(), c.outerPerimeter, 1e-9);
  EXPECT_NEAR(polygon->innerPerimeter(), c.innerPerimeter, 1e-9);
}

// Centred, a band of 2 gives sides of 12 and 8: areas 144 and 64, perimeters 48 and 32. Without a
// width both outlines are the square itself, whatever the justification. A band of 12 laid inside
// leaves no inner outline, and its area and perimeter are then 0.
INSTANTIATE_TEST_SUITE_P(Styles, QorPolygonBandTest,
                         ::testing::Values(BandCase{"NoWidthInside", 0, 0, 100, 100, 40, 40},
                                           BandCase{"NoWidthOutside", 0, 2, 100, 100, 40, 40},
                                           BandCase{"Inside", 2, 0, 100, 36, 40, 24},
                                           BandCase{"Centred", 2, 1, 144, 64, 48, 32},
                                           BandCase{"Outside", 2, 2, 196, 100, 56, 40},
                                           BandCase{"InnerVanishes", 12, 0, 100, 0, 40, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPolygonTest, OutlinesNeedAProfileAndAStyleThatOpens)
{
  QorDbPolygon polygon;
  std::unique_ptr<QorGeProfile> outline;
  // No profile yet, so there is nothing to offset. After setVertices the missing style is the
  // remaining reason to refuse.
  EXPECT_EQ(polygon.outerOutline(outline), Kymo::eInvalidInput);
  ASSERT_EQ(polygon.setVertices(kSquare10), Kymo::eOk);
  EXPECT_EQ(polygon.innerOutline(outline), Kymo::eInvalidInput) << "no style";
  EXPECT_EQ(outline, nullptr);
  // The area functions return a plain number, so an outline that can't be made shows as 0.
  EXPECT_EQ(polygon.outerArea(), 0.0);
}

/// The polygon's local extents: base, width, depth and height.
struct Box {
  // The corner from which the three sides of the box start, in the polygon's own coordinates.
  KyGePoint3d base;
  double width, depth, height;
};

Box localBox(const QorDbPolygon& polygon)
{
  KyGeBoundBlock3d block;
  // The function returns a value, so it can't use ASSERT_EQ; a failure is noted and the caller
  // goes on.
  EXPECT_EQ(polygon.getLocalExtents(block), Kymo::eOk);
  KyGePoint3d base;
  KyGeVector3d sides[3];
  block.get(base, sides[0], sides[1], sides[2]);
  // Width and depth are lengths of vectors, so their directions are checked here. The third side
  // is left out: the box is flat, and a vector of no length has no direction.
  EXPECT_TRUE(sides[0].isCodirectionalTo(KyGeVector3d::kXAxis));
  EXPECT_TRUE(sides[1].isCodirectionalTo(KyGeVector3d::kYAxis));
  return {base, sides[0].length(), sides[1].length(), sides[2].length()};
}

// The box of the outline in the polygon's plane, flat; sized to a block its
// width and depth follow the block's but for the sides flagged to stay.
TEST_F(QorPolygonTest, LocalExtentsAreTheOutlinesFlatBoxAndResizingScalesTheOutline)
{
  // 4 wide and 2 deep, and away from the origin so that a base of (0, 0) would be noticed.
  const Points rectangle = {{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}};
  QorDbPolygon polygon;
  ASSERT_EQ(polygon.setVertices(rectangle), Kymo::eOk);
  const Box box = localBox(polygon);
  EXPECT_TRUE(box.base.isEqualTo(KyGePoint3d(1, 1, 0)));
  EXPECT_DOUBLE_EQ(box.width, 4);
  EXPECT_DOUBLE_EQ(box.depth, 2);
  EXPECT_DOUBLE_EQ(box.height, 0);

  // `keep` is a set of flags: 1 keeps the width, 2 the depth, 3 both. A side of almost no length
  // is refused unless it is the one to be kept, as in the last case, where the block's width of 0
  // doesn't matter. Refused cases expect the old size, 4 by 2.
  const struct {
    const char* name;
    KyGeVector3d sides;
    int keep;
    Kymo::ErrorStatus status;
    double width, depth;
  } cases[] = {
      {"both sides", {10, 6, 0}, 0, Kymo::eOk, 10, 6},
      {"width kept", {10, 6, 0}, 1, Kymo::eOk, 4, 6},
      {"depth kept", {10, 6, 0}, 2, Kymo::eOk, 10, 2},
      {"both kept", {10, 6, 0}, 3, Kymo::eOk, 4, 2},
      {"a height means nothing", {10, 6, 8}, 4, Kymo::eOk, 10, 6},
      {"no width", {1e-11, 6, 0}, 0, Kymo::eInvalidInput, 4, 2},
      {"no depth", {10, 0, 0}, 0, Kymo::eInvalidInput, 4, 2},
      {"no width, but the width kept", {0, 6, 0}, 1, Kymo::eOk, 4, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The outline is set afresh each time, since a resize would otherwise carry over into the next
    // case.
    ASSERT_EQ(polygon.setVertices(rectangle), Kymo::eOk);
    const KyGeBoundBlock3d block(KyGePoint3d(7, 7, 7), KyGeVector3d(c.sides.x, 0, 0),
                                 KyGeVector3d(0, c.sides.y, 0), KyGeVector3d(0, 0, c.sides.z));
    EXPECT_EQ(polygon.setLocalExtents(block, c.keep), c.status);
    const Box sized = localBox(polygon);
    EXPECT_NEAR(sized.width, c.width, 1e-9);
    EXPECT_NEAR(sized.depth, c.depth, 1e-9);
    // The box alone could be right over a wrong outline, so the area is checked too: 10 by 6 must
    // give 60.
    EXPECT_NEAR(polygon.profile()->area(), c.width * c.depth, 1e-9) << "the outline itself";
  }
  QorDbPolygon empty;
  KyGeBoundBlock3d block;
  EXPECT_EQ(empty.getLocalExtents(block), Kymo::eInvalidInput);
  EXPECT_EQ(empty.setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 2, 0)), 0),
            Kymo::eInvalidInput);
}

TEST_F(QorPolygonTest, StyleSettersRefuseBadValuesAndIgnoreTinyChanges)
{
  QorDictPolygonStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId id;
  ASSERT_EQ(styles.setAt("S", std::make_unique<QorDbPolygonStyle>(), &id), Kymo::eOk);
  // The style is opened for reading on purpose. The calls up to upgradeOpen must manage without
  // write access, either because the value doesn't change or because it is refused.
  KyDbOpenGuard<QorDbPolygonStyle> style(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->edgeWidth(), 0.0);
  EXPECT_EQ(style->edgeWidthJustification(), 1);
  EXPECT_EQ(style->setEdgeWidthJustification(1), Kymo::eOk) << "unchanged needs no write access";
  EXPECT_EQ(style->setEdgeWidth(1e-12), Kymo::eOk) << "within tolerance: no write, no change";
  EXPECT_EQ(style->edgeWidth(), 0.0);
  // The accepted justifications are 0 to 2; this value and the next lie just outside both ends.
  EXPECT_EQ(style->setEdgeWidthJustification(3), Kymo::eInvalidInput);
  EXPECT_EQ(style->setEdgeWidthJustification(-1), Kymo::eInvalidInput);
  EXPECT_EQ(style->setEdgeWidth(-1.0), Kymo::eInvalidInput);
  EXPECT_EQ(style->edgeWidthJustification(), 1);
  // From here on the values really change, so the style has to be open for writing.
  style->upgradeOpen();
  EXPECT_EQ(style->setEdgeWidthJustification(2), Kymo::eOk);
  EXPECT_EQ(style->setEdgeWidth(3.0), Kymo::eOk);
  EXPECT_EQ(style->edgeWidthJustification(), 2);
  EXPECT_EQ(style->edgeWidth(), 3.0);
}

TEST_F(QorPolygonTest, ANewPolygonIsTheDefaultSquareOfTheDrawingUnitsOnTheStandardStyle)
{
  struct UnitCase {
    int unit;
    double size;
  };
  for (const UnitCase c :
       {UnitCase{QorUnitCode::kInch, 30}, UnitCase{QorUnitCode::kMillimeter, 600}}) {
    SCOPED_TRACE(c.size);
    {
      // openForDatabase returns a plain pointer and not a guard, so the set-up must be closed by
      // hand before the new polygon looks up its unit.
      QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
      ASSERT_NE(setUp, nullptr);
      setUp->setLinearUnit(c.unit);
      setUp->close();
    }
    auto polygon = std::make_unique<QorDbPolygon>();
    // The unit is read at this moment, so it has to be set beforehand. The defaults also bring the
    // standard style and the square.
    polygon->setObjectDefaults(&mDb);
    const KyDbObjectId id = append(std::move(polygon));
    KyDbOpenGuard<QorDbPolygon> added(id, KyDbOpenMode::eForRead);
    const double s = c.size;
    // The size is half a side: for inches the square runs from -30 to 30 and is 60 wide, for
    // millimetres it is 1200 wide.
    EXPECT_EQ(startPoints(ring0(*added)), (Points{{-s, -s}, {s, -s}, {s, s}, {-s, s}}));
    EXPECT_EQ(added->styleId(), qorGetStandardPolygonStyleId(&mDb));
  }
  KyDbOpenGuard<QorDbPolygonStyle> standard(qorGetStandardPolygonStyleId(&mDb),
                                            KyDbOpenMode::eForRead);
  ASSERT_TRUE(standard);
  std::string name;
  standard->getEntryName(name);
  EXPECT_EQ(name, QorDict::standardName());
  // The sample belongs to the caller and is not in the drawing. Its square starts at the origin
  // and is 100 wide, unlike the centred default, and it refers to the style that made it.
  const std::unique_ptr<QorDbPolygon> sample = standard->createSampleEntity();
  EXPECT_EQ(startPoints(ring0(*sample)), (Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
  EXPECT_EQ(sample->styleId(), standard->objectId());
}

// Reading the creation defaults only looks the drawing's set-up up: a
// drawing without one is left without.
TEST_F(QorPolygonTest, APolygonsDefaultsMakeNoSetUpForTheDrawing)
{
  KyDbDatabase bare(true);
  // The test means something only if the new drawing has no set-up to begin with, so this is
  // asserted first.
  ASSERT_TRUE(QorDbVarsQdfSetup::idForDatabase(&bare).isNull());
  QorDbPolygon polygon;
  polygon.setObjectDefaults(&bare);
  EXPECT_TRUE(QorDbVarsQdfSetup::idForDatabase(&bare).isNull());
  // The polygon still gets an outline when there is no set-up to read the unit from.
  EXPECT_NE(polygon.profile(), nullptr);
}

TEST_F(QorPolygonTest, ASamplePolygonTakesItsStyle)
{
  const KyDbObjectId id = addPolygon(kSquare10, 2, 1, "Sampled");
  KyDbOpenGuard<QorDbPolygon> polygon(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbPolygonStyle> style(polygon->styleId(), KyDbOpenMode::eForRead);
  // Were this the standard style, the next check couldn't tell a sample that takes its own style
  // from one that falls back to the standard.
  EXPECT_NE(style->objectId(), qorGetStandardPolygonStyleId(&mDb));
  EXPECT_EQ(style->createSampleEntity()->styleId(), style->objectId());
  style.close();
  // The polygon opens its own style; one without a style opens none.
  QorDbPolygonStyle* opened = polygon->openStyle(KyDbOpenMode::eForRead);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->objectId(), polygon->styleId());
  opened->close();
  EXPECT_EQ(QorDbPolygon().openStyle(KyDbOpenMode::eForRead), nullptr);
}

TEST_F(QorPolygonTest, TheHostCurveIsAClosedPolylineAlongRingZeroInPlace)
{
  QorDbPolygon polygon;
  // Moves the polygon off the origin, so a curve left in the polygon's own coordinates would start
  // at (0, 0, 0) and fail.
  polygon.setLocation(KyGePoint3d(5, 0, 0));
  ASSERT_EQ(polygon.setVertices(kSquare10), Kymo::eOk);
  const std::unique_ptr<KyDbCurve> curve = polygon.polygonImp()->createCurve();
  const auto* polyline = KyDbPolyline::cast(curve.get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_TRUE(polyline->isClosed());
  // The polyline is closed by its flag and doesn't repeat the first point, so the square has four
  // vertices and not five.
  EXPECT_EQ(polyline->numVerts(), 4u);
  KyGePoint3d first;
  polyline->getStartPoint(first);
  EXPECT_TRUE(first.isEqualTo(KyGePoint3d(5, 0, 0)));
}

TEST_F(QorPolygonTest, AUnitChangeScalesTheOutlineAndTheBand)
{
  const KyDbObjectId id = addPolygon(kSquare10, 2, 1, "Scaled");
  KyDbOpenGuard<QorDbPolygon> polygon(id, KyDbOpenMode::eForWrite);
  // Lengths double, so the side becomes 20 and the area 400, four times the old one.
  ASSERT_EQ(polygon->polygonImp()->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(ring0(*polygon).area(), 400.0);
  KyDbOpenGuard<QorDbPolygonStyle> style(polygon->styleId(), KyDbOpenMode::eForWrite);
  // The band's width belongs to the style and doesn't change with the polygon: the style is scaled
  // by itself, from 2 to 4.
  ASSERT_EQ(style->imp()->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(style->edgeWidth(), 4.0);
  QorDbPolygon empty;
  EXPECT_EQ(empty.polygonImp()->scaleBy(QorScaleInfo(2.0)), Kymo::eInvalidInput);
}

TEST_F(QorPolygonTest, TheOneNodeAndCellSitAtTheRingCentroids)
{
  auto polygon = std::make_unique<QorDbPolygon>();
  // The offset of 100 tells positions in the drawing from those in the polygon's own coordinates.
  polygon->setLocation(KyGePoint3d(100, 0, 0));
  ASSERT_EQ(polygon->setVertices({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}), Kymo::eOk);
  std::vector<std::uint32_t> nodes, cells;
  polygon->getNodeIds(nodes);
  polygon->getCellIds(cells);
  EXPECT_EQ(nodes, std::vector<std::uint32_t>{1});
  EXPECT_EQ(cells, std::vector<std::uint32_t>{1});
  KyGePoint3d node;
  ASSERT_EQ(polygon->getNodePosition(1, node), Kymo::eOk);
  // The centroid of the 4 by 2 outline is (2, 1); with the location added, that is (102, 1, 0).
  EXPECT_TRUE(node.isEqualTo(KyGePoint3d(102, 1, 0)));
  QorGeProfile cell;
  KyGeMatrix3d placing;
  ASSERT_EQ(polygon->getCellProfile(1, cell, placing), Kymo::eOk);
  // The cell's outline is given about its centroid, so (0, 0) becomes (-2, -1). The matrix puts it
  // back: its origin is the node's position.
  EXPECT_EQ(startPoints(*cell.ringAt(0)), (Points{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  placing.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(node));
  QorDbPolygon empty;
  EXPECT_EQ(empty.getNodePosition(1, node), Kymo::eInvalidInput);
}

TEST_F(QorPolygonTest, AnAuditMovesAPolygonOffAnErasedStyleToTheStandardOne)
{
  const KyDbObjectId id = addPolygon(kSquare10, 1, 1);
  KyDbOpenGuard<QorDbPolygon> polygon(id, KyDbOpenMode::eForWrite);
  {
    // Erasing the style leaves the polygon with an id that no longer opens for use. The scope
    // closes the style before the audit follows that id.
    KyDbOpenGuard<KyDbObject> style(polygon->styleId(), KyDbOpenMode::eForWrite);
    style->erase();
  }
  {
    QorPrintedText printed;
    // The first audit only reports: it counts one error. The second is allowed to repair, and its
    // one fix puts the polygon on the standard style.
    KyDbAuditInfo check(false);
    polygon->audit(&check);
    EXPECT_EQ(check.numErrors(), 1);
  }
  QorPrintedText printed;
  KyDbAuditInfo fix(true);
  polygon->audit(&fix);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_EQ(polygon->styleId(), qorGetStandardPolygonStyleId(&mDb));
}

TEST_F(QorPolygonTest, NativeAndDxfCopiesKeepTheOutlineAndTheStyle)
{
  const KyDbObjectId id = addPolygon(kSquare10, 2, 1);
  KyDbOpenGuard<QorDbPolygon> source(id, KyDbOpenMode::eForRead);
  // The native copy goes through the polygon itself, while the DXF copy below goes through its
  // implementation object on both sides.
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbPolygon read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.styleId(), source->styleId());
  EXPECT_EQ(startPoints(ring0(read)), startPoints(ring0(*source)));

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source->polygonImp()->dxfOutFields(&dxf), Kymo::eOk);
  // The same filer is written and then read, so it has to go back to its start first.
  dxf.rewind();
  QorImpPolygon dxfRead;
  ASSERT_EQ(dxfRead.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(dxfRead.styleIdValue(), source->styleId());
  ASSERT_NE(dxfRead.profile(), nullptr);
  EXPECT_EQ(startPoints(*dxfRead.profile()->ringAt(0)), startPoints(ring0(*source)));
  // A filer of the file kind is turned down by the polygon's own dxfOutFields, unlike the copy
  // filer given to the implementation above.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(source->dxfOutFields(&file), Kymo::eNotImplemented);
}

TEST_F(QorPolygonTest, StyleFilingPassesValuesThroughTheSetters)
{
  QorDbPolygonStyle source;
  // Both values differ from a new style's 0 and 1, so a reader that left the defaults in place
  // would be noticed.
  source.setEdgeWidth(2.5);
  source.setEdgeWidthJustification(2);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbPolygonStyle read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.edgeWidth(), 2.5);
  EXPECT_EQ(read.edgeWidthJustification(), 2);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  // Without going back to the start, the reading would begin behind the data just written.
  dxf.rewind();
  QorDbPolygonStyle dxfRead;
  ASSERT_EQ(dxfRead.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(dxfRead.edgeWidth(), 2.5);
  EXPECT_EQ(dxfRead.edgeWidthJustification(), 2);
}

TEST_F(QorPolygonTest, AClassifiedPolygonKeepsItsStyleAndClassificationThroughBothFormats)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60", "90"});
  const KyDbObjectId id = addPolygon(kSquare10, 2, 1, "Rated");
  {
    KyDbOpenGuard<QorDbPolygon> polygon(id, KyDbOpenMode::eForRead);
    // The classification goes on the style, not on the polygon; the filter below must find the
    // polygon through its style. The style is opened by a more general class, since
    // classifications are reached through the record's implementation.
    KyDbOpenGuard<QorDbDictRecord> style(polygon->styleId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->recordImp()->addClassificationId(classificationOf(fire, "60")), Kymo::eOk);
  }
  // This polygon needs a style name of its own: under "Rated" it would share the classified style
  // and the filter would keep it too.
  addPolygon(kSquare10, 0, 1, "Plain");
  for (const char* name : {"polygon.qdf", "polygon.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = std::string(name).ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readDrawingFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // The filter needs ids of the read drawing, so the system is looked up there again by name,
    // and then its classification.
    QorDictClassificationSystemDef systems(&read);
    ASSERT_TRUE(systems.isValid(true));
    KyDbObjectId readFire;
    ASSERT_EQ(systems.getAt("Fire", readFire), Kymo::eOk);
    KyDbObjectIdArray polygons;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> model(read.modelSpaceId(), KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = model->newIterator(); !it.done(); it.step())
        polygons.push_back(it.objectId());
    }
    ASSERT_EQ(polygons.size(), 2u);
    // The rated polygon was added first, and the check relies on the block keeping that order
    // through both formats.
    const KyDbObjectId rated = polygons[0];
    {
      KyDbOpenGuard<QorDbPolygon> polygon(rated, KyDbOpenMode::eForRead);
      ASSERT_TRUE(polygon);
      // 64 is the inner area of a centred band of 2, (10 - 2) squared. It comes out right only if
      // the style's values survived along with the outline.
      EXPECT_NEAR(polygon->innerArea(), 64.0, 1e-9);
    }
    // The filter works on the list it is given: two polygons go in and only the rated one remains.
    ASSERT_EQ(qorFilterByClassifications(polygons, {classificationOf(readFire, "60")}, false),
              Kymo::eOk);
    EXPECT_EQ(polygons, KyDbObjectIdArray{rated});
  }
}

// One closed ring and whether it should count as a rectangle.
struct RectangleCase {
  const char* name;
  Points points;
  bool rectangle;
};

class QorRectangleProfileTest : public QorPolygonTest,
                                public ::testing::WithParamInterface<RectangleCase> {};

// The profile holds a single ring made from the case's points, without a polygon or a drawing
// around it.
TEST_P(QorRectangleProfileTest, FourStraightSidesAtRightAnglesMakeARectangle)
{
  QorGeProfile profile;
  profile.addRing(std::make_unique<QorGeRing>(GetParam().points));
  EXPECT_EQ(qorIsRectangleProfile(&profile), GetParam().rectangle);
}

// "Turned" shows that the sides needn't follow the axes: (2, 2) and (-2, 2) have the product -4 +
// 4 = 0 and so meet at a right angle. In "Rhombus" the sides (4, 0) and (2, 3) give 8, which is no
// right angle.
INSTANTIATE_TEST_SUITE_P(
    Shapes, QorRectangleProfileTest,
    ::testing::Values(RectangleCase{"Square", kSquare10, true},
                      RectangleCase{"Turned", {{0, 0}, {2, 2}, {0, 4}, {-2, 2}, {0, 0}}, true},
                      RectangleCase{"Rhombus", {{0, 0}, {4, 0}, {6, 3}, {2, 3}, {0, 0}}, false},
                      RectangleCase{"Triangle", {{0, 0}, {4, 0}, {0, 3}, {0, 0}}, false},
                      RectangleCase{
                          "Pentagon", {{0, 0}, {4, 0}, {4, 4}, {2, 6}, {0, 4}, {0, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPolygonTest, OrientingTurnsAllRingsOnlyWhenTheSumHasTheWrongSign)
{
  QorGeProfile profile;
  profile.addRing(std::make_unique<QorGeRing>(kSquare10));
  profile.addRing(std::make_unique<QorGeRing>(Points{{4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}}));
  // The areas add up to 100 - 4 = 96, already the sign asked for, so no ring is touched.
  qorOrientProfile(&profile, true);
  EXPECT_DOUBLE_EQ(profile.ringAt(0)->area(), 100.0) << "already positive";
  // Now the sign is wrong and both rings turn together, to -100 and 4. The hole stays opposite to
  // the outer ring.
  qorOrientProfile(&profile, false);
  EXPECT_DOUBLE_EQ(profile.ringAt(0)->area(), -100.0);
  EXPECT_DOUBLE_EQ(profile.ringAt(1)->area(), 4.0);
  QorGeProfile empty;
  // A profile without rings and a null pointer are both accepted and do nothing.
  qorOrientProfile(&empty, true);
  qorOrientProfile(nullptr, true);
  // Rings whose areas cancel are turned whichever sign is asked for.
  QorGeProfile cancelling;
  cancelling.addRing(std::make_unique<QorGeRing>(kSquare10));
  cancelling.addRing(
      std::make_unique<QorGeRing>(Points{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
  // The areas are 100 and -100, so the sum of 0 counts as the wrong sign and the first ring goes
  // to -100.
  qorOrientProfile(&cancelling, false);
  EXPECT_DOUBLE_EQ(cancelling.ringAt(0)->area(), -100.0);
}

TEST_F(QorPolygonTest, EntitiesOnALockedLayerAreErasedAndTheLayerStaysLocked)
{
  // Both calls use the default style name, so the second polygon shares the style the first one
  // made.
  const KyDbObjectIdArray ids = {addPolygon(kSquare10, 0, 1), addPolygon(kSquare10, 0, 1)};
  {
    // The scope closes the layer's record before the erasing starts, so the record isn't held open
    // during that call.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(mDb.layerZero(), KyDbOpenMode::eForWrite);
    layer->setIsLocked(true);
  }
  // The call empties the list it is given, so a copy is passed and `ids` stays for the checks that
  // follow.
  KyDbObjectIdArray list = ids;
  qorEraseEntitiesOnLayer(list);
  EXPECT_TRUE(list.empty());
  for (KyDbObjectId id : ids)
    EXPECT_TRUE(id.isErased());
  // The layer is opened afresh to see the state the call left: erasing must not leave it unlocked.
  KyDbOpenGuard<KyDbLayerTableRecord> layer(mDb.layerZero(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(layer->isLocked());
}

} // namespace
