// QorTestZelm.cpp - a family module for the host program's tests: ZELMGROUP
// places a dimension group of two chains of three points on the Standard
// dimension style, as the dimension commands will.
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorSpaces.h"
#include "QorTestFamilyModule.h"

namespace {
KyModuleHandle gModule = nullptr;

std::unique_ptr<QorDbDimensionGroup> zelmTwoChainGroup(KyDbObjectId style)
{
  auto group = std::make_unique<QorDbDimensionGroup>();
  if (group->setStyle(style) != Kymo::eOk || group->setChainCount(2) != Kymo::eOk)
    return nullptr;
  for (int chain = 0; chain < 2; ++chain)
    for (int i = 0; i < 3; ++i) {
      const double x = 1000.0 * i * (chain + 1), y = -500.0 * (chain + 1);
      if (group->addPoint(chain, {{x, 0, 0}, {x, y + 100, 0}, {x, y, 0}}) != Kymo::eOk)
        return nullptr;
    }
  return group;
}

void zelmGroup()
{
  KyDbDatabase* db = qorTestWorking();
  const KyDbObjectId style = qorDefaultDimensionStyle(db);
  std::unique_ptr<QorDbDimensionGroup> group = zelmTwoChainGroup(style);
  KyDbObjectId id;
  if (!group || qorAppendToModelSpace(std::move(group), id, db) != Kymo::eOk) {
    kyutPrintf("\nNo dimension group could be made.");
    return;
  }
  KyDbOpenGuard<QorDbDimensionGroup> placed(id, KyDbOpenMode::eForWrite);
  if (!placed || placed->complete() != Kymo::eOk) {
    kyutPrintf("\nThe dimension group could not be completed.");
    return;
  }
  kyutPrintf("\nA dimension group of %d chains on Standard.", placed->chainCount());
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestZelm", "QORTESTZELM",
                       (std::vector<QorTestCommand>{{"ZELMGROUP", zelmGroup}}),
                       (std::vector<QorTestRep>{}), nullptr)
