// QorGridAssemblyGridEditorTest.cpp - the editable grid data (frame of the
// range, edits of each division kind) and the grid editor: begin, save
// writing the division back under its id, discard writing nothing, undo and
// redo, the functions that reach the editor, drawing and filing.
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyGeCircArc3d.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEditState.h"
#include "QorGaComponentSet.h"
#include "QorGaEditTestKit.h"
#include "QorGeNestedGridDivision.h"
#include "QorGridAssemblyCells.h"
#include "QorGridAssemblyEditGrips.h"
#include "QorGridAssemblyEditableGridData.h"
#include "QorInplaceEditCommands.h"
#include "QorStreamKymo.h"

namespace {

using Data = QorGridAssemblyEditableGridData;
using Extents = QorImpGridAssemblyGridEditor::Extents;

// The comparison goes through isEqualTo(), so its default tolerance decides and not exact
// equality; arc directions built from sines and cosines need that. A failure prints the three
// components, since the vector itself may have no readable form.
void expectVector(const KyGeVector3d& got, const KyGeVector3d& want)
{
  EXPECT_TRUE(got.isEqualTo(want)) << got.x << ", " << got.y << ", " << got.z;
}

// Positions are compared within 1e-6 and in order. The size check is fatal, so the loop cannot
// index past a shorter list, but a fatal failure returns from this helper alone: the calling test
// runs on with the failure recorded.
void expectPositions(const std::vector<double>& got, const std::vector<double>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

// The common ground of the grid edit tests: an assembly 3000 long and 2000 high that holds its own
// definition of three columns and two rows. Tests look at three separate things: the definition it
// holds (heldColumns), the cells laid out from it (columnCount) and the working copy inside a
// running editor.
class QorGridEditTest : public QorGaEditTest {
protected:
  void SetUp() override
  {
    QorGaEditTest::SetUp();
    mAssembly = addAssembly(true);
  }

  /// Adds the division to the assembly's own set; its id.
  std::uint16_t addDivision(std::unique_ptr<QorGeNestedGridDivision> division)
  {
    // The division moves into the set, so the caller's pointer is empty afterwards and the id must
    // be read back from the set. Reading it from the last entry counts on addDivision() appending.
    // The write guard ends with the function, which leaves the assembly free for the next open.
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForWrite);
    QorGaComponentSet& set = *opened->componentSet();
    EXPECT_EQ(set.addDivision(std::move(division)), Kymo::eOk);
    return set.divisionAt(set.divisionCount() - 1)->id();
  }

  /// The data of the division over the range, computed.
  void fill(Data& data, std::uint16_t division, const QorGeExtents2d& range)
  {
    data.setDivisionId(division);
    data.setExtents(range);
    // The guard is kept in the fixture because setAssembly() gets a raw pointer and the test goes
    // on editing the data after this returns. A second fill() in one test first destroys the
    // earlier guard, so data filled before it should no longer be used.
    data.setAssembly(mOpened.emplace(mAssembly, KyDbOpenMode::eForRead).get());
    ASSERT_EQ(data.compute(), Kymo::eOk);
  }

  // Counts laid-out cells by walking the paths {0, 0, row}, {0, 1, row} and so on until one has no
  // cell. With three columns the path {0, 3, row} is the first to fail, which gives 3. A gap in
  // the row would end the count there.
  int columnCount(int row = 0)
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
    int count = 0;
    while (opened->assemblyImp()->cellWithPath({0, count, row}))
      ++count;
    return count;
  }

  // Reads the count from the definition, whatever the cells show; 0 means the id is missing or is
  // not a division into equal bays. The set is used unchecked, so this is for an assembly with its
  // own definition; usedColumns() serves the ones that follow a style.
  std::uint16_t heldColumns()
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
    const auto* columns = QorGeNestedGridDivisionDivideBy::cast(
        opened->componentSet()->divisionById(kQorTestColumns));
    return columns ? columns->cellCount() : 0;
  }

  /// Begins the grid edit of the columns over the whole assembly, or the range.
  KyDbObjectId beginEdit(bool noDivision = false, std::uint16_t division = kQorTestColumns,
                         const Extents& range = {0, 0, 3000, 2000})
  {
    // The editor is fully set up before it is moved into qorBeginInplaceEdit(); from then on it is
    // reached through the returned id, which is null when the edit could not begin. The tag 5 is
    // there to be found again in the data filled from the running edit.
    auto editor = std::make_unique<QorDbGridAssemblyGridEditor>();
    editor->setDivisionId(division);
    editor->setNoDivision(noDivision);
    editor->setEditorTag(5);
    editor->setExtents(range);
    editor->editor()->setEditedObjectId(mAssembly);
    return qorBeginInplaceEdit(mAssembly, std::move(editor));
  }

  /// Gives the running edit's working division the count.
  void editColumns(KyDbObjectId editorId, int count)
  {
    // The count goes to the editor's working copy, so the assembly keeps its old definition until
    // the edit is saved. The guard closes on return, before the caller ends the edit. A failed
    // assertion leaves just this helper.
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(editor);
    auto* working = QorGeNestedGridDivisionDivideBy::cast(editor->gridEditor()->workingDivision());
    ASSERT_NE(working, nullptr);
    working->setCellCount(static_cast<std::uint16_t>(count));
  }

  KyDbObjectId mAssembly;
  // Empty until fill() runs. Locals of a test body are destroyed before the fixture's members, so
  // the data goes before the open assembly it points to.
  std::optional<KyDbOpenGuard<QorDbGridAssembly>> mOpened;
};

