// QorStreamBodyFilterTest.cpp - keeping what is drawn inside a solid as
// stored graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbHatch.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "QorDb2dSection.h"
#include "QorDbAnchorToRef.h"
#include "QorDbClipVol.h"
#include "QorDbMvBlockRef.h"
#include "QorGeProfile.h"
#include "QorModelerDiagnostics.h"
#include "QorSectionShrinkwrapper.h"
#include "QorStorageBody.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"
#include "QorStreamBodyFilter.h"
#include "QorStreamTestDrawing.h"

namespace {

using P = KyGePoint3d;

// The solid runs from (x, y, z) towards positive x, y and z, so cube(5, 5, 5, 10) spans 5 to 15 on
// each axis. Against the filter cube of side 10 it keeps 5 to 10, a volume of 125, which several
// tests below rely on.
Formix::Body cube(double x, double y, double z, double side)
{
  return Formix::Body::box(Formix::Point3d(x, y, z), Formix::Vector3d(side, side, side));
}

// Picks the stream's records of one kind, in the order they were stored. The pointers are
// borrowed: they last as long as the record's owner, which is the stream until copyStorages()
// hands the records over and the receiving vector from then on. Records of other kinds are passed
// over silently, so a test that cares about them has to ask for those kinds too.
template <class Record> std::vector<const Record*> stored(const QorStreamBodyFilter& stream)
{
  std::vector<const Record*> found;
  for (const auto& item : stream.storages())
    if (const auto* record = dynamic_cast<const Record*>(item.get()))
      found.push_back(record);
  return found;
}

// GoogleTest builds a new fixture for each test, so pushed properties, stored records and a
// replaced filter body don't carry over from one test to the next. Within a test they do, which is
// why the table loops empty the stream at the start of each case.
class QorStreamBodyFilterTest : public ::testing::Test {
protected:
  QorStreamBodyFilterTest() : stream(&drawing.db)
  {
    // The filter body: the cube from the origin to (10, 10, 10).
    stream.setFilterBody(std::make_unique<Formix::Body>(cube(0, 0, 0, 10)));
  }

  // Declared before the stream because the stream's constructor takes the address of this
  // drawing's database. Members are destroyed in reverse order, so the database also outlives the
  // stream.
  QorStreamTestDrawing drawing;
  QorStreamBodyFilter stream;
};

// The fixture has set nothing but the filter body, so these are the values the constructor leaves
// behind. A changed default shows up here before it confuses the tests that draw.
TEST_F(QorStreamBodyFilterTest, AFreshStreamSkipsHiddenLayersAndKeepsByLayerColours)
{
  EXPECT_TRUE(stream.skipFrozenLayers());
  EXPECT_TRUE(stream.skipOffLayers());
  EXPECT_TRUE(stream.resolveByBlock());
  EXPECT_FALSE(stream.resolveByLayer());
  EXPECT_FALSE(stream.wantsMappedOutput());
  EXPECT_FALSE(stream.drawsAuxiliaryGraphics());
  EXPECT_TRUE(stream.collectsSolids());
  EXPECT_TRUE(stream.storages().empty());
  stream.setMappedOutput(true);
  EXPECT_TRUE(stream.wantsMappedOutput());
}

// A line that runs in the face y = 0 counts as inside and is still cut at x = 0. The pieces keep
// the direction of the line drawn, so the first point is compared with the end nearer to the
// line's start.
TEST_F(QorStreamBodyFilterTest, LinesKeepTheirPiecesInsideOrOnTheBody)
{
  struct Case {
    const char* name;
    P from, to;
    std::vector<std::pair<P, P>> pieces;
  };
  const Case cases[] = {
      {"crossing one face", P(-5, 5, 5), P(5, 5, 5), {{P(0, 5, 5), P(5, 5, 5)}}},
      {"crossing through", P(-5, 5, 5), P(15, 5, 5), {{P(0, 5, 5), P(10, 5, 5)}}},
      {"wholly inside", P(1, 2, 3), P(4, 5, 6), {{P(1, 2, 3), P(4, 5, 6)}}},
      {"along a face", P(-5, 0, 5), P(5, 0, 5), {{P(0, 0, 5), P(5, 0, 5)}}},
      {"wholly outside", P(-5, -5, 5), P(-1, -5, 5), {}},
      {"of no length", P(5, 5, 5), P(5, 5, 5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taking the records empties the stream, so the count below covers this case alone. The vector
    // is local to the pass and frees the previous case's records when the pass ends.
    std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
    stream.copyStorages(taken);
    stream.linePrimitive(c.from, c.to);
    const auto lines = stored<QorStoragePline>(stream);
    // An assertion rather than an expectation: the loop indexes both lists with the same i, and a
    // difference in length would read past the end of the shorter one.
    ASSERT_EQ(lines.size(), c.pieces.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i]->points().size(), 2u);
      EXPECT_TRUE(lines[i]->points()[0].isEqualTo(c.pieces[i].first));
      EXPECT_TRUE(lines[i]->points()[1].isEqualTo(c.pieces[i].second));
    }
  }
}

// The first segment enters at x = 0 and the second leaves at z = 10. The two pieces meet at (5, 5,
// 5) but stay separate records of two points.
TEST_F(QorStreamBodyFilterTest, PointListsAreClippedSegmentBySegmentAndClosedWhenAsked)
{
  const P points[3] = {P(-5, 5, 5), P(5, 5, 5), P(5, 5, 12)};
  stream.polylinePrimitive(points, 3, false, kQorPointsPlain, nullptr);
  const auto pieces = stored<QorStoragePline>(stream);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[0]->points()[0].isEqualTo(P(0, 5, 5)));
  EXPECT_TRUE(pieces[1]->points()[0].isEqualTo(P(5, 5, 5)));
  EXPECT_TRUE(pieces[1]->points()[1].isEqualTo(P(5, 5, 10)));
  std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
  stream.copyStorages(taken);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_TRUE(stream.storages().empty()) << "the records went to the caller";
  // Closed: the segment back to the first point crosses the body too.
  stream.polylinePrimitive(points, 3, true, kQorPointsSegments, nullptr);
  // The closing segment runs from (5, 5, 12) to (-5, 5, 5). It drops below z = 10 after 2/7 of its
  // length, at x of about 2.14, and leaves at x = 0 halfway along, at z = 8.5. That gives one
  // piece on top of the two from the open list.
  EXPECT_EQ(stored<QorStoragePline>(stream).size(), 3u);
}

