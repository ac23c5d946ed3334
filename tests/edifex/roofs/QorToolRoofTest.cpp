// QorToolRoofTest.cpp - the roof tool on a palette: its XML read and written
// back (lengths in the tool's unit, slopes as held, no plain run), the values
// it leaves unspecified, its menu entry and the roof it puts over walls, and
// the sample roof of its image.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbRoof.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorPanelsDocReactor.h"
#include "QorRoofAutomation.h"
#include "QorSpaces.h"
#include "QorToolBase.h"
#include "QorToolRoof.h"
#include "QorUiPromptRoofConvert.h"

namespace {

// Tests share process-wide state: the palette, the window driver and the drawing's pending tool. A
// test usually writes a palette file with one tool, loads it, and then asks the tool what it
// holds, saves it, or runs a command with it. TearDown undoes that state so the next test starts
// from none of it.
class QorToolRoofTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
  }
  void TearDown() override
  {
    // The order counts here: mDocument belongs to the base fixture, so its pending tool is unset
    // before the palette is emptied and well before the base TearDown runs.
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  static std::filesystem::path folder()
  {
    // The process id keeps two test runs on one machine apart. Within one run the name stays the
    // same, which is why TearDown removes the folder.
    return std::filesystem::temp_directory_path() /
           ("qor-roof-tool-test-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one roof tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "roofs.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load() reads the file. The data goes in unescaped and must be well-formed XML; it may be
    // several sibling elements, such as Units followed by QorDbRoof. A second call in one test
    // overwrites the same file and loads into the same palette, and callers use no tool pointer
    // from an earlier call after that.
    std::ofstream(file) << "<ToolPalette Name=\"Roofs\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000C1}\"><Name>Roof</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorRoofToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    // A fatal assertion can't be used in a function that returns a value, so a failed load is
    // recorded and null is returned. Callers check for null before they use the tool.
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // The tool sits at index 1, the same index the drop tests hand to drop().
    return kytcPalette().entry(1)->tool;
  }
  static QorToolRoof* roofTool(IKymoTool* tool)
  {
    // Neither cast is checked at run time. They hold because loadTool writes kQorRoofToolClass as
    // the tool's class; a tool of another class must not come through here.
    return static_cast<QorToolRoof*>(static_cast<QorToolBase*>(tool));
  }
  /// The "QorDbRoof" element the tool writes.
  static pugi::xml_node saved(IKymoTool* tool, pugi::xml_document& document)
  {
    // The returned node is only a handle into the caller's document, so that document must outlive
    // it. If the tool writes no QorDbRoof, the handle is empty, and looking up children or
    // attributes on it gives empty results instead of a crash.
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    return node.child("QorDbRoof");
  }
  static double nextEdge(IKymoTool* tool, QorToolRoof::NextEdge value)
  {
    // Starting from NaN makes a value the tool does not supply fail a comparison, since NaN equals
    // nothing, not even itself. A start of 0.0 could pass for a real zero.
    double read = std::nan("");
    roofTool(tool)->carriedNextEdge(value, read);
    return read;
  }
  static bool carries(IKymoTool* tool, QorToolRoof::NextEdge value)
  {
    // A value counts as carried when it has a property object and that object is not flagged. The
    // flag is the mark for "unspecified", the one setPropertyObjectFlag sets.
    IDynamicProperty2* property = roofTool(tool)->nextEdgeProperty(value);
    return property && !roofTool(tool)->isPropertyObjectFlagged(property);
  }
  /// A wall 200 wide and 2500 high, its left face on the baseline.
  KyDbObjectId addWall(KyGePoint3d start, KyGePoint3d end)
  {
    auto wall = std::make_unique<QorDbWall>();
    // The defaults go in first so that the width, height and justification set below are the ones
    // that stand. The height of 2500 is the plate height the roof tests expect on their edges.
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kLeft), Kymo::eOk);
    return add(std::move(wall));
  }
  void setLinearUnit(int unit)
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    // The write access ends here, before the caller goes on to work with the drawing.
    setUp->close();
  }
};

