// QorDispRepMgr.cpp - drawing one object through its representations, the
// viewport's choice of configuration and set, and keeping a drawing's
// display records in step with the registered representation classes.
#include "QorDispRepMgr.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <strings.h>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbMText.h"
#include "KyDbSymbolTable.h"
#include "KyGiEntityDraw.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorAppXdata.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchor.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDbMaterialDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepDicts.h"
#include "QorDisplayCache.h"
#include "QorDocLockWrite.h"
#include "QorDrawShape.h"
#include "QorGenericDbObject.h"
#include "QorNotification.h"
#include "QorObjRelGraph.h"
#include "QorOsnapSolutionCache.h"
#include "QorOverride.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnapCache.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"

// True only while ensureReady runs its update. It is static, so while one manager brings its
// drawing up to date every other manager sees the flag as well.
bool QorDispRepMgr::sInitialising = false;

namespace {

constexpr std::uint8_t kModelUsage = 3;
constexpr const char* kCoreApp = "QORCORE";
// Item under kCoreApp that holds the handle of a configuration. recordedConfiguration reads it and
// setObjectConfigurationId writes it, on viewports as well as on the configuration dictionary
// itself. The value ends up in drawings, so changing it would orphan choices already saved.
constexpr short kConfigurationItem = 10000;
constexpr const char* kConfigSetNotification = "QORDISPLAY|CONFIGSETONOBJ";
constexpr const char* kPanelsApp = "QORPANELS";
// Item under kPanelsApp that holds a configuration by name, not by handle as kConfigurationItem
// does. setXrefConfiguration writes it and getXrefConfigurationId looks the name up in the
// referenced drawing, where a handle of the host drawing would mean nothing.
constexpr short kXrefConfigurationItem = 100;
// Stored in place of a configuration name on an overlay reference. getXrefConfigurationId then
// reports the item as present but leaves the configuration alone, and forViewport goes on to the
// drawing's own choice. On a reference that is not an overlay the same text is looked up as an
// ordinary name.
constexpr const char* kUseHostMarker = "/";

using ClassCounts = std::map<const KyRxClass*, std::uint16_t>;
// Registered representation classes, shared by all managers. updateDispReps makes one dictionary
// record per class that a drawing lacks, under the class name. lowerCount erases an entry as its
// count reaches zero, so being in the map means being registered.
ClassCounts gRegistered;
// Set name to the classes shown in that set by default, each with the number of registrations that
// named it. updateDefaultSets turns this into sets of a drawing, and fillDetailPlanSets uses it to
// see what a detail set should hold.
std::map<std::string, ClassCounts> gDefaultSets;
// Live managers, not owned: the constructor adds and the destructor removes. registerDispRep walks
// the list to reset each one, so an entry left behind by a destroyed manager would be a dangling
// pointer.
std::vector<QorDispRepMgr*> gManagers;
int gViewManagementDiagnostics = 0;
int gQuickOsnaps = 0;
int gGeometryDiagnostics = 0;
int gShowClassNames = 0;
constexpr const char* kMaterialRepKey = "QorDbDispRepMaterial";

/// The configuration an object's data names: null when there is none or it
/// is gone.
KyDbObjectId recordedConfiguration(const KyDbObject& object)
{
  KyDbDatabase* database = object.database();
  QorAppXdata xdata(kCoreApp, database, false);
  xdata.readFrom(&object);
  KyDbHandle handle;
  KyDbObjectId id;
  // The null database is tested first, since the handle can only be resolved in a drawing. An
  // erased configuration still has an id, so it is turned into null here and callers fall back on
  // their next choice instead of failing to open it.
  if (!database || !xdata.getHandle(kConfigurationItem, handle, false) ||
      database->getKyDbObjectId(id, handle) != Kymo::eOk || id.isErased())
    return {};
  return id;
}

/// Whether a drawing lets its overlay references draw with its own
/// configuration; false when it has no set-up, which is never made here.
bool overlayUsesOwnConfiguration(KyDbDatabase* database)
{
  QorDbVarsQdfSetup* setUp = nullptr;
  if (QorDbVarsQdfSetup::openSetUpObject(setUp, QorDbVarsQdfSetup::idForDatabase(database),
                                         KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  const bool on = setUp->referenceDisplayFlag();
  setUp->close();
  return on;
}

/// The referenced drawing of an external-reference block reference; null
/// for a plain block or a reference not loaded.
KyDbDatabase* referencedDrawing(const KyDbBlockReference& reference, bool& overlay)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference.blockTableRecord(), KyDbOpenMode::eForRead);
  if (!block || !block->isFromExternalReference())
    return nullptr;
  // The flag is written only for an external reference; for a plain block or a block that cannot
  // be opened it keeps the caller's value. Callers therefore start it at false.
  overlay = block->isFromOverlayReference();
  return block->xrefDatabase();
}

// Goes through the manager of the given drawing, which may differ from the one being drawn. Null
// when the services do not exist yet or have no manager for that drawing.
KyDbObjectId drawingConfigurationOf(KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(database) : nullptr;
  return manager ? manager->drawingConfigurationId() : KyDbObjectId();
}

void notifyConfigurationSet(KyDbDatabase* database)
{
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    services->notificationDispatcher().notify(database, kConfigSetNotification, false, false);
}

/// The style's classifications meet the set's filter; a classification of
/// another drawing counts by its system's and its own name.
bool filteredOut(const QorDbEntity& entity, const QorDbDispRepSet& set)
{
  KyDbObjectId styleId;
  // Nothing is filtered out when the set has no filter or the entity has no style. The cheap count
  // comes first, so for sets without a filter no style is opened.
  if (set.filterCount() == 0 || entity.styleId(styleId) != Kymo::eOk || styleId.isNull())
    return false;
  KyDbOpenGuard<QorDbDictRecord> style(styleId, KyDbOpenMode::eForRead);
  const QorImpDictRecord* record = style ? style->recordImp() : nullptr;
  if (!record)
    return false;
  // One shared classification is enough to leave the entity out; the filters are alternatives and
  // need not all match.
  for (int i = 0; i < set.filterCount(); ++i)
    if (record->hasClassificationId(set.filterAt(i)))
      return true;
  return false;
}

// Class of the object's anchor, or null when the object is not a QorDbGeo, has no anchor, or the
// anchor cannot be opened. Callers take null as having no further representations to look up.
const KyRxClass* anchorClassOf(const KyDbObject* object)
{
  const QorDbGeo* geo = QorDbGeo::cast(object);
  if (!geo || geo->anchorId().isNull())
    return nullptr;
  KyDbOpenGuard<KyDbObject> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
  return anchor ? anchor->isA() : nullptr;
}

void printNothingDrew(const KyDbObject& object, const QorDbDispRepSet& set)
{
  std::string setName;
  set.getEntryName(setName);
  kyutPrintf("\nQorDispRepMgr: no views drew for <%-20s %-4s> from set %s",
             object.isA()->name().c_str(), object.objectId().handle().text().c_str(),
             setName.c_str());
  // The id stays null without an editor. The open below then fails and the message falls back on
  // the TILEMODE wording.
  KyDbObjectId viewport;
  if (QorAppEditorServices* editor = QorCoreServices::editorServices())
    editor->currentViewportId(viewport);
  KyDbOpenGuard<KyDbObject> view(viewport, KyDbOpenMode::eForRead);
  if (!view)
    kyutPrintf("\nViewport = [TILEMODE]");
  else
    kyutPrintf("\nViewport = [%-20s %-4s] ", view->isA()->name().c_str(),
               viewport.handle().text().c_str());
}

/// The entity's axes and, unless dragged, its class name in colour 4 at its
/// origin.
void drawClassName(QorStreamKymo& stream, const QorDbEntity& entity)
{
  const KyGeMatrix3d* ecs = entity.ecsMatrix();
  // Remembers whether the push worked, so that the pop at the end happens only for a transform
  // that is really on the stream. Without an entity matrix the axes are drawn in the stream's
  // current coordinates.
  const bool moved = ecs && stream.pushModelTransform(*ecs) == Kymo::eOk;
  QorDrawShapeCoordinate axes;
  axes.drawShape(&stream);
  if (!stream.isDragging()) {
    KyDbDatabase* database = entity.database();
    // The text is a local object that is handed to the stream and not added to the drawing, so
    // layer, linetype and style are set here from the entity's database. With no database these
    // three are skipped.
    KyDbMText name;
    name.setColorIndex(4);
    if (database) {
      name.setLayer(database->layerZero());
      name.setLinetype(database->continuousLinetype());
      KyDbObjectId style;
      if (qorGetSymbolTableRecordId(KyDbTextStyleTableRecord::desc(), QorDict::standardName(),
                                    style, database) == Kymo::eOk)
        name.setTextStyle(style);
    }
    name.setLineWeight(KyDb::kLnWtByBlock);
    name.setWidth(0);
    name.setAttachment(KyDbMText::kTopLeft);
    name.setTextHeight(qorAnnotationTextHeight(database));
    name.setNormal(KyGeVector3d::kZAxis);
    name.setContents(entity.isA()->name());
    stream.drawEntity(&name, true);
  }
  if (moved)
    stream.popModelTransform();
}

/// The dictionary's entry of the key as a representation: 34 for another kind.
Kymo::ErrorStatus representationAt(const KyDbDictionary& reps, const std::string& key,
                                   KyDbObjectId& id)
{
  // Callers depend on the id being null when the entry is of another kind: getAt has already
  // filled it in by then, so it is cleared again below before the error is returned.
  if (auto es = reps.getAt(key, id); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
  if (rep)
    return Kymo::eOk;
  id = KyDbObjectId();
  return Kymo::eWrongObjectType;
}

} // namespace

// Joins gManagers, so a class registered later resets this manager too and its drawing gets the
// new record at the next ensureReady.
QorDispRepMgr::QorDispRepMgr(KyDbDatabase* database) : mDatabase(database)
{
  gManagers.push_back(this);
}

QorDispRepMgr::~QorDispRepMgr()
{
  std::erase(gManagers, this);
  mViewportCache.reset();
}

// Runs ensureReady in the middle of a draw and answers whether drawing may go on. On the reopening
// path the set on the stream is replaced by a newly opened one, so a set pointer fetched before
// the call must not be used after it. On every path the stream holds as many sets as before, which
// keeps the caller's pop in balance.
bool QorDispRepMgr::drawReady(QorStreamKymo* stream) const
{
  auto* self = const_cast<QorDispRepMgr*>(this);
  QorDbDispRepSet* set = stream->currentDisplayRepSet();
  // The update may add representations to this very set: it must be closed.
  const bool reopen = mNeedsInit && errorReporting() && !gDefaultSets.empty();
  // The id is taken while the set is open; after the close it is the only way back to it.
  const KyDbObjectId setId = set->objectId();
  if (reopen) {
    stream->popDisplayRepSet();
    set->close();
  }
  const Kymo::ErrorStatus es = self->ensureReady();
  if (!reopen)
    return es == Kymo::eOk;
  QorDbDispRepSet* again = nullptr;
  if (auto opened = QorDbDispRepSet::open(again, setId, KyDbOpenMode::eForRead);
      opened != Kymo::eOk) {
    qorTraceErrorStatus(opened);
    // Never draw with the closed set; the caller still pops one.
    stream->pushDisplayRepSet(nullptr);
    return false;
  }
  stream->pushDisplayRepSet(again);
  return es == Kymo::eOk;
}

// Draws the stream's current object with the representations its set lists for it. Answers 2 when
// drawing is suppressed, 3 when an object, a set or a ready drawing is missing, and 0 otherwise,
// even if nothing appeared. Whether something appeared is told by drewAny, which is also true for
// an entity the set's filter leaves out on purpose.
int QorDispRepMgr::draw(QorStreamKymo* stream, bool* drewAny) const
{
  bool unused = false;
  bool& drew = drewAny ? *drewAny : unused;
  drew = false;
  if (mDrawingSuppressed)
    return 2;
  const KyDbObject* object = stream ? stream->currentObject() : nullptr;
  if (!object)
    return 3;
  const QorDbEntity* entity = QorDbEntity::cast(object);
  // Such an entity gets a placeholder and nothing else. This comes before the set is looked at, so
  // it works with no set on the stream.
  if (entity && entity->displayManagerFlag()) {
    qorDrawPlaceholderForObject(stream);
    drew = true;
    return 0;
  }
  if (entity && gShowClassNames && stream->shadeMode() == kQorDrawWireframe)
    drawClassName(*stream, *entity);
  if (!stream->currentDisplayRepSet())
    return 3;
  // Left out on purpose: nothing is missing.
  if (entity && filteredOut(*entity, *stream->currentDisplayRepSet())) {
    drew = true;
    return 0;
  }
  if (!drawReady(stream))
    return 3;
  // Fetched again after drawReady, which may have closed the earlier set and put a new object on
  // the stream.
  QorDbDispRepSet* set = stream->currentDisplayRepSet();
  const KyDbObjectIdArray* own = nullptr;
  // Asked before the anchor classes so that the object's own representations draw first. The array
  // belongs to the open set, so the set has to stay open until the last drawDispReps below.
  const bool hasOwn = set->getDispRepsFor(object->isA(), own) == Kymo::eOk;
  // Representations of any anchor class the anchor is of draw with it.
  std::vector<const KyDbObjectIdArray*> anchored;
  // Walks from the anchor's class up through its parents and stops after QorDbAnchor itself has
  // been looked up. For an anchor class X derived directly from QorDbAnchor, the set is asked for
  // X and then for QorDbAnchor, and both lists are drawn if present.
  for (const KyRxClass* cls = anchorClassOf(object); cls; cls = cls->myParent()) {
    const KyDbObjectIdArray* ids = nullptr;
    if (set->getDispRepsFor(cls, ids) == Kymo::eOk)
      anchored.push_back(ids);
    if (cls == QorDbAnchor::desc())
      break;
  }
  // Pushed before the representations draw, so that it is on the stream for all of them. It comes
  // back open and is closed here once popped. Null only means that nothing is pushed.
  QorDbDispRep* material = getMaterialDispRep(*set, object->database());
  if (material)
    stream->pushMaterialDisplayRep(material);
  if (hasOwn)
    drawDispReps(stream, object, *own, drew);
  for (const KyDbObjectIdArray* ids : anchored)
    drawDispReps(stream, object, *ids, drew);
  if (material) {
    stream->popMaterialDisplayRep();
    material->close();
  }
  if (!drew && gViewManagementDiagnostics)
    printNothingDrew(*object, *set);
  return 0;
}

// Finds the material representation and returns it open for read; the caller closes it. The set's
// own entry comes first, then the record keyed kMaterialRepKey in the set's drawing. For an object
// of another drawing that drawing's counterpart replaces it, and if there is none the set's
// representation is still returned.
QorDbDispRep* QorDispRepMgr::getMaterialDispRep(QorDbDispRepSet& set, KyDbDatabase* drawing) const
{
  auto keyed = [](KyDbDatabase* database) {
    KyDbObjectId id;
    if (KyDbDictionary* reps = openDispRepDictionary(KyDbOpenMode::eForRead, database)) {
      representationAt(*reps, kMaterialRepKey, id);
      reps->close();
    }
    return id;
  };
  const KyDbObjectIdArray* own = nullptr;
  // A successful getDispRepsFor is taken to mean a list with at least one id, because front is
  // read without a test. Only the first entry counts, even if the set lists several.
  KyDbObjectId id = set.getDispRepsFor(QorDbMaterialDef::desc(), own) == Kymo::eOk
                        ? own->front()
                        : keyed(set.database());
  QorDbDispRep* rep = nullptr;
  // A null id from both look-ups ends here as well: the open fails and the answer is null.
  if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  if (!drawing || drawing == set.database())
    return rep;
  // A referenced drawing's objects take that drawing's own.
  KyDbObjectId match;
  if (getViewIdFromXref(rep, drawing, match) != Kymo::eOk)
    match = keyed(drawing);
  QorDbDispRep* theirs = nullptr;
  if (match.isNull() || QorDbDispRep::open(theirs, match, KyDbOpenMode::eForRead) != Kymo::eOk)
    return rep;
  // Exactly one representation may be left open for the caller, so the first is closed before the
  // other drawing's is handed out.
  rep->close();
  return theirs;
}

// Adds to ids the representations that the current view shows for either class, going from the
// current configuration through the view direction to a set. Ids are appended without clearing the
// array or looking for duplicates, so the same class given twice adds its representations twice. A
// null class is skipped.
Kymo::ErrorStatus QorDispRepMgr::getActiveDispReps(const KyRxClass* cls, const KyRxClass* second,
                                                   KyDbObjectIdArray& ids)
{
  if (auto es = ensureReady(); es != Kymo::eOk)
    return es;
  KyDbObjectId configId;
  currentConfigurationId(configId);
  KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForRead);
  KyDbObjectId setId;
  KyGeVector3d effective;
  if (!config ||
      config->getDispRepSetFor(qorGetCurrentViewDirection(), setId, effective) != Kymo::eOk)
    return Kymo::eInvalidInput;
  config.close();
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  if (!set)
    return Kymo::eInvalidInput;
  for (const KyRxClass* each : {cls, second}) {
    const KyDbObjectIdArray* found = nullptr;
    if (each && set->getDispRepsFor(each, found) == Kymo::eOk)
      ids.insert(ids.end(), found->begin(), found->end());
  }
  return Kymo::eOk;
}