struct FrameCase {
  const char* name;
  std::uint16_t division;
  QorGeExtents2d range;
  // rangeLength is measured the way the division divides and spanLength across it: 3000 and 2000
  // for columns over the whole assembly, 2000 and 3000 for rows.
  double rangeLength, spanLength;
  // Both points lie along the dividing direction from the range's lower start corner, in model
  // space where height is Z. Columns end at (3000, 0, 0), rows at (0, 0, 2000).
  KyGePoint3d basePoint, endPoint;
  KyGeVector3d fullDirection;
  double fullLength, halfLength;
  // Distances from the start of the range, not of the assembly: for a range starting at 1500, the
  // position 500 is a line at 2000 in the model.
  std::vector<double> positions;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// in place of the struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os)
{
  *os << c.name;
}

// The division is applied afresh to whatever range is given. Three columns over 3000 give lines at
// 1000 and 2000; over the part from 1500 to 3000 they are 500 wide and give 500 and 1000. Two rows
// over 2000 give the single line at 1000. The range's own ends are not listed.
const FrameCase kFrames[] = {
    {"columnsMeasureAlongTheBase",
     kQorTestColumns,
     {{0, 0}, {3000, 2000}},
     3000,
     2000,
     {0, 0, 0},
     {3000, 0, 0},
     {0, 0, 1},
     2000,
     1000,
     {1000, 2000}},
    {"rowsMeasureUp",
     kQorTestRows,
     {{0, 0}, {3000, 2000}},
     2000,
     3000,
     {0, 0, 0},
     {0, 0, 2000},
     {1, 0, 0},
     3000,
     1500,
     {1000}},
    {"aRangeStartsAtItsCorner",
     kQorTestColumns,
     {{1500, 500}, {3000, 1500}},
     1500,
     1000,
     {1500, 0, 500},
     {3000, 0, 500},
     {0, 0, 1},
     1000,
     500,
     {500, 1000}},
};

class QorGridEditFrames : public QorGridEditTest,
                          public ::testing::WithParamInterface<FrameCase> {};

TEST_P(QorGridEditFrames, LayTheRangeOutInModelSpace)
{
  const FrameCase& c = GetParam();
  Data data;
  fill(data, c.division, c.range);
  EXPECT_EQ(data.divisionKind, Data::kDivideBy);
  EXPECT_EQ(data.baseIsArc, 0);
  EXPECT_DOUBLE_EQ(data.rangeLength, c.rangeLength);
  EXPECT_DOUBLE_EQ(data.spanLength, c.spanLength);
  // With no start or end offset the usable length is the whole range; offsets are taken off it
  // once they are set.
  EXPECT_DOUBLE_EQ(data.usableLength, c.rangeLength);
  qorExpectPoint(data.basePoint, c.basePoint);
  qorExpectPoint(data.endPoint, c.endPoint);
  expectVector(data.fullDirection(), c.fullDirection);
  EXPECT_DOUBLE_EQ(data.fullLength(), c.fullLength);
  EXPECT_DOUBLE_EQ(data.halfLength(), c.halfLength);
  // Both lists start out equal. A new count, size or edge offset changes positions and leaves
  // initialPositions as first computed, so a test has to check the two apart.
  expectPositions(data.initialPositions, c.positions);
  expectPositions(data.positions, c.positions);
}

// The case name becomes part of the test name, which GoogleTest allows to hold letters, digits and
// underscores; a new case needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(Ranges, QorGridEditFrames, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

/// A quarter circle of 3000 units: the base turns by a right angle over the assembly.
const double kArcRadius = 6000 / std::numbers::pi;

/// The point and the direction at an angle `a` along the base arc (0 at the origin).
KyGePoint3d arcPoint(double a, double z, bool clockwise = false)
{
  // The arc leaves the origin along X with its centre at (0, R), or (0, -R) when clockwise, which
  // gives the offsets R sin(a) and R(1 - cos(a)). With R about 1909.9, the quarter turn ends at
  // (R, R), and clockwise at (R, -R).
  const double side = clockwise ? -1 : 1;
  return {kArcRadius * std::sin(a), side * kArcRadius * (1 - std::cos(a)), z};
}

// A unit vector in plan, with the angle counted from X towards Y; a negative angle gives the
// directions of a clockwise base.
KyGeVector3d flatDirection(double angle)
{
  return {std::cos(angle), std::sin(angle), 0};
}

/// The chord of the arc between the angles, in both directions of the frame.
double chord(double from, double to)
{
  // Two radii times the sine of half the angle between them: the quarter circle gives 2 x 1909.9 x
  // sin(45°), about 2700.9, for an arc length of 3000. The absolute value makes the order of the
  // two angles irrelevant.
  return 2 * kArcRadius * std::sin(std::abs(to - from) / 2);
}

struct ArcFrameCase {
  const char* name;
  bool clockwise;
  std::uint16_t division;
  QorGeExtents2d range;
  // Signed: positive for a counter-clockwise base and negative for a clockwise one. A range covers
  // its share of the quarter turn, so 1500 of 3000 units sweeps pi/4.
  double sweepAngle;
  KyGePoint3d basePoint, endPoint;
  // Rows go straight up. Columns take a direction of the arc: that at the range's start on a
  // counter-clockwise base, so a range from 1500 starts at pi/4, and on the clockwise base (0, -1,
  // 0), the direction at the arc's far end.
  KyGeVector3d divisionDirection;
  KyGeVector3d fullDirection;
  double fullLength;
  // Kept apart from the full direction because a chord to the middle of an arc turns less. A chord
  // from angle a to b points along (a + b) / 2: from pi/4 to pi/2 that is 3pi/8, but to the middle
  // at 3pi/8 it is 5pi/16. Its length is likewise not half of the full chord.
  KyGeVector3d halfDirection;
  double halfLength;
  std::vector<double> positions;
};

void PrintTo(const ArcFrameCase& c, std::ostream* os)
{
  *os << c.name;
}

// Along a counter-clockwise base the chords turn by half the angle they
// span; the clockwise base mirrors them across X.
const ArcFrameCase kArcFrames[] = {
    {"columnsRiseStraightUp",
     false,
     kQorTestColumns,
     {{0, 0}, {3000, 2000}},
     std::numbers::pi / 2,
     {0, 0, 0},
     arcPoint(std::numbers::pi / 2, 0),
     {1, 0, 0},
     {0, 0, 1},
     2000,
     {0, 0, 1},
     1000,
     {1000, 2000}},
    {"rowsSpanTheChordOfTheWholeArc",
     false,
     kQorTestRows,
     {{0, 0}, {3000, 2000}},
     std::numbers::pi / 2,
     {0, 0, 0},
     {0, 0, 2000},
     {0, 0, 1},
     flatDirection(std::numbers::pi / 4),
     chord(0, std::numbers::pi / 2),
     flatDirection(std::numbers::pi / 8),
     chord(0, std::numbers::pi / 4),
     {1000}},
    {"columnsOfARangeStartWhereItsMinimumLies",
     false,
     kQorTestColumns,
     {{1500, 500}, {3000, 1500}},
     std::numbers::pi / 4,
     arcPoint(std::numbers::pi / 4, 500),
     arcPoint(std::numbers::pi / 2, 500),
     flatDirection(std::numbers::pi / 4),
     {0, 0, 1},
     1000,
     {0, 0, 1},
     500,
     {500, 1000}},
    {"rowsOfARangeSpanTheChordOfThatRange",
     false,
     kQorTestRows,
     {{1500, 500}, {3000, 1500}},
     std::numbers::pi / 4,
     arcPoint(std::numbers::pi / 4, 500),
     arcPoint(std::numbers::pi / 4, 1500),
     {0, 0, 1},
     flatDirection(3 * std::numbers::pi / 8),
     chord(std::numbers::pi / 4, std::numbers::pi / 2),
     flatDirection(5 * std::numbers::pi / 16),
     chord(std::numbers::pi / 4, 3 * std::numbers::pi / 8),
     {500}},
    {"columnsOnAClockwiseBaseMeasureFromTheTurnedStart",
     true,
     kQorTestColumns,
     {{0, 0}, {3000, 2000}},
     -std::numbers::pi / 2,
     {0, 0, 0},
     arcPoint(std::numbers::pi / 2, 0, true),
     {0, -1, 0},
     {0, 0, 1},
     2000,
     {0, 0, 1},
     1000,
     {1000, 2000}},
    {"rowsOnAClockwiseBaseSpanTheMirroredChord",
     true,
     kQorTestRows,
     {{0, 0}, {3000, 2000}},
     -std::numbers::pi / 2,
     {0, 0, 0},
     {0, 0, 2000},
     {0, 0, 1},
     flatDirection(-std::numbers::pi / 4),
     chord(0, std::numbers::pi / 2),
     flatDirection(-std::numbers::pi / 8),
     chord(0, std::numbers::pi / 4),
     {1000}},
};

class QorGridEditArcTest : public QorGridEditTest {
protected:
  // The arc is a property of the test's own assembly class, hence the open as QorTestBoxAssembly.
  // Tests call this before fill() or beginEdit(), so that the frame is worked out from the arc and
  // not from the straight base.
  void setArcBase(bool clockwise)
  {
    KyDbOpenGuard<QorTestBoxAssembly> opened(mAssembly, KyDbOpenMode::eForWrite);
    opened->boxImp()->setArcBase(kArcRadius, clockwise);
  }
};

class QorGridEditArcFrames : public QorGridEditArcTest,
                             public ::testing::WithParamInterface<ArcFrameCase> {};

TEST_P(QorGridEditArcFrames, FollowTheBaseArc)
{
  const ArcFrameCase& c = GetParam();
  setArcBase(c.clockwise);
  Data data;
  fill(data, c.division, c.range);
  EXPECT_EQ(data.baseIsArc, 1);
  EXPECT_DOUBLE_EQ(data.radius, kArcRadius);
  EXPECT_EQ(data.clockwise, c.clockwise);
  EXPECT_NEAR(data.sweepAngle, c.sweepAngle, 1e-9);
  // The centre lies at the height of the range's lower edge, not at the assembly's foot: for a
  // range from 500 up its Z is 500.
  qorExpectPoint(data.arcCenter,
                 KyGePoint3d(0, c.clockwise ? -kArcRadius : kArcRadius, c.range.minPoint().y));
  qorExpectPoint(data.basePoint, c.basePoint);
  qorExpectPoint(data.endPoint, c.endPoint);
  expectVector(data.divisionDirection, c.divisionDirection);
  expectVector(data.fullDirection(), c.fullDirection);
  // Lengths that come from sines are compared within 1e-6; rangeLength and the like on a straight
  // base can be compared almost exactly.
  EXPECT_NEAR(data.fullLength(), c.fullLength, 1e-6);
  expectVector(data.halfDirection(), c.halfDirection);
  EXPECT_NEAR(data.halfLength(), c.halfLength, 1e-6);
  expectPositions(data.positions, c.positions);
}

INSTANTIATE_TEST_SUITE_P(Bases, QorGridEditArcFrames, ::testing::ValuesIn(kArcFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// Each flag of a running edit, set, goes through a copy and a native record.
TEST_F(QorGridEditArcTest, TheEditsFlagsAndExtentsGoThroughCopiesAndNativeRecords)
{
  setArcBase(false);
  for (const bool noDivision : {false, true}) {
    SCOPED_TRACE(noDivision ? "without a division" : "columns on an arc");
    const KyDbObjectId editorId = beginEdit(noDivision);
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(editor);
    const QorImpGridAssemblyGridEditor& held = *editor->gridEditor();
    // The source is checked first: if its flags were still at their defaults, a copy or a record
    // that dropped them would compare equal and the test would prove nothing.
    ASSERT_TRUE(held.baseIsArc());
    ASSERT_EQ(held.noDivision(), noDivision);
    ASSERT_TRUE(held.dividesXRange());
    QorImpGridAssemblyGridEditor copy;
    ASSERT_EQ(copy.copyFrom(&held), Kymo::eOk);
    KyDbQdfMemoryFiler qdf(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(held.qdfOutFields(&qdf), Kymo::eOk);
    qdf.rewind();
    QorImpGridAssemblyGridEditor read;
    ASSERT_EQ(read.qdfInFields(&qdf), Kymo::eOk);
    // Nothing may be left over: the reader has to take exactly as many bytes as the writer put
    // out, or whatever is filed after the editor would be read from the wrong place.
    EXPECT_EQ(qdf.bytesRemaining(), 0u);
    for (const QorImpGridAssemblyGridEditor* got : {&copy, &read}) {
      EXPECT_TRUE(got->baseIsArc());
      EXPECT_TRUE(got->dividesXRange());
      EXPECT_EQ(got->noDivision(), noDivision);
      EXPECT_EQ(got->extents(), (Extents{0, 0, 3000, 2000}));
      // A missing working division must stay missing after both ways, and a present one must
      // arrive. The axis flag above is expected in both rounds, so it does not depend on there
      // being a division.
      EXPECT_EQ(got->workingDivision() == nullptr, noDivision);
    }
    // The test lets go of the editor before the edit ends, and the reference held must not be used
    // from here on. Ending the edit also clears the way for the next round, which begins a new one
    // on the same assembly.
    editor.close();
    ASSERT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
  }
}

TEST_F(QorGridEditArcTest, TheFrameOfColumnsOnAnArcBaseDrawsTheBaseAndTheTopAsArcs)
{
  setArcBase(false);
  const KyDbObjectId editorId = beginEdit();
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->gridEditor()->baseIsArc());
  const QorImpGridAssemblyGridEditor::Frame& f = editor->gridEditor()->frame();
  // Point 1 is the middle of the base and must lie on the arc at pi/4, not halfway along the
  // straight chord between points 0 and 2.
  qorExpectPoint(f[1], arcPoint(std::numbers::pi / 4, 0));
  qorExpectPoint(f[8], arcPoint(std::numbers::pi / 2, 2000));
  // A drawing stream that records what it is given: lines and arcs go into one list so that their
  // order is kept, with a flag telling them apart, and the radii of the arcs are collected beside
  // it.
  struct Shapes : QorStreamKymo {
    using QorStreamKymo::QorStreamKymo;
    void linePrimitive(const KyGePoint3d& a, const KyGePoint3d& b) override
    {
      shapes.push_back({a, b, false});
    }
    void circArcPrimitive(const KyGeCircArc3d& arc) override
    {
      shapes.push_back({arc.startPoint(), arc.endPoint(), true});
      radii.push_back(arc.radius());
    }
    struct Shape {
      KyGePoint3d from, to;
      bool arc;
    };
    std::vector<Shape> shapes;
    std::vector<double> radii;
  } stream(&mDb);
  ASSERT_TRUE(editor->gridEditor()->componentAt(0)->draw(stream, nullptr));
  // Up the start side, along the top, down the end side, back along the base.
  const int want[4][3] = {{0, 6, false}, {6, 8, true}, {8, 2, false}, {2, 0, true}};
  // Fatal, because the loop below indexes four shapes. Together with the four flags it also
  // ensures that exactly two radii were collected, so the last loop cannot pass by being empty.
  ASSERT_EQ(stream.shapes.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    qorExpectPoint(stream.shapes[i].from, f[want[i][0]]);
    qorExpectPoint(stream.shapes[i].to, f[want[i][1]]);
    EXPECT_EQ(stream.shapes[i].arc, bool(want[i][2])) << i;
  }
  for (const double radius : stream.radii)
    EXPECT_NEAR(radius, kArcRadius, 1e-6);
}

struct ArcManualCase {
  const char* name;
  bool arc, alongY;
  // For the offset 1000 on the arc this is 2R asin(1000 / 2R), about 1011.8: the way along the arc
  // is a little longer than the chord of 1000.
  double position;
};

void PrintTo(const ArcManualCase& c, std::ostream* os)
{
  *os << c.name;
}

// A manual line 1000 from the start: along an arc base the offset is the
// chord, so the line lies at the arc length of that chord; heights never bend.
const ArcManualCase kArcManuals[] = {
    {"straightBaseTakesTheOffset", false, false, 1000},
    {"arcBaseTakesTheArcOfTheChord", true, false,
     2 * kArcRadius* std::asin(1000 / (2 * kArcRadius))},
    {"heightsOnAnArcBaseStayStraight", true, true, 1000},
};

class QorGridEditArcManual : public QorGridEditArcTest,
                             public ::testing::WithParamInterface<ArcManualCase> {};

TEST_P(QorGridEditArcManual, LinesLieAtTheArcLengthOfTheirChord)
{
  const ArcManualCase& c = GetParam();
  if (c.arc)
    setArcBase(false);
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  // The flag picks the axis in these tests: false divides along the base and true up the height,
  // which is why alongY is passed here.
  manual->setMeasuresAlongCurve(c.alongY);
  auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
  edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
  edge->setOffset(1000);
  manual->addEdgeDef(std::move(edge));
  const std::uint16_t id = addDivision(std::move(manual));
  Data data;
  fill(data, id, {{0, 0}, {3000, 2000}});
  expectPositions(data.initialPositions, {c.position});
  // The edit must go through the same conversion as the first computation: a chord of 500 on the
  // arc base lies at about 501.4 along it, while the straight base and the heights take 500 as it
  // is.
  ASSERT_EQ(data.setManualEdgeOffset(0, 500), Kymo::eOk);
  expectPositions(data.positions,
                  {c.arc && !c.alongY ? 2 * kArcRadius * std::asin(500 / (2 * kArcRadius)) : 500});
}

INSTANTIATE_TEST_SUITE_P(Bases, QorGridEditArcManual, ::testing::ValuesIn(kArcManuals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGridEditTest, NoDataWithoutAssemblyOrDivision)
{
  Data none;
  EXPECT_EQ(none.compute(), Kymo::eInvalidInput);
  // The second way to have no data: the assembly is there but its set has no division 99. The kind
  // must then stay kNone, and the edits that follow must refuse and not touch a null division.
  Data missing;
  missing.setDivisionId(99);
  missing.setExtents({{0, 0}, {3000, 2000}});
  KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
  missing.setAssembly(opened.get());
  EXPECT_EQ(missing.compute(), Kymo::eInvalidInput);
  EXPECT_EQ(missing.divisionKind, Data::kNone);
  EXPECT_EQ(missing.setCellCount(4), Kymo::eInvalidInput);
  EXPECT_EQ(missing.setManualEdgeOffset(0, 1.0), Kymo::eInvalidInput);
  // The answer is -1 and not an error status. With a division the same call gives eOk for equal
  // bays, and 3 in the test whose manual division has three edges.
  EXPECT_EQ(missing.resetPositions(), -1);
  // A value the calls must leave alone: a failed read may not overwrite the caller's variable.
  double out = 7;
  EXPECT_EQ(missing.position(0, out), Kymo::eInvalidInput);
  EXPECT_EQ(missing.initialPosition(0, out), Kymo::eInvalidInput);
  EXPECT_EQ(out, 7);
}

TEST_F(QorGridEditTest, DivideByEditsTakeANewCountAndRefuseTheRest)
{
  Data data;
  fill(data, kQorTestColumns, {{0, 0}, {3000, 2000}});
  EXPECT_EQ(data.setCellCount(0), Kymo::eInvalidInput);
  EXPECT_EQ(data.setFixedCellSize(500), Kymo::eInvalidInput);
  // A planted third entry shows whether the positions are recomputed. Setting the count already
  // held keeps it, so three entries remain; the change to 4 below replaces the list and the 42 is
  // gone.
  data.positions.push_back(42);
  EXPECT_EQ(data.setCellCount(3), Kymo::eOk);
  EXPECT_EQ(data.positionCount(), 3) << "the held count recomputes nothing";
  ASSERT_EQ(data.setCellCount(4), Kymo::eOk);
  EXPECT_EQ(data.cellCount, 4);
  expectPositions(data.positions, {750, 1500, 2250});
  expectPositions(data.initialPositions, {1000, 2000});
  // The offset recomputes at once: 2700 usable over four bays is 675 each, counted from 300, so
  // the lines are at 975, 1650 and 2325. With 300 off the end too, bays of 600 give 900, 1500 and
  // 2100.
  data.setStartOffset(300);
  EXPECT_DOUBLE_EQ(data.startOffset, 300);
  EXPECT_DOUBLE_EQ(data.usableLength, 2700);
  expectPositions(data.positions, {975, 1650, 2325});
  data.setEndOffset(300);
  expectPositions(data.positions, {900, 1500, 2100});
  EXPECT_EQ(data.resetPositions(), Kymo::eOk);
  expectPositions(data.positions, {900, 1500, 2100});
  double at = 0;
  EXPECT_EQ(data.position(3, at), Kymo::eInvalidIndex);
  // There are three positions but just two initial ones, since the initial list still comes from
  // three columns. setPosition() writes both lists, so the shorter one sets the limit.
  EXPECT_EQ(data.setPosition(2, 5), Kymo::eInvalidIndex) << "past the initial positions";
  ASSERT_EQ(data.setPosition(1, 5), Kymo::eOk);
  EXPECT_EQ(data.initialPositions[1], 5);
  EXPECT_EQ(data.positions[1], 5);
  ASSERT_EQ(data.initialPosition(0, at), Kymo::eOk);
  EXPECT_EQ(at, data.initialPositions[0]);
  EXPECT_EQ(data.initialPosition(2, at), Kymo::eInvalidIndex);
  // The assembly's own division is never touched.
  EXPECT_EQ(heldColumns(), 3);
}

TEST_F(QorGridEditTest, RepeatEditsTakeAFixedSize)
{
  auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
  repeat->setFixedCellSize(1000);
  repeat->setMeasuresAlongCurve(false);
  const std::uint16_t id = addDivision(std::move(repeat));
  Data data;
  fill(data, id, {{0, 0}, {3000, 2000}});
  EXPECT_EQ(data.divisionKind, Data::kRepeat);
  EXPECT_EQ(data.fixedCellSize, 1000);
  // A bay of 1000 fits three times into 3000; the third line would fall on the range's end and is
  // not listed. The same holds for 750, where 3000 is the fourth multiple.
  expectPositions(data.positions, {1000, 2000});
  EXPECT_EQ(data.setFixedCellSize(-1), Kymo::eInvalidInput);
  EXPECT_EQ(data.setFixedCellSize(0), Kymo::eInvalidInput);
  // Count and size exclude each other: a repeat takes a size and refuses a count, just as equal
  // bays take a count and refuse a size.
  EXPECT_EQ(data.setCellCount(2), Kymo::eInvalidInput);
  ASSERT_EQ(data.setFixedCellSize(750), Kymo::eOk);
  EXPECT_EQ(data.fixedCellSize, 750);
  expectPositions(data.positions, {750, 1500, 2250});
}

TEST_F(QorGridEditTest, ManualEdgesMoveAndResetShiftsByTheStartOffset)
{
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  manual->setMeasuresAlongCurve(false);
  for (const double offset : {500.0, 1500.0, 2800.0}) {
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
    edge->setOffset(offset);
    manual->addEdgeDef(std::move(edge));
  }
  const std::uint16_t id = addDivision(std::move(manual));
  Data data;
  fill(data, id, {{0, 0}, {3000, 2000}});
  EXPECT_EQ(data.divisionKind, Data::kManual);
  expectPositions(data.positions, {500, 1500, 2800});
  double offset = -1;
  ASSERT_EQ(data.manualEdgeOffset(1, offset), Kymo::eOk);
  EXPECT_EQ(offset, 1500);
  // Set to a value no edge has, so that a call which reports eOk for a missing edge can be seen to
  // have written nothing.
  offset = -1;
  EXPECT_EQ(data.manualEdgeOffset(9, offset), Kymo::eOk);
  EXPECT_EQ(offset, -1) << "no edge there leaves the output";
  ASSERT_EQ(data.setManualEdgeOffset(1, 1200), Kymo::eOk);
  expectPositions(data.positions, {500, 1200, 2800});
  data.setStartOffset(400);
  // Shifted by 400; 2800 now lies beyond the usable length of 2600 and is dropped.
  EXPECT_EQ(data.resetPositions(), 3);
  // 900 and 1900 are the initial 500 and 1500 plus 400. The middle edge had been moved to 1200,
  // which would have given 1600, so a reset also drops the moves made since the data was computed.
  expectPositions(data.positions, {900, 1900});
  EXPECT_EQ(data.setCellCount(2), Kymo::eInvalidInput);
}

// A moved manual edge changes only its own place in the positions; after
// every move they are exactly what the division computes afresh, also where
// edges meet within the tolerance (the first one of them stays) and where an
// edge leaves the range or comes back.
struct MovedEdgeCase {
  const char* name;
  std::vector<std::pair<double, std::uint16_t>> edges; ///< offset, reference
  std::vector<std::pair<std::uint16_t, double>> moves; ///< edge, new offset
  std::vector<double> positions;
};

void PrintTo(const MovedEdgeCase& c, std::ostream* os)
{
  *os << c.name;
}

constexpr std::uint16_t kFromStart = QorGeNestedGridDivisionManualEdgeDef::kStart;
constexpr std::uint16_t kFromMiddle = QorGeNestedGridDivisionManualEdgeDef::kMiddle;
constexpr std::uint16_t kFromEnd = QorGeNestedGridDivisionManualEdgeDef::kEnd;
// Half the point tolerance: two edges this far apart count as one place, so one of them is hidden
// from the positions.
const double kWithinTolerance = KyGeContext::gTol.equalPoint() / 2;

// The order of the edges decides which of two meeting edges stays: edge 1 moved onto edge 2 hides
// it, while edge 2 moved onto edge 0 is hidden. In the mixed case the edges start at 1000 (1500 -
// 500), 2800 (3000 - 200) and 2000; the moves put edge 0 at 1800, edge 1 also at 1800, then edge 0
// at 100, which leaves 100, 1800 and 2000.
const MovedEdgeCase kMovedEdges[] = {
    {"ADragsSamples",
     {{500, kFromStart}, {1500, kFromStart}, {2800, kFromStart}},
     {{1, 1200}, {1, 1201}, {1, 1202.5}},
     {500, 1202.5, 2800}},
    {"PastItsNeighbour",
     {{500, kFromStart}, {1500, kFromStart}, {2800, kFromStart}},
     {{0, 2000}},
     {1500, 2000, 2800}},
    {"OntoALaterEdgeWhichItHides",
     {{500, kFromStart}, {1500, kFromStart}, {2800, kFromStart}},
     {{1, 2800 + kWithinTolerance}},
     {500, 2800 + kWithinTolerance}},
    {"OntoAnEarlierEdgeWhichHidesIt",
     {{500, kFromStart}, {1500, kFromStart}, {2800, kFromStart}},
     {{2, 500 + kWithinTolerance}},
     {500, 1500}},
    {"OffAnEdgeItHidWhichComesBack",
     {{500, kFromStart}, {1500, kFromStart}, {2800, kFromStart}},
     {{1, 2800 + kWithinTolerance}, {1, 1000}},
     {500, 1000, 2800}},
    {"OffATwinPlacedWithItFromTheStart",
     {{500, kFromStart}, {500, kFromStart}, {2800, kFromStart}},
     {{0, 1000}},
     {500, 1000, 2800}},
    {"OutOfTheRangeAndBack",
     {{500, kFromStart}, {1500, kFromStart}, {2800, kFromStart}},
     {{0, 3500}, {0, 700}},
     {700, 1500, 2800}},
    {"OntoTheRangesEnd", {{500, kFromStart}, {1500, kFromStart}}, {{1, 3000}}, {500}},
    {"MeasuredFromTheMiddleAndTheEnd",
     {{-500, kFromMiddle}, {200, kFromEnd}, {2000, kFromStart}},
     {{0, 300}, {1, 1200}, {0, -1400}},
     {100, 1800, 2000}},
    {"AMissingEdge", {{500, kFromStart}, {1500, kFromStart}}, {{7, 900}}, {500, 1500}},
};

class QorGridEditMovedEdge : public QorGridEditTest,
                             public ::testing::WithParamInterface<MovedEdgeCase> {};

TEST_P(QorGridEditMovedEdge, LeavesThePositionsTheDivisionComputesAfresh)
{
  const MovedEdgeCase& c = GetParam();
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  manual->setMeasuresAlongCurve(false);
  for (const auto& [offset, reference] : c.edges) {
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(reference);
    edge->setOffset(offset);
    manual->addEdgeDef(std::move(edge));
  }
  const std::uint16_t id = addDivision(std::move(manual));
  Data data;
  fill(data, id, {{0, 0}, {3000, 2000}});
  for (const auto& [edge, offset] : c.moves) {
    SCOPED_TRACE(offset);
    ASSERT_EQ(data.setManualEdgeOffset(edge, offset), Kymo::eOk);
    // After each move the division computes the list from nothing, between the start offset and
    // the range less the end offset. The comparison is exact, without a tolerance, so a shortcut
    // in moving one edge may not differ even in rounding.
    std::vector<double> afresh;
    data.division->computeEdgePositions(data.startOffset, data.rangeLength - data.endOffset, afresh,
                                        0.0, nullptr);
    EXPECT_EQ(data.positions, afresh);
  }
  // Checked against written-out numbers as well, since the edited list and the fresh one could
  // agree and both be wrong.
  expectPositions(data.positions, c.positions);
}

INSTANTIATE_TEST_SUITE_P(Moves, QorGridEditMovedEdge, ::testing::ValuesIn(kMovedEdges),
                         [](const auto& info) { return std::string(info.param.name); });

// Edges past the 65,536th are reached by their own index, not another's.
TEST_F(QorGridEditTest, AManualEdgeFarDownTheListMovesItself)
{
  // More edges than 16 bits can number. At 0.04 apart the last one lies at 2800, inside the range
  // of 3000, and none hides another, so the positions number exactly as many as the edges.
  constexpr int kEdges = 70000;
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  manual->setMeasuresAlongCurve(false);
  for (int i = 0; i < kEdges; ++i) {
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(kFromStart);
    edge->setOffset(0.04 * (i + 1));
    manual->addEdgeDef(std::move(edge));
  }
  const std::uint16_t id = addDivision(std::move(manual));
  Data data;
  fill(data, id, {{0, 0}, {3000, 2000}});
  ASSERT_EQ(data.positionCount(), kEdges);
  const int last = kEdges - 1;
  ASSERT_EQ(data.setManualEdgeOffset(last, 2999), Kymo::eOk);
  double offset = 0;
  ASSERT_EQ(data.manualEdgeOffset(last, offset), Kymo::eOk);
  EXPECT_EQ(offset, 2999);
  // 69999 - 65536 is 4463, the edge a 16-bit index would have reached in place of the last. It
  // must still be at 0.04 x 4464 = 178.56.
  ASSERT_EQ(data.manualEdgeOffset(last - 65536, offset), Kymo::eOk);
  EXPECT_NEAR(offset, 0.04 * (last - 65536 + 1), 1e-9) << "the edge its index wraps to stays";
  EXPECT_NEAR(data.positions.back(), 2999, 1e-9);
}

TEST_F(QorGridEditTest, SavingAnEditWritesTheDivisionBackUnderItsIdAndLaysItOut)
{
  ASSERT_EQ(columnCount(), 3);
  KyDbUndoController& undo = *mDb.undoController();
  // Beginning, editing and saving all fall into one undo group, so a single undo takes the whole
  // edit back and a single redo brings it again.
  undo.beginGroup();
  const KyDbObjectId editor = beginEdit();
  ASSERT_FALSE(editor.isNull());
  editColumns(editor, 4);
  EXPECT_EQ(heldColumns(), 3) << "the edit works on a copy";
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  undo.endGroup();
  // Both are checked after the save, the undo and the redo: the definition alone could change
  // while the cells still show the old layout.
  EXPECT_EQ(heldColumns(), 4);
  EXPECT_EQ(columnCount(), 4);
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
    // The division written back keeps its place as the first of the set as well as its id.
    EXPECT_EQ(opened->componentSet()->divisionAt(0)->id(), kQorTestColumns);
  }
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(heldColumns(), 3);
  EXPECT_EQ(columnCount(), 3);
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_EQ(heldColumns(), 4);
  EXPECT_EQ(columnCount(), 4);
}

TEST_F(QorGridEditTest, DiscardingAnEditLeavesTheAssemblyAsItWas)
{
  const KyDbObjectId editor = beginEdit();
  editColumns(editor, 5);
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
  EXPECT_EQ(heldColumns(), 3);
  EXPECT_EQ(columnCount(), 3);
  KyDbObjectId none;
  // Ending the edit also removes the link from the assembly to its editor, even when nothing was
  // saved.
  EXPECT_FALSE(qorGetInplaceEditorForObject(mAssembly, none));
}

TEST_F(QorGridEditTest, TheAssemblyNotItsEditProfileIsInTheEditGridStateWhileTheEditRuns)
{
  QorEditStateManager& states = QorEditStateManager::instance();
  QorGripFactoryGridEdit factory("QorGridAssemblyEditTest");
  // Opens the assembly anew for each count, so the same factory can be asked before, during and
  // after the edit without a guard held in between.
  const auto gripCount = [&] {
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(opened.get(), 1.0, KyGeVector3d::kZAxis, grips), Kymo::eOk);
    return grips.size();
  };
  EXPECT_EQ(states.stateFor(mAssembly), nullptr);
  EXPECT_EQ(gripCount(), 0u);
  const KyDbObjectId editorId = beginEdit();
  KyDbObjectId profile;
  {
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
    profile = editor->gridEditor()->componentAt(0)->objectId();
    // The editor names no edit state of its own: the state belongs to the edited assembly, and the
    // profile object that draws the frame has none either.
    EXPECT_EQ(editor->editStateClass(), nullptr);
  }
  const QorEditState* state = states.stateFor(mAssembly);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->isA(), QorEditStateGripEditGridGridAssembly::desc());
  EXPECT_FALSE(state->isPlainGripMode(mAssembly, 0));
  EXPECT_EQ(states.stateFor(profile), nullptr);
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
    EXPECT_TRUE(QorEditStateGrip::cast(state)->isValidFor(opened.get()));
  }
  EXPECT_EQ(gripCount(), 6u) << "start, end, the two column lines and the add and remove-bay grips";
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  EXPECT_EQ(states.stateFor(mAssembly), nullptr);
  EXPECT_EQ(gripCount(), 0u);
}

