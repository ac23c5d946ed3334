// QorSlabGripsAuditValuesTest.cpp - the slope triangle in every quarter of
// the turn, typed overhangs, and the edge grip's rotate mode.
#include <cmath>
#include <numbers>

#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexModuleTest.h"
#include "QorEditDimension.h"
#include "QorEditDimensions.h"
#include "QorGripDimensionsSlope.h"
#include "QorGripEditMode.h"
#include "QorGripFactorySlabBasePick.h"
#include "QorGripHostRecords.h"
#include "QorGripManager.h"
#include "QorSlabBaseGrips.h"
#include "QorUnitType.h"

namespace {

constexpr double kAuditPi = std::numbers::pi;

class QorSlabGripsAuditValuesTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
  }

  /// A 6000 x 4000 slab, 200 thick, rising (when sloped) along y about the
  /// x axis through its pivot at the origin.
  KyDbObjectId addSlab(double slope = 0.0)
  {
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}})),
              Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    EXPECT_EQ(slab->setThickness(200.0), Kymo::eOk);
    EXPECT_EQ(slab->setRotation(kAuditPi / 2.0), Kymo::eOk);
    EXPECT_EQ(slab->setSlope(slope), Kymo::eOk);
    return add(std::move(slab));
  }

  QorGripPointArray2 gripsOf(KyDbEntity* entity)
  {
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory.createGrips(entity, 10.0, KyGeVector3d(-1, -1, 1).normal(), grips),
              Kymo::eOk);
    return grips;
  }

  template <class Grip> static Grip* first(const QorGripPointArray2& grips, int skip = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && skip-- == 0)
        return found;
    return nullptr;
  }

  /// Inches for both the slope's run and the lengths.
  void setImperial()
  {
    ASSERT_EQ(drawing()->setInsunits(1), Kymo::eOk);
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
    setUp->close();
  }

  QorGripFactorySlabBasePickSlab mFactory;
};

