// QorDbRoofTest.cpp - roofs from their edges: faces and lines of hips,
// gables and double slopes; rises and slopes; refusals that keep the roof;
// matching a wall; every value through both file formats, copies and undo;
// damaged records.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "KyDbAlloc.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorCoreServices.h"
#include "QorDbDispProps.h"
#include "QorDbRoof.h"
#include "QorDbWall.h"
#include "QorDesc.h"
#include "QorDispComp.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorEdifexTestDrawing.h"
#include "QorRoofAutomation.h"
#include "QorRoofDisplay.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"

namespace {

using QorDbRoofTest = QorEdifexTestDrawing;

// Edge slopes are held in radians, so degree figures in these tests pass through this factor. An
// unscaled value like 1.6 is already past upright, since pi / 2 is about 1.5708.
constexpr double kRoofDegree = std::numbers::pi / 180.0;

/// A rectangle counter-clockwise from the origin, every edge at 30 degrees from 0.
QorRoofEdges roofBox(double width, double depth)
{
  // The order fixes which side each index means: 0 is south (y = 0), 1 east, 2 north, 3 west.
  // Tests pick sides by these positions, while an edge's own index() counts from 1, so at(1)
  // reports 2.
  const KyGePoint2d corners[] = {{0, 0}, {width, 0}, {width, depth}, {0, depth}};
  QorRoofEdges edges;
  for (int i = 0; i < 4; ++i)
    edges.append(QorRoofEdge(corners[i], corners[(i + 1) % 4]));
  return edges;
}

// The sum is compared with the area of the outline seen from above, not measured along the slope:
// an 8000 by 6000 roof gives 48e6 whatever its pitch. Faces that overlap or leave a gap shift the
// total.
double roofFacesArea(const QorRoofGeometry& geometry)
{
  double area = 0.0;
  for (const QorRoofFace& face : geometry.faces)
    area += face.area();
  return area;
}

// Rounding to whole units lets the result be compared with == against a written list, and sorting
// makes the comparison independent of the order the faces are made in. Equal areas stay as
// separate entries, so two matching ends give 9e6 twice.
std::vector<double> roofFaceAreas(const QorRoofGeometry& geometry)
{
  std::vector<double> areas;
  for (const QorRoofFace& face : geometry.faces)
    areas.push_back(std::round(face.area()));
  std::sort(areas.begin(), areas.end());
  return areas;
}

// The pointers lead into geometry.lines, so the result holds just as long as that geometry lives
// and its lines are left alone. Filling the geometry again calls for a new search.
std::vector<const QorRoofLine*> roofLinesOf(const QorRoofGeometry& geometry, int kind)
{
  std::vector<const QorRoofLine*> lines;
  for (const QorRoofLine& line : geometry.lines)
    if (line.kind == kind)
      lines.push_back(&line);
  return lines;
}

/// The south side from 0 to 2000 and on to 8000.
void roofSplitSouthSide(QorRoofEdges& edges)
{
  // The new list is built apart because the old one is still being read. Edges 1 to 3 move up to 2
  // to 4, so the west side is found at at(4) afterwards. The points are fixed, so this fits a box
  // 8000 wide with its corner at the origin.
  QorRoofEdges split;
  split.append(QorRoofEdge({0, 0}, {2000, 0}));
  split.append(QorRoofEdge({2000, 0}, {8000, 0}));
  for (int i = 1; i < edges.count(); ++i)
    split.append(*edges.at(i));
  edges = split;
}

/// Keeps the lines it is given, each with its colour.
class RoofPlateStream : public QorStreamKymo {
public:
  // Colour and line type are state of the stream, not arguments, so they have to be read during
  // the call. One entry goes into each of the three vectors, which keeps index i meaning the same
  // line in all of them.
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    lines.emplace_back(points, points + count);
    colours.push_back(currentColorIndex());
    linetypes.push_back(currentLinetype());
  }
  // Two-point primitives leave no entry, so the counts the tests check are of polylines alone.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::vector<KyGePoint3d>> lines;
  std::vector<std::uint16_t> colours;
  std::vector<KyDbObjectId> linetypes;
};

// One outline variation with the geometry expected of it. An empty areas list skips the
// face-by-face check, and a ridgeLength of -1 skips the ridge's length and height; the total area
// and the line counts are checked in every case.
struct RoofShapeCase {
  const char* name;
  // A plain function pointer, so a case's lambda can't capture anything; it changes the ready-made
  // box in place.
  void (*shape)(QorRoofEdges&);
  // Must be whole numbers in ascending order, duplicates included, because they are compared
  // directly with what roofFaceAreas returns.
  std::vector<double> areas;
  int ridges, hips, valleys;
  double ridgeLength, ridgeHeight;
};

// With 30 degrees all round, the long sides meet 3000 in, at 3000 * tan 30 = 1732.05. The hipped
// ends take 3000 each, so the ridge is 8000 - 6000 = 2000 long. An end is 6000 * 3000 / 2 = 9e6, a
// side (8000 + 2000) / 2 * 3000 = 15e6. One gable lets the ridge run on to that end: 5000 long,
// with sides of (8000 + 5000) / 2 * 3000 = 19.5e6.
const RoofShapeCase kRoofShapes[] = {
    {"hip", [](QorRoofEdges&) {}, {9e6, 9e6, 15e6, 15e6}, 1, 4, 0, 2000, 1732.05},
    {"oneGableEnd",
     [](QorRoofEdges& e) { e.at(3)->setGable(0); },
     {9e6, 19.5e6, 19.5e6},
     1,
     2,
     0,
     5000,
     1732.05},
    // The south side in two edges: two faces of one plane, with no line
    // between them; the west hip meets their joint.
    {"southSideSplit",
     [](QorRoofEdges& e) { roofSplitSouthSide(e); },
     {2e6, 9e6, 9e6, 13e6, 15e6},
     1,
     5,
     0,
     2000,
     1732.05},
    {"southSideSplitAndAGableEnd",
     [](QorRoofEdges& e) {
       // The split has to come first: it is what makes the west side at(4). On the unsplit box
       // there is no fifth edge, and at() gives null past the end. Without the gable, the
       // south-west hip is cut at (2000, 2000) where the joint meets it, which makes five hips of
       // four; the gable takes both west hips away.
       roofSplitSouthSide(e);
       e.at(4)->setGable(0);
     },
     {},
     1,
     2,
     0,
     5000,
     1732.05},
    {"twoGableEnds",
     [](QorRoofEdges& e) {
       // With both short ends upright there is nothing to cut the ridge back, so it runs the full
       // 8000 and each side is a rectangle of 8000 * 3000 = 24e6.
       e.at(1)->setGable(0);
       e.at(3)->setGable(0);
     },
     {24e6, 24e6},
     1,
     0,
     0,
     8000,
     1732.05},
    // The long sides break at 1000 up: 1732.05 in, then at 15 degrees.
    {"doubleSlopeSides",
     [](QorRoofEdges& e) {
       // The arguments are plate height and slope, then upper height and slope, then whether there
       // is a second face, then the tolerance. Each of the four hips bends where the long side
       // changes pitch, so it counts as two lines and the case expects eight.
       e.at(0)->setSlopes(0, 30 * kRoofDegree, 1000, 15 * kRoofDegree, true, 1e-9);
       e.at(2)->setSlopes(0, 30 * kRoofDegree, 1000, 15 * kRoofDegree, true, 1e-9);
     },
     {},
     1,
     8,
     0,
     -1,
     -1},
};

class QorRoofShapeTest : public testing::TestWithParam<RoofShapeCase> {};

// Runs each shape of kRoofShapes through qorRoofFaces on the same box, so a difference between
// cases comes from the shape function alone.
TEST_P(QorRoofShapeTest, FacesAndLinesOfAnEightBySixRoofAtThirtyDegrees)
{
  const RoofShapeCase& c = GetParam();
  QorRoofEdges edges = roofBox(8000, 6000);
  c.shape(edges);
  QorRoofGeometry geometry;
  // An assertion, because the checks below mean nothing on a geometry that was not filled.
  ASSERT_EQ(qorRoofFaces(edges, 1e-9, geometry), Kymo::eOk);
  // Together the faces cover the plan once.
  EXPECT_NEAR(roofFacesArea(geometry), 48e6, 1.0);
  // An empty list means the case gives no face areas; the total above still has to match the plan.
  if (!c.areas.empty()) {
    EXPECT_EQ(roofFaceAreas(geometry), c.areas);
  }
  const auto ridges = roofLinesOf(geometry, QorRoofLine::kRidge);
  EXPECT_EQ(ridges.size(), std::size_t(c.ridges));
  EXPECT_EQ(roofLinesOf(geometry, QorRoofLine::kHip).size(), std::size_t(c.hips));
  EXPECT_EQ(roofLinesOf(geometry, QorRoofLine::kValley).size(), std::size_t(c.valleys));
  // The count check above doesn't stop the test when it fails, so the size is tested again here
  // before ridges[0] is read.
  if (c.ridgeLength > 0 && ridges.size() == 1) {
    EXPECT_NEAR((ridges[0]->to - ridges[0]->from).length(), c.ridgeLength, 0.01);
    // Looking at one end is enough for the height because a ridge is level; a sloping crest is
    // listed as a hip.
    EXPECT_NEAR(ridges[0]->from.z, c.ridgeHeight, 0.01);
  }
}

// The case names become part of the test names, so they must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, QorRoofShapeTest, testing::ValuesIn(kRoofShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorRoofFaces, ADoubleSlopeStartsFaceOneAtItsUpperHeight)
{
  QorRoofEdges edges = roofBox(8000, 6000);
  // The two long sides get a second face; the ends stay at a single 30 degrees.
  for (int i : {0, 2})
    ASSERT_EQ(edges.at(i)->setSlopes(0, 30 * kRoofDegree, 1000, 15 * kRoofDegree, true, 1e-9),
              Kymo::eOk);
  QorRoofGeometry geometry;
  ASSERT_EQ(qorRoofFaces(edges, 1e-9, geometry), Kymo::eOk);
  // A face's edge number counts from 0, like at(), and face 1 is the upper one, so this looks for
  // the upper part of the south side.
  const auto upper = std::find_if(geometry.faces.begin(), geometry.faces.end(),
                                  [](const QorRoofFace& f) { return f.edge == 0 && f.face == 1; });
  // Must stop the test on failure, as the iterator is dereferenced straight after.
  ASSERT_NE(upper, geometry.faces.end());
  // Its lowest corner lies on the break line, 1000 up, 1732.05 in.
  const auto lowest = std::min_element(upper->points.begin(), upper->points.end(),
                                       [](const auto& a, const auto& b) { return a.z < b.z; });
  EXPECT_NEAR(lowest->z, 1000, 1e-6);
  // The south side lies on y = 0, so a corner's y is its distance in from the plate: 1000 / tan 30
  // = 1732.05.
  EXPECT_NEAR(lowest->y, 1000 / std::tan(30 * kRoofDegree), 1e-6);
  // From the break to the middle at 15 degrees: 1267.95 more at tan 15.
  const auto ridge = roofLinesOf(geometry, QorRoofLine::kRidge);
  ASSERT_EQ(ridge.size(), 1u);
  // In numbers 1000 + 1267.95 * 0.26795 = 1339.75, well under the 1732.05 of a single slope, so a
  // roof that ignored the upper pitch would fail.
  EXPECT_NEAR(ridge[0]->from.z, 1000 + (3000 - 1732.0508) * std::tan(15 * kRoofDegree), 1e-3);
}

