// QorDimGroupEditingTest.cpp - editing existing dimension groups as a user
// meets it: newer drawings refused by every guarded command, the menu items
// of groups and curves, the property palette, points added near a pick and
// removed by picks, objects attached and detached, the style whose host
// dimensions a match takes, and groups outside the work set of a reference
// edited in place.
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>

#include "KyDbDictionary.h"
#include "KyDbDimension.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimChains.h"
#include "QorDimHostDimensionAdapter.h"
#include "QorDimRemovePoints.h"
#include "QorEdVars.h"
#include "QorEditState.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorTestDxf.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgGenericDefId.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmModuleTest.h"

namespace {

// Every test starts with a fresh document and fills it through the helpers below. Those that make
// groups empty mOutput afterwards, so a test reads only the messages of the command it is about.
// Helpers that return an id report failures with EXPECT, because ASSERT works only in functions
// returning void; such a failure is recorded but the test goes on.
class QorDimGroupEditingTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument("edit.qdf");
    mDrawing = mDocument->database();
    // Drops whatever was printed while the document was made, so it cannot mix with the messages a
    // test looks for.
    mOutput.take();
  }
  QorUiCmdDimension& commands() const
  {
    // The cast is to a reference, so a command group of another type throws std::bad_cast instead
    // of giving a null pointer.
    return dynamic_cast<QorUiCmdDimension&>(*qorTazmirFindCommandGroup(typeid(QorUiCmdDimension)));
  }
  // Takes over the entity, gives it the drawing's defaults while it is still outside the database,
  // then appends it to model space. The returned id is the only handle a test keeps.
  KyDbObjectId addEntity(std::unique_ptr<KyDbEntity> entity)
  {
    entity->setDatabaseDefaults(mDrawing);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, mDrawing), Kymo::eOk);
    return id;
  }
  // The line runs from x 0 to x 1000 at height y. Tests choose y so that a pick meant for a group
  // does not meet the line, or so that a pick at x 500 does.
  KyDbObjectId addLine(double y)
  {
    return addEntity(std::make_unique<KyDbLine>(KyGePoint3d(0, y, 0), KyGePoint3d(1000, y, 0)));
  }
  KyDbObjectId addStyle(const char* name)
  {
    // Called for its effect on the drawing, the result being dropped: the default style is asked
    // for before the dictionary is opened and the new record goes in beside it.
    qorDefaultDimensionStyle(mDrawing);
    QorDictDimensionStyle styles(mDrawing);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  // The group runs along X from the given point. It holds no points of its own yet: a test that
  // needs some adds them with qorDimAddPointsToChains or qorDimAddPointsNearPick.
  KyDbObjectId addGroup(KyDbObjectId style, const KyGePoint3d& at = {0, -1000, 0})
  {
    KyDbObjectId id;
    EXPECT_EQ(qorDimCreateGroup(at, KyGeVector3d::kXAxis, style, "DIMLINE", id), Kymo::eOk);
    // Removes what creating the group printed; without it, tests that read mOutput directly would
    // find those lines too.
    mOutput.take();
    return id;
  }
  /// A style whose groups' display properties draw host dimensions with
  /// `hostStyle` at `scale`.
  KyDbObjectId addStyleDrawnWith(const char* name, KyDbObjectId hostStyle, double scale)
  {
    // The properties are filled in before the dictionary takes them over, since the pointer is
    // moved away there and only propsId leads to them afterwards.
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    EXPECT_EQ(props->setHostDimStyleId(hostStyle), Kymo::eOk);
    EXPECT_EQ(props->setDimensionScale(scale), Kymo::eOk);
    KyDbObjectId propsId;
    {
      // The braces close the named objects dictionary before addStyle opens dictionaries of its
      // own.
      KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                          KyDbOpenMode::eForWrite);
      // The style's name is part of the key, so two styles made in one test keep separate display
      // properties instead of one replacing the other.
      EXPECT_EQ(named->setAt(std::string("QOR_TEST_PROPS_") + name, std::move(props), propsId),
                Kymo::eOk);
    }
    const KyDbObjectId style = addStyle(name);
    // The guard is a temporary that ends with this statement, so the style is closed again before
    // its id is handed out.
    KyDbOpenGuard<QorDbDimensionStyle>(style, KyDbOpenMode::eForWrite)->setDispPropsId(propsId);
    return style;
  }
  // Adds a host dimension style that differs from the drawing's current one, so a test can tell by
  // the id whether a dimension was given it.
  KyDbObjectId addHostStyle(const char* name)
  {
    auto record = std::make_unique<KyDbDimStyleTableRecord>();
    record->setName(name);
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  // Measures 3000 along X starting at x, with the dimension line at y -3000. A large x moves the
  // dimension out of reach of picks made at a group near the origin.
  KyDbObjectId addRotated(double x = 0)
  {
    auto dimension = std::make_unique<KyDbRotatedDimension>();
    dimension->setXLine1Point({x, 0, 0});
    dimension->setXLine2Point({x + 3000, 0, 0});
    dimension->setDimLinePoint({x, -3000, 0});
    return addEntity(std::move(dimension));
  }
  /// Takes the group's style away, and with it the display properties it draws with.
  static void eraseStyleOf(KyDbObjectId group)
  {
    KyDbObjectId style;
    {
      // Only the style's id is taken out of the braces, so the group is closed again before its
      // style is opened and erased.
      KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
      style = opened->styleId();
    }
    KyDbOpenGuard<QorDbDimensionStyle> opened(style, KyDbOpenMode::eForWrite);
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Kymo::eOk);
  }
  /// A group at y -800 along X measuring (0,0), (3000,0) and (6000,0) in every chain.
  KyDbObjectId addGroupOverWalls()
  {
    // The points follow at y 0, that is 800 above the group's line. A pick at (3000,-800)
    // therefore meets the group itself, and one at (3000,-400) the extension line halfway up to
    // the middle point.
    const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing), {0, -800, 0});
    // Chain -1 stands for every chain. With the two chains of the default style, the three points
    // are stored twice, three in each.
    EXPECT_EQ(qorDimAddPointsToChains(group, -1, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}),
              Kymo::eOk);
    mOutput.take();
    return group;
  }
  /// Every point the group's chains measure, over all chains.
  static std::size_t measuredPoints(KyDbObjectId id)
  {
    // Counts through the updater, chain by chain. A point held by two chains counts twice, so
    // tests compare the number before and after an edit rather than expect a fixed one.
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    const QorDimGroupUpdater updater(*group);
    std::size_t count = 0;
    for (int chain = 0; chain < updater.info().chainCount(); ++chain)
      count += updater.info().objectPoints(chain).size();
    return count;
  }
  void setImmediateUpdate(int on)
  {
    // The settings are read whole and written back with one value changed, so the drawing's other
    // settings stay as they were.
    QorZelmDrawingSettings settings = QorZelmDatabaseData::read(mDrawing);
    settings.immediateUpdate = on;
    QorZelmDatabaseData* data =
        QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, mDrawing);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->setSettings(settings), Kymo::eOk);
    // The data is held by a plain pointer, not an open guard, so it has to be closed by hand
    // before a command opens it again.
    data->close();
  }
  static bool has(const std::string& text, const char* part)
  {
    // An empty part is found at position 0 of any text. A table row with "" as its expected
    // message therefore says nothing about the output.
    return text.find(part) != std::string::npos;
  }

  // Both are plain pointers that the fixture does not delete. mDrawing is the database of
  // mDocument, so the two must be used as a pair.
  KyApDocument* mDocument = nullptr;
  KyDbDatabase* mDrawing = nullptr;
};

