// QorSlabGripsTest.cpp - the grips of a selected slab or roof slab: which the
// factory lays out and where, what a drag or a typed value does to the slab,
// refusals leaving it as it was, the slope triangle's texts and the lines
// drawn while the offsets are dragged.
#include <cmath>
#include <numbers>

#include "KyDbLine.h"
#include "KyRxClass.h"
#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsSlope.h"
#include "QorGripEditMode.h"
#include "QorGripFactorySlabBasePick.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorSlabBaseGrips.h"
#include "QorSlabGripFrames.h"
#include "QorSlabStyles.h"
#include "QorUnitType.h"

namespace {

constexpr double kPi = std::numbers::pi;

class QorSlabGripsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
  }

  /// A 6000 x 4000 slab, 200 thick, rising (when sloped) along y.
  template <class Slab = QorDbSlab> KyDbObjectId addSlab(double slope = 0.0)
  {
    auto slab = std::make_unique<Slab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}})),
              Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    EXPECT_EQ(slab->setThickness(200.0), Kymo::eOk);
    EXPECT_EQ(slab->setRotation(kPi / 2.0), Kymo::eOk);
    EXPECT_EQ(slab->setSlope(slope), Kymo::eOk);
    return add(std::move(slab));
  }

  /// The grips the slab factory makes, in its order.
  QorGripPointArray2 gripsOf(KyDbEntity* entity)
  {
    QorGripPointArray2 grips;
    mStatus = mFactory.createGrips(entity, 10.0, KyGeVector3d(-1, -1, 1).normal(), grips);
    return grips;
  }

  template <class Grip> static Grip* first(const QorGripPointArray2& grips, int skip = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && skip-- == 0)
        return found;
    return nullptr;
  }

  void setImperial() { setUnits(true); }
  /// Inches, or millimetres, for both the slope's run and the lengths.
  void setUnits(bool imperial)
  {
    ASSERT_EQ(drawing()->setInsunits(imperial ? 1 : 4), Kymo::eOk);
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(imperial ? QorUnitCode::kInch : QorUnitCode::kMillimeter),
              Kymo::eOk);
    setUp->close();
  }

  QorGripFactorySlabBasePickSlab mFactory;
  Kymo::ErrorStatus mStatus = Kymo::eOk;
};

// Vertex grips come first and edge grips last, one of each a vertex and an
// edge; the single-value grips stand between them in a fixed order.
TEST_F(QorSlabGripsTest, TheGripsComeVerticesFirstAndEdgesLast)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  ASSERT_EQ(mStatus, Kymo::eOk);
  std::vector<const KyRxClass*> classes;
  for (const auto& grip : grips)
    classes.push_back(grip->isA());
  const std::vector<const KyRxClass*> expected = {QorGripSlabBaseVertex::desc(),
                                                  QorGripSlabBaseVertex::desc(),
                                                  QorGripSlabBaseVertex::desc(),
                                                  QorGripSlabBaseVertex::desc(),
                                                  QorGripSlabBaseEdgeOverhang::desc(),
                                                  QorGripSlabBaseEdgeOverhang::desc(),
                                                  QorGripSlabBaseEdgeOverhang::desc(),
                                                  QorGripSlabBaseEdgeOverhang::desc(),
                                                  QorGripSlabBasePivotPoint::desc(),
                                                  QorGripSlabBaseAngle::desc(),
                                                  QorGripSlabBaseHorizontalOffset::desc(),
                                                  QorGripSlabBaseVerticalOffset::desc(),
                                                  QorGripSlabBaseThickness::desc(),
                                                  QorGripSlabBaseEdge::desc(),
                                                  QorGripSlabBaseEdge::desc(),
                                                  QorGripSlabBaseEdge::desc(),
                                                  QorGripSlabBaseEdge::desc()};
  EXPECT_EQ(classes, expected);
  EXPECT_EQ(grips[2]->gripPoint(), KyGePoint3d(6000, 4000, 0));
  // The first edge's middle, where the offset grips stand.
  EXPECT_EQ(grips[10]->gripPoint(), KyGePoint3d(3000, 0, 0));
  // The thickness grip stands on the bottom face below the first edge.
  EXPECT_EQ(grips[12]->gripPoint(), KyGePoint3d(3000, 0, -200));
}

