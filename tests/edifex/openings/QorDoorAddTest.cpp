// QorDoorAddTest.cpp - doors, windows and plain openings placed with their
// create prompt as a user answers it: the host, the placement by thirds and at the cursor, the
// hinge and swing, the keywords, Undo and the last-used values.
#include <cmath>

#include "KyDbLine.h"
#include "KyEdJig.h"
#include "KyEdSelection.h"
#include "KyGiDisplayList.h"
#include "QorDbAnchorOpeningBaseToSpaceBoundary.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdUtils.h"
#include "QorEdifexAutomation.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorMonitorOpeningDimension.h"
#include "QorOpeningDimensionPrompting.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorUiCmdDoor.h"
#include "QorUiCmdOpenFiller.h"
#include "QorUiCmdOpeningBase.h"
#include "QorUiCmdWindow.h"
#include "QorUnitType.h"
#include "QorVerbixServices.h"
#include "QorWallOpenings.h"

namespace {

/// Where an opening stands in its wall.
struct Placed {
  // Taken from the overall width, frame included, so for a framed door it lies before the measured
  // edge by the frame's width. It stays 0 for an opening that is not in a wall.
  double along = 0.0; // its start side from the wall's start
  double sill = 0.0;
  bool flipX = false, flipY = false;
  // The part of the opening its anchor holds on to: 1 the start after a first third, 0 the middle,
  // 2 the end after a last third. Windows are expected to keep 0 in whichever third they land.
  int justification = 0;
  double width = 0.0, height = 0.0, openPercent = 0.0;
};

class QorDoorAddTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The suite shares one registry: each test starts with no last-used values.
    for (const char* section : {"DoorAdd", "WindowAdd", "OpeningAdd"}) {
      const QorRegDefsUi registry(drawing(), qorEdifexApp(), section);
      // Cleared under both keys because the values are split between them: sizes and heights are
      // read back through unitKey(), as stored() does, and choices such as OpenPct through key(),
      // as storedInt() does.
      for (const std::string& key : {registry.unitKey(), registry.key()})
        for (const char* name :
             {"Width", "Height", "Rise", "Leaf", "InsertHt", "Offset", "isSillHt", "StyleName",
              "OpenPct", "InsertMode", "measureTo", "Shape"})
          registry.registryInfo()->setString(key, name, nullptr);
    }
  }
  // The order of the points matters to the tests: distances along the wall count from `start`, and
  // for a wall running towards +x its left side is +y.
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// A space boundary of lines from each point to the next.
  KyDbObjectId addBoundary(const std::vector<std::pair<KyGePoint2d, KyGePoint2d>>& lines)
  {
    // The edges are numbered from 1 in the order given, so the second pair of points becomes edge
    // 2 in the anchor data the tests compare.
    auto boundary = std::make_unique<QorDbSpaceBoundary>();
    std::vector<QorBoundaryEdge> edges(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(edges[i].setLine(lines[i].first, lines[i].second), Kymo::eOk);
    EXPECT_EQ(boundary->appendEdges(edges), Kymo::eOk);
    return add(std::move(boundary));
  }
  /// Where an opening stands on a space boundary's edge; edge 0 when it stands on none.
  QorSpaceBoundaryAnchorData onEdge(KyDbObjectId id, KyDbObjectId boundary) const
  {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(opening->anchorId(),
                                                                KyDbOpenMode::eForRead);
    // An opening that is free, in a wall or on another boundary gives default data, so a wrong
    // host shows up as edge 0 in a failed comparison and not as a crash.
    if (!anchor || anchor->boundaryId() != boundary)
      return {};
    return anchor->data();
  }
  /// The openings of the current space of the class, in drawing order.
  template <class Opening> KyDbObjectIdArray openings() const
  {
    // Opening each object as the wanted class is the filter: the guard stays empty for other
    // kinds. A base class such as QorDbOpeningBase therefore finds doors, windows and plain
    // openings alike.
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<Opening> opening(it.objectId(), KyDbOpenMode::eForRead); opening)
        found.push_back(it.objectId());
    return found;
  }
  // Sizes are read first, then the anchor and the wall it follows. Where the opening stands is
  // worked out from the anchor and not from its coordinate system, so a test can compare the two.
  Placed placed(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForRead);
    Placed got;
    got.width = opening->width();
    got.height = opening->height();
    // The cast gives null for a plain opening, which has no open percentage, and the field keeps
    // its 0.
    if (const auto* filler = QorDbOpenFiller::cast(opening.get()))
      got.openPercent = filler->openPercent();
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(), KyDbOpenMode::eForRead);
    // A free opening or one on a boundary ends here, with its sizes filled in and its place left
    // at the defaults.
    if (!anchor)
      return got;
    KyDbOpenGuard<QorDbWall> wall(anchor->curveId(), KyDbOpenMode::eForRead);
    if (!wall) {
      ADD_FAILURE() << "the anchor follows no wall";
      return got;
    }
    // The overall sizes are passed because neighbours and the wall's ends are met by the frame.
    // For a frame of 5 whose measured edge is at 15, the span starts at 10.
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
    // NaN equals nothing, itself included, so comparing a value that was never written fails
    // whatever number is expected.
    return registry.registryInfo()->getDouble(registry.unitKey(), name, std::nan(""), false);
  }
  int storedInt(const char* section, const char* name) const
  {
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), section);
    // The default becomes -1 as an int, which marks a value that is not there and differs from a
    // stored 0.
    return int(registry.registryInfo()->getUInt(registry.key(), name, 0xFFFFFFFFu, false));
  }
};

TEST_F(QorDoorAddTest, ADoorGoesAtTheOffsetFromTheNearerEndOrCentredByThirds)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // The answers are those of one run: a point on the wall picks the host, the keywords set values,
  // three points place three doors and the empty answer ends the command. Keywords typed before
  // the first point hold for the doors that follow.
  const std::string said =
      runCommand("-QorDoorAdd", {"1500,0", "WIdth", "900", "THreshold", "0", "OFfset", "100",
                                 "200,100", "3000,100", "5800,100", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 3u) << said;
  EXPECT_NEAR(placed(doors[0]).along, 100, 1e-9) << "the first third: the offset from the start";
  EXPECT_EQ(placed(doors[0]).justification, 1);
  // Its span starts at the first door: 1000 .. 6000, 3000 in its middle third.
  EXPECT_NEAR(placed(doors[1]).along, 1000 + (5000 - 900) / 2.0, 1e-9) << said;
  // The middle third of 1000 .. 6000 runs from about 2667 to 4333, so 3000 centres the door at
  // 3050 .. 3950. The last door is then left 3950 .. 6000, whose last third starts at about 5317,
  // before the cursor's 5800.
  EXPECT_EQ(placed(doors[1]).justification, 0);
  // Between the second and the wall's end, in the last third: the offset from the end.
  EXPECT_NEAR(placed(doors[2]).along, 6000 - 900 - 100, 1e-9);
  EXPECT_EQ(placed(doors[2]).justification, 2);
  EXPECT_EQ(placed(doors[0]).sill, 0.0);
}

TEST_F(QorDoorAddTest, TheHingeGoesToTheJambTheCursorPassedAndTheSwingToItsSide)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  // With an offset of 0 the doors touch the wall's ends, 0 .. 900 and 2100 .. 3000, which makes
  // their centres easy to tell. The sign of y in the two points gives the cursor's side of the
  // wall.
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
  // This width is what separates the measured edge from the overall start side: an offset of 15
  // has to put the start side at 15 - 5 = 10.
  ASSERT_EQ(framed->setFrameWidth(5), Kymo::eOk);
  const KyDbObjectId source = add(std::move(framed));
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    // At 5000 the source leaves the wall free before it, so the cursor at 20 still lies in a first
    // third.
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

// A door framed inside stands as high as its frame: a window above its leaf
// but within its frame's height is beside it and limits its span.
TEST_F(QorDoorAddTest, AWindowWithinTheHeightOfADoorsFrameLimitsItsSpan)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {9000, 0, 0});
  auto framed = std::make_unique<QorDbDoor>();
  ASSERT_EQ(framed->setFrameWidth(50), Kymo::eOk);
  // Without a frame that rises above the leaf there would be no height between the two for the
  // window's sill, and the test would prove nothing.
  ASSERT_GT(framed->overallHeight(), framed->height());
  // Halfway between the leaf's top and the frame's top: above what height() reaches, below what
  // overallHeight() reaches.
  const double sill = (framed->height() + framed->overallHeight()) / 2.0;
  const KyDbObjectId source = add(std::move(framed));
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(8000);
    KyDbOpenGuard<QorDbDoor> door(source, KyDbOpenMode::eForWrite);
    ASSERT_EQ(door->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  auto window = std::make_unique<QorDbWindow>();
  ASSERT_EQ(window->setWidth(1000), Kymo::eOk);
  const KyDbObjectId windowId = add(std::move(window));
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(3000);
    // Judged by the leaf alone this window would be overhead and the span would run on to the
    // source at 8000. The cursor at 2500 would then fall in the first third, which ends at about
    // 2667, and the justification would be 1.
    anchor->zAnchor().setOffset(sill);
    KyDbOpenGuard<QorDbWindow> opened(windowId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  // The window ends the span at 3000: 2500 lies in its last third.
  const std::string said = runCommand("QorDoorAddSelected", {source.handle().text(), "THreshold",
                                                             "0", "OFfset", "0", "2500,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  // Takes whichever door is not the source, so the check does not depend on the drawing order.
  const KyDbObjectId added = doors[0] == source ? doors[1] : doors[0];
  EXPECT_EQ(placed(added).justification, 2) << said;
  KyDbOpenGuard<QorDbDoor> door(added, KyDbOpenMode::eForRead);
  // With an offset of 0 the measured edge, not the frame, meets the window at 3000. The frame
  // reaches 50 further, so the start side is 3000 plus 50 less the overall width.
  EXPECT_NEAR(placed(added).along, 3000 - door->overallWidth() + 50, 1e-9)
      << "its measured edge at the window";
}

TEST_F(QorDoorAddTest, AddSelectedTakesADoorOnly)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // The wall is picked near its far end, at 5900, away from where the window is going to stand.
  runCommand("-QorWindowAdd", {"5900,0", "1500,50", ""});
  const KyDbObjectId window = openings<QorDbWindow>().front();
  const std::string said = runCommand("QorDoorAddSelected", {window.handle().text(), "^C"});
  // The refused pick must not lead on to placing: the prompt for the insertion point does not show
  // up before the cancel.
  EXPECT_EQ(said.find("Insertion point"), std::string::npos) << said;
  EXPECT_TRUE(openings<QorDbDoor>().empty());
}

TEST_F(QorDoorAddTest, AutoPutsTheMeasuredStartAtTheCursorAndCycleMeasuresToTheCentre)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd",
             {"500,0", "WIdth", "900", "Auto", "1200,50", "Cyclemeasureto", "4000,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u);
  // With Auto the cursor marks the start side and the thirds play no part.
  EXPECT_NEAR(placed(doors[0]).along, 1200, 1e-9);
  // Measuring to the centre, the cursor at 4000 leaves half of 900 on either side, so the door
  // starts at 3550.
  EXPECT_NEAR(placed(doors[1]).along, 4000 - 450, 1e-9);
}

TEST_F(QorDoorAddTest, UndoTakesBackTheNewestAndTheNextTakesItsSettings)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // Widths 800, 700 and 600 are placed and 500 is typed but not used. The first Undo removes the
  // 600 door, the second the 700 one, and the next door takes that one's 700, not the 500 typed
  // last.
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
  // The wall is selected before the command starts, so the first answer given is already an
  // insertion point.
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
  // DBOX has the host question asked once more, the empty answer then leaves the door without a
  // host, and the point and the angle follow. A free door is asked for a rotation, one in a wall
  // is not.
  const std::string said = runCommand("-QorDoorAdd", {"DBOX", "", "1000,1000", "90", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u) << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(door->location().isEqualTo({1000, 1000, 0}));
  EXPECT_NEAR(door->rotation(), M_PI / 2, 1e-9);
  // openAnchor is paired with closeAnchor once the class of the anchor has been looked at.
  EXPECT_EQ(QorDbAnchorEntToCurve::cast(door->openAnchor()), nullptr) << "no wall anchor";
  door->closeAnchor();
  // Different first and last positions mean the prompt was printed at least twice.
  EXPECT_NE(said.find("Select a wall"), said.rfind("Select a wall")) << "DBOX asks again: " << said;
}

/// An add command of one kind.
struct AddCommandCase {
  const char* name;
  const char* command;
};

/// Answers from a list; before it answers "DBOX" it selects the object, as
/// a dialog does that hands the waiting prompt its choice by that keyword.
class SelectingOnDboxInput : public QorPromptTestInput {
public:
  SelectingOnDboxInput(std::deque<std::string> answers, KyDbObjectId toSelect)
      : QorPromptTestInput(std::move(answers)), mToSelect(toSelect)
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // The base class takes the next answer from the list first, and the selection is set before
    // that answer is returned. The command thus finds the wall selected when it starts to handle
    // the keyword.
    std::optional<std::string> next = QorPromptTestInput::answer(prompt);
    if (next && *next == "DBOX")
      qorSetPickfirst(mToSelect);
    return next;
  }

private:
  KyDbObjectId mToSelect;
};

class QorDboxSelectionTest : public QorDoorAddTest,
                             public ::testing::WithParamInterface<AddCommandCase> {};

// The wall selected while the container question waits is taken after
// "DBOX": the question is not asked again.
TEST_P(QorDboxSelectionTest, DboxAtTheContainerQuestionTakesAWallSelectedMeanwhile)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {3000, 0, 0});
  // The command is looked up and its function called directly, because runCommand brings an input
  // of its own. The output then has to be taken from mOutput by hand.
  const KyEdCommand* found = command(GetParam().command);
  ASSERT_NE(found, nullptr);
  // Must stay alive until the command has returned, since the prompts of the command are answered
  // from it.
  SelectingOnDboxInput input({"DBOX", "1500,50", ""}, wall);
  found->function();
  const std::string said = mOutput.take();
  // Asked for by the common base class, so the same check serves the door and the window case.
  const KyDbObjectIdArray made = openings<QorDbOpenFiller>();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbOpenFiller> filler(made[0], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(filler->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor) << said;
  EXPECT_EQ(anchor->curveId(), wall);
  // Equal first and last positions mean one occurrence, or none at all, so a second question would
  // be noticed.
  EXPECT_EQ(said.find("Select a wall"), said.rfind("Select a wall")) << "asked once: " << said;
}

