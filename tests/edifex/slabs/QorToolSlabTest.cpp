// QorToolSlabTest.cpp - the slab tool on a palette: what its XML keeps and
// gives back, what clicking it and its linework entry type in the drawing,
// the conversion that takes its settings, and a style drawing it can't read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsDocReactor.h"
#include "QorSlabAutomation.h"
#include "QorSlabConvert.h"
#include "QorSlabStyles.h"
#include "QorSpaces.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolSlab.h"

namespace {

/// A slab of the class on the points, every edge of the edge style.
template <class Slab>
std::unique_ptr<Slab> slabOfEdgeStyle(KyDbDatabase* drawing, const std::vector<KyGePoint2d>& points,
                                      KyDbObjectId edgeStyle)
{
  auto made = std::make_unique<Slab>();
  made->setDatabaseDefaults(drawing);
  QorSlabOutline outline;
  EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(points)), Kymo::eOk);
  EXPECT_EQ(made->setOutline(outline), Kymo::eOk);
  EXPECT_EQ(made->changeOutline([&](QorSlabOutline& edges) {
    for (int edge = 0; edge < edges.ringAt(0)->count(); ++edge) {
      QorSlabEdge record = *edges.edgeAt(0, edge);
      record.edgeStyleId = edgeStyle;
      if (auto es = edges.setEdge(0, edge, record); es != Kymo::eOk)
        return es;
    }
    return Kymo::eOk;
  }),
            Kymo::eOk);
  return made;
}

class QorToolSlabTest : public QorEdifexDocumentTest {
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
           ("qor-slab-tool-test-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one slab tool (or tool of the stock
  /// tool given) whose data is `data`.
  IKymoTool* loadTool(const std::string& data, const CLSID& stockTool = kQorSlabToolClass)
  {
    const std::filesystem::path file = folder() / "slabs.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Slabs\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E1}\"><Name>Slab</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(stockTool) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    return kytcPalette().entry(1)->tool;
  }
  /// The elements the tool writes of its own, as text.
  static std::string savedOf(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    for (const char* element : {"QorDbSlabBase", "QorDbSlab"})
      if (pugi::xml_node found = node.child(element))
        found.print(text, "", pugi::format_raw);
    return text.str();
  }
  static QorToolSlab* slabTool(IKymoTool* tool)
  {
    return dynamic_cast<QorToolSlab*>(static_cast<QorToolBase*>(tool));
  }
  KyDbObjectId addSquare()
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < 4; ++i)
      polyline->addVertexAt(i, KyGePoint2d(i == 1 || i == 2 ? 1000 : 0, i >= 2 ? 1000 : 0));
    polyline->setClosed(true);
    return add(std::move(polyline));
  }
  /// The menu's entry of the text; 0 for none.
  static UINT entryOf(HMENU menu, unsigned textId)
  {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (text == qorEdifexText(textId))
        return GetMenuItemID(menu, i);
    }
    return 0;
  }
  /// The tool's linework entry in a menu it built of that kind; 0 for none.
  static UINT lineworkEntry(IKymoTool* tool, std::int32_t kind)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(kind, menu, 300, 1999, &extra);
    const UINT entry = entryOf(menu, 6910);
    DestroyMenu(menu);
    return entry;
  }
  void useInchUnits()
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(31), Kymo::eOk);
    setUp->close();
  }
};

// Every setting the XML names comes back from a save as it was given, the
// slope angle in degrees whatever the unit of the stored lengths.
TEST_F(QorToolSlabTest, SavingWhatWasLoadedGivesEverySettingBack)
{
  struct Case {
    const char* name;
    const char* units;
    const char* xml;
  } cases[] = {
      {"the ten shared settings", "mm",
       "<QorDbSlabBase><Slope Rise=\"50\" Run=\"100\" Sloped=\"30\"/><Mode>1</Mode>"
       "<Justify>2</Justify><BaseHeight>3000</BaseHeight><Direction>1</Direction>"
       "<Overhang>150</Overhang><Dimensions VerticalOffset=\"10\" HorizontalOffset=\"-20\"/>"
       "</QorDbSlabBase>"},
      {"the slope angle in feet", "foot", "<QorDbSlabBase><Slope Sloped=\"30\"/></QorDbSlabBase>"},
      {"the style, edge style and thickness", "mm",
       "<QorDbSlab><Style>Standard</Style><EdgeStyle Perimeter=\"Fascia\"/>"
       "<Dimensions Thickness=\"250\"/></QorDbSlab>"},
      {"no slope element: nothing of the slope", "mm",
       "<QorDbSlabBase><Mode>0</Mode></QorDbSlabBase>"},
  };
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool(std::string("<Units>") + c.units + "</Units>" + c.xml);
    ASSERT_NE(tool, nullptr) << c.name;
    CComPtr<IUnknown> held;
    ASSERT_TRUE(static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false)) << c.name;
    EXPECT_EQ(savedOf(tool), c.xml) << c.name;
    kytcPalette().clear();
  }
}

