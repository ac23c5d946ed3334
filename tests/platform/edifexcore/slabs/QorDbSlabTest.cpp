// QorDbSlabTest.cpp - slabs and roof slabs: volume, slope, trims, cuts and
// Booleans; refusals that change nothing; every value and edge record
// through both file formats, copies and undo; damaged records; styles and
// edge styles.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "FormixBody.h"
#include "KyDbAlloc.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyGeLine2d.h"
#include "QorDbSlabBase.h"
#include "QorDesc.h"
#include "QorDispCompArray.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSlabDisplay.h"
#include "QorSpaces.h"

namespace {

using QorDbSlabTest = QorEdifexTestDrawing;

// Angles go into the slab code in radians, so a figure in degrees is multiplied by this: 30 *
// kSlabDegree is pi / 6.
constexpr double kSlabDegree = std::numbers::pi / 180.0;

// The corners run counter-clockwise from (x0, y0) as long as x0 < x1 and y0 < y1. Edge i starts at
// corner i, so edge 0 is the bottom, 1 the right side, 2 the top and 3 the left. The tests pick
// edges and bulges by these numbers, so another starting corner or direction would make them touch
// the wrong sides.
std::vector<KyGePoint2d> slabBox(double x0, double y0, double x1, double y1)
{
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

/// 6000 x 4000 with a 1000 x 1000 hole.
QorSlabOutline floorOutline()
{
  // The hole becomes ring 1 behind the outer ring 0, which leaves 6000 * 4000 - 1000 * 1000 = 23e6
  // of solid floor. The helpers that return a value use EXPECT, because ASSERT needs a function
  // returning void.
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(slabBox(0, 0, 6000, 4000))), Kymo::eOk);
  EXPECT_EQ(outline.addHole(slabBox(1000, 1500, 2000, 2500)), Kymo::eOk);
  return outline;
}

// Gives a flat slab of 23e6 * 200 = 4.6e9 in volume that belongs to no database yet. The caller
// owns it until appendSlab takes it over.
std::unique_ptr<QorDbSlab> floorSlab()
{
  auto slab = std::make_unique<QorDbSlab>();
  EXPECT_EQ(slab->setOutline(floorOutline()), Kymo::eOk);
  EXPECT_EQ(slab->setThickness(200), Kymo::eOk);
  return slab;
}

// Ownership moves into model space, and afterwards the slab is reached through the returned id. A
// slab needs this step before a test can open it through a guard, file it or undo changes to it.
KyDbObjectId appendSlab(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &db), Kymo::eOk);
  return id;
}

// The dictionary class picks the kind of style, so one helper serves slab styles, roof slab styles
// and the edge styles of both. It takes a pointer because one caller passes on what a slab's
// database() gives.
template <class Dictionary> KyDbObjectId slabStandardOf(KyDbDatabase* db)
{
  Dictionary dictionary(db);
  EXPECT_TRUE(dictionary.isValid());
  return dictionary.getStandardRecordId();
}

// Opens through the common base and returns a copy of the data, so the guard has closed the slab
// again when a caller goes on to open it for write. A failed open is recorded and gives empty data
// instead of a dereferenced null pointer.
QorSlabData slabDataOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(slab.status(), Kymo::eOk);
  return slab ? slab->data() : QorSlabData{};
}

/// A sloped slab on the standard style with an arc edge, a hole, an edge
/// with an overhang and its own angle, and an object cutting it.
KyDbObjectId addFullSlab(KyDbDatabase& db)
{
  // The object that cuts must be in the database first, since the interference refers to it by its
  // id.
  const KyDbObjectId other = appendSlab(db, floorSlab());
  auto slab = std::make_unique<QorDbSlab>();
  QorSlabRing ring = QorSlabOutline::ringOf(slabBox(0, 0, 5000, 3000));
  // A bulge is the tangent of a quarter of the arc's angle, so 0.4 makes edge 1 an arc of about 87
  // degrees. On a counter-clockwise ring a positive bulge curves outward.
  ring.vertices[1].bulge = 0.4;
  // Each field of edge 2 set here gets a value of its own, so that one dropped or swapped on the
  // way through a file shows up in the comparison.
  ring.edges[2].overhang = 350;
  ring.edges[2].angle = 60 * kSlabDegree;
  ring.edges[2].orientation = 1;
  ring.edges[2].direction = {0.6, 0.8};
  ring.edges[2].referencePoint = {12, 34};
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(ring), Kymo::eOk);
  EXPECT_EQ(outline.addHole(slabBox(500, 500, 1500, 1500)), Kymo::eOk);
  // Every setter below is checked on its own. A value refused here would leave its default in the
  // slab, and the filing tests would then compare defaults and prove little.
  EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
  EXPECT_EQ(slab->setThickness(250), Kymo::eOk);
  EXPECT_EQ(slab->setSlope(20 * kSlabDegree), Kymo::eOk);
  EXPECT_EQ(slab->setPivot({100, 200, 3000}), Kymo::eOk);
  EXPECT_EQ(slab->setHorizontalOffset(-40), Kymo::eOk);
  EXPECT_EQ(slab->setVerticalOffset(15), Kymo::eOk);
  EXPECT_EQ(slab->setStyleId(slabStandardOf<QorDictSlabStyle>(&db)), Kymo::eOk);
  EXPECT_EQ(slab->addInterference(other, QorSlabInterference::kSubtractive), Kymo::eOk);
  return appendSlab(db, std::move(slab));
}

// Takes the read data by value so that its ids can be overwritten with those of the written
// drawing. An ASSERT that fails here leaves only this helper, and the calling test goes on.
void expectSameSlab(QorSlabData got, const QorSlabData& written)
{
  // Ids are of another drawing: compared by handle, then the rest as it is.
  EXPECT_EQ(got.styleId.handle(), written.styleId.handle());
  // Once the handles agree, the id is replaced so that the comparison of the whole data at the end
  // can cover the remaining fields in one go. The style ids of single edges are not translated;
  // addFullSlab sets none.
  got.styleId = written.styleId;
  // The loop indexes both lists with one counter, so a difference in length has to stop the helper
  // before it.
  ASSERT_EQ(got.interferences.size(), written.interferences.size());
  for (std::size_t i = 0; i < got.interferences.size(); ++i) {
    EXPECT_EQ(got.interferences[i].objectId.handle(), written.interferences[i].objectId.handle());
    got.interferences[i].objectId = written.interferences[i].objectId;
  }
  EXPECT_EQ(got, written);
}

// The plan area is 24e6 - 1e6. Both are whole numbers that a double holds exactly, so it is
// compared without a tolerance, while the volume gets a relative one of 1e-9.
TEST_F(QorDbSlabTest, AFloorWithAHoleHoldsItsVolume)
{
  const auto slab = floorSlab();
  EXPECT_EQ(slab->outline().area(), 23e6);
  // 4.6 cubic metres in millimetres.
  EXPECT_NEAR(slab->volume(), 4.6e9, 4.6e9 * 1e-9);
  EXPECT_FALSE(slab->isSloped());
  EXPECT_TRUE(slab->isValid());
}

// Follows one slab through flat, sloped and overhanging states and compares the solid body with
// volume() in each, so that the two ways to a volume cannot drift apart.
TEST_F(QorDbSlabTest, TheBodyHoldsTheVolumeAndGrowsByTheOverhangs)
{
  auto slab = floorSlab();
  EXPECT_NEAR(slab->body().volume(), 4.6e9, 4.6e9 * 1e-9);
  // Sloped, the body keeps its square thickness: its plumb height grows.
  ASSERT_EQ(slab->setSlope(30 * kSlabDegree), Kymo::eOk);
  EXPECT_NEAR(slab->body().volume(), slab->volume(), slab->volume() * 1e-9);
  // Back to flat before the overhangs go on, so that the expected volume is a plain product with
  // no cosine in it.
  ASSERT_EQ(slab->setSlope(0), Kymo::eOk);
  // 100 on each of the four sides makes the floor 6200 x 4200. Less the hole that is 25.04e6 in
  // plan, and 5.008e9 at a thickness of 200.
  for (int edge = 0; edge < 4; ++edge)
    ASSERT_EQ(slab->setEdgeOverhang(0, edge, 100), Kymo::eOk);
  // The hole keeps its size: only the outer edges overhang.
  EXPECT_NEAR(slab->body().volume(), (6200.0 * 4200 - 1e6) * 200, 1e-3);
  EXPECT_NEAR(slab->volume(), slab->body().volume(), 1e-3) << "the volume counts the overhangs";
  // Made once per change: asked again, the same body comes back.
  const Formix::Body* made = &slab->body();
  // Compares addresses, not contents: a body built anew for each call would have equal volume but
  // would not be the same object.
  EXPECT_EQ(&slab->body(), made);
  // An update with nothing changed must leave the same solid as before, overhangs included.
  EXPECT_EQ(slab->update(), Kymo::eOk);
  EXPECT_NEAR(slab->body().volume(), (6200.0 * 4200 - 1e6) * 200, 1e-3);
}

// The thickness is measured square to the slope, so the plumb height is 200 / cos 30 = 230.94 and
// the volume grows from 4.6e9 to about 5.31e9, although the plan area is still 23e6.
TEST_F(QorDbSlabTest, ASlopeRisesAboutThePivotAndKeepsTheThicknessSquareToIt)
{
  auto slab = floorSlab();
  ASSERT_EQ(slab->setSlope(30 * kSlabDegree), Kymo::eOk);
  ASSERT_EQ(slab->setPivot({1000, 0, 500}), Kymo::eOk);
  EXPECT_TRUE(slab->isSloped());
  // With the pivot at x = 1000 and z = 500, the top at x = 1100 lies 100 * tan 30 = 57.74 higher,
  // at 557.74. The y of 777 in the check below is arbitrary, as the height does not depend on it.
  const KyGePlane top = slab->topPlane();
  // Through the pivot, up by tan 30 per unit along x, level along y.
  EXPECT_NEAR(top.signedDistanceTo({1000, 777, 500}), 0, 1e-9);
  EXPECT_NEAR(top.signedDistanceTo({1100, 0, 500 + 100 * std::tan(30 * kSlabDegree)}), 0, 1e-9);
  // The distance comes out positive, so the normal of the bottom plane points towards the top
  // face.
  EXPECT_NEAR(slab->bottomPlane().signedDistanceTo(top.pointOnPlane()), 200, 1e-9);
  EXPECT_NEAR(slab->volume(), 23e6 * 200 / std::cos(30 * kSlabDegree), 1e-3);
}

// The two offsets act differently: the vertical one is added to the pivot's height, while the
// horizontal one moves the place where the slope passes through that height.
TEST_F(QorDbSlabTest, TheVerticalOffsetLiftsTheSlabAndTheHorizontalOneSlidesItsSlope)
{
  auto slab = floorSlab();
  ASSERT_EQ(slab->setPivot({0, 0, 3000}), Kymo::eOk);
  ASSERT_EQ(slab->setVerticalOffset(150), Kymo::eOk);
  // The top lies at 3000 + 150 = 3150 and the bottom 200 below it at 2950. The odd x and y show
  // that a flat slab has this height everywhere.
  EXPECT_NEAR(slab->topPlane().signedDistanceTo({777, 555, 3150}), 0, 1e-9);
  EXPECT_NEAR(slab->bottomPlane().signedDistanceTo({777, 555, 2950}), 0, 1e-9);
  // Flat, sliding along the slope changes nothing; sloped, the rise starts further on.
  ASSERT_EQ(slab->setHorizontalOffset(1000), Kymo::eOk);
  EXPECT_NEAR(slab->topPlane().signedDistanceTo({0, 0, 3150}), 0, 1e-9);
  // The horizontal offset of 1000 set while flat is still held, and takes effect with the slope.
  ASSERT_EQ(slab->setSlope(30 * kSlabDegree), Kymo::eOk);
  const KyGePlane top = slab->topPlane();
  // The level of 3150 is now reached at x = 1000 instead of 0. Going back to x = 0 the top drops
  // by 1000 * tan 30 = 577.35, to 2572.65.
  EXPECT_NEAR(top.signedDistanceTo({1000, 555, 3150}), 0, 1e-9);
  EXPECT_NEAR(top.signedDistanceTo({0, 0, 3150 - 1000 * std::tan(30 * kSlabDegree)}), 0, 1e-9);
  EXPECT_NEAR(slab->body().volume(), slab->volume(), 1e-9 * slab->volume());
}

