// KyDbEntitiesTest.cpp - the host's entities: a drawing of every kind saved
// and reopened, transforms (mirrors among them), extents and curve queries.
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbHatch.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyDbTestEntities.h"
#include "KyDbTestUtil.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "KyGeNurbCurve3d.h"
#include "KyGePlane.h"

namespace {

// One row feeds both the save test and the parameterised transform tests, so a kind added to the
// table is saved, reopened, mirrored and scaled with no further code.
struct EntityCase {
  const char* name;
  std::function<KyDbObjectId(KyDbDatabase&)> add;
  // Corners of the box the entity covers as `add` leaves it, before any transform; expectPoint
  // compares them within 1e-5.
  KyGePoint3d low, high;
};

// The order of the rows matters: EveryKindSurvivesSaveAndOpen takes ids[5] as the block reference
// and ids[8] as the hatch, so put new kinds at the end. The names become test names, so they must
// be unique and hold letters, digits and underscores only.
const EntityCase kEntities[] = {
    {"point", addPoint, {1, 2, 3}, {1, 2, 3}},
    {"face", addFace, {0, 0, 0}, {2, 1, 1}},
    {"polyline", addPolyline, {0, -1, 0}, {2, 2, 0}},
    {"ellipse", addEllipse, {-2, -1, 0}, {2, 1, 0}},
    {"spline", addSpline, {0, 0, 0}, {2, 1, 0}},
    {"blockReference", addReference, {10, 0, 0}, {12, 2, 0}},
    {"2dPolyline", add2dPolyline, {0, 0, 0}, {3, 4, 0}},
    {"3dPolyline", add3dPolyline, {-1, 0, 0}, {1, 2, 3}},
    {"hatch", addHatch, {0, 0, 0}, {4, 4, 0}},
    {"3dSolid", addSolid, {0, 0, 0}, {1, 1, 1}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntityCase; without it a failing case would be printed as raw bytes.
void PrintTo(const EntityCase& c, std::ostream* os)
{
  *os << c.name;
}

/// Extents of curved entities may be a little larger than the curve: within 1e-5.
void expectPoint(const KyGePoint3d& actual, const KyGePoint3d& expected, double tol = 1e-5)
{
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Opens the entity for reading by itself, so callers first let go of any guard that has it open
// for writing. A failed query is recorded as a test failure, and the default extents are returned.
KyDbExtents extentsOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  KyDbExtents extents;
  EXPECT_EQ(entity->getGeomExtents(extents), Kymo::eOk);
  return extents;
}

/// Points along a curve, to follow through a transform.
std::vector<KyGePoint3d> samples(KyDbObjectId id)
{
  std::vector<KyGePoint3d> points;
  // An entity that does not open as a curve gives an empty list, which lets the mirror test call
  // this for points, faces and solids as well.
  KyDbOpenGuard<KyDbCurve> curve(id, KyDbOpenMode::eForRead);
  double start = 0, end = 0;
  if (!curve || curve->getStartParam(start) != Kymo::eOk || curve->getEndParam(end) != Kymo::eOk)
    return points;
  // Nine points at even steps of the parameter, both ends included: a range of 0 to 2 is sampled
  // at 0, 0.25, 0.5 and so on up to 2.
  for (int i = 0; i <= 8; ++i) {
    KyGePoint3d p;
    EXPECT_EQ(curve->getPointAtParam(start + (end - start) * i / 8, p), Kymo::eOk);
    points.push_back(p);
  }
  return points;
}

class KyDbEntities : public ::testing::Test {
protected:
  KyDbTempFile mTemp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Builds one drawing, saves it, reads it into a second database and compares the two twice: by
// snapshot as a whole, then entity by entity against the extents in the table.
TEST_F(KyDbEntities, EveryKindSurvivesSaveAndOpen)
{
  KyDbDatabase db;
  std::vector<KyDbObjectId> ids;
  for (const EntityCase& c : kEntities)
    ids.push_back(c.add(db));
  {
    // The guards opened in this block are released at its closing brace, so nothing here is still
    // open for writing when the snapshot and the save take place.
    KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("Hatching");
    KyDbObjectId layerId;
    layers->add(std::move(layer), layerId);
    // The application name is registered before the hatch gets its extended data, because the 1001
    // item at the head of that data refers to it.
    KyDbOpenGuard<KyDbRegAppTable> apps(db.regAppTableId(), KyDbOpenMode::eForWrite);
    auto app = std::make_unique<KyDbRegAppTableRecord>();
    app->setName("QORCORE");
    KyDbObjectId appId;
    apps->add(std::move(app), appId);
    KyDbOpenGuard<KyDbHatch> hatch(ids[8], KyDbOpenMode::eForWrite);
    hatch->setLayer(layerId);
    // The list is made of pairs of a code and a value, and the final 0 ends it; without it the
    // variadic call would read past its arguments. The smart pointer keeps the chain, and setXData
    // gets only a plain pointer to it.
    KyResBufPtr data(kyutBuildList(1001, "QORCORE", 1000, "fill", 1070, 7, 0));
    ASSERT_EQ(hatch->setXData(data.get()), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    auto xrecord = std::make_unique<KyDbXrecord>();
    KyResBufPtr items(kyutBuildList(1000, "kept", 40, 2.5, 0));
    xrecord->setFromRbChain(items.get());
    KyDbObjectId recordId;
    named->setAt("QOR_ENTITIES", std::move(xrecord), recordId);
  }
  {
    // These two have no row in kEntities and no id in `ids`, so the extents loop below passes them
    // by and only the snapshots can show a difference in them.
    addMInsert(db);
    auto region = std::make_unique<KyDbRegion>();
    region->setBody({9, 9});
    append(db.modelSpaceId(), std::move(region));
  }
  // Taken before saveAs, so that a change made to the content by the saving itself would also show
  // up as a difference.
  const auto before = kydbSnapshot(db);
  ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk) << db.lastFileMessage();

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(kydbSnapshot(reopened), before);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(kEntities[i].name);
    KyDbObjectId id;
    // The ids collected above belong to the first database. The handle is what an object keeps
    // through the file, so each entity is looked up again by it.
    ASSERT_EQ(reopened.getKyDbObjectId(id, ids[i].handle()), Kymo::eOk);
    const KyDbExtents extents = extentsOf(id);
    expectPoint(extents.minPoint(), kEntities[i].low);
    expectPoint(extents.maxPoint(), kEntities[i].high);
  }
  KyDbObjectId referenceId;
  // Row 5 is the block reference. It owns a further object, its attribute, so the owner link and
  // the link to the block definition are checked as well.
  reopened.getKyDbObjectId(referenceId, ids[5].handle());
  KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForRead);
  KyDbIdIterator attributes = reference->attributeIterator();
  ASSERT_FALSE(attributes.done());
  KyDbOpenGuard<KyDbAttribute> attribute(attributes.objectId(), KyDbOpenMode::eForRead);
  EXPECT_EQ(attribute->tag(), "ROOM");
  EXPECT_EQ(attribute->ownerId(), referenceId);
  KyDbOpenGuard<KyDbBlockTableRecord> box(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(box->hasAttributeDefinitions());
}

// Joins the fixture to the table of cases: each TEST_P below runs once for each row of kEntities,
// which makes twenty runs for two tests and ten rows.
class KyDbEntityTransform : public KyDbEntities,
                            public ::testing::WithParamInterface<EntityCase> {};

// A mirror in the plane x = 5 maps boxes onto boxes: the extents must follow it,
// and every point of a curve must land on the mirrored curve.
TEST_P(KyDbEntityTransform, MirrorMovesExtentsAndPoints)
{
  KyDbDatabase db;
  const KyDbObjectId id = GetParam().add(db);
  const KyDbExtents before = extentsOf(id);
  expectPoint(before.minPoint(), GetParam().low);
  expectPoint(before.maxPoint(), GetParam().high);
  // Must be taken before the transform, which changes the entity in place and leaves no original
  // to sample.
  const std::vector<KyGePoint3d> points = samples(id);

  KyGeMatrix3d mirror;
  // The plane passes through x = 5 and faces along x, so x becomes 10 - x while y and z stay as
  // they are.
  mirror.setToMirroring(KyGePlane(KyGePoint3d(5, 0, 0), KyGeVector3d(1, 0, 0)));
  {
    // The scope closes the entity before extentsOf opens it again for reading.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->transformBy(mirror), Kymo::eOk);
  }
  const KyDbExtents after = extentsOf(id);
  // Mirroring swaps the ends in x, so the new low corner comes from the old high one. The block
  // reference, from x = 10 to 12, ends up from 10 - 12 = -2 to 10 - 10 = 0.
  expectPoint(after.minPoint(),
              {10 - before.maxPoint().x, before.minPoint().y, before.minPoint().z});
  expectPoint(after.maxPoint(),
              {10 - before.minPoint().x, before.maxPoint().y, before.maxPoint().z});
  KyDbOpenGuard<KyDbCurve> curve(id, KyDbOpenMode::eForRead);
  // For kinds that are not curves `points` is empty, so the guard is never dereferenced. `p` is a
  // copy because transformBy changes the point in place; after the next call it holds the mirrored
  // point that `closest` is compared with.
  for (KyGePoint3d p : points) {
    KyGePoint3d closest;
    // Asks for the nearest point and not for the point at the same parameter, so the check holds
    // even if the mirrored curve runs the other way.
    ASSERT_EQ(curve->getClosestPointTo(p.transformBy(mirror), closest), Kymo::eOk);
    expectPoint(closest, p);
  }
}

// A uniform scale about a point and a move: the box scales with it.
TEST_P(KyDbEntityTransform, ScaleAndMoveScaleTheExtents)
{
  KyDbDatabase db;
  const KyDbObjectId id = GetParam().add(db);
  // A positive uniform scale and a move keep the order of the corners, so unlike the mirror test
  // low maps to low and high to high. The face's box of 2 by 1 by 1 becomes 6 by 3 by 3.
  const KyGeMatrix3d xform =
      KyGeMatrix3d::translation({1, -2, 3}) * KyGeMatrix3d::scaling(3.0, KyGePoint3d(1, 1, 1));
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->transformBy(xform), Kymo::eOk);
  }
  KyGePoint3d low = GetParam().low, high = GetParam().high;
  const KyDbExtents after = extentsOf(id);
  expectPoint(after.minPoint(), low.transformBy(xform));
  expectPoint(after.maxPoint(), high.transformBy(xform));
}

// The empty first argument leaves the test names without a prefix; the lambda names each run after
// its row instead of its index.
INSTANTIATE_TEST_SUITE_P(, KyDbEntityTransform, ::testing::ValuesIn(kEntities),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused transform must do two things: return eInvalidInput, and leave the drawing as it was,
// which the snapshots around each attempt check.
TEST_F(KyDbEntities, TransformsThatWouldDistortAreRefused)
{
  KyDbDatabase db;
  // The identity with x doubled. It would turn a circular arc into an elliptical one, which the
  // bulge of a polyline segment cannot describe.
  const KyGeMatrix3d stretch = [] {
    KyGeMatrix3d m;
    m(0, 0) = 2.0;
    return m;
  }();
  struct Refusal {
    const char* name;
    KyDbObjectId id;
    KyGeMatrix3d xform;
  };
  // A reference turned by 30 degrees, then stretched along x, would skew its block.
  const KyDbObjectId turned = addReference(db);
  {
    KyDbOpenGuard<KyDbBlockReference> reference(turned, KyDbOpenMode::eForWrite);
    // At 30 degrees the block's axes are (0.866, 0.5) and (-0.5, 0.866). Doubling x gives (1.732,
    // 0.5) and (-1, 0.866), whose dot product is about -1.3: they are no longer perpendicular, so
    // no rotation with scale factors can express the result.
    reference->setRotation(std::numbers::pi / 6);
  }
  // Scaling z by zero makes the matrix singular. The test spline already lies in z = 0 and its
  // points would not even move, yet the transform must still be refused.
  KyGeMatrix3d flat;
  flat(2, 2) = 0.0;
  const Refusal refusals[] = {
      {"arcsStretched", addPolyline(db), stretch}, {"hatchArcsStretched", addHatch(db), stretch},
      {"referenceSkewed", turned, stretch},        {"flattened", addFace(db), flat},
      {"splineFlattened", addSpline(db), flat},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const auto before = kydbSnapshot(db);
    KyDbOpenGuard<KyDbEntity> entity(r.id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(entity->transformBy(r.xform), Kymo::eInvalidInput);
    // Closed by hand because the guard would otherwise hold the entity open for writing while the
    // second snapshot is taken.
    entity.close();
    EXPECT_EQ(kydbSnapshot(db), before);
  }
}

// The same mirror could be stored as a half turn with a negative y scale. This pins the form in
// use: x scale negated, rotation still 0 and normal still along +z.
TEST_F(KyDbEntities, MirroredReferenceTakesANegativeXScale)
{
  KyDbDatabase db;
  const KyDbObjectId id = addReference(db);
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0)));
  KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(reference->transformBy(mirror), Kymo::eOk);
  EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, -2.0);
  EXPECT_DOUBLE_EQ(reference->scaleFactors().sy, 2.0);
  EXPECT_NEAR(reference->rotation(), 0.0, 1e-12);
  expectPoint(reference->position(), {-10, 0, 0});
  EXPECT_EQ(reference->normal(), KyGeVector3d(0, 0, 1));
}

