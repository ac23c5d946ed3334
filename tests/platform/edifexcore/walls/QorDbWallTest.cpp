// QorDbWallTest.cpp - walls and wall styles: every value, record and cut line
// through both file formats, copies and undo; refusals that change nothing;
// style components and their widths; damaged records and the audit; a
// style that a transaction holds open still read by its walls.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "FormixBody.h"
#include "KyDbAlloc.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorClassNumbers.h"
#include "QorDbWall.h"
#include "QorDesc.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorLibraryClassChecks.h"
#include "QorSpaces.h"
#include "QorWallAutomation.h"

namespace {

using QorDbWallTest = QorEdifexTestDrawing;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The ASSERT_ macros of gtest return from a void function, so a helper that gives a value back can
// use EXPECT_ alone: an invalid dictionary is recorded as a failure and the test runs on with
// whatever id comes out. The same holds for the other helpers below that return a value.
template <class Dictionary> KyDbObjectId standardOf(KyDbDatabase* db)
{
  Dictionary dictionary(db);
  EXPECT_TRUE(dictionary.isValid());
  return dictionary.getStandardRecordId();
}

// Starts from the plain wall width and subtracts the operand, so for a wall of width 300 and an
// operand of 50 it evaluates to 0 + (300 - 50) = 250. For kMinus the two setters may come in
// either order; kDivide would need its operand set first, as a zero operand is refused.
QorInstanceBasedValue baseWidthMinus(double operand)
{
  QorInstanceBasedValue value = QorInstanceBasedValue::wallWidth();
  EXPECT_EQ(value.setOperation(QorInstanceBasedValue::kMinus), Kymo::eOk);
  EXPECT_EQ(value.setOperand(operand), Kymo::eOk);
  return value;
}

// Builds a component that belongs to no style yet. The name is made from the id, "Component 7" for
// 7, and a later test compares against that very text. An edge of {} is a default value, which
// puts the component's edge on the baseline.
std::unique_ptr<QorWallStyleComp> component(std::uint16_t id, const QorInstanceBasedValue& width,
                                            const QorInstanceBasedValue& edge)
{
  auto made = std::make_unique<QorWallStyleComp>();
  made->setId(id);
  made->setName("Component " + std::to_string(id));
  EXPECT_EQ(made->setWidth(width), Kymo::eOk);
  EXPECT_EQ(made->setEdgeOffset(edge), Kymo::eOk);
  return made;
}

// Fills the vertex by position, so the arguments must keep the order of the vertex's fields:
// distance along the wall, what it is counted from, height, what that is counted from. The two
// references are plain ints, which lets a test pass one out of range, such as 5.
QorWallCutLineVertex vertex(double along, int from, double up, int fromHeight)
{
  return {along, from, up, fromHeight};
}

/// "Brick": a "base width minus 50" band and a 50 band beyond it.
KyDbObjectId addStyle(KyDbDatabase& db)
{
  QorDictWallStyle styles(&db);
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbWallStyle::cast(record.get());
  // For a wall 300 wide, component 7 covers 0 to 250 and component 9 starts at 250 and covers 50
  // more, so the two end at 300. Both follow the wall width, so the style comes out as wide as the
  // wall whatever that is, as long as it exceeds 50.
  EXPECT_EQ(style->addComponent(component(7, baseWidthMinus(50), {})), Kymo::eOk);
  EXPECT_EQ(style->addComponent(component(9, QorInstanceBasedValue::fixed(50), baseWidthMinus(50))),
            Kymo::eOk);
  // Values to be recognised after a round trip: expectSameWall looks for the priority 300 and the
  // offset -100 on the component at index 1, so they change together with it.
  style->componentAt(1)->setPriority(300);
  style->componentAt(1)->topElevation().setOffset(-100);
  KyDbObjectId id;
  // The record moves into the dictionary here. The raw style pointer above points into that same
  // record, so all edits to it come before this line; from here on the style is reached by its id.
  EXPECT_EQ(styles.setAt("Brick", std::move(record), &id), Kymo::eOk);
  return id;
}

// The drawing takes the wall over and the caller keeps the id alone, to open the wall again
// through a guard. Raw pointers into the wall taken before the call must not be used to edit it
// afterwards.
KyDbObjectId append(KyDbDatabase& db, std::unique_ptr<QorDbWall> wall)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &db), Kymo::eOk);
  return id;
}

// Gives a loose wall, in no drawing, along +x from the origin with +z as its normal. The length
// must be more than nothing, since setLine refuses a line whose two points coincide. Tests use a
// length of 10 for the wall that is read into, so that a read that went through shows in the data.
std::unique_ptr<QorDbWall> straightWall(double length)
{
  auto wall = std::make_unique<QorDbWall>();
  EXPECT_EQ(wall->setLine({0, 0, 0}, {length, 0, 0}, {0, 0, 1}), Kymo::eOk);
  return wall;
}

