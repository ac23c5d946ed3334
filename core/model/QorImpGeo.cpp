// QorImpGeo.cpp - placement of geo entities through their anchor, and filing.
#include "QorImpGeo.h"
#include "QorDbRefAuditContext.h"
#include "QorImpEntFiling.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorToRef.h"
#include "QorDbGeo.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorScaleInfo.h"
#include "QorTextUtils.h"

KYRX_DEFINE_MEMBERS(QorImpGeo, QorImpEnt, QorImpGeo::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpGeo; })
QOR_CLASS_INFO(QorImpGeo, QorImpEnt, gQorCoreModule, -1, -1);

namespace {
constexpr int kLocationGroup = 10;
constexpr int kXDirectionGroup = 15;
constexpr int kYDirectionGroup = 16;
constexpr int kNormalGroup = 210;
constexpr int kAnchorGroup = 360;
constexpr unsigned kLocationLabel = 14168;
constexpr unsigned kNormalLabel = 14169;
constexpr unsigned kRotationLabel = 14170;
constexpr int kInvalidObject = 2;

QorDbAnchor* defaultAnchor()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->defaultAnchor() : nullptr;
}

/// The editor's mirror query for the drawing: while it says yes, a mirrored
/// entity keeps its own anchor and is finished when the command ends.
bool editorMirrors(KyDbDatabase* database)
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  return editor && editor->documentStateI(database);
}

/// A mirroring that scales nothing: a Z scale of -1 as the host extracts scales.
bool isPlainMirroring(const KyGeMatrix3d& matrix)
{
  const KyGeVector3d z(matrix(0, 2), matrix(1, 2), matrix(2, 2));
  return matrix.det() < 0 && std::abs(z.length() - 1.0) <= 1e-8;
}

bool holdsOwnAnchor(QorAnchorKind kind)
{
  return kind == QorAnchorKind::eOwned || kind == QorAnchorKind::eNone ||
         kind == QorAnchorKind::eTranslated;
}

// The placement as the levels' packed form files it: location, then the X,
// Y and Z axes, twelve values in one block.
struct Placement {
  KyGePoint3d location;
  KyGeVector3d xAxis, yAxis, normal;
};
static_assert(sizeof(Placement) == 12 * sizeof(double) && std::is_trivially_copyable_v<Placement>);
// The bytes go as they lie in memory: the file's order.
static_assert(std::endian::native == std::endian::little);

constexpr Placement kWorldFrame{KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0),
                                KyGeVector3d(0, 0, 1)};
// The geo level's bits in the levels' head: the placement is the world frame,
// and no values of it follow; no anchor id follows (from kNoAnchorIdVersion
// on: most entities keep the default anchor, whose id is null).
constexpr std::uint16_t kAtWorldFrame = 1;
constexpr std::uint16_t kNoAnchorId = 2;

Placement placementOf(const QorEcsData& ecs)
{
  return {ecs.location, ecs.xAxis, ecs.yAxis, ecs.normal};
}

// Bit for bit: a zero's sign comes back as it went.
bool isWorldFrame(const Placement& placement)
{
  return std::memcmp(&placement, &kWorldFrame, sizeof placement) == 0;
}

bool isFinite(double x, double y, double z)
{
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// Longer than the tolerance: older records' reading turns other axes into the world axes.
bool isSoundAxis(const KyGeVector3d& axis)
{
  return isFinite(axis.x, axis.y, axis.z) && !axis.isZeroLength();
}

// What the block holds: finite values and sound axes.
bool fitsBlock(const Placement& p)
{
  return isFinite(p.location.x, p.location.y, p.location.z) && isSoundAxis(p.xAxis) &&
         isSoundAxis(p.yAxis) && isSoundAxis(p.normal);
}

// Records of before the levels went together are rare: out of the way of the packed form's reading.
[[gnu::cold]] Kymo::ErrorStatus readPlacementApart(KyDbQdfFiler* filer, std::int16_t& version,
                                                   Placement& placement)
{
  if (auto es = qorQdfInClassVersion(filer, QorImpGeo::kCurrentVersion, version); es != Kymo::eOk)
    return es;
  filer->readPoint3d(&placement.location);
  filer->readVector3d(&placement.xAxis);
  filer->readVector3d(&placement.yAxis);
  filer->readVector3d(&placement.normal);
  return Kymo::eOk;
}

// The packed form's placement: none for the world frame by the head's bit, else one block.
Kymo::ErrorStatus readPlacementBlock(KyDbQdfFiler* filer, std::int16_t version, std::uint16_t bits,
                                     std::unique_ptr<Placement>& placement)
{
  const std::uint16_t known =
      version >= QorImpGeo::kNoAnchorIdVersion ? kAtWorldFrame | kNoAnchorId : kAtWorldFrame;
  if ((bits & ~known) != 0)
    return qorQdfFail(filer, Kymo::eInvalidInput);
  if ((bits & kAtWorldFrame) != 0)
    return Kymo::eOk;
  Placement& read = *(placement = std::make_unique<Placement>());
  if (filer->readRaw(&read, sizeof read) != Kymo::eOk)
    return filer->filerStatus();
  // Only damage leaves a block unfit: the save files any other placement level by level.
  if (!fitsBlock(read))
    return qorQdfFail(filer, Kymo::eInvalidInput, "a placement is not finite or has a zero axis");
  return Kymo::eOk;
}

} // namespace