TEST_F(QorToolSlabTest, ATenFootBaseHeightIsOneHundredTwentyInchesInAnInchDrawing)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
  ASSERT_NE(setUp, nullptr);
  ASSERT_EQ(setUp->setLinearUnit(31), Kymo::eOk);
  setUp->close();
  IKymoTool* tool = loadTool("<Units>foot</Units><QorDbSlabBase><BaseHeight>10</BaseHeight>"
                             "</QorDbSlabBase>");
  ASSERT_NE(tool, nullptr);
  EXPECT_NEAR(slabTool(tool)->carriedSetting(kQorSlabBaseHeight).value_or(0.0), 120.0, 1e-9);
  EXPECT_FALSE(slabTool(tool)->carriedSetting(kQorSlabMode)) << "not named: left to the slab";
}

TEST_F(QorToolSlabTest, ClickingTheToolTypesTheAddCommandInItsDrawing)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(static_cast<QorToolBase*>(tool)->isA()->name(), "QorToolSlab");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSlabAdd\n");
}

TEST_F(QorToolSlabTest, AToolWithNoDrawingToTypeInSaysItDidNotRun)
{
  kyDocManagerPtr()->closeAll();
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL);
}

// A damaged or missing drawing gives no style: the tool is refused with a
// message, the tool's drawing keeps what it had and the file is only read.
TEST_F(QorToolSlabTest, AStyleDrawingThatCantBeReadRefusesTheTool)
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
    std::filesystem::remove(file);
    if (c.contents)
      std::ofstream(file, std::ios::binary) << c.contents;
    // A first tool of the standard style gives the drawing its slab styles.
    IKymoTool* standard = loadTool("<QorDbSlab><Style>Standard</Style></QorDbSlab>");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->execute(0, 0, 0, 0), S_OK) << c.name;
    mDocument->takeQueuedText();
    kytcPalette().clear();
    const std::string before = dxf();
    IKymoTool* tool =
        loadTool("<QorDbSlab><Style ref=\"" + file.string() + "\">Concrete</Style></QorDbSlab>");
    ASSERT_NE(tool, nullptr) << c.name;
    mOutput.take();
    EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL) << c.name;
    EXPECT_NE(mOutput.take().find("the tool does not run"), std::string::npos) << c.name;
    EXPECT_FALSE(mDocument->hasQueuedText()) << c.name << ": " << mDocument->takeQueuedText();
    EXPECT_EQ(dxf(), before) << c.name;
    if (c.contents) {
      std::ifstream in(file, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.contents) << c.name;
    }
    kytcPalette().clear();
  }
}

// A style the drawing lacks, named with no drawing to bring it from (or
// from one that has no such style), is left out: the tool runs, and the
// slab it makes keeps the drawing's style and takes the rest of the tool.
TEST_F(QorToolSlabTest, AStyleThatCantBeBroughtInLeavesTheSlabItsOwn)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("plain.qdf");
  const std::string plain = (folder() / "plain.qdf").string();
  ASSERT_EQ(other->database()->saveAs(plain), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  struct Case {
    const char* name;
    std::string style;
  } cases[] = {
      {"no drawing named", "<Style>Concrete</Style>"},
      {"a drawing without the style", "<Style ref=\"" + plain + "\">Concrete</Style>"},
      {"an edge style, no drawing named", "<EdgeStyle Perimeter=\"Fascia\"/>"},
  };
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool("<Units>mm</Units><QorDbSlab>" + c.style +
                               "<Dimensions Thickness=\"120\"/></QorDbSlab>");
    ASSERT_NE(tool, nullptr) << c.name;
    mOutput.take();
    EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK) << c.name;
    EXPECT_EQ(mOutput.take().find("the tool does not run"), std::string::npos) << c.name;
    ASSERT_EQ(mDocument->takeQueuedText(), "QorSlabAdd\n") << c.name;
    const std::string said =
        runCommand("QorSlabAdd", {"0,0", "1000,0", "1000,1000", "0,1000", "Close", ""});
    KyDbObjectId made;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      made = it.objectId();
    space.close();
    KyDbOpenGuard<QorDbSlab> slab(made, KyDbOpenMode::eForRead);
    ASSERT_TRUE(slab) << c.name << ": " << said;
    EXPECT_EQ(slab->thickness(), 120.0) << c.name;
    std::string style;
    qorGetNameInOwnerDictionary(slab->styleId(), style);
    EXPECT_EQ(style, "Standard") << c.name;
    slab->upgradeOpen();
    slab->erase();
    kytcPalette().clear();
  }
}