// Squares on points, a diamond for the slope, arrows for what moves along
// a direction.
TEST_F(QorSlabGripsTest, EachGripHasTheGlyphOfItsKind)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  struct Case {
    const char* name;
    QorGrip* grip;
    int kind;
  };
  for (const Case& c :
       {Case{"vertex", first<QorGripSlabBaseVertex>(grips), 8},
        Case{"overhang", first<QorGripSlabBaseEdgeOverhang>(grips), 12},
        Case{"pivot", first<QorGripSlabBasePivotPoint>(grips), 8},
        Case{"slope", first<QorGripSlabBaseAngle>(grips), 7},
        Case{"horizontal offset", first<QorGripSlabBaseHorizontalOffset>(grips), 12},
        Case{"vertical offset", first<QorGripSlabBaseVerticalOffset>(grips), 12},
        Case{"thickness", first<QorGripSlabBaseThickness>(grips), 12},
        Case{"edge", first<QorGripSlabBaseEdge>(grips), 12}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.grip, nullptr);
    ASSERT_NE(c.grip->glyph(), nullptr);
    EXPECT_EQ(c.grip->glyph()->kind(), c.kind);
  }
  // The slope grip shows its triangle before its angle.
  auto* slope = first<QorGripSlabBaseAngle>(grips);
  EXPECT_NE(QorGripDimensionsSlope::cast(slope->dimensionsAt(0)), nullptr);
  EXPECT_NE(QorGripDimensionsAngle::cast(slope->dimensionsAt(1)), nullptr);
}

// The offset grips show their dimensions only when both offsets are set.
TEST_F(QorSlabGripsTest, TheOffsetGripsShowDimensionsOnlyWithBothOffsets)
{
  struct Case {
    const char* name;
    double h, v;
    int dimensions;
  };
  for (const Case& c : {Case{"none", 0, 0, 0}, Case{"horizontal only", 250, 0, 0},
                        Case{"vertical only", 0, 300, 0}, Case{"both", 250, 300, 2}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->setHorizontalOffset(c.h), Kymo::eOk);
    ASSERT_EQ(slab->setVerticalOffset(c.v), Kymo::eOk);
    const QorGripPointArray2 grips = gripsOf(slab.get());
    EXPECT_EQ(first<QorGripSlabBaseHorizontalOffset>(grips)->numDimensions(), c.dimensions);
    EXPECT_EQ(first<QorGripSlabBaseVerticalOffset>(grips)->numDimensions(), c.dimensions);
  }
}

TEST_F(QorSlabGripsTest, AnEntityThatIsNoSlabGetsNoGrip)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  QorGripPointArray2 grips;
  KyDbLine line;
  EXPECT_EQ(mFactory.createGrips(&line, 10.0, KyGeVector3d::kZAxis, grips), Kymo::eWrongObjectType);
  EXPECT_TRUE(grips.empty());
}

// A plumb slab reaches out nowhere: no overhang grips, the others stay.
TEST_F(QorSlabGripsTest, APlumbSlabHasNoOverhangGrips)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(slab->setNormal(KyGeVector3d::kXAxis), Kymo::eOk);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  EXPECT_EQ(first<QorGripSlabBaseEdgeOverhang>(grips), nullptr);
  EXPECT_NE(first<QorGripSlabBaseEdge>(grips), nullptr);
}

// A style that fixes the thickness leaves no thickness to drag.
TEST_F(QorSlabGripsTest, AStyleThatFixesTheThicknessTakesItsGripAway)
{
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  auto fixing = std::make_unique<QorDbSlabStyle>();
  ASSERT_EQ(fixing->setFixedThickness(true, 200.0), Kymo::eOk);
  KyDbObjectId fixed;
  ASSERT_EQ(styles.setAt("Fixed", std::move(fixing), &fixed), Kymo::eOk);
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  ASSERT_NE(first<QorGripSlabBaseThickness>(gripsOf(slab.get())), nullptr);
  ASSERT_EQ(slab->setStyleId(fixed), Kymo::eOk);
  EXPECT_EQ(first<QorGripSlabBaseThickness>(gripsOf(slab.get())), nullptr);
  EXPECT_NE(first<QorGripSlabBaseAngle>(gripsOf(slab.get())), nullptr);
}

