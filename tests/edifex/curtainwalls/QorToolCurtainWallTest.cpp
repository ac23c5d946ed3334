// QorToolCurtainWallTest.cpp - the curtain-wall tool on a palette: what its
// XML keeps and gives back, where its style comes from, what a dropped
// curtain wall gives it, the lines it gives curtain walls and its entry
// turning walls into curtain walls of its settings.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorCurtainWallAutomation.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbWall.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsDocReactor.h"
#include "QorSpaces.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorTestDxf.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolCurtainWall.h"
#include "QorToolCurtainWallUnit.h"
#include "curtainwalls/styles/QorCwStyleTestWalls.h"

namespace {

// Gives each test a scratch folder and a document of its own. The palette, the window driver, the
// catalog path and the pending tool are reached through global accessors and would outlive a test,
// so they are put back between tests. A typical test loads a tool with loadTool, works on it, then
// reads the result through settingsOf, or through savedWall for what would be stored.
class QorToolCurtainWallTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
  }
  // The pending tool is taken from the document before the palette is cleared, so the document
  // isn't left pointing at a tool of an emptied palette. The base class comes last because
  // mDocument is still needed here.
  void TearDown() override
  {
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyTcGetManager()->SetCatalogPath({});
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  // The process id in the name keeps test processes running side by side out of each other's
  // files. Every call within one process gives the same path, so it can be used without storing
  // it.
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-cw-tool-test-" + std::to_string(getpid()));
  }
  // Writes a palette file with a single curtain-wall tool around the given Data content and loads
  // it through the palette, so the tool's own XML reading is exercised. The tool returned is the
  // palette's, not the caller's: don't use it after the palette is cleared. A failed load is
  // recorded and gives nullptr, which callers check before going on.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "curtainwalls.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // load below sees the whole file.
    std::ofstream(file) << "<ToolPalette Name=\"Curtain walls\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000F1}\"><Name>Curtain wall</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorCurtainWallToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // Palette entries count from 1, as they do in the drop calls further down.
    return kytcPalette().entry(1)->tool;
  }
  // Saves the tool into a fresh document and returns only its curtain-wall element, so other
  // things the tool writes, such as its unit, don't disturb a comparison. Raw format adds no
  // indents or line breaks, which lets tests compare with a literal exactly. Without such an
  // element the result is an empty string.
  static std::string savedWall(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    if (pugi::xml_node wall = node.child("QorDbCurtainWallLayout"))
      wall.print(text, "", pugi::format_raw);
    return text.str();
  }
  // The reference taken here is released on return, so the plain pointer is good only while the
  // tool itself keeps its settings. Values set through it are the tool's own: a later savedWall
  // writes them.
  static QorCurtainWallLayoutSettings* settingsOf(IKymoTool* tool)
  {
    CComPtr<IUnknown> held;
    static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false);
    return qorCurtainWallSettingsOf(held);
  }
  // The cast goes by way of QorToolBase and is unchecked, so it may be used only on a tool loaded
  // with the curtain-wall class, not on the unit tool.
  static QorToolCurtainWall* toolOf(IKymoTool* tool)
  {
    return static_cast<QorToolCurtainWall*>(static_cast<QorToolBase*>(tool));
  }
  /// A straight curtain wall 4000 long of the drawing's defaults.
  static std::unique_ptr<QorDbCurtainWallLayout> makeWall(KyDbDatabase* db, double height)
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(db);
    // Non-fatal checks are used because GoogleTest's fatal ones need a function returning void.
    // The wall is not in the drawing yet; the caller owns it until it is added.
    EXPECT_EQ(wall->setBaseline({0, 0, 0}, {4000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(height), Kymo::eOk);
    return wall;
  }
  // Collects the curtain walls of the current space in the order the iterator gives them. Opening
  // an object as QorDbCurtainWallLayout leaves the guard empty for other classes, so plain walls
  // and linework are skipped.
  std::vector<KyDbObjectId> curtainWalls() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        ids.push_back(it.objectId());
    return ids;
  }
  /// The drawing as DXF text less the handle seed, which an UNDO leaves
  /// where it was: undone objects keep their handles used.
  std::string dxfOfObjects() const { return qorDxfWithoutHandleSeed(dxf()); }
  /// The id of the tool's menu entry of that text; 0 when it has none.
  static UINT menuEntry(IKymoTool* tool, std::int32_t kind, unsigned textId)
  {
    // Lets the tool fill an empty menu with ids offered from 300 to 399, then looks for the entry
    // by its text. As offered ids start at 300, 0 is free to mean that there is none. A text
    // longer than 127 characters would be cut by the buffer and not match.
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(kind, menu, 300, 399, &extra);
    UINT found = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (text == qorEdifexText(textId))
        found = GetMenuItemID(menu, i);
    }
    DestroyMenu(menu);
    return found;
  }
};