// In every quarter of the turn the legs meet at a right angle in p1: the
// leg p1-p2 runs level (plumb when swapped), the slope runs p0 to p2, the
// longer leg is twice the reference run, and each leg's dimension stands
// off the triangle.
TEST_F(QorSlabGripsAuditValuesTest, TheSlopeTrianglesCornerIsItsRightAngleInEveryQuarter)
{
  setImperial();
  // Run along y, turning about x, so the rise is up z; legs of 24.
  const double leg = 24.0, shortLeg = 24.0 * std::tan(kAuditPi / 6.0);
  const KyGePoint3d base(100, 200, 300);
  struct Case {
    const char* name;
    double slope;
    KyGeVector3d toCorner, toSlopeEnd;
    bool swap;
    KyGeVector3d g, f;
  };
  for (const Case& c : {Case{"30 degrees",
                             kAuditPi / 6.0,
                             {0, 0, shortLeg},
                             {0, leg, shortLeg},
                             false,
                             {0, -1, 0},
                             {0, 0, 1}},
                        Case{"60 degrees",
                             kAuditPi / 3.0,
                             {0, 0, leg},
                             {0, shortLeg, leg},
                             false,
                             {0, -1, 0},
                             {0, 0, 1}},
                        Case{"120 degrees",
                             2.0 * kAuditPi / 3.0,
                             {0, -shortLeg, 0},
                             {0, -shortLeg, leg},
                             true,
                             {0, 0, -1},
                             {0, -1, 0}},
                        Case{"210 degrees",
                             7.0 * kAuditPi / 6.0,
                             {0, 0, -shortLeg},
                             {0, -leg, -shortLeg},
                             false,
                             {0, 1, 0},
                             {0, 0, -1}},
                        Case{"330 degrees, a slope down",
                             11.0 * kAuditPi / 6.0,
                             {0, leg, 0},
                             {0, leg, -shortLeg},
                             true,
                             {0, 0, 1},
                             {0, 1, 0}}}) {
    SCOPED_TRACE(c.name);
    QorGripDimensionsSlope set(nullptr, nullptr, nullptr, base, c.slope, KyGeVector3d::kYAxis,
                               KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
    QorGripDimensionsSlope::Triangle t;
    ASSERT_TRUE(set.computeTriangle(t));
    EXPECT_EQ(t.swap, c.swap);
    EXPECT_TRUE(t.p0.isEqualTo(base));
    EXPECT_TRUE(t.p1.isEqualTo(base + c.toCorner)) << t.p1.x << " " << t.p1.y << " " << t.p1.z;
    EXPECT_TRUE(t.p2.isEqualTo(base + c.toSlopeEnd)) << t.p2.x << " " << t.p2.y << " " << t.p2.z;
    EXPECT_TRUE(t.g.isEqualTo(c.g)) << t.g.x << " " << t.g.y << " " << t.g.z;
    EXPECT_TRUE(t.f.isEqualTo(c.f)) << t.f.x << " " << t.f.y << " " << t.f.z;
  }
  // A slope below zero never reaches the triangle unraised.
  QorGripDimensionsSlope below(nullptr, nullptr, nullptr, base, -0.1, KyGeVector3d::kYAxis,
                               KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
  QorGripDimensionsSlope::Triangle none;
  EXPECT_FALSE(below.computeTriangle(none));
}

// A typed overhang sets the edge's overhang, a typed change adds to it;
// only the grip's own edge changes, and a result below zero is refused.
TEST_F(QorSlabGripsAuditValuesTest, TypedOverhangsSetOrChangeTheGripsEdge)
{
  struct Case {
    const char* name;
    bool change;
    double typed;
    Kymo::ErrorStatus status;
    double overhang;
  };
  for (const Case& c :
       {Case{"new", false, 100.0, Kymo::eOk, 100.0}, Case{"new zero", false, 0.0, Kymo::eOk, 0.0},
        Case{"more", true, 100.0, Kymo::eOk, 350.0}, Case{"less", true, -100.0, Kymo::eOk, 150.0},
        Case{"less than none", true, -300.0, Kymo::eInvalidInput, 250.0}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(slab->setEdgeOverhang(0, 1, 250.0), Kymo::eOk);
    const QorGripPointArray2 grips = gripsOf(slab.get());
    auto* grip = first<QorGripSlabBaseEdgeOverhang>(grips, 1);
    ASSERT_NE(grip, nullptr);
    ASSERT_EQ(grip->edgeIndex(), 1);
    QorGripDimSetValueSlabBaseEdgeOverhangNew typedNew(grip);
    QorGripDimSetValueSlabBaseEdgeOverhangDelta typedChange(grip);
    QorGripDimSetValue& setter =
        c.change ? static_cast<QorGripDimSetValue&>(typedChange) : typedNew;
    EXPECT_EQ(setter.setValue(slab.get(), c.typed), c.status);
    EXPECT_DOUBLE_EQ(slab->outline().edgeAt(0, 1)->overhang, c.overhang);
    for (int other : {0, 2, 3})
      EXPECT_DOUBLE_EQ(slab->outline().edgeAt(0, other)->overhang, 0.0) << "edge " << other;
    EXPECT_EQ(setter.setValue(nullptr, c.typed), Kymo::eInvalidInput);
  }
}

// In the rotate mode a drag that swings the edge grip about the slope's
// axis, keeping its distance, only turns the slope: the outline stays. A
// grip on the axis, or a drag ending along it, is refused.
TEST_F(QorSlabGripsAuditValuesTest, TheEdgeGripsRotateModeTurnsTheSlopeByTheSwing)
{
  struct Case {
    const char* name;
    double slope;
    int edge;
    double swing;
    Kymo::ErrorStatus status;
    double slopeAfter;
  };
  for (const Case& c : {Case{"flat, swung up", 0.0, 2, kAuditPi / 9.0, Kymo::eOk, kAuditPi / 9.0},
                        Case{"sloped, swung further up", kAuditPi / 18.0, 2, kAuditPi / 12.0,
                             Kymo::eOk, kAuditPi / 18.0 + kAuditPi / 12.0},
                        Case{"sloped, swung down", kAuditPi / 6.0, 2, -kAuditPi / 9.0, Kymo::eOk,
                             kAuditPi / 6.0 - kAuditPi / 9.0}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(c.slope), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab->pivot().isEqualTo(KyGePoint3d(0, 0, 0)));
    const QorGripPointArray2 grips = gripsOf(slab.get());
    auto* grip = first<QorGripSlabBaseEdge>(grips, c.edge);
    ASSERT_NE(grip, nullptr);
    ASSERT_NE(grip->editModeSwitch(), nullptr);
    grip->editModeSwitch()->setActive(true);
    ASSERT_EQ(grip->editModeSwitch()->setMode(2), Kymo::eOk);
    // The slab rises along y about the x axis through the pivot.
    const KyGeVector3d v = grip->gripPoint() - slab->pivot();
    KyGeVector3d swung = v;
    swung.rotateBy(c.swing, KyGeVector3d::kXAxis);
    const QorSlabOutline before = slab->outline();
    EXPECT_EQ(grip->applyGripMove(slab.get(), swung - v), c.status);
    EXPECT_NEAR(slab->slope(), c.slopeAfter, 1e-9);
    EXPECT_TRUE(slab->outline() == before);
  }
  struct Refusal {
    const char* name;
    int edge;
    KyGeVector3d offset;
  };
  // The first edge lies on the axis; the far one's middle is (3000, 4000).
  for (const Refusal& c : {Refusal{"grip on the axis", 0, {0, 0, 500}},
                           Refusal{"drag ending on the axis", 2, {1000, -4000, 0}}}) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
    const QorGripPointArray2 grips = gripsOf(slab.get());
    auto* grip = first<QorGripSlabBaseEdge>(grips, c.edge);
    ASSERT_NE(grip, nullptr);
    grip->editModeSwitch()->setActive(true);
    ASSERT_EQ(grip->editModeSwitch()->setMode(2), Kymo::eOk);
    const QorSlabData before = slab->data();
    EXPECT_EQ(grip->applyGripMove(slab.get(), c.offset), Kymo::eInvalidInput);
    EXPECT_TRUE(slab->data() == before);
  }
}

// A typed offset or slope angle is taken as it is; without a slab nothing
// is set.
TEST_F(QorSlabGripsAuditValuesTest, TypedOffsetsAndSlopeAnglesReachTheSlab)
{
  KyDbOpenGuard<QorDbSlab> slab(addSlab(), KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  QorGripDimSetValueSlabBaseHorizontalOffsetHorizontal horizontal(
      first<QorGripSlabBaseHorizontalOffset>(grips));
  QorGripDimSetValueSlabBaseVerticalOffsetVertical vertical(
      first<QorGripSlabBaseVerticalOffset>(grips));
  QorGripDimSetValueSlabBaseAngleAngle angle(first<QorGripSlabBaseAngle>(grips));
  struct Case {
    const char* name;
    QorGripDimSetValue* setter;
    double typed;
    double (*read)(const QorDbSlab&);
  };
  for (const Case& c : {Case{"horizontal offset", &horizontal, 250.0,
                             [](const QorDbSlab& s) { return s.horizontalOffset(); }},
                        Case{"vertical offset below", &vertical, -300.0,
                             [](const QorDbSlab& s) { return s.verticalOffset(); }},
                        Case{"slope angle", &angle, kAuditPi / 6.0,
                             [](const QorDbSlab& s) { return s.slope(); }}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.setter->setValue(slab.get(), c.typed), Kymo::eOk);
    EXPECT_NEAR(c.read(*slab), c.typed, 1e-12);
    EXPECT_EQ(c.setter->setValue(nullptr, c.typed), Kymo::eInvalidInput);
  }
}

// A slope dragged through a quarter swaps what the legs show: each leg's
// typed value still goes to the value it shows, and the rise stays focal.
TEST_F(QorSlabGripsAuditValuesTest, TheLegsKeepTheirValuesWhenTheSlopeTurnsThroughAQuarter)
{
  const KyDbObjectId id = addSlab(kAuditPi / 6.0);
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* set = QorGripDimensionsSlope::cast(first<QorGripSlabBaseAngle>(grips)->dimensionsAt(0));
  ASSERT_NE(set, nullptr);
  QorGripHostRecords host;
  set->hotGripDimension(id, 1.0, host.records);
  QorEditDimension* first = set->firstDimension();
  QorEditDimension* second = set->secondDimension();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // At 30 degrees the first leg shows the run, the second the rise.
  void* const runSetter = first->applicationData();
  void* const riseSetter = second->applicationData();
  ASSERT_NE(runSetter, riseSetter);
  EXPECT_NE(second->flags() & QorEditDimension::kFocal, 0u);
  const KyGePoint3d base(0, 0, 0);
  ASSERT_EQ(slab->setSlope(-kAuditPi / 6.0), Kymo::eOk);
  set->setGeometry(base, 11.0 * kAuditPi / 6.0, KyGeVector3d::kYAxis);
  QorGripDimensionsSlope::Triangle t;
  ASSERT_TRUE(set->computeTriangle(t));
  ASSERT_TRUE(t.swap) << "a slope down shows the rise on the first leg";
  set->update(slab.get(), 0);
  EXPECT_EQ(first->applicationData(), riseSetter);
  EXPECT_EQ(second->applicationData(), runSetter);
  EXPECT_NE(first->flags() & QorEditDimension::kFocal, 0u);
  EXPECT_EQ(second->flags() & QorEditDimension::kFocal, 0u);
}

// Hiding the slope triangle hides both of its live dimensions, and showing
// it shows them again.
TEST_F(QorSlabGripsAuditValuesTest, HidingTheSlopeTriangleHidesBothLegs)
{
  const KyDbObjectId id = addSlab(kAuditPi / 6.0);
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(slab.get());
  auto* set = QorGripDimensionsSlope::cast(first<QorGripSlabBaseAngle>(grips)->dimensionsAt(0));
  ASSERT_NE(set, nullptr);
  QorGripHostRecords host;
  set->hotGripDimension(id, 1.0, host.records);
  ASSERT_NE(set->firstDimension(), nullptr);
  ASSERT_NE(set->secondDimension(), nullptr);
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    set->setSwitchedOff(hidden);
    for (const QorEditDimension* leg : {set->firstDimension(), set->secondDimension()})
      EXPECT_EQ((leg->flags() & QorEditDimension::kInvisible) != 0, hidden);
  }
}

} // namespace
