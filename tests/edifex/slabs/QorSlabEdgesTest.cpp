// QorSlabEdgesTest.cpp - the edges of slabs changed as a user does it: one
// value set on the chosen edges of selected slabs from the command line, and
// edges picked on a slab and edited in the edge list beside its viewer.
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "KyDbLine.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGsSlabEdgesViewer.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabEdgesListCtrl.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"
#include "QorSlabEdgesDriver.h"
#include "QorTestDxf.h"
#include "QorUiDlgSlabEditEdges.h"
#include "QorUiWshtSlabBaseEdges.h"

namespace {

constexpr double kRightAngle = std::numbers::pi / 2.0;

class QorSlabEdgesTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // Drops sources and handlers tied to the test before the document they work on is closed.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A square slab 100 wide at x, of the kind.
  KyDbObjectId addSquare(double x = 0.0, int kind = 0)
  {
    // Held by the base class, so the defaults and the outline are set by the same lines for both
    // kinds.
    std::unique_ptr<QorDbSlabBase> slab;
    if (kind == 0)
      slab = std::make_unique<QorDbSlab>();
    else
      slab = std::make_unique<QorDbRoofSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(
        outline.addRing(QorSlabOutline::ringOf({{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}})),
        Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  // Returns a copy and closes the slab again, so callers may keep the result and open the slab
  // themselves afterwards. An object that doesn't open as a slab gives an empty list.
  static std::vector<QorSlabEdge> edgesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    return slab ? slab->outline().ringAt(0)->edges : std::vector<QorSlabEdge>{};
  }
  static std::vector<double> overhangsOf(KyDbObjectId id)
  {
    std::vector<double> out;
    for (const QorSlabEdge& edge : edgesOf(id))
      out.push_back(edge.overhang);
    return out;
  }
  // The form in which a test answers a selection prompt with an object: its handle after a number
  // sign.
  static std::string h(KyDbObjectId id) { return "#" + id.handle().text(); }
  std::string modifyEdges(const std::vector<KyDbObjectId>& slabs, std::deque<std::string> answers)
  {
    // Builds the queue from back to front: first the Enter that ends the selection, then the slabs
    // in front of it. For slabs A and B and the answer "All" the command reads A, B, Enter, All.
    answers.push_front("");
    // Backwards, because each push goes to the front; a forward walk would select the slabs in
    // reverse order.
    for (auto it = slabs.rbegin(); it != slabs.rend(); ++it)
      answers.push_front(h(*it));
    return runCommand("QorSlabModifyEdges", std::move(answers));
  }
  /// An edge style of the kind with those defaults.
  KyDbObjectId addEdgeStyle(const char* name, double overhang, int kind = 0)
  {
    std::unique_ptr<KyDbObject> record;
    KyDbObjectId id;
    if (kind == 0) {
      QorDictSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      // Only the overhang varies between styles. A new slab's edges are plumb, orientation 0, so
      // they differ from any such style in orientation until a test sets it to 1.
      QorDbSlabEdgeStyle::cast(record.get())->setDefaults(overhang, kRightAngle, 1);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    } else {
      QorDictRoofSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      QorDbRoofSlabEdgeStyle::cast(record.get())->setDefaults(overhang, kRightAngle, 1);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    }
    // The id was filled in by setAt; the record itself now belongs to the dictionary.
    return id;
  }
  /// Sets edge records of a slab by index, as a user had set them before.
  static void setEdge(KyDbObjectId id, int index, const std::function<void(QorSlabEdge&)>& change)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    // The index must exist, since the result is used unchecked. The copy keeps the edge's id,
    // which is all that ties it to its place when it is handed back without an index.
    QorSlabEdge edge = *qorSlabEdgeAt(*slab, index);
    change(edge);
    ASSERT_EQ(qorSlabReplaceEdges(*slab, {edge}), Kymo::eOk);
  }
};

// ---- QorSlabModifyEdges

struct SlabEdgeScopeCase {
  const char* name;
  const char* scope;
  // A new slab has overhang 0 on its edges, so a 0 here means that the command left the edge
  // alone.
  std::vector<double> overhangs; // of every edge of each slab, in order
};

class QorSlabEdgeScopeCases : public QorSlabEdgesTest,
                              public ::testing::WithParamInterface<SlabEdgeScopeCase> {};

TEST_P(QorSlabEdgeScopeCases, TheOverhangGoesToTheEdgesOfTheScopeOfEverySlab)
{
  const SlabEdgeScopeCase& c = GetParam();
  // Three slabs, so that a command which stopped after the first one would be caught.
  const std::vector<KyDbObjectId> slabs{addSquare(0), addSquare(200), addSquare(400)};
  // The answers after the selection are the scope, the property, its value, and an Enter at the
  // next property prompt that ends the command.
  const std::string said = modifyEdges(slabs, {c.scope, "OVerhang", "400", ""});
  for (KyDbObjectId slab : slabs)
    EXPECT_EQ(overhangsOf(slab), c.overhangs) << said;
}

