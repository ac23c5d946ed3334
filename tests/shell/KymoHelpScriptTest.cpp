// KymoHelpScriptTest.cpp - what a new user meets first: HELP, "?", and
// messages in words.
#include "KymoScriptFixture.h"

namespace {

using KymoHelpScriptTest = KymoScriptFixture;

TEST_F(KymoHelpScriptTest, HelpAloneListsEveryCommandWithItsPurpose)
{
  // The first listing comes before appload and the second after it, so only the output of ? can
  // hold the QOR_CORE group. Both spellings of the command are run this way in one script.
  const KymoRun r = run("help\n\nappload QorCore40\n?\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Commands of kymo:", "\n  LINE              Draws lines from point to point.",
                    "\n  QUIT              Ends kymo", "\n  ?                 The same as HELP.",
                    // Once loaded, a module's commands are listed too.
                    "Commands of QOR_CORE:", "\n  QORQDFUNITSSETUP  Lists and changes",
                    "\n  QORMASSELEMADD    Places a mass element"});
  // Finding nothing (npos) is the pass here and in the other EXPECT_EQ checks against npos. The
  // whole output is searched, so a single command without a purpose fails the test, whether it is
  // the host's or the module's.
  EXPECT_EQ(r.output.find("(no description)"), std::string::npos) << r.output;
}

TEST_F(KymoHelpScriptTest, HelpOfACommandShowsItsPromptsAndOptions)
{
  const KymoRun r = run("help line\n? pline\nhelp nosuch\n");
  // The next-point prompt is matched only up to its bracket, so the options offered there can
  // change without breaking this test.
  expectInOrder(r, {"LINE: Draws lines from point to point.",
                    "It asks:", "\n  Specify first point:", "\n  Specify next point or [",
                    "PLINE: Draws a 2d polyline", "[Width/Bulge/Close]",
                    "No help for nosuch. HELP alone lists every command."});
  EXPECT_EQ(r.exitCode, 1) << "an unknown name fails: " << r.output;
}

TEST_F(KymoHelpScriptTest, FileMessagesSayWhyOnce)
{
  // Both files hold the same text, so only the extension can make their messages differ: the .qdf
  // is reported as no drawing, the .txt as no known kind.
  std::ofstream(path("notes.qdf")) << "shopping list\n";
  std::ofstream(path("notes.txt")) << "shopping list\n";
  const KymoRun r = run("open " + path("missing.qdf") + "\nopen " + path("notes.qdf") + "\nopen " +
                        path("notes.txt") + "\n");
  EXPECT_NE(r.output.find("Can't open \"" + path("missing.qdf") + "\": No such file or directory."),
            std::string::npos)
      << r.output;
  // The search minds case. The expected message starts with "Can't", so a lower-case "can't open"
  // can only be a second wording of the same failure.
  EXPECT_EQ(r.output.find("can't open"), std::string::npos) << "said twice: " << r.output;
  EXPECT_NE(r.output.find("notes.qdf\": not a drawing file."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("notes.txt\" is not a drawing file of a known kind"), std::string::npos)
      << r.output;
}

TEST_F(KymoHelpScriptTest, RefusalsSayWhyInWords)
{
  // "explode all" takes in the polyline and the plain line together, and xreload is given a name
  // that nothing in the script attached, so two commands have something to refuse.
  const KymoRun r = run("appload QorCore40\npline 0,0 10,0\n\nline 0,0 5,5\n\nexplode all\n\n"
                        "xreload nothing\n");
  // These are bare status names, which must not reach the user. The name is streamed first so that
  // a failure tells which one got through.
  for (const char* name : {"eInvalidInput", "eWrongObjectType", "eOutOfRange", "eKeyNotFound"})
    EXPECT_EQ(r.output.find(name), std::string::npos) << name << "\n" << r.output;
  EXPECT_NE(r.output.find("can't be exploded: the object is not of a kind this works on"),
            std::string::npos)
      << r.output;
}

TEST_F(KymoHelpScriptTest, LineClosesAndCircleTakesADiameter)
{
  // After 0,0 4,0 there is one line, so the first c is refused and the prompt goes on. The point
  // 4,3 gives a second line and the next c a third, back to 0,0. Three lines and the circle make
  // the 4 objects, and the diameter of 6 is listed as radius 3.
  const KymoRun r = run("line 0,0 4,0 c 4,3 c\ncircle 10,10 d 6\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Close needs two lines drawn first.", "from point, X=4.0000 Y=3.0000 Z=0.0000",
                    "to point,   X=0.0000 Y=0.0000 Z=0.0000", "radius 3.0000",
                    "4 objects in model space."});
}

TEST_F(KymoHelpScriptTest, SetUpTakesUnitWordsAndRefusesANegativeFacetDeviation)
{
  const KymoRun r =
      typed("appload QorCore40\nQorQdfUnitsSetup\nLinearUnit mm\nAreaUnit m\nFacetDev -1\n0.5\n\n");
  // The words come back as unit codes: mm as 25 for lengths, m as 55 for areas. After -1 is
  // refused the same prompt takes 0.5, with no need to name FacetDev again.
  expectInOrder(r, {"LinearUnit [mm/cm/dm/m/in/ft/yd] or unit code: mm", "Linear unit       25 (",
                    "Area unit         55 (", "Value must be positive.", "Facet deviation   0.5"});
  // The spaces must match the listing's column, as in "Facet deviation   0.5" above; with other
  // padding this check could never fail.
  EXPECT_EQ(r.output.find("Facet deviation   -1"), std::string::npos) << r.output;
}

