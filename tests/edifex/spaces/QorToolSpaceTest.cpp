// QorToolSpaceTest.cpp - the space tool on a palette: what its XML keeps and
// gives back, the style it brings from the drawing it names (and the damaged
// drawing it refuses), and what clicking it or its menu entries types in the
// drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "KyDbPolyline.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbSpace.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorRegDefs.h"
#include "QorSpaceAutomation.h"
#include "QorSpaces.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolSpace.h"

namespace {

// Follows a space tool from palette XML to the spaces it makes. Tests load a tool with loadTool(),
// feed it further XML, a dropped drawing or a dragged style, and read the result through
// settingsOf() or savedSpace(). Others click the tool or a menu entry, take the command text it
// queued, run the command themselves and measure the spaces found in the drawing. Helper drawings
// are saved and closed first, so the tool has to read them from their files. Palette and document
// manager are shared, so tests clear the one and bring mDocument back to the front in the other.
class QorToolSpaceTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    std::filesystem::create_directories(folder());
  }
  void TearDown() override
  {
    // The tools go first, while the test's drawing and folder still exist.
    kytcPalette().clear();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  static std::filesystem::path folder()
  {
    // The process id keeps parallel runs apart, and the name differs from the boundary tool test's
    // folder, so neither deletes the other's files.
    return std::filesystem::temp_directory_path() /
           ("qor-space-tool-test-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one space tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "spaces.xml";
    // The temporary stream closes at the end of the statement, so load() sees a complete file.
    // Tests that load several tools reuse the name, and each call replaces the contents.
    std::ofstream(file) << "<ToolPalette Name=\"Spaces\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E1}\"><Name>Space</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorSpaceToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      // A palette that does not load fails the test with the palette's own reason; callers stop on
      // the null with ASSERT_NE.
      ADD_FAILURE() << why;
      return nullptr;
    }
    return kytcPalette().entry(1)->tool;
  }
  static QorToolSpace* spaceTool(IKymoTool* tool)
  {
    // Unchecked casts that rely on loadTool() having named the space tool's class in the XML.
    return static_cast<QorToolSpace*>(static_cast<QorToolBase*>(tool));
  }
  /// The "QorDbSpace" element the tool writes, as text; empty without one.
  static std::string savedSpace(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    // The tool writes into a bare Data element, as the palette file has it, and the space element
    // is then picked out by name. Whatever else the tool saves is not compared.
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    if (pugi::xml_node space = node.child("QorDbSpace"))
      space.print(text, "", pugi::format_raw);
    return text.str();
  }
  static QorSpaceSettings* settingsOf(IKymoTool* tool)
  {
    // The reference taken here ends with the function, so the returned pointer is good while the
    // tool itself keeps the settings. Tests therefore ask again after a load or a drop.
    CComPtr<IUnknown> held;
    spaceTool(tool)->propertyStateInterface(held, false);
    return qorSpaceSettingsOf(held);
  }
  // Returns nothing because ASSERT_TRUE leaves the function with a plain return. A failure there
  // ends this helper but not the test that called it.
  static void addStyle(KyDbDatabase* db, const char* name)
  {
    QorDictSpaceStyle styles(db);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
  }
  static bool drawingHasStyle(KyDbDatabase* db, const char* name)
  {
    QorDictSpaceStyle styles(db);
    // The first test guards the second: a drawing whose style dictionary is not valid counts as
    // lacking the style.
    return styles.isValid(true) && styles.has(name);
  }
  /// A saved drawing with a space style of that name.
  std::string drawingWithStyle(const char* file, const char* style)
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    addStyle(other->database(), style);
    const std::string path = (folder() / file).string();
    EXPECT_EQ(other->database()->saveAs(path), Kymo::eOk);
    // Closed before the path is returned, so a tool that names this drawing finds it as a file and
    // not as an open document.
    kyDocManagerPtr()->closeDocument(other);
    // Puts the test's own drawing in front again, since tools and commands work with the current
    // drawing.
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
  /// A saved drawing holding one 3000 x 2000 space of the style (made
  /// unless it is the standard one) and height.
  std::string drawingWithSpace(const char* file, const char* style, double height)
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    KyDbDatabase* db = other->database();
    QorDictSpaceStyle styles(db);
    EXPECT_TRUE(styles.isValid());
    // Standard is already there and is used as it is; a name such as Office is added first.
    if (!styles.has(style))
      addStyle(db, style);
    KyDbObjectId styleId;
    EXPECT_EQ(styles.getAt(style, styleId), Kymo::eOk);
    QorGeProfile outline;
    // Four corners without repeating the first; the ring encloses 3000 x 2000 = 6,000,000 square
    // units.
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
    auto space = std::make_unique<QorDbSpace>();
    space->setDatabaseDefaults(db);
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(space->setStyleId(styleId), Kymo::eOk);
    EXPECT_EQ(space->setHeight(height), Kymo::eOk);
    KyDbObjectId id;
    // The drawing takes over the space, so the pointer is empty after this call.
    EXPECT_EQ(qorAppendToCurrentSpaceOf(std::move(space), id, db), Kymo::eOk);
    const std::string path = (folder() / file).string();
    EXPECT_EQ(db->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
  /// The item of the tool's menu (kind 0 unless told) with that text; 0 without one.
  static UINT menuItem(IKymoTool* tool, unsigned text, std::int32_t kind = 0)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    const HRESULT built = tool->buildContextMenu(kind, menu, 300, 999, &extra);
    // Other kinds of menu are let through unchecked, as a caller may want to see that an entry is
    // missing from them.
    if (kind == 0)
      EXPECT_EQ(built, S_OK);
    UINT found = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      // Cleared for each item, so an item without text cannot match on the text of the one before.
      char shown[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), shown, sizeof shown, MF_BYPOSITION);
      if (shown == qorEdifexText(text))
        found = GetMenuItemID(menu, i);
    }
    DestroyMenu(menu);
    return found;
  }
  KyDbObjectIdArray spaces() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // A space is recognised by whether it opens as one; other objects give an empty guard and are
    // passed over.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSpace> each(it.objectId(), KyDbOpenMode::eForRead); each)
        found.push_back(it.objectId());
    return found;
  }
};

