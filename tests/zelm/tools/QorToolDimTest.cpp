// QorToolDimTest.cpp - the dimension tool on a palette: its XML read and
// written back, the drawing its style comes from (a damaged one refused),
// the command it types by its choice, and its two menu entries.
#include "QorToolDimFixture.h"

namespace {

// Loads the dimension tool from XML and checks what it reads, saves, types and offers in its menu.
// Running the tool only queues text in the drawing, so a test takes that text and compares it, and
// no command is carried out. Other tests follow the style: it is found in the drawing, brought
// from the file the tool names, brought again after an erase, or refused when that file is
// damaged. The constant sets both elements of the group, in the order in which the tool writes
// them.
constexpr const char* kEveryValue =
    "<QorDbDimensionGroup><Style>Plan</Style><UsingCmd>1</UsingCmd></QorDbDimensionGroup>";

TEST_F(QorToolDimTest, TheXmlIsReadAndComesBackFromASaveAsItWasGiven)
{
  // Has to come before the load, as this XML names no drawing to bring the style from.
  addStyle(drawing(), "Plan");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(styleName(tool), "Plan");
  EXPECT_EQ(dimTool(tool)->commandChoice(), QorToolDim::kManualCommand);
  // Compared as whole text, so an added element or another order fails as well.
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
  // The line break at the end belongs to the typed text; it enters the command.
  EXPECT_EQ(mDocument->takeQueuedText(), GetParam().typed);
}

// Of these values only 1 picks the manual command. 0, the unknown 2 and a missing element all type
// QorDimAdd.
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
  // Set before the load, because the relative path in the XML is resolved against it:
  // .\dimstyles.qdf becomes dimstyles.qdf in the test's folder.
  KyTcGetManager()->SetCatalogPath(folder().string());
  // Stops after the style element, so that the saved text can be compared up to there, whatever
  // the tool writes behind it.
  const std::string xml = "<QorDbDimensionGroup><Style ref=\".\\dimstyles.qdf\">Plan</Style>";
  IKymoTool* tool = loadTool(xml + "</QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(qorToolLocalPath(dimTool(tool)->styleSource()), path);
  EXPECT_FALSE(styleOfDrawing("Plan").isNull());
  EXPECT_EQ(styleName(tool), "Plan");
  EXPECT_EQ(savedGroup(tool).substr(0, xml.size()), xml);
  // The manager is shared, so later tests must not find this folder as their catalog.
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
  // Loading alone already brought the style in; without this check the erase would have nothing to
  // remove.
  const KyDbObjectId loaded = styleOfDrawing("Plan");
  ASSERT_FALSE(loaded.isNull());
  // The temporary guard closes the erased style at the end of the statement, before the tool runs.
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(loaded, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  const KyDbObjectId back = styleOfDrawing("Plan");
  ASSERT_FALSE(back.isNull());
  ASSERT_NE(dimTool(tool)->heldGroup(), nullptr);
  // The group must hold the id found by name after the run; the id from the load may still name
  // the erased record.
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
  // Reads a whole file as one text, so the comparisons below notice a change anywhere in it.
  const auto text = [](const std::filesystem::path& path) {
    std::stringstream read;
    read << std::ifstream(path).rdbuf();
    return read.str();
  };
  // Read before the load, so a change made by loading would be noticed as well as one made by
  // running.
  const std::string given = text(file);
  std::string why;
  // The load succeeds in spite of the damaged source: the tool is there, just without its style.
  ASSERT_TRUE(kytcPalette().load(file, why)) << why;
  IKymoTool* tool = kytcPalette().entry(1)->tool;
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(styleOfDrawing("Plan").isNull());
  EXPECT_NE(styleName(tool), "Plan");
  // Running the tool brings up a message, so its answer is scripted first.
  KyWinScript().answer("ok");
  // A style that can't be brought ends in E_ABORT, unlike the E_FAIL of a tool whose drawing was
  // closed.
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
  // The style reference calls are made through the base class, as for a tool whose kind is not
  // known.
  auto* geo = static_cast<QorToolGeo*>(dimTool(tool));
  EXPECT_EQ(geo->styleReferenceCount(), 1);
  std::string kind, source, name;
  ASSERT_EQ(geo->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(kind, QorDictDimensionStyle::kName);
  EXPECT_EQ(name, "Plan");
  EXPECT_EQ(source, "");
  // The count is 1, so index 0 is the last valid one and 1 must be refused.
  EXPECT_EQ(geo->styleReference(1, kind, source, name), E_FAIL);
}

TEST_F(QorToolDimTest, AUrlSourceIsKeptButNamesNoDrawingToBringTheStyleFrom)
{
  // The style lies in the drawing already, so the tool has it without reading the URL.
  addStyle(drawing(), "Plan");
  const std::string xml =
      "<QorDbDimensionGroup><Style ref=\"http://example.invalid/dims.qdf\">Plan</Style>";
  IKymoTool* tool = loadTool(xml + "</QorDbDimensionGroup>");
  ASSERT_NE(tool, nullptr);
  // The URL must come back unchanged, not turned into a path relative to the catalog.
  EXPECT_EQ(savedGroup(tool).substr(0, xml.size()), xml);
  std::string kind, source, name;
  ASSERT_EQ(static_cast<QorToolGeo*>(dimTool(tool))->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(source, "");
}

TEST_F(QorToolDimTest, TheMenuEntriesTypeTheConversionAndTheStylesCommand)
{
  // The XML holds no dimension group at all, and the menu entries must work all the same.
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  // The same text is missing from the menu of kind 1 and present in that of kind 0, so the entry
  // depends on the kind.
  EXPECT_EQ(menuItem(tool, 30556, 1), 0u);
  const UINT conversion = menuItem(tool, 30556, 0);
  ASSERT_NE(conversion, 0u);
  // menuItem() has destroyed its menu by now, so the tool must know the entry by its id alone.
  ASSERT_EQ(tool->invokeContextCommand(conversion, kytcPalette().window()), S_OK);
  // Taking the text also empties the queue, so the next check sees the styles command alone.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDimConvert\n");
  const UINT styles = menuItem(tool, 30558, 0);
  ASSERT_NE(styles, 0u);
  ASSERT_EQ(tool->invokeContextCommand(styles, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorDimStyle\n");
}

} // namespace
