// QorGridAssemblyCommandsAuditOverrideTest.cpp - the override and edge
// profile commands over a standard curtain wall whose style offers a
// second component of each kind, so that what the user picks in a
// worksheet can be told from what the worksheet opened on.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbSymbolTable.h"
#include "KyGeMatrix3d.h"
#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGaEdgeProfileCommands.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorResourceManager.h"
#include "QorUiDlgGaOverrides.h"
#include "QorUiDlgGridAssemblyAddEdgeProfile.h"
#include "QorUiGridAssemblyEdgeProfEditorCmdHandler.h"

namespace {

using Infill = QorUiDlgGaOverrideInfill;
using Edge = QorUiDlgGaOverrideEdge;
using Division = QorUiDlgGaOverrideDivision;
using ProfileSheet = QorUiDlgGridAssemblyAddEdgeProfile;

// Gives the tests a wall, extra components in its style and the points a user would pick. Commands
// are run by name with typed points, and their worksheets are worked by a script prepared
// beforehand.
class QorGaOverrideAuditTest : public QorEdifexDocumentTest {
protected:
  void TearDown() override
  {
    // The driver is one shared instance, so its count may include failures of earlier tests. Only
    // a change since this fixture was made counts against this test.
    EXPECT_EQ(KyWinDriver::instance().failures(), mFailuresBefore);
    QorEdifexDocumentTest::TearDown();
  }
  /// A standard curtain wall 6000 long and 3000 high; its id.
  KyDbObjectId addWall()
  {
    const std::string said = runCommand(
        "QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0,0", "6000,0", ""});
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Tests may have several walls in the space, so the last one met is taken as the wall just
    // added.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
        last = it.objectId();
    EXPECT_FALSE(last.isNull()) << said;
    return last;
  }
  static void erase(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    wall->erase();
  }
  // Turns a place on the wall's face into drawing coordinates, written "x,y,z" as the answer to a
  // pick. The distance along the wall is the x axis of its own coordinate system and the height is
  // its z axis, so y stays 0.
  static std::string pointOnWall(const QorDbGridAssembly& wall, double along, double up)
  {
    KyGeMatrix3d ecs;
    wall.getEcs(ecs);
    const KyGePoint3d p = KyGePoint3d(along, 0.0, up).transformBy(ecs);
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
  }
  static std::string cellAt(KyDbObjectId id, const QorGeNgPath& path)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    const QorGridAssemblyCell* cell = wall->assemblyImp()->cellWithPath(path);
    // The text is no point, so a command given it picks nothing and the test fails on its later
    // checks.
    if (!cell)
      return "no cell";
    // The middle is the place farthest from the cell's edges: a cell from 0 to 1500 along and 0 to
    // 1000 up is picked at 750, 500.
    return pointOnWall(*wall, (cell->minX() + cell->maxX()) / 2, (cell->minY() + cell->maxY()) / 2);
  }
  static std::string edgeAt(KyDbObjectId id, const QorGeNgPath& path)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    const QorGridAssemblyEdge* edge = wall->assemblyImp()->edgeWithPath(path);
    // An edge can be there without a curve, when it is not drawn, and then it has no point to
    // pick.
    if (!edge || !edge->curve())
      return "no edge";
    // The middle is taken by curve parameter, halfway between the bounds of the interval, so it
    // lies on the curve itself.
    KyGeInterval range;
    edge->curve()->getInterval(range);
    const KyGePoint2d middle =
        edge->curve()->evalPoint((range.lowerBound() + range.upperBound()) / 2);
    return pointOnWall(*wall, middle.x, middle.y);
  }
  /// The panels' paths: the cells of the columns' grids.
  static std::vector<QorGeNgPath> cellPaths(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    std::vector<QorGeNgPath> paths;
    // Paths of other lengths belong to cells that are not panels and are left out. The order is
    // that of the wall's cells, and the tests use indices into this list.
    for (int i = 0; i < wall->assemblyImp()->cellCount(); ++i)
      if (const QorGeNgPath& path = wall->assemblyImp()->cellAt(i)->indexPath(); path.size() == 3)
        paths.push_back(path);
    return paths;
  }
  /// The first drawn edge, internal or not, whose path has `depth` levels
  /// (2 in the top grid, 3 in a column's grid).
  static QorGeNgPath edgePath(KyDbObjectId id, bool internal, std::size_t depth)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    for (int i = 0; i < wall->assemblyImp()->edgeCount(); ++i) {
      const QorGridAssemblyEdge* edge = wall->assemblyImp()->edgeAt(i);
      // An edge without a curve is skipped, because edgeAt could give no point for it. When
      // nothing fits, the empty path returned lets the caller assert on it.
      if (edge->isInternal() == internal && edge->indexPath().size() == depth && edge->curve())
        return edge->indexPath();
    }
    return {};
  }
  KyDbObjectId standardStyle()
  {
    QorDictCurtainWallLayoutStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    return styles.getStandardRecordId();
  }
  /// The standard style's component set, open for write while `use` runs.
  template <class Use> void withStyleComponents(Use use)
  {
    // The style stays open for write only until this function returns. Commands run afterwards
    // open it themselves, so a test must not run one from inside `use`.
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    use(*style->componentSet(), *style);
  }
  /// A second infill of the style, "Stone panel", a copy of the first; its id.
  std::uint16_t addStoneInfill()
  {
    std::uint16_t id = 0;
    // An assertion that fails in here leaves only this lambda. The id then stays 0 and is returned
    // as such.
    withStyleComponents([&](QorGaComponentSet& set, QorDbGridAssemblyStyle&) {
      std::unique_ptr<QorGeNestedGridInfillDef> infill(
          QorGeNestedGridInfillDef::cast(set.infillAt(0)->clone()));
      infill->setName("Stone panel");
      ASSERT_EQ(set.addInfill(std::move(infill)), Kymo::eOk);
      // The id is read back from the set after adding, as the clone may be given a new one. This
      // relies on the new infill being the last.
      id = set.infillAt(set.infillCount() - 1)->id();
    });
    return id;
  }
  /// A second internal member of the style, "Wide mullion"; its id.
  std::uint16_t addWideMullion()
  {
    // Built like the stone panel, but from the first internal edge, so the two members differ in
    // name and id while their sizes are the same.
    std::uint16_t id = 0;
    withStyleComponents([&](QorGaComponentSet& set, QorDbGridAssemblyStyle&) {
      std::unique_ptr<QorGeNestedGridEdgeDef> edge(
          QorGeNestedGridEdgeDef::cast(set.internalEdgeAt(0)->clone()));
      edge->setName("Wide mullion");
      ASSERT_EQ(set.addInternalEdge(std::move(edge)), Kymo::eOk);
      id = set.internalEdgeAt(set.internalEdgeCount() - 1)->id();
    });
    return id;
  }
  // Builds the text a command is expected to print, with the number filled in, so a search for it
  // checks the count as well as the wording.
  std::string message(unsigned id, int argument)
  {
    std::string text;
    QorResourceManager::formatString(text, qorEdifexAppName(), id, argument);
    return text;
  }

  // Read while the fixture is constructed, which is before SetUp and before any script of the
  // test.
  int mFailuresBefore = KyWinDriver::instance().failures();
};

