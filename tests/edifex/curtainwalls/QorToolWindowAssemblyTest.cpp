// QorToolWindowAssemblyTest.cpp - the window-assembly tool on a palette: what
// its XML keeps and gives back, the add command it types and the values the
// new assemblies take, what a dropped style or assembly gives it, and its
// menu entry for openings.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorCurtainWallAutomation.h"
#include "QorCurtainWallStyles.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsDocReactor.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolBase.h"
#include "QorToolWindowAssembly.h"
#include "QorUiPromptWinAssemblyCreateEx.h"

namespace {

// Loads a palette holding one tool from XML written to a temporary folder, then drives that tool
// as the palette would: saving it, reading its settings, dropping things on it, executing it and
// opening its menu. Values go in as XML text and come out as saved XML, as properties of the
// settings object, or as what the add command makes of them. The tool reaches that command as the
// document's pending tool, which has to be set before the prompt or command starts. The palette,
// the window driver and the pending tool live outside the fixture, so TearDown resets them, and
// tests that load a tool per case clear the palette between cases.
class QorToolWindowAssemblyTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // An output stream does not create missing directories, so the folder has to exist before a
    // test writes its palette file there.
    std::filesystem::create_directories(folder());
  }
  void TearDown() override
  {
    // Done first, while the document and the palette still exist, so the document holds no tool
    // when either of them goes. A failed ASSERT leaves a test before its own reset, and this line
    // covers that case.
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  // The process id in the name keeps two test processes running at the same time from writing or
  // removing each other's files.
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-wa-tool-test-" + std::to_string(getpid()));
  }
  /// A window-assembly style prescribing the sizes its rule bits name.
  static KyDbObjectId addStyle(KyDbDatabase* db, const char* name, int rules = 0)
  {
    QorDictWindowAssemblyStyle styles(db);
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* style = QorDbWindowAssemblyStyle::cast(record.get());
    EXPECT_EQ(style->setShapeCode(5), Kymo::eOk); // an arch: it has a rise
    EXPECT_EQ(style->setDesignRules(rules), Kymo::eOk);
    // The sizes are width, height and rise, set on every style whatever its rules say. They differ
    // from the sizes the tests put in a tool's XML, so a prescribed size can be told from one the
    // tool kept.
    EXPECT_EQ(style->setPrescribedSizes(1111.0, 2222.0, 333.0), Kymo::eOk);
    KyDbObjectId id;
    // The style pointer above points into the record, so all its values are set before the record
    // is moved into the dictionary. The call fills in the id that is returned.
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// The first tool of a palette of one window-assembly tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "assemblies.xml";
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before the palette reads it.
    std::ofstream(file) << "<ToolPalette Name=\"Assemblies\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000A1}\"><Name>Assembly</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorWindowAssemblyToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    // A palette that does not load fails the test with the reader's own reason and yields null.
    // The ASSERT macros can't be used in a function that returns a value, so callers check the
    // pointer themselves.
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // The plain pointer returned carries no reference of its own, so use it only until the palette
    // is cleared.
    return kytcPalette().entry(1)->tool;
  }
  /// The "QorDbWindowAssembly" element the tool writes, as text.
  static std::string savedAssembly(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    // Only this element is printed, so the stored unit and whatever else the tool writes stay out
    // of the comparison. Raw format adds no indentation or line breaks, which lets the text be
    // compared with a one-line literal. Without the element the result is an empty string.
    if (pugi::xml_node assembly = node.child("QorDbWindowAssembly"))
      assembly.print(text, "", pugi::format_raw);
    return text.str();
  }
  static QorGridElementSettings* settingsOf(IKymoTool* tool)
  {
    CComPtr<IUnknown> held;
    // The reference in the local pointer is released on return, so the settings object handed back
    // is to be used only while the tool is still loaded.
    static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false);
    return qorAutomationObjectOf<QorGridElementSettings>(held);
  }
  std::vector<KyDbObjectId> assemblies() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The guard tests false for an entity that is not a window assembly, so other entities in the
    // current space are passed over.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbWindowAssembly> assembly(it.objectId(), KyDbOpenMode::eForRead);
          assembly)
        ids.push_back(it.objectId());
    return ids;
  }
  /// The id of the tool's menu entry of that text; 0 when it has none.
  static UINT menuEntry(IKymoTool* tool, unsigned textId)
  {
    // The tool fills a throwaway menu, and the entry is looked up by its text because its id is
    // not known beforehand. The id found is the one to pass to invokeContextCommand().
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(0, menu, 300, 399, &extra);
    UINT found = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      // Cleared for each item, so an item without text reads as empty and not as the one before
      // it. A text longer than 127 characters is cut and would not match.
      char text[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (text == qorEdifexText(textId))
        found = GetMenuItemID(menu, i);
    }
    DestroyMenu(menu);
    return found;
  }
};