// The properties are pushed before the line is drawn, and the record is expected to carry the
// values current at that moment. The line lies wholly inside the cube, so clipping leaves one
// record to look at.
TEST_F(QorStreamBodyFilterTest, RecordsTakeTheStreamsProperties)
{
  stream.pushLayer(drawing.l1);
  stream.pushColorIndex(3);
  stream.pushLineWeight(50);
  stream.pushLinetypeScale(2.0);
  stream.pushSelectionMarker(7);
  stream.line3d(P(1, 1, 1), P(2, 2, 2));
  const auto lines = stored<QorStoragePline>(stream);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->layerId(), drawing.l1);
  EXPECT_EQ(lines[0]->colorIndex(), 3);
  EXPECT_EQ(lines[0]->lineWeight(), 50);
  EXPECT_DOUBLE_EQ(lines[0]->linetypeScale(), 2.0);
  EXPECT_EQ(lines[0]->selectionMarker(), 7);
  // No material was pushed, so the record has the null id.
  EXPECT_TRUE(lines[0]->materialId().isNull());
}

// Layer and linetype ids belong to one database, so a record kept for this drawing can't hold
// those of another. They are replaced by this drawing's layer zero and continuous linetype, while
// a colour index is a plain number and goes through unchanged.
TEST_F(QorStreamBodyFilterTest, GraphicsOfAnotherDrawingTakeLayerZeroAndContinuous)
{
  QorStreamTestDrawing other;
  stream.pushLayer(other.l1);
  stream.pushLinetype(other.db.continuousLinetype());
  stream.pushColorIndex(4);
  stream.line3d(P(1, 1, 1), P(2, 2, 2));
  const auto lines = stored<QorStoragePline>(stream);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->layerId(), drawing.db.layerZero());
  EXPECT_EQ(lines[0]->linetypeId(), drawing.db.continuousLinetype());
  EXPECT_EQ(lines[0]->colorIndex(), 4);
}

