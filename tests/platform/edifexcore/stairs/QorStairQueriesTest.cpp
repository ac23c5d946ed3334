// QorStairQueriesTest.cpp - what the stair's grips, commands and pages ask of
// it: shapes by class with their width and path, edges of lines and arcs
// per component and for a whole side, the plan lines as curves, the risers
// of a run and its landings moved by whole treads, winder kinds by class and
// the tread ends a user moves, with the new values through both file
// formats, copies and undo.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorDesc.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGePolyline2d.h"
#include "QorSpaces.h"
#include "QorStairTestLines.h"

namespace {

using QorStairQueriesTest = QorEdifexTestDrawing;
using Vertex = QorStairShapeMultiLanding::Vertex;
using Side = QorStairComponent::Side;

// A path that setPath refuses is reported but still handed on, so the test goes on with the shape
// as the refusal left it.
std::unique_ptr<QorStairShapeMultiLanding> pathOf(const std::vector<Vertex>& vertices)
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPath(vertices), Kymo::eOk);
  return path;
}

/// A straight stair from (0, 0) to (5000, 0) with a landing from 2000 to
/// 3000, 1000 wide: a flight, the landing and a flight, all along x.
std::unique_ptr<QorStairShapeMultiLanding> landingInLine()
{
  return pathOf({{{0, 0}, 1}, {{2000, 0}, 2}, {{3000, 0}, 3}, {{5000, 0}, 1}});
}

// Works on a copy of the stair's rules: height and recalculation have no effect on the stair until
// setCalculationRules puts the copy back, and none on the components until update. The default
// limits are passed in directly, so no style or drawing setting has a say in the 17 risers.
std::unique_ptr<QorDbStair> stairOf(std::unique_ptr<QorStairShape> shape)
{
  auto stair = std::make_unique<QorDbStair>();
  EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
  QorStairCalculationRules rules = stair->calculationRules();
  EXPECT_EQ(rules.setHeight(3000), Kymo::eOk);
  EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
  EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  return stair;
}

// Returns the U by its own class, not as a plain shape, so that a test can go on to set its turn
// type.
std::unique_ptr<QorStairShapeU> uShape()
{
  auto u = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(u->setEndPoint({1200, 0}), Kymo::eOk);
  return u;
}

/// Lines through the points, segment i an arc of bulge bulges[i] where given.
std::unique_ptr<QorGePolyline2d> curveOf(const std::vector<KyGePoint2d>& points,
                                         const std::vector<double>& bulges = {})
{
  std::unique_ptr<QorGePolyline2d> curve = qorRailingPolyline(points, bulges);
  EXPECT_NE(curve, nullptr);
  return curve;
}

// The vertices are dropped and the bulges come back through the out parameter, one for each
// segment; a straight segment gives 0.
std::vector<double> bulgesOf(const QorGePolyline2d& curve)
{
  std::vector<double> bulges;
  qorPolylineVertices(&curve, &bulges);
  return bulges;
}

/// A curve's arcs are made again from their ends and bulge: equal within rounding.
void expectBulges(const QorGePolyline2d& curve, const std::vector<double>& expected)
{
  const std::vector<double> bulges = bulgesOf(curve);
  ASSERT_EQ(bulges.size(), expected.size());
  for (std::size_t i = 0; i < bulges.size(); ++i)
    EXPECT_NEAR(bulges[i], expected[i], 1e-12) << i;
}

// The sign counts: a bulge of -0.5 is the same arc walked the other way and does not match 0.5.
// The outline test relies on that to tell the right edge from the same edge walked back.
int bulgesNear(const QorGePolyline2d& curve, double bulge)
{
  const std::vector<double> bulges = bulgesOf(curve);
  return int(std::count_if(bulges.begin(), bulges.end(),
                           [&](double b) { return std::fabs(b - bulge) < 1e-12; }));
}

// The guard closes the object on return while the copy lives on with the caller, so the same id
// can be opened for write afterwards. A failed open gives null and a recorded failure.
template <class Object> std::unique_ptr<Object> copyOf(KyDbObjectId id)
{
  KyDbOpenGuard<Object> opened(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened.status(), Kymo::eOk);
  return std::unique_ptr<Object>(opened ? Object::cast(opened->clone()) : nullptr);
}

/// Stair `id` of `db` as it reads back from `file`, written as its ending
/// (.qdf or .dxf) says; null when either way fails.
std::unique_ptr<QorDbStair> stairReadBack(KyDbDatabase& db, KyDbObjectId id,
                                          const std::string& file)
{
  // The stair is found again by its handle, because the id is valid for the drawing it was written
  // from. What is returned is a copy, since the drawing read back is destroyed at the end of this
  // function.
  const bool dxf = file.ends_with(".dxf");
  EXPECT_EQ(dxf ? db.dxfOut(file) : db.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  EXPECT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
      << read.lastFileMessage();
  KyDbObjectId readId;
  if (read.getKyDbObjectId(readId, id.handle()) != Kymo::eOk)
    return nullptr;
  return copyOf<QorDbStair>(readId);
}

// The two arrays run in step, shape i being of class i. Every shape is asked about every class, so
// one that answered for a sibling's class would fail as surely as one that denied its own.
TEST_F(QorStairQueriesTest, ShapesAreRunTimeClassesOfTheirOwn)
{
  const std::unique_ptr<QorStairShape> shapes[] = {uShape(), landingInLine(),
                                                   std::make_unique<QorStairShapeSpiral>()};
  const KyRxClass* classes[] = {QorStairShapeU::desc(), QorStairShapeMultiLanding::desc(),
                                QorStairShapeSpiral::desc()};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QorStairShape& shape = *shapes[i];
    ASSERT_NE(classes[i], nullptr);
    EXPECT_EQ(shape.isA(), classes[i]);
    EXPECT_TRUE(shape.isKindOf(QorStairShape::desc()));
    for (std::size_t j = 0; j < 3; ++j)
      EXPECT_EQ(shape.isKindOf(classes[j]), i == j) << j;
    // The host's copy is the caller's and equals the shape, by class too.
    std::unique_ptr<KyRxObject> copy(shape.clone());
    EXPECT_EQ(copy->isA(), classes[i]);
    EXPECT_TRUE(shape.isEqualTo(copy.get()));
    // Compares with the next shape in the array, the last one with the first, so no shape is held
    // against itself.
    EXPECT_FALSE(shape.isEqualTo(shapes[(i + 1) % 3].get()));
  }
  EXPECT_EQ(QorStairShapeSpiral::cast(static_cast<const KyRxObject*>(shapes[0].get())), nullptr);
}

// The shapes go in 700 wide, and the stair's 1000 must win. From then on the width is changed
// through the stair, and the shape has to follow an accepted value and stay put at a refused one.
TEST_F(QorStairQueriesTest, EveryShapeKeepsItsStairsWidth)
{
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  ASSERT_EQ(spiral->setWidth(600), Kymo::eOk);
  std::unique_ptr<QorStairShape> shapes[] = {uShape(), landingInLine(), std::move(spiral)};
  for (auto& given : shapes) {
    SCOPED_TRACE(given->shapeType());
    ASSERT_EQ(given->setWidth(700), Kymo::eOk);
    auto stair = stairOf(std::move(given));
    double width = 0;
    ASSERT_EQ(stair->shape()->getWidth(width), Kymo::eOk);
    EXPECT_EQ(width, 1000) << "a shape takes the stair's width";
    ASSERT_EQ(stair->setWidthChecked(1100), Kymo::eOk);
    ASSERT_EQ(stair->shape()->getWidth(width), Kymo::eOk);
    EXPECT_EQ(width, 1100);
    // A width that is no number is refused, and nothing changes.
    EXPECT_EQ(stair->setWidthChecked(kNaN), Kymo::eInvalidInput);
    ASSERT_EQ(stair->shape()->getWidth(width), Kymo::eOk);
    EXPECT_EQ(width, 1100);
    EXPECT_EQ(stair->getWidth(), 1100);
  }
  auto wide = stairOf(std::make_unique<QorStairShapeSpiral>());
  // On a walking line of radius 1000 a width of 2000 would bring the inner edge onto the spiral's
  // centre. The 1100 taken in the loop above leaves 450 there. A refusal has to leave both the
  // stair's width and the shape's at 1000.
  EXPECT_EQ(wide->setWidthChecked(2000), Kymo::eInvalidInput);
  EXPECT_EQ(wide->getWidth(), 1000);
  EXPECT_EQ(QorStairShapeSpiral::cast(wide->shape())->width(), 1000);
}

