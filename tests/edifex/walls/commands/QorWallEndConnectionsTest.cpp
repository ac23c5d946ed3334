// QorWallEndConnectionsTest.cpp - which walls of a list meet end to end, and
// walls that move across ("QorWallReverse") meeting again after.
#include "QorWallEndConnections.h"
#include "QorWallTest.h"

namespace {

using QorWallEndConnectionsTest = QorWallTest;

/// A record as wall index, other index, at start, other at start.
using Record = std::tuple<std::size_t, std::size_t, bool, bool>;
std::vector<Record> recordsOf(const QorWallEndConnections& connections)
{
  std::vector<Record> out;
  for (const QorWallEndConnection& r : connections.records())
    out.emplace_back(r.wallIndex, r.otherIndex, r.atStart, r.otherAtStart);
  return out;
}

TEST_F(QorWallEndConnectionsTest, WallsThatShareNoEndHaveNone)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}),
                                 addWall({0, 1000, 0}, {4000, 1000, 0})};
  EXPECT_TRUE(QorWallEndConnections(ids).records().empty());
}

TEST_F(QorWallEndConnectionsTest, AnEndOnTheMiddleOfAnotherWallIsNoConnection)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}),
                                 addWall({2000, 0, 0}, {2000, 3000, 0})};
  EXPECT_TRUE(QorWallEndConnections(ids).records().empty());
}

TEST_F(QorWallEndConnectionsTest, AWallTouchedAtItsEndOnlyHasOneRecordAtItsEnd)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}),
                                 addWall({4000, 0, 0}, {4000, 3000, 0})};
  EXPECT_EQ(recordsOf(QorWallEndConnections(ids)),
            (std::vector<Record>{{0, 1, false, true}, {1, 0, true, false}}));
}

TEST_F(QorWallEndConnectionsTest, AtAPointOfThreeWallsEachEndNotesTheLastOtherInTheList)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}), addWall({0, 0, 0}, {0, 3000, 0}),
                                 addWall({0, 0, 0}, {-3000, 0, 0})};
  EXPECT_EQ(recordsOf(QorWallEndConnections(ids)),
            (std::vector<Record>{{0, 2, true, true}, {1, 2, true, true}, {2, 1, true, true}}));
}

TEST_F(QorWallEndConnectionsTest, TheFindingOfOneWallAgreesWithTheSet)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}),
                                 addWall({4000, 0, 0}, {4000, 3000, 0}),
                                 addWall({0, 3000, 0}, {0, 0, 0})};
  KyDbOpenGuard<QorDbWall> wall(ids[0], KyDbOpenMode::eForRead);
  KyDbObjectId startWall, endWall;
  bool startFlag = false, endFlag = false;
  qorFindWallEndConnections(*wall, startWall, startFlag, endWall, endFlag, ids);
  EXPECT_EQ(startWall, ids[2]);
  EXPECT_FALSE(startFlag) << "touching with its end";
  EXPECT_EQ(endWall, ids[1]);
  EXPECT_TRUE(endFlag);
}

TEST_F(QorWallEndConnectionsTest, TwoReversedWallsOfAnLStillMeetAtTheirCorner)
{
  // Left-justified walls move across by their width when reversed: the
  // corner they met at moves, and they are joined again there.
  KyDbObjectIdArray ids;
  for (const auto& [start, end] :
       {std::pair(KyGePoint3d(0, 0, 0), KyGePoint3d(4000, 0, 0)),
        std::pair(KyGePoint3d(4000, 0, 0), KyGePoint3d(4000, 3000, 0))}) {
    ids.push_back(addWall(start, end));
    KyDbOpenGuard<QorDbWall>(ids.back(), KyDbOpenMode::eForWrite)
        ->setJustification(QorDbWall::kLeft);
  }
  runCommand("QorWallReverse", {"all", ""});
  const auto a = ends(ids[0]), b = ends(ids[1]);
  EXPECT_TRUE(a.first.isEqualTo(b.second))
      << a.first.x << "," << a.first.y << " / " << b.second.x << "," << b.second.y;
  EXPECT_TRUE(a.first.isEqualTo({4200, -200, 0})) << a.first.x << "," << a.first.y;
}

} // namespace