// One drawing unit with the run and rise expected for it. The name becomes part of the test's
// name, so it has to be unique in its table and made of letters, digits or underscores.
struct SlabRiseCase {
  const char* name;
  int insunits;
  double run;
  double rise;
};
// The numbers beside the names are the INSUNITS codes of the drawing. Metric and unitless drawings
// use a run of 100, feet and inches one of 12. The rise is run * tan 30, that is 57.735 or 6.928.
const SlabRiseCase kSlabRiseCases[] = {
    {"millimetres", 4, 100, 57.735}, {"metres", 6, 100, 57.735},   {"feet", 2, 12, 6.928},
    {"inches", 1, 12, 6.928},        {"unitless", 0, 100, 57.735},
};
// Joins the drawing fixture with a table of cases. A suite for TEST_P needs a class of its own,
// apart from the alias used by the plain tests.
class QorSlabRiseTest : public QorDbSlabTest, public testing::WithParamInterface<SlabRiseCase> {};

TEST_P(QorSlabRiseTest, ThirtyDegreesRiseOverTheDrawingsReferenceRun)
{
  const SlabRiseCase& c = GetParam();
  // The run is read from the drawing's units, so they must be set before it is asked for.
  ASSERT_EQ(mDb.setInsunits(c.insunits), Kymo::eOk);
  const double run = qorSlabReferenceRun(&mDb);
  EXPECT_EQ(run, c.run);
  const double rise = qorSlabRiseFromSlope(30 * kSlabDegree, run);
  // The rises in the table are rounded to three decimals, which allows an error of half a
  // thousandth.
  EXPECT_NEAR(rise, c.rise, 5e-4);
  // Goes back from the computed rise and not from the rounded one in the table, so the slope can
  // be held to 1e-12.
  EXPECT_NEAR(qorSlabSlopeFromRise(rise, run), 30 * kSlabDegree, 1e-12);
}
// Names each instance after its case, so that a failure reads as the unit concerned and not as an
// index.
INSTANTIATE_TEST_SUITE_P(Units, QorSlabRiseTest, testing::ValuesIn(kSlabRiseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rise over no run would strictly be a right angle, which setSlope refuses, or a division by
// zero. The function gives a flat slope instead.
TEST_F(QorDbSlabTest, ARiseOverNoRunIsFlat)
{
  EXPECT_EQ(qorSlabSlopeFromRise(5, 0), 0.0);
}

// One trim of the standard floor. The slope is in degrees and is converted in the test; the area
// is measured in plan, so a sloped slab is not measured along its face.
struct SlabTrimCase {
  const char* name;
  KyGePlane plane;
  double slope;
  double area; // of the plan outline left
};
// The first case keeps 12e6 less the whole hole, the second 12e6 without it. The slanted plane
// meets the top face, at z = 0, along y = 2000 and halves the hole, leaving 12e6 - 0.5e6. On the
// slope the line lies at x = 1000 / tan 30 = 1732.05, so 732.05 of the hole's width falls in the
// part kept, and about 6.196e6 remains.
const SlabTrimCase kSlabTrimCases[] = {
    // Through the middle: the side away from the normal stays.
    {"middleKeepsLow", KyGePlane({3000, 0, 0}, {1, 0, 0}), 0, 3000 * 4000 - 1e6},
    {"middleKeepsHigh", KyGePlane({3000, 0, 0}, {-1, 0, 0}), 0, 3000 * 4000},
    {"slantedThroughTheHole", KyGePlane({0, 2000, 0}, {0, 1, 0.5}), 0, 6000 * 2000 - 0.5e6},
    // Sloped 30 degrees, a level plane meets the top where x tan 30 = 1000.
    {"levelPlaneOnASlope", KyGePlane({0, 0, 1000}, {0, 0, 1}), 30,
     1000 / std::tan(30 * kSlabDegree) * 4000 - (1000 / std::tan(30 * kSlabDegree) - 1000) * 1000},
};
// Carries the trim cases; the drawing itself comes from the base, as in the other tests.
class QorSlabTrimTest : public QorDbSlabTest, public testing::WithParamInterface<SlabTrimCase> {};

TEST_P(QorSlabTrimTest, KeepsTheSideAwayFromTheNormal)
{
  const SlabTrimCase& c = GetParam();
  auto slab = floorSlab();
  // The slope has to be set before the trim, because the cut follows the line where the plane
  // meets the top face, and that line moves with the slope.
  ASSERT_EQ(slab->setSlope(c.slope * kSlabDegree), Kymo::eOk);
  ASSERT_EQ(slab->trimByPlane(c.plane), Kymo::eOk);
  EXPECT_NEAR(slab->outline().area(), c.area, 1e-3);
  // A cut through the hole opens it into the outer ring, so the outline left is also asked whether
  // it still holds together.
  EXPECT_TRUE(slab->isValid());
}
INSTANTIATE_TEST_SUITE_P(Planes, QorSlabTrimTest, testing::ValuesIn(kSlabTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two refusals differ. All of the slab lies on the normal's side of x = -10, so nothing would
// be left, which is invalid input. The plane z = 50 is parallel to the flat slab and gives no line
// to cut along, which is not applicable.
TEST_F(QorDbSlabTest, ATrimThatLeavesNothingOrRunsAlongTheSlabChangesNothing)
{
  auto slab = floorSlab();
  // A copy of the whole data, so that the comparison at the end also catches a change in something
  // other than the outline.
  const QorSlabData before = slab->data();
  EXPECT_EQ(slab->trimByPlane(KyGePlane({-10, 0, 0}, {1, 0, 0})), Kymo::eInvalidInput);
  EXPECT_EQ(slab->trimByPlane(KyGePlane({0, 0, 50}, {0, 0, 1})), Kymo::eNotApplicable);
  EXPECT_EQ(slab->data(), before);
}

// A trim may renumber the edges, so they are found again by a point on them. What stays with an
// edge is its id and its record.
TEST_F(QorDbSlabTest, ATrimKeepsTheRecordsOfTheEdgesLeft)
{
  auto slab = floorSlab();
  // Edge 3 of the outer ring is its left side, x = 0.
  ASSERT_EQ(slab->setEdgeOverhang(0, 3, 300), Kymo::eOk);
  // The id is copied out as a number, since the trim changes the outline that edgeAt points into.
  const int id = slab->outline().edgeAt(0, 3)->id;
  ASSERT_EQ(slab->trimByPlane(KyGePlane({3000, 0, 0}, {1, 0, 0})), Kymo::eOk);
  const QorSlabOutline& left = slab->outline();
  int ring = -1, edge = -1;
  // The left side still runs along x = 0, and (0, 2000) is its middle. The assertion matters
  // because ring and edge are used as indices next.
  ASSERT_TRUE(left.edgeAtPoint({0, 2000}, 1e-6, ring, edge));
  EXPECT_EQ(left.edgeAt(ring, edge)->overhang, 300);
  EXPECT_EQ(left.edgeAt(ring, edge)->id, id);
  // The new edge along the plane has a record of its own.
  ASSERT_TRUE(left.edgeAtPoint({3000, 2000}, 1e-6, ring, edge));
  // The edge at x = 3000 was made by the cut, so it starts with no overhang and does not take over
  // that of the old right side.
  EXPECT_EQ(left.edgeAt(ring, edge)->overhang, 0);
}

// The flag decides which side of the cutter stays: true keeps what lies inside it, false what lies
// outside. Two equal slabs cut in both ways must therefore add up to 23e6.
TEST_F(QorDbSlabTest, ACutAndItsCopyCutTheOtherWayAddUpToTheWhole)
{
  auto slab = floorSlab();
  // The clone is taken before the first cut, so both slabs start from the same outline. The cast
  // gives null for another class, which is checked before use, and the unique_ptr owns the copy.
  std::unique_ptr<QorDbSlab> copy(QorDbSlab::cast(slab->clone()));
  ASSERT_NE(copy, nullptr);
  QorSlabRing cutter = QorSlabOutline::ringOf(slabBox(3000, -500, 7000, 3000));
  // Edge 3 is the cutter's left side, from (3000, 3000) down to (3000, -500). A negative bulge on
  // a counter-clockwise ring curves inward, here by half of 1750, so the arc reaches x = 3875 and
  // the floor is cut along a curve.
  cutter.vertices[3].bulge = -0.5;
  QorSlabOutline cut;
  ASSERT_EQ(cut.addRing(cutter), Kymo::eOk);
  ASSERT_EQ(slab->cutBy(cut, true), Kymo::eOk);
  ASSERT_EQ(copy->cutBy(cut, false), Kymo::eOk);
  EXPECT_NEAR(slab->outline().area() + copy->outline().area(), 23e6, 1e-2);
  // The sum would also be right if one slab kept everything and the other nothing, so each must
  // hold a part.
  EXPECT_GT(slab->outline().area(), 0.0);
  EXPECT_GT(copy->outline().area(), 0.0);
}

// The strip takes 500 * 4000 = 2e6 out of the middle. On its left remain 16e6 - 1e6 = 15e6, on its
// right 1500 * 4000 = 6e6. The slab holds one outer part, so the larger stays and the other is
// returned through the list.
TEST_F(QorDbSlabTest, ACutInTwoKeepsTheLargerPartAndHandsOnTheOther)
{
  auto slab = floorSlab();
  QorSlabOutline strip;
  // The strip reaches 500 past the floor at both ends, so the cut goes right through and no edges
  // of the two fall together.
  ASSERT_EQ(strip.addRing(QorSlabOutline::ringOf(slabBox(4000, -500, 4500, 4500))), Kymo::eOk);
  std::vector<QorSlabOutline> rest;
  ASSERT_EQ(slab->cutBy(strip, false, &rest), Kymo::eOk);
  EXPECT_NEAR(slab->outline().area(), 4000.0 * 4000 - 1e6, 1e-3);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_NEAR(rest[0].area(), 1500.0 * 4000, 1e-3);
}

// Two rounded triangles 2000 apart do not touch, so their union is two parts. Each must come out
// with its arc still an arc, not a chain of straight pieces.
TEST_F(QorDbSlabTest, AUnionWithAShiftedArcOutlineKeepsItsArcs)
{
  QorSlabOutline round;
  QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {1000, 0}, {1000, 1000}});
  ring.vertices[1].bulge = 1.0; // a half circle out to the right
  ASSERT_EQ(round.addRing(ring), Kymo::eOk);
  QorSlabOutline shifted = round;
  QorSlabOutline moved;
  // Copies the ring, so that lifting its vertices leaves the first outline where it is.
  QorSlabRing other = *round.ringAt(0);
  for (QorSlabVertex& v : other.vertices)
    v.point.y += 2000;
  ASSERT_EQ(moved.addRing(other), Kymo::eOk);
  // Apart, the union comes apart and says so: split keeps one part, the other comes back.
  ASSERT_EQ(shifted.combine(moved, QorSlabOutline::Boolean::kUnion), Kymo::eNotApplicable);
  // After this call `shifted` holds a single part. Both parts have the same area, so the checks
  // below do not depend on which one stayed.
  const std::vector<QorSlabOutline> rest = shifted.split();
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_NEAR(shifted.area(), round.area(), 1e-6 * round.area());
  EXPECT_NEAR(rest[0].area(), round.area(), 1e-6 * round.area());
  // A bulge other than zero marks an arc. The area alone would not tell, as many short chords come
  // close to it.
  const auto hasArc = [](const QorSlabOutline& outline) {
    const auto& v = outline.ringAt(0)->vertices;
    return std::any_of(v.begin(), v.end(), [](const QorSlabVertex& x) { return x.bulge != 0.0; });
  };
  EXPECT_TRUE(hasArc(shifted));
  EXPECT_TRUE(hasArc(rest[0]));
  // The exact area: the triangle and the half circle on its 1000 side.
  EXPECT_NEAR(round.area(), 500000 + std::numbers::pi * 500 * 500 / 2, 1e-6);
}

// The added part spans x 5000 to 8000 and overlaps the floor by 1000, so it adds 2000 * 2000 = 4e6
// and the whole is 27e6.
TEST_F(QorDbSlabTest, AUnionKeepsTheEdgeRecordsOfBothOutlines)
{
  auto slab = floorSlab();
  // Its own left side, x = 0, and the added part's right side, x = 8000.
  ASSERT_EQ(slab->setEdgeOverhang(0, 3, 300), Kymo::eOk);
  QorSlabRing added = QorSlabOutline::ringOf(slabBox(5000, 1000, 8000, 3000));
  // Edge 1 of the added box is its right side at x = 8000. It lies outside the floor, so it
  // survives the union whole.
  added.edges[1].overhang = 250;
  added.edges[1].angle = 70 * kSlabDegree;
  QorSlabOutline other;
  ASSERT_EQ(other.addRing(added), Kymo::eOk);
  ASSERT_EQ(slab->combine(other, QorSlabOutline::Boolean::kUnion), Kymo::eOk);
  const QorSlabOutline& joined = slab->outline();
  EXPECT_NEAR(joined.area(), 23e6 + 2000 * 2000, 1e-3);
  int ring = -1, edge = -1;
  // The joined ring may start at another vertex, so both edges are looked up by a point and not by
  // their old numbers.
  ASSERT_TRUE(joined.edgeAtPoint({8000, 2000}, 1e-6, ring, edge));
  EXPECT_EQ(joined.edgeAt(ring, edge)->overhang, 250);
  EXPECT_EQ(joined.edgeAt(ring, edge)->angle, 70 * kSlabDegree);
  ASSERT_TRUE(joined.edgeAtPoint({0, 2000}, 1e-6, ring, edge));
  EXPECT_EQ(joined.edgeAt(ring, edge)->overhang, 300);
  // Records from two outlines now stand side by side in one, so the outline is checked as a whole
  // too.
  EXPECT_TRUE(joined.isValid());
}

// One change that must fail, with the status it must return. The function gets the slab open for
// write and the id of a second slab in the same drawing, which the interference cases need.
struct SlabRefusal {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbSlab&, KyDbObjectId other)> change;
  Kymo::ErrorStatus status;
};

// A plain square of 10 x 10. It crosses itself only after the case that uses it has swapped two of
// its corners.
QorSlabOutline crossingOutline()
{
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(slabBox(0, 0, 10, 10))), Kymo::eOk);
  return outline;
}