// The commands are run without a single answer, and mAsked must stay empty: the refusal has to
// come before the first prompt, not after the user has already picked something.
TEST_F(QorDimGroupEditingTest, EveryGuardedCommandRefusesANewerDrawingBeforeAsking)
{
  const char* guarded[] = {
      "QorDimAdd",     "-QorDimAdd",   "QorDimPointsAdd",   "QorDimAttach",    "QorDimDetach",
      "QorDimConvert", "QorDimMatch",  "QorDimImmedUpdate", "QorDimPointMode", "QorDimPointMarkers",
      "QorDimProps",   "QorDimManAdd", "-QorDimManAdd"};
  // Marked once, ahead of the loop, and never taken back, so the removal of points at the end runs
  // in the same newer drawing.
  markNewer();
  for (const char* name : guarded) {
    SCOPED_TRACE(name);
    const std::string printed = run(name, {});
    EXPECT_TRUE(has(printed, "saved by a newer release")) << printed;
    EXPECT_TRUE(mAsked.empty());
  }
  // Removing points is left to the user even then.
  run("QorDimPointsRemove", {""});
  // ASSERT and not EXPECT, because front() on an empty list would be undefined.
  ASSERT_EQ(mAsked.size(), 1u);
  EXPECT_TRUE(has(mAsked.front(), "points to remove")) << mAsked.front();
}

// The flags say what joins the selection besides its lines; menu tells whether a context menu is
// expected for the result.
struct CurveMenuCase {
  const char* name;
  bool withPoint, withNull;
  bool menu;
};

TEST_F(QorDimGroupEditingTest, CurvesGetTheirMenuOnlyWhenEverySelectedObjectIsACurve)
{
  const CurveMenuCase cases[] = {
      {"two lines", false, false, true},
      {"a line and a point", true, false, false},
      {"a line and a missing object", false, true, false},
  };
  for (const CurveMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two lines are in every selection, so the point or the null id comes third. One unfit object
    // is enough to lose the menu, though the others are curves.
    KyDbObjectIdArray ids{addLine(0), addLine(100)};
    if (c.withPoint)
      ids.push_back(addEntity(std::make_unique<KyDbPoint>(KyGePoint3d(5, 5, 0))));
    if (c.withNull)
      ids.push_back(KyDbObjectId());
    // No menu is told by a null pointer; only its presence matters here, the items are looked at
    // further down.
    EXPECT_EQ(commands().getContextMenu(KyDbCurve::desc(), ids) != nullptr, c.menu);
  }
}

struct MenuItemCase {
  const char* name;
  unsigned item;
  /// The command line the item queues.
  const char* queued;
  /// Whether the document the command is queued for is made active.
  bool activates;
};

// Each item has to put its command into the queue of the current document, even while another
// document is active. Whether that document is also made active differs from item to item.
TEST_F(QorDimGroupEditingTest, MenuItemsQueueTheirCommands)
{
  const MenuItemCase cases[] = {
      {"add a dimension to curves", 28722, "QorDimAdd", false},
      {"attach objects", 28723, "QorDimAttach", true},
      {"detach objects", 28724, "QorDimDetach", true},
      {"match host dimensions", 28725, "QorDimMatch", true},
      {"add points", 28727, "QorDimPointsAdd", true},
      {"remove points", 28728, "QorDimPointsRemove", true},
      {"show the properties", 28729, "QorDimProps", true},
      {"add one like the selected", 28735, "QorDimAddSelected", false},
  };
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* other = documents->newDocument("other.qdf");
  for (const MenuItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Another document is active, this one current.
    ASSERT_EQ(documents->activateDocument(other), Kymo::eOk);
    // Set after the activation, and the next line checks that this leaves the other document
    // active. Only with the two apart can the row tell an item that activates from one that does
    // not.
    ASSERT_EQ(documents->setCurDocument(mDocument), Kymo::eOk);
    ASSERT_EQ(documents->mdiActiveDocument(), other);
    EXPECT_TRUE(commands().onContextMenuCommand(c.item));
    // The newline ends the queued command line. Taking the text also empties the queue, so each
    // row starts without leftovers of the one before.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.queued) + "\n");
    EXPECT_EQ(documents->mdiActiveDocument() == mDocument, c.activates);
  }
  // Items whose commands other modules bring are taken whether or not those are there.
  for (unsigned item : {28721u, 28730u, 28731u, 28732u, 28733u, 28734u, 28736u, 28739u, 28847u}) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(commands().onContextMenuCommand(item));
    // What was queued is not looked at, only cleared away for the next item.
    mDocument->takeQueuedText();
  }
}

// The chain number is the one handed to qorDimAddPointsToChains, counted from 0, with -1 for all
// chains.
struct ChainsCase {
  const char* name;
  int chain;
  /// The points each of the two chains gets.
  std::size_t first, second;
};

