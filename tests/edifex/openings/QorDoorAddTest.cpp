// QorDoorAddTest.cpp - doors and windows placed with their create prompt as a
// user answers it: the host, the placement by thirds and at the cursor, the
// hinge and swing, the keywords, Undo and the last-used values.
#include <cmath>

#include "KyDbLine.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorEdUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorUiCmdDoor.h"
#include "QorUiCmdWindow.h"
#include "QorWallOpenings.h"

namespace {

/// Where an opening stands in its wall.
struct Placed {
  double along = 0.0; // its start side from the wall's start
  double sill = 0.0;
  bool flipX = false, flipY = false;
  int justification = 0;
  double width = 0.0, height = 0.0, openPercent = 0.0;
};

class QorDoorAddTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The suite shares one registry: each test starts with no last-used values.
    for (const char* section : {"DoorAdd", "WindowAdd"}) {
      const QorRegDefsUi registry(drawing(), qorEdifexApp(), section);
      for (const std::string& key : {registry.unitKey(), registry.key()})
        for (const char* name : {"Width", "Height", "Rise", "Leaf", "InsertHt", "Offset",
                                 "isSillHt", "StyleName", "OpenPct", "InsertMode", "measureTo"})
          registry.registryInfo()->setString(key, name, nullptr);
    }
  }
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// The openings of the current space of the class, in drawing order.
  template <class Opening> KyDbObjectIdArray openings() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<Opening> opening(it.objectId(), KyDbOpenMode::eForRead); opening)
        found.push_back(it.objectId());
    return found;
  }
  Placed placed(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbOpenFiller> opening(id, KyDbOpenMode::eForRead);
    Placed got;
    got.width = opening->width();
    got.height = opening->height();
    got.openPercent = opening->openPercent();
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(), KyDbOpenMode::eForRead);
    if (!anchor)
      return got;
    KyDbOpenGuard<QorDbWall> wall(anchor->curveId(), KyDbOpenMode::eForRead);
    if (!wall) {
      ADD_FAILURE() << "the anchor follows no wall";
      return got;
    }
    const QorWallOpeningSpan span = qorOpeningSpan(
        *anchor.get(), wall->length(), opening->overallWidth(), opening->overallHeight());
    got.along = span.start;
    got.sill = span.bottom;
    got.flipX = anchor->flipX();
    got.flipY = anchor->flipY();
    got.justification = anchor->xAnchor().objectJustification();
    return got;
  }
  /// A real value of the section, NaN when nothing was written.
  double stored(const char* section, const char* name) const
  {
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), section);
    return registry.registryInfo()->getDouble(registry.unitKey(), name, std::nan(""), false);
  }
  int storedInt(const char* section, const char* name) const
  {
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), section);
    return int(registry.registryInfo()->getUInt(registry.key(), name, 0xFFFFFFFFu, false));
  }
};

TEST_F(QorDoorAddTest, ADoorGoesAtTheOffsetFromTheNearerEndOrCentredByThirds)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said =
      runCommand("-QorDoorAdd", {"1500,0", "WIdth", "900", "THreshold", "0", "OFfset", "100",
                                 "200,100", "3000,100", "5800,100", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 3u) << said;
  EXPECT_NEAR(placed(doors[0]).along, 100, 1e-9) << "the first third: the offset from the start";
  EXPECT_EQ(placed(doors[0]).justification, 1);
  // Its span starts at the first door: 1000 .. 6000, 3000 in its middle third.
  EXPECT_NEAR(placed(doors[1]).along, 1000 + (5000 - 900) / 2.0, 1e-9) << said;
  EXPECT_EQ(placed(doors[1]).justification, 0);
  // Between the second and the wall's end, in the last third: the offset from the end.
  EXPECT_NEAR(placed(doors[2]).along, 6000 - 900 - 100, 1e-9);
  EXPECT_EQ(placed(doors[2]).justification, 2);
  EXPECT_EQ(placed(doors[0]).sill, 0.0);
}

TEST_F(QorDoorAddTest, TheHingeGoesToTheJambTheCursorPassedAndTheSwingToItsSide)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  runCommand("-QorDoorAdd", {"1500,0", "WIdth", "900", "OFfset", "0", "200,100", "2800,-100", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u);
  // 200 is before the first door's centre (450), on the wall's left.
  EXPECT_FALSE(placed(doors[0]).flipX);
  EXPECT_FALSE(placed(doors[0]).flipY);
  // 2800 is past the last door's centre (2550), on the right.
  EXPECT_TRUE(placed(doors[1]).flipX);
  EXPECT_TRUE(placed(doors[1]).flipY);
}

