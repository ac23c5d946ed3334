// QorUiDocGaCompDeleteKindsTest.cpp - deleting a component of each kind
// removes it from its own list only, frees its name in its own scope and
// tells the views with the kind's hint.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"

namespace {

// One row per component kind: the kind to create and delete, and the hint the deletion must send.
// Both edge kinds expect the same hint, so these rows tell them apart by list and name, not by
// hint.
struct DeleteKindCase {
  const char* name;
  int kind;
  int hint;
};

class QorUiDocGaDeleteKindTest : public QorUiDocGaCompBaseTest,
                                 public ::testing::WithParamInterface<DeleteKindCase> {
protected:
  QorImpObj* made(int kind)
  {
    switch (kind) {
    case kQorGaCompInfill:
      return doc.newInfill(nullptr);
    case kQorGaCompDivision:
      return doc.newDivision(nullptr);
    case kQorGaCompBoundaryEdge:
      return doc.newBoundaryEdge(nullptr);
    default:
      return doc.newInternalEdge(nullptr);
    }
  }
  /// How many components each of the four lists holds.
  std::vector<int> counts()
  {
    // The order must follow the kind constants, because the test indexes this vector with the kind
    // minus kQorGaCompInfill: infill 0, division 1, boundary edge 2, internal edge 3.
    return {set().infillCount(), set().divisionCount(), set().boundaryEdgeCount(),
            set().internalEdgeCount()};
  }
};

TEST_P(QorUiDocGaDeleteKindTest, TheComponentLeavesOnlyItsOwnList)
{
  const DeleteKindCase& c = GetParam();
  QorImpObj* component = made(c.kind);
  ASSERT_NE(component, nullptr);
  // Read before the deletion, since the component can't be asked for its name afterwards.
  const std::string name = doc.displayName(component);
  ASSERT_TRUE(doc.validatorForKind(c.kind)->contains(name));
  std::vector<int> expected = counts();
  --expected[c.kind - kQorGaCompInfill];
  // Drops whatever creating the component told the view, so that the count below covers the two
  // delete calls alone.
  view.heard_.clear();
  // A real kind that differs from the component's own: an internal edge is asked for as a boundary
  // edge, the other three as an internal edge.
  const int otherKind =
      c.kind == kQorGaCompInternalEdge ? kQorGaCompBoundaryEdge : kQorGaCompInternalEdge;
  // The refused call must neither remove anything nor notify; the list counts and the single hint
  // checked below would show either.
  EXPECT_FALSE(doc.deleteComponent(&sender, component, otherKind)) << "asked as another kind";
  ASSERT_TRUE(doc.deleteComponent(&sender, component, c.kind));
  EXPECT_EQ(counts(), expected);
  EXPECT_FALSE(doc.validatorForKind(c.kind)->contains(name));
  EXPECT_EQ(doc.componentIdByName(c.kind, name), 0);
  ASSERT_EQ(view.heard_.size(), 1u);
  EXPECT_EQ(view.heard_[0].hint, c.hint);
  // Compared as an address only; the component has been deleted by now.
  EXPECT_EQ(view.heard_[0].first, component);
  EXPECT_TRUE(sender.heard_.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiDocGaDeleteKindTest,
                         ::testing::Values(DeleteKindCase{"AnInfill", kQorGaCompInfill,
                                                          QorUiDocGaCompBase::kHintInfillDeleted},
                                           DeleteKindCase{"ADivision", kQorGaCompDivision,
                                                          QorUiDocGaCompBase::kHintDivisionDeleted},
                                           DeleteKindCase{"ABoundaryEdge", kQorGaCompBoundaryEdge,
                                                          QorUiDocGaCompBase::kHintEdgeDeleted},
                                           DeleteKindCase{"AnInternalEdge", kQorGaCompInternalEdge,
                                                          QorUiDocGaCompBase::kHintEdgeDeleted}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
