// QorSpaceBoundaryGeometryTest.cpp - where a boundary edge's band lies by its
// width and justification, how far up and down it stands by its height and
// rules, the rooms clear of the bands that managed spaces fit, how both
// representations draw the bands, and the audit of spaces and boundaries.
#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "KyGeContext.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorSpaceDisplay.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"

namespace {

using QorSpaceBoundaryGeometryTest = QorEdifexTestDrawing;

// Builds a straight edge and checks each setter with EXPECT, so a refused value is reported and
// the edge still comes back. Height, rules and type keep their defaults, and
// FlaggedRulesFollowTheSpacesTheBoundaryManages counts on the default height being 2500.
QorBoundaryEdge bandEdge(KyGePoint2d a, KyGePoint2d b, double width, double justification)
{
  QorBoundaryEdge edge;
  EXPECT_EQ(edge.setLine(a, b), Kymo::eOk);
  EXPECT_EQ(edge.setWidth(width), Kymo::eOk);
  EXPECT_EQ(edge.setJustification(justification), Kymo::eOk);
  return edge;
}

/// Two rooms side by side, 4000 x 3000 and 3000 x 3000, the outline drawn
/// anticlockwise (the rooms on its left) and the middle edge upwards.
std::vector<QorBoundaryEdge> twoRooms(double width, double justification)
{
  // The order matters, as tests reach the edges by index: 0 bottom, 1 right, 2 top, 3 left, 4
  // middle. The middle edge ends part way along the bottom and top edges, which are not split
  // there, so finding the two rooms means meeting edges between their ends as well.
  return {bandEdge({0, 0}, {7000, 0}, width, justification),
          bandEdge({7000, 0}, {7000, 3000}, width, justification),
          bandEdge({7000, 3000}, {0, 3000}, width, justification),
          bandEdge({0, 3000}, {0, 0}, width, justification),
          bandEdge({4000, 0}, {4000, 3000}, width, justification)};
}

struct BandCase {
  const char* name;
  double justification;
  // With justification j and width w the band reaches from -j * w to (1 - j) * w. For j = 0.25 and
  // w = 200 that is -50 to 150.
  double bottom, top; // the band's extent across a line along X
};
// Left justified, the curve runs on the band's left face, as a wall's baseline does.
const BandCase kBandCases[] = {
    {"left", 1.0, -200.0, 0.0},
    {"centre", 0.5, -100.0, 100.0},
    {"right", 0.0, 0.0, 200.0},
    {"quarter", 0.25, -50.0, 150.0},
};

class QorBoundaryBandTest : public testing::TestWithParam<BandCase> {};

TEST_P(QorBoundaryBandTest, TheJustificationPutsTheBandAcrossTheCurve)
{
  const BandCase& c = GetParam();
  const QorBoundaryEdge edge = bandEdge({0, 0}, {1000, 0}, 200, c.justification);
  // Offsets count positive to the left of the edge's direction. This edge runs along +X, so its
  // left is +Y and the offsets equal the Y values of the two faces.
  EXPECT_DOUBLE_EQ(edge.leftFaceOffset(), c.top);
  EXPECT_DOUBLE_EQ(edge.rightFaceOffset(), c.bottom);
  const std::unique_ptr<QorGeProfile> band = edge.band();
  ASSERT_NE(band, nullptr);
  KyGePoint2d upperLeft, lowerRight;
  // The first corner holds the smallest X and the largest Y, the second the largest X and the
  // smallest Y. That is why the top is compared with upperLeft.y and the bottom with lowerRight.y.
  band->getExtents(upperLeft, lowerRight);
  EXPECT_NEAR(upperLeft.x, 0.0, 1e-9);
  EXPECT_NEAR(lowerRight.x, 1000.0, 1e-9);
  EXPECT_NEAR(lowerRight.y, c.bottom, 1e-9);
  EXPECT_NEAR(upperLeft.y, c.top, 1e-9);
  // Justification shifts the band without changing its size, so the area is the same in each case.
  EXPECT_NEAR(band->area(), 200.0 * 1000.0, 1e-6);
  // The ring has to run anticlockwise whichever side of the curve the band lies on.
  EXPECT_FALSE(band->ringAt(0)->isClockwise());
}

INSTANTIATE_TEST_SUITE_P(Justifications, QorBoundaryBandTest, testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorBoundaryBand, AnArcsBandRunsOnCirclesAboutItsCentre)
{
  // A half circle of radius 1000 round the origin, anticlockwise, and the
  // same one drawn clockwise: left justified, the band lies on the curve's
  // right, outside the first and inside the second.
  const double quarterAnnulus = std::numbers::pi / 2.0 * (1100.0 * 1100.0 - 1000.0 * 1000.0);
  // Half a ring between radii r and R covers pi / 2 * (R * R - r * r): about 329867 between 1000
  // and 1100, and about 298451 between 900 and 1000. The two differ enough to tell which side of
  // the arc the band took.
  const double quarterInner = std::numbers::pi / 2.0 * (1000.0 * 1000.0 - 900.0 * 900.0);
  struct ArcCase {
    KyGePoint2d start, end;
    // The half circles pass over the top at (0, R), so the band's outer radius is also its
    // greatest Y.
    double area, outerRadius;
  } cases[] = {{{1000, 0}, {-1000, 0}, quarterAnnulus, 1100.0},
               {{-1000, 0}, {1000, 0}, quarterInner, 1000.0}};
  for (const ArcCase& c : cases) {
    QorBoundaryEdge edge;
    // Both cases pass through the same point. Swapping start and end reverses the direction, which
    // turns the curve's right side from the outside to the inside.
    ASSERT_EQ(edge.setArc(c.start, {0, 1000}, c.end), Kymo::eOk);
    ASSERT_EQ(edge.setWidth(100), Kymo::eOk);
    ASSERT_EQ(edge.setJustification(1.0), Kymo::eOk);
    const std::unique_ptr<QorGeProfile> band = edge.band();
    ASSERT_NE(band, nullptr);
    // The tolerance is relative to the area, since the areas are around 300000.
    EXPECT_NEAR(band->area(), c.area, 1e-9 * c.area);
    KyGePoint2d upperLeft, lowerRight;
    band->getExtents(upperLeft, lowerRight);
    // The band's ends lie at Y 0, so extents that looked at the end points and left out the bulge
    // of the arcs would fail here.
    EXPECT_NEAR(upperLeft.y, c.outerRadius, 1e-6);
  }
}

TEST(QorBoundaryBand, NoWidthOrAFaceThroughTheCentreGivesNoBand)
{
  // An edge without width is still a valid edge; callers of band() have to expect null for it.
  EXPECT_EQ(bandEdge({0, 0}, {1000, 0}, 0.0, 0.5).band(), nullptr);
  QorBoundaryEdge tight;
  // The radius is 40 and the arc runs anticlockwise, so its left face lies inside. The
  // justification stays at its default, which must put the inner face more than 40 in from the
  // curve; at 0.5 it would be 50 in, 10 past the centre.
  ASSERT_EQ(tight.setArc({40, 0}, {0, 40}, {-40, 0}), Kymo::eOk);
  ASSERT_EQ(tight.setWidth(100), Kymo::eOk);
  EXPECT_EQ(tight.band(), nullptr) << "its inner face would pass its centre";
  // Fully left justified, the left face is the curve itself and the right face lies at radius 140,
  // so no face comes near the centre and the same width now gives a band.
  ASSERT_EQ(tight.setJustification(1.0), Kymo::eOk);
  EXPECT_NE(tight.band(), nullptr) << "all outside the arc";
}

// One setting of both rules with the extents it must give. The first rule acts on the head and the
// second on the foot. Mode 0 adds nothing, while the other modes used here, 1 to 3, extend the
// edge by the rule's distance as long as the rule's flag is off.
struct RuleCase {
  const char* name;
  bool firstFlag;
  int firstMode;
  bool secondFlag;
  int secondMode;
  // Measured from the edge's own plane: a raised head is 2700 + 300 = 3000, and a lowered foot is
  // 0 - 200 = -200.
  double bottom, top;
};
// Height 2700, first distance 300, second distance 200.
const RuleCase kRuleCases[] = {
    {"noRuleExtends", false, 0, false, 0, 0.0, 2700.0},
    {"headRaised", false, 1, false, 0, 0.0, 3000.0},
    {"footLowered", false, 0, false, 2, -200.0, 2700.0},
    {"both", false, 3, false, 1, -200.0, 3000.0},
    // A set flag leaves the rule to the spaces: without any, the edge's own height.
    {"flaggedRulesDontExtend", true, 1, true, 1, 0.0, 2700.0},
};

class QorBoundaryRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(QorBoundaryRuleTest, TheRulesExtendTheEdgeUpAndDown)
{
  const RuleCase& c = GetParam();
  QorBoundaryEdge edge;
  ASSERT_EQ(edge.setHeight(2700), Kymo::eOk);
  // Both distances are set in each case, so the case without a rule also shows that a distance has
  // no effect while its mode is 0.
  ASSERT_EQ(edge.setFirstRuleDistance(300), Kymo::eOk);
  ASSERT_EQ(edge.setSecondRuleDistance(200), Kymo::eOk);
  ASSERT_EQ(edge.setFirstRuleFlag(c.firstFlag), Kymo::eOk);
  ASSERT_EQ(edge.setFirstRuleMode(c.firstMode), Kymo::eOk);
  ASSERT_EQ(edge.setSecondRuleFlag(c.secondFlag), Kymo::eOk);
  ASSERT_EQ(edge.setSecondRuleMode(c.secondMode), Kymo::eOk);
  double bottom = 0.0, top = 0.0;
  edge.getVerticalExtents(bottom, top);
  EXPECT_DOUBLE_EQ(bottom, c.bottom);
  EXPECT_DOUBLE_EQ(top, c.top);
  // The boundary has no spaces, so it has nothing to take a flagged rule from and must give the
  // same extents as the edge alone.
  QorDbSpaceBoundary boundary;
  ASSERT_EQ(boundary.appendEdge(edge), Kymo::eOk);
  double boundaryBottom = 0.0, boundaryTop = 0.0;
  EXPECT_EQ(boundary.getEdgeVerticalExtents(0, boundaryBottom, boundaryTop), Kymo::eOk);
  EXPECT_DOUBLE_EQ(boundaryBottom, c.bottom);
  EXPECT_DOUBLE_EQ(boundaryTop, c.top);
  // One edge makes 0 the last valid index, so 1 is already refused.
  EXPECT_EQ(boundary.getEdgeVerticalExtents(1, boundaryBottom, boundaryTop), Kymo::eInvalidIndex);
}

INSTANTIATE_TEST_SUITE_P(Rules, QorBoundaryRuleTest, testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorBoundaryEdgeSettings, ATemplatesSettingsLeaveTheCurveAndIdAlone)
{
  // The model differs from the edge in kind, points and id, so anything copied beyond the settings
  // would show up below.
  QorBoundaryEdge model = bandEdge({5, 5}, {6, 9}, 150, 1.0);
  ASSERT_EQ(model.setHeight(3100), Kymo::eOk);
  ASSERT_EQ(model.setBoundaryType(QorBoundaryEdge::kSeparation), Kymo::eOk);
  ASSERT_EQ(model.setSecondRuleMode(2), Kymo::eOk);
  ASSERT_EQ(model.setId(7), Kymo::eOk);
  QorBoundaryEdge edge;
  ASSERT_EQ(edge.setArc({0, 0}, {500, 500}, {1000, 0}), Kymo::eOk);
  ASSERT_EQ(edge.setId(3), Kymo::eOk);
  // A copy taken before the call gives the points to compare with afterwards, which also covers
  // any change setArc may make to them.
  const QorBoundaryEdge before = edge;
  ASSERT_EQ(edge.copySettingsFrom(model), Kymo::eOk);
  EXPECT_TRUE(edge.isArc());
  EXPECT_EQ(edge.startPoint(), before.startPoint());
  EXPECT_EQ(edge.throughPoint(), before.throughPoint());
  EXPECT_EQ(edge.endPoint(), before.endPoint());
  EXPECT_EQ(edge.id(), 3);
  // The settings that must come over: width, height, justification, type and, standing for the
  // rules, the second rule's mode.
  EXPECT_EQ(edge.width(), 150);
  EXPECT_EQ(edge.height(), 3100);
  EXPECT_EQ(edge.justification(), 1.0);
  EXPECT_EQ(edge.boundaryType(), QorBoundaryEdge::kSeparation);
  EXPECT_EQ(edge.secondRuleMode(), 2);
}

TEST(QorBoundaryJoint, AJointDividesTheNearestEdgeWhereItPassesClosest)
{
  // A half disc: a line along its diameter and the arc over it.
  QorBoundaryEdge arc;
  ASSERT_EQ(arc.setArc({1000, 0}, {0, 1000}, {-1000, 0}), Kymo::eOk);
  QorDbSpaceBoundary boundary;
  // Appending numbers the edges from 1, so the line gets id 1 and the arc id 2. The ids expected
  // further down follow from this.
  ASSERT_EQ(boundary.appendEdges({bandEdge({-1000, 0}, {1000, 0}, 100, 0.5), arc}), Kymo::eOk);
  const double halfDisc = std::numbers::pi * 1e6 / 2.0;
  // Off every edge by more than its band reaches, or at an end: refused.
  for (KyGePoint2d refused :
       {KyGePoint2d(400, 60), KyGePoint2d(0, 500), KyGePoint2d(1000, -10), KyGePoint2d(kNaN, 0)})
    EXPECT_EQ(boundary.insertJoint(refused), Kymo::eInvalidInput) << refused.x << "," << refused.y;
  // A refused point must leave the edges untouched. (400, 60) is 60 off a line whose band reaches
  // 50 to each side, (0, 500) is 500 from both curves, (1000, -10) is nearest to an end the edges
  // share, and the last point is not a number.
  ASSERT_EQ(boundary.edgeCount(), 2);
  // Within the line's band: the line divides under the point.
  ASSERT_EQ(boundary.insertJoint({400, 40}), Kymo::eOk);
  // The new part goes in directly after the edge it was cut from, so the arc moves from index 1 to
  // index 2.
  ASSERT_EQ(boundary.edgeCount(), 3);
  // The first part keeps the old id, so whatever refers to the edge by id still finds it. The
  // second part takes the next unused id, 3.
  EXPECT_EQ(boundary.edgeAt(0)->id(), 1);
  // The joint lies on the curve and not at the point given: (400, 40) drops straight down to (400,
  // 0).
  EXPECT_EQ(boundary.edgeAt(0)->endPoint(), KyGePoint2d(400, 0));
  EXPECT_EQ(boundary.edgeAt(1)->id(), 3);
  EXPECT_EQ(boundary.edgeAt(1)->startPoint(), KyGePoint2d(400, 0));
  EXPECT_EQ(boundary.edgeAt(1)->endPoint(), KyGePoint2d(1000, 0));
  // The second part carries the settings of the divided edge.
  EXPECT_EQ(boundary.edgeAt(1)->width(), 100);
  // On the arc: two arcs on its circle.
  ASSERT_EQ(boundary.insertJoint({0, 1000}), Kymo::eOk);
  ASSERT_EQ(boundary.edgeCount(), 4);
  EXPECT_TRUE(boundary.edgeAt(2)->isArc());
  EXPECT_TRUE(boundary.edgeAt(3)->isArc());
  // The end of a divided arc is compared within the tolerance, as its point may be computed from
  // the circle.
  EXPECT_TRUE(boundary.edgeAt(2)->endPoint().isEqualTo({0, 1000}));
  EXPECT_EQ(boundary.edgeAt(3)->id(), 4);
  const auto areas = boundary.enclosedAreas();
  // The first profile is the outline and the rooms follow it. Joints divide edges without changing
  // what they enclose, so there is still one room and its area is still the half disc.
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(areas[1]->area(), halfDisc, 1e-9 * halfDisc);
  EXPECT_EQ(QorDbSpaceBoundary().insertJoint({0, 0}), Kymo::eInvalidInput) << "no edge";
}

struct ClearCase {
  const char* name;
  double justification;
  double left, right; // the rooms' areas clear of the 100 wide bands
};
// Centred, a room loses 50 on each side: 4000 - 100 by 3000 - 100. Right justified, the outline's
// bands stand 100 inside and the middle one lies to the left of its upward curve, so the left room
// loses 200 both ways, and the right room loses 100 in width and 200 in height.
const ClearCase kClearCases[] = {
    {"centred", 0.5, 3900.0 * 2900.0, 2900.0 * 2900.0},
    // Left justified, the outline's bands lie outside; the middle one in the right room.
    {"left", 1.0, 4000.0 * 3000.0, 2900.0 * 3000.0},
    {"right", 0.0, 3800.0 * 2800.0, 2900.0 * 2800.0},
};

// The drawing fixture is already a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in testing::Test a second time.
class QorBoundaryClearAreaTest : public QorSpaceBoundaryGeometryTest,
                                 public testing::WithParamInterface<ClearCase> {};

TEST_P(QorBoundaryClearAreaTest, EachRoomLosesTheBandsThatReachIntoIt)
{
  const ClearCase& c = GetParam();
  QorDbSpaceBoundary boundary;
  ASSERT_EQ(boundary.appendEdges(twoRooms(100, c.justification)), Kymo::eOk);
  // Both ways of measuring give the same list in the same order, the outline first, then the left
  // and the right room. Index i therefore means the same room in both.
  const auto clear = boundary.enclosedAreas(QorDbSpaceBoundary::kClearOfBands);
  const auto along = boundary.enclosedAreas(QorDbSpaceBoundary::kAlongCurves);
  ASSERT_EQ(clear.size(), 3u);
  ASSERT_EQ(along.size(), 3u);
  EXPECT_NEAR(clear[0]->area(), 7000.0 * 3000.0, 1e-6) << "the outline runs along the curves";
  EXPECT_NEAR(clear[1]->area(), c.left, 1e-6);
  EXPECT_NEAR(clear[2]->area(), c.right, 1e-6);
  EXPECT_NEAR(along[1]->area(), 4000.0 * 3000.0, 1e-6);
  EXPECT_NEAR(along[2]->area(), 3000.0 * 3000.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Justifications, QorBoundaryClearAreaTest, testing::ValuesIn(kClearCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A 4000 x 3000 room whose corner at the origin misses by 1.2 times the
/// equal-point tolerance: its left side ends at (0,0), its bottom starts at
/// (1.2t,0), and an edge into the room starts half way between, within the
/// tolerance of both. The edges come in the order named.
struct MeetingEndsCase {
  const char* name;
  std::vector<int> order; // 0 left, 1 bottom, 2 right, 3 top, 4 into the room
};
const MeetingEndsCase kMeetingEndsCases[] = {
    {"theSidesBeforeTheEdgeBetween", {0, 4, 1, 2, 3}},
    {"theEdgeBetweenFirst", {4, 0, 1, 2, 3}},
    {"theBottomFirst", {1, 4, 0, 2, 3}},
    {"theSidesFirst", {0, 1, 2, 3, 4}},
};
class QorBoundaryMeetingEndsTest : public QorSpaceBoundaryGeometryTest,
                                   public testing::WithParamInterface<MeetingEndsCase> {};
// Being within the tolerance does not carry over: the left and bottom ends are 1.2t apart and meet
// only by way of the end between them, 0.6t from each. Matching each end against the first one
// found would make the result depend on the order of the edges.
TEST_P(QorBoundaryMeetingEndsTest, EndsWithinTheToleranceMeetWhateverTheEdgesOrder)
{
  const double t = KyGeContext::gTol.equalPoint();
  // The last line stops inside the room at (2000, 1000), so it links the two ends at the corner
  // but encloses nothing itself.
  const std::pair<KyGePoint2d, KyGePoint2d> lines[] = {{{0, 3000}, {0, 0}},
                                                       {{1.2 * t, 0}, {4000, 0}},
                                                       {{4000, 0}, {4000, 3000}},
                                                       {{4000, 3000}, {0, 3000}},
                                                       {{0.6 * t, 0}, {2000, 1000}}};
  std::vector<QorBoundaryEdge> edges;
  // The index list decides the order of appending, and so which of the three ends at the corner is
  // seen first.
  for (int i : GetParam().order)
    edges.push_back(bandEdge(lines[i].first, lines[i].second, 100, 0.5));
  QorDbSpaceBoundary boundary;
  ASSERT_EQ(boundary.appendEdges(edges), Kymo::eOk);
  const auto areas = boundary.enclosedAreas(QorDbSpaceBoundary::kAlongCurves);
  // If the corner stayed open, the sides would not close and no room would be found.
  ASSERT_EQ(areas.size(), 2u) << "the outline and the room";
  EXPECT_NEAR(areas[1]->area(), 4000.0 * 3000.0, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Orders, QorBoundaryMeetingEndsTest, testing::ValuesIn(kMeetingEndsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSpaceBoundaryGeometryTest, ABandStandingIntoARoomTakesItsFloorAndOneFillingItLeavesNone)
{
  // The sides have no width, so what is lost from the room of 2000 x 1000 comes from the last edge
  // alone. It stands 400 into the room without reaching the far side.
  std::vector<QorBoundaryEdge> edges = {
      bandEdge({0, 0}, {2000, 0}, 0, 0.5), bandEdge({2000, 0}, {2000, 1000}, 0, 0.5),
      bandEdge({2000, 1000}, {0, 1000}, 0, 0.5), bandEdge({0, 1000}, {0, 0}, 0, 0.5),
      bandEdge({1000, 0}, {1000, 400}, 100, 0.5)};
  QorDbSpaceBoundary boundary;
  ASSERT_EQ(boundary.appendEdges(edges), Kymo::eOk);
  auto clear = boundary.enclosedAreas(QorDbSpaceBoundary::kClearOfBands);
  ASSERT_EQ(clear.size(), 2u);
  // The band takes 100 x 400 = 40000 out of 2000000, leaving 1960000. The edge doesn't cross the
  // room, so it stays one room.
  EXPECT_NEAR(clear[1]->area(), 2e6 - 100.0 * 400.0, 1e-6);
  // A band wider than the room fills it: the room is there, but empty.
  QorBoundaryEdge wide = bandEdge({0, 500}, {2000, 500}, 1200, 0.5);
  // Index 4 is the edge standing into the room. The wide one replacing it runs along Y 500 and
  // covers Y -100 to 1100, more than the whole room.
  ASSERT_EQ(boundary.removeEdge(4), Kymo::eOk);
  ASSERT_EQ(boundary.appendEdge(wide), Kymo::eOk);
  clear = boundary.enclosedAreas(QorDbSpaceBoundary::kClearOfBands);
  // The wide edge's curve divides the room in two, so there are two rooms besides the outline.
  ASSERT_EQ(clear.size(), 3u);
  // A filled room keeps its place in the list as a profile without rings, so code that uses these
  // profiles must be ready for an empty one.
  EXPECT_EQ(clear[1]->numRings(), 0);
  EXPECT_EQ(clear[2]->numRings(), 0);
}

// Moves the entity into the model space and returns its id. From then on the entity is reached by
// opening that id.
KyDbObjectId appendEntity(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &db), Kymo::eOk);
  return id;
}

// Adds a rectangular space to the model space. The corners run anticlockwise as long as x0 < x1
// and y0 < y1. The height stays at its default unless a test sets it.
KyDbObjectId spaceIn(KyDbDatabase& db, double x0, double y0, double x1, double y1,
                     KyDbObjectId style)
{
  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}));
  auto space = std::make_unique<QorDbSpace>();
  EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
  EXPECT_EQ(space->setStyleId(style), Kymo::eOk);
  return appendEntity(db, std::move(space));
}

// Gives -1 when the space can't be opened. No real area is negative, so a failed open also fails
// the comparison in the test.
double areaOfSpace(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForRead);
  return space.status() == Kymo::eOk ? space->area() : -1.0;
}