// The segment kind is written from the settings whatever the XML said.
TEST_F(QorToolCurtainWallTest, SavingWhatWasLoadedGivesTheSameValues)
{
  qorAddCurtainWallStyle(drawing(), "Glass");
  // Each case carries only some of the values, and the text must come back exactly. So the first,
  // with a height alone, also shows that offsets which were never given are not written as zeros.
  const char* cases[] = {
      "<QorDbCurtainWallLayout><Style>Glass</Style><Segment>0</Segment>"
      "<Dimension BaseHeight=\"3200\"/></QorDbCurtainWallLayout>",
      "<QorDbCurtainWallLayout><Segment>0</Segment><Dimension StartMiter=\"0.25\" "
      "EndMiter=\"-0.5\"/><RoofLineOffset>-300</RoofLineOffset>"
      "<FloorLineOffset>150</FloorLineOffset></QorDbCurtainWallLayout>",
  };
  for (const char* wall : cases) {
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + wall);
    ASSERT_NE(tool, nullptr) << wall;
    EXPECT_EQ(savedWall(tool), wall);
    // Emptying the palette for each case keeps entry 1 the tool of that case. The tool pointer is
    // dead from here on.
    kytcPalette().clear();
  }
}

TEST_F(QorToolCurtainWallTest, TheSegmentIsNeverReadButWrittenFromTheSettings)
{
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbCurtainWallLayout><Segment>1</Segment>"
                             "</QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  // The XML said 1, so a 0 here is the settings' own value.
  EXPECT_EQ(settingsOf(tool)->creationValue(kQorCurtainWallSegmentKind), 0.0) << "not read";
  // Changing the settings directly shows where the writer takes the segment from: the 1 set here
  // is the 1 in the saved text.
  settingsOf(tool)->setCreationValue(kQorCurtainWallSegmentKind, 1.0);
  EXPECT_EQ(savedWall(tool),
            "<QorDbCurtainWallLayout><Segment>1</Segment></QorDbCurtainWallLayout>");
}