// Each case starts from a fresh standard floor and makes one change. Bad numbers tend to give
// eInvalidInput and outlines that do not hold together eSetterFailed. NaN needs cases of its own,
// because a comparison such as "not above zero" is false for it and would let it through.
const SlabRefusal kSlabRefusals[] = {
    {"thicknessZero", [](QorDbSlab& s, KyDbObjectId) { return s.setThickness(0); },
     Kymo::eInvalidInput},
    {"thicknessNaN", [](QorDbSlab& s, KyDbObjectId) { return s.setThickness(kNaN); },
     Kymo::eInvalidInput},
    {"thicknessNegative", [](QorDbSlab& s, KyDbObjectId) { return s.setThickness(-5); },
     Kymo::eInvalidInput},
    {"slopeRightAngle", [](QorDbSlab& s, KyDbObjectId) { return s.setSlope(std::numbers::pi / 2); },
     Kymo::eInvalidInput},
    {"pivotNaN",
     [](QorDbSlab& s, KyDbObjectId) {
       // Only the y of the pivot is bad, so checking x alone would not be enough.
       return s.setPivot({0, kNaN, 0});
     },
     Kymo::eInvalidInput},
    {"offsetNaN", [](QorDbSlab& s, KyDbObjectId) { return s.setVerticalOffset(kNaN); },
     Kymo::eInvalidInput},
    {"selfCrossingOutline",
     [](QorDbSlab& s, KyDbObjectId) {
       // A bow tie: the outline's setter sees it crossing.
       QorSlabOutline bow = crossingOutline();
       // ringAt gives read access only, so the cast writes the corners without passing through the
       // outline's own edits. Swapping corners 1 and 2 gives the edges (0, 0) to (10, 10) and (10,
       // 0) to (0, 10), which cross at (5, 5).
       const_cast<QorSlabRing*>(bow.ringAt(0))->vertices[1].point = {10, 10};
       const_cast<QorSlabRing*>(bow.ringAt(0))->vertices[2].point = {10, 0};
       return s.setOutline(bow);
     },
     Kymo::eSetterFailed},
    {"emptyOutline", [](QorDbSlab& s, KyDbObjectId) { return s.setOutline(QorSlabOutline{}); },
     Kymo::eSetterFailed},
    {"projectedAlongThePlan",
     [](QorDbSlab& s, KyDbObjectId) {
       // Points are carried to the plan along the direction. One with no z part runs parallel to
       // the plan and never gets there.
       return s.setOutlineProjected({{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}}, {1, 0, 0});
     },
     Kymo::eInvalidInput},
    {"holeProjectedAlongThePlan",
     [](QorDbSlab& s, KyDbObjectId) {
       // The same rule for a hole, with a direction along y this time.
       return s.addHoleProjected({{1, 1, 0}, {2, 1, 0}, {2, 2, 0}}, {0, 1, 0});
     },
     Kymo::eInvalidInput},
    {"holeProjectedOutside",
     [](QorDbSlab& s, KyDbObjectId) {
       // The direction is fine here, but the triangle lands some 80000 away from the floor, so the
       // outline refuses the hole.
       return s.addHoleProjected({{-9e4, -9e4, 0}, {-8e4, -9e4, 0}, {-8e4, -8e4, 0}}, {0, 0, 1});
     },
     Kymo::eSetterFailed},
    {"projectedDegenerate",
     [](QorDbSlab& s, KyDbObjectId) {
       // Seen straight down, the points are (0, 0), (10, 0) and (20, 0). They lie on one line and
       // enclose nothing, whatever their heights are.
       return s.setOutlineProjected({{{0, 0, 0}, {10, 0, 5}, {20, 0, 9}}}, {0, 0, 1});
     },
     Kymo::eSetterFailed},
    {"vertexOffATriangle",
     [](QorDbSlab& s, KyDbObjectId) {
       // Tried on an outline by itself first and then through a slab: taking a corner off a
       // triangle would leave two, which is no ring.
       QorSlabOutline triangle;
       EXPECT_EQ(triangle.addRing(QorSlabOutline::ringOf({{0, 0}, {10, 0}, {0, 10}})), Kymo::eOk);
       EXPECT_EQ(triangle.removeVertex(0, 1), Kymo::eInvalidInput);
       // The lambda replaces the outline it is given before its last step fails. The slab must
       // still have its old floor afterwards, so a failing status has to discard all that the
       // lambda did.
       return s.changeOutline([&](QorSlabOutline& o) {
         o = triangle;
         return o.removeVertex(0, 2);
       });
     },
     Kymo::eInvalidInput},
    {"holeOutside",
     [](QorDbSlab& s, KyDbObjectId) {
       // The floor ends at x = 6000 and the hole starts at 7000.
       return s.changeOutline(
           [](QorSlabOutline& o) { return o.addHole(slabBox(7000, 0, 8000, 1000)); });
     },
     Kymo::eSetterFailed},
    {"holeCrossingTheEdge",
     [](QorDbSlab& s, KyDbObjectId) {
       // The hole runs from 5500 to 6500 and so straddles the right side at x = 6000.
       return s.changeOutline(
           [](QorSlabOutline& o) { return o.addHole(slabBox(5500, 100, 6500, 900)); });
     },
     Kymo::eSetterFailed},
    {"holeInsideAHole",
     [](QorDbSlab& s, KyDbObjectId) {
       // Lies wholly within the existing hole of 1000 to 2000 by 1500 to 2500, where there is no
       // slab left to cut.
       return s.changeOutline(
           [](QorSlabOutline& o) { return o.addHole(slabBox(1200, 1700, 1800, 2300)); });
     },
     Kymo::eSetterFailed},
    {"holeAroundAHole",
     [](QorDbSlab& s, KyDbObjectId) {
       // The reverse: no edges cross, but the new hole would enclose the old one. Testing only
       // whether the new corners lie in a hole would miss it.
       return s.changeOutline(
           [](QorSlabOutline& o) { return o.addHole(slabBox(500, 1000, 2500, 3000)); });
     },
     Kymo::eSetterFailed},
    {"noHoleThere",
     [](QorDbSlab& s, KyDbObjectId) {
       // The point is on solid floor, away from the hole.
       return s.removeHoleAt({3000, 3000, 0});
     },
     Kymo::eKeyNotFound},
    {"attachedToItself",
     [](QorDbSlab& s, KyDbObjectId) { return s.addInterference(s.objectId(), 0); },
     Kymo::eInvalidInput},
    {"attachedTwice",
     [](QorDbSlab& s, KyDbObjectId other) {
       // The first call succeeds on purpose, so this case does change the slab. The test body
       // allows for that one entry by the case's name.
       EXPECT_EQ(s.addInterference(other, 0), Kymo::eOk);
       return s.addInterference(other, 1);
     },
     Kymo::eAlreadyListed},
    {"attachedAsAnUnknownKind",
     [](QorDbSlab& s, KyDbObjectId other) { return s.addInterference(other, 2); },
     Kymo::eInvalidInput},
    {"detachedWithoutBeingAttached",
     [](QorDbSlab& s, KyDbObjectId other) { return s.removeInterference(other); },
     Kymo::eKeyNotFound},
    {"edgeCannotReach",
     [](QorDbSlab& s, KyDbObjectId) {
       // The neighbours of the right side run along x: a plane across y
       // never meets them ahead.
       return s.extendEdgesToPlane(0, 0, 2, KyGePlane({0, 9000, 0}, {0, 1, 0}));
     },
     kQorSlabEdgeCannotReach},
    {"edgeWouldTurnBack",
     [](QorDbSlab& s, KyDbObjectId) {
       // Edge 0 runs from x = 0 to 6000. To end at x = -100 it would have to pass its own start
       // and run backwards.
       return s.extendEdgesToPlane(0, 0, 2, KyGePlane({-100, 0, 0}, {1, 0, 0}));
     },
     kQorSlabEdgeCannotReach},
    {"edgesNotAroundOne",
     [](QorDbSlab& s, KyDbObjectId) {
       // Edges 0 and 1 meet at a corner, so there is no single edge between them that could move
       // to the plane.
       return s.extendEdgesToPlane(0, 0, 1, KyGePlane({9000, 0, 0}, {1, 0, 0}));
     },
     Kymo::eInvalidInput},
    {"overhangNegative", [](QorDbSlab& s, KyDbObjectId) { return s.setEdgeOverhang(0, 1, -1); },
     Kymo::eInvalidInput},
    {"edgeRecordOfAnotherEdge",
     [](QorDbSlab& s, KyDbObjectId) {
       // The record carries the id of edge 2 and is offered for edge 1. Taking it would leave two
       // edges with one id.
       QorSlabEdge record = *s.outline().edgeAt(0, 2);
       record.overhang = 50;
       return s.setEdgeRecord(0, 1, record);
     },
     Kymo::eInvalidInput},
    {"edgeRecordAngleFlat",
     [](QorDbSlab& s, KyDbObjectId) {
       // An otherwise good record whose angle of zero would make the edge's face lie flat.
       QorSlabEdge record = *s.outline().edgeAt(0, 1);
       record.angle = 0.0;
       return s.setEdgeRecord(0, 1, record);
     },
     Kymo::eInvalidInput},
    {"edgeRecordOfNoEdge",
     [](QorDbSlab& s, KyDbObjectId) {
       // count() is one past the last index, here 4 for the edges 0 to 3.
       return s.setEdgeRecord(0, s.outline().ringAt(0)->count(), *s.outline().edgeAt(0, 0));
     },
     Kymo::eInvalidIndex},
    {"styleNull", [](QorDbSlab& s, KyDbObjectId) { return s.setStyleId(KyDbObjectId()); },
     Kymo::eNullObjectId},
    {"roofSlabStyle",
     [](QorDbSlab& s, KyDbObjectId) {
       // Both are styles of the same family, but a floor slab takes only its own kind. The style
       // is looked up through the slab's own database, so this case needs a slab that has been
       // appended.
       return s.setStyleId(slabStandardOf<QorDictRoofSlabStyle>(s.database()));
     },
     Kymo::eNotThatKindOfClass},
};
// Carries the refusal table. Each case gets a drawing of its own, so what one leaves behind cannot
// reach the next.
class QorDbSlabRefusalTest : public QorDbSlabTest,
                             public testing::WithParamInterface<SlabRefusal> {};

