// QorTestGeo.cpp - a family module for the host program's tests: GEOLINK
// places a geo entity and a second one that shows it, so that the relation
// graph relays the first one's changes to the second, which says when it is
// told; GEOVIEW places one that shows an entity picked, also one inside a
// block reference; GEOXREF anchors one to
// what an external reference shows, GEONESTED to an object picked inside block
// references, through the references it lies in; GEOREFS tells whether such
// references are unloaded, and GEOANCHORS what each anchor holds. DEBUGENT
// records two coloured segments through three points in a debug entity.
// ENTREF shows a picked entity again at a location, with its base point at an offset.
// CGLINE makes a line that offers its curve to the drawing's connection graph,
// and says when a line it meets has changed; CGREBUILD rebuilds the graph.
#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyGeLineSeg3d.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorConnectionComponent.h"
#include "QorConnectionGraph.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbDebugEnt.h"
#include "QorDbEntRef.h"
#include "QorDbGeo.h"
#include "QorImpGeo.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"

namespace {
KyModuleHandle gModule = nullptr;
constexpr const char* kGroup = "QORTESTGEO";
} // namespace

/// Shows another entity: a display reference to it.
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

/// Says on the command line when it is told that what it shows changed.
class QorTestDbGeoView : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbGeoView)
  explicit QorTestDbGeoView(KyDbObjectId shown = {}) : QorDbGeo(true)
  {
    auto imp = std::make_unique<QorTestImpGeoView>();
    imp->shown = shown;
    setImp(std::move(imp));
  }
  Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender) override
  {
    kyutPrintf("\nGeo view %s told of a change.", objectId().handle().text().c_str());
    return QorDbGeo::relatedObjectModified(sender);
  }
};

KYRX_DEFINE_MEMBERS(QorTestImpGeoView, QorImpGeo, 40,
                    []() -> KyRxObject* { return new QorTestImpGeoView; })
KYRX_DEFINE_MEMBERS_DXF(
    QorTestDbGeoView, QorDbGeo, 21, 0, 893, []() -> KyRxObject* { return new QorTestDbGeoView; },
    "QORTEST_GEOVIEW", "QorTestGeo|Test geo view")
QOR_CLASS_INFO(QorTestImpGeoView, QorImpGeo, gModule, -1, -1);
QOR_CLASS_INFO(QorTestDbGeoView, QorDbGeo, gModule, -1, -1);

/// The curve a connecting line offers: its own segment.
class QorTestCgLineComponent : public QorConnectionComponentCurve {
public:
  KYRX_DECLARE_MEMBERS(QorTestCgLineComponent)
  std::unique_ptr<KyGeCurve3d> curve() const override
  {
    return std::make_unique<KyGeLineSeg3d>(start, end);
  }
  KyGePoint3d start, end;
};

/// A line that meets others through the connection graph: filed with its two
/// ends, moved by transforms, and saying on the command line when it is told
/// that a line it meets changed.
class QorTestDbCgLine : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbCgLine)
  QorTestDbCgLine() : mComponent(std::make_unique<QorTestCgLineComponent>()) {}
  void setEnds(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    mComponent->start = start;
    mComponent->end = end;
  }
  int connectionComponentCount() const override { return 1; }
  QorConnectionComponent* connectionComponentAt(int index) const override
  {
    return index == 0 ? mComponent.get() : nullptr;
  }
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override
  {
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    mComponent->start.transformBy(xform);
    mComponent->end.transformBy(xform);
    return Kymo::eOk;
  }
  Kymo::ErrorStatus relatedObjectModified(const KyDbObject* sender) override
  {
    kyutPrintf("\nConnected line %s told of a change.", objectId().handle().text().c_str());
    return QorDbEntity::relatedObjectModified(sender);
  }
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    if (auto es = QorDbEntity::qdfOutFields(filer); es != Kymo::eOk)
      return es;
    filer->writePoint3d(mComponent->start);
    filer->writePoint3d(mComponent->end);
    return filer->filerStatus();
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    if (auto es = QorDbEntity::qdfInFields(filer); es != Kymo::eOk)
      return es;
    filer->readPoint3d(&mComponent->start);
    filer->readPoint3d(&mComponent->end);
    return filer->filerStatus();
  }

private:
  std::unique_ptr<QorTestCgLineComponent> mComponent;
};

KYRX_DEFINE_MEMBERS(QorTestCgLineComponent, QorConnectionComponentCurve, 40,
                    []() -> KyRxObject* { return new QorTestCgLineComponent; })
