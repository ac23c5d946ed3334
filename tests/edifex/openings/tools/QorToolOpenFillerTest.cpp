// QorToolOpenFillerTest.cpp - the door and window tools on a palette: what
// their XML keeps and gives back, where their styles come from and when they
// are copied, what a drop gives them, their styles entry, and the doors a
// clicked tool's add command places.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDbWall.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorOpeningAutomation.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorSymbolTables.h"
#include "QorTestDxf.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolGeo.h"
#include "QorToolOpenFiller.h"

namespace {

/// What tells the two kinds apart in a test.
struct ToolKind {
  const char* name;
  const CLSID* clsid;
  const char* element;
  const char* style;
  const char* sill;    // the attribute of the bottom height
  const char* command; // typed when clicked
  const char* styleCommand;
  unsigned stylesItem;
};

const ToolKind kDoor{"door",         &kQorDoorToolClass, "QorDbDoor", "Oak", "ThresholdHeight",
                     "QorDoorAdd\n", "QorDoorStyle\n",   6896};
const ToolKind kWindow{"window",     &kQorWindowToolClass, "QorDbWindow",      "Casement",
                       "SillHeight", "QorWindowAdd\n",     "QorWindowStyle\n", 6904};
const ToolKind kKinds[] = {kDoor, kWindow};
const ToolKind kPlain{
    "opening", &kQorOpeningToolClass, "QorDbOpening", "", "SillHeight", "QorOpeningAdd\n", "", 0};

class QorToolOpenFillerTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    std::filesystem::create_directories(folder());
  }
  void TearDown() override
  {
    kytcPalette().clear();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-opening-tool-test-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one tool of the kind whose data is `data`.
  IKymoTool* loadTool(const ToolKind& kind, const std::string& data)
  {
    const std::filesystem::path file = folder() / "openings.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Openings\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E1}\"><Name>Tool</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(*kind.clsid) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    return kytcPalette().entry(1)->tool;
  }
  static QorToolOpenFiller* filler(IKymoTool* tool)
  {
    return static_cast<QorToolOpenFiller*>(static_cast<QorToolBase*>(tool));
  }
  /// The elements of the levels the tool writes, as text, in the order written.
  static std::string saved(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    for (pugi::xml_node child : node.children())
      if (std::string(child.name()) != "QorDbGeo" && std::string(child.name()) != "Units")
        child.print(text, "", pugi::format_raw);
    return text.str();
  }
  static QorOpeningSettings* settingsOf(IKymoTool* tool)
  {
    CComPtr<IUnknown> held;
    static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false);
    return qorAutomationObjectOf<QorOpeningSettings>(held);
  }
  template <class Dict> static KyDbObjectId addStyle(KyDbDatabase* db, const char* name)
  {
    Dict styles(db);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  static KyDbObjectId addStyle(const ToolKind& kind, KyDbDatabase* db)
  {
    return kind.clsid == &kQorDoorToolClass ? addStyle<QorDictDoorStyle>(db, kind.style)
                                            : addStyle<QorDictWindowStyle>(db, kind.style);
  }
  static KyDbObjectId styleIn(const ToolKind& kind, KyDbDatabase* db)
  {
    KyDbObjectId id;
    if (kind.clsid == &kQorDoorToolClass) {
      QorDictDoorStyle styles(db);
      if (styles.isValid(true))
        styles.getAt(kind.style, id);
    } else {
      QorDictWindowStyle styles(db);
      if (styles.isValid(true))
        styles.getAt(kind.style, id);
    }
    return id;
  }
  /// A drawing file beside the test's holding the kind's style.
  std::string drawingWithStyle(const ToolKind& kind, const char* file)
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    addStyle(kind, other->database());
    const std::string path = (folder() / file).string();
    EXPECT_EQ(other->database()->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
  /// The entries of menu kind `kind`; the id of the styles entry (0 for none).
  UINT stylesEntry(IKymoTool* tool, const ToolKind& kind, std::int32_t menuKind)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    EXPECT_EQ(tool->buildContextMenu(menuKind, menu, 300, 399, &extra), S_OK);
    UINT found = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (text == qorEdifexText(kind.stylesItem))
        found = GetMenuItemID(menu, i);
    }
    DestroyMenu(menu);
    return found;
  }
  /// A profile definition of the name in the drawing: an L of 4 by 3.
  static KyDbObjectId addProfile(KyDbDatabase* db, const char* name)
  {
    QorDictProfileDef definitions(db);
    EXPECT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    QorGeProfile shape;
    shape.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}));
    EXPECT_EQ(record->setProfile(shape, false, KyGePoint2d()), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// The entries of the tool's menu of kind 0, one a line.
  static std::string menuTexts(IKymoTool* tool)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(0, menu, 300, 399, &extra);
    std::string texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      texts += std::string(text) + "\n";
    }
    DestroyMenu(menu);
    return texts;
  }
  /// The element, 2100 high, appended to the drawing; with `justification`
  /// its anchor in a new wall keeps its bottom (2) or top (0) `up` high,
  /// without one it stands free `up` high.
  KyDbObjectId placed(std::unique_ptr<QorDbOpeningBase> element, std::optional<int> justification,
                      double up)
  {
    EXPECT_EQ(element->setHeight(2100.0), Kymo::eOk);
    if (!justification) {
      EXPECT_EQ(element->setLocation(KyGePoint3d(500, 500, up)), Kymo::eOk);
      return add(std::move(element));
    }
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0), KyGeVector3d::kZAxis),
              Kymo::eOk);
    const KyDbObjectId wallId = add(std::move(wall));
    const KyDbObjectId id = add(std::move(element));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(wallId), Kymo::eOk);
    anchor->xAnchor().setOffset(1000.0);
    anchor->zAnchor().setOffset(up);
    anchor->zAnchor().setObjectJustification(*justification);
    KyDbOpenGuard<QorDbGeo> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  /// The element `name` of what a save of the tool writes, as text.
  static std::string savedElement(IKymoTool* tool, const std::string& name)
  {
    const std::string written = saved(tool);
    const std::size_t at = written.find("<" + name);
    return at == std::string::npos ? "" : written.substr(at, written.find("/>", at) + 2 - at);
  }
  /// The XML of a tool of the kind naming every value it keeps.
  static std::string everyValue(const ToolKind& kind)
  {
    return std::string("<QorDbOpeningBase><Width>1000</Width><Height>2000</Height>"
                       "<AutoOffset>1</AutoOffset><AutoOffsetDist>120</AutoOffsetDist>"
                       "</QorDbOpeningBase>"
                       "<QorDbOpenFiller><LeafWidth>300</LeafWidth><OpenPct>30</OpenPct>"
                       "</QorDbOpenFiller><") +
           kind.element + "><Style>" + kind.style + "</Style>" +
           (kind.clsid == &kQorDoorToolClass
                ? "<Dimension StandardSizes=\"1000 x 2000\" MeasureTo=\"2\" "
                  "VerticalAlignment=\"1\" ThresholdHeight=\"50\" "
                  "HeadHeight=\"2050\" SwingAngle=\"45\"/>"
                : "<StandardSizes>1000 x 2000</StandardSizes><Dimension "
                  "MeasureTo=\"2\" VerticalAlignment=\"1\" SillHeight=\"50\" "
                  "HeadHeight=\"2050\" SwingAngle=\"45\"/>") +
           "</" + kind.element + ">";
  }
};

