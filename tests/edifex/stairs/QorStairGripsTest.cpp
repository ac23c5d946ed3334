// QorStairGripsTest.cpp - the grips of a selected stair: which its factories
// lay out per shape and edit state, and what a drag or a click on them does
// to the stair, refusals leaving it as it was.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyWinDriver.h"
#include "QorClassInfoRecord.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorEditState.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsStairFlight.h"
#include "QorGripEditMode.h"
#include "QorGripFactoryStair.h"
#include "QorGripHostRecords.h"
#include "QorGripManager.h"
#include "QorStairGripSetters.h"
#include "QorStairGrips.h"
#include "QorStairLandingAnchor.h"
#include "QorStairLayoutGrips.h"
#include "QorUiDlgStairStyleDict.h"

namespace {

using Vertex = QorStairShapeMultiLanding::Vertex;
// The view direction given to the factories and to the manager: straight down. The stairs here are
// laid out in the x-y plane, so this asks for the grips a plan view would have.
const KyGeVector3d kDown = -KyGeVector3d::kZAxis;

// Only the end is set, 1200 along x; the start keeps the shape's default, which the flip test
// finds to be (0, 0). Grip positions such as x = 600 for the middle rest on that default. The
// helpers that return a value check with EXPECT because a fatal ASSERT can only be used in a
// function returning void.
std::unique_ptr<QorStairShape> uShape()
{
  auto u = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(u->setEndPoint({1200, 0}), Kymo::eOk);
  return u;
}

// Each point carries a kind: as used here, 2 opens a landing, 3 closes it and 1 is a plain point
// of a flight. The kinds 1, 2, 3, 1 therefore give a flight, a landing and a flight, which the
// tests address as components 0, 1 and 2. A refused path is reported, and the shape is returned
// all the same.
std::unique_ptr<QorStairShape> pathOf(const std::vector<Vertex>& vertices)
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPath(vertices), Kymo::eOk);
  return path;
}

/// A flight, a landing from 2000 to 3000 and a flight, all along x.
std::unique_ptr<QorStairShape> landingInLine()
{
  return pathOf({{{0, 0}, 1}, {{2000, 0}, 2}, {{3000, 0}, 3}, {{5000, 0}, 1}});
}

/// A flight along x, a landing up y from (2000, 0) to (2000, 1500) and a
/// shorter flight back, ending at x = 500.
std::unique_ptr<QorStairShape> landingBetweenUnequalFlights()
{
  return pathOf({{{0, 0}, 1}, {{2000, 0}, 2}, {{2000, 1500}, 3}, {{500, 1500}, 1}});
}

// A single flight, 4000 long, with its sides 500 off the walk. Many expected numbers come from
// these two sizes: a quarter of the walk is x = 1000, the left edge runs at y = 500, and a change
// of width by -500 leaves nothing.
std::unique_ptr<QorStairShape> straight()
{
  return pathOf({{{0, 0}, 1}, {{4000, 0}, 1}});
}

// The radius isn't the 2000 between these two points: the radius grip test asserts 1000 for a
// stair made here. Read radius() from the shape when a test needs it, as the rotate and radius
// tests do, rather than taking it from the start point.
std::unique_ptr<QorStairShape> spiral()
{
  auto shape = std::make_unique<QorStairShapeSpiral>();
  EXPECT_EQ(shape->setCenter({0, 0}), Kymo::eOk);
  EXPECT_EQ(shape->setStartPoint({2000, 0}), Kymo::eOk);
  return shape;
}

// Gives each test a drawing to put stairs in and the two factories, one for a selected stair and
// one for its turns while they are edited. A test adds a stair, takes grips from a factory or from
// the manager, drags or clicks one, and compares the stair's data before and after. The helpers
// open the stair just for their own call, since an opening left behind can make a click fail.
class QorStairGripsTest : public QorEdifexDocumentTest {
protected:
  // The base class comes first because it provides the drawing that the stairs are added to. The
  // fatal check on the manager ends the setup before the manager is used, and the test body is
  // then not run.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    ASSERT_NE(qorGripManager(), nullptr);
    // This setting belongs to the manager and not to the test, so it outlasts it. It is switched
    // off so that the view doesn't decide which grips are there, and TearDown switches it on again
    // for the tests that follow.
    qorGripManager()->setHideGripsByView(false);
    mPick = std::make_unique<QorGripFactoryStairPick>();
    mTurn = std::make_unique<QorGripFactoryStairTurn>();
  }
  // Undoes the setup in reverse: the manager's setting first, the document of the base class last.
  void TearDown() override
  {
    // The test framework runs TearDown even after a fatal failure in SetUp, which is what happens
    // when there is no manager, so the pointer is tested again here.
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    QorEdifexDocumentTest::TearDown();
  }
  // Lays the stair out completely before it joins the drawing, so that a test can read its
  // components straight from the id it gets back. Ownership of the shape goes to the stair, and
  // that of the stair to the drawing. The height of 3000 is the base the height tests count from:
  // a drag of 300 up ends at 3300.
  KyDbObjectId addStair(std::unique_ptr<QorStairShape> shape)
  {
    auto stair = std::make_unique<QorDbStair>();
    EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
    // The rules are a copy. The new height and the risers recalculated for it reach the stair only
    // through setCalculationRules below, and the layout follows with update().
    QorStairCalculationRules rules = stair->calculationRules();
    EXPECT_EQ(rules.setHeight(3000), Kymo::eOk);
    EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
    EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
    EXPECT_EQ(stair->update(), Kymo::eOk);
    return add(std::move(stair));
  }
  // Asks one factory directly, whatever edit state the stair is in; shownGrips goes through the
  // manager instead. That is why a test can get turn grips from mTurn without turn editing being
  // on. The guard closes the stair on return, so the grips can be clicked or dragged right away:
  // they know their stair by its id.
  static QorGripPointArray2 gripsOf(QorGripFactory& factory, KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(factory.createGrips(stair.get(), 10.0, kDown, grips), Kymo::eOk);
    return grips;
  }
  // Counts down only on grips of the asked class, because the test on found comes before the
  // decrement. With nth = 1 the first match compares 1 with 0 and leaves 0, and the second one
  // compares 0 with 0 and is returned. The order is the one the factory laid the grips out in, and
  // null means there are fewer than nth + 1 of them.
  template <class Grip> static Grip* find(const QorGripPointArray2& grips, int nth = 0)
  {
    for (const auto& grip : grips)
      if (auto* found = Grip::cast(grip.get()); found && nth-- == 0)
        return found;
    return nullptr;
  }
  // Asks find for match 0, 1, 2 and so on until it gives null; the first index that fails is the
  // number of grips.
  template <class Grip> static int count(const QorGripPointArray2& grips)
  {
    int n = 0;
    while (find<Grip>(grips, n))
      ++n;
    return n;
  }
  // An explicit copy, so that it keeps the state of this moment while the stair goes on changing.
  // Tests compare two of these with == to show that a refused or undone action left the shape, the
  // rules and the components alone.
  static QorStairData dataOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    return stair->data().copy();
  }
  /// The grip's drag applied as the host applies it, the stair open for write.
  static Kymo::ErrorStatus drag(QorGrip& grip, KyDbObjectId id, const KyGeVector3d& offset)
  {
    // The offset is in world coordinates, as a turned stair shows below. The grip works on the
    // stair opened here and doesn't open it by itself, so a test that built its grip from an open
    // stair closes that opening before it drags.
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(stair.get(), offset);
  }
  /// The grips the host is given, both factories asked as the manager asks them.
  static QorGripPointArray2 shownGrips(KyDbObjectId id)
  {
    // Here the edit state decides: the manager collects from the factories that are active for the
    // stair, so a stair in turn editing yields turn grips only. Tests about entering and leaving
    // turn editing need this way and not gripsOf.
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(qorGripManager()->collectGrips(stair.get(), grips, 1.0, 5, kDown, 0, true),
              Kymo::eOk);
    return grips;
  }
  /// The stair winds its turns with a winder style of its own, of the kind.
  void giveWinder(KyDbObjectId id, std::unique_ptr<QorStairWinder> kind)
  {
    // Three links, each needing the id of the one before: the kind is stored as a winder type, a
    // style record refers to that type, and the stair refers to the style. A failing ASSERT leaves
    // just this helper; the test that called it goes on.
    QorDictStairWinderType types(drawing());
    ASSERT_TRUE(types.isValid());
    KyDbObjectId type, style;
    ASSERT_EQ(types.setAt("Kind", std::move(kind), &type), Kymo::eOk);
    QorDictStairWinderStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    ASSERT_EQ(QorDbStairWinderStyle::cast(record.get())->setWinderTypeId(type), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Winders", std::move(record), &style), Kymo::eOk);
    // The stair is opened only once both records are stored, and update() then lays its turns out
    // with the new style.
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setWinderStyleId(style), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
  }
  /// The first flight's left side bends out to 700 between 1500 and 2500.
  static void giveBentLeftEdge(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    // A component of the stair is changed through a clone that is edited and handed back, here and
    // in the other tests that fix a turn or bend an edge. The edge has four points and so three
    // segments, of which the outer two slope and the middle one runs parallel to the walk at y =
    // 700.
    std::unique_ptr<QorStairComponent> flight = stair->component(0)->clone();
    ASSERT_EQ(flight->setLeftCustomEdge({{0, 500}, {1500, 700}, {2500, 700}, {4000, 500}}),
              Kymo::eOk);
    ASSERT_EQ(stair->setComponent(0, std::move(flight)), Kymo::eOk);
  }
  std::unique_ptr<QorGripFactoryStairPick> mPick;
  std::unique_ptr<QorGripFactoryStairTurn> mTurn;
};

// The U stair has its start at (0, 0) and its end at (1200, 0). The location grip is at the
// middle, x = 600, and the two click grips are at x = 0 and x = 1200; all three stand 20 off that
// line, so none covers an end point.
TEST_F(QorStairGripsTest, AUStairGetsItsLocationOrientationFlipAndLandingWidthGrips)
{
  const KyDbObjectId id = addStair(uShape());
  const QorGripPointArray2 grips = gripsOf(*mPick, id);
  EXPECT_EQ(count<QorGripStairLocation>(grips), 1);
  EXPECT_EQ(count<QorGripStairHorizontalOrientation>(grips), 1);
  EXPECT_EQ(count<QorGripStairUShapeFlip>(grips), 1);
  // Two width grips, one for each side of the landing, because its turn isn't fixed yet. Once it
  // is, a walk path grip appears and one width grip is left, as a test further down shows.
  EXPECT_EQ(count<QorGripStairLandingWidth>(grips), 2);
  // Flight moving grips are for legs of a path with landings; a U shape is known by its start and
  // end and has no such legs.
  EXPECT_EQ(count<QorGripStairMoveFlight>(grips), 0);
  // The location stands off the stair, beyond the middle of its start and end.
  const QorGripStairLocation* location = find<QorGripStairLocation>(grips);
  ASSERT_NE(location, nullptr);
  EXPECT_NEAR(location->gripPoint().x, 600.0, 1e-6);
  EXPECT_NEAR(location->gripPoint().y, 20.0, 1e-6);
  // The click grips stand outside it, beyond its start and its end.
  EXPECT_NEAR(find<QorGripStairHorizontalOrientation>(grips)->gripPoint().distanceTo({0, 20, 0}),
              0.0, 1e-6);
  EXPECT_NEAR(find<QorGripStairUShapeFlip>(grips)->gripPoint().distanceTo({1200, 20, 0}), 0.0,
              1e-6);
  // Without a turn being edited the turn-editing factory is not asked.
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  EXPECT_FALSE(mTurn->isEditStateActive(stair.get()));
}

// Unlike the U stair, a single flight has its location grip exactly on its first point. There is
// no turn to reverse and no pair of ends to swap, so the two click grips are left out.
TEST_F(QorStairGripsTest, AStraightStairHasItsLocationAtItsFootAndNoOrientationOrFlipGrip)
{
  const QorGripPointArray2 grips = gripsOf(*mPick, addStair(straight()));
  const QorGripStairLocation* location = find<QorGripStairLocation>(grips);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->gripPoint(), KyGePoint3d(0, 0, 0));
  // With a landing it has several components and no location grip.
  EXPECT_EQ(find<QorGripStairLocation>(gripsOf(*mPick, addStair(landingInLine()))), nullptr);
  EXPECT_EQ(find<QorGripStairHorizontalOrientation>(grips), nullptr);
  EXPECT_EQ(find<QorGripStairUShapeFlip>(grips), nullptr);
}

TEST_F(QorStairGripsTest, AnInLineLandingGetsLegGripsAndAnAutomaticLandingGrip)
{
  const QorGripPointArray2 grips = gripsOf(*mPick, addStair(landingInLine()));
  // A leg is named by the path point it starts from. The path has points 0 to 3, so the flights
  // are legs 0 and 2 and the landing between them is leg 1, which is why the second flight grip
  // carries 2 and not 1.
  ASSERT_EQ(count<QorGripStairMoveFlight>(grips), 2);
  EXPECT_EQ(find<QorGripStairMoveFlight>(grips, 0)->pathVertex(), 0);
  // The landing's two turn points make one more leg before the last flight.
  EXPECT_EQ(find<QorGripStairMoveFlight>(grips, 1)->pathVertex(), 2);
  ASSERT_EQ(count<QorGripStairMoveMultiLanding>(grips), 1);
  EXPECT_EQ(find<QorGripStairMoveMultiLanding>(grips)->pathVertex(), 1);
  ASSERT_EQ(count<QorGripStairMoveAutoLanding>(grips), 1);
  // It stands on the landing's floor, in the middle of its length.
  const KyGePoint3d at = find<QorGripStairMoveAutoLanding>(grips)->gripPoint();
  KyDbOpenGuard<QorDbStair> stair(grips.front()->objectId(), KyDbOpenMode::eForRead);
  const int riser = stair->run(0)->landingStartRiser(0);
  // The riser index counts from 0 while heights count whole risers, so the floor is one more than
  // the index. A landing that starts at riser 6 lies seven risers up.
  EXPECT_NEAR(at.z, (riser + 1) * stair->calculator().riserHeight(), 1e-6);
  EXPECT_NEAR(at.x, 2500.0, 1e-6);
}

TEST_F(QorStairGripsTest, AStairDrawnTopToBottomHasItsAutomaticLandingGripOnTheLandingsFloor)
{
  // The stair is laid out climbing either way: the landing lies where the
  // flight before it reaches.
  const KyDbObjectId id = addStair(landingInLine());
  double floor = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setFlags(stair->flags() | 4), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
    double bottom = 0.0;
    // Gives the lower and the upper elevation of the first flight; the upper one is where the
    // landing has to be. It is read after update(), once the stair has been laid out with the new
    // flags.
    ASSERT_TRUE(stair->component(0)->getElevations(bottom, floor));
  }
  const QorGripStairMoveAutoLanding* landing =
      find<QorGripStairMoveAutoLanding>(gripsOf(*mPick, id));
  ASSERT_NE(landing, nullptr);
  EXPECT_NEAR(landing->gripPoint().z, floor, 1e-6);
}

