// KymoSlabGripScriptTest.cpp - the grips of a slab as a user drags them and
// types into them at kymo: each drag one UNDO step, a drag of nothing
// changing nothing, the slope grip's triangle texts and a typed rise.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "KymoScriptFixture.h"

namespace {

using KymoSlabGripScriptTest = KymoScriptFixture;

/// A 6000 x 4000 slab 200 thick in a millimetre drawing. Seen from above
/// its grips are numbered: vertices 0 to 3, the slope 4, edges 5 to 8,
/// overhangs 9 to 12, thickness 13, pivot 14, vertical offset 15 and
/// horizontal offset 16.
const std::string kSlab = "appload QorEdifex40\nQorSlabAdd\n0,0\n'palette set Thickness 200\n"
                          "6000,0\n6000,4000\n0,4000\nClose\n\n";
/// A first look at the grips sets the drawing's display up for them, which
/// the drawing then files: the drawings compared are saved after it.
const std::string kLookedAt = "replaceask 0\n" + kSlab + "GRIP\nl\n0\nDims\n";

std::string slabGripDxf(const std::string& file)
{
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Handles taken are never given again: an undone drawing keeps a higher seed.
  const std::size_t seed = text.find("$HANDSEED");
  if (seed == std::string::npos)
    return text;
  const std::size_t value = text.find("\n  9\n", seed);
  return text.erase(seed, value == std::string::npos ? std::string::npos : value - seed);
}

struct SlabGripCase {
  const char* name;
  int grip;
  const char* input;
  /// What LIST shows after the drag.
  const char* listed;
};

// Every grip changes the slab in one step: LIST shows the change, and one
// UNDO gives the drawing back as it was saved before.
TEST_F(KymoSlabGripScriptTest, EachDragIsOneUndoStep)
{
  for (const SlabGripCase& c :
       {SlabGripCase{"vertex", 0, "-500,-500", "Area: 26.50m2"},
        SlabGripCase{"slope, typed rise", 4, "Value 8", "Slope: 5"},
        SlabGripCase{"edge", 5, "0,-300", "Area: 25.80m2"},
        SlabGripCase{"overhang", 9, "0,-250", "Volume: 5.10m3"},
        SlabGripCase{"thickness", 13, "0,0,-100", "Thickness: 300.0000"},
        SlabGripCase{"pivot", 14, "0,0,500", "Pivot: (0.0000, 0.0000, 500.0000)"},
        SlabGripCase{"vertical offset", 15, "0,0,300", "Vertical offset: 300.0000"},
        SlabGripCase{"horizontal offset", 16, "0,-200", "Horizontal offset: 200.0000"}}) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run(kLookedAt + "saveas " + path("before.dxf") + "\nGRIP\nl\n" + std::to_string(c.grip) +
            "\n" + c.input + "\nlist\nl\n\nundo 1\nsaveas " + path("after.dxf") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Grip " + std::to_string(c.grip) + " of"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(c.listed), std::string::npos) << r.output;
    EXPECT_TRUE(slabGripDxf(path("after.dxf")) == slabGripDxf(path("before.dxf"))) << r.output;
  }
}

// A drag of no length leaves the drawing as it was, for every grip.
TEST_F(KymoSlabGripScriptTest, ADragOfNothingChangesNothing)
{
  std::string drags;
  for (int grip = 0; grip <= 16; ++grip)
    drags += "GRIP\nl\n" + std::to_string(grip) + "\n0,0,0\n";
  const KymoRun r = run(kLookedAt + "saveas " + path("before.dxf") + "\n" + drags + "saveas " +
                        path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Grip 16 of"), std::string::npos) << r.output;
  EXPECT_TRUE(slabGripDxf(path("after.dxf")) == slabGripDxf(path("before.dxf"))) << r.output;
}

// The slope grip shows the run of 100 and the rise over it; a typed rise
// changes the slope, and the picture draws the triangle with its texts.
TEST_F(KymoSlabGripScriptTest, TheSlopeGripShowsItsRunAndRiseAndTakesATypedRise)
{
  const KymoRun r =
      run(kSlab + "GRIP\nl\n4\nDims\nGRIP\nl\n4\nValue 30\nGRIP\nl\n4\nDims\nrender " +
          path("edifex-slab-grips.png") + " --grips swiso\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t flat = r.output.find("hot rotated length \"100.00 \", editable");
  ASSERT_NE(flat, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("hot rotated length \"0.00 \", editable, focal", flat), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("hot rotated length \"30.00 \", editable, focal", flat),
            std::string::npos)
      << r.output;
  EXPECT_TRUE(std::filesystem::exists(path("edifex-slab-grips.png")));
}

// A slope down stands in the last quarter of the turn: the legs swap, the
// rise (below the run) coming first and taking the typed value.
TEST_F(KymoSlabGripScriptTest, ASlopeDownSwapsTheTrianglesLegs)
{
  const KymoRun r = run(kSlab + "GRIP\nl\n4\nValue -57.735\nGRIP\nl\n4\nDims\nlist\nl\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t first = r.output.find("hot rotated length \"-57.73 \", editable, focal");
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("hot rotated length \"100.00 \", editable\n", first), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Slope: 330"), std::string::npos) << r.output;
}

} // namespace
