// KymoWallSweepScriptTest.cpp - sweeps and endcaps of walls as a user puts
// them on from kymo: a sweep mitred at a corner, endcaps at a wall's end and
// a door's jamb; saved and reopened, and each command taken back whole by
// one UNDO.
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoWallSweepScriptTest = KymoScriptFixture;

/// The sample wall and endcap styles; two walls of the cavity style meeting
/// at a right angle, a door 900 wide in the first, its middle 4250 along.
constexpr const char* kSweepDrawing =
    "replaceask 0\nappload QorEdifexCore40\nappload QorEdifex40\nQorWall\nHardwire\n\n"
    "QorWallEndCap\nHardwire\n\n-QorWallAdd\nSTyle\nCavity\n0,0\n8500,0\n8500,5000\n\n"
    "-QorDoorAdd\n6000,0\nSTyle\nStandard\nWIdth\n900\nHEight\n2100\nTHreshold\n0\nOFfset\n"
    "2600\n3200,-100\n\n";
/// A new profile from the first wall's component, swept along both walls.
constexpr const char* kSweepBoth = "QorWallSweep\n6000,0\n8500,2500\n\nui click IDOK\n6000,0\n";
constexpr const char* kMiterBoth = "QorWallSweepMiterAngles\n6000,0\n8500,2500\n";
/// "Angled" at the door's jamb nearer the wall's start; "Rounded" at the wall's start.
constexpr const char* kEndcapJamb =
    "QorWallApplyEndcap\n6000,0\n3000,0\nui select 22985 Angled\nui click IDOK\n";
constexpr const char* kEndcapStart =
    "QorWallApplyEndcap\n6000,0\n100,0\nui select 22985 Rounded\nui click IDOK\n";

TEST_F(KymoWallSweepScriptTest, SweepsAndEndcapsReopenFromBothFormats)
{
  for (const char* name : {"sweeps.qdf", "sweeps.dxf"}) {
    SCOPED_TRACE(name);
    const KymoRun made = run(std::string(kSweepDrawing) + kSweepBoth + kEndcapJamb + kEndcapStart +
                             "saveas " + path(name) + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const KymoRun back = run("appload QorEdifexCore40\nappload QorEdifex40\nopen " + path(name) +
                             "\nlist 6000,0\n\nlist 8500,2500\n\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    // -45 degrees at the corner, shown as 315.
    expectInOrder(back,
                  {"Endcap override, component 0 at the start: Rounded",
                   "Sweep, component 1: Sweep Profile", "Sweep, component 1, miter at the start: 0",
                   "Sweep, component 1, miter at the end: 315", "Sweep, component 1: Sweep Profile",
                   "Sweep, component 1, miter at the start: 315",
                   "Sweep, component 1, miter at the end: 0"});
    const KymoRun dxf = run("replaceask 0\nappload QorEdifexCore40\nappload QorEdifex40\nopen " +
                            path(name) + "\nsaveas " + path("again.dxf") + "\n");
    ASSERT_EQ(dxf.exitCode, 0) << dxf.output;
    const std::string again = read("again.dxf");
    // The door's own opening endcap style, "Angled" at its first jamb.
    EXPECT_NE(again.find("Opening Endcap Style 1"), std::string::npos);
  }
}

TEST_F(KymoWallSweepScriptTest, OneUndoAfterEachSweepOrEndcapCommandRestoresTheDrawing)
{
  const struct {
    const char* name;
    std::string before, command;
  } cases[] = {
      {"a sweep with a new profile, mitred", "", kSweepBoth},
      {"the miter angles set on sweeps put on unmitred",
       "QorWallSweep\n6000,0\n8500,2500\n\nui check 1400 off\nui click IDOK\n6000,0\n", kMiterBoth},
      {"an endcap at a door's jamb", "", kEndcapJamb},
      {"an endcap at the wall's start", "", kEndcapStart},
      {"the start's endcap taken off", kEndcapStart,
       "QorWallApplyEndcap\n6000,0\n100,0\nui select 22985 *NONE*\nui click IDOK\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(std::string(kSweepDrawing) + c.before + "saveas " + path("before.dxf") +
                          "\n" + c.command + "saveas " + path("changed.dxf") + "\nundo 1\nsaveas " +
                          path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string before = withoutHandleSeed("before.dxf");
    ASSERT_GT(before.size(), 1000u);
    EXPECT_FALSE(before == withoutHandleSeed("changed.dxf")) << "the command changed nothing";
    EXPECT_TRUE(before == withoutHandleSeed("after.dxf")) << "differs after UNDO";
  }
}

TEST_F(KymoWallSweepScriptTest, TheSweepWorksheetGivesEveryPickedWallTheLastOnesSweeps)
{
  // The second wall alone swept; both picked, the second last.
  const KymoRun r = run(std::string(kSweepDrawing) +
                        "appload QorEdifexDemo\nQorWallSweep\n8500,2500\n\nui click IDOK\n"
                        "8500,2500\nsaveas " +
                        path("before.dxf") +
                        "\nEDIFEXDEMO\nSweeps\n6000,0\n8500,2500\n\nui click IDOK\n"
                        "list 6000,0\n\nundo 1\nsaveas " +
                        path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The worksheet was applied to 2 objects.", "Sweep, component 1: Sweep Profile",
                    "Undone"});
  EXPECT_TRUE(withoutHandleSeed("before.dxf") == withoutHandleSeed("after.dxf"))
      << "differs after UNDO";
}

} // namespace
