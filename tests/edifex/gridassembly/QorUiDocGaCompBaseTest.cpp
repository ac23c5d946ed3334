// QorUiDocGaCompBaseTest.cpp - the component editor's document over a copy
// of the standard curtain-wall style: usage counts, names, the hints its
// views hear, creation, purge, the commit that alone changes the style, and
// the assignment names a second editor of the committed style finds taken.
#include "QorUiDocGaCompFixture.h"

namespace {

// Exercises the component editor's document through the fixture's two views: "sender" is passed in
// as the origin of a change, and "view" records the hints that others hear. Tests note a usage
// count, a name or a component count, make one change, and compare, so they don't depend on what
// the standard style happens to contain. Edits stay in the document's own copy until commit. Later
// tests pass components through the clipboard, between editors or with damaged bytes, and purge
// unused ones through a callback or the scripted dialog.
TEST_F(QorUiDocGaCompBaseTest, UsageCountsFollowTheGridAndIgnoreStrangers)
{
  ASSERT_GT(set().infillCount(), 0);
  // The standard style's cells take their infill from the nested grid's default cell.
  const QorGeNestedGridDef* nested = defaultCell().nestedGrid();
  // The route to a used infill is two levels deep: the grid's default cell holds a nested grid,
  // and the default cell of that one names the infill.
  ASSERT_NE(nested, nullptr);
  const QorGeNestedGridInfillDef* used =
      set().infillById(nested->defaultCellAssignment()->infillId());
  ASSERT_NE(used, nullptr);
  const int before = doc.usageCount(used);
  EXPECT_GE(before, 1) << "a cell uses this infill";
  EXPECT_GE(doc.usageCount(set().divisionById(nested->divisionId())), 1);
  QorGeNestedGridInfillDef stranger;
  // Release comes before add on purpose: neither call may create an entry for an infill the
  // document doesn't know, nor leave a negative count behind.
  doc.releaseUsage(&stranger);
  doc.addUsage(&stranger);
  EXPECT_EQ(doc.usageCount(&stranger), 0) << "a component never registered is not counted";
  // Null is accepted and must leave the existing counts alone.
  doc.releaseUsage(nullptr);
  EXPECT_EQ(doc.usageCount(used), before);
  // A new component belongs to the set before anything uses it, so it starts at 0 and is at once a
  // candidate for purging.
  QorGeNestedGridInfillDef* fresh = doc.newInfill(nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(doc.usageCount(fresh), 0);
  EXPECT_FALSE(doc.isUsed(fresh));
  EXPECT_TRUE(doc.hasUnusedComponents({kQorGaCompInfill}));
  // The fresh infill is unused, yet it isn't reported here, because neither the grid kind nor 9 is
  // a kind whose components are counted.
  EXPECT_FALSE(doc.hasUnusedComponents({kQorGaCompGrid, 9})) << "other kinds are skipped";
}

// One replacement of a cell's content, from an infill or a grid to an infill or a grid, and the
// hint expected for it. A hint of 0 means the views hear nothing, and the code isn't looked at
// then.
struct CellContentCase {
  const char* name;
  bool fromGrid;
  bool toGrid;
  int hint;
  int code;
};

class QorUiDocGaCellContentTest : public QorUiDocGaCompBaseTest,
                                  public ::testing::WithParamInterface<CellContentCase> {};

TEST_P(QorUiDocGaCellContentTest, ReplacingACellsContentTellsTheViewsAndMovesTheCounts)
{
  const CellContentCase& c = GetParam();
  QorGeNgCellAssignment& cell = defaultCell();
  const std::uint16_t infillId = set().infillAt(0)->id();
  // Puts the cell into the starting state of the case first, whatever the standard style had in
  // it.
  if (c.fromGrid)
    ASSERT_TRUE(doc.setCellContent(&sender, &cell, gridCell().get()));
  else
    ASSERT_TRUE(doc.setCellContent(&sender, &cell, infillCell(infillId).get()));
  // Kept as an address to compare with the hint; the grid may be gone after the replacement, so it
  // mustn't be read through this pointer later.
  const QorGeNestedGridDef* oldGrid = cell.nestedGrid();
  const QorGeNestedGridDivision* division = set().divisionAt(0);
  const int divisionUses = doc.usageCount(division);
  // Drops the hints of the preparing call, so what is heard below comes from the replacement
  // alone. The sender's list isn't cleared, as it should have stayed empty through both calls.
  view.heard_.clear();
  std::unique_ptr<QorGeNgCellAssignment> source = c.toGrid ? gridCell() : infillCell(infillId);
  ASSERT_TRUE(doc.setCellContent(&sender, &cell, source.get()));
  EXPECT_TRUE(sender.heard_.empty()) << "the sender hears nothing of its own changes";
  if (c.hint == 0) {
    EXPECT_TRUE(view.heard_.empty());
  } else {
    ASSERT_EQ(view.heard_.size(), 1u);
    EXPECT_EQ(view.heard_[0].hint, c.hint);
    EXPECT_EQ(view.heard_[0].code, c.code);
    if (c.hint == QorUiDocGaCompBase::kHintGridReplaced) {
      EXPECT_EQ(view.heard_[0].first, oldGrid);
      // The hint names the grid now in the cell, which the document copied from the source.
      EXPECT_EQ(view.heard_[0].second, cell.nestedGrid());
    } else {
      EXPECT_EQ(view.heard_[0].first, &grid()) << "the grid holding the cell";
    }
  }
  // A grid cell uses the first division once. Infill to grid therefore adds 1, grid to infill
  // takes 1 away, and grid to grid gives 0 + 1 - 1 and leaves the count as it was.
  const int expectedDivisionUses = divisionUses + int(c.toGrid) - int(c.fromGrid);
  EXPECT_EQ(doc.usageCount(division), expectedDivisionUses);
}

// Hint 10 goes out when a grid appears (code 1) or disappears (code 2), and hint 9 when one grid
// takes the place of another.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaCellContentTest,
    ::testing::Values(CellContentCase{"InfillToGridAddsTheGrid", false, true, 10, 1},
                      CellContentCase{"GridToGridReplacesIt", true, true, 9, 0},
                      CellContentCase{"GridToInfillRemovesTheGrid", true, false, 10, 2},
                      CellContentCase{"InfillToInfillSaysNothing", false, false, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaCompBaseTest, ACellGivenAnInfillLeavesItsGridAsTheDefaultForNewCells)
{
  QorGeNgCellAssignment& cell = defaultCell();
  const QorGeNestedGridDef* held = cell.nestedGrid();
  ASSERT_NE(held, nullptr);
  // Read before the call, since the cell gives up this grid and "held" may not be used afterwards.
  const std::uint16_t division = held->divisionId();
  const std::uint16_t infill = set().infillAt(0)->id();
  ASSERT_TRUE(doc.setCellInfill(&cell, infill));
  EXPECT_EQ(cell.nestedGrid(), nullptr);
  EXPECT_EQ(cell.infillId(), infill);
  EXPECT_EQ(doc.defaultInfillId(), infill);
  ASSERT_NE(doc.defaultNestedGrid(), nullptr) << "the grid the cell held, copied";
  EXPECT_EQ(doc.defaultNestedGrid()->divisionId(), division);
  // Without a cell there is nothing to change, and the call reports failure.
  EXPECT_FALSE(doc.setCellInfill(nullptr, infill));
}

TEST_F(QorUiDocGaCompBaseTest, ARefusedCellContentLeavesEveryCount)
{
  QorGeNgCellAssignment& cell = defaultCell();
  const QorGeNestedGridDivision* used = set().divisionById(cell.nestedGrid()->divisionId());
  const int before = doc.usageCount(used);
  ASSERT_GE(before, 1);
  // An infill definition is no cell assignment, so the document has to turn it down by its class.
  QorGeNestedGridInfillDef notACell;
  EXPECT_FALSE(doc.setCellContent(&sender, &cell, &notACell));
  EXPECT_FALSE(doc.setCellContent(&sender, nullptr, infillCell(1).get()));
  // The refusal must come before the old content's uses are released; otherwise the count would
  // drop though the cell kept its grid.
  EXPECT_EQ(doc.usageCount(used), before);
  EXPECT_TRUE(view.heard_.empty());
}

TEST_F(QorUiDocGaCompBaseTest, RenamingFreesTheOldNameAndTellsEveryViewButTheSender)
{
  QorGeNestedGridInfillDef* infill = set().infillAt(0);
  // A copy, because the rename overwrites the name that the hint has to report as the old one.
  const std::string oldName = infill->name();
  ASSERT_FALSE(oldName.empty());
  ASSERT_EQ(doc.renameInfill(&sender, infill, "Glazing"), Kymo::eOk);
  EXPECT_EQ(infill->name(), "Glazing");
  EXPECT_TRUE(sender.heard_.empty());
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, QorUiDocGaCompBase::kHintInfillRenamed);
  EXPECT_EQ(view.heard_[0].oldName, oldName);
  EXPECT_EQ(view.heard_[0].newName, "Glazing");
  QorUniqueNameValidator& names = *doc.validatorForKind(kQorGaCompInfill);
  // The validator ignores case when it looks for a name in use, while the lookup by name further
  // down doesn't: "GLAZING" is taken, yet "glazing" finds no component and gives 0.
  EXPECT_TRUE(names.contains("GLAZING"));
  EXPECT_FALSE(names.contains(oldName));
  EXPECT_EQ(doc.componentIdByName(kQorGaCompInfill, "Glazing"), infill->id());
  EXPECT_EQ(doc.componentIdByName(kQorGaCompInfill, "glazing"), 0) << "names match exactly";
}

TEST_F(QorUiDocGaCompBaseTest, AnEdgeIsRenamedInTheScopeOfItsOwnKind)
{
  ASSERT_GT(set().boundaryEdgeCount(), 0);
  ASSERT_GT(set().internalEdgeCount(), 0);
  QorGeNestedGridEdgeDef* boundary = set().boundaryEdgeAt(0);
  ASSERT_EQ(doc.renameEdge(&sender, boundary, "Sill"), Kymo::eOk);
  // Boundary and internal edges keep separate name lists, so "Sill" stays free for an internal
  // edge.
  EXPECT_TRUE(doc.validatorForKind(kQorGaCompBoundaryEdge)->contains("Sill"));
  EXPECT_FALSE(doc.validatorForKind(kQorGaCompInternalEdge)->contains("Sill"));
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintEdgeRenamed);
}

TEST_F(QorUiDocGaCompBaseTest, ValidatorsAnswerByKindAndImageType)
{
  // Neither "all kinds" nor 6 stands for one kind with its own names, so there is no validator to
  // give.
  EXPECT_EQ(doc.validatorForKind(kQorGaCompAll), nullptr);
  EXPECT_EQ(doc.validatorForKind(6), nullptr);
  EXPECT_EQ(doc.validatorForImageType(14), nullptr);
  EXPECT_EQ(doc.validatorForImageType(23), nullptr);
  // Pointers are compared: an image type has to lead to the same validator as its kind, since a
  // second object would have its own list of names.
  EXPECT_EQ(doc.validatorForImageType(1), doc.validatorForKind(kQorGaCompGrid));
  EXPECT_EQ(doc.validatorForImageType(11), doc.validatorForKind(kQorGaCompDivision));
  EXPECT_EQ(doc.validatorForImageType(13), doc.validatorForKind(kQorGaCompInfill));
  EXPECT_EQ(doc.validatorForImageType(16), doc.validatorForKind(kQorGaCompInternalEdge));
}

TEST_F(QorUiDocGaCompBaseTest, NewComponentsTakeFreeNamesAndFreshIds)
{
  const int infills = set().infillCount();
  QorGeNestedGridInfillDef* first = doc.newInfill(nullptr);
  // Made after the pattern of the first, but the name can't be copied along with the rest, as
  // names are unique within a kind.
  QorGeNestedGridInfillDef* second = doc.newInfill(first);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first->name(), second->name());
  EXPECT_NE(first->id(), second->id());
  EXPECT_EQ(set().infillCount(), infills + 2);
  EXPECT_TRUE(doc.validatorForKind(kQorGaCompInfill)->contains(second->name()));
  QorGeNestedGridDivision* division = doc.newDivision(nullptr);
  ASSERT_NE(division, nullptr);
  // With no pattern given, a new division is a repeating one.
  EXPECT_NE(dynamic_cast<QorGeNestedGridDivisionRepeat*>(division), nullptr);
  EXPECT_NE(doc.newComponentOfKind(kQorGaCompInternalEdge, nullptr), nullptr);
  // Grids aren't components of the set, so this call can't make one.
  EXPECT_EQ(doc.newComponentOfKind(kQorGaCompGrid, nullptr), nullptr);
  EXPECT_EQ(doc.newComponentOfKind(6, nullptr), nullptr);
  EXPECT_TRUE(view.heard_.empty()) << "the caller shows a new component itself";
}

