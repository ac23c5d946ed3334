// QorCoreClassProtocolTest.cpp - every creatable class the object library
// registers: filed in both formats and read back the same, copied, scaled
// there and back, described and audited.
#include <gtest/gtest.h>

#include "QorCoreApp.h"
#include "QorLibraryClassChecks.h"

namespace {

TEST(QorCoreClassProtocolTest, EveryObjectClassReadsBackWhatItFiledInBothFormats)
{
  const auto classes = qorLibraryClasses(gQorCoreModule, KyDbObject::desc());
  ASSERT_GT(classes.size(), 100u);
  KyDbDatabase db;
  for (const KyRxClass* cls : classes)
    qorExpectFilingRoundTrips(cls, db);
}

TEST(QorCoreClassProtocolTest, EveryObjectClassNamesAClassIdAndPassesAnAudit)
{
  for (const KyRxClass* cls : qorLibraryClasses(gQorCoreModule, KyDbObject::desc()))
    qorExpectClassIdAndAudit(cls);
}

TEST(QorCoreClassProtocolTest, EveryImplementationClonesScalesBackAndDescribesAlike)
{
  const auto classes = qorLibraryClasses(gQorCoreModule, QorImpObj::desc());
  ASSERT_GT(classes.size(), 50u);
  for (const KyRxClass* cls : classes)
    qorExpectImpCopiesAndScalesBack(cls);
}

} // namespace