// The rise and the slope disagree on purpose: over a run of 100 a slope of 0.5 radians rises about
// 54.63, not 70, so a test can tell which of the two won. There is no Units element, and the tests
// expect these lengths back unscaled.
constexpr const char* kEveryValue =
    "<QorDbRoof><Dimensions Thickness=\"300\" EdgeCut=\"1\"/><NextEdge Shape=\"1\" "
    "Overhang=\"450\" PlateHeight=\"2700\" Rise=\"70\" Slope=\"0.5\"/><UpperSlope "
    "UpperHeight=\"4000\" UpperRise=\"20\" UpperRun=\"100\" UpperSlope=\"0.25\"/></QorDbRoof>";

TEST_F(QorToolRoofTest, EveryValueOfTheXmlIsReadAndTheSlopeWinsOverTheRiseReadBeforeIt)
{
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  const QorRoofSettings* settings = roofTool(tool)->settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->realProperty(kQorRoofThickness), 300.0);
  EXPECT_EQ(settings->realProperty(kQorRoofEdgeCut), 1.0);
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kShape), 1.0);
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kOverhang), 450.0);
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kPlateHeight), 2700.0);
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kPlateSlope), 0.5) << "an angle, as held";
  // The XML names no plain run, yet the rise comes out over a run of 100: 100 * tan(0.5) is about
  // 54.63, and the 70 from the file is gone.
  EXPECT_DOUBLE_EQ(nextEdge(tool, QorToolRoof::kPlateRise), 100.0 * std::tan(0.5));
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kUpperHeight), 4000.0);
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kUpperSlope), 0.25);
}

TEST_F(QorToolRoofTest, ASaveKeepsTheUpperRunButNeverThePlainRun)
{
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  pugi::xml_document document;
  const pugi::xml_node roof = saved(tool, document);
  EXPECT_EQ(roof.child("Dimensions").attribute("Thickness").as_double(), 300.0);
  EXPECT_EQ(roof.child("Dimensions").attribute("EdgeCut").as_int(), 1);
  EXPECT_EQ(roof.child("NextEdge").attribute("Shape").as_int(), 1);
  EXPECT_EQ(roof.child("NextEdge").attribute("Slope").as_double(), 0.5);
  EXPECT_EQ(roof.child("UpperSlope").attribute("UpperRun").as_double(), 100.0);
  // The plain run is looked for under both names, so it can't slip into the file under either one.
  EXPECT_TRUE(roof.child("NextEdge").attribute("Run").empty());
  EXPECT_TRUE(roof.child("NextEdge").attribute("PlateRun").empty());
}

// A tool in centimetres in a drawing in millimetres: lengths scale, slopes
// and the shape do not.
TEST_F(QorToolRoofTest, LengthsAreReadInTheToolsUnitAndSlopesAsTheyAre)
{
  // One centimetre is ten drawing units, so 25 becomes 250 and 60 becomes 600. A slope scaled by
  // mistake would read 5 instead of 0.5.
  IKymoTool* tool = loadTool("<Units>cm</Units><QorDbRoof><Dimensions Thickness=\"25\"/>"
                             "<NextEdge Shape=\"1\" Overhang=\"60\" Slope=\"0.5\"/></QorDbRoof>");
  ASSERT_NE(tool, nullptr);
  EXPECT_DOUBLE_EQ(roofTool(tool)->settings()->realProperty(kQorRoofThickness), 250.0);
  EXPECT_DOUBLE_EQ(nextEdge(tool, QorToolRoof::kOverhang), 600.0);
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kPlateSlope), 0.5);
  EXPECT_EQ(nextEdge(tool, QorToolRoof::kShape), 1.0);
}

