// KyRxClassTest.cpp - run-time classes, the class-creation rule and dictionaries.
#include <gtest/gtest.h>

#include <functional>

#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxService.h"

namespace {

// The only one of the test classes with a factory, so the only one the tests build through its
// descriptor's create().
class KyTestShape : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyTestShape)
  static KyRxObject* make() { return new KyTestShape; }
};
// The record read back in RxInitCreatesOnceWithItsRecord: 25 returns as dwgVersion(), 129 as
// proxyFlags(), and the two strings as dxfName() and appName().
KYRX_DEFINE_MEMBERS_DXF(KyTestShape, KyRxObject, 25, 0, 129, &KyTestShape::make, "KY_TEST_SHAPE",
                        "KyRxTest")

class KyTestBox : public KyTestShape {
public:
  KYRX_DECLARE_MEMBERS(KyTestBox)
};
KYRX_DEFINE_MEMBERS(KyTestBox, KyTestShape, 0, nullptr)

class KyTestBall : public KyTestShape {
public:
  KYRX_DECLARE_MEMBERS(KyTestBall)
};
KYRX_DEFINE_MEMBERS(KyTestBall, KyTestShape, 0, nullptr)

// A second class that claims an existing name, as a module built against
// another copy of a class would.
struct KyTestImpostor {
  // Registers under KyTestShape's name through a descriptor slot of its own, with a record that
  // differs: zeros where KyTestShape has 25 and 129, and no factory or DXF name.
  static void rxInit()
  {
    kyrxInitClass(&gpDesc, {"KyTestShape", "KyRxObject", 0, 0, 0, nullptr, nullptr, nullptr});
  }
  static KyRxClass* gpDesc;
};
KyRxClass* KyTestImpostor::gpDesc = nullptr;

class KyRxClassTest : public ::testing::Test {
protected:
  // The class dictionary outlives each test, so a class left behind would upset the next: a
  // leftover KyTestShape would give KyTestBox a parent where null is expected. Some tests have
  // already deleted these classes, so deleteKyRxClass has to accept the null that desc() then
  // gives.
  void TearDown() override
  {
    deleteKyRxClass(KyTestBall::desc());
    deleteKyRxClass(KyTestBox::desc());
    deleteKyRxClass(KyTestShape::desc());
  }
};

// Calls no rxInit, so it relies on the host classes being registered before the tests run.
TEST_F(KyRxClassTest, HostClassesFormOneHierarchy)
{
  for (const char* name : {"KyRxObject", "KyRxClass", "KyRxDictionary", "KyRxService", "KyRxKernel",
                           "KyRxDynamicLinker"}) {
    SCOPED_TRACE(name);
    // An ASSERT, because the next line dereferences the same look-up.
    ASSERT_NE(kyrxFindClass(name), nullptr);
    EXPECT_TRUE(kyrxFindClass(name)->isDerivedFrom(KyRxObject::desc()));
  }
  EXPECT_EQ(KyRxKernel::desc()->myParent(), KyRxService::desc());
  EXPECT_TRUE(kyrxKernel()->isKindOf(KyRxService::desc()));
  EXPECT_EQ(KyRxService::cast(kyrxKernel()), kyrxKernel());
  EXPECT_EQ(KyRxDictionary::cast(kyrxKernel()), nullptr);
}

TEST_F(KyRxClassTest, RxInitCreatesOnceWithItsRecord)
{
  KyTestShape::rxInit();
  KyRxClass* shape = KyTestShape::desc();
  ASSERT_NE(shape, nullptr);
  // A repeated rxInit has to keep the descriptor, since children and callers hold pointers to it.
  KyTestShape::rxInit();
  EXPECT_EQ(KyTestShape::desc(), shape);
  EXPECT_EQ(shape->dxfName(), "KY_TEST_SHAPE");
  EXPECT_EQ(shape->appName(), "KyRxTest");
  EXPECT_EQ(shape->dwgVersion(), 25);
  EXPECT_EQ(shape->proxyFlags(), 129);
  // create() hands over an object made with new, so the caller must delete it.
  std::unique_ptr<KyRxObject> made(shape->create());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), shape);
  EXPECT_NE(KyTestShape::cast(made.get()), nullptr);
}