// The values agree with one another: 5000 x 4000 mm is 20,000,000 square millimetres, which is the
// Area of 20 in square metres. Save order and number format are followed too, since the string is
// compared whole.
constexpr const char* kEveryValue =
    "<QorDbSpace><Style>Office</Style><ComponentDimension Height=\"3100\" FloorThickness=\"200\" "
    "CeilingThickness=\"150\" HeightAboveCeiling=\"400\"/><ActualDimensions Area=\"20\" "
    "Length=\"5000\" Width=\"4000\" SpecifyOnScreen=\"1\" Constrain=\"2\"/></QorDbSpace>";

// What a tool's XML names comes back from a save as it was given; the area
// is the tool's even when the XML leaves it out (the prompt's 1200 square).
TEST_F(QorToolSpaceTest, SavingWhatWasLoadedGivesTheSameValues)
{
  // The XML names the style without a source drawing, so the style has to be in the test's drawing
  // beforehand.
  addStyle(drawing(), "Office");
  struct Case {
    const char* name;
    const char* loaded;
    const char* saved;
  } cases[] = {
      {"every value", kEveryValue, kEveryValue},
      {"heights only: the area is still written",
       "<QorDbSpace><ComponentDimension Height=\"2800\"/></QorDbSpace>",
       "<QorDbSpace><ComponentDimension Height=\"2800\"/><ActualDimensions Area=\"1.44\"/>"
       "</QorDbSpace>"},
      {"size given off screen",
       "<QorDbSpace><ActualDimensions SpecifyOnScreen=\"0\"/></QorDbSpace>",
       "<QorDbSpace><ActualDimensions Area=\"1.44\" SpecifyOnScreen=\"0\"/></QorDbSpace>"},
  };
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + c.loaded);
    ASSERT_NE(tool, nullptr) << c.name;
    EXPECT_EQ(savedSpace(tool), c.saved) << c.name;
    // Empties the palette so that entry 1 is the next case's tool.
    kytcPalette().clear();
  }
}

