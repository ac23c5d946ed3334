// QorDbDispRepLayoutCurveTest.cpp - how layout curves show: node circles drawn
// into a recording stream, grips of manual layouts, node snaps, and the
// display properties' radius and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc3d.h"
#include "QorDbDispRepLayoutCurve.h"
#include "QorDbLayoutCurve.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispComp.h"
#include "QorFilingConvention.h"
#include "QorLayoutCurveRecords.h"
#include "QorLayoutPlaces.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorUnitType.h"

namespace {

/// Keeps the circles that reach it.
class QorCircleRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // The arc is kept exactly as the representation passed it, without the stream's model transform,
  // so a test can compare centres with points on the line directly.
  void circArc3d(const KyGeCircArc3d& arc) override { circles.push_back(arc); }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<KyGeCircArc3d> circles;
};

// Gives each test its own drawing, line and representation. GoogleTest builds a new fixture object
// for every test, so properties set on mRep in one test do not reach the next.
class QorLayoutCurveDisplayTest : public QorWorkingDrawingTest {
protected:
  void SetUp() override
  {
    QorWorkingDrawingTest::SetUp();
    // The line starts at the origin and runs along X, so a node at distance d stands at (d, 0, 0);
    // the expected points below rest on this.
    mLine = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)));
  }

  /// A layout curve on the line of length 10 with the mode and node distances.
  KyDbObjectId addLayout(QorLayoutMode mode, const std::vector<double>& nodes)
  {
    auto layout = std::make_unique<QorDbLayoutCurve>();
    // EXPECT rather than ASSERT, since an ASSERT macro returns without a value and cannot stand in
    // a function that returns one.
    EXPECT_EQ(layout->setCurve(mLine), Kymo::eOk);
    layout->setLayoutMode(mode);
    for (const double distance : nodes)
      layout->addNode(distance);
    return append(std::move(layout));
  }

  /// Draws the layout curve with a representation outside the drawing; what `draw` answered.
  int draw(KyDbObjectId id, QorCircleRecorder& stream)
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(layout);
    // draw() takes just the stream, so the layout has to be on the stream's object stack before
    // the call. The pop below keeps the stack balanced, so the stream can be used again.
    stream.pushObject(layout.get());
    const int drawn = mRep.draw(&stream);
    stream.popObject();
    return drawn;
  }

  // Reads the node distances back through a fresh open. Callers let their write guard go out of
  // scope first, and the id must name a layout curve, since the guard is dereferenced at once.
  std::vector<double> distances(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
    std::vector<double> out;
    layout->getNodeDistances(out);
    return out;
  }

  KyDbObjectId mLine;
  QorDbDispRepLayoutCurve mRep;
};

TEST_F(QorLayoutCurveDisplayTest, EachNodeDrawsACircleAroundItInTheCurvesPlane)
{
  const KyDbObjectId id = addLayout(QorLayoutMode::eManual, {1, 4, 10});
  QorCircleRecorder stream(&mDb);
  EXPECT_EQ(draw(id, stream), 1);
  ASSERT_EQ(stream.circles.size(), 3u);
  const double xs[] = {1, 4, 10};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(stream.circles[i].center().isEqualTo(KyGePoint3d(xs[i], 0, 0)));
    EXPECT_DOUBLE_EQ(stream.circles[i].radius(), 1.0) << "without properties, the unit circle";
    EXPECT_TRUE(stream.circles[i].normal().isParallelTo(KyGeVector3d::kZAxis));
  }
}

// The representation's properties give the radius; a switched-off node
// component draws nothing; a turned layout draws in its own plane.
TEST_F(QorLayoutCurveDisplayTest, CirclesTakeThePropertiesRadiusAndTheLayoutsPlane)
{
  auto props = std::make_unique<QorDbDispPropsLayoutCurve>();
  ASSERT_EQ(props->setNodeRadius(0.25), Kymo::eOk);
  KyDbObjectId propsId;
  ASSERT_EQ(mDb.addObject(std::move(props), propsId), Kymo::eOk);
  // The representation holds the id, not the object, so the visibility change made later through
  // propsId shows in the second drawing without setting it again.
  ASSERT_EQ(mRep.setDispPropsId(propsId), Kymo::eOk);
  const KyDbObjectId id = addLayout(QorLayoutMode::eManual, {1, 4});
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(layout->setNormal(KyGeVector3d::kYAxis), Kymo::eOk);
  }
  QorCircleRecorder stream(&mDb);
  EXPECT_EQ(draw(id, stream), 1);
  ASSERT_EQ(stream.circles.size(), 2u);
  for (const KyGeCircArc3d& circle : stream.circles) {
    EXPECT_DOUBLE_EQ(circle.radius(), 0.25);
    EXPECT_TRUE(circle.normal().isParallelTo(KyGeVector3d::kYAxis));
  }
  {
    KyDbOpenGuard<QorDbDispPropsLayoutCurve> open(propsId, KyDbOpenMode::eForWrite);
    open->nodeComponent()->setVisible(false);
  }
  QorCircleRecorder hidden(&mDb);
  draw(id, hidden);
  EXPECT_TRUE(hidden.circles.empty());
}