TEST_P(QorDbSlabRefusalTest, IsRefusedWithAStatusAndChangesNothing)
{
  // Both slabs are appended, because several cases need real ids: a slab attached to itself, and
  // another one attached, attached twice or detached.
  const KyDbObjectId other = appendSlab(mDb, floorSlab());
  const KyDbObjectId id = appendSlab(mDb, floorSlab());
  // Read before the guard below opens the slab for write, since slabDataOf opens and closes it
  // itself.
  const QorSlabData before = slabDataOf(id);
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(slab.status(), Kymo::eOk);
  QorSlabData kept = before;
  // The one case whose first step is meant to stay: its expected data is the old data with that
  // single interference added.
  if (std::string(GetParam().name) == "attachedTwice")
    kept.interferences.push_back({other, 0});
  EXPECT_EQ(GetParam().change(*slab, other), GetParam().status);
  // Compares the whole data and not just the value concerned, so a half-done change is caught
  // wherever it shows.
  EXPECT_EQ(slab->data(), kept);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDbSlabRefusalTest, testing::ValuesIn(kSlabRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Overhang, angle, orientation and edge style are taken from a record. The direction and reference
// point follow from the outline, so those offered in the record are passed over.
TEST_F(QorDbSlabTest, AnEdgeRecordGivesItsEdgeDataAndTheEdgeKeepsItsPlaceInTheOutline)
{
  const KyDbObjectId style = slabStandardOf<QorDictSlabEdgeStyle>(&mDb);
  ASSERT_FALSE(style.isNull());
  const KyDbObjectId id = appendSlab(mDb, floorSlab());
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(slab.status(), Kymo::eOk);
  const QorSlabEdge before = *slab->outline().edgeAt(0, 0);
  // Copies, not references: the edge in the outline is about to change, and the old values are
  // needed for comparison.
  const QorSlabEdge held = *slab->outline().edgeAt(0, 1);
  // Starting from the held record keeps its id, which must match the edge it is given to.
  QorSlabEdge record = held;
  record.overhang = 250;
  record.angle = 1.0;
  // Turns 0 into 1 and 1 into 0, so the value differs from the one held whatever the default is.
  record.orientation = 1 - held.orientation;
  record.edgeStyleId = style;
  // Deliberately not where edge 1 lies, so that taking them over by mistake would show.
  record.direction = KyGeVector2d(0.0, 1.0);
  record.referencePoint = KyGePoint2d(-7, -7);
  ASSERT_EQ(slab->setEdgeRecord(0, 1, record), Kymo::eOk);
  const QorSlabEdge& taken = *slab->outline().edgeAt(0, 1);
  EXPECT_EQ(taken.overhang, 250);
  EXPECT_EQ(taken.angle, 1.0);
  EXPECT_EQ(taken.orientation, record.orientation);
  EXPECT_EQ(taken.edgeStyleId, style);
  EXPECT_EQ(taken.id, held.id);
  EXPECT_EQ(taken.direction, held.direction) << "the outline's, not the record's";
  EXPECT_EQ(taken.referencePoint, held.referencePoint);
  EXPECT_EQ(*slab->outline().edgeAt(0, 0), before) << "untouched";
  // The volume counts overhangs, so this also works out the slab with the new edge values in
  // place.
  EXPECT_GT(slab->volume(), 0.0);
}

// The record is a good one, and the same call succeeds when the slab is open for write. The status
// is left open here; only success is ruled out, and the overhang must still be zero.
TEST_F(QorDbSlabTest, AnEdgeRecordNeedsTheSlabOpenForWrite)
{
  const KyDbObjectId id = appendSlab(mDb, floorSlab());
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(slab.status(), Kymo::eOk);
  QorSlabEdge record = *slab->outline().edgeAt(0, 1);
  record.overhang = 250;
  EXPECT_NE(slab->setEdgeRecord(0, 1, record), Kymo::eOk);
  EXPECT_EQ(slab->outline().edgeAt(0, 1)->overhang, 0.0);
}

// The right side moves from 6000 to 8000 while its neighbours keep their directions: 8000 * 4000 -
// 1e6 = 31e6. It is moved and not made anew, so its id stays.
TEST_F(QorDbSlabTest, TheEndEdgeExtendsToAPlaneAlongItsNeighbours)
{
  auto slab = floorSlab();
  // Edge 1 is the right side; its neighbours 0 and 2 go on to x = 8000.
  const int id = slab->outline().edgeAt(0, 1)->id;
  // The two edge numbers name the neighbours, 0 and 2; the edge that moves is the one between
  // them.
  ASSERT_EQ(slab->extendEdgesToPlane(0, 0, 2, KyGePlane({8000, 0, 0}, {1, 0, 0})), Kymo::eOk);
  EXPECT_EQ(slab->outline().area(), 8000 * 4000 - 1e6);
  EXPECT_EQ(slab->outline().edgeAt(0, 1)->id, id);
}

/// A roof slab over x0..x1 by 4000, rising at 30 degrees from its pivot
/// along `up` (+x or -x).
std::unique_ptr<QorDbRoofSlab> roofHalf(double x0, double x1, double pivotX, double up)
{
  // The slope is not set: a new roof slab already has 30 degrees. With the pivot at height 0, the
  // top at x is tan 30 times the distance from pivotX along `up`.
  auto roof = std::make_unique<QorDbRoofSlab>();
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(slabBox(x0, 0, x1, 4000))), Kymo::eOk);
  EXPECT_EQ(roof->setOutline(outline), Kymo::eOk);
  // The x direction decides which way the slope rises, so -1 gives the half that rises towards
  // smaller x.
  EXPECT_EQ(roof->setXDirection({up, 0, 0}), Kymo::eOk);
  EXPECT_EQ(roof->setPivot({pivotX, 0, 0}), Kymo::eOk);
  return roof;
}

// The tops are x * tan 30 and (6000 - x) * tan 30, equal at x = 3000 and a height of 1732. Both
// halves start beyond that line, at 3500 and 2200, so each is trimmed back to 3000 * 4000.
TEST_F(QorDbSlabTest, TwoRoofSlabsMitreAtTheirRidge)
{
  // Rising towards each other from 0 and 6000, they meet over 3000.
  auto left = roofHalf(0, 3500, 0, 1);
  auto right = roofHalf(2200, 6000, 6000, -1);
  ASSERT_EQ(qorMiterSlabs(*left, *right), Kymo::eOk);
  EXPECT_NEAR(left->outline().area(), 3000 * 4000, 1e-3);
  EXPECT_NEAR(right->outline().area(), 3000 * 4000, 1e-3);
  // Faces of one slope never meet: nothing changes.
  auto other = roofHalf(0, 3500, 0, 1);
  // Taken after the first mitre, since that is the state the refused one has to leave alone.
  const QorSlabData before = left->data();
  EXPECT_EQ(qorMiterSlabs(*left, *other), Kymo::eNotApplicable);
  EXPECT_EQ(left->data(), before);
}

// Short of their ridge, each half reaches it by the edge picked: the right
// side (edge 1) of the left half, the left side (edge 3) of the right one.
TEST_F(QorDbSlabTest, TwoRoofSlabsMitredAtTheirFacingEdgesMeetAtTheRidge)
{
  // Both stop 1000 short of the ridge at x = 3000, so here the edges are extended, not trimmed.
  auto left = roofHalf(0, 2000, 0, 1);
  auto right = roofHalf(4000, 6000, 6000, -1);
  const int leftId = left->outline().edgeAt(0, 1)->id;
  ASSERT_EQ(qorMiterSlabsAtEdges(*left, 0, 1, *right, 0, 3), Kymo::eOk);
  EXPECT_NEAR(left->outline().area(), 3000 * 4000, 1e-3);
  EXPECT_NEAR(right->outline().area(), 3000 * 4000, 1e-3);
  EXPECT_EQ(left->outline().edgeAt(0, 1)->id, leftId) << "the edge keeps its record";
  // The area alone would also be right for a half that had moved as a whole, so every corner is
  // held to its own side of the ridge.
  for (const auto& v : right->outline().ringAt(0)->vertices)
    EXPECT_GE(v.point.x, 3000 - 1e-6);

  // Refused, neither slab changed: an edge the second lacks, an edge whose
  // neighbours run along the ridge, faces of one slope.
  struct Refusal {
    // The first slab and its edge are good in each case, so it could be extended by itself. It
    // must stay unchanged all the same, which means both have to be found possible before either
    // is altered.
    const char* name;
    int secondEdge;
    bool sameSlope;
    Kymo::ErrorStatus status;
  };
  // A ring here has edges 0 to 3, so 7 is none of them. Edge 0 of the right half lies along x and
  // its neighbours run along y, parallel to the ridge. The tops of the last case, x * tan 30 and
  // (x - 4000) * tan 30, are parallel.
  const Refusal refusals[] = {{"noSuchEdge", 7, false, Kymo::eInvalidIndex},
                              {"neighboursAlongTheRidge", 0, false, kQorSlabEdgeCannotReach},
                              {"oneSlope", 3, true, Kymo::eNotApplicable}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // New slabs for each case, so that one refusal does not hide what another left behind.
    auto first = roofHalf(0, 2000, 0, 1);
    auto second = r.sameSlope ? roofHalf(4000, 6000, 4000, 1) : roofHalf(4000, 6000, 6000, -1);
    const QorSlabData firstBefore = first->data(), secondBefore = second->data();
    EXPECT_EQ(qorMiterSlabsAtEdges(*first, 0, 1, *second, 0, r.secondEdge), r.status);
    EXPECT_EQ(first->data(), firstBefore);
    EXPECT_EQ(second->data(), secondBefore);
  }
}

/// The point of the slab's top face over (x, y).
KyGePoint3d slabTopAt(const QorDbSlabBase& slab, double x, double y)
{
  // Solves the plane's equation n . (p - o) = 0 for z. This divides by n.z, which is not zero
  // because a slope is kept below a right angle. For a half rising from x = 0 at 30 degrees, x =
  // 3400 gives 1963.
  const KyGePlane top = slab.topPlane();
  const KyGeVector3d n = top.normal();
  const KyGePoint3d o = top.pointOnPlane();
  return {x, y, o.z - (n.x * (x - o.x) + n.y * (y - o.y)) / n.z};
}

// Each keeps the side of its point: the left half the strip past the ridge
// it was picked on, the right half its part short of the ridge.
TEST_F(QorDbSlabTest, MitredRoofSlabsKeepTheSidesTheirPointsLieOn)
{
  auto left = roofHalf(0, 3500, 0, 1);
  auto right = roofHalf(2200, 6000, 6000, -1);
  // The points are picked on the faces before the mitre. The left one, at x = 3400, lies beyond
  // the ridge at 3000, so that half keeps the strip from 3000 to 3500: 500 * 4000. The right one,
  // at 4000, gives the usual side of 3000 * 4000.
  const KyGePoint3d onLeft = slabTopAt(*left, 3400, 2000), onRight = slabTopAt(*right, 4000, 2000);
  ASSERT_EQ(qorMiterSlabs(*left, *right, &onLeft, &onRight), Kymo::eOk);
  EXPECT_NEAR(left->outline().area(), 500 * 4000, 1e-3);
  EXPECT_NEAR(right->outline().area(), 3000 * 4000, 1e-3);
}

/// A path in plan, lifted to z 500 so that it is carried down onto the plan.
std::vector<KyGePoint3d> slabPath(const std::vector<KyGePoint2d>& plan)
{
  // The height of 500 makes the projection do some work. Carried along (0, 0, 1), the path falls
  // straight down and its x and y stay as given.
  std::vector<KyGePoint3d> path;
  for (const KyGePoint2d& p : plan)
    path.emplace_back(p.x, p.y, 500);
  return path;
}

// One path across the floor. The two points are there because an area can be right for the wrong
// side: for a line through the middle both halves have the same area.
struct SlabCutAlongCase {
  const char* name;
  std::vector<KyGePoint2d> path;
  double area;        // of the part kept
  KyGePoint2d inside; // a point of that part
  KyGePoint2d gone;   // a point of the part that went
};

// Runs the path cases on a test drawing.
class QorSlabCutAlongTest : public QorEdifexTestDrawing,
                            public ::testing::WithParamInterface<SlabCutAlongCase> {};

