// QorOpeningGripsTest.cpp - the grips of doors, windows and openings: which
// grips each gets, how a drag or a typed value changes its size and place
// and keeps the far edge in its wall, the flips, and refusals that leave
// the drawing as it was.
#include <algorithm>

#include "KyRxClass.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGripConstraints.h"
#include "QorGripEditMode.h"
#include "QorGripManager.h"
#include "QorOpeningGripFactories.h"
#include "QorOpeningGripGeometry.h"
#include "QorOpeningLocationGrips.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"

namespace {

// Absolute, in drawing units. Sizes and offsets in these tests run to thousands, so this allows
// for rounding in the arithmetic and nothing more.
constexpr double kTol = 1e-9;
// Every factory call in these tests gets this one direction, straight down the z axis, so that
// differences between grips come from the opening and not from how it is looked at.
const KyGeVector3d kDown = -KyGeVector3d::kZAxis;

// Holds a drawing and one grip factory for each kind of opening. A test adds an opening, free or
// in a wall, opens it for write, has its factory build the grips, picks one by class and applies a
// move, a typed value or a click. The result is then read back from the opening or its anchor. The
// grip manager is shared by the whole module, so a setting changed on it has to be put back before
// the next test.
class QorOpeningGripsTest : public QorEdifexDocumentTest {
protected:
  // Whatever the view of the test's drawing, every grip shows.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // A failure here ends SetUp before the factories are made. The test body is then skipped, so
    // no test meets a null factory, but TearDown still runs.
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
    // Made once the module's classes are there.
    mDoorFactory = std::make_unique<QorGripFactoryOpenFillerPickDoor>();
    mOpeningFactory = std::make_unique<QorGripFactoryOpeningBasePickOpening>();
  }
  void TearDown() override
  {
    // Checked again because TearDown also runs after SetUp has failed for want of a manager. The
    // setting goes back while the document is still up, before the base class takes it down.
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    QorEdifexDocumentTest::TearDown();
  }
  // The wall runs from the origin 6000 along x and stands at height 0. An along offset of 2000
  // therefore lies well inside it, and a height above the wall's foot is the same number as the
  // world z.
  KyDbObjectId addWall()
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {6000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// An opening in a new wall, its along offset 2000 measuring what the
  /// justification says (0 middle, 1 start, 2 end).
  template <class Opening>
  KyDbObjectId addInWall(int justification = 1, bool flipX = false, bool flipY = false)
  {
    // Wall and opening are both in the drawing before the anchor is made, since the anchor names
    // its wall by id and the opening has to be opened by id to receive the anchor.
    const KyDbObjectId wall = addWall();
    const KyDbObjectId id = add(std::make_unique<Opening>());
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(2000);
    anchor->xAnchor().setObjectJustification(justification);
    // The flips, like the offset and justification, are set while the anchor is still owned here;
    // after the move into setAnchor the local pointer is empty.
    anchor->setFlipX(flipX);
    anchor->setFlipY(flipY);
    // The guard ends with this method, so the opening is closed again when the caller opens it for
    // write through the returned id.
    KyDbOpenGuard<Opening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  /// The grips the factory for the entity's kind builds, in their order.
  static QorGripPointArray2 gripsOf(QorGripFactory& factory, KyDbEntity* entity)
  {
    // The 10.0 is the grip size. A status other than eOk is reported without ending the test, and
    // the caller gets whatever was built, possibly nothing.
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(entity, 10.0, kDown, grips), Kymo::eOk);
    return grips;
  }
  // Counts only grips of the class asked for, from 0: the count drops only after a cast has
  // succeeded. With nth 1 the first match lowers it to 0 and the second is returned. Too few
  // matches give null. The pointer is borrowed from the array and must not outlive it, so an array
  // built within the call serves only for a comparison with null.
  template <class Grip> static Grip* find(const QorGripPointArray2& grips, int nth = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && nth-- == 0)
        return found;
    return nullptr;
  }
  // Takes the name of each grip's runtime class, so one comparison checks kind, number and order
  // together.
  static std::vector<std::string> classNames(const QorGripPointArray2& grips)
  {
    std::vector<std::string> names;
    for (const auto& grip : grips)
      names.push_back(grip->isA()->name());
    return names;
  }
  // The offset along the wall as the anchor stores it, measured to whichever point the
  // justification names. The opening must be anchored to a curve, because the cast is used
  // unchecked. The value is copied out before the anchor is closed.
  static double alongOffset(QorDbOpeningBase& opening)
  {
    QorDbAnchor* anchor = opening.openAnchor();
    const double offset = QorDbAnchorEntToCurve::cast(anchor)->xAnchor().offset();
    opening.closeAnchor();
    return offset;
  }
  // The offset across the wall in the anchor's own sense. For an anchor flipped on Y it has the
  // opposite sign to the value a user types.
  static double withinOffset(QorDbOpeningBase& opening)
  {
    QorDbAnchor* anchor = opening.openAnchor();
    const double offset = QorDbAnchorEntToCurve::cast(anchor)->yAnchor().offset();
    opening.closeAnchor();
    return offset;
  }
  // The offset upwards in the anchor's own sense, which an anchor flipped on Z turns round in the
  // same way.
  static double upOffset(QorDbOpeningBase& opening)
  {
    QorDbAnchor* anchor = opening.openAnchor();
    const double offset = QorDbAnchorEntToCurve::cast(anchor)->zAnchor().offset();
    opening.closeAnchor();
    return offset;
  }
  /// Changes the opening's wall anchor and places the opening by it again.
  template <class Change> static void changeAnchor(QorDbOpeningBase& opening, Change change)
  {
    auto* onCurve = QorDbAnchorEntToCurve::cast(opening.openAnchor());
    ASSERT_NE(onCurve, nullptr);
    // The anchor may come back open for read only, and changing it needs write access, so it is
    // upgraded just when it has to be.
    if (!onCurve->isWriteEnabled())
      onCurve->upgradeOpen();
    change(*onCurve);
    // Closed before the opening is placed again, so that updateEcs works from the finished change.
    // Without that call the tests would compare against a place that belongs to the old anchor
    // values.
    opening.closeAnchor();
    EXPECT_EQ(opening.updateEcs(true), Kymo::eOk);
  }
  /// A rectangular door style whose standard sizes are (width, height) with
  /// the leaf given.
  KyDbObjectId addDoorStyle(const std::vector<std::pair<double, double>>& sizes, double leaf)
  {
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Sized", std::make_unique<QorDbDoorStyle>(), &id), Kymo::eOk);
    KyDbObjectId sizesId;
    {
      // The style is open for write only in this block, long enough to attach an empty size
      // collection and learn its id. The collection is then opened and filled by itself.
      KyDbOpenGuard<QorDbDoorStyle> added(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(added->attachNewStandardSizes(sizesId), Kymo::eOk);
    }
    KyDbOpenGuard<QorStdSizeCollection> held(sizesId, KyDbOpenMode::eForWrite);
    for (const auto& [width, height] : sizes) {
      // The records all get the same leaf, so they differ only in width and height.
      auto record = std::make_unique<QorStdSizeRecord>(width, height, 0.0, leaf);
      EXPECT_EQ(held->append(record), Kymo::eOk);
    }
    return id;
  }
  /// A 900 x 2100 door in a wall of the style with these standard sizes.
  KyDbObjectId addSizedDoor()
  {
    const KyDbObjectId id = addInWall<QorDbDoor>();
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
    // The leaf is the door's own, so every record agrees with the door in it and whether a size
    // fits depends on width and height alone. 900 appears with two heights, while 1200 appears
    // only with 2400.
    const KyDbObjectId style =
        addDoorStyle({{900, 2100}, {1000, 2100}, {900, 2400}, {1200, 2400}}, door->leaf());
    EXPECT_EQ(door->setStyleId(style), Kymo::eOk);
    // Width and height are set after the style, so the door ends at 900 x 2100, one of the listed
    // sizes, whatever taking the style did to them.
    EXPECT_EQ(door->setWidth(900), Kymo::eOk);
    EXPECT_EQ(door->setHeight(2100), Kymo::eOk);
    return id;
  }
  // Builds the grips of windows as well as doors. It refuses a plain opening, which belongs to
  // mOpeningFactory.
  std::unique_ptr<QorGripFactoryOpenFillerPickDoor> mDoorFactory;
  std::unique_ptr<QorGripFactoryOpeningBasePickOpening> mOpeningFactory;
};

// The order is relied on elsewhere: other tests take the first grip as the location, the first
// width grip as the start side and the second as the end side, and of the two flip grips the first
// as the swing and the second as the hinge.
TEST_F(QorOpeningGripsTest, AFreeDoorsGripsComeInTheirOrderTheLocationWithoutModes)
{
  const KyDbObjectId id = add(std::make_unique<QorDbDoor>());
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
  // The test's view draws doors in plan only: the height grips, shown where
  // a model representation draws the door, are left out.
  EXPECT_EQ(classNames(grips),
            (std::vector<std::string>{
                "QorGripOpeningBaseLocation", "QorGripOpeningBaseWidth", "QorGripOpeningBaseWidth",
                "QorGripOpenFillerFlipSwingAndHinge", "QorGripOpenFillerFlipSwingAndHinge"}));
  EXPECT_EQ(grips[0]->editModeSwitch(), nullptr) << "not in a wall: no modes";
  // A style without standard sizes: one constraint, one dimension set, no modes.
  auto* width = find<QorGripOpeningBaseWidth>(grips);
  EXPECT_EQ(width->editModeSwitch(), nullptr);
  EXPECT_NE(width->constraint(), nullptr);
  EXPECT_EQ(width->numDimensions(), 1);
}

TEST_F(QorOpeningGripsTest, ADoorInAWallMovesAlongWithinAndUp)
{
  const KyDbObjectId id = addInWall<QorDbDoor>();
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
  ASSERT_FALSE(grips.empty());
  QorGripEditModeSwitchBase* modes = grips[0]->editModeSwitch();
  ASSERT_NE(modes, nullptr);
  // The tests call prepare before they count modes, read the current one or start a drag.
  ASSERT_EQ(modes->prepare(), Kymo::eOk);
  // Mode 0 moves the door along the wall and mode 1 across it, which leaves one for moving it up.
  EXPECT_EQ(modes->modeCount(), 3);
}

TEST_F(QorOpeningGripsTest, ADoorInAGridCellGetsOnlyItsFlipGrips)
{
  const KyDbObjectId id = add(std::make_unique<QorDbDoor>());
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  // The new anchor puts the free door into a grid cell. Location and width grips then disappear,
  // and the two flips are all that is left.
  ASSERT_EQ(door->setAnchor(std::make_unique<QorDbAnchorEntToGridAssembly>()), Kymo::eOk);
  EXPECT_EQ(classNames(gripsOf(*mDoorFactory, door.get())),
            (std::vector<std::string>{"QorGripOpenFillerFlipSwingAndHinge",
                                      "QorGripOpenFillerFlipSwingAndHinge"}));
}

TEST_F(QorOpeningGripsTest, TheGripSettingsLeaveOutTheWidthsAndAddTheMeasuredSide)
{
  const KyDbObjectId id = addInWall<QorDbDoor>();
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(door->setFrameWidth(50), Kymo::eOk);
  EXPECT_EQ(find<QorGripOpenFillerMeasurementSide>(gripsOf(*mDoorFactory, door.get())), nullptr)
      << "off until the settings switch it on";
  QorGripManager& settings = *qorGripManager();
  settings.setGripEnabled(QorGripOpeningBaseWidth::desc(), QorDbDoor::desc(), false, false);
  settings.setGripEnabled(QorGripOpenFillerMeasurementSide::desc(), QorDbDoor::desc(), true, false);
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
  // The settings go back as soon as the grips are built and before the next assertion, because a
  // fatal failure returns from the test at once and would leave the shared manager changed for
  // later tests.
  settings.setGripEnabled(QorGripOpeningBaseWidth::desc(), QorDbDoor::desc(), true, false);
  settings.setGripEnabled(QorGripOpenFillerMeasurementSide::desc(), QorDbDoor::desc(), false,
                          false);
  EXPECT_EQ(find<QorGripOpeningBaseWidth>(grips), nullptr);
  auto* side = find<QorGripOpenFillerMeasurementSide>(grips);
  ASSERT_NE(side, nullptr);
  QorOpeningGripGeometry geometry;
  ASSERT_EQ(geometry.fillOpenFiller(door.get()), Kymo::eOk);
  // Measured inside, the door's size begins after the frame. The grip for the outer side therefore
  // stands one frame width, 50, before the start of the size.
  EXPECT_TRUE(side->gripPoint().isEqualTo(geometry.startBottom - geometry.xAxis * 50.0))
      << "measured inside, the frame lies before the start";
  // A click gives the grip no entity, so it has to open the door itself. The door must be closed
  // first, and it is opened afresh below to see the result.
  door.close();
  EXPECT_EQ(side->hotGrip(0), Kymo::eHandledGripClick);
  KyDbOpenGuard<QorDbDoor> clicked(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(clicked->measureToOutside());
}

TEST_F(QorOpeningGripsTest, TheStretchMovesOnlyTheLocationAndNothingInACell)
{
  const KyDbObjectId id = addInWall<QorDbDoor>();
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  QorGripPointArray2 stretched;
  // Asks for the stretch points, not the full set of grips: the same door that has width and flip
  // grips in createGrips yields a single location grip here, and that one without modes.
  ASSERT_EQ(mDoorFactory->getGripPoints(door.get(), 10.0, kDown, stretched), Kymo::eOk);
  EXPECT_EQ(classNames(stretched), std::vector<std::string>{"QorGripOpeningBaseLocation"});
  EXPECT_EQ(stretched[0]->editModeSwitch(), nullptr);
  ASSERT_EQ(door->setAnchor(std::make_unique<QorDbAnchorEntToGridAssembly>()), Kymo::eOk);
  // Emptied so that what the array holds afterwards comes from the second call alone. A door in a
  // cell answers eOk with no points, not an error.
  stretched.clear();
  ASSERT_EQ(mDoorFactory->getGripPoints(door.get(), 10.0, kDown, stretched), Kymo::eOk);
  EXPECT_TRUE(stretched.empty());
}

TEST_F(QorOpeningGripsTest, APlainOpeningHingesOnlyWhenItsShapeHasAHand)
{
  const KyDbObjectId id = addInWall<QorDbOpening>();
  KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(find<QorGripOpenFillerFlipSwingAndHinge>(gripsOf(*mOpeningFactory, opening.get())),
            nullptr)
      << "a rectangle flips nothing";
  // Until now the opening had its default rectangular shape, for which no flip grip is made. This
  // shape has a left and a right, so its hand can be turned.
  ASSERT_EQ(opening->setShapeCode(3), Kymo::eOk);
  const QorGripPointArray2 grips = gripsOf(*mOpeningFactory, opening.get());
  auto* hinge = find<QorGripOpenFillerFlipSwingAndHinge>(grips);
  ASSERT_NE(hinge, nullptr);
  // Kind 1 is the hinge flip; kind 0 is the swing, which a door has as well. A plain opening has
  // nothing that swings, so no second flip grip may follow.
  EXPECT_EQ(hinge->kind(), 1);
  EXPECT_EQ(find<QorGripOpenFillerFlipSwingAndHinge>(grips, 1), nullptr);
  QorOpeningGripGeometry geometry;
  ASSERT_EQ(geometry.fillOpening(opening.get()), Kymo::eOk);
  EXPECT_TRUE(hinge->gripPoint().isEqualTo(geometry.startOutside));
  EXPECT_GT(geometry.depth, 0.0) << "the wall's width";
}

// One outward drag by 100 of a door's width grip, with the change it must cause in the anchor's
// along offset.
struct WidthDragCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // and underscores only.
  const char* name;
  int justification; ///< of the anchor's along part: 0 middle, 1 start, 2 end
  bool flipX;
  // 0 is the start side and 1 the end side; the number also picks the grip, as the nth of its
  // class.
  int side;
  double offsetChange;
};
// The offset changes by as much as the measured point moves. When the start side goes out by 100,
// the start moves by -100, the middle by -50 and the end by 0. With flipX the door's start side
// faces the far end of the wall, so the same drag leaves the point nearest the wall's start alone
// and moves the other by +100.
const WidthDragCase kWidthDrags[] = {
    {"startSideMeasuredFromTheStart", 1, false, 0, -100},
    {"startSideMeasuredFromTheMiddle", 0, false, 0, -50},
    {"startSideMeasuredFromTheEnd", 2, false, 0, 0},
    {"endSideMeasuredFromTheStart", 1, false, 1, 0},
    {"endSideMeasuredFromTheMiddle", 0, false, 1, 50},
    {"startSideFlippedMeasuredFromTheStart", 1, true, 0, 0},
    {"startSideFlippedMeasuredFromTheEnd", 2, true, 0, 100},
};
class QorOpeningWidthDrag : public QorOpeningGripsTest,
                            public ::testing::WithParamInterface<WidthDragCase> {};

TEST_P(QorOpeningWidthDrag, AnOutwardDragWidensAndMovesTheOffsetByTheAnchorsKind)
{
  const WidthDragCase& c = GetParam();
  const KyDbObjectId id = addInWall<QorDbDoor>(c.justification, c.flipX);
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
  auto* width = find<QorGripOpeningBaseWidth>(grips, c.side);
  ASSERT_NE(width, nullptr);
  const double was = door->width();
  // The grip's direction points out of the door on either side, so a positive distance widens it
  // in every case and the table needs no sign for the side.
  EXPECT_EQ(width->applyGripMove(door.get(), width->direction() * 100.0), Kymo::eOk);
  EXPECT_NEAR(door->width(), was + 100, kTol);
  EXPECT_NEAR(alongOffset(*door.get()), 2000 + c.offsetChange, kTol);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningWidthDrag, ::testing::ValuesIn(kWidthDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningGripsTest, AFreeOpeningsStartSideMovesWithTheDragItsEndSideStays)
{
  const KyDbObjectId id = add(std::make_unique<QorDbOpening>());
  KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(*mOpeningFactory, opening.get());
  auto* start = find<QorGripOpeningBaseWidth>(grips, 0);
  auto* end = find<QorGripOpeningBaseWidth>(grips, 1);
  ASSERT_TRUE(start && end);
  const KyGePoint3d was = opening->location();
  // With no anchor there is no offset to correct, so the location itself has to move with the
  // start side. Otherwise the opening would grow at its end.
  start->applyGripMove(opening.get(), KyGeVector3d(-100, 0, 0));
  EXPECT_TRUE(opening->location().isEqualTo(was + KyGeVector3d(-100, 0, 0)));
  EXPECT_NEAR(opening->width(), 1100, kTol);
  // Works from the present width of 1100, not the 1000 the opening had when the grip was made:
  // 1100 - 50 = 1050. The location marks the start, so it stays.
  end->applyGripMove(opening.get(), KyGeVector3d(-50, 0, 0));
  EXPECT_NEAR(opening->width(), 1050, kTol) << "against the grip's direction it shrinks";
  EXPECT_TRUE(opening->location().isEqualTo(was + KyGeVector3d(-100, 0, 0)));
}

TEST_F(QorOpeningGripsTest, TypingTheWidthGoesThroughTheAnchorEvenUnchanged)
{
  const KyDbObjectId id = addInWall<QorDbDoor>();
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
  auto* width = find<QorGripOpeningBaseWidth>(grips, 0);
  QorGripDimSetValueOpeningBaseWidthNew typed(width);
  QorGripDimSetValueOpeningBaseWidthDelta changed(width);
  // The door starts 900 wide and is measured from its start. Typing 1200 at the start side adds
  // 300 there, so the offset falls from 2000 to 1700. The change of -200 then gives a width of
  // 1000 and an offset of 1900.
  EXPECT_EQ(typed.setValue(door.get(), 1200), Kymo::eOk);
  EXPECT_NEAR(door->width(), 1200, kTol);
  EXPECT_NEAR(alongOffset(*door.get()), 2000 - 300, kTol);
  EXPECT_EQ(changed.setValue(door.get(), -200), Kymo::eOk);
  EXPECT_NEAR(door->width(), 1000, kTol);
  EXPECT_NEAR(alongOffset(*door.get()), 1900, kTol);
  // A second reader keeps the anchor from being written: the present width
  // typed still asks for it, and the refusal changes nothing.
  KyDbOpenGuard<QorDbAnchor> reader(door->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(reader);
  EXPECT_EQ(typed.setValue(door.get(), 1000), Kymo::eWasOpenForRead);
  // Here the width would really change. The anchor has to be asked for before the width is
  // written, or a refusal would leave a wider door at the old offset.
  EXPECT_EQ(typed.setValue(door.get(), 1500), Kymo::eWasOpenForRead);
  EXPECT_NEAR(door->width(), 1000, kTol) << "refused anchor, unchanged width";
  EXPECT_EQ(typed.setValue(nullptr, 1500), Kymo::eInvalidInput);
}

TEST_F(QorOpeningGripsTest, ARefusedRiseAnswersTheSettersStatusAndChangesNothing)
{
  const KyDbObjectId id = addInWall<QorDbOpening>();
  {
    KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opening->setShapeCode(5), Kymo::eOk);
  }
  // Taken while the opening is closed, as is the later comparison. The text covers the whole
  // drawing, so a refused value that altered anything written out would show up.
  const std::string before = dxf();
  {
    KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
    QorGripDimSetValueOpeningBaseRiseNew typed;
    // A rise may not exceed the height of the opening, and one unit more is already refused.
    EXPECT_EQ(typed.setValue(opening.get(), opening->height() + 1), Kymo::eInvalidInput);
    QorGripDimSetValueOpeningBaseRiseDelta changed;
    EXPECT_EQ(changed.setValue(opening.get(), -1), Kymo::eInvalidInput);
  }
  EXPECT_EQ(dxf(), before);
  KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
  QorGripDimSetValueOpeningBaseRiseNew typed;
  // An allowed value on the same opening shows that the refusals above were about the numbers and
  // not about the shape.
  EXPECT_EQ(typed.setValue(opening.get(), 300), Kymo::eOk);
  EXPECT_NEAR(opening->rise(), 300, kTol);
}

// The user types the distance as the door sees it, while the anchor stores it in the wall's sense,
// and a Y flip turns one against the other. Typing 0.5 stores -0.5 in a flipped anchor, and a
// further change of 0.5 makes it -1.0, counted from the present value.
TEST_F(QorOpeningGripsTest, AWithinValueSetsTheAnchorsOffsetAcrossTheWallFlippedNegated)
{
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped on Y" : "not flipped");
    const KyDbObjectId id = addInWall<QorDbDoor>(1, false, flipped);
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
    const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
    auto* location = find<QorGripOpeningBaseLocation>(grips);
    ASSERT_NE(location, nullptr);
    QorGripDimSetValueOpeningBaseLocationWithinNew typed(location);
    QorGripDimSetValueOpeningBaseLocationWithinDelta changed(location);
    EXPECT_EQ(typed.setValue(door.get(), 0.5), Kymo::eOk);
    EXPECT_NEAR(withinOffset(*door.get()), flipped ? -0.5 : 0.5, kTol);
    EXPECT_EQ(changed.setValue(door.get(), 0.5), Kymo::eOk);
    EXPECT_NEAR(withinOffset(*door.get()), flipped ? -1.0 : 1.0, kTol);
    EXPECT_EQ(changed.setValue(door.get(), 1e-12), Kymo::eOk);
    EXPECT_NEAR(withinOffset(*door.get()), flipped ? -1.0 : 1.0, kTol) << "no change, nothing";
  }
}

TEST_F(QorOpeningGripsTest, TheVerticalValueIsTheBottomsOffset)
{
  const KyDbObjectId id = addInWall<QorDbWindow>();
  KyDbOpenGuard<QorDbWindow> window(id, KyDbOpenMode::eForWrite);
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, window.get());
  auto* location = find<QorGripOpeningBaseLocation>(grips);
  ASSERT_NE(location, nullptr);
  // The location's z is the bottom of the window, so it can be compared directly with a typed
  // vertical value.
  const double bottom = window->location().z;
  QorGripDimSetValueOpeningBaseLocationVerticalNew typed(location);
  EXPECT_EQ(typed.setValue(window.get(), location->sillOffset()), Kymo::eOk);
  EXPECT_NEAR(window->location().z, bottom, kTol) << "the present value raises by nothing";
  EXPECT_EQ(typed.setValue(window.get(), location->sillOffset() + 900), Kymo::eOk);
  EXPECT_NEAR(window->location().z, bottom + 900, kTol);
}

