// QorDisplayCacheTest.cpp - display caches joining and leaving their
// manager, the class-to-ids table, and hatches set up from the user's
// current hatch settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyDbHatch.h"
#include "KyRxClass.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorDisplayCache.h"
#include "QorStreamTestDrawing.h"

namespace {

// Exercises display cache registration, the class-to-ids table and the hatch settings taken from
// the user. Building a cache against a manager is what enrols it, and destroying it takes it off
// the list again. The subclass replaces the flush with a counter, so the tests can see which
// caches a manager's flush reached.
class CountingCache : public QorDisplayCache {
public:
  using QorDisplayCache::QorDisplayCache;
  void flush() override { ++flushes; }
  int flushes = 0;
};

TEST(QorDisplayCacheTest, CachesJoinTheirManagerAndLeaveItAlone)
{
  QorStreamTestDrawing drawing;
  QorDispRepMgr manager(&drawing.db);
  auto first = std::make_unique<CountingCache>(&manager);
  CountingCache second(&manager);
  // The comparison is of whole vectors, so the caches must be listed in the order they were
  // constructed.
  EXPECT_EQ(manager.caches(), (std::vector<QorDisplayCache*>{first.get(), &second}));
  manager.flushCaches();
  EXPECT_EQ(first->flushes, 1);
  EXPECT_EQ(second.flushes, 1);
  first.reset();
  EXPECT_EQ(manager.caches(), std::vector<QorDisplayCache*>{&second});
  manager.flushCaches();
  EXPECT_EQ(second.flushes, 2);
}

TEST(QorDisplayCacheTest, ClassTableFindsIteratesAndFillsAgainAfterClearing)
{
  const QorStreamTestDrawing drawing;
  QorRxClassToObjectIdArray table;
  EXPECT_TRUE(table.done()); // a new table's cursor is at its end
  const KyDbObjectId a = drawing.l1, b = drawing.l2;
  table.arrayFor(QorDbDispRep::desc()).push_back(a);
  table.arrayFor(QorDbDispProps::desc()).push_back(b);
  // A second request for a class must return the array already held, giving {a, b} here.
  table.arrayFor(QorDbDispRep::desc()).push_back(b);
  KyDbObjectIdArray* ids = nullptr;
  ASSERT_TRUE(table.find(QorDbDispRep::desc(), ids));
  EXPECT_EQ(*ids, (KyDbObjectIdArray{a, b}));
  EXPECT_FALSE(table.find(QorDbDispPropsEnt::desc(), ids));

  std::vector<const KyRxClass*> visited;
  for (table.start(); !table.done(); table.next()) {
    const KyRxClass* rxClass = nullptr;
    ASSERT_TRUE(table.current(rxClass, ids));
    visited.push_back(rxClass);
  }
  EXPECT_EQ(visited.size(), 2u);
  // The keys are compared as pointers, so the walk goes by ascending address and says nothing
  // about class names.
  EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()));

  table.clear();
  EXPECT_FALSE(table.find(QorDbDispRep::desc(), ids));
  // After clearing, the array starts empty again: {b}, not {a, b, b}.
  table.arrayFor(QorDbDispRep::desc()).push_back(b);
  ASSERT_TRUE(table.find(QorDbDispRep::desc(), ids));
  EXPECT_EQ(*ids, KyDbObjectIdArray{b});
}

TEST(QorDisplayCacheTest, HatchesTakeTheUsersCurrentSettings)
{
  qorStreamTestSetUp();
  // Without a user's own settings the pattern is user-defined single lines.
  KyDbHatch hatch;
  // 7.0 differs from the expected 1.0, which proves that the call overwrites the spacing.
  hatch.setPatternSpace(7.0);
  ASSERT_EQ(qorApplyCurrentHatchSettings(hatch), Kymo::eOk);
  EXPECT_EQ(hatch.patternType(), KyDbHatch::kUserDefined);
  EXPECT_EQ(hatch.patternSpace(), 1.0);
  EXPECT_FALSE(hatch.patternDouble());
}

} // namespace