// Draws the object once per id, in the order of the list. An id that cannot be opened is traced
// and skipped, so one bad record does not stop the others. drew is only ever raised here, which
// lets draw call this for several lists with the same flag.
void QorDispRepMgr::drawDispReps(QorStreamKymo* stream, const KyDbObject* object,
                                 const KyDbObjectIdArray& ids, bool& drew) const
{
  KyDbDatabase* objectDb = object->database();
  for (KyDbObjectId id : ids) {
    QorDbDispRep* rep = nullptr;
    if (auto es = QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    // An object of a referenced drawing draws with that drawing's own record.
    QorDbDispRep* match = nullptr;
    KyDbObjectId matchId;
    // An object without a database draws with the set's representation directly. Otherwise the
    // id's drawing is compared with the object's and, if they differ, the counterpart is searched.
    // When none is found the error is traced and the host's representation draws, unlike snapWith,
    // which leaves it out.
    if (objectDb && id.database() != objectDb) {
      if (getViewIdFromXref(rep, objectDb, matchId) != Kymo::eOk ||
          QorDbDispRep::open(match, matchId, KyDbOpenMode::eForRead) != Kymo::eOk) {
        qorTraceErrorStatus(Kymo::eInvalidInput);
        match = nullptr;
      }
    }
    QorDbDispRep* drawing = match ? match : rep;
    stream->pushDisplayRep(drawing);
    // The draw call stands on the left so that it runs even when drew is already true; with the
    // operands swapped, the second and later representations would be skipped.
    drew = drawing->draw(stream) == 1 || drew;
    stream->popDisplayRep();
    // Both may be open at this point, and each is closed only after it has been popped from the
    // stream.
    if (match)
      match->close();
    rep->close();
  }
}

/// What a snap pass needs besides the representation.
struct QorSnapRequest {
  // Pointers are borrowed: getOsnapPoints keeps the objects open until the last representation has
  // been asked. The configuration is null when it could not be opened, and QorSnapPush then leaves
  // it off the stream. The fields are filled by position in getOsnapPoints, so their order here
  // has to match the list there.
  QorDbDispRepConfig* config;
  QorDbDispRepSet* set;
  QorDbDispRep* material; ///< may be null
  KyGeVector3d direction;
  int mode;
  std::intptr_t marker;
  KyGePoint3d pick, last;
  KyGeMatrix3d view, modelToEye;
};

namespace {

/// Everything a snap pass pushes, popped in reverse when it goes.
class QorSnapPush {
public:
  QorSnapPush(QorStreamKymo& stream, const QorSnapRequest& request, const KyDbObject* object,
              QorDbDispRep* rep, std::intptr_t marker)
      : mStream(stream), mConfig(request.config != nullptr), mMaterial(request.material != nullptr)
  {
    if (mConfig)
      mStream.pushDisplayConfiguration(request.config);
    mStream.pushDisplayRepSet(request.set);
    mStream.pushViewDirection(request.direction);
    mStream.pushObject(object);
    // Materials decide how a body's faces draw, so snaps see them as drawing does.
    if (mMaterial)
      mStream.pushMaterialDisplayRep(request.material);
    mStream.pushDisplayRep(rep);
    mStream.pushSelectionMarker(marker);
    // The push of a transform can fail, so its outcome is kept and the destructor pops it only if
    // it is really there.
    mTransformed = mStream.pushModelTransform(request.modelToEye) == Kymo::eOk;
  }
  ~QorSnapPush()
  {
    if (mTransformed)
      mStream.popModelTransform();
    mStream.popSelectionMarker();
    mStream.popDisplayRep();
    if (mMaterial)
      mStream.popMaterialDisplayRep();
    mStream.popObject();
    mStream.popViewDirection();
    mStream.popDisplayRepSet();
    if (mConfig)
      mStream.popDisplayConfiguration();
  }
  // A copy would pop everything a second time when it is destroyed.
  QorSnapPush(const QorSnapPush&) = delete;
  QorSnapPush& operator=(const QorSnapPush&) = delete;

private:
  QorStreamKymo& mStream;
  bool mConfig;
  bool mMaterial;
  bool mTransformed = false;
};

void append(const QorOsnapSolution& solution, std::vector<KyGePoint3d>& points,
            std::vector<int>& geometryIds)
{
  points.insert(points.end(), solution.points.begin(), solution.points.end());
  geometryIds.insert(geometryIds.end(), solution.geometryIds.begin(), solution.geometryIds.end());
}

/// Draws the representation into a collecting stream and files each
/// marker's points in the cache; answers the solution asked for.
const QorOsnapSolution* fillCache(QorOsnapSolutionCache& cache, const QorDbEntity* entity,
                                  QorDbDispRep* rep, const QorSnapRequest& request,
                                  std::int32_t marker)
{
  QorStreamOSnapCache stream(entity->database(), request.mode, 0, request.pick, request.last,
                             request.view);
  {
    // The marker is passed separately from the request, since snapWith may have turned it into 0.
    // The inner block makes the pops happen before the collected entries are read and while the
    // stream still exists.
    const QorSnapPush pushed(stream, request, entity, rep, marker);
    rep->draw(&stream);
  }
  const bool byMarker = rep->osnapDependsOnGsMark();
  for (const auto& [resultMarker, entry] : stream.entries()) {
    const QorStreamOSnapCache::Entry& result = *entry;
    if (result.points.empty())
      continue;
    // For a representation that ignores markers every result goes under 0, the key snapWith
    // searches for. If it draws points under markers 5 and 7, both groups are joined in the single
    // entry 0; if it does depend on markers, they become two entries, 5 and 7, and a later request
    // for 7 needs no drawing.
    QorOsnapSolution* solution = cache.findOrAdd(
        rep->isA(), request.mode, byMarker ? std::int32_t(resultMarker) : 0, QorOsnapSolution());
    solution->points.insert(solution->points.end(), result.points.begin(), result.points.end());
    solution->geometryIds.insert(solution->geometryIds.end(), result.geometryIds.begin(),
                                 result.geometryIds.end());
  }
  // Null when nothing was collected for this marker, because empty results are not filed. snapWith
  // then adds no points.
  return cache.find(rep->isA(), request.mode, marker);
}

} // namespace

// Collects the snap points of an entity from the representations its set lists for the entity's
// class and its anchor's class. The result of ensureReady is ignored, so snapping works with the
// drawing as it is. A set that cannot be opened is not an error: the answer is eOk with no points
// added.
Kymo::ErrorStatus QorDispRepMgr::getOsnapPoints(
    const QorDbEntity* entity, KyDbObjectId setId, KyDbObjectId configId,
    const KyGeVector3d& viewDirection, int snapMode, std::intptr_t selectionMarker,
    const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
    std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds, const KyGeMatrix3d& modelToEye)
{
  if (setId.isNull() || configId.isNull() || !entity)
    return Kymo::eInvalidInput;
  ensureReady();
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  if (!set)
    return Kymo::eOk;
  // Not tested: a configuration that fails to open is passed on as null, which the request allows.
  KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  for (const KyRxClass* cls :
       {static_cast<const KyRxClass*>(entity->isA()), anchorClassOf(entity)}) {
    const KyDbObjectIdArray* found = nullptr;
    if (cls && set->getDispRepsFor(cls, found) == Kymo::eOk)
      ids.insert(ids.end(), found->begin(), found->end());
  }
  // Found once and shared by all ids below, then closed after the last one.
  QorDbDispRep* material = getMaterialDispRep(*set, entity->database());
  const QorSnapRequest request{config.get(),    set.get(), material,  viewDirection, snapMode,
                               selectionMarker, pickPoint, lastPoint, viewTransform, modelToEye};
  for (KyDbObjectId id : ids)
    snapWith(request, entity, id, points, geometryIds);
  if (material)
    material->close();
  return Kymo::eOk;
}

// Asks each representation of the entity's own class for its points through the representation's
// own getOsnapPoints, without the cache or the pushes that snapWith uses. Answers eOk as soon as
// one representation succeeds. If the list is empty or all of them fail, the answer is
// eInvalidInput.
Kymo::ErrorStatus
QorDispRepMgr::getRepOsnapPoints(QorDbEntity* entity, KyDbObjectId setId, int snapMode,
                                 std::intptr_t selectionMarker, const KyGePoint3d& pickPoint,
                                 const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
                                 std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds)
{
  if (setId.isNull() || !entity)
    return Kymo::eInvalidInput;
  ensureReady();
  KyDbObjectIdArray ids;
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    const KyDbObjectIdArray* found = nullptr;
    if (!set || set->getDispRepsFor(entity->isA(), found) != Kymo::eOk)
      return Kymo::eInvalidInput;
    // The ids are copied while the set is open. The set closes at the end of this block, before
    // any representation runs.
    ids = *found;
  }
  Kymo::ErrorStatus result = Kymo::eInvalidInput;
  for (KyDbObjectId id : ids) {
    // For an entity of another drawing the id is swapped for that drawing's matching record; a
    // representation without a match is skipped. The test on own comes first, so an entity without
    // a database uses the ids as they are.
    if (KyDbDatabase* own = entity->database(); own && id.database() != own) {
      KyDbOpenGuard<QorDbDispRep> foreign(id, KyDbOpenMode::eForRead);
      KyDbObjectId match;
      if (!foreign || getViewIdFromXref(foreign.get(), own, match) != Kymo::eOk)
        continue;
      id = match;
    }
    KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
    if (rep && rep->getOsnapPoints(entity, snapMode, selectionMarker, pickPoint, lastPoint,
                                   viewTransform, points, geometryIds) == Kymo::eOk)
      result = Kymo::eOk;
  }
  return result;
}