// Each row is checked in two ways: the text a grip shows, and the name id in the record of its
// class. A wrong string and a class registered under the wrong id are so told apart. The two
// location classes share one id and one text on purpose of the table, in which both rows say 4435
// and "Move".
TEST_F(QorStairGripsTest, EveryStairGripsTooltipIsTheNameOfItsClass)
{
  // The name text each class is registered with, and what its tooltip shows.
  const struct {
    const KyRxClass* cls;
    int nameId;
    const char* name;
  } cases[] = {{QorGripStairLocation::desc(), 4435, "Move"},
               {QorGripStairLocationModel::desc(), 4435, "Move"},
               {QorGripStairUserPathLocation::desc(), 4465, "User path location"},
               {QorGripStairWalkPathLocation::desc(), 4469, "Walk path location"},
               {QorGripStairHorizontalOrientation::desc(), 4424, "Turn the other way"},
               {QorGripStairUShapeFlip::desc(), 4466, "Swap start and end"},
               {QorGripStairLandingWidth::desc(), 4433, "Landing width"},
               {QorGripStairMoveFlight::desc(), 4446, "Move flight"},
               {QorGripStairMoveMultiLanding::desc(), 4447, "Move landing"},
               {QorGripStairMoveAutoLanding::desc(), 4445, "Move landing along the run"},
               {QorGripStairExitEditTurns::desc(), 4420, "Leave turn editing"},
               {QorGripStairTurnCenter::desc(), 4464, "Turn centre"},
               {QorGripStairTreadEnd::desc(), 4463, "Tread end"},
               {QorGripStairFlightStartEnd::desc(), 4422, "Path point"},
               {QorGripStairLengthen::desc(), 4434, "Lengthen"},
               {QorGripStairFlightWidth::desc(), 4423, "Flight width"},
               {QorGripStairHeight::desc(), 4430, "Stretch height"},
               {QorGripStairRadius::desc(), 4452, "Radius"},
               {QorGripStairRotateFlight::desc(), 4459, "Rotate flight"},
               {QorGripStairEditTurns::desc(), 4418, "Edit turns"},
               {QorGripStairVertex::desc(), 4467, "Edge vertex"},
               {QorGripStairCustomEdge::desc(), 4415, "Edge segment"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls->name());
    // The grip is made through its class descriptor, without a factory or a stair, and the test
    // owns it. Its tooltip is asked with null, so these are the texts a grip gives before it knows
    // its place on a stair.
    const std::unique_ptr<KyRxObject> made(c.cls->create());
    QorGrip* grip = QorGrip::cast(made.get());
    ASSERT_NE(grip, nullptr);
    EXPECT_STREQ(grip->toolTip(nullptr), c.name);
    const QorClassInfoRecord* record = findClassInfo(c.cls);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nameResourceId(), c.nameId);
  }
  // A grip the factory lays out shows the same name.
  const QorGripPointArray2 grips = gripsOf(*mPick, addStair(landingInLine()));
  ASSERT_NE(find<QorGripStairMoveFlight>(grips), nullptr);
  EXPECT_STREQ(find<QorGripStairMoveFlight>(grips)->toolTip(nullptr), "Move flight");
  // A path point says which end it is; a flight's side whether it is a corner.
  ASSERT_EQ(count<QorGripStairFlightStartEnd>(grips), 4);
  EXPECT_STREQ(find<QorGripStairFlightStartEnd>(grips, 0)->toolTip(nullptr), "Flight start");
  // Width grip 0 is the one for a whole side; the next is a corner, which has a tooltip of its
  // own.
  EXPECT_STREQ(find<QorGripStairFlightStartEnd>(grips, 3)->toolTip(nullptr), "Flight end");
  EXPECT_STREQ(find<QorGripStairFlightWidth>(grips, 1)->toolTip(nullptr),
               "Flight width at the corner");
}

TEST_F(QorStairGripsTest, TheFlightsLegGripsComeBeforeTheLandingsLegGrips)
{
  const QorGripPointArray2 grips = gripsOf(*mPick, addStair(landingInLine()));
  // Keeps one entry per leg grip, true for a flight and false for a landing. The landing lies
  // between the flights along the path, so an order by path would give true, false, true; the
  // expected order groups by kind instead.
  std::vector<bool> ofFlights;
  for (const auto& grip : grips)
    if (QorGripStairMoveFlight::cast(grip.get()) || QorGripStairMoveMultiLanding::cast(grip.get()))
      ofFlights.push_back(QorGripStairMoveFlight::cast(grip.get()) != nullptr);
  EXPECT_EQ(ofFlights, (std::vector<bool>{true, true, false}));
}

// Puts a curved flight where the path has a straight one and checks that the leg grip follows the
// component's real walk. A grip placed from the path points would stand on the chord and fail the
// second check.
TEST_F(QorStairGripsTest, ACurvedFlightsLegGripStandsHalfwayAlongItsWalkFacingAlongIt)
{
  // The arc-shaped flight of a spiral stair put in place of the first one.
  std::unique_ptr<QorStairComponent> arc;
  {
    KyDbOpenGuard<QorDbStair> turning(addStair(spiral()), KyDbOpenMode::eForRead);
    ASSERT_NE(QorStairFlight::cast(turning->component(0)), nullptr);
    // A clone, because the arc is used after the spiral stair has been closed and is then handed
    // over to another stair.
    arc = turning->component(0)->clone();
  }
  const auto* flight = QorStairFlight::cast(arc.get());
  ASSERT_TRUE(flight && flight->isSpiral());
  const KyGePoint2d centre = flight->spiralCenter(), end = flight->getEndPoint();
  // The middle of the line between the flight's ends, where the grip must not be.
  const KyGePoint2d chordMiddle((flight->getStartPoint().x + end.x) / 2,
                                (flight->getStartPoint().y + end.y) / 2);
  const KyDbObjectId id = addStair(landingInLine());
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setComponent(0, std::move(arc)), Kymo::eOk);
  }
  const QorGripStairMoveFlight* grip = find<QorGripStairMoveFlight>(gripsOf(*mPick, id));
  ASSERT_NE(grip, nullptr);
  ASSERT_EQ(grip->pathVertex(), 0);
  const KyGePoint2d at(grip->gripPoint().x, grip->gripPoint().y);
  // On the arc, not on the line between the flight's ends.
  EXPECT_NEAR(at.distanceTo(centre), end.distanceTo(centre), 1e-6);
  EXPECT_GT(at.distanceTo(chordMiddle), 1.0);
  // Along the arc there: across the radius.
  const KyGeVector3d radius(at.x - centre.x, at.y - centre.y, 0.0);
  // A direction along a circle is at right angles to the radius, so their dot product is zero.
  // Either sense along the arc would pass.
  EXPECT_NEAR(grip->xAxis().dotProduct(radius.normal()), 0.0, 1e-9);
}

TEST_F(QorStairGripsTest, ADisabledGripClassIsNeverInTheSet)
{
  const KyDbObjectId id = addStair(uShape());
  // Enabling is kept by the manager per grip class and object class and outlives this test. The
  // class is switched on again as soon as the grips are laid out, before anything is checked.
  qorGripManager()->setGripEnabled(QorGripStairUShapeFlip::desc(), QorDbStair::desc(), false,
                                   false);
  const QorGripPointArray2 grips = gripsOf(*mPick, id);
  qorGripManager()->setGripEnabled(QorGripStairUShapeFlip::desc(), QorDbStair::desc(), true, false);
  EXPECT_EQ(find<QorGripStairUShapeFlip>(grips), nullptr);
  EXPECT_NE(find<QorGripStairLocation>(grips), nullptr);
}

// Repeats the check above for the other classes and shapes. Four stairs are needed because no
// single shape shows them all: the U stair has the flip grip, the path with a landing has the leg
// grips, and the single flight has neither.
TEST_F(QorStairGripsTest, NoShapeShowsAGripOfADisabledClass)
{
  const std::vector<KyDbObjectId> stairs = {addStair(uShape()), addStair(landingInLine()),
                                            addStair(straight()), addStair(spiral())};
  for (const KyRxClass* cls :
       {QorGripStairLocation::desc(), QorGripStairHorizontalOrientation::desc(),
        QorGripStairUShapeFlip::desc(), QorGripStairLandingWidth::desc(),
        QorGripStairMoveFlight::desc(), QorGripStairMoveMultiLanding::desc(),
        QorGripStairMoveAutoLanding::desc(), QorGripStairWalkPathLocation::desc(),
        QorGripStairUserPathLocation::desc()}) {
    SCOPED_TRACE(cls->name());
    // Compares the exact class with isA() and not with cast(), which also accepts derived classes,
    // so a related grip that is still enabled isn't counted as one of the disabled class.
    const auto shown = [&](KyDbObjectId id) {
      const QorGripPointArray2 grips = gripsOf(*mPick, id);
      return std::count_if(grips.begin(), grips.end(),
                           [&](const auto& grip) { return grip->isA() == cls; });
    };
    // Summed over the four stairs, since a class may be missing on some of them. Without at least
    // one grip while enabled, the zeros after disabling would prove nothing.
    std::ptrdiff_t enabled = 0;
    for (KyDbObjectId id : stairs)
      enabled += shown(id);
    EXPECT_GT(enabled, 0) << "no stair shows the class at all";
    qorGripManager()->setGripEnabled(cls, QorDbStair::desc(), false, false);
    for (KyDbObjectId id : stairs)
      EXPECT_EQ(shown(id), 0);
    qorGripManager()->setGripEnabled(cls, QorDbStair::desc(), true, false);
  }
}