// Every value a tool keeps comes back from a save as it was given, in the
// order each kind writes it.
TEST_F(QorToolOpenFillerTest, SavingWhatWasLoadedGivesBackEveryValue)
{
  for (const ToolKind& kind : kKinds) {
    addStyle(kind, drawing());
    IKymoTool* tool = loadTool(kind, "<Units>mm</Units>" + everyValue(kind));
    ASSERT_NE(tool, nullptr) << kind.name;
    EXPECT_EQ(saved(tool), everyValue(kind)) << kind.name;
    QorOpeningSettings* held = settingsOf(tool);
    EXPECT_EQ(held->textProperty(kQorOpeningStandardSize), "1000 x 2000") << kind.name;
    EXPECT_EQ(held->realProperty(kQorOpeningSwingAngle), 45.0) << kind.name;
    EXPECT_EQ(held->realProperty(kQorOpeningMeasureTo), 2.0) << kind.name;
    kytcPalette().clear();
  }
}

// The head stays one height above the bottom: whichever of the two a tool's
// XML names first, both read back the same.
TEST_F(QorToolOpenFillerTest, TheBottomAndHeadHeightsReadBackEqualInEitherOrder)
{
  struct Case {
    const char* name;
    std::string dimension;
    double sill, head;
  } cases[] = {
      {"bottom first", "BOTTOM=\"100\" HeadHeight=\"2200\"", 100.0, 2200.0},
      {"head first", "HeadHeight=\"2200\" BOTTOM=\"100\"", 100.0, 2200.0},
      {"only the head: the bottom follows", "HeadHeight=\"2300\"", 200.0, 2300.0},
      {"only the bottom: the head follows", "BOTTOM=\"300\"", 300.0, 2400.0},
      {"the two disagree: the bottom holds", "HeadHeight=\"9000\" BOTTOM=\"100\"", 100.0, 2200.0},
  };
  for (const ToolKind& kind : kKinds)
    for (const Case& c : cases) {
      std::string dimension = c.dimension;
      if (const auto at = dimension.find("BOTTOM"); at != std::string::npos)
        dimension.replace(at, 6, kind.sill);
      IKymoTool* tool = loadTool(kind, std::string("<Units>mm</Units><QorDbOpeningBase><Height>"
                                                   "2100</Height></QorDbOpeningBase><") +
                                           kind.element + "><Dimension " + dimension + "/></" +
                                           kind.element + ">");
      ASSERT_NE(tool, nullptr) << kind.name << ", " << c.name;
      EXPECT_EQ(settingsOf(tool)->realProperty(kQorOpeningSillHeight), c.sill)
          << kind.name << ", " << c.name;
      EXPECT_EQ(settingsOf(tool)->realProperty(kQorOpeningHeadHeight), c.head)
          << kind.name << ", " << c.name;
      kytcPalette().clear();
    }
}

// Without "Dimension" the placing values stay those the add command's prompt
// starts from, and a save writes none of them.
TEST_F(QorToolOpenFillerTest, AToolWithoutDimensionKeepsTheHeldObjectsPlacingValues)
{
  for (const ToolKind& kind : kKinds) {
    addStyle(kind, drawing());
    IKymoTool* plain = loadTool(kind, "<QorDbGeo/>");
    ASSERT_NE(plain, nullptr) << kind.name;
    const DISPID placing[] = {kQorOpeningMeasureTo, kQorOpeningVerticalAlignment,
                              kQorOpeningSillHeight, kQorOpeningHeadHeight, kQorOpeningSwingAngle};
    std::vector<double> before;
    for (DISPID id : placing)
      before.push_back(settingsOf(plain)->realProperty(id));
    kytcPalette().clear();
    IKymoTool* tool = loadTool(kind, std::string("<") + kind.element + "><Style>" + kind.style +
                                         "</Style></" + kind.element + ">");
    ASSERT_NE(tool, nullptr) << kind.name;
    for (std::size_t i = 0; i < std::size(placing); ++i) {
      const double now = settingsOf(tool)->realProperty(placing[i]);
      EXPECT_TRUE(now == before[i] || (std::isnan(now) && std::isnan(before[i])))
          << kind.name << ": property " << placing[i];
    }
    EXPECT_EQ(saved(tool), std::string("<") + kind.element + "><Style>" + kind.style +
                               "</Style></" + kind.element + ">")
        << kind.name;
    kytcPalette().clear();
  }
}