TEST_F(KyRxClassTest, ParentLinksWhenTheHierarchyIsRebuilt)
{
  KyTestBox::rxInit(); // the child first, as a module's tables may order them
  ASSERT_NE(KyTestBox::desc(), nullptr);
  // A child may register before its parent; the link stays null until a rebuild finds the parent's
  // name.
  EXPECT_EQ(KyTestBox::desc()->myParent(), nullptr);
  KyTestShape::rxInit();
  kyrxBuildClassHierarchy();
  EXPECT_EQ(KyTestBox::desc()->myParent(), KyTestShape::desc());
  KyTestBox box;
  // Holds only after the rebuild, as the box reaches KyTestShape through its class's parent link.
  EXPECT_TRUE(box.isKindOf(KyTestShape::desc()));
  EXPECT_EQ(KyTestShape::cast(&box), &box);
  EXPECT_EQ(KyTestBox::cast(kyrxKernel()), nullptr);
}

TEST_F(KyRxClassTest, DeletedClassIsCreatedAfreshByItsNextRxInit)
{
  KyTestShape::rxInit();
  deleteKyRxClass(KyTestShape::desc());
  EXPECT_EQ(kyrxFindClass("KyTestShape"), nullptr);
  // The deletion has to clear the static slot too, or desc() would hand out a dangling pointer.
  EXPECT_EQ(KyTestShape::desc(), nullptr);
  KyTestShape::rxInit();
  EXPECT_EQ(kyrxFindClass("KyTestShape"), KyTestShape::desc());
}

TEST_F(KyRxClassTest, ADeletedParentLeavesItsChildrenAndNoOtherWithoutAParent)
{
  KyTestShape::rxInit();
  KyTestBox::rxInit();
  ASSERT_EQ(KyTestBox::desc()->myParent(), KyTestShape::desc());
  deleteKyRxClass(KyTestShape::desc());
  EXPECT_EQ(KyTestBox::desc()->myParent(), nullptr);
  // KyTestBox is still registered, but its chain now ends at itself, so even the root is out of
  // reach.
  EXPECT_FALSE(KyTestBox::desc()->isDerivedFrom(KyRxObject::desc()));
  EXPECT_EQ(KyRxKernel::desc()->myParent(), KyRxService::desc());
  // A class of the parent's name registered again is the child's parent again.
  KyTestShape::rxInit();
  // The new KyTestShape is another object, so the link has to be found again by name.
  kyrxBuildClassHierarchy();
  EXPECT_EQ(KyTestBox::desc()->myParent(), KyTestShape::desc());
}

// A child linked to its parent by a rebuild, or left by a sibling deleted
// before the parent, still loses the parent it points at.
TEST_F(KyRxClassTest, ADeletedParentLeavesAChildLinkedByARebuildOrLeftByASibling)
{
  // Child first, so that its link is made by the rebuild and not by its own rxInit.
  KyTestBox::rxInit();
  KyTestShape::rxInit();
  kyrxBuildClassHierarchy();
  ASSERT_EQ(KyTestBox::desc()->myParent(), KyTestShape::desc());
  // With the parent already registered, rxInit alone links the ball; no rebuild is needed before
  // isKindOf.
  KyTestBall::rxInit();
  KyTestBall ball;
  ASSERT_EQ(KyTestBall::cast(&ball), &ball);
  ASSERT_TRUE(ball.isKindOf(KyTestShape::desc()));
  deleteKyRxClass(KyTestBall::desc());
  // Taking the ball out must not have lost the parent's track of the box, whose link is checked
  // next.
  deleteKyRxClass(KyTestShape::desc());
  EXPECT_EQ(KyTestBox::desc()->myParent(), nullptr);
  // And so does a child linked again to a parent of the same name.
  KyTestShape::rxInit();
  kyrxBuildClassHierarchy();
  ASSERT_EQ(KyTestBox::desc()->myParent(), KyTestShape::desc());
  deleteKyRxClass(KyTestShape::desc());
  EXPECT_EQ(KyTestBox::desc()->myParent(), nullptr);
}

// A rebuild with nothing changed since the last one is skipped; one after an
// entry of the dictionary was taken out or put back relinks the children.
TEST_F(KyRxClassTest, RebuildFollowsParentsTakenOutOfTheDictionaryAndPutBack)
{
  KyTestShape::rxInit();
  KyTestBox::rxInit();
  kyrxBuildClassHierarchy();
  // Takes out the entry only: the class object lives on and goes back under the same key below.
  KyRxObject* shape = kyrxClassDictionary()->remove("KyTestShape");
  ASSERT_EQ(shape, KyTestShape::desc());
  kyrxBuildClassHierarchy();
  EXPECT_EQ(KyTestBox::desc()->myParent(), nullptr);
  // Nothing has changed since the last rebuild, so only the atPut that follows can make the next
  // one relink.
  kyrxBuildClassHierarchy();
  EXPECT_EQ(kyrxClassDictionary()->atPut("KyTestShape", shape), nullptr);
  kyrxBuildClassHierarchy();
  EXPECT_EQ(KyTestBox::desc()->myParent(), KyTestShape::desc());
}

