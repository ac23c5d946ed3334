// KymoModelScriptTest.cpp - drawing every kind of entity and layer from a
// script, and keeping them through the native and the DXF file.
#include "KyDbSampleDrawing.h"
#include "KyDbTestEntities.h"
#include "KymoScriptFixture.h"

namespace {

class KymoModelScriptTest : public KymoScriptFixture {};

/// The listings LIST printed, in order.
std::vector<std::string> listings(const std::string& output)
{
  std::vector<std::string> found;
  // Each piece runs from the typed command up to the closing phrase, so it ends with the count, as
  // in "12 ". The phrase is plural, so a listing of a single object wouldn't end there. If it
  // isn't found, the piece takes the rest of the output, and the next search from npos ends the
  // loop.
  for (std::size_t at = 0; (at = output.find("Command: list", at)) != std::string::npos;) {
    const std::size_t end = output.find("objects in model space.", at);
    found.push_back(output.substr(at, end - at));
    at = end;
  }
  return found;
}

TEST_F(KymoModelScriptTest, EveryEntityKeepsThroughNativeAndDxfFiles)
{
  // NEW comes before each OPEN, so a listing can't come from the drawing that was still open.
  // BLOCK takes the text, the last object, out of model space. That leaves eleven entities, and
  // the MINSERT makes the twelve expected below.
  const KymoRun r = run("layer make walls color 3 walls new hidden off hidden lock hidden\n\n"
                        "point 1,2,3\n3dface 0,0 1,0 1,1 0,1\n3dface 0,0 1,0 1,1\n\n"
                        "ellipse 5,5 9,5 2\nellipse 0,0 1,0 3\n"
                        "spline 0,0 1,2 3,1 4,4 6,0\n\n3dpoly 0,0,0 1,0,1 1,1,2 c\n"
                        "line 0,0 1,1\n\ncircle 3,3 1\narc 0,0 2 0 90\n"
                        "pline 0,0 5,0 w 1 1 5,5 c\ntext 0,0 2.5 0 hello\nblock door 0,0 L\n\n"
                        "minsert door 10,10 2 2 5 5\nlist\n\nsaveas " +
                        path("all.qdf") + "\nnew\nopen " + path("all.qdf") + "\nlist\n\nsaveas " +
                        path("all.dxf") + "\nnew\nopen " + path("all.dxf") + "\nlist\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto lists = listings(r.output);
  ASSERT_EQ(lists.size(), 3u) << r.output;
  // The triangle has no fourth point, so its corner 4 repeats corner 3 at 1,1. The second ellipse
  // is given the half axes 1 and 3: the longer becomes the major axis and the ratio is 1 / 3.
  for (const char* expected :
       {"Point                Layer: \"walls\"", "corner 4, X=1.0000 Y=1.0000 Z=0.0000",
        "major axis 4.0000  radius ratio 0.5", "major axis 3.0000  radius ratio 0.333333",
        "degree 3  5 control points", "Closed  3 vertices", "Block Name: \"door\"", "\n12 "})
    EXPECT_NE(lists[0].find(expected), std::string::npos) << expected << "\n" << lists[0];
  // Whole listings are compared as text, so a change in any printed value, in the order or in the
  // count fails.
  EXPECT_EQ(lists[1], lists[0]);
  // The DXF file was saved from the reopened native file, so this listing has been through both
  // formats.
  EXPECT_EQ(lists[2], lists[0]);
}

// A drawing kymo can't draw by command (xdata, dictionaries, xrecords, every
// kind of entity) goes through kymo's open and save in both formats unchanged.
TEST_F(KymoModelScriptTest, OpenAndSaveKeepEveryObject)
{
  auto before = [this] {
    KyDbDatabase db;
    kydbBuildSample(db);
    // The list deduces one pointer type for all these functions, so one with another signature
    // wouldn't compile here.
    for (auto add : {addPoint, addFace, addPolyline, addEllipse, addSpline, addReference,
                     add2dPolyline, add3dPolyline, addHatch, addSolid, addMInsert})
      add(db);
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a lambda that returns a
    // snapshot can't do.
    EXPECT_EQ(db.saveAs(path("made.qdf")), Kymo::eOk);
    return kydbSnapshot(db);
  }();
  const KymoRun r =
      run("open " + path("made.qdf") + "\nsaveas " + path("kept.qdf") + "\nsaveas " +
          path("kept.dxf") + "\nopen " + path("kept.dxf") + "\nsaveas " + path("again.qdf") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // again.qdf is written from the opened kept.dxf, so it shows what the DXF reader and the native
  // writer keep together.
  for (const char* file : {"kept.qdf", "kept.dxf", "again.qdf"}) {
    SCOPED_TRACE(file);
    KyDbDatabase after(false);
    // An unreadable file ends the test here, before an unfilled database could be compared.
    ASSERT_EQ(after.readDrawingFile(path(file)), Kymo::eOk) << after.lastFileMessage();
    EXPECT_EQ(kydbSnapshot(after), before);
  }
}

TEST_F(KymoModelScriptTest, BadAnswersChangeNothing)
{
  // In the messages that end in "layers: 0." the 0 is the name of the drawing's one layer and not
  // a count. The two spline cases share a message because 0,0 given twice is one distinct point.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"point 1\n", "Point or option keyword required."},
      {"3dface 0,0 1,0 1,1 x\n", "Point or option keyword required."},
      {"ellipse 0,0 0,0 1\n", "Invalid ellipse"},
      {"ellipse 0,0 1,0 -1\n", "Value must be positive and nonzero."},
      {"spline 0,0\n\n", "A spline needs two or more distinct control points."},
      {"spline 0,0 0,0\n\n", "A spline needs two or more distinct control points."},
      {"3dpoly 0,0 1,1 x\n", "Point or option keyword required."},
      {"3dpoly 0,0\n\n", "A 3d polyline needs two or more points."},
      {"layer set nothing\n", "No layer \"nothing\"; the drawing's layers: 0."},
      {"layer freeze 0\n", "Can't change layer \"0\""},
      {"layer color 300 0\n",
       "Invalid color \"300\": give BYLAYER, BYBLOCK or an index from 1 to 255."},
      {"layer make walls bogus\n", "Invalid option keyword."},
      {"color 0\n", "Invalid color \"0\": give BYLAYER, BYBLOCK or an index from 1 to 255."},
  };
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    // Typed, a refused answer is asked again: the input cancels the command there.
    const KymoRun r = typed(std::string(script) + "^C\nlist\n\nlayer set walls\n");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("0 objects in model space."), std::string::npos) << r.output;
    // This matters for the case that makes "walls" and then gives a bad option: the cancelled
    // command must not leave the layer behind.
    EXPECT_NE(r.output.find("No layer \"walls\"; the drawing's layers: 0."), std::string::npos)
        << r.output;
  }
}

} // namespace