TEST_F(QorGridEditTest, AClassServedElsewhereGetsNoGridEditGripsHere)
{
  QorGripFactoryGridEdit factory("QorGridAssemblyEditTest");
  // An edit has to run here, since without one the factory gives no grips anyway and the zero
  // below would say nothing.
  beginEdit();
  const auto gripCount = [&] {
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(opened.get(), 1.0, KyGeVector3d::kZAxis, grips), Kymo::eOk);
    return grips.size();
  };
  QorGripFactoryGridEdit::setServedElsewhere(QorDbGridAssembly::desc(), true);
  EXPECT_EQ(gripCount(), 0u) << "the assembly's class (and those derived) are served elsewhere";
  // The setting is static and so outlives this test; turning it off again keeps later tests in the
  // same process from losing their grips, and the count of 6 shows that it took effect.
  QorGripFactoryGridEdit::setServedElsewhere(QorDbGridAssembly::desc(), false);
  EXPECT_EQ(gripCount(), 6u);
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
}

TEST_F(QorGridEditTest, AnEditStateLeftWithoutItsEditorIsNoLongerValid)
{
  // The state is made by hand while no edit runs. It must find that out from the assembly it is
  // asked about, and must accept a null object and answer false.
  QorEditStateGripEditGridGridAssembly state;
  KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
  EXPECT_FALSE(state.isValidFor(opened.get()));
  EXPECT_FALSE(state.isValidFor(nullptr));
}