// The floor is 6000 x 4000 with its hole over 1000..2000 x 1500..2500.
TEST_P(QorSlabCutAlongTest, KeepsThePartRightOfThePath)
{
  // The side kept is the one on the right hand when walking along the path, so the order of its
  // points decides which part stays.
  const SlabCutAlongCase& c = GetParam();
  auto slab = floorSlab();
  std::vector<QorSlabOutline> rest;
  ASSERT_EQ(slab->cutAlong(slabPath(c.path), {0, 0, 1}, &rest), Kymo::eOk);
  // Every path in the table leaves the kept side in one piece, so nothing is handed back. The part
  // cut away is not reported here.
  EXPECT_TRUE(rest.empty());
  EXPECT_NEAR(slab->outline().area(), c.area, 1e-6 * c.area);
  // Asks whether the slab covers a point by intersecting it with a square of 2 x 2 around it;
  // success means that something is common to both. It works on a copy, because combine changes
  // the outline it is called on.
  auto holds = [&](const KyGePoint2d& p) {
    QorSlabOutline dot;
    EXPECT_EQ(dot.addRing(QorSlabOutline::ringOf(slabBox(p.x - 1, p.y - 1, p.x + 1, p.y + 1))),
              Kymo::eOk);
    QorSlabOutline kept = slab->outline();
    return kept.combine(dot, QorSlabOutline::Boolean::kIntersect) == Kymo::eOk;
  };
  EXPECT_TRUE(holds(c.inside));
  EXPECT_FALSE(holds(c.gone));
}

// Along y = 2000 either half is 12e6 less half the hole, 11.5e6, and the direction picks south or
// north. The path ending at x = 3000 is carried on straight, leaving 18e6 - 1e6 = 17e6 below y =
// 3000. The bent one encloses 3000 * 3000 on its right. A closed ring has its inside on the right
// when it runs clockwise, 2000 * 3000 = 6e6, and its outside otherwise, 23e6 - 6e6 = 17e6.
INSTANTIATE_TEST_SUITE_P(
    Paths, QorSlabCutAlongTest,
    ::testing::Values(
        SlabCutAlongCase{"LineEastKeepsTheSouth",
                         {{-1000, 2000}, {7000, 2000}},
                         11.5e6,
                         {3000, 1000},
                         {3000, 3000}},
        SlabCutAlongCase{"LineWestKeepsTheNorth",
                         {{7000, 2000}, {-1000, 2000}},
                         11.5e6,
                         {3000, 3000},
                         {3000, 1000}},
        SlabCutAlongCase{"LineEndingInsideGoesOnAcross",
                         {{-1000, 3000}, {3000, 3000}},
                         17e6,
                         {5000, 2900},
                         {5000, 3100}},
        SlabCutAlongCase{"BentPathKeepsTheCornerOnItsRight",
                         {{3000, -1000}, {3000, 3000}, {7000, 3000}},
                         9e6,
                         {4000, 2000},
                         {4000, 3500}},
        SlabCutAlongCase{"ClockwiseRingKeepsItsInside",
                         {{3000, 500}, {3000, 3500}, {5000, 3500}, {5000, 500}, {3000, 500}},
                         6e6,
                         {4000, 2000},
                         {500, 500}},
        SlabCutAlongCase{"CounterClockwiseRingKeepsTheOutside",
                         {{3000, 500}, {5000, 500}, {5000, 3500}, {3000, 3500}, {3000, 500}},
                         17e6,
                         {500, 500},
                         {4000, 2000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reversing the path swaps its right and left sides, so the two results must be the two parts of
// one floor. The bend at (3500, 2000) makes their common border more than a single straight line.
TEST_F(QorDbSlabTest, APathAndItsReverseSplitTheSlabIntoTheWhole)
{
  // Starts at y = -100 and ends at 4100, outside the floor at both ends, so the cut goes right
  // through.
  const std::vector<KyGePoint3d> path = slabPath({{2500, -100}, {3500, 2000}, {2500, 4100}});
  const std::vector<KyGePoint3d> back(path.rbegin(), path.rend());
  auto one = floorSlab(), other = floorSlab();
  ASSERT_EQ(one->cutAlong(path, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(other->cutAlong(back, {0, 0, 1}), Kymo::eOk);
  const double whole = floorOutline().area();
  EXPECT_NEAR(one->outline().area() + other->outline().area(), whole, 1e-9 * whole);
  // Equal areas could still come from parts that overlap and leave a gap elsewhere. Joining them
  // must give the whole floor again, which rules that out.
  QorSlabOutline joined = one->outline();
  ASSERT_EQ(joined.combine(other->outline(), QorSlabOutline::Boolean::kUnion), Kymo::eOk);
  EXPECT_NEAR(joined.area(), whole, 1e-9 * whole);
}

// The closed path runs counter-clockwise, so its right side is the outside and the band from 3000
// to 4000 goes. On the left 12e6 - 1e6 = 11e6 remain, on the right 8e6. The size counts without
// the hole, and the left part is still the larger.
TEST_F(QorDbSlabTest, ABandCutOutOfTheMiddleHandsTheSmallerSideBack)
{
  auto slab = floorSlab();
  std::vector<QorSlabOutline> rest;
  const auto band =
      slabPath({{3000, -1000}, {4000, -1000}, {4000, 5000}, {3000, 5000}, {3000, -1000}});
  ASSERT_EQ(slab->cutAlong(band, {0, 0, 1}, &rest), Kymo::eOk);
  EXPECT_NEAR(slab->outline().area(), 11e6, 1e-3);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_NEAR(rest[0].area(), 8e6, 1e-3);
}

// Paths that cannot cut are told apart from paths that would have no effect.
TEST_F(QorDbSlabTest, ACutAlongThatChangesNothingOrLeavesNothingIsRefused)
{
  struct Refusal {
    const char* name;
    std::vector<KyGePoint3d> path;
    KyGeVector3d direction;
    Kymo::ErrorStatus status;
  };
  // Walking up x = 7000 has the whole floor on the left, so nothing would stay: invalid input.
  // Walking down has it on the right, so nothing would go: not applicable. A path of two equal
  // points has no direction, and the last ring crosses itself at (4000, 2000).
  const Refusal refusals[] = {
      {"onePoint", slabPath({{100, 100}, {100, 100}}), {0, 0, 1}, Kymo::eInvalidInput},
      {"alongThePlan", slabPath({{-1000, 2000}, {7000, 2000}}), {1, 0, 0}, Kymo::eInvalidInput},
      {"slabAllOnTheLeft", slabPath({{7000, -1000}, {7000, 5000}}), {0, 0, 1}, Kymo::eInvalidInput},
      {"slabAllOnTheRight",
       slabPath({{7000, 5000}, {7000, -1000}}),
       {0, 0, 1},
       Kymo::eNotApplicable},
      {"ringCrossingItself",
       slabPath({{3000, 500}, {5000, 3500}, {5000, 500}, {3000, 3500}, {3000, 500}}),
       {0, 0, 1},
       Kymo::eSetterFailed}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    auto slab = floorSlab();
    const QorSlabData before = slab->data();
    EXPECT_EQ(slab->cutAlong(r.path, r.direction), r.status);
    EXPECT_EQ(slab->data(), before);
  }
}

// One outline goes through a chain of edits, and each step works on what the one before left, so
// their order matters. Refused edits in between must leave the outline as it was.
TEST_F(QorDbSlabTest, OutlineEditsKeepThreeVerticesAndTheirRecords)
{
  QorSlabOutline outline = floorOutline();
  // Changing a copy of the edge keeps its own id, which setEdge needs to accept it.
  QorSlabEdge overhanging = *outline.edgeAt(0, 0);
  overhanging.overhang = 120;
  ASSERT_EQ(outline.setEdge(0, 0, overhanging), Kymo::eOk);
  // A record holding the id of edge 1 is offered for edge 0. Ids must stay unique within the
  // outline, so it is refused as a duplicate.
  QorSlabEdge taken;
  taken.id = outline.edgeAt(0, 1)->id;
  EXPECT_EQ(outline.setEdge(0, 0, taken), Kymo::eDuplicateKey);
  // A vertex on the bottom edge splits it; both halves keep the overhang.
  EXPECT_EQ(outline.addVertex(0, 0, {3000, 1}), Kymo::eInvalidInput);
  // (3000, 1) was refused for lying 1 off the edge along y = 0, while (3000, 0) is on it. Vertices
  // and edges after the new one move up by one number, so edge 1 is now the second half.
  ASSERT_EQ(outline.addVertex(0, 0, {3000, 0}), Kymo::eOk);
  ASSERT_EQ(outline.ringAt(0)->count(), 5);
  EXPECT_EQ(outline.edgeAt(0, 1)->overhang, 120);
  // The new half needs an id of its own, although it copies the rest of the record.
  EXPECT_NE(outline.edgeAt(0, 1)->id, outline.edgeAt(0, 0)->id);
  EXPECT_EQ(outline.area(), 23e6);
  // Takes out the vertex just added, which brings back the four corners that the steps below count
  // on.
  ASSERT_EQ(outline.removeVertex(0, 1), Kymo::eOk);
  EXPECT_EQ(outline.ringAt(0)->count(), 4);
  int ring = -1, edge = -1;
  // The point lies 100 below the hole's lower side at y = 1500, far from the outer ring, so it
  // finds ring 1.
  ASSERT_TRUE(outline.nearestEdge({1500, 1400}, ring, edge));
  EXPECT_EQ(ring, 1);
  // Outward from the solid: the hole's bottom edge moves up into the hole.
  const double before = outline.area();
  // The lower side of the hole goes from y = 1500 to 1600. The hole shrinks by 100 * 1000 and the
  // floor grows by as much.
  ASSERT_EQ(outline.moveEdge(ring, edge, 100), Kymo::eOk);
  EXPECT_NEAR(outline.area(), before + 100 * 1000, 1e-6);
  // Edge 0 would move 5000 into a floor only 4000 deep and pass the opposite side.
  EXPECT_EQ(outline.moveEdge(0, 0, -5000), Kymo::eInvalidInput);
  // Without the corner at 6000, 4000 the outer ring would cut through the hole.
  QorSlabOutline corner = floorOutline();
  ASSERT_EQ(corner.addHole(slabBox(5000, 3000, 5900, 3900)), Kymo::eOk);
  // Without that corner the ring runs from (6000, 0) straight to (0, 4000), at a height of only
  // 667 over x = 5000. The added hole starts at y = 3000 and would lie beyond it.
  EXPECT_EQ(corner.removeVertex(0, 2), Kymo::eInvalidInput);
  EXPECT_EQ(corner.ringAt(0)->count(), 4);
  // The point is still inside the hole, which now spans y from 1600 to 2500. Without it the full
  // 24e6 is back.
  ASSERT_EQ(outline.removeHoleAt({1500, 2000}), Kymo::eOk);
  EXPECT_EQ(outline.ringCount(), 1);
  EXPECT_EQ(outline.area(), 24e6);
}

// The half circle has its middle at (2000, 500), and (2500, 500) is its outermost point, so the
// split gives two quarter circles. The area must not change at all by it.
TEST_F(QorDbSlabTest, AnArcEdgeSplitAtAVertexKeepsItsCircle)
{
  QorSlabOutline outline;
  QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}});
  ring.vertices[1].bulge = 1.0; // a half circle of radius 500 right of x = 2000
  ASSERT_EQ(outline.addRing(ring), Kymo::eOk);
  const double area = outline.area();
  ASSERT_EQ(outline.addVertex(0, 1, {2500, 500}), Kymo::eOk);
  EXPECT_NEAR(outline.area(), area, 1e-6);
  // A quarter circle has the bulge tan(90 / 4 degrees), about 0.414. Leaving 1.0 on either half
  // would make it a half circle again.
  EXPECT_NEAR(outline.ringAt(0)->vertices[1].bulge, std::tan(std::numbers::pi / 8), 1e-12);
  EXPECT_NEAR(outline.ringAt(0)->vertices[2].bulge, std::tan(std::numbers::pi / 8), 1e-12);
  // An edge beside an arc has no straight neighbour to slide along.
  EXPECT_EQ(outline.moveEdge(0, 0, 100), Kymo::eNotApplicable);
  EXPECT_NEAR(outline.area(), area, 1e-6);
}

// Vertex 2 is where the arc on edge 1 ended. The bulge is held by the vertex before it, so
// removing vertex 2 alone would leave 1.0 on a much longer chord and draw a large half circle
// there.
TEST_F(QorDbSlabTest, RemovingTheVertexAtTheEndOfAnArcLeavesAStraightEdge)
{
  QorSlabOutline outline;
  QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}});
  ring.vertices[1].bulge = 1.0; // a half circle right of x = 2000
  ASSERT_EQ(outline.addRing(ring), Kymo::eOk);
  ASSERT_EQ(outline.removeVertex(0, 2), Kymo::eOk);
  ASSERT_EQ(outline.ringAt(0)->count(), 3);
  // The arc's chord is gone with its end: (2000, 0) runs straight to (0, 1000).
  EXPECT_EQ(outline.ringAt(0)->vertices[1].bulge, 0.0);
  // What remains is the triangle (0, 0), (2000, 0), (0, 1000) with an area of 1e6. The point
  // looked up below is the middle of its long side.
  EXPECT_NEAR(outline.area(), 2000.0 * 1000 / 2, 1e-6);
  int found = -1, edge = -1;
  EXPECT_TRUE(outline.edgeAtPoint({1000, 500}, 1e-6, found, edge));
}