// A flagged property is neither written nor, once loaded again, carried.
TEST_F(QorToolOpenFillerTest, AFlaggedPropertyIsNeitherWrittenNorRecorded)
{
  struct Case {
    const char* name;
    DISPID id;
    const char* text; // what the save must lack
  } cases[] = {
      {"swing angle", kQorOpeningSwingAngle, "SwingAngle="},
      {"style", kQorOpeningStyleName, "<Style>"},
      {"width", kQorOpeningWidth, "<Width>"},
      {"opening percentage", kQorOpeningOpenPercent, "<OpenPct>"},
  };
  addStyle(kDoor, drawing());
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool(kDoor, "<Units>mm</Units>" + everyValue(kDoor));
    ASSERT_NE(tool, nullptr) << c.name;
    ASSERT_EQ(static_cast<QorToolBase*>(tool)->setPropertyFlag(c.id, true), S_OK) << c.name;
    const std::string written = saved(tool);
    EXPECT_EQ(written.find(c.text), std::string::npos) << c.name << ": " << written;
    kytcPalette().clear();
    IKymoTool* again = loadTool(kDoor, "<Units>mm</Units>" + written);
    ASSERT_NE(again, nullptr) << c.name;
    EXPECT_TRUE(static_cast<QorToolBase*>(again)->isPropertyFlagged(c.id)) << c.name;
    kytcPalette().clear();
  }
}

// The opening percentage is kept whole: a fraction in the XML is cut off.
TEST_F(QorToolOpenFillerTest, AnOpeningPercentageIsKeptWhole)
{
  IKymoTool* tool = loadTool(kDoor, "<QorDbOpenFiller><OpenPct>37.9</OpenPct></QorDbOpenFiller>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(settingsOf(tool)->realProperty(kQorOpeningOpenPercent), 37.0);
  EXPECT_EQ(saved(tool), "<QorDbOpenFiller><OpenPct>37</OpenPct></QorDbOpenFiller>");
}

TEST_F(QorToolOpenFillerTest, AValueTheHeldObjectRefusesLeavesTheToolUnableToRun)
{
  IKymoTool* tool = loadTool(kDoor, "<QorDbOpenFiller><OpenPct>140</OpenPct></QorDbOpenFiller>");
  ASSERT_NE(tool, nullptr);
  KyWinScript().answer("ok"); // the warning that the tool could not take its settings
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  EXPECT_FALSE(mDocument->hasQueuedText()) << mDocument->takeQueuedText();
}

TEST_F(QorToolOpenFillerTest, ClickingTheToolTypesItsAddCommandInItsDrawing)
{
  for (const ToolKind& kind : kKinds) {
    IKymoTool* tool = loadTool(kind, "<QorDbGeo/>");
    ASSERT_NE(tool, nullptr) << kind.name;
    EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK) << kind.name;
    EXPECT_EQ(mDocument->takeQueuedText(), kind.command) << kind.name;
    kytcPalette().clear();
  }
  EXPECT_EQ(static_cast<QorToolBase*>(loadTool(kDoor, "<QorDbGeo/>"))->isA()->name(),
            std::string("QorToolDoor"));
}

// A send the drawing did not take is reported, not answered as done.
TEST_F(QorToolOpenFillerTest, AToolWithNoDrawingToTypeInSaysItDidNotRun)
{
  kyDocManagerPtr()->closeAll();
  for (const ToolKind& kind : kKinds) {
    IKymoTool* tool = loadTool(kind, "<QorDbGeo/>");
    ASSERT_NE(tool, nullptr) << kind.name;
    EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL) << kind.name;
    // The send itself, past the palette's own check: nothing took the command.
    EXPECT_EQ(filler(tool)->onExecute(0, 0, 0, 0, 0), E_FAIL) << kind.name;
    kytcPalette().clear();
  }
  mDocument = kyDocManagerPtr()->newDocument();
}

// A style of another drawing comes in when the tool runs, once: a style the
// drawing has is never copied again, even when its source changed since.
TEST_F(QorToolOpenFillerTest, RunningTheToolBringsItsStyleInOnce)
{
  for (const ToolKind& kind : kKinds) {
    const std::string source = drawingWithStyle(kind, "styles.qdf");
    IKymoTool* tool = loadTool(kind, std::string("<") + kind.element + "><Style ref=\"" + source +
                                         "\">" + kind.style + "</Style></" + kind.element + ">");
    ASSERT_NE(tool, nullptr) << kind.name;
    EXPECT_TRUE(styleIn(kind, drawing()).isNull()) << kind.name << ": not before it runs";
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << kind.name;
    const KyDbObjectId first = styleIn(kind, drawing());
    EXPECT_FALSE(first.isNull()) << kind.name;
    // Another version of the style in the source drawing.
    std::filesystem::remove(source);
    drawingWithStyle(kind, "styles.qdf");
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << kind.name;
    EXPECT_EQ(styleIn(kind, drawing()), first) << kind.name;
    mDocument->takeQueuedText();
    kytcPalette().clear();
  }
}

