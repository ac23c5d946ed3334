// QorGridElementGripsTest.cpp - the grips of a picked curtain-wall unit or
// window assembly: which the factories build free, in a wall, in a grid
// assembly's cell and for a shape of its own, how drags and typed values
// size, turn and move them, and that refusals leave them as they were.
#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "KyRxClass.h"
#include "QorCurtainWallStyles.h"
#include "QorCurtainWallUnitGrips.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorEditDimensions.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGridAssemblyDisplay.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorGripFactoryGridElements.h"
#include "QorWindowAssemblyGrips.h"

namespace {

// Used for lengths in drawing units and for components of unit vectors alike, so a direction such
// as an x axis is held to the same bound as a size in the thousands.
constexpr double kElementTol = 1e-6;
/// The shape code of an arched top.
constexpr int kArch = 5;
// The view handed to the factories where a test does not care about it. Only the width dimension's
// side is tested against other views, in QorUnitViewSideTest.
const KyGeVector3d kElementView(0, 0, 1);

/// Where the element is placed.
enum class ElementPlace { kFree, kInWall, kInCell };

/// What a refused grip or value must leave as it was.
struct ElementState {
  // Holds the width as length, the height and the rise, which the tests read back after an edit.
  QorSizedGridData data;
  KyGePoint3d location;
  // The axes belong to the state because a side grip may turn the unit or turn it over while its
  // sizes and location stay the same.
  KyGeVector3d xAxis, zAxis;
  // Compares member by member, so a refused edit shows up if a single size, the location or one of
  // the two axes differs. A member added here joins the comparison by itself.
  bool operator==(const ElementState&) const = default;
};

// Shared ground for the suites below: unit() and assembly() put an element in the drawing and
// return its id, unitGrips() and assemblyGrips() build its grips, move() and type() edit through
// one of them, and state() or alongOffset() read the result. Each helper opens the element by id
// and closes it on return, so the next one can open it in the mode it needs. A test must not hold
// its own guard on the element across these calls.
class QorGridElementGripTest : public QorEdifexDocumentTest {
public:
  // Finds the grip by its exact class, so a derived grip does not count, and n numbers only the
  // grips of that class in the factory's order. For widths and sides 0 is the start and 1 the end;
  // for heights 0 is the top and 1 the bottom. The reference points into the array, which must
  // outlive it. Public and static because unitSetter(), outside the class, calls it too.
  template <class Grip> static Grip& nth(const QorGripPointArray2& grips, int n = 0)
  {
    std::vector<Grip*> found;
    // The class check must come before the cast, which checks nothing itself.
    for (const auto& grip : grips)
      if (grip->isA() == Grip::desc())
        found.push_back(static_cast<Grip*>(grip.get()));
    // at() throws when there are too few such grips, so a missing grip fails the test instead of
    // reading past the end.
    return *found.at(std::size_t(n));
  }

protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // Lets a typed change be negative. mUnsigned keeps its default, and the cases named Unsigned
    // count on a change being refused with it.
    mSigned.setAllowsNegative(true);
  }
  /// 3000 long from 0,0 along X.
  KyDbObjectId addWall()
  {
    // Also serves as an entity that neither factory accepts, in AGripOfAnotherElementIsRefused.
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// A rectangle 1000 by 500 of its own as the element's shape.
  static void giveShape(QorDbSizedGridAssembly& element)
  {
    // The shape is smaller than the elements that get it, yet their stored width and height stay:
    // the shaped unit cases still expect 1500 by 2400 after a turn.
    auto profile = std::make_unique<QorGeProfile>();
    qorAddRectangleRing(1000, 500, 0, KyGeVector2d(500, 250), *profile);
    EXPECT_EQ(element.assemblyImp()->setBoundaryProfile(std::move(profile)), Kymo::eOk);
  }
  /// In the wall: its start side 1000 along it unless `alongJustification`
  /// says otherwise, flipped along when asked.
  void anchor(KyDbObjectId id, ElementPlace place, int alongJustification = 1, bool flipX = false)
  {
    // Opens the element by id, so it must already be in the drawing. For kFree nothing is set, and
    // the justification and flip count only in a wall.
    KyDbOpenGuard<QorDbGeo> element(id, KyDbOpenMode::eForWrite);
    // The anchor is set without naming an assembly or a cell. Its presence is enough for the
    // factories to build no grips.
    if (place == ElementPlace::kInCell) {
      EXPECT_EQ(element->setAnchor(std::make_unique<QorDbAnchorEntToGridAssembly>()), Kymo::eOk);
      return;
    }
    if (place != ElementPlace::kInWall)
      return;
    auto onWall = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    // The wall is made on first use and then shared, so several elements of one test stand in the
    // same wall.
    onWall->setCurve(mWall.isNull() ? (mWall = addWall()) : mWall);
    // 1 puts the element's start side at the offset and 0 its centre. For a 1200 wide assembly at
    // 1000 that means 1000 to 2200 or 400 to 1600, both well inside the 3000 long wall.
    onWall->xAnchor().setObjectJustification(alongJustification);
    onWall->xAnchor().setOffset(1000);
    onWall->setFlipX(flipX);
    EXPECT_EQ(element->setAnchor(std::move(onWall)), Kymo::eOk);
  }
  /// 1500 wide and 2400 high at the origin.
  KyDbObjectId unit(ElementPlace place = ElementPlace::kFree, bool shaped = false)
  {
    // These sizes are the base of the expected numbers in the unit suites below: an end side at x
    // 1500 and a top at z 2400.
    auto made = std::make_unique<QorDbCurtainWallUnit>();
    made->setDatabaseDefaults(drawing());
    EXPECT_EQ(made->setWidth(1500), Kymo::eOk);
    EXPECT_EQ(made->setHeight(2400), Kymo::eOk);
    if (shaped)
      giveShape(*made);
    // The element moves into the drawing first, because anchor() reaches it through its id.
    const KyDbObjectId id = add(std::move(made));
    anchor(id, place);
    return id;
  }
  /// 1200 wide and 1500 high; of a style of the shape unless it is 0.
  KyDbObjectId assembly(ElementPlace place = ElementPlace::kFree, bool shaped = false,
                        int shape = 0, double rise = 0.0)
  {
    // The location is the bottom corner at the start side, so a free assembly reaches from x 0 to
    // 1200 and from z 0 to 1500.
    auto made = std::make_unique<QorDbWindowAssembly>();
    made->setDatabaseDefaults(drawing());
    EXPECT_EQ(made->setWidth(1200), Kymo::eOk);
    EXPECT_EQ(made->setHeight(1500), Kymo::eOk);
    // Set whether or not the style's shape has a rise. With shape 0 the value is kept but brings
    // no rise grip, as the AssemblyFreeNoRiseInShape case shows.
    EXPECT_EQ(made->setRise(rise), Kymo::eOk);
    if (shaped)
      giveShape(*made);
    // The shape comes from a style, not from the assembly, so a style must be in the drawing
    // before the assembly can refer to it.
    if (shape != 0) {
      QorDictWindowAssemblyStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      auto style = std::make_unique<QorDbWindowAssemblyStyle>();
      EXPECT_EQ(style->setShapeCode(shape), Kymo::eOk);
      KyDbObjectId styleId;
      // Numbered so that a test making two assemblies, as AZeroRiseTakesOnlyANewRise does, stores
      // two styles and not one under the same name. The prefix stays "Arched" for the other shapes
      // too.
      const std::string name = "Arched " + std::to_string(++mStyles);
      EXPECT_EQ(styles.setAt(name.c_str(), std::move(style), &styleId), Kymo::eOk);
      // styleId is filled in by setAt(), so this must follow it.
      EXPECT_EQ(made->setStyleId(styleId), Kymo::eOk);
    }
    const KyDbObjectId id = add(std::move(made));
    anchor(id, place);
    return id;
  }
  // The unit is open for reading only while the grips are built. It closes on return, which lets
  // move() and type() open it for writing with grips that are still in use.
  QorGripPointArray2 unitGrips(KyDbObjectId id, const KyGeVector3d& view = kElementView)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mUnitPick.createGrips(entity.get(), 10.0, view, grips), Kymo::eOk);
    return grips;
  }
  // With stretch the grips come from getGripPoints(), which gives at most the location grip;
  // otherwise from createGrips(), which gives the full set.
  QorGripPointArray2 assemblyGrips(KyDbObjectId id, bool stretch = false)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    const Kymo::ErrorStatus es =
        stretch ? mAssemblyPick.getGripPoints(entity.get(), 10.0, kElementView, grips)
                : mAssemblyPick.createGrips(entity.get(), 10.0, kElementView, grips);
    EXPECT_EQ(es, Kymo::eOk);
    return grips;
  }
  // Class names in the factory's order, duplicates kept, so one comparison checks which grips
  // there are, how many and in what order.
  static std::vector<std::string> namesOf(const QorGripPointArray2& grips)
  {
    std::vector<std::string> names;
    for (const auto& grip : grips)
      names.emplace_back(grip->isA()->name());
    return names;
  }
  // The status is handed back unchecked, since some cases expect a refusal. The element is closed
  // again on return, so state() sees the result.
  Kymo::ErrorStatus move(KyDbObjectId id, QorGrip& grip, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<KyDbEntity> element(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(element.get(), offset);
  }
  /// The setter's value; its grip offset.
  Kymo::ErrorStatus type(KyDbObjectId id, QorGripDimSetValue& setter, double value,
                         KyGeVector3d* moved = nullptr)
  {
    // The element stays open for writing just for this one value; the tests read the outcome
    // through state() afterwards.
    KyDbOpenGuard<KyDbEntity> element(id, KyDbOpenMode::eForWrite);
    KyGeVector3d offset;
    const Kymo::ErrorStatus es = setter.applyValue(element.get(), value, offset);
    // Copied out on a refusal too, so that a test can check that a refused value gives no offset.
    if (moved)
      *moved = offset;
    return es;
  }
  // The setter keeps a pointer to the grip and is given one to the dimension, so the grip array
  // and the fixture must outlive it.
  template <class Setter> std::shared_ptr<Setter> typedInto(QorGrip& grip, QorEditDimension* dim)
  {
    auto setter = std::make_shared<Setter>(&grip);
    setter->setEditDimension(dim);
    return setter;
  }
  // Returns copies, which stay valid after the element is closed and can be compared with a later
  // state.
  ElementState state(KyDbObjectId id)
  {
    // Opened as the common base of units and window assemblies, then cast without a check to the
    // class that holds the sizes. An id of another kind of grid assembly must not come here.
    KyDbOpenGuard<QorDbGridAssembly> opened(id, KyDbOpenMode::eForRead);
    // The tests place units and window assemblies alone.
    const auto& element = static_cast<const QorDbSizedGridAssembly&>(*opened.get());
    return {element.data(), element.location(), element.xAxis(), element.zAxis()};
  }
  /// The curve anchor's offset along the wall, or up it.
  double alongOffset(KyDbObjectId id, bool up = false)
  {
    // Gives 0 for an element without a curve anchor, so a test may ask before it looks at the
    // place. A free element thus reads 0 both before and after an edit.
    KyDbOpenGuard<QorDbGeo> element(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToCurve> onCurve(element->anchorId(), KyDbOpenMode::eForRead);
    if (!onCurve)
      return 0.0;
    return up ? onCurve->zAnchor().offset() : onCurve->xAnchor().offset();
  }

  QorGripFactoryCurtainWallUnitPick mUnitPick;
  QorGripFactoryWindowAssemblyPick mAssemblyPick;
  // Lent by pointer to the setters; one allows negative values and the other does not.
  QorEditDimensionLength mSigned;
  QorEditDimensionLength mUnsigned;
  // Null until the first element is placed in a wall; anchor() fills it.
  KyDbObjectId mWall;
  // Counts the styles made in this test, for their names.
  int mStyles = 0;
};

// Measures the distance between the points, not each coordinate, and prints the point found, since
// a distance alone would not show which way it is off.
void expectElementAt(const KyGePoint3d& point, const KyGePoint3d& expected, const std::string& what)
{
  EXPECT_NEAR(point.distanceTo(expected), 0.0, kElementTol)
      << what << ": " << point.x << "," << point.y << "," << point.z;
}

// ---- which grips the factories build ----

struct GridElementGripListCase {
  // Becomes part of the test's name, so it must be unique within its suite and made of letters and
  // digits.
  const char* name;
  bool windowAssembly;
  ElementPlace place;
  bool shaped;
  // This and stretch apply to window assemblies only. The test does not pass them on for a unit,
  // and the unit cases leave them false.
  bool arched;
  bool stretch;
  // The whole list in the factory's order; empty where the element must have no grips.
  std::vector<std::string> grips;
};

class QorGridElementGripListTest : public QorGridElementGripTest,
                                   public ::testing::WithParamInterface<GridElementGripListCase> {};

// The assemblies get a rise of 300 in all these cases, so whether a rise grip appears depends on
// the shape and the place, not on the rise.
TEST_P(QorGridElementGripListTest, TheFactoryBuildsTheElementsGripsInOrder)
{
  const GridElementGripListCase& c = GetParam();
  const QorGripPointArray2 grips =
      c.windowAssembly
          ? assemblyGrips(assembly(c.place, c.shaped, c.arched ? kArch : 0, 300.0), c.stretch)
          : unitGrips(unit(c.place, c.shaped));
  EXPECT_EQ(namesOf(grips), c.grips);
}

// Class names as isA()->name() gives them. If a grip class is renamed, its string here must
// follow, or the lists below and the skip in AGripOfAnotherElementIsRefused no longer match.
const std::string kUnitLocation = "QorGripCurtainWallUnitLocation";
const std::string kUnitSide = "QorGripCurtainWallUnitStartAndEnd";
const std::string kUnitLengthen = "QorGripCurtainWallUnitLengthen";
const std::string kUnitEditGrid = "QorGripCurtainWallUnitEditGrid";
const std::string kUnitHeight = "QorGripCurtainWallUnitHeight";
const std::string kAssemblyLocation = "QorGripWindowAssemblyLocation";
const std::string kAssemblyWidth = "QorGripWindowAssemblyWidth";
const std::string kAssemblyHeight = "QorGripWindowAssemblyHeight";
const std::string kAssemblyRise = "QorGripWindowAssemblyRise";
const std::string kAssemblyEditGrid = "QorGripWindowAssemblyEditGrid";

// A free unit has seven grips. A shape of its own takes away the lengthen, edit grid and height
// grips; a wall takes away the sides and the lengthen grips; both together leave the location. A
// cell leaves none, for units and assemblies. An arched assembly has its rise grip between the
// heights and the edit grid, but with its own shape as well it keeps only the location, so its own
// shape outweighs the style's.
INSTANTIATE_TEST_SUITE_P(
    Elements, QorGridElementGripListTest,
    ::testing::Values(
        GridElementGripListCase{"UnitFree",
                                false,
                                ElementPlace::kFree,
                                false,
                                false,
                                false,
                                {kUnitLocation, kUnitSide, kUnitSide, kUnitLengthen, kUnitLengthen,
                                 kUnitEditGrid, kUnitHeight}},
        GridElementGripListCase{"UnitFreeShaped",
                                false,
                                ElementPlace::kFree,
                                true,
                                false,
                                false,
                                {kUnitLocation, kUnitSide, kUnitSide}},
        GridElementGripListCase{"UnitOnCurve",
                                false,
                                ElementPlace::kInWall,
                                false,
                                false,
                                false,
                                {kUnitLocation, kUnitHeight}},
        GridElementGripListCase{
            "UnitOnCurveShaped", false, ElementPlace::kInWall, true, false, false, {kUnitLocation}},
        GridElementGripListCase{
            "UnitInCell", false, ElementPlace::kInCell, false, false, false, {}},
        GridElementGripListCase{"AssemblyFreeNoRiseInShape",
                                true,
                                ElementPlace::kFree,
                                false,
                                false,
                                false,
                                {kAssemblyLocation, kAssemblyWidth, kAssemblyWidth, kAssemblyHeight,
                                 kAssemblyHeight, kAssemblyEditGrid}},
        GridElementGripListCase{"AssemblyArched",
                                true,
                                ElementPlace::kInWall,
                                false,
                                true,
                                false,
                                {kAssemblyLocation, kAssemblyWidth, kAssemblyWidth, kAssemblyHeight,
                                 kAssemblyHeight, kAssemblyRise, kAssemblyEditGrid}},
        GridElementGripListCase{
            "AssemblyShaped", true, ElementPlace::kInWall, true, true, false, {kAssemblyLocation}},
        GridElementGripListCase{
            "AssemblyInCell", true, ElementPlace::kInCell, false, true, false, {}},
        GridElementGripListCase{"AssemblyStretchInWall",
                                true,
                                ElementPlace::kInWall,
                                false,
                                true,
                                true,
                                {kAssemblyLocation}},
        GridElementGripListCase{"AssemblyStretchFree",
                                true,
                                ElementPlace::kFree,
                                false,
                                false,
                                true,
                                {kAssemblyLocation}},
        GridElementGripListCase{
            "AssemblyStretchInCell", true, ElementPlace::kInCell, false, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GridElementGripShownCase {
  const char* name;
  bool windowAssembly;
  /// The grips shown with the element's model; the others with its plan.
  std::vector<std::string> withTheModel;
};

// Checks in which display representation a grip appears, which the lists of names above do not
// show.
class QorGridElementGripShownTest : public QorGridElementGripTest,
                                    public ::testing::WithParamInterface<GridElementGripShownCase> {
};

// A grip not named in the case is expected with the plan, so a newly added grip must be named
// there if it belongs to the model.
TEST_P(QorGridElementGripShownTest, EachGripShowsWhereItsElementsPlanOrModelIsDrawn)
{
  const GridElementGripShownCase& c = GetParam();
  // The arch gives the assembly a rise grip even though its rise is 0 here, so the rise grip is
  // checked too.
  const QorGripPointArray2 grips = c.windowAssembly
                                       ? assemblyGrips(assembly(ElementPlace::kFree, false, kArch))
                                       : unitGrips(unit());
  const KyRxClass* model = c.windowAssembly ? QorDbDispRepWindowAssemblyModel::desc()
                                            : QorDbDispRepCurtainWallUnitModel::desc();
  const KyRxClass* plan = c.windowAssembly ? QorDbDispRepWindowAssemblyPlan::desc()
                                           : QorDbDispRepCurtainWallUnitPlan::desc();
  for (const auto& grip : grips) {
    const std::string name = grip->isA()->name();
    const bool withModel = std::ranges::find(c.withTheModel, name) != c.withTheModel.end();
    // Stops the test before front() is called on an empty list, and rules out a grip shown with
    // both representations.
    ASSERT_EQ(grip->gripData()->classList().size(), 1u) << name;
    EXPECT_EQ(grip->gripData()->classList().front(), withModel ? model : plan) << name;
  }
}

// For the unit this leaves the location, side and lengthen grips to the plan; for the assembly the
// location and the two widths.
INSTANTIATE_TEST_SUITE_P(
    Elements, QorGridElementGripShownTest,
    ::testing::Values(GridElementGripShownCase{"Unit", false, {kUnitEditGrid, kUnitHeight}},
                      GridElementGripShownCase{
                          "Assembly", true, {kAssemblyHeight, kAssemblyRise, kAssemblyEditGrid}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AssemblyLocationModesCase {
  const char* name;
  ElementPlace place;
  bool stretch;
  // How many modes show a dimension; 0 also where the grip has no mode switch at all.
  int modes;
};

class QorAssemblyLocationModesTest
    : public QorGridElementGripTest,
      public ::testing::WithParamInterface<AssemblyLocationModesCase> {};

// The location grip itself carries no constraint in the three places, so a constraint set on the
// grip would fail here even outside a wall.
TEST_P(QorAssemblyLocationModesTest, OnlyInAWallTheLocationGripHasItsModes)
{
  const AssemblyLocationModesCase& c = GetParam();
  const QorGripPointArray2 grips = assemblyGrips(assembly(c.place), c.stretch);
  const auto& location = nth<QorGripWindowAssemblyLocation>(grips);
  EXPECT_EQ(location.constraint(), nullptr) << "the modes carry the constraints";
  // May be null, which the loop below takes as no modes.
  QorGripEditModeSwitchBase* modes = location.editModeSwitch();
  int withDimensions = 0;
  // Looks at one mode more than the three expected, so a fourth mode with a dimension would fail
  // the test as well.
  for (int mode = 0; modes && mode < 4; ++mode)
    withDimensions += modes->dimensionSetAt(mode, 0) ? 1 : 0;
  EXPECT_EQ(withDimensions, c.modes) << "each mode shows its distance";
}

// The three modes are along, within and vertical, moved one by one in QorAssemblyLocationTest. The
// grips for stretching have none, even in a wall.
INSTANTIATE_TEST_SUITE_P(
    Places, QorAssemblyLocationModesTest,
    ::testing::Values(AssemblyLocationModesCase{"Free", ElementPlace::kFree, false, 0},
                      AssemblyLocationModesCase{"InWall", ElementPlace::kInWall, false, 3},
                      AssemblyLocationModesCase{"InWallStretched", ElementPlace::kInWall, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A shaped unit's width cannot be changed by its sides, so they may only swing about each other.
// The count of one dimension ensures that no length is offered beside the angle.
TEST_F(QorGridElementGripTest, AShapedUnitsSidesTurnOnCirclesWithAnAngleAlone)
{
  const QorGripPointArray2 grips = unitGrips(unit(ElementPlace::kFree, true));
  for (int end = 0; end < 2; ++end) {
    const auto& side = nth<QorGripCurtainWallUnitStartAndEnd>(grips, end);
    EXPECT_TRUE(QorGripConstrainToCircle::cast(side.constraint().get())) << end;
    ASSERT_EQ(side.numDimensions(), 1) << end;
    EXPECT_TRUE(QorGripDimensionsAngle::cast(side.dimensionsAt(0))) << end;
  }
}

// A rise of 0 offers the new value alone; a rise of 300 offers a dimension that also takes a
// change. The grip stands at 1500 - 0 = 1500 or 1500 - 300 = 1200, both times at the start side
// for an arch.
TEST_F(QorGridElementGripTest, AZeroRiseTakesOnlyANewRise)
{
  for (const double rise : {0.0, 300.0}) {
    const QorGripPointArray2 grips =
        assemblyGrips(assembly(ElementPlace::kFree, false, kArch, rise));
    const auto& grip = nth<QorGripWindowAssemblyRise>(grips);
    ASSERT_EQ(grip.numDimensions(), 1);
    // The delta dimension is also a length dimension, so the plain length cast further down holds
    // for both rises and only this cast tells them apart.
    const bool delta = QorGripDimensionsLengthDelta::cast(grip.dimensionsAt(0)) != nullptr;
    EXPECT_EQ(delta, rise > 0.0) << rise;
    EXPECT_TRUE(QorGripDimensionsLength::cast(grip.dimensionsAt(0))) << rise;
    expectElementAt(grip.gripPoint(), {0, 0, 1500.0 - rise}, "down from the top by the rise");
  }
}

struct AssemblyShapeCase {
  const char* name;
  // The style's shape code, passed on as it is to setShapeCode().
  int shape;
  /// How far along the width the height grips and the rise grip stand, and
  /// how far below the top the rise may go.
  double heightAt, riseAt, riseRange;
};

class QorAssemblyShapeTest : public QorGridElementGripTest,
                             public ::testing::WithParamInterface<AssemblyShapeCase> {};

// Sizes are the same for the four shapes: 1200 by 1500 with a rise of 300. The rise grip is thus
// at z 1200 throughout, and only its place along the width and its range vary.
TEST_P(QorAssemblyShapeTest, TheTopsShapePlacesTheHeightAndRiseGrips)
{
  const AssemblyShapeCase& c = GetParam();
  const QorGripPointArray2 grips =
      assemblyGrips(assembly(ElementPlace::kFree, false, c.shape, 300));
  expectElementAt(nth<QorGripWindowAssemblyHeight>(grips, 0).gripPoint(), {c.heightAt, 0, 1500},
                  "the top's height grip");
  expectElementAt(nth<QorGripWindowAssemblyHeight>(grips, 1).gripPoint(), {c.heightAt, 0, 0},
                  "the bottom's height grip");
  const auto& rise = nth<QorGripWindowAssemblyRise>(grips);
  expectElementAt(rise.gripPoint(), {c.riseAt, 0, 1200}, "the rise grip");
  // The rise grip slides on a line segment whose length is the range offered to a drag. The
  // assertion guards the two point reads after it.
  const auto* segment = QorGripConstrainToLineSegment::cast(rise.constraint().get());
  ASSERT_TRUE(segment);
  EXPECT_NEAR(segment->startPoint().distanceTo(segment->endPoint()), c.riseRange, kElementTol);
}

// The arch's range of 600 is half its width of 1200; the others may use the full height of 1500.
INSTANTIATE_TEST_SUITE_P(Shapes, QorAssemblyShapeTest,
                         ::testing::Values(AssemblyShapeCase{"Arch", kArch, 600, 0, 600},
                                           AssemblyShapeCase{"GothicArch", 6, 0, 1200, 1500},
                                           AssemblyShapeCase{"PeakPentagon", 9, 0, 0, 1500},
                                           AssemblyShapeCase{"Trapezoid", 12, 600, 0, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnitViewSideCase {
  const char* name;
  // The direction handed to createGrips(). Its y part is what decides the side in these cases.
  KyGeVector3d view;
  // The expected y part of the dimension's offset direction, a unit vector: 1 or -1.
  double side;
};

class QorUnitViewSideTest : public QorGridElementGripTest,
                            public ::testing::WithParamInterface<UnitViewSideCase> {};

// Reads the dimension of the end side's lengthen grip.
TEST_P(QorUnitViewSideTest, TheWidthDimensionStandsOnTheSideFacingTheView)
{
  const UnitViewSideCase& c = GetParam();
  const QorGripPointArray2 grips = unitGrips(unit(), c.view);
  const auto& lengthen = nth<QorGripCurtainWallUnitLengthen>(grips, 1);
  const auto* length = QorGripDimensionsLength::cast(lengthen.dimensionsAt(0));
  ASSERT_TRUE(length);
  EXPECT_NEAR(length->offsetDirection().y, c.side, kElementTol);
}

// The dimension's side follows the sign of the view's y: 1 gives 1.0 and -1 gives -1.0. Straight
// down, where y is 0, it falls to the -1.0 side, so the case fixes which side a plan view gets.
INSTANTIATE_TEST_SUITE_P(
    Views, QorUnitViewSideTest,
    ::testing::Values(UnitViewSideCase{"FromFront", KyGeVector3d(0, 1, -1), 1.0},
                      UnitViewSideCase{"FromBehind", KyGeVector3d(0, -1, -1), -1.0},
                      UnitViewSideCase{"FromAbove", KyGeVector3d(0, 0, -1), -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- window-assembly sizes ----

struct AssemblyWidthCase {
  const char* name;
  ElementPlace place;
  int justification;
  bool flipX;
  // 0 is the start side and 1 the end side, as nth() counts the width grips.
  int side;
  // Measured outwards from the side; negative makes the assembly narrower.
  double wider;
  /// How far the location moves along X (free) or the along offset (in a wall).
  double moved;
};

class QorAssemblyWidthTest : public QorGridElementGripTest,
                             public ::testing::WithParamInterface<AssemblyWidthCase> {};

// The opposite side must stay where it is, but what has to change for that depends on the point
// that places the assembly: the location if it is free, the anchor's offset if it is in a wall.
TEST_P(QorAssemblyWidthTest, AWidthDragKeepsTheOtherSide)
{
  const AssemblyWidthCase& c = GetParam();
  // Made free and anchored in a second step, because assembly() has no arguments for the
  // justification and the flip. The anchor must be there before the state is read and the grips
  // are built.
  const KyDbObjectId id = assembly();
  anchor(id, c.place, c.justification, c.flipX);
  const ElementState before = state(id);
  const double offsetBefore = alongOffset(id);
  const QorGripPointArray2 grips = assemblyGrips(id);
  auto& grip = nth<QorGripWindowAssemblyWidth>(grips, c.side);
  // The grip's direction points out of its own side, so the same factor widens from the start and
  // from the end.
  EXPECT_EQ(move(id, grip, grip.direction() * c.wider), Kymo::eOk);
  const ElementState after = state(id);
  EXPECT_NEAR(after.data.length, before.data.length + c.wider, kElementTol);
  if (c.place == ElementPlace::kFree)
    EXPECT_NEAR(after.location.x - before.location.x, c.moved, kElementTol);
  else
    EXPECT_NEAR(alongOffset(id) - offsetBefore, c.moved, kElementTol);
}

// Centred at 1000, 1200 wide, the assembly spans 400 to 1600. Widened by 100 at the start it spans
// 300 to 1600, its centre is 950 and the offset changes by -50; at the end it is 1050 and +50.
// Flipped, the start side is the one at 1600, so the signs swap. Start-justified, the offset
// follows the start side itself: -100 when that is dragged, 0 when the end is.
INSTANTIATE_TEST_SUITE_P(
    Sides, QorAssemblyWidthTest,
    ::testing::Values(
        AssemblyWidthCase{"FreeStartSide", ElementPlace::kFree, 1, false, 0, 100.0, -100.0},
        AssemblyWidthCase{"FreeEndSide", ElementPlace::kFree, 1, false, 1, 100.0, 0.0},
        AssemblyWidthCase{"FreeNarrowerFromStart", ElementPlace::kFree, 1, false, 0, -100.0, 100.0},
        AssemblyWidthCase{"CentredStartSide", ElementPlace::kInWall, 0, false, 0, 100.0, -50.0},
        AssemblyWidthCase{"CentredEndSide", ElementPlace::kInWall, 0, false, 1, 100.0, 50.0},
        AssemblyWidthCase{"CentredFlippedStartSide", ElementPlace::kInWall, 0, true, 0, 100.0,
                          50.0},
        AssemblyWidthCase{"CentredFlippedEndSide", ElementPlace::kInWall, 0, true, 1, 100.0, -50.0},
        AssemblyWidthCase{"StartJustifiedStartSide", ElementPlace::kInWall, 1, false, 0, 100.0,
                          -100.0},
        AssemblyWidthCase{"StartJustifiedEndSide", ElementPlace::kInWall, 1, false, 1, 100.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct AssemblyLocationCase {
  const char* name;
  // How many times the mode is switched on from the first one.
  int mode;
  bool flipped;
  KyGeVector3d offset;
  /// How far the anchor's offset along, across or up the wall changes.
  double along, within, up;
};

class QorAssemblyLocationTest : public QorGridElementGripTest,
                                public ::testing::WithParamInterface<AssemblyLocationCase> {};

// Drives the grip as a drag would: the mode switch is prepared and started, stepped to the mode,
// the move applied, and the switch told of the end.
TEST_P(QorAssemblyLocationTest, EachModeMovesTheAssemblyItsWay)
{
  const AssemblyLocationCase& c = GetParam();
  const KyDbObjectId id = assembly(ElementPlace::kInWall);
  // Reads the three offsets as one vector: along, within, up. For a flipped case it also sets the
  // flips, which is why the anchor is opened for writing. The first call comes before the grips
  // are built, so they see the flipped anchor; the second sets the same flips again and changes
  // nothing.
  const auto offsets = [&] {
    KyDbOpenGuard<QorDbGeo> element(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToCurve> onCurve(element->anchorId(), KyDbOpenMode::eForWrite);
    if (c.flipped) {
      onCurve->setFlipY(true);
      onCurve->setFlipZ(true);
    }
    return KyGeVector3d(onCurve->xAnchor().offset(), onCurve->yAnchor().offset(),
                        onCurve->zAnchor().offset());
  };
  const KyGeVector3d before = offsets();
  const QorGripPointArray2 grips = assemblyGrips(id);
  auto& location = nth<QorGripWindowAssemblyLocation>(grips);
  QorGripEditModeSwitchBase* modes = location.editModeSwitch();
  ASSERT_TRUE(modes);
  ASSERT_EQ(modes->prepare(), Kymo::eOk);
  modes->gripOpStatus(0);
  // The mode must be chosen before the move, which follows the mode current at that time. No step
  // leaves the along mode, two steps reach the vertical one.
  for (int step = 0; step < c.mode; ++step)
    ASSERT_EQ(modes->nextMode(), Kymo::eOk);
  EXPECT_EQ(move(id, location, c.offset), Kymo::eOk);
  modes->gripOpStatus(2);
  const KyGeVector3d after = offsets();
  EXPECT_NEAR(after.x - before.x, c.along, kElementTol);
  EXPECT_NEAR(after.y - before.y, c.within, kElementTol);
  EXPECT_NEAR(after.z - before.z, c.up, kElementTol);
}

// A flipped anchor counts its offset the other way, so a drag of 30 across the wall changes it by
// -30 and one of 150 up by -150, while the assembly still follows the drag.
INSTANTIATE_TEST_SUITE_P(
    Modes, QorAssemblyLocationTest,
    ::testing::Values(AssemblyLocationCase{"Along", 0, false, {300, 0, 0}, 300, 0, 0},
                      AssemblyLocationCase{"Within", 1, false, {0, 30, 0}, 0, 30, 0},
                      AssemblyLocationCase{"WithinFlipped", 1, true, {0, 30, 0}, 0, -30, 0},
                      AssemblyLocationCase{"Vertical", 2, false, {0, 0, 150}, 0, 0, 150},
                      AssemblyLocationCase{"VerticalFlipped", 2, true, {0, 0, 150}, 0, 0, -150}),
    [](const auto& info) { return std::string(info.param.name); });

struct AssemblyHeightCase {
  const char* name;
  ElementPlace place;
  // 0 is the top grip and 1 the bottom grip.
  int side;
  /// How far the location moves up (free) or the up offset (in a wall, which
  /// measures the bottom).
  double moved;
};

class QorAssemblyHeightTest : public QorGridElementGripTest,
                              public ::testing::WithParamInterface<AssemblyHeightCase> {};

// The height's counterpart of the width test: both drags go outwards by 100, so the height grows
// from 1500 to 1600 whichever edge is taken.
TEST_P(QorAssemblyHeightTest, AHeightDragKeepsTheOtherEdge)
{
  const AssemblyHeightCase& c = GetParam();
  const KyDbObjectId id = assembly(c.place);
  const ElementState before = state(id);
  const double offsetBefore = alongOffset(id, true);
  const QorGripPointArray2 grips = assemblyGrips(id);
  auto& grip = nth<QorGripWindowAssemblyHeight>(grips, c.side);
  EXPECT_EQ(move(id, grip, grip.direction() * 100.0), Kymo::eOk);
  const ElementState after = state(id);
  EXPECT_NEAR(after.data.height, before.data.height + 100.0, kElementTol);
  if (c.place == ElementPlace::kFree)
    EXPECT_NEAR(after.location.z - before.location.z, c.moved, kElementTol);
  else
    EXPECT_NEAR(alongOffset(id, true) - offsetBefore, c.moved, kElementTol);
}

// The location and the wall's up offset both measure the bottom. Dragging the top leaves them
// alone, and dragging the bottom down lowers them by 100 so that the top stays.
INSTANTIATE_TEST_SUITE_P(
    Sides, QorAssemblyHeightTest,
    ::testing::Values(AssemblyHeightCase{"FreeTop", ElementPlace::kFree, 0, 0.0},
                      AssemblyHeightCase{"FreeBottom", ElementPlace::kFree, 1, -100.0},
                      AssemblyHeightCase{"InWallTop", ElementPlace::kInWall, 0, 0.0},
                      AssemblyHeightCase{"InWallBottom", ElementPlace::kInWall, 1, -100.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The end side stays at 1200, so a width of 2400 puts the start at 1200 - 2400 = -1200, and the
// setter reports that same shift as the grip's offset.
TEST_F(QorGridElementGripTest, ATypedWidthIsTheNewWidthKeepingTheEndSide)
{
  const KyDbObjectId id = assembly();
  const QorGripPointArray2 grips = assemblyGrips(id);
  auto& start = nth<QorGripWindowAssemblyWidth>(grips, 0);
  QorGripDimSetValueWindowAssemblyWidthNew setter(&start);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, setter, 2400.0, &moved), Kymo::eOk);
  EXPECT_NEAR(state(id).data.length, 2400.0, kElementTol);
  EXPECT_NEAR(state(id).location.x, -1200.0, kElementTol);
  expectElementAt(KyGePoint3d() + moved, {-1200, 0, 0}, "the grip follows its side");
  {
    // The inner block closes the element before state() opens it again for reading.
    KyDbOpenGuard<KyDbEntity> element(id, KyDbOpenMode::eForWrite);
    // The host sends the offset on to the grip once the value is in. Were it taken as a fresh
    // drag, the width would grow by another 1200 to 3600.
    EXPECT_EQ(start.moveGripPoint(element.get(), moved), Kymo::eOk) << "the host's move after it";
  }
  EXPECT_NEAR(state(id).data.length, 2400.0, kElementTol) << "is not applied again";
}

struct AssemblyRiseCase {
  const char* name;
  /// Dragged down from the top (positive) or up.
  double drag;
  // The rise expected after the drag, starting from 300.
  double rise;
};

class QorAssemblyRiseTest : public QorGridElementGripTest,
                            public ::testing::WithParamInterface<AssemblyRiseCase> {};

// The rise is measured from the top, so a drag down enlarges it. The offset is therefore the
// negative of the case's drag.
TEST_P(QorAssemblyRiseTest, TheRiseFollowsTheDragBelowTheHeight)
{
  const AssemblyRiseCase& c = GetParam();
  const KyDbObjectId id = assembly(ElementPlace::kFree, false, kArch, 300.0);
  const QorGripPointArray2 grips = assemblyGrips(id);
  auto& rise = nth<QorGripWindowAssemblyRise>(grips);
  // A drag that goes too far also returns eOk and simply leaves the rise alone, unlike a typed
  // value, which is refused with an error.
  EXPECT_EQ(move(id, rise, KyGeVector3d(0, 0, -c.drag)), Kymo::eOk);
  EXPECT_NEAR(state(id).data.rise, c.rise, kElementTol);
}

// 300 + 200 = 500 and 300 - 100 = 200 are taken. 300 + 1200 = 1500 reaches the height and 1800
// passes it; neither is cut back to a limit, the rise stays 300.
INSTANTIATE_TEST_SUITE_P(Drags, QorAssemblyRiseTest,
                         ::testing::Values(AssemblyRiseCase{"Down", 200.0, 500.0},
                                           AssemblyRiseCase{"Up", -100.0, 200.0},
                                           AssemblyRiseCase{"DownToTheHeight", 1200.0, 300.0},
                                           AssemblyRiseCase{"DownPastTheHeight", 1500.0, 300.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AssemblyTypedRiseCase {
  const char* name;
  // Whether the value is a change to the rise or the new rise itself.
  bool delta;
  bool signedDimension;
  double value;
  Kymo::ErrorStatus status;
  // The rise afterwards; 300 where the value is refused.
  double rise;
};

class QorAssemblyTypedRiseTest : public QorGridElementGripTest,
                                 public ::testing::WithParamInterface<AssemblyTypedRiseCase> {};

// The limits themselves are excluded: a rise of 0 and one equal to the height of 1500 are both
// refused.
TEST_P(QorAssemblyTypedRiseTest, ATypedRiseStaysAboveNothingAndBelowTheHeight)
{
  const AssemblyTypedRiseCase& c = GetParam();
  const KyDbObjectId id = assembly(ElementPlace::kFree, false, kArch, 300.0);
  const QorGripPointArray2 grips = assemblyGrips(id);
  auto& rise = nth<QorGripWindowAssemblyRise>(grips);
  QorEditDimension* dimension = c.signedDimension ? &mSigned : &mUnsigned;
  // Held through the base class, since the two setters differ in type but are applied alike.
  std::shared_ptr<QorGripDimSetValue> setter;
  if (c.delta)
    setter = typedInto<QorGripDimSetValueWindowAssemblyRiseDelta>(rise, dimension);
  else
    setter = typedInto<QorGripDimSetValueWindowAssemblyRiseNew>(rise, dimension);
  EXPECT_EQ(type(id, *setter, c.value), c.status);
  EXPECT_NEAR(state(id).data.rise, c.rise, kElementTol);
}

// A change of -100 gives 200, while -300 would give 0 and is refused. ChangeUnsigned would give a
// valid 400; it is refused because its dimension does not allow negative values. New values need
// no such dimension.
INSTANTIATE_TEST_SUITE_P(
    Values, QorAssemblyTypedRiseTest,
    ::testing::Values(
        AssemblyTypedRiseCase{"New", false, false, 600.0, Kymo::eOk, 600.0},
        AssemblyTypedRiseCase{"NewAtTheHeight", false, false, 1500.0, Kymo::eInvalidInput, 300.0},
        AssemblyTypedRiseCase{"NewZero", false, false, 0.0, Kymo::eInvalidInput, 300.0},
        AssemblyTypedRiseCase{"Change", true, true, -100.0, Kymo::eOk, 200.0},
        AssemblyTypedRiseCase{"ChangeToNothing", true, true, -300.0, Kymo::eInvalidInput, 300.0},
        AssemblyTypedRiseCase{"ChangeUnsigned", true, false, 100.0, Kymo::eInvalidInput, 300.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- unit grips ----

TEST_F(QorGridElementGripTest, ALengthenDragOutOfTheUnitsPlaneMovesNothingAlongTheNormal)
{
  // The drag goes 300 along the width and 500 up. Only the 300 counts, 1500 + 300 = 1800; the
  // upward part is dropped, whereas the side grips would use it to raise the bottom.
  const KyDbObjectId id = unit();
  const QorGripPointArray2 grips = unitGrips(id);
  auto& end = nth<QorGripCurtainWallUnitLengthen>(grips, 1);
  EXPECT_EQ(move(id, end, {300, 0, 500}), Kymo::eOk);
  const ElementState after = state(id);
  EXPECT_NEAR(after.data.length, 1800.0, kElementTol);
  EXPECT_NEAR(after.data.height, 2400.0, kElementTol);
  expectElementAt(after.location, {0, 0, 0}, "the start side stays");
}

struct UnitSideDragCase {
  const char* name;
  int end;
  KyGeVector3d offset;
  Kymo::ErrorStatus status;
  // Left at 0 in the refused cases, where the test compares with the earlier state instead.
  double width, height;
  KyGePoint3d location;
};

class QorUnitSideDragTest : public QorGridElementGripTest,
                            public ::testing::WithParamInterface<UnitSideDragCase> {};

// One side grip does three things: movement along the width stretches, movement across it turns
// about the other side, and movement up or down shifts the bottom while the top stays.
TEST_P(QorUnitSideDragTest, ASideDragStretchesTurnsAndRaisesTheBottom)
{
  const UnitSideDragCase& c = GetParam();
  const KyDbObjectId id = unit();
  const ElementState before = state(id);
  const QorGripPointArray2 grips = unitGrips(id);
  auto& side = nth<QorGripCurtainWallUnitStartAndEnd>(grips, c.end);
  EXPECT_EQ(move(id, side, c.offset), c.status);
  const ElementState after = state(id);
  // A refusal must leave the sizes, the location and the axes as they were, so the whole state is
  // compared.
  if (c.status != Kymo::eOk) {
    EXPECT_EQ(after, before);
    return;
  }
  EXPECT_NEAR(after.data.length, c.width, kElementTol);
  EXPECT_NEAR(after.data.height, c.height, kElementTol);
  expectElementAt(after.location, c.location, "its location");
}

// EndTurned takes the end from 1500,0 to 0,1500, still 1500 from the start, so the width holds.
// Raising the bottom by 400 leaves 2400 - 400 = 2000 and lowering it by 600 gives 3000; either
// side may do it. Raising it by 2400 would leave no height and bringing the end onto the start no
// width, so both are refused.
INSTANTIATE_TEST_SUITE_P(
    Drags, QorUnitSideDragTest,
    ::testing::Values(
        UnitSideDragCase{"EndOut", 1, {500, 0, 0}, Kymo::eOk, 2000, 2400, {0, 0, 0}},
        UnitSideDragCase{"StartOut", 0, {-500, 0, 0}, Kymo::eOk, 2000, 2400, {-500, 0, 0}},
        UnitSideDragCase{"EndTurned", 1, {-1500, 1500, 0}, Kymo::eOk, 1500, 2400, {0, 0, 0}},
        UnitSideDragCase{"BottomRaised", 1, {0, 0, 400}, Kymo::eOk, 1500, 2000, {0, 0, 400}},
        UnitSideDragCase{"BottomLowered", 0, {0, 0, -600}, Kymo::eOk, 1500, 3000, {0, 0, -600}},
        UnitSideDragCase{"UpByTheWholeHeight", 1, {0, 0, 2400}, Kymo::eInvalidInput, 0, 0, {}},
        UnitSideDragCase{"OntoTheOtherSide", 1, {-1500, 0, 0}, Kymo::eInvalidInput, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly 2400 is refused, but beyond that the unit has a height again: 3000 - 2400 = 600. The
// location stays with the dragged bottom at 3000, so the z axis must point down for the unit to
// reach the old top.
TEST_F(QorGridElementGripTest, ABottomRaisedPastTheTopTurnsTheUnitOverBelowIt)
{
  const KyDbObjectId id = unit();
  const QorGripPointArray2 grips = unitGrips(id);
  EXPECT_EQ(move(id, nth<QorGripCurtainWallUnitStartAndEnd>(grips, 1), {0, 0, 3000}), Kymo::eOk);
  const ElementState after = state(id);
  EXPECT_NEAR(after.data.height, 600.0, kElementTol);
  expectElementAt(after.location, {0, 0, 3000}, "the raised bottom");
  EXPECT_NEAR(after.zAxis.z, -1.0, kElementTol) << "it hangs down to the old top";
}

struct UnitHeightCase {
  const char* name;
  double drag;
  Kymo::ErrorStatus status;
  // The height afterwards; 2400 where the drag is refused.
  double height;
};

class QorUnitHeightTest : public QorGridElementGripTest,
                          public ::testing::WithParamInterface<UnitHeightCase> {};

// Differs from the bottom drag above: the top may not pass the bottom. A drag of -3000 is refused
// just like the exact -2400 and does not turn the unit over.
TEST_P(QorUnitHeightTest, TheTopFollowsTheDragAboveTheBottom)
{
  const UnitHeightCase& c = GetParam();
  const KyDbObjectId id = unit();
  const QorGripPointArray2 grips = unitGrips(id);
  EXPECT_EQ(move(id, nth<QorGripCurtainWallUnitHeight>(grips), {0, 0, c.drag}), c.status);
  EXPECT_NEAR(state(id).data.height, c.height, kElementTol);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, QorUnitHeightTest,
    ::testing::Values(UnitHeightCase{"Up", 600.0, Kymo::eOk, 3000.0},
                      UnitHeightCase{"Down", -400.0, Kymo::eOk, 2000.0},
                      UnitHeightCase{"DownToTheBottom", -2400.0, Kymo::eInvalidInput, 2400.0},
                      UnitHeightCase{"BelowTheBottom", -3000.0, Kymo::eInvalidInput, 2400.0}),
    [](const auto& info) { return std::string(info.param.name); });

/// The setter of the class made for the grip of the class on the side.
using UnitSetterMaker = std::shared_ptr<QorGripDimSetValue> (*)(const QorGripPointArray2& grips,
                                                                int end);
// Gives the makers one signature, so a table of cases can hold them as plain function pointers
// although setter and grip types differ. The setter points into the grip array, so the array must
// live as long as the setter.
template <class Setter, class Grip>
std::shared_ptr<QorGripDimSetValue> unitSetter(const QorGripPointArray2& grips, int end)
{
  // A unit has a single height grip, so the height cases must pass end 0; nth() throws for 1.
  return std::make_shared<Setter>(&QorGridElementGripTest::nth<Grip>(grips, end));
}
constexpr auto kHeightNew =
    &unitSetter<QorGripDimSetValueCurtainWallUnitHeightNew, QorGripCurtainWallUnitHeight>;
constexpr auto kHeightDelta =
    &unitSetter<QorGripDimSetValueCurtainWallUnitHeightDelta, QorGripCurtainWallUnitHeight>;
// Works on the lengthen grip, while kSideNew below sets the width through the side grip, which a
// shaped unit has too.
constexpr auto kWidthNew =
    &unitSetter<QorGripDimSetValueCurtainWallUnitLengthenNew, QorGripCurtainWallUnitLengthen>;
constexpr auto kWidthDelta =
    &unitSetter<QorGripDimSetValueCurtainWallUnitLengthenDelta, QorGripCurtainWallUnitLengthen>;
constexpr auto kSideNew =
    &unitSetter<QorGripDimSetValueCurtainWallUnitStartAndEndNew, QorGripCurtainWallUnitStartAndEnd>;
constexpr auto kSideDelta = &unitSetter<QorGripDimSetValueCurtainWallUnitStartAndEndDelta,
                                        QorGripCurtainWallUnitStartAndEnd>;
// Takes its value as an angle in radians, not as a length.
constexpr auto kTurnSide = &unitSetter<QorGripDimSetValueCurtainWallUnitStartAndEndAngle,
                                       QorGripCurtainWallUnitStartAndEnd>;

struct UnitTypedCase {
  const char* name;
  bool shaped;
  // Makes the setter from the grips built within the test, since no grip exists yet when the table
  // is set up.
  UnitSetterMaker setter;
  int end;
  bool signedDimension;
  // A length or, for kTurnSide, an angle; for the change setters the amount added.
  double value;
  Kymo::ErrorStatus status;
  // Refused cases leave these and the location out. They are then zero and not read.
  double width, height;
  KyGePoint3d location;
};

class QorUnitTypedTest : public QorGridElementGripTest,
                         public ::testing::WithParamInterface<UnitTypedCase> {};

// Runs the whole path of a typed value: make the setter for the grip, give it a dimension, apply
// the value, then pass the returned offset to the grip as the host does.
TEST_P(QorUnitTypedTest, ATypedValueMovesTheGripsSideOrTop)
{
  const UnitTypedCase& c = GetParam();
  const KyDbObjectId id = unit(ElementPlace::kFree, c.shaped);
  const ElementState before = state(id);
  const QorGripPointArray2 grips = unitGrips(id);
  std::shared_ptr<QorGripDimSetValue> setter = c.setter(grips, c.end);
  // Set in all cases, though only some setters depend on whether negative values are allowed.
  setter->setEditDimension(c.signedDimension ? &mSigned : &mUnsigned);
  KyGeVector3d moved;
  EXPECT_EQ(type(id, *setter, c.value, &moved), c.status);
  const ElementState after = state(id);
  if (c.status != Kymo::eOk) {
    EXPECT_EQ(after, before);
    // A refusal must also report no offset, or the grip would be moved away from an unchanged
    // unit.
    EXPECT_TRUE(moved.isZeroLength());
    return;
  }
  EXPECT_NEAR(after.data.length, c.width, kElementTol);
  EXPECT_NEAR(after.data.height, c.height, kElementTol);
  expectElementAt(after.location, c.location, "its location");
  // The host moves the grip by the offset after the value: the same unit.
  EXPECT_EQ(move(id, *setter->grip(), moved), Kymo::eOk);
  // Covers the axes as well, which the checks above leave out. Were the offset applied on top of
  // the value, WidthAtEnd would go from 2000 to 2500.
  EXPECT_EQ(state(id), after);
}

/// A quarter turn.
const double kTurn = std::numbers::pi / 2.0;

// With the end fixed at 1500, a width of 2000 at the start puts the start at -500, and one of 1000
// puts it at 500. StartTurn swings the start about the end: from 1500 to the left of it, a quarter
// turn brings it to 1500,-1500. A shaped unit refuses new widths and changes but still turns, its
// width staying 1500.
INSTANTIATE_TEST_SUITE_P(
    Values, QorUnitTypedTest,
    ::testing::Values(
        UnitTypedCase{
            "HeightNew", false, kHeightNew, 0, false, 3000, Kymo::eOk, 1500, 3000, {0, 0, 0}},
        UnitTypedCase{"HeightNewZero", false, kHeightNew, 0, false, 0, Kymo::eInvalidInput},
        UnitTypedCase{
            "HeightChange", false, kHeightDelta, 0, true, -400, Kymo::eOk, 1500, 2000, {0, 0, 0}},
        UnitTypedCase{"HeightChangeToNothing", false, kHeightDelta, 0, true, -2400,
                      Kymo::eInvalidInput},
        UnitTypedCase{"HeightChangeUnsigned", false, kHeightDelta, 0, false, 100,
                      Kymo::eInvalidInput},
        UnitTypedCase{
            "WidthAtStart", false, kWidthNew, 0, false, 2000, Kymo::eOk, 2000, 2400, {-500, 0, 0}},
        UnitTypedCase{
            "WidthAtEnd", false, kWidthNew, 1, false, 2000, Kymo::eOk, 2000, 2400, {0, 0, 0}},
        UnitTypedCase{"WidthNewZero", false, kWidthNew, 1, false, 0, Kymo::eInvalidInput},
        UnitTypedCase{"WidthNewNegative", false, kWidthNew, 0, false, -200, Kymo::eInvalidInput},
        UnitTypedCase{
            "WidthChange", false, kWidthDelta, 1, true, 300, Kymo::eOk, 1800, 2400, {0, 0, 0}},
        UnitTypedCase{
            "SideNewAtStart", false, kSideNew, 0, false, 1000, Kymo::eOk, 1000, 2400, {500, 0, 0}},
        UnitTypedCase{
            "SideChange", false, kSideDelta, 1, true, -500, Kymo::eOk, 1000, 2400, {0, 0, 0}},
        UnitTypedCase{"ShapedSideNew", true, kSideNew, 1, false, 1000, Kymo::eInvalidInput},
        UnitTypedCase{"ShapedSideChange", true, kSideDelta, 1, true, 100, Kymo::eInvalidInput},
        UnitTypedCase{
            "EndTurned", false, kTurnSide, 1, true, kTurn, Kymo::eOk, 1500, 2400, {0, 0, 0}},
        UnitTypedCase{
            "StartTurn", false, kTurnSide, 0, true, kTurn, Kymo::eOk, 1500, 2400, {1500, -1500, 0}},
        UnitTypedCase{
            "ShapedEndTurned", true, kTurnSide, 1, true, kTurn, Kymo::eOk, 1500, 2400, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The end goes from 1500,0 to 0,1500, a point on the circle of radius 1500 about the start, so the
// turn needs no stretch. The x axis then points along Y, which the plain side drags do not check.
TEST_F(QorGridElementGripTest, AShapedUnitTurnsByDragOnItsCircle)
{
  const KyDbObjectId id = unit(ElementPlace::kFree, true);
  const QorGripPointArray2 grips = unitGrips(id);
  EXPECT_EQ(move(id, nth<QorGripCurtainWallUnitStartAndEnd>(grips, 1), {-1500, 1500, 0}),
            Kymo::eOk);
  const ElementState after = state(id);
  EXPECT_NEAR(after.data.length, 1500.0, kElementTol);
  EXPECT_NEAR(after.xAxis.y, 1.0, kElementTol) << "turned a quarter about the start side";
}

TEST_F(QorGridElementGripTest, TheUnitsLocationGripMovesItAndTakesNoMoveAsNothing)
{
  const KyDbObjectId id = unit();
  const QorGripPointArray2 grips = unitGrips(id);
  auto& location = nth<QorGripCurtainWallUnitLocation>(grips);
  // An empty move is a success, not an error. The position checked after the second move also
  // shows that this one shifted nothing.
  EXPECT_EQ(move(id, location, {}), Kymo::eOk);
  EXPECT_EQ(move(id, location, {200, 300, 0}), Kymo::eOk);
  expectElementAt(state(id).location, {200, 300, 0}, "moved");
}

// Refusals are checked from both ends: grips given no element, and factories given an entity of
// another kind.
TEST_F(QorGridElementGripTest, AGripOfAnotherElementIsRefused)
{
  const KyDbObjectId id = unit();
  const QorGripPointArray2 grips = unitGrips(id);
  // A null element must give an error status and not be dereferenced. The edit grid grip is left
  // out, so its answer is not fixed here.
  for (const auto& grip : grips) {
    if (grip->isA()->name() == kUnitEditGrid)
      continue;
    EXPECT_EQ(grip->applyGripMove(nullptr, {100, 0, 0}), Kymo::eWrongObjectType)
        << grip->isA()->name();
  }
  KyDbOpenGuard<KyDbEntity> wall(addWall(), KyDbOpenMode::eForRead);
  // Shared by the three calls and checked once at the end, so a factory that adds a grip before
  // refusing would be noticed.
  QorGripPointArray2 none;
  EXPECT_EQ(mUnitPick.createGrips(wall.get(), 10.0, kElementView, none), Kymo::eWrongObjectType);
  EXPECT_EQ(mAssemblyPick.createGrips(wall.get(), 10.0, kElementView, none),
            Kymo::eWrongObjectType);
  EXPECT_EQ(mAssemblyPick.getGripPoints(wall.get(), 10.0, kElementView, none),
            Kymo::eWrongObjectType);
  EXPECT_TRUE(none.empty());
}

} // namespace