// Tries each change on the flight and on the landing. getWidth with an out parameter says through
// its status whether one width holds for the whole stair, yet it fills in the stair's own width in
// both cases.
TEST_F(QorStairQueriesTest, AStairHasASingleWidthUntilAComponentDiffers)
{
  auto stair = stairOf(landingInLine());
  double width = 0;
  EXPECT_EQ(stair->getWidth(width), Kymo::eOk);
  EXPECT_EQ(width, 1000);
  const struct {
    const char* name;
    std::function<Kymo::ErrorStatus(QorStairComponent&)> change;
  } changes[] = {
      {"a tapered flight",
       [](auto& c) { return c.setEdgeOffset(700, QorStairComponent::kLeftEnd); }},
      {"a wider landing side",
       [](auto& c) { return c.addEdgeOffset(50, QorStairComponent::kRightSide); }},
      {"a custom edge",
       [](auto& c) {
         return c.setLeftCustomEdge({{0, 500}, {2000, 600}});
       }},
  };
  for (int index : {0, 1}) {
    for (const auto& c : changes) {
      SCOPED_TRACE(c.name);
      auto changed = stairOf(landingInLine());
      // The change is made on a copy, which replaceComponent then puts in the place of the
      // component it came from. A change the component refuses leaves the copy unused and the case
      // is skipped.
      std::unique_ptr<QorStairComponent> copy = changed->component(index)->clone();
      if (c.change(*copy) != Kymo::eOk)
        continue; // a landing has no flight's corners
      ASSERT_EQ(changed->replaceComponent(index, std::move(copy)), Kymo::eOk);
      EXPECT_EQ(changed->getWidth(width), Kymo::eNotApplicable);
      EXPECT_EQ(width, 1000) << "the stair's own width is still given";
    }
  }
}

// A multi-landing path has one segment for each stretch, a flight, the landing and a flight. The
// U's path is a single line from its start to its end point, not the way walked over its two
// flights.
TEST_F(QorStairQueriesTest, EachShapeGivesItsPath)
{
  const std::unique_ptr<QorGePolyline2d> straight = landingInLine()->clonePath();
  ASSERT_EQ(straight->numSegments(), 3);
  EXPECT_TRUE(straight->startPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(straight->endPoint().isEqualTo({5000, 0}));
  const std::unique_ptr<QorGePolyline2d> u = uShape()->clonePath();
  ASSERT_EQ(u->numSegments(), 1);
  EXPECT_TRUE(u->endPoint().isEqualTo({1200, 0}));
  const struct {
    const char* name;
    int orientation;
    double arc;
    KyGePoint2d end;
  } spirals[] = {{"a quarter turn counter-clockwise", 0, std::numbers::pi / 2, {2000, 2000}},
                 {"a quarter turn clockwise", 1, std::numbers::pi / 2, {2000, -2000}},
                 {"three quarters counter-clockwise", 0, 1.5 * std::numbers::pi, {2000, -2000}},
                 {"a turn and a half clockwise", 1, 3 * std::numbers::pi, {0, 0}}};
  for (const auto& s : spirals) {
    SCOPED_TRACE(s.name);
    QorStairShapeSpiral spiral;
    ASSERT_EQ(spiral.setCenter({2000, 0}), Kymo::eOk);
    // The start point lies 3000 from the centre but the radius is 2000, so it gives the direction
    // alone and the walk begins at 2000 + 2000 = 4000.
    ASSERT_EQ(spiral.setStartPoint({5000, 0}), Kymo::eOk);
    ASSERT_EQ(spiral.setRadius(2000), Kymo::eOk);
    ASSERT_EQ(spiral.setHorizontalOrientation(s.orientation), Kymo::eOk);
    ASSERT_EQ(spiral.setArcAngle(s.arc), Kymo::eOk);
    const std::unique_ptr<QorGePolyline2d> walk = spiral.clonePath();
    ASSERT_GT(walk->numSegments(), 0);
    // The walk lies at the radius, starting towards the start point.
    EXPECT_TRUE(walk->startPoint().isEqualTo({4000, 0}));
    // The ends follow from centre, radius and turn: a quarter counter-clockwise from (4000, 0)
    // reaches (2000, 2000), three quarters reach (2000, -2000), and a turn and a half stops on the
    // far side at (0, 0).
    EXPECT_NEAR(walk->endPoint().x, s.end.x, 1e-6);
    EXPECT_NEAR(walk->endPoint().y, s.end.y, 1e-6);
    // The length tells one and a half turns from half a turn, which end at the same point: 2000 *
    // 3 * pi against 2000 * pi.
    EXPECT_NEAR(walk->length(), 2000 * s.arc, 1e-6);
    EXPECT_TRUE(walk->isContinuous());
  }
}

// A flight's edge is either calculated from its width or custom, and the two answer differently: a
// calculated edge can be asked for at an offset, a custom one refuses any offset but zero tried
// here. The test switches the left edge to custom and back while the right one stays calculated.
TEST_F(QorStairQueriesTest, AComponentTakesAnEdgeOfArcsAndGivesItBack)
{
  auto stair = stairOf(landingInLine());
  std::unique_ptr<QorStairComponent> flight = stair->component(0)->clone();
  // A half circle bulging out between two straight pieces.
  ASSERT_EQ(
      flight->setLeftEdge(curveOf({{0, 500}, {500, 500}, {1500, 500}, {2000, 500}}, {0, 1, 0})),
      Kymo::eOk);
  EXPECT_TRUE(flight->isLeftEdgeCustom());
  QorGePolyline2d edge;
  ASSERT_EQ(flight->getLeftEdge(edge, 0.0), Kymo::eOk);
  ASSERT_EQ(edge.numSegments(), 3);
  EXPECT_TRUE(edge.segmentAt(1)->isArc());
  expectBulges(edge, {0, 1, 0});
  // Two straight pieces of 500 and a half circle of radius 500, since a bulge of 1 over a chord of
  // 1000 is a semicircle.
  EXPECT_NEAR(edge.length(), 1000 + 500 * std::numbers::pi, 1e-6);
  // Read as points, the arc comes as chords on its circle.
  const std::vector<KyGePoint2d> points = flight->getLeftEdge();
  ASSERT_GT(points.size(), 6u);
  // Leaves out two points at either end, the edge's own end and the arc's, and checks those in
  // between. Written as i + 2 < size because the size is unsigned.
  for (std::size_t i = 2; i + 2 < points.size(); ++i)
    EXPECT_NEAR(points[i].distanceTo({1000, 500}), 500, 1e-6) << i;
  // A custom edge lies where it is drawn: no offset.
  EXPECT_EQ(flight->getLeftEdge(edge, 10.0), Kymo::eNotApplicable);
  // The calculated side moves out by the offset asked for.
  ASSERT_EQ(flight->getRightEdge(edge, 100.0), Kymo::eOk);
  // Half the width of 1000 plus the offset of 100 puts the right edge at -600.
  EXPECT_NEAR(edge.startPoint().y, -600, 1e-9);
  ASSERT_EQ(flight->getRightEdge(edge, 0.0), Kymo::eOk);
  EXPECT_NEAR(edge.endPoint().y, -500, 1e-9);
  EXPECT_EQ(flight->getRightEdge(edge, kNaN), Kymo::eInvalidInput);
  // Null brings the calculated edge back.
  ASSERT_EQ(flight->setLeftCustomEdge(std::unique_ptr<QorGePolyline2d>()), Kymo::eOk);
  EXPECT_FALSE(flight->isLeftEdgeCustom());
  ASSERT_EQ(flight->getLeftEdge(edge, 0.0), Kymo::eOk);
  expectBulges(edge, {0});
}

/// A curve of one elliptical arc: neither a line nor a circular arc.
std::unique_ptr<QorGePolyline2d> ellipticalCurve()
{
  // The lower half of an ellipse around (2500, 700), from (-500, 700) down to y = 300 and up to
  // (5500, 700). It reaches past both ends of the 5000 long stair, so a refusal can only be about
  // the kind of curve and not about its length.
  auto curve = std::make_unique<QorGePolyline2d>();
  EXPECT_EQ(curve->addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeEllipArc2d>(
                KyGePoint2d(2500, 700), KyGeVector2d(1, 0), KyGeVector2d(0, 1), 3000, 400,
                std::numbers::pi, 2 * std::numbers::pi))),
            Kymo::eOk);
  return curve;
}

