// KymoCameraScriptTest.cpp - cameras placed from the command line: their
// names and views through erase, undo and saving, and their glyph in plan.
#include <algorithm>
#include <regex>

#include "KymoScriptFixture.h"

namespace {

using KymoCameraScriptTest = KymoScriptFixture;

const std::string kAlongX = "QorCameraAdd 0,0,0 10,0,0 \"\"\n";

/// Whether the DXF text has a view record of the name.
bool hasView(const std::string& dxf, const std::string& name)
{
  return std::regex_search(dxf, std::regex("KyDbViewTableRecord\n  2\n" + name + "\n"));
}

TEST_F(KymoCameraScriptTest, UnnamedAndClashingCamerasGetTheNextFreeName)
{
  const KymoRun r = run("appload QorCore40\n" + kAlongX +
                        "QorCameraAdd 0,5,0 10,5,0 camera01\nQorCameraAdd 0,9,0 0,9,0 \"\"\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Camera \"Camera01\" added as 1A with its view.",
                    "Camera \"Camera02\" added as 1C with its view.",
                    "The target must lie away from the eye."});
}

TEST_F(KymoCameraScriptTest, TheViewGoesWithAnErasedCameraAndComesBackWithUndo)
{
  const KymoRun r = run("appload QorCore40\n" + kAlongX + "erase last\n\nsaveas " +
                        path("erased.dxf") + "\nundo 1\nsaveas " + path("back.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(hasView(read("erased.dxf"), "Camera01"));
  EXPECT_TRUE(hasView(read("back.dxf"), "Camera01")) << read("back.dxf");
}

TEST_F(KymoCameraScriptTest, NameAndViewSurviveBothFormats)
{
  for (const char* name : {"hall.qdf", "hall.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    ASSERT_EQ(
        run("appload QorCore40\nQorCameraAdd 0,0,0 0,10,0 Hall\nsaveas " + drawing + "\n").exitCode,
        0);
    // Each format's round saves its copy anew.
    const KymoRun reopened = run("replaceask 0\nappload QorCore40\nopen " + drawing +
                                 "\nlist all\n\nsaveas " + path("again.dxf") + "\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"Camera", "Name: Hall", "Target: (0.0000, 10.0000, 0.0000)"});
    EXPECT_TRUE(hasView(read("again.dxf"), "Hall"));
  }
}

// A classified polygon beside a camera: both come back from either format
// with the style's classification, the camera's name and its view.
TEST_F(KymoCameraScriptTest, APolygonAndACameraKeepClassificationNameAndViewThroughBothFormats)
{
  for (const char* name : {"rated.qdf", "rated.dxf"}) {
    SCOPED_TRACE(name);
    const std::string drawing = path(name);
    const KymoRun made = run(
        "appload QorCore40\nQorPolygonAdd Band 2 Centred 0,0 10,0 10,10 0,10 \"\"\n"
        "QorClassify Fire 30 Standard\nQorClassify Fire 60 Band\nQorClassify Fire 90 Standard\n" +
        kAlongX + "saveas " + drawing + "\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // Each format's round saves its copy anew.
    const KymoRun reopened = run("replaceask 0\nappload QorCore40\nopen " + drawing +
                                 "\nlist all\n\nsaveas " + path("again.dxf") + "\n");
    ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
    expectInOrder(reopened, {"Polygon", "Style: Band", "Classifications:", "Fire: 60", "Camera",
                             "Name: Camera01", "Target: (10.0000, 0.0000, 0.0000)"});
    EXPECT_TRUE(hasView(read("again.dxf"), "Camera01"));
  }
}

TEST_F(KymoCameraScriptTest, InPlanTheGlyphShowsBodyWedgeAndTarget)
{
  const KymoRun r = run("appload QorCore40\n" + kAlongX + "render " + path("plan.svg") + " top\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const std::string svg = read("plan.svg");
  // Body, field of view, target marker with the line of sight, and the
  // name's strokes beside the eye.
  std::size_t paths = 0;
  for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
    ++paths;
  EXPECT_EQ(paths, 4u) << svg;
  // The wedge runs from the eye out to the target distance.
  const std::regex wedge(R"(M ([0-9.]+) ([0-9.]+) L [0-9.]+ [0-9.]+ L [0-9.]+ [0-9.]+ L \1 \2")");
  EXPECT_TRUE(std::regex_search(svg, wedge)) << svg;
}

} // namespace

namespace {

TEST_F(KymoCameraScriptTest, AnOlderCameraOpensAsAGlyphOnlyCameraWithItsLensClamped)
{
  const KymoRun r = run("appload QorCore40\nopen " + std::string(KYMO_TEST_DATA) +
                        "/older-camera.dxf\nlist all\n\nsaveas " + path("converted.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(
      r, {"Camera", "Name: Porch", "Target: (10.0000, 0.0000, 0.0000)", "Lens length: 500.0000"});
  const std::string written = read("converted.dxf");
  EXPECT_EQ(written.find("\nKYQORCAMERA\n  5"), std::string::npos) << "no older camera is left";
  EXPECT_TRUE(hasView(written, "Porch"));
}

// Of the older camera's persistent reactors the camera reactor is erased with
// the conversion; the other object watching it stays attached to the camera.
TEST_F(KymoCameraScriptTest, AnOlderCamerasReactorGoesAndItsOtherReactorStays)
{
  const KymoRun r =
      run("appload QorCore40\nopen " + std::string(KYMO_TEST_DATA) +
          "/older-camera-reactors.dxf\nlist all\n\nsaveas " + path("converted.dxf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Camera", "Name: Porch"});
  const std::string written = read("converted.dxf");
  EXPECT_EQ(written.find("\nKYQORCAMERAREACTOR\n  5"), std::string::npos) << written;
  EXPECT_NE(written.find("\n  5\n1B\n102\n{KYMO_REACTORS\n330\n20\n102\n}\n"), std::string::npos)
      << written;
}

// Saved for drawing version 21 the camera goes out as the older class; opened
// again it is a glyph-only camera with its view.
TEST_F(KymoCameraScriptTest, AnOlderCameraSavesBackAsTheOlderClassForVersion21)
{
  const std::string older = path("porch-21.qdf");
  const KymoRun saved = run("appload QorCore40\nopen " + std::string(KYMO_TEST_DATA) +
                            "/older-camera.dxf\nsaveas version 21 " + older + "\n");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  const std::string bytes = read("porch-21.qdf");
  EXPECT_NE(bytes.find("KyQorCamera"), std::string::npos);
  EXPECT_EQ(bytes.find("QorDbCamera"), std::string::npos);
  const KymoRun reopened =
      run("appload QorCore40\nopen " + older + "\nlist all\n\nsaveas " + path("again.dxf") + "\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  expectInOrder(reopened, {"Camera", "Name: Porch", "Target: (10.0000, 0.0000, 0.0000)",
                           "Lens length: 500.0000"});
  EXPECT_TRUE(hasView(read("again.dxf"), "Porch"));
  const KymoRun refused = run("saveas version 19 " + path("old.qdf") + "\n");
  EXPECT_NE(refused.output.find("drawings are saved for versions 20 to 25"), std::string::npos)
      << refused.output;
}

} // namespace
