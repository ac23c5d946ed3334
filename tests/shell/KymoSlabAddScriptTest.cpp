// KymoSlabAddScriptTest.cpp - slabs drawn with QorSlabAdd as a user types
// it at kymo: the same slab the earlier point-by-point command made, one
// UNDO taking it back whole, and saved drawings keeping every edge record.
#include <fstream>
#include <iterator>

#include "KymoScriptFixture.h"

namespace {

using KymoSlabAddScriptTest = KymoScriptFixture;

/// A 6000 x 4000 slab 200 thick, drawn with the palette's thickness.
const std::string kSlabAdd = "appload QorEdifex40\nQorSlabAdd\n0,0\n'palette set Thickness 200\n"
                             "6000,0\n6000,4000\n0,4000\nClose\n\n";

/// The text of the file with the handle seed left out: handles taken are
/// never given again, so an undone drawing keeps a higher seed.
std::string slabDxfWithoutSeed(const std::string& file)
{
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t seed = text.find("$HANDSEED");
  if (seed == std::string::npos)
    return text;
  const std::size_t value = text.find("\n  9\n", seed);
  return text.erase(seed, value == std::string::npos ? std::string::npos : value - seed);
}

/// The lines LIST printed from the first "Thickness:" on, handles aside.
std::string slabListing(const std::string& output, std::size_t from = 0)
{
  const std::size_t start = output.find("Thickness:", from);
  const std::size_t end = output.find("Interferences:", start);
  return start == std::string::npos ? "" : output.substr(start, end - start);
}

/// What LIST showed of the slab the earlier point-by-point command made of
/// the same points, 200 thick, with no offset, slope or hole.
constexpr const char* kStandInSlabListing = "Thickness: 200.0000\n"
                                            "               Slope: 0\n"
                                            "               Pivot: (0.0000, 0.0000, 0.0000)\n"
                                            "   Horizontal offset: 0.0000\n"
                                            "     Vertical offset: 0.0000\n"
                                            "               Style: Standard\n"
                                            "               Rings: 1\n"
                                            "               Edges: 4\n"
                                            "                Area: 24.00m2\n"
                                            "              Volume: 4.80m3\n"
                                            "       ";

TEST_F(KymoSlabAddScriptTest, TheSlabDrawnListsAsTheStandInsSlabOfTheSamePoints)
{
  const KymoRun drawn = run(kSlabAdd + "list\nl\n\n");
  ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
  EXPECT_EQ(slabListing(drawn.output), kStandInSlabListing) << drawn.output;
}

TEST_F(KymoSlabAddScriptTest, OneUndoTakesTheSlabAndItsEdgeLinesBack)
{
  const KymoRun r = run("appload QorEdifex40\nsaveas " + path("before.dxf") + "\n" +
                        kSlabAdd.substr(std::string("appload QorEdifex40\n").size()) +
                        "undo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(slabDxfWithoutSeed(path("after.dxf")) == slabDxfWithoutSeed(path("before.dxf")))
      << r.output;
}

TEST_F(KymoSlabAddScriptTest, OneUndoTakesTheHoleBackAndThePolylineItWasCutFrom)
{
  const KymoRun r = run(
      kSlabAdd + "pline 1000,1500 2000,1500 2000,2500 1000,2500 c\nsaveas " + path("before.dxf") +
      "\nQorSlabAddHole\n3000,0\nL\n\nYes\nlist all\n\nundo 1\nsaveas " + path("after.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Rings: 2"), std::string::npos) << r.output;
  EXPECT_TRUE(slabDxfWithoutSeed(path("after.dxf")) == slabDxfWithoutSeed(path("before.dxf")))
      << r.output;
}

TEST_F(KymoSlabAddScriptTest, SavedDrawingsKeepEveryEdgeRecord)
{
  // Overhangs on every edge, the first edge's different, as records to keep.
  const std::string slab = "appload QorEdifex40\nQorSlabAdd\nOVerhang\n75\n0,0\n5000,0\n"
                           "5000,3000\n0,3000\nClose\n\n";
  const KymoRun made = run(slab + "saveas " + path("s.qdf") + "\nsaveas " + path("s.dxf") + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  for (const char* file : {"s.qdf", "s.dxf"}) {
    SCOPED_TRACE(file);
    const std::string again = path(std::string("again-") + file + ".dxf");
    const KymoRun r = run("appload QorEdifex40\nopen " + path(file) + "\nsaveas " + again + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(slabDxfWithoutSeed(again) == slabDxfWithoutSeed(path("s.dxf"))) << r.output;
  }
}

} // namespace