TEST_F(QorOpeningGripsTest, TwoClicksOfTheSwingGripRestoreTheDoor)
{
  const KyDbObjectId id = addInWall<QorDbDoor>();
  QorGripPointArray2 grips;
  {
    // Closed again before the click, which opens the door through the grip, and before the drawing
    // is written out for comparison. The grips live on in the array outside the block.
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
    grips = gripsOf(*mDoorFactory, door.get());
  }
  const std::string before = dxf();
  auto* swing = find<QorGripOpenFillerFlipSwingAndHinge>(grips);
  ASSERT_NE(swing, nullptr);
  ASSERT_EQ(swing->kind(), 0);
  EXPECT_EQ(swing->hotGrip(0), Kymo::eHandledGripClick);
  {
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForRead);
    QorDbAnchor* anchor = door->openAnchor();
    // The swing turns the door across the wall, which is the anchor's Y flip. The X flip must stay
    // as it was.
    EXPECT_TRUE(QorDbAnchorEntToCurve::cast(anchor)->flipY());
    EXPECT_FALSE(QorDbAnchorEntToCurve::cast(anchor)->flipX());
    door->closeAnchor();
  }
  EXPECT_NE(dxf(), before);
  EXPECT_EQ(swing->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorOpeningGripsTest, AFlipWithoutAnAnchorIsRefused)
{
  // Never added to a drawing, so it has neither an id nor an anchor. Its grips can still be built,
  // and the refusal comes only at the click.
  QorDbDoor loose;
  QorGripPointArray2 grips = gripsOf(*mDoorFactory, &loose);
  auto* hinge = find<QorGripOpenFillerFlipSwingAndHinge>(grips, 1);
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->hotGrip(0), Kymo::eInvalidInput) << "no drawing to open it in";
  QorGripPointArray2 none;
  // Null is answered with the same status as an entity of the wrong kind, and the array is left
  // empty both times.
  EXPECT_EQ(mDoorFactory->createGrips(nullptr, 10.0, kDown, none), Kymo::eWrongObjectType);
  QorDbOpening opening;
  EXPECT_EQ(mDoorFactory->createGrips(&opening, 10.0, kDown, none), Kymo::eWrongObjectType);
  EXPECT_TRUE(none.empty());
}