// Pieces are given as angle ranges on the arc that was drawn. For the circle around (10, 5, 5)
// with radius 2, x is 10 + 2 cos a, which stays within the body while cos a is not positive: from
// pi/2 to 3 pi/2. The arc from 0 to pi keeps the part of that range it covers, pi/2 to pi.
TEST_F(QorStreamBodyFilterTest, ArcsKeepThePiecesBetweenTheSectionsCrossings)
{
  struct Case {
    const char* name;
    KyGeCircArc3d arc;
    std::vector<std::pair<double, double>> pieces;
  };
  const double pi = std::numbers::pi;
  const KyGeVector3d z = KyGeVector3d::kZAxis;
  const Case cases[] = {
      {"a circle half inside", KyGeCircArc3d(P(10, 5, 5), z, 2.0), {{pi / 2, 3 * pi / 2}}},
      {"a circle wholly inside", KyGeCircArc3d(P(5, 5, 5), z, 2.0), {{0, 2 * pi}}},
      {"an arc entering the body",
       KyGeCircArc3d(P(10, 5, 5), z, KyGeVector3d::kXAxis, 2.0, 0, pi),
       {{pi / 2, pi}}},
      {"a circle in a plane that misses the body", KyGeCircArc3d(P(5, 5, 20), z, 2.0), {}},
      {"a circle wholly outside", KyGeCircArc3d(P(20, 5, 5), z, 2.0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
    stream.copyStorages(taken);
    stream.circArcPrimitive(c.arc);
    const auto arcs = stored<QorStorageArc>(stream);
    ASSERT_EQ(arcs.size(), c.pieces.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
      ASSERT_NE(arcs[i]->arc(), nullptr);
      EXPECT_NEAR(arcs[i]->arc()->startAng(), c.pieces[i].first, 1e-9);
      EXPECT_NEAR(arcs[i]->arc()->endAng(), c.pieces[i].second, 1e-9);
      // A piece is a part of the same circle: the angles are narrowed and the centre stays where
      // it was.
      EXPECT_TRUE(arcs[i]->arc()->center().isEqualTo(c.arc.center()));
    }
  }
  // The half circle's ends lie on the body's face x = 10.
  stream.circArcPrimitive(KyGeCircArc3d(P(10, 5, 5), z, 2.0));
  // The last case of the table stores nothing, so the record at the back is the half circle just
  // drawn.
  const auto arcs = stored<QorStorageArc>(stream);
  ASSERT_FALSE(arcs.empty());
  EXPECT_NEAR(arcs.back()->arc()->startPoint().x, 10.0, 1e-9);
  EXPECT_NEAR(arcs.back()->arc()->endPoint().x, 10.0, 1e-9);
}

TEST_F(QorStreamBodyFilterTest, ArcsAreCutByTheSectionOfTheirOwnPlaneAndFilterBody)
{
  // Arcs in turn in one plane, in others, facing the other way and after a
  // new filter body: each is cut where its own plane meets the body now set.
  struct Case {
    const char* name;
    KyGeCircArc3d arc;
    double newCube; // above 0: the filter body becomes the cube of that side first
    double side;    // of the filter body then set
    std::size_t pieces;
  };
  const KyGeVector3d z = KyGeVector3d::kZAxis;
  // The order of the cases matters, because the filter body stays set from one to the next. The
  // fourth and fifth draw the same circle in z = 2: it gives one piece with the cube of side 10
  // and none once the cube of side 4 is set, since the circle spans x 8 to 12. The sixth then uses
  // the smaller cube without setting it again.
  const Case cases[] = {
      {"half inside in z = 5", KyGeCircArc3d(P(10, 5, 5), z, 2.0), 0, 10, 1},
      {"half inside in x = 5", KyGeCircArc3d(P(5, 10, 5), KyGeVector3d::kXAxis, 2.0), 0, 10, 1},
      {"half inside in z = 5 facing down",
       KyGeCircArc3d(P(10, 5, 5), -z, KyGeVector3d::kXAxis, 2.0, 0, 2 * std::numbers::pi), 0, 10,
       1},
      {"half inside in z = 2", KyGeCircArc3d(P(10, 5, 2), z, 2.0), 0, 10, 1},
      {"in z = 2 outside a smaller body", KyGeCircArc3d(P(10, 5, 2), z, 2.0), 4, 4, 0},
      {"in z = 2 half inside the smaller body", KyGeCircArc3d(P(4, 2, 2), z, 1.0), 0, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.newCube > 0)
      stream.setFilterBody(std::make_unique<Formix::Body>(cube(0, 0, 0, c.newCube)));
    std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
    stream.copyStorages(taken);
    stream.circArcPrimitive(c.arc);
    const auto arcs = stored<QorStorageArc>(stream);
    ASSERT_EQ(arcs.size(), c.pieces);
    for (const QorStorageArc* piece : arcs) {
      // Each circle that leaves a piece is centred on a face where one coordinate equals the side,
      // so the largest coordinate tells where a point lies. For the circle around (10, 5, 5) the
      // ends are (10, 3, 5) and (10, 7, 5), with 10 as the largest, and the middle is (8, 5, 5),
      // with 8.
      const KyGeCircArc3d& arc = *piece->arc();
      // The ends lie on the body's boundary, the middle inside it.
      const KyGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
      const KyGePoint3d ends[] = {arc.startPoint(), arc.endPoint()};
      for (const KyGePoint3d& end : ends)
        EXPECT_NEAR(std::max({end.x, end.y, end.z}), c.side, 1e-9);
      EXPECT_LT(std::max({middle.x, middle.y, middle.z}), c.side - 0.5);
      // With its centre on the face, half of the circle is inside whatever the radius, so the
      // piece sweeps pi. The direction the arc's plane faces makes no difference to that.
      EXPECT_NEAR(arc.endAng() - arc.startAng(), std::numbers::pi, 1e-9);
    }
  }
}

/// The face's corners, rounded for comparing sets of points.
std::vector<std::array<long, 3>> corners(const QorStorageFace& face)
{
  // Coordinates become whole thousandths, so 10 turns into 10000 and tiny rounding differences
  // from the clipping no longer matter.
  std::vector<std::array<long, 3>> rounded;
  for (const P& p : face.points())
    rounded.push_back({std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)});
  // Sorting by x, then y, then z makes the result independent of the corner the face starts at and
  // of its direction. Lists compared with it must be written in the same order.
  std::sort(rounded.begin(), rounded.end());
  return rounded;
}

TEST_F(QorStreamBodyFilterTest, APolygonAcrossTheBoundaryKeepsItsInsidePart)
{
  // A square from x 5 to 15: its inside half ends at the body's face x = 10.
  const P square[4] = {P(5, 2, 5), P(15, 2, 5), P(15, 8, 5), P(5, 8, 5)};
  // Entry i belongs to the edge from point i to the next one. Entry 0 hides the edge from (5, 2,
  // 5) to (15, 2, 5), the one along y = 2.
  const std::uint8_t shown[4] = {0, 1, 1, 1};
  stream.polygonPrimitive(square, shown, 4);
  const auto faces = stored<QorStorageFace>(stream);
  ASSERT_EQ(faces.size(), 1u);
  const std::vector<std::array<long, 3>> inside = {
      {5000, 2000, 5000}, {5000, 8000, 5000}, {10000, 2000, 5000}, {10000, 8000, 5000}};
  EXPECT_EQ(corners(*faces[0]), inside);
  // What is left of the hidden bottom edge stays hidden.
  const std::vector<int> visibility = faces[0]->edgeVisibility();
  ASSERT_EQ(visibility.size(), 4u);
  // The clipped face may start at another corner than the square did, so the hidden edge is found
  // by its position: both of its ends have y = 2. The other three must show, including the new
  // edge along x = 10 that the cut made.
  for (std::size_t i = 0; i < 4; ++i) {
    const P& from = faces[0]->points()[i];
    const P& to = faces[0]->points()[(i + 1) % 4];
    const bool bottom = std::abs(from.y - 2) < 1e-9 && std::abs(to.y - 2) < 1e-9;
    EXPECT_EQ(visibility[i], bottom ? 0 : 1) << "edge " << i;
  }
  EXPECT_TRUE(stored<QorStoragePline>(stream).empty());
}

TEST_F(QorStreamBodyFilterTest, PolygonsThatSpanNoPlaneAreDrawnAsLinesAndThoseOutsideGiveNothing)
{
  struct Case {
    const char* name;
    std::vector<P> points;
    std::size_t faces;
    std::size_t lines;
  };
  // A closed outline has as many edges as points. In the two cases of four points, one edge has no
  // length and leaves no line, so three remain. The three points on one line give 2 to 4, 4 to 8
  // and the closing line from 8 back to 2, which are kept although they overlap.
  const Case cases[] = {
      {"a repeated first point", {P(2, 2, 5), P(2, 2, 5), P(8, 2, 5), P(5, 8, 5)}, 0, 3},
      {"a degenerate edge before the turn", {P(2, 2, 5), P(4, 2, 5), P(4, 2, 5), P(4, 8, 5)}, 0, 3},
      {"all on one line", {P(2, 2, 5), P(4, 2, 5), P(8, 2, 5)}, 0, 3},
      {"a plane that misses the body", {P(2, 2, 20), P(8, 2, 20), P(5, 8, 20)}, 0, 0},
      {"a triangle inside", {P(2, 2, 5), P(8, 2, 5), P(5, 8, 5)}, 1, 0},
      {"a triangle outside in the body's plane", {P(20, 2, 5), P(28, 2, 5), P(25, 8, 5)}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
    stream.copyStorages(taken);
    stream.polygonPrimitive(c.points.data(), nullptr, std::uint32_t(c.points.size()));
    EXPECT_EQ(stored<QorStorageFace>(stream).size(), c.faces);
    EXPECT_EQ(stored<QorStoragePline>(stream).size(), c.lines);
  }
}

// The square runs from x -5 to 5 and is cut at x = 0. An area comes without visibility for its
// edges, so all edges of the face show, the one along the cut included.
TEST_F(QorStreamBodyFilterTest, AreasKeepTheirInsidePartAsFacesWithoutHiddenEdges)
{
  const P square[4] = {P(-5, 2, 5), P(5, 2, 5), P(5, 8, 5), P(-5, 8, 5)};
  stream.polylinePrimitive(square, 4, true, kQorPointsArea, nullptr);
  auto faces = stored<QorStorageFace>(stream);
  ASSERT_EQ(faces.size(), 1u);
  for (const P& p : faces[0]->points())
    EXPECT_GE(p.x, -1e-9);
  EXPECT_EQ(faces[0]->invisibleEdges(), 0u);
  // An area of two points is its outline, clipped as lines.
  std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
  stream.copyStorages(taken);
  stream.polylinePrimitive(square, 2, true, kQorPointsArea, nullptr);
  EXPECT_TRUE(stored<QorStorageFace>(stream).empty());
  // Two closed points make a line from x -5 to 5 and another one back. Both are cut at x = 0 and
  // both are kept.
  EXPECT_EQ(stored<QorStoragePline>(stream).size(), 2u);
}

// The same solid is drawn in both modes. The cubes overlap from 5 to 10 on each axis, which is one
// body of volume 5 x 5 x 5 = 125, or one shell with the 8 vertices and 6 faces of that small cube.
TEST_F(QorStreamBodyFilterTest, ABodyKeepsOnlyItsInsideWholeOrAsShells)
{
  stream.setStoreBodies(true);
  stream.body(cube(5, 5, 5, 10), nullptr);
  auto bodies = stored<QorStorageBody>(stream);
  ASSERT_EQ(bodies.size(), 1u);
  ASSERT_NE(bodies[0]->body(), nullptr);
  EXPECT_NEAR(bodies[0]->body()->volume(), 125.0, 1e-9);

  std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
  stream.copyStorages(taken);
  stream.setStoreBodies(false);
  stream.body(cube(5, 5, 5, 10), nullptr);
  const auto shells = stored<QorStorageShell>(stream);
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0]->vertices().size(), 8u);
  EXPECT_EQ(shells[0]->counts().faces, 6);
  for (const P& p : shells[0]->vertices()) {
    EXPECT_GE(p.x, 5 - 1e-9);
    EXPECT_LE(p.x, 10 + 1e-9);
  }
}