// Lengths follow the tool's stored unit; the mitres are angles and don't.
TEST_F(QorToolCurtainWallTest, AnotherStoredUnitChangesHeightAndOffsetsButNotTheMitres)
{
  // The settings hold millimetres, so centimetres are multiplied by ten: 320 becomes 3200, -30
  // becomes -300 and 15 becomes 150. The mitre of 0.25 stays 0.25.
  IKymoTool* tool = loadTool("<Units>cm</Units><QorDbCurtainWallLayout><Dimension "
                             "BaseHeight=\"320\" StartMiter=\"0.25\" EndMiter=\"0.5\"/>"
                             "<RoofLineOffset>-30</RoofLineOffset><FloorLineOffset>15"
                             "</FloorLineOffset></QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  const QorCurtainWallLayoutSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  // Scaled lengths are compared with a small tolerance for rounding. The mitres below are compared
  // exactly, since no arithmetic may touch them.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorGridElementHeight), 3200.0);
  EXPECT_DOUBLE_EQ(settings->creationValue(kQorCurtainWallRoofLineOffset), -300.0);
  EXPECT_DOUBLE_EQ(settings->creationValue(kQorCurtainWallFloorLineOffset), 150.0);
  EXPECT_EQ(settings->realProperty(kQorGridElementStartMiter), 0.25);
  EXPECT_EQ(settings->realProperty(kQorGridElementEndMiter), 0.5);
}

TEST_F(QorToolCurtainWallTest, ACatalogRelativeStyleDrawingReadsBackAsItsFullPath)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("cwstyles.qdf");
  qorAddCurtainWallStyle(other->database(), "Bronze");
  const std::string path = (folder() / "cwstyles.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  // The style drawing is saved and closed first, so the tool has to get the style from the file.
  // The test's own document is then made active again, as the style is expected in that one.
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  // A leading dot in the style's ref stands for this folder, so it has to be set before the tool
  // is loaded.
  KyTcGetManager()->SetCatalogPath(folder().string());
  const std::string wall = "<QorDbCurtainWallLayout><Style ref=\".\\cwstyles.qdf\">Bronze</Style>"
                           "<Segment>0</Segment></QorDbCurtainWallLayout>";
  IKymoTool* tool = loadTool(wall);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(qorToolLocalPath(toolOf(tool)->styleSource()), path);
  // Bronze was made only in the other drawing. Finding it here shows that it was brought over,
  // without the tool having been executed.
  QorDictCurtainWallLayoutStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  EXPECT_TRUE(styles.has("Bronze"));
  // In memory the source is the full path, yet saving gives back the relative form, so a catalog
  // can be moved together with its style drawings.
  EXPECT_EQ(savedWall(tool), wall);
}

TEST_F(QorToolCurtainWallTest, AUrlStyleSourceIsWrittenAndReadUnchanged)
{
  // With the style already in the drawing, its name can be resolved without fetching anything from
  // the address.
  qorAddCurtainWallStyle(drawing(), "Glass");
  const std::string wall = "<QorDbCurtainWallLayout><Style ref=\"http://example.com/cw.qdf\">"
                           "Glass</Style><Segment>0</Segment></QorDbCurtainWallLayout>";
  IKymoTool* tool = loadTool(wall);
  ASSERT_NE(tool, nullptr);
  // Unlike a catalog-relative ref, an address is kept letter for letter both in memory and in the
  // saved text.
  EXPECT_EQ(toolOf(tool)->styleSource(), "http://example.com/cw.qdf");
  EXPECT_EQ(savedWall(tool), wall);
}

TEST_F(QorToolCurtainWallTest, WithTheStyleInTheDrawingTheSourceDrawingIsNotRead)
{
  const KyDbObjectId glass = qorAddCurtainWallStyle(drawing(), "Glass");
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  std::ofstream(damaged) << "no drawing at all";
  IKymoTool* tool = loadTool("<QorDbCurtainWallLayout><Style ref=\"" + damaged.string() +
                             "\">Glass</Style></QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  // The file exists while the tool is loaded but is gone before it runs, so a successful run
  // cannot have needed it at either point: first it was unreadable, then missing.
  std::filesystem::remove(damaged);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  // Running the tool means typing its command into the document, the newline included. Nothing is
  // drawn yet, so the queued text is what there is to check.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorCurtainWallAdd\n");
  const QorCurtainWallLayoutSettings* held = settingsOf(tool);
  // The run leaves an object attached to the settings that already has the style's id. The null
  // check is fatal because the next line dereferences it.
  ASSERT_NE(held->attachedObject(), nullptr);
  EXPECT_EQ(held->attachedObject()->styleId(), glass);
}

TEST_F(QorToolCurtainWallTest, ADamagedStyleDrawingIsRefusedAndTheToolCannotRun)
{
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  std::ofstream(damaged) << "no drawing at all";
  IKymoTool* tool = loadTool("<QorDbCurtainWallLayout><Style ref=\"" + damaged.string() +
                             "\">Bronze</Style></QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  // The answer has to be scripted before execute, which returns only once it is through with any
  // message.
  KyWinScript().answer("ok");
  // A style that can't be fetched gives E_ABORT, as opposed to the E_FAIL of a tool that finds no
  // drawing to type in.
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  std::stringstream left;
  left << std::ifstream(damaged).rdbuf();
  EXPECT_EQ(left.str(), "no drawing at all") << "the source is only ever read";
}

// A tool made from a dropped drawing's curtain wall: its style, height and
// mitres, but none of its lines.
TEST_F(QorToolCurtainWallTest, AToolFromACurtainWallHasBothOffsetsZero)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("dropped.qdf");
  auto wall = makeWall(other->database(), 3100);
  ASSERT_EQ(wall->setStyleId(qorAddCurtainWallStyle(other->database(), "Brick")), Kymo::eOk);
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  roof->addVertex({0.0, QorWallCutLineVertex::kFromStart, -400.0, QorWallCutLineVertex::kFromTop});
  roof->addVertex({0.0, QorWallCutLineVertex::kFromEnd, -400.0, QorWallCutLineVertex::kFromTop});
  ASSERT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
  wall->assemblyImp()->setStartMiterAngle(true, 0.3);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(wall), id, other->database()), Kymo::eOk);
  const std::string file = (folder() / "dropped.qdf").string();
  ASSERT_EQ(other->database()->saveAs(file), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  // A value other than zero is planted first, so the 0 checked after the drop must have been
  // written by the drop and isn't just the default.
  settingsOf(tool)->setCreationValue(kQorCurtainWallRoofLineOffset, 77.0);
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
  const QorCurtainWallLayoutSettings* settings = settingsOf(tool);
  EXPECT_EQ(settings->realProperty(kQorGridElementHeight), 3100.0);
  EXPECT_EQ(settings->realProperty(kQorGridElementStartMiter), 0.3);
  EXPECT_EQ(settings->creationValue(kQorCurtainWallRoofLineOffset), 0.0);
  EXPECT_EQ(settings->creationValue(kQorCurtainWallFloorLineOffset), 0.0);
  EXPECT_EQ(qorToolLocalPath(toolOf(tool)->styleSource()), file) << "its style's drawing";
  EXPECT_EQ(settings->textProperty(kQorGridElementStyleName), "Brick");
  const std::string saved = savedWall(tool);
  // A zero offset is written out, which differs from an offset the tool doesn't carry: that one
  // has no element at all.
  EXPECT_NE(saved.find("<RoofLineOffset>0</RoofLineOffset>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<FloorLineOffset>0</FloorLineOffset>"), std::string::npos) << saved;
}

// The style every drawing has comes from no drawing in particular: a tool
// made from a curtain wall of it names no style drawing, whatever the case.
TEST_F(QorToolCurtainWallTest, AToolFromACurtainWallOfTheStandardStyleNamesNoStyleDrawing)
{
  const struct {
    const char* name;
    const char* style;
    // Whether the tool should name the dropped file as the source of its style.
    bool namesDrawing;
  } cases[] = {
      {"the standard style", "Standard", false},
      {"the standard name in capitals", "STANDARD", false},
      {"a style of the drawing's own", "Brick", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter gives every case its own file name, so no case opens or overwrites the drawing
    // of an earlier one.
    const std::string file = (folder() / ("standard" + std::to_string(++n) + ".qdf")).string();
    KyApDocument* other = kyDocManagerPtr()->newDocument(file.c_str());
    auto wall = makeWall(other->database(), 3100);
    QorDictCurtainWallLayoutStyle styles(other->database());
    KyDbObjectId style;
    // The style is added only when the lookup doesn't find it. A drawing that already has its
    // standard style thus keeps that one, while Brick has to be made.
    if (!styles.isValid() || styles.getAt(c.style, style) != Kymo::eOk || style.isNull())
      style = qorAddCurtainWallStyle(other->database(), c.style);
    ASSERT_EQ(wall->setStyleId(style), Kymo::eOk);
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(wall), id, other->database()), Kymo::eOk);
    ASSERT_EQ(other->database()->saveAs(file), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr);
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
    // Emptiness must be the opposite of the flag: Brick, with true, needs a source that isn't
    // empty, and both spellings of the standard style need an empty one.
    EXPECT_EQ(toolOf(tool)->styleSource().empty(), !c.namesDrawing)
        << toolOf(tool)->styleSource() << " style "
        << settingsOf(tool)->textProperty(kQorGridElementStyleName);
    std::string kind, source, name;
    // The style reference reports the source by a second route, which has to agree with
    // styleSource.
    ASSERT_EQ(toolOf(tool)->styleReference(0, kind, source, name), S_OK);
    EXPECT_EQ(source.empty(), !c.namesDrawing) << source;
    kytcPalette().clear();
  }
}

