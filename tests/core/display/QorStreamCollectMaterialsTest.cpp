// QorStreamCollectMaterialsTest.cpp - bodies collected by material, the
// filter, uniting, and the face picks with their nearest-face fallback.
#include <gtest/gtest.h>

#include "FormixBody.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "KyGePlane.h"
#include "QorBodyUtils.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbMaterialDef.h"
#include "QorDispComp.h"
#include "QorFaceKinds.h"
#include "QorStreamCollectMaterials.h"
#include "QorStreamTestDrawing.h"

namespace {

// Fixture for the material collector's tests. GoogleTest builds a new fixture object for each
// test, so each starts with its own drawing, an empty collector and two new materials, and nothing
// gathered in one test reaches the next.
class QorStreamCollectMaterialsTest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite, not before each one, so it suits only setup that
  // all the tests can share.
  static void SetUpTestSuite() { qorStreamTestSetUp(); }

  // The check is an EXPECT because a GoogleTest ASSERT cannot be used in a function that returns a
  // value. On failure the test is marked failed and the id is still returned.
  KyDbObjectId material(const char* name)
  {
    KyDbObjectId id;
    EXPECT_TRUE(qorCreateMaterialDef(&db, name, id));
    return id;
  }
  /// A box from the corner of the sizes, its faces tagged by direction, drawn with the material.
  void drawBox(KyDbObjectId materialId, const Formix::Point3d& corner, const Formix::Vector3d& size)
  {
    Formix::Body body = Formix::Body::box(corner, size);
    // The tags must be on the faces before the body is handed over: the tests recognise a picked
    // face by comparing its attrib with a face kind such as kQorFaceKindPlusZ.
    qorTagFacesByFrame(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, body);
    stream.pushMaterialId(materialId);
    stream.body(body, nullptr);
    stream.popMaterial(true);
  }
  // Counts the bodies gathered for a material by walking their next() links. A failed getBodies
  // also gives 0, so a material that was never collected and an empty chain look the same here.
  int chainLength(KyDbObjectId materialId) const
  {
    const Formix::Body* body = nullptr;
    if (stream.getBodies(materialId, body) != Kymo::eOk)
      return 0;
    int count = 0;
    for (; body; body = body->next())
      ++count;
    return count;
  }

  // The order of these members matters, because C++ initialises them as declared: db refers into
  // drawing, stream takes the address of db, and the two materials are created in db through
  // material(). Destruction runs in reverse, so the stream goes before the drawing it points to.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorStreamCollectMaterials stream{&db};
  KyDbObjectId concrete = material("Concrete");
  KyDbObjectId steel = material("Steel");
};

TEST_F(QorStreamCollectMaterialsTest, ChainedBodiesSumTheirVolumes)
{
  EXPECT_EQ(stream.shadeMode(), kQorDrawShaded);
  EXPECT_FALSE(stream.skipFrozenLayers());
  EXPECT_FALSE(stream.skipOffLayers());
  // Concrete is drawn on both sides of steel to show that a later body joins its material's
  // existing entry. The count is therefore 2 and not 3, and the materials keep the order in which
  // they first appeared.
  drawBox(concrete, {0, 0, 0}, {1, 2, 3});
  drawBox(steel, {5, 0, 0}, {1, 1, 1});
  drawBox(concrete, {0, 0, 0}, {2, 2, 2});
  ASSERT_EQ(stream.materialCount(), 2);
  EXPECT_EQ(stream.materialIdAt(0), concrete);
  EXPECT_EQ(stream.materialIdAt(1), steel);
  EXPECT_TRUE(stream.materialIdAt(2).isNull());
  EXPECT_EQ(chainLength(concrete), 2);
  // The two concrete boxes overlap in a region of 1 x 2 x 2 = 4, yet the sum is 14 and not 10:
  // without uniting, shared space is counted once per body.
  EXPECT_DOUBLE_EQ(stream.volumeOf(concrete), 6.0 + 8.0);
  EXPECT_DOUBLE_EQ(stream.volumeOf(steel), 1.0);
  // A null id gives a plain zero volume, whereas getBodies below reports an error status for it.
  EXPECT_EQ(stream.volumeOf(KyDbObjectId()), 0.0);
  const Formix::Body* none = nullptr;
  EXPECT_EQ(stream.getBodies(KyDbObjectId(), none), Kymo::eInvalidInput);

  stream.clear();
  EXPECT_EQ(stream.materialCount(), 0);
  EXPECT_EQ(stream.volumeOf(concrete), 0.0);
}