// A value the user told the tool not to carry stays out of its XML, the
// style's name among them; the others are written as before.
TEST_F(QorToolSpaceTest, AValueNotCarriedIsLeftOutOfTheXml)
{
  addStyle(drawing(), "Office");
  IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + kEveryValue);
  ASSERT_NE(tool, nullptr);
  CComPtr<IUnknown> held;
  ASSERT_TRUE(spaceTool(tool)->propertyStateInterface(held, false));
  CComPtr<IKyPiPropertyState> state = kyComQuery<IKyPiPropertyState>(held);
  ASSERT_TRUE(state);
  // One value from each of the three elements. Style has nothing left without its name, so that
  // element disappears, while the other two keep their remaining attributes.
  for (DISPID id : {kQorSpaceHeight, kQorSpaceStyleName, kQorSpaceWidth})
    ASSERT_EQ(state->SetNotCarried(CComVariant(std::int32_t(id)), 1), S_OK);
  EXPECT_EQ(savedSpace(tool),
            "<QorDbSpace><ComponentDimension FloorThickness=\"200\" CeilingThickness=\"150\" "
            "HeightAboveCeiling=\"400\"/><ActualDimensions Area=\"20\" Length=\"5000\" "
            "SpecifyOnScreen=\"1\" Constrain=\"2\"/></QorDbSpace>");
}

TEST_F(QorToolSpaceTest, LengthsAreKeptInTheXmlsUnitAndTheAreaInTheDrawingsAreaUnit)
{
  // No Area is given, so it has to follow from the sides: 5 m and 4 m become 5000 and 4000, and
  // their product is converted to the drawing's area unit.
  IKymoTool* tool = loadTool("<Units>m</Units><QorDbSpace><ComponentDimension Height=\"3\"/>"
                             "<ActualDimensions Length=\"5\" Width=\"4\"/></QorDbSpace>");
  ASSERT_NE(tool, nullptr);
  QorSpaceSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceHeight), 3000.0) << "metres read in millimetres";
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceWidth), 4000.0);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceArea),
                   QorDbSpaceStyle::areaInDisplayUnits(5000.0 * 4000.0, drawing()));
}

TEST_F(QorToolSpaceTest, AValueThatIsNoNumberRefusesTheLoadAndAValueTheSpaceRefusesIsSaid)
{
  // This load sets the height to 2800 and says nothing of the floor thickness. Both cases below
  // then work on this one tool.
  IKymoTool* tool = loadTool("<Units>mm</Units><QorDbSpace><ComponentDimension Height=\"2800\"/>"
                             "</QorDbSpace>");
  ASSERT_NE(tool, nullptr);
  struct Case {
    const char* name;
    const char* attribute;
    const char* value;
    bool loads;
  } cases[] = {
      {"a height that is no number", "Height", "tall", false},
      {"a negative floor thickness", "FloorThickness", "-5", true},
  };
  // The new space's own, from the last-used values of the add command.
  const double floorThickness = settingsOf(tool)->realProperty(kQorSpaceFloorThickness);
  for (const Case& c : cases) {
    // Built in memory and given straight to load(), which shows the tool's own result; loadTool()
    // would report on the whole palette.
    pugi::xml_document document;
    pugi::xml_node data = document.append_child("Data");
    data.append_child("Units").text().set("mm");
    // append_child() returns the new element, so ComponentDimension ends up inside QorDbSpace and
    // the attribute on ComponentDimension.
    data.append_child("QorDbSpace")
        .append_child("ComponentDimension")
        .append_attribute(c.attribute) = c.value;
    // The two bad values differ in their effect on the load: "tall" makes it fail, while -5 lets
    // it succeed and is not taken. Either way the height stays 2800 and the floor thickness stays
    // what it was.
    EXPECT_EQ(SUCCEEDED(tool->load(data)), c.loads) << c.name;
    EXPECT_EQ(settingsOf(tool)->realProperty(kQorSpaceHeight), 2800.0) << c.name;
    EXPECT_EQ(settingsOf(tool)->realProperty(kQorSpaceFloorThickness), floorThickness) << c.name;
  }
}

// A style the tool's drawing lacks comes from the drawing named by "ref".
TEST_F(QorToolSpaceTest, AStyleOfAnotherDrawingIsBroughtInAndItsDrawingIsKept)
{
  const std::string source = drawingWithStyle("styles.qdf", "Office");
  IKymoTool* tool =
      loadTool("<QorDbSpace><Style ref=\"" + source + "\">Office</Style></QorDbSpace>");
  ASSERT_NE(tool, nullptr);
  // The style is there as soon as the tool has loaded, before anything has clicked it.
  EXPECT_TRUE(drawingHasStyle(drawing(), "Office"));
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorSpaceStyleName), "Office");
  // The source may be stored in another form than a plain path, so it is turned into a local path
  // before the comparison.
  EXPECT_EQ(qorToolLocalPath(spaceTool(tool)->styleSource()), source);
  const std::string saved = savedSpace(tool);
  EXPECT_NE(saved.find("ref="), std::string::npos) << saved;
  // Saving must not change the tool, or the stored source would drift with every save of the
  // palette.
  EXPECT_EQ(savedSpace(tool), saved) << "a second save writes the same";
}

