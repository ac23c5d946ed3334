// QorActiveXObjectLocatorTest.cpp - interfaces to the classes implementing
// them, stopped builds, and the visible members of automation wrappers.
#include <gtest/gtest.h>

#include <thread>

#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "QorActiveXObjectLocator.h"
#include "QorThreadControl.h"

namespace {

GUID guidOf(std::uint32_t n)
{
  return {0x10C47000 + n, 0, 0, {0, 0, 0, 0, 0, 0, 0, 7}};
}

// Two libraries: class 10 implements I2 (derived from I1); class 11
// implements I3 and is described by both libraries.
class QorActiveXObjectLocatorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    for (std::uint32_t n : {10, 11})
      kyComRegisterClass(guidOf(n), "", [](REFIID, void**) { return E_NOTIMPL; });
    kyComRegisterTypeLib({guidOf(100),
                          1,
                          0,
                          {{guidOf(1), TKIND_INTERFACE, {IID_IUnknown}, {}},
                           {guidOf(2), TKIND_DISPATCH, {guidOf(1)}, {}},
                           {guidOf(3), TKIND_INTERFACE, {IID_IUnknown}, {}},
                           {guidOf(10), TKIND_COCLASS, {guidOf(2)}, {}},
                           {guidOf(11), TKIND_COCLASS, {guidOf(3)}, {}}}});
    kyComRegisterTypeLib({guidOf(101), 2, 10, {{guidOf(11), TKIND_COCLASS, {guidOf(3)}, {}}}});
  }
  void TearDown() override
  {
    for (std::uint32_t n : {10, 11})
      kyComUnregisterClass(guidOf(n));
    kyComUnregisterTypeLib(guidOf(100), 1, 0);
    kyComUnregisterTypeLib(guidOf(101), 2, 10);
  }
};

TEST_F(QorActiveXObjectLocatorTest, InterfacesMapToTheClassesImplementingThem)
{
  const QorActiveXObjectLocator locator;
  std::vector<GUID> classes{guidOf(99)};
  for (std::uint32_t n : {1, 2}) {
    locator.classesImplementing(guidOf(n), classes);
    EXPECT_EQ(classes, std::vector<GUID>{guidOf(10)}) << n;
  }
  locator.classesImplementing(IID_IUnknown, classes);
  EXPECT_EQ(classes, (std::vector<GUID>{guidOf(10), guidOf(11)}));
  locator.classesImplementing(guidOf(3), classes); // once, though two libraries describe it
  EXPECT_EQ(classes, std::vector<GUID>{guidOf(11)});
  locator.classesImplementing(guidOf(4), classes);
  EXPECT_TRUE(classes.empty());
}

TEST_F(QorActiveXObjectLocatorTest, AStopRequestEndsTheBuild)
{
  EXPECT_FALSE(qorCurrentThreadShouldStop());
  QorThreadControl control;
  qorSetThreadControl(std::this_thread::get_id(), &control);
  EXPECT_FALSE(qorCurrentThreadShouldStop());
  control.requestStop();
  EXPECT_TRUE(qorCurrentThreadShouldStop());
  EXPECT_TRUE(qorCurrentThreadShouldStop()); // stays signalled
  // Another thread has no control of its own.
  bool other = true;
  std::thread([&] { other = qorCurrentThreadShouldStop(); }).join();
  EXPECT_FALSE(other);
  const QorActiveXObjectLocator stopped;
  std::vector<GUID> classes;
  stopped.classesImplementing(IID_IUnknown, classes);
  EXPECT_TRUE(classes.empty());
  qorSetThreadControl(std::this_thread::get_id(), nullptr);
  EXPECT_FALSE(qorCurrentThreadShouldStop());
}

// A database object's automation wrapper describing its members.
class DescribedWrapper : public IKyaDbObject, public IKyaDbObjectHolder, public KyDispatchImpl<> {
public:
  using Interfaces = KyInterfaces<IDispatch, IKyaDbObject, IKyaDbObjectHolder>;
  HRESULT get_ObjectID(KyDbObjectId* id) override
  {
    *id = KyDbObjectId::kNull;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
  {
    auto type = std::make_shared<KyTypeDescription>();
    type->members = {{1, "Width", INVOKE_PROPERTYGET},
                     {1, "Width", INVOKE_PROPERTYPUT},
                     {2, "Refresh", INVOKE_FUNC},
                     {3, "Secret", INVOKE_FUNC, false, FUNCFLAG_FHIDDEN},
                     {4, "Handle", INVOKE_PROPERTYGET, true, VARFLAG_FREADONLY},
                     {5, "Name", INVOKE_PROPERTYGET, true, 0},
                     {6, "Internal", INVOKE_PROPERTYGET, true, VARFLAG_FNONBROWSABLE}};
    *info = kyComTypeInfo(type).Detach();
    return S_OK;
  }

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable{GUID_NULL};
};

TEST(QorCollectDispIds, VisibleMembersBySwitch)
{
  const auto wrapper = CComObject<DescribedWrapper>::create();
  IUnknown* object = wrapper->GetUnknown();
  std::vector<DISPID> ids{99};
  EXPECT_EQ(qorCollectDispIds(object, ids, true, false, false), 3);
  EXPECT_EQ(ids, (std::vector<DISPID>{1, 4, 5}));
  EXPECT_EQ(qorCollectDispIds(object, ids, false, true, false), 2);
  EXPECT_EQ(ids, (std::vector<DISPID>{1, 5}));
  EXPECT_EQ(qorCollectDispIds(object, ids, true, true, true), 4);
  EXPECT_EQ(ids, (std::vector<DISPID>{1, 2, 4, 5}));
  EXPECT_EQ(qorCollectDispIds(object, ids, false, false, false), -1);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(qorCollectDispIds(nullptr, ids, true, true, true), -1);
}

} // namespace