// A drag of no length answers 0 and changes nothing, for every grip and
// every edge mode.
TEST_F(QorSlabGripsTest, AZeroDragOfEveryGripChangesNothing)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(0.3), KyDbOpenMode::eForWrite);
  const QorSlabData before = slab->data();
  for (const auto& grip : gripsOf(slab.get())) {
    SCOPED_TRACE(grip->isA()->name());
    EXPECT_EQ(grip->applyGripMove(slab.get(), KyGeVector3d()), Kymo::eOk);
    EXPECT_TRUE(slab->data() == before);
  }
}

// From the bottom face, a drag onto the top face leaves a sliver; past it
// the slab grows the other way; a drag down thickens it.
TEST_F(QorSlabGripsTest, TheThicknessGripGivesASliverAtTheOtherFaceAndGrowsPastIt)
{
  struct Case {
    const char* name;
    double up;
    double thickness;
  };
  for (const Case& c :
       {Case{"down", -100.0, 300.0}, Case{"up a little", 50.0, 150.0},
        Case{"onto the top face", 200.0, 0.01}, Case{"past the top face", 300.0, 100.0}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
    const QorGripPointArray2 grips = gripsOf(slab.get());
    auto* grip = first<QorGripSlabBaseThickness>(grips);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->applyGripMove(slab.get(), {0, 0, c.up}), Kymo::eOk);
    EXPECT_NEAR(slab->thickness(), c.thickness, 1e-9);
  }
}

// The offsets follow the drag along their directions, through zero to the
// other side.
TEST_F(QorSlabGripsTest, TheOffsetGripsSetSignedOffsets)
{
  struct Case {
    const char* name;
    bool vertical;
    KyGeVector3d offset;
    double value;
  };
  // The first edge runs along x: the horizontal offset grip points out of
  // the slab, down y.
  for (const Case& c : {Case{"vertical up", true, {0, 0, 300}, 300.0},
                        Case{"vertical down", true, {0, 0, -300}, -300.0},
                        Case{"horizontal out", false, {0, -250, 0}, 250.0},
                        Case{"horizontal in", false, {0, 250, 0}, -250.0}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
    const QorGripPointArray2 grips = gripsOf(slab.get());
    QorGrip* grip = c.vertical ? static_cast<QorGrip*>(first<QorGripSlabBaseVerticalOffset>(grips))
                               : first<QorGripSlabBaseHorizontalOffset>(grips);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->applyGripMove(slab.get(), c.offset), Kymo::eOk);
    EXPECT_NEAR(c.vertical ? slab->verticalOffset() : slab->horizontalOffset(), c.value, 1e-9);
    // Back exactly to where it was gives 0.
    EXPECT_EQ(grip->applyGripMove(slab.get(), -c.offset), Kymo::eOk);
    EXPECT_NEAR(c.vertical ? slab->verticalOffset() : slab->horizontalOffset(), 0.0, 1e-9);
  }
}

// An overhang grows with a drag out; a drag past the edge would make it
// negative, which the slab refuses, keeping what it had.
TEST_F(QorSlabGripsTest, TheOverhangGripReachesOutAndARefusalKeepsTheOverhang)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* grip = first<QorGripSlabBaseEdgeOverhang>(grips);
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->applyGripMove(slab.get(), {0, -250, 0}), Kymo::eOk);
  EXPECT_DOUBLE_EQ(slab->outline().edgeAt(0, 0)->overhang, 250.0);
  EXPECT_NE(grip->applyGripMove(slab.get(), {0, 400, 0}), Kymo::eOk);
  EXPECT_DOUBLE_EQ(slab->outline().edgeAt(0, 0)->overhang, 250.0);
  // The overhang grip of an edge with an overhang stands that far out.
  const QorGripPointArray2 again = gripsOf(slab.get());
  EXPECT_EQ(first<QorGripSlabBaseEdgeOverhang>(again)->gripPoint(), KyGePoint3d(3000, -250, 0));
}

