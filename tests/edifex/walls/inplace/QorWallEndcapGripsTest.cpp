// QorWallEndcapGripsTest.cpp - the endcap outline's grips as the host gets
// them: where each one stands, which ones the host's plain grip list takes,
// that they keep the outline's plane whatever the view, and a drag of the
// tip on walls that run in other directions.
#include "QorWallEndcapEditTest.h"

namespace {

using QorEndcapGripPointsTest = QorEdifexDocumentTest;

TEST_F(QorEndcapGripPointsTest, AVertexGripStandsAtItsSegmentsStartAndAnEdgeGripAtItsMiddle)
{
  // markedRing puts the four vertices of a ring on the unit circle.
  QorGeProfile profile;
  ASSERT_EQ(profile.addRing(markedRing({1, 1, 1, 1})), Kymo::eOk);
  QorEndcapGripPlaces places;
  places.collect(profile);
  const struct {
    const char* name;
    const std::vector<KyGePoint2d>& points;
    std::vector<KyGePoint2d> expected;
  } cases[] = {
      {"vertices", places.vertexPoints, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
      {"edges", places.edgePoints, {{0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(samePoints(c.points, c.expected));
  }
}

TEST_F(QorWallEndcapEditTest, VertexGripsComeFirstAndOnlyTheyGoToTheHostsPlainGripList)
{
  // A flat-topped nib: two vertex grips and the middle edge's grip.
  reshapeStyle({{0, 0}, {100, 50}, {100, 150}, {0, 200}});
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const QorGripPointArray2 grips = gripsOf(shown.front());
  ASSERT_EQ(grips.size(), 3u);
  EXPECT_TRUE(QorGripInPlaceEditWallEndcapVertex::cast(grips[0].get()));
  EXPECT_TRUE(QorGripInPlaceEditWallEndcapVertex::cast(grips[1].get()));
  EXPECT_TRUE(QorGripInPlaceEditWallEndcapEdge::cast(grips[2].get()));
  // The edge grip stands at the flat top's middle, where the wall ends.
  EXPECT_TRUE(grips[2]->gripPoint().isEqualTo({3000, 0, 0})) << grips[2]->gripPoint().x;
  KyDbOpenGuard<KyDbEntity> profile(shown.front(), KyDbOpenMode::eForRead);
  QorGripPointArray2 plain;
  ASSERT_EQ(mFactory->getGripPoints(profile.get(), 10.0, -KyGeVector3d::kZAxis, plain), Kymo::eOk);
  ASSERT_EQ(plain.size(), 2u);
  for (const auto& grip : plain)
    EXPECT_TRUE(QorGripInPlaceEditWallEndcapVertex::cast(grip.get())) << grip->isA()->name();
}

TEST_F(QorWallEndcapEditTest, EveryGripKeepsTheOutlinesPlaneWhicheverWayTheViewLooks)
{
  // The grip manager turns each grip to the current view as its data allow:
  // an endcap grip that turned would be dragged in the view's plane, off the
  // outline's own.
  reshapeStyle({{0, 0}, {100, 50}, {100, 150}, {0, 200}});
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const QorGripPointArray2 grips = gripsOf(shown.front());
  ASSERT_EQ(grips.size(), 3u) << "two vertex grips and the flat top's edge grip";
  const struct {
    const char* name;
    KyGeVector3d view;
  } views[] = {
      {"from the front", {0, -1, 0}},
      {"along the wall", {1, 0, 0}},
      {"from above at a slant", {1, 1, -1}},
  };
  for (const auto& grip : grips)
    for (const auto& v : views) {
      SCOPED_TRACE(std::string(grip->isA()->name()) + " " + v.name);
      const KyGeVector3d x = grip->xAxis(), y = grip->yAxis();
      EXPECT_FALSE(grip->reorientToView(v.view));
      EXPECT_TRUE(grip->xAxis().isEqualTo(x));
      EXPECT_TRUE(grip->yAxis().isEqualTo(y));
    }
}

TEST_F(QorWallEndcapEditTest, ReleasingAGripWithoutAnEntityIsRefusedUnlessItDidNotMove)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const QorGripPointArray2 grips = gripsOf(shown.front());
  ASSERT_FALSE(grips.empty());
  EXPECT_EQ(grips.front()->applyGripMove(nullptr, KyGeVector3d(10, 0, 0)), Kymo::eWrongObjectType);
  EXPECT_EQ(grips.front()->applyGripMove(nullptr, KyGeVector3d(0, 0, 0)), Kymo::eOk);
}

TEST_F(QorWallEndcapEditTest, TheTipDraggedAlongAnyWallLengthensTheCapInTheWallsOwnDirection)
{
  const struct {
    const char* name;
    KyGePoint3d start, end;
    double wallX, wallY, endX, endY;
    KyGeVector3d outward;
  } cases[] = {
      {"a wall along Y", {0, 0, 0}, {0, 3000, 0}, 0, 1500, 0, 2950, {0, 1, 0}},
      {"a wall back along X", {3000, 0, 0}, {0, 0, 0}, 1500, 0, 50, 0, {-1, 0, 0}},
      {"a wall at 45 degrees",
       {0, 0, 0},
       {3000 * M_SQRT1_2, 3000 * M_SQRT1_2, 0},
       1000,
       1000,
       2000,
       2000,
       {M_SQRT1_2, M_SQRT1_2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->setLine(c.start, c.end, KyGeVector3d::kZAxis), Kymo::eOk);
    }
    const KyDbObjectIdArray shown = beginEdit(at(c.wallX, c.wallY), at(c.endX, c.endY));
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    const KyGePoint3d tip = gripsOf(shown.front()).front()->gripPoint();
    EXPECT_TRUE(tip.isEqualTo(c.end, KyGeTol(1e-6, 1e-6))) << tip.x << "," << tip.y;
    drag(shown.front(), c.outward * 200.0);
    EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
    EXPECT_TRUE(samePoints(outlineOf(mStyle), kLongNib));
    reshapeStyle(kNib);
  }
}

} // namespace