TEST_F(QorStreamCollectMaterialsTest, UnitedBodiesMakeOneBody)
{
  stream.setUniteBodies(true);
  // The boxes span x 0 to 2 and 1 to 3, so they share a volume of 1. United they hold 3, while
  // merely chained they would add up to 4.
  drawBox(concrete, {0, 0, 0}, {2, 1, 1});
  drawBox(concrete, {1, 0, 0}, {2, 1, 1});
  EXPECT_EQ(chainLength(concrete), 1);
  EXPECT_NEAR(stream.volumeOf(concrete), 3.0, 1e-9);
}

TEST_F(QorStreamCollectMaterialsTest, ABodyTheModellerCannotUniteStaysABodyOfItsOwn)
{
  stream.setUniteBodies(true);
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  drawBox(concrete, {0.5, 0, 0}, {1, 1, 1});
  // Meets the union of the two only along an edge: no solid.
  drawBox(concrete, {1.5, 1, 0}, {1, 1, 1});
  // The first two boxes unite to x 0 to 1.5, a volume of 1.5. The third touches that only along
  // the line x = 1.5, y = 1 and is chained separately, giving 1.5 + 1 = 2.5 with no volume lost.
  EXPECT_EQ(chainLength(concrete), 2);
  EXPECT_NEAR(stream.volumeOf(concrete), 2.5, 1e-9);
}

TEST_F(QorStreamCollectMaterialsTest, BodiesWithoutMaterialOrFilteredOutAreIgnored)
{
  // No material has been pushed at this point, so the body has nothing to be filed under.
  stream.body(Formix::Body::box({0, 0, 0}, {1, 1, 1}), nullptr);
  EXPECT_EQ(stream.materialCount(), 0);
  stream.setFilterIds({steel});
  EXPECT_EQ(stream.filterIds(), KyDbObjectIdArray{steel});
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  drawBox(steel, {0, 0, 0}, {1, 1, 1});
  ASSERT_EQ(stream.materialCount(), 1);
  EXPECT_EQ(stream.materialIdAt(0), steel);
}

TEST_F(QorStreamCollectMaterialsTest, ThePickPointNamesTheFaceAndItsFrame)
{
  KyDbObjectId picked;
  const Formix::Face* face = nullptr;
  KyGeMatrix3d frame;
  // With no pick point set and nothing drawn, asking for the picked face is an error and not an
  // empty success.
  EXPECT_EQ(stream.getPickedFace(picked, face, frame), Kymo::eInvalidInput);
  stream.setUniteBodies(true);
  // The centre of the first concrete box's top. The steel box drawn before it spans 5 to 6 on
  // every axis, so it is gathered without being hit.
  stream.setPickPoint({0.5, 0.5, 1.0});
  drawBox(steel, {5, 5, 5}, {1, 1, 1});
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  // United afterwards: the picked face outlives the copy it came from.
  drawBox(concrete, {0.5, 0, 0}, {1, 1, 1});
  ASSERT_EQ(stream.getPickedFace(picked, face, frame), Kymo::eOk);
  EXPECT_EQ(picked, concrete);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->attrib(), static_cast<std::uintptr_t>(kQorFaceKindPlusZ));
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  frame.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis));
  EXPECT_NEAR(origin.z, 1.0, 1e-12);
  EXPECT_NEAR(x.dotProduct(y), 0.0, 1e-12);
}

