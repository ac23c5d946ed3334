// QorGridElementGripsAuditUnitTest.cpp - where a picked curtain-wall unit's
// grips stand and what they pivot on, plain and with a shape of its own, and
// typed changes of width that would take a side past the other, and
// changes and turns typed where their sign is not known.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KyRxClass.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorCurtainWallUnitGrips.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEditDimensions.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsLength.h"
#include "QorGripFactoryGridElements.h"

namespace {

// Used for points, sizes and the axis direction alike; computed geometry is compared within it,
// not for equality.
constexpr double kUnitAuditTol = 1e-6;
/// The grip size the factory is handed.
constexpr double kUnitAuditGripSize = 10.0;

// The factory mPick builds the grips of a stored unit, a test picks one by class name and number,
// and either checks where it stands or hands it to a setter that applies a typed value to the
// unit. The two dimensions differ only in whether they take negative values, which decides if a
// setter can tell the sign of a change.
class QorUnitAuditGripTest : public QorEdifexDocumentTest {
protected:
  /// 1500 wide and 2400 high at the origin, standing on X with its height up
  /// Z; shaped, a rectangle 1000 by 500 of its own whose extents run from
  /// 200 to 1200 across and from 50 to 550 up.
  KyDbObjectId unit(bool shaped = false)
  {
    auto made = std::make_unique<QorDbCurtainWallUnit>();
    made->setDatabaseDefaults(drawing());
    EXPECT_EQ(made->setWidth(1500), Kymo::eOk);
    EXPECT_EQ(made->setHeight(2400), Kymo::eOk);
    if (shaped) {
      auto profile = std::make_unique<QorGeProfile>();
      // The rectangle is centred on (700, 300): 700 - 500 = 200 to 700 + 500 = 1200 across, and
      // 300 - 250 = 50 to 300 + 250 = 550 up. The off-centre position makes grips placed from the
      // origin differ from grips placed from the shape.
      qorAddRectangleRing(1000, 500, 0, KyGeVector2d(700, 300), *profile);
      EXPECT_EQ(made->assemblyImp()->setBoundaryProfile(std::move(profile)), Kymo::eOk);
    }
    return add(std::move(made));
  }
  // The unit is open only while the grips are made; the array returned keeps the grips themselves,
  // so they can be used after the guard has closed.
  QorGripPointArray2 grips(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 made;
    EXPECT_EQ(mPick.createGrips(entity.get(), kUnitAuditGripSize, KyGeVector3d(0, 0, 1), made),
              Kymo::eOk);
    return made;
  }
  /// The n-th grip of the class named.
  static QorGrip* nthNamed(const QorGripPointArray2& grips, const std::string& name, int n)
  {
    // n is counted down only on grips of the right class, because the name is tested first. With n
    // = 1 the first match lowers it to 0 and the second match is returned. The pointer belongs to
    // the array, which must be kept as long as the grip is used; null means there are too few such
    // grips.
    for (const auto& grip : grips)
      if (grip->isA()->name() == name && n-- == 0)
        return grip.get();
    return nullptr;
  }
  /// Width and height after the setter of the class, made for the grip, took
  /// the value typed into a dimension taking signed values.
  template <class Setter>
  std::pair<double, double> typed(KyDbObjectId id, QorGrip& grip, double value,
                                  Kymo::ErrorStatus& status)
  {
    // The setter lives only for this call, while the status is passed out so that each test can
    // judge it against the size returned.
    Setter setter(&grip);
    return typedIntoDimension(id, setter, value, &mSigned, status);
  }
  /// Width and height after the setter took the value typed into the
  /// dimension, or into none.
  std::pair<double, double> typedIntoDimension(KyDbObjectId id, QorGripDimSetValue& setter,
                                               double value, QorEditDimension* into,
                                               Kymo::ErrorStatus& status)
  {
    // The dimension has to be set before the value is applied, since it tells the setter whether
    // the typed number carries a sign. Null stands for no dimension.
    setter.setEditDimension(into);
    {
      // The block closes the write access before the unit is opened again for reading, so the size
      // returned is what the drawing really holds.
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
      // applyValue() requires an offset to fill in; these tests look only at the unit itself.
      KyGeVector3d offset;
      status = setter.applyValue(entity.get(), value, offset);
    }
    KyDbOpenGuard<QorDbCurtainWallUnit> opened(id, KyDbOpenMode::eForRead);
    return {opened->width(), opened->height()};
  }
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // Only mSigned is changed. mUnsigned keeps its default, and the tests of refused changes
    // depend on that.
    mSigned.setAllowsNegative(true);
  }

