// QorUiDocGaCompTransferKindsTest.cpp - which components an editor puts on
// the clipboard for a component kind, in which order, and a transfer that
// only packs its records and leaves the clipboard alone.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"

namespace {

// An empty carries list still expects the transfer to succeed, but with no records on the
// clipboard.
struct TransferKindCase {
  const char* name;
  int kind;
  /// The component kinds expected on the clipboard, in order.
  std::vector<int> carries;
};

class QorUiDocGaTransferKindTest : public QorUiDocGaPanesTest,
                                   public ::testing::WithParamInterface<TransferKindCase> {
protected:
  /// Every component of one kind as its records should carry it.
  void expectKind(std::vector<RecordSeen>& out, int kind)
  {
    struct Kind {
      int count;
      // A plain function pointer, which the lambdas below can convert to because they capture
      // nothing; that is why the set is passed in as an argument.
      QorImpObj* (*at)(QorGaComponentSet&, int);
      int itemKind;
    };
    // The order of the rows matters: they are picked by position, so they must follow the numeric
    // order of the component kinds.
    const Kind kinds[] = {
        {set().infillCount(),
         [](QorGaComponentSet& s, int i) -> QorImpObj* { return s.infillAt(i); },
         QorUiGaCompDropData::kInfill},
        {set().divisionCount(),
         [](QorGaComponentSet& s, int i) -> QorImpObj* { return s.divisionAt(i); },
         QorUiGaCompDropData::kDivision},
        {set().boundaryEdgeCount(),
         [](QorGaComponentSet& s, int i) -> QorImpObj* { return s.boundaryEdgeAt(i); },
         QorUiGaCompDropData::kBoundaryEdge},
        {set().internalEdgeCount(),
         [](QorGaComponentSet& s, int i) -> QorImpObj* { return s.internalEdgeAt(i); },
         QorUiGaCompDropData::kInternalEdge}};
    // Infills give index 0 and internal edges index 3. The kind must lie in that range; the
    // table's two kinds outside it have an empty carries list and so never get here.
    const Kind& k = kinds[kind - kQorGaCompInfill];
    for (int i = 0; i < k.count; ++i)
      out.push_back({k.at(set(), i), k.itemKind});
  }
};

TEST_P(QorUiDocGaTransferKindTest, TheClipboardCarriesTheKindsInOrder)
{
  const TransferKindCase& c = GetParam();
  // With no divisions or infills, their cases would compare two empty lists and prove nothing.
  ASSERT_GT(set().divisionCount(), 0);
  ASSERT_GT(set().infillCount(), 0);
  std::vector<RecordSeen> expected;
  for (const int kind : c.carries)
    expectKind(expected, kind);
  // Mode 1 puts the records on the clipboard; the test below uses mode 2, which leaves it alone.
  ASSERT_TRUE(doc.transferComponentsOfKind(&sender, c.kind, 1));
  const QorUiGaCompDropDataArray records = clipboardRecords();
  EXPECT_EQ(seen(records), expected);
  // The records keep the window as 32 bits, so the handle is narrowed the same way before
  // comparing.
  EXPECT_EQ(records.sourceWindow(), std::uint32_t(std::uintptr_t(host.m_hWnd)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaTransferKindTest,
    ::testing::Values(
        TransferKindCase{
            "AllKindsGoInfillsDivisionsBoundaryEdgesThenInternalEdges",
            kQorGaCompAll,
            {kQorGaCompInfill, kQorGaCompDivision, kQorGaCompBoundaryEdge, kQorGaCompInternalEdge}},
        TransferKindCase{"InfillsAlone", kQorGaCompInfill, {kQorGaCompInfill}},
        TransferKindCase{"DivisionsAlone", kQorGaCompDivision, {kQorGaCompDivision}},
        TransferKindCase{"BoundaryEdgesAlone", kQorGaCompBoundaryEdge, {kQorGaCompBoundaryEdge}},
        TransferKindCase{"InternalEdgesAlone", kQorGaCompInternalEdge, {kQorGaCompInternalEdge}},
        TransferKindCase{"TheGridKindCarriesNothing", kQorGaCompGrid, {}},
        TransferKindCase{"AKindPastTheEdgesCarriesNothing", kQorGaCompInternalEdge + 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

/// Transfers in the modes that do not reach the clipboard.
class QorUiDocGaTransferModeTest : public QorUiDocGaPanesTest {};

TEST_F(QorUiDocGaTransferModeTest, ATransferThatOnlyPacksLeavesTheClipboardAsItWas)
{
  // Gives the clipboard known contents first. The second transfer uses another kind, so if it
  // reached the clipboard, an infill would be found where the first division is expected.
  ASSERT_TRUE(doc.transferComponentsOfKind(&sender, kQorGaCompDivision, 1));
  ASSERT_TRUE(doc.transferComponentsOfKind(&sender, kQorGaCompInfill, 2));
  const QorUiGaCompDropDataArray records = clipboardRecords();
  // Fatal on a wrong count, because the next line reads the first record.
  ASSERT_EQ(records.count(), set().divisionCount());
  EXPECT_EQ(records.at(0).object(), set().divisionAt(0));
}

} // namespace
