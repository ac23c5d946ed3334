// QorTestGeo.cpp - a family module for the host program's tests: GEOLINK
// places a geo entity and a second one that shows it, so that the relation
// graph relays the first one's changes to the second; GEOXREF anchors one to
// what an external reference shows, and GEOREFS tells whether such references
// are unloaded.
#include <memory>
#include <string>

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
#include "QorDbAnchorToRef.h"
#include "QorDbGeo.h"
#include "QorImpGeo.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"

namespace {
KyModuleHandle gModule = nullptr;
constexpr const char* kGroup = "QORTESTGEO";
} // namespace

/// Shows another geo entity: a display reference to it.
class QorTestImpGeoView : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpGeoView)
  void getReferences(QorObjReferenceMap& map) const override
  {
    map.addDisplayReference(shown);
    QorImpGeo::getReferences(map);
  }
  KyDbObjectId shown;
};

class QorTestDbGeoView : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbGeoView)
  explicit QorTestDbGeoView(KyDbObjectId shown = {}) : QorDbGeo(true)
  {
    auto imp = std::make_unique<QorTestImpGeoView>();
    imp->shown = shown;
    setImp(std::move(imp));
  }
};

KYRX_DEFINE_MEMBERS(QorTestImpGeoView, QorImpGeo, 40,
                    []() -> KyRxObject* { return new QorTestImpGeoView; })
KYRX_DEFINE_MEMBERS_DXF(
    QorTestDbGeoView, QorDbGeo, 21, 0, 893, []() -> KyRxObject* { return new QorTestDbGeoView; },
    "QORTEST_GEOVIEW", "QorTestGeo|Test geo view")
QOR_CLASS_INFO(QorTestImpGeoView, QorImpGeo, gModule, -1, -1);
QOR_CLASS_INFO(QorTestDbGeoView, QorDbGeo, gModule, -1, -1);

namespace {

/// Adds the entity to model space and places it, as a command would: the
/// relation graph learns of a family object when it is closed after a change.
Kymo::ErrorStatus place(std::unique_ptr<QorDbGeo> entity, const KyGePoint3d& at, KyDbObjectId& id)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (!db)
    return Kymo::eNoDatabase;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    if (!space)
      return space.status();
    if (auto es = space->appendKyDbEntity(id, std::move(entity)); es != Kymo::eOk)
      return es;
  }
  KyDbOpenGuard<QorDbGeo> placed(id, KyDbOpenMode::eForWrite);
  return placed ? placed->setLocation(at) : placed.status();
}

/// A geo entity at the point given and, one unit along X, one that shows it.
void geoLink()
{
  KyGePoint3d at;
  if (kyedGetPoint(nullptr, "\nSpecify location: ", at) != kKyEdNormal)
    return;
  KyDbObjectId shownId, viewId;
  if (place(std::make_unique<QorDbGeo>(), at, shownId) != Kymo::eOk ||
      place(std::make_unique<QorTestDbGeoView>(shownId), at + KyGeVector3d::kXAxis, viewId) !=
          Kymo::eOk)
    return;
  kyutPrintf("\nGeo entity %s shown by %s.", shownId.handle().text().c_str(),
             viewId.handle().text().c_str());
}

/// The first entity that the named reference's own drawing holds in model space.
KyDbObjectId firstShownEntity(const std::string& name)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId blockId;
  if (!blocks || blocks->getAt(name, blockId) != Kymo::eOk)
    return {};
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  const KyDbDatabase* shown = block ? block->xrefDatabase() : nullptr;
  if (!shown)
    return {};
  KyDbOpenGuard<KyDbBlockTableRecord> space(shown->modelSpaceId(), KyDbOpenMode::eForRead);
  return space ? space->newIterator().objectId() : KyDbObjectId();
}

/// A geo entity anchored to what the named reference shows.
void geoXref()
{
  std::string name;
  if (kyedGetString(0, "\nReference name: ", name) != kKyEdNormal)
    return;
  const KyDbObjectId target = firstShownEntity(name);
  if (target.isNull()) {
    kyutPrintf("\n\"%s\" shows nothing loaded.", name.c_str());
    return;
  }
  auto anchor = std::make_unique<QorDbAnchorToRef>();
  anchor->addReference(target, 5);
  auto entity = std::make_unique<QorDbGeo>();
  entity->setAnchor(std::move(anchor));
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (!space || space->appendKyDbEntity(id, std::move(entity)) != Kymo::eOk)
    return;
  kyutPrintf("\nGeo entity %s refers into \"%s\".", id.handle().text().c_str(), name.c_str());
}

/// Whether each object that refers into an external reference finds it loaded.
void geoRefs()
{
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(hostApplicationServices()->workingDatabase());
  KyDbObjectIdArray ids;
  if (graph)
    graph->getEnhancedReferenceObjects(ids);
  for (KyDbObjectId id : ids)
    kyutPrintf("\nGeo entity %s: reference %s.", id.handle().text().c_str(),
               graph->isReferenceUnloaded(id) ? "unloaded" : "loaded");
}

class QorTestGeo : public QorAppOvx {
public:
  QorTestGeo() : QorAppOvx("QorTestGeo", gModule, nullptr, QOR_CORE_TEXTS) {}
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorCore40");
  }
  int createServices() override { return QorCoreServices::acquire(this); }
  void destroyServices() override { QorCoreServices::release(this); }
  int initApplication() override
  {
    kyedRegCmds()->addCommand(kGroup, "GEOLINK", "GEOLINK", 0, geoLink);
    kyedRegCmds()->addCommand(kGroup, "GEOXREF", "GEOXREF", 0, geoXref);
    kyedRegCmds()->addCommand(kGroup, "GEOREFS", "GEOREFS", 0, geoRefs);
    return 0;
  }
  int unloadApplication() override
  {
    kyedRegCmds()->removeGroup(kGroup);
    return 0;
  }
};

std::unique_ptr<QorTestGeo> gApp;

struct Lifetime {
  Lifetime()
  {
    gModule = kyModuleHandleOf(&gModule);
    gApp = std::make_unique<QorTestGeo>();
  }
  ~Lifetime() { gApp.reset(); }
} gLifetime;

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  return static_cast<KyRx::AppRetCode>(gApp->messageHandler(message, packet));
}
