// QorBodyCacheTest.cpp - shared body entries, their counting and trimming,
// and the order of keys and dimension keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "KyGeContext.h"
#include "QorBodyCache.h"
#include "QorCacheKey.h"
#include "QorGraphicsStorage.h"

namespace {

class StoredBody : public QorGraphicsStorage {
public:
  explicit StoredBody(int tag) : tag(tag) {}
  KyRxObject* clone() const override { return new StoredBody(tag); }
  int tag;
};

// Cache keys compare classes by address only: distinct addresses stand in for classes.
const char kClasses[2] = {};
const KyRxClass* classA = reinterpret_cast<const KyRxClass*>(&kClasses[0]);
const KyRxClass* classB = reinterpret_cast<const KyRxClass*>(&kClasses[1]);

QorBodyCacheKey key(const KyRxClass* cls, std::vector<CComVariant> values)
{
  return {cls, std::move(values)};
}

class QorBodyCacheTest : public testing::Test {
protected:
  void SetUp() override { QorBodyCacheMap::instance().trim(true); }
  QorBodyCacheMap& map = QorBodyCacheMap::instance();
};

TEST_F(QorBodyCacheTest, HandlesOnEqualKeysShareOneBody)
{
  QorBodyCachePtr first, second;
  EXPECT_EQ(first.status(), QorBodyCachePtr::kNoKey);
  first.setKey(key(classA, {CComVariant(2.5), CComVariant(3)}), false);
  second.setKey(key(classA, {CComVariant(2.5), CComVariant(3)}), false);
  EXPECT_EQ(map.entryCount(), 1u);
  EXPECT_EQ(second.status(), QorBodyCachePtr::kNoBody);
  EXPECT_TRUE(first.setBody(std::make_unique<StoredBody>(7)));
  EXPECT_EQ(second.status(), QorBodyCachePtr::kHasBody);
  ASSERT_NE(second.body(), nullptr);
  EXPECT_EQ(static_cast<StoredBody*>(second.body())->tag, 7);
  QorBodyCachePtr copy(second);
  EXPECT_EQ(copy.body(), first.body());
}

// The variant comparison takes a Boolean and a number as greater than each
// other, and unrelated kinds as equal: the cache must still keep them apart.
TEST_F(QorBodyCacheTest, KeysOfDifferentKindsOrClassesAreDifferentEntries)
{
  const std::vector<QorBodyCacheKey> keys = {
      key(classA, {CComVariant(true)}),
      key(classA, {CComVariant(1)}),
      key(classA, {CComVariant(1.0)}),
      key(classA, {CComVariant(1.0 + 1e-12)}),
      key(classA, {CComVariant(u"1")}),
      key(classA, {CComVariant()}),
      key(classA, {CComVariant(1), CComVariant(1)}),
      key(classB, {CComVariant(1)}),
      key(classA, {CComVariant(std::numeric_limits<double>::quiet_NaN())}),
  };
  std::vector<QorBodyCachePtr> handles(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    handles[i].setKey(keys[i], false);
    handles[i].setBody(std::make_unique<StoredBody>(int(i)));
  }
  EXPECT_EQ(map.entryCount(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    QorBodyCachePtr again;
    again.setKey(keys[i], false);
    ASSERT_NE(again.body(), nullptr) << i;
    EXPECT_EQ(static_cast<StoredBody*>(again.body())->tag, int(i)) << i;
  }
  EXPECT_EQ(map.entryCount(), keys.size());
}

TEST_F(QorBodyCacheTest, UnusedEntriesGoInABatchWhenMoreThanHalf)
{
  struct Case {
    int inUse;
    std::size_t left;
  } cases[] = {{5, 4}, {6, 10}};
  for (const Case& c : cases) {
    map.trim(true);
    std::vector<QorBodyCachePtr> handles(10);
    for (int i = 0; i < 10; ++i)
      handles[i].setKey(key(classA, {CComVariant(i)}), false);
    // Dropping one at a time never leaves more than half unused before the last step.
    for (int i = c.inUse; i < 10; ++i)
      handles[i].reset(false);
    ASSERT_EQ(map.entryCount(), 10u) << c.inUse;
    ASSERT_EQ(map.inUse(), std::size_t(c.inUse)) << c.inUse;
    handles[0].reset(false);
    EXPECT_EQ(map.entryCount(), c.left) << c.inUse;
  }
}

TEST_F(QorBodyCacheTest, EraseUnusedDropsTheOnlyHandlesEntryAtOnce)
{
  QorBodyCachePtr keeper, handle;
  keeper.setKey(key(classA, {CComVariant(1)}), false);
  handle.setKey(key(classA, {CComVariant(2)}), false);
  handle.setKey(key(classA, {CComVariant(3)}), true);
  EXPECT_EQ(map.entryCount(), 2u);
  handle.reset(false);
  EXPECT_EQ(handle.status(), QorBodyCachePtr::kNoKey);
  EXPECT_EQ(handle.key().ownerClass, classA);
  EXPECT_FALSE(handle.setBody(std::make_unique<StoredBody>(1)));
}

TEST_F(QorBodyCacheTest, CopiedValueHoldsACloneOfTheBody)
{
  QorBodyCacheValue value;
  value.refCount = 2;
  value.body = std::make_unique<StoredBody>(4);
  const QorBodyCacheValue copy(value);
  EXPECT_EQ(copy.refCount, 2);
  ASSERT_NE(copy.body, nullptr);
  EXPECT_NE(copy.body.get(), value.body.get());
  EXPECT_EQ(static_cast<StoredBody*>(copy.body.get())->tag, 4);

  QorBodyCacheValue assigned;
  assigned.body = std::make_unique<StoredBody>(9);
  assigned = value;
  EXPECT_EQ(assigned.refCount, 2);
  ASSERT_NE(assigned.body, nullptr);
  EXPECT_NE(assigned.body.get(), value.body.get());
  EXPECT_EQ(static_cast<StoredBody*>(assigned.body.get())->tag, 4);
}

// An assigned handle leaves its own entry, which goes once nothing uses it,
// and counts once more on the other's; assigning an equal key counts nothing.
TEST_F(QorBodyCacheTest, AnAssignedHandleMovesToTheOthersEntry)
{
  QorBodyCachePtr source, target;
  source.setKey(key(classA, {CComVariant(1)}), false);
  target.setKey(key(classA, {CComVariant(2)}), false);
  source.setBody(std::make_unique<StoredBody>(1));
  target = source;
  EXPECT_EQ(target.body(), source.body());
  EXPECT_EQ(map.inUse(), 1u);
  target = source;
  source.reset(false);
  EXPECT_EQ(map.inUse(), 1u); // the target still counts on the entry
  ASSERT_NE(target.body(), nullptr);
  EXPECT_EQ(static_cast<StoredBody*>(target.body())->tag, 1);
  target.reset(false);
  EXPECT_EQ(map.inUse(), 0u);
}

TEST(QorCacheKeyTest, DistancesCompareOnTheToleranceGrid)
{
  const double tol = KyGeContext::gTol.equalPoint();
  const QorDistanceRCKey one(1.0), near(1.0 + tol / 4), far(1.0 + 2 * tol);
  EXPECT_FALSE(one.lessThan(near));
  EXPECT_FALSE(near.lessThan(one));
  EXPECT_TRUE(one.lessThan(far));
  EXPECT_FALSE(far.lessThan(one));
  // The first component in another cell decides, in either direction.
  const QorThreeDistancesRCKey a({1, 5, 0}), b({1 + tol / 4, 2, 9});
  EXPECT_TRUE(b.lessThan(a));
  EXPECT_FALSE(a.lessThan(b));
  const QorFourDistancesRCKey c(1, 2, 3, 4), d(1, 2, 3, 4 + 2 * tol);
  EXPECT_TRUE(c.lessThan(d));
  const QorTwoDistancesRCKey e(0, 0);
  EXPECT_FALSE(e.lessThan(e));
  EXPECT_FALSE(e.isValid());
  EXPECT_TRUE(c.isValid());
  // One zero anywhere makes the key incomplete.
  EXPECT_FALSE(QorTwoDistancesRCKey(1, 0).isValid());
  EXPECT_FALSE(QorFourDistancesRCKey(1, 2, 3, tol / 2).isValid());
  EXPECT_TRUE(QorTwoDistancesRCKey(-1, 2 * tol).isValid());
}

TEST(QorCacheKeyTest, EquivalenceIsTransitiveSoTheOrderIsStrictWeak)
{
  // 1, 1 + 0.6 tol and 1 + 1.2 tol: with a plain tolerance test the ends
  // are apart while each neighbour pair is "equal".
  const double tol = KyGeContext::gTol.equalPoint();
  std::vector<QorDistanceRCKey> keys;
  for (int i = 0; i < 12; ++i)
    keys.emplace_back(1.0 + i * 0.3 * tol);
  const auto same = [](const QorDistanceRCKey& x, const QorDistanceRCKey& y) {
    return !x.lessThan(y) && !y.lessThan(x);
  };
  for (const auto& x : keys)
    for (const auto& y : keys)
      for (const auto& z : keys)
        if (same(x, y) && same(y, z)) {
          EXPECT_TRUE(same(x, z));
        }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const QorDistanceRCKey damaged(nan);
  EXPECT_TRUE(keys.front().lessThan(damaged));
  EXPECT_FALSE(damaged.lessThan(damaged));
}

} // namespace
