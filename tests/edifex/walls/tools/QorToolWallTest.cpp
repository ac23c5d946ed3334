// QorToolWallTest.cpp - the wall tool on a palette: what its XML keeps and
// gives back, where its style comes from, what a dropped wall gives it, and
// what clicking it or its linework entry types in the drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KyDbLine.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbWall.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsDocReactor.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolWall.h"
#include "QorWallAutomation.h"

namespace {

// The tests share one shape: a one-tool palette is written to disk and loaded, something is done
// to the tool, and the result is read either as saved XML or through the tool's settings object.
// The two can differ on purpose. The settings may show a value taken from elsewhere, while the XML
// holds what the tool itself carries. Tool pointers come out of the palette, so a test uses them
// before it clears the palette.
class QorToolWallTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // std::ofstream does not create missing directories, so this folder must exist before loadTool
    // writes walls.xml into it.
    std::filesystem::create_directories(folder());
  }
  void TearDown() override
  {
    // The palette and the catalog path are reached through global accessors and do not belong to
    // the fixture. Without these two resets, a tool or the catalog path set by one test would
    // still be there for the next.
    kytcPalette().clear();
    KyTcGetManager()->SetCatalogPath({});
    std::filesystem::remove_all(folder());
    // remove_all does nothing for a path that does not exist, so tests that do not use the outside
    // folder need no guard here.
    std::filesystem::remove_all(outside());
    QorEdifexDocumentTest::TearDown();
  }
  static std::filesystem::path folder()
  {
    // The process id in the name keeps two test processes running at the same time from
    // overwriting or deleting each other's files. The folder lasts for the process, which is why
    // TearDown has to remove it.
    return std::filesystem::temp_directory_path() /
           ("qor-wall-tool-test-" + std::to_string(getpid()));
  }
  /// A folder beside the palette's, outside its tool catalog.
  static std::filesystem::path outside()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-wall-tool-source-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one wall tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "walls.xml";
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file. A named stream would still be open, with text possibly unwritten, when the palette
    // reads the file below.
    std::ofstream(file) << "<ToolPalette Name=\"Walls\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000D1}\"><Name>Wall</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorWallToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      // ASSERT macros need a function returning void, so the failure is recorded with ADD_FAILURE
      // and null is returned by hand.
      ADD_FAILURE() << why;
      return nullptr;
    }
    return kytcPalette().entry(1)->tool;
  }
  /// The "QorDbWall" element the tool writes, as text; empty without one.
  static std::string savedWall(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    // A missing child is a node that tests false, which leaves the text empty. Raw format adds no
    // indentation or line breaks, so callers can compare the result character by character, with
    // the order of elements and attributes counting too.
    if (pugi::xml_node wall = node.child("QorDbWall"))
      wall.print(text, "", pugi::format_raw);
    return text.str();
  }
  // The returned pointer carries no reference of its own, because the local CComPtr gives its
  // reference back on return. It is usable only while something else, normally the tool, still
  // holds the settings object.
  static QorWallSettings* settingsOf(IKymoTool* tool)
  {
    CComPtr<IUnknown> held;
    // This downcast is unchecked. It relies on the palette having built the tool from
    // kQorWallToolClass, which is the class loadTool writes into the file.
    static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false);
    return qorWallSettingsOf(held);
  }
  // Failures are recorded without leaving the function, so a caller may get back a default id
  // after a failed insert; the test is marked failed by then.
  KyDbObjectId addStyle(KyDbDatabase* db, const char* name)
  {
    QorDictWallStyle styles(db);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  /// A drawing file holding one wall of the style (made when missing).
  std::string drawingWithWall(const char* file, const char* style, double width,
                              const std::filesystem::path& where = folder())
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    KyDbDatabase* db = other->database();
    QorDictWallStyle styles(db);
    KyDbObjectId styleId;
    // The style is looked up first, so a style the new drawing already has is used as it stands
    // and a missing one is added. The short circuit keeps getAt from being called on a dictionary
    // that is not valid.
    if (!styles.isValid() || styles.getAt(style, styleId) != Kymo::eOk)
      styleId = addStyle(db, style);
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(db);
    EXPECT_EQ(wall->setStyleId(styleId), Kymo::eOk);
    EXPECT_EQ(wall->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(4000, 0, 0), KyGeVector3d::kZAxis),
              Kymo::eOk);
    EXPECT_EQ(wall->setWidth(width), Kymo::eOk);
    KyDbObjectId id;
    // Ownership of the wall moves to the drawing here, so its style, line and width have to be set
    // through the pointer before this call.
    EXPECT_EQ(qorAppendToCurrentSpaceOf(std::move(wall), id, db), Kymo::eOk);
    // SetUp makes the palette's folder but not the outside one, so the target is created here. An
    // existing directory is no error.
    std::filesystem::create_directories(where);
    const std::string path = (where / file).string();
    EXPECT_EQ(db->saveAs(path), Kymo::eOk);
    // The file is saved before the drawing closes, and the test's own drawing is made active
    // again, so that a tool loaded afterwards meets that drawing and not the one just built.
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
};

