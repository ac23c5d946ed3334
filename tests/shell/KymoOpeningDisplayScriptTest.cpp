// KymoOpeningDisplayScriptTest.cpp - doors and windows as a user sees them
// in kymo: drawn with nothing left undrawn, a door's leaf swinging to the
// side its flip says, its open percentage asked again when out of range; a
// door plan's display properties edited on their sheet and taken back by
// one UNDO.
#include <algorithm>
#include <array>
#include <string>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoOpeningDisplayScriptTest = KymoScriptFixture;

/// How much of the widest row of ink within 12 rows of `y` (towards the
/// picture's middle, by `inwards`) lies between the columns, as a share:
/// the door's frame may stand a little proud of the wall's face.
double openingInkShare(const Picture& picture, int y, int inwards, int fromX, int toX)
{
  int most = 0;
  for (int row = y; row != y + 12 * inwards; row += inwards) {
    int ink = 0;
    for (int x = fromX; x <= toX; ++x)
      ink += picture.isInk(x, row) ? 1 : 0;
    most = std::max(most, ink);
  }
  return double(most) / double(toX - fromX + 1);
}

struct DoorSwingCase {
  const char* name;
  const char* cursor; // where the door is placed: its side and hinge follow
  bool wallAtTheFoot; // of the picture: the leaf stands above the wall
};
class KymoDoorSwingScriptTest : public KymoScriptFixture,
                                public ::testing::WithParamInterface<DoorSwingCase> {};

// A wall 3000 along X with a door wide open centred in it: the leaf stands
// 900 off the wall on the side of the cursor (its hinge at the jamb the
// cursor passed), so the wall's band runs along the foot or the head of
// what the plan shows.
TEST_P(KymoDoorSwingScriptTest, TheLeafStandsOnTheSideTheFlipGives)
{
  const DoorSwingCase& c = GetParam();
  const KymoRun r = run(std::string("appload QorEdifex40\n"
                                    "-QorWallAdd\n0,0\n3000,0\n\n"
                                    "-QorDoorAdd\n1500,0\nOPening\n150\n100\n") +
                        c.cursor + "\n\nrender " + path("plan.png") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  expectInOrder(r, {"Open percentage (0 to 100)", "Open percentage (0 to 100)"});
  const Picture plan(path("plan.png"));
  ASSERT_TRUE(plan.ok());
  const std::array<int, 4> box = plan.inkBox();
  ASSERT_GT(box[3] - box[1], 20) << "the leaf stands off the wall";
  const int wallRow = c.wallAtTheFoot ? box[3] : box[1];
  const int leafRow = c.wallAtTheFoot ? box[1] : box[3];
  const int inwards = c.wallAtTheFoot ? -1 : 1;
  EXPECT_GT(openingInkShare(plan, wallRow, inwards, box[0], box[2]), 0.9) << "the wall's face";
  EXPECT_LT(openingInkShare(plan, leafRow, -inwards, box[0], box[2]), 0.1) << "the open leaf";
}
INSTANTIATE_TEST_SUITE_P(Flips, KymoDoorSwingScriptTest,
                         ::testing::Values(DoorSwingCase{"BeforeTheCentreOnTheLeft", "1200,100",
                                                         true},
                                           DoorSwingCase{"PastTheCentre", "1800,100", true},
                                           DoorSwingCase{"OnTheRight", "1200,-100", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A custom block added through its dialog and a threshold length typed, on
// the sheet of the door plan's display properties: the drawing changes, and
// one UNDO gives back the drawing as it was filed before the sheet opened.
TEST_F(KymoOpeningDisplayScriptTest, OneUndoTakesBackWhatTheDoorPlanSheetChanged)
{
  const KymoRun r =
      run("replaceask 0\nappload QorEdifexCore40\nappload QorEdifex40\nappload QorPanelsDemo\n"
          "QorWallAdd 0,0 5000,0\n\ncircle 0,0 100\nBLOCK\nKNOB\n0,0\nLAST\n\n"
          "-QorDoorAdd 2500,0 2500,0\n\nsaveas " +
          path("before.dxf") +
          "\nPANELDEMO DispProps\nLAST\n\nPlan\n"
          "ui select 12320 \"Opening\"\nui click 1175\nui click 1250\n"
          "ui select 22985 KNOB\nui click OK\nui click OK\n"
          "ui select 12320 \"Threshold\"\nui set 2270 50\nui click OK\nsaveas " +
          path("changed.dxf") + "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The display properties were applied.", "Undone: PANELDEMO"});
  const std::string before = withoutHandleSeed("before.dxf");
  ASSERT_GT(before.size(), 1000u);
  EXPECT_NE(withoutHandleSeed("changed.dxf"), before) << "the sheet changed the drawing";
  EXPECT_TRUE(withoutHandleSeed("after.dxf") == before) << "the drawing differs after UNDO";
}

} // namespace