// A vertex moves in plan; one dragged across the outline makes it cross
// itself, which answers 3 and keeps the outline.
TEST_F(QorSlabGripsTest, AVertexMovesAndACrossingOutlineIsRefused)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* grip = first<QorGripSlabBaseVertex>(grips, 2);
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->applyGripMove(slab.get(), {500, 500, 0}), Kymo::eOk);
  EXPECT_EQ(slab->outline().ringAt(0)->vertices[2].point, KyGePoint2d(6500, 4500));
  const QorSlabOutline before = slab->outline();
  EXPECT_EQ(grip->applyGripMove(slab.get(), {-3500, -6500, 0}), Kymo::eInvalidInput);
  EXPECT_TRUE(slab->outline() == before);
}

// Mode 0 moves the edge along its normal, mode 1 anywhere in plan.
TEST_F(QorSlabGripsTest, TheEdgeGripMovesItsEdgeByItsMode)
{
  struct Case {
    const char* name;
    int mode;
    KyGeVector3d offset;
    KyGePoint2d start, end;
  };
  for (const Case& c : {Case{"along the normal", 0, {700, -300, 0}, {0, -300}, {6000, -300}},
                        Case{"anywhere", 1, {700, -300, 0}, {700, -300}, {6700, -300}}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
    const QorGripPointArray2 grips = gripsOf(slab.get());
    auto* grip = first<QorGripSlabBaseEdge>(grips);
    ASSERT_NE(grip, nullptr);
    ASSERT_NE(grip->editModeSwitch(), nullptr);
    grip->editModeSwitch()->setActive(true);
    ASSERT_EQ(grip->editModeSwitch()->setMode(c.mode), Kymo::eOk);
    EXPECT_EQ(grip->applyGripMove(slab.get(), c.offset), Kymo::eOk);
    const QorSlabRing& ring = *slab->outline().ringAt(0);
    EXPECT_TRUE(ring.vertices[0].point.isEqualTo(c.start)) << ring.vertices[0].point.x;
    EXPECT_TRUE(ring.vertices[1].point.isEqualTo(c.end)) << ring.vertices[1].point.x;
  }
}

// The slope grip turns the slope about the pivot; a turn to plumb or past
// it is refused and the slope stays.
TEST_F(QorSlabGripsTest, TheSlopeGripTurnsTheSlopeAndRefusesPlumb)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* grip = first<QorGripSlabBaseAngle>(grips);
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->gripPoint(), KyGePoint3d(0, 80, 0)) << "8 view units up the slope";
  EXPECT_EQ(grip->applyGripMove(slab.get(), grip->offsetForAngle(*slab, kPi / 6.0)), Kymo::eOk);
  EXPECT_NEAR(slab->slope(), kPi / 6.0, 1e-9);
  EXPECT_EQ(grip->applyGripMove(slab.get(), grip->offsetForAngle(*slab, 11.0 * kPi / 6.0)),
            Kymo::eOk);
  EXPECT_NEAR(slab->slope(), -kPi / 6.0, 1e-9);
  // The triangle follows the drag, a slope down raised by a full turn.
  auto* triangle = QorGripDimensionsSlope::cast(grip->dimensionsAt(0));
  ASSERT_NE(triangle, nullptr);
  EXPECT_NEAR(triangle->slope(), 11.0 * kPi / 6.0, 1e-9);
  EXPECT_EQ(grip->applyGripMove(slab.get(), grip->offsetForAngle(*slab, kPi * 0.75)),
            Kymo::eInvalidInput);
  EXPECT_NEAR(slab->slope(), -kPi / 6.0, 1e-9);
}

