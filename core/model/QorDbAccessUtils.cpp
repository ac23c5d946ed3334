// QorDbAccessUtils.cpp - database access utilities of the family.
#include "QorDbAccessUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "KyDb2dPolyline.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbProxy.h"
#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDatabaseSetUp.h"
#include "QorDbBlockRefPath.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorTextUtils.h"

namespace {

// Used wherever the set-up isn't read. qorGetFacetSettings writes both defaults to its outputs
// first, so a caller that ignores its status still gets usable numbers.
constexpr double kDefaultDeviation = 0.5;
constexpr int kDefaultMaxFacets = 128;
// A floor for short sweeps and small radii, and also the answer for input the facet formula can't
// take.
constexpr int kFewestFacets = 8;

// The result can still be null when the host has no working database, so code that dereferences it
// has to test it again.
KyDbDatabase* orWorking(KyDbDatabase* database)
{
  return database ? database : hostApplicationServices()->workingDatabase();
}

// Null without a services instance or without a database. Callers read that as "nothing known": no
// DXF read running, no newer release.
QorDatabaseDataQorCore* packetOf(const KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services && database ? services->databaseData(database) : nullptr;
}

bool dxfReadRuns(const KyDbDatabase* database)
{
  const QorDatabaseDataQorCore* packet = packetOf(database);
  return packet && packet->m_dxfInActive;
}

/// Opens for read and closes again; the status of the opening.
Kymo::ErrorStatus probe(KyDbObjectId id, const std::function<Kymo::ErrorStatus(KyDbObject&)>& use)
{
  KyDbObject* object = nullptr;
  if (auto es = kyDbOpenObject(object, id, KyDbOpenMode::eForRead); es != Kymo::eOk)
    return es;
  // From here the result is that of `use`, so a check's own error reaches the caller the same way
  // as an opening error. The object is closed right afterwards, so a callback has to copy out
  // whatever is needed later.
  const Kymo::ErrorStatus es = use(*object);
  object->close();
  return es;
}

} // namespace