// Text can record a mirror as running backwards or as upside down. The cases require the first
// form throughout, with the rotation making up the difference.
TEST_F(KyDbEntities, MirroredTextRunsBackwardsAndStaysUpright)
{
  KyGeMatrix3d inX, inY, turn = KyGeMatrix3d::rotation(std::numbers::pi / 2, {0, 0, 1});
  inX.setToMirroring(KyGePlane(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0)));
  inY.setToMirroring(KyGePlane(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 1, 0)));
  struct Case {
    const char* name;
    std::vector<KyGeMatrix3d> steps;
    bool backward;
    double rotation;
  };
  // The rotations follow from using the backward flag alone. Mirroring in y = 0 keeps x and
  // negates y, which equals running backwards and then turning by pi: (x, y) goes to (-x, y) and
  // then to (x, -y). Two mirrors in x cancel, so the flag must go off again.
  const Case cases[] = {{"mirrorInX", {inX}, true, 0.0},
                        {"mirrorInY", {inY}, true, std::numbers::pi},
                        {"turn", {turn}, false, std::numbers::pi / 2},
                        {"mirrorTwice", {inX, inX}, false, 0.0},
                        {"mirrorThenTurn", {inX, turn}, true, std::numbers::pi / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase db;
    auto made = std::make_unique<KyDbText>();
    made->setTextString("Door");
    made->setPosition({2, 1, 0});
    made->setAlignmentPoint({5, 1, 0});
    const KyDbObjectId id = append(db.modelSpaceId(), std::move(made));
    KyDbExtents expected = extentsOf(id);
    KyGePoint3d alignment(5, 1, 0);
    KyDbOpenGuard<KyDbText> text(id, KyDbOpenMode::eForWrite);
    for (const KyGeMatrix3d& step : c.steps) {
      ASSERT_EQ(text->transformBy(step), Kymo::eOk);
      KyGePoint3d low = expected.minPoint(), high = expected.maxPoint();
      // Mirrors in the axis planes and a quarter turn map boxes onto boxes, so two opposite
      // corners are enough. Their images may come out swapped, x from 2 to 5 becoming -2 to -5,
      // and the comparison below relies on KyDbExtents sorting them.
      expected = KyDbExtents(low.transformBy(step), high.transformBy(step));
      alignment.transformBy(step);
    }
    EXPECT_EQ(text->isMirroredInX(), c.backward);
    EXPECT_FALSE(text->isMirroredInY());
    // Angles a full turn apart mean the same direction, so the difference is reduced by whole
    // turns first: 3 pi against pi gives 0.
    EXPECT_NEAR(std::remainder(text->rotation() - c.rotation, 2 * std::numbers::pi), 0.0, 1e-12);
    EXPECT_TRUE(text->normal().isEqualTo({0, 0, 1}));
    expectPoint(text->alignmentPoint(), alignment);
    // The characters cover the image of what they covered.
    KyDbExtents extents;
    // Asked through the guard already open, since extentsOf would open the text a second time
    // while it is open for writing.
    ASSERT_EQ(text->getGeomExtents(extents), Kymo::eOk);
    expectPoint(extents.minPoint(), expected.minPoint(), 1e-12);
    expectPoint(extents.maxPoint(), expected.maxPoint(), 1e-12);
  }
}