// The flip exchanges the two end points and reverses the turn as well. With the ends exchanged,
// only the opposite turn leads over the same ground. The same grip is clicked twice, which works
// because it reaches the stair by its id, and the second click has to restore every part of the
// data.
TEST_F(QorStairGripsTest, TwoClicksOnTheFlipGripGiveBackTheFirstStair)
{
  const KyDbObjectId id = addStair(uShape());
  const QorStairData before = dataOf(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairUShapeFlip* flip = find<QorGripStairUShapeFlip>(grips);
  ASSERT_NE(flip, nullptr);
  EXPECT_EQ(flip->hotGrip(0), Kymo::eHandledGripClick);
  {
    const QorStairData flipped = dataOf(id);
    const auto* u = QorStairShapeU::cast(flipped.shape.get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->startPoint(), KyGePoint2d(1200, 0));
    EXPECT_EQ(u->endPoint(), KyGePoint2d(0, 0));
    EXPECT_NE(u->horizontalOrientation(),
              QorStairShapeU::cast(before.shape.get())->horizontalOrientation());
  }
  EXPECT_EQ(flip->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, TwoClicksOnTheOrientationGripGiveBackTheFirstStair)
{
  const KyDbObjectId id = addStair(uShape());
  const QorStairData before = dataOf(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairHorizontalOrientation* turn = find<QorGripStairHorizontalOrientation>(grips);
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->hotGrip(0), Kymo::eHandledGripClick);
  // The first click must really change the stair; otherwise being equal after the second would
  // hold for a grip that does nothing.
  EXPECT_FALSE(dataOf(id) == before);
  EXPECT_EQ(turn->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, AClickOnAStraightStairAnswers4AndChangesNothing)
{
  const KyDbObjectId id = addStair(straight());
  const QorStairData before = dataOf(id);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  // Built by hand, because the factory lays out neither grip for a single flight. The constructor
  // wants the open stair, and the stair is closed before the click, which has to open it by
  // itself.
  QorGripStairHorizontalOrientation turn(mPick.get(), stair.get());
  QorGripStairUShapeFlip flip(mPick.get(), stair.get());
  stair.close();
  // A click with nothing to turn or swap still answers that it was handled, so this status alone
  // doesn't tell that the stair changed. Only the comparison of the data does.
  EXPECT_EQ(turn.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_EQ(flip.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, AClickOnAStairAnotherHoldsOpenAnswers3AndChangesNothing)
{
  const KyDbObjectId id = addStair(uShape());
  const QorStairData before = dataOf(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  // Another opening, even for read, keeps the click from getting the stair for writing. It answers
  // eInvalidInput and changes nothing, where a click that is merely without effect answers
  // eHandledGripClick.
  KyDbOpenGuard<QorDbStair> held(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(find<QorGripStairUShapeFlip>(grips)->hotGrip(0), Kymo::eInvalidInput);
  held.close();
  EXPECT_TRUE(dataOf(id) == before);
}

// The opposite of the test above: when the stair is already open for write, the click works on
// that opening. The change is read through held while it is still open, so it can't have come from
// a second opening.
TEST_F(QorStairGripsTest, AClickWhileTheHostHoldsTheStairOpenForWriteChangesThatOpening)
{
  const KyDbObjectId id = addStair(uShape());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  KyDbOpenGuard<QorDbStair> held(id, KyDbOpenMode::eForWrite);
  // Kept as a plain number, because the click changes the shape that it is read from.
  const int turning = QorStairShapeU::cast(held->shape())->horizontalOrientation();
  EXPECT_EQ(find<QorGripStairHorizontalOrientation>(grips)->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_NE(QorStairShapeU::cast(held->shape())->horizontalOrientation(), turning);
}

TEST_F(QorStairGripsTest, TheLocationGripMovesTheStairByTheDrag)
{
  const KyDbObjectId id = addStair(uShape());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairLocation* location = find<QorGripStairLocation>(grips);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(drag(*location, id, {500, 0, 0}), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(stair->location(), KyGePoint3d(500, 0, 0));
}

// Drags that are refused or have no effect, each with its own answer. A leg that doesn't exist
// gives eInvalidIndex, a width grip without a landing and a zero drag give eOk, and no stair at
// all gives eWrongObjectType. The data is compared once at the end, so it covers all of them.
TEST_F(QorStairGripsTest, DragsThatChangeNothing)
{
  const KyDbObjectId id = addStair(landingInLine());
  const QorStairData before = dataOf(id);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  QorGripStairMoveFlight lastLeg(mPick.get(), stair.get());
  // The four path points are 0 to 3. A leg runs from its point to the next one, and there is no
  // point 4. The grip after it is never given a point and is refused in the same way.
  lastLeg.setPathVertex(3);
  QorGripStairMoveFlight unset(mPick.get(), stair.get());
  QorGripStairLandingWidth width(mPick.get(), stair.get());
  QorGripStairLocation location(mPick.get(), stair.get());
  stair.close();
  // A leg from the last point leads nowhere.
  EXPECT_EQ(drag(lastLeg, id, {0, 100, 0}), Kymo::eInvalidIndex);
  EXPECT_EQ(drag(unset, id, {0, 100, 0}), Kymo::eInvalidIndex);
  // A landing width grip never given its landing.
  EXPECT_EQ(drag(width, id, {0, 100, 0}), Kymo::eOk);
  EXPECT_EQ(drag(location, id, {0, 0, 0}), Kymo::eOk);
  EXPECT_EQ(location.applyGripMove(nullptr, {1, 0, 0}), Kymo::eWrongObjectType);
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, ALegGripMovesItsTwoPointsAndLeavesTheOthers)
{
  const KyDbObjectId id = addStair(landingInLine());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairMoveMultiLanding* landing = find<QorGripStairMoveMultiLanding>(grips);
  ASSERT_NE(landing, nullptr);
  EXPECT_EQ(drag(*landing, id, {300, 0, 0}), Kymo::eOk);
  const QorStairData after = dataOf(id);
  const auto points = QorStairShapeMultiLanding::cast(after.shape.get())->pathPoints();
  // Leg 1 runs from point 1 to point 2, and both move by 300: 2000 becomes 2300 and 3000 becomes
  // 3300. The landing keeps its length of 1000, while the first flight's leg grows to 2300 and the
  // last one's shrinks to 1700.
  EXPECT_EQ(points, (std::vector<KyGePoint2d>{{0, 0}, {2300, 0}, {3300, 0}, {5000, 0}}));
  // The landing stays a landing, between its two flights.
  ASSERT_EQ(after.components.size(), 3u);
  EXPECT_NE(QorStairLanding::cast(after.components[1].get()), nullptr);
}

// The drag is measured in treads and rounded by adding a half and rounding down. So 0.49 gives 0
// and 0.5 gives 1, while -0.5 gives 0 and -0.51 gives -1. Exactly half a tread moves the landing
// up but not down. Each case takes a new stair, as a drag shifts the landing for good.
TEST_F(QorStairGripsTest, AnAutomaticLandingMovesByWholeTreadsHalvesGoingUp)
{
  const struct {
    const char* name;
    double treads;
    int moved;
  } cases[] = {{"0.49 treads up", 0.49, 0},
               {"half a tread up", 0.5, 1},
               {"half a tread down", -0.5, 0},
               {"0.51 treads down", -0.51, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(landingInLine());
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    QorGripStairMoveAutoLanding* landing = find<QorGripStairMoveAutoLanding>(grips);
    ASSERT_NE(landing, nullptr);
    int riser = 0;
    double tread = 0.0;
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
      // Both values are read from the laid-out stair, so the drag is an exact share of its own
      // tread depth and the result is compared with where its landing really started.
      riser = stair->run(0)->landingStartRiser(0);
      tread = stair->calculator().treadDepth();
    }
    // Across the path the drag counts only by its part along it.
    EXPECT_EQ(drag(*landing, id, {c.treads * tread, 250, 0}), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(stair->run(0)->landingStartRiser(0), riser + c.moved);
  }
}

TEST_F(QorStairGripsTest, TheLandingWidthGripMovesOneSideOfTheLanding)
{
  const KyDbObjectId id = addStair(uShape());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairLandingWidth* width = find<QorGripStairLandingWidth>(grips);
  ASSERT_NE(width, nullptr);
  double side = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->component(1)->edgeOffset(width->sideKind(), side), Kymo::eOk);
  }
  // The grip's x axis points outward from its own side, so the same drag widens whichever side
  // this first grip belongs to. The offset is read by the grip's side kind before and after and
  // has to grow by the full 200.
  EXPECT_EQ(drag(*width, id, width->xAxis() * 200.0), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  double moved = 0.0;
  ASSERT_EQ(stair->component(1)->edgeOffset(width->sideKind(), moved), Kymo::eOk);
  EXPECT_NEAR(moved, side + 200.0, 1e-6);
}

// The walk is 4000 long, so a quarter of it is x = 1000. The grip faces along x, which makes its
// drag axis the right hand of the walk, -y. The drag has 150 along that axis and 400 along the
// other, and only the 150 becomes the path offset.
TEST_F(QorStairGripsTest, TheUserPathGripStandsAQuarterAlongTheWalkAndShiftsTheStairOffItsPath)
{
  const KyDbObjectId id = addStair(straight());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairUserPathLocation* grip = find<QorGripStairUserPathLocation>(grips);
  ASSERT_NE(grip, nullptr);
  EXPECT_NEAR(grip->gripPoint().distanceTo({1000, 0, 0}), 0.0, 1e-6);
  // It faces along the walk and drags across it.
  EXPECT_NEAR((grip->direction() - KyGeVector3d::kXAxis).length(), 0.0, 1e-9);
  EXPECT_NEAR((grip->xAxis() + KyGeVector3d::kYAxis).length(), 0.0, 1e-9);
  EXPECT_EQ(drag(*grip, id, grip->xAxis() * 150.0 + grip->yAxis() * 400.0), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  double offset = 0.0;
  stair->getPathOffset(offset);
  EXPECT_NEAR(offset, 150.0, 1e-9);
}

TEST_F(QorStairGripsTest, AUserPathDragMovesTheStairAgainstItAndTheGripStaysOnThePath)
{
  const KyDbObjectId id = addStair(straight());
  // Both rounds use the same stair. In the first the walk starts at y = 0 and the drag of 150 to
  // the right follows; in the second the walk starts at y = 150, yet the grip is found at (1000,
  // 0, 0) again. The path is what stays, and the stair is what moves.
  for (const double walkY : {0.0, 150.0}) {
    SCOPED_TRACE(walkY);
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
      QorGePolyline2d walk;
      ASSERT_EQ(QorStairFlight::cast(stair->component(0))->getPath(walk), Kymo::eOk);
      EXPECT_NEAR(walk.startPoint().y, walkY, 1e-6);
    }
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    QorGripStairUserPathLocation* grip = find<QorGripStairUserPathLocation>(grips);
    ASSERT_NE(grip, nullptr);
    EXPECT_NEAR(grip->gripPoint().distanceTo({1000, 0, 0}), 0.0, 1e-6);
    // Dragged to the right of the walk, the stair moves left of its path.
    EXPECT_EQ(drag(*grip, id, grip->xAxis() * 150.0), Kymo::eOk);
  }
}

TEST_F(QorStairGripsTest, ASpiralsUserPathGripFacesAcrossThePath)
{
  const QorGripPointArray2 grips = gripsOf(*mPick, addStair(spiral()));
  const QorGripStairUserPathLocation* grip = find<QorGripStairUserPathLocation>(grips);
  ASSERT_NE(grip, nullptr);
  // On a straight flight this grip faces along the walk and is dragged across it; on a spiral both
  // directions are the same. The check below then shows that direction to be the radius: the
  // grip's place, seen from the centre at the origin, is at right angles to its y axis.
  EXPECT_NEAR((grip->direction() - grip->xAxis()).length(), 0.0, 1e-9);
  // On the walk, a quarter round it.
  EXPECT_NEAR(KyGeVector3d(grip->gripPoint().x, grip->gripPoint().y, 0).dotProduct(grip->yAxis()),
              0.0, 1e-6);
}

// A stair that stands on another one's landing gets fewer ways to change it. The location grip
// goes to its first point instead of standing off the middle of its ends, and the grip that
// reverses its turn is left out. Swapping its ends is still offered.
TEST_F(QorStairGripsTest, AStairOnAnotherStairsLandingIsLocatedAtItsFirstPointAndKeepsItsTurning)
{
  const KyDbObjectId below = addStair(uShape());
  auto shape = std::make_unique<QorStairShapeU>();
  ASSERT_EQ(shape->setStartPoint({300, 2000}), Kymo::eOk);
  ASSERT_EQ(shape->setEndPoint({1500, 2000}), Kymo::eOk);
  const KyDbObjectId id = addStair(std::move(shape));
  {
    auto anchor = std::make_unique<QorDbAnchorEntToStairLanding>();
    // The anchor refers to the lower stair by its id, so that stair has to be in the drawing
    // first.
    ASSERT_EQ(anchor->setCurve(below), Kymo::eOk);
    ASSERT_EQ(anchor->setLandingIndex(0), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(*mPick, id);
  const QorGripStairLocation* location = find<QorGripStairLocation>(grips);
  ASSERT_NE(location, nullptr);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  KyGePoint3d first(300, 2000, 0);
  KyGeMatrix3d toWorld;
  // The first point is given in the stair's own coordinates and grips stand in world coordinates.
  // It is transformed with the stair's matrix, so the check doesn't depend on where the anchor
  // puts the stair.
  stair->getEcs(toWorld);
  EXPECT_NEAR(location->gripPoint().distanceTo(first.transformBy(toWorld)), 0.0, 1e-6);
  EXPECT_EQ(find<QorGripStairHorizontalOrientation>(grips), nullptr);
  EXPECT_NE(find<QorGripStairUShapeFlip>(grips), nullptr);
}

TEST_F(QorStairGripsTest, AMultiLandingStairsWalkPathGripMovesTheWalkOfTheWholeStair)
{
  const KyDbObjectId id = addStair(landingInLine());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  ASSERT_EQ(count<QorGripStairWalkPathLocation>(grips), 1);
  QorGripStairWalkPathLocation* walk = find<QorGripStairWalkPathLocation>(grips);
  EXPECT_TRUE(walk->wholeStair());
  // Three quarters along the first flight, pointing back down it.
  EXPECT_NEAR(walk->gripPoint().distanceTo({1500, 0, 0}), 0.0, 1e-6);
  EXPECT_NEAR((walk->direction() + KyGeVector3d::kXAxis).length(), 0.0, 1e-9);
  double before = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    before = stair->walkingPathOffset();
  }
  EXPECT_EQ(drag(*walk, id, walk->xAxis() * -120.0), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(stair->walkingPathOffset(), before - 120.0, 1e-9);
}

// On a path the landing has no width grips while its turn is free. Setting a turn centre fixes it,
// even at the landing's own middle, (2500, 0), and both sides get a grip. A U stair is different:
// it has two grips before its turn is fixed and one afterwards.
TEST_F(QorStairGripsTest, AMultiLandingLandingGetsWidthGripsOnceItsTurnIsFixed)
{
  const KyDbObjectId id = addStair(landingInLine());
  EXPECT_EQ(count<QorGripStairLandingWidth>(gripsOf(*mPick, id)), 0);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    std::unique_ptr<QorStairComponent> landing = stair->component(1)->clone();
    ASSERT_EQ(QorStairLanding::cast(landing.get())->setTurnCenter({2500, 0}), Kymo::eOk);
    ASSERT_EQ(stair->setComponent(1, std::move(landing)), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(*mPick, id);
  ASSERT_EQ(count<QorGripStairLandingWidth>(grips), 2);
  // Each side's grip in the middle of its edge, reaching out across the walk.
  for (int i = 0; i < 2; ++i) {
    const QorGripStairLandingWidth* width = find<QorGripStairLandingWidth>(grips, i);
    EXPECT_EQ(width->component(), 1);
    EXPECT_NEAR(width->gripPoint().x, 2500.0, 1e-6);
    // The two sides reach out in opposite directions, +y and -y, so only the size of the axis is
    // compared. That the grips belong to different sides is checked last.
    EXPECT_NEAR(std::abs(width->xAxis().y), 1.0, 1e-9);
  }
  EXPECT_NE(find<QorGripStairLandingWidth>(grips, 0)->sideKind(),
            find<QorGripStairLandingWidth>(grips, 1)->sideKind());
}

TEST_F(QorStairGripsTest, TurnEditingShowsOnlyTheTurnGripsUntilItsExitIsClicked)
{
  const KyDbObjectId id = addStair(uShape());
  // The edit state is attached to the stair's id here without a click, so the test doesn't depend
  // on the grip that enters turn editing. From then on mTurn is active for this stair and mPick is
  // not.
  ASSERT_EQ(
      QorEditStateManager::instance().attach(id, std::make_unique<QorEditStateGripStairTurn>()),
      Kymo::eOk);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    EXPECT_FALSE(mPick->isEditStateActive(stair.get()));
    EXPECT_TRUE(mTurn->isEditStateActive(stair.get()));
  }
  QorGripPointArray2 grips = shownGrips(id);
  // The landing's turn, not fixed, is the one to leave by; no winder style
  // gives no centres and no tread ends.
  ASSERT_EQ(grips.size(), 1u);
  QorGripStairExitEditTurns* exit = find<QorGripStairExitEditTurns>(grips);
  ASSERT_NE(exit, nullptr);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    const auto* landing = QorStairLanding::cast(stair->component(1));
    EXPECT_NEAR(exit->gripPoint().x, landing->turnCenter().x, 1e-6);
  }
  const QorStairData before = dataOf(id);
  EXPECT_EQ(exit->hotGrip(0), Kymo::eHandledGripClick);
  // Leaving turn editing ends a state kept beside the stair and touches none of its data. What
  // changes is which factory the manager asks.
  EXPECT_TRUE(dataOf(id) == before);
  grips = shownGrips(id);
  EXPECT_EQ(find<QorGripStairExitEditTurns>(grips), nullptr);
  EXPECT_NE(find<QorGripStairLocation>(grips), nullptr);
  // Clicked again, with no turn edited, it still answers for new grips.
  EXPECT_EQ(exit->hotGrip(0), Kymo::eHandledGripClick);
}

// Winders that run from a single point are adjusted by moving that point, so the landing shows one
// centre grip and no tread ends. Dragging it by (100, 50) moves the centre by exactly that and
// fixes the turn in the same step.
TEST_F(QorStairGripsTest, ATurnCentreOfWindersFromOnePointMovesAndStaysWhereItWasPut)
{
  const KyDbObjectId id = addStair(uShape());
  giveWinder(id, std::make_unique<QorStairWinderSinglePoint>());
  QorGripPointArray2 grips = gripsOf(*mTurn, id);
  ASSERT_EQ(count<QorGripStairTurnCenter>(grips), 1);
  EXPECT_EQ(count<QorGripStairTreadEnd>(grips), 0);
  QorGripStairTurnCenter* centre = find<QorGripStairTurnCenter>(grips);
  EXPECT_EQ(centre->component(), 1);
  KyGePoint2d was;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    was = QorStairLanding::cast(stair->component(1))->turnCenter();
  }
  EXPECT_EQ(drag(*centre, id, {100, 50, 0}), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    const auto* landing = QorStairLanding::cast(stair->component(1));
    EXPECT_TRUE(landing->isTurnCenterFixed());
    EXPECT_NEAR(landing->turnCenter().distanceTo(was + KyGeVector2d(100, 50)), 0.0, 1e-9);
  }
  // A fixed turn has no centre to move and no way out to show.
  EXPECT_TRUE(gripsOf(*mTurn, id).empty());
  // The opening is a temporary that ends with this declaration, so the stair is closed again
  // before the drag opens it.
  QorGripStairTurnCenter outside(mTurn.get(),
                                 KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead).get());
  outside.setComponent(3);
  // A component number that the stair lacks is refused with eNotApplicable. A grip set to a
  // flight, which does exist but has no turn, is answered with eOk in a test further down.
  EXPECT_EQ(drag(outside, id, {1, 0, 0}), Kymo::eNotApplicable);
}

// A manual winder is adjusted by the ends of its tread lines and has no centre grip. The first and
// the last tread are left out, so the first grip belongs to tread 1, and the grips come in pairs,
// left before right. For this class side() is true on the right, while the edge vertex and edge
// segment grips use true for the left.
TEST_F(QorStairGripsTest, AManualWindersTreadEndsMoveButNotTheFirstOrTheLast)
{
  const KyDbObjectId id = addStair(uShape());
  giveWinder(id, std::make_unique<QorStairWinderManual>());
  QorGripPointArray2 grips = gripsOf(*mTurn, id);
  EXPECT_EQ(count<QorGripStairTurnCenter>(grips), 0);
  int treads = 0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    treads = stair->treadCount();
  }
  // With two treads or fewer there would be only a first and a last one, and no tread end to move.
  ASSERT_GT(treads, 2);
  const QorGripStairTreadEnd* first = find<QorGripStairTreadEnd>(grips);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tread(), 1);
  EXPECT_FALSE(first->side());
  QorGripStairTreadEnd* right = find<QorGripStairTreadEnd>(grips, 1);
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->side());
  // The winder style draws risers: their lines' ends are the ones moved.
  KyGePoint2d end;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->treadEnd(1, true, false, end), Kymo::eOk);
    EXPECT_NEAR(right->gripPoint().distanceTo({end.x, end.y, 0}), 0.0, 1e-6);
  }
  EXPECT_EQ(drag(*right, id, right->xAxis() * 40.0), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    KyGePoint2d moved;
    ASSERT_EQ(stair->treadEnd(1, true, false, moved), Kymo::eOk);
    EXPECT_NEAR(moved.distanceTo(end), 40.0, 1e-6);
  }
  const QorStairData before = dataOf(id);
  // The first and the last tread, set by hand since the factory gives them no grips. A drag on
  // either answers eOk and leaves the stair alone.
  for (int tread : {0, treads - 1}) {
    SCOPED_TRACE(tread);
    QorGripStairTreadEnd outside(mTurn.get(),
                                 KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead).get());
    outside.setTread(tread, true);
    EXPECT_EQ(drag(outside, id, {40, 0, 0}), Kymo::eOk);
  }
  EXPECT_TRUE(dataOf(id) == before);
}

TEST_F(QorStairGripsTest, AUStairsFixedTurnGetsItsWalkPathGripAndKeepsOneLandingWidthGrip)
{
  const KyDbObjectId id = addStair(uShape());
  EXPECT_EQ(count<QorGripStairWalkPathLocation>(gripsOf(*mPick, id)), 0);
  double left = 0.0, right = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    std::unique_ptr<QorStairComponent> landing = stair->component(1)->clone();
    auto* turn = QorStairLanding::cast(landing.get());
    // Sets the centre to where it already is: nothing moves, but the turn now counts as fixed.
    // That is what brings the walk path grip.
    ASSERT_EQ(turn->setTurnCenter(turn->turnCenter()), Kymo::eOk);
    ASSERT_EQ(stair->setComponent(1, std::move(landing)), Kymo::eOk);
    // The side kinds used in this file: 0 and 1 are the left and the right side at the start of a
    // component, 2 and 3 the same at its end, and 6 and 7 the whole left and the whole right side.
    // Even numbers are left, odd ones right.
    ASSERT_EQ(stair->component(1)->edgeOffset(6, left), Kymo::eOk);
    ASSERT_EQ(stair->component(1)->edgeOffset(7, right), Kymo::eOk);
  }
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  ASSERT_EQ(count<QorGripStairLandingWidth>(grips), 1);
  ASSERT_EQ(count<QorGripStairWalkPathLocation>(grips), 1);
  QorGripStairWalkPathLocation* walk = find<QorGripStairWalkPathLocation>(grips);
  EXPECT_FALSE(walk->wholeStair());
  EXPECT_EQ(walk->component(), 1);
  // The side the walk moves away from gives what the other takes.
  const int first = walk->firstSide();
  EXPECT_EQ(drag(*walk, id, walk->xAxis() * 100.0), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  double movedLeft = 0.0, movedRight = 0.0;
  ASSERT_EQ(stair->component(1)->edgeOffset(6, movedLeft), Kymo::eOk);
  ASSERT_EQ(stair->component(1)->edgeOffset(7, movedRight), Kymo::eOk);
  EXPECT_NEAR(movedLeft, left + (first == 6 ? -100.0 : 100.0), 1e-6);
  EXPECT_NEAR(movedRight, right + (first == 7 ? -100.0 : 100.0), 1e-6);
}

TEST_F(QorStairGripsTest, WhileTheDrawingsStairGripsAreSwitchedOffNeitherFactoryGivesAny)
{
  const KyDbObjectId id = addStair(uShape());
  giveWinder(id, std::make_unique<QorStairWinderSinglePoint>());
  // The settings object lives for one statement, so the drawing's settings are closed again before
  // a factory is asked. Both positions of the switch are tried: grips that come back with the new
  // mode show that the empty sets were due to the old one.
  const auto switchTo = [this](int mode) {
    ASSERT_EQ(QorStairSettings(drawing(), KyDbOpenMode::eForWrite).setGripMode(mode), Kymo::eOk);
  };
  switchTo(QorStairSettings::kOldGrips);
  EXPECT_TRUE(gripsOf(*mPick, id).empty());
  EXPECT_TRUE(gripsOf(*mTurn, id).empty());
  switchTo(QorStairSettings::kNewGrips);
  EXPECT_FALSE(gripsOf(*mPick, id).empty());
  EXPECT_FALSE(gripsOf(*mTurn, id).empty());
}

// The host's request for stretch points goes to getGripPoints and not to createGrips, and it gets
// a smaller set: both landing widths and the two path points, which are the start and the end of
// the U. The location and click grips that createGrips adds are missing from it.
TEST_F(QorStairGripsTest, TheHostsStretchRequestGetsTheLandingWidthAndPathPointGripsAlone)
{
  const KyDbObjectId id = addStair(uShape());
  const QorGripPointArray2 all = gripsOf(*mPick, id);
  ASSERT_EQ(count<QorGripStairLandingWidth>(all), 2);
  ASSERT_GT(all.size(), 2u);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  QorGripPointArray2 stretch;
  ASSERT_EQ(mPick->getGripPoints(stair.get(), 10.0, kDown, stretch), Kymo::eOk);
  EXPECT_EQ(stretch.size(), 4u);
  EXPECT_EQ(count<QorGripStairLandingWidth>(stretch), 2);
  EXPECT_EQ(count<QorGripStairFlightStartEnd>(stretch), 2);
}

TEST_F(QorStairGripsTest, ALandingSideReachesNoFurtherThanTheNearerFlightEnd)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    std::unique_ptr<QorStairComponent> landing = stair->component(1)->clone();
    auto* turn = QorStairLanding::cast(landing.get());
    ASSERT_NE(turn, nullptr);
    // Fixes the turn where it is, since a landing on a path has width grips only with a fixed
    // turn.
    ASSERT_EQ(turn->setTurnCenter(turn->turnCenter()), Kymo::eOk);
    ASSERT_EQ(stair->setComponent(1, std::move(landing)), Kymo::eOk);
  }
  const QorGripPointArray2 grips = gripsOf(*mPick, id);
  ASSERT_EQ(count<QorGripStairLandingWidth>(grips), 2);
  for (int i = 0; i < 2; ++i) {
    const QorGripStairLandingWidth* width = find<QorGripStairLandingWidth>(grips, i);
    // The kind of constraint tells how far a side may go. A segment has an end and so a limit; the
    // other side, which faces away from the flights, has a ray and may be dragged out without one.
    // Of the two flight ends at x = 0 and x = 500 the nearer to the landing counts, which leaves
    // 1500 of travel from x = 2000.
    const auto* segment = QorGripConstrainToLineSegment::cast(width->constraint().get());
    if (width->xAxis().x > 0) {
      SCOPED_TRACE("the side away from the flights");
      EXPECT_EQ(segment, nullptr);
      EXPECT_NE(QorGripConstrainToLineRay::cast(width->constraint().get()), nullptr);
      continue;
    }
    SCOPED_TRACE("the side towards the flights");
    ASSERT_NE(segment, nullptr);
    // From the walk line in the landing's middle to the upper flight's end,
    // short of the lower flight's start at x = 0.
    EXPECT_NEAR(segment->startPoint().distanceTo({2000, 750, 0}), 0.0, 1e-3);
    EXPECT_NEAR(segment->endPoint().distanceTo({500, 750, 0}), 0.0, 1e-3);
  }
}