// The normal points down, so the part above y = 2000 stays. The base that joined the arms is cut
// away and two separate pieces remain, 2000 * 2000 and 1000 * 2000.
TEST_F(QorDbSlabTest, ATrimThatCutsBothArmsOfAUHandsTheSmallerPartBack)
{
  auto slab = std::make_unique<QorDbSlab>();
  QorSlabOutline u;
  // Arms 1000 and 2000 wide standing on a 1000 deep base, cut off above y = 2000.
  ASSERT_EQ(u.addRing(QorSlabOutline::ringOf({{0, 0},
                                              {5000, 0},
                                              {5000, 4000},
                                              {3000, 4000},
                                              {3000, 1000},
                                              {1000, 1000},
                                              {1000, 4000},
                                              {0, 4000}})),
            Kymo::eOk);
  ASSERT_EQ(slab->setOutline(u), Kymo::eOk);
  std::vector<QorSlabOutline> rest;
  ASSERT_EQ(slab->trimByPlane(KyGePlane({0, 2000, 0}, {0, -1, 0}), &rest), Kymo::eOk);
  // The wide arm stays with the slab, the narrow one comes back.
  EXPECT_NEAR(slab->outline().area(), 2000 * 2000, 1e-3);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_NEAR(rest[0].area(), 1000 * 2000, 1e-3);
  EXPECT_TRUE(rest[0].isValid());
}

// More than two parts: the slab keeps the largest, 4e6, and must hand back both others, not just
// the next one.
TEST_F(QorDbSlabTest, ATrimAcrossThreeArmsKeepsTheLargestAndHandsTwoBack)
{
  auto slab = std::make_unique<QorDbSlab>();
  QorSlabOutline comb;
  // Arms 1000, 2000 and 500 wide on a 1000 deep back, cut off above y = 2000.
  ASSERT_EQ(comb.addRing(QorSlabOutline::ringOf({{0, 0},
                                                 {6500, 0},
                                                 {6500, 4000},
                                                 {6000, 4000},
                                                 {6000, 1000},
                                                 {5000, 1000},
                                                 {5000, 4000},
                                                 {3000, 4000},
                                                 {3000, 1000},
                                                 {2000, 1000},
                                                 {2000, 4000},
                                                 {1000, 4000},
                                                 {1000, 1000},
                                                 {0, 1000}})),
            Kymo::eOk);
  ASSERT_EQ(slab->setOutline(comb), Kymo::eOk);
  std::vector<QorSlabOutline> rest;
  ASSERT_EQ(slab->trimByPlane(KyGePlane({0, 2000, 0}, {0, -1, 0}), &rest), Kymo::eOk);
  EXPECT_NEAR(slab->outline().area(), 2000 * 2000, 1e-3);
  ASSERT_EQ(rest.size(), 2u);
  // The order of the parts handed back is not something to rely on, so the areas are sorted before
  // they are compared with 1e6 and 2e6.
  std::vector<double> areas{rest[0].area(), rest[1].area()};
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 500 * 2000, 1e-3);
  EXPECT_NEAR(areas[1], 1000 * 2000, 1e-3);
  EXPECT_TRUE(rest[0].isValid() && rest[1].isValid());
}

// From a height of 100 along (1, 0, 1), a point moves 100 to the left on its way down, so (0, 0,
// 100) lands on (-100, 0). The outer square has 100 and the triangular hole 2.
TEST_F(QorDbSlabTest, AProjectedOutlineLandsOnThePlanAndHolesTurnClockwise)
{
  auto slab = std::make_unique<QorDbSlab>();
  // Counter-clockwise hole points are turned; the outer ring, given
  // clockwise, is turned too.
  ASSERT_EQ(slab->setOutlineProjected({{{0, 0, 100}, {0, 10, 100}, {10, 10, 100}, {10, 0, 100}},
                                       {{2, 2, 100}, {4, 2, 100}, {4, 4, 100}}},
                                      {1, 0, 1}),
            Kymo::eOk);
  const QorSlabOutline& outline = slab->outline();
  ASSERT_EQ(outline.ringCount(), 2);
  // The ring was turned round, yet its first vertex is still the first point given.
  EXPECT_EQ(outline.ringAt(0)->vertices[0].point, KyGePoint2d(-100, 0));
  // The sign of a ring's area tells its direction: positive for counter-clockwise, as an outer
  // ring runs, and negative for clockwise, as a hole runs.
  EXPECT_GT(outline.ringAt(0)->area(), 0);
  EXPECT_LT(outline.ringAt(1)->area(), 0);
  EXPECT_EQ(outline.area(), 100 - 2);
}

// The hole of 3100 to 4100 lands on 3000 to 4000, clear of the first one, which ends at x = 2000.
// It is added behind the rings already there and becomes ring 2.
TEST_F(QorDbSlabTest, AProjectedHoleLandsOnThePlanAlongItsDirection)
{
  auto slab = std::make_unique<QorDbSlab>();
  ASSERT_EQ(slab->setOutline(floorOutline()), Kymo::eOk);
  // 100 up, carried down along (1, 0, 1): 100 to the left on the plan.
  ASSERT_EQ(
      slab->addHoleProjected(
          {{3100, 1500, 100}, {4100, 1500, 100}, {4100, 2500, 100}, {3100, 2500, 100}}, {1, 0, 1}),
      Kymo::eOk);
  const QorSlabOutline& outline = slab->outline();
  ASSERT_EQ(outline.ringCount(), 3);
  EXPECT_LT(outline.ringAt(2)->area(), 0) << "a hole runs clockwise";
  // The points were given counter-clockwise and are turned for a hole, so the expected corner is
  // looked for anywhere in the ring and not at a fixed place.
  const std::vector<KyGePoint2d> hole = outline.ringAt(2)->sampledPoints(0.0, 4);
  EXPECT_TRUE(std::any_of(hole.begin(), hole.end(), [](const KyGePoint2d& p) {
    return p.isEqualTo({3000, 1500});
  }));
  // Both holes are 1000 x 1000, so 24e6 - 2e6 = 22e6 is left.
  EXPECT_EQ(outline.area(), 6000.0 * 4000 - 2 * 1000.0 * 1000);
}

// Runs the slab with the most values set through one file of each format. The ending of the name
// decides which writer and reader are used.
TEST_F(QorDbSlabTest, AFullSlabSurvivesBothFormatsFieldByField)
{
  const KyDbObjectId id = addFullSlab(mDb);
  const QorSlabData written = slabDataOf(id);
  for (const char* name : {"QorDbSlab.qdf", "QorDbSlab.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    // A separate database for each file, so that nothing of the drawing that was written can stand
    // in for a value that was not read.
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // Handles are kept in the file while ids belong to one database, so the handle is the way to
    // the same slab.
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    expectSameSlab(slabDataOf(readId), written);
  }
}

// A copy within the same drawing refers to the same objects, so its data is compared directly, ids
// included, with no translation by handle.
TEST_F(QorDbSlabTest, ACopyKeepsEverythingAndUndoRestoresIt)
{
  const KyDbObjectId id = addFullSlab(mDb);
  const QorSlabData written = slabDataOf(id);
  {
    // The block closes the slab again before it is opened for write further down.
    KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForRead);
    std::unique_ptr<QorDbSlab> copy(QorDbSlab::cast(slab->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->data(), written);
  }
  KyDbUndoController* undo = mDb.undoController();
  // The three changes below are recorded as one group, so that a single undo has to take all of
  // them back.
  undo->beginGroup();
  {
    // Changes the outline, a plain number and the list of interferences, three different kinds of
    // data for undo to restore. The guard closes the slab before the group ends.
    KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->trimByPlane(KyGePlane({2500, 0, 0}, {1, 0, 0})), Kymo::eOk);
    ASSERT_EQ(slab->setThickness(120), Kymo::eOk);
    ASSERT_EQ(slab->removeInterference(written.interferences[0].objectId), Kymo::eOk);
  }
  undo->endGroup();
  // Without this, an undo that did nothing would pass if the changes had not been made either.
  EXPECT_NE(slabDataOf(id), written);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(slabDataOf(id), written);
}