TEST_F(QorUiDocGaCompBaseTest, DeletingAComponentFreesItsNameAndItsEntry)
{
  QorGeNestedGridInfillDef* infill = doc.newInfill(nullptr);
  ASSERT_NE(infill, nullptr);
  // Copied now, because the infill no longer exists when its name is looked up below.
  const std::string name = infill->name();
  // Both refusals leave the infill alive, which the successful call after them relies on.
  EXPECT_FALSE(doc.deleteComponent(&sender, infill, kQorGaCompDivision)) << "wrong kind";
  EXPECT_FALSE(doc.deleteComponent(&sender, infill, 7));
  ASSERT_TRUE(doc.deleteComponent(&sender, infill, kQorGaCompInfill));
  // The lookup gives 0 for a name no component has, and no infill has the id 0.
  EXPECT_EQ(set().infillById(doc.componentIdByName(kQorGaCompInfill, name)), nullptr);
  EXPECT_FALSE(doc.validatorForKind(kQorGaCompInfill)->contains(name));
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, QorUiDocGaCompBase::kHintInfillDeleted);
  EXPECT_EQ(view.heard_[0].first, infill) << "only the address, to recognise it by";
}

TEST_F(QorUiDocGaCompBaseTest, EdgeAssignmentsCountTheEdgeOfTheirOwnKind)
{
  const QorGeNestedGridEdgeDef* internal = set().internalEdgeAt(0);
  const QorGeNestedGridEdgeDef* boundary = set().boundaryEdgeAt(0);
  const int internalUses = doc.usageCount(internal);
  const int boundaryUses = doc.usageCount(boundary);
  QorGeNgEdgeAssignment* added = doc.addInternalEdgeAssignment(&grid(), nullptr);
  ASSERT_NE(added, nullptr);
  // Given no assignment to copy, a new one takes the first edge of its kind.
  EXPECT_EQ(added->edgeDefId(), internal->id());
  EXPECT_EQ(doc.usageCount(internal), internalUses + 1);
  // The source given here is of the other kind. Copying it would put an internal edge's id on a
  // boundary assignment, so the source is ignored and the first boundary edge is used.
  QorGeNgEdgeAssignment* sill = doc.addBoundaryEdgeAssignment(&grid(), added);
  ASSERT_NE(sill, nullptr);
  EXPECT_EQ(sill->edgeDefId(), boundary->id()) << "an internal-edge assignment is not cloned";
  EXPECT_EQ(doc.usageCount(boundary), boundaryUses + 1);
  EXPECT_NE(sill->name(), added->name());
  // Deleting gives back the use that the assignment held; "added" is dead from here on.
  ASSERT_TRUE(doc.deleteAssignment(&sender, &grid(), added));
  EXPECT_EQ(doc.usageCount(internal), internalUses);
  EXPECT_EQ(doc.usageCount(boundary), boundaryUses + 1);
  // Belongs to no grid, so it must be refused before any count is touched.
  QorGeNgEdgeAssignment stranger;
  EXPECT_FALSE(doc.deleteAssignment(&sender, &grid(), &stranger)) << "not in the grid";
  EXPECT_EQ(doc.usageCount(internal), internalUses);
}