TEST_F(KyDbEntities, PolylineArcsAnswerExactly)
{
  // Two half circles make the circle of radius 1 about (1,0).
  KyDbPolyline circle;
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. Positive runs
  // counterclockwise, which takes the arc from (0,0) to (2,0) below the x axis, through (1,-1) at
  // parameter 0.5.
  circle.addVertexAt(0, {0, 0}, 1.0);
  circle.addVertexAt(1, {2, 0}, 1.0);
  // Closing adds the segment from vertex 1 back to vertex 0. That makes two segments, an end
  // parameter of 2 and index 2 the first invalid one.
  circle.setClosed(true);
  EXPECT_EQ(circle.segType(0), KyDbPolyline::kArc);
  double area = 0, end = 0, dist = 0;
  ASSERT_EQ(circle.getArea(area), Kymo::eOk);
  EXPECT_NEAR(area, std::numbers::pi, 1e-12);
  ASSERT_EQ(circle.getEndParam(end), Kymo::eOk);
  EXPECT_DOUBLE_EQ(end, 2.0);
  ASSERT_EQ(circle.getDistAtParam(1.0, dist), Kymo::eOk);
  EXPECT_NEAR(dist, std::numbers::pi, 1e-9);
  KyGePoint3d point;
  ASSERT_EQ(circle.getPointAtParam(0.5, point), Kymo::eOk);
  expectPoint(point, {1, -1, 0});
  KyGeCircArc3d arc;
  ASSERT_EQ(circle.getArcSegAt(1, arc), Kymo::eOk);
  expectPoint(arc.center(), {1, 0, 0});
  EXPECT_EQ(circle.getArcSegAt(2, arc), Kymo::eInvalidIndex);
  // In a tilted, lifted plane the arc starts and ends on the lifted vertices.
  KyDbPolyline tilted;
  // The negative bulge makes a clockwise arc of about 127 degrees. The two vertices after it have
  // no bulge, so segment 1 is straight. The normal set below has unit length, as 0.36 + 0.64 = 1.
  tilted.addVertexAt(0, {0, 0}, -0.5);
  tilted.addVertexAt(1, {2, 1});
  tilted.addVertexAt(2, {3, 1});
  tilted.setNormal(KyGeVector3d(0, 0.6, 0.8));
  tilted.setElevation(2.0);
  ASSERT_EQ(tilted.getArcSegAt(0, arc), Kymo::eOk);
  KyGePoint3d start, finish;
  ASSERT_EQ(tilted.getPointAt(0, start), Kymo::eOk);
  ASSERT_EQ(tilted.getPointAt(1, finish), Kymo::eOk);
  expectPoint(arc.startPoint(), start, 1e-12);
  expectPoint(arc.endPoint(), finish, 1e-12);
  // A valid index on a straight segment is told apart from an index out of range, which gave
  // eInvalidIndex above.
  EXPECT_EQ(tilted.getArcSegAt(1, arc), Kymo::eNotApplicable); // straight
  EXPECT_EQ(circle.getPointAtParam(2.5, point), Kymo::eInvalidInput);
  EXPECT_EQ(circle.getParamAtPoint({5, 5, 0}, end), Kymo::eInvalidInput);
  EXPECT_EQ(circle.addVertexAt(7, {0, 0}), Kymo::eInvalidIndex);
  EXPECT_EQ(circle.addVertexAt(0, {0, 0}, std::nan("")), Kymo::eInvalidInput);
  KyDbPolyline empty;
  EXPECT_EQ(empty.getStartParam(end), Kymo::eNotApplicable);
  EXPECT_EQ(empty.segType(0), KyDbPolyline::kEmpty);
}

