// KymoPanelsObjectListScriptTest.cpp - PANELDEMO ObjectList in the host
// program: a width typed with three rows selected goes to all three elements,
// normalised, and a style chosen from the list too; both survive a save and
// a reopen in the native format and in DXF, and one UNDO takes them back. A
// text that is no length changes none.
#include <cairo.h>

#include "KymoScriptFixture.h"

namespace {

const char* const kListedElements = "QorMassElemAdd Box 0,0 2 3 4\n"
                                    "QorMassElemAdd Box 10,0 3 5 6\n"
                                    "QorMassElemAdd Box 20,0 4 7 8\n"
                                    "QorMassElemStyle\nBrick\n\n\n";
const char* const kOpenObjectList = "PANELDEMO\nObjectList\nui window \"Object list\"\n";
// The first row's width, Shift+End to the last row, then the second row's
// width: the click on a selected row opens the length box.
const char* const kSelectAllAndEditWidth = "ui mouse 2401 120,48\nui key Shift+End\n"
                                           "ui mouse 2401 120,62\n";

class KymoPanelsObjectListScriptTest : public KymoScriptFixture {
protected:
  KymoRun runIn(const std::string& drawing, const std::string& script)
  {
    return run("appload QorPanelsDemo\n" + script + "quit\nNo\n",
               drawing + " -s '" + path("test.scr") + "'");
  }
  KymoRun runInNewDrawing(const std::string& script)
  {
    return runIn("new '" + path("plan.qdf") + "'", script);
  }
  static void expectNoProblems(const KymoRun& run)
  {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* problem : {"no scripted answer", "no control", "is open (the active"})
      EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;
  }
};

TEST_F(KymoPanelsObjectListScriptTest, AWidthTypedForThreeRowsReachesAllThreeAndIsKept)
{
  const std::string qdf = path("list.qdf"), dxf = path("list.dxf");
  const std::string picture = path("panels-objectlist.png");
  const KymoRun made =
      runInNewDrawing(std::string(kListedElements) + kOpenObjectList + kSelectAllAndEditWidth +
                      "ui set 4096 5.5\nui snapshot " + picture +
                      "\nui key Enter\nui mouse 2401 290,76\nui select 4099 Brick\nui key Enter\n"
                      "ui click OK\nsaveas " +
                      qdf + "\nsaveas " + dxf + "\n");
  expectNoProblems(made);
  expectInOrder(made, {"Changed 3 mass element(s)."});
  cairo_surface_t* shot = cairo_image_surface_create_from_png(picture.c_str());
  EXPECT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(shot);
  for (const std::string& file : {qdf, dxf}) {
    SCOPED_TRACE(file);
    const KymoRun reopened = runIn("'" + file + "'", "list\n\n");
    expectNoProblems(reopened);
    expectInOrder(reopened, {"Style: Brick", "Width: 5.5000", "Height: 4.0000", "Style: Brick",
                             "Width: 5.5000", "Height: 6.0000", "Style: Brick", "Width: 5.5000",
                             "Height: 8.0000"});
  }
}

TEST_F(KymoPanelsObjectListScriptTest, OneUndoTakesBackEveryElementTheListChanged)
{
  const KymoRun run =
      runInNewDrawing(std::string(kListedElements) + kOpenObjectList + kSelectAllAndEditWidth +
                      "ui set 4096 5.5\nui key Enter\nui click OK\nlist\n\nundo 1\nlist\n\n");
  expectNoProblems(run);
  expectInOrder(run, {"Changed 3 mass element(s).", "Width: 5.5000", "Undone: PANELDEMO",
                      "Width: 2.0000", "Width: 3.0000", "Width: 4.0000"});
}

TEST_F(KymoPanelsObjectListScriptTest, ATextThatIsNoLengthChangesNoElement)
{
  const KymoRun run =
      runInNewDrawing(std::string(kListedElements) + kOpenObjectList + kSelectAllAndEditWidth +
                      "ui set 4096 wide\nui key Enter\nui answer ok\nui click OK\nlist\n\n");
  expectNoProblems(run);
  expectInOrder(run, {"is not a valid distance", "Changed 0 mass element(s).", "Width: 2.0000",
                      "Width: 3.0000", "Width: 4.0000"});
}

TEST_F(KymoPanelsObjectListScriptTest, AfterASortEachRowStillEditsItsOwnElement)
{
  // Two clicks on the width heading sort by width downwards: the widest,
  // element 22, comes first, and its row alone is edited.
  const KymoRun run = runInNewDrawing(
      std::string(kListedElements) + kOpenObjectList +
      "ui mouse 2401 120,28\nui mouse 2401 120,28\nui mouse 2401 120,48\nui mouse 2401 120,48\n"
      "ui set 4096 9\nui key Enter\nui click OK\nlist\n\n");
  expectNoProblems(run);
  expectInOrder(run, {"Changed 1 mass element(s).", "Handle = 1E", "Width: 2.0000", "Handle = 21",
                      "Width: 3.0000", "Handle = 22", "Width: 9.0000"});
}

TEST_F(KymoPanelsObjectListScriptTest, CancelChangesNoElement)
{
  const KymoRun run =
      runInNewDrawing(std::string(kListedElements) + kOpenObjectList + kSelectAllAndEditWidth +
                      "ui set 4096 5.5\nui key Enter\nui click Cancel\nlist\n\n");
  expectNoProblems(run);
  EXPECT_EQ(run.output.find("Changed"), std::string::npos) << run.output;
  expectInOrder(run, {"Width: 2.0000", "Width: 3.0000", "Width: 4.0000"});
}

TEST_F(KymoPanelsObjectListScriptTest, WithoutMassElementsNoDialogOpens)
{
  const KymoRun run = runInNewDrawing("PANELDEMO\nObjectList\n");
  expectNoProblems(run);
  expectInOrder(run, {"No mass elements in the drawing."});
}

} // namespace