KyDbObject* qorOpenObject(KyDbObjectId id, KyDbOpenMode mode)
{
  KyDbObject* object = nullptr;
  if (auto es = kyDbOpenObject(object, id, mode); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  return object;
}

KyDbEntity* qorOpenEntityInMode(KyDbObjectId id, KyDbOpenMode mode)
{
  KyDbObject* object = qorOpenObject(id, mode);
  if (!object)
    return nullptr;
  if (auto* entity = KyDbEntity::cast(object))
    return entity;
  // The object is open but of the wrong kind, and the caller gets no pointer to it, so it has to
  // be closed here or it would stay open.
  object->close();
  qorTraceErrorStatus(Kymo::eNotAnEntity);
  return nullptr;
}

KyDbEntity* qorOpenEntityByAdsName(const ads_name entityName, KyDbOpenMode mode)
{
  KyDbObjectId id;
  if (auto es = qorGetObjectIdFromAdsName(entityName, id); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  return qorOpenEntityInMode(id, mode);
}

Kymo::ErrorStatus qorGetAdsName(KyDbObjectId id, ads_name& entityName)
{
  return kydbGetAdsName(entityName, id);
}

Kymo::ErrorStatus qorGetObjectIdFromAdsName(const ads_name entityName, KyDbObjectId& id)
{
  return kydbGetObjectId(id, entityName);
}

Kymo::ErrorStatus qorOpenObjectInTransaction(KyDbObject*& object, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased)
{
  // Cleared before the tests, so each early return leaves null in the caller's pointer and not an
  // old value.
  object = nullptr;
  if (id.isNull())
    return Kymo::eNullObjectId;
  KyDbDatabase* db = id.database();
  if (!db)
    return Kymo::eNoDatabase;
  KyDbTransactionManager* transactions = db->transactionManager();
  if (!transactions)
    return Kymo::eInvalidInput;
  return transactions->getObject(object, id, mode, openErased);
}

Kymo::ErrorStatus qorGetObjectIdFromHandleText(KyDbDatabase* database,
                                               const std::string& handleText, KyDbObjectId& id,
                                               bool report)
{
  id = {};
  database = orWorking(database);
  const auto handle = KyDbHandle::fromText(handleText);
  // The order matters: the last branch dereferences both the database and the parsed handle, so
  // both are tested before it.
  Kymo::ErrorStatus es = !database ? Kymo::eNoDatabase
                         : !handle ? Kymo::eInvalidInput
                                   : database->getKyDbObjectId(id, *handle);
  if (es == Kymo::eOk)
    return es;
  if (report) {
    qorTraceErrorStatus(es);
    kyutPrintf("%s", qorCoreMessage(13761, handleText.c_str()).c_str());
  }
  // A missing database, malformed text and an unknown handle all give this one status; the exact
  // one goes only to the trace, and only with `report`.
  return Kymo::eInvalidInput;
}

const KyRxClass* qorGetObjectClass(KyDbObjectId id)
{
  const KyRxClass* cls = nullptr;
  // The probe's status is dropped because `cls` simply stays null when the opening fails. The
  // pointer names the class description, not the object, so it can be returned after the object is
  // closed.
  probe(id, [&cls](KyDbObject& object) {
    cls = object.isA();
    return Kymo::eOk;
  });
  return cls;
}

KyDbDatabase* qorGetCommonDatabase(const KyDbObjectIdArray& ids)
{
  if (ids.empty())
    return nullptr;
  // The first id sets the drawing the others must match: ids from drawings A, A, B give null at
  // the third.
  KyDbDatabase* first = ids.front().database();
  for (const KyDbObjectId& id : ids)
    if (id.database() != first)
      return nullptr;
  return first;
}

bool qorIsObjectOfClass(KyDbObjectId id, const KyRxClass* cls)
{
  return cls && qorIsObjectOfAnyClass(id, {cls});
}

bool qorIsObjectOfAnyClass(KyDbObjectId id, const std::vector<const KyRxClass*>& classes)
{
  if (classes.empty())
    return false;
  KyDbObject* object = nullptr;
  // Opened for notify, and with erased objects let in, so an erased object is still classified
  // here, while qorGetObjectClass answers null for it.
  if (kyDbOpenObject(object, id, KyDbOpenMode::eForNotify, true) != Kymo::eOk)
    return false;
  const bool found = std::ranges::any_of(
      classes, [object](const KyRxClass* cls) { return cls && object->isKindOf(cls); });
  object->close();
  return found;
}

Kymo::ErrorStatus qorCheckObjectClass(const KyDbObject* object, const KyRxClass* cls)
{
  if (!object)
    return Kymo::eNullObjectPointer;
  // A proxy passes whatever `cls` is, since isKindOf can't be relied on to confirm the class it
  // stands for. `cls` must not be null here; the validators test it before calling.
  if (KyDbProxyObject::cast(object) || KyDbProxyEntity::cast(object) || object->isKindOf(cls))
    return Kymo::eOk;
  return Kymo::eWrongObjectType;
}

const KyRxClass* qorFindClass(const std::string& name)
{
  return kyrxFindClass(name);
}

const KyRxClass* qorFindCommonBaseClass(const std::vector<const KyRxClass*>& classes)
{
  // Nulls and repeats are dropped so that each remaining class adds exactly one to each of its
  // ancestors, which makes a count equal to distinct.size() mean "shared by all".
  std::vector<const KyRxClass*> distinct;
  for (const KyRxClass* cls : classes)
    if (cls && std::ranges::find(distinct, cls) == distinct.end())
      distinct.push_back(cls);
  if (distinct.empty())
    return nullptr;
  const KyRxClass* root = KyRxObject::desc();
  // Counts how many classes have each ancestor, themselves included. With X and Y both derived
  // from B, the counts are X 1, Y 1, B 2; the walk up from X passes X (1 of 2) and returns B (2 of
  // 2).
  std::map<const KyRxClass*, std::size_t> sharedBy;
  for (const KyRxClass* cls : distinct)
    for (const KyRxClass* up = cls; up && up != root; up = up->myParent())
      ++sharedBy[up];
  // Starting from the first class is enough, because a shared ancestor lies on every chain. Going
  // upwards finds the nearest one first.
  for (const KyRxClass* up = distinct.front(); up && up != root; up = up->myParent())
    if (sharedBy[up] == distinct.size())
      return up;
  return root;
}

const KyRxClass* qorFindCommonBaseClassOfIds(const KyDbObjectIdArray& ids)
{
  std::vector<const KyRxClass*> classes;
  // Ids that can't be opened are left out, so the answer covers only the others, and is null when
  // none opens.
  for (const KyDbObjectId& id : ids)
    if (const KyRxClass* cls = qorGetObjectClass(id))
      classes.push_back(cls);
  return qorFindCommonBaseClass(classes);
}

// ---- reference checks ----

namespace {

/// Steps 1 and 2 of the checks: the reference's own state, then its target's.
/// `check` runs on the opened target; nothing is answered for a target that
/// may be stored as it stands.
Kymo::ErrorStatus checkTarget(const KyDbObject* object, KyDbObjectId id, bool allowNull,
                              bool allowErased,
                              const std::function<Kymo::ErrorStatus(KyDbObject&)>& check)
{
  if (!object)
    return Kymo::eInvalidInput;
  // Settled before the opening, so `check` never has to deal with a null id.
  if (id.isNull())
    return allowNull ? Kymo::eOk : Kymo::eNullObjectId;
  const Kymo::ErrorStatus es = probe(id, check);
  if (es == Kymo::eWasErased)
    return allowErased ? Kymo::eOk : es;
  // A target already open for write can't be opened for read here, so it is accepted without
  // `check` having run: its drawing, block and class stay untested.
  return es == Kymo::eWasOpenForWrite ? Kymo::eOk : es;
}

KyDbDatabase* databaseOf(const KyDbObject* object)
{
  return object->database() ? object->database() : nullptr;
}

} // namespace

Kymo::ErrorStatus qorValidateObjectReference(const KyDbObject* object, KyDbObjectId id,
                                             const KyRxClass* cls, bool allowNull, bool allowErased)
{
  return checkTarget(object, id, allowNull, allowErased, [&](KyDbObject& target) {
    // An object that isn't in a drawing yet has no database to compare with, so only the class is
    // checked for it.
    if (databaseOf(object) && target.database() != databaseOf(object))
      return Kymo::eWrongDatabase;
    return cls ? qorCheckObjectClass(&target, cls) : Kymo::eOk;
  });
}

Kymo::ErrorStatus qorValidateEntityReference(const KyDbEntity* entity, KyDbObjectId id,
                                             const KyRxClass* cls, bool allowNull, bool allowErased)
{
  return checkTarget(entity, id, allowNull, allowErased, [&](KyDbObject& target) {
    const auto* referenced = KyDbEntity::cast(&target);
    if (!referenced)
      return Kymo::eNotAnEntity;
    // Unlike the object check above, this comparison has no exception for an entity outside a
    // drawing: any target that is in one gives eWrongDatabase.
    if (target.database() != entity->database())
      return Kymo::eWrongDatabase;
    if (referenced->blockId() != entity->blockId())
      return Kymo::eNotInBlock;
    return cls ? qorCheckObjectClass(&target, cls) : Kymo::eOk;
  });
}

bool qorIsReferenceUsable(const KyDbEntity* entity, KyDbObjectId id, bool allowErased)
{
  if (!entity)
    return false;
  bool usable = false;
  const Kymo::ErrorStatus es = probe(id, [&](KyDbObject& target) {
    // A drawing shown as an external reference may point into the drawing
    // that shows it; entities still have to share the entity's block.
    const KyDbDatabase* own = entity->database();
    const bool shownElsewhere = own && !own->xrefBlockId().isNull();
    const auto* referenced = KyDbEntity::cast(&target);
    // Set only while the target is open; if the opening fails it keeps its false. A target that
    // isn't an entity has no block to compare and needs only the drawing test.
    usable = (shownElsewhere || target.database() == own) &&
             (!referenced || referenced->blockId() == entity->blockId());
    return Kymo::eOk;
  });
  // An erased target is an expected answer and is not traced; other failures, a null id among
  // them, are traced and make the reference unusable.
  if (es == Kymo::eWasErased || es == Kymo::ePermanentlyErased)
    return allowErased;
  if (es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return es == Kymo::eOk && usable;
}

namespace {
// The block of the outermost block reference of the reference's path; null
// when the path, its first element or that block reference isn't there.
KyDbObjectId outermostBlockOf(const QorDbPathRefId& reference)
{
  KyDbOpenGuard<QorDbBlockRefPath> path(reference.pathId, KyDbOpenMode::eForRead);
  if (!path || path->path().empty())
    return {};
  KyDbOpenGuard<KyDbBlockReference> outer(path->path().front().objectId(), KyDbOpenMode::eForRead);
  return outer ? outer->blockId() : KyDbObjectId();
}
} // namespace

Kymo::ErrorStatus qorValidateRefIdReference(const KyDbObject* object,
                                            const QorDbPathRefId& reference, const KyRxClass* cls,
                                            bool allowNull, bool allowErased, int& reason)
{
  reason = 0;
  if (!object)
    return Kymo::eInvalidInput;
  // The status first: resolving may release a reference that can't be resolved.
  const int status = reference.status();
  const KyDbObjectId id = reference.ref.objectId();
  // With a null id the status decides: 0 passes only with `allowNull`, 3 is refused with reason 2,
  // and other values pass.
  if (id.isNull()) {
    // A reference waiting for its external drawing may be stored as it stands.
    if ((status != 0 && status != 3) || (status == 0 && allowNull))
      return Kymo::eOk;
    reason = 2;
    return Kymo::eInvalidInput;
  }
  Kymo::ErrorStatus classStatus = Kymo::eOk;
  // After the probe this pointer refers to a closed object, so it is only tested for null, to tell
  // entities from other objects. The block id is copied while the target is open.
  const KyDbEntity* target = nullptr;
  KyDbObjectId targetBlock;
  const Kymo::ErrorStatus es = probe(id, [&](KyDbObject& opened) {
    if (cls)
      classStatus = qorCheckObjectClass(&opened, cls);
    target = KyDbEntity::cast(&opened);
    if (target)
      targetBlock = target->blockId();
    return Kymo::eOk;
  });
  // Accepted with `reason` still 0, and without the class or block tests when the target couldn't
  // be opened.
  if (es == Kymo::eWasOpenForWrite || (es == Kymo::eWasErased && allowErased))
    return Kymo::eOk;
  if (es != Kymo::eOk) {
    reason = 2;
    return es;
  }
  if (classStatus != Kymo::eOk) {
    reason = 3;
    return classStatus;
  }
  const auto* entity = KyDbEntity::cast(object);
  // Blocks matter only between two entities; if either side is something else, the reference is
  // good at this point.
  if (!entity || !target || entity->blockId() == targetBlock)
    return Kymo::eOk;
  // Seen through block references: the outermost one must stand beside the object.
  if (outermostBlockOf(reference) == entity->blockId())
    return Kymo::eOk;
  reason = 2;
  return Kymo::eNotInBlock;
}

// ---- drawing questions ----

bool qorIsDrawingFromNewerVersion(KyDbDatabase* database)
{
  database = orWorking(database);
  // The returned id isn't used. The call comes before the packet is fetched, and the answer is
  // read from that packet.
  QorDbVarsQdfSetup::idForDatabase(database);
  const QorDatabaseDataQorCore* packet = packetOf(database);
  return packet && packet->m_releaseGeneration > QorDbVarsQdfSetup::kReleaseGeneration;
}

bool qorDrawingHasSetupObject(KyDbDatabase* database)
{
  // No fallback to the working drawing here, unlike the question above: null simply answers false.
  if (!database)
    return false;
  KyDbDictionary* vars = qorOpenNamedDictionary(QorDbVars::kDictionaryName, database, true);
  if (!vars)
    return false;
  KyDbObjectId id;
  const Kymo::ErrorStatus found = vars->getAt(QorDbVarsQdfSetup::kEntryName, id);
  vars->close();
  if (found != Kymo::eOk)
    return false;
  // The wrong kind is turned into an error status, so one comparison with eOk covers both a failed
  // opening and a foreign entry.
  return probe(id, [](KyDbObject& entry) {
           return QorDbVars::cast(&entry) || KyDbProxyObject::cast(&entry)
                      ? Kymo::eOk
                      : Kymo::eNotThatKindOfClass;
         }) == Kymo::eOk;
}

bool qorIsMetricDrawing(KyDbDatabase* database)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database);
  if (!setUp)
    return false;
  const bool metric = setUp->isMetricUnit();
  setUp->close();
  return metric;
}

double qorGetFacetDeviation(KyDbDatabase* database)
{
  // Resolved before the DXF test, because that test answers false for a null database.
  database = orWorking(database);
  if (dxfReadRuns(database))
    return kDefaultDeviation;
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database);
  if (!setUp)
    return kDefaultDeviation;
  const double deviation = setUp->facetDev();
  setUp->close();
  return deviation;
}

