// QorCeilingGridTest.cpp - ceiling grids: their class id and automation
// settings, the copy of a layout grid's geometry, the space that clips them,
// both file formats and undo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KyDbIdMapping.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorCeilingGridAutomation.h"
#include "QorDbCeilingGrid.h"
#include "QorDbSpace.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorSpaces.h"

namespace {

// Exercises ceiling grids against mDb, the drawing that the base fixture supplies. The usual path
// is that layOut gives a grid bays of 600, addRoom makes a space that setBoundary takes as the
// clip, and the grid is moved into the drawing and later reopened by id. A 4200 by 3600 grid has 7
// by 6 bays, so a count of 42 cells shows that the layout came through filing, copying or a
// refused read. The settings tests pass values between automation objects and grids that are in no
// drawing. The undo tests compare CeilingGridState snapshots taken before the change, after it and
// after the undo.
class QorCeilingGridTest : public QorEdifexTestDrawing {
protected:
  /// A room of the size with its corner at the point.
  KyDbObjectId addRoom(const KyGePoint3d& corner, double x, double y)
  {
    // The ring is drawn from (0, 0) in the room's own coordinates. The corner goes in separately
    // as the location, so a room's outline does not depend on where it stands.
    QorGeProfile outline;
    // The points run counter-clockwise, and the ring takes the side from the last one back to the
    // first as its closing edge.
    outline.addRing(
        std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {x, 0}, {x, y}, {0, y}}));
    auto space = std::make_unique<QorDbSpace>();
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(space->setLocation(corner), Kymo::eOk);
    KyDbObjectId id;
    // The space is moved into the drawing here, so from now on it is reached through the id and
    // not through the pointer.
    EXPECT_EQ(qorAppendToModelSpace(std::move(space), id, &mDb), Kymo::eOk);
    return id;
  }
  /// Bays of 600 over `x` by `y` at the point.
  template <class Grid> static void layOut(Grid& grid, double x, double y, const KyGePoint3d& at)
  {
    // The pointer is used unchecked, so a grid passed in must already have its UV layout.
    QorGeGridUV& uv = *grid.gridUV();
    // Indexed by the axis constants below, which therefore have to be 0 for U and 1 for V.
    const double lengths[2] = {x, y};
    for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV}) {
      uv.setLayoutType(axis, 1);
      uv.setStartOffset(axis, 0.0);
      uv.setEndOffset(axis, 0.0);
      uv.setBaySize(axis, 600.0);
      uv.setLength(axis, lengths[axis]);
    }
    // The sizes set above are settled into bays before a caller counts cells or files the grid.
    uv.update();
    uv.update();
    grid.setLocation(at);
  }
};

// Both grids are temporaries in no drawing, so the class id has to come from the class itself.
TEST_F(QorCeilingGridTest, ItsClassIdIsTheCeilingGridsNotALayoutGrids)
{
  GUID ceiling{}, layout{};
  ASSERT_EQ(QorDbCeilingGrid().getClassID(ceiling), Kymo::eOk);
  ASSERT_EQ(QorDbLayoutGrid2d().getClassID(layout), Kymo::eOk);
  // memcmp gives 0 for equal bytes: this line wants the same id, the next one a different id.
  EXPECT_EQ(std::memcmp(&ceiling, &qorCeilingGridClassId(), sizeof(GUID)), 0);
  EXPECT_NE(std::memcmp(&ceiling, &layout, sizeof(GUID)), 0);
  std::string key;
  EXPECT_EQ(QorDbCeilingGrid().defaultLayerKey(key), "CEILGRID");
}

