// KymoZelmScriptTest.cpp - the regional object library as a user meets it
// from kymo: loaded and listed by version, a dimension group of two chains
// saved, reopened and listed, a group measuring a wall and its door, its classes named in the DXF's
// CLASSES as a third program reads them, and a damaged group told while the rest of the drawing
// opens.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KymoScriptFixture.h"

namespace {

class KymoZelmScriptTest : public KymoScriptFixture {
protected:
  /// Runs `drawing`, then the chain check on what it drew and, after `zoom`,
  /// a picture of it from `view`: the check's texts come in order and the
  /// picture is written.
  void expectChainsPictured(const std::string& drawing, const std::string& zoom,
                            const std::string& view, const std::vector<std::string>& texts)
  {
    const std::string picture = path("zelm-chains.png");
    const KymoRun r = runWithTestModules(drawing +
                                         "appload QorZelmCore40\nappload QorTestZelm\n"
                                         "ZELMCHAINS\n" +
                                         zoom + "render " + picture + " " + view + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> shown = texts;
    shown.push_back("Picture written to");
    expectInOrder(r, shown);
    EXPECT_TRUE(std::filesystem::exists(picture));
  }
};

constexpr const char* kZelmGroup = "replaceask 0\nappload QorZelmCore40\nappload QorTestZelm\n"
                                   "ZELMGROUP\n";

std::string zelmFileText(const std::string& file)
{
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The DXF names of the CLASSES section, one a line, as the DXF library of
/// the system's Python reads the file's tags.
std::string zelmClassesByPython(const std::string& file)
{
  const std::string command =
      "/usr/bin/python3 -c \"import sys\n"
      "from ezdxf.lldxf.tagger import ascii_tags_loader\n"
      "tags = list(ascii_tags_loader(open(sys.argv[1])))\n"
      "inside = False\n"
      "for i, t in enumerate(tags):\n"
      "    inside = inside or (t.code == 2 and t.value == 'CLASSES')\n"
      "    if inside and t.code == 0 and t.value == 'ENDSEC': break\n"
      "    if inside and t.code == 0 and t.value == 'CLASS': print(tags[i + 1].value)\n"
      "\" '" +
      file + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  for (int c; (c = std::fgetc(pipe)) != EOF;)
    output += char(c);
  pclose(pipe);
  return output;
}

TEST_F(KymoZelmScriptTest, TheLibraryLoadsAndIsListedByVersion)
{
  const KymoRun r = run("appload QorZelmCore40\nQorVersion\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"QorEdifexCore40 loaded.", "QorZelmCore40 loaded.", "Command: QorVersion",
                    "Description: QorZelmCore40", "File version: 4.0.0.0"});
}

TEST_F(KymoZelmScriptTest, ATwoChainGroupIsSavedReopenedAndListed)
{
  const std::string drawing = path("zelm.dxf");
  const KymoRun r = runWithTestModules(std::string(kZelmGroup) + "saveas " + drawing +
                                       "\nclose\nopen " + drawing + "\nlist\nALL\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"A dimension group of 2 chains on Standard.", "Opened", "Dimension group",
                    "Style: Standard", "Chains: 2",
                    "Chain 1: (0.0000,-500.0000) (1000.0000,-500.0000) (2000.0000,-500.0000)",
                    "Chain 2: (0.0000,-1000.0000) (2000.0000,-1000.0000) (4000.0000,-1000.0000)",
                    "1 object listed."});
  const std::string classes = zelmClassesByPython(drawing);
  EXPECT_NE(classes.find("QOR_DIMENSION_GROUP\n"), std::string::npos) << classes;
  EXPECT_NE(classes.find("QOR_DIMENSION_STYLE\n"), std::string::npos) << classes;
}

// A wall 6000 long with a door of 900 1000 from its start: the group on
// them measures the wall overall and the door's edges, and draws.
TEST_F(KymoZelmScriptTest, AGroupOnAWallAndItsDoorMeasuresThemAndDraws)
{
  expectChainsPictured(
      "replaceask 0\nappload QorEdifex40\n-QorWallAdd\nWIdth\n200\n0,0\n6000,0\n\n"
      "-QorDoorAdd\n2000,0\nWIdth\n900\nOFfset\n1000\n500,-100\n\n",
      "", "top", {"A dimension group on 2 objects:", "Chain 1: 6000", "Chain 2: 1000 900 4100"});
}

// The example building's south wall and its door, reopened from the drawing
// the example saved: the group measures the front overall and the door in
// its frame (900 and two frames of 50, from 2500) between the wall's ends,
// and is pictured from above.
TEST_F(KymoZelmScriptTest, AGroupOnTheExampleBuildingsSouthFrontMeasuresItAndDraws)
{
  ASSERT_EQ(buildingExample().exitCode, 0);
  expectChainsPictured(
      "replaceask 0\nopen " + path("building.qdf") + "\n", "zoom W -1000,-3500 11000,1500\n",
      "--window", {"A dimension group on 2 objects:", "Chain 1: 10000", "Chain 2: 2500 1000 6500"});
}

// The group's marker colour, the last value of its native image but its
// style's id, made one no host colour has.
TEST_F(KymoZelmScriptTest, ADamagedGroupIsToldAndTheRestOfTheDrawingOpens)
{
  const KymoRun made = runWithTestModules(std::string(kZelmGroup) + "line 0,0 100,0\n\nsaveas " +
                                          path("zelm.dxf") + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  std::string dxf = zelmFileText(path("zelm.dxf"));
  const std::size_t proxy = dxf.find("KyDbProxyEntity");
  const std::size_t image = dxf.find("\n330\n", proxy);
  const std::size_t colour = dxf.rfind("0100000001000000", image);
  ASSERT_TRUE(proxy != std::string::npos && colour != std::string::npos && colour > proxy);
  dxf.replace(colour, 16, "0002000001000000");
  std::ofstream(path("damaged.dxf")) << dxf;

  const KymoRun opened = run("appload QorZelmCore40\nopen " + path("damaged.dxf") + "\n");
  EXPECT_NE(opened.output.find("out of range"), std::string::npos) << opened.output;
  const KymoRun recovered =
      run("appload QorZelmCore40\nrecover " + path("damaged.dxf") + "\nlist\nALL\n\n");
  expectInOrder(recovered, {"QorDbDimensionGroup is kept unread", "Line", "Length = 100.0000",
                            "2 objects listed."});
}

} // namespace