// The transform has to be applied before the cut. The cube covers x 5 to 15 as given, which would
// leave 5 units inside and a volume of 500; moved by -8 it leaves x 0 to 7, so 7 x 10 x 10 = 700.
TEST_F(QorStreamBodyFilterTest, ABodyIsClippedWhereTheModelTransformPutsIt)
{
  stream.setStoreBodies(true);
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(-8, 0, 0)));
  // Moved to x -3 .. 7: seven of its ten units lie inside.
  stream.body(cube(5, 0, 0, 10), nullptr);
  stream.popModelTransform();
  const auto bodies = stored<QorStorageBody>(stream);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NEAR(bodies[0]->body()->volume(), 700.0, 1e-9);
}

TEST_F(QorStreamBodyFilterTest, ABodyOutsideOrWithoutAFilterGivesNothing)
{
  stream.setStoreBodies(true);
  stream.body(cube(20, 20, 20, 5), nullptr);
  EXPECT_TRUE(stream.storages().empty());
  // This stream never gets a filter body. Having none doesn't mean that everything passes: even
  // graphics near the origin leave no record.
  QorStreamBodyFilter unfiltered(&drawing.db);
  unfiltered.body(cube(0, 0, 0, 5), nullptr);
  unfiltered.linePrimitive(P(1, 1, 1), P(2, 2, 2));
  EXPECT_TRUE(unfiltered.storages().empty());
}