TEST_F(QorDimGroupEditingTest, PointsGoToTheChainAskedForAndPastTheLastToTheFirst)
{
  const ChainsCase cases[] = {
      {"every chain", -1, 2, 2},
      {"the second chain", 1, 0, 2},
      {"a chain past the last", 2, 2, 0},
  };
  for (const ChainsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new group for each row, so the sizes below count only the points of that row.
    const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
    // With two chains the valid numbers are 0 and 1. Number 2 is past the last, and its two points
    // end up in chain 0, giving sizes 2 and 0. Number 1 gives 0 and 2, and -1 gives 2 and 2.
    ASSERT_EQ(qorDimAddPointsToChains(group, c.chain, {{0, 0, 0}, {1000, 0, 0}}), Kymo::eOk);
    KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
    ASSERT_EQ(opened->chainCount(), 2);
    EXPECT_EQ(opened->chainPoints(0).size(), c.first);
    EXPECT_EQ(opened->chainPoints(1).size(), c.second);
  }
}

TEST_F(QorDimGroupEditingTest, OverrideItemsRememberTheSelectedGroupFirst)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  const KyDbObjectId other = addGroup(qorDefaultDimensionStyle(mDrawing));
  for (unsigned item : {28731u, 28732u, 28847u}) {
    SCOPED_TRACE(item);
    // The other group is remembered beforehand, so finding the first one afterwards proves that
    // the item replaced it and did not just leave an old value.
    qorDimRememberGroup(other);
    // Both groups are selected, and the order counts: the first of the selection is the one to be
    // remembered.
    mDocument->selectionSets().pickFirst = {group, other};
    EXPECT_TRUE(commands().onContextMenuCommand(item));
    EXPECT_EQ(qorDimRememberedGroup(), group);
    mDocument->takeQueuedText();
  }
}

// Two answers are checked apart: the return value tells whether the class is one this command
// group edits, and handled whether something was really done with the objects.
TEST_F(QorDimGroupEditingTest, GroupsAreEditedOnThePropertyPalette)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  bool handled = false;
  EXPECT_TRUE(commands().editObjects(QorDbDimensionGroup::desc(), {group}, nullptr, &handled));
  EXPECT_TRUE(handled);
  // None of them a drawing's: taken, but not handled.
  EXPECT_TRUE(commands().editObjects(QorDbDimensionGroup::desc(), {}, nullptr, &handled));
  EXPECT_FALSE(handled);
  // Set to true first, so the check after the call shows that a class that is not taken leaves the
  // flag alone.
  handled = true;
  EXPECT_FALSE(commands().editObjects(KyDbLine::desc(), {addLine(0)}, nullptr, &handled));
  EXPECT_TRUE(handled);
}

// asked is the number of prompts that must appear, and added the number of points by which the
// group must grow.
struct PointsAddCase {
  const char* name;
  std::deque<std::string> answers;
  std::size_t asked;
  const char* printed;
  std::size_t added;
};

// In the second row the point comes first, Escape ends the picking, and (3000,-800) hits the
// group: three prompts and one point more. In the third row Enter ends the picking and a second
// Enter leaves the group prompt, so the point picked is given up.
TEST_F(QorDimGroupEditingTest, PointsAddAsksForTheGroupOnlyWhenPointsWerePicked)
{
  const PointsAddCase cases[] = {
      {"no point picked ends at once", {""}, 1, "", 0},
      {"a cancel after a point still asks for the group",
       {"500,-2000", "\x1b", "3000,-800"},
       3,
       "1 point(s) added.",
       1},
      {"Enter at the group prompt adds nothing",
       {"500,-2000", "", ""},
       3,
       "Nothing was selected.",
       0},
  };
  for (const PointsAddCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Groups of earlier rows stay in the drawing at the same place. The counts are those of the
    // newest one, which is also the one the pick at (3000,-800) is expected to find.
    const KyDbObjectId group = addGroupOverWalls();
    const std::size_t before = measuredPoints(group);
    const std::string printed = run("QorDimPointsAdd", c.answers);
    EXPECT_EQ(mAsked.size(), c.asked);
    EXPECT_TRUE(has(printed, c.printed)) << printed;
    EXPECT_EQ(measuredPoints(group), before + c.added);
  }
}

TEST_F(QorDimGroupEditingTest, PointsAddTakesOnlyADimensionGroup)
{
  const KyDbObjectId group = addGroupOverWalls();
  // A line through the pick, above the group's points.
  addEntity(std::make_unique<KyDbLine>(KyGePoint3d(9000, 500, 0), KyGePoint3d(9000, 1500, 0)));
  const std::size_t before = measuredPoints(group);
  // The answers are a point, Enter to end the points, the middle of the line, and then the group.
  // The third pick is refused, so a fourth prompt follows and the point still reaches the group.
  const std::string printed = run("QorDimPointsAdd", {"500,-2000", "", "9000,1000", "3000,-800"});
  EXPECT_EQ(mAsked.size(), 4u) << "the line is not taken: the group is asked for again";
  EXPECT_EQ(measuredPoints(group), before + 1) << printed;
}

TEST_F(QorDimGroupEditingTest, PointsGoToTheChainNearestThePick)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  {
    // The braces close the group again before the calls below open it for editing.
    KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
    ASSERT_EQ(opened->chainCount(), 2);
  }
  // The chains' lines lie one behind the other: a pick far out on either
  // side goes to the chain on that side, so each chain gets one point.
  ASSERT_EQ(qorDimAddPointsNearPick(group, {500, -100000, 0}, {KyGePoint3d(100, 0, 0)}), Kymo::eOk);
  // Only the sign of the pick's y differs from the call before. If both picks went to one chain,
  // the sizes below would be 2 and 0 instead of 1 and 1.
  ASSERT_EQ(qorDimAddPointsNearPick(group, {500, 100000, 0}, {KyGePoint3d(200, 0, 0)}), Kymo::eOk);
  KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->chainPoints(0).size(), 1u);
  EXPECT_EQ(opened->chainPoints(1).size(), 1u);
}

TEST_F(QorDimGroupEditingTest, APointPickedTwiceIsMarkedOnce)
{
  const KyDbObjectId group = addGroupOverWalls();
  // Switched off so that a pick only marks. With it on, the points would be gone after the first
  // pick and there would be nothing to mark twice.
  setImmediateUpdate(0);
  QorUiPrCallbackHandlerMarkRemovedPoints handler;
  // On the extension line of the walls' shared end.
  handler.onPick({3000, -400, 0});
  // Has to hold before at() is used below, which throws when the group has no entry.
  ASSERT_EQ(handler.marked().count(group), 1u);
  const std::size_t once = handler.marked().at(group).size();
  // At least one, not an exact number: the shared end is stored in every chain, and how many of
  // those entries one pick marks is left open.
  EXPECT_GE(once, 1u);
  handler.onPick({3000, -400, 0});
  EXPECT_EQ(handler.marked().at(group).size(), once);
  // Only marked: the group still measures every point.
  const std::size_t before = measuredPoints(group);
  EXPECT_EQ(handler.removeMarked(1.0), 1);
  EXPECT_LT(measuredPoints(group), before);
}