// Does ahead of time the update and the configuration look-up that later queries depend on. The id
// found is not kept, and a failed update simply ends the call.
void QorDispRepMgr::prepareForQuery()
{
  if (ensureReady() == Kymo::eOk)
    drawingConfigurationId();
}

// Like getActiveDispReps, but goes through getSetForViewport with the current viewport, so it can
// profit from the viewport cache and takes any number of classes. Null classes are skipped, and
// ids are appended to what the array already holds.
Kymo::ErrorStatus QorDispRepMgr::getDispRepsOfClasses(const std::vector<const KyRxClass*>& classes,
                                                      KyDbObjectIdArray& ids)
{
  KyDbObjectId viewport;
  if (QorAppEditorServices* editor = QorCoreServices::editorServices())
    editor->currentViewportId(viewport);
  KyDbObjectId configId, setId;
  KyGeVector3d direction;
  if (getSetForViewport(viewport, qorGetCurrentViewDirection(), configId, setId, direction) !=
      Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  if (!set)
    return Kymo::eInvalidInput;
  for (const KyRxClass* cls : classes) {
    const KyDbObjectIdArray* found = nullptr;
    if (cls && set->getDispRepsFor(cls, found) == Kymo::eOk)
      ids.insert(ids.end(), found->begin(), found->end());
  }
  return Kymo::eOk;
}

// Gets the points of one representation, from the entity's cache if both allow it, else by drawing
// into a snap stream that writes directly to the two result vectors.
void QorDispRepMgr::snapWith(const QorSnapRequest& request, const QorDbEntity* entity,
                             KyDbObjectId repId, std::vector<KyGePoint3d>& points,
                             std::vector<int>& geometryIds) const
{
  KyDbObjectId drawId = repId;
  if (KyDbDatabase* own = entity->database(); own && repId.database() != own) {
    KyDbOpenGuard<QorDbDispRep> foreign(repId, KyDbOpenMode::eForRead);
    // A representation without a match in the entity's drawing is left out.
    if (!foreign || getViewIdFromXref(foreign.get(), own, drawId) != Kymo::eOk)
      return;
  }
  KyDbOpenGuard<QorDbDispRep> rep(drawId, KyDbOpenMode::eForRead);
  if (!rep)
    return;
  // Markers matter only to representations that say so. For the others all requests share marker
  // 0, so a request with marker 12 and one with marker 40 find the same cached solution.
  const std::int32_t marker =
      rep->osnapDependsOnGsMark() ? std::int32_t(request.marker) : std::int32_t(0);
  // An entity without a database does not use the cache, and neither does a representation that
  // has it switched off. Null sends the request down the direct path below.
  QorOsnapSolutionCache* cache =
      entity->database() && rep->isOsnapCacheOn() ? entity->osnapCache() : nullptr;
  if (cache) {
    const QorOsnapSolution* solution = cache->find(rep->isA(), request.mode, marker);
    if (!solution)
      solution = fillCache(*cache, entity, rep.get(), request, marker);
    if (solution)
      append(*solution, points, geometryIds);
    return;
  }
  // The stream is declared before the pushes so that it is destroyed after them; the pops in
  // QorSnapPush still need it.
  QorStreamOSnap stream(entity->database(), request.mode, marker, request.pick, request.last,
                        request.view, &points, &geometryIds);
  const QorSnapPush pushed(stream, request, entity, rep.get(), marker);
  rep->draw(&stream);
}

// The set drawEntity falls back on when the stream carries none.
KyDbObjectId QorDispRepMgr::drawingSetId() const
{
  return qorGetDispRepSetIdByUsage(mDatabase, kModelUsage);
}

void QorDispRepMgr::drawEntity(QorStreamKymo* stream, const KyDbEntity& entity) const
{
  // Holds the fallback set open for the whole draw, as the stream is only given a pointer to it.
  // It stays empty when the entity is not a QorDbEntity or the stream already has a set, and then
  // nothing is pushed.
  std::optional<KyDbOpenGuard<QorDbDispRepSet>> set;
  if (QorDbEntity::cast(&entity) && !stream->currentDisplayRepSet()) {
    set.emplace(drawingSetId(), KyDbOpenMode::eForRead);
    if (*set)
      stream->pushDisplayRepSet(set->get());
  }
  stream->drawEntity(&entity, true);
  // Repeats the condition of the push exactly, so a set put there by the caller is left in place.
  if (set && *set)
    stream->popDisplayRepSet();
}

void QorDispRepMgr::removeCache(QorDisplayCache* cache)
{
  // Only forgets the pointer; the cache itself is not deleted or flushed. An unknown cache changes
  // nothing.
  std::erase(mCaches, cache);
}

void QorDispRepMgr::flushCaches() const
{
  for (QorDisplayCache* cache : mCaches)
    cache->flush();
}

// Empties the cache of viewport choices if there is one, and makes it only when asked to. Until a
// call with true, getSetForViewport works out every choice anew.
void QorDispRepMgr::flushViewportCache(bool create)
{
  if (mViewportCache)
    mViewportCache->flush();
  else if (create)
    mViewportCache = std::make_unique<QorDispViewportCache>(this);
}

// Makes the next ensureReady go through the registries again. The counts must go back to zero
// along with the flag: updateDispReps compares sizes only, so with 8 classes seen and 8 registered
// it would return at once although one of them had been exchanged.
void QorDispRepMgr::reset()
{
  mRegisteredCountSeen = 0;
  mDefaultSetCountSeen = 0;
  mNeedsInit = true;
  flushViewportCache(false);
}

void QorDispRepMgr::resetFor(const KyDbDatabase* database)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDispRepMgr* manager = services ? services->dispRepMgr(database) : nullptr)
    manager->reset();
}