TEST_F(QorStreamBodyFilterTest, AModellerErrorDropsThatBodyOnly)
{
  stream.setStoreBodies(true);
  // One open face is no solid: intersecting it fails.
  Formix::Body open;
  open.init(true);
  const Formix::Point3d square[4] = {{1, 1, 1}, {4, 1, 1}, {4, 4, 1}, {1, 4, 1}};
  new Formix::Face(&open, square, 4, 0, false);
  // The switch is a free function and not a setting of this stream, so it is turned off again
  // right after the failing call. Otherwise it would stay on for the next body and for later tests
  // in the same process.
  qorSetGeometryDiagnostics(true);
  stream.body(open, nullptr);
  qorSetGeometryDiagnostics(false);
  EXPECT_TRUE(stream.storages().empty());
  // The failed body must leave the stream usable: the same stream and filter body still cut the
  // next solid and store it.
  stream.body(cube(5, 5, 5, 10), nullptr);
  EXPECT_EQ(stored<QorStorageBody>(stream).size(), 1u);
}

// While a mapped output tag is set, the object being drawn decides what happens to a line. Under a
// hatch, lines are gathered into that hatch's record without clipping; under another entity, or
// with no object pushed, they are dropped, even the one inside the body. The tag decides the
// record's kind: 64 gives kind 2 and 8 gives kind 1.
TEST_F(QorStreamBodyFilterTest, MappedHatchLinesGoUnclippedIntoOneRecordPerHatch)
{
  KyDbHatch hatch;
  KyDbLine family(P(0, 0, 0), P(1, 0, 0));
  struct Case {
    const char* name;
    const KyDbEntity* object;
    int tag;
    int records;
    int kind;
  };
  const Case cases[] = {
      {"lines of cut faces", &hatch, 64, 1, 2},
      {"surface hatch lines", &hatch, 8, 1, 1},
      {"lines of something else", &family, 64, 0, 0},
      {"no object at all", nullptr, 64, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
    stream.copyStorages(taken);
    stream.setMappedOutputTag(c.tag);
    if (c.object)
      stream.pushObject(c.object);
    // The first line lies outside the body at x -5 to -4 and the second inside it, so a segment
    // count of 2 proves that no clipping took place.
    stream.linePrimitive(P(-5, 1, 1), P(-4, 1, 1));
    stream.linePrimitive(P(1, 1, 1), P(2, 1, 1));
    if (c.object)
      stream.popObject();
    stream.setMappedOutputTag(0);
    const auto hatches = stored<QorStorageHatch>(stream);
    ASSERT_EQ(int(hatches.size()), c.records);
    EXPECT_TRUE(stored<QorStoragePline>(stream).empty());
    if (c.records) {
      EXPECT_EQ(hatches[0]->kind(), c.kind);
      EXPECT_EQ(hatches[0]->segmentCount(), 2) << "the line outside is kept too";
    }
  }
  // Each hatch drawn gets a record of its own.
  std::vector<std::unique_ptr<QorGraphicsStorage>> taken;
  stream.copyStorages(taken);
  stream.setMappedOutputTag(64);
  // The same hatch object is pushed twice and still yields two records. A record belongs to one
  // push and pop, not to the object's address.
  for (int i = 0; i < 2; ++i) {
    stream.pushObject(&hatch);
    stream.linePrimitive(P(1, 1, 1), P(2, 1, 1));
    stream.popObject();
  }
  EXPECT_EQ(stored<QorStorageHatch>(stream).size(), 2u);
}

TEST_F(QorStreamBodyFilterTest, AnnotationIsSkippedOnlyWhenAsked)
{
  auto leader = std::make_unique<KyDbLeader>();
  leader->appendVertex(P(1, 1, 1));
  leader->appendVertex(P(4, 1, 1));
  const KyDbObjectId leaderId = drawing.append(drawing.db.modelSpaceId(), std::move(leader));
  const KyDbObjectId lineId =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<KyDbLine>(P(1, 2, 1), P(4, 2, 1)));
  // The guard keeps the entity open for reading just for the length of the call, so the same
  // object can be drawn again later.
  auto draw = [&](KyDbObjectId id) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    stream.drawEntity(entity.get(), true);
  };
  stream.setSkipAnnotation(true);
  draw(leaderId);
  EXPECT_TRUE(stored<QorStoragePline>(stream).empty());
  draw(lineId);
  EXPECT_EQ(stored<QorStoragePline>(stream).size(), 1u);
  stream.setSkipAnnotation(false);
  draw(leaderId);
  // The stream isn't emptied between the draws, so the count includes the line stored before. Two
  // or more means that the leader has added at least one of its own; how many lines it is drawn
  // with is left open.
  EXPECT_GE(stored<QorStoragePline>(stream).size(), 2u);
}

