// KymoCurtainWallScriptTest.cpp - curtain walls as a user places them from
// kymo: straight and on an arc, refused answers asked again, listed, saved
// and reopened; pictured in plan and in the model; moved, turned and copied
// with the units in its cells.
#include <algorithm>
#include <regex>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoCurtainWallScriptTest = KymoScriptFixture;

TEST_F(KymoCurtainWallScriptTest, ACurtainWallIsPlacedListedAndReopenedWithItsGrid)
{
  for (const char* name : {"curtain.qdf", "curtain.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    // Typed, an end on the start and a missing style are asked again.
    const KymoRun made = typed("appload QorEdifexCore40\nQorEdifexCurtainWallAdd\n0,0\n0,0\n"
                               "3000,0\n\nGlass\n\nQorEdifexCurtainWallAdd\n0,5000\nArc\n"
                               "1500,5600\n3000,5000\n3000\nStandard\nsaveas " +
                               drawing + "\n");
    EXPECT_NE(made.output.find("The end point must differ from the start."), std::string::npos)
        << made.output;
    EXPECT_NE(made.output.find("no curtain-wall style \"Glass\""), std::string::npos)
        << made.output;
    EXPECT_NE(made.output.find("length 3000.0000, 6 cells."), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("Curtain wall"), std::string::npos) << made.output;
    const KymoRun listed = run("appload QorEdifexCore40\nopen " + drawing + "\nlist\nall\n\n");
    for (const char* line :
         {"Baseline: straight", "Length: 3000.0000", "Base height: 2500.0000", "Roof line: default",
          "Floor line: default", "Baseline: arc", "Base height: 3000.0000", "Number of cells: 6",
          "Cell 0.1.1: ", "Edge 0"}) {
      EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    }
  }
}

TEST_F(KymoCurtainWallScriptTest, ThreePointsOnALineMakeNoArcAndNothingIsAdded)
{
  const KymoRun r = typed("appload QorEdifexCore40\nQorEdifexCurtainWallAdd\n0,0\nArc\n1000,0\n"
                          "2000,0\n\n");
  EXPECT_NE(r.output.find("must differ and not lie on one line"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Curtain wall "), std::string::npos) << r.output;
}

/// Whether any pixel of the column between the rows is not white.
bool inkInColumn(const Picture& picture, int x, int fromY, int toY)
{
  for (int y = fromY; y <= toY; ++y)
    if (picture.isInk(x, y))
      return true;
  return false;
}

// One 1500 bay, 2500 high: in plan (0.48 pixels a unit, the baseline on
// row 300) the cut shows the jambs' 50 deep sections and between them the
// 25 thick glass, not the sill below the cut; in the model the whole frame.
TEST_F(KymoCurtainWallScriptTest, ACurtainWallIsDrawnCutInPlanAndWholeInTheModel)
{
  const KymoRun r =
      run("appload QorEdifexCore40\nQorEdifexCurtainWallAdd\n0,0\n1500,0\n2500\n"
          "Standard\nrender " +
          path("plan.png") + " top\nrender " + path("front.png") + " --mode shaded front\nrender " +
          path("iso.png") + " --mode shaded swiso\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const Picture plan(path("plan.png"));
  ASSERT_TRUE(plan.ok());
  // The start jamb's section, 0 to 150 along: its back and front 12 pixels off the baseline.
  EXPECT_TRUE(inkInColumn(plan, 76, 286, 289));
  EXPECT_TRUE(inkInColumn(plan, 76, 310, 313));
  // Mid-bay only the glass is cut.
  EXPECT_TRUE(inkInColumn(plan, 400, 292, 295));
  EXPECT_TRUE(inkInColumn(plan, 400, 305, 308));
  EXPECT_FALSE(inkInColumn(plan, 400, 280, 290)) << "the sill below the cut is drawn";
  EXPECT_FALSE(inkInColumn(plan, 400, 309, 320)) << "the sill below the cut is drawn";
  const Picture front(path("front.png"));
  ASSERT_TRUE(front.ok());
  // 1500 x 2500 fills the height: 0.216 pixels a unit about the middle.
  const std::array<int, 4> box = front.inkBox();
  EXPECT_NEAR(box[0], 238, 3);
  EXPECT_NEAR(box[2], 562, 3);
  EXPECT_NEAR(box[1], 30, 3);
  EXPECT_NEAR(box[3], 570, 3);
  EXPECT_TRUE(front.isInk(400, 150)) << "no glass in the upper light";
  const Picture iso(path("iso.png"));
  ASSERT_TRUE(iso.ok());
  EXPECT_TRUE(iso.isInk(iso.width() / 2, iso.height() / 2));
}

/// The locations LIST shows between the first `from` and the next `to` (no
/// `to`: the end), each "x,y,z", sorted.
std::vector<std::string> listedLocations(const std::string& output, const std::string& from,
                                         const std::string& to = "")
{
  const std::size_t begin = output.find(from);
  if (begin == std::string::npos)
    return {};
  const std::string part =
      output.substr(begin, to.empty() ? std::string::npos : output.find(to, begin) - begin);
  static const std::regex location(R"(Location: \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))");
  std::vector<std::string> found;
  const auto shown = [](const std::string& number) {
    return number == "-0.0000" ? "0.0000" : number;
  };
  for (std::sregex_iterator it(part.begin(), part.end(), location), last; it != last; ++it)
    found.push_back(shown((*it)[1]) + "," + shown((*it)[2]) + "," + shown((*it)[3]));
  std::ranges::sort(found);
  return found;
}

// A wall whose four panels hold units, moved, turned and copied with its
// units all selected: each unit goes with its cell once, as the wall does,
// and UNDO puts them back.
TEST_F(KymoCurtainWallScriptTest, UnitsSelectedWithTheirWallGoWithItOnce)
{
  const KymoRun r =
      runWithTestModules("appload QorEdifexCore40\nappload QorTestCurtainUnits\nUNITPANELS\n"
                         "QorEdifexCurtainWallAdd 0,0 3000,0 2500 Standard\n"
                         "move ALL\n\n0,0 0,5000\nlist\n\nundo 1\nlist\n\n"
                         "rotate ALL\n\n0,0 90\nlist\n\nundo 1\n"
                         "copy ALL\n\n0,0 0,5000\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_NE(r.output.find("Standard curtain-wall panels hold units."), std::string::npos)
      << r.output;
  // The wall and its units stand on the corners of their cells.
  const std::vector<std::string> placed = {"0.0000,0.0000,0.0000", "0.0000,0.0000,0.0000",
                                           "0.0000,0.0000,1250.0000", "1500.0000,0.0000,0.0000",
                                           "1500.0000,0.0000,1250.0000"};
  const std::vector<std::string> moved = {
      "0.0000,5000.0000,0.0000", "0.0000,5000.0000,0.0000", "0.0000,5000.0000,1250.0000",
      "1500.0000,5000.0000,0.0000", "1500.0000,5000.0000,1250.0000"};
  const std::vector<std::string> turned = {"0.0000,0.0000,0.0000", "0.0000,0.0000,0.0000",
                                           "0.0000,0.0000,1250.0000", "0.0000,1500.0000,0.0000",
                                           "0.0000,1500.0000,1250.0000"};
  std::vector<std::string> copied = placed;
  copied.insert(copied.end(), moved.begin(), moved.end());
  std::ranges::sort(copied);
  EXPECT_EQ(listedLocations(r.output, "5 moved.", "Undone: MOVE"), moved) << r.output;
  EXPECT_EQ(listedLocations(r.output, "Undone: MOVE", "5 rotated."), placed) << r.output;
  EXPECT_EQ(listedLocations(r.output, "5 rotated.", "Undone: ROTATE"), turned) << r.output;
  EXPECT_EQ(listedLocations(r.output, " copied."), copied) << r.output;
}

} // namespace