// Typed values: a rise over the reference run, a run for the present rise,
// an angle; the parts of the offset dimensions that only show the other
// offset take nothing.
TEST_F(QorSlabGripsTest, TypedValuesReachTheSlab)
{
  setImperial();
  KyDbOpenGuard<QorDbSlab> slab(addSlab(kPi / 6.0), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  QorGripDimSetValueSlabBaseAngleRise rise(first<QorGripSlabBaseAngle>(grips));
  EXPECT_EQ(rise.setValue(slab.get(), 12.0), Kymo::eOk);
  EXPECT_NEAR(slab->slope(), kPi / 4.0, 1e-12) << "12 over 12 is 45 degrees";
  // The rise over 12 is 12 now: over a run of 24 it makes half as steep.
  QorGripDimSetValueSlabBaseAngleRun run(first<QorGripSlabBaseAngle>(grips));
  EXPECT_EQ(run.setValue(slab.get(), 24.0), Kymo::eOk);
  EXPECT_NEAR(std::tan(slab->slope()), 0.5, 1e-12);
  QorGripDimSetValueSlabBaseThicknessDelta thicker(first<QorGripSlabBaseThickness>(grips));
  EXPECT_EQ(thicker.setValue(slab.get(), 50.0), Kymo::eOk);
  EXPECT_DOUBLE_EQ(slab->thickness(), 250.0);
  const QorSlabData before = slab->data();
  QorGripDimSetValueSlabBaseHorizontalOffsetVertical shownOnly(
      first<QorGripSlabBaseHorizontalOffset>(grips));
  EXPECT_EQ(shownOnly.setValue(slab.get(), 10.0), Kymo::eInvalidInput);
  QorGripDimSetValueSlabBaseVerticalOffsetHorizontal otherShownOnly(
      first<QorGripSlabBaseVerticalOffset>(grips));
  EXPECT_EQ(otherShownOnly.setValue(slab.get(), 10.0), Kymo::eInvalidInput);
  QorGripDimSetValueSlabBaseThicknessNew none(first<QorGripSlabBaseThickness>(grips));
  EXPECT_NE(none.setValue(slab.get(), -5.0), Kymo::eOk);
  EXPECT_TRUE(slab->data() == before);
}

// A typed value answers the offset that brings the grip there: the move
// that follows writes the value once, not twice.
TEST_F(QorSlabGripsTest, ATypedValueMovesTheGripToIt)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* thickness = first<QorGripSlabBaseThickness>(grips);
  QorGripDimSetValueSlabBaseThicknessNew newThickness(thickness);
  KyGeVector3d offset;
  ASSERT_EQ(newThickness.applyValue(slab.get(), 350.0, offset), Kymo::eOk);
  EXPECT_DOUBLE_EQ(slab->thickness(), 200.0);
  EXPECT_EQ(thickness->applyGripMove(slab.get(), offset), Kymo::eOk);
  EXPECT_DOUBLE_EQ(slab->thickness(), 350.0);
  auto* angle = first<QorGripSlabBaseAngle>(grips);
  QorGripDimSetValueSlabBaseAngleRise rise(angle);
  ASSERT_EQ(rise.applyValue(slab.get(), 100.0, offset), Kymo::eOk);
  EXPECT_EQ(angle->applyGripMove(slab.get(), offset), Kymo::eOk);
  EXPECT_NEAR(slab->slope(), kPi / 4.0, 1e-9);
}

struct SlopeTextCase {
  const char* name;
  bool imperial;
  double slope;
  const char* run;
  const char* rise;
};

// The triangle's texts: the drawing's reference run and the rise over it,
// two decimals and a blank.
TEST_F(QorSlabGripsTest, TheSlopeTextsAreTheReferenceRunAndTheRiseOverIt)
{
  for (const SlopeTextCase& c :
       {SlopeTextCase{"imperial, 30 degrees", true, kPi / 6.0, "12.00 ", "6.93 "},
        SlopeTextCase{"metric, 30 degrees", false, kPi / 6.0, "100.00 ", "57.74 "},
        SlopeTextCase{"metric, flat", false, 0.0, "100.00 ", "0.00 "}}) {
    SCOPED_TRACE(c.name);
    setUnits(c.imperial);
    std::string run, rise;
    QorGripDimensionsSlope::texts(drawing(), c.slope, run, rise);
    EXPECT_EQ(run, c.run);
    EXPECT_EQ(rise, c.rise);
  }
}

