// QorStreamBodiesTest.cpp - gathering drawn faces and bodies into a solid,
// and cutting it by a plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDb3dSolid.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc2d.h"
#include "QorDrawBody.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorStreamCollectBodies.h"
#include "QorStreamTestDrawing.h"

namespace {

/// Draws the six faces of the cube of the side at the origin as polygon areas.
void drawCube(QorStreamKymo& stream, double side)
{
  KyGePoint3d c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = KyGePoint3d(i & 1 ? side : 0, i & 2 ? side : 0, i & 4 ? side : 0);
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    const KyGePoint3d quad[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
    stream.polygon(4, quad);
  }
}

/// The same cube as one shell.
void drawCubeShell(QorStreamKymo& stream, std::vector<std::int32_t> faceList)
{
  KyGePoint3d c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = KyGePoint3d(i & 1, (i & 2) / 2, (i & 4) / 4);
  stream.shell(8, c, std::uint32_t(faceList.size()), faceList.data());
}

const std::vector<std::int32_t> kCubeFaces = {4, 0, 2, 3, 1, 4, 4, 5, 7, 6, 4, 0, 1, 5, 4,
                                              4, 2, 6, 7, 3, 4, 0, 4, 6, 2, 4, 1, 3, 7, 5};

class QorStreamBodiesTest : public ::testing::Test {
protected:
  double volumeOf(QorStreamCollectBodies& stream)
  {
    Formix::Body body;
    stream.getBody(body, true);
    return body.isNull() ? 0.0 : body.volume();
  }

  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
};

TEST_F(QorStreamBodiesTest, ClosedFacesBecomeASolidOnlyWhenTheyEncloseEnough)
{
  struct Case {
    const char* name;
    double side;
    double volume;
  };
  const Case cases[] = {
      {"too small to count", 0.04, 0.0},
      {"just enough", 0.05, 0.000125},
      {"a unit cube", 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamCollectBodies stream(&db);
    drawCube(stream, c.side);
    EXPECT_NEAR(volumeOf(stream), c.volume, 1e-12);
  }
}

TEST_F(QorStreamBodiesTest, LinesAndOpenShapesGiveNoBody)
{
  QorStreamCollectBodies stream(&db);
  EXPECT_EQ(volumeOf(stream), 0.0);
  stream.line3d(KyGePoint3d(), KyGePoint3d(1, 0, 0));
  stream.circle(KyGePoint3d(), 1, KyGeVector3d::kZAxis);
  const KyGePoint3d open[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  stream.polyline(3, open);
  Formix::Body body;
  stream.getBody(body, false);
  EXPECT_TRUE(body.isNull());
  // Faces that close nothing are set aside.
  stream.polygon(3, open);
  EXPECT_EQ(volumeOf(stream), 0.0);
}

TEST_F(QorStreamBodiesTest, ShellsAndDrawnBodiesUnite)
{
  QorStreamCollectBodies stream(&db);
  drawCubeShell(stream, kCubeFaces);
  EXPECT_NEAR(volumeOf(stream), 1.0, 1e-9);
  // A body overlapping the cube by half unites with it.
  stream.drawBody(Formix::Body::box(Formix::Point3d(0.5, 0, 0), Formix::Vector3d(1, 1, 1)),
                  nullptr);
  EXPECT_NEAR(volumeOf(stream), 1.5, 1e-9);
  stream.resetBodies();
  EXPECT_EQ(volumeOf(stream), 0.0);
  // A face list that names a missing vertex or runs past its end adds nothing after the fault.
  for (const std::vector<std::int32_t>& damaged :
       {std::vector<std::int32_t>{4, 0, 2, 3, 99}, std::vector<std::int32_t>{4, 0, 2},
        std::vector<std::int32_t>{-7}}) {
    drawCubeShell(stream, damaged);
    EXPECT_EQ(volumeOf(stream), 0.0);
  }
}

// Gathered faces are marked by the way they look: up, down or to the side.
TEST_F(QorStreamBodiesTest, GatheredFacesAreMarkedByTheirNormals)
{
  QorStreamCollectBodies stream(&db);
  drawCube(stream, 1.0);
  Formix::Body body;
  stream.getBody(body, true);
  ASSERT_FALSE(body.isNull());
  std::map<std::uintptr_t, int> marks;
  const Formix::Face* first = body.faceList();
  for (const Formix::Face* face = first; face;) {
    ++marks[face->attrib()];
    if ((face = face->next()) == first)
      break;
  }
  EXPECT_EQ(marks, (std::map<std::uintptr_t, int>{{1, 1}, {2, 1}, {16, 4}}));
}

TEST_F(QorStreamBodiesTest, ASecondGetBodyGivesTheSameSolid)
{
  QorStreamCollectBodies stream(&db);
  drawCube(stream, 1.0);
  Formix::Body shared;
  stream.getBody(shared, false);
  EXPECT_NEAR(shared.volume(), 1.0, 1e-9);
  EXPECT_NEAR(volumeOf(stream), 1.0, 1e-9) << "its faces united again change nothing";
  // A loop of negative count, a hole by the host's convention, is a face of its own.
  std::vector<std::int32_t> holed = kCubeFaces;
  holed[5] = -4;
  QorStreamCollectBodies shell(&db);
  drawCubeShell(shell, holed);
  EXPECT_NEAR(volumeOf(shell), 1.0, 1e-9);
}

TEST_F(QorStreamBodiesTest, FacesThatCloseNothingLeaveTheDrawnBodies)
{
  QorStreamCollectBodies stream(&db);
  stream.drawBody(Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 1, 1)), nullptr);
  const KyGePoint3d open[3] = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}};
  stream.polygon(3, open);
  EXPECT_NEAR(volumeOf(stream), 2.0, 1e-9);
  // Faces set aside as closing nothing are gone: the next ones close alone.
  QorStreamCollectBodies next(&db);
  next.polygon(3, open);
  EXPECT_EQ(volumeOf(next), 0.0);
  drawCube(next, 1.0);
  EXPECT_NEAR(volumeOf(next), 1.0, 1e-9);
  // Resetting drops faces not yet finished as well.
  drawCube(stream, 1.0);
  stream.resetBodies();
  drawCube(stream, 1.0);
  EXPECT_NEAR(volumeOf(stream), 1.0, 1e-9);
}