// Brings the drawing's records and sets in step with the registries, once, until reset asks for it
// again. The steps depend on each other: records come first, then the default sets that refer to
// them by id, then the older sets. After a failure mNeedsInit stays true, so the next call tries
// again.
Kymo::ErrorStatus QorDispRepMgr::ensureReady()
{
  // While an update is pending, cached choices may name sets that are about to change, so they are
  // dropped even if the update itself is put off below.
  if (mNeedsInit)
    flushViewportCache(false);
  // With error reporting off the answer is eOk although nothing has been updated. eOk therefore
  // means that the caller may proceed, not that all records exist. addNewRepsToSets turns
  // reporting off for the time of its own work.
  if (!errorReporting() || !mNeedsInit)
    return Kymo::eOk;
  // Such a drawing is left unwritten. The flag stays set, so each later call ends here with the
  // same answer.
  if (qorIsDrawingFromNewerVersion(mDatabase))
    return Kymo::eNotApplicable;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const std::unique_ptr<QorDocLockWriteBase> lock =
      editor ? editor->lockDocument(mDatabase) : nullptr;
  // Without an editor there is no lock object, and the update is refused just as when locking
  // fails.
  if (!lock || lock->lock(false) != Kymo::eOk)
    return Kymo::eInvalidInput;
  sInitialising = true;
  // Has to be asked before the update, which may itself make the dictionary. In a drawing that had
  // none, the sets have just been made from the registry and addNewRepsToSets is not needed.
  const bool hadSets = qorHasDispRepSetDictionary(mDatabase);
  Kymo::ErrorStatus es = updateDispReps();
  if (es == Kymo::eOk)
    es = updateDefaultSets();
  if (es == Kymo::eOk && hadSets)
    addNewRepsToSets();
  if (es == Kymo::eOk)
    mNeedsInit = false;
  sInitialising = false;
  lock->unlock();
  return es;
}