// A bulge too small for its radius to be a number draws, measures and offsets
// as a straight segment; a small one that has a radius stays an arc.
TEST_F(KyDbEntities, BulgesTooSmallForAnArcAreStraight)
{
  // The radius is chord * (1 + b * b) / (4 * b). For a chord of 1, a bulge of 1e-310 gives
  // 2.5e309, beyond the largest double, while 1e-12 gives 2.5e11 and still makes an arc.
  constexpr double kTiniest = std::numeric_limits<double>::denorm_min();
  const struct {
    double bulge;
    KyDbPolyline::SegType type;
  } cases[] = {{kTiniest, KyDbPolyline::kLine},
               {-kTiniest, KyDbPolyline::kLine},
               {1e-310, KyDbPolyline::kLine},
               {1e-12, KyDbPolyline::kArc}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bulge);
    KyDbPolyline square;
    const KyGePoint2d corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Only the bottom edge has the bulge. Even at 1e-12 it strays from the chord by about 5e-13,
    // so the same square is expected in all four cases, within 1e-9.
    for (unsigned i = 0; i < 4; ++i)
      square.addVertexAt(i, corners[i], i == 0 ? c.bulge : 0.0);
    square.setClosed(true);
    EXPECT_EQ(square.segType(0), c.type);
    double area = 0;
    ASSERT_EQ(square.getArea(area), Kymo::eOk);
    EXPECT_NEAR(area, 1.0, 1e-9);
    KyDbExtents extents;
    ASSERT_EQ(square.getGeomExtents(extents), Kymo::eOk);
    expectPoint(extents.minPoint(), {0, 0, 0}, 1e-9);
    expectPoint(extents.maxPoint(), {1, 1, 0}, 1e-9);
    KyGePoint3d point;
    ASSERT_EQ(square.getPointAtParam(0.5, point), Kymo::eOk);
    expectPoint(point, {0.5, 0, 0}, 1e-9);
    KyDbCurves offsets;
    // The corners run counterclockwise, and for them a positive distance goes outwards: the unit
    // square grows to -0.25 up to 1.25 on both axes.
    ASSERT_EQ(square.getOffsetCurves(0.25, offsets), Kymo::eOk);
    ASSERT_EQ(offsets.size(), 1u);
    ASSERT_EQ(offsets[0]->getGeomExtents(extents), Kymo::eOk);
    expectPoint(extents.minPoint(), {-0.25, -0.25, 0}, 1e-9);
    expectPoint(extents.maxPoint(), {1.25, 1.25, 0}, 1e-9);
  }
}