TEST_F(QorStreamBodiesTest, SolidsOnFrozenAndSwitchedOffLayersAreGathered)
{
  {
    KyDbOpenGuard<KyDbLayerTableRecord> l1(drawing.l1, KyDbOpenMode::eForWrite);
    ASSERT_EQ(l1->setIsFrozen(true), Kymo::eOk);
    KyDbOpenGuard<KyDbLayerTableRecord> l2(drawing.l2, KyDbOpenMode::eForWrite);
    ASSERT_EQ(l2->setIsOff(true), Kymo::eOk);
  }
  QorStreamCollectBodies stream(&db);
  for (const auto& [layer, x] : {std::pair{drawing.l1, 0.0}, std::pair{drawing.l2, 5.0}}) {
    auto solid = std::make_unique<KyDb3dSolid>();
    KyDbExtents box;
    box.addPoint(KyGePoint3d(x, 0, 0));
    box.addPoint(KyGePoint3d(x + 2, 1, 1));
    ASSERT_EQ(solid->setBody({1, 2, 3}, box), Kymo::eOk);
    ASSERT_EQ(solid->setLayer(layer), Kymo::eOk);
    const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(solid));
    KyDbOpenGuard<KyDb3dSolid> opened(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    stream.drawEntity(opened.get(), true);
  }
  EXPECT_NEAR(volumeOf(stream), 4.0, 1e-9);
}