/// Notes each object it is asked to draw.
class Noting : public QorStreamBodyFilter {
public:
  using QorStreamBodyFilter::QorStreamBodyFilter;
  // The object is noted before the base class handles it, and the base call is still needed to
  // keep the stream's own object handling going. An entity left out as annotation never gets this
  // far, so the list shows which ones were let through.
  void pushObject(const KyDbObject* object) override
  {
    drawn.push_back(object);
    QorStreamBodyFilter::pushObject(object);
  }
  // Borrowed pointers, used for comparing and counting. The objects belong to the tests.
  std::vector<const KyDbObject*> drawn;
};

// No filter body is set here, so stored records couldn't tell a skipped entity from a drawn one.
// The list of pushed objects can, and it must hold the line alone.
TEST(QorStreamBodyFilterAnnotation, SectionsAndTextsAreLeftOutLinesAreDrawn)
{
  QorStreamTestDrawing drawing;
  Noting stream(&drawing.db);
  stream.setSkipAnnotation(true);
  QorDb2dSection section;
  KyDbText text;
  KyDbLine line(P(0, 0, 0), P(1, 0, 0));
  for (const KyDbEntity* entity :
       {static_cast<const KyDbEntity*>(&section), static_cast<const KyDbEntity*>(&text),
        static_cast<const KyDbEntity*>(&line)})
    stream.drawEntity(entity, false);
  EXPECT_EQ(stream.drawn, std::vector<const KyDbObject*>{&line});
}