// The baseline is edge 0 alone and the perimeter edges 1 to 3, so the two share no edge and
// together make up "All". An empty answer to the scope prompt takes the default.
INSTANTIATE_TEST_SUITE_P(
    Scopes, QorSlabEdgeScopeCases,
    ::testing::Values(SlabEdgeScopeCase{"BaselineIsTheFirstEdge", "Baseline", {400, 0, 0, 0}},
                      SlabEdgeScopeCase{
                          "PerimeterIsEveryOtherEdge", "Perimeter", {0, 400, 400, 400}},
                      SlabEdgeScopeCase{"AllIsEveryEdge", "All", {400, 400, 400, 400}},
                      SlabEdgeScopeCase{"EnterTakesAll", "", {400, 400, 400, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabEdgesTest, ACancelledOverhangAsksThePropertyAgainAndOnlyTheAngleIsSet)
{
  const KyDbObjectId slab = addSquare();
  // The ^C answers the value prompt, not the property prompt. It drops only the overhang, and the
  // next answer, "Angle", is read as a property again. The 60 is in degrees and is kept as pi / 3.
  const std::string said = modifyEdges({slab}, {"All", "OVerhang", "^C", "Angle", "60", ""});
  for (const QorSlabEdge& edge : edgesOf(slab)) {
    EXPECT_EQ(edge.overhang, 0.0) << said;
    EXPECT_NEAR(edge.angle, std::numbers::pi / 3.0, 1e-9) << said;
  }
}

TEST_F(QorSlabEdgesTest, OrientationAndAngleGoOnEachTurnUntilEnter)
{
  const KyDbObjectId slab = addSquare();
  // Three turns in one run. The orientation goes from plumb to square and back to plumb, and the
  // later answer wins without disturbing the overhang set in between.
  const std::string said = modifyEdges(
      {slab}, {"Perimeter", "Orientation", "Square", "OVerhang", "25", "Orientation", "Plumb", ""});
  const std::vector<QorSlabEdge> edges = edgesOf(slab);
  ASSERT_EQ(edges.size(), 4u);
  // The baseline was outside the scope, so it also shows the starting value, 0.
  EXPECT_EQ(edges[0].orientation, 0) << "the baseline keeps its own";
  EXPECT_EQ(edges[0].overhang, 0.0);
  for (std::size_t i = 1; i < edges.size(); ++i) {
    EXPECT_EQ(edges[i].orientation, 0) << said;
    EXPECT_EQ(edges[i].overhang, 25.0) << said;
  }
}

// An angle the edges can't take is said and changes nothing.
TEST_F(QorSlabEdgesTest, AnAngleTheEdgesRefuseIsSaidAndLeavesThem)
{
  const KyDbObjectId slab = addSquare();
  const std::string said = modifyEdges({slab}, {"All", "Angle", "0", ""});
  // The message counts the edges that refused, here all four of the square.
  EXPECT_NE(said.find("4 edges can't take that value"), std::string::npos) << said;
  for (const QorSlabEdge& edge : edgesOf(slab))
    EXPECT_EQ(edge.angle, kRightAngle);
}

TEST_F(QorSlabEdgesTest, SettingTheEdgesIsOneUndoStepRestoringTheDrawingExactly)
{
  // Made before the text is saved and before the group begins, so undoing the group brings back a
  // drawing that still has the slab.
  const KyDbObjectId slab = addSquare();
  // Less the handle seed, which an UNDO leaves where it was.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  KyDbUndoController& undo = *drawing()->undoController();
  // The command changes two properties here. The group joins them, so that a single undo has to
  // take back both.
  undo.beginGroup(); // as the command runs
  const std::string said =
      modifyEdges({slab}, {"All", "OVerhang", "30", "Orientation", "Square", ""});
  undo.endGroup();
  // Checked before the undo; otherwise a command that changed nothing would also match the saved
  // text.
  ASSERT_EQ(overhangsOf(slab), (std::vector<double>{30, 30, 30, 30})) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
}

// ---- the edge list and the edit-edges dialog

using Driver = QorSlabEdgesDriver;
// Driver actions name a control by its id written as text. These three boxes are the list's
// editors for distances, choices and plain text.
const std::string kDistanceBox = std::to_string(QorUiGroupedListCtrl::kDistanceBoxId);
const std::string kChoiceBox = std::to_string(QorUiGroupedListCtrl::kChoiceBoxId);
const std::string kTextBox = std::to_string(QorUiGroupedListCtrl::kTextBoxId);
const std::string kOk = std::to_string(IDOK);
const std::string kCancel = std::to_string(IDCANCEL);

class QorSlabEditEdgesTest : public QorSlabEdgesTest {
protected:
  /// Runs the dialog on the slab's edges of those ids, the slab open for write.
  INT_PTR runDialog(KyDbObjectId id, const std::vector<int>& edgeIds,
                    std::vector<Driver::Step> steps,
                    std::function<void(QorUiDlgSlabEditEdges&)> after = {})
  {
    // Outlives the dialog, which is given the bare pointer and writes its edits through it. Tests
    // read the slab only after this function has returned and closed it.
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
    EXPECT_TRUE(slab);
    QorUiDlgSlabEditEdges dialog(slab.get(), edgeIds);
    // Must be in place before DoModal, which returns only when the dialog closes. Its destructor
    // takes the source away again, so the steps can't reach a later dialog.
    Driver driver(std::move(steps));
    const INT_PTR result = dialog.DoModal();
    // Runs when the dialog has been closed but the object still exists, so its list can still be
    // asked for its texts.
    if (after)
      after(dialog);
    return result;
  }
  static std::vector<int> idsOf(KyDbObjectId slab)
  {
    std::vector<int> ids;
    for (const QorSlabEdge& edge : edgesOf(slab))
      ids.push_back(edge.id);
    return ids;
  }
};

TEST_F(QorSlabEditEdgesTest, AnOverhangTypedOnOneOfThreeSelectedRowsGoesToAllThree)
{
  const KyDbObjectId slab = addSquare();
  const std::vector<int> ids = idsOf(slab);
  // Edge 3 has the typed value already. Listing edges 0, 1 and 3 puts it in row 2, so row numbers
  // and edge numbers part from there on.
  setEdge(slab, 3, [](QorSlabEdge& edge) { edge.overhang = 50; });
  std::vector<std::string> texts;
  // Row 0 is selected from the start and the Ctrl clicks add rows 1 and 2. The plain click on row
  // 1 then opens its editor without dropping the others, which is what lets one typed value reach
  // all three.
  const INT_PTR result = runDialog(
      slab, {ids[0], ids[1], ids[3]},
      {Driver::addRow(1, QorSlabEdgesListCtrl::kAngle),
       Driver::addRow(2, QorSlabEdgesListCtrl::kAngle),
       Driver::click(1, QorSlabEdgesListCtrl::kOverhang),
       Driver::action({"set", kDistanceBox, "50"}), Driver::action({"key", "Enter"}),
       Driver::action({"click", kOk})},
      [&](QorUiDlgSlabEditEdges& dialog) {
        for (int row = 0; row < 3; ++row)
          texts.push_back(dialog.edgeList().cellText(row, QorSlabEdgesListCtrl::kOverhang));
      });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(overhangsOf(slab), (std::vector<double>{50, 50, 0, 50})) << "the third edge unlisted";
  ASSERT_EQ(texts.size(), 3u);
  // The cells are compared with each other rather than with a fixed text, so the test doesn't
  // depend on how the drawing writes distances.
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(texts[1], texts[2]);
}

TEST_F(QorSlabEditEdgesTest, AClickOnTheOrientationOfOneSelectedRowFlipsEverySelectedRow)
{
  const KyDbObjectId slab = addSquare();
  // Edge 2 starts square while the other edges are plumb, so the selection is mixed.
  setEdge(slab, 2, [](QorSlabEdge& edge) { edge.orientation = 1; });
  // The clicked row decides: it turns from 0 to 1, and the other selected rows take that 1. Row 2
  // was 1 already and stays so; if each row flipped by itself it would end at 0.
  const INT_PTR result = runDialog(slab, idsOf(slab),
                                   {Driver::addRow(2, QorSlabEdgesListCtrl::kAngle),
                                    Driver::addRow(3, QorSlabEdgesListCtrl::kAngle),
                                    Driver::click(3, QorSlabEdgesListCtrl::kOrientation),
                                    Driver::action({"click", kOk})});
  EXPECT_EQ(result, IDOK);
  std::vector<int> orientations;
  for (const QorSlabEdge& edge : edgesOf(slab))
    orientations.push_back(edge.orientation);
  // Row 3 was plumb: the selected rows 0, 2 and 3 become square, row 1 stays.
  EXPECT_EQ(orientations, (std::vector<int>{1, 0, 1, 1}));
}

TEST_F(QorSlabEditEdgesTest, ChosenIdsTheSlabLacksGiveNoRowsAndRepeatsOneRow)
{
  const KyDbObjectId slab = addSquare();
  const std::vector<int> ids = idsOf(slab);
  KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForRead);
  // Never shown: the constructor alone settles which edges are listed. The ids of edges 2 and 0
  // come in the wrong order, with one repeated and one unknown, and leave as edges 0 and 2.
  QorUiDlgSlabEditEdges dialog(open.get(), {ids[2], 9999, ids[0], ids[2]});
  EXPECT_EQ(dialog.edgeIds(), (std::vector<int>{ids[0], ids[2]})) << "in the slab's order";
}

struct SlabEdgeCellCase {
  const char* name;
  int key;
  // Actions for the editor that the click opened; empty when the click itself makes the change.
  std::vector<KyWinAction> edit; // after the cell was clicked
  // Tested on edge 0 as read back from the slab after OK, not on the text of the cell.
  std::function<bool(const QorSlabEdge&)> holds;
  // True when the edit brings up a message that must be answered before OK can be clicked.
  bool warned;
};

class QorSlabEdgeCellCases : public QorSlabEditEdgesTest,
                             public ::testing::WithParamInterface<SlabEdgeCellCase> {};

TEST_P(QorSlabEdgeCellCases, TheCellEditReachesTheEdge)
{
  const SlabEdgeCellCase& c = GetParam();
  const KyDbObjectId slab = addSquare();
  const KyDbObjectId style = addEdgeStyle("Fascia", 10);
  setEdge(slab, 0, [&](QorSlabEdge& edge) { edge.edgeStyleId = style; });
  // Set by the driver's failure handler. It isn't the same as c.warned, which only adds the step
  // that answers the expected message.
  bool warned = false;
  KyWinDriver::instance().setFailureHandler([&](const std::string&) { warned = true; });
  // The only row is selected from the start, so this one click already acts on the cell: it opens
  // an editor or flips the orientation.
  std::vector<Driver::Step> steps{Driver::click(0, c.key)};
  for (const KyWinAction& action : c.edit)
    steps.push_back(Driver::action(action));
  // Comes after the edit, whose Enter brings up the message, and before OK, which lies behind it.
  if (c.warned)
    steps.push_back(Driver::action({"answer", "ok"}));
  steps.push_back(Driver::action({"click", kOk}));
  EXPECT_EQ(runDialog(slab, {idsOf(slab)[0]}, std::move(steps)), IDOK);
  EXPECT_TRUE(c.holds(edgesOf(slab)[0]));
  EXPECT_FALSE(warned);
}

// The edge starts with the style "Fascia", plumb and at a right angle, so each accepted edit has
// to move it away from a known value. The refused angle must leave exactly the right angle.
INSTANTIATE_TEST_SUITE_P(
    Cells, QorSlabEdgeCellCases,
    ::testing::Values(SlabEdgeCellCase{"NoneTakesTheStyleAway",
                                       QorSlabEdgesListCtrl::kEdgeStyle,
                                       {{"select", kChoiceBox, "*NONE*"}, {"key", "Enter"}},
                                       [](const QorSlabEdge& e) { return e.edgeStyleId.isNull(); },
                                       false},
                      SlabEdgeCellCase{"AClickFlipsTheOrientationWithoutAnEditor",
                                       QorSlabEdgesListCtrl::kOrientation,
                                       {},
                                       [](const QorSlabEdge& e) { return e.orientation == 1; },
                                       false},
                      SlabEdgeCellCase{"ThirtyDegreesIsASixthOfPi",
                                       QorSlabEdgesListCtrl::kAngle,
                                       {{"set", kTextBox, "30"}, {"key", "Enter"}},
                                       [](const QorSlabEdge& e) {
                                         // The text 30 is converted to radians, so the result is
                                         // compared within a tolerance.
                                         return std::abs(e.angle - std::numbers::pi / 6.0) < 1e-12;
                                       },
                                       false},
                      SlabEdgeCellCase{"AnAngleThatIsNoNumberIsRefused",
                                       QorSlabEdgesListCtrl::kAngle,
                                       {{"set", kTextBox, "steep"}, {"key", "Enter"}},
                                       [](const QorSlabEdge& e) { return e.angle == kRightAngle; },
                                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabEditEdgesTest, ResettingToTheStyleNeedsOneStyleAndAnEdgeThatDiffers)
{
  const KyDbObjectId fascia = addEdgeStyle("Fascia", 10);
  const KyDbObjectId soffit = addEdgeStyle("Soffit", 20);
  const struct {
    const char* name;
    // An empty entry is a null id, an edge without a style.
    std::vector<KyDbObjectId> styles; // of edges 0 to 2
    std::vector<double> overhangs;
    bool can;
  } cases[] = {{"two styles", {fascia, soffit, fascia}, {0, 0, 0}, false},
               {"no style", {{}, {}, {}}, {0, 0, 0}, false},
               {"one style, all at its defaults", {fascia, fascia, fascia}, {10, 10, 10}, false},
               {"one style, one edge off", {fascia, fascia, fascia}, {10, 3, 10}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare();
    for (int i = 0; i < 3; ++i)
      setEdge(slab, i, [&](QorSlabEdge& edge) {
        // Captures the loop index by reference, which is fine because setEdge calls the function
        // before it returns.
        edge.edgeStyleId = c.styles[std::size_t(i)];
        edge.overhang = c.overhangs[std::size_t(i)];
        // The styles default to square and a new edge is plumb. Without this line the case with
        // each edge at its defaults would still differ in orientation and could be reset.
        edge.orientation = 1;
      });
    const std::vector<int> ids = idsOf(slab);
    // Starts as the opposite of what is expected, so the check fails if the step that asks the
    // list is never reached.
    bool can = !c.can;
    std::vector<Driver::Step> steps{
        Driver::click(0, QorSlabEdgesListCtrl::kAngle),
        Driver::addRow(1, QorSlabEdgesListCtrl::kAngle),
        Driver::addRow(2, QorSlabEdgesListCtrl::kAngle), [&](QorSlabEdgesListCtrl& list) {
          can = list.canResetSelectedToStyle();
          const std::string at = Driver::pointOf(list, 1, QorSlabEdgesListCtrl::kAngle);
          return c.can ? KyWinAction{"mouse", std::to_string(QorUiDlgSlabEditEdges::kEdgeList), at,
                                     "right"}
                       : KyWinAction{"click", kOk};
        }};
    // Only the case that can be reset has a menu open at this point. The other cases have clicked
    // OK already and would never take these steps.
    if (c.can) {
      steps.push_back(
          Driver::action({"menu", std::to_string(QorSlabEdgesListCtrl::kResetToStyleCommand)}));
      steps.push_back(Driver::action({"click", kOk}));
    }
    EXPECT_EQ(runDialog(slab, {ids[0], ids[1], ids[2]}, std::move(steps)), IDOK);
    EXPECT_EQ(can, c.can);
    const std::vector<double> overhangs = overhangsOf(slab);
    // After a reset the row with overhang 3 goes back to 10 and the two at 10 stay there. In the
    // other cases the overhangs remain as they were set.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(overhangs[std::size_t(i)], c.can ? 10.0 : c.overhangs[std::size_t(i)]) << i;
    EXPECT_EQ(overhangs[3], 0.0) << "the edge not listed";
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorSlabEditEdgesTest, AStyleGivesItsEdgeStylesAndARoofSlabStyleItsFirstEdgeOwn)
{
  const KyDbObjectId general[] = {addEdgeStyle("General", 1, 0), addEdgeStyle("General", 1, 1)};
  const KyDbObjectId first[] = {addEdgeStyle("First", 2, 0), addEdgeStyle("First", 2, 1)};
  // A third style put on the edges beforehand, so that an edge left alone can be told from one
  // whose style was cleared.
  const KyDbObjectId old[] = {addEdgeStyle("Old", 5, 0), addEdgeStyle("Old", 5, 1)};
  const struct {
    const char* name;
    int kind;
    bool withGeneral, withFirst;
    bool answer;
    // The same codes index the wanted array below. For a roof slab 3, 1 means that edge 0 keeps
    // "Old" while edges 1 to 3 get "General".
    int firstEdge, laterEdges; // 0 none, 1 general, 2 first, 3 unchanged (the old style)
  } cases[] = {
      {"a slab style gives every edge the general style", 0, true, true, true, 1, 1},
      {"a slab style with only a first-edge style changes nothing", 0, false, true, true, 3, 3},
      {"a roof-slab style gives the first edge its own", 1, true, true, true, 2, 1},
      {"a roof-slab style without a first-edge style keeps edge 1's", 1, true, false, true, 3, 1},
      {"a style with neither answers false", 1, false, false, false, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare(0, c.kind);
    for (int i = 0; i < 4; ++i)
      setEdge(slab, i, [&](QorSlabEdge& edge) { edge.edgeStyleId = old[c.kind]; });
    std::unique_ptr<QorSlabStyleBase> style;
    if (c.kind == 0)
      style = std::make_unique<QorDbSlabStyle>();
    else
      style = std::make_unique<QorDbRoofSlabStyle>();
    if (c.withGeneral)
      ASSERT_EQ(style->setEdgeStyleId(general[c.kind]), Kymo::eOk);
    if (c.withFirst)
      ASSERT_EQ(style->setFirstEdgeStyleId(first[c.kind]), Kymo::eOk);
    KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForWrite);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    QorSlabEdgesListCtrl list;
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 280}, &owner, 5));
    list.loadAllEdges(open.get());
    // Asks the list directly, with no dialog around it. A first-edge style counts only for roof
    // slabs, so a slab style that has nothing else gives true here and still changes no edge.
    EXPECT_EQ(list.applyStyleEdgeDefaults(open.get(), *style), c.answer);
    const KyDbObjectId wanted[] = {KyDbObjectId(), general[c.kind], first[c.kind], old[c.kind]};
    const std::vector<QorSlabEdge> edges = open->outline().ringAt(0)->edges;
    EXPECT_EQ(edges[0].edgeStyleId, wanted[c.firstEdge]);
    for (std::size_t i = 1; i < edges.size(); ++i)
      EXPECT_EQ(edges[i].edgeStyleId, wanted[c.laterEdges]) << i;
    list.DestroyWindow();
    owner.DestroyWindow();
  }
}

// ---- the slab edges worksheet

TEST_F(QorSlabEditEdgesTest, TheEdgesWorksheetListsEveryEdgeAndOkKeepsAnEditCancelTakesItBack)
{
  const struct {
    const char* name;
    int kind;
    const char* button;
    // A new edge has overhang 0, so after Cancel the typed 70 must be gone again.
    double overhang; // of edge 1 after
    const char* section;
    const char* title;
  } cases[] = {
      {"a slab, OK keeps", 0, "OK", 70, "SlabEditEdgesWsht", "All Edges of the Slab"},
      {"a slab, Cancel takes back", 0, "Cancel", 0, "SlabEditEdgesWsht", "All Edges of the Slab"},
      {"a roof slab, OK keeps", 1, "OK", 70, "RoofSlabEditEdgesWsht", "All Edges of the Roof Slab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare(0, c.kind);
    std::vector<int> rows, highlighted;
    std::string title;
    // The first step only reads the rows and the title. A step has to return an action, so it
    // returns a short wait that changes nothing.
    Driver driver({[&](QorSlabEdgesListCtrl& list) {
                     rows = list.edgeIds();
                     CString text;
                     list.GetParent()->GetWindowText(text);
                     title = text.GetString();
                     return KyWinAction{"wait", "1"};
                   },
                   // The first click selects the row, the second edits its cell.
                   Driver::click(1, QorSlabEdgesListCtrl::kAngle),
                   Driver::click(1, QorSlabEdgesListCtrl::kOverhang),
                   Driver::action({"set", kDistanceBox, "70"}), Driver::action({"key", "Enter"}),
                   [&](QorSlabEdgesListCtrl& list) {
                     // The list's parent is the worksheet itself, which leads to the viewer. This
                     // is read after the edit and before the button closes the window.
                     auto* sheet = dynamic_cast<QorUiWshtSlabBaseEdges*>(list.GetParent());
                     if (sheet && sheet->pane().viewer())
                       highlighted = sheet->pane().viewer()->highlightedEdges();
                     return KyWinAction{"click", std::string(c.button) == "OK" ? kOk : kCancel};
                   }});
    // The vector is written out to choose the constructor that takes ids, as against the one that
    // takes an open slab. No guard is held here, because the worksheet opens the slab itself.
    QorUiWshtSlabBaseEdges sheet(nullptr, std::vector<KyDbObjectId>{slab});
    sheet.setDatabase(drawing());
    const INT_PTR result = sheet.DoModal();
    EXPECT_EQ(result, std::string(c.button) == "OK" ? IDOK : IDCANCEL);
    EXPECT_EQ(rows, idsOf(slab)) << "every edge, in the slab's order";
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(sheet.worksheetName(), c.section);
    EXPECT_EQ(highlighted, (std::vector<int>{idsOf(slab)[1]})) << "the edited row's edge";
    // Read by opening the slab anew after the dialog has closed, so it shows what was kept. The
    // other three edges must not have moved either.
    EXPECT_EQ(overhangsOf(slab), (std::vector<double>{0, c.overhang, 0, 0}));
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorSlabEditEdgesTest, TheEdgesWorksheetOfNoSlabShowsNoRowsUnderTheRoofSlabName)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  const KyDbObjectId id = add(std::move(line));
  // Starts at a number no case gives, so that a step which never ran can't be mistaken for an
  // empty list.
  std::size_t rows = 99;
  Driver driver({[&](QorSlabEdgesListCtrl& list) {
    rows = list.edgeIds().size();
    return KyWinAction{"click", kOk};
  }});
  QorUiWshtSlabBaseEdges sheet(nullptr, std::vector<KyDbObjectId>{id});
  sheet.setDatabase(drawing());
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(rows, 0u);
  // A line isn't a slab, so the worksheet holds none, yet it still opens and closes with OK.
  EXPECT_EQ(sheet.slab(), nullptr);
  EXPECT_EQ(sheet.worksheetName(), "RoofSlabEditEdgesWsht");
}

TEST_F(QorSlabEditEdgesTest, TheEdgesWorksheetGivesAStylesEdgeStylesWithOrWithoutItsWindow)
{
  const KyDbObjectId general[] = {addEdgeStyle("General", 1, 0), addEdgeStyle("General", 1, 1)};
  const KyDbObjectId first[] = {addEdgeStyle("First", 2, 0), addEdgeStyle("First", 2, 1)};
  const KyDbObjectId old[] = {addEdgeStyle("Old", 5, 0), addEdgeStyle("Old", 5, 1)};
  const struct {
    const char* name;
    // The same call takes two paths. With the window open the list does the work, and edge 0 of a
    // roof slab keeps its style when there is no first-edge style; with it closed, edge 0 gets the
    // general style instead.
    bool window;
    int kind;
    bool withGeneral, withFirst;
    bool answer;
    int firstEdge, laterEdges; // 1 general, 2 first, 3 unchanged (the old style)
  } cases[] = {
      {"closed: a slab style gives every edge the general style", false, 0, true, true, true, 1, 1},
      {"closed: a roof-slab style gives the first edge its own", false, 1, true, true, true, 2, 1},
      {"closed: a roof-slab style without a first-edge style gives edge 1 the general one", false,
       1, true, false, true, 1, 1},
      {"closed: a roof-slab style with only a first-edge style changes only edge 1", false, 1,
       false, true, true, 2, 3},
      {"closed: a slab style with only a first-edge style changes nothing", false, 0, false, true,
       false, 3, 3},
      {"open: the list keeps edge 1 of a roof-slab style without a first-edge style", true, 1, true,
       false, true, 3, 1},
      {"open: a roof-slab style gives the first edge its own", true, 1, true, true, true, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare(0, c.kind);
    for (int i = 0; i < 4; ++i)
      setEdge(slab, i, [&](QorSlabEdge& edge) { edge.edgeStyleId = old[c.kind]; });
    std::unique_ptr<QorSlabStyleBase> style;
    if (c.kind == 0)
      style = std::make_unique<QorDbSlabStyle>();
    else
      style = std::make_unique<QorDbRoofSlabStyle>();
    if (c.withGeneral)
      ASSERT_EQ(style->setEdgeStyleId(general[c.kind]), Kymo::eOk);
    if (c.withFirst)
      ASSERT_EQ(style->setFirstEdgeStyleId(first[c.kind]), Kymo::eOk);
    // Left empty until the call is made. An empty optional equals neither true nor false, so a
    // window that never ran its step fails the comparison.
    std::optional<bool> answer;
    {
      // The inner scope closes the slab before edgesOf opens it again below.
      KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(open);
      QorUiWshtSlabBaseEdges sheet(nullptr, open.get());
      if (c.window) {
        // The style is applied from within a step, because only then is the list on the screen;
        // after DoModal the closed path would be tested instead.
        Driver driver({[&](QorSlabEdgesListCtrl&) {
          answer = sheet.applyStyleEdgeDefaults(*style);
          return KyWinAction{"click", kOk};
        }});
        sheet.setDatabase(drawing());
        EXPECT_EQ(sheet.DoModal(), IDOK);
      } else {
        // Does by hand what opening the window does otherwise: it gives the worksheet its slab
        // before the style is applied.
        sheet.loadFromObject(open.get());
        answer = sheet.applyStyleEdgeDefaults(*style);
      }
    }
    EXPECT_EQ(answer, c.answer);
    const KyDbObjectId wanted[] = {KyDbObjectId(), general[c.kind], first[c.kind], old[c.kind]};
    const std::vector<QorSlabEdge> edges = edgesOf(slab);
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[0].edgeStyleId, wanted[c.firstEdge]);
    for (std::size_t i = 1; i < edges.size(); ++i)
      EXPECT_EQ(edges[i].edgeStyleId, wanted[c.laterEdges]) << i;
    KyWinDriver::instance().reset();
  }
}

// ---- the viewer

/// What the viewer draws: entities, and polylines by colour.
class SlabEdgesStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Counts the call and draws nothing of the entity, so the polylines recorded below are those the
  // viewer adds itself.
  void drawEntity(const KyDbEntity*, bool) override { ++entities; }
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    // Copies the points, so they can be checked after drawing has ended.
    highlighted.emplace_back(points, points + count);
    // The colour is taken at the moment of the call, which pairs each colour with the polyline at
    // the same index.
    colors.push_back(currentColorIndex());
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  int entities = 0;
  std::vector<std::vector<KyGePoint3d>> highlighted;
  std::vector<std::uint16_t> colors;
};

TEST_F(QorSlabEdgesTest, TheViewerDrawsTheSlabOnceAndTheHighlightedEdgesAgain)
{
  const KyDbObjectId slab = addSquare();
  std::vector<int> ids;
  for (const QorSlabEdge& edge : edgesOf(slab))
    ids.push_back(edge.id);
  KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForRead);
  const struct {
    const char* name;
    std::vector<int> highlighted;
    // One polyline for each highlighted edge the slab has; the unknown id 9999 adds none.
    std::size_t drawn;
  } cases[] = {{"none", {}, 0},
               {"one", {ids[1]}, 1},
               {"two", {ids[0], ids[2]}, 2},
               {"an id the slab lacks", {9999}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGsSlabEdgesViewer viewer;
    viewer.setEntity(open.get());
    viewer.setHighlightedEdges(c.highlighted);
    SlabEdgesStream stream;
    viewer.drawInViewer(&stream);
    // The slab is drawn once however many edges are highlighted, since the highlights are extra
    // polylines on top of it.
    EXPECT_EQ(stream.entities, 1);
    ASSERT_EQ(stream.highlighted.size(), c.drawn);
    for (std::uint16_t color : stream.colors)
      EXPECT_EQ(color, QorGsSlabEdgesViewer::kHighlightColor);
  }
  // Edge 1 runs from (100, 0) to (100, 100) on the flat slab's top.
  QorGsSlabEdgesViewer viewer;
  viewer.setEntity(open.get());
  viewer.setHighlightedEdges({ids[1]});
  SlabEdgesStream stream;
  viewer.drawInViewer(&stream);
  ASSERT_EQ(stream.highlighted.size(), 1u);
  ASSERT_EQ(stream.highlighted[0].size(), 2u);
  const KyGePoint3d from = stream.highlighted[0][0], to = stream.highlighted[0][1];
  EXPECT_NEAR(from.x, 100.0, 1e-9);
  EXPECT_NEAR(from.y, 0.0, 1e-9);
  EXPECT_NEAR(to.x, 100.0, 1e-9);
  EXPECT_NEAR(to.y, 100.0, 1e-9);
  // The ends could have the right x and y and still lie on the bottom face, so their height is
  // checked against the top plane.
  EXPECT_NEAR(open->topPlane().signedDistanceTo(from), 0.0, 1e-9) << "on the top face";
}

TEST_F(QorSlabEdgesTest, AViewerOfAnotherEntityDrawsItWithoutHighlights)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  QorGsSlabEdgesViewer viewer;
  // The line was never added to the drawing, so the viewer is given the drawing alongside it.
  viewer.setEntity(line.get(), drawing());
  // Numbers that could pass for edge ids; they must be ignored, because a line has no slab edges.
  viewer.setHighlightedEdges({0, 1});
  SlabEdgesStream stream;
  viewer.drawInViewer(&stream);
  EXPECT_EQ(stream.entities, 1);
  EXPECT_TRUE(stream.highlighted.empty());
}

// ---- QorSlabEdgeEdit

TEST_F(QorSlabEdgesTest, EdgesPickedAndEnterOpenTheListAndCancelTakesTheChangesBack)
{
  const struct {
    const char* name;
    // The point 100,50 is the middle of edge 1, which runs along x = 100. The Enter after it ends
    // the picking and opens the list.
    std::deque<std::string> answers;
    bool opens;
    const char* button;
    double overhang; // of edge 1 after
  } cases[] = {
      {"Enter opens, OK keeps", {"100,50", ""}, true, "OK", 70},
      {"Enter opens, Cancel takes back", {"100,50", ""}, true, "Cancel", 0},
      {"Escape opens nothing", {"100,50", "^C"}, false, "", 0},
      {"no edge opens nothing", {""}, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare();
    std::optional<Driver> driver;
    // A driver is made only when a dialog is expected, and before the command runs, because the
    // dialog opens inside it. The picked edge is the only row, so edge 1 of the slab is row 0
    // here.
    if (c.opens)
      driver.emplace(std::vector<Driver::Step>{
          Driver::click(0, QorSlabEdgesListCtrl::kOverhang),
          Driver::action({"set", kDistanceBox, "70"}), Driver::action({"key", "Enter"}),
          Driver::action({"click", std::string(c.button) == "OK" ? kOk : kCancel})});
    const std::string said = runCommand("QorSlabEdgeEdit", c.answers);
    // In the two cases that open nothing the overhang must still be 0, the same as after Cancel.
    EXPECT_EQ(overhangsOf(slab)[1], c.overhang) << said;
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorSlabEdgesTest, APickOnAnotherSlabStartsOverAndAnEdgeTwiceIsSaid)
{
  const KyDbObjectId first = addSquare(0);
  const KyDbObjectId second = addSquare(200);
  std::vector<int> rows;
  // The list opens while the command is running, so its rows are noted from inside the step and
  // compared afterwards.
  Driver driver({[&](QorSlabEdgesListCtrl& list) {
    rows = list.edgeIds();
    return KyWinAction{"click", kOk};
  }});
  // The first two picks take edges 1 and 2 of the first slab. The third, at x = 300, is on edge 1
  // of the second slab and drops both; the fourth repeats it and brings the message. One edge is
  // left for the list.
  const std::string said =
      runCommand("QorSlabEdgeEdit", {"100,50", "50,100", "300,50", "300,50", ""});
  EXPECT_NE(said.find("That edge is chosen already."), std::string::npos) << said;
  EXPECT_EQ(rows, (std::vector<int>{edgesOf(second)[1].id})) << said;
  (void)first;
}

} // namespace
