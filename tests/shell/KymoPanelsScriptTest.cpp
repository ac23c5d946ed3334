// KymoPanelsScriptTest.cpp - the panel module in the host program: loaded by
// name with no module path, its panes on the drawing's status bar, a click
// on the configuration pane answered by the script, and the demo's picture
// window keeping its picture when a damaged file is offered, and showing a
// TIFF as it shows the other formats.
#include <cairo.h>

#include <cstdlib>
#include <fstream>

#include "KyWinImageFile.h"
#include "KymoScriptFixture.h"

namespace {

class KymoPanelsScriptTest : public KymoScriptFixture {
protected:
  /// As a user runs it: no module path, the modules found beside the program.
  KymoRun runWithoutModulePath(const std::string& script)
  {
    const char* saved = std::getenv("QOR_MODULE_PATH");
    // The text is copied before unsetenv, since the pointer from getenv need not stay valid once
    // the environment changes. After this, saved serves only to tell whether the variable was set
    // at all.
    const std::string kept = saved ? saved : "";
    unsetenv("QOR_MODULE_PATH");
    const KymoRun result =
        run(script, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
    // A variable that was set, even to nothing, is put back; one that was unset stays unset. Later
    // tests in the same process thus see the environment they would have seen without this run.
    if (saved)
      setenv("QOR_MODULE_PATH", kept.c_str(), 1);
    return result;
  }
  KymoRun runScript(const std::string& script)
  {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program starts to read it.
    std::ofstream(path("test.scr")) << script;
    return runWithoutModulePath(script);
  }
};

TEST_F(KymoPanelsScriptTest, TheDemoLoadsByNameAndThePanesShowOnTheStatusBar)
{
  // The demo is loaded first on purpose: the panel module must report itself loaded before the
  // demo does, which shows that loading the demo brings it in. The explicit load that follows then
  // finds it already there.
  const KymoRun run = runScript("appload QorPanelsDemo\n"
                                "appload QorPanels40\n"
                                "ui window " +
                                path("plan.qdf") +
                                "\n"
                                "ui dump\n"
                                "ui snapshot " +
                                path("panels-statusbar.png") + "\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run,
                {"QorPanels40 loaded.", "QorPanelsDemo loaded.", "Application name: QorPanels40",
                 "part 0 \"Display Configuration:\"", "part 1 \"None\"", "part 2 \"\""});
  // The search for the module's message starts at the demo's message, so the one printed earlier
  // doesn't count and a second one would be found.
  EXPECT_EQ(run.output.find("QorPanels40 loaded.", run.output.find("QorPanelsDemo loaded.")),
            std::string::npos)
      << "the second load builds nothing";
  cairo_surface_t* picture =
      cairo_image_surface_create_from_png(path("panels-statusbar.png").c_str());
  // Cairo returns a surface in an error state, not null, when the file is missing or unreadable.
  // The status therefore has to be asked, and destroying the surface is right in either case.
  EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(picture), 800);
  cairo_surface_destroy(picture);
}

TEST_F(KymoPanelsScriptTest, AClickOnTheConfigurationPaneOpensTheConfigurationMenu)
{
  // Adding the box changes the drawing, so quit is followed by the answer No. Pane 1 reads "None"
  // in the empty drawing of the test above; here the choice from the menu must turn it into
  // "Standard".
  const KymoRun run = runScript("appload QorPanels40\n"
                                "QorMassElemAdd Box 0,0 12 8 3\n"
                                "render " +
                                path("plan.png") +
                                "\ntop\n"
                                "ui window " +
                                path("plan.qdf") +
                                "\n"
                                "ui mouse 59393 170,5\n"
                                "ui menu Standard\n"
                                "ui dump\n"
                                "quit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Command: QorDisplayManagerConfigsSelection", "Value: Standard",
                      "part 1 \"Standard\""});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsScriptTest, ADamagedPictureIsRefusedAndTheWindowKeepsItsPicture)
{
  // The file opens with the correct eight-byte PNG signature and then goes on as plain text, so it
  // looks like a PNG at the start but has no image to decode.
  std::ofstream(path("damaged.png")) << "\x89PNG\r\n\x1a\nnot really";
  // A good picture is shown first, then a damaged and a missing file are offered to the same
  // window. The dump comes last, so the title it lists is the one left after both refusals.
  const KymoRun run = runScript("appload QorPanelsDemo\n"
                                "render " +
                                path("plan.png") +
                                "\ntop\n"
                                "PANELDEMO\nPicture\n" +
                                path("plan.png") +
                                "\n"
                                "ui window plan.png\n"
                                "ui drag 77772 5,5 45,25\n"
                                "PANELDEMO\nPicture\n" +
                                path("damaged.png") +
                                "\n"
                                "PANELDEMO\nPicture\n" +
                                path("missing.png") +
                                "\n"
                                "ui dump\n"
                                "quit\n");
  // Both refusals are messages of the command, not failures of the script, so the program still
  // ends with 0.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Picture plan.png: 800 by 600 pixels.", "The picture file can't be read: ",
                      "damaged.png", "The picture file can't be read: ", "missing.png",
                      "\"plan.png\" template=100"});
}

