// QorTestMessages.cpp - a family module for the host program's tests: joins
// the services and shows a warning and an error when it starts.
#include <memory>

#include "KyRxEntryPoint.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorShortcuts.h"

namespace {

KyModuleHandle gModule = nullptr;

class QorTestMessages : public QorAppOvx {
public:
  QorTestMessages() : QorAppOvx("QorTestMessages", gModule, nullptr, QOR_CORE_TEXTS) {}
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorCore40");
  }
  int createServices() override { return QorCoreServices::acquire(this); }
  void destroyServices() override { QorCoreServices::release(this); }
  int initApplication() override
  {
    qorShowWarning("\nWarning: the test module started.");
    qorShowError("\nError: the test module reports a failure.");
    return 0;
  }
};

std::unique_ptr<QorTestMessages> gApp;

struct Lifetime {
  Lifetime()
  {
    gModule = kyModuleHandleOf(&gModule);
    gApp = std::make_unique<QorTestMessages>();
  }
  ~Lifetime() { gApp.reset(); }
} gLifetime;

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));
}
