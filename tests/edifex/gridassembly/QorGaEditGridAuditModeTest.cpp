// QorGaEditGridAuditModeTest.cpp - where the edits of edit-grid mode end up:
// a division saved as new for the grid of one cell, saved as new a second
// time, an own grid saved into a style with some of its overrides, the
// editor events that leave the mode, and a gridline added to a division.
#include <array>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "KyApLongTransaction.h"
#include "KyEdSelection.h"
#include "KyWinDriver.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGrid.h"
#include "QorGaEditGridRequests.h"
#include "QorGaEditedDivision.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorInplaceEditor.h"
#include "QorUiCmdGridAssembly.h"
#include "QorUiDlgGaGridDivEditSaveChanges.h"
#include "QorUiDlgGaSaveChanges.h"
#include "QorUiDlgSymbolName.h"

namespace {

// Follows an edit of a wall's grid division from entering edit-grid mode to where it ends up: in
// the style, in the wall's own grid, or nowhere. The tests share one path: add a wall, enter the
// mode by picking an edge, shift the edited division's start offset, then leave by a command or an
// editor event. While the mode is on the change sits in the wall's own component set, so tests
// compare that set or the laid-out cells with the style's set. Dialog answers are queued before
// the call that opens the dialog.
class QorGaEditGridAuditModeTest : public QorEdifexDocumentTest {
protected:
  using SaveSheet = QorUiDlgGaGridDivEditSaveChanges;

  // Some tests end with the mode still on, so what they requested is cleared before the document
  // goes.
  void TearDown() override
  {
    qorClearEditGridRequests();
    QorEdifexDocumentTest::TearDown();
  }
  /// A standard curtain wall 6000 long, 3000 high, following its style, along y = `y`.
  KyDbObjectId addWall(int y)
  {
    const std::string at = "," + std::to_string(y);
    runCommand("QorCurtainWallAdd",
               {"STyle", "Standard", "Height", "3000", "0" + at, "6000" + at, ""});
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Entities that do not open as a curtain wall are passed over, so something else added after
    // the wall cannot be taken for it. The id stays null if there is no wall.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        last = it.objectId();
    EXPECT_FALSE(last.isNull());
    return last;
  }
  // Commands take this form as the answer to a prompt for an object.
  static std::string handleOf(KyDbObjectId id) { return "#" + id.handle().text(); }
  /// A point on the first internal edge of a grid in one of the wall's cells.
  static std::string cellGridEdgeOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d ecs;
    wall->getEcs(ecs);
    const QorImpGridAssembly& imp = *wall->assemblyImp();
    for (int i = 0; i < imp.edgeCount(); ++i) {
      const QorGridAssemblyEdge* edge = imp.edgeAt(i);
      // A path of three entries marks an edge of a grid inside a cell. Edges without a curve are
      // skipped, as the point is taken from the curve.
      if (!edge || !edge->curve() || edge->indexPath().size() != 3 || !edge->isInternal())
        continue;
      KyGeInterval range;
      edge->curve()->getInterval(range);
      // The middle of the curve's interval keeps the point away from the ends, where other edges
      // meet.
      const KyGePoint2d m = edge->curve()->evalPoint((range.lowerBound() + range.upperBound()) / 2);
      // The layout is flat, with its y as the height, so (x, y) becomes (x, 0, y) in the wall's
      // own system. With an origin at (0,5000,0) and unturned axes, (1000,1500) is picked at
      // (1000,5000,1500).
      const KyGePoint3d p = KyGePoint3d(m.x, 0.0, m.y).transformBy(ecs);
      return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    }
    // This text would go to the command in place of a point; the tests notice by checking whether
    // the mode is on.
    return "no edge";
  }
  /// Enters the mode on the grid of one of the wall's cells; what was said.
  std::string enterCellGrid(KyDbObjectId id)
  {
    // An object still selected could be taken up by the command, and the two answers would then no
    // longer fit its prompts.
    kyedSSSetFirst(nullptr, nullptr);
    return runCommand("QorGridAssemblyEditGridDivision", {handleOf(id), cellGridEdgeOf(id)});
  }
  // The result is 0 if the editor has no division id to give.
  static std::uint16_t editedDivision(KyDbObjectId id)
  {
    std::uint16_t divisionId = 0;
    getGridEditorDivisionId(id, divisionId);
    return divisionId;
  }
  /// Gives the wall's edited division a start offset of `offset`.
  static void shiftEditedDivision(KyDbObjectId id, double offset)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall && wall->componentSet());
    // The division comes from the wall's own set, so the one of the same id in the style keeps its
    // offset until the edit is saved.
    QorGeNestedGridDivision* division = wall->componentSet()->divisionById(editedDivision(id));
    ASSERT_NE(division, nullptr);
    ASSERT_EQ(division->setStartOffset(offset), Kymo::eOk);
    // Without this the cells would still show the layout from before the shift.
    wall->setNeedsUpdate(true);
  }
  /// The boxes of the wall's laid-out cells, in their order.
  static std::vector<std::array<double, 4>> cellBoxes(KyDbObjectId id)
  {
    // The boxes are later compared for exact equality, so two results match only if the cells have
    // the same order and the same coordinates.
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    std::vector<std::array<double, 4>> boxes;
    const QorImpGridAssembly& imp = *wall->assemblyImp();
    for (int i = 0; i < imp.cellCount(); ++i)
      if (const QorGridAssemblyCell* cell = imp.cellAt(i))
        boxes.push_back({cell->minX(), cell->minY(), cell->maxX(), cell->maxY()});
    return boxes;
  }
  /// Leaves the mode saving the edited division as a new one of that name; what was said.
  std::string exitSavingAsNew(const std::string& name)
  {
    // The first OK accepts the name and the second closes the worksheet. The script must be queued
    // before the command runs, since the command opens both dialogs.
    KyWinScript()
        .dialog(SaveSheet::kTemplate)
        .click(SaveSheet::kSaveAsNewButton)
        .dialog(QorUiDlgSymbolName::kTemplate)
        .set(QorUiDlgSymbolName::kNameBox, name)
        .click(IDOK)
        .click(IDOK);
    return runCommand("QorGridAssemblyExitEditGrid", {});
  }
  static bool followsStyle(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // Both conditions are needed: the wall must refer to the style's definition and must not hold
    // a grid of its own any more.
    return wall->usesStyleDefinition() && !wall->gridDefinition();
  }
  static double styleStartOffset(KyDbObjectId id, std::uint16_t divisionId)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    const QorGeNestedGridDivision* division = style->componentSet()->divisionById(divisionId);
    // -1 stands for an id that the style's set does not have, which no offset set in these tests
    // can be mistaken for.
    return division ? division->startOffset() : -1.0;
  }
};