// The saved text has to equal the loaded text character for character. So only the values the XML
// named are written, in a fixed order and with whole numbers free of a decimal point. A width of
// 900 given alone comes back alone, and a rise of 0 is a value to keep, not a missing one.
TEST_F(QorToolWindowAssemblyTest, SavingWhatTheToolLoadedGivesTheSameValues)
{
  addStyle(drawing(), "Arched");
  const char* cases[] = {
      "<QorDbWindowAssembly><Style>Arched</Style><Dimension Width=\"1800\" Height=\"1500\" "
      "Rise=\"300\"/></QorDbWindowAssembly>",
      "<QorDbWindowAssembly><Dimension Width=\"900\"/></QorDbWindowAssembly>",
      "<QorDbWindowAssembly><Dimension Height=\"2400\" Rise=\"0\"/></QorDbWindowAssembly>",
      "<QorDbWindowAssembly><Style>Arched</Style><Dimension Width=\"1800\" Height=\"1500\" "
      "Rise=\"300\" StartMiter=\"0.25\" EndMiter=\"-0.5\" SillHeight=\"900\" "
      "HeadHeight=\"2400\" VerticalAlignment=\"0\"/><PositionAlongWall>1</PositionAlongWall>"
      "<AutomaticOffset>150</AutomaticOffset></QorDbWindowAssembly>",
      "<QorDbWindowAssembly><Dimension VerticalAlignment=\"1\"/><AutomaticOffset>75"
      "</AutomaticOffset></QorDbWindowAssembly>",
  };
  for (const char* assembly : cases) {
    SCOPED_TRACE(assembly);
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + assembly);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(savedAssembly(tool), assembly);
    // Each case writes the same file with the same tool ID, so the palette is emptied before the
    // next one loads.
    kytcPalette().clear();
  }
}

// All three sizes are lengths of the tool's stored unit.
TEST_F(QorToolWindowAssemblyTest, AnotherStoredUnitScalesEverySize)
{
  // The settings hold millimetres: 180, 150 and 30 cm are read as 1800, 1500 and 300, a factor of
  // 10 on each.
  IKymoTool* tool = loadTool("<Units>cm</Units><QorDbWindowAssembly><Dimension Width=\"180\" "
                             "Height=\"150\" Rise=\"30\"/></QorDbWindowAssembly>");
  ASSERT_NE(tool, nullptr);
  const QorGridElementSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorGridElementWidth), 1800.0);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorGridElementHeight), 1500.0);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorGridElementRise), 300.0);
}

