// QorDimGripSetUpTest.cpp - how each grip of a dimension group stands and
// moves in the group's own plane, looks, registers and answers the grip
// framework, and how the edit-override mode of a group lasts and keeps the
// offsets of every chain.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorGripConstraints.h"
#include "QorGripFactoryDimension.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorSpaces.h"
#include "QorUiCmdDimension.h"
#include "QorZelmModuleTest.h"

namespace {

using GripMaker = std::function<std::unique_ptr<QorGripDimension>()>;

// A kind of grip with a maker that returns a new one on each call. The grips are made without a
// group, which is enough for tests of axes, looks and registration data.
struct DimGripKind {
  const char* name;
  GripMaker make;
  /// Moves across the dimension line only, its glyph turned by a quarter.
  bool acrossTheLine;
};
// The order of this table is shared: kLooks, kGripData and the tooltip list are matched to it by
// index. A kind added or moved here must be added or moved there as well.
const DimGripKind kGripKinds[] = {
    {"EditInPlace", [] { return std::make_unique<QorGripDimensionEditInPlace>(nullptr, nullptr); },
     false},
    {"Location", [] { return std::make_unique<QorGripDimensionLocation>(nullptr, nullptr); }, true},
    {"Chain", [] { return std::make_unique<QorGripDimensionChain>(nullptr, nullptr, 0); }, true},
    {"ExtensionLine",
     [] { return std::make_unique<QorGripDimensionExtensionLine>(nullptr, nullptr, 0); }, true},
    {"Text", [] { return std::make_unique<QorGripDimensionText>(nullptr, nullptr, 0); }, false},
};

struct DimGripPlane {
  const char* name;
  KyGeVector3d xAxis;
  KyGeVector3d yAxis;
  KyGeVector3d normal;
};
// In each plane the normal is the cross product of the x and y axes. On the wall, for example,
// (1,0,0) x (0,0,1) gives (0,-1,0). A new entry must keep to this, or the expected quarter turn no
// longer describes a rotation about the normal.
const DimGripPlane kPlanes[] = {
    {"WorldPlan", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"SeenFromBelow", {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    {"AlongWorldY", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {"OnAWallFacingMinusY", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
};

// Serves the failure messages only; the comparisons work on the vectors themselves.
std::string text(const KyGeVector3d& v)
{
  return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
}

class QorDimGripSetUpTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("dimgrips.qdf")->database();
    mOutput.take();
  }
  void TearDown() override
  {
    // The edit states sit in a manager that is one instance for the whole process, so they would
    // outlast the test. They are removed while the base fixture is still set up, for groups that
    // never had a state too.
    for (const KyDbObjectId id : mGroups)
      QorEditStateManager::instance().removeState(id);
    QorZelmModuleTest::TearDown();
  }
  /// A group 1000 below the X axis measuring (0,0), (3000,0) and (6000,0)
  /// in both chains of its style.
  KyDbObjectId addGroup()
  {
    KyDbObjectId id;
    // EXPECT is used and not ASSERT because ASSERT returns without a value, which a function
    // returning an id does not allow.
    EXPECT_EQ(qorDimCreateGroup({0, -1000, 0}, KyGeVector3d::kXAxis,
                                qorDefaultDimensionStyle(mDrawing), "DIMLINE", id),
              Kymo::eOk);
    // The chain index -1 addresses all chains of the group at once, where 0 or 1 would pick a
    // single one.
    EXPECT_EQ(qorDimAddPointsToChains(id, -1, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}), Kymo::eOk);
    mOutput.take();
    mGroups.push_back(id);
    return id;
  }
  // Puts the group into edit-override mode. The values are offsets by chain index, and an empty
  // list enters the mode with none given. The manager takes over the state, so it must be looked
  // up again by the group's id afterwards.
  static void enterOverrides(KyDbObjectId id, const std::vector<double>& values)
  {
    auto state = std::make_unique<QorEditStateGripDimensionEditOverride>();
    state->setValues(values);
    ASSERT_EQ(QorEditStateManager::instance().attach(id, std::move(state)), Kymo::eOk);
  }
  /// Drags a chain grip the way the grip framework does, on the group open for write.
  static void dragChain(KyDbObjectId id, int chain, const KyGeVector3d& offset)
  {
    // The grip knows its chain only by index and gets the group as an argument, so one made with
    // null pointers will do. The guard closes the group again at the end of the helper, and
    // callers can then open it in another mode.
    QorGripDimensionChain grip(nullptr, nullptr, chain);
    KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(grip.applyGripMove(group.get(), offset), Kymo::eOk);
  }
  static KyDbObjectId dispPropsOf(KyDbObjectId id, Kymo::ErrorStatus* status = nullptr)
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    // Starts out null and is returned as it stands when the lookup fails, so a caller sees a null
    // id along with the error status.
    KyDbObjectId props;
    const Kymo::ErrorStatus es = qorDimGroupDispPropsId(*group, props);
    if (status)
      *status = es;
    return props;
  }
  KyDbDatabase* mDrawing = nullptr;
  std::vector<KyDbObjectId> mGroups;
};

TEST_F(QorDimGripSetUpTest, EachGripTakesTheGroupsPlaneForItsAxesAndItsConstraint)
{
  for (const DimGripPlane& plane : kPlanes)
    for (const DimGripKind& kind : kGripKinds) {
      SCOPED_TRACE(std::string(plane.name) + " " + kind.name);
      // The frame is made without a group and its three directions are then replaced, so the
      // expected axes depend on the plane in the table alone.
      QorDimGripFrame frame(nullptr);
      frame.xAxis = plane.xAxis;
      frame.yAxis = plane.yAxis;
      frame.normal = plane.normal;
      const std::unique_ptr<QorGripDimension> grip = kind.make();
      ASSERT_EQ(grip->setUp(frame, {10, 20, 30}), Kymo::eOk);
      // Turned by a quarter, the glyph points along the group's -Y.
      const KyGeVector3d x = kind.acrossTheLine ? -plane.yAxis : plane.xAxis;
      // In the world plan a turned glyph has x = (0,-1,0) and y = (1,0,0). Their cross product is
      // still (0,0,1), so the glyph is rotated and not mirrored.
      const KyGeVector3d y = kind.acrossTheLine ? plane.xAxis : plane.yAxis;
      EXPECT_TRUE(grip->xAxis().isEqualTo(x)) << text(grip->xAxis());
      EXPECT_TRUE(grip->yAxis().isEqualTo(y)) << text(grip->yAxis());
      ASSERT_TRUE(grip->constraint());
      if (kind.acrossTheLine) {
        const auto* line = QorGripConstrainToLine::cast(grip->constraint().get());
        ASSERT_TRUE(line) << grip->constraint()->isA()->name();
        // A parallel test accepts either sense, as a line or a plane allows the same moves
        // whichever way its direction or normal points. The glyph axes above are compared with
        // their sign.
        EXPECT_TRUE(line->direction().isParallelTo(plane.yAxis)) << text(line->direction());
        ASSERT_TRUE(line->planeNormal());
        EXPECT_TRUE(line->planeNormal()->isParallelTo(plane.normal));
      } else {
        const auto* inPlane = QorGripConstrainToPlane::cast(grip->constraint().get());
        ASSERT_TRUE(inPlane) << grip->constraint()->isA()->name();
        EXPECT_TRUE(inPlane->normal().isParallelTo(plane.normal)) << text(inPlane->normal());
      }
    }
}

TEST_F(QorDimGripSetUpTest, AGroupSeenFromBelowTurnsItsLocationGripAboutItsOwnNormal)
{
  const KyDbObjectId id = addGroup();
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForWrite);
    // The write guard has a scope of its own, so the group is closed with its new normal before it
    // is opened for read below.
    ASSERT_EQ(group->setNormal(-KyGeVector3d::kZAxis), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(group->normal().isEqualTo(-KyGeVector3d::kZAxis));
  QorGripFactoryDimensionPick factory;
  QorGripPointArray2 grips;
  // The view direction handed in is +Z while the group's normal is -Z. A grip that took its axes
  // from the view and not from the group would therefore fail the checks that follow.
  ASSERT_EQ(factory.getGripPoints(group.get(), 10.0, KyGeVector3d::kZAxis, grips), Kymo::eOk);
  ASSERT_EQ(grips.size(), 1u);
  EXPECT_TRUE(grips[0]->xAxis().isEqualTo(-group->yAxis())) << text(grips[0]->xAxis());
  EXPECT_TRUE(grips[0]->yAxis().isEqualTo(group->xAxis())) << text(grips[0]->yAxis());
  const auto* line = QorGripConstrainToLine::cast(grips[0]->constraint().get());
  ASSERT_TRUE(line && line->planeNormal());
  EXPECT_TRUE(line->planeNormal()->isParallelTo(KyGeVector3d::kZAxis));
}

struct DimGripLook {
  const char* name;
  int outline;
  int colourEntry;
};
// Entries follow the order of kGripKinds, and the test asserts the names pair by pair before it
// compares anything.
const DimGripLook kLooks[] = {
    {"EditInPlace", 2, 2},    {"Location", 12, 0}, {"Chain", 12, 0},
    {"ExtensionLine", 12, 0}, {"Text", 8, 0},
};

TEST_F(QorDimGripSetUpTest, EachGripShowsItsOwnOutlineInTheObjectColours)
{
  const QorGripManager* manager = QorCoreServices::existingInstance()->gripManager();
  ASSERT_TRUE(manager);
  // With equal colours the check in the loop could not tell a grip using entry 0 from one using
  // entry 2.
  ASSERT_NE(manager->colorFor(0, 0), manager->colorFor(0, 2)) << "the entries must differ";
  for (std::size_t i = 0; i < std::size(kLooks); ++i) {
    SCOPED_TRACE(kLooks[i].name);
    ASSERT_EQ(std::string(kGripKinds[i].name), kLooks[i].name);
    const std::unique_ptr<QorGripDimension> grip = kGripKinds[i].make();
    ASSERT_TRUE(grip->glyph());
    EXPECT_EQ(grip->glyph()->kind(), kLooks[i].outline);
    // The expected colour is asked of the manager and not written down, so the test holds whatever
    // colours are set.
    EXPECT_EQ(grip->glyph()->color().value(), manager->colorFor(0, kLooks[i].colourEntry));
  }
}

struct DimGripDataCase {
  const char* name;
  int reorientKind;
  int hideKind;
  int rank;
  int flags;
};
// The flags of the edit-in-place grip are 0x40 with the bit 0x20 added, giving 0x60; the other
// kinds carry 0x40 alone. The order is that of kGripKinds.
const DimGripDataCase kGripData[] = {
    {"EditInPlace", 0, 0, 1, 0x60},   {"Location", 0, 0, 1, 0x40}, {"Chain", 0, 0, 2, 0x40},
    {"ExtensionLine", 0, 0, 3, 0x40}, {"Text", 0, 0, 1, 0x40},
};

TEST_F(QorDimGripSetUpTest, NoGripTurnsOrHidesWithTheViewAndOnlyTheClickGripIsAnUndoStep)
{
  for (std::size_t i = 0; i < std::size(kGripData); ++i) {
    SCOPED_TRACE(kGripData[i].name);
    ASSERT_EQ(std::string(kGripKinds[i].name), kGripData[i].name);
    const QorGripData* data = kGripKinds[i].make()->gripData();
    EXPECT_EQ(data->reorientKind(), kGripData[i].reorientKind);
    EXPECT_EQ(data->hideKind(), kGripData[i].hideKind);
    EXPECT_EQ(data->rank(), kGripData[i].rank);
    EXPECT_EQ(data->flags(), kGripData[i].flags);
  }
}

// A class with the functions that reach and register it. Pointers to functions are kept, not
// descriptors, because the table is filled before the module has registered its classes. A null
// display name skips that check.
struct DimGripClassCase {
  KyRxClass* (*desc)();
  void (*rxInit)();
  const char* name;
  const char* parent;
  /// What the class's record names it; a grip shows it as its tooltip unless it says more.
  const char* displayName;
};
const DimGripClassCase kClasses[] = {
    {&QorEditStateGripDimensionEditOverride::desc, &QorEditStateGripDimensionEditOverride::rxInit,
     "QorEditStateGripDimensionEditOverride", "QorEditStateGrip", nullptr},
    {&QorGripDimension::desc, &QorGripDimension::rxInit, "QorGripDimension", "QorGrip",
     "Dimension grip"},
    {&QorGripDimensionChain::desc, &QorGripDimensionChain::rxInit, "QorGripDimensionChain",
     "QorGripDimension", "Chain offset"},
    {&QorGripDimensionExtensionLine::desc, &QorGripDimensionExtensionLine::rxInit,
     "QorGripDimensionExtensionLine", "QorGripDimension", "Extension line length"},
    {&QorGripDimensionEditInPlace::desc, &QorGripDimensionEditInPlace::rxInit,
     "QorGripDimensionEditInPlace", "QorGripDimension", "Edit overrides"},
    {&QorGripDimensionLocation::desc, &QorGripDimensionLocation::rxInit, "QorGripDimensionLocation",
     "QorGripDimension", "Group location"},
    {&QorGripDimensionText::desc, &QorGripDimensionText::rxInit, "QorGripDimensionText",
     "QorGripDimension", "Dimension text"},
};

TEST_F(QorDimGripSetUpTest, TheGripClassesRegisterOnceUnderTheirNamesAndDisplayNames)
{
  for (const DimGripClassCase& c : kClasses) {
    SCOPED_TRACE(c.name);
    KyRxClass* cls = c.desc();
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->name(), c.name);
    ASSERT_TRUE(cls->myParent());
    EXPECT_EQ(cls->myParent()->name(), c.parent);
    if (c.displayName) {
      std::string name;
      EXPECT_EQ(qorClassDisplayName(cls, name), Kymo::eOk);
      EXPECT_EQ(name, c.displayName);
    }
    // The object made through the descriptor belongs to the test. Its own isA() must lead back to
    // the same descriptor, which shows that the class creates itself and not its parent.
    const std::unique_ptr<KyRxObject> made(cls->create());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isA(), cls);
  }
  // The module registering its classes again finds them and makes none anew.
  for (const DimGripClassCase& c : kClasses) {
    // Code that has kept a descriptor pointer relies on its staying the same, so a second rxInit
    // must leave desc() returning the same address.
    KyRxClass* before = c.desc();
    c.rxInit();
    EXPECT_EQ(c.desc(), before) << c.name;
  }
}

