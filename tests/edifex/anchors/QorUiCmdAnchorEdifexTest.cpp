// QorUiCmdAnchorEdifexTest.cpp - the anchor commands as a user answers
// them: objects attached to walls, moved to another wall, swapped between
// grid-assembly cells and freed; the menus of anchored objects; the page of
// objects in a grid-assembly cell.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "KyGeMatrix3d.h"

#include "../railings/QorRailingDialogsTest.h"
#include "KyWinDriver.h"
#include "QorAnchorPlacementCommands.h"
#include "QorAnchorPlacementTest.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbMassElem.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbSpaceBoundary.h"
#include "QorDict.h"
#include "QorEdifexAnchors.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGridAssemblyCells.h"
#include "QorUiCmdAnchorEdifex.h"
#include "QorUiPpAnchorEntToGridAssembly.h"
#include "QorUiPpAnchorToCurve.h"
#include "QorUiPs.h"

namespace {

// The helpers add objects, anchor them directly where a test needs a known start, and read back
// what a command did. Commands run through runCommand() with the answers in the order in which
// they are asked for: a handle picks an object, a coordinate pair picks a point, and an empty
// answer is Enter.
class QorAnchorCommandsTest : public QorAnchorPlacementTest {
public:
  /// A column 300 square and 2500 high, free at the point.
  KyDbObjectId addColumn(const KyGePoint3d& at)
  {
    auto mass = std::make_unique<QorDbMassElem>();
    mass->setDatabaseDefaults(drawing());
    EXPECT_EQ(mass->setWidth(300.0), Kymo::eOk);
    EXPECT_EQ(mass->setDepth(300.0), Kymo::eOk);
    EXPECT_EQ(mass->setHeight(2500.0), Kymo::eOk);
    EXPECT_EQ(mass->setLocation(at), Kymo::eOk);
    return add(std::move(mass));
  }
  // Has the same signature as addColumn(), so a table of cases can hold either one as a member
  // pointer.
  template <class T> KyDbObjectId addElement(const KyGePoint3d& at)
  {
    auto element = std::make_unique<T>();
    element->setDatabaseDefaults(drawing());
    EXPECT_EQ(element->setLocation(at), Kymo::eOk);
    return add(std::move(element));
  }
  const KyRxClass* anchorClassOf(KyDbObjectId id) const
  {
    // The class is read while the anchor is open, and closeAnchor() is called only if openAnchor()
    // gave one. Null comes back when the object or its anchor can't be opened. Class descriptors
    // are compared by pointer, so a test sees the exact class and not a base of it.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    const QorDbAnchor* anchor = geo ? geo->openAnchor() : nullptr;
    const KyRxClass* cls = anchor ? anchor->isA() : nullptr;
    if (anchor)
      geo->closeAnchor();
    return cls;
  }
  /// The object anchored to the wall directly, with its own settings across and up.
  void anchorToWall(KyDbObjectId object, KyDbObjectId wall, double across, double up)
  {
    // The values are chosen to be recognizable later: 500 along the wall, base reference 1 and
    // justification 2 across it, base reference 2 upwards.
    // SetWallKeepsEachObjectsSettingsAcrossAndUp looks for the same numbers after the move.
    auto anchor = std::make_unique<QorDbAnchorEntToWall>();
    ASSERT_EQ(anchor->setCurve(wall), Kymo::eOk);
    anchor->xAnchor().setOffset(500.0);
    anchor->yAnchor().setBaseReference(1);
    anchor->yAnchor().setObjectJustification(2);
    anchor->yAnchor().setOffset(across);
    anchor->zAnchor().setBaseReference(2);
    anchor->zAnchor().setOffset(up);
    KyDbOpenGuard<QorDbGeo> geo(object, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    // The update comes after setAnchor() so that the object's coordinate system is worked out from
    // the new anchor and not from the one it replaced.
    geo->updateEcs(true);
  }
  /// The drawing as DXF once each entity has been drawn, which brings its
  /// cached extents up to date as a pick does.
  std::string drawingText() const
  {
    {
      // The guards of the block and its entities end before the DXF is written. An entity that
      // can't be opened is passed over. The handle seed is left out of the text, so handles used
      // up between two calls don't count as a change to the drawing.
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead); entity)
          kyedSubentityMarkerAt(*entity.get(), KyGePoint3d::kOrigin);
    }
    return withoutHandleSeed(dxf());
  }
};

// Each kind of object gets the wall anchor that fits it.
TEST_F(QorAnchorCommandsTest, AttachGivesEachKindOfObjectItsWallAnchor)
{
  // The member pointer lets each row choose how its object is made; anchor is the exact class the
  // object must end up with.
  struct Case {
    const char* name;
    KyDbObjectId (QorAnchorCommandsTest::*add)(const KyGePoint3d&);
    const KyRxClass* anchor;
  };
  const Case cases[] = {
      {"a door cuts the wall as an opening", &QorAnchorCommandsTest::addElement<QorDbDoor>,
       QorDbAnchorOpeningBaseToWall::desc()},
      {"a window assembly has its own", &QorAnchorCommandsTest::addElement<QorDbWindowAssembly>,
       QorDbAnchorWindowAssemblyToWall::desc()},
      {"a column follows the wall", &QorAnchorCommandsTest::addColumn,
       QorDbAnchorEntToWall::desc()},
  };
  // Each row gets a wall of its own at y = 5000, 10000 and 15000, with the object 2000 above it.
  // The pick at x = 2000 lies in the middle of the row's wall, so the curve id checked below shows
  // that this wall was taken and not an earlier one.
  double y = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    y += 5000.0;
    const KyDbObjectId wall = addWall({0, y, 0}, {4000, y, 0});
    const KyDbObjectId object = (this->*c.add)({1000, y + 2000, 0});
    const std::string said = runCommand(
        "QorWallAnchor", {"Attach", qorHandleAnswer(object), "2000," + std::to_string(y)});
    ASSERT_EQ(anchorClassOf(object), c.anchor) << said;
    // Opened as the curve anchor, the class through which all three kinds can be read, so one
    // check serves each row. The inner guard on the object lasts only for this statement; the
    // anchor's id is all that is needed from it.
    KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(
        KyDbOpenGuard<QorDbGeo>(object, KyDbOpenMode::eForRead)->anchorId(),
        KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->curveId(), wall);
  }
}