/// An assembly that follows its style's definition.
class QorGridEditOfStyleTest : public QorGridEditTest {
protected:
  void SetUp() override
  {
    // Calls the base fixture's set-up directly and skips that of QorGridEditTest, which would add
    // an assembly with its own definition first.
    QorGaEditTest::SetUp();
    mAssembly = addAssembly(false);
  }

  /// Whether the assembly follows its style, and the columns of the definition it uses.
  std::pair<bool, std::uint16_t> usedColumns()
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForRead);
    // Follows the same choice as the assembly: the style's set while it uses the style, else its
    // own. A missing set or division gives 0 columns, which no test expects, so it shows up as a
    // failure.
    const QorGaComponentSet* set =
        opened->usesStyleDefinition() ? style->componentSet() : opened->componentSet();
    const auto* columns =
        QorGeNestedGridDivisionDivideBy::cast(set ? set->divisionById(kQorTestColumns) : nullptr);
    return {opened->usesStyleDefinition(), columns ? columns->cellCount() : 0};
  }

  std::uint16_t styleColumns()
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mStyle, KyDbOpenMode::eForRead);
    return QorGeNestedGridDivisionDivideBy::cast(
               style->componentSet()->divisionById(kQorTestColumns))
        ->cellCount();
  }
};

TEST_F(QorGridEditOfStyleTest, ADiscardLeavesTheAssemblyFollowingItsStyle)
{
  const KyDbObjectId editor = beginEdit();
  ASSERT_FALSE(editor.isNull());
  EXPECT_EQ(usedColumns(), std::make_pair(true, std::uint16_t(3))) << "the edit writes nothing";
  editColumns(editor, 5);
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
  EXPECT_EQ(usedColumns(), std::make_pair(true, std::uint16_t(3)));
  EXPECT_EQ(styleColumns(), 3);
  EXPECT_EQ(columnCount(), 3);
}