// Two points make one segment and so take one bulge; a second has no segment to belong to. After
// each refusal the edge must still be the calculated one, so a list may not be taken in part. Side
// 5 stands for a side that does not exist.
TEST_F(QorStairQueriesTest, ACustomEdgeRefusesWhatIsNoEdge)
{
  const struct {
    const char* name;
    std::vector<KyGePoint2d> points;
    std::vector<double> bulges;
  } refusals[] = {{"one point", {{0, 0}}, {}},
                  {"a bulge too many", {{0, 0}, {1, 0}}, {0, 1}},
                  {"a bulge not a number", {{0, 0}, {1, 0}}, {kNaN}},
                  {"a point not a number", {{0, 0}, {kNaN, 0}}, {0}}};
  QorStairFlight flight;
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(flight.setCustomEdge(Side::kLeft, r.points, r.bulges), Kymo::eInvalidInput);
    EXPECT_FALSE(flight.isLeftEdgeCustom());
  }
  EXPECT_EQ(flight.setCustomEdge(5, {{0, 0}, {1, 0}}, {}), Kymo::eInvalidInput);
  EXPECT_EQ(flight.setRightEdge(ellipticalCurve()), Kymo::eInvalidInput);
  EXPECT_FALSE(flight.isRightEdgeCustom());
}

/// The components' left edges of a stair, one curve each.
std::vector<QorGePolyline2d> leftEdges(const QorDbStair& stair)
{
  // Sized beforehand so that each component fills the curve at its own index.
  std::vector<QorGePolyline2d> edges(std::size_t(stair.componentCount()));
  for (int i = 0; i < stair.componentCount(); ++i)
    EXPECT_EQ(stair.component(i)->getLeftEdge(edges[std::size_t(i)], 0.0), Kymo::eOk);
  return edges;
}

// The curve is longer than the stair at both ends, and each component gets the piece that lies
// between its own start and end: 0 to 2000, 2000 to 3000 and 3000 to 5000. The overhang, 100
// before the foot and 1000 past the head, is cut off.
TEST_F(QorStairQueriesTest, OneCurveBecomesTheEdgeOfAWholeSide)
{
  auto stair = stairOf(landingInLine());
  // Out at 700 from before the foot to past the head, an arc over the landing.
  ASSERT_EQ(stair->setCustomEdge(
                *curveOf({{-100, 700}, {2000, 700}, {3000, 700}, {6000, 700}}, {0, 0.5, 0}), true),
            Kymo::eOk);
  const std::vector<QorGePolyline2d> edges = leftEdges(*stair);
  ASSERT_EQ(edges.size(), 3u);
  const double ends[][2] = {{0, 2000}, {2000, 3000}, {3000, 5000}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(stair->component(int(i))->isLeftEdgeCustom());
    EXPECT_FALSE(stair->component(int(i))->isRightEdgeCustom());
    EXPECT_NEAR(edges[i].startPoint().x, ends[i][0], 1e-6);
    EXPECT_NEAR(edges[i].endPoint().x, ends[i][1], 1e-6);
    EXPECT_NEAR(edges[i].startPoint().y, 700, 1e-6);
  }
  // The arc spans exactly the landing's 2000 to 3000, so it is not split and keeps its bulge of
  // 0.5.
  expectBulges(edges[1], {0.5});
  EXPECT_FALSE(stair->component(1)->getLeftEdge().empty());
}

// A curve must serve the whole side or nothing is changed. The first and second flight may well be
// covered by a curve that ends too soon, so the data is compared with a copy from before, to catch
// an edge given to some components and not to others.
TEST_F(QorStairQueriesTest, AnEdgeForAWholeSideIsRefusedAsAWhole)
{
  using Stair = QorDbStair;
  const struct {
    const char* name;
    std::unique_ptr<QorGePolyline2d> curve;
    Kymo::ErrorStatus answer;
  } refusals[] = {
      {"no segment", std::make_unique<QorGePolyline2d>(), Stair::kEdgeNotUsable},
      {"an elliptical arc", ellipticalCurve(), Stair::kEdgeNotUsable},
      {"crossing itself",
       curveOf({{-100, 700}, {6000, 700}, {6000, 900}, {3000, 400}, {3000, 1000}}),
       Stair::kEdgeNotUsable},
      {"short of the head", curveOf({{-100, 700}, {4000, 700}}), Stair::kEdgeMissesComponent},
      {"ending where the first flight ends", curveOf({{-100, 700}, {2000, 700}}),
       Stair::kEdgeMissesComponent},
      {"starting past the foot", curveOf({{100, 700}, {6000, 700}}), Stair::kEdgeMissesComponent},
  };
  // The curve crossing itself runs out along y = 700 to x = 6000 and comes back through that line
  // at x = 4800 and again at x = 3000. It does reach past both ends of the stair, so the crossing
  // is its one fault.
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    auto stair = stairOf(landingInLine());
    const QorStairData before = stair->data().copy();
    EXPECT_EQ(stair->setCustomEdge(*r.curve, false), r.answer);
    EXPECT_TRUE(stair->data() == before);
  }
  // The curve is long enough here, but a stair without components has no side to take it, and the
  // answer is the same as for an unusable curve.
  QorDbStair notLaidOut;
  EXPECT_EQ(notLaidOut.setCustomEdge(*curveOf({{-100, 700}, {6000, 700}}), true),
            QorDbStair::kEdgeNotUsable);
}

// The three ways of asking must agree on a plain stair, so one set of checks runs over all of
// them. They share the curves declared above, which each call has to replace and not extend.
TEST_F(QorStairQueriesTest, PlanLinesJoinTheComponentsSidesAndWalkingLine)
{
  auto stair = stairOf(landingInLine());
  QorGePolyline2d left, right, centre, outline;
  using Read = std::function<Kymo::ErrorStatus(const QorDbStair&)>;
  const Read reads[] = {
      [&](const QorDbStair& s) { return s.getOutlines(left, right, centre); },
      [&](const QorDbStair& s) { return s.getEdges(left, right, centre); },
      [&](const QorDbStair& s) { return s.getPlanCurves(left, right, centre); },
  };
  for (const Read& read : reads) {
    left.addPoints({{0, 9}, {1, 9}}); // what the caller had is replaced
    ASSERT_EQ(read(*stair), Kymo::eOk);
    EXPECT_TRUE(left.startPoint().isEqualTo({0, 500}));
    EXPECT_TRUE(left.endPoint().isEqualTo({5000, 500}));
    EXPECT_NEAR(left.length(), 5000, 1e-6);
    EXPECT_TRUE(right.startPoint().isEqualTo({0, -500}));
    EXPECT_NEAR(right.length(), 5000, 1e-6);
    EXPECT_TRUE(centre.startPoint().isEqualTo({0, 0}));
    EXPECT_TRUE(centre.endPoint().isEqualTo({5000, 0}));
    EXPECT_TRUE(left.isContinuous() && right.isContinuous() && centre.isContinuous());
    EXPECT_EQ(read(QorDbStair()), Kymo::eNotApplicable);
  }
  ASSERT_EQ(stair->getOutline(outline), Kymo::eOk);
  EXPECT_TRUE(outline.isClosed());
  // Twice the length of 5000 and twice the width of 1000.
  EXPECT_NEAR(outline.length(), 12000, 1e-6);
  // An arc of a custom edge stays an arc, and turns the other way back along the right.
  ASSERT_EQ(
      stair->setCustomEdge(
          *curveOf({{-100, -700}, {2000, -700}, {3000, -700}, {6000, -700}}, {0, -0.5, 0}), false),
      Kymo::eOk);
  ASSERT_EQ(stair->getOutlines(left, right, centre), Kymo::eOk);
  // The bulge is -0.5 along the right edge as climbed. The outline walks that side from the head
  // back to the foot, which turns the same arc round, so it is counted there as 0.5.
  EXPECT_EQ(bulgesNear(right, -0.5), 1);
  ASSERT_EQ(stair->getOutline(outline), Kymo::eOk);
  EXPECT_EQ(bulgesNear(outline, 0.5), 1);
  EXPECT_EQ(QorDbStair().getOutline(outline), Kymo::eNotApplicable);
}