TEST_F(QorOpeningGripsTest, ATriangularTopsRiseStopsAboveHalfTheWidthAndSnapsToItsStandard)
{
  const KyDbObjectId id = add(std::make_unique<QorDbOpening>());
  KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
  QorOpeningGripGeometry g;
  ASSERT_EQ(g.fillOpening(opening.get()), Kymo::eOk);
  // Only the geometry is rewritten, and the opening in the drawing keeps its own shape and size.
  // The limits checked below therefore come from these numbers: width 2, height 4, start at the
  // origin, top at z 4.
  g.shapeKind = 7;
  g.width = 2.0;
  g.height = 4.0;
  g.startBottom = KyGePoint3d::kOrigin;
  const KyGePoint3d top(0, 0, 4);
  // Shown only where a model representation draws the opening; made all the same.
  QorGripPointArray2 grips;
  QorRefPtr<QorGrip> rise = mOpeningFactory->addRiseGrip(opening.get(), g, 1.0, kDown, grips);
  ASSERT_NE(rise, nullptr);
  auto* segment = QorGripConstrainToLineSegment::cast(rise->constraint().get());
  ASSERT_NE(segment, nullptr);
  // The rise has to stay above half the width, here 1, so the segment begins at 1.1 below the top.
  // It ends 3 below the top, which is 1 above the bottom.
  EXPECT_TRUE(segment->startPoint().isEqualTo(top - KyGeVector3d(0, 0, 1.1)));
  EXPECT_TRUE(segment->endPoint().isEqualTo(top - KyGeVector3d(0, 0, 3)));
  // The cursor above the top.
  KyGePoint3d higher = top + KyGeVector3d(0, 0, 1);
  // The constraint first takes the cursor's point as input and then corrects the point it is given
  // in place.
  segment->setInputPoint(higher);
  ASSERT_EQ(segment->constrainPoint(higher), Kymo::eOk);
  EXPECT_TRUE(higher.isEqualTo(segment->startPoint())) << "no higher than 1.1 below the top";

  g.hasStandardSizes = true;
  // The sign says whether a value fits the other size: 1.5 does, 2.5 does not. The distance is the
  // value without its sign.
  g.standardRises = {1.5, -2.5};
  rise = mOpeningFactory->addRiseGrip(opening.get(), g, 1.0, kDown, grips);
  QorGripEditModeSwitchBase* modes = rise->editModeSwitch();
  ASSERT_NE(modes, nullptr);
  ASSERT_EQ(modes->prepare(), Kymo::eOk);
  // Status 0 begins a drag and puts the switch into its first mode. Each test that sends it also
  // sends 2 at its end.
  modes->gripOpStatus(0);
  ASSERT_EQ(modes->currentMode(), 0) << "a drag starts snapping";
  // Fetched only after the drag has begun, because the constraint depends on the current mode.
  // While snapping it is the kind that knows the standard values.
  auto* snapping = QorGripConstrainToLineSegmentByValues::cast(rise->constraint().get());
  ASSERT_NE(snapping, nullptr);
  EXPECT_DOUBLE_EQ(snapping->marks().markLength(), 4.0) << "four grip sizes";
  // 1.8 below the top is 0.3 from the mark at 1.5 and 0.7 from the one at 2.5, so it must land on
  // 1.5.
  KyGePoint3d near = top - KyGeVector3d(0, 0, 1.8);
  snapping->setInputPoint(near);
  ASSERT_EQ(snapping->constrainPoint(near), Kymo::eOk);
  EXPECT_TRUE(near.isEqualTo(top - KyGeVector3d(0, 0, 1.5)));
  modes->gripOpStatus(2);
}

