// QorDimGroupEditingTest.cpp - editing existing dimension groups as a user
// meets it: newer drawings refused by every guarded command, the menu items
// of groups and curves, the property palette, points added near a pick and
// removed by picks, objects attached and detached, and the style whose host
// dimensions a match takes.
#include <deque>
#include <string>
#include <typeinfo>

#include "KyDbDictionary.h"
#include "KyDbDimension.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyWinDriver.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimChains.h"
#include "QorDimRemovePoints.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorUiCmdDimension.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmModuleTest.h"

namespace {

class QorDimGroupEditingTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument("edit.qdf");
    mDrawing = mDocument->database();
    mOutput.take();
  }
  std::string run(const char* name, std::deque<std::string> answers)
  {
    QorPromptTestInput input(std::move(answers));
    runCommand(name);
    mAsked = input.asked;
    return mOutput.take();
  }
  QorUiCmdDimension& commands() const
  {
    return dynamic_cast<QorUiCmdDimension&>(*qorTazmirFindCommandGroup(typeid(QorUiCmdDimension)));
  }
  KyDbObjectId addEntity(std::unique_ptr<KyDbEntity> entity)
  {
    entity->setDatabaseDefaults(mDrawing);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, mDrawing), Kymo::eOk);
    return id;
  }
  KyDbObjectId addLine(double y)
  {
    return addEntity(std::make_unique<KyDbLine>(KyGePoint3d(0, y, 0), KyGePoint3d(1000, y, 0)));
  }
  KyDbObjectId addStyle(const char* name)
  {
    qorDefaultDimensionStyle(mDrawing);
    QorDictDimensionStyle styles(mDrawing);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addGroup(KyDbObjectId style, const KyGePoint3d& at = {0, -1000, 0})
  {
    KyDbObjectId id;
    EXPECT_EQ(qorDimCreateGroup(at, KyGeVector3d::kXAxis, style, "DIMLINE", id), Kymo::eOk);
    mOutput.take();
    return id;
  }
  /// A group at y -800 along X measuring (0,0), (3000,0) and (6000,0) in every chain.
  KyDbObjectId addGroupOverWalls()
  {
    const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing), {0, -800, 0});
    EXPECT_EQ(qorDimAddPointsToChains(group, -1, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}),
              Kymo::eOk);
    mOutput.take();
    return group;
  }
  /// Every point the group's chains measure, over all chains.
  static std::size_t measuredPoints(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    const QorDimGroupUpdater updater(*group);
    std::size_t count = 0;
    for (int chain = 0; chain < updater.info().chainCount(); ++chain)
      count += updater.info().objectPoints(chain).size();
    return count;
  }
  void setImmediateUpdate(int on)
  {
    QorZelmDrawingSettings settings = QorZelmDatabaseData::read(mDrawing);
    settings.immediateUpdate = on;
    QorZelmDatabaseData* data =
        QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, mDrawing);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->setSettings(settings), Kymo::eOk);
    data->close();
  }
  static bool has(const std::string& text, const char* part)
  {
    return text.find(part) != std::string::npos;
  }

  KyApDocument* mDocument = nullptr;
  KyDbDatabase* mDrawing = nullptr;
  std::vector<std::string> mAsked;
};

TEST_F(QorDimGroupEditingTest, EveryGuardedCommandRefusesANewerDrawingBeforeAsking)
{
  const char* guarded[] = {
      "QorDimAdd",     "-QorDimAdd",  "QorDimPointsAdd",   "QorDimAttach",    "QorDimDetach",
      "QorDimConvert", "QorDimMatch", "QorDimImmedUpdate", "QorDimPointMode", "QorDimPointMarkers"};
  markNewer();
  for (const char* name : guarded) {
    SCOPED_TRACE(name);
    const std::string printed = run(name, {});
    EXPECT_TRUE(has(printed, "saved by a newer release")) << printed;
    EXPECT_TRUE(mAsked.empty());
  }
  // Removing points is left to the user even then.
  run("QorDimPointsRemove", {""});
  ASSERT_EQ(mAsked.size(), 1u);
  EXPECT_TRUE(has(mAsked.front(), "points to remove")) << mAsked.front();
}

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
    KyDbObjectIdArray ids{addLine(0), addLine(100)};
    if (c.withPoint)
      ids.push_back(addEntity(std::make_unique<KyDbPoint>(KyGePoint3d(5, 5, 0))));
    if (c.withNull)
      ids.push_back(KyDbObjectId());
    EXPECT_EQ(commands().getContextMenu(KyDbCurve::desc(), ids) != nullptr, c.menu);
  }
}

struct MenuItemCase {
  const char* name;
  unsigned item;
  /// The command line the item queues.
  const char* queued;
};

TEST_F(QorDimGroupEditingTest, MenuItemsQueueTheirCommands)
{
  const MenuItemCase cases[] = {
      {"add a dimension to curves", 28722, "QorDimAdd"},
      {"attach objects", 28723, "QorDimAttach"},
      {"detach objects", 28724, "QorDimDetach"},
      {"match host dimensions", 28725, "QorDimMatch"},
      {"add points", 28727, "QorDimPointsAdd"},
      {"remove points", 28728, "QorDimPointsRemove"},
      {"add one like the selected", 28735, "QorDimAddSelected"},
  };
  for (const MenuItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(commands().onContextMenuCommand(c.item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.queued) + "\n");
  }
}