// Cells -----------------------------------------------------------------------

TEST_F(QorGaOverrideAuditTest, ACellOverrideStartsFromWhatTheCellHasAndLeavesOtherCellsAlone)
{
  // Added once, before the table that uses its id. All cases share the one style, and each has its
  // own wall.
  const std::uint16_t stone = addStoneInfill();
  struct Written {
    int cell;             // index into the wall's panel paths
    std::uint16_t infill; // 0: no infill; 1: the grid's first infill
    // Flags of the cell's sides. An override that replaces another keeps them, as the rows with
    // 0x08 and 0x20 show, and one for a cell that had none starts at 0.
    std::uint8_t flags;
  };
  // In the fourth row cell 0 has two overrides, the first infill with 0x04 and then stone with
  // 0x20. The sheet opens on the later one, and OK leaves a single override, stone with 0x20, and
  // reports 2 replaced.
  const struct {
    const char* name;
    std::vector<Written> before; // overrides there first, in order
    std::vector<int> picked;     // panel indices; -1 an internal edge
    std::string chosen;          // the infill picked in the list, empty: as it opens
    std::vector<Written> after;  // every override afterwards, in order
    // How many earlier overrides of the picked cells the command takes out. Those of other cells,
    // as in the second row, don't count.
    int replaced;
  } cases[] = {
      {"the infill picked in the list", {}, {0}, "Stone panel", {{0, stone, 0}}, 0},
      {"an override of another cell stays",
       {{1, 1, 0x10}},
       {0},
       "Stone panel",
       {{1, 1, 0x10}, {0, stone, 0}},
       0},
      {"the cell's own infill is where it opens",
       {{0, stone, 0x08}},
       {0},
       "",
       {{0, stone, 0x08}},
       1},
      {"the cell's last override decides",
       {{0, 1, 0x04}, {0, stone, 0x20}},
       {0},
       "",
       {{0, stone, 0x20}},
       2},
      {"an edge picked with the cells is passed over",
       {},
       {-1, 0},
       "Stone panel",
       {{0, stone, 0}},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wall for each case, erased at its end, so that overrides don't carry over from one row
    // to the next.
    const KyDbObjectId id = addWall();
    const std::vector<QorGeNgPath> paths = cellPaths(id);
    // The second row puts an override on panel 1, so two panels are the least the table needs.
    ASSERT_GE(paths.size(), 2u);
    std::uint16_t first = 0;
    {
      KyDbOpenGuard<QorDbGridAssemblyStyle> style(standardStyle(), KyDbOpenMode::eForRead);
      first = style->componentSet()->infillAt(0)->id();
    }
    // In the table 1 means the first infill of the style, whose real id was just read. Other
    // values, such as the id of the stone panel, pass through unchanged.
    const auto infillOf = [&](std::uint16_t wanted) { return wanted == 1 ? first : wanted; };
    {
      // The block closes the wall again before the command runs, since the command has to open it
      // for write.
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
      for (const Written& w : c.before) {
        auto old = std::make_unique<QorGeNgCellOverride>();
        old->setCellPath(paths[w.cell]);
        old->setInfillId(infillOf(w.infill));
        old->setSideFlags(w.flags);
        ASSERT_EQ(wall->assemblyImp()->addCellOverride(std::move(old)), Kymo::eOk);
      }
    }
    std::deque<std::string> answers;
    // The points are given in the order of the picks. In the last row an edge comes first, which
    // shows that the command goes on to the cell after it.
    for (int cell : c.picked)
      answers.push_back(cell < 0 ? edgeAt(id, edgePath(id, true, 3)) : cellAt(id, paths[cell]));
    answers.push_back("");
    // Prepared before runCommand, because the worksheet opens and closes while the command is
    // running.
    KyWinScript script;
    script.dialog(Infill::kTemplate);
    if (!c.chosen.empty())
      script.select(Infill::kCombo, c.chosen);
    script.click(IDOK);
    const std::string said = runCommand("QorGridAssemblyAddCellOverride", answers);
    // Both sides are bools: the message must be there when something was replaced and absent when
    // nothing was. With 2 replaced, a message that says 1 fails too.
    EXPECT_EQ(said.find(message(4311, c.replaced)) != std::string::npos, c.replaced > 0) << said;
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // Asserted before the loop, which would otherwise read overrides beyond the end of the wall's
    // list.
    ASSERT_EQ(wall->assemblyImp()->cellOverrideCount(), static_cast<int>(c.after.size())) << said;
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      const QorGeNgCellOverride* now = wall->assemblyImp()->cellOverrideAt(static_cast<int>(i));
      EXPECT_EQ(now->cellPath(), paths[c.after[i].cell]) << i;
      EXPECT_EQ(now->infillId(), infillOf(c.after[i].infill)) << i;
      EXPECT_EQ(now->sideFlags(), c.after[i].flags) << i;
    }
    // Closed by hand because erase() opens the same wall for write while this guard is still in
    // scope.
    wall.close();
    erase(id);
  }
}

