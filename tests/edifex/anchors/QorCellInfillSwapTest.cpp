// QorCellInfillSwapTest.cpp - doors swapped between the cells of a curtain
// wall whose grid assigns every cell the infill of the doors' style: the
// cells' own assignment, with no override of a cell, decides their flags.
#include <memory>
#include <optional>
#include <string>

#include "QorAnchorPlacementTest.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbOpenings.h"
#include "QorDict.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"

namespace {

// Both doors sit in cells of one curtain wall, mCells[0] and mCells[1]. Whether assignStyleOf()
// runs before the swap decides if the grid's infill has the doors' style, and flagged() then reads
// the result from each door's anchor.
class QorCellInfillSwapTest : public QorAnchorPlacementTest {
protected:
  void SetUp() override
  {
    QorAnchorPlacementTest::SetUp();
    addCurtainWall();
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mCurtainWall, KyDbOpenMode::eForRead);
    // An override on a cell would take the decision away from the grid's assignment, so the set-up
    // stops if either cell has one.
    for (const std::uint32_t cell : mCells)
      ASSERT_FALSE(wall->assemblyImp()->cellWithId(cell)->hasInfillOverride())
          << "the grid decides the cell's infill";
  }
  // The argument is an index into mCells, not a cell id. The anchor's flag is left at its default
  // here; the tests look at what the swap makes of it.
  KyDbObjectId doorInCell(int cell)
  {
    auto door = std::make_unique<QorDbDoor>();
    door->setDatabaseDefaults(drawing());
    auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
    EXPECT_EQ(anchor->setReferenceId(mCurtainWall), Kymo::eOk);
    EXPECT_EQ(anchor->setCellId(mCells[cell]), Kymo::eOk);
    EXPECT_EQ(door->setAnchor(std::move(anchor)), Kymo::eOk);
    return add(std::move(door));
  }
  /// The style's grid gives both cells an infill of the door's style.
  void assignStyleOf(KyDbObjectId door)
  {
    KyDbObjectId doorStyle;
    ASSERT_EQ(KyDbOpenGuard<QorDbDoor>(door, KyDbOpenMode::eForRead)->styleId(doorStyle),
              Kymo::eOk);
    // The infill is added to the style's component set. That reaches the wall only while the wall
    // has no set of its own, hence the check for null.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(mCurtainWall, KyDbOpenMode::eForRead);
    ASSERT_EQ(wall->componentSet(), nullptr) << "the wall takes its style's infills";
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(mCurtainWallStyle, KyDbOpenMode::eForWrite);
    QorGaComponentSet* set = style->componentSet();
    ASSERT_NE(set, nullptr);
    auto infill = std::make_unique<QorGaStyleInfillDef>();
    ASSERT_EQ(infill->setStyleId(doorStyle), Kymo::eOk);
    // The id is read before the infill is added, because it is the one the next added component
    // gets; read afterwards, it would name a component that does not exist yet.
    const std::uint16_t id = set->nextComponentId();
    ASSERT_EQ(set->addInfill(std::move(infill)), Kymo::eOk);
    const QorGeGridAssemblyDef* definition = style->gridDefinition();
    ASSERT_NE(definition, nullptr);
    // A cell leads to its assignment by id, and the infill is set on the assignment, not on the
    // cell. Should both cells share one assignment, it is set twice to the same id.
    for (const std::uint32_t cellId : mCells) {
      const QorGridAssemblyCell* cell = wall->assemblyImp()->cellWithId(cellId);
      QorGeNgCellAssignment* assignment =
          definition->findCellAssignment(std::uint16_t(cell->assignmentId()));
      ASSERT_NE(assignment, nullptr);
      ASSERT_EQ(assignment->setInfillId(id), Kymo::eOk);
    }
  }
  bool flagged(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    return anchor->usesExtraDistance();
  }
};

TEST_F(QorCellInfillSwapTest, DoorsOfTheStyleTheGridAssignsKeepTheirFlagsClear)
{
  const KyDbObjectId a = doorInCell(0);
  const KyDbObjectId b = doorInCell(1);
  assignStyleOf(a);
  const std::string said =
      runCommand("QorGridAssemblyAnchorSwap", {qorHandleAnswer(a), qorHandleAnswer(b)});
  EXPECT_FALSE(flagged(a)) << said;
  EXPECT_FALSE(flagged(b)) << said;
}

// The swap is the same as in the test above, but assignStyleOf() is left out, so the cells keep
// the infill that the standard style gives them.
TEST_F(QorCellInfillSwapTest, DoorsOfAnotherStyleThanTheGridAssignsAreFlagged)
{
  const KyDbObjectId a = doorInCell(0);
  const KyDbObjectId b = doorInCell(1);
  const std::string said =
      runCommand("QorGridAssemblyAnchorSwap", {qorHandleAnswer(a), qorHandleAnswer(b)});
  EXPECT_TRUE(flagged(a)) << said;
  EXPECT_TRUE(flagged(b)) << said;
}

TEST_F(QorCellInfillSwapTest, AnObjectInUseLeavesBothInTheirCells)
{
  const KyDbObjectId a = doorInCell(0);
  const KyDbObjectId b = doorInCell(1);
  // The text is declared outside the block so that it outlives the guard: the second door must be
  // closed again before cellOf() reads the result.
  std::string said;
  {
    // Another reader holds the second door, so it cannot be changed.
    KyDbOpenGuard<QorDbGeo> inUse(b, KyDbOpenMode::eForRead);
    said = runCommand("QorGridAssemblyAnchorSwap", {qorHandleAnswer(a), qorHandleAnswer(b)});
  }
  // A door that lost its cell anchor gives an empty optional, which equals no cell id, so the
  // comparisons below fail instead of reading through a null anchor.
  const auto cellOf = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    return anchor ? std::optional(anchor->cellId()) : std::nullopt;
  };
  EXPECT_EQ(cellOf(a), mCells[0]) << said;
  EXPECT_EQ(cellOf(b), mCells[1]) << said;
}

} // namespace
