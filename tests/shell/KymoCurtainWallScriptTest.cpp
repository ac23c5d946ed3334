// KymoCurtainWallScriptTest.cpp - curtain walls as a user places them from
// kymo: straight and on an arc, refused answers asked again, listed, saved
// and reopened.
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

} // namespace