// The heights and the automatic offset are lengths of the stored unit; the
// mitres are angles and the two placing choices whole numbers, kept as given.
TEST_F(QorToolWindowAssemblyTest, AnotherStoredUnitScalesTheHeightsAndTheOffsetOnly)
{
  // The height, sill, head and offset of 150, 90, 240 and 15 cm come out as 1500, 900, 2400 and
  // 150, while 0.25, 0 and 1 stay as they are. The three heights agree with each other: 90 + 150 =
  // 240.
  IKymoTool* tool = loadTool(
      "<Units>cm</Units><QorDbWindowAssembly><Dimension Height=\"150\" StartMiter=\"0.25\" "
      "SillHeight=\"90\" HeadHeight=\"240\" VerticalAlignment=\"0\"/>"
      "<PositionAlongWall>1</PositionAlongWall><AutomaticOffset>15</AutomaticOffset>"
      "</QorDbWindowAssembly>");
  ASSERT_NE(tool, nullptr);
  const QorGridElementSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  const struct {
    const char* name;
    DISPID id;
    double value;
  } cases[] = {
      {"height", kQorGridElementHeight, 1500.0},
      {"start mitre", kQorGridElementStartMiter, 0.25},
      {"sill", kQorWindowAssemblySillHeight, 900.0},
      {"head", kQorWindowAssemblyHeadHeight, 2400.0},
      {"vertical alignment", kQorWindowAssemblyVerticalAlignment, 0.0},
      {"position along the wall", kQorWindowAssemblyPositionAlongWall, 1.0},
      {"automatic offset", kQorWindowAssemblyAutomaticOffset, 150.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(settings->realProperty(c.id), c.value) << c.name;
}

// The two placing choices are whole numbers whatever form they were saved in.
TEST_F(QorToolWindowAssemblyTest, ThePlacingChoicesAreReadBackAsWholeNumbers)
{
  // The fraction is cut off, not rounded: 1.7 is saved as 1, where rounding would give 2. The text
  // loses its decimal part too, so 1.0 is written as 1.
  const struct {
    const char* name;
    const char* assembly;
    const char* saved;
  } cases[] = {
      {"a real vertical alignment",
       "<QorDbWindowAssembly><Dimension VerticalAlignment=\"1.0\"/></QorDbWindowAssembly>",
       "<QorDbWindowAssembly><Dimension VerticalAlignment=\"1\"/></QorDbWindowAssembly>"},
      {"a real position along the wall",
       "<QorDbWindowAssembly><PositionAlongWall>1.7</PositionAlongWall></QorDbWindowAssembly>",
       "<QorDbWindowAssembly><PositionAlongWall>1</PositionAlongWall></QorDbWindowAssembly>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IKymoTool* tool = loadTool(c.assembly);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(savedAssembly(tool), c.saved);
    kytcPalette().clear();
  }
}

// A new tool shows the assembly the add command would start from: the
// command's last-used sizes and placing, not the bare element's.
TEST_F(QorToolWindowAssemblyTest, ANewToolShowsWhatTheAddCommandWouldStartFrom)
{
  // An empty Data element names no value, so whatever the settings show comes from the tool's
  // defaults.
  IKymoTool* tool = loadTool("");
  ASSERT_NE(tool, nullptr);
  const QorGridElementSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  // The expected values are read from a prompt set up in the same drawing and not written as
  // literals, so tool and command are compared under the same last-used values.
  QorUiPromptWinAssemblyCreateEx prompt;
  prompt.initialize(false);
  const struct {
    const char* name;
    DISPID id;
    double value;
  } cases[] = {
      {"height", kQorGridElementHeight, prompt.startElement()->height()},
      {"width", kQorGridElementWidth, prompt.startElement()->width()},
      {"sill", kQorWindowAssemblySillHeight, prompt.sillHeight()},
      {"head", kQorWindowAssemblyHeadHeight, prompt.headHeight()},
      {"vertical alignment", kQorWindowAssemblyVerticalAlignment, double(prompt.sillMode())},
      {"position along the wall", kQorWindowAssemblyPositionAlongWall, double(prompt.insertMode())},
      {"automatic offset", kQorWindowAssemblyAutomaticOffset, prompt.insertOffset()},
  };
  // The loop below would also pass if tool and prompt were wrong in the same way, so the height is
  // pinned to a number of its own first.
  EXPECT_EQ(settings->realProperty(kQorGridElementHeight), 1500.0) << "the command's own height";
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(settings->realProperty(c.id), c.value) << c.name;
}

// The add command's prompt takes the tool's placing values.
TEST_F(QorToolWindowAssemblyTest, TheAddCommandsPromptTakesTheToolsPlacing)
{
  // With alignment 1 the sill given, 900, is used as it is. With alignment 0 the head holds the
  // assembly and the XML names no sill, so the prompt works it out as head less height: 2700 -
  // 1500 = 1200.
  const struct {
    const char* name;
    const char* assembly;
    int insertMode, sillMode;
    double offset, sill;
  } cases[] = {
      {"held by its sill at the cursor",
       "<Dimension Height=\"1500\" SillHeight=\"900\" VerticalAlignment=\"1\"/>"
       "<PositionAlongWall>1</PositionAlongWall><AutomaticOffset>40</AutomaticOffset>",
       1, 1, 40.0, 900.0},
      {"held by its head by the thirds",
       "<Dimension Height=\"1500\" HeadHeight=\"2700\" VerticalAlignment=\"0\"/>"
       "<PositionAlongWall>0</PositionAlongWall><AutomaticOffset>300</AutomaticOffset>",
       0, 0, 300.0, 1200.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units><QorDbWindowAssembly>") + c.assembly +
                               "</QorDbWindowAssembly>");
    ASSERT_NE(tool, nullptr);
    // The prompt finds the tool through its document, so this has to come before initialize().
    ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK);
    QorUiPromptWinAssemblyCreateEx prompt;
    prompt.initialize(true);
    EXPECT_EQ(prompt.insertMode(), c.insertMode);
    EXPECT_EQ(prompt.sillMode(), c.sillMode);
    EXPECT_DOUBLE_EQ(prompt.insertOffset(), c.offset);
    EXPECT_DOUBLE_EQ(prompt.sillHeight(), c.sill);
    // Taken back before the palette is cleared, so the document does not keep the tool of a
    // finished case.
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
  }
}

// A selected assembly dropped on the tool gives its sizes, mitres and
// heights and an automatic offset of 0; how it is placed along a wall and
// which height holds it stay the tool's.
TEST_F(QorToolWindowAssemblyTest, ADroppedAssemblyGivesItsHeightsAndNoOffset)
{
  auto made = std::make_unique<QorDbWindowAssembly>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(made->setWidth(1300.0), Kymo::eOk);
  ASSERT_EQ(made->setHeight(1400.0), Kymo::eOk);
  // The z of the location is the sill height. With the height of 1400 set above, the head expected
  // from the drop is 800 + 1400 = 2200.
  ASSERT_EQ(made->setLocation({0, 0, 800.0}), Kymo::eOk);
  made->assemblyImp()->setStartMiterAngle(true, 0.2);
  const KyDbObjectId id = add(std::move(made));
  // The tool starts with values the drop must treat differently: the offset of 150 has to become
  // 0, while alignment 0 and position 1 have to survive.
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWindowAssembly><Dimension "
                             "VerticalAlignment=\"0\"/><PositionAlongWall>1</PositionAlongWall>"
                             "<AutomaticOffset>150</AutomaticOffset></QorDbWindowAssembly>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  // The drop changes the tool in place, so the pointer from loadTool() stays in use, and the
  // settings are fetched afterwards to see the new values.
  ASSERT_EQ(kytcPalette().drop(1, kytcObjectDrag(drawing(), {id}), effect), S_OK);
  const QorGridElementSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  const struct {
    const char* name;
    DISPID id;
    double value;
  } cases[] = {
      {"width", kQorGridElementWidth, 1300.0},
      {"height", kQorGridElementHeight, 1400.0},
      {"start mitre", kQorGridElementStartMiter, 0.2},
      {"sill", kQorWindowAssemblySillHeight, 800.0},
      {"head", kQorWindowAssemblyHeadHeight, 2200.0},
      {"automatic offset", kQorWindowAssemblyAutomaticOffset, 0.0},
      {"vertical alignment kept", kQorWindowAssemblyVerticalAlignment, 0.0},
      {"position along the wall kept", kQorWindowAssemblyPositionAlongWall, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(settings->realProperty(c.id), c.value) << c.name;
  // The loaded XML named no sill height, so finding one shows that a value set by a drop is
  // written from then on. The offset of 0 has to be written as well, not left out as if it were
  // unset.
  const std::string saved = savedAssembly(tool);
  EXPECT_NE(saved.find("SillHeight=\"800\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("<AutomaticOffset>0</AutomaticOffset>"), std::string::npos) << saved;
}

// One width that can't be read as a number makes the whole load fail, with a reason that contains
// "refused". The file is written here and not by loadTool(), which would report the refusal as a
// test failure.
TEST_F(QorToolWindowAssemblyTest, ASizeThatIsNoNumberRefusesTheTool)
{
  const std::filesystem::path file = folder() / "damaged.xml";
  std::ofstream(file) << "<ToolPalette Name=\"Damaged\"><Tool "
                         "ID=\"{0A1B2C3D-0000-4000-8000-0000000000A2}\"><Name>Assembly</Name>"
                         "<StockToolRef idValue=\""
                      << kyGuidText(kQorWindowAssemblyToolClass)
                      << "\"/><Data><QorDbWindowAssembly><Dimension Width=\"wide\"/>"
                         "</QorDbWindowAssembly></Data></Tool></ToolPalette>";
  std::string why;
  EXPECT_FALSE(kytcPalette().load(file, why));
  EXPECT_NE(why.find("refused"), std::string::npos) << why;
}

TEST_F(QorToolWindowAssemblyTest, ClickedTheToolTypesTheAddCommandInItsDrawing)
{
  IKymoTool* tool =
      loadTool("<QorDbWindowAssembly><Dimension Width=\"1800\"/></QorDbWindowAssembly>");
  ASSERT_NE(tool, nullptr);
  // Executing the tool does not run the command itself. It queues the command's text on the
  // document, and the closing newline enters it as if typed.
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDoorWinAssemblyAdd\n");
}

TEST_F(QorToolWindowAssemblyTest, AToolWithNoDrawingToTypeInSaysItDidNotRun)
{
  IKymoTool* tool = loadTool("");
  ASSERT_NE(tool, nullptr);
  // The tool is loaded while a drawing is open and the drawings are closed only now, so execute()
  // has no document to type into and must report failure.
  kyDocManagerPtr()->closeAll();
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL);
}

// The add command the tool started takes its values: only the point is asked.
TEST_F(QorToolWindowAssemblyTest, TheAssembliesTheToolAddsTakeItsStyleAndSizes)
{
  const KyDbObjectId arched = addStyle(drawing(), "Arched");
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWindowAssembly><Style>Arched</Style>"
                             "<Dimension Width=\"1800\" Height=\"1500\" Rise=\"300\"/>"
                             "</QorDbWindowAssembly>");
  ASSERT_NE(tool, nullptr);
  // The pending tool is set directly, so the command can be run here without going through
  // execute() and its queued text.
  ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK);
  // Just one answer, the point, has content. The style and sizes checked below therefore can't
  // have come from the answers.
  const std::string said = runCommand("QorDoorWinAssemblyAdd", {"", "0,0", "", ""});
  const std::vector<KyDbObjectId> made = assemblies();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> assembly(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(assembly->styleId(), arched) << said;
  EXPECT_EQ(assembly->width(), 1800.0);
  EXPECT_EQ(assembly->height(), 1500.0);
  EXPECT_EQ(assembly->rise(), 300.0);
}

// A free assembly the tool's command adds stands at the tool's sill, with its mitres.
TEST_F(QorToolWindowAssemblyTest, TheAssembliesTheToolAddsStandAtItsSillWithItsMitres)
{
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWindowAssembly><Dimension Height=\"1500\" "
                             "StartMiter=\"0.25\" SillHeight=\"900\" VerticalAlignment=\"1\"/>"
                             "</QorDbWindowAssembly>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK);
  const std::string said = runCommand("QorDoorWinAssemblyAdd", {"", "0,0", "", ""});
  const std::vector<KyDbObjectId> made = assemblies();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> assembly(made[0], KyDbOpenMode::eForRead);
  // The point typed was 0,0 with no height, so the z of 900 comes from the tool's sill height.
  EXPECT_EQ(assembly->location().z, 900.0) << said;
  double angle = 0.0;
  // The result tells whether the assembly has a start mitre at all, and the angle is written only
  // through the argument, so both are checked.
  ASSERT_TRUE(assembly->assemblyImp()->startMiterAngle(angle));
  EXPECT_EQ(angle, 0.25);
}

// A dropped style gives the tool the sizes its rules prescribe, no others.
TEST_F(QorToolWindowAssemblyTest, ADroppedStyleGivesOnlyTheSizesItsRulesPrescribe)
{
  // Bit 0x1 prescribes the height, 0x2 the width and 0x4 the rise, which is not the order in which
  // addStyle() passes the sizes. For 0x2 the width becomes the style's 1111, while the tool keeps
  // its height of 2000 and rise of 100.
  const struct {
    const char* name;
    int rules;
    double width, height, rise;
  } cases[] = {
      {"no rules", 0, 1000.0, 2000.0, 100.0},      {"height (0x1)", 0x1, 1000.0, 2222.0, 100.0},
      {"width (0x2)", 0x2, 1111.0, 2000.0, 100.0}, {"rise (0x4)", 0x4, 1000.0, 2000.0, 333.0},
      {"all three", 0x7, 1111.0, 2222.0, 333.0},
  };
  const QorStyleRegisterData* kind = nullptr;
  // Goes through the register by index for the row whose dictionary holds window-assembly styles.
  // The dropped item needs that row to say what kind of style it is.
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr;
        qorStyleRegister().getRegistration(i, row) &&
        row->dictionaryName() == QorDictWindowAssemblyStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Styles of earlier cases stay in the drawing, so each case gets a name of its own, from
    // Ruled0 to Ruled7.
    const std::string name = std::string("Ruled") + std::to_string(c.rules);
    addStyle(drawing(), name.c_str(), c.rules);
    IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWindowAssembly><Dimension Width=\"1000\" "
                               "Height=\"2000\" Rise=\"100\"/></QorDbWindowAssembly>");
    ASSERT_NE(tool, nullptr);
    QorStyleDropData data;
    data.addItem(QorStyleDropDataItem(name.c_str(), drawing(), kind, name.c_str()));
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
    const QorGridElementSettings* settings = settingsOf(tool);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->textProperty(kQorGridElementStyleName), name);
    EXPECT_EQ(settings->realProperty(kQorGridElementWidth), c.width);
    EXPECT_EQ(settings->realProperty(kQorGridElementHeight), c.height);
    EXPECT_EQ(settings->realProperty(kQorGridElementRise), c.rise);
    kytcPalette().clear();
  }
}

TEST_F(QorToolWindowAssemblyTest, ItsMenuTurnsSelectedOpeningsIntoAssemblies)
{
  IKymoTool* tool = loadTool("");
  ASSERT_NE(tool, nullptr);
  const UINT entry = menuEntry(tool, 6912);
  ASSERT_NE(entry, 0u) << "the openings entry is on the tool's menu";
  // The entry is invoked by the id found from its text. Like a click on the tool, it only queues a
  // command on the document, here the one that converts openings.
  EXPECT_EQ(tool->invokeContextCommand(entry, kytcPalette().window()), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDoorWinAssemblyConvertOpenings\n");
}

// The sizes a dropped style prescribes go with the tool when it is saved,
// though its XML did not name them before.
TEST_F(QorToolWindowAssemblyTest, TheSizesADroppedStylePrescribesAreSavedWithTheTool)
{
  const QorStyleRegisterData* kind = nullptr;
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr;
        qorStyleRegister().getRegistration(i, row) &&
        row->dictionaryName() == QorDictWindowAssemblyStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  // The rules 0x1 and 0x4 prescribe height and rise but not width. The XML below names just a
  // width of 1000, so the drop has to add the height of 2222 and the rise of 333 and leave the
  // width alone, although the style holds 1111.
  addStyle(drawing(), "Ruled", 0x1 | 0x4);
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbWindowAssembly><Dimension Width=\"1000\"/>"
                             "</QorDbWindowAssembly>");
  ASSERT_NE(tool, nullptr);
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("Ruled", drawing(), kind, "Ruled"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  const std::string saved = savedAssembly(tool);
  EXPECT_NE(saved.find("Height=\"2222\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Rise=\"333\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Width=\"1000\""), std::string::npos) << saved;
}

} // namespace