TEST_F(QorAnchorCommandsTest, AnAttachedColumnMovesWithItsWall)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId column = addColumn({1000, 3000, 0});
  runCommand("QorWallAnchor", {"Attach", qorHandleAnswer(column), "2000,0"});
  const KyGePoint3d before = locationOf(column);
  // The column started 3000 away from the wall, so a distance below 1000 can only come from the
  // attach. The bound is loose because the exact place across the wall is not what this test is
  // about.
  EXPECT_LT(std::abs(before.y), 1000.0) << "the column stands at the wall";
  {
    // The wall is closed at the end of the block, before the column's location is read again. The
    // column itself is never touched: its shift of 1500 in y has to come through its anchor.
    KyDbOpenGuard<QorDbWall> moved(wall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(moved->transformBy(KyGeMatrix3d::translation({0, 1500, 0})), Kymo::eOk);
  }
  EXPECT_NEAR(locationOf(column).y - before.y, 1500.0, 1e-6);
  EXPECT_NEAR(locationOf(column).x, before.x, 1e-6);
}

TEST_F(QorAnchorCommandsTest, AWallPickedAsBothObjectAndTargetChangesNothing)
{
  // The point 2000,0 lies on the same wall that the handle names, so object and target are one.
  const KyDbObjectId wall = addWall({0, 0, 0}, {4000, 0, 0});
  const std::string before = drawingText();
  const std::string said = runCommand("QorWallAnchor", {"Attach", qorHandleAnswer(wall), "2000,0"});
  EXPECT_NE(said.find("can't be anchored to itself"), std::string::npos) << said;
  EXPECT_TRUE(drawingText() == before);
}

TEST_F(QorAnchorCommandsTest, OneUndoTakesAnAttachBack)
{
  addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId column = addColumn({1000, 3000, 0});
  // The text is taken before the undo group opens, since drawingText() draws the entities and that
  // must not fall into the group.
  const std::string before = drawingText();
  KyDbUndoController& undo = *drawing()->undoController();
  undo.beginGroup();
  runCommand("QorWallAnchor", {"Attach", qorHandleAnswer(column), "2000,0"});
  undo.endGroup();
  // Checked before the undo, or the test would also pass if the attach had done nothing and there
  // was nothing to take back.
  ASSERT_EQ(anchorClassOf(column), QorDbAnchorEntToWall::desc());
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // The texts are compared inside EXPECT_TRUE, so a mismatch gives the short message and not two
  // whole drawings.
  EXPECT_TRUE(drawingText() == before) << "the undo left a trace";
}

TEST_F(QorAnchorCommandsTest, FreeSendsTheReleaseCommandAndEnterEndsQuietly)
{
  runCommand("QorWallAnchor", {"Free"});
  EXPECT_EQ(mDocument->takeQueuedText(), "QorAnchorRelease\n");
  runCommand("QorGridAssemblyAnchor", {"Free"});
  EXPECT_EQ(mDocument->takeQueuedText(), "QorAnchorRelease\n");
  const std::string said = runCommand("QorWallAnchor", {""});
  EXPECT_FALSE(mDocument->hasQueuedText());
  // The inner find gives the first question and the outer one looks for a second behind it. If
  // there is no first, npos + 1 wraps to 0 and the outer search finds nothing either, so the check
  // means one question at most.
  EXPECT_EQ(said.find("asked: ", said.find("asked: ") + 1), std::string::npos)
      << "one question only: " << said;
}