TEST(QorRoofFaces, AnOverhangLowersTheEaveAndKeepsTheRidge)
{
  QorRoofEdges edges = roofBox(8000, 6000);
  // The overhang carries each plane on outward and down past the plate line. The plane itself
  // stays where it is, which is why the ridge height is the same as without an overhang.
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(edges.at(i)->setOverhang(300), Kymo::eOk);
  QorRoofGeometry geometry;
  ASSERT_EQ(qorRoofFaces(edges, 1e-9, geometry), Kymo::eOk);
  // 300 is added at both ends of each dimension: 8000 + 600 by 6000 + 600.
  EXPECT_NEAR(roofFacesArea(geometry), 8600.0 * 6600.0, 1.0);
  // The plate stands at 0, so the eaves lie below it, at -300 * tan 30 = -173.2.
  for (const KyGePoint3d& eave : geometry.eaves)
    EXPECT_NEAR(eave.z, -300 * std::tan(30 * kRoofDegree), 1e-6);
  const auto ridge = roofLinesOf(geometry, QorRoofLine::kRidge);
  ASSERT_EQ(ridge.size(), 1u);
  EXPECT_NEAR(ridge[0]->from.z, 1732.05, 0.01);
}

TEST(QorRoofFaces, AnLShapeHasAValleyAtItsInnerCorner)
{
  // An 8000 square with a 4000 square taken from its far corner, leaving 48e6. The inner corner at
  // (4000, 4000) is the one place where two planes fall toward each other.
  const KyGePoint2d corners[] = {{0, 0},       {8000, 0},    {8000, 4000},
                                 {4000, 4000}, {4000, 8000}, {0, 8000}};
  QorRoofEdges edges;
  for (int i = 0; i < 6; ++i)
    edges.append(QorRoofEdge(corners[i], corners[(i + 1) % 6]));
  QorRoofGeometry geometry;
  ASSERT_EQ(qorRoofFaces(edges, 1e-9, geometry), Kymo::eOk);
  EXPECT_EQ(geometry.faces.size(), 6u);
  EXPECT_NEAR(roofFacesArea(geometry), 48e6, 1.0);
  // The count also shows that the lines leaving the five outer corners aren't taken for valleys.
  EXPECT_EQ(roofLinesOf(geometry, QorRoofLine::kValley).size(), 1u);
}

TEST(QorRoofFaces, AClockwiseOutlineAndAnArcRoofToo)
{
  QorRoofEdges edges;
  // The same box as roofBox gives but traced the other way, so at(2) here is the east side,
  // running from (8000, 6000) down to (8000, 0).
  const KyGePoint2d corners[] = {{0, 0}, {0, 6000}, {8000, 6000}, {8000, 0}};
  for (int i = 0; i < 4; ++i)
    edges.append(QorRoofEdge(corners[i], corners[(i + 1) % 4]));
  QorRoofGeometry geometry;
  ASSERT_EQ(qorRoofFaces(edges, 1e-9, geometry), Kymo::eOk);
  EXPECT_EQ(geometry.faces.size(), 4u);
  // The far side bows out by 1000 in eight facets: each roofs as a face of that edge.
  ASSERT_EQ(edges.at(2)->setCurveDistance(-1000), Kymo::eOk);
  ASSERT_EQ(qorRoofFaces(edges, 1e-9, geometry), Kymo::eOk);
  // An arc is roofed in eight facets unless told otherwise, and each facet gets its own face
  // beside the three straight sides. A positive curve distance bows to the right of the edge's
  // direction, so on this clockwise outline it takes -1000 to bow outward.
  EXPECT_EQ(geometry.faces.size(), 3u + 8u);
  // Taking the size lets the comparison hold whichever sign area() gives an outline traced
  // clockwise.
  EXPECT_NEAR(roofFacesArea(geometry), std::abs(edges.area()), 1.0);
}

TEST(QorRoofFaces, ARidgeStaysARidgeWhereverTheRoofLiesAndHowEverItTurns)
{
  // Turning and moving the box leaves its shape alone but rounds its corners, so the two ridge
  // ends may no longer have exactly equal heights or lie along an axis. The telling of ridges from
  // hips has to bear that, above all at the large offset, where fewer digits remain for the
  // fraction.
  for (const double degrees : {0.0, 17.0, 37.0, 45.0, 123.0, 301.0}) {
    for (const KyGePoint2d at : {KyGePoint2d(0, 0), KyGePoint2d(123456.7, -98765.4)}) {
      SCOPED_TRACE(testing::Message() << degrees << " deg at " << at.x << "," << at.y);
      const double turn = degrees * kRoofDegree;
      // Turns the point about the origin first and moves it afterwards. The other way round, the
      // offset itself would be turned.
      const auto corner = [&](double x, double y) {
        return KyGePoint2d(at.x + x * std::cos(turn) - y * std::sin(turn),
                           at.y + x * std::sin(turn) + y * std::cos(turn));
      };
      const KyGePoint2d corners[] = {corner(0, 0), corner(8000, 0), corner(8000, 6000),
                                     corner(0, 6000)};
      QorRoofEdges edges;
      for (int i = 0; i < 4; ++i)
        edges.append(QorRoofEdge(corners[i], corners[(i + 1) % 4]));
      QorRoofGeometry geometry;
      ASSERT_EQ(qorRoofFaces(edges, 1e-10, geometry), Kymo::eOk);
      const auto ridges = roofLinesOf(geometry, QorRoofLine::kRidge);
      // Besides guarding ridges[0], this catches a ridge broken into pieces or listed as a hip.
      ASSERT_EQ(ridges.size(), 1u);
      EXPECT_NEAR((ridges[0]->to - ridges[0]->from).length(), 2000, 0.01);
      EXPECT_EQ(roofLinesOf(geometry, QorRoofLine::kHip).size(), 4u);
    }
  }
}

TEST(QorRoofFaces, TheFacetsOfABowedEaveMeetInHipsAndOfAHollowOneInValleys)
{
  // Out, on a side steeper than the rest (the lowest planes), the roof is
  // crests only; in, at one slope (the skeleton), the facets meet in troughs.
  const struct {
    // A positive bow takes the south side outward, below y = 0; a negative one takes it inward,
    // above it. The kind is the one expected of the lines between facets.
    const char* name;
    double bow, slope;
    int kind;
  } cases[] = {{"out", 1000, 40, QorRoofLine::kHip}, {"in", -1000, 30, QorRoofLine::kValley}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorRoofEdges edges = roofBox(8000, 6000);
    ASSERT_EQ(edges.at(0)->setSlope(c.slope * kRoofDegree), Kymo::eOk);
    // Four facets have three joints between them, which is where the expected count of 3 comes
    // from.
    ASSERT_EQ(edges.at(0)->setSegmentCount(4), Kymo::eOk);
    ASSERT_EQ(edges.at(0)->setCurveDistance(c.bow), Kymo::eOk);
    QorRoofGeometry geometry;
    ASSERT_EQ(qorRoofFaces(edges, 1e-10, geometry), Kymo::eOk);
    // Break lines belong to edges with two slopes; the facets of one arc, though they share an
    // edge, must not be listed as such.
    EXPECT_TRUE(roofLinesOf(geometry, QorRoofLine::kBreak).empty()) << "no edge has two faces";
    // The three lines between the four facets rise from the arc, off the plate's corners.
    int between = 0;
    for (const QorRoofLine& line : geometry.lines) {
      // The line's two ends can come in either order, so the lower one is picked by height.
      const KyGePoint3d& low = line.from.z < line.to.z ? line.from : line.to;
      // Keeps lines that start at plate height from a joint of the arc. With a chord of 8000 and a
      // bow of 1000 the joints lie about 746, 1000 and 746 from y = 0. The lower bound of 1 leaves
      // out the box's own south corners, and the upper bound of 1500 those on the north side at y
      // = 6000.
      if (line.kind == c.kind && low.z < 1e-6 && std::abs(low.y) > 1.0 && low.y < 1500)
        ++between;
    }
    EXPECT_EQ(between, 3);
  }
}

TEST(QorRoofFaces, AFlatRoofCoversAnOutlineWithCornersTurnedInward)
{
  // The same L outline as in the valley test, now without any pitch to form valleys.
  const KyGePoint2d corners[] = {{0, 0},       {8000, 0},    {8000, 4000},
                                 {4000, 4000}, {4000, 8000}, {0, 8000}};
  QorRoofEdges edges;
  for (int i = 0; i < 6; ++i) {
    QorRoofEdge edge(corners[i], corners[(i + 1) % 6]);
    // A slope of 0 is accepted and gives a level face at plate height; with the double flag false,
    // the two zeros after it describe no second face.
    ASSERT_EQ(edge.setSlopes(2700, 0.0, 0, 0, false, 1e-9), Kymo::eOk);
    ASSERT_EQ(edge.setOverhang(200), Kymo::eOk);
    edges.append(edge);
  }
  QorRoofGeometry geometry;
  ASSERT_EQ(qorRoofFaces(edges, 1e-10, geometry), Kymo::eOk);
  // The overhang moves the notch's sides outward as well. Outside, the plan grows to 8400 by 8400,
  // while the notch shifts from (4000, 4000) to (4200, 4200) and keeps its 4000 by 4000.
  EXPECT_NEAR(roofFacesArea(geometry), 8400.0 * 8400.0 - 4000.0 * 4000.0, 1.0);
  for (const QorRoofFace& face : geometry.faces) {
    EXPECT_EQ(face.kind(), QorRoofFace::kLevel);
    // A level face has no way up in plan, so its direction is given as straight up and not as a
    // zero vector.
    EXPECT_EQ(face.slopeDirection(), KyGeVector3d(0, 0, 1));
    for (const KyGePoint3d& p : face.points)
      EXPECT_EQ(p.z, 2700);
  }
  // All faces share one plane, so nothing is drawn where they meet.
  EXPECT_TRUE(geometry.lines.empty());
  // At two heights the flat faces step: that needs what a non-convex outline lacks.
  edges.at(4)->setPlateHeight(3000);
  // Raising the one side is enough for the refusal: the same outline and overhangs passed while
  // all six heights agreed.
  EXPECT_EQ(qorRoofFaces(edges, 1e-10, geometry), Kymo::eInvalidInput);
}

