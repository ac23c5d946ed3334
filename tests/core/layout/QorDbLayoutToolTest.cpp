// QorDbLayoutToolTest.cpp - the layout tool levels and the place records:
// default answers, the nearest-place rule, default frames and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbLayoutTool.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorLayoutPlaces.h"
#include "QorModelTestClasses.h"

namespace {

/// Nodes at fixed points, in the given order.
class PointTool : public QorImpVolumeLayoutTool {
public:
  // The order matters: with equal distances the nearest-node search keeps the earliest entry, so
  // tests choose it on purpose.
  std::vector<std::pair<std::uint32_t, KyGePoint3d>> nodes;
  // Ids are appended and the vector is not cleared, so a caller that passes a filled one keeps its
  // old entries in front.
  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const override
  {
    for (const auto& [id, point] : nodes)
      ids.push_back(id);
    return Kymo::eOk;
  }
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override
  {
    // An unknown id leaves `point` as it was and still gives eOk. The loop does not stop at a
    // match, so with a duplicate id the last entry would win.
    for (const auto& [known, at] : nodes)
      if (known == id)
        point = at;
    return Kymo::eOk;
  }
  /// One cell of two unit squares at x 0 and 4, its plane moved by (10, 0, 0).
  Kymo::ErrorStatus getCellIds(std::vector<std::uint32_t>& ids) const override
  {
    ids.push_back(7);
    return Kymo::eOk;
  }
  // The id is not looked at, so any id gives this profile. Rings are added to whatever `profile`
  // already holds.
  Kymo::ErrorStatus getCellProfile(std::uint32_t, QorGeProfile& profile,
                                   KyGeMatrix3d& placing) const override
  {
    // The rings' centroids lie at x 0 and 4, so their mean is (2, 0, 0) before placing.
    for (const double x : {0.0, 4.0})
      qorAddRectangleRing(1, 1, 0, KyGeVector2d(x, 0), profile);
    // The turn applies first and the move second. Swapping the factors would swing the (10, 0, 0)
    // offset round with the turn and change the origins the frame tests expect.
    placing = KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)) * turn;
    return Kymo::eOk;
  }
  /// Volumes 4 and 6: a 2 x 2 x 2 box from the origin, placed by `turn`
  /// moved by (0, 0, 10) and (0, 0, 20).
  Kymo::ErrorStatus getVolumeIds(std::vector<std::uint32_t>& ids) const override
  {
    ids.insert(ids.end(), {4, 6});
    return Kymo::eOk;
  }
  Kymo::ErrorStatus getVolumeBody(std::uint32_t id, Formix::Body& body,
                                  KyGeMatrix3d& placing) const override
  {
    body = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 2, 2));
    // Any id other than 4 gets the height of 20. The turn is again applied before the move, so it
    // acts about the box's corner at the origin and not about its centre.
    placing = KyGeMatrix3d::translation(KyGeVector3d(0, 0, id == 4 ? 10 : 20)) * turn;
    return Kymo::eOk;
  }
  // Left alone it is the identity, so cells and volumes are then just moved. A test sets it before
  // asking for frames.
  KyGeMatrix3d turn;
};

/// A quarter turn about the world's Z axis.
KyGeMatrix3d quarterTurn()
{
  KyGeMatrix3d turn;
  // The rotation takes X to Y and Y to -X, so a point (x, y, z) lands at (-y, x, z).
  turn.setToRotation(M_PI / 2, KyGeVector3d::kZAxis);
  return turn;
}

class QorLayoutToolTest : public ::testing::Test {
protected:
  // gtest calls this once for each suite, and the parameterised suite below inherits it, so the
  // model set-up can run more than once in one process.
  static void SetUpTestSuite() { qorModelTestSetUp(); }
};