// A style the tool's drawing lacks and its source can't give: missing,
// damaged or not holding it. The tool says why and runs nothing.
TEST_F(QorToolOpenFillerTest, AStyleNoReadableDrawingHasIsRefusedWithAMessage)
{
  const std::string damaged = (folder() / "damaged.qdf").string();
  std::ofstream(damaged) << "no drawing at all";
  const std::string empty = drawingWithStyle(kWindow, "windows-only.qdf");
  struct Case {
    const char* name;
    std::string ref;
    const char* said;
  } cases[] = {
      {"no source", "", "which this drawing does not have"},
      {"a damaged drawing", damaged, "damaged"},
      {"a missing drawing", (folder() / "gone.qdf").string(), "damaged"},
      {"a drawing without the style", empty, "damaged"},
  };
  // A first tool readies the drawing's set-up, as any tool does.
  ASSERT_NE(loadTool(kDoor, "<QorDbGeo/>"), nullptr);
  kytcPalette().clear();
  for (const Case& c : cases) {
    const std::string before = dxf();
    IKymoTool* tool =
        loadTool(kDoor, "<QorDbDoor><Style" + (c.ref.empty() ? "" : " ref=\"" + c.ref + "\"") +
                            ">Oak</Style></QorDbDoor>");
    ASSERT_NE(tool, nullptr) << c.name;
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos) << c.name;
    KyWinScript().answer("ok");
    EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT) << c.name;
    EXPECT_FALSE(mDocument->hasQueuedText()) << c.name;
    EXPECT_EQ(dxf(), before) << c.name << ": the drawing is as it was";
    kytcPalette().clear();
  }
}

// A drawing that has no styles of the kind yet still has the standard one.
TEST_F(QorToolOpenFillerTest, TheStandardStyleNeedsNoDrawingToComeFrom)
{
  for (const ToolKind& kind : kKinds) {
    IKymoTool* tool = loadTool(kind, std::string("<") + kind.element +
                                         "><Style>Standard</Style></" + kind.element + ">");
    ASSERT_NE(tool, nullptr) << kind.name;
    EXPECT_EQ(mOutput.take(), "") << kind.name;
    EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK) << kind.name;
    EXPECT_EQ(mDocument->takeQueuedText(), kind.command) << kind.name;
    kytcPalette().clear();
  }
}

// Only the tool's own menu offers the styles entry, which runs the kind's
// style command in the drawing the user works in, not the tool's.
TEST_F(QorToolOpenFillerTest, TheStylesEntryIsOfferedInTheToolsMenuAndRunsInTheCurrentDrawing)
{
  for (const ToolKind& kind : kKinds) {
    IKymoTool* tool = loadTool(kind, "<QorDbGeo/>");
    ASSERT_NE(tool, nullptr) << kind.name;
    EXPECT_EQ(stylesEntry(tool, kind, 1), 0u) << kind.name << ": another kind of menu";
    const UINT entry = stylesEntry(tool, kind, 0);
    ASSERT_NE(entry, 0u) << kind.name;
    KyApDocument* other = kyDocManagerPtr()->newDocument("other.qdf");
    ASSERT_EQ(tool->invokeContextCommand(entry, kytcPalette().window()), S_OK) << kind.name;
    EXPECT_EQ(other->takeQueuedText(), kind.styleCommand) << kind.name;
    EXPECT_FALSE(mDocument->hasQueuedText()) << kind.name;
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    kytcPalette().clear();
  }
}

// A range of command ids with none free leaves the entry out, and an id
// that is not the entry's is the geometric tool's to answer.
TEST_F(QorToolOpenFillerTest, WithoutAFreeCommandIdTheMenuHasNoStylesEntry)
{
  IKymoTool* tool = loadTool(kDoor, "<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  HMENU menu = CreatePopupMenu();
  std::int32_t extra = 0;
  EXPECT_EQ(tool->buildContextMenu(0, menu, 300, 299, &extra), S_OK);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    EXPECT_NE(text, qorEdifexText(kDoor.stylesItem));
  }
  DestroyMenu(menu);
  tool->invokeContextCommand(0, kytcPalette().window());
  EXPECT_FALSE(mDocument->hasQueuedText()) << mDocument->takeQueuedText();
}

// A style dragged from another open drawing, as a style browser drags it:
// the tool names it and the drawing it came from.
TEST_F(QorToolOpenFillerTest, ADroppedStyleNamesTheDrawingItCameFrom)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("styles.qdf");
  addStyle<QorDictWindowStyle>(other->database(), "Casement");
  const std::string path = (folder() / "styles.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool(kWindow, "<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  const QorStyleRegisterData* kind = nullptr;
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr;
        qorStyleRegister().getRegistration(i, row) &&
        row->dictionaryName() == QorDictWindowStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("Casement", other->database(), kind, "Casement"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  EXPECT_EQ(qorToolLocalPath(filler(tool)->styleSource()), path);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorOpeningStyleName), "Casement");
  kytcPalette().clear();
  kyDocManagerPtr()->closeDocument(other);
}

TEST_F(QorToolOpenFillerTest, ItsOneStyleReferenceNamesTheStyleAndItsDrawing)
{
  const std::string source = drawingWithStyle(kDoor, "styles.qdf");
  IKymoTool* tool =
      loadTool(kDoor, "<QorDbDoor><Style ref=\"" + source + "\">Oak</Style></QorDbDoor>");
  ASSERT_NE(tool, nullptr);
  std::string kind, from, name;
  ASSERT_EQ(filler(tool)->styleReference(0, kind, from, name), S_OK);
  EXPECT_EQ(kind, QorDictDoorStyle::kName);
  std::string back;
  ASSERT_TRUE(qorResolveToolContentPath(from.c_str(), true, back)) << from;
  EXPECT_EQ(qorToolLocalPath(back), source) << "kept relative to the tool catalog: " << from;
  EXPECT_EQ(name, "Oak");
  EXPECT_EQ(filler(tool)->styleReference(1, kind, from, name), E_FAIL);
}