  QorGripFactoryCurtainWallUnitPick mPick;
  QorEditDimensionLength mSigned;
  QorEditDimensionLength mUnsigned;
};

// ---- where the grips stand ----

struct UnitAuditPlaceCase {
  const char* name;
  bool shaped;
  const char* grip;
  // Counts from 0 among the grips of that class only. For the two-sided classes 0 is the start and
  // 1 the end.
  int nth;
  KyGePoint3d point;
  /// Where the grip's constraint pivots or starts: the opposite side, or
  /// the middle of the bottom for the height; unchecked when not given.
  std::optional<KyGePoint3d> pivot;
};

class QorUnitAuditPlaceTest : public QorUnitAuditGripTest,
                              public ::testing::WithParamInterface<UnitAuditPlaceCase> {};

/// The pivot of the grip's constraint, where the constraint tells it.
std::optional<KyGePoint3d> unitAuditPivot(const QorGrip& grip)
{
  // The two constraint classes keep their fixed point under different names: a circle turns about
  // its centre, a ray starts at its origin. Other constraints give no point.
  if (const auto* circle = QorGripConstrainToCircle::cast(grip.constraint().get()))
    return circle->centre();
  if (const auto* ray = QorGripConstrainToLineRay::cast(grip.constraint().get()))
    return ray->origin();
  return std::nullopt;
}

TEST_P(QorUnitAuditPlaceTest, EachGripStandsOnItsSideOrTopAndPivotsOnTheOtherSide)
{
  const UnitAuditPlaceCase& c = GetParam();
  // Kept in a variable because the grip picked below is owned by this array.
  const QorGripPointArray2 made = grips(unit(c.shaped));
  const QorGrip* grip = nthNamed(made, c.grip, c.nth);
  ASSERT_TRUE(grip);
  EXPECT_NEAR(grip->gripPoint().distanceTo(c.point), 0.0, kUnitAuditTol)
      << grip->gripPoint().x << "," << grip->gripPoint().y << "," << grip->gripPoint().z;
  // Cases without a pivot check the position alone, so they say nothing about the grip's
  // constraint.
  if (!c.pivot)
    return;
  const std::optional<KyGePoint3d> pivot = unitAuditPivot(*grip);
  // Fails when a case expects a pivot but the constraint is neither a circle nor a ray.
  ASSERT_TRUE(pivot);
  EXPECT_NEAR(pivot->distanceTo(*c.pivot), 0.0, kUnitAuditTol)
      << pivot->x << "," << pivot->y << "," << pivot->z;
}

// These are compared with the run-time class names of the grips, so renaming a grip class means
// changing its name here too; otherwise nthNamed() finds nothing.
const char* const kUnitAuditLocation = "QorGripCurtainWallUnitLocation";
const char* const kUnitAuditSide = "QorGripCurtainWallUnitStartAndEnd";
const char* const kUnitAuditLengthen = "QorGripCurtainWallUnitLengthen";
const char* const kUnitAuditEditGrid = "QorGripCurtainWallUnitEditGrid";
const char* const kUnitAuditHeight = "QorGripCurtainWallUnitHeight";

