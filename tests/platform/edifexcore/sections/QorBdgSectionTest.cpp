// QorBdgSectionTest.cpp - section and elevation lines (defaults, refused
// paths, reverse, labels anchored to their nodes and the label definitions,
// both file formats, copies, undo, damaged records) and the sections
// generated from them: two walls, one with a door-sized box cut out,
// sectioned, marked out of date, updated after a wall moves and undone.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "KyDbCircle.h"
#include "KyDbDxfFiler.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyEdSpatialIndex.h"
#include "KyGePlane.h"
#include "QorCoreServices.h"
#include "QorDb2dSection.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorDbBlockRef.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbMassElem.h"
#include "QorDbMvBlockDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexSectionCommands.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGraphicsStorage.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorUnitType.h"
#include "QorWallBody.h"

namespace {

// Drives section and elevation lines, and the 2d and 3d results cut from them, in a drawing held
// as mDb by the fixtures. Helpers append an object to model space and hand back its id, so a test
// keeps ids and reopens the object for read or write when it needs it. The cutting tests run one
// path: walls and a line go in, qorGenerateBdgSection makes a result, a change of the line marks
// it, and qorUpdateBdgSection cuts it again. What comes out is compared as ring boxes, extents, or
// the line's own fields. Guards sit in braces so that an object is closed before a later step
// works on it again. The plane here is world xy, in which the paths are given.
const KyGePlane kGround(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);

/// What a line files, compared field by field.
struct BdgLineShape {
  // World points, as path() gives them. They are compared within the point class's tolerance,
  // unlike the numbers below, which must match exactly.
  std::vector<KyGePoint3d> path;
  double height, lower, length1, length2, angle1, angle2;
  bool modelExtents;

  // Copies the values through the getters, so it serves a line open from a drawing and a clone
  // that was never appended. The shape stays usable after the line's guard has closed.
  static BdgLineShape of(const QorDbBdgSectionLine& line)
  {
    // The list fills the fields in the order they are declared. Six neighbours are doubles, so a
    // swapped pair would still compile and would only show as a wrong comparison.
    return {line.path(),    line.height(), line.lowerExtension(), line.length1(),
            line.length2(), line.angle1(), line.angle2(),         line.useModelExtents()};
  }
  // Sizes, angles and the flag are compared with plain ==, so a file round trip or an undo has to
  // bring back the very same doubles. A NaN in one of them makes a shape unequal even to itself,
  // which lets a damaged number that slipped in show up as a difference.
  bool operator==(const BdgLineShape& other) const
  {
    // The counts are settled first because the loop indexes the other path with this path's
    // positions. A path that lost or gained a point is unequal whatever its remaining points are.
    if (path.size() != other.path.size())
      return false;
    for (std::size_t i = 0; i < path.size(); ++i)
      if (!path[i].isEqualTo(other.path[i]))
        return false;
    return height == other.height && lower == other.lower && length1 == other.length1 &&
           length2 == other.length2 && angle1 == other.angle1 && angle2 == other.angle2 &&
           modelExtents == other.modelExtents;
  }
};

// Base of the fixtures in this file. Its helpers report trouble through EXPECT or ASSERT; an
// ASSERT inside a helper leaves that helper, not the test that called it, so the test goes on to
// its own checks.
class QorBdgSectionTest : public QorEdifexTestDrawing {
protected:
  // Line picks the kind, section by default or elevation when named. The sides get unlike sizes,
  // 1000 and 3000, and one turned angle, 0.25, so that exchanging or dropping either side changes
  // the shape.
  template <class Line = QorDbBdgSectionLine>
  KyDbObjectId addLine(const std::vector<KyGePoint3d>& points)
  {
    auto line = std::make_unique<Line>();
    // The drawing's defaults go in first; the path and sizes that follow then stand whatever the
    // defaults wrote. Height and the second angle are not set here and keep the value they have at
    // this point.
    line->setDatabaseDefaults(&mDb);
    EXPECT_EQ(line->setPath(points, kGround), Kymo::eOk);
    EXPECT_EQ(line->setLength1(1000), Kymo::eOk);
    EXPECT_EQ(line->setLength2(3000), Kymo::eOk);
    EXPECT_EQ(line->setAngle1(0.25), Kymo::eOk);
    EXPECT_EQ(line->setLowerExtension(200), Kymo::eOk);
    KyDbObjectId id;
    // The drawing takes the object over, which leaves the local pointer empty. From here the line
    // is reached by its id.
    EXPECT_EQ(qorAppendToModelSpace(std::move(line), id, &mDb), Kymo::eOk);
    return id;
  }
  // When the open fails this reports it and returns a shape with no path and zero sizes. Two
  // failed opens would give equal shapes, but the EXPECT has failed the test by then.
  BdgLineShape shapeOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(line);
    return line ? BdgLineShape::of(*line) : BdgLineShape{};
  }
  /// A label anchored to the line's node with the offset along the node's axis.
  KyDbObjectId addLabel(KyDbObjectId line, int node, double offset)
  {
    // The anchor is finished while the test still owns it, then handed to the label, and the label
    // in turn to the drawing. Each move leaves the earlier pointer empty, so settings have to be
    // made before the hand-over.
    auto anchor = std::make_unique<QorDbAnchorEntToLayoutNode>();
    EXPECT_EQ(anchor->setLayoutTool(line), Kymo::eOk);
    EXPECT_EQ(anchor->setNodeIndex(node), Kymo::eOk);
    EXPECT_EQ(anchor->setOffset(KyGeVector3d(offset, 0, 0)), Kymo::eOk);
    auto label = std::make_unique<QorDbBlockRef>();
    EXPECT_EQ(label->setAnchor(std::move(anchor)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(label), id, &mDb), Kymo::eOk);
    // The label is in the drawing by now, so its placement can be worked out from the line's node.
    // With a path from (0,0,0) to (4000,0,0), node 1 and an offset of -300 give (-300,0,0), node 2
    // and 300 give (4300,0,0).
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    geo->updateEcs(true);
    return id;
  }
  // A failed open yields NaN coordinates, so it can't be mistaken for a label that really lies at
  // the origin.
  KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo ? geo->location() : KyGePoint3d(kNaN, kNaN, kNaN);
  }
  /// A centred wall 200 wide and 2700 high unless told.
  KyDbObjectId addWall(const KyGePoint3d& from, const KyGePoint3d& to, double height = 2700.0)
  {
    // With centre justification the 200 width falls 100 to either side of the line given. A wall
    // along y = 0 thus fills y from -100 to 100, which the section tests later read as 900 to 1100
    // along their line.
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setLine(from, to, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(height), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    return id;
  }
  /// A box cut out of the wall, its lower corner at the point.
  void cutBox(KyDbObjectId wallId, const KyGePoint3d& corner, double x, double y, double z)
  {
    // Built, sized and appended first, then measured and moved, and joined to the wall last. The
    // steps after the append need the box's id, and the wall should be given the box where it
    // finally stands.
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    ASSERT_EQ(box->setWidth(x), Kymo::eOk);
    ASSERT_EQ(box->setDepth(y), Kymo::eOk);
    ASSERT_EQ(box->setHeight(z), Kymo::eOk);
    // A reference to the member, so the append stores the new box's id in mBox as well. A second
    // call replaces it, and the earlier box is then no longer reachable through the member.
    KyDbObjectId& id = mBox;
    ASSERT_EQ(qorAppendToModelSpace(std::move(box), id, &mDb), Kymo::eOk);
    // The box is measured where it landed, so nothing here depends on which point of a box is its
    // origin. Moving it by corner minus measured lower corner puts the lower corner on the point:
    // for (2500,-500,0) and sizes 1000, 1000, 2100 it ends up filling x 2500 to 3500, y -500 to
    // 500, z 0 to 2100.
    const Formix::Interval3d body = qorInterferenceBody(id).interval();
    move(id,
         KyGeVector3d(corner.x - body.lower.x, corner.y - body.lower.y, corner.z - body.lower.z));
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    // The wall is given the box's id. The box itself stays an entity of model space, which lets
    // the layer tests select it or hide it apart from the wall it cuts.
    ASSERT_EQ(wall->addInterference({id, QorWallInterference::kSubtractive}), Kymo::eOk);
  }
  // Opens the object as a plain entity, so walls and boxes go through the same call. The guard
  // closes on return, before the test goes on to mark or update anything.
  void move(KyDbObjectId id, const KyGeVector3d& by)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(entity);
    KyGeMatrix3d shift;
    shift.setToTranslation(by);
    ASSERT_EQ(entity->transformBy(shift), Kymo::eOk);
  }
  // Taken before and after a refused call to show that the call left nothing new in the drawing. A
  // failed open counts as 0.
  std::size_t modelSpaceCount()
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForRead);
    return space ? space->numEntities() : 0;
  }

  /// The box that cutBox made last.
  KyDbObjectId mBox;
};

/// A ring's extent along the section's two axes.
struct BdgRingBox {
  // Literals of this type read as u range, then w range: {900, 1100, 2100, 2700} is 200 wide along
  // the line and stands from 2100 to 2700 high.
  double uLow, uHigh, wLow, wHigh;
};

// Reduces each ring to its bounding box, taking the start point of every segment. In a closed ring
// with straight edges those points are all of its corners, which suits the wall and box cuts
// measured here; the bulge of a curved segment would not be counted.
std::vector<BdgRingBox> ringBoxes(const QorGeProfile& profile)
{
  std::vector<BdgRingBox> boxes;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing* ring = profile.ringAt(r);
    // Low sides start huge and high sides hugely negative, so the first point sets all four. A
    // ring without segments keeps these inverted values and matches no expected box.
    BdgRingBox box{1e300, -1e300, 1e300, -1e300};
    for (int s = 0; s < ring->numSegments(); ++s) {
      const KyGePoint2d p = ring->segmentAt(s)->startPoint();
      box = {std::min(box.uLow, p.x), std::max(box.uHigh, p.x), std::min(box.wLow, p.y),
             std::max(box.wHigh, p.y)};
    }
    boxes.push_back(box);
  }
  // The order of rings in a profile is not relied on. Sorted by their low u, the boxes can be
  // compared by index with a list written from left to right along the line; the cuts expected
  // here all begin at different u.
  std::sort(boxes.begin(), boxes.end(),
            [](const BdgRingBox& a, const BdgRingBox& b) { return a.uLow < b.uLow; });
  return boxes;
}

// EXPECT is used for each side, so one failing ring reports every side that is off, not just the
// first.
void expectRing(const BdgRingBox& got, const BdgRingBox& want)
{
  EXPECT_NEAR(got.uLow, want.uLow, 1e-6);
  EXPECT_NEAR(got.uHigh, want.uHigh, 1e-6);
  EXPECT_NEAR(got.wLow, want.wLow, 1e-6);
  EXPECT_NEAR(got.wHigh, want.wHigh, 1e-6);
}

// Needs no drawing: the lines live on the stack and are never appended, so the values seen are
// those the constructor gave.
TEST(QorBdgSectionLine, ANewLineHasTheLibrarysDefaultsAndNoPath)
{
  QorDbBdgSectionLine line;
  EXPECT_EQ(line.height(), QorBdgLineDefaults::kHeight);
  EXPECT_EQ(line.lowerExtension(), QorBdgLineDefaults::kLowerExtension);
  EXPECT_EQ(line.length1(), QorBdgLineDefaults::kSideLength);
  EXPECT_EQ(line.length2(), QorBdgLineDefaults::kSideLength);
  EXPECT_EQ(line.angle1(), QorBdgLineDefaults::kSideAngle);
  EXPECT_TRUE(line.path().empty());
  EXPECT_FALSE(line.isValidShape());
  // Each kind has its own class id, which automation makes objects of.
  GUID section{}, elevation{};
  ASSERT_EQ(line.getClassID(section), Kymo::eOk);
  ASSERT_EQ(QorDbBdgElevLine().getClassID(elevation), Kymo::eOk);
  // Compares the whole id byte by byte. Both were zeroed above, so two calls that reported success
  // without writing anything would be caught here as equal.
  EXPECT_NE(std::memcmp(&section, &elevation, sizeof(GUID)), 0);
  std::string key;
  EXPECT_EQ(line.defaultLayerKey(key), "ANNSXOBJ");
  EXPECT_EQ(QorDbBdgElevLine().defaultLayerKey(key), "ANNELOBJ");
}

