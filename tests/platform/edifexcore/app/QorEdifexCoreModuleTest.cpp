// QorEdifexCoreModuleTest.cpp - the element library as the host loads it:
// one service, users counted, the hook kept, nothing left after unload, and
// only its export list visible to plug-ins.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "KyComDispatch.h"
#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAppOvx.h"
#include "QorCommonResources.h"
#include "QorCoreModuleTest.h"
#include "QorEdifexCommonResources.h"
#include "QorEdifexCore.h"
#include "QorEdifexServices.h"
#include "QorTestBuildPath.h"
#include "QorTestExportedSymbols.h"

namespace {

class QorEdifexCoreModuleTest : public QorCoreModuleTest {
protected:
  void TearDown() override
  {
    linker()->unloadAll();
    QorCoreModuleTest::TearDown();
  }
  static bool load(const char* app)
  {
    return linker()->loadApp(app, KyRx::kOnLoadRequest, true, false);
  }
  static KyRxObject* service(const char* name) { return kyrxServiceDictionary()->at(name); }
};

const int gProgramAnchor = 0;

// A plug-in whose start-up asks for the library's services; this program is its module.
class QorTestEdifexUser : public QorAppOvx {
public:
  QorTestEdifexUser()
      : QorAppOvx("QorTestEdifexUser", kyModuleHandleOf(&gProgramAnchor), nullptr, nullptr)
  {
  }
  int createServices() override { return qorCreateEdifexServices(this); }
  void destroyServices() override { qorDestroyEdifexServices(this); }
};

struct CountedHook : QorEdifexHook {
  explicit CountedHook(int& deleted) : mDeleted(deleted) {}
  ~CountedHook() override { ++mDeleted; }
  int& mDeleted;
};

TEST_F(QorEdifexCoreModuleTest, LoadRegistersTheServiceOnceAndUnloadLeavesNothing)
{
  ASSERT_TRUE(load("QorEdifexCore40")) << mOutput.take();
  KyRxObject* own = service("QorEdifexCore40");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(QorEdifexCoreServices::existingInstance(), nullptr);
  EXPECT_EQ(service(QorEdifexCoreServices::kServiceName),
            QorEdifexCoreServices::existingInstance());
  EXPECT_NE(kyrxFindClass("QorEdifexCoreApp"), nullptr);
  // A second load finds it loaded and registers nothing again.
  EXPECT_TRUE(load("QorEdifexCore40"));
  EXPECT_EQ(service("QorEdifexCore40"), own);

  ASSERT_TRUE(linker()->unloadApp("QorEdifexCore40", false));
  EXPECT_EQ(service("QorEdifexCore40"), nullptr);
  EXPECT_EQ(service(QorEdifexCoreServices::kServiceName), nullptr);
  EXPECT_EQ(QorEdifexCoreServices::existingInstance(), nullptr);
  EXPECT_EQ(kyrxFindClass("QorEdifexCoreApp"), nullptr);
  EXPECT_EQ(kyrxFindClass("QorEdifexCoreServices"), nullptr);
}

// A class mode belongs to the drawing it was set in (the current one when
// none is named) and goes when that drawing closes; others' modes stay.
TEST_F(QorEdifexCoreModuleTest, AClassModeGoesWithTheDrawingItWasSetIn)
{
  ASSERT_TRUE(load("QorEdifexCore40")) << mOutput.take();
  CComPtr<IQorCommonResourcesService> resources;
  ASSERT_TRUE(qorGetCommonResources(resources, true));
  const CComBSTR wall = CComBSTR::fromUtf8("QorDbWall"), slab = CComBSTR::fromUtf8("QorDbSlab"),
                 door = CComBSTR::fromUtf8("QorDbDoor");
  KyDbDatabase first, second;
  ASSERT_EQ(resources->setClassMode(wall, 4, &first), S_OK);
  ASSERT_EQ(resources->setClassMode(slab, 2, &second), S_OK);
  ASSERT_EQ(resources->setCurrentDrawing(&second), S_OK);
  ASSERT_EQ(resources->setClassMode(door, 3, nullptr), S_OK);
  const auto mode = [&](const CComBSTR& name) {
    std::int32_t value = -1;
    resources->getClassMode(name, &value);
    return value;
  };
  EXPECT_EQ(resources->forgetDrawing(nullptr), S_FALSE);
  ASSERT_EQ(resources->forgetDrawing(&first), S_OK);
  EXPECT_EQ(mode(wall), 0);
  EXPECT_EQ(mode(slab), 2);
  EXPECT_EQ(mode(door), 3);
  ASSERT_EQ(resources->forgetDrawing(&second), S_OK);
  EXPECT_EQ(mode(slab), 0);
  EXPECT_EQ(mode(door), 0) << "set while the drawing was current";
  resources.Release();
  ASSERT_TRUE(linker()->unloadApp("QorEdifexCore40", false));
}

/// A property handler (any interface serves) that counts how many of it live.
class CountedHandler : public IPropertyNotifySink {
public:
  using Interfaces = KyInterfaces<IPropertyNotifySink>;
  CountedHandler() { ++live; }
  ~CountedHandler() { --live; }
  HRESULT OnChanged(DISPID) override { return S_OK; }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  static inline int live = 0;
};

// While the library is loaded it serves the family's common resources: class
// modes by class name and the handlers element classes register; after
// unload nobody holds the service and its class id serves nothing.
TEST_F(QorEdifexCoreModuleTest, TheLoadedLibraryServesTheCommonResources)
{
  CComPtr<IQorCommonResourcesService> resources;
  EXPECT_FALSE(qorGetCommonResources(resources, true));
  ASSERT_TRUE(load("QorEdifexCore40")) << mOutput.take();
  ASSERT_TRUE(qorGetCommonResources(resources, true));
  const CComBSTR wall = CComBSTR::fromUtf8("QorDbWall"), slab = CComBSTR::fromUtf8("QorDbSlab");
  std::int32_t mode = -1;
  ASSERT_EQ(resources->getClassMode(wall, &mode), S_OK);
  EXPECT_EQ(mode, 0);
  ASSERT_EQ(resources->setClassMode(wall, 4, nullptr), S_OK);
  ASSERT_EQ(resources->getClassMode(wall, &mode), S_OK);
  EXPECT_EQ(mode, 4);
  ASSERT_EQ(resources->getClassMode(slab, &mode), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(resources->setClassMode(CComBSTR::fromUtf8(""), 2, nullptr), E_INVALIDARG);
  std::int32_t flags = -1;
  ASSERT_EQ(resources->classFlags(wall, &flags), S_OK);
  EXPECT_EQ(flags, 0);

  // A class of no element, so that only the handler entered here answers.
  const CComBSTR element = CComBSTR::fromUtf8("QorDbTestElement");
  qorRegisterPropertyHandler("QorDbTestElement", 0x2001E, [](IUnknown** handler) {
    *handler = CComObject<CountedHandler>::create().Detach();
    return S_OK;
  });
  IUnknown* handler = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(resources->getPropertyHandler(element, 0x2001F, &handler), S_FALSE);
  EXPECT_EQ(handler, nullptr);
  EXPECT_EQ(resources->getPropertyHandler(slab, 0x2001E, &handler), S_FALSE);
  ASSERT_EQ(resources->getPropertyHandler(element, 0x2001E, &handler), S_OK);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(CountedHandler::live, 1);
  handler->Release();
  EXPECT_EQ(CountedHandler::live, 0);
  qorUnregisterPropertyHandlers("QorDbTestElement");
  EXPECT_EQ(resources->getPropertyHandler(element, 0x2001E, &handler), S_FALSE);
  // The wall class's own: the creation properties of a wall being drawn.
  for (std::int32_t id : {0x2001E, 0x2001F, 0x20020, 0x20023}) {
    ASSERT_EQ(resources->getPropertyHandler(wall, id, &handler), S_OK) << id;
    handler->Release();
  }

  resources.Release();
  ASSERT_TRUE(linker()->unloadApp("QorEdifexCore40", false));
  EXPECT_FALSE(qorGetCommonResources(resources, false));
  EXPECT_FALSE(qorGetCommonResources(resources, true));
}

TEST_F(QorEdifexCoreModuleTest, APlugInWithoutTheLibraryStartedFailsItsInitAndKeepsNoService)
{
  QorTestEdifexUser user;
  EXPECT_EQ(user.init(nullptr), 3);
  EXPECT_EQ(service("QorTestEdifexUser"), nullptr);
  EXPECT_EQ(qorFindApp("QorTestEdifexUser"), nullptr);
  EXPECT_EQ(QorEdifexCoreServices::existingInstance(), nullptr);
  // Nothing else is loaded, so the application class is not registered yet:
  // the failed plug-in must still leave the list a later COPY walks.
  std::vector<QorAppOvx*> apps;
  qorListApps(apps);
  EXPECT_TRUE(apps.empty());
}

TEST_F(QorEdifexCoreModuleTest, UsersShareTheServicesTheLastTakesThemAway)
{
  ASSERT_TRUE(load("QorEdifexCore40")) << mOutput.take();
  QorEdifexCoreServices* services = QorEdifexCoreServices::existingInstance();
  EXPECT_EQ(qorCreateEdifexServices(nullptr), 3);
  {
    QorTestEdifexUser user;
    ASSERT_EQ(user.init(nullptr), 0);
    EXPECT_EQ(QorEdifexCoreServices::existingInstance(), services);
    EXPECT_NE(service("QorTestEdifexUser"), nullptr);
    user.unload();
  }
  // One that never became a user (its init failed before it asked) takes
  // nothing away when its failed init destroys services; a user counts once.
  {
    QorTestEdifexUser never;
    qorDestroyEdifexServices(&never);
    EXPECT_EQ(QorEdifexCoreServices::existingInstance(), services);
    QorTestEdifexUser twice;
    EXPECT_EQ(qorCreateEdifexServices(&twice), 0);
    EXPECT_EQ(qorCreateEdifexServices(&twice), 0);
    qorDestroyEdifexServices(&twice);
  }
  // The library still uses its own services.
  EXPECT_EQ(QorEdifexCoreServices::existingInstance(), services);
  EXPECT_EQ(service(QorEdifexCoreServices::kServiceName), services);
  ASSERT_TRUE(linker()->unloadApp("QorEdifexCore40", false));
  EXPECT_EQ(QorEdifexCoreServices::existingInstance(), nullptr);
}

TEST_F(QorEdifexCoreModuleTest, TheLibraryKeepsTheHookUntilReplacedOrUnloaded)
{
  ASSERT_TRUE(load("QorEdifexCore40")) << mOutput.take();
  int deleted = 0;
  auto* first = new CountedHook(deleted);
  qorSetEdifexHook(first);
  EXPECT_EQ(QorEdifexCoreServices::existingInstance()->hook(), first);
  qorSetEdifexHook(new CountedHook(deleted));
  EXPECT_EQ(deleted, 1);
  ASSERT_TRUE(linker()->unloadApp("QorEdifexCore40", false));
  EXPECT_EQ(deleted, 2);
}

TEST_F(QorEdifexCoreModuleTest, StubModulesLoadWithTheLibraryAndRegisterTheirService)
{
  for (const char* stub : {"QorHelpers40", "QorMensor40", "QorFramingUi40"}) {
    SCOPED_TRACE(stub);
    ASSERT_TRUE(load(stub)) << mOutput.take();
    EXPECT_NE(service(stub), nullptr);
    EXPECT_NE(service("QorEdifexCore40"), nullptr);
    // The stub takes its prerequisites along.
    ASSERT_TRUE(linker()->unloadApp(stub, false));
    EXPECT_EQ(service(stub), nullptr);
    EXPECT_EQ(service("QorEdifexCore40"), nullptr);
    QorCoreServices::restartAfterUnload();
  }
}

// The dynamic symbols the library defines.
std::set<std::string> exportedSymbols(bool demangle)
{
  return qorExportedSymbols(std::string(QOR_MODULES) + "/libQorEdifexCore40.so", demangle);
}

TEST(QorEdifexCoreExports, OnlyTheExportListIsVisible)
{
  const std::set<std::string> raw = exportedSymbols(false);
  ASSERT_FALSE(raw.empty());
  std::set<std::string> plain;
  for (const std::string& name : raw)
    if (name.rfind("_Z", 0) != 0)
      plain.insert(name);
  const std::set<std::string> expected = {"kyrxEntryPoint", "qorCreateEdifexServices",
                                          "qorDestroyEdifexServices", "qorSetEdifexHook",
                                          "qorVersionResource_QorEdifexCore40"};
  EXPECT_EQ(plain, expected);
  // Every C++ name belongs to the library's own public classes and functions.
  for (const std::string& name : exportedSymbols(true))
    if (!expected.count(name))
      EXPECT_TRUE(qorIsOwnExport(name)) << name;
}

} // namespace