// A value is stored once by its size, with the sign telling whether it fits. 900 comes in twice as
// not fitting and stays a single -900, then turns to 900 when a fitting record brings it. A later
// record that does not fit cannot turn it back.
TEST(QorOpeningGripGeometryValues, EachStandardValueOnceFittingOnesPositive)
{
  std::vector<double> values;
  QorOpeningGripGeometry::addStandardValue(values, 900, false);
  QorOpeningGripGeometry::addStandardValue(values, 900, false);
  EXPECT_EQ(values, std::vector<double>{-900});
  QorOpeningGripGeometry::addStandardValue(values, 900, true);
  EXPECT_EQ(values, std::vector<double>{900});
  QorOpeningGripGeometry::addStandardValue(values, 900, false);
  QorOpeningGripGeometry::addStandardValue(values, 1000, true);
  EXPECT_EQ(values, (std::vector<double>{900, 1000}));
}

TEST_F(QorOpeningGripsTest, SomethingThatIsNoOpeningHasNoGeometry)
{
  QorDbWall wall;
  QorOpeningGripGeometry geometry;
  // Each fill method checks the kind of entity for itself: a wall is no opening at all, and a
  // plain opening is neither door nor window.
  EXPECT_EQ(geometry.fillBase(&wall), Kymo::eInvalidInput);
  QorDbOpening opening;
  EXPECT_EQ(geometry.fillOpenFiller(&opening), Kymo::eInvalidInput);
}