// The name becomes the suffix of the generated test's name, so within a table it must be unique
// and made of letters, digits or underscores. The other case structs in this file follow the same
// rule.
struct BdgPathCase {
  const char* name;
  std::vector<KyGePoint3d> points;
};
// Two rows are less plain than the rest. In repeatedLaterPoint no two neighbours are equal, the
// path just comes back to its first point, and that is refused too. In offThePlane the second
// point has z = 10 while the plane given lies at z = 0.
const BdgPathCase kRefusedPaths[] = {
    {"noPoint", {}},
    {"onePoint", {{100, 0, 0}}},
    {"zeroLength", {{100, 0, 0}, {100, 0, 0}}},
    {"repeatedLaterPoint", {{0, 0, 0}, {500, 0, 0}, {0, 0, 0}}},
    {"offThePlane", {{0, 0, 0}, {500, 0, 10}}},
};
class QorBdgSectionLineRefusedPath : public QorBdgSectionTest,
                                     public testing::WithParamInterface<BdgPathCase> {};

// Starts from a line with a good path, so a refused call has something it could spoil. The checks
// read the object while it is still open, which shows that setPath itself left the values alone.
TEST_P(QorBdgSectionLineRefusedPath, LeavesTheLineAsItWas)
{
  const KyDbObjectId id = addLine({{0, 0, 0}, {4000, 0, 0}});
  const BdgLineShape before = shapeOf(id);
  KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(line->setPath(GetParam().points, kGround), Kymo::eInvalidInput);
  EXPECT_TRUE(BdgLineShape::of(*line) == before);
  // The shape doesn't hold the line's location, so it is checked apart. The path was set from the
  // origin, and a refused path must not move the line to its own first point, such as (100,0,0).
  EXPECT_TRUE(line->location().isEqualTo(KyGePoint3d::kOrigin));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorBdgSectionLineRefusedPath, testing::ValuesIn(kRefusedPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorBdgSectionTest, APathIsKeptInWorldCoordinatesWithTheNodesAtItsEnds)
{
  // The path starts away from the origin and turns a corner, so coordinates kept relative to its
  // start or to its first direction would differ from the points given.
  const std::vector<KyGePoint3d> points = {{1000, 500, 0}, {1000, 3500, 0}, {4000, 3500, 0}};
  const KyDbObjectId id = addLine(points);
  EXPECT_TRUE(shapeOf(id).path.size() == 3);
  KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForRead);
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_TRUE(line->path()[i].isEqualTo(points[i])) << i;
  KyGePoint3d node1, node2;
  // Nodes count from 1 and stand at the two ends: node 1 at (1000,500,0) and node 2 at
  // (4000,3500,0). The corner at (1000,3500,0) is neither of them.
  ASSERT_EQ(line->getNodePosition(1, node1), Kymo::eOk);
  ASSERT_EQ(line->getNodePosition(2, node2), Kymo::eOk);
  EXPECT_TRUE(node1.isEqualTo(points.front()));
  EXPECT_TRUE(node2.isEqualTo(points.back()));
}

TEST_F(QorBdgSectionTest, ReverseSwapsTheSidesAndTheLabelsFollowTheirNodes)
{
  const KyDbObjectId id = addLine({{0, 0, 0}, {4000, 0, 0}});
  // The offsets point outward, one before the start and one past the end, so a label that stayed
  // put or went to the wrong node lands 600 or more away from where it is expected.
  const KyDbObjectId first = addLabel(id, 1, -300);
  const KyDbObjectId second = addLabel(id, 2, 300);
  EXPECT_TRUE(locationOf(first).isEqualTo(KyGePoint3d(-300, 0, 0)));
  EXPECT_TRUE(locationOf(second).isEqualTo(KyGePoint3d(4300, 0, 0)));
  KyGePoint2d end1, end2;
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForWrite);
    // Side ends are held in the line's own plane, and reverse changes both them and that plane.
    // The point is therefore taken to world coordinates before the reverse, as it could not be
    // worked out afterwards.
    const KyGePoint3d side1 =
        KyGePoint3d(line->clipImp()->sideEnd1().x, line->clipImp()->sideEnd1().y, 0)
            .transformBy(line->clipImp()->ecs());
    ASSERT_EQ(line->reverse(), Kymo::eOk);
    // The sides trade places, 1000 and 3000 becoming 3000 and 1000, while the angles trade places
    // and change sign as well: 0 and 0.25 come from -angle2 and -angle1. A negated zero may be
    // -0.0, which still equals 0.0.
    EXPECT_EQ(line->length1(), 3000);
    EXPECT_EQ(line->length2(), 1000);
    EXPECT_EQ(line->angle1(), 0.0);
    EXPECT_EQ(line->angle2(), -0.25);
    EXPECT_TRUE(line->path().front().isEqualTo(KyGePoint3d(4000, 0, 0)));
    // The side line at the old start is mirrored across the path.
    const KyGePoint3d side2 =
        KyGePoint3d(line->clipImp()->sideEnd2().x, line->clipImp()->sideEnd2().y, 0)
            .transformBy(line->clipImp()->ecs());
    // The path lies on the x axis, so mirroring across it flips y and keeps x. A reverse that only
    // swapped the angles without turning their sign would miss this.
    EXPECT_NEAR(side2.y, -side1.y, 1e-6);
    EXPECT_NEAR(side2.x, side1.x, 1e-6);
  }
  // Each label keeps its node, which now lies at the other end.
  EXPECT_TRUE(locationOf(first).isEqualTo(KyGePoint3d(4300, 0, 0)));
  // Node 2 is now at (0,0,0) and the direction runs towards -x, so its offset of 300 leads to
  // -300. The labels are read after the line's guard has closed, and the test asks for no
  // placement of its own.
  EXPECT_TRUE(locationOf(second).isEqualTo(KyGePoint3d(-300, 0, 0)));
}

struct BdgReverseCase {
  const char* name;
  double angle1, angle2;
};
// Turning one side at a time, then both by different amounts and opposite signs, tells a full
// reverse from half of one: swapping without negating fails, and so does negating without
// swapping.
const BdgReverseCase kReverseCases[] = {
    {"startSideTurned", 0.25, 0.0},
    {"endSideTurned", 0.0, 0.25},
    {"bothSidesTurnedApart", 0.25, -0.1},
};
class QorBdgSectionLineReverse : public QorBdgSectionTest,
                                 public testing::WithParamInterface<BdgReverseCase> {
protected:
  // The line's plane is different after a reverse, so side ends from before and after can only be
  // compared once both are in world coordinates.
  static KyGePoint3d worldPoint(const QorDbBdgSectionLine& line, const KyGePoint2d& point)
  {
    return KyGePoint3d(point.x, point.y, 0).transformBy(line.clipImp()->ecs());
  }
  /// The point's mirror image across the line's path, which runs along x.
  static KyGePoint3d mirrored(const KyGePoint3d& point)
  {
    return KyGePoint3d(point.x, -point.y, point.z);
  }
};