// Applied to a curtain wall of the drawing, the tool's offsets give it
// lines; an offset the tool does not carry leaves the line as it was.
TEST_F(QorToolCurtainWallTest, TheCarriedOffsetsGiveACurtainWallItsLines)
{
  const struct {
    const char* name;
    const char* offsets;
    bool roof, floor;
  } cases[] = {
      {"both carried",
       "<RoofLineOffset>-250</RoofLineOffset><FloorLineOffset>100</FloorLineOffset>", true, true},
      {"only the roof line", "<RoofLineOffset>-250</RoofLineOffset>", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new curtain wall, which starts with neither line. Those of earlier cases
    // stay in the drawing, so the checks go by id.
    const KyDbObjectId id = add(makeWall(drawing(), 3000));
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units><QorDbCurtainWallLayout>") +
                               c.offsets + "</QorDbCurtainWallLayout>");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(qorApplyToolToObjectId(static_cast<QorToolBase*>(tool), id, 1, 6));
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
    // Fatal, because the loop below dereferences the roof line whenever one is expected.
    ASSERT_EQ(wall->roofLine() != nullptr, c.roof);
    if (c.roof)
      for (int i = 0; i < wall->roofLine()->vertexCount(); ++i)
        EXPECT_EQ(wall->roofLine()->vertexAt(i)->verticalOffset, -250.0);
    // In the second case the tool carries no floor offset, and the wall, which had no floor line,
    // must not have gained one.
    EXPECT_EQ(wall->floorLine() != nullptr, c.floor);
    if (c.floor)
      EXPECT_EQ(wall->floorLine()->vertexAt(0)->verticalOffset, 100.0);
    kytcPalette().clear();
  }
}

