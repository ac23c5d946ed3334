// KymoEdifexPluginScriptTest.cpp - the building-element plug-in in the host
// program: loaded by name with its prerequisites, refused without one of
// them, and linework converted into walls that one UNDO takes back.
#include <filesystem>
#include <regex>

#include "KymoScriptFixture.h"

namespace {

namespace fs = std::filesystem;

class KymoEdifexPluginScriptTest : public KymoScriptFixture {
protected:
  /// The drawing's DXF without the handle seed, which never goes back.
  std::string withoutHandleSeed(const std::string& file) const
  {
    return std::regex_replace(read(file), std::regex("\\$HANDSEED\\n *5\\n[0-9A-F]+\\n"), "");
  }
};

TEST_F(KymoEdifexPluginScriptTest, ItsPrerequisitesLoadFirstOnceAndUnloadLeavesNothing)
{
  const KymoRun r = run("appload QorEdifex40\nQorVersion\nunload QorEdifex40\nQorVersion\n");
  expectInOrder(r, {"QorCore40 loaded.", "QorVerbix40 loaded.", "QorPanels40 loaded.",
                    "QorEdifexCore40 loaded.", "QorHelpers40 loaded.", "QorEdifex40 loaded.",
                    "Description: QorEdifex40", "QorEdifex40 unloaded."});
  for (const char* name : {"QorPanels40 loaded.", "QorEdifexCore40 loaded.", "QorEdifex40 loaded."})
    EXPECT_EQ(r.output.find(name, r.output.find(name) + 1), std::string::npos) << name;
  // The prerequisites went with it: nothing answers the version command now.
  const std::size_t unloaded = r.output.find("QorEdifex40 unloaded.");
  EXPECT_EQ(r.output.find("Description: QorEdifex40", unloaded), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("can't be unloaded"), std::string::npos) << r.output;
}

TEST_F(KymoEdifexPluginScriptTest, WithoutTheHelpersModuleItIsRefused)
{
  // A copy of the program whose module folder lacks the helpers module.
  const fs::path built = fs::path(KYMO_PROGRAM).parent_path().parent_path();
  const fs::path copy = path("kymo-copy");
  fs::create_directories(copy / "bin");
  fs::create_directories(copy / "lib");
  fs::copy_file(KYMO_PROGRAM, copy / "bin" / "kymo");
  for (const auto& entry : fs::directory_iterator(built / "lib"))
    if (entry.path().filename() != "libQorHelpers40.so")
      fs::create_symlink(entry.path(), copy / "lib" / entry.path().filename());
  std::ofstream(path("test.scr")) << "appload QorEdifex40\nQorWallConvert\n";
  const std::string command = "QOR_REGISTRY_DIR='" + path("registry") + "' QOR_MODULE_PATH= '" +
                              (copy / "bin" / "kymo").string() + "' -s '" + path("test.scr") +
                              "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  for (int c; (c = fgetc(pipe)) != EOF;)
    output.push_back(static_cast<char>(c));
  pclose(pipe);
  EXPECT_NE(output.find("Cannot find QorHelpers40 on the module search path."), std::string::npos)
      << output;
  EXPECT_NE(output.find("Cannot load QorEdifex40: its initialisation failed."), std::string::npos)
      << output;
  EXPECT_EQ(output.find("QorEdifex40 loaded."), std::string::npos) << output;
  EXPECT_EQ(output.find("Select lines, arcs"), std::string::npos) << "no command was left";
}

TEST_F(KymoEdifexPluginScriptTest, LineworkBecomesWallsAndOneUndoTakesItAllBack)
{
  const KymoRun r = run("appload QorEdifex40\n"
                        "pline 0,0 b -0.5 4000,0 4000,4000 0,4000 c\n"
                        "circle 10000,0 1500\narc 0,-6000 2000 0 90\nline 0,-3000 5000,-3000\n\n"
                        "saveas " +
                        path("before.dxf") +
                        "\n-QorWallConvert\nall\n\nYes\nWidth\n300\nStyle\n?\nStandard\n\n"
                        "list\nall\n\nsaveas " +
                        path("converted.qdf") + "\nundo 1\nsaveas " + path("after.dxf") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"New walls [Style/Width]:", "Wall width <", "Wall style or ? to list:",
                    "Wall styles of this drawing:", "  Standard", "8 walls added.", "8 found"});
  EXPECT_EQ(r.output.find("Circle "), std::string::npos) << "the linework was erased";
  std::size_t widths = 0;
  for (std::size_t at = r.output.find("Width: 300.0000"); at != std::string::npos;
       at = r.output.find("Width: 300.0000", at + 1))
    ++widths;
  EXPECT_EQ(widths, 8u) << r.output;
  EXPECT_EQ(withoutHandleSeed("after.dxf"), withoutHandleSeed("before.dxf"));
}

} // namespace
