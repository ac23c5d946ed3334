// KymoSlabReshapeScriptTest.cpp - slabs trimmed to a wall, cut, extended
// and given interfering bodies, and a dormer cut into a roof slab, from
// kymo: each command one UNDO step that gives the drawing back as it was,
// and the result pictured.
#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

class KymoSlabReshapeScriptTest : public KymoScriptFixture {
protected:
  /// The two files are the same but for the handle seed.
  ::testing::AssertionResult sameDrawing(const char* a, const char* b) const
  {
    if (withoutHandleSeed(a) == withoutHandleSeed(b))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ";
  }
};

/// A 6000 x 4000 slab 200 thick, its top at 0; a wall running north along
/// x = 3000 across it; a box 400 across standing through the slab at
/// 5200,2000; last, a closed polyline over 3500..5000 x 1000..3000.
const std::string kSlabWallAndCutters =
    "appload QorEdifex40\nQorSlabAdd\nThickness\n200\n0,0\n6000,0\n6000,4000\n0,4000\nClose\n\n"
    "-QorWallAdd\n3000,-500\n3000,4500\n\n"
    "QorMassElemAdd Box 5200,2000,-500 400 400 1000\n"
    "pline 3500,1000 5000,1000 5000,3000 3500,3000 c\n";

/// East of the slab, a flat roof slab 200 thick over 8000..14000 x
/// 0..4000, its top 1000 high; four walls round 10000..12000 x 1000..3000;
/// a slab 1000 thick, its top 1500 high, over the back wall.
const std::string kRoofSlabAndDormer =
    "QorRoofSlabAdd\nSLope\nAngle\n0\nHeight\n1000\nThickness\n200\n8000,0\n14000,0\n14000,4000\n"
    "8000,4000\nClose\n\n"
    "-QorWallAdd\n10000,1000\n12000,1000\n\n-QorWallAdd\n12000,1000\n12000,3000\n\n"
    "-QorWallAdd\n12000,3000\n10000,3000\n\n-QorWallAdd\n10000,3000\n10000,1000\n\n"
    "QorSlabAdd\nThickness\n1000\n9800,2900,1500\n12200,2900,1500\n12200,3300,1500\n"
    "9800,3300,1500\nClose\n\n";
/// The roof slab, the four walls and the slab picked, the walls trimmed.
const std::string kCutDormer =
    "QorRoofSlabDormer\n8000,2000\n11000,1000\n12000,2000\n11000,3000\n10000,2000\n"
    "12200,3100\n\nYes\n";

struct SlabUndoCase {
  const char* name;
  std::string setup;   // before the drawing is saved
  std::string command; // with its answers
  std::string says;    // what it prints
};

class KymoSlabUndoCases : public KymoSlabReshapeScriptTest,
                          public ::testing::WithParamInterface<SlabUndoCase> {};