QorImpGeo::QorImpGeo() : mAnchor(defaultAnchor()) {}

QorImpGeo::~QorImpGeo()
{
  closeEveryAnchorOpen();
}

QorDbGeo* QorImpGeo::ownerGeo() const
{
  return QorDbGeo::cast(ownerObject());
}

double QorImpGeo::rotation() const
{
  const QorEcsData& placement = ecsData();
  const KyGeVector3d implied = qorGetXAxisForNormal(placement.normal);
  return implied.angleTo(placement.xAxis, placement.normal);
}

const QorEcsData& QorImpGeo::worldFrame()
{
  static const QorEcsData world;
  return world;
}

const KyGeMatrix3d& QorImpGeo::inverseEcs() const
{
  return mEcs ? mEcs->inverse() : KyGeMatrix3d::kIdentity;
}

QorEcsData& QorImpGeo::ecsToChange()
{
  if (!mEcs) {
    mEcs = std::make_unique<QorEcsData>();
    mEcs->setOwner(this);
  }
  return *mEcs;
}

void QorImpGeo::keepPlacement(const KyGePoint3d& location, const KyGeVector3d& x,
                              const KyGeVector3d& y, const KyGeVector3d& normal)
{
  if (isWorldFrame({location, x, y, normal})) {
    mEcs.reset();
    return;
  }
  QorEcsData& placement = ecsToChange();
  placement.location = location;
  placement.xAxis = x;
  placement.yAxis = y;
  placement.normal = normal;
}

// ---- the anchor ----

namespace {
/// Says why an anchor could not be opened. An anchor goes with its entity:
/// undoing the entity's making erases the anchor first, and the entity read
/// back then has none to ask, which is nothing to report.
void reportAnchorStatus(Kymo::ErrorStatus es)
{
  if (es != Kymo::eOk && es != Kymo::eWasErased)
    kyutPrintf("\nQorImpGeo::openAnchor() %s", qorErrorStatusText(es).c_str());
}
} // namespace

QorDbAnchor* QorImpGeo::openAnchor(Kymo::ErrorStatus& es)
{
  es = Kymo::eOk;
  switch (mAnchorKind) {
  case QorAnchorKind::eDefault:
    mAnchor = defaultAnchor();
    return mAnchor;
  case QorAnchorKind::eOwned:
    return mAnchor;
  case QorAnchorKind::eToClone:
    cloneNamedAnchor();
    return mAnchor;
  case QorAnchorKind::eNone:
    return nullptr;
  case QorAnchorKind::eResident:
  case QorAnchorKind::eTranslated:
    break;
  }
  QorDbAnchor* opened = nullptr;
  es = qorOpenFamilyObject(opened, anchorId(), KyDbOpenMode::eForRead, false);
  if (es == Kymo::eWasOpenForWrite)
    es = qorOpenFamilyObject(opened, anchorId(), KyDbOpenMode::eForNotify, false);
  if (es == Kymo::eOk) {
    mAnchorKind = QorAnchorKind::eResident;
    // A request inside a caller's open opens it again: each open is closed on its own.
    mAnchorOpens = opened == mAnchor ? mAnchorOpens + 1 : 1;
    mAnchor = opened;
    return mAnchor;
  }
  if (es == Kymo::eWasOpenForRead) {
    es = Kymo::eOk;
    return mAnchor;
  }
  return nullptr;
}

QorDbAnchor* QorImpGeo::openAnchor()
{
  Kymo::ErrorStatus es = Kymo::eOk;
  QorDbAnchor* anchor = openAnchor(es);
  reportAnchorStatus(es);
  return anchor;
}