// Adds a record for each registered class whose name is not yet a key of the drawing's dictionary
// and remembers the new ids in mAddedDispRepIds. updateDefaultSets and addNewRepsToSets work from
// that list, so it must be filled before they run.
Kymo::ErrorStatus QorDispRepMgr::updateDispReps()
{
  if (gRegistered.size() == mRegisteredCountSeen)
    return Kymo::eOk;
  notifyConfigurationSet(mDatabase);
  KyDbDictionary* reps = openDispRepDictionary(KyDbOpenMode::eForWrite, mDatabase);
  if (!reps) {
    kyutPrintf("%s", qorCoreMessage(13849).c_str());
    return Kymo::eInvalidInput;
  }
  // Cleared only once the dictionary is open, so the list describes this pass and not an earlier
  // one.
  mAddedDispRepIds.clear();
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet = services ? services->databaseData(mDatabase) : nullptr;
  for (const auto& [cls, count] : gRegistered) {
    if (reps->has(cls->name()))
      continue;
    // A negative value means not yet determined. The question is settled before the first missing
    // record is added, so the answer tells what the drawing contained beforehand; asked later, the
    // record could be one made by this very loop.
    if (packet && packet->m_hasStairDispRep < 0)
      packet->m_hasStairDispRep = reps->has("QorDbDispRepStairPlan100") ? 1 : 0;
    std::unique_ptr<KyRxObject> made(cls->create());
    QorDbDispRep* rep = QorDbDispRep::cast(made.get());
    // A class that cannot make a representation is reported and skipped. The made object is still
    // owned by its smart pointer here and is deleted with it.
    if (!rep) {
      if (QorAppEditorServices* editor = QorCoreServices::editorServices())
        editor->showError(qorCoreMessage(13850, cls->name().c_str()).c_str());
      continue;
    }
    // Ownership moves from the pointer to the runtime object to one of the database object type
    // that setAt takes. Nothing between the two lines can fail, so the object always has one
    // owner.
    made.release();
    std::unique_ptr<KyDbObject> record(rep);
    rep->readObjectDefaults();
    rep->setUseOwnName(false);
    rep->markClassDefault();
    KyDbObjectId id;
    if (auto es = reps->setAt(cls->name(), std::move(record), id); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    mAddedDispRepIds.push_back(id);
  }
  reps->close();
  // Written even if single classes were skipped above, so those are not tried again until reset
  // puts the count back to zero.
  mRegisteredCountSeen = gRegistered.size();
  return Kymo::eOk;
}

// Finds the set for a registered name or makes it, and answers null if neither works. created is
// true only for a set made by this call, and updateDefaultSets then fills it with all its classes.
KyDbObjectId QorDispRepMgr::defaultSetFor(const std::string& name, bool& created)
{
  created = false;
  QorDictDispRepSet sets(mDatabase);
  KyDbObjectId id;
  if (!sets.isValid())
    return {};
  if (sets.getAt(name.c_str(), id) == Kymo::eOk)
    return KyDbOpenGuard<QorDbDispRepSet>(id, KyDbOpenMode::eForRead) ? id : KyDbObjectId();
  const std::string resolved = qorStandardDispRepSetName(name.c_str(), mDatabase);
  // A name that resolves to a different one stands for a standard set. That set is used if it
  // exists, but it is not created here, so created stays false.
  if (resolved != name)
    return sets.getAt(resolved.c_str(), id) == Kymo::eOk ? id : KyDbObjectId();
  // Resolving may have made the standard sets, this one among them.
  if (sets.getAt(name.c_str(), id) == Kymo::eOk)
    return id;
  if (!sets.openDictionary(KyDbOpenMode::eForWrite)) {
    kyutPrintf("%s", qorCoreMessage(13816).c_str());
    return {};
  }
  if (sets.setAt(name.c_str(), sets.createRecord(), &id) != Kymo::eOk) {
    kyutPrintf("%s", qorCoreMessage(13815, name.c_str()).c_str());
    return {};
  }
  created = true;
  return id;
}

// Puts registered representations into the default sets they name. Existing sets are treated with
// care: a record goes in only if it was just added to the drawing or is listed in the packet, so
// one that was taken out of a set earlier does not come back.
Kymo::ErrorStatus QorDispRepMgr::updateDefaultSets()
{
  // The last test lets the body run while no set has been seen, even with an empty registry where
  // 0 equals 0. Otherwise qorEnsureDefaultDispRepSets would not be reached in that case.
  if (gRegistered.size() == mRegisteredCountSeen && gDefaultSets.size() == mDefaultSetCountSeen &&
      mDefaultSetCountSeen != 0)
    return Kymo::eOk;
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* packet = services ? services->databaseData(mDatabase) : nullptr;
  const KyDbObjectIdArray* kept = packet ? &packet->m_changedDispProps : nullptr;
  for (const auto& [name, classes] : gDefaultSets) {
    bool created = false;
    KyDbOpenGuard<QorDbDispRepSet> set(defaultSetFor(name, created), KyDbOpenMode::eForWrite);
    if (!set)
      continue;
    KyDbOpenGuard<KyDbDictionary> reps(
        qorGetNamedDictionaryId(QorDictDispRep::kName, false, mDatabase), KyDbOpenMode::eForRead);
    if (!reps) {
      if (QorAppEditorServices* editor = QorCoreServices::editorServices())
        editor->showError(qorCoreMessage(13768).c_str());
      continue;
    }
    for (const auto& [cls, count] : classes) {
      KyDbObjectId id;
      // A class without a record in this drawing, for example one that updateDispReps had to skip,
      // is passed over.
      if (reps->getAt(cls->name(), id) != Kymo::eOk)
        continue;
      const bool added = std::ranges::find(mAddedDispRepIds, id) != mAddedDispRepIds.end();
      const bool listed = kept && std::ranges::find(*kept, id) != kept->end();
      // For a set made just now all three cases come to the same: everything goes in. For an
      // existing set with a record that was already in the drawing and is not listed, nothing
      // happens.
      if (created || added || listed)
        set->addDispRep(id);
    }
  }
  mDefaultSetCountSeen = gDefaultSets.size();
  qorEnsureDefaultDispRepSets(mDatabase);
  return Kymo::eOk;
}

namespace {

/// The threshold below which a class's first version counts as older than
/// the drawing's release.
int versionThreshold(const QorDatabaseDataQorCore* packet)
{
  // With 35 as a representation's first version, generation 3 gives 40 and it counts as older,
  // generation 4 gives 50 and it does too, while any other generation gives 30 and it does not.
  // Without a packet the threshold is 50.
  if (!packet)
    return 50;
  switch (packet->m_releaseGeneration) {
  case 3:
    return 40;
  case 4:
    return 50;
  default:
    return 30;
  }
}

/// Whether a set shows a representation of one of the class names.
bool showsSimilar(const QorDbDispRepSet& set, const std::vector<std::string>& names)
{
  // Records that cannot be opened are skipped. The class name must match exactly, including case.
  for (int i = 0; i < set.dispRepCount(); ++i) {
    KyDbOpenGuard<QorDbDispRep> rep(set.dispRepAt(i), KyDbOpenMode::eForRead);
    if (rep && std::ranges::find(names, rep->isA()->name()) != names.end())
      return true;
  }
  return false;
}

// Splits at semicolons and drops empty parts. For "A;;B" the ends found are 1, 2 and 4: the first
// gives A, the second is empty and gives nothing, the third gives B. An empty text gives an empty
// list.
std::vector<std::string> splitNames(const std::string& text)
{
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from <= text.size()) {
    // A missing semicolon makes find return npos, and min turns that into the text's length. The
    // next start is then one past the length, which ends the loop.
    const std::size_t end = std::min(text.find(';', from), text.size());
    if (end > from)
      names.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return names;
}

/// Adds the record to the set, opened for write meanwhile when it was read.
void addToSet(QorDbDispRepSet& set, KyDbObjectId id)
{
  const bool upgraded = !set.isWriteEnabled() && set.upgradeOpen() == Kymo::eOk;
  set.addDispRep(id);
  // Goes back to read only if this function raised the mode, so a set the caller had open for
  // write stays that way.
  if (upgraded)
    set.downgradeOpen();
}

} // namespace

// Puts the records added in this pass into sets the drawing already had. The material
// representation goes into every set; any other goes where a representation it calls similar is
// already shown. A representation that names none is not added here.
void QorDispRepMgr::addNewRepsToSets()
{
  // Reporting off makes ensureReady return at once, so calls made from here cannot start a nested
  // update. Paired with the pop at the end; the code in between has no early return.
  pushErrorReporting(false);
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet = services ? services->databaseData(mDatabase) : nullptr;
  KyDbObjectIdArray setIds;
  QorDictDispRepSet sets(mDatabase);
  if (sets.isValid(true))
    sets.getRecordIds(setIds);
  for (KyDbObjectId repId : mAddedDispRepIds) {
    std::vector<std::string> similar;
    bool everySet = false;
    {
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
      if (!rep)
        continue;
      everySet = std::string_view(rep->isA()->name()) == "QorDbDispRepMaterial";
      // Counts only for records that are not class defaults. One judged too old keeps an empty
      // list of similar names and is therefore left out below.
      const bool tooOld = !rep->isClassDefault() && rep->firstVersion() < versionThreshold(packet);
      if (!everySet && !tooOld)
        similar = splitNames(rep->similarTo());
    }
    if (!everySet && similar.empty())
      continue;
    for (KyDbObjectId setId : setIds) {
      KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
      // A set that already shows the record is skipped, so it is not opened for write without
      // need.
      int index = 0;
      if (!set || set->findDispRep(repId, index))
        continue;
      if (everySet || showsSimilar(*set, similar))
        addToSet(*set, repId);
    }
  }
  popErrorReporting();
}

// Picks the manager, configuration and set for drawing in a viewport. A configuration named by a
// reference being drawn wins; otherwise the drawing database decides, and the entity's database if
// there is none. The manager returned can thus belong to another drawing than the one asked about.
// Null means that no manager was found.
QorDispRepMgr* QorDispRepMgr::forViewport(KyDbObjectId viewportId,
                                          const KyGeVector3d& viewDirection,
                                          KyDbDatabase* entityDatabase,
                                          KyDbDatabase* drawingDatabase, KyDbObjectId& configId,
                                          KyDbObjectId& setId, KyGeVector3d& effectiveDirection)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (!services)
    return nullptr;
  // Inside an external reference the reference may name the configuration.
  if (const KyDbObjectIdArray& path = kygiReferencesBeingDrawn(); !path.empty()) {
    const KyDbObjectId xrefConfig = xrefConfigurationForPath(path);
    KyDbOpenGuard<QorDbDispRepConfig> config(xrefConfig, KyDbOpenMode::eForRead);
    // Local copies keep the caller's results untouched until the whole reference path has
    // succeeded; any failure falls through to the drawing's own choice.
    KyGeVector3d direction = viewDirection;
    KyDbObjectId xrefSet;
    if (config && config->getDispRepSetFor(viewDirection, xrefSet, direction) == Kymo::eOk &&
        !xrefSet.isNull()) {
      // The manager comes from the drawing that owns the set, so its set and manager belong
      // together.
      if (QorDispRepMgr* manager = services->dispRepMgr(xrefSet.database())) {
        configId = xrefConfig;
        setId = xrefSet;
        effectiveDirection = direction;
        return manager;
      }
    }
  }
  KyDbDatabase* database = drawingDatabase ? drawingDatabase : entityDatabase;
  QorDispRepMgr* manager = database ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return nullptr;
  // The result is dropped and the manager is returned all the same. If the configuration could not
  // be opened, setId is null, so callers have to look at it.
  manager->getSetForViewport(viewportId, viewDirection, configId, setId, effectiveDirection);
  return manager;
}