TEST_P(QorBdgSectionLineReverse, TurnsBothAnglesAndMirrorsTheSideLinesAcrossThePath)
{
  const BdgReverseCase& cut = GetParam();
  const KyDbObjectId id = addLine({{0, 0, 0}, {4000, 0, 0}});
  KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForWrite);
  // Replaces the 0.25 that addLine put in, which the endSideTurned row needs to be 0.
  ASSERT_EQ(line->setAngle1(cut.angle1), Kymo::eOk);
  ASSERT_EQ(line->setAngle2(cut.angle2), Kymo::eOk);
  // Both ends are taken before the reverse for the same reason as the angles are read from the
  // case: once the line is turned its old sides are gone.
  const KyGePoint3d start = worldPoint(*line, line->clipImp()->sideEnd1());
  const KyGePoint3d end = worldPoint(*line, line->clipImp()->sideEnd2());
  ASSERT_EQ(line->reverse(), Kymo::eOk);
  // For the row 0.25 and -0.1 the line must end with 0.1 and -0.25. The comparison treats -0.0 and
  // 0.0 as equal, so the rows with a zero angle pass as well.
  EXPECT_DOUBLE_EQ(line->angle1(), -cut.angle2);
  EXPECT_DOUBLE_EQ(line->angle2(), -cut.angle1);
  // The old end's side now starts the line and the old start's side ends it.
  EXPECT_TRUE(worldPoint(*line, line->clipImp()->sideEnd1()).isEqualTo(mirrored(end)));
  EXPECT_TRUE(worldPoint(*line, line->clipImp()->sideEnd2()).isEqualTo(mirrored(start)));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorBdgSectionLineReverse, testing::ValuesIn(kReverseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorBdgSectionTest, LinesSurviveBothFileFormatsACopyAndUndo)
{
  const KyDbObjectId section = addLine({{0, 0, 0}, {4000, 0, 0}, {4000, 2000, 0}});
  const KyDbObjectId elevation = addLine<QorDbBdgElevLine>({{0, -2000, 0}, {6000, -2000, 0}});
  const BdgLineShape written = shapeOf(section);
  // One body serves both formats, and the file's extension decides which writer and which reader
  // are used. The trace names the file when a check inside fails.
  for (const char* name : {"QorBdgSectionLine.qdf", "QorBdgSectionLine.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // Ids belong to one open drawing, handles are filed with the object. The handle is what finds
    // the same line again in the drawing that was read.
    KyDbObjectId readSection, readElevation;
    ASSERT_EQ(read.getKyDbObjectId(readSection, section.handle()), Kymo::eOk);
    ASSERT_EQ(read.getKyDbObjectId(readElevation, elevation.handle()), Kymo::eOk);
    EXPECT_TRUE(shapeOf(readSection) == written);
    // The guard opens the object as an elevation line, so this checks the class that was read
    // back, which the shape alone could not tell.
    KyDbOpenGuard<QorDbBdgElevLine> elev(readElevation, KyDbOpenMode::eForRead);
    EXPECT_TRUE(elev) << "the elevation line reads back as one";
  }
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(section, KyDbOpenMode::eForRead);
    // The caller owns what clone returns, so it goes straight into a unique_ptr. The copy is never
    // appended and is destroyed at the end of the block.
    std::unique_ptr<QorDbBdgSectionLine> copy(QorDbBdgSectionLine::cast(line->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(BdgLineShape::of(*copy) == written);
  }
  KyDbUndoController* undo = mDb.undoController();
  // Two changes share the group, so the single undo below has to take back both the reverse and
  // the height of 900.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(section, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->reverse(), Kymo::eOk);
    ASSERT_EQ(line->setHeight(900), Kymo::eOk);
  }
  undo->endGroup();
  // Shows that the group really changed the line. Without it the comparison after the undo would
  // also pass if nothing had happened.
  EXPECT_FALSE(shapeOf(section) == written);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(shapeOf(section) == written);
}

TEST_F(QorBdgSectionTest, DamagedRecordsAreRefusedAndTheLineKept)
{
  const KyDbObjectId id = addLine({{0, 0, 0}, {4000, 0, 0}});
  const BdgLineShape written = shapeOf(id);
  // The damaged records are read into this same open line, so a reader that assigned fields before
  // it had checked the whole record would leave traces for the comparison to find.
  KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(line->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Cuts early in the record, several bytes before its end and one byte before its end. The late
  // cuts matter most for the rule tested: by then nearly every field has been read well and still
  // none may be kept.
  for (std::size_t length : {bytes.size() / 3, bytes.size() - 9, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    EXPECT_NE(line->qdfInFields(&cut), Kymo::eOk);
    EXPECT_TRUE(BdgLineShape::of(*line) == written);
  }
  // A whole record of a line whose path collapsed to one point.
  KyDbOpenGuard<QorDbBdgSectionLine> collapsed(addLine({{0, 0, 0}, {10, 0, 0}}),
                                               KyDbOpenMode::eForWrite);
  // setVertices accepts the equal points that setPath refuses, which makes it possible to write a
  // complete record with a bad path in it.
  ASSERT_EQ(collapsed->setVertices({{5, 5}, {5, 5}}), Kymo::eOk);
  KyDbQdfMemoryFiler point(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(collapsed->qdfOutFields(&point), Kymo::eOk);
  KyDbQdfMemoryFiler pointIn(KyDb::kFileFiler, &mDb, point.buffer());
  // The bytes are all there, so the refusal must come from what they say. That is why the exact
  // status is asked for here, while the cut records above only have to fail.
  EXPECT_EQ(line->qdfInFields(&pointIn), Kymo::eInvalidInput);
  EXPECT_TRUE(BdgLineShape::of(*line) == written);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(line->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // Each row names a group code, which occurrence of it to replace, and the new value. In
  // pathCollapsed a vertex of the path (0,0)-(4000,0) becomes (0,0,0), which leaves the path
  // without length.
  const struct {
    const char* name;
    int code;
    int nth;
    KyDbDxfItem::Value value;
  } damages[] = {
      {"pathCollapsed", 10, 1, KyGePoint3d(0, 0, 0)},
      {"vertexNotANumber", 10, 1, KyGePoint3d(kNaN, 0, 0)},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Every row gets a new filer over its own altered copy of the items, so the damages don't add
    // up and the list written above stays whole for the last read.
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(items, "QorImpClipVol", damage.code, damage.nth, damage.value));
    EXPECT_NE(line->dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(BdgLineShape::of(*line) == written);
  }
  // The unaltered items go back in without trouble, which shows that the refusals above came from
  // the damage and not from the way the record was written.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(line->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_TRUE(BdgLineShape::of(*line) == written);
}

/// Two walls 4000 apart along x, the first with a door-sized box cut out
/// at the middle, and a section line across both through the opening: the
/// line runs up y from y = -1000, so its axis u is y + 1000 and w the height.
class QorBdgSectionCutTest : public QorBdgSectionTest {
protected:
  void SetUp() override
  {
    // The base set-up comes first, since the helpers called next append to the drawing it
    // prepares.
    QorBdgSectionTest::SetUp();
    mFront = addWall({0, 0, 0}, {6000, 0, 0});
    mBack = addWall({0, 4000, 0}, {6000, 4000, 0});
    // The box passes right through the wall, y -500 to 500 against -100 to 100, and straddles the
    // line at x = 3000. It is 2100 high under a wall of 2700, so the line meets only the 600 above
    // the opening.
    cutBox(mFront, {2500, -500, 0}, 1000, 1000, 2100);
    // Made here and not by addLine, so this line keeps its default side lengths and lower
    // extension. A failed ASSERT in a set-up keeps the test body from running, so tests can take
    // the three ids as good.
    auto line = std::make_unique<QorDbBdgSectionLine>();
    ASSERT_EQ(line->setPath({{3000, -1000, 0}, {3000, 5000, 0}}, kGround), Kymo::eOk);
    ASSERT_EQ(line->setUseModelExtents(true), Kymo::eOk);
    ASSERT_EQ(qorAppendToModelSpace(std::move(line), mLine, &mDb), Kymo::eOk);
  }
  // An absent profile gives an empty list, as no cut does. Callers assert the number of rings
  // before they index them.
  std::vector<BdgRingBox> cutOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(section);
    if (!section || !section->profile())
      return {};
    return ringBoxes(*section->profile());
  }

  KyDbObjectId mFront, mBack, mLine;
};

TEST_F(QorBdgSectionCutTest, BothWallsAreCutAndTheOpeningShows)
{
  KyDbObjectId id;
  // The line's own id is in the selection on purpose, and the call must still succeed.
  ASSERT_EQ(qorGenerateBdgSection(mLine, {mFront, mBack, mLine}, {20000, 0, 0},
                                  QorBdgSectionKind::k2d, id),
            Kymo::eOk)
      << "the line itself, selected too, stays out of its section";
  const std::vector<BdgRingBox> rings = cutOf(id);
  ASSERT_EQ(rings.size(), 2u);
  // Above the opening only the lintel of the front wall is cut.
  expectRing(rings[0], {900, 1100, 2100, 2700});
  // The back wall fills y from 3900 to 4100; adding 1000 gives u from 4900 to 5100. Nothing is cut
  // out of it, so it stands from 0 to 2700.
  expectRing(rings[1], {4900, 5100, 0, 2700});
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(section->location().isEqualTo(KyGePoint3d(20000, 0, 0)));
  // Two cut faces of four edges each account for 8 segments, so a larger count means that
  // something besides the cuts was drawn.
  EXPECT_GT(section->segmentCount(), 8) << "the walls' edges beyond the cut are drawn";
}

TEST_F(QorBdgSectionCutTest, ResultsFollowAMovedWallWhenUpdated)
{
  // Two results of the same line in different kinds, placed apart, so that one change of the line
  // has to reach both and each update has to leave the other kind alone.
  KyDbObjectId flat, solid;
  ASSERT_EQ(
      qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 0, 0}, QorBdgSectionKind::k2d, flat),
      Kymo::eOk);
  ASSERT_EQ(qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 9000, 0}, QorBdgSectionKind::k3d,
                                  solid),
            Kymo::eOk);
  {
    KyDbOpenGuard<QorDbBdgSection> result(solid, KyDbOpenMode::eForRead);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isOutOfDate());
    // The records are pointers into the open result, so they are used only while its guard holds
    // it.
    std::vector<const QorGraphicsStorage*> records;
    result->getStoredGraphics(records);
    EXPECT_FALSE(records.empty());
  }
  // Moved before the line is changed and before either update, so the later cuts have to find the
  // wall at its new place and not reuse what was measured the first time.
  move(mBack, KyGeVector3d(0, 500, 0));
  {
    // A line's change marks its results; moving a wall it cuts does not.
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setHeight(6000), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbBdgSection> result(solid, KyDbOpenMode::eForRead);
    EXPECT_TRUE(result->isOutOfDate());
    KyDbOpenGuard<QorDb2dSection> section(flat, KyDbOpenMode::eForRead);
    EXPECT_TRUE(section->isOutOfDate()) << "the 2d result is marked as the 3d one is";
  }
  // Each result is updated by its own call, and its mark is cleared by that. The line is not asked
  // to update what was made from it.
  ASSERT_EQ(qorUpdateBdgSection(flat), Kymo::eOk);
  ASSERT_EQ(qorUpdateBdgSection(solid), Kymo::eOk);
  const std::vector<BdgRingBox> rings = cutOf(flat);
  ASSERT_EQ(rings.size(), 2u);
  // The wall's line went from y = 4000 to 4500, so its faces are at 4400 and 4600, and u is 1000
  // more.
  expectRing(rings[1], {5400, 5600, 0, 2700});
  KyDbOpenGuard<QorDbBdgSection> result(solid, KyDbOpenMode::eForRead);
  EXPECT_FALSE(result->isOutOfDate());
  KyDbOpenGuard<QorDb2dSection> section(flat, KyDbOpenMode::eForRead);
  EXPECT_FALSE(section->isOutOfDate());
}

// The place is the point given minus the line's start: 20000 - 3000 = 17000 in x and 9000 + 1000 =
// 10000 in y. An update works that out again or keeps it, and either way must end at the same
// place.
TEST_F(QorBdgSectionCutTest, A3dResultSitsWithTheLinesStartAtItsPointAndStaysThereWhenUpdated)
{
  KyDbObjectId id;
  ASSERT_EQ(
      qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 9000, 0}, QorBdgSectionKind::k3d, id),
      Kymo::eOk);
  // The line starts at (3000, -1000, 0), so the pieces move by the difference.
  const KyGePoint3d placed(17000, 10000, 0);
  {
    KyDbOpenGuard<QorDbBdgSection> result(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(result->location().isEqualTo(placed));
  }
  {
    // The longer side changes how far the cut reaches but not where the line starts, so the result
    // may change in content and not in position. The guard closes before the update opens the
    // line.
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLength1(4000), Kymo::eOk);
  }
  ASSERT_EQ(qorUpdateBdgSection(id), Kymo::eOk);
  KyDbOpenGuard<QorDbBdgSection> result(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(result->location().isEqualTo(placed));
}