void QorImpGeo::closeAnchor()
{
  if (mAnchorKind != QorAnchorKind::eResident || !mAnchor)
    return;
  mAnchor->close();
  // The pointer stays while an outer open holds the anchor.
  if (mAnchorOpens > 1) {
    --mAnchorOpens;
    return;
  }
  mAnchorOpens = 0;
  mAnchor = nullptr;
}

void QorImpGeo::closeEveryAnchorOpen()
{
  while (mAnchorKind == QorAnchorKind::eResident && mAnchor)
    closeAnchor();
}

void QorImpGeo::keepAnchorId(KyDbObjectId id)
{
  if (!mOwn && id.isNull())
    return;
  if (!mOwn)
    mOwn = std::make_unique<OwnAnchor>();
  mOwn->id = id;
}

QorDbAnchor* QorImpGeo::keepOwnedAnchor(std::unique_ptr<QorDbAnchor> anchor)
{
  if (!mOwn && !anchor)
    return nullptr;
  if (!mOwn)
    mOwn = std::make_unique<OwnAnchor>();
  mOwn->object = std::move(anchor);
  return mOwn->object.get();
}

void QorImpGeo::cloneNamedAnchor()
{
  std::unique_ptr<QorDbAnchor> copy;
  {
    KyDbOpenGuard<QorDbAnchor> named(anchorId(), KyDbOpenMode::eForRead);
    if (named)
      copy.reset(QorDbAnchor::cast(named->clone()));
  }
  if (!copy) {
    releaseAnchor();
    return;
  }
  mAnchor = keepOwnedAnchor(std::move(copy));
  mAnchorKind = QorAnchorKind::eOwned;
}

