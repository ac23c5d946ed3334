// QorGaEditGridTest.cpp - edit-grid mode driven as a user drives it: a
// standard curtain wall asked for, an edge of it picked, the division edited
// and the mode left through the save-changes worksheet; the request table,
// the edited-division operations and the two worksheets on their own.
#include <cmath>
#include <deque>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <unistd.h>

#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "KyGeCircArc3d.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEditState.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGrid.h"
#include "QorGaEditGridGrips.h"
#include "QorGaEditGridRequests.h"
#include "QorGaEditGridSetters.h"
#include "QorGaEditedDivision.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorGridAssemblyEditableGridData.h"
#include "QorGripAdditionalGraphicsGridAssembly.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorGripFactoryGridAssemblyEditGrid.h"
#include "QorGripHostRecords.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorStreamKymo.h"
#include "QorUiCmdGridAssembly.h"
#include "QorUiDlgGaAutoGridEditSlackDistribution.h"
#include "QorUiDlgGaGridDivEditSaveChanges.h"
#include "QorUiDlgGaSaveChanges.h"
#include "QorUiDlgGridAssemblyConvert.h"
#include "QorUiDlgSymbolName.h"

namespace {

using SaveSheet = QorUiDlgGaGridDivEditSaveChanges;
using SlackSheet = QorUiDlgGaAutoGridEditSlackDistribution;

// Drives edit-grid mode through typed commands and scripted dialogs, then reads back the wall, its
// style and the drawing's DXF. A test adds a wall, enters the mode through a picked edge, often
// swaps in a division under the edited id, acts on it, and leaves by the exit command or by ending
// the in-place edits. The wall and its style are reached through open guards, so a helper closes
// its guard before a command or another helper opens the same object for write. Later fixtures
// build on this one for drag graphics, grips and typed values.
class QorGaEditGridTest : public QorEdifexDocumentTest {
protected:
  // Runs before the base teardown, so that a request a test leaves pending, as
  // ADrawingHoldsOneRequestUntilItIsCleared does with its second wall, is dropped first. The call
  // names no drawing and so does not depend on which one the test used.
  void TearDown() override
  {
    qorClearEditGridRequests();
    QorEdifexDocumentTest::TearDown();
  }
  /// A standard curtain wall 6000 long, 3000 high, following its style, along y = `y`.
  KyDbObjectId addWall(int y = 0)
  {
    // Holds the comma and the y value, so that "0" and "6000" in front of it give the two baseline
    // points: for y = 5000 these are "0,5000" and "6000,5000".
    const std::string at = "," + std::to_string(y);
    const std::string said = runCommand(
        "QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0" + at, "6000" + at, ""});
    // The loop below does not stop at the first match but keeps the last curtain wall the iterator
    // yields. Tests with two walls depend on this giving the wall just added and not the earlier
    // one.
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        last = it.objectId();
    EXPECT_FALSE(last.isNull()) << said;
    return last;
  }
  /// The drawing as DXF once each entity has been drawn as a pick draws it,
  /// which brings its cached extents up to date.
  std::string drawnDxf()
  {
    {
      // This guard sits in a block of its own, so the space record is closed again before the DXF
      // is written. The markers returned by the pick call are dropped, as it is called for the
      // drawing it causes.
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead); entity)
          kyedSubentityMarkerAt(*entity.get(), KyGePoint3d::kOrigin);
    }
    // Objects made in the mode can use up handles, which would make two drawings of equal content
    // differ in their seed. UndoingTheEditGivesTheDrawingBack compares the whole text, so the seed
    // is taken out here.
    return withoutHandleSeed(dxf());
  }
  /// The DXF record of the object, without the link to the extension
  /// dictionary that any in-place edit leaves on it.
  static std::string recordOf(const std::string& text, KyDbObjectId id)
  {
    // Group code 5 carries an object's handle. The line breaks on both sides make the match cover
    // the whole value, so that handle 2A is not found inside 2AB. The record returned starts at
    // this line, after the entity's type name.
    const std::size_t at = text.find("\n  5\n" + id.handle().text() + "\n");
    if (at == std::string::npos)
      return "no record";
    // Group code 0 opens the next record, so the text is cut just before it. For the last record
    // the search gives npos and the length becomes larger than what is left, which substr cuts
    // down to the end of the text.
    std::string record = text.substr(at, text.find("\n  0\n", at + 1) - at);
    // The link stands between an opening 102 group and a closing "102\n}\n". That closing marker
    // is 6 characters long, hence the + 6, which removes it together with what it closes.
    const std::size_t link = record.find("102\n{KYMO_XDICTIONARY\n");
    if (link != std::string::npos)
      record.erase(link, record.find("102\n}\n", link) + 6 - link);
    return record;
  }
  // The style is read from the wall when called, so a test that compares style records before and
  // after the mode looks up the style the wall has at that moment.
  static KyDbObjectId styleOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    return wall->styleId();
  }
  // Answers a command's object prompt by handle in place of a point, so the choice of wall does
  // not depend on what is drawn at a place.
  static std::string handle(KyDbObjectId id) { return "#" + id.handle().text(); }
  /// A point in the middle of the first laid-out edge whose path has that
  /// many entries (2: the outer grid's, 3: a grid in a cell's), internal or not.
  static std::string edgeOf(KyDbObjectId id, std::size_t depth, bool internal = true)
  {
    // Finds the edge in the wall's laid-out grid, then carries its middle to world coordinates for
    // use as a pick answer. When nothing fits it returns "no edge" or "no baseline", which is no
    // point, so the pick it is given to fails and the caller's check for the mode shows it.
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // The grid's plane runs along the baseline, straight or bent, and up.
    const std::unique_ptr<KyDbCurve> baseline = wall->createCurve();
    const QorImpGridAssembly& imp = *wall->assemblyImp();
    for (int i = 0; i < imp.edgeCount(); ++i) {
      // The path length is how the caller chooses between the outer grid and a grid inside a cell.
      // Slots without an edge or without a curve are passed over, and the first edge left that
      // fits is taken.
      const QorGridAssemblyEdge* edge = imp.edgeAt(i);
      if (!edge || !edge->curve() || edge->indexPath().size() != depth ||
          edge->isInternal() != internal)
        continue;
      KyGeInterval range;
      edge->curve()->getInterval(range);
      // The middle of the parameter interval keeps the pick away from the edge's ends, where it
      // meets other edges and the pick could find one of those.
      const KyGePoint2d m = edge->curve()->evalPoint((range.lowerBound() + range.upperBound()) / 2);
      double param = 0.0;
      KyGePoint3d p;
      // The grid's x is a distance along the baseline, so it goes through getParamAtDist and not
      // straight into a point. On a straight wall both would give the same, but on an arc wall the
      // point has to follow the curve.
      if (!baseline || baseline->getParamAtDist(m.x, param) != Kymo::eOk ||
          baseline->getPointAtParam(param, p) != Kymo::eOk)
        return "no baseline";
      p += wall->zAxis() * m.y;
      return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    }
    return "no edge";
  }
  static std::string cellOf(KyDbObjectId id)
  {
    // The middle of the first cell's box in the wall's own coordinates, x along the wall and z up,
    // carried to the world by its ecs. Unlike edgeOf it does not follow the baseline curve, so it
    // suits straight walls.
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    wall->getEcs(ecs);
    const QorGridAssemblyCell* cell = wall->assemblyImp()->cellAt(0);
    const KyGePoint3d p =
        KyGePoint3d((cell->minX() + cell->maxX()) / 2, 0.0, (cell->minY() + cell->maxY()) / 2)
            .transformBy(ecs);
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
  }
  /// Enters the mode on the wall through its edge at that depth; what was said.
  std::string enter(KyDbObjectId id, std::size_t depth = 3)
  {
    // The command takes the pick-first selection, which an edit ended before leaves behind.
    kyedSSSetFirst(nullptr, nullptr);
    // Depth 3 enters on a grid inside a cell, which for the standard wall is the rows of a column;
    // depth 2 enters on the outer grid, its columns. The two answers are the wall and then the
    // edge. Nothing is asserted here, so a test that depends on the mode checks
    // qorGaIsInEditGridMode itself.
    return runCommand("QorGridAssemblyEditGridDivision", {handle(id), edgeOf(id, depth)});
  }
  static std::uint16_t editedDivisionId(KyDbObjectId id)
  {
    // The status is ignored and the id starts at 0, so 0 means that no division is being edited.
    // The window assembly test relies on this to try one edge after another until the result is no
    // longer 0.
    std::uint16_t divisionId = 0;
    getGridEditorDivisionId(id, divisionId);
    return divisionId;
  }
  /// The division of that id in the style's component set.
  static std::string styleDivisionText(KyDbObjectId id, std::uint16_t divisionId)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    // The lookup uses the id taken from the wall's own grid. That works because the copy a wall
    // gets on entering keeps the ids of its style's divisions. A missing division gives "none" and
    // not a null access.
    const QorGeNestedGridDivision* division = style->componentSet()->divisionById(divisionId);
    return division ? division->name() : "none";
  }
  /// The wall's own edited division, for the operations to change.
  template <class Division> static Division* ownDivision(QorDbGridAssembly& wall, std::uint16_t id)
  {
    return wall.componentSet() ? Division::cast(wall.componentSet()->divisionById(id)) : nullptr;
  }
};

// ---- the request table ----

TEST_F(QorGaEditGridTest, ADrawingHoldsOneRequestUntilItIsCleared)
{
  const KyDbObjectId first = addWall(), second = addWall();
  EXPECT_EQ(qorGetEditGridRequest(drawing()), KyDbObjectId());
  EXPECT_EQ(qorSetEditGridRequest(first), Kymo::eOk);
  // A second request is refused even though it is for another wall, and the one already held is
  // not replaced. It has to be cleared before the next can be set.
  EXPECT_EQ(qorSetEditGridRequest(second), Kymo::eInvalidInput);
  EXPECT_EQ(qorGetEditGridRequest(drawing()), first) << "the first request stays";
  EXPECT_EQ(qorClearEditGridRequest(drawing()), Kymo::eOk);
  EXPECT_EQ(qorClearEditGridRequest(drawing()), Kymo::eNothingToClear);
  EXPECT_EQ(qorSetEditGridRequest(second), Kymo::eOk);
  EXPECT_EQ(qorGetEditGridRequest(drawing()), second);
  // The second wall's request is still pending here, and yet the status is not the one for a taken
  // slot. The null id is therefore recognised before the rule of one request per drawing is
  // applied.
  EXPECT_EQ(qorSetEditGridRequest(KyDbObjectId()), Kymo::eNullObjectId);
}

// The comparison has no tolerance: 0.1 + 0.2 gives 0.30000000000000004 as a double and does not
// match the stored 0.3. The search runs from the start index to the end without wrapping round, so
// 0.3 at index 0 is not found from index 4, and a start of 9 in four values is a plain miss.
TEST_F(QorGaEditGridTest, DoublesAreFoundOnlyWhenExactlyEqual)
{
  const std::vector<double> values = {0.3, 1.0, 2.0, 1.0};
  const struct {
    const char* name;
    double value;
    int start;
    bool found;
    int index;
  } cases[] = {
      {"the first of two equal values", 1.0, 0, true, 1},
      {"the later one from past the first", 1.0, 2, true, 3},
      {"a sum that differs in its last bit", 0.1 + 0.2, 0, false, -7},
      {"a start at the end", 0.3, 4, false, -7},
      {"a start past the end", 0.3, 9, false, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No search can give -7, so finding it afterwards shows that a miss leaves the caller's index
    // as it was.
    int index = -7;
    EXPECT_EQ(qorFindDoubleIndex(values, c.value, index, c.start), c.found);
    EXPECT_EQ(index, c.index);
  }
}

TEST_F(QorGaEditGridTest, TheGripIsOfferedOnlyToTheObjectEditedWhileAnEditRuns)
{
  const KyDbObjectId edited = addWall(), other = addWall(5000);
  // Opens and closes the wall on every call, so that none is held open while enter below changes
  // it.
  const auto allowed = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    return qorIsEditGridGripAllowed(wall.get());
  };
  // With no edit running both walls may show the grip. Entering the mode on one of them takes it
  // away from the other, while the edited wall keeps it as its way out.
  EXPECT_TRUE(allowed(edited));
  EXPECT_TRUE(allowed(other));
  enter(edited);
  ASSERT_TRUE(qorGaIsInEditGridMode(edited));
  EXPECT_TRUE(allowed(edited));
  EXPECT_FALSE(allowed(other));
}

// ---- entering ----

TEST_F(QorGaEditGridTest, WithoutARequestThePickIsRefused)
{
  // The command is run straight, without the grip or qorSetEditGridRequest naming a wall first. A
  // valid edge alone is not enough: the message comes and the mode stays off.
  const KyDbObjectId id = addWall();
  const std::string said = runCommand("QorGridAssemblyEditGrid", {edgeOf(id, 3)});
  EXPECT_NE(said.find(qorEdifexText(7299)), std::string::npos) << said;
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
}

// The middle of a cell lies on no edge. The command has already taken the request out of the table
// when the pick fails, so another try needs a new request and cannot reuse the old one.
TEST_F(QorGaEditGridTest, ACellPickedIsNoEdgeAndTheRequestIsUsedUp)
{
  const KyDbObjectId id = addWall();
  ASSERT_EQ(qorSetEditGridRequest(id), Kymo::eOk);
  const std::string said = runCommand("QorGridAssemblyEditGrid", {cellOf(id)});
  EXPECT_NE(said.find(qorEdifexText(4181).substr(1)), std::string::npos) << said;
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_EQ(qorGetEditGridRequest(drawing()), KyDbObjectId());
}

// The style itself is not edited. The wall receives its own copy of the grid, and the editor holds
// the id of a division in that copy. The tag of 1 marks a wall that followed its style before the
// mode, which later decides whether leaving has to ask where the edits go.
TEST_F(QorGaEditGridTest, EnteringAStyleBasedWallGivesItItsOwnGridAndMarksTheEditor)
{
  const KyDbObjectId id = addWall();
  const std::string said = enter(id);
  ASSERT_TRUE(qorGaIsInEditGridMode(id)) << said;
  KyDbObjectId editorId;
  ASSERT_TRUE(qorGetInplaceEditorForObject(id, editorId));
  KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
  EXPECT_EQ(editor->editorTag(), 1);
  // The edit state is looked up by object id and tells the grip system to show the mode's grips in
  // place of the wall's plain ones, which is why isPlainGripMode answers false.
  const QorEditState* state = QorEditStateManager::instance().stateFor(id);
  ASSERT_NE(state, nullptr) << "the wall's grips are the edit's";
  EXPECT_EQ(state->isA(), QorEditStateGripEditGridGridAssembly::desc());
  EXPECT_FALSE(state->isPlainGripMode(id, 0));
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  EXPECT_FALSE(wall->usesStyleDefinition());
  ASSERT_NE(wall->componentSet(), nullptr);
  EXPECT_NE(wall->componentSet()->divisionById(editor->divisionId()), nullptr);
}