TEST_F(QorDoorAddTest, AFrameMeasuredInsidePutsTheMeasuredEdgeAtTheOffset)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  // A door framed inside by 5, far along the wall, to start from.
  auto framed = std::make_unique<QorDbDoor>();
  ASSERT_EQ(framed->setFrameWidth(5), Kymo::eOk);
  const KyDbObjectId source = add(std::move(framed));
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(5000);
    KyDbOpenGuard<QorDbDoor> door(source, KyDbOpenMode::eForWrite);
    ASSERT_EQ(door->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  const std::string said =
      runCommand("QorDoorAddSelected", {source.handle().text(), "OFfset", "15", "20,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  KyDbOpenGuard<QorDbDoor> door(doors[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(door->frameWidth(), 5.0);
  EXPECT_NEAR(placed(doors[1]).along, 10.0, 1e-9) << "its measured edge at the offset, 15";
}

TEST_F(QorDoorAddTest, AutoPutsTheMeasuredStartAtTheCursorAndCycleMeasuresToTheCentre)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd",
             {"500,0", "WIdth", "900", "Auto", "1200,50", "Cyclemeasureto", "4000,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_NEAR(placed(doors[0]).along, 1200, 1e-9);
  EXPECT_NEAR(placed(doors[1]).along, 4000 - 450, 1e-9);
}

TEST_F(QorDoorAddTest, UndoTakesBackTheNewestAndTheNextTakesItsSettings)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said = runCommand(
      "-QorDoorAdd", {"500,0", "Auto", "WIdth", "800", "500,50", "WIdth", "700", "2000,50", "WIdth",
                      "600", "4000,50", "WIdth", "500", "Undo", "Undo", "3000,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_EQ(placed(doors[0]).width, 800);
  EXPECT_EQ(placed(doors[1]).width, 700) << "the second undone, newest first";
  EXPECT_NEAR(placed(doors[1]).along, 3000, 1e-9);
}

TEST_F(QorDoorAddTest, APreselectedWallSkipsTheHostPrompt)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {3000, 0, 0});
  ASSERT_TRUE(qorSetPickfirst(wall));
  const std::string said = runCommand("-QorDoorAdd", {"1500,50", ""});
  EXPECT_EQ(said.find("Select a wall"), std::string::npos) << said;
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u) << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(door->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->curveId(), wall);
}

TEST_F(QorDoorAddTest, EnterAtTheHostPromptPlacesFreeWithARotation)
{
  const std::string said = runCommand("-QorDoorAdd", {"DBOX", "", "1000,1000", "90", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u) << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(door->location().isEqualTo({1000, 1000, 0}));
  EXPECT_NEAR(door->rotation(), M_PI / 2, 1e-9);
  EXPECT_EQ(QorDbAnchorEntToCurve::cast(door->openAnchor()), nullptr) << "no wall anchor";
  door->closeAnchor();
  EXPECT_NE(said.find("Select a wall"), said.rfind("Select a wall")) << "DBOX asks again: " << said;
}

TEST_F(QorDoorAddTest, APickedObjectThatIsNoWallIsAskedAgain)
{
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1000, 0, 0)));
  const std::string said = runCommand("-QorDoorAdd", {"500,0", "", "2000,2000", "", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u) << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(QorDbAnchorEntToCurve::cast(door->openAnchor()), nullptr)
      << "free: Enter after the refused pick";
  door->closeAnchor();
}