Kymo::ErrorStatus QorImpGeo::setAnchorObject(std::unique_ptr<QorDbAnchor> anchor)
{
  if (auto es = releaseAnchor(); es != Kymo::eOk)
    return es;
  setOwnerReferencesChanged();
  mAnchor = keepOwnedAnchor(std::move(anchor));
  mAnchorKind = QorAnchorKind::eOwned;
  mUpdateNeeded = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGeo::setAnchorId(KyDbObjectId id)
{
  if (id == anchorId())
    return Kymo::eOk;
  {
    KyDbOpenGuard<QorDbAnchor> anchor(id, KyDbOpenMode::eForRead);
    if (!anchor)
      return anchor.status();
    const KyDbObject* owner = ownerObject();
    if (!owner || anchor->ownerId() != owner->objectId())
      return Kymo::eInvalidInput;
  }
  if (auto es = releaseAnchor(); es != Kymo::eOk)
    return es;
  mAnchor = nullptr;
  mUpdateNeeded = true;
  mAnchorKind = QorAnchorKind::eResident;
  keepAnchorId(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGeo::releaseAnchor()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  closeEveryAnchorOpen();
  mOwn.reset();
  setOwnerReferencesChanged();
  mAnchorKind = QorAnchorKind::eDefault;
  mAnchor = defaultAnchor();
  return Kymo::eOk;
}

void QorImpGeo::closeAnchorStep(KyDbObject* owner)
{
  if (mAnchorKind == QorAnchorKind::eNone)
    return;
  if (mAnchorKind == QorAnchorKind::eTranslated) {
    keepAnchorId(KyDbObjectId());
    mAnchorKind = QorAnchorKind::eOwned;
  }
  if (mAnchorKind == QorAnchorKind::eToClone)
    cloneNamedAnchor();
  if (mAnchorKind == QorAnchorKind::eOwned && ownedAnchor() && owner->database()) {
    KyDbObjectId id;
    std::unique_ptr<KyDbObject> anchor(mOwn->object.release());
    if (owner->database()->addObject(std::move(anchor), id, owner->objectId()) == Kymo::eOk) {
      keepAnchorId(id);
      mAnchorKind = QorAnchorKind::eResident;
      // The targets now reach the relation graph through the resident anchor.
      setOwnerReferencesChanged();
    } else {
      releaseAnchor();
    }
  }
  if (mAnchorKind != QorAnchorKind::eResident)
    return;
  mAnchor = nullptr;
}

// ---- placement ----

template <class Request>
Kymo::ErrorStatus QorImpGeo::throughAnchor(QorDbAnchor* anchor, bool update, Request request)
{
  const KyGeMatrix3d previous = ecs();
  const Kymo::ErrorStatus es = request(*anchor);
  if (update)
    anchor->updateEcs(ecsToChange());
  closeAnchor();
  if (QorDbGeo* owner = ownerGeo())
    owner->ecsChanged(previous);
  else
    ecsChanged(previous);
  return es;
}

template <class Request> Kymo::ErrorStatus QorImpGeo::throughAnchor(Request request)
{
  QorDbAnchor* anchor = openAnchor();
  return anchor ? throughAnchor(anchor, true, request) : Kymo::eOk;
}

Kymo::ErrorStatus QorImpGeo::setLocation(const KyGePoint3d& point)
{
  // A copy on its way into a drawing must not move the anchor it shares with its source.
  const QorDbEntity* owner = QorDbEntity::cast(ownerObject());
  if (!anchorId().isNull() && owner && !owner->database() && !owner->copiedFrom().isNull() &&
      !editorMirrors(owner->database())) {
    QorDbAnchor* shared = defaultAnchor();
    return shared
               ? throughAnchor(shared, true,
                               [&](QorDbAnchor& a) { return a.setLocation(point, ecsToChange()); })
               : Kymo::eOk;
  }
  return throughAnchor([&](QorDbAnchor& a) { return a.setLocation(point, ecsToChange()); });
}

Kymo::ErrorStatus QorImpGeo::setXDirection(const KyGeVector3d& x)
{
  const KyGeVector3d unit = x.normal();
  return throughAnchor([&](QorDbAnchor& a) { return a.setXDirection(unit, ecsToChange()); });
}

Kymo::ErrorStatus QorImpGeo::setRotation(double angle)
{
  return throughAnchor([&](QorDbAnchor& a) { return a.setRotation(angle, ecsToChange()); });
}

Kymo::ErrorStatus QorImpGeo::setNormal(const KyGeVector3d& normal)
{
  const KyGeVector3d unit = normal.normal();
  return throughAnchor([&](QorDbAnchor& a) { return a.setNormal(unit, ecsToChange()); });
}

Kymo::ErrorStatus QorImpGeo::setEcs(const KyGeMatrix3d& matrix)
{
  QorDbAnchor* anchor = openAnchor();
  if (anchor)
    return throughAnchor(anchor, false,
                         [&](QorDbAnchor& a) { return a.setEcs(matrix, ecsToChange()); });
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorEcsData& placement = ecsToChange();
  matrix.getCoordSystem(placement.location, placement.xAxis, placement.yAxis, placement.normal);
  placement.setMatrix(matrix);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGeo::updateEcs(bool force)
{
  if (force)
    mUpdateNeeded = true;
  if (!mUpdateNeeded)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mUpdateNeeded = false;
  QorDbAnchor* anchor = openAnchor();
  if (anchor) {
    ecsToChange().dirty = 1;
    return throughAnchor(anchor, true, [](QorDbAnchor&) { return Kymo::eOk; });
  }
  if (mEcs)
    mEcs->rebuildMatrix();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGeo::transformBy(const KyGeMatrix3d& matrix)
{
  if (qorIsRescaling(matrix))
    return rescale(matrix);
  QorDbAnchor* anchor = nullptr;
  if (anchorId().isNull()) {
    anchor = openAnchor();
  } else {
    // While relation updates are held, while the editor mirrors (for all but
    // the mirroring itself), or for a copy not yet in a drawing, the shared
    // default anchor moves the entity: its own anchor stays with the source.
    const auto* owner = QorDbEntity::cast(ownerObject());
    KyDbDatabase* database = owner ? owner->database() : nullptr;
    const QorCoreServices* services = QorCoreServices::existingInstance();
    QorDatabaseDataQorCore* packet = services ? services->databaseData(database) : nullptr;
    const bool held = packet && packet->m_relationUpdatesHeld;
    const bool mirroring = !held && editorMirrors(database);
    if (mirroring && isPlainMirroring(matrix))
      return mirrorThroughOwnAnchor(matrix, packet);
    const bool uncommittedCopy =
        owner && !owner->copiedFrom().isNull() && owner->objectId().isNull();
    anchor = held || mirroring || uncommittedCopy ? defaultAnchor() : openAnchor();
  }
  if (!anchor)
    return Kymo::eOk;
  return throughAnchor(anchor, true,
                       [&](QorDbAnchor& a) { return a.transformBy(matrix, ecsToChange()); });
}

Kymo::ErrorStatus QorImpGeo::mirrorThroughOwnAnchor(const KyGeMatrix3d& matrix,
                                                    QorDatabaseDataQorCore* packet)
{
  QorDbAnchor* anchor = openAnchor();
  if (!anchor)
    return Kymo::eOk;
  const Kymo::ErrorStatus es = anchor->transformBy(matrix, ecsToChange());
  closeAnchor();
  // The matrix is brought up to date when the command ends, for the whole mirror at once.
  if (es == Kymo::eOk && packet)
    packet->m_mirroredIds.push_back(ownerObject()->objectId());
  return es;
}

Kymo::ErrorStatus QorImpGeo::rescale(const KyGeMatrix3d& matrix)
{
  // The anchor's offsets from its target scale only when the target scales too.
  QorScaleInfo scale(matrix);
  const auto* toRef = QorDbAnchorToRef::cast(openAnchor());
  scale.scaleFlag = toRef && toRef->refImp()->targetTakesPart() ? 1 : 0;
  closeAnchor();
  if (auto* owner = QorDbEntity::cast(ownerObject()))
    return owner->scaleBy(scale);
  return scaleBy(scale);
}

void QorImpGeo::ecsChanged(const KyGeMatrix3d&) {}

Kymo::ErrorStatus QorImpGeo::setUpdateNeeded(bool needed)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mUpdateNeeded = needed;
  return Kymo::eOk;
}

// ---- references, audit, description, curves ----

bool QorImpGeo::delayedTillAnchorRead(Kymo::ErrorStatus es) const
{
  // A DXF file holds the anchors after the entities: an entity read before its
  // anchor records the anchor's references once the whole file is in.
  const KyDbObject* owner = ownerObject();
  KyDbDatabase* database = owner ? owner->database() : nullptr;
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDatabaseDataQorCore* packet =
      services && database ? services->databaseData(database) : nullptr;
  if (es != Kymo::eHandleLookupFailed || !packet || !packet->m_dxfInActive)
    return false;
  QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database);
  if (!graph)
    return false;
  graph->delayUpdate(owner->objectId());
  return true;
}

void QorImpGeo::getReferences(QorObjReferenceMap& map) const
{
  auto* self = const_cast<QorImpGeo*>(this);
  // The shared default anchor is free: it refers to nothing.
  if (mAnchorKind != QorAnchorKind::eNone && mAnchorKind != QorAnchorKind::eTranslated &&
      mAnchorKind != QorAnchorKind::eDefault) {
    Kymo::ErrorStatus es = Kymo::eOk;
    if (QorDbAnchor* anchor = self->openAnchor(es)) {
      anchor->getReferences(map);
      self->closeAnchor();
    } else if (!delayedTillAnchorRead(es)) {
      reportAnchorStatus(es);
    }
  }
  QorImpEnt::getReferences(map);
}

void QorImpGeo::enhancedReferenceMessage(KyDbObjectId blockReference, int event)
{
  if (QorDbAnchor* anchor = openAnchor()) {
    anchor->enhancedReferenceMessage(event, 0, ownerObject());
    closeAnchor();
  }
  QorImpEnt::enhancedReferenceMessage(blockReference, event);
}

int QorImpGeo::auditReferences(QorDbRefAuditContext* context)
{
  const int answer = QorImpEnt::auditReferences(context);
  if (answer != 0 && answer != 1)
    return answer;
  QorDbAnchor* anchor = openAnchor();
  if (!anchor)
    return answer;
  // A repair changes the anchor's own references.
  if (context && context->fixErrors() && anchor->objectId().isValid())
    anchor->upgradeOpen();
  const int anchorAnswer =
      anchor->auditReferences(context ? context->auditInfo() : nullptr, ownerObject());
  closeAnchor();
  if (anchorAnswer != kInvalidObject)
    return answer;
  releaseAnchor();
  return 1;
}

Kymo::ErrorStatus QorImpGeo::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpEnt::scaleBy(scale); es != Kymo::eOk)
    return es;
  return throughAnchor([&](QorDbAnchor& a) { return a.scaleEcsBy(scale, ecsToChange()); });
}