// The plain unit runs from 0 to 1500, so its middle is 750 and its top 2400. The shaped one starts
// at the left extent 200 of its shape but keeps its width: the end is 200 + 1500 = 1700 and the
// middle 200 + 750 = 950, at the shape's top, 550. The case names become test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Grips, QorUnitAuditPlaceTest,
    ::testing::Values(
        UnitAuditPlaceCase{"Location", false, kUnitAuditLocation, 0, {750, 0, 0}, {}},
        UnitAuditPlaceCase{"Start", false, kUnitAuditSide, 0, {0, 0, 0}, {}},
        UnitAuditPlaceCase{"End", false, kUnitAuditSide, 1, {1500, 0, 0}, {}},
        UnitAuditPlaceCase{
            "LengthenStart", false, kUnitAuditLengthen, 0, {0, 0, 0}, KyGePoint3d(1500, 0, 0)},
        UnitAuditPlaceCase{
            "LengthenEnd", false, kUnitAuditLengthen, 1, {1500, 0, 0}, KyGePoint3d(0, 0, 0)},
        UnitAuditPlaceCase{"EditGrid", false, kUnitAuditEditGrid, 0, {750, 0, 0}, {}},
        UnitAuditPlaceCase{
            "HeightOnTop", false, kUnitAuditHeight, 0, {750, 0, 2400}, KyGePoint3d(750, 0, 0)},
        UnitAuditPlaceCase{"ShapedLocation", true, kUnitAuditLocation, 0, {950, 0, 550}, {}},
        UnitAuditPlaceCase{
            "ShapedStart", true, kUnitAuditSide, 0, {200, 0, 550}, KyGePoint3d(1700, 0, 550)},
        UnitAuditPlaceCase{
            "ShapedEnd", true, kUnitAuditSide, 1, {1700, 0, 550}, KyGePoint3d(200, 0, 550)}),
    [](const auto& info) { return std::string(info.param.name); });

// The unit gets no style here, so the dimension's offset has nothing but the grip size to go by.
// It is checked for both ends of both classes that change the width.
TEST_F(QorUnitAuditGripTest, WithoutAStyleEdgeTheWidthDimensionStandsAGripSizeOff)
{
  const QorGripPointArray2 made = grips(unit());
  for (const char* name : {kUnitAuditSide, kUnitAuditLengthen}) {
    for (int end = 0; end < 2; ++end) {
      const QorGrip* grip = nthNamed(made, name, end);
      ASSERT_TRUE(grip) << name << end;
      // The width is expected as the first dimension of the grip; a null cast means another kind
      // of dimension stands there.
      const auto* length = QorGripDimensionsLength::cast(grip->dimensionsAt(0));
      ASSERT_TRUE(length) << name << end;
      EXPECT_NEAR(length->offset(), kUnitAuditGripSize, kUnitAuditTol) << name << end;
    }
  }
}

// Both grips are of the same class, so their texts must depend on the side each stands for and not
// on the class alone.
TEST_F(QorUnitAuditGripTest, TheStartAndTheEndSideSayWhichTheyAre)
{
  const QorGripPointArray2 made = grips(unit());
  QorGrip* start = nthNamed(made, kUnitAuditSide, 0);
  QorGrip* end = nthNamed(made, kUnitAuditSide, 1);
  ASSERT_TRUE(start && end);
  const std::string startTip = start->toolTip(nullptr);
  const std::string endTip = end->toolTip(nullptr);
  EXPECT_FALSE(startTip.empty());
  EXPECT_FALSE(endTip.empty());
  EXPECT_NE(startTip, endTip);
}

TEST_F(QorUnitAuditGripTest, TheFactoryNamesEveryGripClassItBuilds)
{
  std::vector<const KyRxClass*> classes;
  mPick.getGripClasses(classes);
  // The comparison covers order and number as well as content, so a class added to the factory has
  // to be entered here at the same place.
  const std::vector<const KyRxClass*> expected = {
      QorGripCurtainWallUnitEditGrid::desc(), QorGripCurtainWallUnitHeight::desc(),
      QorGripCurtainWallUnitLengthen::desc(), QorGripCurtainWallUnitLocation::desc(),
      QorGripCurtainWallUnitStartAndEnd::desc()};
  EXPECT_EQ(classes, expected);
}