// The same pick as in the test before, but without a call of removeMarked: the points must be gone
// already, and nothing may stay marked for the end of the command.
TEST_F(QorDimGroupEditingTest, WithImmediateUpdateAPickRemovesAtOnce)
{
  const KyDbObjectId group = addGroupOverWalls();
  setImmediateUpdate(1);
  const std::size_t before = measuredPoints(group);
  QorUiPrCallbackHandlerMarkRemovedPoints handler;
  handler.onPick({3000, -400, 0});
  EXPECT_LT(measuredPoints(group), before);
  EXPECT_TRUE(handler.marked().empty());
}

// removed tells whether the group lost points, and counted whether the closing message was
// printed. The two differ when the points went during the picking.
struct RemoveEndCase {
  const char* name;
  int immediate;
  const char* last;
  bool removed;
  bool counted;
};

TEST_F(QorDimGroupEditingTest, MarkedPointsGoOnlyWhenTheRemovalEndsNormally)
{
  const RemoveEndCase cases[] = {
      {"Enter removes what was marked", 0, "", true, true},
      {"a cancel removes nothing that was marked", 0, "\x1b", false, false},
      {"removed at once, nothing is left to count", 1, "", true, false},
  };
  for (const RemoveEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId group = addGroupOverWalls();
    setImmediateUpdate(c.immediate);
    const std::size_t before = measuredPoints(group);
    // The first two answers span x 2500 to 3500 and y 300 to -2500. Of the points at x 0, 3000 and
    // 6000 only the middle one lies between them. The last answer decides whether marked points
    // are removed.
    const std::string printed = run("QorDimPointsRemove", {"3500,300", "2500,-2500", c.last});
    EXPECT_EQ(measuredPoints(group) < before, c.removed);
    EXPECT_EQ(has(printed, "Points removed from"), c.counted) << printed;
  }
}

// The outcomes are told apart by the status: a null id is passed over with eOk, an object attached
// already gives eDuplicateKey, and a target that is not a dimension group gives eNotAvailable.
TEST_F(QorDimGroupEditingTest, AttachingTellsWhatWasAttachedAndPassesOverTheRest)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  const KyDbObjectId line = addLine(0);
  // The same list goes through all the calls, so the check that it is empty covers the passed-over
  // object and the duplicate together: neither counts as refused.
  std::vector<QorDimPickedObject> refused;
  // A missing object is passed over.
  EXPECT_EQ(qorDimAttachObjects(group, {{KyDbObjectId(), {}}}, refused), Kymo::eOk);
  EXPECT_TRUE(has(mOutput.take(), "0 object(s) attached."));
  EXPECT_EQ(qorDimAttachObjects(group, {{line, {}}}, refused), Kymo::eOk);
  EXPECT_TRUE(has(mOutput.take(), "1 object(s) attached."));
  EXPECT_EQ(qorDimAttachObjects(group, {{line, {}}}, refused), Kymo::eDuplicateKey);
  EXPECT_TRUE(has(mOutput.take(), "1 object(s) left as they were."));
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(qorDimAttachObjects(line, {{line, {}}}, refused), Kymo::eNotAvailable);
}

TEST_F(QorDimGroupEditingTest, EveryRefusedObjectIsToldByItsClass)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  const KyDbObjectId point = addEntity(std::make_unique<KyDbPoint>(KyGePoint3d(5, 5, 0)));
  std::vector<QorDimPickedObject> refused;
  // Refused first, then one attached: the refusal still counts.
  EXPECT_EQ(qorDimAttachObjects(group, {{point, {}}, {addLine(0), {}}}, refused),
            Kymo::eHostCallFailed);
  EXPECT_TRUE(has(mOutput.take(), "1 object(s) attached."));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused.front().object, point);
  // The answer is scripted before the report is made, so that the message it shows is closed
  // without a user. The text of the message is then read from standard output.
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  qorDimReportRefusedObjects(refused);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(has(shown, "could not be attached (KyDbPoint).")) << shown;
}

// An object that was never attached is no error: the status stays eOk, and the object shows up
// only in the printed counts.
TEST_F(QorDimGroupEditingTest, DetachingCountsWhatWasNotAttached)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  const KyDbObjectId attached = addLine(0), loose = addLine(500);
  std::vector<QorDimPickedObject> refused;
  ASSERT_EQ(qorDimAttachObjects(group, {{attached, {}}}, refused), Kymo::eOk);
  // Clears the message of the attaching, which would otherwise stand in front of the counts read
  // below.
  mOutput.take();
  EXPECT_EQ(qorDimDetachObjects(group, {{attached, {}}, {loose, {}}}), Kymo::eOk);
  const std::string printed = mOutput.take();
  EXPECT_TRUE(has(printed, "1 object(s) detached, 1 not attached.")) << printed;
  EXPECT_TRUE(has(printed, "1 object(s) left as they were.")) << printed;
  KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
  EXPECT_TRUE(opened->attachedObjects().empty());
}

// expected is the status for the whole selection, styles the number of different styles found in
// it.
struct StylesOfGroupsCase {
  const char* name;
  /// Groups of the first style, of the second, and other objects.
  int first, second, others;
  Kymo::ErrorStatus expected;
  std::size_t styles;
  const char* printed;
};

