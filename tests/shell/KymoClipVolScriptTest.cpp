// KymoClipVolScriptTest.cpp - clip volumes placed from the command line, cut
// into results at the volume or elsewhere, and the clip volume example with
// its result's zones coloured through the display-properties sheet.
#include <filesystem>
#include <functional>

#include "KyCmColor.h"
#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

/// The pixels of a picture region that show a colour lit to some degree (the
/// shaded pictures scale every channel alike), and their mean row.
struct Shades {
  int count = 0;
  double meanRow = 0.0;
};

Shades shadesOf(const Picture& picture, std::uint16_t colorIndex,
                const std::function<bool(int x, int y)>& inRegion)
{
  const std::uint32_t rgb = KyCmEntityColor::lookUpRGB(colorIndex);
  const auto channel = [](std::uint32_t c, int shift) { return double(c >> shift & 0xFF); };
  const double strongest = std::max({channel(rgb, 0), channel(rgb, 8), channel(rgb, 16)});
  Shades shades;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t pixel = picture.at(x, y);
      const double lit =
          std::max({channel(pixel, 0), channel(pixel, 8), channel(pixel, 16)}) / strongest;
      // Darker than a third is an edge's black; brighter than the colour is white.
      if (lit < 0.3 || lit > 1.0 || !inRegion(x, y))
        continue;
      bool same = true;
      for (int shift : {0, 8, 16})
        same = same && std::abs(channel(pixel, shift) - lit * channel(rgb, shift)) <= 3;
      if (same) {
        ++shades.count;
        shades.meanRow += y;
      }
    }
  if (shades.count > 0)
    shades.meanRow /= shades.count;
  return shades;
}

using KymoClipVolScriptTest = KymoScriptFixture;

// Two boxes across a cut line along X at y = 3, a third far behind it.
const std::string kRow = "appload QorCore40\n"
                         "-QorQdfUnits 6 2 2 Yes No\n"
                         "QorMassElemAdd\nBox\n0,0\n6\n6\n6\n"
                         "QorMassElemAdd\nBox\n10,0\n6\n6\n6\n"
                         "QorMassElemAdd\nBox\n0,40\n6\n6\n6\n";

TEST_F(KymoClipVolScriptTest, AVolumeCutsWhatItListsIntoAResult)
{
  struct Case {
    const char* name;
    std::string commands;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"at the volume",
       "QorClipVolAdd\n-2,3\n20,3\n10\nall\n\nQorClipVolResultAdd\n-2,3\n\n",
       {"Clip volume", "added cutting 3 objects.", "Clip volume result", "pieces."}},
      {"moved to a point",
       "QorClipVolAdd\n-2,3\n20,3\n\nall\n\nQorClipVolResultAdd\n-2,3\n-2,23\n",
       {"added cutting 3 objects.", "Clip volume result"}},
      {"a cut line of one point",
       "QorClipVolAdd\n1,1\n1,1\n",
       {"The cut line needs two different points."}},
      {"no clip volume picked", "QorClipVolResultAdd\n3,3\n", {"That is no clip volume."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(kRow + c.commands);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInOrder(r, c.said);
  }
}

// Subdivide at the height asks distances until Enter, refuses one at or past
// the 3 m depth and asks the height again; the zones show in the list, the
// first subdivision's grip (after the two vertices) moves it along side line
// 1, and the result holds pieces of each zone.
TEST_F(KymoClipVolScriptTest, SubdivideSplitsTheVolumeIntoZones)
{
  const KymoRun r = run(kRow + "QorClipVolAdd\n-2,3\n20,3\nSubdivide\n2\n3\n1\n\n10\nall\n\n"
                               "list all\n\nGRIP -2,3 2 0,0.5\nlist all\n\n"
                               "QorClipVolResultAdd\n-2,3\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Height or [Subdivide]", "Subdivision distance from the cut line",
                    "A subdivision must lie within the volume's depth of 3.00.",
                    "Height or [Subdivide]", "added cutting 3 objects.", "Subdivision: 1.00",
                    "Subdivision: 2.00", "moved.", "Subdivision: 1.50", "Subdivision: 2.00",
                    "Clip volume result"});
  EXPECT_EQ(r.output.find("Subdivision: 3.00"), std::string::npos) << r.output;
}

// A volume 22 long behind the line (-2, 3) to (20, 3), its sides 3 deep:
// each of its six grips in plan (2n + k + 2) edits its own part of it.
TEST_F(KymoClipVolScriptTest, EachGripEditsItsPartOfTheVolume)
{
  struct Case {
    const char* name;
    std::string grip;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"the first vertex", "0 1,0", {"X: 1.00", "X: 22.00"}},
      {"the last vertex", "1 1,0", {"X: 0.00", "X: 23.00"}},
      {"side 1's end", "2 0,1", {"Length 1: 4.00", "Length 2: 3.00"}},
      {"side 2's end", "3 0,2", {"Length 1: 3.00", "Length 2: 5.00"}},
      {"the segment's midpoint", "4 0,-1", {"Y: -1.00", "X: 22.00"}},
      {"the back's midpoint", "5 0,1", {"Length 1: 4.00", "Length 2: 4.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run(kRow + "QorClipVolAdd\n-2,3\n20,3\n10\nall\n\nGRIP -2,3 " + c.grip + "\nlist all\n\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> said = {"moved."};
    said.insert(said.end(), c.listed.begin(), c.listed.end());
    expectInOrder(r, said);
  }
}

// The example gives the result's boundary and its three zones colours of
// their own on the sheet: each zone shows in its colour, the first nearest
// the cut line (lowest in both pictures), the cut faces in the boundary's,
// and no piece keeps the result's own red. The result lies in the plan's
// upper half and at the model picture's left.
TEST_F(KymoClipVolScriptTest, TheExamplePicturesTheVolumeAndItsResultByZone)
{
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(mFolder);
  const KymoRun r = run("", "-s " + std::string(KYMO_EXAMPLES) + "/clipvol.scr");
  std::filesystem::current_path(before);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  expectInOrder(r, {"added cutting 4 objects.", "Clip volume result", "Boundary: visible, color 8",
                    "Subdivision 1: visible, color 30", "Subdivision 2: visible, color 4",
                    "Subdivision 3: visible, color 6", "Picture written to clipvol-plan.png.",
                    "Picture written to clipvol-iso.png."});
  for (const char* file : {"clipvol-plan.png", "clipvol-iso.png", "clipvol.qdf"})
    EXPECT_TRUE(std::filesystem::exists(path(file))) << file;
  struct View {
    const char* file;
    std::function<bool(int, int)> result;
  };
  const View views[] = {
      {"clipvol-plan.png", [](int, int y) { return y < 300; }},
      {"clipvol-iso.png", [](int x, int) { return x < 280; }},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.file);
    const Picture picture(path(view.file));
    ASSERT_TRUE(picture.ok());
    const Shades boundary = shadesOf(picture, 8, view.result);
    const Shades zone1 = shadesOf(picture, 30, view.result);
    const Shades zone2 = shadesOf(picture, 4, view.result);
    const Shades zone3 = shadesOf(picture, 6, view.result);
    EXPECT_GT(boundary.count, 1000);
    for (const Shades& zone : {zone1, zone2, zone3})
      EXPECT_GT(zone.count, 1000);
    EXPECT_GT(zone1.meanRow, zone2.meanRow);
    EXPECT_GT(zone2.meanRow, zone3.meanRow);
    EXPECT_EQ(shadesOf(picture, 1, view.result).count, 0);
  }
}

} // namespace
