// QorFramingApp.cpp - QorFraming40, the structural-member library: its
// application object, which registers the member's plan representation.
#include <memory>

#include "KyRxEntryPoint.h"
#include "QorAppOvx.h"
#include "QorDbStructuralMember.h"
#include "QorDispRepMgr.h"

// Ties the library to one static lifetime object, which records the module handle, creates the
// application object and drops it again at unload. While that object exists, the entry point
// passes each host message to it, and its init and unload hooks add and remove the member's plan
// representation.
KyModuleHandle gQorFramingModule = nullptr;

namespace {

class QorFramingApp : public QorAppOvx {
public:
  explicit QorFramingApp(KyModuleHandle module)
      : QorAppOvx("QorFraming40", module, nullptr, nullptr)
  {
  }
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorCore40");
  }
  int initApplication() override
  {
    QorDispRepMgr::registerDispRep(QorDbDispRepStructuralMemberPlan::desc(), "Plan");
    return 0;
  }
  int unloadApplication() override
  {
    QorDispRepMgr::unregisterDispRep(QorDbDispRepStructuralMemberPlan::desc());
    return 0;
  }
};

// Declared ahead of gFramingLifetime, so it is destroyed after it and the reset there still acts
// on a live pointer.
std::unique_ptr<QorFramingApp> gFramingApp;

struct FramingLifetime {
  FramingLifetime()
  {
    // The handle is set first because the application's constructor takes its value.
    gQorFramingModule = kyModuleHandleOf(&gQorFramingModule);
    gFramingApp = std::make_unique<QorFramingApp>(gQorFramingModule);
  }
  ~FramingLifetime() { gFramingApp.reset(); }
} gFramingLifetime;

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  if (!gFramingApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gFramingApp->messageHandler(message, packet));
}