TEST_F(QorOpeningGripsTest, AWindowMeasuredInsideItsFrameStandsItsBottomGripsOnTheFrame)
{
  for (double frame : {5.0, -5.0}) {
    SCOPED_TRACE(frame);
    // In no drawing: drawn in no plan, so the grips stay at the window's height.
    QorDbWindow window;
    ASSERT_EQ(window.setFrameWidth(frame), Kymo::eOk);
    ASSERT_EQ(window.setMeasureToOutside(false), Kymo::eOk);
    QorOpeningGripGeometry g;
    ASSERT_EQ(g.fillBase(&window), Kymo::eOk);
    KyGeMatrix3d inverse;
    window.getInverseEcs(inverse);
    // Taken back into the window's own coordinates, so that the expected numbers depend only on
    // the frame. The point is copied first and g keeps its values.
    const KyGePoint3d start = KyGePoint3d(g.startBottom).transformBy(inverse);
    // A negative frame width is accepted by the setter but counts as no frame: 5 moves the start
    // by 5 in x and z, -5 by nothing.
    const double inside = frame > 0 ? frame : 0.0;
    EXPECT_NEAR(start.x, inside, kTol);
    EXPECT_NEAR(start.z, inside, kTol) << "the sill's frame lies below the size";
  }
}

TEST_F(QorOpeningGripsTest, StandardValuesArePositiveWhereTheDoorsOtherSizeAgrees)
{
  const KyDbObjectId id = addSizedDoor();
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForRead);
  QorOpeningGripGeometry g;
  ASSERT_EQ(g.fillOpenFiller(door.get()), Kymo::eOk);
  EXPECT_TRUE(g.hasStandardSizes);
  EXPECT_TRUE(g.isStandardSize);
  // At the door's height of 2100 the widths 900 and 1000 are on offer. 900 also comes 2400 high,
  // yet is listed once and stays positive. At the door's width of 900 both heights are on offer,
  // so neither of them is negative.
  EXPECT_EQ(g.standardWidths, (std::vector<double>{900, 1000, -1200}))
      << "1200 comes only 2400 high";
  EXPECT_EQ(g.standardHeights, (std::vector<double>{2100, 2400}));
}