// Neither grid is in a drawing, so the copy has to work on loose objects.
TEST_F(QorCeilingGridTest, ACopyOfALayoutGridHasItsBaysAndPlacement)
{
  QorDbLayoutGrid2d layout;
  layOut(layout, 4200, 3600, {100, 200, 2400});
  // The target is not laid out by the test; what is found on it below came from copyGeometryFrom.
  QorDbCeilingGrid grid;
  ASSERT_EQ(grid.copyGeometryFrom(layout), Kymo::eOk);
  std::vector<std::uint32_t> cells;
  ASSERT_EQ(grid.getCellIds(cells), Kymo::eOk);
  // 3600 / 600 = 6 bays one way and 4200 / 600 = 7 the other.
  EXPECT_EQ(cells.size(), 6u * 7u);
  EXPECT_TRUE(grid.location().isEqualTo(KyGePoint3d(100, 200, 2400)));
  EXPECT_EQ(grid.gridUV()->uBaySize(), 600.0);
}

// The room's floor is at z 0 and the grid hangs at 2700, so the outline must clip the grid
// although the two lie at different heights.
TEST_F(QorCeilingGridTest, ARoomAsBoundaryClipsTheGridToItsOutlineAtTheGridsLevel)
{
  const KyDbObjectId room = addRoom({1000, 500, 0}, 4200, 3600);
  QorDbCeilingGrid grid;
  layOut(grid, 4200, 3600, {1000, 500, 2700});
  EXPECT_EQ(grid.getBoundaryProfile(), nullptr) << "no boundary, nothing clips";
  // The grid itself is still in no drawing; the room's id is enough for it to find the outline.
  ASSERT_EQ(grid.setBoundary(room), Kymo::eOk);
  std::unique_ptr<QorGeProfile> clip = grid.getBoundaryProfile();
  ASSERT_NE(clip, nullptr);
  // Checked with ASSERT because ringAt(0) is used straight afterwards.
  ASSERT_EQ(clip->numRings(), 1);
  EXPECT_NEAR(clip->ringAt(0)->area(), 4200.0 * 3600.0, 1e-6);
  // In the grid's own coordinates: the room's corner is the grid's origin.
  EXPECT_TRUE(clip->ringAt(0)->segmentAt(0)->startPoint().isEqualTo(KyGePoint2d(0, 0)));
}