// A U has two flights with the landing between them as component 1, so the riser numbers run on
// from component 0 to component 2. The rows take the foot, a riser inside the first flight, that
// flight's last riser and the first one beyond the landing.
TEST_F(QorStairQueriesTest, ARunGivesEachRisersDistanceComponentAndLine)
{
  auto stair = stairOf(uShape());
  const QorStairRun& run = *stair->run(0);
  ASSERT_EQ(run.riserCount(), stair->riserCount());
  double tread = stair->calculationRules().tread();
  const int second = stair->component(2)->firstRiser();
  const struct {
    int riser;
    int component;
    double distance;
  } risers[] = {{0, 0, 0.0},
                {3, 0, 3 * tread},
                {second - 1, 0, (second - 1) * tread},
                {second, 2, run.distanceAtRiser(second)}};
  for (const auto& r : risers) {
    SCOPED_TRACE(r.riser);
    // Both start at values no riser has, so a call that reported success without filling them in
    // would be noticed.
    double distance = -1;
    int component = -1;
    ASSERT_EQ(run.riserDistance(r.riser, distance, component), Kymo::eOk);
    EXPECT_EQ(component, r.component);
    EXPECT_NEAR(distance, r.distance, 1e-9);
    QorStairLine line, expected;
    ASSERT_EQ(run.getRiserLine(r.riser, line), Kymo::eOk);
    ASSERT_TRUE(qorStairLineEnds(stair->riserLine(r.riser), expected));
    EXPECT_EQ(line, expected);
  }
  // The second flight lies beyond the landing, and the run's path goes
  // through the landing's turn points: as long as the distances along it.
  EXPECT_GT(run.distanceAtRiser(second), (second - 1) * tread + 1);
  const std::unique_ptr<QorGePolyline2d> walk = run.path();
  ASSERT_NE(walk, nullptr);
  EXPECT_NEAR(walk->length(), run.distanceAtRiser(stair->riserCount() - 1), 1e-6);
  EXPECT_TRUE(
      walk->startPoint().isEqualTo(QorStairFlight::cast(stair->component(0))->getStartPoint()));
  double distance = 0;
  int component = 0;
  QorStairLine line;
  for (int outside : {-1, stair->riserCount()}) {
    EXPECT_EQ(run.riserDistance(outside, distance, component), Kymo::eInvalidIndex);
    EXPECT_EQ(run.getRiserLine(outside, line), Kymo::eInvalidIndex);
  }
  // Runs compare by content as well as by stair: the same run is equal to itself, one of another
  // stair is not. The temporary stair lives to the end of the whole expression, so its run can
  // still be read in the comparison.
  EXPECT_TRUE(run == *stair->run(0));
  EXPECT_FALSE(run == *stairOf(landingInLine())->run(0));
}

/// The point of a curve at a distance from its start; false when there is none.
bool pointAtDistance(const QorGeCompCurve2d& curve, double distance, KyGePoint2d& point)
{
  int index = 0;
  double param = 0;
  // The distance is turned into a segment and a parameter on that segment, and the point is then
  // taken from the segment's own curve, as a param means nothing on another one.
  if (!curve.getParamAtDistance(distance, index, param, true))
    return false;
  point = curve.segmentAt(index)->curve()->evalPoint(param);
  return true;
}

/// A spiral of 1.5 turns, counter-clockwise (orientation 0) or clockwise (1).
std::unique_ptr<QorStairShapeSpiral> spiralTurning(int orientation)
{
  auto spiral = std::make_unique<QorStairShapeSpiral>();
  EXPECT_EQ(spiral->setHorizontalOrientation(orientation), Kymo::eOk);
  EXPECT_EQ(spiral->setArcAngle(3 * std::numbers::pi), Kymo::eOk);
  return spiral;
}

