// KymoPaletteScriptTest.cpp - the property palette and the tool palette
// through the host program: varying values of selected mass elements, a
// layer set as one undo step, and a palette of command tools loaded, run,
// edited, saved and refused when damaged or reaching outside its folder.
#include "KymoScriptFixture.h"

namespace {

using KymoPaletteScriptTest = KymoScriptFixture;

/// Two boxes on layers A and B (handles 1F and 23), both selected; layer C made too.
const std::string kTwoBoxesSelected = "appload QorCore40\n"
                                      "layer make A\n\n"
                                      "QorMassElemAdd\nBox\n0,0\n2\n3\n4\n"
                                      "layer make B\n\n"
                                      "QorMassElemAdd\nBox\n10,0\n2\n3\n4\n"
                                      "layer new C\n\n"
                                      "#1F\n#23\n";

// The two boxes differ in layer but share a colour, so the first dump shows *VARIES* for Layer and
// the common BYLAYER for Color. A single undo has to bring back both layers at once, A for one box
// and B for the other, which the third dump shows by varying again.
TEST_F(KymoPaletteScriptTest, SelectedMassElementsVaryAndMoveToOneLayerInOneUndoStep)
{
  const KymoRun r = run(kTwoBoxesSelected + "palette dump\npalette set Layer C\npalette dump\n"
                                            "undo\n\npalette dump\npalette set Layer D\n");
  EXPECT_EQ(r.exitCode, 1) << "the last set was refused\n" << r.output;
  // The same text is expected twice: before the set, and again after the undo message.
  const std::string varies = "General\n  Layer = *VARIES*\n  Color = BYLAYER\n";
  expectInOrder(r, {varies, "General\n  Layer = C\n  Color = BYLAYER\n", "Undone: PALETTE", varies,
                    "The drawing has no layer \"D\"."});
}

// The set at LINE's first point ends that prompt: the point after it is no
// answer of LINE's any more.
TEST_F(KymoPaletteScriptTest, APaletteSetAtAnotherCommandsPromptInterruptsIt)
{
  const KymoRun r = run(kTwoBoxesSelected + "line\n'palette set Layer C\n0,0\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The resuming message is printed, yet the next prompt is the plain Command: one. There 0,0 is
  // read as a command name, and that unknown command is what makes the exit code 1.
  expectInOrder(r, {"Specify first point: 'palette", "Resuming LINE command.",
                    "Command: 0,0\nUnknown command \"0,0\"."});
}

TEST_F(KymoPaletteScriptTest, CommandToolsRunAreEditedAndSaved)
{
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before run() loads it. A named stream would still hold it open, perhaps with
  // text in its buffer.
  std::ofstream(path("tools.xml")) << R"(<?xml version="1.0"?>
<ToolPalette Name="Mine">
  <Tool ID="{0C38C06E-67AF-49CE-B393-AD1D13A429A5}">
    <Name>Circle</Name>
    <Description>A circle</Description>
    <StockToolRef idValue="{E67FE28D-9485-46E4-9E68-75C51682CC6A}" />
    <Data>
      <Command>CIRCLE 5,5 1</Command>
    </Data>
    <CustomData />
  </Tool>
</ToolPalette>
)";
  // The click comes before the edit, so it runs the CIRCLE command as loaded. The set takes the
  // rest of its line as the value, spaces included. The palette is saved under another name, which
  // leaves tools.xml untouched to compare with.
  const KymoRun r =
      run("toolpalette load " + path("tools.xml") +
          "\ntool 1 click\ntool 1 edit\npalette dump\npalette set Command LINE 0,0 1,1\n"
          "tool 1 save\ntoolpalette save " +
          path("saved.xml") + "\ntool 2 click\n");
  EXPECT_EQ(r.exitCode, 1) << "there is no tool 2\n" << r.output;
  expectInOrder(r, {"1 tool on the palette.", "Command: CIRCLE", "Specify radius of circle",
                    "Command\n  Command = CIRCLE 5,5 1\n", "The palette has no tool 2."});
  std::string saved = read("tools.xml");
  // Both commands are 12 characters long, but the 12 here counts those taken out, so it must
  // follow the old text if that changes. Were the old command not found, replace() would throw at
  // npos and fail the test.
  saved.replace(saved.find("CIRCLE 5,5 1"), 12, "LINE 0,0 1,1");
  // The whole text is compared, so the indentation, the XML declaration, the description and the
  // empty CustomData must all survive the save, with the command as the one difference.
  EXPECT_EQ(read("saved.xml"), saved);
}

TEST_F(KymoPaletteScriptTest, DamagedAndEscapingPalettesAreRefused)
{
  // The text breaks off inside the ID attribute, before its closing quote.
  std::ofstream(path("cut.xml")) << "<ToolPalette><Tool ID=\"{0C38C06E-67AF-49CE-B393-AD1";
  // This one is well-formed XML, so it is the image path that gets it refused and not the parsing.
  std::ofstream(path("escaping.xml"))
      << "<ToolPalette><Tool ID=\"{0C38C06E-67AF-49CE-B393-AD1D13A429A5}\">"
         "<StockToolRef idValue=\"{E67FE28D-9485-46E4-9E68-75C51682CC6A}\"/>"
         "<Image src=\"../../x.png\"/></Tool></ToolPalette>";
  // Each file is loaded in a run of its own, so that each exit code speaks for one refusal.
  const KymoRun cut = run("toolpalette load " + path("cut.xml") + "\n");
  EXPECT_EQ(cut.exitCode, 1);
  expectInOrder(cut, {path("cut.xml") + ": damaged XML at byte"});
  const KymoRun escaping = run("toolpalette load " + path("escaping.xml") + "\n");
  EXPECT_EQ(escaping.exitCode, 1);
  expectInOrder(escaping, {": tool 1: path \"../../x.png\" leads outside the catalog root"});
}

// The panel test module's mass-element tool: sizes in inches read in a
// millimetre drawing, shown while edited, named by a dropped style, its
// command typed into the drawing when clicked.
TEST_F(KymoPaletteScriptTest, AMassElementToolLoadsEditsTakesAStyleAndRuns)
{
  std::ofstream(path("masses.xml")) << R"(<?xml version="1.0"?>
<ToolPalette Name="Masses">
  <Tool ID="{5D2E7A10-1B3C-4D5E-8F90-A1B2C3D4E5F6}">
    <Name>Box</Name>
    <StockToolRef idValue="{4C6F1D20-5B3A-4E7D-9A41-27C83E11905B}" />
    <Data>
      <QorDbMassElem>
        <Width>1</Width>
        <Height>2</Height>
      </QorDbMassElem>
      <Units>inch</Units>
    </Data>
  </Tool>
</ToolPalette>
)";
  // A refused drop does not end the script: the drop of Standard, the save and the click after it
  // still run, though the exit code stays 1. The save comes before the click, so saved.xml shows
  // the edit and the dropped style alone.
  const KymoRun r = run("appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n"
                        "toolpalette load " +
                        path("masses.xml") +
                        "\ntool 1 edit\npalette dump\ntool 1 save\n"
                        "tool 1 drop --style Nothing\ntool 1 drop --style Standard\n"
                        "toolpalette save " +
                        path("saved.xml") + "\ntool 1 click\n0,0\n\n\n\n");
  EXPECT_EQ(r.exitCode, 1) << "the style Nothing was refused\n" << r.output;
  // The file's 1 and 2 inches are shown as 1 x 25.4 = 25.4 and 2 x 25.4 = 50.8.
  expectInOrder(r,
                {"1 tool on the palette.", "Command\n  Width = 25.4\n", "Height = 50.8\n",
                 "The drawing has no mass-element style \"Nothing\".", "Command: QorMassElemAdd"});
  const std::string saved = read("saved.xml");
  EXPECT_NE(saved.find("<Name>Standard</Name>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<Width>25.4</Width>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<Height>50.8</Height>"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("<Depth>"), std::string::npos) << "not carried\n" << saved;
  // The unit must change along with the sizes. If 25.4 were saved still marked as inch, the next
  // load would turn it into 645.16 mm.
  EXPECT_NE(saved.find("<Units>mm</Units>"), std::string::npos) << saved;
}

TEST_F(KymoPaletteScriptTest, AToolsMenuAppliesItToItsClassInOneUndoStepAndSetsItsImage)
{
  // The tool carries a width and a height but no depth, so applying it must leave each box's own
  // depth of 3 alone.
  std::ofstream(path("boxes.xml"))
      << R"(<ToolPalette Name="Masses"><Tool ID="{5D2E7A10-1B3C-4D5E-8F90-A1B2C3D4E5F6}">)"
         R"(<Name>Box</Name><StockToolRef idValue="{4C6F1D20-5B3A-4E7D-9A41-27C83E11905B}"/>)"
         R"(<Data><QorDbMassElem><Width>9</Width><Height>1.5</Height></QorDbMassElem>)"
         R"(</Data></Tool></ToolPalette>)";
  // The line is drawn so that "all" also picks something that is no mass element. A menu call
  // without a number prints the items, one with a number runs that item, and the lines after it
  // answer its selection prompt.
  const KymoRun r = run("appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\n"
                        "QorMassElemAdd Box 10,0 2 3 4\nline\n0,0\n5,5\n\n"
                        "toolpalette load " +
                        path("boxes.xml") +
                        "\ntool 1 menu\ntool 1 menu 1\nall\n\nlist all\n\n"
                        "undo 1\nlist all\n\ntool 1 menu 4\nall\n\ntoolpalette save " +
                        path("saved.xml") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // After the apply both boxes list width 9 and the line is still there. One undo gives both boxes
  // their 2 and 4 back, so the change to the two was a single step.
  expectInOrder(r, {"Context menu of tool 1:\n  1. Apply Tool Properties to Mass Element\n",
                    "4. Set Tool Image from Selection\n", "5. Properties...",
                    "Command: QorApplyToolToObjects", "Width: 9.0000", "Depth: 3.0000",
                    "Height: 1.5000", "Width: 9.0000", "Line", "Undone: QORAPPLYTOOLTOOBJECTS",
                    "Width: 2.0000", "Height: 4.0000", "Width: 2.0000", "Height: 4.0000",
                    "Command: QorSetToolImageFromSelection"});
  const std::string saved = read("saved.xml");
  // The image is named by the tool's ID without its braces, and the path is relative to the folder
  // that holds saved.xml.
  const std::string image = "Palettes/Images/5D2E7A10-1B3C-4D5E-8F90-A1B2C3D4E5F6.png";
  EXPECT_NE(saved.find("<Image src=\"" + image + "\""), std::string::npos) << saved;
  // A PNG file begins with the byte 0x89 and then the letters PNG, hence the start at index 1.
  EXPECT_EQ(read(image).substr(1, 3), "PNG");
}

TEST_F(KymoPaletteScriptTest, AToolFileCopiesOnlyTheDependenciesInsideTheCatalog)
{
  // The palette is loaded from the catalog folder, which makes that folder the root, while source
  // and kept.txt lie outside it.
  std::filesystem::create_directories(path("catalog"));
  std::filesystem::create_directories(path("source"));
  std::ofstream(path("source/a.png")) << "a";
  std::ofstream(path("kept.txt")) << "kept";
  std::ofstream(path("catalog/masses.xml")) << R"(<ToolPalette Name="Masses">
  <Tool ID="{5D2E7A10-1B3C-4D5E-8F90-A1B2C3D4E5F6}">
    <Name>Box</Name>
    <StockToolRef idValue="{4C6F1D20-5B3A-4E7D-9A41-27C83E11905B}" />
  </Tool>
</ToolPalette>
)";
  // The hrefs use backslashes, doubled here only for the C++ literal. Taken from the catalog
  // folder, the first climbs out to kept.txt and the second stays inside as a.png. The refused one
  // comes first, to show that the next is still copied.
  std::ofstream(path("tool.xml")) << "<Tool><CustomData><Dependencies base=\"" + path("source") +
                                         "\"><Dependency href=\"..\\kept.txt\"/>"
                                         "<Dependency href=\".\\a.png\"/>"
                                         "</Dependencies></CustomData></Tool>";
  const KymoRun r = run("appload QorPanelsDemo\ntoolpalette load " + path("catalog/masses.xml") +
                        "\ntool 1 dependencies " + path("tool.xml") + "\n");
  // A dependency left out is reported but does not count as a failure of the command.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"The dependency \"..\\kept.txt\" is not copied: it leads outside"});
  EXPECT_EQ(read("catalog/a.png"), "a");
  EXPECT_EQ(read("kept.txt"), "kept");
}

// The panel test module's block and layout-grid tools: a radial grid keeps
// only its own rows (its inside radius unconverted), a block tool only the
// scale it carries, and a drawing file dragged onto the block tool is refused.
TEST_F(KymoPaletteScriptTest, LayoutAndBlockToolsKeepWhatTheyCarryAndTheBlockToolRefusesFiles)
{
  std::ofstream(path("layouts.xml"))
      << R"(<ToolPalette Name="Layouts">)"
         R"(<Tool ID="{5D2E7A10-1B3C-4D5E-8F90-A1B2C3D4E5A1}"><Name>Block</Name>)"
         R"(<StockToolRef idValue="{4C6F1D30-5B3A-4E7D-9A41-27C83E11905B}"/>)"
         R"(<Data><QorDbBlockRef><Scale><X>2</X></Scale></QorDbBlockRef></Data></Tool>)"
         R"(<Tool ID="{5D2E7A10-1B3C-4D5E-8F90-A1B2C3D4E5A2}"><Name>Ring</Name>)"
         R"(<StockToolRef idValue="{4C6F1D31-5B3A-4E7D-9A41-27C83E11905B}"/>)"
         R"(<Data><QorDbLayoutGrid2d><Shape>1</Shape><Dimensions><Width>1</Width><Depth>2</Depth>)"
         R"(</Dimensions><XAxis><InsideRadius>1.5</InsideRadius></XAxis><YAxis><Spacing>4</Spacing>)"
         R"(</YAxis></QorDbLayoutGrid2d><Units>inch</Units></Data></Tool></ToolPalette>)";
  // The drawing is saved to box.qdf first, so the dropped file really exists and the refusal is
  // about the kind of drop. The palette save after it still runs.
  const KymoRun r =
      run("appload QorPanelsDemo\nQorMassElemAdd Box 0,0 2 3 4\nsaveas " + path("box.qdf") +
          "\ntoolpalette load " + path("layouts.xml") + "\ntool 1 drop --file " + path("box.qdf") +
          "\ntoolpalette save " + path("saved.xml") + "\n");
  EXPECT_EQ(r.exitCode, 1) << "the drop was refused\n" << r.output;
  expectInOrder(r, {"2 tools on the palette.", "Tool 1 does not take what was dropped."});
  const std::string saved = read("saved.xml");
  // Both values belong to the tool in inches: the width of 1 becomes 25.4, while the radius stays
  // 1.5 where a conversion would give 38.1.
  for (const char* kept :
       {"<X>2</X>", "<Shape>1</Shape>", "<Width>25.4</Width>", "<InsideRadius>1.5</InsideRadius>"})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
  // Depth and Spacing were in the loaded file and are dropped on saving, whereas a Y scale was
  // never there and must not be made up. The closing bracket in <Y> keeps the search from matching
  // <YAxis>.
  for (const char* left : {"<Y>", "<Depth>", "<Spacing>", "<QorDbGeo"})
    EXPECT_EQ(saved.find(left), std::string::npos) << left << "\n" << saved;
}

} // namespace