// A source is clear only when all groups share one style. Two groups of one style give a single
// entry and eOk, one group of each style gives both entries and eDuplicateKey, and a selection
// without groups gives none and eNullObjectId.
TEST_F(QorDimGroupEditingTest, TheSourceStyleComesFromTheSelectedGroups)
{
  const StylesOfGroupsCase cases[] = {
      {"two groups of one style", 2, 0, 0, Kymo::eOk, 1, "2 object(s) selected."},
      {"groups of two styles", 1, 1, 0, Kymo::eDuplicateKey, 2, "2 object(s) selected."},
      {"a group and a line", 1, 0, 1, Kymo::eOk, 1, "1 object(s) left as they were."},
      {"no group at all", 0, 0, 1, Kymo::eNullObjectId, 0, ""},
  };
  const KyDbObjectId standard = qorDefaultDimensionStyle(mDrawing);
  const KyDbObjectId second = addStyle("Second");
  for (const StylesOfGroupsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KyDbObjectId> ids;
    for (int i = 0; i < c.first; ++i)
      ids.push_back(addGroup(standard));
    for (int i = 0; i < c.second; ++i)
      ids.push_back(addGroup(second));
    for (int i = 0; i < c.others; ++i)
      ids.push_back(addLine(i));
    std::vector<KyDbObjectId> styles;
    EXPECT_EQ(qorDimStylesOfGroups(ids, styles), c.expected);
    EXPECT_EQ(styles.size(), c.styles);
    // Creating the groups printed nothing that is still here, as addGroup empties the output, so
    // this is the text of the style search alone.
    const std::string printed = mOutput.take();
    EXPECT_TRUE(has(printed, c.printed)) << printed;
    // The search for "" above succeeds on any text, so silence has to be checked by comparing the
    // whole output.
    if (c.styles == 0)
      EXPECT_EQ(printed, "");
  }
}

TEST_F(QorDimGroupEditingTest, OnlyLinearHostDimensionsAreMatched)
{
  const KyDbObjectId hostStyle = mDrawing->dimstyle();
  auto props = std::make_unique<QorDbDispPropsDimGroup>();
  ASSERT_EQ(props->setHostDimStyleId(hostStyle), Kymo::eOk);
  KyDbObjectId propsId;
  {
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("QOR_TEST_MATCH_PROPS", std::move(props), propsId), Kymo::eOk);
  }
  const KyDbObjectId style = addStyle("Matched");
  KyDbOpenGuard<QorDbDimensionStyle>(style, KyDbOpenMode::eForWrite)->setDispPropsId(propsId);
  // Neither dimension is given any points; the two differ in their class, which is what decides
  // here.
  const KyDbObjectId rotated = addEntity(std::make_unique<KyDbRotatedDimension>());
  const KyDbObjectId angular = addEntity(std::make_unique<KyDb3PointAngularDimension>());
  QorDimMatchAppearance appearance;
  ASSERT_TRUE(qorDimMatchAppearanceOf(style, appearance));
  // Two dimensions go in and the count of matched ones is 1: the rotated one is taken, the angular
  // one is left out and told in the message.
  EXPECT_EQ(qorDimMatchDimensions(appearance, {rotated, angular}), 1);
  EXPECT_TRUE(has(mOutput.take(), "1 of them left out."));
  // A style without display properties for groups has no appearance to give.
  EXPECT_FALSE(qorDimMatchAppearanceOf(addStyle("Bare"), appearance));
}

/// The item of the id in the menu or its submenus.
const QorUiMenuItem* findItem(const QorUiMenu& menu, unsigned id)
{
  // Goes through the items in order and into each submenu as it comes. An entry that opens a
  // submenu is never returned itself, even if its id fits. The pointer leads into the menu and is
  // valid only as long as that menu lives.
  for (const QorUiMenuItem& item : menu.items()) {
    if (!item.popup && item.id == id)
      return &item;
    // When the submenu does not hold the id, the loop goes on with the next item instead of giving
    // up.
    if (item.popup)
      if (const QorUiMenuItem* found = findItem(*item.popup, id))
        return found;
  }
  return nullptr;
}

bool greyed(const QorUiMenuItem* item)
{
  // A null item counts as not greyed, so whether an item exists at all has to be asked separately.
  return item && (item->state & MF_GRAYED) != 0;
}

// The first flags set up each group, the last four are the expected grey states of the submenu
// itself and of its items for extension lines, text offsets and override editing.
struct GroupMenuCase {
  const char* name;
  int groups;
  bool movedText, movedExtensionLine, editState;
  bool overridesGreyed, extensionLinesGreyed, textOffsetsGreyed, editOverridesGreyed;
};

// The submenu is open to use as soon as one kind of override exists, and also while the group is
// being edited; the item for the other kind stays grey. With more than one group everything about
// overrides is grey, even if both groups hold some.
TEST_F(QorDimGroupEditingTest, TheGroupMenuGreysTheOverrideItemsWithNothingToActOn)
{
  const GroupMenuCase cases[] = {
      {"one group without overrides", 1, false, false, false, true, true, true, false},
      {"one group with a moved text", 1, true, false, false, false, true, false, false},
      {"one group with a moved extension line", 1, false, true, false, false, false, true, false},
      {"one group being edited", 1, true, true, true, false, false, false, true},
      {"two groups, whatever they hold", 2, true, true, false, true, true, true, true},
  };
  for (const GroupMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray ids;
    for (int i = 0; i < c.groups; ++i) {
      ids.push_back(addGroupOverWalls());
      // The guard ends with each pass of the loop, so all groups are closed when the menu is asked
      // for and has to read them.
      KyDbOpenGuard<QorDbDimensionGroup> group(ids.back(), KyDbOpenMode::eForWrite);
      if (c.movedText) {
        ASSERT_EQ(group->setTextOffset(0, 0, {0, 200, 0}), Kymo::eOk);
      }
      if (c.movedExtensionLine) {
        ASSERT_EQ(group->setExtensionLineLength(0, 0, 150.0), Kymo::eOk);
      }
    }
    if (c.editState) {
      // Only the first group is put into the edit state, which in the table happens for a single
      // selected group.
      ASSERT_EQ(QorEditStateManager::instance().attach(
                    ids.front(), std::make_unique<QorEditStateGripOverrides>()),
                Kymo::eOk);
    }
    const std::unique_ptr<QorUiMenu> menu =
        commands().getContextMenu(QorDbDimensionGroup::desc(), ids);
    // The manager is shared by the whole program. The state is taken off right after the menu is
    // built and before the next ASSERT, which could leave the test with the state still attached.
    if (c.editState)
      QorEditStateManager::instance().removeState(ids.front());
    ASSERT_NE(menu, nullptr);
    // Makes sure that index 9 exists before it is used below.
    ASSERT_GT(menu->items().size(), 9u);
    const QorUiMenuItem& overrides = menu->items()[9];
    ASSERT_NE(overrides.popup, nullptr) << "the overrides submenu stands at position 9";
    EXPECT_EQ(greyed(&overrides), c.overridesGreyed);
    EXPECT_EQ(greyed(findItem(*menu, 28731)), c.extensionLinesGreyed);
    EXPECT_EQ(greyed(findItem(*menu, 28732)), c.textOffsetsGreyed);
    EXPECT_EQ(greyed(findItem(*menu, 28847)), c.editOverridesGreyed);
    // The host's handling of the menu reads what each item is for.
    ASSERT_NE(findItem(*menu, 28735), nullptr);
    ASSERT_NE(findItem(*menu, 28733), nullptr);
    EXPECT_EQ(findItem(*menu, 28735)->data, 12u);
    EXPECT_EQ(findItem(*menu, 28733)->data, 13u);
    EXPECT_FALSE(greyed(findItem(*menu, 28723))) << "the other items stay";
  }
  const std::unique_ptr<QorUiMenu> curves =
      commands().getContextMenu(KyDbCurve::desc(), {addLine(0)});
  ASSERT_NE(curves, nullptr);
  ASSERT_NE(findItem(*curves, 28722), nullptr);
  EXPECT_EQ(findItem(*curves, 28722)->data, 28u);
}