/// A regular polygon of `n` edges, radius 10000, every edge changed by `shape`.
QorRoofEdges roofRegular(int n, void (*shape)(QorRoofEdge&, int))
{
  QorRoofEdges edges;
  // The last edge ends at corner(n), which equals corner(0) just to within rounding: 10000 * sin(2
  // pi) comes to about -2e-12. The outline therefore closes by tolerance, not by exact equality.
  const auto corner = [&](int i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    return KyGePoint2d(10000 * std::cos(angle), 10000 * std::sin(angle));
  };
  for (int i = 0; i < n; ++i) {
    QorRoofEdge edge(corner(i), corner(i + 1));
    // Called before the edge is appended, with i counted from 0. Results of the setters inside the
    // shapes are not checked, so values put in a case have to be ones the edge accepts.
    shape(edge, i);
    edges.append(edge);
  }
  return edges;
}

// A regular outline of the given number of edges and the change made to each. No expected numbers
// are needed, as the test works out what must hold from the roof itself.
struct RoofEnvelopeCase {
  const char* name;
  int edges;
  void (*shape)(QorRoofEdge&, int);
};
// The outlines are convex and their edges unequal, so neighbours differ in slope, height or
// overhang. The first case repeats the second with 12 edges instead of 200, which helps tell a
// fault in the rule from one that comes with size.
const RoofEnvelopeCase kRoofEnvelopes[] = {
    {"fewAlternatingSlopes", 12,
     [](QorRoofEdge& e, int i) { e.setSlope((i % 2 ? 30 : 40) * kRoofDegree); }},
    {"manyAlternatingSlopes", 200,
     [](QorRoofEdge& e, int i) { e.setSlope((i % 2 ? 30 : 40) * kRoofDegree); }},
    {"manyUnequalOverhangsAndPlates", 50,
     [](QorRoofEdge& e, int i) {
       // The overhangs run from 0 to 40 and the plates from 0 to 300. Cycles of 5 and 7 share no
       // factor, so a pair of values comes back after 35 edges and neighbouring edges always
       // differ.
       e.setOverhang(10 * (i % 5));
       e.setPlateHeight(50 * (i % 7));
     }},
    // Ten gables in a row: the faces beside them reach past edges far from their own.
    {"manyWithARunOfGables", 120,
     [](QorRoofEdge& e, int i) {
       // Edges 20 to 29 make no faces of their own, so the ground behind them has to be covered by
       // others.
       if (i >= 20 && i < 30)
         e.setGable(0);
     }},
    {"manyDoubleSlopes", 100,
     [](QorRoofEdge& e, int i) {
       // Of 100 edges, 0, 3, 6 and so on to 99 are double, so edges 99 and 0 are neighbours that
       // both have a break. At 45 degrees the break at 800 up lies 800 in from the plate.
       if (i % 3 == 0)
         e.setSlopes(0, 45 * kRoofDegree, 800, 20 * kRoofDegree, true, 1e-9);
     }},
};

class QorRoofEnvelopeTest : public testing::TestWithParam<RoofEnvelopeCase> {};

// The two checks need each other. The area alone could hide an overlap that makes up for a gap,
// and the lowest-plane check alone would not notice a face that is missing.
TEST_P(QorRoofEnvelopeTest, TheFacesCoverTheEavesOnceAndEachIsTheLowestWhereItLies)
{
  const RoofEnvelopeCase& c = GetParam();
  const QorRoofEdges edges = roofRegular(c.edges, c.shape);
  QorRoofGeometry geometry;
  ASSERT_EQ(qorRoofFaces(edges, 1e-9, geometry), Kymo::eOk);
  double eaveArea = 0.0;
  for (std::size_t k = 0; k < geometry.eaves.size(); ++k) {
    const KyGePoint3d& p = geometry.eaves[k];
    const KyGePoint3d& q = geometry.eaves[(k + 1) % geometry.eaves.size()];
    // The shoelace sum, with the index wrapping to close the ring. It comes out positive because
    // roofRegular goes round counter-clockwise.
    eaveArea += (p.x * q.y - q.x * p.y) / 2.0;
  }
  // The tolerance is relative: a roof of this radius covers about 3.1e8, so roughly 0.3 is
  // allowed.
  EXPECT_NEAR(roofFacesArea(geometry), eaveArea, eaveArea * 1e-9);
  // The slow obvious check: at each corner of a face, no other face's plane lies lower.
  for (const QorRoofFace& face : geometry.faces)
    for (const KyGePoint3d& p : face.points)
      for (const QorRoofFace& other : geometry.faces)
        ASSERT_GE(other.plane.heightAt({p.x, p.y}), p.z - 1e-6)
            << "edge " << face.edge << " under edge " << other.edge;
}

INSTANTIATE_TEST_SUITE_P(Outlines, QorRoofEnvelopeTest, testing::ValuesIn(kRoofEnvelopes),
                         [](const auto& info) { return std::string(info.param.name); });

// The units field is the code given to setInsunits, and the rise is what the slope climbs over the
// run those units stand for.
struct RoofRiseCase {
  const char* name;
  double slope;
  int units;
  double rise;
};
// Code 4 has a run of 100, so 30 degrees rise 100 * tan 30 = 57.735; codes 1 and 2 have a run of
// 12 and rise 6.9282. Close to upright the tangent grows without bound: 2e-8 short of it the plain
// formula would give about 5e9, and 0 is expected in its place.
const RoofRiseCase kRoofRises[] = {
    {"thirtyOverAHundred", 30 * kRoofDegree, 4, 57.735},
    {"thirtyOverAFoot", 30 * kRoofDegree, 2, 6.9282},
    {"thirtyOverTwelveInches", 30 * kRoofDegree, 1, 6.9282},
    {"negativeReadsAsItsSize", -30 * kRoofDegree, 4, 57.735},
    {"uprightHasNone", 90 * kRoofDegree, 4, 0.0},
    {"justShortOfUpright", 90 * kRoofDegree - 2e-8, 4, 0.0},
    {"level", 0.0, 4, 0.0},
};

// Joins the drawing fixture, for its mDb, with the parameter interface; TestWithParam would bring
// a second test base class.
class QorRoofRiseTest : public QorDbRoofTest, public testing::WithParamInterface<RoofRiseCase> {};

TEST_P(QorRoofRiseTest, RiseOverTheDrawingsRun)
{
  const RoofRiseCase& c = GetParam();
  // Has to be set before the call, because the run is taken from the drawing that is passed in.
  mDb.setInsunits(c.units);
  EXPECT_NEAR(QorDbRoof::riseFromSlope(c.slope, &mDb), c.rise, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorRoofRiseTest, testing::ValuesIn(kRoofRises),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorRoofSlopes, SlopeFromRiseIsTheAngleOfTheRiseOverTheRun)
{
  // The inverse of the cases above: atan(6.9282 / 12) and atan(57.735 / 100) are both 30 degrees.
  EXPECT_NEAR(QorDbRoof::slopeFromRise(6.9282, 12) / kRoofDegree, 30.0, 1e-3);
  EXPECT_NEAR(QorDbRoof::slopeFromRise(57.735, 100) / kRoofDegree, 30.0, 1e-3);
  // Over no run a rise stands upright rather than failing.
  EXPECT_NEAR(QorDbRoof::slopeFromRise(5, 0), std::numbers::pi / 2, 1e-12);
  // Without a drawing to ask for its units, the run is 100.
  EXPECT_EQ(QorDbRoof::standardRun(nullptr), 100.0);
}

// A change that has to be turned down. It returns the setter's own status so that the test can
// look at both the answer and the edge.
struct RoofEdgeRefusal {
  const char* name;
  Kymo::ErrorStatus (*change)(QorRoofEdge&);
};
// The limits show in the values. Upright is pi / 2 = 1.5708, so 1.6 is past it. The edge's chord
// is 8000, and a curve distance of 4000 is half of it, the same half circle as a bulge of 1.
// Setting an upper height is refused here because the edge has a single face.
const RoofEdgeRefusal kRoofEdgeRefusals[] = {
    {"slopeNegative", [](QorRoofEdge& e) { return e.setSlope(-0.1); }},
    {"slopePastUpright", [](QorRoofEdge& e) { return e.setSlope(1.6); }},
    {"plateNotANumber", [](QorRoofEdge& e) { return e.setPlateHeight(NAN); }},
    {"overhangNegative", [](QorRoofEdge& e) { return e.setOverhang(-1); }},
    {"noSegments", [](QorRoofEdge& e) { return e.setSegmentCount(0); }},
    {"threeFaces", [](QorRoofEdge& e) { return e.setFaceCount(3); }},
    {"faceOneOfASingleSlope", [](QorRoofEdge& e) { return e.setUpperHeight(2000); }},
    {"upperBelowPlate",
     [](QorRoofEdge& e) { return e.setSlopes(1000, 0.5, 500, 0.2, true, 1e-9); }},
    {"upperSteeperThanPlate",
     [](QorRoofEdge& e) { return e.setSlopes(0, 0.3, 1000, 0.6, true, 1e-9); }},
    {"zeroLengthSegment",
     [](QorRoofEdge& e) {
       // Both ends are the same point, so the segment is shorter than any positive tolerance.
       return e.setSegment({1, 1}, {1, 1}, 1e-9);
     }},
    {"halfCircleOrMore", [](QorRoofEdge& e) { return e.setBulge(1.0); }},
    {"curveAsWideAsTheChord", [](QorRoofEdge& e) { return e.setCurveDistance(4000); }},
};

class QorRoofEdgeRefusalTest : public testing::TestWithParam<RoofEdgeRefusal> {};

TEST_P(QorRoofEdgeRefusalTest, IsRefusedAndTheEdgeKept)
{
  QorRoofEdge edge({0, 0}, {8000, 0});
  const QorRoofEdge before = edge;
  // Just the failure is asked for, as the status may differ from one setter to another.
  EXPECT_NE(GetParam().change(edge), Kymo::eOk);
  // Compares the whole edge, so a setter that stored some of its values before noticing a bad one
  // would fail.
  EXPECT_EQ(edge, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorRoofEdgeRefusalTest, testing::ValuesIn(kRoofEdgeRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorRoofEdges, GablesArcsAndClosingAnOutline)
{
  QorRoofEdge edge({0, 0}, {4000, 0});
  // The limit for a gable lies between the two slopes tried: 5e-9 short of upright counts as one,
  // 5e-8 short is still a very steep face.
  EXPECT_EQ(edge.setSlope(std::numbers::pi / 2 - 5e-9), Kymo::eOk);
  EXPECT_TRUE(edge.isGable());
  EXPECT_EQ(edge.setSlope(std::numbers::pi / 2 - 5e-8), Kymo::eOk);
  EXPECT_FALSE(edge.isGable());
  ASSERT_EQ(edge.setCurveDistance(500), Kymo::eOk);
  // The distance is recovered from the arc and not simply read back, hence a tolerance.
  EXPECT_NEAR(edge.getCurveDistance(), 500, 1e-9);
  // A counter-clockwise arc bows to the right of its chord.
  const std::vector<KyGePoint2d> facets = edge.facetPoints();
  // Eight facets have nine points, so index 4 is the middle of the arc, where the bow is the full
  // 500.
  ASSERT_EQ(facets.size(), 9u);
  EXPECT_NEAR(facets[4].y, -500, 1e-6);
  // The same arc traced from its other end: the ends are swapped and the bulge changes sign.
  // Swapping the ends alone would describe an arc bowed to the other side of the chord.
  EXPECT_EQ(edge.matchArc({4000, 0}, {0, 0}, -edge.bulge(), 1e-6), Kymo::eOk);
  // The ends agree, but the edge is curved, so equal ends aren't enough to match a straight line.
  EXPECT_NE(edge.matchLine({0, 0}, {4000, 0}, 1e-6), Kymo::eOk);

  QorRoofEdges open;
  open.append(QorRoofEdge({0, 0}, {4000, 0}));
  QorRoofEdge tmpl;
  // One edge could be closed just by running back over itself, so at least two are needed.
  EXPECT_EQ(open.buildClosed(tmpl, 1e-9), Kymo::eInvalidInput);
  open.append(QorRoofEdge({4000, 0}, {4000, 3000}));
  EXPECT_FALSE(open.isValid(true, 1e-9));
  ASSERT_EQ(tmpl.setOverhang(300), Kymo::eOk);
  // Adds an edge from (4000, 3000) back to the origin that takes its overhang from the pattern and
  // the next number, 3.
  ASSERT_EQ(open.buildClosed(tmpl, 1e-9), Kymo::eOk);
  EXPECT_TRUE(open.isValid(true, 1e-9));
  ASSERT_EQ(open.count(), 3);
  EXPECT_EQ(open.at(2)->overhang(), 300);
  EXPECT_EQ(open.at(2)->index(), 3);
  EXPECT_EQ(open.lastPoint(), open.basePoint());
  EXPECT_EQ(open.removeLastEdge(), Kymo::eOk);
  EXPECT_FALSE(open.isValid(true, 1e-9));
  // Asking past the end gives null, so callers that index by hand have to stay below count().
  EXPECT_EQ(open.at(2), nullptr);
}

// A roof that is not yet in a drawing, with all sides at 30 degrees and eaves 300 out, so its plan
// is 8600 by 6600. EXPECT is used because an ASSERT can't return from a function that has a
// result.
std::unique_ptr<QorDbRoof> hipRoof()
{
  auto roof = std::make_unique<QorDbRoof>();
  QorRoofEdges edges = roofBox(8000, 6000);
  for (int i = 0; i < 4; ++i)
    edges.at(i)->setOverhang(300);
  EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
  return roof;
}

// Ownership passes with the move, so the caller is left with the id and has to open the roof
// through it to see or change it.
KyDbObjectId appendRoof(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &db), Kymo::eOk);
  return id;
}

// Returns a copy, and the guard closes the roof on the way out, so the result can be kept and
// compared after later changes. If the roof can't be opened, the failure is recorded and empty
// data comes back, which avoids reading through a null guard.
QorRoofData roofDataOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(roof.status(), Kymo::eOk);
  return roof ? roof->data() : QorRoofData{};
}