// The drawing a style or profile comes from goes with its name: a tool that
// does not carry the name refers to neither, so its menu offers no import.
TEST_F(QorToolOpenFillerTest, AReferenceWhoseNameIsNotCarriedGivesNoDrawing)
{
  const struct {
    const ToolKind* kind;
    DISPID name;
    const char* element;
    const char* record;
  } cases[] = {
      {&kDoor, kQorOpeningStyleName, "Style", "Oak"},
      {&kWindow, kQorOpeningStyleName, "Style", "Casement"},
      {&kPlain, kQorOpeningProfileName, "Profile", "Arch"},
  };
  const std::string source = (folder() / "styles.qdf").string();
  addStyle(kDoor, drawing());
  addStyle(kWindow, drawing());
  addProfile(drawing(), "Arch");
  for (const auto& c : cases) {
    const std::string kind = c.kind->element;
    IKymoTool* tool = loadTool(*c.kind, "<" + kind + "><" + c.element + " ref=\"" + source + "\">" +
                                            c.record + "</" + c.element + "></" + kind + ">");
    ASSERT_NE(tool, nullptr) << c.kind->name;
    auto* geo = static_cast<QorToolGeo*>(static_cast<QorToolBase*>(tool));
    std::string dictionary, from, name;
    ASSERT_EQ(geo->styleReference(0, dictionary, from, name), S_OK) << c.kind->name;
    EXPECT_NE(from, "") << c.kind->name << ": carried, it names its drawing";
    ASSERT_EQ(geo->setPropertyFlag(c.name, true), S_OK) << c.kind->name;
    ASSERT_EQ(geo->styleReference(0, dictionary, from, name), S_OK) << c.kind->name;
    EXPECT_EQ(from, "") << c.kind->name;
    EXPECT_EQ(name, "") << c.kind->name;
    kytcPalette().clear();
  }
}

// A dropped door or window gives the tool its sizes and style; the style
// names the dropped drawing as its source unless it is the style every
// drawing has.
TEST_F(QorToolOpenFillerTest, ADroppedDoorOrWindowGivesItsValuesAndItsStylesDrawing)
{
  struct Case {
    const char* name;
    bool standard;
  } cases[] = {
      {"a style of its own", false},
      {"the standard style", true},
  };
  for (const ToolKind& kind : kKinds)
    for (const Case& c : cases) {
      KyApDocument* other = kyDocManagerPtr()->newDocument("dropped.qdf");
      KyDbDatabase* db = other->database();
      const std::string style = c.standard ? "Standard" : kind.style;
      if (!c.standard)
        addStyle(kind, db);
      std::unique_ptr<QorDbOpenFiller> made;
      if (kind.clsid == &kQorDoorToolClass)
        made = std::make_unique<QorDbDoor>();
      else
        made = std::make_unique<QorDbWindow>();
      made->setDatabaseDefaults(db);
      KyDbObjectId styleId;
      if (kind.clsid == &kQorDoorToolClass)
        qorRecordNamed<QorDictDoorStyle>(db, style, styleId);
      else
        qorRecordNamed<QorDictWindowStyle>(db, style, styleId);
      ASSERT_EQ(made->setStyleId(styleId), Kymo::eOk) << kind.name << ", " << c.name;
      ASSERT_EQ(made->setWidth(1100.0), Kymo::eOk) << kind.name << ", " << c.name;
      ASSERT_EQ(made->setOpenPercent(25.0), Kymo::eOk) << kind.name << ", " << c.name;
      KyDbObjectId id;
      ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(made), id, db), Kymo::eOk) << c.name;
      const std::string file = (folder() / "dropped.qdf").string();
      ASSERT_EQ(db->saveAs(file), Kymo::eOk) << c.name;
      kyDocManagerPtr()->closeDocument(other);
      kyDocManagerPtr()->activateDocument(mDocument);
      IKymoTool* tool = loadTool(kind, "<QorDbGeo/>");
      ASSERT_NE(tool, nullptr) << kind.name << ", " << c.name;
      DROPEFFECT effect = 0;
      ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK)
          << kind.name << ", " << c.name;
      EXPECT_EQ(qorToolLocalPath(filler(tool)->styleSource()), c.standard ? "" : file)
          << kind.name << ", " << c.name;
      EXPECT_EQ(settingsOf(tool)->realProperty(kQorOpeningWidth), 1100.0)
          << kind.name << ", " << c.name;
      EXPECT_EQ(settingsOf(tool)->realProperty(kQorOpeningOpenPercent), 25.0)
          << kind.name << ", " << c.name;
      EXPECT_EQ(settingsOf(tool)->textProperty(kQorOpeningStyleName), style)
          << kind.name << ", " << c.name;
      kytcPalette().clear();
      std::filesystem::remove(file);
    }
}

// A dropped door or window gives the tool where it stands up its wall: its
// bottom and top heights and which of them its anchor keeps; a free one its
// heights alone. It keeps no standard size, measure-to side or swing angle
// of its own, so the tool carries none of them.
TEST_F(QorToolOpenFillerTest, ADroppedDoorOrWindowGivesTheHeightsItStandsAt)
{
  struct Case {
    const char* name;
    std::optional<int> justification;
    double up;
    const char* dimension; // BOTTOM: the kind's bottom height
  } cases[] = {
      {"its bottom kept in the wall", 2, 150.0,
       "<Dimension VerticalAlignment=\"1\" BOTTOM=\"150\" HeadHeight=\"2250\"/>"},
      {"its top kept in the wall", 0, 2250.0,
       "<Dimension VerticalAlignment=\"0\" BOTTOM=\"150\" HeadHeight=\"2250\"/>"},
      {"free", std::nullopt, 150.0, "<Dimension BOTTOM=\"150\" HeadHeight=\"2250\"/>"},
  };
  for (const ToolKind& kind : kKinds)
    for (const Case& c : cases) {
      std::unique_ptr<QorDbOpeningBase> element;
      if (kind.clsid == &kQorDoorToolClass)
        element = std::make_unique<QorDbDoor>();
      else
        element = std::make_unique<QorDbWindow>();
      element->setDatabaseDefaults(drawing());
      const KyDbObjectId id = placed(std::move(element), c.justification, c.up);
      IKymoTool* tool = loadTool(kind, "<Units>mm</Units><QorDbGeo/>");
      ASSERT_NE(tool, nullptr) << kind.name << ", " << c.name;
      DROPEFFECT effect = 0;
      ASSERT_EQ(kytcPalette().drop(1, kytcObjectDrag(drawing(), {id}), effect), S_OK)
          << kind.name << ", " << c.name;
      std::string dimension = c.dimension;
      dimension.replace(dimension.find("BOTTOM"), 6, kind.sill);
      EXPECT_EQ(savedElement(tool, "Dimension"), dimension) << kind.name << ", " << c.name;
      kytcPalette().clear();
    }
}