TEST_F(QorDimGripSetUpTest, GripsThatOnlyMoveShowTheirClassNameAsTooltip)
{
  // The edit-in-place grip tells which way its next click goes instead.
  const char* const tips[] = {nullptr, "Group location", "Chain offset", "Extension line length",
                              "Dimension text"};
  // Tips are matched to kGripKinds by index, and the null entry skips the first kind.
  for (std::size_t i = 0; i < std::size(tips); ++i)
    if (tips[i])
      EXPECT_STREQ(kGripKinds[i].make()->toolTip(nullptr), tips[i]) << kGripKinds[i].name;
}

// A maker of an edit state, and whether that state is still attached to its group once the host
// reports that it is done with the grips.
struct DimGripStateCase {
  const char* name;
  std::function<std::unique_ptr<QorEditState>()> make;
  bool lasts;
};
const DimGripStateCase kStates[] = {
    {"EditOverride", [] { return std::make_unique<QorEditStateGripDimensionEditOverride>(); },
     true},
    {"Pick", [] { return std::make_unique<QorEditStateGripPick>(); }, false},
};

TEST_F(QorDimGripSetUpTest, TheOverrideModeOutlastsTheHostFinishingWithTheGrips)
{
  for (const DimGripStateCase& c : kStates) {
    SCOPED_TRACE(c.name);
    // A new group for each state, so that the second case does not meet the override state which
    // the first leaves attached.
    const KyDbObjectId id = addGroup();
    ASSERT_EQ(QorEditStateManager::instance().attach(id, c.make()), Kymo::eOk);
    {
      KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForRead);
      // The status 0 is the host's notice that it has finished with the grips. The pick state is
      // dropped on it, while the override state stays until it is removed by hand.
      QorEditStateManager::instance().gripStatus(group.get(), 0);
    }
    EXPECT_EQ(QorEditStateManager::instance().stateFor(id) != nullptr, c.lasts);
    EXPECT_EQ(qorEditOverrideStateOf(id) != nullptr, c.lasts);
  }
}