// ---- the menu of the mode ----

/// Gives the wall in the mode a division of its own making in place of the edited one.
void useDivision(KyDbObjectId id, std::uint16_t divisionId,
                 std::unique_ptr<QorGeNestedGridDivision> division)
{
  // The replacement takes over the edited division's id before it goes in, because the editor
  // knows its division by that id alone. The layout is just marked as out of date here; a test
  // that reads grips or extents straight after has to call updateLayout, as wallWith does.
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  QorGaComponentSet* set = wall->componentSet();
  ASSERT_NE(set, nullptr) << "the wall is not in the mode";
  for (int i = 0; i < set->divisionCount(); ++i)
    if (set->divisionAt(i)->id() == divisionId) {
      // The division is moved into the set on the next statement, so its id has to be set first,
      // and the loop must end after the replacement as nothing is left to place.
      division->setId(divisionId);
      ASSERT_EQ(set->replaceDivisionAt(i, std::move(division)), Kymo::eOk);
      wall->setNeedsUpdate(true);
      return;
    }
  // Reached when the set holds no division of that id. FAIL and ASSERT return from this helper
  // alone, so the calling test carries on and may report further failures that follow from this
  // one.
  FAIL() << "no division " << divisionId;
}

std::unique_ptr<QorGeNestedGridDivision> manualWith(std::initializer_list<double> offsets)
{
  // The gridlines are measured from the start and stored in the order given, without sorting.
  // Their index in the list is the index the remove operation and the tests use.
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  for (const double offset : offsets) {
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
    edge->setOffset(offset);
    manual->addEdgeDef(std::move(edge));
  }
  return manual;
}

std::unique_ptr<QorGeNestedGridDivision> divideBy(std::uint16_t count)
{
  // A count of n gives n bays and n - 1 gridlines between them, so divideBy(3) has two gridlines
  // and divideBy(1) none.
  auto equal = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  equal->setCellCount(count);
  return equal;
}

// Manual gridlines have nothing left to compute, so the item that converts to manual, 2523, is
// missing for them. It is offered for repeated cells and for equal bays, whose gridlines follow
// from a size or a count.
TEST_F(QorGaEditGridTest, TheModesMenuIsOfferedForComputedDivisionsOnly)
{
  const KyDbObjectId id = addWall();
  QorUiCmdGridAssembly* group = nullptr;
  // The cast is assigned inside the condition. When no group fits, the last failed cast leaves the
  // pointer null and the assert below stops the test.
  for (const auto& candidate : qorEdifexApp()->commandGroups())
    if ((group = dynamic_cast<QorUiCmdGridAssembly*>(candidate.get())))
      break;
  ASSERT_NE(group, nullptr);
  // Asks for the menu afresh on each call, as its items depend on the division the wall has at
  // that moment. A null menu counts as one without the item.
  const auto hasItem = [&](unsigned item) {
    const auto menu = group->getContextMenu(QorDbCurtainWallLayout::desc(), {id});
    return menu && std::ranges::any_of(menu->items(),
                                       [item](const auto& entry) { return entry.id == item; });
  };
  EXPECT_TRUE(hasItem(2516)) << "a wall of its style's grid offers the mode";
  enter(id);
  const std::uint16_t divisionId = editedDivisionId(id);
  const struct {
    const char* name;
    std::unique_ptr<QorGeNestedGridDivision> (*make)();
    bool offered;
  } cases[] = {
      {"repeated cells",
       [] {
         return std::unique_ptr<QorGeNestedGridDivision>(
             std::make_unique<QorGeNestedGridDivisionRepeat>());
       },
       true},
      {"equal bays", [] { return divideBy(3); }, true},
      {"manual gridlines", [] { return manualWith({500}); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useDivision(id, divisionId, c.make());
    EXPECT_EQ(hasItem(2523), c.offered);
  }
}

TEST_F(QorGaEditGridTest, TheModesMenuItemsStartTheirCommands)
{
  // This group is made by the test and is not the registered one, so it has to be given the
  // application before its commands can reach the document.
  QorUiCmdGridAssembly group;
  group.setApplication(qorEdifexApp());
  const struct {
    unsigned item;
    const char* sent;
  } cases[] = {{2516, "QorGridAssemblyEditGridDivision"},
               {2518, "QorGridAssemblyEditGridDivision"},
               {2523, "QorGridAssemblyConvertToManual"},
               {2535, "QorGridAssemblySaveChanges"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(group.onContextMenuCommand(c.item));
    // The commands are queued as text and not run here, with the line break that enters them.
    // Taking the text also empties the queue, so that the next case, and the check for an unknown
    // item at the end, see their own text alone.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.sent) + "\n");
  }
  EXPECT_FALSE(group.onContextMenuCommand(2519));
  EXPECT_FALSE(mDocument->hasQueuedText());
}

// ---- leaving ----

/// The wall's edited division in its own grid gets a start offset of 120.
void editTheDivision(KyDbObjectId id, std::uint16_t divisionId)
{
  // Writes to the wall's copy of the grid, not to the style. The tests then look for 120 in the
  // wall, in the style or in a new division to see where leaving the mode has put the edit; an
  // untouched division reads 0.
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(wall && wall->componentSet());
  QorGeNestedGridDivision* division = wall->componentSet()->divisionById(divisionId);
  ASSERT_NE(division, nullptr);
  ASSERT_EQ(division->setStartOffset(120.0), Kymo::eOk);
  wall->setNeedsUpdate(true);
}

double styleStartOffset(KyDbObjectId id, std::uint16_t divisionId)
{
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  // A missing division gives -1, which can be confused neither with the untouched 0 nor with the
  // edited 120.
  const QorGeNestedGridDivision* division = style->componentSet()->divisionById(divisionId);
  return division ? division->startOffset() : -1.0;
}

bool followsStyle(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // Both conditions are needed: a wall that has the style flag again but still carries a grid
  // definition of its own has not fully gone back to its style.
  return wall->usesStyleDefinition() && !wall->gridDefinition();
}

TEST_F(QorGaEditGridTest, KeepingPutsTheEditsIntoTheStyleForEveryWallOfIt)
{
  const KyDbObjectId id = addWall(), other = addWall(5000);
  enter(id);
  const std::uint16_t divisionId = editedDivisionId(id);
  ASSERT_NE(divisionId, 0);
  editTheDivision(id, divisionId);
  // The answers are laid down before the command runs, because the worksheet is modal and the
  // command does not return until it is closed.
  KyWinScript().dialog(SaveSheet::kTemplate).click(IDOK);
  runCommand("QorGridAssemblyExitEditGrid", {});
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(followsStyle(id)) << "the wall takes the style's grid again";
  // The edit was made in the wall's copy, and OK with nothing else touched moves it into the
  // style's division of the same id. The second wall gets it without being changed itself, since
  // it reads its grid from the style.
  EXPECT_DOUBLE_EQ(styleStartOffset(id, divisionId), 120.0);
  KyDbOpenGuard<QorDbGridAssembly> wall(other, KyDbOpenMode::eForRead);
  EXPECT_TRUE(wall->usesStyleDefinition()) << "the other wall follows the style as before";
}

TEST_F(QorGaEditGridTest, ACancelledQuestionLeavesTheModeOn)
{
  const KyDbObjectId id = addWall();
  enter(id);
  // Cancelling the worksheet cancels the leaving as well. The wall keeps its own copy of the grid,
  // so nothing edited so far is lost.
  KyWinScript().dialog(SaveSheet::kTemplate).click(IDCANCEL);
  runCommand("QorGridAssemblyExitEditGrid", {});
  EXPECT_TRUE(qorGaIsInEditGridMode(id));
  EXPECT_FALSE(followsStyle(id));
}

TEST_F(QorGaEditGridTest, SavingAsNewUnderATakenNameGivesAFreshNameThatOnlyThisWallUses)
{
  const KyDbObjectId id = addWall(), other = addWall(5000);
  enter(id);
  const std::uint16_t divisionId = editedDivisionId(id);
  editTheDivision(id, divisionId);
  // The name typed below is the one the edited division already has in the style. That forces the
  // worksheet to find another, which the loop at the end checks against the rest of the style's
  // divisions.
  const std::string taken = styleDivisionText(id, divisionId);
  // The name dialog opens on top of the worksheet, so two OK clicks are needed: the first accepts
  // the name and the second leaves the worksheet.
  KyWinScript()
      .dialog(SaveSheet::kTemplate)
      .click(SaveSheet::kSaveAsNewButton)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, taken)
      .click(IDOK)
      .click(IDOK);
  runCommand("QorGridAssemblyExitEditGrid", {});
  ASSERT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(followsStyle(id));
  EXPECT_DOUBLE_EQ(styleStartOffset(id, divisionId), 0.0) << "the style's division is unchanged";
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // The style gains a division, but its own use of the old one stays. This wall is pointed to the
  // new one by a single override, so the other wall, with no override, looks as before.
  ASSERT_EQ(wall->assemblyImp()->divisionOverrideCount(), 1);
  const QorGeNgDivisionOverride* use = wall->assemblyImp()->divisionOverrideAt(0);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  const QorGeNestedGridDivision* added = style->componentSet()->divisionById(use->divisionId());
  ASSERT_NE(added, nullptr);
  EXPECT_DOUBLE_EQ(added->startOffset(), 120.0);
  // Skips the added division by comparing pointers, not names, since equal names are the very
  // thing the loop is looking for.
  for (int i = 0; i < style->componentSet()->divisionCount(); ++i)
    if (const QorGeNestedGridDivision* division = style->componentSet()->divisionAt(i);
        division != added)
      EXPECT_NE(division->name(), added->name());
  KyDbOpenGuard<QorDbGridAssembly> untouched(other, KyDbOpenMode::eForRead);
  EXPECT_EQ(untouched->assemblyImp()->divisionOverrideCount(), 0);
}

TEST_F(QorGaEditGridTest, ANewDivisionComesBackFromTheDrawingFile)
{
  const KyDbObjectId id = addWall();
  enter(id);
  editTheDivision(id, editedDivisionId(id));
  KyWinScript()
      .dialog(SaveSheet::kTemplate)
      .click(SaveSheet::kSaveAsNewButton)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Wider start")
      .click(IDOK)
      .click(IDOK);
  runCommand("QorGridAssemblyExitEditGrid", {});
  // The process id in the name keeps test runs going on at the same time from writing over each
  // other's file.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("qor-ga-editgrid-" + std::to_string(getpid()) + ".qdf"))
                               .string();
  ASSERT_EQ(drawing()->saveAs(file), Kymo::eOk);
  KyDbDatabase copy(false);
  ASSERT_EQ(copy.readDrawingFile(file), Kymo::eOk);
  std::filesystem::remove(file);
  KyDbObjectId copied;
  // Object ids belong to one open database, so the wall is found in the copy by its handle, which
  // is saved with the drawing.
  ASSERT_EQ(copy.getKyDbObjectId(copied, id.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbGridAssembly> wall(copied, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  // Two things have to survive the file together: the override on the wall and the division in the
  // style that it refers to by id. The lookup below fails if either is lost or if the ids no
  // longer agree.
  ASSERT_EQ(wall->assemblyImp()->divisionOverrideCount(), 1);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  const QorGeNestedGridDivision* added =
      style->componentSet()->divisionById(wall->assemblyImp()->divisionOverrideAt(0)->divisionId());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->name(), "Wider start");
  EXPECT_DOUBLE_EQ(added->startOffset(), 120.0);
}

TEST_F(QorGaEditGridTest, DiscardingLeavesTheDrawingAsBeforeTheMode)
{
  const KyDbObjectId id = addWall();
  // Taken from a drawn wall, as picking and entering draw it too. Without this the cached extents
  // could differ between the two records although the grid is the same.
  const std::string before = drawnDxf();
  enter(id);
  editTheDivision(id, editedDivisionId(id));
  // Rows that come and go in the mode must not leave the cells new ids.
  useDivision(id, editedDivisionId(id), divideBy(7));
  runCommand("QorGridAssemblyConvertToManual", {});
  KyWinScript().dialog(SaveSheet::kTemplate).click(SaveSheet::kDiscardButton);
  runCommand("QorGridAssemblyExitEditGrid", {});
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  const std::string after = drawnDxf();
  // recordOf gives the same "no record" text for an object it cannot find, so two misses would
  // compare equal. This makes sure that there was a record to compare.
  ASSERT_NE(recordOf(before, id), "no record");
  EXPECT_EQ(recordOf(after, id), recordOf(before, id));
  EXPECT_EQ(recordOf(after, styleOf(id)), recordOf(before, styleOf(id)));
}

TEST_F(QorGaEditGridTest, UndoingTheEditGivesTheDrawingBack)
{
  const KyDbObjectId id = addWall();
  const std::string before = drawnDxf();
  KyDbUndoController& undo = *drawing()->undoController();
  // Entering the mode lies inside the group with the edit, so a single undo takes back the wall's
  // own grid, the editor and the changed offset together.
  undo.beginGroup();
  enter(id);
  editTheDivision(id, editedDivisionId(id));
  undo.endGroup();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  // Compares inside EXPECT_TRUE and not with EXPECT_EQ, so that a failure does not print two whole
  // drawings.
  EXPECT_TRUE(drawnDxf() == before) << "the undo left a trace";
}

TEST_F(QorGaEditGridTest, AnUndoneExitStillAsksWhereTheEditsGo)
{
  const KyDbObjectId id = addWall();
  enter(id);
  KyDbUndoController& undo = *drawing()->undoController();
  // The group holds the exit alone. Undoing it brings back the state within the mode and does not
  // reach back to before the mode was entered.
  undo.beginGroup();
  KyWinScript().dialog(SaveSheet::kTemplate).click(SaveSheet::kDiscardButton);
  runCommand("QorGridAssemblyExitEditGrid", {});
  undo.endGroup();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  ASSERT_TRUE(qorGaIsInEditGridMode(id)) << "the undo gives the mode back";
  KyDbObjectId editorId;
  ASSERT_TRUE(qorGetInplaceEditorForObject(id, editorId));
  {
    KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead);
    // The wall has its own grid at this point, so the wall itself cannot tell that it followed its
    // style earlier. The editor's tag carries that, and has to come back with the undo for the
    // second exit to ask again and to return the wall to its style.
    EXPECT_EQ(editor->editorTag(), 1) << "the wall still took its style's grid before the mode";
  }
  KyWinScript().dialog(SaveSheet::kTemplate).click(SaveSheet::kDiscardButton);
  runCommand("QorGridAssemblyExitEditGrid", {});
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(followsStyle(id));
}

TEST_F(QorGaEditGridTest, AWallWithItsOwnGridKeepsItsEditsWithoutAQuestion)
{
  const KyDbObjectId id = addWall();
  // Gives the wall its own grid before the mode starts; the empty answer ends the selection.
  // Leaving later brings up no worksheet, which is why no dialog is scripted in this test.
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  enter(id);
  const std::uint16_t divisionId = editedDivisionId(id);
  editTheDivision(id, divisionId);
  runCommand("QorGridAssemblyExitEditGrid", {});
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_FALSE(wall->usesStyleDefinition());
  // The edit stays in the wall, 120, while the style's division of the same id still reads 0.
  EXPECT_DOUBLE_EQ(wall->componentSet()->divisionById(divisionId)->startOffset(), 120.0);
  EXPECT_DOUBLE_EQ(styleStartOffset(id, divisionId), 0.0);
}

TEST_F(QorGaEditGridTest, TheDrawingsDiscardGivesAConvertedWallItsStyleBack)
{
  const KyDbObjectId id = addWall();
  enter(id);
  // The false discards what was done in the mode, without a worksheet. As the wall had followed
  // its style, its temporary copy of the grid goes too. Other tests use the same call to tidy up
  // between their cases.
  ASSERT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(followsStyle(id));
}

TEST_F(QorGaEditGridTest, TheEditorEventsOfAGridEditEndItAndOthersAreLeftAlone)
{
  const KyRxClass* editor = QorDbGridAssemblyGridEditor::desc();
  const KyRxClass* wall = QorDbCurtainWallLayout::desc();
  const KyDbObjectId id = addWall();
  enter(id);
  // An event is acted on when the editor class, the object class and the event number all fit.
  // These three calls each get one of them wrong, and the mode has to be still on after them.
  EXPECT_FALSE(qorGaOnGridEditorEvent(editor, QorDbGridAssembly::desc(), 2, id))
      << "a plain grid assembly is none of the three kinds";
  EXPECT_FALSE(qorGaOnGridEditorEvent(QorDbCurtainWallLayout::desc(), wall, 2, id));
  EXPECT_FALSE(qorGaOnGridEditorEvent(editor, wall, 9, id));
  EXPECT_TRUE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(qorGaOnGridEditorEvent(editor, wall, 2, id));
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(followsStyle(id)) << "event 2 discards";
}

// ---- saving an own grid into a style ----

TEST_F(QorGaEditGridTest, AnOwnGridGoesIntoTheChosenStyleWithWhatIsTakenAlong)
{
  const KyDbObjectId id = addWall();
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  kyedSSSetFirst(nullptr, nullptr);
  // The id is read in a lambda called at once, so that the wall is closed again before
  // editTheDivision opens it for write.
  const std::uint16_t divisionId = [&] {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    return wall->componentSet()->divisionAt(0)->id();
  }();
  editTheDivision(id, divisionId);
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    // Joins two cells whose paths differ in their middle entry. The merge is kept on the wall
    // apart from the divisions, so it reaches the style only if the worksheet is told to take it
    // along.
    auto merge = std::make_unique<QorGeNgCellMergeData>();
    merge->setFirstCellPath({0, 0, 0});
    merge->setSecondCellPath({0, 1, 0});
    ASSERT_EQ(wall->assemblyImp()->addCellMerge(std::move(merge)), Kymo::eOk);
  }
  KyWinScript()
      .dialog(QorUiDlgGaSaveChanges::kTemplate)
      .click(QorUiDlgGaSaveChanges::kTakeChecks[0])
      .click(IDOK);
  runCommand("QorGridAssemblySaveChanges", {handle(id)});
  EXPECT_TRUE(followsStyle(id));
  EXPECT_DOUBLE_EQ(styleStartOffset(id, divisionId), 120.0);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  EXPECT_EQ(style->cellMergeCount(), 1) << "the merge went along";
}

TEST_F(QorGaEditGridTest, AStyleGridIsNotSavedAndACancelChangesNothing)
{
  const KyDbObjectId id = addWall();
  // A wall that follows its style has no grid of its own to save and is refused with a message
  // before any worksheet opens. After the grid is copied from the style the same command does open
  // it, and the cancel leaves the copy on the wall.
  const std::string refused = runCommand("QorGridAssemblySaveChanges", {handle(id)});
  EXPECT_NE(refused.find(qorEdifexText(4177).substr(1)), std::string::npos) << refused;
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  kyedSSSetFirst(nullptr, nullptr);
  KyWinScript().dialog(QorUiDlgGaSaveChanges::kTemplate).click(IDCANCEL);
  runCommand("QorGridAssemblySaveChanges", {handle(id)});
  EXPECT_FALSE(followsStyle(id));
}

// ---- the edited division ----

/// The offsets of a manual division, or its cell count as the one entry of an equal one.
std::vector<double> divisionShape(KyDbObjectId id, std::uint16_t divisionId)
{
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const QorGeNestedGridDivision* division = wall->componentSet()->divisionById(divisionId);
  // An equal division gives its count negated, so that four bays read {-4} and cannot be taken for
  // one gridline at 4. The count is promoted to int before the minus, so it does not wrap round. A
  // division of another kind gives an empty list.
  std::vector<double> shape;
  if (const auto* manual = QorGeNestedGridDivisionManual::cast(division))
    for (int i = 0; i < manual->edgeDefCount(); ++i)
      shape.push_back(manual->edgeDefAt(i)->offset());
  else if (const auto* equal = QorGeNestedGridDivisionDivideBy::cast(division))
    shape.push_back(-equal->cellCount());
  return shape;
}

TEST_F(QorGaEditGridTest, TheOperationsChangeOnlyTheEditedDivisionOfTheirKind)
{
  // The makers and operations are plain function pointers, so the lambdas in the table capture
  // nothing and get what they need through the wall's id. The operations return nothing that is
  // looked at; a refusal shows in the unchanged shape.
  const struct {
    const char* name;
    std::unique_ptr<QorGeNestedGridDivision> (*make)();
    void (*operation)(KyDbObjectId);
    std::vector<double> expected;
  } cases[] = {
      {"a gridline added to a manual division",
       [] { return manualWith({400}); },
       [](KyDbObjectId id) { qorGaAddManualGridline(id, 900); },
       {400, 900}},
      {"a gridline removed",
       [] {
         return manualWith({400, 900});
       },
       [](KyDbObjectId id) { qorGaRemoveManualGridline(id, 0); },
       {900}},
      {"index -1 removes nothing",
       [] { return manualWith({400}); },
       [](KyDbObjectId id) { qorGaRemoveManualGridline(id, -1); },
       {400}},
      {"an index past the gridlines removes nothing",
       [] { return manualWith({400}); },
       [](KyDbObjectId id) { qorGaRemoveManualGridline(id, 1); },
       {400}},
      {"an equal division takes a count",
       [] { return divideBy(4); },
       [](KyDbObjectId id) { qorGaSetDivideByCellCount(id, 6); },
       {-6}},
      {"a count of 0 changes nothing",
       [] { return divideBy(4); },
       [](KyDbObjectId id) { qorGaSetDivideByCellCount(id, 0); },
       {-4}},
      {"an equal division takes no gridline",
       [] { return divideBy(4); },
       [](KyDbObjectId id) { qorGaAddManualGridline(id, 900); },
       {-4}},
      {"a manual division takes no count",
       [] { return manualWith({400}); },
       [](KyDbObjectId id) { qorGaSetDivideByCellCount(id, 6); },
       {400}},
  };
  int y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Walls of earlier cases stay in the drawing, so each new one is laid 5000 further on and the
    // edge picked belongs to it alone.
    const KyDbObjectId id = addWall(y += 5000);
    enter(id);
    const std::uint16_t divisionId = editedDivisionId(id);
    useDivision(id, divisionId, c.make());
    c.operation(id);
    EXPECT_EQ(divisionShape(id, divisionId), c.expected);
    // Ends this case's edit before the next wall is entered, as an edit still running on one wall
    // withholds the mode's grip from the others.
    qorEndInplaceEdits(drawing(), false);
  }
}

TEST_F(QorGaEditGridTest, AWallOutsideTheModeIsLeftAlone)
{
  const KyDbObjectId id = addWall();
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  // The wall has its own grid here and could be changed, but no division of it is being edited.
  // The three operations find nothing to work on and leave the record as it was.
  const std::string before = recordOf(drawnDxf(), id);
  qorGaAddManualGridline(id, 900);
  qorGaSetDivideByCellCount(id, 6);
  qorGaRemoveManualGridline(id, 0);
  EXPECT_EQ(recordOf(drawnDxf(), id), before);
}

TEST_F(QorGaEditGridTest, AnEqualDivisionBecomesManualWithItsGridlinesInPlace)
{
  const KyDbObjectId id = addWall();
  enter(id);
  const std::uint16_t divisionId = editedDivisionId(id);
  QorImpGridAssemblyGridEditor::Extents extents{};
  ASSERT_EQ(getGridEditorExtents(id, extents), Kymo::eOk);
  auto equal = divideBy(4);
  // Read before the division is moved away below. It chooses the side of the extents that the
  // division runs along: entries 1 and 3 bound the y range, entries 0 and 2 the x range.
  const bool alongY = equal->measuresAlongCurve();
  const double length = alongY ? extents[3] - extents[1] : extents[2] - extents[0];
  ASSERT_GT(length, 0.0);
  useDivision(id, divisionId, std::move(equal));
  runCommand("QorGridAssemblyConvertToManual", {});
  const std::vector<double> shape = divisionShape(id, divisionId);
  ASSERT_EQ(shape.size(), 3u);
  // Four bays have three gridlines between them, at one, two and three quarters. Over a length of
  // 3000 they stand at 750, 1500 and 2250; the two boundaries are not stored as gridlines.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(shape[i], length * (i + 1) / 4, 1e-9) << "gridline " << i;
  // The command leaves the converted wall selected, and nothing else.
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  EXPECT_EQ(selected, std::vector<KyDbObjectId>{id});
  // Once manual, converting again would hold every gridline twice.
  runCommand("QorGridAssemblyConvertToManual", {});
  EXPECT_EQ(divisionShape(id, divisionId).size(), 3u);
}

TEST_F(QorGaEditGridTest, OffsetsThatFillTheGridLeaveNothingToConvert)
{
  const KyDbObjectId id = addWall();
  enter(id);
  const std::uint16_t divisionId = editedDivisionId(id);
  QorImpGridAssemblyGridEditor::Extents extents{};
  ASSERT_EQ(getGridEditorExtents(id, extents), Kymo::eOk);
  auto equal = divideBy(4);
  const double length =
      equal->measuresAlongCurve() ? extents[3] - extents[1] : extents[2] - extents[0];
  // The two offsets add up to the whole length, so no room is left between them for bays. The
  // conversion then leaves the equal division as it is, which reads {-4}, and does not replace it
  // by an empty manual one.
  equal->setStartOffset(length / 2);
  equal->setEndOffset(length / 2);
  useDivision(id, divisionId, std::move(equal));
  runCommand("QorGridAssemblyConvertToManual", {});
  EXPECT_EQ(divisionShape(id, divisionId), std::vector<double>{-4});
}

// ---- the save-changes worksheet ----

/// The worksheet as the user leaves it with OK: its combo's entries, the
/// entry chosen and the description shown.
class WatchedSaveSheet : public SaveSheet {
public:
  using SaveSheet::SaveSheet;
  // The controls are read before the base class handles OK, since that closes the worksheet and
  // its windows can no longer be asked afterwards.
  void OnOK() override
  {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(kTargetCombo));
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      entries.push_back(text.GetString());
    }
    chosen = combo->GetCurSel();
    description = GetDlgItemText(kDescription);
    SaveSheet::OnOK();
  }
  std::vector<std::string> entries;
  // A combo box without a selection reports -1, so -2 tells that OnOK was not reached at all.
  int chosen = -2;
  std::string description;
};

