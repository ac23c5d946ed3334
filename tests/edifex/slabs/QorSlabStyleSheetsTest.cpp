// QorSlabStyleSheetsTest.cpp - the slab style and slab edge style commands,
// editors and sheets as a user drives them: the editor on a picked slab's
// style or a picked edge's style, what an edge without a style or a point
// beside the edges says; the edge style's defaults and design rules pages,
// the slab style's components page; OK untouched leaves the drawing as it
// was.
#include <numbers>

#include "KyWinDriver.h"
#include "QorDbProfileDef.h"
#include "QorDbSlabBase.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorListCtrlDispPropsEdit.h"
#include "QorSlabDisplay.h"
#include "QorSlabStyles.h"
#include "QorTestDxf.h"
#include "QorUiCmd.h"
#include "QorUiCmdSlabStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiMarkers.h"
#include "QorUiPpDispPropsSlabPlanOther.h"
#include "QorUiPpDisplayPropsOverride.h"
#include "QorUiPpSlabStylePages.h"
#include "QorUiPsDispProps.h"
#include "QorUiPsSlabStyle.h"
#include "QorUiWshtSlabAddEdgeProfile.h"

namespace {

using SheetDefaults = QorUiPpSlabEdgeStyleDefaults;
using SheetRules = QorUiPpSlabEdgeStyleDesignRules;
using SheetComponents = QorUiPpSlabStyleComponents;
// The style data keeps angles in radians while the sheets' boxes take degrees, so an 80 typed in a
// box is compared with 80 * kSlabSheetDegree, about 1.396.
constexpr double kSlabSheetDegree = std::numbers::pi / 180.0;

/// The window tree printed at this point of the script.
KyWinScript& slabSheetDumped(KyWinScript& script)
{
  // The dump goes straight to the driver's queue, so its place rests on the steps already queued
  // when this is called. In slabSheetDumped(script.select(...)).click(IDOK) the argument is
  // evaluated first, which gives the order select, dump, click. The script comes back by reference
  // so that the chain can go on.
  KyWinDriver::instance().queue({"dump"});
  return script;
}

/// The dump's line of the control, empty when it is not there.
std::string slabSheetLine(const std::string& dump, int id)
{
  // The spaces around the number keep id 11 from matching id=110. The first match wins: when the
  // output holds two dumps, a caller that wants the later one has to cut the earlier text off
  // first.
  const std::size_t at = dump.find(" id=" + std::to_string(id) + " ");
  if (at == std::string::npos)
    return {};
  // The text starts at the id, so whatever the dump prints before it on that line is lost. Without
  // a closing newline the count becomes huge and substr stops at the end of the string.
  return dump.substr(at, dump.find('\n', at) - at);
}

// A control missing from the dump has an empty line, so any non-empty state is reported as not
// shown. The states are passed with a leading space, as " disabled", to match a whole word of the
// line and not the tail of another.
bool slabSheetShows(const std::string& dump, int id, const char* state)
{
  return slabSheetLine(dump, id).find(state) != std::string::npos;
}

// Shared ground for the sheet tests: helpers that put styles, slabs and profiles in the test
// drawing, read a style's data back as a copy, and run a sheet on a script queued beforehand. A
// test queues its steps, runs the sheet, then compares the dump and the stored data.
class QorSlabStyleSheetsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one instance for the whole process and outlives a test, so it is reset both
    // here and in TearDown to keep one test's queued steps out of the next.
    KyWinDriver::instance().reset();
    // A driver failure becomes a non-fatal test failure: it is recorded with the driver's own
    // words and the test runs on to its remaining checks.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A slab edge style "Fascia" (or a roof one, "Gutter") as `shape` makes it.
  template <class Dict, class Style, class Shape>
  KyDbObjectId addEdgeStyle(const char* name, Shape shape)
  {
    Dict styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<Style>();
    // The shape callback runs while the style is still a plain object owned here, so it can use
    // the setters without opening anything. After setAt the pointer has been moved away and the
    // style is reached through its id.
    shape(*style);
    // The id starts null and the checks are non-fatal, so a failed setAt records a failure and the
    // caller goes on with whatever id it left here.
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  // The values are overhang 150, angle 80 degrees and orientation 1, with all three use switches
  // on. Tests that clear one switch count on the other two being on, and the preview test expects
  // these same three values on its edge.
  KyDbObjectId addFascia()
  {
    return addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>("Fascia", [](auto& style) {
      EXPECT_EQ(style.setDefaults(150.0, 80 * kSlabSheetDegree, 1), Kymo::eOk);
      EXPECT_EQ(style.setUseDefaults(true, true, true), Kymo::eOk);
    });
  }
  /// A slab 100 square at the origin, its first edge (along y = 0) of the edge style.
  KyDbObjectId addSlab(KyDbObjectId edgeStyle = {})
  {
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // One edge entry for each of the four corners: edge 0 runs from (0,0) to (100,0), edge 1 from
    // (100,0) to (100,100), and so on round. Just edge 0 gets the style, so a point such as
    // (100,50) lies on an edge without one.
    ring.edges.resize(4);
    ring.edges[0].edgeStyleId = edgeStyle;
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(ring), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    QorDictSlabStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    EXPECT_EQ(slab->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
    return add(std::move(slab));
  }
  /// A profile definition of the name, an L shape.
  KyDbObjectId addProfile(const char* name)
  {
    QorDictProfileDef definitions(drawing());
    EXPECT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    auto shape = std::make_unique<QorGeProfile>();
    // The L is 4 wide and 3 high with both legs 1 thick. The tests here tell profiles apart by
    // name and id, so the same shape serves for all of them.
    shape->addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}));
    EXPECT_EQ(record->setProfile(*shape, false, KyGePoint2d()), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  // Gives a null id when the style dictionary isn't valid, so a caller that goes on to open the
  // style fails there.
  KyDbObjectId standardSlabStyle() const
  {
    QorDictSlabStyle styles(drawing());
    return styles.isValid(false) ? styles.getStandardRecordId() : KyDbObjectId();
  }
  QorSlabEdgeStyleData edgeData(KyDbObjectId id) const
  {
    // The object is opened as a plain database object and then cast, so one helper reads any kind
    // of edge style that the cast accepts. If the open or the cast fails, the caller gets
    // default-constructed data and no failure is recorded here.
    KyDbObject* object = nullptr;
    QorSlabEdgeStyleData data;
    if (kyDbOpenObject(object, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      return data;
    if (const QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(object))
      data = style->data();
    // The close stands outside the cast's condition, so an object that isn't an edge style is
    // closed as well. The data was copied before this, so the result doesn't depend on the style
    // staying open.
    object->close();
    return data;
  }
  QorSlabStyleData slabData(KyDbObjectId id) const
  {
    QorSlabStyleBase* style = nullptr;
    QorSlabStyleData data;
    if (QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      return data;
    // Copied by value before the close; a snapshot taken before a sheet runs therefore stays as it
    // was while the sheet changes the style.
    data = style->data();
    style->close();
    return data;
  }
  /// The edge style's sheet run on the queued script; the dump printed meanwhile.
  std::string runEdgeSheet(KyDbObjectId id, INT_PTR expected = IDOK)
  {
    // The driver prints its dumps to standard output, so the capture has to begin before DoModal.
    // The result is checked with EXPECT and not ASSERT, so the capture is ended on a mismatch too.
    // The steps must already be queued, as DoModal returns only when the sheet has closed.
    testing::internal::CaptureStdout();
    QorUiPsSlabEdgeStyle sheet(nullptr, {id});
    EXPECT_EQ(sheet.DoModal(), expected);
    return testing::internal::GetCapturedStdout();
  }
  std::string runSlabSheet(KyDbObjectId id)
  {
    testing::internal::CaptureStdout();
    QorUiPsSlabStyle sheet(nullptr, {id});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    return testing::internal::GetCapturedStdout();
  }
};

// Commands.

TEST_F(QorSlabStyleSheetsTest, SlabStyleMakesTheMissingDictionaryAndOpensItsEditor)
{
  ASSERT_TRUE(qorGetNamedDictionaryId("QOR_SLAB_STYLES", false, drawing()).isNull());
  // Queued before the command because the command runs the dialog modally and doesn't return until
  // it is answered. The editor is cancelled, so the dictionary found afterwards doesn't depend on
  // an OK there.
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  runCommand("QorSlabStyle", {});
  EXPECT_FALSE(qorGetNamedDictionaryId("QOR_SLAB_STYLES", false, drawing()).isNull());
}

// The editor opens on the picked element's style, its sheet shown at once.
TEST_F(QorSlabStyleSheetsTest, TheEditCommandsOpenTheEditorOnThePickedStyle)
{
  const KyDbObjectId fascia = addFascia();
  const KyDbObjectId slab = addSlab(fascia);
  const struct {
    const char* name;
    const char* command;
    // The first answer, (0,50), picks the slab on its left side. The edge command asks for a
    // second point, and (50,0) lies on the slab's first edge, the one that addSlab gave the Fascia
    // style.
    std::deque<std::string> answers;
    const char* sheet;
  } cases[] = {
      {"slab style", "QorSlabStyleEdit", {"0,50"}, "Slab Style Properties - Standard"},
      {"edge style",
       "QorSlabEdgeStyleEdit",
       {"0,50", "50,0"},
       "Slab Edge Style Properties - Fascia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The editor given a style opens that style's sheet at once.
    KyWinScript()
        .window(c.sheet)
        .click(IDCANCEL)
        .dialog(QorUiDlgDictEditor::kTemplate)
        .click(IDCANCEL);
    runCommand(c.command, c.answers);
  }
  EXPECT_NE(slab, KyDbObjectId());
}

// Nothing opens: the strict driver fails on any dialog left unanswered.
TEST_F(QorSlabStyleSheetsTest, AnEdgeWithoutAStyleOrAPointOffTheEdgesIsSaidAndOpensNothing)
{
  addSlab(addFascia());
  const struct {
    const char* name;
    // (100,50) lies on the second edge, which addSlab leaves without a style. (50,50) is the
    // centre of the slab, 50 units from all four sides.
    const char* point;
    const char* said;
  } cases[] = {
      {"edge without a style", "100,50", "That edge has no edge style."},
      {"point inside, off every edge", "50,50", "That point lies on no edge of the slab."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said = runCommand("QorSlabEdgeStyleEdit", {"0,50", c.point});
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// The roof-slab style commands work on roof slabs alone: a slab picked is
// not found, an edge of a roof slab without a style is said, and
// "QorRoofSlabStyle" makes the drawing's roof-slab style dictionary first.
TEST_F(QorSlabStyleSheetsTest, TheRoofSlabStyleCommandsServeRoofSlabs)
{
  // The slab covers x from 0 to 100 and the roof slab x from 200 to 300, so a picked point can
  // belong to one of them only and the answer shows which kind the command accepts.
  addSlab(addFascia());
  auto roof = std::make_unique<QorDbRoofSlab>();
  roof->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{200, 0}, {300, 0}, {300, 100}, {200, 100}})),
            Kymo::eOk);
  ASSERT_EQ(roof->setOutline(outline), Kymo::eOk);
  add(std::move(roof));
  std::string said = runCommand("QorRoofSlabEdgeStyleEdit", {"0,50"});
  EXPECT_NE(said.find("Select a roof slab"), std::string::npos) << said;
  // The edge prompt comes after an element has been accepted, so its absence shows that the
  // command refused the slab and didn't merely complain later.
  EXPECT_EQ(said.find("Select a point on a slab edge"), std::string::npos) << "a slab was taken";
  // One point serves twice: first it picks the roof slab, then it names the edge, here the side
  // from (200,100) to (200,0). The outline was built without edge styles, so any edge would give
  // this message.
  said = runCommand("QorRoofSlabEdgeStyleEdit", {"200,50", "200,50"});
  EXPECT_NE(said.find("That edge has no edge style."), std::string::npos) << said;
  ASSERT_TRUE(qorGetNamedDictionaryId("QOR_ROOFSLAB_STYLES", false, drawing()).isNull());
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  runCommand("QorRoofSlabStyle", {});
  EXPECT_FALSE(qorGetNamedDictionaryId("QOR_ROOFSLAB_STYLES", false, drawing()).isNull());
  for (const auto& each : qorEdifexApp()->commandGroups())
    if (dynamic_cast<QorUiCmdRoofSlabEdgeStyle*>(each.get())) {
      std::vector<const KyRxClass*> classes;
      each->getApplicableClasses(classes);
      EXPECT_EQ(classes, std::vector<const KyRxClass*>{QorDbRoofSlabEdgeStyle::desc()});
      // Preset to true so that a group which refuses the call can be seen to leave the flag
      // untouched; starting from false, a write of false would go unnoticed.
      bool handled = true;
      EXPECT_FALSE(each->editObjects(QorDbSlabEdgeStyle::desc(), {}, nullptr, &handled));
      EXPECT_TRUE(handled) << "left alone";
    }
}

TEST_F(QorSlabStyleSheetsTest, ADrawingOfANewerReleaseIsLeftAloneByTheStyleCommands)
{
  // The drawing has to be marked before the loop, as all four commands look at the same drawing.
  // None gets an answer to a prompt, so the refusal has to come before anything is picked.
  markNewer();
  for (const char* name :
       {"QorSlabStyle", "QorSlabStyleEdit", "QorSlabEdgeStyle", "QorSlabEdgeStyleEdit"}) {
    SCOPED_TRACE(name);
    const std::string said = runCommand(name, {});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  }
  // Reading the message alone wouldn't show that the drawing was spared: "QorSlabStyle" makes this
  // dictionary when it is missing, so its absence proves that the refusal came first.
  EXPECT_TRUE(qorGetNamedDictionaryId("QOR_SLAB_STYLES", false, drawing()).isNull());
}

TEST_F(QorSlabStyleSheetsTest, EachGroupEditsOnlyOneStyleOfItsOwnClass)
{
  const KyDbObjectId fascia = addFascia();
  const KyDbObjectId standard = standardSlabStyle();
  QorUiCmd* slabStyles = nullptr;
  QorUiCmd* edgeStyles = nullptr;
  // The groups are found by their class and not by their position in the application's list. The
  // ASSERTs below stop the test when one isn't there, before the cases call through a null
  // pointer.
  for (const auto& each : qorEdifexApp()->commandGroups()) {
    if (dynamic_cast<QorUiCmdSlabStyle*>(each.get()))
      slabStyles = each.get();
    if (dynamic_cast<QorUiCmdSlabEdgeStyle*>(each.get()))
      edgeStyles = each.get();
  }
  ASSERT_NE(slabStyles, nullptr);
  ASSERT_NE(edgeStyles, nullptr);
  const struct {
    const char* name;
    QorUiCmd* group;
    const KyRxClass *own, *other;
    KyDbObjectId style;
    const char* sheet;
  } cases[] = {
      {"slab styles", slabStyles, QorDbSlabStyle::desc(), QorDbSlabEdgeStyle::desc(), standard,
       "Slab Style Properties - Standard"},
      {"edge styles", edgeStyles, QorDbSlabEdgeStyle::desc(), QorDbSlabStyle::desc(), fascia,
       "Slab Edge Style Properties - Fascia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const KyRxClass*> classes;
    c.group->getApplicableClasses(classes);
    EXPECT_EQ(classes, std::vector<const KyRxClass*>{c.own});
    bool handled = true;
    // The two refusals differ: the first passes a class that isn't the group's own, the second the
    // right class with two ids instead of one. No script is queued yet, so a sheet opened by
    // either would find no answer waiting.
    EXPECT_FALSE(c.group->editObjects(c.other, {c.style}, nullptr, &handled));
    EXPECT_FALSE(c.group->editObjects(c.own, {c.style, c.style}, nullptr, &handled));
    EXPECT_TRUE(handled) << "left alone";
    KyWinScript().window(c.sheet).click(IDOK);
    // Now preset to false, the opposite of the refused calls, so that the true seen afterwards
    // must have been written by the group.
    handled = false;
    EXPECT_TRUE(c.group->editObjects(c.own, {c.style}, nullptr, &handled));
    EXPECT_TRUE(handled) << "OK";
  }
}

// Previews.

TEST_F(QorSlabStyleSheetsTest, ThePreviewSlabsTakeTheStyleOrTheEdgeStyleAndItsDefaults)
{
  const KyDbObjectId fascia = addFascia();
  {
    // The guard sits in its own block so that the edge style is closed again before the slab style
    // cases begin. The preview is built from the open object, not from an id.
    KyDbOpenGuard<QorDbSlabEdgeStyle> style(fascia, KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    const std::unique_ptr<QorDbSlabBase> edged = qorSlabEdgeStylePreview(*style);
    ASSERT_NE(edged, nullptr);
    EXPECT_NE(QorDbSlab::cast(edged.get()), nullptr);
    // edgeAt takes the ring and then the edge, so (0, 0) is the first edge of the outer ring. It
    // must carry the style's id and also the three default values themselves: 150, 80 degrees and
    // 1.
    const QorSlabEdge& first = *edged->outline().edgeAt(0, 0);
    EXPECT_EQ(first.edgeStyleId, fascia);
    EXPECT_DOUBLE_EQ(first.overhang, 150.0);
    EXPECT_NEAR(first.angle, 80 * kSlabSheetDegree, 1e-12);
    EXPECT_EQ(first.orientation, 1);
    EXPECT_TRUE(edged->outline().edgeAt(0, 1)->edgeStyleId.isNull()) << "only the first edge";
    EXPECT_NEAR(edged->outline().area(), 3600.0, 1e-9);
  }
  const KyDbObjectId standard = standardSlabStyle();
  const struct {
    const char* name;
    KyDbOpenMode mode;
    KyDbObjectId styleOfSlab;
  } cases[] = {
      {"style read", KyDbOpenMode::eForRead, standard},
      // As the sheet holds it: the slab can't open it, its values come along.
      {"style being changed", KyDbOpenMode::eForWrite, KyDbObjectId()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbSlabStyle> style(standard, c.mode);
    ASSERT_TRUE(style);
    if (c.mode == KyDbOpenMode::eForWrite) {
      // 333 is set on the style while it is still open for writing. A preview of thickness 333
      // with a null style id must therefore have taken the value from the object in hand and not
      // through a style reference.
      ASSERT_EQ(style->setDefaultThickness(333), Kymo::eOk);
    }
    const std::unique_ptr<QorDbSlabBase> styled = qorSlabStylePreview(*style);
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->styleId(), c.styleOfSlab);
    EXPECT_DOUBLE_EQ(styled->thickness(), style->defaultThickness());
  }
}

// The edge style's sheet.

// The sheets' shared pages may add the drawing's display sets; the styles
// themselves keep every value.
TEST_F(QorSlabStyleSheetsTest, OkOnTheSheetsUntouchedLeavesTheStylesAsTheyWere)
{
  const KyDbObjectId fascia = addFascia();
  const KyDbObjectId standard = standardSlabStyle();
  {
    KyDbOpenGuard<QorDbSlabStyle> style(standard, KyDbOpenMode::eForWrite);
    // The component's fields are its index 1, its name, the thickness 180 and the offset 20.
    // Without a component the Components page would have its boxes off, and the round trip through
    // them would go untested.
    ASSERT_EQ(style->addComponent({1, "Concrete", 180, 20}), Kymo::eOk);
  }
  const QorSlabEdgeStyleData edgeBefore = edgeData(fascia);
  const QorSlabStyleData slabBefore = slabData(standard);
  // The tabs are visited so that their pages show the style's values before OK; the test is about
  // what those filled boxes write back when nobody has typed in them.
  KyWinScript()
      .window("Slab Edge Style Properties - Fascia")
      .select(AFX_IDC_TAB_CONTROL, "Defaults")
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .click(IDOK);
  runEdgeSheet(fascia);
  KyWinScript()
      .window("Slab Style Properties - Standard")
      .select(AFX_IDC_TAB_CONTROL, "Components")
      .click(IDOK);
  runSlabSheet(standard);
  const QorSlabEdgeStyleData edgeAfter = edgeData(fascia);
  // Degrees shown in the box and turned back into radians can differ in the last bits, so the
  // angle alone gets a tolerance. It is then overwritten with the old value in a copy, which lets
  // the next comparison hold all other fields to exact equality.
  EXPECT_NEAR(edgeAfter.angle, edgeBefore.angle, 1e-12) << "through degrees and back";
  QorSlabEdgeStyleData sameAngle = edgeAfter;
  sameAngle.angle = edgeBefore.angle;
  EXPECT_EQ(sameAngle, edgeBefore);
  EXPECT_EQ(slabData(standard), slabBefore);
}

// Index 0 of the orientation choice stands for the value 1, index 1 for 0.
TEST_F(QorSlabStyleSheetsTest, TheOrientationChoiceShowsAndWritesTheValueTheOtherWayRound)
{
  const struct {
    const char* name;
    int stored;
    const char* chosen;
    int written;
  } cases[] = {
      {"square kept", 1, "Square", 1},
      {"square to plumb", 1, "Plumb", 0},
      {"plumb to square", 0, "Square", 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The styles of all cases stay in one drawing, so each case needs a name of its own: Edge0,
    // Edge1, Edge2. The name is also part of the window title the script waits for.
    const std::string name = "Edge" + std::to_string(n++);
    const KyDbObjectId id =
        addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>(name.c_str(), [&](auto& style) {
          EXPECT_EQ(style.setDefaults(0, 90 * kSlabSheetDegree, c.stored), Kymo::eOk);
        });
    KyWinScript script;
    // The dump is queued before the choice is made, so it shows the stored value. For "square to
    // plumb" it has to read "Square" for the stored 1, and after choosing "Plumb" the style has to
    // hold 0.
    slabSheetDumped(script.window("Slab Edge Style Properties - " + name)
                        .select(AFX_IDC_TAB_CONTROL, "Defaults"))
        .select(SheetDefaults::kOrientation, c.chosen)
        .click(IDOK);
    const std::string dump = runEdgeSheet(id);
    EXPECT_NE(slabSheetLine(dump, SheetDefaults::kOrientation)
                  .find(c.stored == 1 ? "\"Square\"" : "\"Plumb\""),
              std::string::npos)
        << slabSheetLine(dump, SheetDefaults::kOrientation);
    EXPECT_EQ(edgeData(id).orientation, c.written);
  }
}

// Clearing a use switch disables its box, and the box's value is still written.
TEST_F(QorSlabStyleSheetsTest, AValueWhoseSwitchIsClearedIsDisabledButStillWritten)
{
  const KyDbObjectId fascia = addFascia();
  KyWinScript script;
  // Both values are typed while their switches are on, as clearing the angle's switch disables its
  // box. The dump follows the last step and so shows the boxes as OK will find them.
  slabSheetDumped(script.window("Slab Edge Style Properties - Fascia")
                      .select(AFX_IDC_TAB_CONTROL, "Defaults")
                      .set(SheetDefaults::kAngle, "60")
                      .set(SheetDefaults::kOverhang, "200")
                      .check(SheetDefaults::kUseAngle, false))
      .click(IDOK);
  const std::string dump = runEdgeSheet(fascia);
  EXPECT_TRUE(slabSheetShows(dump, SheetDefaults::kAngle, " disabled"))
      << slabSheetLine(dump, SheetDefaults::kAngle);
  EXPECT_FALSE(slabSheetShows(dump, SheetDefaults::kOverhang, " disabled"));
  const QorSlabEdgeStyleData data = edgeData(fascia);
  EXPECT_EQ(data.useDefaultAngle, 0);
  EXPECT_EQ(data.useDefaultOverhang, 1);
  EXPECT_NEAR(data.angle, 60 * kSlabSheetDegree, 1e-9);
  EXPECT_DOUBLE_EQ(data.overhang, 200.0);
}

// Each use switch governs its own value only; what the box holds is
// written all the same.
TEST_F(QorSlabStyleSheetsTest, EachUseSwitchDisablesOnlyItsOwnValue)
{
  const struct {
    const char* name;
    int check;
    int control;
  } cases[] = {
      {"overhang", SheetDefaults::kUseOverhang, SheetDefaults::kOverhang},
      {"orientation", SheetDefaults::kUseOrientation, SheetDefaults::kOrientation},
      {"angle", SheetDefaults::kUseAngle, SheetDefaults::kAngle},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "Edge" + std::to_string(n++);
    const KyDbObjectId id =
        addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>(name.c_str(), [](auto& style) {
          EXPECT_EQ(style.setDefaults(150.0, 80 * kSlabSheetDegree, 1), Kymo::eOk);
          EXPECT_EQ(style.setUseDefaults(true, true, true), Kymo::eOk);
        });
    KyWinScript script;
    // All three values are changed in each case and one switch is then cleared, so a value dropped
    // along with its switch would show as the old 150, 1 or 80 degrees.
    slabSheetDumped(script.window("Slab Edge Style Properties - " + name)
                        .select(AFX_IDC_TAB_CONTROL, "Defaults")
                        .set(SheetDefaults::kOverhang, "200")
                        .select(SheetDefaults::kOrientation, "Plumb")
                        .set(SheetDefaults::kAngle, "60")
                        .check(c.check, false))
        .click(IDOK);
    const std::string dump = runEdgeSheet(id);
    for (int control :
         {SheetDefaults::kOverhang, SheetDefaults::kOrientation, SheetDefaults::kAngle})
      EXPECT_EQ(slabSheetShows(dump, control, " disabled"), control == c.control)
          << slabSheetLine(dump, control);
    const QorSlabEdgeStyleData data = edgeData(id);
    EXPECT_EQ(data.useDefaultOverhang, c.check == SheetDefaults::kUseOverhang ? 0 : 1);
    EXPECT_EQ(data.useDefaultOrientation, c.check == SheetDefaults::kUseOrientation ? 0 : 1);
    EXPECT_EQ(data.useDefaultAngle, c.check == SheetDefaults::kUseAngle ? 0 : 1);
    EXPECT_DOUBLE_EQ(data.overhang, 200.0);
    EXPECT_EQ(data.orientation, 0);
    EXPECT_NEAR(data.angle, 60 * kSlabSheetDegree, 1e-9);
  }
}

// The style can't take a negative overhang or an angle outside a half
// turn: the box says so and keeps the page.
TEST_F(QorSlabStyleSheetsTest, AnOverhangOrAngleTheStyleCantTakeIsRefusedOnThePage)
{
  const KyDbObjectId fascia = addFascia();
  const struct {
    const char* name;
    int box;
    const char* refused;
    const char* taken;
  } cases[] = {
      {"negative overhang", SheetDefaults::kOverhang, "-5", "5"},
      {"angle over a half turn", SheetDefaults::kAngle, "190", "45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The refusal brings up a message that this script answers with "ok", so the strict mode is
    // lifted for the run. It is set again within the loop, before the next case or the checks
    // after it.
    KyWinDriver::instance().setStrict(false);
    // The first OK is refused and leaves the page open, which is why the same box can be set
    // again; the second OK closes the sheet. If the refused value were accepted, the sheet would
    // be gone and the later steps would have no window.
    KyWinScript()
        .window("Slab Edge Style Properties - Fascia")
        .select(AFX_IDC_TAB_CONTROL, "Defaults")
        .set(c.box, c.refused)
        .click(IDOK)
        .answer("ok")
        .set(c.box, c.taken)
        .click(IDOK);
    runEdgeSheet(fascia);
    KyWinDriver::instance().setStrict(true);
  }
  // Both cases work on the same style, so this is read once after the loop: the overhang 5 written
  // by the first run must have survived the second, which changed the angle to 45 degrees.
  const QorSlabEdgeStyleData data = edgeData(fascia);
  EXPECT_DOUBLE_EQ(data.overhang, 5.0);
  EXPECT_NEAR(data.angle, 45 * kSlabSheetDegree, 1e-9);
}

// Without a profile the options take their one sound value, shown and fixed.
TEST_F(QorSlabStyleSheetsTest, ProfilesSetToNoneFixTheirOptionsAndD1FollowsTheSecond)
{
  const KyDbObjectId id =
      addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>("Fascia", [](auto& style) {
        // A profile is given as its id, its use switch and its option; slot 0 is the fascia and
        // slot 1 the soffit. The options stored here, 0 and 1, are the opposite of the fixed ones,
        // so the 1 and 0 read at the end must come from the sheet.
        EXPECT_EQ(style.setProfile(0, {KyDbObjectId(), 1, 0}), Kymo::eOk);
        EXPECT_EQ(style.setProfile(1, {KyDbObjectId(), 1, 1}), Kymo::eOk);
      });
  KyWinScript script;
  slabSheetDumped(script.window("Slab Edge Style Properties - Fascia")
                      .select(AFX_IDC_TAB_CONTROL, "Design Rules"))
      .click(IDOK);
  const std::string dump = runEdgeSheet(id);
  EXPECT_TRUE(slabSheetShows(dump, SheetRules::kFirstOption, " checked"));
  EXPECT_TRUE(slabSheetShows(dump, SheetRules::kFirstOption, " disabled"));
  EXPECT_FALSE(slabSheetShows(dump, SheetRules::kSecondOption, " checked"));
  EXPECT_TRUE(slabSheetShows(dump, SheetRules::kSecondOption, " disabled"));
  // D1 is off because the second option is fixed at unchecked. The angle, D2 and D3 hang on the
  // second profile's use switch, which is on here, so they stay free.
  EXPECT_TRUE(slabSheetShows(dump, SheetRules::kD1, " disabled")) << "follows the second option";
  for (int box : {SheetRules::kAngle, SheetRules::kD2, SheetRules::kD3})
    EXPECT_FALSE(slabSheetShows(dump, box, " disabled")) << box;
  EXPECT_TRUE(slabSheetShows(dump, SheetRules::kFirstProfile, " disabled"))
      << "no profiles in the drawing";
  const QorSlabEdgeStyleData data = edgeData(id);
  EXPECT_EQ(data.fascia.option, 1);
  EXPECT_EQ(data.soffit.option, 0);
}

TEST_F(QorSlabStyleSheetsTest, ClearingTheSecondProfilesSwitchDisablesItsBoxes)
{
  const KyDbObjectId fascia = addFascia();
  KyWinScript script;
  // The second profile's switch is ticked first so that D2 can be typed in an enabled box, then
  // cleared so that the dump shows all of its boxes off. The 25 has to reach the style although
  // its box is disabled by then.
  slabSheetDumped(script.window("Slab Edge Style Properties - Fascia")
                      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
                      .check(SheetRules::kUseSecond, true)
                      .set(SheetRules::kD2, "25")
                      .check(SheetRules::kUseSecond, false))
      .click(IDOK);
  const std::string dump = runEdgeSheet(fascia);
  for (int box : {SheetRules::kAngle, SheetRules::kD1, SheetRules::kD2, SheetRules::kD3,
                  SheetRules::kSecondOption})
    EXPECT_TRUE(slabSheetShows(dump, box, " disabled")) << box;
  const QorSlabEdgeStyleData data = edgeData(fascia);
  EXPECT_EQ(data.soffit.use, 0);
  EXPECT_DOUBLE_EQ(data.d2, 25.0) << "written all the same";
}

// Both pages show the style's one angle: the design rules page overrides
// the defaults page only when typed there.
TEST_F(QorSlabStyleSheetsTest, TheAngleTypedOnEitherPageIsKept)
{
  const struct {
    const char* name;
    int page;
    const char* tab;
  } cases[] = {
      {"typed on the defaults", SheetDefaults::kAngle, "Defaults"},
      {"typed on the design rules", SheetRules::kAngle, "Design Rules"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "Edge" + std::to_string(n++);
    // The design rules' angle places the soffit: it is used.
    const KyDbObjectId id =
        addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>(name.c_str(), [](auto& style) {
          EXPECT_EQ(style.setProfile(1, {KyDbObjectId(), 1, 0}), Kymo::eOk);
        });
    // Both pages are shown before anything is typed, so both hold the style's old angle. The page
    // that isn't typed on must not write that old value over the 70 when OK saves them.
    KyWinScript()
        .window("Slab Edge Style Properties - " + name)
        .select(AFX_IDC_TAB_CONTROL, "Design Rules")
        .select(AFX_IDC_TAB_CONTROL, "Defaults")
        .select(AFX_IDC_TAB_CONTROL, c.tab)
        .set(c.page, "70")
        .click(IDOK);
    runEdgeSheet(id);
    EXPECT_NEAR(edgeData(id).angle, 70 * kSlabSheetDegree, 1e-9);
  }
}

// The angle typed on one page is what the other shows next.
TEST_F(QorSlabStyleSheetsTest, TheAngleTypedOnOnePageShowsOnTheOther)
{
  const KyDbObjectId id =
      addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>("Fascia", [](auto& style) {
        EXPECT_EQ(style.setProfile(1, {KyDbObjectId(), 1, 0}), Kymo::eOk);
      });
  // The run goes back and forth: 60 on Defaults, then Design Rules is shown and dumped, 75 is
  // typed there, then Defaults is shown and dumped again. Both directions are covered in one
  // sheet, and the 75, typed last, is what the style has to keep.
  KyWinScript script;
  slabSheetDumped(script.window("Slab Edge Style Properties - Fascia")
                      .select(AFX_IDC_TAB_CONTROL, "Defaults")
                      .set(SheetDefaults::kAngle, "60")
                      .select(AFX_IDC_TAB_CONTROL, "Design Rules"))
      .set(SheetRules::kAngle, "75")
      .select(AFX_IDC_TAB_CONTROL, "Defaults");
  slabSheetDumped(script).click(IDOK);
  const std::string dump = runEdgeSheet(id);
  // The first dump's design rules, then the last dump's defaults.
  EXPECT_NE(slabSheetLine(dump, SheetRules::kAngle).find("\"60"), std::string::npos)
      << slabSheetLine(dump, SheetRules::kAngle);
  // Output from the earlier dump may hold the same control, and slabSheetLine stops at the first
  // match. Searching from the back and cutting the text there makes it read the last dump.
  const std::size_t last = dump.rfind(" id=" + std::to_string(SheetDefaults::kAngle) + " ");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(slabSheetLine(dump.substr(last), SheetDefaults::kAngle).find("\"75"), std::string::npos)
      << slabSheetLine(dump.substr(last), SheetDefaults::kAngle);
  EXPECT_NEAR(edgeData(id).angle, 75 * kSlabSheetDegree, 1e-9);
}

TEST_F(QorSlabStyleSheetsTest, ARoofSlabEdgeStyleShowsTheRoofPicturesAndTip)
{
  const KyDbObjectId fascia = addFascia();
  const KyDbObjectId gutter =
      addEdgeStyle<QorDictRoofSlabEdgeStyle, QorDbRoofSlabEdgeStyle>("Gutter", [](auto&) {});
  const struct {
    const char* name;
    KyDbObjectId id;
    const char* title;
    bool roof;
    UINT defaultsPicture, rulesPicture;
    unsigned tip;
  } cases[] = {
      {"slab edge style", fascia, "Slab Edge Style Properties - Fascia", false, 1141, 1142, 6640},
      {"roof slab edge style", gutter, "Roof Slab Edge Style Properties - Gutter", true, 1130, 1131,
       6639},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript()
        .window(c.title)
        .select(AFX_IDC_TAB_CONTROL, "Defaults")
        .select(AFX_IDC_TAB_CONTROL, "Design Rules")
        .click(IDOK);
    // The sheet is built here and not through runEdgeSheet because its pages are looked at after
    // it has closed; they are reached through the sheet, which must still exist then.
    QorUiPsSlabEdgeStyle sheet(nullptr, {c.id});
    EXPECT_EQ(sheet.isRoofKind(), c.roof);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const SheetDefaults* defaults = nullptr;
    const SheetRules* rules = nullptr;
    // The pages come as their common base, so each is tried against both classes. A page that
    // isn't found leaves its pointer null, and the ASSERTs stop the test before it is used.
    for (const auto& page : sheet.pages()) {
      if (auto* found = dynamic_cast<const SheetDefaults*>(page.get()))
        defaults = found;
      if (auto* found = dynamic_cast<const SheetRules*>(page.get()))
        rules = found;
    }
    ASSERT_NE(defaults, nullptr);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(defaults->illustration(), c.defaultsPicture);
    EXPECT_EQ(rules->illustration(), c.rulesPicture);
    EXPECT_EQ(defaults->tipText(), qorEdifexText(c.tip));
    EXPECT_EQ(defaults->getHelpId(), c.roof ? 7312u : 7311u);
    EXPECT_EQ(rules->getHelpId(), c.roof ? 7324u : 7323u);
  }
}

// The slab style's sheet.

// Each kind's sheet overrides the display of its own element class and
// opens its own help.
TEST_F(QorSlabStyleSheetsTest, EachKindOfSlabStyleGetsItsOwnDisplayOverridesAndHelp)
{
  KyDbObjectId tiles;
  {
    QorDictRoofSlabStyle roofStyles(drawing());
    ASSERT_TRUE(roofStyles.isValid(false));
    ASSERT_EQ(roofStyles.setAt("Tiles", std::make_unique<QorDbRoofSlabStyle>(), &tiles), Kymo::eOk);
  }
  const struct {
    const char* name;
    KyDbObjectId id;
    const char* title;
    UINT help;
    // Each case names the other kind's plan as well, since a sheet that listed both would pass a
    // check for its own alone.
    const KyRxClass *ownPlan, *otherPlan;
  } cases[] = {
      {"slab style", standardSlabStyle(), "Slab Style Properties - Standard", 7325,
       QorDbDispRepSlabPlan::desc(), QorDbDispRepRoofSlabPlan::desc()},
      {"roof slab style", tiles, "Roof Slab Style Properties - Tiles", 7326,
       QorDbDispRepRoofSlabPlan::desc(), QorDbDispRepSlabPlan::desc()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript()
        .window(c.title)
        .select(AFX_IDC_TAB_CONTROL, "Components")
        .select(AFX_IDC_TAB_CONTROL, "Display Properties")
        .click(IDOK);
    QorUiPsSlabStyle sheet(nullptr, {c.id});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const SheetComponents* components = nullptr;
    for (const auto& page : sheet.pages())
      if (auto* found = dynamic_cast<const SheetComponents*>(page.get()))
        components = found;
    ASSERT_NE(components, nullptr);
    EXPECT_EQ(components->getHelpId(), c.help);
    ASSERT_NE(sheet.overridePage(), nullptr);
    const QorListCtrlDispPropsEdit& list = sheet.overridePage()->overrideList();
    bool own = false, other = false;
    for (int row = 0; row < list.getRowCount(); ++row)
      for (const QorUiDispPropsTmpInfo* entry : list.entriesOfRow(row)) {
        own = own || (entry->rep && entry->rep->isA() == c.ownPlan);
        other = other || (entry->rep && entry->rep->isA() == c.otherPlan);
      }
    EXPECT_TRUE(own) << "its own plan representation listed";
    EXPECT_FALSE(other) << "the other kind's plan representation listed";
  }
}

TEST_F(QorSlabStyleSheetsTest, AThicknessTypedBeforeClearingTheFixedSwitchIsStillWritten)
{
  const KyDbObjectId standard = standardSlabStyle();
  {
    KyDbOpenGuard<QorDbSlabStyle> style(standard, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->addComponent({7, "Concrete", 180, 20}), Kymo::eOk);
    ASSERT_EQ(style->addComponent({8, "Screed", 40, 0}), Kymo::eOk);
    // Three thicknesses are kept apart: the style's fixed 250, the first component's own 180 and
    // the 220 typed below. The values read at the end thus tell which one was written where.
    ASSERT_EQ(style->setFixedThickness(true, 250), Kymo::eOk);
  }
  KyWinScript script;
  // The thickness and offset are typed while the style still fixes its thickness, and the switch
  // is cleared last. The 220 and -10 must land in the first component, while the style's fixed
  // value stays at 250.
  slabSheetDumped(script.window("Slab Style Properties - Standard")
                      .select(AFX_IDC_TAB_CONTROL, "Components")
                      .set(SheetComponents::kThickness, "220")
                      .set(SheetComponents::kOffset, "-10")
                      .check(SheetComponents::kFixesThickness, false))
      .click(IDOK);
  const std::string dump = runSlabSheet(standard);
  EXPECT_TRUE(slabSheetShows(dump, SheetComponents::kThickness, " disabled"));
  const QorSlabStyleData data = slabData(standard);
  EXPECT_EQ(data.fixesThickness, 0);
  EXPECT_DOUBLE_EQ(data.fixedThickness, 250.0) << "kept while the style doesn't fix it";
  ASSERT_EQ(data.components.size(), 2u);
  // The index 7 and the name come back unchanged: the page edits the thickness and offset of the
  // component in place and doesn't replace it with a new one.
  EXPECT_EQ(data.components[0], (QorSlabStyleComp{7, "Concrete", 220, -10}));
  EXPECT_EQ(data.components[1].name, "Screed") << "the others stay in their place";
}

TEST_F(QorSlabStyleSheetsTest, FixingTheThicknessMakesTheFirstComponentsThicknessTheStyles)
{
  const KyDbObjectId standard = standardSlabStyle();
  {
    KyDbOpenGuard<QorDbSlabStyle> style(standard, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->addComponent({7, "Concrete", 180, 20}), Kymo::eOk);
  }
  // The switch is ticked before the thickness is typed, so the 260 counts as the style's fixed
  // thickness as well as the first component's. Both are checked below.
  KyWinScript()
      .window("Slab Style Properties - Standard")
      .select(AFX_IDC_TAB_CONTROL, "Components")
      .check(SheetComponents::kFixesThickness, true)
      .set(SheetComponents::kThickness, "260")
      .click(IDOK);
  runSlabSheet(standard);
  KyDbOpenGuard<QorDbSlabStyle> style(standard, KyDbOpenMode::eForRead);
  EXPECT_TRUE(style->fixesThickness());
  // The 100 passed in is the thickness a slab would have of its own; a style that fixes its
  // thickness answers 260 whatever it is given.
  EXPECT_DOUBLE_EQ(style->thicknessFor(100), 260.0);
  EXPECT_DOUBLE_EQ(style->componentAt(0)->thickness, 260.0);
}

// Empty boxes would refuse their nothing: without a component they are off.
TEST_F(QorSlabStyleSheetsTest, AStyleWithoutComponentsShowsAndWritesNone)
{
  const KyDbObjectId standard = standardSlabStyle();
  const QorSlabStyleData before = slabData(standard);
  ASSERT_TRUE(before.components.empty());
  KyWinScript script;
  slabSheetDumped(script.window("Slab Style Properties - Standard")
                      .select(AFX_IDC_TAB_CONTROL, "Components")
                      .check(SheetComponents::kFixesThickness, true))
      .click(IDOK);
  const std::string dump = runSlabSheet(standard);
  for (int box : {SheetComponents::kThickness, SheetComponents::kOffset})
    EXPECT_TRUE(slabSheetShows(dump, box, " disabled")) << slabSheetLine(dump, box);
  // The whole data is compared, the fixed-thickness switch included: ticking it on a style without
  // components must leave no trace after OK.
  EXPECT_EQ(slabData(standard), before);
}

TEST_F(QorSlabStyleSheetsTest, AProfileChosenForTheFasciaIsWrittenAndFreesItsOption)
{
  const KyDbObjectId profile = addProfile("Gutter");
  const KyDbObjectId id =
      addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>("Fascia", [](auto& style) {
        // Starts without a profile, used, and with option 1, the value such a slot is held to.
        // Only after a profile is chosen can the option be cleared, so the 0 read at the end shows
        // that the box was freed.
        EXPECT_EQ(style.setProfile(0, {KyDbObjectId(), 1, 1}), Kymo::eOk);
      });
  KyWinScript script;
  // The dump comes after the profile is chosen but before the option is cleared, the moment at
  // which the option box must have become enabled.
  slabSheetDumped(script.window("Slab Edge Style Properties - Fascia")
                      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
                      .select(SheetRules::kFirstProfile, "Gutter"))
      .check(SheetRules::kFirstOption, false)
      .click(IDOK);
  const std::string dump = runEdgeSheet(id);
  EXPECT_FALSE(slabSheetShows(dump, SheetRules::kFirstOption, " disabled"));
  const QorSlabEdgeStyleData data = edgeData(id);
  EXPECT_EQ(data.fascia, (QorSlabEdgeProfile{profile, 1, 0}));
}

// Each slot shows and keeps its own profile; *NONE* chosen takes only that
// slot's profile away.
TEST_F(QorSlabStyleSheetsTest, EachProfileSlotShowsAndKeepsItsOwnProfile)
{
  const KyDbObjectId gutter = addProfile("Gutter");
  const KyDbObjectId drip = addProfile("Drip");
  const struct {
    const char* name;
    // The combo in which *NONE* gets chosen; 0 means that no choice is made.
    int noneIn;
    QorSlabEdgeProfile fascia, soffit;
  } cases[] = {
      {"both kept", 0, {gutter, 1, 0}, {drip, 1, 1}},
      {"fascia set to none", SheetRules::kFirstProfile, {KyDbObjectId(), 1, 1}, {drip, 1, 1}},
      {"soffit set to none", SheetRules::kSecondProfile, {gutter, 1, 0}, {KyDbObjectId(), 1, 0}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "Edge" + std::to_string(n++);
    const KyDbObjectId id =
        addEdgeStyle<QorDictSlabEdgeStyle, QorDbSlabEdgeStyle>(name.c_str(), [&](auto& style) {
          EXPECT_EQ(style.setProfile(0, {gutter, 1, 0}), Kymo::eOk);
          EXPECT_EQ(style.setProfile(1, {drip, 1, 1}), Kymo::eOk);
        });
    KyWinScript script;
    // Dumped before *NONE* is chosen, so in all three cases both slots must still show the profile
    // they were given, Gutter first and Drip second.
    slabSheetDumped(script.window("Slab Edge Style Properties - " + name)
                        .select(AFX_IDC_TAB_CONTROL, "Design Rules"));
    if (c.noneIn != 0)
      script.select(c.noneIn, qorUiNoneText());
    script.click(IDOK);
    const std::string dump = runEdgeSheet(id);
    EXPECT_NE(slabSheetLine(dump, SheetRules::kFirstProfile).find("\"Gutter\""), std::string::npos)
        << slabSheetLine(dump, SheetRules::kFirstProfile);
    EXPECT_NE(slabSheetLine(dump, SheetRules::kSecondProfile).find("\"Drip\""), std::string::npos)
        << slabSheetLine(dump, SheetRules::kSecondProfile);
    const QorSlabEdgeStyleData data = edgeData(id);
    EXPECT_EQ(data.fascia, c.fascia);
    EXPECT_EQ(data.soffit, c.soffit);
  }
}

// The worksheet of an edge style's two profiles.

class QorSlabAddEdgeProfileTest : public QorSlabStyleSheetsTest {
protected:
  using Sheet = QorUiWshtSlabAddEdgeProfile;
  /// The worksheet run on the queued script, its dump, and the result.
  std::string runWorksheet(Sheet& sheet, INT_PTR expected = IDOK)
  {
    testing::internal::CaptureStdout();
    EXPECT_EQ(sheet.DoModal(), expected);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(QorSlabAddEdgeProfileTest, BothOnANewProfileAtTheStartEditInPlaceIsOnAndFixed)
{
  KyWinScript script;
  slabSheetDumped(script.dialog(Sheet::kTemplate)).click(IDOK);
  Sheet sheet(nullptr);
  const std::string dump = runWorksheet(sheet);
  EXPECT_TRUE(slabSheetShows(dump, Sheet::kEditAfter, " checked"));
  EXPECT_TRUE(slabSheetShows(dump, Sheet::kEditAfter, " disabled"));
  // The new entry is recognised by asking the sheet about the index, not by a fixed position in
  // the list; another test below has index 0 standing for an existing profile.
  EXPECT_TRUE(sheet.isNewFirst(sheet.firstIndex));
  EXPECT_TRUE(sheet.isNewSecond(sheet.secondIndex));
  EXPECT_EQ(sheet.editAfter, 1);
  EXPECT_TRUE(sheet.firstProfileId.isNull());
  EXPECT_EQ(sheet.firstNewName, "Fascia");
  EXPECT_EQ(sheet.secondNewName, "Soffit");
}

// The drawing's "Fascia" and "Fascia 2" are taken; names are compared without case.
TEST_F(QorSlabAddEdgeProfileTest, TheDefaultNamesSkipEveryNameAProfileHas)
{
  addProfile("Fascia");
  // Written in lower case on purpose: "Fascia" and then "Fascia 2" are tried and found taken,
  // which leaves "Fascia 3". "Soffit 2" blocks nothing, because plain "Soffit" is still free and
  // is tried first.
  addProfile("fascia 2");
  addProfile("Soffit 2");
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  Sheet sheet(nullptr);
  runWorksheet(sheet);
  EXPECT_EQ(sheet.firstNewName, "Fascia 3");
  EXPECT_EQ(sheet.secondNewName, "Soffit");
  EXPECT_EQ(sheet.profiles().count(), 4) << "three profiles and the new entry";
  EXPECT_FALSE(sheet.isNewFirst(0));
}

// The other combo still on the new entry keeps edit in place on, used or not.
TEST_F(QorSlabAddEdgeProfileTest, AnExistingProfileBesideANewOneKeepsEditInPlace)
{
  const KyDbObjectId gutter = addProfile("Gutter");
  const struct {
    const char* name;
    bool useSecond;
  } cases[] = {{"second used", true}, {"second unused", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript script;
    // The second combo isn't touched and so stays on the new entry. That alone has to keep the
    // edit switch on, even in the case where the second profile is then marked unused.
    script.dialog(Sheet::kTemplate).select(Sheet::kFirstCombo, "Gutter");
    if (!c.useSecond)
      script.check(Sheet::kUseSecond, false);
    slabSheetDumped(script).click(IDOK);
    Sheet sheet(nullptr);
    const std::string dump = runWorksheet(sheet);
    EXPECT_EQ(sheet.editAfter, 1);
    EXPECT_EQ(sheet.firstProfileId, gutter);
    EXPECT_EQ(sheet.firstNewName, "Gutter") << "the box shows the chosen profile's name";
    EXPECT_EQ(sheet.useSecond, c.useSecond ? 1 : 0);
    EXPECT_TRUE(slabSheetShows(dump, Sheet::kFirstName, " disabled"));
  }
}

TEST_F(QorSlabAddEdgeProfileTest, BothOnExistingProfilesEditInPlaceIsOffAndFree)
{
  addProfile("Gutter");
  KyWinScript script;
  slabSheetDumped(script.dialog(Sheet::kTemplate)
                      .select(Sheet::kFirstCombo, "Gutter")
                      .select(Sheet::kSecondCombo, "Gutter"))
      .click(IDOK);
  Sheet sheet(nullptr);
  const std::string dump = runWorksheet(sheet);
  EXPECT_EQ(sheet.editAfter, 0);
  EXPECT_FALSE(slabSheetShows(dump, Sheet::kEditAfter, " disabled"));
}

// Each combo answers for its own profile: its id after OK, its name box
// free only on the new entry, the default name back when the new entry is
// chosen again.
TEST_F(QorSlabAddEdgeProfileTest, EachSlotTakesItsOwnChoice)
{
  const KyDbObjectId gutter = addProfile("Gutter");
  const KyDbObjectId drip = addProfile("Drip");
  // The new entry is chosen by its displayed text, taken from the application's own text table so
  // that it matches what the combo lists.
  const std::string newEntry = qorEdifexText(6622);
  const struct {
    const char* name;
    // Combo and text pairs, chosen in the order given. The order matters where one combo appears
    // twice: Gutter first replaces the default name, and the new entry chosen after it has to
    // bring "Fascia" back.
    std::vector<std::pair<int, std::string>> chosen;
    KyDbObjectId firstId, secondId;
    std::string firstName, secondName;
  } cases[] = {
      {"first existing", {{Sheet::kFirstCombo, "Gutter"}}, gutter, {}, "Gutter", "Soffit"},
      {"second existing", {{Sheet::kSecondCombo, "Drip"}}, {}, drip, "Fascia", "Drip"},
      {"two different profiles",
       {{Sheet::kFirstCombo, "Gutter"}, {Sheet::kSecondCombo, "Drip"}},
       gutter,
       drip,
       "Gutter",
       "Drip"},
      {"first existing, then new again",
       {{Sheet::kFirstCombo, "Gutter"}, {Sheet::kFirstCombo, newEntry}},
       {},
       {},
       "Fascia",
       "Soffit"},
      {"second existing, then new again",
       {{Sheet::kSecondCombo, "Drip"}, {Sheet::kSecondCombo, newEntry}},
       {},
       {},
       "Fascia",
       "Soffit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript script;
    script.dialog(Sheet::kTemplate);
    for (const auto& [combo, text] : c.chosen)
      script.select(combo, text);
    slabSheetDumped(script).click(IDOK);
    Sheet sheet(nullptr);
    const std::string dump = runWorksheet(sheet);
    EXPECT_EQ(sheet.firstProfileId, c.firstId);
    EXPECT_EQ(sheet.secondProfileId, c.secondId);
    EXPECT_EQ(sheet.firstNewName, c.firstName);
    EXPECT_EQ(sheet.secondNewName, c.secondName);
    // The name box has to be disabled exactly when an existing profile was chosen, that is when
    // the expected id isn't null; the same holds for the second slot below.
    EXPECT_EQ(slabSheetShows(dump, Sheet::kFirstName, " disabled"), !c.firstId.isNull())
        << slabSheetLine(dump, Sheet::kFirstName);
    EXPECT_EQ(slabSheetShows(dump, Sheet::kSecondName, " disabled"), !c.secondId.isNull())
        << slabSheetLine(dump, Sheet::kSecondName);
  }
}

// A name in use keeps the worksheet with the box's message; unused, the
// first profile's name is not looked at.
TEST_F(QorSlabAddEdgeProfileTest, ATakenNameKeepsTheWorksheetUnlessItsProfileIsUnused)
{
  addProfile("Gutter");
  KyWinDriver::instance().setStrict(false);
  // "gutter" differs from the drawing's "Gutter" in case only and is still refused. After the
  // message the worksheet remains, the first profile is marked unused, and the second OK passes
  // with the taken name still in the box.
  KyWinScript()
      .dialog(Sheet::kTemplate)
      .set(Sheet::kFirstName, "gutter")
      .click(IDOK)
      .answer("ok")
      .check(Sheet::kUseFirst, false)
      .click(IDOK);
  Sheet sheet(nullptr);
  const std::string said = runWorksheet(sheet);
  KyWinDriver::instance().setStrict(true);
  EXPECT_NE(said.find("message box"), std::string::npos) << said;
  EXPECT_EQ(sheet.useFirst, 0);
  // A second, separate run made just for its dump of the controls with the first profile unused.
  // The lambda keeps its script and sheet to itself, and it runs after the strict mode is back on.
  const std::string dump = [&] {
    KyWinScript script;
    slabSheetDumped(script.dialog(Sheet::kTemplate).check(Sheet::kUseFirst, false)).click(IDOK);
    Sheet again(nullptr);
    return runWorksheet(again);
  }();
  for (int control : {Sheet::kFirstCombo, Sheet::kFirstName})
    EXPECT_TRUE(slabSheetShows(dump, control, " disabled")) << control;
}

// The second slot's name is checked like the first's, and only while its
// profile is used.
TEST_F(QorSlabAddEdgeProfileTest, ATakenSecondNameKeepsTheWorksheetUntilItsProfileIsUnused)
{
  addProfile("Drip");
  KyWinDriver::instance().setStrict(false);
  KyWinScript script;
  script.dialog(Sheet::kTemplate)
      .set(Sheet::kSecondName, "DRIP")
      .click(IDOK)
      .answer("ok")
      .check(Sheet::kUseSecond, false);
  // Here the dump belongs to the same run as the refusal, so the captured text holds both the
  // message box and the state of the controls after the switch was cleared.
  slabSheetDumped(script).click(IDOK);
  Sheet sheet(nullptr);
  const std::string said = runWorksheet(sheet);
  KyWinDriver::instance().setStrict(true);
  EXPECT_NE(said.find("message box"), std::string::npos) << said;
  EXPECT_EQ(sheet.useSecond, 0);
  EXPECT_EQ(sheet.useFirst, 1);
  for (int control : {Sheet::kSecondCombo, Sheet::kSecondName})
    EXPECT_TRUE(slabSheetShows(said, control, " disabled")) << slabSheetLine(said, control);
  for (int control : {Sheet::kFirstCombo, Sheet::kFirstName})
    EXPECT_FALSE(slabSheetShows(said, control, " disabled")) << slabSheetLine(said, control);
}

// The plan's own cut plane on the display-property sheet of slab plans.

class QorSlabPlanOtherTest : public QorSlabStyleSheetsTest {
protected:
  using Page = QorUiPpDispPropsSlabPlanOther;
  /// Plan properties of the kind with the height and switch.
  template <class Props> KyDbObjectId addPlan(double height, bool usesConfiguration)
  {
    auto props = std::make_unique<Props>();
    EXPECT_EQ(props->setCutPlaneHeight(height), Kymo::eOk);
    EXPECT_EQ(props->setUsesConfigurationCutPlane(usesConfiguration), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  /// The sheet over the ids on the Other tab: the steps, then OK; the dump.
  template <class Steps> std::string edit(const KyDbObjectIdArray& ids, Steps steps)
  {
    // The caller's steps run between choosing the Other tab and the dump, so the dump shows the
    // page as those steps left it, just before OK writes it.
    QorUiPsDispProps sheet(nullptr, ids);
    KyWinScript script;
    script.window("Display Properties").select(AFX_IDC_TAB_CONTROL, "Other");
    steps(script);
    slabSheetDumped(script).click(IDOK);
    testing::internal::CaptureStdout();
    EXPECT_EQ(sheet.DoModal(), IDOK);
    return testing::internal::GetCapturedStdout();
  }
  static std::pair<double, bool> values(KyDbObjectId id)
  {
    // Roof plans are read through this class as well, so their properties have to open as
    // QorDbDispPropsSlabPlan. An id that can't be opened gives a height of -1, which matches none
    // of the heights the tests expect.
    KyDbOpenGuard<QorDbDispPropsSlabPlan> props(id, KyDbOpenMode::eForRead);
    return props ? std::make_pair(props->cutPlaneHeight(), props->usesConfigurationCutPlane())
                 : std::make_pair(-1.0, false);
  }
};

// Ticked means the plan's own height: the box follows the switch.
TEST_F(QorSlabPlanOtherTest, ClearingTheSwitchDisablesTheHeightAndWritesTheConfigurationsPlane)
{
  const struct {
    const char* name;
    bool type;
    double written;
  } cases[] = {
      {"nothing typed", false, 1200.0},
      {"typed before clearing", true, 900.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored flag is the reverse of the page's switch: false here means that the plan uses its
    // own plane, so the switch starts ticked and the height can be typed.
    const KyDbObjectId id = addPlan<QorDbDispPropsSlabPlan>(1200.0, false);
    const std::string dump = edit({id}, [&](KyWinScript& script) {
      // Typing comes before clearing because the box is disabled afterwards. The 900 must still be
      // written, as a cleared switch changes which plane is used and not the height kept in the
      // properties.
      if (c.type)
        script.set(Page::kHeight, "900");
      script.check(Page::kOwnCutPlane, false);
    });
    EXPECT_TRUE(slabSheetShows(dump, Page::kHeight, " disabled"));
    EXPECT_EQ(values(id), std::make_pair(c.written, true));
  }
}

TEST_F(QorSlabPlanOtherTest, TwoPlansOfDifferentHeightsVaryAndKeepTheirOwnUnlessTyped)
{
  // Both plans start on the configuration's plane, so ticking the switch is a change for both.
  // Their heights differ, which leaves the common box without a single value to show.
  const KyDbObjectId slab = addPlan<QorDbDispPropsSlabPlan>(1200.0, true);
  const KyDbObjectId roof = addPlan<QorDbDispPropsRoofSlabPlan>(1800.0, true);
  std::string dump =
      edit({slab, roof}, [](KyWinScript& script) { script.check(Page::kOwnCutPlane, true); });
  EXPECT_NE(slabSheetLine(dump, Page::kHeight).find("*VARIES*"), std::string::npos)
      << slabSheetLine(dump, Page::kHeight);
  // The box still read *VARIES* at OK, so it wrote no height: 1200 and 1800 stay apart while the
  // switch reaches both plans.
  EXPECT_EQ(values(slab), std::make_pair(1200.0, false)) << "the switch goes to both";
  EXPECT_EQ(values(roof), std::make_pair(1800.0, false));
  // The run before left both plans on their own plane, so the box is free now without touching the
  // switch. A typed height is no longer "varies" and goes to both.
  edit({slab, roof}, [](KyWinScript& script) { script.set(Page::kHeight, "1500"); });
  EXPECT_EQ(values(slab).first, 1500.0);
  EXPECT_EQ(values(roof).first, 1500.0);
}

} // namespace