// The same open slab is read into again and again, each time from a bad record. Reading must take
// over its values only once the record has proved whole, or an early part would already have
// replaced the slab's own.
TEST_F(QorDbSlabTest, DamagedRecordsAreRefusedAndTheSlabKept)
{
  const KyDbObjectId id = addFullSlab(mDb);
  const QorSlabData written = slabDataOf(id);
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(slab->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // One cut falls well inside the record and two near its end. The last lacks a single byte, so
  // all fields but the last can be read and the reader must still refuse.
  for (std::size_t length : {bytes.size() / 3, bytes.size() - 9, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    EXPECT_NE(slab->qdfInFields(&cut), Kymo::eOk);
    EXPECT_EQ(slab->data(), written);
  }
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(slab->dxfOutFields(&dxf), Kymo::eOk);
  const std::vector<KyDbDxfItem> items = dxf.items();
  // The value of the nth group of the code within the slab base's own level.
  const auto replaced = [&](int code, int nth, KyDbDxfItem::Value value) {
    // The class name limits the search to one level of the record, because a group code can occur
    // in the levels of other classes as well. The count of occurrences starts at 0.
    return qorReplacedDxfGroup(items, "QorDbSlabBase", code, nth, value);
  };
  // Each line damages one group and leaves the others good. The outer ring really has 4 vertices,
  // so a count of 9 runs into groups meant for something else and 3 edges are one too few. The id
  // 70000 is above 65535. Counts are given as 64-bit integers, so that the value stays of the
  // integer kind.
  const struct {
    const char* name;
    int code;
    int nth;
    KyDbDxfItem::Value value;
  } damages[] = {
      {"thickness zero", 40, 0, 0.0},
      {"slope a right angle", 41, 0, std::numbers::pi / 2},
      {"pivot y not a number", 141, 0, kNaN},
      {"horizontal offset not a number", 42, 0, kNaN},
      {"ring count negative", 93, 0, std::int64_t(-1)},
      {"ring count beyond the limit", 93, 0, std::int64_t(QorSlabOutline::kMaxRings + 1)},
      {"no rings", 93, 0, std::int64_t(0)},
      {"vertex count huge", 94, 0, std::int64_t(QorSlabOutline::kMaxVertices + 1)},
      {"vertex count past the data", 94, 0, std::int64_t(9)},
      {"edges fewer than vertices", 95, 0, std::int64_t(3)},
      {"bulge not a number", 45, 1, kNaN},
      {"edge angle flat", 47, 0, 0.0},
      {"edge orientation 2", 91, 0, std::int64_t(2)},
      {"edge id beyond 16 bits", 90, 0, std::int64_t(70000)},
      {"duplicate edge ids", 90, 1, std::int64_t(0)},
      {"interference kind 2", 96, 0, std::int64_t(2)},
      {"interference count negative", 97, 0, std::int64_t(-4)}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, replaced(damage.code, damage.nth, damage.value));
    EXPECT_NE(slab->dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(slab->data(), written);
  }
  // The unchanged groups must be accepted. This shows that the refusals above came from the damage
  // and not from the way the record was written or handed over.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(slab->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_EQ(slab->data(), written);
}

// A record naming one object twice among its interferences is damaged,
// wherever the repeat stands in the list.
TEST_F(QorDbSlabTest, AnObjectNamedTwiceAmongTheInterferencesMakesTheDataInvalid)
{
  // Four slabs give four different ids, enough to put other entries between two equal ones.
  std::vector<KyDbObjectId> ids;
  for (int i = 0; i < 4; ++i)
    ids.push_back(appendSlab(mDb, floorSlab()));
  QorSlabData data;
  data.outline = floorOutline();
  // Builds on a fresh copy for each list, so entries do not pile up from one call to the next.
  const auto withInterferences = [&](std::initializer_list<int> which) {
    QorSlabData tried = data;
    for (int i : which)
      tried.interferences.push_back({ids[std::size_t(i)], QorSlabInterference::kSubtractive});
    return tried.isValid();
  };
  EXPECT_TRUE(withInterferences({}));
  // Four different objects in no particular order are accepted, so the list need not be sorted.
  EXPECT_TRUE(withInterferences({3, 0, 2, 1}));
  // The repeats are side by side, then first and last, then second and last. A check that compared
  // only neighbours would pass the latter two.
  EXPECT_FALSE(withInterferences({0, 0}));
  EXPECT_FALSE(withInterferences({3, 1, 2, 3}));
  EXPECT_FALSE(withInterferences({2, 0, 1, 0}));
}

// The two rings have four edges each, hence 8. The lengths are in millimetres, so 23e6 is shown as
// 23.00 square metres and 4.6e9 as 4.60 cubic metres.
TEST_F(QorDbSlabTest, ListShowsTheValuesAreaAndVolume)
{
  const KyDbObjectId id = appendSlab(mDb, floorSlab());
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForRead);
  QorDescInfo list;
  slab->describe(list);
  // Searches for a label and its text together, so other lines and their order may change without
  // breaking the test.
  const auto has = [&](const std::string& label, const std::string& text) {
    for (int i = 0; i < list.length(); ++i)
      if (list.label(i) == label && list.value(i) == text)
        return true;
    return false;
  };
  EXPECT_TRUE(has("Rings", "2"));
  EXPECT_TRUE(has("Edges", "8"));
  EXPECT_TRUE(has("Area", "23.00m2")) << list.toText();
  EXPECT_TRUE(has("Volume", "4.60m3")) << list.toText();
}

// Giving the slab a style that fixes 180 does not change its 200 by itself. It only blocks other
// thicknesses until applyStyleDefaults brings in the style's values.
TEST_F(QorDbSlabTest, AStyleThatFixesTheThicknessRefusesAnother)
{
  const KyDbObjectId styleId = slabStandardOf<QorDictSlabStyle>(&mDb);
  {
    // The block closes the style before the slab is given it.
    KyDbOpenGuard<QorDbSlabStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setFixedThickness(true, 180), Kymo::eOk);
    ASSERT_EQ(style->setDefaultSlope(5 * kSlabDegree), Kymo::eOk);
  }
  auto slab = floorSlab();
  ASSERT_EQ(slab->setStyleId(styleId), Kymo::eOk);
  EXPECT_EQ(slab->setThickness(150), Kymo::eNotApplicable);
  // Still the thickness that floorSlab set, neither the refused 150 nor the style's 180.
  EXPECT_EQ(slab->thickness(), 200);
  ASSERT_EQ(slab->applyStyleDefaults(), Kymo::eOk);
  EXPECT_EQ(slab->thickness(), 180);
  EXPECT_EQ(slab->slope(), 5 * kSlabDegree);
  // The fixed value itself is accepted, so setting it again is no error.
  EXPECT_EQ(slab->setThickness(180), Kymo::eOk);
}

