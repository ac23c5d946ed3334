// KymoLayersScriptTest.cpp - layer snapshots and layer standards from the
// command line: a snapshot saved, exported, imported into a new drawing and
// restored puts the layers back; a standard is imported, exported and audited.
#include "KymoScriptFixture.h"

namespace {

using KymoLayersScriptTest = KymoScriptFixture;

/// The flags (70) and colour (62) groups of the layer's record in a DXF file.
std::pair<std::string, std::string> layerGroups(const std::string& file, const std::string& layer)
{
  // Skips to the first line that is exactly the layer's name, then reads code and value in pairs
  // until both groups are found. The lines A-WALL, " 70", 4, " 62", -1 give {"4", "-1"}. The
  // leading space belongs to the code as DXF pads it. Groups that aren't found, or a file that
  // can't be read, leave empty strings, which match no expected value.
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line == layer)
      break;
  std::string flags, color;
  while (std::getline(in, line) && (flags.empty() || color.empty())) {
    std::string value;
    std::getline(in, value);
    if (line == " 70")
      flags = value;
    else if (line == " 62")
      color = value;
  }
  return {flags, color};
}

TEST_F(KymoLayersScriptTest, ASnapshotRestoresLayersInThisAndANewDrawing)
{
  // The snapshot is taken with the layer locked, off and in colour 1. The layer is then changed in
  // all three respects, so Restore has real work to do. After new there is no A-WALL, and Restore
  // must bring the layer back from the imported file alone.
  for (const auto& [type, extension] :
       {std::pair{"List", ".lst"}, std::pair{"Comma", ".csv"}, std::pair{"Archive", ".las"}}) {
    const std::string out = path(std::string("plan") + extension);
    // Each type's round saves the drawings anew.
    const KymoRun r = run("replaceask 0\nappload QorVerbix40\n"
                          "layer new A-WALL color 1 A-WALL lock A-WALL off A-WALL\n\n"
                          "-QorLayerSnapshot Save Plan\n"
                          "-QorLayerSnapshot Export Plan " +
                          std::string(type) + " " + out +
                          "\n"
                          "layer color 5 A-WALL unlock A-WALL on A-WALL\n\n"
                          "-QorLayerSnapshot Restore Plan\n"
                          "saveas " +
                          path("a.dxf") +
                          "\nnew\n"
                          "-QorLayerSnapshot Import " +
                          type + " " + out +
                          "\n"
                          "-QorLayerSnapshot Restore Plan\n"
                          "saveas " +
                          path("b.dxf") + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Locked (4), off with colour 1 (-1) in both drawings.
    const std::pair<std::string, std::string> expected{"4", "-1"};
    // a.dxf checks the restore within the same drawing; b.dxf, next, checks the way through the
    // exported file.
    EXPECT_EQ(layerGroups(path("a.dxf"), "A-WALL"), expected) << type << r.output;
    EXPECT_EQ(layerGroups(path("b.dxf"), "A-WALL"), expected) << type << r.output;
  }
}

TEST_F(KymoLayersScriptTest, ABrokenSnapshotFileImportsNothing)
{
  // The colour 99999999999 is far beyond a 32-bit integer, whose largest value is 2147483647, so
  // the row can't be read as a layer.
  std::ofstream(path("bad.csv")) << "Plan\n\"A-WALL\", \"On\", \"Thawed\", \"VPthawed\", "
                                    "\"Unlocked\", 99999999999 , \"Continuous\"\n";
  const KymoRun r = run("appload QorVerbix40\n-QorLayerSnapshot Import CSV " + path("bad.csv") +
                        "\n-QorLayerSnapshot Restore Plan\n");
  // Restore is tried as well, to show that no half-read snapshot was left under the name Plan.
  expectInOrder(r, {"can't be read; nothing was imported", "no snapshot named Plan"});
}

TEST_F(KymoLayersScriptTest, AStandardIsImportedExportedAndAudited)
{
  // The angle brackets in the standard's name have to come through import, export and the second
  // import unchanged, because Export and Audit look it up by that name.
  std::ofstream(path("office.txt")) << "**<script>Office\n*c\n-\nName D\nMaxWidth 2\nFixed Yes\n"
                                       "Default X\n-\nName E\nMaxWidth 4\nFixed No\n-\nName S\n"
                                       "MaxWidth 1\n*\n*d\n-\nDiscipline\n0 1 2\n*\n";
  // The audit's log goes to the test's folder.
  const char* saved = std::getenv("TMPDIR");
  // The value is copied because a later setenv may invalidate the pointer that getenv returned.
  const std::string savedTmp = saved ? saved : "";
  setenv("TMPDIR", path("").c_str(), 1);
  const KymoRun r = run("appload QorVerbix40\n-QorLayerStandard Import " + path("office.txt") +
                        "\n-QorLayerStandard Export <script>Office " + path("office.ldf") +
                        "\nnew\n-QorLayerStandard Import " + path("office.ldf") +
                        "\n-QorLayerStandard Audit <script>Office\n");
  // Put back before the checks, so that a failing one can't leave the changed folder to later
  // tests. A variable that wasn't set is removed again, not set to an empty text.
  if (saved)
    setenv("TMPDIR", savedTmp.c_str(), 1);
  else
    unsetenv("TMPDIR");
  // The same message is expected twice, once for the .txt and once for the .ldf read into the new
  // drawing.
  expectInOrder(r, {"1 layer standard(s) read from", "1 layer standard(s) read from",
                    "1 value fault(s) and 1 structure fault(s)"});
  EXPECT_TRUE(std::filesystem::exists(path("QorStdAuditLog000.htm"))) << r.output;
}

} // namespace
