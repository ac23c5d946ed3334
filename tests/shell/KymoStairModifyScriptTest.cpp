// KymoStairModifyScriptTest.cpp - stairs changed from kymo as a user does
// it: the modify dialog over two stairs of different heights, pictured, the
// width typed in it and OK.
#include <filesystem>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoStairModifyScriptTest = KymoScriptFixture;

/// Two straight stairs, 3000 and 2800 high, 1000 wide.
const std::string kTwoStairs =
    "appload QorEdifex40\n"
    "-QorStairAdd\nSHape\nsTraight\nHeight\n3000\nWidth\n1000\n0,0\n4000,0\n\n"
    "-QorStairAdd\nSHape\nsTraight\nHeight\n2800\nWidth\n1000\n0,3000\n4000,3000\n\n";

// The width typed once in the dialog must reach both stairs, while the heights in which they
// differ, 3000 and 2800, must come through OK untouched.
TEST_F(KymoStairModifyScriptTest, TheDialogOverTwoStairsTakesAWidthAndKeepsBothHeights)
{
  // The empty line after ALL ends the selection. The snapshot is taken before 1200 is set, so the
  // picture shows the dialog as it opened, and the closing list reads the stairs back after OK.
  const KymoRun r = run(kTwoStairs + "-QorStairModify\nALL\n\nui window \"Modify Stairs\"\n" +
                        "ui snapshot " + path("stair-modify.png") +
                        "\nui set 7184 1200\nui key Tab\nui click IDOK\n"
                        "list ALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The script never types DBOX itself, so finding it after the prompt shows that the command went
  // on into its dialog.
  EXPECT_NE(r.output.find("Modify stairs [Style/Width/Height/Tread/Match/Justify]: DBOX"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("*Cancel*"), std::string::npos) << r.output;
  const std::size_t listed = r.output.find("2 found, 2 total");
  // Stops here if the marker is absent, since substr with npos would throw instead of reporting
  // the output.
  ASSERT_NE(listed, std::string::npos) << r.output;
  const std::string list = r.output.substr(listed);
  // The inner find gives the first match and the outer one starts a character later, so one stair
  // at 1200 is not enough. With no match at all, npos + 1 wraps to 0 and the outer search fails
  // too.
  const std::size_t second = list.find("Width: 1200.0000", list.find("Width: 1200.0000") + 1);
  EXPECT_NE(second, std::string::npos) << "both stairs are 1200 wide: " << list;
  for (const char* height : {"Height: 3000.0000", "Height: 2800.0000"})
    EXPECT_NE(list.find(height), std::string::npos) << height << ": " << list;
  const Picture shown(path("stair-modify.png"));
  ASSERT_TRUE(shown.ok());
  EXPECT_GT(shown.width(), 200);
}

// From the dialog's Rules button the calculation rules worksheet, pictured:
// the riser count made an input and 18 typed gives risers of 166.67.
TEST_F(KymoStairModifyScriptTest, TheRulesWorksheetTakesARiserCountForTheStairs)
{
  // Button 1466 opens the worksheet over the dialog. After its IDOK the dialog has to be named
  // again, so that the second IDOK closes the dialog and the command can finish before list runs.
  const KymoRun r = run(kTwoStairs + "-QorStairModify\nALL\n\nui window \"Modify Stairs\"\n" +
                        "ui click 1466\nui window \"Stair Calculation Rules\"\nui click 1451\n"
                        "ui set 2246 18\nui key Tab\nui snapshot " +
                        path("stair-rules.png") +
                        "\nui click IDOK\nui window \"Modify Stairs\"\nui click IDOK\n"
                        "list ALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t listed = r.output.find("2 found, 2 total");
  ASSERT_NE(listed, std::string::npos) << r.output;
  const std::string list = r.output.substr(listed);
  // One count of 18 is shared by both stairs, so each riser follows from its own stair's height:
  // 3000 / 18 = 166.6667.
  EXPECT_NE(list.find("Riser height: 166.6667"), std::string::npos) << list;
  EXPECT_NE(list.find("Riser height: 155.5556"), std::string::npos) << "2800 over 18: " << list;
  // The search is case-sensitive, so "Riser height:" can't satisfy it: the lower stair must still
  // list its full 2800.
  EXPECT_NE(list.find("Height: 2800.0000"), std::string::npos) << list;
  const Picture shown(path("stair-rules.png"));
  ASSERT_TRUE(shown.ok());
  EXPECT_GT(shown.width(), 200);
}

// From the dialog's Components and Landings buttons the stairs' own
// worksheets, pictured, each opened and closed with OK.
TEST_F(KymoStairModifyScriptTest, TheOwnSettingsWorksheetsOpenFromTheDialog)
{
  // Each worksheet is closed and the dialog named again before the next button is clicked. The 60
  // typed under Components is only pictured, as nothing is listed afterwards.
  const KymoRun r = run(kTwoStairs + "-QorStairModify\nALL\n\nui window \"Modify Stairs\"\n" +
                        "ui click 1467\nui window \"Stair Components\"\nui set 2164 60\n"
                        "ui key Tab\nui snapshot " +
                        path("stair-components.png") +
                        "\nui click IDOK\nui window \"Modify Stairs\"\nui click 1468\n"
                        "ui window \"Stair Landing Extensions\"\nui snapshot " +
                        path("stair-landings.png") +
                        "\nui click IDOK\nui window \"Modify Stairs\"\nui click IDOK\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("*Cancel*"), std::string::npos) << r.output;
  for (const char* file : {"stair-components.png", "stair-landings.png"}) {
    const Picture shown(path(file));
    ASSERT_TRUE(shown.ok()) << file << ": " << r.output;
    EXPECT_GT(shown.width(), 200) << file;
  }
}

} // namespace
