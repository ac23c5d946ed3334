// QorNestedGridTestTree.cpp - the shared three-level test tree.
#include "QorNestedGridTestTree.h"

#include <gtest/gtest.h>

#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"

namespace {

// Builds a fixed three-level grid definition tree from small factory helpers, and turns a filed
// object into a list of DXF groups. The tree is put together from the innermost grid outwards,
// because a nested grid is moved into the cell assignment that holds it and its local pointer is
// empty afterwards. The helpers hand over sole ownership, so the finished tree hangs on the one
// pointer the caller receives.
std::unique_ptr<QorIndexSpecifier> listed(std::vector<std::int32_t> indices)
{
  auto specifier = std::make_unique<QorIndexSpecifierExplicit>();
  specifier->indices() = std::move(indices);
  return specifier;
}

std::unique_ptr<QorIndexSpecifier> sides(std::uint32_t mask)
{
  auto specifier = std::make_unique<QorIndexSpecifierBoundaryEdge>();
  specifier->setSides(mask);
  return specifier;
}

std::unique_ptr<QorGeNgCellAssignment> cell(std::uint16_t id, std::uint16_t infill,
                                            std::unique_ptr<QorIndexSpecifier> specifier)
{
  auto assignment = std::make_unique<QorGeNgCellAssignment>();
  assignment->setId(id);
  assignment->setInfillId(infill);
  // Default cells come without a specifier and keep what the constructor set. edge() makes no such
  // test, so its callers here pass one even for defaults.
  if (specifier)
    assignment->setIndexSpecifier(std::move(specifier));
  return assignment;
}

std::unique_ptr<QorGeNgEdgeAssignment> edge(std::uint16_t id, std::uint16_t definition,
                                            std::unique_ptr<QorIndexSpecifier> specifier)
{
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setId(id);
  assignment->setEdgeDefId(definition);
  assignment->setIndexSpecifier(std::move(specifier));
  return assignment;
}

std::unique_ptr<QorGeNestedGridDef> grid(std::uint16_t division)
{
  auto definition = std::make_unique<QorGeNestedGridDef>();
  definition->setDivisionId(division);
  return definition;
}

} // namespace

std::unique_ptr<QorGeNestedGridDef> qorTestGridTree()
{
  auto b = grid(3);
  b->setName("B");
  b->addCellAssignment(cell(kTestDeepCellId, kTestDeepInfillId, listed({0, 1})));
  b->addCellAssignment(cell(1, 14, listed({2})));

  auto a = grid(2);
  a->setName("A");
  // Cells that hold a nested grid get infill 0; their content is the grid moved in next.
  auto holder = cell(4, 0, nullptr);
  holder->setNestedGrid(std::move(b));
  a->setDefaultCellAssignment(std::move(holder));
  auto first = std::make_unique<QorIndexSpecifierLocation>();
  first->setSelectsFirst(true);
  a->addCellAssignment(cell(5, 12, std::move(first)));
  a->addBoundaryEdgeAssignment(
      edge(kTestNestedBoundaryId, 7, sides(QorIndexSpecifierBoundaryEdge::kStartSide)));

  auto top = grid(1);
  top->setName("Top");
  top->setDefaultCellAssignment(cell(1, 10, nullptr));
  auto middle = std::make_unique<QorIndexSpecifierLocation>();
  middle->setSelectsMiddle(true);
  auto nested = cell(2, 0, std::move(middle));
  nested->setNestedGrid(std::move(a));
  top->addCellAssignment(std::move(nested));
  top->addCellAssignment(cell(3, 11, listed({2})));
  top->setDefaultBoundaryEdgeAssignment(edge(1, 5, sides(0)));
  // 0x5 is binary 101 and 0x4 is 100, so the bottom side is deliberately selected by both listed
  // edges.
  top->addBoundaryEdgeAssignment(edge(2, 5, sides(0x5)));
  top->addBoundaryEdgeAssignment(edge(3, 6, sides(0x4)));
  top->setDefaultInternalEdgeAssignment(edge(4, 8, listed({})));
  top->addInternalEdgeAssignment(edge(5, 9, listed({1})));
  return top;
}

std::vector<KyDbDxfItem> qorTestDxfImage(const QorImpObj& object)
{
  // A failed filing is reported by EXPECT_EQ, which does not stop the function, so the groups
  // collected up to then still come back.
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk);
  return filer.items();
}