TEST_F(QorGaOverrideAuditTest, CellsOfADrawingOfANewerReleaseStillTakeAnOverride)
{
  const KyDbObjectId id = addWall();
  const QorGeNgPath path = cellPaths(id).front();
  // Marked only once the wall is there, so the override command is the one step tried on a newer
  // drawing.
  markNewer();
  KyWinScript().dialog(Infill::kTemplate).click(Infill::kNoInfillRadio).click(IDOK);
  const std::string said = runCommand("QorGridAssemblyAddCellOverride", {cellAt(id, path), ""});
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->assemblyImp()->cellOverrideCount(), 1) << said;
  // The radio button was clicked, so the override must say that the cell has no infill, which is
  // different from naming one.
  EXPECT_TRUE(wall->assemblyImp()->cellOverrideAt(0)->hasNoInfill());
}

// Edges -----------------------------------------------------------------------

TEST_F(QorGaOverrideAuditTest, AnEdgeKeepsTheMemberChosenAndReopensOnWhatItHas)
{
  const std::uint16_t wide = addWideMullion();
  std::uint16_t plain = 0;
  std::string plainName;
  {
    // Read before the rounds, as the third round picks the plain member by its name. The block
    // closes the style before the wall is added.
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    plain = style->componentSet()->internalEdgeAt(0)->id();
    plainName = style->componentSet()->internalEdgeAt(0)->name();
  }
  const KyDbObjectId id = addWall();
  const QorGeNgPath path = edgePath(id, true, 3);
  ASSERT_FALSE(path.empty());
  // One round after the other on the same edge.
  const struct {
    const char* name;
    std::vector<int> clicks;
    std::string chosen;
    bool noEdge;
    std::uint16_t member;
    // False in the first round only, when the edge has no override yet. Each later round finds the
    // one left by the round before.
    bool replaced;
  } rounds[] = {
      {"the wide member chosen", {}, "Wide mullion", false, wide, false},
      {"it opens on the wide member", {}, "", false, wide, true},
      {"the plain member chosen back", {}, plainName, false, plain, true},
      // An edge of no member is not drawn: there is nothing left to pick.
      {"no edge chosen", {Edge::kNoEdgeRadio}, "", true, 0, true},
  };
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.name);
    KyWinScript script;
    script.dialog(Edge::kTemplate);
    for (int button : r.clicks)
      script.click(button);
    if (!r.chosen.empty())
      script.select(Edge::kCombo, r.chosen);
    script.click(IDOK);
    // The point is worked out anew in every round from the edge as it is now drawn, which is why
    // the round that removes the edge has to be the last.
    const std::string said = runCommand("QorGridAssemblyAddEdgeOverride", {edgeAt(id, path), ""});
    EXPECT_EQ(said.find(qorEdifexText(6267)) != std::string::npos, r.replaced) << said;
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // One override after every round shows that the command replaces the old one and does not add
    // a second beside it.
    ASSERT_EQ(wall->assemblyImp()->edgeOverrideCount(), 1) << said;
    const QorGeNgEdgeOverride* now = wall->assemblyImp()->edgeOverrideAt(0);
    EXPECT_EQ(now->edgePath(), path);
    EXPECT_EQ(now->hasNoEdge(), r.noEdge);
    // The member id is compared only where the edge has one. The 0 in the last row is not read.
    if (!r.noEdge)
      EXPECT_EQ(now->edgeId(), r.member);
  }
}

