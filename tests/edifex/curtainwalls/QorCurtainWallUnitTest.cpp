// QorCurtainWallUnitTest.cpp - curtain-wall units placed by two points and a
// height with scripted answers, with and without the drawing's unit tool,
// and that tool on a palette: its XML, its style's drawing and what a
// selected unit gives it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorCurtainWallAutomation.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsDocReactor.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolCurtainWallUnit.h"
#include "QorUiCmdCurtainWallUnit.h"
#include "QorUiDlgGenericDefId.h"

namespace {

// Runs the unit commands and the unit tool with scripted answers, then checks the units found in
// the drawing's current space or the values the tool holds. A command test queues the style
// dialog's answer, types the points and height and opens what was made. A tool test writes a
// one-tool palette file, loads it and then saves, clicks or drops onto the tool, or makes it the
// document's pending tool so that the command takes values from it. The window driver, the palette
// and the pending tool outlive a single test, so the fixture clears them. A dialog or warning
// answer has to be queued before the call that raises the dialog.
class QorCurtainWallUnitTest : public QorEdifexDocumentTest {
protected:
  // The folder has to exist before a test body runs, because loadTool() opens its file with an
  // ofstream, which creates files but no directories. The driver is reset so that no answer queued
  // earlier is taken by this test's first dialog.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
  }
  // The order matters: the pending tool is detached before the palette it came from is cleared,
  // and the base class comes last because the first step still needs mDocument.
  void TearDown() override
  {
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  static std::filesystem::path folder()
  {
    // The process id keeps test runs going on at the same time out of each other's files. Tests of
    // one process share the path, which is why TearDown removes the whole folder.
    return std::filesystem::temp_directory_path() /
           ("qor-cw-unit-test-" + std::to_string(getpid()));
  }
  /// A unit style of the drawing besides the standard one; its id.
  KyDbObjectId addUnitStyle(KyDbDatabase* db, const char* name) const
  {
    QorDictCurtainWallUnitStyle styles(db);
    // EXPECT and not ASSERT, as gtest's ASSERT macros return without a value and can't be used in
    // a function that returns an id.
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  /// The style dialog answers OK with the style of that name.
  void chooseStyle(const char* name) const
  {
    // The dialog script picks a row number, not a name, so the row is looked up in the
    // dictionary's own name list. Styles therefore have to be added before this call: one added
    // afterwards could move the row. A failed ASSERT leaves this helper only; the test goes on
    // without a scripted dialog.
    QorStrObjIdList listed(false);
    QorDictCurtainWallUnitStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    styles.getNameIdList(listed);
    int at = -1;
    ASSERT_TRUE(listed.findName(QorRmCString(name), at)) << name;
    KyWinScript()
        .dialog(QorUiDlgGenericDefId::kTemplate)
        .selectIndex(QorUiDlgGenericDefId::kList, at)
        .click(IDOK);
  }
  std::vector<KyDbObjectId> units() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // The space can hold entities of other kinds. Opening one of those as a curtain-wall unit
    // gives an empty guard, and its id is passed over. Each guard closes at the end of its step,
    // so callers may open the ids for writing.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallUnit> unit(it.objectId(), KyDbOpenMode::eForRead); unit)
        ids.push_back(it.objectId());
    return ids;
  }
  /// The first tool of a palette of one unit tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    const std::filesystem::path file = folder() / "units.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before load() reads it. `data` is pasted in unescaped and has to be well-formed XML itself.
    std::ofstream(file) << "<ToolPalette Name=\"Units\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000E1}\"><Name>Unit</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorCurtainWallUnitToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // Index 1 is the loaded tool, and the drop test addresses it by the same number. Callers that
    // clear the palette in a loop fetch a new pointer each round.
    return kytcPalette().entry(1)->tool;
  }
  /// The "QorDbCurtainWallUnit" element the tool writes, as text.
  static std::string savedUnit(IKymoTool* tool)
  {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    // Raw format adds no indentation or line breaks, so the result can be compared with a literal
    // character by character. A tool that writes no unit element gives an empty string.
    if (pugi::xml_node unit = node.child("QorDbCurtainWallUnit"))
      unit.print(text, "", pugi::format_raw);
    return text.str();
  }
  static QorGridElementSettings* settingsOf(IKymoTool* tool)
  {
    // This smart pointer gives up its reference on return, so the raw pointer handed back is good
    // only while the tool itself still holds the settings. Callers check it for null before use.
    CComPtr<IUnknown> held;
    static_cast<QorToolBase*>(tool)->propertyStateInterface(held, false);
    return qorAutomationObjectOf<QorGridElementSettings>(held);
  }
  static std::size_t count(const std::string& said, const std::string& text)
  {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (auto at = said.find(text); at != std::string::npos; at = said.find(text, at + 1))
      ++n;
    return n;
  }
};