TEST_F(QorLayoutCurveDisplayTest, ALayoutWithoutACurveDrawsNothing)
{
  // The layout is first made whole, with two nodes on the line, and then overwritten in place by
  // the record without a curve.
  const KyDbObjectId id = addLayout(QorLayoutMode::eManual, {1, 4});
  {
    // A damaged drawing's record that names no curve.
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    fileLayoutFields(filer, KyDbObjectId(), 0, std::make_unique<QorLayoutCurveNode>(),
                     std::make_unique<QorLayoutCurveNode>());
    ASSERT_EQ(static_cast<QorImpLayoutCurve*>(layout->impGeo())->qdfInFields(&filer), Kymo::eOk);
    // Proves that the record was taken with its nodes, so the empty drawing below comes from the
    // null curve id and not from a lack of nodes.
    ASSERT_EQ(layout->nodeCount(), 2);
  }
  QorCircleRecorder stream(&mDb);
  draw(id, stream);
  EXPECT_TRUE(stream.circles.empty());
}

TEST_F(QorLayoutCurveDisplayTest, OnlyManualLayoutsOfferTheirNodesAsGrips)
{
  for (const QorLayoutMode mode :
       {QorLayoutMode::eManual, QorLayoutMode::eRepeat, QorLayoutMode::eSpaceEvenly}) {
    SCOPED_TRACE(int(mode));
    const KyDbObjectId id = addLayout(mode, {2, 6});
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> grips, snaps;
    std::vector<int> modes, geometry;
    ASSERT_EQ(mRep.getGripPoints(layout.get(), grips, modes, geometry), Kymo::eOk);
    // Nodes at 2 and 6 give grips at (2, 0, 0) and (6, 0, 0) in manual mode; the repeating and
    // evenly spaced modes must succeed with an empty list.
    ASSERT_EQ(grips.size(), mode == QorLayoutMode::eManual ? 2u : 0u);
    if (!grips.empty()) {
      EXPECT_TRUE(grips[1].isEqualTo(KyGePoint3d(6, 0, 0)));
    }
    // Every mode offers its nodes as snaps, whatever the snap mode.
    ASSERT_EQ(mRep.getOsnapPoints(layout.get(), 0, 0, {}, {}, KyGeMatrix3d(), snaps, geometry),
              Kymo::eOk);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(snaps[0].isEqualTo(KyGePoint3d(2, 0, 0)));
  }
}

// One drag: indices count into the list from getGripPoints(), offset is added to the grip's point,
// and want holds the distances of both nodes afterwards, in node order.
struct GripMoveCase {
  const char* name;
  std::vector<int> indices;
  KyGeVector3d offset;
  Kymo::ErrorStatus status;
  std::vector<double> want;
};

// GoogleTest finds this by argument-dependent lookup and names the case in failure messages, where
// it would otherwise dump the struct's bytes.
void PrintTo(const GripMoveCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorLayoutCurveGripMoves : public QorLayoutCurveDisplayTest,
                                public ::testing::WithParamInterface<GripMoveCase> {};

// Nodes at 2 and 6 on the line from 0 to 10.
TEST_P(QorLayoutCurveGripMoves, NodesMoveToTheCurvePointNearestTheirGrip)
{
  const GripMoveCase& c = GetParam();
  const KyDbObjectId id = addLayout(QorLayoutMode::eManual, {2, 6});
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(mRep.moveGripPointsAt(layout.get(), c.indices, c.offset), c.status);
  }
  const std::vector<double> got = distances(id);
  ASSERT_EQ(got.size(), c.want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], c.want[i], 1e-9) << i;
}

