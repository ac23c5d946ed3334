// QorListingsApp.cpp - QorListings40: its application object and its
// display representation class.
#include <memory>

#include "KyRxEntryPoint.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRepListing.h"
#include "QorVersionLevelFiling.h"

namespace {
// Defines a display representation that draws nothing, together with the application object of its
// library. The macros supply the class's runtime description, class info and filing methods. A
// static lifetime object fills the module handle and then creates the application, to which the
// entry point passes host messages.
KyModuleHandle gListingsModule = nullptr;
constexpr const char kListingsAppDescription[] =
    "QorListings40|Product Desc: Qor schedules |Company: Marvolen |WEB Address: marvolen.example";
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepListing, QorDbDispRep, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepListing; }, "QOR_DISP_REP_LISTING",
    kListingsAppDescription)
QOR_CLASS_INFO(QorDbDispRepListing, QorDbDispRep, gListingsModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepListing, QorDbDispRep)

Kymo::ErrorStatus QorDbDispRepListing::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(1, name);
}

int QorDbDispRepListing::drawGeometry(QorStreamKymo*, QorDispRepTData*)
{
  // Neither argument is read, so the result is 0 whatever stream or data comes in.
  return 0;
}

namespace {

class QorListingsApp : public QorAppOvx {
public:
  explicit QorListingsApp(KyModuleHandle module)
      : QorAppOvx("QorListings40", module, nullptr, nullptr)
  {
  }
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    // Appends, so names already in the list stay.
    apps.push_back("QorCore40");
  }
};

std::unique_ptr<QorListingsApp> gListingsApp;

struct ListingsLifetime {
  ListingsLifetime()
  {
    // Must precede the next line, which hands the handle's value to the application.
    gListingsModule = kyModuleHandleOf(&gListingsModule);
    gListingsApp = std::make_unique<QorListingsApp>(gListingsModule);
  }
  ~ListingsLifetime() { gListingsApp.reset(); }
} gListingsLifetime;

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  // With no application object there is nothing to dispatch to, and the message is answered as
  // handled.
  if (!gListingsApp)
    return KyRx::kRetOK;
  return static_cast<KyRx::AppRetCode>(gListingsApp->messageHandler(message, packet));
}