TEST_F(QorUiDocGaCompBaseTest, ACellAssignmentCountsItsInfillAndIsRemovedWithItsGrid)
{
  const QorGeNestedGridDivision* division = set().divisionAt(0);
  const int divisionUses = doc.usageCount(division);
  // The source's grid is copied with the cell, and the copy uses the division once more.
  QorGeNgCellAssignment* cell = doc.addCellAssignment(&grid(), gridCell().get());
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->nestedGrid(), nullptr);
  // Taken by value, since the nested grid goes when its cell is deleted.
  const std::string gridName = cell->nestedGrid()->name();
  EXPECT_FALSE(gridName.empty()) << "the copied grid gets a name of its own";
  EXPECT_TRUE(doc.isGridNameUsed(gridName));
  EXPECT_TRUE(doc.isAssignmentNameUsed(cell->name()));
  EXPECT_EQ(doc.usageCount(division), divisionUses + 1);
  // One call has to undo everything the add did: the division's use, the grid's name, and the
  // views' knowledge of the grid.
  ASSERT_TRUE(doc.deleteAssignment(&sender, &grid(), cell));
  EXPECT_EQ(doc.usageCount(division), divisionUses);
  EXPECT_FALSE(doc.isGridNameUsed(gridName));
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintGridStatus);
  EXPECT_EQ(view.heard_.back().code, QorUiDocGaCompBase::CGridStatusChange::kRemoved);
}

