// QorSpaceInterferenceTest.cpp - the objects a space's floor leaves out: what
// a space takes into its list and what it refuses, the net area and outline
// they leave, the schedule and the plan that show it, filing of the list
// (older records without one), and AUDIT of objects lost.
#include <functional>
#include <map>

#include "FormixBody.h"
#include "KyDbObject.h"
#include "KyDbPolyline.h"
#include "QorDbMassElem.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorDesc.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorSpaceInfo.h"
#include "QorSpaces.h"
#include "QorWallBody.h"

namespace {

// The makers are public because the lambdas in a case table call them through a reference to this
// fixture, and a test's derived class may not reach protected members that way. They hand out ids,
// and the helpers below open an object through a guard that closes it again before they return.
class QorSpaceInterferenceTest : public QorEdifexTestDrawing {
public: // the cases' makers take the fixture
  // Takes over the entity. A failure is recorded with EXPECT, as ASSERT needs a function that
  // returns void.
  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &mDb), Kymo::eOk);
    return id;
  }
  /// A 5000 x 4000 room, 2500 high on a floor 200 thick.
  KyDbObjectId addRoom()
  {
    QorGeProfile outline;
    // 5000 x 4000 makes an area of 20e6, the figure from which the net areas in the cases are
    // worked out.
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}));
    auto space = std::make_unique<QorDbSpace>();
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(space->setHeight(2500), Kymo::eOk);
    // The room's height counts from the top of the floor, so it reaches from 200 to 200 + 2500 =
    // 2700. The column and the beam among the cases are placed by these two levels.
    EXPECT_EQ(space->setFloorThickness(200), Kymo::eOk);
    QorDictSpaceStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    EXPECT_EQ(space->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
    return append(std::move(space));
  }
  // The point is the lower left corner and the corners run counter-clockwise. With closed false
  // the same four vertices are left open, so that a case can show that an open polyline encloses
  // nothing.
  KyDbObjectId addSquare(double x, double y, double side, bool closed = true)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    const KyGePoint2d corners[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    for (unsigned i = 0; i < 4; ++i)
      EXPECT_EQ(polyline->addVertexAt(i, corners[i]), Kymo::eOk);
    EXPECT_EQ(polyline->setClosed(closed), Kymo::eOk);
    return append(std::move(polyline));
  }
  /// A box of side x side x height whose lower corner is at the point.
  KyDbObjectId addBox(const KyGePoint3d& corner, double side, double height)
  {
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    EXPECT_EQ(box->setWidth(side), Kymo::eOk);
    EXPECT_EQ(box->setDepth(side), Kymo::eOk);
    EXPECT_EQ(box->setHeight(height), Kymo::eOk);
    const KyDbObjectId id = append(std::move(box));
    // Measured by id before the guard below opens the box for write. The box is then moved by the
    // difference between the corner asked for and the body's own lower corner, so the maker need
    // not know where a mass element has its origin. Were the body to begin at (-500, -500, 0), a
    // box wanted at (1000, 1000, 200) would move by (1500, 1500, 200).
    const Formix::Interval3d body = qorInterferenceBody(id).interval();
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(entity->transformBy(KyGeMatrix3d::translation(KyGeVector3d(
                  corner.x - body.lower.x, corner.y - body.lower.y, corner.z - body.lower.z))),
              Kymo::eOk);
    return id;
  }
  Kymo::ErrorStatus addTo(KyDbObjectId spaceId, KyDbObjectId object)
  {
    KyDbOpenGuard<QorDbSpace> space(spaceId, KyDbOpenMode::eForWrite);
    // A space that can't be opened answers with the guard's status, so the case reports why
    // instead of going through an empty guard.
    return space ? space->addInterference(object) : space.status();
  }
  double netAreaOf(KyDbObjectId spaceId)
  {
    KyDbOpenGuard<QorDbSpace> space(spaceId, KyDbOpenMode::eForRead);
    // -1 can't be mistaken for an area; a room wholly covered answers 0.
    return space ? space->netArea() : -1.0;
  }
};