TEST_F(QorCeilingGridTest, AGridAndItsRoomSurviveBothFileFormats)
{
  // The room goes into the drawing first, since the grid can refer to it only by an id.
  const KyDbObjectId room = addRoom({0, 0, 0}, 4200, 3600);
  auto made = std::make_unique<QorDbCeilingGrid>();
  layOut(*made, 4200, 3600, {0, 0, 2400});
  ASSERT_EQ(made->setBoundary(room), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  // The extension picks both the writer and the reader, so one body covers the two formats.
  for (const char* name : {"QorCeilingGrid.qdf", "QorCeilingGrid.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    // A second database receives the file, so nothing checked below can come from the objects
    // still in mDb.
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // Ids belong to one database, while the handle is what the file carries; the grid is found
    // again by its handle.
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbCeilingGrid> grid(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(grid);
    std::vector<std::uint32_t> cells;
    ASSERT_EQ(grid->getCellIds(cells), Kymo::eOk);
    EXPECT_EQ(cells.size(), 42u);
    // Handles are compared because the two ids come from different databases.
    EXPECT_EQ(grid->boundaryId().handle(), room.handle());
    EXPECT_DOUBLE_EQ(grid->location().z, 2400.0);
    // The clip is worked out from the room that was read, which shows that the reference leads to
    // a real space and not just to a matching handle.
    std::unique_ptr<QorGeProfile> clip = grid->getBoundaryProfile();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->ringAt(0)->area(), 4200.0 * 3600.0, 1e-6);
  }
}

/// What COPY makes of a grid: the same bays, bounded by the copied room
/// when the room goes with it, by the room it had when not.
struct CeilingGridCopyCase {
  const char* name;
  // Whether the room is in the list given to the clone along with the grid.
  bool withRoom;
};
// The names become test name suffixes, for which googletest takes letters, digits and underscores,
// hence no spaces.
const CeilingGridCopyCase kCeilingGridCopyCases[] = {{"alone", false}, {"withItsRoom", true}};
class QorCeilingGridCopy : public QorCeilingGridTest,
                           public testing::WithParamInterface<CeilingGridCopyCase> {};

// Source and copy lie in the same model space, so both rooms can exist side by side and the
// boundary has to be told apart by id.
TEST_P(QorCeilingGridCopy, TheCopyHasTheBaysAndItsRoom)
{
  const KyDbObjectId room = addRoom({0, 0, 0}, 4200, 3600);
  auto made = std::make_unique<QorDbCeilingGrid>();
  layOut(*made, 4200, 3600, {0, 0, 2400});
  ASSERT_EQ(made->setBoundary(room), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  // The list holds the sources; adding the room makes it part of the same clone operation.
  KyDbObjectIdArray copied = {id};
  if (GetParam().withRoom)
    copied.push_back(room);
  KyDbIdMapping mapping;
  ASSERT_EQ(mDb.deepCloneObjects(copied, mDb.modelSpaceId(), mapping), Kymo::eOk);
  // Looks up what a source became. The pair starts with a null value, so a source that was not
  // cloned records a failure and yields a null id.
  const auto cloneOf = [&](KyDbObjectId source) {
    KyDbIdPair pair(source, KyDbObjectId(), false);
    EXPECT_TRUE(mapping.compute(pair));
    return pair.value();
  };
  KyDbOpenGuard<QorDbCeilingGrid> grid(cloneOf(id), KyDbOpenMode::eForRead);
  ASSERT_TRUE(grid);
  std::vector<std::uint32_t> cells;
  ASSERT_EQ(grid->getCellIds(cells), Kymo::eOk);
  EXPECT_EQ(cells.size(), 42u);
  // When the room was cloned too, the reference must have moved to its clone; otherwise it stays
  // on the original room. cloneOf(room) runs only in the first case, as the mapping has no entry
  // for the room in the second.
  EXPECT_EQ(grid->boundaryId(), GetParam().withRoom ? cloneOf(room) : room);
  EXPECT_DOUBLE_EQ(grid->location().z, 2400.0);
}
INSTANTIATE_TEST_SUITE_P(Copies, QorCeilingGridCopy, testing::ValuesIn(kCeilingGridCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed read must leave the grid as it was, and not half overwritten with the values read
// before the end of the data.
TEST_F(QorCeilingGridTest, ACutRecordIsRefusedAndTheGridKept)
{
  const KyDbObjectId room = addRoom({0, 0, 0}, 4200, 3600);
  auto made = std::make_unique<QorDbCeilingGrid>();
  layOut(*made, 4200, 3600, {0, 0, 2400});
  ASSERT_EQ(made->setBoundary(room), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  // Open for write because qdfInFields is a change to the grid, even when it fails.
  KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(grid->qdfOutFields(&whole), Kymo::eOk);
  // Both cuts below point into this one buffer, so it has to outlive them.
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Half the record breaks off midway. One byte short fails at the very end, when nearly all
  // values have been read, which would expose a reader that stores them as it goes.
  for (std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    EXPECT_NE(grid->qdfInFields(&cut), Kymo::eOk);
    std::vector<std::uint32_t> cells;
    ASSERT_EQ(grid->getCellIds(cells), Kymo::eOk);
    EXPECT_EQ(cells.size(), 42u);
    EXPECT_EQ(grid->boundaryId(), room);
    EXPECT_DOUBLE_EQ(grid->location().z, 2400.0);
  }
}

} // namespace

namespace {

TEST_F(QorCeilingGridTest, AutomationMakesObjectsOfTheClassATemporaryGridNames)
{
  // A create prompt given no class id asks a temporary grid which to make.
  GUID fromGrid{};
  // The temporary is gone after this statement; the id was copied out into fromGrid.
  ASSERT_EQ(QorDbCeilingGrid().getClassID(fromGrid), Kymo::eOk);
  const QorAutomationClass& cls = qorCeilingGridAutomationClass();
  EXPECT_EQ(std::memcmp(&fromGrid, &cls.classId(), sizeof(GUID)), 0);
  // The class and its interface need ids of their own, so equal bytes here would be a mix-up.
  EXPECT_NE(std::memcmp(&cls.classId(), &cls.interfaceId(), sizeof(GUID)), 0);
  // The smart pointer keeps the reference count up for as long as the plain reference below is
  // used.
  CComPtr<CComObject<QorCeilingGridSettings>> held = CComObject<QorCeilingGridSettings>::create();
  QorCeilingGridSettings& settings = *held;
  EXPECT_EQ(std::memcmp(&settings.automationClass().classId(), &fromGrid, sizeof(GUID)), 0);
}

struct CeilingSettingCase {
  const char* name;
  const char* property;
  // Its type matters as well as its value: the test compares doubles and integers through
  // different members.
  CComVariant value;
  // S_OK means that the value must read back; any other result means that the earlier value must.
  HRESULT want;
};
// Shapes 0, 1 and 3 are taken while 2 and -1 are refused. Lengths and bay sizes have to be above
// zero, whereas an elevation may be negative; not-a-number is refused for both kinds.
const CeilingSettingCase kCeilingSettingCases[] = {
    {"rectangular", "Shape", CComVariant(std::int32_t(0)), S_OK},
    {"radial", "Shape", CComVariant(std::int32_t(1)), S_OK},
    {"custom", "Shape", CComVariant(std::int32_t(3)), S_OK},
    {"shapeTwoIsAVolumesNotAPlanes", "Shape", CComVariant(std::int32_t(2)), E_INVALIDARG},
    {"negativeShape", "Shape", CComVariant(std::int32_t(-1)), E_INVALIDARG},
    {"xLength", "XLength", CComVariant(4200.0), S_OK},
    {"zeroXLength", "XLength", CComVariant(0.0), E_INVALIDARG},
    {"yLengthNotANumber", "YLength", CComVariant(kNaN), E_INVALIDARG},
    {"smallBay", "XBaySize", CComVariant(0.5), S_OK},
    {"negativeYBay", "YBaySize", CComVariant(-600.0), E_INVALIDARG},
    {"elevationBelowTheFloor", "Elevation", CComVariant(-300.0), S_OK},
    {"elevationNotANumber", "Elevation", CComVariant(kNaN), E_INVALIDARG},
};
// No drawing fixture is needed, because the settings work without a database.
class QorCeilingGridSettingsCase : public testing::TestWithParam<CeilingSettingCase> {};

TEST_P(QorCeilingGridSettingsCase, RefusalsKeepTheValue)
{
  const CeilingSettingCase& c = GetParam();
  CComPtr<CComObject<QorCeilingGridSettings>> held = CComObject<QorCeilingGridSettings>::create();
  QorCeilingGridSettings& settings = *held;
  CComVariant before;
  // The default is read instead of being written into the test, so the refused cases hold whatever
  // it is.
  ASSERT_EQ(settings.getProperty(c.property, &before), S_OK);
  EXPECT_EQ(settings.putProperty(c.property, c.value), c.want);
  CComVariant after;
  ASSERT_EQ(settings.getProperty(c.property, &after), S_OK);
  // For example, XLength 4200 must read back as 4200, while XLength 0 must leave the value found
  // before.
  const CComVariant& want = c.want == S_OK ? c.value : before;
  // The variant's type says which member is valid: VT_R8 uses dblVal, and the remaining cases are
  // 32-bit integers read from lVal.
  if (want.vt == VT_R8)
    EXPECT_EQ(after.dblVal, want.dblVal);
  else
    EXPECT_EQ(after.lVal, want.lVal);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridSettingsCase, testing::ValuesIn(kCeilingSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCeilingGridTest, SettingsTakenFromAGridMakeAnotherOfItsBays)
{
  QorDbCeilingGrid source;
  layOut(source, 4200, 3600, {0, 0, 2400});
  // Making V differ from U shows up a mix-up of the axes, which equal bays would hide.
  ASSERT_EQ(source.gridUV()->setBaySize(QorGeGridUV::kV, 1200.0), Kymo::eOk);
  source.gridUV()->update();
  source.gridUV()->update();
  CComPtr<CComObject<QorCeilingGridSettings>> held = CComObject<QorCeilingGridSettings>::create();
  QorCeilingGridSettings& settings = *held;
  settings.takeFrom(source);
  EXPECT_EQ(settings.realProperty(kQorCeilingGridXLength), 4200.0);
  EXPECT_EQ(settings.realProperty(kQorCeilingGridYBaySize), 1200.0);
  EXPECT_EQ(settings.realProperty(kQorCeilingGridElevation), 2400.0) << "the palette shows its z";
  // Starts without a layout from the test, so its bays can only come from the settings.
  QorDbCeilingGrid made;
  ASSERT_EQ(settings.applyTo(made), Kymo::eOk);
  std::vector<std::uint32_t> cells;
  ASSERT_EQ(made.getCellIds(cells), Kymo::eOk);
  // 4200 / 600 = 7 bays by 3600 / 1200 = 3, which is 21 cells.
  EXPECT_EQ(cells.size(), 7u * 3u);
  EXPECT_EQ(made.gridUV()->uLength(), 4200.0);
  EXPECT_EQ(made.gridUV()->vLength(), 3600.0);
  // The shape goes over too.
  ASSERT_EQ(settings.putProperty("Shape", CComVariant(std::int32_t(1))), S_OK);
  // Applied a second time to the same grid, which must take the new shape over the one it had.
  ASSERT_EQ(settings.applyTo(made), Kymo::eOk);
  EXPECT_EQ(made.shapeType(), QorImpLayoutGrid2d::kRadial);
}

// hold takes the grid over, and the settings then answer with its values.
TEST_F(QorCeilingGridTest, SettingsHoldAGridOfTheirOwnWithItsValues)
{
  CComPtr<CComObject<QorCeilingGridSettings>> held = CComObject<QorCeilingGridSettings>::create();
  QorCeilingGridSettings& settings = *held;
  // A null grid is refused, and the next line checks that nothing is held afterwards.
  EXPECT_EQ(settings.hold(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(settings.heldGrid(), nullptr);
  auto own = std::make_unique<QorDbCeilingGrid>();
  layOut(*own, 2400, 1800, {0, 0, 0});
  // Kept for the identity check, since own is empty after the move. The pointer stays good because
  // the settings keep the grid alive.
  const QorDbCeilingGrid* grid = own.get();
  EXPECT_EQ(settings.hold(std::move(own)), Kymo::eOk);
  EXPECT_EQ(settings.heldGrid(), grid);
  EXPECT_EQ(settings.realProperty(kQorCeilingGridXLength), 2400.0);
  EXPECT_EQ(settings.realProperty(kQorCeilingGridYLength), 1800.0);
}

} // namespace

namespace {

/// What a grid's undo must give back, compared field by field.
struct CeilingGridState {
  int shape;
  // These read 0.0 when the grid has no UV layout.
  double uBay, vBay, uLength;
  KyDbObjectId boundary;
  // Only the number of holes is compared, which is enough for a change that adds one.
  int holes;
  KyGePoint3d location;

  // Takes values out of the grid, so the snapshot outlasts the moment the grid is closed.
  static CeilingGridState of(const QorDbCeilingGrid& grid)
  {
    const QorGeGridUV* uv = grid.gridUV();
    // The values must stand in the order of the fields, as this is aggregate initialisation.
    return {grid.shapeType(),         uv ? uv->uBaySize() : 0.0, uv ? uv->vBaySize() : 0.0,
            uv ? uv->uLength() : 0.0, grid.boundaryId(),         grid.holeCount(),
            grid.location()};
  }
  // The sizes are compared exactly: undo has to bring back the stored number itself, not one close
  // to it.
  bool operator==(const CeilingGridState& other) const
  {
    return shape == other.shape && uBay == other.uBay && vBay == other.vBay &&
           uLength == other.uLength && boundary == other.boundary && holes == other.holes &&
           location.isEqualTo(other.location);
  }
};

struct CeilingGridUndoCase {
  const char* name;
  // A plain function pointer, so the lambdas cannot capture; the room and the hole are handed in
  // instead.
  Kymo::ErrorStatus (*change)(QorDbCeilingGrid& grid, KyDbObjectId room, KyDbObjectId hole);
};
// Each change must show in a field of CeilingGridState, and its value must differ from the
// starting one: bays of 600 become 1200 or 300, and the length goes from 4200 to 6000. A change
// that leaves the snapshot equal fails the test.
const CeilingGridUndoCase kCeilingGridUndoCases[] = {
    {"xBaySize", [](QorDbCeilingGrid& grid, KyDbObjectId,
                    KyDbObjectId) { return grid.gridUV()->setBaySize(QorGeGridUV::kU, 1200.0); }},
    {"yBaySize", [](QorDbCeilingGrid& grid, KyDbObjectId,
                    KyDbObjectId) { return grid.gridUV()->setBaySize(QorGeGridUV::kV, 300.0); }},
    {"xLength", [](QorDbCeilingGrid& grid, KyDbObjectId,
                   KyDbObjectId) { return grid.gridUV()->setLength(QorGeGridUV::kU, 6000.0); }},
    {"shape", [](QorDbCeilingGrid& grid, KyDbObjectId,
                 KyDbObjectId) { return grid.setShapeType(QorImpLayoutGrid2d::kRadial); }},
    {"boundary", [](QorDbCeilingGrid& grid, KyDbObjectId room,
                    KyDbObjectId) { return grid.setBoundary(room); }},
    {"hole",
     [](QorDbCeilingGrid& grid, KyDbObjectId, KyDbObjectId hole) { return grid.addHole(hole); }},
    {"location", [](QorDbCeilingGrid& grid, KyDbObjectId,
                    KyDbObjectId) { return grid.setLocation(KyGePoint3d(500, 0, 2700)); }},
};
class QorCeilingGridUndo : public QorCeilingGridTest,
                           public testing::WithParamInterface<CeilingGridUndoCase> {};

TEST_P(QorCeilingGridUndo, UndoGivesTheFieldBack)
{
  // The room and the hole are made before the undo group begins, so undoing the change leaves them
  // in the drawing.
  const KyDbObjectId room = addRoom({0, 0, 0}, 4200, 3600);
  KyDbObjectId hole;
  {
    auto column = std::make_unique<KyDbPolyline>();
    // A square of 400 inside the grid. Using the current vertex count as the index adds each point
    // at the end.
    for (const KyGePoint2d& p : {KyGePoint2d(1000, 1000), KyGePoint2d(1400, 1000),
                                 KyGePoint2d(1400, 1400), KyGePoint2d(1000, 1400)})
      column->addVertexAt(column->numVerts(), p);
    column->setClosed(true);
    ASSERT_EQ(qorAppendToModelSpace(std::move(column), hole, &mDb), Kymo::eOk);
  }
  // The grid starts with no boundary and no hole, which lets those two cases show a difference.
  auto made = std::make_unique<QorDbCeilingGrid>();
  layOut(*made, 4200, 3600, {0, 0, 2400});
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(made), id, &mDb), Kymo::eOk);
  // Opens the grid for the length of one call, so it is closed again before the next step opens it
  // for write.
  const auto stateOf = [id] {
    KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForRead);
    return CeilingGridState::of(*grid);
  };
  const CeilingGridState before = stateOf();
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    // The inner scope closes the grid before the group ends and before stateOf opens it again.
    KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(GetParam().change(*grid, room, hole), Kymo::eOk);
  }
  undo->endGroup();
  // Without this check, a change that did nothing would let the undo check pass.
  ASSERT_FALSE(stateOf() == before) << "the change changed nothing";
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(stateOf() == before);
}
INSTANTIATE_TEST_SUITE_P(Changes, QorCeilingGridUndo, testing::ValuesIn(kCeilingGridUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