// Divisions -------------------------------------------------------------------

TEST_F(QorGaOverrideAuditTest, ANestedGridKeepsTheDivisionChosenAndOtherGridsKeepTheirs)
{
  // Id of the top grid's default cell assignment, under which the columns' nested grid is
  // overridden. The top grid itself has the key 0, so this one must not be 0.
  std::uint16_t columnKey = 0;
  std::uint16_t topDivision = 0;
  std::uint16_t thirds = 0;
  withStyleComponents([&](QorGaComponentSet& set, QorDbGridAssemblyStyle& style) {
    const auto* top = QorGeNestedGridDef::cast(style.gridDefinition());
    // Leaves only the lambda when it fails. The assertions on columnKey and thirds after it are
    // what stop the test itself.
    ASSERT_NE(top, nullptr);
    columnKey = top->defaultCellAssignment()->id();
    topDivision = top->divisionId();
    const std::uint16_t columnDivision = top->defaultCellAssignment()->nestedGrid()->divisionId();
    // Copies the division that the columns use, under a new name. The set grows while the loop
    // runs, so the copy has to get another id, or the loop would match it again and go on copying.
    for (int i = 0; i < set.divisionCount(); ++i)
      if (set.divisionAt(i)->id() == columnDivision) {
        std::unique_ptr<QorGeNestedGridDivision> copy(
            QorGeNestedGridDivision::cast(set.divisionAt(i)->clone()));
        copy->setName("Thirds");
        ASSERT_EQ(set.addDivision(std::move(copy)), Kymo::eOk);
        thirds = set.divisionAt(set.divisionCount() - 1)->id();
      }
  });
  ASSERT_NE(columnKey, 0);
  ASSERT_NE(thirds, 0);
  const KyDbObjectId id = addWall();
  // One round after the other: the edge's depth (3 a column's grid, 2 the
  // top grid), the division picked, and every override afterwards by key.
  const struct {
    const char* name;
    std::size_t depth;
    std::string chosen;
    // A map from grid key to division, so the order in which the wall holds its overrides does not
    // matter.
    std::map<std::uint16_t, std::uint16_t> after;
    bool replaced;
  } rounds[] = {
      {"the column's grid takes the division chosen", 3, "Thirds", {{columnKey, thirds}}, false},
      {"the top grid keeps its own beside it",
       2,
       "",
       {{columnKey, thirds}, {0, topDivision}},
       false},
      {"the column's grid opens on its override",
       3,
       "",
       {{columnKey, thirds}, {0, topDivision}},
       true},
      {"the top grid takes the division chosen",
       2,
       "Thirds",
       {{columnKey, thirds}, {0, thirds}},
       true},
  };
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.name);
    // The depth chooses the grid: an internal edge of path length 3 lies in a column's grid, one
    // of length 2 in the top grid. The path is looked up again because an override can change the
    // edges.
    const QorGeNgPath edge = edgePath(id, true, r.depth);
    ASSERT_FALSE(edge.empty());
    KyWinScript script;
    script.dialog(Division::kTemplate);
    if (!r.chosen.empty())
      script.select(Division::kCombo, r.chosen);
    script.click(IDOK);
    const std::string said =
        runCommand("QorGridAssemblyAddDivisionOverride", {edgeAt(id, edge), ""});
    EXPECT_EQ(said.find(qorEdifexText(6267)) != std::string::npos, r.replaced) << said;
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    std::map<std::uint16_t, std::uint16_t> now;
    for (int i = 0; i < wall->assemblyImp()->divisionOverrideCount(); ++i) {
      const QorGeNgDivisionOverride* use = wall->assemblyImp()->divisionOverrideAt(i);
      // The map would hide a second override of the same key. emplace reports false for a key
      // already there, and that fails the test.
      EXPECT_TRUE(now.emplace(use->cellAssignmentId(), use->divisionId()).second)
          << "two overrides of key " << use->cellAssignmentId();
    }
    // In the second round nothing is picked, yet OK still writes an override for the top grid,
    // with the division it already had. So {0, topDivision} appears beside the column's entry.
    EXPECT_EQ(now, r.after) << said;
  }
}