KYRX_DEFINE_MEMBERS_DXF(
    QorTestDbCgLine, QorDbEntity, 21, 0, 893, []() -> KyRxObject* { return new QorTestDbCgLine; },
    "QORTEST_CGLINE", "QorTestGeo|Test connecting line")
QOR_CLASS_INFO(QorTestCgLineComponent, QorConnectionComponentCurve, gModule, -1, -1);
QOR_CLASS_INFO(QorTestDbCgLine, QorDbEntity, gModule, -1, -1);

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

/// A geo entity at the point given that shows the entity picked, which may lie
/// inside block references.
void geoView()
{
  ads_name picked;
  double point[3];
  KyGeMatrix3d transform;
  std::vector<KyDbObjectId> containers;
  KyDbObjectId shown;
  if (kyedNEntSelP("\nSelect an entity to show: ", picked, point, transform, containers) !=
          kKyEdNormal ||
      kydbGetObjectId(shown, picked) != Kymo::eOk)
    return;
  KyGePoint3d at;
  KyDbObjectId viewId;
  if (kyedGetPoint(nullptr, "\nSpecify location: ", at) != kKyEdNormal ||
      place(std::make_unique<QorTestDbGeoView>(shown), kyedUcsToWorld(at), viewId) != Kymo::eOk)
    return;
  kyutPrintf("\nGeo view %s shows %s.", viewId.handle().text().c_str(),
             shown.handle().text().c_str());
}

/// Appends a geo entity anchored to the target to model space; its id, null on failure.
KyDbObjectId addAnchored(const QorDbPathRefId& target)
{
  auto anchor = std::make_unique<QorDbAnchorToRef>();
  anchor->addReference(target, 5);
  auto entity = std::make_unique<QorDbGeo>();
  entity->setAnchor(std::move(anchor));
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (!space || space->appendKyDbEntity(id, std::move(entity)) != Kymo::eOk)
    return {};
  return id;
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
  const KyDbObjectId id = addAnchored(target);
  if (!id.isNull())
    kyutPrintf("\nGeo entity %s refers into \"%s\".", id.handle().text().c_str(), name.c_str());
}

/// The handles of the ids, outermost first, apart by spaces.
std::string handlesOf(const std::vector<KyDbObjectId>& ids)
{
  std::string text;
  for (KyDbObjectId id : ids)
    text += (text.empty() ? "" : " ") + (id.isNull() ? std::string("null") : id.handle().text());
  return text;
}

/// A geo entity anchored to an object picked inside block references, as seen
/// through them: the path runs from the outermost reference to the innermost.
void geoNested()
{
  ads_name picked;
  double point[3];
  KyGeMatrix3d transform;
  std::vector<KyDbObjectId> containers;
  KyDbObjectId target;
  if (kyedNEntSelP("\nSelect an object inside a block reference: ", picked, point, transform,
                   containers) != kKyEdNormal ||
      kydbGetObjectId(target, picked) != Kymo::eOk)
    return;
  if (containers.empty()) {
    kyutPrintf("\n%s lies in no block reference.", target.handle().text().c_str());
    return;
  }
  const KyDbObjectIdArray path(containers.rbegin(), containers.rend());
  const KyDbObjectId id =
      addAnchored(QorDbPathRefId(target, path, hostApplicationServices()->workingDatabase()));
  if (!id.isNull())
    kyutPrintf("\nGeo entity %s anchored to %s through %s.", id.handle().text().c_str(),
               target.handle().text().c_str(), handlesOf(path).c_str());
}

/// What the path of a reference runs through, for a listing.
std::string describePath(KyDbObjectId pathId)
{
  if (pathId.isNull())
    return "directly";
  QorDbBlockRefPath* path = nullptr;
  if (const Kymo::ErrorStatus es = QorDbBlockRefPath::open(path, pathId, KyDbOpenMode::eForRead);
      es != Kymo::eOk)
    return "through path " + pathId.handle().text() + ", which is gone";
  std::vector<KyDbObjectId> elements;
  for (const QorDbRefId& element : path->path())
    elements.push_back(element.objectId());
  const std::string text = "through " + handlesOf(elements) + (path->isValid() ? "" : " (broken)");
  path->close();
  return text;
}