enum class BdgLayerState { kOn, kOff, kFrozen };
enum class BdgHiddenObject { kBackWall, kOpeningBox };
struct BdgLayerCase {
  const char* name;
  BdgLayerState state;
  BdgHiddenObject object;
};
// The two rows with a layer that is on are the controls. They show that merely moving an object to
// a new layer changes nothing, so a difference in the other rows is due to the layer's state.
const BdgLayerCase kLayerCases[] = {
    {"wallOnAnOnLayer", BdgLayerState::kOn, BdgHiddenObject::kBackWall},
    {"wallOnAnOffLayer", BdgLayerState::kOff, BdgHiddenObject::kBackWall},
    {"wallOnAFrozenLayer", BdgLayerState::kFrozen, BdgHiddenObject::kBackWall},
    {"boxOnAnOnLayer", BdgLayerState::kOn, BdgHiddenObject::kOpeningBox},
    {"boxOnAnOffLayer", BdgLayerState::kOff, BdgHiddenObject::kOpeningBox},
    {"boxOnAFrozenLayer", BdgLayerState::kFrozen, BdgHiddenObject::kOpeningBox},
};
class QorBdgSectionLayerState : public QorBdgSectionCutTest,
                                public testing::WithParamInterface<BdgLayerCase> {
protected:
  /// Puts the object on a layer of its own in the case's state.
  void putOnLayer(KyDbObjectId id, BdgLayerState state)
  {
    KyDbObjectId layerId;
    {
      // The table is closed again at the end of the block, before the new record is opened through
      // its id to freeze it.
      KyDbOpenGuard<KyDbLayerTable> layers(mDb.layerTableId(), KyDbOpenMode::eForWrite);
      auto layer = std::make_unique<KyDbLayerTableRecord>();
      layer->setName("SectionedOrNot");
      // Off is set while the record is still the test's own. Freezing is done afterwards on the
      // record in the table, where its status can be checked.
      layer->setIsOff(state == BdgLayerState::kOff);
      ASSERT_EQ(layers->add(std::move(layer), layerId), Kymo::eOk);
    }
    if (state == BdgLayerState::kFrozen) {
      KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(layer->setIsFrozen(true), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(entity->setLayer(layerId), Kymo::eOk);
  }
};

TEST_P(QorBdgSectionLayerState, ObjectsOnHiddenLayersAreLeftOut)
{
  const BdgLayerCase& cut = GetParam();
  const bool wall = cut.object == BdgHiddenObject::kBackWall;
  putOnLayer(wall ? mBack : mBox, cut.state);
  KyDbObjectId id;
  // The box is selected along with the walls, so it is cut as an object of its own besides being
  // the opening in the front wall. That is what gives the third ring when it is visible.
  ASSERT_EQ(qorGenerateBdgSection(mLine, {mFront, mBack, mBox}, {20000, 0, 0},
                                  QorBdgSectionKind::k2d, id),
            Kymo::eOk);
  const std::vector<BdgRingBox> rings = cutOf(id);
  const bool shown = cut.state == BdgLayerState::kOn;
  // A hidden box still cuts its wall, which shows only the lintel.
  const BdgRingBox lintel{900, 1100, 2100, 2700}, back{4900, 5100, 0, 2700},
      box{500, 1500, 0, 2100};
  // The expected rings must stand in the order ringBoxes sorts them: box at 500, lintel at 900,
  // back wall at 4900. Hence the box goes in at the front. A hidden back wall leaves box and
  // lintel, a hidden box leaves lintel and back wall.
  std::vector<BdgRingBox> want = {lintel};
  if (!wall || shown)
    want.push_back(back);
  // In the rows about the wall the box is on its usual layer and therefore shown, whatever state
  // the case names; the same holds the other way round in the condition above.
  if (wall || shown)
    want.insert(want.begin(), box);
  ASSERT_EQ(rings.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    expectRing(rings[i], want[i]);
}
TEST_P(QorBdgSectionLayerState, The3dResultLeavesOutWhatThe2dOneDoes)
{
  const BdgLayerCase& cut = GetParam();
  const bool wall = cut.object == BdgHiddenObject::kBackWall;
  putOnLayer(wall ? mBack : mBox, cut.state);
  KyDbObjectId id;
  ASSERT_EQ(qorGenerateBdgSection(mLine, {mFront, mBack, mBox}, {20000, 0, 0},
                                  QorBdgSectionKind::k3d, id),
            Kymo::eOk);
  KyDbOpenGuard<QorDbBdgSection> result(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(result);
  std::vector<const QorGraphicsStorage*> records;
  result->getStoredGraphics(records);
  // Gathers the reach of all stored pieces. The numbers checked below are the walls' own y values,
  // so these records are measured before the result's placement is added.
  KyDbExtents extents;
  for (const QorGraphicsStorage* record : records)
    record->addToExtents(extents);
  ASSERT_FALSE(extents.isEmpty());
  // The front wall reaches 100 either side of y = 0, the box 500, the back
  // wall stands at y = 4000.
  const bool shown = cut.state == BdgLayerState::kOn;
  // The box is the object that reaches lowest in y, so hiding it brings the minimum from -500 up
  // to the front wall's face at -100.
  EXPECT_NEAR(extents.minPoint().y, !wall && !shown ? -100 : -500, 1e-6);
  // The back wall's far face at 4100 is the maximum. Without that wall the box is the farthest
  // thing left, at 500.
  EXPECT_NEAR(extents.maxPoint().y, wall && !shown ? 500 : 4100, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorBdgSectionLayerState, testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A short wall (1000 high) along the line, behind a tall one or beside it.
struct BdgHiddenWallCase {
  const char* name;
  double fromY, toY;
  bool seen;
};
// The tall wall covers y from 1000 to 3000. The first range lies inside that and is covered; the
// second begins at 3300, past its end, and stops at 3700, before the back wall's near face at
// 3900.
const BdgHiddenWallCase kHiddenWallCases[] = {
    {"behindTheTallWall", 1500, 2500, false},
    {"besideTheTallWall", 3300, 3700, true},
};
class QorBdgSectionHiddenWall : public QorBdgSectionCutTest,
                                public testing::WithParamInterface<BdgHiddenWallCase> {
protected:
  /// Whether a surface segment runs along the short wall's top, 1000 up
  /// between the case's ends (u = y + 1000).
  bool topIsDrawn(KyDbObjectId id)
  {
    // For the wall from 1500 to 2500 the top edge is looked for between u = 2500 and 3500, at w =
    // 1000.
    const double low = GetParam().fromY + 1000, high = GetParam().toY + 1000;
    const auto onTop = [&](const KyGePoint2d& p) {
      return std::abs(p.y - 1000) < 1e-6 && p.x > low - 1e-6 && p.x < high + 1e-6;
    };
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
    for (int g = 0; g < section->groupCount(); ++g) {
      // A group may be null, and the loop below tests it before asking for its count. Only surface
      // segments are searched, as those are the edges seen beyond the cut; the short wall runs
      // beside the line and is never cut by it.
      Qor2dSectionSegmentGroup* group = section->groupAt(g);
      for (int s = 0; group && s < group->surfaceCount(); ++s) {
        const QorSectionSegment* segment = group->surfaceSegmentAt(s);
        // Both ends must lie on the top edge, so an upright edge that merely ends there doesn't
        // count. A part of the edge is enough.
        if (segment && onTop(segment->startPoint()) && onTop(segment->endPoint()))
          return true;
      }
    }
    return false;
  }
};

TEST_P(QorBdgSectionHiddenWall, OnlyWhatTheViewerSeesIsDrawn)
{
  // The viewer looks from the line towards -x, at a tall wall 2000 away.
  const KyDbObjectId tall = addWall({1000, 1000, 0}, {1000, 3000, 0});
  // Stands at x = 500, behind the tall wall's x = 1000 as seen from the line at x = 3000. Being
  // 1000 high against 2700, it can be hidden completely by the tall wall.
  const KyDbObjectId shortWall =
      addWall({500, GetParam().fromY, 0}, {500, GetParam().toY, 0}, 1000.0);
  KyDbObjectId id;
  ASSERT_EQ(qorGenerateBdgSection(mLine, {mFront, mBack, tall, shortWall}, {20000, 0, 0},
                                  QorBdgSectionKind::k2d, id),
            Kymo::eOk);
  EXPECT_EQ(topIsDrawn(id), GetParam().seen);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorBdgSectionHiddenWall, testing::ValuesIn(kHiddenWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorBdgSectionCutTest, AMarked2dResultKeepsItsMarkInBothFileFormats)
{
  KyDbObjectId id;
  ASSERT_EQ(
      qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 0, 0}, QorBdgSectionKind::k2d, id),
      Kymo::eOk);
  {
    // The unmarked state is confirmed first, so the mark found in the files must come from the
    // line's change below.
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(section->isOutOfDate());
  }
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLength2(4000), Kymo::eOk);
  }
  // The drawing is saved while the result is still marked and no update has been run, so the flag
  // has to be part of what the 2d section files.
  for (const char* name : {"QorBdg2dSection.qdf", "QorBdg2dSection.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDb2dSection> section(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->isOutOfDate());
  }
}

TEST_F(QorBdgSectionCutTest, AnAbsentSelectionOrAnotherObjectAsLineMakesNothing)
{
  const std::size_t before = modelSpaceCount();
  KyDbObjectId id;
  // An empty selection is refused with a status of its own. A selection that the line simply
  // doesn't reach is a different matter and makes an empty section, as a later test shows.
  EXPECT_EQ(qorGenerateBdgSection(mLine, {}, {0, 0, 0}, QorBdgSectionKind::k2d, id),
            Kymo::eInvalidInput);
  // A wall stands in for the line here, and for the result in the update below. Both ids are good
  // and open well, so the refusal has to come from the kind of object.
  EXPECT_NE(qorGenerateBdgSection(mFront, {mBack}, {0, 0, 0}, QorBdgSectionKind::k3d, id),
            Kymo::eOk);
  EXPECT_NE(qorUpdateBdgSection(mFront), Kymo::eOk);
  EXPECT_EQ(modelSpaceCount(), before);
}

TEST_F(QorBdgSectionCutTest, AFailedGenerateLeavesTheLineAndItsResultsAlone)
{
  KyDbObjectId flat;
  ASSERT_EQ(
      qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 0, 0}, QorBdgSectionKind::k2d, flat),
      Kymo::eOk);
  {
    // A display set id that opens no display set: a 3d cut cannot be made.
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    // Changing the line marks the flat result, which is why the update follows: it clears the
    // mark, so that finding none at the end says something about the failed call.
    ASSERT_EQ(line->setDispRepSetId(mBack), Kymo::eOk);
  }
  ASSERT_EQ(qorUpdateBdgSection(flat), Kymo::eOk);
  // Counted after the flat result exists, so the figure must stay exactly the same across the
  // failed call.
  const std::size_t before = modelSpaceCount();
  KyDbObjectId solid;
  // The selection differs from the one the line holds, {mFront} against {mFront, mBack}. Had the
  // failed call stored its selection or left it behind, the list read below would show it.
  EXPECT_NE(qorGenerateBdgSection(mLine, {mFront}, {20000, 9000, 0}, QorBdgSectionKind::k3d, solid),
            Kymo::eOk);
  EXPECT_EQ(modelSpaceCount(), before);
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForRead);
    KyDbObjectIdArray objects;
    line->getObjectIds(objects);
    EXPECT_EQ(objects, KyDbObjectIdArray({mFront, mBack})) << "the line keeps its selection";
    EXPECT_EQ(line->dispRepSetId(), mBack);
  }
  KyDbOpenGuard<QorDb2dSection> section(flat, KyDbOpenMode::eForRead);
  EXPECT_FALSE(section->isOutOfDate()) << "the line's earlier result is not marked";
}

TEST_F(QorBdgSectionCutTest, AResultItsLockedLineCantKeepIsTakenAwayAgain)
{
  // On a locked layer the line is read but can't be written to keep the selection.
  KyDbObjectId layerId;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(mDb.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("LockedLine");
    ASSERT_EQ(layers->add(std::move(layer), layerId), Kymo::eOk);
  }
  {
    // The layer is made, given to the line and only then locked. Once it is locked, the line could
    // no longer be opened for write to be put on it.
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLayer(layerId), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(layer->setIsLocked(true), Kymo::eOk);
  }
  // Lists the ids and not just their number, so one object taking the place of another would be
  // noticed too.
  const auto standing = [&] {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForRead);
    std::vector<KyDbObjectId> ids;
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
    return ids;
  };
  const std::vector<KyDbObjectId> before = standing();
  // Each kind starts from the same state, since a refused call leaves nothing behind; the list
  // taken before the loop therefore holds for both rounds.
  for (QorBdgSectionKind kind : {QorBdgSectionKind::k2d, QorBdgSectionKind::k3d}) {
    KyDbObjectId id;
    EXPECT_NE(qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 0, 0}, kind, id), Kymo::eOk);
    // The caller's id must not name a result that has been taken away, so it comes back null.
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(standing(), before) << "no result is left behind";
    // Reading is still allowed on the locked layer, which is how the selection can be checked
    // without unlocking it.
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForRead);
    KyDbObjectIdArray objects;
    line->getObjectIds(objects);
    EXPECT_TRUE(objects.empty()) << "the line keeps no selection";
  }
}

TEST_F(QorBdgSectionCutTest, AResultSurvivesBothFileFormats)
{
  KyDbObjectId id;
  ASSERT_EQ(
      qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 9000, 0}, QorBdgSectionKind::k3d, id),
      Kymo::eOk);
  {
    // Sets the flag by hand to the value a new result doesn't have. A reader that skipped the
    // field would give false and fail.
    KyDbOpenGuard<QorDbBdgSection> result(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(result->setOutOfDate(true), Kymo::eOk);
  }
  for (const char* name : {"QorBdgSection.qdf", "QorBdgSection.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbBdgSection> result(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isOutOfDate());
    // The result finds its line through this id, so the reference has to lead to the line of the
    // drawing that was read. The handles are equal in both drawings, the ids need not be.
    EXPECT_EQ(result->clipVolumeId().handle(), mLine.handle());
  }
}

} // namespace

namespace {

TEST_F(QorBdgSectionCutTest, ADamagedResultRecordIsRefusedAndTheResultKept)
{
  KyDbObjectId id;
  ASSERT_EQ(
      qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 9000, 0}, QorBdgSectionKind::k3d, id),
      Kymo::eOk);
  KyDbOpenGuard<QorDbBdgSection> result(id, KyDbOpenMode::eForWrite);
  // The record is written with the flag true and the result then set back to false. From there on
  // the flag itself shows whether a read has taken effect.
  ASSERT_EQ(result->setOutOfDate(true), Kymo::eOk);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(result->qdfOutFields(&whole), Kymo::eOk);
  ASSERT_EQ(result->setOutOfDate(false), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Cut inside its own last field, the flag.
  KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size() - 1});
  EXPECT_NE(result->qdfInFields(&cut), Kymo::eOk);
  // All but the last byte could be read, yet the flag is still false: a field that is cut short
  // must not be taken as set.
  EXPECT_FALSE(result->isOutOfDate());
  KyDbQdfMemoryFiler intact(KyDb::kFileFiler, &mDb, bytes);
  EXPECT_EQ(result->qdfInFields(&intact), Kymo::eOk);
  EXPECT_TRUE(result->isOutOfDate());
  // Copied through DXF, as COPY does: the flag comes back, a damaged one does not change it.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(result->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // Back to false before the DXF reads, for the same reason as before the binary ones: the whole
  // record holds true, so both the refusal and the success can be seen.
  ASSERT_EQ(result->setOutOfDate(false), Kymo::eOk);
  // Code 290 carries a true or false value in DXF, so text in its place cannot be read as the
  // flag. Occurrence 0 is the first one in this class's part of the record.
  KyDbDxfMemoryFiler damaged(
      KyDb::kCopyFiler, &mDb,
      qorReplacedDxfGroup(items, "QorDbBdgSection", 290, 0, std::string("not a number")));
  EXPECT_NE(result->dxfInFields(&damaged), Kymo::eOk);
  EXPECT_FALSE(result->isOutOfDate());
  KyDbDxfMemoryFiler copied(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(result->dxfInFields(&copied), Kymo::eOk) << copied.errorMessage();
  EXPECT_TRUE(result->isOutOfDate());
}

} // namespace