// The tool's linework entry types the conversion, which asks nothing the
// tool's mode, height and justification tell; its thickness and overhang
// go to the slab.
// A style the drawing lacks keeps the drawing's own and takes nothing else away.
TEST_F(QorToolSlabTest, TheToolsLineworkEntryConvertsWithItsSettings)
{
  for (const char* style : {"Standard", "Concrete"}) {
    SCOPED_TRACE(style);
    IKymoTool* tool =
        loadTool(std::string("<Units>mm</Units><QorDbSlabBase><Mode>1</Mode><Justify>0</Justify>"
                             "<BaseHeight>500</BaseHeight><Overhang>30</Overhang></QorDbSlabBase>"
                             "<QorDbSlab><Style>") +
                 style + "</Style><Dimensions Thickness=\"120\"/></QorDbSlab>");
    ASSERT_NE(tool, nullptr);
    const KyDbObjectId square = addSquare();
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
    const UINT entry = entryOf(menu, 6910);
    ASSERT_EQ(tool->invokeContextCommand(entry, kytcPalette().window()), S_OK);
    DestroyMenu(menu);
    EXPECT_EQ(mDocument->takeQueuedText(), "QorSlabToolToLinework\n");
    const std::string said =
        runCommand("QorSlabToolToLinework", {square.handle().text(), "", "No"});
    EXPECT_EQ(said.find("Outline"), std::string::npos) << said;
    EXPECT_EQ(said.find("Base height"), std::string::npos) << said;
    EXPECT_EQ(said.find("Justification"), std::string::npos) << said;
    // The newest slab: the iterator keeps the order they were added in.
    KyDbObjectId made;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSlab> slab(it.objectId(), KyDbOpenMode::eForRead); slab)
        made = it.objectId();
    space.close();
    KyDbOpenGuard<QorDbSlab> slab(made, KyDbOpenMode::eForRead);
    ASSERT_TRUE(slab) << said;
    EXPECT_EQ(slab->thickness(), 120.0);
    EXPECT_EQ(slab->pivot().z, 500.0) << "Top at the tool's base height";
    EXPECT_EQ(slab->outline().edgeAt(0, 2)->overhang, 30.0);
  }
}

// A dropped drawing's slab gives the tool its values; its style names the
// drawing as its source, unless it is the style every drawing has.
TEST_F(QorToolSlabTest, ADroppedSlabGivesItsValuesAndItsStylesDrawing)
{
  for (const auto& [style, sourced] : {std::pair{"Deck", true}, std::pair{"Standard", false}}) {
    SCOPED_TRACE(style);
    KyApDocument* other = kyDocManagerPtr()->newDocument("dropped.qdf");
    KyDbDatabase* db = other->database();
    QorDictSlabStyle styles(db);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId styleId;
    if (styles.getAt(style, styleId) != Kymo::eOk)
      ASSERT_EQ(styles.setAt(style, styles.createRecord(), &styleId), Kymo::eOk);
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(db);
    ASSERT_EQ(slab->setStyleId(styleId), Kymo::eOk);
    QorSlabOutline outline;
    ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}})), Kymo::eOk);
    ASSERT_EQ(slab->setOutline(outline), Kymo::eOk);
    ASSERT_EQ(slab->setThickness(180.0), Kymo::eOk);
    ASSERT_EQ(slab->setVerticalOffset(15.0), Kymo::eOk);
    ASSERT_EQ(slab->setHorizontalOffset(-25.0), Kymo::eOk);
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(slab), id, db), Kymo::eOk);
    const std::string file = (folder() / "dropped.qdf").string();
    ASSERT_EQ(db->saveAs(file), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr);
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
    EXPECT_EQ(qorToolLocalPath(slabTool(tool)->styleSource()), sourced ? file : "");
    const std::string saved = savedOf(tool);
    EXPECT_NE(saved.find("Thickness=\"180\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("VerticalOffset=\"15\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("HorizontalOffset=\"-25\""), std::string::npos) << saved;
    EXPECT_NE(saved.find(std::string(">") + style + "</Style>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<Mode>"), std::string::npos) << "not dropped: left to the slab";
    kytcPalette().clear();
    std::filesystem::remove(file);
  }
}