/// Every kind of edge value: a gable, a double slope, an arc, overhangs.
KyDbObjectId addFullRoof(KyDbDatabase& db)
{
  // Makes eight faces: two from the double slope, none from the gable, five from the arc's facets
  // and one from the west side. Plates stand at 2500 throughout, and the values differ from the
  // defaults so that a field lost in filing or copying shows.
  auto roof = std::make_unique<QorDbRoof>();
  QorRoofEdges edges = roofBox(8000, 6000);
  edges.at(0)->setSlopes(2500, 35 * kRoofDegree, 3200, 20 * kRoofDegree, true, 1e-9);
  edges.at(0)->setOverhang(450);
  edges.at(1)->setGable(2500);
  edges.at(2)->setPlateHeight(2500);
  edges.at(2)->setSegmentCount(5);
  edges.at(2)->setCurveDistance(700);
  edges.at(3)->setPlateHeight(2500);
  EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
  EXPECT_EQ(roof->setThickness(180), Kymo::eOk);
  EXPECT_EQ(roof->setMatchSelector(QorRoofData::kMatchOverhang), Kymo::eOk);
  EXPECT_EQ(roof->setEdgeCut(QorRoofFace::kSquareCut), Kymo::eOk);
  return appendRoof(db, std::move(roof));
}

TEST_F(QorDbRoofTest, ARefusedRecomputeKeepsTheFaces)
{
  KyDbOpenGuard<QorDbRoof> roof(appendRoof(mDb, hipRoof()), KyDbOpenMode::eForWrite);
  // The starting state that the refusals below must leave in place.
  ASSERT_EQ(roof->geometry().faces.size(), 4u);
  // An L of unequal slopes has no envelope: refused, the hip roof stays.
  const KyGePoint2d corners[] = {{0, 0},       {8000, 0},    {8000, 4000},
                                 {4000, 4000}, {4000, 8000}, {0, 8000}};
  QorRoofEdges l;
  for (int i = 0; i < 6; ++i)
    l.append(QorRoofEdge(corners[i], corners[(i + 1) % 6]));
  auto made = std::make_unique<QorDbRoof>();
  // With equal slopes the L is accepted, so the later refusals are due to the one changed slope
  // and not to the outline.
  ASSERT_EQ(made->setEdges(l), Kymo::eOk);
  const KyDbObjectId lId = appendRoof(mDb, std::move(made));
  KyDbOpenGuard<QorDbRoof> lRoof(lId, KyDbOpenMode::eForRead);
  // Changes the local list alone; the L roof in the drawing keeps equal slopes and is written out
  // further down.
  l.at(0)->setSlope(45 * kRoofDegree);
  const QorRoofData before = roof->data();
  EXPECT_EQ(roof->setEdges(l), Kymo::eInvalidInput);
  // Both ways of giving edges have to refuse alike, before anything is stored.
  EXPECT_EQ(roof->setEdgesFrom(&l), Kymo::eInvalidInput);
  EXPECT_EQ(roof->data(), before);
  // The same L read from a file: the edges come, the faces stay till they can be made.
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(lRoof->dxfOutFields(&out), Kymo::eOk);
  std::vector<KyDbDxfItem> items = out.items();
  // Group 45 is a face's slope, and the first one found belongs to the first edge. Giving it 45
  // degrees makes the same L that setEdges refused.
  const auto slope = std::find_if(items.begin(), items.end(),
                                  [](const KyDbDxfItem& item) { return item.code == 45; });
  ASSERT_NE(slope, items.end());
  slope->value = 45 * kRoofDegree;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  // Reading stores the edges without needing faces for them, so it succeeds where setEdges would
  // not.
  ASSERT_EQ(roof->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(roof->data().edges.count(), 6);
  // From here the data has six edges while the geometry is still the box's four faces. Code that
  // reads a roof after such a read can't take it that the faces and the edges match.
  EXPECT_EQ(roof->recompute(), Kymo::eInvalidInput);
  EXPECT_EQ(roof->geometry().faces.size(), 4u);
  EXPECT_NEAR(roofFacesArea(roof->geometry()), 8600.0 * 6600.0, 1.0);
}

TEST_F(QorDbRoofTest, EdgesFromAnOutlineKeepTheFacesOfTheEdgesTheyLieOn)
{
  auto roof = hipRoof();
  QorRoofEdges edges;
  ASSERT_TRUE(roof->getEdges(edges));
  // Moved along the x = 8000 side: that side is new, the others keep their overhang.
  QorRoofEdges outline = roofBox(8000, 6000);
  // The outline asks for no overhang on the east side, yet 300 is expected on all four. Where an
  // edge lies on one the roof already has, the roof's own values are kept and the outline's are
  // passed over.
  outline.at(1)->setOverhang(0);
  EXPECT_EQ(roof->setEdgesFrom(&outline), Kymo::eOk);
  ASSERT_TRUE(roof->getEdges(edges));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(edges.at(i)->overhang(), 300) << i;
  // A null outline is not an error: the roof gets a default closed outline with its end at the
  // origin, covering 1e8.
  EXPECT_EQ(roof->setEdgesFrom(nullptr), Kymo::eOk);
  ASSERT_TRUE(roof->getEdges(edges));
  EXPECT_EQ(edges.lastPoint(), KyGePoint2d(0, 0));
  EXPECT_NEAR(edges.area(), 1e8, 1e-3);
}

TEST_F(QorDbRoofTest, AnArcOfTheOutlineKeepsItsFacetsFacesAndOverhangEitherWayRound)
{
  auto roof = hipRoof();
  QorRoofEdges edges;
  ASSERT_TRUE(roof->getEdges(edges));
  ASSERT_EQ(edges.at(2)->setSegmentCount(5), Kymo::eOk);
  ASSERT_EQ(edges.at(2)->setCurveDistance(700), Kymo::eOk);
  ASSERT_EQ(edges.at(2)->setSlopes(0, 30 * kRoofDegree, 900, 20 * kRoofDegree, true, 1e-9),
            Kymo::eOk);
  ASSERT_EQ(roof->setEdges(edges), Kymo::eOk);
  // Copied by value, because the list it comes from is filled again below.
  const QorRoofEdge arc = *edges.at(2);
  // The same outline traced clockwise: the arc from its end, bowing the other way.
  QorRoofEdges reversed;
  // Walking backward makes the old edge 2 the new edge 1, which is where it is looked for
  // afterwards. Each edge has its ends swapped and its bulge negated, so the outline is the same
  // on the ground.
  for (int i = edges.count() - 1; i >= 0; --i) {
    const QorRoofEdge& e = *edges.at(i);
    reversed.append(QorRoofEdge(e.endPoint(), e.startPoint(), -e.bulge()));
  }
  ASSERT_EQ(roof->setEdgesFrom(&reversed), Kymo::eOk);
  ASSERT_TRUE(roof->getEdges(edges));
  const QorRoofEdge& taken = *edges.at(1);
  EXPECT_EQ(taken.segmentCount(), 5);
  EXPECT_EQ(taken.faces(), arc.faces());
  EXPECT_EQ(taken.overhang(), 300);
  // The sign follows the direction of travel, so the same outward bow reads -700 once the outline
  // runs clockwise.
  EXPECT_NEAR(taken.getCurveDistance(), -700, 1e-9);
}

TEST_F(QorDbRoofTest, RefusalsLeaveTheRoofAsItWas)
{
  auto roof = hipRoof();
  // Puts a highlight in place so that losing it in a refused change would show.
  roof->highlightEdges({1});
  QorRoofEdges open = roofBox(8000, 6000);
  // Three sides without the closing one, for the case that needs an open outline.
  ASSERT_EQ(open.removeLastEdge(), Kymo::eOk);
  const struct {
    const char* name;
    Kymo::ErrorStatus (*change)(QorDbRoof&, const QorRoofEdges&);
  } cases[] = {
      {"openOutline", [](QorDbRoof& r, const QorRoofEdges& e) { return r.setEdges(e); }},
      {"noEdges", [](QorDbRoof& r, const QorRoofEdges&) { return r.setEdges(QorRoofEdges()); }},
      {"thicknessZero", [](QorDbRoof& r, const QorRoofEdges&) { return r.setThickness(0); }},
      {"thicknessNotANumber",
       [](QorDbRoof& r, const QorRoofEdges&) { return r.setThickness(NAN); }},
      {"baseNotANumber",
       [](QorDbRoof& r, const QorRoofEdges&) {
         return r.setPlacement({NAN, 0, 0}, {0, 0, 0}, {0, 0, 1}, 1e-9);
       }},
      {"planBaseInfinite",
       [](QorDbRoof& r, const QorRoofEdges&) {
         return r.setPlacement({0, 0, 0}, {INFINITY, 0, 0}, {0, 0, 1}, 1e-9);
       }},
      {"shiftBeyondTheNumbers",
       [](QorDbRoof& r, const QorRoofEdges&) {
         // Each number is finite, but the shift between them is 2e308, more than a double can
         // hold, so it becomes infinite. Testing the arguments one by one would miss this; the
         // result has to be tested too.
         return r.setPlacement({1e308, 0, 0}, {-1e308, 0, 0}, {0, 1, 0}, 1e-9);
       }},
      {"selectorNegative",
       [](QorDbRoof& r, const QorRoofEdges&) { return r.setMatchSelector(-1); }},
  };
  // Taken once before the loop, so the cases share one roof and a change that slipped through
  // would also show in those after it.
  const QorRoofData before = roof->data();
  const KyGeVector3d normal = roof->normal();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.change(*roof, open), Kymo::eInvalidInput);
    EXPECT_EQ(roof->data(), before);
    EXPECT_EQ(roof->normal(), normal);
    EXPECT_EQ(roof->highlightedEdges(), std::vector<int>{1});
  }
  // New edges are new numbers: the highlight goes with the old ones.
  ASSERT_EQ(roof->setEdges(roofBox(5000, 5000)), Kymo::eOk);
  EXPECT_TRUE(roof->highlightedEdges().empty());
  // A roof not yet given edges has none to give.
  QorRoofEdges edges = roofBox(100, 100);
  // A false return also empties the list passed in, so the box put there beforehand is gone and
  // old edges can't be mistaken for the roof's.
  EXPECT_FALSE(QorDbRoof().getEdges(edges));
  EXPECT_EQ(edges.count(), 0);
}

