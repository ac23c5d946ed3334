// KymoPanelsControlsScriptTest.cpp - the panel module's controls in the host
// program: picked mass elements of different styles show "*VARIES*"; a
// style picked in the object combo, colour 17 typed in the colour dialog, a
// linetype loaded through the linetype box's last item and two marks of the
// check list are carried by both elements after a save and a reopen, in the
// native format and in DXF.
#include <cairo.h>

#include <fstream>

#include "KymoScriptFixture.h"

namespace {

// The style command picks #21 alone for Brick, so the two elements differ in style and the style
// combo has something to vary over. The empty line after each pick ends the selection, and a
// script that leaves it out would feed its next line to the pick prompt.
const char* const kTwoStyles = "QorMassElemAdd Box 0,0 2 3 4\n"
                               "QorMassElemAdd Box 10,0 2 5 4\n"
                               "QorMassElemStyle\nBrick\n\n#21\n\n";
// Both elements are picked before the dialog opens, so what is set in it applies to the pair. The
// last line makes the Controls window the target of the ui lines that a test appends.
const char* const kOpenControls = "PANELDEMO\nControls\n#1E\n#21\n\nui window Controls\n";

class KymoPanelsControlsScriptTest : public KymoScriptFixture {
protected:
  // The load line goes in front and the closing quit behind, so a test's script has to end in a
  // newline or its last line would run into quit. The drawing argument is put before the script
  // switch as it stands, so callers quote the path themselves and add new when they want an empty
  // drawing.
  KymoRun runIn(const std::string& drawing, const std::string& script)
  {
    const std::string whole = "appload QorPanelsDemo\n" + script + "quit\n";
    std::ofstream(path("test.scr")) << whole;
    return run(whole, drawing + " -s '" + path("test.scr") + "'");
  }
};

TEST_F(KymoPanelsControlsScriptTest, DifferingStylesShowVariesAndNothingChangesOnCancel)
{
  const KymoRun run =
      runIn("new '" + path("plan.qdf") + "'",
            std::string(kTwoStyles) + kOpenControls + "ui dump\nui click Cancel\nquit\nNo\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Items count from 0, so the entry for differing styles is the third in the combo's list, and it
  // is the one selected.
  expectInOrder(run, {"ComboBoxEx32 id=1301", "\"*VARIES*\"", "item 2 \"*VARIES*\" selected"});
  // OK reports "Changed 2 mass element(s)."; the word missing here shows that Cancel took the
  // other way out.
  EXPECT_EQ(run.output.find("Changed"), std::string::npos);
  EXPECT_EQ(run.output.find("no scripted answer"), std::string::npos) << run.output;
}

TEST_F(KymoPanelsControlsScriptTest, WhatTheControlsChoseIsKeptInBothFormats)
{
  const std::string qdf = path("controls.qdf"), dxf = path("controls.dxf");
  const std::string picture = path("panels-controls.png");
  // The dialogs nest, so the order of the lines matters: the first OK closes the colour dialog,
  // the second the linetype dialog, and the last one the Controls window itself. Marks 0 and 2 are
  // set and 1 is left alone, so a mark that slipped to a neighbour would show after reopening.
  const KymoRun made =
      runIn("new '" + path("plan.qdf") + "'",
            std::string(kTwoStyles) + kOpenControls +
                "ui select 1301 Brick\nui mouse 1302 165,12\nui set 1001 17\nui click OK\n"
                "ui select 1303 Other...\nui click 23063\nui select 22987 DASHDOT\nui click OK\n"
                "ui check 1304 #0 on\nui check 1304 #2 on\nui snapshot " +
                picture + "\nui click OK\nsaveas " + qdf + "\nsaveas " + dxf + "\n");
  EXPECT_EQ(made.exitCode, 0) << made.output;
  expectInOrder(made, {"Changed 2 mass element(s)."});
  // Cairo hands back an error surface, not null, for a picture it can't read, so the status can be
  // asked and the surface destroyed in either case.
  cairo_surface_t* shot = cairo_image_surface_create_from_png(picture.c_str());
  EXPECT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(shot);
  for (const std::string& file : {qdf, dxf}) {
    SCOPED_TRACE(file);
    const KymoRun reopened =
        runIn("'" + file + "'", std::string(kOpenControls) + "ui dump\nui click Cancel\n");
    EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
    // The strings follow the order of the dump, in which the colour control 1302 comes after the
    // check list.
    expectInOrder(reopened, {"ComboBoxEx32 id=1301 (88,12)-(263,33) \"Brick\"", "ComboBox id=1303",
                             "\"DASHDOT\"", "item 0 \"Fire rated\" checked",
                             "item 1 \"Load bearing\" unchecked", "item 2 \"External\" checked",
                             "QorColorCombo.1 id=1302 (88,44)-(263,69) \"17\""});
  }
}

TEST_F(KymoPanelsControlsScriptTest, AColourChosenByNameIsKept)
{
  const std::string qdf = path("bylayer.qdf");
  const KymoRun made = runIn("new '" + path("plan.qdf") + "'",
                             std::string(kTwoStyles) + kOpenControls +
                                 "ui mouse 1302 165,12\nui set 1001 BYLAYER\nui click OK\n"
                                 "ui click OK\nsaveas " +
                                 qdf + "\n");
  EXPECT_EQ(made.exitCode, 0) << made.output;
  expectInOrder(made, {"Changed 2 mass element(s)."});
  const KymoRun reopened =
      runIn("'" + qdf + "'", std::string(kOpenControls) + "ui dump\nui click Cancel\n");
  EXPECT_EQ(reopened.exitCode, 0) << reopened.output;
  // The colour typed as BYLAYER comes back from the control as its index, 256, just as the typed
  // 17 is shown as "17".
  expectInOrder(reopened, {"QorColorCombo.1 id=1302 (88,44)-(263,69) \"256\""});
}

} // namespace