TEST_F(QorDoorAddTest, WithNoSavedValuesAMetricDoorIs2000HighAndHalfOpen)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  runCommand("-QorDoorAdd", {"1500,0", "1500,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_EQ(placed(doors[0]).height, 2000.0);
  EXPECT_EQ(placed(doors[0]).openPercent, 50.0);
  EXPECT_EQ(placed(doors[0]).sill, 0.0);
  // Reading a value keeps its default in the registry; nothing changed it.
  EXPECT_EQ(stored("DoorAdd", "Height"), 2000.0);
  EXPECT_EQ(stored("DoorAdd", "InsertHt"), 0.0);
  EXPECT_EQ(stored("DoorAdd", "Offset"), 150.0);
  EXPECT_EQ(storedInt("DoorAdd", "OpenPct"), 50);
}

TEST_F(QorDoorAddTest, AChangedValueIsWrittenAndTheNextCommandStartsWithIt)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd", {"500,0", "WIdth", "850", "OPening", "30", "1500,50", ""});
  EXPECT_EQ(stored("DoorAdd", "Width"), 850.0);
  EXPECT_EQ(storedInt("DoorAdd", "OpenPct"), 30);
  EXPECT_EQ(stored("DoorAdd", "Height"), 2000.0);
  runCommand("-QorDoorAdd", {"3000,0", "4500,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_EQ(placed(doors[1]).width, 850.0);
  EXPECT_EQ(placed(doors[1]).openPercent, 30.0);
}

TEST_F(QorDoorAddTest, AddSelectedTakesThePickedDoorAndItsWallAndSavesOnlyThePlacing)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd", {"500,0", "WIdth", "850", "1000,50", ""});
  const KyDbObjectId first = openings<QorDbDoor>().front();
  const std::string said =
      runCommand("QorDoorAddSelected", {first.handle().text(), "WIdth", "777", "5000,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_EQ(placed(doors[1]).width, 777.0);
  EXPECT_EQ(said.find("Select a wall"), std::string::npos) << "the host came with the door";
  EXPECT_EQ(stored("DoorAdd", "Width"), 850.0) << "a seeded command saves no sizes";
}

TEST_F(QorDoorAddTest, AWindowTakesItsSillAndTheSillKeyword)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said =
      runCommand("-QorWindowAdd", {"500,0", "SIll", "900", "Auto", "1500,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 1u) << said;
  EXPECT_NEAR(placed(windows[0]).sill, 900, 1e-9);
  EXPECT_NEAR(placed(windows[0]).along, 1500, 1e-9);
  EXPECT_NE(said.find("SIll"), std::string::npos) << said;
  EXPECT_EQ(said.find("THreshold"), std::string::npos);
}

TEST_F(QorDoorAddTest, TheHeadKeywordHoldsTheHeadWhereItIsGiven)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorWindowAdd", {"500,0", "HEAd", "2400", "Auto", "1500,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 1u);
  KyDbOpenGuard<QorDbWindow> window(windows[0], KyDbOpenMode::eForRead);
  EXPECT_NEAR(placed(windows[0]).sill + window->overallHeight(), 2400, 1e-9);
}

TEST_F(QorDoorAddTest, KeywordsShownFollowTheState)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said = runCommand("-QorDoorAdd", {"500,0", "1500,50", "Auto", ""});
  // Before any door: no Undo; OPening and the reference's off never listed;
  // with Auto on OFfset goes.
  EXPECT_NE(said.find("[STyle/WIdth/HEight/HEAd/THreshold/Auto/OFfset/Match/"
                      "Cyclemeasureto/REferencepointon]"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("[STyle/WIdth/HEight/HEAd/THreshold/Auto/OFfset/Match/Undo/"
                      "Cyclemeasureto/REferencepointon]"),
            std::string::npos);
  EXPECT_NE(said.find("[STyle/WIdth/HEight/HEAd/THreshold/Auto/Match/Undo/"
                      "Cyclemeasureto/REferencepointon]"),
            std::string::npos);
}

TEST_F(QorDoorAddTest, RiseAndLeafOfAPlainStyleSaySoAndAskNothing)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said = runCommand("-QorDoorAdd", {"500,0", "Rise", "Leaf", ""});
  EXPECT_NE(said.find(qorEdifexText(3885)), std::string::npos) << said;
  EXPECT_NE(said.find(qorEdifexText(3853)), std::string::npos) << said;
}

TEST_F(QorDoorAddTest, TheTwoAddCommandsRunOnANewerDrawingTheOthersRefuse)
{
  markNewer();
  for (const auto& rows : {QorUiCmdDoor::commands(), QorUiCmdWindow::commands()})
    for (const QorOpenFillerCommandRow& row : rows) {
      SCOPED_TRACE(row.globalName);
      const std::string said = runCommand(row.globalName, {"", "", ""});
      // The add commands ask for their wall (their style queries may say the
      // drawing is newer); the others only say so.
      const bool asked = said.find("asked:") != std::string::npos;
      EXPECT_EQ(asked, !row.refusesNewerDrawing) << said;
      if (row.refusesNewerDrawing)
        EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
    }
}

TEST_F(QorDoorAddTest, MatchAllTakesAPickedDoorsSizesButNotItsThreshold)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd",
             {"5900,0", "WIdth", "850", "OPening", "30", "THreshold", "100", "1500,50", ""});
  const KyDbObjectId first = openings<QorDbDoor>().front();
  const std::string said =
      runCommand("-QorDoorAdd", {"5900,0", "WIdth", "700", "THreshold", "0", "Match",
                                 first.handle().text(), "All", "4500,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_EQ(placed(doors[1]).width, 850.0);
  EXPECT_EQ(placed(doors[1]).openPercent, 30.0);
  EXPECT_NEAR(placed(doors[1]).sill, 0.0, 1e-9) << "a door's threshold is not matched by All";
}

TEST_F(QorDoorAddTest, MatchingAWindowsSillTakesItsBottom)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorWindowAdd", {"5900,0", "SIll", "1100", "1500,50", ""});
  const KyDbObjectId first = openings<QorDbWindow>().front();
  runCommand("-QorWindowAdd",
             {"5900,0", "SIll", "500", "Match", first.handle().text(), "SIll", "4500,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_NEAR(placed(windows[1]).sill, 1100.0, 1e-9);
}

TEST_F(QorDoorAddTest, TheDoorCommandRunsItsKeywordsUntilEnter)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said =
      runCommand("QorDoor", {"Add", "5900,0", "1500,50", "", "Add", "5900,0", "", ""});
  EXPECT_EQ(openings<QorDbDoor>().size(), 1u) << said;
  EXPECT_NE(said.find("Door command [Add/Properties]"), std::string::npos) << said;
}

TEST_F(QorDoorAddTest, PropertiesAskForDoorsOnly)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd", {"5900,0", "1500,50", ""});
  const std::string said =
      runCommand("QorDoorProps", {openings<QorDbDoor>().front().handle().text(), ""});
  EXPECT_NE(said.find(qorEdifexText(5954)), std::string::npos) << said;
}