// This separates a value shown from a value carried. The tool's data has no QorDbWall element, yet
// its settings show the 240 stored for WallAdd beforehand, while the save writes no wall element
// at all.
TEST_F(QorToolWallTest, WithoutAWallElementTheToolKeepsThePromptsValuesAndCarriesNone)
{
  QorRegDefsUi(drawing(), qorEdifexApp(), "WallAdd").setUnitDouble("Width", 240.0);
  IKymoTool* tool = loadTool("<QorDbGeo><Description>Plain</Description></QorDbGeo>");
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(settingsOf(tool), nullptr);
  EXPECT_EQ(settingsOf(tool)->realProperty(kQorWallWidth), 240.0) << "the last-used width";
  EXPECT_EQ(savedWall(tool), "") << "nothing of the wall was named, so nothing is written";
}

// What a tool's XML names comes back from a save as it was given.
TEST_F(QorToolWallTest, SavingWhatWasLoadedGivesTheSameValues)
{
  // Each wall text is both the input and the expected output, so it has to be spelled as the tool
  // writes it: attributes in the order Width, Height, Justify, and numbers as "300", not "300.0".
  struct Case {
    const char* name;
    const char* wall;
  } cases[] = {
      {"sizes and a right justification",
       "<QorDbWall><Style>Standard</Style><Dimensions Width=\"300\" Height=\"2700\" "
       "Justify=\"2\"/></QorDbWall>"},
      {"automatic cleanup on, kept as -1",
       "<QorDbWall><Cleanup Auto=\"-1\" Radius=\"150\"/></QorDbWall>"},
      {"automatic cleanup off", "<QorDbWall><Cleanup Auto=\"0\"/></QorDbWall>"},
      {"the offsets and the graph line",
       "<QorDbWall><BaselineOffset>50</BaselineOffset><RooflineOffset>-200</RooflineOffset>"
       "<FloorlineOffset>100</FloorlineOffset><GraphlinePos>1</GraphlinePos></QorDbWall>"},
  };
  for (const Case& c : cases) {
    // The units sit beside the wall element, not inside it, so savedWall does not return them and
    // they take no part in the comparison.
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + c.wall);
    ASSERT_NE(tool, nullptr) << c.name;
    EXPECT_EQ(savedWall(tool), c.wall) << c.name;
    // Emptying the palette keeps this row's tool from being there when the next row loads its own
    // and asks for entry 1.
    kytcPalette().clear();
  }
}

// Two loads go into the same tool. The first names a width of 200, the second only a height of
// 3000, and the last save has both. A load therefore adds to what the tool carries, and a value it
// does not mention stays as it was.
TEST_F(QorToolWallTest, AValueTheXmlLeftOutIsNotWrittenUntilALoadNamesIt)
{
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWall><Dimensions Width=\"200\"/></QorDbWall>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(savedWall(tool), "<QorDbWall><Dimensions Width=\"200\"/></QorDbWall>")
      << "the height was not named: not carried, not written";
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("Data");
  data.append_child("Units").text().set("mm");
  // append_child returns the new node, so the chain nests Dimensions inside QorDbWall and puts the
  // attribute on Dimensions. This node is handed straight to the tool's load, without going
  // through a palette file.
  data.append_child("QorDbWall").append_child("Dimensions").append_attribute("Height") = "3000";
  ASSERT_EQ(tool->load(data), S_OK);
  EXPECT_EQ(savedWall(tool), "<QorDbWall><Dimensions Width=\"200\" Height=\"3000\"/></QorDbWall>")
      << "the height named now is carried too";
}