/// Two divisions named "Bays" and "Bays 2"; the first is the one edited.
class QorGaSaveSheetTest : public QorEdifexDocumentTest {
protected:
  // The set lives in the fixture and belongs to no drawing or style, so the worksheet is tested
  // without a wall. The ids are given when the divisions are added, which is why the first one's
  // is read back afterwards.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    for (const char* name : {"Bays", "Bays 2"}) {
      auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
      division->setName(name);
      ASSERT_EQ(set.addDivision(std::move(division)), Kymo::eOk);
    }
    edited = set.divisionAt(0)->id();
  }
  QorGaComponentSet set;
  std::uint16_t edited = 0;
};

TEST_F(QorGaSaveSheetTest, EachWayOutGivesItsChoice)
{
  // The name the worksheet proposes when no division bears it yet, as is the case with "Bays" and
  // "Bays 2".
  const std::string base = qorEdifexText(7341);
  const struct {
    const char* name;
    void (*script)();
    int choice;
    std::string newName;
  } cases[] = {
      {"OK untouched keeps the changes in the division",
       [] { KyWinScript().dialog(SaveSheet::kTemplate).click(IDOK); }, SaveSheet::kKeep, ""},
      {"the discard button ends with OK and discards",
       [] { KyWinScript().dialog(SaveSheet::kTemplate).click(SaveSheet::kDiscardButton); },
       SaveSheet::kDiscard, ""},
      {"the proposed name taken as it is",
       [] {
         KyWinScript()
             .dialog(SaveSheet::kTemplate)
             .click(SaveSheet::kSaveAsNewButton)
             .dialog(QorUiDlgSymbolName::kTemplate)
             .click(IDOK)
             .click(IDOK);
       },
       SaveSheet::kSaveAsNew, base},
      {"a cancelled name keeps the changes in the division",
       [] {
         KyWinScript()
             .dialog(SaveSheet::kTemplate)
             .click(SaveSheet::kSaveAsNewButton)
             .dialog(QorUiDlgSymbolName::kTemplate)
             .click(IDCANCEL)
             .click(IDOK);
       },
       SaveSheet::kKeep, ""},
      {"the division's own entry chosen again after a new name",
       [] {
         // The name typed stays stored after the division's own entry, index 0, is chosen again. A
         // caller therefore has to look at choice() first, as a name that is not empty does not
         // yet mean that a new division is wanted.
         KyWinScript()
             .dialog(SaveSheet::kTemplate)
             .click(SaveSheet::kSaveAsNewButton)
             .dialog(QorUiDlgSymbolName::kTemplate)
             .set(QorUiDlgSymbolName::kNameBox, "Wide")
             .click(IDOK)
             .selectIndex(SaveSheet::kTargetCombo, 0)
             .click(IDOK);
       },
       SaveSheet::kKeep, "Wide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSheet sheet(nullptr, &set, edited, "");
    // Lays down the clicks before DoModal, which plays them and returns once the worksheet closes.
    // The discard button too ends with IDOK, so the result of DoModal alone does not tell keeping
    // from discarding.
    c.script();
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.choice(), c.choice);
    EXPECT_EQ(sheet.newName(), c.newName);
  }
}