/// Whether the two stairs are laid out of the same flights and landings.
bool sameComponents(const QorStairData& a, const QorStairData& b)
{
  // With both end iterators given, lists of different length are unequal. A missing component
  // equals nothing here, not even another missing one, so a stair that lost its layout can't pass
  // as unchanged.
  return std::equal(a.components.begin(), a.components.end(), b.components.begin(),
                    b.components.end(),
                    [](const auto& x, const auto& y) { return x && y && x->isEqualTo(*y); });
}

/// The stair stood at `at` and turned by `angle` about its normal.
void placeStair(KyDbObjectId id, const KyGePoint3d& at, double angle)
{
  // Sets location and rotation together and lays the stair out again. An ASSERT that fails here
  // ends this helper but not the test that called it.
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(stair->setLocation(at), Kymo::eOk);
  ASSERT_EQ(stair->setRotation(angle), Kymo::eOk);
  ASSERT_EQ(stair->update(), Kymo::eOk);
}

// A drag is a world offset and has to arrive unturned whatever the stair's rotation. The grip for
// the plan moves by (10, 0, 0) and the one for the model by (0, -25, 5), so the stair ends (10,
// -25, 5) from its place, height included. A drag wrongly turned with the stair would show in the
// last two cases.
TEST_F(QorStairGripsTest, BothLocationGripsMoveAStairByExactlyTheDragWhereverItStandsAndTurns)
{
  const struct {
    const char* name;
    KyGePoint3d at;
    double angle;
  } cases[] = {{"at the origin", {0, 0, 0}, 0.0},
               {"away from the origin", {1000, -2000, 300}, 0.0},
               {"turned a quarter", {1000, -2000, 0}, 1.5707963267948966},
               {"turned back a little", {-500, 40, 0}, -0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(uShape());
    placeStair(id, c.at, c.angle);
    KyDbOpenGuard<QorDbStair> open(id, KyDbOpenMode::eForRead);
    // The rotation is compared exactly and with what the stair itself reported before the drags,
    // not with the angle of the case.
    const double turned = open->rotation();
    QorGripStairLocation plan(mPick.get(), open.get());
    QorGripStairLocationModel model(mPick.get(), open.get());
    open.close();
    EXPECT_EQ(drag(plan, id, {10, 0, 0}), Kymo::eOk);
    EXPECT_EQ(drag(model, id, {0, -25, 5}), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    EXPECT_NEAR(stair->location().distanceTo(c.at + KyGeVector3d(10, -25, 5)), 0.0, 1e-9);
    EXPECT_EQ(stair->rotation(), turned);
  }
}

// The stair starts with an offset of 100, so adding can be told from setting. For example, 30
// along the axis gives 130 and -60 gives 40. The part across the axis is dropped: 400 across alone
// leaves 100.
TEST_F(QorStairGripsTest, TheUserPathGripAddsItsDragAlongItsAxisToTheOffsetTheStairHas)
{
  const struct {
    const char* name;
    double along, across, offset;
  } cases[] = {{"further out", 150, 0, 250},
               {"back in", -60, 0, 40},
               {"across the axis only", 0, 400, 100},
               {"out and across", 30, -200, 130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(straight());
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(stair->setPathOffset(100), Kymo::eOk);
    }
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    QorGripStairUserPathLocation* grip = find<QorGripStairUserPathLocation>(grips);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(drag(*grip, id, grip->xAxis() * c.along + grip->yAxis() * c.across), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    double offset = 0.0;
    stair->getPathOffset(offset);
    EXPECT_NEAR(offset, c.offset, 1e-9);
  }
}

TEST_F(QorStairGripsTest, TwoDragsOfTheWholeStairsWalkPathGripAddUp)
{
  const KyDbObjectId id = addStair(landingInLine());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairWalkPathLocation* walk = find<QorGripStairWalkPathLocation>(grips);
  ASSERT_NE(walk, nullptr);
  double before = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    before = stair->walkingPathOffset();
  }
  EXPECT_EQ(drag(*walk, id, walk->xAxis() * -120.0), Kymo::eOk);
  // The second drag adds to what the first one left: -120 and 50 make -70 in all, and the 300
  // along the other axis doesn't count. It is the same grip object, so it must work from the
  // stair's present offset and not from one kept since it was laid out.
  EXPECT_EQ(drag(*walk, id, walk->xAxis() * 50.0 + walk->yAxis() * 300.0), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(stair->walkingPathOffset(), before - 70.0, 1e-9);
}

// The grip is built by hand, because the factory gives a U stair none while its turn is free. The
// flag passed with the component says which side is first, and that side takes the drag with the
// sign reversed: with left first, 80 along the axis gives left -80 and right +80. The 35 across it
// is dropped.
TEST_F(QorStairGripsTest, AWalkPathGripOnALandingTakesTheDragFromTheSideItWasGivenFirst)
{
  const struct {
    const char* name;
    bool leftFirst;
    double left, right;
  } cases[] = {{"left first", true, -80, 80}, {"right first", false, 80, -80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(uShape());
    double left = 0.0, right = 0.0;
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->component(1)->edgeOffset(6, left), Kymo::eOk);
    ASSERT_EQ(stair->component(1)->edgeOffset(7, right), Kymo::eOk);
    QorGripStairWalkPathLocation walk(mPick.get(), stair.get());
    stair.close();
    walk.setComponent(1, c.leftFirst);
    walk.setXAxis(KyGeVector3d::kYAxis);
    // Only the part of the drag along the grip's axis counts.
    EXPECT_EQ(drag(walk, id, {35, 80, 0}), Kymo::eOk);
    const QorStairData after = dataOf(id);
    double movedLeft = 0.0, movedRight = 0.0;
    ASSERT_EQ(after.components[1]->edgeOffset(6, movedLeft), Kymo::eOk);
    ASSERT_EQ(after.components[1]->edgeOffset(7, movedRight), Kymo::eOk);
    EXPECT_NEAR(movedLeft, left + c.left, 1e-6);
    EXPECT_NEAR(movedRight, right + c.right, 1e-6);
  }
}

// A spiral has the orientation grip as well as the U stair. Reversing must reach the laid-out
// flights and not only the shape, so the components are compared on their own after the first
// click. The second click has to bring back the whole data.
TEST_F(QorStairGripsTest, TwoClicksOnASpiralsOrientationGripTurnItTheOtherWayAndBack)
{
  const KyDbObjectId id = addStair(spiral());
  const QorStairData before = dataOf(id);
  const int turning = QorStairShapeSpiral::cast(before.shape.get())->horizontalOrientation();
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  QorGripStairHorizontalOrientation turn(mPick.get(), stair.get());
  stair.close();
  EXPECT_EQ(turn.hotGrip(0), Kymo::eHandledGripClick);
  const QorStairData turned = dataOf(id);
  EXPECT_NE(QorStairShapeSpiral::cast(turned.shape.get())->horizontalOrientation(), turning);
  EXPECT_FALSE(sameComponents(turned, before)) << "the flights did not follow the turn";
  EXPECT_EQ(turn.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(dataOf(id) == before);
}

// Checks a flip against an independent result: a new U stair drawn from (1200, 0) to (0, 0) with
// the opposite turn. Comparing all the data shows that the clicked stair was laid out anew in full
// and kept nothing of its former direction.
TEST_F(QorStairGripsTest, AFlippedUStairIsLaidOutAsTheUStairDrawnTheOtherWay)
{
  const KyDbObjectId id = addStair(uShape());
  int turning = 0;
  {
    const QorStairData before = dataOf(id);
    turning = QorStairShapeU::cast(before.shape.get())->horizontalOrientation();
  }
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  QorGripStairUShapeFlip flip(mPick.get(), stair.get());
  stair.close();
  EXPECT_EQ(flip.hotGrip(0), Kymo::eHandledGripClick);
  auto drawn = std::make_unique<QorStairShapeU>();
  ASSERT_EQ(drawn->setStartPoint({1200, 0}), Kymo::eOk);
  ASSERT_EQ(drawn->setEndPoint({0, 0}), Kymo::eOk);
  // The orientation is a number used as yes or no, so the negation turns 0 into 1 and any other
  // value into 0.
  ASSERT_EQ(drawn->setHorizontalOrientation(!turning), Kymo::eOk);
  EXPECT_TRUE(dataOf(id) == dataOf(addStair(std::move(drawn))));
}

// Both sides are given the same axis, +y, so a positive drag along it widens the right side too,
// although that side lies towards -y. This shows that the grip goes by its axis and not by the
// drawing. A drag of (300, 120) counts as 120, and (300, 0) as nothing. The side not dragged must
// stay.
TEST_F(QorStairGripsTest, ALandingWidthGripMovesOnlyItsOwnSideAndOnlyByTheDragAlongItsAxis)
{
  const struct {
    const char* name;
    bool left;
    KyGeVector3d drag;
    double moved;
  } cases[] = {{"left out", true, {0, 200, 0}, 200},
               {"right in", false, {0, -50, 0}, -50},
               {"left, partly across", true, {300, 120, 0}, 120},
               {"right, across only", false, {300, 0, 0}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(uShape());
    double left = 0.0, right = 0.0;
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->component(1)->edgeOffset(6, left), Kymo::eOk);
    ASSERT_EQ(stair->component(1)->edgeOffset(7, right), Kymo::eOk);
    QorGripStairLandingWidth width(mPick.get(), stair.get());
    stair.close();
    width.setComponent(1, c.left);
    width.setXAxis(KyGeVector3d::kYAxis);
    EXPECT_EQ(drag(width, id, c.drag), Kymo::eOk);
    const QorStairData after = dataOf(id);
    double movedLeft = 0.0, movedRight = 0.0;
    ASSERT_EQ(after.components[1]->edgeOffset(6, movedLeft), Kymo::eOk);
    ASSERT_EQ(after.components[1]->edgeOffset(7, movedRight), Kymo::eOk);
    EXPECT_NEAR(movedLeft, left + (c.left ? c.moved : 0.0), 1e-6);
    EXPECT_NEAR(movedRight, right + (c.left ? 0.0 : c.moved), 1e-6);
  }
}

// Traced for a quarter turn: the stair's x axis points along the world's y, and its y axis along
// the world's -x. The world drag (-40, 300) is therefore (300, 40) in the stair's plane. Points 1
// and 2 go from (2000, 0) and (3000, 0) to (2300, 40) and (3300, 40), and the ends of the path
// stay.
TEST_F(QorStairGripsTest, ALegGripOfATurnedStairMovesItsLegByTheDragInTheStairsOwnPlane)
{
  const KyDbObjectId id = addStair(landingInLine());
  placeStair(id, {700, 900, 0}, 1.5707963267948966);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  QorGripStairMoveMultiLanding* landing = find<QorGripStairMoveMultiLanding>(grips);
  ASSERT_NE(landing, nullptr);
  // Turned a quarter, the stair climbs along the world's y: a drag along
  // the world's y is one along its own x.
  EXPECT_EQ(drag(*landing, id, {-40, 300, 0}), Kymo::eOk);
  const QorStairData after = dataOf(id);
  const auto points = QorStairShapeMultiLanding::cast(after.shape.get())->pathPoints();
  ASSERT_EQ(points.size(), 4u);
  const std::vector<KyGePoint2d> expected = {{0, 0}, {2300, 40}, {3300, 40}, {5000, 0}};
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_NEAR(points[i].distanceTo(expected[i]), 0.0, 1e-6) << "point " << i;
}

TEST_F(QorStairGripsTest, DragsOfGripsWhoseLegLandingOrComponentIsGoneAnswerAndChangeNothing)
{
  const KyDbObjectId u = addStair(uShape());
  const KyDbObjectId inLine = addStair(landingInLine());
  const QorStairData uBefore = dataOf(u), inLineBefore = dataOf(inLine);
  KyDbOpenGuard<QorDbStair> stair(inLine, KyDbOpenMode::eForRead);
  const int components = stair->componentCount();
  // Made with the path stair but dragged on the U stair below, which has no path and so answers
  // eWrongObjectType.
  QorGripStairMoveFlight flightOfU(mPick.get(), stair.get());
  flightOfU.setPathVertex(0);
  // The last two arguments are the run and the landing in it. This stair has run 0 with landing 0,
  // so (1, 0) names a run that isn't there, which is an error, and (0, 1) a landing that isn't
  // there, which is passed over with eOk.
  QorGripStairMoveAutoLanding noRun(mPick.get(), stair.get(), 1, 0);
  QorGripStairMoveAutoLanding noLanding(mPick.get(), stair.get(), 0, 1);
  QorGripStairLandingWidth widthPastTheEnd(mPick.get(), stair.get());
  // Component numbers start at 0, so the count itself is the first number past the last component.
  widthPastTheEnd.setComponent(components, true);
  QorGripStairWalkPathLocation walkPastTheEnd(mPick.get(), stair.get());
  walkPastTheEnd.setComponent(components, false);
  stair.close();
  const struct {
    const char* name;
    QorGrip& grip;
    KyDbObjectId id;
    Kymo::ErrorStatus answer;
  } cases[] = {{"a leg of a U stair", flightOfU, u, Kymo::eWrongObjectType},
               {"a landing of a run the stair lacks", noRun, inLine, Kymo::eInvalidIndex},
               {"a landing the run lacks", noLanding, inLine, Kymo::eOk},
               {"the width of a component past the last", widthPastTheEnd, inLine, Kymo::eOk},
               {"the walk across a component past the last", walkPastTheEnd, inLine, Kymo::eOk}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drag(c.grip, c.id, {300, 100, 0}), c.answer);
  }
  EXPECT_TRUE(dataOf(u) == uBefore);
  EXPECT_TRUE(dataOf(inLine) == inLineBefore);
}

} // namespace

// ---- layout grips and their typed values ----

TEST_F(QorStairGripsTest, ATypedHeightRecalculatesTheRisersAndTheMinimumIsRefusedOnlyAsANewHeight)
{
  // The setters behind the typed values work on the open stair they are given, so a grip without a
  // factory or a stair will do. The height of 3300 is divided into 19 risers of 173.68 each.
  const KyDbObjectId id = addStair(straight());
  QorGripStairHeight grip;
  QorGripDimSetValueStairHeightNew height(&grip);
  QorGripDimSetValueStairHeightDelta change(&grip);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(height.setValue(stair.get(), 3300), Kymo::eOk);
    EXPECT_EQ(stair->calculator().riserCount(), 19);
    EXPECT_NEAR(stair->calculator().riserHeight(), 173.68, 0.005);
  }
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(change.setValue(stair.get(), -300), Kymo::eOk);
    EXPECT_NEAR(stair->calculator().height(), 3000, 1e-9);
    ASSERT_EQ(change.setValue(stair.get(), 300), Kymo::eOk);
    EXPECT_EQ(stair->calculator().riserCount(), 19);
  }
  const QorStairData before = dataOf(id);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  const double least = stair->calculator().limits(0).minimumHeight();
  EXPECT_EQ(height.setValue(stair.get(), least), Kymo::eInvalidInput);
  EXPECT_TRUE(stair->data() == before);
  // The same lowest height is refused as a new value and accepted as a change. The setter for a
  // new height wants more than the minimum, while the one for a change adds what it gets, here the
  // negative difference down to the minimum.
  EXPECT_EQ(change.setValue(stair.get(), least - stair->calculator().height()), Kymo::eOk);
  EXPECT_NEAR(stair->calculator().height(), least, 1e-9);
  EXPECT_EQ(height.setValue(nullptr, 3000), Kymo::eInvalidInput);
}