/// Each reference of the geo entity's anchor to references: its target and
/// the block references it is seen through; `where` names the block it lies in.
void listAnchor(KyDbObjectId id, const std::string& where)
{
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  QorDbAnchorToRef* anchor = nullptr;
  if (!geo || geo->anchorId().isNull() ||
      QorDbAnchorToRef::open(anchor, geo->anchorId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  for (const QorAnchorReference& entry : anchor->refImp()->references()) {
    const KyDbObjectId target = entry.target.ref.objectId();
    kyutPrintf("\nGeo entity %s%s anchored to %s %s.", id.handle().text().c_str(), where.c_str(),
               target.isNull() ? "nothing" : target.handle().text().c_str(),
               describePath(entry.target.pathId).c_str());
  }
  anchor->close();
}

/// The anchors of the geo entities in model space, then in each block.
void geoAnchors()
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForRead);
  for (auto block = blocks->newIterator(); !block.done(); block.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> record(block.objectId(), KyDbOpenMode::eForRead);
    if (!record || (record->isLayout() && block.objectId() != db->modelSpaceId()))
      continue;
    const std::string where = record->isLayout() ? "" : " in " + record->getName();
    for (auto it = record->newIterator(); !it.done(); it.step())
      listAnchor(it.objectId(), where);
  }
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

/// A debug entity with a red segment from the first point to the second and
/// a blue one on to the third.
void debugEnt()
{
  KyGePoint3d p[3];
  for (KyGePoint3d& point : p)
    if (kyedGetPoint(nullptr, "\nSpecify point: ", point) != kKyEdNormal)
      return;
  auto entity = std::make_unique<QorDbDebugEnt>();
  entity->addSegment(kyedUcsToWorld(p[0]), kyedUcsToWorld(p[1]), 1);
  entity->addSegment(kyedUcsToWorld(p[1]), kyedUcsToWorld(p[2]), 5);
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (space && space->appendKyDbEntity(id, std::move(entity)) == Kymo::eOk)
    kyutPrintf("\nDebug entity %s.", id.handle().text().c_str());
}

/// An entity reference to the entity picked, at the location given, the
/// target's base point at the offset given (a point read as a vector).
void entRef()
{
  ads_name picked;
  double at[3];
  KyDbObjectId target;
  if (kyedEntSel("\nSelect target entity: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(target, picked) != Kymo::eOk)
    return;
  KyGePoint3d location, offset;
  if (kyedGetPoint(nullptr, "\nSpecify location: ", location) != kKyEdNormal ||
      kyedGetPoint(nullptr, "\nSpecify offset: ", offset) != kKyEdNormal)
    return;
  auto reference = std::make_unique<QorDbEntRef>(target);
  reference->setLocation(kyedUcsToWorld(location));
  reference->setOffset(offset.asVector());
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (space && space->appendKyDbEntity(id, std::move(reference)) == Kymo::eOk)
    kyutPrintf("\nEntity reference %s.", id.handle().text().c_str());
}

/// A connecting line between the two points given.
void cgLine()
{
  KyGePoint3d start, end;
  if (kyedGetPoint(nullptr, "\nSpecify start point: ", start) != kKyEdNormal ||
      kyedGetPoint(nullptr, "\nSpecify end point: ", end) != kKyEdNormal)
    return;
  auto line = std::make_unique<QorTestDbCgLine>();
  line->setEnds(kyedUcsToWorld(start), kyedUcsToWorld(end));
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (space && space->appendKyDbEntity(id, std::move(line)) == Kymo::eOk)
    kyutPrintf("\nConnecting line %s.", id.handle().text().c_str());
}

/// Enters every connecting object of the drawing in its graphs anew, as an
/// opened drawing needs: graphs are never filed.
void cgRebuild()
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet =
      services ? services->databaseData(hostApplicationServices()->workingDatabase()) : nullptr;
  if (packet && packet->m_cgGraphMgr)
    packet->m_cgGraphMgr->rebuild(false);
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
    kyedRegCmds()->addCommand(kGroup, "GEOVIEW", "GEOVIEW", 0, geoView);
    kyedRegCmds()->addCommand(kGroup, "GEOXREF", "GEOXREF", 0, geoXref);
    kyedRegCmds()->addCommand(kGroup, "GEONESTED", "GEONESTED", 0, geoNested);
    kyedRegCmds()->addCommand(kGroup, "GEOREFS", "GEOREFS", 0, geoRefs);
    kyedRegCmds()->addCommand(kGroup, "GEOANCHORS", "GEOANCHORS", 0, geoAnchors);
    kyedRegCmds()->addCommand(kGroup, "DEBUGENT", "DEBUGENT", 0, debugEnt);
    kyedRegCmds()->addCommand(kGroup, "ENTREF", "ENTREF", 0, entRef);
    kyedRegCmds()->addCommand(kGroup, "CGLINE", "CGLINE", 0, cgLine);
    kyedRegCmds()->addCommand(kGroup, "CGREBUILD", "CGREBUILD", 0, cgRebuild);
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