TEST_F(QorUiDocGaCompBaseTest, AGridStatusWithoutANestedGridSendsNothing)
{
  doc.notifyGridStatusChange(&sender, nullptr, &grid(), 1);
  EXPECT_TRUE(view.heard_.empty());
}

TEST_F(QorUiDocGaCompBaseTest, PurgeDeletesOnlyWhatTheUserConfirms)
{
  QorGeNestedGridInfillDef* spare = doc.newInfill(nullptr);
  QorGeNestedGridDivision* division = doc.newDivision(nullptr);
  ASSERT_NE(spare, nullptr);
  ASSERT_NE(division, nullptr);
  // Ids and names are noted before the purge, which destroys both objects.
  const std::uint16_t spareId = spare->id();
  // The purge deletes the division: its name is read before.
  const std::string divisionName = division->name();
  const int infills = set().infillCount();
  unsigned caption = 0;
  // The callback stands in for the dialog: it gets the list of entries to edit and a caption id,
  // and false means the user cancelled.
  const auto cancel = [&](std::vector<QorUiDocGaCompBase::Pair>&, unsigned c, unsigned) {
    caption = c;
    return false;
  };
  EXPECT_EQ(doc.purgeUnused(&sender, {kQorGaCompInfill}, cancel), 0);
  // The caption depends on what is purged: 4382 for infills alone, 4380 below for infills and
  // divisions together.
  EXPECT_EQ(caption, 4382u);
  EXPECT_EQ(set().infillCount(), infills) << "Cancel purges nothing";
  std::vector<std::string> offered;
  const auto confirm = [&](std::vector<QorUiDocGaCompBase::Pair>& entries, unsigned c, unsigned) {
    caption = c;
    // Names are copied out because the entries' components are deleted as soon as this returns.
    for (const auto& entry : entries)
      offered.push_back(entry.name);
    return true;
  };
  // At least two, not exactly two: the standard style may bring unused components of its own.
  EXPECT_GE(doc.purgeUnused(&sender, {kQorGaCompInfill, kQorGaCompDivision}, confirm), 2);
  EXPECT_EQ(caption, 4380u);
  EXPECT_NE(std::ranges::find(offered, divisionName), offered.end());
  EXPECT_EQ(set().infillById(spareId), nullptr);
  EXPECT_FALSE(doc.hasUnusedComponents({kQorGaCompInfill, kQorGaCompDivision}));
  bool asked = false;
  // The purge above left no unused infill, so the callback mustn't run at all.
  EXPECT_EQ(doc.purgeUnused(&sender, {kQorGaCompInfill},
                            [&](auto&, unsigned, unsigned) {
                              asked = true;
                              return true;
                            }),
            0);
  EXPECT_FALSE(asked) << "nothing unused: nothing to ask";
}