TEST_F(QorGridEditOfStyleTest, ASaveGivesTheAssemblyItsOwnEditedDefinitionAndUndoTakesItBack)
{
  KyDbUndoController& undo = *mDb.undoController();
  undo.beginGroup();
  const KyDbObjectId editor = beginEdit();
  ASSERT_FALSE(editor.isNull());
  editColumns(editor, 4);
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  undo.endGroup();
  // Saving detaches the assembly: it gets a definition of its own with four columns and stops
  // following the style, whose three columns stay for the other assemblies that use it.
  EXPECT_EQ(usedColumns(), std::make_pair(false, std::uint16_t(4)));
  EXPECT_EQ(styleColumns(), 3) << "the style is not edited";
  EXPECT_EQ(columnCount(), 4);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // One undo restores the link to the style along with the count; going back to three columns in a
  // definition of its own would not be enough.
  EXPECT_EQ(usedColumns(), std::make_pair(true, std::uint16_t(3)));
  EXPECT_EQ(columnCount(), 3);
}

TEST_F(QorGridEditTest, AnEditWithoutDivisionFramesTheRangeAndWritesNothing)
{
  const KyDbObjectId editorId = beginEdit(true);
  ASSERT_FALSE(editorId.isNull());
  {
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
    EXPECT_EQ(editor->gridEditor()->workingDivision(), nullptr);
    std::array<KyGePoint3d, 4> corners;
    editor->getCornerPoints(corners);
    qorExpectPoint(corners[3], KyGePoint3d(3000, 0, 2000));
  }
  // Even a save has nothing to write back, as the editor holds no working division; the assembly
  // must keep its three columns.
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  EXPECT_EQ(heldColumns(), 3);
}