TEST_F(QorDimGripSetUpTest, TheOverrideGripsKeepTheOffsetOfEveryChain)
{
  const KyDbObjectId id = addGroup();
  // Chain 0 dragged 100 in from 300 keeps 200; chain 1 keeps its default.
  enterOverrides(id, {300.0, 500.0});
  dragChain(id, 0, {0, 100, 0});
  // Dropping the state and entering the mode again with no values shows where the offsets are
  // kept: the 200 and 500 found below cannot come from the old state, only from what the drag
  // stored.
  QorEditStateManager::instance().removeState(id);
  enterOverrides(id, {});
  QorGripFactoryDimensionEditOverride factory;
  KyDbOpenGuard<KyDbEntity> group(id, KyDbOpenMode::eForRead);
  QorGripPointArray2 grips;
  // Making the grips also fills the empty state that is already attached, which is why the state
  // is looked up only after this call.
  ASSERT_EQ(factory.createGrips(group.get(), 10.0, KyGeVector3d::kZAxis, grips), Kymo::eOk);
  const QorEditStateGripDimensionEditOverride* state = qorEditOverrideStateOf(id);
  ASSERT_TRUE(state);
  // Filled with -1 so that a value the state does not write shows up as a difference. Index 2 is
  // the first one past the two chains and must give an error.
  std::vector<double> kept(2, -1.0);
  EXPECT_EQ(state->value(0, kept[0]), Kymo::eOk);
  EXPECT_EQ(state->value(1, kept[1]), Kymo::eOk);
  EXPECT_EQ(kept, (std::vector<double>{200.0, 500.0}));
  double past = -1.0;
  EXPECT_EQ(state->value(2, past), Kymo::eInvalidIndex);
}