namespace {

TEST_F(QorBdgSectionTest, TheDrawingsDefaultsLeaveALinesOwnSizes)
{
  // A clip volume's defaults (the registry's sizes and a square path) are no
  // line's: a line set up from the drawing keeps what it was made with.
  QorDbBdgSectionLine section;
  QorDbBdgElevLine elevation;
  // Both pointers are cast to the common base because the elements of such a list must have one
  // type. The elevation line is then tested through the same calls as the section line.
  for (QorDbBdgSectionLine* line : {static_cast<QorDbBdgSectionLine*>(&section),
                                    static_cast<QorDbBdgSectionLine*>(&elevation)}) {
    SCOPED_TRACE(line == &section ? "section" : "elevation");
    line->setObjectDefaults(&mDb);
    EXPECT_EQ(line->height(), QorBdgLineDefaults::kHeight);
    EXPECT_EQ(line->lowerExtension(), QorBdgLineDefaults::kLowerExtension);
    EXPECT_EQ(line->length1(), QorBdgLineDefaults::kSideLength);
    EXPECT_EQ(line->length2(), QorBdgLineDefaults::kSideLength);
    EXPECT_TRUE(line->path().empty());
  }
}

/// A block's entities in order, open for read by the caller's guards.
std::vector<KyDbObjectId> blockEntities(KyDbObjectId blockId)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  std::vector<KyDbObjectId> ids;
  // A block that can't be opened gives an empty list, which then fails the count the tests expect.
  if (!block)
    return ids;
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step())
    ids.push_back(it.objectId());
  return ids;
}

class QorBdgLabelDefinitionTest : public QorBdgSectionTest,
                                  public testing::WithParamInterface<QorBdgLabelKind> {
protected:
  // A label definition is expected to name exactly one block. With none this returns a null id
  // after reporting it, so that the caller's own checks fail and not the access to an empty list.
  KyDbObjectId blockOf(KyDbObjectId definition)
  {
    KyDbOpenGuard<QorDbMvBlockDef> opened(definition, KyDbOpenMode::eForRead);
    KyDbObjectIdArray blocks;
    if (opened)
      opened->getBlockIds(blocks);
    EXPECT_EQ(blocks.size(), 1u);
    return blocks.empty() ? KyDbObjectId() : blocks.front();
  }
};

TEST_P(QorBdgLabelDefinitionTest, ItsBlockHoldsTheHeadAndTheLabelsText)
{
  const KyDbObjectId definition = qorBdgLabelDefinition(&mDb, GetParam());
  ASSERT_FALSE(definition.isNull());
  KyDbObjectId named;
  // Looks the definition up by its name as well, which shows that it was filed in the drawing's
  // dictionary and not just created.
  QorDictMvBlockDef definitions(&mDb);
  ASSERT_TRUE(definitions.isValid());
  ASSERT_EQ(definitions.getAt(GetParam().definition, named), Kymo::eOk);
  EXPECT_EQ(named, definition);
  const KyDbObjectId block = blockOf(definition);
  KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->getName(), GetParam().block);
  const std::vector<KyDbObjectId> parts = blockEntities(block);
  // The parts are used by position below, the circle at 0 and the attribute at 5, so the count is
  // asserted before either is indexed.
  ASSERT_EQ(parts.size(), 6u);
  for (KyDbObjectId id : parts) {
    // On layer 0 by block: a label shows in its own layer's colour and linetype.
    KyDbOpenGuard<KyDbEntity> part(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(part->layerId(), mDb.layerZero());
    EXPECT_EQ(part->linetypeId(), mDb.byBlockLinetype());
    EXPECT_EQ(part->colorIndex(), 0);
  }
  KyDbOpenGuard<KyDbCircle> circle(parts[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->radius(), 2.0);
  // Opened as an attribute definition, so a plain text in sixth place would not do. The tag is
  // what a label's value is stored under, and the middle mode centres the text on the origin,
  // where the head's circle is expected to be.
  KyDbOpenGuard<KyDbAttributeDefinition> text(parts[5], KyDbOpenMode::eForRead);
  ASSERT_TRUE(text) << "the sixth part is the label's attribute";
  EXPECT_EQ(text->tag(), "LABEL");
  EXPECT_EQ(text->prompt(), "HHH");
  EXPECT_EQ(text->textString(), "XX");
  EXPECT_EQ(text->height(), 1.0);
  EXPECT_EQ(text->horizontalMode(), KyDbText::kTextMid);
  EXPECT_FALSE(text->isInvisible());
  EXPECT_TRUE(text->position().isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_TRUE(text->textStyle().isNull());
}

TEST_P(QorBdgLabelDefinitionTest, AnExistingDefinitionIsKeptAndALoneBlockRefilled)
{
  // A block of the label's name without a definition: emptied and filled anew.
  KyDbObjectId stray;
  {
    // The block is put in before any definition exists, so the call that follows meets a taken
    // name and has to decide what to do with the block that has it.
    KyDbOpenGuard<KyDbBlockTable> table(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(GetParam().block);
    ASSERT_EQ(table->add(std::move(block), stray), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(stray, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // One line of 50 stands for old content. If the block were filled without being emptied first,
    // the count below would be 7 and not 6.
    ASSERT_EQ(block->appendKyDbEntity(
                  id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(50, 0, 0))),
              Kymo::eOk);
  }
  const KyDbObjectId definition = qorBdgLabelDefinition(&mDb, GetParam());
  // The same block id is kept, so anything that already refers to the block goes on referring to
  // it.
  EXPECT_EQ(blockOf(definition), stray);
  EXPECT_EQ(blockEntities(stray).size(), 6u);
  // Asked again, the definition is found and its block left as it is.
  {
    // A line is added again, now that the definition exists. This time it has to survive: 6 parts
    // and this one make the 7 expected at the end, where a refill would give 6.
    KyDbOpenGuard<KyDbBlockTableRecord> block(stray, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    ASSERT_EQ(block->appendKyDbEntity(
                  id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(50, 0, 0))),
              Kymo::eOk);
  }
  EXPECT_EQ(qorBdgLabelDefinition(&mDb, GetParam()), definition);
  EXPECT_EQ(blockEntities(stray).size(), 7u);
}
INSTANTIATE_TEST_SUITE_P(Kinds, QorBdgLabelDefinitionTest,
                         testing::Values(kQorSectionLabel, kQorElevationLabel),
                         [](const auto& info) {
                           // Compared as a std::string, so by its characters and not by address.
                           // The two kinds have different layer keys, which gives the two tests
                           // different names.
                           return std::string(info.param.layerKey) == "ANNSXOBJ" ? "section"
                                                                                 : "elevation";
                         });

} // namespace

namespace {

/// One change of a line, made inside an undo group.
struct BdgLineUndoCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing. The
  // status comes back so that the test can tell a refused change from one that had no effect.
  Kymo::ErrorStatus (*change)(QorDbBdgSectionLine& line);
};
// Each value must differ from what addLine left, such as 40 against a lower extension of 200, or
// 7000 against sides of 1000 and 3000. A row that changed nothing would stop at the check before
// the undo. One row per setter keeps a field that isn't recorded for undo from hiding behind
// others that are.
const BdgLineUndoCase kBdgLineUndoCases[] = {
    {"path",
     [](QorDbBdgSectionLine& line) {
       return line.setPath({{0, 500, 0}, {3000, 500, 0}}, kGround);
     }},
    {"height", [](QorDbBdgSectionLine& line) { return line.setHeight(900); }},
    {"lowerExtension", [](QorDbBdgSectionLine& line) { return line.setLowerExtension(40); }},
    {"sideLength1", [](QorDbBdgSectionLine& line) { return line.setLength1(7000); }},
    {"sideLength2", [](QorDbBdgSectionLine& line) { return line.setLength2(7000); }},
    {"sideAngle1", [](QorDbBdgSectionLine& line) { return line.setAngle1(-0.5); }},
    {"sideAngle2", [](QorDbBdgSectionLine& line) { return line.setAngle2(0.5); }},
    {"modelExtents", [](QorDbBdgSectionLine& line) { return line.setUseModelExtents(true); }},
    {"reverse", [](QorDbBdgSectionLine& line) { return line.reverse(); }},
};
class QorBdgSectionLineUndo : public QorBdgSectionTest,
                              public testing::WithParamInterface<BdgLineUndoCase> {};

TEST_P(QorBdgSectionLineUndo, UndoGivesTheFieldBack)
{
  // A path with a corner, so undoing the path or reverse rows has three points to restore in
  // order, where the path row replaces them with two.
  const KyDbObjectId id = addLine({{0, 0, 0}, {4000, 0, 0}, {4000, 2000, 0}});
  const BdgLineShape before = shapeOf(id);
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    // The change is made and the line closed inside the group, so one undo call covers all of it.
    // The line was appended before the group and stays.
    KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(GetParam().change(*line), Kymo::eOk);
  }
  undo->endGroup();
  ASSERT_FALSE(shapeOf(id) == before) << "the change changed nothing";
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(shapeOf(id) == before);
}
INSTANTIATE_TEST_SUITE_P(Changes, QorBdgSectionLineUndo, testing::ValuesIn(kBdgLineUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BdgResultUndoCase {
  const char* name;
  QorBdgSectionKind kind;
};
class QorBdgSectionResultUndo : public QorBdgSectionCutTest,
                                public testing::WithParamInterface<BdgResultUndoCase> {
protected:
  // A result is one of two unrelated classes depending on its kind, so it is opened as an entity
  // and cast to each in turn. An entity of neither class counts as unmarked.
  bool isOutOfDate(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (const auto* result = QorDbBdgSection::cast(entity.get()))
      return result->isOutOfDate();
    const auto* section = QorDb2dSection::cast(entity.get());
    return section && section->isOutOfDate();
  }
  /// How far the result reaches: a cut of both walls reaches further than one of the front.
  double reachOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    KyDbExtents extents;
    // Returns 0 if there is nothing to measure, which can't pass for a real cut in the comparisons
    // made below.
    if (!entity || entity->getGeomExtents(extents) != Kymo::eOk || extents.isEmpty())
      return 0.0;
    // The diagonal of the extents is one number that shrinks when the far wall drops out,
    // whichever axis a kind of result lays it along.
    return extents.maxPoint().distanceTo(extents.minPoint());
  }
};

TEST_P(QorBdgSectionResultUndo, UndoingALineChangeTakesTheMarkBackToo)
{
  KyDbObjectId id;
  ASSERT_EQ(qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 0, 0}, GetParam().kind, id),
            Kymo::eOk);
  KyDbUndoController* undo = mDb.undoController();
  // The result was made before the group began, so undoing the group takes back the line's change
  // and the mark it caused, and leaves the result in place.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLength2(1000), Kymo::eOk);
  }
  undo->endGroup();
  ASSERT_TRUE(isOutOfDate(id));
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_FALSE(isOutOfDate(id));
  // The fixture's line never had its side lengths set, so the value to come back is the library's
  // default and not a figure from this file.
  EXPECT_EQ(shapeOf(mLine).length2, QorBdgLineDefaults::kSideLength);
}