// A roof line whose points are measured up from the bottom is put at the
// tool's offset below the top all the same.
TEST_F(QorToolCurtainWallTest, ARoofLineMeasuredFromTheBottomTakesTheOffsetFromTheTop)
{
  auto made = makeWall(drawing(), 3000);
  auto roof = std::make_unique<QorWallCutLine>(QorWallCutLine::kRoof);
  // On a wall 3000 high these points lie 200 below the top. Replacing only the number would leave
  // -250 measured from the bottom, which is below the base, so the reference has to change along
  // with the offset.
  roof->addVertex(
      {0.0, QorWallCutLineVertex::kFromStart, 2800.0, QorWallCutLineVertex::kFromBottom});
  roof->addVertex({0.0, QorWallCutLineVertex::kFromEnd, 2800.0, QorWallCutLineVertex::kFromBottom});
  ASSERT_EQ(made->setRoofLine(std::move(roof)), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  IKymoTool* tool =
      loadTool("<Units>mm</Units><QorDbCurtainWallLayout><RoofLineOffset>-250</RoofLineOffset>"
               "</QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(qorApplyToolToObjectId(static_cast<QorToolBase*>(tool), id, 1, 6));
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(id, KyDbOpenMode::eForRead);
  ASSERT_NE(wall->roofLine(), nullptr);
  // Every vertex is checked for both reference and offset, since one left as it was would tilt the
  // roof line.
  for (int i = 0; i < wall->roofLine()->vertexCount(); ++i) {
    const QorWallCutLineVertex* vertex = wall->roofLine()->vertexAt(i);
    EXPECT_EQ(vertex->verticalReference, QorWallCutLineVertex::kFromTop) << i;
    EXPECT_EQ(vertex->verticalOffset, -250.0) << i;
  }
}

TEST_F(QorToolCurtainWallTest, OnlyTheToolsOwnMenuOffersApplyingItToWalls)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(menuEntry(tool, 1, 6918), 0u) << "another kind of menu";
  const UINT walls = menuEntry(tool, 0, 6918);
  ASSERT_NE(walls, 0u);
  // The menu the id was read from has already been destroyed; the id alone is enough to invoke the
  // command. The tool then types the command rather than turning walls itself.
  ASSERT_EQ(tool->invokeContextCommand(walls, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorCurtainWallToolToWalls\n");
}

// Walls become curtain walls of the tool's style and height; no style is asked.
TEST_F(QorToolCurtainWallTest, WallsTurnedByTheToolTakeItsStyleAndHeight)
{
  const KyDbObjectId glass = qorAddCurtainWallStyle(drawing(), "Glass");
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(drawing());
  ASSERT_EQ(wall->setLine({0, 0, 0}, {5000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  add(std::move(wall));
  // First run without a pending tool. It must leave the wall alone, since the second run selects
  // the same wall again and expects exactly one curtain wall from it.
  const std::string without = runCommand("QorCurtainWallToolToWalls", {"all", "", "", "No"});
  EXPECT_TRUE(curtainWalls().empty()) << "no tool, nothing made: " << without;
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbCurtainWallLayout><Style>Glass</Style>"
                             "<Dimension BaseHeight=\"3300\"/></QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  // The pending tool is how the command learns whose settings to use, so it is set on the document
  // just before the command runs.
  ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK);
  const std::string said = runCommand("QorCurtainWallToolToWalls", {"all", "", "", "No"});
  const std::vector<KyDbObjectId> made = curtainWalls();
  // Fatal, as made[0] is opened next.
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbCurtainWallLayout> curtainWall(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(curtainWall->styleId(), glass);
  EXPECT_EQ(curtainWall->baseHeight(), 3300.0);
}

TEST_F(QorToolCurtainWallTest, OnlyTheToolsOwnMenuOffersApplyingItToLinework)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(menuEntry(tool, 1, 6914), 0u) << "another kind of menu";
  const UINT linework = menuEntry(tool, 0, 6914);
  ASSERT_NE(linework, 0u);
  // Both entries are offered in the same menu, so a shared id would make one of them start the
  // other's command.
  EXPECT_NE(linework, menuEntry(tool, 0, 6918)) << "each entry its own id";
  ASSERT_EQ(tool->invokeContextCommand(linework, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorCurtainWallToolToLinework\n");
}

// A picked line, arc or polyline carries a curtain wall of the tool's style
// and height; no style is asked, and one UNDO takes it away.
TEST_F(QorToolCurtainWallTest, LineworkTurnedByTheToolTakesItsStyleAndHeight)
{
  const KyDbObjectId glass = qorAddCurtainWallStyle(drawing(), "Glass");
  const struct {
    const char* name;
    // A factory instead of an entity, because the drawing takes over the one it is given and each
    // case must build its own.
    std::function<std::unique_ptr<KyDbEntity>()> make;
  } cases[] = {
      {"line",
       [] { return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)); }},
      {"arc",
       [] {
         return std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2000.0, 0.0,
                                          3.0);
       }},
      {"polyline",
       [] {
         // An outline with a corner: its two segments still have to give a single curtain wall.
         auto outline = std::make_unique<KyDbPolyline>();
         outline->addVertexAt(0, KyGePoint2d(0, 0));
         outline->addVertexAt(1, KyGePoint2d(3000, 0));
         outline->addVertexAt(2, KyGePoint2d(3000, 2000));
         return outline;
       }},
  };
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbCurtainWallLayout><Style>Glass</Style>"
                             "<Dimension BaseHeight=\"3300\"/></QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId curve = add(c.make());
    // The curve is picked by its handle, not at a point. The curves of earlier cases remain in the
    // drawing, and the line and the polyline run over the same stretch of the x axis.
    const std::string pick = "#" + curve.handle().text();
    // The case before has set the tool, so it is taken away again; otherwise the run without a
    // tool would depend on whether the last command used it up.
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    const std::string without = runCommand("QorCurtainWallToolToLinework", {pick});
    EXPECT_TRUE(curtainWalls().empty()) << "no tool, nothing made: " << without;
    ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK);
    // Taken after the curve is added and before the group opens, so the undo below has to bring
    // back exactly the drawing with the curve and without the curtain wall.
    const std::string before = dxfOfObjects();
    KyDbUndoController& undo = *drawing()->undoController();
    undo.beginGroup(); // as the command runs
    const std::string said = runCommand("QorCurtainWallToolToLinework", {pick});
    // The group has to be closed before undo is called, which then takes back everything the
    // command did in one step.
    undo.endGroup();
    const std::vector<KyDbObjectId> made = curtainWalls();
    ASSERT_EQ(made.size(), 1u) << said;
    {
      // The inner block closes the curtain wall again before the undo has to remove it.
      KyDbOpenGuard<QorDbCurtainWallLayout> curtainWall(made[0], KyDbOpenMode::eForRead);
      EXPECT_EQ(curtainWall->styleId(), glass);
      EXPECT_EQ(curtainWall->baseHeight(), 3300.0);
      // The curtain wall is tied to the picked curve by id, so the curve stays in the drawing as
      // its baseline.
      EXPECT_EQ(curtainWall->baselineCurveId(), curve);
    }
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(dxfOfObjects(), before);
    EXPECT_TRUE(curtainWalls().empty());
  }
}

TEST_F(QorToolCurtainWallTest, EscAtTheLineworkPickLeavesTheDrawingAsItWas)
{
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0)));
  // A tool is loaded and pending, so the cancelled pick is the only reason for nothing being made.
  IKymoTool* tool = loadTool("<QorDbCurtainWallLayout/>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK);
  const std::string before = dxfOfObjects();
  const std::string said = runCommand("QorCurtainWallToolToLinework", {"^C"});
  EXPECT_EQ(dxfOfObjects(), before) << said;
}