INSTANTIATE_TEST_SUITE_P(OpenFillerKinds, QorDboxSelectionTest,
                         ::testing::Values(AddCommandCase{"Window", "-QorWindowAdd"},
                                           AddCommandCase{"Door", "-QorDoorAdd"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDoorAddTest, CancelAtTheHostPromptEndsTheCommandAndPlacesNothing)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  const std::string said = runCommand("-QorDoorAdd", {"^C"});
  EXPECT_EQ(said.find("Insertion point"), std::string::npos) << said;
  EXPECT_TRUE(openings<QorDbDoor>().empty());
}

TEST_F(QorDoorAddTest, APickedObjectThatIsNoWallIsAskedAgain)
{
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1000, 0, 0)));
  // The pick at 500,0 hits a line and is refused. The empty answer at the repeated question
  // chooses no host, so the door goes to 2000,2000, the next empty answer takes the rotation
  // offered and the last one ends the command.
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
  // The wall is picked and the door placed at its middle with no keyword in between, so the sizes
  // seen below are the defaults.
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
  // Width and opening are changed on the way. Height is not, and keeps the default that reading it
  // stored.
  runCommand("-QorDoorAdd", {"500,0", "WIdth", "850", "OPening", "30", "1500,50", ""});
  EXPECT_EQ(stored("DoorAdd", "Width"), 850.0);
  EXPECT_EQ(storedInt("DoorAdd", "OpenPct"), 30);
  EXPECT_EQ(stored("DoorAdd", "Height"), 2000.0);
  // No sizes are typed this time: 850 and 30 can come from the registry alone. The wall is picked
  // at 3000, clear of the first door.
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
  // A window is offered SIll where a door is offered THreshold, for the same height above the
  // wall's base.
  EXPECT_EQ(said.find("THreshold"), std::string::npos);
}

struct WindowThirdsCase {
  const char* name;
  double cursor; // along the 3000 wall
  double start;  // of the window 1000 wide, the offset 150
  // Decided by the placed window's own centre, not by the middle of the wall: started at 150 its
  // centre is 650, so 500 is before it and 900 past it, both within the first third.
  bool flipX;
};

// The first third puts it 150 from the start, the middle third centres it,
// the last third ends it 150 before the end; past its centre it hinges at
// the far jamb. Its anchor keeps its middle, and it stands where it is
// placed whichever way it hinges.
const WindowThirdsCase kWindowThirdsCases[] = {
    {"FirstThirdBeforeItsCentre", 500, 150, false},
    {"FirstThirdPastItsCentre", 900, 150, true},
    {"MiddleThirdBeforeItsCentre", 1400, 1000, false},
    {"MiddleThirdPastItsCentre", 1600, 1000, true},
    {"LastThirdBeforeItsCentre", 2100, 1850, false},
    {"LastThirdPastItsCentre", 2500, 1850, true},
};

TEST_F(QorDoorAddTest, AWindowGoesByTheThirdsOfItsWallHeldByItsMiddle)
{
  for (const WindowThirdsCase& c : kWindowThirdsCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray before = openings<QorDbWindow>();
    // Each case gets a fresh wall 2000 further along y, so the windows of earlier cases cannot
    // narrow its span and shift the thirds.
    const double y = 2000.0 * double(before.size());
    addWall({0, y, 0}, {3000, y, 0});
    const std::string said =
        runCommand("-QorWindowAdd", {"1500," + std::to_string(y), "WIdth", "1000", "OFfset", "150",
                                     std::to_string(c.cursor) + "," + std::to_string(y + 50), ""});
    const KyDbObjectIdArray windows = openings<QorDbWindow>();
    ASSERT_EQ(windows.size(), before.size() + 1) << said;
    // The newest one comes last in drawing order, and the count checked above makes sure there is
    // a new one.
    const KyDbObjectId added = windows.back();
    const Placed got = placed(added);
    // Doors change their justification with the third. A window has to stay on 0, or changing its
    // width later would not keep its middle.
    EXPECT_EQ(got.justification, 0) << said;
    EXPECT_NEAR(got.along, c.start, 1e-9) << said;
    EXPECT_EQ(got.flipX, c.flipX);
    KyDbOpenGuard<QorDbWindow> window(added, KyDbOpenMode::eForRead);
    KyDbExtents extents;
    ASSERT_EQ(window->getGeomExtents(extents), Kymo::eOk);
    // The extents come from the drawn body, the start from the anchor. Comparing the middles shows
    // that a flipped window was not drawn one width beside its place.
    EXPECT_NEAR((extents.minPoint().x + extents.maxPoint().x) / 2.0,
                c.start + window->overallWidth() / 2.0, 1e-6)
        << "it stands where its anchor says";
  }
}

TEST_F(QorDoorAddTest, TheHeadKeywordHoldsTheHeadWhereItIsGiven)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorWindowAdd", {"500,0", "HEAd", "2400", "Auto", "1500,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 1u);
  KyDbOpenGuard<QorDbWindow> window(windows[0], KyDbOpenMode::eForRead);
  // The sill is what is left below the head: 2400 less the overall height, whatever height the
  // default window has.
  EXPECT_NEAR(placed(windows[0]).sill + window->overallHeight(), 2400, 1e-9);
}

TEST_F(QorDoorAddTest, KeywordsShownFollowTheState)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // The three keyword lists looked for below are printed at successive prompts of this one run:
  // before the first door, after it, and after Auto.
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
  // The default style has neither a rise nor a leaf to set. Each keyword must print its message
  // and go back to the prompt, where the empty answer ends the command.
  const std::string said = runCommand("-QorDoorAdd", {"500,0", "Rise", "Leaf", ""});
  EXPECT_NE(said.find(qorEdifexText(3885)), std::string::npos) << said;
  EXPECT_NE(said.find(qorEdifexText(3853)), std::string::npos) << said;
}

TEST_F(QorDoorAddTest, TheTwoAddCommandsRunOnANewerDrawingTheOthersRefuse)
{
  // Done before the loop, so the rows of both command tables run on the same drawing marked as
  // newer.
  markNewer();
  for (const auto& rows : {QorUiCmdDoor::commands(), QorUiCmdWindow::commands()})
    for (const QorOpeningCommandRow& row : rows) {
      SCOPED_TRACE(row.globalName);
      // Three empty answers are given whether or not the command asks, so an add command can leave
      // its prompts without placing anything.
      const std::string said = runCommand(row.globalName, {"", "", ""});
      // The add commands ask for their wall (their style queries may say the
      // drawing is newer); the others only say so.
      const std::string name = row.globalName;
      const bool add = name.ends_with("Add") && name.find("Selected") == std::string::npos;
      // The captured output carries this mark where a prompt took an answer, so its absence means
      // the command ended before asking.
      const bool asked = said.find("asked:") != std::string::npos;
      EXPECT_EQ(asked, add) << said;
      EXPECT_EQ(row.refusesNewerDrawing, !add);
      if (!add) {
        EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
      }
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
  EXPECT_NE(said.find("Door command [Add/Properties/STyles/Hinge/SWing]"), std::string::npos)
      << said;
}

TEST_F(QorDoorAddTest, TheWindowCommandRunsItsKeywordsUntilEnter)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said = runCommand("QorWindow", {"Add", "5900,0", "1500,50", "", "", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 1u) << said;
  EXPECT_NE(said.find("Window command [Add/Properties/STyles/Hinge/SWing]"), std::string::npos)
      << said;
  // Each flip keyword flips the window picked and prompts again.
  const Placed before = placed(windows[0]);
  const std::string handle = windows[0].handle().text();
  // Each keyword takes its own selection, ended by an empty answer, before the command prompts
  // again. Hinge and SWing are used once each, so both flags must come out opposite to before.
  runCommand("QorWindow", {"Hinge", handle, "", "SWing", handle, "", "Properties", handle, "", ""});
  EXPECT_NE(placed(windows[0]).flipX, before.flipX);
  EXPECT_NE(placed(windows[0]).flipY, before.flipY);
  EXPECT_TRUE(openings<QorDbDoor>().empty());
}

/// What a selection of the class is offered, and the command each item sends.
struct MenuCase {
  const char* name;
  // A function and not the descriptor itself: the table is built at static initialisation, and the
  // class is asked for when the test runs.
  KyRxClass* (*cls)();
  std::vector<std::pair<std::string, std::string>> items; // text, command sent ("" a separator)
};
const MenuCase kMenuCases[] = {
    {"door",
     &QorDbDoor::desc,
     {{"&Add Door...", "QorDoorAdd"},
      {"&Modify Doors...", "-QorDoorModify"},
      {"Door &Properties...", "QorDoorProps"},
      {"Edit Opening E&ndcap Style...", "QorOpeningEndcapStyleEdit"},
      {"", ""},
      {"Add &Selected Door...", "QorDoorAddSelected"},
      {"", ""},
      {"Edit Door S&tyle...", "QorDoorStyleEdit"}}},
    {"window",
     &QorDbWindow::desc,
     {{"&Add Window...", "QorWindowAdd"},
      {"&Modify Windows...", "-QorWindowModify"},
      {"Window &Properties...", "QorWindowProps"},
      {"Edit Opening E&ndcap Style...", "QorOpeningEndcapStyleEdit"},
      {"", ""},
      {"Add &Selected Window...", "QorWindowAddSelected"},
      {"", ""},
      {"Edit Window S&tyle...", "QorWindowStyleEdit"}}},
};

class QorOpenFillerMenuTest : public QorDoorAddTest,
                              public ::testing::WithParamInterface<MenuCase> {};

// Adding one like the selection goes to the merged menu's section of copies,
// after the others; editing the door's style to the section of styles after it.
TEST_P(QorOpenFillerMenuTest, TheMenuOffersItsCommandsAndEachItemSendsItsCommand)
{
  const MenuCase& c = GetParam();
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  const std::unique_ptr<QorUiMenu> menu = manager->buildContextMenu(c.cls(), {});
  ASSERT_NE(menu, nullptr);
  // Asserted, because the loop below indexes both lists with the same number.
  ASSERT_EQ(menu->items().size(), c.items.size());
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    const QorUiMenuItem& item = menu->items()[i];
    SCOPED_TRACE(c.items[i].first);
    EXPECT_EQ(item.text, c.items[i].first);
    // In the table a separator is an entry without a command, so one comparison covers both kinds
    // of item.
    EXPECT_EQ(item.isSeparator(), c.items[i].second.empty());
    if (item.isSeparator())
      continue;
    manager->dispatchMenuCommand(item.id);
    // Taking the text empties the queue, so each item is judged by what it sent itself. The
    // newline at the end is what enters the command.
    ASSERT_TRUE(mDocument->hasQueuedText());
    EXPECT_EQ(mDocument->takeQueuedText(), c.items[i].second + "\n");
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpenFillerMenuTest, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDoorAddTest, NoOtherClassGetsTheDoorOrWindowMenuAndOtherItemsSendNothing)
{
  QorUiCmdDoor doors;
  QorUiCmdWindow windows;
  EXPECT_EQ(doors.getContextMenu(QorDbWindow::desc(), {}), nullptr);
  EXPECT_EQ(windows.getContextMenu(QorDbDoor::desc(), {}), nullptr);
  const std::unique_ptr<QorUiMenu> wall =
      qorVerbixCommandManager()->buildContextMenu(QorDbWall::desc(), {});
  // A wall may have no menu at all. The empty list then lets the loop pass without a null check
  // inside it.
  for (const QorUiMenuItem& item : wall ? wall->items() : std::vector<QorUiMenuItem>{}) {
    EXPECT_EQ(item.text.find("Door"), std::string::npos) << item.text;
  }
  // Items of the door's menu whose commands are not there yet, and the
  // window's, send nothing.
  doors.setApplication(qorEdifexApp());
  windows.setApplication(qorEdifexApp());
  for (unsigned id : {0u, 1064u})
    EXPECT_FALSE(doors.onContextMenuCommand(id)) << id;
  EXPECT_FALSE(windows.onContextMenuCommand(1010));
  // An id of no item, sent through the manager and not through one group, has to leave the queue
  // empty as well.
  qorVerbixCommandManager()->dispatchMenuCommand(0xFFFFu);
  EXPECT_FALSE(mDocument->hasQueuedText());
}

TEST_F(QorDoorAddTest, PropertiesAskForDoorsOnly)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorDoorAdd", {"5900,0", "1500,50", ""});
  const std::string said =
      runCommand("QorDoorProps", {openings<QorDbDoor>().front().handle().text(), ""});
  EXPECT_NE(said.find(qorEdifexText(5954)), std::string::npos) << said;
}