// The kinds of override are kept apart: a moved text in chain 0 answers for text offsets but not
// for extension lines. A line and a null id answer with false rather than an error.
TEST_F(QorDimGroupEditingTest, OverridesAreAskedOfGroupsOnly)
{
  const KyDbObjectId group = addGroupOverWalls();
  EXPECT_FALSE(qorDimHasOverrides(group, kQorDimTextOffsetOverrides));
  {
    // The group is opened for writing only inside the braces, so it is closed when the questions
    // below open it again.
    KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setTextOffset(0, 1, {0, 200, 0}), Kymo::eOk);
  }
  EXPECT_TRUE(qorDimHasOverrides(group, kQorDimTextOffsetOverrides));
  EXPECT_FALSE(qorDimHasOverrides(group, kQorDimExtensionLineOverrides));
  EXPECT_FALSE(qorDimHasOverrides(addLine(0), kQorDimTextOffsetOverrides));
  EXPECT_FALSE(qorDimHasOverrides(KyDbObjectId(), kQorDimTextOffsetOverrides));
}

/// Keeps the cursor shown at each prompt.
class CursorWatchInput : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // Read before the base class answers, that is while the prompt is still open and the command
    // has not gone on.
    cursors.push_back(::GetCursor());
    return QorPromptTestInput::answer(prompt);
  }
  std::vector<HCURSOR> cursors;
};

TEST_F(QorDimGroupEditingTest, AMatchGivesHostDimensionsTheStyleAndScaleOfTheGroups)
{
  const KyDbObjectId hostStyle = addHostStyle("Groups");
  const KyDbObjectId style = addStyleDrawnWith("Matched", hostStyle, 2.5);
  const KyDbObjectId group = addGroup(style);
  const KyDbObjectId rotated = addRotated();
  const KyDbObjectId angular = addEntity(std::make_unique<KyDb3PointAngularDimension>());
  // A known cursor is set first, so the test can see both that another one shows during the
  // selection and that this one is back at the end.
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  ::SetCursor(arrow);
  // One group is selected beforehand, which settles the source style: the command goes straight to
  // the host dimensions.
  mDocument->selectionSets().pickFirst = {group};
  CursorWatchInput input(std::deque<std::string>{"ALL", ""});
  // Run directly and not through run(), so that the prompts are answered by the watching input
  // made just above.
  runCommand("QorDimMatch");
  const std::string printed = mOutput.take();
  EXPECT_TRUE(has(printed, "1 object(s) selected.")) << printed;
  EXPECT_TRUE(has(printed, "1 of them left out.")) << printed;
  ASSERT_FALSE(input.asked.empty());
  for (std::size_t i = 0; i < input.asked.size(); ++i) {
    EXPECT_TRUE(has(input.asked[i], "host dimensions to match")) << "one style: no group asked";
    EXPECT_NE(input.cursors[i], arrow) << "the matching cursor shows while they are selected";
  }
  EXPECT_EQ(::GetCursor(), arrow);
  {
    KyDbOpenGuard<KyDbDimension> matched(rotated, KyDbOpenMode::eForRead);
    EXPECT_EQ(matched->dimensionStyle(), hostStyle);
    // Has to hold before the optional is read. The 2.5 comes from the display properties of the
    // groups' style and is stored as an override on the dimension, beside its new style.
    ASSERT_TRUE(matched->dimscaleOverride());
    EXPECT_DOUBLE_EQ(*matched->dimscaleOverride(), 2.5);
  }
  KyDbOpenGuard<KyDbDimension> left(angular, KyDbOpenMode::eForRead);
  // The angular dimension was in the drawing too, but keeps its style and gets no scale.
  EXPECT_NE(left->dimensionStyle(), hostStyle);
  EXPECT_FALSE(left->dimscaleOverride());
}

struct MatchEndCase {
  const char* name;
  /// Pre-selected groups of the first and of the second style.
  int first, second;
  std::deque<std::string> answers;
  /// What the one prompt asks for.
  const char* asks;
  const char* printed;
};

// With no group or with two styles the command asks for a group; with one style it goes on to the
// host dimensions. In each row the first prompt is also the last, and ending it without a
// selection ends the command.
TEST_F(QorDimGroupEditingTest, AMatchWithoutOneStyleAsksForAGroupOrEnds)
{
  const MatchEndCase cases[] = {
      {"Enter at the group prompt",
       0,
       0,
       {""},
       "whose style to match or [Style]",
       "Nothing was selected."},
      {"groups of two styles ask for a group",
       1,
       1,
       {"\x1b"},
       "whose style to match",
       "Nothing was selected."},
      {"Enter at the host dimensions",
       1,
       0,
       {""},
       "host dimensions to match",
       "Nothing was selected."},
  };
  // The first style needs display properties: without them the command would stop at a message and
  // never reach the prompt for host dimensions that the last row expects.
  const KyDbObjectId first = addStyleDrawnWith("First", addHostStyle("One"), 1.0);
  const KyDbObjectId second = addStyle("Second");
  for (const MatchEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KyDbObjectId> selected;
    for (int i = 0; i < c.first; ++i)
      selected.push_back(addGroup(first));
    for (int i = 0; i < c.second; ++i)
      selected.push_back(addGroup(second));
    // Replaces the selection of the row before, also with an empty one in the first row.
    mDocument->selectionSets().pickFirst = selected;
    const std::string printed = run("QorDimMatch", c.answers);
    ASSERT_EQ(mAsked.size(), 1u);
    EXPECT_TRUE(has(mAsked.front(), c.asks)) << mAsked.front();
    EXPECT_TRUE(has(printed, c.printed)) << printed;
  }
}