TEST_P(QorBdgSectionResultUndo, UndoingAnUpdateGivesTheOldCutAndItsMark)
{
  // The editor's index built before the first cut, as picking the line builds
  // it in kymo: one first built inside a 3d cut leaves the walls out.
  kyedSpatialIndex(mDb).size();
  KyDbObjectId id;
  ASSERT_EQ(qorGenerateBdgSection(mLine, {mFront, mBack}, {20000, 0, 0}, GetParam().kind, id),
            Kymo::eOk);
  const double cut = reachOf(id);
  {
    // The line now reaches only the front wall.
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setPath({{3000, -1000, 0}, {3000, 2000, 0}}, kGround), Kymo::eOk);
  }
  ASSERT_TRUE(isOutOfDate(id));
  KyDbUndoController* undo = mDb.undoController();
  // Only the update is in the group. The path change that marked the result came earlier, so after
  // the undo the result must show the old cut and be marked again, as the line still has its new
  // path.
  undo->beginGroup();
  ASSERT_EQ(qorUpdateBdgSection(id), Kymo::eOk);
  undo->endGroup();
  ASSERT_FALSE(isOutOfDate(id));
  // The line now ends at y = 2000, well short of the back wall's face at 3900. Asking for at least
  // 1000 less makes sure that the wall really went, so that the exact comparison after the undo
  // has something to prove.
  ASSERT_LT(reachOf(id), cut - 1000.0);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(isOutOfDate(id));
  // The old reach has to come back as it was, not as a new cut would give it: the line still has
  // the short path, so cutting again could not reach this far.
  EXPECT_DOUBLE_EQ(reachOf(id), cut);
}
INSTANTIATE_TEST_SUITE_P(Kinds, QorBdgSectionResultUndo,
                         testing::Values(BdgResultUndoCase{"flat", QorBdgSectionKind::k2d},
                                         BdgResultUndoCase{"solid", QorBdgSectionKind::k3d}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(QorBdgSectionTest, LiveSectionsGoToTheSetsThatLookAcrossZOnceEach)
{
  ASSERT_TRUE(qorEnsureDefaultDispRepSets(&mDb));
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&mDb);
  ASSERT_NE(manager, nullptr);
  KyDbObjectId configId;
  ASSERT_EQ(manager->currentConfigurationId(configId), Kymo::eOk);
  // Kinds 2 and 4: the standard plan and section-and-elevation sets.
  const KyDbObjectId plan = qorStandardDispRepSetIdOfKind(2, &mDb);
  const KyDbObjectId side = qorStandardDispRepSetIdOfKind(4, &mDb);
  ASSERT_FALSE(plan.isNull());
  ASSERT_FALSE(side.isNull());
  KyDbObjectId fallback;
  {
    KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(config);
    fallback = config->defaultSetId();
    // Removes the first entry until none is left, as the entries behind it move up each time.
    // After that the configuration holds just the three directions added below.
    while (config->directionCount() > 0)
      ASSERT_EQ(config->removeDirection(0), Kymo::eOk);
    // The plan set is seen along z and the other two along x and y. A set is cut if it is looked
    // at across z, so the first is left out and the others are taken.
    ASSERT_EQ(config->appendDirection(KyGeVector3d::kZAxis, plan), Kymo::eOk);
    ASSERT_EQ(config->appendDirection(KyGeVector3d::kXAxis, side), Kymo::eOk);
    // The default set seen from the side as well is still switched once.
    ASSERT_EQ(config->appendDirection(KyGeVector3d::kYAxis, fallback), Kymo::eOk);
  }
  // Returns the set's list by value, so it can be compared after the guard has closed. An empty
  // list also stands for a set that did not open.
  const auto listed = [](KyDbObjectId setId) {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    return set ? set->clipVolumeIds() : KyDbObjectIdArray{};
  };
  const KyDbObjectId line = addLine({{0, 0, 0}, {4000, 0, 0}});
  // The call answers with the number of sets it changed. The fallback set qualifies twice, as
  // default and by the y direction, but counts once, so with the side set the sum is 2.
  EXPECT_EQ(qorSetLiveSections(&mDb, {line}, true), 2);
  EXPECT_EQ(listed(fallback), KyDbObjectIdArray{line});
  EXPECT_EQ(listed(side), KyDbObjectIdArray{line});
  EXPECT_TRUE(listed(plan).empty()) << "a plan set is not cut";
  // The line is in both lists already, so nothing changes and the answer is 0. The size check that
  // follows makes sure it was not entered a second time.
  EXPECT_EQ(qorSetLiveSections(&mDb, {line}, true), 0);
  EXPECT_EQ(listed(side).size(), 1u);
  EXPECT_EQ(qorSetLiveSections(&mDb, {line}, false), 2);
  EXPECT_TRUE(listed(fallback).empty());
  EXPECT_TRUE(listed(side).empty());
  // Switching off what is already off changes no set either, so the call can be repeated in both
  // directions.
  EXPECT_EQ(qorSetLiveSections(&mDb, {line}, false), 0);
}

} // namespace