// A style takes edge styles only of its own kind, slab or roof slab, although both kinds have the
// same setters. Refusals are gathered first and the data compared once after them.
TEST_F(QorDbSlabTest, StylesRefuseBadValuesAndTakeEdgeStylesOfTheirKind)
{
  const KyDbObjectId slabEdge = slabStandardOf<QorDictSlabEdgeStyle>(&mDb);
  const KyDbObjectId roofEdge = slabStandardOf<QorDictRoofSlabEdgeStyle>(&mDb);
  {
    KyDbOpenGuard<QorDbSlabStyle> style(slabStandardOf<QorDictSlabStyle>(&mDb),
                                        KyDbOpenMode::eForWrite);
    const QorSlabStyleData before = style->data();
    EXPECT_EQ(style->setDefaultThickness(0), Kymo::eInvalidInput);
    EXPECT_EQ(style->setDefaultSlope(std::numbers::pi), Kymo::eInvalidInput);
    EXPECT_EQ(style->setFixedThickness(true, kNaN), Kymo::eInvalidInput);
    // The third value is the component's thickness and must not be zero; the offset left out takes
    // its default.
    EXPECT_EQ(style->addComponent({1, "Screed", 0}), Kymo::eInvalidInput);
    EXPECT_EQ(style->setEdgeStyleId(roofEdge), Kymo::eNotThatKindOfClass);
    EXPECT_EQ(style->data(), before);
    ASSERT_EQ(style->addComponent({1, "Screed", 50, 0}), Kymo::eOk);
    // Components are told apart by their id, the first value. A different name does not help when
    // the id is taken.
    EXPECT_EQ(style->addComponent({1, "Concrete", 150, 50}), Kymo::eDuplicateKey);
    ASSERT_EQ(style->addComponent({2, "Concrete", 150, 50}), Kymo::eOk);
    // Replaced in its place; refused for no such component, an invalid one
    // or another component's id.
    EXPECT_EQ(style->setComponentAt(2, {3, "Tile", 20, 0}), Kymo::eInvalidIndex);
    EXPECT_EQ(style->setComponentAt(0, {1, "Screed", -5, 0}), Kymo::eInvalidInput);
    EXPECT_EQ(style->setComponentAt(0, {2, "Screed", 60, 0}), Kymo::eDuplicateKey);
    ASSERT_EQ(style->setComponentAt(0, {1, "Screed", 60, 10}), Kymo::eOk);
    // The extra parentheses are needed: without them the commas in the braces would be read as
    // further arguments of the macro.
    EXPECT_EQ(*style->componentAt(0), (QorSlabStyleComp{1, "Screed", 60, 10}));
    EXPECT_EQ(style->componentAt(1)->name, "Concrete");
    EXPECT_EQ(style->removeComponent(2), Kymo::eInvalidIndex);
    // The components behind the removed one move down, so Concrete is now at index 0 and index 1
    // gives null.
    ASSERT_EQ(style->removeComponent(0), Kymo::eOk);
    ASSERT_EQ(style->componentCount(), 1);
    EXPECT_EQ(style->componentAt(0)->name, "Concrete");
    EXPECT_EQ(style->componentAt(1), nullptr);
    EXPECT_EQ(style->setEdgeStyleId(slabEdge), Kymo::eOk);
    EXPECT_EQ(style->setFirstEdgeStyleId(slabEdge), Kymo::eOk);
  }
  // The same rule seen from the other side: the roof slab style refuses the slab edge style and
  // takes its own.
  KyDbOpenGuard<QorDbRoofSlabStyle> roof(slabStandardOf<QorDictRoofSlabStyle>(&mDb),
                                         KyDbOpenMode::eForWrite);
  EXPECT_EQ(roof->setEdgeStyleId(slabEdge), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(roof->setEdgeStyleId(roofEdge), Kymo::eOk);
  KyDbOpenGuard<QorDbRoofSlabEdgeStyle> edge(roofEdge, KyDbOpenMode::eForWrite);
  ASSERT_EQ(edge.status(), Kymo::eOk);
  const QorSlabEdgeStyleData before = edge->data();
  // The values are overhang, angle and orientation. Each call has one of them out of range: a
  // negative overhang, an angle of zero, an orientation other than 0 or 1.
  EXPECT_EQ(edge->setDefaults(-1, 1, 0), Kymo::eInvalidInput);
  EXPECT_EQ(edge->setDefaults(0, 0, 0), Kymo::eInvalidInput);
  EXPECT_EQ(edge->setDefaults(0, 1, 2), Kymo::eInvalidInput);
  // An edge style has two profiles, 0 and 1, so 2 is no place for one.
  EXPECT_EQ(edge->setProfile(2, {}), Kymo::eInvalidIndex);
  EXPECT_EQ(edge->setProfile(0, {KyDbObjectId(), 3, 0}), Kymo::eInvalidInput);
  // NaN stands in the middle, so that a check of the first value alone would not catch it.
  EXPECT_EQ(edge->setDimensions(1, kNaN, 3), Kymo::eInvalidInput);
  EXPECT_EQ(edge->data(), before);
}

// Sets values on both kinds of style and on the roof edge style, takes them as read back from the
// drawing, and compares them with what a new database reads from each file.
TEST_F(QorDbSlabTest, StylesAndEdgeStylesSurviveBothFormats)
{
  const KyDbObjectId slabEdge = slabStandardOf<QorDictSlabEdgeStyle>(&mDb);
  const KyDbObjectId roofEdge = slabStandardOf<QorDictRoofSlabEdgeStyle>(&mDb);
  const KyDbObjectId slabStyle = slabStandardOf<QorDictSlabStyle>(&mDb);
  const KyDbObjectId roofStyle = slabStandardOf<QorDictRoofSlabStyle>(&mDb);
  {
    // The guards end with the block, so the objects are closed again before they are read below
    // and the drawing is written.
    KyDbOpenGuard<QorDbSlabStyle> style(slabStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->addComponent({3, "Concrete", 180, 20}), Kymo::eOk);
    ASSERT_EQ(style->setDefaultThickness(220), Kymo::eOk);
    ASSERT_EQ(style->setFixedThickness(true, 240), Kymo::eOk);
    ASSERT_EQ(style->setEdgeStyleId(slabEdge), Kymo::eOk);
    KyDbOpenGuard<QorDbRoofSlabStyle> roof(roofStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(roof->setDefaultSlope(35 * kSlabDegree), Kymo::eOk);
    ASSERT_EQ(roof->setFirstEdgeStyleId(roofEdge), Kymo::eOk);
    ASSERT_EQ(roof->setAssignsEdgeStyles(true), Kymo::eOk);
    KyDbOpenGuard<QorDbRoofSlabEdgeStyle> edge(roofEdge, KyDbOpenMode::eForWrite);
    ASSERT_EQ(edge->setDefaults(450, 80 * kSlabDegree, 1), Kymo::eOk);
    ASSERT_EQ(edge->setUseDefaults(false, true, false), Kymo::eOk);
    ASSERT_EQ(edge->setProfile(1, {KyDbObjectId(), 1, 1}), Kymo::eOk);
    ASSERT_EQ(edge->setDimensions(10, 20, 30), Kymo::eOk);
  }
  // The guard is a temporary that lives to the end of the statement. The data is copied into the
  // variable before the style closes.
  const QorSlabStyleData slabData =
      KyDbOpenGuard<QorDbSlabStyle>(slabStyle, KyDbOpenMode::eForRead)->data();
  const QorSlabStyleData roofData =
      KyDbOpenGuard<QorDbRoofSlabStyle>(roofStyle, KyDbOpenMode::eForRead)->data();
  const QorSlabEdgeStyleData edgeData =
      KyDbOpenGuard<QorDbRoofSlabEdgeStyle>(roofEdge, KyDbOpenMode::eForRead)->data();
  for (const char* name : {"QorSlabStyles.qdf", "QorSlabStyles.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // Finds the object in the database just read that has the same handle as one of the written
    // drawing.
    const auto idIn = [&](KyDbObjectId id) {
      KyDbObjectId got;
      EXPECT_EQ(read.getKyDbObjectId(got, id.handle()), Kymo::eOk);
      return got;
    };
    QorSlabStyleData gotSlab =
        KyDbOpenGuard<QorDbSlabStyle>(idIn(slabStyle), KyDbOpenMode::eForRead)->data();
    EXPECT_EQ(gotSlab.edgeStyleId.handle(), slabData.edgeStyleId.handle());
    // The handles were found equal, so the id is put in place of the foreign one and the remaining
    // fields can be compared at once.
    gotSlab.edgeStyleId = slabData.edgeStyleId;
    EXPECT_EQ(gotSlab, slabData);
    KyDbOpenGuard<QorDbRoofSlabStyle> gotRoof(idIn(roofStyle), KyDbOpenMode::eForRead);
    ASSERT_EQ(gotRoof.status(), Kymo::eOk);
    EXPECT_EQ(gotRoof->defaultSlope(), roofData.defaultSlope);
    EXPECT_EQ(gotRoof->firstEdgeStyleId().handle(), roofData.firstEdgeStyleId.handle());
    EXPECT_TRUE(gotRoof->assignsEdgeStyles());
    KyDbOpenGuard<QorDbRoofSlabEdgeStyle> gotEdge(idIn(roofEdge), KyDbOpenMode::eForRead);
    // The profile set above has a null id, which is the same in any drawing, so this data needs no
    // translation.
    ASSERT_EQ(gotEdge.status(), Kymo::eOk);
    EXPECT_EQ(gotEdge->data(), edgeData);
  }
}

// Both kinds go through the same loop by way of the slab class, the base of the roof slab one.
// Each writes itself out, is changed, and is then offered damaged and good records of its former
// state.
TEST_F(QorDbSlabTest, ThePlanPropertiesNameTheirTwoComponentsAndRefuseADamagedCopy)
{
  std::unique_ptr<QorDbDispPropsSlabPlan> kinds[2];
  kinds[0] = std::make_unique<QorDbDispPropsSlabPlan>();
  kinds[1] = std::make_unique<QorDbDispPropsRoofSlabPlan>();
  const std::string array = kQorDispCompArrayName;
  for (const std::unique_ptr<QorDbDispPropsSlabPlan>& props : kinds) {
    SCOPED_TRACE(props->isA()->name());
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    props->getDispComponents(names, components);
    // Names and components are two lists matched by position, so both are checked in order: the
    // outline first, then the hatch.
    EXPECT_EQ(names, (std::vector<std::string>{"Outline", "Hatch"}));
    EXPECT_EQ(components,
              (std::vector<QorDispComp*>{props->outlineComponent(), props->hatchComponent()}));

    ASSERT_EQ(props->outlineComponent()->setColorIndex(6), Kymo::eOk);
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(props->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
    // The record holds colour 6 while the object now has 2. After a read, 2 means that nothing was
    // taken and 6 that the record was.
    ASSERT_EQ(props->outlineComponent()->setColorIndex(2), Kymo::eOk);
    // Cut short, an outline without its hatch, or two outlines.
    const auto members = qorDxfArrayMembers(out.items(), array);
    // members[0] is used below, so a record without its two components must stop the test here.
    ASSERT_EQ(members.size(), 2u);
    // The first record lacks the mark that closes the array, the second has one component too few,
    // and the third has the right number but the outline in place of the hatch. Counting alone
    // would let the last one through.
    const std::vector<KyDbDxfItem> damaged[] = {
        qorDroppedDxfControl(out.items(), array + "}"),
        qorDxfWithArrayMembers(out.items(), array, {members[0]}),
        qorDxfWithArrayMembers(out.items(), array, {members[0], members[0]}),
    };
    for (const std::vector<KyDbDxfItem>& items : damaged) {
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
      EXPECT_NE(props->dxfInFields(&in), Kymo::eOk);
      EXPECT_EQ(props->outlineComponent()->colorIndex(), 2);
    }
    // The groups are undamaged, but the filer says they come from a file. Reading these properties
    // from a DXF file is not supported, and they are refused before anything is taken.
    KyDbDxfMemoryFiler fromFile(KyDb::kFileFiler, &mDb, out.items());
    EXPECT_EQ(props->dxfInFields(&fromFile), Kymo::eDxfNotSupported);
    EXPECT_EQ(props->outlineComponent()->colorIndex(), 2);
    // Rebuilt with the same helper as the damaged ones, but with both members in place. It is
    // accepted, so the refusals were not caused by the helper.
    KyDbDxfMemoryFiler copied(KyDb::kCopyFiler, &mDb,
                              qorDxfWithArrayMembers(out.items(), array, members));
    ASSERT_EQ(props->dxfInFields(&copied), Kymo::eOk) << copied.errorMessage();
    EXPECT_EQ(props->outlineComponent()->colorIndex(), 6);
  }
}

// The own cut plane travels with the plan properties of both kinds; a
// height that is not finite is refused and the values kept.
TEST_F(QorDbSlabTest, ThePlanPropertiesKeepTheirCutPlaneThroughFilingAndRefuseADamagedOne)
{
  // Each kind is checked fresh, then through a binary record and a DXF copy, both whole and with a
  // NaN height.
  std::unique_ptr<QorDbDispPropsSlabPlan> kinds[2];
  kinds[0] = std::make_unique<QorDbDispPropsSlabPlan>();
  kinds[1] = std::make_unique<QorDbDispPropsRoofSlabPlan>();
  for (const std::unique_ptr<QorDbDispPropsSlabPlan>& props : kinds) {
    SCOPED_TRACE(props->isA()->name());
    EXPECT_DOUBLE_EQ(props->cutPlaneHeight(), QorDbDispPropsSlabPlan::kDefaultCutPlaneHeight);
    EXPECT_TRUE(props->usesConfigurationCutPlane());
    EXPECT_EQ(props->setCutPlaneHeight(kNaN), Kymo::eInvalidInput);
    // Both values are moved away from their defaults, so that a reader which leaves its object as
    // created cannot pass.
    ASSERT_EQ(props->setCutPlaneHeight(2345.5), Kymo::eOk);
    ASSERT_EQ(props->setUsesConfigurationCutPlane(false), Kymo::eOk);

    KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(props->qdfOutFields(&whole), Kymo::eOk);
    std::vector<std::uint8_t> bytes = whole.buffer();
    // Made through the class description of the object at hand, so the roof slab kind gets a new
    // object of its own kind. The unique_ptr owns it.
    const std::unique_ptr<QorDbDispPropsSlabPlan> read(
        static_cast<QorDbDispPropsSlabPlan*>(props->isA()->create()));
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, bytes);
    ASSERT_EQ(read->qdfInFields(&in), Kymo::eOk);
    EXPECT_DOUBLE_EQ(read->cutPlaneHeight(), 2345.5);
    EXPECT_FALSE(read->usesConfigurationCutPlane());

    const double height = 2345.5, nan = kNaN;
    const auto* heightBytes = reinterpret_cast<const std::uint8_t*>(&height);
    // Finds the height in the record by its eight bytes as they lie in memory, so no offset into
    // the record has to be known. It counts on the filer writing a double in the same form. An
    // uncommon figure such as 2345.5 is unlikely to turn up by chance.
    const auto at = std::search(bytes.begin(), bytes.end(), heightBytes, heightBytes + 8);
    ASSERT_NE(at, bytes.end());
    const auto* nanBytes = reinterpret_cast<const std::uint8_t*>(&nan);
    // Written over the old bytes with the same length, so the record still reads through to its
    // end and only the height is bad.
    std::copy(nanBytes, nanBytes + 8, at);
    const std::unique_ptr<QorDbDispPropsSlabPlan> damaged(
        static_cast<QorDbDispPropsSlabPlan*>(props->isA()->create()));
    KyDbQdfMemoryFiler bad(KyDb::kFileFiler, &mDb, bytes);
    EXPECT_NE(damaged->qdfInFields(&bad), Kymo::eOk);
    // The object was newly made, so an unchanged height is the default one.
    EXPECT_DOUBLE_EQ(damaged->cutPlaneHeight(), QorDbDispPropsSlabPlan::kDefaultCutPlaneHeight);

    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(props->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
    const std::unique_ptr<QorDbDispPropsSlabPlan> copy(
        static_cast<QorDbDispPropsSlabPlan*>(props->isA()->create()));
    KyDbDxfMemoryFiler copied(KyDb::kCopyFiler, &mDb, out.items());
    ASSERT_EQ(copy->dxfInFields(&copied), Kymo::eOk) << copied.errorMessage();
    EXPECT_DOUBLE_EQ(copy->cutPlaneHeight(), 2345.5);
    EXPECT_FALSE(copy->usesConfigurationCutPlane());
    // Replaces the first group 40 in the level of the slab plan class, which is where the height
    // stands for both kinds.
    KyDbDxfMemoryFiler nanCopy(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(out.items(), "QorDbDispPropsSlabPlan", 40, 0, kNaN));
    const std::unique_ptr<QorDbDispPropsSlabPlan> refused(
        static_cast<QorDbDispPropsSlabPlan*>(props->isA()->create()));
    EXPECT_NE(refused->dxfInFields(&nanCopy), Kymo::eOk);
    // The record says false here while a new object says true, so true shows that the flag was not
    // taken either when the height was refused.
    EXPECT_TRUE(refused->usesConfigurationCutPlane()) << "nothing of the record taken";
  }
}

// Floor slab and roof slab are siblings under one base: a roof slab casts to the base but not to
// the floor slab. Code for both kinds has to go through QorDbSlabBase.
TEST_F(QorDbSlabTest, ARoofSlabIsASlabBaseOfItsOwnClass)
{
  const KyDbObjectId placed = appendSlab(mDb, std::make_unique<QorDbRoofSlab>());
  QorDbSlab* asSlab = nullptr;
  // A refused open leaves the pointer null, so there is nothing to close.
  EXPECT_EQ(qorOpenSlab(asSlab, placed, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(asSlab, nullptr);
  QorDbRoofSlab* asRoof = nullptr;
  ASSERT_EQ(qorOpenRoofSlab(asRoof, placed, KyDbOpenMode::eForRead), Kymo::eOk);
  // roofHalf and the mitre tests rely on this default of 30 degrees.
  EXPECT_NEAR(asRoof->slope(), 30 * kSlabDegree, 1e-12);
  // qorOpenRoofSlab gives a bare pointer, not a guard, so the test has to close the slab itself.
  asRoof->close();
  auto roof = std::make_unique<QorDbRoofSlab>();
  EXPECT_NE(QorDbSlabBase::cast(roof.get()), nullptr);
  EXPECT_EQ(QorDbSlab::cast(roof.get()), nullptr);
  EXPECT_TRUE(roof->isKindOf(QorDbGeo::desc()));
  // The roof slab is in no database yet and still takes a style, and the kind of style is checked
  // all the same.
  EXPECT_EQ(roof->setStyleId(slabStandardOf<QorDictRoofSlabStyle>(&mDb)), Kymo::eOk);
  EXPECT_EQ(roof->setStyleId(slabStandardOf<QorDictSlabStyle>(&mDb)), Kymo::eNotThatKindOfClass);
}

// An erased slab of either kind opens only when asked for erased objects, as
// undo and audit do.
TEST_F(QorDbSlabTest, AnErasedSlabOpensOnlyWhenAskedFor)
{
  const KyDbObjectId slab = appendSlab(mDb, std::make_unique<QorDbSlab>());
  const KyDbObjectId roof = appendSlab(mDb, std::make_unique<QorDbRoofSlab>());
  for (KyDbObjectId id : {slab, roof}) {
    // The object must be closed after it is erased, or the opens that follow would meet one that
    // is still open for write.
    KyDbObject* erased = nullptr;
    ASSERT_EQ(kyDbOpenObject(erased, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
    erased->close();
  }
  // Closes the slab only if one was given, since the pointer stays null when the open fails, and
  // returns the status alone. Nothing is left open for the next call.
  const auto openSlab = [&](bool openErased) {
    QorDbSlab* opened = nullptr;
    const Kymo::ErrorStatus es = qorOpenSlab(opened, slab, KyDbOpenMode::eForRead, openErased);
    if (opened)
      opened->close();
    return es;
  };
  const auto openRoof = [&](bool openErased) {
    QorDbRoofSlab* opened = nullptr;
    const Kymo::ErrorStatus es = qorOpenRoofSlab(opened, roof, KyDbOpenMode::eForRead, openErased);
    if (opened)
      opened->close();
    return es;
  };
  // Each kind has an open function of its own, so both are tried without and with the request for
  // erased objects. The status of the refusal is not fixed, only that it is one.
  EXPECT_NE(openSlab(false), Kymo::eOk);
  EXPECT_EQ(openSlab(true), Kymo::eOk);
  EXPECT_NE(openRoof(false), Kymo::eOk);
  EXPECT_EQ(openRoof(true), Kymo::eOk);
}

} // namespace