TEST_F(QorDoorAddTest, TheDoorCommandsTakeNoWindow)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorWindowAdd", {"5900,0", "1500,50", ""});
  const std::string window = openings<QorDbWindow>().front().handle().text();
  // A window picked for the door's properties or to be copied is not found.
  const std::string props = runCommand("QorDoorProps", {window, ""});
  // The selection takes only the class of the command, so picking the window by its handle counts
  // as nothing found.
  EXPECT_NE(props.find("0 found"), std::string::npos) << props;
  const std::string like = runCommand("QorDoorAddSelected", {window, "", "4500,50", ""});
  EXPECT_NE(like.find("0 found"), std::string::npos) << like;
  EXPECT_TRUE(openings<QorDbDoor>().empty()) << like;
}

TEST_F(QorDoorAddTest, ANewDoorTakesTheDrawingsDefaultsAnotherObjectIsRefused)
{
  QorUiCmdDoor doors;
  QorUiCmdWindow windows;
  QorDbDoor door;
  QorDbWindow window;
  // The answers are 0 for an object of the group's own class and 3 for a refusal, which covers the
  // other group's class and null alike.
  EXPECT_EQ(doors.approveObject(&door), 0);
  EXPECT_EQ(doors.approveObject(&window), 3);
  EXPECT_EQ(windows.approveObject(&window), 0);
  EXPECT_EQ(windows.approveObject(&door), 3);
  EXPECT_EQ(doors.approveObject(nullptr), 3);
  std::vector<const KyRxClass*> classes;
  // The second call adds to what the first put there, so the order of the expected list is the
  // order of the two calls.
  doors.getApplicableClasses(classes);
  windows.getApplicableClasses(classes);
  // Each group also answers the in-place edit of its elements' custom shape.
  EXPECT_EQ(classes, (std::vector<const KyRxClass*>{
                         QorDbDoor::desc(), QorDbOpeningShapeProfileEditor::desc(),
                         QorDbWindow::desc(), QorDbOpeningShapeProfileEditor::desc()}));
  bool shown = true;
  EXPECT_FALSE(doors.handleSelectionRequest(QorDbWindow::desc(), {}, 0, &shown));
}

TEST_F(QorDoorAddTest, DoubleClickShowsEachGroupsOwnOpeningsOnThePalette)
{
  const KyDbObjectId door = add(std::make_unique<QorDbDoor>());
  const KyDbObjectId window = add(std::make_unique<QorDbWindow>());
  const auto onPalette = [] {
    // The palette follows the current selection, so reading the selection set tells what was put
    // on show.
    std::vector<KyDbObjectId> ids;
    kyedGetCurrentSelectionSet(ids);
    return ids;
  };
  QorUiCmdDoor doors;
  QorUiCmdWindow windows;
  bool shown = false;
  // A group that is handed another group's class must answer false and leave both the flag and the
  // selection alone, so that the next group can take the request.
  EXPECT_FALSE(windows.handleSelectionRequest(QorDbDoor::desc(), {door}, 0, &shown));
  EXPECT_FALSE(shown) << "a door is left for the door group";
  EXPECT_TRUE(onPalette().empty());
  EXPECT_TRUE(windows.handleSelectionRequest(QorDbWindow::desc(), {window}, 0, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{window});
  // Reset, or the window's answer before would satisfy the check for the door.
  shown = false;
  EXPECT_TRUE(doors.handleSelectionRequest(QorDbDoor::desc(), {door}, 0, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPalette(), std::vector<KyDbObjectId>{door});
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
    // The dictionary lives in its own block, so it is closed before the command looks the style up
    // by name.
    QorDictDoorStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    // The arch is what gives the style a rise: with it the keyword asks for a value, where the
    // plain style answers with a message.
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
  // The second run does not type Auto. By thirds the door would stand at its offset from the first
  // one and not start at the cursor's 3000, so the mode must have come from the registry.
  const std::string said = runCommand("-QorDoorAdd", {"5900,0", "3000,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_NEAR(placed(doors[1]).along, 3000, 1e-9) << "at the cursor again: " << said;
  EXPECT_EQ(storedInt("DoorAdd", "InsertMode"), 1);
}

TEST_F(QorDoorAddTest, AFreeDoorStandsAtItsThresholdAboveTheCoordinateSystem)
{
  // The empty first answer places free. The point is given at height 0, so the 500 in the location
  // can come from the threshold alone.
  runCommand("-QorDoorAdd", {"", "THreshold", "500", "1000,1000,0", "0", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u);
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(door->location().isEqualTo({1000, 1000, 500}));
}

/// The live dimensions of a door 900 wide framed 50 inside (1000 overall)
/// in one wall, without the neighbours a prompt would look for.
class WallDimensions : public QorOpeningDimensionPrompting<QorDbDoor> {
public:
  explicit WallDimensions(KyDbObjectId wall) : QorOpeningDimensionPrompting(nullptr), mWall(wall) {}
  // A null id gives an empty guard, which is how the tests stand for a prompt without a wall.
  KyDbOpenGuard<QorDbWall> openWall() const override { return {mWall, KyDbOpenMode::eForRead}; }
  // These two numbers have to agree with the doors addDoor makes: 900 plus a frame of 50 on both
  // sides. The measured edges then lie 50 and 950 from the start side.
  double openingWidth() const override { return 1000; }
  double frameInset() const override { return 50; }

private:
  KyDbObjectId mWall;
};

class QorOpeningDimensionsTest : public QorDoorAddTest {
protected:
  /// A framed door with its start side `along` the wall, flipped along it or not.
  KyDbObjectId addDoor(KyDbObjectId wall, double along, bool flipped)
  {
    auto door = std::make_unique<QorDbDoor>();
    EXPECT_EQ(door->setWidth(900), Kymo::eOk);
    EXPECT_EQ(door->setFrameWidth(50), Kymo::eOk);
    // The anchor is handed over while the door is not yet in the drawing, and the offset set on it
    // is that of the door's start side.
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(along);
    anchor->setFlipX(flipped);
    EXPECT_EQ(door->setAnchor(std::move(anchor)), Kymo::eOk);
    const KyDbObjectId id = add(std::move(door));
    // Brings the coordinate system in line with the anchor. The tests derive their sample points
    // from location(), which would otherwise not show where the door stands.
    KyDbOpenGuard<QorDbDoor>(id, KyDbOpenMode::eForWrite)->updateEcs(true);
    return id;
  }
};

struct TypedCase {
  const char* name;
  // What the cursor or a typed value marks: 0 the near measured edge, 1 the centre, 2 the far
  // measured edge.
  int measureTo;
  // 1 is the mode the Auto keyword stores, 0 is placing by the offset.
  int insertMode;
  bool flipped;
  int dimension; // 1, 2 or 3
  double value;
  // Worked out from the typed value and the point it measures to, so that a flipped door gives the
  // same number as an unflipped one.
  double startSide; // where the door's start side goes
};
// A 5000 wall, the door's start side at 2000, its measured edges 50 inside.
const TypedCase kTypedCases[] = {
    {"firstToTheMeasuredEdge", 0, 0, false, 1, 1200, 1150},
    {"firstToTheCentre", 1, 0, false, 1, 1200, 700},
    {"firstToTheFarEdgeBySideInAutoOnly", 2, 0, false, 1, 1200, 1150},
    {"firstToTheFarEdgeWithAuto", 2, 1, false, 1, 1200, 250},
    {"firstFlippedShiftsByTheWidth", 0, 0, true, 1, 1200, 1150},
    {"firstToTheCentreFlipped", 1, 0, true, 1, 1200, 700},
    {"lastFromTheMeasuredEdge", 0, 0, false, 3, 500, 3550},
    {"lastFromTheCentre", 1, 0, false, 3, 500, 4000},
    {"lastFlippedShiftsBackByTheWidth", 0, 0, true, 3, 500, 3550},
    {"middleMovesNothing", 0, 0, false, 2, 300, 2000},
};

// A first value of 1200 puts the near edge there and the start side at 1150, the centre gives 1200
// - 500 = 700, the far edge 1200 - 950 = 250. The last one counts back from 5000: 500 puts the far
// edge at 4500, hence 4500 - 950 = 3550, and the centre 4000.
TEST_F(QorOpeningDimensionsTest, ATypedValueMovesTheDoorByWhatItMeasures)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addDoor(wall, 2000, c.flipped);
    WallDimensions dims(wall);
    dims.setMeasureTo(c.measureTo);
    {
      KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
      const KyGePoint3d sample = door->location() + KyGeVector3d(0, 100, 0);
      // Has to come before setValue: the typed value is applied to a dimension as it was last
      // shown for this door, mode and cursor.
      ASSERT_EQ(dims.updateDimensions(*door.get(), c.insertMode, sample), Kymo::eOk);
      // The cases name the dimensions 1 to 3 as the user does, hence the - 1 where the array is
      // used.
      QorEditDimensionLength* typed[] = {&dims.dim1(), &dims.dim2(), &dims.dim3()};
      KyGePoint3d position = sample;
      // The dimension is told apart by its dimData, so the value reaches the same code as one
      // typed into the field.
      EXPECT_EQ(dims.setValue(*door.get(), typed[c.dimension - 1]->dimData(), c.value, c.insertMode,
                              position),
                Kymo::eOk);
    }
    // The block above has closed the door by now, so placed() can open it for reading.
    EXPECT_NEAR(placed(id).along, c.startSide, 1e-6);
    EXPECT_EQ(placed(id).flipX, c.flipped) << "the hinge stays";
  }
}

/// The same dimensions with neighbours leaving the door 1000 to 4000 free.
class SpannedWallDimensions : public WallDimensions {
public:
  using WallDimensions::WallDimensions;
  // Replaces the search for neighbours with a fixed span, so the limits are known without placing
  // other openings.
  void limitCurveToFreeSpan(QorOpeningSpan& curve) override { curve = {1000, 4000}; }
};

// A 5000 wall free from 1000 to 4000, the door 1000 overall, its start side at 2000.
const TypedCase kPastTheSpanCases[] = {
    {"firstWithinTheSpanGoesThere", 0, 0, false, 1, 500, 1450},
    {"firstPastTheSpansEndStopsAtIt", 0, 0, false, 1, 5000, 3000},
    {"firstBeforeTheSpansStartStopsAtIt", 0, 0, false, 1, -800, 1000},
    {"firstFlippedPastTheSpansEndStopsAtIt", 0, 0, true, 1, 5000, 3000},
    {"firstToTheCentrePastTheSpansEnd", 1, 0, false, 1, 4000, 3000},
    {"lastPastTheSpansStartStopsAtIt", 0, 0, false, 3, 5000, 1000},
    {"lastFlippedPastTheSpansStartStopsAtIt", 0, 0, true, 3, 5000, 1000},
};

// Values count from the free span's ends and not the wall's: 500 gives 1000 + 500 - 50 = 1450. A
// door 1000 wide can start between 1000 and 3000 here, so 5000, which asks for 5950, stops at 3000
// and -800, which asks for 150, stops at 1000.
TEST_F(QorOpeningDimensionsTest, ATypedValueKeepsTheDoorInItsFreeSpan)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  // The hinge is flipped in some cases because a flipped door is turned about its width, and the
  // limit has to hold for the span it covers, not for its origin.
  for (const TypedCase& c : kPastTheSpanCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addDoor(wall, 2000, c.flipped);
    SpannedWallDimensions dims(wall);
    dims.setMeasureTo(c.measureTo);
    {
      KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
      const KyGePoint3d sample = door->location() + KyGeVector3d(0, 100, 0);
      ASSERT_EQ(dims.updateDimensions(*door.get(), c.insertMode, sample), Kymo::eOk);
      QorEditDimensionLength* typed[] = {&dims.dim1(), &dims.dim2(), &dims.dim3()};
      KyGePoint3d position = sample;
      dims.setValue(*door.get(), typed[c.dimension - 1]->dimData(), c.value, c.insertMode,
                    position);
    }
    EXPECT_NEAR(placed(id).along, c.startSide, 1e-6);
  }
}

TEST_F(QorOpeningDimensionsTest, PlacedByOffsetTheOuterDimensionsMeasureToTheMeasuredEdges)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId id = addDoor(wall, 2000, false);
  WallDimensions dims(wall);
  dims.setMeasureTo(2); // the far side counts only when the cursor places it
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(dims.updateDimensions(*door.get(), 0, {2000, 100, 0}), Kymo::eOk);
  // The door covers 2000 .. 3000 with its frame, so its measured edges are 2050 and 2950. With the
  // far side counted, the first dimension would end at 2950 instead.
  EXPECT_TRUE(dims.dim1().end().isEqualTo({2050, 0, 0}));
  EXPECT_TRUE(dims.dim3().start().isEqualTo({2950, 0, 0}));
}

TEST_F(QorOpeningDimensionsTest, FromAReferencePointOnlyTheFirstShowsAndCountsBackwards)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId id = addDoor(wall, 2000, false);
  WallDimensions dims(wall);
  dims.setRefPointOn(true);
  // Given 500 beside the wall, so that projecting it makes a visible difference to the base point.
  dims.setRefPoint({3000, 500, 0});
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(dims.updateDimensions(*door.get(), 0, {2000, 100, 0}), Kymo::eOk);
  EXPECT_TRUE(dims.basePoint().isEqualTo({3000, 0, 0})) << "the point projected on the wall";
  // The mask picks three flags and the comparison wants exactly two of them, so this also says
  // that the first dimension is not invisible.
  EXPECT_EQ(dims.dim1().flags() & (QorEditDimension::kEditable | QorEditDimension::kInvisible |
                                   QorEditDimension::kFocal),
            QorEditDimension::kEditable | QorEditDimension::kFocal);
  EXPECT_TRUE(dims.dim2().flags() & QorEditDimension::kInvisible);
  EXPECT_TRUE(dims.dim3().flags() & QorEditDimension::kInvisible);
  EXPECT_FALSE(dims.dim3().flags() & QorEditDimension::kEditable);
  EXPECT_TRUE(dims.dim1().end().isEqualTo({2050, 0, 0})) << "to the measured edge";
  // The door lies before the point: 1200 from it is 1200 towards the wall's start.
  KyGePoint3d position;
  dims.setValue(*door.get(), dims.dim1().dimData(), 1200, 0, position);
  // Closed by hand, since placed() on the next line opens the same door again.
  door.close();
  // Counted from 3000 towards the start the measured edge comes to 1800, and the start side lies
  // 50 before it, at 1750.
  EXPECT_NEAR(placed(id).along, 3000 - 1200 - 50, 1e-6);
}