// A multi-view block annotates a clip volume when its anchor refers to one:
// only that block is left out with the annotation; one anchored to a line,
// or not anchored, is drawn.
TEST(QorStreamBodyFilterAnnotation, ABlockAnchoredToAClipVolumeIsAnnotation)
{
  QorStreamTestDrawing drawing;
  const KyDbObjectId volume =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<QorDbClipVol>());
  const KyDbObjectId line =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  // Adds a block to model space and returns its id. A null target leaves the block without an
  // anchor, which is how the third case is made; otherwise the anchor is handed over to the block
  // before the block goes into the drawing.
  const auto block = [&](KyDbObjectId target) {
    auto reference = std::make_unique<QorDbMvBlockRef>();
    if (!target.isNull()) {
      auto anchor = std::make_unique<QorDbAnchorToRef>();
      anchor->addReference(QorDbPathRefId(target), 5);
      EXPECT_EQ(reference->setAnchor(std::move(anchor)), Kymo::eOk);
    }
    return drawing.append(drawing.db.modelSpaceId(), std::move(reference));
  };
  struct Case {
    const char* name;
    KyDbObjectId id;
    bool drawn;
  };
  for (const Case& c :
       {Case{"anchored to a clip volume", block(volume), false},
        Case{"anchored to a line", block(line), true}, Case{"not anchored", block({}), true}}) {
    SCOPED_TRACE(c.name);
    // A new stream for each case, so that the list of drawn objects starts empty and its size is 0
    // or 1.
    Noting stream(&drawing.db);
    stream.setSkipAnnotation(true);
    KyDbOpenGuard<KyDbEntity> entity(c.id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(entity);
    stream.drawEntity(entity.get(), false);
    EXPECT_EQ(stream.drawn.size(), c.drawn ? 1u : 0u);
  }
}