TEST_F(QorGaSaveSheetTest, ATakenNameBecomesOneNoDivisionBears)
{
  WatchedSaveSheet sheet(nullptr, &set, edited, "");
  KyWinScript()
      .dialog(SaveSheet::kTemplate)
      .click(SaveSheet::kSaveAsNewButton)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Bays")
      .click(IDOK)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.choice(), SaveSheet::kSaveAsNew);
  // The name found instead must avoid "Bays 2" as well, the next one a simple counter would try.
  EXPECT_NE(sheet.newName(), "Bays");
  EXPECT_NE(sheet.newName(), "Bays 2");
  EXPECT_FALSE(sheet.newName().empty());
  // The combo holds the edited division's name first and the new name second. Having a new name
  // also selects its entry, so OK with no further step saves as new.
  EXPECT_EQ(sheet.entries, (std::vector<std::string>{"Bays", sheet.newName()}));
  EXPECT_EQ(sheet.chosen, 1);
  EXPECT_EQ(sheet.description, qorEdifexText(7344));
}

TEST_F(QorGaSaveSheetTest, ASecondNewNameReplacesTheFirstInTheCombo)
{
  WatchedSaveSheet sheet(nullptr, &set, edited, "");
  KyWinScript script;
  script.dialog(SaveSheet::kTemplate);
  // A new name the division's own begins with must not take the division's entry away.
  for (const char* name : {"Bay", "Mullions"})
    script.click(SaveSheet::kSaveAsNewButton)
        .dialog(QorUiDlgSymbolName::kTemplate)
        .set(QorUiDlgSymbolName::kNameBox, name)
        .click(IDOK);
  // The loop's OK clicks close the name dialog, once for each name. This one, after the loop,
  // closes the worksheet itself.
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.entries, (std::vector<std::string>{"Bays", "Mullions"}));
  EXPECT_EQ(sheet.newName(), "Mullions");
}

// ---- the conversion-length dialog ----

/// The dialog as it opens: the note and the length shown.
class WatchedConvertDialog : public QorUiDlgGridAssemblyConvert {
public:
  using QorUiDlgGridAssemblyConvert::QorUiDlgGridAssemblyConvert;
  // The base class fills the controls, so the texts are read after it has run.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgGridAssemblyConvert::OnInitDialog();
    note = GetDlgItemText(kNote);
    shown = GetDlgItemText(kLengthBox);
    return result;
  }
  std::string note;
  std::string shown;
};

using QorGaConvertDialogTest = QorEdifexDocumentTest;

TEST_F(QorGaConvertDialogTest, ATypedLengthComesBackAndANegativeOneIsRefusedInTheBox)
{
  // The first OK comes with -5 in the box and leaves the dialog open, so the script can type
  // again; the second OK, with 3600, closes it. If the negative length were taken, DoModal would
  // return too early and length() would not be 3600.
  WatchedConvertDialog dialog(nullptr, 2400, false);
  KyWinScript()
      .dialog(QorUiDlgGridAssemblyConvert::kTemplate)
      .set(QorUiDlgGridAssemblyConvert::kLengthBox, "-5")
      .click(IDOK)
      .set(QorUiDlgGridAssemblyConvert::kLengthBox, "3600")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dialog.length(), 3600);
  // Looks for the digits within the text, as the length may be shown with decimals or a unit.
  EXPECT_NE(dialog.shown.find("2400"), std::string::npos) << dialog.shown;
  EXPECT_EQ(dialog.note, "");
}

TEST_F(QorGaConvertDialogTest, TheAlternativeWordingAddsItsNote)
{
  // The third argument turns the note on; in the test above it is false and the note is empty. OK
  // without typing gives back the length the dialog was opened with.
  WatchedConvertDialog dialog(nullptr, 1000, true);
  KyWinScript().dialog(QorUiDlgGridAssemblyConvert::kTemplate).click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.note, qorEdifexText(5946));
  EXPECT_DOUBLE_EQ(dialog.length(), 1000);
}

// ---- the slack worksheet ----

/// The worksheet's controls as the user leaves it with OK: which are enabled.
class WatchedSlackSheet : public SlackSheet {
public:
  using SlackSheet::SlackSheet;
  // Counts how many of the four distribution controls are enabled, from 0 to 4, and reads the
  // half-cell check apart from them as it follows a rule of its own. This has to come before the
  // base class closes the worksheet.
  void OnOK() override
  {
    for (const int id : {kShareCombo, kStartToggle, kMiddleToggle, kEndToggle})
      choicesEnabled += GetDlgItem(id)->IsWindowEnabled() ? 1 : 0;
    halfCellEnabled = GetDlgItem(kHalfCellCheck)->IsWindowEnabled() != FALSE;
    SlackSheet::OnOK();
  }
  int choicesEnabled = 0;
  bool halfCellEnabled = false;
};

// Gives a division whose values differ from one another, 100, 50 and 1200, so that a box showing
// the wrong one is noticed. Later tests expect the 100 and the 1200 where nothing has been
// changed.
std::unique_ptr<QorGeNestedGridDivisionRepeat> repeatOf(bool distributes, std::uint8_t flags)
{
  auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
  repeat->setStartOffset(100);
  repeat->setEndOffset(50);
  repeat->setFixedCellSize(1200);
  repeat->setAdjustsRemainder(distributes);
  repeat->setRemainderFlags(flags);
  return repeat;
}

using QorGaSlackSheetTest = QorEdifexDocumentTest;

TEST_F(QorGaSlackSheetTest, TheChoicesFollowTheDistributeCheckAndTheSharing)
{
  using Script = void (*)();
  // The half-cell check needs two things: the remainder goes into cells of its own, and at least
  // two places are chosen. With distribution off, the controls are disabled but the flags are
  // written back as they were, so switching it on again finds the earlier choice.
  const struct {
    const char* name;
    bool distributes;
    std::uint8_t flags;
    Script script;
    int choicesEnabled;
    bool halfCellEnabled;
    bool distributed;
    std::uint8_t written;
  } cases[] = {
      {"distribute off: all disabled, old flags kept", false, SlackSheet::kOwnCells | 1 | 2, [] {},
       0, false, false, SlackSheet::kOwnCells | 1 | 2},
      {"distribute switched off", true, SlackSheet::kOwnCells | 1 | 2,
       [] { KyWinScript().click(SlackSheet::kDistributeCheck); }, 0, false, false,
       SlackSheet::kOwnCells | 1 | 2},
      {"own cells at one place only", true, SlackSheet::kOwnCells | SlackSheet::kAtStart, [] {}, 4,
       false, true, SlackSheet::kOwnCells | SlackSheet::kAtStart},
      {"a second place opens the half-cell choice", true,
       SlackSheet::kOwnCells | SlackSheet::kAtStart,
       [] { KyWinScript().click(SlackSheet::kEndToggle).click(SlackSheet::kHalfCellCheck); }, 4,
       true, true,
       SlackSheet::kOwnCells | SlackSheet::kAtStart | SlackSheet::kAtEnd |
           SlackSheet::kAtLeastHalf},
      {"shared by the cells beside it: no half-cell choice", true,
       SlackSheet::kOwnCells | SlackSheet::kAtStart | SlackSheet::kInMiddle,
       [] { KyWinScript().selectIndex(SlackSheet::kShareCombo, 0); }, 4, false, true,
       SlackSheet::kAtStart | SlackSheet::kInMiddle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto division = repeatOf(c.distributes, c.flags);
    WatchedSlackSheet sheet(nullptr, division.get());
    // The script is built by three separate KyWinScript objects that add to one sequence: the
    // worksheet to wait for, the case's own clicks, and the final OK.
    KyWinScript().dialog(SlackSheet::kTemplate);
    c.script();
    KyWinScript().click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.choicesEnabled, c.choicesEnabled);
    EXPECT_EQ(sheet.halfCellEnabled, c.halfCellEnabled);
    // The worksheet holds the values after OK, and this call writes them to the division. The
    // flags are then read from the division, so both the controls and the writing are checked.
    sheet.applyTo(*division);
    EXPECT_EQ(division->adjustsRemainder(), c.distributed);
    EXPECT_EQ(division->remainderFlags(), c.written);
  }
}

TEST_F(QorGaSlackSheetTest, ATypedLengthCountsWithoutLeavingItsBox)
{
  auto division = repeatOf(true, 0);
  SlackSheet sheet(nullptr, division.get());
  // The start box is filled last and OK comes straight after it, so no other box is entered in
  // between. Its 250 has to count all the same, as does the 80 typed earlier into the end box.
  KyWinScript()
      .dialog(SlackSheet::kTemplate)
      .set(SlackSheet::kEndOffsetBox, "80")
      .set(SlackSheet::kStartOffsetBox, "250")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(sheet.startOffset(), 250);
  EXPECT_DOUBLE_EQ(sheet.endOffset(), 80);
  EXPECT_DOUBLE_EQ(sheet.cellSize(), 1200) << "an untouched box keeps the division's value";
}

TEST_F(QorGaSlackSheetTest, ACellSizeThatIsNotPositiveKeepsTheWorksheetOpen)
{
  auto division = repeatOf(true, 0);
  SlackSheet sheet(nullptr, division.get());
  // The first OK is refused because of the 0, and the worksheet stays open for the 900. A repeat
  // with cells of no size could not fill a range.
  KyWinScript()
      .dialog(SlackSheet::kTemplate)
      .set(SlackSheet::kCellSizeBox, "0")
      .click(IDOK)
      .set(SlackSheet::kCellSizeBox, "900")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(sheet.cellSize(), 900);
}

TEST_F(QorGaSlackSheetTest, TheEndsAreWordedByTheDivisionsDirection)
{
  for (const bool along : {false, true}) {
    SCOPED_TRACE(along ? "along the curve" : "across");
    auto division = repeatOf(true, 0);
    // Set before the worksheet is made, as it takes its wording from the division. The start and
    // end texts change with the direction, while the middle has one text for both, and the
    // distribute check has no tool tip.
    division->setMeasuresAlongCurve(along);
    SlackSheet sheet(nullptr, division.get());
    KyWinScript().dialog(SlackSheet::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.toolTipText(SlackSheet::kStartToggle), qorEdifexText(along ? 3751 : 3785));
    EXPECT_EQ(sheet.toolTipText(SlackSheet::kEndToggle), qorEdifexText(along ? 3786 : 3768));
    EXPECT_EQ(sheet.toolTipText(SlackSheet::kMiddleToggle), qorEdifexText(3773));
    EXPECT_EQ(sheet.toolTipText(SlackSheet::kDistributeCheck), "");
  }
}

TEST_F(QorGaEditGridTest, TheSlackOfTheEditedDivisionIsWrittenOnOkOnly)
{
  const KyDbObjectId id = addWall();
  enter(id);
  const std::uint16_t divisionId = editedDivisionId(id);
  useDivision(id, divisionId, repeatOf(true, SlackSheet::kAtStart));
  // Opens the wall anew on each call and closes it on return, so that the worksheet's command can
  // open it for write in between.
  const auto startOffset = [&] {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    return wall->componentSet()->divisionById(divisionId)->startOffset();
  };
  KyWinScript()
      .dialog(SlackSheet::kTemplate)
      .set(SlackSheet::kStartOffsetBox, "300")
      .click(IDCANCEL);
  // Takes no object, so it works on the wall that is in the mode. The 300 typed before the cancel
  // must not arrive, and the offset stays at the 100 that repeatOf gave.
  qorGaEditSlackDistribution();
  EXPECT_DOUBLE_EQ(startOffset(), 100) << "a cancel changes nothing";
  KyWinScript().dialog(SlackSheet::kTemplate).set(SlackSheet::kStartOffsetBox, "300").click(IDOK);
  qorGaEditSlackDistribution();
  EXPECT_DOUBLE_EQ(startOffset(), 300);
}

// ---- the drag graphics ----

/// The lines and arcs drawn, each with the colour it was drawn in.
struct Drawn {
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  std::vector<KyGeCircArc3d> arcs;
  // One list for lines and arcs in the order drawn, so an entry's index counts both kinds
  // together. It matches the index in `lines` as long as no arc was drawn before it.
  std::vector<std::uint16_t> colors;
};

class ColoredRecorder : public QorStreamKymo {
public:
  // The colour is read as the line arrives, since it is a state of the stream that the next
  // drawing step may change.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    drawn.lines.push_back({from, to});
    drawn.colors.push_back(currentColorIndex());
  }
  void circArcPrimitive(const KyGeCircArc3d& arc) override
  {
    drawn.arcs.push_back(arc);
    drawn.colors.push_back(currentColorIndex());
  }
  Drawn drawn;
};

using Graphics = QorGripAdditionalGraphicsGridAssembly;

class QorGaDragGraphicsTest : public QorGaEditGridTest {
protected:
  /// The graphics set up over the wall, which is in the mode for its division at `depth`.
  void attach(KyDbObjectId id, std::size_t depth)
  {
    // The mode has to be on before setUp, which takes its gridlines from the edited division. The
    // asserts leave this helper alone, so a failure here shows up again in the test that called
    // it.
    enter(id, depth);
    ASSERT_TRUE(qorGaIsInEditGridMode(id));
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(graphics.setUp(wall.get()), Kymo::eOk);
    ASSERT_TRUE(graphics.isActive());
  }
  Drawn draw()
  {
    // Drawing is not free of effects on the graphics: previews are used up by it. Two calls one
    // after the other can therefore give different results, and several tests below depend on
    // that.
    ColoredRecorder stream;
    graphics.drawFor(KyDbObjectId(), &stream);
    return stream.drawn;
  }
  Graphics graphics;
};

TEST_F(QorGaDragGraphicsTest, WithoutOffsetsOnlyTheGridlinesAreDrawnInTheTraitsColour)
{
  attach(addWall(), 2);
  const Drawn drawn = draw();
  ASSERT_FALSE(graphics.positions().empty());
  EXPECT_EQ(drawn.lines.size(), graphics.positions().size());
  for (const std::uint16_t color : drawn.colors)
    EXPECT_EQ(color, Graphics::kEndColor);
}

TEST_F(QorGaDragGraphicsTest, OffsetLinesAndAPreviewAreDrawnInThePreviewColours)
{
  attach(addWall(), 2);
  const std::vector<double> stored = graphics.positions();
  // Start offset, gridlines, end offset, and whether it is a hover. Two offsets and two gridlines
  // make four lines, drawn from the start to the end, which gives the order of the colours
  // expected below.
  graphics.setGridlines(200, {1000, 2000}, 300, false);
  const Drawn drawn = draw();
  EXPECT_EQ(drawn.colors,
            (std::vector<std::uint16_t>{Graphics::kOffsetColor, Graphics::kGridlineColor,
                                        Graphics::kGridlineColor, Graphics::kOffsetColor}));
  EXPECT_EQ(draw().colors.front(), Graphics::kEndColor) << "drawn again it is no preview";
  // The positions given stay after the drawing, and only their preview colour has worn off. It
  // takes reset to go back to the gridlines of the division, as when a drag is aborted.
  graphics.reset();
  EXPECT_EQ(graphics.positions(), stored) << "an aborted drag shows the stored gridlines";
}