int QorImpGeo::purgeReferences(int& count, void* arg)
{
  if (const int base = QorImpEnt::purgeReferences(count, arg); base != 0)
    return base;
  auto* owner = QorDbGeo::cast(ownerObject());
  if (!owner)
    return Kymo::eRemoveSubObject;
  std::vector<QorAnchorReference> references;
  QorDbAnchor* anchor = openAnchor();
  const auto* toRef = QorDbAnchorToRef::cast(anchor);
  if (toRef)
    references = toRef->refImp()->references();
  const bool free = anchor && anchor->isFree();
  closeAnchor();
  // A free anchor places its entity whatever becomes of what it refers to.
  if (!toRef || free)
    return 0;
  // With `arg` the targets must be usable entities beside this one; without
  // it they must merely still be there. Targets seen through block references
  // are left to the path audit.
  const bool strict = arg != nullptr;
  bool failed = strict && references.empty();
  for (const QorAnchorReference& entry : references) {
    if (failed)
      break;
    if (!entry.target.pathId.isNull())
      continue;
    const KyDbObjectId id = entry.target.ref.objectId();
    failed = strict ? qorValidateEntityReference(owner, id, nullptr, false, false) != Kymo::eOk
                    : id.isNull();
  }
  if (!failed)
    return 0;
  if (const Kymo::ErrorStatus es = owner->upgradeOpen();
      es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
    return 0;
  if (releaseAnchor() == Kymo::eOk)
    ++count;
  return 0;
}

void QorImpGeo::describe(QorDesc& list) const
{
  QorImpEnt::describe(list);
  list.addPoint3d(qorCoreLabel(kLocationLabel, "Location"), location());
  list.addAngle(qorCoreLabel(kRotationLabel, "Rotation"), rotation());
  list.addVector3d(qorCoreLabel(kNormalLabel, "Normal"), normal());
  auto* self = const_cast<QorImpGeo*>(this);
  if (mAnchorKind == QorAnchorKind::eDefault)
    return;
  if (QorDbAnchor* anchor = self->openAnchor()) {
    anchor->describe(list);
    self->closeAnchor();
  }
}

Kymo::ErrorStatus QorImpGeo::getExtents(KyGeBoundBlock3d& extents) const
{
  return computeExtents(extents, ecs());
}

std::unique_ptr<KyDbCurve> QorImpGeo::createCurve() const
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d::kOrigin, KyGePoint3d(1, 0, 0));
  line->transformBy(ecs());
  return line;
}