/// A wall with two overrides, a merge record, a three-vertex roof line and
/// a record in every other list, on the "Brick" style.
KyDbObjectId addFullWall(KyDbDatabase& db)
{
  // The second wall goes into the drawing first, because the merge record, the interference and
  // the body modifier of the full wall all name it by its id.
  const KyDbObjectId other = append(db, straightWall(1000));
  auto wall = std::make_unique<QorDbWall>();
  // A chord of 4000 with the through point 1000 above its middle, which is an arc of radius (2000²
  // + 1000²) / (2 · 1000) = 2500.
  EXPECT_EQ(wall->setArc({0, 0, 0}, {2000, 1000, 0}, {4000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  // The numbers from here on are repeated as literals in expectSameWall and in the list test, and
  // the damage table counts the groups they are filed in. A change here has to be carried to those
  // places too.
  EXPECT_EQ(wall->setWidth(300), Kymo::eOk);
  EXPECT_EQ(wall->setBaseHeight(2750), Kymo::eOk);
  EXPECT_EQ(wall->setJustification(QorDbWall::kRight), Kymo::eOk);
  EXPECT_EQ(wall->setGraphLinePosition(1), Kymo::eOk);
  EXPECT_EQ(wall->setStyleId(addStyle(db)), Kymo::eOk);
  EXPECT_EQ(wall->setCleanupGroupDefId(standardOf<QorDictCleanupGroupDef>(&db)), Kymo::eOk);
  EXPECT_EQ(wall->setCleanupsDisabled(true), Kymo::eOk);
  // The radius is set for the end alone, so the two ends differ: 0 at the start and 125 at the
  // end. A reader that swapped them would be noticed.
  EXPECT_EQ(wall->setCleanupRadius(kQorWallEnd, 125), Kymo::eOk);
  QorWallComponentOverride priority;
  priority.kind = QorWallComponentOverride::kPriority;
  priority.end = kQorWallEnd;
  priority.componentId = 9;
  priority.priority = 450;
  EXPECT_EQ(wall->addOverride(priority), Kymo::eOk);
  // The end is left at its default, which is the start of the wall: the list test finds this one
  // as "component 7 at the start". It comes second, so the priority override has index 0 and this
  // one index 1.
  QorWallComponentOverride radius;
  radius.kind = QorWallComponentOverride::kRadius;
  radius.componentId = 7;
  radius.radius = 80;
  EXPECT_EQ(wall->addOverride(radius), Kymo::eOk);
  EXPECT_EQ(wall->addMergeRecord({other, 7}), Kymo::eOk);
  EXPECT_EQ(wall->addInterference({other, QorWallInterference::kSubtractive}), Kymo::eOk);
  EXPECT_EQ(wall->addBodyModifier({other, 9, QorWallBodyModifier::kReplace, "plinth"}), Kymo::eOk);
  // The start reference is left as it is while the end is counted from the middle, and the top is
  // tied to the wall's top with an offset of -20, so a swap of start and end or of top and bottom
  // would not go unseen.
  QorWallModifier modifier;
  modifier.componentId = 7;
  modifier.startOffset = 100;
  modifier.endOffset = 250;
  modifier.endReference = QorWallModifier::kFromMiddle;
  modifier.top.setReference(QorWallModifierElevation::kWallTop);
  modifier.top.setOffset(-20);
  modifier.mirrored = 1;
  EXPECT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
  EXPECT_EQ(wall->addSweep({9, KyDbObjectId(), 1, 0}), Kymo::eOk);
  // At the height of 2750 the three vertices stand at 2750 at the start, at 2750 + 900 = 3650 in
  // the middle, and at 2000 at the end, the last one counted from the bottom. Between them they
  // use the three horizontal and both vertical references.
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  EXPECT_EQ(roof->addVertex(
                vertex(0, QorWallCutLineVertex::kFromStart, 0, QorWallCutLineVertex::kFromTop)),
            Kymo::eOk);
  EXPECT_EQ(roof->addVertex(
                vertex(0, QorWallCutLineVertex::kFromMiddle, 900, QorWallCutLineVertex::kFromTop)),
            Kymo::eOk);
  EXPECT_EQ(roof->addVertex(
                vertex(0, QorWallCutLineVertex::kFromEnd, 2000, QorWallCutLineVertex::kFromBottom)),
            Kymo::eOk);
  EXPECT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  return append(db, std::move(wall));
}

// Hands out a copy, so the wall is closed again on return and can be opened for write while the
// data is still at hand. If the open fails, the failure is recorded and default data is returned
// instead of following a null pointer.
QorWallData dataOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(wall.status(), Kymo::eOk);
  return wall ? wall->data() : QorWallData();
}

/// The wall of the read drawing on the same handle, with ids compared by handle.
void expectSameWall(const QorWallData& written, KyDbDatabase& read, KyDbHandle handle)
{
  // A handle is the same in the drawing and in its file, while an id belongs to one open database,
  // so the wall is looked up by its handle. An ASSERT_ that fails here leaves this helper only,
  // not the test that called it.
  KyDbObjectId id;
  ASSERT_EQ(read.getKyDbObjectId(id, handle), Kymo::eOk);
  const QorWallData got = dataOf(id);
  const QorWallRecords& gotRecords = got.records();
  const QorWallRecords& writtenRecords = written.records();
  EXPECT_EQ(got.curveType, QorDbWall::kArc);
  // The points are compared for exact equality in both formats, so the DXF side too must bring
  // back the very same doubles, not ones within a tolerance.
  EXPECT_EQ(got.start, written.start);
  EXPECT_EQ(got.mid(), written.mid());
  EXPECT_EQ(got.end, written.end);
  EXPECT_EQ(got.width, 300);
  EXPECT_EQ(got.baseHeight, 2750);
  EXPECT_EQ(got.justification, QorDbWall::kRight);
  EXPECT_EQ(got.graphLinePosition, 1);
  EXPECT_EQ(got.cleanupsDisabled, 1);
  EXPECT_EQ(got.cleanupRadius(), written.cleanupRadius());
  EXPECT_EQ(got.styleId.handle(), written.styleId.handle());
  EXPECT_EQ(got.cleanupGroupDefId().handle(), written.cleanupGroupDefId().handle());
  ASSERT_EQ(gotRecords.overrides.count(), 2);
  EXPECT_EQ(gotRecords.overrides.at(0)->priority, 450);
  EXPECT_EQ(gotRecords.overrides.at(0)->end, kQorWallEnd);
  EXPECT_EQ(gotRecords.overrides.at(1)->radius, 80);
  ASSERT_EQ(gotRecords.merges.count(), 1);
  EXPECT_EQ(gotRecords.merges.at(0)->wallId.handle(), writtenRecords.merges.at(0)->wallId.handle());
  EXPECT_EQ(gotRecords.merges.at(0)->componentId, 7);
  ASSERT_EQ(gotRecords.interferences.count(), 1);
  EXPECT_EQ(gotRecords.interferences.at(0)->kind, QorWallInterference::kSubtractive);
  ASSERT_EQ(gotRecords.bodyModifiers.count(), 1);
  EXPECT_EQ(gotRecords.bodyModifiers.at(0)->description, "plinth");
  EXPECT_EQ(gotRecords.bodyModifiers.at(0)->operation, QorWallBodyModifier::kReplace);
  ASSERT_EQ(gotRecords.wallModifiers.count(), 1);
  // Modifiers compare as a whole, style id included. The expected one takes over the read one's
  // style id first, so the comparison covers the other fields and says nothing about the style.
  QorWallModifier modifier = *writtenRecords.wallModifiers.at(0);
  modifier.styleId = gotRecords.wallModifiers.at(0)->styleId;
  EXPECT_EQ(*gotRecords.wallModifiers.at(0), modifier);
  ASSERT_EQ(gotRecords.sweeps.count(), 1);
  EXPECT_EQ(gotRecords.sweeps.at(0)->mirrorX, 1);
  ASSERT_TRUE(gotRecords.roofLine);
  EXPECT_EQ(*gotRecords.roofLine, *writtenRecords.roofLine);
  // The written wall has no floor line. None has to come back as none, not as a cut line with no
  // vertices.
  EXPECT_FALSE(gotRecords.floorLine);
  // The style came along with its components.
  KyDbOpenGuard<QorDbWallStyle> opened(got.styleId, KyDbOpenMode::eForRead);
  ASSERT_EQ(opened.status(), Kymo::eOk);
  // Through a pointer to const the const componentAt is chosen, which lends a component under a
  // read open as well. The non-const one gives null there, so the checks below have to go through
  // this pointer.
  const QorDbWallStyle* style = opened.get();
  // Opened for read, the style lends its components for reading only.
  EXPECT_EQ(opened->componentAt(0), nullptr);
  ASSERT_EQ(style->componentCount(), 2);
  EXPECT_EQ(style->componentAt(0)->width(), baseWidthMinus(50));
  EXPECT_EQ(style->componentAt(1)->priority(), 300);
  EXPECT_EQ(style->componentAt(1)->topElevation().offset(), -100);
  // The two components add up again: (300 - 50) + 50 = 300. This shows that the width formulas
  // were read back as formulas and not as the numbers they had.
  EXPECT_EQ(style->widthFor(300), 300);
}

TEST_F(QorDbWallTest, AFullWallSurvivesBothFormatsFieldByField)
{
  // One wall is written twice, and the data taken before the first write is the measure for both
  // files, so a save that altered the open drawing would show in the second round.
  const KyDbObjectId id = addFullWall(mDb);
  const QorWallData written = dataOf(id);
  for (const char* name : {"QorDbWall.qdf", "QorDbWall.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    // The extension picks the pair of calls, one to write and its counterpart to read. The two
    // must agree, so both choices hang on this one flag.
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    expectSameWall(written, read, id.handle());
  }
}

// A wall's plan lies flat, yet a plan orders it by the heights it stands
// at in the model: from its base height up by its height.
TEST_F(QorDbWallTest, AWallStandsFromItsBaseUpByItsHeight)
{
  auto wall = std::make_unique<QorDbWall>();
  // The line itself lies at z = 300, so with a height of 2750 the range has to run from 300 to 300
  // + 2750 = 3050. A range measured from zero would give 2750 at the top.
  ASSERT_EQ(wall->setLine({0, 0, 300}, {4000, 0, 300}, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(wall->setBaseHeight(2750), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(wall));
  // Opened as a plain entity, as a caller that knows nothing of walls would do it, so the range
  // comes through the base class's virtual call.
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(entity);
  double bottom = 0, top = 0;
  ASSERT_EQ(entity->getElevationRange(bottom, top), Kymo::eOk);
  EXPECT_NEAR(bottom, 300, 1e-6);
  EXPECT_NEAR(top, 3050, 1e-6);
}

TEST_F(QorDbWallTest, AWallWithNoRecordsSurvivesADrawingFile)
{
  auto made = std::make_unique<QorDbWall>();
  ASSERT_EQ(made->setArc({0, 0, 0}, {1500, 700, 0}, {3000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(made->setWidth(240), Kymo::eOk);
  // A radius on a wall without overrides, merges or cut lines: it has to reach the file even
  // though no list is there to be filed with it.
  ASSERT_EQ(made->setCleanupRadius(kQorWallStart, 35), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(made));
  const QorWallData written = dataOf(id);
  const std::string file = path("QorDbWallNoRecords.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId readId;
  ASSERT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
  QorWallData got = dataOf(readId);
  // Style and group are compared by handle because their ids are of two drawings. After that the
  // data can be compared whole, which also covers fields that a list of single checks would miss.
  EXPECT_EQ(got.styleId.handle(), written.styleId.handle());
  EXPECT_EQ(got.cleanupGroupDefId().handle(), written.cleanupGroupDefId().handle());
  // The rest compares as it is; the style's id is of the other drawing.
  got.styleId = written.styleId;
  EXPECT_EQ(got, written);
}

TEST_F(QorDbWallTest, ACopyKeepsEveryRecordAndUndoRestoresThem)
{
  const KyDbObjectId id = addFullWall(mDb);
  const QorWallData written = dataOf(id);
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    // The copy stays in the same drawing's terms, so ids can be compared directly and the data has
    // to match without any adjustment. The unique_ptr takes over the object that clone made.
    std::unique_ptr<QorDbWall> copy(QorDbWall::cast(wall->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->data(), written);
  }
  KyDbUndoController* undo = mDb.undoController();
  // The group gathers the edits below into one step, so that a single undo has to bring back two
  // list entries, the roof line, the missing floor line and the width together.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->removeOverride(0), Kymo::eOk);
    ASSERT_EQ(wall->removeMergeRecord(0), Kymo::eOk);
    // Passing null removes the line. Undo therefore has to bring back an object the wall no longer
    // holds, and for the floor line below it has to take one away again.
    ASSERT_EQ(wall->setRoofLine(nullptr), Kymo::eOk);
    auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
    ASSERT_EQ(floor->addVertex(vertex(10, 0, -50, 2)), Kymo::eOk);
    ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
    ASSERT_EQ(wall->setWidth(120), Kymo::eOk);
  }
  // The write guard is gone by now, so the wall is closed before its group ends and the change is
  // complete when undo is called.
  undo->endGroup();
  // Without this check the last comparison would also hold if none of the edits had taken effect.
  EXPECT_NE(dataOf(id), written);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(dataOf(id), written);
}

// One refused call. The name becomes part of the gtest name and so has to be unique and made of
// letters, digits and underscores; the status is the exact one the call must answer with, not
// merely some failure.
struct Refusal {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbWall&)> change;
  Kymo::ErrorStatus status;
};

class QorDbWallRefusalTest : public QorDbWallTest, public testing::WithParamInterface<Refusal> {};

// The wall is a full one, so a setter that emptied a list or replaced a line before checking its
// input would be caught by the comparison of the whole data. The check runs while the wall is
// still open, on the very object the call was made on.
TEST_P(QorDbWallRefusalTest, IsRefusedWithAStatusAndChangesNothing)
{
  const KyDbObjectId id = addFullWall(mDb);
  const QorWallData before = dataOf(id);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(GetParam().change(*wall), GetParam().status);
  EXPECT_EQ(wall->data(), before);
}

// Makes a line that holds one vertex, so that a refusal of the line can be put down to its kind
// and not to the line being empty.
std::unique_ptr<QorWallCutLine> lineWith(int kind, QorWallCutLineVertex v)
{
  auto line = std::make_unique<QorWallCutLine>(kind);
  line->addVertex(v);
  return line;
}

// Each entry has one bad argument and is otherwise acceptable, so that the refusal has one cause.
// The entries run against the wall of addFullWall and count on its lists: index 2 is past the end
// because that wall has two overrides.
const Refusal kRefusals[] = {
    {"WidthZero", [](QorDbWall& w) { return w.setWidth(0); }, Kymo::eInvalidInput},
    {"WidthNegative", [](QorDbWall& w) { return w.setWidth(-5); }, Kymo::eInvalidInput},
    // Within the point tolerance a size is none.
    {"WidthWithinThePointTolerance", [](QorDbWall& w) { return w.setWidth(1e-300); },
     Kymo::eInvalidInput},
    {"HeightWithinThePointTolerance", [](QorDbWall& w) { return w.setBaseHeight(1e-11); },
     Kymo::eInvalidInput},
    // Nothing of a wall may lie past the drawing's coordinate bound.
    {"LineEndPastTheBound",
     [](QorDbWall& w) {
       // The setters answer a coordinate past the bound with eInvalidInput, since the argument
       // itself is bad. The two transforms below reach the bound by moving good points and answer
       // eOutOfRange: the end at x = 4000 scaled by 1e12 would come to 4e15.
       return w.setLine({0, 0, 0}, {2e15, 0, 0}, {0, 0, 1});
     },
     Kymo::eInvalidInput},
    {"ScaledPastTheBound", [](QorDbWall& w) { return w.transformBy(KyGeMatrix3d::scaling(1e12)); },
     Kymo::eOutOfRange},
    {"MovedPastTheBound",
     [](QorDbWall& w) {
       // Here the shape keeps its size and the placement alone goes too far, and along z, the axis
       // a check of the plan's x and y would leave out.
       return w.transformBy(KyGeMatrix3d::translation({0, 0, -1.5e15}));
     },
     Kymo::eOutOfRange},
    {"JustificationFour", [](QorDbWall& w) { return w.setJustification(4); }, Kymo::eInvalidInput},
    {"JustificationNegative", [](QorDbWall& w) { return w.setJustification(-1); },
     Kymo::eInvalidInput},
    {"HeightNotFinite", [](QorDbWall& w) { return w.setBaseHeight(kNaN); }, Kymo::eInvalidInput},
    {"HeightInfinite",
     [](QorDbWall& w) { return w.setBaseHeight(std::numeric_limits<double>::infinity()); },
     Kymo::eInvalidInput},
    {"GraphLineTwo", [](QorDbWall& w) { return w.setGraphLinePosition(2); }, Kymo::eInvalidInput},
    {"CleanupRadiusNegative", [](QorDbWall& w) { return w.setCleanupRadius(kQorWallStart, -1); },
     Kymo::eInvalidInput},
    {"CleanupRadiusOfNoEnd", [](QorDbWall& w) { return w.setCleanupRadius(2, 10); },
     Kymo::eInvalidInput},
    {"LineOfOnePoint",
     [](QorDbWall& w) {
       return w.setLine({1, 1, 0}, {1, 1, 0}, {0, 0, 1});
     },
     Kymo::eInvalidInput},
    {"LineStartYNotANumber",
     [](QorDbWall& w) {
       // The bad number sits in y of the start, not in the first coordinate, so a check of x alone
       // would let it through. A NaN also fails every comparison, so it is not caught by a test
       // for coinciding points.
       return w.setLine({0, kNaN, 0}, {1, 0, 0}, {0, 0, 1});
     },
     Kymo::eInvalidInput},
    {"LineWithoutNormal",
     [](QorDbWall& w) {
       return w.setLine({0, 0, 0}, {1, 0, 0}, {0, 0, 0});
     },
     Kymo::eInvalidInput},
    {"ArcEndNotANumber",
     [](QorDbWall& w) {
       return w.setArc({0, 0, 0}, {1, 1, 0}, {kNaN, 0, 0}, {0, 0, 1});
     },
     Kymo::eInvalidInput},
    {"ArcOnOneLine",
     [](QorDbWall& w) {
       // Three points on one line lie on no circle, so there is no centre or radius to work with,
       // although the points are distinct and finite.
       return w.setArc({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1});
     },
     Kymo::eInvalidInput},
    {"CutLineReferenceFive",
     [](QorDbWall&) {
       // The wall is left alone here: the cut line refuses the vertex itself, before a wall ever
       // sees it. The first status is kept and returned for the table to compare, while the
       // further calls are checked on the spot.
       auto line = std::make_unique<QorWallCutLine>();
       const Kymo::ErrorStatus es = line->addVertex(vertex(0, 5, 0, 2));
       EXPECT_EQ(line->vertexCount(), 0);
       EXPECT_EQ(line->addVertex(vertex(0, 0, 0, 2)), Kymo::eOk);
       // The first refusal had the bad reference in the horizontal place, this one has it in the
       // vertical place, and it goes through setVertexAt, so both fields and each of the three
       // ways in are covered.
       EXPECT_EQ(line->setVertexAt(0, vertex(0, 0, 0, 5)), Kymo::eInvalidInput);
       EXPECT_EQ(line->insertVertex(0, vertex(kNaN, 0, 0, 2)), Kymo::eInvalidInput);
       // The refused replacement and the refused insertion leave the one good vertex as it was and
       // still at index 0.
       EXPECT_EQ(*line->vertexAt(0), vertex(0, 0, 0, 2));
       return es;
     },
     Kymo::eInvalidInput},
    {"FloorLineAsRoofLine",
     [](QorDbWall& w) { return w.setRoofLine(lineWith(QorWallCutLine::kFloor, {})); },
     Kymo::eInvalidInput},
    {"StyleOfAnotherClass",
     [](QorDbWall& w) { return w.setStyleId(standardOf<QorDictSlabStyle>(w.database())); },
     Kymo::eNotThatKindOfClass},
    {"NoStyle", [](QorDbWall& w) { return w.setStyleId(KyDbObjectId()); }, Kymo::eInvalidInput},
    {"CleanupGroupOfAnotherClass", [](QorDbWall& w) { return w.setCleanupGroupDefId(w.styleId()); },
     Kymo::eNotThatKindOfClass},
    {"OverrideOfNoEnd",
     [](QorDbWall& w) {
       QorWallComponentOverride o;
       o.end = 2;
       return w.addOverride(o);
     },
     Kymo::eInvalidInput},
    {"OverrideOfUnknownKind",
     [](QorDbWall& w) {
       QorWallComponentOverride o;
       o.kind = 3;
       return w.addOverride(o);
     },
     Kymo::eInvalidInput},
    {"MergeOfNoComponent",
     [](QorDbWall& w) {
       // Component ids have 16 bits, so 0xFFFF is the last one and 0x10000 is the first number
       // that can't be a component. The field is wider than the id, which is why the range must be
       // tested at all.
       return w.addMergeRecord({{}, 0x10000});
     },
     Kymo::eInvalidInput},
    {"InterferenceOfUnknownKind",
     [](QorDbWall& w) {
       return w.addInterference({{}, 3});
     },
     Kymo::eInvalidInput},
    {"BodyModifierOfUnknownOperation",
     [](QorDbWall& w) {
       return w.addBodyModifier({{}, 0, 4, ""});
     },
     Kymo::eInvalidInput},
    {"WallModifierPositionReferenceThree",
     [](QorDbWall& w) {
       QorWallModifier m;
       m.startReference = 3;
       return w.addWallModifier(m);
     },
     Kymo::eInvalidInput},
    {"SweepMirrorTwo",
     [](QorDbWall& w) {
       // The mirror switches are ints that mean 0 or 1. A 2 is refused and not taken as "on", so
       // what is filed stays one of the two values.
       return w.addSweep({0, {}, 2, 0});
     },
     Kymo::eInvalidInput},
    {"SweepOfUnknownOperation",
     [](QorDbWall& w) {
       return w.addSweep({0, {}, 0, 0, 4});
     },
     Kymo::eInvalidInput},
    {"SweepOperationBelowZero",
     [](QorDbWall& w) {
       // The entry before tries 4, the first number past the operations, and this one the number
       // below them. A check against the upper limit alone would let -1 pass.
       return w.addSweep({0, {}, 0, 0, -1});
     },
     Kymo::eInvalidInput},
    {"SweepCutLineSwitchTwo",
     [](QorDbWall& w) {
       // The operation is a good one here, spelled out because the switch comes after it, so the 2
       // in last place is what gets refused.
       return w.addSweep({0, {}, 0, 0, QorWallBodyModifier::kReplace, 2});
     },
     Kymo::eInvalidInput},
    {"SweepMiterAngleNotANumber",
     [](QorDbWall& w) {
       QorWallSweep sweep;
       sweep.endMiterAngle = std::nan("");
       return w.addSweep(sweep);
     },
     Kymo::eInvalidInput},
    {"SweepOffsetInfinite",
     [](QorDbWall& w) {
       QorWallSweep sweep;
       // HUGE_VAL is infinity for a double. Unlike the NaN of the entry before, it passes ordinary
       // comparisons, so the two need a test for finite numbers to be refused alike.
       sweep.yOffset = HUGE_VAL;
       return w.addSweep(sweep);
     },
     Kymo::eInvalidInput},
    {"RemoveOverridePastTheEnd", [](QorDbWall& w) { return w.removeOverride(2); },
     Kymo::eInvalidIndex},
    {"RemoveSweepBeforeTheStart", [](QorDbWall& w) { return w.removeSweep(-1); },
     Kymo::eInvalidIndex},
};

INSTANTIATE_TEST_SUITE_P(Walls, QorDbWallRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(QorDbWallTest, ADivisionByZeroIsRefusedWhicheverSetterWouldMakeIt)
{
  QorInstanceBasedValue value = QorInstanceBasedValue::wallWidth();
  // A plain wall width has the operand 0, so switching to division would make a division by zero
  // at once. The refusal must leave the operation at kPlus.
  EXPECT_EQ(value.setOperation(QorInstanceBasedValue::kDivide), Kymo::eInvalidInput);
  EXPECT_EQ(value.operation(), QorInstanceBasedValue::kPlus);
  // The order that works: first a nonzero operand, then the division. From then on the pair is
  // guarded from the other side, and setting the operand back to 0 is refused and leaves the 2.
  ASSERT_EQ(value.setOperand(2), Kymo::eOk);
  ASSERT_EQ(value.setOperation(QorInstanceBasedValue::kDivide), Kymo::eOk);
  EXPECT_EQ(value.setOperand(0), Kymo::eInvalidInput);
  EXPECT_EQ(value.operand(), 2);
  EXPECT_EQ(value.setOperand(kNaN), Kymo::eInvalidInput);
  EXPECT_EQ(value.setBaseValue(kNaN), Kymo::eInvalidInput);
  EXPECT_EQ(value.setOperation(4), Kymo::eInvalidInput);
  EXPECT_EQ(value.setOperation(-1), Kymo::eInvalidInput);
  // 300 / 2 = 150: after five refused calls the value still holds the division by 2 that was
  // accepted before them.
  EXPECT_EQ(value.evaluate(300), 150);
  // A component refuses a value that divides by 0, however it was made.
  QorWallModifierElevation elevation;
  // The elevation is compared with a default one after both refusals, which shows that neither the
  // reference nor the offset was stored before it was checked.
  EXPECT_EQ(elevation.setReference(4), Kymo::eInvalidInput);
  EXPECT_EQ(elevation.setOffset(kNaN), Kymo::eInvalidInput);
  EXPECT_EQ(elevation, QorWallModifierElevation());
}

// One row of the arithmetic table. The value is base + (width operation operand), with the
// operations 0 to 3 being plus, minus, divide and times; if usesBaseWidth is 0 it is the base
// alone. So base 50 divided by 2 gives 50 + 300 / 2 = 200, not (50 + 300) / 2 = 175, and base -10
// times 0.5 gives -10 + 150 = 140.
struct Evaluation {
  const char* name;
  double base;
  int usesBaseWidth;
  int operation;
  double operand;
  double expected; // for a wall of width 300
};

class QorInstanceBasedValueTest : public testing::TestWithParam<Evaluation> {};

TEST_P(QorInstanceBasedValueTest, EvaluatesForAWallWidth)
{
  const Evaluation& e = GetParam();
  QorInstanceBasedValue value;
  ASSERT_EQ(value.setBaseValue(e.base), Kymo::eOk);
  value.setUsesBaseWidth(e.usesBaseWidth);
  // The operand has to go in before the operation. For the row that divides, the other order would
  // ask for a division by the default operand 0 and be refused.
  ASSERT_EQ(value.setOperand(e.operand), Kymo::eOk);
  ASSERT_EQ(value.setOperation(e.operation), Kymo::eOk);
  EXPECT_DOUBLE_EQ(value.evaluate(300), e.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, QorInstanceBasedValueTest,
                         testing::Values(Evaluation{"FixedIgnoresTheWidth", 150, 0, 3, 2, 150},
                                         Evaluation{"PlainWidth", 0, 1, 0, 0, 300},
                                         Evaluation{"BaseAndWidthPlus", 20, 1, 0, 10, 330},
                                         Evaluation{"WidthMinus", 0, 1, 1, 50, 250},
                                         Evaluation{"BaseAndWidthDivided", 50, 1, 2, 2, 200},
                                         Evaluation{"WidthTimes", -10, 1, 3, 0.5, 140}),
                         [](const testing::TestParamInfo<Evaluation>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(QorDbWallTest, AStyleWidthSpansItsComponentsForTheWallWidth)
{
  KyDbOpenGuard<QorDbWallStyle> style(addStyle(mDb), KyDbOpenMode::eForWrite);
  ASSERT_EQ(style.status(), Kymo::eOk);
  // At 300 the components are 250 and 50 wide, at 500 they are 450 and 50. Both times the outer
  // edge lies at the wall's own width.
  EXPECT_EQ(style->widthFor(300), 300);
  EXPECT_EQ(style->widthFor(500), 500);
  EXPECT_TRUE(style->allowsWallWidth());
  // A band on the other side of the baseline widens the style by itself.
  ASSERT_EQ(style->addComponent(
                component(3, QorInstanceBasedValue::fixed(-40), QorInstanceBasedValue::fixed(-10))),
            Kymo::eOk);
  // The new component starts at -10 and, its width being negative, runs away from the baseline to
  // -50. The style now reaches from -50 to 300, which is 350: the gap between -10 and 0 counts,
  // since the width is the distance between the outermost edges and not the sum of the components.
  EXPECT_EQ(style->widthFor(300), 350);
  // Fixed bands alone don't follow the wall.
  for (int i : {1, 0})
    ASSERT_EQ(style->removeComponent(i), Kymo::eOk);
  // The two components removed above were the ones that used the wall width. They go from the
  // higher index to the lower, because removing index 0 first would move the other one down.
  EXPECT_FALSE(style->allowsWallWidth());
  // The component from -50 to -10 is alone now, so the width is 40. The baseline at 0 is not taken
  // into the span, otherwise it would be 50.
  EXPECT_EQ(style->widthFor(300), 40);
  ASSERT_EQ(style->removeComponent(0), Kymo::eOk);
  // With no component left there is nothing to fix the width, so an empty style follows the wall
  // again and gives back the width it is asked about.
  EXPECT_TRUE(style->allowsWallWidth());
  EXPECT_EQ(style->widthFor(275), 275);
}

TEST_F(QorDbWallTest, AStyleKeepsItsComponentsInOrderWithUniqueIds)
{
  KyDbOpenGuard<QorDbWallStyle> style(addStyle(mDb), KyDbOpenMode::eForWrite);
  ASSERT_EQ(style.status(), Kymo::eOk);
  // Ids are unique within a style, whatever the rest of the component looks like. The refused
  // component is destroyed with its unique_ptr, and the count below shows that it left no trace.
  EXPECT_EQ(style->addComponent(component(7, {}, {})), Kymo::eDuplicateKey);
  EXPECT_EQ(style->addComponent(nullptr), Kymo::eInvalidInput);
  // Two components are there at this point, so index 3 lies beyond the place just after the last
  // one. The index 0 that follows is accepted and moves the others up.
  EXPECT_EQ(style->insertComponent(3, component(1, {}, {})), Kymo::eInvalidIndex);
  EXPECT_EQ(style->insertComponent(-1, component(1, {}, {})), Kymo::eInvalidIndex);
  ASSERT_EQ(style->insertComponent(0, component(1, {}, {})), Kymo::eOk);
  int index = -1;
  ASSERT_EQ(style->findComponentById(9, index), Kymo::eOk);
  // The order is now 1, 7, 9, so id 9 sits at index 2. Lookup goes by id and not by place, which
  // matters as overrides and merges name components by id.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(style->findComponentById(8, index), Kymo::eKeyNotFound);
  ASSERT_EQ(style->swapComponents(0, 2), Kymo::eOk);
  // Swapping the outer two turns 1, 7, 9 into 9, 7, 1. The middle one keeps its place, and the
  // components keep their ids: order and identity are independent.
  EXPECT_EQ(style->componentAt(0)->id(), 9);
  EXPECT_EQ(style->componentAt(2)->id(), 1);
  EXPECT_EQ(style->swapComponents(0, 3), Kymo::eInvalidIndex);
  EXPECT_EQ(style->removeComponent(3), Kymo::eInvalidIndex);
  // The const overload is asked on purpose, since it is the one a reader gets. An index on either
  // side of the range gives null instead of reading outside the list.
  EXPECT_EQ(std::as_const(*style).componentAt(3), nullptr);
  EXPECT_EQ(std::as_const(*style).componentAt(-1), nullptr);
  EXPECT_EQ(style->componentCount(), 3);
  // A copy is the component's own.
  std::unique_ptr<QorWallStyleComp> copy = style->componentAt(1)->clone();
  copy->setName("changed");
  EXPECT_EQ(style->componentAt(1)->name(), "Component 7");
  // Every 16-bit id is a component's, 0 and 0xFFFF too.
  EXPECT_EQ(style->addComponent(component(0, {}, {})), Kymo::eOk);
  EXPECT_EQ(style->addComponent(component(0xFFFF, {}, {})), Kymo::eOk);
  EXPECT_EQ(style->componentCount(), 5);
}

TEST_F(QorDbWallTest, StylesTakeEndcapAndOpeningEndcapStylesOnly)
{
  const KyDbObjectId styleId = addStyle(mDb);
  // Two kinds of style that are easily confused: an endcap style, and an opening endcap style that
  // itself refers to endcap styles. The test offers each where the other belongs and expects the
  // class to be checked, not just that the id names something.
  const KyDbObjectId endcap = standardOf<QorDictEndcapStyle>(&mDb);
  const KyDbObjectId oes = standardOf<QorDictOpeningEndcapStyle>(&mDb);
  {
    KyDbOpenGuard<QorDbWallStyle> style(styleId, KyDbOpenMode::eForWrite);
    EXPECT_EQ(style->setEndcapStyleId(oes), Kymo::eNotThatKindOfClass);
    EXPECT_EQ(style->setEndcapStyleId(endcap), Kymo::eOk);
    EXPECT_EQ(style->setDefaultDoorOes(endcap), Kymo::eNotThatKindOfClass);
    EXPECT_EQ(style->setDefaultOpeningOes(oes), Kymo::eOk);
    EXPECT_EQ(style->setDefaultDoorOes(oes), Kymo::eOk);
    EXPECT_EQ(style->setDefaultWindowOes(oes), Kymo::eOk);
    EXPECT_EQ(style->setDefaultWindowAssemblyOes(oes), Kymo::eOk);
  }
  {
    // The next level down has the same rule: an opening endcap style takes endcap styles and
    // refuses a wall style. Slot 3 is set and slot 1 left null, so a reader that mixed up the
    // slots would be noticed.
    KyDbOpenGuard<QorDbOpeningEndcapStyle> opening(oes, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opening->setEndcapStyleId3(styleId), Kymo::eNotThatKindOfClass);
    EXPECT_EQ(opening->setEndcapStyleId3(endcap), Kymo::eOk);
  }
  // Both guards above are closed before the file is written. The DXF form is used, and the
  // references are then followed by handle in the drawing that was read.
  const std::string file = path("QorDbWallStyles.dxf");
  ASSERT_EQ(mDb.dxfOut(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDxfFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId id;
  ASSERT_EQ(read.getKyDbObjectId(id, styleId.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbWallStyle> style(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(style.status(), Kymo::eOk);
  EXPECT_EQ(style->endcapStyleId().handle(), endcap.handle());
  EXPECT_EQ(style->defaultWindowAssemblyOes().handle(), oes.handle());
  ASSERT_EQ(read.getKyDbObjectId(id, oes.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbOpeningEndcapStyle> opening(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(opening->endcapStyleId3().handle(), endcap.handle());
  EXPECT_TRUE(opening->endcapStyleId1().isNull());
}

TEST_F(QorDbWallTest, CutLinesPlaceTheirVerticesAndBoundTheHeight)
{
  auto wall = straightWall(4000);
  ASSERT_EQ(wall->setBaseHeight(3000), Kymo::eOk);
  // Set the wrong way round, bottom above top, so that the checks below can't pass by the values
  // having been left untouched.
  double bottom = 1, top = 0;
  wall->getHeightBounds(bottom, top);
  EXPECT_EQ(bottom, 0);
  EXPECT_EQ(top, 3000);
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  ASSERT_EQ(roof->addVertex(
                vertex(500, QorWallCutLineVertex::kFromEnd, 400, QorWallCutLineVertex::kFromTop)),
            Kymo::eOk);
  // Inserted at index 0, in front of the vertex added first. The line keeps the order it was
  // given, so this vertex comes out as the first point below.
  ASSERT_EQ(roof->insertVertex(0, vertex(-100, QorWallCutLineVertex::kFromMiddle, 3100,
                                         QorWallCutLineVertex::kFromBottom)),
            Kymo::eOk);
  ASSERT_EQ(roof->vertexCount(), 2);
  EXPECT_NE(roof->vertexAt(1), nullptr);
  EXPECT_EQ(roof->vertexAt(2), nullptr);
  EXPECT_EQ(roof->insertVertex(3, {}), Kymo::eInvalidIndex);
  // The arguments are the height, then the length of the wall. Counted from the middle, -100 gives
  // 4000 / 2 - 100 = 1900; counted from the end, 500 goes back to 4000 - 500 = 3500. The heights
  // are 3100 from the bottom and 3000 + 400 = 3400 from the top.
  const std::vector<QorWallCutLine::Point> points = roof->evaluate(3000, 4000);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].along, 1900);
  EXPECT_EQ(points[0].height, 3100);
  EXPECT_EQ(points[1].along, 3500);
  EXPECT_EQ(points[1].height, 3400);
  ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
  ASSERT_EQ(floor->addVertex(vertex(0, QorWallCutLineVertex::kFromStart, -200,
                                    QorWallCutLineVertex::kFromBottom)),
            Kymo::eOk);
  ASSERT_EQ(wall->setFloorLine(std::move(floor)), Kymo::eOk);
  // With cut lines the bounds follow the outermost vertices, 3400 for the roof and -200 for the
  // floor, in place of the plain 0 and 3000. Whoever uses them for extents must not count on the
  // bottom being 0.
  wall->getHeightBounds(bottom, top);
  EXPECT_EQ(bottom, -200);
  EXPECT_EQ(top, 3400);
  ASSERT_EQ(wall->setFloorLine(nullptr), Kymo::eOk);
  EXPECT_EQ(wall->floorLine(), nullptr);
}

TEST(QorWallCutLineEditTest, AVertexIsReplacedOrRemovedOnlyAtAnIndexTheLineHolds)
{
  constexpr auto kStart = QorWallCutLineVertex::kFromStart;
  constexpr auto kBottom = QorWallCutLineVertex::kFromBottom;
  QorWallCutLine roof(QorWallCutLine::kRoof);
  const QorWallCutLineVertex first{0, kStart, 3000, kBottom};
  const QorWallCutLineVertex last{0, QorWallCutLineVertex::kFromEnd, 2500, kBottom};
  const QorWallCutLineVertex middle{0, QorWallCutLineVertex::kFromMiddle, 200,
                                    QorWallCutLineVertex::kFromTop};
  ASSERT_EQ(roof.addVertex(first), Kymo::eOk);
  ASSERT_EQ(roof.addVertex(last), Kymo::eOk);
  // The line has two vertices, so 2 is one past the last. Replacing does not append: that index is
  // refused, as is -1.
  EXPECT_EQ(roof.setVertexAt(2, middle), Kymo::eInvalidIndex);
  EXPECT_EQ(roof.setVertexAt(-1, middle), Kymo::eInvalidIndex);
  QorWallCutLineVertex unknown = middle;
  unknown.verticalReference = 3;
  // The index is good here and the vertex is not, so the status differs from the one for a bad
  // index. The old vertex has to stay whole, not just keep some of its fields.
  EXPECT_EQ(roof.setVertexAt(1, unknown), Kymo::eInvalidInput);
  EXPECT_EQ(*roof.vertexAt(1), last);
  ASSERT_EQ(roof.setVertexAt(1, middle), Kymo::eOk);
  EXPECT_EQ(*roof.vertexAt(1), middle);
  EXPECT_EQ(roof.removeVertex(2), Kymo::eInvalidIndex);
  ASSERT_EQ(roof.removeVertex(0), Kymo::eOk);
  ASSERT_EQ(roof.vertexCount(), 1);
  // Removing index 0 moves the remaining vertex down, so what was set at index 1 is found at index
  // 0.
  EXPECT_EQ(*roof.vertexAt(0), middle);
}

TEST_F(QorDbWallTest, TheOpenHelperOpensWallsOnlyAndErasedOnesWhenAsked)
{
  const KyDbObjectId wallId = append(mDb, straightWall(3000));
  KyDbObjectId lineId;
  ASSERT_EQ(
      qorAppendToModelSpace(
          std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1000, 0, 0)), lineId, &mDb),
      Kymo::eOk);
  QorDbWall* wall = nullptr;
  // The line opens well enough but is no wall. The helper must leave the pointer null then, and
  // must not leave the line open.
  EXPECT_EQ(qorOpenWall(wall, lineId, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(wall, nullptr);
  ASSERT_EQ(qorOpenWall(wall, wallId, KyDbOpenMode::eForWrite), Kymo::eOk);
  EXPECT_TRUE(wall->isWriteEnabled());
  ASSERT_EQ(wall->erase(), Kymo::eOk);
  // The helper gives a raw pointer and no guard, so the caller closes the wall, also after erasing
  // it. Left open for write, it could not be opened again by the two calls below.
  wall->close();
  EXPECT_EQ(qorOpenWall(wall, wallId, KyDbOpenMode::eForRead), Kymo::eWasErased);
  // The last argument asks for erased walls too. Without it the same call answered eWasErased just
  // before.
  ASSERT_EQ(qorOpenWall(wall, wallId, KyDbOpenMode::eForRead, true), Kymo::eOk);
  EXPECT_TRUE(wall->isErased());
  wall->close();
}

/// Who holds the wall's style open while the wall takes and reads it.
enum class StyleHolder { kNobody, kTransactionForWrite, kTransactionForRead, kOpenForWrite };
// One way of holding the style. Only the last case, an open for write that no transaction knows
// of, keeps the wall from its style.
struct HeldStyleCase {
  const char* name;
  StyleHolder holder;
  bool taken; // the wall takes and reads the style
};
const HeldStyleCase kHeldStyleCases[] = {
    {"notHeld", StyleHolder::kNobody, true},
    {"heldForWriteByTheTransaction", StyleHolder::kTransactionForWrite, true},
    {"heldForReadByTheTransaction", StyleHolder::kTransactionForRead, true},
    {"openForWriteOutsideATransaction", StyleHolder::kOpenForWrite, false},
};

class QorDbWallHeldStyleTest : public QorDbWallTest,
                               public testing::WithParamInterface<HeldStyleCase> {};

TEST_P(QorDbWallHeldStyleTest, TheWallReadsItsStyleThroughTheTransactionHoldingIt)
{
  const HeldStyleCase& c = GetParam();
  const KyDbObjectId styleId = addStyle(mDb);
  KyDbTransactionManager* transactions = mDb.transactionManager();
  // Belongs to the transaction when it is set, so it is not closed by hand. It also tells, further
  // down, whether a transaction was started and has to be ended.
  KyDbObject* held = nullptr;
  // Optional because one case alone opens the style this way, and because it has to be let go at a
  // chosen point: before the last check opens the style for write, not at the end of the test.
  std::optional<KyDbOpenGuard<QorDbWallStyle>> outside;
  if (c.holder == StyleHolder::kOpenForWrite) {
    outside.emplace(styleId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(*outside);
  } else if (c.holder != StyleHolder::kNobody) {
    transactions->startTransaction();
    ASSERT_EQ(transactions->getObject(held, styleId,
                                      c.holder == StyleHolder::kTransactionForWrite
                                          ? KyDbOpenMode::eForWrite
                                          : KyDbOpenMode::eForRead),
              Kymo::eOk);
  }
  std::unique_ptr<QorDbWall> wall = straightWall(3000);
  wall->setDatabaseDefaults(&mDb);
  // To learn the class of the style the wall has to open it. When that is impossible, because
  // someone else holds it for write, the wall answers as for a style of a wrong class and keeps
  // the one it had.
  EXPECT_EQ(wall->setStyleId(styleId), c.taken ? Kymo::eOk : Kymo::eNotThatKindOfClass);
  EXPECT_EQ(wall->styleId() == styleId, c.taken);
  // Gives null if the style can't be opened. closeStyle is its counterpart and is called in every
  // case here, with null too, so callers need no test of their own before closing.
  QorDbWallStyle* style = wall->openStyle();
  EXPECT_EQ(style != nullptr, c.taken);
  wall->closeStyle(style);
  // A transaction's object is read through the opening that is already there. If closeStyle closed
  // that one, the transaction would lose its write access halfway, which is what this line looks
  // for.
  if (c.holder == StyleHolder::kTransactionForWrite)
    EXPECT_TRUE(held->isWriteEnabled()) << "the reading closed the transaction's opening";
  if (held)
    ASSERT_EQ(transactions->endTransaction(), Kymo::eOk);
  // The guard must go before the check that follows, for it would otherwise be the test's own hold
  // that keeps the style from opening.
  outside.reset();
  // Every reading ended: the style opens for write again.
  EXPECT_TRUE(KyDbOpenGuard<QorDbWallStyle>(styleId, KyDbOpenMode::eForWrite));
}

INSTANTIATE_TEST_SUITE_P(Holders, QorDbWallHeldStyleTest, testing::ValuesIn(kHeldStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbWallTest, TheBaselineIsANewLineOrArcThroughTheWallsPoints)
{
  auto wall = straightWall(3000);
  EXPECT_EQ(wall->curveType(), QorDbWall::kStraight);
  EXPECT_EQ(wall->length(), 3000);
  EXPECT_EQ(wall->midPoint(), KyGePoint3d(1500, 0, 0));
  // A curve newly made for the caller, who owns it. The wall keeps none of it, so it stays usable
  // after the wall has changed its shape below.
  std::unique_ptr<KyDbCurve> line = wall->baseline();
  ASSERT_TRUE(KyDbLine::cast(line.get()));
  // A half circle of radius 1000 from (0,0) over (1000,1000) to (2000,0).
  ASSERT_EQ(wall->setArc({0, 0, 0}, {1000, 1000, 0}, {2000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  EXPECT_EQ(wall->curveType(), QorDbWall::kArc);
  // Half the circumference of a circle of radius 1000, about 3141.59. Measured straight from end
  // to end it would be 2000.
  EXPECT_NEAR(wall->length(), M_PI * 1000, 1e-6);
  EXPECT_TRUE(wall->midPoint().isEqualTo({1000, 1000, 0}));
  std::unique_ptr<KyDbCurve> arc = wall->baseline();
  ASSERT_TRUE(KyDbArc::cast(arc.get()));
  KyGePoint3d start, end;
  ASSERT_EQ(arc->getStartPoint(start), Kymo::eOk);
  ASSERT_EQ(arc->getEndPoint(end), Kymo::eOk);
  // Counter-clockwise about +z from (2000,0) to (0,0) or the other way round.
  EXPECT_TRUE((start.isEqualTo({0, 0, 0}) && end.isEqualTo({2000, 0, 0})) ||
              (start.isEqualTo({2000, 0, 0}) && end.isEqualTo({0, 0, 0})));
  double length = 0;
  // The distance along the curve to its end is its full length, so this checks that the baseline
  // covers the same half circle as the wall, and not the other half or a part of it.
  ASSERT_EQ(arc->getDistAtPoint(end, length), Kymo::eOk);
  EXPECT_NEAR(length, M_PI * 1000, 1e-6);
  // Straight again, the wall keeps nothing of the arc's through point.
  ASSERT_EQ(wall->setLine({0, 0, 0}, {3000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  EXPECT_EQ(wall->midPoint(), KyGePoint3d(1500, 0, 0));
  // Compared whole with a wall that was never an arc, which catches leftovers of the arc that no
  // accessor of a straight wall would show.
  EXPECT_EQ(wall->data(), straightWall(3000)->data());
}

TEST_F(QorDbWallTest, DamagedRecordsAreRefusedAndTheWallKept)
{
  const KyDbObjectId id = addFullWall(mDb);
  const QorWallData written = dataOf(id);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  // The record is filed from a wall with something in every list but the floor line, so the cuts
  // below can fall in many different parts of it.
  ASSERT_EQ(wall->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // One cut early in the record, one in its tail, and one that lacks a single byte. The last is
  // the hardest to notice, since by then nearly everything has been read.
  for (std::size_t length : {bytes.size() / 3, bytes.size() - 9, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    auto damaged = straightWall(10);
    // Text of the whole wall, including the levels below it, which data() does not cover. A read
    // that failed late could have changed the geometry level already, and only this comparison
    // would tell.
    const std::string fresh = qorCopyDxfOf(*damaged, &mDb);
    EXPECT_NE(damaged->qdfInFields(&cut), Kymo::eOk);
    EXPECT_EQ(qorCopyDxfOf(*damaged, &mDb), fresh) << "a wall half read";
  }
  // Out-of-range values in a DXF copy: each is refused, the wall kept.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(wall->dxfOutFields(&dxf), Kymo::eOk);
  const std::vector<KyDbDxfItem> items = dxf.items();
  // The value of the nth group of the code within the wall's own level.
  const auto replaced = [&](int code, int nth, KyDbDxfItem::Value value) {
    // Counts from 0 and within the wall's own level, because the levels below may use the same
    // group codes for values of their own.
    return qorReplacedDxfGroup(items, "QorDbWall", code, nth, value);
  };
  // nth follows the order of filing: for code 90 the first is the curve type and the second the
  // count of overrides, for code 91 the first is the justification and the ninth a reference in
  // the roof line. A new group, or another record in addFullWall, shifts these numbers.
  const struct {
    const char* name;
    int code;
    int nth;
    KyDbDxfItem::Value value;
  } damages[] = {{"curve type", 90, 0, std::int64_t(3)},
                 {"justification", 91, 0, std::int64_t(4)},
                 {"width", 40, 0, 0.0},
                 {"height", 41, 0, kNaN},
                 {"height zero", 41, 0, 0.0},
                 {"override count", 90, 1, std::int64_t(-3)},
                 {"override end", 91, 2, std::int64_t(2)},
                 {"roof line vertex reference", 91, 8, std::int64_t(5)},
                 {"start y", 141, 0, kNaN},
                 // Comparisons pass infinities: the read must test them finite.
                 {"width infinite", 40, 0, kInfinity},
                 {"cleanup radius at the start infinite", 42, 0, kInfinity},
                 {"cleanup radius at the end infinite", 43, 0, kInfinity},
                 {"cleanup radius at the start negative", 42, 0, -1.0},
                 {"cleanup radius at the end negative", 43, 0, -1.0},
                 {"through point not a number", 144, 0, kNaN},
                 // Finite but past the drawing's coordinate range.
                 {"start y past the range", 141, 0, 9e15},
                 {"through point past the range", 144, 0, -2e15}};
  const std::string wholeText = qorCopyDxfOf(*wall, &mDb);
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    // The damaged groups are read into the very wall they came from. Every other value is the one
    // it already has, so the comparison singles out whether the bad one was let in.
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, replaced(damage.code, damage.nth, damage.value));
    EXPECT_NE(wall->dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(wall->data(), written);
    EXPECT_EQ(qorCopyDxfOf(*wall, &mDb), wholeText) << "a wall half read";
    // Read into another wall, the levels the record reaches first stay as they were too.
    in.rewind();
    // The first wall already has the values that precede the bad one, so a partial read would not
    // change it. A different wall makes such a read visible: any level taken over would alter its
    // text.
    auto other = straightWall(10);
    const std::string otherText = qorCopyDxfOf(*other, &mDb);
    EXPECT_NE(other->dxfInFields(&in), Kymo::eOk);
    EXPECT_EQ(qorCopyDxfOf(*other, &mDb), otherText) << "another wall half read";
  }
  // The last justification in range reads.
  KyDbDxfMemoryFiler edge(KyDb::kCopyFiler, &mDb,
                          replaced(91, 0, std::int64_t(QorDbWall::kBaseline)));
  EXPECT_EQ(wall->dxfInFields(&edge), Kymo::eOk) << edge.errorMessage();
  EXPECT_EQ(wall->justification(), QorDbWall::kBaseline);
  // The read before changed the justification. Reading the undamaged groups brings the wall back,
  // which also shows that the refusals above came from the damage and not from the groups as such.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(wall->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_EQ(wall->data(), written);
}

/// Files `from` in one form and reads it into `to`.
using WallCopy = std::function<Kymo::ErrorStatus(KyDbDatabase&, const QorDbWall&, QorDbWall&)>;

// The record is read from the bytes that out holds, so out has to live until the read is done; as
// an argument of this call it does. The status goes back unchecked, for the caller to judge.
Kymo::ErrorStatus readNative(KyDbDatabase& db, const KyDbQdfMemoryFiler& out, QorDbWall& to)
{
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, out.buffer());
  return to.qdfInFields(&in);
}

/// What a fresh wall holds before and after reading `bytes` with `value` written over them at `at`.
struct PatchedRead {
  // The status and both states are kept together, so a caller can tell a refusal that left the
  // wall alone from one that changed it.
  Kymo::ErrorStatus status;
  QorWallData before;
  QorWallData after;
};

template <class T>
PatchedRead readPatched(KyDbDatabase& db, std::vector<std::uint8_t> bytes, std::size_t at,
                        const T& value)
{
  // The size of the value decides how many bytes are overwritten, so its type must match the
  // field: an std::int32_t for a switch, an std::uint64_t for a lead or a mask. The position plus
  // that size must lie within the record.
  std::memcpy(bytes.data() + at, &value, sizeof value);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, bytes);
  // Ten long, while the records passed in come from a wall 1000 long, so before and after differ
  // whenever the read went through.
  auto wall = straightWall(10);
  PatchedRead read{Kymo::eOk, wall->data(), {}};
  read.status = wall->qdfInFields(&in);
  read.after = wall->data();
  return read;
}

/// The wall's native record as drawings filed it before the block kept only its nonzero words.
KyDbQdfMemoryFiler wholeBlockRecord(KyDbDatabase& db, const QorDbWall& from)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
  // The call names the QorDbGeo level outright, which switches off the virtual call. Through the
  // virtual one the wall's own fields would be written as well, and in today's form.
  const auto base = [&] { return from.QorDbGeo::qdfOutFields(&out); };
  EXPECT_EQ(qorQdfOutLevel(&out, QorWallData::kBlockVersion, base, from.data()), Kymo::eOk);
  return out;
}

/// The host's fields and the wall's head: where its implementation object's record starts.
KyDbQdfMemoryFiler headedRecord(KyDbDatabase& db, const QorDbWall& from, std::int16_t head)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
  // Files the host's part only, by naming the class in the call. The size of the result is useful
  // by itself: another test takes it as the position at which the implementation object's lead
  // begins.
  EXPECT_EQ(from.KyDbCurve::qdfOutFields(&out), Kymo::eOk);
  out.writeInt16(head);
  return out;
}

/// The wall's native record as drawings filed it before one value led its implementation object.
KyDbQdfMemoryFiler oneHeadRecord(KyDbDatabase& db, const QorDbWall& from)
{
  // The parts follow in the order the reader expects: the host's fields, the head, the
  // implementation object, then the wall's block. The same version is given to all of them, since
  // a single head speaks for the whole record.
  KyDbQdfMemoryFiler out = headedRecord(db, from, kQorOneHeadVersion);
  EXPECT_EQ(qorQdfOutSubObject(&out, from.impGeo(), kQorOneHeadVersion), Kymo::eOk);
  EXPECT_EQ(from.data().qdfOutBlock(&out, kQorOneHeadVersion), Kymo::eOk);
  return out;
}

/// The led record with a lead of none: the implementation object's whole record follows.
KyDbQdfMemoryFiler unledRecord(KyDbDatabase& db, const QorDbWall& from,
                               std::int16_t head = QorDbWall::kCurrentVersion)
{
  // The head may be an older one. The block is then written as of that version, so tests can make
  // records that lack the fields added since, with today's writing code.
  KyDbQdfMemoryFiler out = headedRecord(db, from, head);
  std::uint16_t number = 0;
  EXPECT_EQ(qorClassNumber(QorImpGeo::desc(), number), Kymo::eOk);
  constexpr std::uint64_t kByNumber = 1;
  // The low bits give the form, here 1 for a class named by its number, and the number stands from
  // bit 8 up. A class number of 5 would give 1 | 5 << 8 = 0x501. The bits above stay zero, which
  // says that no level has been drawn into the lead.
  out.writeUInt64(kByNumber | std::uint64_t(number) << 8);
  EXPECT_EQ(from.impGeo()->qdfOutFields(&out), Kymo::eOk);
  EXPECT_EQ(from.data().qdfOutBlock(&out, head), Kymo::eOk);
  return out;
}

TEST_F(QorDbWallTest, EveryFormOfTheRecordReadsBackTheSameWall)
{
  // The version is what the wall must report after reading that form: the one of the record it
  // came from, not the current one.
  const struct {
    const char* name;
    WallCopy copy;
    std::int16_t version;
  } forms[] = {
      {"native, as drawings filed it before the block",
       [](KyDbDatabase& db, const QorDbWall& from, QorDbWall& to) {
         KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
         // Everything below the wall is written by this function object, which the level writer
         // calls at the place where the base belongs. It captures out by reference and is used up
         // within the call below.
         const auto base = [&] { return from.QorDbGeo::qdfOutFields(&out); };
         EXPECT_EQ(qorQdfOutLevel(&out, 41, base, from.data()), Kymo::eOk);
         return readNative(db, out, to);
       },
       41},
      {"native, as drawings filed it with the whole block",
       [](KyDbDatabase& db, const QorDbWall& from, QorDbWall& to) {
         return readNative(db, wholeBlockRecord(db, from), to);
       },
       QorWallData::kBlockVersion},
      {"native, as drawings filed it before one head",
       [](KyDbDatabase& db, const QorDbWall& from, QorDbWall& to) {
         KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
         const auto base = [&] { return from.QorDbGeo::qdfOutFields(&out); };
         EXPECT_EQ(qorQdfOutLevel(&out, QorWallData::kSparseBlockVersion, base, from.data()),
                   Kymo::eOk);
         return readNative(db, out, to);
       },
       QorWallData::kSparseBlockVersion},
      {"native, as drawings filed it before the lead",
       [](KyDbDatabase& db, const QorDbWall& from, QorDbWall& to) {
         return readNative(db, oneHeadRecord(db, from), to);
       },
       kQorOneHeadVersion},
      {"native, with a lead of none",
       [](KyDbDatabase& db, const QorDbWall& from, QorDbWall& to) {
         return readNative(db, unledRecord(db, from), to);
       },
       QorDbWall::kCurrentVersion},
      {"native",
       [](KyDbDatabase& db, const QorDbWall& from, QorDbWall& to) {
         KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
         EXPECT_EQ(from.qdfOutFields(&out), Kymo::eOk);
         return readNative(db, out, to);
       },
       QorDbWall::kCurrentVersion},
      // DXF keeps the field list, never the block: its version moves only as the list grows.
      {"DXF",
       [](KyDbDatabase& db, const QorDbWall& from, QorDbWall& to) {
         KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
         EXPECT_EQ(from.dxfOutFields(&out), Kymo::eOk);
         KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
         return to.dxfInFields(&in);
       },
       QorWallData::kGrownVersion},
  };
  KyDbOpenGuard<QorDbWall> plain(append(mDb, straightWall(1000)), KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbWall> full(addFullWall(mDb), KyDbOpenMode::eForRead);
  auto moved = straightWall(500);
  // The location belongs to the level below the wall and is no part of data(). This wall exists to
  // show that the forms carry it too, which the last check in the loop compares by itself.
  ASSERT_EQ(moved->setLocation({7, 8, 9}), Kymo::eOk);
  ASSERT_EQ(moved->location(), KyGePoint3d(7, 8, 9));
  KyDbOpenGuard<QorDbWall> placed(append(mDb, std::move(moved)), KyDbOpenMode::eForRead);
  const struct {
    const char* name;
    const QorDbWall* wall;
  } walls[] = {
      {"plain", plain.get()}, {"with records", full.get()}, {"placed elsewhere", placed.get()}};
  // Each form is tried with each wall, and a new wall is read into every time, so that nothing
  // read in one round can make the next one pass.
  for (const auto& form : forms)
    for (const auto& wall : walls) {
      SCOPED_TRACE(std::string(form.name) + ", " + wall.name);
      // What was there goes: a wall with a floor line of its own.
      auto made = straightWall(10);
      auto floor = std::make_unique<QorWallCutLine>(QorWallCutLine::kFloor);
      ASSERT_EQ(floor->addVertex(vertex(10, 0, -50, 2)), Kymo::eOk);
      ASSERT_EQ(made->setFloorLine(std::move(floor)), Kymo::eOk);
      KyDbOpenGuard<QorDbWall> to(append(mDb, std::move(made)), KyDbOpenMode::eForWrite);
      ASSERT_EQ(form.copy(mDb, *wall.wall, *to), Kymo::eOk);
      EXPECT_EQ(to->data(), wall.wall->data());
      EXPECT_EQ(to->version(), form.version);
      EXPECT_EQ(to->location(), wall.wall->location());
    }
}

// A modifier's face, run, length and depth came with a later wall: a
// drawing filed before them still opens with its modifiers, which read as
// plain ones on the first face, and today's keep all of it.
TEST_F(QorDbWallTest, WallModifiersKeepTheirFaceAndDepthAndOlderDrawingsOpenWithThem)
{
  QorWallModifier older;
  older.componentId = 7;
  older.startOffset = 100;
  older.startReference = QorWallModifier::kFromEnd;
  older.endOffset = 250;
  older.mirrored = 1;
  // Starts as a copy, so the two differ in exactly the five fields set below. What an older form
  // drops from this one therefore has to leave a modifier equal to the other.
  QorWallModifier today = older;
  today.edge = 1;
  today.justification = QorWallModifier::kBackward;
  today.length = 600;
  today.depth = 45;
  today.usesStyle = 1;
  auto made = straightWall(1000);
  ASSERT_EQ(made->addWallModifier(older), Kymo::eOk);
  ASSERT_EQ(made->addWallModifier(today), Kymo::eOk);
  KyDbOpenGuard<QorDbWall> from(append(mDb, std::move(made)), KyDbOpenMode::eForRead);
  // Gives back a function that files in the version asked for. The version is captured by value,
  // as the inner function is called long after the outer one has returned.
  const auto nativeAt = [](std::int16_t version) {
    return [version](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
      KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
      const auto base = [&] { return wall.QorDbGeo::qdfOutFields(&out); };
      EXPECT_EQ(qorQdfOutLevel(&out, version, base, wall.data()), Kymo::eOk);
      return readNative(db, out, to);
    };
  };
  const auto dxfAt = [](std::int16_t version) {
    return [version](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
      KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
      const auto base = [&] { return wall.QorDbGeo::dxfOutFields(&out); };
      EXPECT_EQ(qorDxfOutLevel(&out, "QorDbWall", version, base, wall.data()), Kymo::eOk);
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
      return to.dxfInFields(&in);
    };
  };
  const struct {
    const char* name;
    WallCopy copy;
    // Whether the form is recent enough to hold the later fields. It decides which of the two
    // modifiers the second one must come back as.
    bool keepsFace;
  } forms[] = {
      {"native, as drawings filed it before the block", nativeAt(41), false},
      {"native, as drawings filed it with the sparse block",
       nativeAt(QorWallData::kSparseBlockVersion), false},
      {"native, as drawings filed it before the lead",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         return readNative(db, oneHeadRecord(db, wall), to);
       },
       false},
      {"native, as drawings filed it before modifiers had a face",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         return readNative(db, unledRecord(db, wall, kQorLeadVersion), to);
       },
       false},
      {"native",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
         EXPECT_EQ(wall.qdfOutFields(&out), Kymo::eOk);
         return readNative(db, out, to);
       },
       true},
      {"DXF, as drawings filed it before modifiers had a face", dxfAt(41), false},
      {"DXF",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
         EXPECT_EQ(wall.dxfOutFields(&out), Kymo::eOk);
         KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
         return to.dxfInFields(&in);
       },
       true},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    KyDbOpenGuard<QorDbWall> to(append(mDb, straightWall(10)), KyDbOpenMode::eForWrite);
    ASSERT_EQ(form.copy(mDb, *from, *to), Kymo::eOk);
    const QorWallRecords& got = to->data().records();
    ASSERT_EQ(got.wallModifiers.count(), 2);
    // The first modifier has its later fields at their defaults, so the old and the new forms must
    // give the same for it: a field that is missing has to read as its default.
    EXPECT_EQ(*got.wallModifiers.at(0), older);
    // In the older forms the later fields are lost but the modifier stays, with its component,
    // offsets and mirror switch. A reader that took the wrong number of values for a modifier
    // would spoil this second one first.
    EXPECT_EQ(*got.wallModifiers.at(1), form.keepsFace ? today : older);
  }
}

// A sweep's operation and cut lines, then its miter angles and offsets,
// came with later walls: a drawing filed before them opens with its sweeps
// replacing their components, uncut, unmitred.
TEST_F(QorDbWallTest, SweepsKeepTheirOperationCutLinesAndMitersAndOlderDrawingsOpenWithout)
{
  QorWallSweep today;
  today.componentId = 4;
  today.mirrorY = 1;
  today.operation = QorWallBodyModifier::kSubtractive;
  today.appliesCutLines = 1;
  today.startMiterAngle = 0.25;
  today.endMiterAngle = -0.5;
  today.xOffset = 12;
  today.yOffset = -30;
  // Three stages of the same sweep, made by taking fields back step by step: first the angles and
  // offsets go to zero, then the operation and the cut line switch to what sweeps did before. Each
  // form is expected to bring back one of the three.
  QorWallSweep beforeMiters = today;
  beforeMiters.startMiterAngle = beforeMiters.endMiterAngle = 0;
  beforeMiters.xOffset = beforeMiters.yOffset = 0;
  QorWallSweep older = beforeMiters;
  older.operation = QorWallBodyModifier::kReplace;
  older.appliesCutLines = 0;
  auto made = straightWall(1000);
  ASSERT_EQ(made->addSweep(today), Kymo::eOk);
  KyDbOpenGuard<QorDbWall> from(append(mDb, std::move(made)), KyDbOpenMode::eForRead);
  const auto dxfAt = [](std::int16_t version) {
    return [version](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
      KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
      const auto base = [&] { return wall.QorDbGeo::dxfOutFields(&out); };
      EXPECT_EQ(qorDxfOutLevel(&out, "QorDbWall", version, base, wall.data()), Kymo::eOk);
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
      return to.dxfInFields(&in);
    };
  };
  const auto nativeAt = [](std::int16_t version) {
    return [version](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
      return readNative(db, unledRecord(db, wall, version), to);
    };
  };
  const struct {
    const char* name;
    WallCopy copy;
    // A reference to one of the three sweeps above, which live until the end of the test and so
    // outlast the table.
    const QorWallSweep& kept;
  } forms[] = {
      {"native, as drawings filed it before the lead",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         return readNative(db, oneHeadRecord(db, wall), to);
       },
       older},
      {"native, as drawings filed it before sweeps knew their cut lines",
       nativeAt(QorWallData::kBodySolidVersion), older},
      {"native, as drawings filed it before sweeps knew their miter angles",
       nativeAt(QorWallData::kSweepOperationVersion), beforeMiters},
      {"native",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
         EXPECT_EQ(wall.qdfOutFields(&out), Kymo::eOk);
         return readNative(db, out, to);
       },
       today},
      {"DXF, as drawings filed it before sweeps knew their cut lines",
       dxfAt(QorWallData::kBodySolidVersion), older},
      {"DXF, as drawings filed it before sweeps knew their miter angles",
       dxfAt(QorWallData::kSweepOperationVersion), beforeMiters},
      {"DXF",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
         EXPECT_EQ(wall.dxfOutFields(&out), Kymo::eOk);
         KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
         return to.dxfInFields(&in);
       },
       today},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    KyDbOpenGuard<QorDbWall> to(append(mDb, straightWall(10)), KyDbOpenMode::eForWrite);
    ASSERT_EQ(form.copy(mDb, *from, *to), Kymo::eOk);
    ASSERT_EQ(to->sweeps().count(), 1);
    // The component and the mirror switch are the same in the three stages, so they are checked
    // for each form along with what the form leaves out.
    EXPECT_EQ(*to->sweeps().at(0), form.kept);
  }
}

TEST_F(QorDbWallTest, BodyModifiersKeepTheirSolidAndOlderDrawingsOpenWithout)
{
  QorWallBodyModifier modifier;
  modifier.componentId = 3;
  modifier.operation = QorWallBodyModifier::kAdditiveWall;
  modifier.description = "plinth";
  // The box is given by a corner and its sizes, not by two corners: the volume expected further
  // down is 200 · 300 · 400.
  modifier.solid = QorWallSolid(Formix::Body::box({100, -50, 0}, {200, 300, 400}));
  QorWallBodyModifier without = modifier;
  without.solid = QorWallSolid();
  auto made = straightWall(1000);
  ASSERT_EQ(made->addBodyModifier(modifier), Kymo::eOk);
  // A modifier with a solid followed by one without. The second shows that having none is kept as
  // none, and that the reader finds its place again after the solid's data.
  ASSERT_EQ(made->addBodyModifier(without), Kymo::eOk);
  KyDbOpenGuard<QorDbWall> from(append(mDb, std::move(made)), KyDbOpenMode::eForRead);
  const auto nativeAt = [](std::int16_t version) {
    return [version](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
      KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
      const auto base = [&] { return wall.QorDbGeo::qdfOutFields(&out); };
      EXPECT_EQ(qorQdfOutLevel(&out, version, base, wall.data()), Kymo::eOk);
      return readNative(db, out, to);
    };
  };
  const auto dxfAt = [](std::int16_t version) {
    return [version](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
      KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
      const auto base = [&] { return wall.QorDbGeo::dxfOutFields(&out); };
      EXPECT_EQ(qorDxfOutLevel(&out, "QorDbWall", version, base, wall.data()), Kymo::eOk);
      KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
      return to.dxfInFields(&in);
    };
  };
  const struct {
    const char* name;
    WallCopy copy;
    bool keepsSolid;
  } forms[] = {
      {"native, as drawings filed it before the block", nativeAt(41), false},
      {"native, as drawings filed it before modifiers held a solid",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         return readNative(db, unledRecord(db, wall, QorWallData::kModifierFaceVersion), to);
       },
       false},
      {"native",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
         EXPECT_EQ(wall.qdfOutFields(&out), Kymo::eOk);
         return readNative(db, out, to);
       },
       true},
      {"DXF, as drawings filed it before modifiers held a solid",
       dxfAt(QorWallData::kModifierFaceVersion), false},
      {"DXF",
       [](KyDbDatabase& db, const QorDbWall& wall, QorDbWall& to) {
         KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &db);
         EXPECT_EQ(wall.dxfOutFields(&out), Kymo::eOk);
         KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db, out.items());
         return to.dxfInFields(&in);
       },
       true},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    KyDbOpenGuard<QorDbWall> to(append(mDb, straightWall(10)), KyDbOpenMode::eForWrite);
    ASSERT_EQ(form.copy(mDb, *from, *to), Kymo::eOk);
    const auto& got = to->bodyModifiers();
    ASSERT_EQ(got.count(), 2);
    EXPECT_EQ(*got.at(0), form.keepsSolid ? modifier : without);
    EXPECT_EQ(*got.at(1), without);
    // Equality has been checked already. The volume makes sure in addition that the solid read
    // back is a body that can be worked with, and not just two empty ones that compare equal.
    if (form.keepsSolid) {
      ASSERT_NE(got.at(0)->solid.body(), nullptr);
      EXPECT_NEAR(got.at(0)->solid.body()->volume(), 200.0 * 300.0 * 400.0, 1e-3);
    }
  }
}

// A solid cut short or damaged is no solid: the wall read keeps what it held.
TEST_F(QorDbWallTest, ADamagedSolidOfABodyModifierIsRefusedAndChangesNothing)
{
  QorWallBodyModifier modifier;
  modifier.componentId = 1;
  modifier.solid = QorWallSolid(Formix::Body::box({0, 0, 0}, {10, 20, 30}));
  auto made = straightWall(1000);
  ASSERT_EQ(made->addBodyModifier(modifier), Kymo::eOk);
  KyDbQdfMemoryFiler native(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(made->qdfOutFields(&native), Kymo::eOk);
  const std::vector<std::uint8_t> whole = native.buffer();
  // The memory filer reads the bytes where they are: they outlive it.
  const std::vector<std::uint8_t> cutShort(whole.begin(), whole.end() - 40);
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(made->dxfOutFields(&groups), Kymo::eOk);
  auto shortGroups = groups.items();
  const auto firstChunk = std::find_if(shortGroups.begin(), shortGroups.end(),
                                       [](const KyDbDxfItem& item) { return item.code == 311; });
  // The next line erases from the element after this one, which does not exist if there is no
  // group 311. The test has to stop here in that case.
  ASSERT_NE(firstChunk, shortGroups.end());
  // Keeps the first chunk and drops all that follows, so the record begins a solid and then ends.
  // The groups up to there are good ones, and the reader has to refuse them all the same.
  shortGroups.erase(firstChunk + 1, shortGroups.end());
  const struct {
    const char* name;
    std::function<Kymo::ErrorStatus(QorDbWall&)> read;
  } damages[] = {
      {"native, cut short in the solid",
       [&](QorDbWall& to) {
         KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, cutShort);
         return to.qdfInFields(&in);
       }},
      {"DXF, with the first chunk of the solid only",
       [&](QorDbWall& to) {
         KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, shortGroups);
         return to.dxfInFields(&in);
       }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    auto kept = straightWall(10);
    // The wall that is read into has a modifier of its own, for component 2. Had it none, a list
    // emptied by the failed read would look the same as one left alone.
    QorWallBodyModifier held;
    held.componentId = 2;
    ASSERT_EQ(kept->addBodyModifier(held), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> to(append(mDb, std::move(kept)), KyDbOpenMode::eForWrite);
    const QorWallData before = to->data();
    EXPECT_NE(damage.read(*to), Kymo::eOk);
    EXPECT_EQ(to->data(), before);
  }
}

// A wall's implementation object is led by one value: its head, class
// number, version and levels' head. Damage there is refused and changes nothing.
TEST_F(QorDbWallTest, ADamagedLeadIsRefusedAndChangesNothing)
{
  const std::unique_ptr<QorDbWall> plain = straightWall(1000);
  KyDbQdfMemoryFiler native(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(plain->qdfOutFields(&native), Kymo::eOk);
  // The length of what comes before the lead is its position. The head's value is of no account
  // here, as it takes the same two bytes whatever it is.
  const std::size_t at = headedRecord(mDb, *plain, 0).buffer().size();
  std::uint64_t filed = 0;
  std::memcpy(&filed, native.buffer().data() + at, sizeof filed);
  // Clears the given bits in the lead as it was filed and puts the new ones in, so each entry
  // spoils one part and leaves the rest valid. The value must already be shifted to its place.
  const auto with = [&](std::uint64_t bits, std::uint64_t value) {
    return (filed & ~bits) | value;
  };
  const auto numberOf = [](const char* name) {
    std::uint16_t number = 0;
    EXPECT_EQ(qorClassNumber(kyrxFindClass(name), number), Kymo::eOk);
    return std::uint64_t(number) << 8;
  };
  // The parts of the lead: the form in bits 0 and 1, the owner flag from bit 2, the class number
  // in bits 8 to 23, the entity mode in bits 32 and 33 and the version from bit 40. An owner flag
  // of two is therefore written as 2 << 2 = 8.
  constexpr std::uint64_t kForm = 3, kFlag = 0xFC, kNumber = 0xFFFF << 8;
  constexpr std::uint64_t kVersion = std::uint64_t(0xFFFF) << 40, kMode = std::uint64_t(3) << 32;
  // The statuses differ by cause: a lead that contradicts itself is invalid input, while a class
  // that does not fit here or a version newer than the level calls for a proxy. The first entry is
  // undamaged and shows that the patching itself does no harm.
  const struct {
    const char* name;
    std::uint64_t lead;
    Kymo::ErrorStatus status;
  } leads[] = {
      {"as filed", filed, Kymo::eOk},
      {"a form of none known", with(kForm, 3), Kymo::eInvalidInput},
      {"no object", 0, Kymo::eInvalidInput},
      {"no object, with a number", with(kForm, 0), Kymo::eInvalidInput},
      {"a name, with a number", with(kForm, 2), Kymo::eInvalidInput},
      {"an owner flag of two", with(kFlag, 2 << 2), Kymo::eInvalidInput},
      {"a bit above the lead", filed | std::uint64_t(1) << 60, Kymo::eInvalidInput},
      {"a number no class has", with(kNumber, kNumber), Kymo::eNoClassName},
      {"a class no geo entity holds", with(kNumber, numberOf("QorImpEnt")), Kymo::eMakeMeProxy},
      {"a class that files no lead", with(kNumber, numberOf("QorImpBlockRef")),
       Kymo::eInvalidInput},
      {"a levels' head without its version", with(kVersion, 0), Kymo::eInvalidInput},
      {"a version before the levels' head", with(kVersion, std::uint64_t(40) << 40),
       Kymo::eInvalidInput},
      {"a version of a newer geo level", with(kVersion, std::uint64_t(43) << 40),
       Kymo::eMakeMeProxy},
      {"an entity mode out of range", with(kMode, kMode), Kymo::eInvalidInput},
  };
  for (const auto& lead : leads) {
    SCOPED_TRACE(lead.name);
    const PatchedRead read = readPatched(mDb, native.buffer(), at, lead.lead);
    EXPECT_EQ(read.status, lead.status);
    // Only the undamaged lead may change the wall. For the others the wall must be as it was
    // before the read, even though the host's fields ahead of the lead were good.
    EXPECT_EQ(read.after, lead.status == Kymo::eOk ? plain->data() : read.before);
  }
}

TEST_F(QorDbWallTest, ARecordSwitchOutOfRangeOrWithoutItsRecordsIsRefused)
{
  const std::unique_ptr<QorDbWall> plain = straightWall(1000);
  // In the whole block the switch has a place of its own even when off.
  const std::vector<std::uint8_t> bytes = wholeBlockRecord(mDb, *plain).buffer();
  // The switch ends the block; the style's and the cleanup group's handles follow it.
  const std::size_t at = bytes.size() - 2 * sizeof(std::uint64_t) - sizeof(std::int32_t);
  const struct {
    const char* name;
    // Has to stay a 32-bit integer: it is copied over the record with its own size, and a wider
    // type would run into the style's handle.
    std::int32_t value;
    bool reads;
  } switches[] = {{"off, as written", 0, true},
                  {"on, with no record after it", 1, false},
                  {"two", 2, false},
                  {"negative", -1, false}};
  for (const auto& change : switches) {
    SCOPED_TRACE(change.name);
    const PatchedRead read = readPatched(mDb, bytes, at, change.value);
    // The switch at 0 is what the record had, so that entry must still read. With 1 the reader
    // goes looking for records that are not there, and 2 and -1 are no switch values at all.
    EXPECT_EQ(read.status == Kymo::eOk, change.reads);
    EXPECT_EQ(read.after, change.reads ? plain->data() : read.before);
  }
}

// Nine words: two runs of four and a word past them, as a block's tail has.
// Each nonzero word has one byte set, a different one each time: every byte
// of a word counts.
constexpr std::size_t kBlockWords = 9;

/// The words, filed as a block of their own in `form`.
std::vector<std::uint8_t> filedBlock(const std::array<int, kBlockWords>& all, QorQdfBlockForm form)
{
  // No drawing is given, as the block holds plain numbers and no ids. Nothing is in the buffer
  // before finish, which is where the form is chosen.
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  QorQdfBlockWriter<4 * kBlockWords, 0> block(&out);
  for (const int& value : all)
    block.integer(0, value);
  EXPECT_EQ(block.finish(form), Kymo::eOk);
  return out.buffer();
}

class QorQdfBlockTest : public testing::TestWithParam<std::pair<const char*, std::vector<int>>> {
protected:
  // Gives the word count a name inside the fixture, so the helpers and the tests size their arrays
  // from the same constant as filedBlock.
  static constexpr std::size_t kWords = kBlockWords;
  static std::array<int, kWords> values(const std::vector<int>& nonzero)
  {
    // Words 0 to 3 become 0x80, 0x8000, 0x800000 and 0x80000000, and word 4 starts over with 0x80.
    // The shift is done unsigned, because the last of these goes into the sign bit of an int.
    std::array<int, kWords> all{};
    for (int word : nonzero)
      all[word] = int(std::uint32_t(0x80) << (8 * (word % 4)));
    return all;
  }
  static std::array<int, kWords> readBack(const std::vector<std::uint8_t>& bytes,
                                          QorQdfBlockForm form)
  {
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, bytes);
    // The reader works in room that the caller provides, so this has to be declared before the
    // reader and outlive it.
    QorQdfBlockReader<4 * kWords>::Words words;
    QorQdfBlockReader<4 * kWords> block(&in, form, words);
    std::array<int, kWords> all{};
    for (int& value : all)
      block.integer(0, value);
    // Checked after the last word was taken: a reader that ran past its bytes would show here even
    // if the numbers happened to be right.
    EXPECT_EQ(in.filerStatus(), Kymo::eOk);
    return all;
  }
};

TEST_P(QorQdfBlockTest, TheSparseFormFilesExactlyTheNonzeroWordsInOrder)
{
  const std::array<int, kWords> all = values(GetParam().second);
  const std::vector<std::uint8_t> bytes = filedBlock(all, QorQdfBlockForm::kSparse);
  // The sparse form is an 8-byte mask, with bit n set if word n is filed, and then those words in
  // rising order. For the words 0, 2, 4, 6 and 8 the mask is 0x155 and the block takes 8 + 5 · 4 =
  // 28 bytes.
  std::uint64_t expected = 0;
  std::vector<std::uint8_t> words;
  for (int word : GetParam().second) {
    expected |= std::uint64_t(1) << word;
    const auto* at = reinterpret_cast<const std::uint8_t*>(&all[word]);
    words.insert(words.end(), at, at + 4);
  }
  // The size comes first and as an ASSERT_, since the lines below copy 8 bytes from the start and
  // take the rest as words. With no nonzero word the block is the mask alone.
  ASSERT_EQ(bytes.size(), sizeof expected + words.size());
  std::uint64_t mask = 0;
  std::memcpy(&mask, bytes.data(), sizeof mask);
  EXPECT_EQ(mask, expected);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + sizeof mask, bytes.end()), words);
}

TEST_P(QorQdfBlockTest, BothFormsReadBackEveryWord)
{
  const std::array<int, kWords> all = values(GetParam().second);
  for (QorQdfBlockForm form : {QorQdfBlockForm::kSparse, QorQdfBlockForm::kWhole}) {
    SCOPED_TRACE(form == QorQdfBlockForm::kSparse ? "sparse" : "whole");
    // The form is not recorded in the block itself, so the reader must be told the same one the
    // writer used. In a wall's record the version decides it.
    EXPECT_EQ(readBack(filedBlock(all, form), form), all);
  }
}

INSTANTIATE_TEST_SUITE_P(Words, QorQdfBlockTest,
                         testing::Values(std::pair{"None", std::vector<int>{}},
                                         std::pair{"TheFirst", std::vector{0}},
                                         std::pair{"TheLastOfARun", std::vector{3}},
                                         std::pair{"TheFirstOfTheSecondRun", std::vector{4}},
                                         std::pair{"TheWordPastTheRuns", std::vector{8}},
                                         std::pair{"EveryOther", std::vector{0, 2, 4, 6, 8}},
                                         std::pair{"All", std::vector{0, 1, 2, 3, 4, 5, 6, 7, 8}}),
                         [](const auto& info) { return std::string(info.param.first); });

// A block cut short, before or within its words, fails the filer and reads as zero.
TEST(QorQdfBlockDamageTest, AShortBlockFailsTheFilerAndReadsAsZero)
{
  for (QorQdfBlockForm form : {QorQdfBlockForm::kSparse, QorQdfBlockForm::kWhole}) {
    SCOPED_TRACE(form == QorQdfBlockForm::kSparse ? "sparse" : "whole");
    std::array<int, kBlockWords> all;
    // With no word zero, the sparse form files all nine as well, so a cut has something to hit in
    // either form: the sparse block is 8 + 36 = 44 bytes long and the whole one 36.
    all.fill(7);
    const std::vector<std::uint8_t> whole = filedBlock(all, form);
    // Nothing at all, four bytes, and one byte too few. Four bytes are half of the sparse form's
    // mask but a complete first word of the whole form; the last length breaks off inside the
    // ninth word.
    for (const std::size_t kept : {std::size_t(0), std::size_t(4), whole.size() - 1}) {
      SCOPED_TRACE(kept);
      // A view of the bytes and no copy, so the buffer it looks into must stay alive while the
      // filer reads.
      KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, std::span(whole).first(kept));
      // What the room held before stands for whatever memory held.
      QorQdfBlockReader<4 * kBlockWords>::Words words;
      words.fill(0x55555555);
      QorQdfBlockReader<4 * kBlockWords> reader(&in, form, words);
      std::array<int, kBlockWords> read{};
      for (int& value : read)
        reader.integer(0, value);
      EXPECT_NE(in.filerStatus(), Kymo::eOk);
      // Also the words that were complete in the shortened block read as zero. A caller that looks
      // at the filer's status late has thus worked with zeros, not with a mixture of old and new.
      EXPECT_EQ(read, (std::array<int, kBlockWords>{}));
    }
  }
}

TEST_F(QorDbWallTest, ABlockMaskNamingWordsTheRecordLacksIsRefused)
{
  const std::unique_ptr<QorDbWall> plain = straightWall(1000);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(plain->qdfOutFields(&out), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = out.buffer();
  // The mask stands before its words, which the two handles follow.
  const std::size_t handles = 2 * sizeof(std::uint64_t), words = 148 / 4;
  std::size_t at = 0;
  std::uint64_t mask = 0;
  // The mask is found from the end, since its distance depends on how many words it names. For
  // each count the eight bytes ahead of that many words are tried, and they fit if they have that
  // many bits and none past word 36. With 12 words filed the mask stands 16 + 48 + 8 = 72 bytes
  // before the end.
  for (int kept = 0; kept <= int(words) && at == 0; ++kept) {
    const std::size_t candidate = bytes.size() - handles - 4 * kept - sizeof mask;
    std::memcpy(&mask, bytes.data() + candidate, sizeof mask);
    if (std::popcount(mask) == kept && mask >> words == 0)
      at = candidate;
  }
  // A position of 0 means that no candidate fitted, since the host's fields stand at the start of
  // the record and the mask can't.
  ASSERT_NE(at, 0u);
  // A plain wall's switches and radii are zero and not filed.
  EXPECT_LT(std::popcount(mask), 20);
  // The first two name words the block does not have. The third names word 36, the record switch,
  // which is zero and therefore not filed: the reader takes four bytes of a handle for it and ends
  // four bytes short.
  const struct {
    const char* name;
    std::uint64_t mask;
  } damages[] = {{"a word past the block", mask | std::uint64_t(1) << words},
                 {"the last bit", mask | std::uint64_t(1) << 63},
                 {"one word more than filed", mask | std::uint64_t(1) << (words - 1)}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    const PatchedRead read = readPatched(mDb, bytes, at, damage.mask);
    EXPECT_NE(read.status, Kymo::eOk);
    EXPECT_EQ(read.after, read.before);
  }
}

// Natively the wall's version heads its parts. A head it never filed, or a
// level version that only a head may carry, keeps the record as a proxy.
TEST_F(QorDbWallTest, AVersionTheWallNeverFiledIsAProxyAndChangesNothing)
{
  const std::unique_ptr<QorDbWall> plain = straightWall(1000);
  KyDbQdfMemoryFiler host(KyDb::kFileFiler, &mDb);
  // The size of the host's fields is wanted, as the wall's head follows them directly.
  plain->KyDbCurve::qdfOutFields(&host);
  KyDbQdfMemoryFiler native(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(plain->qdfOutFields(&native), Kymo::eOk);
  const auto headed = [&](std::int16_t head) {
    std::vector<std::uint8_t> bytes = native.buffer();
    // Changes the two bytes of the head and leaves the rest as it was filed, so the version is the
    // one thing to object to.
    std::memcpy(bytes.data() + host.buffer().size(), &head, sizeof head);
    return bytes;
  };
  // Writes the older layout, in which a level has its own version, but with a version number from
  // after that layout was given up. The combination was never filed, and the wall must not try to
  // make sense of it.
  const auto levelled = [&](std::int16_t version) {
    KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
    const auto base = [&] { return plain->QorDbGeo::qdfOutFields(&out); };
    EXPECT_EQ(qorQdfOutLevel(&out, version, base, plain->data()), Kymo::eOk);
    return out.buffer();
  };
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Kymo::ErrorStatus status;
  } records[] = {
      {"as filed", native.buffer(), Kymo::eOk},
      {"a head of a newer wall", headed(QorDbWall::kCurrentVersion + 1), Kymo::eMakeMeProxy},
      {"a head between the parts' and one head", headed(kQorOneHeadVersion - 1),
       Kymo::eMakeMeProxy},
      {"a level version of one head after the parts' head", levelled(kQorOneHeadVersion),
       Kymo::eMakeMeProxy},
  };
  for (const auto& record : records) {
    SCOPED_TRACE(record.name);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, record.bytes);
    auto wall = straightWall(10);
    const QorWallData before = wall->data();
    // A proxy status is no damage report: it leaves it to the host to keep the record as it is.
    // That requires the wall to have changed nothing by then, which the next line checks.
    EXPECT_EQ(wall->qdfInFields(&in), record.status);
    EXPECT_EQ(wall->data(), record.status == Kymo::eOk ? plain->data() : before);
  }
}

TEST_F(QorDbWallTest, AWallHoldsItsPlacementWithoutABlockOfItsOwn)
{
  // Taken before the wall is made, as the comparison is about what making it adds. With the wall
  // alive and its implementation object at hand the count must not have gone up.
  const std::size_t before = kydbAllocatedBlocks();
  auto wall = std::make_unique<QorDbWall>();
  ASSERT_NE(wall->impGeo(), nullptr);
  EXPECT_EQ(kydbAllocatedBlocks(), before);
  wall.reset();
  // The count must not fall below the start either, which it would if the wall's end gave back a
  // block that was never counted.
  EXPECT_EQ(kydbAllocatedBlocks(), before);
}

TEST_F(QorDbWallTest, EachCoordinateOfTheBaselineHasAGroupOfItsOwnInDxf)
{
  auto wall = std::make_unique<QorDbWall>();
  // The points are chosen so that x is 1, 4 and 7 and y is 2, 6 and 2, and the normal points down,
  // so a coordinate filed under the wrong point or axis shows up.
  ASSERT_EQ(wall->setArc({1, 2, 3}, {4, 6, 3}, {7, 2, 3}, {0, 0, -1}), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(wall->dxfOutFields(&dxf), Kymo::eOk);
  const std::vector<KyDbDxfItem> items = dxf.items();
  // Group 100 with the class name opens the wall's own level. The search for the codes begins
  // there, because a level before it may use the same ones.
  const auto own = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbWall";
  });
  ASSERT_NE(own, items.end());
  const struct {
    const char* name;
    int code;
    double value;
  } groups[] = {{"start x", 140, 1},   {"start y", 141, 2},   {"start z", 142, 3},
                {"through x", 143, 4}, {"through y", 144, 6}, {"through z", 145, 3},
                {"end x", 146, 7},     {"end y", 147, 2},     {"end z", 148, 3},
                {"normal x", 46, 0},   {"normal y", 47, 0},   {"normal z", 48, -1}};
  for (const auto& group : groups) {
    SCOPED_TRACE(group.name);
    const auto item =
        std::find_if(own, items.end(), [&](const KyDbDxfItem& i) { return i.code == group.code; });
    ASSERT_NE(item, items.end());
    EXPECT_EQ(item->asDouble(), group.value);
  }
}

TEST_F(QorDbWallTest, AStyleWhoseComponentDividesByZeroIsRefusedWhenRead)
{
  const KyDbObjectId id = addStyle(mDb);
  KyDbOpenGuard<QorDbWallStyle> style(id, KyDbOpenMode::eForWrite);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style->dxfOutFields(&dxf), Kymo::eOk);
  std::vector<KyDbDxfItem> items = dxf.items();
  auto marker = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbWallStyle";
  });
  ASSERT_NE(marker, items.end());
  // The first component's width: its operation (93) and operand (41).
  const auto first = [&](int code) {
    return std::find_if(marker, items.end(), [&](const KyDbDxfItem& i) { return i.code == code; });
  };
  ASSERT_NE(first(93), items.end());
  ASSERT_NE(first(41), items.end());
  // The two groups are changed directly, because the setters would refuse the pair in either
  // order. This is the one way left for a division by zero to arrive: from a file.
  first(93)->value = std::int64_t(QorInstanceBasedValue::kDivide);
  first(41)->value = 0.0;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  EXPECT_NE(style->dxfInFields(&in), Kymo::eOk);
  // The style was read into itself, so its first component has to be the one from before, the base
  // width minus 50.
  EXPECT_EQ(style->componentAt(0)->width(), baseWidthMinus(50));
}

TEST_F(QorDbWallTest, ListShowsTheRecordsTheirStylesAndWhichLinesAreDefault)
{
  const KyDbObjectId id = addFullWall(mDb);
  // A wall keeps one record per object: the two kinds need two objects.
  KyDbObjectId other;
  ASSERT_EQ(
      qorAppendToModelSpace(
          std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 1000, 0)), other, &mDb),
      Kymo::eOk);
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    QorWallModifier modifier;
    modifier.styleId = standardOf<QorDictWallModStyle>(&mDb);
    modifier.componentId = 9;
    ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
    // The wall's own id serves as one object and the new line as the other. Together with the
    // subtractive one of the full wall, three kinds of interference are listed.
    ASSERT_EQ(wall->addInterference({id, QorWallInterference::kAdditive}), Kymo::eOk);
    ASSERT_EQ(wall->addInterference({other, QorWallInterference::kIgnore}), Kymo::eOk);
    // The group is listed by its name in the dictionary, not by its own record name.
    KyDbOpenGuard<QorDbDictRecord> group(wall->cleanupGroupDefId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->setRecordName("Own name"), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  QorDescInfo list;
  wall->describe(list);
  // Keyed by label, so of two lines with the same label the later one wins. That is why the added
  // modifier is for component 9 while the full wall's is for 7.
  std::map<std::string, std::string> values;
  for (int i = 0; i < list.length(); ++i)
    values[list.label(i)] = list.value(i);
  // The full wall's own modifier comes first, then the one added here.
  EXPECT_EQ(values["Wall modifier, component 7, start offset"], "100.0000") << list.toText();
  EXPECT_EQ(values["Wall modifier, component 9"], "Standard") << list.toText();
  // Asked with count and not with [], which would add an empty entry for a missing label. The
  // value is left open here and the label alone is required.
  EXPECT_EQ(values.count("Interference, additive"), 1u);
  EXPECT_EQ(values.count("Interference, ignored"), 1u);
  EXPECT_EQ(values["Roof line vertices"], "3");
  // A line that exists is listed by its vertices and one that does not as "default", under a
  // different label. The roof must show the first and not the second.
  EXPECT_EQ(values.count("Roof line"), 0u);
  EXPECT_EQ(values["Floor line"], "default");
  // Tests for the beginning of the text only, so something may follow the name. What must not
  // stand there is "Own name", the record's own.
  EXPECT_EQ(values["Cleanup group"].rfind("Standard", 0), 0u) << list.toText();
  // The placement the geo level lists, then the wall's values and records.
  const std::pair<const char*, const char*> shown[] = {
      {"Location", "(0.0000, 0.0000, 0.0000)"},
      {"Through", "(2000.0000, 1000.0000, 0.0000)"},
      {"Cleanup radius at the start", "0.0000"},
      {"Cleanup radius at the end", "125.0000"},
      {"Priority override, component 9 at the end", "450"},
      {"Cleanup radius override, component 7 at the start", "80.0000"},
      {"Wall modifier, component 7, end offset", "250.0000"}};
  for (const auto& [label, value] : shown)
    EXPECT_EQ(values[label], value) << label;
}

TEST_F(QorDbWallTest, ListNamesTheFaceAndWhereEachModifierIsCountedFrom)
{
  const struct {
    const char* name;
    int edge, reference;
    const char* listed;
  } cases[] = {
      {"first face from the start", 0, QorWallModifier::kFromStart, "first face, from the start"},
      {"second face from the end", 1, QorWallModifier::kFromEnd, "second face, from the end"},
      {"first face from the middle", 0, QorWallModifier::kFromMiddle,
       "first face, from the middle"},
  };
  const KyDbObjectId id = addFullWall(mDb);
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    // One wall component each, so each lists under a label of its own.
    int componentId = 11;
    for (const auto& c : cases) {
      QorWallModifier modifier;
      modifier.styleId = standardOf<QorDictWallModStyle>(&mDb);
      modifier.componentId = componentId++;
      modifier.edge = c.edge;
      modifier.startReference = c.reference;
      ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk) << c.name;
    }
  }
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  QorDescInfo list;
  wall->describe(list);
  std::map<std::string, std::string> values;
  for (int i = 0; i < list.length(); ++i)
    values[list.label(i)] = list.value(i);
  int componentId = 11;
  for (const auto& c : cases)
    EXPECT_EQ(
        values["Wall modifier, component " + std::to_string(componentId++) + ", face and position"],
        c.listed)
        << c.name;
}

TEST_F(QorDbWallTest, TheAuditFindsLostStylesGroupsAndMergedWallsAndMends)
{
  const KyDbObjectId id = addFullWall(mDb);
  const QorWallData written = dataOf(id);
  // Three different kinds of reference are broken at once. The erased wall is named by the
  // interference and the body modifier as well, yet the audit is expected to count three errors,
  // one of them for the merge.
  for (KyDbObjectId lost :
       {written.styleId, written.cleanupGroupDefId(), written.records().merges.at(0)->wallId}) {
    KyDbOpenGuard<KyDbObject> object(lost, KyDbOpenMode::eForWrite);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
  {
    // With false the audit reports and repairs nothing. The wall is open for write all the same,
    // so it is the flag that keeps it unchanged and not the open mode.
    KyDbAuditInfo report(false);
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->audit(&report), Kymo::eOk);
    EXPECT_EQ(report.numErrors(), 3);
    EXPECT_EQ(report.numFixes(), 0);
    EXPECT_EQ(wall->data(), written);
  }
  KyDbAuditInfo fix(true);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(wall->audit(&fix), Kymo::eOk);
  EXPECT_EQ(fix.numErrors(), 3);
  EXPECT_EQ(fix.numFixes(), 3);
  // Each loss is mended in its own way: the style goes back to the drawing's Standard, the group
  // becomes none, and the merge record is dropped as it has no meaning without its wall. The
  // overrides name components and no object, so they stay.
  EXPECT_EQ(wall->styleId(), standardOf<QorDictWallStyle>(&mDb));
  EXPECT_TRUE(wall->cleanupGroupDefId().isNull());
  EXPECT_EQ(wall->mergeRecords().count(), 0);
  EXPECT_EQ(wall->overrides().count(), 2);
  // A second look after the mending must find nothing, otherwise the audit would have put one bad
  // reference in place of another.
  KyDbAuditInfo again(false);
  ASSERT_EQ(wall->audit(&again), Kymo::eOk);
  EXPECT_EQ(again.numErrors(), 0);
  // A wall in no drawing has no records to lose.
  QorDbWall loose;
  KyDbAuditInfo outside(false);
  ASSERT_EQ(loose.audit(&outside), Kymo::eOk);
  EXPECT_EQ(outside.numErrors(), 0);
}

// The host audits every object in two passes: a lost style is one error.
TEST_F(QorDbWallTest, ADrawingsAuditCountsALostStyleOnce)
{
  auto made = straightWall(1000);
  const KyDbObjectId style = standardOf<QorDictWallStyle>(&mDb);
  ASSERT_EQ(made->setStyleId(style), Kymo::eOk);
  append(mDb, std::move(made));
  {
    KyDbOpenGuard<KyDbObject> object(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
  // Reporting comes first and changes nothing, so the mending round still finds the same loss. In
  // the other order there would be none left to report.
  for (const bool fix : {false, true}) {
    KyDbAuditInfo info(fix);
    ASSERT_EQ(mDb.audit(&info), Kymo::eOk);
    EXPECT_EQ(info.numErrors(), 1) << (fix ? "fixing" : "reporting");
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
  }
}

TEST_F(QorDbWallTest, AWallThatLostOnlyItsCleanupGroupIsReportedAndMended)
{
  auto made = straightWall(1000);
  ASSERT_EQ(made->setStyleId(standardOf<QorDictWallStyle>(&mDb)), Kymo::eOk);
  // The style is in order here, so the error counted can come from the group alone. An audit that
  // looked at the group only after a lost style would miss it.
  const KyDbObjectId group = standardOf<QorDictCleanupGroupDef>(&mDb);
  ASSERT_EQ(made->setCleanupGroupDefId(group), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(made));
  {
    KyDbOpenGuard<KyDbObject> object(group, KyDbOpenMode::eForWrite);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
  KyDbAuditInfo fix(true);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(wall->audit(&fix), Kymo::eOk);
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_TRUE(wall->cleanupGroupDefId().isNull());
}

} // namespace

namespace {

// Stands in for a property browser: it keeps the number of notifications for each property.
// Counting, and not just noting, is what lets a test see that a value put twice was announced
// once.
class ChangeCounter : public IPropertyNotifySink {
public:
  using Interfaces = KyInterfaces<IPropertyNotifySink>;
  HRESULT OnChanged(DISPID id) override
  {
    ++changed[id];
    return S_OK;
  }
  // S_OK lets the change go ahead. The sink thus has no part in the refusals the test looks for.
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  std::map<DISPID, int> changed;
};

TEST_F(QorDbWallTest, WallSettingsAreReadAndWrittenByNameAndDispidAndGivenToAWall)
{
  CComPtr<CComObject<QorWallSettings>> settings = CComObject<QorWallSettings>::create();
  CComPtr<CComObject<ChangeCounter>> sink = CComObject<ChangeCounter>::create();
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(settings->FindConnectionPoint(IPropertyNotifySink::iid, &point.p), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(sink->GetUnknown(), &cookie), S_OK);

  // Written by name in lower case and read back by DISPID, so both ways lead to the same property
  // and the case of the name does not matter.
  EXPECT_EQ(settings->putProperty("width", CComVariant(240.0)), S_OK);
  CComVariant width;
  ASSERT_EQ(settings->getProperty(kQorWallWidth, &width), S_OK);
  EXPECT_EQ(width.dblVal, 240.0);
  EXPECT_EQ(settings->putProperty(kQorWallWidth, CComVariant(240.0)), S_OK);
  // The second put had the value that was already there. It succeeds but is no change, so the
  // count stays at 1.
  EXPECT_EQ(sink->changed[kQorWallWidth], 1);
  // Refused values are kept out and told to nobody.
  EXPECT_EQ(settings->putProperty(kQorWallWidth, CComVariant(0.0)), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty("Justification", CComVariant(std::int32_t(4))), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty(kQorWallHeight, CComVariant(kNaN)), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty(kQorWallCleanupRadius, CComVariant(-1.0)), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty("WidthDerivedLength", CComVariant(-1.0)), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty(kQorWallGraphLinePosition, CComVariant(std::int32_t(2))),
            E_INVALIDARG);
  // One property has been announced so far, the width. A refused put that notified would have
  // added an entry of its own.
  EXPECT_EQ(sink->changed.size(), 1u);
  EXPECT_TRUE(qorWallAutomationClass().find(kQorWallRotation));
  EXPECT_TRUE(qorWallAutomationClass().find(kQorWallLocation));

  addStyle(mDb);
  ASSERT_EQ(settings->putProperty("StyleName", CComVariant(u"Brick")), S_OK);
  ASSERT_EQ(settings->putProperty("Justification", CComVariant(std::int32_t(2))), S_OK);
  // The property and the wall's field say opposite things: cleanup switched off here becomes
  // cleanupsDisabled set to true on the wall.
  ASSERT_EQ(settings->putProperty("AutomaticCleanup", CComVariant(false)), S_OK);
  // The settings have one radius, the wall one for each end. The check below asks for the end,
  // which shows that the value did not go to the start alone.
  ASSERT_EQ(settings->putProperty("CleanupRadius", CComVariant(60.0)), S_OK);
  const KyDbObjectId id = append(mDb, straightWall(2000));
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(settings->applyTo(*wall), Kymo::eOk);
    EXPECT_EQ(wall->width(), 240);
    EXPECT_EQ(wall->justification(), QorDbWall::kRight);
    EXPECT_TRUE(wall->cleanupsDisabled());
    EXPECT_EQ(wall->cleanupRadius(kQorWallEnd), 60);
    QorDictWallStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId brick;
    ASSERT_EQ(styles.getAt("Brick", brick), Kymo::eOk);
    EXPECT_EQ(wall->styleId(), brick);
    // A style the drawing lacks is refused and the wall keeps its own.
    ASSERT_EQ(settings->putProperty("StyleName", CComVariant(u"Missing")), S_OK);
    EXPECT_NE(settings->applyTo(*wall), Kymo::eOk);
    EXPECT_EQ(wall->styleId(), brick);
  }
  CComPtr<CComObject<QorWallSettings>> fresh = CComObject<QorWallSettings>::create();
  // The write guard was closed with its block, so the wall can be opened for read. The new
  // settings start empty and take their values from the wall, the other direction of applyTo.
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  fresh->takeFrom(*wall);
  CComVariant style;
  ASSERT_EQ(fresh->getProperty("StyleName", &style), S_OK);
  EXPECT_EQ(kyBstrView(style.bstrVal), u"Brick");
  CComVariant cleanup;
  ASSERT_EQ(fresh->getProperty(kQorWallAutomaticCleanup, &cleanup), S_OK);
  // The inverted flag has to be turned round on the way back as well: cleanups disabled on the
  // wall reads as automatic cleanup false.
  EXPECT_EQ(cleanup.boolVal, VARIANT_FALSE);
}

// A wall's settings name its style and cleanup group; a wall with neither,
// or with a style since erased, or one outside a drawing, names none.
struct TakeFromCase {
  const char* name;
  bool inDrawing;
  bool erasedStyle;
};
const TakeFromCase kTakeFromCases[] = {
    {"aWallOutsideADrawing", false, false},
    {"aWallWithoutStyleOrGroup", true, false},
    {"aWallWhoseStyleWasErased", true, true},
};
class QorWallSettingsTakeFrom : public QorEdifexTestDrawing,
                                public ::testing::WithParamInterface<TakeFromCase> {};
TEST_P(QorWallSettingsTakeFrom, NamesNoStyleAndNoGroup)
{
  const TakeFromCase& c = GetParam();
  std::unique_ptr<QorDbWall> loose = straightWall(2000);
  KyDbObjectId id;
  if (c.inDrawing)
    id = append(mDb, std::move(loose));
  // The style has to be in use before it is erased, since a wall would hardly take an erased one.
  // The inner block closes the wall first, and the style is closed at the end of this branch, so
  // both can be opened again below.
  if (c.erasedStyle) {
    const KyDbObjectId style = addStyle(mDb);
    {
      KyDbOpenGuard<QorDbWall> opened(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(opened->setStyleId(style), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbObject> record(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->erase(), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbWall> appended(id, KyDbOpenMode::eForRead);
  // For a wall in the drawing the loose pointer has been moved from and is empty, and for the
  // loose one the guard was made on a null id, so exactly one of the two can be used.
  const QorDbWall* wall = c.inDrawing ? appended.get() : loose.get();
  ASSERT_TRUE(wall);
  CComPtr<CComObject<QorWallSettings>> settings = CComObject<QorWallSettings>::create();
  settings->takeFrom(*wall);
  for (const char* property : {"StyleName", "CleanupGroupDefinition"}) {
    CComVariant name;
    ASSERT_EQ(settings->getProperty(property, &name), S_OK) << property;
    // No name is an empty string and the call still succeeds; a reader of the property need not
    // expect an error for it.
    EXPECT_EQ(kyBstrView(name.bstrVal), u"") << property;
  }
  CComVariant width;
  ASSERT_EQ(settings->getProperty(kQorWallWidth, &width), S_OK);
  EXPECT_EQ(width.dblVal, wall->width()) << "the wall's values are taken all the same";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallSettingsTakeFrom, ::testing::ValuesIn(kTakeFromCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbWallTest, SettingsLentAWallPutEachValueOnItAndPutBackWhatItRefuses)
{
  const KyDbObjectId brick = addStyle(mDb);
  std::unique_ptr<QorDbWall> loose = straightWall(2000);
  // In no drawing yet, it names its styles in its owner's.
  ASSERT_EQ(loose->setOwnerId(mDb.currentSpaceId()), Kymo::eOk);
  ASSERT_EQ(loose->setStyleId(brick), Kymo::eOk);
  CComPtr<CComObject<QorWallSettings>> settings = CComObject<QorWallSettings>::create();
  CComPtr<IKyaDbObjectHolder> lent = kyComQuery<IKyaDbObjectHolder>(settings->GetUnknown());
  ASSERT_TRUE(lent);
  IKyaDbObjectHolder& holder = *lent;
  KyDbLine line;
  // The settings accept walls and nothing else. After the refusal the holder is still free, so the
  // wall can be attached next.
  EXPECT_EQ(holder.attachObject(&line), E_INVALIDARG);
  // From here until detachObject each put goes on to the wall. The settings hold a plain pointer
  // to it, so the wall must not be destroyed in between.
  ASSERT_EQ(holder.attachObject(loose.get()), S_OK);
  EXPECT_EQ(settings->textProperty(kQorWallStyleName), "Brick") << "the wall's values, taken";
  EXPECT_EQ(settings->putProperty("Width", CComVariant(240.0)), S_OK);
  EXPECT_EQ(settings->putProperty("Justification", CComVariant(std::int32_t(2))), S_OK);
  EXPECT_EQ(loose->width(), 240.0);
  EXPECT_EQ(loose->justification(), QorDbWall::kRight);
  // The put answers S_OK although the wall refuses the style. The refusal shows in the property
  // instead, which returns to what the wall has.
  ASSERT_EQ(settings->putProperty("StyleName", CComVariant(u"Missing")), S_OK);
  EXPECT_EQ(loose->styleId(), brick);
  EXPECT_EQ(settings->textProperty(kQorWallStyleName), "Brick") << "put back to the wall's";
  ASSERT_EQ(holder.detachObject(), S_OK);
  // Starts as the wall and not as null, so the null found afterwards must have been written by
  // heldObject.
  KyDbObject* held = loose.get();
  ASSERT_EQ(holder.heldObject(&held), S_OK);
  EXPECT_EQ(held, nullptr);
  // The settings still take values after the wall was let go; they are a record of their own
  // again.
  ASSERT_EQ(settings->putProperty("Width", CComVariant(300.0)), S_OK);
  EXPECT_EQ(loose->width(), 240.0) << "let go, the wall hears no more";
  // Settings that name no style leave the wall's.
  CComPtr<CComObject<QorWallSettings>> unnamed = CComObject<QorWallSettings>::create();
  // The drawing is passed in explicitly here. An empty style name means that nothing was chosen,
  // which differs from a name that is not found: the first leaves the style alone and succeeds,
  // the second fails.
  EXPECT_EQ(unnamed->applyTo(*loose, &mDb), Kymo::eOk);
  EXPECT_EQ(loose->styleId(), brick);
}

} // namespace

namespace {

// A straight wall from (0, 0) to (2000, 0), 200 wide and justified left, so
// it lies to the right of its baseline, between Y 0 and -200.
struct CurveAtCase {
  // One point and whether it counts as on the wall. The points sit close around the outline, a
  // single unit beyond it where a miss is expected, so that an edge in the wrong place is noticed.
  const char* name;
  KyGePoint3d point;
  bool onWall;
};
const CurveAtCase kCurveAtCases[] = {
    {"onTheBaseline", {1000, 0, 0}, true},
    {"inTheWall", {1000, -100, 0}, true},
    {"onTheRightFace", {1000, -200, 0}, true},
    {"atTheEnd", {2000, -100, 0}, true},
    {"aboveTheWallInPlan", {1000, -100, 5000}, true},
    {"pastTheRightFace", {1000, -201, 0}, false},
    {"leftOfTheBaselineWhereNoWallIs", {1000, 1, 0}, false},
    {"beyondTheEnd", {2001, -100, 0}, false},
    {"beforeTheStart", {-1, -100, 0}, false},
};
class QorWallCurveAtPoint : public QorEdifexTestDrawing,
                            public ::testing::WithParamInterface<CurveAtCase> {};
TEST_P(QorWallCurveAtPoint, IsTheBaselineWhereThePointStandsOnTheWall)
{
  const CurveAtCase& c = GetParam();
  std::unique_ptr<QorDbWall> wall = straightWall(2000);
  // The justification stays at its default, left, which puts the whole width on one side of the
  // baseline. That is why y = -200 is still on the wall and y = 1 already is not.
  ASSERT_EQ(wall->setWidth(200), Kymo::eOk);
  const std::unique_ptr<KyDbCurve> curve = wall->curveAtPoint(c.point);
  // Compared as two truth values, so a curve where none is due fails as well as a missing one. The
  // edges themselves count as on the wall, and the height of the point is not looked at.
  ASSERT_EQ(curve != nullptr, c.onWall);
  if (!curve)
    return;
  const auto* line = KyDbLine::cast(curve.get());
  ASSERT_TRUE(line);
  // The curve is the full baseline from end to end, wherever the point was, and not a piece or the
  // nearest face.
  EXPECT_TRUE(line->startPoint().isEqualTo({0, 0, 0}));
  EXPECT_TRUE(line->endPoint().isEqualTo({2000, 0, 0}));
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallCurveAtPoint, ::testing::ValuesIn(kCurveAtCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorWallCurveAtPointOfAnArc, IsTheArcInsideTheBandAndNoneOutsideIt)
{
  // Half a circle of radius 1000 about the origin, from (1000, 0) through
  // (0, 1000): turning left, so a left-justified wall lies outside the circle.
  QorDbWall wall;
  ASSERT_EQ(wall.setArc({1000, 0, 0}, {0, 1000, 0}, {-1000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(wall.setWidth(200), Kymo::eOk);
  // The band lies between the radii 1000 and 1200, so a point at distance 1100 is inside. At 900
  // it is on the wrong side of the baseline, and (0, -1100) has a fitting distance but lies
  // outside the arc's sweep.
  const std::unique_ptr<KyDbCurve> inside = wall.curveAtPoint({0, 1100, 0});
  ASSERT_TRUE(inside);
  EXPECT_TRUE(KyDbArc::cast(inside.get()));
  EXPECT_FALSE(wall.curveAtPoint({0, 900, 0})) << "the far side of the baseline has no wall";
  EXPECT_FALSE(wall.curveAtPoint({0, -1100, 0})) << "the other half of the circle is no wall";
}

struct CurveNumberCase {
  const char* name;
  // A wall has one curve to give, with the number 0. The numbers on both sides of it must give
  // null and not be brought back into range.
  int number;
  bool given;
};
const CurveNumberCase kCurveNumberCases[] = {
    {"zeroIsTheBaseline", 0, true},
    {"oneIsNone", 1, false},
    {"minusOneIsNone", -1, false},
};
class QorWallCurveByNumber : public ::testing::TestWithParam<CurveNumberCase> {};
TEST_P(QorWallCurveByNumber, GivesTheBaselineForZeroOnly)
{
  const std::unique_ptr<QorDbWall> wall = straightWall(2000);
  const std::unique_ptr<KyDbCurve> curve = wall->curveByNumber(GetParam().number);
  ASSERT_EQ(curve != nullptr, GetParam().given);
  if (curve) {
    // The cast is followed without a check because the wall is a straight one, whose baseline is a
    // line. The end point shows that the curve spans the whole wall.
    EXPECT_TRUE(KyDbLine::cast(curve.get())->endPoint().isEqualTo({2000, 0, 0}));
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallCurveByNumber, ::testing::ValuesIn(kCurveNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
