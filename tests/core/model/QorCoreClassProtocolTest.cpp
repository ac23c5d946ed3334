// QorCoreClassProtocolTest.cpp - every creatable class the object library
// registers: filed in both formats and read back the same, copied, scaled
// there and back, described and audited.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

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
  // New objects that need another to be sound: the audit finds that one error.
  const std::map<std::string, int> unsound = {
      {"QorDbClipVolRes", 1}, {"QorDbMaskBlockRef", 1}, {"QorDbMvBlockRef", 1}};
  KyDbDatabase db;
  for (const KyRxClass* cls : qorLibraryClasses(gQorCoreModule, KyDbObject::desc())) {
    const auto found = unsound.find(cls->name());
    qorExpectClassIdAndAudit(cls, db, found == unsound.end() ? 0 : found->second);
  }
}

TEST(QorCoreClassProtocolTest, EveryImplementationClonesScalesBackFilesAndDescribesAlike)
{
  // A new one of these is not yet a record its own DXF reader takes (a
  // segment without its curve, stored graphics without their points, a
  // profiled shape without its profile): they are filed once filled.
  const std::set<std::string> unfinished = {
      "QorGeCompSegment",   "QorGeCustomGridSegment",  "QorGeNestedGridSegment",   "QorGeSegment2d",
      "QorGraphicsStorage", "QorImpMassElemExtrusion", "QorImpMassElemRevolution", "QorStorageArc",
      "QorStorageFace",     "QorStorageHatch",         "QorStoragePline"};
  KyDbDatabase db;
  const auto classes = qorLibraryClasses(gQorCoreModule, QorImpObj::desc());
  ASSERT_GT(classes.size(), 50u);
  for (const KyRxClass* cls : classes) {
    qorExpectImpCopiesAndScalesBack(cls);
    if (!unfinished.contains(cls->name()))
      qorExpectImpFilingRoundTrips(cls, db);
  }
}

} // namespace