/// Bounds worked out along arcs round; the vertices themselves are never left out.
TEST_F(KyDbEntities, PolylineExtentsHoldTheVerticesExactlyAndRiseWithTheThickness)
{
  KyDbPolyline polyline;
  // The first vertex alone sets the greatest x and y. The larger arc has a radius of about 3.54
  // around (1.70, -0.72) and reaches only about y = 2.82.
  const KyGePoint2d corners[] = {{7, 7}, {6, 5}, {4, 3}, {-1, -3}, {5, -2}};
  const double bulges[] = {0, 0, -0.17060978928743986, -1.7580470785366269, 0};
  for (unsigned i = 0; i < 5; ++i)
    polyline.addVertexAt(i, corners[i], bulges[i]);
  KyDbExtents extents;
  ASSERT_EQ(polyline.getGeomExtents(extents), Kymo::eOk);
  // Compared with no tolerance on purpose: expectPoint would accept a bound a little under 7,
  // which would leave the vertex outside its own box.
  EXPECT_GE(extents.maxPoint().x, 7.0);
  EXPECT_GE(extents.maxPoint().y, 7.0);
  EXPECT_EQ(extents.maxPoint().z, 0.0);
  ASSERT_EQ(polyline.setThickness(3), Kymo::eOk);
  ASSERT_EQ(polyline.getGeomExtents(extents), Kymo::eOk);
  EXPECT_EQ(extents.maxPoint().z, 3.0);
}