// Three columns on three walls moved to a fourth: each keeps how it stands
// across and up the wall; only its place along follows the pick.
TEST_F(QorAnchorCommandsTest, SetWallKeepsEachObjectsSettingsAcrossAndUp)
{
  KyDbObjectId columns[3];
  // The walls stand at y = 0, 3000 and 6000. The columns get offsets of 100, 200 and 300 across
  // and 200, 400 and 600 up, all different, so settings mixed up between the objects would show.
  for (int i = 0; i < 3; ++i) {
    const double y = 3000.0 * i;
    const KyDbObjectId wall = addWall({0, y, 0}, {4000, y, 0});
    columns[i] = addColumn({500, y, 0});
    anchorToWall(columns[i], wall, 100.0 * (i + 1), 200.0 * (i + 1));
  }
  const KyDbObjectId target = addWall({0, 12000, 0}, {4000, 12000, 0});
  const KyDbObjectId mass = addColumn({9000, 9000, 0});
  const std::string said =
      runCommand("QorWallAnchorSetWall",
                 {qorHandleAnswer(columns[0]), qorHandleAnswer(columns[1]),
                  qorHandleAnswer(columns[2]), qorHandleAnswer(mass), "", "3000,12000"});
  // A free object still reports a class, the base QorDbAnchor, so being free is checked against
  // that and not against null.
  EXPECT_EQ(anchorClassOf(mass), QorDbAnchor::desc()) << "a free object stays free";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KyDbOpenGuard<QorDbGeo> geo(columns[i], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToWall> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor) << said;
    EXPECT_EQ(anchor->wallId(), target);
    // The offsets are compared exactly, without a tolerance: they have to be carried over as
    // stored values, not worked out again from the geometry.
    EXPECT_EQ(anchor->yAnchor().offset(), 100.0 * (i + 1));
    EXPECT_EQ(anchor->yAnchor().baseReference(), 1);
    EXPECT_EQ(anchor->yAnchor().objectJustification(), 2);
    EXPECT_EQ(anchor->zAnchor().offset(), 200.0 * (i + 1));
    EXPECT_EQ(anchor->zAnchor().baseReference(), 2);
    EXPECT_NE(anchor->xAnchor().offset(), 500.0) << "the place along follows the pick";
    // The old walls lie at y = 6000 or below and the new one at 12000. Even with an offset of 300
    // across, a column placed from the new wall stays above 11000.
    EXPECT_GT(geo->location().y, 11000.0) << "placed from the new wall";
  }
}

TEST_F(QorAnchorCommandsTest, ARefusedOrNewerDrawingChangesNothing)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId column = addColumn({1000, 3000, 0});
  markNewer();
  // Taken after markNewer(), so the mark itself is not counted as a change made by the commands.
  const std::string before = drawingText();
  for (const char* name : {"QorWallAnchor", "QorWallAnchorSetWall", "QorGridAssemblyAnchorSwap",
                           "QorSpaceBoundaryAnchorSetBnd", "QorSpaceBoundaryAnchor"}) {
    SCOPED_TRACE(name);
    // The answers would be enough for an attach if a command asked for them. No question may
    // appear at all, so each command has to stop before its first prompt.
    const std::string said = runCommand(name, {"Attach", qorHandleAnswer(column), "2000,0"});
    EXPECT_EQ(said.find("asked: "), std::string::npos) << said;
  }
  EXPECT_TRUE(drawingText() == before);
  (void)wall;
}

// The anchor is opened as a space-boundary anchor, so an object held by another kind gives an
// empty guard and the null id comes back. The comparison with the expected boundary then fails
// without a crash.
KyDbObjectId boundaryOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorEntToSpaceBoundary> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
  return anchor ? anchor->firstReferenceId() : KyDbObjectId();
}