// The tool's values reach the door its add command places, and one Undo
// takes the door (and the style the run brought in) back.
TEST_F(QorToolOpenFillerTest, TheDoorPlacedAfterTheToolRanTakesItsValuesAndUndoTakesItBack)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(drawing());
  ASSERT_EQ(wall->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0), KyGeVector3d::kZAxis),
            Kymo::eOk);
  add(std::move(wall));
  const std::string source = drawingWithStyle(kDoor, "styles.qdf");
  IKymoTool* tool = loadTool(kDoor, "<Units>mm</Units><QorDbOpeningBase><Width>1200</Width>"
                                    "</QorDbOpeningBase><QorDbDoor><Style ref=\"" +
                                        source +
                                        "\">Oak</Style><Dimension ThresholdHeight=\"150\"/>"
                                        "</QorDbDoor>");
  ASSERT_NE(tool, nullptr);
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  KyDbUndoController& undo = *drawing()->undoController();
  undo.beginGroup(); // as the click and the command it types run
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_EQ(mDocument->takeQueuedText(), "QorDoorAdd\n");
  runCommand("-QorDoorAdd", {"2500,0", "2500,100", ""});
  undo.endGroup();
  KyDbObjectIdArray doors;
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbDoor> door(it.objectId(), KyDbOpenMode::eForRead); door)
      doors.push_back(it.objectId());
  space.close();
  ASSERT_EQ(doors.size(), 1u);
  {
    KyDbOpenGuard<QorDbDoor> door(doors.front(), KyDbOpenMode::eForRead);
    EXPECT_EQ(door->width(), 1200.0);
    std::string style;
    qorGetNameInOwnerDictionary(door->styleId(), style);
    EXPECT_EQ(style, "Oak");
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(door->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->zAnchor().offset(), 150.0) << "the tool's threshold height";
  }
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
}

// A plain opening tool keeps its shape, profile (with its drawing) and
// heights, and gives them back as it was given them.
TEST_F(QorToolOpenFillerTest, ToolsResolveTheirDrawingsAgainstTheirOwnPalettesFolder)
{
  // A palette of another folder loaded first must not lend its folder to
  // the next palette's tools while they read their settings.
  const std::filesystem::path other = folder() / "other";
  std::filesystem::create_directories(other);
  std::ofstream(other / "other.xml")
      << "<ToolPalette Name=\"Other\"><Tool "
         "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E2}\"><Name>Tool</Name>"
         "<StockToolRef idValue=\""
      << kyGuidText(*kPlain.clsid) << "\"/><Data/></Tool></ToolPalette>";
  std::string why;
  ASSERT_TRUE(kytcPalette().load(other / "other.xml", why)) << why;
  kytcPalette().clear();
  addProfile(drawing(), "Arch");
  ASSERT_EQ(drawing()->saveAs((folder() / "profiles.qdf").string()), Kymo::eOk);
  const std::string data = "<QorDbOpeningBase><Width>1500</Width><Height>1000</Height>"
                           "</QorDbOpeningBase><QorDbOpening><Shape>13</Shape><Profile "
                           "ref=\".\\profiles.qdf\">Arch</Profile></QorDbOpening>";
  IKymoTool* tool = loadTool(kPlain, "<Units>mm</Units>" + data);
  ASSERT_NE(tool, nullptr);
  EXPECT_NE(saved(tool).find("ref=\".\\profiles.qdf\""), std::string::npos) << saved(tool);
}

TEST_F(QorToolOpenFillerTest, APlainOpeningToolGivesBackItsShapeProfileAndHeights)
{
  const std::string source = (folder() / "profiles.qdf").string();
  addProfile(drawing(), "Arch");
  ASSERT_EQ(drawing()->saveAs(source), Kymo::eOk);
  const std::string data = "<QorDbOpeningBase><Width>1500</Width><Height>1000</Height>"
                           "</QorDbOpeningBase><QorDbOpening><Shape>13</Shape><Profile "
                           "ref=\".\\profiles.qdf\">Arch</Profile><SillHeight>800</SillHeight>"
                           "<HeadHeight>1800"
                           "</HeadHeight><Dimension VerticalAlignment=\"0\"/></QorDbOpening>";
  IKymoTool* tool = loadTool(kPlain, "<Units>mm</Units>" + data);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(saved(tool), data);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorOpeningProfileName), "Arch");
  EXPECT_EQ(settingsOf(tool)->realProperty(kQorOpeningSillMode), 0.0) << "one value, two names";
  std::string kind, from, name;
  ASSERT_EQ(static_cast<QorToolOpening*>(static_cast<QorToolBase*>(tool))
                ->styleReference(0, kind, from, name),
            S_OK);
  EXPECT_EQ(kind, QorDictProfileDef::kName);
  EXPECT_EQ(name, "Arch");
  EXPECT_EQ(static_cast<QorToolOpening*>(static_cast<QorToolBase*>(tool))
                ->styleReference(1, kind, from, name),
            E_FAIL);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), kPlain.command);
}