TEST_F(KymoHelpScriptTest, MoreFacetsThanTheModellerMakesAreRefusedAndACylinderStillDraws)
{
  // 100,000 facets round are past the modeller's limit and the prompt's
  // range; 20,000 fit the prompt but not the setting. 10,000 are allowed,
  // but a sphere as large as a city would take thousands of them round,
  // more than the modeller makes a sphere of: it refuses, the command says
  // so and leaves the drawing as it was.
  const KymoRun r = typed("appload QorCore40\nQorQdfUnitsSetup\nMaxFacets\n100000\n\nMaxFacets\n"
                          "20000\n\nQorMassElemAdd\nCylinder\n0,0\n10\n2\nlist\n\n"
                          "QorQdfUnitsSetup\nMaxFacets\n10000\n\n"
                          "QorMassElemAdd\nSphere\n50,0\n1000000\nlist\n\n");
  // The object count is expected twice: once after the cylinder and once after the refused sphere.
  // That it is still 1 shows that the refusal left nothing behind.
  expectInOrder(r, {"Facets on circle  500", "MaxFacets: 100000", "Requires an integer between",
                    "MaxFacets not changed:", "MaxFacets: 20000", "MaxFacets not changed:",
                    "Cylinder mass element", "Volume: 113.14mm3", "1 object in model space.",
                    "The mass element could not be added: the modeller could not make its solid",
                    "Cylinder", "1 object in model space."});
  // "Cylinder mass element" is matched above for the solid that was made, so the same words for
  // the sphere would mean that it was added.
  EXPECT_EQ(r.output.find("Sphere mass element"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Facets on circle  20000"), std::string::npos) << r.output;
}

TEST_F(KymoHelpScriptTest, EnterAtTheCommandPromptRepeatsTheLastCommand)
{
  // The input's own end is no Enter typed: the last circle is not asked again.
  const KymoRun r = run("circle 0,0 1\n\n5,5 2\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The first text spans the end of one circle and the start of the next: the empty line brings
  // "Command: circle" back, and 5,5 2 answers it. The empty line after list is different: it
  // answers the Select objects prompt.
  expectInOrder(r, {"radius of circle or [Diameter]: 1\nCommand: circle\nSpecify center point: 5,5",
                    "radius 2.0000", "2 objects in model space."});
}

TEST_F(KymoHelpScriptTest, ListAsksForObjectsAndNamesThemAsUsersDo)
{
  // The box is 1000 by 2000 by 3000 mm, which is 1 x 2 x 3 = 6.00 m3. The arc is picked by its
  // handle, 21, so objects added ahead of it in the script may change the number to use.
  const KymoRun r = run("appload QorCore40\nQorMassElemAdd Box 0,0 1000 2000 3000\n"
                        "arc 20,0 5 30 120\nline 0,0 1,1\n\nlist #21\n\nlist\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Picked: only the arc, with its angles in degrees; Enter alone: every object.
  expectInOrder(r, {"Select objects: #21", "\nArc                  Layer: \"0\"  Handle = 21",
                    "start angle 30\n  end angle 120", "1 object listed.",
                    "\nMass element         Layer", "Volume: 6.00m3", "\nArc ", "\nLine ",
                    "3 objects in model space."});
  // Class names such as KyDbLine belong in a DXF file; a listing has to say "Line" or "Mass
  // element".
  EXPECT_EQ(r.output.find("KyDb"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("QorDb"), std::string::npos) << r.output;
}

TEST_F(KymoHelpScriptTest, OpeningObjectsOfAModuleNotLoadedNamesTheModule)
{
  const std::string drawing = path("masses.qdf"), plain = path("plain.qdf");
  // The new between the two saves keeps the box out of the plain drawing, which then holds just a
  // line. Everything below needs both files, hence the ASSERT.
  ASSERT_EQ(run("appload QorCore40\nQorMassElemAdd Box 0,0 1 1 1\nsaveas " + drawing +
                "\nnew\nline 0,0 1,1\n\nsaveas " + plain + "\n")
                .exitCode,
            0);
  // There is no appload in this run, so the box comes in without its module.
  const KymoRun r = run("open " + drawing + "\nopen " + plain + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Opened \"" + drawing + "\".",
                    "\nObjects of QorCore40 are kept but not drawn or edited while it is not "
                    "loaded: APPLOAD QorCore40.",
                    "Opened \"" + plain + "\"."});
  // The inner find starts the search at the second "Opened" message, so the notice that rightly
  // follows the first drawing isn't counted. The ordered check above has already made sure that
  // this message is there.
  EXPECT_EQ(r.output.find("APPLOAD", r.output.find("Opened \"" + plain)), std::string::npos)
      << r.output;
  // Loaded, the module's objects are no proxies.
  const KymoRun loaded = run("appload QorCore40\nopen " + drawing + "\n");
  EXPECT_EQ(loaded.output.find("are kept but not drawn"), std::string::npos) << loaded.output;
}

TEST_F(KymoHelpScriptTest, SaveOfAnUnnamedDrawingAsksForAName)
{
  const KymoRun r = run("circle 0,0 1\nsave " + path("named.qdf") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Command: save", "File name", "Saved \"" + path("named.qdf") + "\"."});
  // The file itself is looked for, as the "Saved" message alone doesn't prove that anything was
  // written.
  EXPECT_TRUE(std::filesystem::exists(path("named.qdf")));
}

} // namespace
