// KymoStreamScriptTest.cpp - PANELDEMO Stream in the host program: a box
// pictured as a wireframe BMP and as a filled PNG, sketched into strokes and
// converted into a 3d solid that a saved and reopened drawing keeps.
#include <fstream>

#include "KyWinImageFile.h"
#include "KymoScriptFixture.h"

namespace {

// Runs PANELDEMO Stream on a fresh drawing that holds one blue box, then judges it by the
// messages, the files it leaves and their pixels. runScript wraps each test's answers between the
// set-up lines and quit, and bluePixels reads a written picture back. Stroke and object counts
// rest on the box being alone.
class KymoStreamScriptTest : public KymoScriptFixture {
protected:
  KymoRun runScript(const std::string& script)
  {
    // The script must end with a newline, or its last answer and quit would run together.
    const std::string whole = "appload QorCore40\nappload QorPanelsDemo\n"
                              "color 5\nQorMassElemAdd Box 0,0 12 8 3\n" +
                              script + "quit\nNo\n";
    std::ofstream(path("test.scr")) << whole;
    return run(whole, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// How many pixels of the picture are blue (the box's colour).
  int bluePixels(const std::string& file)
  {
    KyPicturePixels pixels;
    // The -1 lies below every lower bound, so an unreadable picture fails the test.
    if (kyPictureReadFile(path(file), pixels) != KyPictureError::None)
      return -1;
    int blue = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        const std::uint8_t* p = pixels.at(x, y);
        // Blue is the first byte of a pixel, and only the pure colour counts, not a blended edge.
        blue += p[0] == 255 && p[1] == 0 && p[2] == 0;
      }
    return blue;
  }
};

TEST_F(KymoStreamScriptTest, TheWireframePictureIsABmpOfTheBoxOutline)
{
  const KymoRun run =
      runScript("PANELDEMO\nStream\nBitmap\n" + path("box.bmp") + "\n120\n80\ntop\nall\n\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"box.bmp written, 120 by 80 pixels."});
  // A row is 120 * 3 = 360 bytes, already a multiple of 4, so no padding: 54 + 28800 = 28854.
  EXPECT_EQ(read("box.bmp").size(), 54u + 360u * 80u);
  KyPicturePixels pixels;
  ASSERT_EQ(kyPictureReadFile(path("box.bmp"), pixels), KyPictureError::None);
  EXPECT_EQ(pixels.width, 120);
  // The outline fills the picture but for its margin: the middle is background.
  const int blue = bluePixels("box.bmp");
  // Between 360 and 400 pixels: a one pixel outline just inside the border.
  EXPECT_GT(blue, 2 * 110 + 2 * 70);
  EXPECT_LT(blue, 2 * 120 + 2 * 80);
  EXPECT_EQ(pixels.at(60, 40)[0], 255);
  EXPECT_EQ(pixels.at(60, 40)[2], 255);
}

TEST_F(KymoStreamScriptTest, TheFilledPictureIsAPngOfTheBoxFaces)
{
  const KymoRun run =
      runScript("PANELDEMO\nStream\nFilled\n" + path("box.png") + "\n120\n80\nswiso\nall\n\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"box.png written, 120 by 80 pixels."});
  // More than 2400 pixels, six times the outline's ceiling of 400.
  EXPECT_GT(bluePixels("box.png"), 120 * 80 / 4) << "faces, not just edges";
}

TEST_F(KymoStreamScriptTest, ASketchAddsStrokesToTheDrawing)
{
  const KymoRun run = runScript("PANELDEMO\nStream\nSketch\nall\n\nlist\nl\n\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Sketch: 4 strokes added.", "Polyline", "vertices"});
}

TEST_F(KymoStreamScriptTest, ASolidIsAddedAndKeptThroughSaveAndOpen)
{
  const KymoRun made =
      runScript("PANELDEMO\nStream\nSolid\nall\n\nlist\nl\n\nsaveas\n" + path("solid.qdf") + "\n");
  EXPECT_EQ(made.exitCode, 0) << made.output;
  expectInOrder(made, {"Solids: 1 added, 0 failed.", "3d solid", "Saved"});
  std::ofstream(path("list.scr")) << "list\nall\n\nquit\nNo\n";
  const KymoRun reopened =
      run("", "open '" + path("solid.qdf") + "' -s '" + path("list.scr") + "'");
  EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
  // The box and its solid: converting adds an object and keeps the source.
  expectInOrder(reopened, {"3d solid", "2 objects listed."});
}

TEST_F(KymoStreamScriptTest, AViewItDoesNotKnowIsRefused)
{
  const KymoRun run =
      runScript("PANELDEMO\nStream\nBitmap\n" + path("x.bmp") + "\n10\n10\nsideways\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Unknown view \"sideways\""});
  EXPECT_FALSE(std::ifstream(path("x.bmp")).good());
}

} // namespace