namespace {

TEST_F(QorBdgSectionTest, LabelsTakeTheAnnotationSizeUnlessTheirViewsShowSeveralBlocks)
{
  const QorRegDefsUser preferences(&mDb, qorEdifexCoreApp(), "Preferences", "QorCore40");
  // Cleared so that the first call below finds no stored preference. Afterwards getInt is given -1
  // as its fallback, so that a 0 read there must really have been stored.
  preferences.setString("UseLegacyMvBlockScaling", nullptr);
  const double annotation = qorAnnotationTextHeight(&mDb);
  // The scales told apart below are this height and 1.0, so the test makes sense only while the
  // two differ.
  ASSERT_GT(annotation, 1.0);
  const KyDbObjectId definition = qorBdgLabelDefinition(&mDb, kQorSectionLabel);
  EXPECT_EQ(qorBdgLabelScale(&mDb, definition), annotation);
  EXPECT_EQ(preferences.getInt("UseLegacyMvBlockScaling", -1), 0) << "stored when missing";
  {
    // A second view of another block: blocks drawn at their own sizes.
    KyDbOpenGuard<QorDbMvBlockDef> opened(definition, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(opened);
    // The part belongs to the definition and is used only while the definition is open. The new
    // view is handed over to it by the append.
    QorMvBlockDispRepDef* part = opened->data()->dispRepDefAt(0);
    ASSERT_NE(part, nullptr);
    auto view = std::make_unique<QorMvBlockViewDefinition>();
    // Model space serves merely as a block other than the label's own. What it contains plays no
    // role in the scale asked for.
    view->setBlockId(mDb.modelSpaceId());
    view->setViewOn(kQorMvViewFront, true);
    ASSERT_EQ(part->appendViewDefinition(std::move(view)), Kymo::eOk);
  }
  EXPECT_EQ(qorBdgLabelScale(&mDb, definition), 1.0);
  ASSERT_TRUE(preferences.setInt("UseLegacyMvBlockScaling", 1));
  EXPECT_EQ(qorBdgLabelScale(&mDb, definition), annotation) << "the legacy rule keeps the size";
  // Leaves the preference cleared, as it was after the first step, so that the 1 stored above does
  // not stay behind.
  preferences.setString("UseLegacyMvBlockScaling", nullptr);
}

/// A drawing unit and the sizes a new line takes in it.
struct BdgUnitSizesCase {
  const char* name;
  int unit;
  double height, lower;
};
// The metric rows are the same size converted, 5000 mm being 5 m. So are the other two, 240 in
// being 20 ft and 48 in being 4 ft. Between the pairs the sizes are rounded and not converted, as
// 5000 mm would be about 196.85 in.
const BdgUnitSizesCase kBdgUnitSizesCases[] = {
    {"millimetres", QorUnitCode::kMillimeter, 5000, 1000},
    {"metres", QorUnitCode::kMeter, 5, 1},
    {"inches", QorUnitCode::kInch, 240, 48},
    {"feet", QorUnitCode::kFoot, 20, 4},
};
class QorBdgLineUnitSizes : public QorBdgSectionTest,
                            public testing::WithParamInterface<BdgUnitSizesCase> {};

TEST_P(QorBdgLineUnitSizes, ANewLineIsSizedInTheDrawingsUnit)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(setUp->setLinearUnit(GetParam().unit), Kymo::eOk);
  // Closed by hand, because this is a plain pointer and no guard. The sizes are asked for only
  // after that, when the new unit is in the drawing.
  setUp->close();
  const QorBdgLineSizes sizes = qorNewBdgLineSizes(&mDb);
  EXPECT_NEAR(sizes.height, GetParam().height, 1e-9);
  EXPECT_NEAR(sizes.lowerExtension, GetParam().lower, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Units, QorBdgLineUnitSizes, testing::ValuesIn(kBdgUnitSizesCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A line kind and result kind, and the layer key the result takes.
struct BdgResultLayerCase {
  const char* name;
  bool elevation;
  QorBdgSectionKind kind;
  const char* key;
};
const BdgResultLayerCase kBdgResultLayerCases[] = {
    {"section3d", false, QorBdgSectionKind::k3d, "SECT"},
    {"section2d", false, QorBdgSectionKind::k2d, "SECTHIDE"},
    {"elevation3d", true, QorBdgSectionKind::k3d, "ELEV"},
    {"elevation2d", true, QorBdgSectionKind::k2d, "ELEVHIDE"},
};
class QorBdgSectionResultLayer : public QorBdgSectionCutTest,
                                 public testing::WithParamInterface<BdgResultLayerCase> {};

TEST_P(QorBdgSectionResultLayer, AResultGoesOnItsKindsLayerKey)
{
  const BdgResultLayerCase& c = GetParam();
  // A current layer of its own, where the result would go without its key.
  KyDbObjectId current;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(mDb.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("Drafting");
    ASSERT_EQ(layers->add(std::move(layer), current), Kymo::eOk);
  }
  // Made current so that a result which ignored its key would land on this layer and be told apart
  // from one on the key's layer.
  ASSERT_EQ(mDb.setClayer(current), Kymo::eOk);
  // The drawing's layer-key style puts the key on a layer of its name.
  {
    QorDictLayerKeyStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // A borrowed view of the record, which the unique_ptr still owns. It may be used until the
    // record is moved into the dictionary below, and not after.
    auto* style = QorDbLayerKeyStyle::cast(record.get());
    ASSERT_NE(style, nullptr);
    // Fills the style with its key definitions, which have to be there before one can be found by
    // key and given a new layer name.
    style->styleImp()->applyObjectDefaults(&mDb);
    QorLayerKeyDefinition* definition = style->styleImp()->findDefinition(c.key);
    ASSERT_NE(definition, nullptr);
    // Key SECT thus leads to layer A-SECT. A name that differs from the key shows that the style
    // was consulted and the key not simply used as a layer name.
    definition->setLayerName(std::string("A-") + c.key);
    ASSERT_EQ(styles.setAt("Sectioned", std::move(record)), Kymo::eOk);
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    // The style takes effect through the drawing's setting and not by being in the dictionary, so
    // it is named here before the result is made.
    EXPECT_EQ(setUp->setLayerStandard("Sectioned"), Kymo::eOk);
    setUp->close();
  }
  // A line of the wanted kind is made at the place of the fixture's own, so it crosses the same
  // two walls. The kind of line picks SECT or ELEV, the kind of result the plain key or the one
  // ending in HIDE.
  const KyDbObjectId line = c.elevation
                                ? addLine<QorDbBdgElevLine>({{3000, -1000, 0}, {3000, 5000, 0}})
                                : addLine({{3000, -1000, 0}, {3000, 5000, 0}});
  KyDbObjectId id;
  ASSERT_EQ(qorGenerateBdgSection(line, {mFront, mBack}, {20000, 0, 0}, c.kind, id), Kymo::eOk);
  KyDbObjectId want;
  ASSERT_EQ(QorDictLayerKeyStyle(&mDb).getLayerForKey(c.key, want), Kymo::eOk);
  ASSERT_FALSE(want.isNull());
  KyDbOpenGuard<KyDbEntity> result(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->layerId(), want);
  KyDbOpenGuard<KyDbLayerTableRecord> layer(result->layerId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(layer);
  // The id was compared with what the style gives for the key; the name is checked too, so that a
  // wrong layer returned by both ways would not pass.
  EXPECT_EQ(layer->getName(), std::string("A-") + c.key);
}
INSTANTIATE_TEST_SUITE_P(Kinds, QorBdgSectionResultLayer, testing::ValuesIn(kBdgResultLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A path across three walls, each square to one of the segments of the
/// two-jog path (0,0)-(2000,0)-(2000,1000)-(4000,1000), and the cut faces
/// its section shows, unfolded along the path.
struct BdgJogCase {
  const char* name;
  std::vector<KyGePoint3d> path;
  // Listed from the path's start to its end, the order in which ringBoxes returns them.
  std::vector<BdgRingBox> cuts;
};
// Unfolded, the segments cover u from 0 to 2000, 2000 to 3000 and 3000 to 5000. The first wall
// crosses at x = 1000, so u is 1000. The second crosses at y = 500 on the jog, so u is 2000 + 500.
// The third crosses at x = 3000 on the last segment, so u is 3000 + 1000. Each is 100 either way.
const BdgRingBox kFirstWallCut{900, 1100, 0, 2700}, kSecondWallCut{2400, 2600, 0, 2700},
    kThirdWallCut{3900, 4100, 0, 2700};
const BdgJogCase kBdgJogCases[] = {
    {"straight", {{0, 0, 0}, {2000, 0, 0}}, {kFirstWallCut}},
    {"oneJog", {{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}}, {kFirstWallCut, kSecondWallCut}},
    {"twoJogs",
     {{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {4000, 1000, 0}},
     {kFirstWallCut, kSecondWallCut, kThirdWallCut}},
};
class QorBdgSectionJoggedPath : public QorBdgSectionTest,
                                public testing::WithParamInterface<BdgJogCase> {};

TEST_P(QorBdgSectionJoggedPath, EverySegmentCutsWhatCrossesIt)
{
  // All three walls are selected in every row, so the shorter paths also have to leave out the
  // walls they don't cross. Each wall reaches 500 to both sides of its segment.
  const KyDbObjectIdArray walls = {addWall({1000, -500, 0}, {1000, 500, 0}),
                                   addWall({1500, 500, 0}, {2500, 500, 0}),
                                   addWall({3000, 500, 0}, {3000, 1500, 0})};
  auto line = std::make_unique<QorDbBdgSectionLine>();
  ASSERT_EQ(line->setPath(GetParam().path, kGround), Kymo::eOk);
  ASSERT_EQ(line->setLength1(1500), Kymo::eOk);
  ASSERT_EQ(line->setLength2(1500), Kymo::eOk);
  ASSERT_EQ(line->setUseModelExtents(true), Kymo::eOk);
  KyDbObjectId lineId, id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(line), lineId, &mDb), Kymo::eOk);
  ASSERT_EQ(qorGenerateBdgSection(lineId, walls, {20000, 0, 0}, QorBdgSectionKind::k2d, id),
            Kymo::eOk);
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(section && section->profile());
  const std::vector<BdgRingBox> rings = ringBoxes(*section->profile());
  // The counts must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(rings.size(), GetParam().cuts.size());
  for (std::size_t i = 0; i < rings.size(); ++i)
    expectRing(rings[i], GetParam().cuts[i]);
}
INSTANTIATE_TEST_SUITE_P(Paths, QorBdgSectionJoggedPath, testing::ValuesIn(kBdgJogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorBdgSectionTest, ASelectionTheLineDoesNotReachMakesAnEmptySection)
{
  // The sides reach 1000 and 3000 from the line, and the wall stands 50000 away, so neither the
  // cut nor the view beyond it can meet the wall.
  const KyDbObjectId line = addLine({{0, 0, 0}, {4000, 0, 0}});
  const KyDbObjectId far = addWall({0, 50000, 0}, {4000, 50000, 0});
  KyDbObjectId id;
  ASSERT_EQ(qorGenerateBdgSection(line, {far}, {20000, 0, 0}, QorBdgSectionKind::k2d, id),
            Kymo::eOk);
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(section);
  EXPECT_TRUE(section->location().isEqualTo(KyGePoint3d(20000, 0, 0)));
  EXPECT_EQ(section->segmentCount(), 0);
  // No cut may be expressed by an absent profile or by one without rings. Both are accepted, as
  // either draws nothing.
  EXPECT_TRUE(!section->profile() || section->profile()->numRings() == 0);
}

TEST_F(QorBdgSectionTest, TheCurvedEdgeOfASpheresCutIsKeptAsShortChords)
{
  std::unique_ptr<QorDbMassElem> round = QorDbMassElem::create(kQorMassElemSphere);
  ASSERT_EQ(round->setRadius(500), Kymo::eOk);
  KyDbObjectId id, lineId, sectionId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(round), id, &mDb), Kymo::eOk);
  // The line runs through the centre, so the cut is a circle 500 round.
  const Formix::Interval3d body = qorInterferenceBody(id).interval();
  const KyGePoint3d centre((body.lower.x + body.upper.x) / 2, (body.lower.y + body.upper.y) / 2,
                           body.lower.z + 500);
  auto line = std::make_unique<QorDbBdgSectionLine>();
  // The path extends 2000 to both sides of the centre while the sphere has a radius of 500, so the
  // whole circle falls within the line and neither end clips it.
  ASSERT_EQ(
      line->setPath({{centre.x - 2000, centre.y, 0}, {centre.x + 2000, centre.y, 0}}, kGround),
      Kymo::eOk);
  ASSERT_EQ(line->setUseModelExtents(true), Kymo::eOk);
  ASSERT_EQ(qorAppendToModelSpace(std::move(line), lineId, &mDb), Kymo::eOk);
  ASSERT_EQ(qorGenerateBdgSection(lineId, {id}, {0, 0, 0}, QorBdgSectionKind::k2d, sectionId),
            Kymo::eOk);
  KyDbOpenGuard<QorDb2dSection> section(sectionId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(section);
  int cuts = 0, seen = 0;
  for (int g = 0; g < section->groupCount(); ++g) {
    Qor2dSectionSegmentGroup* group = section->groupAt(g);
    // Surface segments are summed for the last check. The group may be null, which the loop below
    // tests as well.
    seen += group ? group->surfaceCount() : 0;
    for (int s = 0; group && s < group->sectionCount(); ++s) {
      const QorSectionSegment* segment = group->sectionSegmentAt(s);
      ++cuts;
      // The circle is 1000 across, and 16 equal chords of it would be about 195 long. A limit of
      // 200 together with more than 16 pieces rules out a coarse outline and a single segment
      // across the circle.
      EXPECT_LT(segment->startPoint().distanceTo(segment->endPoint()), 200.0)
          << "a chord across the curve";
    }
  }
  EXPECT_GT(cuts, 16) << "the curve is drawn in short pieces";
  // The half sphere beyond the cut shows no edge but the cut's own circle,
  // which lies in the cut plane and is the cut's to draw.
  EXPECT_EQ(seen, 0);
}

} // namespace

namespace {

/// Two results of one line, one cut from the front wall and one from the
/// back: each keeps its own selection however the line was given others.
struct BdgTwoSelectionsCase {
  const char* name;
  QorBdgSectionKind front, back;
};
// Both orders of the mixed pair are listed, since the second result is the one whose selection the
// line holds last, and that could matter differently for the two kinds.
const BdgTwoSelectionsCase kBdgTwoSelectionsCases[] = {
    {"bothFlat", QorBdgSectionKind::k2d, QorBdgSectionKind::k2d},
    {"bothSolid", QorBdgSectionKind::k3d, QorBdgSectionKind::k3d},
    {"flatThenSolid", QorBdgSectionKind::k2d, QorBdgSectionKind::k3d},
    {"solidThenFlat", QorBdgSectionKind::k3d, QorBdgSectionKind::k2d},
};

/// A result's reach in the drawing, compared with what a fresh cut reaches.
struct BdgResultExtent {
  KyGePoint3d low, high;
  bool operator==(const BdgResultExtent& other) const
  {
    // Extents of an updated and a fresh result come from separate cuts, so they are compared
    // within 1e-6 in place of the point class's own tolerance.
    return low.isEqualTo(other.low, KyGeTol(1e-6, 1e-6)) &&
           high.isEqualTo(other.high, KyGeTol(1e-6, 1e-6));
  }
};

class QorBdgSectionOwnSelection : public QorBdgSectionCutTest {
protected:
  // Each result is cut with the fixture's line and placed at the same point, so the extents of two
  // results differ only by what was cut. The call also makes the objects the line's latest
  // selection.
  KyDbObjectId generate(const KyDbObjectIdArray& objects, QorBdgSectionKind kind)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorGenerateBdgSection(mLine, objects, {20000, 0, 0}, kind, id), Kymo::eOk);
    return id;
  }
  BdgResultExtent extentOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    KyDbExtents extents;
    // The conditions run from left to right, so a failed open is reported without touching the
    // entity, and the extents are tested only after they were filled.
    EXPECT_TRUE(entity && entity->getGeomExtents(extents) == Kymo::eOk && !extents.isEmpty());
    return {extents.minPoint(), extents.maxPoint()};
  }
  bool isMarked(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (const auto* result = QorDbBdgSection::cast(entity.get()))
      return result->isOutOfDate();
    const auto* section = QorDb2dSection::cast(entity.get());
    return section && section->isOutOfDate();
  }
  std::vector<QorBdgResultObjects> listsOf(KyDbObjectId line)
  {
    KyDbOpenGuard<QorDbBdgSectionLine> opened(line, KyDbOpenMode::eForRead);
    EXPECT_TRUE(opened);
    // Returns a copy of the lists, so a test can hold them beyond the guard and compare them with
    // what the line has later.
    return opened ? opened->resultObjectLists() : std::vector<QorBdgResultObjects>{};
  }
};

class QorBdgSectionTwoSelections : public QorBdgSectionOwnSelection,
                                   public testing::WithParamInterface<BdgTwoSelectionsCase> {};

TEST_P(QorBdgSectionTwoSelections, EachResultIsUpdatedFromItsOwnSelection)
{
  const BdgTwoSelectionsCase& c = GetParam();
  // After these two calls the line's latest selection is the back wall. An update of the front
  // result that used it would cut the wrong wall, which is the case this test is made for.
  const KyDbObjectId front = generate({mFront}, c.front);
  const KyDbObjectId back = generate({mBack}, c.back);
  EXPECT_FALSE(isMarked(front)) << "a later result of the line changes nothing of an earlier one";
  // The walls move by different amounts and in opposite directions, so the two expected extents
  // can't come out alike by accident.
  move(mBack, KyGeVector3d(0, 500, 0));
  move(mFront, KyGeVector3d(0, -300, 0));
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLength2(4000), Kymo::eOk);
  }
  // Updated before the fresh cuts below are made, because each of those gives the line yet another
  // latest selection and entries for more results.
  ASSERT_EQ(qorUpdateBdgSection(front), Kymo::eOk);
  ASSERT_EQ(qorUpdateBdgSection(back), Kymo::eOk);
  // Fresh cuts of each wall where it stands now are what the updates must give.
  const BdgResultExtent frontNow = extentOf(generate({mFront}, c.front));
  const BdgResultExtent backNow = extentOf(generate({mBack}, c.back));
  // If the fresh cuts were equal, the two comparisons that follow could not tell one wall's cut
  // from the other's.
  ASSERT_FALSE(frontNow == backNow);
  EXPECT_TRUE(extentOf(front) == frontNow) << "the front result cuts the front wall alone";
  EXPECT_TRUE(extentOf(back) == backNow) << "the back result cuts the back wall alone";
  EXPECT_FALSE(isMarked(front));
  EXPECT_FALSE(isMarked(back));
}
INSTANTIATE_TEST_SUITE_P(Kinds, QorBdgSectionTwoSelections,
                         testing::ValuesIn(kBdgTwoSelectionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A line's record without its results' lists, as lines were filed before.
std::vector<KyDbDxfItem> withoutResultLists(const std::vector<KyDbDxfItem>& items)
{
  std::vector<KyDbDxfItem> kept;
  // Turns on at the marker, code 100, of the line's own class and stays on to the end. Items with
  // the same codes in the parts before it belong to other classes and are kept.
  bool inLevel = false;
  for (const KyDbDxfItem& item : items) {
    inLevel = inLevel || (item.code == 100 && item.asString() == "QorDbBdgSectionLine");
    // Code 332 names a result and 331 an object cut for it. Both have to go together, since an
    // object without a result before it is refused on reading.
    if (!inLevel || (item.code != 331 && item.code != 332))
      kept.push_back(item);
  }
  return kept;
}

TEST_F(QorBdgSectionOwnSelection, AResultTheLineKeepsNoListForCutsTheLinesLastSelection)
{
  const KyDbObjectId front = generate({mFront}, QorBdgSectionKind::k2d);
  const BdgResultExtent frontCut = extentOf(front);
  generate({mBack}, QorBdgSectionKind::k2d);
  // The second cut of the back wall is the one measured, and it makes {mBack} the latest selection
  // once more. This is the extent the front result is expected to take on.
  const BdgResultExtent backCut = extentOf(generate({mBack}, QorBdgSectionKind::k2d));
  {
    KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(line->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
    // Reads the thinned record back into the same line. Its latest selection is still filed there,
    // only the lists per result are gone, as the assertion after the read confirms.
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, withoutResultLists(out.items()));
    ASSERT_EQ(line->dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    ASSERT_TRUE(line->resultObjectLists().empty());
  }
  // With no list to go by, the update falls back to the line's latest selection. The front result
  // therefore stops being a cut of the front wall and becomes equal to the back wall's.
  ASSERT_EQ(qorUpdateBdgSection(front), Kymo::eOk);
  EXPECT_FALSE(extentOf(front) == frontCut);
  EXPECT_TRUE(extentOf(front) == backCut);
}

TEST_F(QorBdgSectionOwnSelection, TheListsSurviveBothFileFormats)
{
  const KyDbObjectId front = generate({mFront}, QorBdgSectionKind::k2d);
  // Two objects in an order unlike that of their creation, so a reader that sorted them or kept
  // just one is found out by the checks by position.
  const KyDbObjectId back = generate({mBack, mFront}, QorBdgSectionKind::k3d);
  for (const char* name : {"QorBdgResultLists.qdf", "QorBdgResultLists.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId line;
    ASSERT_EQ(read.getKyDbObjectId(line, mLine.handle()), Kymo::eOk);
    const std::vector<QorBdgResultObjects> lists = listsOf(line);
    // The sizes are asserted before the lists are indexed. Results and objects are compared by
    // handle, as the drawing read has ids of its own.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].result.handle(), front.handle());
    ASSERT_EQ(lists[0].objects.size(), 1u);
    EXPECT_EQ(lists[0].objects[0].handle(), mFront.handle());
    EXPECT_EQ(lists[1].result.handle(), back.handle());
    ASSERT_EQ(lists[1].objects.size(), 2u);
    EXPECT_EQ(lists[1].objects[0].handle(), mBack.handle());
    EXPECT_EQ(lists[1].objects[1].handle(), mFront.handle());
  }
}

TEST_F(QorBdgSectionOwnSelection, UndoingAGenerateTakesItsListBack)
{
  // Made outside the group, so its list has to survive the undo while that of the second result
  // goes.
  const KyDbObjectId front = generate({mFront}, QorBdgSectionKind::k2d);
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  generate({mBack}, QorBdgSectionKind::k3d);
  undo->endGroup();
  ASSERT_EQ(listsOf(mLine).size(), 2u);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  const std::vector<QorBdgResultObjects> lists = listsOf(mLine);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].result, front);
  KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForRead);
  KyDbObjectIdArray last;
  line->getObjectIds(last);
  // A generate writes two things to the line, the list for the result and the latest selection.
  // Checking the second shows that the undo covers both.
  EXPECT_EQ(last, KyDbObjectIdArray({mFront})) << "the line's last selection comes back too";
}

TEST_F(QorBdgSectionOwnSelection, AResultsListIsReplacedAndANullResultRefused)
{
  const KyDbObjectId front = generate({mFront}, QorBdgSectionKind::k2d);
  KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
  // The front result has a list already from being generated. Setting it again must replace that
  // list, so there is still one entry afterwards, now with the two objects in the order given.
  ASSERT_EQ(line->setResultObjects(front, {mBack, mFront}), Kymo::eOk);
  // A null id names no result, so the call is refused, and the checks below show that the list set
  // just before is unchanged.
  EXPECT_EQ(line->setResultObjects(KyDbObjectId(), {mBack}), Kymo::eInvalidInput);
  ASSERT_EQ(line->resultObjectLists().size(), 1u);
  EXPECT_EQ(line->resultObjectLists()[0].objects, KyDbObjectIdArray({mBack, mFront}));
}

class QorBdgSectionLineGone : public QorBdgSectionOwnSelection,
                              public testing::WithParamInterface<BdgResultUndoCase> {};

TEST_P(QorBdgSectionLineGone, AnUpdateIsRefusedAndTheResultKept)
{
  const KyDbObjectId id = generate({mFront, mBack}, GetParam().kind);
  const BdgResultExtent made = extentOf(id);
  {
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->erase(), Kymo::eOk);
  }
  // Moves the wall so that an update which went through in spite of the erased line would change
  // the extents, and the last comparison could see it.
  move(mBack, KyGeVector3d(0, 500, 0));
  EXPECT_EQ(qorUpdateBdgSection(id), Kymo::eInvalidInput);
  EXPECT_TRUE(extentOf(id) == made);
}
INSTANTIATE_TEST_SUITE_P(Kinds, QorBdgSectionLineGone,
                         testing::Values(BdgResultUndoCase{"flat", QorBdgSectionKind::k2d},
                                         BdgResultUndoCase{"solid", QorBdgSectionKind::k3d}),
                         [](const auto& info) { return std::string(info.param.name); });

/// What a copy of the results names, with or without their line.
struct BdgCopyCase {
  const char* name;
  bool withLine;
};
const BdgCopyCase kBdgCopyCases[] = {{"resultsAlone", false}, {"withTheirLine", true}};
class QorBdgSectionCopiedLists : public QorBdgSectionOwnSelection,
                                 public testing::WithParamInterface<BdgCopyCase> {};

TEST_P(QorBdgSectionCopiedLists, ACopiedResultIsUpdatedFromItsSourcesSelection)
{
  const KyDbObjectId front = generate({mFront}, QorBdgSectionKind::k2d);
  const KyDbObjectId back = generate({mBack}, QorBdgSectionKind::k3d);
  KyDbObjectIdArray copied = {front, back};
  // Copied with its line, a result should belong to the copied line; copied alone, it stays with
  // the line it came from. Both rows go through the same checks on whichever line that is.
  if (GetParam().withLine)
    copied.push_back(mLine);
  KyDbIdMapping mapping;
  ASSERT_EQ(mDb.deepCloneObjects(copied, mDb.modelSpaceId(), mapping), Kymo::eOk);
  // The pair is looked up by its source id, and its value is then the copy's id. An object that
  // wasn't mapped is reported here.
  const auto cloneOf = [&](KyDbObjectId id) {
    KyDbIdPair pair(id, KyDbObjectId(), false);
    EXPECT_TRUE(mapping.compute(pair));
    return pair.value();
  };
  const KyDbObjectId line = GetParam().withLine ? cloneOf(mLine) : mLine;
  KyDbObjectIdArray objects;
  {
    KyDbOpenGuard<QorDbBdgSectionLine> opened(line, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    // The walls were not among the copied objects, so the copies' lists must still name the walls
    // the sources were cut from.
    EXPECT_TRUE(opened->resultObjects(cloneOf(front), objects));
    EXPECT_EQ(objects, KyDbObjectIdArray({mFront}));
    EXPECT_TRUE(opened->resultObjects(cloneOf(back), objects));
    EXPECT_EQ(objects, KyDbObjectIdArray({mBack}));
  }
  // The copy of the front result is still a cut of the front wall alone.
  const BdgResultExtent frontCut = extentOf(front);
  // The later generate left {mBack} as the latest selection, so a copy without a list of its own
  // would turn into a cut of the back wall here.
  ASSERT_EQ(qorUpdateBdgSection(cloneOf(front)), Kymo::eOk);
  EXPECT_TRUE(extentOf(cloneOf(front)) == frontCut);
}
INSTANTIATE_TEST_SUITE_P(Copies, QorBdgSectionCopiedLists, testing::ValuesIn(kBdgCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorBdgSectionOwnSelection, ADamagedListIsRefusedAndTheLineKept)
{
  const KyDbObjectId front = generate({mFront}, QorBdgSectionKind::k2d);
  generate({mBack}, QorBdgSectionKind::k2d);
  // Copies taken before any damaged read, because the line is then changed in place if a read goes
  // wrong.
  const std::vector<QorBdgResultObjects> kept = listsOf(mLine);
  const BdgLineShape shape = shapeOf(mLine);
  KyDbOpenGuard<QorDbBdgSectionLine> line(mLine, KyDbOpenMode::eForWrite);
  // Run after each read. An ASSERT in it returns from the lambda, which is what keeps the loop
  // from indexing lists of another length.
  const auto expectKept = [&] {
    ASSERT_EQ(line->resultObjectLists().size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(line->resultObjectLists()[i].result, kept[i].result);
      EXPECT_EQ(line->resultObjectLists()[i].objects, kept[i].objects);
    }
    EXPECT_TRUE(BdgLineShape::of(*line) == shape);
  };
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(line->qdfOutFields(&whole), Kymo::eOk);
  std::vector<std::uint8_t> bytes = whole.buffer();
  {
    SCOPED_TRACE("cut inside the last list");
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size() - 4});
    EXPECT_NE(line->qdfInFields(&cut), Kymo::eOk);
    expectKept();
  }
  {
    SCOPED_TRACE("more lists than the record holds");
    // The count closes the record of a line without lists that names as
    // many objects to cut.
    const KyDbObjectId bareId = addLine({{3000, -1000, 0}, {3000, 5000, 0}});
    // This line has the same number of path points and one object to cut, like mLine after its
    // latest generate, so both records are equally long up to the count of lists. In this one the
    // count comes last, which makes its place the record's size minus 4.
    KyDbOpenGuard<QorDbBdgSectionLine> bare(bareId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(bare->setObjectIds({mBack}), Kymo::eOk);
    KyDbQdfMemoryFiler none(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(bare->qdfOutFields(&none), Kymo::eOk);
    const std::size_t at = none.buffer().size() - 4;
    // Checks the place before anything is overwritten: two lists are filed as 2, 0, 0, 0, low byte
    // first. If the record's layout changed, this would stop the test and not some other field be
    // altered unnoticed.
    ASSERT_EQ(std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + 4),
              std::vector<std::uint8_t>({2, 0, 0, 0}))
        << "the count of the two lists";
    std::vector<std::uint8_t> many = bytes;
    // Setting the high byte turns the count of 2 into 0x7F000002, over two thousand million lists.
    // The reader has to refuse it and leave the line as it was, as the record ends long before
    // that.
    many[at + 3] = 0x7F;
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, many);
    EXPECT_NE(line->qdfInFields(&in), Kymo::eOk);
    expectKept();
  }
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(line->dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  std::vector<KyDbDxfItem> objectFirst = items;
  const auto firstResult = std::find_if(objectFirst.begin(), objectFirst.end(),
                                        [](const KyDbDxfItem& item) { return item.code == 332; });
  ASSERT_NE(firstResult, objectFirst.end());
  // Changes the first result's code into that of an object, so that an object comes before any
  // result has been named.
  firstResult->code = 331;
  const struct {
    const char* name;
    std::vector<KyDbDxfItem> items;
  } damages[] = {
      {"aResultThatIsNoId",
       qorReplacedDxfGroup(items, "QorDbBdgSectionLine", 332, 1, std::string("not an id"))},
      {"anObjectBeforeAnyResult", objectFirst},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, damage.items);
    EXPECT_NE(line->dxfInFields(&in), Kymo::eOk);
    expectKept();
  }
  // The same items without damage are read last. They must be accepted and give the lists that
  // were there, which ties the refusals above to the alterations.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(line->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  expectKept();
  EXPECT_EQ(line->resultObjectLists().front().result, front);
}

} // namespace
