// KymoRoofSlabScriptTest.cpp - roof slabs as a user makes them from kymo: a
// hip roof converted face by face and pictured, the keyword command, and
// the roof-slab add command.
#include <filesystem>

#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

using KymoRoofSlabScriptTest = KymoScriptFixture;

/// A hip roof over 10000 x 8000 from 2700 at 30 degrees, 300 over.
const std::string kHipRoof = "appload QorEdifex40\nQorRoofAdd\nPHeight\n2700\nPSlope\n30\n"
                             "overhangValue\n300\n0,0\n10000,0\n10000,8000\n0,8000\n\n";

// The roof erased, its four faces are four roof slabs of the standard
// style, left selected; "?" lists the styles first. Seen from the
// south-west they make the roof again.
TEST_F(KymoRoofSlabScriptTest, AHipRoofBecomesFourRoofSlabsOnItsFaces)
{
  const KymoRun r = run(kHipRoof + "render " + path("roof.png") +
                        " --mode shaded swiso\nQorRoofSlabConvert\nL\n\nYes\n?\n\nlist\nrender " +
                        path("edifex-roofslabs.png") + " --mode shaded swiso\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Erase the selected objects?", "Roof slab styles:", "  Standard ",
                    "Roof slab style (? lists them) <Standard>:", "4 objects listed."});
  EXPECT_EQ(r.output.find("QorDbRoof\n"), std::string::npos) << r.output;
  const Picture roof(path("roof.png")), iso(path("edifex-roofslabs.png"));
  ASSERT_TRUE(roof.ok());
  ASSERT_TRUE(iso.ok());
  ASSERT_EQ(iso.width(), roof.width());
  ASSERT_EQ(iso.height(), roof.height());
  // The roof slabs look as the roof did but for a few pixels along their edges.
  int inked = 0, differing = 0;
  for (int y = 0; y < iso.height(); ++y)
    for (int x = 0; x < iso.width(); ++x) {
      inked += roof.isInk(x, y) ? 1 : 0;
      differing += iso.at(x, y) != roof.at(x, y) ? 1 : 0;
    }
  EXPECT_GT(inked, iso.width() * iso.height() / 4) << "the roof fills the picture";
  EXPECT_LT(differing, inked / 100);
}

TEST_F(KymoRoofSlabScriptTest, TheKeywordCommandOffersNineKeywordsAndAddsRoofSlabs)
{
  const KymoRun r =
      run("appload QorEdifex40\nQorRoofSlab\nAdd\n0,0\n4000,0\n4000,3000\n0,3000\nClose\n\n\n"
          "QorRoofSlabAdd\n5000,0\n9000,0\n9000,3000\nClose\n\nlist all\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Roof slab command [Add/Convert/Modify/Properties/Styles/Edit/edGes/Hole/"
                    "Dormer]",
                    "2 objects listed."});
}

} // namespace
