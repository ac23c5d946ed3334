// QorAnchorsTestEnv.cpp - the shared fixture of the anchor and reference tests.
#include "QorAnchorsTestEnv.h"

#include "KyDbSymbolTable.h"
#include "QorCoreServices.h"
#include "QorDbRefContext.h"
#include "QorModelTestClasses.h"

namespace {
// Registers a services environment with GoogleTest as the program loads, and gives the anchor
// tests a helper that adds blocks and a teardown that empties two shared services.
const auto* const gAnchorsEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorAnchorsTest", QOR_CORE_TEXTS));
} // namespace

void QorAnchorsTest::TearDown()
{
  // The services singleton outlives each test, so entries left here would be met by the next one.
  QorCoreServices::instance()->xrefDatabases().clear();
  QorCoreServices::instance()->refContexts()->clear();
  QorWorkingDrawingTest::TearDown();
}

KyDbObjectId QorAnchorsTest::addBlock(const std::string& name, const KyGePoint3d& origin)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
  auto block = std::make_unique<KyDbBlockTableRecord>();
  block->setName(name);
  block->setOrigin(origin);
  KyDbObjectId id;
  EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
  return id;
}