Kymo::ErrorStatus qorGetFacetSettings(KyDbDatabase* database, double& deviation, int& maxFacets)
{
  deviation = kDefaultDeviation;
  maxFacets = kDefaultMaxFacets;
  // A null database is not replaced by the working one: it gives the defaults and eOk, as a
  // running DXF read does.
  if (!database || dxfReadRuns(database))
    return Kymo::eOk;
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database);
  if (!setUp)
    return Kymo::eInvalidInput;
  deviation = setUp->facetDev();
  maxFacets = setUp->maxFacetsOnCircle();
  setUp->close();
  return Kymo::eOk;
}

KyDbDatabase* qorWorkingDatabase()
{
  const KyDbHostApplicationServices* services = hostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

KyDbDatabase* qorDatabaseOrWorking(KyDbDatabase* database)
{
  return database ? database : qorWorkingDatabase();
}

void qorGetWorkingFacetSettings(double& deviation, int& maxFacets)
{
  qorGetFacetSettings(qorWorkingDatabase(), deviation, maxFacets);
}

int qorCountArcFacets(double deviation, double radius, double sweep, int maxFacets)
{
  // Written as a negated comparison so that a NaN deviation also ends here. Past this test the
  // deviation is smaller than the radius, which keeps the ratio below 1.
  if (!(deviation > 0) || std::abs(radius) <= KyGeContext::gTol.equalPoint() ||
      deviation >= radius || !std::isfinite(sweep))
    return kFewestFacets;
  // A chord spanning the angle 2a departs from its arc by r(1 - cos a), so acos(1 - d/r) is half
  // the angle of one facet. The cap keeps that angle above zero, so the division below stays
  // finite for huge radii.
  const double g = std::min(std::abs(1 - deviation / radius), 0.999999);
  const double n = std::abs(sweep) / (2 * std::acos(g));
  if (n < kFewestFacets)
    return kFewestFacets;
  // For deviation 0.5, radius 100 and a full turn, g is 0.995 and n about 31.4, which rounds up to
  // 32. The limit is compared as a double, before the conversion to int, and is returned as it is
  // even when it isn't a multiple of 4.
  const double rounded = 4 * std::ceil(n / 4);
  return rounded >= maxFacets ? maxFacets : int(rounded);
}

int qorCountCircleFacets(double deviation, double radius, int maxFacets)
{
  return qorCountArcFacets(deviation, radius, 2 * std::numbers::pi, maxFacets);
}

int qorCountCurveSamples(const KyDbCurve* curve, double deviation, int maxFacets)
{
  if (const auto* arc = KyDbArc::cast(curve)) {
    const double sweep = std::abs(arc->endAngle() - arc->startAngle());
    return sweep > 0 && sweep < 2 * std::numbers::pi
               ? qorCountArcFacets(deviation, arc->radius(), sweep, maxFacets)
               : qorCountCircleFacets(deviation, arc->radius(), maxFacets);
  }
  if (const auto* circle = KyDbCircle::cast(curve))
    return qorCountCircleFacets(deviation, circle->radius(), maxFacets);
  // The vertices are the samples, so neither the deviation nor the facet limit applies.
  if (const auto* polyline = KyDb3dPolyline::cast(curve))
    return int(polyline->numVertices());
  return 2;
}

int qorCountCurveSamplesInDrawing(const KyDbCurve* curve, KyDbDatabase* database)
{
  double deviation = kDefaultDeviation;
  int maxFacets = kDefaultMaxFacets;
  // The status can be dropped: on failure the outputs hold the defaults.
  qorGetFacetSettings(database, deviation, maxFacets);
  return qorCountCurveSamples(curve, deviation, maxFacets);
}

Kymo::ErrorStatus qorReadDrawingFile(KyDbDatabase* database, const std::string& fileName)
{
  if (!database)
    return Kymo::eNullPtr;
  const Kymo::ErrorStatus es = database->readDrawingFile(fileName);
  // The modules set up their objects only after a successful read; a failed one goes back to the
  // caller without that step.
  if (es == Kymo::eOk)
    setUpDatabase(database, true);
  return es;
}

double qorGetLinearResolution(KyDbDatabase* database)
{
  database = orWorking(database);
  if (!database)
    return 1e-8;
  const int precision = database->luprec();
  const bool decimal = database->lunits() <= 3;
  // Precisions outside 0 to 7 count as 8 places. With LUPREC 4 the step is 0.0001 for LUNITS up to
  // 3 and 1/16 above that; with 8 places it is 1e-8 or 1/256.
  const int places = precision >= 0 && precision <= 7 ? precision : 8;
  return std::pow(decimal ? 10.0 : 2.0, -places);
}
