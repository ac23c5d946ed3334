// KymoGridAssemblyScriptTest.cpp - the demonstration module places plain
// grid assemblies; LIST shows their style and definition, and both survive
// saving and opening again; objects anchored to their cells and the grid
// edit of an assembly; a drawing whose assembly record is damaged is refused.
#include <cmath>
#include <regex>

#include "KymoDamagedDrawing.h"
#include "KymoScriptFixture.h"

namespace {

class KymoGridAssemblyScriptTest : public KymoScriptFixture {
protected:
  // No module search path is set: the demonstration module is found where a
  // user's plain kymo looks for modules.
  /// Saves the drawing with a 3000 by 2000 assembly of style "Curtain" and
  /// what `more` adds; the assembly's handle, empty when none was placed.
  std::string placeAssembly(const std::string& drawing, const std::string& more = "")
  {
    const KymoRun placed =
        run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n3000\n2000\nCurtain\n" + more +
            "saveas " + drawing + "\nquit n\n");
    std::smatch handle;
    if (!std::regex_search(placed.output, handle, std::regex("Grid assembly ([0-9A-F]+)")))
      return {};
    return handle[1].str();
  }
  /// Places a 3000 by 2000 assembly of the style, switches the strings on and
  /// begins the edit of its columns; `edit` runs in it (@ the assembly), then the edit ends.
  KymoRun runGridStrings(const std::string& style, const std::string& edit)
  {
    const KymoRun placed = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n3000\n2000\n" +
                               style + "\nsaveas " + path(style + ".qdf") + "\nquit n\n");
    std::smatch found;
    if (!std::regex_search(placed.output, found, std::regex("Grid assembly ([0-9A-F]+)")))
      return placed;
    std::string script =
        "appload QorGridAssemblyDemo\nopen " + path(style + ".qdf") +
        "\nappload QorPanelsDemo\nPANELDEMO GridStrings\nQorGridAssemblyEdit #@ 0\n" + edit +
        "QorGridAssemblyEdit #@ End\nlist #@\n\nquit n\n";
    script = std::regex_replace(script, std::regex("@"), found[1].str());
    return run(script);
  }
};

TEST_F(KymoGridAssemblyScriptTest, APlacedAssemblyListsItsStyleAndDefinition)
{
  const std::string drawing = path("assembly.qdf");
  const KymoRun r = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n5000\n3000\nCurtain\n"
                        "list\n\nsaveas " +
                        drawing + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* expected :
       {"Grid assembly", "of style \"Curtain\".", "Style: Curtain",
        "Grid definition: Style definition", "Number of cells: 9", "0.2.1", "0.1000", "0.1.1000"})
    EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
  const KymoRun reopened =
      run("appload QorGridAssemblyDemo\nopen " + drawing + "\nlist\n\nquit n\n");
  EXPECT_NE(reopened.output.find("Style: Curtain"), std::string::npos) << reopened.output;
}

TEST_F(KymoGridAssemblyScriptTest, ADamagedAssemblyRecordIsRefusedAndTheOpenDrawingKept)
{
  ASSERT_EQ(run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n5000\n3000\nCurtain\nsaveas " +
                path("a.qdf") + "\nsaveas " + path("a.dxf") + "\nquit n\n")
                .exitCode,
            0);
  // A third of the length is the first cell's right side; NaN in its place.
  const std::string damaged = withRecordValueNaN(path("a.qdf"), 5000.0 / 3);
  // The DXF file carries the assembly as the bytes of its native record, in hex.
  std::string dxf = read("a.dxf");
  const std::size_t third = dxf.find("ABAAAAAAAA0A9A40");
  ASSERT_NE(third, std::string::npos);
  dxf.replace(third, 16, "000000000000F87F");
  std::ofstream(path("damaged.dxf")) << dxf;
  for (const std::string& file : {damaged, path("damaged.dxf")}) {
    SCOPED_TRACE(file);
    const KymoRun r = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n4000\n2000\nOther\nopen " +
                          file + "\nlist\n\nquit n\n");
    EXPECT_NE(r.output.find("Can't open \"" + file + "\""), std::string::npos) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("QorDbGridAssemblyDemo\\)? is damaged")))
        << r.output;
    EXPECT_NE(r.output.find("Style: Other"), std::string::npos) << r.output;
  }
}

