// KymoPanelsGroupedListScriptTest.cpp - PANELDEMO GroupedList in the host
// program: the drawing's mass elements in the grouped list of a dialog, with
// a red square for each element marked fire rated and the selection drawn
// where the user clicked a row.
#include <cairo.h>

#include "KymoScriptFixture.h"

namespace {

// Three elements, two of them marked fire rated by PANELDEMO Controls.
const char* const kElements = "QorMassElemAdd Box 0,0 2 3 4\n"
                              "QorMassElemAdd Box 10,0 3 5 4\n"
                              "QorMassElemAdd Box 20,0 4 7 4\n"
                              "PANELDEMO\nControls\n#1E\n#22\n\nui window Controls\n"
                              "ui check 1304 #0 on\nui click OK\n";

/// The pixels of the picture in one colour.
int countPixels(const std::string& file, unsigned char r, unsigned char g, unsigned char b)
{
  cairo_surface_t* shot = cairo_image_surface_create_from_png(file.c_str());
  int count = 0;
  if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(shot);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    for (int y = 0; y < cairo_image_surface_get_height(shot); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(shot); ++x) {
        const unsigned char* p = data + y * stride + 4 * x; // B, G, R, A
        count += p[2] == r && p[1] == g && p[0] == b;
      }
  }
  cairo_surface_destroy(shot);
  return count;
}

class KymoPanelsGroupedListScriptTest : public KymoScriptFixture {
protected:
  KymoRun runInNewDrawing(const std::string& script)
  {
    return run(script, "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
};

TEST_F(KymoPanelsGroupedListScriptTest, TheElementsShowWithTheirMarksAndTheClickedRowSelected)
{
  const std::string before = path("before.png"), picture = path("panels-groupedlist.png");
  const std::string script = "appload QorPanelsDemo\n" + std::string(kElements) +
                             "PANELDEMO\nGroupedList\nui window Grouped list\nui dump\n"
                             "ui snapshot " +
                             before + "\nui mouse 2001 200,45\nui snapshot " + picture +
                             "\nui click Close\nquit\nNo\n";
  const KymoRun run = runInNewDrawing(script);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"Changed 2 mass element(s).", "QORGROUPLIST20 id=2001"});
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
  const int red = countPixels(picture, 255, 0, 0);
  EXPECT_GT(red, 0) << "the fire-rated squares";
  EXPECT_EQ(countPixels(before, 255, 0, 0), red) << "a click changes no value";
  EXPECT_GT(countPixels(picture, 10, 36, 106), countPixels(before, 10, 36, 106))
      << "the clicked row is drawn selected";
}

/// The value a dialog section of the user's settings holds, as the registry file writes it.
std::string storedValue(const std::string& registry, const std::string& name)
{
  const std::size_t section = registry.find("\\Dialogs\\QorDemoGroupedList]");
  if (section == std::string::npos)
    return "";
  const std::size_t at = registry.find("\"" + name + "\"=", section);
  const std::size_t end = registry.find('\n', at);
  return at == std::string::npos ? "" : registry.substr(at, end - at);
}

TEST_F(KymoPanelsGroupedListScriptTest, TheUsersLayoutComesBackWhenTheDialogOpensAgain)
{
  // Width sorted twice (descending), Height dragged before Width, Style's
  // right edge dragged 44 pixels further.
  const std::string picture = path("sorted.png");
  const std::string shape = "appload QorPanelsDemo\n" + std::string(kElements) +
                            "PANELDEMO\nGroupedList\nui window \"Grouped list\"\n"
                            "ui mouse 2001 113,30\nui mouse 2001 113,30\n"
                            "ui drag 2001 183,30 113,30\nui drag 2001 306,20 350,20\n"
                            "ui snapshot " +
                            picture + "\nui click Close\nquit\nNo\n";
  KymoRun run = runInNewDrawing(shape);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("ui:"), std::string::npos) << run.output;
  const std::string style = storedValue(read("registry/HKEY_CURRENT_USER.reg"), "Style");
  ASSERT_NE(style, "") << read("registry/HKEY_CURRENT_USER.reg");
  EXPECT_NE(style, "\"Style\"=dword:0000005a") << "wider than the 90 it started with";
  EXPECT_NE(storedValue(read("registry/HKEY_CURRENT_USER.reg"), "Height"), "");
  // Opened and closed again, the list shows the stored widths and so keeps them.
  run = runInNewDrawing("appload QorPanelsDemo\n" + std::string(kElements) +
                        "PANELDEMO\nGroupedList\nui window \"Grouped list\"\n"
                        "ui click Close\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(storedValue(read("registry/HKEY_CURRENT_USER.reg"), "Style"), style);
}

TEST_F(KymoPanelsGroupedListScriptTest, WithoutMassElementsNoDialogOpens)
{
  const KymoRun run = runInNewDrawing("appload QorPanelsDemo\nPANELDEMO\nGroupedList\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  expectInOrder(run, {"No mass elements in the drawing."});
}

} // namespace