TEST_F(QorUiDocGaCompBaseTest, OnlyACommitChangesTheStyleAndItComesBackFromQdfAndDxf)
{
  const std::string before = dxfText();
  QorGeNestedGridInfillDef* infill = set().infillAt(0);
  ASSERT_EQ(doc.renameInfill(&sender, infill, "Spandrel"), Kymo::eOk);
  ASSERT_NE(doc.addInternalEdgeAssignment(&grid(), nullptr), nullptr);
  // The DXF text of the stored style is the same as before, although the document's copy has
  // changed.
  EXPECT_EQ(dxfText(), before) << "the edit works on a copy";
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  for (const char* kind : {".qdf", ".dxf"}) {
    KyDbObjectId id;
    // The database is declared before the guard, so the style is closed before the database that
    // holds it is destroyed.
    const std::unique_ptr<KyDbDatabase> copy = savedAndReadBack(kind, styleId, id);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(style) << kind;
    EXPECT_EQ(style->componentSet()->infillAt(0)->name(), "Spandrel") << kind;
    EXPECT_EQ(style->gridDefinition()->internalEdgeAssignmentCount(),
              grid().internalEdgeAssignmentCount())
        << kind;
  }
}

TEST_F(QorUiDocGaCompBaseTest, AnotherEditorOfTheStyleKeepsTheNamesOfItsEdgeAssignmentsTaken)
{
  QorGeNgEdgeAssignment* boundary = doc.addBoundaryEdgeAssignment(&grid(), nullptr);
  QorGeNgEdgeAssignment* internal = doc.addInternalEdgeAssignment(&grid(), nullptr);
  ASSERT_TRUE(boundary && internal);
  // The names are set on the assignments themselves, and the commit carries them into the style,
  // where the second editor has to find them when it attaches.
  ASSERT_EQ(boundary->setName("Sill Edge"), Kymo::eOk);
  ASSERT_EQ(internal->setName("Mullion Edge"), Kymo::eOk);
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  QorUiDocGaStyleComponents second;
  ASSERT_TRUE(second.attach(styleId));
  for (const char* name : {"Sill Edge", "Mullion Edge"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(second.isAssignmentNameUsed(name)) << "a new assignment can't repeat it";
  }
  // A name nobody gave has to stay free, or a validator that says yes to everything would pass.
  EXPECT_FALSE(second.isAssignmentNameUsed("Transom Edge"));
}

TEST_F(QorUiDocGaCompBaseTest, CopiedComponentsPasteIntoASecondEditorAsEqualValues)
{
  QorGeNestedGridInfillDef* infill = doc.newInfill(set().infillAt(0));
  ASSERT_NE(infill, nullptr);
  ASSERT_EQ(infill->setOffset(12.5), Kymo::eOk);
  ASSERT_EQ(doc.renameInfill(&sender, infill, "Tinted Glass"), Kymo::eOk);
  // Puts the infills on the clipboard. The source document has to stay open until the paste,
  // because a paste from a closed editor is refused.
  ASSERT_TRUE(doc.transferComponentsOfKind(&sender, kQorGaCompInfill, 1));
  QorUiDocGaStyleComponents second;
  // Nothing was committed, so this editor starts from the style without "Tinted Glass"; the name
  // is free there and the pasted infill can keep it.
  ASSERT_TRUE(second.attach(styleId));
  const int infills = second.componentSet()->infillCount();
  ASSERT_TRUE(second.pasteComponents(nullptr, kQorGaCompInfill));
  // The whole list of infills was copied, so the count grows by the source's full count and not by
  // one.
  EXPECT_EQ(second.componentSet()->infillCount(), infills + set().infillCount());
  const std::uint16_t pastedId = second.componentIdByName(kQorGaCompInfill, infill->name());
  const QorGeNestedGridInfillDef* pasted = second.componentSet()->infillById(pastedId);
  ASSERT_NE(pasted, nullptr) << "a name free in the second editor is kept";
  // Equal in value but a separate object: the two documents mustn't share a component.
  EXPECT_NE(pasted, infill);
  EXPECT_EQ(pasted->offset(), 12.5);
  EXPECT_EQ(pasted->kind(), infill->kind());
  EXPECT_EQ(second.usageCount(pasted), 0);
  EXPECT_EQ(set().infillCount(), infills + 1) << "the source is left as it was";
}

TEST_F(QorUiDocGaCompBaseTest, InternalEdgesPastedOnBoundaryEdgesBecomeBoundaryEdges)
{
  ASSERT_TRUE(doc.transferComponentsOfKind(&sender, kQorGaCompInternalEdge, 1));
  const int boundary = set().boundaryEdgeCount();
  const int internal = set().internalEdgeCount();
  ASSERT_TRUE(doc.pasteComponents(&sender, kQorGaCompBoundaryEdge));
  // With, say, 2 boundary and 3 internal edges this expects 5 boundary edges, and the 3 internal
  // ones stay: the paste converts copies.
  EXPECT_EQ(set().boundaryEdgeCount(), boundary + internal);
  EXPECT_EQ(set().internalEdgeCount(), internal);
  ASSERT_FALSE(view.heard_.empty());
  // This hint differs from an ordinary paste, so views can tell that the edges changed their kind.
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintBoundaryFromInternal);
}