// Edge profiles ---------------------------------------------------------------

class QorGaEdgeProfileAuditTest : public QorGaOverrideAuditTest {
protected:
  /// A profile of the drawing, a rectangle of the style's internal member;
  /// with `onMember` the member takes it, fitted to its sizes as asked.
  KyDbObjectId makeProfile(const char* name, bool onMember = false, bool fitWidth = false,
                           bool fitDepth = false)
  {
    KyDbObjectId profile;
    withStyleComponents([&](QorGaComponentSet& set, QorDbGridAssemblyStyle&) {
      // The first internal member belongs to the style that all standard walls share, so with
      // onMember the profile reaches each of them.
      QorGeNestedGridEdgeDef* member = set.internalEdgeAt(0);
      ASSERT_TRUE(qorGaCreateRectangleProfileDef(drawing(), *member, name, profile));
      if (!onMember)
        return;
      // Both flags are set on every call, so a test that calls this in a loop does not inherit the
      // fit of the round before.
      member->setFitsProfileToWidth(fitWidth);
      member->setFitsProfileToDepth(fitDepth);
      ASSERT_EQ(member->setProfileDefId(profile), Kymo::eOk);
    });
    return profile;
  }
  void discardEdits(KyDbObjectId id)
  {
    // The handler is run only when there are edits to discard, so this can follow a declined edit
    // as well.
    if (qorHasInplaceEditsFor(id))
      qorGaRunEdgeProfileHandler(id, QorUiInplaceEditorCommandHandler::kDiscard);
    // Drops the text collected so far, so that the next command is judged by its own output.
    mOutput.take();
  }
};

