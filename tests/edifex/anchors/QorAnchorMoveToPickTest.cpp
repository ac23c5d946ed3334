// QorAnchorMoveToPickTest.cpp - objects attached or moved to a wall or a
// space boundary land where the user picked it, in the user's coordinate
// system, and the wall an object leaves draws again.
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "KyDbDatabase.h"
#include "QorAnchorPlacementTest.h"
#include "QorDbMassElem.h"
#include "QorEdifexAnchors.h"

namespace {

/// The objects modified while it listens.
class ModifiedObjects : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    ids.insert(object->objectId());
  }
  std::set<KyDbObjectId> ids;
};

class QorAnchorMoveToPickTest : public QorAnchorPlacementTest {
protected:
  KyDbObjectId addColumn(const KyGePoint3d& at)
  {
    auto mass = std::make_unique<QorDbMassElem>();
    mass->setDatabaseDefaults(drawing());
    EXPECT_EQ(mass->setLocation(at), Kymo::eOk);
    return add(std::move(mass));
  }
  KyDbObjectId wallOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToWall> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    return anchor ? anchor->wallId() : KyDbObjectId();
  }
};

// A column attached in a user coordinate system moved off the world's stands
// at the point picked on the wall, not at that point's world coordinates.
TEST_F(QorAnchorMoveToPickTest, AttachPlacesTheObjectWhereTheWallWasPickedInTheUcs)
{
  const KyDbObjectId wall = addWall({0, 5000, 0}, {6000, 5000, 0});
  const KyDbObjectId column = addColumn({1000, 8000, 0});
  ASSERT_EQ(drawing()->setUcs({1000, 5000, 0}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis),
            Kymo::eOk);
  const std::string said =
      runCommand("QorWallAnchor", {"Attach", qorHandleAnswer(column), "1500,0"});
  ASSERT_EQ(wallOf(column), wall) << said;
  EXPECT_NEAR(locationOf(column).x, 2500.0, 1.0) << "the pick, 1500 along the UCS";
  EXPECT_NEAR(locationOf(column).y, 5000.0, 500.0) << "at the wall";
}

// Columns on three walls moved to a fourth: the wall the last one left is
// updated, the one they went to is not touched as a left wall.
TEST_F(QorAnchorMoveToPickTest, SetWallUpdatesTheWallTheLastObjectLeft)
{
  KyDbObjectId walls[3], columns[3];
  for (int i = 0; i < 3; ++i) {
    const double y = 3000.0 * i;
    walls[i] = addWall({0, y, 0}, {4000, y, 0});
    columns[i] = addColumn({1000, y + 1000, 0});
    runCommand("QorWallAnchor",
               {"Attach", qorHandleAnswer(columns[i]), "2000," + std::to_string(y)});
    ASSERT_EQ(wallOf(columns[i]), walls[i]);
  }
  const KyDbObjectId target = addWall({0, 12000, 0}, {4000, 12000, 0});
  ModifiedObjects modified;
  drawing()->addReactor(&modified);
  const std::string said =
      runCommand("QorWallAnchorSetWall", {qorHandleAnswer(columns[0]), qorHandleAnswer(columns[1]),
                                          qorHandleAnswer(columns[2]), "", "3000,12000"});
  drawing()->removeReactor(&modified);
  for (const KyDbObjectId column : columns)
    EXPECT_EQ(wallOf(column), target) << said;
  EXPECT_TRUE(modified.ids.contains(walls[2])) << "the wall the last column left";
}

// A column moved to another space boundary stands where that boundary was
// picked: picks at two places along one edge put it at two places.
TEST_F(QorAnchorMoveToPickTest, SetBoundaryPlacesTheObjectAtTheBoundaryPick)
{
  addSquareBoundary(0, 0);
  addSquareBoundary(10000, 0);
  for (const double x : {11000.0, 13000.0}) {
    SCOPED_TRACE(x);
    const KyDbObjectId column = addColumn({2000, 2000, 0});
    std::string said =
        runCommand("QorSpaceBoundaryAnchor", {"Attach", qorHandleAnswer(column), "2000,0"});
    ASSERT_NEAR(locationOf(column).x, 2000.0, 1.0) << said;
    said = runCommand("QorSpaceBoundaryAnchorSetBnd",
                      {qorHandleAnswer(column), "", std::to_string(x) + ",0"});
    EXPECT_NEAR(locationOf(column).x, x, 1.0) << said;
    EXPECT_NEAR(locationOf(column).y, 0.0, 500.0) << said;
  }
}

// An object anchored to a space boundary is left on it by set wall.
TEST_F(QorAnchorMoveToPickTest, SetWallLeavesAnObjectOnASpaceBoundaryWhereItIs)
{
  addSquareBoundary(0, 0);
  addWall({0, 10000, 0}, {4000, 10000, 0});
  const KyDbObjectId column = addColumn({2000, 2000, 0});
  runCommand("QorSpaceBoundaryAnchor", {"Attach", qorHandleAnswer(column), "2000,0"});
  const KyGePoint3d before = locationOf(column);
  const std::string said =
      runCommand("QorWallAnchorSetWall", {qorHandleAnswer(column), "", "3000,10000"});
  EXPECT_TRUE(locationOf(column).isEqualTo(before)) << said;
  EXPECT_TRUE(wallOf(column).isNull());
}

} // namespace