TEST_F(QorOpeningGripsTest, AWidthGripSnappedToAStandardWidthMakesTheDoorThatWide)
{
  const KyDbObjectId id = addSizedDoor();
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  // A frame with the size measured to its outside makes the test stricter: a mark that mixed the
  // frame into the width would snap to a place that gives some width other than 1000.
  ASSERT_EQ(door->setFrameWidth(50), Kymo::eOk);
  ASSERT_EQ(door->setMeasureToOutside(true), Kymo::eOk);
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
  auto* end = find<QorGripOpeningBaseWidth>(grips, 1);
  ASSERT_NE(end, nullptr);
  QorGripEditModeSwitchBase* modes = end->editModeSwitch();
  ASSERT_NE(modes, nullptr);
  ASSERT_EQ(modes->prepare(), Kymo::eOk);
  modes->gripOpStatus(0);
  auto* snapping = QorGripConstrainToLineRayByValues::cast(end->constraint().get());
  ASSERT_NE(snapping, nullptr);
  // 120 outwards would make the door 1020 wide. The nearest standard width is 1000, so the
  // constraint has to pull the point back by 20 before the move is applied.
  KyGePoint3d dropped = end->gripPoint() + end->direction() * 120.0;
  snapping->setInputPoint(dropped);
  ASSERT_EQ(snapping->constrainPoint(dropped), Kymo::eOk);
  EXPECT_EQ(end->applyGripMove(door.get(), dropped - end->gripPoint()), Kymo::eOk);
  EXPECT_NEAR(door->width(), 1000, kTol);
  modes->gripOpStatus(2);
}