TEST_F(QorGaEdgeProfileAuditTest, AMemberThatFitsItsProfileAsksBeforeTheProfileIsEdited)
{
  // Either fit alone is enough to bring the question. The first two rows set one flag each, and
  // the last shows that no question comes when neither is set.
  const struct {
    const char* name;
    bool fitWidth;
    bool fitDepth;
    const char* answer; // null: nothing is asked
    bool edits;
  } cases[] = {
      {"fitted to its width, declined", true, false, "no", false},
      {"fitted to its depth, declined", false, true, "no", false},
      {"fitted to both, accepted", true, true, "yes", true},
      {"not fitted, nothing asked", false, false, nullptr, true},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The number gives each round a profile name of its own, "Mullion 1" to "Mullion 4", as all
    // rounds work in the same drawing.
    makeProfile(("Mullion " + std::to_string(++round)).c_str(), true, c.fitWidth, c.fitDepth);
    const KyDbObjectId id = addWall();
    if (c.answer)
      KyWinScript().answer(c.answer);
    const std::string said =
        runCommand("QorGridAssemblyProfileEdit", {edgeAt(id, edgePath(id, true, 3))});
    // The command's effect is read from whether an in-place edit is open for the wall: none after
    // a no, one after a yes or when nothing was asked.
    EXPECT_EQ(qorHasInplaceEditsFor(id), c.edits) << said;
    discardEdits(id);
    erase(id);
  }
}

// The question's two sentences are read apart.
TEST_F(QorGaEdgeProfileAuditTest, TheFittedMembersQuestionAsksOnALineOfItsOwn)
{
  makeProfile("Mullion", true, true, true);
  const KyDbObjectId id = addWall();
  KyWinScript().answer("no");
  // The question goes to standard output, so it is captured there and not looked for in the text
  // runCommand returns.
  testing::internal::CaptureStdout();
  runCommand("QorGridAssemblyProfileEdit", {edgeAt(id, edgePath(id, true, 3))});
  const std::string shown = testing::internal::GetCapturedStdout();
  // The match needs the full stop, a line break and then the question, so the two sentences run
  // together on one line would fail.
  EXPECT_NE(shown.find(".\nEdit the profile anyway?"), std::string::npos) << shown;
}

TEST_F(QorGaEdgeProfileAuditTest, AnEdgeWithAProfileOfItsOwnIsAskedAboutAndItsOwnProfileReplaced)
{
  // Both profiles are only added to the drawing. The member takes neither, which the last step of
  // the test depends on.
  const KyDbObjectId first = makeProfile("First profile");
  const KyDbObjectId second = makeProfile("Second profile");
  const KyDbObjectId id = addWall();
  const QorGeNgPath path = edgePath(id, true, 3);
  ASSERT_FALSE(path.empty());
  // This edge alone takes the first profile.
  KyWinScript()
      .dialog(ProfileSheet::kTemplate)
      .select(ProfileSheet::kProfileCombo, "First profile")
      .click(ProfileSheet::kThisEdgeRadio)
      .click(IDOK);
  std::string said = runCommand("QorGridAssemblyAddProfileOverride", {edgeAt(id, path)});
  // Opens the wall at each call and closes it before returning, so the commands in between can
  // open it for write. The list holds copies of the paths and ids.
  const auto ownProfiles = [&] {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    std::vector<std::pair<QorGeNgPath, KyDbObjectId>> found;
    for (int i = 0; i < wall->assemblyImp()->edgeProfileOverrideCount(); ++i) {
      const QorGeNgEdgeProfileOverride* own = wall->assemblyImp()->edgeProfileOverrideAt(i);
      found.emplace_back(own->edgePath(), own->profileDefId());
    }
    return found;
  };
  using Own = std::vector<std::pair<QorGeNgPath, KyDbObjectId>>;
  // The extra parentheses are needed: the comma inside the braces would otherwise split the
  // macro's arguments.
  ASSERT_EQ(ownProfiles(), (Own{{path, first}})) << said;
  // Asked again: a no leaves it; a yes opens the sheet on this edge only.
  KyWinScript().answer("no");
  said = runCommand("QorGridAssemblyAddProfileOverride", {edgeAt(id, path)});
  EXPECT_EQ(ownProfiles(), (Own{{path, first}})) << said;
  KyWinScript()
      .answer("yes")
      .dialog(ProfileSheet::kTemplate)
      .select(ProfileSheet::kProfileCombo, "Second profile")
      .click(IDOK);
  said = runCommand("QorGridAssemblyAddProfileOverride", {edgeAt(id, path)});
  EXPECT_EQ(ownProfiles(), (Own{{path, second}})) << "replaced, not doubled: " << said;
  // Giving a profile opens no edit, so the edit found further down can only come from the profile
  // edit command.
  EXPECT_FALSE(qorHasInplaceEditsFor(id));
  // With its own profile the edge is edited even though its member has none.
  said = runCommand("QorGridAssemblyProfileEdit", {edgeAt(id, path)});
  // The member has no profile, so the edit has to come from the edge's own override.
  EXPECT_TRUE(qorHasInplaceEditsFor(id)) << said;
  discardEdits(id);
}