TEST_F(QorToolRoofTest, AFlaggedSlopeIsNotWrittenAndStaysUnspecifiedOnTheNextLoad)
{
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  IDynamicProperty2* slope = roofTool(tool)->nextEdgeProperty(QorToolRoof::kPlateSlope);
  ASSERT_NE(slope, nullptr);
  ASSERT_EQ(roofTool(tool)->setPropertyObjectFlag(slope, true), S_OK);
  pugi::xml_document document;
  const pugi::xml_node roof = saved(tool, document);
  EXPECT_TRUE(roof.child("NextEdge").attribute("Slope").empty());
  // The overhang sits in the same element as the slope, so this shows that the flag takes out one
  // attribute and not the whole NextEdge.
  EXPECT_FALSE(roof.child("NextEdge").attribute("Overhang").empty());
  std::ostringstream text;
  roof.print(text, "", pugi::format_raw);
  // The printed element goes back in as the new tool's data. It carries no Units, which does not
  // matter here: the checks below ask only whether values are given, not how large they are.
  IKymoTool* again = loadTool(text.str());
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(carries(again, QorToolRoof::kPlateSlope));
  EXPECT_TRUE(carries(again, QorToolRoof::kOverhang));
}

// Whatever the XML holds, both runs count as given after a load; values it
// does not name do not.
TEST_F(QorToolRoofTest, BothRunsAreCarriedAfterAnyLoad)
{
  IKymoTool* tool = loadTool("<QorDbRoof><Dimensions Thickness=\"300\"/></QorDbRoof>");
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(carries(tool, QorToolRoof::kPlateRun));
  EXPECT_TRUE(carries(tool, QorToolRoof::kUpperRun));
  EXPECT_FALSE(carries(tool, QorToolRoof::kPlateSlope));
  EXPECT_FALSE(carries(tool, QorToolRoof::kUpperHeight));
  // Thickness and edge cut are flagged by their dispatch id, while the next-edge values are
  // flagged through their property objects, hence the two ways of asking.
  EXPECT_FALSE(roofTool(tool)->isPropertyFlagged(kQorRoofThickness));
  EXPECT_TRUE(roofTool(tool)->isPropertyFlagged(kQorRoofEdgeCut));
}

TEST_F(QorToolRoofTest, ClickedTheToolTypesTheRoofAddCommand)
{
  // This data has no QorDbRoof element at all; the tool must still load and type its command.
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRoofAdd\n");
}