TEST_F(QorStairGripsTest, TheHeightGripAddsItsDragAlongTheNormalAndIgnoresADragToNoHeight)
{
  const KyDbObjectId id = addStair(straight());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* grip = find<QorGripStairHeight>(grips);
  ASSERT_NE(grip, nullptr);
  EXPECT_NEAR(grip->gripPoint().z, 3000, 1e-6);
  ASSERT_EQ(drag(*grip, id, {0, 0, 300}), Kymo::eOk);
  EXPECT_NEAR(dataOf(id).rules.height(), 3300, 1e-9);
  const QorStairData before = dataOf(id);
  // Takes the height from 3300 to 0. Unlike a typed value that is refused with an error, the drag
  // answers eOk and is ignored. The grip is still the one laid out at 3000, so the drag counts
  // from the stair's present height.
  ASSERT_EQ(drag(*grip, id, {0, 0, -3300}), Kymo::eOk);
  EXPECT_TRUE(dataOf(id) == before);
}

// The side starts 500 from the walk. A typed width of zero or less is an error, while a change
// that would end there, such as 500 - 500 = 0 or 500 - 900 = -400, is answered with eOk and
// dropped. Both must leave the stair as it was, and a width of 600 is taken afterwards.
TEST_F(QorStairGripsTest, AWidthOfNothingOrLessIsRefusedAndTheStairStaysAsItWas)
{
  const KyDbObjectId id = addStair(straight());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* grip = find<QorGripStairFlightWidth>(grips);
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->sideKind(), 6);
  QorGripDimSetValueStairFlightWidthNew width(grip);
  QorGripDimSetValueStairFlightWidthDelta change(grip);
  const QorStairData before = dataOf(id);
  const struct {
    const char* name;
    QorGripDimSetValue* setter;
    double value;
    Kymo::ErrorStatus answer;
  } refused[] = {{"zero", &width, 0.0, Kymo::eInvalidInput},
                 {"negative", &width, -100.0, Kymo::eInvalidInput},
                 {"change to nothing", &change, -500.0, Kymo::eOk},
                 {"change past nothing", &change, -900.0, Kymo::eOk}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    // Each case has its own opening, which ends before the next one; the result is read through it
    // while it is open.
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(c.setter->setValue(stair.get(), c.value), c.answer);
    EXPECT_TRUE(stair->data() == before);
  }
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(width.setValue(stair.get(), 600), Kymo::eOk);
  double side = 0.0;
  ASSERT_EQ(stair->component(0)->edgeOffset(6, side), Kymo::eOk);
  EXPECT_NEAR(side, 600, 1e-6);
}

TEST_F(QorStairGripsTest, ARiserCountIsRoundedHalfUpAndRefusedBelowOneOrAtTheTotal)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripStairLengthen grip;
  QorGripDimSetValueStairLengthenRiserCount count(&grip);
  const QorStairData before = dataOf(id);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  const double total = stair->calculator().riserCount();
  // 0.4 rounds to 0 and is refused like the values below one. The stair's total is refused too,
  // because the second flight would be left with no risers.
  for (double refused : {0.4, 0.0, -2.0, total, total + 3})
    EXPECT_EQ(count.setValue(stair.get(), refused), Kymo::eInvalidInput) << refused;
  EXPECT_TRUE(stair->data() == before);
  // The run from the flight's start to its last riser becomes six treads.
  ASSERT_EQ(count.setValue(stair.get(), 5.5), Kymo::eOk);
  const auto* flight = QorStairFlight::cast(stair->component(0));
  ASSERT_NE(flight, nullptr);
  KyGePoint2d last;
  // Risers are counted from 0, so the last one is the count less one. It has to stand six tread
  // depths from the start, since 5.5 is rounded up to 6.
  ASSERT_EQ(flight->getRiser(flight->getRiserCount() - 1, last, 0.0), Kymo::eOk);
  EXPECT_NEAR(flight->getStartPoint().distanceTo(last), 6 * stair->calculator().treadDepth(), 1e-6);
}

TEST_F(QorStairGripsTest, ARadiusDragOntoTheCentreLeavesTheRadiusAndATooSmallRadiusIsRefused)
{
  const KyDbObjectId id = addStair(spiral());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* grip = find<QorGripStairRadius>(grips);
  ASSERT_NE(grip, nullptr);
  const QorStairData before = dataOf(id);
  // The drag runs from the grip to the centre at the origin and would make the radius zero. It
  // answers eOk without any change, whereas the same result typed as a change of -radius is
  // refused with eInvalidInput further down.
  ASSERT_EQ(drag(*grip, id, KyGePoint3d::kOrigin - grip->gripPoint()), Kymo::eOk);
  EXPECT_TRUE(dataOf(id) == before);
  // While dragged it draws graphics of its own kind.
  ASSERT_NE(grip->additionalGraphicsClass(), nullptr);
  const std::unique_ptr<KyRxObject> graphics(grip->additionalGraphicsClass()->create());
  EXPECT_NE(QorGripAdditionalGraphicsStairRadius::cast(graphics.get()), nullptr);
  QorGripDimSetValueStairRadiusDelta change(grip);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  const double radius = QorStairShapeSpiral::cast(stair->shape())->radius();
  EXPECT_EQ(change.setValue(stair.get(), -radius), Kymo::eInvalidInput);
  EXPECT_TRUE(stair->data() == before);
}

TEST_F(QorStairGripsTest, TheRotateGripKeepsTheStartOnTheCircleAndShowsTheShorterTurn)
{
  const KyDbObjectId id = addStair(spiral());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* grip = find<QorGripStairRotateFlight>(grips);
  ASSERT_NE(grip, nullptr);
  QorGripDimensionsAngle* angle = nullptr;
  for (int i = 0; i < grip->numDimensions() && !angle; ++i)
    angle = QorGripDimensionsAngle::cast(grip->dimensionsAt(i));
  ASSERT_NE(angle, nullptr);
  QorGripHostRecords hot;
  // The angle's dimension is set up by this call, as it would be when the grip is picked;
  // editDimension() is asked for only after it.
  angle->hotGripDimension(id, 1.0, hot.records);
  ASSERT_NE(angle->editDimension(), nullptr);
  const KyGePoint3d start = grip->gripPoint();
  const double r = QorStairShapeSpiral::cast(dataOf(id).shape.get())->radius();
  // Three quarters of a turn counter-clockwise, dragged far outside the circle.
  ASSERT_EQ(drag(*grip, id, KyGePoint3d(0, -3 * r, 0) - start), Kymo::eOk);
  const KyGePoint2d moved = QorStairShapeSpiral::cast(dataOf(id).shape.get())->startPoint();
  EXPECT_NEAR(moved.x, 0.0, 1e-6);
  EXPECT_NEAR(moved.y, -r, 1e-6);
  // Shown the shorter way round: its middle half a quarter turn clockwise.
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    angle->update(stair.get(), 0);
  }
  // From (r, 0) to (0, -r) is three quarters of a turn one way and one quarter the other. The
  // shown arc takes the quarter, so its middle is at -45 degrees, which is r times the root of one
  // half in x and the negative of that in y.
  const KyGePoint3d middle = angle->editDimension()->arcPoint();
  EXPECT_NEAR(middle.x, r * std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(middle.y, -r * std::sqrt(0.5), 1e-6);
}