TEST_F(KyRxClassTest, AnotherClassUnderATakenNameStopsTheProcess)
{
  KyTestShape::rxInit();
  // EXPECT_DEATH runs the statement in a child process, so this process and its class dictionary
  // carry on to TearDown.
  EXPECT_DEATH(KyTestImpostor::rxInit(), "Class mismatch");
}

TEST(KyRxDictionaryTest, RestrictedDictionaryRefusesOtherClasses)
{
  std::unique_ptr<KyRxDictionary> services = kyrxKernel()->newKyRxDictionary(KyRxService::desc());
  KyRxService service;
  KyRxDictionary notAService;
  // What atPut returns tells the outcome: the object offered when refused, null for a new key, the
  // previous object when replaced.
  EXPECT_EQ(services->atPut("a", &notAService), &notAService);
  EXPECT_FALSE(services->has("a"));
  EXPECT_EQ(services->atPut("a", &service), nullptr);
  EXPECT_EQ(services->at("a"), &service);
  KyRxService other;
  EXPECT_EQ(services->atPut("a", &other), &service);
  EXPECT_EQ(services->remove("a"), &other);
  EXPECT_EQ(services->remove("a"), nullptr);
}

TEST(KyRxDictionaryTest, StampChangesWithEachEntryEnteredOrRemovedOnly)
{
  KyRxDictionary dictionary, other;
  // Even two empty dictionaries differ, so a stamp kept from one can't pass for the other's.
  EXPECT_NE(dictionary.stamp(), other.stamp());
  KyRxService service;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool changes;
  };
  // The steps share one dictionary and depend on their order: the last removes the entry the first
  // put in.
  const Step steps[] = {
      {"an entry entered", [&] { dictionary.atPut("a", &service); }, true},
      {"a look-up", [&] { dictionary.at("a"); }, false},
      {"a key it does not hold removed", [&] { dictionary.remove("b"); }, false},
      {"the entry removed", [&] { dictionary.remove("a"); }, true},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = dictionary.stamp();
    step.change();
    EXPECT_EQ(dictionary.stamp() != before, step.changes) << step.what;
  }
  std::unique_ptr<KyRxDictionary> services = kyrxKernel()->newKyRxDictionary(KyRxService::desc());
  KyRxDictionary notAService;
  const std::uint64_t before = services->stamp();
  services->atPut("refused", &notAService);
  EXPECT_EQ(services->stamp(), before) << "a refused entry";
}

TEST(KyRxDictionaryTest, IteratesInKeyOrder)
{
  KyRxDictionary dictionary;
  // Declared after the dictionary, so destroyed before it: the dictionary must neither own its
  // values nor touch them when it goes.
  KyRxService a, b, c;
  dictionary.atPut("b", &b);
  dictionary.atPut("c", &c);
  dictionary.atPut("a", &a);
  EXPECT_EQ(dictionary.keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(KyRxDictionaryTest, SystemRegistryHoldsTheHostEntries)
{
  for (const char* key : {"ClassDictionary", "ServiceDictionary", "DynamicLinker"})
    EXPECT_NE(kyrxSysRegistry()->at(key), nullptr) << key;
  EXPECT_TRUE(kyrxServiceIsRegistered("KernelServices"));
  // The class dictionary takes classes only.
  KyRxService service;
  EXPECT_EQ(kyrxClassDictionary()->atPut("NotAClass", &service), &service);
  EXPECT_FALSE(kyrxClassDictionary()->has("NotAClass"));
}

TEST(KyRxServiceTest, RegisteringTwiceAnswersTheServiceThere)
{
  KyRxService* first = kyrxRegisterService("KyTestService");
  EXPECT_EQ(kyrxRegisterService("KyTestService"), first);
  // One dependency is enough to block unloading; the two removals below take the count from 1 to 0
  // and then leave it there.
  first->addDependency();
  EXPECT_FALSE(first->unloadable());
  first->removeDependency();
  first->removeDependency(); // never below zero
  EXPECT_EQ(first->dependencyCount(), 0);
  // Unregistering hands the service back to the caller, who deletes it.
  delete kyrxUnregisterService("KyTestService");
  EXPECT_FALSE(kyrxServiceIsRegistered("KyTestService"));
}

} // namespace