// For firstOffTheCurve the grip goes from (2, 0, 0) to (3, 3, 0), whose nearest point on the line
// is at distance 3. Past an end the result is clamped: 22 and 26 both become 10, and the two nodes
// may coincide. Of the indices -1, 2 and 1, the first two lie outside the list of two and are
// skipped, so just the node at 6 moves to 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorLayoutCurveGripMoves,
    ::testing::Values(GripMoveCase{"secondAlong", {1}, {1.5, 0, 0}, Kymo::eOk, {2, 7.5}},
                      GripMoveCase{"firstOffTheCurve", {0}, {1, 3, 0}, Kymo::eOk, {3, 6}},
                      GripMoveCase{"bothPastTheEnd", {0, 1}, {20, 0, 0}, Kymo::eOk, {10, 10}},
                      GripMoveCase{"beforeTheStart", {0}, {-5, 0, 0}, Kymo::eOk, {0, 6}},
                      GripMoveCase{"staleIndicesIgnored", {-1, 2, 1}, {1, 0, 0}, Kymo::eOk, {2, 7}},
                      GripMoveCase{"noMove", {0, 1}, {0, 0, 0}, Kymo::eZeroLength, {2, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QorDbDispPropsLayoutCurve, TheRadiusTakesOnlyAPositiveChange)
{
  QorDbDispPropsLayoutCurve props;
  // Succeeds because a new object's radius is not 100 already; an unchanged value would be
  // refused, as the loop shows.
  ASSERT_EQ(props.setNodeRadius(100), Kymo::eOk);
  // NaN fails every ordered comparison, so a plain test for zero or less would let it through. 100
  // + 1e-12 is a different double from 100, so its refusal shows that the change is judged with a
  // tolerance.
  const double refused[] = {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 100.0,
                            100.0 + 1e-12};
  for (const double radius : refused) {
    EXPECT_EQ(props.setNodeRadius(radius), Kymo::eInvalidInput) << radius;
    EXPECT_EQ(props.nodeRadius(), 100.0);
  }
  EXPECT_EQ(props.setNodeRadius(0.5), Kymo::eOk);
  EXPECT_EQ(props.nodeRadius(), 0.5);
}

TEST_F(QorLayoutCurveDisplayTest, NewPropertiesTakeTheRadiusOfTheDrawingsUnits)
{
  struct Case {
    const char* name;
    int unit;
    double radius;
  };
  for (const Case& c : {Case{"inches", QorUnitCode::kInch, 6.0},
                        Case{"millimetres", QorUnitCode::kMillimeter, 100.0}}) {
    SCOPED_TRACE(c.name);
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    setUp->setLinearUnit(c.unit);
    // The object came as a plain pointer, not in a guard, so it must be closed by hand, and before
    // setObjectDefaults() looks up the drawing's unit.
    setUp->close();
    QorDbDispPropsLayoutCurve props;
    props.setObjectDefaults(&mDb);
    EXPECT_DOUBLE_EQ(props.nodeRadius(), c.radius);
  }
}

// The size of the factor counts and its sign does not: 3 times 2 gives 6, then 6 times 0.5 gives 3
// again.
TEST(QorDbDispPropsLayoutCurve, AMirroringScaleSizesTheRadiusByItsFactor)
{
  QorDbDispPropsLayoutCurve props;
  props.setNodeRadius(3);
  ASSERT_EQ(props.scaleBy(QorScaleInfo(-2.0)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(props.nodeRadius(), 6.0);
  ASSERT_EQ(props.scaleBy(QorScaleInfo(0.5)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(props.nodeRadius(), 3.0);
}

TEST(QorDbDispPropsLayoutCurve, TheNodeComponentIsItsOnlyComponent)
{
  QorDbDispPropsLayoutCurve props;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  ASSERT_EQ(components.size(), 1u);
  EXPECT_EQ(components[0], props.nodeComponent());
  EXPECT_NE(props.nodeComponent(), nullptr);
}

/// Files display properties with the component and radius given, as a
/// damaged drawing may hold them; rewound to be read.
void fileProps(KyDbQdfMemoryFiler& filer, std::unique_ptr<QorImpObj> component, double radius)
{
  QorDbDispPropsLayoutCurve written;
  // The qualified call writes the base class part alone, so the rest can be filed by hand with
  // damaged values. Base part, version, component array and radius must come in this order, as the
  // reader consumes them in sequence.
  written.QorDbDispProps::qdfOutFields(&filer);
  filer.writeInt16(QorDbDispPropsLayoutCurve::kCurrentVersion);
  QorImpArray components;
  components.append(std::move(component));
  components.qdfOutFields(&filer);
  filer.writeDouble(radius);
  filer.rewind();
}

TEST_F(QorLayoutCurveDisplayTest, ARadiusNoCircleCanHaveIsRefusedAndTheOldOneKept)
{
  for (const double radius :
       {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(radius);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    fileProps(filer, std::make_unique<QorDispCompEnt>(), radius);
    QorDbDispPropsLayoutCurve read;
    read.setNodeRadius(7);
    EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read.nodeRadius(), 7.0);
  }
  // The same record with a usable radius is accepted, so the refusals above are due to the radius
  // alone.
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  fileProps(filer, std::make_unique<QorDispCompEnt>(), 250.0);
  QorDbDispPropsLayoutCurve read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.nodeRadius(), 250.0);
}

TEST_F(QorLayoutCurveDisplayTest, PropertiesWithoutANodeComponentAreRefusedAndKeepTheirs)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // A QorLayoutCurveNode can be filed in the array like a component but is no QorDispCompEnt. The
  // radius of 5 is valid, so a reader that stored it before judging the component would lose the
  // 7.
  fileProps(filer, std::make_unique<QorLayoutCurveNode>(), 5.0);
  QorDbDispPropsLayoutCurve read;
  read.setNodeRadius(7);
  const QorDispCompEnt* before = read.nodeComponent();
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.nodeComponent(), before);
  EXPECT_EQ(read.nodeRadius(), 7.0);
}

TEST_F(QorLayoutCurveDisplayTest, ADxfCopyTakesTheNodeComponentAndRadius)
{
  QorDbDispPropsLayoutCurve written;
  written.setNodeRadius(42.0);
  // Flipped from whatever a new object has, so a reader that ignored the component would keep the
  // default and fail.
  written.nodeComponent()->setVisible(!written.nodeComponent()->isVisible());
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbDispPropsLayoutCurve read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_DOUBLE_EQ(read.nodeRadius(), 42.0);
  EXPECT_EQ(read.nodeComponent()->isVisible(), written.nodeComponent()->isVisible());
}

TEST_F(QorLayoutCurveDisplayTest, ADxfRadiusNotAboveZeroLeavesTheRadiusAsItWas)
{
  QorDbDispPropsLayoutCurve written;
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  written.QorDbDispProps::dxfOutFields(&filer);
  qorDxfOutVersion(&filer, "QorDbDispPropsLayoutCurve", QorDbDispPropsLayoutCurve::kCurrentVersion);
  // Written by hand because the setter refuses 0. Unlike in the native record, such a radius does
  // not fail the read; it is passed over and the old one stays.
  filer.writeDouble(40, 0.0);
  QorImpArray components;
  components.setName("QOR_DISPLAY_COMPONENTS");
  components.append(std::make_unique<QorDispCompEnt>());
  components.dxfOutSubObjects(&filer);
  filer.rewind();
  QorDbDispPropsLayoutCurve read;
  read.setNodeRadius(7);
  EXPECT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.nodeRadius(), 7.0);
}

TEST_F(QorLayoutCurveDisplayTest, DxfPropertiesWithoutANodeComponentAreRefusedAndKeepTheirs)
{
  struct Damage {
    const char* name;
    std::function<void(QorImpArray&)> fill;
  };
  const Damage damages[] = {
      {"no component", [](QorImpArray&) {}},
      {"a node in its place",
       [](QorImpArray& array) { array.append(std::make_unique<QorLayoutCurveNode>()); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    QorDbDispPropsLayoutCurve written;
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
    written.QorDbDispProps::dxfOutFields(&filer);
    qorDxfOutVersion(&filer, "QorDbDispPropsLayoutCurve",
                     QorDbDispPropsLayoutCurve::kCurrentVersion);
    filer.writeDouble(40, 5.0);
    QorImpArray components;
    components.setName("QOR_DISPLAY_COMPONENTS");
    damage.fill(components);
    components.dxfOutSubObjects(&filer);
    filer.rewind();
    QorDbDispPropsLayoutCurve read;
    const QorDispCompEnt* before = read.nodeComponent();
    read.dxfInFields(&filer);
    EXPECT_EQ(read.nodeComponent(), before);
  }
}

} // namespace