struct BadClipCase {
  const char* name;
  /// Turns a good record into the bad one.
  void (*spoil)(std::vector<BYTE>& bytes);
};

class QorUiDocGaBadClipTest : public QorUiDocGaCompBaseTest,
                              public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(QorUiDocGaBadClipTest, ARecordThatDoesNotHoldIsRefusedAndNothingChanges)
{
  // Starts from a record that would paste, with the set's own infills, so that the one spoiled
  // part is the reason for the refusal.
  QorUiGaCompDropDataArray data;
  for (int i = 0; i < set().infillCount(); ++i)
    data.add(QorUiGaCompDropData(set().infillAt(i), set().infillAt(i)->id(),
                                 QorUiGaCompDropData::kInfill));
  std::vector<BYTE> bytes = data.bytes();
  GetParam().spoil(bytes);
  putClipBytes(bytes);
  const int infills = set().infillCount();
  // Makes sure that the single message counted below comes from the paste.
  view.heard_.clear();
  // The count has to hold as well: a paste that took the good entries before it met the bad one
  // would fail here.
  EXPECT_FALSE(doc.pasteComponents(&sender, kQorGaCompInfill));
  EXPECT_EQ(set().infillCount(), infills);
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, QorUiDocGaCompBase::kHintMessage) << "and says why";
}