// A style dragged from another open drawing, as a style browser drags it,
// gives the tool its thickness and its slope over the drawing's run.
TEST_F(QorToolSlabTest, ADroppedStyleGivesItsThicknessAndSlope)
{
  for (const auto& [unit, run] : {std::pair{25, 100.0}, std::pair{31, 12.0}}) {
    SCOPED_TRACE(unit);
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
    KyApDocument* other = kyDocManagerPtr()->newDocument("styles.qdf");
    QorDictSlabStyle styles(other->database());
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId id;
    ASSERT_EQ(styles.setAt("Deck", styles.createRecord(), &id), Kymo::eOk);
    {
      QorSlabStyleBase* style = nullptr;
      ASSERT_EQ(QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForWrite), Kymo::eOk);
      EXPECT_EQ(style->setDefaultThickness(250.0), Kymo::eOk);
      EXPECT_EQ(style->setDefaultSlope(std::numbers::pi / 6.0), Kymo::eOk);
      style->close();
    }
    const std::string path = (folder() / "styles.qdf").string();
    ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->activateDocument(mDocument);
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr);
    const QorStyleRegisterData* kind = nullptr;
    for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
      if (const QorStyleRegisterData* row = nullptr;
          qorStyleRegister().getRegistration(i, row) &&
          row->dictionaryName() == QorDictSlabStyle::kName)
        kind = row;
    ASSERT_NE(kind, nullptr);
    QorStyleDropData data;
    data.addItem(QorStyleDropDataItem("Deck", other->database(), kind, "Deck"));
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
    QorToolSlab* slab = slabTool(tool);
    EXPECT_EQ(qorToolLocalPath(slab->styleSource()), path);
    EXPECT_EQ(slab->carriedSetting(kQorSlabThickness).value_or(0.0), 250.0);
    EXPECT_EQ(slab->carriedSetting(kQorSlabRun).value_or(0.0), run);
    EXPECT_NEAR(slab->carriedSetting(kQorSlabRise).value_or(0.0),
                qorSlabRiseFromSlope(std::numbers::pi / 6.0, run), 1e-9);
    EXPECT_NE(savedOf(tool).find("Sloped=\"30\""), std::string::npos) << savedOf(tool);
    kytcPalette().clear();
    kyDocManagerPtr()->closeDocument(other);
  }
}

// The style of another drawing comes in at the first click; the next
// finds it in the tool's drawing and reads no file.
TEST_F(QorToolSlabTest, AStyleOfAnotherDrawingIsBroughtInOnce)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("deck.qdf");
  QorDictSlabStyle theirs(other->database());
  ASSERT_TRUE(theirs.isValid());
  ASSERT_EQ(theirs.setAt("Deck", theirs.createRecord(), nullptr), Kymo::eOk);
  const std::string path = (folder() / "deck.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbSlab><Style ref=\"" + path + "\">Deck</Style></QorDbSlab>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << mOutput.take();
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSlabAdd\n");
  QorDictSlabStyle ours(drawing());
  ASSERT_TRUE(ours.isValid(true));
  EXPECT_TRUE(ours.has("Deck"));
  std::filesystem::remove(path);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK) << "the drawing has it now";
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSlabAdd\n");
}

// A tool gives its slope only while its mode is projected: a direct tool,
// or one that leaves the mode to the slab, leaves the slope alone.
TEST_F(QorToolSlabTest, OnlyAProjectedToolGivesItsSlope)
{
  struct Case {
    const char* name;
    const char* mode; // the Mode element, or nothing
    bool sloped;
  } cases[] = {{"projected", "<Mode>1</Mode>", true},
               {"direct", "<Mode>0</Mode>", false},
               {"mode left to the slab", "", false}};
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool(std::string("<QorDbSlabBase><Slope Sloped=\"20\"/>") + c.mode +
                               "</QorDbSlabBase>");
    ASSERT_NE(tool, nullptr) << c.name;
    std::set<DISPID> ids;
    std::set<IUnknown*> objects;
    ASSERT_TRUE(slabTool(tool)->excludedProperties(ids, objects));
    EXPECT_EQ(ids.count(kQorSlabSlopeAngle) == 0, c.sloped) << c.name;
    QorDbSlab slab;
    QorSlabOutline outline;
    ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {10, 0}, {10, 10}})), Kymo::eOk);
    ASSERT_EQ(slab.setOutline(outline), Kymo::eOk);
    slabTool(tool)->applyToSlab(slab);
    EXPECT_NEAR(slab.slope(), c.sloped ? 20.0 * std::numbers::pi / 180.0 : 0.0, 1e-12) << c.name;
    kytcPalette().clear();
  }
}

// Every length of the tool's XML is in the unit the XML names, whatever
// the drawing's.
TEST_F(QorToolSlabTest, LengthsStoredInFeetAreInchesInAnInchDrawing)
{
  useInchUnits();
  struct Case {
    const char* name;
    const char* xml;
    DISPID id;
    double inches;
  } cases[] = {
      {"overhang", "<QorDbSlabBase><Overhang>2</Overhang></QorDbSlabBase>", kQorSlabOverhang, 24.0},
      {"vertical offset", "<QorDbSlabBase><Dimensions VerticalOffset=\"1\"/></QorDbSlabBase>",
       kQorSlabVerticalOffset, 12.0},
      {"horizontal offset", "<QorDbSlabBase><Dimensions HorizontalOffset=\"0.5\"/></QorDbSlabBase>",
       kQorSlabHorizontalOffset, 6.0},
      {"rise", "<QorDbSlabBase><Slope Rise=\"1\"/></QorDbSlabBase>", kQorSlabRise, 12.0},
      {"run", "<QorDbSlabBase><Slope Run=\"1.5\"/></QorDbSlabBase>", kQorSlabRun, 18.0},
      {"thickness", "<QorDbSlab><Dimensions Thickness=\"1\"/></QorDbSlab>", kQorSlabThickness,
       12.0},
  };
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool(std::string("<Units>foot</Units>") + c.xml);
    ASSERT_NE(tool, nullptr) << c.name;
    EXPECT_NEAR(slabTool(tool)->carriedSetting(c.id).value_or(0.0), c.inches, 1e-9) << c.name;
    kytcPalette().clear();
  }
}

