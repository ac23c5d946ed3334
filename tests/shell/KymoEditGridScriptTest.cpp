// KymoEditGridScriptTest.cpp - edit-grid mode in the host program: a
// standard curtain wall's rows edited in place, the slack of its repeated
// cells changed in their worksheet, made manual and kept in the style; and
// the same edits discarded, which gives the wall back as it was.
#include <fstream>
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

class KymoEditGridScriptTest : public KymoScriptFixture {
protected:
  /// The run's wall's handle, once a first run has written the registry and
  /// the grips have been shown in every view from then on; empty when either fails.
  std::string wallHandleWithGripsInEveryView(const std::string& wall);
};

/// A standard curtain wall, and its rows (the division of a transom at
/// 787.5,0,1250) in edit-grid mode with a start offset of 300.
const char* const kEditedRows = "appload QorEdifex40\nappload QorEdifexDemo\n"
                                "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n3000\n"
                                "0,0\n6000,0\n\n";
const char* const kEnterAndEdit = "QorGridAssemblyEditGridDivision\n3000,0\n787.5,0,1250\n"
                                  "EDIFEXDEMO\nSlack\nui set 2088 300\nui click IDOK\n"
                                  "QorGridAssemblyConvertToManual\n";

TEST_F(KymoEditGridScriptTest, TheEditsGoIntoTheStyle)
{
  // The transom at 1250 moves up by the start offset of 300 in the style.
  const KymoRun r = run(std::string(kEditedRows) + kEnterAndEdit +
                        "QorGridAssemblyExitEditGrid\nui click IDOK\n"
                        "QorGridAssemblyEditGrid\n787.5,0,1250\n"
                        "QorGridAssemblyEditGrid\n787.5,0,1550\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Select a grid assembly", "Select an edge of the division to edit",
                    "Worksheet [WallAnchor/RoofFloorLine/Slack/StyleComponents/Sweeps/"
                    "BodyModifiers/Interference/Priorities/PlanModifiers]:",
                    // Left, the mode asks for nothing more; a typed edit has no request.
                    "That is not an edge.",
                    "That grid assembly was not asked to have its grid edited"});
  EXPECT_EQ(r.output.find("in-place edit runs"), std::string::npos) << r.output;
}

/// The listings of the curtain wall in the run, in their order.
std::vector<std::string> wallListings(const std::string& output)
{
  std::vector<std::string> listings;
  const std::string head = "Curtain wall layout";
  for (std::size_t at = output.find(head); at != std::string::npos; at = output.find(head, at + 1))
    listings.push_back(output.substr(at, output.find("Command:", at) - at));
  return listings;
}