TEST_F(QorDbRoofTest, AnEdgeOfNoLengthIsDroppedAndTheRestNumberedAgain)
{
  // A point given twice: the roof is the box, its edges 1 to 4.
  QorRoofEdges edges;
  // Corners 1 and 2 are the same point, so the second edge has no length. The constructor takes
  // such an edge, though setSegment refuses one; dropping it is left to setEdges.
  const KyGePoint2d points[] = {{0, 0}, {8000, 0}, {8000, 0}, {8000, 6000}, {0, 6000}};
  for (int i = 0; i < 5; ++i)
    edges.append(QorRoofEdge(points[i], points[(i + 1) % 5]));
  auto roof = std::make_unique<QorDbRoof>();
  ASSERT_EQ(roof->setEdges(edges), Kymo::eOk);
  ASSERT_TRUE(roof->getEdges(edges));
  ASSERT_EQ(edges.count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(edges.at(i)->index(), i + 1);
  // The east side was third in the list and moves up into the gap as the second edge.
  EXPECT_EQ(edges.at(1)->startPoint(), KyGePoint2d(8000, 0));
  EXPECT_EQ(roof->geometry().faces.size(), 4u);
}

TEST_F(QorDbRoofTest, EdgeAtAPointHighlightsAndMatchValue)
{
  auto roof = hipRoof();
  QorRoofEdge edge;
  // The point is on the plate line of the east side. The eave hangs 300 further out, so the search
  // goes by the edge and not by what is drawn at the eave.
  ASSERT_TRUE(roof->getEdgeAtPoint(edge, {8000, 2000, 0}, 1));
  EXPECT_EQ(edge.index(), 2);
  EXPECT_FALSE(roof->getEdgeAtPoint(edge, {4000, 3000, 0}, 1));
  // Number 9 is past the last edge and 2 is given twice; both are dropped without an error.
  roof->highlightEdges({2, 4, 9, 2});
  EXPECT_EQ(roof->highlightedEdges(), (std::vector<int>{2, 4}));
  roof->unhighlightEdges({2});
  EXPECT_EQ(roof->highlightedEdges(), std::vector<int>{4});

  double value = 0;
  ASSERT_EQ(roof->setMatchSelector(QorRoofData::kMatchOverhang), Kymo::eOk);
  // True because the four overhangs agree at 300.
  ASSERT_TRUE(roof->matchValue(value));
  EXPECT_EQ(value, 300);
  // The value is judged by the rules of what the selector names: -5 can't be an overhang.
  EXPECT_EQ(roof->setMatchValue(-5), Kymo::eInvalidInput);
  ASSERT_EQ(roof->setMatchValue(100), Kymo::eOk);
  ASSERT_TRUE(roof->matchValue(value));
  EXPECT_EQ(value, 100);
  // kMatchCount is one past the last selector, so it is the first value to be out of range.
  EXPECT_EQ(roof->setMatchSelector(QorRoofData::kMatchCount), Kymo::eInvalidInput);
}

TEST_F(QorDbRoofTest, PlacementMovesTheEdgesToTheBasePoint)
{
  auto roof = hipRoof();
  // A normal without length has no direction and is refused.
  EXPECT_EQ(roof->setPlacement({1000, 2000, 0}, {0, 0, 0}, {0, 0, 0}, 1e-9), Kymo::eInvalidInput);
  // The edges move by the difference between the first two points, here (1000, 2000). The normal
  // may have any length above the tolerance and is stored at length 1.
  ASSERT_EQ(roof->setPlacement({1000, 2000, 0}, {0, 0, 0}, {0, 0, 2}, 1e-9), Kymo::eOk);
  QorRoofEdges edges;
  ASSERT_TRUE(roof->getEdges(edges));
  EXPECT_EQ(edges.basePoint(), KyGePoint2d(1000, 2000));
  EXPECT_EQ(roof->normal(), KyGeVector3d(0, 0, 1));
  // The base point is at x = 1000 and the eave hangs 300 outside it.
  EXPECT_NEAR(roof->geometry().eaves[0].x, 700, 1e-6);
}

TEST_F(QorDbRoofTest, APlacementPutsTheRoofAtTheBasePointAndItsHeight)
{
  auto roof = hipRoof();
  ASSERT_EQ(roof->setPlacement({1000, 2000, 3000}, {0, 0, 0}, {0, 0, 1}, 1e-9), Kymo::eOk);
  EXPECT_TRUE(roof->location().isEqualTo({1000, 2000, 3000}));
  // In place in plan, the height alone changes.
  ASSERT_EQ(roof->setPlacement({1000, 2000, 500}, {1000, 2000, 0}, {0, 0, 1}, 1e-9), Kymo::eOk);
  EXPECT_TRUE(roof->location().isEqualTo({1000, 2000, 500}));
  QorRoofEdges edges;
  ASSERT_TRUE(roof->getEdges(edges));
  EXPECT_EQ(edges.basePoint(), KyGePoint2d(1000, 2000));
}

TEST_F(QorDbRoofTest, AnEdgeOnAWallsFaceTakesTheWallsTop)
{
  auto wall = std::make_unique<QorDbWall>();
  // The wall runs along y = 0 in the direction of x, so a face's offset can be used directly as
  // the y of an edge lying on that face.
  ASSERT_EQ(wall->setLine({0, 0, 0}, {8000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(wall->setWidth(300), Kymo::eOk);
  ASSERT_EQ(wall->setBaseHeight(2700), Kymo::eOk);
  const QorWallFaceOffsets faces = wall->getFaceOffsets(nullptr);
  const struct {
    const char* name;
    KyGePoint2d start, end;
    bool matches;
  } cases[] = {
      {"onTheLeftFace", {0, faces.first}, {8000, faces.first}, true},
      {"onTheRightFaceReversed", {6000, faces.second}, {2000, faces.second}, true},
      {"onTheBaselineBetweenFaces", {0, 1 + (faces.first + faces.second) / 2}, {8000, 1}, false},
      {"pastTheWallsEnd", {9000, faces.first}, {12000, faces.first}, false},
      {"across", {0, 0}, {0, 6000}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorRoofEdge edge(c.start, c.end);
    const QorRoofEdge before = edge;
    const Kymo::ErrorStatus es = edge.matchWall(*wall, 1e-6);
    EXPECT_EQ(es == Kymo::eOk, c.matches);
    // A new edge has its plate at 0, so 2700 can have come from the wall alone; on a refusal the 0
    // stays.
    EXPECT_EQ(edge.faceHeight(0), c.matches ? 2700 : 0);
    if (!c.matches) {
      EXPECT_EQ(edge, before);
    }
  }
}

TEST_F(QorDbRoofTest, ARoofSurvivesBothFormatsFieldByField)
{
  const KyDbObjectId id = addFullRoof(mDb);
  const QorRoofData written = roofDataOf(id);
  // The same roof goes through both formats, and the data is compared exactly, so numbers have to
  // come back to the last digit from either.
  for (const char* name : {"QorDbRoof.qdf", "QorDbRoof.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // An id belongs to one open drawing, whereas the handle is written to the file, so the handle
    // is what finds the roof again.
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    EXPECT_EQ(roofDataOf(readId), written);
    KyDbOpenGuard<QorDbRoof> roof(readId, KyDbOpenMode::eForRead);
    // The faces are there after opening the file, without the test asking for a recompute.
    EXPECT_EQ(roof->geometry().faces.size(), 8u);
  }
}

// A roof filed before the edge cut was: its own level at 41, without it.
TEST_F(QorDbRoofTest, ARoofFiledBeforeTheEdgeCutReadsWithPlumbEaves)
{
  const KyDbObjectId id = addFullRoof(mDb);
  KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForWrite);
  // The cut must differ from the one expected at the end, or reading could leave the field alone
  // and still pass.
  ASSERT_EQ(roof->edgeCut(), QorRoofFace::kSquareCut);
  const QorRoofData written = roof->data();
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(roof->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
  std::vector<KyDbDxfItem> older;
  bool own = false, versionSeen = false;
  for (const KyDbDxfItem& item : out.items()) {
    // Groups of the base classes come before this marker and may use the same codes, so nothing is
    // changed until the roof's own part begins.
    own = own || (item.code == 100 && item.asString() == "QorDbRoof");
    if (own && item.code == 94)
      continue;
    older.push_back(item);
    // Just the first 170 after the marker is the version; any later one is copied as it is.
    if (own && !versionSeen && item.code == 170) {
      versionSeen = true;
      older.back().value = std::int64_t(41);
    }
  }
  // If no version were found, the items would still claim the present level and the test would not
  // be trying the older form.
  ASSERT_TRUE(versionSeen);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, older);
  ASSERT_EQ(roof->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  // The roof read into had a square cut, so an absent field is set to plumb and does not keep its
  // former value.
  EXPECT_EQ(roof->edgeCut(), QorRoofFace::kPlumbCut);
  EXPECT_EQ(roof->data().edges, written.edges);
  EXPECT_EQ(roof->thickness(), written.thickness);
}

TEST_F(QorDbRoofTest, ACopyKeepsEverythingAndUndoRestoresTheEdgesAndFaces)
{
  const KyDbObjectId id = addFullRoof(mDb);
  const QorRoofData written = roofDataOf(id);
  {
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
    // The clone is not in any drawing, so the unique_ptr has to free it.
    std::unique_ptr<QorDbRoof> copy(QorDbRoof::cast(roof->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->data(), written);
  }
  KyDbUndoController* undo = mDb.undoController();
  // Both changes fall in one group, so a single undo takes back the edges and the thickness
  // together. The inner block closes the roof before the group ends.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(roof->setEdges(roofBox(5000, 5000)), Kymo::eOk);
    ASSERT_EQ(roof->setThickness(90), Kymo::eOk);
  }
  undo->endGroup();
  // Makes sure there is something to undo; otherwise the comparison after it would prove nothing.
  EXPECT_NE(roofDataOf(id), written);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(roofDataOf(id), written);
  KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
  // The faces follow the edges back: the gable and the arc's five facets make them.
  EXPECT_EQ(roof->geometry().faces.size(), 1u + 1u + 5u + 1u);
}

TEST_F(QorDbRoofTest, DamagedRecordsAreRefusedAndTheRoofKept)
{
  const KyDbObjectId id = addFullRoof(mDb);
  const QorRoofData written = roofDataOf(id);
  KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(roof->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Cuts the record in its middle, a little before its end and by the very last byte, so a read
  // that stops short in its final field has to be noticed too.
  for (std::size_t length : {bytes.size() / 3, bytes.size() - 9, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    EXPECT_NE(roof->qdfInFields(&cut), Kymo::eOk);
    // Fields read before the data ran out must not reach the roof, so nothing may be stored until
    // the whole record has been read and checked.
    EXPECT_EQ(roof->data(), written);
  }
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(roof->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // Gives a changed copy of the items, leaving the original for the next case. The count nth
  // starts from 0 within the roof's own groups, so 91 with nth 2 is the segment count of the third
  // edge, the arc.
  const auto replaced = [&](int code, int nth, KyDbDxfItem::Value value) {
    return qorReplacedDxfGroup(items, "QorDbRoof", code, nth, value);
  };
  // Each case spoils one value and leaves the rest as written, so the refusal can be traced to
  // that value. The edge count is wrong in four ways: negative, one over the limit, more than the
  // data holds, and too few to close.
  const struct {
    const char* name;
    int code;
    int nth;
    KyDbDxfItem::Value value;
  } damages[] = {
      {"edgeCountNegative", 90, 0, std::int64_t(-1)},
      {"edgeCountHuge", 90, 0, std::int64_t(QorRoofEdges::kMaxEdges + 1)},
      {"edgeCountPastTheData", 90, 0, std::int64_t(5)},
      {"tooFewEdgesToClose", 90, 0, std::int64_t(2)},
      {"outlineBroken", 140, 1, 123.0},
      {"startNotANumber", 141, 0, NAN},
      {"bulgeAHalfCircle", 42, 2, 1.0},
      {"overhangNegative", 43, 0, -1.0},
      {"segmentsNone", 91, 2, std::int64_t(0)},
      {"threeFaces", 92, 0, std::int64_t(3)},
      {"noFaces", 92, 1, std::int64_t(0)},
      {"slopePastUpright", 45, 0, 2.0},
      {"thicknessZero", 40, 0, 0.0},
      {"matchSelectorUnknown", 93, 0, std::int64_t(7)},
      {"matchSelectorOnePast", 93, 0, std::int64_t(QorRoofData::kMatchCount)},
      {"edgeCutUnknown", 94, 0, std::int64_t(2)},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, replaced(damage.code, damage.nth, damage.value));
    EXPECT_NE(roof->dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(roof->data(), written);
  }
  // The control: the same items undamaged are accepted, so the refusals above come from the damage
  // and not from the way the items are replayed.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(roof->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_EQ(roof->data(), written);
}

TEST_F(QorDbRoofTest, FacesGiveTheirPolygonsForRoofSlabs)
{
  auto roof = hipRoof();
  const QorRoofGeometry& geometry = roof->geometry();
  for (const QorRoofFace& face : geometry.faces) {
    EXPECT_EQ(face.kind(), QorRoofFace::kSloped);
    const std::vector<KyGePoint3d> upper = face.polygon(true, roof->thickness());
    const std::vector<KyGePoint3d> lower = face.polygon(false, roof->thickness());
    ASSERT_EQ(upper.size(), lower.size());
    // The face's own points are the underside; the thickness is laid on above them.
    EXPECT_EQ(lower, face.points);
    // The face is the underside; square to 30 degrees, 250 thick is 288.68 plumb.
    for (std::size_t i = 0; i < upper.size(); ++i)
      EXPECT_NEAR(upper[i].z - lower[i].z, 250 / std::cos(30 * kRoofDegree), 1e-6);
    // Up the slope and inward: on the plane, toward the middle.
    const KyGeVector3d up = face.slopeDirection();
    EXPECT_NEAR(up.length(), 1.0, 1e-12);
    // The direction has length 1 and climbs at 30 degrees, so its height part is sin 30 = 0.5.
    EXPECT_NEAR(up.z, 0.5, 1e-12);
    const KyGePoint3d& a = face.points[0];
    const KyGePoint2d along(a.x + up.x * 100, a.y + up.y * 100);
    EXPECT_NEAR(face.plane.heightAt(along), a.z + up.z * 100, 1e-6);
  }
}

TEST_F(QorDbRoofTest, ASquareEdgeCutMovesTheTopsEaveOutSquareToTheFace)
{
  auto roof = hipRoof();
  EXPECT_EQ(roof->edgeCut(), QorRoofFace::kPlumbCut);
  // There are two cuts, numbered 0 and 1, so 2 and -1 are the nearest values on either side that
  // must be refused.
  EXPECT_EQ(roof->setEdgeCut(2), Kymo::eInvalidInput);
  EXPECT_EQ(roof->setEdgeCut(-1), Kymo::eInvalidInput);
  EXPECT_EQ(roof->edgeCut(), QorRoofFace::kPlumbCut);
  // Measured before the cut changes, since the bodies are made from the roof's present setting.
  const double plumbVolume = [&] {
    double volume = 0.0;
    for (const Formix::Body& body : qorRoofModelBodies(*roof))
      volume += body.volume();
    return volume;
  }();
  ASSERT_EQ(roof->setEdgeCut(QorRoofFace::kSquareCut), Kymo::eOk);
  const double t = roof->thickness(), slope = 30 * kRoofDegree;
  for (const QorRoofFace& face : roof->geometry().faces) {
    const std::vector<KyGePoint3d> plumb = face.polygon(true, t);
    const std::vector<KyGePoint3d> square = face.polygon(true, t, QorRoofFace::kSquareCut);
    ASSERT_EQ(square.size(), face.points.size());
    int moved = 0;
    for (std::size_t k = 0; k < square.size(); ++k) {
      // A corner away from the eave is shared with the faces beside it, so moving it would open
      // the ridge or hip.
      if (!face.isEaveCorner(k, 1e-6)) {
        EXPECT_EQ(square[k], plumb[k]) << "only the eave moves";
        continue;
      }
      ++moved;
      // Square to the face: out by t sin, up by t cos from the face's eave.
      const KyGeVector3d rise = square[k] - face.points[k];
      const KyGeVector2d plan(rise.x, rise.y);
      // With a thickness of 250 the corner rises 250 * cos 30 = 216.5, less than the 288.68 of a
      // plumb cut.
      EXPECT_NEAR(rise.z, t * std::cos(slope), 1e-6);
      // Inward points up the slope in plan, so outward is negative: -250 * sin 30 = -125. At 125
      // out, the top plane has fallen by 72.17 from 288.68 to the same 216.5, and so the moved
      // corner still lies on it.
      EXPECT_NEAR(plan.dotProduct(face.plane.inward), -t * std::sin(slope), 1e-6);
      // Still over the hip beside it: on the face's own top plane.
      EXPECT_NEAR(square[k].z,
                  face.plane.heightAt({square[k].x, square[k].y}) + t / std::cos(slope), 1e-6);
    }
    EXPECT_EQ(moved, 2) << "each face has its two eave corners";
  }
  // The model adds a wedge along each eave: more than the plumb plates.
  const std::vector<Formix::Body> bodies = qorRoofModelBodies(*roof);
  // Four plates and four wedges, one along each eave.
  EXPECT_EQ(bodies.size(), 8u);
  double volume = 0.0;
  for (const Formix::Body& body : bodies)
    volume += body.volume();
  EXPECT_GT(volume, plumbVolume);
  // The settings carry the cut to a roof and back.
  CComPtr<CComObject<QorRoofSettings>> held = CComObject<QorRoofSettings>::create();
  held->takeFrom(*roof);
  CComVariant cut;
  ASSERT_EQ(held->getProperty(kQorRoofEdgeCut, &cut), S_OK);
  EXPECT_EQ(cut.lVal, QorRoofFace::kSquareCut);
  // 0 is the plumb cut. Putting it changes the settings alone; the roof follows when applyTo is
  // called.
  ASSERT_EQ(held->putProperty(kQorRoofEdgeCut, CComVariant(std::int32_t(0))), S_OK);
  ASSERT_EQ(held->applyTo(*roof), Kymo::eOk);
  EXPECT_EQ(roof->edgeCut(), QorRoofFace::kPlumbCut);
}

TEST_F(QorDbRoofTest, CutSquareTheUpperFacesOfADoubleSlopeKeepTheirBreakPlumb)
{
  auto roof = std::make_unique<QorDbRoof>();
  QorRoofEdges edges = roofBox(8000, 6000);
  for (int i : {0, 2})
    ASSERT_EQ(edges.at(i)->setSlopes(0, 30 * kRoofDegree, 1000, 15 * kRoofDegree, true, 1e-9),
              Kymo::eOk);
  ASSERT_EQ(roof->setEdges(edges), Kymo::eOk);
  ASSERT_EQ(roof->setEdgeCut(QorRoofFace::kSquareCut), Kymo::eOk);
  const double t = roof->thickness();
  int upper = 0;
  for (const QorRoofFace& face : roof->geometry().faces) {
    // The eave belongs to the lower face. An upper face's lowest corners lie on the break, 1000
    // up, where it meets the lower one, and moving them would part the two tops.
    const bool moves = face.face == 0;
    for (std::size_t k = 0; k < face.points.size(); ++k)
      EXPECT_EQ(face.isEaveCorner(k, 1e-6), moves && std::abs(face.points[k].z) < 1e-6)
          << "edge " << face.edge << " face " << face.face << " corner " << k;
    if (face.face == 1) {
      ++upper;
      // Without an eave corner to move, asking for the square cut gives the same polygon as the
      // plumb one.
      EXPECT_EQ(face.polygon(true, t, QorRoofFace::kSquareCut), face.polygon(true, t));
    }
  }
  // Shows that both double sides were reached, since the check above is skipped for faces that
  // aren't upper ones.
  EXPECT_EQ(upper, 2);
}

TEST_F(QorDbRoofTest, ThePlanDrawsEavesLinesAndHighlightedEdgesTheModelAPlatePerFace)
{
  auto roof = hipRoof();
  const std::vector<std::vector<KyGePoint3d>> plan = qorRoofPlanLines(*roof);
  // The eaves closed, a ridge and four hips.
  ASSERT_EQ(plan.size(), 1u + 5u);
  // Four corners, with the first repeated at the end to close the line.
  EXPECT_EQ(plan[0].size(), 5u);
  EXPECT_EQ(plan[0].front(), plan[0].back());
  EXPECT_TRUE(qorRoofHighlightLines(*roof).empty());
  roof->highlightEdges({3});
  // Highlighting is kept apart from the plan lines, so turning it on doesn't change what they are.
  EXPECT_EQ(qorRoofPlanLines(*roof), plan);
  const std::vector<std::vector<KyGePoint3d>> lit = qorRoofHighlightLines(*roof);
  ASSERT_EQ(lit.size(), 1u);
  // The third edge starts at this corner of the plate; the highlight follows the edge itself and
  // not the eave 300 outside it.
  EXPECT_EQ(lit.back().front(), KyGePoint3d(8000, 6000, 0));
  // Drawn, the highlighted edge alone takes the highlight colour.
  RoofPlateStream stream;
  // The representation takes the roof to draw from the stream, so it has to be pushed before
  // drawing and popped after.
  stream.pushObject(roof.get());
  EXPECT_EQ(QorDbDispRepRoofPlan().drawGeometry(&stream, nullptr), 1);
  stream.popObject();
  ASSERT_EQ(stream.lines.size(), plan.size() + 1);
  EXPECT_EQ(stream.lines.back(), lit.back());
  // The highlight comes last, at index plan.size(), and no plan line may share its colour.
  for (std::size_t i = 0; i < stream.lines.size(); ++i)
    EXPECT_EQ(stream.colours[i] == kQorRoofHighlightColour, i == plan.size()) << i;
  const std::vector<Formix::Body> bodies = qorRoofModelBodies(*roof);
  ASSERT_EQ(bodies.size(), 4u);
  // Each plate: its plan area times the thickness plumb.
  double volume = 0.0;
  for (const Formix::Body& body : bodies)
    volume += body.volume();
  // The plan is 8600 * 6600 = 56.76e6 and the plumb thickness 250 / cos 30 = 288.68, about 1.64e10
  // in all, so a tolerance of 1e3 is very tight.
  EXPECT_NEAR(volume, 8600.0 * 6600.0 * 250 / std::cos(30 * kRoofDegree), 1e3);
}

// Seen from above, the ridge and hips of a roof over the cut plane draw in
// the line type the plan's display properties name; the eaves, and the
// lines of a roof below the cut, in the roof's own.
TEST_F(QorDbRoofTest, LinesBetweenFacesOverTheCutDrawInThePlansLinetype)
{
  // The default sets have to exist first, or there would be no plan representation to look up.
  ASSERT_TRUE(qorEnsureDefaultDispRepSets(&mDb));
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&mDb);
  ASSERT_NE(manager, nullptr);
  KyDbObjectId repId, dashed;
  ASSERT_EQ(manager->getDispRepId(QorDbDispRepRoofPlan::desc(), repId), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbLinetypeTable> linetypes(mDb.linetypeTableId(), KyDbOpenMode::eForWrite);
    // The new drawing has no such line type, so one is added, and its id tells the plan's lines
    // from the roof's own.
    auto record = std::make_unique<KyDbLinetypeTableRecord>();
    record->setName("DASHED");
    ASSERT_EQ(linetypes->add(std::move(record), dashed), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbDispRepRoofPlan> rep(repId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(rep);
  {
    // Opened in its own block so that the properties are closed again before anything is drawn
    // with them.
    KyDbOpenGuard<QorDbDispPropsEnt> props(rep->dispPropsId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->component()->setLinetypeId(dashed), Kymo::eOk);
  }
  const struct {
    const char* name;
    double plate;
    bool overhead;
  } cases[] = {{"overTheCut", 3000, true}, {"underTheCut", -5000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = hipRoof();
    QorRoofEdges edges;
    ASSERT_TRUE(made->getEdges(edges));
    // Raising or lowering all plates alike moves the roof without changing its shape: the ridge
    // comes to about 4732 in one case and -3268 in the other.
    for (int i = 0; i < edges.count(); ++i)
      ASSERT_EQ(edges.at(i)->setPlateHeight(c.plate), Kymo::eOk);
    ASSERT_EQ(made->setEdges(edges), Kymo::eOk);
    KyDbOpenGuard<QorDbRoof> roof(appendRoof(mDb, std::move(made)), KyDbOpenMode::eForRead);
    RoofPlateStream stream;
    stream.pushObject(roof.get());
    EXPECT_EQ(rep->drawGeometry(&stream, nullptr), 1);
    stream.popObject();
    // The eaves, a ridge and four hips.
    ASSERT_EQ(stream.linetypes.size(), 6u);
    // Index 0 is the eaves, which keep the roof's own line type in both cases; the ridge and hips
    // follow at 1 to 5.
    for (std::size_t i = 0; i < stream.linetypes.size(); ++i)
      EXPECT_EQ(stream.linetypes[i] == dashed, c.overhead && i > 0) << i;
  }
}

TEST_F(QorDbRoofTest, HighlightsPastTheEdgesAnUndoLeavesAreNotDrawn)
{
  // Three edges, so that undoing the change to a box leaves fewer than the highlight refers to.
  QorRoofEdges triangle;
  const KyGePoint2d corners[] = {{0, 0}, {6000, 0}, {0, 6000}};
  for (int i = 0; i < 3; ++i)
    triangle.append(QorRoofEdge(corners[i], corners[(i + 1) % 3]));
  auto made = std::make_unique<QorDbRoof>();
  ASSERT_EQ(made->setEdges(triangle), Kymo::eOk);
  const KyDbObjectId id = appendRoof(mDb, std::move(made));
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(roof->setEdges(roofBox(8000, 6000)), Kymo::eOk);
  }
  undo->endGroup();
  {
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForWrite);
    // Set after the group has ended and while the roof has four edges, so both numbers are valid
    // now and the undo doesn't take them back.
    roof->highlightEdges({2, 4});
  }
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(roof->data().edges.count(), 3);
  // Edge 2 is still there to show; edge 4 is gone.
  const std::vector<std::vector<KyGePoint3d>> lit = qorRoofHighlightLines(*roof);
  ASSERT_EQ(lit.size(), 1u);
  EXPECT_EQ(lit[0].front(), KyGePoint3d(6000, 0, 0));
  RoofPlateStream stream;
  stream.pushObject(roof.get());
  EXPECT_EQ(QorDbDispRepRoofPlan().drawGeometry(&stream, nullptr), 1);
  stream.popObject();
}

TEST_F(QorDbRoofTest, SettingsRefuseBadValuesAndGiveTheThicknessToARoof)
{
  CComPtr<CComObject<QorRoofSettings>> held = CComObject<QorRoofSettings>::create();
  QorRoofSettings& settings = *held;
  const struct {
    const char* name;
    DISPID id;
    CComVariant value;
  } refusals[] = {
      {"thicknessZero", kQorRoofThickness, CComVariant(0.0)},
      {"thicknessNotANumber", kQorRoofThickness, CComVariant(double(NAN))},
      {"edgeCutTwo", kQorRoofEdgeCut, CComVariant(std::int32_t(2))},
      {"shapeThree", kQorRoofShape, CComVariant(std::int32_t(3))},
      {"shapeMinusOne", kQorRoofShape, CComVariant(std::int32_t(-1))},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    CComVariant before, after;
    ASSERT_EQ(settings.getProperty(c.id, &before), S_OK);
    EXPECT_EQ(settings.putProperty(c.id, c.value), E_INVALIDARG);
    ASSERT_EQ(settings.getProperty(c.id, &after), S_OK);
    // The variant's type says which member holds the value: a double for the thickness, an integer
    // for the cut and the shape.
    EXPECT_TRUE(before.vt == VT_R8 ? before.dblVal == after.dblVal : before.lVal == after.lVal);
  }
  const KyDbObjectId id = addFullRoof(mDb);
  {
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
    settings.takeFrom(*roof);
    GUID classId{};
    ASSERT_EQ(roof->getClassID(classId), Kymo::eOk);
    EXPECT_EQ(classId, qorRoofAutomationClass().classId());
  }
  CComVariant value;
  // The name is looked up without regard to case: written small here and with a capital further
  // down.
  ASSERT_EQ(settings.getProperty("thickness", &value), S_OK);
  EXPECT_EQ(value.dblVal, 180);
  ASSERT_EQ(settings.getProperty(kQorRoofShape, &value), S_OK);
  // One edge with a second face is enough for the roof to count as double.
  EXPECT_EQ(value.lVal, kQorRoofShapeDouble);
  ASSERT_EQ(settings.putProperty("Thickness", CComVariant(320.0)), S_OK);
  auto roof = hipRoof();
  // The settings still hold the double shape from the other roof, yet the hip roof reads back as
  // single below: applying gives it the thickness and leaves the faces of its edges alone.
  ASSERT_EQ(settings.applyTo(*roof), Kymo::eOk);
  EXPECT_EQ(roof->thickness(), 320);
  settings.takeFrom(*roof);
  ASSERT_EQ(settings.getProperty(kQorRoofShape, &value), S_OK);
  EXPECT_EQ(value.lVal, kQorRoofShapeSingle);
}

TEST(QorRoofEdges, ASecondFaceStartsAboveTheFirstAndItsValuesAreItsOwn)
{
  QorRoofEdge edge({0, 0}, {8000, 0});
  // A second face appears with values that already fit: 1000 up from a plate at 0, and 15 degrees,
  // less than the 30 of the first face.
  ASSERT_EQ(edge.setFaceCount(2), Kymo::eOk);
  EXPECT_TRUE(edge.isDoubleSlope());
  EXPECT_EQ(edge.faceHeight(1), 1000);
  EXPECT_NEAR(edge.faceSlope(1), 15 * kRoofDegree, 1e-12);
  EXPECT_EQ(edge.setUpperHeight(1500), Kymo::eOk);
  EXPECT_EQ(edge.setUpperSlope(10 * kRoofDegree), Kymo::eOk);
  // 35 degrees would be steeper than the face below it, so it is refused and the 10 degrees set
  // before remain.
  EXPECT_NE(edge.setUpperSlope(35 * kRoofDegree), Kymo::eOk);
  EXPECT_EQ(edge.faceHeight(1), 1500);
  EXPECT_NEAR(edge.faceSlope(1), 10 * kRoofDegree, 1e-12);
  // With the double flag false the upper face goes, and the zeros given for it are not judged
  // against the plate.
  ASSERT_EQ(edge.setSlopes(200, 0.4, 0, 0, false, 1e-9), Kymo::eOk);
  EXPECT_EQ(edge.faceCount(), 1);
  EXPECT_EQ(edge.faceHeight(0), 200);
}

TEST(QorRoofEdges, AClosedOutlineStaysAsItIsAndAnEmptyOneHasNothingToRemove)
{
  QorRoofEdges edges = roofBox(8000, 6000);
  const QorRoofEdges before = edges;
  // Nothing is missing, so the pattern goes unused and the call still reports success.
  EXPECT_EQ(edges.buildClosed(QorRoofEdge(), 1e-9), Kymo::eOk);
  EXPECT_EQ(edges, before);
  QorRoofEdge edge({0, 0}, {8000, 0});
  // A face that isn't there is a wrong index, and the edge doesn't grow a second face to take the
  // values.
  EXPECT_EQ(edge.setFace(1, 1000, 0.2), Kymo::eInvalidIndex);
  EXPECT_EQ(edge.setFace(-1, 1000, 0.2), Kymo::eInvalidIndex);
  EXPECT_EQ(edge.faceCount(), 1);
  QorRoofEdges none;
  EXPECT_EQ(none.removeLastEdge(), Kymo::eInvalidIndex);
  EXPECT_FALSE(none.hasPoints());
  // The origin is also a proper corner, so this answer can't tell an empty outline from one that
  // ends there; hasPoints() can.
  EXPECT_EQ(none.lastPoint(), KyGePoint2d(0, 0));
}

// Closing after a curved edge, with that edge as the pattern: the closing
// edge takes its faces and overhang but runs straight back to the start.
TEST(QorRoofEdges, AClosingEdgeLikeACurvedOneRunsStraightBack)
{
  QorRoofEdges open;
  open.append(QorRoofEdge({0, 0}, {8000, 0}));
  QorRoofEdge curved({8000, 0}, {8000, 6000});
  ASSERT_EQ(curved.setCurveDistance(1000), Kymo::eOk);
  ASSERT_EQ(curved.setSlope(40 * kRoofDegree), Kymo::eOk);
  ASSERT_EQ(curved.setOverhang(450), Kymo::eOk);
  open.append(curved);
  // The pattern has a bulge too. Copied along with the rest, it would bow the closing edge and
  // change the outline.
  ASSERT_EQ(open.buildClosed(curved, 1e-9), Kymo::eOk);
  ASSERT_EQ(open.count(), 3);
  const QorRoofEdge& closing = *open.at(2);
  EXPECT_EQ(closing.startPoint(), KyGePoint2d(8000, 6000));
  EXPECT_EQ(closing.endPoint(), KyGePoint2d(0, 0));
  EXPECT_FALSE(closing.isArc());
  // Straight edges give just their two ends, whatever segment count came from the pattern.
  EXPECT_EQ(closing.facetPoints(), (std::vector<KyGePoint2d>{{8000, 6000}, {0, 0}}));
  EXPECT_NEAR(closing.faceSlope(0), 40 * kRoofDegree, 1e-12);
  EXPECT_EQ(closing.overhang(), 450);
  // Six by eight, half of it, plus the bow of the curved edge outward.
  EXPECT_GT(open.area(), 24e6);
}

TEST(QorRoofEdges, AnArcIsRoofedInOneFacetUpToTheMost)
{
  QorRoofEdge arc({0, 0}, {4000, 0});
  ASSERT_EQ(arc.setCurveDistance(500), Kymo::eOk);
  ASSERT_EQ(arc.setSegmentCount(1), Kymo::eOk);
  // A single facet is the chord itself: the edge is still an arc but is roofed as if straight.
  EXPECT_EQ(arc.facetPoints(), (std::vector<KyGePoint2d>{{0, 0}, {4000, 0}}));
  ASSERT_EQ(arc.setSegmentCount(QorRoofEdge::kMaxSegments), Kymo::eOk);
  EXPECT_EQ(arc.facetPoints().size(), std::size_t(QorRoofEdge::kMaxSegments + 1));
  // One more than the most is refused, and the former count stays.
  EXPECT_EQ(arc.setSegmentCount(QorRoofEdge::kMaxSegments + 1), Kymo::eInvalidInput);
  EXPECT_EQ(arc.segmentCount(), QorRoofEdge::kMaxSegments);
}

TEST(QorRoofEdges, TheRingAndThePlateLinesFollowTheEdges)
{
  QorRoofEdges edges = roofBox(8000, 6000);
  edges.at(2)->setPlateHeight(300);
  ASSERT_EQ(edges.at(2)->setCurveDistance(1000), Kymo::eOk);
  // The ring goes from corner to corner and leaves out the bow, so it isn't the outline that is
  // roofed when an edge is curved.
  EXPECT_EQ(edges.ring(), (std::vector<KyGePoint2d>{{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}));
  RoofPlateStream stream;
  edges.draw(stream);
  ASSERT_EQ(stream.lines.size(), 4u);
  // The arc as its eight facets, at its own plate height.
  ASSERT_EQ(stream.lines[2].size(), 9u);
  // The side lies at y = 6000 and bows 1000 outward, so its middle point is at 7000.
  EXPECT_NEAR(stream.lines[2][4].y, 7000, 1e-6);
  EXPECT_EQ(stream.lines[2][4].z, 300);
  // Each line is drawn at its own edge's height, so at a shared corner this one ends at 0 while
  // the next starts at 300.
  EXPECT_EQ(stream.lines[1].back(), KyGePoint3d(8000, 6000, 0));
}

TEST_F(QorDbRoofTest, RecomputeMakesTheFacesOfEdgesReadFromAFile)
{
  KyDbOpenGuard<QorDbRoof> roof(appendRoof(mDb, hipRoof()), KyDbOpenMode::eForWrite);
  auto other = std::make_unique<QorDbRoof>();
  ASSERT_EQ(other->setEdges(roofBox(5000, 5000)), Kymo::eOk);
  KyDbOpenGuard<QorDbRoof> square(appendRoof(mDb, std::move(other)), KyDbOpenMode::eForRead);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(square->dxfOutFields(&out), Kymo::eOk);
  // The other roof's fields are read into this one, which stands in for a file and leaves edges
  // that the old faces don't belong to.
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.items());
  ASSERT_EQ(roof->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  // Until this call the geometry is still that of the 8000 by 6000 roof.
  ASSERT_EQ(roof->recompute(), Kymo::eOk);
  // A square's four hips meet at its middle: no ridge.
  EXPECT_EQ(roof->geometry().faces.size(), 4u);
  EXPECT_NEAR(roofFacesArea(roof->geometry()), 25e6, 1.0);
  EXPECT_TRUE(roofLinesOf(roof->geometry(), QorRoofLine::kRidge).empty());
}

TEST_F(QorDbRoofTest, MatchValueReadsAndSetsTheSelectedValueOfEveryEdge)
{
  auto roof = hipRoof();
  const struct {
    const char* name;
    int selector;
    double value;
    double (*read)(const QorRoofEdge&);
  } cases[] = {
      {"plateHeight", QorRoofData::kMatchPlateHeight, 2400,
       [](const QorRoofEdge& e) { return e.faceHeight(0); }},
      {"slope", QorRoofData::kMatchSlope, 0.5, [](const QorRoofEdge& e) { return e.faceSlope(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(roof->setMatchSelector(c.selector), Kymo::eOk);
    ASSERT_EQ(roof->setMatchValue(c.value), Kymo::eOk);
    double value = 0;
    ASSERT_TRUE(roof->matchValue(value));
    // Compared exactly: the value is stored and read back without conversion, so a slope stays in
    // the radians it was given in.
    EXPECT_EQ(value, c.value);
    for (const QorRoofEdge& edge : roof->data().edges.edges())
      EXPECT_EQ(c.read(edge), c.value);
  }
  // Edges that differ share no value.
  QorRoofEdges edges;
  roof->getEdges(edges);
  edges.at(1)->setSlope(0.6);
  ASSERT_EQ(roof->setEdges(edges), Kymo::eOk);
  double value = 0;
  // One slope of 0.6 beside three of 0.5, and the selector still on slope: there is no single
  // value to give, which the false return reports.
  EXPECT_FALSE(roof->matchValue(value));
}

TEST_F(QorDbRoofTest, ListShowsEdgesFacesAndLinesAndOpenTakesOnlyRoofs)
{
  const KyDbObjectId id = addFullRoof(mDb);
  QorDbRoof* opened = nullptr;
  // Gives a bare pointer, not a guard, so the roof stays open until close() is called on it.
  ASSERT_EQ(qorOpenRoof(opened, id, KyDbOpenMode::eForRead), Kymo::eOk);
  QorDescInfo list;
  opened->describe(list);
  opened->close();
  const auto has = [&](const std::string& label, const std::string& text) {
    // Labels may repeat, as for several lines of one kind, so all rows are searched. The text is
    // matched from its start and may go on, which leaves later parts of a row free.
    for (int i = 0; i < list.length(); ++i)
      if (list.label(i) == label && list.value(i).starts_with(text))
        return true;
    return false;
  };
  EXPECT_TRUE(has("Edges", "4"));
  EXPECT_TRUE(has("Edge 1", "(0.0000,0.0000) to (8000.0000,0.0000), face 0 from 2500.0000 at 35 "
                            "deg, face 1 from 3200.0000 at 20 deg, overhang 450.0000"))
      << list.toText();
  EXPECT_TRUE(has("Edge 2", "(8000.0000,0.0000) to (8000.0000,6000.0000), gable"));
  EXPECT_TRUE(has("Edge 3", "(8000.0000,6000.0000) to (0.0000,6000.0000) arc 700.0000"));
  EXPECT_TRUE(has("Faces", "8"));
  EXPECT_TRUE(has("break", "length "));
  auto wall = std::make_unique<QorDbWall>();
  ASSERT_EQ(wall->setLine({0, 0, 0}, {1000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  KyDbObjectId wallId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(wall), wallId, &mDb), Kymo::eOk);
  // The object opens but is a wall. The pointer still held the roof closed above, so it has to be
  // set to null for the caller not to use it.
  EXPECT_EQ(qorOpenRoof(opened, wallId, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(opened, nullptr);
}

} // namespace