TEST_F(QorGaDragGraphicsTest, AHoverPreviewIsDrawnOnceAndTheStoredGridlinesComeBack)
{
  attach(addWall(), 2);
  const std::size_t stored = graphics.positions().size();
  // With the last argument true the gridlines are a hover preview, which the first drawing uses up
  // and the second replaces by the stored ones. Offsets of 0 get no line of their own, so a single
  // line is drawn at first.
  graphics.setGridlines(0, {1000}, 0, true);
  EXPECT_EQ(draw().lines.size(), 1u);
  EXPECT_EQ(draw().lines.size(), stored);
}

TEST_F(QorGaDragGraphicsTest, TheAddedGridlineOnAnArcStandsAtItsAngleFromTheRangesStart)
{
  runCommand("QorCurtainWallAdd",
             {"STyle", "Standard", "Height", "3000", "0,0", "Arc", "3000,1000", "6000,0", ""});
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      id = it.objectId();
  }
  attach(id, 2);
  QorGridAssemblyEditableGridData data;
  ASSERT_EQ(fillEditableGridDataFromAssembly(id, data), Kymo::eOk);
  ASSERT_EQ(data.baseIsArc, 1);
  graphics.setGridlines(100, {}, 0, false);
  // The added gridline is counted from the start offset line and not from the range's start, so
  // here it stands 700 + 100 = 800 along the arc.
  graphics.showAddedGridline(700);
  const Drawn drawn = draw();
  ASSERT_EQ(drawn.lines.size(), 2u) << "the start line and the added one";
  const KyGePoint3d added = drawn.lines[1].first;
  const KyGeVector3d from = data.basePoint - data.arcCenter, to = added - data.arcCenter;
  EXPECT_NEAR(to.length(), from.length(), 1e-6);
  // The angle is arc length over radius. An arc through (0,0), (3000,1000) and (6000,0) has radius
  // (3000² + 1000²) / 2000 = 5000, so 800 along it makes 0.16 radians.
  EXPECT_NEAR(from.angleTo(to), (700.0 + 100.0) / data.radius, 1e-9);
  // The start line is still drawn the second time, as these gridlines were not given as a hover.
  // The added one was shown once and is gone.
  EXPECT_EQ(draw().lines.size(), 1u) << "the added gridline is shown once";
}

TEST_F(QorGaDragGraphicsTest, ADivisionOfRowsIsDrawnAlongTheBaseline)
{
  // Depth 3 edits the rows inside a column. Their gridlines run along the wall, so both ends of a
  // line have the same height, unlike the upright ones of depth 2.
  attach(addWall(), 3);
  const Drawn drawn = draw();
  ASSERT_FALSE(drawn.lines.empty());
  for (const auto& [from, to] : drawn.lines)
    EXPECT_NEAR(from.z, to.z, 1e-9) << "a row's gridline lies level";
}

TEST_F(QorGaDragGraphicsTest, AnObjectWithoutAGridEditGetsNoGraphics)
{
  const KyDbObjectId id = addWall();
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // The wall is valid but has no division being edited. The graphics stay inactive, and drawing
  // them all the same gives nothing and does no harm.
  EXPECT_NE(graphics.setUp(wall.get()), Kymo::eOk);
  EXPECT_FALSE(graphics.isActive());
  EXPECT_TRUE(draw().lines.empty());
}

// ---- the edit-grid grips ----

/// A wall in the mode on the rows of its first column, their division
/// replaced by the one given; the grips the edit-grid factory makes.
class QorGaEditGridGripsTest : public QorGaEditGridTest {
protected:
  void TearDown() override
  {
    // Closes the wall that division() may have left open, before the base class clears up the
    // document it belongs to.
    mOpen.reset();
    QorGaEditGridTest::TearDown();
  }
  KyDbObjectId wallWith(std::unique_ptr<QorGeNestedGridDivision> division)
  {
    // Each wall of a test stands apart, so that a pick finds it alone.
    const KyDbObjectId id = addWall(mNextY += 5000);
    enter(id);
    mDivisionId = editedDivisionId(id);
    useDivision(id, mDivisionId, std::move(division));
    // useDivision only marks the layout as out of date. It is brought up to date here, so that
    // grips asked for next stand on the gridlines of the new division and not on those of the
    // style's.
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    wall->updateLayout();
    return id;
  }
  // The wall is open for read just while the grips are made, and is closed when they are returned.
  // Callers can thus open it for write to drag or click one.
  QorGripPointArray2 grips(KyDbObjectId id, Kymo::ErrorStatus expected = Kymo::eOk)
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 made;
    EXPECT_EQ(factory.createGrips(wall.get(), 10.0, KyGeVector3d::kYAxis, made), expected);
    return made;
  }
  /// The class names of the grips, in their order.
  static std::vector<std::string> kinds(const QorGripPointArray2& made)
  {
    std::vector<std::string> names;
    for (const auto& grip : made)
      names.push_back(grip->isA()->name());
    return names;
  }
  const QorGeNestedGridDivision* division(KyDbObjectId id)
  {
    // The pointer returned belongs to the wall, which stays open in mOpen to keep it valid. A
    // caller copies what it needs and then resets mOpen before a grip, a command or another helper
    // opens the wall for write. The old guard is released first, so that calling this twice does
    // not hold the wall open two times.
    mOpen.reset();
    mOpen.emplace(id, KyDbOpenMode::eForRead);
    return (*mOpen)->componentSet()->divisionById(mDivisionId);
  }
  /// The grip dragged by the offset as the host drags it: the move written as the drag ends.
  static void drag(KyDbObjectId id, QorGrip& grip, const KyGeVector3d& offset)
  {
    // Status 0 begins the drag, 1 ends it and 2 aborts it. The move itself leaves the division to
    // be written at the end, so all three calls are needed, with the wall open for write around
    // them.
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForWrite);
    grip.dragStatus(wall.get(), 0);
    grip.applyGripMove(wall.get(), offset);
    grip.dragStatus(wall.get(), 1);
  }

  QorGripFactoryGridAssemblyEditGridCurtainWallLayout factory;
  std::uint16_t mDivisionId = 0;
  int mNextY = 0;
  /// The wall open while a test reads its division.
  std::optional<KyDbOpenGuard<QorDbGridAssembly>> mOpen;
};

const std::string kOffsetGrip = "QorGripGridAssemblyAutoGridStartAndEndOffset";
const std::string kLeaveGrip = "QorGripCurtainWallLayoutEditGrid";

std::unique_ptr<QorGeNestedGridDivision> repeatOf(double size)
{
  // Has the same name as the maker with flags above, but takes a size alone and leaves the offsets
  // and the remainder settings at their defaults.
  auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
  repeat->setFixedCellSize(size);
  return repeat;
}

TEST_F(QorGaEditGridGripsTest, EachKindOfDivisionGetsItsGrips)
{
  const std::string add = "QorGripGridAssemblyAutoGridAddRemoveBay";
  const std::string distance = "QorGripGridAssemblyManualGridGridlineDistance";
  const std::string addLine = "QorGripGridAssemblyManualGridAddGridline";
  const std::string removeLine = "QorGripGridAssemblyManualGridRemoveGridline";
  // The order counts, since other tests reach the grips by index. For n manual gridlines there are
  // 2 offset grips, n distances, n + 1 bays to add in, n removes and the leave grip, 3n + 4
  // together: 10 for two gridlines and 4 for none. Both bay grips are of one class, the add grip
  // first.
  const struct {
    const char* name;
    std::unique_ptr<QorGeNestedGridDivision> (*make)();
    std::vector<std::string> expected;
  } cases[] = {
      {"one equal bay: the add-bay grip alone",
       [] { return divideBy(1); },
       {kOffsetGrip, kOffsetGrip, add, kLeaveGrip}},
      {"three equal bays: add and remove",
       [] { return divideBy(3); },
       {kOffsetGrip, kOffsetGrip, add, add, kLeaveGrip}},
      {"two manual gridlines: two drags, three bays to add in, two removes",
       [] {
         return manualWith({800, 1600});
       },
       {kOffsetGrip, kOffsetGrip, distance, distance, addLine, addLine, addLine, removeLine,
        removeLine, kLeaveGrip}},
      {"no manual gridline: one add in the middle",
       [] { return manualWith({}); },
       {kOffsetGrip, kOffsetGrip, addLine, kLeaveGrip}},
      {"repeated bays: their size and the slack",
       [] { return repeatOf(700); },
       {kOffsetGrip, kOffsetGrip, "QorGripGridAssemblyAutoGridBaySpacing",
        "QorGripGridAssemblyAutoGridEditSlackDistribution", kLeaveGrip}},
      {"a repeat larger than the range: the offsets alone",
       [] { return repeatOf(90000); },
       {kOffsetGrip, kOffsetGrip, kLeaveGrip}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(c.make());
    EXPECT_EQ(kinds(grips(id)), c.expected);
    qorEndInplaceEdits(drawing(), false);
  }
}

TEST_F(QorGaEditGridGripsTest, AWallOutsideTheModeGetsOnlyTheLeaveGripAndOtherObjectsNone)
{
  const KyDbObjectId id = addWall();
  // The last kind of grip is offered outside the mode too, where a click on it asks for the mode.
  EXPECT_EQ(kinds(grips(id)), std::vector<std::string>{kLeaveGrip})
      << "no division is edited: no division grips";
  QorGripPointArray2 made;
  // A null object is refused with a status, and nothing is put into the array.
  EXPECT_EQ(factory.createGrips(nullptr, 10.0, KyGeVector3d::kYAxis, made), Kymo::eWrongObjectType);
  EXPECT_TRUE(made.empty());
}

TEST_F(QorGaEditGridGripsTest, TheBayGripsAddABayAndNeverRemoveTheLast)
{
  // Grip 2 adds a bay and grip 3 removes one, after the two offset grips. A click is enough:
  // hotGrip changes the count at once, without a drag.
  const struct {
    const char* name;
    std::uint16_t bays;
    int grip;
    std::uint16_t expected;
  } cases[] = {
      {"add to one", 1, 2, 2},
      {"add to three", 3, 2, 4},
      {"remove from three", 3, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(divideBy(c.bays));
    const QorGripPointArray2 made = grips(id);
    ASSERT_GT(int(made.size()), c.grip);
    EXPECT_EQ(made[std::size_t(c.grip)]->hotGrip(0), Kymo::eHandledGripClick);
    EXPECT_EQ(QorGeNestedGridDivisionDivideBy::cast(division(id))->cellCount(), c.expected);
    mOpen.reset();
    qorEndInplaceEdits(drawing(), false);
  }
  // One bay has no remove grip; the remove grip made for two takes one away, then none.
  const KyDbObjectId id = wallWith(divideBy(2));
  // The reference keeps the grip alive after the array it came from is gone. The first click goes
  // from two bays to one; the second finds one bay left and changes nothing, although the grip was
  // made when there were two.
  QorRefPtr<QorGrip> remove = grips(id)[3];
  remove->hotGrip(0);
  remove->hotGrip(0);
  EXPECT_EQ(QorGeNestedGridDivisionDivideBy::cast(division(id))->cellCount(), 1);
}

TEST_F(QorGaEditGridGripsTest, ManualGridlinesAreAddedInTheBayAndRemovedByTheirGrip)
{
  const KyDbObjectId id = wallWith(manualWith({800, 1600}));
  const QorGripPointArray2 made = grips(id);
  // With two gridlines the array runs: 0 and 1 offsets, 2 and 3 distances, 4 to 6 bays, 7 and 8
  // removes, 9 leave. Index 5 is thus the bay between 800 and 1600.
  const auto* middleBay = QorGripGridAssemblyManualGridAddGridline::cast(made[5].get());
  ASSERT_NE(middleBay, nullptr);
  EXPECT_DOUBLE_EQ(middleBay->position(), 1200.0) << "the middle of 800 and 1600";
  made[5]->hotGrip(0);
  // Grip 7 removes the gridline at index 0. The add before it put 1200 at the end of the list,
  // {800, 1600, 1200}, so the index this grip was made with still means 800, and {1600, 1200} is
  // left.
  made[7]->hotGrip(0);
  std::vector<double> offsets;
  const auto* manual = QorGeNestedGridDivisionManual::cast(division(id));
  for (int i = 0; i < manual->edgeDefCount(); ++i)
    offsets.push_back(manual->edgeDefAt(i)->offset());
  EXPECT_EQ(offsets, (std::vector<double>{1600, 1200})) << "the first gridline went";
}

TEST_F(QorGaEditGridGripsTest, ADraggedOffsetIsWrittenAsTheDragEndsAndANegativeOneKeepsTheLast)
{
  const KyDbObjectId id = wallWith(divideBy(3));
  const double before = division(id)->startOffset();
  mOpen.reset();
  QorRefPtr<QorGrip> start = grips(id)[0];
  // The start grip's x axis points into the range, so a move along it makes the offset grow and a
  // move against it makes it shrink.
  const KyGeVector3d into = start->xAxis();
  drag(id, *start, into * 150.0);
  EXPECT_NEAR(division(id)->startOffset(), before + 150.0, 1e-9);
  mOpen.reset();
  // Dragged out of the range the offset would turn negative: the last valid one stays.
  QorRefPtr<QorGrip> again = grips(id)[0];
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForWrite);
    // Two moves in one drag: the first takes 100 off the 150 added before, which is valid; the
    // second would go below 0 and is passed over. The end of the drag then writes before + 50, the
    // last value that was allowed.
    again->dragStatus(wall.get(), 0);
    again->applyGripMove(wall.get(), into * -100.0);
    again->applyGripMove(wall.get(), into * -(before + 400.0));
    again->dragStatus(wall.get(), 1);
  }
  EXPECT_NEAR(division(id)->startOffset(), before + 50.0, 1e-9);
  mOpen.reset();
  // A drag that ends aborted writes nothing.
  QorRefPtr<QorGrip> aborted = grips(id)[1];
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForWrite);
    aborted->dragStatus(wall.get(), 0);
    aborted->applyGripMove(wall.get(), aborted->xAxis() * 300.0);
    // Status 2 aborts. The move was applied and was valid, yet nothing is written. The end offset
    // is compared with the start offset read at first, as both began at the same value.
    aborted->dragStatus(wall.get(), 2);
  }
  EXPECT_NEAR(division(id)->endOffset(), before, 1e-9) << "the end offset stayed";
}

TEST_F(QorGaEditGridGripsTest, AGridlineMeasuredFromTheMiddleMovesTheWayItIsDragged)
{
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
  // An offset from the middle has a sign: below 0 the gridline lies on the start side. Going 200
  // towards the start takes -300 to -500, and the distance is not turned into a positive one or
  // measured from another base.
  edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kMiddle);
  edge->setOffset(-300);
  manual->addEdgeDef(std::move(edge));
  const KyDbObjectId id = wallWith(std::move(manual));
  QorRefPtr<QorGrip> gridline = grips(id)[2];
  ASSERT_NE(QorGripGridAssemblyManualGridGridlineDistance::cast(gridline.get()), nullptr);
  // Towards the start the gridline goes further before the middle.
  KyGeVector3d towardsStart;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // The division lays out rows, which start at the bottom, so towards the start means down the
    // wall.
    towardsStart = -wall->zAxis();
  }
  drag(id, *gridline, towardsStart * 200.0);
  const auto* moved = QorGeNestedGridDivisionManual::cast(division(id));
  EXPECT_NEAR(moved->edgeDefAt(0)->offset(), -500.0, 1e-9);
  EXPECT_EQ(moved->edgeDefAt(0)->reference(), QorGeNestedGridDivisionManualEdgeDef::kMiddle);
}

