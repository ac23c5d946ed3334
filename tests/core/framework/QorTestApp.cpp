// QorTestApp.cpp - a family module for the framework's tests, built once per
// name. It requires the module named by QOR_TEST_REQUIRES and reports its
// hooks on the command line.
#include <memory>

#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"

namespace {

KyModuleHandle gModule = nullptr;

class QorTestApp : public QorAppOvx {
public:
  QorTestApp() : QorAppOvx(QOR_TEST_NAME, gModule, nullptr, nullptr)
  {
#ifdef QOR_TEST_NOT_UNLOADABLE
    setUnloadable(false);
#endif
  }
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back(QOR_TEST_REQUIRES);
  }
  int initApplication() override
  {
    kyutPrintf("<%s:init>", QOR_TEST_NAME);
    return 0;
  }
  int unloadApplication() override
  {
    kyutPrintf("<%s:unload>", QOR_TEST_NAME);
    return 0;
  }
};

std::unique_ptr<QorTestApp> gApp;

struct Lifetime {
  Lifetime()
  {
    gModule = kyModuleHandleOf(&gModule);
    gApp = std::make_unique<QorTestApp>();
  }
  ~Lifetime() { gApp.reset(); }
} gLifetime;

} // namespace

// One class of the module's own, so tests see its registration come and go.
class QOR_TEST_CLASS : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QOR_TEST_CLASS)
};
KYRX_DEFINE_MEMBERS(QOR_TEST_CLASS, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QOR_TEST_CLASS, KyRxObject, gModule, -1, -1);

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));
}
