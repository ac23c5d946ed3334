// QorToolRoofSlabStylesTest.cpp - the styles a roof-slab tool carries: its
// baseline and perimeter edge styles brought in from their drawing, taken
// from a dropped roof-slab style, and the styles entry of the slab tools'
// menus.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KyTcCatalog.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabStyles.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolSlab.h"

namespace {

class QorToolRoofSlabStylesTest : public QorEdifexDocumentTest {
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
           ("qor-roof-slab-tool-test-" + std::to_string(getpid()));
  }
  /// The first tool of a palette of one tool of the stock tool, whose data is `data`.
  IKymoTool* loadTool(const std::string& data, const CLSID& stockTool = kQorRoofSlabToolClass)
  {
    const std::filesystem::path file = folder() / "roofslabs.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Roof Slabs\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E2}\"><Name>Roof Slab</Name>"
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
  static QorToolRoofSlab* roofTool(IKymoTool* tool)
  {
    return dynamic_cast<QorToolRoofSlab*>(static_cast<QorToolBase*>(tool));
  }
  static std::string savedOf(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    if (pugi::xml_node found = node.child("QorDbRoofSlab"))
      found.print(text, "", pugi::format_raw);
    return text.str();
  }
  /// A drawing "edges.qdf" with the roof-slab edge styles "Fascia" and
  /// "Gutter"; their ids.
  static std::pair<KyDbObjectId, KyDbObjectId> addEdgeStyles(KyDbDatabase* db)
  {
    QorDictRoofSlabEdgeStyle styles(db);
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId fascia, gutter;
    EXPECT_EQ(styles.setAt("Fascia", std::make_unique<QorDbRoofSlabEdgeStyle>(), &fascia),
              Kymo::eOk);
    EXPECT_EQ(styles.setAt("Gutter", std::make_unique<QorDbRoofSlabEdgeStyle>(), &gutter),
              Kymo::eOk);
    return {fascia, gutter};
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
};

// Both edge styles come in from the drawing the tool names for them, the
// drawing of the roof-slab style aside.
TEST_F(QorToolRoofSlabStylesTest, BothEdgeStylesAreBroughtInFromTheirDrawing)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("edges.qdf");
  addEdgeStyles(other->database());
  const std::string path = (folder() / "edges.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbRoofSlab><EdgeStyle ref=\"" + path +
                             "\" Perimeter=\"Fascia\" Baseline=\"Gutter\"/></QorDbRoofSlab>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK) << mOutput.take();
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRoofSlabAdd\n");
  QorDictRoofSlabEdgeStyle ours(drawing());
  ASSERT_TRUE(ours.isValid(true));
  for (const char* name : {"Fascia", "Gutter"})
    EXPECT_TRUE(ours.has(name)) << name;
}

// A dropped roof-slab style gives its default edge style as the perimeter
// and its default baseline edge style as the baseline, both from its
// drawing; a style without a baseline default leaves the baseline alone.
TEST_F(QorToolRoofSlabStylesTest, ADroppedRoofSlabStyleGivesItsBaselineAndPerimeterEdgeStyles)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("edges.qdf");
  const auto [fascia, gutter] = addEdgeStyles(other->database());
  QorDictRoofSlabStyle styles(other->database());
  ASSERT_TRUE(styles.isValid());
  const struct {
    const char* name;
    bool baseline;
    const char* perimeterSaved;
    const char* baselineSaved;
  } cases[] = {
      {"Tiles", true, "Perimeter=\"Fascia\"", "Baseline=\"Gutter\""},
      {"Slates", false, "Perimeter=\"Fascia\"", nullptr},
  };
  for (const auto& c : cases) {
    KyDbObjectId id;
    ASSERT_EQ(styles.setAt(c.name, styles.createRecord(), &id), Kymo::eOk);
    QorSlabStyleBase* style = nullptr;
    ASSERT_EQ(QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    EXPECT_EQ(style->setEdgeStyleId(fascia), Kymo::eOk);
    if (c.baseline)
      EXPECT_EQ(style->setFirstEdgeStyleId(gutter), Kymo::eOk);
    style->close();
  }
  const std::string path = (folder() / "edges.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  const QorStyleRegisterData* kind = nullptr;
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr;
        qorStyleRegister().getRegistration(i, row) &&
        row->dictionaryName() == QorDictRoofSlabStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr);
    QorStyleDropData data;
    data.addItem(QorStyleDropDataItem(c.name, other->database(), kind, c.name));
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
    const std::string saved = savedOf(tool);
    EXPECT_NE(saved.find(c.perimeterSaved), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Baseline="), c.baselineSaved ? saved.find(c.baselineSaved) : saved.npos)
        << saved;
    EXPECT_EQ(qorToolLocalPath(roofTool(tool)->edgeStyleSource()), path);
    std::string dictionary, source, name;
    ASSERT_EQ(roofTool(tool)->styleReference(2, dictionary, source, name), S_OK);
    EXPECT_EQ(name, c.baselineSaved ? "Gutter" : "");
    EXPECT_EQ(dictionary, QorDictRoofSlabEdgeStyle::kName);
    kytcPalette().clear();
  }
  kyDocManagerPtr()->closeDocument(other);
  // A slab tool has no baseline: the style and its perimeter edge style alone.
  IKymoTool* slab = loadTool("<QorDbGeo/>", kQorSlabToolClass);
  ASSERT_NE(slab, nullptr);
  EXPECT_EQ(dynamic_cast<QorToolSlab*>(static_cast<QorToolBase*>(slab))->styleReferenceCount(), 2);
}

// Each slab tool's own menu has an entry opening the style editor of its
// kind in the current drawing.
TEST_F(QorToolRoofSlabStylesTest, TheToolsStylesEntryOpensTheStylesOfItsKind)
{
  const struct {
    const char* name;
    CLSID stockTool;
    unsigned entryText;
    const char* typed;
  } cases[] = {
      {"roof-slab tool", kQorRoofSlabToolClass, 6898, "QorRoofSlabStyle\n"},
      {"slab tool", kQorSlabToolClass, 6899, "QorSlabStyle\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IKymoTool* tool = loadTool("<Units>mm</Units>", c.stockTool);
    ASSERT_NE(tool, nullptr);
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    ASSERT_EQ(tool->buildContextMenu(0, menu, 300, 399, &extra), S_OK);
    const UINT entry = entryOf(menu, c.entryText);
    ASSERT_NE(entry, 0u);
    EXPECT_EQ(tool->invokeContextCommand(entry, kytcPalette().window()), S_OK);
    DestroyMenu(menu);
    EXPECT_EQ(mDocument->takeQueuedText(), c.typed);
    kytcPalette().clear();
  }
}

} // namespace