// Drawn turned a half radian about z: the picked top face's x axis turns
// with the object only when its material's surface hatch follows the mapping.
TEST_F(QorStreamCollectMaterialsTest, APickedFrameTurnsWithTheObjectOnlyForAnAlignedHatch)
{
  const KyGeMatrix3d turned = KyGeMatrix3d::rotation(0.5, KyGeVector3d::kZAxis);
  KyGePoint3d origin;
  KyGeVector3d planeX, planeY;
  // The expected x axis is taken from the plane class itself, so the test doesn't depend on which
  // in-plane axis the library chooses for a z normal.
  KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis).getCoordSystem(origin, planeX, planeY);
  struct Case {
    const char* name;
    int surfaceOrientation, cutOrientation;
    bool cutFace; // a face of a cutting body, marked 0x40
    KyGeVector3d x;
  };
  const KyGeVector3d mapped = KyGeVector3d(planeX).transformBy(turned);
  // The two orientations differ in every row. Reading the wrong hatch component would therefore
  // yield the other axis and fail the case.
  const Case cases[] = {
      {"the hatch follows the mapping", 1, 0, false, mapped},
      {"the hatch keeps to the plane", 0, 1, false, planeX},
      {"a cut face follows the cut hatch's mapping", 0, 1, true, mapped},
      {"a cut face keeps to the plane with the cut hatch", 1, 0, true, planeX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto props = std::make_unique<QorDbDispPropsMaterial>();
    props->setObjectDefaults(&db);
    props->hatchComponent(1)->setOrientation(c.surfaceOrientation);
    props->hatchComponent(0)->setOrientation(c.cutOrientation);
    KyDbObjectId propsId;
    ASSERT_EQ(db.addObject(std::move(props), propsId), Kymo::eOk);
    QorDbDispRepMaterial view;
    view.setDispPropsId(propsId);
    // A new collector for each case: the display rep, the transform and the pick are never taken
    // back, so a shared one would carry them into the next row.
    QorStreamCollectMaterials picker(&db);
    picker.pushMaterialDisplayRep(&view);
    picker.pushModelTransform(turned);
    // The point lies on the z axis, which the turn leaves in place, and the box is centred on that
    // axis. It thus stays at the middle of the top face whatever the angle.
    picker.setPickPoint({0, 0, 1});
    Formix::Body body = Formix::Body::box({-0.5, -0.5, 0}, {1, 1, 1});
    qorTagFacesByFrame(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, body);
    if (c.cutFace)
      for (Formix::Face* f : qorFaceVector(body))
        f->setAttrib(f->attrib() | 0x40);
    // Or-ing the mark in keeps the direction tag already held in the attrib.
    picker.pushMaterialId(concrete);
    picker.body(body, nullptr);
    picker.popMaterial(true);
    KyDbObjectId picked;
    const Formix::Face* face = nullptr;
    KyGeMatrix3d frame;
    ASSERT_EQ(picker.getPickedFace(picked, face, frame), Kymo::eOk);
    KyGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(x.isEqualTo(c.x)) << x.x << " " << x.y << " " << x.z;
    EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis));
  }
}

// A body without material or filtered out is not tested: the pick waits
// for the next body that is gathered.
TEST_F(QorStreamCollectMaterialsTest, APickWaitsForAGatheredBodyUnderThePoint)
{
  stream.setFilterIds({steel});
  stream.setPickPoint({0.5, 0.5, 1.0});
  stream.body(Formix::Body::box({0, 0, 0}, {1, 1, 1}), nullptr);
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  drawBox(steel, {0, 0, 5}, {1, 1, 1}); // the point is off this one
  KyDbObjectId picked;
  const Formix::Face* face = nullptr;
  KyGeMatrix3d frame;
  // Three bodies have passed and none was picked: one without material, one filtered out, and one
  // spanning z 5 to 6.
  EXPECT_EQ(stream.getPickedFace(picked, face, frame), Kymo::eInvalidInput);
  drawBox(steel, {0, 0, 0}, {1, 1, 1});
  ASSERT_EQ(stream.getPickedFace(picked, face, frame), Kymo::eOk);
  EXPECT_EQ(picked, steel);
  EXPECT_EQ(face->attrib(), static_cast<std::uintptr_t>(kQorFaceKindPlusZ));
  // The origin is the face's first corner, not the point.
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  frame.getCoordSystem(origin, x, y, z);
  const Formix::Point3d& corner = face->edgeLoop()->point();
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(corner.x, corner.y, corner.z)));
  EXPECT_FALSE(origin.isEqualTo(KyGePoint3d(0.5, 0.5, 1.0)));
}