std::unique_ptr<KyDbEntity> QorImpGeo::createSubentity(int, int) const
{
  return std::make_unique<KyDbLine>(location(), location() + normal());
}

Kymo::ErrorStatus QorImpGeo::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpGeo::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpEnt::copyFrom(other); es != Kymo::eOk)
    return es;
  if (auto es = releaseAnchor(); es != Kymo::eOk)
    return es;
  keepAnchorId(source->anchorId());
  const QorEcsData& from = source->ecsData();
  keepPlacement(from.location, from.xAxis, from.yAxis, from.normal);
  // A projective matrix is no frame of the axes: it is copied as it stands.
  if (source->mEcs)
    ecsToChange().setMatrix(source->mEcs->matrix());
  mAnchorKind = source->mAnchorKind;
  mAnchor = nullptr;
  // An anchor the source owns outright can't be shared: the copy gets its own.
  if (holdsOwnAnchor(mAnchorKind) && source->ownedAnchor())
    keepOwnedAnchor(
        std::unique_ptr<QorDbAnchor>(QorDbAnchor::cast(source->ownedAnchor()->clone())));
  if (mAnchorKind == QorAnchorKind::eDefault)
    mAnchor = defaultAnchor();
  else if (ownedAnchor())
    mAnchor = ownedAnchor();
  return Kymo::eOk;
}

// ---- filing ----

