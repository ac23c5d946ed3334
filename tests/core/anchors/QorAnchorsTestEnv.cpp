// QorAnchorsTestEnv.cpp - the shared fixture of the anchor and reference tests.
#include "QorAnchorsTestEnv.h"

#include <filesystem>

#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorDbRefContext.h"
#include "QorModelTestClasses.h"

namespace {
class QorAnchorsEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    qorModelTestSetUp();
    ASSERT_EQ(QorCoreServices::acquire(&mApp), 0);
  }
  void TearDown() override { QorCoreServices::release(&mApp); }

private:
  QorAppOvx mApp{"QorAnchorsTest", nullptr, nullptr, QOR_CORE_TEXTS};
};
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new QorAnchorsEnvironment);
} // namespace

QorPrintedText::QorPrintedText()
{
  mPrevious = kyutSetOutputSink([this](std::string_view text) { mText += text; });
}

QorPrintedText::~QorPrintedText()
{
  kyutSetOutputSink(mPrevious);
}

void QorAnchorsTest::SetUp()
{
  mSavedWorking = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&mDb);
}

void QorAnchorsTest::TearDown()
{
  QorCoreServices::instance()->xrefDatabases().clear();
  QorCoreServices::instance()->refContexts()->clear();
  hostApplicationServices()->setWorkingDatabase(mSavedWorking);
}

KyDbObjectId QorAnchorsTest::append(std::unique_ptr<KyDbEntity> entity, KyDbObjectId block)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(block.isNull() ? mDb.modelSpaceId() : block,
                                            KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
  return id;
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

std::string QorAnchorsTest::path(const std::string& name) const
{
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "QorAnchorsTest" / info->name();
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}