// A style dragged from another open drawing, as a style browser drags it:
// the curtain-wall tool takes its default base height, the unit tool the
// style alone.
TEST_F(QorToolCurtainWallTest, ADroppedStyleGivesItsNameAndDrawingAndTheWallToolItsHeight)
{
  // This drawing stays open until the end of the test, because the dragged data refers to its
  // database. Saving it below gives the style a file that the tool can name as its source.
  KyApDocument* other = kyDocManagerPtr()->newDocument("styles.qdf");
  const KyDbObjectId wallStyle = qorAddCurtainWallStyle(other->database(), "Bronze");
  // The guard is a temporary: the style is open for writing during this statement only and is
  // closed again before the drawing is saved.
  KyDbOpenGuard<QorDbCurtainWallLayoutStyle>(wallStyle, KyDbOpenMode::eForWrite)
      ->setDefaultHeight(3700.0);
  QorDictCurtainWallUnitStyle unitStyles(other->database());
  ASSERT_TRUE(unitStyles.isValid());
  // The new record belongs to the test until setAt moves it into the dictionary, so its height is
  // set before that.
  std::unique_ptr<KyDbObject> unitRecord = unitStyles.createRecord();
  ASSERT_EQ(QorDbCurtainWallUnitStyle::cast(unitRecord.get())->setDefaultHeight(3700.0), Kymo::eOk);
  ASSERT_EQ(unitStyles.setAt("Bronze", std::move(unitRecord)), Kymo::eOk);
  ASSERT_EQ(other->database()->saveAs((folder() / "styles.qdf").string()), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  const struct {
    const char* name;
    CLSID tool;
    const char* dictionary;
    // Both styles have a default height of 3700, so the 2000 expected of the unit tool shows that
    // it kept its own height and took nothing but the style.
    double height;
  } cases[] = {
      {"curtain-wall tool", kQorCurtainWallToolClass, QorDictCurtainWallLayoutStyle::kName, 3700.0},
      {"unit tool", kQorCurtainWallUnitToolClass, QorDictCurtainWallUnitStyle::kName, 2000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder() / "one.xml";
    std::ofstream(file) << "<ToolPalette Name=\"One\"><Tool ID=\"{0A1B2C3D-0000-4000-8000-"
                           "0000000000F5}\"><Name>One</Name><StockToolRef idValue=\""
                        << kyGuidText(c.tool) << "\"/><Data/></Tool></ToolPalette>";
    std::string why;
    ASSERT_TRUE(kytcPalette().load(file, why)) << why;
    IKymoTool* tool = kytcPalette().entry(1)->tool;
    // The drop item needs the register's row for its kind of style, which is found by the name of
    // the dictionary. It stays null when no row matches, and the test stops there.
    const QorStyleRegisterData* kind = nullptr;
    for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
      if (const QorStyleRegisterData* row = nullptr;
          qorStyleRegister().getRegistration(i, row) && row->dictionaryName() == c.dictionary)
        kind = row;
    ASSERT_NE(kind, nullptr);
    QorStyleDropData data;
    data.addItem(QorStyleDropDataItem("Bronze", other->database(), kind, "Bronze"));
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
    CComPtr<IUnknown> held;
    ASSERT_TRUE(static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false));
    // Read through the settings class common to both tools, since settingsOf serves the
    // curtain-wall tool only.
    const auto* settings = qorAutomationObjectOf<QorGridElementSettings>(held);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->textProperty(kQorGridElementStyleName), "Bronze");
    EXPECT_EQ(settings->realProperty(kQorGridElementHeight), c.height);
    std::string styleKind, source, name;
    // For the same reason the cast stops at QorToolGeo, the base through which either tool gives
    // its style reference.
    ASSERT_EQ(static_cast<QorToolGeo*>(static_cast<QorToolBase*>(tool))
                  ->styleReference(0, styleKind, source, name),
              S_OK);
    EXPECT_TRUE(source.ends_with("styles.qdf")) << "the style names its drawing: " << source;
    kytcPalette().clear();
  }
  kyDocManagerPtr()->closeDocument(other);
}