// A plain opening dropped on the tool gives it its sizes, shape, profile and
// the heights it stands at, and so what a save of the tool keeps.
TEST_F(QorToolOpenFillerTest, ADroppedPlainOpeningGivesItsShapeProfileAndHeights)
{
  const KyDbObjectId profile = addProfile(drawing(), "Arch");
  auto opening = std::make_unique<QorDbOpening>();
  opening->setDatabaseDefaults(drawing());
  ASSERT_EQ(opening->setProfileId(profile), Kymo::eOk);
  ASSERT_EQ(opening->setWidth(1500.0), Kymo::eOk);
  const KyDbObjectId id = placed(std::move(opening), 2, 800.0);
  IKymoTool* tool = loadTool(kPlain, "<Units>mm</Units><QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcObjectDrag(drawing(), {id}), effect), S_OK);
  EXPECT_EQ(saved(tool), "<QorDbOpeningBase><Width>1500</Width><Height>2100</Height><Rise>0</Rise>"
                         "</QorDbOpeningBase><QorDbOpening><Shape>13</Shape><Profile>Arch</Profile>"
                         "<SillHeight>800</SillHeight><HeadHeight>2900</HeadHeight>"
                         "<Dimension VerticalAlignment=\"1\"/></QorDbOpening>");
}

// The profile of a plain opening dropped from a drawing file names that
// drawing as its source, unless it bears the name every drawing's has.
TEST_F(QorToolOpenFillerTest, ADroppedPlainOpeningsProfileNamesTheDrawingItCameFrom)
{
  struct Case {
    const char* name;
    const char* profile;
    bool sourced;
  } cases[] = {
      {"a profile of its own", "Arch", true},
      {"the standard name", "Standard", false},
  };
  for (const Case& c : cases) {
    KyApDocument* other = kyDocManagerPtr()->newDocument("dropped.qdf");
    KyDbDatabase* db = other->database();
    auto opening = std::make_unique<QorDbOpening>();
    opening->setDatabaseDefaults(db);
    ASSERT_EQ(opening->setProfileId(addProfile(db, c.profile)), Kymo::eOk) << c.name;
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(opening), id, db), Kymo::eOk) << c.name;
    const std::string file = (folder() / "dropped.qdf").string();
    ASSERT_EQ(db->saveAs(file), Kymo::eOk) << c.name;
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    IKymoTool* tool = loadTool(kPlain, "<QorDbGeo/>");
    ASSERT_NE(tool, nullptr) << c.name;
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK) << c.name;
    auto* plain = static_cast<QorToolOpening*>(static_cast<QorToolBase*>(tool));
    EXPECT_EQ(qorToolLocalPath(plain->profileSource()), c.sourced ? file : "") << c.name;
    EXPECT_EQ(settingsOf(tool)->textProperty(kQorOpeningProfileName), c.profile) << c.name;
    EXPECT_EQ(settingsOf(tool)->realProperty(kQorOpeningShape), QorOpeningShape::kCustom) << c.name;
    kytcPalette().clear();
    std::filesystem::remove(file);
  }
}

// A profile kept on a web server is stored and given back as it is.
TEST_F(QorToolOpenFillerTest, AProfileReferenceThatIsAnAddressIsKeptAsItIs)
{
  addProfile(drawing(), "Arch");
  const std::string data = "<QorDbOpening><Profile ref=\"http://example.org/profiles.qdf\">"
                           "Arch</Profile></QorDbOpening>";
  IKymoTool* tool = loadTool(kPlain, data);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(saved(tool), data);
}