TEST_F(QorOpeningDimensionsTest, AnArcWallShowsNoDimensionsAndIgnoresValues)
{
  auto arc = std::make_unique<QorDbWall>();
  arc->setDatabaseDefaults(drawing());
  // An arc through three points, from 0 to 5000 over a rise of 1000: the dimensions measure along
  // a straight line and have nothing to show on it.
  ASSERT_EQ(arc->setArc({0, 0, 0}, {2500, 1000, 0}, {5000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  const KyDbObjectId wall = add(std::move(arc));
  const KyDbObjectId id = addDoor(wall, 2000, false);
  const double before = placed(id).along;
  WallDimensions dims(wall);
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
  // An arc is no error: the answer is eOk with the dimensions hidden and not editable, whereas a
  // missing wall below answers eNullPtr.
  EXPECT_EQ(dims.updateDimensions(*door.get(), 0, door->location()), Kymo::eOk);
  for (QorEditDimensionLength* dim : {&dims.dim1(), &dims.dim2(), &dims.dim3()}) {
    EXPECT_TRUE(dim->flags() & QorEditDimension::kInvisible);
    EXPECT_FALSE(dim->flags() & QorEditDimension::kEditable);
  }
  KyGePoint3d position;
  // The value is accepted without effect, and the place compared after closing must be the one
  // from before.
  EXPECT_EQ(dims.setValue(*door.get(), dims.dim1().dimData(), 1200, 0, position), Kymo::eOk);
  door.close();
  EXPECT_NEAR(placed(id).along, before, 1e-9);
  WallDimensions none{KyDbObjectId()};
  KyDbOpenGuard<QorDbDoor> again(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(none.updateDimensions(*again.get(), 0, {}), Kymo::eNullPtr) << "no wall";
}

TEST_F(QorOpeningDimensionsTest, TypedAtTheCommandLineTheFirstDimensionPlacesTheDoor)
{
  addWall({0, 0, 0}, {5000, 0, 0});
  // At the prompt "dim" is followed by the number of the dimension and its value. The first door
  // starts at 1200. After Cyclemeasureto 3600 is the centre, so the second starts at 3150, and the
  // middle dimension takes no value any more.
  const std::string said =
      runCommand("-QorDoorAdd", {"2500,0", "dim", "1", "1200", "Cyclemeasureto", "dim", "1", "3600",
                                 "dim", "2", "300", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_NEAR(placed(doors[0]).along, 1200, 1e-6) << said;
  EXPECT_NEAR(placed(doors[1]).along, 3600 - 450, 1e-6) << "its centre at 3600";
  EXPECT_NE(said.find("No dynamic dimension of that number takes a value."), std::string::npos)
      << "the middle one measuring to the centre is hidden";
}

TEST_F(QorOpeningDimensionsTest, AReferencePointIsPickedShownAndGoesWithTheCommand)
{
  addWall({0, 0, 0}, {5000, 0, 0});
  // Turning the point off while none is on is no keyword of this prompt, so the answer is
  // rejected.
  const std::string refused = runCommand("-QorDoorAdd", {"2500,0", "REferencepointoff", ""});
  EXPECT_NE(refused.find("keyword required"), std::string::npos) << refused;
  // Emptied first, so the last preview looked at below belongs to the run that follows.
  kyedClearJigPreviews();
  const std::string said =
      runCommand("-QorDoorAdd", {"2500,0", "REferencepointon", "3000,500", "dim", "1", "1200",
                                 "REferencepointoff", "^C"});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u) << said;
  // The default door, 900 wide, is centred at 2500: its start side 1200 before the point.
  EXPECT_NEAR(placed(doors[0]).along, 3000 - 1200, 1e-6) << said;
  ASSERT_FALSE(kyedJigPreviews().empty());
  const std::string drawn = kygiDumpDisplayList(kyedJigPreviews().back().picture);
  EXPECT_NE(drawn.find("c=1 "), std::string::npos) << "the red line: " << drawn;
  // The line is drawn from the picked point to its projection on the wall, which for a wall along
  // y = 0 keeps x and drops y to 0.
  EXPECT_NE(drawn.find("(3000,500,0) (3000,0,0)"), std::string::npos) << drawn;
  ASSERT_TRUE(kyedCurrentInputPoints());
  // The monitor that draws the line must be gone after the command, or it would go on drawing in
  // later ones. The run below checks the same for a command left by cancel while the point is
  // still on.
  EXPECT_EQ(kyedCurrentInputPoints()->pointMonitorCount(), 0u);
  runCommand("-QorDoorAdd", {"2500,0", "REferencepointon", "3000,500", "^C"});
  EXPECT_EQ(kyedCurrentInputPoints()->pointMonitorCount(), 0u) << "Esc took it away";
  EXPECT_EQ(QorMonitorOpeningDimension::desc()->name(), std::string("QorMonitorOpeningDimension"));
}

TEST_F(QorOpeningDimensionsTest, FlippingTwiceRestoresEachDoorsFlagsAndAFreeDoorsPlace)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId plain = addDoor(wall, 500, false);
  // Starts out flipped, so that a command which sets the flag instead of toggling it would be
  // noticed.
  const KyDbObjectId flipped = addDoor(wall, 2500, true);
  auto loose = std::make_unique<QorDbDoor>();
  // The swing flip moves a free door by this depth, so it needs a value that can be recognised:
  // 3000 + 120 = 3120.
  ASSERT_EQ(loose->setFrameDepth(120), Kymo::eOk);
  loose->setLocation({1000, 3000, 0});
  const KyDbObjectId free = add(std::move(loose));
  const auto ecsOf = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    door->getEcs(ecs);
    return ecs;
  };
  const KyGeMatrix3d freeBefore = ecsOf(free);
  const double plainAlong = placed(plain).along;
  runCommand("QorOpeningFlipHinge", {"all", ""});
  EXPECT_TRUE(placed(plain).flipX);
  EXPECT_FALSE(placed(flipped).flipX) << "each toggles its own flag";
  // In a wall the flip changes the anchor's flag and leaves its offset. A free door has no anchor,
  // so its coordinate system itself is turned and moved.
  EXPECT_NEAR(placed(plain).along, plainAlong, 1e-6) << "it stays in its span";
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecsOf(free).getCoordSystem(origin, x, y, z);
  // The door stands from 1000 to 1900 along x. Turning its X axis round without moving the origin
  // would lay it over 100 to 1000, so the origin goes to the other jamb.
  EXPECT_TRUE(origin.isEqualTo({1900, 3000, 0})) << "moved by its width along X";
  EXPECT_TRUE(x.isEqualTo(-KyGeVector3d::kXAxis));
  runCommand("QorOpeningFlipHinge", {"all", ""});
  EXPECT_FALSE(placed(plain).flipX);
  EXPECT_TRUE(placed(flipped).flipX);
  // Two flips have to cancel out in the whole matrix, origin and axes, not only in the flags.
  EXPECT_TRUE(ecsOf(free).isEqualTo(freeBefore));
  runCommand("QorOpeningFlipSwing", {"all", ""});
  EXPECT_TRUE(placed(plain).flipY);
  ecsOf(free).getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo({1000, 3120, 0})) << "moved by its frame depth along Y";
  runCommand("QorOpeningFlipSwing", {"all", ""});
  EXPECT_FALSE(placed(plain).flipY);
  EXPECT_TRUE(ecsOf(free).isEqualTo(freeBefore));
}

TEST_F(QorOpeningDimensionsTest, TheReferenceLineIsShownOnceAndWithoutAWallThePointStays)
{
  WallDimensions none{KyDbObjectId()};
  // With no wall there is no line to project on, and the point comes back unchanged.
  EXPECT_TRUE(none.projectOnHostLine({300, 400, 0}, {}).isEqualTo({300, 400, 0}));
  ASSERT_TRUE(kyedCurrentInputPoints());
  none.showRefMonitor({0, 500, 0}, {0, 0, 0});
  // A second call replaces the line shown before. Adding to it would leave a monitor behind that
  // removeRefMonitor no longer knows.
  none.showRefMonitor({10, 500, 0}, {10, 0, 0});
  EXPECT_EQ(kyedCurrentInputPoints()->pointMonitorCount(), 1u) << "one line, not two";
  none.removeRefMonitor();
  EXPECT_EQ(kyedCurrentInputPoints()->pointMonitorCount(), 0u);
  // The pointer is cleared together with the monitor, so it does not dangle after the removal.
  EXPECT_EQ(none.refMonitor(), nullptr);
}

TEST_F(QorOpeningDimensionsTest, FlipsAndThePercentageLeaveANewerDrawingAlone)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId door = addDoor(wall, 500, false);
  const double percent = placed(door).openPercent;
  markNewer();
  for (const char* name : {"QorOpeningFlipHinge", "QorOpeningFlipSwing", "QorOpeningPercent"}) {
    SCOPED_TRACE(name);
    // Answers are offered although none should be used: a command that did ask would take them,
    // change the door and leave its mark in the output.
    const std::string said = runCommand(name, {"all", "", "Toggle", ""});
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
    EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
  }
  EXPECT_FALSE(placed(door).flipX);
  EXPECT_FALSE(placed(door).flipY);
  EXPECT_EQ(placed(door).openPercent, percent);
}

struct PercentCase {
  const char* name;
  std::deque<std::string> answers; // after the selection
  // For doors starting at 70 the toggles give 25, 0, 100 and 50 in turn. A toggle is written at
  // once, so a cancel after it keeps the new value, while a cancel before the first leaves 70.
  double percent;
};
const PercentCase kPercentCases[] = {
    {"toggleFourTimesThenEnter", {"Toggle", "Toggle", "Toggle", "Toggle", ""}, 50},
    {"oneToggleShownAtOnceKeptOnCancel", {"Toggle", "^C"}, 25},
    {"twoToggles", {"Toggle", "Toggle", "^C"}, 0},
    {"threeToggles", {"Toggle", "Toggle", "Toggle", "^C"}, 100},
    {"aTypedValueOutOfRangeIsAskedAgain", {"120", "-5", "30"}, 30},
    {"cancelledAtOnceChangesNothing", {"^C"}, 70},
};

TEST_F(QorOpeningDimensionsTest, TheOpenPercentageTogglesOnEverySelectedDoor)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  for (const PercentCase& c : kPercentCases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray doors = {addDoor(wall, 500, false), addDoor(wall, 2500, false)};
    // Set to 70, which is none of the toggled values, so an unchanged door can be told from a
    // changed one.
    for (KyDbObjectId id : doors)
      KyDbOpenGuard<QorDbDoor>(id, KyDbOpenMode::eForWrite)->setOpenPercent(70);
    std::deque<std::string> answers = c.answers;
    // Pushed to the front, the two handles come before the case's answers. Their order is
    // reversed, which does not matter to a selection.
    for (KyDbObjectId id : doors)
      answers.push_front(id.handle().text());
    // Goes right behind the two handles and ends the selection, so the case's answers reach the
    // question for the percentage.
    answers.insert(answers.begin() + 2, "");
    const std::string said = runCommand("QorOpeningPercent", answers);
    for (KyDbObjectId id : doors)
      EXPECT_EQ(placed(id).openPercent, c.percent) << said;
  }
  EXPECT_EQ(QorUiCmdOpenFiller::nextToggle(33), 50) << "any other value goes to 50";
}