struct UnitPointsCase {
  const char* name;
  KyGePoint3d first, second;
};
// Every pair lies 1500 apart, so only place and direction vary. Slanting goes 900 in x and 1200 in
// y, and the root of 810000 + 1440000 is 1500. Backwards catches a unit that starts at the lower
// coordinate instead of the first point: its x axis has to be (-1, 0, 0).
const UnitPointsCase kUnitPointsCases[] = {
    {"AlongX", {0, 0, 0}, {1500, 0, 0}},
    {"AlongY", {200, 100, 0}, {200, 1600, 0}},
    {"Backwards", {1500, 0, 0}, {0, 0, 0}},
    {"Slanting", {100, 200, 0}, {1000, 1400, 0}},
};

class QorCurtainWallUnitByPoints : public QorCurtainWallUnitTest,
                                   public ::testing::WithParamInterface<UnitPointsCase> {};

TEST_P(QorCurtainWallUnitByPoints, TheUnitIsAsWideAsThePointsAreApartAndRunsFromTheFirst)
{
  const UnitPointsCase& c = GetParam();
  chooseStyle("Standard");
  // Writes a point as it would be typed, with the six decimals of std::to_string:
  // "1500.000000,0.000000". The z value is dropped, which loses nothing as all the cases lie at z
  // = 0.
  const auto text = [](const KyGePoint3d& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
  };
  const std::string said = runCommand("QorCwUnitAdd", {text(c.first), text(c.second), "2400"});
  ASSERT_EQ(units().size(), 1u) << said;
  KyDbOpenGuard<QorDbCurtainWallUnit> unit(units()[0], KyDbOpenMode::eForRead);
  // The width comes out of a distance calculation and gets a tolerance; the height is a typed
  // whole number and has to arrive exactly.
  EXPECT_NEAR(unit->width(), c.first.distanceTo(c.second), 1e-9);
  EXPECT_EQ(unit->height(), 2400.0);
  EXPECT_GT(unit->assemblyImp()->cellCount(), 0) << "laid out where it stands";
  KyGeMatrix3d ecs;
  unit->getEcs(ecs);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(c.first));
  EXPECT_TRUE(x.isEqualTo((c.second - c.first).normal())) << "x runs from the first point";
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis)) << "a unit on the floor plan stands up";
  // For the Slanting case x is (0.6, 0.8, 0). Of y only the right angle to x is checked, so either
  // sign passes here.
  EXPECT_NEAR(x.dotProduct(y), 0.0, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(Points, QorCurtainWallUnitByPoints, ::testing::ValuesIn(kUnitPointsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The points are typed in the user's coordinate system; the unit stands
// where they are in the world.
TEST_F(QorCurtainWallUnitTest, PointsOfAUserCoordinateSystemPlaceTheUnitInTheWorld)
{
  // The typed answers are the same in each case, "0,0" and "1500,0", so the first point lands on
  // the origin of the coordinate system and the unit runs along its x axis. In "moved and turned"
  // the points are (500, 0, 0) and (500, 1500, 0) in the world. The width stays 1500, since moving
  // and turning change no length.
  const struct {
    const char* name;
    KyGePoint3d origin;
    KyGeVector3d xAxis, yAxis;
    KyGePoint3d worldFirst;
    KyGeVector3d worldAlong;
  } cases[] = {
      {"moved",
       {100, 200, 0},
       KyGeVector3d::kXAxis,
       KyGeVector3d::kYAxis,
       {100, 200, 0},
       KyGeVector3d::kXAxis},
      {"turned a quarter",
       {0, 0, 0},
       KyGeVector3d::kYAxis,
       -KyGeVector3d::kXAxis,
       {0, 0, 0},
       KyGeVector3d::kYAxis},
      {"moved and turned",
       {500, 0, 0},
       KyGeVector3d::kYAxis,
       -KyGeVector3d::kXAxis,
       {500, 0, 0},
       KyGeVector3d::kYAxis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinDriver::instance().reset();
    ASSERT_EQ(drawing()->setUcs(c.origin, c.xAxis, c.yAxis), Kymo::eOk);
    chooseStyle("Standard");
    const std::string said = runCommand("QorCwUnitAdd", {"0,0", "1500,0", "2400"});
    const std::vector<KyDbObjectId> made = units();
    ASSERT_EQ(made.size(), 1u) << said;
    // Opened for writing because the unit is erased at the end of the round. The next round
    // expects exactly one unit in the space and would otherwise find two.
    KyDbOpenGuard<QorDbCurtainWallUnit> unit(made[0], KyDbOpenMode::eForWrite);
    KyGeMatrix3d ecs;
    unit->getEcs(ecs);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    ecs.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(c.worldFirst)) << origin.x << "," << origin.y;
    EXPECT_TRUE(x.isEqualTo(c.worldAlong)) << x.x << "," << x.y;
    EXPECT_NEAR(unit->width(), 1500.0, 1e-9);
    unit->erase();
  }
}

TEST_F(QorCurtainWallUnitTest, TheChosenStyleAndTheHeightGoIntoTheUnit)
{
  // The style is added before chooseStyle() looks up its row. Its id is kept so that the unit is
  // checked against this very record and not just the name.
  const KyDbObjectId glass = addUnitStyle(drawing(), "Glass");
  chooseStyle("Glass");
  const std::string said = runCommand("QorCwUnitAdd", {"0,0", "900,0", "3000"});
  ASSERT_EQ(units().size(), 1u) << said;
  KyDbOpenGuard<QorDbCurtainWallUnit> unit(units()[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(unit->styleId(), glass);
  EXPECT_EQ(unit->height(), 3000.0);
  // The search text stops after the digits, so it matches whatever number of decimals the prompt
  // shows.
  EXPECT_NE(said.find("Unit height <2000"), std::string::npos)
      << "the new unit's own height is offered: " << said;
}

// Every question of the command can be cancelled; none leaves a unit.
TEST_F(QorCurtainWallUnitTest, CancellingAnyStepLeavesNoUnit)
{
  // A question is cancelled by letting the answers run out: with {"0,0"} the first point is given
  // and the second finds nothing. The last row answers every typed question, so that there only
  // the dialog's Cancel can stop the command.
  struct Case {
    const char* name;
    std::deque<std::string> answers;
    bool dialogCancelled;
  } cases[] = {
      {"the first point", {}, false},
      {"the second point", {"0,0"}, false},
      {"the height", {"0,0", "1500,0"}, false},
      {"the style dialog", {"0,0", "1500,0", "2400"}, true},
  };
  for (const Case& c : cases) {
    KyWinDriver::instance().reset();
    if (c.dialogCancelled)
      KyWinScript().dialog(QorUiDlgGenericDefId::kTemplate).click(IDCANCEL);
    const std::string said = runCommand("QorCwUnitAdd", c.answers);
    EXPECT_TRUE(units().empty()) << c.name << ": " << said;
  }
}

TEST_F(QorCurtainWallUnitTest, PointsThatMeetAddNothingAndAskNoMore)
{
  // A height is supplied although none should be asked for. If the command went on past the equal
  // points, the question would be answered and its text would show up in the output.
  const std::string said = runCommand("QorCwUnitAdd", {"500,500", "500,500", "2400"});
  EXPECT_TRUE(units().empty()) << said;
  EXPECT_NE(said.find("a unit needs a width"), std::string::npos) << said;
  EXPECT_EQ(said.find("Unit height"), std::string::npos) << said;
}

// The drawing's unit tool gives the unit its values; only what it leaves
// open is asked.
TEST_F(QorCurtainWallUnitTest, TheToolsHeightAndStyleAreNotAskedAgain)
{
  const KyDbObjectId glass = addUnitStyle(drawing(), "Glass");
  // Height 2750 and style Glass are expected in every row, whether they come from the tool or from
  // the answers. The rows differ only in who supplies them, so one set of checks serves all three.
  struct Case {
    const char* name;
    const char* unitXml;
    bool asksHeight, asksStyle;
  } cases[] = {
      {"height and style fixed",
       "<QorDbCurtainWallUnit><Style>Glass</Style><Dimension Height=\"2750\"/>"
       "</QorDbCurtainWallUnit>",
       false, false},
      {"the height fixed",
       "<QorDbCurtainWallUnit><Dimension Height=\"2750\"/></QorDbCurtainWallUnit>", false, true},
      {"the style fixed", "<QorDbCurtainWallUnit><Style>Glass</Style></QorDbCurtainWallUnit>", true,
       false},
  };
  for (const Case& c : cases) {
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + c.unitXml);
    ASSERT_NE(tool, nullptr) << c.name;
    ASSERT_EQ(qorToolDocuments()->setPendingTool(mDocument, tool), S_OK) << c.name;
    KyWinDriver::instance().reset();
    // When the tool fixes the style, no dialog is scripted at all.
    if (c.asksStyle)
      chooseStyle("Glass");
    std::deque<std::string> answers = {"0,0", "1500,0"};
    if (c.asksHeight)
      answers.push_back("2750");
    const std::string said = runCommand("QorCwUnitAdd", answers);
    // The output marks each typed question with "asked: ". With the height fixed that makes two,
    // for the points, and otherwise three, so an additional question fails the test even if the
    // unit comes out right.
    EXPECT_EQ(count(said, "asked: "), answers.size()) << c.name << ": " << said;
    EXPECT_EQ(said.find("Unit height") != std::string::npos, c.asksHeight) << c.name;
    const std::vector<KyDbObjectId> made = units();
    ASSERT_EQ(made.size(), 1u) << c.name << ": " << said;
    {
      // The inner scope closes the unit before the tool is detached. Erasing it lets the next row
      // count from zero again.
      KyDbOpenGuard<QorDbCurtainWallUnit> unit(made[0], KyDbOpenMode::eForWrite);
      EXPECT_EQ(unit->height(), 2750.0) << c.name;
      EXPECT_EQ(unit->styleId(), glass) << c.name;
      EXPECT_EQ(unit->width(), 1500.0) << c.name << ": the points, not the tool, give the width";
      unit->erase();
    }
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
  }
}

TEST_F(QorCurtainWallUnitTest, ANewUnitOfTheHostTakesTheDrawingsDefaultsAndOthersAreRefused)
{
  QorUiCmdCurtainWallUnit group;
  QorDbCurtainWallUnit unit;
  // The answer 0 accepts an object; 3 refuses one of another kind, and null as well. Both objects
  // live on the stack and are never added to a drawing.
  EXPECT_EQ(group.approveObject(&unit), 0);
  QorDbWindowAssembly other;
  EXPECT_EQ(group.approveObject(&other), 3);
  EXPECT_EQ(group.approveObject(nullptr), 3);
}

TEST_F(QorCurtainWallUnitTest, TheKeywordMenuRunsAddAndComesBack)
{
  chooseStyle("Standard");
  // The empty answer at the end leaves the menu. The menu prompt is therefore seen twice, once
  // before Add and once when the command has returned from it.
  const std::string said = runCommand("QorCwUnit", {"Add", "0,0", "1200,0", "2100", ""});
  EXPECT_EQ(units().size(), 1u) << said;
  EXPECT_EQ(count(said, "Curtain wall unit command ["), 2u) << said;
}

// The tool's XML --------------------------------------------------------------

TEST_F(QorCurtainWallUnitTest, SavingWhatTheToolLoadedGivesTheSameValues)
{
  addUnitStyle(drawing(), "Glass");
  // The texts are written just as the tool saves them, attributes in the order Height, StartMiter,
  // EndMiter, because the comparison is exact. The last one has no height and no start mitre:
  // values that were not loaded must not appear on saving. The mitres are binary fractions, so
  // they go through a double unchanged.
  const char* cases[] = {
      "<QorDbCurtainWallUnit><Style>Glass</Style><Dimension "
      "Height=\"2400\"/></QorDbCurtainWallUnit>",
      "<QorDbCurtainWallUnit><Dimension Height=\"2400\" StartMiter=\"0.25\" "
      "EndMiter=\"-0.5\"/></QorDbCurtainWallUnit>",
      "<QorDbCurtainWallUnit><Dimension EndMiter=\"0.125\"/></QorDbCurtainWallUnit>",
  };
  for (const char* unit : cases) {
    IKymoTool* tool = loadTool(std::string("<Units>mm</Units>") + unit);
    ASSERT_NE(tool, nullptr) << unit;
    EXPECT_EQ(savedUnit(tool), unit);
    kytcPalette().clear();
  }
}

// The height is a length of the tool's stored unit; the mitres are angles.
TEST_F(QorCurtainWallUnitTest, AnotherStoredUnitChangesTheHeightButNotTheMitres)
{
  IKymoTool* tool = loadTool("<Units>cm</Units><QorDbCurtainWallUnit><Dimension Height=\"240\" "
                             "StartMiter=\"0.25\" EndMiter=\"0.5\"/></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  const QorGridElementSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  // 240 cm at ten millimetres each is 2400. A start mitre wrongly scaled the same way would be 2.5
  // instead of 0.25.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorGridElementHeight), 2400.0);
  EXPECT_EQ(settings->realProperty(kQorGridElementStartMiter), 0.25);
  EXPECT_EQ(settings->realProperty(kQorGridElementEndMiter), 0.5);
}

TEST_F(QorCurtainWallUnitTest, AStyleTheDrawingLacksWithoutASourceLeavesTheToolUnableToRun)
{
  IKymoTool* tool = loadTool("<QorDbCurtainWallUnit><Style>Missing</Style></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  // Loading still yields a tool when its style can't be found; the lowest bit of the failure flags
  // records it, and the refusal comes only on execute().
  EXPECT_EQ(static_cast<QorToolBase*>(tool)->loadFailureFlags() & 1, 1u);
  KyWinScript().answer("ok"); // the warning that the tool could not take its settings
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  EXPECT_FALSE(mDocument->hasQueuedText()) << "nothing is typed for a tool that can't run";
}

TEST_F(QorCurtainWallUnitTest, ClickedTheToolTypesTheAddCommandInItsDrawing)
{
  IKymoTool* tool =
      loadTool("<QorDbCurtainWallUnit><Dimension Height=\"2400\"/></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  // The click itself makes no unit. It leaves the command in the document's queue, and the newline
  // ends the typed line.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorCwUnitAdd\n");
}

// A catalog-relative style drawing reads back as the full path and is
// written relative again; the style comes from that drawing.
TEST_F(QorCurtainWallUnitTest, AStyleDrawingInsideTheCatalogIsStoredRelativeAndReadBackWhole)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("unitstyles.qdf");
  addUnitStyle(other->database(), "Bronze");
  const std::string path = (folder() / "unitstyles.qdf").string();
  ASSERT_EQ(other->database()->saveAs(path), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  // The style has to arrive in the test's own drawing, so that document is made active again
  // before the tool is loaded.
  kyDocManagerPtr()->activateDocument(mDocument);
  KyTcGetManager()->SetCatalogPath(folder().string());
  IKymoTool* tool = loadTool("<QorDbCurtainWallUnit><Style "
                             "ref=\".\\unitstyles.qdf\">Bronze</Style></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  auto* unitTool = static_cast<QorToolCurtainWallUnit*>(static_cast<QorToolBase*>(tool));
  EXPECT_EQ(qorToolLocalPath(unitTool->styleSource()), path) << "read as a path of the catalog";
  QorDictCurtainWallUnitStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  EXPECT_TRUE(styles.has("Bronze")) << "brought in from the tool's drawing";
  EXPECT_EQ(savedUnit(tool), "<QorDbCurtainWallUnit><Style "
                             "ref=\".\\unitstyles.qdf\">Bronze</Style></QorDbCurtainWallUnit>");
  // The catalog manager is shared, so the path is emptied here to keep later tests from resolving
  // against a folder that TearDown removes.
  KyTcGetManager()->SetCatalogPath({});
}

// With the style in the drawing, the tool's run never reads the source.
TEST_F(QorCurtainWallUnitTest, AStyleAlreadyInTheDrawingIsNotReadFromItsSource)
{
  const KyDbObjectId glass = addUnitStyle(drawing(), "Glass");
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  std::ofstream(damaged) << "no drawing at all";
  IKymoTool* tool = loadTool("<QorDbCurtainWallUnit><Style ref=\"" + damaged.string() +
                             "\">Glass</Style></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  // The file is there for the load and gone for the run, so a run that needed it could not
  // succeed. The id check below then shows that the held unit uses the drawing's own Glass record.
  std::filesystem::remove(damaged);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  const auto* held = settingsOf(tool);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(held->attachedObject(), nullptr);
  EXPECT_EQ(held->attachedObject()->styleId(), glass);
}

TEST_F(QorCurtainWallUnitTest, ADamagedStyleDrawingIsRefusedAndTheToolCannotRun)
{
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  std::ofstream(damaged) << "no drawing at all";
  IKymoTool* tool = loadTool("<QorDbCurtainWallUnit><Style ref=\"" + damaged.string() +
                             "\">Bronze</Style></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  QorDictCurtainWallUnitStyle styles(drawing());
  // Either outcome will do: no usable style dictionary, or one without Bronze. The && keeps has()
  // from being called on a dictionary that isn't valid.
  EXPECT_FALSE(styles.isValid(true) && styles.has("Bronze"));
  KyWinScript().answer("ok");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  // Reads the whole file back to show that neither the load nor the failed run wrote to it.
  std::stringstream left;
  left << std::ifstream(damaged).rdbuf();
  EXPECT_EQ(left.str(), "no drawing at all") << "the source is only ever read";
}

TEST_F(QorCurtainWallUnitTest, TheHeldUnitIsOfTheToolsDrawingAndNoPromptStays)
{
  IKymoTool* tool = loadTool("<QorDbCurtainWallUnit/>");
  ASSERT_NE(tool, nullptr);
  const auto* held = settingsOf(tool);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(held->attachedObject(), nullptr);
  // The held unit belongs to the current space of the tool's drawing even though no command has
  // run and the XML gave neither style nor size.
  EXPECT_EQ(held->attachedObject()->ownerId(), drawing()->currentSpaceId());
  QorPanelsDocReactor* reactor = qorToolDocuments();
  EXPECT_EQ(reactor->deferredDeleteCount(mDocument), 0u);
  const KyRxClass* cls = nullptr;
  EXPECT_TRUE(static_cast<QorToolBase*>(tool)->entityClass(cls));
  EXPECT_EQ(cls, QorDbCurtainWallUnit::desc());
  std::string kind, source, name;
  // The tool refers to a single style, at index 0. Index 1 is past the end and has to fail, which
  // is what ends a loop over the references.
  EXPECT_EQ(static_cast<QorToolGeo*>(static_cast<QorToolBase*>(tool))
                ->styleReference(1, kind, source, name),
            E_FAIL);
  EXPECT_EQ(static_cast<QorToolGeo*>(static_cast<QorToolBase*>(tool))
                ->styleReference(0, kind, source, name),
            S_OK);
  EXPECT_EQ(kind, "QOR_CURTAIN_WALL_UNIT_STYLES");
}

// A style gone from the drawing since the tool was loaded is brought back
// from the tool's style drawing when the tool is clicked.
TEST_F(QorCurtainWallUnitTest, AStyleErasedSinceTheLoadComesBackWhenTheToolRuns)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("unitstyles.qdf");
  addUnitStyle(other->database(), "Bronze");
  const std::string source = (folder() / "unitstyles.qdf").string();
  ASSERT_EQ(other->database()->saveAs(source), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbCurtainWallUnit><Style ref=\"" + source +
                             "\">Bronze</Style></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  KyDbObjectId loaded;
  {
    QorDictCurtainWallUnitStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(true));
    ASSERT_EQ(styles.getAt("Bronze", loaded), Kymo::eOk);
  }
  // The guard is a temporary and closes with this statement, so the style is fully erased before
  // the tool runs. The scope above has likewise let go of the dictionary by then.
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(loaded, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  QorDictCurtainWallUnitStyle styles(drawing());
  KyDbObjectId back;
  ASSERT_TRUE(styles.isValid(true));
  ASSERT_EQ(styles.getAt("Bronze", back), Kymo::eOk) << "brought back";
  // The style returns as a new record and not as the erased one revived. The held unit has to be
  // pointed at the new id, which the last check confirms.
  EXPECT_NE(back, loaded);
  const auto* held = settingsOf(tool);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(held->attachedObject(), nullptr);
  EXPECT_EQ(held->attachedObject()->styleId(), back);
}

// A tool made from a dropped drawing's unit takes the unit's style, height
// and both mitres, each its own value.
TEST_F(QorCurtainWallUnitTest, AToolFromADroppedUnitTakesItsStyleHeightAndMitres)
{
  const std::string file = (folder() / "dropped.qdf").string();
  KyApDocument* other = kyDocManagerPtr()->newDocument(file.c_str());
  auto unit = std::make_unique<QorDbCurtainWallUnit>();
  unit->setDatabaseDefaults(other->database());
  // The style is made in the same database the unit will be added to, since an object id is valid
  // only within its own database.
  ASSERT_EQ(unit->setStyleId(addUnitStyle(other->database(), "Bronze")), Kymo::eOk);
  ASSERT_EQ(unit->setWidth(1500.0), Kymo::eOk);
  ASSERT_EQ(unit->setHeight(2700.0), Kymo::eOk);
  // The two mitres differ in size and sign, so a mix-up of start and end can't go unnoticed.
  unit->assemblyImp()->setStartMiterAngle(true, 0.3);
  unit->assemblyImp()->setEndMiterAngle(true, -0.2);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(unit), id, other->database()), Kymo::eOk);
  ASSERT_EQ(other->database()->saveAs(file), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  // This element carries no unit values, so what the settings show further down can only have come
  // from the drop.
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
  const QorGridElementSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->textProperty(kQorGridElementStyleName), "Bronze");
  EXPECT_EQ(settings->realProperty(kQorGridElementHeight), 2700.0);
  EXPECT_EQ(settings->realProperty(kQorGridElementStartMiter), 0.3);
  EXPECT_EQ(settings->realProperty(kQorGridElementEndMiter), -0.2);
  auto* unitTool = static_cast<QorToolCurtainWallUnit*>(static_cast<QorToolBase*>(tool));
  EXPECT_EQ(qorToolLocalPath(unitTool->styleSource()), file) << "its style's drawing";
}

// A saved tool lists the drawing its style comes from among the files it
// depends on, so that a copy of the catalog carries that drawing along.
TEST_F(QorCurtainWallUnitTest, ASavedToolListsItsStylesDrawingAsADependency)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("unitstyles.qdf");
  addUnitStyle(other->database(), "Bronze");
  const std::string source = (folder() / "unitstyles.qdf").string();
  ASSERT_EQ(other->database()->saveAs(source), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbCurtainWallUnit><Style ref=\"" + source +
                             "\">Bronze</Style></QorDbCurtainWallUnit>");
  ASSERT_NE(tool, nullptr);
  const std::filesystem::path file = folder() / "saved.xml";
  std::string why;
  ASSERT_TRUE(kytcPalette().save(file, why)) << why;
  pugi::xml_document written;
  ASSERT_TRUE(written.load_file(file.c_str()));
  // In pugixml a missing child gives an empty node and a missing attribute an empty value, so the
  // chain can be followed without checks. If any level is absent, href is empty and the comparison
  // below fails.
  const std::string href = written.child("ToolPalette")
                               .child("Tool")
                               .child("CustomData")
                               .child("Dependencies")
                               .child("Dependency")
                               .attribute("href")
                               .value();
  // The href is turned into a local path first, so the test doesn't depend on the form in which
  // the file stores it.
  EXPECT_EQ(qorToolLocalPath(href), source) << href;
}

} // namespace