// The grips find a riser or a landing's middle at the run's distance along
// the run's path: each riser's middle lies there, on straight flights, past
// landings and round a spiral's arcs either way.
TEST_F(QorStairQueriesTest, EachRiserLiesOnTheRunsPathAtItsDistance)
{
  const struct {
    const char* name;
    std::unique_ptr<QorStairShape> shape;
  } cases[] = {{"landing in line", landingInLine()},
               {"U", uShape()},
               {"spiral counter-clockwise", spiralTurning(0)},
               {"spiral clockwise", spiralTurning(1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stair takes over its shape, and the table is const, so it is given a copy.
    auto stair = stairOf(c.shape->copy());
    const QorStairRun& run = *stair->run(0);
    const std::unique_ptr<QorGePolyline2d> path = run.path();
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->length(), run.distanceAtRiser(run.riserCount() - 1), 1e-6);
    for (int riser = 0; riser < run.riserCount(); ++riser) {
      QorStairLine line;
      ASSERT_EQ(run.getRiserLine(riser, line), Kymo::eOk);
      KyGePoint2d at;
      // The top riser lies at the end, give or take the rounding of the arcs' lengths.
      ASSERT_TRUE(pointAtDistance(*path, std::min(run.distanceAtRiser(riser), path->length()), at));
      EXPECT_TRUE(at.isEqualTo(line.left + (line.right - line.left) / 2.0)) << riser;
    }
  }
}

// Both calls have an argument-free form that stands for the first one of the run, which the grips
// use. A run without a landing answers a length of 0 rather than failing.
TEST_F(QorStairQueriesTest, ARunGivesItsFirstFlightAndLandingLengthUnasked)
{
  auto stair = stairOf(landingInLine());
  const QorStairRun& run = *stair->run(0);
  EXPECT_EQ(run.flight(), stair->component(0));
  EXPECT_NEAR(run.landingLength(), 1000, 1e-9);
  // The landing's middle, where its grip stands, from the riser it starts on.
  KyGePoint2d middle;
  // The landing starts on riser 8 at distance 2000 and half of its 1000 is 500, so the point is
  // the path's at 2500.
  ASSERT_TRUE(pointAtDistance(
      *run.path(), run.distanceAtRiser(run.landingStartRiser(0)) + 0.5 * run.landingLength(),
      middle));
  EXPECT_TRUE(middle.isEqualTo({2500, 0}));
  EXPECT_EQ(run.components(), (std::vector<int>{0, 1, 2}));
  auto straight = stairOf(pathOf({{{0, 0}, 1}, {{4000, 0}, 1}}));
  EXPECT_EQ(straight->run(0)->landingLength(), 0);
  EXPECT_EQ(straight->run(0)->flight(), straight->component(0));
  // A single riser stands at the run's foot, its flight having no tread.
  QorStairCalculationRules low = straight->calculationRules();
  // 100 is low enough for one riser. With one riser there are no treads to share the flight's
  // length, and the distance of riser 0 must still come out as exactly 0.
  ASSERT_EQ(low.setHeight(100), Kymo::eOk);
  ASSERT_EQ(low.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
  ASSERT_EQ(straight->setCalculationRules(low), Kymo::eOk);
  ASSERT_EQ(straight->update(), Kymo::eOk);
  ASSERT_EQ(straight->run(0)->riserCount(), 1);
  double distance = -1;
  int component = -1;
  ASSERT_EQ(straight->run(0)->riserDistance(0, distance, component), Kymo::eOk);
  EXPECT_EQ(distance, 0);
  // A component not laid out has no walking line to join.
  std::vector<KyGePoint2d> points{{1, 1}};
  std::vector<double> bulges{1};
  QorStairFlight().walkVertices(points, bulges);
  EXPECT_TRUE(points.empty() && bulges.empty());
}

// Either end of a flight, straight or round a spiral, gives the way it climbs.
TEST_F(QorStairQueriesTest, AFlightGivesItsDirectionFromEitherEnd)
{
  auto bent = stairOf(pathOf({{{0, 0}, 1}, {{3000, 0}, 1}, {{3000, 3000}, 1}}));
  auto round = stairOf(spiralTurning(0));
  const auto& flight = *QorStairFlight::cast(bent->component(0));
  const auto& spiral = *QorStairFlight::cast(round->component(0));
  // The spiral climbs anticlockwise about its centre; a half turn on and at
  // its end, one and a half turns on, it climbs the other way.
  const KyGeVector2d out = spiral.getStartPoint() - spiral.spiralCenter();
  // The outward radius turned a quarter to the left and cut to length 1: the way round for a
  // counter-clockwise climb.
  const KyGeVector2d up = KyGeVector2d(-out.y, out.x) / std::hypot(out.x, out.y);
  const struct {
    const char* name;
    const QorStairFlight& flight;
    double distance;
    bool fromStart;
    KyGeVector2d expected;
  } cases[] = {{"bent at its start", flight, 0.0, true, {1, 0}},
               {"bent at its end", flight, 0.0, false, {0, 1}},
               {"bent before its corner from the end", flight, 3500.0, false, {1, 0}},
               {"bent past its corner from the start", flight, 3500.0, true, {0, 1}},
               {"spiral at its start", spiral, 0.0, true, up},
               {"spiral at its end", spiral, 0.0, false, up * -1.0},
               {"spiral a half turn on", spiral, spiral.walkLength() / 3.0, true, up * -1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyGeVector2d direction;
    ASSERT_EQ(c.flight.getDirection(direction, c.distance, c.fromStart), Kymo::eOk);
    EXPECT_NEAR(direction.x, c.expected.x, 1e-9);
    EXPECT_NEAR(direction.y, c.expected.y, 1e-9);
  }
  KyGeVector2d direction;
  // Just before the start, just past the 6000 of the flight, and NaN. NaN compares false with both
  // bounds, so a plain range check would let it through.
  for (double off : {-1.0, 6001.0, std::nan("")})
    EXPECT_EQ(flight.getDirection(direction, off, true), Kymo::eInvalidInput) << off;
  EXPECT_EQ(QorStairFlight().getDirection(direction, 0.0, true), Kymo::eNotApplicable);
}

// The edge grips move one vertex of an edge, its two segments following.
TEST_F(QorStairQueriesTest, AnEdgesVertexMovesWithItsSegments)
{
  const std::vector<KyGePoint2d> edge{{0, 0}, {1000, 0}, {2000, 0}};
  const KyGeVector2d up(0, 300);
  const struct {
    const char* name;
    std::vector<KyGePoint2d> points;
    int vertex;
    std::vector<KyGePoint2d> expected;
  } cases[] = {{"the first", edge, 0, {{0, 300}, {1000, 0}, {2000, 0}}},
               {"an inner", edge, 1, {{0, 0}, {1000, 300}, {2000, 0}}},
               {"the last", edge, 2, {{0, 0}, {1000, 0}, {2000, 300}}},
               {"the first of a closed",
                {{0, 0}, {1000, 0}, {0, 1000}, {0, 0}},
                0,
                {{0, 300}, {1000, 0}, {0, 1000}, {0, 300}}},
               {"the last of a closed",
                {{0, 0}, {1000, 0}, {0, 1000}, {0, 0}},
                3,
                {{0, 300}, {1000, 0}, {0, 1000}, {0, 300}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto curve = curveOf(c.points);
    ASSERT_EQ(qorStairMovePolylineVertex(*curve, c.vertex, up), Kymo::eOk);
    EXPECT_EQ(qorPolylineVertices(curve.get()), c.expected);
  }
  // An arc's end follows its vertex and the arc keeps its ends.
  auto arcs = curveOf(edge, {0.5, 0});
  ASSERT_EQ(qorStairMovePolylineVertex(*arcs, 1, up), Kymo::eOk);
  EXPECT_TRUE(arcs->segmentAt(0)->endPoint().isEqualTo({1000, 300}));
  EXPECT_TRUE(arcs->segmentAt(0)->startPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(arcs->isContinuous());
  auto line = curveOf(edge);
  for (int outside : {-1, 3})
    EXPECT_EQ(qorStairMovePolylineVertex(*line, outside, up), Kymo::eInvalidIndex) << outside;
  EXPECT_EQ(qorStairMovePolylineVertex(*line, 1, {std::nan(""), 0}), Kymo::eInvalidInput);
  // The refused calls above were made on this same curve, which must still have its three points
  // where they began.
  EXPECT_EQ(qorPolylineVertices(line.get()), edge);
  QorGePolyline2d empty;
  EXPECT_EQ(qorStairMovePolylineVertex(empty, 0, up), Kymo::eInvalidIndex);
}

/// The risers of each flight of a stair, in walking order.
std::vector<int> flightRisers(const QorDbStair& stair)
{
  // Landings are skipped, so the numbers add up to the stair's total: 9 and 8 for the 17 risers of
  // landingInLine.
  std::vector<int> risers;
  for (int i = 0; i < stair.componentCount(); ++i) {
    if (QorStairFlight::cast(stair.component(i)))
      risers.push_back(stair.component(i)->riserCount());
  }
  return risers;
}

// With landing riser r the flight below has r + 1 risers and the one above 17 - r - 1, so riser 10
// gives 11 and 6. The total never changes, nor do the ends of the stair at 0 and 5000. The landing
// slides between them and the treads are shared out anew.
TEST_F(QorStairQueriesTest, AnInLineLandingMovesByWholeTreadsAndTheTotalIsKept)
{
  // 17 risers: 15 treads shared by the flights' 2000 and 2000, eight and seven.
  const struct {
    const char* name;
    int riser;
    std::vector<int> risers;
  } cases[] = {{"where it is", 8, {9, 8}},
               {"two treads up", 10, {11, 6}},
               {"five treads down", 3, {4, 13}},
               {"one tread above the foot", 1, {2, 15}},
               {"one tread below the top", 14, {15, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stair = stairOf(landingInLine());
    ASSERT_EQ(flightRisers(*stair), (std::vector<int>{9, 8}));
    QorStairRun* run = stair->run(0);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->landingStartRiser(0), 8);
    ASSERT_EQ(run->setLandingStartRiser(0, c.riser, true), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
    // The run the stair handed out answers for the stair as it is now.
    EXPECT_EQ(run->landingStartRiser(0), c.riser);
    EXPECT_EQ(flightRisers(*stair), c.risers);
    EXPECT_EQ(stair->riserCount(), 17);
    // The landing keeps its length and starts on its riser's line; the
    // flights keep the stretch's ends and share the rest in even treads.
    const double tread = 4000.0 / 15;
    EXPECT_NEAR(run->landingLength(0), 1000, 1e-9);
    EXPECT_NEAR(run->distanceAtRiser(c.riser), c.riser * tread, 1e-9);
    QorStairLine line;
    ASSERT_TRUE(qorStairLineEnds(stair->riserLine(c.riser), line));
    EXPECT_NEAR(line.left.x, c.riser * tread, 1e-9);
    // The next riser stands at the landing's far end, so it lies the landing's 1000 further along
    // and not one tread. For riser 10 that is from 2666.7 to 3666.7.
    ASSERT_TRUE(qorStairLineEnds(stair->riserLine(c.riser + 1), line));
    EXPECT_NEAR(line.left.x, c.riser * tread + 1000, 1e-9);
    ASSERT_TRUE(qorStairLineEnds(stair->riserLine(16), line));
    EXPECT_NEAR(line.left.x, 5000, 1e-9);
    const std::vector<KyGePoint2d> outline = stair->component(1)->outline();
    const auto [low, high] = std::minmax_element(
        outline.begin(), outline.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    EXPECT_NEAR(low->x, c.riser * tread, 1e-9);
    EXPECT_NEAR(high->x, c.riser * tread + 1000, 1e-9);
    // A landing has no riser of its own to start with: the number it gives is that of the riser
    // following it, one more than the riser it starts on.
    EXPECT_EQ(stair->component(1)->firstRiser(), c.riser + 1);
    // The placed riser is kept in the stair's data, which is what files, copies and undo carry.
    EXPECT_EQ(stair->data().landingRisers, (std::vector<std::int32_t>{c.riser}));
  }
}

// A placement lives in landingRisers until it is given back or no longer fits. The run is held by
// reference across several updates, and it must answer for the stair's current layout after each
// of them.
TEST_F(QorStairQueriesTest, APlacedLandingStaysOnItsRiserUntilItNoLongerFits)
{
  auto stair = stairOf(landingInLine());
  QorStairRun& run = *stair->run(0);
  ASSERT_EQ(run.setLandingStartRiser(0, 11, true), Kymo::eOk);
  // Placed, not moved: the stair moves it at its next update.
  EXPECT_EQ(run.landingStartRiser(0), 8);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  // Changes the height as a user would and lays the stair out again. 3600 gives 20 risers and 1400
  // gives 8.
  const auto climb = [&](double height) {
    QorStairCalculationRules rules = stair->calculationRules();
    EXPECT_EQ(rules.setHeight(height), Kymo::eOk);
    EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
    EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
    EXPECT_EQ(stair->update(), Kymo::eOk);
  };
  climb(3600);
  // The landing stays on riser 11, so twelve risers lie below it and the added ones go to the
  // flight above, 20 - 12 = 8.
  EXPECT_EQ(flightRisers(*stair), (std::vector<int>{12, 8}));
  // Eight risers leave the flight after riser 11 none: the landing goes
  // back to its place by length, and stays there when the stair grows again.
  climb(1400);
  EXPECT_EQ(flightRisers(*stair), (std::vector<int>{4, 4}));
  EXPECT_TRUE(stair->data().landingRisers.empty());
  climb(3600);
  // By length the two equal flights share 20 risers as ten and ten, so the landing starts on riser
  // 9. Had the placement been kept, it would be back on riser 11.
  EXPECT_EQ(run.landingStartRiser(0), 9);
  // Given back to the layout, a placed landing goes back to its place by length.
  ASSERT_EQ(run.setLandingStartRiser(0, 4, true), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  EXPECT_EQ(run.landingStartRiser(0), 4);
  // The last argument set to false takes the placement back; the landing goes to riser 9 and not
  // to the 4 that is passed along.
  ASSERT_EQ(run.setLandingStartRiser(0, 4, false), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  EXPECT_EQ(run.landingStartRiser(0), 9);
  EXPECT_TRUE(stair->data().landingRisers.empty());
}

// The statuses differ by cause. A riser or landing number that does not exist is eInvalidIndex, an
// existing riser that would leave a flight without a tread or the landing over a corner is
// eInvalidInput, and a landing that turns the stair cannot be slid at all and gives
// eNotApplicable.
TEST_F(QorStairQueriesTest, ALandingPlacementThatCantBeIsRefusedAndChangesNothing)
{
  // The flight after the landing turns a corner 1000 along.
  const auto bent = [] {
    return pathOf({{{0, 0}, 1}, {{2000, 0}, 2}, {{3000, 0}, 3}, {{4000, 0}, 1}, {{4000, 1000}, 1}});
  };
  const auto quarter = [] {
    return pathOf({{{0, 0}, 1}, {{2500, 0}, 2}, {{2500, 1}, 3}, {{2500, 2500}, 1}});
  };
  const auto halfTurn = [] {
    auto u = uShape();
    EXPECT_EQ(u->setTurnType(QorStairShapeU::kHalfTurn), Kymo::eOk);
    return u;
  };
  // A flight needs two risers to have a tread. Riser 0 leaves one below and riser 15 leaves one
  // above, so the usable range in line is 1 to 14. In the bent stair the corner lies 4000 along
  // the path; from riser 12 the landing would reach from 3200 to 4200, over the corner.
  const struct {
    const char* name;
    std::function<std::unique_ptr<QorStairShape>()> shape;
    int landing;
    int riser;
    Kymo::ErrorStatus status;
  } cases[] = {
      {"no landing before the first", landingInLine, -1, 8, Kymo::eInvalidIndex},
      {"no landing after the last", landingInLine, 1, 8, Kymo::eInvalidIndex},
      {"below the foot", landingInLine, 0, -1, Kymo::eInvalidIndex},
      {"above the top", landingInLine, 0, 17, Kymo::eInvalidIndex},
      {"no tread left below", landingInLine, 0, 0, Kymo::eInvalidInput},
      {"one riser left above", landingInLine, 0, 15, Kymo::eInvalidInput},
      {"no riser left above", landingInLine, 0, 16, Kymo::eInvalidInput},
      {"across the corner of the flight after", bent, 0, 12, Kymo::eInvalidInput},
      {"a landing that turns the stair", quarter, 0, 5, Kymo::eNotApplicable},
      {"a U's landing", uShape, 0, 5, Kymo::eNotApplicable},
      {"a U's turn", halfTurn, 0, 5, Kymo::eNotApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stair = stairOf(c.shape());
    const QorStairData before = stair->data().copy();
    EXPECT_EQ(stair->run(0)->setLandingStartRiser(c.landing, c.riser, true), c.status);
    EXPECT_TRUE(stair->data() == before);
    // The update would carry out a placement that had been noted in spite of the refusal, so the
    // data is compared once more after it.
    ASSERT_EQ(stair->update(), Kymo::eOk);
    EXPECT_TRUE(stair->data() == before);
  }
  // Components no path makes: a landing beside another, or at an end.
  QorStairComponents parts;
  for (int kind : {QorStairComponent::kFlight, QorStairComponent::kLanding,
                   QorStairComponent::kLanding, QorStairComponent::kFlight})
    parts.push_back(QorStairComponent::make(kind));
  // Numbers 1 and 2 are the landings side by side, 0 and 3 are flights and 4 is past the end; none
  // of them is a landing with a flight on either side.
  for (int index : {0, 1, 2, 3, 4})
    EXPECT_EQ(qorMoveStairLanding(parts, index, 1), Kymo::eNotApplicable) << index;
  // Just short of the corner, the landing lies on the flight's first leg.
  auto stair = stairOf(bent());
  // Riser 11 puts the landing from about 2933.3 to 3933.3, which ends before the corner at 4000.
  ASSERT_EQ(stair->run(0)->setLandingStartRiser(0, 11, true), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  EXPECT_EQ(stair->run(0)->landingStartRiser(0), 11);
}

// The first flag picks the tread line over the riser line of the same number, the second the right
// end over the left. The moved end is stored beside the layout, which is why a new update does not
// bring the calculated end back.
TEST_F(QorStairQueriesTest, MovedTreadEndsAreKeptByTheStair)
{
  auto stair = stairOf(landingInLine());
  QorStairLine tread, riser;
  ASSERT_TRUE(qorStairLineEnds(stair->treadLine(3), tread));
  ASSERT_TRUE(qorStairLineEnds(stair->riserLine(3), riser));
  KyGePoint2d end;
  ASSERT_EQ(QorStairWinder::getTreadEnd(*stair, 3, true, true, end), Kymo::eOk);
  EXPECT_EQ(end, tread.right);
  ASSERT_EQ(QorStairWinder::setTreadEnd(*stair, 3, true, true, {900, -650}), Kymo::eOk);
  ASSERT_EQ(QorStairWinder::setTreadEnd(*stair, 3, true, true, {950, -600}), Kymo::eOk);
  // Line, kind and side together name an end, so the second move replaces the stored point and no
  // second entry may appear.
  EXPECT_EQ(stair->data().treadEnds.size(), 1u) << "a moved end moves again, not twice";
  ASSERT_EQ(QorStairWinder::getTreadEnd(*stair, 3, true, true, end), Kymo::eOk);
  EXPECT_EQ(end, KyGePoint2d(950, -600));
  QorStairLine moved;
  ASSERT_TRUE(qorStairLineEnds(stair->treadLine(3), moved));
  EXPECT_EQ(moved.left, tread.left);
  EXPECT_EQ(moved.right, KyGePoint2d(950, -600));
  // The riser line of the same number is another line.
  ASSERT_TRUE(qorStairLineEnds(stair->riserLine(3), moved));
  EXPECT_EQ(moved, riser);
  ASSERT_EQ(stair->update(), Kymo::eOk);
  ASSERT_TRUE(qorStairLineEnds(stair->treadLine(3), moved));
  EXPECT_EQ(moved.right, KyGePoint2d(950, -600)) << "a new layout keeps what the user moved";
  const QorStairData before = stair->data().copy();
  EXPECT_EQ(stair->setTreadEnd(3, false, false, {kNaN, 0}), Kymo::eInvalidInput);
  // The riser count is itself one past the last riser number. The data is compared after these
  // refusals, so none of them may leave an entry behind.
  EXPECT_EQ(stair->setTreadEnd(stair->riserCount(), false, false, {0, 0}), Kymo::eInvalidIndex);
  EXPECT_EQ(stair->treadEnd(-1, false, true, end), Kymo::eInvalidIndex);
  EXPECT_TRUE(stair->data() == before);
}

/// A winder type record of each kind class in the drawing's dictionary, and
/// the dictionary's own "Standard" and a new record of its.
struct Winders {
  KyDbObjectId plain, singlePoint, manual, fixedTurns, standard, made;
};

// setAt takes over each record and gives its id back, and those ids are what the tests open the
// winders by. The records differ by class alone, as nothing else is set on them here.
Winders addWinders(KyDbDatabase& db)
{
  Winders ids;
  QorDictStairWinderType types(&db);
  EXPECT_TRUE(types.isValid());
  ids.standard = types.getStandardRecordId();
  EXPECT_EQ(types.setAt("Made", types.createRecord(), &ids.made), Kymo::eOk);
  EXPECT_EQ(types.setAt("Plain", std::make_unique<QorDbStairWinderType>(), &ids.plain), Kymo::eOk);
  EXPECT_EQ(types.setAt("Single", std::make_unique<QorStairWinderSinglePoint>(), &ids.singlePoint),
            Kymo::eOk);
  EXPECT_EQ(types.setAt("Manual", std::make_unique<QorStairWinderManual>(), &ids.manual),
            Kymo::eOk);
  EXPECT_EQ(types.setAt("Fixed", std::make_unique<QorStairWinderFixedTurns>(), &ids.fixedTurns),
            Kymo::eOk);
  return ids;
}

// Takes one of the open functions and tells whether it accepts the object. The pointer comes back
// open and no guard looks after it, so it is closed here; left open for read, it would stand in
// the way of a later open for write.
template <class Winder>
bool opensAs(Kymo::ErrorStatus (*open)(Winder*&, KyDbObjectId, KyDbOpenMode, bool), KyDbObjectId id)
{
  Winder* winder = nullptr;
  if (open(winder, id, KyDbOpenMode::eForRead, false) != Kymo::eOk)
    return false;
  winder->close();
  return true;
}

// Each record is tried with every open function, so the table checks the refusals along with the
// successes. A plain winder type is refused even by the general one. The dictionary's own records,
// standard or newly made, count as single-point winders.
void expectWinderKinds(const Winders& ids)
{
  const struct {
    const char* name;
    KyDbObjectId id;
    bool any, singlePoint, manual, fixedTurns;
  } cases[] = {{"a plain winder type", ids.plain, false, false, false, false},
               {"single point", ids.singlePoint, true, true, false, false},
               {"the dictionary's standard", ids.standard, true, true, false, false},
               {"the dictionary's new record", ids.made, true, true, false, false},
               {"manual", ids.manual, true, false, true, false},
               {"fixed turns", ids.fixedTurns, true, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(opensAs(&qorOpenStairWinder, c.id), c.any);
    EXPECT_EQ(opensAs(&qorOpenStairWinderSinglePoint, c.id), c.singlePoint);
    EXPECT_EQ(opensAs(&qorOpenStairWinderManual, c.id), c.manual);
    EXPECT_EQ(opensAs(&qorOpenStairWinderFixedTurns, c.id), c.fixedTurns);
  }
}

// A record of a kind class has its kind fixed by that class: setting the same kind is accepted,
// another is refused. The plain record at the end takes a kind as a value, provided it is one of
// those known, and 4 is not.
TEST_F(QorStairQueriesTest, AWinderStyleNamesAWinderWhoseKindIsItsClass)
{
  const Winders ids = addWinders(mDb);
  expectWinderKinds(ids);
  QorDbStairWinderStyle style;
  ASSERT_EQ(style.setWinderTypeId(ids.manual), Kymo::eOk);
  EXPECT_EQ(style.winderId(), ids.manual);
  KyDbOpenGuard<QorDbStairWinderType> manual(ids.manual, KyDbOpenMode::eForWrite);
  ASSERT_EQ(manual.status(), Kymo::eOk);
  EXPECT_EQ(manual->winderKind(), QorStairWinderTypeData::kManual);
  EXPECT_EQ(manual->setWinderKind(QorStairWinderTypeData::kSinglePoint), Kymo::eInvalidInput);
  EXPECT_EQ(manual->setWinderKind(QorStairWinderTypeData::kManual), Kymo::eOk);
  KyDbOpenGuard<QorStairWinder> standard(ids.standard, KyDbOpenMode::eForRead);
  ASSERT_EQ(standard.status(), Kymo::eOk);
  EXPECT_EQ(standard->winderKind(), QorStairWinderTypeData::kSinglePoint);
  EXPECT_TRUE(standard->supportsCount());
  QorDbStairWinderType plain;
  EXPECT_EQ(plain.setWinderKind(QorStairWinderTypeData::kFixedTurns), Kymo::eOk);
  EXPECT_EQ(plain.setWinderKind(4), Kymo::eInvalidInput);
}

// The kind is a matter of class, so reading back has to make objects of the right class and not
// just restore a number. Running the same table over the drawing that was read shows that it does.
TEST_F(QorStairQueriesTest, WinderKindsSurviveBothFormats)
{
  const Winders ids = addWinders(mDb);
  for (const char* name : {"QorStairWinders.qdf", "QorStairWinders.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // Finds the counterpart of a written record by handle, as the ids of the first drawing do not
    // apply to the second.
    const auto in = [&](KyDbObjectId written) {
      KyDbObjectId id;
      EXPECT_EQ(read.getKyDbObjectId(id, written.handle()), Kymo::eOk);
      return id;
    };
    expectWinderKinds({in(ids.plain), in(ids.singlePoint), in(ids.manual), in(ids.fixedTurns),
                       in(ids.standard), in(ids.made)});
  }
}

// Reads a foreign record into a manual winder in both formats. Either read has to end in a refusal
// with the winder's kind and count setting as they were before it.
TEST_F(QorStairQueriesTest, AWinderFiledWithAnotherKindIsRefusedAndKept)
{
  const Winders ids = addWinders(mDb);
  KyDbOpenGuard<QorStairWinderManual> manual(ids.manual, KyDbOpenMode::eForWrite);
  ASSERT_EQ(manual.status(), Kymo::eOk);
  // Set to a known value beforehand, to be looked for after each refused read.
  ASSERT_EQ(manual->setSupportsCount(true), Kymo::eOk);
  // A single-point winder's record files as a manual one would, but its kind.
  KyDbOpenGuard<QorStairWinderSinglePoint> single(ids.singlePoint, KyDbOpenMode::eForRead);
  KyDbQdfMemoryFiler qdf(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(single->qdfOutFields(&qdf), Kymo::eOk);
  KyDbQdfMemoryFiler qdfIn(KyDb::kFileFiler, &mDb, qdf.buffer());
  EXPECT_EQ(manual->qdfInFields(&qdfIn), Kymo::eInvalidInput);
  EXPECT_EQ(manual->winderKind(), QorStairWinderTypeData::kManual);
  EXPECT_TRUE(manual->supportsCount());

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(manual->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  // The groups are the manual winder's own apart from the replaced group 70, the kind, so the
  // refusal can come from nothing else in the record.
  KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, &mDb,
                           qorReplacedDxfGroup(dxf.items(), "QorDbStairWinderType", 70, 0,
                                               std::int64_t(QorStairWinderTypeData::kFixedTurns)));
  EXPECT_EQ(manual->dxfInFields(&dxfIn), Kymo::eInvalidInput);
  EXPECT_EQ(manual->winderKind(), QorStairWinderTypeData::kManual);
  EXPECT_TRUE(manual->supportsCount());
}

/// A stair with its landing placed, whose components hold an edge with an
/// arc and a moved tread end.
KyDbObjectId addCurvedStair(KyDbDatabase& db)
{
  // The landing is placed and laid out first, so the edge is cut to the components as they will
  // stay. Riser 6 puts the landing from 6 * 266.67 = 1600 to 2600, while the arc of the edge runs
  // from 2000 to 3000. The landing therefore gets a line and the first part of the arc, and the
  // flight above it gets the rest.
  auto stair = stairOf(landingInLine());
  EXPECT_EQ(stair->run(0)->setLandingStartRiser(0, 6, true), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  EXPECT_EQ(stair->setCustomEdge(
                *curveOf({{-100, 700}, {2000, 700}, {3000, 700}, {6000, 700}}, {0, 0.5, 0}), true),
            Kymo::eOk);
  EXPECT_EQ(stair->setTreadEnd(2, false, false, {300, 650}), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(stair), id, &db), Kymo::eOk);
  return id;
}

// The stair brings together what a file could lose: a placed landing, an arc cut in two and a
// moved line end. Comparing the data covers all of them; the landing's edge is then read once more
// as a curve, to see that the arc is still an arc.
TEST_F(QorStairQueriesTest, ArcEdgesAndTreadEndsSurviveFilesCopiesAndUndo)
{
  const KyDbObjectId id = addCurvedStair(mDb);
  const auto written = copyOf<QorDbStair>(id);
  ASSERT_EQ(written->data().treadEnds.size(), 1u);
  ASSERT_EQ(written->data().landingRisers, (std::vector<std::int32_t>{6}));
  EXPECT_TRUE(written->data() == copyOf<QorDbStair>(id)->data()) << "a copy";
  for (const char* name : {"QorStairCurved.qdf", "QorStairCurved.dxf"}) {
    SCOPED_TRACE(name);
    const auto got = stairReadBack(mDb, id, path(name));
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->data() == written->data());
    // The placed landing starts before the arc and takes the first part of it.
    QorGePolyline2d edge, kept;
    ASSERT_EQ(got->component(1)->getLeftEdge(edge, 0.0), Kymo::eOk);
    ASSERT_EQ(written->component(1)->getLeftEdge(kept, 0.0), Kymo::eOk);
    ASSERT_EQ(bulgesOf(kept).size(), 2u);
    // The landing's part of the arc ends at 2600 and not at 3000, so its bulge is smaller than the
    // whole arc's 0.5, about 0.28. Chords would give 0.
    EXPECT_GT(bulgesOf(kept).back(), 0.1);
    expectBulges(edge, bulgesOf(kept));
  }
  KyDbUndoController* undo = mDb.undoController();
  // The three edits go into one group, so the single undo below has to bring back the landing, the
  // line end and the edge together.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    ASSERT_EQ(stair->run(0)->setLandingStartRiser(0, 9, true), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
    ASSERT_EQ(stair->setTreadEnd(2, false, false, {320, 640}), Kymo::eOk);
    ASSERT_EQ(stair->setCustomEdge(*curveOf({{-100, 800}, {6000, 800}}), true), Kymo::eOk);
  }
  undo->endGroup();
  EXPECT_FALSE(copyOf<QorDbStair>(id)->data() == written->data());
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(copyOf<QorDbStair>(id)->data() == written->data());
}

/// The lines of a stair's edge sets of kind `kind`, each its two ends.
std::vector<std::pair<KyGePoint2d, KyGePoint2d>> edgeLinesOf(const QorDbStair& stair, int kind)
{
  std::vector<std::pair<KyGePoint2d, KyGePoint2d>> lines;
  std::vector<int> components;
  for (auto set = stair.firstEdgeSet(kind); set; set = stair.nextEdgeSet(*set)) {
    components.push_back(set->componentIndex());
    for (int i = 0; i < set->curveCount(); ++i)
      lines.emplace_back(set->curveAt(i)->startPoint(), set->curveAt(i)->endPoint());
    EXPECT_EQ(set->curveAt(set->curveCount()), nullptr);
  }
  EXPECT_TRUE(std::is_sorted(components.begin(), components.end()));
  return lines;
}

// The edges across the stair where its components meet: the first
// component's start and end, then each later one's end, from its left edge
// to its right; a custom edge moves their ends with it, and they come back
// the same from both file formats.
TEST_F(QorStairQueriesTest, EdgeSetsGiveTheLinesWhereComponentsMeetOnceEach)
{
  const KyDbObjectId id = addCurvedStair(mDb);
  const auto stair = copyOf<QorDbStair>(id);
  ASSERT_EQ(stair->componentCount(), 3);
  std::vector<std::pair<KyGePoint2d, KyGePoint2d>> expected;
  for (int i = 0; i < stair->componentCount(); ++i) {
    QorGePolyline2d left, right;
    ASSERT_EQ(stair->component(i)->getLeftEdge(left, 0.0), Kymo::eOk);
    ASSERT_EQ(stair->component(i)->getRightEdge(right, 0.0), Kymo::eOk);
    if (i == 0)
      expected.emplace_back(left.startPoint(), right.startPoint());
    expected.emplace_back(left.endPoint(), right.endPoint());
  }
  // Returns nothing because ASSERT_EQ can be used in void functions only. When the sizes differ it
  // leaves just this lambda, before an index could run past the shorter list.
  const auto same = [](const auto& got, const auto& wanted) {
    ASSERT_EQ(got.size(), wanted.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(got[i].first.isEqualTo(wanted[i].first)) << i;
      EXPECT_TRUE(got[i].second.isEqualTo(wanted[i].second)) << i;
    }
  };
  same(edgeLinesOf(*stair, QorStairEdgeSet::kEnds), expected);
  EXPECT_NEAR(expected.front().first.y, 700, 1e-6) << "the custom left edge starts the foot line";
  EXPECT_EQ(stair->firstEdgeSet(QorStairEdgeSet::kEnds + 1), nullptr) << "no other kind";
  EXPECT_EQ(QorDbStair().firstEdgeSet(QorStairEdgeSet::kEnds), nullptr) << "not laid out";
  for (const char* name : {"QorStairEdgeSets.qdf", "QorStairEdgeSets.dxf"}) {
    SCOPED_TRACE(name);
    const auto got = stairReadBack(mDb, id, path(name));
    ASSERT_NE(got, nullptr);
    same(edgeLinesOf(*got, QorStairEdgeSet::kEnds), expected);
  }
}

// Each case takes the groups of the intact stair and replaces one value, so a refusal can be put
// down to that value. The same stair is read into again and again, which works because every
// refusal has to leave it equal to what was written.
TEST_F(QorStairQueriesTest, DamagedArcsAndTreadEndsAreRefusedAndTheStairKept)
{
  KyDbOpenGuard<QorDbStair> stair(addCurvedStair(mDb), KyDbOpenMode::eForWrite);
  ASSERT_EQ(stair.status(), Kymo::eOk);
  const QorStairData written = stair->data().copy();
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(stair->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // nth counts the groups of a code from zero, so code 93 with 3 is the fourth such group in the
  // stair's record. The row with a bulge count of 0 damages no value as such: the bulges that
  // follow then belong to no count.
  const struct {
    const char* name;
    int code;
    int nth;
    KyDbDxfItem::Value value;
  } damages[] = {{"a bulge count", 440, 0, std::int64_t(-3)},
                 {"no bulge count where bulges follow", 440, 0, std::int64_t(0)},
                 {"a bulge", 49, 1, kNaN},
                 {"a shape width", 48, 0, 0.0},
                 {"the tread end count", 93, 3, std::int64_t(-1)},
                 {"a tread end's side", 75, 0, std::int64_t(2)},
                 {"a tread end's point", 144, 0, kNaN},
                 {"the placed landing count", 77, 0, std::int64_t(-1)},
                 {"a placed landing's riser", 78, 0, std::int64_t(-2)}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(items, "QorDbStair", damage.code, damage.nth, damage.value));
    // Any error will do here; the test holds the reader to refusing the record, not to a
    // particular status.
    EXPECT_NE(stair->dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(stair->data() == written);
  }
}

// The name follows the path as well as the class: the multi-landing shape as first made is listed
// as straight, and with a landing in it as multi-landing.
TEST_F(QorStairQueriesTest, ListNamesEachShape)
{
  const struct {
    const char* name;
    std::unique_ptr<QorStairShape> shape;
  } shapes[] = {{"U-shaped", uShape()},
                {"straight", std::make_unique<QorStairShapeMultiLanding>()},
                {"multi-landing", landingInLine()},
                {"spiral", std::make_unique<QorStairShapeSpiral>()}};
  for (const auto& c : shapes) {
    SCOPED_TRACE(c.name);
    auto stair = stairOf(c.shape->copy());
    QorDescInfo list;
    stair->describe(list);
    EXPECT_NE(list.toText().find(c.name), std::string::npos) << list.toText();
  }
}

// What nameString returns must be accepted by setNameString as it stands. The test uses no
// drawing, hence TEST and not the fixture.
TEST(QorStairStringerTest, ANameCopiesFromOneStringerToAnother)
{
  QorStairStringer from, to;
  from.setNameString("Left housed");
  to.setNameString(from.nameString());
  EXPECT_EQ(to.name(), "Left housed");
}

} // namespace