TEST_F(QorLayoutToolTest, ABaseToolHasNoPlaces)
{
  QorDbVolumeLayoutTool tool;
  std::vector<std::uint32_t> ids;
  // One vector goes through the three queries, so a single check for emptiness afterwards covers
  // them together.
  EXPECT_EQ(tool.getNodeIds(ids), Kymo::eOk);
  EXPECT_EQ(tool.getCellIds(ids), Kymo::eOk);
  EXPECT_EQ(tool.getVolumeIds(ids), Kymo::eOk);
  EXPECT_TRUE(ids.empty());
  // Id 0 is the answer for "no such place", which is why the tools in these tests number their
  // places from above 0.
  EXPECT_EQ(tool.nearestNode(KyGePoint3d(1, 2, 3)), 0u);
  EXPECT_EQ(tool.nearestCell(KyGePoint3d(1, 2, 3)), 0u);
  EXPECT_EQ(tool.nearestVolume(KyGePoint3d(1, 2, 3)), 0u);
  // A node query succeeds and leaves what it was given as it was.
  KyGePoint3d point(1, 2, 3);
  EXPECT_EQ(tool.getNodePosition(1, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(1, 2, 3)));
  const KyGeMatrix3d moved = KyGeMatrix3d::translation(KyGeVector3d(4, 0, 0));
  // The frame starts away from the identity; otherwise a call that reset it would look the same as
  // one that left it alone.
  KyGeMatrix3d frame = moved;
  EXPECT_EQ(tool.getNodeEcs(1, frame), Kymo::eOk);
  EXPECT_TRUE(frame.isEqualTo(moved));
  QorGeProfile profile;
  KyGeMatrix3d matrix;
  EXPECT_EQ(tool.getCellProfile(1, profile, matrix), Kymo::eNotImplemented);
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(tool.getVolumeBox(1, x, y, z, matrix), Kymo::eNotImplemented);
  // Without a body the volume's frame is the world's.
  matrix = KyGeMatrix3d::translation(KyGeVector3d(5, 5, 5));
  // Unlike the node's frame above, this one is overwritten: the matrix goes in as a move by (5, 5,
  // 5) and has to come out as the identity.
  EXPECT_EQ(tool.getVolumeEcs(1, matrix), Kymo::eOk);
  EXPECT_TRUE(matrix.isEqualTo(KyGeMatrix3d()));
}

TEST_F(QorLayoutToolTest, TheNearestNodeIsTheEarliestOfEqualDistances)
{
  PointTool tool;
  // Seen from the origin the distances are 2, 2 and 1.5, so node 9 wins although it is last.
  tool.nodes = {{5, KyGePoint3d(2, 0, 0)}, {3, KyGePoint3d(-2, 0, 0)}, {9, KyGePoint3d(0, 1.5, 0)}};
  EXPECT_EQ(tool.nearestNode(KyGePoint3d(0, 0, 0)), 9u);
  // Now the three nodes are each 2 away. The answer 5 is the first in the list and not the lowest
  // id, which shows that the order of the nodes settles a tie.
  tool.nodes[2].second = KyGePoint3d(0, 2, 0);
  EXPECT_EQ(tool.nearestNode(KyGePoint3d(0, 0, 0)), 5u);
  // Here node 3 is 0.5 away against 3.5 for node 5 and 2.5 for node 9, so a later node still wins
  // when it is strictly nearer.
  EXPECT_EQ(tool.nearestNode(KyGePoint3d(-1.5, 0, 0)), 3u);
}

TEST_F(QorLayoutToolTest, ACellFrameSitsAtTheMeanOfItsRingCentroids)
{
  PointTool tool;
  KyGeMatrix3d ecs;
  ASSERT_EQ(tool.getCellEcs(7, ecs), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  // The mean centroid (2, 0, 0) moved by (10, 0, 0) gives (12, 0, 0).
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(12, 0, 0)));
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kXAxis));
  // A lone cell is the nearest at any distance, here 12.
  EXPECT_EQ(tool.nearestCell(KyGePoint3d(0, 0, 0)), 7u);
}