/// The door's dimensions at a raised insertion height, as a window's sill is.
class RaisedDimensions : public WallDimensions {
public:
  using WallDimensions::WallDimensions;
  // Far from the 0 at which addDoor leaves the sill, so a height that was not carried over shows
  // at once.
  double insertionHeight() const override { return 900; }
};

TEST_F(QorOpeningDimensionsTest, ATypedValueKeepsThePreviewAtItsInsertionHeight)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  // The create prompt's preview: in no drawing, its anchor its own.
  QorDbDoor door;
  ASSERT_EQ(door.setWidth(900), Kymo::eOk);
  ASSERT_EQ(door.setFrameWidth(50), Kymo::eOk);
  // The preview owns this anchor and neither of them is in the drawing, so the door has to be read
  // through openAnchor and not by an id as placed() does.
  auto own = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  own->setCurve(wall);
  own->xAnchor().setOffset(2000);
  ASSERT_EQ(door.setAnchor(std::move(own)), Kymo::eOk);
  door.updateEcs(true);
  RaisedDimensions dims(wall);
  const KyGePoint3d sample = door.location() + KyGeVector3d(0, 100, 0);
  ASSERT_EQ(dims.updateDimensions(door, 0, sample), Kymo::eOk);
  KyGePoint3d position = sample;
  dims.setValue(door, dims.dim1().dimData(), 1200, 0, position);
  const auto* anchor = QorDbAnchorOpeningBaseToWall::cast(door.openAnchor());
  ASSERT_NE(anchor, nullptr);
  // The wall's length is given as a number, since the span is computed here without opening the
  // wall.
  const QorWallOpeningSpan span =
      qorOpeningSpan(*anchor, 5000, door.overallWidth(), door.overallHeight());
  door.closeAnchor();
  // The same 1200 - 50 as for a door in the drawing: being a preview changes nothing along the
  // wall.
  EXPECT_NEAR(span.start, 1150, 1e-6);
  EXPECT_NEAR(span.bottom, 900, 1e-6) << "it stands at the height the prompt asks for";
}

TEST_F(QorOpeningDimensionsTest, ATypedValueSetsTheHeightOfADoorKeptInTheDrawingToo)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId id = addDoor(wall, 2000, false);
  RaisedDimensions dims(wall);
  {
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
    const KyGePoint3d sample = door->location() + KyGeVector3d(0, 100, 0);
    ASSERT_EQ(dims.updateDimensions(*door.get(), 0, sample), Kymo::eOk);
    KyGePoint3d position = sample;
    // Moving along the wall also has to write the height into the anchor. The door began with its
    // sill at 0 and the dimensions ask for 900.
    ASSERT_EQ(dims.setValue(*door.get(), dims.dim1().dimData(), 1200, 0, position), Kymo::eOk);
  }
  // Opened again for reading after the write guard is gone, so the values are those kept in the
  // drawing.
  KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForRead);
  const auto* anchor = QorDbAnchorOpeningBaseToWall::cast(door->openAnchor());
  ASSERT_NE(anchor, nullptr);
  const QorWallOpeningSpan span =
      qorOpeningSpan(*anchor, 5000, door->overallWidth(), door->overallHeight());
  door->closeAnchor();
  EXPECT_NEAR(span.start, 1150, 1e-6);
  EXPECT_NEAR(span.bottom, 900, 1e-6) << "its anchor is written, not only read";
}

// The rows of the table the first cases leave out: the last dimension
// measuring to the far edge measures as to the measured edge.
const TypedCase kMoreTypedCases[] = {
    {"lastToTheFarEdge", 2, 0, false, 3, 500, 3550},
    {"lastToTheFarEdgeWithAuto", 2, 1, false, 3, 500, 3550},
    {"lastToTheFarEdgeFlipped", 2, 0, true, 3, 500, 3550},
    {"lastFromTheCentreFlipped", 1, 0, true, 3, 500, 4000},
    {"lastFromTheCentreWithAuto", 1, 1, false, 3, 500, 4000},
};

// All the values are 500 from the end at 5000, so the point measured lies at 4500. To the near or
// the far edge the start side is 4500 - 950 = 3550, to the centre 4500 - 500 = 4000, whatever the
// flip or the mode.
TEST_F(QorOpeningDimensionsTest, TheLastDimensionMeasuresFromTheWallsEndToWhatItShows)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  for (const TypedCase& c : kMoreTypedCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addDoor(wall, 2000, c.flipped);
    WallDimensions dims(wall);
    dims.setMeasureTo(c.measureTo);
    {
      KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
      const KyGePoint3d sample = door->location() + KyGeVector3d(0, 100, 0);
      ASSERT_EQ(dims.updateDimensions(*door.get(), c.insertMode, sample), Kymo::eOk);
      KyGePoint3d position = sample;
      dims.setValue(*door.get(), dims.dim3().dimData(), c.value, c.insertMode, position);
    }
    EXPECT_NEAR(placed(id).along, c.startSide, 1e-6);
  }
}

struct AutoPointsCase {
  const char* name;
  int measureTo;
  // Positions along the wall. Measuring to the near edge, the last dimension starts where the door
  // ends if its near edge is at the cursor: 2500 + 900 = 3400.
  double dim1End, dim3Start;
  double dim2Start, dim2End; // NaN: the middle one is not shown
};
// The cursor 2500 along a 5000 wall; the door 1000 wide framed 50 inside.
const AutoPointsCase kAutoPointsCases[] = {
    {"toTheMeasuredEdge", 0, 2500, 3400, 2500, 3400},
    {"toTheCentre", 1, 2500, 2500, NAN, NAN},
    {"toTheFarEdgeTheMiddleOneHasNoLength", 2, 2500, 2500, 2500, 2500},
};

TEST_F(QorOpeningDimensionsTest, WithAutoTheFirstDimensionEndsAtTheCursorAndTheLastStartsAtTheDoor)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  for (const AutoPointsCase& c : kAutoPointsCases) {
    SCOPED_TRACE(c.name);
    // Put at 0 on purpose: with Auto the dimensions have to follow the cursor at 2500 and not the
    // place where the door still stands.
    const KyDbObjectId id = addDoor(wall, 0, false);
    WallDimensions dims(wall);
    dims.setMeasureTo(c.measureTo);
    KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(dims.updateDimensions(*door.get(), 1, {2500, 100, 0}), Kymo::eOk);
    EXPECT_TRUE(dims.dim1().start().isEqualTo({0, 0, 0}));
    EXPECT_NEAR(dims.dim1().end().x, c.dim1End, 1e-6);
    EXPECT_NEAR(dims.dim3().start().x, c.dim3Start, 1e-6);
    EXPECT_TRUE(dims.dim3().end().isEqualTo({5000, 0, 0}));
    // NaN cannot be found by comparing, hence isnan. The hidden dimension's points are not looked
    // at.
    if (std::isnan(c.dim2Start)) {
      EXPECT_TRUE(dims.dim2().flags() & QorEditDimension::kInvisible);
      continue;
    }
    EXPECT_FALSE(dims.dim2().flags() & QorEditDimension::kInvisible);
    EXPECT_NEAR(dims.dim2().start().x, c.dim2Start, 1e-6);
    EXPECT_NEAR(dims.dim2().end().x, c.dim2End, 1e-6);
  }
}

struct FromPointCase {
  const char* name;
  int measureTo;
  bool flipped; // the hinge flipped after the dimensions were shown
  // The point lies before the door here, so the distance counts forward: 500 + 1200 = 1700, less
  // 50 to the near edge, 500 to the centre or 950 to the far edge. The far edge counts from a
  // reference point even without Auto.
  double startSide;
};
// The point at 500, the door 1000 overall, its measured edges 50 inside:
// 1200 from the point to what the dimension shows, flipped or not.
const FromPointCase kFromPointCases[] = {
    {"toTheMeasuredEdge", 0, false, 1650}, {"toTheMeasuredEdgeFlipped", 0, true, 1650},
    {"toTheCentre", 1, false, 1200},       {"toTheCentreFlipped", 1, true, 1200},
    {"toTheFarEdge", 2, false, 750},       {"toTheFarEdgeFlipped", 2, true, 750},
};

TEST_F(QorOpeningDimensionsTest, FromAReferencePointTheDoorGoesAtTheTypedDistanceFlippedOrNot)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  for (const FromPointCase& c : kFromPointCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addDoor(wall, 2000, false);
    WallDimensions dims(wall);
    dims.setRefPointOn(true);
    dims.setRefPoint({500, 500, 0});
    dims.setMeasureTo(c.measureTo);
    {
      KyDbOpenGuard<QorDbDoor> door(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(dims.updateDimensions(*door.get(), 0, {2000, 100, 0}), Kymo::eOk);
      if (c.flipped)
        QorUiCmdOpeningBase::flipOpening(*door.get(), QorOpeningFlip::kHinge);
      KyGePoint3d position;
      dims.setValue(*door.get(), dims.dim1().dimData(), 1200, 0, position);
    }
    EXPECT_NEAR(placed(id).along, c.startSide, 1e-6);
    EXPECT_EQ(placed(id).flipX, c.flipped);
  }
}
TEST_F(QorOpeningDimensionsTest, TheHingeFlipLeavesDoorsOnLockedLayersAndNewerDrawingsAlone)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId open = addDoor(wall, 500, false);
  const KyDbObjectId kept = addDoor(wall, 2500, false);
  // Makes the layer named Locked that the next line uses. The layer is set on the second door
  // alone, so the flip of the first shows that the command did run.
  addLockedLayer();
  ASSERT_EQ(KyDbOpenGuard<QorDbDoor>(kept, KyDbOpenMode::eForWrite)->setLayer("Locked"), Kymo::eOk);
  const std::string said = runCommand("QorOpeningFlipHinge", {"all", ""});
  EXPECT_TRUE(placed(open).flipX) << said;
  EXPECT_FALSE(placed(kept).flipX) << "on a locked layer: " << said;

  markNewer();
  // No answers are given: the command has to say its message and end before it selects anything.
  const std::string refused = runCommand("QorOpeningFlipHinge", {});
  EXPECT_NE(refused.find(qorEdifexText(3739).substr(1)), std::string::npos) << refused;
  EXPECT_EQ(refused.find("asked:"), std::string::npos) << "no selection asked: " << refused;
  EXPECT_TRUE(placed(open).flipX) << "a newer drawing is left as it was";
}

