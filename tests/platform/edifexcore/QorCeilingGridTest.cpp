// QorCeilingGridTest.cpp - ceiling grids: their class id, the copy of a
// layout grid's geometry, the space that clips them, and both file formats.
#include <gtest/gtest.h>

#include <cstring>

#include "KyDbTransactionManager.h"
#include "QorDbCeilingGrid.h"
#include "QorDbSpace.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorSpaces.h"

namespace {

// Checks ceiling grids laid out in bays of 600 by counting their cells and measuring the profile
// that clips them. One helper files a rectangular room in the test drawing and returns its id; the
// other sets bays, length and placement on a grid the test still owns. A room's id handed to a
// grid as its boundary is what gives that grid a clip profile. The last test writes the linked
// pair to disk in each format and repeats the checks on a database read back from the file.
class QorCeilingGridTest : public QorEdifexTestDrawing {
protected:
  /// A room of the size with its corner at the point.
  KyDbObjectId addRoom(const KyGePoint3d& corner, double x, double y)
  {
    QorGeProfile outline;
    // The ring starts at the room's own origin and the corner goes in through setLocation alone; a
    // test below relies on the first segment starting at that corner.
    outline.addRing(
        std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {x, 0}, {x, y}, {0, y}}));
    auto space = std::make_unique<QorDbSpace>();
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(space->setLocation(corner), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(space), id, &mDb), Kymo::eOk);
    return id;
  }
  /// Bays of 600 over `x` by `y` at the point.
  template <class Grid> static void layOut(Grid& grid, double x, double y, const KyGePoint3d& at)
  {
    QorGeGridUV& uv = *grid.gridUV();
    // Indexed by the axis constant, so kU and kV have to be 0 and 1, with x running along U.
    const double lengths[2] = {x, y};
    for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV}) {
      uv.setLayoutType(axis, 1);
      uv.setStartOffset(axis, 0.0);
      uv.setEndOffset(axis, 0.0);
      uv.setBaySize(axis, 600.0);
      uv.setLength(axis, lengths[axis]);
    }
    uv.update();
    uv.update();
    grid.setLocation(at);
  }
};

TEST_F(QorCeilingGridTest, ItsClassIdIsTheCeilingGridsNotALayoutGrids)
{
  GUID ceiling{}, layout{};
  ASSERT_EQ(QorDbCeilingGrid().getClassID(ceiling), Kymo::eOk);
  ASSERT_EQ(QorDbLayoutGrid2d().getClassID(layout), Kymo::eOk);
  EXPECT_EQ(std::memcmp(&ceiling, &qorCeilingGridClassId(), sizeof(GUID)), 0);
  EXPECT_NE(std::memcmp(&ceiling, &layout, sizeof(GUID)), 0);
  std::string key;
  EXPECT_EQ(QorDbCeilingGrid().defaultLayerKey(key), "CEILGRID");
}

TEST_F(QorCeilingGridTest, ACopyOfALayoutGridHasItsBaysAndPlacement)
{
  QorDbLayoutGrid2d layout;
  // 4200 / 600 gives 7 bays and 3600 / 600 gives 6, hence 42 cells. The placement is off the
  // origin on all three axes, so a copy that dropped it would show.
  layOut(layout, 4200, 3600, {100, 200, 2400});
  QorDbCeilingGrid grid;
  ASSERT_EQ(grid.copyGeometryFrom(layout), Kymo::eOk);
  std::vector<std::uint32_t> cells;
  ASSERT_EQ(grid.getCellIds(cells), Kymo::eOk);
  EXPECT_EQ(cells.size(), 6u * 7u);
  EXPECT_TRUE(grid.location().isEqualTo(KyGePoint3d(100, 200, 2400)));
  EXPECT_EQ(grid.gridUV()->uBaySize(), 600.0);
}

TEST_F(QorCeilingGridTest, ARoomAsBoundaryClipsTheGridToItsOutlineAtTheGridsLevel)
{
  const KyDbObjectId room = addRoom({1000, 500, 0}, 4200, 3600);
  QorDbCeilingGrid grid;
  // Same x and y as the room but 2700 higher, so the room's corner comes out at (0, 0) in the
  // grid's coordinates.
  layOut(grid, 4200, 3600, {1000, 500, 2700});
  EXPECT_EQ(grid.getBoundaryProfile(), nullptr) << "no boundary, nothing clips";
  ASSERT_EQ(grid.setBoundary(room), Kymo::eOk);
  std::unique_ptr<QorGeProfile> clip = grid.getBoundaryProfile();
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->numRings(), 1);
  EXPECT_NEAR(clip->ringAt(0)->area(), 4200.0 * 3600.0, 1e-6);
  // In the grid's own coordinates: the room's corner is the grid's origin.
  EXPECT_TRUE(clip->ringAt(0)->segmentAt(0)->startPoint().isEqualTo(KyGePoint2d(0, 0)));
}

TEST_F(QorCeilingGridTest, AGridAndItsRoomSurviveBothFileFormats)
{
  const KyDbObjectId room = addRoom({0, 0, 0}, 4200, 3600);
  auto made = std::make_unique<QorDbCeilingGrid>();
  layOut(*made, 4200, 3600, {0, 0, 2400});
  ASSERT_EQ(made->setBoundary(room), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  for (const char* name : {"QorCeilingGrid.qdf", "QorCeilingGrid.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    // A new database for each format, so the second pass can't find objects left by the first.
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // An object id belongs to one database; the handle is what finds the same grid in the one read
    // back.
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbCeilingGrid> grid(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(grid);
    std::vector<std::uint32_t> cells;
    ASSERT_EQ(grid->getCellIds(cells), Kymo::eOk);
    EXPECT_EQ(cells.size(), 42u);
    EXPECT_EQ(grid->boundaryId().handle(), room.handle());
    EXPECT_DOUBLE_EQ(grid->location().z, 2400.0);
    // The clip is worked out from the room as read, so this fails if the boundary link survives
    // but its room doesn't.
    std::unique_ptr<QorGeProfile> clip = grid->getBoundaryProfile();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->ringAt(0)->area(), 4200.0 * 3600.0, 1e-6);
  }
}

} // namespace
