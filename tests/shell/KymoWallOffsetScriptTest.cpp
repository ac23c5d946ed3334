// KymoWallOffsetScriptTest.cpp - walls moved, set and copied sideways,
// dimensioned and given interferences from kymo, each taken back whole by
// one UNDO.
#include "KymoScriptFixture.h"

namespace {

/// An L of two walls from the plug-in's defaults, the south one with a door,
/// a box cutting through the south wall and one far away.
const std::string kOffsetWalls = "replaceask 0\nappload QorEdifex40\n"
                                 "-QorWallAdd\n0,0\n6000,0\n6000,4000\n\n"
                                 "-QorDoorAdd\n3000,0\n3000,-100\n\n"
                                 "QorMassElemAdd Box 1500,0,0 600 600 1000\n"
                                 "QorMassElemAdd Box 1500,9000,0 600 600 1000\n";

struct KymoWallOffsetUndoCase {
  const char* name;
  std::string commands;
  std::string said; // what the run shows after the command
};

class KymoWallOffsetUndo : public KymoScriptFixture,
                           public ::testing::WithParamInterface<KymoWallOffsetUndoCase> {};

TEST_P(KymoWallOffsetUndo, OneUndoGivesTheDrawingBack)
{
  const std::string before = path("before.dxf"), after = path("after.dxf");
  const KymoRun r = run(kOffsetWalls + "saveas " + before + "\n" + GetParam().commands +
                        "U\nsaveas " + after + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(GetParam().said), std::string::npos) << r.output;
  // New objects leave the handle seed past them after the UNDO, as after COPY.
  const std::string a = withoutHandleSeed("before.dxf"), b = withoutHandleSeed("after.dxf");
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the drawing after the UNDO differs from the one before";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KymoWallOffsetUndo,
    ::testing::Values(
        KymoWallOffsetUndoCase{"Set", "QorWallOffsetSet\n1000,0\n\n1000,60\n3000,3950\ndim 1 500\n",
                               "Undone: QORWALLOFFSETSET"},
        KymoWallOffsetUndoCase{"Move",
                               "QorWallOffsetMove\nall\n\n3000,60\ndrag 3000,500\ndim 1 600\n",
                               "Undone: QORWALLOFFSETMOVE"},
        KymoWallOffsetUndoCase{"Copy",
                               "QorWallOffsetCopy\nall\n\n3000,60\ndim 1 600\ndim 1 600\n\n",
                               "Undone: QORWALLOFFSETCOPY"},
        KymoWallOffsetUndoCase{"Dimension", "QorWallDim\n1000,0\n\n1000,-1500\nParallel\n",
                               "Undone: QORWALLDIM"},
        KymoWallOffsetUndoCase{"InterferenceAdd",
                               "QorWallInterferenceAdd\n1000,0\n\nall\n\nSubtractive\nNo\n",
                               "1 object(s) that do not touch the walls skipped."}),
    [](const auto& info) { return std::string(info.param.name); });

using KymoWallOffsetScriptTest = KymoScriptFixture;

TEST_F(KymoWallOffsetScriptTest, InterferenceAddAndRemoveReportPerWall)
{
  const KymoRun r = run(kOffsetWalls + "QorWallInterference\nAdd\n1000,0\n\nall\n\nAdditive\nYes\n"
                                       "Remove\n1000,0\n\nall\n\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"3 interference(s) added to wall", "3 interference(s) removed from wall"});
}

TEST_F(KymoWallOffsetScriptTest, ACurvedWallDraggedPastItsCentreKeepsItsLastShape)
{
  // The start point of the arc wall round the origin after a move by the drag given.
  const auto arcStartAfter = [this](const std::string& drag) {
    const KymoRun r = run("appload QorEdifex40\n-QorWallAdd\nArc\n-2000,0\n0,-2000\n2000,0\n\n"
                          "QorWallOffsetMove\n0,-2000\n\n0,-1990\n" +
                          drag + "list\nall\n\n");
    const std::size_t at = r.output.find("Start: ");
    return at == std::string::npos ? r.output : r.output.substr(at, r.output.find('\n', at) - at);
  };
  const std::string valid = arcStartAfter("0,-1000\n");
  EXPECT_NE(valid, "Start: (-2000.0000, 0.0000, 0.0000)") << "the valid click moved it";
  EXPECT_EQ(arcStartAfter("drag 0,-1000 0,500\n0,500\n"), valid);
  EXPECT_EQ(arcStartAfter("0,500\n"), "Start: (-2000.0000, 0.0000, 0.0000)")
      << "a click past the centre from the start changes nothing";
}

} // namespace