TEST_F(QorGaEditGridGripsTest, AnUndoneDragGivesTheWallBackExactly)
{
  // A wall of its own grid: leaving the mode keeps the grid as it stands.
  const KyDbObjectId id = addWall();
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  const std::string before = recordOf(drawnDxf(), id);
  enter(id);
  mDivisionId = editedDivisionId(id);
  QorRefPtr<QorGrip> spacing = grips(id)[2];
  ASSERT_NE(QorGripGridAssemblyAutoGridBaySpacing::cast(spacing.get()), nullptr);
  const double size = QorGeNestedGridDivisionRepeat::cast(division(id))->fixedCellSize();
  mOpen.reset();
  KyDbUndoController& undo = *drawing()->undoController();
  // The group holds the drag alone, so the undo returns to the mode as it was entered. Ending the
  // edit with true then keeps the grid, and the record can match the first one only if the undo
  // has put the size back exactly.
  undo.beginGroup();
  drag(id, *spacing, spacing->xAxis() * 100.0);
  undo.endGroup();
  EXPECT_NEAR(QorGeNestedGridDivisionRepeat::cast(division(id))->fixedCellSize(), size + 100.0,
              1e-9);
  mOpen.reset();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_NEAR(QorGeNestedGridDivisionRepeat::cast(division(id))->fixedCellSize(), size, 1e-9);
  mOpen.reset();
  qorEndInplaceEdits(drawing(), true);
  EXPECT_EQ(recordOf(drawnDxf(), id), before);
}

// Along an arc the start offset grows by the arc length the grip is dragged.
TEST_F(QorGaEditGridGripsTest, AnOffsetDraggedAlongAnArcGrowsByTheArcLength)
{
  runCommand("QorCurtainWallAdd",
             {"STyle", "Standard", "Height", "3000", "0,0", "Arc", "3000,1000", "6000,0", ""});
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        id = it.objectId();
  }
  ASSERT_FALSE(id.isNull());
  enter(id, 2);
  mDivisionId = editedDivisionId(id);
  const double before = division(id)->startOffset();
  mOpen.reset();
  QorRefPtr<QorGrip> start = grips(id)[0];
  ASSERT_NE(QorGripGridAssemblyAutoGridStartAndEndOffset::cast(start.get()), nullptr);
  // The grip stands on the start gridline: the baseline point at the range's
  // start plus the offset, raised to the range's foot.
  QorImpGridAssemblyGridEditor::Extents extents{};
  ASSERT_EQ(getGridEditorExtents(id, extents), Kymo::eOk);
  // Gives the world point at a distance along the baseline, raised to the foot of the edited
  // range. It is used twice: to check that the grip stands where the offset says, and to find the
  // point 400 further along the arc.
  const auto onArc = [&](double along) {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    const std::unique_ptr<KyDbCurve> baseline = wall->createCurve();
    double param = 0.0;
    KyGePoint3d point;
    baseline->getParamAtDist(along, param);
    baseline->getPointAtParam(param, point);
    return point + wall->zAxis() * extents[1];
  };
  ASSERT_LT(onArc(extents[0] + before).distanceTo(start->gripPoint()), 1e-6);
  const KyGePoint3d target = onArc(extents[0] + before + 400.0);
  // The move handed over is the straight line between the two points, which is shorter than the
  // arc. With a radius of 5000 the chord for 400 is 10000 · sin(0.04), about 399.89, so taking its
  // length as the offset would miss the tolerance of 1e-6 by far.
  drag(id, *start, target - start->gripPoint());
  EXPECT_NEAR(division(id)->startOffset(), before + 400.0, 1e-6);
}

TEST_F(QorGaEditGridGripsTest, TheGripOfAWallOutsideTheModeAsksForItAndTheLeaveGripClearsIt)
{
  const KyDbObjectId id = addWall();
  KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
  // The last argument chooses what a click does: 0 asks for the mode, 1 leaves it.
  QorGripCurtainWallLayoutEditGrid asking(&factory, wall.get(), false, 0);
  QorGripCurtainWallLayoutEditGrid leaving(&factory, wall.get(), false, 1);
  // The entity is needed to make the grips. It is closed before the clicks, so that what they
  // start can open the wall itself.
  wall.close();
  asking.hotGrip(0);
  EXPECT_EQ(qorGetEditGridRequest(drawing()), id) << "the request the sent command consumes";
  EXPECT_EQ(leaving.hotGrip(0), Kymo::eHandledGripClick);
  EXPECT_TRUE(qorGetEditGridRequest(drawing()).isNull());
}

// ---- typed values ----

/// The grips' live dimensions take typed values as the host takes them: the
/// grip goes hot in its edit mode, the value typed into the dimension gives
/// the offset, and the grip is dragged by it.
class QorGaEditGridTypedTest : public QorGaEditGridGripsTest {
protected:
  /// Typed into the focal dimension, or the first one whose setter is a `Setter`.
  template <class Setter = QorGripDimSetValue>
  Kymo::ErrorStatus type(KyDbObjectId id, QorGrip& grip, double value, int mode = 0)
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForWrite);
    // The edit mode decides which dimensions are switched on, so it is set before they are made.
    // Grips with a single way to be edited have no switch, and the mode is then of no account.
    if (QorGripEditModeSwitchBase* modes = grip.editModeSwitch()) {
      modes->prepare();
      modes->setMode(mode);
    }
    QorGripHostRecords host;
    for (int i = 0; i < grip.numDimensions(); ++i)
      grip.dimensionsAt(i)->hotGripDimension(id, 1.0, host.records);
    KyDbDimData* target = nullptr;
    for (KyDbDimData* record : host.records) {
      // The record carries its setter as an untyped pointer. It is taken back as KyRxObject first
      // and then cast dynamically, so that a setter of another class gives null and the record is
      // passed over.
      const auto* setter = dynamic_cast<Setter*>(static_cast<KyRxObject*>(record->appData()));
      if (!record->isEditable() || record->isInvisible() || !setter)
        continue;
      // The first record that fits is taken. With the general setter class a later focal one
      // replaces it, while a test that names a setter class gets the first of that class, focal or
      // not.
      if (!target || (record->isFocal() && std::is_same_v<Setter, QorGripDimSetValue>))
        target = record;
    }
    if (!target)
      return Kymo::eNotApplicable;
    // The value does not go into the division here. It becomes the move that brings the grip to
    // the typed place, and the drag below writes it. No move at all means that the value was
    // refused.
    const KyGeVector3d offset = target->setValue(wall.get(), value, {});
    if (offset.isZeroLength())
      return Kymo::eInvalidInput;
    grip.dragStatus(wall.get(), 0);
    grip.applyGripMove(wall.get(), offset);
    grip.dragStatus(wall.get(), 1);
    return Kymo::eOk;
  }
  /// The manual edge of the index: its offset and where it is measured from.
  std::pair<double, int> edge(KyDbObjectId id, int index)
  {
    const auto* manual = QorGeNestedGridDivisionManual::cast(division(id));
    const QorGeNestedGridDivisionManualEdgeDef* found = manual ? manual->edgeDefAt(index) : nullptr;
    // The values are copied before mOpen is released, since the edge belongs to the open wall. An
    // index without an edge, or a division that is not manual, gives -1 for both.
    std::pair<double, int> read =
        found ? std::pair(found->offset(), found->reference()) : std::pair(-1.0, -1);
    mOpen.reset();
    return read;
  }
};

std::unique_ptr<QorGeNestedGridDivision>
manualOf(std::initializer_list<std::pair<double, int>> edges)
{
  // Like manualWith, but with a base for each gridline, so that one division can mix gridlines
  // measured from the start, the middle and the end. The order given is kept as the edges' index.
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  for (const auto& [offset, reference] : edges) {
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(reference);
    edge->setOffset(offset);
    manual->addEdgeDef(std::move(edge));
  }
  return manual;
}

constexpr int kFromStart = QorGeNestedGridDivisionManualEdgeDef::kStart;
constexpr int kFromMiddle = QorGeNestedGridDivisionManualEdgeDef::kMiddle;
constexpr int kFromEnd = QorGeNestedGridDivisionManualEdgeDef::kEnd;

// A typed offset or bay size is written once: the drag the value becomes
// writes it, nothing adds it a second time.
TEST_F(QorGaEditGridTypedTest, ATypedOffsetOrBaySizeIsWhatTheDivisionGets)
{
  enum Value { kStartOffset, kEndOffset, kCellSize };
  const auto read = [](const QorGeNestedGridDivision& d, Value v) {
    if (v == kCellSize)
      return QorGeNestedGridDivisionRepeat::cast(&d)->fixedCellSize();
    return v == kStartOffset ? d.startOffset() : d.endOffset();
  };
  const struct {
    const char* name;
    std::unique_ptr<QorGeNestedGridDivision> (*make)();
    int grip;
    Value value;
    double typed;
  } cases[] = {
      {"the start offset of equal bays", [] { return divideBy(3); }, 0, kStartOffset, 250},
      {"the end offset of equal bays", [] { return divideBy(3); }, 1, kEndOffset, 400},
      {"the start offset of manual gridlines",
       [] {
         return manualWith({800, 1600});
       },
       0, kStartOffset, 100},
      {"the end offset of manual gridlines",
       [] {
         return manualWith({800, 1600});
       },
       1, kEndOffset, 150},
      {"the start offset of repeated bays", [] { return repeatOf(700); }, 0, kStartOffset, 120},
      {"the end offset of repeated bays", [] { return repeatOf(700); }, 1, kEndOffset, 300},
      {"the size of repeated bays", [] { return repeatOf(700); }, 2, kCellSize, 650},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(c.make());
    QorRefPtr<QorGrip> grip = grips(id)[std::size_t(c.grip)];
    const double before = read(*division(id), c.value);
    mOpen.reset();
    EXPECT_EQ(type(id, *grip, c.typed), Kymo::eOk);
    EXPECT_NEAR(read(*division(id), c.value), c.typed, 1e-9);
    mOpen.reset();
    // Below 0 the value is refused and the division stays as typed.
    QorRefPtr<QorGrip> again = grips(id)[std::size_t(c.grip)];
    // A new grip is made first, as the one used before still stands where the gridline was before
    // the typed value.
    EXPECT_EQ(type(id, *again, -50), Kymo::eInvalidInput);
    EXPECT_NEAR(read(*division(id), c.value), c.typed, 1e-9);
    // Guards the table itself: a typed value equal to the old one would pass the check above
    // although nothing had been written.
    EXPECT_NE(c.typed, before);
    mOpen.reset();
    qorEndInplaceEdits(drawing(), false);
  }
}

TEST_F(QorGaEditGridTypedTest, AnUndoneTypedValueGivesTheWallBackExactly)
{
  // A wall of its own grid: leaving the mode keeps the grid as it stands.
  const KyDbObjectId id = addWall();
  runCommand("QorGridAssemblyCopyFromStyle", {handle(id), ""});
  const std::string before = recordOf(drawnDxf(), id);
  enter(id);
  mDivisionId = editedDivisionId(id);
  QorRefPtr<QorGrip> spacing = grips(id)[2];
  ASSERT_NE(QorGripGridAssemblyAutoGridBaySpacing::cast(spacing.get()), nullptr);
  KyDbUndoController& undo = *drawing()->undoController();
  undo.beginGroup();
  // Typing goes through the same drag as the pointer does, so one undo has to take back the whole
  // of it. The size before was the style's own, and the record comparison at the end also catches
  // a value that comes back only nearly equal.
  ASSERT_EQ(type(id, *spacing, 640), Kymo::eOk);
  undo.endGroup();
  EXPECT_NEAR(QorGeNestedGridDivisionRepeat::cast(division(id))->fixedCellSize(), 640, 1e-9);
  mOpen.reset();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  mOpen.reset();
  qorEndInplaceEdits(drawing(), true);
  EXPECT_EQ(recordOf(drawnDxf(), id), before);
}

TEST_F(QorGaEditGridTypedTest, TheSettersSetDirectlyWriteTheDivisionAndRefuseWhatTheDragWould)
{
  const KyDbObjectId id = wallWith(repeatOf(700));
  // Opens the wall for read itself, so it has to come before the guard below takes it for write.
  const QorGripPointArray2 made = grips(id);
  QorDbGridAssembly* open = nullptr;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
  open = wall.get();
  QorGripDimSetValueGridAssemblyAutoGridStartAndEndOffsetNew start(made[0].get());
  QorGripDimSetValueGridAssemblyAutoGridBaySpacingNew size(made[2].get());
  // A bay-size setter bound to an offset grip. It has to notice that the grip is of another class
  // and refuse, and not write the 10 anywhere.
  QorGripDimSetValueGridAssemblyAutoGridBaySpacingNew wrongGrip(made[0].get());
  EXPECT_EQ(start.setValue(open, 200), Kymo::eOk);
  EXPECT_EQ(size.setValue(open, 500), Kymo::eOk);
  EXPECT_EQ(size.setValue(open, 0), Kymo::eInvalidInput) << "no bay of no size";
  EXPECT_EQ(start.setValue(open, -1), Kymo::eInvalidInput);
  EXPECT_EQ(start.setValue(nullptr, 10), Kymo::eInvalidInput);
  EXPECT_EQ(wrongGrip.setValue(open, 10), Kymo::eInvalidInput) << "a setter of another grip";
  // Read through the wall already open for write, and not through division(), which would open it
  // a second time. The 200 and the 500 show that none of the four refused calls changed the values
  // set before them.
  const QorGeNestedGridDivision* d = open->componentSet()->divisionById(mDivisionId);
  EXPECT_DOUBLE_EQ(d->startOffset(), 200);
  EXPECT_DOUBLE_EQ(QorGeNestedGridDivisionRepeat::cast(d)->fixedCellSize(), 500);
}

