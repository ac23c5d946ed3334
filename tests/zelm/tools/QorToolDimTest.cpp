// QorToolDimTest.cpp - the dimension tool on a palette: its XML read and
// written back, the drawing its style comes from (a damaged one refused),
// the command it types by its choice, and its two menu entries.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorPanelsDocReactor.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolDim.h"
#include "QorUiPromptDimCreate.h"
#include "QorZelmModuleTest.h"

namespace {

class QorToolDimTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
    mDocument = kyDocManagerPtr()->newDocument("plan.qdf");
    mOutput.take();
  }
  void TearDown() override
  {
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorZelmModuleTest::TearDown();
  }
  KyDbDatabase* drawing() const { return mDocument->database(); }
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-dim-tool-test-" + std::to_string(getpid()));
  }
  static KyDbObjectId addStyle(KyDbDatabase* db, const char* name)
  {
    QorDictDimensionStyle styles(db);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId styleOfDrawing(const char* name) const
  {
    QorDictDimensionStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(true))
      styles.getAt(name, id);
    return id;
  }
  /// A drawing of its own with the dimension style, saved; its path.
  std::string styleDrawing(const char* file, const char* style)
  {
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    addStyle(other->database(), style);
    const std::string path = (folder() / file).string();
    EXPECT_EQ(other->database()->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
  /// The palette file of one dimension tool whose data is `data`.
  std::filesystem::path paletteFile(const std::string& data) const
  {
    const std::filesystem::path file = folder() / "dimensions.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Dimensions\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E1}\"><Name>Dimension</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorDimToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    return file;
  }
  IKymoTool* loadTool(const std::string& data)
  {
    std::string why;
    if (!kytcPalette().load(paletteFile(data), why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    return kytcPalette().entry(1)->tool;
  }
  static QorToolDim* dimTool(IKymoTool* tool)
  {
    return static_cast<QorToolDim*>(static_cast<QorToolBase*>(tool));
  }
  /// The "QorDbDimensionGroup" element the tool writes, as text.
  static std::string savedGroup(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    if (pugi::xml_node group = node.child("QorDbDimensionGroup"))
      group.print(text, "", pugi::format_raw);
    return text.str();
  }
  static std::string styleName(IKymoTool* tool)
  {
    return dimTool(tool)->settings()->textProperty(kQorDimensionStyleName);
  }
  /// The item with that text in the menu of that kind (and its sub-menus); 0 without one.
  static UINT menuItem(IKymoTool* tool, unsigned text, std::int32_t kind)
  {
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    tool->buildContextMenu(kind, menu, 300, 999, &extra);
    UINT found = 0;
    const auto look = [&](HMENU in) {
      for (int i = 0; i < GetMenuItemCount(in); ++i) {
        char shown[128] = {};
        GetMenuString(in, static_cast<UINT>(i), shown, sizeof shown, MF_BYPOSITION);
        if (shown == qorTazmirLoadString(text))
          found = GetMenuItemID(in, i);
      }
    };
    look(menu);
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      if (HMENU sub = GetSubMenu(menu, i))
        look(sub);
    DestroyMenu(menu);
    return found;
  }
  KyApDocument* mDocument = nullptr;
};

constexpr const char* kEveryValue =
    "<QorDbDimensionGroup><Style>Plan</Style><UsingCmd>1</UsingCmd></QorDbDimensionGroup>";

TEST_F(QorToolDimTest, TheXmlIsReadAndComesBackFromASaveAsItWasGiven)
{
  addStyle(drawing(), "Plan");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(styleName(tool), "Plan");
  EXPECT_EQ(dimTool(tool)->commandChoice(), QorToolDim::kManualCommand);
  EXPECT_EQ(savedGroup(tool), kEveryValue);
}

struct DimToolCommandCase {
  const char* name;
  const char* data;
  const char* typed;
};

class QorToolDimCommand : public QorToolDimTest,
                          public ::testing::WithParamInterface<DimToolCommandCase> {};

TEST_P(QorToolDimCommand, ClickedTheToolTypesTheCommandOfItsChoice)
{
  IKymoTool* tool = loadTool(GetParam().data);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    UsingCmd, QorToolDimCommand,
    ::testing::Values(
        DimToolCommandCase{"One",
                           "<QorDbDimensionGroup><UsingCmd>1</UsingCmd></QorDbDimensionGroup>",
                           "QorDimManAdd\n"},
        DimToolCommandCase{"Zero",
                           "<QorDbDimensionGroup><UsingCmd>0</UsingCmd></QorDbDimensionGroup>",
                           "QorDimAdd\n"},
        DimToolCommandCase{"Two",
                           "<QorDbDimensionGroup><UsingCmd>2</UsingCmd></QorDbDimensionGroup>",
                           "QorDimAdd\n"},
        DimToolCommandCase{"Missing", "<QorDbDimensionGroup/>", "QorDimAdd\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The style comes from the drawing the tool names, which is written back
// relative to the catalog it lies in.
TEST_F(QorToolDimTest, TheStyleComesFromItsDrawingWhichIsStoredRelativeToTheCatalog)
{
  const std::string path = styleDrawing("dimstyles.qdf", "Plan");
  KyTcGetManager()->SetCatalogPath(folder().string());
  const std::string xml = "<QorDbDimensionGroup><Style ref=\".\\dimstyles.qdf\">Plan</Style>";
  IKymoTool* tool = loadTool(xml + "</QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(qorToolLocalPath(dimTool(tool)->styleSource()), path);
  EXPECT_FALSE(styleOfDrawing("Plan").isNull());
  EXPECT_EQ(styleName(tool), "Plan");
  EXPECT_EQ(savedGroup(tool).substr(0, xml.size()), xml);
  KyTcGetManager()->SetCatalogPath({});
}

// A style erased since the load comes back when the tool runs, and the held
// group takes it before the command is typed.
TEST_F(QorToolDimTest, AStyleErasedSinceTheLoadComesBackWhenTheToolRuns)
{
  const std::string path = styleDrawing("dimstyles.qdf", "Plan");
  IKymoTool* tool = loadTool("<QorDbDimensionGroup><Style ref=\"" + path +
                             "\">Plan</Style></QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  const KyDbObjectId loaded = styleOfDrawing("Plan");
  ASSERT_FALSE(loaded.isNull());
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(loaded, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  const KyDbObjectId back = styleOfDrawing("Plan");
  ASSERT_FALSE(back.isNull());
  ASSERT_NE(dimTool(tool)->heldGroup(), nullptr);
  EXPECT_EQ(dimTool(tool)->heldGroup()->styleId(), back);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDimAdd\n");
}

// A damaged drawing is only read and refused: neither the drawing nor the
// palette's file changes, and the tool does not run.
TEST_F(QorToolDimTest, ADamagedStyleDrawingIsRefusedWithThePaletteUnchanged)
{
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  std::ofstream(damaged) << "no drawing at all";
  const std::filesystem::path file =
      paletteFile("<QorDbDimensionGroup><Style ref=\"" + damaged.string() +
                  "\">Plan</Style></QorDbDimensionGroup>");
  const auto text = [](const std::filesystem::path& path) {
    std::stringstream read;
    read << std::ifstream(path).rdbuf();
    return read.str();
  };
  const std::string given = text(file);
  std::string why;
  ASSERT_TRUE(kytcPalette().load(file, why)) << why;
  IKymoTool* tool = kytcPalette().entry(1)->tool;
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(styleOfDrawing("Plan").isNull());
  EXPECT_NE(styleName(tool), "Plan");
  KyWinScript().answer("ok");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  EXPECT_FALSE(mDocument->hasQueuedText()) << "nothing is typed for a tool that can't run";
  EXPECT_EQ(text(damaged), "no drawing at all") << "the source is only ever read";
  EXPECT_EQ(text(file), given) << "the palette keeps the tool as it was given";
}

TEST_F(QorToolDimTest, TheToolNamesOneStyleReferenceTheDimensionStyle)
{
  addStyle(drawing(), "Plan");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  auto* geo = static_cast<QorToolGeo*>(dimTool(tool));
  EXPECT_EQ(geo->styleReferenceCount(), 1);
  std::string kind, source, name;
  ASSERT_EQ(geo->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(kind, QorDictDimensionStyle::kName);
  EXPECT_EQ(name, "Plan");
  EXPECT_EQ(source, "");
  EXPECT_EQ(geo->styleReference(1, kind, source, name), E_FAIL);
}

TEST_F(QorToolDimTest, AUrlSourceIsKeptButNamesNoDrawingToBringTheStyleFrom)
{
  addStyle(drawing(), "Plan");
  const std::string xml =
      "<QorDbDimensionGroup><Style ref=\"http://example.invalid/dims.qdf\">Plan</Style>";
  IKymoTool* tool = loadTool(xml + "</QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(savedGroup(tool).substr(0, xml.size()), xml);
  std::string kind, source, name;
  ASSERT_EQ(static_cast<QorToolGeo*>(dimTool(tool))->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(source, "");
}

TEST_F(QorToolDimTest, TheMenuEntriesTypeTheConversionAndTheStylesCommand)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(menuItem(tool, 30556, 1), 0u);
  const UINT conversion = menuItem(tool, 30556, 0);
  ASSERT_NE(conversion, 0u);
  ASSERT_EQ(tool->invokeContextCommand(conversion, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDimConvert\n");
  const UINT styles = menuItem(tool, 30558, 0);
  ASSERT_NE(styles, 0u);
  ASSERT_EQ(tool->invokeContextCommand(styles, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDimStyle\n");
}

} // namespace