TEST_F(QorOpeningDimensionsTest, ADoorFlippedInItsWallStandsAsOnePlacedFlipped)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {5000, 0, 0});
  const KyDbObjectId door = addDoor(wall, 1500, false);
  // The two doors share one place in the wall, so their coordinate systems can differ by the flip
  // alone.
  const KyDbObjectId mirror = addDoor(wall, 1500, true);
  const auto ecsOf = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbDoor> opened(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    opened->getEcs(ecs);
    return ecs;
  };
  // Checked beforehand, or the equality at the end could hold without the flip having done
  // anything.
  ASSERT_FALSE(ecsOf(door).isEqualTo(ecsOf(mirror)));
  {
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForWrite);
    QorUiCmdOpeningBase::flipOpening(*opened.get(), QorOpeningFlip::kHinge);
  }
  EXPECT_TRUE(ecsOf(door).isEqualTo(ecsOf(mirror))) << "its coordinate system follows the anchor";
}

/// What an opening placed with no saved values looks like, by drawing kind.
struct FirstOpeningCase {
  const char* name;
  bool imperial;
  bool door;
  // In the drawing's own unit: 240 for the imperial cases, 6000 for the metric one.
  double wallLength;
  double height;     // NaN: the element's own
  // At most one of the two is given in a case: a door and a metric window are held by the sill, an
  // imperial window by its head, and the other follows from the height.
  double sill, head; // NaN: not pinned
  double openPercent;
};
const double kNotPinned = std::nan("");
const FirstOpeningCase kFirstOpenings[] = {
    {"imperialDoor", true, true, 240, 84, 0, kNotPinned, 50},
    {"metricWindow", false, false, 6000, kNotPinned, 1000, kNotPinned, 0},
    // An imperial window is held by its head.
    {"imperialWindow", true, false, 240, kNotPinned, kNotPinned, 80, 0},
};

class QorFirstOpeningTest : public QorDoorAddTest,
                            public ::testing::WithParamInterface<FirstOpeningCase> {};