void QorImpGeo::resetToWorldAxes()
{
  keepPlacement(location(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
}

Kymo::ErrorStatus QorImpGeo::qdfOutFields(KyDbQdfFiler* filer) const
{
  QorImpLead lead;
  if (!blockLead(filer, lead))
    return qdfOutApart(filer);
  filer->writeInt16(lead.version);
  filer->writeUInt16(lead.head);
  return qdfOutLed(filer, lead);
}

// A derived class files levels of its own after these: it takes no lead.
bool QorImpGeo::qdfLead(const KyDbQdfFiler* filer, QorImpLead& lead) const
{
  return isA() == QorImpGeo::desc() && blockLead(filer, lead);
}

Kymo::ErrorStatus QorImpGeo::qdfOutLed(KyDbQdfFiler* filer, const QorImpLead& lead) const
{
  if (auto es = qdfOutAfterHead(filer); es != Kymo::eOk)
    return es;
  const unsigned bits = lead.head >> kDerivedHeadShift;
  if ((bits & kAtWorldFrame) == 0) {
    const Placement placement = placementOf(ecsData());
    filer->writeRaw(&placement, sizeof placement);
  }
  return qdfOutAnchor(filer, (bits & kNoAnchorId) == 0);
}

KyDbObjectId QorImpGeo::filedAnchorId(const KyDbQdfFiler* filer) const
{
  // A deep clone of the owner together with its anchor clones the anchor on its own.
  if (filer->filerType() == KyDb::kDeepCloneFiler) {
    const KyDbObject* owner = ownerObject();
    const QorCoreServices* services = QorCoreServices::existingInstance();
    if (owner && services && services->containsObjectId(owner->objectId()))
      return KyDbObjectId();
  }
  return anchorId();
}

bool QorImpGeo::blockLead(const KyDbQdfFiler* filer, QorImpLead& lead) const
{
  qorDropExtentsForFile(*this, filer);
  // Most entities stay in the world frame: they hold no placement to look at.
  bool world = !mEcs;
  if (!world) {
    const Placement placement = placementOf(*mEcs);
    world = isWorldFrame(placement);
    if (!world && !fitsBlock(placement))
      return false;
  }
  const bool noAnchorId = filedAnchorId(filer).isNull();
  const auto bits = std::uint16_t((world ? kAtWorldFrame : 0) | (noAnchorId ? kNoAnchorId : 0));
  lead = {kNoAnchorIdVersion, levelsHead(bits)};
  return true;
}

// The older form reads any values as they are.
Kymo::ErrorStatus QorImpGeo::qdfOutApart(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutLevelsApart(filer); es != Kymo::eOk)
    return es;
  const QorEcsData& placement = ecsData();
  filer->writeInt16(kCurrentVersion);
  filer->writePoint3d(placement.location);
  filer->writeVector3d(placement.xAxis);
  filer->writeVector3d(placement.yAxis);
  filer->writeVector3d(placement.normal);
  return qdfOutAnchor(filer, true);
}

Kymo::ErrorStatus QorImpGeo::qdfOutAnchor(KyDbQdfFiler* filer, bool idFollows) const
{
  if (idFollows)
    filer->writeHardOwnershipId(filedAnchorId(filer));
  // A held-back anchor's targets go out to be translated to their copies.
  if (const QorImpAnchorToRef* held = heldTranslatedAnchor(filer))
    for (const QorAnchorReference& entry : held->references())
      filer->writeHardPointerId(entry.target.ref.objectId());
  return filer->filerStatus();
}

const QorImpAnchorToRef* QorImpGeo::heldTranslatedAnchor(const KyDbQdfFiler* filer) const
{
  // The kind first: every read asks, and a held anchor is rare.
  if (mAnchorKind != QorAnchorKind::eNone || filer->filerType() != KyDb::kIdXlateFiler)
    return nullptr;
  const auto* toRef = QorDbAnchorToRef::cast(ownedAnchor());
  return toRef ? toRef->refImp() : nullptr;
}

Kymo::ErrorStatus QorImpGeo::readTranslatedTargets(KyDbQdfFiler* filer)
{
  auto* toRef = QorDbAnchorToRef::cast(ownedAnchor());
  std::vector<QorAnchorReference> translated = toRef->refImp()->references();
  bool unchanged = translated.empty();
  for (QorAnchorReference& entry : translated) {
    KyDbObjectId id;
    filer->readHardPointerId(&id);
    unchanged = unchanged || id.isNull() || id == entry.target.ref.objectId();
    entry.target = QorDbPathRefId(id);
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // A target left out of the copy leaves the copy free.
  if (unchanged)
    return releaseAnchor();
  toRef->removeAllReferences();
  for (const QorAnchorReference& entry : translated)
    toRef->addReference(entry.target, entry.relationType);
  mAnchorKind = QorAnchorKind::eTranslated;
  mAnchor = ownedAnchor();
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

void QorImpGeo::holdAnchor(std::unique_ptr<QorDbAnchor> anchor)
{
  closeEveryAnchorOpen();
  mAnchor = keepOwnedAnchor(std::move(anchor));
  mAnchorKind = QorAnchorKind::eNone;
  keepAnchorId(KyDbObjectId());
  setOwnerReferencesChanged();
}

Kymo::ErrorStatus QorImpGeo::qdfInFields(KyDbQdfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kNoAnchorIdVersion, version); es != Kymo::eOk)
    return es;
  return qdfInAfterVersion(filer, version, nullptr);
}

// Only this very class files a lead, and always in the levels' form.
Kymo::ErrorStatus QorImpGeo::qdfInLed(KyDbQdfFiler* filer, const QorImpLead& lead)
{
  if (isA() != QorImpGeo::desc() || lead.version < kLevelsVersion)
    return qorQdfFail(filer, Kymo::eInvalidInput, "a lead of a geo entity is out of range");
  if (lead.version > kNoAnchorIdVersion)
    return qorQdfFail(filer, Kymo::eMakeMeProxy);
  return qdfInAfterVersion(filer, lead.version, &lead.head);
}

Kymo::ErrorStatus QorImpGeo::qdfInAfterVersion(KyDbQdfFiler* filer, std::int16_t version,
                                               const std::uint16_t* head)
{
  std::uint16_t bits = 0;
  if (auto es =
          head ? qdfInHeadedLevels(filer, version, *head, bits) : qdfInLevels(filer, version, bits);
      es != Kymo::eOk)
    return es;
  const bool apart = version < kLevelsVersion;
  // None for the world frame, where most entities stay: a placement made
  // on the stack would be cleared by a string store for every entity read.
  std::unique_ptr<Placement> read;
  if (apart) [[unlikely]] {
    read = std::make_unique<Placement>();
    if (auto es = readPlacementApart(filer, version, *read); es != Kymo::eOk)
      return es;
    setVersion(version);
  } else {
    // The levels' one version stands for this level's current one.
    setVersion(kCurrentVersion);
    if (auto es = readPlacementBlock(filer, version, bits, read); es != Kymo::eOk)
      return es;
  }
  KyDbObjectId anchorId;
  const bool idFollows = (bits & kNoAnchorId) == 0;
  const bool copy = idFollows && filer->filerType() == KyDb::kCopyFiler;
  if (copy)
    filer->readHardPointerId(&anchorId);
  else if (idFollows)
    filer->readHardOwnershipId(&anchorId);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Over the default anchor there is nothing to release, and the read flagged the references.
  if (mAnchorKind != QorAnchorKind::eNone && (mAnchorKind != QorAnchorKind::eDefault || mOwn))
    releaseAnchor();
  if (read)
    keepPlacement(read->location, read->xAxis, read->yAxis, read->normal);
  else
    mEcs.reset();
  // A block holds no axis the tolerance calls zero: only older records need the look.
  if (apart && (read->xAxis.isZeroLength() || read->yAxis.isZeroLength() ||
                read->normal.isZeroLength())) [[unlikely]]
    resetToWorldAxes();
  if (!anchorId.isNull() && mAnchorKind != QorAnchorKind::eNone) {
    keepAnchorId(anchorId);
    mAnchorKind = copy ? QorAnchorKind::eToClone : QorAnchorKind::eResident;
    mAnchor = nullptr;
  }
  if (mEcs)
    mEcs->rebuildMatrix();
  if (heldTranslatedAnchor(filer))
    return readTranslatedTargets(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpGeo::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpEnt::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpGeo", kCurrentVersion);
  const QorEcsData& placement = ecsData();
  filer->writePoint3d(kLocationGroup, placement.location);
  filer->writeVector3d(kXDirectionGroup, placement.xAxis);
  filer->writeVector3d(kYDirectionGroup, placement.yAxis);
  filer->writeVector3d(kNormalGroup, placement.normal);
  return filer->writeObjectId(kAnchorGroup, this->anchorId());
}

Kymo::ErrorStatus QorImpGeo::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpEnt::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpGeo", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  QorEcsData read = ecsData();
  KyDbObjectId anchorId = this->anchorId();
  KyDbDxfItem item;
  for (;;) {
    const Kymo::ErrorStatus es = filer->readItem(&item);
    if (es == Kymo::eEndOfFile)
      break;
    if (es != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidDxfCode);
    const KyGePoint3d value = item.code == kAnchorGroup ? KyGePoint3d() : item.asPoint();
    const KyGeVector3d direction(value.x, value.y, value.z);
    if (item.code == kLocationGroup)
      read.location = value;
    else if (item.code == kXDirectionGroup)
      read.xAxis = direction;
    else if (item.code == kYDirectionGroup)
      read.yAxis = direction;
    else if (item.code == kNormalGroup)
      read.normal = direction;
    else if (item.code == kAnchorGroup)
      anchorId = item.asObjectId();
    else {
      filer->pushBackItem();
      break;
    }
  }
  if (read.xAxis.isZeroLength() || read.yAxis.isZeroLength() || read.normal.isZeroLength())
    keepPlacement(read.location, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  else
    keepPlacement(read.location, read.xAxis.normal(), read.yAxis.normal(), read.normal.normal());
  if (mEcs)
    mEcs->rebuildMatrix();
  closeEveryAnchorOpen();
  mOwn.reset();
  keepAnchorId(anchorId);
  mAnchorKind = anchorId.isNull() ? QorAnchorKind::eDefault : QorAnchorKind::eResident;
  mAnchor = anchorId.isNull() ? defaultAnchor() : nullptr;
  setOwnerReferencesChanged();
  return filer->filerStatus();
}