// The full round through the manager and by clicks alone: the grip that enters turn editing
// disappears, the exit takes its place, and after the exit's click the first one is there again.
TEST_F(QorStairGripsTest, EditTurnsThenExitGivesTheNormalGripsBack)
{
  const KyDbObjectId id = addStair(uShape());
  QorGripPointArray2 grips = shownGrips(id);
  auto* enter = find<QorGripStairEditTurns>(grips);
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->hotGrip(0), Kymo::eHandledGripClick);
  grips = shownGrips(id);
  EXPECT_EQ(find<QorGripStairEditTurns>(grips), nullptr);
  auto* exit = find<QorGripStairExitEditTurns>(grips);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_NE(find<QorGripStairEditTurns>(shownGrips(id)), nullptr);
}

TEST_F(QorStairGripsTest, AFlightStartDraggedOntoItsNeighbourLeavesThePath)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* first = find<QorGripStairFlightStartEnd>(grips);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->vertex(), 0);
  const std::vector<KyGePoint2d> path =
      QorStairShapeMultiLanding::cast(dataOf(id).shape.get())->pathPoints();
  // Point 0 would fall on point 1 at (2000, 0) and leave a leg of no length. The drag is ignored
  // with eOk, and the same grip still works for the next drag, which takes the point from x = 0 to
  // x = -500.
  ASSERT_EQ(drag(*first, id, {2000, 0, 0}), Kymo::eOk);
  EXPECT_EQ(QorStairShapeMultiLanding::cast(dataOf(id).shape.get())->pathPoints(), path);
  ASSERT_EQ(drag(*first, id, {-500, 0, 0}), Kymo::eOk);
  EXPECT_NEAR(QorStairShapeMultiLanding::cast(dataOf(id).shape.get())->pathPoints()[0].x, -500,
              1e-9);
}

TEST_F(QorStairGripsTest, TheFirstFlightsDimensionsShowWhileTheHostHoldsTheStairOpenForWrite)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* start = find<QorGripStairFlightStartEnd>(grips);
  ASSERT_NE(start, nullptr);
  QorGripDimensionsStairFlight* set = nullptr;
  // Stops at the first dimension set of the wanted class; a grip can carry several sets of
  // different classes.
  for (int i = 0; i < start->numDimensions() && !set; ++i)
    set = QorGripDimensionsStairFlight::cast(start->dimensionsAt(i));
  ASSERT_NE(set, nullptr);
  QorGripHostRecords hot;
  {
    // The host has the stair open for write when a grip becomes hot, and the set gets only the
    // stair's id. It must find its values without an opening of its own being refused.
    KyDbOpenGuard<QorDbStair> held(id, KyDbOpenMode::eForWrite);
    set->hotGripDimension(id, 1.0, hot.records);
  }
  ASSERT_EQ(hot.records.size(), 4u);
  ASSERT_NE(set->totalDimension(), nullptr);
  // The path turns at x = 2000, but the landing there reaches 500 to either side of its walk, so
  // the flight ends at 1500.
  EXPECT_NEAR(set->totalDimension()->measuredValue(), 2000 - 500, 1e-6);
  EXPECT_TRUE(hot.records[1]->isFocal());
  // Hidden, the set adds nothing hovered.
  set->setFlags(QorGripDimensions::kHidden);
  QorGripHostRecords hover;
  set->hoverDimension(id, 1.0, hover.records);
  EXPECT_TRUE(hover.records.empty());
}

// Rounds half a tread up: 7.5 gives 8 and 7.49 gives 7. A tread depth of zero gives 0 instead of a
// division by zero.
TEST_F(QorStairGripsTest, TheShownRiserCountRoundsHalfTreadsUp)
{
  const struct {
    double run, tread;
    int shown;
  } cases[] = {{7.5 * 280, 280, 8}, {7.49 * 280, 280, 7}, {0.0, 280, 0}, {1000, 0.0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(QorGripDimensionsStairFlight::riserCountOf(c.run, c.tread), c.shown) << c.run;
}

TEST_F(QorStairGripsTest, ALandingExtensionMovesTheStartBackAndTheTotalsDifferInWhatTheyRefuse)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripStairFlightStartEnd start;
  QorGripStairLengthen lengthen;
  QorGripDimSetValueStairFlightStartEndTotal startTotal(&start);
  QorGripDimSetValueStairLengthenTotal lengthenTotal(&lengthen);
  QorGripDimSetValueStairFlightStartEndLandingExtension extension(&start);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  const QorStairData before = stair->data().copy();
  // The total at the start grip refuses a length of zero outright. The lengthen grip's total has
  // no such check of its own, and a bad value fails later, in the layout.
  EXPECT_EQ(startTotal.setValue(stair.get(), 0.0), Kymo::eInvalidInput);
  EXPECT_TRUE(stair->data() == before);
  // The end of the flight stays; its start moves back by the extension.
  const KyGePoint2d end = QorStairFlight::cast(stair->component(0))->getEndPoint();
  // The extension of 300 takes the path's start from x = 0 to x = -300, which makes the flight
  // 1800 long, as its end stays at 1500.
  ASSERT_EQ(extension.setValue(stair.get(), 300), Kymo::eOk);
  EXPECT_NEAR(QorStairShapeMultiLanding::cast(stair->shape())->pathPoints()[0].x, -300, 1e-6);
  EXPECT_TRUE(QorStairFlight::cast(stair->component(0))->getEndPoint().isEqualTo(end));
  // The lengthen grip's total takes any value; one that would take the
  // start past the flight's end the stair can't be laid out for, and it
  // stays as it was.
  const QorStairData extended = stair->data().copy();
  // Any status but eOk will do here. What counts is that the stair, changed on trial, is put back
  // completely.
  EXPECT_NE(lengthenTotal.setValue(stair.get(), -800), Kymo::eOk);
  EXPECT_TRUE(stair->data() == extended);
  ASSERT_EQ(lengthenTotal.setValue(stair.get(), 1000), Kymo::eOk);
  const auto* flight = QorStairFlight::cast(stair->component(0));
  EXPECT_NEAR(flight->getStartPoint().distanceTo(flight->getEndPoint()), 1000, 1e-6);
}

TEST_F(QorStairGripsTest, ATurnTypedAtAnEndOfThePathTurnsItsEndSegmentAndAtAMiddlePointNothing)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* first = find<QorGripStairFlightStartEnd>(grips, 0);
  auto* middle = find<QorGripStairFlightStartEnd>(grips, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(middle, nullptr);
  ASSERT_EQ(middle->vertex(), 1);
  QorGripDimSetValueStairFlightStartEndAngle atMiddle(middle), atFirst(first);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  const QorStairData before = stair->data().copy();
  // A middle point belongs to two segments, so a typed turn there has no end segment to swing; it
  // is passed over with eOk. At the end of the path the turn is done, and one as small as 1e-9 is
  // refused as no turn at all.
  EXPECT_EQ(atMiddle.setValue(stair.get(), 0.3), Kymo::eOk);
  EXPECT_TRUE(stair->data() == before);
  EXPECT_EQ(atFirst.setValue(stair.get(), 1e-9), Kymo::eInvalidInput);
  // A quarter turn counter-clockwise about vertex 1, (2000, 0).
  ASSERT_EQ(atFirst.setValue(stair.get(), std::numbers::pi / 2), Kymo::eOk);
  // Seen from vertex 1, the start is at (-2000, 0). A quarter turn counter-clockwise makes that
  // (0, -2000), which is (2000, -2000) on the plan.
  const KyGePoint2d p = QorStairShapeMultiLanding::cast(stair->shape())->pathPoints()[0];
  EXPECT_NEAR(p.x, 2000, 1e-6);
  EXPECT_NEAR(p.y, -2000, 1e-6);
}

TEST_F(QorStairGripsTest, AClickOnEditTurnsOfAStairWithFixedTurnWindersOffersTheWinderStylesInstead)
{
  const KyDbObjectId id = addStair(uShape());
  giveWinder(id, std::make_unique<QorStairWinderFixedTurns>());
  QorGripPointArray2 grips = shownGrips(id);
  auto* enter = find<QorGripStairEditTurns>(grips);
  ASSERT_NE(enter, nullptr);
  // The click counts as handled, yet turn editing isn't entered: the enter grip is still there
  // afterwards and no exit appears. The grip queues a command for the host instead.
  EXPECT_EQ(enter->hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_NE(find<QorGripStairEditTurns>(shownGrips(id)), nullptr);
  EXPECT_EQ(find<QorGripStairExitEditTurns>(shownGrips(id)), nullptr);
  // The winder style picker is offered for that stair instead.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorStairWinderSelect\n");
  // The dialog's answer is set up before the command runs, because the command opens the dialog
  // while it runs. Cancelling is enough to show that the queued command leads to the picker.
  KyWinScript().dialog(QorUiDlgStairWinderStyleSelect::kTemplate).click(IDCANCEL);
  runCommand("QorStairWinderSelect", {});
}

TEST_F(QorStairGripsTest, AVertexDragThatWouldCrossTheEdgeChangesNothingAndAnotherMovesIt)
{
  const KyDbObjectId id = addStair(straight());
  giveBentLeftEdge(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  // Of the edge's four points only the two inner ones get a vertex grip; its ends belong to the
  // side's offsets. For this class side() is true on the left.
  ASSERT_EQ(count<QorGripStairVertex>(grips), 2);
  QorGripStairVertex* vertex = find<QorGripStairVertex>(grips);
  EXPECT_EQ(vertex->vertex(), 1);
  EXPECT_TRUE(vertex->side());
  const QorStairData before = dataOf(id);
  // Out to (4500, 600) the first segment crosses the last.
  ASSERT_EQ(drag(*vertex, id, {3000, -100, 0}), Kymo::eOk);
  EXPECT_TRUE(dataOf(id) == before);
  ASSERT_EQ(drag(*vertex, id, {0, 100, 0}), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  const std::vector<KyGePoint2d> edge = stair->component(0)->getLeftEdge();
  ASSERT_EQ(edge.size(), 4u);
  EXPECT_NEAR(edge[1].y, 800, 1e-6);
  EXPECT_NEAR(edge[2].y, 700, 1e-6);
}

TEST_F(QorStairGripsTest, ACustomEdgeSegmentMovedParallelGainsTwoJoiningSegments)
{
  const KyDbObjectId id = addStair(straight());
  giveBentLeftEdge(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  ASSERT_EQ(count<QorGripStairCustomEdge>(grips), 3);
  auto* segment = find<QorGripStairCustomEdge>(grips, 0);
  ASSERT_NE(segment->editModeSwitch(), nullptr);
  // Without a mode chosen yet, the segment's edge is written back as it was.
  ASSERT_EQ(drag(*segment, id, {0, 100, 0}), Kymo::eOk);
  QorGePolyline2d edge;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->component(0)->getLeftEdge(edge, 0.0), Kymo::eOk);
  }
  EXPECT_EQ(edge.numSegments(), 3);
  // Moved parallel, it stays joined to its old ends by two new segments.
  QorGripEditModeSwitchBase& modes = *segment->editModeSwitch();
  // The switch is made active before its mode is set. Mode 1 cuts the segment loose and adds a
  // joining piece at each end; mode 0, used in other tests, keeps the three segments and stretches
  // the neighbours.
  modes.setActive(true);
  ASSERT_EQ(modes.setMode(1), Kymo::eOk);
  ASSERT_EQ(drag(*segment, id, {0, 100, 0}), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(stair->component(0)->getLeftEdge(edge, 0.0), Kymo::eOk);
  }
  ASSERT_EQ(edge.numSegments(), 5);
  // The segment slopes, but it is moved by the whole drag and not just by the part across it: both
  // joining pieces are exactly 100 long.
  EXPECT_NEAR(edge.segmentAt(0)->length(), 100, 1e-6);
  EXPECT_NEAR(edge.segmentAt(2)->length(), 100, 1e-6);
  // No whole-side width grip on a custom side, its corners keep theirs.
  int leftWidths = 0;
  for (int n = 0; auto* width = find<QorGripStairFlightWidth>(grips, n); ++n)
    leftWidths += width->isLeft() ? 1 : 0;
  // The two left are the corners at the start and the end of the left side. A whole-side grip
  // would make three.
  EXPECT_EQ(leftWidths, 2);
}

TEST_F(QorStairGripsTest, TheLastStraightSegmentOfAFlightsEdgeTakesTheSideOffsetAtItsEndAlong)
{
  const KyDbObjectId id = addStair(straight());
  giveBentLeftEdge(id);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* last = find<QorGripStairCustomEdge>(grips, 2);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->segment(), 2);
  QorGripEditModeSwitchBase& modes = *last->editModeSwitch();
  modes.setActive(true);
  ASSERT_EQ(modes.setMode(0), Kymo::eOk);
  ASSERT_EQ(drag(*last, id, {0, 100, 0}), Kymo::eOk);
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  double atEnd = 0.0, atStart = 0.0;
  // Kind 2 is the left side at the flight's end and kind 0 the same side at its start. The drag
  // lifts the last segment's end from 500 to 600, and the offset there has to follow, while the
  // start keeps 500.
  ASSERT_EQ(stair->component(0)->edgeOffset(2, atEnd), Kymo::eOk);
  ASSERT_EQ(stair->component(0)->edgeOffset(0, atStart), Kymo::eOk);
  EXPECT_NEAR(atEnd, 600, 1e-6);
  EXPECT_NEAR(atStart, 500, 1e-6);
}

// Both the custom edge and the side's offset at that end hold the moved point. If the drag were
// applied to the edge and again through the offset, the end would come to 700 instead of 600. The
// other end must stay, and the edge must still have three segments.
TEST_F(QorStairGripsTest, AnEndSegmentOfAFlightsEdgeMovesItsEndOnceAndTheOffsetThereFollows)
{
  const struct {
    const char* name;
    int segment, offsetKind;
    KyGePoint2d movedEnd, otherEnd;
  } cases[] = {{"the last segment", 2, 2, {4000, 600}, {0, 500}},
               {"the first segment", 0, 0, {0, 600}, {4000, 500}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(straight());
    giveBentLeftEdge(id);
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    auto* segment = find<QorGripStairCustomEdge>(grips, c.segment);
    ASSERT_NE(segment, nullptr);
    ASSERT_EQ(segment->segment(), c.segment);
    QorGripEditModeSwitchBase& modes = *segment->editModeSwitch();
    modes.setActive(true);
    ASSERT_EQ(modes.setMode(0), Kymo::eOk);
    ASSERT_EQ(drag(*segment, id, {0, 100, 0}), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    double offset = 0.0;
    ASSERT_EQ(stair->component(0)->edgeOffset(c.offsetKind, offset), Kymo::eOk);
    EXPECT_NEAR(offset, 600, 1e-6);
    QorGePolyline2d edge;
    ASSERT_EQ(stair->component(0)->getLeftEdge(edge, 0.0), Kymo::eOk);
    ASSERT_EQ(edge.numSegments(), 3);
    const KyGePoint2d first = edge.segmentAt(0)->startPoint(), last = edge.segmentAt(2)->endPoint();
    // Picks the end that belongs to the dragged segment: the edge's first point for segment 0 and
    // its last point for segment 2.
    const KyGePoint2d moved = c.segment == 0 ? first : last, other = c.segment == 0 ? last : first;
    EXPECT_TRUE(moved.isEqualTo(c.movedEnd)) << moved.x << ", " << moved.y;
    EXPECT_TRUE(other.isEqualTo(c.otherEnd)) << other.x << ", " << other.y;
  }
}

// An arc is reshaped by its middle point. With the middle on one of its own ends there is no arc
// through the three points, so the drag answers eOk and the edge stays as it was.
TEST_F(QorStairGripsTest, AnArcSegmentsMiddleDraggedOntoAnEndLeavesTheEdgeAsItWas)
{
  const struct {
    const char* name;
    KyGePoint2d onto;
  } cases[] = {{"onto its end", {2500, 700}}, {"onto its start", {1500, 700}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(straight());
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
      std::unique_ptr<QorStairComponent> flight = stair->component(0)->clone();
      // One bulge for each segment: zero is a line, and 0.5 is an arc whose middle stands off the
      // chord by half of half its length, here 250.
      ASSERT_EQ(flight->setCustomEdge(0, {{0, 500}, {1500, 700}, {2500, 700}, {4000, 500}},
                                      {0.0, 0.5, 0.0}),
                Kymo::eOk);
      ASSERT_EQ(stair->setComponent(0, std::move(flight)), Kymo::eOk);
    }
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    auto* arc = find<QorGripStairCustomEdge>(grips, 1);
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->segment(), 1);
    QorGripEditModeSwitchBase& modes = *arc->editModeSwitch();
    modes.setActive(true);
    ASSERT_EQ(modes.setMode(0), Kymo::eOk);
    KyGePoint2d middle;
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
      QorGePolyline2d edge;
      ASSERT_EQ(stair->component(0)->getLeftEdge(edge, 0.0), Kymo::eOk);
      const KyGeCurve2d* curve = edge.segmentAt(1)->curve();
      KyGeInterval interval;
      curve->getInterval(interval);
      // The arc's middle is taken at half its parameter range, so that the drag brings it exactly
      // onto the chosen point.
      middle = curve->evalPoint((interval.lowerBound() + interval.upperBound()) / 2);
    }
    const QorStairData before = dataOf(id);
    const KyGeVector2d v = c.onto - middle;
    EXPECT_EQ(drag(*arc, id, {v.x, v.y, 0}), Kymo::eOk);
    EXPECT_TRUE(dataOf(id) == before);
    std::vector<KyGePoint2d> points;
    std::vector<double> bulges;
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    stair->component(0)->edgeVertices(0, points, bulges);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(points[2].isEqualTo({2500, 700}));
  }
}

TEST_F(QorStairGripsTest, AFlightStartSwungAQuarterTurnShowsItsTurnWithTheMiddleHalfWay)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* first = find<QorGripStairFlightStartEnd>(grips);
  ASSERT_NE(first, nullptr);
  QorGripDimensionsAngle* angle = nullptr;
  for (int i = 0; i < first->numDimensions() && !angle; ++i)
    angle = QorGripDimensionsAngle::cast(first->dimensionsAt(i));
  ASSERT_NE(angle, nullptr);
  QorGripHostRecords hot;
  angle->hotGripDimension(id, 1.0, hot.records);
  ASSERT_NE(angle->editDimension(), nullptr);
  // From (0, 0) round (2000, 0) to (2000, -2000).
  ASSERT_EQ(drag(*first, id, {2000, -2000, 0}), Kymo::eOk);
  const KyGePoint2d moved =
      QorStairShapeMultiLanding::cast(dataOf(id).shape.get())->pathPoints()[0];
  ASSERT_TRUE(moved.isEqualTo({2000, -2000}));
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    angle->update(stair.get(), 0);
  }
  const KyGePoint3d middle = angle->editDimension()->arcPoint();
  EXPECT_NEAR(middle.x, 2000 - 2000 * std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(middle.y, -2000 * std::sqrt(0.5), 1e-6);
}

TEST_F(QorStairGripsTest, ALastRiserOnTheFlightsEndDrawsTheTotalNearestAndTheExtensionAcross)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* start = find<QorGripStairFlightStartEnd>(grips);
  ASSERT_NE(start, nullptr);
  QorGripDimensionsStairFlight* set = nullptr;
  for (int i = 0; i < start->numDimensions() && !set; ++i)
    set = QorGripDimensionsStairFlight::cast(start->dimensionsAt(i));
  ASSERT_NE(set, nullptr);
  QorGripHostRecords hot;
  set->hotGripDimension(id, 1.0, hot.records);
  ASSERT_NE(set->extensionDimension(), nullptr);
  // The step between dimension lines is read from the run's line, so the checks hold for any
  // spacing. At first the run is nearest and the total is one step further out.
  const double spacing = set->runDimension()->offset();
  EXPECT_GT(spacing, 0.0);
  EXPECT_NEAR(set->totalDimension()->offset(), 2 * spacing, 1e-9);
  // Dragged back, the flight's risers are laid out again up to its end.
  ASSERT_EQ(drag(*start, id, {-300, 0, 0}), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    set->update(stair.get(), 0);
  }
  // The run up to the last riser is now as long as the flight, so there is no extension left to
  // measure. The total takes the near place, the run goes one step out, and the extension goes
  // across to the other side at the same distance.
  EXPECT_NEAR(set->runDimension()->measuredValue(), set->totalDimension()->measuredValue(), 1e-6);
  EXPECT_NEAR(set->runDimension()->offset(), 2 * spacing, 1e-9);
  EXPECT_NEAR(set->totalDimension()->offset(), spacing, 1e-9);
  EXPECT_NEAR(set->extensionDimension()->offset(), spacing, 1e-9);
  EXPECT_TRUE(set->extensionDimension()->offsetDirection().isEqualTo(
      -set->totalDimension()->offsetDirection()));
}

