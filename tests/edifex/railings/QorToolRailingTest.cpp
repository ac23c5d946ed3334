// QorToolRailingTest.cpp - the railing tool on a palette: its XML read and
// written back, the drawing its style comes from (a damaged one refused),
// what a dropped style or railing gives it, its two menu entries, and the
// railings the add and conversion commands make with it.
#include "QorToolRailingFixture.h"

namespace {

constexpr const char* kEveryValue =
    "<QorDbRailing><Style>Guard</Style><Location AttachedTo=\"2\" SideOffset=\"75\" "
    "Automatic=\"0\"/></QorDbRailing>";

TEST_F(QorToolRailingTest, EveryValueOfTheXmlIsReadAndComesBackFromASaveAsItWasGiven)
{
  addStyle(drawing(), "Guard");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(styleName(tool), "Guard");
  EXPECT_EQ(placement(tool, QorToolRailing::kAttachMode), kQorRailingOnFlight);
  EXPECT_EQ(placement(tool, QorToolRailing::kStairOffset), 75.0);
  EXPECT_EQ(placement(tool, QorToolRailing::kAutomatic), 0.0);
  EXPECT_EQ(savedRailing(tool), kEveryValue);
}

struct RailingToolAutomaticCase {
  const char* name;
  const char* stored;
  bool automatic;
};
const RailingToolAutomaticCase kRailingToolAutomaticCases[] = {
    {"Zero", "0", false},
    {"MinusOne", "-1", true},
    {"One", "1", true},
};

class QorToolRailingAutomatic : public QorToolRailingTest,
                                public ::testing::WithParamInterface<RailingToolAutomaticCase> {};

// Any stored value but 0 is automatic placement.
TEST_P(QorToolRailingAutomatic, IsReadAsAnIntegerAnyValueButZeroMeaningOn)
{
  const RailingToolAutomaticCase& c = GetParam();
  IKymoTool* tool = loadTool(std::string("<QorDbRailing><Location Automatic=\"") + c.stored +
                             "\"/></QorDbRailing>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(placement(tool, QorToolRailing::kAutomatic) != 0.0, c.automatic);
}

INSTANTIATE_TEST_SUITE_P(Stored, QorToolRailingAutomatic,
                         ::testing::ValuesIn(kRailingToolAutomaticCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A tool in centimetres in a drawing in millimetres: the offset scales.
TEST_F(QorToolRailingTest, TheStairOffsetIsALengthInTheToolsUnit)
{
  IKymoTool* tool =
      loadTool("<Units>cm</Units><QorDbRailing><Location SideOffset=\"7.5\"/></QorDbRailing>");
  ASSERT_NE(tool, nullptr);
  EXPECT_DOUBLE_EQ(placement(tool, QorToolRailing::kStairOffset), 75.0);
}

// Values the XML does not name, and an attach mode the settings refuse,
// are not carried nor written back.
TEST_F(QorToolRailingTest, ValuesNotGivenOrRefusedAreNeitherCarriedNorWritten)
{
  IKymoTool* tool = loadTool("<QorDbRailing><Location AttachedTo=\"7\"/></QorDbRailing>");
  ASSERT_NE(tool, nullptr);
  for (QorToolRailing::Placement value :
       {QorToolRailing::kAttachMode, QorToolRailing::kStairOffset, QorToolRailing::kAutomatic})
    EXPECT_TRUE(std::isnan(placement(tool, value))) << value;
  EXPECT_TRUE(railingTool(tool)->isPropertyFlagged(kQorRailingStyleName));
  EXPECT_EQ(savedRailing(tool), "");
}

TEST_F(QorToolRailingTest, ClickedTheToolTypesTheAddCommandInItsDrawing)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(static_cast<QorToolBase*>(tool)->isA()->name(), "QorToolRailing");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRailingAdd\n");
}

TEST_F(QorToolRailingTest, AToolWithNoDrawingToTypeInSaysItDidNotRun)
{
  kyDocManagerPtr()->closeAll();
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL);
}

// The add command's prompt starts from the tool: its style and how it
// sits on a stair.
TEST_F(QorToolRailingTest, ThePromptTheToolStartsTakesItsStyleAttachModeAndOffset)
{
  const KyDbObjectId guard = addStyle(drawing(), "Guard");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  mDocument->takeQueuedText();
  QorUiPromptRailingCreateEx prompt;
  prompt.initialize(true);
  ASSERT_NE(prompt.startElement(), nullptr);
  EXPECT_EQ(prompt.startElement()->styleId(), guard);
  EXPECT_EQ(prompt.attachMode(), kQorRailingOnFlight);
  double offset = 0.0;
  ASSERT_EQ(prompt.stairOffsetProperty(offset), 0);
  EXPECT_EQ(offset, 75.0);
  EXPECT_FALSE(prompt.automaticPlacement());
}

// The style comes from the drawing the tool names, which is written back
// relative to the catalog it lies in and goes with the tool.
TEST_F(QorToolRailingTest, TheStyleComesFromItsDrawingWhichIsStoredRelativeToTheCatalog)
{
  const std::string path = styleDrawing("railingstyles.qdf", "Guard");
  KyTcGetManager()->SetCatalogPath(folder().string());
  const std::string xml = "<QorDbRailing><Style ref=\".\\railingstyles.qdf\">Guard</Style>";
  IKymoTool* tool = loadTool(xml + "</QorDbRailing>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(qorToolLocalPath(railingTool(tool)->styleSource()), path);
  EXPECT_FALSE(styleOfDrawing("Guard").isNull());
  EXPECT_EQ(styleName(tool), "Guard");
  EXPECT_EQ(savedRailing(tool).substr(0, xml.size()), xml);
  KyTcGetManager()->SetCatalogPath({});
}

// A style erased since the load comes back when the tool runs, and only
// then: running it again copies nothing.
TEST_F(QorToolRailingTest, AStyleErasedSinceTheLoadComesBackOnceWhenTheToolRuns)
{
  const std::string path = styleDrawing("railingstyles.qdf", "Guard");
  IKymoTool* tool =
      loadTool("<QorDbRailing><Style ref=\"" + path + "\">Guard</Style></QorDbRailing>");
  ASSERT_NE(tool, nullptr);
  const KyDbObjectId loaded = styleOfDrawing("Guard");
  ASSERT_FALSE(loaded.isNull());
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(loaded, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  const KyDbObjectId back = styleOfDrawing("Guard");
  ASSERT_FALSE(back.isNull());
  ASSERT_NE(heldRailing(tool), nullptr);
  EXPECT_EQ(heldRailing(tool)->styleId(), back);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(styleOfDrawing("Guard"), back) << "the drawing had it: nothing is copied";
}

// A damaged drawing is only read, refused, and the tool does not run.
TEST_F(QorToolRailingTest, ADamagedStyleDrawingIsRefusedAndTheToolCannotRun)
{
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  std::ofstream(damaged) << "no drawing at all";
  IKymoTool* tool = loadTool("<QorDbRailing><Style ref=\"" + damaged.string() +
                             "\">Guard</Style></QorDbRailing>");
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(styleOfDrawing("Guard").isNull());
  EXPECT_NE(styleName(tool), "Guard");
  KyWinScript().answer("ok");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  EXPECT_FALSE(mDocument->hasQueuedText()) << "nothing is typed for a tool that can't run";
  std::stringstream left;
  left << std::ifstream(damaged).rdbuf();
  EXPECT_EQ(left.str(), "no drawing at all") << "the source is only ever read";
}

TEST_F(QorToolRailingTest, ADroppedRailingStyleIsTakenWithItsDrawing)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("dropstyles.qdf");
  addStyle(other->database(), "Guard");
  ASSERT_EQ(other->database()->saveAs((folder() / "dropstyles.qdf").string()), Kymo::eOk);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(railingStyleKind(), nullptr);
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("Guard", other->database(), railingStyleKind(), "Guard"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  EXPECT_EQ(styleName(tool), "Guard");
  EXPECT_FALSE(styleOfDrawing("Guard").isNull());
  EXPECT_TRUE(railingTool(tool)->styleSource().ends_with("dropstyles.qdf"))
      << railingTool(tool)->styleSource();
  EXPECT_NE(savedRailing(tool).find(">Guard</Style>"), std::string::npos) << savedRailing(tool);
  kyDocManagerPtr()->closeDocument(other);
}

/// How the dropped drawing's railing sits: on a stair, on its flight, on
/// objects, or free.
enum class RailingToolAnchor { kWholeStair, kFlight, kObjects, kNone };

struct RailingToolDropCase {
  const char* name;
  const char* style;
  RailingToolAnchor anchor;
  bool namesItsDrawing;
  double attachMode; // NaN: not carried
  double offset;
  double automatic;
};
const double kNotCarried = std::nan("");
const RailingToolDropCase kRailingToolDropCases[] = {
    {"OnTheWholeStair", "Guard", RailingToolAnchor::kWholeStair, true, kQorRailingOnStair, 80.0,
     1.0},
    {"OnOneFlight", "Guard", RailingToolAnchor::kFlight, true, kQorRailingOnFlight, 80.0, 0.0},
    {"OnObjects", "Guard", RailingToolAnchor::kObjects, true, kQorRailingFree, kNotCarried,
     kNotCarried},
    {"FreeKeepsThePlacementAsItWas", "Guard", RailingToolAnchor::kNone, true, kNotCarried,
     kNotCarried, kNotCarried},
    {"OfTheStandardStyleNamesNoDrawing", "Standard", RailingToolAnchor::kNone, false, kNotCarried,
     kNotCarried, kNotCarried},
};

class QorToolRailingDrop : public QorToolRailingTest,
                           public ::testing::WithParamInterface<RailingToolDropCase> {
protected:
  /// A drawing whose first entity is a railing of the case; its path.
  std::string droppedDrawing(const RailingToolDropCase& c)
  {
    const std::string file = (folder() / "dropped.qdf").string();
    KyApDocument* other = kyDocManagerPtr()->newDocument(file.c_str());
    KyDbDatabase* db = other->database();
    QorDictRailingStyle styles(db);
    EXPECT_TRUE(styles.isValid());
    if (!styles.has(c.style))
      addStyle(db, c.style);
    KyDbObjectId style;
    EXPECT_EQ(styles.getAt(c.style, style), Kymo::eOk);
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(db);
    EXPECT_EQ(railing->setPathPoints({{0, 0}, {3000, 0}}), Kymo::eOk);
    EXPECT_EQ(railing->setStyleId(style), Kymo::eOk);
    if (c.anchor == RailingToolAnchor::kObjects)
      EXPECT_EQ(railing->setAnchor(std::make_unique<QorDbAnchorRailingToObjects>()), Kymo::eOk);
    KyDbObjectId railingId, stairId;
    EXPECT_EQ(qorAppendToCurrentSpaceOf(std::move(railing), railingId, db), Kymo::eOk);
    if (c.anchor == RailingToolAnchor::kWholeStair || c.anchor == RailingToolAnchor::kFlight) {
      // A U stair of two flights, laid out.
      auto shape = std::make_unique<QorStairShapeU>();
      EXPECT_EQ(shape->setStartPoint({0, 0}), Kymo::eOk);
      EXPECT_EQ(shape->setEndPoint({1200, 0}), Kymo::eOk);
      auto stair = std::make_unique<QorDbStair>();
      stair->setDatabaseDefaults(db);
      EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
      EXPECT_EQ(stair->update(), Kymo::eOk);
      EXPECT_EQ(qorAppendToCurrentSpaceOf(std::move(stair), stairId, db), Kymo::eOk);
      auto anchor = std::make_unique<QorDbAnchorRailingToStair>();
      EXPECT_EQ(anchor->setStair(stairId), Kymo::eOk);
      EXPECT_EQ(anchor->setFlightIndex(c.anchor == RailingToolAnchor::kFlight
                                           ? 0
                                           : QorRailingStairAnchorData::kWholeStair),
                Kymo::eOk);
      EXPECT_EQ(anchor->setOffsets(80.0, 0.0, 0.0), Kymo::eOk);
      EXPECT_EQ(anchor->setAutomaticPlacement(c.anchor == RailingToolAnchor::kWholeStair),
                Kymo::eOk);
      KyDbOpenGuard<QorDbRailing> anchored(railingId, KyDbOpenMode::eForWrite);
      EXPECT_EQ(anchored->setAnchor(std::move(anchor)), Kymo::eOk);
    }
    EXPECT_EQ(db->saveAs(file), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    return file;
  }
};

// A tool made from a dropped drawing's railing takes its style (with the
// drawing, unless it is the standard style every drawing has) and how the
// railing sits on a stair; a free railing leaves the placement unspecified.
TEST_P(QorToolRailingDrop, TheToolTakesTheRailingsStyleAndStairPlacement)
{
  const RailingToolDropCase& c = GetParam();
  const std::string file = droppedDrawing(c);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
  EXPECT_EQ(styleName(tool), c.style);
  EXPECT_EQ(!railingTool(tool)->styleSource().empty(), c.namesItsDrawing)
      << railingTool(tool)->styleSource();
  EXPECT_FALSE(styleOfDrawing(c.style).isNull());
  const std::pair<QorToolRailing::Placement, double> expected[] = {
      {QorToolRailing::kAttachMode, c.attachMode},
      {QorToolRailing::kStairOffset, c.offset},
      {QorToolRailing::kAutomatic, c.automatic}};
  for (const auto& [value, wanted] : expected) {
    SCOPED_TRACE(value);
    const double read = placement(tool, value);
    if (std::isnan(wanted))
      EXPECT_TRUE(std::isnan(read)) << read;
    else if (value == QorToolRailing::kAutomatic)
      EXPECT_EQ(read != 0.0, wanted != 0.0) << read;
    else
      EXPECT_EQ(read, wanted);
  }
}

INSTANTIATE_TEST_SUITE_P(Railings, QorToolRailingDrop, ::testing::ValuesIn(kRailingToolDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorToolRailingTest, TheToolNamesOneStyleReferenceTheRailingStyle)
{
  addStyle(drawing(), "Guard");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  auto* geo = static_cast<QorToolGeo*>(railingTool(tool));
  EXPECT_EQ(geo->styleReferenceCount(), 1);
  std::string kind, source, name;
  ASSERT_EQ(geo->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(kind, QorDictRailingStyle::kName);
  EXPECT_EQ(name, "Guard");
  EXPECT_EQ(source, "");
  EXPECT_EQ(geo->styleReference(1, kind, source, name), E_FAIL);
  const KyRxClass* cls = nullptr;
  EXPECT_TRUE(railingTool(tool)->entityClass(cls));
  EXPECT_EQ(cls, QorDbRailing::desc());
}

// Only the first menu kind gets the two entries: the polyline entry goes
// in the entity sub-menu, the styles entry in the menu itself.
TEST_F(QorToolRailingTest, TheMenuEntriesTypeTheConversionAndTheStylesCommand)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(menuItem(tool, 6919, 1), 0u);
  EXPECT_EQ(menuItem(tool, 6897, 1), 0u);
  bool inSubmenu = false;
  const UINT linework = menuItem(tool, 6919, 0, &inSubmenu);
  ASSERT_NE(linework, 0u);
  EXPECT_TRUE(inSubmenu);
  ASSERT_EQ(tool->invokeContextCommand(linework, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRailingToolToPline\n");
  const UINT styles = menuItem(tool, 6897, 0, &inSubmenu);
  ASSERT_NE(styles, 0u);
  EXPECT_FALSE(inSubmenu);
  ASSERT_EQ(tool->invokeContextCommand(styles, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorRailingStyle\n");
}

// The conversion the menu types makes a railing of the tool's style along
// each polyline.
TEST_F(QorToolRailingTest, TheConversionGivesEachRailingTheToolsStyle)
{
  const KyDbObjectId guard = addStyle(drawing(), "Guard");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  mDocument->takeQueuedText();
  KyDbOpenGuard<QorDbRailing> railing(convertedLine(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(railing);
  EXPECT_EQ(railing->styleId(), guard);
  EXPECT_NEAR(railing->pathLength(), 4000.0, 1e-6);
}

TEST_F(QorToolRailingTest, WithoutARailingToolTheConversionMakesStandardRailings)
{
  KyDbOpenGuard<QorDbRailing> railing(convertedLine(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(railing);
  EXPECT_EQ(railing->styleId(), styleOfDrawing("Standard"));
}

} // namespace