TEST_P(QorFirstOpeningTest, TakesTheDefaultsOfTheDrawingsKind)
{
  const FirstOpeningCase& c = GetParam();
  if (c.imperial) {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
    // Opened without a guard, so it is closed by hand before the registry and the command read the
    // unit.
    setUp->close();
    // The imperial values have a key of their own: none left by another test.
    for (const char* section : {"DoorAdd", "WindowAdd"}) {
      const QorRegDefsUi registry(drawing(), qorEdifexApp(), section);
      // Makes sure the unit change took effect, since unitKey() has to be the imperial one for the
      // clearing below to reach the right values.
      ASSERT_TRUE(registry.isImperial());
      for (const char* name : {"Width", "Height", "Rise", "Leaf", "InsertHt", "Offset", "isSillHt"})
        registry.registryInfo()->setString(registry.unitKey(), name, nullptr);
    }
  }
  addWall({0, 0, 0}, {c.wallLength, 0, 0});
  // The cursor is at the middle of the wall, so the opening is placed in the middle third whatever
  // the unit.
  const std::string half = std::to_string(c.wallLength / 2);
  const std::string said =
      runCommand(c.door ? "-QorDoorAdd" : "-QorWindowAdd", {half + ",0", half + ",5", ""});
  const KyDbObjectIdArray made = c.door ? openings<QorDbDoor>() : openings<QorDbWindow>();
  ASSERT_EQ(made.size(), 1u) << said;
  const Placed got = placed(made[0]);
  KyDbOpenGuard<QorDbOpenFiller> opening(made[0], KyDbOpenMode::eForRead);
  // A NaN leaves out the check, for sizes that belong to the element itself and not to the
  // command's defaults.
  if (!std::isnan(c.height)) {
    EXPECT_EQ(got.height, c.height);
  }
  if (!std::isnan(c.sill)) {
    EXPECT_NEAR(got.sill, c.sill, 1e-9);
  }
  if (!std::isnan(c.head)) {
    EXPECT_NEAR(got.sill + opening->overallHeight(), c.head, 1e-9);
  }
  EXPECT_EQ(got.openPercent, c.openPercent);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorFirstOpeningTest, ::testing::ValuesIn(kFirstOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDoorAddTest, EnterAtTheRotationPromptTakesTheRotationOffered)
{
  // The first empty answer chooses no host. The second door's empty answer to the rotation takes
  // the 90 of the first, and the last one ends the command.
  const std::string said = runCommand("-QorDoorAdd", {"", "1000,1000", "90", "3000,1000", "", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  KyDbOpenGuard<QorDbDoor> second(doors[1], KyDbOpenMode::eForRead);
  EXPECT_TRUE(second->location().isEqualTo({3000, 1000, 0}));
  EXPECT_NEAR(second->rotation(), M_PI / 2, 1e-9) << "the last rotation given is offered";
}

TEST_F(QorDoorAddTest, AWindowAddedLikeAnotherKeepsItsSill)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorWindowAdd", {"5900,0", "SIll", "900", "1500,50", ""});
  const KyDbObjectId first = openings<QorDbWindow>().front();
  // The records are kept across commands, so the test counts from here and not from zero.
  const std::size_t toldBefore = qorElementCopyRecords().size();
  const std::string said =
      runCommand("QorWindowAddSelected", {first.handle().text(), "4500,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 2u) << said;
  EXPECT_NEAR(placed(windows[1]).sill, 900.0, 1e-9);
  // The copy service hears of the new window with the one it is like.
  ASSERT_EQ(qorElementCopyRecords().size(), toldBefore + 1);
  // The pair names the source first and the new window second.
  EXPECT_EQ(qorElementCopyRecords().back(), std::make_pair(first, windows[1]));
}

TEST_F(QorDoorAddTest, TheThirdsAreThoseOfTheFreeSpanBetweenNeighbours)
{
  addWall({0, 0, 0}, {5000, 0, 0});
  // The first door stands from 100 to 1000: the second's span is 1000 .. 5000,
  // and 1800 lies in its first third.
  const std::string said = runCommand(
      "-QorDoorAdd", {"2500,0", "WIdth", "900", "OFfset", "100", "200,100", "1800,100", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_NEAR(placed(doors[0]).along, 100, 1e-9);
  EXPECT_NEAR(placed(doors[1]).along, 1100, 1e-9) << "the offset from the neighbour";
  EXPECT_EQ(placed(doors[1]).justification, 1);
}

TEST_F(QorDoorAddTest, AWindowHeldByItsHeadIsNotLimitedByOneAboveIt)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  // A high window from 3000 along the wall, its sill at 2200.
  auto high = std::make_unique<QorDbWindow>();
  ASSERT_EQ(high->setWidth(1000), Kymo::eOk);
  const KyDbObjectId highId = add(std::move(high));
  {
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(3000);
    // The sill of the high window is above the new one's head at 2100, so the two share no height.
    anchor->zAnchor().setOffset(2200);
    KyDbOpenGuard<QorDbWindow> window(highId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(window->setAnchor(std::move(anchor)), Kymo::eOk);
  }
  // Its head at 2100, the new window stands below it: the whole wall is its span.
  const std::string said = runCommand("-QorWindowAdd", {"5900,0", "HEAd", "2100", "2500,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 2u) << said;
  const KyDbObjectId added = windows[0] == highId ? windows[1] : windows[0];
  KyDbOpenGuard<QorDbWindow> window(added, KyDbOpenMode::eForRead);
  // Limited by the high window, the span would be 0 .. 3000 and 2500 its last third. On the whole
  // wall 2500 lies in the middle third, 2000 .. 4000, and the window is centred.
  EXPECT_NEAR(placed(added).along, (6000 - window->overallWidth()) / 2, 1e-9) << said;
  EXPECT_NEAR(placed(added).sill + window->overallHeight(), 2100, 1e-9);
}

TEST_F(QorDoorAddTest, MatchingAWindowsHeadHoldsTheNewOneByThatHead)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand("-QorWindowAdd", {"5900,0", "SIll", "1100", "1500,50", ""});
  const KyDbObjectId first = openings<QorDbWindow>().front();
  runCommand("-QorWindowAdd",
             {"5900,0", "SIll", "500", "Match", first.handle().text(), "HEAd", "4500,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 2u);
  KyDbOpenGuard<QorDbWindow> matched(first, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbWindow> added(windows[1], KyDbOpenMode::eForRead);
  // Heads are compared and not sills, because the new window is held by its head and its sill
  // follows from its own height.
  EXPECT_NEAR(placed(windows[1]).sill + added->overallHeight(), 1100 + matched->overallHeight(),
              1e-9);
}

// Two parallel edges 3000 apart: a door is placed by the thirds of the free
// span of the edge nearest the cursor, and only doors on that edge limit it.
TEST_F(QorDoorAddTest, ADoorOnASpaceBoundaryStandsOnTheNearestEdgeByThirdsOfItsFreeSpan)
{
  const KyDbObjectId boundary = addBoundary({{{0, 0}, {4000, 0}}, {{0, 3000}, {4000, 3000}}});
  const std::string said =
      runCommand("-QorDoorAdd", {boundary.handle().text(), "WIdth", "900", "THreshold", "150",
                                 "OFfset", "100", "200,2950", "1500,50", "3000,50", ""});
  EXPECT_EQ(said.find("placed free"), std::string::npos) << said;
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 3u) << said;
  const QorSpaceBoundaryAnchorData first = onEdge(doors[0], boundary);
  EXPECT_EQ(first.edgeId, 2) << "the edge nearest the cursor";
  EXPECT_NEAR(first.alongOffset, 100, 1e-9) << "its first third: the offset from its start";
  EXPECT_EQ(first.upOffset, 150) << "at its threshold";
  // The first door, on the other edge, leaves the whole of edge 1 free:
  // 1500 lies in its middle third.
  const QorSpaceBoundaryAnchorData second = onEdge(doors[1], boundary);
  EXPECT_EQ(second.edgeId, 1);
  EXPECT_NEAR(second.alongOffset, (4000 - 900) / 2.0, 1e-9);
  // The second limits the third's span to 2450 .. 4000; 3000 is 550 into
  // it, in its middle third.
  const QorSpaceBoundaryAnchorData third = onEdge(doors[2], boundary);
  EXPECT_EQ(third.edgeId, 1);
  // The free 1550 has thirds of about 517, so 550 is just past the first. Centred, the door leaves
  // 325 on either side and starts at 2775.
  EXPECT_NEAR(third.alongOffset, 2450 + (1550 - 900) / 2.0, 1e-9);
  KyDbOpenGuard<QorDbDoor> door(doors[2], KyDbOpenMode::eForRead);
  EXPECT_TRUE(door->location().isEqualTo({2775, 0, 150}))
      << door->location().x << ", " << door->location().y << ", " << door->location().z;
}

// On an edge along x, a window 1000 wide: the cursor past the middle of its
// span below the edge turns its hinge to its far jamb and its swing to the
// cursor's side, the window standing where it stood unflipped; one with the
// cursor before its middle above the edge keeps both.
TEST_F(QorDoorAddTest, AWindowOnASpaceBoundarySwingsToTheCursorsSideAndHingesAtTheJambItPassed)
{
  const KyDbObjectId boundary = addBoundary({{{0, 0}, {4000, 0}}});
  const std::string said =
      runCommand("-QorWindowAdd", {boundary.handle().text(), "WIdth", "1000", "SIll", "900",
                                   "OFfset", "150", "2500,-50", "200,50", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 2u) << said;
  // Takes the place from the anchor and the origin and Y axis from the coordinate system, so a
  // flip has to be right in both. An ASSERT in here leaves this lambda and not the test.
  const auto expectPlaced = [&](KyDbObjectId id, double along, bool flipX, bool flipY,
                                double originX, double yAxis) {
    KyDbOpenGuard<QorDbWindow> window(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(window);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> anchor(window->anchorId(),
                                                                KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    EXPECT_NEAR(anchor->alongOffset(), along, 1e-9);
    EXPECT_EQ(anchor->flipX(), flipX) << "the hinge";
    EXPECT_EQ(anchor->flipY(), flipY) << "the swing";
    EXPECT_FALSE(anchor->measuredFromEnd());
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    window->ecsMatrix()->getCoordSystem(origin, x, y, z);
    EXPECT_NEAR(origin.x, originX, 1e-9);
    EXPECT_NEAR(origin.z, 900, 1e-9);
    EXPECT_NEAR(y.y, yAxis, 1e-9) << "it faces the cursor's side";
  };
  // Centred in 0 .. 4000 from 1500 to 2500, turned about its middle.
  expectPlaced(windows[0], 1500, true, true, 2500, -1);
  // 0 .. 1500 is left beside it: 200 is in its first third.
  expectPlaced(windows[1], 150, false, false, 150, 1);
}

TEST_F(QorDoorAddTest, AWindowOnASpaceBoundaryByAutoStartsAtTheCursorAndHangsFromItsHead)
{
  const KyDbObjectId boundary = addBoundary({{{0, 0}, {4000, 0}}, {{4000, 0}, {4000, 3000}}});
  const std::string said = runCommand(
      "-QorWindowAdd", {boundary.handle().text(), "HEAd", "2100", "Auto", "3950,1200", ""});
  const KyDbObjectIdArray windows = openings<QorDbWindow>();
  ASSERT_EQ(windows.size(), 1u) << said;
  KyDbOpenGuard<QorDbWindow> window(windows[0], KyDbOpenMode::eForRead);
  const QorSpaceBoundaryAnchorData at = onEdge(windows[0], boundary);
  EXPECT_EQ(at.edgeId, 2);
  EXPECT_NEAR(at.alongOffset, 1200, 1e-9);
  EXPECT_NEAR(at.upOffset + window->overallHeight(), 2100, 1e-9);
  // The second edge runs up along y at x = 4000, so the 1200 along it becomes the y of the
  // location.
  EXPECT_TRUE(window->location().isEqualTo({4000, 1200, 2100 - window->overallHeight()}));
}

// Placed freely on a boundary's edge the cursor marks the door's start
// jamb, and after Cyclemeasureto its centre, as in a wall.
TEST_F(QorDoorAddTest, OnABoundaryAutoPutsTheStartAtTheCursorAndCycleMeasuresToTheCentre)
{
  const KyDbObjectId boundary = addBoundary({{{0, 0}, {6000, 0}}});
  const std::string said =
      runCommand("-QorDoorAdd", {boundary.handle().text(), "WIdth", "900", "Auto", "1200,50",
                                 "Cyclemeasureto", "4000,50", ""});
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  EXPECT_NEAR(onEdge(doors[0], boundary).alongOffset, 1200, 1e-9);
  EXPECT_NEAR(onEdge(doors[1], boundary).alongOffset, 4000 - 450, 1e-9);
}

TEST_F(QorDoorAddTest, AddSelectedOnADoorOfABoundaryPlacesOnThatBoundaryAtItsThreshold)
{
  const KyDbObjectId boundary = addBoundary({{{0, 0}, {6000, 0}}});
  // The door stands near the far end at a threshold of 300, a value the second command does not
  // type and so has to take from the picked door.
  runCommand("-QorDoorAdd", {boundary.handle().text(), "THreshold", "300", "5000,50", ""});
  const KyDbObjectId first = openings<QorDbDoor>().front();
  const std::string said =
      runCommand("QorDoorAddSelected", {first.handle().text(), "Auto", "1000,50", ""});
  EXPECT_EQ(said.find("Select a wall"), std::string::npos) << said;
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 2u) << said;
  const QorSpaceBoundaryAnchorData at = onEdge(doors[1], boundary);
  EXPECT_EQ(at.edgeId, 1) << "a copy of the picked door's anchor";
  EXPECT_NEAR(at.alongOffset, 1000, 1e-9);
  EXPECT_EQ(at.upOffset, 300);
}

// A boundary with no edge has nowhere to stand a door: said, and placed free.
TEST_F(QorDoorAddTest, ABoundaryWithoutEdgesIsSaidAndTheDoorPlacedFree)
{
  // A boundary made without appending edges, which can still be picked by its handle.
  const KyDbObjectId boundary = add(std::make_unique<QorDbSpaceBoundary>());
  const std::string said =
      runCommand("-QorDoorAdd", {boundary.handle().text(), "1000,1000", "0", ""});
  EXPECT_NE(said.find("placed free"), std::string::npos) << said;
  const KyDbObjectIdArray doors = openings<QorDbDoor>();
  ASSERT_EQ(doors.size(), 1u) << said;
  KyDbOpenGuard<QorDbDoor> door(doors[0], KyDbOpenMode::eForRead);
  const KyDbOpenGuard<QorDbAnchorOpeningBaseToSpaceBoundary> onBoundary(door->anchorId(),
                                                                        KyDbOpenMode::eForRead);
  EXPECT_FALSE(onBoundary) << "no anchor to the boundary";
  EXPECT_TRUE(door->location().isEqualTo({1000, 1000, 0}));
}

} // namespace

// Plain openings ----------------------------------------------------------------

// A 3000 wall, an opening 1000 wide, the offset 150: the first third puts
// it 150 from the start, the middle third centres it, the last third ends
// it 150 before the end.
TEST_F(QorDoorAddTest, AnOpeningGoesByTheThirdsOfItsWall)
{
  // One wall for each opening, so no span is shortened by a neighbour and the thirds are 0, 1000,
  // 2000 and 3000 in all three.
  for (double y : {0.0, 2000.0, 4000.0})
    addWall({0, y, 0}, {3000, y, 0});
  const char* cursors[] = {"500,50", "1400,2050", "2500,4050"};
  const char* walls[] = {"1500,0", "1500,2000", "1500,4000"};
  for (int i = 0; i < 3; ++i)
    runCommand("-QorOpeningAdd", {walls[i], "WIdth", "1000", "Offset", "150", cursors[i], ""});
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NEAR(placed(made[0]).along, 150.0, 1e-9);
  EXPECT_EQ(placed(made[0]).justification, 1);
  EXPECT_NEAR(placed(made[1]).along, 1000.0, 1e-9);
  EXPECT_EQ(placed(made[1]).justification, 0);
  EXPECT_NEAR(placed(made[2]).along, 3000.0 - 150.0 - 1000.0, 1e-9);
  EXPECT_EQ(placed(made[2]).justification, 2);
}

// An opening of this run bounds the next one's span only when they share
// heights: one whose sill is above the first's head sees the whole wall.
TEST_F(QorDoorAddTest, AnOpeningOfTheRunBoundsTheNextOnlyWhenTheyOverlapUpTheWall)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  addWall({0, 2000, 0}, {3000, 2000, 0});
  // The first opening takes the heights 0 to 1000 and the second starts at 2000, so they do not
  // meet. Counted as a neighbour, the first would have moved the second to 1300.
  runCommand("-QorOpeningAdd", {"1500,0", "WIdth", "1000", "Height", "1000", "SIll", "0", "Offset",
                                "150", "500,50", "SIll", "2000", "1400,50", ""});
  runCommand("-QorOpeningAdd",
             {"1500,2000", "SIll", "0", "500,2050", "SIll", "500", "1400,2050", ""});
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 4u);
  EXPECT_NEAR(placed(made[1]).along, 1000.0, 1e-9) << "above the first: centred in the wall";
  EXPECT_NEAR(placed(made[1]).sill, 2000.0, 1e-9);
  // Overlapping the first, its span starts at the first's end, 1150: 1400
  // lies in its first third.
  EXPECT_NEAR(placed(made[3]).along, 1150.0 + 150.0, 1e-9);
}

TEST_F(QorDoorAddTest, DboxAtTheContainerQuestionEndsTheOpeningCommand)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  // For doors and windows this keyword has the question asked again. Here the answers after it
  // must remain unused.
  const std::string said = runCommand("-QorOpeningAdd", {"DBOX", "1500,0", "1000,50", ""});
  EXPECT_TRUE(openings<QorDbOpening>().empty()) << said;
  EXPECT_EQ(said.find("Insertion point"), std::string::npos) << said;
}

TEST_F(QorDoorAddTest, AFreeOpeningStandsOnItsSillAndEnterKeepsTheLastRotation)
{
  runCommand("-QorOpeningAdd", {"", "SIll", "900", "1000,1000,500", "30", "3000,0", "", ""});
  // Both openings come from one run: the first is given 30 degrees, the second an empty answer at
  // the rotation, which has to keep the 30.
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 2u);
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForRead);
    // The 500 typed as the point's height is dropped before the sill of 900 is added, so the
    // result is 900 and not 1400.
    EXPECT_NEAR(opening->location().z, 900.0, 1e-9) << "on the plane, lifted by the sill";
    EXPECT_NEAR(opening->rotation(), 30.0 * M_PI / 180.0, 1e-9);
    EXPECT_EQ(opening->anchorId(), KyDbObjectId());
  }
  EXPECT_EQ(storedInt("OpeningAdd", "InsertMode"), 0) << "placing free is no choice to keep";
}

TEST_F(QorDoorAddTest, HeadThenCancelSavesTheInsertHeightAsAHeadHeight)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  runCommand("-QorOpeningAdd",
             {"1500,0", "Height", "1000", "SIll", "900", "HEAd", "^C", "1500,50", ""});
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(placed(made[0]).sill, 900.0, 1e-9) << "the same opening, measured to its head";
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "OpeningAdd");
  // The default of 2 is neither of the two values of the flag, so a flag that was not written
  // cannot pass for 0.
  EXPECT_EQ(registry.registryInfo()->getUInt(registry.unitKey(), "isSillHt", 2u, false), 0u);
  EXPECT_EQ(stored("OpeningAdd", "InsertHt"), 1900.0);
}

TEST_F(QorDoorAddTest, AnOpeningValueChangedAndChangedBackIsNotWritten)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  runCommand("-QorOpeningAdd", {"1500,0", "1500,50", ""});
  const double width = stored("OpeningAdd", "Width");
  EXPECT_EQ(stored("OpeningAdd", "Height"), 2000.0) << "a metric opening starts 2000 high";
  // Each wall picked where no opening stands.
  runCommand("-QorOpeningAdd", {"100,0", "WIdth", "1234", "WIdth", std::to_string(width), "SHape",
                                "3", "SHape", "1", "2800,50", ""});
  ASSERT_EQ(openings<QorDbOpening>().size(), 2u);
  EXPECT_EQ(stored("OpeningAdd", "Width"), width);
  // The list of shapes counts from 1 and the stored value from 0: choice 1 is kept as 0, and
  // choice 6 below as 5.
  EXPECT_EQ(storedInt("OpeningAdd", "Shape"), 0);
  const std::string said =
      runCommand("-QorOpeningAdd", {"100,0", "SHape", "6", "Rise", "200", "300,50", ""});
  EXPECT_EQ(storedInt("OpeningAdd", "Shape"), 5) << said;
  EXPECT_EQ(stored("OpeningAdd", "Rise"), 200.0);
}

TEST_F(QorDoorAddTest, AddSelectedOpeningsSaveOnlyTheInsertModeOffsetAndShape)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::size_t toldBefore = qorElementCopyRecords().size();
  runCommand("-QorOpeningAdd", {"500,0", "WIdth", "800", "SIll", "1200", "1000,50", ""});
  EXPECT_EQ(qorElementCopyRecords().size(), toldBefore) << "an opening of its own copies nothing";
  const KyDbObjectId first = openings<QorDbOpening>().front();
  const std::string said =
      runCommand("QorOpeningAddSelected", {first.handle().text(), "WIdth", "777", "SIll", "300",
                                           "SHape", "2", "Offset", "40", "5000,50", ""});
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 2u) << said;
  EXPECT_EQ(said.find("Select a wall"), std::string::npos) << "the wall came with the opening";
  EXPECT_EQ(placed(made[1]).width, 777.0);
  EXPECT_NEAR(placed(made[1]).sill, 300.0, 1e-9);
  EXPECT_EQ(stored("OpeningAdd", "Width"), 800.0);
  EXPECT_EQ(stored("OpeningAdd", "InsertHt"), 1200.0);
  EXPECT_EQ(storedInt("OpeningAdd", "Shape"), 1);
  EXPECT_EQ(stored("OpeningAdd", "Offset"), 40.0);
  // One record more than before both commands: the plain add left none, the add from a picked
  // opening left one.
  ASSERT_EQ(qorElementCopyRecords().size(), toldBefore + 1);
  EXPECT_EQ(qorElementCopyRecords().back(), std::make_pair(first, made[1]));
}

