// QorSlabReshapeTest.cpp - slabs reshaped against walls, slabs and
// linework as a user answers QorSlabTrim, QorSlabExtend, QorSlabMiter,
// QorSlabCut, QorSlabXCut and the Boolean commands.
#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <string>

#include "QorPromptTestInput.h"
#include "QorSlabReshapeCommands.h"
#include "QorSlabReshapeTestDrawing.h"
#include "QorUiCmd.h"

namespace {

// One polyline drawn across the floor, with the point that answers the command's side prompt. The
// test also reads that point as a number to work out which half has to survive, so the text must
// begin with its x value.
struct SlabTrimLineCase {
  const char* name;
  std::vector<KyGePoint2d> points;
  bool closed;
  const char* side = "5000,1000"; // picked east of x = 3000 unless said
};

class QorSlabTrimLineCases : public QorSlabReshapeTest,
                             public ::testing::WithParamInterface<SlabTrimLineCase> {};

// Drawn either way, the outline trims the slab alike: the side picked stays.
TEST_P(QorSlabTrimLineCases, EitherDirectionKeepsTheSidePicked)
{
  const SlabTrimLineCase& c = GetParam();
  // Both results are kept so that, once each has been checked alone, they can be laid over each
  // other at the end.
  QorSlabOutline kept[2];
  for (int reversed = 0; reversed < 2; ++reversed) {
    std::vector<KyGePoint2d> points = c.points;
    if (reversed)
      std::reverse(points.begin(), points.end());
    // Every pass draws its own floor, so the reversed line trims a whole slab and not the half
    // left by the first pass.
    const KyDbObjectId slab = addFloor();
    const KyDbObjectId line = addPolyline(points, c.closed);
    // The answers follow the prompts: the trimming object, the slab to trim, then a point on the
    // side to keep.
    const std::string said = runCommand("QorSlabTrim", {handle(line), handle(slab), c.side});
    kept[reversed] = outlineOf(slab);
    // This has to stop the test on failure, because xRange reads ring 0 without asking whether
    // there is one.
    ASSERT_EQ(kept[reversed].ringCount(), 1) << said;
    // The line at x = 3000 halves the 6000 wide floor, so either half measures 12,000,000. The
    // area therefore can't tell which side stayed; the x check below does that.
    EXPECT_NEAR(kept[reversed].area(), 3000.0 * 4000.0, 1e-6) << said;
    // stod stops at the comma: "5000,1000" gives 5000, which is east of 3000, and "1500,2500"
    // gives 1500, which is west.
    const bool east = std::stod(c.side) > 3000.0;
    // The end looked at is the one the trim must not touch: an east half runs 3000 to 6000, so its
    // largest x is still 6000, and a west half runs 0 to 3000, so its smallest is still 0. An
    // untouched coordinate can be compared exactly.
    EXPECT_EQ(east ? xRange(kept[reversed]).second : xRange(kept[reversed]).first,
              east ? 6000.0 : 0.0)
        << "the side picked went";
    // Erased so that the next pass finds no earlier slab under its new floor. The outline was
    // copied into kept beforehand and outlives the slab.
    KyDbOpenGuard<KyDbEntity> erasing(slab, KyDbOpenMode::eForWrite);
    erasing->erase();
  }
  // combine works in place, hence the copy. Equal areas could still belong to different shapes,
  // but an overlap as large as each of the two means that they coincide.
  QorSlabOutline both = kept[0];
  ASSERT_EQ(both.combine(kept[1], QorSlabOutline::Boolean::kIntersect), Kymo::eOk);
  EXPECT_NEAR(both.area(), kept[0].area(), 1e-6) << "the two trims differ";
}

// OpenEndingInside stops at y = 2000, halfway across the 4000 deep floor, and still has to yield a
// full half: the trim carries the line on past its end. The closed outline covers all of the floor
// east of x = 3000, so a pick inside it keeps the part that it covers.
INSTANTIATE_TEST_SUITE_P(
    Lines, QorSlabTrimLineCases,
    ::testing::Values(SlabTrimLineCase{"OpenAcross", {{3000, -500}, {3000, 4500}}, false},
                      // West of the line, nearer its north end than the slab's middle.
                      SlabTrimLineCase{
                          "OpenAcrossPickedWest", {{3000, -500}, {3000, 4500}}, false, "1500,2500"},
                      SlabTrimLineCase{"OpenEndingInside", {{3000, -500}, {3000, 2000}}, false},
                      SlabTrimLineCase{"ClosedOverTheRightHalf",
                                       {{3000, -500}, {7000, -500}, {7000, 4500}, {3000, 4500}},
                                       true}),
    [](const auto& info) { return std::string(info.param.name); });

// The three edges drawn between the listed vertices run along y = -500, x = 7000 and y = 4500, all
// clear of the floor. Just the closing edge, from the last vertex back to the first, crosses it at
// x = 3000, so a trim that left that edge out would have nothing to cut with.
TEST_F(QorSlabReshapeTest, AClosed3dPolylineIsClosedOnItsFirstVertex)
{
  const KyDbObjectId slab = addFloor();
  // The far vertices lie 900 higher than the near ones, so the ring is tilted, and the cut on the
  // level floor must still fall at x = 3000.
  const KyDbObjectId ring =
      add3dPolyline({{3000, -500, 0}, {7000, -500, 0}, {7000, 4500, 900}, {3000, 4500, 900}}, true);
  const std::string said = runCommand("QorSlabTrim", {handle(ring), handle(slab), "5000,1000"});
  EXPECT_NEAR(outlineOf(slab).area(), 3000.0 * 4000.0, 1e-6) << said;
  EXPECT_EQ(xRange(outlineOf(slab)).second, 6000.0) << "the side picked went: " << said;
}

// A side to pick and the x range that the floor must have after it is trimmed to the wall.
struct SlabTrimWallCase {
  const char* name;
  const char* side;
  double keptFrom, keptTo; // in x
};

class QorSlabTrimWallCases : public QorSlabReshapeTest,
                             public ::testing::WithParamInterface<SlabTrimWallCase> {};

// The wall runs north along x = 3000: picked on its right (east) the slab
// keeps that side up to the wall's left face, and the other way round.
TEST_P(QorSlabTrimWallCases, TheSlabRunsToTheWallsFarFace)
{
  const SlabTrimWallCase& c = GetParam();
  const KyDbObjectId slab = addFloor();
  // The wall overshoots the floor by 500 at both ends, so its faces cross the full depth.
  const KyDbObjectId wall = addWall({3000, -500, 0}, {3000, 4500, 0});
  const std::string said = runCommand("QorSlabTrim", {handle(wall), handle(slab), c.side});
  const auto [from, to] = xRange(outlineOf(slab));
  EXPECT_NEAR(from, c.keptFrom, 1e-9) << said;
  EXPECT_NEAR(to, c.keptTo, 1e-9) << said;
}

// The wall is 200 wide and centred on x = 3000, which puts its faces at 2900 and 3100. Keeping the
// east side gives 2900 to 6000, keeping the west side 0 to 3100; the two results overlap by the
// width of the wall.
INSTANTIATE_TEST_SUITE_P(Sides, QorSlabTrimWallCases,
                         ::testing::Values(SlabTrimWallCase{"Right", "5000,1000", 2900, 6000},
                                           SlabTrimWallCase{"Left", "1000,1000", 0, 3100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabReshapeTest, ASlabTrimsToTheFaceOfAnotherSlabOnTheSidePicked)
{
  const KyDbObjectId slab = addFloor();
  // A slab rising at 45 degrees from x = 3000: its top face crosses the floor there.
  const KyDbObjectId ramp = addSlab({{3000, -500}, {9000, -500}, {9000, 4500}, {3000, 4500}});
  {
    // The ramp is open for writing just within this block, so it is closed again by the time the
    // command wants it.
    KyDbOpenGuard<QorDbSlabBase> rising(ramp, KyDbOpenMode::eForWrite);
    ASSERT_EQ(rising->setPivot({3000, 0, 0}), Kymo::eOk);
    ASSERT_EQ(rising->setSlope(std::numbers::pi / 4.0), Kymo::eOk);
  }
  const std::string said = runCommand("QorSlabTrim", {handle(ramp), handle(slab), "1000,1000"});
  const auto [from, to] = xRange(outlineOf(slab));
  // The west end is the side picked and far from the ramp, so it must not move.
  EXPECT_NEAR(from, 0.0, 1e-9) << said;
  // The floor stands above the ramp's top face: it runs to the bottom face,
  // the ramp's thickness below, square to it.
  KyDbOpenGuard<QorDbSlabBase> rising(ramp, KyDbOpenMode::eForRead);
  // The thickness is measured square to the faces. A level line through a slab at 45 degrees runs
  // thickness / sin 45 between them, which is thickness times the root of 2: a ramp 100 thick
  // would put the edge at about 3141.42. The thickness is read from the ramp so that the test
  // doesn't depend on its default.
  EXPECT_NEAR(to, 3000.0 + rising->thickness() * std::sqrt(2.0), 1e-6) << said;
}

TEST_F(QorSlabReshapeTest, TrimRefusalsSayWhyAndLeaveTheSlab)
{
  const KyDbObjectId slab = addFloor();
  // One copy serves both refusals, since neither may change the slab.
  const QorSlabOutline before = outlineOf(slab);
  // The slab is offered as its own trimming object. No side point is supplied, so the refusal has
  // to come without one.
  std::string said = runCommand("QorSlabTrim", {handle(slab), handle(slab)});
  EXPECT_TRUE(says(said, 6344)) << said;
  // A line past the slab, the slab picked on the side that goes: nothing is left.
  const KyDbObjectId past = addPolyline({{7000, -500}, {7000, 4500}}, false);
  // The floor ends at x = 6000, wholly west of the line at 7000. A pick at 8000 asks for the east
  // side, where the slab has no area.
  said = runCommand("QorSlabTrim", {handle(past), handle(slab), "8000,1000"});
  EXPECT_TRUE(says(said, 7178)) << said;
  EXPECT_EQ(outlineOf(slab), before);
}

// The picks fall on the bottom and the top edge, which are opposite each other, so both the left
// and the right edge lie between them. The right one, on the wall's side, is the one that has to
// move.
TEST_F(QorSlabReshapeTest, ExtendMovesTheEdgeBetweenThePickedOnesToTheWallFace)
{
  const KyDbObjectId slab = addSlab({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  const KyDbObjectId wall = addWall({6000, -500, 0}, {6000, 3500, 0});
  const std::string said =
      runCommand("QorSlabExtend", {handle(wall), handle(slab), "2000,0", "2000,3000"});
  const QorSlabOutline outline = outlineOf(slab);
  // The face towards the slab: 100 short of the wall's line.
  EXPECT_NEAR(xRange(outline).second, 5900.0, 1e-9) << said;
  // 5900 by 3000 also shows that the left edge stayed at x = 0 and that the new right edge is
  // straight up and down.
  EXPECT_NEAR(outline.area(), 5900.0 * 3000.0, 1e-6) << said;
}

TEST_F(QorSlabReshapeTest, ExtendAsksAgainForAnEdgeChosenAlready)
{
  const KyDbObjectId slab = addSlab({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  const KyDbObjectId wall = addWall({6000, -500, 0}, {6000, 3500, 0});
  // "1000,0" lies on the same bottom edge as "2000,0". The command must reject it and prompt once
  // more, which is when "2000,3000" is taken; were it to give up instead, the right edge would
  // stay at 4000.
  const std::string said =
      runCommand("QorSlabExtend", {handle(wall), handle(slab), "2000,0", "1000,0", "2000,3000"});
  EXPECT_TRUE(says(said, 7168)) << said;
  EXPECT_NEAR(xRange(outlineOf(slab)).second, 5900.0, 1e-9) << said;
}

// Cancelled at either edge pick, the command says that no edge was picked
// and leaves the slab as it was.
TEST_F(QorSlabReshapeTest, ExtendCancelledAtAnEdgePickLeavesTheSlab)
{
  const KyDbObjectId slab = addSlab({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  const KyDbObjectId wall = addWall({6000, -500, 0}, {6000, 3500, 0});
  const QorSlabOutline before = outlineOf(slab);
  // Running out of answers acts as a cancel: the empty list stops the command at its first edge
  // prompt, the list of one at its second.
  for (const std::deque<std::string>& edges :
       {std::deque<std::string>{}, std::deque<std::string>{"2000,0"}}) {
    std::deque<std::string> answers{handle(wall), handle(slab)};
    answers.insert(answers.end(), edges.begin(), edges.end());
    const std::string said = runCommand("QorSlabExtend", answers);
    EXPECT_TRUE(says(said, 6409)) << said;
    // 4251 accompanies the extensions that were tried and refused in the tests below. A cancelled
    // pick must not be reported in that way.
    EXPECT_FALSE(says(said, 4251)) << said;
    EXPECT_EQ(outlineOf(slab), before) << said;
  }
}

// A wall and a second edge pick that can't lead to an extension, with all the messages that the
// command has to give for them.
struct SlabExtendRefusal {
  const char* name;
  KyGePoint3d wallStart, wallEnd;
  const char* secondEdge; // picked after the bottom edge
  std::vector<unsigned> messages;
};

class QorSlabExtendRefusals : public QorSlabReshapeTest,
                              public ::testing::WithParamInterface<SlabExtendRefusal> {};

TEST_P(QorSlabExtendRefusals, SayWhyAndLeaveTheSlabAsItWas)
{
  const SlabExtendRefusal& c = GetParam();
  const KyDbObjectId slab = addSlab({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  const QorSlabOutline before = outlineOf(slab);
  const KyDbObjectId wall = addWall(c.wallStart, c.wallEnd);
  // The first edge is the bottom one in every case, so a row varies just the wall and the second
  // pick.
  const std::string said =
      runCommand("QorSlabExtend", {handle(wall), handle(slab), "2000,0", c.secondEdge});
  // The number is printed along with the output because a row expects several messages, and a
  // failure should tell which is absent.
  for (unsigned message : c.messages)
    EXPECT_TRUE(says(said, message)) << message << ": " << said;
  EXPECT_EQ(outlineOf(slab), before);
}

// Both rows expect 4251 and are told apart by the second message. In the first, the edges at y = 0
// and y = 3000 are parallel to a wall along y = 5000. In the second, (4000,1500) lies on the right
// edge, which shares the corner (4000,0) with the bottom edge.
INSTANTIATE_TEST_SUITE_P(
    Walls, QorSlabExtendRefusals,
    ::testing::Values(
        // The edges picked run along the wall: they never reach it.
        SlabExtendRefusal{
            "EdgesAlongTheWall", {-500, 5000, 0}, {4500, 5000, 0}, "2000,3000", {4251, 4255}},
        // Edges that meet at a corner have no edge between them.
        SlabExtendRefusal{
            "EdgesMeetingAtACorner", {6000, -500, 0}, {6000, 3500, 0}, "4000,1500", {4251, 4254}}),
    [](const auto& info) { return std::string(info.param.name); });

// The right edge pulled back to a wall's face at x = 2900 would cut through
// the slab's hole: the slab refuses the extension and keeps its outline.
TEST_F(QorSlabReshapeTest, AnExtensionThroughAHoleIsRefused)
{
  const KyDbObjectId slab = addSlab({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  {
    KyDbOpenGuard<QorDbSlabBase> holed(slab, KyDbOpenMode::eForWrite);
    // The hole spans x from 2500 to 3500, so an edge at 2900 would run through it. Its vertices go
    // clockwise, against the direction of the outer ring.
    QorSlabRing hole =
        QorSlabOutline::ringOf({{2500, 1000}, {2500, 2000}, {3500, 2000}, {3500, 1000}});
    // The outline is edited through the slab, which hands it to the function and returns a status.
    // A failure stops the test, since without the hole there would be nothing for the extension to
    // run into.
    ASSERT_EQ(holed->changeOutline([&](QorSlabOutline& outline) { return outline.addRing(hole); }),
              Kymo::eOk);
  }
  // The wall stands entirely below the slab in y, from -2000 to -1000. The right edge is measured
  // against the line of its face carried on, not against the wall's own length.
  const KyDbObjectId wall = addWall({3000, -2000, 0}, {3000, -1000, 0});
  const QorSlabOutline before = outlineOf(slab);
  const std::string said =
      runCommand("QorSlabExtend", {handle(wall), handle(slab), "2000,0", "2000,3000"});
  EXPECT_TRUE(says(said, 4251)) << said;
  EXPECT_TRUE(says(said, 4254)) << said;
  EXPECT_EQ(outlineOf(slab), before) << said;
}

TEST_F(QorSlabReshapeTest, ExtendToAParallelSlabIsRefused)
{
  const KyDbObjectId slab = addSlab({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  // Both slabs are flat, so their faces are parallel and have no line of intersection for the edge
  // to move to.
  const KyDbObjectId other = addSlab({{5000, 0}, {7000, 0}, {7000, 3000}, {5000, 3000}});
  const QorSlabOutline before = outlineOf(slab);
  std::string said =
      runCommand("QorSlabExtend", {handle(other), handle(slab), "2000,0", "2000,3000"});
  EXPECT_TRUE(says(said, 4249)) << said;
  EXPECT_EQ(outlineOf(slab), before);
  // Here the slab is its own boundary, and the refusal has to come before any edge is supplied.
  said = runCommand("QorSlabExtend", {handle(slab), handle(slab)});
  EXPECT_TRUE(says(said, 6343)) << said;
}

// An answer to the question whether to erase the cutting linework, and whether the polyline should
// be gone afterwards.
struct SlabCutCase {
  const char* name;
  const char* erase;
  bool erased;
};

class QorSlabCutCases : public QorSlabReshapeTest,
                        public ::testing::WithParamInterface<SlabCutCase> {};

// The copy keeps one side of the outline, the slab the other: together the whole.
TEST_P(QorSlabCutCases, AClosedPolylineSplitsTheSlabInTwo)
{
  const SlabCutCase& c = GetParam();
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId ring =
      addPolyline({{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}}, true);
  // The empty answer is Enter, which ends the selection of cutting objects; the one after it goes
  // to the erase question.
  const std::string said = runCommand("QorSlabCut", {handle(slab), handle(ring), "", c.erase});
  const KyDbObjectIdArray made = slabs();
  // Checked before the two entries are read. Which of them is the copy doesn't matter to the
  // checks below.
  ASSERT_EQ(made.size(), 2u) << said;
  const double whole = 6000.0 * 4000.0;
  const double a = outlineOf(made[0]).area(), b = outlineOf(made[1]).area();
  // The tolerance is relative: the whole is 24,000,000, so the sum may be off by 0.024.
  EXPECT_NEAR(a + b, whole, 1e-9 * whole) << said;
  // The polyline encloses 2,000,000 and the remainder, with a hole in it, has 22,000,000. Taking
  // the smaller finds the inner piece in whichever slab it ended up.
  EXPECT_NEAR(std::min(a, b), 2000.0 * 1000.0, 1e-6) << said;
  EXPECT_EQ(isThere(ring), !c.erased) << said;
}

// A bare Enter takes the default of the question, which keeps the polyline.
INSTANTIATE_TEST_SUITE_P(Erase, QorSlabCutCases,
                         ::testing::Values(SlabCutCase{"Yes", "Yes", true},
                                           SlabCutCase{"EnterKeepsIt", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabReshapeTest, CutRefusalsLeaveOneSlab)
{
  const KyDbObjectId slab = addFloor();
  // The slab itself is the sole cutting object offered, which leaves the command nothing to cut
  // with.
  std::string said = runCommand("QorSlabCut", {handle(slab), handle(slab), ""});
  EXPECT_TRUE(says(said, 6342)) << said;
  // Beside the slab the copy keeps nothing and never enters the drawing.
  const KyDbObjectId beside = addPolyline({{7000, 0}, {8000, 0}, {8000, 1000}}, true);
  // The triangle starts at x = 7000, beyond the floor's end at 6000. Even with "Yes" waiting for
  // the erase question the polyline has to remain, because it cut nothing.
  said = runCommand("QorSlabCut", {handle(slab), handle(beside), "", "Yes"});
  EXPECT_EQ(slabs().size(), 1u) << said;
  EXPECT_TRUE(isThere(beside));
  EXPECT_NEAR(outlineOf(slab).area(), 6000.0 * 4000.0, 1e-6);
}

TEST_F(QorSlabReshapeTest, ASolidFirstCutsWithTheBodiesAndAsksNoEraseQuestion)
{
  const KyDbObjectId slab = addFloor();
  // The box reaches 1000 above and 1000 below the floor's level, so it goes right through and
  // leaves a square hole.
  const KyDbObjectId box = addBox({1000, 1000, -1000}, 1000, 1000, 2000);
  const KyDbObjectId ring =
      addPolyline({{4000, 1000}, {5000, 1000}, {5000, 2000}, {4000, 2000}}, true);
  // The solid comes first and the polyline second, and no answer is supplied for an erase
  // question.
  const std::string said = runCommand("QorSlabCut", {handle(slab), handle(box), handle(ring), ""});
  // Searched for directly instead of through says, which also returns false when a message has no
  // text. Here such a message would make the check fail, not pass unnoticed.
  EXPECT_EQ(said.find(qorEdifexText(4166)), std::string::npos) << said;
  // The box takes 1,000,000 from 24,000,000. Had the polyline cut as well, another 1,000,000 would
  // be missing.
  EXPECT_NEAR(outlineOf(slab).area(), 6000.0 * 4000.0 - 1000.0 * 1000.0, 1e-6) << said;
}

// One Boolean command, the answers it needs beyond the selection, and the kind of interference it
// must leave on the slab.
struct SlabBooleanCase {
  const char* name;
  const char* command;
  std::deque<std::string> more; // after the objects
  // 0 for an object that adds to the slab, 1 for one that is subtracted from it.
  int kind;
};

class QorSlabBooleanKinds : public QorSlabReshapeTest,
                            public ::testing::WithParamInterface<SlabBooleanCase> {};

TEST_P(QorSlabBooleanKinds, AttachTheObjectsOfTheKind)
{
  const SlabBooleanCase& c = GetParam();
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId box = addBox({1000, 1000, -1000}, 500, 500, 2000);
  // The empty answer closes the selection of objects. Further answers must follow it, since the
  // command that asks for the kind does so after the selection.
  std::deque<std::string> answers{handle(slab), handle(box), ""};
  answers.insert(answers.end(), c.more.begin(), c.more.end());
  const std::string said = runCommand(c.command, answers);
  const auto attached = interferencesOf(slab);
  // Guards the read of the first entry below.
  ASSERT_EQ(attached.size(), 1u) << said;
  EXPECT_EQ(attached[0].kind, c.kind);
  EXPECT_TRUE(says(said, 6381, "1")) << said;
}

// The Add and Subtract commands fix the kind by their name and get no further answer.
// QorSlabBoolean asks: Enter accepts adding, the default, and the keyword switches to subtracting.
INSTANTIATE_TEST_SUITE_P(
    Commands, QorSlabBooleanKinds,
    ::testing::Values(SlabBooleanCase{"Add", "QorSlabBooleanAdd", {}, 0},
                      SlabBooleanCase{"Subtract", "QorSlabBooleanSubtract", {}, 1},
                      SlabBooleanCase{"AskedEnterAdds", "QorSlabBoolean", {""}, 0},
                      SlabBooleanCase{"AskedSubtractive", "QorSlabBoolean", {"Subtractive"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabReshapeTest, TheCountsTellWhatWasAttachedAlreadyAndWhatFailed)
{
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId a = addBox({0, 0, -500}, 100, 100, 1000),
                     b = addBox({500, 0, -500}, 100, 100, 1000),
                     c = addBox({1000, 0, -500}, 100, 100, 1000);
  // Attaches the first box beforehand, so that the next command meets one known object and two new
  // ones.
  runCommand("QorSlabBooleanAdd", {handle(slab), handle(a), ""});
  std::string said =
      runCommand("QorSlabBooleanAdd", {handle(slab), handle(a), handle(b), handle(c), ""});
  EXPECT_TRUE(says(said, 6381, "2")) << said;
  EXPECT_TRUE(says(said, 6383, "1")) << said;
  // A count of zero failures is left unsaid.
  EXPECT_FALSE(says(said, 6382, "0")) << said;
  const KyDbObjectId d = addBox({1500, 0, -500}, 100, 100, 1000);
  // The slab is among its own objects: it is refused with a message of its own and counted as
  // failed, while the box after it is still attached. One bad object doesn't stop this command,
  // unlike the detach below.
  said = runCommand("QorSlabBooleanSubtract", {handle(slab), handle(slab), handle(d), ""});
  EXPECT_TRUE(says(said, 6384)) << said;
  EXPECT_TRUE(says(said, 6381, "1")) << said;
  EXPECT_TRUE(says(said, 6382, "1")) << said;
}

TEST_F(QorSlabReshapeTest, DetachStopsAtTheFirstObjectTheSlabRefusesAndCountsNothing)
{
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId a = addBox({0, 0, -500}, 100, 100, 1000),
                     b = addBox({500, 0, -500}, 100, 100, 1000),
                     c = addBox({1000, 0, -500}, 100, 100, 1000);
  // The middle box is left out on purpose: it is the one that the slab will refuse to detach.
  runCommand("QorSlabBooleanAdd", {handle(slab), handle(a), handle(c), ""});
  const std::string said =
      runCommand("QorSlabBooleanDetach", {handle(slab), handle(a), handle(b), handle(c), ""});
  const auto left = interferencesOf(slab);
  ASSERT_EQ(left.size(), 1u) << said;
  // The objects are handled in the order picked: the first is detached, the second is refused and
  // ends the run, and the third is never reached. What was detached before the refusal stays
  // detached.
  EXPECT_EQ(left[0].objectId, c);
  EXPECT_FALSE(says(said, 6381, "0")) << said;
}

/// A slab over x0..x1 by 4000 (y from y0), rising at 30 degrees from
/// its pivot at x along `up` (+1 or -1).
struct RoofHalf {
  double x0, x1, y0, pivotX, up;
};

// Adds sloped slabs to the drawing helpers. A miter needs two planes that meet, which the flat
// floors of the other tests don't offer.
class QorSlabMiterTest : public QorSlabReshapeTest {
protected:
  KyDbObjectId addRoofHalf(const RoofHalf& h)
  {
    const KyDbObjectId id =
        addSlab({{h.x0, h.y0}, {h.x1, h.y0}, {h.x1, h.y0 + 4000}, {h.x0, h.y0 + 4000}});
    // The guard lasts until the return, so the roof is closed again before a test hands it to a
    // command.
    KyDbOpenGuard<QorDbSlabBase> roof(id, KyDbOpenMode::eForWrite);
    // The direction decides which way the slab climbs: with -1 it rises towards smaller x. Its
    // height at x is then the distance from the pivot times tan 30, so halves with pivots at 0 and
    // 6000 both stand about 1732 high at x = 3000.
    EXPECT_EQ(roof->setXDirection({h.up, 0, 0}), Kymo::eOk);
    EXPECT_EQ(roof->setPivot({h.pivotX, 0, 0}), Kymo::eOk);
    EXPECT_EQ(roof->setSlope(std::numbers::pi / 6.0), Kymo::eOk);
    return id;
  }
};

// Rising towards each other from 0 and 6000, the halves meet over 3000. The
// left one is picked past the ridge: it keeps that strip.
TEST_F(QorSlabMiterTest, AtTheIntersectionEachKeepsTheSidePicked)
{
  const KyDbObjectId left = addRoofHalf({0, 3500, 0, 0, 1});
  const KyDbObjectId right = addRoofHalf({2200, 6000, 1000, 6000, -1});
  // The halves overlap between x = 2200 and 3500, so the picks avoid that area's shared part:
  // (3400,0) is on the left slab's lower edge, below the right one's start at y = 1000, and
  // (4000,5000) is on the right slab's upper edge, past the left one's end.
  const std::string said = runCommand("QorSlabMiter", {"Intersection", "3400,0", "4000,5000"});
  // The left slab keeps 3000 to 3500, the short strip beyond the ridge, because it was picked at
  // 3400; the right one keeps 3000 to 6000. Both are cut over their full 4000 depth although they
  // are offset by 1000 in y.
  EXPECT_NEAR(outlineOf(left).area(), 500.0 * 4000.0, 1e-3) << said;
  EXPECT_NEAR(outlineOf(right).area(), 3000.0 * 4000.0, 1e-3) << said;
}

TEST_F(QorSlabMiterTest, AtEdgesBothReachTheRidge)
{
  const KyDbObjectId left = addRoofHalf({0, 2000, 0, 0, 1});
  const KyDbObjectId right = addRoofHalf({4000, 6000, 0, 6000, -1});
  // Each pick lies on the edge facing the gap. Both edges have to travel 1000, from 2000 and from
  // 4000, to meet at 3000.
  const std::string said = runCommand("QorSlabMiter", {"Edges", "2000,1000", "4000,1000"});
  EXPECT_NEAR(outlineOf(left).area(), 3000.0 * 4000.0, 1e-3) << said;
  EXPECT_NEAR(outlineOf(right).area(), 3000.0 * 4000.0, 1e-3) << said;
}

TEST_F(QorSlabMiterTest, RefusalsLeaveBothSlabs)
{
  const KyDbObjectId left = addRoofHalf({0, 2000, 0, 0, 1});
  // Same slope and same direction as the left slab, just shifted, so the two planes are parallel.
  const KyDbObjectId same = addRoofHalf({4000, 6000, 0, 4000, 1});
  const QorSlabOutline before = outlineOf(left);
  // The second point lies on the lower edge of the slab already picked, so no second slab is
  // chosen.
  std::string said = runCommand("QorSlabMiter", {"Edges", "2000,1000", "1000,0"});
  EXPECT_TRUE(says(said, 6399)) << said;
  // Faces of one slope never meet.
  said = runCommand("QorSlabMiter", {"Edges", "2000,1000", "4000,1000"});
  EXPECT_TRUE(says(said, 7177)) << said;
  EXPECT_EQ(outlineOf(left), before);
  EXPECT_NEAR(outlineOf(same).area(), 2000.0 * 4000.0, 1e-9);
}

TEST_F(QorSlabReshapeTest, ACrossCutOfARoofSlabMakesARoofSlabMitredWithIt)
{
  // Kind 1 makes a roof slab, whose type the cut slab is expected to take over.
  const KyDbObjectId roof = addSlab({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, 1);
  // Rising 45 degrees across the roof from x = 3000.
  const KyDbObjectId outline = add3dPolyline(
      {{2000, -500, -1000}, {5000, -500, 2000}, {5000, 4500, 2000}, {2000, 4500, -1000}}, true);
  // The roof-slab group's cross-cut.
  QorPromptTestInput input({handle(roof), "", handle(outline)});
  // Called as a function with the kind as its argument, so the test sets up the prompt input
  // itself and collects the output afterwards, in place of runCommand. The input has to stay alive
  // for the whole call.
  qorSlabXCutCommand(1);
  const std::string said = mOutput.take();
  EXPECT_TRUE(says(said, 6432, "1")) << said;
  const KyDbObjectIdArray made = slabs();
  ASSERT_EQ(made.size(), 2u) << said;
  // slabs lists in drawing order, so the new slab comes after the roof that was drawn first.
  KyDbOpenGuard<QorDbSlabBase> cut(made[1], KyDbOpenMode::eForRead);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(QorDbRoofSlab::cast(cut.get()));
  EXPECT_NEAR(cut->slope(), std::numbers::pi / 4.0, 1e-9);
  // Each keeps its side of the line where they meet, over x = 3000.
  EXPECT_NEAR(xRange(cut->outline()).first, 3000.0, 1e-6) << said;
  // The roof keeps 0 to 3000, having lost the 2000 beyond the line where the new slab rises above
  // it.
  EXPECT_NEAR(xRange(outlineOf(roof)).second, 3000.0, 1e-6) << said;
}

} // namespace