TEST_F(KyDbEntities, EllipseAndSplineQueries)
{
  // The major axis vector has length 3 and the ratio is 0.5, so the half axes are 3 and 1.5.
  // Parameter 0 lies at the tip of the major axis, (1, 1 + 3).
  KyDbEllipse ellipse(KyGePoint3d(1, 1, 0), KyGeVector3d(0, 0, 1), KyGeVector3d(0, 3, 0), 0.5);
  double area = 0;
  ASSERT_EQ(ellipse.getArea(area), Kymo::eOk);
  EXPECT_NEAR(area, std::numbers::pi * 3 * 1.5, 1e-12);
  EXPECT_TRUE(ellipse.isClosed());
  KyGePoint3d point;
  ASSERT_EQ(ellipse.getPointAtParam(0.0, point), Kymo::eOk);
  expectPoint(point, {1, 4, 0});
  // A ratio above 1 would make the minor axis the longer one. The call after it fails for another
  // reason: the axis (1,1,1) is not perpendicular to the normal.
  EXPECT_EQ(ellipse.setRadiusRatio(1.5), Kymo::eInvalidInput);
  EXPECT_EQ(ellipse.set({}, {0, 0, 1}, {1, 1, 1}, 0.5), Kymo::eInvalidInput);
  // A quarter, by true angles.
  ASSERT_EQ(ellipse.set({}, {0, 0, 1}, {2, 0, 0}, 0.5, 0.0, std::numbers::pi / 2), Kymo::eOk);
  EXPECT_FALSE(ellipse.isClosed());
  // The minor half axis is 2 * 0.5 = 1 along y, so a quarter turn from (2,0) ends at (0,1).
  ASSERT_EQ(ellipse.getEndPoint(point), Kymo::eOk);
  expectPoint(point, {0, 1, 0});

  KyDbSpline spline;
  // The knot count is right, 2 points + degree 2 + 1 = 5; what is wrong is having fewer than the
  // three control points degree 2 needs. The refusal leaves the spline empty, as the next query
  // shows.
  EXPECT_EQ(spline.setNurbsData(2, {{0, 0, 0}, {1, 2, 0}}, {0, 0, 0, 1, 1}), Kymo::eInvalidInput);
  double param = 0;
  EXPECT_EQ(spline.getStartParam(param), Kymo::eNotApplicable);
  ASSERT_EQ(spline.setNurbsData(2, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}),
            Kymo::eOk);
  // Halfway, the three points weigh 0.25, 0.5 and 0.25, which gives x = 0.5 + 0.5 = 1 and y = 0.5
  // * 2 = 1.
  ASSERT_EQ(spline.getPointAtParam(0.5, point), Kymo::eOk);
  expectPoint(point, {1, 1, 0});
}

TEST_F(KyDbEntities, ErasingAnOwnerErasesWhatItOwns)
{
  KyDbDatabase db;
  const KyDbObjectId reference = addReference(db);
  const KyDbObjectId pline = add2dPolyline(db);
  for (KyDbObjectId id : {reference, pline}) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->erase(), Kymo::eOk);
  }
  // The final `true` lets an erased object be opened, and the `false` given to the iterators makes
  // them return erased entries too; otherwise there would be nothing left to look at.
  KyDbOpenGuard<KyDbBlockReference> opened(reference, KyDbOpenMode::eForRead, true);
  KyDbIdIterator attributes = opened->attributeIterator(false);
  ASSERT_FALSE(attributes.done());
  EXPECT_TRUE(attributes.objectId().isErased());
  KyDbOpenGuard<KyDb2dPolyline> polyline(pline, KyDbOpenMode::eForRead, true);
  for (KyDbIdIterator it = polyline->vertexIterator(false); !it.done(); it.step())
    EXPECT_TRUE(it.objectId().isErased());
}