// A turned cell or volume takes its placing's axes, and its centre turned with it.
TEST_F(QorLayoutToolTest, TurnedCellAndVolumeFramesTakeThePlacingsAxes)
{
  PointTool tool;
  tool.turn = quarterTurn();
  KyGeMatrix3d ecs;
  ASSERT_EQ(tool.getCellEcs(7, ecs), Kymo::eOk);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  // The mean centroid (2, 0, 0) turns to (0, 2, 0), and the move then gives (10, 2, 0).
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(10, 2, 0))) << origin.x << ", " << origin.y;
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(y.isEqualTo(-KyGeVector3d::kXAxis));
  ASSERT_EQ(tool.getVolumeEcs(6, ecs), Kymo::eOk);
  ecs.getCoordSystem(origin, x, y, z);
  // The box's centre (1, 1, 1) turns to (-1, 1, 1), and volume 6 adds 20 in Z.
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(-1, 1, 21))) << origin.x << ", " << origin.y;
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis));
  // The nearest volume by its centre; the second is nearer here.
  EXPECT_EQ(tool.nearestVolume(KyGePoint3d(0, 0, 30)), 6u);
  // The centres are (-1, 1, 11) and (-1, 1, 21). They differ in Z alone, so height decides: 11 is
  // nearer to 0, and 21 is nearer to 30.
  EXPECT_EQ(tool.nearestVolume(KyGePoint3d(0, 0, 0)), 4u);
}

/// Writes a record natively and reads it into a new one.
template <class Record> std::unique_ptr<Record> roundTrip(const Record& record)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  // gtest's ASSERT macros return without a value and cannot stand in a function with a result, so
  // a failure is recorded here and the caller still gets a record.
  EXPECT_EQ(record.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  auto read = std::make_unique<Record>();
  EXPECT_EQ(read->qdfInFields(&filer), Kymo::eOk);
  return read;
}

TEST_F(QorLayoutToolTest, AGrid3dNodeFilesEachLevelsVersionBeforeItsField)
{
  QorLayoutGrid3dNode node;
  node.setId(17);
  node.setDistance(1.5);
  node.setV(2.5);
  node.setW(-3.5);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(node.qdfOutFields(&filer), Kymo::eOk);
  // After the base's part: 40, id; 40, U; 40, V; 40, W.
  QorImpObj base;
  // The length of the base's part is measured by filing a plain base object, so this test does not
  // depend on what the base writes.
  KyDbQdfMemoryFiler baseFiler(KyDb::kFileFiler, nullptr);
  base.qdfOutFields(&baseFiler);
  filer.rewind();
  filer.seek(baseFiler.buffer().size());
  std::int16_t version = 0;
  std::uint32_t id = 0;
  double value = 0;
  filer.readInt16(&version);
  filer.readUInt32(&id);
  EXPECT_EQ(version, 40);
  EXPECT_EQ(id, 17u);
  // The values differ from one another, so fields filed in the wrong order would show. They are
  // exact in binary, which lets doubles be compared for equality.
  for (const double want : {1.5, 2.5, -3.5}) {
    filer.readInt16(&version);
    filer.readDouble(&value);
    EXPECT_EQ(version, 40);
    EXPECT_EQ(value, want);
  }
  const auto read = roundTrip(node);
  EXPECT_EQ(read->id(), 17u);
  EXPECT_EQ(read->distance(), 1.5);
  EXPECT_EQ(read->v(), 2.5);
  EXPECT_EQ(read->w(), -3.5);
}