// The menu entry types the linework command, which puts one roof over the
// walls with the tool's slope, overhang and thickness; the plate height
// stays the walls' top.
TEST_F(QorToolRoofTest, TheLineworkEntryPutsARoofWithTheToolsValuesOverWalls)
{
  // The plate height of 9000 is far from the walls' 2500, so a roof that took it from the tool
  // would stand out in the last check.
  IKymoTool* tool =
      loadTool("<Units>mm</Units><QorDbRoof><Dimensions Thickness=\"180\"/><NextEdge "
               "Shape=\"0\" Overhang=\"350\" PlateHeight=\"9000\" Slope=\"0.6\"/></QorDbRoof>");
  ASSERT_NE(tool, nullptr);
  // The walls run end to end, counter-clockwise, and the last one ends where the first began. That
  // closed 6000 by 4000 loop is what gives the roof its four edges.
  const KyDbObjectIdArray walls = {
      addWall({0, 0, 0}, {6000, 0, 0}), addWall({6000, 0, 0}, {6000, 4000, 0}),
      addWall({6000, 4000, 0}, {0, 4000, 0}), addWall({0, 4000, 0}, {0, 0, 0})};
  HMENU menu = CreatePopupMenu();
  std::int32_t extra = 0;
  // Kind 1 is tried first, while the menu is still empty, so a count of 0 proves it added nothing.
  // The ids offered for entries run from 300 to 399.
  tool->buildContextMenu(1, menu, 300, 399, &extra);
  EXPECT_EQ(GetMenuItemCount(menu), 0) << "only the first menu kind has the entry";
  ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
  // The entry is found by its text, not by an assumed id. Zero lies outside the range 300 to 399,
  // so it can stand for "not found".
  UINT entry = 0;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (text == qorEdifexText(6910))
      entry = GetMenuItemID(menu, i);
  }
  // The menu is destroyed before the assertion that may leave the test; the id is a plain number
  // and remains usable.
  DestroyMenu(menu);
  ASSERT_NE(entry, 0u);
  // The entry only queues the command's text. The test takes that text and then runs the command
  // itself, with the answers below.
  ASSERT_EQ(tool->invokeContextCommand(entry, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRoofToolToLinework\n");
  std::deque<std::string> answers;
  for (KyDbObjectId id : walls)
    answers.push_back(id.handle().text());
  answers.insert(answers.end(), {"", "N"});
  const std::string said = runCommand("QorRoofToolToLinework", answers);
  // The search ends with a null id if the command made no roof. The guard below is then false, and
  // the assertion prints what the command said.
  KyDbObjectId made;
  {
    // The space also holds the four walls; a guard asked for a QorDbRoof is false on them, so they
    // are passed over. The inner block closes the space before the roof is opened again.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRoof> roof(it.objectId(), KyDbOpenMode::eForRead); roof)
        made = it.objectId();
  }
  KyDbOpenGuard<QorDbRoof> roof(made, KyDbOpenMode::eForRead);
  ASSERT_TRUE(roof) << said;
  EXPECT_EQ(roof->thickness(), 180.0);
  ASSERT_EQ(roof->data().edges.count(), 4);
  for (const QorRoofEdge& edge : roof->data().edges.edges()) {
    EXPECT_EQ(edge.faceSlope(0), 0.6);
    EXPECT_EQ(edge.overhang(), 350.0);
    EXPECT_EQ(edge.faceHeight(0), 2500.0) << "the walls' top, not the tool's plate height";
  }
}

TEST_F(QorToolRoofTest, WithoutARoofToolTheLineworkCommandAsksNothing)
{
  // No answers are supplied, since the command should end before it asks for a selection. The
  // check is that no selection prompt appears in its output.
  const std::string said = runCommand("QorRoofToolToLinework", {});
  EXPECT_EQ(said.find("Select"), std::string::npos) << said;
}

// A double-slope roof dropped from a drawing: its thickness, edge cut and
// shape and its first edge's overhang, plate height and slope; never its
// upper face, which stays unspecified.
TEST_F(QorToolRoofTest, ADroppedRoofGivesItsValuesButNotItsUpperFace)
{
  // The roof is built in a second document and reaches the tool only through a saved file.
  KyApDocument* other = kyDocManagerPtr()->newDocument("dropped.qdf");
  KyDbDatabase* db = other->database();
  QorRoofEdges edges;
  const KyGePoint2d corners[] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline: edge 3 runs from corner 3 at (0, 4000) back to corner 0.
    QorRoofEdge edge(corners[i], corners[(i + 1) % 4]);
    // The lower face starts at 2700 with slope 0.5 and the upper at 3700 with slope 0.2. The upper
    // one has to be the flatter of the two, or the edge refuses the pair.
    ASSERT_EQ(edge.setSlopes(2700.0, 0.5, 3700.0, 0.2, true, 1e-9), Kymo::eOk);
    ASSERT_EQ(edge.setOverhang(400.0), Kymo::eOk);
    edges.append(edge);
  }
  edges.finish(1e-9);
  auto roof = std::make_unique<QorDbRoof>();
  roof->setDatabaseDefaults(db);
  ASSERT_EQ(roof->setEdges(edges), Kymo::eOk);
  ASSERT_EQ(roof->setThickness(300.0), Kymo::eOk);
  ASSERT_EQ(roof->setEdgeCut(1), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(roof), id, db), Kymo::eOk);
  const std::string file = (folder() / "dropped.qdf").string();
  // The save must come before the close, because the database belongs to the document being
  // closed. The test's own document is then made active again for the drop.
  ASSERT_EQ(db->saveAs(file), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  // The tool starts without any roof values, so whatever is found in it after the drop came from
  // the dropped file.
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
  pugi::xml_document document;
  const pugi::xml_node written = saved(tool, document);
  EXPECT_EQ(written.child("Dimensions").attribute("Thickness").as_double(), 300.0);
  EXPECT_EQ(written.child("Dimensions").attribute("EdgeCut").as_int(), 1);
  // The shape is still saved as double although the upper face is not, so a double-slope tool can
  // have an unspecified upper height and slope.
  EXPECT_EQ(written.child("NextEdge").attribute("Shape").as_int(), kQorRoofShapeDouble);
  EXPECT_EQ(written.child("NextEdge").attribute("Overhang").as_double(), 400.0);
  EXPECT_EQ(written.child("NextEdge").attribute("PlateHeight").as_double(), 2700.0);
  EXPECT_EQ(written.child("NextEdge").attribute("Slope").as_double(), 0.5);
  EXPECT_FALSE(carries(tool, QorToolRoof::kUpperHeight));
  EXPECT_FALSE(carries(tool, QorToolRoof::kUpperSlope));
  EXPECT_TRUE(written.child("UpperSlope").attribute("UpperHeight").empty());
}