// Applied to a slab of the drawing, the tool gives every edge of it the
// tool's overhang.
TEST_F(QorToolSlabTest, ApplyingTheToolGivesEveryEdgeOfASlabItsOverhang)
{
  IKymoTool* tool =
      loadTool("<Units>mm</Units><QorDbSlabBase><Overhang>40</Overhang></QorDbSlabBase>");
  ASSERT_NE(tool, nullptr);
  auto made = std::make_unique<QorDbSlab>();
  made->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(
                QorSlabOutline::ringOf({{0, 0}, {400, 0}, {500, 300}, {200, 500}, {-100, 300}})),
            Kymo::eOk);
  ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  {
    KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    const CComPtr<CComObject<QorSlabSettings>> target = CComObject<QorSlabSettings>::create(false);
    ASSERT_EQ(target->attachObject(slab.get()), S_OK);
    EXPECT_TRUE(qorApplyToolProperties(static_cast<QorToolBase*>(tool), target->GetUnknown(), 2,
                                       kQorApplyExecuteHooks));
    target->detachObject();
  }
  KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(slab);
  ASSERT_EQ(slab->outline().edgeCount(), 5);
  for (int edge = 0; edge < 5; ++edge)
    EXPECT_EQ(slab->outline().edgeAt(0, edge)->overhang, 40.0) << "edge " << edge;
}

// The apply command gives a picked slab of the drawing the tool's values:
// its overhang on every edge, its thickness, its style; what the tool
// leaves to the slab (here each edge's own overhang) stays. One UNDO takes
// it back.
TEST_F(QorToolSlabTest, ApplyingTheToolToAPickedSlabChangesThatSlab)
{
  struct Case {
    const char* name;
    const char* xml;
    double thickness;
    double overhangs[4];
    const char* style; // empty: the slab's own, none
  } cases[] = {
      {"an overhang",
       "<QorDbSlabBase><Overhang>40</Overhang></QorDbSlabBase>",
       200.0,
       {40, 40, 40, 40},
       ""},
      {"a thickness only",
       "<QorDbSlab><Dimensions Thickness=\"120\"/></QorDbSlab>",
       120.0,
       {0, 10, 20, 30},
       ""},
      {"a style of the drawing",
       "<QorDbSlab><Style>Deck</Style></QorDbSlab>",
       200.0,
       {0, 10, 20, 30},
       "Deck"},
  };
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(styles.setAt("Deck", styles.createRecord(), nullptr), Kymo::eOk);
  for (const Case& c : cases) {
    auto made = std::make_unique<QorDbSlab>();
    made->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {400, 0}, {400, 300}, {0, 300}})),
              Kymo::eOk);
    ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
    ASSERT_EQ(made->setThickness(200.0), Kymo::eOk);
    for (int edge = 0; edge < 4; ++edge)
      ASSERT_EQ(made->setEdgeOverhang(0, edge, 10.0 * edge), Kymo::eOk);
    const KyDbObjectId id = add(std::move(made));
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + c.xml);
    ASSERT_NE(tool, nullptr) << c.name;
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << c.name;
    mDocument->takeQueuedText();
    const std::string before = dxf();
    KyDbUndoController& undo = *drawing()->undoController();
    undo.beginGroup(); // as the command runs
    runCommand("QorApplyToolToObjects", {"#" + id.handle().text(), ""});
    undo.endGroup();
    {
      KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForRead);
      ASSERT_TRUE(slab) << c.name;
      EXPECT_EQ(slab->thickness(), c.thickness) << c.name;
      for (int edge = 0; edge < 4; ++edge)
        EXPECT_EQ(slab->outline().edgeAt(0, edge)->overhang, c.overhangs[edge])
            << c.name << ", edge " << edge;
      std::string style;
      qorGetNameInOwnerDictionary(slab->styleId(), style);
      EXPECT_EQ(style, c.style) << c.name;
    }
    ASSERT_EQ(undo.undo(), Kymo::eOk) << c.name;
    EXPECT_TRUE(dxf() == before) << c.name << ": one UNDO brings the slab back";
    kytcPalette().clear();
  }
}

