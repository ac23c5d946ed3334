// QorUiDocGaCompPurgeTest.cpp - the purge of unused components of each kind:
// what the dialog is titled and offers, and what goes.
#include "QorUiDocGaCompFixture.h"

namespace {

/// The document fixture under a suite name of this file.
class QorUiDocGaCompPurgeTest : public QorUiDocGaCompBaseTest {};

using Pair = QorUiDocGaCompBase::Pair;

// One purge: the kinds asked for, and the caption, prompt and entries the dialog should then be
// given.
struct PurgeKindCase {
  const char* name;
  std::vector<int> kinds;
  unsigned caption;
  unsigned prompt;
  std::vector<int> images; // of the offered entries, in the order offered
};

class QorUiDocGaPurgeKindTest : public QorUiDocGaCompBaseTest,
                                public ::testing::WithParamInterface<PurgeKindCase> {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    // Everything the style itself holds is used; one spare of each kind is not.
    ASSERT_FALSE(doc.hasUnusedComponents({2, 3, 4, 5}));
    // The order fixes the indices that kept uses: 0 infill, 1 division, 2 boundary edge, 3
    // internal edge.
    spares = {doc.newInfill(nullptr), doc.newDivision(nullptr), doc.newBoundaryEdge(nullptr),
              doc.newInternalEdge(nullptr)};
    for (const QorImpObj* spare : spares)
      ASSERT_NE(spare, nullptr);
  }
  /// The spare of the kind is still in the component set.
  bool kept(int kind)
  {
    // A new component is the last of its kind, so comparing the last one with the spare is enough.
    // The infill count is checked first because an empty set would otherwise be asked for index
    // -1.
    switch (kind) {
    case kQorGaCompInfill:
      return set().infillCount() > 0 && set().infillAt(set().infillCount() - 1) == spares[0];
    case kQorGaCompDivision:
      return set().divisionAt(set().divisionCount() - 1) == spares[1];
    case kQorGaCompBoundaryEdge:
      return set().boundaryEdgeAt(set().boundaryEdgeCount() - 1) == spares[2];
    case kQorGaCompInternalEdge:
      return set().internalEdgeAt(set().internalEdgeCount() - 1) == spares[3];
    default:
      return false;
    }
  }
  std::vector<QorImpObj*> spares;
};

TEST_P(QorUiDocGaPurgeKindTest, TheDialogNamesTheKindAndOnlyThatKindGoes)
{
  const PurgeKindCase& c = GetParam();
  unsigned caption = 0;
  unsigned prompt = 0;
  std::vector<int> images;
  // Stands in for the dialog: it notes what would be shown and answers yes, which lets the purge
  // go ahead. An entry's index carries its image.
  const auto confirm = [&](std::vector<Pair>& entries, unsigned shownCaption,
                           unsigned shownPrompt) {
    caption = shownCaption;
    prompt = shownPrompt;
    for (const Pair& entry : entries)
      images.push_back(int(entry.index));
    return true;
  };
  // The result is the number of components removed, here every one that was offered.
  EXPECT_EQ(doc.purgeUnused(&sender, c.kinds, confirm), int(c.images.size()));
  EXPECT_EQ(caption, c.caption);
  EXPECT_EQ(prompt, c.prompt);
  EXPECT_EQ(images, c.images);
  for (const int kind : {2, 3, 4, 5}) {
    // For the case of both edge kinds this is true for the two edges, whose spares must be gone,
    // and false for infill and division, whose spares must remain.
    const bool purged = std::ranges::find(c.kinds, kind) != c.kinds.end();
    EXPECT_EQ(kept(kind), !purged) << "kind " << kind;
  }
  // Asking again shows that the purge left nothing unused of the kinds it was given.
  EXPECT_FALSE(doc.hasUnusedComponents(c.kinds));
}

// The entries come sorted by image, not in the order of the kinds: BothEdgeKinds asks for internal
// edges first but is offered 15 before 16. Any mix of kinds here shares one caption and prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaPurgeKindTest,
    ::testing::Values(PurgeKindCase{"Infills", {kQorGaCompInfill}, 4382, 4381, {12}},
                      // A new division repeats, measured along the curve.
                      PurgeKindCase{"Divisions", {kQorGaCompDivision}, 4378, 4377, {6}},
                      PurgeKindCase{"BoundaryEdges", {kQorGaCompBoundaryEdge}, 4376, 4375, {15}},
                      PurgeKindCase{"InternalEdges", {kQorGaCompInternalEdge}, 4384, 4383, {16}},
                      PurgeKindCase{"BothEdgeKinds",
                                    {kQorGaCompInternalEdge, kQorGaCompBoundaryEdge},
                                    4380,
                                    4379,
                                    {15, 16}},
                      PurgeKindCase{"EveryKindSortedByImage",
                                    {kQorGaCompDivision, kQorGaCompInfill, kQorGaCompBoundaryEdge,
                                     kQorGaCompInternalEdge},
                                    4380,
                                    4379,
                                    {6, 12, 15, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaCompPurgeTest, AnEdgeInUseIsNeitherOfferedNorPurged)
{
  QorGeNestedGridEdgeDef* spare = doc.newBoundaryEdge(nullptr);
  QorGeNestedGridEdgeDef* used = doc.newBoundaryEdge(nullptr);
  ASSERT_NE(spare, nullptr);
  ASSERT_NE(used, nullptr);
  // The assignment in the grid is what makes this edge count as used; otherwise the two new edges
  // are alike.
  ASSERT_NE(doc.addBoundaryEdgeAssignment(&grid(), used), nullptr);
  std::vector<Pair> entries;
  // Collecting only lists the candidates, so the spare can still be read in the checks below.
  doc.collectUnused({kQorGaCompBoundaryEdge, kQorGaCompInternalEdge, 9}, entries);
  ASSERT_EQ(entries.size(), 1u) << "kinds outside 2 to 5 add nothing";
  EXPECT_EQ(entries[0].object, spare);
  EXPECT_EQ(entries[0].name, spare->name());
  // Counts both new edges, so a drop of exactly one means the used edge stayed.
  const int boundaries = set().boundaryEdgeCount();
  EXPECT_EQ(doc.purgeUnused(&sender, {kQorGaCompBoundaryEdge},
                            [](std::vector<Pair>&, unsigned, unsigned) { return true; }),
            1);
  EXPECT_EQ(set().boundaryEdgeCount(), boundaries - 1);
  // Found by its id and compared by address: the used edge is the same object as before, not a
  // replacement.
  EXPECT_EQ(set().boundaryEdgeById(used->id()), used);
  ASSERT_FALSE(view.heard_.empty());
  // The views hear of the removal, and the last message names the purged edge. From here on spare
  // serves only as an address to compare and is not read.
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintEdgeDeleted);
  EXPECT_EQ(view.heard_.back().first, spare);
}

} // namespace