// The triangle keeps its longer leg at twice the reference run; from a
// right angle on, its legs swap.
TEST_F(QorSlabGripsTest, TheSlopeTriangleKeepsItsLongerLegAndSwapsWhenSteep)
{
  setImperial();
  struct Case {
    const char* name;
    double slope;
    double run, rise;
    bool swap;
  };
  const double leg = 24.0;
  for (const Case& c : {Case{"30 degrees", kPi / 6.0, leg, leg * std::tan(kPi / 6.0), false},
                        Case{"60 degrees", kPi / 3.0, leg / std::tan(kPi / 3.0), leg, false},
                        Case{"plumb", kPi / 2.0, 0.0, leg, true}}) {
    SCOPED_TRACE(c.name);
    QorGripDimensionsSlope set(nullptr, nullptr, nullptr, KyGePoint3d(), c.slope,
                               KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
    QorGripDimensionsSlope::Triangle t;
    ASSERT_TRUE(set.computeTriangle(t));
    EXPECT_EQ(t.swap, c.swap);
    // The run lies along y, the rise up z.
    EXPECT_NEAR(std::abs(t.p2.y - t.p0.y), c.run, 1e-9);
    EXPECT_NEAR(std::abs(t.p2.z - t.p0.z), c.rise, 1e-9);
  }
  QorGripDimensionsSlope full(nullptr, nullptr, nullptr, KyGePoint3d(), 2.0 * kPi,
                              KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
  QorGripDimensionsSlope::Triangle none;
  EXPECT_FALSE(full.computeTriangle(none));
}

// The lines drawn while the offsets are dragged: none without offsets, the
// first edge moved down by a vertical offset, aside by a horizontal one.
TEST_F(QorSlabGripsTest, TheOffsetLinesShowTheFirstEdgeMovedByTheOffsets)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  QorGripAdditionalGraphicsSlabBaseOffset lines;
  ASSERT_EQ(lines.setUp(slab.get()), Kymo::eOk);
  struct Case {
    const char* name;
    double h, v;
    int count;
    KyGePoint3d firstFrom;
  };
  for (const Case& c :
       {Case{"no offsets", 0, 0, 0, {}}, Case{"vertical alone", 0, 300, 1, {0, 0, -300}},
        Case{"horizontal alone", 250, 0, 1, {0, 250, 0}},
        Case{"both", 250, 300, 2, {0, 250, -300}}}) {
    SCOPED_TRACE(c.name);
    lines.setGeometry({0, 0, 0}, {6000, 0, 0}, c.h, c.v);
    KyGePoint3d from[2], to[2];
    ASSERT_EQ(lines.lines(from, to), c.count);
    if (c.count)
      EXPECT_TRUE(from[0].isEqualTo(c.firstFrom)) << from[0].y << " " << from[0].z;
  }
  KyDbLine line;
  EXPECT_EQ(lines.setUp(&line), Kymo::eWrongObjectType);
}

// Roof slabs get the same grips from their own factory.
TEST_F(QorSlabGripsTest, ARoofSlabHasItsOwnFactoryWithTheSameGrips)
{
  QorGripFactorySlabBasePickRoofSlab roof;
  EXPECT_EQ(roof.entityClass(), QorDbRoofSlab::desc());
  KyDbOpenGuard<QorDbRoofSlab> slab(addSlab<QorDbRoofSlab>(kPi / 6.0), KyDbOpenMode::eForWrite);
  QorGripPointArray2 grips;
  ASSERT_EQ(roof.createGrips(slab.get(), 10.0, KyGeVector3d::kZAxis, grips), Kymo::eOk);
  ASSERT_NE(first<QorGripSlabBaseAngle>(grips), nullptr);
  // On a sloped roof the vertices stand on its top face.
  EXPECT_NEAR(grips[3]->gripPoint().z, 4000.0 * std::tan(kPi / 6.0), 1e-6);
}

} // namespace