TEST_F(KymoEditGridScriptTest, DiscardedEditsLeaveTheWallAsItWas)
{
  // In the mode the wall is selected already: LIST takes it.
  const std::string list = "list\nL\n\n";
  const KymoRun r = run(std::string(kEditedRows) + list + kEnterAndEdit + "list\n" +
                        "QorGridAssemblyExitEditGrid\nui click 7322\n" + list + "quit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> listings = wallListings(r.output);
  ASSERT_EQ(listings.size(), 3u) << r.output;
  EXPECT_EQ(listings[0].find("Grid definition: Style definition") == std::string::npos, false);
  EXPECT_EQ(listings[1].find("Grid definition: Style definition"), std::string::npos)
      << "in the mode the wall holds its own grid";
  EXPECT_EQ(listings[2], listings[0]);
}

TEST_F(KymoEditGridScriptTest, WithoutAnEditTheSlackWorksheetIsNotOpened)
{
  const KymoRun r = run(std::string(kEditedRows) + "EDIFEXDEMO\nSlack\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"No grid assembly has its grid edited in place."});
}

/// The handle the run's listing of the wall shows.
std::string listedHandle(const std::string& output)
{
  const std::string mark = "Handle = ";
  const std::size_t at = output.find(mark);
  return at == std::string::npos
             ? ""
             : output.substr(at + mark.size(),
                             output.find_first_of(" \n", at + mark.size()) - at - mark.size());
}

std::string KymoEditGridScriptTest::wallHandleWithGripsInEveryView(const std::string& wall)
{
  const KymoRun first = run(wall + "GRIP\nL\n0\nDims\n");
  const std::string handle = listedHandle(first.output);
  std::string registry = read("registry/HKEY_CURRENT_USER.reg");
  const std::string hidden = "\"View Dir Hide Grips\"=dword:00000001";
  const std::size_t at = registry.find(hidden);
  EXPECT_NE(at, std::string::npos) << registry;
  EXPECT_FALSE(handle.empty()) << first.output;
  if (at == std::string::npos)
    return "";
  registry.replace(at, hidden.size(), "\"View Dir Hide Grips\"=dword:00000000");
  std::ofstream(path("registry/HKEY_CURRENT_USER.reg")) << registry;
  return handle;
}

// The grips of the mode stand in the wall's plane, which the plan view looks
// along: with grips shown in every view, a click of the add grip in the first
// column adds a gridline (a fifth column of four cells), UNDO takes it back,
// and a gridline dragged moves.
TEST_F(KymoEditGridScriptTest, TheGripsOfTheModeAddAGridlineAndDragOne)
{
  const std::string wall = std::string(kEditedRows) + "list\nL\n\n";
  const std::string handle = wallHandleWithGripsInEveryView(wall);
  ASSERT_FALSE(handle.empty());

  const std::string grip = "GRIP\n" + handle + "\n";
  const KymoRun r =
      run("replaceask 0\n" + wall +
          "QorGridAssemblyEditGridDivision\n3000,0\n1500,0,500\n"
          "QorGridAssemblyConvertToManual\n" +
          grip + "5\n0,0\nUNDO\n\n" + grip + "5\n0,0\n" + grip + "2\n300,0\n" + "render " +
          path("edifex-editgrid.png") + " --grips swiso\n" +
          "QorGridAssemblyExitEditGrid\nui click IDOK\nlist\n#" + handle + "\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Number of cells: 16", "Grip 5 of", "moved.", "Undone: GRIP", "Grip 5 of",
                    "moved.", "Grip 2 of", "moved.", "Picture written", "Number of cells: 20"});
}

// Values typed into the grips' live dimensions: the size of the repeated
// rows and their start offset, each written once (the dimension then shows
// the typed value, not twice its change) and a negative offset refused; made
// manual, a gridline typed in its second mode (Ctrl) 400 from the gridline
// before (the 500 to the next one becomes 100), which UNDO takes back.
TEST_F(KymoEditGridScriptTest, TypedValuesSetTheBaySizeTheOffsetAndAGridlinesDistance)
{
  const std::string wall = std::string(kEditedRows) + "list\nL\n\n";
  const std::string handle = wallHandleWithGripsInEveryView(wall);
  ASSERT_FALSE(handle.empty());
  const std::string grip = "GRIP\n#" + handle + "\n";
  const KymoRun r =
      run(wall + "QorGridAssemblyEditGridDivision\n3000,0\n787.5,0,1250\n" + grip +
          "2\nValue\n650\n" + grip + "2\nDims\n" + grip + "0\nValue\n250\n" + grip + "0\nDims\n" +
          grip + "0\nValue\n-50\n" + "QorGridAssemblyConvertToManual\n" + grip + "6\nDims\n" +
          grip + "6\nCtrl\nValue\n400\n" + grip + "6\nDims\nUNDO\n\n" + grip +
          "6\nDims\nQorGridAssemblyExitEditGrid\nui click 7322\nquit n\n");
  EXPECT_EQ(r.exitCode, 1) << "the negative offset was refused: " << r.output;
  // The gridline stands 250 past the one before it; its neighbours' distances
  // show in the second mode's chain, which the listing shows hidden.
  expectInOrder(r, {"Grip 2 of", "moved.", "hot length 650.0000, editable, focal", "Grip 0 of",
                    "moved.", "hot length 250.0000, editable, focal", "Grip 0 of",
                    "not moved: the value is not valid.", "hot length 250.0000, hidden",
                    "hot length 350.0000, hidden", "Grip 6 of", "moved.",
                    "hot length 400.0000, hidden", "hot length 100.0000, hidden", "Undone: GRIP",
                    "hot length 250.0000, hidden", "hot length 350.0000, hidden"});
}

} // namespace