TEST_F(KymoPanelsScriptTest, ThePictureWindowOpensWhereItWasClosed)
{
  // The second run pictures the plan again.
  const std::string show = "replaceask 0\nappload QorPanelsDemo\nrender " + path("plan.png") +
                           "\ntop\nPANELDEMO\nPicture\n" + path("plan.png") + "\n";
  // The window is dragged, then dumped and pictured, and only then closed, so the dump holds the
  // place it had on closing.
  const KymoRun first = runScript(show +
                                  "ui window plan.png\n"
                                  "ui drag 77772 5,5 45,25\n"
                                  "ui dump\n"
                                  "ui snapshot " +
                                  path("picture.png") +
                                  "\n"
                                  "ui click IDCANCEL\n"
                                  "quit\n");
  EXPECT_EQ(first.exitCode, 0) << first.output;
  const std::size_t at = first.output.find("\"plan.png\" template=100");
  // Without the title the substr below would start from npos and throw, so the test stops here and
  // prints the output instead.
  ASSERT_NE(at, std::string::npos) << first.output;
  // Cuts out the dump's text from the last # before the title up to the title itself. It is
  // compared whole in the second run, number after the # included, so both runs must open their
  // windows in the same order; that is why they share show.
  const std::string placed =
      first.output.substr(first.output.rfind('#', at), at - first.output.rfind('#', at));
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path("picture.png").c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  // The drag runs from x = 5 to x = 45, which adds 40 to the width of 393.
  EXPECT_EQ(cairo_image_surface_get_width(picture), 393 + 40) << "grown by the drag";
  cairo_surface_destroy(picture);
  // Nothing is dragged in this run, so the same text can appear only if the window's place
  // outlived the first program.
  const KymoRun second = runScript(show + "ui dump\nquit\n");
  EXPECT_NE(second.output.find(placed), std::string::npos) << placed << "\n" << second.output;
}

TEST_F(KymoPanelsScriptTest, ATiffPictureShowsLikeTheOtherFormats)
{
  // Orange on the left, with alpha, as an exported view keeps it.
  KyPicturePixels pixels;
  ASSERT_TRUE(pixels.resize(120, 80));
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      std::uint8_t* p = pixels.at(x, y);
      // The bytes run blue, green, red, alpha: the left half's 20, 140, 250 is orange only when
      // 250 is the red. The right half, from x = 60 on, has 200 as its blue.
      p[0] = x < 60 ? 20 : 200;
      p[1] = x < 60 ? 140 : 60;
      p[2] = x < 60 ? 250 : 30;
      p[3] = 255;
    }
  ASSERT_EQ(kyPictureWriteFile(path("shade.tif"), pixels, KyPictureFormat::Tiff, 4),
            KyPictureError::None);
  const KymoRun run =
      runScript("appload QorPanelsDemo\nPANELDEMO\nPicture\n" + path("shade.tif") +
                "\nui window shade.tif\nui snapshot " + path("tiff-window.png") + "\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Picture shade.tif: 120 by 80 pixels."});
  cairo_surface_t* window = cairo_image_surface_create_from_png(path("tiff-window.png").c_str());
  ASSERT_EQ(cairo_surface_status(window), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(window);
}