// The cases cut the block short, change the count, or break an entry. Setting the high bit in b[7]
// makes the count negative, a 0x7F in b[6] claims far more entries than follow, and the bytes from
// 8 on belong to the first entry's address. Eight zero bytes are a record with no entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaBadClipTest,
    ::testing::Values(BadClipCase{"TruncatedBlock",
                                  [](std::vector<BYTE>& b) { b.resize(b.size() - 3); }},
                      BadClipCase{"HeaderOnly", [](std::vector<BYTE>& b) { b.resize(6); }},
                      BadClipCase{"NegativeCount", [](std::vector<BYTE>& b) { b[7] = 0x80; }},
                      BadClipCase{"HugeCount", [](std::vector<BYTE>& b) { b[6] = 0x7F; }},
                      BadClipCase{"ForeignAddress",
                                  [](std::vector<BYTE>& b) {
                                    b[8] = 0xEF;
                                    b[9] = 0xBE;
                                    b[10] = 0xAD;
                                    b[11] = 0xDE;
                                  }},
                      BadClipCase{"EmptyRecord", [](std::vector<BYTE>& b) { b.assign(8, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaCompBaseTest, AComponentOfAClosedEditorIsNotPasted)
{
  {
    // The block ends this editor's life while its record stays on the clipboard, with addresses of
    // components that no longer exist.
    QorUiDocGaStyleComponents gone;
    ASSERT_TRUE(gone.attach(styleId));
    ASSERT_TRUE(gone.transferComponentsOfKind(nullptr, kQorGaCompDivision, 1));
  }
  const int divisions = set().divisionCount();
  // The paste has to find out that no open editor owns the address before it reads through it.
  EXPECT_FALSE(doc.pasteComponents(&sender, kQorGaCompDivision));
  EXPECT_EQ(set().divisionCount(), divisions);
}

TEST_F(QorUiDocGaCompBaseTest, ADeletedComponentIsNotPasted)
{
  QorGeNestedGridDivision* division = doc.newDivision(nullptr);
  ASSERT_NE(division, nullptr);
  QorUiGaCompDropDataArray data;
  // The record is made while the division still exists and goes stale with the deletion below.
  data.add(QorUiGaCompDropData(division, division->id(), QorUiGaCompDropData::kDivision));
  putClipBytes(data.bytes());
  ASSERT_TRUE(doc.deleteComponent(&sender, division, kQorGaCompDivision));
  const int divisions = set().divisionCount();
  // The document itself is still open here, so it isn't enough to check the editor; the component
  // has to be found in it.
  EXPECT_FALSE(doc.pasteComponents(&sender, kQorGaCompDivision));
  EXPECT_EQ(set().divisionCount(), divisions);
}

TEST_F(QorUiDocGaCompBaseTest, ThePurgeDialogRemovesOnlyTheEntriesLeftTicked)
{
  QorGeNestedGridInfillDef* kept = doc.newInfill(nullptr);
  QorGeNestedGridInfillDef* purged = doc.newInfill(nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(purged, nullptr);
  const std::uint16_t keptId = kept->id();
  const std::uint16_t purgedId = purged->id();
  // Gathers and sorts the entries as the purge will offer them, to learn which row of the list
  // shows the infill to keep.
  std::vector<QorUiDocGaCompBase::Pair> entries;
  doc.collectUnused({kQorGaCompInfill}, entries);
  std::sort(entries.begin(), entries.end());
  // Found by address, since the name given to it isn't known here.
  const auto row = std::ranges::find_if(entries, [&](const auto& e) { return e.object == kept; });
  ASSERT_NE(row, entries.end());
  // The driver counts failures for the whole program: only this test's count.
  const int failedBefore = KyWinDriver::instance().failures();
  KyWinScript().dialog(QorUiDlgGaCompPurge::kTemplate);
  // Unticks by position: if the kept infill sorts second, this sends "#1". It goes through the
  // same queue as the script's steps, so it has to be queued between naming the dialog and
  // clicking OK.
  KyWinDriver::instance().queue({"check", std::to_string(QorUiDlgGaCompPurge::kCheckList),
                                 "#" + std::to_string(row - entries.begin()), "off"});
  KyWinScript().click(IDOK);
  // At least one, as the style may have unused infills of its own, which stay ticked and go too.
  EXPECT_GE(doc.purgeUnused(&sender, {kQorGaCompInfill}, qorGaPurgeDialogChoice(nullptr)), 1);
  EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore);
  EXPECT_NE(set().infillById(keptId), nullptr) << "unticked: kept";
  EXPECT_EQ(set().infillById(purgedId), nullptr);
}

TEST_F(QorUiDocGaCompBaseTest, CancelInThePurgeDialogPurgesNothing)
{
  ASSERT_NE(doc.newDivision(nullptr), nullptr);
  const int divisions = set().divisionCount();
  KyWinScript().dialog(QorUiDlgGaCompPurge::kTemplate).click(IDCANCEL);
  EXPECT_EQ(doc.purgeUnused(&sender, {kQorGaCompDivision}, qorGaPurgeDialogChoice(nullptr)), 0);
  EXPECT_EQ(set().divisionCount(), divisions);
}

TEST(QorUiGaCompDropDataTest, AnObjectOfTheWrongClassLeavesAnEmptyRecord)
{
  QorGeNestedGridInfillDef infill;
  // The object's class is checked against the kind asked for. When they disagree, the kind and the
  // id are dropped along with the object, so no half-filled record goes around.
  const QorUiGaCompDropData wrong(&infill, 4, QorUiGaCompDropData::kBoundaryEdge);
  EXPECT_EQ(wrong.object(), nullptr);
  EXPECT_EQ(wrong.kind(), 0);
  EXPECT_EQ(wrong.id(), 0);
  // The lowest bit marks the default component and is no part of the kind, so is() must still
  // recognise an infill.
  const QorUiGaCompDropData marked(&infill, 4, QorUiGaCompDropData::kInfill | 1);
  EXPECT_TRUE(marked.isDefault());
  EXPECT_TRUE(marked.is(QorUiGaCompDropData::kInfill));
  const QorUiGaCompDropData target(nullptr, 0, QorUiGaCompDropData::kDivision);
  EXPECT_EQ(target.kind(), QorUiGaCompDropData::kDivision) << "a target is a kind alone";
  // is() needs an object as well as the kind, so a bare target doesn't count as a division.
  EXPECT_FALSE(target.is(QorUiGaCompDropData::kDivision));
}

// The comparison is tried both ways round; false both ways means that neither pair sorts before
// the other.
struct NamePairCase {
  const char* name;
  QorNamePair<int> first;
  QorNamePair<int> second;
  bool firstBefore;
  bool secondBefore;
};

class QorNamePairOrderTest : public ::testing::TestWithParam<NamePairCase> {};

TEST_P(QorNamePairOrderTest, PairsSortByIndexThenNameWithoutCase)
{
  const NamePairCase& c = GetParam();
  EXPECT_EQ(c.first < c.second, c.firstBefore);
  EXPECT_EQ(c.second < c.first, c.secondBefore);
}

// The index decides first: "Zed" with 1 comes before "Alpha" with 2. With equal indexes the name
// decides without regard to case, so "alpha" precedes "Beta", and "Mullion" and "MULLION" are
// equivalent. A default pair sorts before one with an empty name and index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorNamePairOrderTest,
    ::testing::Values(
        NamePairCase{"SmallerIndexFirstWhateverTheName",
                     {"Zed", nullptr, 1},
                     {"Alpha", nullptr, 2},
                     true,
                     false},
        NamePairCase{"EqualIndexByName", {"alpha", nullptr, 3}, {"Beta", nullptr, 3}, true, false},
        NamePairCase{
            "CaseOnlyIsEquivalent", {"Mullion", nullptr, 0}, {"MULLION", nullptr, 0}, false, false},
        NamePairCase{"DefaultSortsBeforeIndexZero", {}, {"", nullptr, 0}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaCompBaseTest, AnEdgeIsMadeFromAnotherOrFromTheDefaultsOutsideTheSet)
{
  const int boundaryCount = set().boundaryEdgeCount();
  QorGeNestedGridEdgeDef* source = set().boundaryEdgeAt(0);
  // Changes the source's width, so that a copy can be told from an edge made with the starting
  // values.
  ASSERT_EQ(source->setWidth(source->width() + 7.5), Kymo::eOk);
  const std::unique_ptr<QorGeNestedGridEdgeDef> copy = doc.makeEdgeComponent(source, "Sill");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Sill");
  EXPECT_EQ(copy->width(), source->width());
  // Filled from the same drawing, this edge shows what width to expect when there is no source.
  QorGeNestedGridEdgeDef defaults;
  defaults.applyObjectDefaults(drawing());
  // An address with all bits set is a marker that means "no source", just as null does. It points
  // to nothing, so the document has to compare it before reading from it.
  const auto* marker = reinterpret_cast<const QorGeNestedGridEdgeDef*>(~std::uintptr_t(0));
  for (const QorGeNestedGridEdgeDef* none :
       {static_cast<const QorGeNestedGridEdgeDef*>(nullptr), marker}) {
    const std::unique_ptr<QorGeNestedGridEdgeDef> made = doc.makeEdgeComponent(none, "Head");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Head");
    EXPECT_EQ(made->width(), defaults.width());
  }
  EXPECT_EQ(set().boundaryEdgeCount(), boundaryCount) << "nothing joins the set";
  // The caller owns the edge and it was never registered, so it has no uses.
  EXPECT_FALSE(doc.isUsed(copy.get()));
}

} // namespace