// A shell that bends is one smooth surface; a flat one, or one of too few
// vertices, is plain faces.
TEST_F(QorStreamBodiesTest, BentShellsShareOneSmoothSurface)
{
  auto surfaces = [](const Formix::Body& body) {
    std::vector<const Formix::Surface*> found;
    const Formix::Face* face = body.faceList();
    do {
      found.push_back(face->surface());
      face = face->next();
    } while (face && face != body.faceList());
    return found;
  };
  QorStreamCollectBodies cube(&db);
  drawCubeShell(cube, kCubeFaces);
  Formix::Body body;
  cube.getBody(body, true);
  ASSERT_FALSE(body.isNull());
  const auto shared = surfaces(body);
  EXPECT_NE(shared.front(), nullptr);
  EXPECT_TRUE(std::all_of(shared.begin(), shared.end(),
                          [&](const auto* s) { return s == shared.front(); }));
  // A tetrahedron has four vertices only.
  const KyGePoint3d corners[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::int32_t faces[] = {3, 0, 2, 1, 3, 0, 1, 3, 3, 1, 2, 3, 3, 2, 0, 3};
  QorStreamCollectBodies tetra(&db);
  tetra.shell(4, corners, 16, faces);
  tetra.getBody(body, true);
  ASSERT_FALSE(body.isNull());
  for (const auto* s : surfaces(body))
    EXPECT_EQ(s, nullptr);
}

TEST_F(QorStreamBodiesTest, SliceGivesTheSectionInThePlanesOwnCoordinates)
{
  struct Case {
    const char* name;
    KyGePoint3d origin;
    KyGeVector3d x, y;
    int rings;
    double area;
  };
  const Case cases[] = {
      {"level cut", {0, 0, 0.5}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1, 1.0},
      {"upright cut", {0.5, 0, 0}, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, 1, 1.0},
      {"diagonal cut", {0, 0, 0}, KyGeVector3d(1, 1, 0), KyGeVector3d::kZAxis, 1, std::sqrt(2.0)},
      {"missing", {0, 0, 5}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0, 0.0},
      {"missingBelow", {0, 0, -5}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0, 0.0},
      // A face in the plane is the section, whichever side the rest lies.
      {"onTheTop", {0, 0, 1}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1, 1.0},
      {"onTheBottom", {0, 0, 0}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1, 1.0},
      {"justAboveTheTop", {0, 0, 1 + 1e-5}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamSlice faces(&db, c.origin, c.x, c.y);
    drawCube(faces, 1.0);
    QorGeProfile profile;
    faces.getProfile(profile);
    ASSERT_EQ(profile.numRings(), c.rings);
    if (c.rings) {
      EXPECT_NEAR(profile.ringAt(0)->area(), c.area, 1e-9);
    }
    // A body drawn is cut at once, the same way.
    QorStreamSlice bodies(&db, c.origin, c.x, c.y);
    bodies.drawBody(Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1)),
                    nullptr);
    QorGeProfile cut;
    bodies.getProfile(cut);
    EXPECT_EQ(cut.numRings(), c.rings);
  }
}

TEST_F(QorStreamBodiesTest, SliceOfAHollowBodyHasAHoleRunningTheOtherWay)
{
  Formix::Body hollow = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(4, 4, 4));
  hollow -= Formix::Body::box(Formix::Point3d(1, 1, -1), Formix::Vector3d(2, 2, 6));
  QorStreamSlice stream(&db, KyGePoint3d(0, 0, 2), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  stream.drawBody(hollow, nullptr);
  QorGeProfile profile;
  stream.getProfile(profile);
  ASSERT_EQ(profile.numRings(), 2);
  // The hole comes first, the outer ring of the face last.
  EXPECT_NEAR(profile.ringAt(0)->area(), -4, 1e-9);
  EXPECT_NEAR(profile.ringAt(1)->area(), 16, 1e-9);
}

/// The kinds of the ring's segments in order: 'l' a line, 'a' an arc.
std::string segmentKinds(const QorGeRing& ring)
{
  std::string kinds;
  for (int i = 0; i < ring.numSegments(); ++i)
    kinds += ring.segmentAt(i)->curve()->type() == KyGe::kCircArc2d ? 'a' : 'l';
  return kinds;
}