// One outward drag by 100 of a window's head or sill, for each way an anchor can hold the window
// upright and for a window with no anchor.
struct HeightDragCase {
  const char* name;
  int justification; ///< of the anchor's up part: 0 top, 1 middle, 2 bottom; -1 no wall
  int side;          ///< 0 the head, 1 the sill
};
const HeightDragCase kHeightDrags[] = {
    {"headOfAWindowHeldByItsTop", 0, 0},    {"headOfAWindowHeldByItsMiddle", 1, 0},
    {"headOfAWindowHeldByItsBottom", 2, 0}, {"sillOfAWindowHeldByItsTop", 0, 1},
    {"sillOfAWindowHeldByItsMiddle", 1, 1}, {"sillOfAWindowHeldByItsBottom", 2, 1},
    {"headOfAFreeWindow", -1, 0},           {"sillOfAFreeWindow", -1, 1},
};
class QorOpeningHeightDrag : public QorOpeningGripsTest,
                             public ::testing::WithParamInterface<HeightDragCase> {};

TEST_P(QorOpeningHeightDrag, AnOutwardDragGrowsTheWindowAndKeepsTheOtherEdge)
{
  const HeightDragCase& c = GetParam();
  const KyDbObjectId id =
      c.justification < 0 ? add(std::make_unique<QorDbWindow>()) : addInWall<QorDbWindow>();
  KyDbOpenGuard<QorDbWindow> window(id, KyDbOpenMode::eForWrite);
  if (c.justification >= 0)
    changeAnchor(*window.get(), [&](QorDbAnchorEntToCurve& anchor) {
      // Justification and offset change together and the window is placed once afterwards, so all
      // held cases start from an anchor offset of 2000.
      anchor.zAnchor().setObjectJustification(c.justification);
      anchor.zAnchor().setOffset(2000);
    });
  QorOpeningGripGeometry g;
  // Filled after the anchor change, because the grip below is given the height anchor kind and the
  // Z flip found here.
  ASSERT_EQ(g.fillOpenFiller(window.get()), Kymo::eOk);
  // The test's view shows no height grip; the factory's grips all the same.
  QorGripOpeningBaseHeight grip(mDoorFactory.get(), window.get(), c.side == 0 ? g.zAxis : -g.zAxis,
                                c.side, g.heightAnchorKind, false, false, g.flipZ);
  const double height = window->height();
  const double bottom = window->location().z, top = bottom + height;
  // The direction is up for the head and down for the sill, so +100 always enlarges. A window held
  // by its middle would grow 50 each way if only the height changed; the anchor's offset has to
  // move by 50 too for the far edge to stay.
  EXPECT_EQ(grip.applyGripMove(window.get(), grip.direction() * 100.0), Kymo::eOk);
  EXPECT_NEAR(window->height(), height + 100, kTol);
  if (c.side == 0)
    EXPECT_NEAR(window->location().z, bottom, kTol) << "the sill stays";
  else
    EXPECT_NEAR(window->location().z + window->height(), top, kTol) << "the head stays";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningHeightDrag, ::testing::ValuesIn(kHeightDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningGripsTest, TheRiseGrowsDraggedDownAndByATypedChange)
{
  const KyDbObjectId id = add(std::make_unique<QorDbOpening>());
  KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(opening->setShapeCode(5), Kymo::eOk);
  ASSERT_EQ(opening->setRise(300), Kymo::eOk);
  QorOpeningGripGeometry g;
  ASSERT_EQ(g.fillOpening(opening.get()), Kymo::eOk);
  QorGripPointArray2 grips;
  QorRefPtr<QorGrip> rise = mOpeningFactory->addRiseGrip(opening.get(), g, 10.0, kDown, grips);
  ASSERT_NE(rise, nullptr);
  // The rise is counted down from the top, so a move against z adds to it: 300 + 100 = 400, then
  // 50 upwards gives 350, and the typed change of 100 gives 450.
  EXPECT_EQ(rise->applyGripMove(opening.get(), -g.zAxis * 100.0), Kymo::eOk);
  EXPECT_NEAR(opening->rise(), 400, kTol) << "down from the top: a higher arch";
  EXPECT_EQ(rise->applyGripMove(opening.get(), g.zAxis * 50.0), Kymo::eOk);
  EXPECT_NEAR(opening->rise(), 350, kTol);
  QorGripDimSetValueOpeningBaseRiseDelta changed;
  EXPECT_EQ(changed.setValue(opening.get(), 100), Kymo::eOk);
  EXPECT_NEAR(opening->rise(), 450, kTol);
}

TEST_F(QorOpeningGripsTest, ATopRisingOnTheEndSideHasItsRiseGripAtTheEnd)
{
  const KyDbObjectId id = add(std::make_unique<QorDbOpening>());
  KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(opening->setShapeCode(6), Kymo::eOk);
  ASSERT_EQ(opening->setRise(300), Kymo::eOk);
  QorOpeningGripGeometry g;
  ASSERT_EQ(g.fillOpening(opening.get()), Kymo::eOk);
  QorGripPointArray2 grips;
  QorRefPtr<QorGrip> rise = mOpeningFactory->addRiseGrip(opening.get(), g, 10.0, kDown, grips);
  ASSERT_NE(rise, nullptr);
  // The grip marks where the slanting top begins, which is the rise below the full height. For
  // this shape that point lies over the end of the opening, not over its start.
  EXPECT_TRUE(rise->gripPoint().isEqualTo(g.endBottom + g.zAxis * (g.height - 300)));
}

TEST_F(QorOpeningGripsTest, AFrameOfNoWidthStillHasItsMeasuredSide)
{
  QorGripManager& settings = *qorGripManager();
  settings.setGripEnabled(QorGripOpenFillerMeasurementSide::desc(), QorDbDoor::desc(), true, false);
  for (double frame : {0.0, 50.0, -1.0}) {
    SCOPED_TRACE(frame);
    const KyDbObjectId id = addInWall<QorDbDoor>();
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(door->setFrameWidth(frame), Kymo::eOk);
    const bool shown =
        find<QorGripOpenFillerMeasurementSide>(gripsOf(*mDoorFactory, door.get())) != nullptr;
    // A frame width of 0 still has a side to measure to and keeps the grip. Only a negative width
    // takes it away.
    EXPECT_EQ(shown, frame >= 0.0);
  }
  settings.setGripEnabled(QorGripOpenFillerMeasurementSide::desc(), QorDbDoor::desc(), false,
                          false);
}

struct UpCase {
  const char* name;
  int justification; ///< of the anchor's up part: 0 top, 1 middle, 2 bottom
};
// The same typed height is tried with the window held by its top, middle and bottom.
const UpCase kUps[] = {{"heldByItsTop", 0}, {"heldByItsMiddle", 1}, {"heldByItsBottom", 2}};
class QorOpeningVerticalValue : public QorOpeningGripsTest,
                                public ::testing::WithParamInterface<UpCase> {};

TEST_P(QorOpeningVerticalValue, ATypedVerticalValuePutsTheSillThatHighWhateverHoldsIt)
{
  const KyDbObjectId id = addInWall<QorDbWindow>();
  KyDbOpenGuard<QorDbWindow> window(id, KyDbOpenMode::eForWrite);
  changeAnchor(*window.get(), [&](QorDbAnchorEntToCurve& anchor) {
    anchor.zAnchor().setObjectJustification(GetParam().justification);
    anchor.zAnchor().setOffset(2500);
  });
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, window.get());
  auto* location = find<QorGripOpeningBaseLocation>(grips);
  ASSERT_NE(location, nullptr);
  QorGripDimSetValueOpeningBaseLocationVerticalNew typed(location);
  // The typed number means the sill, whichever edge the anchor holds. Written to the offset as it
  // stands, 900 would put the head or the middle there in two of the three cases.
  EXPECT_EQ(typed.setValue(window.get(), 900), Kymo::eOk);
  EXPECT_NEAR(window->location().z, 900, kTol) << "the wall stands at 0";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningVerticalValue, ::testing::ValuesIn(kUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningGripsTest, AnAnchorFlippedUpOrAcrossTakesValuesAndDragsTheOtherWay)
{
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "not flipped");
    const KyDbObjectId id = addInWall<QorDbDoor>(1, false, flipped);
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
    // The Y flip comes with the anchor from addInWall and the Z flip is added here, before the
    // grips are built and the starting offsets are read.
    changeAnchor(*door.get(), [&](QorDbAnchorEntToCurve& anchor) { anchor.setFlipZ(flipped); });
    const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
    auto* location = find<QorGripOpeningBaseLocation>(grips);
    ASSERT_NE(location, nullptr);
    const double up = upOffset(*door.get());
    QorGripDimSetValueOpeningBaseLocationVerticalDelta raised(location);
    EXPECT_EQ(raised.setValue(door.get(), 100), Kymo::eOk);
    EXPECT_NEAR(upOffset(*door.get()), up + (flipped ? -100 : 100), kTol);
    // Dragged across the wall.
    QorGripEditModeSwitchBase* modes = location->editModeSwitch();
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->prepare(), Kymo::eOk);
    modes->gripOpStatus(0);
    // A drag starts in mode 0, along the wall. One step on is mode 1, in which a move changes the
    // offset across the wall.
    ASSERT_EQ(modes->nextMode(), Kymo::eOk);
    ASSERT_EQ(modes->currentMode(), 1);
    const double within = withinOffset(*door.get());
    // The grip's own y axis follows the door and not the wall, so for a flipped anchor the same 30
    // lowers the stored offset.
    EXPECT_EQ(location->applyGripMove(door.get(), location->yAxis() * 30.0), Kymo::eOk);
    EXPECT_NEAR(withinOffset(*door.get()), within + (flipped ? -30 : 30), kTol);
    modes->gripOpStatus(2);
  }
}