// Layer colours are resolved while the object on top belongs to another database, since its layers
// aren't those of this drawing. Popping must bring back the earlier setting, both when an object
// of this drawing lies beneath and when nothing does.
TEST_F(QorStreamBodyFilterTest, AnObjectOfAnotherDrawingResolvesByLayerWhileItIsDrawn)
{
  QorStreamTestDrawing other;
  KyDbLine foreign(P(0, 0, 0), P(1, 0, 0));
  const KyDbObjectId foreignId =
      other.append(other.db.modelSpaceId(), std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  KyDbOpenGuard<KyDbEntity> entity(foreignId, KyDbOpenMode::eForRead);
  const KyDbObjectId ownId =
      drawing.append(drawing.db.modelSpaceId(), std::make_unique<KyDbLine>(P(0, 0, 0), P(1, 0, 0)));
  KyDbOpenGuard<KyDbEntity> own(ownId, KyDbOpenMode::eForRead);

  stream.pushObject(own.get());
  EXPECT_FALSE(stream.resolveByLayer());
  stream.pushObject(entity.get());
  EXPECT_TRUE(stream.resolveByLayer());
  stream.popObject();
  EXPECT_FALSE(stream.resolveByLayer());
  stream.popObject();
  // Drawn at the top, it switches back when it goes as well.
  stream.pushObject(entity.get());
  EXPECT_TRUE(stream.resolveByLayer());
  stream.popObject();
  EXPECT_FALSE(stream.resolveByLayer());
}

TEST_F(QorStreamBodyFilterTest, TheShrinkwrapGathersCutFacesFacingTheViewer)
{
  // The filter's top face is the cut: its outline is what the section shows.
  auto filter = std::make_unique<Formix::Body>(cube(0, 0, 0, 10));
  // The faces form a ring, so the loop ends on coming back to the first one instead of at a null
  // pointer. Of the cube's normals just the top face's has z above 0.5, so that face alone gets
  // the mark.
  for (Formix::Face* face = filter->faceList();;) {
    if (face->plane().normal.z > 0.5)
      face->setAttrib(QorSectionShrinkwrapper::kCutFace);
    face = face->next();
    if (face == filter->faceList())
      break;
  }
  stream.setFilterBody(std::move(filter));
  QorGeProfile outline;
  stream.giveShrinkwrapOutline(outline);
  EXPECT_EQ(outline.numRings(), 0) << "nothing without a shrink-wrap";
  stream.setShrinkwrap(true, KyGeMatrix3d::kIdentity);
  stream.body(cube(5, 5, 5, 10), nullptr);
  stream.body(cube(2, 5, 5, 10), nullptr);
  stream.giveShrinkwrapOutline(outline);
  // On the top face the first cube cuts out x 5 to 10 and the second x 2 to 10, both with y 5 to
  // 10. The areas are 25 and 40, and the first lies within the second, so one ring of area 40
  // remains. Squares that were merely collected would give two rings.
  ASSERT_EQ(outline.numRings(), 1);
  // The two cut squares of the top face unite into x 2 to 10, y 5 to 10.
  EXPECT_NEAR(std::abs(outline.area()), 40.0, 1e-6);

  // The outline lies in the section's coordinates.
  stream.setShrinkwrap(false, KyGeMatrix3d::kIdentity);
  QorStreamBodyFilter moved(&drawing.db);
  // A copy, so that both streams own a filter body. The marked cut face has to survive the
  // copying, because the outline gathered further down depends on it.
  moved.setFilterBody(std::make_unique<Formix::Body>(*stream.filterBody()));
  moved.setShrinkwrap(false, KyGeMatrix3d::kIdentity);
  moved.body(cube(5, 5, 5, 10), nullptr);
  QorGeProfile none;
  moved.giveShrinkwrapOutline(none);
  EXPECT_EQ(none.numRings(), 0) << "switched off, nothing is gathered";
  // The square cut out at x 5 to 10 is expected at 105 to 110, which shows that the matrix is
  // applied to the outline and not to the place where the body is cut.
  moved.setShrinkwrap(true, KyGeMatrix3d::translation(KyGeVector3d(100, 0, 0)));
  moved.body(cube(5, 5, 5, 10), nullptr);
  QorGeProfile shifted;
  moved.giveShrinkwrapOutline(shifted);
  ASSERT_EQ(shifted.numRings(), 1);
  KyGePoint2d upperLeft, lowerRight;
  shifted.getExtents(upperLeft, lowerRight);
  // Taking the smaller and the larger x keeps the check independent of which corner getExtents()
  // puts first.
  EXPECT_NEAR(std::min(upperLeft.x, lowerRight.x), 105.0, 1e-9);
  EXPECT_NEAR(std::max(upperLeft.x, lowerRight.x), 110.0, 1e-9);
}

} // namespace
