// QorToolStairTest.cpp - the stair tool on a palette: its XML read and
// written back, the winder style only for stairs that have winders, the
// drawings its styles come from, what a dropped style or stair gives it, its
// menu entry, and the stairs that the add command draws with it.
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>

#include "KyTcCatalog.h"
#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorPanelsDocReactor.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorStairAutomation.h"
#include "QorStairCreateSettings.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolBase.h"
#include "QorToolContentPaths.h"
#include "QorToolStair.h"
#include "QorUiCmd.h"
#include "QorUiPromptStairCreateEx.h"

namespace {

// Common ground for the stair tool tests: a scratch folder for palettes and drawings, tools loaded
// from XML text, and ways to look at what a tool holds, saves and offers.
class QorToolStairTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    std::filesystem::create_directories(folder());
  }
  // The pending tool is taken from the document before the palette that holds the tool is cleared.
  // The base class comes last, because the steps above it still use mDocument.
  void TearDown() override
  {
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    kytcPalette().clear();
    KyWinDriver::instance().reset();
    std::filesystem::remove_all(folder());
    QorEdifexDocumentTest::TearDown();
  }
  // The process id keeps test processes that run side by side out of each other's files. Tests
  // within one process share the folder, so TearDown removes it.
  static std::filesystem::path folder()
  {
    return std::filesystem::temp_directory_path() /
           ("qor-stair-tool-test-" + std::to_string(getpid()));
  }
  // Uses EXPECT because an ASSERT can't leave a function that returns a value. If the record can't
  // be added the failure is reported and the id returned may be null.
  template <class Dict> static KyDbObjectId addStyle(KyDbDatabase* db, const char* name)
  {
    Dict styles(db);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  // A drawing without a valid dictionary of that kind counts as not having the style, which is not
  // a failure here.
  template <class Dict> bool drawingHas(const char* name) const
  {
    Dict styles(drawing());
    return styles.isValid(true) && styles.has(name);
  }
  /// A drawing of its own with a stair style and a winder style, saved; its path.
  std::string styleDrawing(const char* file, const char* style, const char* winder)
  {
    // The drawing is saved before it is closed, so afterwards its styles can be had only from the
    // file. mDocument is made active again because the tests go on in that drawing.
    KyApDocument* other = kyDocManagerPtr()->newDocument(file);
    addStyle<QorDictStairStyle>(other->database(), style);
    addStyle<QorDictStairWinderStyle>(other->database(), winder);
    const std::string path = (folder() / file).string();
    EXPECT_EQ(other->database()->saveAs(path), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    return path;
  }
  /// The first tool of a palette of one stair tool whose data is `data`.
  IKymoTool* loadTool(const std::string& data)
  {
    // Each call writes the same file afresh. The stream is a temporary that is closed at the end
    // of its statement, so the text is complete on disk before the palette reads it.
    const std::filesystem::path file = folder() / "stairs.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Stairs\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-0000000000B1}\"><Name>Stair</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorStairToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    std::string why;
    // A palette that can't be read is reported with its reason and gives null, which the callers
    // check before they use the tool.
    if (!kytcPalette().load(file, why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    // The pointer carries no reference of its own: the tool belongs to the palette and must not be
    // used after the palette is cleared.
    return kytcPalette().entry(1)->tool;
  }
  /// The "QorDbStair" element the tool writes, as text.
  static std::string savedStair(IKymoTool* tool)
  {
    // Only the stair element is returned, so whatever else the tool saves beside it doesn't
    // disturb the comparisons. It is empty when the tool writes no such element. Raw format adds
    // no line breaks or indents, so the text can be compared with an XML literal.
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("Data");
    EXPECT_EQ(tool->save(node), S_OK);
    std::ostringstream text;
    if (pugi::xml_node stair = node.child("QorDbStair"))
      stair.print(text, "", pugi::format_raw);
    return text.str();
  }
  // Neither cast is checked at run time. They hold because loadTool writes the stair tool's class
  // into the palette, so don't pass a tool of another kind.
  static QorToolStair* stairTool(IKymoTool* tool)
  {
    return static_cast<QorToolStair*>(static_cast<QorToolBase*>(tool));
  }
  // The reference in held is given up on return, so the pointer is good only while the tool keeps
  // its settings object alive. Read it again after something that may replace the settings.
  static QorStairCreateSettings* settingsOf(IKymoTool* tool)
  {
    CComPtr<IUnknown> held;
    stairTool(tool)->propertyStateInterface(held, false);
    return qorAutomationObjectOf<QorStairCreateSettings>(held);
  }
  // Asks the same object that settingsOf uses for the stair it holds. Null means that it has no
  // holder interface, gave no object or holds something other than a stair.
  static QorDbStair* heldStair(IKymoTool* tool)
  {
    CComPtr<IUnknown> held;
    stairTool(tool)->propertyStateInterface(held, false);
    KyDbObject* object = nullptr;
    CComPtr<IKyaDbObjectHolder> holder = kyComQuery<IKyaDbObjectHolder>(held);
    if (!holder || FAILED(holder->heldObject(&object)))
      return nullptr;
    return QorDbStair::cast(object);
  }
  /// The item of the tool's menu of that kind with that text; 0 without one.
  static UINT menuItem(IKymoTool* tool, unsigned text, std::int32_t kind)
  {
    // The entry is found by its shown text, since its command id is given out while the menu is
    // built. The id is a plain number and stays usable after the menu is destroyed; the search
    // runs to the end, so a later entry of the same text would win.
    HMENU menu = CreatePopupMenu();
    std::int32_t extra = 0;
    EXPECT_EQ(tool->buildContextMenu(kind, menu, 300, 999, &extra), S_OK);
    UINT found = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char shown[128] = {};
      GetMenuString(menu, static_cast<UINT>(i), shown, sizeof shown, MF_BYPOSITION);
      if (shown == qorEdifexText(text))
        found = GetMenuItemID(menu, i);
    }
    DestroyMenu(menu);
    return found;
  }
  // Goes through the current space and keeps what opens as a stair; opening another kind of entity
  // gives an empty guard and is skipped.
  KyDbObjectIdArray stairs() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        found.push_back(it.objectId());
    return found;
  }
};

// Compared character by character with what the tool saves, so the order of elements and
// attributes and the way numbers are written matter. Shape 1 with turn type 3 has winders, without
// which the winder style would be dropped. The sizes agree with each other: 16 risers of 175 make
// the height of 2800.
constexpr const char* kEveryValue =
    "<QorDbStair><Style>Oak</Style><WinderStyle>Tight</WinderStyle><Shape>1</Shape>"
    "<TurnType>3</TurnType><HorizontalOrientation>1</HorizontalOrientation><VerticalOrientation>1</"
    "VerticalOrientation><Dimensions "
    "Width=\"1200\" Height=\"2800\" Justify=\"2\" TerminateWith=\"1\" ArcConstraint=\"2\" "
    "Radius=\"1500\" ArcAngle=\"1.25\" StraightLength=\"4000\" RiserCount=\"16\" Riser=\"175\" "
    "Tread=\"280\"/></QorDbStair>";

TEST_F(QorToolStairTest, EveryValueOfTheXmlComesBackFromASaveAsItWasGiven)
{
  // Both styles must be in the drawing before the load, because the XML names no drawing to bring
  // them from.
  addStyle<QorDictStairStyle>(drawing(), "Oak");
  addStyle<QorDictStairWinderStyle>(drawing(), "Tight");
  IKymoTool* tool = loadTool(kEveryValue);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(savedStair(tool), kEveryValue);
  const QorStairCreateSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->realProperty(kQorStairWidth), 1200.0);
  EXPECT_EQ(settings->realProperty(kQorStairArcAngle), 1.25) << "an angle, not a length";
  EXPECT_EQ(settings->intProperty(kQorStairShape), kQorStairShapeMulti);
}