// Finds the set for a viewport and view direction. The configuration recorded on the viewport
// comes first, then the drawing's; the configuration then chooses the set by direction and may
// change the direction as well.
Kymo::ErrorStatus QorDispRepMgr::getSetForViewport(KyDbObjectId viewportId,
                                                   const KyGeVector3d& viewDirection,
                                                   KyDbObjectId& configId, KyDbObjectId& setId,
                                                   KyGeVector3d& effectiveDirection)
{
  effectiveDirection = viewDirection;
  setId = KyDbObjectId();
  configId = KyDbObjectId();
  // Must come before the cache is read: with an update pending it empties the cache, and a choice
  // read earlier could name an outdated set.
  ensureReady();
  QorViewportChoice choice;
  if (mViewportCache && mViewportCache->find(viewportId, viewDirection, choice)) {
    configId = choice.configId;
    setId = choice.setId;
    effectiveDirection = choice.effectiveDirection;
    return Kymo::eOk;
  }
  // A null viewport is allowed and goes directly to the drawing's configuration.
  if (!viewportId.isNull())
    getObjectConfigurationId(viewportId, configId);
  if (configId.isNull())
    configId = drawingConfigurationId();
  QorDbDispRepConfig* config = nullptr;
  if (QorDbDispRepConfig::open(config, configId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = config->getDispRepSetFor(viewDirection, setId, effectiveDirection);
  config->close();
  // Only successes are stored, so a failure is worked out again next time. The effective direction
  // is kept along with the ids, because a hit has to give back all three results.
  if (es == Kymo::eOk && mViewportCache)
    mViewportCache->store(viewportId, viewDirection, {configId, setId, effectiveDirection});
  return es;
}

// The configuration that applies where no viewport or reference names one. A choice recorded on
// the configuration dictionary itself comes first, then its entry under the standard name. Null if
// the drawing is not ready or has neither.
KyDbObjectId QorDispRepMgr::drawingConfigurationId()
{
  if (ensureReady() != Kymo::eOk)
    return {};
  KyDbObjectId dictionaryId;
  if (errorReporting()) {
    QorDictDispRepConfig configs(mDatabase);
    if (configs.isValid())
      dictionaryId = configs.getId();
  } else {
    dictionaryId = qorGetNamedDictionaryId(QorDictDispRepConfig::kName, false, mDatabase);
  }
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  if (!dictionary)
    return {};
  // This is the value setDrawingConfigurationId stores. If the recorded configuration has been
  // erased, null comes back and the standard entry is used.
  if (const KyDbObjectId recorded = recordedConfiguration(*dictionary.get()); !recorded.isNull())
    return recorded;
  KyDbObjectId standard;
  if (dictionary->getAt(QorDict::standardName(), standard) != Kymo::eOk)
    return {};
  return standard;
}

// The current viewport counts only if it belongs to this drawing; the editor may be showing
// another one. The status is eOk even if no configuration was found, so callers must test the id.
Kymo::ErrorStatus QorDispRepMgr::currentConfigurationId(KyDbObjectId& id)
{
  id = KyDbObjectId();
  if (QorAppEditorServices* editor = QorCoreServices::editorServices()) {
    KyDbObjectId viewport;
    editor->currentViewportId(viewport);
    if (!viewport.isNull() && viewport.database() == mDatabase)
      getObjectConfigurationId(viewport, id);
  }
  if (id.isNull())
    id = drawingConfigurationId();
  return Kymo::eOk;
}

// Accepts only a configuration whose owner is this drawing's configuration dictionary. One from
// another drawing would be stored by its handle and could later resolve to an unrelated object
// here.
Kymo::ErrorStatus QorDispRepMgr::setDrawingConfigurationId(KyDbObjectId id)
{
  QorDictDispRepConfig configs(mDatabase);
  if (!configs.isValid())
    return Kymo::eInvalidInput;
  KyDbObjectId owner;
  {
    KyDbOpenGuard<KyDbObject> record(id, KyDbOpenMode::eForRead);
    if (!record || !QorDbDispRepConfig::cast(record.get()))
      return Kymo::eInvalidInput;
    owner = record->ownerId();
  }
  if (owner != configs.getId())
    return Kymo::eInvalidInput;
  // The choice is recorded on the dictionary, exactly where drawingConfigurationId reads it.
  return setObjectConfigurationId(configs.getId(), id);
}

// An object with nothing recorded gives eOk and a null id; an error is returned only if the object
// cannot be opened. Callers use the null id as the sign to fall back.
Kymo::ErrorStatus QorDispRepMgr::getObjectConfigurationId(KyDbObjectId objectId,
                                                          KyDbObjectId& id) const
{
  id = KyDbObjectId();
  KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForRead, true);
  if (!object)
    return object.status();
  id = recordedConfiguration(*object.get());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDispRepMgr::setObjectConfigurationId(KyDbObjectId objectId, KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForWrite);
  if (!object)
    return object.status();
  QorAppXdata xdata(kCoreApp, object->database(), true);
  // The existing data is read first, so that writing it back keeps the other items stored under
  // the same application name.
  xdata.readFrom(object.get());
  // A null id removes the item, and getObjectConfigurationId then answers null for this object.
  if (id.isNull()) {
    xdata.remove(kConfigurationItem);
    return xdata.applyTo(object.get());
  }
  {
    QorDbDispRepConfig* config = nullptr;
    // Opened only to prove that the id is a configuration before its handle is stored; a handle
    // alone does not tell what kind of object it stands for.
    if (auto es = QorDbDispRepConfig::open(config, id, KyDbOpenMode::eForRead); es != Kymo::eOk)
      return es;
    config->close();
  }
  xdata.setHandle(kConfigurationItem, id.handle());
  if (auto es = xdata.applyTo(object.get()); es != Kymo::eOk)
    return es;
  notifyConfigurationSet(mDatabase);
  // Cached choices hold the previous configuration for this viewport or drawing and would go on
  // being used.
  flushViewportCache(false);
  return Kymo::eOk;
}

// Answers whether the reference settles the question, not whether it names a configuration: true
// with configId unchanged means that the host's choice applies. overlayDatabase is set for an
// overlay even when the answer is false, which xrefConfigurationForPath relies on.
bool QorDispRepMgr::getXrefConfigurationId(const KyDbBlockReference* reference,
                                           KyDbObjectId& configId, KyDbDatabase*& overlayDatabase)
{
  bool overlay = false;
  KyDbDatabase* referenced = reference ? referencedDrawing(*reference, overlay) : nullptr;
  if (!referenced)
    return false;
  if (overlay)
    overlayDatabase = referenced;
  QorAppXdata xdata(kPanelsApp, reference->database(), false);
  xdata.readFrom(reference);
  std::string name;
  if (!xdata.getString(kXrefConfigurationItem, name, false))
    return false;
  // A name is looked up in the referenced drawing; if it is not there, configId stays as it came
  // and the answer is still true. An empty name gives the referenced drawing's own configuration,
  // but only without overlay. The host marker, or an empty name, on an overlay changes nothing.
  if (!name.empty() && !(overlay && name == kUseHostMarker)) {
    QorDictDispRepConfig configs(referenced);
    KyDbObjectId found;
    if (configs.isValid(true) && configs.getAt(name.c_str(), found) == Kymo::eOk)
      configId = found;
  } else if (name.empty() && !overlay) {
    configId = drawingConfigurationOf(referenced);
  }
  return true;
}

// The first reference in the path with a recorded item decides, even if it yields null, and later
// ones are not looked at. If none has an item, the last overlay met may use its own configuration,
// provided its drawing's set-up says so. Null leaves the choice to forViewport.
KyDbObjectId QorDispRepMgr::xrefConfigurationForPath(const KyDbObjectIdArray& references)
{
  KyDbDatabase* overlay = nullptr;
  for (KyDbObjectId id : references) {
    KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
    KyDbObjectId configId;
    if (reference && getXrefConfigurationId(reference.get(), configId, overlay))
      return configId;
  }
  return overlay && overlayUsesOwnConfiguration(overlay) ? drawingConfigurationOf(overlay)
                                                         : KyDbObjectId();
}

// Stores the choice by name. A configuration gives its entry name, and a null id gives an empty
// name. With useHostMarker a null id gives the marker instead, but only for an overlay whose
// drawing would otherwise apply its own configuration.
Kymo::ErrorStatus QorDispRepMgr::setXrefConfiguration(KyDbBlockReference* reference,
                                                      KyDbObjectId configId, bool useHostMarker)
{
  if (!reference)
    return Kymo::eInvalidInput;
  std::string name;
  if (!configId.isNull()) {
    KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForRead);
    if (!config || config->getEntryName(name) != Kymo::eOk)
      return Kymo::eInvalidInput;
  } else if (useHostMarker) {
    bool overlay = false;
    KyDbDatabase* referenced = referencedDrawing(*reference, overlay);
    if (overlay && overlayUsesOwnConfiguration(referenced))
      name = kUseHostMarker;
  }
  QorAppXdata xdata(kPanelsApp, reference->database(), true);
  xdata.setString(kXrefConfigurationItem, name);
  return xdata.applyTo(reference);
}

Kymo::ErrorStatus QorDispRepMgr::clearXrefConfiguration(KyDbObject* object)
{
  if (!object)
    return Kymo::eInvalidInput;
  QorAppXdata xdata(kPanelsApp, object->database(), true);
  return xdata.applyTo(object);
}

// Returns the dictionary open in the given mode, or null. The caller must close it before anything
// else needs it in a conflicting mode.
KyDbDictionary* QorDispRepMgr::openDispRepDictionary(KyDbOpenMode mode, KyDbDatabase* database)
{
  const KyDbObjectId id = qorGetNamedDictionaryId(QorDictDispRep::kName, true, database);
  KyDbDictionary* dictionary = nullptr;
  if (id.isNull() || kyDbOpenObject(dictionary, id, mode) != Kymo::eOk)
    return nullptr;
  return dictionary;
}