TEST_F(QorStreamCollectMaterialsTest, APointOnAnEdgePicksAFaceOfThatEdge)
{
  // The middle of the edge shared by the +X and +Z faces. Either face is a right answer, so the
  // checks accept both normals.
  stream.setPickPoint({1.0, 0.5, 1.0});
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  KyDbObjectId picked;
  const Formix::Face* face = nullptr;
  KyGeMatrix3d frame;
  ASSERT_EQ(stream.getPickedFace(picked, face, frame), Kymo::eOk);
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->plane().dist({1.0, 0.5, 1.0}), 0.0, 1e-12);
  const Formix::Vector3d n = face->plane().normal;
  EXPECT_TRUE(n.isEqual({1, 0, 0}) || n.isEqual({0, 0, 1})) << n.x << " " << n.y << " " << n.z;
}

// On a round side the frame stands along the axis, whatever the transforms.
TEST_F(QorStreamCollectMaterialsTest, AFrameOnACylinderFaceStandsAlongTheAxis)
{
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1, 8);
  const Formix::Face* side = nullptr;
  for (const Formix::Face* f : qorFaceVector(cylinder))
    if (f->surface() && f->surface()->type() == Formix::Surface::kCylinder)
      side = f;
  // The loop keeps the last cylindrical face it meets; which one doesn't matter, as the expected
  // axes are computed from the picked face's own normal.
  ASSERT_NE(side, nullptr);
  Formix::Point3d middle(0, 0, 0);
  const std::vector<Formix::Edge*> corners = qorLoopEdges(*side);
  // Averages the corners. The result lies in the flat face's plane, not out on the round surface
  // of radius 1.
  for (const Formix::Edge* e : corners)
    middle = middle + (e->point() - Formix::Point3d(0, 0, 0)) * (1.0 / double(corners.size()));
  // A turn about x would tilt the cylinder's axis if it were applied to the frame; the check that
  // y equals the z axis shows that it isn't.
  stream.pushModelTransform(KyGeMatrix3d::rotation(0.5, KyGeVector3d::kXAxis));
  stream.setPickPoint(KyGePoint3d(middle.x, middle.y, middle.z));
  stream.pushMaterialId(concrete);
  // Handed over in world coordinates, as the stream's body operation does.
  stream.drawBody(cylinder, nullptr);
  stream.popMaterial(true);
  KyDbObjectId picked;
  const Formix::Face* face = nullptr;
  KyGeMatrix3d frame;
  ASSERT_EQ(stream.getPickedFace(picked, face, frame), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  frame.getCoordSystem(origin, x, y, z);
  const Formix::Vector3d n = face->plane().normal;
  EXPECT_TRUE(y.isEqualTo(KyGeVector3d::kZAxis)) << y.x << " " << y.y << " " << y.z;
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d(n.x, n.y, n.z)));
  // Completes a right-handed frame: with y along the axis and z along the normal, x is y cross z.
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kZAxis.crossProduct(z)));
}

TEST_F(QorStreamCollectMaterialsTest, FindMaterialAtTakesFacesTowardsTheViewer)
{
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  drawBox(steel, {0, 0, 1}, {1, 1, 1});
  KyGeVector3d view;
  stream.viewDirection(view);
  KyDbObjectId found;
  const Formix::Face* face = nullptr;
  // The shared face at z = 1: concrete's top faces the viewer along +Z, steel's bottom away.
  ASSERT_EQ(stream.findMaterialAt({0.5, 0.5, 1.0}, found, face), Kymo::eOk);
  // The view direction is read from the stream, not assumed, and the expected material follows
  // from its sign.
  const bool upwards = view.z > 0;
  EXPECT_EQ(found, upwards ? concrete : steel);
  EXPECT_EQ(stream.findMaterialAt({9, 9, 9}, found, face), Kymo::eInvalidInput);
  // An edge counts whichever way its face looks.
  ASSERT_EQ(stream.findMaterialAt({0.0, 0.5, 0.0}, found, face), Kymo::eOk);
  EXPECT_EQ(found, concrete);
}