// ---- typed changes of width past the other side ----

struct UnitAuditNarrowCase {
  const char* name;
  const char* grip;
  int end;
  // Added to the width of 1500, whichever side is moved; a negative value narrows the unit.
  double change;
};

class QorUnitAuditNarrowTest : public QorUnitAuditGripTest,
                               public ::testing::WithParamInterface<UnitAuditNarrowCase> {};

// An impossible change is accepted without effect: the status stays eOk and the size is kept. This
// differs from a change of unknown sign, which is refused with an error.
TEST_P(QorUnitAuditNarrowTest, AChangeLeavingNoWidthChangesNothing)
{
  const UnitAuditNarrowCase& c = GetParam();
  const KyDbObjectId id = unit();
  const QorGripPointArray2 made = grips(id);
  QorGrip* grip = nthNamed(made, c.grip, c.end);
  ASSERT_TRUE(grip);
  Kymo::ErrorStatus status = Kymo::eOk;
  const auto [width, height] =
      std::string(c.grip) == kUnitAuditSide
          ? typed<QorGripDimSetValueCurtainWallUnitStartAndEndDelta>(id, *grip, c.change, status)
          : typed<QorGripDimSetValueCurtainWallUnitLengthenDelta>(id, *grip, c.change, status);
  EXPECT_EQ(status, Kymo::eOk);
  EXPECT_NEAR(width, 1500.0, kUnitAuditTol);
  EXPECT_NEAR(height, 2400.0, kUnitAuditTol);
}