// A damaged or missing drawing gives no style: the tool is refused, the
// tool's drawing keeps what it had and the file is only read.
TEST_F(QorToolSpaceTest, ADamagedStyleDrawingIsRefusedAndNothingIsLost)
{
  struct Case {
    const char* name;
    const char* contents; // null: no file
  } cases[] = {
      {"a damaged drawing", "QDF9 not a drawing \x01\x02"},
      {"a drawing cut short", "QDF"},
      {"no file at all", nullptr},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder() / "damaged.qdf";
    // The cases share one file name. Without this the last case, which wants no file, would find
    // the one of the case before.
    std::filesystem::remove(file);
    if (c.contents)
      std::ofstream(file, std::ios::binary) << c.contents;
    // A first tool of the standard style gives the drawing its space styles.
    loadTool("<QorDbSpace><Style>Standard</Style></QorDbSpace>");
    kytcPalette().clear();
    // Taken after the standard tool has loaded, so that the style dictionary it brings in does not
    // count as a change made by the damaged drawing.
    const std::string before = dxf();
    IKymoTool* tool =
        loadTool("<QorDbSpace><Style ref=\"" + file.string() + "\">Office</Style></QorDbSpace>");
    // The palette still loads and lists the tool; the refusal shows when the tool is clicked.
    ASSERT_NE(tool, nullptr) << c.name;
    EXPECT_FALSE(drawingHasStyle(drawing(), "Office")) << c.name;
    // The answer has to be waiting before execute() puts up the message.
    KyWinScript().answer("ok"); // the warning that the tool could not take its settings
    EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT) << c.name;
    EXPECT_FALSE(mDocument->hasQueuedText()) << c.name << ": " << mDocument->takeQueuedText();
    EXPECT_EQ(dxf(), before) << c.name;
    if (c.contents) {
      // Read back in binary and compared byte for byte, to show that the attempt did not write to
      // the damaged file.
      std::ifstream in(file, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.contents) << c.name;
    }
    kytcPalette().clear();
  }
}

TEST_F(QorToolSpaceTest, AStyleTheDrawingHasNeedsNoOtherDrawing)
{
  addStyle(drawing(), "Office");
  // No file of this name is made. The tool has to find the style in the drawing and run, where the
  // damaged drawings above gave E_ABORT.
  const std::string missing = (folder() / "gone.qdf").string();
  IKymoTool* tool =
      loadTool("<QorDbSpace><Style ref=\"" + missing + "\">Office</Style></QorDbSpace>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorSpaceStyleName), "Office");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
}

// A dropped drawing's space gives the tool its values; its style names the
// drawing as its source, unless it is the style every drawing has.
TEST_F(QorToolSpaceTest, ADroppedSpaceGivesItsValuesAndItsStylesDrawing)
{
  struct Case {
    const char* name;
    const char* style;
    bool sourced;
  } cases[] = {
      {"a style of its own", "Office", true},
      {"the standard style", "Standard", false},
  };
  for (const Case& c : cases) {
    const std::string file = drawingWithSpace("dropped.qdf", c.style, 3300.0);
    // The data has no space element, so the values checked below have to come from the drop.
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr) << c.name;
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK) << c.name;
    // For Standard the source must be empty, so the tool does not depend on the dropped file for a
    // style that is in the drawing anyway.
    EXPECT_EQ(qorToolLocalPath(spaceTool(tool)->styleSource()), c.sourced ? file : "") << c.name;
    EXPECT_EQ(settingsOf(tool)->textProperty(kQorSpaceStyleName), c.style) << c.name;
    EXPECT_EQ(settingsOf(tool)->realProperty(kQorSpaceHeight), 3300.0) << c.name;
    EXPECT_EQ(settingsOf(tool)->realProperty(kQorSpaceLength), 3000.0) << c.name;
    EXPECT_TRUE(drawingHasStyle(drawing(), c.style)) << c.name;
    kytcPalette().clear();
    // The next case saves its own drawing under the same name.
    std::filesystem::remove(file);
  }
}