// The palette file is written here and not through loadTool, because loadTool would record the
// expected refusal as a test failure. One bad width makes the palette's whole load return false.
TEST_F(QorToolWallTest, AValueThatIsNoNumberRefusesTheWholeLoad)
{
  kytcPalette().clear();
  const std::filesystem::path file = folder() / "bad.xml";
  std::ofstream(file) << "<ToolPalette Name=\"Walls\"><Tool ID=\"{0A1B2C3D-0000-4000-8000-"
                         "0000000000D2}\"><Name>Wall</Name><StockToolRef idValue=\""
                      << kyGuidText(kQorWallToolClass)
                      << "\"/><Data><QorDbWall><Dimensions Width=\"wide\"/></QorDbWall></Data>"
                         "</Tool></ToolPalette>";
  std::string why;
  EXPECT_FALSE(kytcPalette().load(file, why));
}

// A style the tool's drawing lacks comes from the drawing the tool names.
TEST_F(QorToolWallTest, AStyleOfAnotherDrawingIsBroughtInAndItsDrawingIsKept)
{
  const std::string source = drawingWithWall("styles.qdf", "Brick", 300.0, outside());
  IKymoTool* tool = loadTool("<QorDbWall><Style ref=\"" + source + "\">Brick</Style></QorDbWall>");
  ASSERT_NE(tool, nullptr);
  // The tool has only been loaded, not executed, so finding Brick in the test's drawing shows that
  // loading is enough to bring the style in.
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  EXPECT_TRUE(styles.has("Brick"));
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorWallStyleName), "Brick");
  const std::string first = savedWall(tool);
  const std::string::size_type ref = first.find("ref=\"");
  ASSERT_NE(ref, std::string::npos) << first;
  // The marker ref=" is five characters long, so the value starts at ref + 5 and ends before the
  // next quote. With ref at 10 and the closing quote at 40, the value starts at 15 and is 40 - 10
  // - 5 = 25 characters long. Both sides are compared as local paths, so the saved spelling may
  // differ from the file's.
  EXPECT_EQ(qorToolLocalPath(first.substr(ref + 5, first.find('"', ref + 5) - ref - 5)), source)
      << "outside the tool catalog the path is kept whole: " << first;
  EXPECT_EQ(savedWall(tool), first) << "a second save writes the same";
}

TEST_F(QorToolWallTest, InsideTheToolCatalogTheStylesDrawingIsKeptRelativeToIt)
{
  const std::string source = drawingWithWall("styles.qdf", "Brick", 300.0);
  // The catalog path must be set before the load, because the reference in the XML is relative.
  // With the catalog at folder(), .\styles.qdf stands for the file drawingWithWall has just saved
  // there, and the save shortens it to the same text again.
  KyTcGetManager()->SetCatalogPath(folder().string());
  IKymoTool* tool = loadTool("<QorDbWall><Style ref=\".\\styles.qdf\">Brick</Style></QorDbWall>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(
      qorToolLocalPath(static_cast<QorToolWall*>(static_cast<QorToolBase*>(tool))->styleSource()),
      source)
      << "read as a path of the catalog";
  EXPECT_EQ(savedWall(tool), "<QorDbWall><Style ref=\".\\styles.qdf\">Brick</Style></QorDbWall>");
}

// An unknown style does not stop the tool from loading; the pointer is good. It shows up when the
// tool is executed, which answers E_ABORT and types nothing into the drawing.
TEST_F(QorToolWallTest, AStyleNoDrawingHasLeavesTheToolUnableToRun)
{
  IKymoTool* tool = loadTool("<QorDbWall><Style>Nowhere</Style></QorDbWall>");
  ASSERT_NE(tool, nullptr);
  // The answer is queued before the call, since execute does not return until its warning has been
  // dismissed.
  KyWinScript().answer("ok"); // the warning that the tool could not take its settings
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  EXPECT_FALSE(mDocument->hasQueuedText()) << mDocument->takeQueuedText();
}