TEST_F(QorGridEditTest, AnEditOfADivisionTheSetLacksDoesNotBegin)
{
  // The null id tells the caller that the edit did not begin. The lookup below makes sure that no
  // half-begun editor stays attached to the assembly.
  EXPECT_TRUE(beginEdit(false, 99).isNull());
  KyDbObjectId none;
  EXPECT_FALSE(qorGetInplaceEditorForObject(mAssembly, none));
}

TEST_F(QorGridEditTest, TheFrameHasNinePointsAndDrawsClosed)
{
  const KyDbObjectId editorId = beginEdit();
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorImpGridAssemblyGridEditor::Frame& f = editor->gridEditor()->frame();
  EXPECT_TRUE(editor->gridEditor()->dividesXRange());
  EXPECT_FALSE(editor->gridEditor()->baseIsArc());
  // The nine points run row by row from the bottom, three to a row: point 3 x row + column. So 0,
  // 2, 6 and 8 are the corners and 4 is the centre.
  const KyGePoint3d want[9] = {{0, 0, 0},    {1500, 0, 0},    {3000, 0, 0},
                               {0, 0, 1000}, {1500, 0, 1000}, {3000, 0, 1000},
                               {0, 0, 2000}, {1500, 0, 2000}, {3000, 0, 2000}};
  for (int i = 0; i < 9; ++i)
    qorExpectPoint(f[i], want[i]);

  struct Lines : QorStreamKymo {
    using QorStreamKymo::QorStreamKymo;
    void linePrimitive(const KyGePoint3d& a, const KyGePoint3d& b) override
    {
      lines.emplace_back(a, b);
    }
    std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  } stream(&mDb);
  const QorInplaceEditorComponent* component = editor->gridEditor()->componentAt(0);
  ASSERT_TRUE(component->draw(stream, nullptr));
  ASSERT_EQ(stream.lines.size(), 4u);
  // Each line must end where the next starts; the remainder makes the fourth line end at the start
  // of the first, which closes the outline. The start points below fix the order 0, 6, 8, 2: up,
  // along the top, down and back.
  for (std::size_t i = 0; i < 4; ++i)
    qorExpectPoint(stream.lines[i].second, stream.lines[(i + 1) % 4].first);
  qorExpectPoint(stream.lines[0].first, f[0]);
  qorExpectPoint(stream.lines[1].first, f[6]);
  qorExpectPoint(stream.lines[2].first, f[8]);
  qorExpectPoint(stream.lines[3].first, f[2]);
}

TEST_F(QorGridEditTest, TheFrameFollowsTheAssemblyWhenItMovesDuringTheEdit)
{
  const KyDbObjectId editorId = beginEdit();
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mAssembly, KyDbOpenMode::eForWrite);
    // Moves the assembly alone; nothing here tells the editor. The block closes the write guard
    // before the frame is read, and the frame must have taken on the 100 in Y by then.
    ASSERT_EQ(assembly->transformBy(KyGeMatrix3d::translation(KyGeVector3d(0, 100, 0))), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorImpGridAssemblyGridEditor::Frame& f = editor->gridEditor()->frame();
  qorExpectPoint(f[0], {0, 100, 0});
  qorExpectPoint(f[8], {3000, 100, 2000});
}

TEST_F(QorGridEditTest, TheFrameOfAPartOfTheAssemblyHasThatPartsCorners)
{
  const KyDbObjectId editorId = beginEdit(false, kQorTestColumns, {1500, 500, 3000, 1500});
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(editor);
  std::array<KyGePoint3d, 4> corners;
  editor->getCornerPoints(corners);
  // The extents are lower X, lower Y, upper X, upper Y, and their Y is height in the model. The
  // corners come as lower start, lower end, upper start, upper end.
  const KyGePoint3d want[4] = {{1500, 0, 500}, {3000, 0, 500}, {1500, 0, 1500}, {3000, 0, 1500}};
  for (int i = 0; i < 4; ++i)
    qorExpectPoint(corners[i], want[i]);
}

TEST_F(QorGridEditTest, TheExportedFunctionsReachTheEditorOfAnAssembly)
{
  Extents extents{9, 9, 9, 9};
  std::uint16_t division = 77;
  // Without a running edit these two report eOk and leave the output alone, so a caller cannot
  // tell from the status whether an edit runs. Filling the data does fail in that case.
  EXPECT_EQ(getGridEditorExtents(mAssembly, extents), Kymo::eOk);
  EXPECT_EQ(getGridEditorDivisionId(mAssembly, division), Kymo::eOk);
  EXPECT_EQ(extents[0], 9) << "no editor leaves the output";
  EXPECT_EQ(division, 77);
  Data without;
  EXPECT_EQ(fillEditableGridDataFromAssembly(mAssembly, without), Kymo::eInvalidInput);

  ASSERT_FALSE(beginEdit().isNull());
  EXPECT_EQ(getGridEditorExtents(mAssembly, extents), Kymo::eOk);
  EXPECT_EQ(extents, (Extents{0, 0, 3000, 2000}));
  EXPECT_EQ(getGridEditorDivisionId(mAssembly, division), Kymo::eOk);
  EXPECT_EQ(division, kQorTestColumns);
  Data data;
  ASSERT_EQ(fillEditableGridDataFromAssembly(mAssembly, data), Kymo::eOk);
  EXPECT_EQ(data.divisionKind, Data::kDivideBy);
  EXPECT_EQ(data.editorTag, 5);
  expectPositions(data.positions, {1000, 2000});
}