// A dropped drawing's space gives the tool each of its sizes, heights and
// thicknesses; the area follows from its sides.
TEST_F(QorToolSpaceTest, ADroppedSpaceGivesEverySizeAndThickness)
{
  // Built by hand because drawingWithSpace() sets a height but no thicknesses. All the values are
  // different, so two that were swapped would be noticed.
  KyApDocument* other = kyDocManagerPtr()->newDocument("sized.qdf");
  KyDbDatabase* db = other->database();
  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
  auto made = std::make_unique<QorDbSpace>();
  made->setDatabaseDefaults(db);
  ASSERT_EQ(made->setProfile(outline), Kymo::eOk);
  ASSERT_EQ(made->setHeight(3300), Kymo::eOk);
  ASSERT_EQ(made->setFloorThickness(220), Kymo::eOk);
  ASSERT_EQ(made->setCeilingThickness(70), Kymo::eOk);
  ASSERT_EQ(made->setHeightAboveCeiling(900), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(made), id, db), Kymo::eOk);
  const std::string file = (folder() / "sized.qdf").string();
  ASSERT_EQ(db->saveAs(file), Kymo::eOk);
  // The drop below must read the saved file, and the test's drawing must be the current one when
  // it happens.
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);

  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
  const struct {
    const char* name;
    DISPID id;
    double value;
  } given[] = {
      {"height", kQorSpaceHeight, 3300},
      {"floor thickness", kQorSpaceFloorThickness, 220},
      {"ceiling thickness", kQorSpaceCeilingThickness, 70},
      {"height above ceiling", kQorSpaceHeightAboveCeiling, 900},
      {"length", kQorSpaceLength, 3000},
      {"width", kQorSpaceWidth, 2000},
  };
  for (const auto& value : given)
    EXPECT_DOUBLE_EQ(settingsOf(tool)->realProperty(value.id), value.value) << value.name;
  // 3000 x 2000 = 6,000,000 square units, converted as the drawing shows areas. The small
  // tolerance allows for rounding in the conversion.
  EXPECT_NEAR(settingsOf(tool)->realProperty(kQorSpaceArea),
              QorDbSpaceStyle::areaInDisplayUnits(3000.0 * 2000.0, drawing()), 1e-9);
}

// A space style dragged onto the tool names it with the drawing it came
// from, which the tool's XML then keeps.
TEST_F(QorToolSpaceTest, ADroppedStyleNamesItsDrawing)
{
  addStyle(drawing(), "Office");
  const std::string file = (folder() / "current.qdf").string();
  // Gives the drawing a file of its own, which the style can then name as its source.
  ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  const QorStyleRegisterData* kind = nullptr;
  // Looks the kind up by its dictionary name, so the test does not depend on the order in which
  // style kinds are registered.
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i) {
    const QorStyleRegisterData* each = nullptr;
    qorStyleRegister().getRegistration(i, each);
    if (each && each->dictionaryName() == QorDictSpaceStyle::kName)
      kind = each;
  }
  ASSERT_NE(kind, nullptr) << "space styles are dragged as styles";
  QorStyleDropData data;
  // The item carries the open drawing itself; the path expected below is the one that drawing was
  // just saved under.
  data.addItem(QorStyleDropDataItem("Office", drawing(), kind, "Office"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorSpaceStyleName), "Office");
  EXPECT_EQ(qorToolLocalPath(spaceTool(tool)->styleSource()), std::filesystem::absolute(file));
  const std::string saved = savedSpace(tool);
  EXPECT_NE(saved.find("ref="), std::string::npos) << saved;
  EXPECT_NE(saved.find(">Office</Style>"), std::string::npos) << saved;
}

TEST_F(QorToolSpaceTest, ClickingTheToolTypesTheAddCommandInItsDrawing)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(static_cast<QorToolBase*>(tool)->isA()->name(), "QorToolSpace");
  // Checked through the run-time class description, which has to state the base class correctly
  // for code that asks by class.
  EXPECT_TRUE(static_cast<QorToolBase*>(tool)->isA()->isDerivedFrom(QorToolCellLayout::desc()));
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSpaceAdd\n");
}

TEST_F(QorToolSpaceTest, AToolWithNoDrawingToTypeInSaysItDidNotRun)
{
  // Closes the test's own drawing as well, so mDocument must not be used after this. The tool has
  // to load without a drawing and fail when it is clicked.
  kyDocManagerPtr()->closeAll();
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL);
}