// A tool in centimetres read into a drawing in millimetres: lengths are
// scaled, the arc angle and the counts are not.
TEST_F(QorToolStairTest, LengthsAreReadInTheToolsUnitAndTheArcAngleAsItIs)
{
  IKymoTool* tool = loadTool("<Units>cm</Units><QorDbStair><Dimensions Radius=\"150\" "
                             "ArcAngle=\"1.25\" RiserCount=\"16\"/></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  const QorStairCreateSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  // 150 cm times 10 is 1500 mm. The scaled length is compared within rounding, the angle and the
  // count exactly, as they are not converted.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorStairRadius), 1500.0);
  EXPECT_EQ(settings->realProperty(kQorStairArcAngle), 1.25);
  EXPECT_EQ(settings->intProperty(kQorStairRiserCount), 16);
}

// One combination of shape and turn, and whether the tool should take the winder style named
// beside it.
struct StairToolWinderCase {
  const char* name;
  const char* shapeAndTurn; // XML
  bool loaded;
};
// A turn code counts only together with its shape: 1 means winders for a U (shape 0) and 3 for a
// multi-landing stair (shape 1). The same codes under a spiral (2), a straight stair (3) or no
// shape give none.
const StairToolWinderCase kStairToolWinderCases[] = {
    {"MultiLandingQuarterTurn", "<Shape>1</Shape><TurnType>3</TurnType>", true},
    {"UShapedHalfTurn", "<Shape>0</Shape><TurnType>1</TurnType>", true},
    {"UShapedHalfLanding", "<Shape>0</Shape><TurnType>0</TurnType>", false},
    {"MultiLandingQuarterLanding", "<Shape>1</Shape><TurnType>2</TurnType>", false},
    {"SpiralWithATurn", "<Shape>2</Shape><TurnType>3</TurnType>", false},
    {"StraightWithATurn", "<Shape>3</Shape><TurnType>1</TurnType>", false},
    {"NeitherShapeNorTurn", "", false},
    {"TurnButNoShape", "<TurnType>3</TurnType>", false},
};

class QorToolStairWinders : public QorToolStairTest,
                            public ::testing::WithParamInterface<StairToolWinderCase> {};

TEST_P(QorToolStairWinders, TheWinderStyleIsReadOnlyForAStairThatHasWinders)
{
  const StairToolWinderCase& c = GetParam();
  // The style is in the drawing in each case, so a missing one can't be the reason why it is not
  // taken; that leaves the shape and the turn.
  addStyle<QorDictStairWinderStyle>(drawing(), "Tight");
  IKymoTool* tool = loadTool(std::string("<QorDbStair>") + c.shapeAndTurn +
                             "<WinderStyle>Tight</WinderStyle></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  const QorStairCreateSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  // Compares two truths, so the cases without winders check that the name is absent instead of
  // being passed over. The saved XML must agree with the settings.
  EXPECT_EQ(settings->textProperty(kQorStairWinderStyleName) == "Tight", c.loaded);
  EXPECT_EQ(savedStair(tool).find("Tight") != std::string::npos, c.loaded)
      << "only what was read is carried: " << savedStair(tool);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, QorToolStairWinders, ::testing::ValuesIn(kStairToolWinderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sizes a stair can't have are refused: the settings keep what they had and
// the tool does not carry them.
TEST_F(QorToolStairTest, ATreadOrWidthOfZeroIsNotTakenNorCarried)
{
  // Height is the one usable size. It shows that a refused attribute does not take the rest of its
  // element with it.
  IKymoTool* tool = loadTool("<QorDbStair><Dimensions Width=\"0\" Tread=\"0\" Riser=\"-5\" "
                             "Height=\"3000\"/></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  const QorStairCreateSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  EXPECT_GT(settings->realProperty(kQorStairTread), 0.0);
  EXPECT_GT(settings->realProperty(kQorStairWidth), 0.0);
  // Not even a replacement value is written: the width and tread that the settings kept are their
  // own and not the tool's.
  EXPECT_EQ(savedStair(tool), "<QorDbStair><Dimensions Height=\"3000\"/></QorDbStair>");
}

TEST_F(QorToolStairTest, ClickedTheToolTypesTheAddCommandInItsDrawingAndNothingElse)
{
  IKymoTool* tool = loadTool("<QorDbStair><Dimensions Width=\"1200\"/></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  // Running the tool draws nothing by itself. It types the command's name into the document and
  // leaves the command to take the tool's values when it starts.
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  // Taking the text also empties the queue, so the check after it would find anything typed beyond
  // the one command.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorStairAdd\n");
  EXPECT_FALSE(mDocument->hasQueuedText());
}

// The add command's prompt that the tool starts takes the tool's shape,
// width, height and style.
TEST_F(QorToolStairTest, ThePromptTheToolStartsTakesTheToolsShapeWidthHeightAndStyle)
{
  addStyle<QorDictStairStyle>(drawing(), "Oak");
  IKymoTool* tool = loadTool("<QorDbStair><Style>Oak</Style><Shape>0</Shape><TurnType>1</TurnType>"
                             "<Dimensions Width=\"1300\" Height=\"2800\"/></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  // The typed command is taken out and not run; the prompt made below stands in for it. The tool
  // is still pending for the document from execute, and that is where initialize finds its values.
  ASSERT_EQ(mDocument->takeQueuedText(), "QorStairAdd\n");
  QorUiPromptStairCreateEx prompt;
  prompt.initialize(true);
  const QorStairCreateSettings& taken = prompt.creationSettings();
  EXPECT_EQ(taken.textProperty(kQorStairStyleName), "Oak");
  EXPECT_EQ(taken.intProperty(kQorStairShape), kQorStairShapeU);
  EXPECT_EQ(taken.intProperty(kQorStairTurnType), 1);
  EXPECT_EQ(taken.realProperty(kQorStairWidth), 1300.0);
  EXPECT_EQ(taken.realProperty(kQorStairHeight), 2800.0);
  // The settings and the working stair are separate holders of the same values, so the width is
  // checked in both.
  const QorDbStair* working = prompt.startElement();
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->getWidth(), 1300.0) << "the working stair takes them too";
}

// A stair of the drawing that the tool is applied to takes its width,
// height and style, and keeps its own shape.
TEST_F(QorToolStairTest, AStairTheToolIsAppliedToTakesItsSizesAndStyleButKeepsItsShape)
{
  const KyDbObjectId oak = addStyle<QorDictStairStyle>(drawing(), "Oak");
  // Drawn before the tool is loaded and run, so the stair starts without any of the tool's values.
  runCommand("-QorStairAdd", {"SHape", "sTraight", "0,0", "100,0", ""});
  const KyDbObjectIdArray made = stairs();
  ASSERT_EQ(made.size(), 1u);
  IKymoTool* tool =
      loadTool("<QorDbStair><Style>Oak</Style><Shape>0</Shape><Dimensions Width=\"1400\" "
               "Height=\"2900\"/></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  // Running the tool has typed the add command. It is discarded here, because the pending tool is
  // to be applied to the existing stair instead.
  mDocument->takeQueuedText();
  // The stair is picked by its handle, written with a leading #, and the empty answer ends the
  // selection.
  const std::string said = runCommand("QorApplyToolToObjects", {"#" + made[0].handle().text(), ""});
  KyDbOpenGuard<QorDbStair> stair(made[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(stair);
  EXPECT_EQ(stair->getWidth(), 1400.0) << said;
  EXPECT_EQ(stair->styleId(), oak);
  EXPECT_NEAR(stair->calculationRules().height(), 2900.0, 1e-9);
  // A straight stair is kept as a multi-landing path with two vertices. The tool asks for shape 0,
  // a U, so a changed shape would make this cast give null.
  const auto* path = QorStairShapeMultiLanding::cast(stair->shape());
  ASSERT_NE(path, nullptr) << "still straight";
  EXPECT_EQ(path->vertexCount(), 2);
}

// Written in the order in which the tool saves, as the texts are compared whole. The lengths all
// differ and the two floor offsets have opposite signs, so values exchanged between two fields
// come to light.
constexpr const char* kEveryStoredRow =
    "<QorDbStair><Shape>3</Shape><Dimensions Width=\"1200\" Riser=\"175\" RiserDepth=\"25\" "
    "Tread=\"280\" TreadDepth=\"40\"/><FloorSettings TopOffset=\"-60\" TopDepth=\"250\" "
    "BottomOffset=\"70\" BottomDepth=\"260\"/><FlightHeight MinLimitType=\"1\" "
    "MinRisers=\"3\" MinHeight=\"450\" MaxLimitType=\"2\" MaxRisers=\"18\" "
    "MaxHeight=\"3700\"/><Interference HeadroomHeight=\"2100\" SideClearance=\"150\"/>"
    "<Constraints AlignType=\"2\" AlignOffset=\"35\" ExtendAlign=\"1\" "
    "UnevenTreadOn=\"1\"/></QorDbStair>";

// Depths, floors, flight heights, clearances and alignment are read, kept
// through a save and given to the stair the tool starts.
TEST_F(QorToolStairTest, TheFloorsDepthsLimitsClearancesAndAlignmentSurviveASaveAndReachTheStair)
{
  IKymoTool* tool = loadTool(kEveryStoredRow);
  ASSERT_NE(tool, nullptr);
  // Saved before the tool is run, so the text shows what the load kept and nothing that starting a
  // stair might add.
  EXPECT_EQ(savedStair(tool), kEveryStoredRow);
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_EQ(mDocument->takeQueuedText(), "QorStairAdd\n");
  QorUiPromptStairCreateEx prompt;
  prompt.initialize(true);
  const QorDbStair* working = prompt.startElement();
  ASSERT_NE(working, nullptr);
  // A reference into the prompt's working stair, so it may be used only while prompt lives.
  const QorStairDesignValues& got = working->designValues();
  // Counts and kinds are turned into double so that one table can hold them beside the lengths.
  // These small whole numbers are exact in a double, so plain equality will do.
  const struct {
    const char* name;
    double value, expected;
  } values[] = {
      {"riser depth", got.riserDepth, 25},
      {"tread depth", got.treadDepth, 40},
      {"top floor offset", got.topFloorOffset, -60},
      {"top floor depth", got.topFloorDepth, 250},
      {"bottom floor offset", got.bottomFloorOffset, 70},
      {"bottom floor depth", got.bottomFloorDepth, 260},
      {"lower limit kind", double(got.minimumLimitType), 1},
      {"lower limit risers", double(got.minimumRisers), 3},
      {"lower limit height", got.minimumHeight, 450},
      {"upper limit kind", double(got.maximumLimitType), 2},
      {"upper limit risers", double(got.maximumRisers), 18},
      {"upper limit height", got.maximumHeight, 3700},
      {"headroom", got.headroomHeight, 2100},
      {"side clearance", got.sideClearance, 150},
      {"alignment", double(got.alignType), 2},
      {"alignment offset", got.alignOffset, 35},
      {"extended alignment", double(got.extendAlign), 1},
      {"uneven treads", double(got.unevenTreads), 1},
  };
  for (const auto& v : values)
    EXPECT_EQ(v.value, v.expected) << v.name;
}

// The landing extensions come from the stair's style: a hand-made tool's are
// read and carried, but a save never writes them.
TEST_F(QorToolStairTest, LandingExtensionsAreReadAndCarriedButNeverWritten)
{
  IKymoTool* tool = loadTool("<QorDbStair><Dimensions Width=\"1200\"/><LandingExtension "
                             "Top=\"300\" Bottom=\"-120\"/></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  const QorStairCreateSettings* settings = settingsOf(tool);
  ASSERT_NE(settings, nullptr);
  // First the settings have the values, then the carried set names them, and last the saved text
  // lacks them. All three are needed, since a tool that never read them would pass the last check
  // alone.
  EXPECT_EQ(settings->realProperty(kQorStairTopLandingExtension), 300.0);
  EXPECT_EQ(settings->realProperty(kQorStairBottomLandingExtension), -120.0);
  // Filled by carriedProperties with the ids of the properties that the tool hands to a stair. The
  // set of objects is needed for the call but not looked at here.
  std::set<DISPID> carried;
  std::set<IUnknown*> objects;
  ASSERT_TRUE(stairTool(tool)->carriedProperties(carried, objects));
  EXPECT_TRUE(carried.count(kQorStairTopLandingExtension));
  EXPECT_TRUE(carried.count(kQorStairBottomLandingExtension));
  // The XML says nothing of the calculation flags, so this entry can't come from reading the data.
  EXPECT_TRUE(carried.count(kQorStairCalculationFlags)) << "the rules' inputs go with every tool";
  EXPECT_EQ(savedStair(tool), "<QorDbStair><Dimensions Width=\"1200\"/></QorDbStair>");
}

// A tool applied to a stair of the drawing gives it the turn, orientation,
// spiral values, riser count, straight length and design values it carries,
// while the stair keeps its shape and where it lies.
TEST_F(QorToolStairTest, AToolAppliedToAStairGivesItsTurnOrientationSpiralCountAndLength)
{
  // Each case draws a stair by the command's answers, applies one tool to it and looks at the
  // result through its own check.
  const struct {
    const char* name;
    std::deque<std::string> stair; // -QorStairAdd answers
    const char* tool;
    std::function<void(const QorDbStair&)> check;
  } cases[] = {
      {"a U stair turns and runs the other way",
       {"SHape", "U-shaped", "Width", "1000", "0,0", "1500,0", ""},
       "<QorDbStair><Shape>0</Shape><TurnType>1</TurnType><HorizontalOrientation>1</"
       "HorizontalOrientation></QorDbStair>",
       [](const QorDbStair& stair) {
         // An assertion that fails here leaves only the lambda; the loop then still erases the
         // stair and goes on to the next case.
         const auto* u = QorStairShapeU::cast(stair.shape());
         ASSERT_NE(u, nullptr) << "still U-shaped";
         EXPECT_EQ(u->turnType(), QorStairShapeU::kHalfTurn);
         EXPECT_EQ(u->horizontalOrientation(), 1);
       }},
      {"a U stair takes the riser count",
       {"SHape", "U-shaped", "Width", "1000", "0,0", "1500,0", ""},
       "<QorDbStair><Dimensions RiserCount=\"12\"/></QorDbStair>",
       [](const QorDbStair& stair) {
         EXPECT_TRUE(QorStairShapeU::cast(stair.shape()));
         EXPECT_EQ(stair.calculationRules().riserCount(), 12);
       }},
      {"a spiral takes the radius and the arc angle",
       {"SHape", "Spiral", "Width", "1000", "Radius", "1500", "0,0", "0,900", ""},
       "<QorDbStair><Dimensions Radius=\"1800\" ArcAngle=\"3\"/></QorDbStair>",
       [](const QorDbStair& stair) {
         const auto* spiral = QorStairShapeSpiral::cast(stair.shape());
         ASSERT_NE(spiral, nullptr);
         EXPECT_NEAR(spiral->radius(), 1800.0, 1e-9);
         EXPECT_NEAR(spiral->arcAngle(), 3.0, 1e-9);
       }},
      {"a straight stair takes the straight length",
       {"SHape", "sTraight", "0,0", "100,0", ""},
       "<QorDbStair><Dimensions StraightLength=\"3500\"/></QorDbStair>",
       [](const QorDbStair& stair) {
         // The tolerance is wider than for the spiral, as the length is read back from the
         // calculation rules and need not match to the last digit.
         EXPECT_NEAR(stair.calculationRules().runLength(), 3500.0, 1e-6);
       }},
      {"a straight stair takes the headroom and keeps its shape",
       {"SHape", "sTraight", "0,0", "100,0", ""},
       "<QorDbStair><Shape>2</Shape><Interference HeadroomHeight=\"2300\"/></QorDbStair>",
       [](const QorDbStair& stair) {
         // The tool names shape 2, a spiral, beside the headroom. The headroom must arrive while
         // the path stays a multi-landing one.
         EXPECT_EQ(stair.designValues().headroomHeight, 2300.0);
         EXPECT_TRUE(QorStairShapeMultiLanding::cast(stair.shape())) << "not made a spiral";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string drawn = runCommand("-QorStairAdd", c.stair);
    const KyDbObjectIdArray made = stairs();
    // Holds in each round because the stair of the round before has been erased; a second stair
    // would leave it open which one the tool is applied to.
    ASSERT_EQ(made.size(), 1u) << drawn;
    IKymoTool* tool = loadTool(c.tool);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
    mDocument->takeQueuedText();
    const std::string said =
        runCommand("QorApplyToolToObjects", {"#" + made[0].handle().text(), ""});
    {
      // The inner block closes the stair before it is erased below, which needs it open for
      // writing.
      KyDbOpenGuard<QorDbStair> stair(made[0], KyDbOpenMode::eForRead);
      ASSERT_TRUE(stair) << said;
      c.check(*stair);
    }
    qorEraseObjects(made);
    // The tool pointer of this round ends here; the next round loads a palette of its own.
    kytcPalette().clear();
  }
}

// A style dropped from a drawing that is not filed anywhere keeps the
// drawing the tool named for its style.
TEST_F(QorToolStairTest, ADroppedStyleWithoutADrawingKeepsTheToolsStyleDrawing)
{
  // The file also has a winder style, but the tool names only the stair style, so that one has no
  // part in the test.
  const std::string styles = styleDrawing("keptstyles.qdf", "Oak", "Loose");
  IKymoTool* tool = loadTool("<QorDbStair><Style ref=\"" + styles + "\">Oak</Style></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  // Checked before the drop, so that the same check at the end means kept and not newly set.
  ASSERT_TRUE(stairTool(tool)->styleSource().ends_with("keptstyles.qdf"));
  // Pine is made in the test's own drawing, which is never saved here and so has no file that the
  // tool could name.
  addStyle<QorDictStairStyle>(drawing(), "Pine");
  const QorStyleRegisterData* kind = nullptr;
  // Finds the register's row for stair styles by its dictionary name, since a dropped item has to
  // say which kind of style it is. getRegistration sets row, and the condition reads it only if
  // that succeeded.
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr;
        qorStyleRegister().getRegistration(i, row) &&
        row->dictionaryName() == QorDictStairStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("Pine", drawing(), kind, "Pine"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  // The name changes to the dropped one while the drawing stays that of the earlier style, so the
  // two are set independently.
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorStairStyleName), "Pine");
  EXPECT_TRUE(stairTool(tool)->styleSource().ends_with("keptstyles.qdf"))
      << stairTool(tool)->styleSource();
}

// What the last stair left remembered, what the tool says if there is one, and which of the two
// should decide.
struct StairToolVerticalCase {
  const char* name;
  bool rememberedTopDown;
  const char* tool; // XML; null: no tool
  bool topDown;
};
// The tool's 0 beats a remembered true in the third case, so a value of 0 differs from a missing
// element. In the last case the element is missing and the remembered value stands.
const StairToolVerticalCase kStairToolVerticalCases[] = {
    {"RememberedWithoutATool", true, nullptr, true},
    {"FromTheTool", false, "<QorDbStair><VerticalOrientation>1</VerticalOrientation></QorDbStair>",
     true},
    {"TheToolOverTheRemembered", true,
     "<QorDbStair><VerticalOrientation>0</VerticalOrientation></QorDbStair>", false},
    {"AToolThatLeavesItOpen", true, "<QorDbStair><Dimensions Width=\"1200\"/></QorDbStair>", true},
};

class QorToolStairVertical : public QorToolStairTest,
                             public ::testing::WithParamInterface<StairToolVerticalCase> {};

// Whether the stair is laid out from the top down comes from the last stair
// drawn, unless the tool says otherwise.
TEST_P(QorToolStairVertical, TheWorkingStairIsLaidOutFromTheTopDownAsTheToolOrTheLastStairSays)
{
  const StairToolVerticalCase& c = GetParam();
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "StairCreate");
  // Must be written before the prompt is initialized, as that is when the remembered value is
  // read.
  registry.setBool("TopToBottom", c.rememberedTopDown);
  if (c.tool) {
    IKymoTool* tool = loadTool(c.tool);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
    mDocument->takeQueuedText();
  }
  QorUiPromptStairCreateEx prompt;
  prompt.initialize(true);
  // Stands after initialize, which still needs the remembered value, and before the assertions
  // below, which may end the test early.
  registry.setString("TopToBottom", nullptr);
  ASSERT_NE(prompt.startElement(), nullptr);
  // Bit 4 of the stair's flags marks the layout from the top down. The settings hold the same
  // choice as 1 or 0, and both must agree.
  EXPECT_EQ((prompt.startElement()->flags() & 4) != 0, c.topDown);
  EXPECT_EQ(prompt.creationSettings().intProperty(kQorStairVerticalOrientation), c.topDown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Orientations, QorToolStairVertical,
                         ::testing::ValuesIn(kStairToolVerticalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorToolStairTest, OnlyTheFirstMenuKindGetsTheStylesEntryWhichTypesTheStylesCommand)
{
  // The data has no stair element, so the menu entry can't depend on a style or a size set in the
  // tool.
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  // 6901 is the number of the entry's text. menuItem gives 0 when no entry shows it, which is the
  // expected result for kind 1.
  EXPECT_EQ(menuItem(tool, 6901, 1), 0u);
  const UINT styles = menuItem(tool, 6901, 0);
  ASSERT_NE(styles, 0u);
  // Uses the id found in the menu, so the entry's text and the command behind it are checked as a
  // pair.
  ASSERT_EQ(tool->invokeContextCommand(styles, kytcPalette().window()), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorStairStyle\n");
}

TEST_F(QorToolStairTest, TheToolNamesTwoStyleReferencesTheStairStyleAndTheWinderStyle)
{
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  // Goes through the base class, whose calls know nothing of stairs; the answers come from the
  // stair tool behind it.
  auto* geo = static_cast<QorToolGeo*>(stairTool(tool));
  EXPECT_EQ(geo->styleReferenceCount(), 2);
  std::string kind, source, name;
  ASSERT_EQ(geo->styleReference(0, kind, source, name), S_OK);
  EXPECT_EQ(kind, QorDictStairStyle::kName);
  ASSERT_EQ(geo->styleReference(1, kind, source, name), S_OK);
  EXPECT_EQ(kind, QorDictStairWinderStyle::kName);
  // Index 2 lies just past the two references. It must be refused, as a caller may count on the
  // failure to end its loop.
  EXPECT_EQ(geo->styleReference(2, kind, source, name), E_FAIL);
  const KyRxClass* cls = nullptr;
  EXPECT_TRUE(stairTool(tool)->entityClass(cls));
  EXPECT_EQ(cls, QorDbStair::desc());
}

// Both styles come from the drawing the tool names, and that drawing is
// written back relative to the catalog it lies in.
TEST_F(QorToolStairTest, BothStylesComeFromTheirDrawingWhichIsStoredRelativeToTheCatalog)
{
  const std::string path = styleDrawing("stairstyles.qdf", "Oak", "Tight");
  KyTcGetManager()->SetCatalogPath(folder().string());
  const std::string xml = "<QorDbStair><Style ref=\".\\stairstyles.qdf\">Oak</Style><WinderStyle "
                          "ref=\".\\stairstyles.qdf\">Tight</WinderStyle><Shape>0</Shape>"
                          "<TurnType>1</TurnType></QorDbStair>";
  IKymoTool* tool = loadTool(xml);
  ASSERT_NE(tool, nullptr);
  // The stored source may be written in another form than the file system's, so it is turned into
  // a local path before it is compared.
  EXPECT_EQ(qorToolLocalPath(stairTool(tool)->styleSource()), path);
  EXPECT_EQ(qorToolLocalPath(stairTool(tool)->winderStyleSource()), path);
  EXPECT_TRUE(drawingHas<QorDictStairStyle>("Oak"));
  EXPECT_TRUE(drawingHas<QorDictStairWinderStyle>("Tight"));
  // The 13 characters cut off are the closing </QorDbStair>. The tool's text has to begin like the
  // XML it was given and may go on with further elements.
  EXPECT_EQ(savedStair(tool).substr(0, xml.size() - 13), xml.substr(0, xml.size() - 13));
  // The manager is shared by the whole process, so the path is put back for the tests that follow.
  KyTcGetManager()->SetCatalogPath({});
}

// Styles erased since the load come back from their drawing when the tool
// is clicked, and the tool's stair takes both.
TEST_F(QorToolStairTest, StylesErasedSinceTheLoadComeBackWhenTheToolRuns)
{
  // The drawing is written and closed first. Its full path goes into the XML, so no catalog path
  // is needed here.
  const std::string path = styleDrawing("stairstyles.qdf", "Oak", "Tight");
  IKymoTool* tool =
      loadTool("<QorDbStair><Style ref=\"" + path + "\">Oak</Style><WinderStyle ref=\"" + path +
               "\">Tight</WinderStyle><Shape>1</Shape><TurnType>3</TurnType>"
               "</QorDbStair>");
  ASSERT_NE(tool, nullptr);
  // Each round looks its style up in its own dictionary and erases the record through a common
  // object guard, as both kinds can be opened as a KyDbObject.
  for (const char* dictionary : {QorDictStairStyle::kName, QorDictStairWinderStyle::kName}) {
    KyDbObjectId loaded;
    if (std::string(dictionary) == QorDictStairStyle::kName)
      if (QorDictStairStyle styles(drawing()); styles.isValid(true))
        styles.getAt("Oak", loaded);
    if (std::string(dictionary) == QorDictStairWinderStyle::kName)
      if (QorDictStairWinderStyle winders(drawing()); winders.isValid(true))
        winders.getAt("Tight", loaded);
    // Also proves that the load had brought the style in; without that there would be nothing to
    // come back.
    ASSERT_FALSE(loaded.isNull()) << dictionary;
    ASSERT_EQ(KyDbOpenGuard<KyDbObject>(loaded, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  }
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  KyDbObjectId oak, tight;
  // Looked up anew after the run, because the ids from the loop belong to the erased records.
  QorDictStairStyle styles(drawing());
  QorDictStairWinderStyle winders(drawing());
  ASSERT_TRUE(styles.isValid(true) && winders.isValid(true));
  ASSERT_EQ(styles.getAt("Oak", oak), Kymo::eOk);
  ASSERT_EQ(winders.getAt("Tight", tight), Kymo::eOk);
  const QorDbStair* stair = heldStair(tool);
  ASSERT_NE(stair, nullptr);
  // The held stair took its style ids at the load, so it must have been given the new ones when
  // the tool ran.
  EXPECT_EQ(stair->styleId(), oak);
  EXPECT_EQ(stair->winderStyleId(), tight);
}

// A damaged drawing is only read, refused, and the tool does not run.
TEST_F(QorToolStairTest, ADamagedStyleDrawingIsRefusedAndTheToolCannotRun)
{
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  // Plain text under a drawing's name: the file exists and can be opened, but reading it as a
  // drawing fails.
  std::ofstream(damaged) << "no drawing at all";
  IKymoTool* tool =
      loadTool("<QorDbStair><Style ref=\"" + damaged.string() + "\">Oak</Style></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  // The load itself goes through and gives a tool without the style; the refusal comes when the
  // tool is run.
  EXPECT_FALSE(drawingHas<QorDictStairStyle>("Oak"));
  EXPECT_NE(settingsOf(tool)->textProperty(kQorStairStyleName), "Oak");
  // Has to be ready before execute, which shows a message and waits for its answer.
  KyWinScript().answer("ok");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  EXPECT_FALSE(mDocument->hasQueuedText()) << "nothing is typed for a tool that can't run";
  std::stringstream left;
  // The temporary stream is closed once its content has been copied, and the whole text is
  // compared, so a file rewritten or cut short would be noticed.
  left << std::ifstream(damaged).rdbuf();
  EXPECT_EQ(left.str(), "no drawing at all") << "the source is only ever read";
}

TEST_F(QorToolStairTest, AStyleTheDrawingLacksWithNoDrawingToBringItFromStopsTheTool)
{
  // Without a ref there is no drawing to turn to. The run ends with the same message and E_ABORT
  // as for a drawing that can't be read.
  IKymoTool* tool = loadTool("<QorDbStair><Style>Oak</Style></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  KyWinScript().answer("ok");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
}

// A style the drawing already has is used as it is: its source drawing,
// even one that can't be read, is not needed, and the drawing's own record
// stays.
TEST_F(QorToolStairTest, AStyleTheDrawingHasNeedsNoReadableSourceDrawing)
{
  // Made before the load, so the name is already known when the tool reads its unreadable source.
  const KyDbObjectId oak = addStyle<QorDictStairStyle>(drawing(), "Oak");
  const std::filesystem::path damaged = folder() / "damaged.qdf";
  std::ofstream(damaged) << "no drawing at all";
  IKymoTool* tool =
      loadTool("<QorDbStair><Style ref=\"" + damaged.string() + "\">Oak</Style></QorDbStair>");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorStairStyleName), "Oak");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  EXPECT_EQ(mDocument->takeQueuedText(), "QorStairAdd\n");
  KyDbObjectId found;
  QorDictStairStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  ASSERT_EQ(styles.getAt("Oak", found), Kymo::eOk);
  // Comparing the ids and not just the name tells the kept record from one put in its place under
  // the same name.
  EXPECT_EQ(found, oak) << "the drawing's own style is kept";
  const QorDbStair* stair = heldStair(tool);
  ASSERT_NE(stair, nullptr);
  EXPECT_EQ(stair->styleId(), oak);
}

TEST_F(QorToolStairTest, ADroppedStairStyleIsTakenWithItsDrawing)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("dropstyles.qdf");
  addStyle<QorDictStairStyle>(other->database(), "Oak");
  ASSERT_EQ(other->database()->saveAs((folder() / "dropstyles.qdf").string()), Kymo::eOk);
  // The other drawing stays open but is no longer the active one, so the style has to travel from
  // it into mDocument.
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  const QorStyleRegisterData* kind = nullptr;
  for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i)
    if (const QorStyleRegisterData* row = nullptr;
        qorStyleRegister().getRegistration(i, row) &&
        row->dictionaryName() == QorDictStairStyle::kName)
      kind = row;
  ASSERT_NE(kind, nullptr);
  QorStyleDropData data;
  // The item refers to the other drawing's database directly. That is why the document is closed
  // only at the end of the test.
  data.addItem(QorStyleDropDataItem("Oak", other->database(), kind, "Oak"));
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, data.toDataObject(), effect), S_OK);
  EXPECT_EQ(settingsOf(tool)->textProperty(kQorStairStyleName), "Oak");
  EXPECT_TRUE(drawingHas<QorDictStairStyle>("Oak"));
  // The drawing was saved before the drop, so it has a file name that the tool can keep as the
  // style's source.
  EXPECT_TRUE(stairTool(tool)->styleSource().ends_with("dropstyles.qdf"))
      << stairTool(tool)->styleSource();
  // Looks only for the end of the element, since the ref before it depends on where the scratch
  // folder lies.
  EXPECT_NE(savedStair(tool).find(">Oak</Style>"), std::string::npos) << savedStair(tool);
  kyDocManagerPtr()->closeDocument(other);
}

// A tool made from a dropped drawing's U stair takes its style, shape,
// turn, width and winder style; a stair of the standard style names no
// drawing for it.
TEST_F(QorToolStairTest, AToolFromADroppedStairTakesItsStylesShapeTurnAndWidth)
{
  // Both cases run through the same steps and differ in whether the tool should note the drawing.
  // A standard style needs no source, so its styleSource must be empty.
  const struct {
    const char* name;
    const char* style;
    bool namesItsDrawing;
  } cases[] = {{"own style", "Oak", true}, {"standard style", "Standard", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (folder() / "dropped.qdf").string();
    KyApDocument* other = kyDocManagerPtr()->newDocument(file.c_str());
    KyDbDatabase* db = other->database();
    QorDictStairStyle styles(db);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId style;
    // A new drawing may already have the style, as with Standard, and then it is used as it is.
    // The id is looked up afterwards either way.
    if (!styles.has(c.style))
      addStyle<QorDictStairStyle>(db, c.style);
    ASSERT_EQ(styles.getAt(c.style, style), Kymo::eOk);
    const KyDbObjectId winder = addStyle<QorDictStairWinderStyle>(db, "Tight");
    auto stair = std::make_unique<QorDbStair>();
    // The defaults come first, as the shape, styles and width set below are meant to override
    // them.
    stair->setDatabaseDefaults(db);
    auto u = std::make_unique<QorStairShapeU>();
    // Turn type 1 gives the U winders; with a half landing the winder style Tight would not be
    // taken over.
    u->setTurnType(1);
    stair->setShape(std::move(u));
    ASSERT_EQ(stair->setStyleId(style), Kymo::eOk);
    ASSERT_EQ(stair->setWinderStyleId(winder), Kymo::eOk);
    ASSERT_EQ(stair->setWidthChecked(1350.0), Kymo::eOk);
    KyDbObjectId id;
    // The stair passes to the database here and stair is empty afterwards, so everything has to be
    // set on it before.
    ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(stair), id, db), Kymo::eOk);
    ASSERT_EQ(db->saveAs(file), Kymo::eOk);
    // Closed before the drop, which is given only the file's path and so has to read the stair
    // from disk.
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr);
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
    const QorStairCreateSettings* settings = settingsOf(tool);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->textProperty(kQorStairStyleName), c.style);
    EXPECT_EQ(settings->textProperty(kQorStairWinderStyleName), "Tight");
    EXPECT_EQ(settings->intProperty(kQorStairShape), kQorStairShapeU);
    EXPECT_EQ(settings->intProperty(kQorStairTurnType), 1);
    EXPECT_EQ(settings->realProperty(kQorStairWidth), 1350.0);
    // The source must be filled for Oak and empty for Standard; the text is printed to show which
    // drawing was named by mistake.
    EXPECT_EQ(!stairTool(tool)->styleSource().empty(), c.namesItsDrawing)
        << stairTool(tool)->styleSource();
    EXPECT_TRUE(drawingHas<QorDictStairWinderStyle>("Tight"));
    kytcPalette().clear();
    // The next round saves a new drawing under the same name, so the file goes once the tool has
    // been cleared.
    std::filesystem::remove(file);
  }
}

// The palette's style entries and their import command name each style by
// its own name and drawing; a style the tool leaves open names none.
TEST_F(QorToolStairTest, EachStyleReferenceNamesItsOwnStyleAndDrawing)
{
  // Each drawing also has a style of the other kind under another name: Loose beside Oak and Ash
  // beside Tight. Fetching a style from the wrong drawing would therefore fail.
  const std::string styles = styleDrawing("stairstyles.qdf", "Oak", "Loose");
  const std::string winders = styleDrawing("winderstyles.qdf", "Ash", "Tight");
  const struct {
    const char* name;
    const char* shapeAndTurn; // XML
    const char* winder;       // expected winder style; empty: left open
    const char* winderFile;   // expected drawing of the winder style; empty: none
  } cases[] = {
      {"multi-landing with winders", "<Shape>1</Shape><TurnType>3</TurnType>", "Tight",
       "winderstyles.qdf"},
      {"straight, no winders", "<Shape>3</Shape>", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The XML names the winder style in both cases; the straight stair has to leave it out because
    // of its shape.
    IKymoTool* tool =
        loadTool("<QorDbStair><Style ref=\"" + styles + "\">Oak</Style>" + c.shapeAndTurn +
                 "<WinderStyle ref=\"" + winders + "\">Tight</WinderStyle></QorDbStair>");
    ASSERT_NE(tool, nullptr);
    auto* geo = static_cast<QorToolGeo*>(stairTool(tool));
    std::string kind, source, name;
    ASSERT_EQ(geo->styleReference(0, kind, source, name), S_OK);
    EXPECT_EQ(name, "Oak");
    EXPECT_TRUE(source.ends_with("stairstyles.qdf")) << source;
    // The same three strings are passed again, so an open winder style must overwrite Oak and its
    // drawing rather than leave them standing.
    ASSERT_EQ(geo->styleReference(1, kind, source, name), S_OK);
    EXPECT_EQ(name, c.winder);
    EXPECT_TRUE(source.ends_with(c.winderFile)) << source;
    // Each text ends with the empty one, so the check above says nothing when no drawing is
    // expected. This one asks for exact emptiness.
    if (!*c.winderFile)
      EXPECT_EQ(source, "");
    kytcPalette().clear();
  }
}

// A stair dropped on the tool gives its winder style only when its shape
// and turn have winders; the tool then neither carries nor stores it.
TEST_F(QorToolStairTest, ADroppedStairGivesItsWinderStyleOnlyWhenItHasWinders)
{
  // For the spiral the turn type of -1 only fills the column; the code below reads it for a U
  // alone.
  const struct {
    const char* name;
    int shape;
    int turnType; // of a U stair; -1: spiral
    bool takesWinder;
  } cases[] = {
      {"U with a half turn", kQorStairShapeU, 1, true},
      {"U with a half landing", kQorStairShapeU, 0, false},
      {"spiral", kQorStairShapeSpiral, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (folder() / "winders.qdf").string();
    KyApDocument* other = kyDocManagerPtr()->newDocument(file.c_str());
    KyDbDatabase* db = other->database();
    const KyDbObjectId winder = addStyle<QorDictStairWinderStyle>(db, "Tight");
    auto stair = std::make_unique<QorDbStair>();
    stair->setDatabaseDefaults(db);
    // The shape is replaced after the defaults have been set and before the stair is handed to the
    // database.
    if (c.shape == kQorStairShapeU) {
      auto u = std::make_unique<QorStairShapeU>();
      u->setTurnType(c.turnType);
      stair->setShape(std::move(u));
    } else {
      auto spiral = std::make_unique<QorStairShapeSpiral>();
      spiral->setRadius(1500.0);
      stair->setShape(std::move(spiral));
    }
    // Set whatever the shape, so the stair in the file names Tight even where it has no winders.
    // Leaving it out is up to the drop.
    ASSERT_EQ(stair->setWinderStyleId(winder), Kymo::eOk);
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(stair), id, db), Kymo::eOk);
    ASSERT_EQ(db->saveAs(file), Kymo::eOk);
    kyDocManagerPtr()->closeDocument(other);
    kyDocManagerPtr()->activateDocument(mDocument);
    IKymoTool* tool = loadTool("<QorDbGeo/>");
    ASSERT_NE(tool, nullptr);
    DROPEFFECT effect = 0;
    ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
    const QorStairCreateSettings* settings = settingsOf(tool);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->intProperty(kQorStairShape), c.shape);
    // The settings and the saved XML are both asked, because a winder style left in either would
    // come back with the next stair or the next load.
    EXPECT_EQ(settings->textProperty(kQorStairWinderStyleName) == "Tight", c.takesWinder);
    EXPECT_EQ(savedStair(tool).find("Tight") != std::string::npos, c.takesWinder)
        << savedStair(tool);
    kytcPalette().clear();
    std::filesystem::remove(file);
  }
}

// The standard style is known whatever the case its drawing writes it in:
// every drawing has one, so the tool names no drawing to bring it from.
TEST_F(QorToolStairTest, ADroppedStairOfTheStandardStyleInAnotherCaseNamesNoDrawing)
{
  const std::string file = (folder() / "upper.qdf").string();
  KyApDocument* other = kyDocManagerPtr()->newDocument(file.c_str());
  KyDbDatabase* db = other->database();
  QorDictStairStyle styles(db);
  ASSERT_TRUE(styles.isValid());
  // Renaming needs a record to start from, so the style is added if the new drawing has none.
  if (!styles.has("Standard"))
    addStyle<QorDictStairStyle>(db, "Standard");
  // Only the case changes. A comparison that minds the case would take STANDARD for a style of its
  // own and note its drawing.
  ASSERT_TRUE(styles.renameRecord("Standard", "STANDARD"));
  KyDbObjectId style;
  ASSERT_EQ(styles.getAt("STANDARD", style), Kymo::eOk);
  auto stair = std::make_unique<QorDbStair>();
  stair->setDatabaseDefaults(db);
  ASSERT_EQ(stair->setStyleId(style), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(stair), id, db), Kymo::eOk);
  ASSERT_EQ(db->saveAs(file), Kymo::eOk);
  kyDocManagerPtr()->closeDocument(other);
  kyDocManagerPtr()->activateDocument(mDocument);
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  DROPEFFECT effect = 0;
  ASSERT_EQ(kytcPalette().drop(1, kytcFileDrag(file), effect), S_OK);
  // Either spelling is accepted, as the name may be kept as the file has it or written in the
  // usual way.
  EXPECT_TRUE(
      ::strcasecmp(settingsOf(tool)->textProperty(kQorStairStyleName).c_str(), "Standard") == 0)
      << settingsOf(tool)->textProperty(kQorStairStyleName);
  EXPECT_EQ(stairTool(tool)->styleSource(), "");
  // No ref may appear anywhere in the saved element, not for the stair style nor for a winder
  // style.
  EXPECT_EQ(savedStair(tool).find("ref="), std::string::npos) << savedStair(tool);
}

// The shape asked for and the rules that size its image; risers and run decide which form or limit
// applies.
struct StairToolPreviewCase {
  const char* name;
  int shape;
  int risers;
  double runLength;
};
// The spirals lie on either side of the smallest radius, and the two multi-landing stairs on
// either side of the ten risers at which a landing appears.
const StairToolPreviewCase kStairToolPreviewCases[] = {
    {"UShaped", kQorStairShapeU, 16, 4000.0},
    {"SpiralOfALongRun", kQorStairShapeSpiral, 16, 8000.0},
    {"SpiralOfAShortRun", kQorStairShapeSpiral, 3, 500.0},
    {"MultiLandingOfNineRisers", kQorStairShapeMulti, 9, 2000.0},
    {"MultiLandingOfTenRisers", kQorStairShapeMulti, 10, 2500.0},
};

class QorToolStairPreview : public QorToolStairTest,
                            public ::testing::WithParamInterface<StairToolPreviewCase> {};

// The tool's image shows a stair of the tool's shape, sized from its width
// and rules, whatever shape the held stair has.
TEST_P(QorToolStairPreview, TheImagesStairTakesTheToolsShapeSizedByItsWidthAndRun)
{
  const StairToolPreviewCase& c = GetParam();
  QorDbStair stair;
  stair.setDatabaseDefaults(drawing());
  ASSERT_EQ(stair.setWidthChecked(1000.0), Kymo::eOk);
  QorStairCalculationRules rules = stair.calculationRules();
  ASSERT_EQ(rules.setRiserCount(c.risers), Kymo::eOk);
  ASSERT_EQ(rules.setRunLength(c.runLength), Kymo::eOk);
  ASSERT_EQ(stair.setCalculationRules(rules), Kymo::eOk);
  // Read back from the stair and not taken from the table, because the rules may have adjusted the
  // run or the tread when the others were set.
  const double run = 1.05 * stair.calculationRules().runLength();
  const double tread = stair.calculationRules().tread();
  CComPtr<CComObject<QorStairCreateSettings>> settings =
      CComObject<QorStairCreateSettings>::create();
  // Only the shape is put into the settings, so the sizes in the image must come from the stair's
  // own width and rules.
  ASSERT_TRUE(settings->putInt(kQorStairShape, c.shape));
  qorStairToolPreviewShape(stair, *settings);
  // Goes by the shape the stair really has, and each branch then checks that it is the one asked
  // for. A wrong shape fails there instead of on a null pointer.
  if (const auto* u = QorStairShapeU::cast(stair.shape())) {
    EXPECT_EQ(c.shape, kQorStairShapeU);
    EXPECT_EQ(u->startPoint().distanceTo(u->endPoint()), 1200.0);
  } else if (const auto* spiral = QorStairShapeSpiral::cast(stair.shape())) {
    EXPECT_EQ(c.shape, kQorStairShapeSpiral);
    // A run of 8000 gives 8400 / (1.5 * pi), about 1783. A run of 500 gives only about 111, so the
    // lower limit of 600 takes over.
    EXPECT_NEAR(spiral->radius(), std::max(run / (1.5 * std::numbers::pi), 600.0), 1e-9);
    // Half the width of 1000 is 500; a smaller radius would put the inner edge past the centre.
    EXPECT_GT(spiral->radius(), 500.0) << "the inner edge has room round the centre";
  } else if (const auto* path = QorStairShapeMultiLanding::cast(stair.shape())) {
    EXPECT_EQ(c.shape, kQorStairShapeMulti);
    const std::vector<KyGePoint2d> points = path->pathPoints();
    // With 9 risers the path is a single run with two points; from 10 on it has a landing and four
    // points.
    if (c.risers < 10) {
      ASSERT_EQ(points.size(), 2u);
      EXPECT_NEAR(points[1].x, run, 1e-9) << "one straight run";
    } else {
      ASSERT_EQ(points.size(), 4u);
      // The 1000 is the width set above. With a run of 2500 and a tread of 280, run is 2625, so
      // along is 280 + 1812.5 = 2092.5 and the last point lies at 2.2 times that, 4603.5.
      const double along = tread + (1000.0 + run) * 0.5;
      EXPECT_NEAR(points[1].x, along, 1e-9);
      EXPECT_NEAR(points[2].y, 2000.0, 1e-9);
      EXPECT_NEAR(points[3].x, 2.2 * along, 1e-9);
      // The two middle points bound the landing, so their codes must come in this order, start
      // before end.
      EXPECT_EQ(path->vertices()[1].turnCode, kQorStairLandingStart);
      EXPECT_EQ(path->vertices()[2].turnCode, kQorStairLandingEnd);
    }
  } else {
    // Reached when none of the three casts succeeds, which includes a stair left with no shape at
    // all.
    ADD_FAILURE() << "no shape";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, QorToolStairPreview, ::testing::ValuesIn(kStairToolPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