// Finds in the other drawing the representation that corresponds to rep. One that uses its own
// name has to agree in class and name, so all entries are searched. Any other is found directly by
// its class name, the key updateDispReps stores it under. The id is null unless the answer is eOk.
Kymo::ErrorStatus QorDispRepMgr::getViewIdFromXref(const QorDbDispRep* rep, KyDbDatabase* other,
                                                   KyDbObjectId& id) const
{
  id = KyDbObjectId();
  KyDbDictionary* reps = rep ? openDispRepDictionary(KyDbOpenMode::eForRead, other) : nullptr;
  if (!reps)
    return Kymo::eInvalidInput;
  const auto entries = reps->entries();
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  if (rep->useOwnName()) {
    for (const auto& [key, candidate] : entries) {
      KyDbOpenGuard<QorDbDispRep> record(candidate, KyDbOpenMode::eForRead);
      if (record && record->isA() == rep->isA() && record->name() == rep->name()) {
        id = candidate;
        es = Kymo::eOk;
        break;
      }
    }
  } else {
    es = representationAt(*reps, rep->isA()->name(), id);
    if (es == Kymo::eKeyNotFound && gViewManagementDiagnostics)
      kyutPrintf("\nQorDispRepMgr::getViewIdFromXref no matching view found for %s",
                 rep->isA()->name().c_str());
  }
  reps->close();
  return es;
}

// Gives the record stored under the class name, that is the class's default one. Copies made by
// duplicateDispRep have their own keys and are not found here.
Kymo::ErrorStatus QorDispRepMgr::getDispRepId(const KyRxClass* cls, KyDbObjectId& id)
{
  id = KyDbObjectId();
  if (auto es = ensureReady(); es != Kymo::eOk)
    return es;
  KyDbDictionary* reps = cls ? openDispRepDictionary(KyDbOpenMode::eForRead, mDatabase) : nullptr;
  if (!reps)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = representationAt(*reps, cls->name(), id);
  reps->close();
  return es;
}

// Appends the ids of all representations that draw the given object class, or of all there are
// when the class is null. Here cls is the class of the drawn object, whereas getDispRepId takes
// the class of the representation.
Kymo::ErrorStatus QorDispRepMgr::getDispRepIds(const KyRxClass* cls, KyDbObjectIdArray& ids)
{
  if (auto es = ensureReady(); es != Kymo::eOk)
    return es;
  KyDbDictionary* reps = openDispRepDictionary(KyDbOpenMode::eForRead, mDatabase);
  if (!reps)
    return Kymo::eInvalidInput;
  // The entries are copied out and the dictionary is closed before the records are opened one by
  // one.
  const auto entries = reps->entries();
  reps->close();
  for (const auto& [key, id] : entries) {
    KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
    if (rep && (!cls || rep->objectClass() == cls))
      ids.push_back(id);
  }
  return Kymo::eOk;
}

// Sorts the ids into one array per object class. If the list cannot be obtained it is empty, so
// the table stays as it was and the error is returned.
Kymo::ErrorStatus QorDispRepMgr::getDispRepsByObjectClass(QorRxClassToObjectIdArray& table)
{
  KyDbObjectIdArray ids;
  const Kymo::ErrorStatus es = getDispRepIds(nullptr, ids);
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
    if (rep)
      table.arrayFor(rep->objectClass()).push_back(id);
  }
  return es;
}

// Gives each entry the key its representation reports for itself. All new keys are worked out
// first from a copy of the entries, and the dictionary is opened for the change only if there is
// something to rename.
void QorDispRepMgr::normalizeDispRepKeys() const
{
  std::vector<std::pair<std::string, std::string>> renames; // key, new key
  {
    KyDbDictionary* reps = qorOpenNamedDictionary(QorDictDispRep::kName, mDatabase, true);
    if (!reps)
      return;
    const auto entries = reps->entries();
    reps->close();
    std::vector<std::pair<std::string, std::string>> wanted;
    std::vector<std::string> taken; // keys of entries that stay
    for (const auto& [key, id] : entries) {
      KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
      // Starts as the present key, so an entry that cannot be opened counts as keeping its key and
      // blocks it for others.
      std::string own = key;
      if (rep)
        rep->dictionaryKey(own);
      if (own == key)
        taken.push_back(key);
      else
        wanted.emplace_back(key, own);
    }
    // A rename never lands on a key that an entry keeps or another rename took.
    for (const auto& [key, own] : wanted) {
      std::string unique = own;
      // If "A" is kept by one entry and two others want it, the first gets "A$1" and the second
      // "A$2", because each key given out joins the taken list. The number is always put after the
      // original wish, not after an earlier attempt.
      for (int counter = 1; std::ranges::find(taken, unique) != taken.end(); ++counter)
        unique = own + "$" + std::to_string(counter);
      taken.push_back(unique);
      renames.emplace_back(key, unique);
    }
  }
  if (renames.empty())
    return;
  KyDbDictionary* reps =
      qorOpenOrCreateNamedDictionary(QorDictDispRep::kName, false, mDatabase, true);
  if (!reps)
    return;
  // Through temporary keys first: one rename may free the key another takes.
  for (std::size_t i = 0; i < renames.size(); ++i)
    reps->setName(renames[i].first, "*QorRename" + std::to_string(i));
  // Two entries that swap keys A and B show why there are two rounds: the first moves them to
  // *QorRename0 and *QorRename1, which frees both keys, and the second gives 0 the key B and 1 the
  // key A. Both loops must count the same way, as the index is the only link.
  for (std::size_t i = 0; i < renames.size(); ++i)
    reps->setName("*QorRename" + std::to_string(i), renames[i].second);
  reps->close();
}

// Copies a representation within this drawing under a new name, together with its display
// properties if it has any. Both result ids are null at first and are filled only on success;
// newPropsId stays null for a source without properties.
Kymo::ErrorStatus QorDispRepMgr::duplicateDispRep(KyDbObjectId sourceId, const char* name,
                                                  KyDbObjectId& newId, KyDbObjectId& newPropsId)
{
  newId = newPropsId = KyDbObjectId();
  KyDbOpenGuard<QorDbDispRep> source(sourceId, KyDbOpenMode::eForRead);
  if (!source)
    return source.status();
  if (source->database() != mDatabase)
    return Kymo::eWrongDatabase;
  QorDictDispRep reps(mDatabase);
  std::string key;
  if (!reps.isValid() || source->uniqueDictionaryKey(mDatabase, key) != Kymo::eOk)
    return Kymo::eInvalidInput;
  KyDbObjectId copyId;
  if (auto es = reps.cloneRecord(source.get(), key.c_str(), copyId); es != Kymo::eOk)
    return es;
  // The properties id is read while the source is open; the source is then closed before the copy
  // is opened for write.
  const KyDbObjectId propsId = source->dispPropsId();
  source.close();
  KyDbOpenGuard<QorDbDispRep> copy(copyId, KyDbOpenMode::eForWrite);
  if (!copy)
    return copy.status();
  copy->setName(name);
  // The copy is of the same class as its source, so getViewIdFromXref can tell the two apart only
  // by name. This flag is what makes it compare names.
  copy->setUseOwnName(true);
  if (propsId.isNull()) {
    newId = copyId;
    return Kymo::eOk;
  }
  KyDbObjectId clonedProps;
  {
    KyDbOpenGuard<QorDbDispProps> props(propsId, KyDbOpenMode::eForRead);
    QorDict defaults("QOR_DISPLAY_PROPS_DEFAULTS", QorDbDispProps::desc(), nullptr, false,
                     mDatabase);
    if (!props || !defaults.isValid() ||
        defaults.cloneRecord(props.get(), "*A", clonedProps) != Kymo::eOk) {
      // Without properties of its own the copy would be half made, so it is erased and the ids
      // stay null.
      copy->erase();
      return Kymo::eCopyFailed;
    }
  }
  copy->setDispPropsId(clonedProps);
  newId = copyId;
  newPropsId = clonedProps;
  return Kymo::eOk;
}

// Frame shared by the two override copies: finds the objects related to the source representation,
// reports them, and runs copy on each one opened for write. Objects that cannot be opened are
// skipped, and what goes wrong inside copy does not reach the result.
template <class Copy>
Kymo::ErrorStatus QorDispRepMgr::copyOverrides(KyDbObjectId sourceId, KyDbObjectId targetId,
                                               unsigned message, Copy copy)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(mDatabase) : nullptr;
  if (!graph)
    return Kymo::eNullObjectPointer;
  KyDbOpenGuard<QorDbDispRep> source(sourceId, KyDbOpenMode::eForRead);
  if (!source)
    return source.status();
  // Opened only to check that the target is a representation before any object is changed.
  if (KyDbOpenGuard<QorDbDispRep> target(targetId, KyDbOpenMode::eForRead); !target)
    return target.status();
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(source.get(), related, kinds);
  std::string name;
  qorClassDisplayName(source->isA(), name);
  // Everything needed from the source has been read by now, so it is not held open while the
  // related objects are changed.
  source.close();
  kyutPrintf("%s", qorCoreMessage(message, name.c_str()).c_str());
  for (KyDbObjectId id : related) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    if (!object)
      continue;
    const QorGenericDbObject generic(object.get(), true);
    generic.getClassDisplayName(name);
    kyutPrintf("%s \n", name.c_str());
    copy(generic);
  }
  return Kymo::eOk;
}

namespace {

/// The object's override of the kind for the representation; -1 when none.
template <class Override> int overrideFor(const QorGenericDbObject& object, KyDbObjectId repId)
{
  for (int i = 0; i < object.overrideCount(); ++i)
    if (const auto* found = Override::cast(object.getOverride(i));
        found && found->dispRepId() == repId)
      return i;
  return -1;
}

} // namespace