// The gridline grip's first mode measures from the range's start, middle or
// end, and the edge is then measured from there; its second mode measures
// from the gridline before or to the one after, the edge keeping its base.
TEST_F(QorGaEditGridTypedTest, AGridlineGoesWhereItsTypedDistanceSays)
{
  const struct {
    const char* name;
    std::initializer_list<std::pair<double, int>> edges;
    int gripIndex, mode;
    double typed;
    std::pair<double, int> expected; // the second edge's offset and base
  } cases[] = {
      {"-500 from the middle: before the middle",
       {{800, kFromStart}, {-300, kFromMiddle}},
       3,
       0,
       -500,
       {-500, kFromMiddle}},
      {"from the start", {{300, kFromStart}, {1600, kFromStart}}, 3, 0, 1200, {1200, kFromStart}},
      {"from the end", {{300, kFromStart}, {900, kFromEnd}}, 3, 0, 700, {700, kFromEnd}},
      {"from the gridline before",
       {{800, kFromStart}, {1600, kFromStart}},
       3,
       1,
       500,
       {1300, kFromStart}},
      {"from the gridline before, measured from the end",
       {{800, kFromStart}, {900, kFromEnd}},
       3,
       1,
       500,
       {-1, kFromEnd}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(manualOf(c.edges));
    // Index 3 is the second gridline, after the two offset grips and the first gridline's. The
    // table's expected values are therefore those of the second edge.
    QorRefPtr<QorGrip> grip = grips(id)[std::size_t(c.gripIndex)];
    auto* gridline = QorGripGridAssemblyManualGridGridlineDistance::cast(grip.get());
    ASSERT_NE(gridline, nullptr);
    ASSERT_EQ(type(id, *grip, c.typed, c.mode), Kymo::eOk);
    const auto [offset, base] = edge(id, gridline->edgeIndex());
    EXPECT_EQ(base, c.expected.second);
    // The last case gives -1 because its offset from the end depends on the length of the range;
    // it is judged by the distance between the gridlines below. A negative offset from the middle
    // is a real value and is compared. In the case before it, 800 + 500 gives 1300.
    if (c.expected.first >= 0 || c.expected.second == kFromMiddle)
      EXPECT_NEAR(offset, c.expected.first, 1e-9);
    // Measured anew: the typed distance stands between the gridlines.
    QorRefPtr<QorGrip> after = grips(id)[std::size_t(c.gripIndex)];
    // The span is read from a grip made after the change, so its positions come from the division
    // as written and not from the drag.
    const QorGaGridlineSpan* span =
        QorGripGridAssemblyManualGridGridlineDistance::cast(after.get())->span();
    ASSERT_NE(span, nullptr);
    ASSERT_EQ(span->positions.size(), 2u);
    if (c.mode == 1)
      EXPECT_NEAR(span->positions[1] - span->positions[0], c.typed, 1e-9);
    qorEndInplaceEdits(drawing(), false);
  }
}

TEST_F(QorGaEditGridTypedTest, TheFirstGridlinesNeighbourBeforeItIsTheStartGridline)
{
  const KyDbObjectId id = wallWith(manualOf({{800, kFromStart}, {1600, kFromStart}}));
  QorRefPtr<QorGrip> first = grips(id)[2];
  // Mode 1 measures from the neighbour before. For the first gridline that is the start gridline,
  // so 450 typed there becomes the edge's own offset from the start.
  ASSERT_EQ(type(id, *first, 450, 1), Kymo::eOk);
  EXPECT_NEAR(edge(id, 0).first, 450, 1e-9);
}

// Typed into a distance from another base than the edge's, the gridline is
// measured from that base from then on; set directly or typed, alike.
TEST_F(QorGaEditGridTypedTest, ADistanceFromAnotherBaseMeasuresTheEdgeFromThere)
{
  using FromMiddle = QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromMiddle;
  using FromStart = QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromStart;
  const KyDbObjectId id = wallWith(manualOf({{800, kFromStart}, {900, kFromEnd}}));
  QorRefPtr<QorGrip> first = grips(id)[2];
  // The edge was measured from the start at 800. Typing into the distance from the middle changes
  // its base along with its offset, so both parts of the pair are compared.
  ASSERT_EQ(type<FromMiddle>(id, *first, -500), Kymo::eOk);
  EXPECT_EQ(edge(id, 0), std::pair(-500.0, kFromMiddle));
  QorRefPtr<QorGrip> second = grips(id)[3];
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForWrite);
    // Set directly, without a drag. The edge measured from the end at 900 becomes one measured
    // from the start at 2000, just as a typed value would make it.
    FromStart setter(second.get());
    EXPECT_EQ(setter.setValue(wall.get(), 2000), Kymo::eOk);
    EXPECT_EQ(setter.setValue(nullptr, 2000), Kymo::eInvalidInput);
  }
  EXPECT_EQ(edge(id, 1), std::pair(2000.0, kFromStart))
      << "in the first mode the distance from the start measures the edge from the start";
}

// Each grip that takes a typed value carries the dimensions it is typed
// into; along an arc, where moves are arc lengths, none has any.
TEST_F(QorGaEditGridTypedTest, TheGripsCarryLiveDimensionsExceptAlongAnArc)
{
  const KyDbObjectId id = wallWith(manualOf({{800, kFromStart}, {-300, kFromMiddle}}));
  const QorGripPointArray2 made = grips(id);
  ASSERT_GE(made.size(), 4u);
  for (int end = 0; end < 2; ++end)
    EXPECT_EQ(made[std::size_t(end)]->numDimensions(), 1) << "offset " << end;
  for (int k = 2; k < 4; ++k) {
    SCOPED_TRACE(k);
    const QorGripEditModeSwitchBase* modes = made[std::size_t(k)]->editModeSwitch();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->dimensionSetCount(0), 1) << "distances from the range";
    EXPECT_EQ(modes->dimensionSetCount(1), 1) << "distances from the neighbours";
  }
  // The straight wall's edit ends before the arc wall is entered, so that the mode's grips can be
  // had for the second wall.
  qorEndInplaceEdits(drawing(), false);
  runCommand("QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0,-9000", "Arc",
                                   "3000,-8000", "6000,-9000", ""});
  KyDbObjectId arc;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        arc = it.objectId();
  }
  enter(arc, 2);
  const QorGripPointArray2 along = grips(arc);
  ASSERT_GE(along.size(), 2u);
  EXPECT_EQ(along[0]->numDimensions(), 0);
  EXPECT_EQ(along[1]->numDimensions(), 0);
}

// A request makes a grip per manual gridline but their edit modes only as
// one is wanted; modes the grip manager prepared before they were made are
// prepared as they are made: the first mode's distances on, the second's off.
TEST_F(QorGaEditGridTypedTest, AGridlinesModesPreparedBeforeTheyAreMadeArePreparedAsMade)
{
  const KyDbObjectId id = wallWith(manualOf({{800, kFromStart}, {-300, kFromMiddle}}));
  const QorGripPointArray2 made = grips(id);
  ASSERT_GE(made.size(), 4u);
  for (int k = 2; k < 4; ++k) {
    SCOPED_TRACE(k);
    QorGrip& grip = *made[std::size_t(k)];
    // The first look must not touch editModeSwitch(), since asking for it is what makes the modes.
    // Up to then the grip just says that parts are outstanding.
    EXPECT_TRUE(grip.hasDeferredParts());
    grip.prepareEditModes();
    ASSERT_TRUE(grip.hasDeferredParts()) << "preparing makes nothing yet";
    // Makes the modes now and applies the preparation that was asked for earlier. If that were
    // forgotten, the switch would be inactive and both sets of dimensions could show together.
    const QorGripEditModeSwitchBase* modes = grip.editModeSwitch();
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(modes->isActive());
    ASSERT_NE(modes->dimensionSetAt(0, 0), nullptr);
    ASSERT_NE(modes->dimensionSetAt(1, 0), nullptr);
    EXPECT_FALSE(modes->dimensionSetAt(0, 0)->isSwitchedOff());
    EXPECT_TRUE(modes->dimensionSetAt(1, 0)->isSwitchedOff());
    EXPECT_NE(grip.constraint(), nullptr);
  }
}

// Hovered, a bay grip shows the division with one bay more or one fewer,
// drawn once; the division itself stays as it is until the click.
TEST_F(QorGaEditGridGripsTest, HoveringABayGripPreviewsItsBayOnce)
{
  const struct {
    const char* name;
    int grip;
    // Gridlines, not bays: four bays have three gridlines between them and two bays have one.
    std::size_t expectedGridlines;
  } cases[] = {
      {"the add grip shows four bays", 2, 3},
      {"the remove grip shows two bays", 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(divideBy(3));
    QorRefPtr<QorGrip> grip = grips(id)[std::size_t(c.grip)];
    // Shared between the grip and the test, so that the hover can set the preview and the test can
    // read and draw the same graphics.
    auto graphics = std::make_shared<QorGripAdditionalGraphicsGridAssembly>();
    {
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
      ASSERT_EQ(graphics->setUp(wall.get()), Kymo::eOk);
    }
    const std::vector<double> stored = graphics->positions();
    ASSERT_EQ(stored.size(), 2u) << "three bays stored";
    grip->setAdditionalGraphics(graphics);
    EXPECT_EQ(grip->hover(0), Kymo::eOk);
    // Read before anything is drawn, as drawing uses the preview up. After drawFor the positions
    // are those of the three stored bays again.
    EXPECT_EQ(graphics->positions().size(), c.expectedGridlines);
    ColoredRecorder stream;
    graphics->drawFor(KyDbObjectId(), &stream);
    EXPECT_EQ(graphics->positions(), stored) << "drawn once, then the stored bays again";
    EXPECT_EQ(QorGeNestedGridDivisionDivideBy::cast(division(id))->cellCount(), 3);
    mOpen.reset();
    qorEndInplaceEdits(drawing(), false);
  }
  // Out of the mode the grip has no division to show or change.
  const KyDbObjectId id = wallWith(divideBy(3));
  QorRefPtr<QorGrip> add = grips(id)[2];
  // The grip outlives the mode it was made for. It has to look up its division when it is used,
  // and finding none it refuses both the hover and the click.
  qorEndInplaceEdits(drawing(), false);
  EXPECT_EQ(add->hover(0), Kymo::eInvalidInput);
  EXPECT_EQ(add->hotGrip(0), Kymo::eInvalidInput);
}

// An offset dragged or typed past the other offset's line is refused: the
// range between them never turns inside out.
TEST_F(QorGaEditGridTypedTest, AnOffsetStopsShortOfTheOtherOffset)
{
  const struct {
    const char* name;
    int grip;
    double startOffset, endOffset;
  } cases[] = {
      {"the start offset towards a wide end offset", 0, 0, 1000},
      {"the end offset towards a wide start offset", 1, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto equal = divideBy(3);
    equal->setStartOffset(c.startOffset);
    equal->setEndOffset(c.endOffset);
    const KyDbObjectId id = wallWith(std::move(equal));
    QorGridAssemblyEditableGridData data;
    ASSERT_EQ(fillEditableGridDataFromAssembly(id, data), Kymo::eOk);
    // The wide offset takes 1000 of the range. With a range of 3000, 2000 is left: a drag of 2500
    // and a typed 2200 are refused and leave 0, while a drag of 1500 is taken.
    const double free = data.rangeLength - 1000; // what the other offset leaves
    const auto dragged = [&] {
      const QorGeNestedGridDivision* d = division(id);
      const double value = c.grip == 0 ? d->startOffset() : d->endOffset();
      // The wall is closed here, after the value has been copied, so that the next drag can open
      // it for write.
      mOpen.reset();
      return value;
    };
    QorRefPtr<QorGrip> grip = grips(id)[std::size_t(c.grip)];
    drag(id, *grip, grip->xAxis() * (free + 500));
    EXPECT_NEAR(dragged(), 0.0, 1e-9) << "past the other offset: refused";
    EXPECT_EQ(type(id, *grip, free + 200), Kymo::eInvalidInput);
    EXPECT_NEAR(dragged(), 0.0, 1e-9);
    drag(id, *grip, grip->xAxis() * (free - 500));
    EXPECT_NEAR(dragged(), free - 500, 1e-9) << "short of it: taken";
    qorEndInplaceEdits(drawing(), false);
  }
}

// In the gridline's second mode the end setter takes the distance to the
// gridline after: this gridline moves so that exactly that distance results,
// whatever its edge is measured from.
TEST_F(QorGaEditGridTypedTest, TheDistanceToTheNextGridlineMovesThisOne)
{
  using FromEnd = QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromEnd;
  const struct {
    const char* name;
    std::initializer_list<std::pair<double, int>> edges;
    int gripIndex;
    double typed;
  } cases[] = {
      {"the first of two from the start", {{800, kFromStart}, {1600, kFromStart}}, 2, 500},
      {"the first of two, both measured from the end",
       {{1500, kFromEnd}, {1000, kFromEnd}},
       2,
       300},
      {"the last, measured from the end", {{1000, kFromStart}, {1500, kFromEnd}}, 3, 700},
      {"the last: the distance to the end gridline",
       {{800, kFromStart}, {1600, kFromStart}},
       3,
       1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(manualOf(c.edges));
    QorRefPtr<QorGrip> grip = grips(id)[std::size_t(c.gripIndex)];
    auto* gridline = QorGripGridAssemblyManualGridGridlineDistance::cast(grip.get());
    ASSERT_NE(gridline, nullptr);
    // Kept to compare afterwards: moving a gridline by the distance to its neighbour must not
    // change where its edge is measured from.
    const int base = edge(id, gridline->edgeIndex()).second;
    ASSERT_EQ(type<FromEnd>(id, *grip, c.typed, 1), Kymo::eOk);
    EXPECT_EQ(edge(id, gridline->edgeIndex()).second, base) << "measured as it was";
    QorRefPtr<QorGrip> after = grips(id)[std::size_t(c.gripIndex)];
    const auto* moved = QorGripGridAssemblyManualGridGridlineDistance::cast(after.get());
    ASSERT_NE(moved, nullptr);
    const QorGaGridlineSpan* span = moved->span();
    ASSERT_NE(span, nullptr);
    // The position index counts along the range, while the edge index used above counts in the
    // order the edges are stored. The span's list needs the first of them.
    const std::size_t at = std::size_t(moved->positionIndex());
    // The last gridline has no neighbour after it, so its distance runs to the end of the range.
    // For 800 and 1600 with 500 typed at the first, 800 moves to 1100 and 1600 stays.
    const double next = at + 1 < span->positions.size() ? span->positions[at + 1] : span->end;
    EXPECT_NEAR(next - span->positions[at], c.typed, 1e-9);
    qorEndInplaceEdits(drawing(), false);
  }
}

// Along an arc wall the bay size and a manual gridline move by the arc length
// the grip is dragged along the wall, forward or back, whatever the gridline
// is measured from.
TEST_F(QorGaEditGridGripsTest, OnAnArcTheBaySizeAndAGridlineFollowTheArcLengthDragged)
{
  const auto gridlineOffset = [](const QorGeNestedGridDivision& d) {
    return QorGeNestedGridDivisionManual::cast(&d)->edgeDefAt(0)->offset();
  };
  const auto cellSize = [](const QorGeNestedGridDivision& d) {
    return QorGeNestedGridDivisionRepeat::cast(&d)->fixedCellSize();
  };
  // Moving forward makes a distance from the start or the middle larger and a distance from the
  // end smaller: 1500 + 300 = 1800, -300 + 300 = 0, but 1500 - 300 = 1200. The bay size grows by
  // the move as well, 700 + 300 = 1000.
  const struct {
    const char* name;
    std::unique_ptr<QorGeNestedGridDivision> (*make)();
    double (*read)(const QorGeNestedGridDivision&);
    double along, expected;
  } cases[] = {
      {"the bay size, forward", [] { return repeatOf(700); }, cellSize, 300, 1000},
      {"the bay size, back", [] { return repeatOf(700); }, cellSize, -200, 500},
      {"a gridline from the start, forward",
       [] {
         return manualOf({{1500, kFromStart}});
       },
       gridlineOffset, 300, 1800},
      {"a gridline from the middle, forward",
       [] {
         return manualOf({{-300, kFromMiddle}});
       },
       gridlineOffset, 300, 0},
      {"a gridline from the middle, back",
       [] {
         return manualOf({{-300, kFromMiddle}});
       },
       gridlineOffset, -200, -500},
      {"a gridline from the end, forward",
       [] {
         return manualOf({{1500, kFromEnd}});
       },
       gridlineOffset, 300, 1200},
  };
  int y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Arcs of earlier cases remain in the drawing. The distance of 20000 keeps the pick on the new
    // one.
    y -= 20000;
    const std::string at = "," + std::to_string(y);
    runCommand("QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0" + at, "Arc",
                                     "3000," + std::to_string(y + 1000), "6000" + at, ""});
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
          id = it.objectId();
    }
    ASSERT_FALSE(id.isNull());
    enter(id, 2);
    QorGridAssemblyEditableGridData data;
    ASSERT_EQ(fillEditableGridDataFromAssembly(id, data), Kymo::eOk);
    ASSERT_TRUE(data.baseIsArc == 1 && data.alongY == 0) << "a division along the arc";
    mDivisionId = editedDivisionId(id);
    // Measured by angle round the arc, as the style's division is.
    std::unique_ptr<QorGeNestedGridDivision> made = c.make();
    // The division put in must run along the arc like the one it replaces. Left at its default it
    // could be taken as a division up the wall.
    made->setMeasuresAlongCurve(false);
    useDivision(id, mDivisionId, std::move(made));
    {
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
      wall->updateLayout();
    }
    QorRefPtr<QorGrip> grip = grips(id)[2];
    ASSERT_TRUE(QorGripGridAssemblyAutoGridBaySpacing::cast(grip.get()) ||
                QorGripGridAssemblyManualGridGridlineDistance::cast(grip.get()));
    // The point on the wall that far along from the grip's foot, at its height.
    KyGePoint3d target;
    {
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
      const std::unique_ptr<KyDbCurve> baseline = wall->createCurve();
      KyGePoint3d foot = grip->gripPoint();
      // The grip may stand above the baseline. It is brought down to the baseline's height to find
      // its distance along it, and the target gets the grip's own height back, so that the move
      // has no part up or down.
      foot.z = 0;
      KyGePoint3d onCurve;
      double dist = 0.0, param = 0.0;
      ASSERT_EQ(baseline->getClosestPointTo(foot, onCurve), Kymo::eOk);
      ASSERT_EQ(baseline->getDistAtPoint(onCurve, dist), Kymo::eOk);
      // Adds the arc length to the distance from the baseline's start. A target off the end of the
      // curve has no parameter, and the assert would stop the case.
      ASSERT_EQ(baseline->getParamAtDist(dist + c.along, param), Kymo::eOk);
      ASSERT_EQ(baseline->getPointAtParam(param, target), Kymo::eOk);
      target.z = grip->gripPoint().z;
    }
    drag(id, *grip, target - grip->gripPoint());
    EXPECT_NEAR(c.read(*division(id)), c.expected, 1e-6);
    mOpen.reset();
    qorEndInplaceEdits(drawing(), false);
  }
}