// Splines and hatch spline edges are checked without making the curve: each
// case's verdict and kept data must be the curve's own.
struct SplineDataCase {
  const char* name;
  int degree;
  std::vector<KyGePoint2d> points;
  // A curve that is not periodic needs points + degree + 1 knots. Empty weights mean a spline that
  // is not rational; otherwise there is one weight for each control point.
  std::vector<double> knots, weights;
  bool periodic = false;
  /// Points to fit through, with no control points.
  std::vector<KyGePoint2d> fit = {};
};

// The rows hold no expected verdict, because both tests get it from the curve itself. In the row
// that splits the curve, 0.5 appears three times, once more than the degree, so the pieces no
// longer have to meet; the row with a missing knot has 5 where 3 + 2 + 1 = 6 are needed.
const SplineDataCase kSplineData[] = {
    {"open", 2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 0, 1, 1, 1}, {}},
    {"nearKnotsSnapped",
     2,
     {{0, 0}, {1, 2}, {2, 0}, {3, 1}, {4, 0}},
     {0, 0, 0, 0.5, 0.5 + 1e-10, 1, 1, 1},
     {}},
    {"rational", 2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 0, 1, 1, 1}, {1, 0.5, 1}},
    {"knotMissing", 2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 1, 1, 1}, {}},
    {"knotsSplitTheCurve",
     2,
     {{0, 0}, {1, 2}, {2, 0}, {3, 1}, {4, 0}, {5, 1}},
     {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1},
     {}},
    {"weightMissing", 2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 0, 1, 1, 1}, {1, 1}},
    {"zeroWeight", 2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 0, 1, 1, 1}, {1, 0, 1}},
    {"infinitePoint", 2, {{0, 0}, {1, INFINITY}, {2, 0}}, {0, 0, 0, 1, 1, 1}, {}},
    {"onePeriod", 2, {{0, 0}, {1, 2}, {2, 0}}, {0, 1, 2, 3}, {}, true},
    {"fitted", 3, {}, {}, {}, false, {{0, 0}, {1, 1}, {2, 0}}},
    {"fittedRepeatedPoint", 3, {}, {}, {}, false, {{0, 0}, {1, 1}, {1, 1}, {2, 0}}},
    {"fittedOnePoint", 3, {}, {}, {}, false, {{0, 0}}},
};

class KyDbSplineData : public ::testing::TestWithParam<SplineDataCase> {};