TEST_F(QorGaEditGridAuditModeTest, ACellsGridSavedAsNewKeepsTheWallAsEdited)
{
  const KyDbObjectId id = addWall(0);
  const std::string said = enterCellGrid(id);
  ASSERT_TRUE(qorGaIsInEditGridMode(id)) << said;
  shiftEditedDivision(id, 120.0);
  // Taken after the shift and before leaving the mode, so this is the layout the user last saw.
  const auto edited = cellBoxes(id);
  exitSavingAsNew("Wider start");
  ASSERT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(followsStyle(id));
  // The wall follows its style again, so equal boxes mean that the saved division reaches the same
  // grid as before and no other.
  EXPECT_EQ(cellBoxes(id), edited) << "the new division serves the grid that was edited";
}

TEST_F(QorGaEditGridAuditModeTest, ADivisionSavedAsNewAgainReplacesTheFirstAndSaysSo)
{
  const KyDbObjectId id = addWall(0);
  enterCellGrid(id);
  shiftEditedDivision(id, 120.0);
  const std::string first = exitSavingAsNew("First start");
  // The message is searched for without the first character of its text, so what stands at its
  // very beginning does not matter. A first save replaces nothing and must not print it.
  EXPECT_EQ(first.find(qorEdifexText(6267).substr(1)), std::string::npos) << first;
  std::uint16_t firstNew = 0;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // The wall is tied to the new division by a division override, which is why its style can
    // serve other walls unchanged.
    ASSERT_EQ(wall->assemblyImp()->divisionOverrideCount(), 1);
    firstNew = wall->assemblyImp()->divisionOverrideAt(0)->divisionId();
  }
  enterCellGrid(id);
  ASSERT_TRUE(qorGaIsInEditGridMode(id));
  EXPECT_EQ(editedDivision(id), firstNew) << "the mode edits the division the wall now uses";
  // Different from the first shift of 120, so the offset found in the style tells which of the two
  // divisions it belongs to.
  shiftEditedDivision(id, 240.0);
  const auto edited = cellBoxes(id);
  const std::string second = exitSavingAsNew("Second start");
  EXPECT_NE(second.find(qorEdifexText(6267).substr(1)), std::string::npos) << second;
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  // Two saves leave one override: the second points the grid at its own division and does not add
  // to the first.
  ASSERT_EQ(wall->assemblyImp()->divisionOverrideCount(), 1) << "the first one was replaced";
  const std::uint16_t secondNew = wall->assemblyImp()->divisionOverrideAt(0)->divisionId();
  // The helpers below open the wall by its id, so the test gives up its own hold on it first.
  wall.close();
  EXPECT_NE(secondNew, firstNew);
  EXPECT_DOUBLE_EQ(styleStartOffset(id, secondNew), 240.0);
  EXPECT_EQ(cellBoxes(id), edited);
}