TEST_F(KymoGridAssemblyScriptTest, AnObjectAnchoredToACellStandsInItAndTheGridEditBeginsAndEnds)
{
  const std::string drawing = path("cells.qdf");
  const std::string handle = placeAssembly(drawing, "QorMassElemAdd Box 10000,10000 100 100 100\n");
  ASSERT_FALSE(handle.empty());
  const std::string assembly = "#" + handle;
  const KymoRun r =
      run("appload QorGridAssemblyDemo\nopen " + drawing + "\nQorAnchorToGridCell 10050,10050 " +
          assembly + " 0.1.1\nlist 1050,0\n\nQorGridAssemblyEdit " + assembly +
          " 1\nQorGridAssemblyEdit " + assembly + " Cancel\nQorGridAssemblyEdit " + assembly +
          " 0\nQorGridAssemblyEdit " + assembly + " End\nQorAnchorToGridCell 1050,50 " + assembly +
          " 0.9\n");
  ASSERT_EQ(r.exitCode, 1) << "the unknown cell ends the script: " << r.output;
  for (const char* expected :
       {"Object anchored to the grid assembly's cell.", "Location: (1000.0000, 0.0000, 1000.0000)",
        "Cell id: ", "The grid edit of level 1 has begun", "The grid edit is discarded.",
        "The grid edit of level 0 has begun", "The grid edit is saved.",
        "The grid assembly has no cell \"0.9\".", "Line 10: \"0.9\""})
    EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
}

TEST_F(KymoGridAssemblyScriptTest, GripDragsTheLinesAndEndsOfAGridEdit)
{
  const std::string drawing = path("edit.qdf");
  const std::string assembly = placeAssembly(drawing);
  ASSERT_FALSE(assembly.empty());
  const std::string begin = "appload QorGridAssemblyDemo\nopen " + drawing +
                            "\nQorGridAssemblyEdit #" + assembly + " 0\n";
  // The first column line dragged from 1000 to 1250 leaves room for two columns.
  const KymoRun edited =
      run(begin + "GRIP " + assembly + " 2 250,0\nGRIP " + assembly +
          " 9 0,0\nQorGridAssemblyEdit #" + assembly + " End\nlist #" + assembly + "\n\nquit n\n");
  // The refused grip ends the script with a failure; the rest ran.
  for (const char* expected :
       {"GRIP the assembly", "Grip 2 of", "moved.", "Grip 9 of", "not moved: no such number.",
        "The grid edit is saved.", "Number of cells: 6"})
    EXPECT_NE(edited.output.find(expected), std::string::npos) << expected << "\n" << edited.output;
}

TEST_F(KymoGridAssemblyScriptTest, ACancelledGridEditLeavesTheAssemblyOnItsStyle)
{
  const std::string drawing = path("style.qdf");
  const std::string assembly = placeAssembly(drawing);
  ASSERT_FALSE(assembly.empty());
  const std::string edit = "QorGridAssemblyEdit #" + assembly + " 0\nGRIP " + assembly +
                           " 2 250,0\nQorGridAssemblyEdit #" + assembly + " ";
  const std::string list = "list #" + assembly + "\n\n";
  const KymoRun r = run("appload QorGridAssemblyDemo\nopen " + drawing + "\n" + edit + "Cancel\n" +
                        list + edit + "End\n" + list + "quit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The cancel keeps the style's nine cells, the save makes them the assembly's six.
  expectInOrder(r, {"The grid edit is discarded.", "Number of cells: 9",
                    "Grid definition: Style definition", "The grid edit is saved.",
                    "Number of cells: 6", "Grid definition: Own definition"});
}

TEST_F(KymoGridAssemblyScriptTest, UndoOfTheEndGivesTheGridEditBackWithItsGrips)
{
  const std::string drawing = path("undone.qdf");
  const std::string assembly = placeAssembly(drawing);
  ASSERT_FALSE(assembly.empty());
  const std::string edit = "QorGridAssemblyEdit #" + assembly;
  // After UNDO of the end the assembly's grips are the edit's again: grip 2
  // drags the first column line, and ending keeps the six cells it leaves.
  const KymoRun r = run("appload QorGridAssemblyDemo\nopen " + drawing + "\n" + edit + " 0\n" +
                        edit + " End\nUNDO\n\nGRIP " + assembly + " 2 250,0\n" + edit +
                        " End\nlist #" + assembly + "\n\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The grid edit is saved.", "Undone: QORGRIDASSEMBLYEDIT", "Grip 2 of", "moved.",
                    "The grid edit is saved.", "Number of cells: 6",
                    "Grid definition: Own definition"});
}

