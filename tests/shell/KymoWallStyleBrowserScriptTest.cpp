// KymoWallStyleBrowserScriptTest.cpp - the wall style browser as a user runs
// it in kymo: opened from the components page of a wall's style, a drawing
// read from a file beside it, one of its components dragged from the tree
// onto the page's grid; after OK the style lists the copied component.
#include "KymoScriptFixture.h"

namespace {

using KymoWallStyleBrowserScriptTest = KymoScriptFixture;

TEST_F(KymoWallStyleBrowserScriptTest, AComponentDraggedFromAnotherDrawingJoinsTheStyle)
{
  // The browser opens 300 x 300 at the top left: the tree's rows are 17
  // pixels high; the drag ends over the page's second row.
  const KymoRun r = run("appload QorEdifex40\nQorWall Hardwire\n\n"
                        "-QorWallAdd STyle Mason 0,0 5000,0\n\n"
                        "QorWallStyleEdit\n2500,0\n"
                        "ui select 12320 Components\nui click 1185\n"
                        "ui window \"Wall Style Browser\"\nui mouse 59392 11,11\n" +
                        std::string(KYMO_EXAMPLES) +
                        "/styles.qdf\n"
                        "ui mouse Drawings 10,8\nui mouse Drawings 29,59\n"
                        "ui drag Drawings 68,76 80,80 300,300 610,370\n"
                        "ui window \"Wall Style Properties - Mason\"\nui click OK\n"
                        "-QorWallStyle\nEdit\nMason\nComponent\nList\n\n\n\nquit n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Open a Drawing of Wall Styles", "Components:\n  1.  mainwall\n  2.  someline\n"
                                                     "  3.  Brick"});
}

} // namespace