// A dropped drawing's wall gives the tool its values; its style names the
// drawing as its source, unless it is the style every drawing has.
TEST_F(QorToolWallTest, ADroppedWallGivesItsValuesAndItsStylesDrawing)
{
  // STANDARD in capitals must still count as the style that needs no source, so the second row
  // fails if the name is compared with regard to case. The first row must name the dropped file.
  struct Case {
    const char* name;
    const char* style;
    bool sourced;
  } cases[] = {
      {"a style of its own", "Brick", true},
      {"the standard style, in capitals", "STANDARD", false},
  };
  for (const Case& c : cases) {
    const std::string file = drawingWithWall("dropped.qdf", c.style, 420.0);
    // The tool starts without a wall element, so the width and offset found in the save afterwards
    // can be put down to the drop.
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr) << c.name;
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK) << c.name;
    auto* wallTool = static_cast<QorToolWall*>(static_cast<QorToolBase*>(tool));
    EXPECT_EQ(qorToolLocalPath(wallTool->styleSource()), c.sourced ? file : "") << c.name;
    EXPECT_EQ(settingsOf(tool)->realProperty(kQorWallWidth), 420.0) << c.name;
    const std::string saved = savedWall(tool);
    EXPECT_NE(saved.find("Width=\"420\""), std::string::npos) << c.name << ": " << saved;
    // The baseline offset is written although it is 0. A dropped wall gives the tool its zero
    // values too, unlike XML, where a value left out is not carried.
    EXPECT_NE(saved.find("<BaselineOffset>0</BaselineOffset>"), std::string::npos) << c.name;
    kytcPalette().clear();
    // Both rows use the same file name, so the file is removed to let the next row save its own
    // drawing to a free path.
    std::filesystem::remove(file);
  }
}

// A style dragged from another open drawing, as a style browser drags it.
TEST_F(QorToolWallTest, ADroppedStyleOfAnotherDrawingNamesThatDrawingAndComesIn)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("styles.qdf");
  addStyle(other->database(), "Brick");
  std::filesystem::create_directories(outside());
  const std::string path = (outside() / "styles.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  const QorStyleRegisterData* kind = nullptr;
  // Finds the registration whose dictionary is the wall style dictionary. The row pointer starts
  // as null for each index and is read only after getRegistration has returned true.
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr; qorStyleRegister().getRegistration(i, row) &&
                                                   row->dictionaryName() == QorDictWallStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  QorStyleDropData data;
  // The item holds a pointer to the other drawing's database, so that drawing stays open until the
  // drop and its checks are done. It is closed at the end, after the palette has been emptied.
  data.addItem(QorStyleDropDataItem("Brick", other->database(), kind, "Brick"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  auto* wallTool = static_cast<QorToolWall*>(static_cast<QorToolBase*>(tool));
  EXPECT_EQ(qorToolLocalPath(wallTool->styleSource()), path);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorWallStyleName), "Brick");
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  EXPECT_TRUE(styles.has("Brick")) << "the tool's drawing has the style now";
  kytcPalette().clear();
  kyDocManagerPtr()->closeDocument(other);
}

// Executing the tool queues the command's text, with a line break standing for Enter, and the test
// reads that queue. No wall is drawn here.
TEST_F(QorToolWallTest, ClickingTheToolTypesTheAddCommandInItsDrawing)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(static_cast<QorToolBase*>(tool)->isA()->name(), "QorToolWall");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorWallAdd\n");
}

// With no drawing open the tool still loads, and the click answers E_FAIL. That differs from the
// E_ABORT given when its style cannot be found.
TEST_F(QorToolWallTest, AToolWithNoDrawingToTypeInSaysItDidNotRun)
{
  kyDocManagerPtr()->closeAll();
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL);
}