TEST_F(KymoGridAssemblyScriptTest, AnObjectWhoseCellAGridEditRemovesIsErasedAndUndoBringsItBack)
{
  const std::string drawing = path("gone.qdf");
  const std::string assembly =
      placeAssembly(drawing, "QorMassElemAdd Box 10000,10000 100 100 100\n");
  ASSERT_FALSE(assembly.empty());
  // The first column line dragged to 2900 leaves room for one column only: cell 0.1.0 goes.
  const KymoRun r =
      run("appload QorGridAssemblyDemo\nopen " + drawing + "\nQorAnchorToGridCell 10050,10050 #" +
          assembly + " 0.1.0\nlist 1050,50\n\nQorGridAssemblyEdit #" + assembly + " 0\nGRIP " +
          assembly + " 2 1900,0\nQorGridAssemblyEdit #" + assembly +
          " End\nlist 1050,50\n\nUNDO\n\nlist 1050,50\n\nQorInplaceEditDiscard\n"
          "quit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Location: (1000.0000, 0.0000, 0.0000)", "The grid edit is saved.", "0 found",
                    "Undone: QORGRIDASSEMBLYEDIT", "Location: (1000.0000, 0.0000, 0.0000)"});
}

// An equal-bay string: the start grip types its offset, the line grip
// previews one bay more; the typed offset is one undo step.
TEST_F(KymoGridAssemblyScriptTest, TheGripsOfEqualBaysTypeTheirOffsetAndPreviewABayMore)
{
  const KymoRun r =
      runGridStrings("Curtain", "GRIP @ 0 Value 200\nGRIP @ 0 Dims\nGRIP @ 2 Dims\nUNDO\n\n"
                                "GRIP @ 0 Dims\n");
  expectInOrder(r, {"The grips of grid edits show grid length strings.", "Grip 0 of", "moved.",
                    "hot length 200.0000, editable, focal", "hot length \"3 bays: 2800.0000\"",
                    "hover length \"4 bays of 700.00\"", "Undone: GRIP",
                    "hot length 0.0000, editable, focal", "The grid edit is saved."});
}

// The bay grips of equal bays: hovered, each previews the division with a
// bay more or fewer; a click adds or takes away one, as one undo step, and
// a single bay has no remove-bay grip.
TEST_F(KymoGridAssemblyScriptTest, TheBayGripsOfEqualBaysAddAndRemoveABay)
{
  const KymoRun r = runGridStrings("Curtain", "GRIP @ 4 Dims\nGRIP @ 5 Dims\nGRIP @ 4 0,0\n"
                                              "GRIP @ 6 Dims\nUNDO\n\nGRIP @ 5 0,0\n"
                                              "GRIP @ 4 0,0\nGRIP @ 3 0,0\n");
  expectInOrder(r, {"hover length \"4 bays of 750.00\"", "hover length \"2 bays of 1500.00\"",
                    "Grip 4 of", "moved.", "hover length \"3 bays of 1000.00\"", "Undone: GRIP",
                    "Grip 5 of", "moved.", "Grip 4 of", "moved.", "Grip 3 of",
                    "not moved: no such number.", "The grid edit is saved.", "Number of cells: 3"});
}