KyDbObjectId standardStyle(KyDbDatabase& db)
{
  QorDictSpaceStyle styles(&db);
  EXPECT_TRUE(styles.isValid());
  return styles.getStandardRecordId();
}

// Adds a style whose additional distance is the gap that a managed space of this style keeps from
// the bands around its room.
KyDbObjectId styleWithDistance(KyDbDatabase& db, const char* name, double distance)
{
  QorDictSpaceStyle styles(&db);
  EXPECT_TRUE(styles.isValid());
  auto style = std::make_unique<QorDbSpaceStyle>();
  EXPECT_EQ(style->setAdditionalDistance(distance), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
  return id;
}

TEST_F(QorSpaceBoundaryGeometryTest, AManagedSpaceFitsItsRoomClearOfTheBandsAndItsStylesDistance)
{
  const KyDbObjectId standard = standardStyle(mDb);
  const KyDbObjectId apart = styleWithDistance(mDb, "Apart", 200);
  auto made = std::make_unique<QorDbSpaceBoundary>();
  ASSERT_EQ(made->appendEdges(twoRooms(100, 0.5)), Kymo::eOk);
  // With this set, the boundary reshapes the spaces added to it to fit their rooms. The spaces
  // below start as squares of 1000 x 1000, so a changed area shows that the fitting took place.
  ASSERT_EQ(made->setManageContainedSpaces(true), Kymo::eOk);
  const KyDbObjectId boundaryId = appendEntity(mDb, std::move(made));
  const KyDbObjectId left = spaceIn(mDb, 1000, 1000, 2000, 2000, standard);
  const KyDbObjectId right = spaceIn(mDb, 5000, 1000, 6000, 2000, apart);
  const KyDbObjectId outside = spaceIn(mDb, 8000, 1000, 9000, 2000, standard);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
    // Adding succeeds for the space outside the rooms too; it is listed but has no room to fit.
    for (KyDbObjectId space : {left, right, outside})
      EXPECT_EQ(boundary->addSpace(space), Kymo::eOk);
  }
  EXPECT_NEAR(areaOfSpace(left), 3900.0 * 2900.0, 1e-6);
  // The room clear of the bands is 2900 x 2900. The style takes 200 more off each side, which
  // leaves 2500 x 2500.
  EXPECT_NEAR(areaOfSpace(right), 2500.0 * 2500.0, 1e-6) << "kept 200 off the bands";
  EXPECT_NEAR(areaOfSpace(outside), 1e6, 1e-6) << "in no room: left as it was";
  // Right justified, the bands stand on the rooms' side of the curves.
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
    for (int i = 0; i < boundary->edgeCount(); ++i)
      ASSERT_EQ(boundary->edgeAt(i)->setJustification(0.0), Kymo::eOk);
    // The edges were changed in place through edgeAt, so this call is what brings the spaces into
    // line with them.
    EXPECT_EQ(boundary->updateEdges(), Kymo::eOk);
  }
  EXPECT_NEAR(areaOfSpace(left), 3800.0 * 2800.0, 1e-6);
  // Clear of the bands the room is now 2900 x 2800, and 200 off each side leaves 2500 x 2400.
  EXPECT_NEAR(areaOfSpace(right), 2500.0 * 2400.0, 1e-6);
}

