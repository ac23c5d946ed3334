// QorStreamBodiesTest.cpp - gathering drawn faces and bodies into a solid,
// and cutting it by a plane.
#include <gtest/gtest.h>

#include <cmath>

#include "FormixBody.h"
#include "QorGeRing.h"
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStreamSlice faces(&db, c.origin, c.x, c.y);
    drawCube(faces, 1.0);
    QorGeProfile profile;
    faces.getProfile(profile);
    ASSERT_EQ(profile.numRings(), c.rings);
    if (c.rings)
      EXPECT_NEAR(profile.ringAt(0)->area(), c.area, 1e-9);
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
  EXPECT_NEAR(profile.ringAt(0)->area(), 16, 1e-9);
  EXPECT_NEAR(profile.ringAt(1)->area(), -4, 1e-9);
}

} // namespace