TEST_F(QorStairGripsTest, ALandingExtensionAcrossTheFlightStaysThereThroughFurtherDrags)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* start = find<QorGripStairFlightStartEnd>(grips);
  ASSERT_NE(start, nullptr);
  QorGripDimensionsStairFlight* set = nullptr;
  for (int i = 0; i < start->numDimensions() && !set; ++i)
    set = QorGripDimensionsStairFlight::cast(start->dimensionsAt(i));
  ASSERT_NE(set, nullptr);
  QorGripHostRecords hot;
  set->hotGripDimension(id, 1.0, hot.records);
  ASSERT_NE(set->extensionDimension(), nullptr);
  // Each drag back leaves the last riser on the flight's end.
  for (const double back : {-300.0, -100.0, -50.0}) {
    SCOPED_TRACE(back);
    ASSERT_EQ(drag(*start, id, {back, 0, 0}), Kymo::eOk);
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
      set->update(stair.get(), 0);
    }
    const KyGeVector3d totalSide = set->totalDimension()->offsetDirection();
    // A zero vector equals its own negative, so without this check the comparison below could pass
    // with no direction at all.
    ASSERT_FALSE(totalSide.isZeroLength());
    EXPECT_TRUE(set->extensionDimension()->offsetDirection().isEqualTo(-totalSide));
  }
}

TEST_F(QorStairGripsTest, ATypedValueThatGivesNoMoveLeavesTheNextDragItsOwn)
{
  const KyDbObjectId id = addStair(landingBetweenUnequalFlights());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* start = find<QorGripStairFlightStartEnd>(grips);
  ASSERT_NE(start, nullptr);
  // The test keeps a share of the setter that it also gives to the dimension set, so that the
  // value typed below goes through the very object the set uses.
  auto total = std::make_shared<QorGripDimSetValueStairFlightStartEndTotal>(start);
  QorGripDimensionsStairFlight set(
      start, total, std::make_shared<QorGripDimSetValueStairFlightStartEndLandingExtension>(start),
      std::make_shared<QorGripDimSetValueStairFlightStartEndTotal>(start), KyGeVector3d::kZAxis,
      -KyGeVector3d::kZAxis, 0, 0);
  QorGripHostRecords hot;
  set.hotGripDimension(id, 1.0, hot.records);
  ASSERT_NE(set.totalDimension(), nullptr);
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    const auto* flight = QorStairFlight::cast(stair->component(0));
    ASSERT_EQ(
        total->setValue(stair.get(), flight->getStartPoint().distanceTo(flight->getEndPoint())),
        Kymo::eOk);
  }
  // The typed value is the length the flight has: the host's move is none.
  EXPECT_EQ(drag(*start, id, {0, 0, 0}), Kymo::eOk);
  const KyGePoint2d was = QorStairShapeMultiLanding::cast(dataOf(id).shape.get())->pathPoints()[0];
  // Must be taken as a drag of its own. If the typed length were still waiting to be applied, the
  // start would go back to where that length puts it instead of moving by -500.
  ASSERT_EQ(drag(*start, id, {-500, 0, 0}), Kymo::eOk);
  const KyGePoint2d now = QorStairShapeMultiLanding::cast(dataOf(id).shape.get())->pathPoints()[0];
  EXPECT_TRUE(now.isEqualTo(was + KyGeVector2d(-500, 0)));
}

// The U stair has only two points, so each turns about the other, counter-clockwise. Seen from the
// end, the start is at (-1200, 0) and goes to (0, -1200), which is (1200, -1200) on the plan. The
// end, seen from the start, goes from (1200, 0) to (0, 1200).
TEST_F(QorStairGripsTest, ATurnTypedAtAUStairsStartOrEndTurnsThatPointAboutTheOther)
{
  const struct {
    const char* name;
    int vertex;
    KyGePoint2d start, end;
  } cases[] = {{"start about the end", 0, {1200, -1200}, {1200, 0}},
               {"end about the start", 1, {0, 0}, {0, 1200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(uShape());
    QorGripStairFlightStartEnd grip;
    grip.setVertex(c.vertex, c.vertex == 1, KyGePoint3d::kOrigin);
    QorGripDimSetValueStairFlightStartEndAngle turn(&grip);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(turn.setValue(stair.get(), std::numbers::pi / 2), Kymo::eOk);
    const auto* u = QorStairShapeU::cast(stair->shape());
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->startPoint().isEqualTo(c.start))
        << u->startPoint().x << ", " << u->startPoint().y;
    EXPECT_TRUE(u->endPoint().isEqualTo(c.end)) << u->endPoint().x << ", " << u->endPoint().y;
  }
}

TEST_F(QorStairGripsTest, AStraightRunEndingOnALandingThatKeepsItsLengthIsPushedAheadNotShortened)
{
  const KyDbObjectId id = addStair(straight());
  double length = 0.0;
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair->setTerminateWith(QorDbStair::kLanding), Kymo::eOk);
    ASSERT_EQ(stair->setFlags(stair->flags() | 0x800), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
    // The length the run has to keep, read after the layout with its closing landing. Everything
    // below is expressed with it, so no number of treads is assumed.
    length = stair->requiredLength();
  }
  ASSERT_GT(length, 1000.0);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* first = find<QorGripStairFlightStartEnd>(grips, 0);
  auto* last = find<QorGripStairFlightStartEnd>(grips, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->vertex(), 1);
  // Reads the path from the drawing each time, since both drags can move both points.
  const auto path = [&] {
    return QorStairShapeMultiLanding::cast(dataOf(id).shape.get())->pathPoints();
  };
  // The first point dragged to within 500 of a run's length of the second:
  // the second goes on ahead.
  ASSERT_EQ(drag(*first, id, {4500 - length, 0, 0}), Kymo::eOk);
  std::vector<KyGePoint2d> p = path();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[0].x, 4500 - length, 1e-6);
  EXPECT_NEAR(p[1].x, 4500, 1e-6);
  // The second dragged 500 back towards the first: the first gives way.
  ASSERT_EQ(drag(*last, id, {-500, 0, 0}), Kymo::eOk);
  p = path();
  EXPECT_NEAR(p[1].x, 4000, 1e-6);
  EXPECT_NEAR(p[0].x, 4000 - length, 1e-6);
}