// The grips say what a drag or click of them does; a gridline's grip says
// from where its gridline is measured.
TEST_F(QorGaEditGridGripsTest, EachGripSaysWhatItChanges)
{
  const struct {
    const char* name;
    std::unique_ptr<QorGeNestedGridDivision> (*make)();
    int grip;
    std::string expected;
  } cases[] = {
      {"the start offset", [] { return divideBy(3); }, 0, qorEdifexText(4521)},
      {"the end offset", [] { return divideBy(3); }, 1, qorEdifexText(4485)},
      {"adding a bay", [] { return divideBy(3); }, 2, qorEdifexText(4472)},
      {"removing a bay", [] { return divideBy(3); }, 3, qorEdifexText(4510)},
      {"a gridline from the start",
       [] {
         // The tip is made of two texts: 4496 takes in the one that names the base, 4498 for the
         // start, 4497 for the middle and 4495 for the end.
         return manualOf({{800, kFromStart}});
       },
       2, qorEdifexText(4496, qorEdifexText(4498))},
      {"a gridline from the middle",
       [] {
         return manualOf({{-300, kFromMiddle}});
       },
       2, qorEdifexText(4496, qorEdifexText(4497))},
      {"a gridline from the end",
       [] {
         return manualOf({{900, kFromEnd}});
       },
       2, qorEdifexText(4496, qorEdifexText(4495))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(c.make());
    const QorGripPointArray2 made = grips(id);
    ASSERT_GT(made.size(), std::size_t(c.grip));
    // Made into a string so that the texts are compared and not the addresses of two character
    // arrays.
    EXPECT_EQ(std::string(made[std::size_t(c.grip)]->toolTip(nullptr)), c.expected);
    qorEndInplaceEdits(drawing(), false);
  }
}

// Dragged so far back that the bay would have no size, the bay grip keeps
// the last size it showed, and that is what the drag's end writes.
TEST_F(QorGaEditGridGripsTest, ABaySizeDraggedBelowNothingKeepsTheLastOneShown)
{
  const KyDbObjectId id = wallWith(repeatOf(700));
  QorRefPtr<QorGrip> spacing = grips(id)[2];
  ASSERT_NE(QorGripGridAssemblyAutoGridBaySpacing::cast(spacing.get()), nullptr);
  const KyGeVector3d grow = spacing->xAxis();
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForWrite);
    spacing->dragStatus(wall.get(), 0);
    // 700 - 100 = 600 is valid and is shown. The next move would leave less than nothing, so 600
    // stays and is what the drag's end writes.
    spacing->applyGripMove(wall.get(), grow * -100.0);
    spacing->applyGripMove(wall.get(), grow * -800.0);
    spacing->dragStatus(wall.get(), 1);
  }
  EXPECT_NEAR(QorGeNestedGridDivisionRepeat::cast(division(id))->fixedCellSize(), 600.0, 1e-9);
}

// A window assembly (a curtain-wall unit's factory is the same, for its
// class) in the mode gets its division's grips and the grip that leaves the
// mode at its location; in a cell of another grid assembly it gets no leave
// grip, that assembly's grips lead out.
TEST_F(QorGaEditGridGripsTest, AWindowAssemblyLeavesTheModeUnlessItSitsInACell)
{
  QorGripFactoryGridAssemblyEditGridWindowAssembly assemblies;
  const struct {
    const char* name;
    const char* command;
    std::deque<std::string> answers;
    const KyRxClass* objectClass;
    QorGripFactory* factory;
    std::string leaveGrip;
  } cases[] = {
      {"a window assembly",
       "QorDoorWinAssemblyAdd",
       {"", "1000,-30000", "90", "3000,-30000", "", ""},
       QorDbWindowAssembly::desc(),
       &assemblies,
       "QorGripWindowAssemblyEditGrid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said = runCommand(c.command, c.answers);
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<KyDbEntity> e(it.objectId(), KyDbOpenMode::eForRead);
            e && e->isA() == c.objectClass)
          id = it.objectId();
    }
    ASSERT_FALSE(id.isNull()) << said;
    // Its plan shows no edge to pick: the mode entered on its first inner edge.
    int edges = 0;
    {
      KyDbOpenGuard<QorDbGridAssembly> object(id, KyDbOpenMode::eForRead);
      edges = object->assemblyImp()->edgeCount();
    }
    // Not every edge has to lead to a division, so the edges are tried in turn until one is being
    // edited. The assert after the loop catches an assembly where none did.
    for (int edge = 0; edge < edges && editedDivisionId(id) == 0; ++edge)
      qorGaEnterEditGrid(id, edge);
    ASSERT_NE(editedDivisionId(id), 0) << said;
    const auto made = [&] {
      KyDbOpenGuard<KyDbEntity> object(id, KyDbOpenMode::eForRead);
      QorGripPointArray2 grips;
      EXPECT_EQ(c.factory->createGrips(object.get(), 10.0, KyGeVector3d::kYAxis, grips), Kymo::eOk);
      return grips;
    };
    const QorGripPointArray2 free = made();
    const std::vector<std::string> names = kinds(free);
    ASSERT_GE(names.size(), 3u) << "offsets, the kind's grips and the leave grip";
    EXPECT_EQ(names.front(), kOffsetGrip);
    EXPECT_EQ(names.back(), c.leaveGrip);
    {
      KyDbOpenGuard<QorDbGeo> object(id, KyDbOpenMode::eForWrite);
      EXPECT_TRUE(free.back()->gripPoint().isEqualTo(object->location()));
      // The anchor alone makes the assembly count as one in a cell, with no curtain wall around it
      // in this drawing. The block closes the object again before the grips are asked for a second
      // time.
      ASSERT_EQ(object->setAnchor(std::make_unique<QorDbAnchorEntToGridAssembly>()), Kymo::eOk);
    }
    const std::vector<std::string> inCell = kinds(made());
    // Apart from the last grip, the list is the same as before, in the same order.
    EXPECT_EQ(inCell, std::vector<std::string>(names.begin(), names.end() - 1));
    // A curtain wall is not theirs.
    const KyDbObjectId wall = addWall(-40000);
    KyDbOpenGuard<KyDbEntity> other(wall, KyDbOpenMode::eForRead);
    QorGripPointArray2 none;
    EXPECT_EQ(c.factory->createGrips(other.get(), 10.0, KyGeVector3d::kYAxis, none),
              Kymo::eWrongObjectType);
    EXPECT_TRUE(none.empty());
    other.close();
    qorEndInplaceEdits(drawing(), false);
  }
}

TEST_F(QorGaEditGridGripsTest, TheGridDimensionGripsRedrawTheAssemblyAndChangeNothing)
{
  const KyDbObjectId id = addWall();
  const std::string before = recordOf(drawnDxf(), id);
  const KyRxClass* classes[] = {QorGripGridAssemblyGridDimensionBaseline::desc(),
                                QorGripGridAssemblyGridDimensionStart::desc()};
  for (const KyRxClass* made : classes) {
    SCOPED_TRACE(made->name());
    // Made by its class, as the grip framework makes one, it has no object to open.
    std::unique_ptr<KyRxObject> empty(made->create());
    auto* unplaced = dynamic_cast<QorGrip*>(empty.get());
    ASSERT_NE(unplaced, nullptr);
    EXPECT_EQ(unplaced->hotGrip(0), Kymo::eInvalidInput);
  }
  QorGripGridAssemblyGridDimensionBaseline baseline;
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    QorGripGridAssemblyGridDimensionStart start(&factory, wall.get());
    // Closed before the click, since redrawing the grid dimensions needs the assembly itself.
    wall.close();
    EXPECT_EQ(start.hotGrip(0), Kymo::eHandledGripClick);
  }
  EXPECT_EQ(recordOf(drawnDxf(), id), before);
  EXPECT_STREQ(baseline.toolTip(nullptr), "Refresh the grid dimensions");
}

/// An arc of radius 1000 about the origin from (1000, 0) a quarter round,
/// An arc of radius 1000 about the origin from (1000, 0) a quarter round,
/// counter-clockwise or, for `clockwise`, the other way.
QorGaArcDrag quarterArc(double baseAngle, bool atStart = false, bool clockwise = false)
{
  // The point at an angle on the circle of radius 1000, so an angle of 0.2 lies 200 of arc length
  // from (1000, 0).
  const auto on = [](double angle) {
    return KyGePoint3d(1000 * std::cos(angle), 1000 * std::sin(angle), 0);
  };
  QorGaArcDrag arc;
  arc.center = KyGePoint3d::kOrigin;
  arc.start = on(0);
  arc.end = on(clockwise ? -std::numbers::pi / 2 : std::numbers::pi / 2);
  arc.base = on(baseAngle);
  // The current point tells the rules how far the drag had come. With atStart it is as if the grip
  // had already been brought back to the arc's start.
  arc.current = atStart ? arc.start : arc.base;
  arc.radius = 1000;
  return arc;
}

TEST(QorGaArcDragDeltaTest, TheRulesGiveTheArcLengthDragged)
{
  const double quarter = std::numbers::pi / 2, r = 1000;
  // The drag is given as the straight move from the base to the point at that angle, as a pointer
  // would give it; the function under test has to turn it into an arc length.
  const auto towards = [](const QorGaArcDrag& arc, double angle) {
    return KyGePoint3d(1000 * std::cos(angle), 1000 * std::sin(angle), 0) - arc.base;
  };
  // With radius 1000, going from 0.2 to 0.5 radians gives 300. On the clockwise arc the angles
  // fall, yet away from the start still counts as positive under the reverse rule. Past the start,
  // a grip already on the start gives the whole way back, -400 from 0.4, and one that is not gives
  // 0.
  const struct {
    const char* name;
    double base, to;
    bool atStart;
    QorGaArcDragRule rule;
    double expected;
    bool clockwise = false;
  } cases[] = {
      {"forward along the arc", 0.2, 0.5, false, QorGaArcDragRule::kForwardA, 0.3 * r},
      {"forward, dragged back", 0.5, 0.2, false, QorGaArcDragRule::kForwardA, -0.3 * r},
      {"a clockwise arc, away from its start", -0.5, -0.8, false, QorGaArcDragRule::kReverseA,
       0.3 * r, true},
      {"a clockwise arc, towards its start", -0.5, -0.2, false, QorGaArcDragRule::kReverseA,
       -0.3 * r, true},
      {"past the start, on the start: back to it", 0.4, -0.3, true, QorGaArcDragRule::kForwardB,
       -0.4 * r},
      {"past the start, off it: nothing", 0.4, -0.3, false, QorGaArcDragRule::kForwardB, 0.0},
      {"past the end with the forward rule: nothing", 0.4, quarter + 0.5, false,
       QorGaArcDragRule::kForwardA, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorGaArcDrag arc = quarterArc(c.base, c.atStart, c.clockwise);
    // Starts at a value no case expects, so that a result of 0 is known to have been written and
    // not left over.
    double delta = 99.0;
    ASSERT_EQ(qorGaArcDragDelta(arc, towards(arc, c.to), c.rule, delta), Kymo::eOk);
    EXPECT_NEAR(delta, c.expected, 1e-6);
  }
  QorGaArcDrag onCentre = quarterArc(0.2);
  double delta = 0.0;
  // A point on the arc's centre has no angle, so no arc length can be told and the call is
  // refused.
  EXPECT_EQ(qorGaArcDragDelta(onCentre, KyGePoint3d::kOrigin - onCentre.base,
                              QorGaArcDragRule::kForwardA, delta),
            Kymo::eInvalidInput);
}

} // namespace