TEST_F(QorDimGroupEditingTest, StyleOpensTheDialogOnTheStylesOfTheSelectedGroups)
{
  const KyDbObjectId hostStyle = addHostStyle("Groups");
  const KyDbObjectId alpha = addStyleDrawnWith("Alpha", hostStyle, 1.0);
  const KyDbObjectId beta = addStyle("Beta");
  const KyDbObjectId rotated = addRotated();
  // Two groups of two styles, so there is no single source and the group prompt with its Style
  // option comes up.
  mDocument->selectionSets().pickFirst = {addGroup(alpha), addGroup(beta)};
  KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate);
  // Queued ahead of the cancel, so the dialog's content is written out while the dialog is still
  // open.
  KyWinDriver::instance().queue({"dump"});
  KyWinScript().click(IDCANCEL);
  testing::internal::CaptureStdout();
  // The option opens the dialog. The two answers after it are there for a command that wrongly
  // goes on to the host dimensions; the number of prompts below shows that they stay unused.
  const std::string printed = run("QorDimMatch", {"STyle", "ALL", ""});
  const std::string shown = testing::internal::GetCapturedStdout();
  // Both preselected: the single-choice list opens on its "varies" row.
  for (const char* name : {"Alpha", "Beta", "*VARIES*"}) {
    const std::size_t at = shown.find(name);
    ASSERT_NE(at, std::string::npos) << shown;
    // Looks only at the rest of the line that starts at the name, so the mark of another row does
    // not count. Without a line end the count is huge and substr simply stops at the end of the
    // text.
    const bool selected =
        shown.substr(at, shown.find('\n', at) - at).find("selected") != std::string::npos;
    EXPECT_EQ(selected, std::string(name) == "*VARIES*") << shown;
  }
  // Cancelled: no source, and the host dimensions are not asked for.
  EXPECT_EQ(mAsked.size(), 1u) << printed;
  KyDbOpenGuard<KyDbDimension> unchanged(rotated, KyDbOpenMode::eForRead);
  EXPECT_NE(unchanged->dimensionStyle(), hostStyle);
}

TEST_F(QorDimGroupEditingTest, AStyleWithoutDisplayPropertiesMatchesNothing)
{
  const KyDbObjectId rotated = addRotated();
  KyDbObjectId before;
  {
    KyDbOpenGuard<KyDbDimension> opened(rotated, KyDbOpenMode::eForRead);
    before = opened->dimensionStyle();
  }
  // The style exists but draws with no display properties for groups, so there is no host style or
  // scale to pass on.
  mDocument->selectionSets().pickFirst = {addGroup(addStyle("Bare"))};
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  // The answers would select every dimension if the command asked; that it prints no prompt is
  // checked below.
  run("QorDimMatch", {"ALL", ""});
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(has(shown, "no display properties for dimension groups")) << shown;
  EXPECT_TRUE(mAsked.empty()) << "the host dimensions are not asked for";
  KyDbOpenGuard<KyDbDimension> opened(rotated, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->dimensionStyle(), before);
}

// The adapter is given an empty style id throughout. For that case apply with a drawing falls back
// to that drawing's current style.
TEST_F(QorDimGroupEditingTest, TheAdapterGivesTheScaleAndTheDrawingsStyleForNone)
{
  const KyDbObjectId rotated = addRotated();
  const KyDbObjectId other = addHostStyle("Other");
  KyDbOpenGuard<KyDbDimension> dimension(rotated, KyDbOpenMode::eForWrite);
  // Set to another style first, so that the change to the drawing's own style at the end can be
  // seen.
  ASSERT_EQ(dimension->setDimensionStyle(other), Kymo::eOk);
  QorDimHostDimensionAdapter bad(*dimension, 0.0, {});
  // A scale of 0 is refused before anything is written: the dimension has no scale override
  // afterwards.
  EXPECT_EQ(bad.apply(), Kymo::eInvalidInput);
  EXPECT_FALSE(dimension->dimscaleOverride());
  QorDimHostDimensionAdapter adapter(*dimension, 4.0, {});
  EXPECT_EQ(adapter.apply(), Kymo::eOk);
  ASSERT_TRUE(dimension->dimscaleOverride());
  EXPECT_DOUBLE_EQ(*dimension->dimscaleOverride(), 4.0);
  // A null drawing is told by its own status, and the call after it shows that the adapter can
  // still be used.
  EXPECT_EQ(adapter.apply(nullptr), Kymo::eNoDatabase);
  EXPECT_EQ(adapter.apply(mDrawing), Kymo::eOk);
  EXPECT_EQ(dimension->dimensionStyle(), mDrawing->dimstyle());
}

TEST_F(QorDimGroupEditingTest, PointsOfAGroupWithoutItsDisplayPropertiesAreNotAdded)
{
  const KyDbObjectId group = addGroupOverWalls();
  // The points were added while the style was still there. Its display properties go with it, and
  // the new point must then be turned down.
  eraseStyleOf(group);
  const std::size_t before = measuredPoints(group);
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  // Any status but eOk will do; what matters is the message shown and the unchanged count below.
  EXPECT_NE(qorDimAddPointsNearPick(group, {500, -900, 0}, {KyGePoint3d(100, 0, 0)}), Kymo::eOk);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(has(shown, "no display properties for dimension groups")) << shown;
  EXPECT_EQ(measuredPoints(group), before);
}

// event is the call made on the handler, standing for one way of selecting; warned tells whether
// that way has to show a message.
struct UnlistedCase {
  const char* name;
  std::function<void(QorUiPrCallbackHandlerMarkRemovedPoints&)> event;
  bool warned;
};