TEST_F(QorGaEdgeProfileAuditTest, AWallWithoutAGridOfItsOwnGivesTheProfileToItsStylesMember)
{
  // Made but not given to the member, so a match further down shows that the command put it there.
  const KyDbObjectId chosen = makeProfile("Chosen profile");
  const KyDbObjectId id = addWall();
  // A second wall of the same style. The command must leave it without overrides and without a
  // grid of its own too.
  const KyDbObjectId other = addWall();
  // No radio button is clicked, so the sheet is accepted with the target it opens on, which here
  // is the style's member and not this one edge.
  KyWinScript()
      .dialog(ProfileSheet::kTemplate)
      .select(ProfileSheet::kProfileCombo, "Chosen profile")
      .click(IDOK);
  const std::string said =
      runCommand("QorGridAssemblyAddProfileOverride", {edgeAt(id, edgePath(id, true, 3))});
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(standardStyle(), KyDbOpenMode::eForRead);
  const QorGeNestedGridEdgeDef* member = style->componentSet()->internalEdgeAt(0);
  EXPECT_EQ(member->profileDefId(), chosen) << said;
  EXPECT_FALSE(member->fitsProfileToWidth());
  EXPECT_FALSE(member->fitsProfileToDepth());
  style.close();
  for (const KyDbObjectId wall : {id, other}) {
    KyDbOpenGuard<QorDbGridAssembly> open(wall, KyDbOpenMode::eForRead);
    // The walls get the profile through their style. An override here would mean that the command
    // had treated a single edge.
    EXPECT_EQ(open->assemblyImp()->edgeProfileOverrideCount(), 0);
    EXPECT_EQ(open->gridDefinition(), nullptr) << "no grid of its own made";
  }
}

TEST_F(QorGaEdgeProfileAuditTest, AMemberWithoutASizeGivesNoRectangle)
{
  // Each row spoils one size and keeps the other usable. The last depth, 1e-12, is above zero but
  // so small that it must be refused like zero.
  const struct {
    const char* name;
    double width;
    double depth;
  } cases[] = {
      {"no depth", 60.0, 0.0},
      {"a negative depth", 60.0, -150.0},
      {"a negative width", -60.0, 150.0},
      {"a depth within the tolerance", 60.0, 1e-12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Belongs to no style: the function needs only its width and depth, and a refused one leaves
    // nothing to clean up in the drawing.
    QorGeNestedGridEdgeDef member;
    member.setWidth(c.width);
    member.setDepth(c.depth);
    // Empties the collected output first, so that the message found below was printed for this row
    // and not for the one before.
    mOutput.take();
    KyDbObjectId made;
    EXPECT_FALSE(qorGaCreateRectangleProfileDef(drawing(), member, c.name, made));
    EXPECT_NE(mOutput.take().find(qorEdifexText(4203)), std::string::npos);
    EXPECT_TRUE(made.isNull());
    QorDictProfileDef definitions(drawing());
    // The drawing may have no dictionary of profiles yet, which also counts as not having the
    // name. The validity test comes first, so has() is asked only of a usable dictionary.
    EXPECT_FALSE(definitions.isValid(false) && definitions.has(c.name));
  }
}

} // namespace
