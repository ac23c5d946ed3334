// QorGridElementGripsAuditWindowAssemblyTest.cpp - what a window assembly's
// grips and typed values do with its size and place: typed widths and
// heights from either side, typed distances along, across and up its wall,
// height drags in a wall by how the anchor measures the height, drags back
// against a mode's line, and grips given no move or no assembly.
#include <memory>
#include <stdexcept>
#include <string>

#include "KyRxClass.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEditDimensions.h"
#include "QorGripEditModeSwitch.h"
#include "QorGripFactoryGridElements.h"
#include "QorWindowAssemblyGrips.h"

namespace {

// One absolute tolerance serves sizes, anchor offsets and point distances alike. The expected
// values are whole numbers, so a miss means a wrong move rather than rounding.
constexpr double kAssemblyTol = 1e-6;
// Passed as the view to createGrips for all the tests here, including those that go on to use
// height grips.
const KyGeVector3d kAssemblyView(0, 0, 1);

/// How the wall's anchor places the assembly.
struct AssemblyAnchorSetup {
  // The two justification codes run in different orders: along the wall 0 is the middle, 1 the
  // start and 2 the end, while upwards 0 is the top, 1 the middle and 2 the bottom. The defaults
  // therefore measure to the start and to the bottom.
  int alongJustification = 1;
  int upJustification = 2;
  bool flipX = false, flipY = false, flipZ = false;
  // Unflipped, these put the 1200 by 1500 assembly from 1000 to 2200 along the 3000 long wall, and
  // from 900 to 2400 above its base.
  double along = 1000.0, within = 10.0, up = 900.0;
};

/// The assembly's size and place, and its anchor's offsets when in a wall.
struct AssemblyPlace {
  double width = 0.0, height = 0.0;
  KyGePoint3d location;
  // Stays zero for a free assembly, so only tests that ask for a wall may read anything into it.
  KyGeVector3d offsets;
};

// Shared steps for the tests: build an assembly, make its grips, apply a drag or a typed value,
// then read the place back. The helpers pass object ids and open the entity only for their own
// duration, so a read can follow a write without two opens overlapping.
class QorWindowAssemblyAuditGripTest : public QorEdifexDocumentTest {
protected:
  /// 1200 wide and 1500 high at the origin, in a 3000 long wall when asked.
  KyDbObjectId assembly(bool inWall, const AssemblyAnchorSetup& setup = {})
  {
    auto made = std::make_unique<QorDbWindowAssembly>();
    made->setDatabaseDefaults(drawing());
    EXPECT_EQ(made->setWidth(1200), Kymo::eOk);
    EXPECT_EQ(made->setHeight(1500), Kymo::eOk);
    // Ownership goes to the drawing here, so made is empty afterwards and the assembly is reached
    // only through its id.
    const KyDbObjectId id = add(std::move(made));
    // A free assembly ends here without an anchor, and setup is ignored.
    if (!inWall)
      return id;
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    // The wall runs along world X from the origin with Z up, so the anchor's x, y and z offsets
    // can be compared directly with world distances along, across and up.
    EXPECT_EQ(wall->setLine({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    auto onWall = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    // setCurve takes an object id, so the wall has to be in the drawing before the anchor can
    // refer to it.
    onWall->setCurve(add(std::move(wall)));
    onWall->xAnchor().setObjectJustification(setup.alongJustification);
    onWall->xAnchor().setOffset(setup.along);
    // No justification is set for the across direction; its cases test offset and flip alone.
    onWall->yAnchor().setOffset(setup.within);
    onWall->zAnchor().setObjectJustification(setup.upJustification);
    onWall->zAnchor().setOffset(setup.up);
    onWall->setFlipX(setup.flipX);
    onWall->setFlipY(setup.flipY);
    onWall->setFlipZ(setup.flipZ);
    // Opened for write only now, after the wall and the anchor are complete. The guard lasts until
    // the return, so the caller gets an id it can open again.
    KyDbOpenGuard<QorDbGeo> element(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(element->setAnchor(std::move(onWall)), Kymo::eOk);
    return id;
  }
  // The grips stay usable after the entity is closed, because a later move or typed value is
  // handed a freshly opened entity. The caller must keep the returned array, which holds the grips
  // that nth() refers to.
  QorGripPointArray2 grips(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 made;
    EXPECT_EQ(mPick.createGrips(entity.get(), 10.0, kAssemblyView, made), Kymo::eOk);
    return made;
  }
  // Finds the n-th grip whose class is exactly Grip; a grip of a derived class does not count. The
  // reference points into the array's shared object, so the array must outlive it.
  template <class Grip> static Grip& nth(const QorGripPointArray2& grips, int n = 0)
  {
    // The class test comes first, so n drops only on a match. With n = 1 the first match compares
    // 1 with 0 and leaves n at 0, and the second match is returned.
    for (const auto& grip : grips)
      if (grip->isA() == Grip::desc() && n-- == 0)
        return static_cast<Grip&>(*grip);
    // The failure names the missing class, and the throw then ends the test, since there is no
    // grip a reference could be bound to.
    ADD_FAILURE() << "no grip " << Grip::desc()->name();
    throw std::runtime_error("no grip");
  }
  AssemblyPlace place(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWindowAssembly> element(id, KyDbOpenMode::eForRead);
    AssemblyPlace at{element->width(), element->height(), element->location(), {}};
    // The opening anchor is read through its curve anchor base. An assembly without such an anchor
    // gives a false guard, the block is skipped and the offsets stay zero, which lets one helper
    // serve free and anchored assemblies.
    if (KyDbOpenGuard<QorDbAnchorEntToCurve> onCurve(element->anchorId(), KyDbOpenMode::eForRead);
        onCurve)
      at.offsets = {onCurve->xAnchor().offset(), onCurve->yAnchor().offset(),
                    onCurve->zAnchor().offset()};
    return at;
  }
  // Returns the status instead of checking it, so a test can expect a refusal too. The write guard
  // ends with the call, before place() opens the assembly for read.
  Kymo::ErrorStatus move(KyDbObjectId id, QorGrip& grip, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<KyDbEntity> element(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(element.get(), offset);
  }
  Kymo::ErrorStatus type(KyDbObjectId id, QorGripDimSetValue& setter, double value)
  {
    KyDbOpenGuard<KyDbEntity> element(id, KyDbOpenMode::eForWrite);
    // applyValue needs this argument, but its content is dropped: the tests judge a typed value by
    // the status and by the assembly's place afterwards.
    KyGeVector3d offset;
    return setter.applyValue(element.get(), value, offset);
  }

  // Held by the fixture because the rise grip test passes its address to a grip. It outlives the
  // grip arrays, which are locals of the test bodies.
  QorGripFactoryWindowAssemblyPick mPick;
};

// Compares by distance, so one check covers all three coordinates, and prints the actual point
// because a distance alone would not tell which way it is off.
void expectSamePoint(const KyGePoint3d& point, const KyGePoint3d& expected, const char* what)
{
  EXPECT_NEAR(point.distanceTo(expected), 0.0, kAssemblyTol)
      << what << ": " << point.x << "," << point.y << "," << point.z;
}

// ---- typed widths and heights ----

enum class SizeGrip { kWidthStart, kWidthEnd, kHeightTop, kHeightBottom };
// kNew replaces the size and kChange adds to it: on a width of 1200, a new 1500 gives 1500, while
// a change of 200 gives 1400.
enum class Typed { kNew, kChange };

struct AssemblyTypedSizeCase {
  const char* name;
  SizeGrip grip;
  Typed typed;
  // Read as a full size or as a signed difference, depending on typed.
  double value;
  // For a refused value the sizes and location below must be the starting ones, 1200, 1500 and the
  // origin, so a refusal that still changed something fails the case.
  Kymo::ErrorStatus status;
  double width, height;
  /// Where the free assembly's origin ends up.
  KyGePoint3d location;
};

class QorAssemblyTypedSizeTest : public QorWindowAssemblyAuditGripTest,
                                 public ::testing::WithParamInterface<AssemblyTypedSizeCase> {};

// Width and height have separate setter classes, so the caller names the pair and typed picks one
// at run time. The setter is built on the grip's address and must not be used after the grip is
// gone.
template <class NewSetter, class ChangeSetter>
std::shared_ptr<QorGripDimSetValue> assemblySizeSetter(QorGrip& grip, Typed typed)
{
  if (typed == Typed::kNew)
    return std::make_shared<NewSetter>(&grip);
  return std::make_shared<ChangeSetter>(&grip);
}

// Each case types one value at one edge and then checks size and origin together. The origin is
// what tells a change at one side from the same change at the other, as the resulting size is
// equal.
TEST_P(QorAssemblyTypedSizeTest, ATypedSizeKeepsTheOppositeEdge)
{
  const AssemblyTypedSizeCase& c = GetParam();
  const KyDbObjectId id = assembly(false);
  const QorGripPointArray2 made = grips(id);
  const bool width = c.grip == SizeGrip::kWidthStart || c.grip == SizeGrip::kWidthEnd;
  // Index among grips of the same class: for widths 0 is the start and 1 the end, for heights 0 is
  // the top and 1 the bottom. This relies on the order in which createGrips delivers them.
  const int side = c.grip == SizeGrip::kWidthStart || c.grip == SizeGrip::kHeightTop ? 0 : 1;
  // Only the chosen branch runs, so nth() looks for a width grip or a height grip but not both. As
  // made is declared before setter, the grips are destroyed after it.
  const auto setter = width ? assemblySizeSetter<QorGripDimSetValueWindowAssemblyWidthNew,
                                                 QorGripDimSetValueWindowAssemblyWidthDelta>(
                                  nth<QorGripWindowAssemblyWidth>(made, side), c.typed)
                            : assemblySizeSetter<QorGripDimSetValueWindowAssemblyHeightNew,
                                                 QorGripDimSetValueWindowAssemblyHeightDelta>(
                                  nth<QorGripWindowAssemblyHeight>(made, side), c.typed);
  EXPECT_EQ(type(id, *setter, c.value), c.status);
  const AssemblyPlace after = place(id);
  EXPECT_NEAR(after.width, c.width, kAssemblyTol);
  EXPECT_NEAR(after.height, c.height, kAssemblyTol);
  expectSamePoint(after.location, c.location, "the origin");
}

// The origin is the start of the width and the bottom of the height, so it moves only when one of
// those edges does. Widening by 200 from the start puts it at x = -200; a new height of 2000 at
// the bottom keeps the top at 1500 and puts it at z = 1500 - 2000 = -500. The last three cases
// would leave sizes of 0, 1200 - 1200 = 0 and -10, which are refused.
INSTANTIATE_TEST_SUITE_P(Values, QorAssemblyTypedSizeTest,
                         ::testing::Values(AssemblyTypedSizeCase{"NewWidthAtTheEnd",
                                                                 SizeGrip::kWidthEnd,
                                                                 Typed::kNew,
                                                                 1500.0,
                                                                 Kymo::eOk,
                                                                 1500.0,
                                                                 1500.0,
                                                                 {0, 0, 0}},
                                           AssemblyTypedSizeCase{"WiderFromTheStart",
                                                                 SizeGrip::kWidthStart,
                                                                 Typed::kChange,
                                                                 200.0,
                                                                 Kymo::eOk,
                                                                 1400.0,
                                                                 1500.0,
                                                                 {-200, 0, 0}},
                                           AssemblyTypedSizeCase{"WiderAtTheEnd",
                                                                 SizeGrip::kWidthEnd,
                                                                 Typed::kChange,
                                                                 200.0,
                                                                 Kymo::eOk,
                                                                 1400.0,
                                                                 1500.0,
                                                                 {0, 0, 0}},
                                           AssemblyTypedSizeCase{"NarrowerFromTheStart",
                                                                 SizeGrip::kWidthStart,
                                                                 Typed::kChange,
                                                                 -200.0,
                                                                 Kymo::eOk,
                                                                 1000.0,
                                                                 1500.0,
                                                                 {200, 0, 0}},
                                           AssemblyTypedSizeCase{"NewHeightAtTheTop",
                                                                 SizeGrip::kHeightTop,
                                                                 Typed::kNew,
                                                                 2000.0,
                                                                 Kymo::eOk,
                                                                 1200.0,
                                                                 2000.0,
                                                                 {0, 0, 0}},
                                           AssemblyTypedSizeCase{"NewHeightAtTheBottom",
                                                                 SizeGrip::kHeightBottom,
                                                                 Typed::kNew,
                                                                 2000.0,
                                                                 Kymo::eOk,
                                                                 1200.0,
                                                                 2000.0,
                                                                 {0, 0, -500}},
                                           AssemblyTypedSizeCase{"HigherAtTheTop",
                                                                 SizeGrip::kHeightTop,
                                                                 Typed::kChange,
                                                                 100.0,
                                                                 Kymo::eOk,
                                                                 1200.0,
                                                                 1600.0,
                                                                 {0, 0, 0}},
                                           AssemblyTypedSizeCase{"LowerFromTheBottom",
                                                                 SizeGrip::kHeightBottom,
                                                                 Typed::kChange,
                                                                 -100.0,
                                                                 Kymo::eOk,
                                                                 1200.0,
                                                                 1400.0,
                                                                 {0, 0, 100}},
                                           AssemblyTypedSizeCase{"NoWidthIsRefused",
                                                                 SizeGrip::kWidthStart,
                                                                 Typed::kNew,
                                                                 0.0,
                                                                 Kymo::eInvalidInput,
                                                                 1200.0,
                                                                 1500.0,
                                                                 {0, 0, 0}},
                                           AssemblyTypedSizeCase{"NarrowedToNothingIsRefused",
                                                                 SizeGrip::kWidthEnd,
                                                                 Typed::kChange,
                                                                 -1200.0,
                                                                 Kymo::eInvalidInput,
                                                                 1200.0,
                                                                 1500.0,
                                                                 {0, 0, 0}},
                                           AssemblyTypedSizeCase{"NoHeightIsRefused",
                                                                 SizeGrip::kHeightBottom,
                                                                 Typed::kNew,
                                                                 -10.0,
                                                                 Kymo::eInvalidInput,
                                                                 1200.0,
                                                                 1500.0,
                                                                 {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A setter made from a window assembly's grip is handed a wall. The call must fail by status, and
// the assembly that the grip came from must keep its width, even though the setter still refers to
// its grip.
TEST_F(QorWindowAssemblyAuditGripTest, ATypedSizeOnAnotherEntityIsRefused)
{
  const KyDbObjectId id = assembly(false);
  const QorGripPointArray2 made = grips(id);
  auto& grip = nth<QorGripWindowAssemblyWidth>(made);
  QorGripDimSetValueWindowAssemblyWidthDelta change(&grip);
  // The wall gets no line, since only its class matters for the refusal.
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(drawing());
  EXPECT_EQ(type(add(std::move(wall)), change, 100.0), Kymo::eInvalidInput);
  EXPECT_NEAR(place(id).width, 1200.0, kAssemblyTol);
}

// ---- typed distances in a wall ----

enum class Distance { kAlong, kWithinNew, kWithinChange, kUpNew, kUpChange };

struct AssemblyTypedDistanceCase {
  const char* name;
  Distance distance;
  // Flips the anchor across and up together; the along direction is not flipped in any of these
  // cases.
  bool flipped;
  // A target distance for kWithinNew and kUpNew, a signed difference for the others.
  double value;
  /// The anchor's offsets along, across and up the wall afterwards (before:
  /// 1000, 10 and 900 to the assembly's bottom).
  KyGeVector3d offsets;
};

class QorAssemblyTypedDistanceTest
    : public QorWindowAssemblyAuditGripTest,
      public ::testing::WithParamInterface<AssemblyTypedDistanceCase> {};

// Maps the case to its setter class. Along the wall there is only a change, while across and up
// have both a new value and a change.
std::shared_ptr<QorGripDimSetValue> assemblyDistanceSetter(QorGrip& grip, Distance distance)
{
  switch (distance) {
  case Distance::kAlong:
    return std::make_shared<QorGripDimSetValueWindowAssemblyLocationAlongDelta>(&grip);
  case Distance::kWithinNew:
    return std::make_shared<QorGripDimSetValueWindowAssemblyLocationWithinNew>(&grip);
  case Distance::kWithinChange:
    return std::make_shared<QorGripDimSetValueWindowAssemblyLocationWithinDelta>(&grip);
  case Distance::kUpNew:
    return std::make_shared<QorGripDimSetValueWindowAssemblyLocationVerticalNew>(&grip);
  // Leaves the switch for the return below it, so the function ends in a return on every path and
  // kUpChange gets the vertical change setter.
  case Distance::kUpChange:
    break;
  }
  return std::make_shared<QorGripDimSetValueWindowAssemblyLocationVerticalDelta>(&grip);
}

// All cases must succeed, including those that type zero or the present height. Offsets are
// compared with absolute values, size with what it was before, so a setter that stretched the
// assembly instead of moving it would fail.
TEST_P(QorAssemblyTypedDistanceTest, ATypedDistanceMovesTheAssemblyInItsWall)
{
  const AssemblyTypedDistanceCase& c = GetParam();
  AssemblyAnchorSetup setup;
  setup.flipY = setup.flipZ = c.flipped;
  const KyDbObjectId id = assembly(true, setup);
  const QorGripPointArray2 made = grips(id);
  const auto setter = assemblyDistanceSetter(nth<QorGripWindowAssemblyLocation>(made), c.distance);
  const AssemblyPlace before = place(id);
  EXPECT_EQ(type(id, *setter, c.value), Kymo::eOk);
  const AssemblyPlace after = place(id);
  EXPECT_NEAR(after.offsets.x, c.offsets.x, kAssemblyTol) << "along";
  EXPECT_NEAR(after.offsets.y, c.offsets.y, kAssemblyTol) << "within";
  EXPECT_NEAR(after.offsets.z, c.offsets.z, kAssemblyTol) << "up";
  EXPECT_NEAR(after.width, before.width, kAssemblyTol);
  EXPECT_NEAR(after.height, before.height, kAssemblyTol);
}

// Typed values count along the assembly's own axes, so a flip turns their sign in the anchor's
// offsets. Across, a change of 40 takes 10 to 50, but flipped to 10 - 40 = -30, and a new 40
// becomes -40. Upwards, a flipped change of 100 takes 900 to 800.
INSTANTIATE_TEST_SUITE_P(
    Values, QorAssemblyTypedDistanceTest,
    ::testing::Values(
        AssemblyTypedDistanceCase{"Along", Distance::kAlong, false, 250.0, {1250, 10, 900}},
        AssemblyTypedDistanceCase{"AlongBack", Distance::kAlong, false, -250.0, {750, 10, 900}},
        AssemblyTypedDistanceCase{"AlongNothing", Distance::kAlong, false, 0.0, {1000, 10, 900}},
        AssemblyTypedDistanceCase{"NewWithin", Distance::kWithinNew, false, 40.0, {1000, 40, 900}},
        AssemblyTypedDistanceCase{
            "NewWithinFlipped", Distance::kWithinNew, true, 40.0, {1000, -40, 900}},
        AssemblyTypedDistanceCase{
            "WithinChange", Distance::kWithinChange, false, 40.0, {1000, 50, 900}},
        AssemblyTypedDistanceCase{
            "WithinChangeFlipped", Distance::kWithinChange, true, 40.0, {1000, -30, 900}},
        AssemblyTypedDistanceCase{
            "WithinNothing", Distance::kWithinChange, false, 0.0, {1000, 10, 900}},
        AssemblyTypedDistanceCase{
            "NewHeightAboveTheWallsBase", Distance::kUpNew, false, 1200.0, {1000, 10, 1200}},
        AssemblyTypedDistanceCase{
            "NewHeightAsItIs", Distance::kUpNew, false, 900.0, {1000, 10, 900}},
        AssemblyTypedDistanceCase{"UpChange", Distance::kUpChange, false, 100.0, {1000, 10, 1000}},
        AssemblyTypedDistanceCase{
            "UpChangeFlipped", Distance::kUpChange, true, 100.0, {1000, 10, 800}},
        AssemblyTypedDistanceCase{"UpNothing", Distance::kUpChange, false, 0.0, {1000, 10, 900}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWindowAssemblyAuditGripTest, ATypedNewHeightCountsFromTheBottomWhateverTheAnchorMeasures)
{
  // The anchor measures the top (justification 0): 2400 is the top, 900 the bottom.
  AssemblyAnchorSetup setup;
  setup.upJustification = 0;
  // With a height of 1500 this puts the bottom at 2400 - 1500 = 900, the same place as the default
  // setup.
  setup.up = 2400.0;
  const KyDbObjectId id = assembly(true, setup);
  const QorGripPointArray2 made = grips(id);
  QorGripDimSetValueWindowAssemblyLocationVerticalNew up(&nth<QorGripWindowAssemblyLocation>(made));
  // The typed 1000 is compared with the bottom at 900, giving a rise of 100, and that rise is
  // added to the measured top: 2400 + 100 = 2500. Writing the typed value straight into the offset
  // would give 1000.
  EXPECT_EQ(type(id, up, 1000.0), Kymo::eOk);
  EXPECT_NEAR(place(id).offsets.z, 2500.0, kAssemblyTol) << "the bottom 100 higher";
}

// Without a wall there is no anchor offset to change, so the typed distance has to show up in the
// assembly's own location.
TEST_F(QorWindowAssemblyAuditGripTest, AFreeAssemblyTypedAcrossMovesAlongItsYAxis)
{
  const KyDbObjectId id = assembly(false);
  const QorGripPointArray2 made = grips(id);
  auto& location = nth<QorGripWindowAssemblyLocation>(made);
  QorGripDimSetValueWindowAssemblyLocationWithinDelta across(&location);
  EXPECT_EQ(type(id, across, 40.0), Kymo::eOk);
  expectSamePoint(place(id).location, {0, 40, 0}, "moved across");
  // Uses the same grip, made before the first move. The expected 300, 40, 0 keeps the 40 across,
  // so the second change builds on the assembly's present place and not on where it was when the
  // grip was made.
  QorGripDimSetValueWindowAssemblyLocationAlongDelta along(&location);
  EXPECT_EQ(type(id, along, 300.0), Kymo::eOk);
  expectSamePoint(place(id).location, {300, 40, 0}, "then along");
}

// ---- height drags in a wall ----

struct AssemblyHeightAnchorCase {
  const char* name;
  /// What the up offset measures: 0 the top, 1 the middle, 2 the bottom.
  int upJustification;
  bool flipZ;
  // Index of the height grip: 0 the top, 1 the bottom.
  int side;
  /// The change of the anchor's up offset after the grip is dragged 100 out.
  double upChange;
};

class QorAssemblyHeightAnchorTest : public QorWindowAssemblyAuditGripTest,
                                    public ::testing::WithParamInterface<AssemblyHeightAnchorCase> {
};

// Dragging one edge leaves the other in place, so the anchor's offset must change by exactly the
// distance its measured point travels. Were the offset left alone, a bottom drag on a bottom
// measure would grow the assembly upwards instead.
TEST_P(QorAssemblyHeightAnchorTest, AHeightDragMovesTheMeasuredPointOnlyAsFarAsItMoves)
{
  const AssemblyHeightAnchorCase& c = GetParam();
  AssemblyAnchorSetup setup;
  // The offset remains 900 whichever point it measures, so a top measure puts the bottom at 900 -
  // 1500 = -600. That does no harm here, since only the change of the offset is compared.
  setup.upJustification = c.upJustification;
  setup.flipZ = c.flipZ;
  const KyDbObjectId id = assembly(true, setup);
  const AssemblyPlace before = place(id);
  const QorGripPointArray2 made = grips(id);
  auto& grip = nth<QorGripWindowAssemblyHeight>(made, c.side);
  // The grip's own direction points outwards, so the same line lengthens the assembly by 100 from
  // either side, flipped or not, and the height is 1600 in all cases.
  EXPECT_EQ(move(id, grip, grip.direction() * 100.0), Kymo::eOk);
  const AssemblyPlace after = place(id);
  EXPECT_NEAR(after.height, 1600.0, kAssemblyTol);
  EXPECT_NEAR(after.offsets.z - before.offsets.z, c.upChange, kAssemblyTol);
  EXPECT_NEAR(after.offsets.x, before.offsets.x, kAssemblyTol) << "along stays";
}

// A middle measure moves half the drag: the top going up 100 raises it by 50, the bottom going
// down 100 lowers it by 50. With flipZ the two bottom measure results change places, because the
// assembly's top then lies at the lower edge in the wall: dragging the top out gives -100 and
// dragging the bottom gives 0.
INSTANTIATE_TEST_SUITE_P(
    Justifications, QorAssemblyHeightAnchorTest,
    ::testing::Values(
        AssemblyHeightAnchorCase{"TopMeasuredTopDragged", 0, false, 0, 100.0},
        AssemblyHeightAnchorCase{"TopMeasuredBottomDragged", 0, false, 1, 0.0},
        AssemblyHeightAnchorCase{"MiddleMeasuredTopDragged", 1, false, 0, 50.0},
        AssemblyHeightAnchorCase{"MiddleMeasuredBottomDragged", 1, false, 1, -50.0},
        AssemblyHeightAnchorCase{"BottomMeasuredTopDragged", 2, false, 0, 0.0},
        AssemblyHeightAnchorCase{"BottomMeasuredBottomDragged", 2, false, 1, -100.0},
        AssemblyHeightAnchorCase{"FlippedBottomMeasuredTopDragged", 2, true, 0, -100.0},
        AssemblyHeightAnchorCase{"FlippedBottomMeasuredBottomDragged", 2, true, 1, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct AssemblyWidthAnchorCase {
  const char* name;
  /// What the along offset measures: 0 the middle, 1 the start, 2 the end.
  int alongJustification;
  // Index of the width grip: 0 the start, 1 the end.
  int side;
  double alongChange;
};

class QorAssemblyWidthAnchorTest : public QorWindowAssemblyAuditGripTest,
                                   public ::testing::WithParamInterface<AssemblyWidthAnchorCase> {};

// The counterpart of the height test along the wall: the width goes from 1200 to 1300 from either
// side, and the along offset follows only if its measured edge is the one dragged.
TEST_P(QorAssemblyWidthAnchorTest, AWidthDragMovesTheMeasuredPointOnlyAsFarAsItMoves)
{
  const AssemblyWidthAnchorCase& c = GetParam();
  AssemblyAnchorSetup setup;
  setup.alongJustification = c.alongJustification;
  const KyDbObjectId id = assembly(true, setup);
  const AssemblyPlace before = place(id);
  const QorGripPointArray2 made = grips(id);
  auto& grip = nth<QorGripWindowAssemblyWidth>(made, c.side);
  EXPECT_EQ(move(id, grip, grip.direction() * 100.0), Kymo::eOk);
  const AssemblyPlace after = place(id);
  EXPECT_NEAR(after.width, 1300.0, kAssemblyTol);
  EXPECT_NEAR(after.offsets.x - before.offsets.x, c.alongChange, kAssemblyTol);
}

// Both cases measure to the end. Dragging the start out leaves that point alone, so the offset
// change is 0; dragging the end out carries it 100 further along.
INSTANTIATE_TEST_SUITE_P(
    Justifications, QorAssemblyWidthAnchorTest,
    ::testing::Values(AssemblyWidthAnchorCase{"EndMeasuredStartDragged", 2, 0, 0.0},
                      AssemblyWidthAnchorCase{"EndMeasuredEndDragged", 2, 1, 100.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- drags against a mode's line ----

struct AssemblyBackDragCase {
  const char* name;
  // How many times nextMode is called before the drag: 1 reaches the mode that moves across the
  // wall, 2 the one that moves up and down.
  int mode;
  bool flipped;
  // The drag in world directions, pointing against the mode's line in all the cases.
  KyGeVector3d offset;
  /// The change of the anchor's offsets across and up the wall: a flipped
  /// assembly's axes point the other way, and it still follows the drag.
  double within, up;
};

class QorAssemblyBackDragTest : public QorWindowAssemblyAuditGripTest,
                                public ::testing::WithParamInterface<AssemblyBackDragCase> {};

// Checks that the sign of a drag survives a mode that limits it to one line: a projection that
// kept only the length would push the assembly forwards.
TEST_P(QorAssemblyBackDragTest, ADragBackAlongTheModesLineMovesTheAssemblyBack)
{
  const AssemblyBackDragCase& c = GetParam();
  AssemblyAnchorSetup setup;
  setup.flipY = setup.flipZ = c.flipped;
  const KyDbObjectId id = assembly(true, setup);
  const AssemblyPlace before = place(id);
  const QorGripPointArray2 made = grips(id);
  auto& location = nth<QorGripWindowAssemblyLocation>(made);
  QorGripEditModeSwitchBase* modes = location.editModeSwitch();
  // Asserted because the pointer is used on the next lines; a failure here has to end the test.
  ASSERT_TRUE(modes);
  ASSERT_EQ(modes->prepare(), Kymo::eOk);
  // The mode is stepped and the drag applied between this call and the matching one with 2, so the
  // move runs while the chosen mode is in force.
  modes->gripOpStatus(0);
  for (int step = 0; step < c.mode; ++step)
    ASSERT_EQ(modes->nextMode(), Kymo::eOk);
  // Applied through the same location grip that owns the mode switch; a different grip would not
  // see the mode chosen above.
  EXPECT_EQ(move(id, location, c.offset), Kymo::eOk);
  modes->gripOpStatus(2);
  const AssemblyPlace after = place(id);
  EXPECT_NEAR(after.offsets.y - before.offsets.y, c.within, kAssemblyTol);
  EXPECT_NEAR(after.offsets.z - before.offsets.z, c.up, kAssemblyTol);
}

// Flipped and unflipped rows expect the same change, unlike typed distances: a drag is a world
// vector, so -30 across takes the offset from 10 to -20 in both, and -150 up takes 900 to 750.
INSTANTIATE_TEST_SUITE_P(
    Modes, QorAssemblyBackDragTest,
    ::testing::Values(AssemblyBackDragCase{"WithinBack", 1, false, {0, -30, 0}, -30, 0},
                      AssemblyBackDragCase{"WithinBackFlipped", 1, true, {0, -30, 0}, -30, 0},
                      AssemblyBackDragCase{"Down", 2, false, {0, 0, -150}, 0, -150},
                      AssemblyBackDragCase{"DownFlipped", 2, true, {0, 0, -150}, 0, -150}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- no move, no assembly ----

TEST_F(QorWindowAssemblyAuditGripTest, EveryGripTakesNoMoveAsNothingAndRefusesNoEntity)
{
  const KyDbObjectId id = assembly(false);
  // Not const as elsewhere, because a rise grip is added by hand below.
  QorGripPointArray2 made = grips(id);
  {
    // A plain top offers no rise grip; its grip still must take nothing as nothing.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    // The block closes the read guard before the loop opens the same assembly for write through
    // move().
    made.push_back(std::make_shared<QorGripWindowAssemblyRise>(&mPick, entity.get()));
  }
  const AssemblyPlace before = place(id);
  for (const auto& grip : made) {
    const std::string name = grip->isA()->name();
    // Left out by class name, so neither the zero move nor the null entity is checked for this
    // grip.
    if (name == "QorGripWindowAssemblyEditGrid")
      continue;
    EXPECT_EQ(move(id, *grip, {}), Kymo::eOk) << name;
    // Called directly because move() would supply a real entity. The offset is not zero, so the
    // refusal cannot be mixed up with the answer to an empty move.
    EXPECT_EQ(grip->applyGripMove(nullptr, {0, 0, 100}), Kymo::eWrongObjectType) << name;
  }
  // Read once after the loop: the zero moves of all the grips together must leave size and origin
  // as they were.
  const AssemblyPlace after = place(id);
  EXPECT_NEAR(after.width, before.width, kAssemblyTol);
  EXPECT_NEAR(after.height, before.height, kAssemblyTol);
  expectSamePoint(after.location, before.location, "the origin");
}

} // namespace
