// KymoRailingDisplayScriptTest.cpp - railings as a user sees them in kymo:
// drawn in plan and in the model with nothing left undrawn, standing as high
// as their rails, and rising with a stair's flight.
#include <array>
#include <filesystem>
#include <string>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoRailingDisplayScriptTest = KymoScriptFixture;

/// Whether any pixel of the row between the columns is ink.
bool railingInkInRow(const Picture& picture, int y, int fromX, int toX)
{
  for (int x = fromX; x <= toX; ++x)
    if (picture.isInk(x, y))
      return true;
  return false;
}

TEST_F(KymoRailingDisplayScriptTest, AFreeRailingStandsAsHighAsItsGuardrail)
{
  const KymoRun r =
      run("appload QorEdifex40\npline 0,0 5000,0\n\n-QorRailingConvert\nlast\n\nYes\n"
          "render " +
          path("plan.png") + " top\nrender " + path("front.png") + " --mode shaded front\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const Picture plan(path("plan.png"));
  ASSERT_TRUE(plan.ok());
  // In plan a long thin band with the posts' squares on it.
  const std::array<int, 4> band = plan.inkBox();
  ASSERT_GT(band[2], band[0]);
  EXPECT_LT(band[3] - band[1], (band[2] - band[0]) / 20);
  EXPECT_TRUE(railingInkInRow(plan, (band[1] + band[3]) / 2, band[0], band[0] + 3)) << "first post";
  const Picture front(path("front.png"));
  ASSERT_TRUE(front.ok());
  // 5000 long and 1000 high: the picture's ink is five times wider than high.
  const std::array<int, 4> box = front.inkBox();
  ASSERT_GT(box[3], box[1]);
  EXPECT_NEAR(double(box[2] - box[0]) / double(box[3] - box[1]), 5.0, 0.3);
}

TEST_F(KymoRailingDisplayScriptTest, ARailingOnAFlightRisesWithIt)
{
  // A straight stair climbing 3000 to the east and a railing on its left.
  const KymoRun r = run("appload "
                        "QorEdifex40\n-QorStairAdd\nSHape\nsTraight\nHeight\n3000\nTread\n282."
                        "05882352941\n0,0\n100,0\n\n"
                        "-QorRailingAdd\nAttach\nFlight\n2000,500\n\n"
                        "render " +
                        path("front.png") + " --mode shaded front\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const Picture front(path("front.png"));
  ASSERT_TRUE(front.ok());
  const std::array<int, 4> box = front.inkBox();
  const int width = box[2] - box[0], height = box[3] - box[1];
  ASSERT_GT(width, 0);
  // Near the top only the upper end shows; near the foot only the lower.
  EXPECT_TRUE(railingInkInRow(front, box[1] + 2, box[2] - width / 5, box[2]));
  EXPECT_FALSE(railingInkInRow(front, box[1] + 2, box[0], box[0] + width / 2));
  EXPECT_FALSE(railingInkInRow(front, box[3] - height / 10, box[2] - width / 3, box[2]));
}

TEST_F(KymoRailingDisplayScriptTest, TheBuildingExampleRailsItsStairLandingAndTerrace)
{
  const KymoRun r = buildingExample();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  // The stair's four railings attached by -QorRailingAdd's Flight picks,
  // then the landing's, whose posts stand at most 1500 apart (the creation
  // default) between end posts half a post in from its ends.
  expectInOrder(r, {"Attach to [None/Stair/Flight] <None>: Flight",
                    "Attach to [None/Stair/Flight] <Flight>: None",
                    "Location: (10550.0000, 5256.4706, 1588.2353)", "Length: 4000.0000",
                    "Post 2 (fixed): 25.0000", "Post 3: 1341.6667",
                    // Its grips: a corner moved, the start's post typed to 800.
                    "Length: 4321.3203", "Post 2 (fixed): 800.0000",
                    "Picture written to railing-grips.png.", "Undone: ZOOM, GRIP, GRIP, GRIP, GRIP",
                    "Picture written to building-iso.png.",
                    // The terrace's: 1000 out to a fixed post, then half round 1250.
                    "Length: 5926.9908", "Post 2 (fixed): 1000.0000", "Post 3: 1985.3982",
                    "Picture written to building-plan.png."});
}

/// The handle the begun edit names its edit profile by; empty without one.
std::string railingEditProfileHandle(const std::string& output)
{
  const std::string marker = "through edit profile ";
  const std::size_t at = output.find(marker);
  if (at == std::string::npos)
    return {};
  const std::size_t from = at + marker.size();
  return output.substr(from, output.find(':', from) - from);
}

struct RailingProfileEnd {
  const char* name;
  const char* end;
  const char* area;
};

// The guardrail takes a new 50 x 50 rectangle from the Add Profile
// worksheet and its edit begins at once; its first corner dragged 50 out
// gains a triangle of 1250; undone or discarded, the definition keeps its
// 2500, and the style keeps the definition.
const RailingProfileEnd kRailingProfileEnds[] = {
    {"Saved", "QorInplaceEditSaveAll\n", "area 3750.00mm2"},
    {"Discarded", "QorInplaceEditDiscard\n", "area 2500.00mm2"},
    {"SavedThenUndone", "QorInplaceEditSaveAll\nundo 1\n", "area 2500.00mm2"},
};

TEST_F(KymoRailingDisplayScriptTest, AGuardrailsNewProfileIsEditedInPlace)
{
  // The panel module gives the edit profile its grips.
  const std::string begin = "appload QorEdifex40\nappload QorPanels40\n"
                            "-QorRailingAdd\nGuardrail\nYes\n0,0\n5000,0\n\n\n"
                            "QorRailingAddComponentProfile\n2500,25,1000\nui click IDOK\n";
  const KymoRun begun = run(begin);
  const std::string handle = railingEditProfileHandle(begun.output);
  ASSERT_FALSE(handle.empty()) << begun.output;
  for (const RailingProfileEnd& c : kRailingProfileEnds) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run(begin + "GRIP\n" + handle + "\n0\n-50,0\n" + c.end + "QorProfileDefList\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, {"Grip 0 of " + handle + " moved.",
                      std::string("\"Railing Profile\": 1 ring(s), ") + c.area});
  }
}

TEST_F(KymoRailingDisplayScriptTest, WhatCantBeEditedIsRefused)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "-QorRailingAdd\nBOttomrail\nNo\nGuardrail\nYes\n0,0\n5000,0\n\n\n"
                        "QorRailingProfileEdit\n2500,25,1000\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"Command: QorRailingProfileEdit", "The railing style's rail has no profile definition."});
}

} // namespace
