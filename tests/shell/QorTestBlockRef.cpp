// QorTestBlockRef.cpp - a family module for the host program's tests:
// BOXREF places a family block reference whose registered representations
// draw the box its scale spans in a model view and its bottom in a plan
// view; BOXEXTENTS lists the extents of every such reference; BOXNOCONFIG
// leaves the drawing no configuration to choose; BOXSNAPDRAWS tells how
// often a snap drew a box.
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDbBlockRef.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDict.h"
#include "QorDispRepMgr.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorTestBoxDrawing.h"

namespace {
KyModuleHandle gModule = nullptr;
constexpr const char* kGroup = "QORTESTBLOCKREF";
} // namespace

namespace {
int gSnapDraws = 0;
} // namespace

/// Draws the box the reference's scale spans.
class QorTestBoxRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxRep)
  const KyRxClass* objectClass() const override { return QorDbBlockRef::desc(); }
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    gSnapDraws += QorStreamOSnap::cast(stream) != nullptr;
    return qorTestDrawReferenceBox(stream, isPlan());
  }
  virtual bool isPlan() const { return false; }
};

/// Draws the bottom of the box.
class QorTestBoxPlanRep : public QorTestBoxRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxPlanRep)
  bool isPlan() const override { return true; }
};

KYRX_DEFINE_MEMBERS(QorTestBoxRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestBoxRep; })
QOR_CLASS_INFO(QorTestBoxRep, QorDbDispRep, gModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorTestBoxPlanRep, QorTestBoxRep, 0,
                    []() -> KyRxObject* { return new QorTestBoxPlanRep; })
QOR_CLASS_INFO(QorTestBoxPlanRep, QorTestBoxRep, gModule, -1, -1);

namespace {

KyDbDatabase* working()
{
  return hostApplicationServices()->workingDatabase();
}

/// A reference of 2 by 3 by 4 units at the point given.
void boxRef()
{
  KyGePoint3d at;
  if (kyedGetPoint(nullptr, "\nSpecify location: ", at) != kKyEdNormal)
    return;
  KyDbDatabase* db = working();
  if (!db)
    return;
  auto reference = std::make_unique<QorDbBlockRef>();
  reference->setScale(KyGeScale3d(2, 3, 4));
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    if (!space || space->appendKyDbEntity(id, std::move(reference)) != Kymo::eOk)
      return;
  }
  KyDbOpenGuard<QorDbBlockRef> placed(id, KyDbOpenMode::eForWrite);
  if (placed && placed->setLocation(at) == Kymo::eOk)
    kyutPrintf("\nBlock reference %s placed.", id.handle().text().c_str());
}

void boxExtents()
{
  KyDbDatabase* db = working();
  if (!db)
    return;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
  for (auto it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<QorDbBlockRef> reference(it.objectId(), KyDbOpenMode::eForRead);
    KyDbExtents box;
    if (!reference || reference->getGeomExtents(box) != Kymo::eOk || box.isEmpty())
      continue;
    const KyGePoint3d& a = box.minPoint();
    const KyGePoint3d& b = box.maxPoint();
    kyutPrintf("\nExtents of %s: %g,%g,%g to %g,%g,%g", it.objectId().handle().text().c_str(), a.x,
               a.y, a.z, b.x, b.y, b.z);
  }
}

/// The "Standard" entry of the configurations becomes something else.
void noConfig()
{
  KyDbDatabase* db = working();
  QorDict configs(kQorDispRepConfigDictName, QorDbDispRepConfig::desc(), nullptr, false, db);
  if (!db || !configs.isValid())
    return;
  KyDbOpenGuard<KyDbDictionary> dictionary = configs.openDictionary(KyDbOpenMode::eForWrite);
  KyDbObjectId other;
  if (dictionary && dictionary->setName(QorDict::standardName(), "Old") == Kymo::eOk &&
      dictionary->setAt(QorDict::standardName(), std::make_unique<KyDbDictionary>(), other) ==
          Kymo::eOk)
    kyutPrintf("\nThe drawing has no display configuration to choose.");
}

void snapDraws()
{
  kyutPrintf("\nSnaps drew a box %d times.", gSnapDraws);
}

class QorTestBlockRefApp : public QorAppOvx {
public:
  QorTestBlockRefApp() : QorAppOvx("QorTestBlockRef", gModule, nullptr, QOR_CORE_TEXTS) {}
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorCore40");
  }
  int createServices() override { return QorCoreServices::acquire(this); }
  void destroyServices() override { QorCoreServices::release(this); }
  int initApplication() override
  {
    kyedRegCmds()->addCommand(kGroup, "BOXREF", "BOXREF", 0, boxRef);
    kyedRegCmds()->addCommand(kGroup, "BOXEXTENTS", "BOXEXTENTS", 0, boxExtents);
    kyedRegCmds()->addCommand(kGroup, "BOXNOCONFIG", "BOXNOCONFIG", 0, noConfig);
    kyedRegCmds()->addCommand(kGroup, "BOXSNAPDRAWS", "BOXSNAPDRAWS", 0, snapDraws);
    QorDispRepMgr::registerDispRep(QorTestBoxRep::desc(), "Model");
    QorDispRepMgr::registerDispRep(QorTestBoxPlanRep::desc(), "Plan");
    return 0;
  }
  int unloadApplication() override
  {
    QorDispRepMgr::unregisterDispRep(QorTestBoxRep::desc());
    QorDispRepMgr::unregisterDispRep(QorTestBoxPlanRep::desc());
    kyedRegCmds()->removeGroup(kGroup);
    return 0;
  }
};

std::unique_ptr<QorTestBlockRefApp> gApp;

struct Lifetime {
  Lifetime()
  {
    gModule = kyModuleHandleOf(&gModule);
    gApp = std::make_unique<QorTestBlockRefApp>();
  }
  ~Lifetime() { gApp.reset(); }
} gLifetime;

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));
}