TEST_F(QorLayoutToolTest, CellsAndVolumesKeepTheirIndicesThroughFiling)
{
  QorLayoutGrid3dCell cell;
  cell.setId(4);
  // Each setter returns the index now held. A negative index is kept as given, not clamped or
  // refused.
  EXPECT_EQ(cell.setUIndex(-1), -1);
  EXPECT_EQ(cell.setVIndex(2), 2);
  EXPECT_EQ(cell.setWIndex(3), 3);
  EXPECT_EQ(cell.setOrientation(2), 2);
  const auto readCell = roundTrip(cell);
  EXPECT_EQ(readCell->id(), 4u);
  EXPECT_EQ(readCell->uIndex(), -1);
  EXPECT_EQ(readCell->vIndex(), 2);
  EXPECT_EQ(readCell->wIndex(), 3);
  EXPECT_EQ(readCell->orientation(), 2);
  QorLayoutGrid3dVolume volume;
  volume.setId(8);
  volume.setUIndex(1);
  volume.setVIndex(-2);
  volume.setWIndex(5);
  const auto readVolume = roundTrip(volume);
  EXPECT_EQ(readVolume->id(), 8u);
  EXPECT_EQ(readVolume->uIndex(), 1);
  EXPECT_EQ(readVolume->vIndex(), -2);
  EXPECT_EQ(readVolume->wIndex(), 5);
}

TEST_F(QorLayoutToolTest, RecordsCopyOnlyFromTheirOwnClass)
{
  QorLayoutGrid2dNode node;
  node.setId(3);
  node.setDistance(4);
  node.setV(5);
  QorLayoutGrid2dNode copy;
  EXPECT_EQ(copy.copyFrom(&node), Kymo::eOk);
  EXPECT_EQ(copy.id(), 3u);
  EXPECT_EQ(copy.distance(), 4.0);
  EXPECT_EQ(copy.v(), 5.0);
  QorLayoutCell cell;
  // Being another layout record is not enough: a source of a different class gives eInvalidInput.
  EXPECT_EQ(copy.copyFrom(&cell), Kymo::eInvalidInput);
}

TEST_F(QorLayoutToolTest, ANewerRecordVersionIsRefused)
{
  QorLayoutNode node;
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  QorImpObj base;
  base.qdfOutFields(&filer);
  // This is one above the 40 that the records write themselves. The base's part before it is
  // valid, so the refusal comes from this number.
  filer.writeInt16(41);
  filer.writeUInt32(5);
  filer.rewind();
  EXPECT_NE(node.qdfInFields(&filer), Kymo::eOk);
  // The stream does hold an id, 5, so an id still at 0 shows that the refused record took nothing
  // from it.
  EXPECT_EQ(node.id(), 0u);
}