// The apply command gives every edge of a picked slab the tool's perimeter
// edge style when the drawing has it; a style the drawing lacks leaves each
// edge its own, while the tool's other values still go to the slab.
TEST_F(QorToolSlabTest, ApplyingTheToolGivesAPickedSlabItsPerimeterEdgeStyle)
{
  QorDictSlabEdgeStyle edgeStyles(drawing());
  ASSERT_TRUE(edgeStyles.isValid(false));
  KyDbObjectId fascia, plain;
  ASSERT_EQ(edgeStyles.setAt("Fascia", std::make_unique<QorDbSlabEdgeStyle>(), &fascia), Kymo::eOk);
  ASSERT_EQ(edgeStyles.setAt("Plain", std::make_unique<QorDbSlabEdgeStyle>(), &plain), Kymo::eOk);
  struct Case {
    const char* name;
    const char* perimeter;
    bool given; // every edge Fascia; else every edge keeps Plain
  } cases[] = {
      {"a style of the drawing", "Fascia", true},
      {"a style the drawing lacks", "Nowhere", false},
  };
  for (const Case& c : cases) {
    const KyDbObjectId id = add(slabOfEdgeStyle<QorDbSlab>(
        drawing(), {{0, 0}, {400, 0}, {500, 300}, {400, 600}, {0, 600}, {-100, 300}}, plain));
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units><QorDbSlabBase><Overhang>40</Overhang>"
                                           "</QorDbSlabBase><QorDbSlab><EdgeStyle Perimeter=\"") +
                               c.perimeter + "\"/></QorDbSlab>");
    ASSERT_NE(tool, nullptr) << c.name;
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << c.name;
    mDocument->takeQueuedText();
    const std::string said = runCommand("QorApplyToolToObjects", {"#" + id.handle().text(), ""});
    KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(slab) << c.name;
    ASSERT_EQ(slab->outline().edgeCount(), 6) << c.name;
    for (int edge = 0; edge < 6; ++edge) {
      EXPECT_EQ(slab->outline().edgeAt(0, edge)->edgeStyleId, c.given ? fascia : plain)
          << c.name << ", edge " << edge << ": " << said;
      EXPECT_EQ(slab->outline().edgeAt(0, edge)->overhang, 40.0) << c.name << ", edge " << edge;
    }
    slab.close();
    kytcPalette().clear();
  }
}

// The apply command gives a picked slab the tool's slope only while the
// tool's mode is projected; a direct tool leaves the slab's slope alone.
TEST_F(QorToolSlabTest, ApplyingAProjectedToolSlopesAPickedSlab)
{
  struct Case {
    const char* name;
    const char* mode;
    double slope; // degrees afterwards
  } cases[] = {{"projected", "1", 20.0}, {"direct", "0", 5.0}};
  for (const Case& c : cases) {
    auto made = std::make_unique<QorDbSlab>();
    made->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {400, 0}, {400, 300}, {0, 300}})),
              Kymo::eOk);
    ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
    ASSERT_EQ(made->setSlope(5.0 * std::numbers::pi / 180.0), Kymo::eOk);
    const KyDbObjectId id = add(std::move(made));
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units><QorDbSlabBase><Mode>") + c.mode +
                               "</Mode><Slope Sloped=\"20\"/></QorDbSlabBase>");
    ASSERT_NE(tool, nullptr) << c.name;
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << c.name;
    mDocument->takeQueuedText();
    const std::string said = runCommand("QorApplyToolToObjects", {"#" + id.handle().text(), ""});
    KyDbOpenGuard<QorDbSlab> slab(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(slab) << c.name;
    EXPECT_NEAR(slab->slope(), c.slope * std::numbers::pi / 180.0, 1e-9) << c.name << ": " << said;
    slab.close();
    kytcPalette().clear();
  }
}

