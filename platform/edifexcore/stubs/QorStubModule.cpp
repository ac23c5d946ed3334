// QorStubModule.cpp - a family module that only loads and registers its
// service: built once per name (QOR_STUB_NAME), requiring the element library.
#include <memory>

#include "KyRxEntryPoint.h"
#include "QorAppOvx.h"

namespace {

class QorStubApp : public QorAppOvx {
public:
  explicit QorStubApp(KyModuleHandle module) : QorAppOvx(QOR_STUB_NAME, module, nullptr, nullptr) {}
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorEdifexCore40");
  }
};

KyModuleHandle gModule = nullptr;
std::unique_ptr<QorStubApp> gApp;

struct LibraryLifetime {
  LibraryLifetime()
  {
    gModule = kyModuleHandleOf(&gModule);
    gApp = std::make_unique<QorStubApp>(gModule);
  }
  ~LibraryLifetime() { gApp.reset(); }
} gLifetime;

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  if (!gApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));
}