// A column on one boundary moved to another; a column on a wall, selected
// with it, keeps its wall.
TEST_F(QorAnchorCommandsTest, AColumnAttachedToABoundaryMovesToAnotherBoundary)
{
  // The squares reach from x = 0 to 4000 and from 10000 to 14000, with their lower edges on y = 0.
  // The picks at 2000,0 and 12000,0 each hit the middle of one lower edge and are far from the
  // other square.
  const KyDbObjectId first = addSquareBoundary(0, 0);
  const KyDbObjectId second = addSquareBoundary(10000, 0);
  const KyDbObjectId column = addColumn({2000, 2000, 0});
  std::string said =
      runCommand("QorSpaceBoundaryAnchor", {"Attach", qorHandleAnswer(column), "2000,0"});
  ASSERT_EQ(anchorClassOf(column), QorDbAnchorEntToSpaceBoundary::desc()) << said;
  EXPECT_EQ(boundaryOf(column), first);
  const KyDbObjectId wall = addWall({0, 20000, 0}, {4000, 20000, 0});
  const KyDbObjectId onWall = addColumn({500, 20000, 0});
  anchorToWall(onWall, wall, 0, 0);
  // Both columns are selected, then Enter, then the new boundary is picked. Only the column held
  // by a boundary anchor may change; the other one is read back below to see that its wall is
  // still the same.
  said = runCommand("QorSpaceBoundaryAnchorSetBnd",
                    {qorHandleAnswer(column), qorHandleAnswer(onWall), "", "12000,0"});
  EXPECT_EQ(boundaryOf(column), second) << said;
  KyDbOpenGuard<QorDbGeo> kept(onWall, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorEntToWall> wallAnchor(kept->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(wallAnchor);
  EXPECT_EQ(wallAnchor->wallId(), wall);
}

// ---- swapping cells ----

class QorAnchorSwapTest : public QorAnchorCommandsTest {
protected:
  // The curtain wall is added last, when the drawing of the base fixture is there; it fills
  // mCurtainWall and mCells, which the helpers below rely on.
  void SetUp() override
  {
    QorAnchorCommandsTest::SetUp();
    addCurtainWall();
  }
  // The argument picks mCells[0] or mCells[1]. The override flag is written through
  // setUsesExtraDistance() whether it is true or false, so a test never depends on the default of
  // a new anchor.
  KyDbObjectId doorInCell(int cell, bool overridden)
  {
    const KyDbObjectId id = addElement<QorDbDoor>({0, 0, 0});
    auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
    EXPECT_EQ(anchor->setReferenceId(mCurtainWall), Kymo::eOk);
    EXPECT_EQ(anchor->setCellId(mCells[cell]), Kymo::eOk);
    EXPECT_EQ(anchor->setUsesExtraDistance(overridden), Kymo::eOk);
    KyDbOpenGuard<QorDbGeo> door(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(door->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  /// The cell filled by the infill of the door's style.
  void fillWithStyleOf(int cell, KyDbObjectId door)
  {
    KyDbObjectId style;
    ASSERT_EQ(KyDbOpenGuard<QorDbDoor>(door, KyDbOpenMode::eForRead)->styleId(style), Kymo::eOk);
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mCurtainWall, KyDbOpenMode::eForWrite);
    // The wall's own component set comes first, and the style's set is used only if the wall has
    // none.
    QorGaComponentSet* set = wall->componentSet();
    // The guard sits in an optional outside the if, because set points into the opened style. A
    // guard local to the branch would close the style while the pointer is still in use below.
    std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> wallStyle;
    if (!set) {
      wallStyle.emplace(wall->styleId(), KyDbOpenMode::eForWrite);
      set = (**wallStyle).componentSet();
    }
    ASSERT_NE(set, nullptr);
    auto infill = std::make_unique<QorGaStyleInfillDef>();
    ASSERT_EQ(infill->setStyleId(style), Kymo::eOk);
    // The id must be fetched before addInfill(), while it still names the component about to be
    // added.
    const std::uint16_t id = set->nextComponentId();
    ASSERT_EQ(set->addInfill(std::move(infill)), Kymo::eOk);
    QorGridAssemblyCell* filled = wall->assemblyImp()->cellWithId(mCells[cell]);
    ASSERT_NE(filled, nullptr);
    // Two settings belong together: the flag that the cell has an override, and the id of the
    // infill it uses. The id is cast because the cell takes it as a signed 16-bit number.
    ASSERT_EQ(filled->setHasInfillOverride(true), Kymo::eOk);
    ASSERT_EQ(filled->setOverrideInfillId(std::int16_t(id)), Kymo::eOk);
  }
  // The defaults double as the answer for an object that is in no cell: heldBy() then returns cell
  // 0 with a clear flag.
  struct Held {
    std::uint32_t cell = 0;
    bool overridden = false;
  };
  Held heldBy(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    if (!anchor)
      return {};
    return {anchor->cellId(), anchor->usesExtraDistance()};
  }
  // Reads the relation from the cell's side, while heldBy() reads it from the object's. After a
  // swap both have to agree, so the tests look at each.
  KyDbObjectId occupantOf(int cell) const
  {
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mCurtainWall, KyDbOpenMode::eForRead);
    return wall->assemblyImp()->cellWithId(mCells[cell])->infillObjectId();
  }
  std::string swap(KyDbObjectId a, KyDbObjectId b)
  {
    return runCommand("QorGridAssemblyAnchorSwap", {qorHandleAnswer(a), qorHandleAnswer(b)});
  }
};

// The cell's anchor goes to the other door with the override flag it has:
// a clear flag is worked out anew from the door's style and the cell's
// infill, a set one stays.
TEST_F(QorAnchorSwapTest, TwoDoorsExchangeTheirCellsAndTheirOverridesFollowTheInfill)
{
  // Both doors start with clear flags and only cell 1 is filled with their style. After the first
  // swap a is in cell 1, where its style fits, so its flag stays clear. Now b is in cell 0, where
  // it does not fit, so its flag is set.
  const KyDbObjectId a = doorInCell(0, false);
  const KyDbObjectId b = doorInCell(1, false);
  fillWithStyleOf(1, a);
  const std::string said = swap(a, b);
  EXPECT_EQ(heldBy(a).cell, mCells[1]) << said;
  EXPECT_FALSE(heldBy(a).overridden) << "its style is the new cell's infill";
  EXPECT_EQ(heldBy(b).cell, mCells[0]);
  EXPECT_TRUE(heldBy(b).overridden) << "the panel cell is not its style's";
  EXPECT_EQ(occupantOf(1), a);
  EXPECT_EQ(occupantOf(0), b);
  // Swapping back does not restore the start. Door a returns to cell 0 and takes over the set flag
  // that b had there. Door b gets the clear flag of cell 1, which is worked out again and stays
  // clear, as both doors have the same style.
  swap(a, b);
  EXPECT_EQ(heldBy(a).cell, mCells[0]);
  EXPECT_TRUE(heldBy(a).overridden) << "the flag it took stays";
  EXPECT_EQ(heldBy(b).cell, mCells[1]);
  EXPECT_FALSE(heldBy(b).overridden) << "the same style fits the cell";
}

TEST_F(QorAnchorSwapTest, AFlagTheCellsAnchorCarriesStaysOnAMatchingDoor)
{
  const KyDbObjectId a = doorInCell(0, false);
  // Only the second door's flag is set. The first door's style matches cell 1, so working the flag
  // out anew would clear it; that it is still set shows that it came along with the anchor.
  const KyDbObjectId b = doorInCell(1, true);
  fillWithStyleOf(1, a);
  swap(a, b);
  EXPECT_EQ(heldBy(a).cell, mCells[1]);
  EXPECT_TRUE(heldBy(a).overridden);
}

TEST_F(QorAnchorSwapTest, ADoorSwappedWithAFreeWindowTakesItsPlaceAndBecomesFree)
{
  const KyDbObjectId door = doorInCell(0, false);
  const KyDbObjectId window = addElement<QorDbWindow>({9000, 4000, 0});
  KyGeMatrix3d windowEcs;
  // Read before the swap, because the window leaves this place and the door must end up exactly
  // there.
  KyDbOpenGuard<QorDbWindow>(window, KyDbOpenMode::eForRead)->getEcs(windowEcs);
  // The free one picked first: the one in the cell is always the one moved out.
  const std::string said = swap(window, door);
  EXPECT_EQ(heldBy(window).cell, mCells[0]) << said;
  EXPECT_EQ(occupantOf(0), window);
  EXPECT_EQ(anchorClassOf(door), QorDbAnchor::desc()) << "free";
  // The swap is long finished and its guards are closed, so the door can be opened here. Its whole
  // coordinate system is compared, which covers direction as well as position.
  KyDbOpenGuard<QorDbDoor> moved(door, KyDbOpenMode::eForRead);
  KyGeMatrix3d doorEcs;
  moved->getEcs(doorEcs);
  EXPECT_TRUE(doorEcs.isEqualTo(windowEcs));
  EXPECT_TRUE(moved->measureToOutside());
}

TEST_F(QorAnchorSwapTest, TwoFreeObjectsAreNotSwapped)
{
  const KyDbObjectId a = addElement<QorDbDoor>({9000, 0, 0});
  const KyDbObjectId b = addElement<QorDbWindow>({12000, 0, 0});
  // The message alone would not prove that nothing moved, so the drawing is compared as well.
  const std::string before = drawingText();
  const std::string said = swap(a, b);
  EXPECT_NE(said.find("Neither object fills a grid-assembly cell"), std::string::npos) << said;
  EXPECT_TRUE(drawingText() == before);
}

// ---- menus ----

TEST_F(QorAnchorCommandsTest, TheMenuFollowsTheCommonAnchorOrTheObjectsClass)
{
  QorUiCmdAnchorEdifex group;
  group.setApplication(qorEdifexApp());
  const KyDbObjectId wall = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId column = addColumn({500, 0, 0});
  anchorToWall(column, wall, 0, 0);
  const KyDbObjectId door = addElement<QorDbDoor>({1500, 0, 0});
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    ASSERT_EQ(anchor->setCurve(wall), Kymo::eOk);
    KyDbOpenGuard<QorDbGeo>(door, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
  }
  const KyDbObjectId free = addColumn({9000, 0, 0});
  // Collects the item ids as the menu lists them and checks the section of each one on the way. No
  // menu and a menu without items both come out as an empty list.
  auto itemsOf = [&](const KyDbObjectIdArray& ids) {
    std::vector<unsigned> items;
    if (const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbGeo::desc(), ids))
      for (const QorUiMenuItem& item : menu->items()) {
        items.push_back(item.id);
        EXPECT_EQ(item.section(), 15u) << "after the objects' own commands";
      }
    return items;
  };
  using Items = std::vector<unsigned>;
  EXPECT_EQ(itemsOf({door}), (Items{1058, 2653, 2651, 2652})) << "a door is placed in its wall";
  EXPECT_EQ(itemsOf({column}), (Items{1058, 2653})) << "a column is not";
  // The column has the entity wall anchor and the door the opening anchor. Each has a menu alone,
  // but what the two classes have in common is too general to offer one.
  EXPECT_EQ(itemsOf({column, door}), Items{}) << "mixed anchors share only the curve anchor";
  EXPECT_EQ(itemsOf({free}), Items{}) << "no anchor, no menu";
  // The column would get a menu as a QorDbGeo; asked for under another class, the group gives none
  // whatever the ids are.
  EXPECT_EQ(group.getContextMenu(KyDbLine::desc(), {column}), nullptr);
}

TEST_F(QorAnchorCommandsTest, AMenuItemSendsItsCommandAndAnotherGroupsItemIsLeft)
{
  QorUiCmdAnchorEdifex group;
  group.setApplication(qorEdifexApp());
  // The first pair spells out its type, which fixes the element type of the list; the braced pairs
  // after it are converted to that type.
  for (const auto& [item, sent] : {std::pair{1058u, "QorWallAnchor"},
                                   {2653u, "QorWallAnchorSetWall"},
                                   {2511u, "QorGridAssemblyAnchorSwap"},
                                   {2651u, "QorRepositionAlong"},
                                   {2597u, "QorRepositionWithin"},
                                   {2468u, "QorAnchorRelease"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  // An item that is not the group's must give false and also leave the queue empty, so that it can
  // still be offered to another group.
  EXPECT_FALSE(group.onContextMenuCommand(2492)) << "a curtain-wall item";
  EXPECT_FALSE(mDocument->hasQueuedText());
}

// The object sheet gets the page of the anchor its objects share; a sheet
// of a new object gets none.
TEST_F(QorAnchorCommandsTest, TheSheetGetsThePageOfTheSharedAnchor)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {4000, 0, 0});
  const KyDbObjectId onWall = addColumn({500, 0, 0});
  anchorToWall(onWall, wall, 0, 0);
  const KyDbObjectId other = addColumn({1500, 0, 0});
  anchorToWall(other, wall, 0, 0);
  const KyDbObjectId free = addColumn({9000, 0, 0});
  // Gives one entry for each page that was added, true if it is a curve page. An expected {true}
  // therefore means exactly one page of that kind, and {} means no page of any kind.
  auto pagesOf = [](QorUiPsObject& sheet) {
    QorUiCmdAnchorEdifex group;
    group.setApplication(qorEdifexApp());
    group.addPropertyPages(&sheet);
    std::vector<bool> curvePages;
    for (const auto& page : sheet.pages())
      curvePages.push_back(dynamic_cast<QorUiPpAnchorToCurve*>(page.get()) != nullptr);
    return curvePages;
  };
  struct Case {
    const char* name;
    KyDbObjectIdArray ids;
    std::vector<bool> curvePages;
  };
  const Case cases[] = {{"one on a wall", {onWall}, {true}},
                        {"two on a wall", {onWall, other}, {true}},
                        {"one free", {free}, {}},
                        {"a free and an anchored one", {onWall, free}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPsObject sheet(qorEdifexApp(), 0, nullptr, "OBJPROPS", c.ids, 0);
    EXPECT_EQ(pagesOf(sheet), c.curvePages);
  }
  // This object has a wall anchor, just like those that get the page above, but it was never added
  // to the drawing. It is handed to the sheet by pointer, so it is declared before the sheet and
  // outlives it.
  QorDbMassElem unsaved;
  auto anchor = std::make_unique<QorDbAnchorEntToWall>();
  ASSERT_EQ(anchor->setCurve(wall), Kymo::eOk);
  ASSERT_EQ(unsaved.setAnchor(std::move(anchor)), Kymo::eOk);
  QorUiPsObject sheet(qorEdifexApp(), 0, nullptr, "OBJPROPS", &unsaved, 0);
  EXPECT_TRUE(pagesOf(sheet).empty()) << "a new object";
}

// The grid-assembly anchor page, in the object sheet as the user drives it:
// doors and windows show their edge offsets, other objects don't; values
// that differ stay unless set.

struct CellValues {
  // The names follow the page and not the anchor: override is usesExtraDistance(), edges is
  // usesDistances(), alignment is placementMode(), edgeX1 is the distance kX1 and alignmentOffset
  // is kExtra. A test lists only the leading values it cares about and the rest keep these
  // defaults.
  bool override = false;
  bool edges = true;
  int alignment = 0;
  double edgeX1 = 10.0;
  double alignmentOffset = 0.0;
  // Compares all five values, so each check of one changed value also shows that the others
  // stayed.
  bool operator==(const CellValues&) const = default;
};

// A test puts objects into cells with known values through inCell(), drives the object sheet with
// a script, and compares two things: the dumped lines of the controls, and the values read back
// from the anchors.
class QorAnchorGridPageTest : public QorAnchorSwapTest {
protected:
  using Page = QorUiPpAnchorEntToGridAssembly;
  void SetUp() override
  {
    QorAnchorSwapTest::SetUp();
    // The driver is shared by all tests in the process, so it is reset here and again in
    // TearDown(); a handler left in place would report failures into a later test.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorAnchorSwapTest::TearDown();
  }
  template <class Change> static void change(KyDbObjectId id, Change apply)
  {
    // The object itself is opened only to learn its anchor's id. The change is made on the anchor,
    // which is opened for write on its own.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    apply(*anchor);
  }
  /// A door (or `T`) in the first cell with the values.
  template <class T = QorDbDoor> KyDbObjectId inCell(const CellValues& v)
  {
    // A door goes into mCells[0]. For another T the object is a column from addColumn(), put into
    // mCells[1]; T only selects the branch.
    const KyDbObjectId id = std::is_same_v<T, QorDbDoor> ? doorInCell(0, v.override)
                                                         : movedIntoCell(addColumn({0, 0, 0}));
    // Runs for both branches, so a column gets the same starting values as a door, including edge
    // offsets that its page doesn't show.
    change(id, [&](QorDbAnchorEntToGridAssembly& a) {
      a.setUsesExtraDistance(v.override);
      a.setUsesDistances(v.edges);
      a.setPlacementMode(v.alignment);
      a.setDistance(QorDbAnchorEntToGridAssembly::Distance::kX1, v.edgeX1);
      a.setDistance(QorDbAnchorEntToGridAssembly::Distance::kExtra, v.alignmentOffset);
    });
    return id;
  }
  // Sets neither the flag nor the distances, so the anchor keeps the defaults of a new one unless
  // inCell() changes them afterwards.
  KyDbObjectId movedIntoCell(KyDbObjectId id)
  {
    auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
    EXPECT_EQ(anchor->setReferenceId(mCurtainWall), Kymo::eOk);
    EXPECT_EQ(anchor->setCellId(mCells[1]), Kymo::eOk);
    KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
    return id;
  }
  static CellValues valuesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> a(geo->anchorId(), KyDbOpenMode::eForRead);
    // The order has to follow the members of CellValues, as the list fills them by position.
    return {a->usesExtraDistance(), a->usesDistances(), a->placementMode(),
            a->distance(QorDbAnchorEntToGridAssembly::Distance::kX1),
            a->distance(QorDbAnchorEntToGridAssembly::Distance::kExtra)};
  }
  static std::string runSheet(const KyDbObjectIdArray& ids,
                              const std::function<void(KyWinScript&)>& steps)
  {
    return qorDriveObjectSheet(ids, steps);
  }
  static std::string lineOf(const std::string& shown, int id) { return qorDumpLineOf(shown, id); }
};

TEST_F(QorAnchorGridPageTest, ADoorsEdgeOffsetsAreSwitchedOffAndStoredSo)
{
  const KyDbObjectId door = inCell({});
  // The switch starts on, so one click turns it off. The X1 box must then be disabled but not
  // hidden, and its value of 10 must still be stored afterwards.
  const std::string shown =
      runSheet({door}, [](KyWinScript& s) { s.click(Page::kUseEdgeOffsets); });
  EXPECT_NE(lineOf(shown, Page::kEdgeX1).find("disabled"), std::string::npos) << shown;
  EXPECT_EQ(lineOf(shown, Page::kEdgeX1).find("hidden"), std::string::npos);
  CellValues expected;
  expected.edges = false;
  EXPECT_EQ(valuesOf(door), expected);
}

TEST_F(QorAnchorGridPageTest, AnObjectThatIsNoDoorOrWindowShowsNoEdgeOffsetsAndKeepsThem)
{
  const KyDbObjectId column = inCell<QorDbMassElem>({});
  // The script does nothing, so what is checked afterwards is the effect of opening and closing
  // the sheet alone: controls that are hidden must not write anything into the anchor.
  const std::string shown = runSheet({column}, [](KyWinScript&) {});
  for (int id : {Page::kEdgeX1, Page::kUseEdgeOffsets})
    EXPECT_NE(lineOf(shown, id).find("hidden"), std::string::npos) << shown;
  EXPECT_EQ(valuesOf(column), CellValues{});
}

TEST_F(QorAnchorGridPageTest, WhatTwoDoorsDontShareStaysUnlessSet)
{
  // The values are listed as override, edges, alignment, edge X1 and alignment offset. The steps
  // are what the user does, shown is the text expected in the control's line, and the last two
  // members are what each door must hold afterwards.
  struct Case {
    const char* name;
    CellValues first, second;
    std::function<void(KyWinScript&)> steps;
    int control;
    const char* shown;
    CellValues firstAfter, secondAfter;
  };
  // In the last row only 40 is typed as the alignment offset. Both doors get it, while their X1
  // offsets of 10 and 30, shown as *VARIES*, stay apart. In the row before, alignments 1 and 0
  // both become 2 because "Right" was picked.
  const Case cases[] = {
      {"overrides that differ",
       {true},
       {false},
       [](KyWinScript&) {},
       Page::kInfillOverride,
       "indeterminate",
       {true},
       {false}},
      {"alignments that differ",
       {false, true, 1},
       {false, true, 2},
       [](KyWinScript&) {},
       Page::kAlignment,
       "*VARIES*",
       {false, true, 1},
       {false, true, 2}},
      {"an alignment picked for both",
       {true, true, 1},
       {true, true, 0},
       [](KyWinScript& s) { s.select(Page::kAlignment, "Right"); },
       Page::kAlignment,
       "Right",
       {true, true, 2},
       {true, true, 2}},
      {"only the alignment offset typed",
       {true, true, 0, 10.0},
       {true, true, 0, 30.0},
       [](KyWinScript& s) { s.set(Page::kAlignmentOffset, "40"); },
       Page::kEdgeX1,
       "*VARIES*",
       {true, true, 0, 10.0, 40.0},
       {true, true, 0, 30.0, 40.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray doors = {inCell(c.first), inCell(c.second)};
    const std::string shown = runSheet(doors, c.steps);
    EXPECT_NE(lineOf(shown, c.control).find(c.shown), std::string::npos) << shown;
    // Applies if at least one door has the override on. The row with alignments that differ has it
    // off for both, so nothing is asked there about the alignment box being disabled.
    if (c.first.override || c.second.override)
      EXPECT_EQ(lineOf(shown, Page::kAlignment).find("disabled"), std::string::npos)
          << "a mixed override counts as on";
    EXPECT_EQ(valuesOf(doors[0]), c.firstAfter);
    EXPECT_EQ(valuesOf(doors[1]), c.secondAfter);
  }
}

TEST_F(QorAnchorGridPageTest, TheAlignmentComboMapsItsItemsToAlignments)
{
  // The items are not in the order of the stored values: alignment 1 is item 0 and alignment 0 is
  // item 1. The round trip shows that no two alignments share an item. Item 4 stands for no
  // alignment, and -1 says so.
  for (int alignment : {0, 1, 2})
    EXPECT_EQ(qorComboCodeToAlignment(qorAlignmentToComboCode(alignment)), alignment);
  EXPECT_EQ(qorAlignmentToComboCode(1), 0);
  EXPECT_EQ(qorAlignmentToComboCode(0), 1);
  EXPECT_EQ(qorComboCodeToAlignment(4), -1) << "the *VARIES* item";
}

TEST_F(QorAnchorGridPageTest, EachEdgeOffsetBoxWritesItsOwnOffsetAndLeavesTheOthers)
{
  using D = QorDbAnchorEntToGridAssembly::Distance;
  struct Case {
    const char* name;
    int control;
    D typed;
  };
  const Case cases[] = {{"edge offset X1", Page::kEdgeX1, D::kX1},
                        {"edge offset X2", Page::kEdgeX2, D::kX2},
                        {"edge offset Y1", Page::kEdgeY1, D::kY1},
                        {"edge offset Y2", Page::kEdgeY2, D::kY2},
                        {"alignment offset", Page::kAlignmentOffset, D::kExtra}};
  // Five different start values, none of them 77, so a box that wrote to the wrong distance would
  // be seen twice: in the one it changed and in the one it missed.
  const std::pair<D, double> before[] = {
      {D::kX1, 11.0}, {D::kX2, 12.0}, {D::kY1, 13.0}, {D::kY2, 14.0}, {D::kExtra, 15.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Override and edge offsets are both switched on, since a box that is disabled could not be
    // typed into.
    const KyDbObjectId door = inCell({true, true});
    change(door, [&](QorDbAnchorEntToGridAssembly& a) {
      for (const auto& [which, value] : before)
        a.setDistance(which, value);
    });
    runSheet({door}, [&](KyWinScript& s) { s.set(c.control, "77"); });
    KyDbOpenGuard<QorDbGeo> geo(door, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> a(geo->anchorId(), KyDbOpenMode::eForRead);
    // All five distances are checked for each box: the typed one must be 77 and the other four
    // must be as they were.
    for (const auto& [which, value] : before)
      EXPECT_DOUBLE_EQ(a->distance(which), which == c.typed ? 77.0 : value) << int(which);
  }
}

TEST_F(QorAnchorGridPageTest, TheAxisAndEdgeOffsetSwitchesKeepWhatDiffersAndWriteWhatIsClicked)
{
  // The three axis switches in the order that setAxisFlags() takes them, and the edge-offset
  // switch, which is on unless a row says otherwise.
  struct Axes {
    bool x, y, z;
    bool edges = true;
    bool operator==(const Axes&) const = default;
  };
  struct Case {
    const char* name;
    std::vector<Axes> before;
    std::function<void(KyWinScript&)> steps;
    int control;
    const char* shown;
    std::vector<Axes> after;
  };
  const Case cases[] = {
      {"axis switches that differ",
       {{true, false, true}, {false, false, true}},
       [](KyWinScript&) {},
       Page::kAxis1,
       "indeterminate",
       {{true, false, true}, {false, false, true}}},
      {"the third axis switch that differs",
       {{false, false, true}, {false, false, false}},
       [](KyWinScript&) {},
       Page::kAxis3,
       "indeterminate",
       {{false, false, true}, {false, false, false}}},
      {"each axis switch clicked",
       {{false, true, false}},
       [](KyWinScript& s) {
         // The start is off, on, off. Clicking the first two turns them into on and off, and the
         // third is left alone, so the result is on, off, off.
         s.click(Page::kAxis1);
         s.click(Page::kAxis2);
       },
       Page::kAxis3,
       "id=",
       {{true, false, false}}},
      {"untouched switches written back",
       {{true, true, false}},
       [](KyWinScript&) {},
       Page::kAxis2,
       "id=",
       {{true, true, false}}},
      {"edge-offset switches that differ count as on",
       {{false, false, false, true}, {false, false, false, false}},
       [](KyWinScript&) {},
       Page::kUseEdgeOffsets,
       "indeterminate",
       {{false, false, false, true}, {false, false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray doors;
    // One door for each entry in before. The edge switch is set through inCell() and the axis
    // flags afterwards, because CellValues does not carry them.
    for (const Axes& axes : c.before) {
      doors.push_back(inCell({false, axes.edges}));
      change(doors.back(),
             [&](QorDbAnchorEntToGridAssembly& a) { a.setAxisFlags(axes.x, axes.y, axes.z); });
    }
    const std::string shown = runSheet(doors, c.steps);
    EXPECT_NE(lineOf(shown, c.control).find(c.shown), std::string::npos) << shown;
    // Holds for each row, as at least one of its doors has edge offsets on. In the last row they
    // are on for one door and off for the other, and the boxes must still be usable.
    EXPECT_EQ(lineOf(shown, Page::kEdgeX1).find("disabled"), std::string::npos)
        << "a door's edge offsets are on or differ";
    // Each door is compared with its own entry, so switches that differed before must still differ
    // door by door, not just as a group.
    for (std::size_t i = 0; i < doors.size(); ++i) {
      KyDbOpenGuard<QorDbGeo> geo(doors[i], KyDbOpenMode::eForRead);
      KyDbOpenGuard<QorDbAnchorEntToGridAssembly> a(geo->anchorId(), KyDbOpenMode::eForRead);
      Axes now;
      a->getAxisFlags(now.x, now.y, now.z);
      now.edges = a->usesDistances();
      EXPECT_EQ(now, c.after[i]) << i;
    }
  }
}

TEST_F(QorAnchorGridPageTest, OnlyDoorsAndWindowsShowTheirEdgeOffsets)
{
  // The functions come from a base fixture; a pointer to a base member converts to one of the
  // derived class, so doors, windows and columns fit the same field.
  struct Case {
    const char* name;
    KyDbObjectId (QorAnchorGridPageTest::*add)(const KyGePoint3d&);
    bool shown;
  };
  const Case cases[] = {
      {"a door", &QorAnchorGridPageTest::addElement<QorDbDoor>, true},
      {"a window", &QorAnchorGridPageTest::addElement<QorDbWindow>, true},
      {"a column", &QorAnchorGridPageTest::addColumn, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three go into the same cell in the same way, so only the class of the object can make
    // the difference in what the page shows.
    const KyDbObjectId id = movedIntoCell((this->*c.add)({0, 0, 0}));
    const std::string shown = runSheet({id}, [](KyWinScript&) {});
    for (int control :
         {Page::kEdgeX1, Page::kEdgeX2, Page::kEdgeY1, Page::kEdgeY2, Page::kUseEdgeOffsets, 3355})
      EXPECT_EQ(lineOf(shown, control).find("hidden") == std::string::npos, c.shown)
          << control << "\n"
          << shown;
    // Checked for the column as well: the alignment offset applies to whatever fills a cell, so it
    // must not disappear together with the edge offsets.
    EXPECT_EQ(lineOf(shown, Page::kAlignmentOffset).find("hidden"), std::string::npos);
  }
}

} // namespace