// A profile the drawing lacks: the tool loads, says so, refuses to run, and
// its menu still offers to bring the profile in from the drawing it names.
TEST_F(QorToolOpenFillerTest, APlainOpeningToolWhoseProfileTheDrawingLacksDoesNotRun)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("profiles.qdf");
  addProfile(other->database(), "Arch");
  const std::string source = (folder() / "profiles.qdf").string();
  ASSERT_EQ(other->database()->saveAs(source), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  mOutput.take();
  IKymoTool* tool = loadTool(kPlain, "<QorDbOpening><Shape>13</Shape><Profile ref=\"" + source +
                                         "\">Arch</Profile></QorDbOpening>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(mOutput.take(), "") << "the drawing it names has it";
  EXPECT_NE(menuTexts(tool).find("Import Arch"), std::string::npos) << menuTexts(tool);
  kytcPalette().clear();
  IKymoTool* nowhere =
      loadTool(kPlain, "<QorDbOpening><Shape>13</Shape><Profile>Arch</Profile></QorDbOpening>");
  ASSERT_NE(nowhere, nullptr);
  EXPECT_NE(mOutput.take().find("\"Arch\", which this drawing does not have"), std::string::npos);
  KyWinScript().answer("ok");
  EXPECT_EQ(nowhere->execute(0, 0, 0, 0), E_ABORT);
  EXPECT_FALSE(mDocument->hasQueuedText()) << mDocument->takeQueuedText();
}

// The opening placed after the tool ran takes its size, profile and sill.
TEST_F(QorToolOpenFillerTest, TheOpeningPlacedAfterThePlainToolRanTakesItsValues)
{
  const KyDbObjectId profile = addProfile(drawing(), "Arch");
  IKymoTool* tool = loadTool(kPlain, "<Units>mm</Units><QorDbOpeningBase><Width>1500</Width>"
                                     "</QorDbOpeningBase><QorDbOpening><Shape>13</Shape>"
                                     "<Profile>Arch</Profile><SillHeight>700</SillHeight>"
                                     "<Dimension VerticalAlignment=\"1\"/></QorDbOpening>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_EQ(mDocument->takeQueuedText(), "QorOpeningAdd\n");
  runCommand("-QorOpeningAdd", {"", "1000,1000", "0", ""});
  KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
  KyDbObjectId made;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbOpening> opening(it.objectId(), KyDbOpenMode::eForRead); opening)
      made = it.objectId();
  space.close();
  ASSERT_FALSE(made.isNull());
  KyDbOpenGuard<QorDbOpening> opening(made, KyDbOpenMode::eForRead);
  EXPECT_EQ(opening->width(), 1500.0);
  EXPECT_EQ(opening->profileId(), profile);
  EXPECT_EQ(opening->shapeCode(), QorOpeningShape::kCustom);
}

// Lengths kept in another unit than the drawing's come in converted: a tool
// of a palette made in inches places its opening at the same size and height.
TEST_F(QorToolOpenFillerTest, LengthsStoredInInchesComeInAsTheDrawingsMillimetres)
{
  for (const ToolKind& kind : kKinds) {
    IKymoTool* tool = loadTool(kind, std::string("<Units>inch</Units><QorDbOpeningBase><Width>40"
                                                 "</Width><Height>80</Height></QorDbOpeningBase>"
                                                 "<QorDbOpenFiller><LeafWidth>10</LeafWidth>"
                                                 "</QorDbOpenFiller><") +
                                         kind.element + "><Dimension " + kind.sill + "=\"2\"/></" +
                                         kind.element + ">");
    ASSERT_NE(tool, nullptr) << kind.name;
    const QorOpeningSettings* held = settingsOf(tool);
    EXPECT_DOUBLE_EQ(held->realProperty(kQorOpeningWidth), 1016.0) << kind.name;
    EXPECT_DOUBLE_EQ(held->realProperty(kQorOpeningHeight), 2032.0) << kind.name;
    EXPECT_DOUBLE_EQ(held->realProperty(kQorOpeningLeaf), 254.0) << kind.name;
    EXPECT_DOUBLE_EQ(held->realProperty(kQorOpeningSillHeight), 50.8) << kind.name;
    kytcPalette().clear();
  }
}

// Each tool types its add command in the drawing it was made for, even when
// the user has since turned to another drawing.
TEST_F(QorToolOpenFillerTest, AClickedToolTypesItsCommandInItsOwnDrawingNotTheCurrentOne)
{
  addProfile(drawing(), "Arch");
  const struct {
    const ToolKind* kind;
    const char* data;
  } cases[] = {
      {&kDoor, "<QorDbGeo/>"},
      {&kWindow, "<QorDbGeo/>"},
      {&kPlain, "<QorDbOpening><Shape>13</Shape><Profile>Arch</Profile></QorDbOpening>"},
  };
  for (const auto& c : cases) {
    IKymoTool* tool = loadTool(*c.kind, c.data);
    ASSERT_NE(tool, nullptr) << c.kind->name;
    KyApDocument* other = kyDocManagerPtr()->newDocument("other.qdf");
    EXPECT_EQ(static_cast<QorToolBase*>(tool)->onExecute(0, 0, 0, 0, 0), S_OK) << c.kind->name;
    EXPECT_EQ(mDocument->takeQueuedText(), c.kind->command) << c.kind->name;
    EXPECT_FALSE(other->hasQueuedText()) << c.kind->name << ": " << other->takeQueuedText();
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    kytcPalette().clear();
  }
}

// A saved tool lists the drawing its style comes from among the files it
// depends on, so that a copy of the catalog carries that drawing along.
TEST_F(QorToolOpenFillerTest, ASavedToolListsItsStylesDrawingAsADependency)
{
  for (const ToolKind& kind : kKinds) {
    const std::string source = drawingWithStyle(kind, "styles.qdf");
    IKymoTool* tool = loadTool(kind, std::string("<") + kind.element + "><Style ref=\"" + source +
                                         "\">" + kind.style + "</Style></" + kind.element + ">");
    ASSERT_NE(tool, nullptr) << kind.name;
    const std::filesystem::path file = folder() / "saved.xml";
    std::string why;
    ASSERT_TRUE(kytcPalette().save(file, why)) << kind.name << ": " << why;
    pugi::xml_document written;
    ASSERT_TRUE(written.load_file(file.c_str())) << kind.name;
    const std::string href = written.child("ToolPalette")
                                 .child("Tool")
                                 .child("CustomData")
                                 .child("Dependencies")
                                 .child("Dependency")
                                 .attribute("href")
                                 .value();
    EXPECT_NE(qorToolLocalPath(href).find("styles.qdf"), std::string::npos)
        << kind.name << ": " << href;
    kytcPalette().clear();
    std::filesystem::remove(source);
  }
}

// With the style's drawing inside the tool catalog, the tool names it by its
// place in the catalog, so that the catalog can move as a whole.
TEST_F(QorToolOpenFillerTest, TheStyleReferenceNamesADrawingInTheCatalogByItsPlaceThere)
{
  KyTcGetManager()->SetCatalogPath(folder().string());
  for (const ToolKind& kind : kKinds) {
    const std::string source = drawingWithStyle(kind, "styles.qdf");
    IKymoTool* tool = loadTool(kind, std::string("<") + kind.element + "><Style ref=\"" + source +
                                         "\">" + kind.style + "</Style></" + kind.element + ">");
    ASSERT_NE(tool, nullptr) << kind.name;
    std::string styles, from, name;
    ASSERT_EQ(filler(tool)->styleReference(0, styles, from, name), S_OK) << kind.name;
    EXPECT_FALSE(std::filesystem::path(qorToolLocalPath(from)).is_absolute())
        << kind.name << ": " << from;
    EXPECT_NE(from.find("styles.qdf"), std::string::npos) << kind.name << ": " << from;
    kytcPalette().clear();
    std::filesystem::remove(source);
  }
  KyTcGetManager()->SetCatalogPath({});
}

} // namespace
