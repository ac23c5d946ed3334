// QorWallEndConnectionsTest.cpp - which walls of a list meet end to end, and
// walls that move across ("QorWallReverse") meeting again after.
#include "QorWallEndConnections.h"
#include "QorWallTest.h"

namespace {

using QorWallEndConnectionsTest = QorWallTest;

/// A record as wall index, other index, at start, other at start.
using Record = std::tuple<std::size_t, std::size_t, bool, bool>;
// Turns the records into tuples, which compare field by field, so a test can state the complete
// list, its order included, in one comparison.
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

// The second wall starts at (2000, 0), halfway along the first. The walls touch there, but a
// connection needs an end of both.
TEST_F(QorWallEndConnectionsTest, AnEndOnTheMiddleOfAnotherWallIsNoConnection)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}),
                                 addWall({2000, 0, 0}, {2000, 3000, 0})};
  EXPECT_TRUE(QorWallEndConnections(ids).records().empty());
}

// One meeting gives two records, one seen from each wall. The first wall meets with its end the
// other's start, hence {0, 1, false, true}; the second record has the indexes and the flags
// swapped.
TEST_F(QorWallEndConnectionsTest, AWallTouchedAtItsEndOnlyHasOneRecordAtItsEnd)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}),
                                 addWall({4000, 0, 0}, {4000, 3000, 0})};
  EXPECT_EQ(recordsOf(QorWallEndConnections(ids)),
            (std::vector<Record>{{0, 1, false, true}, {1, 0, true, false}}));
}

// Each end keeps one record, not one for each neighbour, so three walls give 3 records and not 6.
// Walls 0 and 1 note wall 2, the last in the list; wall 2 can't note itself and takes wall 1.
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
  // The list contains the wall itself, which must not be reported as its own neighbour. The flags
  // tell which end of the other wall touches: ids[2] arrives at (0, 0) with its end, ids[1] leaves
  // (4000, 0) with its start.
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
    // The temporary guard ends with the statement, so each wall is closed again before the command
    // opens it.
    ids.push_back(addWall(start, end));
    KyDbOpenGuard<QorDbWall>(ids.back(), KyDbOpenMode::eForWrite)
        ->setJustification(QorDbWall::kLeft);
  }
  runCommand("QorWallReverse", {"all", ""});
  const auto a = ends(ids[0]), b = ends(ids[1]);
  // Reversing swaps start and end, so the corner is now the start of the first wall and the end of
  // the second. Both moved 200 to their right, to y = -200 and x = 4200, which puts the new corner
  // at (4200, -200).
  EXPECT_TRUE(a.first.isEqualTo(b.second))
      << a.first.x << "," << a.first.y << " / " << b.second.x << "," << b.second.y;
  EXPECT_TRUE(a.first.isEqualTo({4200, -200, 0})) << a.first.x << "," << a.first.y;
}

} // namespace

namespace {

/// Two walls meeting at (4000, 0), each with either end: the records say
/// which end of each.
struct MeetingCase {
  const char* name;
  KyGePoint3d start2, end2;
  bool secondAtStart;
};
// The first wall always meets with its end; the second is the same segment drawn one way and then
// the other.
const MeetingCase kMeetingCases[] = {
    {"EndToStart", {4000, 0, 0}, {4000, 3000, 0}, true},
    {"EndToEnd", {4000, 3000, 0}, {4000, 0, 0}, false},
};

class QorWallEndConnectionsMeeting : public QorWallEndConnectionsTest,
                                     public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(QorWallEndConnectionsMeeting, NotesTheEndsThatMeet)
{
  const MeetingCase& c = GetParam();
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}), addWall(c.start2, c.end2)};
  // The second wall's flag appears twice: as the other's end in the first record and as its own
  // end in the second.
  EXPECT_EQ(recordsOf(QorWallEndConnections(ids)),
            (std::vector<Record>{{0, 1, false, c.secondAtStart}, {1, 0, c.secondAtStart, false}}));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallEndConnectionsMeeting, ::testing::ValuesIn(kMeetingCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Ends apart by less than the point tolerance meet, whichever side of the
/// first wall's end the second's lies on.
struct HairCase {
  const char* name;
  KyGeVector3d apart;
};
// Both signs on each axis are tried, because a search that sorts or rounds coordinates can find a
// neighbour on one side and miss it on the other.
const HairCase kHairCases[] = {
    {"Left", {-3e-11, 0, 0}}, {"Right", {3e-11, 0, 0}},  {"Below", {0, -3e-11, 0}},
    {"Above", {0, 3e-11, 0}}, {"Under", {0, 0, -3e-11}}, {"Over", {0, 0, 3e-11}},
};

class QorWallEndConnectionsHair : public QorWallEndConnectionsTest,
                                  public ::testing::WithParamInterface<HairCase> {};

TEST_P(QorWallEndConnectionsHair, StillMeet)
{
  const KyGePoint3d corner(0, 0, 0);
  const KyDbObjectIdArray ids = {addWall({-4000, 0, 0}, corner),
                                 addWall(corner + GetParam().apart, {0, 3000, 0})};
  EXPECT_EQ(recordsOf(QorWallEndConnections(ids)),
            (std::vector<Record>{{0, 1, false, true}, {1, 0, true, false}}));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallEndConnectionsHair, ::testing::ValuesIn(kHairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWallEndConnectionsTest, CopiesOfAnLAreJoinedAsTheWallsWere)
{
  const KyDbObjectIdArray ids = {addWall({0, 0, 0}, {4000, 0, 0}),
                                 addWall({4000, 0, 0}, {4000, 3000, 0})};
  // The connections are found on the original walls and refer to them by index, so the copies must
  // be passed in the same order.
  const QorWallEndConnections connections(ids);
  // Copies 1000 inwards, not yet meeting.
  const KyDbObjectIdArray copies = {addWall({0, 1000, 0}, {4000, 1000, 0}),
                                    addWall({3000, 0, 0}, {3000, 3000, 0})};
  connections.rejoinCopies(copies);
  EXPECT_TRUE(ends(copies[0]).second.isEqualTo({3000, 1000, 0})) << ends(copies[0]).second.x;
  EXPECT_TRUE(ends(copies[1]).first.isEqualTo({3000, 1000, 0})) << ends(copies[1]).first.y;
  EXPECT_TRUE(ends(ids[0]).second.isEqualTo({4000, 0, 0})) << "the walls copied stay";
}

} // namespace