TEST_F(QorSpaceBoundaryGeometryTest, FlaggedRulesFollowTheSpacesTheBoundaryManages)
{
  const KyDbObjectId standard = standardStyle(mDb);
  auto made = std::make_unique<QorDbSpaceBoundary>();
  std::vector<QorBoundaryEdge> edges = twoRooms(100, 0.5);
  // Edge 0 leaves its head to the spaces and edge 1 its foot. The other end of each follows the
  // edge's own settings, so the checks below can tell the two rules apart.
  ASSERT_EQ(edges[0].setFirstRuleFlag(true), Kymo::eOk);
  ASSERT_EQ(edges[1].setSecondRuleFlag(true), Kymo::eOk);
  ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
  const KyDbObjectId boundaryId = appendEntity(mDb, std::move(made));
  const KyDbObjectId low = spaceIn(mDb, 1000, 1000, 2000, 2000, standard);
  const KyDbObjectId high = spaceIn(mDb, 5000, 1000, 6000, 2000, standard);
  {
    // This space reaches from 0 to 150 + 2400 + 50 = 2600, so it decides neither the head nor the
    // foot.
    KyDbOpenGuard<QorDbSpace> space(low, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->setHeight(2400), Kymo::eOk);
    ASSERT_EQ(space->setFloorThickness(150), Kymo::eOk);
    ASSERT_EQ(space->setCeilingThickness(50), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbSpace> space(high, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->setHeight(2500), Kymo::eOk);
    ASSERT_EQ(space->setHeightAboveCeiling(600), Kymo::eOk);
    // Standing 300 lower than the boundary's plane.
    ASSERT_EQ(space->transformBy(KyGeMatrix3d::translation({0, 0, -300})), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
  double bottom = 0.0, top = 0.0;
  ASSERT_EQ(boundary->getEdgeVerticalExtents(0, bottom, top), Kymo::eOk);
  EXPECT_DOUBLE_EQ(top, 2500.0) << "no spaces yet: its own height";
  for (KyDbObjectId space : {low, high})
    ASSERT_EQ(boundary->addSpace(space), Kymo::eOk);
  ASSERT_EQ(boundary->getEdgeVerticalExtents(0, bottom, top), Kymo::eOk);
  EXPECT_DOUBLE_EQ(bottom, 0.0);
  EXPECT_DOUBLE_EQ(top, 2800.0) << "the higher of 150 + 2400 + 50 and -300 + 2500 + 600";
  // The foot follows the lower space down to -300, while the head, whose rule isn't flagged, stays
  // at the edge's own height of 2500.
  ASSERT_EQ(boundary->getEdgeVerticalExtents(1, bottom, top), Kymo::eOk);
  EXPECT_DOUBLE_EQ(bottom, -300.0);
  EXPECT_DOUBLE_EQ(top, 2500.0);
}

TEST_F(QorSpaceBoundaryGeometryTest, ItsSpacesDivideSwapAndJoinTheirRooms)
{
  const KyDbObjectId standard = standardStyle(mDb);
  auto made = std::make_unique<QorDbSpaceBoundary>();
  ASSERT_EQ(made->appendEdges(twoRooms(0, 0.5)), Kymo::eOk);
  ASSERT_EQ(made->setManageContainedSpaces(true), Kymo::eOk);
  const KyDbObjectId boundaryId = appendEntity(mDb, std::move(made));
  const KyDbObjectId left = spaceIn(mDb, 1000, 1000, 2000, 2000, standard);
  const KyDbObjectId right = spaceIn(mDb, 5000, 1000, 6000, 2000, standard);
  const KyDbObjectId other = spaceIn(mDb, 8000, 1000, 9000, 2000, standard);
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
  ASSERT_EQ(boundary->addSpace(left), Kymo::eOk);
  ASSERT_EQ(boundary->addSpace(right), Kymo::eOk);
  // The cut crosses the left room from bottom to top, dividing its width of 4000 into 1500 and
  // 2500.
  const std::vector<QorBoundaryEdge> cut = {bandEdge({1500, 0}, {1500, 3000}, 0, 0.5)};
  // The third space was never added to the boundary, so dividing it or swapping with it finds no
  // such space. An empty cut and joining a space with itself are refused as bad input.
  EXPECT_EQ(boundary->divideSpace(other, cut), Kymo::eKeyNotFound);
  EXPECT_EQ(boundary->divideSpace(left, {}), Kymo::eInvalidInput);
  EXPECT_EQ(boundary->joinSpaces(left, left), Kymo::eInvalidInput);
  EXPECT_EQ(boundary->swapSpaces(left, other), Kymo::eKeyNotFound);
  // The refused calls must not leave any edges behind.
  EXPECT_EQ(boundary->edgeCount(), 5);
  // The space keeps the part it lies in; a copy takes the other.
  ASSERT_EQ(boundary->divideSpace(left, cut), Kymo::eOk);
  EXPECT_EQ(boundary->edgeCount(), 6);
  ASSERT_EQ(boundary->spaceCount(), 3);
  // The copy is listed after the spaces already there.
  const KyDbObjectId copy = boundary->spaceIdAt(2);
  // Adding the space had already fitted it to the whole room, X 0 to 4000, so its middle at 2000
  // lies to the right of the cut and it keeps the part 2500 wide.
  EXPECT_NEAR(areaOfSpace(left), 2500.0 * 3000.0, 1e-6);
  EXPECT_NEAR(areaOfSpace(copy), 1500.0 * 3000.0, 1e-6);
  {
    KyDbOpenGuard<QorDbSpace> copied(copy, KyDbOpenMode::eForRead);
    EXPECT_EQ(copied->shapeOwnerId(), boundaryId);
    EXPECT_EQ(copied->styleId(), standard);
  }
  // The copy's room ends at X 1500 and the right space's starts at 4000, with the left space's
  // room between them.
  EXPECT_EQ(boundary->joinSpaces(copy, right), Kymo::eInvalidInput) << "their rooms don't meet";
  EXPECT_EQ(boundary->edgeCount(), 6);
  // The spaces trade rooms and the edges stay as they are. Afterwards the right space lies at X
  // 1500 to 4000, next to the copy, which is what allows the join below.
  ASSERT_EQ(boundary->swapSpaces(left, right), Kymo::eOk);
  EXPECT_NEAR(areaOfSpace(left), 3000.0 * 3000.0, 1e-6);
  EXPECT_NEAR(areaOfSpace(right), 2500.0 * 3000.0, 1e-6);
  // The copy and the space beside it join again over the edge between them.
  ASSERT_EQ(boundary->joinSpaces(copy, right), Kymo::eOk);
  // Joining removes the edge between the two rooms. The second space named takes the whole 4000 x
  // 3000, and the first is erased and leaves the list.
  EXPECT_EQ(boundary->edgeCount(), 5);
  EXPECT_EQ(boundary->spaceCount(), 2);
  EXPECT_TRUE(copy.isErased());
  EXPECT_NEAR(areaOfSpace(right), 4000.0 * 3000.0, 1e-6);
  EXPECT_NEAR(areaOfSpace(left), 3000.0 * 3000.0, 1e-6);
}

/// The bodies and lines a draw reaches, with their markers.
class QorBoundaryDrawRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Keeps the marker and drops the points; the tests need to know only which edge a line belongs
  // to.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override
  {
    lineMarkers.push_back(currentSelectionMarker());
  }
  void body(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    bodyMarkers.push_back(currentSelectionMarker());
    volumes.push_back(body.volume());
    // The origin taken through the current model transform gives the height at which the body was
    // placed. It is the body's foot as long as the body is modelled upwards from Z 0.
    feet.push_back(KyGePoint3d(KyGePoint3d::kOrigin).transformBy(modelTransform()).z);
  }
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    // One marker is kept for the whole polyline, not one for each segment.
    lineMarkers.push_back(currentSelectionMarker());
    // The last point stands for the whole curve, which is enough for curves lying flat. It needs
    // at least one point.
    polylineZ.push_back(KyGePoint3d(points[count - 1]).transformBy(modelTransform()).z);
  }
  // Entries at the same index in bodyMarkers, volumes and feet belong to the same body.
  // lineMarkers also takes single lines, so it can be longer than polylineZ and the two need not
  // match by index.
  std::vector<std::intptr_t> lineMarkers, bodyMarkers;
  std::vector<double> volumes, feet, polylineZ;
};

/// What the representation draws of the object.
template <class Rep> void drawBoundary(KyDbObjectId id, QorBoundaryDrawRecorder& stream)
{
  // Opened as a plain entity, so the same helper draws boundaries and spaces. A failed ASSERT here
  // leaves the helper but not the test that called it.
  KyDbOpenGuard<KyDbEntity> object(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(object.status(), Kymo::eOk);
  Rep rep;
  // The object is pushed before the draw and popped after it, so that the stream has it as its
  // current object while the representation draws.
  stream.pushObject(object.get());
  EXPECT_EQ(rep.draw(&stream), 1);
  stream.popObject();
}

TEST_F(QorSpaceBoundaryGeometryTest, EachEdgeDrawsUnderItsIdAndStandsFromItsFootToItsHead)
{
  auto made = std::make_unique<QorDbSpaceBoundary>();
  std::vector<QorBoundaryEdge> edges = {bandEdge({0, 0}, {1000, 0}, 100, 0.5),
                                        bandEdge({1000, 0}, {1000, 2000}, 0, 0.5)};
  ASSERT_EQ(edges[0].setHeight(2000), Kymo::eOk);
  // The foot goes down by 300, so the first edge stands 2000 + 300 = 2300 high.
  ASSERT_EQ(edges[0].setSecondRuleMode(1), Kymo::eOk);
  ASSERT_EQ(edges[0].setSecondRuleDistance(300), Kymo::eOk);
  ASSERT_EQ(edges[1].setHeight(2500), Kymo::eOk);
  ASSERT_EQ(made->appendEdges(edges), Kymo::eOk);
  // Lifting the boundary off Z 0 shows whether its own placement is counted in the heights drawn.
  ASSERT_EQ(made->transformBy(KyGeMatrix3d::translation({0, 0, 1000})), Kymo::eOk);
  const KyDbObjectId id = appendEntity(mDb, std::move(made));

  QorBoundaryDrawRecorder model(&mDb);
  drawBoundary<QorDbDispRepSpaceBoundaryModel>(id, model);
  // Only the edge with a width gives a body, and the marker is that edge's id.
  ASSERT_EQ(model.bodyMarkers, std::vector<std::intptr_t>{1});
  EXPECT_NEAR(model.volumes[0], 100.0 * 1000.0 * 2300.0, 1e-3);
  EXPECT_NEAR(model.feet[0], 1000.0 - 300.0, 1e-9);
  // The edge without width stands as its curve at its foot and its head.
  EXPECT_EQ(model.lineMarkers, (std::vector<std::intptr_t>{2, 2}));
  // From its foot at 1000 to its head at 1000 + 2500 = 3500. The foot must be drawn first, as the
  // order is compared too.
  EXPECT_EQ(model.polylineZ, (std::vector<double>{1000.0, 3500.0}));

  QorBoundaryDrawRecorder plan(&mDb);
  drawBoundary<QorDbDispRepSpaceBoundary>(id, plan);
  EXPECT_TRUE(plan.bodyMarkers.empty());
  ASSERT_GE(plan.lineMarkers.size(), 2u);
  // The edges draw in their order, so the last line belongs to the second edge and the rest to the
  // first. The counts hold whether the band is drawn as one polyline or as four lines.
  EXPECT_EQ(plan.lineMarkers.back(), 2);
  EXPECT_EQ(std::count(plan.lineMarkers.begin(), plan.lineMarkers.end(), 1),
            std::ptrdiff_t(plan.lineMarkers.size()) - 1)
      << "the band's four sides under the first edge's id";
}

TEST_F(QorSpaceBoundaryGeometryTest, ASpaceStandsInAModelViewFromTheTopOfItsFloorToItsCeiling)
{
  const KyDbObjectId id = spaceIn(mDb, 0, 0, 1000, 2000, standardStyle(mDb));
  {
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->setHeight(2400), Kymo::eOk);
    ASSERT_EQ(space->setFloorThickness(150), Kymo::eOk);
    ASSERT_EQ(space->setCeilingThickness(50), Kymo::eOk);
  }
  QorBoundaryDrawRecorder model(&mDb);
  drawBoundary<QorDbDispRepSpaceModel>(id, model);
  ASSERT_EQ(model.volumes.size(), 1u);
  // The body covers the clear height of 2400 alone. The floor of 150 puts its foot at 150, and the
  // ceiling's 50 adds nothing to the volume.
  EXPECT_NEAR(model.volumes[0], 1000.0 * 2000.0 * 2400.0, 1e-3);
  EXPECT_NEAR(model.feet[0], 150.0, 1e-9);
}

template <class Object> void eraseObject(KyDbObjectId id)
{
  KyDbOpenGuard<Object> object(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(object.status(), Kymo::eOk);
  ASSERT_EQ(object->erase(), Kymo::eOk);
}

TEST_F(QorSpaceBoundaryGeometryTest, TheAuditFindsWhatSpacesAndBoundariesLostAndMends)
{
  // A style made to be erased later, so that the space using it is left with a style that no
  // longer exists.
  const KyDbObjectId gone = styleWithDistance(mDb, "Gone", 0);
  const KyDbObjectId standard = standardStyle(mDb);
  auto made = std::make_unique<QorDbSpaceBoundary>();
  ASSERT_EQ(made->appendEdges(twoRooms(0, 0.5)), Kymo::eOk);
  const KyDbObjectId boundaryId = appendEntity(mDb, std::move(made));
  const KyDbObjectId kept = spaceIn(mDb, 1000, 1000, 2000, 2000, standard);
  const KyDbObjectId erased = spaceIn(mDb, 5000, 1000, 6000, 2000, standard);
  const KyDbObjectId taken = spaceIn(mDb, 5000, 1000, 6000, 2000, standard);
  const KyDbObjectId stray = spaceIn(mDb, 5000, 1000, 6000, 2000, gone);
  const KyDbObjectId linked = spaceIn(mDb, 0, 0, 10, 10, standard);
  {
    KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
    // The stray space is left out on purpose: further down it names this boundary as its owner
    // without being listed.
    for (KyDbObjectId space : {kept, erased, taken})
      ASSERT_EQ(boundary->addSpace(space), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbSpace> space(taken, KyDbOpenMode::eForWrite);
    // Clears the owner on the space's side only; the boundary still lists the space, and its audit
    // must notice the mismatch.
    ASSERT_EQ(space->setShapeOwnerId(KyDbObjectId()), Kymo::eOk); // taken by no one
  }
  {
    // A space naming a boundary that does not list it, a lost style and links.
    KyDbOpenGuard<QorDbSpace> space(stray, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->setShapeOwnerId(boundaryId), Kymo::eOk);
    ASSERT_EQ(space->setLinkedId(linked), Kymo::eOk);
    ASSERT_EQ(space->addLinkedId(linked), Kymo::eOk);
    // This link stays good, so the audit has to drop the lost one and keep this one.
    ASSERT_EQ(space->addLinkedId(kept), Kymo::eOk);
  }
  // Erasing comes last, since the spaces and the style had to exist while the references to them
  // were set up.
  eraseObject<QorDbSpace>(erased);
  eraseObject<QorDbSpace>(linked);
  eraseObject<QorDbSpaceStyle>(gone);

  // The first pass only reports and the second mends. Both run on the same objects, so a first
  // pass that changed anything would make the second one's error counts come out wrong.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbAuditInfo boundaryInfo(fix);
    {
      KyDbOpenGuard<QorDbSpaceBoundary> boundary(boundaryId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(boundary->audit(&boundaryInfo), Kymo::eOk);
      // Mending leaves the one space that still exists and still names the boundary as its owner.
      EXPECT_EQ(boundary->spaceCount(), fix ? 1 : 3);
    }
    EXPECT_EQ(boundaryInfo.numErrors(), 2) << "the erased space and the one that left";
    EXPECT_EQ(boundaryInfo.numFixes(), fix ? 2 : 0);
    KyDbAuditInfo spaceInfo(fix);
    KyDbOpenGuard<QorDbSpace> space(stray, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->audit(&spaceInfo), Kymo::eOk);
    EXPECT_EQ(spaceInfo.numErrors(), 4) << "style, linked id, one of the links, owner";
    EXPECT_EQ(spaceInfo.numFixes(), fix ? 4 : 0);
    // A lost style falls back to the standard one, while lost links and a false owner are simply
    // cleared.
    EXPECT_EQ(space->styleId(), fix ? standard : gone);
    EXPECT_EQ(space->linkedId().isNull(), fix);
    EXPECT_EQ(space->linkedIdCount(), fix ? 1 : 2);
    EXPECT_EQ(space->shapeOwnerId().isNull(), fix);
  }
  // The space that was sound all along and the mended one must both pass a further audit without
  // errors.
  for (KyDbObjectId id : {kept, stray}) {
    KyDbAuditInfo again(false);
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->audit(&again), Kymo::eOk);
    EXPECT_EQ(again.numErrors(), 0);
  }
  // Objects in no drawing have nothing to lose.
  QorDbSpace loose;
  QorDbSpaceBoundary looseBoundary;
  KyDbAuditInfo outside(false);
  // Both audits report into the same info, so the count below covers the two of them.
  ASSERT_EQ(loose.audit(&outside), Kymo::eOk);
  ASSERT_EQ(looseBoundary.audit(&outside), Kymo::eOk);
  EXPECT_EQ(outside.numErrors(), 0);
}

} // namespace