TEST_F(QorOpeningGripsTest, TheAlongDimensionHidesWhileTheDoorIsDraggedIntoAnotherWall)
{
  const KyDbObjectId id = addInWall<QorDbDoor>();
  // Lies exactly where the first wall does, so only the wall's id in the anchor tells the two
  // apart and not the door's position.
  const KyDbObjectId other = addWall();
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  // Read in a lambda so that the anchor is closed again before the grips are built and the anchor
  // is changed.
  const KyDbObjectId own = [&] {
    QorDbAnchor* anchor = door->openAnchor();
    const KyDbObjectId wall = QorDbAnchorEntToCurve::cast(anchor)->curveId();
    door->closeAnchor();
    return wall;
  }();
  const QorGripPointArray2 grips = gripsOf(*mDoorFactory, door.get());
  auto* location = find<QorGripOpeningBaseLocation>(grips);
  ASSERT_NE(location, nullptr);
  QorGripEditModeSwitchBase* modes = location->editModeSwitch();
  ASSERT_NE(modes, nullptr);
  ASSERT_EQ(modes->prepare(), Kymo::eOk);
  modes->gripOpStatus(0);
  ASSERT_EQ(modes->currentMode(), 0);
  // The first dimension set of mode 0, the one that shows the distance along the wall.
  QorGripDimensions* along = modes->dimensionSetAt(0, 0);
  ASSERT_NE(along, nullptr);
  const KyGeVector3d step = location->xAxis() * 100.0;
  EXPECT_EQ(location->applyGripMove(door.get(), step), Kymo::eOk);
  EXPECT_TRUE(along->isShown()) << "in its own wall";
  // Stands in for the door changing walls in the middle of a drag. The dimension is looked at only
  // after the next move, which is when the grip compares the present wall with its own.
  changeAnchor(*door.get(), [&](QorDbAnchorEntToCurve& anchor) { anchor.setCurve(other); });
  EXPECT_EQ(location->applyGripMove(door.get(), step * 2.0), Kymo::eOk);
  EXPECT_FALSE(along->isShown()) << "in the other wall";
  changeAnchor(*door.get(), [&](QorDbAnchorEntToCurve& anchor) { anchor.setCurve(own); });
  EXPECT_EQ(location->applyGripMove(door.get(), step * 3.0), Kymo::eOk);
  EXPECT_TRUE(along->isShown()) << "back in its own wall";
  modes->gripOpStatus(2);
}

} // namespace
