// KymoEditGridScriptTest.cpp - edit-grid mode in the host program: a
// standard curtain wall's rows edited in place, the slack of its repeated
// cells changed in their worksheet, made manual and kept in the style; and
// the same edits discarded, which gives the wall back as it was.
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

using KymoEditGridScriptTest = KymoScriptFixture;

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
                    "Worksheet [WallAnchor/RoofFloorLine/Slack]:",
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

} // namespace