TEST_P(KymoSlabUndoCases, OneUndoGivesTheDrawingBack)
{
  const SlabUndoCase& c = GetParam();
  const KymoRun r =
      run(kSlabWallAndCutters + c.setup + "saveas " + path("before.dxf") + "\n" + c.command +
          "saveas " + path("changed.dxf") + "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  EXPECT_FALSE(sameDrawing("changed.dxf", "before.dxf")) << "unchanged\n" << r.output;
  EXPECT_TRUE(sameDrawing("after.dxf", "before.dxf")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KymoSlabUndoCases,
    ::testing::Values(
        SlabUndoCase{"TrimToAWall", "", "QorSlabTrim\n3000,-500\n5000,0\n5000,100\n",
                     "Undone: QORSLABTRIM"},
        SlabUndoCase{"CutAlongAPolyline", "", "QorSlabCut\n5500,0\nL\n\nYes\n",
                     "Undone: QORSLABCUT"},
        SlabUndoCase{"SubtractAMassElement", "", "QorSlabBooleanSubtract\n5500,0\n5400,2200\n\n",
                     "1 objects attached."},
        // A second wall east of the slab, which reaches it by its east edge.
        SlabUndoCase{"ExtendToAWall", "-QorWallAdd\n8000,-500\n8000,4500\n\n",
                     "QorSlabExtend\n8000,4500\n5500,0\n4000,0\n4000,4000\n",
                     "Undone: QORSLABEXTEND"},
        SlabUndoCase{"CutADormer", kRoofSlabAndDormer, kCutDormer, "Undone: QORROOFSLABDORMER"}),
    [](const auto& info) { return std::string(info.param.name); });

/// What reads the slab or the mass element, copies them, or changes them
/// and is undone, and the drawing saved after it: the file must be the one
/// saved before, whatever caches the objects filled on the way.
struct SlabUnchangedCase {
  const char* name;
  std::string steps; // with their answers
};

class KymoSlabSavedAsBefore : public KymoSlabReshapeScriptTest,
                              public ::testing::WithParamInterface<SlabUnchangedCase> {};

TEST_P(KymoSlabSavedAsBefore, TheFileIsTheSameAfterwards)
{
  const KymoRun r = run(kSlabWallAndCutters + "saveas " + path("before.dxf") + "\n" +
                        GetParam().steps + "saveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(sameDrawing("after.dxf", "before.dxf")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KymoSlabSavedAsBefore,
    ::testing::Values(SlabUnchangedCase{"AVertexAddedAndUndone",
                                        "QorSlabAddVertex\n1000,0\n1000,0\nundo 1\n"},
                      SlabUnchangedCase{"AMassElementAttachedAndUndone",
                                        "QorSlabBooleanSubtract\n5500,0\n5400,2200\n\nundo 1\n"},
                      SlabUnchangedCase{"BothCopiedAndUndone", "copy all\n\n0,0 0,10000\nundo 1\n"},
                      SlabUnchangedCase{"BothListed", "list all\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wall runs along the slab's edges picked: they can't reach it, and the
// drawing stays as it was without an undo.
TEST_F(KymoSlabReshapeScriptTest, AnExtensionPastReachSaysWhyAndChangesNothing)
{
  const KymoRun r = run(kSlabWallAndCutters + "-QorWallAdd\n-500,5000\n6500,5000\n\n" + "saveas " +
                        path("before.dxf") + "\n" +
                        "QorSlabExtend\n1000,5000\n5500,0\n5500,0\n5500,4000\nsaveas " +
                        path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"The edges were not extended.", "An edge can't reach the wall"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  EXPECT_TRUE(sameDrawing("after.dxf", "before.dxf")) << r.output;
}

TEST_F(KymoSlabReshapeScriptTest, ATrimmedCutSlabWithABodyThroughItIsPictured)
{
  const std::string picture = path("edifex-slab-reshape.png");
  const KymoRun r = run(kSlabWallAndCutters +
                        "QorSlabTrim\n3000,-500\n5000,0\n5000,100\n"
                        "QorSlabCut\n5500,0\nL\n\nYes\n"
                        "QorSlabBooleanSubtract\n5500,0\n5400,2200\n\n" +
                        kRoofSlabAndDormer + kCutDormer + "list all\n\nrender " + picture +
                        " --mode shaded swiso\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // East of the wall's face 3000 x 4000 stay: the piece inside the polyline
  // and the rest round it, with the box attached as a cut. The roof slab
  // has the opening inside the walls (100 wide, outside their lines), closed
  // at the back by the slab's edge: 2000 x 1900; the walls stand on it.
  expectInOrder(r, {"Area: 3.00m2", "Area: 9.00m2", "Interferences: 1", "Rings: 2", "Area: 20.20m2",
                    "Floor line vertex 0 height: 1000.0000"});
  const Picture shown(picture);
  ASSERT_TRUE(shown.ok());
  // The wall and the slab beside it fill most of the picture.
  const auto ink = shown.inkBox();
  EXPECT_GT(ink[2] - ink[0], shown.width() / 2);
  EXPECT_GT(ink[3] - ink[1], shown.height() / 2);
}

} // namespace