TEST_F(KymoPanelsScriptTest, SplitViewsShowBothViewsTheTabsAndABarWhoseShareIsKept)
{
  const std::string show = "appload QorPanelsDemo\nPANELDEMO Split\nui window \"Split views\"\n";
  // Past the notes' far edge the bar stops at it; back a little, it stays where let go.
  const KymoRun first = runScript(show + "ui drag 1603 1,40 900,40\nui dump\n" +
                                  "ui drag 1603 1,40 -60,40\nui dump\nui snapshot " +
                                  path("panels-split.png") + "\nui click 2\nquit\n");
  EXPECT_EQ(first.exitCode, 0) << first.output;
  // Returns the bar's line of the first dump at or after from, or an empty string if there is
  // none. The space after 1603 keeps longer ids from matching.
  const auto barLine = [](const std::string& output, std::size_t from) {
    const std::size_t at = output.find("AfxWnd id=1603 ", from);
    return at == std::string::npos ? std::string()
                                   : output.substr(at, output.find('\n', at) - at);
  };
  // The notes' far edge lies at x = 513 of the dialog (its template's 293 units).
  EXPECT_EQ(barLine(first.output, 0).find("AfxWnd id=1603 (513,"), 0u) << first.output;
  // The search begins after the second drag's echoed value, which skips the dump made while the
  // bar stood at the edge.
  const std::string dragged = barLine(first.output, first.output.find("Value: -60,40"));
  expectInOrder(first, {"QorChildFrame30 id=1601", "id=13576", "\"Section\"",
                        "id=13577 (5,33)", "hidden disabled", "\"Elevation\""});
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path("panels-split.png").c_str());
  EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(picture);

  const KymoRun second = runScript(show + "ui dump\nquit\n");
  // Reads the number after the bracket, as atoi stops at the comma: "(513," gives 513. An empty
  // line gives -1.
  const auto left = [](const std::string& line) {
    return line.empty() ? -1 : std::atoi(line.c_str() + line.find('(') + 1);
  };
  // The share is of the two widths, which the bar itself sits between: back
  // within a pixel or two of where it was let go, not where it opened.
  EXPECT_NEAR(left(barLine(second.output, 0)), left(dragged), 2) << second.output;
  // Needed besides the comparison above, which would also hold if neither dump listed the bar and
  // both sides were -1.
  EXPECT_GT(left(barLine(second.output, 0)), 400) << "it opened at 360 the first time";
}

TEST_F(KymoPanelsScriptTest, ADownloadOfTwoFilesNamesTheMissingOneAndCopiesTheOther)
{
  std::ofstream(path("plan-source.txt")) << "the plan";
  // The lines are pairs of source and target, ended by an empty one. The pair that works comes
  // first, so its copy must survive the failure of the second.
  const KymoRun run = runScript("appload QorPanelsDemo\nPANELDEMO Download\n" +
                                path("plan-source.txt") + "\n" + path("plan-copy.txt") + "\n" +
                                path("missing.txt") + "\n" + path("missing-copy.txt") + "\n\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Download: 1 of 2 files could not be downloaded: " + path("missing.txt")});
  std::ifstream copy(path("plan-copy.txt"));
  std::string text;
  std::getline(copy, text);
  EXPECT_EQ(text, "the plan");
  // The failed download must not leave even an empty target file behind.
  EXPECT_FALSE(std::ifstream(path("missing-copy.txt")).good());
}

TEST_F(KymoPanelsScriptTest, TheCreditsRiseAndThePuzzleShowsOnItsTab)
{
  // The wait gives the credits time to run before the dump, and the Puzzle tab is chosen before
  // the snapshot, so the picture shows that page.
  const KymoRun run = runScript("appload QorPanelsDemo\nPANELDEMO Credits\nui wait 1000\nui dump\n"
                                "ui select 22832 Puzzle\nui snapshot " +
                                path("panels-credits.png") + "\nui click 1\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"\"About Qor\"", "id=22833", "id=22836", "\"Credits\"", "\"Puzzle\""});
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path("panels-credits.png").c_str());
  EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(picture);
}

} // namespace