// The widths asked for are -500, -300, 0, -500 and -1600. The 0 is the limit case, and -1600 is
// larger than the present width even without its sign, so a setter that merely dropped the sign
// would be caught.
INSTANTIATE_TEST_SUITE_P(
    Changes, QorUnitAuditNarrowTest,
    ::testing::Values(UnitAuditNarrowCase{"LengthenStartPastTheEnd", kUnitAuditLengthen, 0, -2000},
                      UnitAuditNarrowCase{"LengthenEndPastTheStart", kUnitAuditLengthen, 1, -1800},
                      UnitAuditNarrowCase{"LengthenEndOntoTheStart", kUnitAuditLengthen, 1, -1500},
                      UnitAuditNarrowCase{"SideStartPastTheEnd", kUnitAuditSide, 0, -2000},
                      UnitAuditNarrowCase{"SideEndPastTheStart", kUnitAuditSide, 1, -3100}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- changes and turns whose sign is not known ----

/// Typed into no dimension, or into one that takes no values below 0.
enum class UnitAuditTypedInto { kNoDimension, kUnsignedDimension };

/// The setter of the class made for the grip.
using UnitAuditSetterMaker = std::unique_ptr<QorGripDimSetValue> (*)(QorGrip& grip);
// Turns a setter class into an ordinary function with one common signature, so that a table of
// cases can hold different classes as plain pointers.
template <class Setter> std::unique_ptr<QorGripDimSetValue> unitAuditSetter(QorGrip& grip)
{
  // The setter is given the grip's address, so the array owning the grip has to outlive it.
  return std::make_unique<Setter>(&grip);
}

struct UnitAuditUnsignedCase {
  const char* name;
  UnitAuditSetterMaker setter;
  const char* grip;
  int end;
  double value;
  UnitAuditTypedInto into;
};

class QorUnitAuditUnsignedTest : public QorUnitAuditGripTest,
                                 public ::testing::WithParamInterface<UnitAuditUnsignedCase> {};

// Without a dimension, or with one that takes no negative values, a typed 300 could mean wider or
// narrower. The setter must then report eInvalidInput and leave size and direction as they were.
TEST_P(QorUnitAuditUnsignedTest, AChangeOrTurnOfUnknownSignIsRefused)
{
  const UnitAuditUnsignedCase& c = GetParam();
  const KyDbObjectId id = unit();
  const QorGripPointArray2 made = grips(id);
  QorGrip* grip = nthNamed(made, c.grip, c.end);
  ASSERT_TRUE(grip);
  QorEditDimension* into = c.into == UnitAuditTypedInto::kUnsignedDimension ? &mUnsigned : nullptr;
  // Destroyed before the grips, since it is declared after the array that owns them.
  const std::unique_ptr<QorGripDimSetValue> setter = c.setter(*grip);
  Kymo::ErrorStatus status = Kymo::eOk;
  const std::pair<double, double> size = typedIntoDimension(id, *setter, c.value, into, status);
  EXPECT_EQ(status, Kymo::eInvalidInput);
  // A change wrongly applied would show as 1500 + 300 = 1800 in width or 2400 + 300 = 2700 in
  // height.
  EXPECT_NEAR(size.first, 1500.0, kUnitAuditTol);
  EXPECT_NEAR(size.second, 2400.0, kUnitAuditTol);
  KyDbOpenGuard<QorDbCurtainWallUnit> opened(id, KyDbOpenMode::eForRead);
  // Size alone would not reveal a turn. The unit stands along X, so its axis has x = 1; turned by
  // 0.5 radians it would have about 0.878.
  EXPECT_NEAR(opened->xAxis().x, 1.0, kUnitAuditTol) << "not turned";
}

// The values are all positive and would be possible sizes or turns, so a refusal can only come
// from the missing sign. Width and side changes and the turn are tried both without a dimension
// and with the unsigned one, the height change only without.
INSTANTIATE_TEST_SUITE_P(
    Setters, QorUnitAuditUnsignedTest,
    ::testing::Values(
        UnitAuditUnsignedCase{"HeightChangeWithoutDimension",
                              &unitAuditSetter<QorGripDimSetValueCurtainWallUnitHeightDelta>,
                              kUnitAuditHeight, 0, 300, UnitAuditTypedInto::kNoDimension},
        UnitAuditUnsignedCase{"WidthChangeWithoutDimension",
                              &unitAuditSetter<QorGripDimSetValueCurtainWallUnitLengthenDelta>,
                              kUnitAuditLengthen, 1, 300, UnitAuditTypedInto::kNoDimension},
        UnitAuditUnsignedCase{"WidthChangeUnsigned",
                              &unitAuditSetter<QorGripDimSetValueCurtainWallUnitLengthenDelta>,
                              kUnitAuditLengthen, 1, 300, UnitAuditTypedInto::kUnsignedDimension},
        UnitAuditUnsignedCase{"SideChangeUnsigned",
                              &unitAuditSetter<QorGripDimSetValueCurtainWallUnitStartAndEndDelta>,
                              kUnitAuditSide, 0, 300, UnitAuditTypedInto::kUnsignedDimension},
        UnitAuditUnsignedCase{"SideChangeWithoutDimension",
                              &unitAuditSetter<QorGripDimSetValueCurtainWallUnitStartAndEndDelta>,
                              kUnitAuditSide, 1, 300, UnitAuditTypedInto::kNoDimension},
        UnitAuditUnsignedCase{"TurnUnsigned",
                              &unitAuditSetter<QorGripDimSetValueCurtainWallUnitStartAndEndAngle>,
                              kUnitAuditSide, 1, 0.5, UnitAuditTypedInto::kUnsignedDimension},
        UnitAuditUnsignedCase{"TurnWithoutDimension",
                              &unitAuditSetter<QorGripDimSetValueCurtainWallUnitStartAndEndAngle>,
                              kUnitAuditSide, 0, 0.5, UnitAuditTypedInto::kNoDimension}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