// linearUnit goes to setLinearUnit; the half sizes are those of the sample expected under that
// unit.
struct RoofToolSampleCase {
  const char* name;
  int linearUnit;
  double halfWidth, halfDepth;
};
// Only the inch case expects its own size. The feet case expects the same 2000 by 1500 halves as
// millimetres.
const RoofToolSampleCase kRoofToolSampleCases[] = {
    {"Inches", 31, 96.0, 72.0},
    {"FeetAsMetric", 30, 2000.0, 1500.0},
    {"Millimetres", 25, 2000.0, 1500.0},
};

TEST_F(QorToolRoofTest, TheSampleRoofIsSizedByTheDrawingsUnit)
{
  for (const RoofToolSampleCase& c : kRoofToolSampleCases) {
    SCOPED_TRACE(c.name);
    setLinearUnit(c.linearUnit);
    QorDbRoof roof;
    qorRoofToolSample(roof, drawing());
    QorRoofEdges edges;
    ASSERT_TRUE(roof.getEdges(edges));
    ASSERT_EQ(edges.count(), 4);
    // The full sides are twice the halves, so in inches the area is 192 * 144 = 27648. The sign is
    // dropped here and checked on its own below, so a wrong size and a wrong direction fail
    // separately.
    EXPECT_DOUBLE_EQ(std::abs(edges.area()), 4.0 * c.halfWidth * c.halfDepth);
    for (const QorRoofEdge& edge : edges.edges()) {
      EXPECT_DOUBLE_EQ(edge.faceSlope(0), std::numbers::pi / 4.0);
      EXPECT_EQ(edge.faceHeight(0), 0.0);
      EXPECT_FALSE(edge.isDoubleSlope());
    }
    EXPECT_GT(edges.area(), 0.0) << "counter-clockwise";
  }
}

// A tool that leaves the thickness or the edge cut unspecified stores none of
// it, and keeps the other.
struct RoofToolFlaggedCase {
  const char* name;
  DISPID flagged;
  // left is the attribute that must be missing after the save, kept the one that must still be
  // there.
  const char *left, *kept;
};
const RoofToolFlaggedCase kRoofToolFlaggedCases[] = {
    {"Thickness", kQorRoofThickness, "Thickness", "EdgeCut"},
    {"EdgeCut", kQorRoofEdgeCut, "EdgeCut", "Thickness"},
};

TEST_F(QorToolRoofTest, AnUnspecifiedDimensionIsNotSaved)
{
  for (const RoofToolFlaggedCase& c : kRoofToolFlaggedCases) {
    SCOPED_TRACE(c.name);
    // The tool is loaded afresh in each pass. Otherwise the thickness flagged in the first pass
    // would still be missing in the second, where it is the attribute to keep.
    IKymoTool* tool = loadTool(kEveryValue);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(roofTool(tool)->setPropertyFlag(c.flagged, true), S_OK);
    pugi::xml_document document;
    const pugi::xml_node dimensions = saved(tool, document).child("Dimensions");
    EXPECT_TRUE(dimensions.attribute(c.left).empty());
    EXPECT_FALSE(dimensions.attribute(c.kept).empty());
  }
}