struct GripCase {
  const char* name;
  // 0 is the start offset's grip, 1 the end offset's; the lines between the bays follow from 2 on.
  int grip;
  double distance;
  int columns; // in the written-back definition
  double startOffset, endOffset;
};

void PrintTo(const GripCase& c, std::ostream* os)
{
  *os << c.name;
}

// A dragged line sets the bay width, and the count follows from it. The first line at 1250 gives
// 3000 / 1250 = 2.4, so two columns; the second at 1500 leaves 750 for each bay before it, so
// four. The first line dragged to 0 leaves no width and is refused. Grip 4 does not exist, as two
// offsets and two lines make grips 0 to 3.
const GripCase kGrips[] = {
    {"firstLineOutLeavesTwoColumns", 2, 250, 2, 0, 0},
    {"secondLineInGivesFourColumns", 3, -500, 4, 0, 0},
    {"lineOntoTheStartIsRefused", 2, -1000, 3, 0, 0},
    {"startGripMovesTheStartOffset", 0, 300, 3, 300, 0},
    {"endGripMovesTheEndOffset", 1, -200, 3, 0, 200},
    {"aGripPastTheListMovesNothing", 4, 100, 3, 0, 0},
    // Each offset grip runs between the range's end and the other offset's line.
    {"startGripBeforeTheRangeStopsAtItsStart", 0, -300, 3, 0, 0},
    {"endGripPastTheRangeStopsAtItsEnd", 1, 500, 3, 0, 0},
    {"startGripPastTheEndOffsetStopsThere", 0, 3500, 3, 3000, 0},
    {"endGripPastTheStartOffsetStopsThere", 1, -4000, 3, 0, 3000},
};

class QorGridEditGrips : public QorGridEditTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(QorGridEditGrips, MoveTheWorkingDivisionThatTheSaveWritesBack)
{
  const GripCase& c = GetParam();
  const KyDbObjectId editorId = beginEdit();
  {
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForWrite);
    QorImpGridAssemblyGridEditor& held = *editor->gridEditor();
    ASSERT_EQ(held.gripPoints().size(), 4u);
    qorExpectPoint(held.gripPoints()[2], KyGePoint3d(1000, 0, 1000));
    // The status is not checked, because refused drags are among the cases; what counts is the
    // definition after the save. The block then closes the write guard before the edit ends.
    held.moveGrip(c.grip, c.distance);
  }
  qorEndInplaceEdits(&mDb, true);
  KyDbOpenGuard<QorDbGridAssembly> opened(mAssembly, KyDbOpenMode::eForRead);
  const auto* columns =
      QorGeNestedGridDivisionDivideBy::cast(opened->componentSet()->divisionById(kQorTestColumns));
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->cellCount(), c.columns);
  EXPECT_EQ(columns->startOffset(), c.startOffset);
  EXPECT_EQ(columns->endOffset(), c.endOffset);
}

INSTANTIATE_TEST_SUITE_P(Drags, QorGridEditGrips, ::testing::ValuesIn(kGrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The bay grips of equal bays stand by the first line, or before the
// range's end without one; a changed count never leaves fewer than one bay.
TEST_F(QorGridEditTest, BayGripsStandByTheFirstLineAndLeaveOneBayAtLeast)
{
  const KyDbObjectId editorId = beginEdit();
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForWrite);
  QorImpGridAssemblyGridEditor& held = *editor->gridEditor();
  std::vector<KyGePoint3d> bays = held.bayGripPoints(10);
  ASSERT_EQ(bays.size(), 2u);
  // The bay grips stand 10 to either side of the first line at 1000, halfway up. With four bays
  // that line lies at 750, so the first grip moves to 740.
  qorExpectPoint(bays[0], KyGePoint3d(990, 0, 1000));
  qorExpectPoint(bays[1], KyGePoint3d(1010, 0, 1000));
  ASSERT_EQ(held.changeBayCount(1), Kymo::eOk);
  EXPECT_EQ(held.gripPoints().size(), 5u) << "four bays";
  qorExpectPoint(held.bayGripPoints(10)[0], KyGePoint3d(740, 0, 1000));
  // Asking for ten fewer than four stops at one bay and still succeeds. No line is left, so just
  // the two offset grips remain, and the single bay grip stands 10 before the range's end at 3000.
  ASSERT_EQ(held.changeBayCount(-10), Kymo::eOk);
  EXPECT_EQ(held.gripPoints().size(), 2u) << "one bay";
  bays = held.bayGripPoints(10);
  ASSERT_EQ(bays.size(), 1u) << "no bay to take away";
  qorExpectPoint(bays[0], KyGePoint3d(2990, 0, 1000));
  ASSERT_EQ(held.changeBayCount(-1), Kymo::eOk);
  EXPECT_EQ(held.gripPoints().size(), 2u);
  // A count that is too large is refused outright, unlike one that is too small, and the division
  // stays at one bay.
  EXPECT_EQ(held.changeBayCount(40000), Kymo::eInvalidInput);
  EXPECT_EQ(held.gripPoints().size(), 2u);
}

// A bay grip's click is handled when the count changes, else it says why not.
TEST_F(QorGridEditTest, ABayGripsClickChangesTheCountOrSaysWhyNot)
{
  const auto click = [&](QorGripGridEditBay::Mode mode) {
    KyDbOpenGuard<QorDbGridAssembly> assembly(mAssembly, KyDbOpenMode::eForRead);
    QorGripGridEditBay grip(nullptr, assembly.get(), mode, KyGePoint3d());
    // The grip takes what it needs from the open assembly when it is made. The guard is closed
    // before the click, so the test holds nothing open while the grip changes the edit.
    assembly.close();
    return grip.hotGrip(0);
  };
  EXPECT_NE(click(QorGripGridEditBay::kAddBay), Kymo::eHandledGripClick) << "no edit runs";
  auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
  repeat->setFixedCellSize(1000);
  ASSERT_FALSE(beginEdit(false, addDivision(std::move(repeat))).isNull());
  EXPECT_EQ(click(QorGripGridEditBay::kAddBay), Kymo::eInvalidInput) << "no bays of a count";
  // The repeat edit must end before one on the columns can begin on the same assembly.
  qorEndInplaceEdits(&mDb, false);
  const KyDbObjectId editorId = beginEdit();
  EXPECT_EQ(click(QorGripGridEditBay::kRemoveBay), Kymo::eHandledGripClick);
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  // Two offset grips and one line: removing a bay from three leaves two bays with a single line
  // between them.
  EXPECT_EQ(editor->gridEditor()->gripPoints().size(), 3u) << "two bays";
}

TEST_F(QorGridEditTest, ManualAndRepeatLinesFollowTheirGrips)
{
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  manual->setMeasuresAlongCurve(false);
  auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
  edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
  edge->setOffset(500);
  manual->addEdgeDef(std::move(edge));
  const std::uint16_t manualId = addDivision(std::move(manual));
  auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
  repeat->setFixedCellSize(1000);
  repeat->setMeasuresAlongCurve(false);
  const std::uint16_t repeatId = addDivision(std::move(repeat));
  for (const std::uint16_t id : {manualId, repeatId}) {
    const KyDbObjectId editorId = beginEdit(false, id);
    ASSERT_FALSE(editorId.isNull());
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForWrite);
    QorImpGridAssemblyGridEditor& held = *editor->gridEditor();
    // Only equal bays have bay grips.
    EXPECT_TRUE(held.bayGripPoints(10).empty());
    EXPECT_EQ(held.changeBayCount(1), Kymo::eInvalidInput);
    ASSERT_EQ(held.moveGrip(2, 250), Kymo::eOk);
    const std::vector<KyGePoint3d> grips = held.gripPoints();
    // Fatal, since the third grip is read next. The same drag of 250 means different things: the
    // manual edge goes from 500 to 750, while the repeat takes its first line's new place, 1250,
    // as its size.
    ASSERT_GE(grips.size(), 3u);
    // The manual line moves to 750; a repeat of 1250 puts its first line there.
    qorExpectPoint(grips[2], KyGePoint3d(id == manualId ? 750 : 1250, 0, 1000));
    editor.close();
    qorEndInplaceEdits(&mDb, false);
  }
}