TEST_F(QorLayoutToolTest, AVersion25RecordCarriesABooleanAfterItsVersion)
{
  QorLayoutNode node;
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  QorImpObj base;
  base.qdfOutFields(&filer);
  filer.writeInt16(25);
  // The flag has to be read past before the id. A reader that went straight to the id would start
  // on the flag and not get 6.
  filer.writeBool(true);
  filer.writeUInt32(6);
  filer.rewind();
  EXPECT_EQ(node.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(node.id(), 6u);
}

// One row for each record class, handled through the base type so that a single test body serves
// them all. The functions of a row must name the same class, because `fill` and `fields` cast down
// without a check.
struct PlaceCase {
  // It becomes the end of the test's name, so gtest needs it unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<std::unique_ptr<QorImpObj>()> make; // a fresh record of the class
  std::function<void(QorImpObj&)> fill;             // every field its own value
  // Ids and indices are widened to double, which holds 32-bit integers exactly, so one vector
  // comparison covers fields of mixed types.
  std::function<std::vector<double>(const QorImpObj&)> fields;
};

const PlaceCase kPlaceCases[] = {
    {"curveNode", [] { return std::make_unique<QorLayoutCurveNode>(); },
     [](QorImpObj& r) {
       auto& node = static_cast<QorLayoutCurveNode&>(r);
       node.setId(11);
       node.setDistance(2.5);
     },
     [](const QorImpObj& r) {
       const auto& node = static_cast<const QorLayoutCurveNode&>(r);
       return std::vector<double>{double(node.id()), node.distance()};
     }},
    {"grid3dNode", [] { return std::make_unique<QorLayoutGrid3dNode>(); },
     [](QorImpObj& r) {
       auto& node = static_cast<QorLayoutGrid3dNode&>(r);
       node.setId(12);
       node.setDistance(1.5);
       node.setV(-2.5);
       node.setW(3.25);
     },
     [](const QorImpObj& r) {
       const auto& node = static_cast<const QorLayoutGrid3dNode&>(r);
       return std::vector<double>{double(node.id()), node.distance(), node.v(), node.w()};
     }},
    {"grid3dCell", [] { return std::make_unique<QorLayoutGrid3dCell>(); },
     [](QorImpObj& r) {
       auto& cell = static_cast<QorLayoutGrid3dCell&>(r);
       cell.setId(13);
       cell.setUIndex(1);
       cell.setVIndex(-2);
       cell.setWIndex(3);
       cell.setOrientation(2);
     },
     [](const QorImpObj& r) {
       const auto& cell = static_cast<const QorLayoutGrid3dCell&>(r);
       return std::vector<double>{double(cell.id()), double(cell.uIndex()), double(cell.vIndex()),
                                  double(cell.wIndex()), double(cell.orientation())};
     }},
    {"grid3dVolume", [] { return std::make_unique<QorLayoutGrid3dVolume>(); },
     [](QorImpObj& r) {
       auto& volume = static_cast<QorLayoutGrid3dVolume&>(r);
       volume.setId(14);
       volume.setUIndex(4);
       volume.setVIndex(5);
       volume.setWIndex(-6);
     },
     [](const QorImpObj& r) {
       const auto& volume = static_cast<const QorLayoutGrid3dVolume&>(r);
       return std::vector<double>{double(volume.id()), double(volume.uIndex()),
                                  double(volume.vIndex()), double(volume.wIndex())};
     }},
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class QorLayoutPlaceTest : public QorLayoutToolTest,
                           public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(QorLayoutPlaceTest, KeepsEachFieldThroughDxfAndACopy)
{
  const PlaceCase& c = GetParam();
  const auto written = c.make();
  c.fill(*written);
  // The expected values are read back from the filled record, so a new row needs no list of them.
  const std::vector<double> want = c.fields(*written);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(written->dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  // Two separate records, so that a field lost on one path cannot be hidden by the other.
  const auto fromDxf = c.make(), copied = c.make();
  ASSERT_EQ(fromDxf->dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  ASSERT_EQ(copied->copyFrom(written.get()), Kymo::eOk);
  EXPECT_EQ(c.fields(*fromDxf), want);
  EXPECT_EQ(c.fields(*copied), want);
  QorLayoutCell otherKind;
  EXPECT_EQ(copied->copyFrom(&otherKind), Kymo::eInvalidInput);
}

INSTANTIATE_TEST_SUITE_P(Records, QorLayoutPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorLayoutToolTest, ACellsDxfIndicesComeInAnyOrderAndTheNextGroupIsLeft)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  // The qualified call passes by the override and writes just the part up to QorLayoutCell,
  // leaving the derived class's marker and groups to be written by hand below.
  ASSERT_EQ(QorLayoutGrid2dCell().QorLayoutCell::dxfOutFields(&filer), Kymo::eOk);
  filer.writeSubclassMarker("QorLayoutGrid2dCell");
  // V's group 92 comes before U's 91, so a reader that went by position would swap the two and
  // give U 4 and V 3.
  filer.writeInt32(92, 4);
  filer.writeInt32(91, 3);
  // Group 93 does not belong to this cell. The reader has to meet it to know that its own groups
  // have ended.
  filer.writeInt32(93, 9);
  filer.rewind();
  QorLayoutGrid2dCell cell;
  ASSERT_EQ(cell.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(cell.uIndex(), 3);
  EXPECT_EQ(cell.vIndex(), 4);
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  // Finding 93 here shows that the cell handed the group back and did not swallow it, so whatever
  // reads next starts at the right place.
  EXPECT_EQ(next.code, 93);
}

} // namespace