// The automation object made for a slab of the drawing, as the apply
// command binds it: a value put on it goes to the slab at once, a roof
// slab's overhang to its first edge only; a style the drawing lacks is
// refused and the settings name the slab's own again.
TEST_F(QorToolSlabTest, SettingsBoundToASlabOfTheDrawingChangeIt)
{
  struct Case {
    const char* name;
    bool roof;
    DISPID id;
    CComVariant value;
    double thickness;
    double overhangs[4];
  } cases[] = {
      {"a slab's overhang", false, kQorSlabOverhang, CComVariant(25.0), 200.0, {25, 25, 25, 25}},
      {"a roof slab's overhang",
       true,
       kQorSlabOverhang,
       CComVariant(25.0),
       200.0,
       {25, 10, 20, 30}},
      {"a thickness", false, kQorSlabThickness, CComVariant(90.0), 90.0, {0, 10, 20, 30}},
      {"a base height, which places only slabs being made",
       false,
       kQorSlabBaseHeight,
       CComVariant(500.0),
       200.0,
       {0, 10, 20, 30}},
      {"a style the drawing lacks",
       false,
       kQorSlabStyleName,
       CComVariant("Nowhere"),
       200.0,
       {0, 10, 20, 30}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QorDbSlabBase> made;
    if (c.roof)
      made = std::make_unique<QorDbRoofSlab>();
    else
      made = std::make_unique<QorDbSlab>();
    made->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {400, 0}, {400, 300}, {0, 300}})),
              Kymo::eOk);
    ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
    ASSERT_EQ(made->setThickness(200.0), Kymo::eOk);
    for (int edge = 0; edge < 4; ++edge)
      ASSERT_EQ(made->setEdgeOverhang(0, edge, 10.0 * edge), Kymo::eOk);
    const KyDbObjectId id = add(std::move(made));
    const KyDbObjectId style = KyDbOpenGuard<QorDbSlabBase>(id, KyDbOpenMode::eForRead)->styleId();
    {
      CComPtr<IUnknown> bound = qorAutomationObjectOfId(id);
      auto* settings = qorAutomationObjectOf<QorSlabSettings>(bound);
      ASSERT_NE(settings, nullptr) << c.name;
      const std::string styleName = settings->textProperty(kQorSlabStyleName);
      settings->putProperty(c.id, c.value);
      if (c.id == kQorSlabStyleName)
        EXPECT_EQ(settings->textProperty(kQorSlabStyleName), styleName) << c.name;
    }
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(slab) << c.name;
    EXPECT_EQ(slab->thickness(), c.thickness) << c.name;
    EXPECT_EQ(slab->styleId(), style) << c.name;
    EXPECT_EQ(slab->pivot().z, 0.0) << c.name;
    for (int edge = 0; edge < 4; ++edge)
      EXPECT_EQ(slab->outline().edgeAt(0, edge)->overhang, c.overhangs[edge])
          << c.name << ", edge " << edge;
  }
}

// A dropped style's edge style goes with the tool, with the drawing it
// comes from, and is brought into the tool's drawing when it runs.
// Disabled: the drop names the edge style through a dictionary it never
// looked up first, which stops the host.
TEST_F(QorToolSlabTest, ADroppedStyleGivesItsEdgeStyleFromItsDrawing)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("edges.qdf");
  QorDictSlabEdgeStyle edgeStyles(other->database());
  ASSERT_TRUE(edgeStyles.isValid(false));
  KyDbObjectId fascia;
  ASSERT_EQ(edgeStyles.setAt("Fascia", std::make_unique<QorDbSlabEdgeStyle>(), &fascia), Kymo::eOk);
  QorDictSlabStyle styles(other->database());
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId id;
  ASSERT_EQ(styles.setAt("Deck", styles.createRecord(), &id), Kymo::eOk);
  {
    QorSlabStyleBase* style = nullptr;
    ASSERT_EQ(QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    EXPECT_EQ(style->setEdgeStyleId(fascia), Kymo::eOk);
    style->close();
  }
  const std::string path = (folder() / "edges.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  const QorStyleRegisterData* kind = nullptr;
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr; qorStyleRegister().getRegistration(i, row) &&
                                                   row->dictionaryName() == QorDictSlabStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("Deck", other->database(), kind, "Deck"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  kyDocManagerPtr()->closeDocument(other);
  EXPECT_EQ(qorToolLocalPath(slabTool(tool)->edgeStyleSource()), path);
  EXPECT_NE(savedOf(tool).find("Perimeter=\"Fascia\""), std::string::npos) << savedOf(tool);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << mOutput.take();
  mDocument->takeQueuedText();
  QorDictSlabEdgeStyle ours(drawing());
  ASSERT_TRUE(ours.isValid(true));
  EXPECT_TRUE(ours.has("Fascia"));
}

// Only the menu of the tool itself offers the linework entry; other menus
// the palette builds leave it out.
TEST_F(QorToolSlabTest, OnlyTheToolsOwnMenuOffersTheLineworkEntry)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_NE(lineworkEntry(tool, 0), 0u);
  EXPECT_EQ(lineworkEntry(tool, 1), 0u);
}

TEST_F(QorToolSlabTest, WithoutARecordedToolTheLineworkCommandDoesNothing)
{
  addSquare();
  const std::string said = runCommand("QorSlabToolToLinework", {});
  EXPECT_EQ(said, "");
}

/// A roof-slab edge style of that name in the drawing.
KyDbObjectId addRoofSlabEdgeStyle(KyDbDatabase* drawing, const char* name)
{
  QorDictRoofSlabEdgeStyle styles(drawing);
  EXPECT_TRUE(styles.isValid(false));
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt(name, std::make_unique<QorDbRoofSlabEdgeStyle>(), &id), Kymo::eOk);
  return id;
}

std::vector<KyDbObjectId> roofSlabEdgeStylesOf(KyDbObjectId id)
{
  std::vector<KyDbObjectId> styles;
  KyDbOpenGuard<QorDbRoofSlab> slab(id, KyDbOpenMode::eForRead);
  for (int edge = 0; slab && edge < slab->outline().edgeCount(); ++edge)
    styles.push_back(slab->outline().edgeAt(0, edge)->edgeStyleId);
  return styles;
}

