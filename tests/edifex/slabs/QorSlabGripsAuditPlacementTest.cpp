// QorSlabGripsAuditPlacementTest.cpp - where the grips of a sloped or plumb
// slab stand and where a dragged point lands, what the offset dimensions
// measure from, and the lines drawn while the offsets are dragged.
#include <cmath>
#include <numbers>

#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsLength.h"
#include "QorGripFactorySlabBasePick.h"
#include "QorGripManager.h"
#include "QorSlabBaseGrips.h"

namespace {

constexpr double kSlabAuditPi = std::numbers::pi;

class QorSlabGripsAuditPlacementTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
  }

  /// A 6000 x 4000 slab, 200 thick, rising (when sloped) along y; its first
  /// edge runs from (0, 0) to (6000, 0).
  KyDbObjectId addSlab(double slope = 0.0)
  {
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}})),
              Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    EXPECT_EQ(slab->setThickness(200.0), Kymo::eOk);
    EXPECT_EQ(slab->setRotation(kSlabAuditPi / 2.0), Kymo::eOk);
    EXPECT_EQ(slab->setSlope(slope), Kymo::eOk);
    return add(std::move(slab));
  }

  QorGripPointArray2 gripsOf(KyDbEntity* entity)
  {
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory.createGrips(entity, 10.0, KyGeVector3d(-1, -1, 1).normal(), grips),
              Kymo::eOk);
    return grips;
  }

  template <class Grip> static Grip* first(const QorGripPointArray2& grips, int skip = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && skip-- == 0)
        return found;
    return nullptr;
  }

  QorGripFactorySlabBasePickSlab mFactory;
};

// On a sloped slab the thickness is measured square to the top face: the
// grip stands that far below the first edge along the face's normal and
// is dragged along it.
TEST_F(QorSlabGripsAuditPlacementTest, OnASlopedSlabTheThicknessGripStandsSquareBelowTheTopFace)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(kSlabAuditPi / 6.0), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* thickness = first<QorGripSlabBaseThickness>(grips);
  auto* edge = first<QorGripSlabBaseEdge>(grips);
  ASSERT_NE(thickness, nullptr);
  ASSERT_NE(edge, nullptr);
  const KyGeVector3d n = slab->topPlane().normal().normal();
  EXPECT_TRUE(thickness->gripPoint().isEqualTo(edge->gripPoint() - n * 200.0))
      << thickness->gripPoint().x << " " << thickness->gripPoint().y << " "
      << thickness->gripPoint().z;
  EXPECT_TRUE(thickness->direction().normal().isEqualTo(-n));
}

struct SlabVertexLandingCase {
  const char* name;
  KyGeVector3d normal;
  /// Where the cursor is, from the grip.
  KyGeVector3d pointed;
  /// Where the vertex lands, from the grip.
  KyGeVector3d landed;
};

// A vertex dragged on a tilted slab lands on the slab's plane straight
// above or below the cursor, keeping the cursor's plan position; on a
// plumb slab it lands square on the slab's plane.
TEST_F(QorSlabGripsAuditPlacementTest, ADraggedVertexLandsWhereTheCursorPointsInPlan)
{
  for (const SlabVertexLandingCase& c :
       {SlabVertexLandingCase{
            "tilted", KyGeVector3d(0, -1, 1).normal(), {100, 50, -1000}, {100, 50, 50}},
        SlabVertexLandingCase{"plumb", KyGeVector3d::kXAxis, {100, 50, 30}, {0, 50, 30}}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->setNormal(c.normal), Kymo::eOk);
    const QorGripPointArray2 grips = gripsOf(slab.get());
    auto* vertex = first<QorGripSlabBaseVertex>(grips, 2);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(vertex->constraint(), nullptr);
    const KyGePoint3d grip = vertex->gripPoint();
    KyGePoint3d point = grip + c.pointed;
    vertex->constraint()->setInputPoint(point);
    ASSERT_EQ(vertex->constraint()->constrainPoint(point), Kymo::eOk);
    const KyGePoint3d expected = grip + c.landed;
    EXPECT_TRUE(point.isEqualTo(expected)) << point.x << " " << point.y << " " << point.z;
  }
}

// Both offset grips show the horizontal offset from the same foot: the
// first edge's point moved back by the offset.
TEST_F(QorSlabGripsAuditPlacementTest, BothOffsetGripsMeasureTheHorizontalOffsetFromOneFoot)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(slab->setHorizontalOffset(250.0), Kymo::eOk);
  ASSERT_EQ(slab->setVerticalOffset(300.0), Kymo::eOk);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* horizontal = first<QorGripSlabBaseHorizontalOffset>(grips);
  auto* vertical = first<QorGripSlabBaseVerticalOffset>(grips);
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(vertical, nullptr);
  auto* foot = QorGripDimensionsLength::cast(horizontal->dimensionsAt(0));
  auto* measured = QorGripDimensionsLength::cast(vertical->dimensionsAt(0));
  ASSERT_NE(foot, nullptr);
  ASSERT_NE(measured, nullptr);
  EXPECT_TRUE(measured->startPoint().isEqualTo(vertical->gripPoint()));
  EXPECT_TRUE(measured->endPoint().isEqualTo(foot->startPoint()))
      << measured->endPoint().x << " " << measured->endPoint().y << " / " << foot->startPoint().x
      << " " << foot->startPoint().y;
  EXPECT_NEAR(measured->startPoint().distanceTo(measured->endPoint()), 250.0, 1e-9);
}

// Set up from a slab with a vertical offset, the lines run between the
// first edge's two vertices, moved down by the offset.
TEST_F(QorSlabGripsAuditPlacementTest, TheOffsetLinesRunTheWholeFirstEdge)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(slab->setVerticalOffset(300.0), Kymo::eOk);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* start = first<QorGripSlabBaseVertex>(grips, 0);
  auto* end = first<QorGripSlabBaseVertex>(grips, 1);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  QorGripAdditionalGraphicsSlabBaseOffset graphics;
  ASSERT_EQ(graphics.setUp(slab.get()), Kymo::eOk);
  KyGePoint3d from[2], to[2];
  ASSERT_EQ(graphics.lines(from, to), 1);
  const KyGeVector3d down(0, 0, -300);
  EXPECT_TRUE(from[0].isEqualTo(start->gripPoint() + down)) << from[0].x << " " << from[0].z;
  EXPECT_TRUE(to[0].isEqualTo(end->gripPoint() + down)) << to[0].x << " " << to[0].z;
}

// Lines drawn once in a drag pass are drawn again after the offsets change.
TEST_F(QorSlabGripsAuditPlacementTest, NewOffsetsGetTheLinesDrawnAgain)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  QorGripAdditionalGraphicsSlabBaseOffset graphics;
  ASSERT_EQ(graphics.setUp(slab.get()), Kymo::eOk);
  const int dragPass = 2;
  graphics.markDrawnFor(dragPass);
  ASSERT_TRUE(graphics.isDrawnFor(dragPass));
  graphics.setGeometry({0, 0, 0}, {6000, 0, 0}, 0.0, 300.0);
  EXPECT_FALSE(graphics.isDrawnFor(dragPass));
}

} // namespace