// The four selections all reach the point at x 3000: the window encloses the whole group, the
// crossing spans x 2500 to 3500, the fence cuts the extension line at y -400, and the pick lies on
// it. None may mark anything, but only the pick stays silent.
TEST_F(QorDimGroupEditingTest, AGroupWhosePointsCannotBeListedIsSkipped)
{
  const UnlistedCase cases[] = {
      {"a window warns",
       [](auto& handler) {
         handler.onWindow({-500, 500, 0}, {6500, -2500, 0});
       },
       true},
      {"a crossing warns",
       [](auto& handler) {
         handler.onCrossing({2500, 300, 0}, {3500, -2500, 0});
       },
       true},
      {"a fence warns",
       [](auto& handler) {
         handler.onRejectedPickBox({2500, -400, 0}, {3500, -400, 0});
       },
       true},
      {"a pick passes over it",
       [](auto& handler) {
         handler.onPick({3000, -400, 0});
       },
       false},
  };
  setImmediateUpdate(0);
  for (const UnlistedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId group = addGroupOverWalls();
    // The erased style is the default one: the next group gets a new one.
    eraseStyleOf(group);
    QorUiPrCallbackHandlerMarkRemovedPoints handler;
    // A pick shows no message, so no answer is scripted for it.
    if (c.warned)
      KyWinScript().answer("ok");
    testing::internal::CaptureStdout();
    c.event(handler);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(has(shown, "could not be listed"), c.warned) << shown;
    EXPECT_EQ(handler.marked().count(group), 0u);
    // The group is erased at the end of each row, because the next selection covers the same place
    // and would meet this group as well and warn about it again.
    KyDbOpenGuard<QorDbDimensionGroup>(group, KyDbOpenMode::eForWrite)->erase();
  }
}

TEST_F(QorDimGroupEditingTest, PointsAddRefusesAGroupOutsideTheWorkSetAndAsksAgain)
{
  const KyDbObjectId outside = addGroupOverWalls();
  // Only this line is checked out and so belongs to the work set; the group made before stays
  // outside. At y 5000 the line is clear of all the picks below.
  KyDbObjectIdArray checkedOut{addLine(5000)};
  KyDbObjectId transaction;
  ASSERT_EQ(qorCheckOutToModelSpace(checkedOut, transaction), Kymo::eOk);
  const std::size_t before = measuredPoints(outside);
  // A point, Enter to end the points, the group outside the work set, and Escape at the repeated
  // prompt: four prompts, of which the last two must read the same.
  const std::string printed = run("QorDimPointsAdd", {"500,-2000", "", "3000,-800", "\x1b"});
  EXPECT_TRUE(has(printed, "1 of them left out.")) << printed;
  ASSERT_EQ(mAsked.size(), 4u);
  EXPECT_EQ(mAsked[3], mAsked[2]) << "the group is asked for again";
  EXPECT_EQ(measuredPoints(outside), before);
}

TEST_F(QorDimGroupEditingTest, GroupsOutsideTheWorkSetAreDroppedBeforeAttaching)
{
  const KyDbObjectId outside = addGroupOverWalls();
  KyDbObjectIdArray checkedOut{addLine(5000)};
  KyDbObjectId transaction;
  ASSERT_EQ(qorCheckOutToModelSpace(checkedOut, transaction), Kymo::eOk);
  // The first pick selects the group and Enter ends the selection. Only then is the group dropped,
  // and with none left the first prompt comes again and is cancelled.
  const std::string printed = run("QorDimAttach", {"3000,-800", "", "\x1b"});
  EXPECT_TRUE(has(printed, "1 of them left out.")) << printed;
  // Checked with ASSERT because the prompts are read by index right after it.
  ASSERT_EQ(mAsked.size(), 3u) << "asked again, none being left";
  EXPECT_EQ(mAsked[2], mAsked[0]);
  KyDbOpenGuard<QorDbDimensionGroup> group(outside, KyDbOpenMode::eForRead);
  EXPECT_TRUE(group->attachedObjects().empty());
}

struct UndoCase {
  const char* command;
  std::deque<std::string> answers;
  /// The group selected before the command.
  bool preselected;
};

// Compares the drawing written out as DXF before a command and after a single undo. All rows work
// on the same drawing, which is possible because each undo has to restore it fully.
TEST_F(QorDimGroupEditingTest, OneUndoTakesEachChangeOfGroupsAndHostDimensionsBack)
{
  const KyDbObjectId style = addStyleDrawnWith("Matched", addHostStyle("Groups"), 2.5);
  const KyDbObjectId group = addGroupOverWalls();
  // The attaching row picks this line at (500,2000), away from the group and its points.
  addLine(2000);
  // Away from the picks at the group.
  addRotated(20000);
  setImmediateUpdate(0);
  const std::string file =
      (std::filesystem::temp_directory_path() / "dim-editing-undo.dxf").string();
  // Writes the drawing to the file, overwriting the last one, and reads it back as text. The
  // handle seed is taken out, so a seed that has moved on does not count as a change.
  const auto dxf = [&] {
    EXPECT_EQ(mDrawing->dxfOut(file), Kymo::eOk);
    std::ifstream in(file);
    return qorDxfWithoutHandleSeed(std::string(std::istreambuf_iterator<char>(in), {}));
  };
  KyDbOpenGuard<QorDbDimensionGroup>(group, KyDbOpenMode::eForWrite)->setStyle(style);
  // The first command of a drawing sets it up for the regional edition.
  run("QorDimConvert", {"\x1b"});
  const UndoCase cases[] = {
      {"QorDimPointsAdd", {"500,-2000", "", "3000,-800"}, false},
      {"QorDimPointsRemove", {"3500,300", "2500,-2500", ""}, false},
      {"QorDimAttach", {"3000,-800", "", "500,2000", ""}, false},
      {"QorDimMatch", {"ALL", ""}, true},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.command);
    if (c.preselected)
      mDocument->selectionSets().pickFirst = {group};
    const std::string before = dxf();
    // Puts everything the command does into one undo group; without it, one undo might take back
    // only the last of several steps.
    mDrawing->undoController()->beginGroup();
    const std::string printed = run(c.command, c.answers);
    mDrawing->undoController()->endGroup();
    // If the command had changed nothing, the comparison after the undo would prove nothing. The
    // texts are compared inside a condition, so a failure does not print two whole drawings.
    ASSERT_TRUE(dxf() != before) << "the command changed nothing: " << printed;
    ASSERT_EQ(mDrawing->undoController()->undo(), Kymo::eOk);
    EXPECT_TRUE(dxf() == before) << "the undo left a change";
    // Clears the selection of the row, so that the next command starts without one unless its own
    // row asks for it.
    mDocument->selectionSets().pickFirst = {};
  }
  std::filesystem::remove(file);
}

} // namespace