TEST_F(QorSpaceInterferenceTest, ASpaceTakesWhatStandsInItAndRefusesTheRest)
{
  const KyDbObjectId room = addRoom();
  const KyDbObjectId other = addRoom();
  const KyDbObjectId column = addSquare(1000, 1000, 500);
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  const KyDbObjectId edges = append(std::move(boundary));
  struct Case {
    const char* name;
    KyDbObjectId object;
    Kymo::ErrorStatus want;
  };
  // The rows run in order on one room: the second is a duplicate just because the first has put
  // the column in.
  const Case cases[] = {
      {"a column", column, Kymo::eOk},
      {"the column again", column, Kymo::eDuplicateKey},
      {"nothing", KyDbObjectId(), Kymo::eNullObjectId},
      {"the space itself", room, Kymo::eInvalidInput},
      {"another space", other, Kymo::eNotThatKindOfClass},
      {"a boundary", edges, Kymo::eNotThatKindOfClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(addTo(room, c.object), c.want);
  }
  // The space watches what it leaves out: a column moved redraws it.
  QorObjReferenceMap references;
  ASSERT_EQ(references.collectReferences(room), Kymo::eOk);
  bool watched = false;
  for (int i = 0; i < references.length(); ++i)
    watched = watched || references.at(i)->targetId() == column;
  EXPECT_TRUE(watched);
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForWrite);
  // One entry after six tries: the five refusals left nothing behind in the list. An index below 0
  // or past the end answers a null id.
  ASSERT_EQ(space->interferenceCount(), 1);
  EXPECT_EQ(space->interferenceAt(0), column);
  EXPECT_TRUE(space->interferenceAt(1).isNull());
  EXPECT_TRUE(space->interferenceAt(-1).isNull());
  EXPECT_EQ(space->removeInterference(other), Kymo::eKeyNotFound);
  EXPECT_EQ(space->removeInterference(column), Kymo::eOk);
  EXPECT_EQ(space->interferenceCount(), 0);
  space.close();
  // Open for read, the space takes and gives up nothing.
  ASSERT_EQ(addTo(room, column), Kymo::eOk);
  KyDbOpenGuard<QorDbSpace> read(room, KyDbOpenMode::eForRead);
  // Any failure will do here. The count of 1 below shows that the square did not get in and that
  // the column stayed.
  EXPECT_NE(read->addInterference(addSquare(0, 0, 10)), Kymo::eOk);
  EXPECT_NE(read->removeInterference(column), Kymo::eOk);
  EXPECT_EQ(read->interferenceCount(), 1);
}

// The drawing's relations follow the list: a column the space no longer
// leaves out no longer has the space among the objects it tells of a move.
TEST_F(QorSpaceInterferenceTest, AnObjectTakenOutOfTheListNoLongerTellsTheSpace)
{
  const KyDbObjectId room = addRoom();
  const KyDbObjectId column = addSquare(1000, 1000, 500);
  // Asks the graph anew at each call, so every answer shows the relations as they stand after the
  // latest change to the list.
  const auto referrersOfColumn = [&] {
    KyDbOpenGuard<KyDbEntity> object(column, KyDbOpenMode::eForRead);
    KyDbObjectIdArray ids;
    std::vector<int> kinds;
    QorObjRelGraph::ofDatabase(&mDb)->getReferringObjects(object.get(), 0, false, ids, kinds);
    return ids;
  };
  ASSERT_EQ(addTo(room, column), Kymo::eOk);
  EXPECT_EQ(referrersOfColumn(), KyDbObjectIdArray{room});
  {
    // The guard ends with this block, so the space is closed again before the graph is asked.
    KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->removeInterference(column), Kymo::eOk);
  }
  EXPECT_TRUE(referrersOfColumn().empty());
  ASSERT_EQ(addTo(room, column), Kymo::eOk);
  EXPECT_EQ(referrersOfColumn(), KyDbObjectIdArray{room}) << "taken in again";
}