// The spaces the add command places after the tool ran take its values.
TEST_F(QorToolSpaceTest, SpacesAddedAfterTheToolRanTakeItsStyleAndSize)
{
  addStyle(drawing(), "Office");
  IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + kEveryValue);
  ASSERT_NE(tool, nullptr);
  // Running the tool is what hands its values to the add command; loading it is not relied on for
  // that.
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_EQ(mDocument->takeQueuedText(), "QorSpaceAdd\n");
  // The point is the only answer with content; the empty ones accept what is offered, so the size
  // stays the tool's.
  runCommand("-QorSpaceAdd", {"0,0", "", ""});
  const KyDbObjectIdArray made = spaces();
  ASSERT_EQ(made.size(), 1u);
  KyDbOpenGuard<QorDbSpace> space(made.front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(space);
  EXPECT_EQ(space->height(), 3100.0);
  // 5000 x 4000 = 20,000,000, here in square drawing units and not in the unit of the XML's Area.
  EXPECT_NEAR(space->area(), 5000.0 * 4000.0, 1e-6);
  std::string style;
  // A space refers to its style by id, so the name is looked up in the dictionary that owns the
  // style.
  qorGetNameInOwnerDictionary(space->styleId(), style);
  EXPECT_EQ(style, "Office");
}