TEST_P(KyDbSplineData, HatchEdgeIsTakenWhereItMakesACurve)
{
  const SplineDataCase& c = GetParam();
  KyDbHatch::Edge edge;
  edge.kind = KyDbHatch::Edge::kSpline;
  KyDbHatch::Spline& spline = edge.spline();
  spline.degree = c.degree;
  spline.controlPoints = c.points;
  spline.knots = c.knots;
  spline.weights = c.weights;
  spline.periodic = c.periodic;
  spline.fitPoints = c.fit;
  KyDbHatch hatch;
  // Whether the data make a curve decides what appendLoop must answer. A refused loop must not
  // stay behind, hence the count of 0.
  const bool curve = edge.planeCurve() != nullptr;
  EXPECT_EQ(hatch.appendLoop(KyDbHatch::kExternal, {edge}),
            curve ? Kymo::eOk : Kymo::eInvalidInput);
  EXPECT_EQ(hatch.numLoops(), curve ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, KyDbSplineData, ::testing::ValuesIn(kSplineData),
                         [](const auto& info) { return std::string(info.param.name); });

/// A spline edge of three control points.
KyDbHatch::Edge splineEdge()
{
  KyDbHatch::Edge edge;
  edge.kind = KyDbHatch::Edge::kSpline;
  edge.spline().degree = 2;
  edge.spline().controlPoints = {{0, 0}, {1, 1}, {2, 0}};
  edge.spline().knots = {0, 0, 0, 1, 1, 1};
  return edge;
}

TEST(KyDbHatchEdge, CopiesKeepASplineOfTheirOwn)
{
  const KyDbHatch::Edge edge = splineEdge();
  KyDbHatch::Edge copy(edge);
  // If copies shared their spline data, this change would reach `edge` and the next check would
  // fail.
  copy.spline().controlPoints[1] = {1, 2};
  EXPECT_EQ(edge.spline().controlPoints[1], KyGePoint2d(1, 1));
  EXPECT_FALSE(copy == edge);
  copy = edge;
  EXPECT_TRUE(copy == edge);
  copy.spline().knots.clear();
  EXPECT_EQ(edge.spline().knots.size(), 6u);
  // An edge without spline data reads as an empty spline's.
  const KyDbHatch::Edge line;
  EXPECT_EQ(line.spline(), KyDbHatch::Spline());
  KyDbHatch::Edge asked;
  // Asking an edge that is not const for its spline may give it an empty one, and that must not
  // make it differ from an edge never asked.
  asked.spline();
  EXPECT_TRUE(asked == line);
  // Assigning an edge without spline data must also drop the spline the target held.
  copy = line;
  EXPECT_TRUE(copy == line);
}

struct EdgeChange {
  const char* name;
  void (*change)(KyDbHatch::Edge&);
};
// Each row changes one thing in the edge made by splineEdge, so a member left out of operator==
// fails under its own name. Members of other edge kinds, such as the radius, count too although
// the edge is a spline. A new member of Edge needs a row here.
const EdgeChange kEdgeChanges[] = {
    {"kind", [](KyDbHatch::Edge& e) { e.kind = KyDbHatch::Edge::kCirArc; }},
    {"direction", [](KyDbHatch::Edge& e) { e.ccw = false; }},
    {"start",
     [](KyDbHatch::Edge& e) {
       e.start = {5, 0};
     }},
    {"end",
     [](KyDbHatch::Edge& e) {
       e.end = {5, 0};
     }},
    {"center",
     [](KyDbHatch::Edge& e) {
       e.center = {5, 0};
     }},
    {"radius", [](KyDbHatch::Edge& e) { e.radius = 5; }},
    {"startAngle", [](KyDbHatch::Edge& e) { e.startAngle = 1; }},
    {"endAngle", [](KyDbHatch::Edge& e) { e.endAngle = 1; }},
    {"majorAxis",
     [](KyDbHatch::Edge& e) {
       e.majorAxis = {0, 5};
     }},
    {"ratio", [](KyDbHatch::Edge& e) { e.ratio = 0.5; }},
    {"degree", [](KyDbHatch::Edge& e) { e.spline().degree = 3; }},
    {"weights",
     [](KyDbHatch::Edge& e) {
       e.spline().weights = {1, 2, 1};
     }},
};

class KyDbHatchEdgeChange : public ::testing::TestWithParam<EdgeChange> {};

TEST_P(KyDbHatchEdgeChange, MakesTheEdgeDiffer)
{
  const KyDbHatch::Edge edge = splineEdge();
  KyDbHatch::Edge changed(edge);
  GetParam().change(changed);
  EXPECT_FALSE(changed == edge);
}
INSTANTIATE_TEST_SUITE_P(, KyDbHatchEdgeChange, ::testing::ValuesIn(kEdgeChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyDbSplineNurbsData, KeptAsTheCurveKeepsIt)
{
  for (const SplineDataCase& c : kSplineData) {
    if (!c.fit.empty())
      continue; // a spline takes fit points apart from its curve
    SCOPED_TRACE(c.name);
    std::vector<KyGePoint3d> points;
    for (const KyGePoint2d& p : c.points)
      points.emplace_back(p.x, p.y, 0.0);
    KyGeNurbCurve3d curve;
    // The curve receives the same data first, and both its status and what it keeps are the
    // reference. Bad rows must fail in the spline with the very same status, and end there.
    const Kymo::ErrorStatus want =
        curve.set(c.degree, KyGeKnotVector(c.knots), points, c.weights, c.periodic);
    KyDbSpline spline;
    ASSERT_EQ(spline.setNurbsData(c.degree, points, c.knots, c.weights, c.periodic), want);
    if (want != Kymo::eOk)
      continue;
    EXPECT_EQ(spline.degree(), curve.degree());
    EXPECT_EQ(spline.isPeriodic(), curve.isPeriodic());
    // Compared with the knots the curve kept and not with c.knots, since the curve may adjust what
    // it is given, as with the two knots 1e-10 apart.
    EXPECT_EQ(spline.knots(), curve.knots().knots());
    // Fatal on a mismatch, because the loops below use the curve's count to index the spline.
    ASSERT_EQ(spline.numControlPoints(), curve.numControlPoints());
    for (int i = 0; i < curve.numControlPoints(); ++i) {
      KyGePoint3d point;
      ASSERT_EQ(spline.getControlPointAt(i, point), Kymo::eOk);
      // Exactly the curve's: no tolerance.
      EXPECT_EQ(point.x, curve.controlPointAt(i).x);
      EXPECT_EQ(point.y, curve.controlPointAt(i).y);
      EXPECT_EQ(point.z, curve.controlPointAt(i).z);
    }
    ASSERT_EQ(spline.isRational(), curve.isRational());
    // The test for a rational spline stands in the loop condition, so the weights of one that is
    // not rational are never indexed.
    for (int i = 0; spline.isRational() && i < curve.numControlPoints(); ++i)
      EXPECT_EQ(spline.weights()[std::size_t(i)], curve.weightAt(i));
  }
}
} // namespace