// A repeat string: the line grip types the bay size, which the division
// takes; a size of 0 is refused and the division stays.
TEST_F(KymoGridAssemblyScriptTest, ARepeatStringTypesTheBaySize)
{
  const KymoRun r = runGridStrings("Repeat", "GRIP @ 2 Dims\nGRIP @ 2 Value 800\nGRIP @ 2 Dims\n"
                                             "GRIP @ 2 Value 0\n");
  // Bays of 900 with the rest in the middle as two of 600; then of 800.
  expectInOrder(r, {"hover length 900.0000", "hover length 600.0000", "hover length 600.0000",
                    "hot length 900.0000, editable, focal", "Grip 2 of", "moved.",
                    "hover length 800.0000", "hover length 700.0000",
                    "hot length 800.0000, editable, focal", "not moved: the value is not valid.",
                    "The grid edit is saved.", "Number of cells: 12"});
}

// A hand-placed line's grip types its distance from the start offset.
TEST_F(KymoGridAssemblyScriptTest, AHandPlacedLineTypesItsDistance)
{
  const KymoRun r = runGridStrings("Manual", "GRIP @ 3 Dims\nGRIP @ 3 Value 1500\nGRIP @ 3 Dims\n");
  expectInOrder(r, {"hot length 2200.0000, editable, focal", "hot length 700.0000, editable",
                    "hot length 800.0000, editable", "Grip 3 of", "moved.",
                    "hot length 1500.0000, editable, focal", "The grid edit is saved."});
}

TEST_F(KymoGridAssemblyScriptTest, AZeroLengthIsRefused)
{
  const KymoRun r = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n0\n3000\nCurtain\nquit n\n");
  EXPECT_NE(r.output.find("Length and height must be above 0"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Grid assembly "), std::string::npos) << r.output;
}

TEST_F(KymoGridAssemblyScriptTest, AssembliesOverACustomGridOrWithinAnOutlineListTheirCellsAndEdges)
{
  // A 3000 by 2000 rectangle of four lines and one across it; then a gabled outline.
  const std::string drawing = path("shapes.qdf");
  const std::string lines = "0,0\n3000,0\n3000,0\n3000,2000\n3000,2000\n0,2000\n0,2000\n0,0\n"
                            "1500,0\n1500,2000\n\n";
  const KymoRun r = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYSHAPE\nCustom\nCurtain\n" +
                        lines + "list\nL\n\nsaveas " + drawing +
                        "\nGRIDASSEMBLYSHAPE\nBoundary\nCurtain\n0,0\n3000,0\n3000,2000\n"
                        "1500,2600\n0,2000\n\nlist\nL\n\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The custom cells [k] hold two rows each; the outlined grid's cells are the style's.
  expectInOrder(r, {"Number of cells: 6", "Grid definition: Own definition", "Cell 0: ", "Cell 1: ",
                    "Cell 1.1: ", "Edge 0: ", "Edge 5: ", "Edge 1000: ", "Edge 1.1000: ", "Saved",
                    "Number of cells: 9", "Grid definition: Style definition",
                    "Cell 0.2.1: ", "Edge 0.4: ", "Edge 0.1001: ", "Edge 0.2.1000: "});
  const KymoRun reopened =
      run("appload QorGridAssemblyDemo\nopen " + drawing + "\nlist\nALL\n\nquit n\n");
  expectInOrder(reopened, {"Number of cells: 6", "Grid definition: Own definition",
                           "Cell 1.1: ", "Edge 1.1000: "});
}

TEST_F(KymoGridAssemblyScriptTest, ShapesWithTooFewPointsAreRefused)
{
  const KymoRun r = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYSHAPE\nCustom\nCurtain\n0,0\n"
                        "3000,0\n3000,2000\n\nGRIDASSEMBLYSHAPE\nBoundary\nCurtain\n0,0\n"
                        "3000,0\n\nquit n\n");
  EXPECT_NE(r.output.find("A custom grid needs lines of two ends each."), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("A boundary needs three corners or more."), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Grid assembly "), std::string::npos) << r.output;
}

} // namespace