// Corner kinds 0 and 2 change the side at one end, and kind 6 changes both. The landing follows
// only where it touches the changed end: its start for the end of flight 0, its end for the start
// of flight 2. For the end corner of the first flight that means end +200, start unchanged, and
// the landing's left edge start up by 200.
TEST_F(QorStairGripsTest, AFlightsSideDraggedOutTakesTheFacingEndsOfItsNeighboursAlong)
{
  // Flight 0 runs to the landing (component 1), flight 2 from it; the left
  // side of each is dragged 200 outward, the landing's left edge follows at
  // the end that meets the dragged side and nowhere else.
  const struct {
    const char* name;
    int component, kind;
    bool landingStartMoves, landingEndMoves;
    double startGrows, endGrows;
  } cases[] = {{"whole side of the first flight", 0, 6, true, false, 200, 200},
               {"end corner of the first flight", 0, 2, true, false, 0, 200},
               {"start corner of the first flight", 0, 0, false, false, 200, 0},
               {"whole side of the second flight", 2, 6, false, true, 200, 200},
               {"start corner of the second flight", 2, 0, false, true, 200, 0},
               {"end corner of the second flight", 2, 2, false, false, 0, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(landingInLine());
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    QorGripStairFlightWidth* grip = nullptr;
    for (int n = 0; auto* width = find<QorGripStairFlightWidth>(grips, n); ++n)
      if (width->component() == c.component && width->sideKind() == c.kind)
        grip = width;
    ASSERT_NE(grip, nullptr);
    const QorStairData before = dataOf(id);
    QorGePolyline2d landingBefore, landingAfter;
    ASSERT_EQ(before.components[1]->getLeftEdge(landingBefore, 0.0), Kymo::eOk);
    double start = 0.0, end = 0.0;
    ASSERT_EQ(before.components[std::size_t(c.component)]->edgeOffset(0, start), Kymo::eOk);
    ASSERT_EQ(before.components[std::size_t(c.component)]->edgeOffset(2, end), Kymo::eOk);
    ASSERT_EQ(drag(*grip, id, grip->xAxis() * 200), Kymo::eOk);
    const QorStairData after = dataOf(id);
    double movedStart = 0.0, movedEnd = 0.0;
    ASSERT_EQ(after.components[std::size_t(c.component)]->edgeOffset(0, movedStart), Kymo::eOk);
    ASSERT_EQ(after.components[std::size_t(c.component)]->edgeOffset(2, movedEnd), Kymo::eOk);
    EXPECT_NEAR(movedStart, start + c.startGrows, 1e-6);
    EXPECT_NEAR(movedEnd, end + c.endGrows, 1e-6);
    ASSERT_EQ(after.components[1]->getLeftEdge(landingAfter, 0.0), Kymo::eOk);
    // The stair runs along x, so outward on the left is +y.
    const KyGeVector2d out(0, 200), none(0, 0);
    EXPECT_TRUE(landingAfter.startPoint().isEqualTo(landingBefore.startPoint() +
                                                    (c.landingStartMoves ? out : none)))
        << landingAfter.startPoint().x << ", " << landingAfter.startPoint().y;
    EXPECT_TRUE(landingAfter.endPoint().isEqualTo(landingBefore.endPoint() +
                                                  (c.landingEndMoves ? out : none)))
        << landingAfter.endPoint().x << ", " << landingAfter.endPoint().y;
  }
}

// In mode 1 the whole side isn't widened but replaced with a custom edge: up from the old start by
// 150, along, and down to the old end. Since the ends stay, the side's offset and the neighbouring
// landing have no reason to follow, unlike in the test before.
TEST_F(QorStairGripsTest, AFlightsWholeSideInItsEdgeModeBecomesAnEdgeMovedOutAndJoinedToItsEnds)
{
  const KyDbObjectId id = addStair(landingInLine());
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* grip = find<QorGripStairFlightWidth>(grips);
  ASSERT_NE(grip, nullptr);
  ASSERT_EQ(grip->sideKind(), 6);
  ASSERT_EQ(grip->component(), 0);
  QorGripEditModeSwitchBase& modes = *grip->editModeSwitch();
  modes.setActive(true);
  ASSERT_EQ(modes.setMode(1), Kymo::eOk);
  const QorStairData before = dataOf(id);
  QorGePolyline2d edge, landing, landingBefore;
  ASSERT_EQ(before.components[0]->getLeftEdge(edge, 0.0), Kymo::eOk);
  const KyGePoint2d s0 = edge.startPoint(), e0 = edge.endPoint();
  ASSERT_EQ(before.components[1]->getLeftEdge(landingBefore, 0.0), Kymo::eOk);
  ASSERT_EQ(drag(*grip, id, grip->xAxis() * 150), Kymo::eOk);
  const QorStairData after = dataOf(id);
  ASSERT_TRUE(after.components[0]->hasCustomLeftEdge());
  ASSERT_EQ(after.components[0]->getLeftEdge(edge, 0.0), Kymo::eOk);
  ASSERT_EQ(edge.numSegments(), 3);
  EXPECT_TRUE(edge.startPoint().isEqualTo(s0));
  EXPECT_TRUE(edge.endPoint().isEqualTo(e0));
  EXPECT_NEAR(edge.segmentAt(0)->length(), 150, 1e-6);
  EXPECT_NEAR(edge.segmentAt(2)->length(), 150, 1e-6);
  // The side offset itself and the landing stay as they were.
  double was = 0.0, is = 0.0;
  ASSERT_EQ(before.components[0]->edgeOffset(0, was), Kymo::eOk);
  ASSERT_EQ(after.components[0]->edgeOffset(0, is), Kymo::eOk);
  EXPECT_NEAR(is, was, 1e-6);
  ASSERT_EQ(after.components[1]->getLeftEdge(landing, 0.0), Kymo::eOk);
  EXPECT_TRUE(landing.startPoint().isEqualTo(landingBefore.startPoint()));
  EXPECT_TRUE(landing.endPoint().isEqualTo(landingBefore.endPoint()));
}

// The new radius is the full distance from the centre and not just the part along the grip's axis.
// The grip starts at 1000; 200 out and 500 along give 1200 by 500, and the root of 1440000 +
// 250000 is 1300.
TEST_F(QorStairGripsTest, TheRadiusGripMakesTheRadiusTheDistanceFromTheCentreToTheDraggedPoint)
{
  const struct {
    const char* name;
    double out, along, radius;
  } cases[] = {{"out", 300, 0, 1300}, {"in", -200, 0, 800}, {"out and along", 200, 500, 1300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(spiral());
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    auto* grip = find<QorGripStairRadius>(grips);
    ASSERT_NE(grip, nullptr);
    ASSERT_NEAR(QorStairShapeSpiral::cast(dataOf(id).shape.get())->radius(), 1000, 1e-9);
    ASSERT_NEAR(grip->gripPoint().distanceTo(KyGePoint3d::kOrigin), 1000, 1e-6);
    ASSERT_EQ(drag(*grip, id, grip->xAxis() * c.out + grip->yAxis() * c.along), Kymo::eOk);
    EXPECT_NEAR(QorStairShapeSpiral::cast(dataOf(id).shape.get())->radius(), c.radius, 1e-6);
  }
}

// The offsets at the foot and the top aren't part of the height the grip changes. With offsets of
// 120 and 80 and a drag of -400 the height goes from 3000 to 2600 and both offsets stay.
TEST_F(QorStairGripsTest, TheHeightGripChangesTheStairsHeightByTheDragWhateverItsOffsetsAtEitherEnd)
{
  const struct {
    const char* name;
    double offsetA, offsetB, drag;
  } cases[] = {{"no offsets, up", 0, 0, 300},
               {"raised at the foot, up", 150, 0, 300},
               {"lowered at the top, down", 0, 200, -500},
               {"both, down", 120, 80, -400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(straight());
    {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
      QorStairCalculationRules rules = stair->calculationRules();
      ASSERT_EQ(rules.setHeightOffsets(c.offsetA, c.offsetB), Kymo::eOk);
      ASSERT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
      ASSERT_EQ(stair->update(), Kymo::eOk);
    }
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    auto* grip = find<QorGripStairHeight>(grips);
    ASSERT_NE(grip, nullptr);
    ASSERT_EQ(drag(*grip, id, grip->xAxis() * c.drag), Kymo::eOk);
    const QorStairData after = dataOf(id);
    EXPECT_NEAR(after.rules.height(), 3000 + c.drag, 1e-9);
    EXPECT_NEAR(after.rules.heightOffsetA(), c.offsetA, 1e-9);
    EXPECT_NEAR(after.rules.heightOffsetB(), c.offsetB, 1e-9);
  }
}

namespace {

/// The stair's first flight with custom edges: the left one bends out to 700
/// between 1500 and 2500 along `middle` (an arc of that bulge, or a line),
/// the right one the same to -700 in lines.
void giveEdgesOnBothSides(KyDbObjectId id, double middle)
{
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
  std::unique_ptr<QorStairComponent> flight = stair->component(0)->clone();
  // A bulge of -0.2 on the middle segment, half of whose chord is 500, puts the arc's middle 100
  // outward, at (2000, 800). With 0.0 the segment is a plain line.
  ASSERT_EQ(flight->setCustomEdge(0, {{0, 500}, {1500, 700}, {2500, 700}, {4000, 500}},
                                  {0.0, middle, 0.0}),
            Kymo::eOk);
  ASSERT_EQ(flight->setRightCustomEdge({{0, -500}, {1500, -700}, {2500, -700}, {4000, -500}}),
            Kymo::eOk);
  ASSERT_EQ(stair->setComponent(0, std::move(flight)), Kymo::eOk);
}

void stairEdgeOf(KyDbObjectId id, bool left, QorGePolyline2d& edge)
{
  KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
  // The number stands for the side, 0 for left and 1 for right, as in the first argument of
  // setCustomEdge.
  EXPECT_EQ(stair->component(0)->edgeCurve(left ? 0 : 1, 0.0, edge), Kymo::eOk);
}

KyGePoint2d stairSegmentMiddle(const QorGeSegment2d& segment)
{
  KyGeInterval interval;
  segment.curve()->getInterval(interval);
  // Half the parameter range is halfway along for a line as well as for an arc, so one helper
  // serves both kinds of segment.
  return segment.curve()->evalPoint((interval.lowerBound() + interval.upperBound()) / 2);
}

} // namespace

TEST_F(QorStairGripsTest, AFixedTurnCentreStaysAndACentreGripWithoutItsLandingAnswers2)
{
  const KyDbObjectId id = addStair(uShape());
  giveWinder(id, std::make_unique<QorStairWinderSinglePoint>());
  QorGripPointArray2 grips = gripsOf(*mTurn, id);
  QorGripStairTurnCenter* centre = find<QorGripStairTurnCenter>(grips);
  ASSERT_NE(centre, nullptr);
  // The first drag fixes the centre where it was put; a fixed one moves no more.
  ASSERT_EQ(drag(*centre, id, {100, 50, 0}), Kymo::eOk);
  const QorStairData fixed = dataOf(id);
  // The grip was laid out while the centre was still free, so it can still be dragged; that the
  // centre is fixed by now is found at the drag. It answers eOk and moves nothing.
  EXPECT_EQ(drag(*centre, id, {100, 50, 0}), Kymo::eOk);
  EXPECT_TRUE(dataOf(id) == fixed);
  QorGripStairTurnCenter unset(mTurn.get(),
                               KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead).get());
  QorGripStairTurnCenter onAFlight(mTurn.get(),
                                   KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead).get());
  onAFlight.setComponent(0);
  // A grip that was never given a component is refused, while one given a flight is answered with
  // eOk, as there is a component but no turn in it.
  EXPECT_EQ(drag(unset, id, {100, 50, 0}), Kymo::eNotApplicable);
  EXPECT_EQ(drag(onAFlight, id, {100, 50, 0}), Kymo::eOk);
  EXPECT_TRUE(dataOf(id) == fixed);
}

// The two ends of the arc stay and its middle is put where it is dragged. A middle on the chord
// leaves no curve, so the segment becomes a line; one at (2000, 900) gives the arc through it; one
// on the start gives neither, and the middle stays at (2000, 800).
TEST_F(QorStairGripsTest, AnArcsMiddleDraggedReshapesItIntoALineAnotherArcOrIsRefused)
{
  const struct {
    const char* name;
    KyGePoint2d to; // where the arc's middle (2000, 800) is dragged
    KyGePoint2d middle;
    bool line;
  } cases[] = {{"onto its chord, a line from end to end", {2000, 700}, {2000, 700}, true},
               {"further out, the arc through the new middle", {2000, 900}, {2000, 900}, false},
               {"onto its start, refused", {1500, 700}, {2000, 800}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(straight());
    giveEdgesOnBothSides(id, -0.2);
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    auto* arc = find<QorGripStairCustomEdge>(grips, 1);
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->segment(), 1);
    ASSERT_NEAR(arc->gripPoint().distanceTo({2000, 800, 0}), 0.0, 1e-6);
    arc->editModeSwitch()->setActive(true);
    ASSERT_EQ(arc->editModeSwitch()->setMode(0), Kymo::eOk);
    ASSERT_EQ(drag(*arc, id, KyGePoint3d(c.to.x, c.to.y, 0) - arc->gripPoint()), Kymo::eOk);
    QorGePolyline2d edge;
    stairEdgeOf(id, true, edge);
    ASSERT_EQ(edge.numSegments(), 3);
    EXPECT_TRUE(edge.startPoint().isEqualTo({0, 500}));
    EXPECT_TRUE(edge.endPoint().isEqualTo({4000, 500}));
    const QorGeSegment2d& reshaped = *edge.segmentAt(1);
    EXPECT_EQ(reshaped.isLine(), c.line);
    EXPECT_TRUE(reshaped.startPoint().isEqualTo({1500, 700}));
    EXPECT_TRUE(reshaped.endPoint().isEqualTo({2500, 700}));
    EXPECT_NEAR(stairSegmentMiddle(reshaped).distanceTo(c.middle), 0.0, 1e-6);
  }
}

TEST_F(QorStairGripsTest, AnEdgeSegmentMovedParallelStandsWhereItWasDraggedJoinedToItsOldEnds)
{
  const KyDbObjectId id = addStair(straight());
  giveEdgesOnBothSides(id, 0.0);
  QorGripPointArray2 grips = gripsOf(*mPick, id);
  auto* middle = find<QorGripStairCustomEdge>(grips, 1);
  ASSERT_NE(middle, nullptr);
  middle->editModeSwitch()->setActive(true);
  ASSERT_EQ(middle->editModeSwitch()->setMode(1), Kymo::eOk);
  ASSERT_EQ(drag(*middle, id, {0, 100, 0}), Kymo::eOk);
  // The two points at y = 800 are the middle segment after the drag of 100. The old points at y =
  // 700 remain, and the new short pieces run between them. Comparing the start and the end of each
  // segment also shows that there is no gap.
  const std::vector<KyGePoint2d> expected = {{0, 500},    {1500, 700}, {1500, 800},
                                             {2500, 800}, {2500, 700}, {4000, 500}};
  QorGePolyline2d edge;
  stairEdgeOf(id, true, edge);
  ASSERT_EQ(edge.numSegments() + 1, int(expected.size()));
  for (int k = 0; k < edge.numSegments(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(edge.segmentAt(k)->startPoint().isEqualTo(expected[std::size_t(k)]));
    EXPECT_TRUE(edge.segmentAt(k)->endPoint().isEqualTo(expected[std::size_t(k) + 1]));
  }
}

// Outward is +y on the left and -y on the right. The right's last segment dragged by +100
// therefore comes in from 500 to 400. A drag of -600 on the left would end at -100, on the other
// side of the walk; it is dropped with eOk and the offset stays 500.
TEST_F(QorStairGripsTest, AnEndSegmentOfEitherSideTakesThatSidesOffsetAtThatEndAlong)
{
  // The flight's sides stand 500 off its walk at both ends.
  const struct {
    const char* name;
    bool left;
    int segment;
    KyGeVector3d drag;
    int kind;
    double offset;
  } cases[] = {{"the right's last, outwards", false, 2, {0, -100, 0}, 3, 600},
               {"the right's last, inwards", false, 2, {0, 100, 0}, 3, 400},
               {"the left's first, outwards", true, 0, {0, 100, 0}, 0, 600},
               {"the right's first, outwards", false, 0, {0, -100, 0}, 1, 600},
               {"the left's first, past the walk", true, 0, {0, -600, 0}, 0, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addStair(straight());
    giveEdgesOnBothSides(id, 0.0);
    QorGripPointArray2 grips = gripsOf(*mPick, id);
    QorGripStairCustomEdge* segment = nullptr;
    // Both sides have three segments each, so a grip is found by its side and its segment number
    // together.
    for (int n = 0; auto* grip = find<QorGripStairCustomEdge>(grips, n); ++n)
      if (grip->side() == c.left && grip->segment() == c.segment)
        segment = grip;
    ASSERT_NE(segment, nullptr);
    segment->editModeSwitch()->setActive(true);
    ASSERT_EQ(segment->editModeSwitch()->setMode(0), Kymo::eOk);
    ASSERT_EQ(drag(*segment, id, c.drag), Kymo::eOk);
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    double offset = 0.0;
    ASSERT_EQ(stair->component(0)->edgeOffset(c.kind, offset), Kymo::eOk);
    EXPECT_NEAR(offset, c.offset, 1e-6);
  }
}