struct DispPropsLossCase {
  const char* name;
  /// What goes from the drawing: the display properties or the whole style.
  bool styleToo;
};
const DispPropsLossCase kLosses[] = {
    {"PropertiesErased", false},
    {"StyleErased", true},
};

TEST_F(QorDimGripSetUpTest, AGroupWhosePropertiesCannotBeFoundSaysSo)
{
  for (const DispPropsLossCase& c : kLosses) {
    SCOPED_TRACE(c.name);
    // Each in a drawing of its own: the groups of one drawing share its style.
    mDrawing = kyDocManagerPtr()->newDocument(std::string(c.name) + ".qdf")->database();
    // The group takes the default style of mDrawing, so the member has to point to the new drawing
    // before this call.
    const KyDbObjectId id = addGroup();
    enterOverrides(id, {5.0, 7.0});
    // The smallest of drags is enough: storing the changed offset is what gives the style display
    // properties of its own, and there would be nothing to erase without them.
    dragChain(id, 0, {0, 1, 0});
    // Begins as an error so that the eOk checked below must have been written by the lookup.
    Kymo::ErrorStatus es = Kymo::eInvalidInput;
    const KyDbObjectId props = dispPropsOf(id, &es);
    ASSERT_EQ(es, Kymo::eOk);
    ASSERT_FALSE(props.isNull()) << "the drag gave the style its display properties";
    KyDbObjectId style;
    {
      KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
      style = group->styleId();
    }
    // Both ids were read beforehand, as the lookup no longer finds the properties afterwards. The
    // guard is a temporary, so the erased object is closed again before the lookup is repeated.
    if (c.styleToo)
      ASSERT_EQ(KyDbOpenGuard<QorDbDimensionStyle>(style, KyDbOpenMode::eForWrite)->erase(),
                Kymo::eOk);
    else
      ASSERT_EQ(KyDbOpenGuard<QorDbDispPropsDimGroup>(props, KyDbOpenMode::eForWrite)->erase(),
                Kymo::eOk);
    // Whether the properties or the style that leads to them is gone, the outcome is the same: a
    // null id and eNotAvailable.
    EXPECT_TRUE(dispPropsOf(id, &es).isNull()) << "the answer is left alone";
    EXPECT_EQ(es, Kymo::eNotAvailable);
  }
}

} // namespace