TEST_F(QorSpaceInterferenceTest, TheFloorLeavesOutWhatStandsInTheRoom)
{
  struct Case {
    const char* name;
    std::function<KyDbObjectId(QorSpaceInterferenceTest&)> object;
    double netArea;
  };
  // The square half over the wall runs from x 4500 to 5500 and the room ends at 5000, so 500 x
  // 1000 = 0.5e6 is left out. The one covering the room runs from -100 to 5900 both ways and
  // leaves nothing.
  const Case cases[] = {
      {"a column drawn inside", [](auto& t) { return t.addSquare(1000, 1000, 1000); }, 19e6},
      {"half over the wall", [](auto& t) { return t.addSquare(4500, 1000, 1000); }, 19.5e6},
      {"outside the room", [](auto& t) { return t.addSquare(6000, 0, 1000); }, 20e6},
      {"an open polyline", [](auto& t) { return t.addSquare(1000, 1000, 1000, false); }, 20e6},
      {"covering it", [](auto& t) { return t.addSquare(-100, -100, 6000); }, 0.0},
      {"a column standing on the floor",
       [](auto& t) {
         // The box stands on the floor's top at 200 and reaches 2700, the room's full height.
         return t.addBox({1000, 1000, 200}, 1000, 2500);
       },
       19e6},
      {"a beam above the room",
       [](auto& t) {
         // The beam begins at 2800, above the room's top at 2700, so its shadow on the plan leaves
         // nothing out.
         return t.addBox({1000, 1000, 2800}, 1000, 300);
       },
       20e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new room for each case, all in the same place. Objects of earlier cases still stand there,
    // but they are not in this room's list and so don't count.
    const KyDbObjectId room = addRoom();
    ASSERT_EQ(addTo(room, c.object(*this)), Kymo::eOk);
    EXPECT_NEAR(netAreaOf(room), c.netArea, 1e-3);
    KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
    EXPECT_DOUBLE_EQ(space->area(), 20e6) << "the outline stays whole";
    const std::unique_ptr<QorGeProfile> net = space->netProfile();
    ASSERT_NE(net, nullptr);
    EXPECT_NEAR(net->area(), c.netArea, 1e-3);
    // A room covered whole still gives a profile, one without rings; a null profile is the answer
    // of a space that has no outline, as the next test shows.
    EXPECT_EQ(net->numRings() == 0, c.netArea == 0.0);
  }
}

TEST_F(QorSpaceInterferenceTest, TwoColumnsAreLeftOutOfARoomStandingElsewhere)
{
  const KyDbObjectId room = addRoom();
  {
    KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForWrite);
    // The outline now spans x 10000 to 15000. Objects have to be measured against the room where
    // it stands: the square at 11000 is inside, and the one at 1000, which the unmoved outline
    // would have held, is not.
    ASSERT_EQ(space->transformBy(KyGeMatrix3d::translation(KyGeVector3d(10000, 0, 0))), Kymo::eOk);
  }
  ASSERT_EQ(addTo(room, addSquare(11000, 1000, 1000)), Kymo::eOk);
  ASSERT_EQ(addTo(room, addSquare(1000, 1000, 1000)), Kymo::eOk) << "where the room was";
  ASSERT_EQ(addTo(room, addBox({13000, 2000, 200}, 500, 2500)), Kymo::eOk);
  // The square takes 1000 x 1000 and the box 500 x 500.
  EXPECT_NEAR(netAreaOf(room), 20e6 - 1e6 - 0.25e6, 1e-3);
  KyDbOpenGuard<QorDbSpace> free(addRoom(), KyDbOpenMode::eForRead);
  // Compared exactly: with an empty list the net area is the area itself, without rounding from a
  // subtraction.
  EXPECT_EQ(free->netArea(), free->area());
  EXPECT_EQ(QorDbSpace().netProfile(), nullptr);
  EXPECT_EQ(QorDbSpace().netArea(), 0.0);
}

TEST_F(QorSpaceInterferenceTest, TheScheduleAndTheListingShowTheNetArea)
{
  const KyDbObjectId room = addRoom();
  ASSERT_EQ(addTo(room, addSquare(1000, 1000, 1000)), Kymo::eOk);
  const QorSpaceInfoEntryList entries = qorSpaceInfoEntries({room});
  ASSERT_EQ(entries.count(), 1);
  // The schedule's total is the net 19e6, that is 20e6 less the 1000 x 1000 square, in the
  // drawing's display units.
  EXPECT_DOUBLE_EQ(entries.at(0)->totalArea(), QorDbSpaceStyle::areaInDisplayUnits(19e6, &mDb));
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
  QorDescInfo listed;
  space->describe(listed);
  // A label the listing lacks reads as an empty string here and fails its comparison.
  std::map<std::string, std::string> values;
  for (int i = 0; i < listed.length(); ++i)
    values[listed.label(i)] = listed.value(i);
  EXPECT_EQ(values["Interference objects"], "1");
  EXPECT_EQ(values["Net area"], QorDbSpaceStyle::areaText(19e6, &mDb));
  EXPECT_EQ(values["Area"], QorDbSpaceStyle::areaText(20e6, &mDb));
}