TEST_F(QorStreamCollectMaterialsTest, FindFaceAtPrefersTheMaterialAsked)
{
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  drawBox(steel, {0, 0, 1}, {1, 1, 1});
  const Formix::Face* face = nullptr;
  KyDbObjectId found;
  bool matched = false;
  ASSERT_TRUE(stream.findFaceAt(face, found, {0.5, 0.5, 1.0}, concrete, 0xFF, matched));
  EXPECT_TRUE(matched);
  EXPECT_EQ(found, concrete);
  EXPECT_EQ(face->attrib(), static_cast<std::uintptr_t>(kQorFaceKindPlusZ));

  // The same point with the other material asked gives the other side of the contact, steel's
  // bottom.
  ASSERT_TRUE(stream.findFaceAt(face, found, {0.5, 0.5, 1.0}, steel, 0xFF, matched));
  EXPECT_EQ(found, steel);
  EXPECT_EQ(face->attrib(), static_cast<std::uintptr_t>(kQorFaceKindMinusZ));

  // Within the modeller's tolerance above the top is on it.
  ASSERT_TRUE(stream.findFaceAt(face, found, {0.5, 0.5, 1.0 + 1e-7}, concrete, 0xFF, matched));
  EXPECT_EQ(found, concrete);
  EXPECT_EQ(face->attrib(), static_cast<std::uintptr_t>(kQorFaceKindPlusZ));

  // A mask without the kinds hit: the last face hit, nothing found.
  matched = false;
  // Both outputs still hold the previous call's success, so they are cleared first. Otherwise the
  // checks below could see old values.
  found = KyDbObjectId();
  ASSERT_TRUE(stream.findFaceAt(face, found, {0.5, 0.5, 1.0}, steel, kQorFaceKindPlusX, matched));
  EXPECT_FALSE(matched);
  EXPECT_TRUE(found.isNull());
  EXPECT_EQ(face->attrib(), static_cast<std::uintptr_t>(kQorFaceKindMinusZ));
}

TEST_F(QorStreamCollectMaterialsTest, APointOffEveryBodyFallsBackToTheNearestFace)
{
  drawBox(concrete, {0, 0, 0}, {1, 1, 1});
  drawBox(steel, {10, 0, 0}, {1, 1, 1});
  const Formix::Face* face = nullptr;
  KyDbObjectId found;
  bool matched = false;
  // Nearest in plan to the centre of steel's +X face.
  ASSERT_TRUE(
      stream.findFaceAt(face, found, {12, 0.5, 50}, KyDbObjectId(), kQorFaceKindPlusX, matched));
  EXPECT_FALSE(matched);
  // The height of 50 plays no part. In plan, steel's +X face is centred at (11, 0.5), 1 away, and
  // concrete's at (1, 0.5), 11 away.
  EXPECT_EQ(found, steel);
  EXPECT_EQ(face->attrib(), static_cast<std::uintptr_t>(kQorFaceKindPlusX));
  // Top and bottom share a plan centre: the first in collection order wins.
  ASSERT_TRUE(stream.findFaceAt(face, found, {-3, 0.5, 0}, KyDbObjectId(),
                                kQorFaceKindPlusZ | kQorFaceKindMinusZ, matched));
  EXPECT_EQ(found, concrete);
  const Formix::Body* body = nullptr;
  ASSERT_EQ(stream.getBodies(concrete, body), Kymo::eOk);
  // Finds the expected face by walking the list in its own order. The loop has no end check and
  // relies on the tagged box having a top or bottom face.
  const Formix::Face* first = body->faceList();
  while (!(first->attrib() & (kQorFaceKindPlusZ | kQorFaceKindMinusZ)))
    first = first->next();
  // Compares pointers, so the face returned must be the one in the collected body and not a copy.
  EXPECT_EQ(face, first);
  // No face of the kinds asked.
  EXPECT_FALSE(stream.findFaceAt(face, found, {-3, 0.5, 0}, KyDbObjectId(), kQorFaceKindUndirected,
                                 matched));
}

} // namespace