TEST_F(QorGaEditGridAuditModeTest, EachChoiceTakesItsOwnKindOfOverrideIntoTheStyle)
{
  // The order is shared by these names, by the counts below and by kTakeChecks; the index taken is
  // used for all three.
  const char* const kinds[] = {"merges", "cell overrides", "edge overrides",
                               "edge-profile overrides", "division overrides"};
  const auto counts = [](auto& of) {
    return std::array<int, 5>{of.cellMergeCount(), of.cellOverrideCount(), of.edgeOverrideCount(),
                              of.edgeProfileOverrideCount(), of.divisionOverrideCount()};
  };
  int y = 0;
  for (int taken = 0; taken < 5; ++taken) {
    SCOPED_TRACE(kinds[taken]);
    const KyDbObjectId id = addWall(y += 5000);
    // The wall gets its own copy of the style's grid, so that there is something to save back.
    runCommand("QorGridAssemblyCopyFromStyle", {handleOf(id), ""});
    kyedSSSetFirst(nullptr, nullptr);
    std::array<int, 5> before{};
    {
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
      QorImpGridAssembly& imp = *wall->assemblyImp();
      // One override of each kind is put on the wall, so whichever box is ticked there is exactly
      // one to take.
      ASSERT_EQ(imp.addCellMerge(std::make_unique<QorGeNgCellMergeData>()), Kymo::eOk);
      ASSERT_EQ(imp.addCellOverride(std::make_unique<QorGeNgCellOverride>()), Kymo::eOk);
      ASSERT_EQ(imp.addEdgeOverride(std::make_unique<QorGeNgEdgeOverride>()), Kymo::eOk);
      ASSERT_EQ(imp.addEdgeProfileOverride(std::make_unique<QorGeNgEdgeProfileOverride>()),
                Kymo::eOk);
      ASSERT_EQ(imp.addDivisionOverride(std::make_unique<QorGeNgDivisionOverride>()), Kymo::eOk);
      KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
      // The five walls share one style, and what a round saves stays there. The counts are
      // therefore taken anew each time and the differences compared, not the totals.
      before = counts(*style);
    }
    KyWinScript()
        .dialog(QorUiDlgGaSaveChanges::kTemplate)
        .click(QorUiDlgGaSaveChanges::kTakeChecks[taken])
        .click(IDOK);
    runCommand("QorGridAssemblySaveChanges", {handleOf(id)});
    ASSERT_TRUE(followsStyle(id));
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    const std::array<int, 5> after = counts(*style);
    for (int kind = 0; kind < 5; ++kind)
      EXPECT_EQ(after[kind] - before[kind], kind == taken ? 1 : 0) << kinds[kind];
  }
}

TEST_F(QorGaEditGridAuditModeTest, TheGridEditorsEventsKeepOrDropTheEdits)
{
  const struct {
    const char* name;
    int event;
    bool asks;
  } cases[] = {
      {"event 1 keeps and asks where to", 1, true},
      {"event 3 keeps and asks where to", 3, true},
      {"event 2 drops the edits without a question", 2, false},
  };
  int y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addWall(y += 5000);
    enterCellGrid(id);
    ASSERT_TRUE(qorGaIsInEditGridMode(id));
    const std::uint16_t divisionId = editedDivision(id);
    // Read anew for each wall, because an edit that was kept changes the style for the next round.
    // If the rounds edit the same division and it starts at 0, the offsets after them are 75, 150
    // and again 150.
    const double styleBefore = styleStartOffset(id, divisionId);
    shiftEditedDivision(id, styleBefore + 75.0);
    if (c.asks) // kept into the style
      KyWinScript().dialog(SaveSheet::kTemplate).click(IDOK);
    // The handler returns true when it has dealt with the event, whether the edits were kept or
    // dropped.
    EXPECT_TRUE(qorGaOnGridEditorEvent(QorDbGridAssemblyGridEditor::desc(),
                                       QorDbCurtainWallLayout::desc(), c.event, id));
    EXPECT_FALSE(qorGaIsInEditGridMode(id));
    EXPECT_TRUE(followsStyle(id));
    EXPECT_DOUBLE_EQ(styleStartOffset(id, divisionId), c.asks ? styleBefore + 75.0 : styleBefore);
  }
}

