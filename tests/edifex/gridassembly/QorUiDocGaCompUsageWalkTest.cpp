// QorUiDocGaCompUsageWalkTest.cpp - the usage walk of a grid definition
// counts the components of every assignment at every level, not only of the
// defaults: what it adds, its release takes away again.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"

namespace {

class QorUiDocGaUsageWalkTest : public QorUiDocGaCompBaseTest {
protected:
  /// Every component of the set with its count.
  std::vector<std::pair<const QorImpObj*, int>> counts()
  {
    std::vector<std::pair<const QorImpObj*, int>> out;
    const auto add = [&](const QorImpObj* component) {
      out.emplace_back(component, doc.usageCount(component));
    };
    for (int i = 0; i < set().infillCount(); ++i)
      add(set().infillAt(i));
    for (int i = 0; i < set().divisionCount(); ++i)
      add(set().divisionAt(i));
    for (int i = 0; i < set().boundaryEdgeCount(); ++i)
      add(set().boundaryEdgeAt(i));
    for (int i = 0; i < set().internalEdgeCount(); ++i)
      add(set().internalEdgeAt(i));
    return out;
  }
};

TEST_F(QorUiDocGaUsageWalkTest, ReleasingTheWholeGridLeavesEveryComponentUnused)
{
  // Uses that only assignments beside the defaults make, at the top level and
  // inside a cell's nested grid.
  QorGeNestedGridInfillDef* glass = doc.newInfill(nullptr);
  ASSERT_NE(glass, nullptr);
  ASSERT_NE(doc.addCellAssignment(&grid(), infillCell(glass->id()).get()), nullptr);
  QorGeNgCellAssignment* holder = doc.addCellAssignment(&grid(), gridCell().get());
  ASSERT_NE(holder, nullptr);
  QorGeNestedGridDef* nested = holder->nestedGrid();
  ASSERT_NE(nested, nullptr);
  ASSERT_NE(doc.addCellAssignment(nested, infillCell(glass->id()).get()), nullptr);
  ASSERT_NE(doc.addBoundaryEdgeAssignment(&grid(), nullptr), nullptr);
  ASSERT_NE(doc.addInternalEdgeAssignment(nested, nullptr), nullptr);
  ASSERT_EQ(doc.usageCount(glass), 2);
  const auto before = counts();

  doc.releaseGridUsages(&grid());
  for (const auto& [component, count] : counts())
    EXPECT_EQ(count, 0) << doc.displayName(component) << " still counted";
  doc.addGridUsages(&grid());
  EXPECT_EQ(counts(), before);
}

} // namespace