// A save gives back the style, both edge styles and their drawing as loaded.
TEST_F(QorToolSlabTest, ARoofSlabToolsXmlKeepsItsThreeStyles)
{
  const std::string xml = "<QorDbRoofSlab><Style>Standard</Style><EdgeStyle ref=\"" +
                          (folder() / "styles.qdf").string() +
                          "\" Perimeter=\"Fascia\" Baseline=\"Gutter\"/>"
                          "<Dimensions Thickness=\"250\"/></QorDbRoofSlab>";
  IKymoTool* tool = loadTool("<Units>mm</Units>" + xml, kQorRoofSlabToolClass);
  ASSERT_NE(tool, nullptr);
  CComPtr<IUnknown> held;
  ASSERT_TRUE(static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false));
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("Data");
  ASSERT_EQ(tool->save(node), S_OK);
  const pugi::xml_node saved = node.child("QorDbRoofSlab");
  EXPECT_STREQ(saved.child_value("Style"), "Standard");
  EXPECT_STREQ(saved.child("EdgeStyle").attribute("Perimeter").value(), "Fascia");
  EXPECT_STREQ(saved.child("EdgeStyle").attribute("Baseline").value(), "Gutter");
  EXPECT_FALSE(std::string(saved.child("EdgeStyle").attribute("ref").value()).empty());
  // The references: the style, then the perimeter and the baseline edge styles of one drawing.
  QorToolRoofSlab* roof = dynamic_cast<QorToolRoofSlab*>(static_cast<QorToolBase*>(tool));
  ASSERT_NE(roof, nullptr);
  ASSERT_EQ(roof->styleReferenceCount(), 3);
  std::string kind[3], source[3], name[3];
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(roof->styleReference(i, kind[i], source[i], name[i]), S_OK) << i;
  EXPECT_EQ(name[0], "Standard");
  EXPECT_EQ(name[1], "Fascia");
  EXPECT_EQ(name[2], "Gutter");
  EXPECT_EQ(kind[1], QorDictRoofSlabEdgeStyle::kName);
  EXPECT_EQ(kind[2], kind[1]);
  EXPECT_EQ(source[2], source[1]);
  EXPECT_FALSE(source[2].empty());
  std::string none;
  EXPECT_EQ(roof->styleReference(3, none, none, none), E_FAIL);
}

// Applied to a roof slab of four edges, the baseline style goes to edge 0
// and the perimeter style to the others; with only a perimeter style edge 0
// keeps its own.
TEST_F(QorToolSlabTest, ARoofSlabToolGivesTheBaselineAndPerimeterEdgeStyles)
{
  const KyDbObjectId plain = addRoofSlabEdgeStyle(drawing(), "Plain");
  const KyDbObjectId fascia = addRoofSlabEdgeStyle(drawing(), "Fascia");
  const KyDbObjectId gutter = addRoofSlabEdgeStyle(drawing(), "Gutter");
  struct Case {
    const char* name;
    const char* edgeStyles;
    std::vector<KyDbObjectId> given;
  } cases[] = {
      {"both", "Perimeter=\"Fascia\" Baseline=\"Gutter\"", {gutter, fascia, fascia, fascia}},
      {"perimeter only", "Perimeter=\"Fascia\"", {plain, fascia, fascia, fascia}},
      {"baseline only", "Baseline=\"Gutter\"", {gutter, plain, plain, plain}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = add(
        slabOfEdgeStyle<QorDbRoofSlab>(drawing(), {{0, 0}, {400, 0}, {400, 600}, {0, 600}}, plain));
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units><QorDbRoofSlab><EdgeStyle ") +
                                   c.edgeStyles + "/></QorDbRoofSlab>",
                               kQorRoofSlabToolClass);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
    EXPECT_EQ(mDocument->takeQueuedText(), "QorRoofSlabAdd\n");
    const std::string said = runCommand("QorApplyToolToObjects", {"#" + id.handle().text(), ""});
    EXPECT_EQ(roofSlabEdgeStylesOf(id), c.given) << said;
    kytcPalette().clear();
  }
}

// The tool's own menu turns linework, walls and roofs into roof slabs of the tool.
TEST_F(QorToolSlabTest, ARoofSlabToolsLineworkEntrySendsTheRoofSlabConversion)
{
  IKymoTool* tool = loadTool("<Units>mm</Units>", kQorRoofSlabToolClass);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(lineworkEntry(tool, 0), 0u) << "not the slab tool's entry";
  HMENU menu = CreatePopupMenu();
  std::int32_t extra = 0;
  ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
  const UINT entry = entryOf(menu, 6911);
  ASSERT_NE(entry, 0u);
  EXPECT_EQ(tool->invokeContextCommand(entry, kytcPalette().window()), S_OK);
  DestroyMenu(menu);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRoofSlabToolToLinework\n");
}

} // namespace