TEST_F(QorGaEditGridAuditModeTest, AYesToTheKeepQuestionKeepsTheWallsOwnEditedGrid)
{
  const KyDbObjectId id = addWall(0);
  enterCellGrid(id);
  ASSERT_TRUE(qorGaIsInEditGridMode(id));
  const std::uint16_t divisionId = editedDivision(id);
  const double styleBefore = styleStartOffset(id, divisionId);
  shiftEditedDivision(id, styleBefore + 75.0);
  // Event 4 asks a plain yes-or-no question instead of opening the worksheet, so one queued answer
  // is enough.
  KyWinScript().answer("yes");
  EXPECT_TRUE(qorGaOnGridEditorEvent(QorDbGridAssemblyGridEditor::desc(),
                                     QorDbCurtainWallLayout::desc(), 4, id));
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  // Keeping the edits here means that the wall holds on to its own grid, so it no longer follows
  // the style.
  EXPECT_FALSE(followsStyle(id));
  EXPECT_DOUBLE_EQ(styleStartOffset(id, divisionId), styleBefore) << "the style is untouched";
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_NE(wall->componentSet(), nullptr);
  // The same id now has two offsets: the shifted one in the wall's set and the old one in the
  // style's.
  EXPECT_DOUBLE_EQ(wall->componentSet()->divisionById(divisionId)->startOffset(),
                   styleBefore + 75.0);
}

TEST_F(QorGaEditGridAuditModeTest, ANoToTheKeepQuestionGivesTheWallItsStyleBack)
{
  const KyDbObjectId id = addWall(0);
  enterCellGrid(id);
  ASSERT_TRUE(qorGaIsInEditGridMode(id));
  const std::uint16_t divisionId = editedDivision(id);
  const double styleBefore = styleStartOffset(id, divisionId);
  shiftEditedDivision(id, styleBefore + 75.0);
  // The same event as in the test above with the other answer, so the different outcome rests on
  // the answer alone.
  KyWinScript().answer("no");
  EXPECT_TRUE(qorGaOnGridEditorEvent(QorDbGridAssemblyGridEditor::desc(),
                                     QorDbCurtainWallLayout::desc(), 4, id));
  EXPECT_FALSE(qorGaIsInEditGridMode(id));
  EXPECT_TRUE(followsStyle(id)) << "the edits went with the wall's own grid";
  EXPECT_DOUBLE_EQ(styleStartOffset(id, divisionId), styleBefore) << "the style is untouched";
}

TEST_F(QorGaEditGridAuditModeTest, AReferenceEditInTheDrawingOffersTheGripToNoObject)
{
  const KyDbObjectId edited = addWall(0);
  enterCellGrid(edited);
  ASSERT_TRUE(qorGaIsInEditGridMode(edited));
  KyDbObjectIdArray ids;
  ids.push_back(edited);
  KyDbObjectId transaction;
  KyDbIdMapping map;
  KyApLongTransactionManager& transactions = *kyapLongTransactionManagerPtr();
  // Checking the wall out starts a reference edit that contains the very wall being edited in
  // place.
  ASSERT_EQ(transactions.checkOut(transaction, ids, drawing()->modelSpaceId(), map), Kymo::eOk);
  {
    // The block closes the wall before the transaction is aborted.
    KyDbOpenGuard<QorDbGridAssembly> wall(edited, KyDbOpenMode::eForRead);
    EXPECT_FALSE(qorIsEditGridGripAllowed(wall.get())) << "not even the object edited in place";
  }
  ASSERT_EQ(transactions.abortLongTransaction(transaction), Kymo::eOk);
  KyDbOpenGuard<QorDbGridAssembly> wall(edited, KyDbOpenMode::eForRead);
  // The mode was not left in between, so the edit of the grid itself does not stand in the way of
  // the grip.
  EXPECT_TRUE(qorIsEditGridGripAllowed(wall.get())) << "the reference edit is over";
}

TEST_F(QorGaEditGridAuditModeTest, AnAddedGridlineIsMeasuredFromTheDivisionsStart)
{
  const KyDbObjectId id = addWall(0);
  enterCellGrid(id);
  ASSERT_TRUE(qorGaIsInEditGridMode(id));
  const std::uint16_t divisionId = editedDivision(id);
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    QorGaComponentSet* set = wall->componentSet();
    for (int i = 0; i < set->divisionCount(); ++i)
      if (set->divisionAt(i)->id() == divisionId) {
        // An empty manual division takes the place of the edited one under its id, so the single
        // gridline counted at the end must be the one added. The block closes the wall before the
        // gridline is added by id.
        auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
        manual->setId(divisionId);
        ASSERT_EQ(set->replaceDivisionAt(i, std::move(manual)), Kymo::eOk);
      }
  }
  qorGaAddManualGridline(id, 900.0);
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  const auto* manual =
      QorGeNestedGridDivisionManual::cast(wall->componentSet()->divisionById(divisionId));
  ASSERT_NE(manual, nullptr);
  ASSERT_EQ(manual->edgeDefCount(), 1);
  // The reference and the offset belong together: 900 is the right place only when it is counted
  // from the start.
  EXPECT_EQ(manual->edgeDefAt(0)->reference(), QorGeNestedGridDivisionManualEdgeDef::kStart);
  EXPECT_DOUBLE_EQ(manual->edgeDefAt(0)->offset(), 900.0);
}

} // namespace