// The menu's entries type the conversions, which then take the tool's values.
TEST_F(QorToolSpaceTest, TheMenuEntriesConvertLineworkAndPolygonsWithTheToolsValues)
{
  addStyle(drawing(), "Office");
  IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + kEveryValue);
  ASSERT_NE(tool, nullptr);
  // Both ids are from menus that are gone by the time they are used; the tool has to understand
  // them without the menu.
  const UINT polygon = menuItem(tool, 6905);
  const UINT linework = menuItem(tool, 6913);
  ASSERT_NE(polygon, 0u);
  ASSERT_NE(linework, 0u);
  ASSERT_EQ(tool->invokeContextCommand(polygon, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSpaceToolToQorPolygon\n");
  ASSERT_EQ(tool->invokeContextCommand(linework, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSpaceToolToLinework\n");
  auto polyline = std::make_unique<KyDbPolyline>();
  const KyGePoint2d corners[] = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
  for (unsigned i = 0; i < std::size(corners); ++i)
    polyline->addVertexAt(i, corners[i]);
  // The closing side is made by this flag, as the first corner is not repeated among the vertices.
  polyline->setClosed(true);
  const KyDbObjectId source = add(std::move(polyline));
  // The polyline is picked by its handle, and the empty answer ends the selection.
  runCommand("QorSpaceToolToLinework", {source.handle().text(), ""});
  const KyDbObjectIdArray made = spaces();
  ASSERT_EQ(made.size(), 1u);
  KyDbOpenGuard<QorDbSpace> space(made.front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(space);
  EXPECT_EQ(space->height(), 3100.0);
  EXPECT_EQ(space->floorThickness(), 200.0);
  // 3000 x 2000 = 6,000,000 and not the tool's 5000 x 4000 = 20,000,000. The sides come from the
  // linework, while height, thickness and style come from the tool.
  EXPECT_NEAR(space->area(), 3000.0 * 2000.0, 1e-6) << "the outline is the polyline's";
  std::string style;
  qorGetNameInOwnerDictionary(space->styleId(), style);
  EXPECT_EQ(style, "Office");
}

// Every menu of the tool offers the space styles; the entry types the
// styles command in the current drawing.
TEST_F(QorToolSpaceTest, TheStylesEntryComesInEveryMenuAndTypesTheStylesCommand)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  // A menu of kind 1 lacks the conversions but must still have this entry.
  EXPECT_NE(menuItem(tool, 6900, 1), 0u) << "a menu without the conversions";
  const UINT styles = menuItem(tool, 6900);
  ASSERT_NE(styles, 0u);
  ASSERT_EQ(tool->invokeContextCommand(styles, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSpaceStyle\n");
}

// With another drawing in front, the styles entry opens the styles of that
// drawing, while the conversions still go to the tool's own drawing.
TEST_F(QorToolSpaceTest, TheStylesEntryTypesInTheDrawingInFrontTheConversionsInTheTools)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  // The ids are fetched while the tool's drawing is in front, then used with another one in front,
  // so the target is chosen when the entry is invoked.
  const UINT styles = menuItem(tool, 6900);
  const UINT polygon = menuItem(tool, 6905);
  ASSERT_NE(styles, 0u);
  ASSERT_NE(polygon, 0u);
  KyApDocument* front = kyDocManagerPtr()->newDocument("front.qdf");
  kyDocManagerPtr()->activateDocument(front);
  ASSERT_EQ(tool->invokeContextCommand(styles, kytcPalette().window()), S_OK);
  ASSERT_EQ(tool->invokeContextCommand(polygon, kytcPalette().window()), S_OK);
  // A send may first cancel what a drawing was doing; only the commands count.
  const auto commands = [](KyApDocument* document) {
    std::string typed;
    while (document->hasQueuedText())
      if (const std::string text = document->takeQueuedText();
          text.find('\x03') == std::string::npos)
        typed += text;
    return typed;
  };
  EXPECT_EQ(commands(front), "QorSpaceStyle\n");
  EXPECT_EQ(commands(mDocument), "QorSpaceToolToQorPolygon\n");
  // The extra drawing is closed and the test's own put in front before the fixture tears down.
  kyDocManagerPtr()->closeDocument(front);
  kyDocManagerPtr()->activateDocument(mDocument);
}

// The tool's size on screen and constrain value reach the jig it starts:
// the size sets the width; being the tool's, they are no last-used values.
TEST_F(QorToolSpaceTest, TheToolsSizeOnScreenAndConstrainReachTheJig)
{
  // Both flags are 1, which differs from the false and 0 that the registry check at the end falls
  // back on.
  IKymoTool* tool =
      loadTool("<Units>mm</Units><QorDbSpace><ActualDimensions Length=\"5000\" Width=\"4000\" "
               "SpecifyOnScreen=\"1\" Constrain=\"1\"/></QorDbSpace>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_EQ(mDocument->takeQueuedText(), "QorSpaceAdd\n");
  // The second answer is the size. With this constrain value it replaces the width, 4000 becoming
  // 2500, and the length stays at the tool's 5000.
  const std::string said = runCommand("-QorSpaceAdd", {"0,0", "2500", "", ""});
  const KyDbObjectIdArray made = spaces();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbSpace> space(made.front(), KyDbOpenMode::eForRead);
  EXPECT_NEAR(space->length(), 5000.0, 1e-6) << said;
  EXPECT_NEAR(space->width(), 2500.0, 1e-6) << said;
  // Read with defaults of false and 0, so the checks pass both when nothing is stored and when
  // those values are. A tool value of 1 written as last used would fail them.
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "SpaceAdd");
  EXPECT_FALSE(registry.getBool("SetOnScreen", false));
  EXPECT_EQ(registry.getInt("Constrain", 0), 0);
}

TEST_F(QorToolSpaceTest, WithoutASpaceToolTheToolConversionsDoNothing)
{
  // No answers are supplied, and no space may come of the command when no tool has been used.
  const std::string said = runCommand("QorSpaceToolToQorPolygon", {});
  EXPECT_TRUE(spaces().empty()) << said;
}

TEST_F(QorToolSpaceTest, ItsOneStyleReferenceNamesTheSpaceStyle)
{
  const std::string source = drawingWithStyle("styles.qdf", "Office");
  IKymoTool* tool =
      loadTool("<QorDbSpace><Style ref=\"" + source + "\">Office</Style></QorDbSpace>");
  ASSERT_NE(tool, nullptr);
  QorToolSpace* space = spaceTool(tool);
  EXPECT_EQ(space->styleReferenceCount(), 1);
  std::string kind, from, name;
  ASSERT_EQ(space->styleReference(0, kind, from, name), S_OK);
  EXPECT_EQ(kind, QorDictSpaceStyle::kName);
  EXPECT_EQ(name, "Office");
  std::string resolved;
  // The reference gives the path as the palette stores it, so it is resolved first and then made
  // local before it can equal the file that was saved.
  ASSERT_TRUE(qorResolveToolContentPath(from.c_str(), true, resolved)) << from;
  EXPECT_EQ(qorToolLocalPath(resolved), source) << "kept as the palette stores it: " << from;
  // There is one reference, at index 0; the index just past it must be refused.
  EXPECT_EQ(space->styleReference(1, kind, from, name), E_FAIL);
}

} // namespace