TEST_F(QorGridEditTest, ARunningEditRoundTripsThroughADrawingFile)
{
  ASSERT_FALSE(beginEdit().isNull());
  const std::string file = path("editing.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId readAssembly, editorId;
  // Object ids belong to one database, so the assembly is found in the read drawing by its handle,
  // which the file keeps. From there the link to its editor must have come back as well.
  ASSERT_EQ(read.getKyDbObjectId(readAssembly, mAssembly.handle()), Kymo::eOk);
  ASSERT_TRUE(qorGetInplaceEditorForObject(readAssembly, editorId));
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->divisionId(), kQorTestColumns);
  EXPECT_EQ(editor->extents(), (Extents{0, 0, 3000, 2000}));
  const auto* working =
      QorGeNestedGridDivisionDivideBy::cast(editor->gridEditor()->workingDivision());
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->cellCount(), 3);
  EXPECT_NE(QorGridAssemblyGridEditorComponent::cast(editor->gridEditor()->componentAt(0)),
            nullptr);
}

TEST(QorGridEditorRecord, CornerPointsAreTheFramesFourCornersAndNothingElse)
{
  QorImpGridAssemblyGridEditor editor;
  const std::array<KyGePoint3d, 4> set = {KyGePoint3d(1, 0, 0), KyGePoint3d(2, 0, 0),
                                          KyGePoint3d(3, 0, 0), KyGePoint3d(4, 0, 0)};
  editor.setCornerPoints(set);
  // Four points given as 0 to 3 land on the frame's corners 0, 2, 6 and 8. None of them is the
  // origin, so a corner left unset cannot be mistaken for one that was set.
  for (const int corner : {0, 2, 6, 8})
    EXPECT_NE(editor.frame()[corner], KyGePoint3d::kOrigin) << corner;
  for (const int inner : {1, 3, 4, 5, 7})
    EXPECT_EQ(editor.frame()[inner], KyGePoint3d::kOrigin) << inner;
  // What follows the caller's four points stays as it was.
  struct {
    std::array<KyGePoint3d, 4> corners;
    KyGePoint3d after{9, 9, 9};
  } got;
  editor.getCornerPoints(got.corners);
  EXPECT_EQ(got.corners, set);
  EXPECT_EQ(got.after, KyGePoint3d(9, 9, 9));
}

TEST(QorGridEditorRecord, ExtentsWithinThePointToleranceChangeNothing)
{
  QorImpGridAssemblyGridEditor editor;
  ASSERT_EQ(editor.setExtents({0, 0, 3000, 2000}), Kymo::eOk);
  // Changes of 1e-12 are below the point tolerance, so the stored numbers must stay exactly as
  // they were and not take on the noise. A difference of 1 in a single value is enough to replace
  // them.
  editor.setExtents({1e-12, 0, 3000, 2000 + 1e-12});
  EXPECT_EQ(editor.extents(), (Extents{0, 0, 3000, 2000}));
  editor.setExtents({0, 0, 3000, 2001});
  EXPECT_EQ(editor.extents()[3], 2001);
}

TEST_F(QorGridEditTest, AnEditorFilesItsFieldsNativelyAndOnlyItsVersionInDxf)
{
  const KyDbObjectId editorId = beginEdit();
  // Six differs from the three the division started with, so the count read back can come from
  // nowhere but the working copy.
  editColumns(editorId, 6);
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorImpGridAssemblyGridEditor& held = *editor->gridEditor();
  KyDbQdfMemoryFiler qdf(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(held.qdfOutFields(&qdf), Kymo::eOk);
  qdf.rewind();
  QorImpGridAssemblyGridEditor read;
  ASSERT_EQ(read.qdfInFields(&qdf), Kymo::eOk);
  EXPECT_EQ(read.divisionId(), kQorTestColumns);
  EXPECT_EQ(read.extents(), held.extents());
  // The native record carries all nine points. A copy made by copyFrom(), further down, takes over
  // the corners but not the inner ones.
  for (int i = 0; i < 9; ++i)
    qorExpectPoint(read.frame()[i], held.frame()[i]);
  EXPECT_TRUE(read.dividesXRange());
  const auto* working = QorGeNestedGridDivisionDivideBy::cast(read.workingDivision());
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->cellCount(), 6);

  QorImpGridAssemblyGridEditor copy;
  ASSERT_EQ(copy.copyFrom(&held), Kymo::eOk);
  EXPECT_EQ(copy.divisionId(), kQorTestColumns);
  qorExpectPoint(copy.frame()[8], held.frame()[8]);
  // The inner points are not copied.
  qorExpectPoint(copy.frame()[4], KyGePoint3d::kOrigin);
  ASSERT_NE(copy.workingDivision(), nullptr);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(held.dxfOutFields(&dxf), Kymo::eOk);
  const std::vector<KyDbDxfItem>& items = dxf.items();
  ASSERT_GE(items.size(), 2u);
  // The record ends with a subclass marker, group 100, followed directly by one 16-bit integer,
  // group 170. No extents, division or frame points come after it.
  EXPECT_EQ(items[items.size() - 2].code, 100);
  EXPECT_EQ(items.back().code, 170);
}

TEST_F(QorGridEditTest, AComponentRefusesTheDxfFileFilerAndLeavesTheVersionOutOfABag)
{
  QorGridAssemblyGridEditorComponent component;
  // Writing to a DXF file is refused with one status and reading with another, and the refusal
  // must come before the first group is written, so that no half record is left in the file.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(component.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  EXPECT_EQ(component.dxfInFields(&file), Kymo::eDxfNotSupported);

  KyDbDxfMemoryFiler bag(KyDb::kBagFiler, &mDb);
  ASSERT_EQ(component.dxfOutFields(&bag), Kymo::eOk);
  // For a bag the marker is the last group and no version follows it, so reading from a bag has to
  // manage without one. The copy filer below gets the version as group 170.
  EXPECT_EQ(bag.items().back().code, 100);
  bag.rewind();
  QorGridAssemblyGridEditorComponent fromBag;
  EXPECT_EQ(fromBag.dxfInFields(&bag), Kymo::eOk);

  KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(component.dxfOutFields(&copy), Kymo::eOk);
  EXPECT_EQ(copy.items().back().code, 170);
  copy.rewind();
  QorGridAssemblyGridEditorComponent fromCopy;
  EXPECT_EQ(fromCopy.dxfInFields(&copy), Kymo::eOk);

  KyDbQdfMemoryFiler undo(KyDb::kUndoFiler, &mDb);
  ASSERT_EQ(component.qdfOutFields(&undo), Kymo::eOk);
  undo.rewind();
  QorGridAssemblyGridEditorComponent fromUndo;
  EXPECT_EQ(fromUndo.qdfInFields(&undo), Kymo::eOk);
  EXPECT_EQ(fromUndo.copyFrom(&component), Kymo::eOk);
  // Another kind of record as the source must be refused before anything is taken from it, since
  // its fields do not match the component's.
  QorImpGridAssemblyGridEditor notAComponent;
  EXPECT_EQ(fromUndo.copyFrom(&notAComponent), Kymo::eInvalidInput);
}

TEST_F(QorGridEditTest, AnEditorRecordNewerThanTheLibraryIsRefusedAndKept)
{
  QorImpGridAssemblyGridEditor editor;
  editor.setDivisionId(4);
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &mDb);
  // The qualified call writes just the base class's fields. The 41 then stands where the editor's
  // own version comes next, so the reader gets through the base part and meets a version above its
  // own.
  ASSERT_EQ(editor.QorImpInplaceEditor::qdfOutFields(&newer), Kymo::eOk);
  newer.writeInt16(41);
  newer.rewind();
  QorImpGridAssemblyGridEditor read;
  // A mark to recognise the object by: the refused read must leave 9 in place, so a caller never
  // ends up with an editor half filled from a record it cannot read.
  read.setDivisionId(9);
  EXPECT_NE(read.qdfInFields(&newer), Kymo::eOk);
  EXPECT_EQ(read.divisionId(), 9);
}

} // namespace