// The height a dropped style gives the tool is the tool's own: it is kept
// in the tool's XML.
TEST_F(QorToolCurtainWallTest, TheHeightOfADroppedStyleIsSavedWithTheTool)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("tallstyles.qdf");
  const KyDbObjectId tall = qorAddCurtainWallStyle(other->database(), "Tall");
  KyDbOpenGuard<QorDbCurtainWallLayoutStyle>(tall, KyDbOpenMode::eForWrite)
      ->setDefaultHeight(3700.0);
  ASSERT_EQ(other->database()->saveAs((folder() / "tallstyles.qdf").string()), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  // The tool starts on another style and without a height, so the 3700 found in the saved text can
  // only come from the drop.
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbCurtainWallLayout><Style>Standard</Style>"
                             "</QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  const QorStyleRegisterData* kind = nullptr;
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr;
        qorStyleRegister().getRegistration(i, row) &&
        row->dictionaryName() == QorDictCurtainWallLayoutStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("Tall", other->database(), kind, "Tall"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  const std::string saved = savedWall(tool);
  EXPECT_NE(saved.find("BaseHeight=\"3700\""), std::string::npos) << saved;
  kyDocManagerPtr()->closeDocument(other);
}

// Both tools say when there was no drawing to type their command in.
TEST_F(QorToolCurtainWallTest, AToolWithNoDrawingToTypeInSaysItDidNotRun)
{
  const std::filesystem::path file = folder() / "both.xml";
  std::ofstream(file) << "<ToolPalette Name=\"Both\"><Tool ID=\"{0A1B2C3D-0000-4000-8000-"
                         "0000000000F3}\"><Name>Curtain wall</Name><StockToolRef idValue=\""
                      << kyGuidText(kQorCurtainWallToolClass)
                      << "\"/><Data/></Tool><Tool ID=\"{0A1B2C3D-0000-4000-8000-0000000000F4}\">"
                         "<Name>Unit</Name><StockToolRef idValue=\""
                      << kyGuidText(kQorCurtainWallUnitToolClass)
                      << "\"/><Data/></Tool></ToolPalette>";
  // All documents are closed before the palette is loaded, so both loading and running have to
  // manage without a drawing.
  kyDocManagerPtr()->closeAll();
  std::string why;
  ASSERT_TRUE(kytcPalette().load(file, why)) << why;
  for (int entry : {1, 2}) {
    IKymoTool* tool = kytcPalette().entry(entry)->tool;
    ASSERT_NE(tool, nullptr) << entry;
    EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL) << entry;
  }
}

TEST_F(QorToolCurtainWallTest, TheToolsStyleReferenceIsItsOneStyle)
{
  qorAddCurtainWallStyle(drawing(), "Glass");
  IKymoTool* tool =
      loadTool("<QorDbCurtainWallLayout><Style>Glass</Style></QorDbCurtainWallLayout>");
  ASSERT_NE(tool, nullptr);
  std::string kind, source, name;
  // Index 0 is the only one that exists; asking for the next is how a caller finds the end of the
  // list.
  EXPECT_EQ(toolOf(tool)->styleReference(1, kind, source, name), E_FAIL);
  ASSERT_EQ(toolOf(tool)->styleReference(0, kind, source, name), S_OK);
  // The kind is given as the name of the style dictionary.
  EXPECT_EQ(kind, "QOR_CURTAIN_WALL_LAYOUT_STYLES");
  EXPECT_EQ(name, "Glass");
  const KyRxClass* cls = nullptr;
  EXPECT_TRUE(toolOf(tool)->entityClass(cls));
  EXPECT_EQ(cls, QorDbCurtainWallLayout::desc());
}

} // namespace