TEST_F(QorDimGroupEditingTest, OverrideItemsRememberTheSelectedGroupFirst)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  const KyDbObjectId other = addGroup(qorDefaultDimensionStyle(mDrawing));
  for (unsigned item : {28731u, 28732u, 28847u}) {
    SCOPED_TRACE(item);
    qorDimRememberGroup(other);
    mDocument->selectionSets().pickFirst = {group, other};
    EXPECT_TRUE(commands().onContextMenuCommand(item));
    EXPECT_EQ(qorDimRememberedGroup(), group);
    mDocument->takeQueuedText();
  }
}

TEST_F(QorDimGroupEditingTest, GroupsAreEditedOnThePropertyPalette)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  bool handled = false;
  EXPECT_TRUE(commands().editObjects(QorDbDimensionGroup::desc(), {group}, nullptr, &handled));
  EXPECT_TRUE(handled);
  // None of them a drawing's: taken, but not handled.
  EXPECT_TRUE(commands().editObjects(QorDbDimensionGroup::desc(), {}, nullptr, &handled));
  EXPECT_FALSE(handled);
  handled = true;
  EXPECT_FALSE(commands().editObjects(KyDbLine::desc(), {addLine(0)}, nullptr, &handled));
  EXPECT_TRUE(handled);
}

struct PointsAddCase {
  const char* name;
  std::deque<std::string> answers;
  std::size_t asked;
  const char* printed;
  std::size_t added;
};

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
    const KyDbObjectId group = addGroupOverWalls();
    const std::size_t before = measuredPoints(group);
    const std::string printed = run("QorDimPointsAdd", c.answers);
    EXPECT_EQ(mAsked.size(), c.asked);
    EXPECT_TRUE(has(printed, c.printed)) << printed;
    EXPECT_EQ(measuredPoints(group), before + c.added);
  }
}

TEST_F(QorDimGroupEditingTest, PointsGoToTheChainNearestThePick)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  {
    KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
    ASSERT_EQ(opened->chainCount(), 2);
  }
  // The chains' lines lie one behind the other: a pick far out on either
  // side goes to the chain on that side, so each chain gets one point.
  ASSERT_EQ(qorDimAddPointsNearPick(group, {500, -100000, 0}, {KyGePoint3d(100, 0, 0)}), Kymo::eOk);
  ASSERT_EQ(qorDimAddPointsNearPick(group, {500, 100000, 0}, {KyGePoint3d(200, 0, 0)}), Kymo::eOk);
  KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->chainPoints(0).size(), 1u);
  EXPECT_EQ(opened->chainPoints(1).size(), 1u);
}

TEST_F(QorDimGroupEditingTest, APointPickedTwiceIsMarkedOnce)
{
  const KyDbObjectId group = addGroupOverWalls();
  setImmediateUpdate(0);
  QorUiPrCallbackHandlerMarkRemovedPoints handler;
  // On the extension line of the walls' shared end.
  handler.onPick({3000, -400, 0});
  ASSERT_EQ(handler.marked().count(group), 1u);
  const std::size_t once = handler.marked().at(group).size();
  EXPECT_GE(once, 1u);
  handler.onPick({3000, -400, 0});
  EXPECT_EQ(handler.marked().at(group).size(), once);
  // Only marked: the group still measures every point.
  const std::size_t before = measuredPoints(group);
  EXPECT_EQ(handler.removeMarked(1.0), 1);
  EXPECT_LT(measuredPoints(group), before);
}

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
    const std::string printed = run("QorDimPointsRemove", {"3500,300", "2500,-2500", c.last});
    EXPECT_EQ(measuredPoints(group) < before, c.removed);
    EXPECT_EQ(has(printed, "Points removed from"), c.counted) << printed;
  }
}

TEST_F(QorDimGroupEditingTest, AttachingTellsWhatWasAttachedAndPassesOverTheRest)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  const KyDbObjectId line = addLine(0);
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
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  qorDimReportRefusedObjects(refused);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(has(shown, "could not be attached (KyDbPoint).")) << shown;
}

TEST_F(QorDimGroupEditingTest, DetachingCountsWhatWasNotAttached)
{
  const KyDbObjectId group = addGroup(qorDefaultDimensionStyle(mDrawing));
  const KyDbObjectId attached = addLine(0), loose = addLine(500);
  std::vector<QorDimPickedObject> refused;
  ASSERT_EQ(qorDimAttachObjects(group, {{attached, {}}}, refused), Kymo::eOk);
  mOutput.take();
  EXPECT_EQ(qorDimDetachObjects(group, {{attached, {}}, {loose, {}}}), Kymo::eOk);
  const std::string printed = mOutput.take();
  EXPECT_TRUE(has(printed, "1 object(s) detached, 1 not attached.")) << printed;
  EXPECT_TRUE(has(printed, "1 object(s) left as they were.")) << printed;
  KyDbOpenGuard<QorDbDimensionGroup> opened(group, KyDbOpenMode::eForRead);
  EXPECT_TRUE(opened->attachedObjects().empty());
}

struct StylesOfGroupsCase {
  const char* name;
  /// Groups of the first style, of the second, and other objects.
  int first, second, others;
  Kymo::ErrorStatus expected;
  std::size_t styles;
  const char* printed;
};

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
    const std::string printed = mOutput.take();
    EXPECT_TRUE(has(printed, c.printed)) << printed;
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
  const KyDbObjectId rotated = addEntity(std::make_unique<KyDbRotatedDimension>());
  const KyDbObjectId angular = addEntity(std::make_unique<KyDb3PointAngularDimension>());
  EXPECT_EQ(qorDimMatchDimensions(style, {rotated, angular}), 1);
  EXPECT_TRUE(has(mOutput.take(), "1 of them left out."));
  // A style without display properties for groups changes nothing.
  KyWinScript().answer("ok");
  EXPECT_EQ(qorDimMatchDimensions(addStyle("Bare"), {rotated}), -1);
}

} // namespace
