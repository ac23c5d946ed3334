// QorTestFamilyModule.h - what the family test modules of the host program
// share: placing a block reference at a picked point, and a module that needs
// the core, registers its commands and representations and drops them at unload.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorCoreServices.h"
#include "QorDbBlockRef.h"
#include "QorDispRepMgr.h"

inline KyDbDatabase* qorTestWorking()
{
  return hostApplicationServices()->workingDatabase();
}

/// Asks for a location and places the reference there in model space: its id,
/// or null when the prompt or the drawing refuses.
inline KyDbObjectId qorTestPlaceReference(std::unique_ptr<QorDbBlockRef> reference)
{
  KyGePoint3d at;
  KyDbDatabase* db = qorTestWorking();
  if (kyedGetPoint(nullptr, "\nSpecify location: ", at) != kKyEdNormal || !db)
    return {};
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    if (!space || space->appendKyDbEntity(id, std::move(reference)) != Kymo::eOk)
      return {};
  }
  KyDbOpenGuard<QorDbBlockRef> placed(id, KyDbOpenMode::eForWrite);
  return placed && placed->setLocation(at) == Kymo::eOk ? id : KyDbObjectId();
}

struct QorTestCommand {
  const char* name;
  void (*run)();
};

struct QorTestRep {
  KyRxClass* (*cls)();
  std::vector<std::string> sets;
};

class QorTestFamilyApp : public QorAppOvx {
public:
  QorTestFamilyApp(const char* name, KyModuleHandle module, const char* group,
                   std::vector<QorTestCommand> commands, std::vector<QorTestRep> reps,
                   void (*init)())
      : QorAppOvx(name, module, nullptr, QOR_CORE_TEXTS), mGroup(group),
        mCommands(std::move(commands)), mReps(std::move(reps)), mInit(init)
  {
  }
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorCore40");
  }
  int createServices() override { return QorCoreServices::acquire(this); }
  void destroyServices() override { QorCoreServices::release(this); }
  int initApplication() override
  {
    for (const QorTestCommand& command : mCommands)
      kyedRegCmds()->addCommand(mGroup, command.name, command.name, 0, command.run);
    for (const QorTestRep& rep : mReps)
      QorDispRepMgr::registerDispRep(rep.cls(), rep.sets);
    if (mInit)
      mInit();
    return 0;
  }
  int unloadApplication() override
  {
    for (const QorTestRep& rep : mReps)
      QorDispRepMgr::unregisterDispRep(rep.cls());
    kyedRegCmds()->removeGroup(mGroup);
    return 0;
  }

private:
  const char* mGroup;
  std::vector<QorTestCommand> mCommands;
  std::vector<QorTestRep> mReps;
  void (*mInit)();
};

/// The module's application, made when the library loads, and its entry point;
/// INIT (or null) runs after the commands and representations are registered.
#define QOR_TEST_FAMILY_MODULE(NAME, GROUP, COMMANDS, REPS, INIT)                                  \
  namespace {                                                                                      \
  std::unique_ptr<QorTestFamilyApp> gApp;                                                          \
  struct Lifetime {                                                                                \
    Lifetime()                                                                                     \
    {                                                                                              \
      gModule = kyModuleHandleOf(&gModule);                                                        \
      gApp = std::make_unique<QorTestFamilyApp>(NAME, gModule, GROUP, COMMANDS, REPS, INIT);       \
    }                                                                                              \
    ~Lifetime() { gApp.reset(); }                                                                  \
  } gLifetime;                                                                                     \
  }                                                                                                \
  KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)                                         \
  {                                                                                                \
    return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));                   \
  }
