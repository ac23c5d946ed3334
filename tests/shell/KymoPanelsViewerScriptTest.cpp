// KymoPanelsViewerScriptTest.cpp - PANELDEMO Viewer in the host program: a
// picked mass element in the embedded viewer, turned, panned and zoomed by
// drags, set to a preset from the context menu and saved as a picture
// through its Save Image command; the dialog pictured.
#include <cairo.h>

#include <fstream>

#include "KymoScriptFixture.h"

namespace {

class KymoPanelsViewerScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(inFolder(script, mFolder),
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  static std::pair<int, int> pictureSize(const std::string& file)
  {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    std::pair<int, int> size = {0, 0};
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS)
      size = {cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)};
    cairo_surface_destroy(picture);
    return size;
  }
};

TEST_F(KymoPanelsViewerScriptTest, AMassElementIsTurnedPannedZoomedAndSavedAsAPicture)
{
  const std::string view = path("view.png"), dialog = path("viewer.png");
  const KymoRun run =
      runInNewDrawing("appload QorPanelsDemo\nQorMassElemAdd Box 0,0 4 3 2\n"
                      "PANELDEMO\nViewer\nDialog\n#1E\n\n"
                      "ui window \"Viewer\"\n"
                      "ui drag 3001 60,120 90,120\n"
                      "ui drag 3001 100,100 110,90 shift\n"
                      "ui drag 3001 100,100 100,90 control\n"
                      "ui mouse 3001 100,100 right\nui menu \"View>SE Isometric\"\n"
                      "ui mouse 3001 100,100 right\nui menu \"Zoom Extents\"\n"
                      "ui mouse 3001 100,100 right\nui menu \"Save Image...\"\nui file " +
                      view + "\nui snapshot " + dialog + "\nui click Close\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("The viewer is closed."), std::string::npos) << run.output;
  const auto [width, height] = pictureSize(view);
  EXPECT_GT(width, 100) << run.output;
  EXPECT_GT(height, 100);
  std::ifstream in(dialog, std::ios::binary);
  EXPECT_TRUE(in.good()) << dialog;
}

TEST_F(KymoPanelsViewerScriptTest, NothingPickedOpensNoViewer)
{
  const KymoRun run = runInNewDrawing("appload QorPanelsDemo\nPANELDEMO\nViewer\n\n\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Nothing was picked to view."), std::string::npos) << run.output;
}

// The floating viewer is shaded and turned from its toolbar, closed by the
// user and opened again the same way; then the frame viewer of the same box.
TEST_F(KymoPanelsViewerScriptTest, FloatingAndFrameViewersAreDrivenFromTheirBars)
{
  const std::string picture = path("floating.png"), framed = path("frame.png");
  const KymoRun run = runInNewDrawing(
      "appload QorPanelsDemo\nQorMassElemAdd Box 0,0 4 3 2\n"
      "PANELDEMO\nViewer\nFloating\n#1E\n\n"
      "ui window \"Viewer\"\nui select 59392 23712\nui select 23689 \"SE Isometric\"\n"
      "ui snapshot " +
      picture +
      "\n"
      // The user closes the viewer and opens it again from the test dialog.
      "ui key Esc\nui window \"Floating Viewer Test\"\nui click Viewer\nui click Viewer\n"
      "ui window \"Viewer\"\nui dump\n"
      "ui window \"Floating Viewer Test\"\nui click Close\n"
      // The frame: its toolbar shades, its bar's list picks the configuration.
      "PANELDEMO\nViewer\nFrame\n#1E\n\nui window \"Frame Viewer\"\nui select 59392 23712\n"
      "ui select 22830 Standard\nui dump\nui snapshot " +
      framed + "\nui click Close\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  expectInOrder(run,
                {"\"Floating Viewer Test\" template=500", "\"Viewer\" checked",
                 "\"Viewer\" template=22862", "ComboBox id=23060", "item 0 \"Standard\" selected",
                 "ToolbarWindow32 id=59392", "button 0 cmd=23737 image=0 checked",
                 "button 8 cmd=23715 image=7 disabled", "ComboBox id=23689", "\"SE Isometric\"",
                 "item 7 \"SE Isometric\" selected", "The viewer is closed."});
  EXPECT_GT(pictureSize(picture).first, 200) << run.output;
}

} // namespace