// A save keeps the settings object, which carries the tool's values; the
// tool lets it go when its drawing closes or the host quits.
TEST_F(QorToolWallTest, TheSettingsObjectOutlivesASaveAndGoesWhenTheToolIsDone)
{
  // The lambdas capture nothing, so they convert to the plain function pointer in the table. Both
  // take the document, though the second row has no use for it.
  struct Case {
    const char* name;
    void (*done)(KyApDocument*);
  } cases[] = {
      {"its drawing closes",
       [](KyApDocument* document) { kyDocManagerPtr()->closeDocument(document); }},
      {"the host quits", [](KyApDocument*) { qorToolDocuments()->deactivateAllTools(); }},
  };
  for (const Case& c : cases) {
    IKymoTool* tool =
        loadTool("<Units>mm</Units><QorDbWall><Dimensions Width=\"250\"/></QorDbWall>");
    ASSERT_NE(tool, nullptr) << c.name;
    CComPtr<IUnknown> held;
    ASSERT_TRUE(static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false)) << c.name;
    EXPECT_EQ(savedWall(tool), "<QorDbWall><Dimensions Width=\"250\"/></QorDbWall>") << c.name;
    // Compares the object's address before and after the save, so a save that replaced the
    // settings with an equal copy would fail here.
    EXPECT_EQ(settingsOf(tool), qorWallSettingsOf(held)) << c.name << ": kept by the save";
    c.done(mDocument);
    CComPtr<IUnknown> after;
    EXPECT_FALSE(static_cast<QorToolBase*>(tool)->propertyStateInterface(after, false)) << c.name;
    // Release returns the count that remains, so adding one reference and dropping it reads the
    // present count without changing it: 1 goes to 2 and back to 1. Going through held.p leaves
    // the smart pointer's own reference untouched.
    held.p->AddRef();
    EXPECT_EQ(held.p->Release(), 1u) << c.name << ": only the test holds it now";
    held.Release();
    kytcPalette().clear();
    // The first row closes the test's drawing, so the next row needs a new one. The second row
    // leaves it open, and then it is kept.
    if (!kyDocManagerPtr()->contains(mDocument))
      mDocument = kyDocManagerPtr()->newDocument();
  }
}

// The tool was made for a drawing the user closed since: it neither reaches
// into that drawing nor runs in another.
TEST_F(QorToolWallTest, AToolWhoseDrawingWasClosedSaysItDidNotRun)
{
  struct Case {
    const char* name;
    bool anotherOpen;
  } cases[] = {{"no drawing left", false}, {"another drawing open", true}};
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool("<QorDbWall><Style>Standard</Style></QorDbWall>");
    ASSERT_NE(tool, nullptr) << c.name;
    kyDocManagerPtr()->closeAll();
    // The second row opens a drawing after the tool's own has gone, so there is somewhere to type.
    // The tool must still refuse, and the new drawing must have no text queued.
    KyApDocument* other = c.anotherOpen ? kyDocManagerPtr()->newDocument() : nullptr;
    EXPECT_EQ(static_cast<QorToolBase*>(tool)->database(), nullptr) << c.name;
    EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL) << c.name;
    if (other)
      EXPECT_FALSE(other->hasQueuedText()) << c.name << ": " << other->takeQueuedText();
    kytcPalette().clear();
    mDocument = kyDocManagerPtr()->newDocument();
  }
}

// The tool's values, not the drawing's defaults, shape the walls drawn and
// converted after it ran.
TEST_F(QorToolWallTest, WallsMadeAfterTheToolRanTakeItsStyleAndWidth)
{
  // The style has to be in the drawing before the load, since the tool's XML names Brick without a
  // source drawing to fetch it from.
  addStyle(drawing(), "Brick");
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWall><Style>Brick</Style>"
                             "<Dimensions Width=\"333\"/></QorDbWall>");
  ASSERT_NE(tool, nullptr);
  HMENU menu = CreatePopupMenu();
  std::int32_t extra = 0;
  ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
  // Zero lies outside the 300 to 399 command range offered to the menu, so it can stand for "entry
  // not found" until the loop matches the entry by its text.
  UINT linework = 0;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (text == qorEdifexText(6909))
      linework = GetMenuItemID(menu, i);
  }
  ASSERT_NE(linework, 0u);
  ASSERT_EQ(tool->invokeContextCommand(linework, kytcPalette().window()), S_OK);
  DestroyMenu(menu);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorWallToolToLinework\n");
  // The invoked entry only queued the command's text, so the command is run by hand. The line is
  // the linework that ALL selects, and one line must become one wall.
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(3000, 0, 0)));
  runCommand("QorWallToolToLinework", {"ALL", "", "No"});
  const KyDbObjectIdArray made = walls();
  ASSERT_EQ(made.size(), 1u);
  KyDbOpenGuard<QorDbWall> wall(made.front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->width(), 333.0);
  std::string style;
  qorGetNameInOwnerDictionary(wall->styleId(), style);
  EXPECT_EQ(style, "Brick");
}