TEST_F(QorDoorAddTest, ANewDoorTakesTheDrawingsDefaultsAnotherObjectIsRefused)
{
  QorUiCmdDoor doors;
  QorUiCmdWindow windows;
  QorDbDoor door;
  QorDbWindow window;
  EXPECT_EQ(doors.approveObject(&door), 0);
  EXPECT_EQ(doors.approveObject(&window), 3);
  EXPECT_EQ(windows.approveObject(&window), 0);
  EXPECT_EQ(windows.approveObject(&door), 3);
  EXPECT_EQ(doors.approveObject(nullptr), 3);
  std::vector<const KyRxClass*> classes;
  doors.getApplicableClasses(classes);
  windows.getApplicableClasses(classes);
  EXPECT_EQ(classes, (std::vector<const KyRxClass*>{QorDbDoor::desc(), QorDbWindow::desc()}));
  bool shown = true;
  EXPECT_FALSE(doors.handleSelectionRequest(QorDbWindow::desc(), {}, 0, &shown));
}

TEST_F(QorDoorAddTest, EscWhilePickingAReferencePointEndsTheCommand)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said =
      runCommand("-QorDoorAdd", {"5900,0", "REferencepointon", "^C", "1500,50", ""});
  EXPECT_TRUE(openings<QorDbDoor>().empty()) << said;
  EXPECT_NE(said.find(qorEdifexText(7355).substr(1)), std::string::npos) << said;
}

TEST_F(QorDoorAddTest, ARiseIsAskedWhenTheStyleHasOne)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  KyDbObjectId arched;
  {
    QorDictDoorStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    ASSERT_EQ(style->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Arched", std::move(style), &arched), Kymo::eOk);
  }
  const std::string said =
      runCommand("-QorDoorAdd", {"5900,0", "STyle", "Arched", "Rise", "300", "1500,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u) << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(door->styleId(), arched);
  EXPECT_EQ(door->rise(), 300.0) << said;
}

TEST_F(QorDoorAddTest, AutoIsKeptForTheNextCommand)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd", {"5900,0", "Auto", "1200,50", ""});
  const std::string said = runCommand("-QorDoorAdd", {"5900,0", "3000,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_NEAR(placed(doors[1]).along, 3000, 1e-9) << "at the cursor again: " << said;
  EXPECT_EQ(storedInt("DoorAdd", "InsertMode"), 1);
}

TEST_F(QorDoorAddTest, AFreeDoorStandsAtItsThresholdAboveTheCoordinateSystem)
{
  runCommand("-QorDoorAdd", {"", "THreshold", "500", "1000,1000,0", "0", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u);
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(door->location().isEqualTo({1000, 1000, 500}));
}

} // namespace
