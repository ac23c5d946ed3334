// KymoEditModesScriptTest.cpp - in the host program: Ctrl pressed during a
// grip drag steps the grip of PANELDEMO Modes through its three edit modes,
// each keeping the grip to its own guide and showing its prompt; and the
// floating dialog of an in-place edit begun by PANELDEMO InplaceEdit, whose
// Save and Discard buttons end the edit as the typed commands do.
#include <fstream>

#include "KymoScriptFixture.h"

namespace {

class KymoEditModesScriptTest : public KymoScriptFixture {
protected:
  /// A new drawing with the grip of three modes placed at 0,0 (the grip at 100,0).
  KymoRun runModes(const std::string& script)
  {
    return run("appload QorPanelsDemo\nPANELDEMO\nModes\n0,0\n" + script + "quit\nNo\n",
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  static bool has(const KymoRun& r, const std::string& text)
  {
    return r.output.find(text) != std::string::npos;
  }
  /// The handle the first run on a new drawing gives the object.
  std::string handle()
  {
    if (!mHandle.empty())
      return mHandle;
    const KymoRun r = runModes("");
    const std::string mark = "grip with three modes placed as ";
    if (const auto at = r.output.find(mark); at != std::string::npos) {
      const auto from = at + mark.size();
      mHandle = r.output.substr(from, r.output.find(':', from) - from);
    }
    return mHandle;
  }
  /// GRIP on the object's grip: Ctrl pressed as often as asked, then the offset.
  std::string drag(int presses, const char* offset)
  {
    std::string line = "grip " + handle() + " 0";
    for (int i = 0; i < presses; ++i)
      line += " Ctrl";
    return line + " " + offset + "\n";
  }

private:
  std::string mHandle;
};

struct CtrlCase {
  const char* name;
  int presses;
  const char* where;                 // the grip's place after a drag by 30,40
  std::vector<std::string> prompts;  // shown after each Ctrl, in order
};
// Along X the grip keeps y = 0; along Y it keeps x = 100; round the circle
// of radius 100 it goes to where (130, 40) points from the origin.
const CtrlCase kCtrlCases[] = {
    {"NoCtrlKeepsModeZero", 0, "X=130 Y=0 ", {}},
    {"OneCtrlGoesAlongY", 1, "X=100 Y=40 ", {"Drag along the Y axis"}},
    {"TwoGoRoundTheCircle",
     2,
     "X=95.5779 Y=29.4086 ",
     {"Drag along the Y axis", "Drag round the circle"}},
    {"ThreeComeBackToModeZero",
     3,
     "X=130 Y=0 ",
     {"Drag along the Y axis", "Drag round the circle", "Drag along the X axis"}},
};
class KymoEditModesCtrl : public KymoEditModesScriptTest,
                          public ::testing::WithParamInterface<CtrlCase> {};

TEST_P(KymoEditModesCtrl, EachCtrlStepsTheModeOfTheHeldGrip)
{
  const CtrlCase& c = GetParam();
  ASSERT_FALSE(handle().empty());
  const KymoRun r = runModes(drag(c.presses, "30,40") + "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, c.prompts);
  EXPECT_TRUE(has(r, "moved.")) << r.output;
  EXPECT_TRUE(has(r, c.where)) << r.output;
}
INSTANTIATE_TEST_SUITE_P(Presses, KymoEditModesCtrl, ::testing::ValuesIn(kCtrlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoEditModesScriptTest, TheNextDragStartsInModeZeroAgain)
{
  const KymoRun r = runModes(drag(1, "0,10") + drag(0, "10,10") + "list all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Along Y to (100, 10), then along X only: (110, 10).
  EXPECT_TRUE(has(r, "X=110 Y=10 ")) << r.output;
}

TEST_F(KymoEditModesScriptTest, TheMoveIsOneUndoStepAndTheGripIsFiled)
{
  const std::string saved = path("modes.qdf");
  const KymoRun r =
      runModes(drag(1, "0,25") + "saveas " + saved + "\nundo 1\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(has(r, "X=100 Y=0 ")) << "undone: " << r.output;
  const KymoRun reopened =
      run("appload QorPanelsDemo\nopen " + saved + "\nlist all\n\nquit\nNo\n");
  EXPECT_NE(reopened.output.find("X=100 Y=25 "), std::string::npos) << reopened.output;
}

/// An L-shaped "Sill" and a box whose front edge runs through 11,10.
const std::string kSillAndBox = "appload QorCore40\npline\n0,0\n4,0\n4,1\n1,1\n1,3\n0,3\nc\n"
                                "QorProfileDefAdd\nSill\n2,0\n\n"
                                "QorMassElemAdd\nBox\n10,10\n2\n3\n4\n"
                                "appload QorPanelsDemo\nPANELDEMO\nInplaceEdit\nSill\n11,10\n";

TEST_F(KymoEditModesScriptTest, TheFloatingDialogShowsAndItsSaveEndsTheEdit)
{
  const std::string picture = path("inplace.png");
  const KymoRun r = run(kSillAndBox + "ui dialog 22867\nui dump\nui snapshot " + picture +
                        "\nui click 22789\nQorInplaceEditSaveAll\nquit\nNo\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Editing in place on", "\"In-Place Edit\" template=22867",
                    "Button id=22790", "Button id=22788", "Button id=22789",
                    "1 in-place edit(s) saved.", "No in-place edit is running."});
  EXPECT_TRUE(std::ifstream(picture, std::ios::binary).good());
}

TEST_F(KymoEditModesScriptTest, ItsDiscardEndsTheEditAndTheDialogGoes)
{
  const KymoRun r =
      run(kSillAndBox + "ui dialog 22867\nui click 22788\nui dialog 22867\nquit\nNo\n");
  expectInOrder(r, {"1 in-place edit(s) discarded.", "no dialog 22867 is open"});
}

} // namespace
