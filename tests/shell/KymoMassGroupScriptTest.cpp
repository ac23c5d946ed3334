// KymoMassGroupScriptTest.cpp - mass groups and slices placed from the
// command line, listed, drawn, resized by grip and kept through the file.
#include <filesystem>
#include <regex>

#include "KymoScriptFixture.h"

namespace {

using KymoMassGroupScriptTest = KymoScriptFixture;

// A 10 × 10 × 10 box with a round hole of radius 2 through it, grouped; a
// 10 × 5 slice at height 5 attached to the group.
const std::string kModel = "appload QorCore40\n"
                           "QorMassElemAdd\nBox\n0,0\n10\n10\n10\n"
                           "QorMassElemAdd\nCylinder\n0,0\n10\n2\n"
                           "QorMassGroupAdd\n20,0\nAdd\n5,0\n\nSubtract\n2,0\n\n\n"
                           "QorSliceAdd\n-5,-5,5\n10\n5\nL\n\n";

/// The handle the text is followed by in the output.
std::string handleAfter(const KymoRun& r, const std::string& text)
{
  // The text becomes part of the pattern as it is, so characters special to a regular expression
  // would act as such. The handle needs a space on both sides: "Slice 2A added" gives 2A, while
  // the command name QorSliceAdd doesn't match.
  const std::regex pattern(text + " ([0-9A-F]+) ");
  std::smatch match;
  // The first match counts, and without one the result is empty, which callers check before they
  // use it.
  return std::regex_search(r.output, match, pattern) ? match[1].str() : std::string();
}

TEST_F(KymoMassGroupScriptTest, AGroupAndASliceArePlacedListedAndKeptThroughTheFile)
{
  const std::string drawing = path("group.qdf");
  const KymoRun made = run(kModel + "saveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string& out = made.output;
  // 1000 less the hole's eight-sided prism of 113.14.
  const std::regex volume("Mass group [0-9A-F]+ added with 2 members, volume 886\\.86");
  EXPECT_TRUE(std::regex_search(out, volume)) << out;
  EXPECT_NE(out.find("added at elevation 5"), std::string::npos) << out;
  // The cut takes the hole as a true circle: 100 less π × 2² = 12.57 leaves 87.43, where the
  // volume above uses eight sides. It is more than the slice's own 10 × 5 = 50, so the section
  // isn't clipped to the slice.
  EXPECT_NE(out.find("cutting 1 object, cut area 87.43"), std::string::npos) << out;
  const std::string slice = handleAfter(made, "Slice");
  ASSERT_FALSE(slice.empty()) << out;

  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\nall\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  const std::string& listed = reopened.output;
  // The box, the cylinder, the group and the slice: members stay objects of their own in the
  // drawing.
  EXPECT_NE(listed.find("4 objects listed."), std::string::npos) << listed;
  EXPECT_NE(listed.find("Members: 2"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Subtractive"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Additive"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Width"), std::string::npos) << listed;
}

TEST_F(KymoMassGroupScriptTest, GripOneOfASliceResizesItAndBothDraw)
{
  const KymoRun made =
      run(kModel + "render " + path("plan.png") + " top\nrender " + path("iso.png") + " swiso\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(made.output.find("not drawn"), std::string::npos) << made.output;
  EXPECT_TRUE(std::filesystem::exists(path("plan.png")));
  EXPECT_TRUE(std::filesystem::exists(path("iso.png")));
  const std::string slice = handleAfter(made, "Slice");
  ASSERT_FALSE(slice.empty()) << made.output;

  // The handle read in the first run is valid here because the same script builds the same model.
  // The 2,3 is a displacement and not a target point: 10 + 2 = 12 and 5 + 3 = 8.
  const KymoRun moved = run(kModel + "grip " + slice + " 1 2,3\nlist\nL\n\n");
  ASSERT_EQ(moved.exitCode, 0) << moved.output;
  expectInOrder(moved, {"Grip 1 of " + slice + " moved.", "Width", "12", "Depth", "8"});
}

TEST_F(KymoMassGroupScriptTest, RefusedMembersAreToldAndCancelledCommandsAddNothing)
{
  // The first group takes the box, so "all" in the second group meets a member that is already
  // taken. The blank answer ends QorSliceAdd, which leaves the box and two groups, three objects.
  const KymoRun r = run("appload QorCore40\n"
                        "QorMassElemAdd\nBox\n0,0\n4\n4\n4\n"
                        "QorMassGroupAdd\n10,0\nAdd\n2,0\n\n\n"
                        "QorMassGroupAdd\n20,0\nAdd\nall\n\n\n"
                        "QorSliceAdd\n\nlist\nall\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("is not added: it belongs to another mass group."), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("3 objects listed."), std::string::npos) << r.output;
}

} // namespace