// Only the tool's own context menu offers turning linework into its walls.
TEST_F(QorToolWallTest, OnlyTheToolsOwnMenuOffersTheLineworkEntry)
{
  struct Case {
    const char* name;
    std::int32_t kind;
    bool offered;
  } cases[] = {{"the tool's menu", 0, true}, {"another kind of menu", 1, false}};
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  // The result of buildContextMenu is not checked, because the rows differ in what the menu holds
  // and not in a promised return code. Both look for the same text in a menu that was empty
  // before.
  for (const Case& c : cases) {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(c.kind, menu, 1000, 4999, &extra);
    bool offered = false;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      // The old value is kept in the expression, so entries after the matching one cannot turn the
      // answer back to false.
      offered = offered || text == qorEdifexText(6909);
    }
    DestroyMenu(menu);
    EXPECT_EQ(offered, c.offered) << c.name;
  }
}

// The create prompt's settings take the offsets the tool names and keep
// their own for those it does not.
TEST_F(QorToolWallTest, APromptsSettingsTakeOnlyTheOffsetsTheToolNames)
{
  struct Case {
    const char* name;
    const char* wall;
    double baseline;
    double roofline;
  } cases[] = {
      {"both named",
       "<QorDbWall><BaselineOffset>50</BaselineOffset><RooflineOffset>-200</RooflineOffset>"
       "</QorDbWall>",
       50.0, -200.0},
      {"none named", "<QorDbWall><Dimensions Width=\"200\"/></QorDbWall>", 7.0, 9.0},
  };
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + c.wall);
    ASSERT_NE(tool, nullptr) << c.name;
    // A new settings object is made for each row, because offsets applied by one row would
    // otherwise remain. The 7 and 9 are values no row's XML names, so finding them again shows
    // that they were left alone.
    CComPtr<CComObject<QorWallSettings>> prompt = CComObject<QorWallSettings>::create();
    ASSERT_EQ(prompt->setCreationValue(kQorWallBaselineOffset, 7.0), S_OK);
    ASSERT_EQ(prompt->setCreationValue(kQorWallRooflineOffset, 9.0), S_OK);
    EXPECT_TRUE(static_cast<QorToolBase*>(tool)->applyToObject(0, prompt->GetUnknown())) << c.name;
    EXPECT_EQ(prompt->creationValue(kQorWallBaselineOffset), c.baseline) << c.name;
    EXPECT_EQ(prompt->creationValue(kQorWallRooflineOffset), c.roofline) << c.name;
    kytcPalette().clear();
  }
}