// The tool's values on the edges of walls 2500 high: a double-slope tool
// keeps its upper face as far over the plate as it holds it, in the tool's
// own unit; a single-slope tool gives one face.
struct RoofToolEdgesCase {
  const char* name;
  const char* data;
  int faces;
  double upperHeight, upperSlope;
};
// The upper height expected is the walls' 2500 plus the tool's upper height less its plate height.
// In centimetres that is 2500 + (400 - 270) * 10 = 3800, in millimetres 2500 + (3500 - 3000) =
// 3000. The zeros of the single-slope case are not compared.
const RoofToolEdgesCase kRoofToolEdgesCases[] = {
    {"DoubleSlopeInCentimetres",
     "<Units>cm</Units><QorDbRoof><NextEdge Shape=\"1\" PlateHeight=\"270\" Slope=\"0.6\"/>"
     "<UpperSlope UpperHeight=\"400\" UpperSlope=\"0.3\"/></QorDbRoof>",
     2, 3800.0, 0.3},
    {"DoubleSlopeInMillimetres",
     "<Units>mm</Units><QorDbRoof><NextEdge Shape=\"1\" PlateHeight=\"3000\" Slope=\"0.6\"/>"
     "<UpperSlope UpperHeight=\"3500\" UpperSlope=\"0.2\"/></QorDbRoof>",
     2, 3000.0, 0.2},
    {"SingleSlope",
     "<Units>mm</Units><QorDbRoof><NextEdge Shape=\"0\" PlateHeight=\"3000\" Slope=\"0.6\"/>"
     "<UpperSlope UpperHeight=\"3500\" UpperSlope=\"0.2\"/></QorDbRoof>",
     1, 0.0, 0.0},
};

TEST_F(QorToolRoofTest, TheToolsShapeAndUpperFaceGoOntoTheEdgesOfWalls)
{
  const KyDbObjectIdArray walls = {
      addWall({0, 0, 0}, {6000, 0, 0}), addWall({6000, 0, 0}, {6000, 4000, 0}),
      addWall({6000, 4000, 0}, {0, 4000, 0}), addWall({0, 4000, 0}, {0, 0, 0})};
  for (const RoofToolEdgesCase& c : kRoofToolEdgesCases) {
    SCOPED_TRACE(c.name);
    IKymoTool* tool = loadTool(c.data);
    ASSERT_NE(tool, nullptr);
    QorRoofEdges edges;
    // The outline is built again from the same walls for each case, because applyToEdges changes
    // the edges it is given.
    ASSERT_EQ(qorRoofOutlineFromSources(walls, 1e-6, edges), Kymo::eOk);
    roofTool(tool)->applyToEdges(edges, 1e-6);
    ASSERT_EQ(edges.count(), 4);
    for (const QorRoofEdge& edge : edges.edges()) {
      EXPECT_EQ(edge.faceHeight(0), 2500.0);
      EXPECT_NEAR(edge.faceSlope(0), 0.6, 1e-12);
      // This check is fatal so that face 1 is asked for only on an edge that has one.
      ASSERT_EQ(edge.faceCount(), c.faces);
      if (c.faces == 2) {
        EXPECT_NEAR(edge.faceHeight(1), c.upperHeight, 1e-9);
        EXPECT_NEAR(edge.faceSlope(1), c.upperSlope, 1e-12);
      }
    }
  }
}

// A drawing dropped on the tool that holds no roof gives it nothing.
TEST_F(QorToolRoofTest, ADroppedDrawingWithoutARoofGivesNothing)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("walls.qdf");
  KyDbDatabase* db = other->database();
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(db);
  ASSERT_EQ(wall->setLine({0, 0, 0}, {6000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(wall), id, db), Kymo::eOk);
  const std::string file = (folder() / "walls.qdf").string();
  ASSERT_EQ(db->saveAs(file), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  // The result of the drop is left unchecked; what counts is that the tool holds no more than
  // before.
  kytcPalette().drop(1, kytcFileDrag(file), effect);
  pugi::xml_document document;
  const pugi::xml_node written = saved(tool, document);
  EXPECT_TRUE(written.child("NextEdge").empty());
  // These are the next-edge values that a dropped roof does fill in. The two runs are left out
  // because they count as given after any load.
  for (QorToolRoof::NextEdge value : {QorToolRoof::kShape, QorToolRoof::kOverhang,
                                      QorToolRoof::kPlateHeight, QorToolRoof::kPlateSlope})
    EXPECT_FALSE(carries(tool, value)) << value;
}

} // namespace