Formix::Body upright(double radius)
{
  return Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, -1), Formix::Vector3d(0, 0, 3)), radius, 24);
}

// Facets of round surfaces cut in a circle come back as true arcs.
TEST_F(QorStreamBodiesTest, RoundBodiesSliceIntoTrueArcs)
{
  struct Case {
    const char* name;
    Formix::Body body;
    KyGeVector3d x, y;
    std::string kinds;
    double area;
  };
  const double pi = std::acos(-1.0);
  const Case cases[] = {
      {"a cylinder square to its axis", upright(1), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
       "aa", pi},
      {"a cone square to its axis",
       Formix::Body::cone(Formix::Line3d(Formix::Point3d(0, 0, -1), Formix::Vector3d(0, 0, 2)), 1.5,
                          0.5, 24),
       KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, "aa", pi},
      {"a sphere", Formix::Body::sphere(Formix::Point3d(0, 0, 0), 1.0, 24), KyGeVector3d::kXAxis,
       KyGeVector3d::kYAxis, "aa", pi},
      {"a cylinder along its axis", upright(1), KyGeVector3d::kXAxis, KyGeVector3d::kZAxis, "llll",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamSlice stream(&db, KyGePoint3d(0, c.kinds == "llll" ? 0.1 : 0.0, 0), c.x, c.y);
    stream.drawBody(c.body, nullptr);
    QorGeProfile profile;
    stream.getProfile(profile);
    ASSERT_EQ(profile.numRings(), 1);
    const QorGeRing& ring = *profile.ringAt(0);
    EXPECT_EQ(segmentKinds(ring), c.kinds);
    EXPECT_NEAR(ring.area(), c.area, 0.02 * c.area);
    if (c.kinds == "aa") {
      // Two halves from angle 0, counter-clockwise.
      EXPECT_TRUE(ring.segmentAt(0)->startPoint().isEqualTo(KyGePoint2d(1, 0)));
      EXPECT_TRUE(ring.segmentAt(0)->endPoint().isEqualTo(KyGePoint2d(-1, 0)));
      EXPECT_FALSE(ring.isClockwise());
    }
  }
}

TEST_F(QorStreamBodiesTest, APlateWithAHoleSlicesIntoAClockwiseRingOfArcs)
{
  Formix::Body plate = Formix::Body::box(Formix::Point3d(-2, -2, 0), Formix::Vector3d(4, 4, 1));
  plate -= upright(1);
  QorStreamSlice stream(&db, KyGePoint3d(0, 0, 0.5), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  stream.drawBody(plate, nullptr);
  QorGeProfile profile;
  stream.getProfile(profile);
  ASSERT_EQ(profile.numRings(), 2);
  EXPECT_EQ(segmentKinds(*profile.ringAt(0)), "aa");
  EXPECT_TRUE(profile.ringAt(0)->isClockwise());
  EXPECT_EQ(segmentKinds(*profile.ringAt(1)), "llll");
  EXPECT_FALSE(profile.ringAt(1)->isClockwise());
  // A body of three faces is no solid to cut.
  QorStreamSlice flat(&db, KyGePoint3d(0, 0, 0.5), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  const Formix::Point3d corners[3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
  Formix::Body three;
  for (int i = 0; i < 3; ++i)
    new Formix::Face(&three, corners, 3, 0, true);
  flat.drawBody(three, nullptr);
  QorGeProfile none;
  flat.getProfile(none);
  EXPECT_EQ(none.numRings(), 0);
}

// A run of facets on a cylinder cut by a box: the arc's middle lies on the
// circle, and the straight sides meet it where the circle crosses them.
TEST_F(QorStreamBodiesTest, ArcsJoinTheLinesBesideThem)
{
  Formix::Body half = upright(1);
  half *= Formix::Body::box(Formix::Point3d(0.05, -2, -2), Formix::Vector3d(4, 4, 4));
  QorStreamSlice stream(&db, KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  stream.drawBody(half, nullptr);
  QorGeProfile profile;
  stream.getProfile(profile);
  ASSERT_EQ(profile.numRings(), 1);
  const QorGeRing& ring = *profile.ringAt(0);
  EXPECT_EQ(segmentKinds(ring), "la");
  const auto* arc = static_cast<const KyGeCircArc2d*>(ring.segmentAt(1)->curve());
  EXPECT_NEAR(arc->radius(), 1.0, 1e-9);
  EXPECT_TRUE(arc->center().isEqualTo(KyGePoint2d(0, 0)));
  // The line's ends lie on the true circle.
  EXPECT_NEAR(ring.segmentAt(0)->startPoint().asVector().length(), 1.0, 1e-9);
  EXPECT_NEAR(ring.segmentAt(0)->endPoint().asVector().length(), 1.0, 1e-9);
}

// Two round surfaces side by side: their arcs meet where the true circles
// cross, the crossing nearer to where the facets met.
TEST_F(QorStreamBodiesTest, ArcsOfTwoCirclesMeetWhereTheCirclesCross)
{
  Formix::Body pair = upright(1);
  pair += Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(1.2, 0, -1), Formix::Vector3d(0, 0, 3)), 1, 24);
  QorStreamSlice stream(&db, KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  stream.drawBody(pair, nullptr);
  QorGeProfile profile;
  stream.getProfile(profile);
  ASSERT_EQ(profile.numRings(), 1);
  const QorGeRing& ring = *profile.ringAt(0);
  ASSERT_EQ(segmentKinds(ring), "aa");
  std::vector<KyGePoint2d> centres;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto* arc = static_cast<const KyGeCircArc2d*>(ring.segmentAt(i)->curve());
    EXPECT_NEAR(arc->radius(), 1.0, 1e-9);
    centres.push_back(arc->center());
    for (const KyGePoint2d& end :
         {ring.segmentAt(i)->startPoint(), ring.segmentAt(i)->endPoint()}) {
      EXPECT_NEAR(end.x, 0.6, 1e-9);
      EXPECT_NEAR(std::abs(end.y), 0.8, 1e-9);
    }
  }
  EXPECT_NEAR(std::abs(centres[0].x - centres[1].x), 1.2, 1e-9);
  EXPECT_NEAR(ring.segmentAt(0)->startPoint().y, -ring.segmentAt(0)->endPoint().y, 1e-9)
      << "one arc from one crossing to the other";
}

} // namespace

namespace {

/// A 4 by 4 plate from z -1 to 0 with a 2 by 2 hole, its top face one loop
/// that starts on the front edge right after a bridge to the hole.
Formix::Body keyholePlate()
{
  const double top[12][2] = {{2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 0},
                             {2, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 1}, {2, 1}};
  Formix::Body plate;
  Formix::Point3d up[12], down[12];
  for (int i = 0; i < 12; ++i) {
    up[i] = Formix::Point3d(top[i][0], top[i][1], 0);
    down[11 - i] = Formix::Point3d(top[i][0], top[i][1], -1);
  }
  new Formix::Face(&plate, up, 12, 0, false);
  new Formix::Face(&plate, down, 12, 0, false);
  // Side walls round the outer square and, the other way, round the hole.
  const double outer[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const double hole[4][2] = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
  for (const auto* ring : {outer, hole})
    for (int i = 0; i < 4; ++i) {
      const auto& a = ring[i];
      const auto& b = ring[(i + 1) % 4];
      const Formix::Point3d wall[4] = {
          {a[0], a[1], -1}, {b[0], b[1], -1}, {b[0], b[1], 0}, {a[0], a[1], 0}};
      new Formix::Face(&plate, wall, 4, 0, false);
    }
  plate.stitchFaces(true, false, true);
  plate.setAEFAndBEFFlags();
  return plate;
}

TEST_F(QorStreamBodiesTest, AnEdgeSplitAtTheLoopsStartByABridgeIsOneSide)
{
  QorStreamSlice stream(&db, KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  stream.drawBody(keyholePlate(), nullptr);
  QorGeProfile profile;
  stream.getProfile(profile);
  ASSERT_EQ(profile.numRings(), 2);
  EXPECT_EQ(segmentKinds(*profile.ringAt(1)), "llll");
  EXPECT_NEAR(profile.ringAt(1)->area(), 16, 1e-9);
  EXPECT_TRUE(profile.ringAt(1)->segmentAt(0)->startPoint().isEqualTo(KyGePoint2d(0, 0)));
  EXPECT_EQ(segmentKinds(*profile.ringAt(0)), "llll");
}

/// A unit cube whose bottom, at z 0, a cut took from its cut volume.
Formix::Body boxWithHiddenBottom()
{
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  Formix::Face* bottom = box.faceList();
  while (bottom->plane().normal.z > -0.99)
    bottom = bottom->next();
  bottom->setAttrib(QorDrawBody::kHiddenFace);
  return box;
}

// A ring's points are the section's points in the plane's own axes, about
// its origin; the edge beside a face a cut took from its cut volume is an
// invisible side.
TEST_F(QorStreamBodiesTest, SliceRingsLieInThePlaneAboutItsOriginWithCutSidesInvisible)
{
  const Formix::Body box = boxWithHiddenBottom();
  // Upright at x 0.25, plane x along world y, plane y along world z.
  QorStreamSlice stream(&db, KyGePoint3d(0.25, 2, 3), KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  stream.drawBody(box, nullptr);
  QorGeProfile profile;
  stream.getProfile(profile);
  ASSERT_EQ(profile.numRings(), 1);
  const QorGeRing& ring = *profile.ringAt(0);
  EXPECT_NEAR(ring.area(), 1.0, 1e-9) << "counter-clockwise";
  ASSERT_EQ(ring.numSegments(), 4);
  int invisible = 0;
  for (int i = 0; i < 4; ++i) {
    const KyGePoint2d a = ring.segmentAt(i)->startPoint(), b = ring.segmentAt(i)->endPoint();
    SCOPED_TRACE(i);
    for (const KyGePoint2d& p : {a, b}) {
      EXPECT_TRUE(std::abs(p.x + 2) < 1e-9 || std::abs(p.x + 1) < 1e-9) << p.x;
      EXPECT_TRUE(std::abs(p.y + 3) < 1e-9 || std::abs(p.y + 2) < 1e-9) << p.y;
    }
    if (!ring.segmentAt(i)->isVisible()) {
      ++invisible;
      EXPECT_NEAR(a.y, -3, 1e-9) << "the side along the bottom";
      EXPECT_NEAR(b.y, -3, 1e-9);
    }
  }
  EXPECT_EQ(invisible, 1);
}

// The rings of bodies drawn are handed out once; the gathered body is cut
// again by every call.
TEST_F(QorStreamBodiesTest, ASecondProfileRepeatsOnlyTheCutOfTheGatheredBody)
{
  QorStreamSlice stream(&db, KyGePoint3d(0, 0, 0.5), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
  drawCube(stream, 1.0);
  stream.drawBody(Formix::Body::box(Formix::Point3d(5, 0, 0), Formix::Vector3d(2, 2, 1)), nullptr);
  QorGeProfile first, second;
  stream.getProfile(first);
  ASSERT_EQ(first.numRings(), 2);
  EXPECT_NEAR(first.ringAt(0)->area(), 1.0, 1e-9) << "the gathered cube's cut first";
  EXPECT_NEAR(first.ringAt(1)->area(), 4.0, 1e-9);
  stream.getProfile(second);
  ASSERT_EQ(second.numRings(), 1);
  EXPECT_NEAR(second.ringAt(0)->area(), 1.0, 1e-9);
  // Rings already in the profile stay ahead of the new ones.
  stream.getProfile(second);
  EXPECT_EQ(second.numRings(), 2);
}

} // namespace

namespace {

/// Whether the rings run through the same sides, each side of the same kind
/// and visibility from the same point to the same point, whichever side
/// each starts at.
bool sameSides(const QorGeRing& a, const QorGeRing& b)
{
  const int n = a.numSegments();
  if (n != b.numSegments() || n == 0)
    return false;
  auto same = [](const QorGeSegment2d& x, const QorGeSegment2d& y) {
    constexpr double tol = 1e-9;
    return x.curve()->type() == y.curve()->type() && x.isVisible() == y.isVisible() &&
           x.startPoint().distanceTo(y.startPoint()) < tol &&
           x.endPoint().distanceTo(y.endPoint()) < tol;
  };
  for (int shift = 0; shift < n; ++shift) {
    bool all = true;
    for (int i = 0; i < n && all; ++i)
      all = same(*a.segmentAt((i + shift) % n), *b.segmentAt(i));
    if (all)
      return true;
  }
  return false;
}

/// Each ring of one profile matched by a ring of the other with the same sides.
void expectSameRings(const QorGeProfile& direct, const QorGeProfile& boolean)
{
  ASSERT_EQ(direct.numRings(), boolean.numRings());
  std::vector<bool> matched(direct.numRings(), false);
  for (int i = 0; i < boolean.numRings(); ++i) {
    SCOPED_TRACE(i);
    bool found = false;
    for (int j = 0; j < direct.numRings() && !found; ++j)
      if (!matched[j] && sameSides(*direct.ringAt(j), *boolean.ringAt(i)))
        matched[j] = found = true;
    EXPECT_TRUE(found) << "ring of area " << boolean.ringAt(i)->area();
  }
}

Formix::Body hollowBox()
{
  Formix::Body hollow = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(4, 4, 4));
  hollow -= Formix::Body::box(Formix::Point3d(1, 1, -1), Formix::Vector3d(2, 2, 6));
  return hollow;
}

/// A U of three 1-wide arms round a 1 by 2 notch, extruded 2 up.
Formix::Body uShape()
{
  const Formix::Point3d u[8] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0},
                                {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
  return Formix::Body::extrusion(u, nullptr, 8, Formix::Vector3d(0, 0, 1),
                                 Formix::Vector3d(0, 0, 2));
}

// Faces cut by the plane directly give the rings the Boolean gives, wherever
// the plane crosses the body clear of its vertices, and where it does not
// (the Boolean then settles it either way).
TEST_F(QorStreamBodiesTest, FacesCutDirectlyGiveTheBooleansRings)
{
  struct Case {
    const char* name;
    Formix::Body body;
    KyGePoint3d origin;
    KyGeVector3d x, y;
    int rings;
  };
  Formix::Body islandInAHole = hollowBox();
  islandInAHole += Formix::Body::box(Formix::Point3d(1.5, 1.5, 0), Formix::Vector3d(1, 1, 4));
  Formix::Body twoApart = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1, 1, 1));
  twoApart += Formix::Body::box(Formix::Point3d(3, 0, 0), Formix::Vector3d(1, 1, 1));
  Formix::Body plateWithRoundHole =
      Formix::Body::box(Formix::Point3d(-2, -2, 0), Formix::Vector3d(4, 4, 1));
  plateWithRoundHole -= upright(1);
  Formix::Body halfCylinder = upright(1);
  halfCylinder *= Formix::Body::box(Formix::Point3d(0.05, -2, -2), Formix::Vector3d(4, 4, 4));
  const KyGeVector3d x = KyGeVector3d::kXAxis, y = KyGeVector3d::kYAxis, z = KyGeVector3d::kZAxis;
  const Case cases[] = {
      {"box, level", Formix::Body::box({0, 0, 0}, {1, 1, 1}), {0, 0, 0.5}, x, y, 1},
      {"box, upright", Formix::Body::box({0, 0, 0}, {1, 1, 1}), {0.5, 0, 0}, y, z, 1},
      {"box, diagonal",
       Formix::Body::box({0, 0, 0}, {1, 1, 1}),
       {0, 0, 0},
       KyGeVector3d(1, 1, 0),
       z,
       1},
      {"box, tilted across a corner",
       Formix::Body::box({0, 0, 0}, {1, 1, 1}),
       {0.4, 0, 0.5},
       KyGeVector3d(1, 0, 1).normal(),
       y,
       1},
      {"box, plane through its top face",
       Formix::Body::box({0, 0, 0}, {1, 1, 1}),
       {0, 0, 1},
       x,
       y,
       1},
      {"box, plane through an edge",
       Formix::Body::box({0, 0, 0}, {1, 1, 1}),
       {0, 0, 0},
       KyGeVector3d(1, 1, 0).normal(),
       z,
       1},
      {"box with a hidden bottom, upright", boxWithHiddenBottom(), {0.25, 2, 3}, y, z, 1},
      {"hollow box: a hole", hollowBox(), {0, 0, 2}, x, y, 2},
      {"an island in a hole", islandInAHole, {0, 0, 2}, x, y, 3},
      {"two boxes apart", twoApart, {0, 0, 0.5}, x, y, 2},
      {"U across its arms: two pieces", uShape(), {0, 2, 0}, x, z, 2},
      {"U level", uShape(), {0, 0, 1}, x, y, 1},
      {"cylinder square to its axis", upright(1), {0, 0, 0}, x, y, 1},
      {"cylinder along its axis", upright(1), {0, 0.1, 0}, x, z, 1},
      {"cylinder aslant", upright(1), {0, 0, 0.5}, KyGeVector3d(1, 0, 0.5).normal(), y, 1},
      {"cone",
       Formix::Body::cone(Formix::Line3d(Formix::Point3d(0, 0, -1), Formix::Vector3d(0, 0, 2)), 1.5,
                          0.5, 24),
       {0, 0, 0},
       x,
       y,
       1},
      {"sphere", Formix::Body::sphere({0, 0, 0}, 1.0, 24), {0, 0, 0.2}, x, y, 1},
      {"plate with a round hole", plateWithRoundHole, {0, 0, 0.5}, x, y, 2},
      {"half cylinder: arcs join lines", halfCylinder, {0, 0, 0}, x, y, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamSlice stream(&db, c.origin, c.x, c.y);
    const auto direct = stream.sliceBody(c.body);
    const auto boolean = stream.sliceBody(c.body, QorStreamSlice::Cut::kBoolean);
    EXPECT_EQ(boolean->numRings(), c.rings);
    expectSameRings(*direct, *boolean);
  }
}

// A ring cut directly starts at its upper left corner, where the Boolean
// starts the ring of a plain box.
TEST_F(QorStreamBodiesTest, ARingCutDirectlyStartsAtItsUpperLeftCorner)
{
  struct Case {
    const char* name;
    Formix::Body body;
    KyGePoint3d origin;
    KyGeVector3d x, y;
    KyGePoint2d corner;
  };
  const Case cases[] = {
      {"level",
       Formix::Body::box({0, 0, 0}, {1, 1, 1}),
       {0, 0, 0.5},
       KyGeVector3d::kXAxis,
       KyGeVector3d::kYAxis,
       {0, 1}},
      {"upright, about an origin off the box",
       boxWithHiddenBottom(),
       {0.25, 2, 3},
       KyGeVector3d::kYAxis,
       KyGeVector3d::kZAxis,
       {-2, -2}},
      {"a wall's length",
       Formix::Body::box({-100, 1100, -1500}, {6100, 200, 3000}),
       {0, 0, 0},
       KyGeVector3d::kXAxis,
       KyGeVector3d::kYAxis,
       {-100, 1300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamSlice stream(&db, c.origin, c.x, c.y);
    const auto direct = stream.sliceBody(c.body);
    const auto boolean = stream.sliceBody(c.body, QorStreamSlice::Cut::kBoolean);
    ASSERT_EQ(direct->numRings(), 1);
    ASSERT_EQ(boolean->numRings(), 1);
    EXPECT_TRUE(direct->ringAt(0)->segmentAt(0)->startPoint().isEqualTo(c.corner));
    EXPECT_TRUE(boolean->ringAt(0)->segmentAt(0)->startPoint().isEqualTo(c.corner));
  }
}

} // namespace