// Applying the tool to a wall of the drawing gives it the tool's carried
// values and roof and floor lines at its offsets; one UNDO takes it all back.
TEST_F(QorToolWallTest, ApplyingTheToolToAWallGivesItTheToolsValuesAndOneUndoTakesThemBack)
{
  addStyle(drawing(), "Brick");
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(4000, 0, 0), KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(made->setWidth(100.0), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  // The guard is a temporary, so the wall is closed again at the end of this statement and is not
  // still open for reading when the apply command changes it.
  const KyDbObjectId styleBefore = KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead)->styleId();
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWall><Style>Brick</Style>"
                             "<RooflineOffset>-200</RooflineOffset>"
                             "<FloorlineOffset>150</FloorlineOffset>"
                             "<Dimensions Width=\"333\"/></QorDbWall>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  // Executing the tool also queues its add command. That text is thrown away, because this test
  // goes on with the apply command instead.
  mDocument->takeQueuedText();
  KyDbUndoController& undo = *drawing()->undoController();
  undo.beginGroup(); // as the command runs
  // The # with the handle picks exactly this wall, and the empty answer ends the selection. The
  // changes fall between beginGroup and endGroup, so one undo step covers them.
  runCommand("QorApplyToolToObjects", {"#" + id.handle().text(), ""});
  undo.endGroup();
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->width(), 333.0);
    std::string style;
    qorGetNameInOwnerDictionary(wall->styleId(), style);
    EXPECT_EQ(style, "Brick");
    // The two lines measure from opposite ends: the roof line's -200 from the top, the floor
    // line's 150 from the bottom. Each has two vertices with the same offset, so it runs parallel
    // to the edge it is measured from.
    struct Line {
      const char* name;
      const QorWallCutLine* line;
      double offset;
      int reference;
    } lines[] = {
        {"roof line", wall->roofLine(), -200.0, QorWallCutLineVertex::kFromTop},
        {"floor line", wall->floorLine(), 150.0, QorWallCutLineVertex::kFromBottom},
    };
    for (const Line& l : lines) {
      ASSERT_NE(l.line, nullptr) << l.name;
      ASSERT_EQ(l.line->vertexCount(), 2) << l.name;
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(l.line->vertexAt(i)->verticalOffset, l.offset) << l.name;
        EXPECT_EQ(l.line->vertexAt(i)->verticalReference, l.reference) << l.name;
      }
    }
  }
  // The read guard above ended with its block, so the wall is closed when undo restores it. The
  // cut lines must then be null again, as before the tool, and not lines with an offset of zero.
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->width(), 100.0);
  EXPECT_EQ(wall->styleId(), styleBefore);
  EXPECT_EQ(wall->roofLine(), nullptr);
  EXPECT_EQ(wall->floorLine(), nullptr);
}

// The settings show a style name because the prompt has one, but the tool's XML named none. The
// reference must be empty, or a user of the references would take the prompt's style for the
// tool's.
TEST_F(QorToolWallTest, AStyleTheToolDoesNotCarryIsNotOneOfItsReferences)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  ASSERT_FALSE(settingsOf(tool)->textProperty(kQorWallStyleName).empty())
      << "the prompt's style is shown";
  std::string kind, source, name;
  auto* wallTool = static_cast<QorToolWall*>(static_cast<QorToolBase*>(tool));
  ASSERT_EQ(wallTool->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(name, "") << "but the tool names none";
}

TEST_F(QorToolWallTest, ACleanupGroupOfTheDrawingIsCarriedAndSavedAgain)
{
  QorDictCleanupGroupDef groups(drawing());
  ASSERT_TRUE(groups.isValid());
  ASSERT_EQ(groups.setAt("Exterior", groups.createRecord(), nullptr), Kymo::eOk);
  const std::string wall = "<QorDbWall><CleanupGroupDef>Exterior</CleanupGroupDef></QorDbWall>";
  IKymoTool* tool = loadTool(wall);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorWallCleanupGroupDef), "Exterior");
  EXPECT_EQ(savedWall(tool), wall);
  std::string kind, source, name;
  auto* wallTool = static_cast<QorToolWall*>(static_cast<QorToolBase*>(tool));
  ASSERT_EQ(wallTool->styleReference(1, kind, source, name), S_OK);
  EXPECT_EQ(name, "Exterior");
}

// Index 0 is the style and index 1 the cleanup group. A group that is not carried still answers
// S_OK with its kind and an empty name, while index 2, equal to the count, is out of range and
// answers E_FAIL.
TEST_F(QorToolWallTest, ItsStyleReferencesNameTheStyleAndTheCleanupGroup)
{
  IKymoTool* tool = loadTool("<QorDbWall><Style>Standard</Style></QorDbWall>");
  ASSERT_NE(tool, nullptr);
  auto* wallTool = static_cast<QorToolWall*>(static_cast<QorToolBase*>(tool));
  EXPECT_EQ(wallTool->styleReferenceCount(), 2);
  std::string kind, source, name;
  ASSERT_EQ(wallTool->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(kind, QorDictWallStyle::kName);
  EXPECT_EQ(name, "Standard");
  ASSERT_EQ(wallTool->styleReference(1, kind, source, name), S_OK);
  EXPECT_EQ(kind, QorDictCleanupGroupDef::kName);
  EXPECT_EQ(name, "") << "the group is not carried";
  EXPECT_EQ(wallTool->styleReference(2, kind, source, name), E_FAIL);
}

} // namespace