Kymo::ErrorStatus QorDispRepMgr::copyDispPropsOverrides(KyDbObjectId sourceId,
                                                        KyDbObjectId targetId,
                                                        KyDbObjectIdArray& newPropsIds)
{
  return copyOverrides(sourceId, targetId, 13847, [&](const QorGenericDbObject& object) {
    const int from = overrideFor<QorOverrideDispProps>(object, sourceId);
    // Being related to the source does not mean having an override of this kind for it; such
    // objects are left as they are.
    if (from < 0)
      return;
    const auto* source = QorOverrideDispProps::cast(object.getOverride(from));
    std::unique_ptr<KyDbObject> copy;
    if (KyDbOpenGuard<QorDbDispProps> props(source->dispPropsId(), KyDbOpenMode::eForRead); props)
      copy.reset(QorDbDispProps::cast(props->clone()));
    KyDbObjectId copyId;
    // The copied properties become part of the same object before the override is made, because
    // the override refers to them by id. If this fails, the object keeps its overrides unchanged.
    if (!copy || QorOverride::addToObject(object.object(), copy, copyId) != Kymo::eOk) {
      qorTraceErrorStatus(Kymo::eCopyFailed);
      return;
    }
    newPropsIds.push_back(copyId);
    auto made = std::make_unique<QorOverrideDispProps>();
    made->setDispRepId(targetId);
    made->setDispPropsId(copyId);
    // An override the object already has for the target is overwritten in place, so there are not
    // two of the kind for one representation. Only an object without one gets a new entry.
    const int existing = overrideFor<QorOverrideDispProps>(object, targetId);
    const Kymo::ErrorStatus es = existing < 0 ? object.addOverride(std::move(made))
                                              : object.getOverride(existing)->copyFrom(made.get());
    if (es != Kymo::eOk)
      qorTraceErrorStatus(es);
  });
}

Kymo::ErrorStatus QorDispRepMgr::copyMaskOverrides(KyDbObjectId sourceId, KyDbObjectId targetId)
{
  return copyOverrides(sourceId, targetId, 13848, [&](const QorGenericDbObject& object) {
    const int from = overrideFor<QorOverrideMask>(object, sourceId);
    if (from < 0)
      return;
    auto copy = std::make_unique<QorOverrideMask>();
    // The target id is set after copyFrom, so that it is the one that stands in the finished copy.
    if (copy->copyFrom(object.getOverride(from)) != Kymo::eOk ||
        copy->setDispRepId(targetId) != Kymo::eOk)
      return;
    if (auto es = object.addOverride(std::move(copy)); es != Kymo::eOk)
      qorTraceErrorStatus(es);
  });
}

namespace {

/// The sets a registration shows its class in: the detail plan sets look at
/// plan too, so what draws in "Plan" draws there unless it names them itself.
std::set<std::string> shownInSets(const std::vector<std::string>& setNames)
{
  std::set<std::string> shown(setNames.begin(), setNames.end());
  const auto named = [&](const char* name) {
    return std::ranges::any_of(
        shown, [&](const std::string& set) { return strcasecmp(set.c_str(), name) == 0; });
  };
  // A registration for "Plan" alone ends up in three sets: plan and the two detail ones. The
  // comparison ignores case, so a caller who names a detail set in other capitals does not get it
  // a second time under the English spelling.
  if (named(qorPlanDispRepSetEnglishName()))
    for (const char* detail :
         {qorPlanLowDetailDispRepSetEnglishName(), qorPlanHighDetailDispRepSetEnglishName()})
      if (!named(detail))
        shown.insert(detail);
  return shown;
}

} // namespace

Kymo::ErrorStatus QorDispRepMgr::registerDispRep(const KyRxClass* cls,
                                                 const std::vector<std::string>& setNames)
{
  if (!cls)
    return Kymo::eInvalidInput;
  // A class already registered keeps its entry as it is, while the counts per set below go up with
  // each registration that names the set.
  gRegistered.try_emplace(cls, std::uint16_t(1));
  for (const std::string& name : shownInSets(setNames))
    ++gDefaultSets[name][cls];
  // Drawings that are already open are not changed here. Each manager is only marked, and adds the
  // new records the next time ensureReady runs on it.
  for (QorDispRepMgr* manager : gManagers)
    manager->reset();
  return Kymo::eOk;
}

// Adds to the two detail plan sets what the plan set shows and the registry lists for them but
// they lack. A representation missing from the plan set is not added, so a detail set does not
// show more of these classes than plan does.
Kymo::ErrorStatus QorDispRepMgr::fillDetailPlanSets()
{
  KyDbOpenGuard<KyDbDictionary> reps(
      qorGetNamedDictionaryId(QorDictDispRep::kName, false, mDatabase), KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRepSet> plan(qorPlanDispRepSetId(mDatabase), KyDbOpenMode::eForRead);
  if (!reps || !plan)
    return Kymo::eOk; // nothing draws in plan yet
  const std::pair<const char*, KyDbObjectId> details[] = {
      {qorPlanLowDetailDispRepSetEnglishName(), qorPlanLowDetailDispRepSetId(mDatabase)},
      {qorPlanHighDetailDispRepSetEnglishName(), qorPlanHighDetailDispRepSetId(mDatabase)}};
  for (const auto& [name, setId] : details) {
    const auto classes = gDefaultSets.find(name);
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    // Skips a detail set without registered classes, one that cannot be opened, and one that turns
    // out to be the plan set itself, which has nothing to gain from its own contents.
    if (classes == gDefaultSets.end() || !set || setId == plan->objectId())
      continue;
    KyDbObjectIdArray missing;
    for (const auto& [cls, count] : classes->second) {
      KyDbObjectId id;
      int index = 0;
      if (reps->getAt(cls->name(), id) == Kymo::eOk && plan->findDispRep(id, index) &&
          !set->findDispRep(id, index))
        missing.push_back(id);
    }
    if (missing.empty())
      continue;
    // The check is done with the set open for read, and it is opened for write only if something
    // is missing. The read must end first, as the same object is opened again in the other mode.
    set.close();
    set = KyDbOpenGuard<QorDbDispRepSet>(setId, KyDbOpenMode::eForWrite);
    if (!set)
      return set.status();
    for (KyDbObjectId id : missing)
      set->addDispRep(id);
  }
  return Kymo::eOk;
}

// Convenience form for one set. A null name registers the class without any default set, so it
// gets a record in the drawing but is not placed in a set by the registry.
Kymo::ErrorStatus QorDispRepMgr::registerDispRep(const KyRxClass* cls, const char* setName)
{
  return registerDispRep(cls,
                         setName ? std::vector<std::string>{setName} : std::vector<std::string>{});
}

namespace {
void lowerCount(ClassCounts& counts, const KyRxClass* cls)
{
  const auto found = counts.find(cls);
  // Erasing at zero keeps every stored count at one or more, so the unsigned count cannot wrap
  // round. A class that is not in the map is ignored.
  if (found != counts.end() && --found->second == 0)
    counts.erase(found);
}
} // namespace

Kymo::ErrorStatus QorDispRepMgr::unregisterDispRep(const KyRxClass* cls)
{
  lowerCount(gRegistered, cls);
  // A set no registered class names any more is not made in new drawings.
  for (auto entry = gDefaultSets.begin(); entry != gDefaultSets.end();) {
    lowerCount(entry->second, cls);
    // erase returns the next entry, which keeps the loop valid after a removal; advancing an
    // erased iterator would not be allowed.
    entry = entry->second.empty() ? gDefaultSets.erase(entry) : std::next(entry);
  }
  return Kymo::eOk;
}

// Zero for an unknown class, found without adding an entry. Using the map's index operator here
// would register the class by merely asking.
int QorDispRepMgr::registrationCount(const KyRxClass* cls)
{
  const auto found = gRegistered.find(cls);
  return found == gRegistered.end() ? 0 : found->second;
}

int QorDispRepMgr::defaultSetCount(const std::string& setName, const KyRxClass* cls)
{
  const auto set = gDefaultSets.find(setName);
  if (set == gDefaultSets.end())
    return 0;
  const auto found = set->second.find(cls);
  return found == set->second.end() ? 0 : found->second;
}

// Empties both registries together, since the default sets name classes that are expected to be
// registered. Records already stored in drawings are not touched.
void QorDispRepMgr::clearRegistries()
{
  gRegistered.clear();
  gDefaultSets.clear();
}

// When not zero, draw reports objects for which no representation drew, and getViewIdFromXref
// reports a class with no match in the other drawing.
void setViewManagementDiagnosticsSwitch(int value)
{
  gViewManagementDiagnostics = value;
}
int viewManagementDiagnosticsSwitch()
{
  return gViewManagementDiagnostics;
}
void setQuickOsnapsSwitch(int value)
{
  gQuickOsnaps = value;
}
int quickOsnapsSwitch()
{
  return gQuickOsnaps;
}
void setGeometryDiagnosticsSwitch(int value)
{
  gGeometryDiagnostics = value;
}
int geometryDiagnosticsSwitch()
{
  return gGeometryDiagnostics;
}
// When not zero, draw adds axes and the class name to each QorDbEntity, but only in wireframe
// shading.
void setShowClassNamesSwitch(int value)
{
  gShowClassNames = value;
}
int showClassNamesSwitch()
{
  return gShowClassNames;
}
