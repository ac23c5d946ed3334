// QorWallJoinTest.cpp - "QorWallJoin" makes one wall of two that meet end to
// end, what either carried kept in place, and refuses walls that differ.
#include "KyDbHighlight.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"
#include "QorWallJoin.h"

namespace {

class QorWallJoinTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end, double width = 200.0)
  {
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    EXPECT_EQ(made->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(made->setWidth(width), Kymo::eOk);
    made->setJustification(QorDbWall::kCentre);
    return add(std::move(made));
  }
  KyDbObjectId addOpening(KyDbObjectId wall, double along)
  {
    auto opening = std::make_unique<QorDbOpening>();
    opening->setWidth(800.0);
    const KyDbObjectId id = add(std::move(opening));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(wall), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    geo->updateEcs(true);
    return id;
  }
  KyGePoint3d location(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo ? geo->location() : KyGePoint3d(-1, -1, -1);
  }
  std::pair<KyGePoint3d, KyGePoint3d> ends(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    return {wall->startPoint(), wall->endPoint()};
  }
  /// A pick answer on the point.
  static std::string at(double x, double y) { return std::to_string(x) + "," + std::to_string(y); }
};

TEST_F(QorWallJoinTest, TwoCollinearWallsBecomeOneAndTheDoorOfTheSecondKeepsItsPlace)
{
  const KyDbObjectId first = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId second = addWall({4000, 0, 0}, {8000, 0, 0});
  const KyDbObjectId door = addOpening(second, 2000.0);
  const KyGePoint3d before = location(door);
  const std::string said = runCommand("QorWallJoin", {at(1000, 0), at(7500, 0)});
  EXPECT_NE(said.find("joined"), std::string::npos) << said;
  EXPECT_EQ(walls(), (KyDbObjectIdArray{first})) << said;
  const auto [start, end] = ends(first);
  EXPECT_TRUE(start.isEqualTo({0, 0, 0}));
  EXPECT_TRUE(end.isEqualTo({8000, 0, 0}));
  KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForRead);
  ASSERT_TRUE(geo) << "the door stays: " << geo.status() << said;
  EXPECT_NEAR(geo->location().distanceTo(before), 0.0, 1e-9);
}

} // namespace