TEST_F(QorSpaceInterferenceTest, AuditDropsObjectsThatWereErased)
{
  const KyDbObjectId room = addRoom();
  const KyDbObjectId kept = addSquare(1000, 1000, 500);
  const KyDbObjectId gone = addSquare(3000, 1000, 500);
  ASSERT_EQ(addTo(room, kept), Kymo::eOk);
  ASSERT_EQ(addTo(room, gone), Kymo::eOk);
  {
    // Closed at the end of the block, so the erasing is complete before the area is asked for.
    KyDbOpenGuard<KyDbEntity> erased(gone, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  EXPECT_NEAR(netAreaOf(room), 20e6 - 0.25e6, 1e-3) << "an erased object leaves nothing out";
  // Reporting has to come first. It finds one error and leaves both ids in the list, so the fixing
  // run meets the same error and drops the erased one; the other way round there would be nothing
  // left to report.
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixing" : "reporting");
    KyDbAuditInfo info(fix);
    KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->audit(&info), Kymo::eOk);
    EXPECT_EQ(info.numErrors(), 1);
    EXPECT_EQ(space->interferenceCount(), fix ? 1 : 2);
  }
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
  EXPECT_EQ(space->interferenceAt(0), kept);
}

/// A space's own DXF level as filed before the list: version 41, no list.
std::vector<KyDbDxfItem> asFiledBeforeTheList(const std::vector<KyDbDxfItem>& items)
{
  std::vector<KyDbDxfItem> older;
  // The flag turns on at the space's own subclass marker and stays on, so groups with the same
  // codes in the levels before it are kept.
  bool own = false, versionSeen = false;
  for (const KyDbDxfItem& item : items) {
    own = own || (item.code == 100 && item.asString() == "QorDbSpace");
    // The list is the count in 91 and the ids in 331.
    if (own && (item.code == 91 || item.code == 331))
      continue;
    older.push_back(item);
    // The first 170 after the marker is the level's version; a later 170 would be a value and is
    // left alone.
    if (own && !versionSeen && item.code == 170) {
      versionSeen = true;
      older.back().value = std::int64_t(41);
    }
  }
  EXPECT_TRUE(versionSeen);
  return older;
}

TEST_F(QorSpaceInterferenceTest, TheListIsFiledAndAnOlderRecordReadsWithNone)
{
  const KyDbObjectId room = addRoom();
  const KyDbObjectId column = addSquare(1000, 1000, 1000);
  ASSERT_EQ(addTo(room, column), Kymo::eOk);
  for (const char* name : {"QorSpaceInterference.qdf", "QorSpaceInterference.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readRoom, readColumn;
    // The read drawing has ids of its own. Handles are what the file keeps, so the room and the
    // column are found by them.
    ASSERT_EQ(read.getKyDbObjectId(readRoom, room.handle()), Kymo::eOk);
    ASSERT_EQ(read.getKyDbObjectId(readColumn, column.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbSpace> space(readRoom, KyDbOpenMode::eForRead);
    ASSERT_EQ(space->interferenceCount(), 1);
    EXPECT_EQ(space->interferenceAt(0), readColumn);
  }
  KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForWrite);
  const QorSpaceData before = space->data();
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(space->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
  // One object is filed, so both counts are false: -1 is no count and 3 asks for more ids than
  // follow. The space must come out of the refused read as it went in.
  for (const auto& [damage, value] : {std::pair{"negative", -1}, {"past the list", 3}}) {
    SCOPED_TRACE(damage);
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(out.items(), "QorDbSpace", 91, 0, std::int64_t(value)));
    EXPECT_NE(space->dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(space->data(), before);
  }
  KyDbDxfMemoryFiler older(KyDb::kCopyFiler, &mDb, asFiledBeforeTheList(out.items()));
  // Read into the space that still holds the column: an older record has to empty the list, not
  // just skip it.
  ASSERT_EQ(space->dxfInFields(&older), Kymo::eOk) << older.errorMessage();
  EXPECT_EQ(space->interferenceCount(), 0);
  EXPECT_EQ(space->height(), before.height);
}

} // namespace