TEST_F(QorDoorAddTest, UndoTakesBackTheLastOpeningAndIsRefusedOnceAllAreUndone)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  const std::string said =
      runCommand("-QorOpeningAdd", {"1500,0", "500,50", "Undo", "Undo", "2500,50", ""});
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 1u) << said;
  // The opening undone stood in the first third. The one left follows the cursor at 2500 into the
  // last third, so its start lies past 1000.
  EXPECT_GT(placed(made[0]).along, 1000.0) << said;
}

// On a boundary the opening goes to the edge nearest the cursor, by the
// thirds of that edge, and its anchor follows the edge.
TEST_F(QorDoorAddTest, AnOpeningOnASpaceBoundaryTakesTheEdgeNearestTheCursor)
{
  const KyDbObjectId boundary = addBoundary({{{0, 0}, {4000, 0}}, {{4000, 0}, {4000, 3000}}});
  const std::string said =
      runCommand("-QorOpeningAdd", {boundary.handle().text(), "WIdth", "1000", "SIll", "600",
                                    "Offset", "100", "3950,2800", "100,50", ""});
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 2u) << said;
  const QorSpaceBoundaryAnchorData first = onEdge(made[0], boundary);
  EXPECT_EQ(first.edgeId, 2) << said;
  EXPECT_NEAR(first.alongOffset, 3000 - 100 - 1000, 1e-9) << "the edge's last third";
  EXPECT_EQ(first.upOffset, 600);
  const QorSpaceBoundaryAnchorData second = onEdge(made[1], boundary);
  EXPECT_EQ(second.edgeId, 1);
  EXPECT_NEAR(second.alongOffset, 100, 1e-9);
}

// A drawing without profile definitions: the list of shapes ends with the
// thirteenth, a fourteenth choice is refused and asked again.
TEST_F(QorDoorAddTest, WithoutProfilesTheShapeListEndsAtThirteen)
{
  const std::string said =
      runCommand("-QorOpeningAdd", {"", "SHape", "14", "2", "1000,1000", "0", ""});
  EXPECT_NE(said.find(" 13.  "), std::string::npos) << said;
  EXPECT_EQ(said.find(" 14.  "), std::string::npos) << said;
  const KyDbObjectIdArray made = openings<QorDbOpening>();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbOpening> opening(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(opening->shapeCode(), 1) << said;
}

// Auto and Offset place by the free span of a container: a free-standing
// opening is not offered them, nor CUstom without profiles.
TEST_F(QorDoorAddTest, AnOpeningOffersAutoAndOffsetOnlyInAContainer)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  // The command is left at the first insertion prompt: the keyword list is what is looked at, and
  // nothing has to be placed.
  const std::string inWall = runCommand("-QorOpeningAdd", {"1500,0", ""});
  EXPECT_NE(inWall.find("[SHape/WIdth/Height/HEAd/SIll/Auto/Offset/Match/"), std::string::npos)
      << inWall;
  const std::string free = runCommand("-QorOpeningAdd", {"", ""});
  EXPECT_NE(free.find("[SHape/WIdth/Height/HEAd/SIll/Match/"), std::string::npos) << free;
  EXPECT_EQ(free.find("/Auto/"), std::string::npos) << free;
}

struct MatchAllCase {
  const char* name;
  const char* command;
};

class QorMatchAllTest : public QorDoorAddTest,
                        public ::testing::WithParamInterface<MatchAllCase> {};

// "All" takes the picked one's sizes and its sill, whatever sill was typed before.
TEST_P(QorMatchAllTest, TakesThePickedOnesWidthAndSill)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  runCommand(GetParam().command, {"5900,0", "WIdth", "700", "SIll", "1100", "1500,50", ""});
  // The common base class serves both kinds. The count of 1 makes sure that the handle used for
  // matching is the one just placed.
  const KyDbObjectIdArray first = openings<QorDbOpeningBase>();
  ASSERT_EQ(first.size(), 1u);
  const std::string said =
      runCommand(GetParam().command, {"5900,0", "WIdth", "900", "SIll", "500", "Match",
                                      first[0].handle().text(), "All", "4500,50", ""});
  const KyDbObjectIdArray made = openings<QorDbOpeningBase>();
  ASSERT_EQ(made.size(), 2u) << said;
  EXPECT_EQ(placed(made[1]).width, 700.0) << said;
  EXPECT_NEAR(placed(made[1]).sill, 1100.0, 1e-9) << said;
}

INSTANTIATE_TEST_SUITE_P(OpeningKinds, QorMatchAllTest,
                         ::testing::Values(MatchAllCase{"Window", "-QorWindowAdd"},
                                           MatchAllCase{"PlainOpening", "-QorOpeningAdd"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Custom profiles ------------------------------------------------------------------

namespace {

/// A drawing with the profile definitions a plain opening may take its shape from.
class QorOpeningProfileTest : public QorDoorAddTest {
protected:
  // Gives each name the same L-shaped ring of six points, so tests tell the profiles apart by the
  // id returned and not by their form.
  KyDbObjectId addProfile(const char* name)
  {
    QorDictProfileDef definitions(drawing());
    EXPECT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    QorGeProfile shape;
    shape.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}));
    EXPECT_EQ(record->setProfile(shape, false, KyGePoint2d()), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// The free opening the answers place after "CUstom" (or "SHape") and theirs.
  KyDbObjectId addFreeOpening(std::deque<std::string> answers, std::string& said)
  {
    // An empty answer in front chooses no host. The point, the rotation and the final empty answer
    // are added behind, so a case lists just the keywords it is about.
    answers.push_front("");
    for (const char* rest : {"1000,1000", "0", ""})
      answers.push_back(rest);
    said = runCommand("-QorOpeningAdd", std::move(answers));
    const KyDbObjectIdArray made = openings<QorDbOpening>();
    // A null id unless exactly one opening was made, so a wrong count ends in the caller's check
    // for null.
    return made.size() == 1 ? made[0] : KyDbObjectId();
  }
  static std::size_t timesAsked(const std::string& said, const std::string& prompt)
  {
    std::size_t count = 0;
    // The search goes on one character after each hit until nothing is found, which for these
    // prompts counts the times they were printed.
    for (std::size_t at = said.find(prompt); at != std::string::npos;
         at = said.find(prompt, at + 1))
      ++count;
    return count;
  }
};

TEST_F(QorOpeningProfileTest, WithoutProfilesCustomIsNeitherOfferedNorAccepted)
{
  std::string said;
  // The keyword is typed although it is not offered, and the opening must still be placed with
  // another shape than the custom one.
  const KyDbObjectId made = addFreeOpening({"CUstom"}, said);
  EXPECT_EQ(said.find("CUstom"), std::string::npos) << said;
  EXPECT_EQ(said.find("Profile name"), std::string::npos) << said;
  ASSERT_FALSE(made.isNull()) << said;
  KyDbOpenGuard<QorDbOpening> opening(made, KyDbOpenMode::eForRead);
  EXPECT_NE(opening->shapeCode(), QorOpeningShape::kCustom);
}

// With one definition there is nothing to choose: CUstom takes it at once.
TEST_F(QorOpeningProfileTest, WithOneProfileCustomIsOfferedAndTakesItWithoutAsking)
{
  const KyDbObjectId profile = addProfile("Ell");
  std::string said;
  const KyDbObjectId made = addFreeOpening({"CUstom"}, said);
  EXPECT_NE(said.find("[SHape/CUstom/WIdth/"), std::string::npos) << said;
  // With a single profile the question for the name is left out. If it were asked, it would take
  // the insertion point as its answer.
  EXPECT_EQ(said.find("Profile name"), std::string::npos) << said;
  ASSERT_FALSE(made.isNull()) << said;
  KyDbOpenGuard<QorDbOpening> opening(made, KyDbOpenMode::eForRead);
  EXPECT_EQ(opening->shapeCode(), QorOpeningShape::kCustom) << said;
  EXPECT_EQ(opening->profileId(), profile);
}

// The fourteenth shape is the custom one: listed and chosen only with profiles.
TEST_F(QorOpeningProfileTest, TheShapeListEndsWithTheCustomShapeWhoseChoiceTakesTheProfile)
{
  const KyDbObjectId profile = addProfile("Ell");
  std::string said;
  // No profile name is answered after the 14, since one definition leaves nothing to ask here
  // either.
  const KyDbObjectId made = addFreeOpening({"SHape", "14"}, said);
  EXPECT_NE(said.find(std::string(" 14.  ") + QorOpeningShape::name(QorOpeningShape::kCustom)),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Shape number (1 to 14)"), std::string::npos) << said;
  ASSERT_FALSE(made.isNull()) << said;
  KyDbOpenGuard<QorDbOpening> opening(made, KyDbOpenMode::eForRead);
  EXPECT_EQ(opening->shapeCode(), QorOpeningShape::kCustom) << said;
  EXPECT_EQ(opening->profileId(), profile);
}

struct ProfileNamingCase {
  const char* name;
  std::deque<std::string> answers; // after the insertion point's first question
  // Held as a name because the ids do not exist yet when this table is built. The test turns it
  // into one of the two ids it has just made.
  const char* taken;               // the profile the opening takes; null: none
  // A refused name and the list word each cost one more question, and so does using CUstom a
  // second time.
  std::size_t asked;               // the times the name is asked
};

const ProfileNamingCase kProfileNamingCases[] = {
    {"EnterTakesTheFirstWithoutACurrentOne", {"CUstom", ""}, "Ell", 1},
    {"ANamedOneIsTaken", {"CUstom", "Tee"}, "Tee", 1},
    {"TheNameInAnyCase", {"CUstom", "tEE"}, "Tee", 1},
    {"AnUnknownNameIsAskedAgain", {"CUstom", "Zed", "Tee"}, "Tee", 2},
    {"TheListWordListsThemAndAsksAgain", {"CUstom", "?", "Tee"}, "Tee", 2},
    {"CancelLeavesTheShape", {"CUstom", "^C"}, nullptr, 1},
    {"EnterTakesTheCurrentOne", {"CUstom", "Tee", "CUstom", ""}, "Tee", 2},
    {"ShapeFourteenAsksTheName", {"SHape", "14", "Tee"}, "Tee", 1},
};

class QorOpeningProfileNamingTest : public QorOpeningProfileTest,
                                    public ::testing::WithParamInterface<ProfileNamingCase> {};

TEST_P(QorOpeningProfileNamingTest, TakesTheProfileNamed)
{
  const KyDbObjectId ell = addProfile("Ell");
  const KyDbObjectId tee = addProfile("Tee");
  const ProfileNamingCase& c = GetParam();
  std::string said;
  const KyDbObjectId made = addFreeOpening(c.answers, said);
  ASSERT_FALSE(made.isNull()) << said;
  // The count catches a question that was skipped as well as one repeated without need, which the
  // profile taken would not show.
  EXPECT_EQ(timesAsked(said, "Profile name"), c.asked) << said;
  KyDbOpenGuard<QorDbOpening> opening(made, KyDbOpenMode::eForRead);
  // Cancelling at the name gives up the change of shape and not the command: the opening is still
  // placed, with a shape that is not custom.
  if (!c.taken) {
    EXPECT_NE(opening->shapeCode(), QorOpeningShape::kCustom) << said;
    return;
  }
  EXPECT_EQ(opening->shapeCode(), QorOpeningShape::kCustom) << said;
  EXPECT_EQ(opening->profileId(), std::string(c.taken) == "Ell" ? ell : tee) << said;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningProfileNamingTest,
                         ::testing::ValuesIn(kProfileNamingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name asked offers the current profile; "?" lists every one.
TEST_F(QorOpeningProfileTest, TheNameQuestionOffersTheCurrentAndTheListWordListsAll)
{
  addProfile("Ell");
  addProfile("Tee");
  std::string said;
  // The run asks for the name three times: at first, again after the list, and at the second
  // CUstom, whose empty answer takes what is offered.
  addFreeOpening({"CUstom", "?", "Tee", "CUstom", ""}, said);
  EXPECT_NE(said.find("Profile name or [?] <Ell>"), std::string::npos) << said;
  EXPECT_NE(said.find("Profiles:"), std::string::npos) << said;
  EXPECT_NE(said.find("\n  Ell\n  Tee"), std::string::npos) << said;
  // The offer moves from Ell, the first one while nothing is chosen, to Tee, once Tee has been
  // taken in the same run.
  EXPECT_NE(said.find("Profile name or [?] <Tee>"), std::string::npos) << said;
}

} // namespace
