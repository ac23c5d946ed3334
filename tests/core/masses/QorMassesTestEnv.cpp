// QorMassesTestEnv.cpp - the shared fixture of the mass-element tests.
#include "QorMassesTestEnv.h"

#include "QorDbVarsQdfSetup.h"

namespace {
// Registered while statics are initialised, before the tests run. GoogleTest takes ownership of
// the environment, so nothing here deletes it.
const auto* const gMassesEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorMassesTest", QOR_CORE_TEXTS));
} // namespace

void QorMassesTest::setFacetDeviation(double deviation)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  // A fatal failure leaves this helper, not the calling test.
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(setUp->setFacetDev(deviation), Kymo::eOk);
  setUp->close();
}
